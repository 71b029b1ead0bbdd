#pragma once
// The store's copy of the card issuers its company accepts (PV_EMISOR_TC); the till's card
// payments name one by its code.
#include "frame/forms/FormaCatalogo.h"

class selEMISOR_TC_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selEMISOR_TC_PV(QWidget* parent = nullptr);
    void Datos_seleccion() override;
};
