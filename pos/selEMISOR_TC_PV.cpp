/*
 * Keeps the card issuers as a plain code and description: the constructor adds the two fields and
 * Datos_seleccion gives the table and the list's columns.
 */
#include "pos/selEMISOR_TC_PV.h"

#include "frame/ui/Listas.h"

selEMISOR_TC_PV::selEMISOR_TC_PV(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selEMISOR_TC_PV"), QStringLiteral("Emisores de tarjetas de crédito"), parent)
{
    // The main window alone decides who opens the store's catalogues.
    Derecho_Forma.clear();
    Agrega_Clave(QStringLiteral("CODIGO_EMISOR"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_EMISOR"), QStringLiteral("Descripción :"), 80, true);
}

void selEMISOR_TC_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_EMISOR_TC");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    // The columns follow the order in which the constructor adds the fields, which the base form
    // fills from them.
    Define_Columna(QStringLiteral("CODIGO_EMISOR"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_EMISOR"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Orden_Lista = QStringLiteral("1");
}
