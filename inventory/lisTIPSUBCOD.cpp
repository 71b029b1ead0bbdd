/*
 * Names and titles a pick list of subcode types, clears the earlier columns and leaves their
 * definition to the shared Define_Columnas_Tipo_Subcodigo.
 */
#include "inventory/lisTIPSUBCOD.h"

#include "frame/ui/Listas.h"
#include "inventory/Clasificacion.h"

lisTIPSUBCOD::lisTIPSUBCOD(QWidget* parent)
    : FormaLista(QStringLiteral("lisTIPSUBCOD"), QStringLiteral("Lista de tipos de subcódigo"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el tipo de subcódigo"));
}

void lisTIPSUBCOD::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columnas_Tipo_Subcodigo();
}
