/*
 * Sets up the list of client classes: the constructor fixes its texts and closing rule, and
 * Define_Columnas names what is read and shown.
 */
#include "general/lisCLASE_CLIENTE.h"

lisCLASE_CLIENTE::lisCLASE_CLIENTE(QWidget* parent)
    : FormaLista(QStringLiteral("lisCLASE_CLIENTE"), QStringLiteral("Lista de clases de clientes"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar la clase de cliente"));
    Cierra_Sin_Seleccion = true;
}

void lisCLASE_CLIENTE::Define_Columnas()
{
    // Starts from an empty set, so a repeated fill does not add the columns twice.
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_CLASE"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CLASE"), QStringLiteral("Descripción clase"), 3360, 0, QStringLiteral("C"), 80, 0);
}
