#pragma once
// Pick list of the company's active product types; returns the chosen type's code.
#include "frame/forms/FormaLista.h"

class lisTIPPRO final : public FormaLista {
    Q_OBJECT
public:
    explicit lisTIPPRO(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_TipoProducto() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_TIPO_PRODUCTO"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_TIPO_PROD = 'A'"); }
};
