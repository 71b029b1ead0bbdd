// How a till transaction is paid and invoiced at the store database: payment rows checked first and
// then written in place of the row they were read as, the header's sums following them, receipts
// and vouchers paying no more than their balance, the cash receipt of an order, invoicing once
// with a number of the series' range (also from several tills at once) and the annulment.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace {

class PagosTienda : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // The demo store with a user who takes orders and invoices, a receipt type, a dollar type,
        // a manual series M (no ranges) of a second till, a series O of the central office's (no till
        // numbers it), customer 2's authorised voucher 7 of 100.00 and a receipt 50 of 80.00 that
        // belongs to no order.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC) "
            "VALUES ('%1', 'Prueba', 'Pagos', 1, 1);"
            "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1, "
            "TIPO_PAGO_ESPECIAL, CODIGO_MONEDA) VALUES ('01', 'RECIB', 'Recibos', 'N', 'No. Recibo', 'R', NULL), "
            "('01', 'DOLAR', 'Dólares', 'N', 'Monto DOLARES', 'M', 'USD');"
            "INSERT INTO PV_SERIE VALUES ('01', '01', 'M', 'Manual', 'M', 'Factura_Estandar');"
            "INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
            "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJAM', 'A', 'M', 'OTRA', 'Caja manual');"
            "INSERT INTO PV_SERIE VALUES ('01', '01', 'O', 'Oficina', 'A', 'Factura_Estandar');"
            "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_AUTORIZACION) VALUES ('01', '01', 'O', 1, 1, 100, 'O-1 del: 02/01/2026');"
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, VALOR_VALE, "
            "SALDO_VALE, ESTADO_VALE) VALUES ('01', '01', 7, DATE '2026-12-01', 2, 100, 100, 'A');"
            "INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, MONTO_EFECTIVO, MONTO_TOTAL, "
            "SALDO_RECIBO, ESTADO_RECIBO) VALUES ('01', '01', 50, 80, 80, 80, 'A');")
                        .arg(bd->Usuario()));
    }

    // A new order of customer 2 ("CF") at the public level in quetzales, with a line of each
    // product given (code and quantity of units) reserved whole from its demo location (clothes in
    // A-01, the rest in B-01) unless reservar is false; returns its entry sequence.
    static int Pedido(const QStringList& lineas, bool reservar = true)
    {
        const QString secuencia = Obtiene_Valor(QStringLiteral(
            "SELECT abc_PV_FACTURA_ENC(1, '01', '01', NULL, 'CAJA1', current_date, 12, 0, 0, 0, 'CF', 2, 'PUB', 'V01', 'GTQ', "
            "1, 1, 1, 0, 'María José López Castillo', 'Zona 10')"));
        EXPECT_FALSE(secuencia.isEmpty());
        for (const QString& l : lineas) {
            const QString producto = l.section(QLatin1Char(' '), 0, 0);
            const QString cantidad = l.section(QLatin1Char(' '), 1, 1);
            EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, '%2', "
                                                   "'UNI', %3);")
                                        .arg(secuencia, producto, cantidad)));
            if (reservar) {
                const bool ropa = producto.startsWith(QLatin1String("CAM")) || producto.startsWith(QLatin1String("PAN"));
                const QString ubicacion = ropa ? QStringLiteral("A-01") : QStringLiteral("B-01");
                EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Graba_Reserva('01', '01', %1, 'PRI', '%2', '%3', 'UNI', %4, "
                                                       "'UNI');")
                                            .arg(secuencia, ubicacion, producto, cantidad)));
            }
        }
        return secuencia.toInt();
    }
    static void Efectivo(int secuencia, const char* monto)
    {
        bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = %1 WHERE SECUENCIA_INGRESO = %2;")
                                    .arg(QLatin1String(monto))
                                    .arg(secuencia));
    }
    // The order's total paid in cash.
    static void Paga_Todo(int secuencia)
    {
        bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL WHERE SECUENCIA_INGRESO = %1;")
                                    .arg(secuencia));
    }
    static QString Encabezado(int secuencia)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, "
                                        "MONTO_DEVOLUCION) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                             .arg(secuencia));
    }
    // Available and reserved of a product at a location and in its warehouse.
    static QString Existencia(const char* bodega, const char* ubica, const char* producto)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', u.DISPONIBLE_UP::float8, u.RESERVA_UP::float8, b.DISPONIBLE_BP::float8, "
                                        "b.RESERVA_BP::float8) FROM PV_UBICACION_PRODUCTO u JOIN PV_BODEGA_PRODUCTO b USING "
                                        "(CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) WHERE u.CODIGO_BODEGA = '%1' "
                                        "AND u.CODIGO_UBICA = '%2' AND u.CODIGO_PRODUCTO = '%3'")
                             .arg(QLatin1String(bodega), QLatin1String(ubica), QLatin1String(producto)));
    }
    static QString Facturacion(int secuencia, const char* serie = "'A'", const char* numero = "Null")
    {
        return QStringLiteral("PV_Facturacion('01', '01', 'CAJA1', %1, %2, %3)").arg(secuencia).arg(QLatin1String(serie), QLatin1String(numero));
    }
    QString Textos() { return dialogos.Toma_Textos().join(QLatin1Char('|')); }
    // The one-time authorisation the login's own check of an annulment code answers; empty when
    // the code is refused.
    static QString Autorizacion(const QString& codigo)
    {
        EXPECT_TRUE(Abre_Consulta_Parametros(QStringLiteral("Call PV_REVISA_CODIGO($1::integer, $2, 'CAJA-1', Null, Null)"),
                                             {2, codigo}));
        const QString r = Resultado_BD().Texto(1) == QLatin1String("t") ? Resultado_BD().Texto(2) : QString();
        Resultado_BD().Limpia();
        return r;
    }
    static QString Anulacion(int secuencia, const QString& autorizacion)
    {
        return QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, '%2', 'ERR')").arg(secuencia).arg(autorizacion);
    }
};

const QString Sin_Autorizacion = QStringLiteral("Debe ingresar la contraseña autorizada para: anular factura");
const QString Autorizacion_Invalida =
    QStringLiteral("La autorización para: anular factura no es válida, venció o ya fue usada; ingrese la contraseña nuevamente");

// Cheques, cards and other payments of one order: each write replaces the row it names, the
// header follows every write, card numbers are kept masked and the rows of a type stay numbered
// 1, 2, 3 ... after a deletion.
TEST_F(PagosTienda, CadaFilaReemplazaLaQueNombraYElEncabezadoLaSigue)
{
    const int n = Pedido({QStringLiteral("CAM003 1")});
    auto llama = [&](const QString& llamada) {
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(llamada.arg(n)))) << llamada.toStdString() << ": " << Textos().toStdString();
    };
    llama(QStringLiteral("abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'bi', 'a', 1001, DATE '2026-12-15', 30)"));
    llama(QStringLiteral("abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 1002, DATE '2026-12-15', 10)"));
    // The first cheque read as BI A 1001 is saved as 1003 for 35.50: one row, not two.
    llama(QStringLiteral("abc_PV_FACTURA_CHEQUE(3, '01', '01', %1, 'BI', 'A', 1003, DATE '2026-12-16', 35.50, 'BI', 'A', 1001)"));
    llama(QStringLiteral("abc_PV_FACTURA_TC(1, '01', '01', %1, '4111 1111-1111 1111', '12/27', 'VISA', 555, 20)"));
    // The card shown masked is changed by its masked number.
    llama(QStringLiteral("abc_PV_FACTURA_TC(3, '01', '01', %1, '411111******1111', '01/28', Null, Null, 25, '411111******1111')"));
    llama(QStringLiteral("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T-1', 'BI', '2026-12-01', Null, 5)"));
    llama(QStringLiteral("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 2, 'T-2', 'BAM', '2026-12-02', Null, 5)"));
    llama(QStringLiteral("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 3, 'T-3', 'GYT', '2026-12-03', Null, 5)"));
    llama(QStringLiteral("abc_PV_FACTURA_OTROS(2, '01', '01', %1, 'TRANS', 2)"));
    EXPECT_EQ(Encabezado(n), QStringLiteral("P|0.00|45.50|25.00|10.00|0.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, "
                                       "MONTO_CHEQUE), ' ' ORDER BY NUMERO_CHEQUE) FROM PV_FACTURA_CHEQUE")),
              QStringLiteral("BI   :A:1002:2026-12-15:10.00 BI   :A:1003:2026-12-16:35.50"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC) "
                                       "FROM PV_FACTURA_TC")),
              QStringLiteral("411111******1111:01/28:25.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3), ' ' "
                                       "ORDER BY SECUENCIA_OTRO) FROM PV_FACTURA_OTROS")),
              QStringLiteral("1:T-1:BI:2026-12-01 2:T-3:GYT:2026-12-03"));
    // A card number masked as it is written whoever writes it.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, MONTO_TC) "
                               "VALUES ('01', '01', %1, '5500-0000-0000-0004', 1)")
                    .arg(n));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY NUMERO_TC) FROM PV_FACTURA_TC")),
              QStringLiteral("411111******1111 550000******0004"));
    EXPECT_EQ(Encabezado(n), QStringLiteral("P|0.00|45.50|26.00|10.00|0.00"));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_CHEQUE; DELETE FROM PV_FACTURA_TC; DELETE FROM PV_FACTURA_OTROS;"));
    EXPECT_EQ(Encabezado(n), QStringLiteral("P|0.00|0.00|0.00|0.00|0.00"));
}

// A row the database refuses is refused with its text and changes nothing: the stored row it
// was to replace stays as it was.
TEST_F(PagosTienda, UnaFilaRechazadaDejaLaGuardada)
{
    const int n = Pedido({QStringLiteral("CAM003 1")});
    auto p = [n](const char* llamada) -> QString { return QStringLiteral("SELECT ") + QString::fromUtf8(llamada).arg(n); };
    ASSERT_TRUE(Ejecuta_SQL(p("abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 1, DATE '2026-12-15', 30);")));
    ASSERT_TRUE(Ejecuta_SQL(p("abc_PV_FACTURA_TC(1, '01', '01', %1, '4111111111111111', Null, Null, Null, 20);")));
    ASSERT_TRUE(Ejecuta_SQL(p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T-1', 'BI', '2026-12-01', Null, 5);")));
    ASSERT_TRUE(Ejecuta_SQL(p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'VALE', 1, '7', Null, Null, Null, 60);")));
    const std::vector<Rechazo> casos = {
        {p("abc_PV_FACTURA_CHEQUE(3, '01', '01', %1, 'BI', 'A', 2, Null, 30, 'BI', 'A', 1)"),
         QStringLiteral("Debe ingresar la fecha del cheque")},
        {p("abc_PV_FACTURA_CHEQUE(3, '01', '01', %1, 'XX', 'A', 2, DATE '2026-12-15', 30, 'BI', 'A', 1)"),
         QStringLiteral("El banco XX no existe")},
        {p("abc_PV_FACTURA_CHEQUE(3, '01', '01', %1, 'BI', 'A', 2, DATE '2026-12-15', -1, 'BI', 'A', 1)"),
         QStringLiteral("El monto del cheque debe estar entre 0 y 9,999,999,999.99")},
        {p("abc_PV_FACTURA_CHEQUE(3, '01', '01', %1, 'BI', 'A', 2, DATE '2026-12-15', 30, 'BI', 'A', 9)"),
         QStringLiteral("El cheque que desea modificar no existe")},
        {p("abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 1, DATE '2026-12-15', 30)"),
         QStringLiteral("Ya existe un registro con el identificador que desea agregar")},
        {p("abc_PV_FACTURA_CHEQUE(4, '01', '01', %1, 'BI', 'A', 1)"), QStringLiteral("Modo de mantenimiento no válido: 4")},
        {p("abc_PV_FACTURA_CHEQUE(2, '01', '01', %1, 'BI', 'A', 5)"), QStringLiteral("El cheque que desea eliminar no existe")},
        {p("abc_PV_FACTURA_TC(1, '01', '01', %1, '4111-1111-1111-1111', Null, Null, Null, 5)"),
         QStringLiteral("Ya existe un registro con el identificador que desea agregar")},
        {p("abc_PV_FACTURA_TC(1, '01', '01', %1, '^4111^', Null, Null, Null, 5)"), QStringLiteral("El número de la tarjeta no es válido")},
        {p("abc_PV_FACTURA_TC(1, '01', '01', %1, '5500000000000004', '13/27', Null, Null, 5)"),
         QStringLiteral("El vencimiento de la tarjeta debe ser el mes y el año (MM/AA)")},
        {p("abc_PV_FACTURA_TC(1, '01', '01', %1, '5500000000000004', Null, 'DINER', Null, 5)"), QStringLiteral("El emisor DINER no existe")},
        {p("abc_PV_FACTURA_TC(3, '01', '01', %1, '5500000000000004', Null, Null, Null, 5, '5500000000000004')"),
         QStringLiteral("El pago con tarjeta que desea modificar no existe")},
        {p("abc_PV_FACTURA_TC(2, '01', '01', %1, '5500000000000004')"), QStringLiteral("El pago con tarjeta que desea eliminar no existe")},
        {p("abc_PV_FACTURA_OTROS(2, '01', '01', %1, 'TRANS', 2)"), QStringLiteral("El pago 2 de tipo TRANS que desea eliminar no existe")},
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 0, 'T-0', 'BI', '2026-12-01', Null, 5)"),
         QStringLiteral("La línea del pago debe ser un número entero mayor que cero")},
        {p("abc_PV_FACTURA_OTROS(3, '01', '01', %1, 'TRANS', 1, 'T-1', 'BI', Null, Null, 5)"),
         QStringLiteral("No puede dejar de ingresar valor en: FECHA")},
        // A date typed day or month first is not taken: the one form is ISO.
        {p("abc_PV_FACTURA_OTROS(3, '01', '01', %1, 'TRANS', 1, 'T-1', 'BI', '12/01/2026', Null, 5)"),
         QStringLiteral("El dato Fecha debe ser una fecha")},
        {p("abc_PV_FACTURA_OTROS(3, '01', '01', %1, 'TRANS', 1, 'T-1', 'BI', '2026-02-30', Null, 5)"),
         QStringLiteral("El dato Fecha debe ser una fecha")},
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 3, 'T-3', 'BI', '2026-12-01', Null, 5)"),
         QStringLiteral("El siguiente pago de tipo TRANS es el 2")},
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'NADA', 1, 'x')"), QStringLiteral("El tipo de pago NADA no existe")},
        // Voucher 7 holds 100.00 and row 1 already takes 60.00 of it.
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'VALE', 2, '7', Null, Null, Null, 40.01)"),
         QStringLiteral("El monto 40.01 excede el saldo disponible 40.00 del vale 7")},
        {p("abc_PV_FACTURA_OTROS(3, '01', '01', %1, 'VALE', 1, '7', Null, Null, Null, 100.01)"),
         QStringLiteral("El monto 100.01 excede el saldo disponible 100.00 del vale 7")},
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'VALE', 2, '8', Null, Null, Null, 1)"),
         QStringLiteral("El vale 8 no está disponible para pagar esta transacción")},
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'RECIB', 1, '50', Null, Null, Null, 80.01)"),
         QStringLiteral("El monto 80.01 excede el saldo disponible 80.00 del recibo de caja 50")},
        {p("abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'RECIB', 1, '51', Null, Null, Null, 1)"),
         QStringLiteral("El recibo de caja 51 no está disponible para pagar esta transacción")},
        {QStringLiteral("SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', 99999, 'BI', 'A', 3, DATE '2026-12-15', 1)"),
         QStringLiteral("La transacción 99999 que desea modificar no existe")},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }
    // The whole voucher balance taken by the row read with that key is accepted.
    EXPECT_TRUE(Ejecuta_SQL(p("abc_PV_FACTURA_OTROS(3, '01', '01', %1, 'VALE', 1, '007', Null, Null, Null, 100);"))) << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT LLAVE1 || ':' || MONTO_OTRO FROM PV_FACTURA_OTROS WHERE CODIGO_TIPO_PAGO = 'VALE'")),
              QStringLiteral("7:100.00"));
}

// What a till sends that would be changed silently is refused and changes nothing: a quantity
// with more decimals than the product takes (its line, its reservation, goods taken back), a
// transaction without its date, a card number of more than 19 digits (whoever writes it); the
// boundary (exactly the product's decimals, 19 digits) is taken as sent.
TEST_F(PagosTienda, LaEntradaQueSeCambiariaSeRechaza)
{
    bd->Ejecuta(QStringLiteral("UPDATE PV_PRODUCTO SET DECIMALES_CANTIDAD = 2 WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'CAM002'"));
    const int n = Pedido({QStringLiteral("CAM003 1")});
    auto p = [n](const char* llamada) -> QString { return QStringLiteral("SELECT ") + QString::fromUtf8(llamada).arg(n); };
    const QString cero = QStringLiteral("La cantidad del producto CAM003 admite como máximo 0 decimales");
    const QString dos = QStringLiteral("La cantidad del producto CAM002 admite como máximo 2 decimales");
    const QString tarjeta = QStringLiteral("El número de la tarjeta no puede tener más de 19 dígitos");
    const QString sin_fecha = QStringLiteral("Debe ingresar la fecha de la transacción");
    const std::vector<Rechazo> casos = {
        {p("abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM003', 'UNI', 1.5)"), cero},
        {p("abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM003', 'CAJA', 0.5)"), cero},
        {p("abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM002', 'UNI', 1.255)"), dos},
        {p("abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM002', 'UNI', 0.000001)"), dos},
        {p("PV_Graba_Reserva('01', '01', %1, 'PRI', 'A-01', 'CAM003', 'UNI', 0.5, 'UNI')"), cero},
        {p("abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'CAM003', 'UNI', 'ALM', 'R-01', 1.5, 50, 'BUE')"), cero},
        {p("abc_PV_FACTURA_ENC(3, '01', '01', %1, 'CAJA1', Null, 12, 0, 0, 0, 'CF', 2, 'PUB', 'V01', 'GTQ', 1, 1, 1, 0)"), sin_fecha},
        {QStringLiteral("SELECT abc_PV_FACTURA_ENC(1, '01', '01', Null, 'CAJA1', Null, 12, 0, 0, 0, 'CF', 2, 'PUB', 'V01', 'GTQ', "
                        "1, 1, 1, 0)"),
         sin_fecha},
        {p("abc_PV_FACTURA_TC(1, '01', '01', %1, '41111111111111111111', Null, Null, Null, 5)"), tarjeta},
        {p("abc_PV_FACTURA_TC(1, '01', '01', %1, '4111-1111-1111-1111-1111', Null, Null, Null, 5)"), tarjeta},
        {QStringLiteral("INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, MONTO_TC) "
                        "VALUES ('01', '01', %1, '55000000000000000004', 1)").arg(n),
         QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_factura_tc")},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }

    for (const char* llamada : {"abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM002', 'UNI', 1.25);",
                                "abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM003', 'UNI', 2.0000000000);",
                                "PV_Graba_Reserva('01', '01', %1, 'PRI', 'A-01', 'CAM002', 'UNI', 1.25, 'UNI');",
                                "abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'CAM002', 'UNI', 'ALM', 'R-01', 0.75, 50, 'BUE');",
                                "abc_PV_FACTURA_TC(1, '01', '01', %1, '4111 1111 1111 1111 111', Null, Null, Null, 5);"})
        EXPECT_TRUE(Ejecuta_SQL(p(llamada))) << llamada << ": " << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, CANTIDAD_UM::float8, RESERVA_ST::float8), ' ' "
                                       "ORDER BY CODIGO_PRODUCTO) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1").arg(n)),
              QStringLiteral("CAM002:1.25:1.25 CAM003:2:1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT CANTIDAD_UM::float8 FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = %1) || '|' || "
                                       "(SELECT NUMERO_TC FROM PV_FACTURA_TC WHERE SECUENCIA_INGRESO = %1)").arg(n)),
              QStringLiteral("0.75|411111*********1111"));
    // The order goes with its rows, so the other tests find only theirs.
    EXPECT_TRUE(Ejecuta_SQL(p("abc_PV_FACTURA_ENC(2, '01', '01', %1);"))) << Textos().toStdString();
}

// A payment in another currency is converted by the database at both currencies' rates.
TEST_F(PagosTienda, PagoEnOtraMonedaConvertidoPorLaBase)
{
    const int n = Pedido({QStringLiteral("CAM003 1")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'DOLAR', 1, '20', Null, Null, Null, 1);")
                                .arg(n)))
        << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_OTRO FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = %1").arg(n)),
              QStringLiteral("155.00"));
}

// Goods taken back are priced by the database and credited at the percentage, rounded to cents
// with ties to even; the header's MONTO_DEVOLUCION follows.
TEST_F(PagosTienda, MercaderiaRecibidaPreciadaPorLaBase)
{
    const int n = Pedido({QStringLiteral("CAM003 1")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'cam003', 'uni', 'alm', 'r-01', 2, 50, "
                                           "'bue');")
                                .arg(n)))
        << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', CANTIDAD_ST::float8, PRECIO_UM::float8, TOTAL_APLICADO) "
                                       "FROM PV_FACTURA_DEVOLUCION")),
              QStringLiteral("2|65|65.00"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(3, '01', '01', %1, 'ZAP005', 'UNI', 'ALM', 'R-01', 1, 33.333, "
                                           "'DAN', 'CAM003', 'UNI', 'ALM', 'R-01');")
                                .arg(n)))
        << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_PRODUCTO, TOTAL_APLICADO, rtrim(VALOR_MOTIVO)) FROM PV_FACTURA_DEVOLUCION")),
              QStringLiteral("ZAP005|6.17|DAN"));
    EXPECT_EQ(Encabezado(n), QStringLiteral("P|0.00|0.00|0.00|0.00|6.17"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'CAM003', 'UNI', 'ALM', 'R-01', 1, 50, "
                                      "'XXX')")
                           .arg(n),
                       QStringLiteral("El estado de la mercadería XXX no existe")});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'CAM003', 'UNI', 'PRI', 'A-01', 1, 100.5, "
                                      "'BUE')")
                           .arg(n),
                       QStringLiteral("El porcentaje aplicado debe estar entre 0 y 100")});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'ZAP001', 'CAJA', 'PRI', 'B-01', 1, 50, "
                                      "'BUE')")
                           .arg(n),
                       QStringLiteral("El producto ZAP001 no tiene la unidad de medida CAJA")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT pv_redondea_par(5.125, 2) || '|' || pv_redondea_par(5.135, 2) || '|' || "
                                       "pv_redondea_par(3.3333, 2)")),
              QStringLiteral("5.12|5.14|3.33"));
}

// The cash receipt of an order takes its cash, cheques, cards and other payments (not earlier
// receipts) under the next number, and the order keeps one receipt payment for the total.
TEST_F(PagosTienda, ReciboDeCajaTomaLosPagosDelPedido)
{
    const int n = Pedido({QStringLiteral("CAM001 1")});
    Efectivo(n, "50");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 7, DATE '2026-12-15', 30);"
                                           "SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T-9', 'BI', '2026-12-14', Null, 20);"
                                           "SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'VALE', 1, '7', Null, Null, Null, 15);")
                                .arg(n)))
        << Textos().toStdString();
    const QString antes = bd->Valor(QStringLiteral("SELECT ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL"));
    const QString recibo = Obtiene_Valor(QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(n));
    ASSERT_EQ(recibo, QString::number(antes.toInt() + 1)) << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', SECUENCIA_INGRESO_ORIGEN, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, "
                                       "MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = %1")
                            .arg(recibo)),
              QStringLiteral("%1|50.00|30.00|0.00|35.00|115.00|115.00|A").arg(n));
    // The voucher's money is in the receipt now: its balance is spent.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT SALDO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 7")), QStringLiteral("85.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM PV_RECIBO_CAJA_CHEQUE WHERE NUMERO_RECIBO = %1) || '|' || "
                                       "(SELECT LLAVE3 FROM PV_RECIBO_CAJA_OTROS WHERE NUMERO_RECIBO = %1 AND CODIGO_TIPO_PAGO = 'TRANS')")
                            .arg(recibo)),
              QStringLiteral("1|2026-12-14"));
    EXPECT_EQ(Encabezado(n), QStringLiteral("P|0.00|0.00|0.00|115.00|0.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO), ' ') "
                                       "FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = %1")
                            .arg(n)),
              QStringLiteral("RECIB:1:%1:115.00").arg(recibo));
    // Only the receipt is left: nothing to move.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(n),
                       QStringLiteral("Se detectó que la transaccion que ha seleccionado NO POSEE INFORMACION para generar recibo de caja, "
                                      "debe tener EFECTIVO o CHEQUES o TARJETAS DE CREDITO u OTROS (que no sen recibos)")});
    // Without the company's counter row, no receipt and no trace.
    const int otro = Pedido({QStringLiteral("CAM001 1")});
    Efectivo(otro, "10");
    const QString vales = bd->Valor(QStringLiteral("SELECT ULTIMO_VALE FROM PV_PARAMETRO_LOCAL"));
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_PARAMETRO_LOCAL"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(otro),
                       QStringLiteral("Se detectó que no ha especificado información para recibos de caja, por lo que no podrá generar "
                                      "ninguno hasta que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> "
                                      "DOCUMENTOS")});
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_PARAMETRO_LOCAL VALUES ('01', %1, %2)").arg(vales, recibo));
    // The receipt pays its order when the rest is paid in cash and the order is invoiced.
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL - 115 WHERE SECUENCIA_INGRESO = %1;")
                                .arg(n));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Facturacion(n)))) << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT SALDO_RECIBO FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = %1").arg(recibo)),
              QStringLiteral("0.00"));
    // Invoicing takes nothing more from the voucher.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT SALDO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 7")), QStringLiteral("85.00"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_VALE_DEV_ENC SET SALDO_VALE = 100 WHERE NUMERO_VALE = 7"));
}

// The receipt's template prints its heading, the order's customer, one line per payment it holds
// and its total and balance.
TEST_F(PagosTienda, ElReciboSeImprimeConSusPagos)
{
    const int n = Pedido({QStringLiteral("CAM001 1")});
    Efectivo(n, "40");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 77, DATE '2026-12-15', 30);"
                                           "SELECT abc_PV_FACTURA_TC(1, '01', '01', %1, '4111111111111111', '12/27', 'VISA', 55, 20);"
                                           "SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T-5', 'BAM', '2026-12-14', Null, 10);")
                                .arg(n)))
        << Textos().toStdString();
    const QString recibo = Obtiene_Valor(QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(n));
    ASSERT_FALSE(recibo.isEmpty()) << Textos().toStdString();
    QString texto;
    ASSERT_EQ(Imprime_Plantilla("PV_Recibo_Caja.rpt", {QStringLiteral("_empresa='01'"), QStringLiteral("_sucursal='01'"), QStringLiteral("_recibo=") + recibo},
                      &texto),
              4)
        << Textos().toStdString();
    auto linea = [&texto](const QString& inicio) { return Linea_Texto(texto, inicio); };
    EXPECT_EQ(linea(QStringLiteral("Comercial")), QStringLiteral("Comercial Demostración, S.A. RECIBO DE CAJA %1").arg(recibo));
    EXPECT_EQ(linea(QStringLiteral("Cliente:")), QStringLiteral("Cliente: María José López Castillo NIT: CF"));
    EXPECT_EQ(linea(QStringLiteral("Transacción origen:")), QStringLiteral("Transacción origen: %1").arg(n));
    EXPECT_EQ(linea(QStringLiteral("Efectivo")), QStringLiteral("Efectivo 40.00"));
    EXPECT_EQ(linea(QStringLiteral("Cheque")), QStringLiteral("Cheque Banco Industrial, S.A. A-77 15/12/2026 30.00"));
    EXPECT_EQ(linea(QStringLiteral("Tarjeta")), QStringLiteral("Tarjeta 411111******1111 Visa Aut. 55 20.00"));
    EXPECT_EQ(linea(QStringLiteral("Transferencia")), QStringLiteral("Transferencia T-5 BAM 2026-12-14 10.00"));
    EXPECT_EQ(linea(QStringLiteral("Total recibido:")), QStringLiteral("Total recibido: 100.00"));
    EXPECT_EQ(linea(QStringLiteral("Saldo disponible:")), QStringLiteral("Saldo disponible: 100.00"));
}

// The store's invoice template prints an invoiced transaction: its series and number, customer,
// lines, totals and the payments text it is given; an order prints nothing.
TEST_F(PagosTienda, LaFacturaDeTiendaSeImprime)
{
    const int n = Pedido({QStringLiteral("TEN003 1")});
    Paga_Todo(n);
    const QStringList formulas = {QStringLiteral("_empresa='01'"), QStringLiteral("_sucursal='01'"), QStringLiteral("_secuencia=%1").arg(n),
                                  QStringLiteral("_pagos='EF:595.00 '")};
    QString texto;
    EXPECT_EQ(Imprime_Plantilla("Factura_Tienda.rpt", formulas, &texto), 0);
    const QString numero = Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n));
    ASSERT_FALSE(numero.isEmpty()) << Textos().toStdString();
    ASSERT_EQ(Imprime_Plantilla("Factura_Tienda.rpt", formulas, &texto), 1) << Textos().toStdString();
    auto linea = [&texto](const QString& inicio) { return Linea_Texto(texto, inicio); };
    EXPECT_EQ(linea(QStringLiteral("Comercial")), QStringLiteral("Comercial Demostración, S.A. FACTURA A %1").arg(numero));
    EXPECT_EQ(linea(QStringLiteral("Cliente:")), QStringLiteral("Cliente: María José López Castillo NIT: CF"));
    EXPECT_EQ(linea(QStringLiteral("1 UNI")), QStringLiteral("1 UNI TEN003 Tenis de baloncesto 531.25 531.25"));
    EXPECT_EQ(linea(QStringLiteral("Total:")), QStringLiteral("Total: Q 595.00"));
    EXPECT_EQ(linea(QStringLiteral("Pagos:")), QStringLiteral("Pagos: EF:595.00"));
}

// A discounted sale prints its lines on the basis its totals start from: the lines add up to the
// subtotal, the discount is taken once below it, and the currency's sign stands by the total.
TEST_F(PagosTienda, LaFacturaDeTiendaTomaElDescuentoUnaVez)
{
    const int n = Pedido({QStringLiteral("TEN004 2")});
    // The customer's discount as the sale screen saves it, the lines priced again with it.
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET DESCUENTO_CLIENTE = 10, DESCUENTO_TRANSACCION = 10 WHERE SECUENCIA_INGRESO = %1;"
                               "SELECT pv_precia_lineas('01', '01', %1);")
                    .arg(n));
    Paga_Todo(n);
    ASSERT_FALSE(Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n)).isEmpty()) << Textos().toStdString();
    const QStringList formulas = {QStringLiteral("_empresa='01'"), QStringLiteral("_sucursal='01'"), QStringLiteral("_secuencia=%1").arg(n),
                                  QStringLiteral("_pagos='EF:21.60 '")};
    QString texto;
    ASSERT_EQ(Imprime_Plantilla("Factura_Tienda.rpt", formulas, &texto), 1) << Textos().toStdString();
    const std::pair<const char*, const char*> esperadas[] = {{"2 UNI", "2 UNI TEN004 Agujetas de repuesto 10.71429 21.43"},
                                                             {"Subtotal:", "Subtotal: 21.43"},
                                                             {"Descuentos:", "Descuentos: 2.14"},
                                                             {"Neto:", "Neto: 19.29"},
                                                             {"IVA:", "IVA: 2.31"},
                                                             {"Total:", "Total: Q 21.60"}};
    for (const auto& [inicio, linea] : esperadas)
        EXPECT_EQ(Linea_Texto(texto, QLatin1String(inicio)), QLatin1String(linea)) << texto.toStdString();
}

// Invoicing refuses what is not a whole, paid order, posts its stock once and numbers it from the
// series' range; a manual series takes the typed number once.
TEST_F(PagosTienda, FacturaUnaVezConNumeroDeLaSerie)
{
    const int sin_pagar = Pedido({QStringLiteral("TEN001 1")});
    const int sin_reserva = Pedido({QStringLiteral("TEN001 1")}, false);
    Paga_Todo(sin_reserva);
    const QString total = bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,999,990.00') FROM PV_FACTURA_ENC "
                                                   "WHERE SECUENCIA_INGRESO = %1").arg(sin_pagar));
    Efectivo(sin_pagar, "100");
    const std::vector<Rechazo> casos = {
        {QStringLiteral("SELECT ") + Facturacion(sin_pagar),
         QStringLiteral("Se detectó que los pagos (100.00) no cubren el total del documento (%1), IMPOSIBLE GENERAR LA FACTURA").arg(total)},
        {QStringLiteral("SELECT ") + Facturacion(sin_reserva),
         QStringLiteral("No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA "
                        "PARA PODER GENERAR LA FACTURA")},
        {QStringLiteral("SELECT ") + Facturacion(sin_pagar, "Null"),
         QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA.")},
        {QStringLiteral("SELECT ") + Facturacion(sin_pagar, "'Z'"), QStringLiteral("La serie Z no existe en la sucursal 01")},
        {QStringLiteral("SELECT ") + Facturacion(99999), QStringLiteral("La transacción 99999 que desea facturar no existe")},
        // The company and the branch, with the texts of every call of a sale.
        {QStringLiteral("SELECT PV_Facturacion('ZZ', '01', 'CAJA1', %1, 'A', Null)").arg(sin_pagar),
         QStringLiteral("La empresa ZZ no existe")},
        {QStringLiteral("SELECT PV_Facturacion('01', '09', 'CAJA1', %1, 'A', Null)").arg(sin_pagar),
         QStringLiteral("La sucursal 09 no existe")},
        {QStringLiteral("SELECT PV_Anula_Factura('ZZ', '01', %1, Null, 'ERR')").arg(sin_pagar), QStringLiteral("La empresa ZZ no existe")},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }

    const QString antes = Existencia("PRI", "B-01", "TEN002");
    const int n = Pedido({QStringLiteral("TEN002 2")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'TEN002', 'UNI', 'PRI', 'B-01', 1, 10, "
                                           "'BUE');")
                                .arg(n)))
        << Textos().toStdString();
    Paga_Todo(n);
    const QString siguiente = bd->Valor(QStringLiteral("SELECT coalesce(NUMERO_ACT, 0) + 1 FROM PV_SERIE_CORRELATIVO "
                                                       "WHERE CODIGO_SERIE = 'A'"));
    // The store's copy of a series of the central office's: refused, though the order is ready.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Facturacion(n, "'O'"),
                       QStringLiteral("La serie O no es de ningún punto de venta de la sucursal 01: la numera la oficina central, IMPOSIBLE "
                                      "GENERAR LA FACTURA")});
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n)), siguiente) << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(CODIGO_SERIE), NUMERO_FACTURA) FROM PV_FACTURA_ENC "
                                       "WHERE SECUENCIA_INGRESO = %1").arg(n)),
              QStringLiteral("F|A|%1").arg(siguiente));
    // Two units sold leave, one taken back enters: 24 - 2 + 1 available, nothing reserved.
    const double disponible = antes.section(QLatin1Char('|'), 0, 0).toDouble();
    EXPECT_EQ(Existencia("PRI", "B-01", "TEN002"), QStringLiteral("%1|0|%1|0").arg(disponible - 1));
    // Posting twice: refused, nothing moves.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Facturacion(n),
                       QStringLiteral("La transacción %1 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n)});
    // Its payments are fixed with it.
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(2, '01', '01', %1, 'TEN002', 'UNI', 'PRI', 'B-01')").arg(n),
                       QStringLiteral("La transacción %1 ya está facturada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n)});

    // A manual series, which has no ranges: the number is required, a whole number, and taken once.
    const int m1 = Pedido({QStringLiteral("TEN004 1")});
    const int m2 = Pedido({QStringLiteral("TEN004 1")});
    Paga_Todo(m1);
    Paga_Todo(m2);
    const std::vector<Rechazo> manuales = {
        {QStringLiteral("SELECT ") + Facturacion(m1, "'M'"),
         QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR INGRESE EL "
                        "NUMERO DE FACTURA A GENERAR")},
        {QStringLiteral("SELECT ") + Facturacion(m1, "'M'", "'1 or 1=1'"),
         QStringLiteral("El número de la factura debe ser un número entero entre 1 y 9999999999")},
    };
    for (const Rechazo& r : manuales) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(m1, "'M'", "'5000'")), QStringLiteral("5000")) << Textos().toStdString();
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Facturacion(m2, "'M'", "'5000'"),
                       QStringLiteral("La factura 5000 ya existe en la serie M, ingrese otro número")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, NUMERO_FACTURA) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                            .arg(m1)),
              QStringLiteral("F|5000"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'M'")), QStringLiteral("0"));
}

// Without the store user's right nothing is paid, received or invoiced.
// An automatic series takes its ranges in order, passes the numbers invoices of the series were
// typed with, closes a range when it gives its last number or has none left, and refuses once
// every range is used; a refused invoicing writes nothing.
TEST_F(PagosTienda, LaSerieTomaSusRangosEnOrdenSinSaltos)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_SERIE VALUES ('01', '01', 'R', 'Rangos', 'A', 'Factura_Estandar');"
        "INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJAR', 'A', 'R', 'OTRA', 'Caja de rangos');"
        "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_AUTORIZACION) VALUES ('01', '01', 'R', 1, 1, 2, 'R-1 del: 02/01/2026'), ('01', '01', 'R', 2, 3, 4, "
        "'R-2 del: 02/01/2026'), ('01', '01', 'R', 3, 5, 7, 'R-3 del: 02/01/2026');"));
    // Two annulled invoices hold numbers 4 and 6 of the series, as if typed.
    for (const int tecleado : {4, 6}) {
        const int n = Pedido({QStringLiteral("TEN004 1")}, false);
        bd->Ejecuta(QStringLiteral("SET session_replication_role = replica; UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X', "
                                   "CODIGO_SERIE = 'R', NUMERO_FACTURA = %1 WHERE SECUENCIA_INGRESO = %2; RESET session_replication_role;")
                        .arg(tecleado)
                        .arg(n));
    }
    struct Paso { const char* numero; const char* rangos; };
    const std::vector<Paso> pasos = {
        {"1", "1 A 1|2 P |3 P "},
        {"2", "1 C 2|2 P |3 P "},
        {"3", "1 C 2|2 A 3|3 P "},
        {"5", "1 C 2|2 C 3|3 A 5"},
        {"7", "1 C 2|2 C 3|3 C 7"},
    };
    const QString rangos = QStringLiteral("SELECT string_agg(concat_ws(' ', SECUENCIA, ESTADO_CORRELATIVO, coalesce(NUMERO_ACT::text, '')), "
                                          "'|' ORDER BY SECUENCIA) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'R'");
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.numero);
        const int n = Pedido({QStringLiteral("TEN004 1")});
        Paga_Todo(n);
        EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n, "'R'")), QLatin1String(p.numero)) << Textos().toStdString();
        EXPECT_EQ(bd->Valor(rangos), QLatin1String(p.rangos));
    }
    const int n = Pedido({QStringLiteral("TEN004 1")});
    Paga_Todo(n);
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Facturacion(n, "'R'"),
                       QStringLiteral("La serie R no tiene números autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA")});
}

TEST_F(PagosTienda, SinDerechoNadaSeEscribe)
{
    const int n = Pedido({QStringLiteral("CAM004 1")});
    Paga_Todo(n);
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_PED = 0, PERMITE_FAC = 0"));
    const QString pedidos = QStringLiteral("Usted no posee acceso para operar pedidos");
    const QString facturas = QStringLiteral("Usted no posee acceso para generar o anular facturas");
    const std::vector<Rechazo> casos = {
        {QStringLiteral("SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', %1, 'BI', 'A', 1, DATE '2026-12-15', 1)").arg(n), pedidos},
        {QStringLiteral("SELECT abc_PV_FACTURA_TC(1, '01', '01', %1, '4111111111111111', Null, Null, Null, 1)").arg(n), pedidos},
        {QStringLiteral("SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'TRANS', 1, 'T', 'BI', '2026-12-01', Null, 1)").arg(n), pedidos},
        {QStringLiteral("SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'CAM004', 'UNI', 'ALM', 'R-01', 1, 50, 'BUE')").arg(n),
         pedidos},
        {QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(n), pedidos},
        {QStringLiteral("SELECT ") + Facturacion(n), facturas},
        {QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'ERR')").arg(n), facturas},
    };
    for (const Rechazo& r : casos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, r);
    }
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_PED = 1, PERMITE_FAC = 1"));
}

// Receipts made at once from several tills take consecutive numbers, each once.
TEST_F(PagosTienda, RecibosALaVezSinRepetirNumeros)
{
    std::vector<int> pedidos;
    for (int i = 0; i < 6; ++i) {
        pedidos.push_back(Pedido({QStringLiteral("CAM005 1")}));
        Efectivo(pedidos.back(), "10");
    }
    const int antes = bd->Valor(QStringLiteral("SELECT ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL")).toInt();
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 3; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<int> hechos(3, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 3; ++i) {
        hilos.emplace_back([&, i] {
            for (int k = 0; k < 2; ++k) {
                if (sesiones[i]->Ejecuta(QStringLiteral("SELECT PV_Genera_Recibo('01', '01', %1)").arg(pedidos[i * 2 + k]))) ++hechos[i];
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(hechos, (std::vector<int>{2, 2, 2}));
    QStringList lista;
    for (int p : pedidos) lista << QString::number(p);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', count(*), count(DISTINCT NUMERO_RECIBO), min(NUMERO_RECIBO), max(NUMERO_RECIBO), "
                                       "(SELECT ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL)) FROM PV_RECIBO_CAJA_ENC "
                                       "WHERE SECUENCIA_INGRESO_ORIGEN IN (%1)")
                            .arg(lista.join(QLatin1Char(',')))),
              QStringLiteral("6|6|%1|%2|%2").arg(antes + 1).arg(antes + 6));
}

// A voucher pays at most its balance: invoicing takes the payment from it and refuses when
// another sale used it meanwhile.
TEST_F(PagosTienda, ElValePagaHastaSuSaldo)
{
    bd->Ejecuta(QStringLiteral("UPDATE PV_VALE_DEV_ENC SET VALOR_VALE = 500, SALDO_VALE = 500 WHERE NUMERO_VALE = 7"));
    const int a = Pedido({QStringLiteral("ZAP005 1")});
    const int b = Pedido({QStringLiteral("ZAP005 1")});
    for (int n : {a, b}) {
        ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'VALE', 1, '7', Null, Null, Null, "
                                               "(SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1));")
                                    .arg(n)))
            << Textos().toStdString();
    }
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Facturacion(a)))) << Textos().toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT 500 - SALDO_VALE = (SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1) "
                                       "FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 7")
                            .arg(a)),
              QStringLiteral("t"));
    // The order's customer changed after its voucher payment: the voucher no longer pays it.
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET NIT_CLIENTE = '1234567-8', CODIGO_CLIENTE = 1 WHERE SECUENCIA_INGRESO = %1; "
                               "UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL WHERE SECUENCIA_INGRESO = %1;")
                    .arg(b));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Facturacion(b), QStringLiteral("El vale 7 no está disponible para pagar esta transacción")});
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET NIT_CLIENTE = 'CF', CODIGO_CLIENTE = 2, MONTO_EFECTIVO = 0 WHERE SECUENCIA_INGRESO = %1")
                    .arg(b));
    bd->Ejecuta(QStringLiteral("UPDATE PV_VALE_DEV_ENC SET SALDO_VALE = 1 WHERE NUMERO_VALE = 7"));
    const QString monto = bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,999,990.00') FROM PV_FACTURA_ENC "
                                                   "WHERE SECUENCIA_INGRESO = %1").arg(b));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT ") + Facturacion(b),
                       QStringLiteral("El saldo del vale 7 (1.00) no cubre su pago de %1, IMPOSIBLE GENERAR LA FACTURA").arg(monto)});
    bd->Ejecuta(QStringLiteral("UPDATE PV_VALE_DEV_ENC SET VALOR_VALE = 100, SALDO_VALE = 100 WHERE NUMERO_VALE = 7"));
}

// Tills invoicing at once on one series: every order invoiced once, the numbers consecutive
// without gaps or repeats, each order's goods posted once.
TEST_F(PagosTienda, VariasCajasFacturanALaVezSinRepetirNumeros)
{
    std::vector<int> pedidos;
    for (int i = 0; i < 8; ++i) {
        pedidos.push_back(Pedido({QStringLiteral("CAM002 1")}));
        Paga_Todo(pedidos.back());
    }
    const QString reservado = Existencia("PRI", "A-01", "CAM002");
    const int primero = bd->Valor(QStringLiteral("SELECT coalesce(NUMERO_ACT, 0) + 1 FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A'"))
                            .toInt();
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 4; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    // Sessions 0 and 2 invoice orders 0 to 3, sessions 1 and 3 orders 4 to 7: each order is tried
    // twice at once and invoiced once.
    std::vector<int> hechos(4, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 4; ++i) {
        hilos.emplace_back([&, i] {
            for (int k = 0; k < 4; ++k) {
                if (sesiones[i]->Ejecuta(QStringLiteral("SELECT ") + Facturacion(pedidos[(i % 2) * 4 + k]))) ++hechos[i];
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(hechos[0] + hechos[1] + hechos[2] + hechos[3], 8);
    QStringList lista;
    for (int p : pedidos) lista << QString::number(p);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', count(*), count(DISTINCT NUMERO_FACTURA), min(NUMERO_FACTURA), "
                                       "max(NUMERO_FACTURA), bool_and(ESTADO_FACTURA = 'F')) FROM PV_FACTURA_ENC "
                                       "WHERE SECUENCIA_INGRESO IN (%1)")
                            .arg(lista.join(QLatin1Char(',')))),
              QStringLiteral("8|8|%1|%2|t").arg(primero).arg(primero + 7));
    const double reservado_antes = reservado.section(QLatin1Char('|'), 1, 1).toDouble();
    EXPECT_EQ(Existencia("PRI", "A-01", "CAM002").section(QLatin1Char('|'), 1, 1).toDouble(), reservado_antes - 8);
}

// An invoice posts each warehouse and location its lines were reserved from and each one its goods
// taken back enter, creating the rows a product lacks there; its annulment gives every one back.
TEST_F(PagosTienda, LaFacturaMueveCadaBodegaYUbicacionDeSuMovimiento)
{
    const QString existencias = QStringLiteral(
        "SELECT rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '/' || CODIGO_PRODUCTO AS k, DISPONIBLE_UP AS d, RESERVA_UP AS r "
        "  FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO IN ('CAM001', 'TEN002', 'ZAP001') "
        " UNION ALL "
        "SELECT rtrim(CODIGO_BODEGA) || '/' || CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP "
        "  FROM PV_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO IN ('CAM001', 'TEN002', 'ZAP001')");
    // What moved since the start, available + reserved, of each row that changed or is new.
    const auto cambios = [&existencias] {
        return bd->Valor(QStringLiteral("SELECT string_agg(k || '=' || (coalesce(a.d, 0) - coalesce(i.d, 0))::float8 || '+' "
                                        "       || (coalesce(a.r, 0) - coalesce(i.r, 0))::float8, ' ' ORDER BY k) "
                                        "  FROM (%1) a FULL JOIN prueba_existencia_inicial i USING (k) "
                                        " WHERE (a.d, a.r) IS DISTINCT FROM (i.d, i.r)")
                             .arg(existencias));
    };
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'ALM' AND CODIGO_PRODUCTO = 'ZAP001';"
                               "DELETE FROM PV_BODEGA_PRODUCTO WHERE CODIGO_BODEGA = 'ALM' AND CODIGO_PRODUCTO = 'ZAP001';"
                               "DROP TABLE IF EXISTS prueba_existencia_inicial; CREATE TABLE prueba_existencia_inicial AS ")
                + existencias);
    // CAM001 from two warehouses, TEN002 from a third location; a ZAP001 taken back into the
    // returns' rack, which has never held one.
    const int n = Pedido({QStringLiteral("TEN002 1")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', %1, 'CF', 2, 'GTQ', 'PUB', 0, 'CAM001', 'UNI', 3);"
                                           "SELECT PV_Graba_Reserva('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'UNI', 2, 'UNI');"
                                           "SELECT PV_Graba_Reserva('01', '01', %1, 'ALM', 'R-01', 'CAM001', 'UNI', 1, 'UNI');"
                                           "SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', %1, 'ZAP001', 'UNI', 'ALM', 'R-01', 1, 10, "
                                           "'BUE');")
                                .arg(n)))
        << Textos().toStdString();
    Paga_Todo(n);
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Facturacion(n)))) << Textos().toStdString();
    EXPECT_EQ(cambios(), QStringLiteral("ALM/CAM001=-1+0 ALM/R-01/CAM001=-1+0 ALM/R-01/ZAP001=1+0 ALM/ZAP001=1+0 PRI/A-01/CAM001=-2+0 "
                                        "PRI/B-01/TEN002=-1+0 PRI/CAM001=-2+0 PRI/TEN002=-1+0"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'ERR');").arg(n))) << Textos().toStdString();
    EXPECT_EQ(cambios(), QStringLiteral("ALM/R-01/ZAP001=0+0 ALM/ZAP001=0+0"));
    bd->Ejecuta(QStringLiteral("DROP TABLE prueba_existencia_inicial"));
}

// Annulling an invoice asks, when some user has an annulment code, for the one-time authorisation
// of the login's accepted check of one, records the reason and gives back its goods and the
// balances it used; an annulled invoice stays so.
TEST_F(PagosTienda, AnulacionConCodigoDevuelveExistenciaYSaldos)
{
    const int n = Pedido({QStringLiteral("PAN001 1")});
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_OTROS(1, '01', '01', %1, 'VALE', 1, '7', Null, Null, Null, 10);").arg(n)))
        << Textos().toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL - 10 WHERE SECUENCIA_INGRESO = %1;")
                                .arg(n));
    const QString antes = Existencia("PRI", "A-01", "PAN001");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Facturacion(n)))) << Textos().toStdString();
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'XXX')").arg(n),
                       QStringLiteral("El motivo de anulación XXX no existe")});
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = PV_CIFRA_CODIGO('clave-9') WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'ERR')").arg(n), Sin_Autorizacion});
    // A code, the right one too, is no authorisation: only the login's own check, which counts
    // failures, turns it into one.
    for (const char* codigo : {"otra", "clave-9"}) {
        Comprueba_Rechazo(*bd, dialogos, {Anulacion(n, QLatin1String(codigo)), Autorizacion_Invalida});
    }
    EXPECT_EQ(Autorizacion(QStringLiteral("otra")), QString());
    const QString autorizacion = Autorizacion(QStringLiteral("clave-9"));
    ASSERT_FALSE(autorizacion.isEmpty());
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, '%2', 'err', 'Cliente se arrepintió');")
                                .arg(n)
                                .arg(autorizacion)))
        << Textos().toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = Null"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_CANCELO = '%1', "
                                       "FECHA_CANCELO IS NOT NULL) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %2")
                            .arg(bd->Usuario())
                            .arg(n)),
              QStringLiteral("X|ERR|Cliente se arrepintió|t|t"));
    // The unit reserved and sold is available again; the voucher has its 10.00 back.
    const QStringList a = antes.split(QLatin1Char('|'));
    EXPECT_EQ(Existencia("PRI", "A-01", "PAN001"),
              QStringLiteral("%1|%2|%3|%4").arg(a[0].toDouble() + 1).arg(a[1].toDouble() - 1).arg(a[2].toDouble() + 1).arg(a[3].toDouble() - 1));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT SALDO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 7")), QStringLiteral("100.00"));
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'ERR')").arg(n),
                       QStringLiteral("La transacción %1 está anulada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n)});
    const int pedido = Pedido({QStringLiteral("PAN001 1")});
    Comprueba_Rechazo(*bd, dialogos,
                      {QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, Null, 'ERR')").arg(pedido),
                       QStringLiteral("Se detectó que la factura no está disponible para: ANULAR, porque no está FACTURADA")});
}

// While the login holds an accepted, unspent check, trying codes at the annulment (a savepoint
// each, on its own connection) tells the right one from no other, and records nothing. The
// authorisation is spent once, with the annulment's transaction, only by its own login, within ten
// minutes of the check.
TEST_F(PagosTienda, LaAnulacionGastaUnaVezLaAutorizacionDeSuLoginYNoPruebaCodigos)
{
    int facturas[2];
    for (int& f : facturas) {
        f = Pedido({QStringLiteral("PAN001 1")});
        Paga_Todo(f);
        ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(Facturacion(f)))) << Textos().toStdString();
    }
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = PV_CIFRA_CODIGO('clave-9') WHERE USUARIO = '%1'").arg(bd->Usuario()));
    const QString autorizacion = Autorizacion(QStringLiteral("clave-9"));
    ASSERT_EQ(autorizacion.size(), 48);
    const QString intentos = QStringLiteral("SELECT count(*) FROM PV_CODIGO_INTENTO");
    const QString registrados = bd->Valor(intentos);

    Sesion caja(bd->Nombre(), bd->Usuario(), bd->Clave());
    const auto prueba = [&caja, &facturas](const QString& codigo) {
        QString error;
        caja.Ejecuta(QStringLiteral("BEGIN"));
        caja.Ejecuta(QStringLiteral("SAVEPOINT s"));
        const bool anulada = caja.Ejecuta(Anulacion(facturas[0], codigo), &error);
        caja.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT s"));
        caja.Ejecuta(QStringLiteral("ROLLBACK"));
        return anulada ? QStringLiteral("anulada") : error.trimmed();
    };
    for (const char* codigo : {"clave-9", "clave-8", "0000"}) {
        EXPECT_TRUE(prueba(QLatin1String(codigo)).contains(Autorizacion_Invalida)) << codigo;
    }
    EXPECT_EQ(bd->Valor(intentos), registrados);

    // Another store user with the invoicing right cannot spend it.
    const QString otro = bd->Crea_Login(QStringLiteral("otro_cajero"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC) "
                               "VALUES ('%1', 'Otro', 'Cajero', 1, 1)")
                    .arg(otro));
    Sesion otra(bd->Nombre(), otro, bd->Clave());
    QString error;
    EXPECT_FALSE(otra.Ejecuta(Anulacion(facturas[0], autorizacion), &error));
    EXPECT_TRUE(error.contains(Autorizacion_Invalida)) << error.toStdString();
    // An annulment undone gives it back; the one that commits spends it.
    EXPECT_TRUE(caja.Ejecuta(QStringLiteral("BEGIN")));
    EXPECT_TRUE(caja.Ejecuta(Anulacion(facturas[0], autorizacion), &error)) << error.toStdString();
    EXPECT_TRUE(caja.Ejecuta(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(caja.Ejecuta(Anulacion(facturas[0], autorizacion), &error)) << error.toStdString();
    EXPECT_FALSE(caja.Ejecuta(Anulacion(facturas[1], autorizacion), &error));
    EXPECT_TRUE(error.contains(Autorizacion_Invalida)) << error.toStdString();
    // Ten minutes after its check it no longer authorises.
    const QString tarde = Autorizacion(QStringLiteral("clave-9"));
    bd->Ejecuta(QStringLiteral("UPDATE PV_CODIGO_INTENTO SET FECHA_INTENTO = FECHA_INTENTO - interval '10 minutes 1 second' "
                               "WHERE HUELLA_AUTORIZACION = digest('%1', 'sha256')")
                    .arg(tarde));
    EXPECT_FALSE(caja.Ejecuta(Anulacion(facturas[1], tarde), &error));
    EXPECT_TRUE(error.contains(Autorizacion_Invalida)) << error.toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = Null"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(ESTADO_FACTURA, '' ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC "
                                       "WHERE SECUENCIA_INGRESO IN (%1, %2)")
                            .arg(facturas[0])
                            .arg(facturas[1])),
              QStringLiteral("XF"));
}

}  // namespace
