#pragma once
// The store's customers of the selected company, one row per NIT and code. Only a customer's
// identity is typed here (NIT, name, address, telephone); its invoicing settings are shown, and a
// new customer takes them, with the code 0, from the store's settings for new customers.
#include "frame/forms/FormaCatalogo.h"

class QComboBox;
class QLabel;

class selCLIENTE_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selCLIENTE_PV(QWidget* parent = nullptr);

    void Datos_seleccion() override;
    void Define_Llaves() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;

    QLineEdit* NIT_CLIENTE = nullptr;
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QComboBox* EXENTO_IVA = nullptr;
    QComboBox* IVA_EN_PRECIO = nullptr;
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QComboBox* PAGA_EN_CHEQUES = nullptr;
    QLineEdit* CODIGO_MONEDA = nullptr;
    QLabel* desCODIGO_MONEDA = nullptr;
    QLineEdit* CODIGO_NIVEL_PRECIO = nullptr;
    QLabel* desCODIGO_NIVEL_PRECIO = nullptr;

protected:
    void Habilita_Campos() override;
    bool Valida_Campos() override;
    QString Parametros_ABC() override;

private:
    // A code that is only shown, with what it names beside it.
    QLineEdit* Agrega_Codigo(const QString& columna, const QString& etiqueta, QLabel*& descripcion);
    void Muestra_Descripcion(QLineEdit* caja, QLabel* descripcion, const QString& consulta);
};
