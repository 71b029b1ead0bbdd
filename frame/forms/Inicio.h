#pragma once
// Start and end of a program that logs in: the main window, the login loop and the program's end.
#include "frame/ui/FormaPrincipal.h"

#include <QString>

#include <functional>

// Creates the main window, logs in (unless the program works without a database login) and shows
// the main window; then runs the program's events.
int Main(const std::function<FormaPrincipal*()>& crea_forma_principal, bool con_sesion = true);
// Everything Main does before running the events (the programs' tests start here).
void Arranca_Programa(const std::function<FormaPrincipal*()>& crea_forma_principal, bool con_sesion = true);

// Shows the login dialog until a connection opens; a cancelled dialog ends the program.
bool Inicia_Sesion();

// Releases the connection and ends the program at once.
void Cierra_Programa();
// Tests replace the end of the program (which would end the test run) with their own.
void Asigna_Fin_Programa(std::function<void()> fin);
