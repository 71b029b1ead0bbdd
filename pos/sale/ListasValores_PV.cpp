/*
 * Connects the sale screen's controls to numbered pick lists. Asocia records each control with its
 * list number and installs this object as its event filter; eventFilter looks up the control that
 * was hit and passes its number to CONLIS_DblClick. That method pushes the list's arguments, lets
 * the user choose and writes the first returned value into a field, then calls back into the
 * screen.
 */
#include "pos/sale/ListasValores_PV.h"

#include "frame/forms/FormaLista.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/lisCLIENTE_PV.h"
#include "pos/lisPRODUCTO_PV.h"
#include "pos/lisUM_PV.h"
#include "pos/lisVENDEDOR_PV.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

enum Lista_Campo : int { Vendedor = 0, Cliente_Codigo = 1, Cliente_NIT = 2, Producto = 3, Unidad = 4, Unidad_Reserva = 5 };

const QString Sin_Producto = QStringLiteral("Debe asignar producto a consultar");

}  // namespace

ListasValores_PV::ListasValores_PV(QObject* padre, const Campos& campos, std::function<void()> acepta, std::function<void()> activa)
    : QObject(padre), campos_(campos), acepta_(std::move(acepta)), activa_(std::move(activa))
{
}

void ListasValores_PV::CONLIS_DblClick(int numero)
{
    // The lists belong to the form that holds the fields.
    const int modo = Modo_Forma_De(campos_.PRODUCTO);
    // This and the product checks below return before activa_, since no list has yet replaced the
    // shared definitions.
    if (modo == 4 || modo == 2) return;
    if (numero == Unidad && campos_.PRODUCTO->text().trimmed().isEmpty()) {
        campos_.PRODUCTO->setFocus();
        Muestra_Error(Sin_Producto);
        return;
    }
    QString producto_reserva;
    if (numero == Unidad_Reserva) {
        producto_reserva = Extrae_Codigo(campos_.CODIGO_PRODUCTO).trimmed();
        if (producto_reserva.isEmpty()) {
            Muestra_Error(Sin_Producto);
            campos_.CODIGO_PRODUCTO->setFocus();
            return;
        }
    }

    Intercambio intercambio;
    QStringList valores;
    bool elegido = false;
    QLineEdit* campo = nullptr;
    switch (numero) {
    case Vendedor:
        Apila_Valor(false);
        elegido = Elige_De_Lista(Lista_Unica<lisVENDEDOR_PV>(), valores);
        campo = campos_.CODIGO_VENDEDOR;
        break;
    // Both numbers push the same arguments and write the choice to the NIT box, even when the list
    // was opened from the code's side; the code box is only read.
    case Cliente_Codigo:
    case Cliente_NIT:
        Apila_Valor(QStringLiteral("1"));
        Apila_Valor(campos_.NIT_CLIENTE->text().trimmed());
        Apila_Valor(campos_.CODIGO_CLIENTE->text().trimmed());
        elegido = Elige_De_Lista(Lista_Unica<lisCLIENTE_PV>(), valores);
        campo = campos_.NIT_CLIENTE;
        break;
    case Producto:
        Apila_Valor(true);
        Apila_Valor(QString());
        elegido = Elige_De_Lista(Lista_Unica<lisPRODUCTO_PV>(), valores);
        campo = campos_.PRODUCTO;
        break;
    case Unidad:
        Apila_Valor(true);
        Apila_Valor(campos_.PRODUCTO->text());
        elegido = Elige_De_Lista(Lista_Unica<lisUM_PV>(), valores);
        campo = campos_.UM;
        break;
    // Same list as Unidad, but with the flag false and the product taken from the reservation's
    // combo. The unit is only written to its box; acepta_ is not called.
    case Unidad_Reserva:
        Apila_Valor(false);
        Apila_Valor(producto_reserva);
        elegido = Elige_De_Lista(Lista_Unica<lisUM_PV>(), valores);
        campo = campos_.CODIGO_UM;
        break;
    default: break;
    }
    // A product without the code the store types (no barcode, say) cannot make a line.
    const QString valor = elegido && !valores.isEmpty() ? valores.first().trimmed() : QString();
    // Cancelling leaves valor empty, so the field keeps its text. An unknown number leaves campo
    // null and writes nothing.
    if (campo && !valor.isEmpty()) {
        campo->setText(valor);
        // The text is set first, so that Aceptar finds the chosen code in the box.
        if (numero == Producto || numero == Unidad) acepta_();
    }
    // Runs after a cancelled list too, because opening it was enough to replace the definitions.
    activa_();
}

void ListasValores_PV::Asocia(int numero, QLineEdit* caja, std::initializer_list<QWidget*> otros)
{
    controles_.push_back({caja, numero, true});
    caja->installEventFilter(this);
    for (QWidget* otro : otros) {
        controles_.push_back({otro, numero, false});
        otro->installEventFilter(this);
    }
}

bool ListasValores_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::MouseButtonDblClick && tipo != QEvent::KeyPress) return false;
    // The first entry for a control decides, so one registered under two numbers opens only the
    // first.
    for (const Control& c : controles_) {
        if (c.control != objeto) continue;
        if (tipo == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (!c.con_f4 || Codigo_Tecla_Evento(tecla) != Tecla_F4 || (Estado_Shift_Evento(tecla) & 1)) return false;
        }
        CONLIS_DblClick(c.numero);
        // Consuming the event keeps a double click from also selecting a word in the box, even
        // when the mode check opened nothing.
        return true;
    }
    return false;
}
