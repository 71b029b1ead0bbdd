#pragma once
// Pick list of the company's sellers; returns the chosen seller's code. The caller pushes False
// for the active sellers, or a condition (beginning " And") and then True to choose them itself.
// The condition holds for that showing only.
#include "frame/forms/FormaLista.h"

class lisVENDEDOR : public FormaLista {
    Q_OBJECT
public:
    explicit lisVENDEDOR(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Vendedor() { Llena(); }

protected:
    // A list of another table of sellers, with Aceptar's help and what a caller without a
    // condition sees ("" for every seller of the company).
    lisVENDEDOR(const QString& nombre, const QString& ayuda, const QString& sin_condicion, QWidget* parent);
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_VENDEDOR"); }
    QString Condicion() const override;

private:
    QString condicion_;
    QString sin_condicion_;
};
