#pragma once
// The invoice series of the store's branch (the branch of the company's parameter row) with their
// authorised number ranges, each series with the invoice template it prints with, and the report
// of the branch's authorisations.
#include "masters/FormaSerie.h"

class QLabel;

class selSERIE_PV final : public FormaSerie {
    Q_OBJECT
public:
    explicit selSERIE_PV(QWidget* parent = nullptr);
    ~selSERIE_PV() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    // A change of company: the new company's branch and series, in query mode.
    void Refresh_data() override;

    QLabel* CODIGO_SUCURSAL = nullptr;
    QComboBox* FORMATO_FA = nullptr;

protected:
    QString Literal_Sucursal() const override;
    bool Ultimo_Editable() const override;
    void Muestra_Campos_Propios(ItemLista* item) override;
    QString Parametros_ABC() override;
    void Opcion_Extra(const QString& clave) override;

private:
    // The branch line, read from the company's parameter row.
    void Lee_Sucursal();
    QString sucursal_;
};
