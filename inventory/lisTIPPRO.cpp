/*
 * Names and titles a pick list of product types and declares its five columns after clearing the
 * earlier set.
 */
#include "inventory/lisTIPPRO.h"

#include "frame/ui/Listas.h"
#include "inventory/Clasificacion.h"

lisTIPPRO::lisTIPPRO(QWidget* parent)
    : FormaLista(QStringLiteral("lisTIPPRO"), QStringLiteral("Lista de tipos de producto"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el tipo de producto"));
}

void lisTIPPRO::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_PROD"), QStringLiteral("Código"), 800, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_PROD"), QStringLiteral("Descripción"), 4275, 0, c, 80, 0);
    // The column's SQL comes from Columna_Naturaleza(), not from a name written here, so changing
    // what it shows means changing that function.
    Define_Columna(Columna_Naturaleza(), QStringLiteral("Movimiento"), 1300, 0, c, 20, 0);
    Define_Columna(QStringLiteral("DECIMAL_EN_CANTIDAD"), QStringLiteral("Dec. Cantidad"), 1200, 1, c, 1, 0);
    Define_Columna(QStringLiteral("DECIMAL_EN_PRECIO"), QStringLiteral("Dec. Precio"), 1020, 1, c, 1, 0);
}
