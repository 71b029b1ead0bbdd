#pragma once
// Sales compared between branches, families or brands over a period, in units or amounts: the
// volume, the evolution or the comparison, one mode per window (popped from the value stack when
// it is made). The database fills the connection's work rows; the mode's template prints them.
#include "sales/FormaReporteVenta.h"

class pcrVENTA_SF final : public FormaReporteVenta {
    Q_OBJECT
public:
    explicit pcrVENTA_SF(QWidget* parent = nullptr);

    // Refills the branch lists for the company of the main window and applies the comparison
    // chosen again.
    Q_INVOKABLE void Refresh_data();
    // The family ("F") or brand ("M") range.
    void LlenaFiltros(const QString& tipo);

    QRadioButton* optTIENDAS = nullptr;
    QRadioButton* optFAMILIAS = nullptr;
    QRadioButton* optMARCAS = nullptr;
    QComboBox* CODIGO_TIENDA = nullptr;
    QComboBox* CODIGO_TIENDA_F = nullptr;
    QComboBox* FILTRO_INI = nullptr;
    QComboBox* FILTRO_FIN = nullptr;
    QLabel* lblCODIGO_TIENDA = nullptr;
    QLabel* lblCODIGO_TIENDA_F = nullptr;
    QLabel* lblFILTRO_INI = nullptr;
    QLabel* lblFILTRO_FIN = nullptr;

protected:
    void Carga() override;
    void Ejecuta() override;
    void Descarga() override;

private:
    void optTIENDAS_Click();
};
