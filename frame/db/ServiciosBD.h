#pragma once
// What the database layer asks of the program above it: to show a failure or a notice, to log in
// again after the connection was lost, and to show that the program waits on the server. The
// widgets layer installs its message boxes and wait cursor, start-up its login dialog, and KVL_SYNC
// its run log; until then failures go to the standard error stream and no login is offered.
#include <QString>

#include <functional>

struct ServiciosBD {
    std::function<void(const QString&)> error;
    std::function<void(const QString&)> aviso;
    // True when a connection opened.
    std::function<bool()> inicia_sesion;
    // True when a wait begins, false when it ends; waits nest.
    std::function<void(bool)> espera;
};

ServiciosBD& Servicios_BD();

void Reporta_Error_BD(const QString& texto);
void Reporta_Aviso_BD(const QString& texto);
bool Pide_Sesion_BD();

// Marks a wait on the server for its lifetime.
class Espera_BD {
public:
    Espera_BD();
    ~Espera_BD();
    Espera_BD(const Espera_BD&) = delete;
    Espera_BD& operator=(const Espera_BD&) = delete;
};
