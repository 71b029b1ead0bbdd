#pragma once
// The main window of KVL_GN: its options, its menus and its rules on the shared main window.
#include "frame/forms/VentanaPrincipal.h"

// Every program names its main window frmMenu_GN; its namespace keeps them apart where the programs'
// libraries link together.
namespace KVL_GN {

class frmMenu_GN final : public VentanaPrincipal {
    Q_OBJECT
public:
    explicit frmMenu_GN(QWidget* parent = nullptr);
    ~frmMenu_GN() override;

    // The users option is for server administrators only.
    void Bloqueo_Funciones();
    // A login needs its row in GN_USUARIO (server administrators excepted); without it the
    // program tells so and ends.
    bool Usuario_Registrado();
    void Primera_Activacion() override;

protected:
    bool Opcion_Sin_Empresa(const QString& clave) const override;
    void Sin_Empresas() override;
};

}  // namespace KVL_GN
