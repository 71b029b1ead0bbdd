#pragma once
// The store's settings for new customers (PV_CLIENTE_OMISION) as the program-wide values the
// customer form and the till give every customer they create (declared with the editor's frame).
#include "masters/FormaClienteOmision.h"

// Reads the row of the company selected now; all values empty when the company has none.
void Lee_Cliente_Omision_PV();
