/*
 * Gives FormaMotivo its table and the six reason types it works with, each a five-letter code, a
 * colon and a description; nothing else differs from the base form.
 */
#include "general/selMOTIVO.h"

selMOTIVO::selMOTIVO(QWidget* parent)
    : FormaMotivo(QStringLiteral("selMOTIVO"), QStringLiteral("GN_MOTIVO"),
                  {QStringLiteral("TRASB: Cancelación en traslado entre bodegas"),
                   QStringLiteral("TOMAF: Cancelación en toma física de inventario"),
                   QStringLiteral("SOLVT: Cancelación en solicitud de venta"), QStringLiteral("ANFAC: Anulación de facturas"),
                   QStringLiteral("ANDEV: Anulación de devoluciones"),
                   QStringLiteral("ESTME: Estado de mercadería en devoluciones")},
                  true, parent)
{
}
