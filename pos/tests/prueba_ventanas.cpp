// Every window of KVL_PV's main window fits a 1024x768 main window under each common font.
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"
#include "tests/support/PruebaVentanas.h"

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
