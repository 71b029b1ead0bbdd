/*
 * Maintains card issuers on the FormaCatalogo base: the constructor adds the detail fields,
 * Datos_seleccion defines the list over GN_EMISOR_TC, and sizeHint sets a minimum for the
 * suggested size.
 */
#include "general/selEMISOR_TC.h"

#include "frame/ui/Listas.h"
#include "frame/ui/Teclas.h"

selEMISOR_TC::selEMISOR_TC(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selEMISOR_TC"), QStringLiteral("Emisores de tarjetas de crédito"), parent)
{
    // The lengths 5, 80 and 20 are repeated in Datos_seleccion and should change together.
    Agrega_Clave(QStringLiteral("CODIGO_EMISOR"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_EMISOR"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_EMISOR"), QStringLiteral("Descripción corta :"), 20, false);
    Agrega_Estado(QStringLiteral("ESTADO_EMISOR"), QStringLiteral("Estado :"));
    Detalle_Desde_Tabla = true;
}

// Takes the larger value in each direction. At 15 twips per pixel the floor is 679 x 435, so a
// base hint of 700 x 400 becomes 700 x 435.
QSize selEMISOR_TC::sizeHint() const { return FormaCatalogo::sizeHint().expandedTo(QSize(Pixeles(10185), Pixeles(6525))); }

void selEMISOR_TC::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_EMISOR_TC");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_EMISOR"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_EMISOR"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_EMISOR"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_EMISOR When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}
