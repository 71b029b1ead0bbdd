#pragma once
// The dialog service of the tests: message boxes are recorded and answered from a queue, modal
// dialogs are run by a queued script, and anything unexpected fails the test instead of waiting.
#include "frame/ui/Dialogos.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class DialogosGuionados final : public ServicioDialogos {
public:
    // The answer to the next confirmation (Boton_Si, Boton_No, Boton_Cancelar).
    void Responde(int boton) { respuestas_.push_back(boton); }
    // What the next modal dialog that does not close by itself does; the script types into it and
    // closes it (accept or reject). Left open, it is rejected and the test fails.
    void Guion(std::function<void(QDialog&)> guion) { guiones_.push_back(std::move(guion)); }
    // The next file dialog (the forms' "CDialog", choosing an existing file) gets the file's path
    // typed into its name box and is accepted; an empty path cancels it. With carpeta, the dialog
    // must have opened in that folder.
    void Elige_Archivo(const QString& ruta, const QString& carpeta = {});

    // Messages shown since the last call, taken away.
    std::vector<Mensaje> Toma_Mensajes();
    // Only their texts.
    QStringList Toma_Textos();
    bool Sin_Pendientes() const { return mensajes_.empty() && respuestas_.empty() && guiones_.empty(); }
    // Forgets everything queued or recorded.
    void Limpia();
    QString Resumen_Pendientes() const;

    int Muestra_Mensaje(const Mensaje& mensaje) override;
    int Ejecuta_Modal(QDialog& dialogo) override;

private:
    std::vector<Mensaje> mensajes_;
    std::deque<int> respuestas_;
    std::deque<std::function<void(QDialog&)>> guiones_;
};

DialogosGuionados& Guion_Dialogos();
