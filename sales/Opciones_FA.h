#pragma once
// The forms KVL_FA's options open, registered with its main window.
void Registra_Opciones_FA();
