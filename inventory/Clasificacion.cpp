/*
 * Holds the SQL expressions and column definitions that turn stored classification codes into
 * readable list text.
 */
#include "inventory/Clasificacion.h"

#include "frame/ui/Listas.h"

// Anything but 'P', null included, reads as a service.
QString Columna_Naturaleza()
{
    return QStringLiteral("Case TIPO_PRODUCTO When 'P' Then 'P: Producto' Else 'S: Servicio' End");
}

// Appends to the current column list without clearing it, so the caller decides what comes before.
void Define_Columnas_Tipo_Subcodigo()
{
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_SUBCODIGO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_SUBCODIGO"), QStringLiteral("Descripción tipo subcódigo"), 3000, 0,
                   c, 80, 0);
    // Unknown or null kinds fall to the Else and read as serial number.
    Define_Columna(QStringLiteral("Case TIPO_SUBCODIGO When 'NO' Then 'NO: No utiliza' When 'CO' Then 'CO: Compuestos' "
                                  "Else 'NS: Numero de serie' End"),
                   QStringLiteral("Tipo subcódigos"), 1665, 0, c, 20, 0);
    // A blank gender (none chosen) reads "N/D".
    Define_Columna(QStringLiteral("Case GENERO When 'M' Then 'M: Masculino' When 'F' Then 'F: Femenino' "
                                  "When 'U' Then 'U: Unisex' Else 'N/D' End"),
                   QStringLiteral("Género"), 1155, 0, c, 20, 0);
}
