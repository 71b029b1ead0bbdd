/*
 * Gives the shared price level list the name it goes by here.
 */
#include "pos/lisNIVEL_PRECIO_PV.h"

lisNIVEL_PRECIO_PV::lisNIVEL_PRECIO_PV(QWidget* parent) : lisNIVEL_PRECIO(QStringLiteral("lisNIVEL_PRECIO_PV"), parent) {}
