// The procedures of invoices: what they refuse, with the text the user reads and nothing written;
// how the database prices the lines and keeps the header's totals and payment sums whoever writes
// them; card numbers stored masked.
#include "frame/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

class Facturas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Product P1 (units UN and CJ of 12, 10 % product discount), PX exempt from VAT, PI
        // inactive. Branch S1's list L1 (prices without VAT) prices level N1 and N2 in GTQ and N1
        // in USD; list L0 started earlier and L9 starts later. Series A of S1 has range 1-100.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) VALUES ('%1', 'F', 'V', 1, 1);"
            ) + Datos_Compras_E01() + Datos_Clasificacion_E01() + QStringLiteral(
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'USD', 'Dólar', '$', 7.5);"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) "
            "VALUES ('E01', 'N1', 'Público', 1), ('E01', 'N2', 'Mayoreo', 2);"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, "
            "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, "
            "CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E01', 1, 'Cliente', DATE '2026-01-01', 0, 'N', 'N', 'L', 'I', 5, 'C1', "
            "'GTQ', 'CO', 'S');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E01', 'V1', 'Vendedor');"
            "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E01', 'BI', 'Banco');"
            "INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, TIPO_COL1, TITULO_COL1) "
            "VALUES ('E01', 'VA', 'Vale', 'C', 'Vale');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, DESCUENTO_PRODUCTO, EXENTO_IVA, ESTADO_PRODUCTO, COSTO_PROMEDIO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 10, 'N', 'A', 40), "
            "('E01', 'PX', 'Libro', 'TP', 'NO', 'FA', 'SA', 'MA', 0, 'S', 'A', 0), "
            "('E01', 'PI', 'Viejo', 'TP', 'NO', 'FA', 'SA', 'MA', 0, 'N', 'I', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'PX', 'UN', 'Unidad', 1), "
            "('E01', 'PI', 'UN', 'Unidad', 1);"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN) "
            "VALUES ('E01', 'L0', 'Anterior', DATE '2025-01-01', 'N', 'V'), ('E01', 'L1', 'Vigente', DATE '2026-01-01', 'N', 'V'), "
            "('E01', 'L9', 'Futura', DATE '2027-01-01', 'N', 'V');"
            "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L0', 'S1'), ('E01', 'L1', 'S1'), ('E01', 'L9', 'S1');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES "
            "('E01', 'L1', 'GTQ', 'P1', 'UN', 'N1', 100), ('E01', 'L1', 'GTQ', 'P1', 'CJ', 'N1', 1100), "
            "('E01', 'L1', 'GTQ', 'PX', 'UN', 'N1', 50), ('E01', 'L1', 'GTQ', 'P1', 'UN', 'N2', 90), "
            "('E01', 'L1', 'GTQ', 'PI', 'UN', 'N1', 10), ('E01', 'L1', 'USD', 'P1', 'UN', 'N1', 13), "
            "('E01', 'L0', 'GTQ', 'P1', 'UN', 'N1', 1), ('E01', 'L9', 'GTQ', 'P1', 'UN', 'N1', 2);"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
            "FORMATO_FA) VALUES ('E01', 'S1', 'A', 'Serie A', 'A', 'S', 'Factura_Estandar');"
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_AUTORIZACION) VALUES ('E01', 'S1', 'A', 1, 1, 100, '2026-1 del: 02/01/2026');"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_MONEDA) VALUES ('E01', 'S1', 'A', 90, DATE '2026-03-02', 'F', 1, 'GTQ'), "
            "('E01', 'S1', 'A', 91, DATE '2026-03-02', 'X', 1, 'GTQ'), ('E01', 'S1', 'A', 92, DATE '2026-03-02', 'P', 1, 'GTQ');")
                        ).arg(bd->Usuario()));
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
QString Linea(int numero, const char* producto, const char* um, const char* cantidad)
{
    return QStringLiteral("abc_FA_FACTURA_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_serie => 'A', "
                          "p_numero_factura => %1, p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', "
                          "p_fecha_factura => DATE '2026-03-02', p_exportacion => 'N', p_codigo_nivel => 'N1', "
                          "p_descuento_tran => 5, p_codigo_producto => %2, p_codigo_um => %3, p_cantidad_um => %4, "
                          "p_corr_ingreso => Null)")
        .arg(numero)
        .arg(QLatin1String(producto), QLatin1String(um), QLatin1String(cantidad));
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
        r(Linea(92, "'P1'", "'UN'", "'NaN'"), "La cantidad no es un número válido"),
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

// The payment sums follow their rows, 0 when none is left; a card number is never stored in the
// clear, whoever writes it.
TEST_F(Facturas, LosPagosSeSumanYLaTarjetaSeGuardaEnmascarada)
{
    ASSERT_TRUE(Ejecuta(Encabezado(1, 12)));
    const QString llave = QStringLiteral("'E01', 'S1', 'A', 12");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "INSERT INTO FA_FACTURA_CHEQUE VALUES (%1, 'BI', 'A', 1, DATE '2026-03-02', 10.50), (%1, 'BI', 'A', 2, DATE '2026-03-02', 4);"
        "INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, MONTO_TC) "
        "VALUES (%1, '4111 1111-1111 1234', 20), (%1, '5500000000000004', 1.25), (%1, '12345678', 3);"
        "INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO, "
        "SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES (%1, 'VA', 1, 'V-1', 7);").arg(llave)));
    EXPECT_EQ(bd->Valor(Totales(12)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:14.50:24.25:7.00:t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY MONTO_TC) FROM FA_FACTURA_TC")),
              QStringLiteral("550000******0004 ****5678 411111******1234"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_FACTURA_TC SET NUMERO_TC = '4000123412341234', MONTO_TC = 5 WHERE MONTO_TC = 20;"
                                           "UPDATE FA_FACTURA_CHEQUE SET MONTO_CHEQUE = 1 WHERE NUMERO_CHEQUE = 1;"
                                           "DELETE FROM FA_FACTURA_OTROS;")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY MONTO_TC) FROM FA_FACTURA_TC")),
              QStringLiteral("550000******0004 ****5678 400012******1234"));
    EXPECT_EQ(bd->Valor(Totales(12)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:5.00:9.25:0.00:t"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_FACTURA_CHEQUE; DELETE FROM FA_FACTURA_TC;")));
    EXPECT_EQ(bd->Valor(Totales(12)), QStringLiteral("0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:0.00:t"));
}

}  // namespace
