// The procedures of physical counts: what each refuses, with the text the user reads and nothing
// written; the count saved as the form saves it; its completion from the stock; its authorisation,
// which adjusts the stock to the count exactly once (also when two users act at once), and its
// cancellation; the products a capture file carries; and the capture file's template.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

QString Desacuerdos(BaseDatosPrueba& base) { return base.Valor(Consulta_Desacuerdos()); }

class TomasFisicas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Product P1 (units UN and CJ of 12, family FA) holds 20 at B1/A, P2 (family FB) 5 at B1/B,
        // both brought by the authorised movement EN 90; B4 holds 8 of P1 at D and 5 of P2 at E (EN 91).
        // Count 90 is pending on B1 with a line, 91 authorised, 92 cancelled, 93 pending without
        // lines. B2 has a barcode, B3 nothing.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) VALUES ('%1', 'T', 'F', 1, 1);"
            ) + Datos_Compras_E01() + Datos_Clasificacion_E01() + QStringLiteral(
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FB', 'Otra');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) VALUES ('E01', 'FB', 'SB', 'Sub');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), ('E01', 'SA', 'Salida', 'S', 'A'), "
            "('E01', 'TE', 'Ajuste entrada', 'E', 'A'), ('E01', 'TS', 'Ajuste salida', 'S', 'A');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_SAL_TOMA_FISICA, TMOV_ENT_TOMA_FISICA, "
            "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'B', 'N', 'TS', 'TE', 'N', 'N', 'N', 'N', 'F');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, TIPO_PRODUCTO) "
            "VALUES ('E01', 'TP', 'Mercadería', 2, 'P'), ('E01', 'SV', 'Servicio', 0, 'S');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, ESTADO_PRODUCTO, COSTO_PROMEDIO) VALUES "
            "('E01', 'P1', 'Camisa', '750001', 'TP', 'NO', 'FA', 'SA', 'MA', 'A', 2), "
            "('E01', 'P2', 'Pantalón', Null, 'TP', 'NO', 'FB', 'SB', 'MA', 'A', 3), "
            "('E01', 'P3', 'Retirado', '750003', 'TP', 'NO', 'FA', 'SA', 'MA', 'I', 0), "
            "('E01', 'S1', 'Servicio', '750009', 'SV', 'NO', 'FA', 'SA', 'MA', 'A', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Unidad', 1), "
            "('E01', 'P3', 'UN', 'Unidad', 1), ('E01', 'S1', 'UN', 'Unidad', 1);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
            "VALUES ('E01', 8, 'Otro', 'CO', 'GTQ');"
            "INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, CODIGO_BARRAS) "
            "VALUES ('E01', 'P1', 8, '840001');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_BARRAS) VALUES "
            "('E01', 'B1', 'Principal', Null), ('E01', 'B2', 'Almacén', '7701'), ('E01', 'B3', 'Vacía', Null), "
            "('E01', 'B4', 'Conteo', Null);"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'B2', 'C', 'Rack'), "
            "('E01', 'B4', 'D', 'Estante D'), ('E01', 'B4', 'E', 'Estante E');"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A'), "
            "('E01', 'B4', 'EN', 91, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES "
            "('E01', 'B1', 'EN', 90, 'A', 'P1', 'UN', 20, 20), ('E01', 'B1', 'EN', 90, 'B', 'P2', 'UN', 5, 5), "
            "('E01', 'B4', 'EN', 91, 'D', 'P1', 'UN', 8, 8), ('E01', 'B4', 'EN', 91, 'E', 'P2', 'UN', 5, 5);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'B1', 'A', 'P1', 20), ('E01', 'B1', 'B', 'P2', 5), ('E01', 'B4', 'D', 'P1', 8), ('E01', 'B4', 'E', 'P2', 5);"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
            "VALUES ('E01', 'B1', 'P1', 20), ('E01', 'B1', 'P2', 5), ('E01', 'B4', 'P1', 8), ('E01', 'B4', 'P2', 5);"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
            "VALUES ('E01', 'P1', 28), ('E01', 'P2', 10), ('E01', 'P3', 0), ('E01', 'S1', 0);"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) "
            "VALUES ('E01', 'TOMAF', 'REP', 'Repetida', 'A'), ('E01', 'TOMAF', 'VIE', 'Vieja', 'I');"
            "INSERT INTO IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA, FECHA_TOMA, RESPONSABLE_TOMA, ESTADO_TOMA, VALOR_MOTIVO) VALUES "
            "('E01', 90, DATE '2026-03-01', 'Ana', 'P', Null), ('E01', 91, DATE '2026-03-01', 'Ana', 'A', Null), "
            "('E01', 92, DATE '2026-03-01', 'Ana', 'C', 'REP'), ('E01', 93, DATE '2026-03-01', 'Ana', 'P', Null);"
            "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E01', 90, 'B1'), ('E01', 91, 'B1'), ('E01', 92, 'B1'), ('E01', 93, 'B1');"
            "INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CANTIDAD_FISCA_UM) VALUES ('E01', 90, 'B1', 'A', 'P1', 'UN', 3), ('E01', 91, 'B1', 'A', 'P1', 'UN', 20), "
            "('E01', 92, 'B1', 'A', 'P1', 'UN', 1);")
                        ).arg(bd->Usuario()));
    }

    static QString Existencia(const char* producto) { return bd->Valor(Consulta_Existencia(producto)); }

    // A count saved as the form saves a new one: header (numbered by the database), its
    // warehouses, its lines ("warehouse, location, product, unit, quantity"), one transaction.
    // The number.
    int Toma(const QStringList& bodegas, const QStringList& lineas, const char* fecha = "2026-03-01",
             const char* rangos = "Null, Null, Null, Null")
    {
        const int numero = bd->Valor(QStringLiteral("SELECT coalesce(max(NUMERO_TOMA), 0) + 1 FROM IN_TOMA_FISICA_ENC "
                                                    "WHERE CODIGO_EMPRESA = 'E01'"))
                               .toInt();
        QString sql = QStringLiteral("SELECT abc_IN_TOMA_FISICA_ENC(1, 'E01', %1, DATE '%2', 'Responsable', %3);")
                          .arg(numero)
                          .arg(QLatin1String(fecha), QLatin1String(rangos));
        for (const QString& b : bodegas)
            sql += QStringLiteral("INSERT INTO IN_TOMA_FISICA_BODEGA (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA) VALUES ('E01', %1, '%2');")
                       .arg(numero)
                       .arg(b);
        for (const QString& l : lineas) sql += QStringLiteral("SELECT abc_IN_TOMA_FISICA_DET('E01', %1, %2);").arg(numero).arg(l);
        EXPECT_TRUE(Ejecuta_SQL(sql)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        return numero;
    }

    bool Autoriza(int numero)
    {
        return Ejecuta_SQL(
            QStringLiteral("SELECT IN_Autoriza_Toma_Fisica(p_codigo_empresa => 'E01', p_numero_toma => %1)").arg(numero));
    }

    // The lines of a count: "warehouse/location product unit=quantity" in key order.
    static QString Lineas(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || ' ' || CODIGO_PRODUCTO || ' ' || "
                                        "rtrim(CODIGO_UM) || '=' || CANTIDAD_FISCA_UM::float8, ', ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, "
                                        "CODIGO_PRODUCTO, CODIGO_UM) FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1")
                            .arg(numero));
    }

    // The adjustment movements a count generated, as the print of its results finds them:
    // "warehouse/type:state:location product unit entry/exit;..." per movement.
    static QString Movimientos_De(int numero)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT string_agg(rtrim(R.CODIGO_BODEGA) || '/' || rtrim(R.CODIGO_TIPO_MOVIMIENTO) || ':' || E.ESTADO_MOVIMIENTO || ':' "
                             "|| (SELECT string_agg(D.CODIGO_UBICA || ' ' || rtrim(D.CODIGO_PRODUCTO) || ' ' || rtrim(D.CODIGO_UM) || ' ' || "
                             "D.ENTRADA_ST::float8 || '/' || D.SALIDA_ST::float8, ';' ORDER BY D.CODIGO_UBICA, D.CODIGO_PRODUCTO) FROM "
                             "IN_MOVIMIENTO_DET D WHERE D.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND D.CODIGO_BODEGA = E.CODIGO_BODEGA AND "
                             "D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO AND D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO), ' ' "
                             "ORDER BY R.CODIGO_BODEGA, R.CODIGO_TIPO_MOVIMIENTO) "
                             "FROM IN_MOVIMIENTO_REFERENCIA R, IN_MOVIMIENTO_ENC E WHERE R.CODIGO_EMPRESA = 'E01' AND "
                             "R.TIPO_REFERENCIA = 'TO' AND R.REFERENCIA1 = '%1' AND R.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND "
                             "R.CODIGO_BODEGA = E.CODIGO_BODEGA AND R.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO AND "
                             "R.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO")
                             .arg(numero));
    }

    static QString Estado(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1")
                             .arg(numero));
    }
};

// The cancellation as the form sends it: its own statement with the reason and the remark.
QString Anulacion(int numero, const char* motivo = "REP", const char* resto = ", OBS_CANCELACION = Null")
{
    return QStringLiteral("UPDATE IN_TOMA_FISICA_ENC SET ESTADO_TOMA = 'C', VALOR_MOTIVO = '%1'%2 "
                          "WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %3")
        .arg(QLatin1String(motivo), QString::fromUtf8(resto))
        .arg(numero);
}

QString Encabezado(int modo, const char* resto)
{
    return QStringLiteral("SELECT abc_IN_TOMA_FISICA_ENC(%1, 'E01', %2)").arg(modo).arg(QString::fromUtf8(resto));
}

QString Linea(const char* resto)
{
    return QStringLiteral("SELECT abc_IN_TOMA_FISICA_DET('E01', %1)").arg(QString::fromUtf8(resto));
}

std::vector<Rechazo> Rechazos()
{
    auto r = [](const QString& sql, const char* mensaje) { return Rechazo{sql, QString::fromUtf8(mensaje)}; };
    auto s = [](const char* sql, const char* mensaje) { return Rechazo{QString::fromUtf8(sql), QString::fromUtf8(mensaje)}; };
    return {
        r(Encabezado(0, "Null, DATE '2026-03-01', 'Ana'"), "Modo de mantenimiento no válido: 0"),
        s("SELECT abc_IN_TOMA_FISICA_ENC(1, 'ZZ', Null, DATE '2026-03-01', 'Ana')", "La empresa ZZ no existe"),
        r(Encabezado(1, "0, DATE '2026-03-01', 'Ana'"), "El número de la toma física debe ser un número entero entre 1 y 2147483647"),
        r(Encabezado(1, "1.5, DATE '2026-03-01', 'Ana'"), "El número de la toma física debe ser un número entero entre 1 y 2147483647"),
        r(Encabezado(1, "Null, Null, 'Ana'"), "Debe ingresar la fecha de la toma física"),
        r(Encabezado(1, "Null, DATE '1899-12-31', 'Ana'"), "La fecha de la toma física debe estar entre los años 1900 y 2099"),
        r(Encabezado(1, "Null, DATE '2026-03-01', E' \\t'"), "Debe ingresar el responsable de la toma física"),
        r(Encabezado(1, "Null, DATE '2026-03-01', repeat('x', 81)"), "El responsable de la toma física no puede tener más de 80 caracteres"),
        r(Encabezado(1, "Null, DATE '2026-03-01', 'Ana', 'FA', Null"), "Debe indicar la familia inicial y la familia final, o ninguna"),
        r(Encabezado(1, "Null, DATE '2026-03-01', 'Ana', 'FA', 'Z''Z'"), "La familia Z'Z no existe"),
        r(Encabezado(1, "Null, DATE '2026-03-01', 'Ana', Null, Null, repeat('P', 31)"),
          "El código del producto inicial no puede tener más de 30 caracteres"),
        r(Encabezado(1, "90, DATE '2026-03-01', 'Ana'"), "Ya existe un registro con el identificador que desea agregar"),
        r(Encabezado(3, "77, DATE '2026-03-01', 'Ana'"), "La toma física 77 que desea modificar no existe"),
        r(Encabezado(3, "91, DATE '2026-03-01', 'Ana'"), "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(2, "92"), "La toma física 92 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),

        r(Linea("91, 'B1', 'A', 'P1', 'UN', 1"), "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Linea("90, 'B2', 'C', 'P1', 'UN', 1"), "La bodega B2 no pertenece a la toma física 90"),
        r(Linea("90, 'B1', 'C', 'P1', 'UN', 1"), "La ubicación C no existe en la bodega B1"),
        r(Linea("90, 'B1', 'A', 'PX', 'UN', 1"), "El producto PX no existe"),
        r(Linea("90, 'B1', 'A', 'P1', 'KG', 1"), "El producto P1 no tiene la unidad de medida KG"),
        r(Linea("90, 'B1', 'A', 'P1', 'UN', -1"), "La cantidad no puede ser negativa"),
        r(Linea("90, 'B1', 'A', 'P1', 'UN', 'NaN'"), "La cantidad no es un número válido"),
        r(Linea("90, 'B1', 'A', 'P1', 'UN', 10000000000"), "La cantidad no puede ser mayor a 9999999999.99999"),
        r(Linea("90, 'B1', 'A', 'P1', 'UN', Null"), "Debe ingresar la cantidad del producto P1"),
        r(Linea("90, 'B1', 'A', 'P1', 'UN', 0.125"), "La cantidad del producto P1 admite como máximo 2 decimales"),
        r(Linea("90, 'B1', E'A\\n', 'P1', 'UN', 1"), "El código de la ubicación contiene caracteres no válidos"),

        // The plain statements of the form and of the capture file's import.
        s("DELETE FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 91",
          "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("UPDATE IN_TOMA_FISICA_DET SET CANTIDAD_FISCA_UM = CANTIDAD_FISCA_UM + 1 WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 92",
          "La toma física 92 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 91",
          "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, "
          "CANTIDAD_FISCA_UM) SELECT 'E01', 90, 'B1', 'Z', 'P1', 'UN', 2",
          "La ubicación Z no existe en la bodega B1"),
        s("INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, "
          "CANTIDAD_FISCA_UM) SELECT 'E01', 77, 'B1', 'A', 'P1', 'UN', 2",
          "La toma física 77 que desea modificar no existe"),
        // The capture file's import writes lines itself: the decimals are checked whoever writes.
        s("INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, "
          "CANTIDAD_FISCA_UM) SELECT 'E01', 90, 'B1', 'A', 'P1', 'UN', 2.125",
          "La cantidad del producto P1 admite como máximo 2 decimales"),
        s("UPDATE IN_TOMA_FISICA_ENC SET ESTADO_TOMA = 'A' WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 90",
          "Solo la autorización y la anulación cambian el estado de la toma física 90"),
        s("UPDATE IN_TOMA_FISICA_ENC SET RESPONSABLE_TOMA = 'Otro' WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 91",
          "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("DELETE FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 92",
          "La toma física 92 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Anulacion(90, "VIE"), "El motivo de anulación VIE está inactivo"),
        r(Anulacion(90, "ZZ"), "El motivo de anulación ZZ no existe"),
        r(Anulacion(90, "REP", ", RESPONSABLE_TOMA = 'Otro'"), "La anulación de la toma física 90 no puede cambiar otros datos"),
        r(Anulacion(91), "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Anulacion(92), "La toma física 92 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),

        s("SELECT IN_Autoriza_Toma_Fisica('E01', 91)", "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("SELECT IN_Autoriza_Toma_Fisica('E01', 92)", "La toma física 92 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("SELECT IN_Autoriza_Toma_Fisica('E01', 77)", "La toma física 77 que desea autorizar no existe"),
        s("SELECT IN_Autoriza_Toma_Fisica('E01', 93)", "La toma física 93 no tiene productos que autorizar"),
        s("SELECT IN_Calcula_Toma_Fisica('E01', 91)", "La toma física 91 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("SELECT IN_Comp_Toma_Fisica('E01', 92)", "La toma física 92 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("SELECT IN_FISICO_Exporta('ZZ')", "La empresa ZZ no existe"),
        // The results and the postings are the database's.
        s("INSERT INTO IN_TOMA_FISICA_RESULTADO (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) "
          "VALUES ('E01', 90, 'B1', 'A', 'P1')",
          "Usted no posee acceso para modificar los resultados de la toma física"),
        s("SELECT in_toma_genera_movimiento('E01', 90, 'B1', 'TE', true)", "Usted no posee acceso para afectar la existencia directamente"),
    };
}

class TomaRechazada : public TomasFisicas, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(TomaRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Procedimientos, TomaRechazada, ::testing::ValuesIn(Rechazos()));

// A count saved, changed and deleted as the form does it: the database numbers a new count
// (highest + 1, so a deleted highest number is given again), a line sent again takes the
// quantity sent, the header's texts are stored whole and its codes in their one form, and a
// deletion takes warehouses, lines and results with the header.
TEST_F(TomasFisicas, SeGuardaCambiaYEliminaComoElFormulario)
{
    const QString siguiente = bd->Valor(QStringLiteral("SELECT max(NUMERO_TOMA) + 1 FROM IN_TOMA_FISICA_ENC"));
    QString numero = Obtiene_Valor(QStringLiteral("SELECT abc_IN_TOMA_FISICA_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', "
                                                  "p_numero_toma => Null, p_fecha_toma => DATE '2026-03-02', "
                                                  "p_responsable_toma => E'O''Brien \\\\ \"jefe\" 🙂', p_codigo_familia_i => ' fa ', "
                                                  "p_codigo_familia_f => 'FB', p_codigo_producto_i => ' p1', p_codigo_producto_f => Null)"));
    ASSERT_EQ(numero, siguiente) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E01', %1, 'B1'), ('E01', %1, 'B2');"
                                           "SELECT abc_IN_TOMA_FISICA_DET('E01', %1, 'b1', ' a ', 'p1', 'cj', 2);"
                                           "SELECT abc_IN_TOMA_FISICA_DET('E01', %1, 'B1', 'A', 'P1', 'CJ', 5);"
                                           "SELECT abc_IN_TOMA_FISICA_DET('E01', %1, 'B2', 'C', 'P2', 'UN', 0.5);")
                                .arg(numero)));
    EXPECT_EQ(Lineas(numero.toInt()), QStringLiteral("B1/A P1 CJ=5, B2/C P2 UN=0.5"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', FECHA_TOMA, RESPONSABLE_TOMA, ESTADO_TOMA, rtrim(CODIGO_FAMILIA_I), rtrim(CODIGO_FAMILIA_F), "
                                       "CODIGO_PRODUCTO_I, coalesce(CODIGO_PRODUCTO_F, '-'), USUARIO_CREACION = '%1') FROM IN_TOMA_FISICA_ENC "
                                       "WHERE NUMERO_TOMA = %2")
                            .arg(bd->Usuario(), numero)),
              QStringLiteral("2026-03-02|O'Brien \\ \"jefe\" 🙂|P|FA|FB|P1|-|t"));

    ASSERT_TRUE(Ejecuta_SQL(Encabezado(3, "%1, DATE '2026-03-04', 'Luis', '', ' ', '', ''").arg(numero)));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', FECHA_TOMA, RESPONSABLE_TOMA, CODIGO_FAMILIA_I IS NULL, CODIGO_PRODUCTO_I IS NULL) "
                                       "FROM IN_TOMA_FISICA_ENC WHERE NUMERO_TOMA = %1")
                            .arg(numero)),
              QStringLiteral("2026-03-04|Luis|t|t"));

    // The form's save rewrites the warehouses while the lines stay.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1;"
                                           "SELECT abc_IN_TOMA_FISICA_ENC(3, 'E01', %1, DATE '2026-03-04', 'Luis');"
                                           "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E01', %1, 'B1'), ('E01', %1, 'B2');")
                                .arg(numero)));
    // Dropping a warehouse that still has lines is refused at the end of the save.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1 "
                                            "AND CODIGO_BODEGA = 'B2'")
                                 .arg(numero)));
    dialogos.Toma_Textos();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_TOMA_FISICA_BODEGA WHERE NUMERO_TOMA = %1").arg(numero)),
              QStringLiteral("2"));

    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Calcula_Toma_Fisica('E01', %1)").arg(numero)));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_TOMA_FISICA_RESULTADO WHERE NUMERO_TOMA = %1").arg(numero)),
              QStringLiteral("2"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1;"
                                           "DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1;"
                                           "SELECT abc_IN_TOMA_FISICA_ENC(2, 'E01', %1);")
                                .arg(numero)))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_TOMA_FISICA_ENC WHERE NUMERO_TOMA = %1) + (SELECT count(*) FROM "
                                       "IN_TOMA_FISICA_RESULTADO WHERE NUMERO_TOMA = %1)")
                            .arg(numero)),
              QStringLiteral("0"));
    EXPECT_EQ(Obtiene_Valor(Encabezado(1, "Null, DATE '2026-03-05', 'Ana'")), siguiente);
    ASSERT_TRUE(Ejecuta_SQL(Encabezado(2, "%1").arg(siguiente)));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// Several users adding counts at once get numbers from the database: no number twice, none
// skipped; a save that rolls back gives its number back.
TEST_F(TomasFisicas, LaNumeracionNoRepiteNiPierdeNumeros)
{
    const int inicial = bd->Valor(QStringLiteral("SELECT max(NUMERO_TOMA) FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E01'")).toInt();
    Comprueba_Numeracion(*bd, QStringLiteral("SELECT abc_IN_TOMA_FISICA_ENC(1, 'E01', Null, DATE '2026-03-01', 'Ana')"), inicial, 4, 10);
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA > %1").arg(inicial));
}

// A login outside the counts' path (one without a user row, the exchange's, a user without the
// right to operate inventory documents) holds the advisory lock a new count's number once waited
// for, and cannot take the path's own turn: neither the company's row of IN_TOMA_FISICA_TURNO nor
// the function that draws the number. The form's save of a new count completes meanwhile, under a
// statement timeout that a wait would break, and a save still takes its turn after another user's.
TEST_F(TomasFisicas, UnLoginAjenoNoDetieneLaNumeracion)
{
    const QString sin_fila = bd->Crea_Login(QStringLiteral("ajeno_toma"), false);
    const QString intercambio = bd->Crea_Login_Intercambio(QStringLiteral("sync_toma"));
    const QString sin_derecho = bd->Crea_Login(QStringLiteral("imprime_toma"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_IMP) "
                               "VALUES ('%1', 'Solo', 'Imprime', 1);"
                               "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E01')")
                    .arg(sin_derecho));
    const QString nueva = QStringLiteral("SELECT abc_IN_TOMA_FISICA_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_numero_toma => Null, "
                                         "p_fecha_toma => DATE '2026-03-06', p_responsable_toma => 'Ana')");
    const struct {
        QString login;
        const char* rechazo;
    } ajenos[] = {{sin_fila, "Usted no es usuario del sistema"},
                  {intercambio, "Usted no es usuario del sistema"},
                  {sin_derecho, "Usted no posee acceso para operar documentos de inventario"}};
    for (const auto& a : ajenos) {
        SCOPED_TRACE(a.login.toStdString());
        const int siguiente = bd->Valor(QStringLiteral("SELECT max(NUMERO_TOMA) + 1 FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E01'"))
                                  .toInt();
        Sesion ajeno(bd->Nombre(), a.login, bd->Clave());
        ASSERT_NO_FATAL_FAILURE(Toma_Cerrojos_Ajenos(
            ajeno, QStringLiteral("pg_advisory_xact_lock(hashtext('IN_TOMA_FISICA_ENC'), hashtext('E01'))"),
            QStringLiteral("IN_TOMA_FISICA_TURNO")));
        QString error;
        EXPECT_FALSE(ajeno.Ejecuta(QStringLiteral("SAVEPOINT s; SELECT in_numero_toma_fisica('E01')"), &error));
        EXPECT_TRUE(error.contains(QLatin1String(a.rechazo))) << error.toStdString();
        ASSERT_TRUE(ajeno.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT s")));

        Sesion forma(bd->Nombre(), bd->Usuario(), bd->Clave());
        QString numero;
        ASSERT_TRUE(forma.Ejecuta(QStringLiteral("SET statement_timeout = '5s'; BEGIN; ") + nueva, &error, &numero))
            << error.toStdString();
        EXPECT_EQ(numero.toInt(), siguiente);
        // Another user's save of a new count waits for this one's turn, and then draws the next.
        Sesion otra(bd->Nombre(), bd->Usuario(), bd->Clave());
        QString otro;
        EXPECT_TRUE(Espera_Al_Primero(bd, forma, otra, nueva, &error, &otro)) << error.toStdString();
        EXPECT_EQ(otro.toInt(), siguiente + 1);
        ajeno.Ejecuta(QStringLiteral("ROLLBACK"));
    }
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E01' AND FECHA_TOMA = DATE '2026-03-06'"));
}

// Authorising posts the differences between the count and the stock, per location and product
// in stock units (every unit counted), through an entry and an exit movement of the count's types
// referred to the count: the stock ends equal to the count. A second authorisation is refused and
// posts nothing, the count's lines no longer change, and the stock agrees with itself throughout.
TEST_F(TomasFisicas, AutorizarAjustaLaExistenciaAlConteoUnaSolaVez)
{
    EXPECT_EQ(Desacuerdos(*bd), QString());
    const int numero = Toma({QStringLiteral("B1")}, {QStringLiteral("'B1', 'A', 'P1', 'CJ', 2"), QStringLiteral("'B1', 'A', 'P1', 'UN', 3"),
                                                     QStringLiteral("'B1', 'B', 'P1', 'UN', 4"), QStringLiteral("'B1', 'B', 'P2', 'UN', 0")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Calcula_Toma_Fisica('E01', %1)").arg(numero)));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=20 B4/D=8|28"));

    ASSERT_TRUE(Autoriza(numero)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=27 B1/B=4 B4/D=8|39"));
    EXPECT_EQ(Existencia("P2"), QStringLiteral("B1/B=0 B4/E=5|5"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_UBICA, CODIGO_PRODUCTO, EXISTENCIA_SISTEMA::float8, "
                                       "EXISTENCIA_FISICA::float8, DIFERENCIA::float8, COSTO_UNITARIO::float8), ' ' ORDER BY CODIGO_UBICA, "
                                       "CODIGO_PRODUCTO) FROM IN_TOMA_FISICA_RESULTADO WHERE NUMERO_TOMA = %1")
                            .arg(numero)),
              QStringLiteral("A:P1:20:27:7:2 B:P1:0:4:4:2 B:P2:5:0:-5:3"));
    EXPECT_EQ(Movimientos_De(numero), QStringLiteral("B1/TE:A:A P1 UN 7/0;B P1 UN 4/0 B1/TS:A:B P2 UN 0/5"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_TOMA, FECHA_AUTORIZO IS NOT NULL, USUARIO_AUTORIZO = '%1') "
                                       "FROM IN_TOMA_FISICA_ENC WHERE NUMERO_TOMA = %2")
                            .arg(bd->Usuario())
                            .arg(numero)),
              QStringLiteral("A|t|t"));

    EXPECT_FALSE(Autoriza(numero));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La toma física %1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION").arg(numero)});
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=27 B1/B=4 B4/D=8|39"));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("DELETE FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1").arg(numero)));
    dialogos.Toma_Textos();
    // Only its print counter still moves.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE IN_TOMA_FISICA_ENC SET CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1 "
                                           "WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = %1")
                                .arg(numero)));
    // A count that finds what the stock holds posts nothing.
    const int igual = Toma({QStringLiteral("B1")}, {QStringLiteral("'B1', 'A', 'P1', 'UN', 27")});
    ASSERT_TRUE(Autoriza(igual));
    EXPECT_EQ(Movimientos_De(igual), QString());
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=27 B1/B=4 B4/D=8|39"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// A count is compared with the stock at its date: movements authorised later are not what the
// counter saw. With the company's comparison at the start of the day, that day's movements are
// not either.
TEST_F(TomasFisicas, SeComparaConLaExistenciaDeSuFecha)
{
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT abc_IN_MOVIMIENTO_ENC(1, 'E01', 'B2', 'EN', 500, DATE '2026-05-10');"
        "SELECT abc_IN_MOVIMIENTO_DET('E01', 'B2', 'EN', 500, 'C', 'P2', 'UN', 6);"
        "SELECT IN_Autoriza_Movimiento('E01', 'B2', 'EN', 500);"
        "SELECT abc_IN_MOVIMIENTO_ENC(1, 'E01', 'B2', 'EN', 501, DATE '2026-05-20');"
        "SELECT abc_IN_MOVIMIENTO_DET('E01', 'B2', 'EN', 501, 'C', 'P2', 'UN', 4);"
        "SELECT IN_Autoriza_Movimiento('E01', 'B2', 'EN', 501);")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // At the end of 10 May B2/C held 6; 7 were counted: one more.
    const int fin_del_dia = Toma({QStringLiteral("B2")}, {QStringLiteral("'B2', 'C', 'P2', 'UN', 7")}, "2026-05-10");
    ASSERT_TRUE(Autoriza(fin_del_dia)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Movimientos_De(fin_del_dia), QStringLiteral("B2/TE:A:C P2 UN 1/0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B2'")),
              QStringLiteral("11"));

    // At the start of 20 May it held 7; 5 were counted then.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET EXISTENCIA_TF = 'I' WHERE CODIGO_EMPRESA = 'E01'"));
    const int inicio_del_dia = Toma({QStringLiteral("B2")}, {QStringLiteral("'B2', 'C', 'P2', 'UN', 5")}, "2026-05-20");
    ASSERT_TRUE(Autoriza(inicio_del_dia)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET EXISTENCIA_TF = 'F' WHERE CODIGO_EMPRESA = 'E01'"));
    EXPECT_EQ(Movimientos_De(inicio_del_dia), QStringLiteral("B2/TS:A:C P2 UN 0/2"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B2'")),
              QStringLiteral("9"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// Completing a count after its readings: every location of its warehouses holding a product of
// its ranges that was not counted gets a line of 0, which the authorisation then takes out of the
// stock; products outside the ranges, and those counted in any unit, are left alone.
TEST_F(TomasFisicas, CompletarAgregaLoQueNoSeEncontro)
{
    const QStringList b4{QStringLiteral("B4")};
    const int familia = Toma(b4, {}, "2026-03-01", "'FB', 'FB', Null, Null");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Comp_Toma_Fisica('E01', %1)").arg(familia)));
    EXPECT_EQ(Lineas(familia), QStringLiteral("B4/E P2 UN=0"));
    const int productos = Toma(b4, {}, "2026-03-01", "Null, Null, 'P0', 'P1'");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Comp_Toma_Fisica('E01', %1)").arg(productos)));
    EXPECT_EQ(Lineas(productos), QStringLiteral("B4/D P1 UN=0"));

    const int todo = Toma(b4, {QStringLiteral("'B4', 'D', 'P1', 'CJ', 1")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Comp_Toma_Fisica('E01', %1)").arg(todo)));
    EXPECT_EQ(Lineas(todo), QStringLiteral("B4/D P1 CJ=1, B4/E P2 UN=0"));
    ASSERT_TRUE(Autoriza(todo)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_UBICA || ' ' || CODIGO_PRODUCTO || '=' || DISPONIBLE_UP::float8, ' ' "
                                       "ORDER BY CODIGO_UBICA) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B4'")),
              QStringLiteral("D P1=12 E P2=0"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// The cancellation is the form's own statement: a user with the right to authorise and an active
// reason of the counts' class; who and when are recorded, the stock does not move, and a second
// cancellation (or an authorisation afterwards) is refused. Without the right it is refused.
TEST_F(TomasFisicas, AnularEsDefinitivoYNoMueveExistencia)
{
    const int numero = Toma({QStringLiteral("B1")}, {QStringLiteral("'B1', 'A', 'P1', 'UN', 50")});
    const QString antes = Existencia("P1");
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    EXPECT_FALSE(Ejecuta_SQL(Anulacion(numero)));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para anular documentos de inventario")});
    EXPECT_FALSE(Autoriza(numero));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para autorizar documentos de inventario")});
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = '%1'").arg(bd->Usuario()));

    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Calcula_Toma_Fisica('E01', %1);").arg(numero) +
                            Anulacion(numero, "rep", ", OBS_CANCELACION = '<p>Se repitió</p>'")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_TOMA, rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_ANULO = '%1', "
                                       "FECHA_ANULO IS NOT NULL) FROM IN_TOMA_FISICA_ENC WHERE NUMERO_TOMA = %2")
                            .arg(bd->Usuario())
                            .arg(numero)),
              QStringLiteral("C|REP|<p>Se repitió</p>|t|t"));
    EXPECT_EQ(Existencia("P1"), antes);
    EXPECT_FALSE(Ejecuta_SQL(Anulacion(numero)));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La toma física %1 está anulada, IMPOSIBLE EFECTUAR LA OPERACION").arg(numero)});
    EXPECT_FALSE(Autoriza(numero));
    dialogos.Toma_Textos();
    EXPECT_EQ(Movimientos_De(numero), QString());
    EXPECT_EQ(Existencia("P1"), antes);
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// Two users acting on one count at once: two authorisations post it once, two cancellations
// cancel it once; an authorisation and a cancellation leave it either authorised with the stock
// adjusted or cancelled with the stock as it was, never both.
TEST_F(TomasFisicas, DosUsuariosALaVezSoloUnoGana)
{
    struct Caso {
        const char* primero;
        const char* segundo;
    };
    const QString autoriza = QStringLiteral("SELECT IN_Autoriza_Toma_Fisica('E01', %1)");
    for (const Caso& caso : {Caso{"autoriza", "autoriza"}, Caso{"anula", "anula"}, Caso{"autoriza", "anula"}, Caso{"anula", "autoriza"}}) {
        // One more than B1/B holds, so an authorisation always moves the stock.
        const QString cantidad = bd->Valor(QStringLiteral("SELECT coalesce(sum(DISPONIBLE_UP), 0)::float8 + 1 FROM IN_UBICACION_PRODUCTO "
                                                          "WHERE CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'B' AND CODIGO_PRODUCTO = 'P1'"));
        const int numero = Toma({QStringLiteral("B1")}, {QStringLiteral("'B1', 'B', 'P1', 'UN', ") + cantidad});
        const QString antes = Existencia("P1");
        std::vector<std::unique_ptr<Sesion>> sesiones;
        for (int i = 0; i < 2; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
        std::vector<int> hechos(2, 0);
        std::vector<std::thread> hilos;
        const char* acciones[] = {caso.primero, caso.segundo};
        for (int i = 0; i < 2; ++i) {
            const QString sql = QLatin1String(acciones[i]) == QLatin1String("autoriza") ? autoriza.arg(numero) : Anulacion(numero);
            hilos.emplace_back([&, i, sql] { hechos[i] = sesiones[i]->Ejecuta(sql); });
        }
        for (auto& h : hilos) h.join();
        EXPECT_EQ(hechos[0] + hechos[1], 1) << caso.primero << " " << caso.segundo;
        const QString estado = Estado(numero);
        if (estado == QLatin1String("A")) {
            EXPECT_NE(Existencia("P1"), antes);
            EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'TO' "
                                               "AND REFERENCIA1 = '%1'")
                                    .arg(numero)),
                      QStringLiteral("1"));
        } else {
            EXPECT_EQ(estado, QStringLiteral("C"));
            EXPECT_EQ(Existencia("P1"), antes);
        }
        EXPECT_EQ(Desacuerdos(*bd), QString());
    }
}

// A count's lines written while its authorisation runs wait for it, and are then refused.
TEST_F(TomasFisicas, UnaLineaNoEntraEnUnaTomaQueSeAutoriza)
{
    const int numero = Toma({QStringLiteral("B1")}, {QStringLiteral("'B1', 'A', 'P1', 'UN', 20")});
    Sesion autoriza(bd->Nombre(), bd->Usuario(), bd->Clave());
    Sesion importa(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(autoriza.Ejecuta(QStringLiteral("BEGIN")));
    ASSERT_TRUE(autoriza.Ejecuta(QStringLiteral("SELECT IN_Autoriza_Toma_Fisica('E01', %1)").arg(numero)));
    QString error;
    bool escrita = true;
    std::atomic<bool> terminada = false;
    std::thread hilo([&] {
        escrita = importa.Ejecuta(QStringLiteral("INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, "
                                                 "CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_FISCA_UM) VALUES ('E01', %1, 'B1', 'B', 'P1', 'UN', 9)")
                                      .arg(numero),
                                  &error);
        terminada = true;
    });
    // The insert is waiting on the count's lock; the authorisation commits.
    while (!terminada && bd->Valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = '%1'")
                         .arg(bd->Nombre())) != QLatin1String("1")) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(autoriza.Ejecuta(QStringLiteral("COMMIT")));
    hilo.join();
    EXPECT_FALSE(escrita);
    EXPECT_TRUE(error.contains(QStringLiteral("La toma física %1 ya está autorizada").arg(numero))) << error.toStdString();
    EXPECT_EQ(Lineas(numero), QStringLiteral("B1/A P1 UN=20"));
}

// The products a capture file carries, in the caller's connection's rows: the company's active
// goods with a unit, once per identifier of the company's kind (here barcodes: the product's and
// its suppliers'), a product without one by its own code; the suggested unit and the decimals.
// A second call replaces the rows; other connections' rows stay.
TEST_F(TomasFisicas, LaExportacionDejaLosProductosDeLaConexion)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO TM_IN_TOMA_FISICA (PROCESO_ID, CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR) VALUES (-1, 'X', 'X')"));
    const QString consulta = QStringLiteral(
        "SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR, coalesce(rtrim(UNIDAD_SUGERIDA), '-'), "
        "DECIMALES), ' ' ORDER BY CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR) FROM TM_IN_TOMA_FISICA WHERE PROCESO_ID = pg_backend_pid()");
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_FISICO_Exporta(p_codigo_empresa => 'E01')")));
        EXPECT_EQ(Obtiene_Valor(consulta), QStringLiteral("P1:Camisa:750001:-:2 P1:Camisa:840001:-:2 P2:Pantalón:P2:UN:2"));
    }
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_UM_FUNCION VALUES ('E01', 'P1', 'CJ', 'INVT');"
                               "UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'S' WHERE CODIGO_EMPRESA = 'E01'"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_FISICO_Exporta('E01')")));
    EXPECT_EQ(Obtiene_Valor(consulta), QStringLiteral("P1:Camisa:P1:CJ:2 P2:Pantalón:P2:UN:2"));
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_EMPRESA = 'E01';"
                               "UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'B' WHERE CODIGO_EMPRESA = 'E01'"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM TM_IN_TOMA_FISICA WHERE PROCESO_ID = -1")), QStringLiteral("1"));
}

// The demonstration company counts with its own adjustment types: a count of its main warehouse
// is authorised and the location holds what was counted, with the stock in agreement.
TEST(DemostracionToma, SeAutorizaConLosTiposDeAjuste)
{
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    demo.Ejecuta(QStringLiteral("SELECT abc_IN_TOMA_FISICA_ENC(1, '01', 1, DATE '2026-06-01', 'Demostración');"
                                "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('01', 1, 'PRI');"
                                "SELECT abc_IN_TOMA_FISICA_DET('01', 1, 'PRI', 'A-01', 'CAM001', 'UNI', 30);"
                                "SELECT IN_Autoriza_Toma_Fisica('01', 1);"));
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT concat_ws('|', (SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = '01' "
                                        "AND NUMERO_TOMA = 1), (SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE "
                                        "CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = "
                                        "'CAM001'), (SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = '01' AND "
                                        "TIPO_REFERENCIA = 'TO' AND REFERENCIA1 = '1'))")),
              QStringLiteral("A|30|1"));
    EXPECT_EQ(Desacuerdos(demo), QString());
}

// ---------------------------------------------------------------------------------------------
// The capture file's template, as the build leaves it beside the programs.

struct Sqlite {
    explicit Sqlite(const QString& ruta) { EXPECT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK) << ruta.toStdString(); }
    ~Sqlite() { sqlite3_close(db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;
    // Each row's columns joined by ":", rows by " ".
    QString Filas(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        QStringList filas;
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList columnas;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                columnas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
            filas << columnas.join(QLatin1Char(':'));
        }
        sqlite3_finalize(s);
        return filas.join(QLatin1Char(' '));
    }
    bool Ejecuta(const QString& sql) { return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* db = nullptr;
};

// Its five tables, empty, with their columns in the order the export copies by position; codes
// keep their text ("001" stays "001"); a product row written with five columns is not new; the
// readings of one warehouse, location, product and unit add up as the import reads them.
TEST(PlantillaCaptura, TieneLasCincoTablasVaciasEnSuOrden)
{
    const QString plantilla = QStringLiteral(KVL_PLANTILLA_CAPTURA);
    ASSERT_TRUE(QFile::exists(plantilla)) << plantilla.toStdString();
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("TM_E010000000007.MDB"));
    ASSERT_TRUE(QFile::copy(plantilla, copia));
    Sqlite f(copia);
    EXPECT_EQ(f.Filas(QStringLiteral("SELECT m.name, group_concat(p.name, ',') FROM sqlite_master m, pragma_table_info(m.name) p "
                                     "WHERE m.type = 'table' GROUP BY m.name ORDER BY m.name")),
              QStringLiteral("IN_BODEGA:CODIGO_EMPRESA,CODIGO_BODEGA,CODIGO_BARRAS "
                             "IN_PRODUCTO:CODIGO_PRODUCTO,DESCRIPCION_PRODUCTO,CODIGO_IDENTIFICADOR,UNIDAD_SUGERIDA,DECIMALES,NUEVO_PRODUCTO "
                             "IN_PRODUCTO_UM:CODIGO_PRODUCTO,CODIGO_UM "
                             "IN_UBICACION:CODIGO_BODEGA,CODIGO_UBICA,CODIGO_BARRAS "
                             "LECTURA_PRODUCTO:CODIGO_BODEGA,CODIGO_UBICACION,CODIGO_PRODUCTO,CODIGO_IDENTIFICADOR,CODIGO_UM,CANTIDAD"));
    EXPECT_EQ(f.Filas(QStringLiteral("SELECT (SELECT count(*) FROM IN_BODEGA) + (SELECT count(*) FROM IN_UBICACION) + (SELECT count(*) "
                                     "FROM IN_PRODUCTO) + (SELECT count(*) FROM IN_PRODUCTO_UM) + (SELECT count(*) FROM LECTURA_PRODUCTO)")),
              QStringLiteral("0"));

    ASSERT_TRUE(f.Ejecuta(QStringLiteral("INSERT INTO IN_BODEGA VALUES ('001', '01', '');"
                                         "INSERT INTO IN_PRODUCTO (CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR, "
                                         "UNIDAD_SUGERIDA, DECIMALES) VALUES ('0042', 'Camisa', '0750001', 'UN', '2');"
                                         "INSERT INTO LECTURA_PRODUCTO VALUES ('01', 'A', '0042', '0750001', 'UN', '3'), "
                                         "('01', 'A', '0042', '0750001', 'UN', 4), ('01', 'B', '0042', '0750001', 'UN', 1.5);")));
    EXPECT_EQ(f.Filas(QStringLiteral("SELECT CODIGO_EMPRESA, CODIGO_BODEGA FROM IN_BODEGA")), QStringLiteral("001:01"));
    EXPECT_EQ(f.Filas(QStringLiteral("SELECT CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR, DECIMALES + 1, NUEVO_PRODUCTO FROM IN_PRODUCTO")),
              QStringLiteral("0042:0750001:3:0"));
    EXPECT_EQ(f.Filas(QStringLiteral("Select CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM, Sum(CANTIDAD) From "
                                     "LECTURA_PRODUCTO Group By CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM;")),
              QStringLiteral("01:A:0042:UN:7 01:B:0042:UN:1.5"));
}

}  // namespace
