#pragma once
// The magnetic-stripe card reader of the payment grids. The reader types the card's track into a
// text box as a keyboard does: a first character, the card number, a separator ("^", or "&" in a
// text without a caret), the holder's name, the separator again, the expiry as YYMM and then more
// characters that are not used. The number is handed on masked, never in the clear.
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Grid;
class QLineEdit;

struct Lectura_Tarjeta {
    enum Estado {
        Incompleta,  // not yet two separators and four characters after the second: wait for more
        Aceptada,
        Invalida  // complete, but the number or the expiry is not a card's
    };
    Estado estado = Incompleta;
    QString numero;  // masked (Enmascara_Tarjeta)
    QString vence;   // "MM/YY"
};

Lectura_Tarjeta Lee_Banda_Tarjeta(const QString& texto);

extern const QString Mensaje_Tarjeta_Invalida;

// Watches the swipe box: at every change of its text it reads the track; a complete swipe empties
// the box and is handed to escribe (an invalid one gets the error message instead). From then until
// the swipe is over (the reader's Enter, or a pause in its typing) every key sent to the box is
// discarded before anything else sees it, the form's own keys included, so that the rest of the
// track leaves no trace; then the box takes the next card, unless una_por_apertura answers true
// when a card has been taken: the box then takes no key while it lives (its form's opening).
class LectorTarjeta final : public QObject {
    Q_OBJECT
public:
    using Escritura = std::function<void(const Lectura_Tarjeta& lectura)>;
    LectorTarjeta(QLineEdit* caja, Escritura escribe, std::function<bool()> una_por_apertura = {});

    // True from a complete swipe until the rest of it has arrived.
    bool Tarjeta_Leida() const { return leida_; }
    // The swipe is over: the box takes keys again.
    void Termina_Lectura();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Lee();
    QLineEdit* caja_;
    Escritura escribe_;
    std::function<bool()> una_por_apertura_;
    QTimer pausa_;
    bool leida_ = false;
    bool cerrada_ = false;  // one card per opening, and it was taken
};

// The payment grids' writing of a swipe: the number and the expiry into the first two columns
// ("# Tarjeta", "Vence") of the grid's last row, its empty entry row, then a new empty row for the
// next card. No row is stored: the user completes it and leaves it, as any typed row.
LectorTarjeta::Escritura Escribe_En_Grid(Grid* grid);
