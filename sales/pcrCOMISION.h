#pragma once
// The commissions the sellers earned over a period: a summary or a detail, in the local or the
// comparison currency, one percentage over gross sales (with VAT) or net sales. The template reads
// the sales itself from the dialog's formulas.
#include "sales/FormaReporteVenta.h"

class QLineEdit;

class pcrCOMISION final : public FormaReporteVenta {
    Q_OBJECT
public:
    explicit pcrCOMISION(QWidget* parent = nullptr);

    QRadioButton* optRESUMEN = nullptr;
    QRadioButton* optDETALLE = nullptr;
    QComboBox* MONEDA = nullptr;
    QLineEdit* COMISION = nullptr;
    QComboBox* BASE = nullptr;

protected:
    void Carga() override;
    void Ejecuta() override;
    void Descarga() override;
};
