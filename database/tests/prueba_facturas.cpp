// The procedures of invoices: what they refuse, with the text the user reads and nothing written;
// how the database prices the lines and keeps the header's totals and payment sums whoever writes
// them; card numbers stored masked.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Sistema.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <thread>
#include <vector>

namespace {

class Facturas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The shared sales data, its products' type taking three decimals (a third of a box is
        // sold), and invoices 90 (posted), 91 (annulled) and 92 (pending).
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + QStringLiteral(
            "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_CANTIDAD = 3 WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_TIPO_PROD = 'TP';"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_MONEDA) VALUES ('E01', 'S1', 'A', 90, DATE '2026-03-02', 'F', 1, 'GTQ'), "
            "('E01', 'S1', 'A', 91, DATE '2026-03-02', 'X', 1, 'GTQ'), ('E01', 'S1', 'A', 92, DATE '2026-03-02', 'P', 1, 'GTQ');"));
        // Posting: range 2 of series A (101-200) is closed; invoices 150 and 300 (outside every
        // range) and 93 (with product PX, which has no stock) are pending with lines.
        bd->Ejecuta(Datos_Existencia_Venta_E01() + QStringLiteral(
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('E01', 'S1', 'A', 2, 101, 200, 200, '2026-2', 'C');"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_MONEDA) VALUES ('E01', 'S1', 'A', 150, DATE '2026-03-02', 1, 'GTQ'), "
            "('E01', 'S1', 'A', 300, DATE '2026-03-02', 1, 'GTQ'), ('E01', 'S1', 'A', 93, DATE '2026-03-02', 1, 'GTQ');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) VALUES ('E01', 'S1', 'A', 150, 'P1', 'UN', 1, 1, 1), "
            "('E01', 'S1', 'A', 300, 'P1', 'UN', 1, 1, 1), ('E01', 'S1', 'A', 93, 'P1', 'UN', 1, 1, 1), "
            "('E01', 'S1', 'A', 93, 'PX', 'UN', 2, 2, 2);"));
    }

    // The available stock of a product at each location, and its total.
    static QString Existencia(const char* producto) { return bd->Valor(Consulta_Existencia(producto)); }

    // The movements an invoice generated: type, location, unit and quantity of each line.
    static QString Movimientos(int numero)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT string_agg(concat_ws(':', rtrim(r.CODIGO_BODEGA), rtrim(r.CODIGO_TIPO_MOVIMIENTO), rtrim(d.CODIGO_UBICA), "
                             "rtrim(d.CODIGO_UM), (d.ENTRADA_UM + d.SALIDA_UM)::float8, (d.ENTRADA_ST + d.SALIDA_ST)::float8, e.ESTADO_MOVIMIENTO), "
                             "' ' ORDER BY r.CODIGO_TIPO_MOVIMIENTO DESC, r.NUMERO_MOVIMIENTO, d.CODIGO_UM DESC) "
                             "FROM IN_MOVIMIENTO_REFERENCIA r JOIN IN_MOVIMIENTO_ENC e USING (CODIGO_EMPRESA, CODIGO_BODEGA, "
                             "CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, "
                             "CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) WHERE r.TIPO_REFERENCIA = 'FA' AND r.REFERENCIA1 = 'S1' "
                             "AND r.REFERENCIA2 = 'A' AND r.REFERENCIA3 = '%1'")
                             .arg(numero));
    }
};

// The header as the form saves it: mode, number, then "name => value" pairs that replace the
// defaults (VAT 12 %, client discount 5 %, level N1, GTQ).
QString Encabezado(int modo, int numero, const QString& cambios = {})
{
    QString llamada = QStringLiteral(
        "abc_FA_FACTURA_ENC(p_modo_abc => %1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_serie => 'A', "
        "p_numero_factura => %2, p_fecha_factura => DATE '2026-03-02', p_fecha_contabilidad => Null, p_exportacion => 'N', "
        "p_porcentaje_iva => 12, p_descuento_cliente => 5, p_descuento_dispositivo => 0, p_descuento_transaccion => 5, "
        "p_codigo_cliente => 1, p_codigo_condicion => 'CO', p_codigo_nivel_precio => 'N1', p_codigo_vendedor => 'V1', "
        "p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0)")
                          .arg(modo)
                          .arg(numero);
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nombre = c.section(QStringLiteral("=>"), 0, 0).trimmed();
        const int i = llamada.indexOf(nombre + QStringLiteral(" => "));
        const int fin = llamada.indexOf(QRegularExpression(QStringLiteral("[,)]")), i + nombre.size() + 4);
        llamada.replace(i, fin - i, c.trimmed());
    }
    return llamada;
}

// A line as the form sends it (the header's values it repeats are those of Encabezado).
QString Linea(int numero, const char* producto, const char* um, const char* cantidad, const char* sucursal = "S1")
{
    return QStringLiteral("abc_FA_FACTURA_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => '%5', p_codigo_serie => 'A', "
                          "p_numero_factura => %1, p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', "
                          "p_fecha_factura => DATE '2026-03-02', p_exportacion => 'N', p_codigo_nivel => 'N1', "
                          "p_descuento_tran => 5, p_codigo_producto => %2, p_codigo_um => %3, p_cantidad_um => %4, "
                          "p_corr_ingreso => Null)")
        .arg(numero)
        .arg(QLatin1String(producto), QLatin1String(um), QLatin1String(cantidad), QLatin1String(sucursal));
}

QString Facturacion(int numero)
{
    return QStringLiteral("FA_Facturacion(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_serie => 'A', "
                          "p_numero_factura => %1)")
        .arg(numero);
}

QString Anulacion(int numero, const char* motivo, const char* observacion = "Null")
{
    return QStringLiteral("FA_Anula_Factura(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_serie => 'A', "
                          "p_numero_factura => %1, p_valor_motivo => %2, p_obs_cancelacion => %3)")
        .arg(numero)
        .arg(QLatin1String(motivo), QString::fromUtf8(observacion));
}

std::vector<Rechazo> Rechazos()
{
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    return {
        r(Encabezado(0, 5), "Modo de mantenimiento no válido: 0"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_serie => 'Z'")), "La serie Z no existe en la sucursal S1"),
        r(Encabezado(1, 0), "El número de la factura debe ser un número entero entre 1 y 9999999999"),
        r(Encabezado(1, 5, QStringLiteral("p_numero_factura => 5.5")),
          "El número de la factura debe ser un número entero entre 1 y 9999999999"),
        r(Encabezado(1, 92), "La factura 92 ya existe en la serie A, ingrese otro número"),
        r(Encabezado(1, 90), "La factura 90 ya existe en la serie A, ingrese otro número"),
        r(Encabezado(3, 90), "La factura 90 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(2, 90), "La factura 90 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(3, 91), "La factura 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(3, 77), "La factura 77 que desea modificar no existe"),
        r(Encabezado(2, 77), "La factura 77 que desea eliminar no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_fecha_factura => Null")), "Debe ingresar la fecha de la factura"),
        r(Encabezado(1, 5, QStringLiteral("p_porcentaje_iva => 101")), "El porcentaje de IVA debe estar entre 0 y 100"),
        r(Encabezado(1, 5, QStringLiteral("p_descuento_cliente => 'NaN'")), "El descuento del cliente no es un número válido"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_cliente => 9")), "El cliente 9 no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_vendedor => 'VX'")), "El vendedor VX no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_moneda => 'EUR'")), "La moneda EUR no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_nivel_precio => 'N9'")), "El nivel de precio N9 no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_exportacion => 'X'")),
          "El destino de la factura debe ser N (nacional) o S (exportación)"),
        r(Encabezado(1, 5, QStringLiteral("p_monto_efectivo => -1")), "El monto en efectivo debe ser un número no negativo"),

        r(Linea(77, "'P1'", "'UN'", "1"), "La factura 77 que desea modificar no existe"),
        r(Linea(90, "'P1'", "'UN'", "1"), "La factura 90 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Linea(92, "'PZ'", "'UN'", "1"), "El producto PZ no existe"),
        r(Linea(92, "'P1'", "'KG'", "1"), "El producto P1 no tiene la unidad de medida KG"),
        r(Linea(92, "'PI'", "'UN'", "1"), "El producto PI está inactivo"),
        r(Linea(92, "'P1'", "'UN'", "-1"), "La cantidad del producto P1 no puede ser negativa"),
        r(Linea(92, "'P1'", "'UN'", "Null"), "Debe ingresar la cantidad del producto P1"),
        // The transaction's percentage repeated with a line is not read, but a bad one is refused.
        r(Linea(92, "'P1'", "'UN'", "1").replace(QStringLiteral("p_descuento_tran => 5"), QStringLiteral("p_descuento_tran => -5")),
          "El descuento aplicado en la transacción debe estar entre 0 y 100"),
        r(Linea(92, "'P1'", "'UN'", "1.2345"), "La cantidad del producto P1 admite como máximo 3 decimales"),
        r(Linea(92, "'P1'", "'CJ'", "0.0001"), "La cantidad del producto P1 admite como máximo 3 decimales"),
        r(Linea(92, "'P1'", "'UN'", "'NaN'"), "La cantidad no es un número válido"),

        r(Facturacion(77), "La factura 77 que desea generar no existe"),
        r(Facturacion(91), "La factura 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Facturacion(92), "La factura 92 no tiene productos que facturar"),
        r(Facturacion(300), "El número 300 no está en ningún rango autorizado de la serie A"),
        r(Facturacion(150), "El rango autorizado de 101 a 200 de la serie A está agotado o cerrado"),
        r(Facturacion(93), "No hay existencia suficiente del producto PX en la ubicación A de la bodega B1: faltan 2.00000"),
        r(Anulacion(77, "'ERR'"), "La factura 77 que desea anular no existe"),
        r(Anulacion(91, "'ERR'"), "La factura 91 ya está anulada"),
        r(Anulacion(92, "'ZZ'"), "El motivo de anulación ZZ no existe"),
        r(Anulacion(92, "'OTR'"), "El motivo de anulación OTR no existe"),
        r(Anulacion(92, "'VIE'"), "El motivo de anulación VIE está inactivo"),
        r(Anulacion(92, "Null"), "Debe ingresar el código del motivo de anulación"),
        // A login changes neither the state nor a posted invoice by a plain statement.
        r(QStringLiteral("1; UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE NUMERO_FACTURA = 92"),
          "Solo la facturación y la anulación cambian el estado de la factura 92"),
        r(QStringLiteral("1; UPDATE FA_FACTURA_ENC SET MONTO_EFECTIVO = 1 WHERE NUMERO_FACTURA = 90"),
          "La factura 90 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; DELETE FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 91"),
          "La factura 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                         "CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) VALUES ('E01', 'S1', 'A', 90, 'P1', "
                         "'UN', 9, 1, 1)"),
          "La factura 90 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                         "CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) VALUES ('E01', 'S1', 'A', 91, 'P1', "
                         "'UN', 9, 1, 1)"),
          "La factura 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
    };
}

class FacturaRechazada : public Facturas, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(FacturaRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Procedimientos, FacturaRechazada, ::testing::ValuesIn(Rechazos()));

QString Lineas(int numero)
{
    return QStringLiteral("SELECT string_agg(concat_ws(':', CORR_INGRESO, CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_UM::float8, "
                          "CANTIDAD_ST::float8, PRECIO_UM::float8, DESCUENTO_PRODUCTO::float8, PRECIO_UM_NETO::float8, "
                          "PRECIO_UM_IVA::float8, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, "
                          "VALOR_TOTAL), ' ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = %1")
        .arg(numero);
}

// The header's totals and payment sums, and whether the totals equal the sums of the lines.
QString Totales(int numero)
{
    return QStringLiteral(
               "SELECT concat_ws(':', e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, "
               "e.MONTO_TOTAL, e.MONTO_CHEQUE, e.MONTO_TC, e.MONTO_OTROS, "
               "(e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL) = "
               "(SELECT coalesce(sum(VALOR_BRUTO), 0), coalesce(sum(VALOR_DESCUENTO_P), 0), coalesce(sum(VALOR_DESCUENTO_C), 0), "
               "coalesce(sum(VALOR_NETO), 0), coalesce(sum(VALOR_IVA), 0), coalesce(sum(VALOR_TOTAL), 0) FROM FA_FACTURA_DET d "
               "WHERE d.NUMERO_FACTURA = e.NUMERO_FACTURA)) FROM FA_FACTURA_ENC e WHERE NUMERO_FACTURA = %1")
        .arg(numero);
}

bool Ejecuta(const QString& llamada) { return Ejecuta_SQL(QStringLiteral("SELECT ") + llamada); }

// Goods, product discount, client discount on what is left, VAT on the net (none for an exempt
// product), each rounded to cents as it is computed; the header adds the lines up.
TEST_F(Facturas, ElPrecioSaleDeLaListaVigenteYLosTotalesDeLasLineas)
{
    ASSERT_TRUE(Ejecuta(Encabezado(1, 10))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_FACTURA, USUARIO_CREACION = '%1', "
                                       "FECHA_CREACION::date = CURRENT_DATE, ORIGEN_FACTURA) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 10")
                            .arg(bd->Usuario())),
              QStringLiteral("P:t:t:C"));
    EXPECT_EQ(bd->Valor(Totales(10)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:t"));

    for (const char* l : {"'p1', 'un', 3", "'PX', 'UN', 2", "'P1', 'CJ', 0.333"}) {
        const QString partes = QString::fromLatin1(l);
        ASSERT_TRUE(Ejecuta(Linea(10, partes.section(QLatin1Char(','), 0, 0).toLatin1().constData(),
                                  partes.section(QLatin1Char(','), 1, 1).toLatin1().constData(),
                                  partes.section(QLatin1Char(','), 2, 2).toLatin1().constData())))
            << l << ": " << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    }
    // 3 x 100 = 300.00, less 10 % = 270.00, less 5 % = 256.50, VAT 30.78. The box: 0.333 x 1100 =
    // 366.30, less 36.63 = 329.67, less 16.48 (16.4835) = 313.19, VAT 37.58 (37.5828).
    EXPECT_EQ(bd->Valor(Lineas(10)),
              QStringLiteral("1:P1:UN:3:3:100:10:90:95.76:300.00:30.00:13.50:256.50:30.78:287.28 "
                             "2:PX:UN:2:2:50:0:50:47.5:100.00:0.00:5.00:95.00:0.00:95.00 "
                             "3:P1:CJ:0.333:3.996:1100:10:990:1053.36:366.30:36.63:16.48:313.19:37.58:350.77"));
    EXPECT_EQ(bd->Valor(Totales(10)), QStringLiteral("766.30:66.63:34.98:664.69:68.36:733.05:0.00:0.00:0.00:t"));

    // A line sent again takes the new quantity and keeps its correlative; 0 takes it out.
    ASSERT_TRUE(Ejecuta(Linea(10, "'P1'", "'UN'", "4")));
    ASSERT_TRUE(Ejecuta(Linea(10, "'PX'", "'UN'", "0")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CORR_INGRESO || ':' || CANTIDAD_UM::float8, ' ' ORDER BY CORR_INGRESO) "
                                       "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10")),
              QStringLiteral("1:4 3:0.333"));
    // A line deleted by a plain statement, as the form deletes one, leaves the totals right.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10 AND CODIGO_UM = 'CJ'")));
    EXPECT_EQ(bd->Valor(Totales(10)), QStringLiteral("400.00:40.00:18.00:342.00:41.04:383.04:0.00:0.00:0.00:t"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10")));
    EXPECT_EQ(bd->Valor(Totales(10)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:t"));
}

// Whatever the header changes that the prices depend on, every line is priced again.
TEST_F(Facturas, UnCambioDelEncabezadoVuelveAPreciarLasLineas)
{
    ASSERT_TRUE(Ejecuta(Encabezado(1, 11)));
    ASSERT_TRUE(Ejecuta(Linea(11, "'P1'", "'UN'", "2")));
    ASSERT_TRUE(Ejecuta(Linea(11, "'PX'", "'UN'", "1")));
    struct Caso {
        const char* cambio;
        const char* lineas;  // value, VAT and total of each line
        const char* total;
    };
    const Caso casos[] = {
        {"p_descuento_cliente => 0; p_descuento_transaccion => 0", "180.00:21.60:201.60 50.00:0.00:50.00", "251.60"},
        {"p_codigo_nivel_precio => 'N2'; p_descuento_cliente => 0; p_descuento_transaccion => 0", nullptr, nullptr},
        {"p_exportacion => 'S'", "171.00:0.00:171.00 47.50:0.00:47.50", "218.50"},
        {"p_codigo_moneda => 'USD'; p_tasa_moneda_base => 7.5", nullptr, nullptr},
        {"p_porcentaje_iva => 5", "171.00:8.55:179.55 47.50:0.00:47.50", "227.05"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio);
        const bool hecho = Ejecuta(Encabezado(3, 11, QString::fromLatin1(c.cambio)));
        if (!c.lineas) {
            // No price of the line at that level or in that currency: the change is refused.
            EXPECT_FALSE(hecho);
            EXPECT_TRUE(dialogos.Toma_Textos().join(QLatin1Char('|')).startsWith(QStringLiteral("El producto PX no tiene precio")));
            continue;
        }
        ASSERT_TRUE(hecho) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', VALOR_NETO, VALOR_IVA, VALOR_TOTAL), ' ' "
                                           "ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 11")),
                  QLatin1String(c.lineas));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 11")), QLatin1String(c.total));
    }
    // A plain update of the header re-prices too.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_FACTURA_ENC SET EXPORTACION = 'N', PORCENTAJE_IVA = 12, "
                                           "DESCUENTO_TRANSACCION = 0 WHERE NUMERO_FACTURA = 11")));
    EXPECT_EQ(bd->Valor(Totales(11)), QStringLiteral("250.00:20.00:0.00:230.00:21.60:251.60:0.00:0.00:0.00:t"));

    // A pending invoice is deleted with its rows.
    ASSERT_TRUE(Ejecuta(Encabezado(2, 11)));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 11) + "
                                       "(SELECT count(*) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 11)")),
              QStringLiteral("0"));
}

// Each line is priced as it always was, whatever the discounts, the quantity's decimals, an exempt
// product or an export: the unit's net and effective prices, then goods, product discount, client
// discount, net, VAT and total, each rounded as it is computed.
TEST_F(Facturas, CadaLineaSePreciaComoSiempre)
{
    struct Caso {
        int numero;
        const char* cambios;
        const char* producto;
        const char* um;
        const char* cantidad;
        const char* linea;
    };
    const Caso casos[] = {
        {30, "", "'P1'", "'UN'", "1.5", "90:95.76:150.00:15.00:6.75:128.25:15.39:143.64"},
        {31, "", "'PX'", "'UN'", "3", "50:47.5:150.00:0.00:7.50:142.50:0.00:142.50"},
        {32, "p_descuento_cliente => 7.5; p_descuento_transaccion => 7.5", "'P1'", "'CJ'", "0.333",
         "990:1025.64:366.30:36.63:24.73:304.94:36.59:341.53"},
        {33, "p_exportacion => 'S'; p_descuento_cliente => 0; p_descuento_transaccion => 0", "'P1'", "'UN'", "7",
         "90:90:700.00:70.00:0.00:630.00:0.00:630.00"},
        {34, "", "'P1'", "'UN'", "0.001", "90:95.76:0.10:0.01:0.00:0.09:0.01:0.10"},
        {35, "", "'P1'", "'UN'", "0.045", "90:95.76:4.50:0.45:0.20:3.85:0.46:4.31"},
        {36, "p_descuento_cliente => 2; p_descuento_dispositivo => 3; p_descuento_transaccion => Null; p_porcentaje_iva => 5",
         "'P1'", "'UN'", "2", "90:89.775:200.00:20.00:9.00:171.00:8.55:179.55"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(Ejecuta(Encabezado(1, c.numero, QString::fromLatin1(c.cambios))))
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(Ejecuta(Linea(c.numero, c.producto, c.um, c.cantidad))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', PRECIO_UM_NETO::float8, PRECIO_UM_IVA::float8, VALOR_BRUTO, "
                                           "VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) "
                                           "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = %1")
                                .arg(c.numero)),
                  QLatin1String(c.linea));
        EXPECT_TRUE(bd->Valor(Totales(c.numero)).endsWith(QStringLiteral(":t")));
    }
}

// Branch S2's list has VAT in its prices, S3's holds profit margins over the average cost (40),
// S4 has none; an invoice without a price level takes the company's best.
TEST_F(Facturas, ListaConIvaListaDeMargenYNivelPorOmision)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S2', 'Dos'), ('E01', 'S3', 'Tres'), "
        "('E01', 'S4', 'Cuatro');"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) VALUES "
        "('E01', 'S2', 'A', 'A', 'A', 'S'), ('E01', 'S3', 'A', 'A', 'A', 'S'), ('E01', 'S4', 'A', 'A', 'A', 'S');"
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN) "
        "VALUES ('E01', 'L2', 'Con IVA', DATE '2026-01-01', 'S', 'V'), ('E01', 'L3', 'Márgenes', DATE '2026-01-01', 'N', 'M');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L2', 'S2'), ('E01', 'L3', 'S3');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA) VALUES ('E01', 'L2', 'GTQ', 'P1', 'UN', 'N1', 112, 0), "
        "('E01', 'L3', 'GTQ', 'P1', 'CJ', 'N1', 0, 10);"));
    struct Caso {
        int numero;
        const char* cambios;
        const char* sucursal;
        const char* um;
        const char* linea;  // list price, goods, product and client discounts, net, VAT, total
    };
    const Caso casos[] = {
        {70, "p_codigo_sucursal => 'S2'", "S2", "'UN'", "100:100.00:10.00:4.50:85.50:10.26:95.76"},
        // 40 x 12 + 10 % = 528 a box.
        {71, "p_codigo_sucursal => 'S3'", "S3", "'CJ'", "528:528.00:52.80:23.76:451.44:54.17:505.61"},
        {72, "p_codigo_nivel_precio => Null", "S1", "'UN'", "100:100.00:10.00:4.50:85.50:10.26:95.76"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(Ejecuta(Encabezado(1, c.numero, QString::fromLatin1(c.cambios))))
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(Ejecuta(Linea(c.numero, "'P1'", c.um, "1", c.sucursal))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', PRECIO_UM::float8, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, "
                                           "VALOR_NETO, VALOR_IVA, VALOR_TOTAL) FROM FA_FACTURA_DET WHERE CODIGO_SUCURSAL = '%1' "
                                           "AND NUMERO_FACTURA = %2")
                                .arg(QLatin1String(c.sucursal))
                                .arg(c.numero)),
                  QLatin1String(c.linea));
    }
    ASSERT_TRUE(Ejecuta(Encabezado(1, 73, QStringLiteral("p_codigo_sucursal => 'S4'"))));
    EXPECT_FALSE(Ejecuta(Linea(73, "'P1'", "'UN'", "1", "S4")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La sucursal S4 no tiene una lista de precios vigente al 02/03/2026")});
}

// The payment sums follow their rows, 0 when none is left; a card number is never stored in the
// clear, whoever writes it, but for its last four (a number of four shows whole, as the program
// shows it).
TEST_F(Facturas, LosPagosSeSumanYLaTarjetaSeGuardaEnmascarada)
{
    ASSERT_TRUE(Ejecuta(Encabezado(1, 12)));
    const QString llave = QStringLiteral("'E01', 'S1', 'A', 12");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "INSERT INTO FA_FACTURA_CHEQUE VALUES (%1, 'BI', 'A', 1, DATE '2026-03-02', 10.50), (%1, 'BI', 'A', 2, DATE '2026-03-02', 4);"
        "INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, MONTO_TC) "
        "VALUES (%1, '4111 1111-1111 1234', 20), (%1, '5500000000000004', 1.25), (%1, '12345678', 3), (%1, '1234', 2);"
        "INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO, "
        "SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES (%1, 'VA', 1, 'V-1', 7);").arg(llave)));
    EXPECT_EQ(bd->Valor(Totales(12)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:14.50:26.25:7.00:t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY MONTO_TC) FROM FA_FACTURA_TC")),
              QStringLiteral("550000******0004 1234 ****5678 411111******1234"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_FACTURA_TC SET NUMERO_TC = '4000123412341234', MONTO_TC = 5 WHERE MONTO_TC = 20;"
                                           "UPDATE FA_FACTURA_CHEQUE SET MONTO_CHEQUE = 1 WHERE NUMERO_CHEQUE = 1;"
                                           "DELETE FROM FA_FACTURA_OTROS;")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY MONTO_TC) FROM FA_FACTURA_TC")),
              QStringLiteral("550000******0004 1234 ****5678 400012******1234"));
    EXPECT_EQ(bd->Valor(Totales(12)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:5.00:11.25:0.00:t"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_FACTURA_CHEQUE; DELETE FROM FA_FACTURA_TC;")));
    EXPECT_EQ(bd->Valor(Totales(12)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:t"));
}

// Statements on the payment rows of two invoices at once (a row moved from one to the other
// among them) leave both headers' payment sums equal to their rows.
TEST_F(Facturas, LasSentenciasSobreLosPagosDeVariasFacturasLasDejanAlDia)
{
    ASSERT_TRUE(Ejecuta(Encabezado(1, 13)));
    ASSERT_TRUE(Ejecuta(Encabezado(1, 14)));
    struct Caso {
        const char* sentencia;
        const char* sumas;  // cheques, cards and others of invoices 13 and 14
    };
    const Caso casos[] = {
        {"INSERT INTO FA_FACTURA_CHEQUE VALUES ('E01', 'S1', 'A', 13, 'BI', 'A', 1, DATE '2026-03-02', 10), "
         "('E01', 'S1', 'A', 14, 'BI', 'A', 2, DATE '2026-03-02', 4), ('E01', 'S1', 'A', 14, 'BI', 'A', 3, DATE '2026-03-02', 1)",
         "10.00:0.00:0.00 5.00:0.00:0.00"},
        {"INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, MONTO_TC) "
         "VALUES ('E01', 'S1', 'A', 13, '4111111111111111', 2), ('E01', 'S1', 'A', 14, '5500000000000004', 3)",
         "10.00:2.00:0.00 5.00:3.00:0.00"},
        {"UPDATE FA_FACTURA_CHEQUE SET NUMERO_FACTURA = 13 WHERE NUMERO_CHEQUE = 2", "14.00:2.00:0.00 1.00:3.00:0.00"},
        {"UPDATE FA_FACTURA_TC SET MONTO_TC = MONTO_TC * 2", "14.00:4.00:0.00 1.00:6.00:0.00"},
        {"DELETE FROM FA_FACTURA_CHEQUE WHERE NUMERO_CHEQUE IN (1, 3)", "4.00:4.00:0.00 0.00:6.00:0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia);
        ASSERT_TRUE(Ejecuta_SQL(QString::fromLatin1(c.sentencia))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', MONTO_CHEQUE, MONTO_TC, MONTO_OTROS), ' ' "
                                           "ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA IN (13, 14)")),
                  QLatin1String(c.sumas));
    }
}

// Lines saved together as the form saves them: products, units and quantities as array literals
// ("{P1,PX}"), the header's values as in Linea.
QString Lineas_Juntas(int numero, const char* productos, const char* ums, const char* cantidades)
{
    return QStringLiteral("abc_FA_FACTURA_LINEAS(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_serie => 'A', "
                          "p_numero_factura => %1, p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', "
                          "p_fecha_factura => DATE '2026-03-02', p_exportacion => 'N', p_codigo_nivel => 'N1', "
                          "p_descuento_tran => 5, p_codigo_producto => '%2', p_codigo_um => '%3', p_cantidad_um => '%4')")
        .arg(numero)
        .arg(QString::fromUtf8(productos), QLatin1String(ums), QLatin1String(cantidades));
}

// Lines saved together: the first line refused, wherever it lies among them, is refused with the
// message it has alone, its position in the detail, and nothing is saved.
TEST_F(Facturas, LasLineasJuntasRechazanLaPrimeraConSuNumero)
{
    ASSERT_TRUE(Ejecuta(Encabezado(1, 440)));
    ASSERT_TRUE(Ejecuta(Linea(440, "'P1'", "'UN'", "1")));
    ASSERT_TRUE(Ejecuta(Encabezado(1, 441, QStringLiteral("p_codigo_nivel_precio => 'N2'"))));
    struct Caso {
        int numero;
        const char* productos;
        const char* ums;
        const char* cantidades;
        const char* mensaje;
        int linea;  // 0: the document's own refusal, no line's
    };
    const Caso casos[] = {
        {440, "{P1,PZ,P1}", "{UN,UN,KG}", "{1,1,1}", "El producto PZ no existe", 2},
        {440, "{PX,P1}", "{UN,KG}", "{1,1}", "El producto P1 no tiene la unidad de medida KG", 2},
        {440, "{PX,PI}", "{UN,UN}", "{1,1}", "El producto PI está inactivo", 2},
        // Removing a line checks no state nor price: the next line speaks.
        {440, "{PI,PZ}", "{UN,UN}", "{0,1}", "El producto PZ no existe", 2},
        {440, "{PX,P1}", "{UN,CJ}", "{1,-1}", "La cantidad del producto P1 no puede ser negativa", 2},
        {440, "{PX,P1}", "{UN,UN}", "{1,NULL}", "Debe ingresar la cantidad del producto P1", 2},
        {440, "{P1,PX}", "{UN,UN}", "{1.2345,1}", "La cantidad del producto P1 admite como máximo 3 decimales", 1},
        {440, "{PX,\"\"}", "{UN,UN}", "{1,1}", "Debe ingresar el código del producto", 2},
        {440, "{PX,PX}", "{UN,\" \"}", "{1,1}", "Debe ingresar el código de la unidad de medida", 2},
        {440, "{PX,PX}", "{UN,UN}", "{1,NaN}", "La cantidad no es un número válido", 2},
        {440, "{PX,P1}", "{UN,UN}", "{1,99999999999}", "La cantidad no puede ser mayor a 9999999999.99999", 2},
        {440, "{PX,P1}", "{UN,CJ}", "{1,999999999}", "La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999", 2},
        {441, "{P1,PX}", "{UN,UN}", "{1,1}",
         "El producto PX no tiene precio en la unidad UN, moneda GTQ y nivel N2 de la lista de precios L1", 2},
        {440, "{PX}", "{UN,UN}", "{1,1}", "Cada línea de la factura debe traer su producto, unidad de medida y cantidad", 0},
        {90, "{PX}", "{UN}", "{1}", "La factura 90 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.productos);
        Comprueba_Rechazo(*bd, dialogos,
                          Rechazo{QStringLiteral("SELECT ") + Lineas_Juntas(c.numero, c.productos, c.ums, c.cantidades),
                                  QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Detalle_Ultimo_Error(), c.linea ? QStringLiteral("línea %1").arg(c.linea) : QString());
    }
}

// Lines saved together write what the same lines saved one by one write, to the last column and
// correlative: new lines, an update, a removal before or after a new line and a key given twice
// (its last quantity stands); the header sums them.
TEST_F(Facturas, LasLineasJuntasComoUnaAUna)
{
    // Two more products priced as P1 is, so that an invoice has new lines to take.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
        "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, DESCUENTO_PRODUCTO, EXENTO_IVA, ESTADO_PRODUCTO, COSTO_PROMEDIO) "
        "SELECT CODIGO_EMPRESA, p, 'Otro ' || p, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, "
        "CODIGO_MARCA, 2.5, EXENTO_IVA, ESTADO_PRODUCTO, COSTO_PROMEDIO FROM IN_PRODUCTO, unnest('{P2,P3}'::text[]) p "
        "WHERE CODIGO_PRODUCTO = 'P1';"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
        "VALUES ('E01', 'P2', 'UN', 'Unidad', 1), ('E01', 'P3', 'UN', 'Unidad', 1);"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P2', 'UN', 'N1', 33.33), "
        "('E01', 'L1', 'GTQ', 'P3', 'UN', 'N1', 7.77);"));
    struct Caso {
        int numero;  // saved together; numero + 1 one by one
        const char* productos;
        const char* ums;
        const char* cantidades;
    };
    const Caso casos[] = {
        {444, "{P1,PX,P2}", "{UN,UN,UN}", "{3,2,1}"},
        // The last line removed before a new one: the new one takes its correlative.
        {444, "{P2,P3,p1,P1,P3, P1 ,PX}", "{UN,UN,un,CJ,UN,UN,UN}", "{0,7,9,0.5,5,4,1.5}"},
        {446, "{P1,PX,P2}", "{UN,UN,UN}", "{3,2,1}"},
        {446, "{P3,P2,P1,PX,P1}", "{UN,UN,CJ,UN,UN}", "{7,0,0.5,0,4}"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cantidades);
        for (const int n : {c.numero, c.numero + 1}) {
            if (bd->Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = %1").arg(n)) == QLatin1String("0")) {
                ASSERT_TRUE(Ejecuta(Encabezado(1, n)));
            }
        }
        ASSERT_TRUE(Ejecuta(Lineas_Juntas(c.numero, c.productos, c.ums, c.cantidades)))
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        const QStringList productos = QString::fromLatin1(c.productos).mid(1).chopped(1).split(QLatin1Char(','));
        const QStringList ums = QString::fromLatin1(c.ums).mid(1).chopped(1).split(QLatin1Char(','));
        const QStringList cantidades = QString::fromLatin1(c.cantidades).mid(1).chopped(1).split(QLatin1Char(','));
        for (qsizetype i = 0; i < productos.size(); ++i)
            ASSERT_TRUE(Ejecuta(Linea(c.numero + 1, ("'" + productos[i] + "'").toLatin1().constData(),
                                      ("'" + ums[i] + "'").toLatin1().constData(), cantidades[i].toLatin1().constData())))
                << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(Lineas(c.numero)), bd->Valor(Lineas(c.numero + 1)));
        EXPECT_EQ(bd->Valor(Totales(c.numero)), bd->Valor(Totales(c.numero + 1)));
        EXPECT_TRUE(bd->Valor(Totales(c.numero)).endsWith(QStringLiteral(":t")));
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CORR_INGRESO || ':' || CODIGO_PRODUCTO || ':' || rtrim(CODIGO_UM) || ':' || "
                                       "CANTIDAD_UM::float8, ' ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 444")),
              QStringLiteral("1:P1:UN:4 2:PX:UN:1.5 3:P3:UN:5 4:P1:CJ:0.5"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CORR_INGRESO || ':' || CODIGO_PRODUCTO || ':' || rtrim(CODIGO_UM), ' ' "
                                       "ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 446")),
              QStringLiteral("1:P1:UN 4:P3:UN 5:P1:CJ"));
    bd->Ejecuta(QStringLiteral("DELETE FROM FA_FACTURA_DET WHERE NUMERO_FACTURA BETWEEN 444 AND 447; "
                               "DELETE FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA BETWEEN 444 AND 447; "
                               "DELETE FROM GN_LISTA_PRECIO_DET WHERE CODIGO_PRODUCTO IN ('P2', 'P3'); "
                               "DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO IN ('P2', 'P3'); "
                               "DELETE FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO IN ('P2', 'P3')"));
}

// A pending invoice is saved as the form saves it: the header, then its lines.
void Guarda_Factura(int numero, const QStringList& lineas)
{
    QString sql = QStringLiteral("SELECT ") + Encabezado(1, numero) + QStringLiteral(";");
    for (const QString& l : lineas) {
        const QStringList p = l.split(QLatin1Char(' '));
        sql += QStringLiteral("SELECT ") + Linea(numero, p[0].toLatin1().constData(), p[1].toLatin1().constData(), p[2].toLatin1().constData())
               + QStringLiteral(";");
    }
    ASSERT_TRUE(Ejecuta_SQL(sql));
}

// A login's own statements on the lines (several lines of two invoices at once, a line moved to
// another invoice, a line written by hand) leave every header it touched equal to its lines.
TEST_F(Facturas, LasSentenciasDelUsuarioSobreLasLineasDejanLosTotalesAlDia)
{
    Guarda_Factura(50, {QStringLiteral("'P1' 'UN' 2"), QStringLiteral("'PX' 'UN' 1")});
    Guarda_Factura(51, {QStringLiteral("'P1' 'UN' 1")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(MONTO_TOTAL::text, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC "
                                       "WHERE NUMERO_FACTURA IN (50, 51)")),
              QStringLiteral("239.02 95.76"));
    struct Caso {
        const char* sentencia;
        const char* totales;  // of invoices 50 and 51
    };
    const Caso casos[] = {
        {"UPDATE FA_FACTURA_DET SET VALOR_NETO = VALOR_NETO + 1, VALOR_TOTAL = VALOR_TOTAL + 1 "
         "WHERE NUMERO_FACTURA IN (50, 51) AND CODIGO_PRODUCTO = 'P1'",
         "240.02 96.76"},
        {"UPDATE FA_FACTURA_DET SET NUMERO_FACTURA = 51, CORR_INGRESO = 2 WHERE NUMERO_FACTURA = 50 AND CODIGO_PRODUCTO = 'PX'",
         "192.52 144.26"},
        {"INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
         "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_BRUTO, VALOR_NETO, VALOR_TOTAL) "
         "VALUES ('E01', 'S1', 'A', 50, 'P1', 'CJ', 3, 1, 12, 10, 10, 10)",
         "202.52 144.26"},
        {"DELETE FROM FA_FACTURA_DET WHERE NUMERO_FACTURA IN (50, 51) AND CODIGO_PRODUCTO = 'P1' AND CODIGO_UM = 'UN'", "10.00 47.50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia);
        ASSERT_TRUE(Ejecuta_SQL(QString::fromLatin1(c.sentencia))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(MONTO_TOTAL::text, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC "
                                           "WHERE NUMERO_FACTURA IN (50, 51)")),
                  QLatin1String(c.totales));
        EXPECT_TRUE(bd->Valor(Totales(50)).endsWith(QStringLiteral(":t")));
        EXPECT_TRUE(bd->Valor(Totales(51)).endsWith(QStringLiteral(":t")));
    }
}

// A login that claims, as the stores' consolidation does, that it wrote its headers with their
// rows' sums is not believed: the header it inserts still takes them.
TEST_F(Facturas, UnUsuarioQueDiceHaberSumadoElEncabezadoNoEsCreido)
{
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT set_config('kvl.fa_sumas_escritas', 'S', false);"
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
        "CODIGO_CLIENTE, CODIGO_MONEDA, MONTO_BRUTO, MONTO_NETO, MONTO_TOTAL, MONTO_TC) VALUES "
        "('E01', 'S1', 'A', 4990, DATE '2026-03-02', 'P', 1, 'GTQ', 999, 999, 999, 5);"
        "SELECT set_config('kvl.fa_sumas_escritas', '', false)")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(Totales(4990)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:t"));
}

// Two users who save the same new number at once: the second waits for the first's commit and is
// told to type another number, and the invoice stays the first's.
TEST_F(Facturas, DosUsuariosGuardanElMismoNumeroALaVez)
{
    QString texto, error;
    EXPECT_FALSE(A_La_Vez(bd, QStringLiteral("SELECT ") + Encabezado(1, 4980),
                          QStringLiteral("SELECT ") + Encabezado(1, 4980, QStringLiteral("p_descuento_cliente => 7")), &texto, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La factura 4980 ya existe en la serie A, ingrese otro número"))) << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DESCUENTO_CLIENTE::float8 FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = 4980")),
              QStringLiteral("5"));
}

// A branch without an active warehouse for invoicing posts nothing: the invoice stays pending and
// no goods move.
TEST_F(Facturas, SinBodegaParaFacturarNoSeFactura)
{
    const QString consulta_rango = QStringLiteral("SELECT string_agg(SECUENCIA || ':' || coalesce(NUMERO_ACT::text, '-'), ' ' ORDER BY SECUENCIA) "
                                         "FROM GN_SERIE_CORRELATIVO");
    Guarda_Factura(24, {QStringLiteral("'P1' 'UN' 1")});
    const QString existencia = Existencia("P1");
    const QString rango = bd->Valor(consulta_rango);
    const QString para = bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA), ',') FROM IN_BODEGA "
                                                  "WHERE CODIGO_EMPRESA = 'E01' AND BODEGA_PARA_FACTURAR = 'S'"));
    bd->Ejecuta(QStringLiteral("UPDATE IN_BODEGA SET BODEGA_PARA_FACTURAR = 'N' WHERE CODIGO_EMPRESA = 'E01'"));
    EXPECT_FALSE(Ejecuta(Facturacion(24)));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La sucursal S1 no tiene una bodega activa para facturar")});
    bd->Ejecuta(QStringLiteral("UPDATE IN_BODEGA SET BODEGA_PARA_FACTURAR = 'S' WHERE CODIGO_EMPRESA = 'E01' "
                               "AND CODIGO_BODEGA = ANY (string_to_array('%1', ','))").arg(para));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 24")), QStringLiteral("P"));
    EXPECT_EQ(Existencia("P1"), existencia);
    EXPECT_EQ(Movimientos(24), QString());
    EXPECT_EQ(bd->Valor(consulta_rango), rango);
}

// Posting takes the goods out once, from the location that holds most, lists the movement under
// the invoice, advances the range and marks the invoice posted; annulling gives them back once,
// where they left. Neither repeats.
TEST_F(Facturas, FacturarSacaLaExistenciaUnaVezYAnularLaDevuelveUnaVez)
{
    Guarda_Factura(20, {QStringLiteral("'P1' 'UN' 3"), QStringLiteral("'P1' 'CJ' 1")});
    ASSERT_TRUE(Ejecuta(Facturacion(20))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_FACTURA, USUARIO_AUTORIZACION = '%1', FECHA_AUTORIZACION IS NOT NULL) "
                                       "FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 20")
                            .arg(bd->Usuario())),
              QStringLiteral("F:t:t"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B0/R=99 B1/A=35 B1/B=10|144"));
    EXPECT_EQ(Movimientos(20), QStringLiteral("B1:SF:A:UN:3:3:A B1:SF:A:CJ:1:12:A"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || coalesce(NUMERO_ACT::text, '-'), ' ' ORDER BY SECUENCIA) "
                                       "FROM GN_SERIE_CORRELATIVO")),
              QStringLiteral("1:20 2:200"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(COSTO_ST::float8::text, ' ') FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 20")),
              QStringLiteral("40 40"));
    // A lower number of the same range posts without moving the range back.
    Guarda_Factura(19, {QStringLiteral("'P1' 'UN' 1")});
    ASSERT_TRUE(Ejecuta(Facturacion(19)));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO_ACT FROM GN_SERIE_CORRELATIVO WHERE SECUENCIA = 1")), QStringLiteral("20"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B0/R=99 B1/A=34 B1/B=10|143"));

    ASSERT_TRUE(Ejecuta(Facturacion(20)));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B0/R=99 B1/A=34 B1/B=10|143"));
    EXPECT_EQ(Movimientos(20), QStringLiteral("B1:SF:A:UN:3:3:A B1:SF:A:CJ:1:12:A"));

    ASSERT_TRUE(Ejecuta(Anulacion(20, "' err '", "'Datos del cliente'"))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_FACTURA, rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_CANCELO = '%1', "
                                       "FECHA_CANCELO IS NOT NULL) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 20")
                            .arg(bd->Usuario())),
              QStringLiteral("X:ERR:Datos del cliente:t:t"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B0/R=99 B1/A=49 B1/B=10|158"));
    EXPECT_EQ(Movimientos(20), QStringLiteral("B1:SF:A:UN:3:3:A B1:SF:A:CJ:1:12:A B1:EF:A:UN:3:3:A B1:EF:A:CJ:1:12:A"));
    // Annulled, it neither annuls nor posts again.
    EXPECT_FALSE(Ejecuta(Anulacion(20, "'ERR'")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La factura 20 ya está anulada")});
    ASSERT_TRUE(Ejecuta(Facturacion(20)));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B0/R=99 B1/A=49 B1/B=10|158"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 20")), QStringLiteral("X"));

    // A pending invoice is annulled without touching stock; the remark may be empty.
    Guarda_Factura(21, {QStringLiteral("'P1' 'UN' 2")});
    ASSERT_TRUE(Ejecuta(Anulacion(21, "'ERR'", "'  '")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_FACTURA, rtrim(VALOR_MOTIVO), coalesce(OBS_CANCELACION, '-')) "
                                       "FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 21")),
              QStringLiteral("X:ERR:-"));
    EXPECT_EQ(Movimientos(21), QString());
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B0/R=99 B1/A=49 B1/B=10|158"));
}

// A store invoice arrives posted, its rows before its header, written as the consolidation writes
// it (as the owner: no login inserts a posted invoice): its header's sums are those of its rows,
// and the centre posts its goods, already gone, once and without the range check.
TEST_F(Facturas, UnaFacturaDeTiendaYaFacturadaSacaSuExistenciaUnaVez)
{
    bd->Ejecuta(QStringLiteral(
        "BEGIN;"
        "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, VALOR_BRUTO, VALOR_NETO, VALOR_TOTAL) VALUES "
        "('E01', 'S1', 'A', 5000, 'PX', 'UN', 1, 4, 4, 50, 200, 200, 200);"
        "INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, MONTO_TC) "
        "VALUES ('E01', 'S1', 'A', 5000, '4111111111111234', 200);"
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
        "CODIGO_CLIENTE, CODIGO_MONEDA, ORIGEN_FACTURA, MONTO_BRUTO, MONTO_NETO, MONTO_TOTAL, MONTO_TC) VALUES "
        "('E01', 'S1', 'A', 5000, DATE '2026-03-02', 'F', 0, 'GTQ', 'V', 200, 200, 199.99, 0);"
        "COMMIT;"));
    EXPECT_EQ(bd->Valor(Totales(5000)), QStringLiteral("200.00:0.00:0.00:200.00:0.00:200.00:0.00:200.00:0.00:t"));
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(Ejecuta(Facturacion(5000))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Existencia("PX"), QStringLiteral("B1/A=-4|-4"));
        EXPECT_EQ(Movimientos(5000), QStringLiteral("B1:SF:A:UN:4:4:A"));
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_FACTURA, EXISTENCIA_AFECTADA) FROM FA_FACTURA_ENC "
                                       "WHERE NUMERO_FACTURA = 5000")),
              QStringLiteral("F:S"));
}

// A store's invoice, posted or pending, is annulled only at its store: annulled at the centre, the
// store would still hold it invoiced. Each refusal leaves every table as it was.
TEST_F(Facturas, UnaFacturaDeTiendaSoloSeAnulaEnSuTienda)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
        "CODIGO_CLIENTE, CODIGO_MONEDA, ORIGEN_FACTURA) VALUES ('E01', 'S1', 'A', 5085, DATE '2026-03-02', 'F', 0, 'GTQ', 'V'), "
        "('E01', 'S1', 'A', 5086, DATE '2026-03-02', 'P', 0, 'GTQ', 'V')"));
    for (int numero : {5085, 5086}) {
        Comprueba_Rechazo(*bd, dialogos,
                          Rechazo{QStringLiteral("SELECT ") + Anulacion(numero, "'ERR'", "'x'"),
                                  QStringLiteral("La factura %1 es de una tienda, solo se puede anular en la tienda").arg(numero)});
    }
}

// A series handed to a till after an office invoice was saved pending in it: posting refuses it
// with the save's own rule and words (the till gives the series' numbers now), writing nothing.
TEST_F(Facturas, UnaFacturaPendienteEnLaSerieDeUnaCajaNoSeFactura)
{
    Guarda_Factura(25, {QStringLiteral("'P1' 'UN' 1")});
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, "
                               "CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('E01', 'S1', 'CAJA1', 'A', 'A', 'PC1', 'Caja')"));
    Comprueba_Rechazo(*bd, dialogos,
                      Rechazo{QStringLiteral("SELECT ") + Facturacion(25),
                              QStringLiteral("La serie A de la sucursal S1 es de un punto de venta: sus facturas llegan solo con el fin de "
                                             "día de la tienda")});
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA; DELETE FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 25;"
                               "DELETE FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 25"));
}

// Two users posting invoices of one series at once, and two posting the same invoice at once:
// each invoice posts once, the range ends at the highest number, the movements are numbered apart.
TEST_F(Facturas, FacturasDeUnaSerieALaVezDesdeDosConexiones)
{
    for (int n : {40, 41}) Guarda_Factura(n, {QStringLiteral("'P1' 'UN' 1")});
    const QString antes = Existencia("P1");
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 4; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<int> hechos(4, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 4; ++i) {
        hilos.emplace_back([&, i] { hechos[i] = sesiones[i]->Ejecuta(QStringLiteral("SELECT ") + Facturacion(40 + i % 2)); });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(hechos, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(ESTADO_FACTURA, '' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC "
                                       "WHERE NUMERO_FACTURA IN (40, 41)")),
              QStringLiteral("FF"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO_ACT >= 41 FROM GN_SERIE_CORRELATIVO WHERE SECUENCIA = 1")), QStringLiteral("t"));
    EXPECT_EQ(Movimientos(40), QStringLiteral("B1:SF:A:UN:1:1:A"));
    EXPECT_EQ(Movimientos(41), QStringLiteral("B1:SF:A:UN:1:1:A"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B1' "
                                       "AND CODIGO_UBICA = 'A' AND CODIGO_PRODUCTO = 'P1'"))
                  .toDouble(),
              antes.section(QLatin1Char('='), 2, 2).section(QLatin1Char(' '), 0, 0).toDouble() - 2);
}

// Saving an invoice checks the login's user, company and right and the invoice's state once for the
// save, not once per line through the tables' triggers, and posting values every line in its one
// statement; a key the invoice was stored under is not checked again; the lines cost what their
// product's cost type says, in the warehouse they leave.
TEST_F(Facturas, GuardarYFacturarNoRepitenSusRevisionesPorLinea)
{
    struct Caso {
        int numero;
        const char* tipo_costo;
        const char* costo;  // of each line, a stock unit
    };
    const Caso casos[] = {{80, "P", "40"}, {81, "B", "41.5"}, {82, "S", "43.25"}};
    // Enough P1 at B1 for the three, whatever the tests before took.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET COSTO_ACTIVO = 43.25 WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P1';"
                               "UPDATE IN_BODEGA_PRODUCTO SET COSTO_BP = 41.5, DISPONIBLE_BP = DISPONIBLE_BP + 100 "
                               "WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P1';"
                               "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = DISPONIBLE_UP + 100 WHERE CODIGO_EMPRESA = 'E01' "
                               "AND CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'A' AND CODIGO_PRODUCTO = 'P1';"
                               "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = DISPONIBLE_PRODUCTO + 100 "
                               "WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P1';"
                               "ALTER ROLE %1 SET track_functions = 'all'")
                   .arg(bd->Usuario()));
    // The calls of a function in the session's open transaction.
    const auto llamadas = [](Sesion& s, const char* funcion) {
        return s.Valor(QStringLiteral("SELECT coalesce(sum(calls), 0) FROM pg_stat_xact_user_functions WHERE funcname = '%1'")
                           .arg(QLatin1String(funcion)));
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo_costo);
        bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET TIPO_COSTO = '%1' WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P1'")
                        .arg(QLatin1String(c.tipo_costo)));
        Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
        QString error;
        ASSERT_TRUE(s.Ejecuta(QStringLiteral("BEGIN; SELECT ") + Encabezado(1, c.numero)
                                  + QStringLiteral("; SELECT abc_FA_FACTURA_LINEAS(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                                   "p_codigo_serie => 'A', p_numero_factura => %1, p_codigo_producto => ARRAY['P1', 'P1'], "
                                                   "p_codigo_um => ARRAY['UN', 'CJ'], p_cantidad_um => ARRAY[2, 1]); "
                                                   "SELECT abc_FA_FACTURA_LINEAS(p_codigo_empresa => 'E01', p_codigo_sucursal => ' s1 ', "
                                                   "p_codigo_serie => 'a', p_numero_factura => %1, p_codigo_producto => ARRAY['p1'], "
                                                   "p_codigo_um => ARRAY['UN'], p_cantidad_um => ARRAY[2])")
                                        .arg(c.numero),
                              &error))
            << error.toStdString();
        // The key is checked by the header and by the lines given it in another form; lines given
        // the key the header stored find their invoice by it, as the posting does.
        EXPECT_EQ(llamadas(s, "fa_valida_llave"), QStringLiteral("2"));
        EXPECT_EQ(llamadas(s, "kvl_solo_usuarios"), QStringLiteral("0"));
        EXPECT_EQ(llamadas(s, "fa_factura_fila_protegida"), QStringLiteral("0"));
        EXPECT_EQ(llamadas(s, "fa_factura_protegida"), QStringLiteral("0"));
        // The calls not yet sent to the server's statistics stay counted until the session idles
        // outside a transaction: the posting's own are the difference.
        ASSERT_TRUE(s.Ejecuta(QStringLiteral("COMMIT; BEGIN")));
        const QString llaves = llamadas(s, "fa_valida_llave");
        ASSERT_TRUE(s.Ejecuta(QStringLiteral("SELECT ") + Facturacion(c.numero), &error)) << error.toStdString();
        EXPECT_EQ(llamadas(s, "in_costo_producto"), QStringLiteral("0"));
        EXPECT_EQ(llamadas(s, "in_costo_de_producto"), QStringLiteral("0"));
        EXPECT_EQ(llamadas(s, "fa_valida_llave"), llaves);
        ASSERT_TRUE(s.Ejecuta(QStringLiteral("COMMIT")));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_FACTURA, USUARIO_CREACION = '%1', USUARIO_AUTORIZACION = '%1') "
                                           "FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = %2")
                                .arg(bd->Usuario())
                                .arg(c.numero)),
                  QStringLiteral("F:t:t"));
        EXPECT_EQ(bd->Valor(Totales(c.numero)).section(QLatin1Char(':'), 5), QStringLiteral("1244.88:0.00:0.00:0.00:t"));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(COSTO_ST::float8::text, ' ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET "
                                           "WHERE NUMERO_FACTURA = %1")
                                .arg(c.numero)),
                  QStringLiteral("%1 %1").arg(QLatin1String(c.costo)));
        // The exit once, its lines at that cost.
        const double costo = QString::fromLatin1(c.costo).toDouble();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(r.CODIGO_TIPO_MOVIMIENTO), rtrim(d.CODIGO_UM), "
                                           "d.SALIDA_ST::float8, d.COSTO_TOTAL_MOV::float8), ' ' ORDER BY d.CODIGO_UM DESC) "
                                           "FROM IN_MOVIMIENTO_REFERENCIA r JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, "
                                           "CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) WHERE r.TIPO_REFERENCIA = 'FA' "
                                           "AND r.REFERENCIA2 = 'A' AND r.REFERENCIA3 = '%1'")
                                .arg(c.numero)),
                  QStringLiteral("SF:UN:2:%1 SF:CJ:12:%2").arg(2 * costo).arg(12 * costo));
    }
    bd->Ejecuta(QStringLiteral("ALTER ROLE %1 RESET track_functions;"
                               "UPDATE IN_PRODUCTO SET TIPO_COSTO = 'P' WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P1'")
                    .arg(bd->Usuario()));
}

// The header and the lines, run as the owner, refuse what the tables' triggers refused a login: a
// user of another company, a user who may neither operate nor authorise documents; nothing is
// written. Lines a login wrote before its header are summed by the header.
TEST_F(Facturas, ElEncabezadoYLasLineasRechazanAQuienLasTablasRechazan)
{
    const QString de_otra = bd->Crea_Login(QStringLiteral("fa_otra"), false);
    const QString sin_derecho = bd->Crea_Login(QStringLiteral("fa_imprime"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E77', 'Otra', '77');"
                               "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP) "
                               "VALUES ('%1', 'O', 'O', 1, 1, 1), ('%2', 'I', 'I', 0, 0, 1);"
                               "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E77'), ('%2', 'E01');"
                               "SELECT kvl_ajusta_escritura('%1'); SELECT kvl_ajusta_escritura('%2')")
                    .arg(de_otra, sin_derecho));
    struct Caso {
        QString login;
        QString llamada;
        const char* mensaje;
    };
    const Caso casos[] = {
        {de_otra, Encabezado(1, 83), "Usted no es usuario de la empresa E01"},
        {de_otra, Linea(92, "'P1'", "'UN'", "1"), "Usted no es usuario de la empresa E01"},
        {de_otra, Encabezado(2, 92), "Usted no es usuario de la empresa E01"},
        {sin_derecho, Encabezado(1, 83), "Usted no posee acceso para operar facturas"},
        {sin_derecho, Encabezado(3, 92), "Usted no posee acceso para operar facturas"},
        {sin_derecho, Linea(92, "'P1'", "'UN'", "1"), "Usted no posee acceso para operar facturas"},
    };
    const QString huella = bd->Huella();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.llamada.toStdString());
        Sesion s(bd->Nombre(), c.login, bd->Clave());
        QString error;
        EXPECT_FALSE(s.Ejecuta(QStringLiteral("SELECT ") + c.llamada, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
    }
    EXPECT_EQ(bd->Huella(), huella);

    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    QString error;
    ASSERT_TRUE(s.Ejecuta(QStringLiteral(
                              "BEGIN; INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                              "CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_BRUTO, VALOR_NETO, VALOR_TOTAL) "
                              "VALUES ('E01', 'S1', 'A', 83, 'P1', 'UN', 1, 1, 1, 7, 7, 7); SELECT ")
                              + Encabezado(1, 83) + QStringLiteral("; COMMIT"),
                          &error))
        << error.toStdString();
    EXPECT_EQ(bd->Valor(Totales(83)), QStringLiteral("7.00:0.00:0.00:7.00:0.00:7.00:0.00:0.00:0.00:t"));
}

// The standard template prints the invoice it is given: its heading, its client, its lines in
// their order and the totals the database keeps.
TEST_F(Facturas, LaPlantillaEstandarImprimeLineasYTotales)
{
    Guarda_Factura(60, {QStringLiteral("'P1' 'UN' 2"), QStringLiteral("'PX' 'UN' 1")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_FACTURA_NIT VALUES ('E01', 'S1', 'A', 60, '123-4', 'Compras SA', 'Zona 1')")));
    QTemporaryDir salida;
    ASSERT_TRUE(salida.isValid());
    qputenv("KVL_IMPRESORA_PDF", salida.filePath(QStringLiteral("factura.pdf")).toUtf8());
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    ControlReporte control;
    control.ReportFileName = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/Factura_Estandar.rpt");
    control.Formulas = {QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal='S1'"), QStringLiteral("_serie='A'"),
                        QStringLiteral("_num_docto=60")};
    control.Destination = Destino_Reporte::Impresora;
    const bool hecho = control.Ejecuta();
    qunsetenv("KVL_IMPRESORA_PDF");
    ASSERT_TRUE(hecho) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    const QStringList texto = control.Texto().split(QLatin1Char('\n'));
    auto linea = [&texto](const QString& inicio) {
        for (const QString& l : texto)
            if (l.simplified().startsWith(inicio)) return l.simplified();
        return QString();
    };
    EXPECT_EQ(linea(QStringLiteral("Uno")), QStringLiteral("Uno FACTURA A 60"));
    EXPECT_EQ(linea(QStringLiteral("Cliente:")), QStringLiteral("Cliente: Compras SA NIT: 123-4"));
    EXPECT_EQ(linea(QStringLiteral("2 UN")), QStringLiteral("2 UN P1 Camisa 95.76 191.52"));
    EXPECT_EQ(linea(QStringLiteral("1 UN")), QStringLiteral("1 UN PX Libro 47.50 47.50"));
    EXPECT_EQ(linea(QStringLiteral("Subtotal:")), QStringLiteral("Subtotal: 250.00"));
    EXPECT_EQ(linea(QStringLiteral("Q Total:")), QStringLiteral("Q Total: 239.02"));
    EXPECT_EQ(control.RecordsRead, 2);
}

}  // namespace
