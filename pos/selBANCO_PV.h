#pragma once
// The store's banks and the accounts at each bank (number, name and currency); the cash closing
// deposits into them.
#include "masters/FormaBanco.h"

class selBANCO_PV final : public FormaBanco {
    Q_OBJECT
public:
    explicit selBANCO_PV(QWidget* parent = nullptr);

    void Datos_seleccion() override;
};
