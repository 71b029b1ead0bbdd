#pragma once
// Shared by the central start-of-day job builder (sync/SRV_Inicio_Dia.cpp) and the steps of its
// product and stock files (sync/SRV_Inicio_Dia_productos.cpp).
#include "sync/Trabajo.h"
#include "sync/Trabajos.h"

// Adds the tasks of steps PASO19 to PASO26 to the start-of-day job of one store machine. The
// builder has created the database connection 1 ("SERVIDOR"), the file connection k + 1 of every
// step k and the steps themselves; step k runs the task "DTSTask_DTSDataPumpTask_" + k.
void Genera_Pasos_Productos(Trabajo& trabajo, const ParametrosTrabajo& p);
// The queries of those steps with their values.
QList<ConsultaPaso> Consultas_Productos(const ParametrosTrabajo& p);
