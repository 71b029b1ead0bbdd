/*
 * Shows a picture read from the database inside a frame, either stretched to it or at its own size
 * with scroll bars and dragging. Loading, clearing, the check box and a resize of the frame all
 * lead to Ajusta, which sizes the label and then has the bars placed and their ranges set. Keys
 * and dragging never move the label themselves: they set a bar's value, and the slots joined to
 * the bars move it.
 */
#include "frame/ui/Visor_Imagen.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Imagenes.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Key codes of the picture's keys (the classic virtual-key numbers).
enum Tecla_Imagen { Re_Pag = 33, Av_Pag = 34, Fin = 35, Inicio = 36, Izquierda = 37, Arriba = 38, Derecha = 39, Abajo = 40 };

}  // namespace

// Expects the extension without its dot: " jpg " is accepted, ".jpg" is not.
bool Es_Tipo_Imagen(const QString& extension)
{
    static const QStringList tipos = {QStringLiteral("JPG"), QStringLiteral("GIF"), QStringLiteral("BMP"), QStringLiteral("WMF")};
    return tipos.contains(extension.trimmed().toUpper());
}

Visor_Imagen::Visor_Imagen(QWidget* parent) : QWidget(parent)
{
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    frmIMAGEN_ = new QFrame;
    frmIMAGEN_->setObjectName(QStringLiteral("frmIMAGEN"));
    frmIMAGEN_->setFrameShape(QFrame::NoFrame);
    // The frame takes the focus when a bar moves, so the keys scroll the picture and not the bar.
    frmIMAGEN_->setFocusPolicy(Qt::ClickFocus);
    // The label, the bars and the block have no layout: they are children of the frame and are
    // placed by hand, so the picture can be larger than the frame and slide beneath the bars.
    PImagen_ = new QLabel(frmIMAGEN_);
    PImagen_->setObjectName(QStringLiteral("PImagen"));
    PImagen_->setProperty("Tag", QString());
    PImagen_->setGeometry(0, 0, 0, 0);
    PImagen_->setCursor(Qt::OpenHandCursor);
    Horizontal_ = new QScrollBar(Qt::Horizontal, frmIMAGEN_);
    Horizontal_->setObjectName(QStringLiteral("Horizontal"));
    Vertical_ = new QScrollBar(Qt::Vertical, frmIMAGEN_);
    Vertical_->setObjectName(QStringLiteral("Vertical"));
    Bloque_ = new QFrame(frmIMAGEN_);
    Bloque_->setObjectName(QStringLiteral("Bloque"));
    // Fills the corner where the two bars meet, so that the picture does not show through there.
    Bloque_->setEnabled(false);
    Bloque_->setAutoFillBackground(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Horizontal_, Vertical_, Bloque_}) w->hide();
    capa->addWidget(frmIMAGEN_, 1);
    AJUSTAR_ = new QCheckBox(QStringLiteral("Ajustar imagen al espacio disponible"));
    AJUSTAR_->setObjectName(QStringLiteral("AJUSTAR"));
    capa->addWidget(AJUSTAR_);

    frmIMAGEN_->installEventFilter(this);
    PImagen_->installEventFilter(this);
    connect(AJUSTAR_, &QCheckBox::toggled, this, [this] { Ajusta(); });
    connect(Horizontal_, &QScrollBar::valueChanged, this, [this](int valor) {
        // The label sits at minus the bar's value: at 120 its left edge is 120 pixels outside the
        // frame.
        PImagen_->move(-valor, PImagen_->y());
        frmIMAGEN_->setFocus();
    });
    connect(Vertical_, &QScrollBar::valueChanged, this, [this](int valor) {
        PImagen_->move(PImagen_->x(), -valor);
        frmIMAGEN_->setFocus();
    });
}

// True only when a picture is left on show. If the tag is empty, the result has no row, the type
// is not accepted or the pixmap is null, whatever was loaded is cleared again.
bool Visor_Imagen::Carga(const QString& tabla, const QString& condicion)
{
    Carga_Imagen(tabla, condicion, PImagen_, QStringLiteral("D"));
    // The row read stays in the result: its type decides whether the bytes may be shown.
    const bool imagen = !PImagen_->property("Tag").toString().isEmpty() && !Resultado_BD().Fin()
                        && Es_Tipo_Imagen(Formatea_Campo(1)) && !PImagen_->pixmap().isNull();
    if (!imagen) Limpia();
    else Ajusta();
    return imagen;
}

void Visor_Imagen::Limpia()
{
    PImagen_->clear();
    PImagen_->resize(0, 0);
    PImagen_->setProperty("Tag", QString());
    Ajusta();
}

bool Visor_Imagen::Tiene_Imagen() const { return !PImagen_->pixmap().isNull(); }

// Each call also takes the picture back to its top left corner, through MaxDimension. The label
// must have its new size before the last step, which works out bars and ranges from it.
void Visor_Imagen::Ajusta()
{
    if (AJUSTAR_->isChecked()) {
        PImagen_->setScaledContents(true);
        PImagen_->resize(frmIMAGEN_->size());
    } else {
        PImagen_->setScaledContents(false);
        PImagen_->resize(PImagen_->pixmap().size());
    }
    Ajusta_Desplazamiento();
}

void Visor_Imagen::MaxDimension()
{
    PImagen_->move(0, 0);
    for (QScrollBar* barra : {Horizontal_, Vertical_}) {
        // Signals are blocked so that setting the bar to 0 does not run its slot, which would take
        // the focus to the frame on every resize.
        const QSignalBlocker bloqueo(barra);
        barra->setValue(0);
    }
    if (AJUSTAR_->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{Horizontal_, Vertical_, Bloque_}) w->hide();
        return;
    }
    const int grueso = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int ancho = frmIMAGEN_->width(), alto = frmIMAGEN_->height();
    // Each side is measured as if the other bar were there, so one pass decides both. With a frame
    // 300 high and bars 16 thick, a picture 285 high already gets the vertical bar.
    const bool vertical = PImagen_->height() > alto - grueso;
    const bool horizontal = PImagen_->width() > ancho - grueso;
    // A bar alone spans its whole side; both leave the corner to the block.
    const int corte = vertical && horizontal ? grueso : 0;
    Horizontal_->setGeometry(0, alto - grueso, std::max(ancho - corte, 0), grueso);
    Vertical_->setGeometry(ancho - grueso, 0, grueso, std::max(alto - corte, 0));
    Bloque_->setGeometry(ancho - grueso, alto - grueso, grueso, grueso);
    Horizontal_->setVisible(horizontal);
    Vertical_->setVisible(vertical);
    Bloque_->setVisible(vertical && horizontal);
    // The bars have to lie above the label, which can cover the whole frame.
    for (QWidget* w : std::initializer_list<QWidget*>{Horizontal_, Vertical_, Bloque_}) w->raise();
}

void Visor_Imagen::Ajusta_Desplazamiento()
{
    // Comes first because it gives the bars the thickness that is subtracted below.
    MaxDimension();
    // Bar values are pixels: a picture of any size fits their range.
    const QSignalBlocker bloqueo_v(Vertical_), bloqueo_h(Horizontal_);
    // The page is the part not covered by the other bar: 300 - 16 = 284. A picture 1000 high then
    // has a maximum of 716, where its last row ends just above the horizontal bar. The floor of 1
    // covers a frame smaller than a bar.
    const int paso_vertical = std::max(frmIMAGEN_->height() - Horizontal_->height(), 1);
    Vertical_->setPageStep(paso_vertical);
    Vertical_->setMaximum(std::max(PImagen_->height() - paso_vertical, 0));
    const int paso_horizontal = std::max(frmIMAGEN_->width() - Vertical_->width(), 1);
    Horizontal_->setPageStep(paso_horizontal);
    Horizontal_->setMaximum(std::max(PImagen_->width() - paso_horizontal, 0));
}

// Returns true for each scrolling key, even when its bar is hidden and nothing moves, and false
// for other keys, so the caller knows which ones to consume.
bool Visor_Imagen::Tecla(int tecla)
{
    auto mueve = [](QScrollBar* barra, int valor) {
        // Values are held within the range: at 650 of 716, a move of 100 down stops at 716.
        if (!barra->isHidden()) barra->setValue(std::clamp(valor, 0, barra->maximum()));
    };
    QScrollBar* h = Horizontal_;
    QScrollBar* v = Vertical_;
    switch (tecla) {
    case Izquierda: mueve(h, h->value() - 100 * h->singleStep()); return true;
    case Derecha: mueve(h, h->value() + 100 * h->singleStep()); return true;
    case Inicio:
        mueve(h, 0);
        mueve(v, 0);
        return true;
    case Fin:
        mueve(h, h->maximum());
        mueve(v, v->maximum());
        return true;
    case Arriba: mueve(v, v->value() - 100 * v->singleStep()); return true;
    case Abajo: mueve(v, v->value() + 100 * v->singleStep()); return true;
    case Re_Pag: mueve(v, v->value() - v->pageStep()); return true;
    case Av_Pag: mueve(v, v->value() + v->pageStep()); return true;
    default: return false;
    }
}

// Returns false in every case, so the frame and the label still handle their own events.
bool Visor_Imagen::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (objeto == frmIMAGEN_) {
        if (tipo == QEvent::Resize) Ajusta();
        return false;
    }
    if (objeto != PImagen_) return false;
    switch (tipo) {
    case QEvent::MouseButtonPress:
        // Global coordinates are used because the label moves under the pointer during the drag,
        // which would shift positions relative to it.
        Punto_Arrastre_ = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
        PImagen_->setCursor(Qt::ClosedHandCursor);
        return false;
    case QEvent::MouseButtonRelease: PImagen_->setCursor(Qt::OpenHandCursor); return false;
    case QEvent::MouseMove: {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if ((Horizontal_->isHidden() && Vertical_->isHidden()) || AJUSTAR_->isChecked() || raton->buttons() != Qt::LeftButton)
            return false;
        // The picture follows the pointer; past an edge it waits until the pointer is back there.
        const QPoint cursor = raton->globalPosition().toPoint();
        auto mueve = [](QScrollBar* barra, int delta) {
            if (barra->maximum() <= 0 || delta == 0) return false;
            const int antes = barra->value();
            barra->setValue(std::clamp(antes + delta, 0, barra->maximum()));
            return barra->value() != antes;
        };
        // The anchor advances only if the bar moved. From x = 500 to 480 the bar gains 20 and the
        // picture goes 20 to the left; at the end of the range the anchor stays where it was.
        if (mueve(Horizontal_, Punto_Arrastre_.x() - cursor.x())) Punto_Arrastre_.setX(cursor.x());
        if (mueve(Vertical_, Punto_Arrastre_.y() - cursor.y())) Punto_Arrastre_.setY(cursor.y());
        return false;
    }
    default: return false;
    }
}
