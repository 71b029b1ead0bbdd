/*
 * Maintains the receipt types of IN_TIPO_INGRESO as a plain catalogue: the constructor declares
 * the edit fields, Datos_seleccion declares the list over the same columns, and the rest is left
 * to FormaCatalogo.
 */
#include "inventory/selTIPOINGRESO.h"

#include "frame/ui/Listas.h"

selTIPOINGRESO::selTIPOINGRESO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selTIPOINGRESO"), QStringLiteral("Tipos de ingreso con costo"), parent)
{
    Agrega_Clave(QStringLiteral("CODIGO_TIPO_INGRESO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_TIPO_INGRESO"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Estado(QStringLiteral("ESTADO_TIPO_INGRESO"), QStringLiteral("Estado :"));
}

void selTIPOINGRESO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TIPO_INGRESO");
    // Emptied first, so that a repeated call does not add the columns a second time.
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_INGRESO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_INGRESO"), QStringLiteral("Descripción tipo compra"), 3360, 0, c, 80, 0);
    // Any state other than 'A', null included, falls to the Else and reads "I: Inactivo".
    Define_Columna(QStringLiteral("Case ESTADO_TIPO_INGRESO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}
