/*
 * Looks up one product by typed text, a code handed over by the caller or a pick from the product
 * list, and shows its data, stock and references without letting them be edited. Busca turns the
 * text into a code in CODIGO_PRODUCTO; LeeDatos reads the product row by that code and marks both
 * tabs unread; Producto_Click then fills the tab in view, and the other one waits until it is
 * chosen. Statements are built in pieces: Agrega_SQL adds them in order and the next Abre_Consulta
 * or Lee_Filas supplies the last piece and runs the whole, so no other query may come in between.
 * The widgets are built in the constructor, but the grids get their columns at the first show,
 * before any product is read.
 */
#include "pos/conPRODUCTO_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Pestanas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "pos/lisPRODUCTO_PV.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The mask for whole quantities; Lee_Tab0 adds the decimal part the product calls for.
const QString Mascara_Existencia = QStringLiteral("#,###,###,##0");

// With largo 0 the box keeps Qt's own length limit. The box has no parent yet: the layout it is
// put in gives it one.
QLineEdit* Caja_Bloqueada(const QString& nombre, int largo = 0)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    if (largo > 0) caja->setMaxLength(largo);
    return caja;
}

// A caption above its box, in column col of a grid layout.
void Coloca(QGridLayout* capa, int fila, int col, const char* etiqueta, QWidget* caja)
{
    // The label's name is built from the box's, so the box needs its object name before it comes
    // here. One call takes two grid rows, which is why a second band of boxes starts at row 2.
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + caja->objectName(), QString::fromUtf8(etiqueta), caja), fila, col);
    capa->addWidget(caja, fila + 1, col);
}

// A grid inside a frame with a caption; the grid takes the frame's caption as its name for the reader.
Grid* Marco_Grid(QBoxLayout* capa, const char* marco, const QString& titulo, const char* nombre, QGroupBox** caja = nullptr)
{
    auto* grupo = new QGroupBox(titulo);
    grupo->setObjectName(QLatin1String(marco));
    auto* interior = new QVBoxLayout(grupo);
    auto* grid = new Grid(grupo);
    grid->setObjectName(QLatin1String(nombre));
    grid->setAccessibleName(titulo.trimmed());
    interior->addWidget(grid);
    // Equal stretch makes the two grids of a tab share its width evenly.
    capa->addWidget(grupo, 1);
    if (caja) *caja = grupo;
    return grid;
}

}  // namespace

// Widgets and flags of the window. The widget pointers are borrowed: Qt's parent tree owns the
// widgets and deletes them with the window.
struct conPRODUCTO_PV::Privado {
    QLabel* lblBUSQUEDA = nullptr;
    QLabel* CONLIS = nullptr;
    QLineEdit* BUSQUEDA = nullptr;
    QCheckBox* GRAL = nullptr;
    QWidget* filas_general = nullptr;
    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QPlainTextEdit* DESCRIPCION_PRODUCTO = nullptr;
    QLineEdit* EXENTO_IVA = nullptr;
    QLineEdit* DESCUENTO_PRODUCTO = nullptr;
    QLineEdit* CODIGO_BARRAS = nullptr;
    QLineEdit* COD_PRODUCTO_PROVEEDOR = nullptr;
    QLineEdit* DECIMALES_CANTIDAD = nullptr;
    QLineEdit* DECIMALES_PRECIO = nullptr;
    QLineEdit* TIPO_PRODUCTO = nullptr;
    QTabWidget* Producto = nullptr;
    QLineEdit* DISPONIBLE_PRODUCTO = nullptr;
    QLineEdit* RESERVA_PRODUCTO = nullptr;
    QLineEdit* TRANSITO_PRODUCTO = nullptr;
    QLineEdit* TOTAL = nullptr;
    Grid* BODEGA = nullptr;
    Grid* UBICACION = nullptr;
    Grid* UM = nullptr;
    Grid* ASOCIADO = nullptr;
    QToolBar* Botones = nullptr;
    // Decimals for stock figures and conversion factors, taken by LeeDatos from the product. It
    // has to be set before a tab is read, because the cells are formatted as they are filled.
    int Decimales_Existencia = 0;
    // True once Lee_Tab0 has run for the current product, so returning to the tab costs no query.
    // LeeDatos clears it together with Referencia_Leida, which does the same for Lee_Tab1.
    bool Existencia_Leida = false;
    bool Referencia_Leida = false;
    // The company the window was last filled or emptied for.
    QString empresa;
    // Set at the first show. It keeps the setup from running twice and tells closeEvent that there
    // is a layout worth saving.
    bool cargada = false;
    // Set by the first closeEvent, so that the focus lost while closing starts no search and the
    // settings are stored once.
    bool cerrada = false;
    // The not-found message takes the focus from BUSQUEDA, whose leaving searches again.
    bool buscando = false;

    // The code box is itself the current product: each query on the product takes its key from
    // here, so the box must be filled before LeeDatos runs.
    QString Producto_Literal() const { return Convierte_Texto_SQL(CODIGO_PRODUCTO->text()); }
    // The order is that of the Select in LeeDatos from its second column on. A box added or moved
    // here needs the same change there, or values land in the wrong boxes.
    QList<QLineEdit*> Generales() const
    {
        return {EXENTO_IVA, DESCUENTO_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, DECIMALES_CANTIDAD, DECIMALES_PRECIO, TIPO_PRODUCTO};
    }
    // Same order as the four sums selected in Lee_Tab0.
    QList<QLineEdit*> Globales() const { return {DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO, TOTAL}; }
    // Name under which a grid's settings are kept, such as conPRODUCTO_PV_BOD for "_BOD".
    // Define_grids and closeEvent must use the same suffix for a grid, or the saved widths are not
    // found again.
    QString Seccion(const QString& sufijo) const { return QStringLiteral("conPRODUCTO_PV") + sufijo; }
};

// Builds the widgets and connections and runs no product query. The caller must have pushed one
// value, the product code or an empty text, because the last step takes a value off the stack; the
// product is read when the window is shown.
conPRODUCTO_PV::conPRODUCTO_PV(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("conPRODUCTO_PV"));
    setWindowTitle(QStringLiteral("Consulta de productos y servicios"));
    resize(Pixeles(11500), Pixeles(7800));
    auto* capa = new QVBoxLayout(this);

    auto* busqueda = new QHBoxLayout;
    d->BUSQUEDA = new QLineEdit;
    d->BUSQUEDA->setObjectName(QStringLiteral("BUSQUEDA"));
    // The limit also cuts text set by the program, so a code chosen in the product list passes
    // through it too.
    d->BUSQUEDA->setMaxLength(30);
    Teclea_Mayusculas(d->BUSQUEDA, true);
    d->lblBUSQUEDA = Nueva_Etiqueta(nullptr, QStringLiteral("lblBUSQUEDA"), QStringLiteral("Producto a consultar     "), d->BUSQUEDA);
    d->lblBUSQUEDA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->lblBUSQUEDA->setContentsMargins(0, 0, 14, 0);
    busqueda->addWidget(d->lblBUSQUEDA);
    busqueda->addWidget(d->BUSQUEDA, 1);
    capa->addLayout(busqueda);
    d->CONLIS = Nueva_Imagen_Lista(this, 0);

    auto* frmGeneral = new QGroupBox;
    frmGeneral->setObjectName(QStringLiteral("frmGeneral"));
    auto* general = new QVBoxLayout(frmGeneral);
    d->GRAL = new QCheckBox(QStringLiteral("Información general      "));
    d->GRAL->setObjectName(QStringLiteral("GRAL"));
    d->GRAL->setChecked(true);
    general->addWidget(d->GRAL);
    auto* primera = new QGridLayout;
    d->CODIGO_PRODUCTO = Caja_Bloqueada(QStringLiteral("CODIGO_PRODUCTO"));
    QFont negrita = d->CODIGO_PRODUCTO->font();
    negrita.setBold(true);
    d->CODIGO_PRODUCTO->setFont(negrita);
    d->DESCRIPCION_PRODUCTO = new QPlainTextEdit;
    d->DESCRIPCION_PRODUCTO->setObjectName(QStringLiteral("DESCRIPCION_PRODUCTO"));
    d->DESCRIPCION_PRODUCTO->setReadOnly(true);
    d->DESCRIPCION_PRODUCTO->setMaximumHeight(Pixeles(500));
    Coloca(primera, 0, 0, "Código :", d->CODIGO_PRODUCTO);
    Coloca(primera, 0, 1, "Descripción :", d->DESCRIPCION_PRODUCTO);
    primera->setColumnStretch(1, 3);
    primera->setColumnStretch(0, 1);
    general->addLayout(primera);
    // These seven boxes sit in a widget of their own so that GRAL can hide them all at once,
    // leaving the code and description in place.
    d->filas_general = new QWidget;
    auto* otras = new QGridLayout(d->filas_general);
    otras->setContentsMargins(0, 0, 0, 0);
    d->EXENTO_IVA = Caja_Bloqueada(QStringLiteral("EXENTO_IVA"));
    d->DESCUENTO_PRODUCTO = Caja_Bloqueada(QStringLiteral("DESCUENTO_PRODUCTO"));
    d->DESCUENTO_PRODUCTO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->CODIGO_BARRAS = Caja_Bloqueada(QStringLiteral("CODIGO_BARRAS"));
    d->COD_PRODUCTO_PROVEEDOR = Caja_Bloqueada(QStringLiteral("COD_PRODUCTO_PROVEEDOR"));
    d->DECIMALES_CANTIDAD = Caja_Bloqueada(QStringLiteral("DECIMALES_CANTIDAD"));
    d->DECIMALES_PRECIO = Caja_Bloqueada(QStringLiteral("DECIMALES_PRECIO"));
    d->TIPO_PRODUCTO = Caja_Bloqueada(QStringLiteral("TIPO_PRODUCTO"), 21);
    Coloca(otras, 0, 0, "Exento de I.V.A. :", d->EXENTO_IVA);
    Coloca(otras, 0, 1, "% Descuento :", d->DESCUENTO_PRODUCTO);
    Coloca(otras, 0, 2, "Código de barras :", d->CODIGO_BARRAS);
    Coloca(otras, 0, 3, "Código del proveedor :", d->COD_PRODUCTO_PROVEEDOR);
    Coloca(otras, 2, 0, "Decimales cantidad :", d->DECIMALES_CANTIDAD);
    Coloca(otras, 2, 1, "Decimales precio :", d->DECIMALES_PRECIO);
    Coloca(otras, 2, 2, "Tipo producto :", d->TIPO_PRODUCTO);
    general->addWidget(d->filas_general);
    capa->addWidget(frmGeneral);

    d->Producto = new QTabWidget;
    d->Producto->setObjectName(QStringLiteral("Producto"));
    QVBoxLayout* existencia = Nueva_Pagina(d->Producto, QStringLiteral("    Existencia"));
    auto* frmGLOBAL = new QGroupBox(QStringLiteral("Global"));
    frmGLOBAL->setObjectName(QStringLiteral("frmGLOBAL"));
    auto* global = new QGridLayout(frmGLOBAL);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    // Each entry holds the address of the member to fill, the object name and the caption. The
    // loop creates the box and stores it through that address, so the members are null until it
    // has run.
    const std::pair<QLineEdit**, std::pair<const char*, const char*>> cajas[] = {
        {&d->DISPONIBLE_PRODUCTO, {"DISPONIBLE_PRODUCTO", "Disponible :"}},
        {&d->RESERVA_PRODUCTO, {"RESERVA_PRODUCTO", "Reserva :"}},
        {&d->TRANSITO_PRODUCTO, {"TRANSITO_PRODUCTO", "Tránsito :"}},
        {&d->TOTAL, {"TOTAL", "TOTAL :"}}};
    const char* signos[] = {"(+)", "(+)", "="};
    // Boxes and signs share one column counter: box i goes to column 2i and its sign to 2i+1. The
    // boxes are at 0, 2, 4 and 6, the signs at 1, 3 and 5, and the row reads as a sum ending in
    // TOTAL.
    int col = 0;
    for (int i = 0; i < 4; ++i) {
        QLineEdit* caja = Caja_Bloqueada(QLatin1String(cajas[i].second.first), 16);
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caja->setFont(arial);
        *cajas[i].first = caja;
        Coloca(global, 0, col++, cajas[i].second.second, caja);
        if (i < 3) {
            auto* signo = new QLabel(QLatin1String(signos[i]));
            signo->setObjectName(QStringLiteral("SIGNO(%1)").arg(i));
            // Row 1 is the row of the boxes; row 0 holds their captions.
            global->addWidget(signo, 1, col++);
        }
    }
    d->RESERVA_PRODUCTO->setStyleSheet(QStringLiteral("background-color: #ffffe1"));
    d->TRANSITO_PRODUCTO->setStyleSheet(QStringLiteral("background-color: #404040; color: white"));
    auto* globales = new QHBoxLayout;
    globales->addWidget(frmGLOBAL, 1);
    globales->addWidget(Nueva_Imagen_Tip(nullptr, 0,
                                         QStringLiteral("La información visualizada incluye todas las transacciones del inventario "
                                                        "(Pendientes + Autorizadas)")),
                        0, Qt::AlignTop);
    existencia->addLayout(globales);
    auto* existencias = new QHBoxLayout;
    d->UBICACION = Marco_Grid(existencias, "frmUBICACION", QStringLiteral("          Por ubicación"), "UBICACION");
    d->BODEGA = Marco_Grid(existencias, "frmBODEGA", QStringLiteral("          Por bodega"), "BODEGA");
    existencia->addLayout(existencias, 1);

    QVBoxLayout* referencia = Nueva_Pagina(d->Producto, QStringLiteral("Referencia"));
    auto* referencias = new QHBoxLayout;
    d->UM = Marco_Grid(referencias, "frmUM", QStringLiteral("          Unidades de medida"), "UM");
    d->ASOCIADO = Marco_Grid(referencias, "frmASOCIADO", QStringLiteral("Productos asociados al facturar"), "ASOCIADO");
    referencia->addLayout(referencias, 1);
    capa->addWidget(d->Producto, 1);

    d->Botones = new QToolBar;
    d->Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(d->Botones, QStringLiteral("Buscar"), QStringLiteral("Consulta&r"));
    Agrega_Boton(d->Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"));
    capa->addWidget(d->Botones, 0, Qt::AlignRight);

    // Whatever is not Buscar closes the window, so a button added to the bar needs its own case
    // here.
    connect(d->Botones, &QToolBar::actionTriggered, this, [this](QAction* boton) {
        if (Clave_Boton(boton) == QLatin1String("Buscar")) Busca();
        else Cierra_Forma(this);
    });
    // Connected after both pages exist: adding the first page to a QTabWidget already changes the
    // current tab, and would start a stock query before the window has a product or grid columns.
    connect(d->Producto, &QTabWidget::currentChanged, this, [this] { Producto_Click(); });
    connect(d->GRAL, &QCheckBox::toggled, this, [this] { GRAL_Click(); });
    // Moving in the warehouse grid shows the locations of the row moved to. When the new column or
    // row is -1 there is no row to read, and the locations on view stay.
    connect(d->BODEGA, &Grid::Deja_Celda, this, [this](int, int, int nueva_col, int nueva_fila, bool&) {
        if (nueva_col != -1 && nueva_fila != -1) Lee_Ubicaciones(nueva_fila);
    });
    // The box, its caption and the picture are watched for the double click that opens the list,
    // the caption also for its moves, and the tab bar for its keys.
    for (QWidget* w : std::initializer_list<QWidget*>{d->BUSQUEDA, d->lblBUSQUEDA, d->CONLIS, d->Producto->tabBar()})
        w->installEventFilter(this);
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Es_Enter(tecla, shift, this)) {
            tecla = 0;
            Busca();
        } else if (Es_Escape(tecla, shift)) {
            tecla = 0;
            // F4 opens the list only from the search box and without modifiers; elsewhere the key
            // is left alone.
            Cierra_Forma(this);
        } else if (tecla == Tecla_F4 && shift == 0 && d->BUSQUEDA->hasFocus()) {
            tecla = 0;
            Lista_Productos();
        }
    });

    // The code is taken off the stack at once, so the caller's stack is right whenever the window shows.
    d->CODIGO_PRODUCTO->setText(Texto_Valor(Desapila_Valor()).trimmed());
}

// Defined here because std::unique_ptr needs the complete Privado to delete it.
conPRODUCTO_PV::~conPRODUCTO_PV() = default;

// The setup runs at the first show and later shows skip it. Its order matters: Define_grids
// empties the grids, so it has to come before LeeDatos fills them.
void conPRODUCTO_PV::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (d->cargada) return;
    d->cargada = true;
    // Enter searches here, and accepts in the product list opened from here, whatever mode
    // another form is in.
    Modo_Forma = 3;
    Asigna_Imagenes(d->Botones, 24);
    Asigna_Titulo(this, QString());
    Coloca_CONLIS(d->lblBUSQUEDA, d->CONLIS);
    // The setting is filed under the window title, which closeEvent uses as well, so the title
    // must be the same at both moments. With nothing stored, the default "1" leaves the section
    // open.
    d->GRAL->setChecked(Lee_Configuracion(windowTitle(), QStringLiteral("GRAL"), QStringLiteral("1")).toInt() != 0);
    // Called directly because toggled is not emitted when the stored value equals the state the
    // box already has.
    GRAL_Click();
    Define_grids();
    Restaura_Posicion(this, true, true);
    if (!d->CODIGO_PRODUCTO->text().isEmpty()) LeeDatos();
}

// Columns pile up in a list shared by the program, with Total_Columnas_Grid as its count. The
// count goes back to 0 before each grid, and configura then applies what has been gathered;
// without the reset a grid would follow on from the columns of the one before. All four grids end
// with no rows, which Refresh_data relies on.
void conPRODUCTO_PV::Define_grids()
{
    auto columna = [](const char* titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales) {
        Define_Columna_Grid(QString::fromUtf8(titulo), QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo),
                            QLatin1String(decimales), false, true, QString(), QString(), false, false, 0, false);
    };
    auto configura = [this](Grid* grid, const char* sufijo, bool reemplaza) {
        Configura_Grid(grid, d->Seccion(QLatin1String(sufijo)), false, false, reemplaza, true, false, true, true, 0);
        grid->Asigna_MaxRows(0);
    };
    // Warehouse and location grids have the same five columns and differ in the first title and in
    // widths, so Lee_Tab0 and Lee_Ubicaciones can fill them in the same way.
    for (const auto& [grid, titulo, sufijo, ancho] :
         {std::tuple{d->BODEGA, "Bodega", "_BOD", "6.7"}, std::tuple{d->UBICACION, "Ubicación", "_UBI", "7"}}) {
        Total_Columnas_Grid = 0;
        columna(titulo, grid == d->BODEGA ? "12" : "15", "T", "86", "0");
        columna("Disponible", "7", "N", "10", "5");
        columna("Reserva", ancho, "N", "10", "5");
        columna("Tránsito", ancho, "N", "10", "5");
        columna("TOTAL", "7", "N", "10", "5");
        configura(grid, sufijo, false);
    }
    Total_Columnas_Grid = 0;
    columna("Código", "5.2", "T", "5", "0");
    columna("Descripción", "18.2", "T", "80", "0");
    columna("F.Conversión", "9.4", "N", "10", "5");
    configura(d->UM, "_UM", true);
    Total_Columnas_Grid = 0;
    columna("Código", "8", "T", "30", "0");
    columna("Descripción", "17.875", "T", "80", "0");
    columna("Unidad medida", "9.5", "T", "20", "0");
    columna("Cantidad", "7.9", "N", "10", "5");
    configura(d->ASOCIADO, "_ASO", true);
}

// Started by the button, Enter, leaving the search box and the list. Blank text returns at once,
// so none of these disturbs the product on view when there is nothing to look for.
void conPRODUCTO_PV::Busca()
{
    QString codigo = d->BUSQUEDA->text();
    if (codigo.trimmed().isEmpty() || d->buscando) return;
    QString descripcion, unidad, encontrado;
    d->buscando = true;
    d->CODIGO_PRODUCTO->setText(Busca_Producto_PV(codigo, descripcion, unidad, encontrado));
    d->buscando = false;
    // A product counts as found when both a code and a description come back. Otherwise the search
    // text stays in its box, ready to be corrected.
    if (descripcion.isEmpty() || d->CODIGO_PRODUCTO->text().isEmpty()) {
        d->CODIGO_PRODUCTO->clear();
        return;
    }
    d->DESCRIPCION_PRODUCTO->setPlainText(descripcion);
    // Emptied before the data is read, so when the focus later leaves the box the same product is
    // not searched again.
    d->BUSQUEDA->clear();
    LeeDatos();
    d->empresa = Empresa_Actual();
}

// Reads the product row for the code in CODIGO_PRODUCTO, then has the visible tab read again.
void conPRODUCTO_PV::LeeDatos()
{
    Agrega_SQL(QStringLiteral("Select DESCRIPCION_PRODUCTO"));
    // The Else also takes a null, so a product without this mark reads as not exempt. In the same
    // way any TIPO_PRODUCTO other than 'P' reads as a service.
    Agrega_SQL(QStringLiteral("     , Case EXENTO_IVA            When 'S' Then 'SI es exento' Else 'NO es exento' End"));
    Agrega_SQL(QStringLiteral("     , Coalesce(DESCUENTO_PRODUCTO,0)"));
    Agrega_SQL(QStringLiteral("     , CODIGO_BARRAS"));
    Agrega_SQL(QStringLiteral("     , COD_PRODUCTO_PROVEEDOR"));
    Agrega_SQL(QStringLiteral("     , DECIMALES_CANTIDAD"));
    Agrega_SQL(QStringLiteral("     , DECIMALES_PRECIO"));
    Agrega_SQL(QStringLiteral("     , Case TIPO_PRODUCTO         When 'P' Then 'Producto'     Else 'Servicio'     End"));
    Agrega_SQL(QStringLiteral("  From PV_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    if (Abre_Consulta(QStringLiteral("   And CODIGO_PRODUCTO = ") + d->Producto_Literal()) && !Resultado_BD().Fin()) {
        d->DESCRIPCION_PRODUCTO->setPlainText(Formatea_Campo(1));
        const QList<QLineEdit*> cajas = d->Generales();
        // Columns count from 1 and the first is the description, so box i takes column i + 2:
        // EXENTO_IVA (0) column 2, TIPO_PRODUCTO (6) column 8.
        for (int i = 0; i < cajas.size(); ++i) cajas.at(i)->setText(Formatea_Campo(i + 2).trimmed());
        // Text that is not a number converts to 0, so a product with no decimals defined shows
        // whole quantities.
        d->Decimales_Existencia = static_cast<int>(d->DECIMALES_CANTIDAD->text().toShort());
    }
    // Both flags are cleared before Producto_Click; otherwise the tab would take itself as read
    // and keep the previous product's figures.
    d->Existencia_Leida = false;
    d->Referencia_Leida = false;
    Producto_Click();
}

// Runs on a tab change and at the end of LeeDatos. Calling it again is cheap, since each reader
// returns at once if its tab is already read.
void conPRODUCTO_PV::Producto_Click()
{
    if (d->Producto->currentIndex() == Existencia) Lee_Tab0();
    else Lee_Tab1();
}

// Fills the stock tab in three steps: totals over all warehouses, one row for each warehouse with
// stock, and the locations of the first of those rows.
void conPRODUCTO_PV::Lee_Tab0()
{
    if (d->Existencia_Leida) return;
    const QString producto = d->Producto_Literal();
    Agrega_SQL(QStringLiteral("Select Sum(DISPONIBLE_BP)"));
    Agrega_SQL(QStringLiteral("     , Sum(RESERVA_BP)"));
    Agrega_SQL(QStringLiteral("     , Sum(TRANSITO_BP)"));
    Agrega_SQL(QStringLiteral("     , Sum(DISPONIBLE_BP + RESERVA_BP + TRANSITO_BP)"));
    Agrega_SQL(QStringLiteral("  From PV_BODEGA_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_PRODUCTO = ") + producto);
    if (Abre_Consulta(QStringLiteral("   And CODIGO_EMPRESA  = ") + Literal_Empresa()) && !Resultado_BD().Fin()) {
        QString mascara = Mascara_Existencia;
        // One zero for each decimal: with 2 the mask becomes #,###,###,##0.00, and with 0 not even
        // the point is added.
        if (d->Decimales_Existencia > 0) mascara += QLatin1Char('.') + QString(d->Decimales_Existencia, QLatin1Char('0'));
        const QList<QLineEdit*> cajas = d->Globales();
        for (int i = 0; i < cajas.size(); ++i) {
            const QString valor = Formatea_Campo(i + 1);
            // A Sum without Group By returns one row even when the product has no stock rows, with
            // null sums. A value that comes out empty leaves its box blank instead of going
            // through the mask.
            cajas.at(i)->setText(valor.isEmpty() ? QString() : Formatea_Texto_Numero(valor, mascara));
        }
    }
    // Both grids are emptied here, because for a product with no warehouse rows Lee_Ubicaciones is
    // not called and the old locations would remain.
    d->BODEGA->Asigna_MaxRows(0);
    d->UBICACION->Asigna_MaxRows(0);
    // Lee_Ubicaciones gets the warehouse code back out of this text, so the "code: description"
    // form has to stay.
    Agrega_SQL(QStringLiteral("Select Rtrim(BP.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA"));
    Agrega_SQL(QStringLiteral("     , BP.DISPONIBLE_BP"));
    Agrega_SQL(QStringLiteral("     , BP.RESERVA_BP"));
    Agrega_SQL(QStringLiteral("     , BP.TRANSITO_BP"));
    Agrega_SQL(QStringLiteral("     , BP.DISPONIBLE_BP + BP.RESERVA_BP + BP.TRANSITO_BP"));
    Agrega_SQL(QStringLiteral("  From PV_BODEGA_PRODUCTO BP"));
    Agrega_SQL(QStringLiteral("     , PV_BODEGA          B"));
    Agrega_SQL(QStringLiteral(" Where B.CODIGO_EMPRESA   = BP.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And B.CODIGO_BODEGA    = BP.CODIGO_BODEGA"));
    // These three pieces form one condition: the sum of the three quantities must be above 0. The
    // totals above have no such condition, so the rows need not add up to them: warehouses with 10
    // and -3 give a total of 7 but one row, of 10.
    Agrega_SQL(QStringLiteral("   And BP.DISPONIBLE_BP      "));
    Agrega_SQL(QStringLiteral("     + BP.RESERVA_BP         "));
    Agrega_SQL(QStringLiteral("     + BP.TRANSITO_BP     > 0"));
    Agrega_SQL(QStringLiteral("   And BP.CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And BP.CODIGO_PRODUCTO = ") + producto);
    // Rows in code order, so the same product always reads the same.
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Order By BP.CODIGO_BODEGA"));
    for (const QStringList& campos : filas) {
        Agrega_Fila(d->BODEGA, true);
        const int f = d->BODEGA->MaxRows();
        d->BODEGA->Asigna_Texto(1, f, campos.value(0));
        // Grid columns count from 1 and fields from 0, so column c takes field c - 1: Disponible
        // (2) takes field 1 and TOTAL (5) field 4.
        for (int c = 2; c <= 5; ++c) d->BODEGA->Asigna_Numero(c, f, campos.value(c - 1), d->Decimales_Existencia);
    }
    // Puts the cursor on the first warehouse and reads its locations directly, without waiting for
    // the user to move between cells.
    if (!filas.isEmpty()) {
        d->BODEGA->Asigna_Col(1);
        d->BODEGA->Asigna_Row(1);
        d->BODEGA->Action(0);
        Lee_Ubicaciones(1);
    }
    // Set for a product without stock as well, so its empty tab is not queried at each visit.
    d->Existencia_Leida = true;
}

// Replaces the location rows with those of the warehouse in row fila of BODEGA, counted from 1. It
// does not look at Existencia_Leida, since it must run again each time the user moves in that
// grid.
void conPRODUCTO_PV::Lee_Ubicaciones(int fila)
{
    // From a cell reading "01: Central" this takes "01".
    const QString bodega = Codigo_Item(d->BODEGA->Celda_Texto(1, fila));
    d->UBICACION->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select Rtrim(UP.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA"));
    Agrega_SQL(QStringLiteral("     , UP.DISPONIBLE_UP"));
    Agrega_SQL(QStringLiteral("     , UP.RESERVA_UP"));
    Agrega_SQL(QStringLiteral("     , UP.TRANSITO_UP"));
    Agrega_SQL(QStringLiteral("     , UP.DISPONIBLE_UP + UP.RESERVA_UP + UP.TRANSITO_UP"));
    Agrega_SQL(QStringLiteral("  From PV_UBICACION_PRODUCTO UP"));
    Agrega_SQL(QStringLiteral("     , PV_UBICACION          U"));
    Agrega_SQL(QStringLiteral(" Where U.CODIGO_EMPRESA   = UP.CODIGO_EMPRESA"));
    // The warehouse is part of the match: by location code alone, a location with the same code in
    // another warehouse would join too and repeat the row.
    Agrega_SQL(QStringLiteral("   And U.CODIGO_BODEGA    = UP.CODIGO_BODEGA"));
    Agrega_SQL(QStringLiteral("   And U.CODIGO_UBICA     = UP.CODIGO_UBICA"));
    Agrega_SQL(QStringLiteral("   And UP.DISPONIBLE_UP      "));
    Agrega_SQL(QStringLiteral("     + UP.RESERVA_UP         "));
    Agrega_SQL(QStringLiteral("     + UP.TRANSITO_UP     > 0"));
    Agrega_SQL(QStringLiteral("   And UP.CODIGO_EMPRESA  =  ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And UP.CODIGO_BODEGA   =  ") + Convierte_Texto_SQL(bodega));
    Agrega_SQL(QStringLiteral("   And UP.CODIGO_PRODUCTO =  ") + d->Producto_Literal());
    for (const QStringList& campos : Lee_Filas(QStringLiteral(" Order By UP.CODIGO_UBICA"))) {
        Agrega_Fila(d->UBICACION, true);
        const int f = d->UBICACION->MaxRows();
        d->UBICACION->Asigna_Texto(1, f, campos.value(0));
        for (int c = 2; c <= 5; ++c) d->UBICACION->Asigna_Numero(c, f, campos.value(c - 1), d->Decimales_Existencia);
    }
}

// Fills the reference tab: the product's units with their conversion factors, then the products
// associated with it and their quantities.
void conPRODUCTO_PV::Lee_Tab1()
{
    if (d->Referencia_Leida) return;
    const QString producto = d->Producto_Literal();
    d->UM->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select CODIGO_UM"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_UM"));
    Agrega_SQL(QStringLiteral("     , FACTOR_CONVERSION"));
    Agrega_SQL(QStringLiteral("  From PV_PRODUCTO_UM U"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    for (const QStringList& campos : Lee_Filas(QStringLiteral("   And CODIGO_PRODUCTO = ") + producto + QStringLiteral(" Order By 1"))) {
        Agrega_Fila(d->UM, true);
        const int f = d->UM->MaxRows();
        d->UM->Asigna_Texto(1, f, campos.value(0).trimmed());
        d->UM->Asigna_Texto(2, f, campos.value(1));
        d->UM->Asigna_Numero(3, f, campos.value(2), d->Decimales_Existencia);
    }

    d->ASOCIADO->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select A.PRODUCTO_ASOCIADO"));
    Agrega_SQL(QStringLiteral("     , O.DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , O.DECIMALES_CANTIDAD"));
    Agrega_SQL(QStringLiteral("     , Rtrim(A.CODIGO_UM) || ': '"));
    // The unit's description comes from a subquery and not from a join, so an associated product
    // whose unit is not found keeps its row. Joining text to a null gives null, so its unit cell
    // is then blank, code included.
    Agrega_SQL(QStringLiteral("     || (Select DESCRIPCION_UM"));
    Agrega_SQL(QStringLiteral("          From PV_PRODUCTO_UM U"));
    Agrega_SQL(QStringLiteral("         Where A.CODIGO_EMPRESA    = U.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("           And A.PRODUCTO_ASOCIADO = U.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("           And A.CODIGO_UM         = U.CODIGO_UM)"));
    Agrega_SQL(QStringLiteral("     , A.CANTIDAD_ASOCIADA"));
    Agrega_SQL(QStringLiteral("  From PV_PRODUCTO_ASOCIADO A"));
    Agrega_SQL(QStringLiteral("     , PV_PRODUCTO          O"));
    Agrega_SQL(QStringLiteral(" Where A.CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And A.CODIGO_PRODUCTO   = ") + producto);
    Agrega_SQL(QStringLiteral("   And A.CODIGO_EMPRESA    = O.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And A.PRODUCTO_ASOCIADO = O.CODIGO_PRODUCTO"));
    for (const QStringList& campos : Lee_Filas(QStringLiteral(" Order By 1"))) {
        Agrega_Fila(d->ASOCIADO, true);
        const int f = d->ASOCIADO->MaxRows();
        d->ASOCIADO->Asigna_Texto(1, f, campos.value(0));
        d->ASOCIADO->Asigna_Texto(2, f, campos.value(1));
        d->ASOCIADO->Asigna_Texto(3, f, campos.value(3));
        // The associated product's own decimals apply here, not those of the product consulted.
        // They come in field 2, which has no column of its own, so the unit is field 3 and the
        // quantity field 4.
        d->ASOCIADO->Asigna_Numero(4, f, campos.value(4), campos.value(2).toInt());
    }
    d->Referencia_Leida = true;
}

// Opens the product list and searches for the code picked as if it had been typed, so both ways
// share the checks in Busca. Leaving the list without a choice changes nothing.
void conPRODUCTO_PV::Lista_Productos()
{
    Intercambio intercambio;
    // The list's two arguments go on the stack before it opens, the empty text last and so on top.
    Apila_Valor(true);
    Apila_Valor(QString());
    QStringList valores;
    if (!Elige_De_Lista(Lista_Unica<lisPRODUCTO_PV>(), valores) || valores.isEmpty()) return;
    d->BUSQUEDA->setText(valores.first().trimmed());
    Busca();
}

void conPRODUCTO_PV::GRAL_Click()
{
    // Collapsed, only the code and the description show.
    d->filas_general->setVisible(d->GRAL->isChecked());
}

// Product codes are looked up within a company, so after a change of company the product on view
// no longer applies and is cleared. With the same company the window stays as it is.
void conPRODUCTO_PV::Refresh_data()
{
    if (d->empresa == Empresa_Actual()) return;
    d->CODIGO_PRODUCTO->clear();
    d->DESCRIPCION_PRODUCTO->clear();
    for (QLineEdit* caja : d->Generales() + d->Globales()) caja->clear();
    // Defining the grids again also empties them.
    Define_grids();
    d->empresa = Empresa_Actual();
}

bool conPRODUCTO_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    if (Tecla_Barra_Pestanas(d->Producto, objeto, evento)) return true;
    // The tab bar's other events stop here, so a double click on a tab does not open the product
    // list.
    if (objeto == d->Producto->tabBar()) return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonDblClick) {
        Lista_Productos();
        // Consuming the event keeps the search box from also selecting the word under the pointer.
        return true;
    }
    // The list picture follows its caption wherever the layout moves it.
    if (objeto == d->lblBUSQUEDA && (evento->type() == QEvent::Move || evento->type() == QEvent::Resize))
        Coloca_CONLIS(d->lblBUSQUEDA, d->CONLIS);
    // Leaving the box for another control of the window searches; closing or leaving the window does not.
    if (evento->type() == QEvent::FocusOut && objeto == d->BUSQUEDA && !d->cerrada
        && static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason)
        Busca();
    // The event still goes on to its widget. A filter runs first, so a search started by leaving
    // the box is over before the box itself handles the loss of focus.
    return QWidget::eventFilter(objeto, evento);
}

void conPRODUCTO_PV::closeEvent(QCloseEvent* evento)
{
    // A window that was never shown has no columns or position of its own, and saving it would
    // overwrite good settings with meaningless ones.
    if (d->cargada && !d->cerrada) {
        // Set before anything else, so the focus events that closing brings find it already true.
        d->cerrada = true;
        Guarda_Posicion(this);
        for (const auto& [grid, sufijo] : {std::pair{d->BODEGA, "_BOD"}, std::pair{d->UBICACION, "_UBI"}, std::pair{d->UM, "_UM"},
                                            std::pair{d->ASOCIADO, "_ASO"}})
            Guarda_Anchos_Grid(grid, d->Seccion(QLatin1String(sufijo)), true);
        // Written as "1" or "0" because showEvent reads it back as a number.
        Guarda_Configuracion(windowTitle(), QStringLiteral("GRAL"), d->GRAL->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QWidget::closeEvent(evento);
}
