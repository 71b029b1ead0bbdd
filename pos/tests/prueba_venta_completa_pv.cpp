// Whole sales at the till, walked through the sale screen as a cashier works it, on the demo store:
// an order for a customer found (or created) by its tax identity, lines typed by code and by
// barcode, every line reserved, paid in several ways until nothing is missing, invoiced in the
// demo series and printed, its stock and balances checked, then annulled under the supervisor's
// code; and a sale paid partly with goods the customer hands back.
#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "pos/sale/parMOTIVO_PV.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/tests/PruebaVentaPV.h"
#include "tests/support/ManosGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

// Each location's available and reserved stock of the products, and each warehouse's.
const QString Existencias = QStringLiteral(
    "SELECT (SELECT string_agg(concat_ws('/', rtrim(CODIGO_BODEGA), CODIGO_UBICA, rtrim(CODIGO_PRODUCTO), DISPONIBLE_UP::float8, RESERVA_UP::float8),"
    " ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) FROM PV_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = '01'"
    " AND CODIGO_PRODUCTO IN (%1)) || ' | ' ||"
    " (SELECT string_agg(concat_ws('/', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO), DISPONIBLE_BP::float8, RESERVA_BP::float8),"
    " ' ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) FROM PV_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO IN (%1))");

}  // namespace

class VentaCompletaPV : public PruebaCatalogoTienda<selPV_FACTURA> {
protected:
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda<selPV_FACTURA>::SetUpTestSuite();
        // The tester takes orders and invoices; the store takes dollars at the till; customer 1
        // holds voucher 8 of 100.00 from an earlier return.
        bd->Ejecuta(QStringLiteral(
            "UPDATE PV_USUARIO SET PERMITE_PED = 1, PERMITE_FAC = 1 WHERE USUARIO = '%1';"
            "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,"
            " TIPO_PAGO_ESPECIAL, CODIGO_MONEDA) VALUES ('01', 'DOLAR', 'Dólares', 'N', 'Monto DOLARES', 'M', 'USD');"
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, VALOR_VALE,"
            " SALDO_VALE, ESTADO_VALE) VALUES ('01', '01', 8, current_date - 7, 1, 100, 100, 'A');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda<selPV_FACTURA>::SetUp();
        ventana.punto_venta = QStringLiteral("CAJA1");
        Borra_Configuracion(Seccion_Pantalla);
        Guarda_Opcion_PV(Opcion_PV::RIF, false);
        Guarda_Opcion_PV(Opcion_PV::HFF, false);
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        ASSERT_TRUE(carpeta.isValid());
        qputenv("KVL_IMPRESORA_PDF", Pdf().toUtf8());
    }
    void TearDown() override
    {
        Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'S', PORCENTAJE_IMPUESTO = 12 WHERE CODIGO_EMPRESA = '01'"));
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
        PruebaCatalogoTienda<selPV_FACTURA>::TearDown();
    }
    QString Pdf() const { return carpeta.filePath(QStringLiteral("impresora.pdf")); }
    void Pulsa(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : forma.data(), tecla); }
    int Pestana() const { return forma->FAC_FACTURA_PV->currentIndex(); }
    // Types into a box as the keyboard does, over what it held.
    void Teclea(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    // A product typed (or scanned) into the entry, the box left, a quantity, and Aceptar.
    void Linea(const QString& codigo, const QString& cantidad)
    {
        Teclea(forma->PRODUCTO, codigo);
        forma->UM->setFocus();
        Teclea(forma->CANTIDAD, cantidad);
        Alt('R');
    }
    // A new order of the seller V01 for the customer of that tax identity, stored by its first
    // line (one unit of the product); answers its entry number.
    QString Pedido_Nuevo(const QString& nit, const QString& producto)
    {
        Alt('A');
        QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
        Teclea(forma->NIT_CLIENTE, nit);
        Pulsa(Qt::Key_F5);
        Linea(producto, QStringLiteral("1"));
        return forma->SECUENCIA_INGRESO->text();
    }
    // On "(F11) Reserva": the product's line reserved from a warehouse's location, in units.
    void Reserva(const char* producto, const char* bodega, const char* ubica, const char* cantidad)
    {
        Pulsa(Qt::Key_F11);
        ASSERT_EQ(Pestana(), 6);
        forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QLatin1String(producto)));
        forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QLatin1String(bodega)));
        forma->CODIGO_UBICA->setCurrentIndex(Busca_Codigo(forma->CODIGO_UBICA, QLatin1String(ubica)));
        Teclea(forma->CODIGO_UM, QStringLiteral("UNI"));
        Teclea(forma->RESERVA_UM, QLatin1String(cantidad));
        Alt('R');
    }
    // Shows the payment tab whose caption begins so.
    void Tipo(const QString& inicio)
    {
        for (int i = 0; i < forma->lblDET_PAGO->count(); ++i)
            if (forma->lblDET_PAGO->tabText(i).startsWith(inicio)) {
                forma->lblDET_PAGO->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << inicio.toStdString() << " has no tab";
    }
    // Makes the list's row of the transaction the current one, as a click does.
    void Elige(const QString& secuencia)
    {
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == secuencia) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                return;
            }
        ADD_FAILURE() << "transaction " << secuencia.toStdString() << " is not listed";
    }
    // The header's sums against its lines' ("t" when all equal), and its payments against its total.
    QString Cuadra(const QString& s)
    {
        return Valor(QStringLiteral(
                         "SELECT (E.MONTO_BRUTO = D.vb AND E.MONTO_DESCUENTO_P = D.vdp AND E.MONTO_DESCUENTO_C = D.vdc AND E.MONTO_NETO = D.vn"
                         " AND E.MONTO_IVA = D.vi AND E.MONTO_TOTAL = D.vt AND D.vt > 0)::text || '|' ||"
                         " (E.MONTO_EFECTIVO + E.MONTO_CHEQUE + E.MONTO_TC + E.MONTO_OTROS + E.MONTO_DEVOLUCION - E.MONTO_TOTAL)::text"
                         " FROM PV_FACTURA_ENC E, (SELECT sum(VALOR_BRUTO) vb, sum(VALOR_DESCUENTO_P) vdp, sum(VALOR_DESCUENTO_C) vdc,"
                         " sum(VALOR_NETO) vn, sum(VALOR_IVA) vi, sum(VALOR_TOTAL) vt FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1) D"
                         " WHERE E.SECUENCIA_INGRESO = %1")
                         .arg(s));
    }
    // The stock read before with the available quantity of the rows named ("warehouse/location/
    // product" or "warehouse/product") moved by their amounts.
    static QString Mueve(QString existencias, std::initializer_list<std::pair<const char*, int>> cambios)
    {
        QStringList filas = existencias.split(QLatin1Char(' '));
        for (const auto& [fila, cambio] : cambios) {
            const QString llave = QLatin1String(fila) + QLatin1Char('/');
            bool hallada = false;
            for (QString& f : filas)
                if (f.startsWith(llave) && f.count(QLatin1Char('/')) == llave.count(QLatin1Char('/')) + 1) {
                    QStringList partes = f.split(QLatin1Char('/'));
                    partes[partes.size() - 2] = QString::number(partes[partes.size() - 2].toDouble() + cambio);
                    f = partes.join(QLatin1Char('/'));
                    hallada = true;
                }
            EXPECT_TRUE(hallada) << fila;
        }
        return filas.join(QLatin1Char(' '));
    }
    double Monto(const QLabel* etiqueta) const { return etiqueta->text().remove(QLatin1Char(',')).toDouble(); }
    // The shown order's whole total paid in cash on "(F12)", saved, and invoiced in the series
    // chosen; answers the invoice's number.
    QString Cobra_Y_Factura(const QString& secuencia)
    {
        Pulsa(Qt::Key_F12);
        EXPECT_EQ(Pestana(), 7);
        Teclea(forma->frmINTEGRACION->MONTO_EFECTIVO, QString::number(Monto(forma->MONTO_TOTAL), 'f', 2));
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_EQ(Cuadra(secuencia), QStringLiteral("true|0.00"));
        dialogos.Responde(Boton_Si);
        Alt('I');
        const QString numero =
            Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(secuencia));
        EXPECT_FALSE(numero.isEmpty());
        EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                                       QStringLiteral("Se generó correctamente la factura: ") + numero}));
        return numero;
    }
    QTemporaryDir carpeta;
};

TEST_F(VentaCompletaPV, UnaVentaSeCobraSeFacturaSeImprimeYSeAnula)
{
    const QString productos = QStringLiteral("'CAM001', 'ZAP001', 'ZAP005'");
    const QString antes = Valor(Existencias.arg(productos));
    // The supervisor (the demo's administrator) gets an annulment code.
    Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_ANULACION = PV_CIFRA_CODIGO('4321') WHERE USUARIO = 'administrador'"));
    Abre();

    // A new order: the seller, then the customer by its tax identity.
    Alt('A');
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Pestana(), 1);
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_VENDEDOR);
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Teclea(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Distribuidora La Esperanza, S.A."));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("1"));

    // Two shirts by their code: the first Aceptar stores the order.
    Pulsa(Qt::Key_F5);
    EXPECT_EQ(Pestana(), 0);
    Linea(QStringLiteral("CAM001"), QStringLiteral("2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    const QString s = forma->SECUENCIA_INGRESO->text();
    ASSERT_FALSE(s.isEmpty());
    // The store reads barcodes (its parameter says which code its tills take): the shoes scanned
    // bring their polish.
    Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'B' WHERE CODIGO_EMPRESA = '01'"));
    Linea(QStringLiteral("7401234500016"), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_UM) || ' ' || CANTIDAD_UM::float8, ', '"
                                   " ORDER BY CORR_INGRESO) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("CAM001 UNI 2, ZAP001 UNI 1, ZAP005 UNI 1"));
    ASSERT_EQ(forma->DETALLE->MaxRows(), 3);
    EXPECT_EQ(Textos_Columna(forma->DETALLE, 3), (QStringList{QStringLiteral("CAM001"), QStringLiteral("ZAP001"), QStringLiteral("ZAP005")}));
    EXPECT_EQ(forma->MONTO_TOTAL->text(), Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM PV_FACTURA_ENC"
                                                               " WHERE SECUENCIA_INGRESO = %1")
                                                  .arg(s)));

    // Every line reserved on its tab; payments open only then.
    EXPECT_EQ(forma->FAC_FACTURA_PV->tabText(6), QStringLiteral("(F11) Reserva"));
    Reserva("CAM001", "PRI", "A-01", "2");
    Reserva("ZAP001", "PRI", "B-01", "1");
    Reserva("ZAP005", "PRI", "B-01", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FILTER (WHERE RESERVA_ST = CANTIDAD_ST) || '/' || count(*) FROM PV_FACTURA_DET"
                                   " WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("3/3"));

    // Paid with a card swiped, dollars, the customer's voucher and cash for the rest.
    Pulsa(Qt::Key_F12);
    ASSERT_EQ(Pestana(), 7);
    const double total = Monto(forma->MONTO_TOTAL);
    const QString total_texto = forma->MONTO_TOTAL->text();
    ASSERT_GT(total, 455.0);
    Grid* pagos = forma->DET_PAGO;
    Tipo(QStringLiteral("Tarjetas"));
    ASSERT_TRUE(forma->INPUT_TC->isVisible());
    forma->INPUT_TC->setFocus();
    QTest::keyClicks(forma->INPUT_TC, QStringLiteral("B4111111111111111^LOPEZ/ANA^2712101000"));
    QTest::keyClick(forma->INPUT_TC, Qt::Key_Return);
    EXPECT_EQ(pagos->Celda_Texto(1, 1), QStringLiteral("411111******1111"));
    EXPECT_EQ(pagos->Celda_Texto(2, 1), QStringLiteral("12/27"));
    Elige_Celda(pagos, 3, 1, QStringLiteral("VISA"), forma);
    Escribe_Celda(pagos, 4, 1, QStringLiteral("551"));
    Escribe_Celda(pagos, 5, 1, QStringLiteral("200"));
    Deja_Fila(pagos, 1, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_TC || '/' || VENCIMIENTO_TC || '/' || rtrim(CODIGO_EMISOR) || '=' || MONTO_TC, ' ')"
                                   " FROM PV_FACTURA_TC WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("411111******1111/12/27/VISA=200.00"));

    Tipo(QStringLiteral("DOLAR"));
    Escribe_Celda(pagos, 1, 1, QStringLiteral("20"));
    EXPECT_EQ(pagos->Celda_Texto(2, 1), QStringLiteral("155.00"));
    // Stored as soon as the amount's column is left, before the row is.
    Pulsa_Celda(pagos, 2, 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(LLAVE1 || '=' || MONTO_OTRO, ' ') FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("20=155.00"));
    Avanza_Fila(pagos, 1);

    Tipo(QStringLiteral("VALE"));
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        ASSERT_EQ(lista.Registros->Total_Filas(), 1);
        lista.Registros->setCurrentItem(lista.Registros->Item(1));
        QTest::keyClick(lista.Registros, Qt::Key_Return);
    });
    Pulsa_Celda(pagos, 1, 1);
    QTest::keyClick(pagos, Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_PAGO) || ':' || LLAVE1 || '=' || MONTO_OTRO, ' ' ORDER BY CODIGO_TIPO_PAGO)"
                                   " FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("DOLAR:20=155.00 VALE:8=100.00"));

    const QString efectivo = QString::number(total - 455.0, 'f', 2);
    Teclea(forma->frmINTEGRACION->MONTO_EFECTIVO, efectivo);
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("0.00"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cuadra(s), QStringLiteral("true|0.00"));

    // Invoiced in the demo series and printed on the printer's stand-in.
    ASSERT_EQ(Codigo_Item(forma->SERIE->currentText()), QStringLiteral("A"));
    dialogos.Responde(Boton_Si);
    Alt('I');
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                                   QStringLiteral("Se generó correctamente la factura: ") + numero}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(CODIGO_SERIE), rtrim(CODIGO_PUNTO_VENTA), CORR_IMPRESION,"
                                   " NUMERO_FACTURA BETWEEN 1 AND 10000) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("F|A|CAJA1|1|t"));
    EXPECT_GT(QFileInfo(Pdf()).size(), 0);
    // What was drawn on it: the number, the customer, the lines and the total.
    const QString impreso = Forma_Principal->CReport()->Texto();
    const QString encabezado = impreso.section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(encabezado.contains(QStringLiteral("FACTURA")) && encabezado.trimmed().endsWith(QLatin1Char(' ') + numero))
        << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Cliente:  Distribuidora La Esperanza, S.A.")));
    for (const char* linea : {"CAM001", "ZAP001", "ZAP005"}) EXPECT_TRUE(impreso.contains(QLatin1String(linea))) << linea;
    QString linea_total;
    for (const QString& l : impreso.split(QLatin1Char('\n')))
        if (l.contains(QStringLiteral("Total:"))) linea_total = l;
    EXPECT_TRUE(linea_total.endsWith(QLatin1Char(' ') + total_texto)) << linea_total.toStdString();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Pagos: EF:") + efectivo + QStringLiteral(" TC:200.00 DÓLARES:155.00 VALES:100.00")))
        << impreso.toStdString();
    // The screen is ready for the next sale.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));

    // The stock left once: each location and warehouse lost what was sold and holds no reservation.
    EXPECT_EQ(Valor(Existencias.arg(productos)),
              Mueve(antes, {{"PRI/A-01/CAM001", -2}, {"PRI/CAM001", -2}, {"PRI/B-01/ZAP001", -1}, {"PRI/ZAP001", -1},
                            {"PRI/B-01/ZAP005", -1}, {"PRI/ZAP005", -1}}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SALDO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 8")), QStringLiteral("0.00"));
    EXPECT_EQ(Cuadra(s), QStringLiteral("true|0.00"));

    // Annulled under the supervisor's code, with a reason.
    Alt('L');
    forma->Facturado->click();
    Elige(s);
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parPWD_PV&>(dialogo);
        QTest::keyClicks(d.PWD, QStringLiteral("4321"));
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parMOTIVO_PV&>(dialogo);
        for (int i = 1; i <= d.Registros->Total_Filas(); ++i)
            if (d.Registros->Item(i)->text(0).trimmed() == QLatin1String("ERR")) d.Registros->setCurrentItem(d.Registros->Item(i));
        QTest::keyClicks(d.OBS, QStringLiteral("NIT equivocado"));
        QTest::keyClick(d.OBS, Qt::Key_Return);
    });
    Alt('X');
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, NUMERO_FACTURA, rtrim(VALOR_MOTIVO), OBS_CANCELACION)"
                                   " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("X|") + numero + QStringLiteral("|ERR|NIT equivocado"));
    // Stock and the voucher's balance are as before the sale.
    EXPECT_EQ(Valor(Existencias.arg(productos)), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SALDO_VALE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 8")), QStringLiteral("100.00"));
}

TEST_F(VentaCompletaPV, UnClienteNuevoPagaConMercaderiaDevuelta)
{
    const QString productos = QStringLiteral("'PAN002', 'CAM002'");
    const QString antes = Valor(Existencias.arg(productos));
    Abre();
    // A customer the store does not know, created by its tax identity with the order.
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V02"));
    Teclea(forma->NIT_CLIENTE, QStringLiteral("9988776-5"));
    EXPECT_TRUE(forma->NOMBRE_FACTURA->text().isEmpty());
    Teclea(forma->NOMBRE_FACTURA, QStringLiteral("Ana Lucia Gomez"));
    Teclea(forma->DIRECCION_FACTURA, QStringLiteral("3a. calle 5-10 zona 4"));
    Pulsa(Qt::Key_F5);
    Linea(QStringLiteral("PAN002"), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    const QString s = forma->SECUENCIA_INGRESO->text();
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', NOMBRE_FACTURA, DIRECCION_FACTURA) FROM PV_CLIENTE WHERE NIT_CLIENTE = '9988776-5'")),
              QStringLiteral("Ana Lucia Gomez|3a. calle 5-10 zona 4"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', rtrim(NIT_CLIENTE), NOMBRE_FACTURA) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                        .arg(s)),
              QStringLiteral("9988776-5|Ana Lucia Gomez"));
    Reserva("PAN002", "PRI", "A-01", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    // The customer hands back a polo shirt in good state: its value is credited as a payment.
    QTabBar* pestanas = forma->FAC_FACTURA_PV->tabBar();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(8).center());
    ASSERT_EQ(Pestana(), 8);
    Grid* g = forma->DEVOLUCION;
    Escribe_Celda(g, 1, 1, QStringLiteral("CAM002"));
    Elige_Celda(g, 8, 1, QStringLiteral("PRI"), forma);
    Elige_Celda(g, 10, 1, QStringLiteral("BUE"), forma);
    EXPECT_EQ(g->Celda_Texto(9, 1).trimmed(), QStringLiteral("A-01"));
    Pulsa_Celda(g, 4, 1);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString credito = Valor(QStringLiteral("SELECT TOTAL_APLICADO FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = %1").arg(s));
    EXPECT_EQ(credito, QStringLiteral("145.00"));

    // The rest in cash.
    Pulsa(Qt::Key_F12);
    ASSERT_EQ(Pestana(), 7);
    EXPECT_EQ(forma->frmINTEGRACION->MONTO_DEVOLUCION->text(), QStringLiteral("145.00"));
    const double total = Monto(forma->MONTO_TOTAL);
    Teclea(forma->frmINTEGRACION->MONTO_EFECTIVO, QString::number(total - 145.0, 'f', 2));
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("0.00"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cuadra(s), QStringLiteral("true|0.00"));

    dialogos.Responde(Boton_Si);
    Alt('I');
    const QString numero = Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s));
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(dialogos.Toma_Textos().value(1), QStringLiteral("Se generó correctamente la factura: ") + numero);
    const QString impreso = Forma_Principal->CReport()->Texto();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Ana Lucia Gomez")));
    EXPECT_TRUE(impreso.contains(QStringLiteral("MERC:145.00"))) << impreso.toStdString();
    // The jeans left the stock once; the shirt handed back is on its shelf again.
    EXPECT_EQ(Valor(Existencias.arg(productos)),
              Mueve(antes, {{"PRI/A-01/PAN002", -1}, {"PRI/PAN002", -1}, {"PRI/A-01/CAM002", 1}, {"PRI/CAM002", 1}}));
}

TEST_F(VentaCompletaPV, ElEfectivoTecleadoTrasReservarSeGuarda)
{
    Abre();
    const QString s = Pedido_Nuevo(QStringLiteral("CF"), QStringLiteral("TEN002"));
    Reserva("TEN002", "PRI", "B-01", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The warehouse and location stay chosen for the next reservation.
    EXPECT_EQ(Codigo_Item(forma->CODIGO_BODEGA->currentText()), QStringLiteral("PRI"));
    Pulsa(Qt::Key_F12);
    Teclea(forma->frmINTEGRACION->MONTO_EFECTIVO, QStringLiteral("200"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT MONTO_EFECTIVO FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s)), QStringLiteral("200.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1").arg(s)), QStringLiteral("1"));
    // On the reservation tab the same Aceptar still asks for the unit to reserve.
    Pulsa(Qt::Key_F11);
    forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QStringLiteral("TEN002")));
    forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QStringLiteral("PRI")));
    Alt('R');
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_UM);
    EXPECT_EQ(Pestana(), 6);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// A start of day brings another VAT rate while the screen stays open: the order saved before it
// is modified, reserved, paid and invoiced at the rate it was saved with, and the screen's next
// new order takes the new rate.
TEST_F(VentaCompletaPV, UnPedidoDeAntesDelInicioDeDiaSeTerminaConSuIVA)
{
    Abre();
    const QString s = Pedido_Nuevo(QStringLiteral("1234567-8"), QStringLiteral("CAM001"));
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("12"));
    Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 15 WHERE CODIGO_EMPRESA = '01'"));

    Linea(QStringLiteral("CAM002"), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("12"));
    Reserva("CAM001", "PRI", "A-01", "1");
    Reserva("CAM002", "PRI", "A-01", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Cobra_Y_Factura(s);
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', E.ESTADO_FACTURA, E.PORCENTAJE_IVA::float8, count(*), "
                                   "bool_and(D.VALOR_IVA = round(D.VALOR_NETO * 12 / 100, 2) AND D.VALOR_IVA > 0)) "
                                   "FROM PV_FACTURA_ENC E JOIN PV_FACTURA_DET D USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) "
                                   "WHERE E.SECUENCIA_INGRESO = %1 GROUP BY E.ESTADO_FACTURA, E.PORCENTAJE_IVA")
                        .arg(s)),
              QStringLiteral("F|12|2|t"));

    // The screen, open since before the change, starts the next order at the new rate.
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("15"));
    Teclea(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Teclea(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString nuevo = forma->SECUENCIA_INGRESO->text();
    ASSERT_NE(nuevo, s);
    EXPECT_EQ(Valor(QStringLiteral("SELECT PORCENTAJE_IVA::float8 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(nuevo)),
              QStringLiteral("15"));
}

// A walk-in sale's name goes on its own invoice: the final consumer's row, which every walk-in
// sale shares, keeps its own, and the next walk-in sale starts from it.
TEST_F(VentaCompletaPV, ElNombreDeUnaVentaAlConsumidorFinalVaSoloEnSuFactura)
{
    const QString consumidor = QStringLiteral("SELECT concat_ws('|', NOMBRE_FACTURA, DIRECCION_FACTURA, ACTUALIZAR_REGISTRO) FROM PV_CLIENTE"
                                              " WHERE CODIGO_EMPRESA = '01' AND NIT_CLIENTE = 'CF'");
    Ejecuta(QStringLiteral("UPDATE PV_CLIENTE SET NOMBRE_FACTURA = 'Consumidor Final', DIRECCION_FACTURA = 'Ciudad', ACTUALIZAR_REGISTRO = 0"
                           " WHERE CODIGO_EMPRESA = '01' AND NIT_CLIENTE = 'CF'"));
    const QString antes = Valor(consumidor);
    const QString pedido = QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)"
                                          " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1");
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Teclea(forma->NIT_CLIENTE, QStringLiteral("CF"));
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Consumidor Final"));
    // Entering the name and the address selects them whole first.
    for (const auto& [caja, texto] : {std::pair{forma->NOMBRE_FACTURA, QStringLiteral("Cliente de prueba")},
                                      std::pair{forma->DIRECCION_FACTURA, QStringLiteral("Zona 4")}}) {
        caja->setFocus();
        QApplication::processEvents();
        Teclea(caja, texto);
    }
    Pulsa(Qt::Key_F5);
    Linea(QStringLiteral("TEN002"), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString s = forma->SECUENCIA_INGRESO->text();
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(Valor(pedido.arg(s)), QStringLiteral("P|2|Cliente de prueba|Zona 4"));
    EXPECT_EQ(Valor(consumidor), antes);

    // Shown again after its save, the sale keeps its name through the reservation, the payment
    // and the invoice, which prints it.
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Cliente de prueba"));
    EXPECT_EQ(forma->DIRECCION_FACTURA->text(), QStringLiteral("Zona 4"));
    Reserva("TEN002", "PRI", "B-01", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Cobra_Y_Factura(s);
    EXPECT_EQ(Valor(pedido.arg(s)), QStringLiteral("F|2|Cliente de prueba|Zona 4"));
    const QString impreso = Forma_Principal->CReport()->Texto();
    EXPECT_TRUE(impreso.contains(QStringLiteral("Cliente:  Cliente de prueba"))) << impreso.toStdString();
    EXPECT_EQ(Valor(consumidor), antes);

    // The next walk-in sale starts from the final consumer's own name and address.
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    Teclea(forma->NIT_CLIENTE, QStringLiteral("CF"));
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Consumidor Final"));
    EXPECT_EQ(forma->DIRECCION_FACTURA->text(), QStringLiteral("Ciudad"));
}
