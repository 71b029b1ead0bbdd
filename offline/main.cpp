// KVL_INF: the off-line count on a capture file, and the label layouts; no database login.
#include "frame/forms/Inicio.h"
#include "offline/frmMenu_INF.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVL_INF"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    Registra_Opciones_INF();
    return Main(
        [] {
            auto* menu = new frmMenu_INF;
            menu->Form_Load();
            return menu;
        },
        false);
}
