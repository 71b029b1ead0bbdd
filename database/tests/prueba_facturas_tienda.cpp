// The till's orders at the store database: the header numbered by the database under concurrent
// tills, the lines priced by it with the header's sums equal to them, the goods reserved for each
// line and given back, what the procedures and the tables refuse with the text the user reads,
// and an order that is no longer pending kept as it is.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QList>
#include <QPair>
#include <QScopeGuard>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Valores = QList<QPair<QString, QString>>;

// The header call with the demo's values for a sale to customer 1 (2.5 % discount) at CAJA1;
// cambios replaces parameters by name.
QString Enc(int modo, const QString& secuencia = QStringLiteral("NULL"), const Valores& cambios = {})
{
    Valores p = {
        {QStringLiteral("p_codigo_empresa"), QStringLiteral("'01'")},
        {QStringLiteral("p_codigo_sucursal"), QStringLiteral("'01'")},
        {QStringLiteral("p_secuencia_ingreso"), secuencia},
        {QStringLiteral("p_codigo_punto_venta"), QStringLiteral("'CAJA1'")},
        {QStringLiteral("p_fecha_factura"), QStringLiteral("DATE '2026-12-15'")},
        {QStringLiteral("p_porcentaje_iva"), QStringLiteral("12")},
        {QStringLiteral("p_descuento_cliente"), QStringLiteral("2.5")},
        {QStringLiteral("p_descuento_dispositivo"), QStringLiteral("0")},
        {QStringLiteral("p_descuento_transaccion"), QStringLiteral("2.5")},
        {QStringLiteral("p_nit_cliente"), QStringLiteral("'1234567-8'")},
        {QStringLiteral("p_codigo_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_codigo_nivel_precio"), QStringLiteral("NULL")},
        {QStringLiteral("p_codigo_vendedor"), QStringLiteral("'V01'")},
        {QStringLiteral("p_codigo_moneda"), QStringLiteral("'GTQ'")},
        {QStringLiteral("p_tasa_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_moneda_base"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_dolar"), QStringLiteral("0.129")},
        {QStringLiteral("p_monto_efectivo"), QStringLiteral("0")},
        {QStringLiteral("p_nombre_factura"), QStringLiteral("'Distribuidora La Esperanza, S.A.'")},
        {QStringLiteral("p_direccion_factura"), QStringLiteral("'5a. avenida'")},
        {QStringLiteral("p_autorizacion"), QStringLiteral("NULL")},
    };
    for (const auto& [nombre, valor] : cambios) {
        for (auto& par : p)
            if (par.first == nombre) par.second = valor;
    }
    QStringList partes{QStringLiteral("p_modo_abc => %1").arg(modo)};
    for (const auto& [nombre, valor] : p) partes << nombre + QStringLiteral(" => ") + valor;
    return QStringLiteral("abc_PV_FACTURA_ENC(%1)").arg(partes.join(QStringLiteral(", ")));
}

QString Det(const QString& secuencia, const QString& producto, const QString& um, const QString& cantidad,
            const QString& corr = QStringLiteral("NULL"), const QString& descuento = QStringLiteral("NULL"),
            const QString& autorizacion = QStringLiteral("NULL"))
{
    return QStringLiteral("abc_PV_FACTURA_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_secuencia_ingreso => %1, "
                          "p_codigo_producto => %2, p_codigo_um => %3, p_cantidad_um => %4, p_corr_ingreso => %5, "
                          "p_descuento_producto => %6, p_autorizacion => %7)")
        .arg(secuencia, producto, um, cantidad, corr, descuento, autorizacion);
}

QString Reserva(const QString& secuencia, const QString& bodega, const QString& ubica, const QString& producto,
                const QString& um, const QString& cantidad, const QString& um_linea)
{
    return QStringLiteral("PV_Graba_Reserva('01', '01', %1, %2, %3, %4, %5, %6, %7)")
        .arg(secuencia, bodega, ubica, producto, um, cantidad, um_linea);
}

class FacturasTienda : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        sin_derecho = bd->Crea_Login(QStringLiteral("consulta"), false);
        // The test's cashier takes orders; another store user does not. A product without a price,
        // a warehouse the tills do not sell from.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, CODIGO_DESCUENTO) "
            "VALUES ('%1', 'Caja', 'Uno', 1, 1, PV_CIFRA_CODIGO('desc-7'));"
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED) VALUES ('%2', 'Solo', 'Consulta', 0);"
            "INSERT INTO PV_PRODUCTO VALUES ('01', 'SINPRE', 'Sin precio', NULL, NULL, 'N', 0, 0, 2, 'P');"
            "INSERT INTO PV_PRODUCTO_UM VALUES ('01', 'SINPRE', 'UNI', 'Unidad', 1);"
            "INSERT INTO PV_BODEGA VALUES ('01', 'OTR', 'Otra bodega', 'Nadie', NULL, 0);"
            "INSERT INTO PV_UBICACION VALUES ('01', 'OTR', 'O-1', 'Estante', NULL);"
            "INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('01', 'OTR', 'O-1', 'CAM001', 10);")
                        .arg(bd->Usuario(), sin_derecho));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Removing the reservations gives their goods back, so every test starts from the demo's
        // stock.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_RESERVA; DELETE FROM PV_FACTURA_DESCUENTO; DELETE FROM PV_FACTURA_OBS;"
                                   "DELETE FROM PV_FACTURA_DET; DELETE FROM PV_FACTURA_ENC; DELETE FROM PV_FACTURA_SECUENCIA;"));
    }
    // Runs a call on the frame's connection as the till does; it must be accepted.
    QString Llama(const QString& llamada)
    {
        const bool hecho = Abre_Consulta(QStringLiteral("SELECT %1").arg(llamada));
        EXPECT_TRUE(hecho) << llamada.toStdString() << ": " << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        return hecho ? Resultado_BD().Texto(1) : QString();
    }
    static QString Existencias()
    {
        return bd->Valor(QStringLiteral(
            "SELECT string_agg(x, ' ' ORDER BY x) FROM ("
            "SELECT rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '/' || CODIGO_PRODUCTO || '=' || DISPONIBLE_UP::float8 || '+'"
            "       || RESERVA_UP::float8 AS x FROM PV_UBICACION_PRODUCTO WHERE RESERVA_UP <> 0 OR CODIGO_PRODUCTO IN ('CAM001', 'CAM003')"
            " UNION ALL "
            "SELECT rtrim(CODIGO_BODEGA) || '/' || CODIGO_PRODUCTO || '=' || DISPONIBLE_BP::float8 || '+' || RESERVA_BP::float8"
            "  FROM PV_BODEGA_PRODUCTO WHERE RESERVA_BP <> 0 OR CODIGO_PRODUCTO IN ('CAM001', 'CAM003')) t"));
    }
    static QString Lineas()
    {
        return bd->Valor(QStringLiteral(
            "SELECT string_agg(concat_ws(':', CORR_INGRESO, CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_UM::float8, "
            "CANTIDAD_ST::float8, RESERVA_ST::float8), ' ' ORDER BY SECUENCIA_INGRESO, CORR_INGRESO) FROM PV_FACTURA_DET"));
    }
    // An update of one column to a value its rule refuses: refused with the text that names the
    // field, nothing written. cambio: "COLUMN = value".
    void Rechaza_Valor_Del_Campo(const QString& tabla, const char* cambio)
    {
        const QString campo = QString::fromLatin1(cambio).section(QLatin1Char(' '), 0, 0);
        Comprueba_Rechazo(*bd, dialogos,
                          {QStringLiteral("UPDATE %1 SET %2").arg(tabla, QLatin1String(cambio)),
                           QStringLiteral("Se detectó que ha ingresado un valor que no es válido en el campo ") + campo});
    }
    // Whether the header's amounts are the sums of its lines.
    static QString Sumas_Cuadran(int secuencia)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT (E.MONTO_BRUTO, E.MONTO_DESCUENTO_P, E.MONTO_DESCUENTO_C, E.MONTO_NETO, E.MONTO_IVA, E.MONTO_TOTAL) "
                             "     = (SELECT coalesce(sum(VALOR_BRUTO), 0), coalesce(sum(VALOR_DESCUENTO_P), 0), "
                             "coalesce(sum(VALOR_DESCUENTO_C), 0), coalesce(sum(VALOR_NETO), 0), coalesce(sum(VALOR_IVA), 0), "
                             "coalesce(sum(VALOR_TOTAL), 0) FROM PV_FACTURA_DET D WHERE D.SECUENCIA_INGRESO = E.SECUENCIA_INGRESO) "
                             "  FROM PV_FACTURA_ENC E WHERE SECUENCIA_INGRESO = %1")
                             .arg(secuencia));
    }
    // The one-time authorisation of the cashier's discount code, checked in mode 1 or 3 as the
    // till's dialog does (the check commits before it answers).
    QString Autorizacion(int modo)
    {
        const bool hecho = Abre_Consulta(QStringLiteral("CALL PV_REVISA_CODIGO(%1, 'desc-7', NULL, NULL, NULL)").arg(modo));
        EXPECT_TRUE(hecho) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        return hecho ? QLatin1Char('\'') + Resultado_BD().Texto(2).trimmed() + QLatin1Char('\'') : QString();
    }
    static inline QString sin_derecho;
};

TEST_F(FacturasTienda, LaBaseDeDatosNumeraLosPedidosSinHuecos)
{
    // The number the till sends on adding is not used: the branch's next one is.
    EXPECT_EQ(Llama(Enc(1, QStringLiteral("99"))), QStringLiteral("1"));
    EXPECT_EQ(Llama(Enc(1, QStringLiteral("1"))), QStringLiteral("2"));
    // A save undone gives its number back.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("BEGIN;")));
    EXPECT_EQ(Llama(Enc(1)), QStringLiteral("3"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("ROLLBACK;")));
    EXPECT_EQ(Llama(Enc(1)), QStringLiteral("3"));
    // A transaction stored by other means (a restored copy) is never numbered again.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                               "FECHA_FACTURA, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ('01', '01', 7, 'CAJA1', DATE '2026-12-15', 'V01', 'GTQ')"));
    EXPECT_EQ(Llama(Enc(1)), QStringLiteral("8"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', SECUENCIA_INGRESO, ESTADO_FACTURA, rtrim(CODIGO_PUNTO_VENTA), "
                                       "FECHA_FACTURA, USUARIO_CREACION = '%1', ACTUALIZADO_A_CENTRAL, NUMERO_FACTURA), ' ' ORDER BY SECUENCIA_INGRESO) "
                                       "FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO <> 7")
                            .arg(bd->Usuario())),
              QStringLiteral("1|P|CAJA1|2026-12-15|t|0 2|P|CAJA1|2026-12-15|t|0 3|P|CAJA1|2026-12-15|t|0 "
                             "8|P|CAJA1|2026-12-15|t|0"));
    // A transaction is never dated behind the user's back: the till sends the date it shows, and
    // one without a date is refused, its number not taken.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Enc(1, QStringLiteral("NULL"), {{QStringLiteral("p_fecha_factura"), QStringLiteral("NULL")}}),
                       QStringLiteral("Debe ingresar la fecha de la transacción")});
    // A user with the orders' right asks the next number itself; it is held only while its
    // statement lasts, and the next save takes it.
    EXPECT_EQ(Llama(QStringLiteral("pv_siguiente_secuencia('01', ' 01 ')")), QStringLiteral("9"));
    EXPECT_EQ(Llama(Enc(1)), QStringLiteral("9"));
}

// A till whose save holds a number (its transaction still open) keeps no other till waiting;
// once it ends, committed or undone, the numbers still run without gaps: an undone number is the
// next one given.
TEST_F(FacturasTienda, UnaCajaQueNumeraNoHaceEsperarALaOtra)
{
    struct Caso {
        const char* fin_a;
        const char* numero_c;
        const char* guardados;
    };
    const Caso casos[] = {
        {"COMMIT", "3", "1 2 3"},
        {"ROLLBACK", "1", "1 2"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.fin_a);
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_DET; DELETE FROM PV_FACTURA_ENC; DELETE FROM PV_FACTURA_SECUENCIA;"));
        Sesion a(bd->Nombre(), bd->Usuario(), bd->Clave());
        Sesion b(bd->Nombre(), bd->Usuario(), bd->Clave());
        ASSERT_TRUE(a.Conectada() && b.Conectada());
        QString numero_a, numero_b, numero_c, error;
        ASSERT_TRUE(a.Ejecuta(QStringLiteral("BEGIN; SELECT ") + Enc(1), nullptr, &numero_a));
        // B's whole save runs while A's is open.
        EXPECT_TRUE(b.Ejecuta(QStringLiteral("BEGIN; SELECT ") + Enc(1), &error, &numero_b)) << error.toStdString();
        EXPECT_TRUE(b.Ejecuta(QStringLiteral("SELECT ") + Det(numero_b, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"),
                                                             QStringLiteral("1")), &error))
            << error.toStdString();
        EXPECT_TRUE(b.Ejecuta(QStringLiteral("COMMIT"), &error)) << error.toStdString();
        EXPECT_TRUE(a.Ejecuta(QString::fromUtf8(caso.fin_a)));
        EXPECT_TRUE(b.Ejecuta(QStringLiteral("SELECT ") + Enc(1), &error, &numero_c)) << error.toStdString();
        EXPECT_EQ(numero_a, QStringLiteral("1"));
        EXPECT_EQ(numero_b, QStringLiteral("2"));
        EXPECT_EQ(numero_c, QString::fromUtf8(caso.numero_c));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(SECUENCIA_INGRESO::text, ' ' ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC")),
                  QString::fromUtf8(caso.guardados));
        // The next number follows them all.
        EXPECT_EQ(Llama(Enc(1)), QString::number(QString::fromUtf8(caso.guardados).split(QLatin1Char(' ')).size() + 1));
    }
}

TEST_F(FacturasTienda, CuatroCajasAlMismoTiempoNuncaCompartenNumero)
{
    constexpr int cajas = 4, pedidos = 15;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < cajas; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<std::vector<int>> numeros(cajas);
    std::vector<std::thread> hilos;
    for (int i = 0; i < cajas; ++i) {
        hilos.emplace_back([&, i] {
            for (int n = 0; n < pedidos; ++n) {
                QString numero;
                // Each save is a transaction with a line, as the till's accept.
                if (sesiones[i]->Ejecuta(QStringLiteral("BEGIN; SELECT ") + Enc(1), nullptr, &numero)
                    && sesiones[i]->Ejecuta(QStringLiteral("SELECT ") + Det(numero, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"),
                                                                           QStringLiteral("1")))
                    && sesiones[i]->Ejecuta(QStringLiteral("COMMIT")))
                    numeros[i].push_back(numero.toInt());
                else
                    sesiones[i]->Ejecuta(QStringLiteral("ROLLBACK"));
            }
        });
    }
    for (auto& h : hilos) h.join();
    std::vector<int> todos;
    for (const auto& n : numeros) todos.insert(todos.end(), n.begin(), n.end());
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(cajas * pedidos);
    for (int i = 0; i < cajas * pedidos; ++i) esperados[i] = i + 1;
    EXPECT_EQ(todos, esperados);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DET WHERE CORR_INGRESO = 1")),
              QString::number(cajas * pedidos));
}

TEST_F(FacturasTienda, LasLineasSePreciaYElEncabezadoSumaSusLineas)
{
    const QString s = Llama(Enc(1));
    // 225.00 with VAT: 200.89286 before it; 2.5 % for the customer; 12 % VAT. The box of CAM003
    // is priced by its own list price; the service by its unit.
    Llama(Det(s, QStringLiteral("' cam001 '"), QStringLiteral("'uni'"), QStringLiteral("2")));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("1")));
    Llama(Det(s, QStringLiteral("'REP001'"), QStringLiteral("'UNI'"), QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("10"),
              Autorizacion(3)));
    // The transaction's percentage repeated with a line is checked, never read: the header's counts.
    Llama(QStringLiteral("abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 100, 'CAM001', 'UNI', 2)").arg(s));
    const QString precios = QStringLiteral(
        "SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, PRECIO_UM, DESCUENTO_PRODUCTO::float8, PRECIO_UM_NETO, PRECIO_UM_IVA, "
        "VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL), ' ' ORDER BY CORR_INGRESO) "
        "FROM PV_FACTURA_DET");
    EXPECT_EQ(bd->Valor(precios),
              QStringLiteral("CAM001:200.89286:0:200.89286:219.37500:401.79:0.00:10.04:391.75:47.01:438.76 "
                             "CAM003:661.60714:0:661.60714:722.47500:661.61:0.00:16.54:645.07:77.41:722.48 "
                             "REP001:53.57143:10:48.21429:52.65000:53.57:5.36:1.21:47.00:5.64:52.64"));
    // A service has nothing to reserve.
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:2:2:0 2:CAM003:CAJA:1:12:0 3:REP001:UNI:1:1:1"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM PV_FACTURA_ENC")), QStringLiteral("1213.88"));

    // A line sent again by its number keeps it and takes the new quantity; the same product and
    // unit without a number is the same line; 0 removes it.
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("3"), QStringLiteral("1")));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("2")));
    // A service stays wholly reserved when its quantity changes, and whatever a statement sends.
    Llama(Det(s, QStringLiteral("'REP001'"), QStringLiteral("'UNI'"), QStringLiteral("2")));
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_DET SET RESERVA_ST = 0 WHERE CODIGO_PRODUCTO = 'REP001';"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:3:3:0 2:CAM003:CAJA:2:24:0 3:REP001:UNI:2:2:2"));
    Llama(Det(s, QStringLiteral("'REP001'"), QStringLiteral("'UNI'"), QStringLiteral("0")));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:3:3:0 2:CAM003:CAJA:2:24:0"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
    Llama(Det(s, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT max(CORR_INGRESO) FROM PV_FACTURA_DET")), QStringLiteral("3"));

    // Whoever writes: a plain delete of a line, or amounts sent for the header, leave the sums
    // equal to the lines.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_DET WHERE CODIGO_PRODUCTO = 'CAM003';"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_TOTAL = 1, MONTO_BRUTO = 0, MONTO_CHEQUE = 5;"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_CHEQUE FROM PV_FACTURA_ENC")), QStringLiteral("0.00"));

    // A header whose level or discount changes prices its lines again: the wholesale level is
    // 10 % under the public one, without the customer's discount.
    Llama(Enc(3, s,
              {{QStringLiteral("p_codigo_nivel_precio"), QStringLiteral("'may'")},
               {QStringLiteral("p_descuento_cliente"), QStringLiteral("0")},
               {QStringLiteral("p_descuento_transaccion"), QStringLiteral("NULL")},
               {QStringLiteral("p_monto_efectivo"), QStringLiteral("100")}}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_PRODUCTO || '=' || VALOR_TOTAL, ' ' ORDER BY CORR_INGRESO) "
                                       "FROM PV_FACTURA_DET")),
              QStringLiteral("CAM001=607.50 CAM002=130.50"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', MONTO_TOTAL, MONTO_EFECTIVO, rtrim(CODIGO_NIVEL_PRECIO), "
                                       "DESCUENTO_TRANSACCION) FROM PV_FACTURA_ENC")),
              QStringLiteral("738.00|100.00|MAY|0.000"));
    // A VAT-exempt customer, without a level, pays the public price without the VAT it includes.
    Llama(Enc(3, s,
              {{QStringLiteral("p_nit_cliente"), QStringLiteral("'331144-2'")},
               {QStringLiteral("p_codigo_cliente"), QStringLiteral("3")},
               {QStringLiteral("p_descuento_cliente"), QStringLiteral("0")},
               {QStringLiteral("p_descuento_transaccion"), QStringLiteral("0")}}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, PRECIO_UM_IVA, VALOR_IVA, VALOR_TOTAL), ' ' "
                                       "ORDER BY CORR_INGRESO) FROM PV_FACTURA_DET")),
              QStringLiteral("CAM001:200.89286:0.00:602.68 CAM002:129.46429:0.00:129.46"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
}

// The header's sums move with each row written, so they stay its rows' sums whoever writes them:
// several rows in one statement, a row moved to another order, each kind of payment added,
// changed and removed, sums sent for the header, a header inserted with sums.
TEST_F(FacturasTienda, LasSumasDelEncabezadoSiguenACadaFilaQueSeEscribe)
{
    const QString a = Llama(Enc(1));
    const QString b = Llama(Enc(1));
    Llama(Det(a, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("2")));
    Llama(Det(a, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("1")));
    Llama(Det(b, QStringLiteral("'REP001'"), QStringLiteral("'UNI'"), QStringLiteral("3")));
    const QString descuadres = QStringLiteral(
        "SELECT count(*) FROM PV_FACTURA_ENC E "
        " WHERE (E.MONTO_BRUTO::numeric, E.MONTO_DESCUENTO_P::numeric, E.MONTO_DESCUENTO_C::numeric, E.MONTO_NETO::numeric, "
        "        E.MONTO_IVA::numeric, E.MONTO_TOTAL::numeric, E.MONTO_CHEQUE::numeric, E.MONTO_TC::numeric, "
        "        E.MONTO_OTROS::numeric, E.MONTO_DEVOLUCION::numeric) IS DISTINCT FROM "
        "       (SELECT (coalesce(sum(VALOR_BRUTO), 0), coalesce(sum(VALOR_DESCUENTO_P), 0), coalesce(sum(VALOR_DESCUENTO_C), 0), "
        "                coalesce(sum(VALOR_NETO), 0), coalesce(sum(VALOR_IVA), 0), coalesce(sum(VALOR_TOTAL), 0), "
        "                (SELECT coalesce(sum(MONTO_CHEQUE), 0) FROM PV_FACTURA_CHEQUE C WHERE C.SECUENCIA_INGRESO = E.SECUENCIA_INGRESO), "
        "                (SELECT coalesce(sum(MONTO_TC), 0) FROM PV_FACTURA_TC T WHERE T.SECUENCIA_INGRESO = E.SECUENCIA_INGRESO), "
        "                (SELECT coalesce(sum(MONTO_OTRO), 0) FROM PV_FACTURA_OTROS O WHERE O.SECUENCIA_INGRESO = E.SECUENCIA_INGRESO), "
        "                (SELECT coalesce(sum(TOTAL_APLICADO), 0) FROM PV_FACTURA_DEVOLUCION V "
        "                  WHERE V.SECUENCIA_INGRESO = E.SECUENCIA_INGRESO)) "
        "          FROM PV_FACTURA_DET D WHERE D.SECUENCIA_INGRESO = E.SECUENCIA_INGRESO)");
    const QStringList sentencias = {
        QStringLiteral("UPDATE PV_FACTURA_DET SET VALOR_BRUTO = VALOR_BRUTO + 1.25, VALOR_NETO = VALOR_NETO + 1.25, "
                       "VALOR_TOTAL = VALOR_TOTAL + 1.40"),
        QStringLiteral("UPDATE PV_FACTURA_DET SET SECUENCIA_INGRESO = %2, CORR_INGRESO = 9 "
                       "WHERE SECUENCIA_INGRESO = %1 AND CODIGO_PRODUCTO = 'CAM003'"),
        QStringLiteral("INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, MONTO_TC) "
                       "VALUES ('01', '01', %1, '4111111111111111', 10.50), ('01', '01', %2, '5500000000000004', 3), "
                       "('01', '01', %1, '5500000000000004', 0.01)"),
        QStringLiteral("UPDATE PV_FACTURA_TC SET MONTO_TC = MONTO_TC * 2"),
        QStringLiteral("UPDATE PV_FACTURA_TC SET SECUENCIA_INGRESO = %2 WHERE MONTO_TC = 21"),
        QStringLiteral("INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, "
                       "SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES ('01', '01', %1, 'TRANS', 1, 'T-1', 7.77)"),
        QStringLiteral("INSERT INTO PV_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BANCO, "
                       "SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE) "
                       "VALUES ('01', '01', %2, 'BI', 'A', 15, DATE '2026-12-15', 12.34)"),
        // Rows added several to a statement, one of them adding nothing.
        QStringLiteral("INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, "
                       "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) "
                       "VALUES ('01', '01', %1, 'REP001', 'UNI', 20, 1, 1, 2.50, 0.25, 2.25, 0.27, 2.52), "
                       "('01', '01', %2, 'CAM002', 'UNI', 21, 1, 1, 0, 0, 0, 0, 0)"),
        QStringLiteral("INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, "
                       "CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, CANTIDAD_ST, TOTAL_APLICADO, VALOR_MOTIVO) "
                       "VALUES ('01', '01', %1, 'CAM001', 'UNI', 'PRI', 'A-01', 1, 1, 4.56, 'BUENO'), "
                       "('01', '01', %2, 'CAM001', 'UNI', 'PRI', 'A-01', 1, 1, 0, 'BUENO')"),
        QStringLiteral("DELETE FROM PV_FACTURA_TC WHERE SECUENCIA_INGRESO = %2"),
        QStringLiteral("DELETE FROM PV_FACTURA_DET WHERE CODIGO_PRODUCTO IN ('CAM001', 'REP001')"),
        QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_TOTAL = 0, MONTO_TC = 99, MONTO_OTROS = 1"),
        QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                       "FECHA_FACTURA, CODIGO_VENDEDOR, CODIGO_MONEDA, MONTO_BRUTO, MONTO_TOTAL, MONTO_CHEQUE) "
                       "VALUES ('01', '01', 900, 'CAJA1', DATE '2026-12-15', 'V01', 'GTQ', 5, 5, 5)"),
        QStringLiteral("DELETE FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %2; DELETE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %2"),
    };
    for (const QString& sentencia : sentencias) {
        const QString texto = QString(sentencia).replace(QLatin1String("%1"), a).replace(QLatin1String("%2"), b);
        bd->Ejecuta(texto);
        EXPECT_EQ(bd->Valor(descuadres), QStringLiteral("0")) << texto.toStdString();
    }
    // Every kind of row took part.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', MONTO_TOTAL, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION) FROM PV_FACTURA_ENC "
                                       "WHERE SECUENCIA_INGRESO = %1")
                            .arg(a)),
              QStringLiteral("0.00|0.02|7.77|4.56"));
}

TEST_F(FacturasTienda, LaCantidadVendidaEligeElNivelDondeLaTiendaLoPide)
{
    // The wholesale level starts at 12 units: a box, or twelve units, are sold at it; fewer at the
    // customer's level, or the public price without one.
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CANT_BASE_DE_PRECIO = 'S'"));
    const QString s = Llama(Enc(1, QStringLiteral("NULL"), {{QStringLiteral("p_descuento_cliente"), QStringLiteral("0")},
                                                            {QStringLiteral("p_descuento_transaccion"), QStringLiteral("0")}}));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("12")));
    Llama(Det(s, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"), QStringLiteral("2")));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("1")));
    const QString totales = bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_PRODUCTO || '=' || VALOR_TOTAL, ' ' ORDER BY CORR_INGRESO) "
                                                     "FROM PV_FACTURA_DET"));
    const QString precio = bd->Valor(QStringLiteral("SELECT concat_ws('|', precio, valor) FROM PV_Precio('01', '01', 'CAM001', 'UNI', "
                                                    "'GTQ', NULL, '12')"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N'"));
    EXPECT_EQ(totales, QStringLiteral("CAM001=2430.00 CAM002=290.00 CAM003=666.90"));
    EXPECT_EQ(precio, QStringLiteral("202.50000|2430.00"));
}

// What a reservation answers is what its line then lacks, for a quantity of the most decimals a
// product has and a unit of another factor.
TEST_F(FacturasTienda, LaReservaDiceLoQueSuLineaAunNoTiene)
{
    const QString decimales = bd->Valor(QStringLiteral("SELECT DECIMALES_CANTIDAD FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'CAM003'"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_PRODUCTO SET DECIMALES_CANTIDAD = 5 WHERE CODIGO_PRODUCTO = 'CAM003'"));
    const auto deshace = qScopeGuard([&] {
        bd->Ejecuta(QStringLiteral("UPDATE PV_PRODUCTO SET DECIMALES_CANTIDAD = %1 WHERE CODIGO_PRODUCTO = 'CAM003'").arg(decimales));
    });
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("1")));
    const auto falta = [&] {
        return bd->Valor(QStringLiteral("SELECT CANTIDAD_ST - RESERVA_ST FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1").arg(s));
    };
    // Twelve units a box.
    EXPECT_EQ(Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"),
                            QStringLiteral("0.12345"), QStringLiteral("'CAJA'"))),
              QStringLiteral("10.51860"));
    EXPECT_EQ(falta(), QStringLiteral("10.51860"));
    EXPECT_EQ(Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM003'"), QStringLiteral("'UNI'"),
                            QStringLiteral("0.5"), QStringLiteral("'CAJA'"))),
              QStringLiteral("10.01860"));
    EXPECT_EQ(falta(), QStringLiteral("10.01860"));
}

TEST_F(FacturasTienda, LaReservaSirveASuLineaYMueveLaExistencia)
{
    const QString inicial = Existencias();
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("1")));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'UNI'"), QStringLiteral("2")));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("2")));

    // One box is twelve units, reserved for the line in boxes; two units for the line in units,
    // from the same location.
    EXPECT_EQ(Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"),
                            QStringLiteral("1"), QStringLiteral("'CAJA'"))),
              QStringLiteral("0.00000"));
    Llama(Reserva(s, QStringLiteral("'pri'"), QStringLiteral("'a-01'"), QStringLiteral("'cam003'"), QStringLiteral("'uni'"),
                  QStringLiteral("2"), QStringLiteral("'uni'")));
    // Saved again with the same key, a reservation is replaced, not added to.
    EXPECT_EQ(Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"),
                            QStringLiteral("1"), QStringLiteral("'CAJA'"))),
              QStringLiteral("0.00000"));
    // CAM001 from two warehouses: what the line still lacks after each.
    EXPECT_EQ(Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                            QStringLiteral("1"), QStringLiteral("'UNI'"))),
              QStringLiteral("1.00000"));
    EXPECT_EQ(Llama(Reserva(s, QStringLiteral("'ALM'"), QStringLiteral("'R-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                            QStringLiteral("1"), QStringLiteral("'UNI'"))),
              QStringLiteral("0.00000"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(CODIGO_BODEGA), CODIGO_UBICA, CODIGO_PRODUCTO, "
                                       "rtrim(CODIGO_UM), rtrim(UM_LINEA), RESERVA_UM::float8, RESERVA_ST::float8), ' ' "
                                       "ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM) "
                                       "FROM PV_FACTURA_RESERVA")),
              QStringLiteral("ALM:R-01:CAM001:UNI:UNI:1:1 PRI:A-01:CAM001:UNI:UNI:1:1 PRI:A-01:CAM003:CAJA:CAJA:1:12 "
                             "PRI:A-01:CAM003:UNI:UNI:2:2"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM003:CAJA:1:12:12 2:CAM003:UNI:2:2:2 3:CAM001:UNI:2:2:2"));
    EXPECT_EQ(Existencias(), QStringLiteral("ALM/CAM001=5+1 ALM/R-01/CAM001=5+1 OTR/O-1/CAM001=10+0 PRI/A-01/CAM001=23+1 "
                                            "PRI/A-01/CAM003=10+14 PRI/CAM001=23+1 PRI/CAM003=10+14"));

    // Removing one reservation gives its goods back and lowers its line only.
    Llama(QStringLiteral("PV_Elimina_Reserva('01', '01', %1, 'ALM', 'R-01', 'CAM001', 'UNI', 'UNI')").arg(s));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM003:CAJA:1:12:12 2:CAM003:UNI:2:2:2 3:CAM001:UNI:2:2:1"));

    // Removing a line takes every reservation of its product; the product's other line is
    // reserved again from the point's stock.
    Llama(QStringLiteral("PV_Elimina_Linea('01', '01', %1, 'CAM003', 'CAJA')").arg(s));
    EXPECT_EQ(Lineas(), QStringLiteral("2:CAM003:UNI:2:2:2 3:CAM001:UNI:2:2:1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(CODIGO_BODEGA), CODIGO_UBICA, rtrim(UM_LINEA), "
                                       "RESERVA_ST::float8), ' ' ORDER BY CODIGO_BODEGA) FROM PV_FACTURA_RESERVA WHERE CODIGO_PRODUCTO = 'CAM003'")),
              QStringLiteral("PRI:A-01:UNI:2"));
    // The line's pending quantity is filled the same way, the lowest warehouse first.
    Llama(QStringLiteral("PV_Reserva('01', '01', %1, 'CAM001')").arg(s));
    EXPECT_EQ(Lineas(), QStringLiteral("2:CAM003:UNI:2:2:2 3:CAM001:UNI:2:2:2"));

    // Deleting the order leaves nothing of it, and the stock as it was.
    Llama(Enc(2, s));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM PV_FACTURA_ENC) + (SELECT count(*) FROM PV_FACTURA_DET) "
                                       "+ (SELECT count(*) FROM PV_FACTURA_RESERVA)")),
              QStringLiteral("0"));
    EXPECT_EQ(Existencias(), inicial);
}

// A line and its reservation find the company's branch in the look-up that locks their order, the
// header's sums move without the header being summed again (its trigger lets the
// owner's write through), and a new line reaches the header through one trigger; counted on the
// cashier's own session, in the transaction, as the till sends the calls.
TEST_F(FacturasTienda, UnaLineaYSuReservaLeenLaEmpresaUnaVez)
{
    const QString s = Llama(Enc(1));
    bd->Ejecuta(QStringLiteral("ALTER ROLE \"%1\" IN DATABASE \"%2\" SET track_functions = 'all'").arg(bd->Usuario(), bd->Nombre()));
    const auto deshace = qScopeGuard([] {
        bd->Ejecuta(QStringLiteral("ALTER ROLE \"%1\" IN DATABASE \"%2\" RESET track_functions").arg(bd->Usuario(), bd->Nombre()));
    });
    Sesion caja(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    QString error;
    ASSERT_TRUE(caja.Ejecuta(QStringLiteral("BEGIN; SELECT ") + Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("2")) +
                                 QStringLiteral("; SELECT ") +
                                 Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"),
                                         QStringLiteral("'UNI'"), QStringLiteral("2"), QStringLiteral("'UNI'")),
                             &error))
        << error.toStdString();
    EXPECT_EQ(caja.Valor(QStringLiteral(
                  "SELECT string_agg(funcname || '=' || calls, ' ' ORDER BY funcname) FROM pg_stat_xact_user_functions "
                  "WHERE funcname IN ('kvl_exige', 'kvl_valida_empresa', 'pv_factura_encabezado_sumas', "
                  "'pv_factura_encabezado_conserva_sumas', 'pv_factura_suma_encabezado', 'pv_factura_sumas_fila', "
                  "'pv_sucursal_de_empresa')")),
              QStringLiteral("kvl_exige=2 pv_factura_encabezado_sumas=1 pv_factura_sumas_fila=1"));
    caja.Ejecuta(QStringLiteral("COMMIT"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:2:2:2"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
}

// An order stored under a branch the store does not have is refused as a branch that does not
// exist, by a line and by a reservation alike.
TEST_F(FacturasTienda, UnPedidoDeUnaSucursalAjenaSeRechaza)
{
    const QString s = Llama(Enc(1));
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET CODIGO_SUCURSAL = '09' WHERE SECUENCIA_INGRESO = %1").arg(s));
    const QString ajena = QStringLiteral("La sucursal 09 no existe");
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_FACTURA_DET(p_codigo_empresa => '01', p_codigo_sucursal => '09', "
                                      "p_secuencia_ingreso => %1, p_codigo_producto => 'CAM001', p_codigo_um => 'UNI', "
                                      "p_cantidad_um => 1)").arg(s),
                       ajena});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Graba_Reserva('01', '09', %1, 'PRI', 'A-01', 'CAM001', 'UNI', 1, 'UNI')").arg(s), ajena});
}

// The rules of an order's amounts, rates, percentages and quantities, and those of its header's
// codes, keys, state, date, counters and invoice number, are on each column's own type, which a
// statement checks only for the columns it writes; a value they refuse is still refused with the
// text that names its field, and a code on a type of its own keeps the byte order of codes.
TEST_F(FacturasTienda, LasReglasDeLosImportesSiguenASuCampo)
{
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT count(*) FROM pg_constraint k JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1] "
                  "WHERE k.conrelid IN ('pv_factura_enc'::regclass, 'pv_factura_det'::regclass) AND k.contype = 'c' "
                  "AND a.atttypid = 'numeric'::regtype AND a.attname <> 'numero_factura'")),
              QStringLiteral("0"));
    // The header and its lines keep on the table only the rules across columns.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT string_agg(conname, ',' ORDER BY conname) FROM pg_constraint "
                  "WHERE conrelid IN ('pv_factura_enc'::regclass, 'pv_factura_det'::regclass) AND contype = 'c'")),
              QStringLiteral("pv_factura_enc_estado_numero,pv_factura_enc_pedido_sin_numero,pv_factura_enc_serie_numero"));
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT coalesce(string_agg(a.attrelid::regclass || '.' || a.attname, ','), 'ninguno') "
                  "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                  "WHERE a.attrelid IN ('pv_factura_enc'::regclass, 'pv_factura_det'::regclass, 'pv_factura_reserva'::regclass, "
                  "'pv_factura_secuencia'::regclass) AND t.typtype = 'd' AND a.attname LIKE 'codigo\\_%' "
                  "AND a.attcollation NOT IN (0, 'pg_catalog.\"C\"'::regcollation)")),
              QStringLiteral("ninguno"));
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    // Only the rules answer: the login may write the rows and no trigger stands in the way.
    bd->Ejecuta(QStringLiteral("GRANT UPDATE ON PV_FACTURA_ENC, PV_FACTURA_DET TO \"%1\"; "
                               "ALTER TABLE PV_FACTURA_ENC DISABLE TRIGGER USER; ALTER TABLE PV_FACTURA_DET DISABLE TRIGGER USER")
                    .arg(bd->Usuario()));
    const auto deshace = qScopeGuard([] {
        bd->Ejecuta(QStringLiteral("ALTER TABLE PV_FACTURA_ENC ENABLE TRIGGER USER; ALTER TABLE PV_FACTURA_DET ENABLE TRIGGER USER; "
                                   "REVOKE UPDATE ON PV_FACTURA_ENC, PV_FACTURA_DET FROM \"%1\"")
                        .arg(bd->Usuario()));
    });
    const std::pair<const char*, const char*> casos[] = {
        {"ENC", "PORCENTAJE_IVA = 100.001"}, {"ENC", "DESCUENTO_CLIENTE = -1"}, {"ENC", "DESCUENTO_DISPOSITIVO = 'NaN'"},
        {"ENC", "DESCUENTO_TRANSACCION = 101"}, {"ENC", "TASA_MONEDA_BASE = 0"}, {"ENC", "TASA_CLIENTE = 'NaN'"},
        {"ENC", "TASA_DOLAR = -1"}, {"ENC", "MONTO_BRUTO = 'NaN'"}, {"ENC", "MONTO_DESCUENTO_P = 'NaN'"},
        {"ENC", "MONTO_DESCUENTO_C = 'NaN'"}, {"ENC", "MONTO_NETO = 'NaN'"}, {"ENC", "MONTO_IVA = 'NaN'"},
        {"ENC", "MONTO_TOTAL = 'NaN'"}, {"ENC", "MONTO_EFECTIVO = -0.01"}, {"ENC", "MONTO_CHEQUE = 'NaN'"},
        {"ENC", "MONTO_TC = 'NaN'"}, {"ENC", "MONTO_OTROS = 'NaN'"}, {"ENC", "MONTO_DEVOLUCION = 'NaN'"},
        {"ENC", "ESTADO_FACTURA = 'Z'"}, {"ENC", "FECHA_FACTURA = '1899-12-31'"}, {"ENC", "CODIGO_MONEDA = ' '"},
        {"ENC", "CODIGO_VENDEDOR = ' '"}, {"ENC", "CODIGO_PUNTO_VENTA = ' '"}, {"ENC", "CODIGO_CLIENTE = -1"},
        {"ENC", "CORR_IMPRESION = -1"}, {"ENC", "ACTUALIZADO_A_CENTRAL = 2"}, {"ENC", "CODIGO_EMPRESA = ' '"},
        {"ENC", "CODIGO_SUCURSAL = ' '"}, {"ENC", "SECUENCIA_INGRESO = 0"}, {"ENC", "NUMERO_FACTURA = 0"},
        {"DET", "CODIGO_PRODUCTO = ' '"}, {"DET", "CODIGO_UM = ' '"}, {"DET", "CORR_INGRESO = 0"},
        {"DET", "CANTIDAD_UM = 0"}, {"DET", "CANTIDAD_ST = -1"}, {"DET", "RESERVA_ST = 'NaN'"}, {"DET", "PRECIO_UM = 'NaN'"},
        {"DET", "DESCUENTO_PRODUCTO = 100.5"}, {"DET", "PRECIO_UM_NETO = 'NaN'"}, {"DET", "PRECIO_UM_IVA = 'NaN'"},
        {"DET", "VALOR_BRUTO = 'NaN'"}, {"DET", "VALOR_DESCUENTO_P = 'NaN'"}, {"DET", "VALOR_DESCUENTO_C = 'NaN'"},
        {"DET", "VALOR_NETO = 'NaN'"}, {"DET", "VALOR_IVA = 'NaN'"}, {"DET", "VALOR_TOTAL = 'NaN'"},
    };
    for (const auto& [tabla, cambio] : casos) Rechaza_Valor_Del_Campo(QStringLiteral("PV_FACTURA_") + QLatin1String(tabla), cambio);
    // The values the rules allow are written.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE PV_FACTURA_ENC SET PORCENTAJE_IVA = 100, MONTO_EFECTIVO = 0, TASA_DOLAR = 0.0000001;")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
}

// So are those of the reservations' quantities and keys, of the stock of locations and warehouses
// and of the entry sequence counter, which every line of a sale writes.
TEST_F(FacturasTienda, LasReglasDeLaReservaYLaExistenciaSiguenASuCampo)
{
    const QString tablas = QStringLiteral("'pv_factura_reserva'::regclass, 'pv_ubicacion_producto'::regclass, "
                                          "'pv_bodega_producto'::regclass, 'pv_factura_secuencia'::regclass");
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT string_agg(conname, ',' ORDER BY conname) FROM pg_constraint WHERE conrelid IN (%1) AND contype = 'c'")
                            .arg(tablas)),
              QString());
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                  QStringLiteral("1"), QStringLiteral("'UNI'")));
    // Only the rules answer: the login may write the rows and no trigger stands in the way.
    const QString nombres = QStringLiteral("PV_FACTURA_RESERVA, PV_UBICACION_PRODUCTO, PV_BODEGA_PRODUCTO, PV_FACTURA_SECUENCIA");
    bd->Ejecuta(QStringLiteral("GRANT UPDATE ON %1 TO \"%2\"; ALTER TABLE PV_FACTURA_RESERVA DISABLE TRIGGER USER")
                    .arg(nombres, bd->Usuario()));
    const auto deshace = qScopeGuard([&nombres] {
        bd->Ejecuta(QStringLiteral("ALTER TABLE PV_FACTURA_RESERVA ENABLE TRIGGER USER; REVOKE UPDATE ON %1 FROM \"%2\"")
                        .arg(nombres, bd->Usuario()));
    });
    const std::pair<const char*, const char*> casos[] = {
        {"PV_FACTURA_RESERVA", "RESERVA_UM = -1"},        {"PV_FACTURA_RESERVA", "RESERVA_ST = 'NaN'"},
        {"PV_UBICACION_PRODUCTO", "DISPONIBLE_UP = 'NaN'"}, {"PV_UBICACION_PRODUCTO", "RESERVA_UP = 'NaN'"},
        {"PV_UBICACION_PRODUCTO", "TRANSITO_UP = 'NaN'"},   {"PV_BODEGA_PRODUCTO", "DISPONIBLE_BP = 'NaN'"},
        {"PV_BODEGA_PRODUCTO", "RESERVA_BP = 'NaN'"},       {"PV_BODEGA_PRODUCTO", "TRANSITO_BP = 'NaN'"},
        {"PV_FACTURA_SECUENCIA", "ULTIMA_SECUENCIA = -1"},  {"PV_FACTURA_SECUENCIA", "SECUENCIA_CONTINUA = -1"},
        {"PV_FACTURA_RESERVA", "CODIGO_BODEGA = ' '"},    {"PV_FACTURA_RESERVA", "CODIGO_UBICA = ' '"},
        {"PV_FACTURA_RESERVA", "CODIGO_UM = ' '"},        {"PV_FACTURA_SECUENCIA", "CODIGO_EMPRESA = ' '"},
        {"PV_FACTURA_SECUENCIA", "CODIGO_SUCURSAL = ' '"},
    };
    for (const auto& [tabla, cambio] : casos) Rechaza_Valor_Del_Campo(QLatin1String(tabla), cambio);
    // The values the rules allow are written.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE PV_FACTURA_RESERVA SET RESERVA_UM = 0, RESERVA_ST = 0;")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // Back as the stock has it, so that removing the reservation gives its unit back.
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_RESERVA SET RESERVA_UM = 1, RESERVA_ST = 1"));
}

// A writer that is not the database's own functions (here a login given the tables' write rights)
// passes the guard of an order's rows only within what the till may do: a store user with the
// orders' right changes an order, never its state nor what the closing, the end of day and the
// authorisation record; once invoiced, only its print count.
TEST_F(FacturasTienda, LasFilasDeUnPedidoSoloLasCambiaQuienPuedeYMientrasEsPedido)
{
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    bd->Ejecuta(QStringLiteral("GRANT UPDATE ON PV_FACTURA_ENC, PV_FACTURA_DET TO \"%1\", \"%2\"").arg(bd->Usuario(), sin_derecho));
    const auto deshace = qScopeGuard([] {
        bd->Ejecuta(QStringLiteral("REVOKE UPDATE ON PV_FACTURA_ENC, PV_FACTURA_DET FROM \"%1\", \"%2\"").arg(bd->Usuario(), sin_derecho));
    });
    const QString enc = QStringLiteral("UPDATE PV_FACTURA_ENC SET %1 WHERE SECUENCIA_INGRESO = ") + s;
    const QString det = QStringLiteral("UPDATE PV_FACTURA_DET SET DESCUENTO_PRODUCTO = DESCUENTO_PRODUCTO WHERE SECUENCIA_INGRESO = ") + s;
    const QString facturada = QStringLiteral("La transacción %1 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION").arg(s);
    const QString registra =
        QStringLiteral("El cuadre, el envío a central y la autorización de la transacción solo los registra la base de datos");
    Comprueba_Rechazo(*bd, dialogos,
                      {enc.arg(QStringLiteral("ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 5")),
                       QStringLiteral("Solo la facturación del punto de venta convierte un pedido en factura")});
    Comprueba_Rechazo(*bd, dialogos, {enc.arg(QStringLiteral("ACTUALIZADO_A_CENTRAL = 1")), registra});
    // The same statements the guard lets through.
    EXPECT_TRUE(Ejecuta_SQL(enc.arg(QStringLiteral("NOMBRE_FACTURA = 'Otro'")) + QLatin1Char(';')))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Ejecuta_SQL(det + QLatin1Char(';'))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = ") + s),
              QStringLiteral("Otro"));
    {
        // A store user without the orders' right.
        Sesion ajena(bd->Nombre(), sin_derecho, bd->Clave());
        ASSERT_TRUE(ajena.Conectada());
        QString error;
        EXPECT_FALSE(ajena.Ejecuta(det, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para operar pedidos"))) << error.toStdString();
    }
    // Invoiced (by the owner, as invoicing does).
    bd->Ejecuta(enc.arg(QStringLiteral("ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 5")));
    Comprueba_Rechazo(*bd, dialogos, {det, facturada});
    Comprueba_Rechazo(*bd, dialogos, {enc.arg(QStringLiteral("NOMBRE_FACTURA = 'Otra vez'")), facturada});
    EXPECT_TRUE(Ejecuta_SQL(enc.arg(QStringLiteral("CORR_IMPRESION = 1")) + QLatin1Char(';')))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
}

// The checks every call of a sale makes many times over set no search path of their own (each
// setting is undone at the end of the call and makes the caller's plans look their names up
// again); they name what is not built in by its schema, so a session's own path, even one that
// puts a schema of look-alike functions first, gets the same answers and the same refusals.
TEST_F(FacturasTienda, LosChequeosDeCadaLlamadaNoCambianElCaminoDeBusqueda)
{
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT count(*) FROM pg_proc WHERE proname IN ('kvl_normaliza_codigo', 'kvl_valida_numero', 'kvl_valida_porcentaje', "
                  "'kvl_valida_tasa', 'kvl_valida_cantidad_linea', 'kvl_valida_reserva', 'kvl_valida_fecha', 'pv_valida_pedido', "
                  "'pv_valida_secuencia', 'kvl_valida_texto', 'kvl_texto_opcional', 'kvl_codigo_opcional', 'kvl_valida_efectivo', "
                  "'kvl_valida_monto', 'kvl_valida_entero', 'kvl_valida_tarjeta', 'kvl_enmascara_tarjeta', 'kvl_valida_largo_tarjeta', "
                  "'kvl_valida_llave', 'kvl_valida_datos_pago', 'kvl_valida_secuencia_otro', 'kvl_valida_vencimiento_emisor', "
                  "'kvl_valida_pago_otro', 'kvl_cantidad_con_decimales', 'pv_sucursal_de_empresa', 'pv_bloquea_pedido', "
                  "'pv_inicia_pago', 'pv_precio_nivel', 'pv_precio_lista', 'pv_valores_linea', 'pv_iva_del_pedido', 'kvl_exige', "
                  "'kvl_valida_empresa', 'pv_factura_det_servicio', 'pv_factura_reserva_fila', 'pv_factura_fila_de_pedido', "
                  "'pv_factura_protegida', 'pv_valida_sucursal', 'kvl_normaliza_nit', 'pv_toma_secuencia', "
                  "'kvl_momento', 'kvl_serie_rechazo', 'kvl_valida_serie_numera', 'pv_valida_opera_facturas', "
                  "'pv_bloquea_transaccion', 'pv_toma_siguiente_secuencia', 'pv_secuencia_marca', "
                  "'kvl_valida_porcentaje_general', 'kvl_valida_tasa_general', 'kvl_valida_efectivo_general', "
                  "'kvl_valida_cantidad_linea_general', 'kvl_cantidad_con_decimales_general', 'pv_valida_secuencia_general', 'pv_es_secuencia_usual') "
                  "AND proconfig IS NULL")),
              QStringLiteral("54"));
    bd->Ejecuta(QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS parecidas; GRANT USAGE ON SCHEMA parecidas TO PUBLIC;"
        "CREATE OR REPLACE FUNCTION parecidas.upper(text) RETURNS text LANGUAGE sql AS $$ SELECT 'X' $$;"
        "CREATE OR REPLACE FUNCTION parecidas.btrim(text) RETURNS text LANGUAGE sql AS $$ SELECT '' $$;"
        "CREATE OR REPLACE FUNCTION parecidas.trunc(numeric) RETURNS numeric LANGUAGE sql AS $$ SELECT 0.5 $$;"
        "CREATE OR REPLACE FUNCTION parecidas.round(numeric, integer) RETURNS numeric LANGUAGE sql AS $$ SELECT 0 $$;"
        "CREATE OR REPLACE FUNCTION parecidas.left(text, integer) RETURNS text LANGUAGE sql AS $$ SELECT 'x' $$;"
        "CREATE OR REPLACE FUNCTION parecidas.lower(text) RETURNS text LANGUAGE sql AS $$ SELECT 'nadie' $$;"
        "CREATE OR REPLACE FUNCTION parecidas.kvl_es_invisible(text) RETURNS boolean LANGUAGE sql AS $$ SELECT true $$;"
        "CREATE OR REPLACE FUNCTION parecidas.kvl_valida_numero(numeric, text) RETURNS void LANGUAGE sql AS $$ SELECT $$;"
        // A collation named as the bytes' one, whose capitals are Turkish (i becomes İ).
        "CREATE COLLATION IF NOT EXISTS parecidas.\"C\" (provider = icu, locale = 'tr-TR');"));
    const auto deshace = qScopeGuard([] { bd->Ejecuta(QStringLiteral("DROP SCHEMA parecidas CASCADE")); });
    Sesion caja(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    const std::pair<const char*, const char*> casos[] = {
        {"SELECT public.kvl_normaliza_codigo(' cam001 ', 'del producto', 30)", "CAM001"},
        {"SELECT public.kvl_normaliza_codigo('cami', 'del producto', 30)", "CAMI"},
        {"SELECT public.kvl_normaliza_codigo(E'caf\\u00e9', 'del producto', 30) = public.kvl_normaliza_codigo(E'cafe\\u0301', 'del producto', 30)",
         "t"},
        {"SELECT public.kvl_normaliza_codigo(E' \\u00e1rbol ', 'del producto', 30)", "ÁRBOL"},
        {"SELECT public.pv_valida_secuencia(7)", "7"},
        {"SELECT public.kvl_valida_cantidad_linea('P1', 2.123456, 1)", "2.12346"},
        {"SELECT (public.kvl_valida_reserva(' pri ', 'a-01', 'cam001', 'uni', 'uni', 2)).p_codigo_bodega", "PRI"},
        {"SELECT public.kvl_valida_porcentaje(101, 'el descuento')", "El descuento debe estar entre 0 y 100"},
        {"SELECT public.kvl_valida_tasa(0, 1, 'la tasa de cambio')", "La tasa de cambio debe ser mayor que cero"},
        {"SELECT public.kvl_valida_fecha(DATE '1899-12-31', 'la fecha')", "La fecha debe estar entre los años 1900 y 2099"},
        {"SELECT public.kvl_normaliza_codigo('   ', 'del producto', 30)", "Debe ingresar el código del producto"},
        {"SELECT public.kvl_normaliza_codigo(E'\\u00a0\\u2003', 'del producto', 30)", "Debe ingresar el código del producto"},
        {"SELECT public.kvl_normaliza_codigo(E'a\\tb', 'del producto', 30)", "El código del producto contiene caracteres no válidos"},
        {"SELECT public.kvl_normaliza_codigo('ABCDEF', 'de la sucursal')", "El código de la sucursal no puede tener más de 5 caracteres"},
        {"SELECT public.kvl_valida_numero('-Infinity', 'el monto')", "El monto no es un número válido"},
        {"SELECT public.pv_valida_secuencia(2.5)", "El correlativo de la transacción debe ser un número entero mayor a cero"},
        {"SELECT public.pv_valida_secuencia('NaN')", "El correlativo de la transacción no es un número válido"},
        {"SELECT public.pv_valida_pedido('F', 9, 'modificar')", "La transacción 9 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION"},
        {"SELECT public.kvl_valida_texto('Ciudad', 'la dirección')", "Ciudad"},
        {"SELECT public.kvl_texto_opcional('Cliente', 'el nombre')", "Cliente"},
        {"SELECT public.kvl_codigo_opcional(' visa ', 'del emisor', 5)", "VISA"},
        {"SELECT public.kvl_valida_monto(5.555, 'el monto de la tarjeta')", "5.56"},
        {"SELECT public.kvl_valida_entero(3, 'el número de autorización', true)", "3"},
        {"SELECT public.kvl_valida_tarjeta(' 4111-1111 1111-1111 ')", "411111******1111"},
        {"SELECT public.kvl_valida_llave(' 2026-12-15 ', 'F', 'Fecha')", "2026-12-15"},
        {"SELECT public.kvl_valida_efectivo(-1)", "El monto en efectivo debe ser un número no negativo"},
        {"SELECT public.kvl_cantidad_con_decimales('P1', 2.50, 1)", "2.50"},
        {"SELECT public.kvl_cantidad_con_decimales('P1', 2.5, 0)", "La cantidad del producto P1 admite como máximo 0 decimales"},
        {"SELECT public.pv_sucursal_de_empresa('01', ' 01 ')", "01"},
        {"SELECT public.pv_valida_sucursal('01', ' 01 ')", "01"},
        {"SELECT public.pv_valida_sucursal('01', '09')", "La sucursal 09 no existe"},
        {"SELECT public.kvl_normaliza_nit(' cf ')", "CF"},
        {"SELECT public.kvl_normaliza_nit(E'\\u00a0')", "Debe ingresar el N.I.T. del cliente"},
        {"SELECT public.kvl_normaliza_nit(repeat('1', 26))", "El N.I.T. del cliente no puede tener más de 25 caracteres"},
        {"SELECT public.pv_toma_secuencia('01', '01', 1)", "Usted no posee acceso para operar pedidos"},
        {"SELECT public.pv_toma_siguiente_secuencia('01', '01')", "Usted no posee acceso para operar pedidos"},
        {"SELECT public.pv_secuencia_marca('01   ', ' 01  ', 7)", "|01/ 01/7|"},
        {"SELECT public.kvl_momento() BETWEEN localtimestamp - interval '1 hour' AND localtimestamp", "t"},
        {"SELECT public.kvl_serie_rechazo('01', '01', 'A', 'X')",
         "Quien numera la serie debe ser C (la oficina central) o V (un punto de venta)"},
        {"SELECT public.kvl_valida_serie_numera('01', '01', 'ZZ ', 'V')",
         "La serie ZZ no es de ningún punto de venta de la sucursal 01: la numera la oficina central, IMPOSIBLE GENERAR LA FACTURA"},
        {"SELECT 'pasa' FROM (SELECT public.kvl_exige('PED', '01', 'Usted no posee acceso para operar pedidos')) x", "pasa"},
        {"SELECT public.kvl_valida_empresa('ZZ')", "La empresa ZZ no existe"},
        // A value that is not a number is named so, not as one out of range.
        {"SELECT public.kvl_valida_porcentaje('NaN', 'el descuento')", "El descuento no es un número válido"},
        {"SELECT public.kvl_valida_tasa('-Infinity', 1, 'la tasa de cambio')", "La tasa de cambio no es un número válido"},
        {"SELECT public.kvl_valida_efectivo('Infinity')", "El monto en efectivo no es un número válido"},
        {"SELECT public.kvl_valida_cantidad_linea('P1', '-Infinity', 1)", "La cantidad no es un número válido"},
        {"SELECT public.kvl_valida_cantidad_linea('P1', -1, 1)", "La cantidad del producto P1 no puede ser negativa"},
        {"SELECT public.kvl_valida_cantidad_linea('P1', 10000000000, 1)", "La cantidad no puede ser mayor a 9999999999.99999"},
        {"SELECT public.pv_valida_secuencia('Infinity')", "El correlativo de la transacción no es un número válido"},
        // Each end of a range, and a missing value, as the checks answered them before.
        {"SELECT public.pv_valida_secuencia(2147483647)", "2147483647"},
        {"SELECT public.pv_valida_secuencia(2147483648)", "El correlativo de la transacción debe ser un número entero mayor a cero"},
        {"SELECT public.pv_valida_secuencia(NULL)", "Debe indicar el correlativo de la transacción"},
        {"SELECT public.kvl_valida_porcentaje(100, 'el descuento') || ' ' || public.kvl_valida_porcentaje(NULL, 'el descuento')", "100 0"},
        {"SELECT public.kvl_valida_tasa(NULL, 7.5, 'la tasa de cambio')", "7.5"},
        {"SELECT public.kvl_valida_efectivo(NULL) || ' ' || public.kvl_valida_efectivo(0)", "0 0"},
        {"SELECT public.kvl_valida_cantidad_linea('P1', 9999999999, 2)",
         "La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999"},
        {"SELECT public.kvl_cantidad_con_decimales('P1', 'NaN', 0)", "NaN"},
        {"SELECT public.kvl_valida_monto('NaN', 'el monto de la tarjeta')", "El monto de la tarjeta no es un número válido"},
        {"SELECT public.kvl_valida_monto('-Infinity', 'el monto de la tarjeta')", "El monto de la tarjeta no es un número válido"},
        {"SELECT public.kvl_valida_monto(-1, 'el monto de la tarjeta')", "El monto de la tarjeta debe estar entre 0 y 9,999,999,999.99"},
        {"SELECT public.kvl_valida_entero('NaN', 'el número de autorización', true)", "El número de autorización no es un número válido"},
        {"SELECT public.kvl_valida_entero('Infinity', 'el número de autorización', true)", "El número de autorización no es un número válido"},
        {"SELECT public.kvl_valida_entero(2.5, 'el número de autorización', true)",
         "El número de autorización debe ser un número entero entre 0 y 2147483647"},
    };
    for (const char* camino : {"DEFAULT", "parecidas, pg_catalog, public"}) {
        ASSERT_TRUE(caja.Ejecuta(QStringLiteral("SET search_path = %1").arg(QLatin1String(camino))));
        for (const auto& [sql, esperado] : casos) {
            QString error, valor;
            const bool hecho = caja.Ejecuta(QString::fromUtf8(sql), &error, &valor);
            EXPECT_TRUE(hecho ? valor == QString::fromUtf8(esperado) : error.contains(QString::fromUtf8(esperado)))
                << camino << ": " << sql << " -> " << (hecho ? valor : error).toStdString();
        }
    }
}

TEST_F(FacturasTienda, UnaReservaQueNoSePuedeHacerNoEscribeNada)
{
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("8")));
    Llama(Det(s, QStringLiteral("'REP001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    auto r = [&s](const char* bodega, const char* ubica, const char* producto, const char* um, const char* cantidad,
                  const char* linea, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + Reserva(s, QString::fromUtf8(bodega), QString::fromUtf8(ubica), QString::fromUtf8(producto),
                                                          QString::fromUtf8(um), QString::fromUtf8(cantidad), QString::fromUtf8(linea)),
                       QString::fromUtf8(mensaje)};
    };
    const std::vector<Rechazo> casos = {
        r("'PRI'", "'A-01'", "'CAM001'", "'CAJA'", "1", "'UNI'", "El producto CAM001 no tiene la unidad de medida CAJA"),
        r("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "1", "'CAJA'", "La transacción 1 no tiene el producto CAM001 en la unidad de medida CAJA"),
        // The product's decimals are checked before the line is looked for.
        r("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "1.5", "'CAJA'", "La cantidad del producto CAM001 admite como máximo 0 decimales"),
        {QStringLiteral("SELECT ") + Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("2.5")),
         QStringLiteral("La cantidad del producto CAM001 admite como máximo 0 decimales")},
        r("'OTR'", "'O-1'", "'CAM001'", "'UNI'", "1", "'UNI'", "La bodega OTR no es una bodega del punto de venta"),
        r("'PRI'", "'Z-99'", "'CAM001'", "'UNI'", "1", "'UNI'", "La ubicación Z-99 no existe en la bodega PRI"),
        r("'ALM'", "'R-01'", "'CAM001'", "'UNI'", "7", "'UNI'",
          "No hay existencia suficiente del producto CAM001 en la bodega ALM, ubicación R-01 para reservar"),
        r("'PRI'", "'B-01'", "'CAM001'", "'UNI'", "1", "'UNI'",
          "No hay existencia suficiente del producto CAM001 en la bodega PRI, ubicación B-01 para reservar"),
        r("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "-1", "'UNI'", "La cantidad a reservar debe estar entre 0 y 9999999999.99999"),
        r("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "'NaN'", "'UNI'", "La cantidad a reservar no es un número válido"),
        r("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "NULL", "'UNI'", "Debe ingresar la cantidad a reservar"),
        r("' '", "'A-01'", "'CAM001'", "'UNI'", "1", "'UNI'", "Debe ingresar el código de la bodega"),
        r("'PRI'", "'A-01'", "'REP001'", "'UNI'", "1", "'UNI'", "El producto REP001 es un servicio: no se reserva"),
        // No login's statement reserves.
        {QStringLiteral("INSERT INTO PV_FACTURA_RESERVA VALUES ('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'CAJA', 'UNI', 1, 1)").arg(s), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_reserva")},
        {QStringLiteral("INSERT INTO PV_FACTURA_RESERVA VALUES ('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'UNI', 'CAJA', 1, 1)").arg(s), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_reserva")},
        {QStringLiteral("SELECT PV_Elimina_Reserva('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'UNI')").arg(s),
         QStringLiteral("La reserva que desea eliminar no existe")},
        {QStringLiteral("SELECT PV_Elimina_Linea('01', '01', %1, 'CAM001', 'CAJA')").arg(s),
         QStringLiteral("La transacción 1 no tiene el producto CAM001 en la unidad de medida CAJA")},
    };
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, c);
    }
    // A statement that reserves written directly takes its stock quantity from the unit, whatever
    // it was sent with.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_RESERVA VALUES ('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'UNI', "
                                           "'UNI', 3, 99);")
                                .arg(s));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:8:8:3 2:REP001:UNI:1:1:1"));
}

// A reservation saved again with its key replaces the stored one's quantity, up or down: the line
// and the stock move by the difference only; a replacement the location cannot serve is refused
// and leaves the stored one; a quantity of 0 removes it.
TEST_F(FacturasTienda, UnaReservaGuardadaDeNuevoSeReemplaza)
{
    const QString inicial = Existencias();
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("30")));
    auto reserva = [&s](const char* cantidad) {
        return Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                       QString::fromUtf8(cantidad), QStringLiteral("'UNI'"));
    };
    const QString punto = QStringLiteral(
        "SELECT (SELECT DISPONIBLE_UP::float8 || '+' || RESERVA_UP::float8 FROM PV_UBICACION_PRODUCTO "
        "         WHERE CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'CAM001') || ' ' || "
        "       (SELECT DISPONIBLE_BP::float8 || '+' || RESERVA_BP::float8 FROM PV_BODEGA_PRODUCTO "
        "         WHERE CODIGO_BODEGA = 'PRI' AND CODIGO_PRODUCTO = 'CAM001') || ' ' || "
        "       (SELECT string_agg(RESERVA_UM::float8 || '/' || RESERVA_ST::float8, ' ') FROM PV_FACTURA_RESERVA)");
    EXPECT_EQ(Llama(reserva("2")), QStringLiteral("28.00000"));
    EXPECT_EQ(bd->Valor(punto), QStringLiteral("22+2 22+2 2/2"));
    EXPECT_EQ(Llama(reserva("5")), QStringLiteral("25.00000"));
    EXPECT_EQ(bd->Valor(punto), QStringLiteral("19+5 19+5 5/5"));
    EXPECT_EQ(Llama(reserva("1")), QStringLiteral("29.00000"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:30:30:1"));
    EXPECT_EQ(bd->Valor(punto), QStringLiteral("23+1 23+1 1/1"));
    {
        SCOPED_TRACE("a replacement the location cannot serve");
        Comprueba_Rechazo(*bd, dialogos,
                          Rechazo{QStringLiteral("SELECT ") + reserva("25"),
                                  QStringLiteral("No hay existencia suficiente del producto CAM001 en la bodega PRI, ubicación A-01 "
                                                 "para reservar")});
    }
    EXPECT_EQ(bd->Valor(punto), QStringLiteral("23+1 23+1 1/1"));
    EXPECT_EQ(Llama(reserva("0")), QStringLiteral("30.00000"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:30:30:0"));
    EXPECT_EQ(Existencias(), inicial);
}

// A reservation never takes its line past its quantity, whether it is new, a replacement or in
// another unit: it is refused naming the line and what it still lacks, before the location's stock
// is looked at, and nothing is written. Exactly what a line lacks is taken.
TEST_F(FacturasTienda, UnaReservaNoPasaDeSuLinea)
{
    const QString inicial = Existencias();
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("5")));
    Llama(Det(s, QStringLiteral("'CAM003'"), QStringLiteral("'CAJA'"), QStringLiteral("2")));
    auto reserva = [&s](const char* bodega, const char* ubica, const char* producto, const char* um, const char* cantidad,
                        const char* linea) {
        return Reserva(s, QString::fromUtf8(bodega), QString::fromUtf8(ubica), QString::fromUtf8(producto), QString::fromUtf8(um),
                       QString::fromUtf8(cantidad), QString::fromUtf8(linea));
    };
    auto pasa = [](const char* producto, const char* um, const char* pendiente) {
        return QStringLiteral("La reserva del producto %1 en %2 no puede pasar de la cantidad pedida: pendiente de reserva %3 "
                              "en unidades de existencia")
            .arg(QLatin1String(producto), QLatin1String(um), QLatin1String(pendiente));
    };
    EXPECT_EQ(Llama(reserva("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "2", "'UNI'")), QStringLiteral("3.00000"));
    EXPECT_EQ(Llama(reserva("'PRI'", "'A-01'", "'CAM003'", "'UNI'", "18", "'CAJA'")), QStringLiteral("6.00000"));
    const Rechazo casos[] = {
        {QStringLiteral("SELECT ") + reserva("'ALM'", "'R-01'", "'CAM001'", "'UNI'", "4", "'UNI'"), pasa("CAM001", "UNI", "3")},
        {QStringLiteral("SELECT ") + reserva("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "6", "'UNI'"), pasa("CAM001", "UNI", "3")},
        // A box is 12 units.
        {QStringLiteral("SELECT ") + reserva("'PRI'", "'A-01'", "'CAM003'", "'CAJA'", "1", "'CAJA'"), pasa("CAM003", "CAJA", "6")},
        // B-01 has no CAM001: the line speaks first.
        {QStringLiteral("SELECT ") + reserva("'PRI'", "'B-01'", "'CAM001'", "'UNI'", "4", "'UNI'"), pasa("CAM001", "UNI", "3")},
    };
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, c);
    }
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:5:5:2 2:CAM003:CAJA:2:24:18"));
    EXPECT_EQ(Llama(reserva("'ALM'", "'R-01'", "'CAM001'", "'UNI'", "3", "'UNI'")), QStringLiteral("0.00000"));
    EXPECT_EQ(Llama(reserva("'PRI'", "'A-01'", "'CAM003'", "'UNI'", "24", "'CAJA'")), QStringLiteral("0.00000"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:5:5:5 2:CAM003:CAJA:2:24:24"));
    // A line wholly reserved takes nothing more.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + reserva("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "3", "'UNI'"), pasa("CAM001", "UNI", "0")});
    for (const auto& r : {reserva("'PRI'", "'A-01'", "'CAM001'", "'UNI'", "0", "'UNI'"), reserva("'ALM'", "'R-01'", "'CAM001'", "'UNI'", "0", "'UNI'"),
                          reserva("'PRI'", "'A-01'", "'CAM003'", "'UNI'", "0", "'CAJA'")})
        Llama(r);
    EXPECT_EQ(Existencias(), inicial);
}

TEST_F(FacturasTienda, DosCajasNoReservanLaMismaMercaderia)
{
    const QString s1 = Llama(Enc(1));
    const QString s2 = Llama(Enc(1));
    Llama(Det(s1, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("4")));
    Llama(Det(s2, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("4")));
    Sesion a(bd->Nombre(), bd->Usuario(), bd->Clave());
    Sesion b(bd->Nombre(), bd->Usuario(), bd->Clave());
    // ALM/R-01 has 6: A takes 4 and holds its save open; B asks for 4 more and waits.
    ASSERT_TRUE(a.Ejecuta(QStringLiteral("BEGIN; SELECT ")
                          + Reserva(s1, QStringLiteral("'ALM'"), QStringLiteral("'R-01'"), QStringLiteral("'CAM001'"),
                                    QStringLiteral("'UNI'"), QStringLiteral("4"), QStringLiteral("'UNI'"))));
    QString error_b;
    EXPECT_FALSE(Espera_Al_Primero(bd, a, b,
                                   QStringLiteral("SELECT ")
                                       + Reserva(s2, QStringLiteral("'ALM'"), QStringLiteral("'R-01'"), QStringLiteral("'CAM001'"),
                                                 QStringLiteral("'UNI'"), QStringLiteral("4"), QStringLiteral("'UNI'")),
                                   &error_b));
    EXPECT_TRUE(error_b.contains(QStringLiteral("No hay existencia suficiente del producto CAM001 en la bodega ALM, ubicación R-01")))
        << error_b.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 || '+' || RESERVA_UP::float8 FROM PV_UBICACION_PRODUCTO "
                                       "WHERE CODIGO_BODEGA = 'ALM' AND CODIGO_PRODUCTO = 'CAM001'")),
              QStringLiteral("2+4"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:4:4:4 1:CAM001:UNI:4:4:0"));
}

// One till invoices an order of CAM001 while another reserves CAM001 for its own: each takes the
// location's row and the warehouse's in the same order, so the second waits for the first instead
// of both waiting for each other. The moment is reached by locks: the warehouse's row is held
// while the invoice comes to wait for it, then the reservation comes to wait too.
TEST_F(FacturasTienda, FacturarYReservarElMismoProductoNoSeBloqueanEntreSi)
{
    const QString s1 = Llama(Enc(1));
    Llama(Det(s1, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    Llama(Reserva(s1, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                  QStringLiteral("1"), QStringLiteral("'UNI'")));
    const QString total = bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s1));
    Llama(Enc(3, s1, {{QStringLiteral("p_monto_efectivo"), total}}));
    const QString s2 = Llama(Enc(1));
    Llama(Det(s2, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    // The invoice takes its reserved unit out of the stock, the second order reserves one more.
    const QString existencia = QStringLiteral(
        "SELECT %1 FROM PV_UBICACION_PRODUCTO u JOIN PV_BODEGA_PRODUCTO b USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) "
        "WHERE CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'CAM001'");
    const QString esperada = bd->Valor(existencia.arg(QStringLiteral(
        "concat_ws('|', DISPONIBLE_UP - 1, RESERVA_UP, DISPONIBLE_BP - 1, RESERVA_BP)")));

    Sesion factura(bd->Nombre(), bd->Usuario(), bd->Clave());
    Sesion reserva(bd->Nombre(), bd->Usuario(), bd->Clave());
    // The superuser's connection holds the warehouse's row in a transaction, whose view of the
    // server's activity stays as it first read it: a third session of the cashier watches.
    Sesion mira(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(factura.Conectada() && reserva.Conectada() && mira.Conectada());
    const QString pid_factura = factura.Valor(QStringLiteral("SELECT pg_backend_pid()"));
    const QString pid_reserva = reserva.Valor(QStringLiteral("SELECT pg_backend_pid()"));
    bd->Ejecuta(QStringLiteral("BEGIN; SELECT 1 FROM PV_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' "
                               "AND CODIGO_PRODUCTO = 'CAM001' FOR UPDATE"));
    QString error_factura, error_reserva;
    bool hecha_factura = false, hecha_reserva = false;
    std::atomic<bool> termino_factura{false}, termino_reserva{false};
    std::thread caja_factura([&] {
        hecha_factura = factura.Ejecuta(QStringLiteral("SELECT PV_Facturacion('01', '01', 'CAJA1', %1, 'A')").arg(s1), &error_factura);
        termino_factura = true;
    });
    EXPECT_TRUE(Espera_Bloqueo(mira, pid_factura, termino_factura)) << "the invoice did not wait for the warehouse's row";
    std::thread caja_reserva([&] {
        hecha_reserva = reserva.Ejecuta(QStringLiteral("SELECT ")
                                            + Reserva(s2, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"),
                                                      QStringLiteral("'UNI'"), QStringLiteral("1"), QStringLiteral("'UNI'")),
                                        &error_reserva);
        termino_reserva = true;
    });
    EXPECT_TRUE(Espera_Bloqueo(mira, pid_reserva, termino_reserva)) << "the reservation did not wait";
    bd->Ejecuta(QStringLiteral("COMMIT"));
    caja_factura.join();
    caja_reserva.join();
    EXPECT_TRUE(hecha_factura) << error_factura.toStdString();
    EXPECT_TRUE(hecha_reserva) << error_reserva.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s1)),
              QStringLiteral("F"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:1:1:1 1:CAM001:UNI:1:1:1"));
    EXPECT_EQ(bd->Valor(existencia.arg(QStringLiteral("concat_ws('|', DISPONIBLE_UP, RESERVA_UP, DISPONIBLE_BP, RESERVA_BP)"))),
              esperada);
}

// What the procedures refuse, with the text the user reads and nothing written. Transaction 1
// exists with a line of CAM001 in units.
class PedidoTiendaRechazado : public FacturasTienda, public ::testing::WithParamInterface<Rechazo> {
protected:
    void SetUp() override
    {
        FacturasTienda::SetUp();
        Llama(Enc(1));
        Llama(Det(QStringLiteral("1"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    }
};

TEST_P(PedidoTiendaRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

std::vector<Rechazo> Rechazos()
{
    auto e = [](int modo, const char* secuencia, const Valores& cambios, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + Enc(modo, QString::fromUtf8(secuencia), cambios), QString::fromUtf8(mensaje)};
    };
    auto c = [](const char* nombre, const char* valor) { return Valores{{QString::fromUtf8(nombre), QString::fromUtf8(valor)}}; };
    auto d = [](const char* producto, const char* um, const char* cantidad, const char* corr, const char* descuento,
                const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + Det(QStringLiteral("1"), QString::fromUtf8(producto), QString::fromUtf8(um),
                                                      QString::fromUtf8(cantidad), QString::fromUtf8(corr), QString::fromUtf8(descuento)),
                       QString::fromUtf8(mensaje)};
    };
    // The line, the reservation and a payment check the company and the branch of the order they
    // write into as the order's header does.
    auto o = [](const char* empresa, const char* sucursal, const char* mensaje) {
        std::vector<Rechazo> r;
        for (const char* llamada : {"abc_PV_FACTURA_DET(%1, %2, 1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM001', 'UNI', 1)",
                                    "PV_Graba_Reserva(%1, %2, 1, 'PRI', 'A-01', 'CAM001', 'UNI', 1, 'UNI')",
                                    "abc_PV_FACTURA_TC(1, %1, %2, 1, '4111111111111111', Null, Null, Null, 1)"})
            r.push_back({QStringLiteral("SELECT ") + QString::fromLatin1(llamada).arg(QString::fromLatin1(empresa), QString::fromLatin1(sucursal)),
                         QString::fromUtf8(mensaje)});
        return r;
    };
    std::vector<Rechazo> de_la_orden;
    for (const auto& casos : {o("NULL", "'01'", "Debe indicar la empresa"), o("' '", "'01'", "Debe indicar la empresa"),
                              o("'09'", "'01'", "La empresa 09 no existe"), o("'01'", "'02'", "La sucursal 02 no existe"),
                              o("'01'", "NULL", "Debe ingresar el código de la sucursal")})
        de_la_orden.insert(de_la_orden.end(), casos.begin(), casos.end());
    std::vector<Rechazo> todos = {
        e(4, "1", {}, "Modo de mantenimiento no válido: 4"),
        e(0, "1", {}, "Modo de mantenimiento no válido: 0"),
        e(1, "NULL", c("p_codigo_empresa", "'09'"), "La empresa 09 no existe"),
        e(3, "1", c("p_codigo_empresa", "NULL"), "Debe indicar la empresa"),
        e(1, "NULL", c("p_codigo_sucursal", "'02'"), "La sucursal 02 no existe"),
        e(3, "99", {}, "La transacción 99 que desea modificar no existe"),
        e(2, "99", {}, "La transacción 99 que desea eliminar no existe"),
        e(3, "1.5", {}, "El correlativo de la transacción debe ser un número entero mayor a cero"),
        e(3, "NULL", {}, "Debe indicar el correlativo de la transacción"),
        e(1, "NULL", c("p_codigo_punto_venta", "'CAJA9'"), "El punto de venta CAJA9 no existe"),
        e(1, "NULL", c("p_codigo_punto_venta", "NULL"), "Debe ingresar el código del punto de venta"),
        e(1, "NULL", c("p_fecha_factura", "DATE '1899-12-31'"), "La fecha de la transacción debe estar entre los años 1900 y 2099"),
        e(1, "NULL", c("p_fecha_factura", "DATE 'infinity'"), "La fecha de la transacción debe estar entre los años 1900 y 2099"),
        e(1, "NULL", c("p_porcentaje_iva", "-1"), "El porcentaje de IVA debe estar entre 0 y 100"),
        e(1, "NULL", c("p_descuento_cliente", "101"), "El descuento del cliente debe estar entre 0 y 100"),
        e(1, "NULL", c("p_descuento_dispositivo", "'NaN'"), "El descuento del dispositivo no es un número válido"),
        e(1, "NULL", {{QStringLiteral("p_descuento_cliente"), QStringLiteral("60")},
                      {QStringLiteral("p_descuento_dispositivo"), QStringLiteral("50")},
                      {QStringLiteral("p_descuento_transaccion"), QStringLiteral("NULL")}},
          "El descuento aplicado en la transacción debe estar entre 0 y 100"),
        e(1, "NULL", c("p_nit_cliente", "' '"), "Debe ingresar el N.I.T. del cliente"),
        e(1, "NULL", c("p_codigo_cliente", "NULL"), "Debe ingresar el cliente"),
        // A value that is not a number is named so, not as a customer that does not exist.
        e(1, "NULL", c("p_codigo_cliente", "'NaN'"), "El código del cliente no es un número válido"),
        e(1, "NULL", c("p_codigo_cliente", "'-Infinity'"), "El código del cliente no es un número válido"),
        e(1, "NULL", c("p_codigo_cliente", "2147483648"), "El cliente 2147483648 con N.I.T. 1234567-8 no existe"),
        e(3, "1", c("p_codigo_cliente", "2"), "El cliente 2 con N.I.T. 1234567-8 no existe"),
        e(1, "NULL", c("p_codigo_nivel_precio", "'VIP'"), "El nivel de precio VIP no existe"),
        e(1, "NULL", c("p_codigo_vendedor", "NULL"), "Debe ingresar el código del vendedor"),
        e(1, "NULL", c("p_codigo_vendedor", "'V99'"), "El vendedor V99 no existe"),
        e(1, "NULL", c("p_codigo_moneda", "'EUR'"), "La moneda EUR no existe"),
        e(1, "NULL", c("p_tasa_dolar", "0"), "La tasa del dólar debe ser mayor que cero"),
        e(3, "1", c("p_monto_efectivo", "'NaN'"), "El monto en efectivo no es un número válido"),
        e(3, "1", c("p_monto_efectivo", "-0.01"), "El monto en efectivo debe ser un número no negativo"),
        e(1, "NULL", c("p_nombre_factura", "repeat('x', 81)"), "El nombre de la factura no puede tener más de 80 caracteres"),
        e(1, "NULL", c("p_direccion_factura", "E'a\\tb'"), "La dirección de la factura contiene caracteres no válidos"),
        d("'NOEXISTE'", "'UNI'", "1", "NULL", "NULL", "El producto NOEXISTE no existe"),
        d("' '", "'UNI'", "1", "NULL", "NULL", "Debe ingresar el código del producto"),
        d("'CAM001'", "'CAJA'", "1", "NULL", "NULL", "El producto CAM001 no tiene la unidad de medida CAJA"),
        d("'CAM001'", "'UNI'", "-1", "NULL", "NULL", "La cantidad del producto CAM001 no puede ser negativa"),
        d("'CAM001'", "'UNI'", "'NaN'", "NULL", "NULL", "La cantidad no es un número válido"),
        d("'CAM001'", "'UNI'", "NULL", "NULL", "NULL", "Debe ingresar la cantidad del producto CAM001"),
        d("'CAM001'", "'UNI'", "10000000000", "NULL", "NULL", "La cantidad no puede ser mayor a 9999999999.99999"),
        d("'CAM003'", "'CAJA'", "900000000", "NULL", "NULL",
          "La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999"),
        d("'CAM001'", "'UNI'", "1", "NULL", "120", "El descuento del producto debe estar entre 0 y 100"),
        // The transaction's percentage the till repeats with each line is not read, but a bad one is
        // refused rather than ignored.
        {QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', 1, 'CF', 2, 'GTQ', 'PUB', -5, 'CAM001', 'UNI', 1)"),
         QStringLiteral("El descuento aplicado en la transacción debe estar entre 0 y 100")},
        {QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', 1, 'CF', 2, 'GTQ', 'PUB', 100.01, 'CAM001', 'UNI', 1)"),
         QStringLiteral("El descuento aplicado en la transacción debe estar entre 0 y 100")},
        {QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', 1, 'CF', 2, 'GTQ', 'PUB', 'NaN', 'CAM001', 'UNI', 1)"),
         QStringLiteral("El descuento aplicado en la transacción no es un número válido")},
        d("'CAM001'", "'UNI'", "1", "9", "NULL", "La línea 9 de la transacción 1 no existe"),
        d("'CAM002'", "'UNI'", "1", "1", "NULL", "La línea 1 de la transacción 1 es del producto CAM001 en UNI"),
        d("'SINPRE'", "'UNI'", "1", "NULL", "NULL", "El producto SINPRE no tiene precio en la unidad UNI y la moneda GTQ"),
        {QStringLiteral("SELECT * FROM PV_Precio('01', '01', 'CAM001', 'UNI', 'GTQ', 'PUB', '1; DROP TABLE PV_FACTURA_ENC')"),
         QStringLiteral("La cantidad no es un número válido")},
        {QStringLiteral("SELECT * FROM PV_Precio('01', '01', 'CAM001', 'CAJA', 'GTQ', 'PUB', '1')"),
         QStringLiteral("El producto CAM001 no tiene la unidad de medida CAJA")},
        // The tables keep their rules without the procedures too.
        {QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                        "FECHA_FACTURA, CODIGO_VENDEDOR, CODIGO_MONEDA, ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA) "
                        "VALUES ('01', '01', 50, 'CAJA1', DATE '2026-12-15', 'V01', 'GTQ', 'F', 'A', 1)"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 'NaN'"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X'"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F'"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 101"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
    };
    todos.insert(todos.end(), de_la_orden.begin(), de_la_orden.end());
    return todos;
}

INSTANTIATE_TEST_SUITE_P(Procedimientos, PedidoTiendaRechazado, ::testing::ValuesIn(Rechazos()));

TEST_F(FacturasTienda, QuienNoTomaPedidosNoEscribeNinguno)
{
    const QString s = Llama(Enc(1));
    Sesion otro(bd->Nombre(), sin_derecho, bd->Clave());
    ASSERT_TRUE(otro.Conectada());
    const QString antes = bd->Huella();
    for (const QString& llamada : {Enc(1), Enc(3, s), Enc(2, s), Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")),
                                   Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"),
                                           QStringLiteral("'UNI'"), QStringLiteral("1"), QStringLiteral("'UNI'")),
                                   QStringLiteral("PV_Reserva('01', '01', %1, 'CAM001')").arg(s)}) {
        QString error;
        EXPECT_FALSE(otro.Ejecuta(QStringLiteral("SELECT ") + llamada, &error)) << llamada.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para operar pedidos"))) << error.toStdString();
    }
    EXPECT_EQ(bd->Huella(), antes);
}

// A value a login leaves in a session setting never steers what the owner's functions write: a
// number it lists does not reach the counter, nor does a "sums being written" mark keep a header
// from pricing its lines again; and an order is created by the session's login, now, whatever the
// statement says. Each attack committed on the cashier's own connection.
TEST_F(FacturasTienda, UnValorDeSesionNoGuiaLoQueEscribeLaBase)
{
    Sesion caja(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    QString error;
    // A header the statement numbers itself is refused outright, and its number reaches no counter.
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral(
                                  "BEGIN; SET LOCAL kvl.pv_secuencias = '|01/01/900000|';"
                                  "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                                  "FECHA_FACTURA, CODIGO_VENDEDOR, CODIGO_MONEDA, USUARIO_CREACION, FECHA_CREACION) VALUES ('01', '01', "
                                  "900000, 'CAJA1', DATE '2026-12-15', 'V01', 'GTQ', 'otro', TIMESTAMP '2020-01-01 08:00'); COMMIT;"),
                              &error));
    caja.Ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_SECUENCIA WHERE ULTIMA_SECUENCIA >= 900000")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("0"));

    // The wholesale level, set through the header's procedure with the mark left set, prices the
    // line again (10 % under the public price, without the customer's discount).
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("3")));
    ASSERT_TRUE(caja.Ejecuta(QStringLiteral("BEGIN; SET LOCAL kvl.pv_sumando = 'S'; SELECT ") +
                                 Enc(3, s,
                                     {{QStringLiteral("p_codigo_nivel_precio"), QStringLiteral("'may'")},
                                      {QStringLiteral("p_descuento_cliente"), QStringLiteral("0")},
                                      {QStringLiteral("p_descuento_transaccion"), QStringLiteral("NULL")}}) +
                                 QStringLiteral("; COMMIT;"),
                             &error))
        << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_PRODUCTO || '=' || VALOR_TOTAL FROM PV_FACTURA_DET")), QStringLiteral("CAM001=607.50"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
}

TEST_F(FacturasTienda, UnaFacturaQuedaComoSeFacturo)
{
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                  QStringLiteral("1"), QStringLiteral("'UNI'")));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO PV_FACTURA_OBS VALUES ('01', '01', %1, '<p>nota</p>');").arg(s)));
    // Invoicing gives series and number and moves the state; only the database's own functions
    // (run as the owner, as here) may.
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 101;"));
    const QString facturada = QStringLiteral("La transacción 1 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION");
    const std::vector<Rechazo> casos = {
        {QStringLiteral("SELECT ") + Enc(3, s), facturada},
        {QStringLiteral("SELECT ") + Enc(2, s), facturada},
        {QStringLiteral("SELECT ") + Det(s, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"), QStringLiteral("1")), facturada},
        {QStringLiteral("SELECT ") + Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"),
                                             QStringLiteral("'UNI'"), QStringLiteral("0"), QStringLiteral("'UNI'")),
         facturada},
        {QStringLiteral("SELECT PV_Elimina_Linea('01', '01', %1, 'CAM001', 'UNI')").arg(s), facturada},
        {QStringLiteral("SELECT PV_Reserva('01', '01', %1, 'CAM001')").arg(s), facturada},
        // Whatever statement a login sends.
        {QStringLiteral("DELETE FROM PV_FACTURA_DET"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_det")},
        {QStringLiteral("DELETE FROM PV_FACTURA_RESERVA"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_reserva")},
        {QStringLiteral("UPDATE PV_FACTURA_OBS SET OBSERVACION_FACTURA = 'otra'"), facturada},
        {QStringLiteral("INSERT INTO PV_FACTURA_DESCUENTO VALUES ('01', '01', %1, 'TARJETA')").arg(s), facturada},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 5"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET NUMERO_FACTURA = 102"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'P', CODIGO_SERIE = NULL, NUMERO_FACTURA = NULL"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
        {QStringLiteral("DELETE FROM PV_FACTURA_ENC"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")},
    };
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, c);
    }
    // Printing counts, and the annulment records its reason, remark, who and when.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Imprime_Factura('01', '01', %1);").arg(s)));
    const QString anula = QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X', VALOR_MOTIVO = 'ERR', "
                                         "OBS_CANCELACION = 'Mal cobrada', USUARIO_CANCELO = '%1', FECHA_CANCELO = LOCALTIMESTAMP")
                              .arg(bd->Usuario());
    // A login's statement annuls nothing: the annulment gives back stock and balances.
    Comprueba_Rechazo(*bd, dialogos, {anula, QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")});
    bd->Ejecuta(anula);
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F'"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")});
    // The print still counts; the dispatch is the end of day's alone (as the owner here).
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("UPDATE PV_FACTURA_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1, ACTUALIZADO_A_CENTRAL = 1"), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Imprime_Factura('01', '01', %1);").arg(s)));
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(CODIGO_SERIE), NUMERO_FACTURA, CORR_IMPRESION, "
                                       "rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_CANCELO = '%1', ACTUALIZADO_A_CENTRAL) "
                                       "FROM PV_FACTURA_ENC")
                            .arg(bd->Usuario())),
              QStringLiteral("X|A|101|2|ERR|Mal cobrada|t|1"));
}

TEST_F(FacturasTienda, UnNumeroDeFacturaUnaVezPorSerie)
{
    const QString s1 = Llama(Enc(1));
    const QString s2 = Llama(Enc(1));
    const QString factura = QStringLiteral("UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 5 "
                                           "WHERE SECUENCIA_INGRESO = %1");
    bd->Ejecuta(factura.arg(s1));
    // Not even the owner gives a series' number twice.
    bd->Ejecuta(QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.t_intenta(p_sql text) RETURNS text LANGUAGE plpgsql AS $$ "
                               "BEGIN EXECUTE p_sql; RETURN 'hecho'; EXCEPTION WHEN unique_violation THEN RETURN 'repetido'; END $$;"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT pg_temp.t_intenta($t$%1$t$)").arg(factura.arg(s2))), QStringLiteral("repetido"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s2)), QStringLiteral("P"));
    // And a login's statement makes no invoice at all.
    Comprueba_Rechazo(*bd, dialogos,
                      {factura.arg(s2), QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_enc")});
}

TEST_F(FacturasTienda, ElPrecioDeLoQueSeDevuelve)
{
    // One value per row: price of one unit as the customer pays it, value of the quantity, stock
    // units. The box is its own list price; a unit the list lacks is deduced through the factors.
    const QString consulta = QStringLiteral("SELECT concat_ws('|', precio, valor, cantidad_st) FROM PV_Precio('01', '01', %1, %2, 'GTQ', %3, %4)");
    EXPECT_EQ(bd->Valor(consulta.arg(QStringLiteral("'cam003'"), QStringLiteral("'caja'"), QStringLiteral("'PUB'"), QStringLiteral("' 2 '"))),
              QStringLiteral("741.00000|1482.00|24.00000"));
    EXPECT_EQ(bd->Valor(consulta.arg(QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("'MAY'"), QStringLiteral("'1.5'"))),
              QStringLiteral("202.50000|303.75|1.50000"));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'TEN004' AND CODIGO_UM = 'CAJA' AND CODIGO_NIVEL_PRECIO = 'PUB'"));
    EXPECT_EQ(bd->Valor(consulta.arg(QStringLiteral("'TEN004'"), QStringLiteral("'CAJA'"), QStringLiteral("'PUB'"), QStringLiteral("'1'"))),
              QStringLiteral("144.00000|144.00|12.00000"));
    // Without a price there is no row.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_Precio('01', '01', 'SINPRE', 'UNI', 'GTQ', 'PUB', '1')")),
              QStringLiteral("0"));
}

TEST_F(FacturasTienda, LosAsociadosSeExpandenSinCiclos)
{
    // ZAP001 brings a polish (its own unit and quantity); the polish brings laces, which bring the
    // polish back: the chain stops where a product repeats.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_PRODUCTO_ASOCIADO VALUES ('01', 'ZAP005', 'TEN004', NULL, NULL), "
                               "('01', 'TEN004', 'ZAP005', 'CAJA', 2), ('01', 'TEN004', 'ZAP001', NULL, NULL)"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', codigo_producto, codigo_um, cantidad::float8, nivel), ' ') "
                                       "FROM PV_Productos_Asociados('01', 'zap001', 'uni', 3)")),
              QStringLiteral("ZAP005:UNI:1:1 TEN004:UNI:1:2"));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO IN ('ZAP005', 'TEN004')"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_Productos_Asociados('01', 'CAM001', 'UNI', 3)")), QStringLiteral("0"));
}

// A start of day that brings another VAT rate leaves each pending order at the rate it was saved
// with: the cashier modifies, reserves, pays and invoices it at that rate, while a new order takes
// the new one. Neither takes the other's, and a login without the till's rights saves neither.
TEST_F(FacturasTienda, UnPedidoPendienteConservaSuIVACuandoLaTiendaCambiaElSuyo)
{
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    const QString otro = Llama(Enc(1));
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 15 WHERE CODIGO_EMPRESA = '01'"));
    const auto restaura = qScopeGuard(
        [] { bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 12 WHERE CODIGO_EMPRESA = '01'")); });
    const QString direccion = QStringLiteral("p_direccion_factura");

    Llama(Enc(3, s, {{direccion, QStringLiteral("'6a. avenida'")}}));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("2")));
    Llama(Reserva(s, QStringLiteral("'PRI'"), QStringLiteral("'A-01'"), QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"),
                  QStringLiteral("2"), QStringLiteral("'UNI'")));
    const QString total = bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    Llama(Enc(3, s, {{direccion, QStringLiteral("'6a. avenida'")}, {QStringLiteral("p_monto_efectivo"), total}}));
    EXPECT_FALSE(Llama(QStringLiteral("PV_Facturacion('01', '01', 'CAJA1', %1, 'A')").arg(s)).isEmpty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, PORCENTAJE_IVA::float8, DIRECCION_FACTURA, "
                                       "MONTO_EFECTIVO = MONTO_TOTAL) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                            .arg(s)),
              QStringLiteral("F|12|6a. avenida|t"));
    const QString iva_lineas = QStringLiteral("SELECT concat_ws('|', count(*), bool_and(VALOR_IVA = round(VALOR_NETO * %1 / 100, 2) "
                                              "AND VALOR_IVA > 0)) FROM PV_FACTURA_DET "
                                              "WHERE SECUENCIA_INGRESO = %2");
    EXPECT_EQ(bd->Valor(iva_lineas.arg(12).arg(s)), QStringLiteral("1|t"));
    EXPECT_EQ(Lineas(), QStringLiteral("1:CAM001:UNI:2:2:2"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));

    // The other pending order is saved at its own rate by the cashier, and by nobody without the
    // till's rights.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Enc(3, otro, {{QStringLiteral("p_porcentaje_iva"), QStringLiteral("15")}}),
                       QStringLiteral("El porcentaje de IVA de la transacción %1 es el que tiene grabado: 12.00 %").arg(otro)});
    Llama(Enc(3, otro));
    Sesion sin_pedidos(bd->Nombre(), sin_derecho, bd->Clave());
    ASSERT_TRUE(sin_pedidos.Conectada());
    QString error;
    EXPECT_FALSE(sin_pedidos.Ejecuta(QStringLiteral("SELECT ") + Enc(3, otro), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para operar pedidos"))) << error.toStdString();

    // A new order takes the store's new rate, and keeps it.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Enc(1), QStringLiteral("El porcentaje de IVA de la transacción es el de la tienda: 15.00 %")});
    const QString nuevo = Llama(Enc(1, QStringLiteral("NULL"), {{QStringLiteral("p_porcentaje_iva"), QStringLiteral("15")}}));
    Llama(Det(nuevo, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    EXPECT_EQ(bd->Valor(iva_lineas.arg(15).arg(nuevo)), QStringLiteral("1|t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT PORCENTAJE_IVA::float8 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(nuevo)),
              QStringLiteral("15"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Enc(3, nuevo),
                       QStringLiteral("El porcentaje de IVA de la transacción %1 es el que tiene grabado: 15.00 %").arg(nuevo)});

    // The invoice annulled, its goods go back to the reservation the next test removes.
    Llama(QStringLiteral("PV_Anula_Factura('01', '01', %1, NULL, 'ERR')").arg(s));
}

} // namespace

// What the till charges comes from the store, whatever the cashier's own connection sends: each
// attack committed on it, then the store's values.
TEST_F(FacturasTienda, LoQueCobraLaCajaLoDaLaTienda)
{
    const QString s = Llama(Enc(1));
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1")));
    Sesion caja(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    const QString denegado = QStringLiteral("permission denied");
    const QString sin_codigo = QStringLiteral("Debe ingresar la contraseña autorizada para: otorgar descuentos");
    const std::vector<Rechazo> casos = {
        {QStringLiteral("UPDATE PV_FACTURA_DET SET PRECIO_UM = 0.01, VALOR_BRUTO = 0.01, VALOR_NETO = 0.01, VALOR_IVA = 0, "
                        "VALOR_TOTAL = 0.01"), denegado},
        {QStringLiteral("UPDATE PV_FACTURA_ENC SET DESCUENTO_TRANSACCION = 100, PORCENTAJE_IVA = 0"), denegado},
        {QStringLiteral("SELECT ") + Enc(3, s, {{QStringLiteral("p_descuento_transaccion"), QStringLiteral("100")}}),
         QStringLiteral("El descuento aplicado en la transacción debe ser la suma del descuento del cliente y el del dispositivo")},
        {QStringLiteral("SELECT ") + Enc(3, s, {{QStringLiteral("p_descuento_cliente"), QStringLiteral("100")},
                                                {QStringLiteral("p_descuento_transaccion"), QStringLiteral("100")}}),
         sin_codigo},
        {QStringLiteral("SELECT ") + Enc(3, s, {{QStringLiteral("p_descuento_dispositivo"), QStringLiteral("50")},
                                                {QStringLiteral("p_descuento_transaccion"), QStringLiteral("52.5")}}),
         QStringLiteral("Ningún dispositivo de descuento da el 50.000 %")},
        {QStringLiteral("SELECT ") + Enc(3, s, {{QStringLiteral("p_porcentaje_iva"), QStringLiteral("0")}}),
         QStringLiteral("El porcentaje de IVA de la transacción %1 es el que tiene grabado: 12.00 %").arg(s)},
        {QStringLiteral("SELECT ") + Enc(1, QStringLiteral("NULL"), {{QStringLiteral("p_porcentaje_iva"), QStringLiteral("0")}}),
         QStringLiteral("El porcentaje de IVA de la transacción es el de la tienda: 12.00 %")},
        {QStringLiteral("SELECT ") + Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1"),
                                         QStringLiteral("NULL"), QStringLiteral("100")),
         sin_codigo},
        {QStringLiteral("SELECT ") + Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1"),
                                         QStringLiteral("NULL"), QStringLiteral("100"), QStringLiteral("'inventada'")),
         QStringLiteral("La autorización para: otorgar descuentos no es válida, venció o ya fue usada; ingrese la contraseña "
                        "nuevamente")},
    };
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.llamada.toStdString());
        const QString antes = bd->Huella();
        QString error;
        EXPECT_FALSE(caja.Ejecuta(QStringLiteral("BEGIN; ") + c.llamada + QStringLiteral("; COMMIT;"), &error));
        caja.Ejecuta(QStringLiteral("ROLLBACK"));
        EXPECT_TRUE(error.contains(c.mensaje)) << error.toStdString();
        EXPECT_EQ(bd->Huella(), antes);
    }
    // A code accepted in mode 3 grants one product discount, once; one of mode 1 is no product's.
    const QString producto = Autorizacion(3);
    Llama(Det(s, QStringLiteral("'CAM001'"), QStringLiteral("'UNI'"), QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("10"),
              producto));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Det(s, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"), QStringLiteral("1"),
                                                       QStringLiteral("NULL"), QStringLiteral("10"), producto),
                       QStringLiteral("La autorización para: otorgar descuentos no es válida, venció o ya fue usada; ingrese la "
                                      "contraseña nuevamente")});
    const QString cliente = Autorizacion(1);
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Det(s, QStringLiteral("'CAM002'"), QStringLiteral("'UNI'"), QStringLiteral("1"),
                                                       QStringLiteral("NULL"), QStringLiteral("10"), cliente),
                       QStringLiteral("La autorización para: otorgar descuentos no es válida, venció o ya fue usada; ingrese la "
                                      "contraseña nuevamente")});
    Llama(Enc(3, s, {{QStringLiteral("p_descuento_cliente"), QStringLiteral("20")},
                     {QStringLiteral("p_descuento_transaccion"), QStringLiteral("20")},
                     {QStringLiteral("p_autorizacion"), cliente}}));
    // The store's list price (225.00 with 12 % VAT), less 10 % for the product, less 20 %.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', DESCUENTO_PRODUCTO::float8, VALOR_TOTAL) FROM PV_FACTURA_DET")),
              QStringLiteral("10|162.00"));
    EXPECT_EQ(Sumas_Cuadran(s.toInt()), QStringLiteral("t"));
}

// A store user without the till's rights writes no order, and a sequence at its type's limit
// stops the till with a refusal it can read.
TEST_F(FacturasTienda, SinDerechosNiNumerosNoHayPedido)
{
    Sesion otro(bd->Nombre(), sin_derecho, bd->Clave());
    ASSERT_TRUE(otro.Conectada());
    const QString antes = bd->Huella();
    for (const QString& sql :
         {QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                         "FECHA_FACTURA, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ('01', '01', 2147483647, 'CAJA1', DATE '2026-12-15', "
                         "'V01', 'GTQ')"),
          QStringLiteral("INSERT INTO PV_FACTURA_RESERVA VALUES ('01', '01', 1, 'PRI', 'A-01', 'ZAP001', 'UNI', 'UNI', 56, 56)"),
          QStringLiteral("INSERT INTO PV_FACTURA_OBS VALUES ('01', '01', 1, 'x')")}) {
        QString error;
        EXPECT_FALSE(otro.Ejecuta(sql, &error)) << sql.toStdString();
    }
    EXPECT_EQ(bd->Huella(), antes);
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                               "FECHA_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_VENDEDOR, USUARIO_CREACION, CODIGO_MONEDA) "
                               "VALUES ('01', '01', 2147483647, 'CAJA1', DATE '2026-12-15', 'CF', 2, 'V01', 'x', 'GTQ')"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Enc(1),
                       QStringLiteral("Se agotaron los correlativos de transacción de la sucursal 01; avise al administrador del sistema")});
}
