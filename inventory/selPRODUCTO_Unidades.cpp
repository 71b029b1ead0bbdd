// The product form's units of measure with their uses (tab "  UM  ") and its associated
// products (tab "Asociados").
#include "inventory/selPRODUCTO_Privado.h"

using namespace Forma_Producto;

void selPRODUCTO::Crea_Unidades()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("  UM  "), QStringLiteral("pagUM"));
    d->UM = new Grid;
    d->UM->setObjectName(QStringLiteral("UM"));
    d->UM->setAccessibleName(QStringLiteral("Unidades de medida"));
    capa->addWidget(d->UM, 1);
}

void selPRODUCTO::Crea_Asociados()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Asociados"), QStringLiteral("pagASOCIADOS"));
    d->PRODUCTO_COMPUESTO = new QComboBox;
    d->PRODUCTO_COMPUESTO->setObjectName(QStringLiteral("PRODUCTO_COMPUESTO"));
    capa->addWidget(Etiqueta(nullptr, QStringLiteral("lblPRODUCTO_COMPUESTO"), QStringLiteral("Producto compuesto :"),
                             d->PRODUCTO_COMPUESTO));
    capa->addWidget(d->PRODUCTO_COMPUESTO);
    d->ASOCIADO = new Grid;
    d->ASOCIADO->setObjectName(QStringLiteral("ASOCIADO"));
    d->ASOCIADO->setAccessibleName(QStringLiteral("Productos asociados"));
    capa->addWidget(d->ASOCIADO, 1);
}

void selPRODUCTO::Define_Grid_Unidades() {}
void selPRODUCTO::Define_Grid_Asociados() {}
void selPRODUCTO::Limpia_Unidades() {}
void selPRODUCTO::Limpia_Asociados() {}

void selPRODUCTO::LeeUM() {}
bool selPRODUCTO::Graba_UM() { return true; }
bool selPRODUCTO::Elimina_UM() { return true; }
bool selPRODUCTO::Del_UM() { return true; }
void selPRODUCTO::LeeASOCIADOS() {}
bool selPRODUCTO::Graba_ASOC() { return true; }
bool selPRODUCTO::Elimina_ASOCIA() { return true; }
bool selPRODUCTO::Del_ASOCIADO() { return true; }
void selPRODUCTO::Aplica_Decimales_UM() {}
bool selPRODUCTO::Valida_Grid_Unidades() { return true; }
bool selPRODUCTO::Valida_Grid_Asociados() { return true; }
