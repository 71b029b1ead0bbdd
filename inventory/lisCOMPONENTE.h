#pragma once
// Pick list of the company's value types (they have no state: all are offered); returns the chosen type's code.
#include "frame/forms/FormaLista.h"

class lisCOMPONENTE final : public FormaLista {
    Q_OBJECT
public:
    explicit lisCOMPONENTE(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_TipoValor() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_TIPO_VALOR"); }
    QString Condicion() const override { return QString(); }
};
