/*
 * Ties the option keys of the inventory window to the forms they open. Each registration hands
 * over a small function that creates the form when it is called, so running this code builds no
 * form. The keys are the link to the option table of the main window, which shows a form's option
 * once its key is registered here.
 */
#include "inventory/Opciones_IN.h"

#include "inventory/frmMenu.h"
#include "inventory/repKARDEX.h"
#include "inventory/repPRECIO_SUCURSAL.h"
#include "inventory/repVALOR_INV.h"
#include "inventory/selBODEGA.h"
#include "inventory/selCOMPONENTE.h"
#include "inventory/selFAMILIA.h"
#include "inventory/selINGRESO.h"
#include "inventory/selMARCA.h"
#include "inventory/selMOVIMIENTO.h"
#include "inventory/selPRECIO.h"
#include "inventory/selPRODUCTO.h"
#include "inventory/selTIPOINGRESO.h"
#include "inventory/selTIPOMOVPROD.h"
#include "inventory/selTIPOPRODUCTO.h"
#include "inventory/selTIPOSUBCODIGO.h"
#include "inventory/selTOMAFISICA.h"
#include "inventory/selTRASLADO_IN.h"
#include "inventory/selTRASLADO_OUT.h"
#include "inventory/tmpDIVISION_IC.h"
#include "products/conPRODUCTO.h"

using KVL_IN::frmMenu_IN;

// The keys must be spelled exactly as in the window's option table; a key that differs would leave
// its option without a form. The order of the calls does not matter to the bar, whose order comes
// from that table.
void Registra_Opciones_IN()
{
    // The function captures nothing and returns a new form at each call, so no form is shared
    // through the registration.
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_COMPONENTE"), [] { return new selCOMPONENTE; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TPOSUBCODIGO"), [] { return new selTIPOSUBCODIGO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TPOINGRESO"), [] { return new selTIPOINGRESO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TIPOMOVPROD"), [] { return new selTIPOMOVPROD; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TPOPROD"), [] { return new selTIPOPRODUCTO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_MARCA"), [] { return new selMARCA; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_FAMILIA"), [] { return new selFAMILIA; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_PRODUCTO"), [] { return new selPRODUCTO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_BODEGA"), [] { return new selBODEGA; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_PRECIO"), [] { return new selPRECIO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_MOVIMIENTO"), [] { return new selMOVIMIENTO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TRASLADO_IN"), [] { return new selTRASLADO_IN; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_INGRESO"), [] { return new selINGRESO; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TOMAFISICA"), [] { return new selTOMAFISICA; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_TRASLADO_OUT"), [] { return new selTRASLADO_OUT; });
    // Opened by the receipt form's "Distribuir", not by the bar.
    frmMenu_IN::Registra_Opcion(QStringLiteral("tmpDIVISION_IC"), [] { return new tmpDIVISION_IC; });
    // A new enquiry for every choice, started with the value the menu pushed.
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_CON_PROD"), [] { return new conPRODUCTO; });
    // The reports are registered in the same way as the catalogues and documents; only the key and
    // the form's class differ.
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_KARDEX"), [] { return new repKARDEX; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_VALINV"), [] { return new repVALOR_INV; });
    frmMenu_IN::Registra_Opcion(QStringLiteral("B_PRESUC"), [] { return new repPRECIO_SUCURSAL; });
}
