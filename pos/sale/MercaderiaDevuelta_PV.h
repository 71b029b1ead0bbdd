#pragma once
// The grid of goods a customer hands back, shared by the sale's goods-taken-back tab and the
// return voucher: product, description, unit, quantity, price, applicable share, the line's
// total, the till's warehouse and location the goods go back to, their state and the quantity in
// the stock unit. The database prices the rows; the grid shows what it stored.
#include <QString>
#include <QStringList>

#include <functional>

class Grid;

enum Columna_Devolucion : int { Dev_Producto = 1, Dev_Descripcion, Dev_UM, Dev_Unidades, Dev_Precio, Dev_Porcentaje, Dev_Total,
                                Dev_Bodega, Dev_Ubica, Dev_Estado, Dev_ST };

// Defines the eleven columns for the next Configura_Grid (the share typed only where editable).
void Define_Columnas_Devolucion(bool porcentaje_editable);
// The warehouse cells list the till's warehouses, the state cells the goods states of the company.
void Listas_Devolucion(Grid* grid);
// The location list of a row: the locations of the row's warehouse, the first chosen.
void Ubicaciones_Devolucion(Grid* grid, int fila);
// The code a cell holds (a list cell's text before ":"), trimmed.
QString Codigo_Devolucion(Grid* grid, int col, int fila);
// A number cell's text without thousands separators.
QString Numero_Devolucion(const Grid* grid, int col, int fila);
// The key a row is stored under: product, unit, warehouse and location.
QStringList Llave_Devolucion(Grid* grid, int fila);
// The row as named parameters of the procedures that store goods taken back: product, unit,
// warehouse, location, quantity, share and state.
QStringList Parametros_Devolucion(Grid* grid, int fila);
// The stored rows of tabla (alias D) with their products, into the batch: condicion adds the
// " Where D...." lines that pick the document's rows; orden, when given, is the ORDER BY.
void Consulta_Devolucion(const QString& tabla, const std::function<void()>& condicion, const QString& orden = {});
// A row of that query shown in row fila: the quantity and price with the product's decimals, the
// stored warehouse, location and state chosen in their lists.
void Muestra_Fila_Devolucion(Grid* grid, int fila, const QStringList& campos);
