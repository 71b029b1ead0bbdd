#pragma once
// The company's parameters (GN_PARAMETRO, IN_PARAMETRO, TMP_PARAMETRO, FA_PARAMETRO): one editor
// over the four rows of the company selected in the main window, saved all at once, with a button
// that applies one working period to the inventory and invoicing modules.
#include "frame/forms/FormaEditor.h"
#include <QWidget>

#include <memory>

class QTabWidget;
class QToolBar;

class manPARAMETRO final : public FormaEditor {
    Q_OBJECT
public:
    explicit manPARAMETRO(QWidget* parent = nullptr);
    ~manPARAMETRO() override;

    // The main window calls it by name after a change of company or branch.
    Q_INVOKABLE void Refresh_data();
    void Define_campos() override;
    void Llena_Monedas();
    void Llena_Impuestos();
    void Leer_Param() override;
    void Alinea_Controles() override;
    // The description of one of the company's movement types; empty for an empty or unknown code.
    QString Dtipo(const QString& codigo);

    // "Aceptar" saves the four rows, "Cancelar" closes the form.
    void Botones_ButtonClick(const QString& clave);
    // Applies the working period of the tab "General" to inventory and invoicing.
    void cmdAplicar_Click();
    // Opens the pick list of code field i and puts the chosen code into the field.
    void CONLIS_DblClick(int indice);
    // Enables the period fields of the tab shown and moves the focus to its first field.
    void MODULO_Click();
    void Form_KeyDown(int& tecla, int shift);

    QTabWidget* MODULO = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
    void Busca_Descripcion(int indice);
    // The drop-downs of fixed choices, each as wide as its longest choice.
    void Llena_Listas_Fijas();
    bool Graba();
};
