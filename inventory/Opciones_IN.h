#pragma once
// The forms KVL_IN's options open, registered with its main window.
void Registra_Opciones_IN();
