#pragma once
// The control-sheet counters of the company's branches (TMP_CORR_HOJA_VTA): the number of the last
// control sheet the daily sales register handed out for a branch, and the price level the branch
// prices its register at. An administrator starts, corrects or removes a branch's numbering here.
#include "frame/forms/FormaCatalogo.h"

class selCORR_VTA final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selCORR_VTA(QWidget* parent = nullptr);

    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void Limpiar() override;
    void Refresh_data() override;

    QComboBox* CODIGO_SUCURSAL = nullptr;
    QComboBox* CODIGO_NIVEL_PRECIO = nullptr;
    QLineEdit* ULTIMA_HOJA_CTRL = nullptr;

protected:
    void Llena_Combos() override;
    void Habilita_Campos() override;
    bool Valida_Adicional() override;
    bool Graba() override;
    void Despues_Grabar() override;
};
