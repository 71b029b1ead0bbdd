/*
 * Maintains a two-level catalogue: a MARCA header and, beneath it, a grid of IN_MARCA_COLOR rows
 * tied to that brand. The constructor hands the child table, its key columns and the delete prompt
 * to CatalogoHijos, and the overrides supply only what differs for brands. Llena_Grid fills the
 * drop-down lists of the grid, so it runs once the columns exist and again on each refresh.
 * Reading and saving use the same five fields in the same order, which is also the column order of
 * the grid.
 */
#include "inventory/selMARCA.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>

selMARCA::selMARCA(QWidget* parent)
    : CatalogoHijos(QStringLiteral("selMARCA"), QStringLiteral("Marcas"),
                    {QStringLiteral("IN_MARCA_COLOR"), QStringLiteral("CODIGO_MARCA"), QStringLiteral("CODIGO_COLOR"),
                     QStringLiteral("Está seguro de eliminar el color: ")},
                    parent)
{
    resize(Pixeles(9990), Pixeles(5760));
    Mantenimiento->resize(Pixeles(5055), Pixeles(4845));
    Agrega_Encabezado(QStringLiteral("MARCA"));
    Crea_Detalle(QStringLiteral("MCOLOR"), QStringLiteral("frmColores_marca"),
                 QStringLiteral("          Catálogo de colores por marca"), 1875);
    // Column 3, the short description, is left out, so it may stay blank; code, description,
    // standard colour and status are required.
    Columnas_Requeridas = QStringLiteral("1,2,4,5,");
}

void selMARCA::Datos_seleccion()
{
    Define_Columnas_Encabezado(QStringLiteral("MARCA"), QStringLiteral("Descripción marca"));
}

void selMARCA::Refresh_data()
{
    // The lists are refilled first, so the rows read by the base refresh meet the standard colours
    // of the current company.
    Llena_Grid();
    CatalogoHijos::Refresh_data();
}

void selMARCA::Define_Grid()
{
    Define_Columnas_Texto(QStringLiteral("23.5"), true);
    // The standard colour must stay column 4 and the status column 5: Llena_Grid addresses both by
    // number.
    Define_Columna_Lista(QStringLiteral("Color Standard"), QStringLiteral("13.2"), QStringLiteral("85"), QStringLiteral("1"));
    Define_Columna_Lista(QStringLiteral("Estado"), QStringLiteral("8.6"), QStringLiteral("15"), QString());
    Configura_Detalle(false);
    Llena_Grid();
}

void selMARCA::Llena_Grid()
{
    // Read at load and at every company change: the list never offers another company's colours.
    Agrega_SQL(QStringLiteral("Select CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD"));
    Agrega_SQL(QStringLiteral("  From GN_COLOR"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And ESTADO_COLOR_STD = 'A'"));
    // The combo list is emptied before the loop, or colours from an earlier fill would remain
    // among the new ones.
    Limpia_Lista_Combo();
    for (const QStringList& color : Lee_Filas(QStringLiteral(" Order by CODIGO_COLOR_STD")))
        Agrega_Item_Combo(color.at(0).trimmed(), color.at(1));
    Asigna_Lista_Combo(Detalle, 4, true, 0, Lista_Combo_Grid.isEmpty());
    Asigna_Estados(5);
}

void selMARCA::Lee_Detalle_Hijos()
{
    // A colour whose standard colour is not offered (inactive, or gone) is neither shown nor saved.
    Lee_Hijos({QStringLiteral("CODIGO_COLOR"), QStringLiteral("DESCRIPCION_COLOR"), QStringLiteral("DESCRIPCION_CORTA_COLOR"),
               QStringLiteral("CODIGO_COLOR_STD"), QStringLiteral("ESTADO_COLOR")},
              QStringLiteral("   And Exists(Select 1 From GN_COLOR"
                             "               Where GN_COLOR.CODIGO_EMPRESA   = IN_MARCA_COLOR.CODIGO_EMPRESA"
                             "                 And GN_COLOR.CODIGO_COLOR_STD = IN_MARCA_COLOR.CODIGO_COLOR_STD"
                             "                 And GN_COLOR.ESTADO_COLOR_STD = 'A')"),
              QStringLiteral("CODIGO_COLOR"), true);
}

bool selMARCA::Graba_Hijos()
{
    // These parameters pair by position with the fields read in Lee_Detalle_Hijos; a column added
    // or moved there has to change here as well.
    return Graba_Por_Fila(QStringLiteral("IN_Graba_Color_Marca"),
                          {QStringLiteral("p_codigo_color"), QStringLiteral("p_descripcion_color"),
                           QStringLiteral("p_descripcion_corta_color"), QStringLiteral("p_codigo_color_std"),
                           QStringLiteral("p_estado_color")});
}
