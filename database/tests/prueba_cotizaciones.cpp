// The procedures of quotations: their numbering inside the save, what they refuse (with the text
// the user reads and nothing written), how the database prices the lines and keeps the header's
// totals, which states let a quotation change, its annulment, and its conversion into an order.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace {

class Cotizaciones : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Quotations 90 (turned into an order) and 91 (annulled), each with a line, stand beside
        // those the tests make; the counter of quotations is at 91. The products' type takes three
        // decimals (a third of a box is quoted).
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + Datos_Existencia_Venta_E01() + QStringLiteral(
            "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_CANTIDAD = 3 WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_TIPO_PROD = 'TP';"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) "
            "VALUES ('E01', 'CR', 'Crédito', 30);"
            "INSERT INTO FA_COTIZACION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, FECHA_COTIZACION, "
            "ESTADO_COTIZACION, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PORCENTAJE_IVA) VALUES "
            "('E01', 'S1', 90, DATE '2026-03-02', 'P', 1, 'V1', 'GTQ', 'N1', 12), "
            "('E01', 'S1', 91, DATE '2026-03-02', 'X', 1, 'V1', 'GTQ', 'N1', 12);"
            "INSERT INTO FA_COTIZACION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST) VALUES ('E01', 'S1', 90, 'P1', 'UN', 1, 1, 1), "
            "('E01', 'S1', 91, 'P1', 'UN', 1, 1, 1);"
            "INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR, ULTIMO_NUMERO) "
            "VALUES ('E01', 'S1', 'C', 91);"
            // Reasons to annul a quotation: CLI (active) and VIE (inactive) of class SOLVT.
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'SOLVT', 'CLI', 'Cliente desiste', 'A'), ('E01', 'SOLVT', 'VIE', 'Viejo', 'I');"));
    }
};

// The header as the form saves it: mode, number, then "name => value" pieces that replace the
// defaults (VAT 12 %, client discount 5 %, level N1, GTQ, cash term).
QString Encabezado(int modo, const QString& numero, const QString& cambios = {})
{
    const QMap<QString, QString> valores{
        {QStringLiteral("p_codigo_sucursal"), QStringLiteral("'S1'")},
        {QStringLiteral("p_fecha_cotizacion"), QStringLiteral("DATE '2026-03-02'")},
        {QStringLiteral("p_exportacion"), QStringLiteral("'N'")},
        {QStringLiteral("p_porcentaje_iva"), QStringLiteral("12")},
        {QStringLiteral("p_descuento_cliente"), QStringLiteral("5")},
        {QStringLiteral("p_descuento_dispositivo"), QStringLiteral("0")},
        {QStringLiteral("p_descuento_transaccion"), QStringLiteral("5")},
        {QStringLiteral("p_codigo_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_codigo_condicion"), QStringLiteral("'CO'")},
        {QStringLiteral("p_codigo_nivel_precio"), QStringLiteral("'N1'")},
        {QStringLiteral("p_codigo_vendedor"), QStringLiteral("'V1'")},
        {QStringLiteral("p_codigo_moneda"), QStringLiteral("'GTQ'")},
        {QStringLiteral("p_tasa_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_moneda_base"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_dolar"), QStringLiteral("1")},
    };
    return Llamada_Nombrada(QStringLiteral("abc_FA_COTIZACION_ENC"),
                            {QStringLiteral("p_modo_abc => %1").arg(modo), QStringLiteral("p_codigo_empresa => 'E01'"),
                             QStringLiteral("p_numero_cotizacion => ") + numero},
                            valores, cambios);
}

QString Encabezado(int modo, int numero, const QString& cambios = {}) { return Encabezado(modo, QString::number(numero), cambios); }

// A line as the form sends it (the header's values it repeats are those of Encabezado).
QString Linea(int numero, const char* producto, const char* um, const char* cantidad)
{
    return QStringLiteral("abc_FA_COTIZACION_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                          "p_numero_cotizacion => %1, p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', "
                          "p_fecha_cotizacion => DATE '2026-03-02', p_exportacion => 'N', p_codigo_nivel => 'N1', "
                          "p_descuento_tran => 5, p_codigo_producto => %2, p_codigo_um => %3, p_cantidad_um => %4)")
        .arg(numero)
        .arg(QLatin1String(producto), QLatin1String(um), QLatin1String(cantidad));
}

QString A_Pedido(int numero)
{
    return QStringLiteral("FA_Cotizacion_A_Pedido(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                          "p_numero_cotizacion => %1)")
        .arg(numero);
}

QString Correlativo()
{
    return QStringLiteral("FA_Correlativo(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_tipo_corr => 'C', "
                          "p_resultado => 'S')");
}

// The annulment as the form sends it: the state in the statement's condition.
QString Anulacion(int numero, const char* motivo, const char* observacion = "Null")
{
    return QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = %2, OBS_CANCELACION = %3, "
                          "USUARIO_CANCELO = session_user, FECHA_CANCELO = LOCALTIMESTAMP WHERE CODIGO_EMPRESA = 'E01' "
                          "AND CODIGO_SUCURSAL = 'S1' AND NUMERO_COTIZACION = %1 AND ESTADO_COTIZACION = 'C'")
        .arg(numero)
        .arg(QLatin1String(motivo), QString::fromUtf8(observacion));
}

bool Ejecuta(const QString& llamada) { return Ejecuta_SQL(QStringLiteral("SELECT ") + llamada); }

QString Mensajes(DialogosGuionados& dialogos) { return dialogos.Toma_Textos().join(QLatin1Char('|')); }

std::vector<Rechazo> Rechazos()
{
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    return {
        r(Encabezado(0, 5), "Modo de mantenimiento no válido: 0"),
        r(Encabezado(1, 5, QStringLiteral("p_fecha_cotizacion => Null")), "Debe ingresar la fecha de la cotización"),
        r(Encabezado(1, 5, QStringLiteral("p_exportacion => 'X'")),
          "El destino de la cotización debe ser N (nacional) o S (exportación)"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_cliente => 9")), "El cliente 9 no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_vendedor => 'VX'")), "El vendedor VX no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_moneda => 'XXX'")), "La moneda XXX no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_descuento_cliente => 'NaN'")), "El descuento del cliente no es un número válido"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_sucursal => 'S9'")), "La sucursal S9 no existe"),
        // Only the counter numbers quotations: a number it has not given, or one already stored.
        r(Encabezado(1, 92), "El número de cotización 92 no ha sido asignado por el correlativo de la sucursal S1"),
        r(Encabezado(1, 91), "La cotización 91 ya existe en la sucursal S1"),
        r(Encabezado(3, 77), "La cotización 77 que desea modificar no existe"),
        r(Encabezado(2, 77), "La cotización 77 que desea eliminar no existe"),
        r(Encabezado(3, QStringLiteral("5.5")), "El número de la cotización debe ser un número entero entre 1 y 9999999999"),
        r(Encabezado(3, 90), "La cotización 90 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(2, 91), "La cotización 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),

        r(Linea(77, "'P1'", "'UN'", "1"), "La cotización 77 que desea modificar no existe"),
        r(Linea(90, "'P1'", "'UN'", "2"), "La cotización 90 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Linea(91, "'P1'", "'UN'", "2"), "La cotización 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),

        // A login changes neither the state nor a quotation that is no longer quoted.
        r(QStringLiteral("1; UPDATE FA_COTIZACION_ENC SET CODIGO_VENDEDOR = 'V1' WHERE NUMERO_COTIZACION = 90"),
          "La cotización 90 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; DELETE FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 91"),
          "La cotización 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; DELETE FROM FA_COTIZACION_DET WHERE NUMERO_COTIZACION = 90"),
          "La cotización 90 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; INSERT INTO FA_COTIZACION_OBS VALUES ('E01', 'S1', 91, 'Nota')"),
          "La cotización 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; INSERT INTO FA_COTIZACION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, "
                         "FECHA_COTIZACION, ESTADO_COTIZACION, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES "
                         "('E01', 'S1', 80, DATE '2026-03-02', 'P', 1, 'V1', 'GTQ')"),
          "Solo la generación del pedido y la anulación cambian el estado de la cotización 80"),

        r(A_Pedido(77), "La cotización 77 que desea convertir en pedido no existe"),
        r(A_Pedido(90), "La cotización 90 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(A_Pedido(91), "La cotización 91 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
    };
}

class CotizacionRechazada : public Cotizaciones, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(CotizacionRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Procedimientos, CotizacionRechazada, ::testing::ValuesIn(Rechazos()));

// The lines in their order: product, unit, quantities, prices and values.
QString Lineas(const char* tabla, const char* numero, int n)
{
    return QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_UM::float8, "
                          "CANTIDAD_ST::float8, PRECIO_UM::float8, DESCUENTO_PRODUCTO::float8, PRECIO_UM_NETO::float8, "
                          "PRECIO_UM_IVA::float8, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, "
                          "VALOR_TOTAL), ' ' ORDER BY CORR_INGRESO) FROM %1 WHERE %2 = %3")
        .arg(QLatin1String(tabla), QLatin1String(numero))
        .arg(n);
}

QString Lineas(int n) { return Lineas("FA_COTIZACION_DET", "NUMERO_COTIZACION", n); }

// The header's totals and whether they equal the sums of the lines.
QString Totales(int numero)
{
    return QStringLiteral(
               "SELECT concat_ws(':', e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, "
               "e.MONTO_TOTAL, "
               "(e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL) = "
               "(SELECT coalesce(sum(VALOR_BRUTO), 0), coalesce(sum(VALOR_DESCUENTO_P), 0), coalesce(sum(VALOR_DESCUENTO_C), 0), "
               "coalesce(sum(VALOR_NETO), 0), coalesce(sum(VALOR_IVA), 0), coalesce(sum(VALOR_TOTAL), 0) FROM FA_COTIZACION_DET d "
               "WHERE d.NUMERO_COTIZACION = e.NUMERO_COTIZACION)) FROM FA_COTIZACION_ENC e WHERE NUMERO_COTIZACION = %1")
        .arg(numero);
}

// A new quotation as the form saves it: in one transaction the number, the header, then its lines.
int Guarda_Cotizacion(const QStringList& lineas, const QString& cambios = {})
{
    if (!Ejecuta_SQL(QStringLiteral("BEGIN;"))) return 0;
    const int numero = Obtiene_Valor(QStringLiteral("SELECT ") + Correlativo()).toInt();
    QString sql = QStringLiteral("SELECT ") + Encabezado(1, numero, cambios) + QStringLiteral(";");
    for (const QString& l : lineas) {
        const QStringList p = l.split(QLatin1Char(' '));
        sql += QStringLiteral("SELECT ") + Linea(numero, p[0].toLatin1().constData(), p[1].toLatin1().constData(),
                                                 p[2].toLatin1().constData()) + QStringLiteral(";");
    }
    if (numero == 0 || !Ejecuta_SQL(sql + QStringLiteral("COMMIT;"))) {
        Ejecuta_SQL(QStringLiteral("ROLLBACK;"));
        return 0;
    }
    return numero;
}

QString Estado(int numero)
{
    return QStringLiteral("SELECT concat_ws(':', ESTADO_COTIZACION, NUMERO_PEDIDO) FROM FA_COTIZACION_ENC "
                          "WHERE NUMERO_COTIZACION = %1")
        .arg(numero);
}

// Numbers come from the counter in the save's transaction: an undone save gives its number back;
// a new quotation is quoted, with its creator.
TEST_F(Cotizaciones, ElCorrelativoNumeraDentroDeLaTransaccion)
{
    const int numero = Guarda_Cotizacion({QStringLiteral("'P1' 'UN' 1")});
    EXPECT_EQ(numero, 92) << Mensajes(dialogos).toStdString();
    // A line refused undoes the save: the number it drew is drawn again.
    EXPECT_EQ(Guarda_Cotizacion({QStringLiteral("'PZ' 'UN' 1")}), 0);
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("El producto PZ no existe"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_NUMERO FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'C'")),
              QStringLiteral("92"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = 93")), QStringLiteral("0"));
    // A header sent without a number draws its own.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Encabezado(1, QStringLiteral("Null"))), QStringLiteral("93"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_COTIZACION, USUARIO_CREACION = '%1', "
                                       "FECHA_CREACION::date = CURRENT_DATE, NUMERO_PEDIDO IS NULL) FROM FA_COTIZACION_ENC "
                                       "WHERE NUMERO_COTIZACION = 93")
                            .arg(bd->Usuario())),
              QStringLiteral("C:t:t:t"));
}

// Users saving quotations of one branch at once get numbers that neither repeat nor leave gaps.
TEST_F(Cotizaciones, CotizacionesALaVezNoRepitenNumero)
{
    const int antes = bd->Valor(QStringLiteral("SELECT ULTIMO_NUMERO FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'C'")).toInt();
    constexpr int usuarios = 4, cada_uno = 5;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < usuarios; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<std::thread> hilos;
    for (int i = 0; i < usuarios; ++i) {
        hilos.emplace_back([&, i] {
            for (int n = 0; n < cada_uno; ++n) {
                const QString sql = QStringLiteral("BEGIN; SELECT ") + Encabezado(1, QStringLiteral("Null"))
                                    + QStringLiteral("; COMMIT;");
                QString error;
                if (!sesiones[i]->Ejecuta(sql, &error)) ADD_FAILURE() << error.toStdString();
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', count(*), count(DISTINCT NUMERO_COTIZACION), "
                                       "min(NUMERO_COTIZACION), max(NUMERO_COTIZACION)) FROM FA_COTIZACION_ENC "
                                       "WHERE NUMERO_COTIZACION > %1")
                            .arg(antes)),
              QStringLiteral("%1:%1:%2:%3").arg(usuarios * cada_uno).arg(antes + 1).arg(antes + usuarios * cada_uno));
}

// Lines are priced as an order's; the header adds them up, whoever writes them.
TEST_F(Cotizaciones, LosTotalesSonLosDeLasLineas)
{
    const int n = Guarda_Cotizacion({QStringLiteral("'p1' 'un' 3"), QStringLiteral("'PX' 'UN' 2"),
                                     QStringLiteral("'P1' 'CJ' 0.333")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Lineas(n)),
              QStringLiteral("P1:UN:3:3:100:10:90:95.76:300.00:30.00:13.50:256.50:30.78:287.28 "
                             "PX:UN:2:2:50:0:50:47.5:100.00:0.00:5.00:95.00:0.00:95.00 "
                             "P1:CJ:0.333:3.996:1100:10:990:1053.36:366.30:36.63:16.48:313.19:37.58:350.77"));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("766.30:66.63:34.98:664.69:68.36:733.05:t"));

    // A line sent again takes the new quantity; 0 takes it out.
    ASSERT_TRUE(Ejecuta(Linea(n, "'P1'", "'UN'", "4")));
    ASSERT_TRUE(Ejecuta(Linea(n, "'PX'", "'UN'", "0")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || ':' || CANTIDAD_UM::float8, ' ' "
                                       "ORDER BY CORR_INGRESO) FROM FA_COTIZACION_DET WHERE NUMERO_COTIZACION = %1").arg(n)),
              QStringLiteral("UN:4 CJ:0.333"));
    // A change of the header's discount prices every line again.
    ASSERT_TRUE(Ejecuta(Encabezado(3, n, QStringLiteral("p_descuento_cliente => 0; p_descuento_transaccion => 0"))))
        << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("766.30:76.63:0.00:689.67:82.76:772.43:t"));
    // A line deleted by a plain statement, as the form deletes one, leaves the totals right.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_COTIZACION_DET WHERE NUMERO_COTIZACION = %1 AND CODIGO_UM = 'CJ'").arg(n)));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("400.00:40.00:0.00:360.00:43.20:403.20:t"));
    // A total written by hand does not stay.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_COTIZACION_ENC SET MONTO_TOTAL = 1 WHERE NUMERO_COTIZACION = %1").arg(n)));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("400.00:40.00:0.00:360.00:43.20:403.20:t"));
}

// A quoted quotation is changed, and deleted with all its rows; the state is the database's.
TEST_F(Cotizaciones, SoloUnaCotizacionCotizadaCambia)
{
    const int n = Guarda_Cotizacion({QStringLiteral("'P1' 'UN' 2")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_COTIZACION_NIT VALUES ('E01', 'S1', %1, '123-4', 'Compras SA', 'Zona 1');"
                                           "INSERT INTO FA_COTIZACION_OBS VALUES ('E01', 'S1', %1, '<p>Urgente</p>');"
                                           "INSERT INTO FA_COTIZACION_DESCUENTO VALUES ('E01', 'S1', %1, 'TARJ-1');").arg(n)));
    ASSERT_TRUE(Ejecuta(Encabezado(3, n, QStringLiteral("p_codigo_condicion => 'CR'"))));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_CONDICION) || ':' || ESTADO_COTIZACION FROM FA_COTIZACION_ENC "
                                       "WHERE NUMERO_COTIZACION = %1").arg(n)),
              QStringLiteral("CR:C"));
    // A login's statement moves no state and sets no order.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'P', NUMERO_PEDIDO = 1 "
                                            "WHERE NUMERO_COTIZACION = %1").arg(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Solo la generación del pedido y la anulación cambian el estado de la cotización %1").arg(n));
    ASSERT_TRUE(Ejecuta(Encabezado(2, n))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = %1) + "
                                       "(SELECT count(*) FROM FA_COTIZACION_DET WHERE NUMERO_COTIZACION = %1) + "
                                       "(SELECT count(*) FROM FA_COTIZACION_NIT WHERE NUMERO_COTIZACION = %1) + "
                                       "(SELECT count(*) FROM FA_COTIZACION_OBS WHERE NUMERO_COTIZACION = %1) + "
                                       "(SELECT count(*) FROM FA_COTIZACION_DESCUENTO WHERE NUMERO_COTIZACION = %1)").arg(n)),
              QStringLiteral("0"));
}

// The form's annulment changes only a quoted quotation: the reason must be an active one of class
// SOLVT, who and when are the database's, and a user who may only operate annuls only the
// quotations it created. Annulled, it is final.
TEST_F(Cotizaciones, LaAnulacionSoloCambiaUnaCotizacionCotizada)
{
    const int n = Guarda_Cotizacion({QStringLiteral("'P1' 'UN' 2")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    for (const auto& [motivo, mensaje] : std::vector<std::pair<const char*, const char*>>{
             {"'VIE'", "El motivo de anulación VIE está inactivo"},
             {"'ZZZ'", "El motivo de anulación ZZZ no existe"},
             {"Null", "Debe ingresar el código del motivo de anulación"}}) {
        const QString antes = bd->Huella();
        EXPECT_FALSE(Ejecuta_SQL(Anulacion(n, motivo)));
        EXPECT_EQ(Mensajes(dialogos), QString::fromUtf8(mensaje));
        EXPECT_EQ(bd->Huella(), antes);
    }
    // The annulment changes nothing else.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'CLI', "
                                            "CODIGO_VENDEDOR = 'V1 ', DESCUENTO_CLIENTE = 0 WHERE NUMERO_COTIZACION = %1").arg(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La anulación de la cotización %1 no puede cambiar otros datos").arg(n));

    // A user who may only operate does not annul another user's quotation.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = '%1';"
                               "UPDATE FA_COTIZACION_ENC SET USUARIO_CREACION = 'otro' WHERE NUMERO_COTIZACION = %2")
                    .arg(bd->Usuario())
                    .arg(n));
    EXPECT_FALSE(Ejecuta_SQL(Anulacion(n, "'CLI'")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Usted no posee acceso para anular cotizaciones de otro usuario"));
    // Its own, whatever the case of the login, it does.
    bd->Ejecuta(QStringLiteral("UPDATE FA_COTIZACION_ENC SET USUARIO_CREACION = upper('%1') WHERE NUMERO_COTIZACION = %2")
                    .arg(bd->Usuario())
                    .arg(n));
    ASSERT_TRUE(Ejecuta_SQL(Anulacion(n, "'CLI'", "'Dijo que ''no'''"))) << Mensajes(dialogos).toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_COTIZACION, rtrim(VALOR_MOTIVO), OBS_CANCELACION, "
                                       "USUARIO_CANCELO = '%1', FECHA_CANCELO::date = CURRENT_DATE) FROM FA_COTIZACION_ENC "
                                       "WHERE NUMERO_COTIZACION = %2").arg(bd->Usuario()).arg(n)),
              QStringLiteral("X:CLI:Dijo que 'no':t:t"));

    // Sent again, the statement finds nothing quoted and nothing moves; nor does anything else.
    const QString huella = bd->Huella();
    EXPECT_TRUE(Ejecuta_SQL(Anulacion(n, "'CLI'")));
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_FALSE(Ejecuta(Linea(n, "'P1'", "'UN'", "3")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cotización %1 está anulada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_FALSE(Ejecuta(A_Pedido(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cotización %1 está anulada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_EQ(bd->Huella(), huella);
}

// A quoted quotation becomes an order once: the order has its own number, the quotation's lines
// priced and totalled as an order's, its billing identity, device and observation, and names the
// quotation; the quotation holds the order's number. A second conversion is refused.
TEST_F(Cotizaciones, UnaCotizacionSeConvierteEnPedidoUnaVez)
{
    // The order is dated today: the quotation is dated today too, so both are priced alike.
    const int n = Guarda_Cotizacion({QStringLiteral("'P1' 'UN' 3"), QStringLiteral("'PX' 'UN' 2"), QStringLiteral("'P1' 'CJ' 1")},
                                    QStringLiteral("p_fecha_cotizacion => CURRENT_DATE; p_codigo_condicion => 'CR'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_COTIZACION_NIT VALUES ('E01', 'S1', %1, '123-4', 'Compras SA', 'Zona 1');"
                                           "INSERT INTO FA_COTIZACION_OBS VALUES ('E01', 'S1', %1, '<p>Urgente</p>');"
                                           "INSERT INTO FA_COTIZACION_DESCUENTO VALUES ('E01', 'S1', %1, 'TARJ-1');").arg(n)));
    const QString pedido_antes = bd->Valor(QStringLiteral("SELECT coalesce(max(ULTIMO_NUMERO), 0) FROM FA_CORRELATIVO_DOCUMENTO "
                                                          "WHERE TIPO_CORR = 'P'"));

    const QString pedido = Obtiene_Valor(QStringLiteral("SELECT ") + A_Pedido(n));
    ASSERT_FALSE(pedido.isEmpty()) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(pedido.toInt(), pedido_antes.toInt() + 1);
    EXPECT_EQ(bd->Valor(Estado(n)), QStringLiteral("P:") + pedido);
    EXPECT_EQ(bd->Valor(Lineas("FA_PEDIDO_DET", "NUMERO_PEDIDO", pedido.toInt())), bd->Valor(Lineas(n)));
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT concat_ws(':', p.ESTADO_PEDIDO, p.NUMERO_COTIZACION, p.FECHA_PEDIDO = CURRENT_DATE, "
                  "p.USUARIO_CREACION = '%2', rtrim(p.CODIGO_CONDICION), rtrim(p.CODIGO_VENDEDOR), p.CODIGO_CLIENTE, "
                  "p.DESCUENTO_TRANSACCION, p.MONTO_TOTAL = c.MONTO_TOTAL, p.MONTO_TOTAL, n.NIT_CLIENTE, n.NOMBRE_FACTURA, "
                  "o.OBSERVACION_PEDIDO, d.CODIGO_DESCUENTO) FROM FA_PEDIDO_ENC p JOIN FA_COTIZACION_ENC c ON "
                  "c.NUMERO_COTIZACION = p.NUMERO_COTIZACION LEFT JOIN FA_PEDIDO_NIT n ON n.NUMERO_PEDIDO = p.NUMERO_PEDIDO "
                  "LEFT JOIN FA_PEDIDO_OBS o ON o.NUMERO_PEDIDO = p.NUMERO_PEDIDO LEFT JOIN FA_PEDIDO_DESCUENTO d ON "
                  "d.NUMERO_PEDIDO = p.NUMERO_PEDIDO WHERE p.NUMERO_PEDIDO = %1")
                            .arg(pedido, bd->Usuario())),
              QStringLiteral("P:%1:t:t:CR:V1:1:5.000:t:%2:123-4:Compras SA:<p>Urgente</p>:TARJ-1")
                  .arg(n)
                  .arg(bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM FA_COTIZACION_ENC WHERE NUMERO_COTIZACION = %1").arg(n))));

    // Twice refused, with nothing written; and the converted quotation is final.
    const QString huella = bd->Huella();
    EXPECT_FALSE(Ejecuta(A_Pedido(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cotización %1 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_FALSE(Ejecuta_SQL(Anulacion(n, "'CLI'").replace(QStringLiteral(" AND ESTADO_COTIZACION = 'C'"), QString())));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cotización %1 ya fue convertida en pedido, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_EQ(bd->Huella(), huella);
}

// What the order's procedures refuse undoes the whole conversion: no order, the quotation quoted.
// A quotation without lines and a user who may not operate orders are refused.
TEST_F(Cotizaciones, UnaConversionRechazadaNoDejaNada)
{
    const int vacia = Guarda_Cotizacion({});
    ASSERT_NE(vacia, 0) << Mensajes(dialogos).toStdString();
    const int n = Guarda_Cotizacion({QStringLiteral("'P1' 'UN' 1")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    // The product went inactive after it was quoted: the order takes no new line of it.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_PRODUCTO = 'P1'"));
    struct Caso {
        int numero;
        const char* derechos;
        QString mensaje;
    };
    const std::vector<Caso> casos{
        {vacia, "PERMITE_OPE = 1", QStringLiteral("La cotización %1 no tiene productos, no se puede generar el pedido").arg(vacia)},
        {n, "PERMITE_OPE = 1", QStringLiteral("El producto P1 está inactivo")},
        {n, "PERMITE_OPE = 0", QStringLiteral("Usted no posee acceso para operar pedidos")},
    };
    for (const Caso& c : casos) {
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET %1 WHERE USUARIO = '%2'").arg(QLatin1String(c.derechos), bd->Usuario()));
        const QString antes = bd->Huella();
        EXPECT_FALSE(Ejecuta(A_Pedido(c.numero)));
        EXPECT_EQ(Mensajes(dialogos), c.mensaje);
        EXPECT_EQ(bd->Huella(), antes);
    }
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1 WHERE USUARIO = '%1';"
                               "UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'A' WHERE CODIGO_PRODUCTO = 'P1'").arg(bd->Usuario()));
    EXPECT_EQ(bd->Valor(Estado(n)), QStringLiteral("C"));
}

// Two users converting the same quotation at once make one order: the second finds it converted.
TEST_F(Cotizaciones, DosUsuariosConviertenLaMismaCotizacionUnaVez)
{
    const int n = Guarda_Cotizacion({QStringLiteral("'P1' 'UN' 1")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    constexpr int usuarios = 3;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < usuarios; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<QString> errores(usuarios);
    std::vector<bool> bien(usuarios);
    std::vector<std::thread> hilos;
    for (int i = 0; i < usuarios; ++i)
        hilos.emplace_back([&, i] { bien[i] = sesiones[i]->Ejecuta(QStringLiteral("SELECT ") + A_Pedido(n), &errores[i]); });
    for (auto& h : hilos) h.join();
    int convertidas = 0;
    for (int i = 0; i < usuarios; ++i) {
        if (bien[i]) ++convertidas;
        else EXPECT_TRUE(errores[i].contains(QStringLiteral("ya fue convertida en pedido"))) << errores[i].toStdString();
    }
    EXPECT_EQ(convertidas, 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC WHERE NUMERO_COTIZACION = %1").arg(n)), QStringLiteral("1"));
}

}  // namespace
