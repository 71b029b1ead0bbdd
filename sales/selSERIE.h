#pragma once
// The document series of the branch of work: beside the series form's fields and ranges, the
// modules a series is used in with their templates, and its state.
#include "masters/FormaSerie.h"

#include <memory>

class QCheckBox;
class QGroupBox;

class selSERIE final : public FormaSerie {
    Q_OBJECT
public:
    explicit selSERIE(QWidget* parent = nullptr);
    ~selSERIE() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;

    QGroupBox* MODULOS = nullptr;
    QCheckBox* MODULO_FA = nullptr;
    QCheckBox* MODULO_CC = nullptr;

protected:
    QString Literal_Sucursal() const override;
    void Habilita_Detalle() override;
    void Muestra_Campos_Propios(ItemLista* item) override;
    QString Parametros_ABC() override;

private:
    void MODULO_FA_Click();
    void MODULO_CC_Click();

    struct Privado;
    std::unique_ptr<Privado> d;
};
