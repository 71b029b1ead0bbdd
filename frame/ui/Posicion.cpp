/*
 * Stores where form windows and list columns were, puts them back, and lays out what a form holds.
 * Places and sizes are written as twips under the window title, and the restoring functions read
 * the same keys. A restored window that stands alone is fitted to its screen at once, then again
 * by an event filter once its frame is known; a form in an MDI area is handled through its
 * sub-window. The split between list and frame comes from a stored slider position, held within
 * the limits that Tramo_Proporcion works out.
 */
#include "frame/ui/Posicion.h"

#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/FormaPrincipal.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The window that carries the form: its MDI frame, or the form itself when it stands alone.
QWidget* Ventana(QWidget* forma)
{
    if (auto* sub = Ventana_Hija(forma)) return sub;
    return forma->window();
}

// The title is the key, so it must read the same when saving and when restoring; forms with equal
// titles share one set of values.
QString Seccion_Posicion(QWidget* forma) { return forma->windowTitle(); }

// A window standing alone, kept at a place or size of a larger screen or of one no longer there,
// comes back whole on the screen it is on: its title bar and edges in reach.
void Cabe_En_Pantalla(QWidget* v)
{
    if (!v->isWindow() || v->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    QScreen* pantalla = QGuiApplication::screenAt(v->geometry().center());
    // No screen holds the window's centre, as when its monitor is gone, so the screen Qt assigns
    // to it is used.
    if (!pantalla) pantalla = v->screen();
    if (!pantalla) return;
    const QRect libre = pantalla->availableGeometry();
    // What the window manager adds about it (nothing before it is first shown).
    const QSize marco = v->frameGeometry().size() - v->geometry().size();
    // The frame is taken off the room first, because resize sets the size without it. At least one
    // pixel is kept each way.
    const QSize tamano = v->size().boundedTo(libre.size() - marco).expandedTo(QSize(1, 1));
    if (tamano != v->size()) v->resize(tamano);
    const QSize exterior = tamano + marco;
    // x and y count from the outer frame, so the outer size is what must fit. With a free area
    // from 0 to 1919 and an outer width of 816, a window at x 2500 moves to 1920 - 816 = 1104. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
    const QPoint lugar(std::clamp(v->x(), libre.left(), std::max(libre.left(), libre.right() + 1 - exterior.width())),
                       std::clamp(v->y(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - exterior.height())));
    if (lugar != v->pos()) v->move(lugar);
}

// The frame about a window is known only once it shows, and under a window manager only once the
// manager has framed it, after the window showed: the window is fitted again as it shows and
// again when its frame comes to be known.
class Ajuste_Al_Mostrar final : public QObject {
public:
    explicit Ajuste_Al_Mostrar(QWidget* ventana) : QObject(ventana)
    {
        // Restaura_Posicion looks for this name among the window's children so as not to install a
        // second filter.
        setObjectName(QStringLiteral("Ajuste_Al_Mostrar"));
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        auto* ventana = static_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Show) mostrada_ = true;
        // Moves and resizes before the first Show are ignored, and a burst of events queues a
        // single check.
        if (!mostrada_ || pendiente_) return false;
        pendiente_ = true;
        QTimer::singleShot(0, this, [this, ventana] {
            pendiente_ = false;
            const QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
            // With the same frame as last time there is nothing new to fit. This also ends the
            // round started by the move and resize of the fitting itself, and leaves alone a
            // window the user drags while no frame is reported.
            if (ajustada_ && marco == marco_) return;
            ajustada_ = true;
            marco_ = marco;
            Cabe_En_Pantalla(ventana);
            // Fitted with its frame: what moves it later is the user.
            if (!marco.isNull()) {
                ventana->removeEventFilter(this);
                deleteLater();
            }
        });
        return false;
    }

private:
    bool mostrada_ = false, pendiente_ = false, ajustada_ = false;
    QSize marco_;
};

}  // namespace

void Cierra_Forma(QWidget* forma)
{
    if (auto* sub = Ventana_Hija(forma)) sub->close();
    else forma->close();
}

void Marco_Fijo(QWidget* forma)
{
    // Done only before the frame is shown, since changing the flags of a visible widget hides it.
    // A form without an MDI frame is left as it is.
    if (auto* sub = Ventana_Hija(forma); sub && !sub->isVisible())
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
}

namespace {

// Activation of a form: an MDI child learns it from its area, a window of its own from its events.
class Activacion final : public QObject {
public:
    Activacion(QWidget* forma, std::function<void()> activa, std::function<void()> desactiva)
        : QObject(forma), forma_(forma), activa_(std::move(activa)), desactiva_(std::move(desactiva))
    {
        // The two routes exclude each other: a form in an area listens to the area's signal, any
        // other to its own window events. Both functions are called unchecked, so neither may be
        // empty.
        if (auto* sub = Ventana_Hija(forma); sub && sub->mdiArea()) {
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activa_ahora) {
                // The signal comes for every change in the area, including null when no window is
                // active. The flag lets through only changes of this window: going from one other
                // form to another calls nothing.
                if (activa_ahora == sub && !activa_actual_) {
                    activa_actual_ = true;
                    activa_();
                } else if (activa_ahora != sub && activa_actual_) {
                    activa_actual_ = false;
                    desactiva_();
                }
            });
            // Already the active window as it opens: the area will not say so again, so the form
            // hears it once it has finished showing (its opening checks live there).
            if (sub->mdiArea()->activeSubWindow() == sub) {
                activa_actual_ = true;
                QTimer::singleShot(0, this, [this, sub] {
                    // Checked again because the form may have lost the activation, or left the
                    // area, before the timer ran.
                    if (activa_actual_ && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub) activa_();
                });
            }
        } else {
            forma->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == forma_ && evento->type() == QEvent::WindowActivate) activa_();
        else if (objeto == forma_ && evento->type() == QEvent::WindowDeactivate) desactiva_();
        return false;
    }

private:
    QWidget* forma_;
    std::function<void()> activa_, desactiva_;
    // Used only on the MDI route; window events are passed on without it.
    bool activa_actual_ = false;
};

}  // namespace

void Sigue_Activacion(QWidget* forma, std::function<void()> activa, std::function<void()> desactiva)
{
    // Owned by the form and destroyed with it, so nothing keeps the pointer. Each call adds
    // another follower.
    new Activacion(forma, std::move(activa), std::move(desactiva));
}

void Guarda_Posicion(QWidget* forma)
{
    QWidget* v = Ventana(forma);
    const auto estado = v->windowState();
    const QString seccion = Seccion_Posicion(forma);
    // A maximised or minimised window would overwrite the normal place and size, which are needed
    // when it is restored down later.
    if (!(estado & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        Guarda_Configuracion(seccion, QStringLiteral("Top"), QString::number(Twips(v->y())));
        Guarda_Configuracion(seccion, QStringLiteral("Left"), QString::number(Twips(v->x())));
        Guarda_Configuracion(seccion, QStringLiteral("Width"), QString::number(Twips(v->width())));
        Guarda_Configuracion(seccion, QStringLiteral("Height"), QString::number(Twips(v->height())));
    }
    // A minimised window leaves the earlier state in place, so the form does not come back
    // minimised.
    if (!(estado & Qt::WindowMinimized))
        Guarda_Configuracion(seccion, QStringLiteral("State"), estado & Qt::WindowMaximized ? QStringLiteral("2") : QStringLiteral("0"));
}

bool Tamano_Guardado(QWidget* forma)
{
    bool ok = false;
    // Height stands for the whole size, as Guarda_Posicion writes it together with the other
    // three. A missing or unreadable number counts as no size.
    Lee_Configuracion(Seccion_Posicion(forma), QStringLiteral("Height")).toInt(&ok);
    return ok;
}

void Restaura_Posicion(QWidget* forma, bool restaura_estado, bool restaura_tamano)
{
    QWidget* v = Ventana(forma);
    const QString seccion = Seccion_Posicion(forma);
    bool guardada = false;
    // Each key falls back on its own to the present value, and one readable number is enough to
    // mark the position as stored. A form never saved is therefore not fitted to the screen below.
    auto lee = [&](const char* clave, int actual) {
        bool ok = false;
        const int valor = Lee_Configuracion(seccion, QLatin1String(clave)).toInt(&ok);
        guardada = guardada || ok;
        return ok ? Pixeles(valor) : actual;
    };
    // The place and size that follow are those of the normal window, so the special states go
    // first.
    v->setWindowState(v->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    v->move(lee("Left", v->x()), lee("Top", v->y()));
    if (restaura_tamano) v->resize(lee("Width", v->width()), lee("Height", v->height()));
    if (guardada && v->isWindow()) {
        Cabe_En_Pantalla(v);
        // A hidden window gets one filter, however often this runs before it shows. A visible one
        // is fitted again on the next turn of the event loop, after the move and resize have been
        // processed.
        if (!v->isVisible() && !v->findChild<QObject*>(QStringLiteral("Ajuste_Al_Mostrar"), Qt::FindDirectChildrenOnly)) new Ajuste_Al_Mostrar(v);
        else if (v->isVisible()) QTimer::singleShot(0, v, [v] { Cabe_En_Pantalla(v); });
    }
    if (restaura_estado) {
        const QString estado = Lee_Configuracion(seccion, QStringLiteral("State"),
                                                 v->isMaximized() ? QStringLiteral("2") : QStringLiteral("0"));
        // Maximised last, so that the place and size set above are what the window returns to.
        if (estado.trimmed() == QLatin1String("2")) v->setWindowState(v->windowState() | Qt::WindowMaximized);
    }
}

void Guarda_Columnas(QWidget* forma, QTreeView* lista)
{
    QHeaderView* h = lista->header();
    // One key per column, numbered from 1 in logical order. A first column 1500 twips wide and
    // shown third is kept as "1500->3" under the list's name plus "_Col1".
    for (int i = 0; i < h->count(); ++i)
        Guarda_Configuracion(Seccion_Posicion(forma), lista->objectName() + QStringLiteral("_Col") + QString::number(i + 1),
                             QString::number(Twips(h->sectionSize(i))) + QStringLiteral("->")
                                 + QString::number(h->visualIndex(i) + 1));
}

void Restaura_Columnas(QWidget* forma, QTreeView* lista)
{
    QHeaderView* h = lista->header();
    std::vector<std::pair<int, int>> posiciones;  // (position, column), both from 0
    for (int i = 0; i < h->count(); ++i) {
        const QString valor = Lee_Configuracion(Seccion_Posicion(forma), lista->objectName() + QStringLiteral("_Col")
                                                                    + QString::number(i + 1));
        // The first column without a value ends the reading; it and those after it keep their
        // present layout.
        if (valor.isEmpty()) break;
        const int flecha = valor.indexOf(QLatin1String("->"));
        // Without an arrow the index is -1 and left returns the whole text, so a value holding
        // just a width still applies.
        h->resizeSection(i, Pixeles(valor.left(flecha).toInt()));
        if (flecha >= 0)
            posiciones.emplace_back(static_cast<int>(std::lround(valor.mid(flecha + 2).toDouble())) - 1, i);
    }
    // Placed from the first position on, so each move leaves the ones already placed alone.
    std::sort(posiciones.begin(), posiciones.end());
    // An unreadable position became 0 - 1 = -1 and is skipped here, as is one beyond the present
    // number of columns. The column's visual index is asked for at each step because earlier moves
    // shift it.
    for (const auto& [posicion, columna] : posiciones)
        if (posicion >= 0 && posicion < h->count()) h->moveSection(h->visualIndex(columna), posicion);
    if (auto* menu = forma->findChild<MenuBusqueda*>(QStringLiteral("mnuSearch"))) menu->Agrega_Copiar();
}

// Places the control from the corner of marco and stretches it down to the bottom of marco less
// reserva, growing marco_interno to match. The control's position is thus in the same coordinates
// as marco's.
void Ajusta_Detalle(QWidget* control, QWidget* marco, QWidget* marco_interno, int& reserva, const QString& izquierda,
                    bool fija_arriba, QString& arriba)
{
    const int mx = Twips(marco->x()), my = Twips(marco->y()), mh = Twips(marco->height());
    const int ix = Twips(marco_interno->x()), iy = Twips(marco_interno->y()), iw = Twips(marco_interno->width());
    const int cx = mx + (izquierda.isEmpty() ? 120 : izquierda.toInt());
    int cy = Twips(control->y());
    if (fija_arriba) {
        // The top is worked out once and kept in the caller's string, so later calls reuse it even
        // if the frames have moved. With my 1000 and iy 200 it is 1460.
        if (arriba.isEmpty()) arriba = QString::number(my + iy + 260);
        cy = arriba.toInt();
    }
    // Changed in the caller's variable: another call with the same one reserves 180 twips more.
    reserva += 180;
    int ch = Twips(control->height());
    // With my 1000, mh 6000, cy 2000 and reserva 480 the control gets 4520. If nothing is left it
    // keeps its own height and the inner frame is not resized.
    const int h = mh + my - cy - reserva;
    if (h > 0) {
        ch = h;
        marco_interno->resize(marco_interno->width(), Pixeles(ch + (cy - my - iy) + 30));
    }
    control->setGeometry(Pixeles(cx), Pixeles(cy), Pixeles(iw - ix + 30), Pixeles(ch));
}

void Ajusta_Proporcion(QWidget* forma, const QString& orientacion)
{
    QWidget* lista = forma->findChild<QWidget*>(QStringLiteral("Registros"));
    QWidget* marco = forma->findChild<QWidget*>(QStringLiteral("Mantenimiento"));
    if (!lista || !marco) return;
    bool ok = false;
    const int porcion = Lee_Configuracion(forma->windowTitle(), QStringLiteral("Regs_pantalla"), QStringLiteral("-20"))
                            .trimmed().toInt(&ok);
    // A stored value that is not a number leaves the layout untouched.
    if (!ok) return;
    QSlider* deslizador = Forma_Principal ? Forma_Principal->Visualiza_Regs() : nullptr;
    const int maximo = deslizador ? deslizador->maximum() : 0;
    const bool horizontal = orientacion == QLatin1String("H");
    // Everything in twips, as the stored layout is; a negative size stops the layout there.
    const int ancho = Twips(forma->width()), alto = Twips(forma->height());
    int lx = Twips(lista->x()), ly = Twips(lista->y()), lw = Twips(lista->width()), lh = Twips(lista->height());
    int mx = Twips(marco->x()), my = Twips(marco->y()), mw = Twips(marco->width()), mh = Twips(marco->height());
    auto aplica = [&] {
        lista->setGeometry(Pixeles(lx), Pixeles(ly), Pixeles(lw), Pixeles(lh));
        marco->setGeometry(Pixeles(mx), Pixeles(my), Pixeles(mw), Pixeles(mh));
    };
    // A negative value is refused and breaks the && chain, so the sizes after it keep their
    // present values while those already set are still applied.
    auto paso = [&](int& destino, int valor) {
        if (valor < 0) return false;
        destino = valor;
        return true;
    };
    // A negative share, such as the -20 used when none is stored, or the lack of a usable slider
    // keeps the present dividing line and only stretches both parts to the form.
    if (porcion < 0 || maximo <= 0) {
        if (!horizontal) {
            if (paso(lh, my - ly - 60) && paso(lw, ancho - lx - 60) && paso(mh, alto - my - 30)) mw = lw;
        } else {
            // mx comes first because the list's width is measured up to it.
            if (paso(mx, ancho - mw - 30) && paso(mh, alto - my - 60) && paso(lw, mx - lx - 60)) paso(lh, alto - ly - 90);
        }
        aplica();
        return;
    }
    const Tramo_Lista tramo = Tramo_Proporcion(forma, orientacion);
    if (tramo.espacio <= 0) return;
    // With limits 1000 and 6000 and the slider at 5 of 10, the list gets 1000 + 5000 * 5 / 10 =
    // 3500. A share above the slider's maximum counts as the maximum.
    const int pedido = tramo.minimo + (tramo.maximo - tramo.minimo) * std::clamp(porcion, 0, maximo) / maximo;
    if (!horizontal) {
        lh = pedido;
        // The gaps here, 30 + 30 in height and 60 + 30 in width, add up to the 60 and 90 that
        // Tramo_Proporcion takes off. Changing one side alone would break the frame's least size.
        my = ly + lh + 30;
        mh = alto - my - 30;
        if (paso(lw, ancho - lx - 60)) mw = lw;
    } else {
        lw = pedido;
        mx = lw + 60;
        mw = ancho - mx - 30;
        if (paso(lh, alto - ly - 60)) mh = lh + 120;
    }
    aplica();
    lista->setVisible(true);
    marco->setVisible(true);
}

Tramo_Lista Tramo_Proporcion(QWidget* forma, const QString& orientacion)
{
    QWidget* lista = forma->findChild<QWidget*>(QStringLiteral("Registros"));
    QWidget* marco = forma->findChild<QWidget*>(QStringLiteral("Mantenimiento"));
    if (!lista || !marco) return {};
    // Whatever their hints say, neither side is ever left narrower than this.
    constexpr int Menor = 600;
    Tramo_Lista r;
    int minimo_marco = 0;
    if (orientacion != QLatin1String("H")) {
        // The frame takes what the list leaves below it, less the gaps.
        r.espacio = Twips(forma->height()) - Twips(lista->y()) - 60;
        r.minimo = Twips(lista->minimumSizeHint().height());
        minimo_marco = Twips(marco->minimumSizeHint().height());
    } else {
        r.espacio = Twips(forma->width()) - 90;
        r.minimo = Twips(lista->minimumSizeHint().width());
        // A bar of the frame shows all its buttons.
        int minimo = marco->minimumSizeHint().width();
        // The bar's left offset is counted twice to leave the same margin at its right: a bar at
        // 10 that asks for 300 pixels needs 320.
        for (const QToolBar* barra : marco->findChildren<QToolBar*>())
            minimo = std::max(minimo, barra->sizeHint().width() + 2 * barra->mapTo(marco, QPoint(0, 0)).x());
        minimo_marco = Twips(minimo);
    }
    r.minimo = std::max(r.minimo, Menor);
    r.maximo = r.espacio - std::max(minimo_marco, Menor);
    // Where the form is too small for both whole, each keeps a part of it.
    if (r.maximo < r.minimo) r.minimo = r.maximo = std::max(r.maximo, std::min(r.minimo, r.espacio / 2));
    return r;
}

void Alinea_Ventanas(QMdiArea* area, Qt::Orientation orientacion)
{
    QList<QMdiSubWindow*> ventanas;
    // Stacking order ends with the topmost window, so prepending puts that one first, at the left
    // or the top.
    for (QMdiSubWindow* v : area->subWindowList(QMdiArea::StackingOrder))
        if (v->isVisible() && !v->isMinimized()) ventanas.prepend(v);
    if (ventanas.isEmpty()) return;
    const QRect zona = area->viewport()->rect();
    const int total = static_cast<int>(ventanas.size());
    const bool lado_a_lado = orientacion == Qt::Vertical;
    const int largo = lado_a_lado ? zona.width() : zona.height();
    for (int i = 0; i < total; ++i) {
        QMdiSubWindow* v = ventanas.at(i);
        // A maximised window returns to normal first, so that it can take its band.
        if (v->isMaximized()) v->showNormal();
        // Integer bands that together cover the whole area, whatever the division leaves over.
        const int desde = largo * i / total;
        // Each band ends where the next begins: 1000 pixels for three windows give 0 to 333, 333
        // to 666 and 666 to 1000.
        const int hasta = largo * (i + 1) / total;
        v->setGeometry(lado_a_lado ? QRect(desde, 0, hasta - desde, zona.height())
                                   : QRect(0, desde, zona.width(), hasta - desde));
    }
}
