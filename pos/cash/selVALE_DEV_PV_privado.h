#pragma once
// What the files of the return-voucher screen share beside its public members.
#include "pos/cash/selVALE_DEV_PV.h"

#include <QString>

class EntradaLinea;
class ListasValores_PV;
class QLabel;

struct selVALE_DEV_PV::Privado {
    EntradaLinea* entrada = nullptr;
    ListasValores_PV* listas = nullptr;
    QLabel* MASK = nullptr;
    QLabel* lblCODIGO_CLIENTE = nullptr;
    QLabel* CONLIS_CLIENTE = nullptr;
    // The row whose quantity the line in the entry boxes changed in this Aceptar (0: none), with
    // its quantity and mark before; a refused save puts them back, as the boxes keep the line.
    int fila_cambiada = 0;
    QString cantidad_previa, marca_previa;
};
