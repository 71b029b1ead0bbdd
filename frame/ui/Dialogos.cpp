#include "frame/ui/Dialogos.h"

#include <QDialog>
#include <QMessageBox>
#include <QApplication>
#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

ServicioDialogos::~ServicioDialogos() = default;

namespace {

// A box that opens while a statement runs (its error, a question) takes the normal cursor back
// for as long as it is open.
class Cursor_Normal {
public:
    Cursor_Normal() : activo_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (activo_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~Cursor_Normal()
    {
        if (activo_) QGuiApplication::restoreOverrideCursor();
    }
    Cursor_Normal(const Cursor_Normal&) = delete;
    Cursor_Normal& operator=(const Cursor_Normal&) = delete;

private:
    bool activo_;
};

class DialogosEstandar final : public ServicioDialogos {
public:
    int Muestra_Mensaje(const Mensaje& m) override
    {
        const Cursor_Normal cursor;
        QMessageBox caja(QApplication::activeWindow());
        caja.setWindowTitle(m.titulo);
        caja.setText(m.texto);
        switch (m.tipo) {
        case Tipo_Mensaje::Aviso:
            caja.setIcon(QMessageBox::Information);
            caja.setStandardButtons(QMessageBox::Ok);
            break;
        case Tipo_Mensaje::Error:
            caja.setIcon(QMessageBox::Critical);
            caja.setStandardButtons(QMessageBox::Ok);
            break;
        case Tipo_Mensaje::Confirmacion:
            caja.setIcon(QMessageBox::Question);
            caja.setStandardButtons(m.con_cancelar
                    ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                    : QMessageBox::Yes | QMessageBox::No);
            caja.setDefaultButton(QMessageBox::No);
            caja.setEscapeButton(m.con_cancelar ? QMessageBox::Cancel : QMessageBox::No);
            break;
        }
        if (auto* si = caja.button(QMessageBox::Yes)) si->setText(QStringLiteral("&Sí"));
        if (auto* no = caja.button(QMessageBox::No)) no->setText(QStringLiteral("&No"));
        if (auto* c = caja.button(QMessageBox::Cancel)) c->setText(QStringLiteral("Cancelar"));
        if (auto* a = caja.button(QMessageBox::Ok)) a->setText(QStringLiteral("Aceptar"));
        switch (caja.exec()) {
        case QMessageBox::Yes: return Boton_Si;
        case QMessageBox::No: return Boton_No;
        case QMessageBox::Cancel: return Boton_Cancelar;
        default: return Boton_Aceptar;
        }
    }

    int Ejecuta_Modal(QDialog& dialogo) override
    {
        const Cursor_Normal cursor;
        return dialogo.exec();
    }
};

DialogosEstandar estandar;
ServicioDialogos* actual = &estandar;

}  // namespace

ServicioDialogos& Dialogos() { return *actual; }

void Instala_Dialogos(ServicioDialogos* servicio) { actual = servicio ? servicio : &estandar; }

bool Traduce_Dialogos_Qt()
{
    static QTranslator* instalado = nullptr;
    if (instalado) return true;
    // The programs speak Spanish whatever the machine's locale.
    auto* traductor = new QTranslator(QCoreApplication::instance());
    if (!traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    instalado = traductor;
    return true;
}
