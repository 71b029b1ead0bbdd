#include "general/Equipos.h"

#include "frame/Conexion.h"
#include "frame/Literales.h"
#include "frame/Sistema.h"

void Registra_Equipo()
{
    Ejecuta_SQL(QStringLiteral("SELECT kvl_registra_equipo(p_nombre_equipo => ")
                + Convierte_Texto_SQL(Lee_Nombre_Equipo().toUpper()) + QStringLiteral(");"));
}
