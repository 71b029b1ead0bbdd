/*
 * Moves returned goods between the database and an editable grid. Column definitions and the
 * warehouse and state lists come first; rows are then either typed, with Ubicaciones_Devolucion
 * filling each row's locations, or read through Consulta_Devolucion and placed by
 * Muestra_Fila_Devolucion. On the way back, Llave_Devolucion and Parametros_Devolucion turn a grid
 * row into its key and its procedure arguments. The functions keep no state of their own, but the
 * column, combo and SQL helpers collect entries between calls, so their order matters.
 */
#include "pos/sale/MercaderiaDevuelta_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"

void Define_Columnas_Devolucion(bool porcentaje_editable)
{
    // The entries must stay in the order of Columna_Devolucion, which counts from 1. The last flag
    // locks a column against typing, hence the negated porcentaje_editable.
    Define_Columnas_Grid({{"Producto", "12.5", "T", "30", "0", false, false},
                          {"Descripción", "27.4", "T", "80", "0", false, true},
                          {"UM", "4", "T", "5", "0", false, false},
                          {"Unidades", "6.25", "N", "10", "5", false, false},
                          {"Precio", "7", "N", "10", "5", false, true},
                          {"% Aplicado", "6", "N", "3", "3", false, !porcentaje_editable},
                          {"Total Línea", "8", "N", "10", "2", false, true},
                          {"Bodega", "7", "C", "5", "0", false, false},
                          {"Ubicación", "7", "C", "10", "0", false, false},
                          {"Estado mercadería", "16.75", "C", "86", "0", false, false},
                          {"Cant.ST", "6.25", "N", "10", "5", true, false}});
}

// Run this before showing stored rows, because Muestra_Fila_Devolucion selects from these lists.
// Locations are left out since they depend on each row's warehouse.
void Listas_Devolucion(Grid* grid)
{
    Limpia_Lista_Combo();
    QString blanco = QStringLiteral(" ");
    for (const QStringList& f : Lee_Filas(QStringLiteral("Select CODIGO_BODEGA From PV_BODEGA Where CODIGO_EMPRESA   = ") + Literal_Empresa()
                                          + QStringLiteral(" And BODEGA_DEL_PUNTO = 1")))
        Agrega_Item_Combo(f.value(0).trimmed(), QString(), blanco);
    Asigna_Lista_Combo(grid, Dev_Bodega, true, 0, false);
    // The items are collected in one shared list; without clearing it here the state cells would
    // offer the warehouses too.
    Limpia_Lista_Combo();
    for (const QStringList& f : Lee_Filas(QStringLiteral("Select VALOR_MOTIVO, DESCRIPCION_MOTIVO From PV_MOTIVO Where CODIGO_EMPRESA = ")
                                          + Literal_Empresa() + QStringLiteral(" And TIPO_MOTIVO    = 'ESTME'")))
        Agrega_Item_Combo(f.value(0).trimmed(), f.value(1));
    Asigna_Lista_Combo(grid, Dev_Estado, true, 0, false);
}

// Reads the warehouse from the row itself, so call it once the warehouse is set and again when it
// changes. A warehouse without locations leaves an empty list and selects nothing.
void Ubicaciones_Devolucion(Grid* grid, int fila)
{
    QStringList ubicaciones;
    Agrega_SQL(QStringLiteral("Select CODIGO_UBICA"));
    Agrega_SQL(QStringLiteral("  From PV_UBICACION"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_BODEGA  = ") + Convierte_Texto_SQL(Codigo_Devolucion(grid, Dev_Bodega, fila)));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_UBICA"));
    // The empty argument makes Lee_Filas run the lines gathered by Agrega_SQL. The blank added to
    // each code is trimmed off again by Codigo_Devolucion.
    for (const QStringList& f : Lee_Filas(QString())) ubicaciones << f.value(0).trimmed() + QLatin1Char(' ');
    grid->Asigna_Lista(Bloque::Celda(Dev_Ubica, fila), ubicaciones);
    if (!ubicaciones.isEmpty()) grid->Selecciona_Item_Combo(Dev_Ubica, fila, 0);
}

QString Codigo_Devolucion(Grid* grid, int col, int fila) { return Extrae_Codigo_Celda(grid, col, fila).trimmed(); }

// Each comma is taken as a thousands separator: "1,250.50" becomes "1250.50". An empty cell gives
// an empty string.
QString Numero_Devolucion(const Grid* grid, int col, int fila)
{
    QString t = grid->Celda_Texto(col, fila).trimmed();
    return t.remove(QLatin1Char(','));
}

// Quantity, share and state are not part of the key, so two rows that differ only in their state
// have equal keys.
QStringList Llave_Devolucion(Grid* grid, int fila)
{
    return {Codigo_Devolucion(grid, Dev_Producto, fila), Codigo_Devolucion(grid, Dev_UM, fila), Codigo_Devolucion(grid, Dev_Bodega, fila),
            Codigo_Devolucion(grid, Dev_Ubica, fila)};
}

// The names tie each value to its parameter, so they must match the procedure's. Price, line total
// and stock quantity are not sent, as the database works them out.
QStringList Parametros_Devolucion(Grid* grid, int fila)
{
    return {QStringLiteral("p_codigo_producto => ") + Convierte_Texto_SQL(Codigo_Devolucion(grid, Dev_Producto, fila)),
            QStringLiteral("p_codigo_um => ") + Convierte_Texto_SQL(Codigo_Devolucion(grid, Dev_UM, fila)),
            QStringLiteral("p_codigo_bodega => ") + Convierte_Texto_SQL(Codigo_Devolucion(grid, Dev_Bodega, fila)),
            QStringLiteral("p_codigo_ubica => ") + Convierte_Texto_SQL(Codigo_Devolucion(grid, Dev_Ubica, fila)),
            QStringLiteral("p_cantidad_um => ") + Convierte_Numero_SQL(Numero_Devolucion(grid, Dev_Unidades, fila)),
            QStringLiteral("p_porc_aplicable => ") + Convierte_Numero_SQL(Numero_Devolucion(grid, Dev_Porcentaje, fila)),
            QStringLiteral("p_valor_motivo => ") + Convierte_Texto_SQL(Codigo_Devolucion(grid, Dev_Estado, fila))};
}

// Only gathers the statement; the caller runs it. Muestra_Fila_Devolucion reads the thirteen
// columns by position, so a change in their order must be made there as well.
void Consulta_Devolucion(const QString& tabla, const std::function<void()>& condicion, const QString& orden)
{
    Agrega_SQL(QStringLiteral("Select Rtrim(D.CODIGO_PRODUCTO)"));
    Agrega_SQL(QStringLiteral("     , P.DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , Rtrim(D.CODIGO_UM)"));
    Agrega_SQL(QStringLiteral("     , D.CANTIDAD_UM"));
    Agrega_SQL(QStringLiteral("     , D.PRECIO_UM"));
    Agrega_SQL(QStringLiteral("     , D.PORC_APLICABLE"));
    Agrega_SQL(QStringLiteral("     , D.TOTAL_APLICADO"));
    Agrega_SQL(QStringLiteral("     , Rtrim(D.CODIGO_BODEGA)"));
    Agrega_SQL(QStringLiteral("     , Rtrim(D.CODIGO_UBICA)"));
    Agrega_SQL(QStringLiteral("     , Rtrim(D.VALOR_MOTIVO)"));
    Agrega_SQL(QStringLiteral("     , D.CANTIDAD_ST"));
    Agrega_SQL(QStringLiteral("     , P.DECIMALES_CANTIDAD"));
    Agrega_SQL(QStringLiteral("     , P.DECIMALES_PRECIO"));
    Agrega_SQL(QStringLiteral("  From ") + tabla + QStringLiteral(" D"));
    Agrega_SQL(QStringLiteral("     , PV_PRODUCTO           P"));
    // Must add the Where at this point, because the join lines that follow start with And.
    condicion();
    // This is an inner join: a stored row whose product is absent from PV_PRODUCTO for that
    // company does not come back.
    Agrega_SQL(QStringLiteral("   And D.CODIGO_EMPRESA    = P.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And D.CODIGO_PRODUCTO   = P.CODIGO_PRODUCTO"));
    if (!orden.isEmpty()) Agrega_SQL(QStringLiteral(" Order By ") + orden);
}

void Muestra_Fila_Devolucion(Grid* grid, int fila, const QStringList& f)
{
    // The highest index read below is 12; a shorter row leaves the grid row as it was.
    if (f.size() < 13) return;
    // Decimals that are not a number become 0. The formats are set before the texts go in.
    const int en_cantidad = f[11].trimmed().toInt(), en_precio = f[12].trimmed().toInt();
    grid->Cambia_Formato(Bloque::Celda(Dev_Unidades, fila), [en_cantidad](Formato_Celda& c) { c.decimales = en_cantidad; });
    grid->Cambia_Formato(Bloque::Celda(Dev_Precio, fila), [en_precio](Formato_Celda& c) { c.decimales = en_precio; });
    // Fields count from 0 and columns from 1, so Dev_UM (3) takes f[2] and Dev_Total (7) takes
    // f[6].
    for (int c = Dev_Producto; c <= Dev_Total; ++c) grid->Asigna_Texto(c, fila, f[c - 1]);
    Selecciona_Combo_Celda(grid, f[7], Dev_Bodega, fila);
    // The list gets only the stored location, without a query per row; Ubicaciones_Devolucion
    // brings in the others.
    grid->Asigna_Lista(Bloque::Celda(Dev_Ubica, fila), {f[8] + QLatin1Char(' ')});
    grid->Selecciona_Item_Combo(Dev_Ubica, fila, 0);
    Selecciona_Combo_Celda(grid, f[9], Dev_Estado, fila);
    grid->Asigna_Texto(Dev_ST, fila, f[10]);
}
