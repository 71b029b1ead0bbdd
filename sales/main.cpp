// KVL_FA: invoicing and sales statistics.
#include "frame/forms/Inicio.h"
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"

#include <QApplication>

using KVL_FA::frmMenu_FA;

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget; Main receives a lambda, so the window is
    // built only when that is called.
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVL_FA"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    Registra_Opciones_FA();
    return Main([] { return new frmMenu_FA; });
}
