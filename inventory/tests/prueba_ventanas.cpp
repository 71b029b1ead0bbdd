// Every window of KVL_IN's main window fits a 1024x768 main window under each common font.
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"
#include "tests/support/PruebaVentanas.h"

using KVL_IN::frmMenu_IN;

class VentanasIN : public PruebaVentanas<frmMenu_IN> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("central")); }
};

TEST_F(VentanasIN, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_IN);
    Comprueba_Ventanas();
}
