// Every window of KVL_PV's main window fits a 1024x768 main window under each common font.
#include "documents/PiezasDocumento.h"
#include "frame/db/Entorno.h"
#include "frame/db/Literales.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Teclas.h"
#include "pos/Opciones_PV.h"
#include "pos/cash/parCUADRE_PV.h"
#include "pos/frmMenu.h"
#include "pos/sale/selPV_FACTURA.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaVentanas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

using KVL_PV::frmMenu_PV;

class VentanasPV : public PruebaVentanas<frmMenu_PV> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("tienda")); }

    // The till's option checked under each font (PruebaVentanas::Bajo_Cada_Fuente).
    void Bajo_Cada_Fuente(const char* clave, const Revision& revisa, bool celdas = false)
    {
        PruebaVentanas::Bajo_Cada_Fuente(Registra_Opciones_PV, clave, revisa, celdas);
    }
};

TEST_F(VentanasPV, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_PV);
    Comprueba_Ventanas();
}

// The closing shows one step at a time and the sale screen one tab, so the menu's check sees only
// the first: each is brought to sight and checked on its own. At each step of the closing its
// grid's cells and drop-down choices show whole too, the deposit's with the bank chosen, so that
// its accounts are listed, and its grid leaves none of its width unused.
TEST_F(VentanasPV, CadaPasoDelCuadreYCadaPestanaDeLaVentaCabenConSusTextosEnteros)
{
    // The demo till on this machine, so that the closing counts its two drawers.
    const QString caja = QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = %1 WHERE CODIGO_PUNTO_VENTA = 'CAJA1'");
    bd->Ejecuta(caja.arg(Convierte_Texto_SQL(Lee_Nombre_Equipo().toUpper())));
    Bajo_Cada_Fuente(
        "B_CUADRE",
        [this](QWidget* forma, const auto& revisa) {
            auto* cuadre = qobject_cast<parCUADRE_PV*>(forma);
            ASSERT_TRUE(cuadre);
            for (int paso = 1; paso <= 3; ++paso) {
                ASSERT_EQ(cuadre->Paso(), paso);
                if (paso == 2) {
                    menu->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
                    Elige_Celda(cuadre->DEPOSITO, 2, 2, QStringLiteral("BI"), menu.get());
                    ASSERT_FALSE(cuadre->DEPOSITO->Lista_Combo(2, 3).isEmpty());
                }
                revisa("paso " + std::to_string(paso));
                // Its grid's width is the columns' own: none of it is left unused beside them.
                Grid* grid = std::array<Grid*, 3>{cuadre->FISICO, cuadre->DEPOSITO, cuadre->FACTURAS}[static_cast<size_t>(paso - 1)];
                int columnas = 0;
                for (int c = 0; c < grid->columnCount(); ++c) columnas += grid->columnWidth(c);
                EXPECT_GE(columnas + grid->columnCount(), grid->viewport()->width()) << "paso " << paso;
                // Nor does a step scroll upright at 1024x768: its instruction takes the lines it needs.
                if (auto* area = qobject_cast<AreaDesplazable*>(Ventana_Hija(cuadre)->widget()))
                    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "paso " << paso << ": se desplaza a lo alto";
                cuadre->cmdSIGUIENTE->click();
            }
        },
        true);
    bd->Ejecuta(caja.arg(QStringLiteral("'PRUEBA'")));
    Bajo_Cada_Fuente("B_FACTURA", [](QWidget* forma, const auto& revisa) {
        auto* venta = qobject_cast<selPV_FACTURA*>(forma);
        ASSERT_TRUE(venta);
        for (int i = 0; i < venta->FAC_FACTURA_PV->count(); ++i) {
            venta->FAC_FACTURA_PV->setCurrentIndex(i);
            revisa(venta->FAC_FACTURA_PV->tabText(i).toStdString());
        }
    });
}

// Every ordered pair of the given tabs, one after another in one walk: the one before shown first
// may leave the form wider than the one after can stand.
std::vector<int> Recorre_Pares(const std::vector<int>& pestanas)
{
    std::map<int, std::vector<int>> siguientes;
    for (int a : pestanas)
        for (int b : pestanas)
            if (a != b) siguientes[a].push_back(b);
    std::vector<int> pila{pestanas.front()}, camino;
    while (!pila.empty()) {
        auto& resto = siguientes[pila.back()];
        if (resto.empty()) {
            camino.push_back(pila.back());
            pila.pop_back();
        } else {
            pila.push_back(resto.back());
            resto.pop_back();
        }
    }
    std::reverse(camino.begin(), camino.end());
    return camino;
}

// A new sale at 1024x768: every tab it can show, after every other, fits the window with its texts
// whole and its commands' captions, and the form never scrolls sideways.
TEST_F(VentanasPV, CadaPestanaDeUnaVentaNuevaCabeTrasCualquierOtra)
{
    // The dollar's name as the central office's catalogue brings it to the store.
    bd->Ejecuta(QStringLiteral("UPDATE PV_MONEDA SET DESCRIPCION_MONEDA = 'Dólares de los Estados Unidos de América' WHERE CODIGO_MONEDA = 'USD'"));
    Bajo_Cada_Fuente("B_FACTURA", [](QWidget* forma, const auto& revisa) {
        auto* venta = qobject_cast<selPV_FACTURA*>(forma);
        ASSERT_TRUE(venta);
        venta->Opciones_ButtonClick(QStringLiteral("Agregar"));
        ASSERT_EQ(venta->Mantenimiento->title(), QStringLiteral("Agregando"));
        // The sale in quetzales of a customer not chosen yet: the three currencies' frames in sight.
        venta->Monedas->CODIGO_MONEDA->setCurrentIndex(venta->Monedas->CODIGO_MONEDA->findText(QStringLiteral("GTQ"), Qt::MatchStartsWith));
        QMdiSubWindow* ventana = Ventana_Hija(venta);
        ASSERT_TRUE(ventana);
        const int ancho = ventana->width();
        std::vector<int> pestanas;
        for (int i = 0; i < venta->FAC_FACTURA_PV->count(); ++i)
            if (venta->FAC_FACTURA_PV->isTabEnabled(i)) pestanas.push_back(i);
        ASSERT_GE(pestanas.size(), 2u);
        int antes = venta->FAC_FACTURA_PV->currentIndex();
        for (int i : Recorre_Pares(pestanas)) {
            venta->FAC_FACTURA_PV->setCurrentIndex(i);
            const std::string paso = venta->FAC_FACTURA_PV->tabText(antes).toStdString() + " -> " + venta->FAC_FACTURA_PV->tabText(i).toStdString();
            revisa(paso);
            EXPECT_EQ(ventana->width(), ancho) << paso;
            for (const char* clave : {"Factura", "Anular", "Recibo", "Transacciones", "Salir"}) {
                auto* boton = qobject_cast<QToolButton*>(venta->Opciones->widgetForAction(Boton_Barra(venta->Opciones, QLatin1String(clave))));
                if (boton && boton->isVisible()) EXPECT_EQ(boton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << paso << " " << clave;
            }
            antes = i;
        }
        venta->Botones_ButtonClick(QStringLiteral("Cancelar"));
    });
    bd->Ejecuta(QStringLiteral("UPDATE PV_MONEDA SET DESCRIPCION_MONEDA = 'Dólares de los Estados Unidos' WHERE CODIGO_MONEDA = 'USD'"));
}

// The sale screen's browsing and maintenance commands drop their captions only where the whole bar
// with captions does not fit the form's room: at 1024x768, and a point short of it on a large
// screen; maximised on a large screen they show them. Either way every command is in sight, the
// form no wider than its room, and the choice stays put once made.
TEST_F(VentanasPV, LaVentaMuestraLasLeyendasDeSuBarraDondeCaben)
{
    static const char* const comunes[] = {"Primero", "Anterior", "Siguiente", "Ultimo", "Agregar", "Eliminar", "Modificar", "Consultar"};
    enum class Ventana { Abierta, Corta, Maximizada };
    struct Caso {
        const char* nombre;
        QSize principal;
        Ventana ventana;
        bool leyendas;
    };
    const Caso casos[] = {{"1024x768", {1024, 768}, Ventana::Abierta, false},
                          {"1600x1000 un punto corta", {1600, 1000}, Ventana::Corta, false},
                          {"1600x1000 maximizada", {1600, 1000}, Ventana::Maximizada, true}};
    Bajo_Cada_Fuente("B_FACTURA", [this, &casos](QWidget* forma, const auto& revisa) {
        auto* venta = qobject_cast<selPV_FACTURA*>(forma);
        ASSERT_TRUE(venta);
        QMdiSubWindow* ventana = Ventana_Hija(venta);
        ASSERT_TRUE(ventana);
        for (const Caso& caso : casos) {
            if (caso.ventana == Ventana::Maximizada) {
                menu->resize(caso.principal);
                ventana->showMaximized();
            } else {
                ventana->showNormal();
                menu->resize(caso.principal);
            }
            Asienta_Eventos();
            if (caso.ventana == Ventana::Corta) {
                const int ancho = Pixeles(30) + Ancho_Con_Leyendas(venta->Opciones) - 1;
                ventana->resize(ventana->width() + ancho - venta->width(), ventana->height());
                Asienta_Eventos();
                ASSERT_EQ(venta->width(), ancho) << caso.nombre;
            }
            revisa(caso.nombre);
            const auto estado = [&] {
                QString r = QString::number(venta->width());
                for (const char* clave : comunes) {
                    auto* boton = qobject_cast<QToolButton*>(venta->Opciones->widgetForAction(Boton_Barra(venta->Opciones, QLatin1String(clave))));
                    r += QLatin1Char(' ') + (boton ? QString::number(boton->toolButtonStyle()) : QStringLiteral("-"));
                }
                return r;
            };
            const QString visto = estado();
            const QString esperado = QString::number(caso.leyendas ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            EXPECT_EQ(visto.section(QLatin1Char(' '), 1), QStringList(8, esperado).join(QLatin1Char(' '))) << caso.nombre;
            auto* factura = qobject_cast<QToolButton*>(venta->Opciones->widgetForAction(Boton_Barra(venta->Opciones, QStringLiteral("Factura"))));
            ASSERT_TRUE(factura);
            EXPECT_EQ(factura->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << caso.nombre;
            EXPECT_LE(venta->Opciones->sizeHint().width(), venta->Opciones->width()) << caso.nombre;
            EXPECT_LE(venta->width(), ventana->contentsRect().width()) << caso.nombre;
            for (const QString& problema : Problemas_Barras(menu->Area, ventana)) ADD_FAILURE() << caso.nombre << ": " << problema.toStdString();
            Asienta_Eventos();
            EXPECT_EQ(estado(), visto) << caso.nombre << ": cambia sin que cambie su lugar";
        }
        ventana->showNormal();
        menu->resize(1024, 768);
        Asienta_Eventos();
    });
}

// A stored order modified on its reservation tab: the warehouse brings its first location, whose
// code reads from its start and whose name reads whole.
TEST_F(VentanasPV, LaUbicacionDeLaReservaSeLeeDesdeSuCodigo)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA, ESTADO_FACTURA,"
        " NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, CODIGO_VENDEDOR, CODIGO_MONEDA, PORCENTAJE_IVA) VALUES ('01', '01', 1, 'CAJA1',"
        " current_date, 'P', '1234567-8', 1, 'Distribuidora La Esperanza, S.A.', 'V01', 'GTQ', 12)"));
    Bajo_Cada_Fuente("B_FACTURA", [](QWidget* forma, const auto& revisa) {
        auto* venta = qobject_cast<selPV_FACTURA*>(forma);
        ASSERT_TRUE(venta);
        venta->Opciones_ButtonClick(QStringLiteral("Modificar"));
        ASSERT_EQ(venta->Mantenimiento->title(), QStringLiteral("Modificando"));
        ASSERT_TRUE(venta->FAC_FACTURA_PV->isTabEnabled(6));
        venta->FAC_FACTURA_PV->setCurrentIndex(6);
        venta->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(venta->CODIGO_BODEGA, QStringLiteral("PRI")));
        ASSERT_EQ(venta->CODIGO_UBICA->currentText(), QStringLiteral("A-01: Pasillo A, estante 1: ropa"));
        revisa("reserva");
        EXPECT_EQ(venta->CODIGO_UBICA->lineEdit()->cursorPosition(), 0);
        venta->Botones_ButtonClick(QStringLiteral("Cancelar"));
    });
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_ENC"));
}

// Under every common font the machine has, with its two drawers counted, no step of the closing
// scrolls at 1024x768, either way: where the first three currencies do not fit the work area, the
// grids scroll their currencies instead.
TEST_F(VentanasPV, NingunPasoDelCuadreSeDesplazaBajoCadaFuente)
{
    const QString caja = QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = %1 WHERE CODIGO_PUNTO_VENTA = 'CAJA1'");
    bd->Ejecuta(caja.arg(Convierte_Texto_SQL(Lee_Nombre_Equipo().toUpper())));
    Abre_Menu(Registra_Opciones_PV);
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        if (caso.Familia().isEmpty()) continue;
        menu->Ejecuta_Opcion(QStringLiteral("B_CUADRE"));
        Asienta_Eventos();
        ASSERT_EQ(menu->Area->subWindowList().size(), 1);
        QMdiSubWindow* ventana = menu->Area->subWindowList().front();
        auto* cuadre = qobject_cast<parCUADRE_PV*>(Forma_Hija(ventana));
        ASSERT_TRUE(cuadre);
        ASSERT_GT(cuadre->FISICO->MaxCols(), 2) << "sin gavetas";
        for (int paso = 1; paso <= 3; ++paso) {
            Asienta_Eventos();
            const std::string que = caso.Familia().toStdString() + " paso " + std::to_string(paso);
            if (auto* area = qobject_cast<AreaDesplazable*>(ventana->widget())) {
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << que << ": se desplaza a lo ancho";
                EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << que << ": se desplaza a lo alto";
            }
            for (const QString& problema : Problemas_Ventana(menu->Area, ventana)) ADD_FAILURE() << que << ": " << problema.toStdString();
            cuadre->cmdSIGUIENTE->click();
        }
        const QString seccion = cuadre->windowTitle(), nombre = cuadre->objectName();
        menu->Area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Borra_Configuracion(seccion);
        Borra_Configuracion(nombre);
    }
    bd->Ejecuta(caja.arg(QStringLiteral("'PRUEBA'")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}
