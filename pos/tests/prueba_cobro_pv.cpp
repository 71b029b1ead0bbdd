// How the till's sale screen takes an order's payments: cheques, cards and other types written row
// by row through the store's procedures (a changed row replaces the one it was read as, a refused
// row leaves it), the card swipe, receipts and vouchers picked from their lists up to what is
// missing, and the cash receipt made from an order's payments and printed.
#include "documents/LectorTarjeta.h"
#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/tests/PruebaVentaPV.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/ManosGrid.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QTabBar>
#include <QTemporaryDir>

class CobroVentaPV : public PantallaVentaPV {
protected:
    static void SetUpTestSuite()
    {
        PantallaVentaPV::SetUpTestSuite();
        // A receipt type and a dollar type besides the demo's transfers and vouchers; customer 1's
        // authorised voucher 8 of 100.00 and customer 2's voucher 9; a receipt 50 of 80.00 that no
        // order made.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1, "
            "TIPO_PAGO_ESPECIAL, CODIGO_MONEDA) VALUES ('01', 'RECIB', 'Recibos', 'N', 'No. Recibo', 'R', NULL), "
            "('01', 'DOLAR', 'Dólares', 'N', 'Monto DOLARES', 'M', 'USD');"
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, VALOR_VALE, "
            "SALDO_VALE, ESTADO_VALE) VALUES ('01', '01', 8, DATE '2026-12-01', 1, 100, 100, 'A'),"
            " ('01', '01', 9, DATE '2026-12-01', 2, 100, 100, 'A');"
            "INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, MONTO_EFECTIVO, MONTO_TOTAL, "
            "SALDO_RECIBO, ESTADO_RECIBO) VALUES ('01', '01', 50, 80, 80, 80, 'A');"));
    }
    void SetUp() override
    {
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM PV_FACTURA_OTROS; DELETE FROM PV_FACTURA_CHEQUE; DELETE FROM PV_FACTURA_TC;"
            "DELETE FROM PV_RECIBO_CAJA_OTROS; DELETE FROM PV_RECIBO_CAJA_CHEQUE; DELETE FROM PV_RECIBO_CAJA_TC;"
            "DELETE FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO <> 50; UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_RECIBO = 0;"
            "UPDATE PV_VALE_DEV_ENC SET SALDO_VALE = 100; UPDATE PV_CLIENTE SET PAGA_EN_CHEQUES = 'S' WHERE CODIGO_CLIENTE = 1;"));
        PantallaVentaPV::SetUp();
        // Order 1 holds one line of 100.00, wholly reserved.
        Ejecuta(QStringLiteral(
            "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,"
            " CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)"
            " VALUES ('01', '01', 1, 'CAM002', 'UNI', 1, 1, 1, 1, 100, 100, 100, 100, 100, 0, 100);"));
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        PantallaVentaPV::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
    }
    // Order 1 shown for modification on its payments' tab.
    void Paga_Pedido()
    {
        Abre();
        ASSERT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
        Alt('M');
        ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
        Pulsa(Qt::Key_F12);
        ASSERT_EQ(Pestana(), 7);
        ASSERT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("100.00"));
    }
    Grid* Pagos() { return forma->DET_PAGO; }
    // Shows the payment tab of that caption (its beginning).
    void Tipo(const QString& inicio)
    {
        for (int i = 0; i < forma->lblDET_PAGO->count(); ++i)
            if (forma->lblDET_PAGO->tabText(i).startsWith(inicio)) {
                forma->lblDET_PAGO->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << inicio.toStdString() << " has no tab";
    }
    // Types the cells of a row (a list cell by its code).
    void Llena(int fila, const QStringList& celdas) { Llena_Fila(Pagos(), fila, celdas); }
    // The cursor goes from one row to another: the row left is stored.
    void Deja(int fila, int destino) { Deja_Fila(Pagos(), fila, destino); }
    void Avanza(int fila) { Avanza_Fila(Pagos(), fila); }
    // The list that opens next takes its row n (0: none) and is accepted, or is cancelled.
    void Elige(int fila)
    {
        dialogos.Guion([fila](QDialog& d) {
            auto& lista = static_cast<FormaLista&>(d);
            if (fila == 0) return d.reject();
            lista.Registros->setCurrentItem(lista.Registros->Item(fila));
            QTest::keyClick(lista.Registros, Qt::Key_Return);
        });
    }
    QString Filas(const QString& consulta) { return Valor(consulta); }
    QString Otros(const char* tipo)
    {
        return Valor(QStringLiteral("SELECT string_agg(SECUENCIA_OTRO || ':' || LLAVE1 || '=' || MONTO_OTRO, ' ' ORDER BY SECUENCIA_OTRO)"
                                    " FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 1 AND CODIGO_TIPO_PAGO = '%1'")
                         .arg(QLatin1String(tipo)));
    }
    QTemporaryDir carpeta;
};

// A discount typed but not yet saved is not in the document's total the payments are matched
// with: the payments' tab says so and brings the discount's tab back; saved, the payments take it.
TEST_F(CobroVentaPV, UnDescuentoSinGrabarSeAvisaAntesDeIntegrarLosPagos)
{
    Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_DESCUENTO = PV_CIFRA_CODIGO('clave 7') WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Abre();
    Alt('M');
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    Pulsa(Qt::Key_F7);
    dialogos.Guion([](QDialog& d) {
        auto& dialogo = static_cast<parPWD_PV&>(d);
        QTest::keyClicks(dialogo.PWD, QStringLiteral("clave 7"));
        QTest::keyClick(dialogo.PWD, Qt::Key_Return);
    });
    QTest::mouseDClick(forma->DESCUENTO_CLIENTE, Qt::LeftButton);
    ASSERT_FALSE(forma->DESCUENTO_CLIENTE->isReadOnly());
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    forma->DESCUENTO_CLIENTE->setFocus();
    forma->DESCUENTO_CLIENTE->clear();
    QTest::keyClicks(forma->DESCUENTO_CLIENTE, QStringLiteral("10"));
    Pulsa(Qt::Key_F12);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El descuento de 10.000 % que muestra la transacción aún no se ha grabado, por lo que el total del "
                                         "documento no lo incluye. PRESIONE ACEPTAR PARA GRABARLO ANTES DE INTEGRAR LOS PAGOS.")});
    EXPECT_EQ(Pestana(), 2);
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("10.000"));
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("100.00"));

    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    Pulsa(Qt::Key_F12);
    ASSERT_EQ(Pestana(), 7);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    const QString total = Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,999,990.00') FROM PV_FACTURA_ENC "
                                               "WHERE SECUENCIA_INGRESO = 1 AND DESCUENTO_TRANSACCION = 10"));
    ASSERT_FALSE(total.isEmpty());
    EXPECT_EQ(forma->MONTO_TOTAL->text(), total);
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), total);
}

TEST_F(CobroVentaPV, ChequesTarjetasYOtrosSeGrabanPorElProcedimientoDeSuClase)
{
    Paga_Pedido();
    // A customer who pays by cheque starts on the cheques, with the store's banks.
    EXPECT_EQ(forma->lblDET_PAGO->currentIndex(), 0);
    EXPECT_EQ(forma->lblDET_PAGO->tabText(2), QStringLiteral("DOLAR: Dólares"));
    const char* cheques = "SELECT string_agg(rtrim(CODIGO_BANCO) || '/' || SERIE_CHEQUE || '/' || NUMERO_CHEQUE || '/' || FECHA_CHEQUE"
                          " || '=' || MONTO_CHEQUE, ' ') FROM PV_FACTURA_CHEQUE WHERE SECUENCIA_INGRESO = 1";
    Llena(1, {QStringLiteral("BI"), QStringLiteral("a"), QStringLiteral("1001"), QStringLiteral("14/12/2026"), QStringLiteral("30")});
    Avanza(1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Filas(QLatin1String(cheques)), QStringLiteral("BI/A/1001/2026-12-14=30.00"));
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_CHEQUE->text(), QStringLiteral("30.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("70.00"));
    // Its number and amount changed: the stored cheque is replaced, not joined by another.
    Llena(1, {QStringLiteral("BI"), QStringLiteral("A"), QStringLiteral("1002"), QStringLiteral("14/12/2026"), QStringLiteral("35")});
    Deja(1, 2);
    EXPECT_EQ(Filas(QLatin1String(cheques)), QStringLiteral("BI/A/1002/2026-12-14=35.00"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT MONTO_CHEQUE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("35.00"));
    // An incomplete row is refused before anything is sent, and the cursor stays in it.
    Pagos()->Asigna_Texto(2, 1, QString());
    Deja(1, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: SERIE")});
    EXPECT_EQ(Pagos()->ActiveRow(), 1);
    EXPECT_EQ(Filas(QLatin1String(cheques)), QStringLiteral("BI/A/1002/2026-12-14=35.00"));

    // A swipe fills the card's number, masked, and its expiry; the row is stored when left.
    Tipo(QStringLiteral("Tarjetas"));
    ASSERT_TRUE(forma->INPUT_TC->isVisible());
    // A swipe that is no card's is told and writes nothing.
    forma->INPUT_TC->setText(QStringLiteral("B4111X^ANA^2712101"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Mensaje_Tarjeta_Invalida});
    EXPECT_EQ(Pagos()->Celda_Texto(1, 1), QString());
    forma->INPUT_TC->clear();
    forma->INPUT_TC->setText(QStringLiteral("B4111111111111111^ANA LOPEZ^2712101"));
    EXPECT_EQ(Pagos()->Celda_Texto(1, 1), QStringLiteral("411111******1111"));
    EXPECT_EQ(Pagos()->Celda_Texto(2, 1), QStringLiteral("12/27"));
    Llena(1, {QStringLiteral("411111******1111"), QStringLiteral("12/27"), QStringLiteral("VISA"), QStringLiteral("55"), QStringLiteral("20")});
    Deja(1, 2);
    const char* tarjetas = "SELECT string_agg(NUMERO_TC || '/' || coalesce(VENCIMIENTO_TC, '-') || '/' || coalesce(rtrim(CODIGO_EMISOR), '-')"
                           " || '=' || MONTO_TC, ' ' ORDER BY NUMERO_TC) FROM PV_FACTURA_TC WHERE SECUENCIA_INGRESO = 1";
    EXPECT_EQ(Filas(QLatin1String(tarjetas)), QStringLiteral("411111******1111/12/27/VISA=20.00"));
    // The database's refusal reaches the user and leaves the stored payment as it was.
    Llena(1, {QStringLiteral("4111111111111111"), QStringLiteral("13/27")});
    Deja(1, 2);
    EXPECT_EQ(dialogos.Toma_Textos().join(QLatin1Char('|')), QStringLiteral("El vencimiento de la tarjeta debe ser el mes y el año (MM/AA)"));
    EXPECT_EQ(Filas(QLatin1String(tarjetas)), QStringLiteral("411111******1111/12/27/VISA=20.00"));
    Llena(1, {QStringLiteral("5500000000000004"), QStringLiteral("12/27")});
    Deja(1, 2);
    EXPECT_EQ(Filas(QLatin1String(tarjetas)), QStringLiteral("550000******0004/12/27/VISA=20.00"));
    EXPECT_EQ(Pagos()->Celda_Texto(1, 1), QStringLiteral("550000******0004"));

    // Other types: numbered as the grid's rows, a date key kept as a date, Shift+Del renumbering.
    Tipo(QStringLiteral("TRANS"));
    for (int f = 1; f <= 3; ++f) {
        Llena(f, {QStringLiteral("T-%1").arg(f), QStringLiteral("BAM"), QStringLiteral("0%1/12/2026").arg(f), QStringLiteral("%1").arg(f * 5)});
        Avanza(f);
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Otros("TRANS"), QStringLiteral("1:T-1=5.00 2:T-2=10.00 3:T-3=15.00"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT LLAVE3 FROM PV_FACTURA_OTROS WHERE SECUENCIA_OTRO = 3")), QStringLiteral("2026-12-03"));
    Pulsa_Celda(Pagos(), 1, 2);
    QTest::keyClick(Pagos(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Otros("TRANS"), QStringLiteral("1:T-1=5.00 2:T-3=15.00"));
    EXPECT_EQ(Textos_Columna(Pagos(), 1), (QStringList{QStringLiteral("T-1"), QStringLiteral("T-3"), QString()}));
    // The row that moved up is changed under its new number.
    Llena(2, {QStringLiteral("T-3"), QStringLiteral("BAM"), QStringLiteral("03/12/2026"), QStringLiteral("25")});
    Deja(2, 1);
    EXPECT_EQ(Otros("TRANS"), QStringLiteral("1:T-1=5.00 2:T-3=25.00"));
    // The panel: 35 + 20 + 30 of 100, read back from the header.
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_OTROS->text(), QStringLiteral("30.00"));
    EXPECT_EQ(forma->frmINTEGRACION->TOTAL_PAGO->text(), QStringLiteral("85.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("15.00"));
    // Read again, the grid shows the stored rows, the date in the user's format.
    Tipo(QStringLiteral("Cheques"));
    Tipo(QStringLiteral("TRANS"));
    EXPECT_EQ(Textos_Columna(Pagos(), 3), (QStringList{QStringLiteral("01/12/2026"), QStringLiteral("03/12/2026"), QString()}));

    // Shift+Del deletes the stored cheque through its procedure; a row never stored is only
    // taken out of the grid.
    Tipo(QStringLiteral("Cheques"));
    Pulsa_Celda(Pagos(), 1, 1);
    QTest::keyClick(Pagos(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Filas(QLatin1String(cheques)), QString());
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_CHEQUE->text(), QStringLiteral("0.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("50.00"));
    Llena(1, {QStringLiteral("BI"), QStringLiteral("B")});
    Pulsa_Celda(Pagos(), 2, 1);
    QTest::keyClick(Pagos(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Pagos()->MaxRows(), 1);
    EXPECT_TRUE(Pagos()->Celda_Texto(2, 1).isEmpty());
    Tipo(QStringLiteral("Tarjetas"));
    Pulsa_Celda(Pagos(), 1, 1);
    QTest::keyClick(Pagos(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Filas(QLatin1String(tarjetas)), QString());
    EXPECT_EQ(forma->frmINTEGRACION->TOTAL_PAGO->text(), QStringLiteral("30.00"));

    // In query mode the grid is locked and nothing is written.
    Alt('L');
    EXPECT_EQ(forma->Modo_Forma, 4);
    EXPECT_TRUE(forma->Pagos->Graba_Info_GRID(1));
    EXPECT_EQ(Otros("TRANS"), QStringLiteral("1:T-1=5.00 2:T-3=25.00"));
}

TEST_F(CobroVentaPV, RecibosYValesSeEligenDeSuListaHastaLoQueFalta)
{
    Paga_Pedido();
    // A receipt's number and amount are never typed: its row is written only from the list.
    Tipo(QStringLiteral("RECIB"));
    EXPECT_EQ(Pagos()->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    EXPECT_TRUE(Pagos()->Bloqueada(1, 1));
    EXPECT_TRUE(Pagos()->Bloqueada(2, 1));
    Llena(1, {QStringLiteral("50"), QStringLiteral("10")});
    Deja(1, 2);
    EXPECT_EQ(Otros("RECIB"), QString());
    // A list closed without a choice changes nothing.
    Elige(0);
    QTest::mouseDClick(Pagos()->viewport(), Qt::LeftButton, {}, Pagos()->visualItemRect(Pagos()->item(0, 0)).center());
    EXPECT_EQ(Otros("RECIB"), QString());
    // The receipt's balance (80.00) pays what is missing (100.00).
    Pagos()->Asigna_Texto(1, 1, QString());
    Pagos()->Asigna_Texto(2, 1, QString());
    Elige(1);
    QTest::mouseDClick(Pagos()->viewport(), Qt::LeftButton, {}, Pagos()->visualItemRect(Pagos()->item(0, 0)).center());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Otros("RECIB"), QStringLiteral("1:50=80.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("20.00"));
    EXPECT_EQ(Pagos()->MaxRows(), 2);
    // Picked again (F4), it replaces its row, now for no more than the 20.00 missing beside it.
    Pulsa_Celda(Pagos(), 1, 1);
    Elige(1);
    QTest::keyClick(Pagos(), Qt::Key_F4);
    EXPECT_EQ(Otros("RECIB"), QStringLiteral("1:50=20.00"));
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_OTROS->text(), QStringLiteral("20.00"));

    // The customer's voucher pays the 80.00 missing; its amount may be changed, never above its
    // balance.
    Tipo(QStringLiteral("VALE"));
    EXPECT_TRUE(Pagos()->Bloqueada(1, 1));
    EXPECT_FALSE(Pagos()->Bloqueada(2, 1));
    Elige(1);
    Pulsa_Celda(Pagos(), 1, 1);
    QTest::keyClick(Pagos(), Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Otros("VALE"), QStringLiteral("1:8=80.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("0.00"));
    Pagos()->Asigna_Texto(2, 1, QStringLiteral("150"));
    Deja(1, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El monto 150.00 excede el saldo disponible 100.00 del vale 8")});
    EXPECT_EQ(Otros("VALE"), QStringLiteral("1:8=80.00"));
    // Nothing missing: a voucher picked on the next row pays nothing.
    Pagos()->Asigna_Texto(2, 1, QStringLiteral("80"));
    Elige(1);
    Pulsa_Celda(Pagos(), 1, 2);
    QTest::keyClick(Pagos(), Qt::Key_F4);
    EXPECT_EQ(Pagos()->Celda_Texto(2, 2), QStringLiteral("0.00"));
    EXPECT_EQ(Otros("VALE"), QStringLiteral("1:8=80.00 2:8=0.00"));
}

TEST_F(CobroVentaPV, ElReciboDeCajaTomaLosPagosDelPedidoYSeImprime)
{
    // Order 1 paid 40.00 in cash, a cheque of 30.00, a transfer of 10.00 and receipt 50's 5.00.
    Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 40 WHERE SECUENCIA_INGRESO = 1;"));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', 1, 'BI', 'A', 77, DATE '2026-12-14', 30);"
        "SELECT abc_PV_FACTURA_OTROS(1, '01', '01', 1, 'TRANS', 1, 'T-5', 'BAM', '2026-12-14', Null, 10);"
        "SELECT abc_PV_FACTURA_OTROS(1, '01', '01', 1, 'RECIB', 1, '50', Null, Null, Null, 5);")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    Abre();
    ASSERT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Receipt 1 holds what was not a receipt; the order keeps receipt 50 and is paid by receipt 1.
    EXPECT_EQ(Filas(QStringLiteral("SELECT concat_ws('|', SECUENCIA_INGRESO_ORIGEN, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_OTROS, MONTO_TOTAL,"
                                   " SALDO_RECIBO, ESTADO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = 1")),
              QStringLiteral("1|40.00|30.00|10.00|80.00|80.00|A"));
    EXPECT_EQ(Otros("RECIB"), QStringLiteral("1:50=5.00 2:1=80.00"));
    EXPECT_EQ(Otros("TRANS"), QString());
    // The screen shows the order again: no cash, its receipts among the other payments.
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_CHEQUE->text(), QStringLiteral("0.00"));
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_OTROS->text(), QStringLiteral("85.00"));
    // And it was printed on the printer's stand-in.
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    ControlReporte* control = Forma_Principal->CReport();
    const QString impreso = (control ? *control : Control_Reporte_Programa()).Texto();
    EXPECT_TRUE(impreso.simplified().contains(QStringLiteral("RECIBO DE CAJA 1"))) << impreso.toStdString();

    // Nothing left to move, and a transaction that is not an order: refused, nothing written.
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que la transaccion que ha seleccionado NO POSEE INFORMACION para generar recibo de caja, "
                                         "debe tener EFECTIVO o CHEQUES o TARJETAS DE CREDITO u OTROS (que no sen recibos)")});
    forma->Facturado->setChecked(true);
    forma->Registros->setCurrentItem(forma->Registros->Item(forma->Registros->Total_Filas()));
    forma->Registros_ItemClick(forma->Registros->Seleccionado());
    ASSERT_EQ(forma->ESTADO_FACTURA->currentText().left(1), QStringLiteral("F"));
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que la transaccion que ha seleccionado NO ESTA PENDIENTE DE GENERAR FACTURA por lo que no "
                                         "podrá generar recibos de caja")});
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM PV_RECIBO_CAJA_ENC")), QStringLiteral("2"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL")), QStringLiteral("1"));
}

TEST_F(CobroVentaPV, OtraMonedaSeConvierteYElEfectivoSeGuardaConElEncabezado)
{
    Paga_Pedido();
    // 20 dollars at 7.75 quetzales each: the amount is computed, never typed, and stored so.
    Tipo(QStringLiteral("DOLAR"));
    EXPECT_TRUE(Pagos()->Bloqueada(2, 1));
    EXPECT_EQ(Pagos()->toolTip(), QString());
    Escribe_Celda(Pagos(), 1, 1, QStringLiteral("20"));
    EXPECT_EQ(Pagos()->Celda_Texto(2, 1), QStringLiteral("155.00"));
    Avanza(1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Otros("DOLAR"), QStringLiteral("1:20=155.00"));
    // Cash counts at once and is written by Aceptar with the header; money over shows in blue.
    forma->frmINTEGRACION->MONTO_EFECTIVO->setText(QStringLiteral("10"));
    EXPECT_EQ(forma->frmINTEGRACION->TOTAL_PAGO->text(), QStringLiteral("165.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("65.00"));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->palette().color(QPalette::WindowText), QColor(0, 115, 255));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Filas(QStringLiteral("SELECT MONTO_EFECTIVO || '|' || MONTO_OTROS FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("10.00|155.00"));
    // Without the right to take orders the store refuses the payment, and nothing is written.
    Derechos(0, 1);
    Pulsa(Qt::Key_F12);
    Tipo(QStringLiteral("TRANS"));
    Llena(1, {QStringLiteral("T-1"), QStringLiteral("BAM"), QStringLiteral("01/12/2026"), QStringLiteral("5")});
    Avanza(1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para operar pedidos")});
    EXPECT_EQ(Otros("TRANS"), QString());
}

TEST_F(CobroVentaPV, AceptarGrabaElPagoQueSeEstabaEscribiendo)
{
    Paga_Pedido();
    const QString cheques = QStringLiteral("SELECT string_agg(SERIE_CHEQUE || '/' || NUMERO_CHEQUE || '=' || MONTO_CHEQUE, ' ')"
                                           " FROM PV_FACTURA_CHEQUE WHERE SECUENCIA_INGRESO = 1");
    // An incomplete row stops the save with its message; nothing is written.
    Llena(1, {QStringLiteral("BI"), QString(), QStringLiteral("1001"), QStringLiteral("14/12/2026"), QStringLiteral("30")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: SERIE")});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Filas(cheques), QString());
    // Complete, the row still being typed is written with the save and read back.
    Llena(1, {QStringLiteral("BI"), QStringLiteral("A"), QStringLiteral("1001"), QStringLiteral("14/12/2026"), QStringLiteral("30")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Filas(cheques), QStringLiteral("A/1001=30.00"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT MONTO_CHEQUE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("30.00"));
}

TEST_F(CobroVentaPV, EnterGrabaElPagoCambiadoEnLaFilaDelCursor)
{
    Paga_Pedido();
    const QString cheques = QStringLiteral("SELECT string_agg(NUMERO_CHEQUE || '=' || MONTO_CHEQUE, ' ' ORDER BY NUMERO_CHEQUE)"
                                           " FROM PV_FACTURA_CHEQUE WHERE SECUENCIA_INGRESO = 1");
    Llena(1, {QStringLiteral("BI"), QStringLiteral("A"), QStringLiteral("1001"), QStringLiteral("14/12/2026"), QStringLiteral("30")});
    Avanza(1);
    Llena(2, {QStringLiteral("BI"), QStringLiteral("A"), QStringLiteral("1002"), QStringLiteral("14/12/2026"), QStringLiteral("20")});
    Avanza(2);
    ASSERT_EQ(Filas(cheques), QStringLiteral("1001=30.00 1002=20.00"));
    // Back in the first cheque, its amount typed anew while Enter saves.
    Pulsa_Celda(Pagos(), 5, 1);
    for (const char tecla : {'4', '5'}) QTest::keyClick(QApplication::focusWidget(), tecla);
    ASSERT_TRUE(Pagos()->Editando());
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Filas(cheques), QStringLiteral("1001=45.00 1002=20.00"));
}

// Under the fonts the window check looks at, the payments' tab shows its controls whole: the
// difference's bold figures too.
TEST_F(CobroVentaPV, LosPagosSeVenEnterosConCadaFuente)
{
    const auto fuentes = Fuentes_Controles();
    ASSERT_FALSE(fuentes.empty());
    for (const FuenteComun* fuente : fuentes) {
        FuenteCaso caso(*fuente);
        Paga_Pedido();
        Asienta_Eventos();
        EXPECT_EQ(Problemas_Controles(forma->Pagos), QStringList()) << caso.Familia().toStdString();
        // Closed and gone before its font is.
        Alt('L');
        forma->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(forma.isNull());
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}
