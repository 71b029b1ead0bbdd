// Every window of KVL_GN's main window fits a 1024x768 main window under each common font.
#include "general/Opciones_GN.h"
#include "general/frmMenu.h"
#include "tests/support/PruebaVentanas.h"

using KVL_GN::frmMenu_GN;

class VentanasGN : public PruebaVentanas<frmMenu_GN> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("central")); }
};

TEST_F(VentanasGN, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_GN);
    Comprueba_Ventanas();
}
