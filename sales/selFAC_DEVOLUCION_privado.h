#pragma once
// What the return form's own files share of it beyond its public controls.
#include "documents/PiezasDocumento.h"
#include "sales/selFAC_DEVOLUCION.h"

class EntradaLinea;
class QLabel;

struct selFAC_DEVOLUCION::Privado {
    FiltrosDocumento* filtros = nullptr;
    PanelMonedas* monedas = nullptr;
    QLabel* lblNUMERO_DEVOLUCION = nullptr;
    QLabel* MASK = nullptr;
    QLabel* FECHA_CREACION = nullptr;
    QLabel* USUARIO_CREACION = nullptr;
    QLabel* FECHA_AUTORIZACION = nullptr;
    QLabel* USUARIO_AUTORIZACION = nullptr;
    QLabel* FECHA_CANCELO = nullptr;
    QLabel* USUARIO_CANCELO = nullptr;
    QLabel* VALOR_MOTIVO_ENC = nullptr;
    QLabel* OBS_CANCELACION = nullptr;
    QLabel* PORCENTAJE_IVA_APLICADO = nullptr;
    // The pick lists' markers of the seller (0) and the client (1), at their captions' corners.
    QLabel* lblCODIGO_VENDEDOR = nullptr;
    QLabel* lblCODIGO_CLIENTE = nullptr;
    QLabel* CONLIS[2] = {};
    // BRUTO_APLICADO, DP_APLICADO, DC_APLICADO, NETO_APLICADO, IVA_APLICADO.
    QLabel* aplicados[5] = {};
    bool obs_leida = false;
    // The company's cost option as a list index of COSTO_A_DEVOLVER (-1: none, the user chooses).
    int costo_omision = -1;
    // The company's VAT rate as shown ("___" without one): a new return takes it, not the rate of
    // the return shown before.
    QString iva = QStringLiteral("___");

    // The lines' tab: the entry of a product, unit and quantity; the goods state's and the
    // percentage's captions; whether the shown return's lines are in the grid.
    EntradaLinea* entrada = nullptr;
    QLabel* lblVALOR_MOTIVO_DET = nullptr;
    QLabel* lblPORCENTAJE_APLICADO = nullptr;
    // What the percentage means, at its caption's corner.
    QLabel* Tip_Porcentaje = nullptr;
    bool leido_detalle = false;
    // The next keypad digit starts a new quantity.
    bool borra_cantidad = false;
};
