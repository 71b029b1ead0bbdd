// The order's lines tab beyond the lines shared with the invoice: a line's reservation consulted,
// and the reservation tab shown again after a save that wrote a reservation.
#include "sales/selFAC_PEDIDO.h"

#include "frame/Entradas.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

// The item of the product itself (not of another whose code begins alike), or none, chosen as
// the user chooses it, so that the tab shows that product's reservation.
void Elige_Producto_Reserva(QComboBox* productos, const QString& producto)
{
    Selecciona_Combo(productos, producto.isEmpty() ? QString() : producto + QLatin1Char(':'), true);
    Q_EMIT productos->activated(productos->currentIndex());
}

}  // namespace

void selFAC_PEDIDO::Consulta_Reserva(const QString& producto)
{
    const int reserva = Pestana_Reserva();
    if (reserva < 0 || !Pestanas->isTabEnabled(reserva)) return;
    Muestra_Tab(reserva);
    if (QComboBox* productos = Controles_Entrada().producto) Elige_Producto_Reserva(productos, producto);
}

void selFAC_PEDIDO::Muestra_Grabado()
{
    QComboBox* productos = Controles_Entrada().producto;
    if (!Reserva_Grabada || !productos) {
        DocumentoVenta::Muestra_Grabado();
        return;
    }
    Reserva_Grabada = false;
    Muestra_Tab(Pestana_Reserva());
    const QString producto = Tag(productos);
    Asigna_Tag(productos, QString());
    Elige_Producto_Reserva(productos, producto);
}
