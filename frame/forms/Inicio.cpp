/*
 * Starts and ends the program: it creates the main form, logs in if asked to, reads the session's
 * settings, shows the window and runs the event loop. The login repeats until a connection
 * succeeds, and cancelling it ends the process.
 */
#include "frame/forms/Inicio.h"

#include "frame/db/Conexion.h"
#include "frame/db/ServiciosBD.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

#include <cstdlib>

namespace {
std::function<void()> fin_programa;

// A connection lost outside a save runs the login dialog again.
[[maybe_unused]] const bool sesion_bd = [] {
    Servicios_BD().inicia_sesion = [] { return Inicia_Sesion(); };
    return true;
}();
}  // namespace

void Arranca_Programa(const std::function<FormaPrincipal*()>& crea_forma_principal, bool con_sesion)
{
    Traduce_Dialogos_Qt();
    Forma_Principal = crea_forma_principal();
    // Inicia_Sesion never returns false: a cancelled login ends the process inside it.
    if (!con_sesion || Inicia_Sesion()) {
        Lee_Formato_Fecha();
        Dimensiona_Parametros(0);
        Forma_Principal->Ventana()->show();
    }
}

int Main(const std::function<FormaPrincipal*()>& crea_forma_principal, bool con_sesion)
{
    Arranca_Programa(crea_forma_principal, con_sesion);
    return QApplication::exec();
}

bool Inicia_Sesion()
{
    for (;;) {
        // Each attempt gets a fresh exchange and dialog, both destroyed before the next one.
        Intercambio intercambio;
        LOGIN dialogo;
        Dialogos().Ejecuta_Modal(dialogo);
        if (!Desapila_Valor().toBool()) Cierra_Programa();
        if (Conecta_BD(Usuario_BD, Clave_BD)) return true;
    }
}

void Asigna_Fin_Programa(std::function<void()> fin) { fin_programa = std::move(fin); }

void Cierra_Programa()
{
    // The connection closes first, so the function given to Asigna_Fin_Programa must not rely on
    // the database.
    Desconecta_BD();
    if (fin_programa) fin_programa();
    // Ends without running the forms' own closing code; settings are written as they are saved.
    std::_Exit(0);
}
