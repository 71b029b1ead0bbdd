#pragma once
// The forms KVL_GN's options open, registered with its main window.
void Registra_Opciones_GN();
