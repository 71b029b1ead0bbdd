// The till's sale screen through its keys: the list's range following a saved order, what a
// deletion leaves shown, the navigation keys at the list's ends, the keys that ask for the
// maintenance area or a series, and the product enquiry only where its button stands.
#include "documents/PiezasDocumento.h"
#include "frame/db/OpcionesPV.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "pos/conPRODUCTO_PV.h"
#include "pos/sale/selPV_FACTURA.h"
#include "pos/tests/PruebaVentaPV.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

QDate Hoy(BaseDatosPrueba* bd) { return QDate::fromString(bd->Valor(QStringLiteral("SELECT current_date")), Qt::ISODate); }

int Consultas_Abiertas()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<conPRODUCTO_PV*>(w) && w->isVisible()) ++n;
    return n;
}

void Cierra_Consultas()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<conPRODUCTO_PV*>(w)) w->close();
    QApplication::processEvents();
}

}  // namespace

// The sale screen's own suite name: the order-entry suite shares the fixture.
using TeclasVentaPV = PantallaVentaPV;

TEST_F(TeclasVentaPV, ElRangoDeFechasSigueAlPedidoGuardado)
{
    Guarda_Opcion_PV(Opcion_PV::HFF, true);
    Abre();
    const QDate hoy = Hoy(bd);
    struct Caso {
        int dias;
        QDate inicio, fin;
    };
    // An order dated before the range opens it at its date; one after it moves its end.
    const Caso casos[] = {{-3, hoy.addDays(-3), hoy}, {2, hoy.addDays(-3), hoy.addDays(2)}};
    for (const Caso& c : casos) {
        Alt('A');
        QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
        QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
        forma->FECHA_FACTURA->setDate(hoy.addDays(c.dias));
        Alt('R');
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << c.dias;
        const QString secuencia = forma->SECUENCIA_INGRESO->text();
        EXPECT_EQ(Valor(QStringLiteral("SELECT FECHA_FACTURA::date - current_date FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = ") + secuencia),
                  QString::number(c.dias));
        EXPECT_EQ(forma->FECHA_I->date(), c.inicio) << c.dias;
        EXPECT_EQ(forma->FECHA_F->date(), c.fin) << c.dias;
        EXPECT_TRUE(Codigos().contains(secuencia)) << c.dias;
        EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando")) << c.dias;
    }
    // The order of yesterday, never saved by the screen, is now inside the range too.
    EXPECT_TRUE(Codigos().contains(QStringLiteral("5")));
}

TEST_F(TeclasVentaPV, TrasEliminarSeMuestraLaPrimeraFila)
{
    // The list then starts with an order: the screen stays ready to delete it.
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    Alt('R');
    const QString nuevo = forma->SECUENCIA_INGRESO->text();
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("1"), nuevo}));
    Alt('E');
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = ") + nuevo), QStringLiteral("0"));
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));

    // When it starts with an invoice, that is told and the screen only queries it.
    forma->Facturado->setChecked(true);
    Alt('E');
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().value(1),
              QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede consultar el registro"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("0"));
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("2"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->ESTADO_FACTURA->currentText(), QStringLiteral("F: Facturada"));
}

TEST_F(TeclasVentaPV, LasTeclasDeNavegacionSeDetienenEnLosExtremos)
{
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Abre();
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    struct Caso {
        char letra;
        const char* secuencia;
    };
    const Caso casos[] = {{'N', "1"}, {'T', "2"}, {'T', "2"}, {'P', "1"}, {'U', "2"}, {'N', "1"}};
    for (const Caso& c : casos) {
        Alt(c.letra);
        EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QLatin1String(c.secuencia)) << c.letra;
    }
    // On an empty list the last row is none: the frame is empty.
    forma->Pedido->setChecked(false);
    forma->Facturado->setChecked(false);
    Alt('U');
    EXPECT_TRUE(forma->SECUENCIA_INGRESO->text().isEmpty());
    EXPECT_TRUE(forma->NIT_CLIENTE->text().isEmpty());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(TeclasVentaPV, AgregarPideVerElAreaDeMantenimientoYElReportePideLaSerie)
{
    Abre();
    forma->Mantenimiento->setVisible(false);
    Alt('A');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento")});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("6"));
    forma->Mantenimiento->setVisible(true);

    // The series' report needs a series.
    forma->SERIE->setCurrentIndex(-1);
    Alt('W');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe seleccionar la serie que desea imprimir")});
    EXPECT_EQ(QApplication::focusWidget(), forma->SERIE);
}

TEST_F(TeclasVentaPV, TabRecorreElEncabezadoComoSeVeYDelVendedorPasaALaPestanaALaVista)
{
    Guarda_Opcion_PV(Opcion_PV::HFF, true);
    Abre();
    // The controls Tab (or Shift+Tab) reaches from one, one name each (a date's parts are one).
    const auto recorre = [this](QWidget* desde, int pasos, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
        desde->setFocus();
        QStringList nombres;
        for (int i = 0; i < pasos * 3 && nombres.size() < pasos; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, teclas);
            const QString nombre = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (nombres.isEmpty() || nombres.last() != nombre) nombres << nombre;
        }
        return nombres;
    };
    // Entering an order: the customer's tab is in view.
    Alt('A');
    ASSERT_EQ(Pestana(), 1);
    EXPECT_EQ(recorre(forma->SECUENCIA_INGRESO, 5),
              (QStringList{QStringLiteral("FECHA_FACTURA"), QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("NIT_CLIENTE"),
                           QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("NOMBRE_FACTURA")}));
    EXPECT_EQ(recorre(forma->NIT_CLIENTE, 1, Qt::ShiftModifier), QStringList{QStringLiteral("CODIGO_VENDEDOR")});
    Alt('L');
    // Changing an order: the goods' tab is in view.
    Alt('P');
    Alt('M');
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    ASSERT_EQ(Pestana(), 0);
    EXPECT_EQ(recorre(forma->CODIGO_VENDEDOR, 3),
              (QStringList{QStringLiteral("PRODUCTO"), QStringLiteral("UM"), QStringLiteral("CANTIDAD")}));
    EXPECT_EQ(recorre(forma->PRODUCTO, 1, Qt::ShiftModifier), QStringList{QStringLiteral("CODIGO_VENDEDOR")});
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(TeclasVentaPV, LaConsultaDeProductoSoloDondeEstaSuBoton)
{
    Abre();
    Alt('M');
    ASSERT_EQ(Pestana(), 0);
    QTest::keyClicks(forma->PRODUCTO, QStringLiteral("CAM001"));
    // On a tab without the enquiry's button, Alt+1 opens nothing and says nothing.
    Pulsa(Qt::Key_F9);
    ASSERT_EQ(Pestana(), 4);
    EXPECT_FALSE(forma->CONPROD->isVisible());
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Consultas_Abiertas(), 0);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // On the goods tab it shows the product typed.
    Pulsa(Qt::Key_F5);
    EXPECT_TRUE(forma->CONPROD->isVisible());
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Consultas_Abiertas(), 1);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Cierra_Consultas();
    // Without a product and without lines there is nothing to show.
    forma->PRODUCTO->clear();
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Consultas_Abiertas(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar")});
}

TEST_F(TeclasVentaPV, SinSerieElegidaSeListanLosPedidos)
{
    // A remembered series that is gone leaves none chosen: the orders are still listed, no invoice is.
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("SERIE_01"), QStringLiteral("Z"));
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Anul"), QStringLiteral("1"));
    Abre();
    EXPECT_EQ(forma->SERIE->currentIndex(), -1);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));

    // An order saved then is shown again, ready to go on.
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    const QString nuevo = forma->SECUENCIA_INGRESO->text();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), nuevo}));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = ") + nuevo), QStringLiteral("P"));
}

TEST_F(TeclasVentaPV, EnterGuardaYUnGuardadoVuelveAListarLosPedidos)
{
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Abre();
    forma->Pedido->setChecked(false);
    ASSERT_EQ(Codigos(), QStringList{QStringLiteral("2")});
    // Enter in query mode saves nothing.
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    QTest::keyClick(forma->NIT_CLIENTE, Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    const QString nuevo = forma->SECUENCIA_INGRESO->text();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'P' AND SECUENCIA_INGRESO = ") + nuevo),
              QStringLiteral("1"));
    // The order saved ticks the orders again and is shown among them.
    EXPECT_TRUE(forma->Pedido->isChecked());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), nuevo}));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("7"));
}

TEST_F(TeclasVentaPV, UnPedidoNuevoLlevaElImpuestoDeLaTienda)
{
    // An order stored under another tax percentage is shown first; a new one takes the store's.
    Ejecuta(QStringLiteral("UPDATE PV_FACTURA_ENC SET PORCENTAJE_IVA = 5 WHERE SECUENCIA_INGRESO = 1"));
    const QString tienda = Valor(QStringLiteral("SELECT PORCENTAJE_IMPUESTO::numeric(5,0) FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '01'"));
    Abre();
    ASSERT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("5"));
    Alt('A');
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), tienda);
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT PORCENTAJE_IVA::numeric(5,0) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = ")
                    + forma->SECUENCIA_INGRESO->text()),
              tienda);
}

TEST_F(TeclasVentaPV, SinParametrosDeLaTiendaNoSeGuarda)
{
    // The store's parameters are gone: no save, even after a stored order was shown.
    Ejecuta(QStringLiteral("CREATE TABLE PARAMETRO_GUARDADO AS SELECT * FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '01';"
                           " DELETE FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '01'"));
    const auto devolver = [this] {
        Ejecuta(QStringLiteral("INSERT INTO PV_PARAMETRO SELECT * FROM PARAMETRO_GUARDADO; DROP TABLE PARAMETRO_GUARDADO"));
    };
    auto devuelve = qScopeGuard(devolver);
    Abre();
    // The range kept the pickers' own dates: today's orders are asked for by hand.
    const QDate hoy = Hoy(bd);
    forma->FECHA_F->setDate(hoy);
    forma->FECHA_I->setDate(hoy);
    ASSERT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("12"));
    Alt('A');
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("___"));
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que "
                                         "lo defina en GENERALES --> PARAMETROS --> FACTURACION")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("6"));
    // Back, they give the next new transaction the store's rate, the screen still open.
    devuelve.dismiss();
    devolver();
    Alt('L');
    Alt('A');
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("12"));
}

TEST_F(TeclasVentaPV, EnterTrasTeclearUnaCantidadEnLaLineaLaGraba)
{
    Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
        " CANTIDAD_ST) VALUES ('01', '01', 1, 'CAM002', 'UNI', 1, 2, 2)"));
    Abre();
    Alt('M');
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    forma->DETALLE->Activa(1, 1);
    QTest::keyClicks(forma->DETALLE, QStringLiteral("5"));
    Pulsa(Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CANTIDAD_UM::float8 FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("5"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(1, 1).trimmed().toDouble(), 5.0);
}
