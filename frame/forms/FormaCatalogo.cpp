#include "frame/forms/FormaCatalogo.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaModulo.h"
#include "frame/ui/AnchoEntrada.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Multilinea.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Design sizes, in twips.
constexpr int Ancho_Forma = 10020, Alto_Forma = 5790;
constexpr int Ancho_Mantenimiento = 4220;
constexpr int Izquierda_Lista = 60, Arriba_Lista = 1020, Arriba_Mantenimiento = 900;
// The rows a stretched grid of lines opens with, where the work area has room.
constexpr int Filas_Grid = 8;
// The narrowest list that still shows its codes.
constexpr int Ancho_Lista_Minimo = 1500;

const QString Caption_Modo[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};

// Selects the whole text of a box when it takes the focus, and keeps Enter out of a multi-line
// box so that Enter saves.
class FiltroCampo final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            if (auto* caja = qobject_cast<QLineEdit*>(objeto))
                QTimer::singleShot(0, caja, [caja] { Selecciona_Texto(caja); });
            else if (auto* multi = qobject_cast<QPlainTextEdit*>(objeto))
                QTimer::singleShot(0, multi, [multi] { multi->selectAll(); });
        }
        if (evento->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(objeto)) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) return true;
        }
        return false;
    }
};

// Runs cambia once the detail frame's layout has been asked to change (a part of the detail shown
// or hidden), when its least size may have changed.
class SigueDetalle final : public QObject {
public:
    SigueDetalle(QWidget* mantenimiento, std::function<void()> cambia) : QObject(mantenimiento), cambia_(std::move(cambia))
    {
        mantenimiento->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        Q_UNUSED(objeto);
        if (evento->type() == QEvent::LayoutRequest && !pendiente_) {
            pendiente_ = true;
            QTimer::singleShot(0, this, [this] {
                pendiente_ = false;
                cambia_();
            });
        }
        return false;
    }

private:
    std::function<void()> cambia_;
    bool pendiente_ = false;
};

// Opens a field's pick list on a double click on any of its controls, or on F4 in its box.
class FiltroLista final : public QObject {
public:
    FiltroLista(QWidget* mantenimiento, QLineEdit* caja, std::function<void()> abre)
        : QObject(caja), mantenimiento_(mantenimiento), caja_(caja), abre_(std::move(abre))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        bool abre = evento->type() == QEvent::MouseButtonDblClick;
        if (objeto == caja_ && evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            abre = Codigo_Tecla_Evento(tecla) == Tecla_F4 && Estado_Shift_Evento(tecla) == 0;
        }
        // Query mode disables the frame; delete mode shows the row read-only.
        if (!abre || !mantenimiento_->isEnabled() || Modo_Forma_De(mantenimiento_) == 2) return false;
        abre_();
        return true;
    }

private:
    QWidget* mantenimiento_;
    QLineEdit* caja_;
    std::function<void()> abre_;
};

}  // namespace

FormaCatalogo::FormaCatalogo(const QString& nombre, const QString& titulo, QWidget* parent)
    : QWidget(parent), titulo_(titulo)
{
    setObjectName(nombre);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Pixeles(Ancho_Forma), Pixeles(Alto_Forma));

    Opciones = new QToolBar(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    Agrega_Boton(Opciones, QStringLiteral("Primero"), QStringLiteral("&Primero"));
    Agrega_Boton(Opciones, QStringLiteral("Anterior"), QStringLiteral("A&nterior"));
    Agrega_Boton(Opciones, QStringLiteral("Siguiente"), QStringLiteral("Siguien&te"));
    Agrega_Boton(Opciones, QStringLiteral("Ultimo"), QStringLiteral("&Ultimo"));
    Agrega_Separador(Opciones, QStringLiteral("Sep1"));
    Agrega_Boton(Opciones, QStringLiteral("Agregar"), QStringLiteral("&Agregar"), false);
    Agrega_Boton(Opciones, QStringLiteral("Eliminar"), QStringLiteral("&Eliminar"), false);
    Agrega_Boton(Opciones, QStringLiteral("Modificar"), QStringLiteral("&Modificar"), false);
    Agrega_Boton(Opciones, QStringLiteral("Consultar"), QStringLiteral("&Consultar"));
    Agrega_Separador(Opciones, QStringLiteral("Sep2"));
    salir_ = Agrega_Boton(Opciones, QStringLiteral("Salir"), QStringLiteral("&Salir"));
    connect(Opciones, &QToolBar::actionTriggered, this, [this](QAction* a) { Opciones_ButtonClick(Clave_Boton(a)); });

    Registros = new ListaRegistros(this);
    Registros->setObjectName(QStringLiteral("Registros"));
    Registros->setAccessibleName(QStringLiteral("Registros"));
    Registros->setGeometry(Pixeles(Izquierda_Lista), Pixeles(Arriba_Lista), Pixeles(5640), Pixeles(2805));
    // Only a row picked shows a row: a selection merely cleared (a click beside the rows, Ctrl+click
    // on the selected one) leaves the detail alone, its grid of lines being typed included.
    connect(Registros, &ListaRegistros::itemSelectionChanged, this, [this] {
        ItemLista* item = Registros->Seleccionado();
        if (item || Registros->Total_Filas() == 0) Registros_ItemClick(item);
    });
    connect(Registros, &ListaRegistros::itemDoubleClicked, this, [this] { Opciones_ButtonClick(QStringLiteral("Modificar")); });
    connect(Registros->header(), &QHeaderView::sectionClicked, this, [this](int i) { Registros_ColumnClick(i + 1); });
    connect(Registros, &ListaRegistros::Click_Derecho, this, [this](const QPoint& p) { Registros_MouseDown(p); });

    Mantenimiento = new QGroupBox(Caption_Modo[4], this);
    Mantenimiento->setObjectName(QStringLiteral("Mantenimiento"));
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(9.75);
    fuente.setBold(true);
    Mantenimiento->setFont(fuente);
    Mantenimiento->setGeometry(Pixeles(5760), Pixeles(Arriba_Mantenimiento), Pixeles(Ancho_Mantenimiento), Pixeles(4845));
    auto* marco = new QVBoxLayout(Mantenimiento);
    detalle_ = new QVBoxLayout;
    detalle_->setSpacing(2);
    marco->addLayout(detalle_);
    marco->addStretch();
    Botones = new QToolBar(Mantenimiento);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"));
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    marco->addWidget(Botones, 0, Qt::AlignRight);
    // A detail that grows once loaded (a frame shown with a row) grows the form, not over its buttons.
    new SigueDetalle(Mantenimiento, [this, alto_visto = 0, pista_vista = QSize()]() mutable {
        if (!cargada_) return;
        Fija_Minimo();
        // A grid that came to hold its rows or its columns asks for more room: a window still as
        // large as it was given grows to it, as far as the area allows.
        const QSize pista = sizeHint();
        // What it was given at first counts as its hint then: loading may already have raised it.
        if (!pista_vista.isValid()) pista_vista = pista.boundedTo(size());
        if (pista.height() > pista_vista.height() || pista.width() > pista_vista.width()) Crece_A_Pista(pista_vista);
        pista_vista = pista_vista.expandedTo(pista);
        // A description filled in widens the frame at once, not at the next resize; a detail that
        // came to need more height than it was laid out with (its rows once loaded) is laid out
        // again, once for each new need.
        const QSize necesario = Mantenimiento->minimumSizeHint();
        const bool mas_alto = necesario.height() > alto_visto && Mantenimiento->height() < necesario.height();
        alto_visto = std::max(alto_visto, necesario.height());
        if (Mantenimiento->width() < necesario.width() || mas_alto) Form_Resize();
    });

    mnuSearch = new MenuBusqueda(Registros, this);
    connect(mnuSearch, &MenuBusqueda::Busqueda_Hecha, this, [this] { Registros_ItemClick(Registros->Seleccionado()); });

    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

FormaCatalogo::~FormaCatalogo() = default;

QSize FormaCatalogo::sizeHint() const
{
    // Labels stand above their fields here, so a detail may need more height than the design gave.
    const QSize detalle = Mantenimiento->minimumSizeHint();
    // A grid of lines the detail stretches asks for the rows a person works with, where its least
    // shows only two.
    int filas = 0;
    const auto* capa = static_cast<const QBoxLayout*>(Mantenimiento->layout());
    if (detalle_ && capa && capa->stretch(capa->indexOf(detalle_)) > 0)
        for (const Grid* grid : Mantenimiento->findChildren<Grid*>())
            if (grid->isVisibleTo(Mantenimiento)) filas = std::max(filas, grid->Alto_Filas(Filas_Grid) - grid->minimumSizeHint().height());
    const int alto = Opciones->sizeHint().height() + Pixeles(Arriba_Mantenimiento - 540) + detalle.height() + filas + Pixeles(200);
    int ancho = Pixeles(Izquierda_Lista + 5640 + 120) + std::max(Ancho_Marco(), detalle.width());
    // Its grids' want of width as far as the area gives it, never into scrolling the whole form sideways.
    if (const int grids = ancho_grids_ + Ancho_Pedido_Grids(), disponible = Ancho_Disponible(); grids > 0 && disponible > 0)
        ancho = std::max(ancho, std::min(ancho + grids, disponible));
    return QSize(Pixeles(Ancho_Forma), Pixeles(Alto_Forma)).expandedTo(QSize(ancho, alto)).expandedTo(minimumSize());
}

QSize FormaCatalogo::minimumSizeHint() const
{
    // Every toolbar button in sight (no overflow arrow), a usable list, and the whole detail with
    // its Aceptar/Cancelar bar below its fields; a smaller work area scrolls to the rest.
    const QSize detalle = Mantenimiento->minimumSizeHint();
    const int encima = Opciones->sizeHint().height() + Pixeles(Arriba_Mantenimiento - 540);
    int alto = encima + detalle.height() + Pixeles(200);
    int barra = 0;
    // A detail higher than the work area can give scrolls inside the form, beside the list, rather
    // than the whole form with the list and its toolbar: the form needs only what the area has,
    // and never less than the list's least and the detail's Aceptar/Cancelar bar with a little more.
    if (const int disponible = coloca_detalle_ ? Alto_Disponible() : 0; disponible > 0 && alto > disponible) {
        barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        alto = std::max({disponible, encima + Botones->sizeHint().height() + 4 * barra + Pixeles(200),
                         Registros->y() + Registros->minimumSizeHint().height() + Pixeles(100)});
    }
    const int lista = Ancho_Minimo_Lista();
    const int ancho = std::max(Pixeles(30) + Ancho_Minimo_Barra(Opciones),
                               Pixeles(Izquierda_Lista + 120) + lista + std::max(Ancho_Marco(), detalle.width()) + barra);
    return {ancho, alto};
}

int FormaCatalogo::Ancho_Pedido_Grids() const
{
    int pedido = 0;
    for (const Grid* grid : Mantenimiento->findChildren<Grid*>())
        if (grid->isVisibleTo(Mantenimiento) && grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            pedido = std::max(pedido, grid->sizeHint().width() - grid->width());
    return pedido;
}

int FormaCatalogo::Ancho_Minimo_Lista() const
{
    return std::max(Pixeles(Ancho_Lista_Minimo), Sobre_Lista ? Sobre_Lista->minimumSizeHint().width() : 0);
}

int FormaCatalogo::Ancho_Marco() const
{
    // The width the frame was given when loaded, not the one a list share left it.
    return ancho_marco_ > 0 ? ancho_marco_ : Mantenimiento->width();
}

void FormaCatalogo::Crece_A_Pista(QSize pista_anterior)
{
    QMdiSubWindow* ventana = Ventana_Hija(this);
    QMdiArea* area = ventana ? ventana->mdiArea() : nullptr;
    // A window that scrolls its form was fitted to the area already.
    if (!area || ventana->isMaximized() || ventana->isMinimized() || qobject_cast<AreaDesplazable*>(ventana->widget()) || Tamano_Guardado(this))
        return;
    const QSize marco = ventana->sizeHint() - sizeHint();
    const QSize cabe = area->viewport()->size() - QSize(ventana->x(), ventana->y());
    const QSize dado = (pista_anterior + marco).boundedTo(cabe);
    const QSize quiere = ventana->sizeHint().boundedTo(cabe);
    // A window the user made smaller than it was given keeps his size that way.
    const int ancho = ventana->width() < dado.width() ? ventana->width() : std::max(ventana->width(), quiere.width());
    const int alto = ventana->height() < dado.height() ? ventana->height() : std::max(ventana->height(), quiere.height());
    if (ancho != ventana->width() || alto != ventana->height()) ventana->resize(ancho, alto);
}

int FormaCatalogo::Ancho_Disponible() const
{
    QMdiSubWindow* ventana = Ventana_Hija(this);
    QMdiArea* area = ventana ? ventana->mdiArea() : nullptr;
    if (!area) return 0;
    const int borde = ventana->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, ventana);
    int ancho = area->contentsRect().width() - 2 * borde;
    if (auto* desplazable = qobject_cast<AreaDesplazable*>(ventana->widget()); desplazable && desplazable->verticalScrollBar()->maximum() > 0)
        ancho -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return ancho;
}

int FormaCatalogo::Alto_Disponible() const
{
    QMdiSubWindow* ventana = Ventana_Hija(this);
    QMdiArea* area = ventana ? ventana->mdiArea() : nullptr;
    if (!area) return 0;
    QStyleOptionTitleBar opcion;
    opcion.initFrom(ventana);
    const int titulo = ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcion, ventana);
    const int borde = ventana->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, ventana);
    int alto = area->contentsRect().height() - titulo - 2 * borde;
    // In a window that scrolls it whole, the form scrolls upright with the window as soon as it
    // scrolls sideways (its bars are the window's to pin); before, it loses the height of that bar.
    if (auto* desplazable = qobject_cast<AreaDesplazable*>(ventana->widget())) {
        if (desplazable->horizontalScrollBar()->maximum() > 0) return 0;
        alto -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    return alto;
}

QWidget* FormaCatalogo::Marco_Detalle() const
{
    return desplaza_detalle_ ? static_cast<QWidget*>(desplaza_detalle_) : Mantenimiento;
}

void FormaCatalogo::Desplaza_Detalle(bool desplaza)
{
    if (desplaza == (desplaza_detalle_ != nullptr)) return;
    // The field being typed in keeps the focus through the move.
    QWidget* foco = QApplication::focusWidget();
    if (foco && !Mantenimiento->isAncestorOf(foco)) foco = nullptr;
    const bool oculto = Mantenimiento->isHidden();
    const QPoint lugar = Marco_Detalle()->pos();
    if (desplaza) {
        desplaza_detalle_ = new AreaDesplazable(Mantenimiento, this);
        desplaza_detalle_->setObjectName(QStringLiteral("Desplaza_Mantenimiento"));
        desplaza_detalle_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        desplaza_detalle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        desplaza_detalle_->move(lugar);
        Mantenimiento->setVisible(!oculto);
        desplaza_detalle_->setVisible(!oculto);
    } else {
        desplaza_detalle_->takeWidget();
        Mantenimiento->setParent(this);
        Mantenimiento->move(lugar);
        Mantenimiento->setVisible(!oculto);
        delete desplaza_detalle_;
        desplaza_detalle_ = nullptr;
    }
    if (foco) foco->setFocus();
}

void FormaCatalogo::Fija_Minimo()
{
    // What the set-up filled in decides how wide the inputs must be.
    Ajusta_Entradas(this);
    setMinimumSize(minimumSizeHint());
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->setMinimumSize(sub->minimumSizeHint());
}

// ---------------------------------------------------------------------------------------------
// Detail fields

FormaCatalogo::Campo& FormaCatalogo::Registra(const QString& columna, const QString& etiqueta, Tipo_Campo tipo,
                                              QWidget* control, bool requerido)
{
    control->setObjectName(columna);
    QLabel* lbl = Coloca_Con_Etiqueta(control, etiqueta);
    control->installEventFilter(new FiltroCampo(control));
    campos_.push_back(Campo{columna, tipo, control, lbl, requerido, static_cast<int>(campos_.size()) + 1});
    return campos_.back();
}

QLabel* FormaCatalogo::Coloca_Con_Etiqueta(QWidget* control, const QString& etiqueta)
{
    auto* lbl = new QLabel(etiqueta, Mantenimiento);
    lbl->setObjectName(QStringLiteral("lbl") + control->objectName());
    lbl->setBuddy(control);
    // A label is one line high however much room the frame has.
    lbl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lbl->setAutoFillBackground(true);
    QPalette p = lbl->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, p.color(QPalette::Base));
    lbl->setPalette(p);
    QFont normal = lbl->font();
    normal.setBold(false);
    lbl->setFont(normal);
    control->setFont(normal);
    QBoxLayout* capa = capa_campos_ ? capa_campos_ : detalle_;
    capa->addWidget(lbl);
    capa->addWidget(control);
    return lbl;
}

QLabel* FormaCatalogo::Agrega_Linea(const QString& nombre, const QString& etiqueta)
{
    auto* linea = new QLabel(Mantenimiento);
    linea->setObjectName(nombre);
    // Never typed into, but reached by its caption and its text can be copied.
    linea->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    linea->setFocusPolicy(Qt::StrongFocus);
    Coloca_Con_Etiqueta(linea, etiqueta);
    return linea;
}

QLineEdit* FormaCatalogo::Agrega_Clave(const QString& columna, const QString& etiqueta, int largo)
{
    auto* caja = new QLineEdit(Mantenimiento);
    Limita_Largo(caja, largo);
    caja->setFrame(false);
    Teclea_Mayusculas(caja);
    Registra(columna, etiqueta, Tipo_Campo::Clave, caja, true);
    return caja;
}

QLineEdit* FormaCatalogo::Agrega_Texto(const QString& columna, const QString& etiqueta, int largo, bool requerido)
{
    auto* caja = new QLineEdit(Mantenimiento);
    Limita_Largo(caja, largo);
    caja->setFrame(false);
    Registra(columna, etiqueta, Tipo_Campo::Texto, caja, requerido);
    return caja;
}

QPlainTextEdit* FormaCatalogo::Agrega_Multilinea(const QString& columna, const QString& etiqueta, int largo, bool requerido)
{
    auto* caja = new QPlainTextEdit(Mantenimiento);
    caja->setFrameShape(QFrame::NoFrame);
    caja->setTabChangesFocus(true);
    caja->setFixedHeight(Pixeles(435));
    // Its height is fixed: the frame's free room goes below the fields, not between them.
    caja->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Limita_Largo(caja, largo);
    Registra(columna, etiqueta, Tipo_Campo::Multilinea, caja, requerido);
    return caja;
}

QLineEdit* FormaCatalogo::Agrega_Numero(const QString& columna, const QString& etiqueta, int largo,
                                        const Opciones_Numero& opciones, bool requerido)
{
    auto* caja = new QLineEdit(Mantenimiento);
    caja->setMaxLength(largo);
    caja->setFrame(false);
    caja->setAlignment(Qt::AlignRight);
    Configura_Numero(caja, opciones);
    Registra(columna, etiqueta, Tipo_Campo::Numero, caja, requerido);
    return caja;
}

QComboBox* FormaCatalogo::Agrega_Estado(const QString& columna, const QString& etiqueta)
{
    auto* combo = new QComboBox(Mantenimiento);
    combo->addItems({QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")});
    combo->setEnabled(false);
    Registra(columna, etiqueta, Tipo_Campo::Estado, combo, true);
    return combo;
}

QComboBox* FormaCatalogo::Agrega_Combo(const QString& columna, const QString& etiqueta, const QStringList& elementos,
                                       bool requerido)
{
    auto* combo = new QComboBox(Mantenimiento);
    combo->addItems(elementos);
    combo->setEnabled(false);
    Registra(columna, etiqueta, Tipo_Campo::Combo, combo, requerido);
    return combo;
}

QComboBox* FormaCatalogo::Agrega_Combo_Numero(const QString& columna, const QString& etiqueta, const QStringList& elementos,
                                              bool requerido)
{
    QComboBox* combo = Agrega_Combo(columna, etiqueta, elementos, requerido);
    campos_.back().numerico = true;
    return combo;
}

QLineEdit* FormaCatalogo::Agrega_Lectura(const QString& columna, const QString& etiqueta, int largo)
{
    auto* caja = new QLineEdit(Mantenimiento);
    caja->setMaxLength(largo);
    caja->setFrame(false);
    caja->setAlignment(Qt::AlignRight);
    caja->setEnabled(false);
    Registra(columna, etiqueta, Tipo_Campo::Lectura, caja, false);
    return caja;
}

void FormaCatalogo::Asigna_Columna_Lista(const QString& columna, int columna_lista)
{
    for (Campo& c : campos_)
        if (c.columna == columna) c.columna_lista = columna_lista;
}

QAction* FormaCatalogo::Agrega_Opcion(const QString& clave, const QString& titulo, const QString& letra)
{
    if (!sep3_) {
        sep3_ = new QAction(Opciones);
        sep3_->setSeparator(true);
        sep3_->setObjectName(QStringLiteral("Sep3"));
        Opciones->insertAction(salir_, sep3_);
    }
    auto* a = new QAction(titulo, Opciones);
    a->setObjectName(clave);
    a->setShortcutContext(Qt::WidgetShortcut);
    Opciones->insertAction(sep3_, a);
    letras_extra_.emplace_back(letra.toUpper(), clave);
    return a;
}

void FormaCatalogo::Agrega_Detalle(QWidget* control, bool estira)
{
    QFont normal = control->font();
    normal.setBold(false);
    control->setFont(normal);
    detalle_->addWidget(control, estira ? 1 : 0);
    // Only a stretching control takes the frame's free height; otherwise the fields stay packed at the top.
    if (estira) static_cast<QBoxLayout*>(Mantenimiento->layout())->setStretchFactor(detalle_, 1);
}

void FormaCatalogo::Campos_En(QBoxLayout* capa) { capa_campos_ = capa; }

std::pair<QBoxLayout*, QBoxLayout*> FormaCatalogo::Agrega_Fila_Doble(int izquierda, int derecha)
{
    auto* fila = new QWidget(Mantenimiento);
    fila->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* capa_izquierda = new QVBoxLayout;
    auto* capa_derecha = new QVBoxLayout;
    capa_izquierda->setSpacing(2);
    capa_derecha->setSpacing(2);
    capa->addLayout(capa_izquierda, izquierda);
    capa->addLayout(capa_derecha, derecha);
    Agrega_Detalle(fila, false);
    return {capa_izquierda, capa_derecha};
}

QLabel* FormaCatalogo::Agrega_Nota(const QString& texto)
{
    auto* nota = new QLabel(texto, Mantenimiento);
    nota->setObjectName(QStringLiteral("lblNota"));
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    nota->setFont(letra);
    // The note wraps in what the accept bar leaves; the bar never gives up a button to it.
    nota->setWordWrap(true);
    Botones->setMinimumWidth(Botones->sizeHint().width());
    auto* marco = static_cast<QBoxLayout*>(Mantenimiento->layout());
    marco->removeWidget(Botones);
    auto* pie = new QHBoxLayout;
    pie->addWidget(nota, 1);
    pie->addWidget(Botones);
    marco->addLayout(pie);
    return nota;
}

FormaCatalogo::Campo_Lista FormaCatalogo::Agrega_Texto_Lista(const QString& columna, const QString& etiqueta, int largo,
                                                             int indice_imagen, std::function<void()> abre)
{
    return Con_Lista(Agrega_Texto(columna, etiqueta, largo, false), indice_imagen, std::move(abre));
}

FormaCatalogo::Campo_Lista FormaCatalogo::Agrega_Clave_Lista(const QString& columna, const QString& etiqueta, int largo,
                                                             int indice_imagen, std::function<void()> abre)
{
    return Con_Lista(Agrega_Clave(columna, etiqueta, largo), indice_imagen, std::move(abre));
}

FormaCatalogo::Campo_Lista FormaCatalogo::Con_Lista(QLineEdit* caja, int indice_imagen, std::function<void()> abre)
{
    Campo_Lista campo;
    campo.caja = caja;
    campo.etiqueta = campos_.back().etiqueta;
    QBoxLayout* capa = capa_campos_ ? capa_campos_ : detalle_;
    capa->removeWidget(campo.caja);
    campo.descripcion = Nueva_Etiqueta(Mantenimiento, QStringLiteral("des") + caja->objectName(), QString(), nullptr);
    campo.descripcion->setFrameShape(QFrame::Panel);
    campo.descripcion->setFrameShadow(QFrame::Sunken);
    campo.caja->setMaximumWidth(Pixeles(1500));
    auto* fila = new QHBoxLayout;
    fila->addWidget(campo.caja);
    fila->addWidget(campo.descripcion, 1);
    capa->addLayout(fila);
    campo.imagen = Nueva_Imagen_Lista(campo.etiqueta->parentWidget(), indice_imagen);
    Sigue_Etiqueta(campo.etiqueta, campo.imagen);
    auto* filtro = new FiltroLista(Mantenimiento, campo.caja, std::move(abre));
    for (QWidget* w : {static_cast<QWidget*>(campo.caja), static_cast<QWidget*>(campo.etiqueta),
                       static_cast<QWidget*>(campo.descripcion), static_cast<QWidget*>(campo.imagen)})
        w->installEventFilter(filtro);
    return campo;
}

QLabel* FormaCatalogo::Agrega_Tip(const QString& columna, const QString& ayuda)
{
    QLabel* lbl = nullptr;
    for (const Campo& c : campos_)
        if (c.columna == columna) lbl = c.etiqueta;
    if (!lbl) return nullptr;
    auto* imagen = Nueva_Imagen_Tip(lbl->parentWidget(), total_tips_++, ayuda);
    Sigue_Etiqueta(lbl, imagen);
    return imagen;
}

QWidget* FormaCatalogo::Control(const QString& columna) const
{
    for (const Campo& c : campos_)
        if (c.columna == columna) return c.control;
    return nullptr;
}

QString FormaCatalogo::Valor_Campo(const Campo& campo) const
{
    if (auto* caja = qobject_cast<QLineEdit*>(campo.control)) return caja->text();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(campo.control)) return multi->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(campo.control)) return Extrae_Codigo(combo);
    return {};
}

QString FormaCatalogo::Literal_Campo(const Campo& campo)
{
    switch (campo.tipo) {
    case Tipo_Campo::Numero: return Convierte_Numero_SQL(Valor_Campo(campo));
    case Tipo_Campo::Clave:
    case Tipo_Campo::Texto: return Convierte_Texto_SQL(static_cast<QLineEdit*>(campo.control));
    case Tipo_Campo::Multilinea: {
        auto* multi = static_cast<QPlainTextEdit*>(campo.control);
        QString texto = multi->toPlainText();
        const QString literal = Convierte_Texto_SQL(texto);
        if (texto != multi->toPlainText()) multi->setPlainText(texto);
        return literal;
    }
    case Tipo_Campo::Estado:
    case Tipo_Campo::Combo:
        return campo.numerico ? Convierte_Numero_SQL(Valor_Campo(campo)) : Convierte_Texto_SQL(Valor_Campo(campo));
    case Tipo_Campo::Lectura: break;
    }
    return QStringLiteral("Null");
}

// ---------------------------------------------------------------------------------------------
// Loading, activation, closing

void FormaCatalogo::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!cargada_) {
        cargada_ = true;
        Form_Load();
        ancho_marco_ = Mantenimiento->width();
        Sigue_Activacion(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    }
}

void FormaCatalogo::Form_Load()
{
    Modo_Forma = 4;
    Asigna_Imagenes(Opciones, 32);
    Asigna_Imagenes(Botones, 24);
    // The pictures change the toolbar's height: lay the form out again.
    Coloca_Opciones();
    Form_Resize();
    Fija_Minimo();
    Define_Sel();
    Define_Llaves();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Estado_Orden = QStringLiteral("Cargada");
    mnuSearch->Criterio_Busqueda.clear();
    Consulta_Registro();
    Restaura_Posicion(this, true, true);
    Aplica_Derechos();
}

void FormaCatalogo::Aplica_Derechos()
{
    // A form may do without some of these buttons (a catalogue that is only modified).
    const auto habilita_todos = [this] {
        for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
            if (QAction* boton = Boton_Barra(Opciones, QLatin1String(clave))) boton->setEnabled(true);
    };
    if (Derecho_Forma.isEmpty()) {
        habilita_todos();
    } else {
        Valida_Acceso(Derecho_Forma, Opciones);
        if (Administrador_Modifica && Es_Administrador()) habilita_todos();
    }
}

void FormaCatalogo::Define_Sel()
{
    Datos_seleccion();
    Define_Encabezados(Registros, 3);
    Condicion_Forma = Cond_seleccion();
    Asigna_Titulo(this, titulo_);
    Llena_Combos();
    mnuSearch->Define_Columnas(Columnas_Lista);
    Restaura_Columnas(this, Registros);
}

void FormaCatalogo::Define_Llaves() { Llaves_Lista = QStringList{QStringLiteral("1;")}; }

QString FormaCatalogo::Cond_seleccion()
{
    if (!Por_Empresa) return {};
    const QString empresa = Empresa_Actual();
    return QStringLiteral("CODIGO_EMPRESA = ") + Convierte_Texto_SQL(empresa);
}

void FormaCatalogo::Form_Activate()
{
    if (Estado_Orden == QLatin1String("Cargada")) Estado_Orden.clear();
    else Datos_seleccion();
    // The mode's title and what the set-up filled in may need a little more room than the design.
    Fija_Minimo();
    // A main window with a list-share slider shows this form's share.
    if (auto* ventana = Forma_Principal ? dynamic_cast<VentanaModulo*>(Forma_Principal) : nullptr) ventana->Calcula_Slider();
}

void FormaCatalogo::Form_Deactivate() { Total_Columnas = 0; }

void FormaCatalogo::closeEvent(QCloseEvent* evento)
{
    if (!cerrada_ && cargada_) {
        cerrada_ = true;
        Form_Unload();
    }
    QWidget::closeEvent(evento);
}

void FormaCatalogo::Form_Unload()
{
    Guarda_Posicion(this);
    Guarda_Columnas(this, Registros);
}

void FormaCatalogo::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Coloca_Opciones();
    Form_Resize();
}

void FormaCatalogo::Cambia_Proporcion()
{
    Coloca_Opciones();
    Form_Resize();
}

void FormaCatalogo::Coloca_Opciones()
{
    Coloca_Barra(Opciones, this);
    // List and frame start below the toolbar, at their design distance from it.
    const int debajo = Opciones->geometry().bottom() + 1;
    Registros->move(Registros->x(), debajo + Pixeles(Arriba_Lista - 30 - 540 + Alto_Sobre_Lista));
    Marco_Detalle()->move(Marco_Detalle()->x(), debajo + Pixeles(Arriba_Mantenimiento - 30 - 540));
}

void FormaCatalogo::Form_Resize()
{
    // The frame keeps its design width (or what its detail needs, where more); the list takes the
    // rest. A size that cannot be applied is skipped.
    // A frame lower than its detail needs scrolls it in a holder beside the list, whose scroll bar
    // takes its width besides the frame's.
    coloca_detalle_ = true;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int ancho_marco = desplaza_detalle_ ? desplaza_detalle_->width() - barra : Mantenimiento->width();
    ancho_marco = std::max(ancho_marco, Mantenimiento->minimumSizeHint().width());
    // A grid of lines that would scroll sideways takes, for the frame, what the window has past the
    // list's design width.
    if (const int pedido = Ancho_Pedido_Grids(); pedido > 0) {
        const int antes = ancho_marco;
        const int lista = std::max(Pixeles(5640), Ancho_Minimo_Lista());
        ancho_marco = std::max(ancho_marco, std::min(ancho_marco + pedido, width() - Pixeles(Izquierda_Lista + 120) - lista - (desplaza_detalle_ ? barra : 0)));
        ancho_grids_ += ancho_marco - antes;
    }
    const int ancho = Twips(width()), alto = Twips(height());
    const int lista_alto = alto - (Twips(Registros->y()) + 100);
    if (lista_alto > 0) Registros->resize(Registros->width(), Pixeles(lista_alto));
    const int alto_marco = lista_alto > 0 ? Registros->height() + Pixeles(120 + Alto_Sobre_Lista) : Marco_Detalle()->height();
    Desplaza_Detalle(lista_alto > 0 && alto_marco < Mantenimiento->minimumSizeHint().height());
    const int ancho_total = ancho_marco + (desplaza_detalle_ ? barra : 0);
    const int lista_ancho = ancho - 120 - Twips(ancho_total);
    if (lista_ancho > 0) Registros->resize(Pixeles(lista_ancho), Registros->height());
    QWidget* marco = Marco_Detalle();
    marco->setGeometry(Registros->x() + Registros->width() + Pixeles(20), marco->y(), ancho_total, alto_marco);
}

// ---------------------------------------------------------------------------------------------
// Modes

void FormaCatalogo::Consulta_Registro()
{
    Modo_Forma = 4;
    Habilitar();
}

void FormaCatalogo::Habilitar()
{
    if (Modo_Forma != 1) Registros_ItemClick(Registros->Seleccionado());
    Exige_Mantenimiento_Visible();
    Habilita_Detalle();
    if (Modo_Forma >= 1 && Modo_Forma <= 4) Mantenimiento->setTitle(Caption_Modo[Modo_Forma]);
    if (Modo_Forma == 1) {
        Limpiar();
        if (!campos_.empty()) campos_.front().control->setFocus();
    } else if (Modo_Forma == 3) {
        if (QWidget* foco = Campo_Foco_Modificar()) foco->setFocus();
    }
}

bool FormaCatalogo::Hay_Registros(const QString& que)
{
    if (Registros->Total_Filas() > 0) return true;
    Muestra_Aviso(QStringLiteral("No existen registros para ") + que);
    return false;
}

void FormaCatalogo::Exige_Mantenimiento_Visible()
{
    if (Modo_Forma != 4 && isVisible() && !Mantenimiento->isVisible()) {
        Muestra_Error(QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento"));
        Modo_Forma = 4;
    }
}

void FormaCatalogo::Habilita_Por_Fila(const std::function<void()>& aplica)
{
    if (Modo_Forma != 1 && Registros->Total_Filas() > 0) {
        Registros_ItemClick(Registros->Seleccionado());
        return;
    }
    if (Modo_Forma != 1) Limpiar();
    aplica();
}

void FormaCatalogo::Habilita_Detalle()
{
    Mantenimiento->setEnabled(Modo_Forma != 4);
    Habilita_Campos();
    Botones->setEnabled(true);
}

void FormaCatalogo::Habilita_Detalle_Grid(Grid* grid)
{
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    if (Modo_Forma == 4) {
        for (const Campo& c : campos_) c.control->setEnabled(false);
    }
    Bloquea_Grid(grid, Modo_Forma == 2 || Modo_Forma == 4, QString(), QString());
    Botones->setEnabled(true);
}

void FormaCatalogo::Habilita_Campos()
{
    for (const Campo& c : campos_) {
        switch (c.tipo) {
        case Tipo_Campo::Clave: c.control->setEnabled(Modo_Forma == 1); break;
        case Tipo_Campo::Lectura: c.control->setEnabled(false); break;
        case Tipo_Campo::Estado:
            if (Modo_Forma == 1) static_cast<QComboBox*>(c.control)->setCurrentIndex(0);
            c.control->setEnabled(Modo_Forma != 1 && Modo_Forma != 2);
            break;
        default: c.control->setEnabled(Modo_Forma != 2); break;
        }
    }
}

QWidget* FormaCatalogo::Campo_Foco_Modificar() const
{
    for (const Campo& c : campos_)
        if (c.tipo != Tipo_Campo::Clave && c.tipo != Tipo_Campo::Lectura) return c.control;
    return nullptr;
}

void FormaCatalogo::Limpiar()
{
    for (const Campo& c : campos_) {
        if (auto* caja = qobject_cast<QLineEdit*>(c.control)) caja->clear();
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(c.control)) multi->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(c.control)) combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

// ---------------------------------------------------------------------------------------------
// List

void FormaCatalogo::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) Limpiar();
        return;
    }
    if (Detalle_Desde_Tabla && !campos_.empty()) {
        Lee_Detalle(ListaRegistros::Celda(item, campos_.front().columna_lista));
    } else {
        for (const Campo& c : campos_) {
            if (c.columna_lista < 1) continue;
            const QString texto = ListaRegistros::Celda(item, c.columna_lista);
            if (auto* caja = qobject_cast<QLineEdit*>(c.control)) caja->setText(texto);
            else if (auto* multi = qobject_cast<QPlainTextEdit*>(c.control)) multi->setPlainText(texto);
            else if (auto* combo = qobject_cast<QComboBox*>(c.control)) Selecciona_Combo(combo, texto, true);
        }
    }
    if (Modo_Forma == 1) {
        for (const Campo& c : campos_)
            if (c.tipo == Tipo_Campo::Estado) static_cast<QComboBox*>(c.control)->setCurrentIndex(0);
    }
}

void FormaCatalogo::Lee_Detalle(const QString& clave)
{
    // The stored values, not the list's display text: a rate keeps all its decimals.
    QStringList columnas;
    for (const Campo& c : campos_) columnas << c.columna;
    QList<QVariant> valores;
    QString condicion = campos_.front().columna + QStringLiteral(" = $1");
    valores << clave;
    if (Por_Empresa) {
        condicion += QStringLiteral(" AND CODIGO_EMPRESA = $2");
        valores << Empresa_Actual();
    }
    if (!Abre_Consulta_Parametros(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                      + Tabla_Forma + QStringLiteral(" WHERE ") + condicion,
                                  valores)) {
        Limpiar();
        return;
    }
    for (size_t i = 0; i < campos_.size(); ++i) {
        const Campo& c = campos_[i];
        const QString texto = Resultado_BD().Texto(static_cast<int>(i) + 1);
        if (auto* caja = qobject_cast<QLineEdit*>(c.control)) {
            caja->setText(texto);
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(c.control)) {
            multi->setPlainText(texto);
        } else if (auto* combo = qobject_cast<QComboBox*>(c.control)) {
            // Coded items ("A: Activo") are chosen by their whole code.
            int elegido = -1;
            for (int k = 0; k < combo->count() && elegido < 0; ++k) {
                const QString item = combo->itemText(k);
                const int dos_puntos = item.indexOf(QLatin1Char(':'));
                if ((dos_puntos >= 0 ? item.left(dos_puntos) : item).trimmed() == texto.trimmed()) elegido = k;
            }
            combo->setCurrentIndex(elegido);
        }
    }
}

void FormaCatalogo::Muestra_Seleccion() { Registros_ItemClick(Registros->Seleccionado()); }

void FormaCatalogo::Registros_ColumnClick(int columna)
{
    // "Cargada" is the state between the loading and the first activation, not a sort.
    if (Estado_Orden == QLatin1String("Cargada")) Estado_Orden.clear();
    Orden_Lista = Cambia_Orden(Estado_Orden, columna);
    // The rows are sorted where they are; the selected record stays selected and in the detail.
    QSignalBlocker bloqueo(Registros);
    Registros->Ordena(columna, Orden_Lista.endsWith(QLatin1String("Desc")));
}

void FormaCatalogo::Registros_MouseDown(const QPoint& global) { mnuSearch->Muestra(global); }

void FormaCatalogo::Refresh_data()
{
    Condicion_Forma = Cond_seleccion();
    Datos_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    if (Registros->Total_Filas() == 0) Consulta_Registro();
}

// ---------------------------------------------------------------------------------------------
// Toolbars and keys

void FormaCatalogo::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    if (!boton || !boton->isEnabled()) return;
    auto mueve = [this](const QString& posicion) {
        {
            QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, QString(), 0, false, posicion);
        }
        Muestra_Seleccion();
    };
    if (clave == QLatin1String("Primero")) mueve(QStringLiteral("1"));
    else if (clave == QLatin1String("Anterior")) mueve(QStringLiteral("-1"));
    else if (clave == QLatin1String("Siguiente")) mueve(QStringLiteral("+1"));
    else if (clave == QLatin1String("Ultimo")) mueve(QString::number(Registros->Total_Filas()));
    else if (clave == QLatin1String("Agregar")) {
        Modo_Forma = 1;
        Habilitar();
    } else if (clave == QLatin1String("Eliminar")) {
        if (!Hay_Registros(QStringLiteral("eliminar"))) return;
        Modo_Forma = 2;
        Habilitar();
    } else if (clave == QLatin1String("Modificar")) {
        if (!Hay_Registros(QStringLiteral("modificar"))) return;
        Modo_Forma = 3;
        Habilitar();
    } else if (clave == QLatin1String("Consultar")) {
        Consulta_Registro();
    } else if (clave == QLatin1String("Salir")) {
        Cierra_Forma(this);
    } else {
        Opcion_Extra(clave);
    }
}

void FormaCatalogo::Botones_ButtonClick(const QString& clave)
{
    // Its own state: query mode disables only the frame around it.
    if (!Botones->isEnabledTo(Mantenimiento)) return;
    if (clave == QLatin1String("Cancelar")) {
        Muestra_Seleccion();
        Consulta_Registro();
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    // Nothing is saved from the query mode.
    if ((Modo_Forma < 1 || Modo_Forma > 3) && !(Modo_Forma == 4 && Acepta_Consulta)) return;
    if (!Fechas_Validas(this) || !Valida_Campos() || !Valida_Adicional()) return;
    if (Graba_En_Transaccion) {
        // The whole save is one transaction; a form's own steps nest inside it.
        Transaccion transaccion;
        if (!transaccion.Abierta() || !Graba() || !transaccion.Confirma()) return;
    } else if (!Graba()) {
        return;
    }

    QString clave_texto;
    if (!campos_.empty()) clave_texto = Valor_Campo(campos_.front());
    const QString clave_grabada = clave_texto;
    if (Modo_Forma == 1) {
        Limpiar();
        clave_texto.clear();
        if (!campos_.empty()) campos_.front().control->setFocus();
    }
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        if (!Relee_Grabado(clave_grabada)) {
            Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
            if (Modo_Forma != 2) Selecciona_Item(Registros, clave_texto, 0, false, QString());
        }
        if (Modo_Forma == 2) Selecciona_Item(Registros, QString(), 0, false, QStringLiteral("1"));
    }
    if (Modo_Forma == 2) Muestra_Seleccion();
    Despues_Grabar();
}

bool FormaCatalogo::Relee_Grabado(const QString& clave)
{
    // Only the saved row is read again; a list without a key column (or a key the table makes up
    // on an add) is read whole.
    if (Modo_Forma < 1 || Modo_Forma > 3 || campos_.empty() || campos_.front().columna_lista < 1) return false;
    // A row that more than its first column names (a price by product, unit, currency and level)
    // is not found by that column alone.
    if (Llaves_Lista != QStringList{QStringLiteral("1;")}) return false;
    if (clave.trimmed().isEmpty()) return false;
    const Campo& llave = campos_.front();
    const int probable = Modo_Forma == 1 ? 0 : Registros->Indice(Registros->Seleccionado());
    const int fila = Registros->Relee_Registro(llave.columna, llave.columna_lista, clave, probable);
    if (Modo_Forma == 2) return true;
    if (fila == 0) return false;
    Registros->setCurrentItem(Registros->Item(fila));
    Registros->scrollToItem(Registros->Item(fila));
    return true;
}

bool FormaCatalogo::Valida_Campos()
{
    for (const Campo& c : campos_) {
        if (!c.requerido) continue;
        QString mensaje;
        if (Valida_Requerido(c.control, nullptr, 0, false, mensaje, false)) return false;
    }
    return true;
}

QString FormaCatalogo::Parametros_ABC()
{
    QStringList parametros;
    if (Por_Empresa)
        parametros << QStringLiteral("p_codigo_empresa => ")
                + Literal_Empresa();
    for (const Campo& c : campos_)
        if (c.tipo != Tipo_Campo::Lectura)
            parametros << QStringLiteral("p_") + c.columna.toLower() + QStringLiteral(" => ") + Literal_Campo(c);
    return parametros.join(QStringLiteral(", "));
}

bool FormaCatalogo::Graba() { return Ejecuta_ABC(Modo_Forma, Tabla_Forma, Parametros_ABC()); }

void FormaCatalogo::Form_KeyDown(int& tecla, int shift)
{
    if (Es_Enter(tecla, shift, this)) Botones_ButtonClick(QStringLiteral("Aceptar"));
    if (Es_Escape(tecla, shift)) {
        tecla = 0;
        Cierra_Forma(this);
        return;
    }
    if (Es_Tecla_Menu(tecla, shift)) {
        tecla = 0;
        Registros_MouseDown(Registros->mapToGlobal(Registros->rect().center()));
        return;
    }
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    if (!letra.isEmpty()) {
        static const std::pair<const char*, const char*> opciones[] = {
            {"P", "Primero"}, {"N", "Anterior"}, {"T", "Siguiente"}, {"U", "Ultimo"},
            {"A", "Agregar"}, {"E", "Eliminar"}, {"M", "Modificar"}, {"C", "Consultar"}, {"S", "Salir"}};
        for (const auto& [l, clave] : opciones) {
            if (letra == QLatin1String(l)) {
                tecla = 0;
                Opciones_ButtonClick(QLatin1String(clave));
                return;
            }
        }
        for (const auto& [l, clave] : letras_extra_) {
            if (letra == l) {
                tecla = 0;
                Opciones_ButtonClick(clave);
                return;
            }
        }
        if (letra == QLatin1String("R") || letra == QLatin1String("L")) {
            tecla = 0;
            Botones_ButtonClick(letra == QLatin1String("R") ? QStringLiteral("Aceptar") : QStringLiteral("Cancelar"));
            return;
        }
    }
    if (tecla == Tecla_F3 && !(shift & 1) && mnuSearch->Hay_Criterio()) {
        tecla = 0;
        mnuSearch->Busca(2, mnuSearch->Columna_Busqueda);
    }
}
