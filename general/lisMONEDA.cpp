/*
 * Sets up the list of currencies in a form that derived lists can reuse.
 */
#include "general/lisMONEDA.h"

// Delegates to the protected constructor, so this list and any derived one share the same setup
// and differ in name and help.
lisMONEDA::lisMONEDA(QWidget* parent) : lisMONEDA(QStringLiteral("lisMONEDA"), QStringLiteral("Seleccionar la moneda"), parent) {}

lisMONEDA::lisMONEDA(const QString& nombre, const QString& ayuda, QWidget* parent)
    : FormaLista(nombre, QStringLiteral("Lista de monedas"), parent)
{
    Asigna_Ayuda_Aceptar(ayuda);
    Cierra_Sin_Seleccion = true;
}

void lisMONEDA::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Descripción moneda"), 3360, 0, QStringLiteral("C"), 80, 0);
}
