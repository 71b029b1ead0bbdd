/*
 * Turns Qt key events into the numeric codes and shift bits that forms compare, and builds and
 * places toolbars, captions, marker pictures and tab pages. Keystrokes come in through the
 * application-wide filter that Instala_Vista_Previa creates; it hands the code to a handler by
 * reference, and helpers such as Es_Enter write 0 there to consume it. For toolbars the order
 * matters: Asigna_Imagenes stores the picture size that Asigna_Imagen_Boton later checks, and
 * Leyendas_Si_Caben hangs an object on the bar that Coloca_Barra and the width functions then find
 * by name.
 */
#include "frame/ui/Teclas.h"

#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int Twips_Por_Pixel = 15;

// The pictures of the catalogue, in its order: the first fourteen are the standard buttons.
struct Imagen {
    // Must be upper case: Imagen_Catalogo raises the key it is asked for, not this one.
    QString clave;
    QStyle::StandardPixmap dibujo;
};

// Built on the first call and then shared. Asigna_Imagenes reaches the first fourteen entries by
// position, so an entry inserted among them would shift the pictures of the standard buttons; the
// rest are found by key.
const std::vector<Imagen>& Catalogo()
{
    static const std::vector<Imagen> catalogo = {
        {QStringLiteral("ADD"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("DEL"), QStyle::SP_TrashIcon},
        {QStringLiteral("UPD"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("VIEW"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("EXIT"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("OK"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("NOT"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("NEW"), QStyle::SP_FileIcon},
        {QStringLiteral("FIRST"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("PREV"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("NEXT"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("LAST"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("FIND"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("REPORT"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("PRINT24"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("CUSTOM1"), QStyle::SP_DialogYesButton},
        {QStringLiteral("CUSTOM2"), QStyle::SP_DialogNoButton},
        {QStringLiteral("CUSTOM3"), QStyle::SP_BrowserReload},
        {QStringLiteral("CUSTOM4"), QStyle::SP_ArrowUp},
        {QStringLiteral("CUSTOM5"), QStyle::SP_ArrowDown},
        {QStringLiteral("CUSTOM6"), QStyle::SP_ArrowLeft},
        {QStringLiteral("CUSTOM7"), QStyle::SP_ArrowRight},
        {QStringLiteral("CUSTOM8"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("CUSTOM9"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("CUSTOM10"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("CUSTOM11"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("CUSTOM12"), QStyle::SP_MessageBoxQuestion},
        {QStringLiteral("CUSTOM13"), QStyle::SP_ComputerIcon},
        {QStringLiteral("CUSTOM14"), QStyle::SP_DirIcon},
        {QStringLiteral("CUSTOM15"), QStyle::SP_DesktopIcon},
    };
    return catalogo;
}

// Each picture is read the first time it is asked for: a form needs a dozen of the catalogue's
// thirty, and reading one from the style decodes its images at every size.
std::vector<std::optional<QIcon>> imagenes;

// The index counts from 0 and is not checked here, so callers must stay below the catalogue's
// size.
const QIcon& Imagen_Indice(size_t indice)
{
    // Sized once to the whole catalogue: the vector does not grow afterwards, so the references
    // returned stay valid.
    if (imagenes.empty()) imagenes.resize(Catalogo().size());
    std::optional<QIcon>& imagen = imagenes[indice];
    if (!imagen) imagen = QApplication::style()->standardIcon(Catalogo()[indice].dibujo);
    return *imagen;
}

}  // namespace

// Returns 0 for a key without a code, which the key preview takes as nothing to hand to the form.
int Codigo_Tecla_Evento(const QKeyEvent* evento)
{
    const int k = evento->key();
    const bool teclado_numerico = evento->modifiers() & Qt::KeypadModifier;
    // Both rows of digits keep separate codes: 7 on the main row is 55, on the keypad 96 + 7 =
    // 103.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return teclado_numerico ? 96 + (k - Qt::Key_0) : k;
    // The keypad's decimal key, whatever separator the keyboard layout gives it.
    if (teclado_numerico && (k == Qt::Key_Period || k == Qt::Key_Comma)) return Tecla_Decimal;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    // The function keys run on from 112, so F5 gives 112 + 4 = 116, which is Tecla_F5.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Tecla_Enter;
    case Qt::Key_Escape: return Tecla_Escape;
    case Qt::Key_Backspace: return Tecla_Retroceso;
    // Qt reports Shift+Tab as Backtab; both give one code and the shift bit tells them apart.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tecla_Tab;
    case Qt::Key_Space: return Tecla_Espacio;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return Tecla_Arriba;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return Tecla_Abajo;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return Tecla_Suprimir;
    case Qt::Key_Menu: return Tecla_Menu;
    default: return 0;
    }
}

// The bits add up, so Ctrl+Alt gives 6. The keypad modifier is left out: a keypad Enter still has
// shift 0 and passes Es_Enter.
int Estado_Shift_Evento(const QKeyEvent* evento)
{
    const auto m = evento->modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Gives the letter or digit pressed with Alt alone, and an empty string for any other shift state,
// Alt+Shift (5) included. Keypad digits match the main row: 98 gives "2", as 50 does.
QString Traduce_Tecla_Alt(int tecla, int shift)
{
    if (shift != 4) return {};
    if (tecla >= 48 && tecla <= 90) return QString(QChar(tecla)).toUpper();
    if (tecla >= 96 && tecla <= 105) return QString::number(tecla - 96);
    return {};
}

// Down goes to the next enabled tab and Up to the previous one, wrapping at both ends. The empty
// control is turned away first, since the remainder below would divide by zero.
void Cambia_Pestana(QTabWidget* pestanas, int tecla, int shift)
{
    if (!pestanas || shift != 0 || pestanas->count() == 0) return;
    const int total = pestanas->count();
    int candidato = -1;
    int paso = 0;
    if (tecla == Tecla_Abajo) {
        candidato = pestanas->currentIndex() == total - 1 ? 0 : pestanas->currentIndex() + 1;
        paso = 1;
    } else if (tecla == Tecla_Arriba) {
        candidato = pestanas->currentIndex() == 0 ? total - 1 : pestanas->currentIndex() - 1;
        paso = -1;
    } else {
        return;
    }
    // Adding total keeps the remainder from going negative: from tab 0 of 4 going up, (0 - 1 + 4)
    // % 4 = 3. The count of moves ends the loop when every tab is disabled, so the candidate has
    // to be tested once more afterwards.
    for (int movidas = 0; !pestanas->isTabEnabled(candidato) && movidas <= total; ++movidas)
        candidato = (candidato + paso + total) % total;
    if (pestanas->isTabEnabled(candidato)) pestanas->setCurrentIndex(candidato);
}

// The test changes its argument: after a true answer the code is 0, so a second call on the same
// variable answers false. Make any other comparison of the code before it.
bool Es_Enter(int& tecla, int shift, const QWidget* forma)
{
    if (tecla == Tecla_Enter && shift == 0 && Modo_Forma_De(forma) != 4) {
        tecla = 0;
        return true;
    }
    return false;
}

// Unlike Es_Enter it leaves the code as it is; the caller sets it to 0 to consume the key.
bool Es_Escape(int tecla, int shift) { return tecla == Tecla_Escape && shift == 0; }

bool Es_Tecla_Menu(int tecla, int shift) { return tecla == Tecla_Menu && shift == 0; }

bool Teclas_Aceptar_Cancelar(int& tecla, int shift, const QWidget* forma,
                             const std::function<void(const QString& clave)>& pulsa)
{
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    QString clave;
    // The Alt letter is worked out beforehand because Es_Enter clears the code when it matches. In
    // mode 4 Enter falls through both tests and stays with the focused control.
    if (letra == QLatin1String("R") || Es_Enter(tecla, shift, forma)) clave = QStringLiteral("Aceptar");
    else if (letra == QLatin1String("L") || Es_Escape(tecla, shift)) clave = QStringLiteral("Cancelar");
    else return false;
    // Cleared before the button is pressed, so the key already counts as consumed while pulsa
    // runs, and nothing here touches the form after that call.
    tecla = 0;
    pulsa(clave);
    return true;
}

// Whole pixels, with the fraction dropped: 30 twips give 2 and 540 give 36, but 40 also give 2, so
// going back with Twips yields 30.
int Pixeles(int twips) { return twips / Twips_Por_Pixel; }

int Twips(int pixeles) { return pixeles * Twips_Por_Pixel; }

namespace {

// The commands of a bar that drop their captions where the whole bar does not fit. The two widths
// are measured on the bar itself, those buttons shown each way in turn, and kept until what they
// depend on changes; the style shown follows only from the room given against them, so the bar's
// least width never depends on the style shown and no layout goes back and forth.
class LeyendasBarra final : public QObject {
public:
    // The bar owns this object, and the object name set here is what Leyendas searches for. The
    // commands start without captions until Ajusta learns the room.
    LeyendasBarra(QToolBar* barra, const QStringList& claves) : QObject(barra), barra_(barra), claves_(claves)
    {
        setObjectName(QStringLiteral("LeyendasBarra"));
        barra->installEventFilter(this);
        connect(barra, &QToolBar::iconSizeChanged, this, [this] { anchos_.reset(); });
        // The bar's own style reaches every button again: they take the room's choice once more.
        connect(barra, &QToolBar::toolButtonStyleChanged, this, [this] {
            anchos_.reset();
            Muestra(leyendas_);
        });
        Muestra(false);
    }

    int Compacta() { return Mide().first; }
    int Completa() { return Mide().second; }

    // The room is stored before Completa is called, because a fresh measure compares against it.
    // With a full width of 620, a room of 600 shows pictures only and one of exactly 620 shows the
    // captions.
    void Ajusta(int ancho)
    {
        ancho_ = ancho;
        Muestra(ancho >= Completa());
    }

protected:
    // Watches the bar only to forget the measured widths when its font, style or actions change;
    // the event goes on to the bar as usual.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
            // Events raised while Mide switches styles are ignored: a reset during its last switch
            // would empty the pair just before Mide reads it.
            if (!midiendo_) anchos_.reset();
            break;
        default:
            break;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    // Looked up afresh on each call, so buttons added after the keys were given are found, and
    // keys without a button on the bar are skipped.
    std::vector<QToolButton*> Botones() const
    {
        std::vector<QToolButton*> r;
        for (const QString& clave : claves_)
            if (auto* b = qobject_cast<QToolButton*>(barra_->widgetForAction(Boton_Barra(barra_, clave)))) r.push_back(b);
        return r;
    }

    // Changes the buttons without recording the choice in leyendas_, which lets Mide try both
    // styles and then return to the one in force. With captions, the buttons take whatever style
    // the bar itself has.
    void Pon(bool leyendas)
    {
        for (QToolButton* b : Botones()) b->setToolButtonStyle(leyendas ? barra_->toolButtonStyle() : Qt::ToolButtonIconOnly);
        // Measured again at once, not when the change reaches the bar's layout.
        barra_->layout()->invalidate();
    }

    void Muestra(bool leyendas)
    {
        leyendas_ = leyendas;
        Pon(leyendas);
    }

    // Measures only when the kept widths were dropped: shows the pictures alone, reads the bar's
    // size hint, shows the captions, reads it again, and puts back the recorded style.
    std::pair<int, int> Mide()
    {
        if (!anchos_) {
            midiendo_ = true;
            Pon(false);
            const int compacta = barra_->sizeHint().width();
            Pon(true);
            anchos_ = {compacta, barra_->sizeHint().width()};
            Pon(leyendas_);
            midiendo_ = false;
            // A change of measure may change the choice for the room last given.
            if (ancho_ >= 0 && leyendas_ != (ancho_ >= anchos_->second)) Muestra(!leyendas_);
        }
        return *anchos_;
    }

    QToolBar* barra_;
    QStringList claves_;
    // First the width with pictures only, then the one with every caption; empty means they must
    // be measured again.
    std::optional<std::pair<int, int>> anchos_;
    // The room last given by Ajusta; -1 until then, so a measure made earlier leaves the choice
    // alone.
    int ancho_ = -1;
    bool leyendas_ = false;
    bool midiendo_ = false;
};

// Null for a bar that was never passed to Leyendas_Si_Caben; callers then fall back on the bar's
// plain size hint.
LeyendasBarra* Leyendas(QToolBar* barra)
{
    return barra->findChild<LeyendasBarra*>(QStringLiteral("LeyendasBarra"), Qt::FindDirectChildrenOnly);
}

}  // namespace

// The first list of keys stays: a second call for the same bar changes nothing. The bar deletes
// the object.
void Leyendas_Si_Caben(QToolBar* barra, const QStringList& claves)
{
    if (!Leyendas(barra)) new LeyendasBarra(barra, claves);
}

int Ancho_Minimo_Barra(QToolBar* barra)
{
    LeyendasBarra* l = Leyendas(barra);
    return l ? l->Compacta() : barra->sizeHint().width();
}

int Ancho_Con_Leyendas(QToolBar* barra)
{
    LeyendasBarra* l = Leyendas(barra);
    return l ? l->Completa() : barra->sizeHint().width();
}

// Nothing here follows the form's size, so it has to be called again after a resize. A form 800
// wide gets a bar at x = 2 that is 798 wide and ends at the form's edge.
void Coloca_Barra(QToolBar* barra, QWidget* forma)
{
    const int ancho = forma->width() - Pixeles(30);
    // The captions are settled before the height is read below, since the style shown can change
    // the size hint.
    if (LeyendasBarra* l = Leyendas(barra)) l->Ajusta(ancho);
    // The pictures and captions of our toolbars need more than the classic 540 twips.
    barra->setGeometry(Pixeles(30), Pixeles(30), ancho,
                       std::max(Pixeles(540), barra->sizeHint().height()));
}

// Works in the coordinates of the box's parent, so both widgets must share one parent.
void Coloca_CONLIS(QWidget* caja, QWidget* boton)
{
    boton->move(caja->x() + caja->width() - boton->width() - Pixeles(10), caja->y() + Pixeles(10));
    // A "Tip" picture passes through here too and keeps its own help text.
    if (boton->objectName() == QLatin1String("CONLIS")) boton->setToolTip(QStringLiteral("Lista de valores con DblClick o F4"));
}

namespace {

// Belongs to the picture, so the filter goes when the picture does and the caption no longer calls
// it. It returns false, leaving the caption to handle its own move or resize.
class FiltroTip final : public QObject {
public:
    FiltroTip(QLabel* etiqueta, QLabel* imagen) : QObject(imagen), etiqueta_(etiqueta), imagen_(imagen) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == etiqueta_ && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize)) {
            Coloca_CONLIS(etiqueta_, imagen_);
            imagen_->raise();
        }
        return false;
    }

private:
    QLabel* etiqueta_;
    QLabel* imagen_;
};

}  // namespace

void Sigue_Etiqueta(QLabel* etiqueta, QLabel* imagen)
{
    // Room for the 12 pixel picture and a gap of 2.
    etiqueta->setContentsMargins(0, 0, 14, 0);
    etiqueta->installEventFilter(new FiltroTip(etiqueta, imagen));
    // The filter acts only on the next move or resize, so the first placing is done by hand.
    Coloca_CONLIS(etiqueta, imagen);
    imagen->raise();
}

QLabel* Nueva_Imagen_Lista(QWidget* padre, int indice, const QString& ayuda)
{
    auto* imagen = new QLabel(padre);
    // Coloca_CONLIS recognises a pick list picture by this name. Pictures of one form share it and
    // differ by their "Index" property.
    imagen->setObjectName(QStringLiteral("CONLIS"));
    imagen->setAccessibleName(QStringLiteral("CONLIS(%1)").arg(indice));
    imagen->setProperty("Index", indice);
    imagen->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 12));
    imagen->setFixedSize(12, 12);
    imagen->setToolTip(ayuda);
    return imagen;
}

QLabel* Nueva_Imagen_Tip(QWidget* padre, int indice, const QString& ayuda)
{
    auto* imagen = new QLabel(padre);
    imagen->setObjectName(QStringLiteral("Tip"));
    imagen->setAccessibleName(QStringLiteral("Tip(%1)").arg(indice));
    imagen->setProperty("Index", indice);
    imagen->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(12, 12));
    imagen->setFixedSize(12, 12);
    imagen->setToolTip(ayuda);
    return imagen;
}

QLabel* Nueva_Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* amigo)
{
    auto* lbl = new QLabel(texto, padre);
    lbl->setObjectName(nombre);
    if (amigo) lbl->setBuddy(amigo);
    return lbl;
}

// The page is created without a parent and addTab hands it to the tab control. The layout returned
// belongs to the page: callers fill it but do not delete it.
QVBoxLayout* Nueva_Pagina(QTabWidget* pestanas, const QString& titulo, const QString& nombre)
{
    auto* pagina = new QWidget;
    if (!nombre.isEmpty()) pagina->setObjectName(nombre);
    auto* capa = new QVBoxLayout(pagina);
    capa->setSpacing(2);
    pestanas->addTab(pagina, titulo);
    return capa;
}

// Puts the frame 2 pixels outside the control on each side: a control at (100, 50) of 80 by 20
// gets a frame at (98, 48) of 84 by 24. Both must have the same parent.
void Resalta_Control(QWidget* control, QWidget* marco)
{
    if (!control || !marco) return;
    marco->setGeometry(control->x() - Pixeles(30), control->y() - Pixeles(30), control->width() + Pixeles(60),
                       control->height() + Pixeles(60));
    marco->setVisible(true);
}

// Adds to the title already there, so the base title has to be set first: "Clientes" with the text
// "Altas" on a form named F becomes "Clientes Altas (F)".
void Asigna_Titulo(QWidget* forma, const QString& texto)
{
    forma->setWindowTitle(forma->windowTitle() + QLatin1Char(' ') + texto + QStringLiteral(" (") + forma->objectName()
                          + QLatin1Char(')'));
}

// An unknown key gives a null icon, which Asigna_Imagen_Boton tests before it replaces a picture.
QIcon Imagen_Catalogo(const QString& clave)
{
    const auto& c = Catalogo();
    for (size_t i = c.size(); i-- > 0;)
        if (c[i].clave == clave.toUpper()) return Imagen_Indice(i);
    return {};
}

// Sizes other than 24 and 32 mean a bar without pictures: the property becomes 0 and the bar keeps
// its look. Call it once the buttons are on the bar, as it gives pictures only to the actions it
// finds there.
void Asigna_Imagenes(QToolBar* barra, int tamano)
{
    const bool con_lista = tamano == 24 || tamano == 32;
    barra->setProperty("Lista_Imagenes", con_lista ? tamano : 0);
    if (!con_lista) return;
    barra->setIconSize(QSize(tamano, tamano));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    static const QHash<QString, int> por_clave = {
        {QStringLiteral("agregar"), 1}, {QStringLiteral("eliminar"), 2}, {QStringLiteral("modificar"), 3},
        {QStringLiteral("consultar"), 4}, {QStringLiteral("salir"), 5}, {QStringLiteral("aceptar"), 6},
        {QStringLiteral("cancelar"), 7}, {QStringLiteral("new"), 8}, {QStringLiteral("primero"), 9},
        {QStringLiteral("anterior"), 10}, {QStringLiteral("siguiente"), 11}, {QStringLiteral("ultimo"), 12},
        {QStringLiteral("buscar"), 13}, {QStringLiteral("listado"), 14}};
    for (QAction* a : barra->actions()) {
        // The table counts from 1 so that 0 can mean an unknown key, whose button keeps its icon.
        // "salir" gives 5, which is catalogue position 4, "EXIT".
        const int indice = por_clave.value(a->objectName().toLower(), 0);
        if (indice > 0) a->setIcon(Imagen_Indice(static_cast<size_t>(indice - 1)));
    }
}

// Needs an earlier Asigna_Imagenes with size 24 or 32. Without it, or for an index off the bar or
// a key not in the catalogue, the button stays as it is.
void Asigna_Imagen_Boton(QToolBar* barra, int indice, const QString& clave)
{
    QAction* boton = Boton_Barra(barra, indice);
    if (!boton || barra->property("Lista_Imagenes").toInt() == 0) return;
    const QIcon icono = Imagen_Catalogo(clave);
    if (!icono.isNull()) boton->setIcon(icono);
}

// Null for 0, negative numbers or anything past the last action, so callers must test the result.
QAction* Boton_Barra(QToolBar* barra, int indice)
{
    const auto acciones = barra->actions();
    return indice >= 1 && indice <= acciones.size() ? acciones[indice - 1] : nullptr;
}

// Ignores case and returns the first match, or null when no action, separators included, has the
// key.
QAction* Boton_Barra(QToolBar* barra, const QString& clave)
{
    for (QAction* a : barra->actions())
        if (a->objectName().compare(clave, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

// The bar owns the action. The key is kept as its object name, on which Boton_Barra, Clave_Boton
// and the pictures rely.
QAction* Agrega_Boton(QToolBar* barra, const QString& clave, const QString& titulo, bool habilitado)
{
    QAction* a = barra->addAction(titulo);
    a->setObjectName(clave);
    a->setEnabled(habilitado);
    // The form's key preview presses buttons by their Alt letter; the caption keeps its underline
    // without a second, competing shortcut.
    a->setShortcutContext(Qt::WidgetShortcut);
    return a;
}

void Agrega_Separador(QToolBar* barra, const QString& clave) { barra->addSeparator()->setObjectName(clave); }

QString Clave_Boton(const QAction* boton) { return boton ? boton->objectName() : QString(); }

// Qt sends a ShortcutOverride before the KeyPress of a keystroke. The handler runs on the first
// one, ahead of any shortcut, and its answer is kept for the second. If it clears Enter, the
// override is accepted, the press that follows is swallowed, and the focused control never sees
// it.
class VistaPreviaTeclas final : public QObject {
public:
    VistaPreviaTeclas(QWidget* forma, std::function<void(int&, int)> manejador)
        : QObject(forma), forma_(forma), manejador_(std::move(manejador))
    {
        // Set on the application because a key goes straight to the focused child, not to the
        // form. Qt drops the filter when the form deletes this object.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const auto tipo = evento->type();
        // A key press that a widget leaves alone travels up to its parents as the same event:
        // the form sees each keystroke once. A release ends the keystroke.
        if (tipo == QEvent::KeyRelease) {
            visto_ = nullptr;
            pendiente_.reset();
        }
        if (tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) return false;
        if (evento == visto_) return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        // Each form has its own filter and sees the keys of the whole application, so receivers
        // outside its own form are passed over.
        if (!w || !forma_ || (w != forma_ && !forma_->isAncestorOf(w))) return false;
        // A modal dialog of its own (a search, a pick list) takes its keys itself.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != forma_->window()) return false;
        auto* k = static_cast<QKeyEvent*>(evento);
        const auto firma = std::make_pair(k->key(), k->modifiers());
        // The answer kept from the override serves one press and is then cleared; the handler is
        // not called again.
        if (tipo == QEvent::KeyPress && pendiente_ && pendiente_->first == firma) {
            const bool consumido = pendiente_->second;
            pendiente_.reset();
            visto_ = evento;
            return consumido;
        }
        int tecla = Codigo_Tecla_Evento(k);
        if (tecla == 0) return false;
        const int original = tecla;
        // From here on only locals and static members are used, none of this object's own.
        manejador_(tecla, Estado_Shift_Evento(k));
        const bool consumido = tecla == 0 && original != 0;
        if (tipo == QEvent::ShortcutOverride) {
            // The key press that follows belongs to the same keystroke: it is not seen twice.
            pendiente_ = std::make_pair(firma, consumido);
            visto_ = evento;
            // Accepting the override tells Qt not to run a shortcut for this key and to deliver it
            // as an ordinary press.
            if (consumido) k->accept();
            return consumido;
        }
        visto_ = evento;
        return consumido;
    }

private:
    QPointer<QWidget> forma_;
    std::function<void(int&, int)> manejador_;
    // A keystroke's state belongs to the keystroke, not to the form that saw it: a form that
    // closes on it hands the focus to another before the key press arrives, and that form must
    // not take the same keystroke as its own.
    static inline std::optional<std::pair<std::pair<int, Qt::KeyboardModifiers>, bool>> pendiente_;
    // Compared by address only and never read through, since the event may be gone by then.
    static inline const QEvent* visto_ = nullptr;
};

// The form owns the preview, so the result need not be kept.
VistaPreviaTeclas* Instala_Vista_Previa(QWidget* forma, std::function<void(int& tecla, int shift)> manejador)
{
    return new VistaPreviaTeclas(forma, std::move(manejador));
}
