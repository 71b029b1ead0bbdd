#pragma once
// Pick list of the company's active brands; returns the chosen brand's code.
#include "frame/forms/FormaLista.h"

class lisMARCA final : public FormaLista {
    Q_OBJECT
public:
    explicit lisMARCA(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Marca() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_MARCA"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_MARCA = 'A'"); }
};
