/*
 * Names and titles a pick list of brands and, when its columns are asked for, clears the earlier
 * set and declares the code before the description.
 */
#include "inventory/lisMARCA.h"

#include "frame/ui/Listas.h"

lisMARCA::lisMARCA(QWidget* parent) : FormaLista(QStringLiteral("lisMARCA"), QStringLiteral("Lista de marcas"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar la marca"));
}

void lisMARCA::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_MARCA"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_MARCA"), QStringLiteral("Descripción marca"), 3360, 0, c, 80, 0);
}
