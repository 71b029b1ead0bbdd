#pragma once
// Pick list of the company's sellers; returns the chosen seller's code. The caller pushes False
// for the active sellers, or a condition (beginning " And") and then True to choose them itself.
#include "frame/FormaLista.h"

class lisVENDEDOR final : public FormaLista {
    Q_OBJECT
public:
    explicit lisVENDEDOR(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Vendedor() { Llena(); }

protected:
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_VENDEDOR"); }
    QString Condicion() const override;

private:
    QString condicion_;
};
