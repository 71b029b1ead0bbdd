#include "pos/selNIVELPRECIO_PV.h"

selNIVELPRECIO_PV::selNIVELPRECIO_PV(QWidget* parent)
    : FormaNivelPrecio(QStringLiteral("selNIVELPRECIO_PV"), QStringLiteral("PV_NIVEL_PRECIO"), false, parent)
{
    // The main window decides which store users reach the store's catalogues.
    Derecho_Forma.clear();
    // A level is one row: its batch needs no transaction of its own.
    Graba_En_Transaccion = false;
}
