/*
 * Maintains price lists: a header, the branches that use it, and the prices or margins of one
 * product at one price level, shown as a grid with units down and currencies across. Picking a
 * list fills the header and chooses which amount column is read; naming a product rebuilds the
 * unit rows in Define_Grid, which ends in LeeGrid, where stored lines become currency columns
 * through NuevaCol. A save runs Elimina_Precio, the header's Ejecuta_ABC and Graba_Precio in that
 * order. Modo_Forma steers it all: 1 adds, 2 deletes, 3 modifies and 4 queries.
 */
#include "inventory/selPRECIO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/lisPRODUCTO.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Configura_Grid and Guarda_Anchos_Grid must receive the same key, or the widths kept at closing
// would not be those of the grid set up at opening.
const QString Seccion_Grid = QStringLiteral("selPRECIO");
// Only a caption in the units' column: the code finds the row by its position, through
// Fila_Eliminar, and not by this text.
const QString Eliminar = QStringLiteral("** Eliminar **");

}  // namespace

// The form's widgets and the little state it keeps between events. The pointers do not own: each
// widget is deleted by its Qt parent, which many receive only when a layout takes them in.
struct selPRECIO::Privado {
    QTabWidget* PRECIO = nullptr;
    QLineEdit* CODIGO_LISTA = nullptr;
    QLineEdit* DESCRIPCION_LISTA = nullptr;
    QDateEdit* FECHA_INI = nullptr;
    QLabel* MASK = nullptr;
    QComboBox* IVA_EN_PRECIO = nullptr;
    QComboBox* VALOR_O_MARGEN = nullptr;
    QComboBox* ESTADO_LISTA = nullptr;
    QGroupBox* frmSUC = nullptr;
    ListaRegistros* SUCURSAL = nullptr;

    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QLabel* lblPRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLabel* CONLIS = nullptr;
    QComboBox* CODIGO_NIVEL_PRECIO = nullptr;
    QGroupBox* frmNEWCOL = nullptr;
    QComboBox* CODIGO_MONEDA = nullptr;
    QLabel* lblCODIGO_MONEDA = nullptr;
    QLineEdit* TASA = nullptr;
    QLabel* lblTASA = nullptr;
    QPushButton* cmdNewCol = nullptr;
    QLabel* Tip = nullptr;
    Grid* VPRECIO = nullptr;
    // The product's price decimals, empty while the code names no product (CODIGO_PRODUCTO's Tag).
    QString decimales_precio;
    // The list code just saved, shown again in modify mode.
    QString lista_grabada;

    // Clears the ticks before LeeGrid sets those of the current list; otherwise the branches of
    // the list shown before would stay ticked and be saved with this one.
    void Desmarca_Sucursales() const
    {
        for (int i = 1; i <= SUCURSAL->Total_Filas(); ++i) SUCURSAL->Item(i)->setCheckState(0, Qt::Unchecked);
    }
    // The list's code as an SQL literal, for statements put together as text. Queries with $
    // parameters take the trimmed text itself instead.
    QString Literal_Lista() const { return Convierte_Texto_SQL(CODIGO_LISTA->text().trimmed()); }
    // Empty while no level is chosen; Graba_Precio then saves the header and branches and leaves
    // the prices alone.
    QString Nivel() const { return CODIGO_NIVEL_PRECIO->currentIndex() < 0 ? QString() : Extrae_Codigo(CODIGO_NIVEL_PRECIO); }
    // False also while no kind is chosen, so a false answer does not by itself mean money values:
    // Valor_O_Margen_Click tests the index separately.
    bool Margenes() const { return VALOR_O_MARGEN->currentIndex() >= 0 && Extrae_Codigo(VALOR_O_MARGEN) == QLatin1String("M"); }
    // The delete row, last of the grid.
    int Fila_Eliminar() const { return VPRECIO->MaxRows(); }
};

// Builds both pages first and connects the signals last, so that no handler runs while a widget it
// uses is still null.
selPRECIO::selPRECIO(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selPRECIO"), QStringLiteral("Listas de precio"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(12600), Pixeles(8400));
    Mantenimiento->setGeometry(Pixeles(5310), Pixeles(900), Pixeles(7200), Pixeles(7300));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Lista&do"), QStringLiteral("D"));
    // The detail is read from the table: the combos are chosen by their stored codes.
    Detalle_Desde_Tabla = true;
    // Without a kind chosen the lines are read as margins.
    Columna_Precio = QStringLiteral("MARGEN_GANANCIA");
    // The other of the two amount columns of GN_LISTA_PRECIO_DET. A line carries its amount in
    // Columna_Precio and Graba_Precio writes 0 here, so the two names must always be swapped
    // together.
    Columna_Cero = QStringLiteral("PRECIO_VENTA");

    d->PRECIO = new QTabWidget(Mantenimiento);
    d->PRECIO->setObjectName(QStringLiteral("PRECIO"));
    // The key presses of the tab bar reach eventFilter, which turns the up and down arrows into a
    // change of page.
    d->PRECIO->tabBar()->installEventFilter(this);
    Agrega_Detalle(d->PRECIO, true);

    QVBoxLayout* capa = Nueva_Pagina(d->PRECIO, QStringLiteral("Inf. General"));
    Campos_En(capa);
    d->CODIGO_LISTA = Agrega_Clave(QStringLiteral("CODIGO_LISTA"), QStringLiteral("Código :"), 5);
    Teclea_Mayusculas(d->CODIGO_LISTA, true);
    d->DESCRIPCION_LISTA = Agrega_Texto(QStringLiteral("DESCRIPCION_LISTA"), QStringLiteral("Descripción :"), 80, true);
    Campos_En(nullptr);
    d->FECHA_INI = new CajaFecha;
    d->FECHA_INI->setObjectName(QStringLiteral("FECHA_INI"));
    d->FECHA_INI->setCalendarPopup(true);
    d->FECHA_INI->setMinimumDate(QDate(1900, 1, 1));
    d->FECHA_INI->setMaximumDate(QDate(2099, 12, 31));
    d->MASK = new QLabel;
    d->MASK->setObjectName(QStringLiteral("MASK"));
    d->MASK->setAccessibleName(QStringLiteral("MASK(0)"));
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblFECHA_INI"), QStringLiteral("Fecha inicia vigencia :"), d->FECHA_INI));
    {
        auto* fila = new QHBoxLayout;
        fila->addWidget(d->FECHA_INI);
        fila->addWidget(d->MASK, 1);
        capa->addLayout(fila);
    }
    Campos_En(capa);
    d->IVA_EN_PRECIO = Agrega_Combo(QStringLiteral("IVA_EN_PRECIO"), QStringLiteral("Manejo de IVA en precios :"), {}, true);
    d->VALOR_O_MARGEN = Agrega_Combo(QStringLiteral("VALOR_O_MARGEN"), QStringLiteral("Precios en función de :"), {}, true);
    d->ESTADO_LISTA = Agrega_Estado(QStringLiteral("ESTADO_LISTA"), QStringLiteral("Estado :"));
    Campos_En(nullptr);
    d->frmSUC = new QGroupBox(QStringLiteral("          Sucursales que utilizan los precios"));
    d->frmSUC->setObjectName(QStringLiteral("frmSUC"));
    auto* suc = new QVBoxLayout(d->frmSUC);
    d->SUCURSAL = new ListaRegistros;
    d->SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    d->SUCURSAL->setAccessibleName(QStringLiteral("Sucursales que utilizan los precios"));
    suc->addWidget(d->SUCURSAL);
    capa->addWidget(d->frmSUC, 1);

    QVBoxLayout* p = Nueva_Pagina(d->PRECIO, QStringLiteral("Precios"));
    d->CODIGO_PRODUCTO = new QLineEdit;
    d->CODIGO_PRODUCTO->setObjectName(QStringLiteral("CODIGO_PRODUCTO"));
    Limita_Largo(d->CODIGO_PRODUCTO, 30);
    Teclea_Mayusculas(d->CODIGO_PRODUCTO, true);
    d->lblPRODUCTO = Nueva_Etiqueta(nullptr, QStringLiteral("lblPRODUCTO"), QStringLiteral("Producto :"), d->CODIGO_PRODUCTO);
    d->desPRODUCTO = new QLabel;
    d->desPRODUCTO->setObjectName(QStringLiteral("desPRODUCTO"));
    d->desPRODUCTO->setFrameShape(QFrame::Panel);
    d->desPRODUCTO->setFrameShadow(QFrame::Sunken);
    p->addWidget(d->lblPRODUCTO);
    {
        auto* fila = new QHBoxLayout;
        fila->addWidget(d->CODIGO_PRODUCTO);
        fila->addWidget(d->desPRODUCTO, 1);
        p->addLayout(fila);
    }
    d->CONLIS = Nueva_Imagen_Lista(d->PRECIO->widget(Precios), 0);
    // Alinea_Controles sets the CONLIS image against this label, outside the layout, so the label
    // keeps a right margin for it.
    d->lblPRODUCTO->setContentsMargins(0, 0, 14, 0);
    d->CODIGO_NIVEL_PRECIO = new QComboBox;
    d->CODIGO_NIVEL_PRECIO->setObjectName(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    p->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblCODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio :"), d->CODIGO_NIVEL_PRECIO));
    p->addWidget(d->CODIGO_NIVEL_PRECIO);

    d->frmNEWCOL = new QGroupBox(QStringLiteral("Nueva columna :"));
    d->frmNEWCOL->setObjectName(QStringLiteral("frmNEWCOL"));
    auto* nueva_col = new QVBoxLayout(d->frmNEWCOL);
    auto* nueva = new QHBoxLayout;
    auto* nueva_tasa = new QHBoxLayout;
    nueva_col->addLayout(nueva);
    d->CODIGO_MONEDA = new QComboBox;
    d->CODIGO_MONEDA->setObjectName(QStringLiteral("CODIGO_MONEDA"));
    d->lblCODIGO_MONEDA = Nueva_Etiqueta(nullptr, QStringLiteral("lblCODIGO_MONEDA"), QStringLiteral("Moneda :"), d->CODIGO_MONEDA);
    d->TASA = new QLineEdit;
    d->TASA->setObjectName(QStringLiteral("TASA"));
    d->TASA->setAlignment(Qt::AlignRight);
    Limita_Largo(d->TASA, 14);
    {
        Opciones_Numero tasa;
        // Seven decimals, the same number CODIGO_MONEDA_Click uses when it formats the stored
        // rate; change both together.
        tasa.decimales = 7;
        Configura_Numero(d->TASA, tasa);
    }
    d->lblTASA = Nueva_Etiqueta(nullptr, QStringLiteral("lblTASA"), QStringLiteral("Equivalente en moneda base :"), d->TASA);
    d->cmdNewCol = new QPushButton(QStringLiteral("->"));
    d->cmdNewCol->setObjectName(QStringLiteral("cmdNewCol"));
    d->cmdNewCol->setAccessibleName(QStringLiteral("Agregar moneda"));
    nueva->addWidget(d->lblCODIGO_MONEDA);
    nueva->addWidget(d->CODIGO_MONEDA, 1);
    // The rate's caption above its box: beside it, with the button, it needs more than the page's
    // width beside the list.
    nueva_col->addWidget(d->lblTASA, 0, Qt::AlignLeft);
    nueva_col->addLayout(nueva_tasa);
    nueva_tasa->addWidget(d->TASA, 1);
    nueva_tasa->addWidget(d->cmdNewCol);
    // Both labels get the margin because Tip stands by one or the other, depending on whether the
    // list holds values or margins.
    d->lblTASA->setContentsMargins(0, 0, 14, 0);
    d->lblCODIGO_MONEDA->setContentsMargins(0, 0, 14, 0);
    d->Tip = Nueva_Imagen_Tip(d->frmNEWCOL, 0,
                              QStringLiteral("Utilice el botón (->) para agregar una nueva columna para la moneda indicada"));
    p->addWidget(d->frmNEWCOL);
    d->VPRECIO = new Grid;
    d->VPRECIO->setObjectName(QStringLiteral("VPRECIO"));
    d->VPRECIO->setAccessibleName(QStringLiteral("Precios"));
    p->addWidget(d->VPRECIO, 1);

    // The product's widgets are watched for the F4 key and double clicks that open the product
    // list, and three of the labels for moves and resizes that their images must follow.
    for (QWidget* w : std::initializer_list<QWidget*>{d->CODIGO_PRODUCTO, d->desPRODUCTO, d->lblPRODUCTO, d->CONLIS,
                                                      d->lblTASA, d->lblCODIGO_MONEDA})
        w->installEventFilter(this);
    connect(d->PRECIO, &QTabWidget::currentChanged, this, [this] { PRECIO_Click(); });
    // currentIndexChanged fires for changes made by code too, so the amount columns follow the
    // kind when a record is loaded or Limpiar clears the combo.
    connect(d->VALOR_O_MARGEN, &QComboBox::currentIndexChanged, this, [this] { Valor_O_Margen_Click(); });
    // textChanged also fires on setText and clear, so a product picked in CONLIS_DblClick, or
    // removed by Limpia_Prec, rebuilds the grid without a further call.
    connect(d->CODIGO_PRODUCTO, &QLineEdit::textChanged, this, [this] { CODIGO_PRODUCTO_Change(); });
    // activated fires only when the user chooses, so filling or clearing this combo from code
    // reads no prices. The same holds for CODIGO_MONEDA below.
    connect(d->CODIGO_NIVEL_PRECIO, &QComboBox::activated, this, [this] { LeeGrid(false); });
    connect(d->CODIGO_MONEDA, &QComboBox::activated, this, [this] { CODIGO_MONEDA_Click(); });
    connect(d->cmdNewCol, &QPushButton::clicked, this, [this] { cmdNewCol_Click(); });
    // A right click ticks the delete box of a currency; it never unticks.
    connect(d->VPRECIO, &Grid::Click_Derecho, this, [this](int col, int fila, const QPoint&) {
        // The cell's type tells the delete row from the amounts: NuevaCol makes only the last cell
        // of each currency a check box. In modes 2 and 4 the click does nothing.
        if ((Modo_Forma == 1 || Modo_Forma == 3) && d->VPRECIO->Tipo(col, fila) == Celda_Casilla)
            d->VPRECIO->Asigna_Valor_Casilla(col, fila, 1);
    });
}

selPRECIO::~selPRECIO() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void selPRECIO::Datos_seleccion()
{
    // Runs again from Refresh_data, so the old columns are cleared before they are defined once
    // more.
    Tabla_Forma = QStringLiteral("GN_LISTA_PRECIO_ENC");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_LISTA"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_LISTA"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("FECHA_INI"), QStringLiteral("Fecha vigencia"), 1300, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case IVA_EN_PRECIO When 'N' Then 'N: No incluye' Else 'S: Si incluye' End"),
                   QStringLiteral("IVA en precio"), 1200, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case VALOR_O_MARGEN When 'V' Then 'V: Valor' Else 'M: Margen' End"), QStringLiteral("En función de"),
                   1200, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_LISTA When 'A' Then 'A: Activa' Else 'I: Inactiva' End"), QStringLiteral("Estado"),
                   1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
    // Read along with the columns so that a refresh also picks up a changed base currency.
    // Form_Activate closes the form when it is empty, and cmdNewCol_Click converts prices from it.
    Moneda_Base = Obtiene_Valor(QStringLiteral("Select MONEDA_BASE From GN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
                      .trimmed();
}

// Fills the combos before the grid is defined, because Define_Grid ends in LeeGrid, which ticks
// rows of SUCURSAL and reads the chosen level.
void selPRECIO::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    d->MASK->setText(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    d->FECHA_INI->setDisplayFormat(Formato_Qt_Fecha());
    Llenar_Combos();
    auto llena = [](QComboBox* combo, const QStringList& elementos) {
        // With signals blocked, filling VALOR_O_MARGEN does not run Valor_O_Margen_Click. addItems
        // selects the first element of an empty combo, hence the -1 at the end, which leaves
        // nothing chosen.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(elementos);
        combo->setCurrentIndex(-1);
    };
    // The part before the colon is the stored code that Extrae_Codigo takes out: 'A: Activa' gives
    // A. Margenes depends on the M of the third list in the same way.
    llena(d->ESTADO_LISTA, {QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    llena(d->IVA_EN_PRECIO, {QStringLiteral("S: El precio SI incluye IVA"), QStringLiteral("N: El precio NO incluye IVA")});
    llena(d->VALOR_O_MARGEN, {QStringLiteral("V: Valores monetarios"), QStringLiteral("M: Márgenes de utilidad")});
    Define_Grid(false);
    Alinea_Controles();
}

// Puts the two images beside their labels and above their neighbours. It must run again whenever a
// label moves or changes visibility, since no layout carries the images along.
void selPRECIO::Alinea_Controles()
{
    Coloca_CONLIS(d->lblPRODUCTO, d->CONLIS);
    d->CONLIS->raise();
    // For margins lblTASA is hidden, so the image moves to the currency's label.
    Coloca_CONLIS(d->Margenes() ? d->lblCODIGO_MONEDA : d->lblTASA, d->Tip);
    d->Tip->raise();
}

// Loads active records only. For the branches this matters to the save: Elimina_Precio rewrites
// just the rows of this list, so an inactive branch is neither shown nor touched.
void selPRECIO::Llenar_Combos()
{
    Agrega_SQL(QStringLiteral("Select rtrim(CODIGO_SUCURSAL), NOMBRE_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From GN_SUCURSAL"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And ESTADO_SUCURSAL = 'A'"));
    // Sends the statement gathered by the Agrega_SQL calls above, with this order clause as its
    // end.
    Llena_Lista_Marcable(d->SUCURSAL, {{QStringLiteral("Código"), 1500}, {QStringLiteral("Nombre"), 4200}},
                         QStringLiteral(" Order By 1"));
    auto llena = [](QComboBox* combo, const QString& sql) {
        // Blocked for the same reason as in Define_Sel: emptying and filling must not look like a
        // choice. If the query fails the combo stays empty.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        if (Abre_Consulta_Parametros(sql, {Empresa_Actual()}))
            for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
                combo->addItem(Resultado_BD().Texto(1).trimmed() + QStringLiteral(": ") + Resultado_BD().Texto(2));
        combo->setCurrentIndex(-1);
    };
    llena(d->CODIGO_NIVEL_PRECIO, QStringLiteral("SELECT CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO FROM GN_NIVEL_PRECIO "
                                                 "WHERE CODIGO_EMPRESA = $1 AND ESTADO_NIVEL_PRECIO = 'A' ORDER BY JERARQUIA_NIVEL"));
    llena(d->CODIGO_MONEDA, QStringLiteral("SELECT CODIGO_MONEDA, DESCRIPCION_MONEDA FROM GN_MONEDA WHERE CODIGO_EMPRESA = $1 "
                                           "AND ESTADO_MONEDA = 'A' ORDER BY 1"));
}

void selPRECIO::Refresh_data()
{
    // The condition is taken before Limpiar empties the fields.
    Condicion_Forma = Cond_seleccion();
    Limpiar();
    Datos_seleccion();
    Llenar_Combos();
    // Limpiar clears the product and level only in modes 1 and 2; a refresh clears them in every
    // mode.
    Limpia_Prec();
    FormaCatalogo::Refresh_data();
}

void selPRECIO::Form_Activate()
{
    // The base class runs first; the check then covers each activation, and also the direct call
    // from CONLIS_DblClick.
    FormaCatalogo::Form_Activate();
    if (!Moneda_Base.isEmpty()) return;
    Muestra_Error(QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha realizado, DEFINALA "
                                 "EN GENERALES --> PARAMETROS"));
    // Closed once the activation is over.
    QTimer::singleShot(0, this, [this] { Cierra_Forma(this); });
}

// ---------------------------------------------------------------------------------------------
// Modes and the record

void selPRECIO::Habilitar()
{
    // Modes 1 and 2 go back to the general page, because the prices page is disabled in them. Mode
    // 3 stays on the page in view and lets PRECIO_Click enable its controls and place the focus.
    FormaCatalogo::Habilitar();
    if (Modo_Forma == 1 || Modo_Forma == 2) {
        d->PRECIO->setCurrentIndex(General);
        if (Modo_Forma == 1) d->CODIGO_LISTA->setFocus();
    } else if (Modo_Forma == 3) {
        PRECIO_Click();
    }
}

void selPRECIO::Habilita_Detalle()
{
    // The tabs stay usable in query mode: prices can be looked up without changing them.
    Mantenimiento->setEnabled(true);
    // Text, tax handling, branches and new columns can be changed while adding or modifying; the
    // code, date and kind below only while adding.
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    d->CODIGO_LISTA->setEnabled(Modo_Forma == 1);
    d->DESCRIPCION_LISTA->setEnabled(edita);
    d->IVA_EN_PRECIO->setEnabled(edita);
    d->FECHA_INI->setEnabled(Modo_Forma == 1);
    // The kind decides which column holds the amounts. On a list with prices, a change would make
    // LeeGrid read the other column, where the save has put 0.
    d->VALOR_O_MARGEN->setEnabled(Modo_Forma == 1);
    // A new list is always created active; its state can be changed only when it is modified.
    if (Modo_Forma == 1) d->ESTADO_LISTA->setCurrentIndex(0);
    d->ESTADO_LISTA->setEnabled(Modo_Forma == 3);
    d->frmSUC->setEnabled(edita);
    d->frmNEWCOL->setEnabled(edita);
    // Price lines belong to a saved list, so the page opens only in modes 3 and 4. Despues_Grabar
    // moves a new list on to mode 3 for this reason.
    d->PRECIO->setTabEnabled(Precios, Modo_Forma == 3 || Modo_Forma == 4);
    Botones->setEnabled(Modo_Forma != 4);
    // Locks the columns present now; NuevaCol locks by itself those added later in modes 2 and 4.
    Bloquea_Grid(d->VPRECIO, Modo_Forma == 2 || Modo_Forma == 4, QString(), QString());
}

// CODIGO_LISTA is disabled while modifying, which makes the description the first field that can
// take the focus.
QWidget* selPRECIO::Campo_Foco_Modificar() const { return d->DESCRIPCION_LISTA; }

void selPRECIO::Limpiar()
{
    d->CODIGO_LISTA->clear();
    d->DESCRIPCION_LISTA->clear();
    // The day comes from the database, so that workstations agree, and from the local clock only
    // if the answer is no date. left(10) keeps the ISO day: '2024-03-05 00:00:00' becomes
    // '2024-03-05'.
    const QDate hoy = QDate::fromString(Obtiene_Valor(QStringLiteral("Select CURRENT_DATE")).left(10), Qt::ISODate);
    d->FECHA_INI->setDate(hoy.isValid() ? hoy : QDate::currentDate());
    d->IVA_EN_PRECIO->setCurrentIndex(0);
    // Left without a choice on purpose: Valida_Campos then demands one, as the kind cannot be
    // changed after the list is created.
    d->VALOR_O_MARGEN->setCurrentIndex(-1);
    d->ESTADO_LISTA->setCurrentIndex(0);
    d->CODIGO_MONEDA->setCurrentIndex(-1);
    // In the other modes the product and level stay, so LeeGrid can show the prices of the same
    // product in the next list picked.
    if (Modo_Forma == 1 || Modo_Forma == 2) Limpia_Prec();
    d->Desmarca_Sucursales();
}

void selPRECIO::Registros_ItemClick(ItemLista* item)
{
    // Must run first: the query below and LeeGrid both go by the code that this leaves in
    // CODIGO_LISTA.
    FormaCatalogo::Registros_ItemClick(item);
    if (Registros->Total_Filas() == 0 || !item) return;
    // Reads the date again in ISO form, so that it does not depend on how the list displays it. An
    // unreadable answer leaves the date as it was.
    const QDate fecha = QDate::fromString(
        Obtiene_Valor(QStringLiteral("Select FECHA_INI From GN_LISTA_PRECIO_ENC Where CODIGO_EMPRESA = ") + Literal_Empresa()
                      + QStringLiteral(" And CODIGO_LISTA = ") + d->Literal_Lista())
            .left(10),
        Qt::ISODate);
    if (fecha.isValid()) d->FECHA_INI->setDate(fecha);
    // Called directly because the combo emits nothing when this list is of the same kind as the
    // last one. It must come before LeeGrid, which reads the column named here.
    Valor_O_Margen_Click();
    LeeGrid(false);
}

// Chooses the column pair for reading and saving. For a list of values, PRECIO_VENTA holds the
// amount and MARGEN_GANANCIA gets 0; for margins it is the reverse.
void selPRECIO::Valor_O_Margen_Click()
{
    const bool margenes = d->Margenes();
    // Without a choice both flags are false: the columns are those of margins, yet the rate stays
    // visible because margenes is false.
    const bool valores = d->VALOR_O_MARGEN->currentIndex() >= 0 && !margenes;
    Columna_Precio = valores ? QStringLiteral("PRECIO_VENTA") : QStringLiteral("MARGEN_GANANCIA");
    Columna_Cero = valores ? QStringLiteral("MARGEN_GANANCIA") : QStringLiteral("PRECIO_VENTA");
    // A margin is the same in every currency: the rate of a new column is 1.
    d->TASA->setVisible(!margenes);
    d->lblTASA->setVisible(!margenes);
    // For values the box is emptied, so a rate left from an earlier currency cannot be applied to
    // the next column.
    d->TASA->setText(margenes ? QStringLiteral("1") : QString());
    Alinea_Controles();
}

// ---------------------------------------------------------------------------------------------
// The save

bool selPRECIO::Valida_Campos()
{
    // Closes the cell being edited, so that an amount just typed is in the grid when Graba_Precio
    // reads it.
    d->VPRECIO->Termina_Edicion();
    if (Modo_Forma == 2) return true;
    for (QWidget* control : std::initializer_list<QWidget*>{d->CODIGO_LISTA, d->DESCRIPCION_LISTA, d->IVA_EN_PRECIO,
                                                             d->VALOR_O_MARGEN, d->ESTADO_LISTA}) {
        QString mensaje;
        // A true answer means the field is missing: the first one found stops the save. The
        // branches are not checked, so a list may be saved with none ticked.
        if (Valida_Requerido(control, d->PRECIO, General, false, mensaje, false)) {
            QApplication::beep();
            return false;
        }
    }
    return true;
}

// Gives the arguments of the header's procedure by name, so their order here is free but each name
// must match its parameter.
QString selPRECIO::Parametros_ABC()
{
    // A combo without a choice is passed as an empty text.
    auto codigo = [](QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : Extrae_Codigo(combo)); };
    QStringList p;
    p << QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() << QStringLiteral("p_codigo_lista => ") + d->Literal_Lista()
      << QStringLiteral("p_descripcion_lista => ") + Convierte_Texto_SQL(d->DESCRIPCION_LISTA->text())
      << QStringLiteral("p_fecha_ini => DATE '") + d->FECHA_INI->date().toString(Qt::ISODate) + QLatin1Char('\'')
      << QStringLiteral("p_iva_en_precio => ") + codigo(d->IVA_EN_PRECIO)
      << QStringLiteral("p_valor_o_margen => ") + codigo(d->VALOR_O_MARGEN)
      << QStringLiteral("p_estado_lista => ") + codigo(d->ESTADO_LISTA);
    return p.join(QStringLiteral(", "));
}

// The steps stop at the first failure. Their order serves each mode: a deletion removes the
// branches and prices before the header they hang from, while the other modes need the header in
// place before Graba_Precio inserts its rows.
bool selPRECIO::Graba()
{
    // Kept now because Despues_Grabar looks the list up by it, whatever the field holds by then.
    d->lista_grabada = d->CODIGO_LISTA->text().trimmed();
    return Elimina_Precio() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, Parametros_ABC()) && Graba_Precio();
}

bool selPRECIO::Elimina_Precio()
{
    const QString condicion = QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_LISTA   = ")
        + d->Literal_Lista();
    // Deleting the list takes every link and every price, including those of inactive branches and
    // of products not on screen.
    if (Modo_Forma == 2)
        return Ejecuta_SQL(QStringLiteral("Delete From GN_LISTA_PRECIO_SUCURSAL") + condicion)
            && Ejecuta_SQL(QStringLiteral("Delete From GN_LISTA_PRECIO_DET") + condicion);
    // Only the branches the form shows are rewritten: the links of inactive branches stay.
    QStringList mostradas;
    // With 01 and 02 on screen only those two links are deleted; a link to an inactive 03
    // survives. Graba_Precio then inserts again the ones that are ticked.
    for (int i = 1; i <= d->SUCURSAL->Total_Filas(); ++i) mostradas << Convierte_Texto_SQL(d->SUCURSAL->Item(i)->text(0));
    // An empty In () is not valid SQL, and with no branch shown there is nothing to rewrite.
    if (mostradas.isEmpty()) return true;
    return Ejecuta_SQL(QStringLiteral("Delete From GN_LISTA_PRECIO_SUCURSAL") + condicion + QStringLiteral("   And CODIGO_SUCURSAL In (")
                       + mostradas.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// Writes the ticked branches and then the grid, which covers one product at one level; prices of
// other products and levels are not touched.
bool selPRECIO::Graba_Precio()
{
    if (Modo_Forma == 2) return true;
    // With S in this parameter, amounts of zero are not written; see the test inside the loop of
    // units.
    const QString por_cantidad =
        Obtiene_Valor(QStringLiteral("Select CANT_BASE_DE_PRECIO From IN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed();
    for (int i = 1; i <= d->SUCURSAL->Total_Filas(); ++i) {
        ItemLista* item = d->SUCURSAL->Item(i);
        if (item->checkState(0) != Qt::Checked) continue;
        Agrega_SQL(QStringLiteral("Insert Into GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Lista() + QStringLiteral(", ")
                   + Convierte_Texto_SQL(item->text(0)) + QLatin1Char(')'));
        // The text passed here ends the statement begun by Agrega_SQL. A link that is already
        // stored is left alone and does not count as an error.
        if (!Ejecuta_SQL(QStringLiteral("On Conflict Do Nothing"))) {
            Muestra_Error(QStringLiteral("No se puede agregar la sucursal para esta lista de precios"));
            return false;
        }
    }
    const QString producto = d->CODIGO_PRODUCTO->text().trimmed();
    const QString nivel = d->Nivel();
    // Without a product, a level or unit rows there are no prices to write, and the branches alone
    // make a complete save. This is the normal course for a new list.
    if (producto.isEmpty() || nivel.isEmpty() || d->VPRECIO->MaxRows() == 0) return true;
    const QString clave = Literal_Empresa() + QStringLiteral(", ") + d->Literal_Lista();
    // Column 1 holds the units, so the currencies start at 2.
    for (int col = 2; col <= d->VPRECIO->MaxCols(); ++col) {
        // Row 0 is the heading, 'code: description', from which Codigo_Item takes the code.
        const QString moneda = Codigo_Item(d->VPRECIO->Celda_Texto(col, 0));
        // Any failure in a column leaves the cursor on it, so the user sees which currency was
        // refused, and makes the save return false.
        const auto falla = [this, col] {
            Activa_Celda(d->VPRECIO, 1, col);
            d->VPRECIO->setFocus();
            return false;
        };
        if (d->VPRECIO->Valor_Casilla(col, d->Fila_Eliminar()) == 1) {
            // The currency's lines of this product and level go, for every unit shown or not.
            if (!Ejecuta_SQL(QStringLiteral("Delete From GN_LISTA_PRECIO_DET Where CODIGO_EMPRESA = ") + Literal_Empresa()
                             + QStringLiteral(" And CODIGO_LISTA = ") + d->Literal_Lista() + QStringLiteral(" And CODIGO_MONEDA = ")
                             + Convierte_Texto_SQL(moneda) + QStringLiteral(" And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto)
                             + QStringLiteral(" And CODIGO_NIVEL_PRECIO = ") + Convierte_Texto_SQL(nivel)))
                return falla();
            // A ticked currency must skip the loop below, or the lines just deleted would be
            // inserted again.
            continue;
        }
        // Stops before the delete row, whose check box is no amount.
        for (int fila = 1; fila < d->Fila_Eliminar(); ++fila) {
            QString valor = d->VPRECIO->Celda_Texto(col, fila).trimmed();
            // A blank counts as zero: it is stored as 0, except when por_cantidad is S and zero
            // amounts are passed over.
            if (valor.isEmpty()) valor = QStringLiteral("0");
            // Where the level comes from the quantity sold, a level without a price has no line.
            if (por_cantidad == QLatin1String("S") && Convierte_Numero_SQL(valor).toDouble() == 0) continue;
            const QString unidad = Codigo_Item(d->VPRECIO->Celda_Texto(1, fila));
            // The column names come from Valor_O_Margen_Click, never from typed text. In a list of
            // values, 12.50 goes to PRECIO_VENTA and 0 to MARGEN_GANANCIA.
            Agrega_SQL(QStringLiteral("Insert Into GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, "
                                      "CODIGO_UM, CODIGO_NIVEL_PRECIO, ")
                       + Columna_Precio + QStringLiteral(", ") + Columna_Cero + QLatin1Char(')'));
            Agrega_SQL(QStringLiteral("Values (") + clave + QStringLiteral(", ") + Convierte_Texto_SQL(moneda) + QStringLiteral(", ")
                       + Convierte_Texto_SQL(producto) + QStringLiteral(", ") + Convierte_Texto_SQL(unidad) + QStringLiteral(", ")
                       + Convierte_Texto_SQL(nivel) + QStringLiteral(", ") + Convierte_Numero_SQL(valor) + QStringLiteral(", 0)"));
            // One statement serves new and existing lines. The update also sets the other column
            // to 0, so a line never keeps both a price and a margin.
            Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
                                      "CODIGO_NIVEL_PRECIO) Do Update Set ")
                       + Columna_Precio + QStringLiteral(" = Excluded.") + Columna_Precio + QStringLiteral(", ") + Columna_Cero
                       + QStringLiteral(" = 0"));
            // The statement is already complete in the Agrega_SQL buffer, so nothing is added
            // here.
            if (!Ejecuta_SQL(QString())) return falla();
        }
    }
    return true;
}

void selPRECIO::Despues_Grabar()
{
    if (Modo_Forma == 2) return;
    // The saved list is shown again in modify mode: a new list receives its prices at once.
    {
        // Selecting the row must not set off the list's own handlers; the switch to modify mode
        // below is what brings the record up.
        const QSignalBlocker bloqueo(Registros);
        Selecciona_Item(Registros, d->lista_grabada, 0, false, QString());
    }
    Opciones_ButtonClick(QStringLiteral("Modificar"));
    // The focus goes to the next thing to fill in: the product if none is named, otherwise the
    // currency of a further column.
    if (d->CODIGO_PRODUCTO->text().trimmed().isEmpty()) d->CODIGO_PRODUCTO->setFocus();
    else d->CODIGO_MONEDA->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The price grid

void selPRECIO::Define_Grid(bool valida)
{
    // Rebuilds the unit rows for the product in the box, then has LeeGrid fill in the currencies.
    // With no product it leaves zero rows, a state that Graba_Precio and NuevaCol test for.
    Total_Columnas_Grid = 0;
    // Wide enough for the unit, its short description and its factor.
    Define_Columna_Grid(QStringLiteral("UM"), QStringLiteral("20"), false, QStringLiteral("L"), false, QStringLiteral("3D"),
                        QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    // Names for the row of booleans that Configura_Grid takes by position.
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, sin_encabezados = false, al_frente = true,
               flechas_salen = true;
    Configura_Grid(d->VPRECIO, Seccion_Grid, sin_borde, normal, reemplaza, con_tab, sin_encabezados, al_frente, flechas_salen, 0);
    // The grid takes no focus until the query below has opened for a product.
    d->VPRECIO->setFocusPolicy(Qt::NoFocus);
    d->VPRECIO->Asigna_MaxRows(0);
    const QString producto = d->CODIGO_PRODUCTO->text().trimmed();
    // The decimals here serve only the conversion factor shown beside each unit; those of the
    // prices are in decimales_precio.
    const int decimales = producto.isEmpty() ? 0 : Decimales_Producto(producto, QStringLiteral("C")).toInt();
    QString formato = QStringLiteral("#########0");
    // With 2 decimals the format is '#########0.00'; with 0 it keeps no decimal point.
    if (decimales > 0) formato += QLatin1Char('.') + QString(decimales, QLatin1Char('0'));
    if (!producto.isEmpty()
        && Abre_Consulta_Parametros(QStringLiteral("SELECT rtrim(CODIGO_UM), DESCRIPCION_CORTA_UM, FACTOR_CONVERSION FROM IN_PRODUCTO_UM "
                                                   "WHERE CODIGO_EMPRESA = $1 AND CODIGO_PRODUCTO = $2 AND ESTADO_UM = 'A' ORDER BY 1"),
                                    {Empresa_Actual(), producto})) {
        d->VPRECIO->setFocusPolicy(Qt::StrongFocus);
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            d->VPRECIO->Asigna_MaxRows(d->VPRECIO->MaxRows() + 1);
            // A row reads 'code: short description (factor)'. The code must stay before the colon,
            // because saving and reading both take the unit from this text with Codigo_Item.
            d->VPRECIO->Asigna_Texto(1, d->VPRECIO->MaxRows(),
                                     Resultado_BD().Texto(1) + QStringLiteral(": ") + Resultado_BD().Texto(2) + QStringLiteral(" (")
                                         + Formatea_Texto_Numero(Resultado_BD().Texto(3), formato) + QLatin1Char(')'));
        }
        // Added after the units because Fila_Eliminar is simply the last row; a row placed below
        // it would be taken for the delete row.
        d->VPRECIO->Asigna_MaxRows(d->VPRECIO->MaxRows() + 1);
        d->VPRECIO->Asigna_Texto(1, d->VPRECIO->MaxRows(), Eliminar);
    }
    // The units stay in view while the currencies scroll sideways.
    d->VPRECIO->Congela_Columnas(1);
    // Only now, since LeeGrid finds the place of each amount by looking for its unit among the
    // rows.
    LeeGrid(valida);
}

// Reloads the ticks and the currency columns of the current list from the tables, replacing
// whatever the grid held. With valida it insists on a product and a level before showing prices.
void selPRECIO::LeeGrid(bool valida)
{
    d->Desmarca_Sucursales();
    if (Abre_Consulta_Parametros(QStringLiteral("SELECT rtrim(CODIGO_SUCURSAL) FROM GN_LISTA_PRECIO_SUCURSAL WHERE CODIGO_EMPRESA = $1 "
                                                "AND CODIGO_LISTA = $2"),
                                 {Empresa_Actual(), d->CODIGO_LISTA->text().trimmed()})) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
            for (int i = 1; i <= d->SUCURSAL->Total_Filas(); ++i)
                if (d->SUCURSAL->Item(i)->text(0) == Resultado_BD().Texto(1)) d->SUCURSAL->Item(i)->setCheckState(0, Qt::Checked);
    }
    // Drops every currency before they are read again; columns left behind would make NuevaCol
    // refuse the same currencies as duplicates.
    d->VPRECIO->Asigna_MaxCols(1);
    if (Modo_Forma == 2) return;
    // Asked for only after a product has been recognised. If the level is still missing the form
    // beeps and the grid stays without currencies until one is chosen.
    if (valida) {
        for (QWidget* control : std::initializer_list<QWidget*>{d->CODIGO_PRODUCTO, d->CODIGO_NIVEL_PRECIO}) {
            QString mensaje;
            if (Valida_Requerido(control, d->PRECIO, Precios, false, mensaje, false)) {
                QApplication::beep();
                return;
            }
        }
    }
    // A column name cannot be a query parameter, so Columna_Precio is joined to the text; it holds
    // one of two fixed names. The join leaves out lines of inactive currencies, which keeps them
    // off the grid and out of the save.
    const bool hay = Abre_Consulta_Parametros(
        QStringLiteral("SELECT rtrim(D.CODIGO_MONEDA), rtrim(D.CODIGO_UM), D.") + Columna_Precio
            + QStringLiteral(" FROM GN_LISTA_PRECIO_DET D JOIN GN_MONEDA M ON M.CODIGO_EMPRESA = D.CODIGO_EMPRESA "
                             "AND M.CODIGO_MONEDA = D.CODIGO_MONEDA AND M.ESTADO_MONEDA = 'A' "
                             "WHERE D.CODIGO_EMPRESA = $1 AND D.CODIGO_LISTA = $2 AND D.CODIGO_PRODUCTO = $3 "
                             "AND D.CODIGO_NIVEL_PRECIO = $4 ORDER BY D.CODIGO_MONEDA"),
        {Empresa_Actual(), d->CODIGO_LISTA->text().trimmed(), d->CODIGO_PRODUCTO->text().trimmed(), d->Nivel()});
    if (!hay) return;
    struct Linea {
        QString moneda, unidad, valor;
    };
    // The lines are copied first, so that nothing called while building the columns depends on the
    // shared Resultado_BD() keeping its place.
    std::vector<Linea> lineas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        lineas.push_back({Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3)});
    QString previa;
    for (const Linea& l : lineas) {
        // The query is ordered by currency, so each change of code starts a column. Lines EUR/UN,
        // USD/CJ, USD/UN give two columns, the second with two amounts.
        if (l.moneda != previa || previa.isEmpty()) NuevaCol(l.moneda, false);
        previa = l.moneda;
        // A line of an inactive unit has no row.
        for (int fila = 1; fila < d->Fila_Eliminar(); ++fila)
            if (Codigo_Item(d->VPRECIO->Celda_Texto(1, fila)) == l.unidad) {
                // The last column is that of the current currency, because NuevaCol adds at the
                // right.
                d->VPRECIO->Asigna_Texto(d->VPRECIO->MaxCols(), fila, l.valor);
                break;
            }
    }
    // NuevaCol was given only the codes; the descriptions are looked up here, once for each
    // column, after the lines have been placed.
    for (int col = 2; col <= d->VPRECIO->MaxCols(); ++col) {
        const QString moneda = d->VPRECIO->Celda_Texto(col, 0);
        d->VPRECIO->Asigna_Texto(col, 0, moneda + QStringLiteral(": ") + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_CORTA_MONEDA "
                                                                                                      "From GN_MONEDA Where CODIGO_EMPRESA = ")
                                                                                       + Literal_Empresa() + QStringLiteral(" And CODIGO_MONEDA = ")
                                                                                       + Convierte_Texto_SQL(moneda)));
    }
}

// Adds a column for a currency at the right, formatted for the kind of list, with its delete box
// at the bottom. When it refuses, the number of columns does not change, which is how
// cmdNewCol_Click finds out.
void selPRECIO::NuevaCol(const QString& moneda, bool con_descripcion)
{
    for (int col = 1; col <= d->VPRECIO->MaxCols(); ++col) {
        if (d->VPRECIO->Celda_Texto(col, 0).startsWith(moneda)) {
            Muestra_Error(QStringLiteral("La moneda que desea agregar ya existe, cambie los valores relacionados o eliminelo"));
            // The cursor goes to the existing column, where the user can change the amounts or
            // tick the delete box.
            Activa_Celda(d->VPRECIO, 1, col);
            d->VPRECIO->setFocus();
            return;
        }
    }
    const int col = d->VPRECIO->MaxCols() + 1;
    d->VPRECIO->Asigna_MaxCols(col);
    QString titulo = moneda;
    if (con_descripcion)
        titulo += QStringLiteral(": ")
            + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_CORTA_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ") + Literal_Empresa()
                            + QStringLiteral(" And CODIGO_MONEDA = ") + Convierte_Texto_SQL(moneda));
    d->VPRECIO->Asigna_Texto(col, 0, titulo);
    const bool margenes = d->Margenes();
    // Margins have 2 decimals and values those of the product's prices. An empty decimales_precio
    // converts to 0.
    const int decimales = margenes ? 2 : d->decimales_precio.toInt();
    d->VPRECIO->Cambia_Formato(Bloque::Columna(col), [&](Formato_Celda& f) {
        f.tipo = Celda_Numero;
        f.minimo = QStringLiteral("0");
        f.maximo = margenes ? QStringLiteral("999") : QStringLiteral("9999999999");
        f.decimales = decimales;
        f.bloqueada = false;
    });
    if (d->VPRECIO->MaxRows() > 0) {
        // After the format of the whole column, which would otherwise turn this cell back into a
        // number. Without rows there is no such cell.
        d->VPRECIO->Cambia_Formato(Bloque::Celda(col, d->Fila_Eliminar()), [](Formato_Celda& f) {
            f.tipo = Celda_Casilla;
            f.tres_estados = false;
            f.alineacion = Alinea_Centro;
            f.fondo = QColor(0xC0, 0xC0, 0xC0);
        });
        d->VPRECIO->Asigna_Valor_Casilla(col, d->Fila_Eliminar(), 0);
    }
    d->VPRECIO->Asigna_Ancho_Columna(col, 13);
    // The column format above leaves the cells open, and the lock set by Habilita_Detalle came
    // before this column existed.
    if (Modo_Forma == 2 || Modo_Forma == 4) d->VPRECIO->Bloquea(Bloque::Columna(col), true);
}

// Adds the chosen currency and, if the base currency has a column, fills the new one by dividing
// its amounts by the rate.
void selPRECIO::cmdNewCol_Click()
{
    const QString moneda = d->CODIGO_MONEDA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->CODIGO_MONEDA);
    // Stays 0 when the base currency has no column or is itself the one being added; the new
    // column then starts blank and needs no rate.
    int base = 0;
    for (int col = 2; col <= d->VPRECIO->MaxCols(); ++col)
        if (Codigo_Item(d->VPRECIO->Celda_Texto(col, 0)) == Moneda_Base && Moneda_Base != moneda) base = col;
    // For margins the box holds 1, so the same division copies them unchanged.
    const double tasa = Convierte_Numero_SQL(d->TASA->text()).toDouble();
    // Converting needs a rate: none, or 0, would give no price at all.
    if (base > 0 && !moneda.isEmpty() && !(tasa > 0)) {
        Muestra_Error(QStringLiteral("La tasa de cambio de la moneda ") + moneda
                      + QStringLiteral(" debe ser mayor a cero para convertir los precios de la moneda base"));
        d->TASA->setFocus();
        return;
    }
    const int antes = d->VPRECIO->MaxCols();
    NuevaCol(moneda, true);
    // The currency was refused as a duplicate; going on would overwrite the last column.
    if (d->VPRECIO->MaxCols() == antes) return;
    const int nueva = d->VPRECIO->MaxCols();
    if (base > 0) {
        // Rounds to what the new column can show: a base price of 100 at a rate of 7.5 gives
        // 13.333..., written as 13.33 with 2 decimals.
        const int decimales = d->VPRECIO->Formato_Columna(nueva).decimales;
        for (int fila = 1; fila < d->Fila_Eliminar(); ++fila) {
            const QString texto = d->VPRECIO->Celda_Texto(base, fila).trimmed();
            // A blank in the base stays blank, so an amount not given is not turned into a zero on
            // screen.
            if (texto.isEmpty()) continue;
            const double valor = Convierte_Numero_SQL(texto).toDouble() / tasa;
            d->VPRECIO->Asigna_Texto(nueva, fila, QString::number(valor, 'f', decimales));
        }
        // If the base currency is marked for deletion, the new column starts with the same mark.
        d->VPRECIO->Asigna_Valor_Casilla(nueva, d->Fila_Eliminar(), d->VPRECIO->Valor_Casilla(base, d->Fila_Eliminar()));
    }
    Activa_Celda(d->VPRECIO, 1, nueva);
    d->VPRECIO->setFocus();
}

void selPRECIO::CODIGO_MONEDA_Click()
{
    // In a list of margins the rate must stay at the 1 set by Valor_O_Margen_Click.
    if (d->Margenes() || d->CODIGO_MONEDA->currentIndex() < 0) return;
    const QString moneda = Extrae_Codigo(d->CODIGO_MONEDA);
    d->TASA->setText(Obtiene_Valor(QStringLiteral("Select TASA_EQUIVALENTE_A_BASE From GN_MONEDA Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                   + QStringLiteral(" And CODIGO_MONEDA = ") + Convierte_Texto_SQL(moneda)));
    Formatea_Numero(d->TASA, 7, false, false);
    // The base currency keeps its stored rate: there is nothing to convert, so it cannot be typed
    // over.
    d->TASA->setEnabled(moneda != Moneda_Base);
}

// Runs at every change of the text, typed or set by code, and uses the description to tell whether
// the code is a product yet.
void selPRECIO::CODIGO_PRODUCTO_Change()
{
    const QString producto = d->CODIGO_PRODUCTO->text().trimmed();
    if (producto.isEmpty()) {
        d->desPRODUCTO->clear();
        d->decimales_precio.clear();
        // Without a product this removes the rows; false, so that a box just emptied brings no
        // beep for a missing product.
        Define_Grid(false);
        return;
    }
    const QString descripcion = Obtiene_Valor(QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO Where CODIGO_EMPRESA = ")
                                              + Literal_Empresa() + QStringLiteral(" And CODIGO_PRODUCTO = ")
                                              + Convierte_Texto_SQL(producto));
    d->desPRODUCTO->setText(descripcion);
    // A code still being typed names no product yet: the grid stays as it is.
    if (descripcion.isEmpty()) {
        d->decimales_precio.clear();
        return;
    }
    // Must be set before Define_Grid, because the columns that LeeGrid adds take their decimals
    // from it.
    d->decimales_precio = Decimales_Producto(producto, QStringLiteral("P"));
    Define_Grid(true);
}

// Opens the product list from F4, a double click or the image. Querying allows it too, since
// looking up a product changes nothing.
void selPRECIO::CONLIS_DblClick()
{
    if (Modo_Forma == 2) return;
    Intercambio intercambio;
    Apila_Valor(false);
    Apila_Valor(QString());
    lisPRODUCTO lista(this);
    QStringList valores;
    // Setting the text fires CODIGO_PRODUCTO_Change, which loads the description and the grid. If
    // the list is cancelled, the product stays as it was.
    if (Elige_De_Lista(lista, valores) && !valores.isEmpty()) d->CODIGO_PRODUCTO->setText(valores.first().trimmed());
    Form_Activate();
}

// Clearing a product that was there rebuilds the grid with no rows through textChanged. An empty
// box emits nothing, so the currency columns are also removed by hand at the end.
void selPRECIO::Limpia_Prec()
{
    d->CODIGO_PRODUCTO->clear();
    d->desPRODUCTO->clear();
    d->CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    d->VPRECIO->Asigna_MaxCols(1);
}

void selPRECIO::PRECIO_Click()
{
    const bool precios = d->PRECIO->currentIndex() == Precios;
    // The controls of the prices page work only while that page is in view.
    for (QWidget* w : std::initializer_list<QWidget*>{d->VPRECIO, d->CODIGO_MONEDA, d->TASA, d->cmdNewCol}) w->setEnabled(precios);
    // The loop has enabled the rate for any currency; this closes it again for the base one, as
    // CODIGO_MONEDA_Click does.
    if (d->CODIGO_MONEDA->currentIndex() >= 0 && !d->Margenes()) d->TASA->setEnabled(precios && Extrae_Codigo(d->CODIGO_MONEDA) != Moneda_Base);
    Alinea_Controles();
    // While querying, the focus stays where the user left it. Otherwise it goes to the first
    // usable field of the page, the code being open only for a new list.
    if (Modo_Forma == 4) return;
    if (precios) d->CODIGO_PRODUCTO->setFocus();
    else if (d->CODIGO_LISTA->isEnabled()) d->CODIGO_LISTA->setFocus();
    else d->DESCRIPCION_LISTA->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Listing, keys, closing

void selPRECIO::Listado()
{
    // Two checks come before the report: that there is a list to print, and that it has at least
    // one price line, so that no empty report opens.
    if (Registros->Total_Filas() == 0) {
        Muestra_Aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    Registros->setFocus();
    const QString condicion = QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_LISTA   = ")
        + d->Literal_Lista();
    if (!Existen_Registros(QStringLiteral("Select 1 From GN_LISTA_PRECIO_DET") + condicion)) {
        Muestra_Aviso(QStringLiteral("Se detectó que no hay valores ingresados para la lista de precio seleccionada"));
        return;
    }
    // The report's filter names its fields as {table.field}, so the SQL condition used above
    // cannot serve here.
    Ejecuta_Reporte(QStringLiteral("IN_Lista_Precio"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Literal_Empresa()
                        + QStringLiteral(" And {GN_LISTA_PRECIO_ENC.CODIGO_LISTA} = ") + d->Literal_Lista(),
                    QStringLiteral("Listado de precios"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}

void selPRECIO::Opcion_Extra(const QString& clave)
{
    // The key is the one given to Agrega_Opcion in the constructor; the two texts must match.
    if (clave == QLatin1String("Listado")) Listado();
}

// Returning true ends the event here, so the widget never sees the key or double click that was
// handled. Whatever is not handled goes to the base class, except for keys on the tab bar.
bool selPRECIO::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Codigo_Tecla_Evento(tecla);
        if (objeto == d->PRECIO->tabBar()) {
            if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) {
                Cambia_Pestana(d->PRECIO, codigo, 0);
                return true;
            }
            // Other keys go straight to the tab bar, without passing through the base class's
            // filter.
            return false;
        }
        if (objeto == d->CODIGO_PRODUCTO && codigo == Tecla_F4 && Estado_Shift_Evento(tecla) == 0) {
            CONLIS_DblClick();
            return true;
        }
    } else if (tipo == QEvent::MouseButtonDblClick) {
        if (objeto == d->CODIGO_PRODUCTO || objeto == d->desPRODUCTO || objeto == d->lblPRODUCTO || objeto == d->CONLIS) {
            CONLIS_DblClick();
            return true;
        }
    } else if ((tipo == QEvent::Move || tipo == QEvent::Resize) && (objeto == d->lblPRODUCTO || objeto == d->lblTASA
                                                                    || objeto == d->lblCODIGO_MONEDA)) {
        // The labels move when the layout does, and their images must follow. This cannot repeat
        // itself: Alinea_Controles places the images, whose moves are not among those watched. The
        // event still continues to the base class.
        Alinea_Controles();
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selPRECIO::Form_Unload()
{
    // Keeps the window's position, the grid's widths and the list's columns when the form closes,
    // while the widgets they are read from still exist.
    Guarda_Posicion(this);
    Guarda_Anchos_Grid(d->VPRECIO, Seccion_Grid, true);
    Guarda_Columnas(this, Registros);
}
