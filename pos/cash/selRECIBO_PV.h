#pragma once
// The store's cash receipts, browsed: the company's receipts of the ticked states in a list, the
// selected one with its amounts per kind of payment and, one tab per kind, the cheques, cards and
// other payments behind them. Nothing is written; the shown receipt can be printed again.
#include "frame/forms/FormaCatalogo.h"

class FiltrosDocumento;
class Grid;
class QCheckBox;
class QTabBar;

class selRECIBO_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selRECIBO_PV(QWidget* parent = nullptr);
    ~selRECIBO_PV() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    QString Cond_seleccion() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;
    // A state ticked or cleared: the list read again from its first row.
    void ActualizaLista();
    // The grid of the current payment tab rebuilt for the shown receipt, then locked.
    void lblDET_PAGO_Click();

    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    QCheckBox* Anulado = nullptr;
    QTabBar* lblDET_PAGO = nullptr;
    Grid* DET_PAGO = nullptr;

protected:
    void Habilita_Detalle() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Unload() override;
    void Form_Resize() override;

private:
    void Configura_OtrosPagos();
    void Grid_Cheque();
    void Grid_Tarjeta();
    void Grid_Otros();
    // The filters of the shown receipt's payment rows: company, branch and number.
    QString Condicion_Pagos() const;
    void Imprime_Recibo();
    FiltrosDocumento* filtros_ = nullptr;
};
