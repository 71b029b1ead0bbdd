/*
 * Stands in for the user in front of the program's dialogs, with no nested event loop. A test
 * queues answers and scripts first, and the code under test then reaches Muestra_Mensaje or
 * Ejecuta_Modal, which take them from the front in order. Messages pile up until a test takes
 * them. All callers share one instance, so whatever one test leaves queued would reach the next
 * unless Limpia runs between them.
 */
#include "tests/support/DialogosGuionados.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

std::vector<Mensaje> DialogosGuionados::Toma_Mensajes()
{
    // The swap leaves the record empty, so a second call returns only messages shown after this
    // one.
    std::vector<Mensaje> m;
    m.swap(mensajes_);
    return m;
}

QStringList DialogosGuionados::Toma_Textos()
{
    QStringList textos;
    for (const Mensaje& m : Toma_Mensajes()) textos << m.texto;
    return textos;
}

void DialogosGuionados::Limpia()
{
    mensajes_.clear();
    respuestas_.clear();
    guiones_.clear();
}

QString DialogosGuionados::Resumen_Pendientes() const
{
    QStringList r;
    for (const Mensaje& m : mensajes_) r << QStringLiteral("mensaje sin leer: [%1] %2").arg(m.titulo, m.texto);
    if (!respuestas_.empty()) r << QStringLiteral("%1 respuestas sin usar").arg(respuestas_.size());
    if (!guiones_.empty()) r << QStringLiteral("%1 guiones sin usar").arg(guiones_.size());
    return r.join(QLatin1Char('\n'));
}

void DialogosGuionados::Elige_Archivo(const QString& ruta, const QString& carpeta)
{
    // A failed ASSERT leaves only this lambda; the dialog is then still open and Ejecuta_Modal
    // rejects it.
    Guion([ruta, carpeta](QDialog& d) {
        auto* dialogo = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->objectName(), QStringLiteral("CDialog"));
        EXPECT_EQ(dialogo->fileMode(), QFileDialog::ExistingFile);
        if (!carpeta.isEmpty()) {
            EXPECT_EQ(dialogo->directory().absolutePath(), QDir(carpeta).absolutePath());
        }
        if (ruta.isEmpty()) {
            dialogo->reject();
            return;
        }
        auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nombre, nullptr);
        nombre->setText(ruta);
        // QFileDialog makes accept protected; through the base it can be called, and the virtual
        // call still runs the file dialog's own checks.
        static_cast<QDialog*>(dialogo)->accept();
    });
}

int DialogosGuionados::Muestra_Mensaje(const Mensaje& mensaje)
{
    // Recorded before it is answered, so a confirmation must be read by the test as well.
    mensajes_.push_back(mensaje);
    if (mensaje.tipo != Tipo_Mensaje::Confirmacion) return Boton_Aceptar;
    if (respuestas_.empty()) {
        ADD_FAILURE() << "Confirmación sin respuesta preparada: " << mensaje.texto.toStdString();
        return Boton_No;
    }
    const int r = respuestas_.front();
    respuestas_.pop_front();
    return r;
}

int DialogosGuionados::Ejecuta_Modal(QDialog& dialogo)
{
    dialogo.setModal(true);
    dialogo.show();
    // Lets the dialog run what it schedules on showing (it may close by itself).
    for (int i = 0; i < 3 && dialogo.isVisible(); ++i) QCoreApplication::processEvents();
    if (dialogo.isVisible()) {
        if (guiones_.empty()) {
            ADD_FAILURE() << "Diálogo modal sin guion: " << dialogo.objectName().toStdString();
            dialogo.reject();
        } else {
            // Taken off the queue before it runs, so a dialog opened from inside the script finds
            // the next script at the front.
            auto guion = std::move(guiones_.front());
            guiones_.pop_front();
            guion(dialogo);
            QCoreApplication::processEvents();
            if (dialogo.isVisible()) {
                // A script that leaves the dialog open would wait forever in a real run.
                ADD_FAILURE() << "El diálogo quedó abierto tras su guion: " << dialogo.objectName().toStdString();
                dialogo.reject();
            }
        }
    }
    return dialogo.result();
}

DialogosGuionados& Guion_Dialogos()
{
    static DialogosGuionados servicio;
    return servicio;
}
