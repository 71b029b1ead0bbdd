#pragma once
// KVL_FA's main window as the sales suites open it.
#include "frame/ui/Sistema.h"
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QString>

// The main window with every form registered, shown at 1024 x 768 for the suite's login, which
// works in company E01; it is the frame's main window from here on.
inline KVL_FA::frmMenu_FA* Abre_Menu_FA(BaseDatosPrueba& bd)
{
    bd.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING").arg(bd.Usuario()));
    Borra_Configuracion(QStringLiteral("frmMenu"));
    Registra_Opciones_FA();
    auto* menu = new KVL_FA::frmMenu_FA;
    Forma_Principal = menu;
    menu->resize(1024, 768);
    menu->show();
    menu->Primera_Activacion();
    return menu;
}
