#pragma once
// Pick list of the company's active payment conditions; returns the chosen row's code. Aceptar without a
// selected row closes it as if it had been cancelled.
#include "frame/forms/FormaLista.h"

class lisCONDICION_PAGO final : public FormaLista {
    Q_OBJECT
public:
    explicit lisCONDICION_PAGO(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Condicion() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_CONDICION_PAGO"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_CONDICION = 'A'"); }
};
