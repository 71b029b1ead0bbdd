/*
 * Builds a program's main window from a table of groups and a table of options, and runs whatever
 * the user picks. Construction goes from the constructor through the bands and menus to
 * Termina_Construccion, which restores the saved layout and so has to come last. Buttons and menu
 * entries pass their key to Ejecuta_Opcion, which checks company, right and branch before acting;
 * form options go on through Abre_Forma to a creator in the registry and into the work area. The
 * selectors are filled at the first activation, and each change of theirs is stored and passed on
 * to the open forms.
 */
#include "frame/forms/VentanaPrincipal.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/frmAcerca_de.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/AnchoEntrada.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDockWidget>
#include <QFile>
#include <QFontMetricsF>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSettings>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The map is created at the first call, so options can be registered during static initialisation,
// whatever order the source files are initialised in.
QMap<QString, VentanaPrincipal::Crea_Forma>& Registro_Formas()
{
    static QMap<QString, VentanaPrincipal::Crea_Forma> registro;
    return registro;
}

// The code of a selector entry (codes are char(5), blank-padded).
QString Codigo_Entrada(const QComboBox* combo)
{
    // With no entry selected the code is empty, and that is what callers such as Llena_sucursales
    // then put into their query.
    if (combo->currentIndex() < 0) return {};
    return Codigo_Item(combo->currentText());
}

// Turns "Alinear en &cascada" into "Alinear en cascada", for messages and for measuring captions,
// where the shortcut mark must not count.
QString Sin_Ampersand(QString texto) { return texto.remove(QLatin1Char('&')); }

// The common style keeps 42 px of a tool-box tab for margins and its slant and elides the caption
// in the rest, which cuts the longer module names at the panel's natural width. The tabs draw
// their captions across the whole tab instead (bold when the page is open, as the style has it),
// and where the panel is too narrow for the slant to clear the longest caption, every tab's slant
// moves right by the same amount, out of sight if need be, rather than cross a caption.
class EstiloPestanas : public QProxyStyle {
public:
    // Pixels kept free on each side of a caption. Drawing and the measuring in Ajusta_Modulos both
    // use it, so they have to share the one value.
    static constexpr int Margen = 6;

    // The proxy takes ownership of the base style, so it must be given a style of its own and not
    // the application's.
    explicit EstiloPestanas(QStyle* base) : QProxyStyle(base) {}

    // Shared by drawing and measuring, so that both use the same face. Ajusta_Modulos passes
    // abierta as true for every tab, which leaves room for the bold caption whichever page is
    // open.
    static QFont Letra(const QFont& letra, bool abierta, const QStyle* estilo, const QStyleOption* opcion, const QWidget* pestana)
    {
        QFont f(letra);
        if (abierta && estilo->styleHint(SH_ToolBox_SelectedPageTitleBold, opcion, pestana)) f.setBold(true);
        return f;
    }

    // The tab width at which the style itself would show the longest caption whole.
    void Ancho_Leyendas(int ancho) { ancho_leyendas_ = ancho; }

    // A tab shape narrower than ancho_leyendas_ is drawn as if it had that width: a 150 px tab
    // with 196 needed is drawn 196 wide, which puts the slant 46 px further right. A label without
    // an icon is drawn in two steps, and everything else goes to the base style unchanged.
    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor, const QWidget* pestana) const override
    {
        const auto* tab = qstyleoption_cast<const QStyleOptionToolBox*>(opcion);
        if (elemento == CE_ToolBoxTabShape && tab && tab->direction == Qt::LeftToRight && tab->rect.width() < ancho_leyendas_) {
            QStyleOptionToolBox ancha(*tab);
            ancha.rect.setWidth(ancho_leyendas_);
            QProxyStyle::drawControl(elemento, &ancha, pintor, pestana);
            return;
        }
        if (elemento != CE_ToolBoxTabLabel || !tab || !tab->icon.isNull()) {
            QProxyStyle::drawControl(elemento, opcion, pintor, pestana);
            return;
        }
        // The style still draws the rest of the label. Left in, the text would appear twice, once
        // elided by the style and once by the code below.
        QStyleOptionToolBox sin_texto(*tab);
        sin_texto.text.clear();
        QProxyStyle::drawControl(elemento, &sin_texto, pintor, pestana);
        pintor->save();
        pintor->setFont(Letra(pintor->font(), tab->state & State_Selected, this, tab, pestana));
        // A 200 px tab leaves 188 px for the caption, which is elided only when it is wider than
        // that.
        const QRect area = tab->rect.adjusted(Margen, 0, -Margen, 0);
        const QString texto = pintor->fontMetrics().elidedText(tab->text, Qt::ElideRight, area.width());
        proxy()->drawItemText(pintor, area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, tab->palette,
                              tab->state & State_Enabled, texto, QPalette::ButtonText);
        pintor->restore();
    }

private:
    // At 0 no tab counts as too narrow, so the shapes are drawn as usual until Ajusta_Modulos has
    // measured the captions.
    int ancho_leyendas_ = 0;
};

// A maximised window of the work area puts its buttons into the menu bar's corners, over what the
// main window keeps there (the list-share slider): where a corner is taken, it draws its own
// title bar instead.
class EstiloHija : public QProxyStyle {
public:
    explicit EstiloHija(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint pista, const QStyleOption* opcion, const QWidget* w, QStyleHintReturn* devuelto) const override
    {
        if (pista == SH_Workspace_FillSpaceOnMaximize) return 1;
        return QProxyStyle::styleHint(pista, opcion, w, devuelto);
    }
};

// The width a window of the work area needs to draw its title whole ("<caption> (<form>)"): the
// title in the bold face of the bar, the margin the style elides within, and the bar's icon and
// buttons beside it.
int Ancho_Titulo(const QMdiSubWindow* sub)
{
    const QRect etiqueta = Etiqueta_Titulo(sub);
    QFont letra = QApplication::font("QMdiSubWindowTitleBar");
    letra.setBold(true);
    constexpr int Margen_Elision = 14;
    // A title 240.3 px long in a window 400 px wide with a 300 px label needs 241 + 14 + 2 + 100 =
    // 357 px. The last term is what the icon, buttons and frame take of the window's present
    // width.
    return static_cast<int>(std::ceil(QFontMetricsF(letra).horizontalAdvance(sub->windowTitle().trimmed()))) + Margen_Elision + 2
           + sub->width() - etiqueta.width();
}

}  // namespace

// The signal comes first so that a receiver can refill the list before it drops down; emitted
// afterwards, the popup would show the old entries.
void SelectorBanda::showPopup()
{
    Q_EMIT Abriendo_Lista();
    QComboBox::showPopup();
}

// State of the window that only this source file sees. The tables are filled once by the
// constructor, while the pages and the dock stay null until Construye_Bandas has run.
struct VentanaPrincipal::Privado {
    std::vector<Grupo> grupos;
    std::vector<Opcion> opciones;
    QToolBox* paginas = nullptr;
    QDockWidget* modulos = nullptr;
    // Single forms by option; forms opened anew each time are kept apart, under no key.
    QMap<QString, QPointer<QWidget>> formas;
    // Path of the layout file, set by SetConfiguraciones and used again by Guarda_Barra.
    QString archivo_barra;
    // Both backgrounds are paths of picture files; empty means no picture.
    QString fondo_opciones;
    QString fondo_area;
    // Both colours are invalid until one is chosen or read, and an invalid colour leaves the
    // palette's own text colour in use.
    QColor color_paginas;
    QColor color_opciones;
    QPointer<EstiloPestanas> estilo_pestanas;
    QPointer<EstiloHija> estilo_hijas;
};

// Registering a key again replaces its earlier creator.
void VentanaPrincipal::Registra_Opcion(const QString& clave, Crea_Forma crea) { Registro_Formas().insert(clave, std::move(crea)); }

bool VentanaPrincipal::Opcion_Registrada(const QString& clave) { return Registro_Formas().contains(clave); }

// Only the tables and the work area exist after this. Construye_Bandas and Termina_Construccion
// create the rest, which is why Ajusta_Modulos and Bloquea_EMPSUC test for null first.
VentanaPrincipal::VentanaPrincipal(std::vector<Grupo> grupos, std::vector<Opcion> opciones, QWidget* parent)
    : QMainWindow(parent), d(std::make_unique<Privado>())
{
    d->grupos = std::move(grupos);
    d->opciones = std::move(opciones);
    setObjectName(QStringLiteral("frmMenu"));
    Ensancha_Desplegables();
    Area = new QMdiArea(this);
    Area->setObjectName(QStringLiteral("Area"));
    // A form taller or wider than the work area stays reachable.
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(Area);
}

// The base class deletes the child widgets after this class's members are gone. The destroyed
// handler connected in Abre_Forma would then run Bloquea_EMPSUC on a window that is already half
// taken down.
VentanaPrincipal::~VentanaPrincipal()
{
    // The forms close with the window; none of them may call back into it.
    for (QMdiSubWindow* sub : Area->subWindowList())
        if (QWidget* forma = Forma_Hija(sub)) disconnect(forma, nullptr, this, nullptr);
}

// Returns the first match, or null for a key outside the table, which Ejecuta_Opcion accepts. The
// pointer stays valid because the table does not change after construction.
const VentanaPrincipal::Opcion* VentanaPrincipal::Busca_Opcion(const QString& clave) const
{
    for (const Opcion& o : d->opciones)
        if (clave == QLatin1String(o.clave)) return &o;
    return nullptr;
}

namespace {
// An option that opens a form is offered only when a creator is registered for it; one without a
// form is offered regardless. Registra_Opcion must therefore have run before the pages and menus
// are built.
bool Visible(const VentanaPrincipal::Opcion& o)
{
    return !o.forma || VentanaPrincipal::Opcion_Registrada(QLatin1String(o.clave));
}
}  // namespace

// Makes one page per group in table order, even for a group left without visible options. The
// dock's object name matters beyond lookup: saveState and restoreState recognise the dock by it,
// so renaming it loses the saved position.
void VentanaPrincipal::Construye_Bandas()
{
    d->modulos = new QDockWidget(QStringLiteral("Módulos"), this);
    d->modulos->setObjectName(QStringLiteral("TB_MODULOS"));
    d->paginas = new QToolBox(d->modulos);
    d->paginas->setObjectName(QStringLiteral("Paginas"));
    for (const Grupo& g : d->grupos) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QLatin1String(g.clave));
        auto* columna = new QVBoxLayout(pagina);
        // The options' captions are centred on flat buttons: no margin at the sides is needed.
        const QMargins margenes = columna->contentsMargins();
        columna->setContentsMargins(2, margenes.top(), 2, margenes.bottom());
        for (const Opcion& o : d->opciones) {
            if (!o.grupo || QLatin1String(o.grupo) != QLatin1String(g.clave) || !Visible(o)) continue;
            auto* boton = new QToolButton(pagina);
            boton->setObjectName(QLatin1String(o.clave));
            boton->setText(QString::fromUtf8(o.titulo));
            boton->setToolTip(QString::fromUtf8(o.ayuda));
            boton->setAutoRaise(true);
            boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            const QString clave = QLatin1String(o.clave);
            const QString texto = QString::fromUtf8(o.titulo);
            connect(boton, &QToolButton::clicked, this, [this, clave, texto] { Ejecuta_Opcion(clave, texto); });
            columna->addWidget(boton);
        }
        // Takes up the spare height, so the buttons stay together at the top of the page.
        columna->addStretch();
        d->paginas->addItem(pagina, QString::fromUtf8(g.titulo));
    }
    d->modulos->setWidget(d->paginas);
    addDockWidget(Qt::LeftDockWidgetArea, d->modulos);
    Ajusta_Modulos();
}

// Sets the panel's least width to the largest need of any tab caption or option page. Runs once
// the pages exist and again, through changeEvent, when the font or the style changes.
void VentanaPrincipal::Ajusta_Modulos()
{
    if (!d->paginas) return;
    // The tabs are direct children of the tool box, while the option buttons lie deeper inside the
    // pages; a recursive search would mix the two.
    const QList<QAbstractButton*> pestanas = d->paginas->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The style is built again only when the window's style has another name. It wraps a new
    // instance from the factory, because the proxy will own and delete what it wraps.
    if (!d->estilo_pestanas || d->estilo_pestanas->baseStyle()->name() != style()->name()) {
        delete d->estilo_pestanas;
        d->estilo_pestanas = new EstiloPestanas(QStyleFactory::create(style()->name()));
        // A widget does not own the style set on it, so the window keeps it as a child.
        d->estilo_pestanas->setParent(this);
    }
    // The tabs ask no least width of their own: the panel asks room for the longest caption, bold.
    int ancho = 0;
    int ancho_estilo = 0;
    for (QAbstractButton* pestana : pestanas) {
        if (pestana->style() != d->estilo_pestanas) pestana->setStyle(d->estilo_pestanas);
        QStyleOptionToolBox opcion;
        opcion.initFrom(pestana);
        const QFont letra = EstiloPestanas::Letra(pestana->font(), true, pestana->style(), &opcion, pestana);
        // A caption of 140.2 px counts as 141 + 1 = 142, so the panel asks 142 + 12 = 154 px for
        // it. The shortcut mark is taken out first because it is not drawn as a character.
        const int leyenda = static_cast<int>(std::ceil(QFontMetricsF(letra).horizontalAdvance(Sin_Ampersand(pestana->text())))) + 1;
        ancho = std::max(ancho, leyenda + 2 * EstiloPestanas::Margen);
        // The style draws a caption 12 px inside the tab's contents.
        const int contenido = d->estilo_pestanas->subElementRect(QStyle::SE_ToolBoxTabContents, &opcion, pestana).width();
        // The difference between tab and contents is what the style keeps for itself. With a 142
        // px caption, a 200 px tab and 158 px of contents, the result is 142 + 12 + 42 = 196.
        ancho_estilo = std::max(ancho_estilo, leyenda + 12 + opcion.rect.width() - contenido);
    }
    d->estilo_pestanas->Ancho_Leyendas(ancho_estilo);
    for (QAbstractButton* pestana : pestanas) pestana->update();
    // No page of options scrolls sideways either. An option asks only the room its caption is
    // drawn in (the style's own hint pads it by two blanks), so that the panel seldom widens for it
    // and takes no room from the work area; where a caption is still wider than the tabs, the panel
    // widens, beside a scroll bar of its own.
    for (int i = 0; i < d->paginas->count(); ++i) {
        QWidget* pagina = d->paginas->widget(i);
        for (QToolButton* opcion : pagina->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            // With a frame of 1 px and a shift of 1 px, borde is 3, and a caption of 90 px gives a
            // least width of 96.
            const int borde = opcion->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, opcion)
                              + opcion->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, opcion) + 1;
            const QFontMetrics letras(opcion->font());
            opcion->setMinimumWidth(letras.size(Qt::TextShowMnemonic, opcion->text()).width() + 2 * borde);
        }
        // The tool box puts each page inside a scroll area, whose viewport is the page's parent
        // and the scroll area itself the grandparent. A page found without one adds nothing to the
        // width.
        auto* marco = qobject_cast<QScrollArea*>(pagina->parentWidget() ? pagina->parentWidget()->parentWidget() : nullptr);
        if (!marco || !pagina->layout()) continue;
        // Drops the size the layout remembers; otherwise the hint below could still reflect the
        // buttons' earlier minimum widths.
        pagina->layout()->invalidate();
        ancho = std::max(ancho, pagina->minimumSizeHint().width() + 2 * marco->frameWidth()
                                    + marco->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, marco));
    }
    d->paginas->setMinimumWidth(ancho + 2 * d->paginas->frameWidth());
}

// With a null padre the menu goes straight onto the menu bar.
QMenu* VentanaPrincipal::Agrega_Menu(QMenu* padre, const QString& clave, const QString& titulo)
{
    QMenu* menu = padre ? padre->addMenu(titulo) : menuBar()->addMenu(titulo);
    menu->setObjectName(clave);
    return menu;
}

// An entry here and the button on the group's page carry the same key into Ejecuta_Opcion, so the
// same checks apply to both. The entry passes its own text, titulo_menu where there is one, and
// that is the name the messages quote.
void VentanaPrincipal::Llena_Menu(QMenu* menu, const char* grupo)
{
    const bool con_ayuda = QLatin1String(grupo) == QLatin1String("TB_PERSONALIZAR")
        || QLatin1String(grupo) == QLatin1String("TB_HERRAMIENTA");
    for (const Opcion& o : d->opciones) {
        if (!o.grupo || QLatin1String(o.grupo) != QLatin1String(grupo) || !Visible(o)) continue;
        const QString texto = QString::fromUtf8(o.titulo_menu ? o.titulo_menu : o.titulo);
        QAction* a = menu->addAction(texto);
        a->setObjectName(QLatin1String(o.clave));
        if (con_ayuda) a->setToolTip(QString::fromUtf8(o.ayuda));
        const QString clave = QLatin1String(o.clave);
        connect(a, &QAction::triggered, this, [this, clave, texto] { Ejecuta_Opcion(clave, texto); });
    }
}

QAction* VentanaPrincipal::Agrega_Accion(const QString& clave, const QString& titulo)
{
    QAction* a = menuBar()->addAction(titulo);
    a->setObjectName(clave);
    connect(a, &QAction::triggered, this, [this, clave, titulo] { Ejecuta_Opcion(clave, titulo); });
    return a;
}

// The three arrangement entries are fixed. Everything below the separator is built again at each
// opening, so nothing lasting may be added after it.
void VentanaPrincipal::Agrega_Menu_Ventanas()
{
    QMenu* ventanas = Agrega_Menu(nullptr, QStringLiteral("PM_VENTANAS"), QStringLiteral("&Ventanas"));
    const std::pair<const char*, const char*> arreglos[] = {
        {"PM_HORIZONTAL", "Alinear &horizontal"}, {"PM_VERTICAL", "Alinear &vertical"}, {"PM_CASCADA", "Alinear en &cascada"}};
    for (const auto& [clave, texto] : arreglos) {
        QAction* a = ventanas->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(clave));
        const QString k = QLatin1String(clave);
        const QString t = QString::fromUtf8(texto);
        connect(a, &QAction::triggered, this, [this, k, t] { Ejecuta_Opcion(k, t); });
    }
    // The list of open child windows, kept up to date each time the menu opens.
    QAction* separador = ventanas->addSeparator();
    separador->setObjectName(QStringLiteral("ListaVentanas"));
    connect(ventanas, &QMenu::aboutToShow, this, [this, ventanas, separador] {
        // This is a copy of the menu's list, so taking actions out of the menu does not disturb
        // the index of the loop.
        const auto acciones = ventanas->actions();
        for (qsizetype i = acciones.indexOf(separador) + 1; i < acciones.size(); ++i) {
            ventanas->removeAction(acciones[i]);
            acciones[i]->deleteLater();
        }
        for (QMdiSubWindow* sub : Area->subWindowList()) {
            QAction* a = ventanas->addAction(sub->windowTitle().trimmed());
            a->setCheckable(true);
            a->setChecked(sub == Area->activeSubWindow());
            connect(a, &QAction::triggered, this, [this, sub] { Area->setActiveSubWindow(sub); });
        }
    });
}

// The F1 entry is disabled from the start: it shows in the bar but cannot be triggered.
void VentanaPrincipal::Agrega_Salir_Ayuda(bool separadores)
{
    if (separadores) menuBar()->addSeparator();
    Agrega_Accion(QStringLiteral("MB_SALIR"), QStringLiteral("Salir del sistema"));
    if (separadores) menuBar()->addSeparator();
    QAction* ayuda = menuBar()->addAction(QStringLiteral("F1"));
    ayuda->setObjectName(QStringLiteral("L_HELP"));
    ayuda->setEnabled(false);
}

// Must come after the bands are built, because the saved layout can only be applied to bars and
// docks that exist under their object names. Without selectors, EMPRESA and SUCURSAL are not
// created here, and Ejecuta_Opcion then leaves out its company check.
void VentanaPrincipal::Termina_Construccion(bool con_selectores)
{
    if (!con_selectores) {
        resize(1000, 700);
        SetConfiguraciones();
        return;
    }
    auto* banda = addToolBar(QStringLiteral("Empresas y sucursales administradas en el sistema"));
    banda->setObjectName(QStringLiteral("OpcEMPRESA"));
    auto* lblEMPRESA = new QLabel(QStringLiteral("Empresa:"), banda);
    lblEMPRESA->setObjectName(QStringLiteral("lblEMPRESA"));
    EMPRESA = new SelectorBanda(banda);
    EMPRESA->setObjectName(QStringLiteral("EMPRESA"));
    EMPRESA->setAccessibleName(QStringLiteral("Empresa"));
    EMPRESA->setMinimumContentsLength(30);
    lblEMPRESA->setBuddy(EMPRESA);
    const QString ayuda_empresa = QStringLiteral("Indica la empresa en la cual se efectúan las operaciones");
    lblEMPRESA->setToolTip(ayuda_empresa);
    EMPRESA->setToolTip(ayuda_empresa);
    auto* lblSUCURSAL = new QLabel(QStringLiteral("Sucursal:"), banda);
    lblSUCURSAL->setObjectName(QStringLiteral("lblSUCURSAL"));
    SUCURSAL = new SelectorBanda(banda);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    SUCURSAL->setAccessibleName(QStringLiteral("Sucursal"));
    SUCURSAL->setMinimumContentsLength(30);
    lblSUCURSAL->setBuddy(SUCURSAL);
    banda->addWidget(lblEMPRESA);
    banda->addWidget(EMPRESA);
    banda->addWidget(lblSUCURSAL);
    banda->addWidget(SUCURSAL);
    // This signal also fires when code changes the index, so the loading methods block it until
    // they make their final choice.
    connect(EMPRESA, &QComboBox::currentIndexChanged, this, [this] { Cambio_Seleccion(true); });
    connect(SUCURSAL, &QComboBox::currentIndexChanged, this, [this] { Cambio_Seleccion(false); });
    connect(EMPRESA, &SelectorBanda::Abriendo_Lista, this, [this] { Abriendo_Selector(true); });
    connect(SUCURSAL, &SelectorBanda::Abriendo_Lista, this, [this] { Abriendo_Selector(false); });

    resize(1000, 700);
    SetConfiguraciones();
}

// Empty when the window has no selectors or no company is selected; ID_SUCURSAL follows the same
// rule.
QString VentanaPrincipal::ID_EMPRESA() const { return EMPRESA ? Codigo_Entrada(EMPRESA) : QString(); }

ControlReporte* VentanaPrincipal::CReport() { return &Control_Reporte_Programa(); }

QString VentanaPrincipal::ID_SUCURSAL() const { return SUCURSAL ? Codigo_Entrada(SUCURSAL) : QString(); }

// Null for a key never opened, for a form closed since (the guarded pointer clears itself) and for
// forms opened with nueva, which are not recorded.
QWidget* VentanaPrincipal::Forma_Abierta(const QString& clave) const { return d->formas.value(clave); }

// ---------------------------------------------------------------------------------------------
// Start

void VentanaPrincipal::SetConfiguraciones()
{
    // Set even when nothing is read below, because Guarda_Barra writes to this path when the
    // program is left.
    d->archivo_barra = Carpeta_Programa() + QLatin1Char('/') + Titulo_Programa() + QStringLiteral("_AB.chg");
    if (Guarda_Disposicion() && QFile::exists(d->archivo_barra)) {
        QSettings barra(d->archivo_barra, QSettings::IniFormat);
        // Guarda_Barra stores the state as Base64 text, so it has to be decoded before it is
        // restored.
        restoreState(QByteArray::fromBase64(barra.value(QStringLiteral("Estado")).toByteArray()));
        d->fondo_opciones = barra.value(QStringLiteral("Fondo_Opciones")).toString();
        d->color_paginas = QColor(barra.value(QStringLiteral("Color_Titulos_Menu")).toString());
        d->color_opciones = QColor(barra.value(QStringLiteral("Color_Titulos_Opciones")).toString());
        Aplica_Barra();
    }
    Bloquea_EMPSUC();
    const QString fondo = Lee_Configuracion(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA"));
    // A picture that has been moved or deleted is passed over and fondo_area stays empty, but the
    // stored path is left as it is.
    if (!fondo.isEmpty() && QFile::exists(fondo)) {
        d->fondo_area = fondo;
        Area->setBackground(QBrush(QPixmap(fondo)));
    }
    setWindowTitle(Nombre_Producto() + QStringLiteral(" [") + Formatea_Version(Version_Programa()) + QStringLiteral("] - ")
                   + Descripcion_Programa());
    Restaura_Posicion(this, true, true);
}

// The measuring waits for the event loop, so that the tabs have taken on the new font or style by
// then. With this window as the timer's context, the call is dropped if the window goes first.
void VentanaPrincipal::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        QTimer::singleShot(0, this, [this] { Ajusta_Modulos(); });
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && primera_activacion_) Primera_Activacion();
}

void VentanaPrincipal::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // A window that is shown counts as activated, also where no window manager activates it.
    if (primera_activacion_) QTimer::singleShot(0, this, [this] { Primera_Activacion(); });
}

void VentanaPrincipal::Primera_Activacion()
{
    // Activation and the timer from showEvent can both arrive here, and the flag lets only the
    // first through. It is cleared before loading because a message shown by Llena_empresas can
    // itself deactivate and reactivate the window.
    if (!primera_activacion_) return;
    primera_activacion_ = false;
    Llena_empresas();
    Bloquea_EMPSUC();
}

// Reads the active companies, limited to those assigned to the user unless he is an administrator,
// and then selects one. No stored code selects the first entry, a stored code still in the list
// selects its own, and one no longer there gives a notice and leaves nothing selected. The
// selection raises the change signal, through which the branches get loaded.
void VentanaPrincipal::Llena_empresas()
{
    // Asked before the batch is begun: the question is a statement of its own.
    const bool administrador = Es_Administrador();
    Agrega_SQL(QStringLiteral("Select CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_EMPRESA"));
    Agrega_SQL(QStringLiteral("  From GN_EMPRESA"));
    Agrega_SQL(QStringLiteral(" Where ESTADO_EMPRESA  = 'A'"));
    if (!administrador) {
        Agrega_SQL(QStringLiteral("   And CODIGO_EMPRESA in (Select CODIGO_EMPRESA From GN_USUARIO_EMPRESA"));
        Agrega_SQL(QStringLiteral("                          Where USUARIO = session_user)"));
    }
    {
        // Emptying the selectors from code is no change of company.
        QSignalBlocker b1(EMPRESA), b2(SUCURSAL);
        EMPRESA->clear();
        SUCURSAL->clear();
    }
    if (Abre_Consulta(QString())) {
        {
            QSignalBlocker bloqueo(EMPRESA);
            // Code 01 with the name Norte becomes "01: Norte", the form from which Codigo_Entrada
            // later takes the code back.
            for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
                EMPRESA->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
            // A combo box selects its first entry by itself when it stops being empty. Going back
            // to -1 with signals blocked makes the choice below a real change even for index 0, so
            // Cambio_Seleccion runs and the branches are loaded.
            EMPRESA->setCurrentIndex(-1);
        }
        // Still the user's earlier choice, because the list was emptied and filled with signals
        // blocked; otherwise Cambio_Seleccion could have stored another code over it.
        const QString guardada = Lee_Configuracion(objectName(), QStringLiteral("EMP_") + Usuario_BD);
        if (guardada.isEmpty()) {
            EMPRESA->setCurrentIndex(0);
        } else if (const int indice = Busca_Codigo(EMPRESA, guardada); indice >= 0) {
            EMPRESA->setCurrentIndex(indice);
        } else {
            Muestra_Aviso(QStringLiteral("La empresa que estaba utilizando ya no está disponible, POR FAVOR SELECCIONE OTRA "
                                         "EMPRESA DE TRABAJO."));
            EMPRESA->setFocus();
        }
    } else {
        Sin_Empresas();
    }
    // Emitted whatever the outcome, also when no company was found or none could be selected.
    Q_EMIT Empresas_Cambiadas();
}

// Fills the branches of the selected company. When the query gives nothing, the selector stays
// empty with no message, and Valida_Opcion then refuses the options that need a branch.
void VentanaPrincipal::Llena_sucursales()
{
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From GN_SUCURSAL"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Convierte_Texto_SQL(ID_EMPRESA()));
    Agrega_SQL(QStringLiteral("   And ESTADO_SUCURSAL = 'A'"));
    {
        QSignalBlocker bloqueo(SUCURSAL);
        SUCURSAL->clear();
    }
    if (!Abre_Consulta(QString())) return;
    {
        QSignalBlocker bloqueo(SUCURSAL);
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
            SUCURSAL->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
        SUCURSAL->setCurrentIndex(-1);
    }
    // The company's code is part of the name, so each user gets back the branch last used in each
    // company.
    const QString guardada = Lee_Configuracion(objectName(), QStringLiteral("SUC_") + Usuario_BD + ID_EMPRESA());
    const int indice = guardada.isEmpty() ? -1 : Busca_Codigo(SUCURSAL, guardada);
    // A stored branch found at index 1 selects 1; one that is missing or was never stored falls
    // back to the first, without the notice that companies get. Leaving -1 raises the signal, and
    // Cambio_Seleccion then runs for the branch.
    SUCURSAL->setCurrentIndex(indice >= 0 ? indice : 0);
}

// Locks both selectors together while any open form is named in Formas_Bloqueo, and frees them
// when none is left. The state is worked out afresh each time, so calling it more often than
// needed does no harm.
void VentanaPrincipal::Bloquea_EMPSUC(const QString& forma_unload)
{
    if (!EMPRESA) return;
    bool bloquea = false;
    for (QMdiSubWindow* sub : Area->subWindowList()) {
        const QWidget* forma = Forma_Hija(sub);
        // A form being destroyed may still be listed in the work area. Its handler passes its name
        // here so that it no longer counts as a reason to lock.
        if (!forma || forma->objectName() == forma_unload) continue;
        if (Formas_Bloqueo.contains(forma->objectName())) bloquea = true;
    }
    EMPRESA->setEnabled(!bloquea);
    SUCURSAL->setEnabled(!bloquea);
}

// For a company, Llena_sucursales ends by selecting a branch, which calls this again with
// es_empresa false. That second call loads nothing, so the chain ends there. The open forms are
// told both times.
void VentanaPrincipal::Cambio_Seleccion(bool es_empresa)
{
    Avisa_Cambio_Empresa();
    if (es_empresa) {
        if (Recuerda_Seleccion()) Guarda_Configuracion(objectName(), QStringLiteral("EMP_") + Usuario_BD, ID_EMPRESA());
        Llena_sucursales();
    } else if (Recuerda_Seleccion()) {
        Guarda_Configuracion(objectName(), QStringLiteral("SUC_") + Usuario_BD + ID_EMPRESA(), ID_SUCURSAL());
    }
}

// Refresh_data is looked up by name in the meta-object, so a form takes part by declaring it as a
// slot or invokable method; a plain member function would not be found.
void VentanaPrincipal::Avisa_Cambio_Empresa()
{
    // The open forms follow the new company first; those marked "*" close.
    // A form that does not depend on the company (the label layouts) has no Refresh_data.
    for (QMdiSubWindow* sub : Area->subWindowList())
        if (QWidget* forma = Forma_Hija(sub); forma && forma->metaObject()->indexOfMethod("Refresh_data()") >= 0)
            QMetaObject::invokeMethod(forma, "Refresh_data", Qt::DirectConnection);
    // A form that refuses to close is passed over, so the scan always ends.
    QList<QMdiSubWindow*> rehusadas;
    // Each pass deals with one window and then reads the list again, because closing changes it.
    // With three marked windows of which the second refuses, it takes four passes: close, refuse,
    // close, and one that finds nothing.
    for (bool hallada = true; hallada;) {
        hallada = false;
        for (QMdiSubWindow* sub : Area->subWindowList()) {
            if (rehusadas.contains(sub) || !Forma_Hija(sub) || Forma_Hija(sub)->property("Tag").toString() != QLatin1String("*"))
                continue;
            if (!sub->close()) rehusadas << sub;
            hallada = true;
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Options

bool VentanaPrincipal::Valida_Opcion(const Opcion& opcion, const QString& titulo)
{
    const QString caption = Sin_Ampersand(titulo.isEmpty() ? QString::fromUtf8(opcion.titulo) : titulo);
    // An option without a right is open to everyone. The right is checked before the branch, so a
    // user without access is not first asked to pick a branch.
    if (opcion.derecho && !Valida_Acceso(QString::fromUtf8(opcion.derecho))) {
        Muestra_Error(QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA ACCEDER A ")
                      + caption.toUpper() + QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA."));
        return false;
    }
    // An option that sets sucursal belongs in a window built with selectors, since SUCURSAL is
    // used here directly.
    if (opcion.sucursal && SUCURSAL->currentIndex() < 0) {
        Muestra_Error(QStringLiteral("Se detectó que usted no ha seleccionado sucursal de trabajo, por lo que NO podrá "
                                     "utilizar la opción: ")
                      + caption);
        SUCURSAL->setFocus();
        return false;
    }
    return true;
}

// The order matters: the company check, then Prepara_Opcion, which may reload the lists, then
// right and branch against the fresh lists. Ejecuta_Propia comes before the built-in keys, so a
// derived window can take over any of them. A key that nobody handles does nothing.
void VentanaPrincipal::Ejecuta_Opcion(const QString& clave, const QString& titulo)
{
    if (!Opcion_Sin_Empresa(clave) && EMPRESA && EMPRESA->currentIndex() < 0) {
        Muestra_Error(QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO podrá "
                                     "efectuar ninguna operación hasta seleccionar alguna."));
        EMPRESA->setFocus();
        return;
    }
    Prepara_Opcion(clave);
    const Opcion* o = Busca_Opcion(clave);
    if (o && !Valida_Opcion(*o, titulo)) return;
    if (Ejecuta_Propia(clave)) return;
    if (clave == QLatin1String("MB_SALIR")) {
        close();
    } else if (clave == QLatin1String("PM_HORIZONTAL")) {
        Alinea_Ventanas(Area, Qt::Horizontal);
    } else if (clave == QLatin1String("PM_VERTICAL")) {
        Alinea_Ventanas(Area, Qt::Vertical);
    } else if (clave == QLatin1String("PM_CASCADA")) {
        Area->cascadeSubWindows();
    } else if (clave == QLatin1String("B_ABOUT")) {
        Muestra_Acerca_de(this);
    } else if (clave == QLatin1String("B_FOPC") || clave == QLatin1String("B_FWRK") || clave == QLatin1String("B_TITMENU")
               || clave == QLatin1String("B_TITOPC")) {
        Personaliza(clave);
    } else if (o && o->forma) {
        Abre_Forma(clave);
    }
}

// Without nueva a key has one form at a time: if it is open, its window is restored from minimised
// or maximised and brought forward. With nueva a further form is created each time and not
// recorded, so a later call cannot find it.
void VentanaPrincipal::Abre_Forma(const QString& clave, bool nueva)
{
    if (!nueva) {
        // The stored pointer turns null when the form is deleted, so a form closed earlier is
        // simply created again.
        if (QWidget* abierta = d->formas.value(clave)) {
            if (auto* sub = Ventana_Hija(abierta)) {
                sub->showNormal();
                Area->setActiveSubWindow(sub);
            }
            abierta->setFocus();
            return;
        }
    }
    const auto crea = Registro_Formas().value(clave);
    if (!crea) return;
    QWidget* forma = crea();
    if (!nueva) d->formas.insert(clave, forma);
    // A form that locks the selectors gives them back when it goes, whatever closes it.
    connect(forma, &QObject::destroyed, this, [this, nombre = forma->objectName()] { Bloquea_EMPSUC(nombre); });
    Muestra_Hija(forma);
    // Comes after Muestra_Hija, because the lock looks for the form among the windows of the work
    // area.
    Bloquea_EMPSUC();
}

// Sizes the window in stages, each bounded by the visible area: first by its hint, again after
// showing, and last by its title. A form hinting 900 by 700 in an area of 800 by 600 opens at 800
// by 600, unless its minimum is larger.
void VentanaPrincipal::Muestra_Hija(QWidget* forma)
{
    Ajusta_Entradas(forma);
    QMdiSubWindow* sub = Area->addSubWindow(forma);
    // Closing then deletes the window together with its form, which empties the entry in formas
    // and sets off the destroyed handler that unlocks the selectors.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (menuBar()->cornerWidget(Qt::TopRightCorner) || menuBar()->cornerWidget(Qt::TopLeftCorner)) {
        // One style serves all the child windows and is replaced only when the main window's style
        // has another name.
        if (!d->estilo_hijas || d->estilo_hijas->baseStyle()->name() != style()->name()) {
            d->estilo_hijas = new EstiloHija(QStyleFactory::create(style()->name()));
            d->estilo_hijas->setParent(this);
        }
        sub->setStyle(d->estilo_hijas);
    }
    // The form's preferred size as far as the work area allows; once it has loaded, what it then
    // needs (a form taller than the area scrolls inside its window), so its buttons open in sight.
    sub->resize(sub->sizeHint().boundedTo(Area->viewport()->size()).expandedTo(sub->minimumSizeHint()));
    sub->show();
    // Loaded, a form may hint more (a document's list showing its rows): the window grows to it
    // where the area allows, unless the user kept a size of his own.
    if (!Tamano_Guardado(forma)) sub->resize(sub->sizeHint().boundedTo(Area->viewport()->size()).expandedTo(sub->size()));
    // Its title whole where the area has room for it: "Desglose de formas de pago (pcrDESGLOSE)"
    // tells which form it is.
    if (const int titulo = std::min(Ancho_Titulo(sub), Area->viewport()->width()); sub->width() < titulo)
        sub->resize(titulo, sub->height());
    // Placed only now, when no further change of size follows.
    Acomoda_Hija(Area, sub);
    Area->setActiveSubWindow(sub);
    forma->setFocus();
}

// Where the main window is no VentanaPrincipal, the form becomes a window of its own, with the
// main window as its parent if there is one. Either way closing deletes the form, so callers must
// not keep a plain pointer to it. The call to show is needed because setParent hides a widget.
void Muestra_Forma(QWidget* forma)
{
    if (auto* principal = dynamic_cast<VentanaPrincipal*>(Forma_Principal); principal && principal->Area) {
        principal->Muestra_Hija(forma);
        return;
    }
    forma->setParent(Forma_Principal ? Forma_Principal->Ventana() : nullptr, Qt::Window);
    forma->setAttribute(Qt::WA_DeleteOnClose);
    forma->show();
    forma->activateWindow();
}

// The page picture and the two colours go on to Aplica_Barra and Guarda_Barra at the end. The work
// area's picture is kept in the configuration instead, so that branch stores it and returns by
// itself.
void VentanaPrincipal::Personaliza(const QString& clave)
{
    auto elige_archivo = []() -> QString {
        QFileDialog dialogo;
        dialogo.setObjectName(QStringLiteral("CDialog"));
        dialogo.setNameFilter(QStringLiteral("Pictures (*.bmp *.jpg *.wmf)"));
        dialogo.setFileMode(QFileDialog::ExistingFile);
        if (Dialogos().Ejecuta_Modal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
        return dialogo.selectedFiles().constFirst();
    };
    auto elige_color = [](const QColor& actual) {
        QColorDialog dialogo(actual);
        dialogo.setObjectName(QStringLiteral("CDialog"));
        // A cancelled dialog gives back the colour it was opened with.
        return Dialogos().Ejecuta_Modal(dialogo) == QDialog::Accepted ? dialogo.selectedColor() : actual;
    };
    if (clave == QLatin1String("B_FOPC")) {
        const QString archivo = elige_archivo();
        if (!archivo.isEmpty()) {
            d->fondo_opciones = archivo;
        } else {
            // Cancelling the file dialog is also the way to remove a picture: with one set the
            // user is asked to confirm, with none set nothing happens.
            if (d->fondo_opciones.isEmpty()
                || Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el fondo para las opciones?"), false) != Boton_Si)
                return;
            d->fondo_opciones.clear();
        }
    } else if (clave == QLatin1String("B_FWRK")) {
        const QString archivo = elige_archivo();
        if (!archivo.isEmpty()) {
            d->fondo_area = archivo;
            Area->setBackground(QBrush(QPixmap(archivo)));
        } else {
            if (d->fondo_area.isEmpty()
                || Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el fondo para el área de trabajo?"), false) != Boton_Si)
                return;
            d->fondo_area.clear();
            // Without a picture the area goes back to the palette's dark brush.
            Area->setBackground(palette().brush(QPalette::Dark));
        }
        Guarda_Configuracion(QStringLiteral("PERSONALIZACION"), QStringLiteral("FONDOAREA"), d->fondo_area);
        Area->update();
        return;
    } else if (clave == QLatin1String("B_TITMENU")) {
        d->color_paginas = elige_color(d->color_paginas.isValid() ? d->color_paginas : palette().color(QPalette::ButtonText));
    } else if (clave == QLatin1String("B_TITOPC")) {
        d->color_opciones = elige_color(d->color_opciones.isValid() ? d->color_opciones : palette().color(QPalette::ButtonText));
    }
    Aplica_Barra();
    Guarda_Barra();
}

// Applies the stored picture and colours to all pages and tabs, so the pages must exist before it
// is called. It can be repeated at will, since it works from the current settings.
void VentanaPrincipal::Aplica_Barra()
{
    for (int i = 0; i < d->paginas->count(); ++i) {
        QWidget* pagina = d->paginas->widget(i);
        QPalette p = pagina->palette();
        if (d->fondo_opciones.isEmpty()) {
            pagina->setAutoFillBackground(false);
            p.setBrush(QPalette::Window, palette().brush(QPalette::Window));
        } else {
            // A plain widget paints its Window brush only with this switched on; without it the
            // picture would not show.
            pagina->setAutoFillBackground(true);
            p.setBrush(QPalette::Window, QBrush(QPixmap(d->fondo_opciones)));
        }
        // The option buttons take this colour from their page, so they need no palette of their
        // own.
        if (d->color_opciones.isValid()) p.setColor(QPalette::ButtonText, d->color_opciones);
        pagina->setPalette(p);
    }
    // By palette, not a style sheet: a style sheet would take the tabs' drawing from their own style.
    for (QAbstractButton* pestana : d->paginas->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A new palette sets no roles, so the tab keeps inheriting all but the caption's colour.
        // With no colour chosen, the empty palette takes away one set earlier.
        QPalette p;
        if (d->color_paginas.isValid()) p.setColor(QPalette::ButtonText, d->color_paginas);
        pestana->setPalette(p);
    }
}

// Writes the entries that SetConfiguraciones reads, under the same names; a name changed in one
// place must be changed in the other.
void VentanaPrincipal::Guarda_Barra()
{
    if (!Guarda_Disposicion()) return;
    QSettings barra(d->archivo_barra, QSettings::IniFormat);
    barra.setValue(QStringLiteral("Estado"), saveState().toBase64());
    barra.setValue(QStringLiteral("Fondo_Opciones"), d->fondo_opciones);
    // An invalid colour would give its name as "#000000" and come back as black at the next start.
    // Storing an empty text keeps "none chosen" apart from black.
    barra.setValue(QStringLiteral("Color_Titulos_Menu"), d->color_paginas.isValid() ? d->color_paginas.name() : QString());
    barra.setValue(QStringLiteral("Color_Titulos_Opciones"), d->color_opciones.isValid() ? d->color_opciones.name() : QString());
    // Writes the file at once, because Salir goes on to end the program and a delayed write might
    // never happen.
    barra.sync();
}

// The event is refused every time, whether it comes from the title bar or from MB_SALIR. Qt must
// not close the window by itself: Salir asks first and, on a yes, ends the program through
// Cierra_Programa.
void VentanaPrincipal::closeEvent(QCloseEvent* evento)
{
    evento->ignore();
    Salir();
}

void VentanaPrincipal::Salir()
{
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de salir del sistema?"), false) != Boton_Si) return;
    // Position and layout are saved before Cierra_Programa, which ends the program at once;
    // nothing placed after it can be relied on to run.
    Guarda_Posicion(this);
    Guarda_Barra();
    Cierra_Programa();
}
