#include "pos/Opciones_PV.h"

#include "pos/frmMenu.h"

void Registra_Opciones_PV()
{
}
