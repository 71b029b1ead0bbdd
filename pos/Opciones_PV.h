#pragma once
// The forms KVL_PV's options open, registered with its main window.
void Registra_Opciones_PV();
