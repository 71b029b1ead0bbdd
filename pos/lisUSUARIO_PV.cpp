/*
 * Sets up the list of store users: the constructor gives the name, title and help, and
 * Define_Columnas the login, surname and first name columns.
 */
#include "pos/lisUSUARIO_PV.h"

lisUSUARIO_PV::lisUSUARIO_PV(QWidget* parent)
    : FormaLista(QStringLiteral("lisUSUARIO_PV"), QStringLiteral("Lista de usuarios"), parent)
{
    // The seller list's help, whose login field opens this list.
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el proveedor"));
}

void lisUSUARIO_PV::Define_Columnas()
{
    // Clearing first keeps a second fill from adding the same columns again.
    Limpia_Columnas();
    Define_Columna(QStringLiteral("USUARIO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 15, 0);
    Define_Columna(QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos"), 3360, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres"), 3360, 0, QStringLiteral("C"), 80, 0);
}
