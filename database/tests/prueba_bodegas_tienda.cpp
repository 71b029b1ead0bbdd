// The store's warehouses and locations at the database: what abc_PV_BODEGA and the tables refuse,
// with the text the user reads and nothing written, and what they keep.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <vector>

namespace {

// This SetUpTestSuite hides the one in PruebaBD and does not call it, so it must set bd itself
// before anything uses it. BodegaTiendaRechazada inherits it and is seeded in the same way, once
// for its suite.
class BodegasTienda : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        // Has to precede the inserts below, which rely on company 01 and warehouse PRI from the
        // demonstration data.
        bd->Carga_Demostracion();
        // A warehouse and a location that no stock row names.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Bodegas');"
            "INSERT INTO PV_BODEGA VALUES ('01', 'VAC', 'Vacía', 'Nadie', NULL, 0);"
            "INSERT INTO PV_UBICACION VALUES ('01', 'PRI', 'Z-09', 'Sin mercadería', NULL);")
                        .arg(bd->Usuario()));
    }
};

// Returns a whole statement, SELECT included, as a Rechazo needs; the calls given to
// Comprueba_Llamadas are therefore written out by hand. The company is part of resto here, and a
// delete passes just company and code.
QString Bodega(int modo, const char* resto) { return QStringLiteral("SELECT abc_PV_BODEGA(%1, %2)").arg(modo).arg(QString::fromUtf8(resto)); }

std::vector<Rechazo> Rechazos()
{
    auto r = [](int modo, const char* resto, const char* mensaje) { return Rechazo{Bodega(modo, resto), QString::fromUtf8(mensaje)}; };
    // Each call differs from a valid one in a single respect. A point-of-sale flag of 2 and a null
    // one get the same message, and 'pri' collides with PRI because case is ignored. In the last
    // statement company 01 exists but warehouse NO does not, so it is the pair of columns that is
    // refused.
    return {
        r(4, "'01', 'N1', 'Nueva', 'Ana', NULL, 1", "Modo de mantenimiento no válido: 4"),
        r(1, "'09', 'N1', 'Nueva', 'Ana', NULL, 1", "La empresa 09 no existe"),
        r(1, "'01', ' ', 'Nueva', 'Ana', NULL, 1", "Debe ingresar el código de la bodega"),
        r(1, "'01', 'LARGO1', 'Nueva', 'Ana', NULL, 1", "El código de la bodega no puede tener más de 5 caracteres"),
        r(1, "'01', 'N1', ' ', 'Ana', NULL, 1", "Debe ingresar la descripción de la bodega"),
        r(1, "'01', 'N1', 'Nueva', ' ', NULL, 1", "Debe ingresar el responsable de la bodega"),
        r(1, "'01', 'N1', 'Nueva', 'Ana', repeat('9', 31), 1", "Uno de los datos de la bodega excede el largo permitido"),
        r(1, "'01', 'N1', 'Nueva', 'Ana', NULL, 2", "Debe indicar si la bodega es del punto de venta: 0 (No) o 1 (Si)"),
        r(1, "'01', 'N1', 'Nueva', 'Ana', NULL, NULL", "Debe indicar si la bodega es del punto de venta: 0 (No) o 1 (Si)"),
        r(1, "'01', 'pri', 'Otra', 'Ana', NULL, 1", "Ya existe un registro con el identificador que desea agregar"),
        r(3, "'01', 'N1', 'Nueva', 'Ana', NULL, 1", "La bodega que desea modificar no existe"),
        r(2, "'01', 'N1'", "La bodega que desea eliminar no existe"),
        // Its locations go first; then its stock keeps it.
        r(2, "'01', 'PRI'", "No se puede eliminar la bodega PRI: está en uso en la tabla PV_BODEGA_PRODUCTO (columna CODIGO_BODEGA)"),
        {QStringLiteral("DELETE FROM PV_UBICACION WHERE CODIGO_UBICA = 'A-01'"),
         QStringLiteral("No se puede eliminar la ubicación A-01 de la bodega PRI: está en uso en la tabla PV_UBICACION_PRODUCTO")},
        {QStringLiteral("INSERT INTO PV_UBICACION VALUES ('01', 'NO', 'X', 'Sin bodega', NULL)"),
         QStringLiteral("Se detectó que el valor de CODIGO_EMPRESA, CODIGO_BODEGA no existe en la tabla PV_BODEGA")},
    };
}

class BodegaTiendaRechazada : public BodegasTienda, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(BodegaTiendaRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Procedimientos, BodegaTiendaRechazada, ::testing::ValuesIn(Rechazos()));

// The steps build on each other: what the first calls write is still there for the delete of N1,
// whose check expects VAC as already modified.
TEST_F(BodegasTienda, LoQueAceptanQuedaGuardado)
{
    // concat_ws drops nulls, which shows how blanks are stored. The barcode ' 77 ' loses just its
    // trailing blank and reads back as ' 77', while ' ' becomes null, so VAC has four fields
    // instead of five; an empty text would have left two bars together.
    const QString consulta = QStringLiteral(
        "SELECT string_agg(concat_ws('|', rtrim(CODIGO_BODEGA), DESCRIPCION_BODEGA, RESPONSABLE_BODEGA, CODIGO_BARRAS, BODEGA_DEL_PUNTO),"
        " ';') FROM PV_BODEGA WHERE CODIGO_BODEGA IN ('N1', 'VAC')");
    Comprueba_Llamadas(*bd, dialogos,
                       {QStringLiteral("abc_PV_BODEGA(1, '01', ' n1 ', 'Nueva: la de atrás', 'Ana', ' 77 ', 1)"),
                        QStringLiteral("abc_PV_BODEGA(3, '01', 'VAC', 'Vacía', 'Luis', ' ', 1)")},
                       consulta, QStringLiteral("N1|Nueva: la de atrás|Ana| 77|1;VAC|Vacía|Luis|1"));
    // A warehouse and a location that nothing names go.
    Comprueba_Llamadas(*bd, dialogos, {QStringLiteral("abc_PV_BODEGA(2, '01', 'n1')")}, consulta, QStringLiteral("VAC|Vacía|Luis|1"));
    // Z-09 can go because no stock row names it, unlike A-01, whose deletion is refused above. PRI
    // is then left with the three locations of the demonstration data.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM PV_UBICACION WHERE CODIGO_UBICA = 'Z-09';")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_UBICACION WHERE CODIGO_BODEGA = 'PRI'")), QStringLiteral("3"));
}

// The FULL JOIN keeps products found on just one side, and IS DISTINCT FROM counts a null against
// a number as a difference. With an inner join or <>, stock lacking its location rows would pass
// unnoticed.
TEST_F(BodegasTienda, LaDemostracionTieneLaExistenciaDeLasUbicaciones)
{
    // Every location adds up to its warehouse.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT count(*) FROM PV_BODEGA_PRODUCTO B FULL JOIN (SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, sum(DISPONIBLE_UP) AS U "
                  "FROM PV_UBICACION_PRODUCTO GROUP BY 1, 2) S USING (CODIGO_BODEGA, CODIGO_PRODUCTO) "
                  "WHERE B.DISPONIBLE_BP IS DISTINCT FROM S.U")),
              QStringLiteral("0"));
    // The cast to integer removes the decimals, so the text reads 6 and 24 instead of 6.00000 and
    // 24.00000.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '=' || DISPONIBLE_BP::integer, ' ' ORDER BY rtrim(CODIGO_BODEGA) || '=' || DISPONIBLE_BP::integer) "
                                       "FROM PV_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO = 'CAM001'")),
              QStringLiteral("ALM=6 PRI=24"));
}

}  // namespace
