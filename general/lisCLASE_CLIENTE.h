#pragma once
// Pick list of the company's active client classes; returns the chosen class code. A choice made
// without a selected row is a cancelled one.
#include "frame/forms/FormaLista.h"

class lisCLASE_CLIENTE final : public FormaLista {
    Q_OBJECT
public:
    explicit lisCLASE_CLIENTE(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Clase() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("GN_CLASE_CLIENTE"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_CLASE = 'A'"); }
};
