#include "sales/Opciones_FA.h"

#include "sales/frmMenu.h"

void Registra_Opciones_FA() {}
