#pragma once
// Base of the suites that open every window of a program's main window: the demonstration data
// with the tester as a user of every right, the main window at 1024x768 in the demo company (and
// branch), and each option that opens a form chosen under each common font and at each size of
// the main window, its windows checked (Comprueba_Ventanas_Menu).
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Sistema.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/PruebaBD.h"

#include <QComboBox>

#include <memory>

template <typename Menu>
class PruebaVentanas : public PruebaBD {
protected:
    // tipo: the kind of database the program works on ("central" or "tienda").
    static void Prepara_Base(const QString& tipo)
    {
        bd = new BaseDatosPrueba(tipo);
        bd->Carga_Demostracion();
        if (tipo == QLatin1String("tienda")) {
            // The store's users are kept by administrators.
            bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                       "PERMITE_CUA) VALUES ('%1', 'Prueba', 'Ventanas', 1, 1, 1); GRANT kvl_administrador TO \"%1\"")
                            .arg(bd->Usuario()));
        } else {
            bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, "
                                       "PERMITE_AUT, PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'Prueba', 'Ventanas', 1, 1, 1, 1, 1);"
                                       "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', '01');")
                            .arg(bd->Usuario()));
        }
    }
    void TearDown() override
    {
        Forma_Principal = nullptr;
        menu.reset();
        PruebaBD::TearDown();
    }

    // The main window at 1024x768, shown and filled, with the first branch chosen when it has a
    // selector; registra puts the program's forms behind their options.
    void Abre_Menu(void (*registra)())
    {
        Borra_Configuracion(QStringLiteral("frmMenu"));
        registra();
        menu = std::make_unique<Menu>();
        Forma_Principal = menu.get();
        menu->resize(1024, 768);
        menu->show();
        menu->Primera_Activacion();
        if (menu->SUCURSAL && menu->SUCURSAL->currentIndex() < 0 && menu->SUCURSAL->count() > 0) menu->SUCURSAL->setCurrentIndex(0);
        QApplication::processEvents();
    }

    void Comprueba_Ventanas() { Comprueba_Ventanas_Menu(*menu, dialogos); }

    std::unique_ptr<Menu> menu;
};
