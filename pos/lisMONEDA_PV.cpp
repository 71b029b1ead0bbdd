/*
 * Passes the shared currency list the name and title it shows here.
 */
#include "pos/lisMONEDA_PV.h"

lisMONEDA_PV::lisMONEDA_PV(QWidget* parent)
    : lisMONEDA(QStringLiteral("lisMONEDA_PV"), QStringLiteral("Seleccionar la marca"), parent)
{
}
