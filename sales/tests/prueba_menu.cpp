// KVL_FA's main window: its options and menus, the options that need a branch, the charts opened
// anew in their mode at every click, the documents that lock the selectors, and the list-share
// slider. What it shares with KVL_IN (companies, KVL_GN) is tried with KVL_IN's window.
#include "frame/db/Conexion.h"
#include "frame/ui/Sistema.h"
#include "sales/frmMenu.h"
#include "tests/support/PruebaBD.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using KVL_FA::frmMenu_FA;

namespace {

// A stand-in for a list-and-detail form: its list takes a quarter of its height, and it counts
// the times the slider asked it to lay itself out again.
class FormaLista final : public QWidget {
    Q_OBJECT
public:
    explicit FormaLista(const char* nombre)
    {
        setObjectName(QLatin1String(nombre));
        setWindowTitle(QStringLiteral("Prueba (%1)").arg(QLatin1String(nombre)));
        auto* lista = new QListWidget(this);
        lista->setObjectName(QStringLiteral("Registros"));
        lista->setGeometry(0, 4, 100, 100);
        setFixedSize(300, 408);
    }
    Q_INVOKABLE void Cambia_Proporcion() { ++veces; }
    int veces = 0;
};

QWidget* Forma(const char* nombre, bool desapila = false)
{
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(nombre));
    if (desapila) w->setProperty("Recibido", Desapila_Valor());
    return w;
}

class MenuVentas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_VENDEDOR"), [] { return new FormaLista("selVENDEDOR"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_SERIE"), [] { return Forma("selSERIE"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_FACTURA"), [] { return Forma("selFAC_FACTURA"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_PEDIDO"), [] { return Forma("selFAC_PEDIDO"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_DEVOLUCION"), [] { return Forma("selFAC_DEVOLUCION"); });
        for (const char* clave : {"B_SUC_FAM", "B_EVOLUCION", "B_MEJORES"})
            VentanaPrincipal::Registra_Opcion(QLatin1String(clave), [clave] { return Forma(clave, true); });
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_SUCURSAL; DELETE FROM GN_COLOR; DELETE FROM GN_USUARIO_EMPRESA; "
                                   "DELETE FROM GN_EMPRESA; DELETE FROM GN_USUARIO;"
                                   "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('01', 'Uno', '1');"
                                   "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01');")
                        .arg(bd->Usuario()));
        Borra_Configuracion(QStringLiteral("frmMenu"));
        Borra_Configuracion(QStringLiteral("Prueba (selVENDEDOR)"));
    }
    void TearDown() override
    {
        if (menu) {
            Forma_Principal = nullptr;
            delete menu;
        }
        PruebaBD::TearDown();
    }
    void Abre()
    {
        menu = new frmMenu_FA;
        Forma_Principal = menu;
        menu->Primera_Activacion();
    }
    void Sucursal()
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('01', 'S1', 'Central')"));
    }
    QStringList Ventanas()
    {
        QStringList r;
        for (QMdiSubWindow* sub : menu->Area->subWindowList())
            r << sub->widget()->objectName() + QLatin1Char('=') + sub->widget()->property("Recibido").toString();
        return r;
    }
    void Cierra_Ventana(const char* nombre)
    {
        for (QMdiSubWindow* sub : menu->Area->subWindowList())
            if (sub->widget()->objectName() == QLatin1String(nombre)) sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmMenu_FA* menu = nullptr;
};

TEST_F(MenuVentas, OpcionesYMenusDelPrograma)
{
    Abre();
    QStringList barra;
    for (QAction* a : menu->menuBar()->actions())
        if (!a->isSeparator()) barra << a->text();
    EXPECT_EQ(barra, (QStringList{QStringLiteral("&Generales"), QStringLiteral("&Facturación"), QStringLiteral("Pers&onalizar"),
                                  QStringLiteral("&Herramientas"), QStringLiteral("&Ventanas"), QStringLiteral("Salir del sistema"),
                                  QStringLiteral("F1")}));
    // Only the options whose forms exist are offered: with their hint on the band, without it in the menus.
    auto* vendedores = menu->findChild<QToolButton*>(QStringLiteral("B_VENDEDOR"));
    ASSERT_NE(vendedores, nullptr);
    EXPECT_EQ(vendedores->text(), QStringLiteral("Vendedores"));
    EXPECT_EQ(vendedores->toolTip(), QStringLiteral("Vendedores de la empresa"));
    EXPECT_EQ(menu->findChild<QToolButton*>(QStringLiteral("B_COTIZA")), nullptr);
    for (QAction* a : menu->findChild<QMenu*>(QStringLiteral("PM_FACADM"))->actions()) EXPECT_TRUE(a->toolTip() == a->text() || a->toolTip().isEmpty());
    // The slider is reached by its caption.
    auto* minimo = menu->findChild<QLabel*>(QStringLiteral("AnchoRegsMin"));
    ASSERT_NE(minimo, nullptr);
    EXPECT_EQ(minimo->text(), QStringLiteral("Proporción de lista (Min)"));
    EXPECT_EQ(minimo->buddy(), menu->Visualiza_Regs());
    EXPECT_EQ(menu->Visualiza_Regs()->maximum(), 100);
}

TEST_F(MenuVentas, LosDocumentosPidenSucursalYBloqueanLosSelectores)
{
    Abre();
    EXPECT_EQ(menu->ID_SUCURSAL(), QString());
    for (const auto& [clave, titulo] : {std::pair{"B_SERIE", "Series"}, std::pair{"B_FACTURA", "Facturas"}, std::pair{"B_PEDIDO", "Pedidos"}}) {
        menu->Ejecuta_Opcion(QLatin1String(clave), QString::fromUtf8(titulo));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que usted no ha seleccionado sucursal de "
                                                                     "trabajo, por lo que NO podrá utilizar la opción: ")
                                                      + QString::fromUtf8(titulo)});
    }
    // Returns and the master data open without a branch; a return locks the selectors.
    menu->Ejecuta_Opcion(QStringLiteral("B_VENDEDOR"));
    menu->Ejecuta_Opcion(QStringLiteral("B_DEVOLUCION"));
    EXPECT_EQ(Ventanas(), (QStringList{QStringLiteral("selVENDEDOR="), QStringLiteral("selFAC_DEVOLUCION=")}));
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    Cierra_Ventana("selFAC_DEVOLUCION");
    EXPECT_TRUE(menu->EMPRESA->isEnabled());

    Sucursal();
    menu->Llena_sucursales();
    menu->Ejecuta_Opcion(QStringLiteral("B_FACTURA"));
    menu->Ejecuta_Opcion(QStringLiteral("B_FACTURA"));
    menu->Ejecuta_Opcion(QStringLiteral("B_PEDIDO"));
    EXPECT_EQ(Ventanas(), (QStringList{QStringLiteral("selVENDEDOR="), QStringLiteral("selFAC_FACTURA="), QStringLiteral("selFAC_PEDIDO=")}));
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());
    Cierra_Ventana("selFAC_FACTURA");
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());
    Cierra_Ventana("selFAC_PEDIDO");
    EXPECT_TRUE(menu->SUCURSAL->isEnabled());
}

TEST_F(MenuVentas, CadaGraficaAbreSuVentanaEnSuModoUnaVez)
{
    Intercambio intercambio;
    Abre();
    for (const char* clave : {"B_SUC_FAM", "B_SUC_FAM", "B_EVOLUCION", "B_MEJORES", "B_GENERO", "B_EVOLUCION"})
        menu->Ejecuta_Opcion(QLatin1String(clave));
    // A key chosen again brings its window forward; Género has no form yet: nothing opens. Nothing
    // is left on the stack either way.
    EXPECT_EQ(Ventanas(), (QStringList{QStringLiteral("B_SUC_FAM=1"), QStringLiteral("B_EVOLUCION=2"), QStringLiteral("B_MEJORES=2")}));
    EXPECT_FALSE(Desapila_Valor().isValid());
    EXPECT_EQ(menu->Area->activeSubWindow()->widget()->objectName(), QStringLiteral("B_EVOLUCION"));
    // Closed, the key opens a new window in its mode.
    Cierra_Ventana("B_SUC_FAM");
    menu->Ejecuta_Opcion(QStringLiteral("B_SUC_FAM"));
    EXPECT_EQ(Ventanas(), (QStringList{QStringLiteral("B_EVOLUCION=2"), QStringLiteral("B_MEJORES=2"), QStringLiteral("B_SUC_FAM=1")}));
}

TEST_F(MenuVentas, ElDeslizadorMuestraYGuardaLaProporcionDeLaLista)
{
    Abre();
    menu->show();
    menu->Ejecuta_Opcion(QStringLiteral("B_VENDEDOR"));
    auto* forma = menu->findChild<FormaLista*>(QStringLiteral("selVENDEDOR"));
    ASSERT_NE(forma, nullptr);
    QSlider* deslizador = menu->Visualiza_Regs();
    // The list's share of the form, in whole steps, is shown without being stored.
    menu->Calcula_Slider();
    EXPECT_EQ(deslizador->value(), 25);
    menu->Calcula_Slider(QStringLiteral("H"));
    EXPECT_EQ(deslizador->value(), 34);
    EXPECT_EQ(Lee_Configuracion(forma->windowTitle(), QStringLiteral("Regs_pantalla"), QStringLiteral("-20")), QStringLiteral("-20"));
    EXPECT_EQ(forma->veces, 0);
    // Moving it stores the share for the form and has the form lay itself out again.
    deslizador->setValue(60);
    EXPECT_EQ(Lee_Configuracion(forma->windowTitle(), QStringLiteral("Regs_pantalla"), QStringLiteral("-20")), QStringLiteral("60"));
    EXPECT_EQ(forma->veces, 1);
}

// A form maximised in the work area draws its own title bar: the slider stays in the menu bar,
// in reach, and comes back the same when the form is restored.
TEST_F(MenuVentas, ElDeslizadorSigueALaVistaConUnaFormaMaximizada)
{
    Abre();
    menu->resize(1024, 768);
    menu->show();
    menu->Ejecuta_Opcion(QStringLiteral("B_VENDEDOR"));
    QSlider* deslizador = menu->Visualiza_Regs();
    QMdiSubWindow* ventana = menu->Area->activeSubWindow();
    ASSERT_TRUE(ventana);
    for (const bool maximizada : {true, false}) {
        if (maximizada) ventana->showMaximized();
        else ventana->showNormal();
        QApplication::processEvents();
        EXPECT_EQ(ventana->isMaximized(), maximizada);
        QWidget* esquina = menu->menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_TRUE(esquina) << maximizada;
        EXPECT_TRUE(esquina->isAncestorOf(deslizador)) << maximizada;
        EXPECT_TRUE(deslizador->isVisible()) << maximizada;
        const QPoint centro = deslizador->mapTo(menu, deslizador->rect().center());
        EXPECT_EQ(menu->childAt(centro), deslizador) << maximizada;
    }
}

}  // namespace

#include "prueba_menu.moc"
