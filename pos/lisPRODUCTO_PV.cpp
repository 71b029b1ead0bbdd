/*
 * Reads from the company's PV_PARAMETRO row which kind of product code the store uses, for the
 * shared product list.
 */
#include "pos/lisPRODUCTO_PV.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Codigos.h"

lisPRODUCTO_PV::lisPRODUCTO_PV(QWidget* parent) : lisPRODUCTO(QStringLiteral("lisPRODUCTO_PV"), false, parent) {}

QString lisPRODUCTO_PV::Utiliza_Empresa() const
{
    return Obtiene_Valor(QStringLiteral("Select CODIGO_UTILIZA From PV_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa());
}
