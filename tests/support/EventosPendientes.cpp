#include "tests/support/EventosPendientes.h"

#include <QApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Counts what the application delivers while it lives, and keeps the last pass's deliveries.
class Contador : public QObject {
public:
    Contador() { qApp->installEventFilter(this); }
    ~Contador() override { qApp->removeEventFilter(this); }
    Contador(const Contador&) = delete;
    Contador& operator=(const Contador&) = delete;

    int entregados = 0;
    QStringList vistos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        ++entregados;
        if (vistos.size() < 40)
            vistos << QStringLiteral("%1 %2 %3")
                          .arg(QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(evento->type())),
                               QString::fromLatin1(objeto->metaObject()->className()), objeto->objectName());
        return false;
    }
};

// What the last pass delivered when the loop never went quiet, one line each ("Tipo clase
// nombre"); none when it did.
QStringList Eventos_Sin_Asentar()
{
    // Far more passes than any fitting chain of the forms takes; a screen still busy after them
    // never settles.
    constexpr int Maximo_Vueltas = 1000;
    Contador contador;
    for (int vuelta = 0; vuelta < Maximo_Vueltas; ++vuelta) {
        contador.entregados = 0;
        contador.vistos.clear();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        if (contador.entregados == 0) return {};
    }
    return contador.vistos;
}

}  // namespace

void Asienta_Eventos()
{
    const QStringList vistos = Eventos_Sin_Asentar();
    if (!vistos.isEmpty()) ADD_FAILURE() << "la pantalla no queda quieta; su última vuelta entregó: " << vistos.join(QStringLiteral("; ")).toStdString();
}
