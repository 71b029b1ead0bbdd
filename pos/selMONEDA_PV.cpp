#include "pos/selMONEDA_PV.h"

selMONEDA_PV::selMONEDA_PV(QWidget* parent)
    : FormaMoneda(QStringLiteral("selMONEDA_PV"), QStringLiteral("PV_MONEDA"), false,
                  QStringLiteral("Debe ingresar tasa de cambio"), parent)
{
    // The main window alone decides who opens the store's catalogues.
    Derecho_Forma.clear();
}
