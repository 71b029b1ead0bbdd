#include "frame/ui/AreaDesplazable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace {

// Where a bar's copy is pinned: nowhere, at an edge, or over the original itself (a bar in sight
// but cut at a side).
enum class Lado { Ninguno, Arriba, Abajo, Encima };

// A bar in a part of the form that scrolls in an area of its own (a detail beside its list): that
// area keeps it in reach, within its own part.
bool En_Otra_Area(const QWidget* barra, const QWidget* forma)
{
    for (const QWidget* p = barra->parentWidget(); p && p != forma; p = p->parentWidget())
        if (qobject_cast<const AreaDesplazable*>(p)) return true;
    return false;
}

}  // namespace

struct AreaDesplazable::Privado {
    struct Barra {
        QPointer<QToolBar> original;
        // The strip across the whole area the copy is pinned in: it hides what shows of the
        // original beside and under the copy, whose pictures stand elsewhere than its captions.
        QWidget* banda = nullptr;
        QToolBar* copia = nullptr;
        // The copy's width with pictures only, for an area narrower than its captions.
        int compacta = 0;
    };
    std::vector<Barra> barras;
    QPointer<QWidget> forma;
    // The widgets between the bars and the form (their frames, the panels a form places by hand):
    // one of them moved or resized moves a bar in the viewport with no event of the bar's own.
    std::vector<QPointer<QWidget>> padres;
};

AreaDesplazable::AreaDesplazable(QWidget* forma, QWidget* parent) : QScrollArea(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("AreaDesplazable"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(forma->windowTitle());
    setWindowIcon(forma->windowIcon());
    d->forma = forma;
    for (QToolBar* original : forma->findChildren<QToolBar*>()) {
        // The pinned copies of a part that scrolls on its own are that part's.
        if (original->objectName().startsWith(QLatin1String("Fija_")) && En_Otra_Area(original, forma)) continue;
        auto* banda = new QWidget(this);
        banda->setObjectName(QStringLiteral("Banda_") + original->objectName());
        banda->setAutoFillBackground(true);
        banda->hide();
        auto* copia = new QToolBar(banda);
        copia->setObjectName(QStringLiteral("Fija_") + original->objectName());
        copia->setAutoFillBackground(true);
        copia->setIconSize(original->iconSize());
        d->barras.push_back({original, banda, copia});
        Copia_Acciones(original, copia);
        original->installEventFilter(this);
    }
    Vigila_Padres();
    setWidget(forma);
    forma->installEventFilter(this);
}

AreaDesplazable::~AreaDesplazable()
{
    // The form and its bars go with the area; nothing of theirs may call back while they do.
    if (d->forma) d->forma->removeEventFilter(this);
    for (const auto& b : d->barras)
        if (b.original) b.original->removeEventFilter(this);
    for (const auto& p : d->padres)
        if (p) p->removeEventFilter(this);
}

void AreaDesplazable::Vigila_Padres()
{
    for (const auto& b : d->barras) {
        if (!b.original || !d->forma || !d->forma->isAncestorOf(b.original)) continue;
        for (QWidget* p = b.original->parentWidget(); p && p != d->forma; p = p->parentWidget()) {
            if (std::find(d->padres.begin(), d->padres.end(), p) != d->padres.end()) continue;
            p->installEventFilter(this);
            d->padres.emplace_back(p);
        }
    }
}

QToolBar* AreaDesplazable::Barra_Fija(const QToolBar* original) const
{
    for (const auto& b : d->barras)
        if (b.original == original) return b.copia;
    return nullptr;
}

QSize AreaDesplazable::sizeHint() const
{
    if (!widget()) return QScrollArea::sizeHint();
    const int marco = 2 * frameWidth();
    return widget()->sizeHint().expandedTo(widget()->minimumSize()) + QSize(marco, marco);
}

QSize AreaDesplazable::minimumSizeHint() const
{
    // Room for the pinned bars, one above the other, and a little of the form between them.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int ancho = 4 * barra, alto = 4 * barra;
    for (const auto& b : d->barras) {
        ancho = std::max(ancho, b.compacta + barra);
        alto += b.copia->sizeHint().height();
    }
    return {ancho, alto};
}

void AreaDesplazable::Copia_Acciones(QToolBar* original, QToolBar* copia)
{
    // Both bars hold the same actions: a press on either reaches the form through the original's
    // buttons, and the actions' state is the same in both.
    for (QAction* a : copia->actions()) copia->removeAction(a);
    copia->addActions(original->actions());
    for (auto& b : d->barras)
        if (b.copia == copia) {
            copia->setToolButtonStyle(Qt::ToolButtonIconOnly);
            copia->layout()->invalidate();
            b.compacta = copia->sizeHint().width();
            copia->setToolButtonStyle(original->toolButtonStyle());
            copia->layout()->invalidate();
        }
}

bool AreaDesplazable::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::WindowTitleChange:
        if (objeto == d->forma) setWindowTitle(d->forma->windowTitle());
        break;
    case QEvent::WindowIconChange:
        if (objeto == d->forma) setWindowIcon(d->forma->windowIcon());
        break;
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        for (const auto& b : d->barras)
            if (b.original == objeto) Copia_Acciones(b.original, b.copia);
        Coloca_Barras();
        break;
    case QEvent::Resize:
        // A form grown past the window (a record shown widens its detail) has its window fitted
        // again, as one that does not scroll would be.
        if (objeto == d->forma && d->forma->width() > viewport()->width())
            if (QMdiSubWindow* ventana = Ventana_Hija(d->forma)) QCoreApplication::postEvent(ventana, new QEvent(QEvent::LayoutRequest));
        Coloca_Barras();
        break;
    case QEvent::ParentChange:
        // A bar or a frame of one put elsewhere in the form has other widgets between it and the form.
        Vigila_Padres();
        Coloca_Barras();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::EnabledChange:
        Coloca_Barras();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(objeto, evento);
}

void AreaDesplazable::resizeEvent(QResizeEvent* evento)
{
    QScrollArea::resizeEvent(evento);
    Coloca_Barras();
}

void AreaDesplazable::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    Coloca_Barras();
}

void AreaDesplazable::closeEvent(QCloseEvent* evento)
{
    // The window closes only when its form agrees to.
    if (d->forma && d->forma->isVisible() && !d->forma->close()) {
        evento->ignore();
        return;
    }
    QScrollArea::closeEvent(evento);
}

void AreaDesplazable::Coloca_Barras()
{
    QWidget* forma = d->forma;
    // A form being taken out of the area (put back in its own window) has no place in it any more.
    if (!forma || !viewport()->isAncestorOf(forma)) return;
    const QRect vista = viewport()->geometry();
    const QRect en_vista(QPoint(0, 0), vista.size());
    struct Estado {
        Lado lado = Lado::Ninguno;
        QRect rect;     // the original's, in the viewport
        QRect banda;    // the strip pinned, in the viewport
        QRect copia;    // the copy, in its strip
        bool visible = false;
    };
    std::vector<Estado> estados(d->barras.size());
    for (size_t i = 0; i < d->barras.size(); ++i) {
        QToolBar* original = d->barras[i].original;
        if (!original || !original->isVisibleTo(forma) || En_Otra_Area(original, forma)) continue;
        Estado& e = estados[i];
        e.visible = true;
        e.rect = QRect(original->mapTo(viewport(), QPoint(0, 0)), original->size());
        if (e.rect.top() < 0) e.lado = Lado::Arriba;
        else if (e.rect.bottom() >= vista.height()) e.lado = Lado::Abajo;
        else if (e.rect.left() < 0 || e.rect.right() >= vista.width()) e.lado = Lado::Encima;
    }
    // The strips stack from the edges; a bar in sight but under a strip is pinned too, which may
    // widen the strips, until no other bar is under one.
    for (bool otra = true; otra;) {
        int y_arriba = 0, y_abajo = vista.height();
        for (size_t i = 0; i < d->barras.size(); ++i) {
            Estado& e = estados[i];
            if (e.lado == Lado::Ninguno) continue;
            QToolBar* original = d->barras[i].original;
            QToolBar* copia = d->barras[i].copia;
            // Pictures only where the captions do not fit across the area.
            // (Its layout is measured again at once, not when the style's change reaches it.)
            const auto estilo = [copia](Qt::ToolButtonStyle nuevo) {
                copia->setToolButtonStyle(nuevo);
                copia->layout()->invalidate();
            };
            estilo(original->toolButtonStyle());
            if (copia->sizeHint().width() > vista.width()) estilo(Qt::ToolButtonIconOnly);
            const QSize tamano = copia->sizeHint().boundedTo(vista.size());
            // What shows of the original next to the strip goes under it too.
            const QRect visible = e.rect.intersected(en_vista);
            const int x = std::clamp(e.rect.x(), 0, std::max(0, vista.width() - tamano.width()));
            if (e.lado == Lado::Encima) {
                // Over itself the strip spans only the copy and what shows of the original, not the
                // controls beside it in its row.
                const int izquierda = visible.isEmpty() ? x : std::min(x, visible.left());
                const int derecha = visible.isEmpty() ? x + tamano.width() - 1 : std::max(x + tamano.width() - 1, visible.right());
                e.banda = QRect(izquierda, e.rect.top(), derecha - izquierda + 1, std::max(e.rect.height(), tamano.height()))
                              .intersected(en_vista);
            } else if (e.lado == Lado::Arriba) {
                e.banda = QRect(0, y_arriba, vista.width(), tamano.height());
                if (!visible.isEmpty() && visible.top() <= e.banda.bottom() + 1 && visible.bottom() > e.banda.bottom())
                    e.banda.setBottom(visible.bottom());
                y_arriba = e.banda.bottom() + 1;
            } else {
                e.banda = QRect(0, y_abajo - tamano.height(), vista.width(), tamano.height());
                if (!visible.isEmpty() && visible.bottom() >= e.banda.top() - 1 && visible.top() < e.banda.top())
                    e.banda.setTop(visible.top());
                y_abajo = e.banda.top();
            }
            e.copia = QRect(QPoint(x - e.banda.x(), e.lado == Lado::Abajo ? e.banda.height() - tamano.height() : 0), tamano);
        }
        otra = false;
        for (Estado& e : estados) {
            if (!e.visible || (e.lado != Lado::Ninguno && e.lado != Lado::Encima)) continue;
            const QRect r = e.lado == Lado::Encima ? e.banda : e.rect;
            if (r.top() < y_arriba) e.lado = Lado::Arriba;
            else if (r.bottom() >= y_abajo) e.lado = Lado::Abajo;
            else continue;
            otra = true;
        }
    }
    for (size_t i = 0; i < d->barras.size(); ++i) {
        const Privado::Barra& b = d->barras[i];
        const Estado& e = estados[i];
        if (e.lado == Lado::Ninguno) {
            b.banda->hide();
            continue;
        }
        b.copia->setEnabled(b.original->isEnabled());
        b.copia->setGeometry(e.copia);
        b.banda->setGeometry(e.banda.translated(vista.topLeft()));
        b.banda->show();
        b.banda->raise();
    }
}

QMdiSubWindow* Ventana_Hija(const QWidget* forma)
{
    QWidget* padre = forma ? forma->parentWidget() : nullptr;
    if (!padre) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(padre)) return sub;
    // Inside a scrolling work area the form sits in its viewport.
    if (auto* area = qobject_cast<AreaDesplazable*>(padre->parentWidget()); area && area->Forma() == forma)
        return qobject_cast<QMdiSubWindow*>(area->parentWidget());
    return nullptr;
}

QWidget* Forma_Hija(const QMdiSubWindow* ventana)
{
    QWidget* w = ventana ? ventana->widget() : nullptr;
    if (auto* area = qobject_cast<AreaDesplazable*>(w)) return area->Forma();
    return w;
}

namespace {

void Acomoda(QMdiArea* area, QMdiSubWindow* ventana, bool ajusta_tamano);

// Fits a window again, once the events of the moment are through: whenever its form needs more
// (a least size set as it activates, a list that fills later), and whenever the work area changes
// size, to the new area.
class Vigia final : public QObject {
public:
    Vigia(QMdiArea* area, QMdiSubWindow* ventana) : QObject(ventana), area_(area), ventana_(ventana)
    {
        setObjectName(QStringLiteral("Vigia"));
        ventana->installEventFilter(this);
        // The area itself, not its viewport, which also changes as its scroll bars come and go.
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const bool propia = objeto == ventana_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest);
        const bool del_area = area_ && objeto == area_ && evento->type() == QEvent::Resize;
        if (propia || del_area) {
            ajusta_ = ajusta_ || del_area;
            if (!pendiente_) {
                pendiente_ = true;
                QTimer::singleShot(0, this, [this] {
                    pendiente_ = false;
                    const bool ajusta = ajusta_;
                    ajusta_ = false;
                    if (area_ && ventana_) Acomoda(area_, ventana_, ajusta);
                });
            }
        }
        return false;
    }

private:
    QPointer<QMdiArea> area_;
    QMdiSubWindow* ventana_;
    bool pendiente_ = false;
    bool ajusta_ = false;
};

// ajusta_tamano: the window takes the area's measure (when it opens, when the area changes);
// otherwise it only grows to what its form needs, or scrolls when that is more than the area.
void Acomoda(QMdiArea* area, QMdiSubWindow* ventana, bool ajusta_tamano)
{
    QWidget* forma = Forma_Hija(ventana);
    if (!forma) return;
    if (!ventana->findChild<Vigia*>(QStringLiteral("Vigia"), Qt::FindDirectChildrenOnly)) new Vigia(area, ventana);
    // A hidden area has no measure yet; a maximised or minimised window is the area's business.
    if (!area->isVisible() || ventana->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    auto activa = [&] {
        if (QLayout* capa = forma->layout()) capa->activate();
        if (QLayout* capa = ventana->layout()) capa->activate();
    };
    activa();
    // The whole work area, without the scroll bars that a window reaching past it brings.
    const QSize libre = area->contentsRect().size();
    QSize minimo = ventana->minimumSizeHint().expandedTo(ventana->minimumSize());
    QSize tamano = ventana->size();
    bool envuelta = false;
    if (!qobject_cast<AreaDesplazable*>(ventana->widget()) && (minimo.width() > libre.width() || minimo.height() > libre.height())) {
        ventana->setWidget(nullptr);
        auto* desplazable = new AreaDesplazable(forma);
        ventana->setWidget(desplazable);
        ventana->setMinimumSize(0, 0);
        desplazable->show();
        forma->show();
        activa();
        minimo = ventana->minimumSizeHint();
        tamano = ventana->sizeHint();
        envuelta = true;
    }
    if (!ajusta_tamano && !envuelta) {
        if (ventana->width() < minimo.width() || ventana->height() < minimo.height()) ventana->resize(tamano.expandedTo(minimo));
        // A scrolling window widens, as far as the area allows, to the least width its form came to
        // need, rather than scroll it sideways.
        if (auto* desplazable = qobject_cast<AreaDesplazable*>(ventana->widget())) {
            const int falta = forma->minimumWidth() - desplazable->viewport()->width();
            if (falta > 0 && ventana->width() < libre.width()) {
                const int ancho = std::min(libre.width(), ventana->width() + falta);
                ventana->setGeometry(std::clamp(ventana->x(), 0, std::max(0, libre.width() - ancho)), ventana->y(), ancho, ventana->height());
            }
        }
        return;
    }
    tamano = tamano.boundedTo(libre).expandedTo(minimo);
    // A form cut in height scrolls upright: its scroll bar takes its room beside the form, where
    // the area has it, not from the form's width.
    if (auto* desplazable = qobject_cast<AreaDesplazable*>(ventana->widget()); desplazable && tamano.height() < ventana->sizeHint().height())
        tamano.setWidth(std::min(libre.width(), tamano.width() + desplazable->verticalScrollBar()->sizeHint().width()));
    QPoint lugar = ventana->pos();
    lugar.setX(std::clamp(lugar.x(), 0, std::max(0, libre.width() - tamano.width())));
    lugar.setY(std::clamp(lugar.y(), 0, std::max(0, libre.height() - tamano.height())));
    ventana->setGeometry(QRect(lugar, tamano));
}

}  // namespace

void Acomoda_Hija(QMdiArea* area, QMdiSubWindow* ventana) { Acomoda(area, ventana, true); }

QRect Etiqueta_Titulo(const QMdiSubWindow* ventana)
{
    QStyleOptionTitleBar opcion;
    opcion.initFrom(ventana);
    opcion.text = ventana->windowTitle();
    opcion.icon = ventana->windowIcon();
    opcion.titleBarFlags = ventana->windowFlags();
    opcion.titleBarState = static_cast<int>(ventana->windowState());
    opcion.subControls = QStyle::SC_All;
    opcion.activeSubControls = QStyle::SC_None;
    opcion.rect = QRect(0, 0, ventana->width(), ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcion, ventana));
    return ventana->style()->subControlRect(QStyle::CC_TitleBar, &opcion, QStyle::SC_TitleBarLabel, ventana);
}
