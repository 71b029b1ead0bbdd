// KVL_PV: the point of sale of a store, on the store's own database.
#include "frame/forms/Inicio.h"
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"

#include <QApplication>

using KVL_PV::frmMenu_PV;

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVL_PV"));
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    Registra_Opciones_PV();
    return Main([] { return new frmMenu_PV; });
}
