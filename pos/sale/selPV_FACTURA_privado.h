#pragma once
// What the files of the till's transaction screen share and nobody else sees.
#include "pos/sale/selPV_FACTURA.h"

class QGroupBox;
class QLabel;
class QLineEdit;

struct selPV_FACTURA::Privado {
    // The label each list picture CONLIS(n) sits on.
    QLabel* etiquetas_lista[6] = {};
    // Tip(5) on the quantity's label (the difference's help stands in the payments' frame).
    QLabel* Tip[2] = {};
    QLabel* etiquetas_tip[1] = {};
    QLabel* lblNota[4] = {};
    QGroupBox* frmCANTIDADES = nullptr;
    // Ordered, reserved and pending quantities, in the unit asked and in the stock unit.
    QLabel* cantidades[2][3] = {};
    QLineEdit* lblINPUT_TC = nullptr;
    QLineEdit* lblNota_Text = nullptr;
};
