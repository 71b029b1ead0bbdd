/*
 * Builds a catalogue screen for product families whose subfamilies are edited in a child grid of
 * four columns (code, description, short description, state), read in code order and saved through
 * one database function named in Graba_Hijos.
 */
#include "inventory/selFAMILIA.h"

#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>

selFAMILIA::selFAMILIA(QWidget* parent)
    : CatalogoHijos(QStringLiteral("selFAMILIA"), QStringLiteral("Familias de producto"),
                    {QStringLiteral("IN_SUBFAMILIA"), QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_SUBFAMILIA"),
                     QStringLiteral("Está seguro de eliminar la subfamilia: ")},
                    parent)
{
    resize(Pixeles(10020), Pixeles(5790));
    Mantenimiento->resize(Pixeles(5085), Pixeles(4845));
    Agrega_Encabezado(QStringLiteral("FAMILIA"));
    Crea_Detalle(QStringLiteral("SUBFAMILIA"), QStringLiteral("frmSUBFAMILIAS"), QStringLiteral("          Sub-Familias"), 1695);
    // Column 3, the short description, is left out of the required ones, so it may stay blank.
    Columnas_Requeridas = QStringLiteral("1,2,4,");
}

void selFAMILIA::Datos_seleccion()
{
    Define_Columnas_Encabezado(QStringLiteral("FAMILIA"), QStringLiteral("Descripción familia"));
}

void selFAMILIA::Define_Grid()
{
    Define_Columnas_Texto(QStringLiteral("23.5"), true);
    Define_Columna_Lista(QStringLiteral("Estado"), QStringLiteral("8.6"), QStringLiteral("15"), QString());
    Configura_Detalle(false);
    // The only list is fixed: a company change reads nothing for it.
    Asigna_Estados(4);
}

void selFAMILIA::Lee_Detalle_Hijos()
{
    // The fields follow the grid's columns 1 to 4; the state must come fourth to match
    // Asigna_Estados(4).
    Lee_Hijos({QStringLiteral("CODIGO_SUBFAMILIA"), QStringLiteral("DESCRIPCION_SUBFAMILIA"),
               QStringLiteral("DESCRIPCION_CORTA_SUBFAMILIA"), QStringLiteral("ESTADO_SUBFAMILIA")},
              QString(), QStringLiteral("CODIGO_SUBFAMILIA"), false);
}

bool selFAMILIA::Graba_Hijos()
{
    // The parameter names stand in grid column order, the same order as the fields in
    // Lee_Detalle_Hijos; swapping two would store one column's text under the other's name.
    return Graba_Por_Fila(QStringLiteral("IN_Graba_Subfamilia"),
                          {QStringLiteral("p_codigo_subfamilia"), QStringLiteral("p_descripcion_subfamilia"),
                           QStringLiteral("p_descripcion_corta_subfamilia"), QStringLiteral("p_estado_subfamilia")});
}
