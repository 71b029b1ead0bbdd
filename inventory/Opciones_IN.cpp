#include "inventory/Opciones_IN.h"

void Registra_Opciones_IN() {}
