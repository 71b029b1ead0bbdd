#pragma once
// The layout of the labels printed on a TSC printer: the printer's name, the label's size, speed,
// density and sensor, and the place and shape of the barcode and of the description, kept in
// "Tsc.txt" of the program folder; and a test label.
#include "labels/FormaDisenoEtiqueta.h"

#include <memory>

class manETIQUETA_TSC final : public FormaDisenoEtiqueta {
    Q_OBJECT
public:
    explicit manETIQUETA_TSC(QWidget* parent = nullptr);
    ~manETIQUETA_TSC() override;

    void Define_campos() override { ValoresDefault(); }
    void Alinea_Controles() override {}
    // Selects the lists' defaults; the boxes start from theirs.
    void ValoresDefault();

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
