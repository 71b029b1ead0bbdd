// Every window of KVL_FA's main window, report dialogs included, fits a 1024x768 main window under
// each common font.
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"
#include "tests/support/PruebaVentanas.h"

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
