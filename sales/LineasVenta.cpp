/*
 * Keeps the lines of a sales document: the entry boxes, the grid under them, and the SQL that
 * reads, saves and deletes lines. The table, key and mode come from the AnfitrionVenta it is
 * given, and reserva chooses between the order's column layout and the other one. Define_Grid must
 * run before rows are filled, since cells are addressed by column number. An edited row is marked
 * in the GRABA column, Graba_Lineas or Graba_Juntas sends the marked rows, and Lee_Detalles reads
 * the stored lines back unmarked. Deleting does not wait for the save: Del_DET writes to the
 * database at once.
 */
#include "sales/LineasVenta.h"

#include "documents/AnfitrionVenta.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisCLIENTE.h"
#include "general/lisVENDEDOR.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/conIN_MOVIMIENTO.h"
#include "products/lisMOVXREFERENCIA.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Columns every document's lines grid has in the same place; the others follow the layout.
enum Columna : int { Col_Lin_Cantidad = 1, Col_Lin_UM = 2, Col_Lin_Producto = 3, Col_Lin_Descripcion = 4, Col_Lin_Precio_Iva = 5 };

// The order of these tables fixes the column numbers; these six are 1 to 6 in both layouts.
// Columna, Disposicion and the Select of Lee_Detalles follow the same order, so moving a column
// here means moving it in all of them.
const std::initializer_list<Definicion_Columna> Columnas_Cabeza = {
    {"Unidades", "8", "N", "10", "5", false, false},
    {"UM", "6", "T", "5", "0", false, true},
    {"Producto", "13.5", "T", "30", "0", false, true},
    {"Descripción", "39", "T", "80", "0", false, true},
    {"Precio Efectivo", "9", "N", "10", "5", false, true},
    {"Sub-Total Línea", "9", "N", "10", "2", false, true},
};
// Column 7 of an order only; it pushes every later column one place to the right.
const std::initializer_list<Definicion_Columna> Columnas_Pendiente = {
    {"Pendiente reserva (ST)", "10.6", "N", "10", "5", false, true},
};
// Nine columns: 7 to 15 without a reservation, 8 to 16 in an order.
const std::initializer_list<Definicion_Columna> Columnas_Cuerpo = {
    {"Precio Lista", "9", "N", "10", "5", false, true},
    {"% Desc. Producto", "5", "N", "3", "3", false, true},
    {"Precio Neto", "9", "N", "10", "5", false, true},
    {"Subtotal Linea", "9", "N", "10", "2", false, true},
    {"Desc. Producto Linea", "9", "N", "10", "2", false, true},
    {"Desc. Cliente Linea", "9", "N", "10", "2", false, true},
    {"Neto Linea", "9", "N", "10", "2", false, true},
    {"IVA Linea", "9", "N", "10", "2", false, true},
    {"STOCK", "9", "N", "10", "5", false, true},
};
// Columns 17 and 18 of an order, after STOCK at 16.
const std::initializer_list<Definicion_Columna> Columnas_Cola_Pedido = {
    {"RESERVADO", "9", "N", "10", "5", true, true},
    {"Correlativo Ingreso", "9", "N", "5", "0", true, true},
};
// Columns 16 and 17. The entry number comes first here but second in an order, so it must be
// reached through Disposicion::correlativo.
const std::initializer_list<Definicion_Columna> Columnas_Cola_Factura = {
    {"Correlativo Ingreso", "9", "N", "5", "0", true, true},
    {"Cant.ST Devuelto", "9", "N", "10", "5", false, true},
};
// The marker has to stay last: Lee_Detalles takes graba - 1 as the number of columns that hold
// data.
const std::initializer_list<Definicion_Columna> Columna_Graba = {{"GRABA", "1", "T", "1", "0", true, true}};

// Where a layout's columns stand. An order's lines show, after the line's total, what is still
// to reserve of them, and keep what is reserved; an invoice's keep what was taken back.
struct Disposicion {
    // The positions are the sums of the tables above: an order has 6 + 1 + 9 + 2 = 18 data columns
    // and its marker at 19, the other layout 6 + 9 + 2 = 17 and its marker at 18. A 0 stands for a
    // column the layout does not have.
    explicit Disposicion(bool reserva)
        : pendiente(reserva ? 7 : 0), precio(reserva ? 8 : 7), precio_neto(reserva ? 10 : 9), stock(reserva ? 16 : 15),
          reservado(reserva ? 17 : 0), correlativo(reserva ? 18 : 16), devuelto(reserva ? 0 : 17), graba(reserva ? 19 : 18)
    {
    }
    int pendiente, precio, precio_neto, stock, reservado, correlativo, devuelto, graba;
    // Grid columns count from 1, so an absent column's 0 matches none of them.
    bool Es_Cantidad(int c) const { return c == Col_Lin_Cantidad || c == pendiente || c == stock || c == reservado || c == devuelto; }
    // Amounts and the discount percentage are in neither group, so Lee_Detalles leaves their
    // decimals as the column tables define them.
    bool Es_Precio(int c) const { return c == Col_Lin_Precio_Iva || c == precio || c == precio_neto; }
};

// The document total's colours: white on the system button shadow.
constexpr qint64 Color_Sombra_Boton_Lineas = 0x80000010;

// The two modes in which lines can be changed; under any other, Habilita locks the grid and the
// boxes.
bool Edita(int modo) { return modo == 1 || modo == 3; }

// 96 to 105 are the key codes of the digits 0 to 9 on the numeric keypad; the digits of the main
// keyboard have other codes and do not match.
bool Es_Tecla_Numerica(int tecla) { return (tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal; }

// A key literal back as the value it names ("Null" is none).
QString Valor_Literal(QString literal)
{
    literal = literal.trimmed();
    if (literal.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) return {};
    // The length test keeps a lone quote from being taken for a pair. 'A''B' becomes A'B, while an
    // unquoted 12 passes as it is.
    if (literal.size() >= 2 && literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')))
        literal = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return literal.trimmed();
}

}  // namespace

struct LineasVenta::Privado {
    // entrada_cols reads col.graba, so col must stay declared before it: members are initialised
    // in the order of their declaration, not of this list.
    Privado(AnfitrionVenta& anfitrion, bool reserva_)
        : documento(anfitrion), reserva(reserva_), col(reserva_), entrada_cols{Col_Lin_Cantidad, Col_Lin_UM, Col_Lin_Producto, Col_Lin_Descripcion, col.graba}
    {
    }
    // Held by reference and not owned: the document must outlive this widget, whose handlers call
    // back into it.
    AnfitrionVenta& documento;
    const bool reserva;
    const Disposicion col;
    // The columns the line entry writes.
    const Columnas_Linea entrada_cols;
    EntradaLinea* entrada = nullptr;
    QLabel* lblNota = nullptr;
    // The mode last given by the form: the boxes' own events read it, not the form.
    int modo = 0;
    // The entry shown, when it has been added to its line already.
    EntradaSumada sumada;
};

// Creates the controls and connects them; the grid gets its columns later, from Define_Grid.
LineasVenta::LineasVenta(AnfitrionVenta& documento, QWidget* parent, bool reserva, const QString& titulo)
    : QWidget(parent), d(std::make_unique<Privado>(documento, reserva))
{
    setObjectName(QStringLiteral("LineasVenta"));
    auto* capa = new QVBoxLayout(this);
    auto* entrada = new QGridLayout;
    entrada->setVerticalSpacing(2);
    capa->addLayout(entrada);

    d->entrada = new EntradaLinea(this,
                                  !titulo.isEmpty() ? titulo
                                      : reserva     ? QStringLiteral("Producto a incluir en pedido :")
                                                    : QStringLiteral("Producto a incluir en factura :"),
                                  3, 5);
    d->entrada->Abre_Lista = [this](bool unidad) {
        if (unidad) Abre_Lista_UM();
        else Abre_Lista_Producto();
    };
    // The mode is read at each call, so a later Habilita takes effect without connecting anything
    // again.
    d->entrada->Edita = [this] { return Edita(d->modo); };
    d->entrada->Uso = [] { return QStringLiteral("FACT"); };
    // Given by address, so the entry and the methods here share one current product. Linea_Grid
    // writes that product to the grid, not the text of the box.
    d->entrada->Producto_Actual = &Producto_Actual;
    PRODUCTO = d->entrada->PRODUCTO;
    UM = d->entrada->UM;
    desPRODUCTO = d->entrada->desPRODUCTO;
    CANTIDAD = d->entrada->CANTIDAD;
    CONPROD = new QToolBar(this);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    CONPROD->setIconSize(QSize(24, 24));
    Agrega_Boton_Producto(CONPROD);
    // An order moves no stock: it has no movements to consult.
    if (!reserva) {
        QAction* movimiento = Agrega_Boton(CONPROD, QStringLiteral("Movimiento"), QStringLiteral("&2"));
        movimiento->setToolTip(QStringLiteral("Consulta detallada de movimiento(s) generado(s)"));
        movimiento->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM9")));
    }
    // The key is put in lower case because CONPROD_ButtonClick compares it with "producto" and
    // "movimiento".
    connect(CONPROD, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->isEnabled()) CONPROD_ButtonClick(Clave_Boton(a).toLower());
    });

    entrada->addWidget(d->entrada->lblPRODUCTO, 0, 0);
    entrada->addWidget(PRODUCTO, 0, 1);
    entrada->addWidget(desPRODUCTO, 0, 2, 1, 3);
    entrada->addWidget(d->entrada->lblUM, 1, 0);
    entrada->addWidget(UM, 1, 1);
    entrada->addWidget(d->entrada->lblCANTIDAD, 1, 2);
    entrada->addWidget(CANTIDAD, 1, 3);
    entrada->addWidget(CONPROD, 1, 4);
    entrada->setColumnStretch(2, 1);

    DETALLE = new Grid(this);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    capa->addWidget(DETALLE, 1);
    d->lblNota = new QLabel(QStringLiteral("** Shift+Del = Elimina línea;    DblClick = Consulta reserva"), this);
    d->lblNota->setObjectName(QStringLiteral("lblNota"));
    capa->addWidget(d->lblNota);

    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        // Writing the marker is not an edit of the line, and row 0 is the title.
        if (col == d->col.graba || fila < 1) return;
        Marca(fila);
        // The cell shows thousands separators: "1,250.5" must become "1250.5" before it is read as
        // a number. A quantity that is not positive still marks the row but leaves the add-ons
        // alone.
        const QString cantidad = DETALLE->Celda_Texto(Col_Lin_Cantidad, fila).remove(QLatin1Char(','));
        if (Cantidad_Positiva(cantidad)) Revisa_Asociados(DETALLE->Celda_Texto(Col_Lin_Producto, fila), cantidad);
    });
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        // Del_DET is handed over as the step that deletes from the database; the row count and the
        // totals change only when Quita_Linea_Grid reports a line removed. An empty grid is ruled
        // out first.
        if (DETALLE->MaxRows() == 0 || !Quita_Linea_Grid(DETALLE, tecla, shift, [this] { return Del_DET(); })) return;
        // The grid keeps its row count when a row goes; the lines have no blank row to keep.
        DETALLE->Asigna_MaxRows(DETALLE->MaxRows() - 1);
        d->documento.Actualiza_Totales();
    });
    connect(DETALLE, &Grid::Doble_Click, this, [this](int, int fila) {
        // Only an order holds reservations, so elsewhere a double click does nothing.
        if (d->reserva) Q_EMIT Consulta_Reserva(DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed());
    });
    // The title row names no product: the reservation is shown without one.
    connect(DETALLE->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this] {
        if (d->reserva) Q_EMIT Consulta_Reserva(QString());
    });
}

LineasVenta::~LineasVenta() = default;

// Adds to the definition in progress, so the caller must have reset Total_Columnas_Grid and
// defined the columns that stand before these.
void Define_Columnas_Valores_Venta() { Define_Columnas_Grid(Columnas_Cuerpo); }

// ---------------------------------------------------------------------------------------------
// The grid

void LineasVenta::Define_Grid()
{
    // Columns are appended to a shared definition: without this reset they would follow those of
    // the grid defined before. The calls below must keep the order that Disposicion counts on.
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid(Columnas_Cabeza);
    if (d->reserva) Define_Columnas_Grid(Columnas_Pendiente);
    Define_Columnas_Valores_Venta();
    Define_Columnas_Grid(d->reserva ? Columnas_Cola_Pedido : Columnas_Cola_Factura);
    Define_Columnas_Grid(Columna_Graba);
    // Guarda_Anchos saves the widths under this same document name, so the two calls must agree.
    Configura_Grid(DETALLE, d->documento.Nombre_Documento(), false, false, true, false, false, true, true, 0);
    // Column 6 is the line's total. The literal number holds in both layouts because they only
    // part ways from column 7.
    DETALLE->Asigna_Color_Fondo(Bloque::Columna(6), Convierte_Color_Grid(Color_Sombra_Boton_Lineas));
    DETALLE->Asigna_Color_Texto(Bloque::Columna(6), Qt::white);
    DETALLE->Asigna_MaxRows(0);
    DETALLE->Asigna_Alto_Fila(0, 25);
}

void LineasVenta::Limpiar_Det() { d->entrada->Limpia(); }

// Empties the screen only; the stored lines stay. The remembered entry goes too, since the row it
// was added to no longer exists.
void LineasVenta::Vacia_Grid()
{
    DETALLE->Asigna_MaxRows(0);
    d->sumada.Olvida();
}

// The asterisk is exactly what Marcadas looks for, so the two must change together.
void LineasVenta::Marca(int fila) { DETALLE->Asigna_Texto(d->col.graba, fila, QStringLiteral("*")); }

// Fills the grid from the stored lines, so edits not yet saved are lost. The fields are selected
// in the order of the grid's columns, campos[0] going to column 1, and the two decimal settings
// follow the last of them.
void LineasVenta::Lee_Detalles()
{
    // The line the entry was added to is read anew from what is stored.
    d->sumada.Olvida();
    DETALLE->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select M.CANTIDAD_UM, Rtrim(M.CODIGO_UM), Rtrim(M.CODIGO_PRODUCTO), P.DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , M.PRECIO_UM_IVA, M.VALOR_TOTAL")
               + (d->reserva ? QStringLiteral(", M.CANTIDAD_ST - M.RESERVA_ST") : QString())
               + QStringLiteral(", M.PRECIO_UM, M.DESCUENTO_PRODUCTO, M.PRECIO_UM_NETO"));
    Agrega_SQL(QStringLiteral("     , M.VALOR_BRUTO, M.VALOR_DESCUENTO_P, M.VALOR_DESCUENTO_C, M.VALOR_NETO, M.VALOR_IVA"));
    // Both branches must return as many fields as their layout has columns. A document without the
    // returned quantity selects a 0 in its place, so that the decimals after it do not shift.
    if (d->reserva)
        Agrega_SQL(QStringLiteral("     , M.CANTIDAD_ST, M.RESERVA_ST, M.CORR_INGRESO"));
    else
        Agrega_SQL(QStringLiteral("     , M.CANTIDAD_ST, M.CORR_INGRESO, ")
                   + (d->documento.Lineas_Con_Devuelto() ? QStringLiteral("M.DEVUELTO_ST") : QStringLiteral("0")));
    Agrega_SQL(QStringLiteral("     , T.DECIMAL_EN_CANTIDAD, T.DECIMAL_EN_PRECIO"));
    Agrega_SQL(QStringLiteral("  From ") + d->documento.Tabla_Documento() + QStringLiteral("_DET M, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"));
    for (const QString& linea : d->documento.Condicion_Documento(QStringLiteral("M."))) Agrega_SQL(linea);
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA   = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_PRODUCTO  = M.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA   = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD"));
    Agrega_SQL(QStringLiteral(" Order By M.CORR_INGRESO"));
    // Every column but the marker, then the decimals of the product's type.
    const int celdas = d->col.graba - 1;
    const QList<QStringList> filas = Lee_Filas(QString());
    for (const QStringList& campos : filas) {
        // A row needs its data columns plus the two decimals: 18 + 2 = 20 fields in an order, 17 +
        // 2 = 19 otherwise. A shorter one is passed over, as the indexing below would run past its
        // end.
        if (campos.size() < celdas + 2) continue;
        Agrega_Fila(DETALLE, false);
        // The row was appended at the end, so the row count is its number.
        const int fila = DETALLE->MaxRows();
        // A blank setting reads as 0 and shows whole numbers.
        const int en_cantidad = campos[celdas].trimmed().toInt();
        const int en_precio = campos[celdas + 1].trimmed().toInt();
        for (int c = 1; c <= celdas; ++c) {
            // The decimals of the product's type where the column holds a quantity or a price.
            DETALLE->Cambia_Formato(Bloque::Celda(c, fila), [this, c, en_cantidad, en_precio](Formato_Celda& f) {
                f.separador_miles = true;
                if (d->col.Es_Cantidad(c)) f.decimales = en_cantidad;
                else if (d->col.Es_Precio(c)) f.decimales = en_precio;
            });
            DETALLE->Asigna_Texto(c, fila, campos[c - 1]);
        }
        // Cleared after the cells are filled, so a line just read is not taken for an edited one
        // and saved again.
        DETALLE->Asigna_Texto(d->col.graba, fila, QString());
    }
}

// The numbers come back in grid order, which is also the order in which the lines are saved.
QList<int> LineasVenta::Marcadas() const
{
    QList<int> filas;
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila)
        if (DETALLE->Celda_Texto(d->col.graba, fila) == QLatin1String("*")) filas << fila;
    return filas;
}

LineasVenta::Linea LineasVenta::Linea_Fila(int fila) const
{
    Linea linea;
    linea.fila = fila;
    linea.producto = Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed());
    linea.um = Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Lin_UM, fila).trimmed());
    // The thousands separators go first, then the quantity is written with ten fixed decimals:
    // "1,250.5" is sent as 1250.5000000000.
    linea.cantidad = Convierte_Numero_SQL(Formatea_Texto_Numero(DETALLE->Celda_Texto(Col_Lin_Cantidad, fila).remove(QLatin1Char(',')),
                                                                QStringLiteral("##############0.0000000000")));
    // A line not yet stored has nothing in this cell: the entry does not write the column, and
    // Lee_Detalles fills it after the save.
    linea.correlativo = Convierte_Numero_SQL(DETALLE->Celda_Texto(d->col.correlativo, fila));
    return linea;
}

// Runs one statement for each marked row and stops at the first that fails, leaving that row
// active for the user. The earlier ones have already run, so the caller needs a transaction to
// undo them. The marks stay, and a second attempt sends the same rows.
bool LineasVenta::Graba_Lineas(const std::function<QString(const Linea&)>& sentencia)
{
    for (const int fila : Marcadas()) {
        if (!Ejecuta_SQL(sentencia(Linea_Fila(fila)))) {
            Activa_Celda(DETALLE, fila, 1);
            return false;
        }
    }
    return true;
}

// Sends the marked rows in a single statement. With nothing marked it succeeds without calling the
// database, so a save that changed only the header goes on.
bool LineasVenta::Graba_Juntas(const std::function<QString(const QList<Linea>&)>& sentencia)
{
    QList<Linea> lineas;
    for (const int fila : Marcadas()) lineas << Linea_Fila(fila);
    if (lineas.isEmpty() || Ejecuta_SQL(sentencia(lineas))) return true;
    const int n = Linea_Ultimo_Error();
    if (n >= 1 && n <= lineas.size()) Activa_Celda(DETALLE, lineas.at(n - 1).fila, 1);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Entering a line


bool LineasVenta::Toma_Linea()
{
    // Decides what the entry boxes mean for this save. Only Detiene returns false and stops the
    // caller; any other step lets it go on, even when no line was written.
    const Paso_Linea paso = Paso_Entrada_Linea(PRODUCTO, UM, CANTIDAD, Producto_Actual, [this] { d->entrada->Resuelve_Producto(); },
                                               [this] { d->documento.Muestra_Tab(0); }, &d->sumada);
    // A replacement keeps the unit taken when the entry was first added.
    if (paso == Paso_Linea::Agrega) UM_Actual = UM->text().trimmed();
    // Linea_Grid answers true only when the quantity was summed to an existing row, and then the
    // boxes keep their text. Without remembering it, the next Aceptar would sum it again: 3 added
    // to a line of 5 gives 8, and would then give 11.
    if ((paso == Paso_Linea::Agrega || paso == Paso_Linea::Reemplaza) && Linea_Grid(paso == Paso_Linea::Reemplaza))
        d->sumada.Recuerda(PRODUCTO, UM, CANTIDAD);
    return paso != Paso_Linea::Detiene;
}

// Blank arguments are filled with the current product and unit and go back to the caller through
// the references. The grid's row moves only when the line is found.
bool LineasVenta::Ubica_prod(QString& producto, QString& um)
{
    if (producto.isEmpty()) producto = Producto_Actual;
    if (um.isEmpty()) um = UM_Actual;
    const int fila = Busca_Linea_Grid(DETALLE, d->entrada_cols, producto, um);
    if (fila > 0) DETALLE->Asigna_Row(fila);
    return fila > 0;
}

bool LineasVenta::Linea_Grid(bool reemplaza)
{
    bool nueva = false;
    // nueva is set by the call: true when no row had this product and unit and one was added.
    const int fila = Pon_Linea_Grid(DETALLE, d->entrada_cols, Producto_Actual, desPRODUCTO->text(), UM_Actual, Cantidad_Linea(CANTIDAD),
                                    Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt(), reemplaza, nueva);
    // The blank product stands for the current one. A new row passes "0", an existing one the
    // quantity it now shows. This must come before Limpiar_Det, because Revisa_Asociados reads the
    // unit and quantity from the entry boxes.
    Revisa_Asociados(QString(), nueva ? QStringLiteral("0") : DETALLE->Celda_Texto(Col_Lin_Cantidad, fila).remove(QLatin1Char(',')));
    if (nueva) Limpiar_Det();
    return !nueva && !reemplaza;
}

void LineasVenta::Revisa_Asociados(QString producto, const QString& cantidad)
{
    if (producto.isEmpty()) producto = Producto_Actual;
    // A changed quantity replaces the add-on's; a new line's add-on already in the grid in its
    // unit adds to that line: a document holds one line per product and unit, so a second row
    // would replace the first's quantity when saved.
    Expande_Asociados(producto, cantidad, UM->text().trimmed(), Cantidad_Linea(CANTIDAD),
                      [this](const QString& asociado, const QString& um, const QString& cantidad_asociada, bool reemplaza) {
                          bool nueva = false;
                          // The add-on gets no description and up to 5 decimals for now;
                          // Lee_Detalles brings the product's own once the document is saved.
                          Pon_Linea_Grid(DETALLE, d->entrada_cols, asociado, QString(), um, cantidad_asociada, 5, reemplaza, nueva);
                      });
}

// ---------------------------------------------------------------------------------------------
// Deleting a line

bool LineasVenta::Del_DET()
{
    // Works on the active row. False tells the caller to keep that row: no line is active, the
    // user did not confirm, or a statement failed.
    const int fila = DETALLE->ActiveRow();
    if (fila < 1 || fila > DETALLE->MaxRows()) return false;
    const QString producto = Extrae_Codigo_Celda(DETALLE, Col_Lin_Producto, fila);
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + producto + QStringLiteral("?"), false)
        != Boton_Si)
        return false;
    const QString tabla = d->documento.Tabla_Documento();
    const QString codigo = DETALLE->Celda_Texto(Col_Lin_Producto, fila).trimmed();
    const QString um = Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Lin_UM, fila).trimmed());
    // Deletes by the document's key, the product and the line's unit. The unit's column is an
    // argument because the lines call it CODIGO_UM and the reservations UM_LINEA.
    auto borra = [&](const QString& hija, const QString& columna_um) {
        Agrega_SQL(QStringLiteral("Delete From ") + tabla + hija);
        for (const QString& linea : d->documento.Condicion_Documento()) Agrega_SQL(linea);
        Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(codigo));
        Agrega_SQL(QStringLiteral("   And ") + columna_um + QStringLiteral(" = ") + um);
        return Ejecuta_SQL(QString());
    };
    // Without reservations a single Delete does it all, so no transaction is opened here.
    if (!d->reserva) return borra(QStringLiteral("_DET"), QStringLiteral("CODIGO_UM"));
    {
        // The line goes with the stock reserved for it (each reservation records the line it
        // serves); the product's other lines are then brought to their own reservations.
        Transaccion transaccion;
        // The conditions run from left to right: the reservations go before their line, and a
        // failure skips the rest and returns before the transaction is confirmed.
        if (!transaccion.Abierta() || !borra(QStringLiteral("_RESERVA"), QStringLiteral("UM_LINEA"))
            || !borra(QStringLiteral("_DET"), QStringLiteral("CODIGO_UM")))
            return false;
        QStringList parametros;
        // Arguments are passed by name, so the order of the key does not matter: CODIGO_EMPRESA
        // becomes p_codigo_empresa => and its literal.
        for (const auto& [columna, literal] : d->documento.Llave_Documento())
            parametros << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
        parametros << QStringLiteral("p_codigo_producto => ") + Convierte_Texto_SQL(codigo);
        if (!Ejecuta_SQL(QStringLiteral("Select FA_Reserva_Producto(") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'))
            || !transaccion.Confirma())
            return false;
    }
    // What the product's remaining lines still lack, as the database now counts it; the deleted
    // line's row is taken out by the caller, so the active row stays where it is.
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_UM), CANTIDAD_ST - RESERVA_ST"));
    Agrega_SQL(QStringLiteral("  From ") + tabla + QStringLiteral("_DET"));
    for (const QString& linea : d->documento.Condicion_Documento()) Agrega_SQL(linea);
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(codigo));
    for (const QStringList& campos : Lee_Filas(QString())) {
        // The deleted line may still be on screen, so its row is left alone. Stored lines that the
        // grid does not show are skipped.
        const int otra = Busca_Linea_Grid(DETALLE, d->entrada_cols, codigo, campos.value(0));
        if (otra > 0 && otra != fila) DETALLE->Asigna_Texto(d->col.pendiente, otra, campos.value(1));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Modes, keys, lists and enquiries

void LineasVenta::Habilita(int modo)
{
    d->modo = modo;
    const bool edita = Edita(modo);
    // Everything is locked first and then the quantity column alone is opened; in the reverse
    // order the quantity would be locked again.
    Bloquea_Grid(DETALLE, true, QString(), QString());
    if (edita) DETALLE->Bloquea(Bloque::Columna(Col_Lin_Cantidad), false);
    d->entrada->Muestra_Listas(edita);
    for (QWidget* w : std::initializer_list<QWidget*>{PRODUCTO, UM, CANTIDAD}) w->setEnabled(edita);
}

// Handles a key before the control with the focus gets it. True means the key was used, and tecla
// is then 0.
bool LineasVenta::Teclado(int& tecla, int shift)
{
    Tecla_Manejada = false;
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    for (QAction* boton : CONPROD->actions()) {
        // The shortcut is read from the button's own caption: Alt+2 gives "2" and matches "&2",
        // the movements button.
        if (!letra.isEmpty() && boton->text() == QLatin1Char('&') + letra) {
            // The key is consumed even when the button is disabled, so nothing else reacts to it.
            tecla = 0;
            if (boton->isEnabled()) CONPROD_ButtonClick(Clave_Boton(boton).toLower());
            return true;
        }
    }
    if (!Edita(d->documento.Modo_Documento()) || !Es_Tecla_Numerica(tecla)) return false;
    QWidget* foco = QApplication::focusWidget();
    // In the quantity box or the grid, including an editor inside it, the digits belong to that
    // control. From anywhere else a keypad digit goes to the quantity box.
    if (foco && (foco == CANTIDAD || foco == DETALLE || DETALLE->isAncestorOf(foco))) return false;
    QString decimales;
    Teclado_Numerico(static_cast<short>(tecla), static_cast<short>(shift), CANTIDAD, Limpia_Cantidad, Tecla_Manejada,
                     Producto_Actual, decimales);
    if (Tecla_Manejada) tecla = 0;
    return Tecla_Manejada;
}

void LineasVenta::Abre_Lista_Producto()
{
    // The list can be asked for in any mode, but picking from it changes the document, so it opens
    // only while editing.
    if (!Edita(d->documento.Modo_Documento())) return;
    // A product picked is added and saved at once, as Aceptar would with a typed one.
    if (Elige_Producto_Linea(this, PRODUCTO, [this] { window()->activateWindow(); })) d->documento.Presiona_Aceptar();
}

void LineasVenta::Abre_Lista_UM()
{
    if (!Edita(d->documento.Modo_Documento())) return;
    // As with a product, choosing a unit saves the document at once; cancelling does nothing.
    if (Elige_UM_Linea(this, PRODUCTO, UM, [this] { window()->activateWindow(); })) d->documento.Presiona_Aceptar();
}

void LineasVenta::CONPROD_ButtonClick(const QString& clave)
{
    // Teclado also gets here without a click, so a toolbar that was hidden must refuse. isHidden
    // stays false when only the tab around it is out of view.
    if (CONPROD->isHidden()) return;
    if (clave == QLatin1String("producto")) {
        Consulta_Producto_Linea(PRODUCTO, QStringLiteral("FACT"), DETALLE, Col_Lin_Producto, Aviso_Sin_Producto());
        return;
    }
    if (clave != QLatin1String("movimiento")) return;
    // The movements the database generated for the document: its kind, then its references (the
    // document's key after the company), five in all.
    QStringList referencias;
    const auto llave = d->documento.Llave_Documento();
    // Starts at 1 to leave out the company. A key of company, branch and number gives two
    // references, and three blanks complete the five.
    for (qsizetype i = 1; i < llave.size(); ++i) referencias << Valor_Literal(llave[i].second);
    while (referencias.size() < 5) referencias << QString();
    // The enquiry pops, as it opens, what the list left: it opens inside the same exchange.
    Intercambio intercambio;
    // Six values go on the stack whatever the document: the kind, then the references in the order
    // of the key.
    Apila_Valor(QStringLiteral("FA"));
    for (qsizetype i = 0; i < 5; ++i) Apila_Valor(referencias[i]);
    bool aceptado = false;
    {
        // The inner block destroys the list before the enquiry opens. The flag is popped even
        // after a cancel, so it does not stay on top of the stack.
        lisMOVXREFERENCIA lista(this);
        Dialogos().Ejecuta_Modal(lista);
        window()->activateWindow();
        aceptado = Desapila_Valor().toBool();
    }
    // The list left the movement's warehouse, type and number for the enquiry.
    if (aceptado) Muestra_Forma(new conIN_MOVIMIENTO);
}

void LineasVenta::Guarda_Anchos() { Guarda_Anchos_Grid(DETALLE, d->documento.Nombre_Documento(), true); }

// Lets the user pick a seller: only the client's own when it has some assigned, otherwise any the
// list offers. Cancelling returns an empty text.
QString Elige_Vendedor_Venta(QWidget* padre, const QString& cliente)
{
    const QString literal = Convierte_Numero_SQL(cliente);
    Intercambio intercambio;
    if (Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_VENDEDOR Where CODIGO_EMPRESA = ") + Literal_Empresa()
                          + QStringLiteral(" And CODIGO_CLIENTE = ") + literal)) {
        // The condition refers to GN_VENDEDOR by name, so it only works in a query that uses that
        // table without an alias.
        Apila_Valor(QString(QStringLiteral(" And Exists(Select 1 from GN_CLIENTE_VENDEDOR CV \r Where CV.CODIGO_EMPRESA  = ") + Literal_Empresa()
                            + QStringLiteral("\r   And CV.CODIGO_CLIENTE  = ") + literal
                            + QStringLiteral("\r   And CV.CODIGO_EMPRESA  = GN_VENDEDOR.CODIGO_EMPRESA   And CV.CODIGO_VENDEDOR = "
                                             "GN_VENDEDOR.CODIGO_VENDEDOR )")));
        // Pushed after the condition so that it is popped first: true announces a condition
        // beneath it, false stands alone.
        Apila_Valor(true);
    } else {
        Apila_Valor(false);
    }
    lisVENDEDOR lista(padre);
    QStringList valores;
    return Elige_De_Lista(lista, valores) && !valores.isEmpty() ? valores.first().trimmed() : QString();
}

// Returns the first two values of the chosen row, trimmed, or an empty list when the user cancels
// or fewer come back; a caller that finds it not empty can read both.
QStringList Elige_Cliente_Venta(QWidget* padre, const QString& clientes_de)
{
    Intercambio intercambio;
    Apila_Valor(clientes_de);
    lisCLIENTE lista(padre);
    QStringList valores;
    if (!Elige_De_Lista(lista, valores) || valores.size() < 2) return {};
    return {valores[0].trimmed(), valores[1].trimmed()};
}
