#pragma once
// Sales of one branch or all by family for a period, in units or amounts: by family and gender,
// the best sellers of each family, or the stock with the sales by family and gender; one mode per
// window (popped from the value stack when it is made). The database fills the connection's work
// rows; the mode's template prints them.
#include "sales/FormaReporteVenta.h"

class QCheckBox;

class pcrVENTA_FP final : public FormaReporteVenta {
    Q_OBJECT
public:
    explicit pcrVENTA_FP(QWidget* parent = nullptr);

    // Refills the branch and family lists for the company of the main window.
    Q_INVOKABLE void Refresh_data();

    QComboBox* CODIGO_TIENDA = nullptr;
    QComboBox* CODIGO_FAMILIA = nullptr;
    QComboBox* CODIGO_FAMILIA_F = nullptr;
    QLabel* lblREGS = nullptr;
    QLineEdit* REGS = nullptr;
    QGroupBox* frmOTRA_OPC = nullptr;
    QCheckBox* EXISTENCIA = nullptr;
    QCheckBox* NO_APLICA = nullptr;
    QCheckBox* MOVS = nullptr;

protected:
    void Carga() override;
    void Ejecuta() override;
    void Descarga() override;
};
