#include "general/Opciones_GN.h"

#include "general/frmMenu.h"
#include "general/selSTD_COLOR.h"

void Registra_Opciones_GN()
{
    frmMenu::Registra_Opcion(QStringLiteral("B_COLOR"), [] { return new selSTD_COLOR; });
}
