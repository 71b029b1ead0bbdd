#include "tests/support/CabeVentana.h"

#include "frame/db/Entorno.h"
#include "frame/forms/FormaCatalogo.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "tests/support/CopiaFija.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/FuentesPrueba.h"
#include "tests/support/Principal.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEngine>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include <iostream>
#include <map>
#include <optional>

const std::vector<FuenteComun>& Fuentes_Comunes()
{
    static const std::vector<FuenteComun> fuentes = {
        {"fonts-dejavu-core", {"fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
        {"fonts-dejavu-core", {"fonts/truetype/dejavu/DejaVuSerif.ttf", "fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}},
        {"fonts-dejavu-core", {"fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"}},
        {"fonts-urw-base35", {"fonts/opentype/urw-base35/NimbusSans-Regular.otf", "fonts/opentype/urw-base35/NimbusSans-Bold.otf"}},
        {"fonts-droid-fallback", {"fonts/truetype/droid/DroidSansFallbackFull.ttf"}},
        {"fonts-noto-mono", {"fonts/truetype/noto/NotoMono-Regular.ttf"}},
    };
    return fuentes;
}

namespace {

QStringList Rutas_Fuente(const FuenteComun& fuente)
{
    QStringList rutas;
    for (const char* archivo : fuente.archivos) {
        const QString ruta = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QLatin1String(archivo));
        rutas << (ruta.isEmpty() ? Archivo_Fuente_Maquina(QLatin1String(archivo).mid(6)) : ruta);
    }
    return rutas;
}

}  // namespace

FuenteCaso::FuenteCaso(const FuenteComun& fuente) : FuenteCaso(Rutas_Fuente(fuente)) {}

FuenteCaso::FuenteCaso(const QStringList& archivos) : anterior_(QApplication::font())
{
    for (const QString& ruta : archivos) {
        if (ruta.isEmpty()) continue;
        const int id = QFontDatabase::addApplicationFont(ruta);
        if (id < 0) continue;
        ids_ << id;
        if (familia_.isEmpty()) familia_ = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (familia_.isEmpty()) return;
    for (const char* nombre : Familias_Formas) QFont::insertSubstitution(QLatin1String(nombre), familia_);
    QFont letra(familia_);
    letra.setPointSizeF(anterior_.pointSizeF());
    QApplication::setFont(letra);
    QApplication::processEvents();
}

FuenteCaso::~FuenteCaso()
{
    for (const char* nombre : Familias_Formas) QFont::removeSubstitutions(QLatin1String(nombre));
    QApplication::setFont(anterior_);
    for (int id : ids_) QFontDatabase::removeApplicationFont(id);
    QApplication::processEvents();
}

QString FuenteCaso::Familia_Resuelta(const char* nombre) { return QFontInfo(QFont(QLatin1String(nombre))).family(); }

std::vector<const FuenteComun*> Fuentes_Controles()
{
    const QString muestra = QStringLiteral("Características en nuevos clientes: Aceptar, Cancelar 1234567.89");
    std::vector<const FuenteComun*> r;
    int ancho_base = 0;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        const FuenteCaso caso(fuente);
        if (caso.Familia().isEmpty()) continue;
        const int ancho = QFontMetrics(QApplication::font()).horizontalAdvance(muestra);
        if (caso.Familia() == QLatin1String("DejaVu Sans")) {
            ancho_base = ancho;
            r.push_back(&fuente);
        } else if (ancho_base > 0 && ancho > ancho_base) {
            r.push_back(&fuente);
            break;
        }
    }
    return r;
}

QString Texto_Rect(const QRect& g) { return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()); }

// What keeps a window of the work area from fitting it, one line each; none when it fits.
namespace {

// The pinned copy of a form's bar: the window's scrolling frame's, or that of the part of the form
// that scrolls inside it (a detail beside its list) for a bar in that part; null when none.
QToolBar* Copia_Fija(const QToolBar* barra)
{
    // The innermost frame a bar scrolls in is the one that pins it.
    for (QWidget* p = barra->parentWidget(); p; p = p->parentWidget())
        if (auto* parte = qobject_cast<const AreaDesplazable*>(p)) return parte->Barra_Fija(barra);
    return nullptr;
}

// A pinned copy of a bar, which a scrolling part of a form lays in its own strip, outside what it
// scrolls.
bool Es_Copia_Fija(const QToolBar* barra)
{
    for (const QWidget* p = barra->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<const AreaDesplazable*>(p)) return !area->viewport()->isAncestorOf(barra);
    return false;
}

}  // namespace

QStringList Problemas_Ventana(const QMdiArea* area, const QMdiSubWindow* ventana)
{
    QStringList r;
    const auto texto = Texto_Rect;
    const QWidget* vista = area->viewport();
    const QRect libre = vista->rect();
    if (!libre.contains(ventana->geometry()))
        r << QStringLiteral("ventana %1 fuera del área %2").arg(texto(ventana->geometry()), texto(libre));
    // Its title drawn whole (the style elides it middle-out within its label) where the area would
    // give the window the width, a maximised window apart.
    if (!ventana->isMaximized() && !ventana->windowTitle().trimmed().isEmpty()) {
        const QRect etiqueta = Etiqueta_Titulo(ventana);
        QFont letra = QApplication::font("QMdiSubWindowTitleBar");
        letra.setBold(true);
        const QFontMetrics letras(letra);
        const QString titulo = ventana->windowTitle().trimmed();
        const int falta = letras.horizontalAdvance(titulo) + 14 - etiqueta.width();
        if (letras.elidedText(titulo, Qt::ElideMiddle, etiqueta.width() - 14) != titulo && ventana->width() + falta <= libre.width())
            r << QStringLiteral("título \"%1\" cortado en su ventana de %2 con %3 en el área").arg(titulo).arg(ventana->width()).arg(libre.width());
    }
    QWidget* forma = Forma_Hija(ventana);
    if (!forma) return r << QStringLiteral("sin forma");
    auto* desplazable = qobject_cast<const AreaDesplazable*>(ventana->widget());
    // The form is cut by nothing but its scrolling area.
    const QWidget* marco = desplazable ? static_cast<const QWidget*>(desplazable) : ventana;
    if (!desplazable && !marco->rect().contains(QRect(forma->mapTo(marco, QPoint(0, 0)), forma->size())))
        r << QStringLiteral("forma %1 cortada por su ventana %2").arg(texto(QRect(forma->mapTo(marco, QPoint(0, 0)), forma->size())),
                                                                      texto(marco->rect()));
    // Its least size: the one the form set itself, else the one it hints.
    const QSize pista = forma->minimumSizeHint();
    const QSize minimo(forma->minimumWidth() > 0 ? forma->minimumWidth() : pista.width(),
                       forma->minimumHeight() > 0 ? forma->minimumHeight() : pista.height());
    if (forma->width() < minimo.width() || forma->height() < minimo.height())
        r << QStringLiteral("forma %1x%2 menor que su mínimo %3x%4")
                 .arg(forma->width())
                 .arg(forma->height())
                 .arg(minimo.width())
                 .arg(minimo.height());
    // Every control of the form (outside lists and other scrolled views) inside the form.
    const QRect dentro = forma->rect();
    for (QWidget* w : forma->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(forma) || w->size().isEmpty()) continue;
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QLabel*>(w))
            continue;
        bool en_vista = false;
        for (QWidget* p = w->parentWidget(); p && p != forma; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QToolBar*>(p) || qobject_cast<QAbstractSpinBox*>(p)
                || qobject_cast<QComboBox*>(p))
                en_vista = true;
        if (en_vista || qobject_cast<QToolBar*>(w->parentWidget())) continue;
        const QRect g(w->mapTo(forma, QPoint(0, 0)), w->size());
        if (!dentro.contains(g))
            r << QStringLiteral("%1 \"%2\" %3 fuera de la forma %4")
                     .arg(w->objectName(),
                          qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                          : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                              : QString(),
                          texto(g), texto(dentro));
    }
    // Every command of a bar shown: a button of its own or of the pinned copy, in the area and on top.
    QWidget* principal = const_cast<QMdiArea*>(area)->window();
    // Why a button is out of sight; "" when it is in sight.
    const auto fuera = [&](QWidget* boton) -> QString {
        if (!boton) return QStringLiteral("sin botón");
        if (!boton->isVisible()) return QStringLiteral("oculto (desborde de la barra)");
        const QRect g(boton->mapTo(vista, QPoint(0, 0)), boton->size());
        if (!libre.contains(g)) return QStringLiteral("en ") + texto(g) + QStringLiteral(" fuera del área");
        QWidget* arriba = principal->childAt(boton->mapTo(principal, boton->rect().center()));
        if (arriba != boton && !boton->isAncestorOf(arriba))
            return QStringLiteral("tapado por ") + (arriba ? QLatin1String(arriba->metaObject()->className()) + QLatin1Char(' ') + arriba->objectName() : QString());
        return {};
    };
    for (QToolBar* barra : forma->findChildren<QToolBar*>()) {
        if (!barra->isVisibleTo(forma) || Es_Copia_Fija(barra)) continue;
        QToolBar* fija = Copia_Fija(barra);
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QString propio = fuera(barra->widgetForAction(a));
            const QString copia = fija ? fuera(fija->widgetForAction(a)) : QStringLiteral("sin copia fija");
            if (!propio.isEmpty() && !copia.isEmpty())
                r << QStringLiteral("orden \"%1\" de %2 fuera de la vista: %3; su copia: %4").arg(a->text(), barra->objectName(), propio, copia);
        }
    }
    return r;
}

namespace {

// The widget a press at a point of the main window reaches; the press and its release are kept
// from it, so nothing runs and the form stays as it was.
class Pulsacion final : public QObject {
public:
    Pulsacion() { qApp->installEventFilter(this); }
    ~Pulsacion() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> receptor;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (!objeto->isWidgetType()
            || (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease && tipo != QEvent::MouseButtonDblClick))
            return false;
        if (tipo == QEvent::MouseButtonPress && !receptor) receptor = static_cast<QWidget*>(objeto);
        return true;
    }
};

// The command of the bar's button a widget is part of; null when it is part of none.
QAction* Orden_De(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* boton = qobject_cast<QToolButton*>(w); boton && qobject_cast<QToolBar*>(boton->parentWidget()))
            return boton->defaultAction();
    return nullptr;
}

// Whether a widget belongs to a command bar other than the one given, or to the strip a pinned copy
// sits in.
bool De_Otra_Barra(QWidget* w, const QToolBar* propia)
{
    for (; w; w = w->parentWidget()) {
        if (auto* barra = qobject_cast<QToolBar*>(w)) return barra != propia;
        if (w->objectName().startsWith(QLatin1String("Banda_"))) return true;
    }
    return false;
}

// Where a bar's button draws its picture and its caption, in the button, as the style lays them.
std::vector<std::pair<QString, QRect>> Zonas_Boton(const QToolButton* boton)
{
    std::vector<std::pair<QString, QRect>> zonas;
    const int marco = boton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, boton);
    const QRect r = boton->rect().adjusted(marco, marco, -marco, -marco);
    Qt::ToolButtonStyle estilo = boton->toolButtonStyle();
    if (estilo == Qt::ToolButtonFollowStyle)
        estilo = static_cast<Qt::ToolButtonStyle>(boton->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, boton));
    const bool imagen = !boton->icon().isNull() && estilo != Qt::ToolButtonTextOnly;
    const bool texto = !boton->text().isEmpty() && (estilo != Qt::ToolButtonIconOnly || !imagen);
    const QSize icono = boton->iconSize().boundedTo(r.size());
    const QSize letras = QFontMetrics(boton->font()).size(Qt::TextShowMnemonic, boton->text());
    const auto en = [](Qt::Alignment alineacion, QSize tamano, const QRect& area) {
        return QStyle::alignedRect(Qt::LeftToRight, alineacion, tamano.boundedTo(area.size()), area);
    };
    if (imagen && texto && estilo == Qt::ToolButtonTextUnderIcon) {
        QRect p = r;
        p.setHeight(icono.height() + 4);
        zonas.emplace_back(QStringLiteral("imagen"), en(Qt::AlignCenter, icono, p));
        zonas.emplace_back(QStringLiteral("leyenda"), en(Qt::AlignCenter, letras, r.adjusted(0, p.height() - 1, 0, -1)));
    } else if (imagen && texto) {
        QRect p = r;
        p.setWidth(icono.width() + 4);
        zonas.emplace_back(QStringLiteral("imagen"), en(Qt::AlignCenter, icono, p));
        zonas.emplace_back(QStringLiteral("leyenda"), en(Qt::AlignLeft | Qt::AlignVCenter, letras, r.adjusted(p.width(), 0, 0, 0)));
    } else if (imagen) {
        zonas.emplace_back(QStringLiteral("imagen"), en(Qt::AlignCenter, icono, r));
    } else if (texto) {
        zonas.emplace_back(QStringLiteral("leyenda"), en(Qt::AlignCenter, letras, r));
    }
    return zonas;
}

}  // namespace

QStringList Problemas_Barras(QMdiArea* area, QMdiSubWindow* ventana)
{
    QStringList r;
    QWidget* forma = Forma_Hija(ventana);
    if (!forma) return r;
    QWidget* principal = area->window();
    std::vector<QToolBar*> barras;
    for (QToolBar* barra : forma->findChildren<QToolBar*>()) {
        if (Es_Copia_Fija(barra)) continue;
        barras.push_back(barra);
        if (QToolBar* fija = Copia_Fija(barra)) barras.push_back(fija);
    }
    // How many times each command of a bar is in sight, the original's and its pinned copy's.
    std::map<std::pair<const QToolBar*, const QAction*>, int> vistas;
    for (QToolBar* barra : barras) {
        if (!barra->isVisible()) continue;
        const QToolBar* propia = barra;
        for (QToolBar* b : forma->findChildren<QToolBar*>())
            if (Copia_Fija(b) == barra) propia = b;
        for (QToolButton* boton : barra->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            QAction* orden = boton->defaultAction();
            if (!orden || orden->isSeparator() || !boton->isVisible()) continue;
            bool contado = false;
            for (const auto& [que, zona] : Zonas_Boton(boton)) {
                if (zona.isEmpty()) continue;
                const QString nombre = QStringLiteral("%1 de \"%2\" en %3").arg(que, orden->text(), barra->objectName());
                // The centre and four points about it.
                const int dx = zona.width() / 4, dy = zona.height() / 4;
                const QPoint c = zona.center();
                const QPoint puntos[] = {c, c + QPoint(-dx, -dy), c + QPoint(dx, -dy), c + QPoint(-dx, dy), c + QPoint(dx, dy)};
                bool vista = false, centro = false;
                QString tapada;
                for (const QPoint& p : puntos) {
                    QWidget* arriba = principal->childAt(boton->mapTo(principal, p));
                    if (arriba == boton || boton->isAncestorOf(arriba)) {
                        vista = true;
                        centro = centro || p == c;
                        continue;
                    }
                    QAction* otra = Orden_De(arriba);
                    if (otra && otra != orden) tapada = QStringLiteral("la orden \"") + otra->text() + QLatin1Char('"');
                    else if (tapada.isEmpty() && De_Otra_Barra(arriba, barra)) tapada = QStringLiteral("otra barra");
                }
                if (vista && !tapada.isEmpty()) r << nombre + QStringLiteral(" asoma bajo ") + tapada;
                if (!centro) continue;
                if (!contado && ++vistas[{propia, orden}] == 2)
                    r << QStringLiteral("la orden \"%1\" de %2 se ve dos veces").arg(orden->text(), propia->objectName());
                contado = true;
                Pulsacion pulsacion;
                QTest::mouseClick(principal->windowHandle(), Qt::LeftButton, {}, boton->mapTo(principal, c));
                QAction* corre = Orden_De(pulsacion.receptor);
                if (corre == orden) continue;
                const QString destino = corre ? QStringLiteral("\"%1\"").arg(corre->text())
                                              : QStringLiteral("ninguna orden (%1)")
                                                    .arg(pulsacion.receptor ? QLatin1String(pulsacion.receptor->metaObject()->className())
                                                                            : QLatin1String("nada"));
                r << nombre + QStringLiteral(" pulsada lleva a ") + destino;
            }
        }
    }
    return r;
}

namespace {

// Controls of a form, for the overlap and cut text checks: not the parts of compound widgets,
// lists and bars.
bool Es_Control(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QTabWidget*>(w);
}

bool Parte_De_Compuesto(const QWidget* w, const QWidget* forma)
{
    for (const QWidget* p = w->parentWidget(); p && p != forma; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QToolBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QComboBox*>(p) || qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

QString Texto_Control(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

QString Nombre_Control(const QWidget* w)
{
    const QString texto = Texto_Control(w);
    return QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
           + (texto.isEmpty() ? QString() : QStringLiteral(" \"") + texto + QLatin1Char('"'));
}

// The size a label's text takes inside its margins.
QSize Tamano_Texto(const QLabel* l)
{
    const QMargins m = l->contentsMargins();
    QSize pista = l->sizeHint() - QSize(m.left() + m.right(), m.top() + m.bottom());
    if (!l->wordWrap()) {
        // Blanks on the side its alignment lets go carry nothing.
        const QString texto = l->text();
        if (l->textFormat() == Qt::PlainText || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(texto))) {
            const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
            qsizetype desde = 0, hasta = texto.size();
            if (!(a & Qt::AlignLeft))
                while (desde < hasta && texto.at(desde).isSpace()) ++desde;
            if (!(a & Qt::AlignRight))
                while (hasta > desde && texto.at(hasta - 1).isSpace()) --hasta;
            const QFontMetrics letras(l->font());
            pista.rwidth() -= letras.horizontalAdvance(texto) - letras.horizontalAdvance(texto.mid(desde, hasta - desde));
        }
        return pista;
    }
    const QRect cr = l->contentsRect();
    return {cr.width(), l->heightForWidth(l->width()) - m.top() - m.bottom()};
}

// What of a control is seen or takes a click, in the form: a label without a background its
// text, a check box its box and caption, the others all of them.
QRect Rect_Visible(const QWidget* w, const QWidget* forma)
{
    QRect r = w->rect();
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->autoFillBackground() && !l->text().isEmpty() && l->pixmap().isNull()) {
        const QRect cr = l->contentsRect();
        r = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                Tamano_Texto(l).boundedTo(cr.size()), cr);
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        r.setWidth(std::min(r.width(), w->sizeHint().width()));
    }
    return r.translated(w->mapTo(forma, QPoint(0, 0)));
}

const QRegularExpression& Numero()
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\$?\\s?[0-9][0-9.,]*\\s*%?\\s*$"));
    return numero;
}

// A date, with its time where it has one.
const QRegularExpression& Fecha()
{
    static const QRegularExpression fecha(QStringLiteral("^\\s*[0-9]{1,4}[/-][0-9]{1,2}[/-][0-9]{1,4}( [0-9]{1,2}:[0-9]{2}(:[0-9]{2})?)?\\s*$"));
    return fecha;
}

// A state as the lists show it: its letter, a colon and its name ("R: Parcialmente facturado").
const QRegularExpression& Estado()
{
    static const QRegularExpression estado(QStringLiteral("^[A-Z]: \\S"));
    return estado;
}

// What a cell's text needs of its column as an item view draws it: the view lays the text out in
// fractions of a pixel and elides it when wider even by a fraction, inside the style's text margin
// on each side and, in a table drawing its grid, left of the grid line at the cell's right end.
int Margen_Celda(const QAbstractItemView* v)
{
    auto* tabla = qobject_cast<const QTableView*>(v);
    return 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1) + (tabla && tabla->showGrid() ? 1 : 0);
}
int Ancho_Dibujado(const QFont& letra, const QString& texto)
{
    return static_cast<int>(std::ceil(QFontMetricsF(letra).horizontalAdvance(texto)));
}

void Revisa_Vista(const QAbstractItemView* v, const QString& nombre, QStringList& r)
{
    const QAbstractItemModel* modelo = v->model();
    if (!modelo) return;
    auto* tabla = qobject_cast<const QTableView*>(v);
    auto* arbol = qobject_cast<const QTreeView*>(v);
    if (!tabla && !arbol) return;
    const QHeaderView* h = tabla ? tabla->horizontalHeader() : arbol->header();
    const int margen_titulo = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const int margen_celda = Margen_Celda(v);
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
        const int ancho = h->sectionSize(c) - (arbol && h->visualIndex(c) == 0 ? arbol->indentation() * (arbol->rootIsDecorated() ? 1 : 0) : 0);
        if (h->isVisible()) {
            const QString titulo = modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QFont letra = h->font();
            if (const QVariant f = modelo->headerData(c, Qt::Horizontal, Qt::FontRole); f.isValid()) letra = f.value<QFont>();
            int necesario = 0;
            for (const QString& linea : titulo.split(QLatin1Char('\n')))
                necesario = std::max(necesario, QFontMetrics(letra).horizontalAdvance(linea.trimmed()));
            if (!titulo.trimmed().isEmpty() && necesario + margen_titulo > h->sectionSize(c))
                r << QStringLiteral("%1: título \"%2\" cortado (%3 de %4)").arg(nombre, titulo).arg(h->sectionSize(c)).arg(necesario + margen_titulo);
        }
        for (int f = 0; f < std::min(modelo->rowCount(), 200); ++f) {
            const QModelIndex i = modelo->index(f, c);
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (texto.isEmpty() || (!Numero().match(texto).hasMatch() && !Fecha().match(texto).hasMatch() && !(arbol && Estado().match(texto).hasMatch())))
                continue;
            QFont letra = v->font();
            if (const QVariant fv = i.data(Qt::FontRole); fv.isValid()) letra = fv.value<QFont>();
            const int necesario = Ancho_Dibujado(letra, texto) + margen_celda;
            if (necesario > ancho) {
                r << QStringLiteral("%1: \"%2\" cortado en la columna \"%3\" (%4 de %5)")
                         .arg(nombre, texto, modelo->headerData(c, Qt::Horizontal).toString())
                         .arg(ancho)
                         .arg(necesario);
                break;
            }
        }
    }
    // A grid's column of money holds a million with its cents, when its digits allow one.
    if (auto* grid = qobject_cast<const Grid*>(v))
        for (int c = 1; c <= grid->MaxCols(); ++c) {
            const Formato_Celda f = grid->Formato_Columna(c);
            if (grid->Columna_Oculta(c) || h->sectionSize(c - 1) <= 0 || f.tipo != Celda_Numero || f.decimales != 2
                || (f.digitos > 0 && f.digitos < 7))
                continue;
            const QString millon = f.separador_miles ? QStringLiteral("1,000,000.00") : QStringLiteral("1000000.00");
            const int necesario = Ancho_Dibujado(grid->font(), millon) + margen_celda;
            if (necesario > h->sectionSize(c - 1))
                r << QStringLiteral("%1: un millón \"%2\" no cabe en la columna \"%3\" (%4 de %5)")
                         .arg(nombre, millon, grid->Celda_Texto(c, 0))
                         .arg(h->sectionSize(c - 1))
                         .arg(necesario);
        }
    // A grid's codes and units (one word in a column as long as a code) are whole: a code cut
    // short reads as another.
    static const QRegularExpression blanco(QStringLiteral("\\s"));
    if (auto* grid = qobject_cast<const Grid*>(v))
        for (int c = 1; c <= grid->MaxCols(); ++c) {
            if (grid->Columna_Oculta(c) || h->sectionSize(c - 1) <= 0) continue;
            for (int f = 1; f <= std::min(grid->MaxRows(), 200); ++f) {
                const Formato_Celda formato = grid->Formato(c, f);
                const QString codigo = grid->Celda_Texto(c, f).trimmed();
                if (formato.tipo != Celda_Edicion || formato.clave || formato.largo_maximo <= 0 || formato.largo_maximo > 30
                    || codigo.isEmpty() || codigo.contains(blanco))
                    continue;
                const int necesario = Ancho_Dibujado(grid->font(), codigo) + margen_celda;
                if (necesario > h->sectionSize(c - 1)) {
                    r << QStringLiteral("%1: código \"%2\" cortado en la columna \"%3\" (%4 de %5)")
                             .arg(nombre, codigo, grid->Celda_Texto(c, 0))
                             .arg(h->sectionSize(c - 1))
                             .arg(necesario);
                    break;
                }
            }
        }
    // A grid that keeps one column in sight as it scrolls sideways keeps its rows' titles there:
    // each shown whole.
    if (auto* grid = qobject_cast<const Grid*>(v); grid && grid->Columnas_Congeladas() == 1 && !h->isSectionHidden(0)) {
        for (int f = 1; f <= std::min(grid->MaxRows(), 200); ++f) {
            QString titulo = grid->Celda_Texto(1, f);
            while (!titulo.isEmpty() && titulo.back().isSpace()) titulo.chop(1);
            const int necesario = Ancho_Dibujado(grid->font(), titulo) + margen_celda;
            if (!titulo.isEmpty() && necesario > h->sectionSize(0))
                r << QStringLiteral("%1: título de fila \"%2\" cortado (%3 de %4)").arg(nombre, titulo).arg(h->sectionSize(0)).arg(necesario);
        }
    }
}

// A grid's cells (but the rows' titles it keeps in sight, which Revisa_Vista looks at) whose text,
// or one of the choices of its drop-down list, is wider than its column: a drop-down's arrow
// stands over the cell's right end.
void Revisa_Celdas(const Grid* grid, const QString& nombre, QStringList& r)
{
    const int margen_celda = Margen_Celda(grid);
    for (int c = grid->Columnas_Congeladas() + 1; c <= grid->MaxCols(); ++c) {
        const int ancho = grid->columnWidth(c - 1);
        if (grid->Columna_Oculta(c) || ancho <= 0) continue;
        for (int f = 1; f <= std::min(grid->MaxRows(), 200); ++f) {
            const Formato_Celda formato = grid->Formato(c, f);
            const bool lista = formato.tipo == Celda_Combo;
            const int flecha = lista && !formato.bloqueada ? std::min(grid->rowHeight(f - 1), ancho) : 0;
            QFont letra = grid->font();
            if (const QVariant fv = grid->model()->index(f - 1, c - 1).data(Qt::FontRole); fv.isValid()) letra = fv.value<QFont>();
            for (const QString& texto : QStringList{grid->Celda_Texto(c, f)} + (lista ? grid->Lista_Combo(c, f) : QStringList())) {
                const int necesario = Ancho_Dibujado(letra, texto.trimmed()) + margen_celda + flecha;
                if (!texto.trimmed().isEmpty() && necesario > ancho) {
                    r << QStringLiteral("%1: celda \"%2\" cortada en la columna \"%3\" (%4 de %5)")
                             .arg(nombre, texto.trimmed(), grid->Celda_Texto(c, 0))
                             .arg(ancho)
                             .arg(necesario);
                    break;
                }
            }
        }
    }
}

// The width an input's text area has, and the text it must show whole: what it holds, its mask, a
// code as long as its length allows (codes are short: longer limits are free text) and at least a
// few digits; "" when it fits. A free-text box scrolls what is longer than a name (a path, a
// note): it must show the first thirty characters of what it holds, not all of it.
QString Entrada_Angosta(QWidget* w)
{
    const QFontMetrics fm(w->font());
    const auto falta = [&](int hay, const QString& texto) -> QString {
        const int necesario = fm.horizontalAdvance(texto);
        if (necesario <= hay) return {};
        return QStringLiteral("\"%1\" necesita %2 y tiene %3").arg(texto).arg(necesario).arg(hay);
    };
    // A box a person is not typing in shows what it holds from its start.
    const auto Sin_Comienzo = [&](const QLineEdit* l, int hay) -> QString {
        if (l->hasFocus() || fm.horizontalAdvance(l->displayText().left(l->cursorPosition())) <= hay) return {};
        return QStringLiteral("\"%1\" desplazado: no muestra su comienzo").arg(l->displayText());
    };
    const auto caja = [&](const QLineEdit* l, int hay) -> QString {
        const QMargins m = l->textMargins();
        hay -= m.left() + m.right() + 4;
        const int largo = Largo_Maximo(l);
        const bool libre = largo > 12 && !l->property("kvl_numero").toBool() && l->inputMask().isEmpty();
        QStringList textos{libre ? l->displayText().left(30) : l->displayText()};
        if (l->inputMask().isEmpty()) textos << QString(std::min(largo, largo <= 12 ? largo : 4), QLatin1Char('0'));
        for (const QString& texto : textos)
            if (const QString r = falta(hay, texto); !r.isEmpty()) return r;
        return Sin_Comienzo(l, hay);
    };
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        const int marco = l->hasFrame() ? 2 * l->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, l) : 0;
        const QMargins m = l->contentsMargins();
        return caja(l, l->width() - marco - m.left() - m.right());
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        const QLineEdit* l = s->findChild<QLineEdit*>();
        return l ? caja(l, l->width()) : QString();
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->currentText().isEmpty()) return {};
        QStyleOptionComboBox opcion;
        opcion.initFrom(c);
        opcion.editable = c->isEditable();
        opcion.frame = c->hasFrame();
        opcion.currentText = c->currentText();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c);
        const int icono = c->itemIcon(c->currentIndex()).isNull() ? 0 : c->iconSize().width() + 4;
        // The style draws a fixed choice 1 px inside each side of its field.
        const int hay = campo.width() - icono - (c->isEditable() ? 4 : 2);
        if (const QString r = falta(hay, c->currentText()); !r.isEmpty()) return r;
        return c->lineEdit() ? Sin_Comienzo(c->lineEdit(), hay) : QString();
    }
    return {};
}

// How many whole rows a list or grid shows, and the fewest it must show: a form's record list a
// few, a grid of lines two (one when it is a single row that is all there is); -1 when nothing is
// asked of it.
std::pair<int, int> Filas_Vistas(const QAbstractItemView* v)
{
    const QAbstractItemModel* modelo = v->model();
    if (!modelo || v->viewport()->height() <= 0) return {0, -1};
    int alto = 0, minimo = -1;
    if (auto* arbol = qobject_cast<const QTreeView*>(v); arbol && v->objectName() == QLatin1String("Registros")) {
        alto = modelo->rowCount() > 0 ? arbol->visualRect(modelo->index(0, 0)).height() : 0;
        if (alto <= 0) alto = std::max(v->fontMetrics().height() + 2, arbol->sizeHintForRow(0));
        minimo = 3;
    } else if (auto* tabla = qobject_cast<const QTableView*>(v)) {
        alto = modelo->rowCount() > 0 ? tabla->rowHeight(0) : tabla->verticalHeader()->defaultSectionSize();
        minimo = modelo->rowCount() == 1 && tabla->verticalScrollBar()->maximum() == 0 ? 1 : 2;
    }
    if (alto <= 0) return {0, -1};
    return {v->viewport()->height() / alto, minimo};
}

// A drop-down's pop-up, opened, narrower than its longest choice: "" when every choice shows whole.
QString Desplegable_Angosto(QComboBox* c)
{
    const QFontMetrics letras(c->view()->font());
    int texto = 0;
    QString larga;
    for (int i = 0; i < c->count(); ++i)
        if (const int ancho = letras.horizontalAdvance(c->itemText(i)); ancho > texto) {
            texto = ancho;
            larga = c->itemText(i);
        }
    // A pop-up is never narrower than its box.
    if (texto == 0 || texto + 8 <= c->width() - 30) return {};
    // The pop-up takes the activation while it is open: the window that had it gets it back.
    QWidget* activa = QApplication::activeWindow();
    c->showPopup();
    QAbstractItemView* vista = c->view();
    const int hay = vista->viewport()->width();
    const int necesario = std::max(texto + 8, vista->sizeHintForColumn(0));
    c->hidePopup();
    if (activa) {
        activa->activateWindow();
        QApplication::processEvents();
    }
    if (necesario <= hay) return {};
    return QStringLiteral("lista desplegada de %1 para \"%2\" que necesita %3").arg(hay).arg(larga).arg(necesario);
}

// Whether a widget laid over one of a form's controls (from inside the form or from the frame it
// scrolls in) paints over it: a control, a filled background or a drawn frame. A bare holder lets it
// show through.
bool Pinta_Encima(QWidget* arriba, const QWidget* control, const QWidget* forma)
{
    for (QWidget* w = arriba; w && w != forma && !w->isAncestorOf(control); w = w->parentWidget()) {
        if (Es_Control(w) || w->autoFillBackground()) return true;
        if (auto* f = qobject_cast<QFrame*>(w); f && f->frameShape() != QFrame::NoFrame) return true;
    }
    return false;
}

// Keeps the texts a widget draws, and nothing else: whether a caption was drawn whole or elided
// is told by what was drawn, whatever style or margins drew it.
class TextosDibujados final : public QPaintDevice {
public:
    explicit TextosDibujados(QSize tamano) : tamano_(tamano) {}
    QPaintEngine* paintEngine() const override { return &motor_; }
    // In the order drawn, run after run: a font lacking a glyph (a space) has it drawn in a run of
    // another font, so the runs are joined as they are.
    QString Textos() const { return motor_.textos.join(QString()); }
    // Whether a run was drawn, in part or whole, beyond the left or right edge.
    bool Fuera_De_Los_Bordes() const
    {
        return std::any_of(motor_.zonas.begin(), motor_.zonas.end(),
                           [&](const QRectF& z) { return z.left() < -0.5 || z.right() > tamano_.width() + 0.5; });
    }

protected:
    int metric(PaintDeviceMetric medida) const override
    {
        switch (medida) {
        case PdmWidth: return tamano_.width();
        case PdmHeight: return tamano_.height();
        case PdmWidthMM: return tamano_.width() * 254 / 960;
        case PdmHeightMM: return tamano_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 96;  // the resolutions
        }
    }

private:
    struct Motor final : QPaintEngine {
        Motor() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& estado) override
        {
            if (estado.state() & DirtyTransform) transformacion = estado.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            textos << item.text();
            zonas << transformacion.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        }
        Type type() const override { return User; }
        QStringList textos;
        QList<QRectF> zonas;
        QTransform transformacion;
    };
    QSize tamano_;
    mutable Motor motor_;
};

}  // namespace

QStringList Modulos_Cortados(QWidget* principal)
{
    QStringList r;
    // What a button drew, when its caption is not drawn whole inside it.
    const auto cortado = [](QAbstractButton* boton) -> std::optional<QString> {
        TextosDibujados dibujo(boton->size());
        boton->render(&dibujo);
        const QString leyenda = QString(boton->text()).remove(QLatin1Char('&'));
        if (dibujo.Textos().contains(leyenda) && !dibujo.Fuera_De_Los_Bordes()) return std::nullopt;
        return dibujo.Textos();
    };
    for (const QToolBox* paginas : principal->findChildren<QToolBox*>()) {
        for (QAbstractButton* pestana : paginas->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!pestana->isVisible()) continue;
            if (const auto dibujado = cortado(pestana))
                r << QStringLiteral("módulo \"%1\" cortado (dibujado \"%2\", %3 px)")
                         .arg(QString(pestana->text()).remove(QLatin1Char('&')), *dibujado)
                         .arg(pestana->width());
        }
        // The open page's options, each caption whole, and the page no wider than its view.
        const QScrollArea* marco = nullptr;
        for (const QScrollArea* m : paginas->findChildren<QScrollArea*>())
            if (m->isVisible() && m->widget()) marco = m;
        if (!marco) continue;
        if (marco->widget()->minimumSizeHint().width() > marco->viewport()->width())
            r << QStringLiteral("página \"%1\" de módulos se desplaza a lo ancho (%2 de %3)")
                     .arg(marco->widget()->objectName())
                     .arg(marco->viewport()->width())
                     .arg(marco->widget()->minimumSizeHint().width());
        for (QAbstractButton* opcion : marco->widget()->findChildren<QAbstractButton*>())
            if (opcion->isVisible())
                if (const auto dibujado = cortado(opcion))
                    r << QStringLiteral("opción \"%1\" de módulos cortada (dibujado \"%2\", %3 px)")
                             .arg(QString(opcion->text()).remove(QLatin1Char('&')), *dibujado)
                             .arg(opcion->width());
    }
    return r;
}

QStringList Filas_Documento(const QMdiArea* area, const QMdiSubWindow* ventana)
{
    constexpr int Filas = 8;
    QWidget* forma = Forma_Hija(ventana);
    if (!forma || !forma->findChild<QWidget*>(QStringLiteral("Filtros"))) return {};
    auto* lista = forma->findChild<QTreeView*>(QStringLiteral("Registros"));
    QWidget* marco = forma->findChild<QWidget*>(QStringLiteral("Mantenimiento"));
    if (!lista || !marco || !lista->isVisibleTo(forma)) return {};
    const auto [vistas, minimo] = Filas_Vistas(lista);
    if (minimo < 0 || vistas >= Filas) return {};
    const int alto_fila = lista->model()->rowCount() > 0 ? lista->visualRect(lista->model()->index(0, 0)).height()
                                                          : std::max(lista->fontMetrics().height() + 2, lista->sizeHintForRow(0));
    const int libre = std::max(0, area->contentsRect().height() - ventana->geometry().bottom() - 1)
                      + std::max(0, marco->height() - marco->minimumSizeHint().height());
    const int falta = (Filas - vistas) * alto_fila - lista->viewport()->height() % std::max(alto_fila, 1);
    if (libre < falta) return {};
    return {QStringLiteral("la lista muestra %1 filas enteras de %2, con %3 px libres en el área y el detalle").arg(vistas).arg(Filas).arg(libre)};
}

QStringList Filas_Grid(const QMdiArea* area, const QMdiSubWindow* ventana)
{
    constexpr int Filas = 8;
    QWidget* forma = Forma_Hija(ventana);
    QWidget* marco = forma ? forma->findChild<QWidget*>(QStringLiteral("Mantenimiento")) : nullptr;
    if (!marco || !marco->isVisibleTo(forma) || qobject_cast<const AreaDesplazable*>(ventana->widget())) return {};
    const int libre = std::max(0, area->contentsRect().height() - ventana->geometry().bottom() - 1);
    QStringList r;
    for (const Grid* grid : marco->findChildren<Grid*>()) {
        if (!grid->isVisibleTo(forma) || grid->rowCount() == 0) continue;
        const auto [vistas, minimo] = Filas_Vistas(grid);
        if (minimo < 0 || vistas >= Filas) continue;
        const int falta = grid->Alto_Filas(Filas) - grid->height();
        if (libre >= falta)
            r << QStringLiteral("%1 muestra %2 filas enteras de %3, con %4 px libres bajo su ventana")
                     .arg(Nombre_Control(grid)).arg(vistas).arg(Filas).arg(libre);
    }
    return r;
}

QStringList Grid_Ancho_Libre(const QMdiArea* area, const QMdiSubWindow* ventana)
{
    // Less than this is the margins a layout keeps.
    constexpr int Holgura = 8;
    QWidget* forma = Forma_Hija(ventana);
    if (!forma) return {};
    const int fuera = std::max(0, area->contentsRect().width() - ventana->geometry().right() - 1);
    QStringList r;
    for (const Grid* grid : forma->findChildren<Grid*>()) {
        const QScrollBar* barra = grid->horizontalScrollBar();
        if (!grid->isVisibleTo(forma) || barra->maximum() <= 0 || !barra->isVisibleTo(grid)) continue;
        // The width its frames leave unused to its right, each inside its own margins.
        int dentro = 0;
        for (const QWidget* hijo = grid; hijo != forma && hijo->parentWidget(); hijo = hijo->parentWidget()) {
            const QWidget* marco = hijo->parentWidget();
            // A scrolling holder's bar is not room its view could take.
            if (auto* holder = qobject_cast<const QAbstractScrollArea*>(marco); holder && holder->viewport() == hijo) continue;
            const int margen = marco->layout() ? marco->layout()->contentsMargins().right() : 0;
            dentro += std::max(0, marco->contentsRect().right() - margen - hijo->geometry().right());
            if (marco == forma) break;
        }
        if (fuera + dentro >= Holgura)
            r << QStringLiteral("%1 se desplaza %2 px a lo ancho con %3 px libres a su derecha en el área y %4 en su forma")
                     .arg(Nombre_Control(grid)).arg(barra->maximum()).arg(fuera).arg(dentro);
    }
    return r;
}

QStringList Celdas_Cortadas(QWidget* forma)
{
    QStringList r;
    for (const Grid* grid : forma->findChildren<Grid*>())
        if (grid->isVisibleTo(forma)) Revisa_Celdas(grid, Nombre_Control(grid), r);
    return r;
}

QStringList Problemas_Controles(QWidget* forma)
{
    QStringList r;
    std::vector<std::pair<QWidget*, QRect>> controles;
    for (QWidget* w : forma->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(forma) || w->size().isEmpty() || !Es_Control(w) || Parte_De_Compuesto(w, forma)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && qobject_cast<QToolBar*>(b->parentWidget())) continue;
        controles.emplace_back(w, Rect_Visible(w, forma));
        // Its text whole.
        const QFontMetrics fm(w->font());
        QString cortado;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            // Its text with the frame and margins about it.
            const QSize necesario = Tamano_Texto(l) + l->size() - l->contentsRect().size(), hay = l->size();
            if (necesario.width() > hay.width() || necesario.height() > hay.height() + 2)
                cortado = QStringLiteral("%1x%2 de %3x%4").arg(hay.width()).arg(hay.height()).arg(necesario.width()).arg(necesario.height());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            const QSize necesario = w->sizeHint();
            if (!static_cast<QAbstractButton*>(w)->text().isEmpty() && (w->width() < necesario.width() || w->height() + 2 < fm.height()))
                cortado = QStringLiteral("%1x%2 de %3x%4").arg(w->width()).arg(w->height()).arg(necesario.width()).arg(necesario.height());
        } else if (auto* p = qobject_cast<QPushButton*>(w); p && !p->text().isEmpty()) {
            const int borde = p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, p) + 2;
            const int icono = p->icon().isNull() ? 0 : p->iconSize().width() + 4;
            const QSize letras = fm.size(Qt::TextShowMnemonic, p->text());
            if (letras.width() + icono + 2 * borde > p->width() || letras.height() + 2 > p->height())
                cortado = QStringLiteral("%1x%2 de %3x%4").arg(p->width()).arg(p->height()).arg(letras.width() + icono + 2 * borde).arg(letras.height() + 2);
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().trimmed().isEmpty()) {
            QFont letra = g->font();
            const int necesario = QFontMetrics(letra).horizontalAdvance(g->title()) + 16;
            if (necesario > g->width()) cortado = QStringLiteral("%1 de %2").arg(g->width()).arg(necesario);
        } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            // Each tab's caption whole, not elided.
            const QTabBar* barra = t->tabBar();
            const int margen = barra->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, barra);
            for (int i = 0; i < barra->count(); ++i) {
                const int necesario = QFontMetrics(barra->font()).horizontalAdvance(barra->tabText(i).remove(QLatin1Char('&'))) + margen;
                if (barra->isTabVisible(i) && barra->tabRect(i).width() < necesario)
                    r << QStringLiteral("%1: pestaña \"%2\" cortada (%3 de %4)").arg(Nombre_Control(w), barra->tabText(i)).arg(barra->tabRect(i).width()).arg(necesario);
            }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            Revisa_Vista(v, Nombre_Control(w), r);
            if (const auto [vistas, minimo] = Filas_Vistas(v); vistas < minimo)
                r << QStringLiteral("%1 muestra %2 filas enteras de %3").arg(Nombre_Control(w)).arg(vistas).arg(minimo);
        } else if (const QString angosta = Entrada_Angosta(w); !angosta.isEmpty()) {
            cortado = angosta;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            cortado = Desplegable_Angosto(c);
        }
        if (!cortado.isEmpty()) r << Nombre_Control(w) + QStringLiteral(" cortado: ") + cortado;
    }
    // A part of the form that scrolls inside it (a detail beside its list) has its controls checked
    // as a form of its own in its scrolling frame.
    for (AreaDesplazable* parte : forma->findChildren<AreaDesplazable*>())
        if (parte->Forma() && parte->isVisibleTo(forma) && !Parte_De_Compuesto(parte, forma))
            for (const QString& problema : Problemas_Controles(parte->Forma())) r << Nombre_Control(parte->Forma()) + QStringLiteral(": ") + problema;
    // Each seen whole: its centre and four points about it reach it, not a control or a painted
    // surface laid over it; an input or button under even a bare holder takes no click. In the
    // frame a form scrolls in, a point in sight is hit in the frame, so that what the frame lays
    // over the form (a pinned copy of a bar) counts too; a control it covers counts when it is still
    // covered with the frame scrolled to bring the control to the middle.
    auto* marco = forma->parentWidget() ? qobject_cast<QScrollArea*>(forma->parentWidget()->parentWidget()) : nullptr;
    if (marco && marco->widget() != forma) marco = nullptr;
    const auto tapa = [&](QWidget* w, const QRect& zona) -> QWidget* {
        const QRect vista = marco ? QRect(marco->viewport()->mapTo(marco, QPoint(0, 0)), marco->viewport()->size()) : QRect();
        const int dx = zona.width() / 4, dy = zona.height() / 4;
        const QPoint c = zona.center();
        for (const QPoint& p : {c, c + QPoint(-dx, -dy), c + QPoint(dx, -dy), c + QPoint(-dx, dy), c + QPoint(dx, dy)}) {
            const QPoint en_marco = marco ? forma->mapTo(marco, p) : QPoint();
            QWidget* arriba = marco && vista.contains(en_marco) ? marco->childAt(en_marco) : forma->childAt(p);
            if (!arriba || arriba == w || w->isAncestorOf(arriba) || arriba->isAncestorOf(w)) continue;
            if (!Pinta_Encima(arriba, w, forma) && qobject_cast<QLabel*>(w)) continue;
            // A bar's pinned copy stands over the bar itself.
            auto* barra = qobject_cast<QToolBar*>(w);
            auto* desplazable = qobject_cast<AreaDesplazable*>(marco);
            QToolBar* fija = barra && desplazable ? desplazable->Barra_Fija(barra) : nullptr;
            if (fija && fija->parentWidget() && (arriba == fija->parentWidget() || fija->parentWidget()->isAncestorOf(arriba))) continue;
            return arriba;
        }
        return nullptr;
    };
    for (const auto& [w, zona] : controles) {
        QWidget* arriba = tapa(w, zona);
        if (arriba && marco && !forma->isAncestorOf(arriba)) {
            QScrollBar* horizontal = marco->horizontalScrollBar();
            QScrollBar* vertical = marco->verticalScrollBar();
            const int x = horizontal->value(), y = vertical->value();
            marco->ensureVisible(zona.center().x(), zona.center().y(), marco->viewport()->width() / 2, marco->viewport()->height() / 2);
            arriba = tapa(w, zona);
            horizontal->setValue(x);
            vertical->setValue(y);
        }
        if (arriba) r << QStringLiteral("%1 %2 pintado bajo %3").arg(Nombre_Control(w), Texto_Rect(zona), Nombre_Control(arriba));
    }
    // No two overlap, unless one holds the other.
    for (size_t i = 0; i < controles.size(); ++i)
        for (size_t j = i + 1; j < controles.size(); ++j) {
            const auto& [a, ra] = controles[i];
            const auto& [b, rb] = controles[j];
            if (!ra.intersects(rb) || ra.contains(rb) || rb.contains(ra) || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            r << QStringLiteral("%1 %2 y %3 %4 se montan").arg(Nombre_Control(a), Texto_Rect(ra), Nombre_Control(b), Texto_Rect(rb));
        }
    return r;
}

namespace {

// Each enabled page of each tabbed holder of a form in sight, its controls whole; the page shown
// before is shown again.
QStringList Problemas_Pestanas(QWidget* forma)
{
    QStringList r;
    for (QTabWidget* pestanas : forma->findChildren<QTabWidget*>()) {
        if (!pestanas->isVisibleTo(forma)) continue;
        const int antes = pestanas->currentIndex();
        for (int i = 0; i < pestanas->count(); ++i) {
            if (i == antes || !pestanas->isTabEnabled(i) || !pestanas->isTabVisible(i)) continue;
            pestanas->setCurrentIndex(i);
            // What a page shown first leaves for later (the form growing to the least size the
            // page now asks for) runs before it is measured, as the event loop would run it.
            Asienta_Eventos();
            for (const QString& problema : Problemas_Controles(forma))
                r << QStringLiteral("pestaña \"%1\": %2").arg(pestanas->tabText(i).remove(QLatin1Char('&')), problema);
        }
        pestanas->setCurrentIndex(antes);
        Asienta_Eventos();
        // Back on the page shown first, the form looks as it did before the others were shown.
        if (pestanas->count() > 1)
            for (const QString& problema : Problemas_Controles(forma))
                r << QStringLiteral("de vuelta en la pestaña \"%1\": %2").arg(pestanas->tabText(antes).remove(QLatin1Char('&')), problema);
    }
    return r;
}

}  // namespace

// The options of a main window that open a form, in the order of its menus.
QStringList Opciones_Con_Forma(const VentanaPrincipal& menu)
{
    QStringList claves;
    for (QAction* a : menu.findChildren<QAction*>())
        if (VentanaPrincipal::Opcion_Registrada(a->objectName()) && !claves.contains(a->objectName())) claves << a->objectName();
    return claves;
}

// Under each common font installed and at each size of the main window, each option of the main
// window that opens a form opens its windows with no message, and every picture and caption of
// their bars in sight runs its own command; at the two set sizes the windows fit the work area, and
// at every size, under DejaVu Sans and the first family wider than it, no two controls overlap and
// no text is cut. The
// fonts tried, and the windows that scroll, are told on the output.
void Comprueba_Ventanas_Menu(VentanaPrincipal& menu, DialogosGuionados& dialogos)
{
    const QStringList claves = Opciones_Con_Forma(menu);
    ASSERT_FALSE(claves.isEmpty());
    struct Tamano {
        const char* nombre;
        QSize medida;  // none: maximised
    };
    const Tamano tamanos[] = {{"1024x768", {1024, 768}}, {"1000x700", {1000, 700}}, {"maximizada", {}}};
    // The main window at that size, its module panel's captions whole.
    const auto Muestra_Con_Modulos = [&menu](const Tamano& tamano, const QString& familia) {
        if (tamano.medida.isEmpty()) {
            menu.showMaximized();
        } else {
            menu.showNormal();
            menu.resize(tamano.medida);
        }
        Asienta_Eventos();
        for (const QString& p : Modulos_Cortados(&menu)) ADD_FAILURE() << familia.toStdString() << " " << tamano.nombre << ": " << p.toStdString();
    };
    const std::vector<const FuenteComun*> controles = Fuentes_Controles();
    QStringList familias;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        if (caso.Familia().isEmpty()) continue;
        familias << caso.Familia();
        for (const char* nombre : FuenteCaso::Familias_Formas) {
            EXPECT_EQ(FuenteCaso::Familia_Resuelta(nombre), caso.Familia()) << nombre;
        }
        const bool revisa_controles = std::find(controles.begin(), controles.end(), &fuente) != controles.end();
        for (const Tamano& tamano : tamanos) {
            Muestra_Con_Modulos(tamano, caso.Familia());
            QStringList desplazables;
            for (const QString& clave : claves) {
                const std::string que = caso.Familia().toStdString() + " " + tamano.nombre + " " + clave.toStdString();
                SCOPED_TRACE(que);
                menu.Ejecuta_Opcion(clave);
                // What a window leaves for later (its least size once activated, its fitting after
                // that) runs before it is measured, as the event loop would run it.
                Asienta_Eventos();
                const auto ventanas = menu.Area->subWindowList();
                EXPECT_FALSE(ventanas.isEmpty()) << que;
                QStringList secciones;
                for (QMdiSubWindow* ventana : ventanas) {
                    QWidget* forma = Forma_Hija(ventana);
                    if (forma) secciones << forma->windowTitle() << forma->objectName();
                    const std::string donde = que + " " + (forma ? forma->objectName().toStdString() : std::string()) + ": ";
                    if (forma && qobject_cast<const AreaDesplazable*>(ventana->widget())) desplazables << forma->objectName();
                    // At 1024x768 no window scrolls sideways, under the fonts whose controls are checked.
                    if (auto* area = qobject_cast<AreaDesplazable*>(ventana->widget());
                        area && revisa_controles && tamano.medida == QSize(1024, 768)
                        && area->horizontalScrollBar()->maximum() > 0)
                        ADD_FAILURE() << donde << "se desplaza a lo ancho: " << area->horizontalScrollBar()->maximum() << " px";
                    // A window that must scroll keeps its list and toolbar in sight: only the detail
                    // beside the list scrolls, inside the form. (A document laid out under its filters,
                    // and the customers' form laid out by the list share, still scroll whole.)
                    if (auto* area = qobject_cast<AreaDesplazable*>(ventana->widget());
                        area && forma && revisa_controles && tamano.medida == QSize(1024, 768) && area->verticalScrollBar()->maximum() > 0
                        && !forma->findChild<QWidget*>(QStringLiteral("Filtros")) && forma->objectName() != QLatin1String("selCLIENTE")) {
                        if (auto* lista = forma->findChild<QAbstractItemView*>(QStringLiteral("Registros")); lista && lista->isVisibleTo(forma))
                            ADD_FAILURE() << donde << "se desplaza a lo alto con su lista y su barra: " << area->verticalScrollBar()->maximum()
                                          << " px";
                    }
                    QStringList problemas = Problemas_Barras(menu.Area, ventana) + Problemas_Copia_Fija(ventana);
                    if (!tamano.medida.isEmpty()) problemas << Problemas_Ventana(menu.Area, ventana);
                    if (revisa_controles) problemas << Filas_Documento(menu.Area, ventana) << Filas_Grid(menu.Area, ventana);
                    // A catalogue's grid beside its list takes the width the area has before it scrolls
                    // sideways (a document's frame under its list has the form's width already).
                    if (revisa_controles && qobject_cast<const FormaCatalogo*>(forma)) {
                        const auto* lista = forma->findChild<QWidget*>(QStringLiteral("Registros"));
                        const auto* marco = forma->findChild<QWidget*>(QStringLiteral("Mantenimiento"));
                        if (lista && marco && marco->mapTo(forma, QPoint(0, 0)).x() > lista->geometry().right())
                            problemas << Grid_Ancho_Libre(menu.Area, ventana);
                    }
                    // A window that scrolls pins its bars at its edges: they are pressed again
                    // scrolled half-way and to the end, each way.
                    if (auto* area = qobject_cast<AreaDesplazable*>(ventana->widget())) {
                        QScrollBar* vertical = area->verticalScrollBar();
                        QScrollBar* horizontal = area->horizontalScrollBar();
                        for (const int y : {vertical->maximum() / 2, vertical->maximum()})
                            for (const int x : {horizontal->minimum(), horizontal->maximum()}) {
                                vertical->setValue(y);
                                horizontal->setValue(x);
                                Asienta_Eventos();
                                for (const QString& problema : Problemas_Barras(menu.Area, ventana) + Problemas_Copia_Fija(ventana))
                                    problemas << QStringLiteral("desplazada a %1,%2: %3").arg(x).arg(y).arg(problema);
                            }
                        vertical->setValue(0);
                        horizontal->setValue(0);
                        Asienta_Eventos();
                    }
                    for (const QString& problema : problemas) ADD_FAILURE() << donde << problema.toStdString();
                    if (!forma || !revisa_controles) continue;
                    QStringList de_la_forma = Problemas_Controles(forma);
                    de_la_forma << Problemas_Pestanas(forma);  // after: the walk changes what is shown
                    for (const QString& problema : de_la_forma) ADD_FAILURE() << donde << problema.toStdString();
                    // A form laid out by the list-share slider holds from its lowest to its highest.
                    QSlider* deslizador = menu.Visualiza_Regs();
                    if (!deslizador || !forma->findChild<QWidget*>(QStringLiteral("Registros"))
                        || forma->metaObject()->indexOfMethod("Cambia_Proporcion()") < 0)
                        continue;
                    menu.Area->setActiveSubWindow(ventana);
                    const int paso = (deslizador->maximum() - deslizador->minimum()) / 4;
                    for (const int valor : {deslizador->minimum(), deslizador->minimum() + paso, deslizador->maximum() - paso,
                                            deslizador->maximum()}) {
                        {
                            // Moved from elsewhere, so the form is laid out even where it already was.
                            const QSignalBlocker bloqueo(deslizador);
                            deslizador->setValue(valor == deslizador->minimum() ? deslizador->maximum() : deslizador->minimum());
                        }
                        deslizador->setValue(valor);
                        Asienta_Eventos();
                        QStringList en_proporcion = Problemas_Controles(forma);
                        if (!tamano.medida.isEmpty()) en_proporcion << Problemas_Ventana(menu.Area, ventana);
                        for (const QString& problema : en_proporcion)
                            ADD_FAILURE() << donde << "proporción " << valor << ": " << problema.toStdString();
                    }
                }
                menu.Area->closeAllSubWindows();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Opened again, its windows come back at the places and widths they kept on
                // closing, and still show their controls whole.
                if (revisa_controles) {
                    menu.Ejecuta_Opcion(clave);
                    Asienta_Eventos();
                    for (QMdiSubWindow* ventana : menu.Area->subWindowList()) {
                        QWidget* forma = Forma_Hija(ventana);
                        if (!forma) continue;
                        secciones << forma->windowTitle() << forma->objectName();
                        QStringList problemas = Problemas_Controles(forma);
                        problemas << Problemas_Pestanas(forma);
                        if (!tamano.medida.isEmpty()) problemas << Problemas_Ventana(menu.Area, ventana);
                        for (const QString& problema : problemas)
                            ADD_FAILURE() << que << " " << forma->objectName().toStdString() << " reabierta a su tamaño guardado: "
                                          << problema.toStdString();
                    }
                    menu.Area->closeAllSubWindows();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                // Each window opens as the first time, not with the places and widths kept under
                // another font or size.
                for (const QString& seccion : secciones) Borra_Configuracion(seccion);
                EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << que;
            }
            std::cout << caso.Familia().toStdString() << " " << tamano.nombre
                      << ", con desplazamiento: " << desplazables.join(QStringLiteral(" ")).toStdString() << std::endl;
        }
    }
    // The module panel under every other family the machine has: each is the application's font
    // when the desktop names it.
    QStringList otras;
    for (const FamiliaMaquina& maquina : Familias_Maquina()) {
        FuenteCaso caso(maquina.archivos);
        if (caso.Familia().isEmpty() || familias.contains(caso.Familia()) || otras.contains(caso.Familia())) continue;
        otras << caso.Familia();
        for (const Tamano& tamano : tamanos) Muestra_Con_Modulos(tamano, caso.Familia());
    }
    menu.showNormal();
    menu.resize(1024, 768);
    EXPECT_TRUE(familias.contains(QStringLiteral("DejaVu Sans")));
    std::cout << "Fuentes probadas: " << familias.join(QStringLiteral(", ")).toStdString() << std::endl;
    std::cout << "Otras familias de la máquina, panel de módulos: " << otras.join(QStringLiteral(", ")).toStdString() << std::endl;
}
