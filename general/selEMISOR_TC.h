#pragma once
// The issuers of the credit cards the company accepts (GN_EMISOR_TC); the card payments of the
// sales documents name one by its code.
#include "frame/forms/FormaCatalogo.h"

class selEMISOR_TC final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selEMISOR_TC(QWidget* parent = nullptr);
    void Datos_seleccion() override;

protected:
    QSize sizeHint() const override;
};
