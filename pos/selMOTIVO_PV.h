#pragma once
// The store's reasons (PV_MOTIVO) of the two classes its till records: why an invoice was
// annulled, and the state of goods taken back.
#include "masters/FormaMotivo.h"

class selMOTIVO_PV final : public FormaMotivo {
    Q_OBJECT
public:
    explicit selMOTIVO_PV(QWidget* parent = nullptr);

protected:
    // A reason belongs to a class: without one the save stops at the class list.
    bool Valida_Adicional() override;
};
