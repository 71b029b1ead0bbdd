/*
 * Passes the shared seller list its name, its title and an empty text.
 */
#include "pos/lisVENDEDOR_PV.h"

lisVENDEDOR_PV::lisVENDEDOR_PV(QWidget* parent)
    : lisVENDEDOR(QStringLiteral("lisVENDEDOR_PV"), QStringLiteral("Seleccionar el proveedor"), QString(), parent)
{
}
