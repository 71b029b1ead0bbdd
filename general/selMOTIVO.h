#pragma once
// The company's reason codes (GN_MOTIVO): why a transfer, a count or a sales request was
// cancelled, why an invoice or a return was annulled, and the state of returned goods. The form
// shows one class of reasons at a time and remembers the class last shown.
#include "frame/FormaCatalogo.h"

#include <memory>

class selMOTIVO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selMOTIVO(QWidget* parent = nullptr);
    ~selMOTIVO() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    QString Cond_seleccion() override;
    // The user picks a class: its reasons are listed and the first one shown; the mode stays.
    void TIPO_MOTIVO_Click();

protected:
    QString Parametros_ABC() override;
    void Form_Unload() override;
    void Form_Resize() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
