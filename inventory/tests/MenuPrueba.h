#pragma once
// KVL_IN's main window as its user opens it in a form suite: the suite's login with company E01
// among its companies, the program's options registered, the first branch chosen; and its closing.
#include "frame/ui/Sistema.h"
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QTemporaryDir>

#include <memory>

class MenuPrueba {
public:
    explicit MenuPrueba(BaseDatosPrueba& bd)
    {
        Asigna_Carpeta_Programa(programa_.path());
        bd.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING").arg(bd.Usuario()));
        Borra_Configuracion(QStringLiteral("frmMenu"));
        Registra_Opciones_IN();
        menu = std::make_unique<KVL_IN::frmMenu_IN>();
        Forma_Principal = menu.get();
        menu->show();
        menu->Primera_Activacion();
    }
    ~MenuPrueba()
    {
        Forma_Principal = nullptr;
        menu.reset();
        Asigna_Carpeta_Programa(QString());
    }
    MenuPrueba(const MenuPrueba&) = delete;
    MenuPrueba& operator=(const MenuPrueba&) = delete;

    std::unique_ptr<KVL_IN::frmMenu_IN> menu;

private:
    QTemporaryDir programa_;
};
