#pragma once
// The main window of KVL_IN: its options, its menus and its rules on the shared main window.
#include "frame/forms/VentanaModulo.h"

// Every program names its main window frmMenu_IN; its namespace keeps them apart where the programs'
// libraries link together.
namespace KVL_IN {

class frmMenu_IN final : public VentanaModulo {
    Q_OBJECT
public:
    explicit frmMenu_IN(QWidget* parent = nullptr);
    ~frmMenu_IN() override;

protected:
    bool Ejecuta_Propia(const QString& clave) override;
};

}  // namespace KVL_IN
