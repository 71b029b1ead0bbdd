/*
 * Sets up the list of suppliers, with their short description and balance beside the code.
 */
#include "general/lisPROVEEDOR.h"

lisPROVEEDOR::lisPROVEEDOR(QWidget* parent)
    : FormaLista(QStringLiteral("lisPROVEEDOR"), QStringLiteral("Lista de proveedores"), parent)
{
    // Unlike the class, currency, price level and payment condition lists, this one leaves
    // Cierra_Sin_Seleccion as the base class sets it.
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el proveedor"));
}

void lisPROVEEDOR::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_PROVEEDOR"), QStringLiteral("Descripción"), 3360, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_PROVEEDOR"), QStringLiteral("Descripción corta"), 1440, 0,
                   QStringLiteral("C"), 20, 0);
    Define_Columna(QStringLiteral("SALDO_PROVEEDOR"), QStringLiteral("Saldo actual"), 1515, 1, QStringLiteral("N"), 20, 2);
}
