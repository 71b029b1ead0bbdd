// Sales by date range on a real store database: only the invoices of the company, the range and
// the currency, from every till, with their total; the range and the currency changed by the
// user; the sort, the closing keys and the one window its option opens.
#include "frame/db/Literales.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "pos/cash/lisFACTURA_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>

#include <functional>

using KVL_PV::frmMenu_PV;

namespace {

struct Venta {
    int secuencia;
    const char* punto;
    const char* estado;
    int numero;
    int dias;  // from today
    const char* moneda;
    const char* total;
};

QString Inserta(const Venta& v)
{
    const bool pedido = QLatin1String(v.estado) == QLatin1String("P");
    return QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
                          " NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, CODIGO_VENDEDOR,"
                          " CODIGO_MONEDA, PORCENTAJE_IVA, MONTO_TOTAL) VALUES ('01', '01', %1, '%2', %3, %4, current_date + %5, '%6',"
                          " '1234567-8 ', 7, 'Distribuidora La Esperanza, S.A.', 'V01', '%7', 12, %8);")
        .arg(v.secuencia)
        .arg(QLatin1String(v.punto))
        .arg(pedido ? QStringLiteral("NULL") : QStringLiteral("'A'"))
        .arg(pedido ? QStringLiteral("NULL") : QString::number(v.numero))
        .arg(v.dias)
        .arg(QLatin1String(v.estado), QLatin1String(v.moneda), QLatin1String(v.total));
}

// Invoices 5, 9 (another till), 6 (dollars) and 4 (yesterday); an order and an annulled invoice of
// today that never show.
const Venta Ventas[] = {
    {1, "CAJA1", "F", 5, 0, "GTQ", "1500.25"}, {2, "CAJA2", "F", 9, 0, "GTQ", "250.00"}, {3, "CAJA1", "F", 6, 0, "USD", "80.00"},
    {4, "CAJA1", "F", 4, -1, "GTQ", "1000.00"}, {5, "CAJA1", "P", 0, 0, "GTQ", "33.00"}, {6, "CAJA1", "X", 7, 0, "GTQ", "44.00"},
};

class VentasPV : public PruebaCatalogoTienda<lisFACTURA_PV> {
protected:
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda<lisFACTURA_PV>::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA,"
                                   " CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJA2', 'A', 'A', 'OTRA', 'Otra caja');"));
        // The headers carry their totals without lines: the sums kept from the lines are left out.
        QString sql = QStringLiteral("ALTER TABLE PV_FACTURA_ENC DISABLE TRIGGER PV_FACTURA_ENC_SUMAS;");
        for (const Venta& v : Ventas) sql += Inserta(v);
        bd->Ejecuta(sql + QStringLiteral("ALTER TABLE PV_FACTURA_ENC ENABLE TRIGGER PV_FACTURA_ENC_SUMAS;"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda<lisFACTURA_PV>::SetUp();
        Borra_Configuracion(QStringLiteral("Ventas por rango de fechas  (lisFACTURA_PV)"));
    }
    // Each row: point, series, number, date, tax id, customer, total.
    QStringList Filas() const
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) {
            QStringList celdas;
            for (int c = 0; c < 7; ++c) celdas << forma->Registros->Item(i)->text(c).trimmed();
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList Facturas() const
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) r << forma->Registros->Item(i)->text(2).trimmed();
        return r;
    }
    static QString Dia(int dias) { return Formatea_Fecha_Usuario(QDate::currentDate().addDays(dias)); }
    // Digits typed into a date box that has the focus, from where its cursor stands.
    static void Teclea_Fecha(QDateEdit* fecha, const QString& digitos)
    {
        fecha->setFocus();
        if (!Fecha_Imposible(fecha)) fecha->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(fecha, digitos);
    }
};

TEST_F(VentasPV, AbreConLasFacturasDeHoyEnLaMonedaBaseDeTodasLasCajas)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Ventas por rango de fechas  (lisFACTURA_PV)"));
    EXPECT_TRUE(forma->lblFILTRO->text().startsWith(QStringLiteral("           Del      ")));
    EXPECT_TRUE(forma->lblFILTRO->text().endsWith(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")")));
    EXPECT_EQ(Texto_Fecha(forma->FECHA_I), Dia(0));
    EXPECT_EQ(Texto_Fecha(forma->FECHA_F), Dia(0));
    EXPECT_EQ(forma->MONEDA->count(), 2);
    EXPECT_EQ(forma->MONEDA->currentText().left(5).trimmed(), QStringLiteral("GTQ"));
    EXPECT_TRUE(forma->MONEDA->currentText().contains(QStringLiteral(": Quetzales")));
    const QString cliente = QStringLiteral("7: Distribuidora La Esperanza, S.A.");
    EXPECT_EQ(Filas(), (QStringList{QStringLiteral("CAJA1|A|5|") + Dia(0) + QStringLiteral("|1234567-8|") + cliente + QStringLiteral("|1,500.25"),
                                    QStringLiteral("CAJA2|A|9|") + Dia(0) + QStringLiteral("|1234567-8|") + cliente + QStringLiteral("|250.00")}));
    // The customer code is right-aligned in ten characters.
    EXPECT_EQ(forma->Registros->Item(1)->text(5), QStringLiteral("         ") + cliente);
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("1,750.25"));
    EXPECT_EQ(forma->lblTOTAL->buddy(), forma->TOTAL);
    EXPECT_EQ(forma->lblMONEDA->buddy(), forma->MONEDA);
    EXPECT_EQ(forma->FECHA_I->accessibleName(), QStringLiteral("Del"));
    EXPECT_EQ(forma->FECHA_F->accessibleName(), QStringLiteral("Al"));
    // Both pickers lie on the date band, side by side.
    for (QWidget* fecha : {static_cast<QWidget*>(forma->FECHA_I), static_cast<QWidget*>(forma->FECHA_F)}) {
        EXPECT_TRUE(fecha->isVisible());
        EXPECT_TRUE(forma->lblFILTRO->rect().contains(fecha->geometry())) << fecha->objectName().toStdString();
    }
    EXPECT_FALSE(forma->FECHA_I->geometry().intersects(forma->FECHA_F->geometry()));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(VentasPV, ElRangoYLaMonedaCambianLaListaYElTotal)
{
    Abre();
    forma->FECHA_I->setDate(QDate::currentDate().addDays(-1));
    QStringList facturas = Facturas();
    facturas.sort();
    EXPECT_EQ(facturas, (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("9")}));
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("2,750.25"));

    forma->FECHA_F->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(Facturas(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("1,000.00"));

    // The start after the end: nothing, and no total.
    forma->FECHA_I->setDate(QDate::currentDate());
    EXPECT_TRUE(Facturas().isEmpty());
    EXPECT_EQ(forma->TOTAL->text(), QString());

    forma->FECHA_F->setDate(QDate::currentDate());
    forma->MONEDA->setFocus();
    QTest::keyClick(forma->MONEDA, Qt::Key_Down);
    EXPECT_EQ(forma->MONEDA->currentText().left(3), QStringLiteral("USD"));
    EXPECT_EQ(Facturas(), QStringList{QStringLiteral("6")});
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("80.00"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(VentasPV, SinLaMonedaBaseEnLaListaNoMuestraVentas)
{
    // Company 02 has no currencies at the store.
    ventana.empresa = QStringLiteral("02");
    Abre();
    EXPECT_EQ(forma->MONEDA->count(), 0);
    EXPECT_TRUE(Facturas().isEmpty());
    EXPECT_EQ(forma->TOTAL->text(), QString());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(VentasPV, ElPrimerClicEnUnEncabezadoOrdenaDescendenteYNoCambiaElTotal)
{
    Abre();
    forma->FECHA_I->setDate(QDate::currentDate().addDays(-1));
    forma->Registros_ColumnClick(3);
    EXPECT_EQ(Facturas(), (QStringList{QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("4")}));
    forma->Registros_ColumnClick(3);
    EXPECT_EQ(Facturas(), (QStringList{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("9")}));
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("2,750.25"));
}

TEST_F(VentasPV, BuscaEnCadaColumnaYLlenaConSusColumnasTrasOtraVentana)
{
    Abre();
    QStringList entradas;
    for (QAction* a : forma->mnuSearch->New_search()) entradas << a->text();
    // Then the frame's copy to the clipboard.
    EXPECT_EQ(entradas.value(entradas.size() - 1), QStringLiteral("Copiar registros a memoria (Clipboard)"));
    EXPECT_EQ(entradas.mid(0, 7), (QStringList{QStringLiteral("Buscar en.: P.Vta"), QStringLiteral("Buscar en.: Serie"), QStringLiteral("Buscar en.: Factura"),
                                     QStringLiteral("Buscar en.: Fecha"), QStringLiteral("Buscar en.: N.I.T."), QStringLiteral("Buscar en.: Cliente"),
                                     QStringLiteral("Buscar en.: Total")}));
    // Another window defines its own columns; the next fill still uses this list's.
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 700, 0, QStringLiteral("C"), 5, 0);
    forma->FECHA_I->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(forma->Registros->headerItem()->columnCount(), 7);
    EXPECT_EQ(forma->Registros->headerItem()->text(0), QStringLiteral("P.Vta"));
    EXPECT_EQ(forma->Registros->Total_Filas(), 3);
    EXPECT_TRUE(forma->Registros->Item(1)->text(0).startsWith(QStringLiteral("CAJA")));
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("2,750.25"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(VentasPV, EscapeYAltLCierranLaVentana)
{
    for (const bool escape : {true, false}) {
        Abre();
        QPointer<lisFACTURA_PV> abierta = forma;
        if (escape) QTest::keyClick(forma->Registros, Qt::Key_Escape);
        else Alt('L');
        QApplication::processEvents();
        EXPECT_TRUE(!abierta || !abierta->isVisible()) << escape;
        if (abierta) abierta->deleteLater();
        QApplication::processEvents();
    }
}

// Opened from KVL_PV's main window, Esc and Alt+L close the window also with an impossible date
// typed in the box that has the focus, and say nothing.
TEST_F(VentasPV, EscapeYAltLCierranLaVentanaConUnaFechaImposible)
{
    const QString formato = Formato_Fecha;
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    frmMenu_PV menu;
    Forma_Principal = &menu;
    menu.Primera_Activacion();
    menu.show();
    for (const bool escape : {true, false}) {
        menu.Ejecuta_Opcion(QStringLiteral("B_VENTAS"));
        QApplication::processEvents();
        ASSERT_EQ(menu.Area->subWindowList().size(), 1);
        QPointer<lisFACTURA_PV> abierta = qobject_cast<lisFACTURA_PV*>(Forma_Hija(menu.Area->subWindowList().front()));
        ASSERT_TRUE(abierta);
        Teclea_Fecha(abierta->FECHA_F, QStringLiteral("3102") + QString::number(QDate::currentDate().year()));
        ASSERT_TRUE(Fecha_Imposible(abierta->FECHA_F)) << abierta->FECHA_F->text().toStdString();
        if (escape) QTest::keyClick(abierta->FECHA_F, Qt::Key_Escape);
        else QTest::keyClick(abierta->FECHA_F, Qt::Key_L, Qt::AltModifier);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!abierta || !abierta->isVisible()) << escape;
        EXPECT_TRUE(menu.Area->subWindowList().isEmpty()) << escape;
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << escape;
        menu.Area->closeAllSubWindows();
    }
    Forma_Principal = &ventana;
    Formato_Fecha = formato;
}

// A date the calendar lacks, typed into the range, stays as typed and lists nothing: leaving its
// box by Tab, Shift+Tab, Enter or a click on the list is refused with the forms' message and the
// box keeps the focus; a possible date typed over it lists its period.
TEST_F(VentasPV, UnaFechaImposibleSeRechazaYSeConservaUnaPosibleSeToma)
{
    const QString formato = Formato_Fecha;
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    const QString ano = QString::number(QDate::currentDate().year());
    Abre();
    forma->FECHA_I->setDate(QDate::currentDate().addDays(-1));
    forma->FECHA_F->setDate(QDate(QDate::currentDate().year(), 12, 31));
    const QStringList todas{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("9")};
    const auto ordenadas = [this] {
        QStringList f = Facturas();
        f.sort();
        return f;
    };
    ASSERT_EQ(ordenadas(), todas);
    Teclea_Fecha(forma->FECHA_F, QStringLiteral("3102") + ano);
    EXPECT_EQ(forma->FECHA_F->text(), QStringLiteral("31/02/") + ano);
    EXPECT_TRUE(Facturas().isEmpty());
    EXPECT_EQ(forma->TOTAL->text(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QStringList error{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/") + ano};
    struct Salida {
        const char* como;
        std::function<void()> sale;
    };
    const Salida salidas[] = {
        // Tab first goes through the date's parts, as the picker does, and then out of the box.
        {"Tab",
         [&] {
             QTest::keyClick(forma->FECHA_F, Qt::Key_Home);
             QTest::keyClick(forma->FECHA_F, Qt::Key_Tab);
             QTest::keyClick(forma->FECHA_F, Qt::Key_Tab);
             EXPECT_EQ(forma->FECHA_F->findChild<QLineEdit*>()->selectedText(), ano);
             EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
             QTest::keyClick(forma->FECHA_F, Qt::Key_Tab);
         }},
        {"Shift+Tab",
         [&] {
             QTest::keyClick(forma->FECHA_F, Qt::Key_Home);
             QTest::keyClick(forma->FECHA_F, Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"Enter", [&] { QTest::keyClick(forma->FECHA_F, Qt::Key_Return); }},
        {"clic en la lista", [&] { forma->Registros->setFocus(Qt::MouseFocusReason); }},
    };
    for (const Salida& s : salidas) {
        s.sale();
        EXPECT_EQ(dialogos.Toma_Textos(), error) << s.como;
        EXPECT_EQ(QApplication::focusWidget(), forma->FECHA_F) << s.como;
        EXPECT_EQ(forma->FECHA_F->text(), QStringLiteral("31/02/") + ano) << s.como;
        EXPECT_TRUE(Facturas().isEmpty()) << s.como;
    }
    // Back to the date it held, the list shows its period again; another possible date lists its own.
    QTest::keyClick(forma->FECHA_F, Qt::Key_Home);
    Teclea_Fecha(forma->FECHA_F, QStringLiteral("3112") + ano);
    EXPECT_EQ(ordenadas(), todas);
    EXPECT_EQ(forma->TOTAL->text(), QStringLiteral("2,750.25"));
    Teclea_Fecha(forma->FECHA_F, Formatea_Fecha_Usuario(QDate::currentDate().addDays(-1)).remove(QLatin1Char('/')));
    EXPECT_EQ(Facturas(), QStringList{QStringLiteral("4")});
    QTest::keyClick(forma->FECHA_F, Qt::Key_Tab);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Formato_Fecha = formato;
}

TEST_F(VentasPV, LaOpcionVentasAbreUnaSolaVentana)
{
    Comprueba_Area_Trabajo("B_VENTAS");
    Comprueba_Opcion("B_VENTAS", "lisFACTURA_PV");
    frmMenu_PV menu;
    Forma_Principal = &menu;
    menu.Primera_Activacion();
    menu.show();
    menu.Ejecuta_Opcion(QStringLiteral("B_VENTAS"));
    menu.Ejecuta_Opcion(QStringLiteral("B_VENTAS"));
    EXPECT_EQ(menu.Area->subWindowList().size(), 1);
    menu.Area->closeAllSubWindows();
    Forma_Principal = &ventana;
}

}  // namespace
