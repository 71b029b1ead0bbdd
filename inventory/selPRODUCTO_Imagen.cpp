// The product form's picture (tab "Imagen"): import, fit, scroll and drag, and its storage.
#include "inventory/selPRODUCTO_Privado.h"

#include "frame/Imagenes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>

#include <algorithm>

using namespace Forma_Producto;

namespace {

const QString Tabla_Imagen = QStringLiteral("IN_PRODUCTO_IMAGEN");

// The picture kinds the products keep; any case of the extension will do, nothing else
// (foto.jpeg is refused).
bool Formato_Soportado(const QString& archivo)
{
    static const QStringList extensiones = {QStringLiteral("JPG"), QStringLiteral("GIF"), QStringLiteral("BMP"),
                                            QStringLiteral("WMF")};
    return extensiones.contains(QFileInfo(archivo).suffix().toUpper());
}

QString Tag(const QObject* control) { return control->property("Tag").toString(); }

// Key codes of the picture's keys (the classic virtual-key numbers).
enum Tecla_Imagen { Re_Pag = 33, Av_Pag = 34, Fin = 35, Inicio = 36, Izquierda = 37, Arriba = 38, Derecha = 39, Abajo = 40 };

}  // namespace

void selPRODUCTO::Crea_Imagen()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Imagen"), QStringLiteral("pagIMAGEN"));
    d->frmIMAGEN = new QFrame;
    d->frmIMAGEN->setObjectName(QStringLiteral("frmIMAGEN"));
    d->frmIMAGEN->setFrameShape(QFrame::NoFrame);
    // The frame takes the focus when a bar moves, so the keys scroll the picture and not the bar.
    d->frmIMAGEN->setFocusPolicy(Qt::ClickFocus);
    d->PImagen = new QLabel(d->frmIMAGEN);
    d->PImagen->setObjectName(QStringLiteral("PImagen"));
    d->PImagen->setProperty("Tag", QString());
    d->PImagen->setGeometry(0, 0, 0, 0);
    d->PImagen->setCursor(Qt::OpenHandCursor);
    d->Horizontal = new QScrollBar(Qt::Horizontal, d->frmIMAGEN);
    d->Horizontal->setObjectName(QStringLiteral("Horizontal"));
    d->Vertical = new QScrollBar(Qt::Vertical, d->frmIMAGEN);
    d->Vertical->setObjectName(QStringLiteral("Vertical"));
    d->Bloque = new QFrame(d->frmIMAGEN);
    d->Bloque->setObjectName(QStringLiteral("Bloque"));
    d->Bloque->setEnabled(false);
    d->Bloque->setAutoFillBackground(true);
    for (QWidget* w : std::initializer_list<QWidget*>{d->Horizontal, d->Vertical, d->Bloque}) w->hide();
    capa->addWidget(d->frmIMAGEN, 1);

    d->AJUSTAR = new QCheckBox(QStringLiteral("Ajustar imagen al espacio disponible"));
    d->AJUSTAR->setObjectName(QStringLiteral("AJUSTAR"));
    capa->addWidget(d->AJUSTAR);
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
    connect(d->AJUSTAR, &QCheckBox::toggled, this, [this] { AJUSTAR_Click(); });
    connect(d->Horizontal, &QScrollBar::valueChanged, this, [this](int valor) {
        d->PImagen->move(-valor, d->PImagen->y());
        d->frmIMAGEN->setFocus();
    });
    connect(d->Vertical, &QScrollBar::valueChanged, this, [this](int valor) {
        d->PImagen->move(d->PImagen->x(), -valor);
        d->frmIMAGEN->setFocus();
    });
}

void selPRODUCTO::Limpia_Imagen()
{
    d->PImagen->clear();
    d->PImagen->resize(0, 0);
    d->PImagen->setProperty("Tag", QString());
    d->Archivo->clear();
    d->Archivo->setToolTip(QString());
    Ajusta_Barras();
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
    AJUSTAR_Click();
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
        AJUSTAR_Click();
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

void selPRODUCTO::AJUSTAR_Click()
{
    if (d->AJUSTAR->isChecked()) {
        d->PImagen->setScaledContents(true);
        d->PImagen->resize(d->frmIMAGEN->size());
    } else {
        d->PImagen->setScaledContents(false);
        d->PImagen->resize(d->PImagen->pixmap().size());
    }
    Ajusta_Barras();
}

void selPRODUCTO::MaxDimension()
{
    d->PImagen->move(0, 0);
    for (QScrollBar* barra : {d->Horizontal, d->Vertical}) {
        const QSignalBlocker bloqueo(barra);
        barra->setValue(0);
    }
    d->Vertical->setVisible(d->PImagen->height() > d->frmIMAGEN->height());
    d->Horizontal->setVisible(d->PImagen->width() > d->frmIMAGEN->width());
    d->Bloque->setVisible(!d->Horizontal->isHidden());
}

void selPRODUCTO::Ajusta_Barras()
{
    // The bars lie inside the frame, along its bottom and right edges.
    const int grueso = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int ancho = d->frmIMAGEN->width(), alto = d->frmIMAGEN->height();
    d->Horizontal->setGeometry(0, alto - grueso, std::max(ancho - grueso, 0), grueso);
    d->Vertical->setGeometry(ancho - grueso, 0, grueso, std::max(alto - grueso, 0));
    d->Bloque->setGeometry(ancho - grueso, alto - grueso, grueso, grueso);
    for (QWidget* w : std::initializer_list<QWidget*>{d->Horizontal, d->Vertical, d->Bloque}) w->raise();
    MaxDimension();
    // Bar values are pixels: a picture of any size fits their range.
    const QSignalBlocker bloqueo_v(d->Vertical), bloqueo_h(d->Horizontal);
    const int paso_vertical = std::max(alto - d->Horizontal->height(), 1);
    d->Vertical->setPageStep(paso_vertical);
    d->Vertical->setMaximum(std::max(d->PImagen->height() - paso_vertical, 0));
    const int paso_horizontal = std::max(ancho - d->Vertical->width(), 1);
    d->Horizontal->setPageStep(paso_horizontal);
    d->Horizontal->setMaximum(std::max(d->PImagen->width() - paso_horizontal, 0));
}

void selPRODUCTO::Teclas_Imagen(int tecla)
{
    auto mueve = [](QScrollBar* barra, int valor) {
        if (!barra->isHidden()) barra->setValue(std::clamp(valor, 0, barra->maximum()));
    };
    QScrollBar* h = d->Horizontal;
    QScrollBar* v = d->Vertical;
    switch (tecla) {
    case Izquierda: mueve(h, h->value() - 100 * h->singleStep()); break;
    case Derecha: mueve(h, h->value() + 100 * h->singleStep()); break;
    case Inicio:
        mueve(h, 0);
        mueve(v, 0);
        break;
    case Fin:
        mueve(h, h->maximum());
        mueve(v, v->maximum());
        break;
    case Arriba: mueve(v, v->value() - 100 * v->singleStep()); break;
    case Abajo: mueve(v, v->value() + 100 * v->singleStep()); break;
    case Re_Pag: mueve(v, v->value() - v->pageStep()); break;
    case Av_Pag: mueve(v, v->value() + v->pageStep()); break;
    default: break;
    }
}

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
    if (objeto == d->frmIMAGEN) {
        if (tipo == QEvent::Resize) {
            if (d->AJUSTAR->isChecked()) d->PImagen->resize(d->frmIMAGEN->size());
            Ajusta_Barras();
        }
        return false;
    }
    if (objeto != d->PImagen) return false;
    switch (tipo) {
    case QEvent::MouseButtonPress:
        d->punto_arrastre = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
        d->PImagen->setCursor(Qt::ClosedHandCursor);
        return false;
    case QEvent::MouseButtonRelease: d->PImagen->setCursor(Qt::OpenHandCursor); return false;
    case QEvent::MouseMove: {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if ((d->Horizontal->isHidden() && d->Vertical->isHidden()) || d->AJUSTAR->isChecked()
            || raton->buttons() != Qt::LeftButton)
            return false;
        // The picture follows the pointer; past an edge it waits until the pointer is back there.
        const QPoint cursor = raton->globalPosition().toPoint();
        const int dx = d->punto_arrastre.x() - cursor.x();
        const int dy = d->punto_arrastre.y() - cursor.y();
        auto mueve = [](QScrollBar* barra, int delta) {
            if (barra->maximum() <= 0 || delta == 0) return false;
            const int antes = barra->value();
            barra->setValue(std::clamp(antes + delta, 0, barra->maximum()));
            return barra->value() != antes;
        };
        if (mueve(d->Horizontal, dx)) d->punto_arrastre.setX(cursor.x());
        if (mueve(d->Vertical, dy)) d->punto_arrastre.setY(cursor.y());
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        const QString archivo = Tag(d->PImagen);
        if (!archivo.isEmpty()) Abre_Documento(this, archivo);
        return true;
    }
    default: return false;
    }
}
