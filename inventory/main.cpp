// KVL_IN: inventory administration.
#include "frame/forms/Inicio.h"
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"

#include <QApplication>

using KVL_IN::frmMenu_IN;

// Starts the Qt application, registers the program's options and hands Main a function that builds
// the main window when Main calls it.
int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVL_IN"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    Registra_Opciones_IN();
    return Main([] { return new frmMenu_IN; });
}
