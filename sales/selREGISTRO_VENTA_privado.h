#pragma once
// What the daily sales register's files share of the form's inside.
#include "sales/selREGISTRO_VENTA.h"

class EntradaLinea;
class FiltrosDocumento;
class QLabel;

// The lines grid's columns.
enum Columna_Registro : int {
    Col_Cantidad = 1,
    Col_Producto = 2,
    Col_Descripcion = 3,
    Col_UM = 4,
    Col_Precio = 5,
    Col_Sub_Total = 6,
    Col_Vendedor = 7,
    Col_Graba = 8
};

struct selREGISTRO_VENTA::Privado {
    FiltrosDocumento* filtros = nullptr;
    EntradaLinea* entrada = nullptr;
    QLabel* MASK = nullptr;
    QLabel* lblCODIGO_VENDEDOR = nullptr;
    QLabel* CONLIS_VENDEDOR = nullptr;
    // The seller entries of the grid's list ("V1: Name").
    QStringList vendedores;
};
