/*
 * Binds the shared price level form, FormaNivelPrecio, to GN_NIVEL_PRECIO.
 */
#include "general/selNIVELPRECIO.h"

selNIVELPRECIO::selNIVELPRECIO(QWidget* parent)
    : FormaNivelPrecio(QStringLiteral("selNIVELPRECIO"), QStringLiteral("GN_NIVEL_PRECIO"), true, parent)
{
}
