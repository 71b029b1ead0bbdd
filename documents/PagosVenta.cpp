/*
 * Shows, stores and deletes the payments of a sales document: a summary panel with the sums beside
 * one grid that is rebuilt for the cheques, the cards or one of the catalogue's other payment
 * types, as the tab bar says. Choosing a tab defines the columns, reads the stored rows and
 * remembers the key each was read with. Leaving a changed row checks it and writes it, either with
 * this code's own Delete and Insert or through the document's procedures, and the sums are then
 * read back from the document's header. The remembered keys run parallel to the grid's rows, so
 * the two must be filled, cut and cleared together. The document is reached only through
 * AnfitrionVenta.
 */
#include "documents/PagosVenta.h"

#include "documents/AnfitrionVenta.h"

#include "documents/LectorTarjeta.h"
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

// The first two tabs are fixed; from Tab_Otros on there is one tab per type of the catalogue,
// which is why the code tests for other types with >= Tab_Otros and not with equality.
enum Pestana_Pago : int { Tab_Cheques = 0, Tab_Tarjetas = 1, Tab_Otros = 2 };

const QString Formato_Monto_Pagos = QStringLiteral("###,###,###,###,##0.00");
const QString Cero_Pagos = QStringLiteral("0.00");
const QString No_Numerico = QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: ");
const QString Ayuda_Lista = QStringLiteral("Lista de valores con DblClick o F4");

// Query (4) and delete (2) show the payments without letting them be changed.
bool Bloqueado(int modo) { return modo == 4 || modo == 2; }

// Adds one column after those already defined and counted in Total_Columnas_Grid, so the caller
// sets that count to zero before its first column and the order of the calls gives the column
// numbers.
void Columna_Pago(const QString& titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales,
             bool bloqueada = false, const char* ancho_combo = "", bool miles = false, bool combo_editable = false)
{
    Define_Columna_Grid(titulo, QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo),
                        QLatin1String(decimales), false, bloqueada, {}, QLatin1String(ancho_combo), combo_editable, miles, 0, false);
}

void Columna_Monto(const char* ancho, bool bloqueada = false) { Columna_Pago_Monto(ancho, bloqueada); }

}  // namespace

// The amount column shared by the payment layouts: numeric, two decimals, with thousands
// separators. It goes last, and the code that stores a row of another type relies on that by
// reading the amount from MaxCols().
void Columna_Pago_Monto(const char* ancho, bool bloqueada)
{
    Columna_Pago(QStringLiteral("Monto"), ancho, "N", "10", "2", bloqueada, "", true);
}

// The order here is a contract: Grid_Cheque fills columns 1 to 5 in this order from its Select,
// its combo query goes to column 1, and the storing code reads each cell by its number.
void Columnas_Pago_Cheque(bool combo_editable)
{
    Columna_Pago(QStringLiteral("Banco"), "24.25", "C", "85", "0", false, "1", false, combo_editable);
    Columna_Pago(QStringLiteral("Serie"), "5.75", "T", "5", "0");
    Columna_Pago(QStringLiteral("Número"), "10", "N", "10", "0");
    Columna_Pago(QStringLiteral("Fecha"), "9.6", "F", "10", "0");
    Columna_Pago_Monto("14.5", false);
}

// Columns 1 and 2 must remain the number and the expiry, because the card reader's Escribe_En_Grid
// writes a swipe into them by position; the issuer's combo is filled in column 3.
void Columnas_Pago_Tarjeta(bool combo_editable)
{
    Columna_Pago(QStringLiteral("# Tarjeta"), "14.75", "T", "25", "0");
    Columna_Pago(QStringLiteral("Vence"), "5.25", "M", "99//99", "0");
    Columna_Pago(QStringLiteral("Emisor"), "23.875", "C", "86", "0", false, "1", false, combo_editable);
    Columna_Pago(QStringLiteral("Autorización"), "9.75", "N", "10", "0");
    Columna_Pago_Monto("10.5", false);
}

// What the widget remembers about the grid as it is shown now: the tab's payment type, its locked
// columns and the stored payment behind each row. lblDET_PAGO_Click renews it when a tab is
// loaded.
struct PagosVenta::Privado {
    explicit Privado(AnfitrionVenta& anfitrion) : documento(anfitrion) {}
    AnfitrionVenta& documento;
    // The code of the other type on show, set by Grid_Otros. It keeps its last value on the cheque
    // and card tabs, so it is meaningful only from Tab_Otros on.
    QString tipo_pago_actual;
    // The special kind of the shown other type ("M", "R", "V" or empty).
    QString especial;
    // The locked column numbers, each followed by a comma ("1,2,"). They are kept so that Habilita
    // can lock the same columns again when the mode changes.
    QString bloqueadas;
    // The settings section for the widths of the grid last built, one per payment kind; empty
    // until a grid has been built.
    QString seccion;
    // Per grid row, the stored payment it shows (the statement's condition on its key as it was
    // read or last stored, and that key's values); empty for a row not stored. A changed row
    // replaces that payment.
    struct Guardada {
        // Begins with a line break and "And", ready to follow Condicion(), which supplies the
        // Where of the document's key.
        QString condicion;
        // The same key as plain values, which the procedures take as the former key. Rows of other
        // types leave it empty, as their row number identifies them.
        QStringList valores;
    };
    // Row n of the grid is entry n - 1. The list may be shorter than the grid, and a row beyond
    // its end counts as not stored.
    QList<Guardada> llaves;
    // Per data column of an other type, whether it holds a date.
    std::array<bool, 4> fecha{};
    // How many data columns the type shows, from 0 to 4; its amount stands in column
    // columnas_datos + 1.
    int columnas_datos = 0;

    int Pestana() const;
    QString Condicion() const
    {
        // The leading line break lets the result follow a table name directly, and a further "And"
        // line can be added to its end.
        return QStringLiteral("\r") + documento.Condicion_Documento().join(QLatin1Char('\r'));
    }
    // Tells whether the shown document can have stored payments. A key with an unassigned part
    // matches no row, so the loaders and Calcula_Pagos ask this before they query.
    bool Documento_Guardado() const
    {
        // For a new invoice the key ends in NUMERO_FACTURA with the literal Null, so this answers
        // false; once the number is there, no literal is Null and it answers true.
        for (const auto& [columna, literal] : documento.Llave_Documento())
            if (literal.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) return false;
        return true;
    }
    // An out-of-range row gives an empty condition, which callers read as "not stored" without
    // checking the range themselves.
    QString Llave(int fila) const { return fila >= 1 && fila <= llaves.size() ? llaves.at(fila - 1).condicion : QString(); }
    QStringList Valores_Llave(int fila) const { return fila >= 1 && fila <= llaves.size() ? llaves.at(fila - 1).valores : QStringList(); }
    // Records which stored payment a row shows. The list is first filled up with empty entries:
    // with 2 entries and row 5, three are added and the last is then replaced, leaving rows 3 and
    // 4 as not stored.
    void Asigna_Llave(int fila, const QString& llave, const QStringList& valores = {})
    {
        while (llaves.size() < fila) llaves << Guardada{};
        llaves[fila - 1] = {llave, valores};
    }
    bool Tienda() const { return documento.Pagos_De_Tienda(); }
    // Decides who writes and deletes the rows: the document's procedures, or the statements built
    // here. Tienda() decides the catalogues and the picking of receipts, which is a separate
    // matter.
    bool Procedimientos() const { return documento.Pagos_Por_Procedimiento(); }
    // A catalogue of the document's database: GN_BANCO at the central office, PV_BANCO at a store.
    QString Catalogo(const char* tabla) const
    {
        return (Tienda() ? QStringLiteral("PV_") : QStringLiteral("GN_")) + QLatin1String(tabla);
    }
    QTabBar* tabs = nullptr;
};

int PagosVenta::Privado::Pestana() const { return tabs->currentIndex(); }

// Builds the controls and connects them but loads no rows: the first grid is built when the widget
// is shown, and the tabs of the other types come from Configura_OtrosPagos.
PagosVenta::PagosVenta(AnfitrionVenta& documento, QWidget* parent, const QString& devolucion)
    : QWidget(parent), d(std::make_unique<Privado>(documento))
{
    setObjectName(QStringLiteral("PagosVenta"));
    // The summary at the left, the payment kinds with their grid beside it.
    auto* lados = new QHBoxLayout(this);
    auto* capa = new QVBoxLayout;

    frmINTEGRACION = new IntegracionPagos(this, devolucion);
    // These members point at the summary panel's own controls, so text set through them appears in
    // the panel and is what its Totaliza works on.
    MONTO_EFECTIVO = frmINTEGRACION->MONTO_EFECTIVO;
    MONTO_CHEQUE = frmINTEGRACION->MONTO_CHEQUE;
    MONTO_TC = frmINTEGRACION->MONTO_TC;
    MONTO_OTROS = frmINTEGRACION->MONTO_OTROS;
    MONTO_DEVOLUCION = frmINTEGRACION->MONTO_DEVOLUCION;
    TOTAL_PAGO = frmINTEGRACION->TOTAL_PAGO;
    DIFERENCIA = frmINTEGRACION->DIFERENCIA;
    lados->addWidget(frmINTEGRACION, 0, Qt::AlignTop);
    lados->addLayout(capa, 1);

    lblDET_PAGO = new QTabBar(this);
    lblDET_PAGO->setObjectName(QStringLiteral("lblDET_PAGO"));
    lblDET_PAGO->addTab(QStringLiteral("Cheques"));
    lblDET_PAGO->addTab(QStringLiteral("Tarjetas Crédito"));
    d->tabs = lblDET_PAGO;
    capa->addWidget(lblDET_PAGO);
    auto* tarjeta = new QHBoxLayout;
    lblINPUT_TC = new QLineEdit(QStringLiteral("Deslice tarjeta ... "), this);
    lblINPUT_TC->setObjectName(QStringLiteral("lblINPUT_TC"));
    INPUT_TC = new QLineEdit(this);
    INPUT_TC->setObjectName(QStringLiteral("INPUT_TC"));
    // What the reader types includes the card number, so the box does not display it.
    INPUT_TC->setEchoMode(QLineEdit::Password);
    // Its caption is a read-only box, which cannot be a buddy.
    INPUT_TC->setAccessibleName(lblINPUT_TC->text().trimmed());
    tarjeta->addWidget(lblINPUT_TC);
    tarjeta->addWidget(INPUT_TC, 1);
    capa->addLayout(tarjeta);
    DET_PAGO = new Grid(this);
    DET_PAGO->setObjectName(QStringLiteral("DET_PAGO"));
    capa->addWidget(DET_PAGO, 1);
    lblNota_Text = new QLineEdit(QStringLiteral("** Shift+Del = Elimina línea"), this);
    lblNota_Text->setObjectName(QStringLiteral("lblNota_Text"));
    capa->addWidget(lblNota_Text);
    // The two captions are read-only boxes that could still take the focus; eventFilter sends it
    // on to the grid.
    for (QLineEdit* nota : {lblNota_Text, lblINPUT_TC}) {
        nota->setReadOnly(true);
        nota->setFrame(false);
        nota->installEventFilter(this);
    }
    lblINPUT_TC->hide();
    INPUT_TC->hide();

    Opciones_Numero cifras;
    cifras.decimales = 2;
    cifras.miles = true;
    Configura_Numero(MONTO_EFECTIVO, cifras);
    // Installed after the number's own filter, so it sees the box before the box is formatted.
    MONTO_EFECTIVO->installEventFilter(this);
    // A change of the cash amount only recomputes the panel. Nothing is written for it here,
    // unlike the grid's rows.
    connect(MONTO_EFECTIVO, &QLineEdit::textChanged, this, [this] { Totaliza(); });
    // The load of a grid hangs on this signal, so code that changes the tab with the signals
    // blocked must call lblDET_PAGO_Click itself.
    connect(lblDET_PAGO, &QTabBar::currentChanged, this, [this] { lblDET_PAGO_Click(); });
    // The reader is a child of INPUT_TC and is destroyed with it, so no pointer is kept. The
    // document is asked about one card per opening at each accepted card, not once here.
    new LectorTarjeta(INPUT_TC, Escribe_En_Grid(DET_PAGO), [this] { return d->documento.Una_Tarjeta_Por_Apertura(); });

    // The active row has to be stored before the cursor goes to the last row; a refused row keeps
    // the focus so that it can be corrected.
    connect(DET_PAGO, &Grid::Avanza_Fin, this, [this] {
        if (Graba_Info_GRID(DET_PAGO->ActiveRow())) Mueve_Ultima_Fila(DET_PAGO, 0, true);
        else DET_PAGO->setFocus();
    });
    // Rows are stored as they are left. Moving between cells of one row stores nothing, except on
    // leaving column 1 of a type in another currency: from column 1 to 2 of row 3 converts and
    // stores row 3, from 2 to 3 does nothing. A destination of -1 is ignored.
    connect(DET_PAGO, &Grid::Deja_Celda, this, [this](int col, int fila, int nueva_col, int nueva_fila, bool& cancelar) {
        if (nueva_col == -1 || nueva_fila == -1) return;
        // An amount in another currency is converted and stored as soon as its column is left, so
        // the totals follow it at once.
        const bool moneda = col == 1 && nueva_col != 1 && d->Pestana() >= Tab_Otros && d->especial == QLatin1String("M");
        if (nueva_fila == fila && !moneda) return;
        // Conversion goes first because Graba_Info_GRID reads the amount from the grid, and with
        // the old amount it would store a stale value or refuse an empty one.
        if (moneda) Convierte_Monto(fila, DET_PAGO->Celda_Texto(1, fila));
        if (!Graba_Info_GRID(fila)) {
            // Keeps the cursor on the refused row, whose stored payment has not been replaced.
            cancelar = true;
            DET_PAGO->setFocus();
        }
    });
    connect(DET_PAGO, &Grid::Cambio, this, [this](int col, int fila) {
        // The special kind is not tested here: the query in Convierte_Monto finds no row for a
        // type that is not "M", and the amount then stays as it was.
        if (col == 1 && d->Pestana() >= Tab_Otros) Convierte_Monto(fila, DET_PAGO->Celda_Texto(1, fila));
    });
    // The amount in another currency is converted at every change of its text, as it is typed.
    connect(DET_PAGO, &Grid::Texto_Editado, this, [this](int col, int fila, const QString& texto) {
        // Text that is not yet a number, such as a lone minus sign, must not reach the query, so
        // it is skipped until it can be read. Empty text does go through, to clear the amount, and
        // no warning appears while the user is typing.
        Decimal leido;
        const QString monto = QString(texto).remove(QLatin1Char(',')).trimmed();
        if (col == 1 && d->Pestana() >= Tab_Otros && d->especial == QLatin1String("M") && (monto.isEmpty() || Lee_Decimal(monto, leido)))
            Convierte_Monto(fila, monto, false);
    });
    connect(DET_PAGO, &Grid::Doble_Click, this, [this](int, int fila) { Elige_Documento(fila); });
    connect(DET_PAGO, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        const int fila = DET_PAGO->ActiveRow();
        // F4 without modifiers opens the list of receipts or vouchers. Setting the key to 0 marks
        // it as used, and the return keeps it away from the line deletion below.
        if (tecla == Tecla_F4 && shift == 0 && d->Tienda() && (d->especial == QLatin1String("R") || d->especial == QLatin1String("V"))) {
            tecla = 0;
            Elige_Documento(fila);
            return;
        }
        // The deletion in the database runs as a callback of Quita_Linea_Grid; when that answers
        // false, the grid's row count and the key list are left as they were.
        if (DET_PAGO->MaxRows() == 0 || !Quita_Linea_Grid(DET_PAGO, tecla, shift, [this, fila] { return Delete_DetPago(fila, true); }))
            return;
        DET_PAGO->Asigna_MaxRows(DET_PAGO->MaxRows() - 1);
        // The key must go with its row, or the rows below would take their neighbour's key. With
        // three cheques and the second deleted, the third's key moves to entry 1, that of row 2,
        // where the cheque now stands.
        if (fila >= 1 && fila <= d->llaves.size()) d->llaves.removeAt(fila - 1);
        // The grid keeps at least one row, as a new payment needs an empty one to be typed in.
        if (DET_PAGO->MaxRows() == 0) Agrega_Fila(DET_PAGO, true);
    });
    connect(DET_PAGO, &Grid::Tecla_Presionada, this, [](int& tecla) { Tecla_Mayuscula(tecla); });
}

// Defined here because the unique_ptr can destroy Privado only where that type is complete.
PagosVenta::~PagosVenta() = default;

// ---------------------------------------------------------------------------------------------
// Totals

void PagosVenta::Calcula_Pagos()
{
    // The sums come from the stored header and not from the grid, which holds the rows of just one
    // tab. A document not stored yet keeps the sums on show.
    if (d->Documento_Guardado()) {
        const QList<QStringList> filas = Lee_Filas(QStringLiteral("Select MONTO_CHEQUE, MONTO_TC, MONTO_OTROS From ")
                                                   + d->documento.Tabla_Documento() + QStringLiteral("_ENC") + d->Condicion());
        if (!filas.isEmpty() && filas.first().size() >= 3) {
            const QList<QLabel*> sumas = {MONTO_CHEQUE, MONTO_TC, MONTO_OTROS};
            for (int i = 0; i < 3; ++i) {
                const QString valor = filas.first().at(i).trimmed();
                // An empty sum is shown as 0.00, so the panel has a number to add.
                sumas[i]->setText(Formatea_Texto_Numero(valor.isEmpty() ? Cero_Pagos : valor, Formato_Monto_Pagos));
            }
        }
    }
    // Runs for an unsaved document too, as its cash amount and total still give a difference.
    Totaliza();
}

// The document's total is asked for each time, so a total changed in the form counts from the next
// call on.
void PagosVenta::Totaliza() { frmINTEGRACION->Totaliza(d->documento.Total_Documento()); }

// Sets the panel to zero and then lets Calcula_Pagos refill the cheque, card and other sums from
// the stored document, if there is one.
void PagosVenta::Limpia()
{
    for (QLabel* lbl : {MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION}) lbl->setText(Cero_Pagos);
    MONTO_EFECTIVO->setText(Cero_Pagos);
    Calcula_Pagos();
}

// ---------------------------------------------------------------------------------------------
// Tabs and grids

void PagosVenta::Configura_OtrosPagos()
{
    while (lblDET_PAGO->count() > Tab_Otros) lblDET_PAGO->removeTab(lblDET_PAGO->count() - 1);
    // The literal Null keeps a store's rows at three fields like the others, so they pass the size
    // check below and get no inactive mark.
    const QList<QStringList> tipos =
        // A store's types have no state.
        Lee_Filas(QStringLiteral("Select CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, ")
                  + (d->Tienda() ? QStringLiteral("Null") : QStringLiteral("ESTADO_TIPO_PAGO")) + QStringLiteral(" From ")
                  + d->Catalogo("OTRO_TIPO_PAGO") + QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()
                  + QStringLiteral(" Order By CODIGO_TIPO_PAGO"));
    // With the signals blocked, adding the tabs does not reload the grid.
    const QSignalBlocker bloqueo(lblDET_PAGO);
    for (const QStringList& tipo : tipos) {
        if (tipo.size() < 3) continue;
        // Inactive types keep their tab and take payments.
        lblDET_PAGO->addTab(tipo[0].trimmed() + QStringLiteral(": ") + tipo[1].trimmed()
                            + (tipo[2].trimmed() == QLatin1String("I") ? QStringLiteral(" (*)") : QString()));
    }
}

// Allows or bars cheques and goes to the first tab that is permitted: the cheques, or else the
// cards.
void PagosVenta::Habilita_Cheques(bool permite)
{
    {
        // Disabling the current tab and choosing another could each signal a change. Blocking both
        // and calling lblDET_PAGO_Click once afterwards loads the grid a single time, even when
        // the index stays the same.
        const QSignalBlocker bloqueo(lblDET_PAGO);
        lblDET_PAGO->setTabEnabled(Tab_Cheques, permite);
        lblDET_PAGO->setCurrentIndex(permite ? Tab_Cheques : Tab_Tarjetas);
    }
    lblDET_PAGO_Click();
}

void PagosVenta::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // lblDET_PAGO_Click does nothing while the widget is hidden, so the current tab is loaded
    // here.
    lblDET_PAGO_Click();
}

// Rebuilds the grid for the current tab. The state of the former tab is cleared first, then the
// loader defines columns and rows, and the locks come last because they apply to the columns just
// defined.
void PagosVenta::lblDET_PAGO_Click()
{
    lblINPUT_TC->hide();
    INPUT_TC->hide();
    DET_PAGO->setToolTip(QString());
    // The grid's handlers go by this value; Grid_Otros sets it again, and on the cheque and card
    // tabs it has to stay empty.
    d->especial.clear();
    if (!isVisible()) return;
    QString bloqueadas;
    const int pestana = d->Pestana();
    // Must come before the loaders, which record the new keys. A key left from the former tab
    // would name columns of another table when a row is stored.
    d->llaves.clear();
    if (pestana == Tab_Cheques) {
        Grid_Cheque();
        DET_PAGO->setFocus();
    } else if (pestana == Tab_Tarjetas) {
        lblINPUT_TC->show();
        INPUT_TC->show();
        Grid_Tarjeta();
        // The reader types into whatever has the focus, so its box gets it and not the grid.
        INPUT_TC->setFocus();
    } else {
        Grid_Otros(bloqueadas);
        DET_PAGO->setFocus();
    }
    d->bloqueadas = bloqueadas;
    const int modo = d->documento.Modo_Documento();
    Bloquea_Grid(DET_PAGO, Bloqueado(modo), bloqueadas, QString());
    INPUT_TC->setEnabled(!Bloqueado(modo));
}

void PagosVenta::Grid_Cheque()
{
    // The count is shared by the frame's grids; without the reset these columns would be numbered
    // after those of the grid defined before.
    Total_Columnas_Grid = 0;
    DET_PAGO->Asigna_MaxRows(0);
    Columnas_Pago_Cheque(false);
    d->seccion = d->documento.Nombre_Documento() + QStringLiteral("-PCHE");
    Configura_Grid(DET_PAGO, d->seccion, false, false, true, true, false, true, true, 0);
    // The statement is only gathered here; Llena_Combo_Consulta on the next step uses it to fill
    // the bank combo of column 1. This is done for an unsaved document as well, which returns
    // right after it.
    Agrega_SQL(QStringLiteral("Select CODIGO_BANCO, DESCRIPCION_BANCO From ") + d->Catalogo("BANCO") + QStringLiteral(" Where CODIGO_EMPRESA = ")
               + Literal_Empresa());
    Llena_Combo_Consulta(DET_PAGO, 1, true);
    if (!d->Documento_Guardado()) return;
    const QList<QStringList> filas =
        Lee_Filas(QStringLiteral("Select CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE From ")
                  + d->documento.Tabla_Documento() + QStringLiteral("_CHEQUE") + d->Condicion()
                  + QStringLiteral("\r Order By CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE"));
    // Each payment goes into the last row, the empty one, and a new empty row is then added. Two
    // cheques fill rows 1 and 2 and leave row 3 for typing; with none, the row left by
    // Configura_Grid serves.
    for (const QStringList& campos : filas) {
        const int fila = DET_PAGO->MaxRows();
        Muestra_Codigo_Celda(DET_PAGO, campos.value(0).trimmed(), 1, fila);
        for (int c = 2; c <= 5; ++c) DET_PAGO->Asigna_Texto(c, fila, campos.value(c - 1).trimmed());
        // The key is taken from the values as read, so after the user changes the bank, series or
        // number it still finds the stored cheque to replace.
        d->Asigna_Llave(fila,
                        QStringLiteral("\r   And CODIGO_BANCO = ") + Convierte_Texto_SQL(campos.value(0).trimmed())
                            + QStringLiteral("\r   And SERIE_CHEQUE = ") + Convierte_Texto_SQL(campos.value(1))
                            + QStringLiteral("\r   And NUMERO_CHEQUE = ") + Convierte_Numero_SQL(campos.value(2)),
                        {campos.value(0).trimmed(), campos.value(1).trimmed(), campos.value(2).trimmed()});
        Agrega_Fila(DET_PAGO, true);
    }
}

void PagosVenta::Grid_Tarjeta()
{
    Total_Columnas_Grid = 0;
    DET_PAGO->Asigna_MaxRows(0);
    Columnas_Pago_Tarjeta(false);
    d->seccion = d->documento.Nombre_Documento() + QStringLiteral("-PTC");
    Configura_Grid(DET_PAGO, d->seccion, false, false, true, true, false, true, true, 0);
    Agrega_SQL(QStringLiteral("Select CODIGO_EMISOR, DESCRIPCION_EMISOR From ") + d->Catalogo("EMISOR_TC")
               + QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // Column 3 is the issuer's, as Columnas_Pago_Tarjeta defines it.
    Llena_Combo_Consulta(DET_PAGO, 3, true);
    if (!d->Documento_Guardado()) return;
    const QList<QStringList> filas =
        Lee_Filas(QStringLiteral("Select NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC From ")
                  + d->documento.Tabla_Documento() + QStringLiteral("_TC") + d->Condicion() + QStringLiteral("\r Order By NUMERO_TC"));
    for (const QStringList& campos : filas) {
        const int fila = DET_PAGO->MaxRows();
        DET_PAGO->Asigna_Texto(1, fila, campos.value(0).trimmed());
        DET_PAGO->Asigna_Texto(2, fila, campos.value(1).trimmed());
        Muestra_Codigo_Celda(DET_PAGO, campos.value(2).trimmed(), 3, fila);
        DET_PAGO->Asigna_Texto(4, fila, campos.value(3).trimmed());
        DET_PAGO->Asigna_Texto(5, fila, campos.value(4).trimmed());
        // Within the document a card's payment is found by its number alone, in the form in which
        // it was stored.
        d->Asigna_Llave(fila, QStringLiteral("\r   And NUMERO_TC = ") + Convierte_Texto_SQL(campos.value(0).trimmed()),
                        {campos.value(0).trimmed()});
        Agrega_Fila(DET_PAGO, true);
    }
}

void PagosVenta::Grid_Otros(QString& bloqueadas)
{
    // The code comes from the tab's text, which Configura_OtrosPagos begins with it.
    d->tipo_pago_actual = Codigo_Item(lblDET_PAGO->tabText(d->Pestana()));
    Total_Columnas_Grid = 0;
    DET_PAGO->Asigna_MaxRows(0);
    // Nine fields come back: four pairs of title and type, then the special kind. The catalogue's
    // type C is turned into T because this code defines its combo columns with C, and these
    // columns have no list.
    const QList<QStringList> definicion = Lee_Filas(
        QStringLiteral("Select TITULO_COL1, Case TIPO_COL1 When 'C' Then 'T' Else TIPO_COL1 End"
                       "     , TITULO_COL2, Case TIPO_COL2 When 'C' Then 'T' Else TIPO_COL2 End"
                       "     , TITULO_COL3, Case TIPO_COL3 When 'C' Then 'T' Else TIPO_COL3 End"
                       "     , TITULO_COL4, Case TIPO_COL4 When 'C' Then 'T' Else TIPO_COL4 End"
                       "     , TIPO_PAGO_ESPECIAL"
                       "  From ")
        + d->Catalogo("OTRO_TIPO_PAGO") + QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(d->tipo_pago_actual));
    // A type that is not found gives an empty list: the loop defines no data column, only the
    // amount is shown and no rows are read.
    const QStringList campos = definicion.value(0);
    d->columnas_datos = 0;
    d->fecha.fill(false);
    // The first column is defined even without a title; later ones without a title are skipped and
    // the rest close up. With titles 1 and 3 only, the grid has data columns 1 and 2 and the
    // amount in 3, and the second is kept in LLAVE2, since reading and writing both go by grid
    // column.
    for (int n = 0; n < 4 && campos.size() >= 9; ++n) {
        const QString titulo = campos[2 * n].trimmed();
        if (n > 0 && titulo.isEmpty()) continue;
        const QString tipo = campos[2 * n + 1].trimmed();
        d->fecha[d->columnas_datos] = tipo == QLatin1String("F");
        Define_Columna_Grid(titulo, QStringLiteral("14.5"), false, tipo, false, QStringLiteral("15"), QStringLiteral("0"), false, false,
                            {}, {}, false, false, 0, false);
        ++d->columnas_datos;
    }
    // A payment in another currency is typed in its currency and converted: its amount is not typed.
    d->especial = campos.value(8).trimmed();
    const bool otra_moneda = d->especial == QLatin1String("M");
    Columna_Monto("10.5", otra_moneda);
    // Right after the amount is defined, the count is its column number: two data columns give
    // "3,".
    if (otra_moneda) bloqueadas = QString::number(Total_Columnas_Grid) + QLatin1Char(',');
    // A store's receipts and vouchers come from their lists: their number is never typed, nor a
    // receipt's amount.
    if (d->Tienda() && (d->especial == QLatin1String("R") || d->especial == QLatin1String("V"))) {
        bloqueadas = d->especial == QLatin1String("R") ? QStringLiteral("1,2,") : QStringLiteral("1,");
        if (d->documento.Modo_Documento() == 3) DET_PAGO->setToolTip(Ayuda_Lista);
    }
    d->seccion = d->documento.Nombre_Documento() + QStringLiteral("-POTR");
    Configura_Grid(DET_PAGO, d->seccion, false, false, true, true, false, true, true, 0);
    if (!d->Documento_Guardado() || d->columnas_datos == 0) return;
    // Builds the list of columns to match the grid. With two data columns, the second a date, it
    // reads LLAVE1, CAST(LLAVE2 AS date), MONTO_OTRO, so the amount falls in column 3.
    QString consulta = QStringLiteral("Select ");
    for (int n = 0; n < d->columnas_datos; ++n) {
        const QString llave = QStringLiteral("LLAVE") + QString::number(n + 1);
        consulta += (d->fecha[n] ? QStringLiteral("CAST(") + llave + QStringLiteral(" AS date)") : llave) + QStringLiteral(", ");
    }
    const QList<QStringList> filas =
        Lee_Filas(consulta + QStringLiteral("MONTO_OTRO From ") + d->documento.Tabla_Documento() + QStringLiteral("_OTROS")
                  + d->Condicion() + QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(d->tipo_pago_actual)
                  + QStringLiteral("\r Order By SECUENCIA_OTRO"));
    for (const QStringList& valores : filas) {
        const int fila = DET_PAGO->MaxRows();
        for (int c = 1; c <= d->columnas_datos + 1; ++c) DET_PAGO->Asigna_Texto(c, fila, valores.value(c - 1).trimmed());
        // The grid's row number is taken as SECUENCIA_OTRO, which holds while the stored numbers
        // run from 1 without gaps. For these types the saved condition only marks the row as
        // stored; the statements use the row number itself.
        d->Asigna_Llave(fila, QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(d->tipo_pago_actual)
                                  + QStringLiteral("\r   And SECUENCIA_OTRO = ") + QString::number(fila));
        Agrega_Fila(DET_PAGO, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Storing and deleting a row

bool PagosVenta::Graba_Info_GRID(int fila, bool recibo)
{
    // True means the row may be left, whether or not it was written; false means it was refused.
    // Rows are written only in modify mode.
    if (d->documento.Modo_Documento() != 3) return true;
    // The empty entry row at the bottom passes without checks, so the user can leave it.
    if (fila < 1 || fila > DET_PAGO->MaxRows() || Es_Fila_Vacia(DET_PAGO, fila, true, 0, 0)) return true;
    const int pestana = d->Pestana();
    // A receipt's row is written only when it is picked from the list.
    if (d->Tienda() && pestana >= Tab_Otros && d->especial == QLatin1String("R") && !recibo) return true;
    // Everything is checked before the stored payment is touched.
    QString requeridas;
    // The required columns: all five of a cheque, only the number and the amount of a card, and
    // all columns of another type, its amount included.
    if (pestana == Tab_Cheques) requeridas = QStringLiteral("1,2,3,4,5,");
    else if (pestana == Tab_Tarjetas) requeridas = QStringLiteral("1,5,");
    else
        for (int c = 1; c <= DET_PAGO->MaxCols(); ++c) requeridas += QString::number(c) + QLatin1Char(',');
    // Valida_Celdas answers true when a required cell fails, which refuses the row before anything
    // is written.
    if (Valida_Celdas(DET_PAGO, fila, requeridas, true, nullptr, 0, false)) return false;
    if (d->Procedimientos()) return Graba_Tienda(fila);

    const QString tabla = d->documento.Tabla_Documento();
    QStringList columnas, valores;
    // The document's key goes first in both lists, which stay in step because one becomes the
    // Insert's columns and the other its values.
    for (const auto& [columna, literal] : d->documento.Llave_Documento()) {
        columnas << columna;
        valores << literal;
    }
    // Reads the code of a combo cell rather than its displayed text, as the tables hold the code.
    auto texto = [this, fila](int c, bool fecha = false) {
        return Convierte_Texto_SQL(Codigo_Celda(DET_PAGO, c, fila), false, fecha);
    };
    auto numero = [this, fila](int c) { return Convierte_Numero_SQL(DET_PAGO->Celda_Texto(c, fila)); };
    QString sentencia, llave;
    QString numero_tc;
    if (pestana == Tab_Cheques) {
        columnas << QStringLiteral("CODIGO_BANCO") << QStringLiteral("SERIE_CHEQUE") << QStringLiteral("NUMERO_CHEQUE")
                 << QStringLiteral("FECHA_CHEQUE") << QStringLiteral("MONTO_CHEQUE");
        valores << texto(1) << texto(2) << numero(3) << texto(4, true) << numero(5);
        sentencia = tabla + QStringLiteral("_CHEQUE");
        // Counted from the end because the length of the document's key varies. With four key
        // parts and five cheque values there are nine: size - 5 is index 4, the bank, then come
        // the series at 5 and the number at 6.
        llave = QStringLiteral("\r   And CODIGO_BANCO = ") + valores[valores.size() - 5] + QStringLiteral("\r   And SERIE_CHEQUE = ")
            + valores[valores.size() - 4] + QStringLiteral("\r   And NUMERO_CHEQUE = ") + valores[valores.size() - 3];
    } else if (pestana == Tab_Tarjetas) {
        // Masked before any statement is built, so the table, the row's key and the cell all get
        // the masked form.
        numero_tc = Enmascara_Tarjeta(DET_PAGO->Celda_Texto(1, fila));
        columnas << QStringLiteral("NUMERO_TC") << QStringLiteral("VENCIMIENTO_TC") << QStringLiteral("CODIGO_EMISOR")
                 << QStringLiteral("NUMERO_AUTORIZACION") << QStringLiteral("MONTO_TC");
        valores << Convierte_Texto_SQL(numero_tc) << texto(2) << texto(3) << numero(4) << numero(5);
        sentencia = tabla + QStringLiteral("_TC");
        llave = QStringLiteral("\r   And NUMERO_TC = ") + valores[valores.size() - 5];
    } else {
        columnas << QStringLiteral("CODIGO_TIPO_PAGO") << QStringLiteral("SECUENCIA_OTRO");
        valores << Convierte_Texto_SQL(d->tipo_pago_actual) << QString::number(fila);
        // The last column is the amount and is added after the loop, so only the data columns
        // become LLAVE1, LLAVE2 and so on.
        for (int c = 1; c < DET_PAGO->MaxCols(); ++c) {
            columnas << QStringLiteral("LLAVE") + QString::number(c);
            // The test c <= 4 comes first because the date flags have just four entries.
            valores << texto(c, c <= 4 && d->fecha[c - 1]);
        }
        columnas << QStringLiteral("MONTO_OTRO");
        valores << numero(DET_PAGO->MaxCols());
        sentencia = tabla + QStringLiteral("_OTROS");
        llave = QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(d->tipo_pago_actual)
            + QStringLiteral("\r   And SECUENCIA_OTRO = ") + QString::number(fila);
    }
    // The payment the row showed goes, and the row's payment takes its place, together.
    const QString anterior = pestana >= Tab_Otros ? llave : d->Llave(fila);
    {
        // If a cheque is changed from number 10 to 11, the Delete uses the key of 10 and the
        // Insert writes 11, both inside this transaction. Each early return leaves before Confirma
        // and before the remembered key changes, so the row still points at its former payment.
        Transaccion transaccion;
        if (!transaccion.Abierta()) return false;
        if (!anterior.isEmpty()) Agrega_SQL(QStringLiteral("Delete From ") + sentencia + d->Condicion() + anterior + QLatin1Char(';'));
        Agrega_SQL(QStringLiteral("Insert Into ") + sentencia + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                   + QStringLiteral(")"));
        Agrega_SQL(QStringLiteral("Select ") + valores.join(QStringLiteral(", ")));
        // Both statements were gathered above and are sent by this single call.
        if (!Ejecuta_SQL(QString()) || !transaccion.Confirma()) return false;
    }
    // From now on the row shows the payment just written, and its next change must replace this
    // one and not the one first read.
    d->Asigna_Llave(fila, llave);
    // Replaces what was typed in the cell with the masked number that was stored.
    if (!numero_tc.isEmpty()) DET_PAGO->Asigna_Texto(1, fila, numero_tc);
    Calcula_Pagos();
    return true;
}

// Stores the row being edited without waiting for the cursor to leave it; false means that it was
// refused.
bool PagosVenta::Graba_Fila_En_Curso()
{
    // Ends the open cell edit first, so that the text still being typed counts in the check and in
    // the stored row.
    DET_PAGO->Termina_Edicion();
    return Graba_Info_GRID(DET_PAGO->ActiveRow());
}

// Deletes the stored payment of a row and refreshes the sums; taking the row and its key out of
// the grid is left to the caller, once this has answered true.
bool PagosVenta::Delete_DetPago(int fila, bool renumera)
{
    if (d->Procedimientos()) return Borra_Tienda(fila);
    const int pestana = d->Pestana();
    const QString tabla = d->documento.Tabla_Documento();
    if (pestana >= Tab_Otros) {
        const QString tipo = Convierte_Texto_SQL(d->tipo_pago_actual);
        // Finds the payment by row number, so later ones must be renumbered to keep matching their
        // rows. After row 2 of 5 is deleted, 3, 4 and 5 become 1000003, 1000004 and 1000005, and
        // then 2, 3 and 4. Without renumera the gap stays.
        Agrega_SQL(QStringLiteral("Delete From ") + tabla + QStringLiteral("_OTROS") + d->Condicion()
                   + QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + tipo + QStringLiteral("\r   And SECUENCIA_OTRO = ")
                   + QString::number(fila) + QLatin1Char(';'));
        // The later payments move up by way of numbers nobody holds, so no two share one midway.
        if (renumera)
            for (const auto& [cambio, desde] : {std::pair{QStringLiteral("SECUENCIA_OTRO + 1000000"), fila},
                                                std::pair{QStringLiteral("SECUENCIA_OTRO - 1000001"), 1000000}})
                Agrega_SQL(QStringLiteral("Update ") + tabla + QStringLiteral("_OTROS Set SECUENCIA_OTRO = ") + cambio + d->Condicion()
                           + QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + tipo + QStringLiteral("\r   And SECUENCIA_OTRO > ")
                           + QString::number(desde) + QLatin1Char(';'));
    } else {
        // A row never stored has nothing to delete.
        const QString llave = d->Llave(fila);
        if (llave.isEmpty()) return true;
        Agrega_SQL(QStringLiteral("Delete From ") + tabla + (pestana == Tab_Cheques ? QStringLiteral("_CHEQUE") : QStringLiteral("_TC"))
                   + d->Condicion() + llave);
    }
    // Sends the Delete and, where there are any, the two renumbering Updates gathered above.
    if (!Ejecuta_SQL(QString())) return false;
    Calcula_Pagos();
    return true;
}

// ---------------------------------------------------------------------------------------------
// A store's document: its procedures check and write the rows

namespace {

// "p_name => literal", an argument of a procedure call.
QString Argumento(const char* nombre, const QString& literal) { return QLatin1String(nombre) + QStringLiteral(" => ") + literal; }

}  // namespace

// Writes a row through the procedure of its kind. Graba_Info_GRID has already checked the mode and
// the required cells, so this is to be reached through it.
bool PagosVenta::Graba_Tienda(int fila)
{
    const int pestana = d->Pestana();
    // A row read or stored before replaces that payment (by the key it had); a new one is added.
    const bool guardada = !d->Llave(fila).isEmpty();
    // The former key as plain values, empty for a new row and for the other types.
    const QStringList anterior = d->Valores_Llave(fila);
    auto celda = [this, fila](int c) { return Codigo_Celda(DET_PAGO, c, fila).trimmed(); };
    auto texto = [&celda](int c, bool fecha = false) { return Convierte_Texto_SQL(celda(c), false, fecha); };
    auto numero = [this, fila](int c) { return Convierte_Numero_SQL(DET_PAGO->Celda_Texto(c, fila)); };
    QString clase, condicion, numero_tc;
    QStringList argumentos, valores;
    if (pestana == Tab_Cheques) {
        clase = QStringLiteral("_CHEQUE");
        argumentos << Argumento("p_codigo_banco", texto(1)) << Argumento("p_serie_cheque", texto(2))
                   << Argumento("p_numero_cheque", numero(3)) << Argumento("p_fecha_cheque", texto(4, true))
                   << Argumento("p_monto_cheque", numero(5));
        // Every parameter, Null where there is none (a new row has no former key): a call that
        // leaves one to its default makes the server read the function's defaults back.
        argumentos << Argumento("p_codigo_banco_ant", guardada ? Convierte_Texto_SQL(anterior.value(0)) : QStringLiteral("Null"))
                   << Argumento("p_serie_cheque_ant", guardada ? Convierte_Texto_SQL(anterior.value(1)) : QStringLiteral("Null"))
                   << Argumento("p_numero_cheque_ant", guardada ? Convierte_Numero_SQL(anterior.value(2)) : QStringLiteral("Null"));
        // Becomes the former key sent with the row's next change or deletion. The series is kept
        // in upper case whatever the case typed.
        valores << celda(1) << celda(2).toUpper() << celda(3);
        condicion = QStringLiteral("\r   And CODIGO_BANCO = ") + Convierte_Texto_SQL(valores[0]) + QStringLiteral("\r   And SERIE_CHEQUE = ")
            + Convierte_Texto_SQL(valores[1]) + QStringLiteral("\r   And NUMERO_CHEQUE = ") + Convierte_Numero_SQL(valores[2]);
    } else if (pestana == Tab_Tarjetas) {
        clase = QStringLiteral("_TC");
        // The number never travels in the clear.
        numero_tc = Enmascara_Tarjeta(celda(1));
        argumentos << Argumento("p_numero_tc", Convierte_Texto_SQL(numero_tc)) << Argumento("p_vencimiento_tc", texto(2))
                   << Argumento("p_codigo_emisor", texto(3)) << Argumento("p_numero_autorizacion", numero(4))
                   << Argumento("p_monto_tc", numero(5));
        argumentos << Argumento("p_numero_tc_ant", guardada ? Convierte_Texto_SQL(anterior.value(0)) : QStringLiteral("Null"));
        valores << numero_tc;
        condicion = QStringLiteral("\r   And NUMERO_TC = ") + Convierte_Texto_SQL(numero_tc);
    } else {
        clase = QStringLiteral("_OTROS");
        // No former key is sent for these types: the type and the row number identify the payment,
        // and p_modo_abc tells a new one from a replacement.
        argumentos << Argumento("p_codigo_tipo_pago", Convierte_Texto_SQL(d->tipo_pago_actual))
                   << Argumento("p_secuencia_otro", QString::number(fila));
        // The four keys, Null beyond the type's own.
        for (int c = 1; c <= 4; ++c)
            argumentos << QStringLiteral("p_llave") + QString::number(c) + QStringLiteral(" => ")
                    + (c < DET_PAGO->MaxCols() ? texto(c, d->fecha[c - 1]) : QStringLiteral("Null"));
        argumentos << Argumento("p_monto_otro", numero(DET_PAGO->MaxCols()));
        condicion = QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(d->tipo_pago_actual)
            + QStringLiteral("\r   And SECUENCIA_OTRO = ") + QString::number(fila);
    }
    // The mode has the form's own numbers: 3 replaces a stored payment, 1 adds one. The
    // parenthesis opened here is closed by the text given to Ejecuta_SQL below.
    Agrega_SQL(QStringLiteral("Select abc_") + d->documento.Tabla_Documento() + clase + QStringLiteral("(p_modo_abc => ")
               + (guardada ? QStringLiteral("3") : QStringLiteral("1")));
    // Each key column names its parameter: CODIGO_EMPRESA becomes p_codigo_empresa.
    for (const auto& [columna, literal] : d->documento.Llave_Documento())
        Agrega_SQL(QStringLiteral("     , p_") + columna.toLower() + QStringLiteral(" => ") + literal);
    for (const QString& argumento : argumentos) Agrega_SQL(QStringLiteral("     , ") + argumento);
    if (!Ejecuta_SQL(QStringLiteral(")"))) return false;
    // Only after success: a refused row keeps its former key, or stays new. For the other types
    // the values are empty, but the condition alone makes the next save a replacement.
    d->Asigna_Llave(fila, condicion, valores);
    if (!numero_tc.isEmpty()) DET_PAGO->Asigna_Texto(1, fila, numero_tc);
    Calcula_Pagos();
    return true;
}

bool PagosVenta::Borra_Tienda(int fila)
{
    // A row never stored has nothing to delete.
    if (d->Llave(fila).isEmpty()) return true;
    const int pestana = d->Pestana();
    // The deletion goes by the key as stored and not by the cells, which the user may have changed
    // since.
    const QStringList anterior = d->Valores_Llave(fila);
    QString clase;
    QStringList argumentos;
    if (pestana == Tab_Cheques) {
        clase = QStringLiteral("_CHEQUE");
        argumentos << Argumento("p_codigo_banco", Convierte_Texto_SQL(anterior.value(0)))
                   << Argumento("p_serie_cheque", Convierte_Texto_SQL(anterior.value(1)))
                   << Argumento("p_numero_cheque", Convierte_Numero_SQL(anterior.value(2)));
    } else if (pestana == Tab_Tarjetas) {
        clase = QStringLiteral("_TC");
        argumentos << Argumento("p_numero_tc", Convierte_Texto_SQL(anterior.value(0)));
    } else {
        // The procedure moves the type's later rows up one, as the grid does.
        clase = QStringLiteral("_OTROS");
        argumentos << Argumento("p_codigo_tipo_pago", Convierte_Texto_SQL(d->tipo_pago_actual))
                   << Argumento("p_secuencia_otro", QString::number(fila));
    }
    // Mode 2 deletes. The call carries the document's key and the key of the payment, without its
    // other values.
    Agrega_SQL(QStringLiteral("Select abc_") + d->documento.Tabla_Documento() + clase + QStringLiteral("(p_modo_abc => 2"));
    for (const auto& [columna, literal] : d->documento.Llave_Documento())
        Agrega_SQL(QStringLiteral("     , p_") + columna.toLower() + QStringLiteral(" => ") + literal);
    for (const QString& argumento : argumentos) Agrega_SQL(QStringLiteral("     , ") + argumento);
    if (!Ejecuta_SQL(QStringLiteral(")"))) return false;
    Calcula_Pagos();
    return true;
}

// Fills a row with a receipt or voucher picked from its list and stores it at once. It works only
// for a store's document in modify mode, on a tab of kind R or V.
void PagosVenta::Elige_Documento(int fila)
{
    if (!d->Tienda() || d->documento.Modo_Documento() != 3 || d->Pestana() < Tab_Otros) return;
    if (d->especial != QLatin1String("R") && d->especial != QLatin1String("V")) return;
    if (fila < 1 || fila > DET_PAGO->MaxRows()) return;
    QString numero, saldo;
    // When the user accepts nothing, the row stays as it was.
    if (!d->documento.Elige_Documento_Pago(d->especial.at(0), numero, saldo)) return;
    // The balance, but no more than what is still missing (nothing when nothing is).
    Decimal disponible, total, pagado;
    Lee_Decimal(saldo.trimmed(), disponible);
    Lee_Decimal(d->documento.Total_Documento().trimmed(), total);
    Lee_Decimal(TOTAL_PAGO->text().trimmed(), pagado);
    const Decimal falta = total - pagado;
    Decimal monto;
    // With a total of 500 and 420 paid, 80 is missing: a balance of 200 gives 80 and a balance of
    // 50 gives 50. Once nothing is missing, the amount stays at zero.
    if (falta > Decimal()) monto = disponible < falta ? disponible : falta;
    DET_PAGO->Asigna_Texto(1, fila, numero.trimmed());
    DET_PAGO->Asigna_Texto(d->columnas_datos + 1, fila, Formatea_Texto_Numero(Texto_Decimal(monto), Formato_Monto_Pagos));
    // The second argument lets a receipt past the check in Graba_Info_GRID that otherwise leaves
    // such rows unwritten. A new empty row follows only if the last one was filled, since another
    // row already has the entry row below it.
    if (Graba_Info_GRID(fila, d->especial == QLatin1String("R")) && fila == DET_PAGO->MaxRows()) Agrega_Fila(DET_PAGO, true);
    DET_PAGO->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The card reader and the conversion of another currency

void PagosVenta::Convierte_Monto(int fila, const QString& texto, bool avisa)
{
    // Converts an amount through the base currency: the typed amount times the rate of the type's
    // currency, divided by that of the document's. With rates of 7.5 and 2.5, 100 becomes 300. A
    // missing rate, or a zero one for the document, gives Null and not an error of the query.
    const int columna_monto = d->columnas_datos + 1;
    const QString monto = QString(texto).remove(QLatin1Char(',')).trimmed();
    QStringList llave;
    // The document's key under the alias E, to join the stored header that holds the document's
    // currency.
    for (const auto& [columna, literal] : d->documento.Llave_Documento()) llave << QStringLiteral("E.") + columna + QStringLiteral(" = ") + literal;
    // The type's currency against the document's, as the document was stored.
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select Round(CAST(") + (monto.isEmpty() ? QStringLiteral("Null") : Convierte_Numero_SQL(monto))
        + QStringLiteral(" AS numeric) * M.TASA_EQUIVALENTE_A_BASE / NULLIF(D.TASA_EQUIVALENTE_A_BASE, 0), 4)"
                         "  From ")
        + d->Catalogo("OTRO_TIPO_PAGO") + QStringLiteral(" T  Left Join ") + d->Catalogo("MONEDA")
        + QStringLiteral(" M On M.CODIGO_EMPRESA = T.CODIGO_EMPRESA And M.CODIGO_MONEDA = T.CODIGO_MONEDA  Left Join ")
        + d->documento.Tabla_Documento() + QStringLiteral("_ENC E On ") + llave.join(QStringLiteral(" And "))
        + QStringLiteral("  Left Join ") + d->Catalogo("MONEDA")
        + QStringLiteral(" D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA And D.CODIGO_MONEDA = E.CODIGO_MONEDA"
                         " Where T.CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And T.CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(d->tipo_pago_actual)
        + QStringLiteral(" And T.TIPO_PAGO_ESPECIAL = 'M'"));
    // Happens for a type whose special kind is not M; the amount the user typed is left alone.
    if (filas.isEmpty()) return;
    const QString convertido = filas.first().value(0).trimmed();
    // Warns only when an amount was given and no rate was found; an empty amount gives an empty
    // result quite normally.
    if (avisa && convertido.isEmpty() && !monto.isEmpty())
        Muestra_Error(QStringLiteral("No existe tasa de cambio para convertir el monto a la moneda del documento"));
    // Without a result the amount is emptied too, and as it is a required column the row cannot be
    // stored with an amount from an earlier conversion.
    DET_PAGO->Asigna_Texto(columna_monto, fila, convertido.isEmpty() ? convertido : Formatea_Texto_Numero(convertido, Formato_Monto_Pagos));
}

// ---------------------------------------------------------------------------------------------
// Modes, events

void PagosVenta::Habilita(int modo)
{
    // The cash amount can be typed when adding or modifying; the card box and the grid are closed
    // only in the delete and query modes.
    MONTO_EFECTIVO->setEnabled(modo == 1 || modo == 3);
    INPUT_TC->setEnabled(!Bloqueado(modo));
    // The type's locked columns are passed again, or a change of mode would open the amount of a
    // converted payment to typing.
    Bloquea_Grid(DET_PAGO, Bloqueado(modo), d->bloqueadas, QString());
}

void PagosVenta::Guarda_Anchos()
{
    // Saves the widths under the section of the grid now shown; there is nothing to save before a
    // first grid was built.
    if (!d->seccion.isEmpty()) Guarda_Anchos_Grid(DET_PAGO, d->seccion, true);
}

// Watches the two captions and the cash box. It consumes no event: each one goes on to the base
// class, so the controls still do their own handling.
bool PagosVenta::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::FocusIn && (objeto == lblNota_Text || objeto == lblINPUT_TC)) {
        // Delayed to the next turn of the event loop, because the focus change that brought the
        // event is still under way.
        QTimer::singleShot(0, DET_PAGO, [this] { DET_PAGO->setFocus(); });
    } else if (objeto == MONTO_EFECTIVO && tipo == QEvent::FocusIn) {
        // Delayed as well, so that the selection is made after the box has finished taking the
        // focus.
        QTimer::singleShot(0, MONTO_EFECTIVO, [this] { Selecciona_Texto(MONTO_EFECTIVO, QStringLiteral("##############0.00")); });
    } else if (objeto == MONTO_EFECTIVO && tipo == QEvent::FocusOut) {
        // A point alone (the key filter lets it through first) is no amount.
        const QString texto = MONTO_EFECTIVO->text().trimmed();
        Decimal valor;
        if (!texto.isEmpty() && !Lee_Decimal(texto, valor)) {
            Muestra_Error(No_Numerico + texto);
            // Setting the text also runs Totaliza through textChanged, so the totals drop the
            // rejected value at once.
            MONTO_EFECTIVO->setText(Cero_Pagos);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
