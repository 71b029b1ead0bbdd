/*
 * Binds FormaMoneda to GN_MONEDA and adds the Listado option, whose key reaches Opcion_Extra and
 * runs a report filtered by the selected company.
 */
#include "general/selMONEDA.h"

#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Listas.h"

selMONEDA::selMONEDA(QWidget* parent)
    : FormaMoneda(QStringLiteral("selMONEDA"), QStringLiteral("GN_MONEDA"), true, QString(), parent)
{
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Lista&do"), QStringLiteral("D"));
}

void selMONEDA::Opcion_Extra(const QString& clave)
{
    // Another key does nothing here, not even move the focus.
    if (clave != QLatin1String("Listado")) return;
    Registros->setFocus();
    Ejecuta_Reporte(QStringLiteral("GN_Moneda"), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Literal_Empresa(),
                    QStringLiteral("Catálogo de monedas por empresa"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
