#pragma once
// Pick list of the company's active price levels; returns the chosen row's code. Aceptar without a
// selected row closes it as if it had been cancelled.
#include "frame/forms/FormaLista.h"

class lisNIVEL_PRECIO : public FormaLista {
    Q_OBJECT
public:
    explicit lisNIVEL_PRECIO(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Nivel() { Llena(); }

protected:
    // A list of another table of levels.
    lisNIVEL_PRECIO(const QString& nombre, QWidget* parent);
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_NIVEL_PRECIO"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_NIVEL_PRECIO = 'A'"); }
};
