#pragma once
// The company's banks with their short description and status, and the accounts at each bank with
// their kind and status besides the number, name and currency.
#include "masters/FormaBanco.h"

class selBANCO final : public FormaBanco {
    Q_OBJECT
public:
    explicit selBANCO(QWidget* parent = nullptr);

    void Datos_seleccion() override;

protected:
    QStringList Columnas_Extra() const override;
    void Define_Columnas_Extra() override;
    void Llena_Listas_Extra() override;
};
