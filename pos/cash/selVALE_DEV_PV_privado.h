#pragma once
// What the files of the return-voucher screen share beside its public members.
#include "pos/cash/selVALE_DEV_PV.h"

class EntradaLinea;
class ListasValores_PV;
class QLabel;

struct selVALE_DEV_PV::Privado {
    EntradaLinea* entrada = nullptr;
    ListasValores_PV* listas = nullptr;
    QLabel* MASK = nullptr;
    QLabel* lblCODIGO_CLIENTE = nullptr;
    QLabel* CONLIS_CLIENTE = nullptr;
};
