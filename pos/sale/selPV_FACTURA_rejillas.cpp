// The grids of the till's transaction screen: the lines, the reservations of a product and the
// goods taken back, with their columns and the lists of the goods-taken-back grid.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "pos/sale/MercaderiaDevuelta_PV.h"

namespace {

// Empties the shared column count before adding the given columns, so nothing is left over from
// the grid defined before. Configura_Grid takes no columns as arguments, so each Define must be
// followed by its own Configura_Grid before the next one.
void Define(std::initializer_list<Definicion_Columna> columnas)
{
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid(columnas);
}

}  // namespace

void selPV_FACTURA::Define_Grid()
{
    // Position matters here: counting from Unidades as 1, Sub-Total Línea is 6, the column the
    // colour calls below address as Bloque::Columna(6). A column inserted ahead of it would move
    // the colour to its neighbour.
    Define({{"Unidades", "8", "N", "10", "5", false, false},
            {"UM", "6", "T", "5", "0", false, true},
            {"Producto", "13.5", "T", "30", "0", false, true},
            {"Descripción", "39", "T", "80", "0", false, true},
            {"Precio Efectivo", "9", "N", "10", "5", false, true},
            {"Sub-Total Línea", "9", "N", "10", "2", false, true},
            {"Pendiente reserva (ST)", "10.6", "N", "10", "5", false, true},
            {"Precio Lista", "9", "N", "10", "5", false, true},
            {"% Desc. Producto", "5", "N", "3", "3", false, true},
            {"Precio Neto", "9", "N", "10", "5", false, true},
            {"Subtotal Linea", "9", "N", "10", "2", false, true},
            {"Desc. Producto Linea", "9", "N", "10", "2", false, true},
            {"Desc. Cliente Linea", "9", "N", "10", "2", false, true},
            {"Neto Linea", "9", "N", "10", "2", false, true},
            {"IVA Linea", "9", "N", "10", "2", false, true},
            {"STOCK", "9", "N", "10", "5", false, true},
            {"RESERVADO", "9", "N", "10", "5", true, true},
            {"Correlativo Ingreso", "9", "N", "5", "0", true, true},
            {"GRABA", "1", "T", "1", "0", true, true}});
    Configura_Grid(DETALLE, objectName(), false, false, true, false, false, true, true, 0);
    // The line's subtotal looks like the document's total.
    DETALLE->Asigna_Color_Fondo(Bloque::Columna(6), Convierte_Color_Grid(Color_Sombra_Boton));
    DETALLE->Asigna_Color_Texto(Bloque::Columna(6), Qt::white);
    DETALLE->Asigna_MaxRows(0);
    DETALLE->Asigna_Alto_Fila(0, 25);

    // The reservation grid's columns replace the ones above, which DETALLE has already been
    // configured with.
    Define({{"Bodega", "23.75", "T", "87", "0", false, true},
            {"Ubicación", "7.375", "T", "10", "0", false, true},
            {"UM", "4.6", "T", "5", "0", false, true},
            {"UM Reservado", "7.4", "N", "10", "5", false, false},
            {"ST Reservado", "7.4", "N", "10", "5", false, false}});
    // The suffix gives this grid a name of its own, apart from DETALLE, which uses the bare object
    // name; DEVOLUCION does the same.
    Configura_Grid(RESERVA, objectName() + QStringLiteral("-Reserva"), false, false, true, false, false, true, true, 0);
    RESERVA->Asigna_Alto_Fila(0, 22);

    // These columns come from a function of their own instead of Define, so the count has to be
    // reset by hand here.
    Total_Columnas_Grid = 0;
    Define_Columnas_Devolucion(true);
    Configura_Grid(DEVOLUCION, objectName() + QStringLiteral("-Devol"), false, false, true, true, false, true, true, 0);
    DEVOLUCION->Asigna_Alto_Fila(0, 22);
    Listas_Devolucion(DEVOLUCION);
}
