#pragma once
// Sales by date range: the company's invoices of one currency dated between two days, from every
// point of sale of the store, with their total. It only reads.
#include <QString>
#include <QWidget>

#include <vector>

class ListaRegistros;
class MenuBusqueda;
class QComboBox;
class QDateEdit;
class QLabel;
class QToolBar;

class lisFACTURA_PV final : public QWidget {
    Q_OBJECT
public:
    explicit lisFACTURA_PV(QWidget* parent = nullptr);
    ~lisFACTURA_PV() override;

    QLabel* lblFILTRO = nullptr;
    QDateEdit* FECHA_I = nullptr;
    QDateEdit* FECHA_F = nullptr;
    QLabel* lblMONEDA = nullptr;
    QComboBox* MONEDA = nullptr;
    ListaRegistros* Registros = nullptr;
    QLabel* lblTOTAL = nullptr;
    QLabel* TOTAL = nullptr;
    QToolBar* Botones = nullptr;
    MenuBusqueda* mnuSearch = nullptr;

    void Botones_ButtonClick(const QString& clave);
    void Registros_ColumnClick(int columna);
    // The list and the total of the chosen range and currency.
    void Llena_Valores();
    QString Cond_Sel() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void Define_frm();
    void Datos_Lista();
    void Filtro_Change();
    void Coloca_Fechas();
    QString Orden_Actual;
    bool cargada_ = false;
    bool cerrada_ = false;
};
