#pragma once
// Pick list of the company's active currencies; returns the chosen row's code. Aceptar without a
// selected row closes it as if it had been cancelled.
#include "frame/forms/FormaLista.h"

class lisMONEDA : public FormaLista {
    Q_OBJECT
public:
    explicit lisMONEDA(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Moneda() { Llena(); }

protected:
    // A list of another table of currencies, with Aceptar's help.
    lisMONEDA(const QString& nombre, const QString& ayuda, QWidget* parent);
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_MONEDA"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_MONEDA = 'A'"); }
};
