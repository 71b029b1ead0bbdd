#pragma once
// The company's client classes (GN_CLASE_CLIENTE): names, state, and whether clients of the class
// are accepted over their credit limit, in arrears, or with bounced cheques.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class selCLASE_CLIENTE final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selCLASE_CLIENTE(QWidget* parent = nullptr);
    ~selCLASE_CLIENTE() override;

    void Datos_seleccion() override;
    void Limpiar() override;

protected:
    void Llena_Combos() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
