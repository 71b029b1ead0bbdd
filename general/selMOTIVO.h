#pragma once
// The company's reason codes (GN_MOTIVO): why a transfer, a count or a sales request was
// cancelled, why an invoice or a return was annulled, and the state of returned goods; each
// reason active or not.
#include "masters/FormaMotivo.h"

class selMOTIVO final : public FormaMotivo {
    Q_OBJECT
public:
    explicit selMOTIVO(QWidget* parent = nullptr);
};
