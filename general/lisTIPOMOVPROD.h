#pragma once
// Pick list of the company's active inventory movement types; returns the chosen code.
#include "frame/forms/FormaLista.h"

class lisTIPOMOVPROD final : public FormaLista {
    Q_OBJECT
public:
    explicit lisTIPOMOVPROD(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_TipoMov() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_TIPO_MOVIMIENTO"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_TIPO_MOVIMIENTO = 'A'"); }
};
