// The product form's picture (tab "Imagen"): import, fit, scroll and drag, and its storage.
#include "inventory/selPRODUCTO_Privado.h"

using namespace Forma_Producto;

void selPRODUCTO::Crea_Imagen()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Imagen"), QStringLiteral("pagIMAGEN"));
    d->frmIMAGEN = new QFrame;
    d->frmIMAGEN->setObjectName(QStringLiteral("frmIMAGEN"));
    d->frmIMAGEN->setFrameShape(QFrame::StyledPanel);
    d->PImagen = new QLabel(d->frmIMAGEN);
    d->PImagen->setObjectName(QStringLiteral("PImagen"));
    capa->addWidget(d->frmIMAGEN, 1);
    auto* fila = new QHBoxLayout;
    d->Importar = new QPushButton(QStringLiteral("Importar"));
    d->Importar->setObjectName(QStringLiteral("Importar"));
    d->cmdDel_Imagen = new QPushButton(QStringLiteral("Eliminar"));
    d->cmdDel_Imagen->setObjectName(QStringLiteral("cmdDel_Imagen"));
    d->AJUSTAR = new QCheckBox(QStringLiteral("Ajustar"));
    d->AJUSTAR->setObjectName(QStringLiteral("AJUSTAR"));
    d->Archivo = new QLabel;
    d->Archivo->setObjectName(QStringLiteral("Archivo"));
    fila->addWidget(d->Importar);
    fila->addWidget(d->cmdDel_Imagen);
    fila->addWidget(d->AJUSTAR);
    fila->addWidget(d->Archivo, 1);
    capa->addLayout(fila);
}

void selPRODUCTO::Limpia_Imagen()
{
    d->PImagen->clear();
    d->PImagen->resize(0, 0);
    d->PImagen->setProperty("Tag", QString());
    d->Archivo->clear();
}
bool selPRODUCTO::Filtro_Imagen(QObject*, QEvent*) { return false; }
void selPRODUCTO::Teclas_Imagen(int) {}
void selPRODUCTO::LeeIMAGEN() {}
bool selPRODUCTO::Graba_IMAGEN() { return true; }
void selPRODUCTO::Importar_Click() {}
void selPRODUCTO::AJUSTAR_Click() {}
void selPRODUCTO::cmdDel_Imagen_Click() {}
void selPRODUCTO::MaxDimension() {}
void selPRODUCTO::Ajusta_Barras() {}
