/*
 * Edits the catalogue of payment types, each with up to four data items (a kind and a title) to
 * ask for, against the central or the store table. The constructor builds the detail and wires the
 * signals, and the hooks below fit the base catalogue's load, clear, validate and resize steps.
 * The special kind and the currency drive the items: a currency change looks up its name, and the
 * special kind's rule then rewrites and locks the items. That rule empties all items first, so
 * code that loads or clears a row blocks signals and calls the handlers itself, in a set order.
 */
#include "masters/FormaOtroTipoPago.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int Total_Datos = 4;
// The longer limit is for titles the code composes: "Monto " takes 6 characters, which leaves 20
// for the currency's name. The shorter one applies only to keystrokes, in eventFilter.
constexpr int Largo_Titulo = 26, Largo_Titulo_Tecleado = 15;

// The order matters: Limpiar picks the text kind as entry 0 and TIPO_PAGO_ESPECIAL_Click the
// numeric kind as entry 1.
const QStringList Tipos_Dato = {QStringLiteral("C: Alfanumérico"), QStringLiteral("N: Numérico"), QStringLiteral("F: Fecha")};

}  // namespace

// The widgets belong to their Qt parents, so these pointers are never deleted here. Position i of
// both arrays stands for the columns TIPO_COL and TITULO_COL numbered i + 1.
struct FormaOtroTipoPago::Privado {
    bool central = true;
    QString prefijo;
    QLineEdit* codigo = nullptr;
    QComboBox* especial = nullptr;
    QLineEdit* moneda = nullptr;
    QLabel* lblMoneda = nullptr;
    QLabel* desCODIGO_MONEDA = nullptr;
    QLabel* CONLIS = nullptr;
    QGroupBox* frmDATOS = nullptr;
    std::array<QComboBox*, Total_Datos> tipo{};
    std::array<QLineEdit*, Total_Datos> titulo{};
    // A special kind fixes the data items: they stay locked until no special kind is chosen.
    bool bloqueados = false;

    // Works out the state afresh from the form's mode and the lock, so it can be called after
    // either changes. An item is open only when the mode is not 2 and no special kind holds it.
    // The mode is asked through the frame because this struct keeps no pointer to the form.
    void Aplica_Bloqueo() const
    {
        for (int i = 0; i < Total_Datos; ++i) {
            tipo[static_cast<size_t>(i)]->setEnabled(Modo_Forma_De(frmDATOS) != 2 && !bloqueados);
            titulo[static_cast<size_t>(i)]->setEnabled(Modo_Forma_De(frmDATOS) != 2 && !bloqueados);
        }
    }
};

FormaOtroTipoPago::FormaOtroTipoPago(const QString& nombre, bool central, QWidget* parent)
    : FormaCatalogo(nombre, QStringLiteral("Otros tipos de pago"), parent), d(std::make_unique<Privado>())
{
    d->central = central;
    d->prefijo = central ? QStringLiteral("GN") : QStringLiteral("PV");
    // The detail shows the type as stored, not as the list formats it.
    Detalle_Desde_Tabla = true;
    Mantenimiento->resize(Pixeles(4220), Pixeles(5415));

    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_TIPO_PAGO"), QStringLiteral("Código :"), 5);
    if (central) Agrega_Multilinea(QStringLiteral("DESCRIPCION_TIPO_PAGO"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_TIPO_PAGO"), QStringLiteral("Descripción corta :"), 20, false);
    if (central) Agrega_Estado(QStringLiteral("ESTADO_TIPO_PAGO"), QStringLiteral("Estado :"));

    // The special kind and the currency side by side, the currency's short name beside its code.
    auto [capa_especial, capa_moneda] = Agrega_Fila_Doble(1, 2);
    // Campos_En chooses the layout that receives the fields added next, so each call must come
    // just before its own field.
    Campos_En(capa_especial);
    d->especial = Agrega_Combo(QStringLiteral("TIPO_PAGO_ESPECIAL"), QStringLiteral("Tipo especial :"), {}, false);
    Campos_En(capa_moneda);
    d->moneda = Agrega_Texto(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda :"), 5, false);
    // The box was already placed in the column when it was added; it is taken out so that it can
    // share a row with the currency's name, one part to three.
    capa_moneda->removeWidget(d->moneda);
    auto* capa_codigo = new QHBoxLayout;
    capa_codigo->addWidget(d->moneda, 1);
    d->desCODIGO_MONEDA = new QLabel(Mantenimiento);
    d->desCODIGO_MONEDA->setObjectName(QStringLiteral("desCODIGO_MONEDA"));
    d->desCODIGO_MONEDA->setAutoFillBackground(true);
    QPalette paleta = d->desCODIGO_MONEDA->palette();
    // Filled with the colour of an input box, so the name looks like a read-only continuation of
    // the code.
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Base));
    d->desCODIGO_MONEDA->setPalette(paleta);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    d->desCODIGO_MONEDA->setFont(letra);
    capa_codigo->addWidget(d->desCODIGO_MONEDA, 3);
    capa_moneda->addLayout(capa_codigo);

    // The four data items, each its kind and its title.
    d->frmDATOS = new QGroupBox(QStringLiteral("Datos a solicitar"), Mantenimiento);
    d->frmDATOS->setObjectName(QStringLiteral("frmDATOS"));
    auto* capa_datos = new QVBoxLayout(d->frmDATOS);
    capa_datos->setSpacing(2);
    Agrega_Detalle(d->frmDATOS, false);
    for (int i = 0; i < Total_Datos; ++i) {
        const QString n = QString::number(i + 1);
        auto* capa_dato = new QHBoxLayout;
        auto* capa_tipo = new QVBoxLayout;
        auto* capa_titulo = new QVBoxLayout;
        capa_tipo->setSpacing(2);
        capa_titulo->setSpacing(2);
        capa_dato->addLayout(capa_tipo, 2);
        capa_dato->addLayout(capa_titulo, 3);
        capa_datos->addLayout(capa_dato);
        Campos_En(capa_tipo);
        QStringList items = Tipos_Dato;
        // Only the first item is required: the others offer a blank item for "not used".
        if (i > 0) items << QStringLiteral(" ");
        // Items 2 to 4 have the blank as entry 3, after the three kinds, so the entry numbers of
        // the kinds are the same in all four lists.
        d->tipo[static_cast<size_t>(i)] =
            Agrega_Combo(QStringLiteral("TIPO_COL") + n, QStringLiteral("Tipo de dato :"), items, i == 0);
        Campos_En(capa_titulo);
        // The box holds what the column holds ("Monto " and a short name); typing stops at 15.
        d->titulo[static_cast<size_t>(i)] =
            Agrega_Texto(QStringLiteral("TITULO_COL") + n, QStringLiteral("Título :"), Largo_Titulo, i == 0);
        d->titulo[static_cast<size_t>(i)]->installEventFilter(this);
    }
    Campos_En(nullptr);
    // The label is created along with its field, so it is looked up by column. It must be found
    // before the event filters are installed below, and Form_Resize places the list picture by it.
    for (const Campo& c : Campos())
        if (c.columna == QLatin1String("CODIGO_MONEDA")) d->lblMoneda = c.etiqueta;

    d->CONLIS = new QLabel(Mantenimiento);
    d->CONLIS->setObjectName(QStringLiteral("CONLIS"));
    d->CONLIS->setAccessibleName(QStringLiteral("CONLIS(0)"));
    d->CONLIS->setProperty("Index", 0);
    d->CONLIS->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 9));
    d->CONLIS->setFixedSize(Pixeles(180), Pixeles(135));
    d->CONLIS->hide();
    for (QWidget* w : {static_cast<QWidget*>(d->moneda), static_cast<QWidget*>(d->desCODIGO_MONEDA),
                       static_cast<QWidget*>(d->lblMoneda), static_cast<QWidget*>(d->CONLIS)})
        w->installEventFilter(this);

    // Codes are typed in capitals.
    connect(d->moneda, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // setText does not emit textEdited, so this does not call itself again. It does move the
        // cursor to the end, hence the saved position: a letter typed in the middle of a code
        // keeps the cursor there.
        if (texto == texto.toUpper()) return;
        const int posicion = d->moneda->cursorPosition();
        d->moneda->setText(texto.toUpper());
        d->moneda->setCursorPosition(posicion);
    });
    connect(d->moneda, &QLineEdit::textChanged, this, [this] { CODIGO_MONEDA_Change(); });
    // This signal also comes when code changes the entry, not just the user; the methods that load
    // or clear a row block it for that reason.
    connect(d->especial, &QComboBox::currentIndexChanged, this, [this] { TIPO_PAGO_ESPECIAL_Click(); });
    // Starts at the second item, as the first has no blank. Having no entry chosen counts as blank
    // too, so whoever sets both must set the kind before the title, or the title is lost.
    for (size_t i = 1; i < Total_Datos; ++i) {
        connect(d->tipo[i], &QComboBox::currentIndexChanged, this, [this, i] {
            if (d->tipo[i]->currentText().trimmed().isEmpty()) d->titulo[i]->clear();
        });
    }
}

FormaOtroTipoPago::~FormaOtroTipoPago() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void FormaOtroTipoPago::Datos_seleccion()
{
    Tabla_Forma = d->prefijo + QStringLiteral("_OTRO_TIPO_PAGO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_PAGO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    if (d->central) Define_Columna(QStringLiteral("DESCRIPCION_TIPO_PAGO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_TIPO_PAGO"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    if (d->central)
        Define_Columna(QStringLiteral("Case ESTADO_TIPO_PAGO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                       QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    // Each item gives two columns, kind and title. The kinds are spelled as in Tipos_Dato; an item
    // not in use matches no case and comes out null.
    for (int i = 1; i <= Total_Datos; ++i) {
        const QString n = QString::number(i);
        Define_Columna(QStringLiteral("Case TIPO_COL%1 When 'C' Then 'C: Alfanumérico' When 'N' Then 'N: Numérico' "
                                      "When 'F' Then 'F: Fecha' End")
                           .arg(n),
                       QStringLiteral("Columna ") + n, 1290, 0, c, 15, 0);
        Define_Columna(QStringLiteral("TITULO_COL") + n, QStringLiteral("Título ") + n, 1440, 0, c, 15, 0);
    }
    Define_Columna(QStringLiteral("Case TIPO_PAGO_ESPECIAL When 'M' Then 'Moneda' When 'R' Then 'Recibo' When 'V' Then "
                                  "'Vale' Else ' ' End"),
                   QStringLiteral("Tipo Especial"), 1160, 0, c, 13, 0);
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 860, 0, c, 5, 0);
    Orden_Lista = QStringLiteral("1");
}

void FormaOtroTipoPago::Llena_Combos()
{
    // Clearing and filling the list changes its entry, and each change would run the special
    // kind's rule and empty the items. The blank first entry lets the user go back to an ordinary
    // type.
    QSignalBlocker bloqueo(d->especial);
    d->especial->clear();
    d->especial->addItems({QString(), QStringLiteral("M: Otra moneda"), QStringLiteral("R: Recibo caja"),
                           QStringLiteral("V: Vales")});
    d->especial->setCurrentIndex(-1);
}

void FormaOtroTipoPago::Habilita_Campos()
{
    // The lock goes after the base class has set the fields for the mode; the other way round, a
    // mode change could open items that a special kind holds.
    FormaCatalogo::Habilita_Campos();
    d->Aplica_Bloqueo();
    d->CONLIS->setVisible(Modo_Forma == 1 || Modo_Forma == 3);
    Form_Resize();
}

void FormaOtroTipoPago::Limpiar()
{
    // The kind is noted before the base class clears it. With no entry chosen, item 1 ends as text
    // and the rest empty; with "V" chosen, the rule runs last, with the kind already cleared, so
    // all four items end empty and unlocked.
    if (!d->central) {
        // A new store type starts with a text first item, unless a special kind is cleared, whose
        // rule empties the items again.
        const bool con_especial = d->especial->currentIndex() >= 0;
        {
            QSignalBlocker bloqueo(d->especial);
            FormaCatalogo::Limpiar();
            d->especial->setCurrentIndex(-1);
        }
        for (size_t i = 0; i < Total_Datos; ++i) {
            d->tipo[i]->setCurrentIndex(i == 0 ? 0 : -1);
            d->titulo[i]->clear();
        }
        if (con_especial) TIPO_PAGO_ESPECIAL_Click();
        return;
    }
    FormaCatalogo::Limpiar();
    for (size_t i = 0; i < Total_Datos; ++i) {
        d->tipo[i]->setCurrentIndex(-1);
        d->titulo[i]->clear();
    }
    {
        // The entry is reset silently and the rule called once by hand, so the items are unlocked
        // even when no entry was chosen before.
        QSignalBlocker bloqueo(d->especial);
        d->especial->setCurrentIndex(-1);
    }
    TIPO_PAGO_ESPECIAL_Click();
    d->moneda->clear();
}

void FormaOtroTipoPago::Registros_ItemClick(ItemLista* item)
{
    // Taken before the base class overwrites the box, to tell below whether the row brings another
    // currency.
    const QString moneda_anterior = d->moneda->text();
    {
        // The stored row is read first; the special kind's rule and the currency follow in their order.
        QSignalBlocker bloqueo_especial(d->especial);
        QSignalBlocker bloqueo_moneda(d->moneda);
        FormaCatalogo::Registros_ItemClick(item);
        if (!d->central) {
            // An ordinary store type, or an item not in use, leaves its list with no entry chosen
            // (never the empty one), so that clearing afterwards starts a text first item.
            if (d->especial->currentText().trimmed().isEmpty()) d->especial->setCurrentIndex(-1);
            for (size_t i = 1; i < Total_Datos; ++i)
                if (d->tipo[i]->currentText().trimmed().isEmpty()) d->tipo[i]->setCurrentIndex(-1);
        }
    }
    if (Registros->Total_Filas() == 0 || !item) return;
    // The special kind's rule is needed here for its lock, but it also wipes the items just read,
    // so they are kept aside and put back after it. The kind goes back before the title, since a
    // blank kind clears its title.
    std::array<int, Total_Datos> tipos{};
    std::array<QString, Total_Datos> titulos;
    for (size_t i = 0; i < Total_Datos; ++i) {
        tipos[i] = d->tipo[i]->currentIndex();
        titulos[i] = d->titulo[i]->text();
    }
    TIPO_PAGO_ESPECIAL_Click();
    for (size_t i = 0; i < Total_Datos; ++i) {
        d->tipo[i]->setCurrentIndex(tipos[i]);
        d->titulo[i]->setText(titulos[i]);
    }
    // The store keeps a row's stored title while its currency code stays the same.
    if (d->central || d->moneda->text() != moneda_anterior) CODIGO_MONEDA_Change();
}

// Checks items 2 to 4 in two passes, missing titles before missing kinds. If item 2 has only a
// title and item 3 only a kind, the focus goes to item 3's title first. It refuses without a
// message; the focus is the only sign.
bool FormaOtroTipoPago::Valida_Adicional()
{
    if (Modo_Forma != 1 && Modo_Forma != 3) return true;
    // An item has a kind and a title, or neither; the focus goes to what is missing.
    auto tiene_tipo = [this](size_t i) { return !d->tipo[i]->currentText().trimmed().isEmpty(); };
    auto tiene_titulo = [this](size_t i) { return !d->titulo[i]->text().trimmed().isEmpty(); };
    for (size_t i = 1; i < Total_Datos; ++i) {
        if (tiene_tipo(i) && !tiene_titulo(i)) {
            d->titulo[i]->setFocus();
            return false;
        }
    }
    for (size_t i = 1; i < Total_Datos; ++i) {
        if (tiene_titulo(i) && !tiene_tipo(i)) {
            d->tipo[i]->setFocus();
            return false;
        }
    }
    return true;
}

void FormaOtroTipoPago::Form_Resize()
{
    FormaCatalogo::Form_Resize();
    // A resize may arrive while the constructor is still building the form, when these pointers
    // are null. The label's corner is converted to the detail frame's coordinates because the
    // picture is a child of that frame.
    if (d && d->CONLIS && d->lblMoneda) {
        const QPoint esquina = d->lblMoneda->mapTo(Mantenimiento, QPoint(0, 0));
        d->CONLIS->move(esquina.x() + d->lblMoneda->width() - d->CONLIS->width() - Pixeles(10), esquina.y() + Pixeles(10));
        d->CONLIS->setToolTip(QStringLiteral("Lista de valores con DblClick o F4"));
        d->CONLIS->raise();
    }
}

void FormaOtroTipoPago::Form_KeyDown(int& tecla, int shift)
{
    // F4 opens the currency list only from the currency box and without Shift. The key is set to 0
    // so the caller finds nothing left to handle.
    if (tecla == Tecla_F4 && !(shift & 1) && d->moneda->hasFocus()) {
        tecla = 0;
        CONLIS_DblClick();
        return;
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

bool FormaOtroTipoPago::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Characters below 32, such as Backspace or Enter, and combinations with Ctrl or Alt are
        // not counted as typing.
        const bool caracter = !tecla->text().isEmpty() && tecla->text().at(0).unicode() >= 32
                              && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        for (QLineEdit* caja : d->titulo) {
            // Selected text is about to be replaced, so it does not count: 15 characters with 3
            // selected count as 12 and the key passes. Longer titles set by code are unaffected,
            // as they bring no key press.
            if (objeto == caja && caracter
                && caja->text().size() - caja->selectedText().size() >= Largo_Titulo_Tecleado)
                return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonDblClick
        && (objeto == d->moneda || objeto == d->desCODIGO_MONEDA || objeto == d->lblMoneda || objeto == d->CONLIS)) {
        CONLIS_DblClick();
        return true;
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------
// Special kind and currency

void FormaOtroTipoPago::TIPO_PAGO_ESPECIAL_Click()
{
    // Every change of kind starts from empty items, an ordinary kind included, so callers that
    // need the old values must save them first.
    for (size_t i = 0; i < Total_Datos; ++i) {
        d->tipo[i]->setCurrentIndex(-1);
        d->titulo[i]->clear();
    }
    const QString especial = Extrae_Codigo(d->especial).trimmed();
    QString titulo;
    if (especial == QLatin1String("M")) titulo = QStringLiteral("Monto ") + d->desCODIGO_MONEDA->text().toUpper();
    else if (especial == QLatin1String("V")) titulo = QStringLiteral("No. Vale");
    else if (especial == QLatin1String("R")) titulo = QStringLiteral("No. Recibo");
    // Only the three special kinds give a title, so a title means a lock. "M" locks even without a
    // currency, because "Monto " alone is not empty.
    d->bloqueados = !titulo.isEmpty();
    if (d->bloqueados) {
        // Entry 1 is the numeric kind: amounts and receipt or voucher numbers are asked for as
        // numbers.
        d->tipo[0]->setCurrentIndex(1);
        d->titulo[0]->setText(titulo);
    }
    d->Aplica_Bloqueo();
}

// Runs at each change of the code, so a half-typed code is looked up too and shows no name until
// it matches.
void FormaOtroTipoPago::CODIGO_MONEDA_Change()
{
    const QString codigo = d->moneda->text();
    if (codigo.isEmpty()) {
        d->desCODIGO_MONEDA->clear();
    } else {
        // Any currency of the company, active or not; an unknown code shows nothing.
        const QString nombre = d->central ? QStringLiteral("DESCRIPCION_CORTA_MONEDA") : QStringLiteral("DESCRIPCION_MONEDA");
        // The name must be in its label before the rule below runs, because the title of kind "M"
        // is composed from that label.
        d->desCODIGO_MONEDA->setText(Obtiene_Valor(QStringLiteral("Select ") + nombre + QStringLiteral(" From ") + d->prefijo
                                                   + QStringLiteral("_MONEDA Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                                   + QStringLiteral(" And CODIGO_MONEDA = ") + Convierte_Texto_SQL(codigo)));
        if (Extrae_Codigo(d->especial).trimmed() == QLatin1String("M")) TIPO_PAGO_ESPECIAL_Click();
    }
}

void FormaOtroTipoPago::CONLIS_DblClick()
{
    // The list only fills a box that can be typed into.
    if (!d->moneda->isEnabled() || !Mantenimiento->isEnabled()) return;
    QString codigo;
    // Setting a different code emits textChanged, which brings the name and the title up to date.
    // If nothing is chosen, the box keeps its code.
    if (Elige_Moneda(codigo)) d->moneda->setText(codigo.trimmed());
}
