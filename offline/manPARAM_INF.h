#pragma once
// The parameters of KVL_INF: the capture file the count and its report work on, and whether the
// count window keeps a count log (shown only on Alt+D).
#include "frame/forms/FormaEditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class manPARAM_INF final : public FormaEditor {
    Q_OBJECT
public:
    explicit manPARAM_INF(QWidget* parent = nullptr);
    ~manPARAM_INF() override;

    void Define_campos() override {}
    void Alinea_Controles() override {}
    void Leer_Param() override;

    // "Aceptar" checks and saves both values and closes; "Cancelar" closes without saving.
    void Botones_ButtonClick(const QString& clave);
    void cmdDIALOG_Click();
    void Grabamos_flag_debug();
    void Obtenemos_flag_debug();
    void Form_KeyDown(int& tecla, int shift);

    QLabel* lblARCHIVO = nullptr;
    QLineEdit* ARCHIVO = nullptr;
    QPushButton* cmdDIALOG = nullptr;
    QCheckBox* DEBOG = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool cerrando_ = false;
};
