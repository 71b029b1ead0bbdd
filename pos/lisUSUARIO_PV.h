#pragma once
// Pick list of the store users, whatever the company; returns the chosen login as stored.
#include "frame/forms/FormaLista.h"

class lisUSUARIO_PV final : public FormaLista {
    Q_OBJECT
public:
    explicit lisUSUARIO_PV(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Usuario() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("PV_USUARIO"); }
    QString Condicion() const override { return {}; }
    bool Por_Empresa() const override { return false; }
};
