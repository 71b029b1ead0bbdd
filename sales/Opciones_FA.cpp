/*
 * Ties the sales option keys to the forms they open, each through a small factory that builds a
 * fresh form when called. The keys are the same strings the option table in sales/frmMenu.cpp
 * carries, so an option and its form meet only through that text.
 */
#include "sales/Opciones_FA.h"

#include "sales/frmMenu.h"
#include "sales/pcrCOMISION.h"
#include "sales/pcrDESCUADRES.h"
#include "sales/pcrDESGLOSE.h"
#include "sales/pcrMARGEN_UTILIDAD.h"
#include "sales/pcrRESUMEN_VTA.h"
#include "sales/pcrVENTA_FP.h"
#include "sales/pcrVENTA_SF.h"
#include "sales/selCORR_VTA.h"
#include "sales/selFAC_COTIZACION.h"
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/selFAC_FACTURA.h"
#include "sales/selFAC_PEDIDO.h"
#include "sales/selREGISTRO_VENTA.h"
#include "sales/selSERIE.h"
#include "sales/selVENDEDOR.h"

using KVL_FA::frmMenu_FA;

// A key spelled differently here than in the option table compiles without complaint, yet leaves
// that option without its form. For a chart key, Ejecuta_Propia then returns without opening
// anything.
void Registra_Opciones_FA()
{
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_CORR_VTA"), [] { return new selCORR_VTA; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_FACTURA"), [] { return new selFAC_FACTURA; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_COTIZA"), [] { return new selFAC_COTIZACION; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_DEVOLUCION"), [] { return new selFAC_DEVOLUCION; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_PEDIDO"), [] { return new selFAC_PEDIDO; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_REG_VTA"), [] { return new selREGISTRO_VENTA; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_RESUMEN_VTA"), [] { return new pcrRESUMEN_VTA; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_SERIE"), [] { return new selSERIE; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_VENDEDOR"), [] { return new selVENDEDOR; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_MARGEN"), [] { return new pcrMARGEN_UTILIDAD; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_DESCUADRE"), [] { return new pcrDESCUADRES; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_DESGLOSE"), [] { return new pcrDESGLOSE; });
    frmMenu_FA::Registra_Opcion(QStringLiteral("B_COMISION"), [] { return new pcrCOMISION; });
    // The sales charts take their mode from the value stack.
    for (const char* clave : {"B_SUC_FAM", "B_EVOLUCION", "B_COMPARATIVO"})
        frmMenu_FA::Registra_Opcion(QLatin1String(clave), [] { return new pcrVENTA_SF; });
    // One form class serves three keys, and the factory passes it nothing to tell them apart. The
    // difference comes from Modo_Grafica: B_GENERO gives 1, B_MEJORES 2 and B_EXISTENCIA_VTA 3,
    // whatever the order of this list.
    for (const char* clave : {"B_GENERO", "B_MEJORES", "B_EXISTENCIA_VTA"})
        frmMenu_FA::Registra_Opcion(QLatin1String(clave), [] { return new pcrVENTA_FP; });
}
