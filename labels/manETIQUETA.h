#pragma once
// The layout of the labels printed on a Datamax printer: the port, the dot size, bold printing,
// the description printed twice, the feed after each label, and the place and shape of the
// barcode and of the description, kept in "Datamax.txt" of the program folder; and a test label.
#include "labels/FormaDisenoEtiqueta.h"

#include <memory>

class manETIQUETA final : public FormaDisenoEtiqueta {
    Q_OBJECT
public:
    explicit manETIQUETA(QWidget* parent = nullptr);
    ~manETIQUETA() override;

    void Define_campos() override { Llena_combos(); }
    void Alinea_Controles() override { Alinear_controles(); }
    void Alinear_controles();
    void Llena_combos();
    // The caption of "Bold" is bold while it is ticked.
    void GEN_BOLD_Click();

protected:
    bool Valida_Campos() override;
    void Despues_Leer() override { GEN_BOLD_Click(); }

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
