#pragma once
// The till's enquiry of one product: its general data, its stock in the store's copy of the stock
// tables (in total, per warehouse and, for the warehouse the cursor is on, per location; each as
// available, reserved and in transit), its units and the products added with it at invoicing.
// Nothing is written.
//
// The caller pushes the product's system code (or an empty text) on Pila_Valores, creates a new
// enquiry and shows it modeless (Muestra_Forma); the enquiry pops the code as it is created and
// pushes nothing back. Each opening is one more window. Another product is looked up by the code
// the till types (Busca_Producto_PV) or picked from the store's product list.
#include "frame/ui/ModoForma.h"

#include <QWidget>

#include <memory>

class conPRODUCTO_PV final : public QWidget, public ModoForma {
    Q_OBJECT
public:
    explicit conPRODUCTO_PV(QWidget* parent = nullptr);
    ~conPRODUCTO_PV() override;

    enum Pestana { Existencia = 0, Referencia = 1 };

    // "Buscar": the product of the code typed in BUSQUEDA.
    void Busca();
    void LeeDatos();
    void Producto_Click();
    // The product list (Pila_Valores: True, an empty text); the code picked is looked up.
    void Lista_Productos();
    void GRAL_Click();
    // A change of company empties what the window shows of the previous one.
    Q_INVOKABLE void Refresh_data();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Define_grids();
    void Lee_Tab0();
    void Lee_Tab1();
    void Lee_Ubicaciones(int fila);
    struct Privado;
    std::unique_ptr<Privado> d;
};
