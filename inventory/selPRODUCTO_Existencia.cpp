// The product form's tab "Existencia": the stock figures and the purchase conditions per supplier.
#include "inventory/selPRODUCTO_Privado.h"

using namespace Forma_Producto;

void selPRODUCTO::Crea_Existencia()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Existencia"), QStringLiteral("pagEXISTENCIA"));
    auto existencia = [&](QLabel*& etiqueta, const char* nombre, const QString& titulo) {
        etiqueta = new QLabel(QStringLiteral("0.00000"));
        etiqueta->setObjectName(QLatin1String(nombre));
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiqueta->setAccessibleName(titulo);
        auto* fila = new QHBoxLayout;
        fila->addWidget(Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), titulo, etiqueta));
        fila->addWidget(etiqueta, 1);
        capa->addLayout(fila);
    };
    existencia(d->DISPONIBLE_PRODUCTO, "DISPONIBLE_PRODUCTO", QStringLiteral("Disponible :"));
    existencia(d->RESERVA_PRODUCTO, "RESERVA_PRODUCTO", QStringLiteral("Reservado :"));
    existencia(d->TRANSITO_PRODUCTO, "TRANSITO_PRODUCTO", QStringLiteral("En tránsito :"));
    existencia(d->TOTAL, "TOTAL", QStringLiteral("Total :"));

    d->frmproveedor = new QGroupBox(QStringLiteral("Condiciones por proveedor"));
    d->frmproveedor->setObjectName(QStringLiteral("frmproveedor"));
    auto* marco = new QVBoxLayout(d->frmproveedor);
    auto* fila = new QHBoxLayout;
    d->CODIGO_PROVEEDOR = new QLineEdit;
    d->CODIGO_PROVEEDOR->setObjectName(QStringLiteral("CODIGO_PROVEEDOR"));
    d->lbl[Proveedor] = Etiqueta(nullptr, QStringLiteral("lblPROVEEDOR"), QStringLiteral("Proveedor"), d->CODIGO_PROVEEDOR);
    d->CONLIS[Proveedor] = Imagen_Lista(
        nullptr, Proveedor, QStringLiteral("Utilice el botón (->) para agregar una nueva columna para el proveedor indicado"));
    d->cmdNewCol = new QPushButton(QStringLiteral("->"));
    d->cmdNewCol->setObjectName(QStringLiteral("cmdNewCol"));
    d->cmdNewCol->setAccessibleName(QStringLiteral("Agregar proveedor"));
    fila->addWidget(d->lbl[Proveedor]);
    fila->addWidget(d->CODIGO_PROVEEDOR);
    fila->addWidget(d->CONLIS[Proveedor]);
    fila->addWidget(d->cmdNewCol);
    fila->addStretch();
    marco->addLayout(fila);
    d->PRODPROV = new Grid;
    d->PRODPROV->setObjectName(QStringLiteral("PRODPROV"));
    d->PRODPROV->setAccessibleName(QStringLiteral("Condiciones por proveedor"));
    marco->addWidget(d->PRODPROV, 1);
    capa->addWidget(d->frmproveedor, 1);
}

void selPRODUCTO::Define_Grid_Proveedores() {}
void selPRODUCTO::Limpia_Proveedores() {}
void selPRODUCTO::LeeProdProv() {}
void selPRODUCTO::NuevaCol(const QString&, bool) {}
bool selPRODUCTO::Graba_PP() { return true; }
bool selPRODUCTO::Elimina_ProdProv() { return true; }
void selPRODUCTO::cmdNewCol_Click() {}
bool selPRODUCTO::Valida_Grid_Proveedores() { return true; }
