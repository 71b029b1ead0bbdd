#pragma once
// The main window of KVL_FA: its options, its menus, the list-share slider and its rules on the
// shared main window.
#include "frame/forms/VentanaModulo.h"

// Every program names its main window frmMenu_FA; its namespace keeps them apart where the programs'
// libraries link together.
namespace KVL_FA {

class frmMenu_FA final : public VentanaModulo {
    Q_OBJECT
public:
    explicit frmMenu_FA(QWidget* parent = nullptr);
    ~frmMenu_FA() override;

protected:
    bool Ejecuta_Propia(const QString& clave) override;
};

}  // namespace KVL_FA
