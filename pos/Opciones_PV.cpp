/*
 * Ties the option keys of the main window to the forms they open. Each registration gives
 * frmMenu_PV a key and a small function that builds the form, so registering creates no window.
 * The keys are plain text, so a misspelt one is not noticed when compiling.
 */
#include "pos/Opciones_PV.h"

#include "pos/cash/lisFACTURA_PV.h"
#include "pos/cash/parCUADRE_PV.h"
#include "pos/cash/selRECIBO_PV.h"
#include "pos/cash/selVALE_DEV_PV.h"
#include "pos/frmMenu.h"
#include "pos/manCLIENTE_OMISION_PV.h"
#include "pos/manPARAM_PV.h"
#include "pos/sale/selPV_FACTURA.h"
#include "pos/selBANCO_PV.h"
#include "pos/selBODEGA_PV.h"
#include "pos/selCLIENTE_PV.h"
#include "pos/selEMISOR_TC_PV.h"
#include "pos/selMONEDA_PV.h"
#include "pos/selMOTIVO_PV.h"
#include "pos/selNIVELPRECIO_PV.h"
#include "pos/selOTRO_TIPO_PAGO_PV.h"
#include "pos/selPRECIO_PV.h"
#include "pos/selPRODUCTO_PV.h"
#include "pos/selSERIE_PV.h"
#include "pos/selSUCURSAL_PV.h"
#include "pos/selUSUARIO_PV.h"
#include "pos/selVENDEDOR_PV.h"

using KVL_PV::frmMenu_PV;

// Must run before an option is chosen, since the main window learns the form of a key from these
// calls.
void Registra_Opciones_PV()
{
    // The function makes a new form at each run and keeps no pointer to it, so whoever calls it
    // has to take charge of the object.
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_NIVEL_PRECIO"), [] { return new selNIVELPRECIO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_PRECIO"), [] { return new selPRECIO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_PRODUCTO"), [] { return new selPRODUCTO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_PARAMETRO"), [] { return new manPARAM_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_BANCO"), [] { return new selBANCO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_BODEGA"), [] { return new selBODEGA_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_CLIENTE"), [] { return new selCLIENTE_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_CLIENTE_OMISION"), [] { return new manCLIENTE_OMISION_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_EMISOR"), [] { return new selEMISOR_TC_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_MONEDA"), [] { return new selMONEDA_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_MOTIVO"), [] { return new selMOTIVO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_SERIE"), [] { return new selSERIE_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_USUARIO"), [] { return new selUSUARIO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_SUCURSAL"), [] { return new selSUCURSAL_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_VENDEDOR"), [] { return new selVENDEDOR_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_OTRO_TIPO_PAGO"), [] { return new selOTRO_TIPO_PAGO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_FACTURA"), [] { return new selPV_FACTURA; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_RECIBO"), [] { return new selRECIBO_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_VENTAS"), [] { return new lisFACTURA_PV; });
    // Both modes open the one closing window; the main window pushes which.
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_CUADRE"), [] { return new parCUADRE_PV; });
    // parCUADRE_PV::Form_Load takes the mode from the value stack when the window is first shown:
    // "I" reprints a closing, and another value or an empty stack makes a new one. The value
    // therefore has to be pushed before the window is shown.
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_CUADRE_IMP"), [] { return new parCUADRE_PV; });
    frmMenu_PV::Registra_Opcion(QStringLiteral("B_VALE"), [] { return new selVALE_DEV_PV; });
}
