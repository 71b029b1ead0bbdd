// Every window of KVL_FA's main window, report dialogs included, fits a 1024x768 main window under
// each common font.
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "sales/DocumentoVenta.h"
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"
#include "sales/pcrRESUMEN_VTA.h"
#include "sales/selREGISTRO_VENTA.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/PruebaVentanas.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolBox>

using KVL_FA::frmMenu_FA;

class VentanasFA : public PruebaVentanas<frmMenu_FA> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("central")); }
};

TEST_F(VentanasFA, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_FA);
    Comprueba_Ventanas();
}

// The longest module name stays whole in a colour chosen for the module titles.
TEST_F(VentanasFA, LosModulosSeLeenEnterosConOtroColorDeTitulos)
{
    Abre_Menu(Registra_Opciones_FA);
    dialogos.Guion([](QDialog& dialogo) {
        auto& color = dynamic_cast<QColorDialog&>(dialogo);
        color.setCurrentColor(Qt::darkRed);
        color.accept();
    });
    menu->Ejecuta_Opcion(QStringLiteral("B_TITMENU"));
    QApplication::processEvents();
    QFile::remove(Carpeta_Programa() + QLatin1Char('/') + Titulo_Programa() + QStringLiteral("_AB.chg"));
    auto* paginas = menu->findChild<QToolBox*>();
    ASSERT_TRUE(paginas);
    for (const QAbstractButton* pestana : paginas->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_EQ(pestana->palette().color(QPalette::ButtonText), QColor(Qt::darkRed)) << pestana->text().toStdString();
    EXPECT_EQ(Modulos_Cortados(menu.get()), QStringList());
}

// One Esc closes the form being added to, without a question, and no other: the form it was
// opened over stays open.
TEST_F(VentanasFA, UnEscCierraSoloLaVentanaDelFrente)
{
    Abre_Menu(Registra_Opciones_FA);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    struct Caso {
        const char* atras;
        const char* frente;
        const char* serie;  // the office's series the form adds in, nullptr: none to choose
        const char* caja;
        const char* texto;
    };
    for (const Caso& c : {Caso{"B_REG_VTA", "B_FACTURA", "OC", "NUMERO_FACTURA", "5"},
                          Caso{"B_PEDIDO", "B_COTIZA", nullptr, "NIT_CLIENTE", "1234567-8"}}) {
        SCOPED_TRACE(c.frente);
        menu->Ejecuta_Opcion(QLatin1String(c.atras));
        Asienta_Eventos();
        const QPointer<QMdiSubWindow> atras = menu->Area->activeSubWindow();
        ASSERT_TRUE(atras);
        menu->Ejecuta_Opcion(QLatin1String(c.frente));
        Asienta_Eventos();
        const QPointer<QMdiSubWindow> frente = menu->Area->activeSubWindow();
        ASSERT_TRUE(frente && frente != atras);
        if (c.serie) {
            auto* series = Forma_Hija(frente)->findChild<QComboBox*>(QStringLiteral("CODIGO_SERIE"));
            ASSERT_TRUE(series);
            series->setCurrentIndex(Busca_Codigo(series, QLatin1String(c.serie)));
        }
        QTest::keyClick(menu->windowHandle(), Qt::Key_A, Qt::AltModifier);
        ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
        auto* caja = Forma_Hija(frente)->findChild<QLineEdit*>(QLatin1String(c.caja));
        ASSERT_TRUE(caja);
        caja->setFocus();
        // What entering the box does (selecting its text) runs before the first key.
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), caja);
        for (const QChar letra : QString::fromLatin1(c.texto)) QTest::keyClick(menu->windowHandle(), letra.toLatin1());
        ASSERT_EQ(caja->text(), QLatin1String(c.texto));

        QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frente.isNull() || !frente->isVisible());
        ASSERT_FALSE(atras.isNull());
        EXPECT_TRUE(atras->isVisible());
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        atras->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Reopened at the sizes a 1024x768 session kept, an invoice shown with every tab open shows each
// page of its detail whole: the payments' difference in its own large figures too.
TEST_F(VentanasFA, FacturasReabiertaASuTamanoGuardadoMuestraSusPaginasEnteras)
{
    Abre_Menu(Registra_Opciones_FA);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    menu->Ejecuta_Opcion(QStringLiteral("B_FACTURA"));
    Asienta_Eventos();
    menu->Area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    menu->Ejecuta_Opcion(QStringLiteral("B_FACTURA"));
    Asienta_Eventos();
    QMdiSubWindow* ventana = menu->Area->activeSubWindow();
    ASSERT_TRUE(ventana);
    auto* forma = dynamic_cast<DocumentoVenta*>(Forma_Hija(ventana));
    ASSERT_TRUE(forma);
    auto* series = forma->findChild<QComboBox*>(QStringLiteral("CODIGO_SERIE"));
    ASSERT_TRUE(series);
    series->setCurrentIndex(Busca_Codigo(series, QStringLiteral("OC")));
    Asienta_Eventos();
    // The demonstration's cash invoice, shown: every tab open.
    auto* desde = forma->findChild<QDateEdit*>(QStringLiteral("FECHA_I"));
    ASSERT_TRUE(desde);
    desde->setDate(QDate(2026, 3, 1));
    auto* facturadas = forma->findChild<QCheckBox*>(QStringLiteral("Facturado"));
    ASSERT_TRUE(facturadas);
    facturadas->setChecked(true);
    Asienta_Eventos();
    Selecciona_Item(forma->Registros, QStringLiteral("1"), 0, true, QString());
    ASSERT_TRUE(forma->Registros->Seleccionado());
    forma->Registros_ItemClick(forma->Registros->Seleccionado());
    Asienta_Eventos();
    ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
    ASSERT_TRUE(forma->Pestanas->isTabEnabled(forma->Pestana_Pagos()));
    for (int i = 0; i < forma->Pestanas->count(); ++i) {
        if (!forma->Pestanas->isTabEnabled(i)) continue;
        forma->Pestanas->setCurrentIndex(i);
        Asienta_Eventos();
        EXPECT_EQ(Problemas_Controles(forma), QStringList()) << forma->Pestanas->tabText(i).toStdString();
    }
}

// An authorised day of the sales register shows its state and its lines' codes and units whole
// at the grid's own widths, and the form still does not scroll sideways.
TEST_F(VentanasFA, UnDiaAutorizadoDelRegistroMuestraSuEstadoYSusCodigosEnteros)
{
    bd->Ejecuta(QStringLiteral(
        "SELECT abc_TMP_HOJA_CTRL_ENC(1, '01', '01', DATE '2026-03-10', 'PRI', 'Venta en la feria del parque central', NULL, 0, "
        "NULL, NULL, NULL, NULL, NULL);"
        "SELECT abc_TMP_HOJA_CTRL_DET('01', '01', DATE '2026-03-10', l, p, u, 1, 'V01') "
        "  FROM (VALUES (1, 'CAM003', 'UNI'), (2, 'TEN004', 'CAJA'), (3, 'PAN004', 'UNI')) AS t (l, p, u);"
        "SELECT * FROM TMP_Autoriza_Venta('01', '01', DATE '2026-03-10');"));
    Bajo_Cada_Fuente(Registra_Opciones_FA, "B_REG_VTA", [this](QWidget* forma, const auto& revisa) {
        auto* registro = qobject_cast<selREGISTRO_VENTA*>(forma);
        ASSERT_TRUE(registro);
        registro->Autorizado->setChecked(true);
        Asienta_Eventos();
        Selecciona_Item(registro->Registros, QStringLiteral("A: Autorizado"), 1, true, QString());
        ASSERT_TRUE(registro->Registros->Seleccionado());
        registro->Registros_ItemClick(registro->Registros->Seleccionado());
        dialogos.Toma_Textos();
        EXPECT_EQ(registro->ESTADO_VENTA->currentText(), QStringLiteral("A: Autorizado"));
        ASSERT_EQ(registro->DETALLE->MaxRows(), 3);
        revisa("día autorizado");
        registro->Autorizado->setChecked(false);
    });
}

// Resumen de venta queried, with more families than its grid's height holds (its vertical scroll
// bar shown), under each common font at 1024x768: its window takes the width the area has for its
// grid's columns, so no grid scrolls sideways while width stays unused to the right of its window.
TEST_F(VentanasFA, ElResumenDeVentaUsaElAnchoDelAreaAntesDeDesplazarseALoAncho)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) "
                               "SELECT '01', 'ZR' || n, 'Familia de resumen ' || n FROM generate_series(1, 12) n"));
    Abre_Menu(Registra_Opciones_FA);
    int probadas = 0;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        if (caso.Familia().isEmpty()) continue;
        ++probadas;
        const std::string que = caso.Familia().toStdString() + ": ";
        menu->Ejecuta_Opcion(QStringLiteral("B_RESUMEN_VTA"));
        Asienta_Eventos();
        ASSERT_EQ(menu->Area->subWindowList().size(), 1) << que;
        QMdiSubWindow* ventana = menu->Area->subWindowList().front();
        auto* resumen = qobject_cast<pcrRESUMEN_VTA*>(Forma_Hija(ventana));
        ASSERT_TRUE(resumen) << que;
        resumen->FEC_INI->setDate(QDate(2000, 1, 1));
        resumen->Botones_ButtonClick(QStringLiteral("Buscar"));
        Asienta_Eventos();
        EXPECT_GT(resumen->FAMILIA->MaxRows(), 12) << que;
        EXPECT_TRUE(resumen->FAMILIA->verticalScrollBar()->isVisible()) << que;
        for (const QString& problema : Grid_Ancho_Libre(menu->Area, ventana) + Problemas_Ventana(menu->Area, ventana))
            ADD_FAILURE() << que << problema.toStdString();
        const QString seccion = resumen->windowTitle(), nombre = resumen->objectName();
        menu->Area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Borra_Configuracion(seccion);
        Borra_Configuracion(nombre);
    }
    EXPECT_GE(probadas, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_FAMILIA WHERE CODIGO_EMPRESA = '01' AND CODIGO_FAMILIA LIKE 'ZR%'"));
}
