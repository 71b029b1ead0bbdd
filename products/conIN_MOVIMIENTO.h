#pragma once
// The enquiry of one stock movement: its header, state and audit data, the document it came from,
// and its lines in the line's unit and in stock units, with the line cost only for a login that
// holds the cost right. Nothing on it is ever stored.
//
// The caller pushes the warehouse code, the movement type code and the movement number (thousands
// separators allowed), in that order, creates a new enquiry and shows it modeless (Muestra_Forma);
// the enquiry takes the three values off the stack at once and pushes nothing back. Each opening
// is one more window, and a change of company leaves an open enquiry as it is.
#include "frame/ui/ModoForma.h"

#include <QWidget>

#include <memory>

class conIN_MOVIMIENTO final : public QWidget, public ModoForma {
    Q_OBJECT
public:
    explicit conIN_MOVIMIENTO(QWidget* parent = nullptr);
    ~conIN_MOVIMIENTO() override;

    void Botones_ButtonClick();
    // The product enquiry of the active line.
    void CONPROD_ButtonClick();
    void MOVIMIENTO_Click();

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Define_Pantalla();
    void LeeDatos();
    void Grid_Detalle();
    struct Privado;
    std::unique_ptr<Privado> d;
};
