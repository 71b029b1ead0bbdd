#pragma once
// Pick list of the return vouchers a customer can pay with: authorised vouchers of the selected
// company and branch that belong to the customer and still have a balance. The caller pushes the
// customer's code (empty matches no voucher) and shows a new list each time; it returns the chosen
// voucher's number and balance (the caller pops the flag, the balance, then the number). Aceptar
// without a selected row closes it as if it had been cancelled.
#include "pos/sale/ListaSaldo_PV.h"

class lisVALE_DEV_PV final : public ListaSaldo_PV {
    Q_OBJECT
public:
    explicit lisVALE_DEV_PV(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Vale() { Llena(); }

protected:
    void Carga_Argumentos() override;
    QString Tabla() const override { return QStringLiteral("PV_VALE_DEV_ENC"); }
    QString Condicion() const override;

private:
    // The customer's code as an SQL number ("Null" for none).
    QString cliente_ = QStringLiteral("Null");
};
