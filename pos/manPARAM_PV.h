#pragma once
// The store's parameters of one company (PV_PARAMETRO: its identity, its branch in this store, its
// tax, pricing and currency rules) and the store's own counters of return vouchers and cash
// receipts (PV_PARAMETRO_LOCAL). The form works on the company selected in the main window when it
// opened, follows the main window when that changes, and on a new store database enters the first
// company. While the store is synchronised only the counters can be edited.
#include "frame/forms/FormaEditor.h"

#include <memory>

class QTabWidget;

class manPARAM_PV final : public FormaEditor {
    Q_OBJECT
public:
    explicit manPARAM_PV(QWidget* parent = nullptr);
    ~manPARAM_PV() override;

    void Define_campos() override;
    void Alinea_Controles() override;
    void Leer_Param() override;
    // The main window calls it by name after a change of company: the form shows that company's rows.
    Q_INVOKABLE void Refresh_data();

    // The company whose rows the form shows and saves; "" before the first company exists.
    QString Empresa() const;

    // "Aceptar" saves both rows, "Cancelar" closes the form.
    void Botones_ButtonClick(const QString& clave);
    // Only the shown tab's frame takes input, and the company's frames only while the store is not
    // synchronised; the focus goes to the tab's first field.
    void PARAM_Click();
    void Form_KeyDown(int& tecla, int shift);

    QTabWidget* PARAM = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
    void Estado_Inicial();
    void Llena_Monedas();
    bool Graba();
    void Enfoca_Pestana();
};
