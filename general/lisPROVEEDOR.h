#pragma once
// Pick list of the company's active suppliers; returns the chosen supplier's code.
#include "frame/forms/FormaLista.h"

class lisPROVEEDOR final : public FormaLista {
    Q_OBJECT
public:
    explicit lisPROVEEDOR(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Proveedor() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_PROVEEDOR"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_PROVEEDOR = 'A'"); }
};
