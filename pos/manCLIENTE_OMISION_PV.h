#pragma once
// The store's settings for new customers (PV_CLIENTE_OMISION, one row per company): the editor a
// store user keeps them with. Each save reads the program-wide copy again, so the customer forms
// and the till give the next new customer what was saved.
#include "masters/FormaClienteOmision.h"

class manCLIENTE_OMISION_PV final : public FormaClienteOmision {
    Q_OBJECT
public:
    explicit manCLIENTE_OMISION_PV(QWidget* parent = nullptr);

protected:
    void Lee_Variables() override;
};
