// A sales order from beginning to end as a user goes through it in KVL_FA, every control reached by
// its caption: opened from the menu, taken, reserved, paid in cash and invoiced; another taken and
// annulled, its stock freed.
#include "sales/tests/PruebaPedido.h"
#include "tests/support/DerechoUnico.h"

#include <QAction>
#include <QFile>
#include <QTabBar>

#include <memory>

namespace {

class PedidoCompleto : public PruebaPedido {
protected:
    void SetUp() override
    {
        PruebaPedido::SetUp();
        Sin_Facturas();
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING").arg(bd->Usuario()));
    }
    // A new order of Ana (cash terms) taken by V1, with a line of P1, saved.
    int Toma_Pedido(const char* cantidad)
    {
        Alt('A');
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
        Escribe(Por_Leyenda(forma->Mantenimiento, QStringLiteral("Vendedor :")), QStringLiteral("V1"));
        Escribe(Por_Leyenda(forma->Mantenimiento, QStringLiteral("Cliente :")), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Pestana("(F5) Mercadería");
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("Producto a incluir en pedido :")), QStringLiteral("P1"));
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("Cantidad :")), QLatin1String(cantidad));
        Acepta();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
        return Caja("NUMERO_PEDIDO")->text().toInt();
    }
    // Reserves the whole line of P1 at location A of B1 on the reservation tab, and saves.
    void Reserva_Todo(const char* cantidad)
    {
        Pestana("(F11) Reserva");
        Elige(QStringLiteral("Bodega que entrega mercadería :"), QStringLiteral("B1"));
        Elige(QStringLiteral("Ubicación de mercadería :"), QStringLiteral("A"));
        Elige(QStringLiteral("Producto solicitado en pedido :"), QStringLiteral("P1"));
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("UM a reservar :")), QStringLiteral("UN"));
        Escribe(Por_Leyenda(Pagina(), QStringLiteral("Cantidad a reservar :")), QLatin1String(cantidad));
        Acepta();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    }
    // Back in query mode, the series and number the shown order is to be invoiced with.
    void Numero_Factura(const char* serie, const char* numero)
    {
        Opcion("Consultar");
        QComboBox* series = Por_Leyenda<QComboBox>(forma, QStringLiteral("Serie"));
        ASSERT_NE(series, nullptr);
        series->setCurrentIndex(series->findText(QLatin1String(serie) + QLatin1Char(':'), Qt::MatchStartsWith));
        Escribe(Por_Leyenda(forma, QStringLiteral("# Factura")), QLatin1String(numero));
    }
    QString Pedido(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT ESTADO_PEDIDO || ':' || MONTO_EFECTIVO::float8 || ':' || (SELECT string_agg(CANTIDAD_UM::float8 "
                                        "|| '/' || RESERVA_ST::float8, ' ') FROM FA_PEDIDO_DET d WHERE d.NUMERO_PEDIDO = e.NUMERO_PEDIDO) "
                                        "FROM FA_PEDIDO_ENC e WHERE NUMERO_PEDIDO = %1")
                             .arg(numero));
    }
};

TEST_F(PedidoCompleto, UnPedidoSeTomaReservaPagaYFacturaYOtroSeAnulaLiberandoSuExistencia)
{
    // KVL_FA's main window, in branch S1: the option of orders.
    auto menu = Abre_Desde_Menu("Pedidos", "B_PEDIDO");
    ASSERT_NE(forma, nullptr);

    // The first order: 3 shirts, saved and numbered.
    const int primero = Toma_Pedido("3");
    ASSERT_EQ(primero, 1);
    EXPECT_EQ(Pedido(primero), QStringLiteral("P:0:3/0"));
    // Reserved in full.
    Reserva_Todo("3");
    EXPECT_EQ(Pedido(primero), QStringLiteral("P:0:3/3"));
    EXPECT_EQ(Existencia(), QStringLiteral("47/3 47/3 47/3"));
    // Paid in cash, the whole amount.
    Pestana("(F12) Pagos");
    ASSERT_EQ(Pestanas()->tabText(Pestanas()->currentIndex()), QStringLiteral("(F12) Pagos"));
    const QString total = bd->Valor(QStringLiteral("SELECT MONTO_TOTAL::text FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1").arg(primero));
    Escribe(Por_Leyenda(Pagina(), QStringLiteral("Efectivo")), total);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Pedido(primero), QStringLiteral("P:%1:3/3").arg(total.toDouble()));

    // Not in a series a till numbers (whose template is the till's): the series rule refuses it in
    // its words, and the order stays as it was.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('E01', 'S1', 'CAJA1', 'A', 'B', 'PC1', 'Caja');"
        "UPDATE GN_SERIE SET FORMATO_FA = 'Factura_Tienda' WHERE CODIGO_SERIE = 'B';"));
    Numero_Factura("B", "15");
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La serie B de la sucursal S1 es de un punto de venta: sus facturas llegan solo con el fin de día "
                                         "de la tienda")});
    EXPECT_EQ(Pedido(primero), QStringLiteral("P:%1:3/3").arg(total.toDouble()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC")), QStringLiteral("0"));
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA; UPDATE GN_SERIE SET FORMATO_FA = NULL WHERE CODIGO_SERIE = 'B';"));

    // Invoiced in series A with the number typed, the invoice printed.
    Numero_Factura("A", "15");
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de generar la factura correspondiente al pedido: 1?  Esta operación afecta múltiples "
                                          "módulos."),
                           QStringLiteral("Se generó correctamente la factura: 15")}));
    // What the line reserved is now invoiced.
    EXPECT_EQ(Pedido(primero), QStringLiteral("F:%1:3/3").arg(total.toDouble()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_SERIE) || NUMERO_FACTURA || ':' || ESTADO_FACTURA || ':' || "
                                       "MONTO_EFECTIVO::float8 || ':' || (MONTO_TOTAL = %1) FROM FA_FACTURA_ENC")
                            .arg(total)),
              QStringLiteral("A15:F:%1:true").arg(total.toDouble()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("0"));
    EXPECT_EQ(Existencia(), QStringLiteral("47/0 47/0 47/0"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));

    // The second order: 2 shirts, reserved, then annulled with its reason.
    const int segundo = Toma_Pedido("2");
    ASSERT_EQ(segundo, 2);
    Reserva_Todo("2");
    EXPECT_EQ(Existencia(), QStringLiteral("45/2 45/2 45/2"));
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Ya no lo quiere"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de anular el pedido número: 2?  Esta operación NO TIENE REVERSION.")}));
    EXPECT_EQ(Pedido(segundo), QStringLiteral("X:0:2/0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(VALOR_MOTIVO) || ':' || OBS_CANCELACION FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = 2")),
              QStringLiteral("DES:Ya no lo quiere"));
    EXPECT_EQ(Existencia(), QStringLiteral("47/0 47/0 47/0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC")), QStringLiteral("1"));

    forma->close();
    QApplication::processEvents();
    Forma_Principal = nullptr;
}

// The operator alone, with no other right, takes an order, reserves it, pays it in cash and
// invoices it, every row written by his own statements and the procedures the form calls.
TEST_F(PedidoCompleto, ElOperadorSoloLoTomaReservaPagaYFactura)
{
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    auto menu = Abre_Desde_Menu("Pedidos", "B_PEDIDO");
    ASSERT_NE(forma, nullptr);
    const int n = Toma_Pedido("3");
    Reserva_Todo("3");
    EXPECT_EQ(Pedido(n), QStringLiteral("P:0:3/3"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("1"));
    Pestana("(F12) Pagos");
    const QString total = bd->Valor(QStringLiteral("SELECT MONTO_TOTAL::text FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1").arg(n));
    Escribe(Por_Leyenda(Pagina(), QStringLiteral("Efectivo")), total);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Numero_Factura("A", "15");
    dialogos.Responde(Boton_Si);
    Alt('I');
    EXPECT_EQ(dialogos.Toma_Textos().value(1), QStringLiteral("Se generó correctamente la factura: 15"));
    EXPECT_EQ(Pedido(n), QStringLiteral("F:%1:3/3").arg(total.toDouble()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_SERIE) || NUMERO_FACTURA || ':' || ESTADO_FACTURA || ':' || USUARIO_CREACION "
                                       "FROM FA_FACTURA_ENC")),
              QStringLiteral("A15:F:%1").arg(bd->Usuario()));
    forma->close();
    QApplication::processEvents();
    Forma_Principal = nullptr;
}

}  // namespace
