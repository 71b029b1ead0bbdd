/*
 * Sets up the list of price levels, with a second constructor for lists derived from it.
 */
#include "general/lisNIVEL_PRECIO.h"

lisNIVEL_PRECIO::lisNIVEL_PRECIO(QWidget* parent) : lisNIVEL_PRECIO(QStringLiteral("lisNIVEL_PRECIO"), parent) {}

// Only the name is open to a derived list; title, help and closing rule stay the same. Tabla and
// Condicion can be overridden separately.
lisNIVEL_PRECIO::lisNIVEL_PRECIO(const QString& nombre, QWidget* parent)
    : FormaLista(nombre, QStringLiteral("Lista de niveles de precios"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el nivel de precio"));
    Cierra_Sin_Seleccion = true;
}

void lisNIVEL_PRECIO::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_NIVEL_PRECIO"), QStringLiteral("Descripción nivel"), 3360, 0, QStringLiteral("C"), 80, 0);
}
