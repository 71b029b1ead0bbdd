#pragma once
// Pick list of the cash receipts of the selected company and branch that can pay a sale: those
// not made from an order, authorised and with a balance left. It takes no argument and returns
// the chosen receipt's number and balance (the caller pops the flag, the balance, then the
// number). Aceptar without a selected row closes it as if it had been cancelled. A program keeps
// one instance (Lista_Unica), so the search and the sort of the last showing carry over.
#include "pos/sale/ListaSaldo_PV.h"

class lisRECIBO_PV final : public ListaSaldo_PV {
    Q_OBJECT
public:
    explicit lisRECIBO_PV(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Recibo() { Llena(); }

protected:
    QString Tabla() const override { return QStringLiteral("PV_RECIBO_CAJA_ENC"); }
    QString Condicion() const override;
};
