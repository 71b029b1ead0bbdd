// The product form's picture (tab "Imagen"): import, fit, scroll and drag, and its storage.
#include "inventory/selPRODUCTO_Privado.h"

#include "frame/ui/Imagenes.h"
#include "frame/ui/Visor_Imagen.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>

#include <algorithm>

using namespace Forma_Producto;

namespace {

const QString Tabla_Imagen = QStringLiteral("IN_PRODUCTO_IMAGEN");

// The picture kinds the products keep; any case of the extension will do, nothing else
// (foto.jpeg is refused).
bool Formato_Soportado(const QString& archivo) { return Es_Tipo_Imagen(QFileInfo(archivo).suffix()); }

QString Tag(const QObject* control) { return control->property("Tag").toString(); }

// Key codes of the picture's keys (the classic virtual-key numbers), Page Up to Down.
enum Tecla_Imagen { Re_Pag = 33, Abajo = 40 };

}  // namespace

void selPRODUCTO::Crea_Imagen()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Imagen"), QStringLiteral("pagIMAGEN"));
    d->visor = new Visor_Imagen;
    d->frmIMAGEN = d->visor->Marco();
    d->PImagen = d->visor->Imagen();
    d->Horizontal = d->visor->Horizontal();
    d->Vertical = d->visor->Vertical();
    d->AJUSTAR = d->visor->Ajustar();
    capa->addWidget(d->visor, 1);
    auto* lblArchivo = new QLabel(QStringLiteral("Archivo con imagen del producto :"));
    lblArchivo->setObjectName(QStringLiteral("lblArchivo"));
    capa->addWidget(lblArchivo);
    auto* fila = new QHBoxLayout;
    d->Archivo = new QLabel;
    d->Archivo->setObjectName(QStringLiteral("Archivo"));
    d->Archivo->setFrameShape(QFrame::Panel);
    d->Archivo->setFrameShadow(QFrame::Sunken);
    d->Archivo->setMinimumWidth(1);
    d->Importar = new QPushButton(Imagen_Catalogo(QStringLiteral("CUSTOM9")), QStringLiteral("Importar"));
    d->Importar->setObjectName(QStringLiteral("Importar"));
    d->cmdDel_Imagen = new QPushButton(Imagen_Catalogo(QStringLiteral("DEL")), QStringLiteral("Eliminar"));
    d->cmdDel_Imagen->setObjectName(QStringLiteral("cmdDel_Imagen"));
    fila->addWidget(d->Archivo, 1);
    fila->addWidget(d->Importar);
    fila->addWidget(d->cmdDel_Imagen);
    capa->addLayout(fila);

    for (QWidget* w : std::initializer_list<QWidget*>{d->frmIMAGEN, d->PImagen, d->Importar, d->cmdDel_Imagen, d->AJUSTAR})
        w->installEventFilter(this);
    connect(d->Importar, &QPushButton::clicked, this, [this] { Importar_Click(); });
    connect(d->cmdDel_Imagen, &QPushButton::clicked, this, [this] { cmdDel_Imagen_Click(); });
}

void selPRODUCTO::Limpia_Imagen()
{
    d->PImagen->clear();
    d->PImagen->resize(0, 0);
    d->PImagen->setProperty("Tag", QString());
    d->Archivo->clear();
    d->Archivo->setToolTip(QString());
    d->visor->Ajusta();
}

// ---------------------------------------------------------------------------------------------
// Reading and storing

void selPRODUCTO::LeeIMAGEN()
{
    if (Modo_Forma == 1) return;
    d->PImagen->setProperty("Tag", QString());
    Carga_Imagen(Tabla_Imagen,
                 QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_PRODUCTO = ")
                     + d->Literal_Producto(),
                 d->PImagen, QStringLiteral("D"));
    d->visor->Ajusta();
    d->tag_importar.clear();
}

bool selPRODUCTO::Graba_IMAGEN()
{
    if (d->tag_importar.isEmpty()) return true;
    return Guarda_Imagen(Tabla_Imagen,
                         QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_PRODUCTO = ")
                             + d->Literal_Producto(),
                         d->Archivo->text(), QStringLiteral("1,2,"),
                         Valores_Llave{{1, Valor_Llave(Empresa_Actual())}, {2, Valor_Llave(d->CODIGO_PRODUCTO->text())}});
}

// ---------------------------------------------------------------------------------------------
// The buttons

void selPRODUCTO::Importar_Click()
{
    // A refused file is named in the label only while the dialog is asked again; a cancelled
    // dialog leaves the label as it was, so a picture waiting for the save keeps its own file.
    const QString anterior = d->Archivo->text();
    auto restaura = [this, &anterior] {
        d->Archivo->setText(anterior);
        d->Archivo->setToolTip(anterior);
    };
    QString carpeta = Separa_Ruta(anterior, false, false, false);
    for (;;) {
        QFileDialog dialogo(this);
        dialogo.setObjectName(QStringLiteral("CDialog"));
        dialogo.setNameFilter(QStringLiteral("Imágenes (*.jpg *.gif *.bmp *.wmf)"));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        // Qt's own dialog: a platform one would bypass the dialog service that runs every modal window.
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.setDirectory(carpeta);
        if (Dialogos().Ejecuta_Modal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()
            || dialogo.selectedFiles().constFirst().trimmed().isEmpty()) {
            restaura();
            return;
        }
        const QString archivo = dialogo.selectedFiles().constFirst();
        d->Archivo->setText(archivo);
        d->Archivo->setToolTip(archivo);
        if (!Formato_Soportado(archivo)) {
            Muestra_Error(QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden manejar, "
                                         "por favor utilize una imagen que corresponda a los formatos soportados"));
            carpeta = Separa_Ruta(archivo, false, false, false);
            continue;
        }
        // A file that does not load shows nothing, and is still stored as chosen.
        d->PImagen->setPixmap(QPixmap(archivo));
        d->visor->Ajusta();
        d->tag_importar = QStringLiteral("*");
        return;
    }
}

void selPRODUCTO::cmdDel_Imagen_Click()
{
    if (Tag(d->PImagen).isEmpty()) {
        Muestra_Error(QStringLiteral("El producto no posee imagen a eliminar"));
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("La eliminación de la imagen del producto no tiene reversión. Está seguro de "
                                            "eliminarla?"),
                             false)
        != Boton_Si)
        return;
    if (!Ejecuta_Parametros(QStringLiteral("DELETE FROM IN_PRODUCTO_IMAGEN WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2"),
                            {Empresa_Actual(), d->CODIGO_PRODUCTO->text()}))
        return;
    d->tag_importar.clear();
    Limpia_Imagen();
}

// ---------------------------------------------------------------------------------------------
// Fitting and scrolling

bool selPRODUCTO::Filtro_Imagen(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if ((tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride)
        && (objeto == d->frmIMAGEN || objeto == d->Importar || objeto == d->cmdDel_Imagen || objeto == d->AJUSTAR)) {
        // The form's key preview has scrolled the picture already; passed on, the key would reach
        // the preview again from every container up to the form.
        const int tecla = Codigo_Tecla_Evento(static_cast<QKeyEvent*>(evento));
        if (tecla >= Re_Pag && tecla <= Abajo) {
            evento->accept();
            return true;
        }
        return false;
    }
    // Fitting, scrolling and dragging belong to the viewer; the double click is the form's.
    if (objeto != d->PImagen) return false;
    switch (tipo) {
    case QEvent::MouseButtonDblClick: {
        const QString archivo = Tag(d->PImagen);
        if (!archivo.isEmpty()) Abre_Documento(this, archivo);
        return true;
    }
    default: return false;
    }
}
