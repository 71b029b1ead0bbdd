#pragma once
// The on-screen sales summary: for a period and one or all branches of the company, the sales of
// each product family split by gender, and the best- and least-selling products, in units or in
// amounts of the base or the comparison currency. The database computes it (FA_Resumen_venta) into
// the work rows of this connection; the form shows them in three grids or prints them.
#include "frame/ui/ModoForma.h"

#include <QWidget>

class CajaFecha;
class Grid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolBar;

class pcrRESUMEN_VTA final : public QWidget, public ModoForma {
    Q_OBJECT
public:
    explicit pcrRESUMEN_VTA(QWidget* parent = nullptr);
    ~pcrRESUMEN_VTA() override;

    // The branches of the company again (the chosen one kept), the grids for the kind of value
    // chosen, empty.
    Q_INVOKABLE void Refresh_data();
    bool Calcula_valores();
    // "BUSCAR" fills the grids from the work rows; "LISTADO" prints them.
    void Procesa_datos(const QString& que);
    // "U" units, "L" base-currency amounts, "C" comparison-currency amounts.
    QString Valor_consulta(bool restaura);
    void Botones_ButtonClick(const QString& clave);

    QComboBox* CODIGO_TIENDA = nullptr;
    CajaFecha* FEC_INI = nullptr;
    CajaFecha* FEC_FIN = nullptr;
    QLineEdit* REGS = nullptr;
    QRadioButton* optUNIDADES = nullptr;
    QRadioButton* optMONTOS = nullptr;
    QRadioButton* optMONTO_COMPARA = nullptr;
    QCheckBox* MOVS = nullptr;
    QToolBar* Botones = nullptr;
    Grid* FAMILIA = nullptr;
    Grid* TOPN = nullptr;
    Grid* BOTTOM = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Define_Grids(const QString& sufijo, bool montos);
    bool cargada_ = false;
    bool cerrada_ = false;
};
