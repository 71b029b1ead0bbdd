/*
 * Builds a report request form from ranges, dates, check boxes and lists in a two-column grid, and
 * turns the choices into SQL and report formula text. The Agrega_ methods place controls from the
 * top down and share fila_, the next free row, so the order of the calls is the order on screen.
 * Carga fills the form through Recarga and then reads the options, which Descarga saves. Product
 * boxes are optional: PRODUCTOI is tested for null before the pair is used, and both boxes are
 * created together.
 */
#include "products/FormaReporte.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/lisPRODUCTO.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Double clicks on the product's caption, box or description open the pick list.
class DobleClick final : public QObject {
public:
    DobleClick(QObject* padre, std::function<void()> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick) accion_();
        // False lets the event go on to the widget, so the box keeps its own handling of the
        // mouse.
        return false;
    }

private:
    std::function<void()> accion_;
};

}  // namespace

FormaReporte::FormaReporte(const QString& nombre, const QString& titulo, QWidget* parent, const QString& imagen)
    : BaseReporte(nombre, titulo, imagen, parent)
{
    rejilla_ = new QGridLayout;
    Capa()->addLayout(rejilla_);
    // The stretch between the grid and the buttons takes the spare height, which keeps the fields
    // at the top and the buttons at the bottom.
    Capa()->addStretch(1);
    Capa()->addWidget(Botones, 0, Qt::AlignRight);
}

void FormaReporte::Otra_Tecla(int& tecla, int shift)
{
    // The test of PRODUCTOI covers forms without product boxes, and PRODUCTOF is set whenever it
    // is. The key is consumed before the list opens.
    if (tecla == Tecla_F4 && shift == 0 && PRODUCTOI && (PRODUCTOI->hasFocus() || PRODUCTOF->hasFocus())) {
        tecla = 0;
        CONLIS_DblClick(PRODUCTOF->hasFocus() ? 1 : 0);
    }
}

FormaReporte::~FormaReporte() = default;

FormaReporte::Par FormaReporte::Agrega_Par(const QString& nombre, const QString& inicial, const QString& final)
{
    // A nombre of "BODEGA" names the combos BODEGAI and BODEGAF, and their captions lblBODEGAI and
    // lblBODEGAF.
    return Agrega_Par(nombre + QLatin1Char('I'), nombre + QLatin1Char('F'), inicial, final);
}

FormaReporte::Par FormaReporte::Agrega_Par(const QString& nombre_i, const QString& nombre_f, const QString& inicial,
                                           const QString& final)
{
    Par par;
    fila_ = Fila_Libre();
    const QString nombres[2] = {nombre_i, nombre_f};
    const QString titulos[2] = {inicial, final};
    QComboBox* combos[2];
    for (int i = 0; i < 2; ++i) {
        auto* etiqueta = new QLabel(titulos[i], this);
        etiqueta->setObjectName(QStringLiteral("lbl") + nombres[i]);
        combos[i] = new QComboBox(this);
        combos[i]->setObjectName(nombres[i]);
        etiqueta->setBuddy(combos[i]);
        rejilla_->addWidget(etiqueta, fila_, i);
        rejilla_->addWidget(combos[i], fila_ + 1, i);
    }
    fila_ += 2;
    par.I = combos[0];
    par.F = combos[1];
    // Choosing "No utilizar", or a first choice while the other side has none, sets both.
    for (int i = 0; i < 2; ++i) {
        QComboBox* este = combos[i];
        QComboBox* otro = combos[1 - i];
        // The signal activated comes from the user's choices alone, so setting the other combo
        // here does not call back. With five entries, choosing index 2 while the other side is at
        // -1 puts both at 2; choosing index 4, the last, moves the other side whatever it held.
        connect(este, &QComboBox::activated, this, [este, otro] {
            if (este->currentIndex() + 1 == este->count() || Codigo(otro).isEmpty()) otro->setCurrentIndex(este->currentIndex());
        });
    }
    return par;
}

void FormaReporte::Agrega_Productos()
{
    const QString titulos[2] = {QStringLiteral("Producto inicial :"), QStringLiteral("Producto final :")};
    const QString sufijos[2] = {QStringLiteral("I"), QStringLiteral("F")};
    fila_ = Fila_Libre();
    for (int i = 0; i < 2; ++i) {
        auto* etiqueta = new QLabel(titulos[i], this);
        etiqueta->setObjectName(QStringLiteral("lblPRODUCTO") + sufijos[i]);
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("PRODUCTO") + sufijos[i]);
        caja->setFrame(false);
        caja->setMaxLength(30);
        etiqueta->setBuddy(caja);
        auto* descripcion = new QLabel(this);
        descripcion->setObjectName(QStringLiteral("desPRODUCTO") + sufijos[i]);
        (i == 0 ? PRODUCTOI : PRODUCTOF) = caja;
        (i == 0 ? desPRODUCTOI : desPRODUCTOF) = descripcion;
        // textChanged also fires on setText, so the description follows a code picked from the
        // list and the clearing in Recarga, not just typing.
        connect(caja, &QLineEdit::textChanged, this, [this, descripcion](const QString& t) { DesProd(t, descripcion); });
        // Capitals are forced on typing only. setText moves the cursor to the end, so its place is
        // saved and put back; otherwise a letter inserted in the middle would throw the user to
        // the end of the code.
        connect(caja, &QLineEdit::textEdited, caja, [caja](const QString& t) {
            if (t != t.toUpper()) {
                const int cursor = caja->cursorPosition();
                caja->setText(t.toUpper());
                caja->setCursorPosition(cursor);
            }
        });
        auto* imagen = Nueva_Imagen_Lista(this, i);
        auto* doble = new DobleClick(this, [this, i] { CONLIS_DblClick(i); });
        for (QWidget* w : {static_cast<QWidget*>(etiqueta), static_cast<QWidget*>(caja), static_cast<QWidget*>(descripcion),
                           static_cast<QWidget*>(imagen)})
            w->installEventFilter(doble);
        auto* titulo = new QHBoxLayout;
        titulo->addWidget(etiqueta);
        titulo->addWidget(imagen, 0, Qt::AlignTop);
        titulo->addStretch(1);
        rejilla_->addLayout(titulo, fila_, i);
        rejilla_->addWidget(caja, fila_ + 1, i);
        rejilla_->addWidget(descripcion, fila_ + 2, i);
    }
    fila_ += 3;
}

// A date left alone in the first column keeps its rows: what spans both columns goes under it.
int FormaReporte::Fila_Libre() const { return rejilla_->count() == 0 ? fila_ : std::max(fila_, rejilla_->rowCount()); }

CajaFecha* FormaReporte::Agrega_Fecha(const QString& nombre, const QString& titulo, int columna, int mascara)
{
    auto* etiqueta = new QLabel(titulo, this);
    etiqueta->setObjectName(QStringLiteral("lbl") + nombre);
    // In the user's order, as its hint says, so that a day the calendar lacks is seen as typed.
    auto* fecha = static_cast<CajaFecha*>(Nueva_Fecha(this, nombre, false));
    etiqueta->setBuddy(fecha);
    auto* fila = new QHBoxLayout;
    fila->addWidget(fecha);
    // A mascara below -1 leaves the hint out. With -1 the hint is numbered by its column, and from
    // 0 up by mascara itself: column 1 gives MASK(1) with -1 but MASK(3) with 3.
    if (mascara >= -1) {
        // The hint says in which order the day, month and year are typed.
        auto* pista = Nueva_Etiqueta(this, QStringLiteral("MASK"),
                                     QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"), nullptr);
        pista->setAccessibleName(QStringLiteral("MASK(%1)").arg(mascara < 0 ? columna : mascara));
        QFont letra(QStringLiteral("Arial"), 8);
        letra.setBold(true);
        pista->setFont(letra);
        fila->addWidget(pista, 1);
    } else {
        fila->addStretch(1);
    }
    rejilla_->addWidget(etiqueta, fila_, columna);
    rejilla_->addLayout(fila, fila_ + 1, columna);
    // Only the second column moves on to new rows. With fila_ at 4, a date in column 0 takes rows
    // 4 and 5, its partner in column 1 takes the same rows, and fila_ becomes 6.
    if (columna == 1) fila_ += 2;
    return fecha;
}

QCheckBox* FormaReporte::Agrega_Casilla(const QString& nombre, const QString& titulo)
{
    auto* casilla = new QCheckBox(titulo, this);
    casilla->setObjectName(nombre);
    fila_ = Fila_Libre();
    rejilla_->addWidget(casilla, fila_++, 0, 1, 2);
    return casilla;
}

QComboBox* FormaReporte::Agrega_Lista(const QString& nombre, const QString& titulo)
{
    auto* etiqueta = new QLabel(titulo, this);
    etiqueta->setObjectName(QStringLiteral("lbl") + nombre);
    auto* lista = new QComboBox(this);
    lista->setObjectName(nombre);
    etiqueta->setBuddy(lista);
    fila_ = Fila_Libre();
    rejilla_->addWidget(etiqueta, fila_++, 0, 1, 2);
    rejilla_->addWidget(lista, fila_++, 0, 1, 2);
    return lista;
}

void FormaReporte::Llena_Par(const Par& par, const QString& codigo, const QString& descripcion, const QString& tabla,
                             const QString& no_utilizar)
{
    for (QComboBox* c : {par.I, par.F}) c->clear();
    QStringList entradas = Entradas_Empresa(codigo, descripcion, tabla);
    if (entradas.isEmpty()) return;
    // This entry must stay last: the handler in Agrega_Par recognises it by its position. Blanks
    // stand where the other entries have their code.
    entradas << QStringLiteral("     : ") + no_utilizar;
    for (QComboBox* c : {par.I, par.F}) {
        // Adding items to an empty combo selects the first one. The blocker keeps that passing
        // choice from being signalled, and index -1 then leaves the combo with nothing chosen.
        QSignalBlocker bloqueo(c);
        c->addItems(entradas);
        c->setCurrentIndex(-1);
    }
}

QString FormaReporte::Codigo(QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Extrae_Codigo(combo).trimmed(); }

QString FormaReporte::Literal_Fecha(const CajaFecha* fecha)
{
    return Convierte_Texto_SQL(Formatea_Fecha_Usuario(fecha->date()), false, true);
}

QString FormaReporte::Fecha_Reporte(const CajaFecha* fecha, const QString& hora)
{
    // Built from the numbers, so the user's date format plays no part: 5 March 2024 gives
    // Date(2024,3,5), and with hora "23,59,59" DateTime(2024,3,5,23,59,59).
    const QDate d = fecha->date();
    const QString dia = QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day());
    if (hora.isEmpty()) return QStringLiteral("Date(") + dia + QLatin1Char(')');
    return QStringLiteral("DateTime(") + dia + QLatin1Char(',') + hora + QLatin1Char(')');
}

QString FormaReporte::Formula_Costo()
{
    // The formula is negative: a user with the "COS" right gets False, one without it True.
    return QStringLiteral("SUPRIME_COSTO=") + (Valida_Acceso(QStringLiteral("COS")) ? QStringLiteral("False") : QStringLiteral("True"));
}

void FormaReporte::Refresh_data()
{
    if (Sigue_Empresa()) Recarga();
}

void FormaReporte::Recarga()
{
    // The ranges are filled even on forms without product boxes, which leave at the next line.
    // Clearing the boxes also blanks their descriptions, through DesProd and without a query.
    Llena_Rangos();
    if (!PRODUCTOI) return;
    PRODUCTOI->clear();
    PRODUCTOF->clear();
}

void FormaReporte::DesProd(const QString& codigo, QLabel* etiqueta)
{
    QString descripcion;
    if (!codigo.isEmpty()) {
        // The statement is gathered piece by piece and run by Obtiene_Valor, so no other SQL may
        // be added in between.
        Agrega_SQL(QStringLiteral("Select DESCRIPCION_PRODUCTO"));
        Agrega_SQL(QStringLiteral("  From IN_PRODUCTO"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(codigo));
        descripcion = Obtiene_Valor(QString());
    }
    etiqueta->setText(descripcion);
}

void FormaReporte::CONLIS_DblClick(int indice)
{
    Intercambio intercambio;
    // Both values are pushed before lisPRODUCTO is built, and their order counts.
    Apila_Valor(false);
    Apila_Valor(QString());
    lisPRODUCTO lista(this);
    QStringList valores;
    if (Elige_De_Lista(lista, valores) && !valores.isEmpty()) (indice == 0 ? PRODUCTOI : PRODUCTOF)->setText(valores.first().trimmed());
}

bool FormaReporte::Valida_Rangos()
{
    // True only when exactly one box is filled: "A100" with a blank partner is refused, while two
    // blanks mean no product filter. Which of the two codes is the greater is not checked.
    if (PRODUCTOI && PRODUCTOI->text().trimmed().isEmpty() != PRODUCTOF->text().trimmed().isEmpty()) {
        Muestra_Error(QStringLiteral("Si desea filtrar el producto, debe ingresar el producto ambos (inicial y final)"));
        (PRODUCTOI->text().isEmpty() ? PRODUCTOI : PRODUCTOF)->setFocus();
        return false;
    }
    return true;
}

void FormaReporte::Carga()
{
    Modo_Forma = 3;
    Recarga();
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, false, false);
    // Reading the options comes after Recarga, which clears the product boxes and refills the
    // ranges and would wipe out values restored earlier.
    Lee_Opciones();
}

void FormaReporte::Descarga() { Guarda_Opciones(); }
