/*
 * Sets up the list of receipt types.
 */
#include "general/lisTIPOINGRESOCOSTO.h"

lisTIPOINGRESOCOSTO::lisTIPOINGRESOCOSTO(QWidget* parent)
    : FormaLista(QStringLiteral("lisTIPOINGRESOCOSTO"), QStringLiteral("Lista de tipos de ingreso con costo"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el tipo de movimiento"));
}

void lisTIPOINGRESOCOSTO::Define_Columnas()
{
    // The columns are rebuilt from nothing on each call, so calling it again leaves the same two,
    // code first.
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_TIPO_INGRESO"), QStringLiteral("Código"), 800, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_INGRESO"), QStringLiteral("Descripción"), 4275, 0, QStringLiteral("C"), 80, 0);
}
