// Return vouchers at the store database: numbering inside the save (also from several points of
// sale at once), lines priced by the database and replaced under the key they were read with, the
// voucher's value following its lines, the authorisation that posts the goods once, and what a
// login may not change. The voucher's template prints it.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Sistema.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <thread>
#include <vector>

namespace {

const QString NoPendienteModificar = QStringLiteral("El movimiento que desea modificar no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION");
const QString NoPendienteEliminar = QStringLiteral("El movimiento que desea eliminar no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION");

class ValesTienda : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // The demo store (return percentage 100 %) with a store user, and a warehouse of the
        // company that is not the point's.
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED) VALUES ('%1', 'Prueba', 'Vales', 1);"
                                   "INSERT INTO PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_DEL_PUNTO) "
                                   "VALUES ('01', 'CEN', 'Bodega central', 0);"
                                   "INSERT INTO PV_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) "
                                   "VALUES ('01', 'CEN', 'C-01', 'Central');")
                        .arg(bd->Usuario()));
    }

    QString Textos() { return dialogos.Toma_Textos().join(QLatin1Char('|')); }
    // A new pending voucher of customer 2; its number.
    QString Nuevo()
    {
        const QString n = Obtiene_Valor(QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 2, 'Talla equivocada')"));
        EXPECT_FALSE(n.isEmpty()) << Textos().toStdString();
        return n;
    }
    // A line "PRODUCT UNIT WAREHOUSE LOCATION QUANTITY STATE PERCENT" written into voucher n, with
    // the key it was read with when given ("PRODUCT UNIT WAREHOUSE LOCATION").
    static QString Llamada_Linea(const QString& n, const QString& linea, const QString& leida = QString())
    {
        const QStringList c = linea.split(QLatin1Char(' '));
        QString llave;
        for (const QString& l : leida.split(QLatin1Char(' '), Qt::SkipEmptyParts)) llave += QStringLiteral(", '%1'").arg(l);
        return QStringLiteral("abc_PV_VALE_DEV_DET('01', '01', %1, '%2', '%3', '%4', '%5', %6, '%7', %8%9)")
            .arg(n, c[0], c[1], c[2], c[3], c[4], c[5], c[6], llave);
    }
    void Linea(const QString& n, const QString& linea, const QString& leida = QString())
    {
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Llamada_Linea(n, linea, leida)))) << linea.toStdString() << ": "
                                                                                                   << Textos().toStdString();
    }
    // The voucher's lines as "PRODUCT:WAREHOUSE:LOCATION:QUANTITY:PRICE:PERCENT:TOTAL:STOCK QUANTITY", then its value.
    static QString Vale(const QString& n)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws(' ', (SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, rtrim(CODIGO_BODEGA), CODIGO_UBICA, "
                                        "CANTIDAD_UM::float8, PRECIO_UM::float8, PORC_APLICABLE::float8, TOTAL_APLICADO, CANTIDAD_ST::float8), ' ' "
                                        "ORDER BY CODIGO_PRODUCTO, CODIGO_BODEGA, CODIGO_UBICA) FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = %1), "
                                        "'=', VALOR_VALE) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1")
                             .arg(n));
    }
    // Available of a product in a warehouse and at one of its locations ("-" without a row).
    static QString Existencia(const char* bodega, const char* ubica, const char* producto)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', coalesce((SELECT DISPONIBLE_BP::float8 FROM PV_BODEGA_PRODUCTO WHERE CODIGO_BODEGA = '%1' "
                                        "AND CODIGO_PRODUCTO = '%3')::text, '-'), coalesce((SELECT DISPONIBLE_UP::float8 "
                                        "FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = '%1' AND CODIGO_UBICA = '%2' "
                                        "AND CODIGO_PRODUCTO = '%3')::text, '-'))")
                             .arg(QLatin1String(bodega), QLatin1String(ubica), QLatin1String(producto)));
    }
    static QString Contador() { return bd->Valor(QStringLiteral("SELECT ULTIMO_VALE FROM PV_PARAMETRO_LOCAL")); }
};

// Each save numbers the next voucher of the company; a save undone gives its number back, and
// points of sale saving at once never share a number.
TEST_F(ValesTienda, NumeraSinHuecosNiRepetidos)
{
    const int primero = Nuevo().toInt();
    EXPECT_EQ(Nuevo().toInt(), primero + 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_VALE, VALOR_VALE, SALDO_VALE, USUARIO_CREACION, ACTUALIZADO_A_CENTRAL, "
                                       "OBSERVACION_VALE) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1")
                            .arg(primero)),
              QStringLiteral("P|0.00|0.00|%1|0|Talla equivocada").arg(bd->Usuario()));

    ASSERT_TRUE(Inicia_Transaccion());
    EXPECT_EQ(Nuevo().toInt(), primero + 2);
    Deshace_Transaccion();
    EXPECT_EQ(Contador().toInt(), primero + 1);
    EXPECT_EQ(Nuevo().toInt(), primero + 2);

    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 3; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<int> hechos(3, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 3; ++i) {
        hilos.emplace_back([&, i] {
            for (int k = 0; k < 4; ++k) {
                if (sesiones[i]->Ejecuta(QStringLiteral("BEGIN; SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 3, Null); "
                                                        "COMMIT;")))
                    ++hechos[i];
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(hechos, (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', count(*), count(DISTINCT NUMERO_VALE), min(NUMERO_VALE), max(NUMERO_VALE)) "
                                       "FROM PV_VALE_DEV_ENC WHERE CODIGO_CLIENTE = 3")),
              QStringLiteral("12|12|%1|%2").arg(primero + 3).arg(primero + 14));
    EXPECT_EQ(Contador().toInt(), primero + 14);
}

// Without the company's counter row no voucher is saved, and nothing is left behind.
TEST_F(ValesTienda, SinParametrosDeVales)
{
    const QString contador = Contador();
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_PARAMETRO_LOCAL"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 2, Null)"),
                       QStringLiteral("Se detectó que no ha especificado información para vales, por lo que no podrá ingresar ninguno hasta "
                                      "que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> DOCUMENTOS")});
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_PARAMETRO_LOCAL VALUES ('01', %1, 0)").arg(contador));
}

// A pending voucher's date, customer and remarks change; deleting it takes its lines.
TEST_F(ValesTienda, ModificaYEliminaUnValePendiente)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("CAM001 UNI PRI A-01 1 BUE 100"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(3, '01', '01', %1, DATE '2026-12-11', 3, '   ');").arg(n)))
        << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', FECHA_VALE, CODIGO_CLIENTE, coalesce(OBSERVACION_VALE, 'Null'), VALOR_VALE) "
                                       "FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1")
                            .arg(n)),
              QStringLiteral("2026-12-11|3|Null|225.00"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(2, '01', '01', %1, Null, Null, Null);").arg(n)))
        << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1) + "
                                       "(SELECT count(*) FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = %1)")
                            .arg(n)),
              QStringLiteral("0"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(3, '01', '01', %1, DATE '2026-12-11', 3, Null)").arg(n),
                       QStringLiteral("El vale %1 que desea modificar no existe").arg(n)});
}

// The database prices each line (public price times quantity at the applied percentage), a line
// sent again under its key replaces it, and the voucher's value is the sum of its lines after
// every add, replace and delete, also a plain delete of one line.
TEST_F(ValesTienda, LasLineasSeValoranYElValeLasSuma)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("cam001 uni pri a-01 2 bue 100"));
    Linea(n, QStringLiteral("CAM002 UNI PRI A-01 1 DAN 100"));
    EXPECT_EQ(Vale(n), QStringLiteral("CAM001:PRI:A-01:2:225:100:450.00:2 CAM002:PRI:A-01:1:145:100:145.00:1 = 595.00"));
    // Sent again without a read key (the screen sends every marked row): replaced, not added.
    Linea(n, QStringLiteral("CAM001 UNI PRI A-01 3 BUE 100"));
    EXPECT_EQ(Vale(n), QStringLiteral("CAM001:PRI:A-01:3:225:100:675.00:3 CAM002:PRI:A-01:1:145:100:145.00:1 = 820.00"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Elimina_Linea_Vale('01', '01', %1, 'CAM002', 'UNI', 'PRI', 'A-01');").arg(n)))
        << Textos().toStdString();
    EXPECT_EQ(Vale(n), QStringLiteral("CAM001:PRI:A-01:3:225:100:675.00:3 = 675.00"));

    // Another return percentage in the store: new lines take it, a stored line keeps its own,
    // any other is refused.
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_DEVOLUCION = 33.333"));
    Linea(n, QStringLiteral("CAM003 UNI PRI A-02 1 BUE 33.333"));
    Linea(n, QStringLiteral("CAM001 UNI PRI A-01 1 BUE 100"));
    EXPECT_EQ(Vale(n), QStringLiteral("CAM001:PRI:A-01:1:225:100:225.00:1 CAM003:PRI:A-02:1:65:33.333:21.67:1 = 246.67"));
    const QString porcentaje = QStringLiteral("El porcentaje aplicable debe ser el de devolución de la tienda: 33.333 %");
    // A quantity with more decimals than the product takes is refused, never rounded.
    Comprueba_Rechazo(*bd, dialogos, {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM004 UNI PRI A-02 1.5 BUE 33.333")),
                                      QStringLiteral("La cantidad del producto CAM004 admite como máximo 0 decimales")});
    Comprueba_Rechazo(*bd, dialogos, {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM004 UNI PRI A-02 1 BUE 100")), porcentaje});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, "
                                      "CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, VALOR_MOTIVO, PORC_APLICABLE, PRECIO_UM, TOTAL_APLICADO) "
                                      "VALUES ('01', '01', %1, 'CAM004', 'UNI', 'PRI', 'A-02', 1, 'BUE', 90, 1000, 1000)")
                           .arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_det")});
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_DEVOLUCION = 100"));
    // A line a login writes itself is priced by the database all the same.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, "
                                           "CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, VALOR_MOTIVO, PORC_APLICABLE, PRECIO_UM, "
                                           "TOTAL_APLICADO) VALUES ('01', '01', %1, 'CAM004', 'UNI', 'PRI', 'A-02', 1, 'BUE', 100, 1000, 1000);")
                                .arg(n));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', PRECIO_UM::float8, TOTAL_APLICADO) FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = %1 "
                                       "AND CODIGO_PRODUCTO = 'CAM004'")
                            .arg(n)),
              QStringLiteral("195|195.00"));
    EXPECT_EQ(Vale(n).section(QLatin1Char('='), 1).trimmed(), QStringLiteral("441.67"));
}

// A line read under one key and sent with another warehouse or location moves: one row, under
// the new key. Moving it onto another stored line, or naming a read key that is not stored, is
// refused and changes nothing.
TEST_F(ValesTienda, LaLineaSeReemplazaPorLaLlaveConQueSeLeyo)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("CAM001 UNI PRI A-01 2 BUE 100"));
    Linea(n, QStringLiteral("CAM002 UNI PRI A-01 1 BUE 100"));
    Linea(n, QStringLiteral("CAM001 UNI ALM R-01 1 DAN 100"), QStringLiteral("CAM001 UNI PRI A-01"));
    EXPECT_EQ(Vale(n), QStringLiteral("CAM001:ALM:R-01:1:225:100:225.00:1 CAM002:PRI:A-01:1:145:100:145.00:1 = 370.00"));
    Linea(n, QStringLiteral("CAM001 UNI PRI A-02 4 DAN 100"), QStringLiteral("cam001 uni alm r-01"));
    EXPECT_EQ(Vale(n), QStringLiteral("CAM001:PRI:A-02:4:225:100:900.00:4 CAM002:PRI:A-01:1:145:100:145.00:1 = 1045.00"));

    const std::vector<Rechazo> casos = {
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM002 UNI PRI A-01 4 BUE 100"), QStringLiteral("CAM001 UNI PRI A-02")),
         QStringLiteral("Ya existe un registro con el identificador que desea agregar")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 UNI PRI A-01 4 BUE 100"), QStringLiteral("CAM001 UNI PRI B-01")),
         QStringLiteral("El producto CAM001 que desea modificar no existe en el vale")},
        // Everything sent is checked before the stored line is touched.
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 UNI CEN C-01 4 BUE 100"), QStringLiteral("CAM001 UNI PRI A-02")),
         QStringLiteral("La bodega CEN no es del punto de venta")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 UNI PRI R-01 4 BUE 100"), QStringLiteral("CAM001 UNI PRI A-02")),
         QStringLiteral("La ubicación R-01 no existe en la bodega PRI")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 UNI PRI A-02 4 ERR 100"), QStringLiteral("CAM001 UNI PRI A-02")),
         QStringLiteral("El estado de la mercadería ERR no existe")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 UNI PRI A-02 0 BUE 100")),
         QStringLiteral("La cantidad de la mercadería debe ser mayor que cero y menor a 10,000,000,000")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 UNI PRI A-02 'NaN' BUE 100")),
         QStringLiteral("La cantidad de la mercadería no es un número válido")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("XXX999 UNI PRI A-02 1 BUE 100")), QStringLiteral("El producto XXX999 no existe")},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM001 CAJ PRI A-02 1 BUE 100")),
         QStringLiteral("El producto CAM001 no tiene la unidad de medida CAJ")},
        {QStringLiteral("SELECT ") + Llamada_Linea(QStringLiteral("99999"), QStringLiteral("CAM001 UNI PRI A-02 1 BUE 100")),
         QStringLiteral("El vale 99999 que desea modificar no existe")},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }
}

// The header refuses what it cannot keep, before it takes a number.
TEST_F(ValesTienda, ElEncabezadoRechazaLoQueNoPuedeGuardar)
{
    const std::vector<Rechazo> casos = {
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(9, '01', '01', Null, DATE '2026-12-10', 2, Null)"),
         QStringLiteral("Modo de mantenimiento no válido: 9")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, 'ZZ', '01', Null, DATE '2026-12-10', 2, Null)"), QStringLiteral("La empresa ZZ no existe")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '09', Null, DATE '2026-12-10', 2, Null)"), QStringLiteral("La sucursal 09 no existe")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, Null, 2, Null)"), QStringLiteral("Debe ingresar la fecha del vale")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2100-01-01', 2, Null)"),
         QStringLiteral("La fecha del vale debe estar entre los años 1900 y 2099")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 0, Null)"),
         QStringLiteral("El código del cliente debe ser un número entero mayor a cero")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 9999999999, Null)"),
         QStringLiteral("El código del cliente debe ser un número entero mayor a cero")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 2, repeat('x', 256))"),
         QStringLiteral("Las observaciones del vale no pueden tener más de 255 caracteres")},
        {QStringLiteral("INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, VALOR_VALE, "
                        "SALDO_VALE, ESTADO_VALE) VALUES ('01', '01', 9000, DATE '2026-12-10', 2, 500, 500, 'A')"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }
    // Without the orders' or the invoicing right, no voucher work; without the store user's row,
    // none either.
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_PED = 0, PERMITE_FAC = 0 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 2, Null)"),
                       QStringLiteral("Usted no posee acceso para operar vales de devolución")});
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_FAC = 1 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 2, Null)"),
                       QStringLiteral("Usted no es usuario del sistema")});
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED) VALUES ('%1', 'Prueba', 'Vales', 1)")
                    .arg(bd->Usuario()));
}

// The authorisation marks the voucher "A" with its value as balance and posts each line's stock
// quantity into its warehouse and location once; a second one is refused and posts nothing, and
// from then on the voucher and its lines stay as they are.
TEST_F(ValesTienda, SeAutorizaUnaSolaVez)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("CAM005 UNI PRI A-01 2 BUE 100"));
    Linea(n, QStringLiteral("CAM005 UNI ALM R-01 1 DAN 100"));
    Linea(n, QStringLiteral("PAN001 UNI PRI A-01 1 BUE 100"));
    const QString pri = Existencia("PRI", "A-01", "CAM005");
    const QString pan = Existencia("PRI", "A-01", "PAN001");
    EXPECT_EQ(pri, QStringLiteral("24|24"));
    EXPECT_EQ(Existencia("ALM", "R-01", "CAM005"), QStringLiteral("-|-"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1);").arg(n))) << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_VALE, VALOR_VALE, SALDO_VALE) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1")
                            .arg(n)),
              QStringLiteral("A|") + Vale(n).section(QLatin1Char('='), 1).trimmed() + QLatin1Char('|') +
                  Vale(n).section(QLatin1Char('='), 1).trimmed());
    EXPECT_EQ(Existencia("PRI", "A-01", "CAM005"), QStringLiteral("26|26"));
    EXPECT_EQ(Existencia("ALM", "R-01", "CAM005"), QStringLiteral("1|1"));
    EXPECT_EQ(Existencia("PRI", "A-01", "PAN001"), QStringLiteral("%1|%2").arg(pan.section(QLatin1Char('|'), 0, 0).toInt() + 1).arg(pan.section(QLatin1Char('|'), 1, 1).toInt() + 1));

    const std::vector<Rechazo> casos = {
        {QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1)").arg(n),
         QStringLiteral("SOLO se permiten autorizar vales que esten pendintes de autorización.")},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(3, '01', '01', %1, DATE '2026-12-11', 2, Null)").arg(n), NoPendienteModificar},
        {QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(2, '01', '01', %1, Null, Null, Null)").arg(n), NoPendienteEliminar},
        {QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM005 UNI PRI A-01 5 BUE 100")), NoPendienteModificar},
        {QStringLiteral("UPDATE PV_VALE_DEV_DET SET CANTIDAD_UM = 9 WHERE NUMERO_VALE = %1").arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_det")},
        {QStringLiteral("DELETE FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = %1").arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_det")},
        {QStringLiteral("UPDATE PV_VALE_DEV_ENC SET SALDO_VALE = 0 WHERE NUMERO_VALE = %1").arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")},
        {QStringLiteral("UPDATE PV_VALE_DEV_ENC SET ESTADO_VALE = 'P' WHERE NUMERO_VALE = %1").arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")},
        {QStringLiteral("DELETE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1").arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }
    // Not even its dispatch to the central office: only the end of day marks it sent.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("UPDATE PV_VALE_DEV_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE NUMERO_VALE = %1").arg(n), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")});

    // While pending, a login changes neither the state nor the value or balance.
    const QString otro = Nuevo();
    Linea(otro, QStringLiteral("CAM005 UNI PRI A-01 1 BUE 100"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("UPDATE PV_VALE_DEV_ENC SET ESTADO_VALE = 'A', SALDO_VALE = VALOR_VALE WHERE NUMERO_VALE = %1").arg(otro), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("UPDATE PV_VALE_DEV_ENC SET VALOR_VALE = 1000 WHERE NUMERO_VALE = %1").arg(otro), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_vale_dev_enc")});
}

// Two points of sale authorising one voucher at once: one authorises it, the other is refused,
// and the goods enter the stock once.
TEST_F(ValesTienda, DosAutorizacionesALaVezPosteanUnaVez)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("PAN003 UNI PRI A-02 3 BUE 100"));
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 2; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<QString> errores(2);
    std::vector<int> hechos(2, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        hilos.emplace_back([&, i] {
            if (sesiones[i]->Ejecuta(QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1)").arg(n), &errores[i])) hechos[i] = 1;
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(hechos[0] + hechos[1], 1);
    const QString error = errores[0] + errores[1];
    EXPECT_TRUE(error.contains(QStringLiteral("SOLO se permiten autorizar vales que esten pendintes de autorización."))) << error.toStdString();
    EXPECT_EQ(Existencia("PRI", "A-02", "PAN003"), QStringLiteral("27|3"));
}

// A voucher without goods is not authorised; one that does not exist neither.
TEST_F(ValesTienda, SinMercaderiaNoSeAutoriza)
{
    const QString n = Nuevo();
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1)").arg(n),
                       QStringLiteral("No se puede autorizar el vale porque no tiene mercadería definida.")});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', 99999)"), QStringLiteral("El vale 99999 que desea autorizar no existe")});
}

// When the stock of the last line cannot take its goods, the voucher stays pending and no line's
// stock changes.
TEST_F(ValesTienda, UnaExistenciaQueFallaNoDejaNada)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("TEN002 UNI ALM R-01 1 BUE 100"));
    Linea(n, QStringLiteral("TEN002 UNI PRI B-01 1 BUE 100"));
    // The location of the last line (in key order) is full to the column's limit.
    bd->Ejecuta(QStringLiteral("UPDATE PV_UBICACION_PRODUCTO SET DISPONIBLE_UP = 9999999999.99999 WHERE CODIGO_BODEGA = 'PRI' "
                               "AND CODIGO_UBICA = 'B-01' AND CODIGO_PRODUCTO = 'TEN002'"));
    const QString antes = bd->Huella();
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1);").arg(n)));
    EXPECT_FALSE(Textos().isEmpty());
    EXPECT_EQ(bd->Huella(), antes);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = %1").arg(n)), QStringLiteral("P"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_UBICACION_PRODUCTO SET DISPONIBLE_UP = 24 WHERE CODIGO_BODEGA = 'PRI' "
                               "AND CODIGO_UBICA = 'B-01' AND CODIGO_PRODUCTO = 'TEN002'"));
}

// A login posts no stock through PV_Existencia: it runs only inside the database's own functions.
TEST_F(ValesTienda, UnLoginNoLlamaAExistencias)
{
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Existencia('01', 'PRI', 'A-01', 'CAM001', 5, 0, 1)"),
                       QStringLiteral("Solo los procesos de la base de datos cambian las existencias")});
}

// The voucher's template prints its heading, its customer, one line per product and its value
// and balance.
TEST_F(ValesTienda, ElValeSeImprime)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("CAM002 UNI PRI A-01 2 DAN 100"));
    Linea(n, QStringLiteral("ZAP002 UNI ALM R-01 1 BUE 100"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1);").arg(n))) << Textos().toStdString();

    QTemporaryDir salida;
    const QString pdf = salida.filePath(QStringLiteral("vale.pdf"));
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    ControlReporte control;
    control.ReportFileName = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/PV_Vale.rpt");
    control.Formulas = {QStringLiteral("_empresa='01'"), QStringLiteral("_sucursal='01'"), QStringLiteral("_vale=") + n};
    control.Destination = Destino_Reporte::Impresora;
    const bool hecho = control.Ejecuta();
    qunsetenv("KVL_IMPRESORA_PDF");
    ASSERT_TRUE(hecho) << Textos().toStdString();
    EXPECT_EQ(control.RecordsRead, 2);
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    QStringList lineas;
    for (const QString& l : control.Texto().split(QLatin1Char('\n'))) lineas << l.simplified();
    auto linea = [&lineas](const QString& inicio) {
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    EXPECT_EQ(linea(QStringLiteral("Comercial")), QStringLiteral("Comercial Demostración, S.A. VALE %1").arg(n));
    EXPECT_EQ(linea(QStringLiteral("Tienda Central")), QStringLiteral("Tienda Central Estado: A: Autorizado"));
    EXPECT_EQ(linea(QStringLiteral("Cliente:")), QStringLiteral("Cliente: 2 Consumidor Final NIT: CF"));
    EXPECT_EQ(linea(QStringLiteral("Observaciones:")), QStringLiteral("Observaciones: Talla equivocada"));
    EXPECT_TRUE(linea(QStringLiteral("CAM002")).endsWith(QStringLiteral("UNI 2.00 145.00 100.00 290.00 PRI / A-01")))
        << linea(QStringLiteral("CAM002")).toStdString();
    EXPECT_EQ(linea(QStringLiteral("Dañada")), QStringLiteral("Dañada"));
    EXPECT_TRUE(linea(QStringLiteral("ZAP002")).endsWith(QStringLiteral("ALM / R-01"))) << linea(QStringLiteral("ZAP002")).toStdString();
    const QString total = Vale(n).section(QLatin1Char('='), 1).trimmed();
    EXPECT_EQ(linea(QStringLiteral("Monto total:")), QStringLiteral("Monto total: %1").arg(total));
    EXPECT_EQ(linea(QStringLiteral("Disponible:")), QStringLiteral("Disponible: %1").arg(total));
}

}  // namespace

// A store user without the sale's rights issues no voucher: not its header, not its lines, not its
// authorisation (which would put goods into stock and give the customer credit), and not by a
// statement of its own. Each committed on that login's own connection.
TEST_F(ValesTienda, SinDerechosDeVentaNoHayVale)
{
    const QString n = Nuevo();
    Linea(n, QStringLiteral("CAM005 UNI PRI A-01 5 BUE 100"));
    const QString login = bd->Crea_Login(QStringLiteral("sinventa"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                               "PERMITE_CUA) VALUES ('%1', 'Sin', 'Venta', 0, 0, 0)")
                    .arg(login));
    Sesion otro(bd->Nombre(), login, bd->Clave());
    ASSERT_TRUE(otro.Conectada());
    const QString antes = bd->Huella();
    for (const QString& sql :
         QStringList{QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', Null, DATE '2026-12-10', 2, Null)"),
          QStringLiteral("SELECT ") + Llamada_Linea(n, QStringLiteral("CAM005 UNI PRI A-01 9 BUE 100")),
          QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1)").arg(n),
          QStringLiteral("SELECT PV_Elimina_Linea_Vale('01', '01', %1, 'CAM005', 'UNI', 'PRI', 'A-01')").arg(n)}) {
        QString error;
        EXPECT_FALSE(otro.Ejecuta(QStringLiteral("BEGIN; ") + sql + QStringLiteral("; COMMIT;"), &error)) << sql.toStdString();
        otro.Ejecuta(QStringLiteral("ROLLBACK"));
        EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para operar vales de devolución"))) << error.toStdString();
    }
    for (const QString& sql :
         QStringList{QStringLiteral("INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE) "
                         "VALUES ('01', '01', 9001, DATE '2026-12-10', 2)"),
          QStringLiteral("UPDATE PV_VALE_DEV_DET SET CANTIDAD_UM = 50")}) {
        QString error;
        EXPECT_FALSE(otro.Ejecuta(sql, &error)) << sql.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("permission denied"))) << error.toStdString();
    }
    EXPECT_EQ(bd->Huella(), antes);
}
