/*
 * Gives the list form its title, its accept hint and three user columns, which belong with the
 * tables and the join named in the header.
 */
#include "sales/lisUSUARIO.h"

#include "frame/ui/Listas.h"

lisUSUARIO::lisUSUARIO(QWidget* parent)
    : FormaLista(QStringLiteral("lisUSUARIO"), QStringLiteral("Lista de usuarios"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el usuario"));
}

void lisUSUARIO::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    // The login carries its table name because both joined tables have a USUARIO column.
    Define_Columna(QStringLiteral("GN_USUARIO.USUARIO"), QStringLiteral("Código"), 1000, 0, c, 15, 0);
    Define_Columna(QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres"), 3360, 0, c, 80, 0);
}
