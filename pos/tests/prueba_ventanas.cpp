// Every window of KVL_PV's main window fits a 1024x768 main window under each common font.
#include "pos/Opciones_PV.h"
#include "pos/cash/parCUADRE_PV.h"
#include "pos/frmMenu.h"
#include "tests/support/PruebaVentanas.h"
#include "frame/db/Entorno.h"
#include "frame/ui/AreaDesplazable.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using KVL_PV::frmMenu_PV;

class VentanasPV : public PruebaVentanas<frmMenu_PV> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("tienda")); }
};

TEST_F(VentanasPV, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_PV);
    Comprueba_Ventanas();
}

// The closing shows one step at a time, so the menu's check sees only the first: each is walked to
// and checked on its own.
TEST_F(VentanasPV, CadaPasoDelCuadreCabeConSusTextosEnteros)
{
    Abre_Menu(Registra_Opciones_PV);
    const auto fuentes = Fuentes_Controles();
    ASSERT_FALSE(fuentes.empty());
    for (const FuenteComun* fuente : fuentes) {
        FuenteCaso caso(*fuente);
        menu->Ejecuta_Opcion(QStringLiteral("B_CUADRE"));
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
        ASSERT_EQ(menu->Area->subWindowList().size(), 1);
        QMdiSubWindow* ventana = menu->Area->subWindowList().front();
        auto* cuadre = qobject_cast<parCUADRE_PV*>(Forma_Hija(ventana));
        ASSERT_TRUE(cuadre);
        for (int paso = 1; paso <= 3; ++paso) {
            ASSERT_EQ(cuadre->Paso(), paso);
            for (const QString& problema : Problemas_Controles(cuadre) + Problemas_Ventana(menu->Area, ventana))
                ADD_FAILURE() << caso.Familia().toStdString() << " paso " << paso << ": " << problema.toStdString();
            cuadre->cmdSIGUIENTE->click();
            QApplication::processEvents();
        }
        const QString seccion = cuadre->windowTitle();
        menu->Area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Borra_Configuracion(seccion);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << caso.Familia().toStdString();
    }
}
