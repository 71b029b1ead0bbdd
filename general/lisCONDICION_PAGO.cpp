/*
 * Sets up the list of payment conditions, whose columns come from a single table and so need no
 * table prefix.
 */
#include "general/lisCONDICION_PAGO.h"

lisCONDICION_PAGO::lisCONDICION_PAGO(QWidget* parent)
    : FormaLista(QStringLiteral("lisCONDICION_PAGO"), QStringLiteral("Lista de condiciones de pago"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar la condición de pago"));
    Cierra_Sin_Seleccion = true;
}

void lisCONDICION_PAGO::Define_Columnas()
{
    // Clearing first keeps a second fill from showing code and description twice.
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CONDICION"), QStringLiteral("Descripción condición"), 3360, 0, QStringLiteral("C"), 80, 0);
}
