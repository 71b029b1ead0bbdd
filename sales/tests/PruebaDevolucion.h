#pragma once
// Base of the suites of the return form, on the sales data of PruebaVenta: each test starts
// without returns (nor their counter) and without invoices.
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/tests/PruebaVenta.h"

class PruebaDevolucion : public PruebaVenta<selFAC_DEVOLUCION> {
protected:
    void Prepara_Devoluciones()
    {
        Prepara(QStringLiteral(" Devoluciones (selFAC_DEVOLUCION)"));
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_DEVOLUCION_INV_REF; DELETE FROM FA_DEVOLUCION_DET; DELETE FROM FA_DEVOLUCION_OBS; "
            "DELETE FROM FA_DEVOLUCION_ENC; DELETE FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'D';"
            "DELETE FROM FA_FACTURA_DET; DELETE FROM FA_FACTURA_ENC;"));
    }
};
