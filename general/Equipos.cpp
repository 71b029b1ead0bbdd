/*
 * Sends the computer's name, quoted as an SQL text, to a server function; nothing comes back from
 * here.
 */
#include "general/Equipos.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Sistema.h"

void Registra_Equipo()
{
    Ejecuta_SQL(QStringLiteral("SELECT kvl_registra_equipo(p_nombre_equipo => ")
                + Convierte_Texto_SQL(Lee_Nombre_Equipo().toUpper()) + QStringLiteral(");"));
}
