#include "frame/ui/Sistema.h"

#include "frame/db/ServiciosBD.h"
#include "frame/ui/Dialogos.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// The innermost open exchange of this thread; each one keeps the one it is nested in.
thread_local Intercambio* abierto = nullptr;

// The database layer's failures and notices show in the message boxes and its waits under the wait
// cursor of every program that links the widgets.
std::vector<std::unique_ptr<Cursor_Espera>> esperas_bd;
[[maybe_unused]] const bool servicios_bd = [] {
    ServiciosBD& s = Servicios_BD();
    s.error = [](const QString& texto) { Muestra_Error(texto); };
    s.aviso = [](const QString& texto) { Muestra_Aviso(texto); };
    s.espera = [](bool inicia) {
        if (inicia) esperas_bd.push_back(std::make_unique<Cursor_Espera>());
        else if (!esperas_bd.empty()) esperas_bd.pop_back();
    };
    return true;
}();

int Muestra(Tipo_Mensaje tipo, const QString& titulo, const QString& texto, bool con_cancelar)
{
    QApplication::beep();
    return Dialogos().Muestra_Mensaje(Mensaje{tipo, titulo, texto, con_cancelar});
}

}  // namespace

void Muestra_Aviso(const QString& texto)
{
    Muestra(Tipo_Mensaje::Aviso, QStringLiteral("Aviso"), texto, false);
}

int Muestra_Confirmacion(const QString& texto, bool con_cancelar)
{
    return Muestra(Tipo_Mensaje::Confirmacion, QStringLiteral("Confirmación"), texto, con_cancelar);
}

void Muestra_Error(const QString& texto)
{
    Muestra(Tipo_Mensaje::Error, QStringLiteral("Error"), texto, false);
}

Cursor_Espera::Cursor_Espera()
{
    // A program without a display (a console tool) has no cursor to change.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    activo_ = true;
}

Cursor_Espera::~Cursor_Espera()
{
    if (activo_) QGuiApplication::restoreOverrideCursor();
}

void Abre_Documento(QWidget* propietario, const QString& ruta)
{
    Q_UNUSED(propietario);
    const QUrl url = QFileInfo::exists(ruta) ? QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath())
                                             : QUrl::fromUserInput(ruta);
    QDesktopServices::openUrl(url);
}

QVariant PilaValores::Desapila()
{
    // Callers pop only what the dialog they showed pushed; an empty stack is a programming fault,
    // answered with an empty value rather than a crash.
    if (valores_.empty()) return {};
    QVariant v = std::move(valores_.back());
    valores_.pop_back();
    return v;
}

Intercambio::Intercambio() : exterior_(abierto) { abierto = this; }

Intercambio::~Intercambio()
{
    // Local scopes close in the reverse order they opened.
    if (abierto != this) qWarning("Intercambio: se cierra uno que no es el más interno");
    abierto = exterior_;
}

int Tope_Pila() { return abierto ? abierto->Pila().Tope() : 0; }

void Apila_Valor(const QVariant& valor)
{
    if (!abierto) {
        qWarning("Intercambio: se apila un valor sin un intercambio abierto; se descarta");
        return;
    }
    abierto->Pila().Apila(valor);
}

QVariant Desapila_Valor()
{
    if (!abierto) {
        qWarning("Intercambio: se desapila sin un intercambio abierto");
        return {};
    }
    return abierto->Pila().Desapila();
}

QString Texto_Valor(const QVariant& valor)
{
    if (valor.metaType().flags() & QMetaType::PointerToQObject) {
        if (auto* caja = qobject_cast<QLineEdit*>(valor.value<QObject*>())) return caja->text();
        return {};
    }
    return valor.toString();
}
