// Until the product and stock steps exist, PASO19 to PASO26 find no task and fail, so that no start
// of day counts as complete without its product files. Removed when SRV_Inicio_Dia_productos.cpp lands.
#include "sync/SRV_Inicio_Dia_privado.h"

void Genera_Pasos_Productos(Trabajo&, const ParametrosTrabajo&) {}
