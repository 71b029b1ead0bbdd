/*
 * Sets up the list of inventory movement types.
 */
#include "general/lisTIPOMOVPROD.h"

lisTIPOMOVPROD::lisTIPOMOVPROD(QWidget* parent)
    : FormaLista(QStringLiteral("lisTIPOMOVPROD"), QStringLiteral("Lista de tipos de movimiento de inventario"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el tipo de movimiento"));
}

void lisTIPOMOVPROD::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Código"), 800, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_MOVIMIENTO"), QStringLiteral("Descripción"), 4275, 0, QStringLiteral("C"), 80, 0);
    // The server computes this text. Only 'E' reads as Entrada; every other value, null included,
    // falls to the Else and reads as Salida.
    Define_Columna(QStringLiteral("Case TIPO_MOVIMIENTO When 'E' Then 'E: Entrada' Else 'S: Salida' End"),
                   QStringLiteral("Movimiento"), 1300, 0, QStringLiteral("C"), 20, 0);
}
