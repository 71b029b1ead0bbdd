// The product form's subcodes (tab "Subcódigos"): the value matrix of the subcode type's levels,
// or free rows when a level is free text.
#include "inventory/selPRODUCTO_Privado.h"

using namespace Forma_Producto;

void selPRODUCTO::Crea_Subcodigos()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Subcódigos"), QStringLiteral("pagSUBCODIGOS"));
    d->SCOD = new Grid;
    d->SCOD->setObjectName(QStringLiteral("SCOD"));
    d->SCOD->setAccessibleName(QStringLiteral("Subcódigos"));
    capa->addWidget(d->SCOD, 1);
}

void selPRODUCTO::Define_SCod()
{
    d->tag_marca.clear();
    d->tag_tipo_subcodigo.clear();
}
void selPRODUCTO::LeeSCOD_Valor() {}
void selPRODUCTO::LeeSCOD_Libre() {}
bool selPRODUCTO::ValGraba(int, int, int) { return true; }
bool selPRODUCTO::LibGraba(int, int, int) { return true; }
QVariant selPRODUCTO::LlaveCol(int, int) { return {}; }

bool selPRODUCTO::Elimina_SubCodigo(bool procesa)
{
    if (!procesa && Modo_Forma != 2) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From IN_PRODUCTO_SUBCODIGO") + d->Condicion());
}
bool selPRODUCTO::Valida_Grid_Subcodigos() { return true; }
