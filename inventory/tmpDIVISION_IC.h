#pragma once
// The split of an authorised goods receipt of the working branch into transfers: the receipt's
// lines of the families chosen, a quantity per destination warehouse outside the branch (a
// percentage of what was received, corrected by hand where needed), and one pending transfer per
// destination written in one transaction from the receipt's warehouse.
#include "frame/ui/ModoForma.h"

#include <QWidget>

#include <memory>

class Grid;

class tmpDIVISION_IC final : public QWidget, public ModoForma {
    Q_OBJECT
public:
    explicit tmpDIVISION_IC(QWidget* parent = nullptr);
    ~tmpDIVISION_IC() override;

    // Sets every line's pending quantity and its colour.
    void Col_Pendiente();
    // With "X" only the checked families stay listed, without check boxes, and the answer is empty;
    // otherwise the checked families' codes as SQL literals joined by ",".
    QString Con_Familia(const QString& Proteje);
    void DefineGrid();
    // Writes the transfers; runs inside the transaction its caller opens and closes.
    bool Genera_traslado();
    void Llena_combos();

    // The form's commands, as its buttons and keys press them.
    void Ult_Autorizado_Click();
    void Procesar_Click();
    void cmdNewCol_Click();
    void Botones_ButtonClick(const QString& clave);
    // Adds a product that is not on the receipt (the Insert key of the grid).
    void Agrega_Producto();

    Grid* DETALLE = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
