/*
 * Passes the database layer's requests to callbacks in one shared struct, testing each first
 * because calling an empty std::function throws.
 */
#include "frame/db/ServiciosBD.h"

#include <QDebug>

ServiciosBD& Servicios_BD()
{
    static ServiciosBD servicios;
    return servicios;
}

void Reporta_Error_BD(const QString& texto)
{
    if (Servicios_BD().error) Servicios_BD().error(texto);
    else qWarning().noquote() << texto;
}

void Reporta_Aviso_BD(const QString& texto)
{
    if (Servicios_BD().aviso) Servicios_BD().aviso(texto);
    else qWarning().noquote() << texto;
}

bool Pide_Sesion_BD() { return Servicios_BD().inicia_sesion && Servicios_BD().inicia_sesion(); }

Espera_BD::Espera_BD()
{
    if (Servicios_BD().espera) Servicios_BD().espera(true);
}

Espera_BD::~Espera_BD()
{
    // Looked up anew, so espera must not be installed or removed during a wait.
    if (Servicios_BD().espera) Servicios_BD().espera(false);
}
