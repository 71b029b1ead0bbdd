#pragma once
// List columns that the classification catalogues and their pick lists show alike.
#include <QString>

// The product type's nature as lists show it ("P: Producto").
QString Columna_Naturaleza();
// The subcode types' code, description, kind of subcodes and gender, in this order.
void Define_Columnas_Tipo_Subcodigo();
