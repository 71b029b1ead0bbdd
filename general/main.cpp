// KVL_GN: general definitions of the system.
#include "frame/forms/Inicio.h"
#include "general/Opciones_GN.h"
#include "general/frmMenu.h"

#include <QApplication>

using KVL_GN::frmMenu_GN;

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVL_GN"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    // Comes before Main builds the window, because that window may open B_EMPRESA by itself when
    // no company is available.
    Registra_Opciones_GN();
    return Main([] { return new frmMenu_GN; });
}
