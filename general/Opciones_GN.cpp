#include "general/Opciones_GN.h"

#include "general/frmMenu.h"
#include "general/manPARAMETRO.h"
#include "general/selEMPRESA.h"
#include "general/selMOTIVO.h"
#include "general/selPROVEEDOR.h"
#include "general/selSTD_COLOR.h"
#include "general/selSUCURSAL.h"
#include "general/selUSUARIO.h"

void Registra_Opciones_GN()
{
    frmMenu::Registra_Opcion(QStringLiteral("B_USUARIO"), [] { return new selUSUARIO; });
    frmMenu::Registra_Opcion(QStringLiteral("B_EMPRESA"), [] { return new selEMPRESA; });
    frmMenu::Registra_Opcion(QStringLiteral("B_SUCURSAL"), [] { return new selSUCURSAL; });
    frmMenu::Registra_Opcion(QStringLiteral("B_MOTIVO"), [] { return new selMOTIVO; });
    frmMenu::Registra_Opcion(QStringLiteral("B_COLOR"), [] { return new selSTD_COLOR; });
    frmMenu::Registra_Opcion(QStringLiteral("B_PROVEEDOR"), [] { return new selPROVEEDOR; });
    frmMenu::Registra_Opcion(QStringLiteral("B_PARAMETRO"), [] { return new manPARAMETRO; });
}
