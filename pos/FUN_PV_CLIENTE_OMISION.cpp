/*
 * Fills the program-wide customer defaults from table PV_CLIENTE_OMISION by pairing column names
 * with the variables that receive them.
 */
#include "pos/FUN_PV_CLIENTE_OMISION.h"

void Lee_Cliente_Omision_PV()
{
    // A further default needs its pair here, the column first and its variable's address second.
    Lee_Omision(QStringLiteral("PV_CLIENTE_OMISION"), {{"EXENTO_IVA", &Omision_EXENTO_IVA},
                                                       {"IVA_EN_PRECIO", &Omision_IVA_EN_PRECIO},
                                                       {"DESCUENTO_CLIENTE", &Omision_DESCUENTO_CLIENTE},
                                                       {"CODIGO_MONEDA", &Omision_CODIGO_MONEDA},
                                                       {"CODIGO_NIVEL_PRECIO", &Omision_CODIGO_NIVEL_PRECIO},
                                                       {"PAGA_EN_CHEQUES", &Omision_PAGA_EN_CHEQUES}});
}
