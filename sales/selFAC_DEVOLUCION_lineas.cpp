// The goods of a return, on its first tab: the entry of the next line (the warehouse and location
// that receive it, the state the goods come back in, the percentage credited, the product, its
// unit and quantity) above the grid of the return's lines, and the full return of everything the
// source invoice still has to give back. The database prices every line; the grid shows its
// values once the return is read back.
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/selFAC_DEVOLUCION_privado.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "sales/LineasVenta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Grid column numbers, counted from 1. Columns 1 to 20 follow the field order of the Select in
// Lee_Tab0, and Define_Grid lays the columns out in the same order, so the enum, that Select and
// the column definitions must change together. The jumps to 12 and 19 skip value columns this code
// never addresses by name; the last column, 21, is the mark of a changed row.
enum Columna_Lineas : int {
    Col_Dev_Cantidad = 1,
    Col_Dev_UM,
    Col_Dev_Producto,
    Col_Dev_Descripcion,
    Col_Dev_Precio,
    Col_Dev_Total,
    Col_Dev_Porcentaje,
    Col_Dev_Aplicado,
    Col_Dev_Estado,
    Col_Dev_Precio_Lista,
    Col_Dev_Precio_Neto = 12,
    Col_Dev_Bodega = 19,
    Col_Dev_Ubicacion,
    Col_Dev_Graba
};

// The columns that Busca_Linea_Grid and Pon_Linea_Grid work on in this grid: quantity, unit,
// product, description and change mark. Search and insertion share this one map, so both look for
// a line in the same cells.
const Columnas_Linea Columnas_Entrada{Col_Dev_Cantidad, Col_Dev_UM, Col_Dev_Producto, Col_Dev_Descripcion, Col_Dev_Graba};

// The return's own columns before the sales line's values (10 to 18), and after them.
const std::initializer_list<Definicion_Columna> Columnas_Devolucion = {
    {"Unidades", "7.3", "N", "10", "5", false, false},
    {"UM", "4.6", "T", "5", "0", false, true},
    {"Producto", "13.5", "T", "30", "0", false, true},
    {"Descripción", "37", "T", "80", "0", false, true},
    {"Precio Devolución", "8.5", "N", "10", "5", false, true},
    {"Sub-Total Línea", "8.5", "N", "10", "2", false, true},
    {"% Aplicado", "6.75", "N", "3", "3", false, true},
    {"Sub-Total Aplicado", "8.5", "N", "10", "2", false, true},
    {"Estado mercadería", "17", "C", "", "", false, false},
};
// Columns 19 to 21. GRABA is not a field of the return: it holds "*" in a row changed since it was
// read, and nothing in a row as the database has it.
const std::initializer_list<Definicion_Columna> Columnas_Recepcion = {
    {"Bodega", "6", "T", "5", "0", false, true},
    {"Ubicación", "7.625", "T", "10", "0", false, true},
    {"GRABA", "1", "T", "1", "0", true, true},
};

// The system's tooltip colours, those of the amount credited to the client.
constexpr qint64 Color_Texto_Tip = 0x80000017;
constexpr qint64 Color_Fondo_Tip = 0x80000018;

// The single test of whether the lines may change: modes 1 and 3 allow it. The entry's lists, the
// grid's locks, the keypad and the full return's button depend on it, so a new editing mode has to
// be added here.
bool Edita_Lineas(int modo) { return modo == 1 || modo == 3; }

// With nothing selected the code is empty, and callers take that as "none chosen": Bodega_Click
// leaves the locations empty, and the product list drops its invoice filter.
QString Codigo_Combo_Lineas(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText()); }

// The goods state of a row by its code (none for ""): the item of that code, not of a longer one.
void Elige_Estado(Grid* grid, const QString& codigo, int fila)
{
    // The lists are filled with ":" between code and description, so the colon closes the code:
    // "1" is searched as "1:" and passes over "10:".
    Selecciona_Combo_Celda(grid, codigo.isEmpty() ? QString() : codigo + QLatin1Char(':'), Col_Dev_Estado, fila);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tab

QString selFAC_DEVOLUCION::Numero_Factura_Devolucion() const
{
    // Gives the invoice number in plain digits, or an empty string when the text is not a whole
    // number, overflows, or lies outside 1 to 9999999999 (ten digits). Going through the number
    // also drops leading zeros: "00123" comes back as "123".
    bool es_numero = false;
    const qlonglong n = FACTURA_NUMERO->currentText().trimmed().toLongLong(&es_numero);
    return es_numero && n > 0 && n <= 9999999999LL ? QString::number(n) : QString();
}

// Builds the tab from top to bottom: two rows of reception data, the product entry with its
// toolbar, and the grid. The layout must already belong to a widget, because that widget is made
// the parent of every control here. The grid gets its columns later, in Define_Grid, once the
// goods states are loaded.
void selFAC_DEVOLUCION::Construye_Lineas(QVBoxLayout* pagina)
{
    QWidget* w = pagina->parentWidget();
    auto* filas = new QVBoxLayout;
    filas->setSpacing(2);
    pagina->addLayout(filas);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    auto combo = [w](const char* nombre) {
        auto* c = new QComboBox(w);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    CODIGO_BODEGA = combo("CODIGO_BODEGA");
    CODIGO_UBICA = combo("CODIGO_UBICA");
    VALOR_MOTIVO_DET = combo("VALOR_MOTIVO_DET");
    PORCENTAJE_APLICADO = new QLineEdit(w);
    PORCENTAJE_APLICADO->setObjectName(QStringLiteral("PORCENTAJE_APLICADO"));
    PORCENTAJE_APLICADO->setAlignment(Qt::AlignRight);
    // Seven characters are what "100.000" takes: three whole digits, the point and the three
    // decimals set below.
    PORCENTAJE_APLICADO->setMaxLength(7);
    Opciones_Numero porcentaje;
    porcentaje.decimales = 3;
    Configura_Numero(PORCENTAJE_APLICADO, porcentaje);
    d->lblVALOR_MOTIVO_DET =
        Nueva_Etiqueta(w, QStringLiteral("lblVALOR_MOTIVO_DET"), QStringLiteral("Estado en que devuelven la mercadería :"), VALOR_MOTIVO_DET);
    d->lblPORCENTAJE_APLICADO =
        Nueva_Etiqueta(w, QStringLiteral("lblPORCENTAJE_APLICADO"), QStringLiteral("% Aplicable :"), PORCENTAJE_APLICADO);
    d->Tip_Porcentaje = Nueva_Imagen_Tip(
        w, 6, QStringLiteral("Determina cuánto del valor del producto devuelto (en porcentaje) le será reconocido al cliente"));
    // Its caption is only as wide as its text: the help picture keeps clear of it.
    Sigue_Etiqueta(d->lblPORCENTAJE_APLICADO, d->Tip_Porcentaje);
    // Captions beside their fields, so that the grid keeps the height of the tab; each row of the
    // two lays out on its own, so that the long captions of one do not widen the other's columns
    // past a small screen.
    auto* fila_bodega = new QHBoxLayout;
    fila_bodega->addWidget(
        Nueva_Etiqueta(w, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega que recibe mercadería :"), CODIGO_BODEGA));
    fila_bodega->addWidget(CODIGO_BODEGA, 1);
    fila_bodega->addWidget(
        Nueva_Etiqueta(w, QStringLiteral("lblCODIGO_UBICA"), QStringLiteral("Ubicación de mercadería :"), CODIGO_UBICA));
    fila_bodega->addWidget(CODIGO_UBICA, 1);
    auto* fila_motivo = new QHBoxLayout;
    fila_motivo->addWidget(d->lblVALOR_MOTIVO_DET);
    fila_motivo->addWidget(VALOR_MOTIVO_DET, 1);
    fila_motivo->addWidget(d->lblPORCENTAJE_APLICADO);
    fila_motivo->addWidget(PORCENTAJE_APLICADO);
    filas->addLayout(fila_bodega);
    filas->addLayout(fila_motivo);
    filas->addLayout(g);

    d->entrada = new EntradaLinea(w, QStringLiteral("Producto a incluir en devolución :"), 3, 5);
    d->entrada->lblUM->setText(QStringLiteral("U.M. :"));
    // Opens the list of units (true) or of products (false) for the entry. Outside the editing
    // modes it does nothing.
    d->entrada->Abre_Lista = [this](bool unidad) {
        if (!Edita_Lineas(Modo_Forma)) return;
        auto reactiva = [this] { window()->activateWindow(); };
        bool elegido = false;
        if (unidad) {
            elegido = Elige_UM_Linea(this, PRODUCTO, UM, reactiva);
        } else {
            // The goods (not services) the source invoice sold, whatever their state.
            QString condicion;
            const QString serie = Codigo_Combo_Lineas(FACTURA_SERIE), numero = Numero_Factura_Devolucion();
            // The product list is tied to the invoice only when both its series and its number are
            // filled in. Otherwise this part stays empty and the product type alone limits the
            // list.
            if (!serie.isEmpty() && !FACTURA_NUMERO->currentText().trimmed().isEmpty())
                condicion = QStringLiteral("And Exists(Select 1 from FA_FACTURA_DET D Where D.CODIGO_EMPRESA  = ") + Literal_Empresa()
                    + QStringLiteral(" And D.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Codigo_Combo_Lineas(FACTURA_SUCURSAL))
                    + QStringLiteral(" And D.CODIGO_SERIE    = ") + Convierte_Texto_SQL(serie)
                    + QStringLiteral(" And D.NUMERO_FACTURA  = ") + Convierte_Numero_SQL(numero)
                    + QStringLiteral(" And D.CODIGO_EMPRESA  = IN_PRODUCTO.CODIGO_EMPRESA"
                                     " And D.CODIGO_PRODUCTO = IN_PRODUCTO.CODIGO_PRODUCTO ) ");
            // Added with or without an invoice, so products of a type other than 'P' stay out of
            // the list in both cases.
            condicion += QStringLiteral("And Exists(Select 1 from IN_TIPO_PRODUCTO T Where T.CODIGO_EMPRESA   = IN_PRODUCTO.CODIGO_EMPRESA"
                                        " And T.CODIGO_TIPO_PROD = IN_PRODUCTO.CODIGO_TIPO_PROD And T.TIPO_PRODUCTO    = 'P' )");
            elegido = Elige_Producto_Linea(this, PRODUCTO, reactiva, condicion);
        }
        // The product or unit chosen is entered and saved at once.
        if (elegido) Botones_ButtonClick(QStringLiteral("Aceptar"));
    };
    d->entrada->Edita = [this] { return Edita_Lineas(Modo_Forma); };
    d->entrada->Uso = [] { return QStringLiteral("FACT"); };
    // The entry works on the form's own Producto_Actual through this pointer, so the current
    // product is kept in one place. Linea_Grid, Ubica_prod and Revisa_Asociados fall back on it
    // when they are given no product.
    d->entrada->Producto_Actual = &Producto_Actual;
    // The form's own pointers are second names for the entry's widgets, not further controls:
    // enabling or reading PRODUCTO here acts on the field inside the entry. They are valid only
    // after the entry has been created.
    PRODUCTO = d->entrada->PRODUCTO;
    UM = d->entrada->UM;
    desPRODUCTO = d->entrada->desPRODUCTO;
    CANTIDAD = d->entrada->CANTIDAD;
    d->entrada->Coloca(g, 0, 3);

    CONPROD = new QToolBar(w);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    CONPROD->setIconSize(QSize(24, 24));
    Agrega_Boton_Producto(CONPROD);
    QAction* completa = Agrega_Boton(CONPROD, QStringLiteral("Devolucion_Completa"), QStringLiteral("&3"));
    completa->setToolTip(QStringLiteral("Devolver productos pendientes desde factura"));
    completa->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM10")));
    // Hidden until Analiza_devolucion_pendiente finds something left to return. Visibility is also
    // the permission to run it, as CONPROD_ButtonClick ignores a hidden button.
    completa->setVisible(false);
    // The button's caption is just a digit, so assistive tools are given the tooltip as its name.
    if (QWidget* boton = CONPROD->widgetForAction(completa)) boton->setAccessibleName(completa->toolTip());
    // Keys are passed in lower case because CONPROD_ButtonClick compares them that way.
    connect(CONPROD, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->isEnabled()) CONPROD_ButtonClick(Clave_Boton(a).toLower());
    });
    g->addWidget(CONPROD, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    DETALLE = new Grid(w);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setAccessibleName(QStringLiteral("Mercadería"));
    // A few lines in sight, whatever room the list above leaves.
    DETALLE->setMinimumHeight(DETALLE->fontMetrics().height() * 7);
    pagina->addWidget(DETALLE, 1);

    // This also fires when code changes the selection, and Llena_Combos_Lineas relies on that to
    // load the first warehouse's locations.
    connect(CODIGO_BODEGA, &QComboBox::currentIndexChanged, this, [this] { Bodega_Click(); });
    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        // Rows below 1 are not lines. The mark's own column is passed over so that writing the
        // mark below cannot count as another change.
        if (col == Col_Dev_Graba || fila < 1) return;
        DETALLE->Asigna_Texto(Col_Dev_Graba, fila, QStringLiteral("*"));
        // Quantities are shown with thousands separators, which have to go before the text is
        // tested as a number: "1,250.5" becomes "1250.5". An empty, zero or negative quantity
        // still marks the row but leaves its add-ons alone.
        const QString cantidad = DETALLE->Celda_Texto(Col_Dev_Cantidad, fila).remove(QLatin1Char(','));
        if (Cantidad_Positiva(cantidad))
            Revisa_Asociados(DETALLE->Celda_Texto(Col_Dev_Producto, fila).trimmed(),
                             Formatea_Texto_Numero(cantidad, QStringLiteral("##############0.0000000000")));
    });
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        // Del_DET is handed over as the step that deletes from the database. The row count and the
        // totals change only if the removal succeeds; a refused confirmation or a failed delete
        // leaves the grid as it was.
        if (DETALLE->MaxRows() == 0 || !Quita_Linea_Grid(DETALLE, tecla, shift, [this] { return Del_DET(); })) return;
        DETALLE->Asigna_MaxRows(DETALLE->MaxRows() - 1);
        Actualiza_Totales();
    });
}

// Lays out the grid and empties it. VALOR_MOTIVO_DET must be filled before this runs, since its
// items are copied into the state column; states loaded later would not appear in the cells.
void selFAC_DEVOLUCION::Define_Grid()
{
    // The count restarts at zero and the three groups are appended in turn, so their order gives
    // the column numbers: 9 of the return, 9 of the sales values (10 to 18) and 3 of the reception
    // make the 21 of Col_Dev_Graba. A column added to a group shifts all those after it.
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid(Columnas_Devolucion);
    Define_Columnas_Valores_Venta();
    Define_Columnas_Grid(Columnas_Recepcion);
    Configura_Grid(DETALLE, objectName(), false, false, true, false, false, true, true, 0);
    DETALLE->Asigna_Color_Fondo(Bloque::Columna(Col_Dev_Total), Convierte_Color_Grid(Color_Sombra_Boton));
    DETALLE->Asigna_Color_Texto(Bloque::Columna(Col_Dev_Total), Qt::white);
    DETALLE->Asigna_Color_Fondo(Bloque::Columna(Col_Dev_Aplicado), Convierte_Color_Grid(Color_Fondo_Tip));
    DETALLE->Asigna_Color_Texto(Bloque::Columna(Col_Dev_Aplicado), Convierte_Color_Grid(Color_Texto_Tip));
    DETALLE->Asigna_MaxRows(0);
    DETALLE->Asigna_Alto_Fila(0, 25);
    // The goods states of the entry are the cells' lists.
    Limpia_Lista_Combo();
    for (int i = 0; i < VALOR_MOTIVO_DET->count(); ++i) {
        QString separador = QStringLiteral(" ");
        Agrega_Item_Combo(VALOR_MOTIVO_DET->itemText(i), QStringLiteral(" "), separador);
    }
    Asigna_Lista_Combo(DETALLE, Col_Dev_Estado, true, 0, false);
}

// Loads the active goods states of the company and the active warehouses of the current branch. It
// comes before Lee_Parametros_Lineas, whose Define_Grid copies the states.
void selFAC_DEVOLUCION::Llena_Combos_Lineas()
{
    {
        const QSignalBlocker bloqueo(VALOR_MOTIVO_DET);
        Agrega_SQL(QStringLiteral("Select Rtrim(VALOR_MOTIVO), DESCRIPCION_MOTIVO"));
        Agrega_SQL(QStringLiteral("  From GN_MOTIVO"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And TIPO_MOTIVO    = 'ESTME'"));
        Agrega_SQL(QStringLiteral("   And ESTADO_MOTIVO  = 'A'"));
        Agrega_SQL(QStringLiteral(" Order By VALOR_MOTIVO"));
        Llena_Combo_Consulta(VALOR_MOTIVO_DET, QStringLiteral(":"));
        // No state is proposed, so the user has to pick one; Devolucion_Completa does not go on
        // without it.
        VALOR_MOTIVO_DET->setCurrentIndex(-1);
    }
    {
        // A combo selects its first item as soon as one is added, which would run Bodega_Click,
        // and its query, in the middle of the filling.
        const QSignalBlocker bloqueo(CODIGO_BODEGA);
        Agrega_SQL(QStringLiteral("Select Rtrim(B.CODIGO_BODEGA)"));
        Agrega_SQL(QStringLiteral("     , B.DESCRIPCION_BODEGA"));
        Agrega_SQL(QStringLiteral("  From IN_BODEGA          B"));
        Agrega_SQL(QStringLiteral("     , IN_BODEGA_SUCURSAL BS"));
        Agrega_SQL(QStringLiteral(" Where BS.CODIGO_EMPRESA  = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And BS.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual()));
        Agrega_SQL(QStringLiteral("   And BS.CODIGO_EMPRESA  = B.CODIGO_EMPRESA"));
        Agrega_SQL(QStringLiteral("   And BS.CODIGO_BODEGA   = B.CODIGO_BODEGA"));
        Agrega_SQL(QStringLiteral("   And B.ESTADO_BODEGA    = 'A'"));
        Agrega_SQL(QStringLiteral(" Order By B.CODIGO_BODEGA"));
        Llena_Combo_Consulta(CODIGO_BODEGA, QStringLiteral(":"));
        // Back to no selection while the signals are still blocked. Left at 0, the
        // setCurrentIndex(0) after this block would change nothing, emit no signal and leave the
        // locations empty.
        CODIGO_BODEGA->setCurrentIndex(-1);
    }
    // The first warehouse, with its locations.
    if (CODIGO_BODEGA->count() > 0) CODIGO_BODEGA->setCurrentIndex(0);
}

// Keeps the two company settings as tags on the controls they govern: the default percentage on
// the field, and on its caption the "S" that lets the percentage be changed. The tags have to be
// set first, because Limpiar_Det fills the field from its tag; Habilita_Lineas reads the other
// one.
void selFAC_DEVOLUCION::Lee_Parametros_Lineas(const QString& porcentaje, const QString& opcional)
{
    Asigna_Tag_Control(PORCENTAJE_APLICADO, porcentaje);
    Asigna_Tag_Control(d->lblPORCENTAJE_APLICADO, opcional);
    Define_Grid();
    Limpiar_Det();
}

// Replaces the locations with those of the selected warehouse and picks the first. Clearing comes
// before the check, so without a warehouse no location of the previous one stays on offer.
void selFAC_DEVOLUCION::Bodega_Click()
{
    const QSignalBlocker bloqueo(CODIGO_UBICA);
    CODIGO_UBICA->clear();
    const QString bodega = Codigo_Combo_Lineas(CODIGO_BODEGA);
    if (bodega.isEmpty()) return;
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_UBICA), DESCRIPCION_UBICA"));
    Agrega_SQL(QStringLiteral("  From IN_UBICACION"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_BODEGA  = ") + Convierte_Texto_SQL(bodega));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_UBICA"));
    Llena_Combo_Consulta(CODIGO_UBICA, QStringLiteral(":"));
    CODIGO_UBICA->setCurrentIndex(CODIGO_UBICA->count() > 0 ? 0 : -1);
}

// Brings the entry and the grid's locks in line with the mode; it has to run again after the mode
// or the percentage setting changes.
void selFAC_DEVOLUCION::Habilita_Lineas()
{
    const bool edita = Edita_Lineas(Modo_Forma);
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_BODEGA, CODIGO_UBICA, VALOR_MOTIVO_DET, PRODUCTO, UM, CANTIDAD})
        w->setEnabled(edita);
    const bool porcentaje = Tag_Control(d->lblPORCENTAJE_APLICADO) == QLatin1String("S");
    PORCENTAJE_APLICADO->setEnabled(edita && porcentaje);
    // The pick lists' markers belong to the first tab, so they also depend on it being in front;
    // Lee_Tab0 repeats this when the tab changes.
    d->entrada->Muestra_Listas(edita && Pestanas->currentIndex() == 0);
    // The quantity and the goods state, and the percentage where the company lets it change.
    Bloquea_Grid(DETALLE, true, QString(), QString());
    // The whole grid was locked just above and the editable columns are opened after it; in the
    // other order the general lock would close them again. The remaining columns, such as prices
    // and totals, stay locked in every mode.
    if (edita) {
        DETALLE->Bloquea(Bloque::Columna(Col_Dev_Cantidad), false);
        DETALLE->Bloquea(Bloque::Columna(Col_Dev_Estado), false);
        if (porcentaje) DETALLE->Bloquea(Bloque::Columna(Col_Dev_Porcentaje), false);
    }
}

// Prepares the entry for another line. The warehouse and location are left as they are, so that
// successive lines go to the same place, while the goods state has to be chosen again and the
// percentage returns to the default kept in its tag.
void selFAC_DEVOLUCION::Limpiar_Det()
{
    VALOR_MOTIVO_DET->setCurrentIndex(-1);
    PORCENTAJE_APLICADO->setText(Tag_Control(PORCENTAJE_APLICADO));
    d->entrada->Limpia();
}

// ---------------------------------------------------------------------------------------------
// Reading the lines

void selFAC_DEVOLUCION::Lee_Tab0(bool leido)
{
    d->entrada->Muestra_Listas(Edita_Lineas(Modo_Forma) && Pestanas->currentIndex() == 0);
    // The lines are read when their tab is in front, or in any tab if the caller passes true, and
    // then not again while leido_detalle is set. To show another return, or the values the
    // database has just computed, that flag must be cleared first.
    if ((Pestanas->currentIndex() != 0 && !leido) || d->leido_detalle) return;
    Cargando_Datos = true;
    DETALLE->Asigna_MaxRows(0);
    // Fields 1 to 20 are in the order of the grid's columns, which lets the loop below copy them
    // by position. The last two, the decimals of the product's type, are not shown and only set
    // the format.
    Agrega_SQL(QStringLiteral("Select M.CANTIDAD_UM, Rtrim(M.CODIGO_UM), Rtrim(M.CODIGO_PRODUCTO), P.DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , M.PRECIO_UM_IVA, M.VALOR_TOTAL, M.PORCENTAJE_APLICADO, M.TOTAL_APLICADO, Rtrim(M.VALOR_MOTIVO)"));
    Agrega_SQL(QStringLiteral("     , M.PRECIO_UM, M.DESCUENTO_PRODUCTO, M.PRECIO_UM_NETO, M.VALOR_BRUTO, M.VALOR_DESCUENTO_P"));
    Agrega_SQL(QStringLiteral("     , M.VALOR_DESCUENTO_C, M.VALOR_NETO, M.VALOR_IVA, M.CANTIDAD_ST, Rtrim(M.CODIGO_BODEGA), Rtrim(M.CODIGO_UBICA)"));
    Agrega_SQL(QStringLiteral("     , T.DECIMAL_EN_CANTIDAD, T.DECIMAL_EN_PRECIO"));
    Agrega_SQL(QStringLiteral("  From FA_DEVOLUCION_DET M, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"));
    Agrega_SQL(QStringLiteral(" Where M.CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And M.CODIGO_SUCURSAL   = ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("   And M.NUMERO_DEVOLUCION = ") + Convierte_Numero_SQL(NUMERO_DEVOLUCION->text().trimmed()));
    // These are inner joins: a line whose product or product type is not found does not appear in
    // the grid.
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA    = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_PRODUCTO   = M.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA    = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_TIPO_PROD  = T.CODIGO_TIPO_PROD"));
    Agrega_SQL(QStringLiteral(" Order By M.CODIGO_PRODUCTO, M.CODIGO_UM"));
    for (const QStringList& campos : Lee_Filas(QString())) {
        if (campos.size() < 22) continue;
        Agrega_Fila(DETALLE, false);
        const int fila = DETALLE->MaxRows();
        // An empty or non-numeric setting gives 0 decimals.
        const int en_cantidad = campos[20].trimmed().toInt(), en_precio = campos[21].trimmed().toInt();
        // Field c - 1 goes to column c. With 2 decimals for quantities and 4 for prices, column 1
        // gets 2 and columns 5, 10 and 12 get 4; the others keep the decimals of their definition
        // and gain only the thousands separator.
        for (int c = 1; c <= 20; ++c) {
            DETALLE->Cambia_Formato(Bloque::Celda(c, fila), [c, en_cantidad, en_precio](Formato_Celda& f) {
                f.separador_miles = true;
                if (c == Col_Dev_Cantidad) f.decimales = en_cantidad;
                else if (c == Col_Dev_Precio || c == Col_Dev_Precio_Lista || c == Col_Dev_Precio_Neto) f.decimales = en_precio;
            });
            // The state cell is a list, so its item is selected by code instead of writing the
            // bare code as text.
            if (c == Col_Dev_Estado) Elige_Estado(DETALLE, campos[c - 1].trimmed(), fila);
            else DETALLE->Asigna_Texto(c, fila, campos[c - 1]);
        }
        // Comes after the cells are written, so that a mark left by filling them is removed and
        // the row counts as unchanged.
        DETALLE->Asigna_Texto(Col_Dev_Graba, fila, QString());
    }
    // Has to follow the loop: the full return is offered only while the grid has no rows.
    Analiza_devolucion_pendiente();
    Cargando_Datos = false;
    d->leido_detalle = true;
}

// Reads the header's amounts again after the lines have changed, and refreshes the list of
// returns, the totals and the first row of the currency panel. Nothing is added up here.
void selFAC_DEVOLUCION::Actualiza_Totales()
{
    Agrega_SQL(QStringLiteral("Select MONTO_TOTAL, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, TOTAL_APLICADO"));
    Agrega_SQL(QStringLiteral("  From FA_DEVOLUCION_ENC"));
    // The company's column opens the Where and the others are joined with And, so Llave_Devolucion
    // must give the company first.
    for (const auto& [columna, literal] : Llave_Devolucion())
        Agrega_SQL((columna == QLatin1String("CODIGO_EMPRESA") ? QStringLiteral(" Where ") : QStringLiteral("   And ")) + columna
                   + QStringLiteral(" = ") + literal);
    // If the header cannot be read, the amounts already on screen stay.
    if (!Abre_Consulta(QString())) return;
    QStringList v;
    // Result fields count from 1 but the list from 0: v[0] is the total, v[1] to v[5] are gross,
    // the two discounts, net and VAT, and v[6] is the applied total.
    for (int i = 1; i <= 7; ++i) v << Monto_Mostrado(Resultado_BD().Texto(i));
    if (ItemLista* item = Registros->Seleccionado()) item->setText(Registros->columnCount() - 1, v[0]);
    MONTO_TOTAL->setText(v[0]);
    for (int k = 0; k < 5; ++k) d->monedas->montos[0][k]->setText(v[1 + k]);
    TOTAL_APLICADO->setText(v[6]);
}

// ---------------------------------------------------------------------------------------------
// Entering a line

bool selFAC_DEVOLUCION::Ubica_prod(QString& producto, QString& um)
{
    // Both arguments are also results: when empty they are filled with the current product and
    // unit, so the caller learns which line was searched. If the line is found, its row becomes
    // the grid's current one.
    if (producto.isEmpty()) producto = Producto_Actual;
    if (um.isEmpty()) um = UM_Actual;
    const int fila = Busca_Linea_Grid(DETALLE, Columnas_Entrada, producto, um);
    if (fila > 0) DETALLE->Asigna_Row(fila);
    return fila > 0;
}

// Puts a line in the grid, new or on top of the one with the same product and unit. Empty
// arguments are taken from the entry; Devolucion_Completa passes them filled instead. The row is
// not saved here.
void selFAC_DEVOLUCION::Linea_Grid(bool reemplaza, const QString& producto, const QString& descripcion, const QString& um,
                                   const QString& cantidad, bool asociados)
{
    const QString codigo = producto.isEmpty() ? Producto_Actual : producto;
    const QString unidad = um.isEmpty() ? UM_Actual : um;
    bool nueva = false;
    const int fila = Pon_Linea_Grid(DETALLE, Columnas_Entrada, codigo, descripcion.isEmpty() ? desPRODUCTO->text() : descripcion, unidad,
                                    cantidad.isEmpty() ? Cantidad_Linea(CANTIDAD) : cantidad,
                                    Decimales_Producto(codigo, QStringLiteral("C")).toInt(), reemplaza, nueva);
    // Only a new row takes the warehouse, location, state and percentage of the entry; a line
    // already in the grid keeps its own.
    if (nueva) Condiciones_Fila(fila);
    // The add-ons get "0" for a line just created, and otherwise the quantity its row holds after
    // the update, without thousands separators.
    if (asociados)
        Revisa_Asociados(codigo, nueva ? QStringLiteral("0")
                                       : Formatea_Texto_Numero(DETALLE->Celda_Texto(Col_Dev_Cantidad, fila).remove(QLatin1Char(',')),
                                                               QStringLiteral("##############0.0000000000")));
    // The entry is cleared only when the product came from it. In the full return the product is
    // passed in and its conditions must last: cleared after the first row, the second would get no
    // goods state.
    if (nueva && producto.isEmpty()) Limpiar_Det();
}

// Copies the reception data from the entry's controls into a row. The controls must still hold
// their values, so callers run this before Limpiar_Det.
void selFAC_DEVOLUCION::Condiciones_Fila(int fila)
{
    DETALLE->Asigna_Texto(Col_Dev_Porcentaje, fila, PORCENTAJE_APLICADO->text());
    Elige_Estado(DETALLE, Codigo_Combo_Lineas(VALOR_MOTIVO_DET), fila);
    DETALLE->Asigna_Texto(Col_Dev_Bodega, fila, Codigo_Combo_Lineas(CODIGO_BODEGA));
    DETALLE->Asigna_Texto(Col_Dev_Ubicacion, fila, Codigo_Combo_Lineas(CODIGO_UBICA));
}

void selFAC_DEVOLUCION::Revisa_Asociados(QString producto, const QString& cantidad)
{
    if (producto.isEmpty()) producto = Producto_Actual;
    // An add-on already in the grid in its unit takes its quantity there: a return holds one line
    // per product and unit, so a second row would replace the first's quantity when saved.
    Expande_Asociados(producto, cantidad, UM->text().trimmed(), Cantidad_Linea(CANTIDAD),
                      [this](const QString& asociado, const QString& um, const QString& cantidad_asociada, bool reemplaza) {
                          // Called back for the add-ons of the product, with the unit and quantity
                          // to enter. The empty description is passed on as it is, without falling
                          // back on the entry's as Linea_Grid does.
                          bool nueva = false;
                          const int fila =
                              Pon_Linea_Grid(DETALLE, Columnas_Entrada, asociado, QString(), um, cantidad_asociada, 5, reemplaza, nueva);
                          // An add-on's new row takes the same conditions as the product entered.
                          // This works because Linea_Grid clears the entry after this call, not
                          // before.
                          if (nueva) Condiciones_Fila(fila);
                      });
}

// Deletes the active row's line from the database once the user confirms. It leaves the grid
// alone: the handler of Tecla_Abajo removes the row when this returns true.
bool selFAC_DEVOLUCION::Del_DET()
{
    const int fila = DETALLE->ActiveRow();
    if (fila < 1 || fila > DETALLE->MaxRows()) return false;
    const QString producto = Extrae_Codigo_Celda(DETALLE, Col_Dev_Producto, fila);
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + producto + QStringLiteral("?"), false) != Boton_Si)
        return false;
    Agrega_SQL(QStringLiteral("Delete From FA_DEVOLUCION_DET"));
    for (const auto& [columna, literal] : Llave_Devolucion())
        Agrega_SQL((columna == QLatin1String("CODIGO_EMPRESA") ? QStringLiteral(" Where ") : QStringLiteral("   And ")) + columna
                   + QStringLiteral(" = ") + literal);
    // Product and unit complete the key of a line. Without the unit, the same product's lines in
    // other units would be deleted too.
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO   = ") + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Dev_Producto, fila).trimmed()));
    Agrega_SQL(QStringLiteral("   And CODIGO_UM         = ") + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Dev_UM, fila).trimmed()));
    return Ejecuta_SQL(QString());
}

// Gives the tab first chance at a key. It returns true when the key was used here, with tecla set
// to 0, and false to let it go on to its normal destination.
bool selFAC_DEVOLUCION::Teclado_Lineas(int& tecla, int shift)
{
    if (Pestanas->currentIndex() != 0) return false;
    // Handled before the mode is checked: the key is consumed even when the button is hidden, and
    // CONPROD_ButtonClick then does nothing.
    if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("3")) {
        tecla = 0;
        CONPROD_ButtonClick(QStringLiteral("devolucion_completa"));
        return true;
    }
    if (!Edita_Lineas(Modo_Forma)) return false;
    QWidget* foco = QApplication::focusWidget();
    // The quantity field and the grid, including a cell's editor inside it, receive their own
    // typing; sending those digits to the keypad would take them away from the field being edited.
    if (foco && (foco == CANTIDAD || foco == DETALLE || DETALLE->isAncestorOf(foco))) return false;
    // borra_cantidad is kept in the form's private data because it has to last from one key to the
    // next.
    Atiende_Teclado_Numerico(tecla, shift, CANTIDAD, d->borra_cantidad, Producto_Actual);
    return tecla == 0;
}

// ---------------------------------------------------------------------------------------------
// The full return

void selFAC_DEVOLUCION::Analiza_devolucion_pendiente()
{
    // Decides whether the full return is offered: the mode allows editing, the grid is empty and
    // the invoice has something left to give back. Outside the editing modes the button is hidden
    // without a query.
    QAction* boton = Boton_Barra(CONPROD, QStringLiteral("Devolucion_Completa"));
    if (!Edita_Lineas(Modo_Forma)) {
        boton->setVisible(false);
        return;
    }
    Agrega_SQL(QStringLiteral("Select 1 from FA_FACTURA_DET"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Codigo_Combo_Lineas(FACTURA_SUCURSAL)));
    Agrega_SQL(QStringLiteral("   And CODIGO_SERIE    = ") + Convierte_Texto_SQL(Codigo_Combo_Lineas(FACTURA_SERIE)));
    Agrega_SQL(QStringLiteral("   And NUMERO_FACTURA  = ") + Convierte_Numero_SQL(Numero_Factura_Devolucion()));
    // Both quantities are in the stock unit: a line of 24 with 24 returned is finished, while one
    // with 6 returned still counts as pending.
    Agrega_SQL(QStringLiteral("   And CANTIDAD_ST    <> DEVUELTO_ST"));
    const bool pendiente = Abre_Consulta(QString());
    boton->setVisible(DETALLE->MaxRows() == 0 && pendiente);
}

// Expects the key in lower case, as the toolbar's handler and Teclado_Lineas pass it. An unknown
// key is ignored like a hidden button.
void selFAC_DEVOLUCION::CONPROD_ButtonClick(const QString& clave)
{
    // A hidden button does nothing, also from its Alt key.
    QAction* boton = nullptr;
    for (QAction* a : CONPROD->actions())
        if (Clave_Boton(a).toLower() == clave) boton = a;
    if (!boton || !boton->isVisible()) return;
    if (clave == QLatin1String("producto"))
        Consulta_Producto_Linea(PRODUCTO, QStringLiteral("FACT"), DETALLE, Col_Dev_Producto, Aviso_Sin_Producto());
    if (clave == QLatin1String("devolucion_completa")) Devolucion_Completa();
}

// Enters every pending product of the source invoice with the conditions now in the entry, then
// accepts them together. The goods state is required beforehand because it is copied to each new
// row.
void selFAC_DEVOLUCION::Devolucion_Completa()
{
    QString mensaje;
    if (Valida_Requerido(VALOR_MOTIVO_DET, Pestanas, 0, false, mensaje, false)) return;
    if (Muestra_Confirmacion(QStringLiteral("Toda la mercadería de la factura asociada que esté pendiente de devolver, será incluida en esta "
                                            "devolución; utilizando para toda la mercadería las mismas características en: \n"
                                            "    a) Bodega\n    b) Ubicacion\n    c) Estado de mercadería\n    d) Porcentale aplicable\n"
                                            "Está seguro de continuar???"),
                             false)
        != Boton_Si)
        return;
    // Turned into an SQL literal here because it is placed inside the Case expression below.
    const QString unidad_st = Convierte_Texto_SQL(
        Obtiene_Valor(QStringLiteral("Select UNIDAD_MEDIDA_ST from IN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed());
    // A line with nothing returned goes back in the unit it was sold in; one partly returned goes
    // back in the stock unit, as its remainder may not fill whole sales units. For 2 boxes of 12,
    // that is 2 boxes if none came back, but 18 stock units after 6 did.
    const QString unidad = QStringLiteral("Case When F.DEVUELTO_ST = 0 Then F.CODIGO_UM Else ") + unidad_st + QStringLiteral(" End");
    Agrega_SQL(QStringLiteral("Select Rtrim(F.CODIGO_PRODUCTO)"));
    Agrega_SQL(QStringLiteral("     , P.DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , Rtrim(") + unidad + QStringLiteral(")"));
    // The quantity follows the same test as the unit, so the two always match. The sum joins
    // invoice lines with the same product and unit, as a return keeps one line for each such pair.
    Agrega_SQL(QStringLiteral("     , Sum(Case When F.DEVUELTO_ST = 0 Then F.CANTIDAD_UM Else F.CANTIDAD_ST - F.DEVUELTO_ST End)"));
    Agrega_SQL(QStringLiteral("  From FA_FACTURA_DET   F"));
    Agrega_SQL(QStringLiteral("     , IN_PRODUCTO      P"));
    Agrega_SQL(QStringLiteral("     , IN_TIPO_PRODUCTO T"));
    Agrega_SQL(QStringLiteral(" Where F.CODIGO_EMPRESA   = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And F.CODIGO_SUCURSAL  = ") + Convierte_Texto_SQL(Codigo_Combo_Lineas(FACTURA_SUCURSAL)));
    Agrega_SQL(QStringLiteral("   And F.CODIGO_SERIE     = ") + Convierte_Texto_SQL(Codigo_Combo_Lineas(FACTURA_SERIE)));
    Agrega_SQL(QStringLiteral("   And F.NUMERO_FACTURA   = ") + Convierte_Numero_SQL(Numero_Factura_Devolucion()));
    Agrega_SQL(QStringLiteral("   And F.CANTIDAD_ST     <> F.DEVUELTO_ST"));
    Agrega_SQL(QStringLiteral("   And F.CODIGO_EMPRESA   = P.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And F.CODIGO_PRODUCTO  = P.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA   = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD"));
    Agrega_SQL(QStringLiteral("   And T.TIPO_PRODUCTO    = 'P'"));
    // Repeats the very expression of the Select, since the unit shown is computed and has to be
    // grouped by its result.
    Agrega_SQL(QStringLiteral(" Group By F.CODIGO_PRODUCTO, P.DESCRIPCION_PRODUCTO, ") + unidad);
    Agrega_SQL(QStringLiteral(" Order By 1, 3"));
    // The rows are kept first: each line's entry runs queries of its own.
    const QList<QStringList> filas = Lee_Filas(QString());
    for (const QStringList& f : filas) {
        if (f.size() < 4) continue;
        // Add-ons are not expanded here, because the rows come from the invoice's own pending
        // lines. The quantity loses any thousands separators before it is entered.
        Linea_Grid(false, f[0].trimmed(), f[1].trimmed(), f[2].trimmed(), f[3].trimmed().remove(QLatin1Char(',')), false);
    }
    // Waits until all the rows are in, since Condiciones_Fila reads the entry for each new one.
    // Accepting comes last and takes the same path as a product picked from the list.
    Limpiar_Det();
    Botones_ButtonClick(QStringLiteral("Aceptar"));
}
