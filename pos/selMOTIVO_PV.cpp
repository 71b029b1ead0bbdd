/*
 * Offers the general reasons form with two classes only, and adds one check before saving:
 * Valida_Adicional negates Valida_Requerido, which returns true when the class is missing.
 */
#include "pos/selMOTIVO_PV.h"

#include "frame/ui/Entradas.h"

#include <QComboBox>

selMOTIVO_PV::selMOTIVO_PV(QWidget* parent)
    : FormaMotivo(QStringLiteral("selMOTIVO_PV"), QStringLiteral("PV_MOTIVO"),
                  {QStringLiteral("ANFAC: Anulación de facturas"), QStringLiteral("ESTME: Estado de mercadería en devoluciones")},
                  false, parent)
{
    // The main window alone decides who opens the store's catalogues.
    Derecho_Forma.clear();
}

bool selMOTIVO_PV::Valida_Adicional()
{
    QString mensaje;
    return !Valida_Requerido(Clase(), nullptr, 0, false, mensaje, false);
}
