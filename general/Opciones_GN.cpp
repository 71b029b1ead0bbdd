/*
 * Ties option keys to callables that build the matching forms. The keys are plain texts shared
 * with the option table in frmMenu.cpp: the twenty registered here are the twenty entries marked
 * forma = true there. The program's main runs this once, before the main window is built.
 */
#include "general/Opciones_GN.h"

#include "general/frmMenu.h"
#include "general/manCLIENTE_OMISION.h"
#include "general/manPARAMETRO.h"
#include "general/selBANCO.h"
#include "general/selCLASE_CLIENTE.h"
#include "general/selCLIENTE.h"
#include "general/selCONDICION.h"
#include "general/selEMISOR_TC.h"
#include "general/selEMPRESA.h"
#include "general/selIMPUESTO.h"
#include "general/selMONEDA.h"
#include "general/selMOTIVO.h"
#include "general/selNIVELPRECIO.h"
#include "general/selOTRO_TIPO_PAGO.h"
#include "general/selPROVEEDOR.h"
#include "general/selSTD_COLOR.h"
#include "general/selSUCURSAL.h"
#include "general/selUSUARIO.h"
#include "labels/DisenoEtiquetas.h"

using KVL_GN::frmMenu_GN;

// Works without a window, because Registra_Opcion is called on the class and not on an object. A
// new form needs a line here and a table entry with the same key; the compiler cannot notice a key
// that differs by a letter.
void Registra_Opciones_GN()
{
    // Nothing is built at registration: the lambda runs new when it is invoked, so each invocation
    // yields a fresh form.
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_USUARIO"), [] { return new selUSUARIO; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_EMPRESA"), [] { return new selEMPRESA; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_SUCURSAL"), [] { return new selSUCURSAL; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_MOTIVO"), [] { return new selMOTIVO; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_COLOR"), [] { return new selSTD_COLOR; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_MONEDA"), [] { return new selMONEDA; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_BANCO"), [] { return new selBANCO; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_EMISOR"), [] { return new selEMISOR_TC; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_IMPUESTO"), [] { return new selIMPUESTO; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_OTRO_TIPO_PAGO"), [] { return new selOTRO_TIPO_PAGO; });
    // Key and class need not resemble each other: B_CONDPAGO opens selCONDICION, as B_COLOR opens
    // selSTD_COLOR.
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_CONDPAGO"), [] { return new selCONDICION; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_PROVEEDOR"), [] { return new selPROVEEDOR; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_NIVELPRECIO"), [] { return new selNIVELPRECIO; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_CLASE_CLIENTE"), [] { return new selCLASE_CLIENTE; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_CLIENTE"), [] { return new selCLIENTE; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_PARAMETRO"), [] { return new manPARAMETRO; });
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_CLIENTE_OMISION"), [] { return new manCLIENTE_OMISION; });
    // The label designers are passed as functions instead of lambdas, one per printer family.
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_ETIQUETA"), Nuevo_Diseno_Datamax);
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_ETIQUETA_OTRAS"), Nuevo_Diseno_Otra);
    frmMenu_GN::Registra_Opcion(QStringLiteral("B_ETIQUETA_TSC"), Nuevo_Diseno_Tsc);
}
