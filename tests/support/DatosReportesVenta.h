#pragma once
// The sales that the sales-report suites of company E01 read: invoices entered and posted by the
// invoice procedures in two branches, two families and two brands, and the ones that sold nothing
// (pending, annulled) or sold outside March and April 2026.
#include "frame/db/Conexion.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/PruebaReporte.h"

#include <QString>
#include <QStringList>

// Besides the shared sales data: branch S2 "Norte" with series B (1-100) invoicing from warehouse
// B2; product P2 "Pantalón" of family FB "Pantalones", brand MB "Otra" and the feminine subcode
// type DA, at 80 without discount; stock for every sale below; the comparison currency USD at 7.5.
// Branch S1's sales register (level N1, no VAT) has April 20th 2026 authorised with P2 2 = 160.00
// and April 21st pending with P2 5.
inline QString Datos_Reportes_Venta_E01(const QString& usuario)
{
    return Datos_Venta_E01(usuario) + Datos_Existencia_Venta_E01() + QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S2', 'Norte');"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
        "FORMATO_FA) VALUES ('E01', 'S2', 'B', 'Serie B', 'A', 'S', 'Factura_Estandar');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_AUTORIZACION) VALUES ('E01', 'S2', 'B', 1, 1, 100, '2026-9');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L1', 'S2');"
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FB', 'Pantalones');"
        "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
        "VALUES ('E01', 'FB', 'SB', 'Sub');"
        "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MB', 'Otra');"
        "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, GENERO) "
        "VALUES ('E01', 'DA', 'Dama', 'F');"
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
        "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, DESCUENTO_PRODUCTO, EXENTO_IVA, ESTADO_PRODUCTO, COSTO_PROMEDIO) VALUES "
        "('E01', 'P2', 'Pantalón', 'TP', 'DA', 'FB', 'SB', 'MB', 0, 'N', 'A', 30);"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
        "('E01', 'P2', 'UN', 'Unidad', 1);"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P2', 'UN', 'N1', 80);"
        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_PARA_FACTURAR) VALUES "
        "('E01', 'B2', 'Norte', 'S');"
        "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B2', 'S2');"
        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E01', 'B2', 'N', 'Norte');"
        "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) VALUES "
        "('E01', 'B2', 'N', 'P1', 20), ('E01', 'B2', 'N', 'P2', 10), ('E01', 'B1', 'A', 'P2', 10), ('E01', 'B1', 'A', 'PX', 10);"
        "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES "
        "('E01', 'B2', 'P1', 20), ('E01', 'B2', 'P2', 10), ('E01', 'B1', 'P2', 10), ('E01', 'B1', 'PX', 10);"
        "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 179 WHERE CODIGO_PRODUCTO = 'P1';"
        "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES "
        "('E01', 'P2', 20), ('E01', 'PX', 10);"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E01', 'GTQ', 'USD');"
        "INSERT INTO TMP_CORR_HOJA_VTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_NIVEL_PRECIO) VALUES ('E01', 'S1', 'N1');"
        "INSERT INTO TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA, ESTADO_VENTA) "
        "VALUES ('E01', 'S1', DATE '2026-04-20', 'B1', 'A'), ('E01', 'S1', DATE '2026-04-21', 'B1', 'P');"
        "INSERT INTO TMP_HOJA_CTRL_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CANTIDAD_VENTA_UM, CODIGO_VENDEDOR) VALUES ('E01', 'S1', DATE '2026-04-20', 1, 'P2', 'UN', 2, 'V1'), "
        "('E01', 'S1', DATE '2026-04-21', 1, 'P2', 'UN', 5, 'V1');");
}

// The calls, as a login that operates invoices sends them, that enter and post the invoices.
// Net amounts in GTQ (price less the product's discount less the client's 5 %) and with 12 % VAT
// (PX is exempt); the comparison currency is worth 8 GTQ:
//   S1 A-1 2026-03-02: P1 2 = 171.00 / 191.52
//   S1 A-2 2026-04-10: P1 1 = 85.50 / 95.76, PX 3 = 142.50 / 142.50
//   S2 B-1 2026-04-05: P1 3 = 256.50 / 287.28, P2 2 = 152.00 / 170.24
//   S1 A-5 2026-05-03: P2 1 = 76.00 / 85.12 (after April)
//   S1 A-3 2026-04-11: P1 5, never posted; S1 A-4 2026-04-12: P1 1, posted and annulled.
inline QStringList Ventas_Reportes_E01()
{
    QStringList llamadas;
    const auto factura = [&llamadas](const char* sucursal, const char* serie, int numero, const char* fecha, const QStringList& lineas,
                                     bool postea = true) {
        const QString s = QLatin1String(sucursal), e = QLatin1String(serie);
        llamadas << Llamadas_Factura_E01(s, e, numero, QLatin1String(fecha), lineas, QStringLiteral("GTQ"), QStringLiteral("1"),
                                         QStringLiteral("0"), QStringLiteral("0.125"));
        if (postea) llamadas << Llamada_Facturacion_E01(s, e, numero);
    };
    factura("S1", "A", 1, "2026-03-02", {QStringLiteral("'P1' 'UN' 2")});
    factura("S1", "A", 2, "2026-04-10", {QStringLiteral("'P1' 'UN' 1"), QStringLiteral("'PX' 'UN' 3")});
    factura("S2", "B", 1, "2026-04-05", {QStringLiteral("'P1' 'UN' 3"), QStringLiteral("'P2' 'UN' 2")});
    factura("S1", "A", 5, "2026-05-03", {QStringLiteral("'P2' 'UN' 1")});
    factura("S1", "A", 3, "2026-04-11", {QStringLiteral("'P1' 'UN' 5")}, false);
    factura("S1", "A", 4, "2026-04-12", {QStringLiteral("'P1' 'UN' 1")});
    return llamadas << QStringLiteral("FA_Anula_Factura(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_serie => 'A', "
                                      "p_numero_factura => 4, p_valor_motivo => 'ERR', p_obs_cancelacion => Null)");
}

// The suites of the sales reports and their dialogs: the rows above in the suite's database, and
// the invoices entered and posted by the frame's login before the first test.
class PruebaReportesVenta : public PruebaReporte {
protected:
    static void SetUpTestSuite()
    {
        PruebaReporte::SetUpTestSuite();
        bd->Ejecuta(Datos_Reportes_Venta_E01(bd->Usuario()));
        facturado_ = false;
    }
    void SetUp() override
    {
        PruebaReporte::SetUp();
        if (facturado_) return;
        facturado_ = true;
        for (const QString& l : Ventas_Reportes_E01())
            ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + l)) << l.toStdString() << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    }

private:
    static inline bool facturado_ = false;
};
