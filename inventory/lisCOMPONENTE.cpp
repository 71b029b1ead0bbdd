/*
 * Names and titles a pick list of value types, then, when its columns are asked for, clears the
 * earlier set and declares code, description and title in the order they are shown.
 */
#include "inventory/lisCOMPONENTE.h"

#include "frame/ui/Listas.h"

lisCOMPONENTE::lisCOMPONENTE(QWidget* parent)
    : FormaLista(QStringLiteral("lisCOMPONENTE"), QStringLiteral("Lista de componentes"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el componente"));
}

void lisCOMPONENTE::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_VALOR"), QStringLiteral("Código"), 800, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_VALOR"), QStringLiteral("Descripción"), 4275, 0, c, 80, 0);
    Define_Columna(QStringLiteral("TITULO_VALOR"), QStringLiteral("Título"), 1500, 0, c, 20, 0);
}
