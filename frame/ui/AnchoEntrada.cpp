#include "frame/ui/AnchoEntrada.h"

#include "frame/ui/Entradas.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace {

bool En_Capa(const QLayout* capa, const QWidget* w)
{
    if (!capa) return false;
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem* item = capa->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && En_Capa(item->layout(), w)) return true;
    }
    return false;
}

// Widens a box placed by hand up to what it needs, not over a sibling at its right nor past its
// parent.
void Ensancha(QWidget* w, int necesario, const QWidget* forma)
{
    QWidget* padre = w->parentWidget();
    if (!padre || w->width() >= necesario) return;
    const QRect g = w->geometry();
    int tope = std::min(padre->width(), padre->mapFrom(forma, QPoint(forma->width(), 0)).x()) - 2;
    for (QObject* o : padre->children()) {
        auto* otro = qobject_cast<QWidget*>(o);
        if (!otro || otro == w || !otro->isVisibleTo(padre) || otro->isWindow()) continue;
        const QRect r = otro->geometry();
        if (r.bottom() < g.top() || r.top() > g.bottom() || r.left() <= g.left()) continue;
        tope = std::min(tope, r.left() - 2);
    }
    const int ancho = std::min(necesario, tope - g.left() + 1);
    if (ancho > w->width()) w->resize(ancho, w->height());
}

int Ancho_Combo_Interno(const QComboBox* combo, const QString& eleccion)
{
    const QFontMetrics fm(combo->font());
    const int texto = fm.horizontalAdvance(eleccion);
    QStyleOptionComboBox opcion;
    opcion.initFrom(combo);
    opcion.editable = combo->isEditable();
    opcion.frame = combo->hasFrame();
    opcion.rect = QRect(0, 0, 1000, combo->height() > 0 ? combo->height() : combo->sizeHint().height());
    // What the style keeps for its arrow and frame around the text.
    const QRect campo = combo->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, combo);
    const int icono = combo->iconSize().width() + 4;
    // The style draws a fixed choice 1 px inside each side of its field.
    return texto + (1000 - campo.width()) + (combo->isEditable() ? 4 : 2) + (combo->count() > 0 && !combo->itemIcon(0).isNull() ? icono : 0);
}

}  // namespace

int Ancho_Combo(const QComboBox* combo) { return Ancho_Combo_Interno(combo, combo->currentText()); }

int Ancho_Combo_Opciones(const QComboBox* combo)
{
    int ancho = Ancho_Combo(combo);
    for (int i = 0; i < combo->count(); ++i) ancho = std::max(ancho, Ancho_Combo_Interno(combo, combo->itemText(i)));
    return ancho;
}

int Caracteres_Caja(const QLineEdit* caja)
{
    const int largo = Largo_Maximo(caja);
    if (largo <= 12) return largo;
    if (!caja->property("kvl_numero").toBool()) return 4;
    // A number of many decimals shows a million with all of them.
    return std::clamp(8 + caja->property("kvl_decimales").toInt(), 12, largo);
}

int Ancho_Caja(const QLineEdit* caja, int caracteres)
{
    const QFontMetrics fm(caja->font());
    const QMargins t = caja->textMargins(), c = caja->contentsMargins();
    const int marco = caja->hasFrame() ? 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja) : 0;
    const QString muestra = caja->inputMask().isEmpty() ? QString(caracteres, QLatin1Char('0')) : caja->displayText();
    // A free-text box (a note, a reason) scrolls what it holds past the start of it.
    const bool libre = Largo_Maximo(caja) > 12 && !caja->property("kvl_numero").toBool() && caja->inputMask().isEmpty();
    const QString texto = libre ? caja->displayText().left(30) : caja->displayText();
    return std::max(fm.horizontalAdvance(muestra), fm.horizontalAdvance(texto)) + 4 + 1 + t.left() + t.right()
           + c.left() + c.right() + marco;
}

namespace {

class AlComienzo : public QObject
{
public:
    AlComienzo(QObject* caja, std::function<void()> hacer) : QObject(caja), hacer_(std::move(hacer)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize || evento->type() == QEvent::FocusOut) hacer_();
        return false;
    }

private:
    std::function<void()> hacer_;
};

// A box filled by the form rather than typed in shows what it holds from its start: a code ahead
// of its name is what a person reads first. A text that fits keeps its cursor where typing would
// go on.
void Muestra_Comienzo(QLineEdit* caja)
{
    if (caja->property("kvl_comienzo").toBool()) return;
    caja->setProperty("kvl_comienzo", true);
    const auto al_comienzo = [caja] {
        if (caja->hasFocus() || caja->isModified() || caja->cursorPosition() == 0) return;
        const QMargins t = caja->textMargins(), c = caja->contentsMargins();
        const int marco = caja->hasFrame() ? 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja) : 0;
        const int hay = caja->width() - marco - t.left() - t.right() - c.left() - c.right() - 4;
        if (caja->fontMetrics().horizontalAdvance(caja->displayText()) > hay) caja->setCursorPosition(0);
    };
    QObject::connect(caja, &QLineEdit::textChanged, caja, al_comienzo);
    // Set again to the text it holds, a box moves its cursor to the end without a word of the text.
    QObject::connect(caja, &QLineEdit::cursorPositionChanged, caja, al_comienzo);
    // A text that fitted may not once the layout narrows the box, and a box left without typing
    // keeps the cursor its selection put at the end.
    caja->installEventFilter(new AlComienzo(caja, al_comienzo));
    // A drop-down's choice, set by the form or picked from its list, shows its start even while the
    // person is in the box.
    if (auto* combo = qobject_cast<QComboBox*>(caja->parentWidget()); combo && combo->lineEdit() == caja)
        QObject::connect(combo, &QComboBox::currentIndexChanged, caja, [combo] { Muestra_Comienzo_Combo(combo); });
    al_comienzo();
}

}  // namespace

void Ajusta_Entradas(QWidget* forma)
{
    for (QWidget* w : forma->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLineEdit*>(w); l && !qobject_cast<QAbstractSpinBox*>(l->parentWidget())) Muestra_Comienzo(l);
        int necesario = 0;
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            // A spin box's or drop-down's own text box follows its holder.
            if (qobject_cast<QAbstractSpinBox*>(l->parentWidget()) || qobject_cast<QComboBox*>(l->parentWidget())) continue;
            necesario = Ancho_Caja(l, Caracteres_Caja(l));
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            necesario = s->sizeHint().width();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            necesario = Ancho_Combo(c);
        } else {
            continue;
        }
        QWidget* padre = w->parentWidget();
        if (padre && En_Capa(padre->layout(), w)) {
            if (w->minimumWidth() >= necesario) continue;
            const int antes = w->minimumWidth();
            w->setMinimumWidth(necesario);
            // A holder placed by hand grows with its layout where there is room; where there is
            // none the box keeps its width rather than run out of its holder.
            for (QWidget* p = padre; p && p != forma; p = p->parentWidget()) {
                QWidget* arriba = p->parentWidget();
                if (arriba && En_Capa(arriba->layout(), p)) continue;
                // A tab set's pages grow it as a layout would: its least size is theirs. Widened
                // by hand, the pages would be put back by the tab set and tried again for ever.
                if (qobject_cast<QTabWidget*>(arriba) && qobject_cast<QStackedWidget*>(p)) continue;
                // A catalogue's detail frame is sized by the form from what its layout needs.
                if (p->objectName() == QLatin1String("Mantenimiento")) break;
                if (p->layout()) p->layout()->activate();
                const int pide = p->minimumSizeHint().width();
                Ensancha(p, pide, forma);
                if (p->width() < pide) w->setMinimumWidth(antes);
                break;
            }
        } else {
            Ensancha(w, necesario, forma);
        }
    }
}

int Ancho_Desplegable(const QComboBox* combo)
{
    const QAbstractItemView* vista = combo->view();
    const QFontMetrics letras(vista->font());
    int texto = 0;
    for (int i = 0; i < combo->count(); ++i) texto = std::max(texto, letras.horizontalAdvance(combo->itemText(i)));
    if (texto == 0) return 0;
    // The item's margins as the menu-like delegate draws them, the frame, and the scroll bar of a
    // long list.
    const int margen = 2 * vista->style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, vista)
                       + 2 * vista->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, vista) + 16;
    const int barra = combo->count() > combo->maxVisibleItems() ? vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista) : 0;
    const int icono = combo->iconSize().width() > 0 && !combo->itemIcon(0).isNull() ? combo->iconSize().width() + 4 : 0;
    const int delegado = vista->sizeHintForColumn(0);
    return std::max(texto + margen + icono, delegado) + barra + 2 * vista->frameWidth();
}

namespace {

// Widens each drop-down's pop-up as it shows.
class AnchoDesplegables final : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType() || !objeto->inherits("QComboBoxPrivateContainer")) return false;
        auto* marco = static_cast<QWidget*>(objeto);
        auto* combo = qobject_cast<QComboBox*>(marco->parentWidget());
        if (!combo) return false;
        // What the pop-up's own frame takes beside its list.
        const int necesario = Ancho_Desplegable(combo) + std::max(0, marco->width() - combo->view()->width());
        if (necesario <= marco->width()) return false;
        QRect g = marco->geometry();
        const QScreen* pantalla = combo->screen();
        const QRect zona = pantalla ? pantalla->availableGeometry() : QRect();
        g.setWidth(zona.isValid() ? std::min(necesario, zona.width()) : necesario);
        if (zona.isValid() && g.right() > zona.right()) g.moveRight(zona.right());
        if (zona.isValid() && g.left() < zona.left()) g.moveLeft(zona.left());
        marco->setGeometry(g);
        return false;
    }
};

}  // namespace

void Ensancha_Desplegables()
{
    static AnchoDesplegables* filtro = nullptr;
    if (filtro || !qApp) return;
    filtro = new AnchoDesplegables;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}
