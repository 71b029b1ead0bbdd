// The cash closing of a point of sale at the store database: its figures are the sums of the
// point's own documents, its number runs per point, everything typed is checked before anything is
// written, two closings of one point wait for each other, and its report and deposit ticket print.
#include "frame/db/Conexion.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaTienda.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace {

class CuadreTienda : public PruebaTienda {
protected:
    // The cashier may take orders, invoice and close; points CAJ2 to CAJ7 keep a drawer of 300.00
    // quetzales and one of 20.00 dollars, SINGA none; a receipt type lets orders make receipts.
    static void SetUpTestSuite()
    {
        PruebaTienda::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "UPDATE PV_USUARIO SET PERMITE_PED = 1, PERMITE_FAC = 1, PERMITE_CUA = 1 WHERE USUARIO = '%1';"
            "INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, "
            "NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) SELECT '01', '01', p, 'A', 'A', 'PC-' || p, 'Cajero' "
            "FROM unnest(ARRAY['CAJ2', 'CAJ3', 'CAJ4', 'CAJ5', 'CAJ6', 'CAJ7', 'SINGA']) AS p;"
            "INSERT INTO PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, DESCRIPCION_CAJA, "
            "MONTO_INICIAL) SELECT '01', '01', p, m, 'Gaveta ' || m, CASE m WHEN 'GTQ' THEN 300 ELSE 20 END "
            "FROM unnest(ARRAY['CAJ2', 'CAJ3', 'CAJ4', 'CAJ5', 'CAJ6', 'CAJ7']) AS p, unnest(ARRAY['GTQ', 'USD']) AS m;"
            "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1, "
            "TIPO_PAGO_ESPECIAL) VALUES ('01', 'RECIB', 'Recibos', 'N', 'No. Recibo', 'R');")
                        .arg(cajero));
    }

    // Runs a statement that must succeed on the session; answers its first value.
    static QString Valor(Sesion& s, const QString& sql)
    {
        QString error, valor;
        EXPECT_TRUE(s.Ejecuta(sql, &error, &valor)) << sql.toStdString() << "\n" << error.toStdString();
        return valor;
    }
    // The text the user reads of a refused statement: the server's primary message.
    static QString Rechazo(Sesion& s, const QString& sql)
    {
        QString error;
        EXPECT_FALSE(s.Ejecuta(sql, &error)) << sql.toStdString();
        QString primera = error.section(QLatin1Char('\n'), 0, 0);
        primera.remove(QRegularExpression(QStringLiteral("^ERROR:\\s+")));
        return primera;
    }

    // An order of one unit of a shoe product at the point, in quetzales, reserved from B-01.
    static int Pedido(Sesion& s, const char* punto, const char* producto)
    {
        const int n = Valor(s, QStringLiteral("SELECT abc_PV_FACTURA_ENC(1, '01', '01', NULL, '%1', current_date, 12, 0, 0, 0, 'CF', 2, "
                                              "'PUB', 'V01', 'GTQ', 1, 1, 1, 0, 'Cliente de mostrador', 'Ciudad')")
                                   .arg(QLatin1String(punto)))
                          .toInt();
        Valor(s, QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, '%2', 'UNI', 1)")
                     .arg(n)
                     .arg(QLatin1String(producto)));
        Valor(s, QStringLiteral("SELECT PV_Graba_Reserva('01', '01', %1, 'PRI', 'B-01', '%2', 'UNI', 1, 'UNI')")
                     .arg(n)
                     .arg(QLatin1String(producto)));
        return n;
    }
    // The order's cash: its total less what other payments cover, plus the change given.
    static void Efectivo(Sesion& s, int n, const char* mas)
    {
        bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL - MONTO_CHEQUE - MONTO_TC - MONTO_OTROS + %1 "
                                "WHERE SECUENCIA_INGRESO = %2")
                     .arg(QLatin1String(mas))
                     .arg(n));
    }
    static QString Factura(Sesion& s, const char* punto, int n)
    {
        return Valor(s, QStringLiteral("SELECT PV_Facturacion('01', '01', '%1', %2, 'A')").arg(QLatin1String(punto)).arg(n));
    }
    // An invoice of the point paid exactly in cash.
    static QString Venta(Sesion& s, const char* punto, const char* producto = "TEN004")
    {
        const int n = Pedido(s, punto, producto);
        Efectivo(s, n, "0");
        return Factura(s, punto, n);
    }
    static QString Total(int n)
    {
        return bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(n));
    }

    // The count of one drawer currency as the wizard sends it; deposito and tipos are JSON.
    static QString Moneda(const char* moneda, const char* efectivo, const char* cheque, const char* tc, const char* otros,
                          const char* gastos, const char* tipos, const char* deposito)
    {
        return QStringLiteral("{\"moneda\": \"%1\", \"efectivo\": %2, \"cheque\": %3, \"tc\": %4, \"otros\": %5, \"gastos\": %6, "
                              "\"observacion\": null, \"otros_tipos\": %7, \"deposito\": %8}")
            .arg(QLatin1String(moneda), QLatin1String(efectivo), QLatin1String(cheque), QLatin1String(tc), QLatin1String(otros),
                 QLatin1String(gastos), QLatin1String(tipos), QLatin1String(deposito));
    }
    // Nothing counted in the currency: nothing to deposit.
    static QString Vacia(const char* moneda)
    {
        return Moneda(moneda, "\"0\"", "\"0\"", "\"0\"", "\"0\"", "\"0\"", "[]",
                      "{\"banco\": \"\", \"cuenta\": \"\", \"boleta\": \"\", \"efectivo\": \"0\", \"cheques_propios\": \"0\", "
                      "\"cheques_otros\": \"0\", \"total\": \"0\"}");
    }
    // 100.00 of cash counted and deposited less the float.
    static QString Simple(const char* moneda = "GTQ")
    {
        return Moneda(moneda, "\"400\"", "0", "0", "0", "0", "[]",
                      "{\"banco\": \"BI\", \"cuenta\": \"001\", \"boleta\": \"B-9\", \"efectivo\": 100, \"cheques_propios\": 0, "
                      "\"cheques_otros\": 0, \"total\": 100}");
    }
    static QString Cuadre(const char* punto, const QStringList& monedas)
    {
        QString json = QLatin1Char('[') + monedas.join(QStringLiteral(", ")) + QLatin1Char(']');
        json.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("SELECT PV_Cuadre_Caja('01', '01', '%1', '%2')").arg(QLatin1String(punto), json);
    }
    static QString Fila(const char* punto, int numero, const char* moneda)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, "
                                        "EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO, GASTOS_ESPECIALES_FISICO, DESCUADRE, "
                                        "coalesce(FACTURA_INICIAL::text, '-'), coalesce(FACTURA_FINAL::text, '-'), ACTUALIZADO_A_CENTRAL, "
                                        "USUARIO_LIQUIDACION = '%4') FROM PV_PUNTO_VENTA_CUADRE WHERE CODIGO_PUNTO_VENTA = '%1' "
                                        "AND CORRELATIVO_CUADRE = %2 AND CODIGO_MONEDA = '%3'")
                             .arg(QLatin1String(punto))
                             .arg(numero)
                             .arg(QLatin1String(moneda), cajero));
    }
    static QString Sellos(const QList<int>& transacciones)
    {
        QStringList s;
        for (int n : transacciones)
            s << bd->Valor(QStringLiteral("SELECT coalesce(CORRELATIVO_CUADRE::text, '-') FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                               .arg(n));
        return s.join(QLatin1Char(' '));
    }
    static QString Recibo(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(CORRELATIVO_CUADRE_REG::text, '-') || '/' || "
                                        "coalesce(CORRELATIVO_CUADRE_ANUL::text, '-') FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = %1")
                             .arg(numero));
    }
};

// In cents, so the expected figures are exact.
long long Centavos(const QString& monto) { return qRound64(monto.toDouble() * 100); }
QString Monto(long long centavos)
{
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(centavos) / 100)
        .arg(qAbs(centavos) % 100, 2, 10, QLatin1Char('0'));
}

// A till closed with cash, cheques, cards, other payments, change given, an annulled invoice, an
// authorised and a voided receipt: every reported figure is the sum of the documents it took, and
// only this point's documents are taken.
TEST_F(CuadreTienda, LasCifrasSonLaSumaDeLosDocumentosDelPunto)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    // First closing: an invoice and a receipt of 40.00 cash and a 30.00 cheque from an order.
    const int i0 = Pedido(caja, "CAJ2", "TEN001");
    Efectivo(caja, i0, "0");
    Factura(caja, "CAJ2", i0);
    const int r = Pedido(caja, "CAJ2", "TEN002");
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 40 WHERE SECUENCIA_INGRESO = %1").arg(r));
    Valor(caja, QStringLiteral("SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 501, DATE '2026-12-15', 30)").arg(r));
    const int r1 = Valor(caja, QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(r)).toInt();
    ASSERT_EQ(Valor(caja, Cuadre("CAJ2", {Simple(), Vacia("USD")})), QStringLiteral("1"));
    EXPECT_EQ(Fila("CAJ2", 1, "GTQ").section(QLatin1Char('|'), 0, 3),
              QStringLiteral("%1|30.00|0.00|0.00").arg(Monto(Centavos(Total(i0)) + 4000)));
    EXPECT_EQ(Recibo(r1), QStringLiteral("1/-"));
    // The receipt is voided after that closing registered it.
    bd->Ejecuta(QStringLiteral("UPDATE PV_RECIBO_CAJA_ENC SET ESTADO_RECIBO = 'X', SALDO_RECIBO = 0 WHERE NUMERO_RECIBO = %1").arg(r1));

    // Cash with 5.00 of change.
    const int i1 = Pedido(caja, "CAJ2", "TEN002");
    Efectivo(caja, i1, "5");
    const QString f1 = Factura(caja, "CAJ2", i1);
    // A cheque, a card, a transfer and the rest in cash.
    const int i2 = Pedido(caja, "CAJ2", "TEN003");
    Valor(caja, QStringLiteral("SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 502, DATE '2026-12-15', 100)").arg(i2));
    Valor(caja, QStringLiteral("SELECT abc_PV_FACTURA_TC(1, '01', '01', %1, '4111111111111111', '12/27', Null, Null, 50)").arg(i2));
    Valor(caja, QStringLiteral("SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T-1', 'BI', '2026-12-01', Null, 25)").arg(i2));
    Efectivo(caja, i2, "0");
    const QString f2 = Factura(caja, "CAJ2", i2);
    // Invoiced and annulled: stamped, not counted.
    const int i3 = Pedido(caja, "CAJ2", "TEN004");
    Efectivo(caja, i3, "0");
    const QString f3 = Factura(caja, "CAJ2", i3);
    Valor(caja, QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'ERR')").arg(i3));
    // An authorised receipt of 15.00 by card, from an order still open.
    const int r2o = Pedido(caja, "CAJ2", "TEN001");
    Valor(caja, QStringLiteral("SELECT abc_PV_FACTURA_TC(1, '01', '01', %1, '5500000000000004', Null, Null, Null, 15)").arg(r2o));
    const int r2 = Valor(caja, QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(r2o)).toInt();
    // Another till's invoice and receipt.
    const int j1 = Pedido(caja, "CAJA1", "TEN001");
    Efectivo(caja, j1, "0");
    Factura(caja, "CAJA1", j1);
    const int r3o = Pedido(caja, "CAJA1", "TEN001");
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 12 WHERE SECUENCIA_INGRESO = %1").arg(r3o));
    const int r3 = Valor(caja, QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(r3o)).toInt();

    const QString gtq = Moneda("GTQ", "\"2000\"", "\"100.00\"", "65", "25", "10", R"([{"tipo": "trans", "monto": "25"}])",
                               R"({"banco": "bi", "cuenta": "001", "boleta": "B-1", "efectivo": "1700", "cheques_propios": "0",
                                   "cheques_otros": "100", "total": "1800"})");
    ASSERT_EQ(Valor(caja, Cuadre("CAJ2", {gtq, Vacia("USD")})), QStringLiteral("2"));

    const long long e = Centavos(Total(i1)) + Centavos(Total(i2)) - 17500 - 4000;
    const long long descuadre = (200000 + 10000 + 6500 + 2500 + 1000 - 30000) - (e + 7000 + 6500 + 2500);
    const QString inicial = QString::number(qMin(f1.toInt(), qMin(f2.toInt(), f3.toInt())));
    const QString final_ = QString::number(qMax(f1.toInt(), qMax(f2.toInt(), f3.toInt())));
    EXPECT_EQ(Fila("CAJ2", 2, "GTQ"), QStringLiteral("%1|70.00|65.00|25.00|2000.00|100.00|65.00|25.00|10.00|%2|%3|%4|0|t")
                                          .arg(Monto(e), Monto(descuadre), inicial, final_));
    // Nothing of the point in dollars: the float is the shortage.
    EXPECT_EQ(Fila("CAJ2", 2, "USD"), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|-20.00|-|-|0|t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_MONEDA), rtrim(CODIGO_TIPO_PAGO), MONTO_REPORTADO, "
                                       "MONTO_FISICO), ' ') FROM PV_PUNTO_VENTA_CUADRE_OTROS WHERE CODIGO_PUNTO_VENTA = 'CAJ2' "
                                       "AND CORRELATIVO_CUADRE = 2")),
              QStringLiteral("GTQ|TRANS|25.00|25.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_MONEDA), '[' || CODIGO_BANCO || ']', "
                                       "'[' || CODIGO_CUENTA || ']', '[' || NUMERO_BOLETA || ']', MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, "
                                       "MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO), ' ' ORDER BY CODIGO_MONEDA) FROM PV_PUNTO_VENTA_DEPOSITO "
                                       "WHERE CODIGO_PUNTO_VENTA = 'CAJ2' AND CORRELATIVO_CUADRE = 2")),
              QStringLiteral("GTQ|[BI]|[001]|[B-1]|1700.00|0.00|100.00|1800.00 USD|[]|[]|[ ]|0.00|0.00|0.00|0.00"));
    // What was taken: the point's invoices, annulled too; not its open orders, not the other till's.
    EXPECT_EQ(Sellos({i0, i1, i2, i3, r, r2o, j1, r3o}), QStringLiteral("1 2 2 2 - - - -"));
    EXPECT_EQ(Recibo(r1), QStringLiteral("1/2"));
    EXPECT_EQ(Recibo(r2), QStringLiteral("2/-"));
    EXPECT_EQ(Recibo(r3), QStringLiteral("-/-"));
}

// Numbers run per point of sale from 1, whatever other points do; a closing with nothing to take
// is refused and uses no number.
TEST_F(CuadreTienda, NumeroPorPuntoDeVenta)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    const QString cierre4 = Cuadre("CAJ4", {Simple(), Vacia("USD")});
    const QString cierre5 = Cuadre("CAJ5", {Vacia("USD"), Simple()});
    Venta(caja, "CAJ4");
    EXPECT_EQ(Valor(caja, cierre4), QStringLiteral("1"));
    Venta(caja, "CAJ5");
    EXPECT_EQ(Valor(caja, cierre5), QStringLiteral("1"));
    Venta(caja, "CAJ5");
    EXPECT_EQ(Valor(caja, cierre5), QStringLiteral("2"));
    const QString antes = bd->Huella();
    EXPECT_EQ(Rechazo(caja, cierre4), QStringLiteral("No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR"));
    EXPECT_EQ(bd->Huella(), antes);
    Venta(caja, "CAJ4");
    EXPECT_EQ(Valor(caja, cierre4), QStringLiteral("2"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA) || ':' || CORRELATIVO_CUADRE || ':' || rtrim(CODIGO_MONEDA), "
                                       "' ' ORDER BY CODIGO_PUNTO_VENTA, CORRELATIVO_CUADRE, CODIGO_MONEDA) FROM PV_PUNTO_VENTA_CUADRE WHERE CODIGO_PUNTO_VENTA IN ('CAJ4', 'CAJ5')")),
              QStringLiteral("CAJ4:1:GTQ CAJ4:1:USD CAJ4:2:GTQ CAJ4:2:USD CAJ5:1:GTQ CAJ5:1:USD CAJ5:2:GTQ CAJ5:2:USD"));
}

// A closing is made at the server's clock. Only a session the server's superuser opened, acting as
// the cashier (kvl-db making the demonstration's month), may date it otherwise; a login's own
// setting is ignored, so no cashier or administrator backdates a closing.
TEST_F(CuadreTienda, SoloLaDemostracionFechaElCuadre)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, "
                               "NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJ8', 'A', 'A', 'PC-CAJ8', 'Cajero');"
                               "INSERT INTO PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, "
                               "DESCRIPCION_CAJA, MONTO_INICIAL) VALUES ('01', '01', 'CAJ8', 'GTQ', 'Gaveta GTQ', 300)"));
    const QString administrador = bd->Crea_Login(QStringLiteral("adm"), true);
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA) "
                               "VALUES ('%1', 'A', 'D', 1, 1, 1)")
                    .arg(administrador));
    const QString fecha = QStringLiteral("SELECT set_config('kvl.momento', '2020-01-02 19:30', false)");
    const QString cierre = Cuadre("CAJ8", {Simple()});
    const auto momento = [](const QString& numero) {
        return bd->Valor(QStringLiteral("SELECT FECHA_LIQUIDACION || ' ' || USUARIO_LIQUIDACION FROM PV_PUNTO_VENTA_CUADRE "
                                        "WHERE CODIGO_PUNTO_VENTA = 'CAJ8' AND CORRELATIVO_CUADRE = %1")
                             .arg(numero));
    };
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    for (const QString& login : {cajero, administrador}) {
        SCOPED_TRACE(login.toStdString());
        Sesion s(bd->Nombre(), login, bd->Clave());
        Venta(caja, "CAJ8");
        Valor(s, fecha);
        Valor(s, QStringLiteral("BEGIN"));
        const QString numero = Valor(s, cierre);
        const QString ahora = Valor(s, QStringLiteral("SELECT LOCALTIMESTAMP::timestamp(3) || ' ' || session_user"));
        Valor(s, QStringLiteral("COMMIT"));
        EXPECT_EQ(momento(numero), ahora);
    }
    // kvl-db's own session, the cashier's closing on the day it names.
    Venta(caja, "CAJ8");
    const QString numero = bd->Valor(QStringLiteral("SET SESSION AUTHORIZATION %1; %2; %3").arg(cajero, fecha, cierre));
    bd->Ejecuta(QStringLiteral("RESET SESSION AUTHORIZATION; RESET kvl.momento"));
    EXPECT_EQ(momento(numero), QStringLiteral("2020-01-02 19:30:00 ") + cajero);
}

// What the closing refuses, with the text the cashier reads; nothing is written and no number is
// used up.
TEST_F(CuadreTienda, LoQueSeRechazaNoEscribeNada)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    Venta(caja, "CAJ6");
    Venta(caja, "SINGA");
    const QString usd = Vacia("USD");
    auto deposito = [](const char* d) {
        return Moneda("GTQ", "400", "50", "0", "0", "0", "[]", d);
    };
    const std::pair<QString, const char*> casos[] = {
        {Cuadre("NOHAY", {Simple(), usd}), "El punto de venta NOHAY no existe"},
        {Cuadre("SINGA", {Simple()}), "El punto de venta SINGA no tiene gavetas definidas, IMPOSIBLE REALIZAR EL CUADRE DE CAJA"},
        {Cuadre("CAJ6", {}), "Debe ingresar los valores resultado de las ventas (físicos)"},
        {Cuadre("CAJ6", {Simple(), Simple("EUR")}), "La moneda EUR no tiene gaveta en el punto de venta CAJ6"},
        {Cuadre("CAJ6", {Simple(), usd, Simple(" gtq")}), "La moneda GTQ está repetida en el cuadre de caja"},
        {Cuadre("CAJ6", {Simple()}), "Falta el conteo de la moneda USD del punto de venta CAJ6"},
        {Cuadre("CAJ6", {Moneda("GTQ", "-500", "0", "0", "0", "0", "[]", "{}"), usd}),
         "Debe ingresar los valores resultado de las ventas (físicos)"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "", "cuenta": "001", "boleta": "1", "efectivo": 100, "cheques_propios": 0,
                                     "cheques_otros": 50, "total": 150})"), usd}),
         "Ingrese el banco al que depositará el dinero del cuadre"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": " ", "boleta": "1", "efectivo": 100, "cheques_propios": 0,
                                     "cheques_otros": 50, "total": 150})"), usd}),
         "Ingrese la cuenta bancaria a la que depositará el dinero del cuadre"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": "001", "efectivo": 100, "cheques_propios": 0,
                                     "cheques_otros": 50, "total": 150})"), usd}),
         "Ingrese el número de boleta de depósito"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": "001", "boleta": "1", "efectivo": 100, "cheques_propios": -10,
                                     "cheques_otros": 60, "total": 150})"), usd}),
         "El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": "001", "boleta": "1", "efectivo": 100, "cheques_propios": 60,
                                     "cheques_otros": -10, "total": 150})"), usd}),
         "El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": "001", "boleta": "1", "efectivo": -200, "cheques_propios": 0,
                                     "cheques_otros": 50, "total": -150})"), usd}),
         "El total del depósito es CERO (0), POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": "001", "boleta": "1", "efectivo": 100, "cheques_propios": 0,
                                     "cheques_otros": 50, "total": 160})"), usd}),
         "No se puede registrar los valores del depósito monetario"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "BI", "cuenta": "001", "boleta": "1", "efectivo": "", "cheques_propios": 0,
                                     "cheques_otros": 50, "total": 50})"), usd}),
         "No se puede registrar los valores del depósito monetario"},
        {Cuadre("CAJ6", {deposito(R"({"banco": "ZZ", "cuenta": "001", "boleta": "1", "efectivo": 100, "cheques_propios": 0,
                                     "cheques_otros": 50, "total": 150})"), usd}),
         "El banco ZZ no existe"},
        {Cuadre("CAJ6", {Simple(), Moneda("USD", "30", "0", "0", "0", "0", "[]",
                                          R"({"banco": "BI", "cuenta": "001", "boleta": "1", "efectivo": 10, "cheques_propios": 0,
                                              "cheques_otros": 0, "total": 10})")}),
         "La cuenta 001 del banco BI en la moneda USD no existe"},
        {Cuadre("CAJ6", {Moneda("GTQ", "null", "0", "0", "0", "0", "[]", "{}"), usd}),
         "No se puede registrar los valores de cuadre de la caja"},
        {Cuadre("CAJ6", {Simple().replace(QStringLiteral("\"observacion\": null"),
                                          QStringLiteral("\"observacion\": \"%1\"").arg(QString(256, QLatin1Char('x')))),
                         usd}),
         "No se puede registrar los valores de cuadre de la caja"},
        {Cuadre("CAJ6", {Moneda("GTQ", "\"1,000\"", "0", "0", "0", "0", "[]", "{}"), usd}),
         "Se detectó que ha ingresado un valor que no tiene el formato correcto"},
        {Cuadre("CAJ6", {Moneda("GTQ", "\"NaN\"", "0", "0", "0", "0", "[]", "{}"), usd}),
         "Se detectó que ha ingresado un valor que no tiene el formato correcto"},
        {Cuadre("CAJ6", {Moneda("GTQ", "0", "0", "0", "0", "0", R"([{"tipo": "NADA", "monto": 0}])", "{}"), usd}),
         "El tipo de pago NADA no existe"},
        {Cuadre("CAJ6", {Moneda("GTQ", "0", "0", "0", "0", "0", R"([{"tipo": "TRANS", "monto": null}])", "{}"), usd}),
         "No se puede registrar el desgloce de OTROS"},
        {Cuadre("CAJ6", {Moneda("GTQ", "0", "0", "0", "0", "0", R"([{"tipo": "TRANS", "monto": 0}, {"tipo": "trans", "monto": 0}])",
                                "{}"),
                         usd}),
         "No se puede registrar el desgloce de OTROS"},
    };
    const QString antes = bd->Huella();
    for (const auto& [llamada, mensaje] : casos) {
        SCOPED_TRACE(llamada.toStdString());
        EXPECT_EQ(Rechazo(caja, llamada), QString::fromUtf8(mensaje));
    }
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_CUA = 0 WHERE USUARIO = '%1'").arg(cajero));
    EXPECT_EQ(Rechazo(caja, Cuadre("CAJ6", {Simple(), usd})), QStringLiteral("Usted no posee acceso para realizar el cuadre de caja"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_CUA = 1 WHERE USUARIO = '%1'").arg(cajero));
    EXPECT_EQ(bd->Huella(), antes);
    // Nothing counted needs no deposit; the first closing of the point is still 1.
    EXPECT_EQ(Valor(caja, Cuadre("CAJ6", {Vacia("GTQ"), usd})), QStringLiteral("1"));
}

// Two closings of one point at once: the second waits for the first and then finds nothing left.
TEST_F(CuadreTienda, DosCierresDelMismoPuntoALaVez)
{
    Sesion primera(bd->Nombre(), cajero, bd->Clave());
    Sesion segunda(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(primera.Conectada() && segunda.Conectada());
    Venta(primera, "CAJ3");
    const QString cierre = Cuadre("CAJ3", {Simple(), Vacia("USD")});
    Valor(primera, QStringLiteral("BEGIN"));
    EXPECT_EQ(Valor(primera, cierre), QStringLiteral("1"));
    Valor(segunda, QStringLiteral("BEGIN"));
    QString error;
    EXPECT_FALSE(Espera_Al_Primero(bd, primera, segunda, cierre, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR")))
        << error.toStdString();
    Valor(segunda, QStringLiteral("ROLLBACK"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(DISTINCT CORRELATIVO_CUADRE::text, ' ') FROM PV_PUNTO_VENTA_CUADRE "
                                       "WHERE CODIGO_PUNTO_VENTA = 'CAJ3'")),
              QStringLiteral("1"));
}

// The closing report and the deposit ticket print a stored closing from their formulas.
TEST_F(CuadreTienda, ElCuadreYSuBoletaSeImprimen)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    const int n = Pedido(caja, "CAJ7", "TEN003");
    Valor(caja, QStringLiteral("SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T-7', 'BI', '2026-12-01', Null, 95)").arg(n));
    Efectivo(caja, n, "0");
    const QString factura = Factura(caja, "CAJ7", n);
    const QString gtq = Moneda("GTQ", "800", "0", "0", "95", "0", R"([{"tipo": "TRANS", "monto": 95}, {"tipo": "VALE", "monto": 0}])",
                               R"({"banco": "BI", "cuenta": "001", "boleta": "BOL-77", "efectivo": 500, "cheques_propios": 0,
                                   "cheques_otros": 0, "total": 500})");
    const QString usd = Vacia("USD");
    ASSERT_EQ(Valor(caja, Cuadre("CAJ7", {QString(gtq).replace(QStringLiteral("\"observacion\": null"),
                                                                 QStringLiteral("\"observacion\": \"Faltó cambio\"")),
                                          usd})),
              QStringLiteral("1"));
    ASSERT_TRUE(bd->Conecta());

    // Each prints one PDF page or more.
    auto imprime = [](const char* plantilla, const QStringList& formulas, QString* texto) {
        qint64 bytes = 0;
        const int filas = Imprime_Plantilla(plantilla, formulas, texto, &bytes);
        return bytes > 0 ? filas : -1;
    };
    auto linea = [](const QString& texto, const char* inicio) { return Linea_Texto(texto, QString::fromUtf8(inicio)); };
    const QStringList comunes = {QStringLiteral("_empresa='01'"), QStringLiteral("_sucursal='01'"), QStringLiteral("_punto_venta='CAJ7'")};
    QString texto;
    EXPECT_GT(imprime("PV_Cuadre_Caja.rpt", comunes + QStringList{QStringLiteral("_correlativo=1")}, &texto), 0);
    const QString total = bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL - 95, 'FM999,999,990.00') FROM PV_FACTURA_ENC "
                                                   "WHERE SECUENCIA_INGRESO = %1").arg(n));
    const QString descuadre = bd->Valor(QStringLiteral("SELECT to_char(DESCUADRE, 'FM999,999,990.00') FROM PV_PUNTO_VENTA_CUADRE "
                                                       "WHERE CODIGO_PUNTO_VENTA = 'CAJ7' AND CODIGO_MONEDA = 'GTQ'"));
    EXPECT_EQ(linea(texto, "Comercial"), QStringLiteral("Comercial Demostración, S.A. CUADRE DE CAJA 1"));
    EXPECT_EQ(linea(texto, "Punto de venta:"), QStringLiteral("Punto de venta: CAJ7 Usuario: %1").arg(cajero));
    EXPECT_EQ(linea(texto, "Moneda: GTQ"), QStringLiteral("Moneda: GTQ Quetzales Facturas: %1 a %1").arg(factura));
    EXPECT_EQ(linea(texto, "Efectivo"), QStringLiteral("Efectivo %1 800.00").arg(total));
    EXPECT_EQ(linea(texto, "Otros tipos de pago"), QStringLiteral("Otros tipos de pago 95.00 95.00"));
    EXPECT_EQ(linea(texto, "Fondo de caja"), QStringLiteral("Fondo de caja 300.00"));
    EXPECT_EQ(linea(texto, "Descuadre"), QStringLiteral("Descuadre %1").arg(descuadre));
    EXPECT_EQ(linea(texto, "Observación:"), QStringLiteral("Observación: Faltó cambio"));
    EXPECT_EQ(linea(texto, "TRANS"), QStringLiteral("TRANS Transferencia 95.00 95.00"));
    EXPECT_EQ(linea(texto, "VALE"), QStringLiteral("VALE Vales 0.00 0.00"));
    EXPECT_EQ(linea(texto, "Depósito:"), QStringLiteral("Depósito: Banco Industrial, S.A. 002-000123-4 Boleta BOL-77"));
    EXPECT_EQ(linea(texto, "Total depositado"), QStringLiteral("Total depositado 500.00"));
    EXPECT_EQ(linea(texto, "Moneda: USD"), QStringLiteral("Moneda: USD Dólares de los Estados Unidos Facturas: a"));

    EXPECT_EQ(imprime("Deposito_Monetario_Demo.rpt",
                      comunes + QStringList{QStringLiteral("_moneda='GTQ '"), QStringLiteral("_correlativo=1")}, &texto),
              1);
    EXPECT_EQ(linea(texto, "BOLETA DE DEPÓSITO"), QStringLiteral("BOLETA DE DEPÓSITO BOL-77"));
    EXPECT_EQ(linea(texto, "Banco:"), QStringLiteral("Banco: Banco Industrial, S.A."));
    EXPECT_EQ(linea(texto, "Cuenta:"), QStringLiteral("Cuenta: 002-000123-4 Comercial Demostración - Depósitos"));
    EXPECT_EQ(linea(texto, "Efectivo"), QStringLiteral("Efectivo GTQ 500.00"));
    EXPECT_EQ(linea(texto, "Total"), QStringLiteral("Total GTQ 500.00"));
    // Another closing number prints nothing.
    EXPECT_EQ(imprime("Deposito_Monetario_Demo.rpt",
                      comunes + QStringList{QStringLiteral("_moneda='GTQ '"), QStringLiteral("_correlativo=2")}, &texto),
              0);
    Desconecta_BD();
}

}  // namespace
