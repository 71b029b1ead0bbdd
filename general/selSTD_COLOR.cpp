/*
 * Sets up the standard colour catalogue on FormaCatalogo: the constructor adds the fields and
 * Datos_seleccion names the table and the list columns. Both go through code, description, short
 * description and state in the same order, so a field added to one needs its place in the other.
 */
#include "general/selSTD_COLOR.h"

#include "frame/ui/Listas.h"

selSTD_COLOR::selSTD_COLOR(QWidget* parent) : FormaCatalogo(QStringLiteral("selSTD_COLOR"), QStringLiteral("Colores standard"), parent)
{
    Agrega_Clave(QStringLiteral("CODIGO_COLOR_STD"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_COLOR_STD"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_COLOR_STD"), QStringLiteral("Descripción corta :"), 20, false);
    Agrega_Estado(QStringLiteral("ESTADO_COLOR_STD"), QStringLiteral("Estado :"));
}

void selSTD_COLOR::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_COLOR");
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_COLOR_STD"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_COLOR_STD"), QStringLiteral("Descripción color"), 3360, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_COLOR_STD"), QStringLiteral("Descripción corta"), 1455, 0, QStringLiteral("C"), 20, 0);
    // A value other than 'A', null included, is listed as "I: Inactivo".
    Define_Columna(QStringLiteral("Case ESTADO_COLOR_STD When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, QStringLiteral("C"), 20, 0);
    // Position 1 is the code column.
    Orden_Lista = QStringLiteral("1");
}
