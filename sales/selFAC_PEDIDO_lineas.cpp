// The order's lines tab beyond the lines shared with the invoice: a line's reservation consulted,
// and the reservation tab shown again after a save that wrote a reservation.
#include "sales/selFAC_PEDIDO.h"

#include "frame/ui/Entradas.h"

#include <QComboBox>
#include <QTabWidget>

void selFAC_PEDIDO::Elige_Producto_Reserva(const QString& producto)
{
    // The item of the product itself, not of another whose code begins alike; choosing it shows
    // that product's reservation.
    Selecciona_Combo(CODIGO_PRODUCTO, producto.isEmpty() ? QString() : producto + QLatin1Char(':'), true);
    Producto_Click();
}

void selFAC_PEDIDO::Consulta_Reserva(const QString& producto)
{
    const int reserva = Pestana_Reserva();
    if (reserva < 0 || !Pestanas->isTabEnabled(reserva)) return;
    Muestra_Tab(reserva);
    Elige_Producto_Reserva(producto);
}

void selFAC_PEDIDO::Muestra_Grabado()
{
    if (!Reserva_Grabada) {
        DocumentoVenta::Muestra_Grabado();
        return;
    }
    Reserva_Grabada = false;
    Muestra_Tab(Pestana_Reserva());
    const QString producto = Tag(CODIGO_PRODUCTO);
    Asigna_Tag(CODIGO_PRODUCTO, QString());
    Elige_Producto_Reserva(producto);
}
