#include "documents/LectorTarjeta.h"

#include "frame/db/Literales.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// A reader types each track within milliseconds; a longer silence means the swipe is over.
constexpr int Pausa_Lector_ms = 500;

bool Solo_Digitos(const QString& texto)
{
    if (texto.isEmpty()) return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

const QString Mensaje_Tarjeta_Invalida = QStringLiteral("La lectura de la tarjeta no es válida, deslice la tarjeta nuevamente");

Lectura_Tarjeta Lee_Banda_Tarjeta(const QString& texto)
{
    Lectura_Tarjeta r;
    QChar separador;
    if (texto.contains(QLatin1Char('^'))) separador = QLatin1Char('^');
    else if (texto.contains(QLatin1Char('&'))) separador = QLatin1Char('&');
    else return r;
    if (texto.count(separador) != 2) return r;
    const qsizetype primero = texto.indexOf(separador);
    const qsizetype segundo = texto.indexOf(separador, primero + 1);
    if (texto.size() - (segundo + 1) < 4) return r;

    r.estado = Lectura_Tarjeta::Invalida;
    // The reader's first character is not part of the number.
    const QString numero = primero >= 2 ? texto.mid(1, primero - 1).trimmed() : QString();
    const QString vence = texto.mid(segundo + 1, 4);
    if (!Solo_Digitos(numero) || !Solo_Digitos(vence)) return r;
    const int mes = QStringView(vence).mid(2, 2).toInt();
    if (mes < 1 || mes > 12) return r;
    r.estado = Lectura_Tarjeta::Aceptada;
    r.numero = Enmascara_Tarjeta(numero);
    r.vence = vence.mid(2, 2) + QLatin1Char('/') + vence.left(2);
    return r;
}

LectorTarjeta::LectorTarjeta(QLineEdit* caja, Escritura escribe, std::function<bool()> una_por_apertura)
    : QObject(caja), caja_(caja), escribe_(std::move(escribe)), una_por_apertura_(std::move(una_por_apertura))
{
    pausa_.setSingleShot(true);
    pausa_.setInterval(Pausa_Lector_ms);
    connect(&pausa_, &QTimer::timeout, this, [this] { Termina_Lectura(); });
    connect(caja_, &QLineEdit::textChanged, this, [this] { Lee(); });
}

void LectorTarjeta::Termina_Lectura()
{
    pausa_.stop();
    if (cerrada_) return;
    leida_ = false;
    qApp->removeEventFilter(this);
}

void LectorTarjeta::Lee()
{
    const Lectura_Tarjeta lectura = Lee_Banda_Tarjeta(caja_->text());
    if (lectura.estado == Lectura_Tarjeta::Incompleta) return;
    leida_ = true;
    pausa_.start();
    // The last filter installed sees the keys first: not even the form's own key preview gets the
    // rest of the swipe (its Enter would press the form's Aceptar).
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    {
        // The track holds the number in the clear: it leaves the box at once.
        const QSignalBlocker bloqueo(caja_);
        caja_->clear();
    }
    if (lectura.estado == Lectura_Tarjeta::Invalida) {
        Muestra_Error(Mensaje_Tarjeta_Invalida);
        caja_->setFocus();
        return;
    }
    cerrada_ = una_por_apertura_ && una_por_apertura_();
    escribe_(lectura);
}

bool LectorTarjeta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != caja_ || !leida_) return false;
    const auto tipo = evento->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride && tipo != QEvent::InputMethod) return false;
    if (tipo == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // The reader ends its swipe with Enter; without one, the pause ends it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) Termina_Lectura();
        else pausa_.start();
    }
    evento->accept();
    return true;
}

LectorTarjeta::Escritura Escribe_En_Grid(Grid* grid)
{
    return [grid](const Lectura_Tarjeta& lectura) {
        const int fila = grid->MaxRows();
        if (fila < 1) return;
        grid->Asigna_Texto(1, fila, lectura.numero);
        grid->Asigna_Texto(2, fila, lectura.vence);
        Agrega_Fila(grid, true);
    };
}
