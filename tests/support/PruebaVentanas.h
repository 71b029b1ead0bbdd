#pragma once
// Base of the suites that open every window of a program's main window: the demonstration data
// with the tester as a user of every right, the main window at 1024x768 in the demo company (and
// branch), and each option that opens a form chosen under each common font and at each size of
// the main window, its windows checked (Comprueba_Ventanas_Menu).
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Sistema.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/PruebaBD.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <functional>
#include <memory>
#include <string>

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

    // The option's window opened in the 1024x768 main window under each font whose controls the
    // check looks at; revisa tells the problems of each state it brings the form to, the check's
    // own and the window's, and with celdas those of its grids' cells and drop-down choices.
    using Revision = std::function<void(QWidget*, const std::function<void(const std::string&)>&)>;
    void Bajo_Cada_Fuente(void (*registra)(), const char* clave, const Revision& revisa, bool celdas = false)
    {
        Abre_Menu(registra);
        const auto fuentes = Fuentes_Controles();
        ASSERT_FALSE(fuentes.empty());
        for (const FuenteComun* fuente : fuentes) {
            FuenteCaso caso(*fuente);
            menu->Ejecuta_Opcion(QLatin1String(clave));
            Asienta_Eventos();
            ASSERT_EQ(menu->Area->subWindowList().size(), 1) << clave;
            QMdiSubWindow* ventana = menu->Area->subWindowList().front();
            QWidget* forma = Forma_Hija(ventana);
            revisa(forma, [&](const std::string& estado) {
                // The fitting the new state leaves for later runs first, as the event loop would run it.
                Asienta_Eventos();
                for (const QString& problema :
                     Problemas_Controles(forma) + Problemas_Ventana(menu->Area, ventana) + (celdas ? Celdas_Cortadas(forma) : QStringList()))
                    ADD_FAILURE() << caso.Familia().toStdString() << " " << estado << ": " << problema.toStdString();
                if (auto* area = qobject_cast<AreaDesplazable*>(ventana->widget()))
                    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << caso.Familia().toStdString() << " " << estado << ": se desplaza a lo ancho";
            });
            const QString seccion = forma->windowTitle(), nombre = forma->objectName();
            menu->Area->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            Borra_Configuracion(seccion);
            Borra_Configuracion(nombre);
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << caso.Familia().toStdString();
        }
    }

    std::unique_ptr<Menu> menu;
};
