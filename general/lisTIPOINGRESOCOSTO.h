#pragma once
// Pick list of the company's active kinds of goods receipt with cost; returns the chosen code.
#include "frame/forms/FormaLista.h"

class lisTIPOINGRESOCOSTO final : public FormaLista {
    Q_OBJECT
public:
    explicit lisTIPOINGRESOCOSTO(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_TipoMov() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_TIPO_INGRESO"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_TIPO_INGRESO = 'A'"); }
};
