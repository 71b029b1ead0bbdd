// The daily sales register: the lines, the cash breakdown, saving and reading a day, its
// control-sheet numbers, and its authorisation and printing.
#include "sales/selREGISTRO_VENTA.h"
#include "sales/selREGISTRO_VENTA_privado.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisVENDEDOR.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/lisMOVXREFERENCIA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Monto passes every amount it formats through this mask, and Lee_ENC and Autoriza_mov compare the
// resulting texts, so a change of mask also changes what those comparisons see.
const QString Formato_Monto_Dia = QStringLiteral("###,###,###,###,##0.00");

// An amount as the breakdown shows it: two decimals and thousands separators, "0.00" when empty.
QString Monto(const QString& valor)
{
    // The separators go first, so a text already formatted can pass again: "1,234.50" is cleaned
    // to "1234.50" and comes back as "1,234.50". Autoriza_mov relies on this when it reads the
    // boxes.
    const QString limpio = QString(valor).remove(QLatin1Char(',')).trimmed();
    return Formatea_Texto_Numero(limpio.isEmpty() ? QStringLiteral("0") : limpio, Formato_Monto_Dia);
}

// Builds one box of the cash breakdown. An editable one takes numbers with two decimals and
// separators; the others are read-only totals in bold, filled from the database by Lee_ENC. The
// object name is the name of the member that holds the box.
QLineEdit* Caja_Monto(QWidget* padre, const char* nombre, bool editable)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QLatin1String(nombre));
    caja->setAlignment(Qt::AlignRight);
    caja->setMaxLength(13);
    if (editable) {
        Opciones_Numero montos;
        montos.decimales = 2;
        montos.miles = true;
        Configura_Numero(caja, montos);
    } else {
        caja->setReadOnly(true);
        // A total is as wide as the amounts it adds up, not a short text.
        caja->setProperty("kvl_numero", true);
        QFont negrita = caja->font();
        negrita.setBold(true);
        caja->setFont(negrita);
    }
    return caja;
}

// A frame of the day's detail keeps little room about its controls, so that the day fits the
// work area of a small screen.
void Margenes_Marco(QLayout* capa)
{
    capa->setContentsMargins(6, 2, 6, 4);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The frames

void selREGISTRO_VENTA::Construye_Lineas()
{
    // The product, unit and quantity boxes come from the shared line entry; the seller's code,
    // name and pick list are added here, under them. The callbacks must be set before the user can
    // reach the controls, since they tie the entry to this form's mode and pick lists.
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle de venta"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capa = new QVBoxLayout(frmDET);
    Margenes_Marco(capa);
    capa->setSpacing(2);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    capa->addLayout(g);
    d->entrada = new EntradaLinea(frmDET, QStringLiteral("Producto vendido :"), 0, 0);
    // Asked each time the entry needs it, so it follows Modo_Forma as it changes. Lines can be
    // entered in modes 1 and 3 only; 2 deletes the day and 4 neither saves nor deletes.
    d->entrada->Edita = [this] { return Modo_Forma == 1 || Modo_Forma == 3; };
    d->entrada->Uso = [] { return QStringLiteral("INVS"); };
    // The entry writes the product it resolves straight into the form's own field through this
    // pointer; Linea_Grid and Graba_Dia then read it there.
    d->entrada->Producto_Actual = &Producto_Actual;
    // The entry tells its two lists apart by a flag: true opens list 1, the units, and false list
    // 0, the products.
    d->entrada->Abre_Lista = [this](bool unidad) { CONLIS_DblClick(unidad ? 1 : 0); };
    // These members point at the entry's own controls, so that the rest of the form can use them
    // by name; they are not separate boxes.
    PRODUCTO = d->entrada->PRODUCTO;
    desPRODUCTO = d->entrada->desPRODUCTO;
    UM = d->entrada->UM;
    CANTIDAD = d->entrada->CANTIDAD;
    CODIGO_VENDEDOR = new QLineEdit(frmDET);
    CODIGO_VENDEDOR->setObjectName(QStringLiteral("CODIGO_VENDEDOR"));
    CODIGO_VENDEDOR->setMaxLength(5);
    // Define_Grid reads the seller codes in upper case and Entrada_Vendedor compares them exactly,
    // so a code typed in lower case would not find its entry.
    Teclea_Mayusculas(CODIGO_VENDEDOR, true);
    desVENDEDOR = new QLabel(frmDET);
    desVENDEDOR->setObjectName(QStringLiteral("desVENDEDOR"));
    d->lblCODIGO_VENDEDOR = Nueva_Etiqueta(frmDET, QStringLiteral("lblCODIGO_VENDEDOR"), QStringLiteral("Vendedor :"), CODIGO_VENDEDOR);
    d->CONLIS_VENDEDOR = Nueva_Imagen_Lista(frmDET, 2);
    CONPROD = new QToolBar(frmDET);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    CONPROD->setIconSize(QSize(24, 24));
    Agrega_Boton_Producto(CONPROD);
    QAction* movimiento = Agrega_Boton(CONPROD, QStringLiteral("Movimiento"), QStringLiteral("&2"));
    movimiento->setToolTip(QStringLiteral("Consulta detallada del movimiento"));
    movimiento->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM9")));
    // Starts disabled; Estado_Click enables it once the day shown has a state other than P.
    movimiento->setEnabled(false);
    // The key is handed over in lower case, which is how CONPROD_ButtonClick compares it.
    connect(CONPROD, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->isEnabled()) CONPROD_ButtonClick(Clave_Boton(a).toLower());
    });

    // The enquiry buttons stand beside the product and its unit, taller than one row of them.
    d->entrada->Coloca(g, 0, 2);
    g->addWidget(CONPROD, 0, 4, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(d->lblCODIGO_VENDEDOR, 2, 0);
    g->addWidget(CODIGO_VENDEDOR, 2, 1);
    g->addWidget(desVENDEDOR, 2, 2, 1, 3);
    g->setColumnStretch(2, 1);
    DETALLE = new Grid(frmDET);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setAccessibleName(QStringLiteral("Detalle de venta"));
    DETALLE->setToolTip(QStringLiteral("** Shift+Del = Elimina línea"));
    capa->addWidget(DETALLE, 1);
    Agrega_Detalle(frmDET, true);

    // Runs on every change of the text, whether typed, picked from the list or set by Limpiar_Det,
    // so the name beside the code keeps up with it.
    connect(CODIGO_VENDEDOR, &QLineEdit::textChanged, this, [this] { Vendedor_Change(); });
    for (QObject* o : std::initializer_list<QObject*>{CODIGO_VENDEDOR, desVENDEDOR, d->lblCODIGO_VENDEDOR, d->CONLIS_VENDEDOR})
        o->installEventFilter(this);
    // A change in a row puts the "*" that makes Graba_DET send it; a row without the mark is not
    // written. The mark column itself is left out, so that setting or clearing the mark does not
    // count as a change, and rows below 1 are not lines.
    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        if (col != Col_Graba && fila >= 1) DETALLE->Asigna_Texto(Col_Graba, fila, QStringLiteral("*"));
    });
    // Shift+Del on a line: Del_DET asks and deletes in the database, and only when it answers true
    // does the row leave the grid. Nothing happens with an empty grid or in mode 4.
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        if (DETALLE->MaxRows() == 0 || Modo_Forma == 4) return;
        // Noted before the call below, because tecla and shift are references and may come back
        // changed.
        const bool shift_del = tecla == Tecla_Suprimir && shift == 1;
        // The grid keeps its row count when a row goes; the lines have no blank row to keep.
        if (Quita_Linea_Grid(DETALLE, tecla, shift, [this] { return Del_DET(); })) DETALLE->Asigna_MaxRows(DETALLE->MaxRows() - 1);
        // The confirmation takes the focus away; it returns to the grid whether or not the line
        // was deleted.
        if (shift_del) DETALLE->setFocus();
    });
}

// The frame is laid out as two blocks of label, box and tip, with grid column 3 as the gap between
// them. The six amounts are typed by the user; the four totals are only shown.
void selREGISTRO_VENTA::Construye_Desglose()
{
    auto* frmAUDIT = new QGroupBox(QStringLiteral("Desgloce de valores"), Mantenimiento);
    frmAUDIT->setObjectName(QStringLiteral("frmAUDIT"));
    auto* g = new QGridLayout(frmAUDIT);
    Margenes_Marco(g);
    g->setVerticalSpacing(2);
    // Each entry gives the object name, the label and the tip. The order must match that of cajas
    // below, as both are walked with the same index.
    static const char* const montos[][3] = {
        {"MNT_EFECTIVO", " (+) Efectivo    ", "Ingrese el efectivo con el cual cerro el día de venta"},
        {"MNT_CHEQUE", " (+) Cheques    ", "Ingrese la cantidad en cheques con el cual cerro el día de venta"},
        {"MNT_TC", " (+) T.Crédito    ", "Ingrese la cantidad en vouchers de TC con el cual cerro el día de venta"},
        {"MNT_GASTO", " (+) Gastos    ", "Ingrese el efectivo gastado para el día de venta"},
        {"MNT_ANTICIPO", " (+) Anticipos    ", "Ingrese la cantidad para anticipos en el día de venta"},
        {"MNT_OTRO", " (+) Otros    ", "Ingrese la cantidad gastada por otro concepto para el día de venta"}};
    // Pointers to the members themselves, so the loop can create each box and leave it in its
    // member.
    QLineEdit** cajas[] = {&MNT_EFECTIVO, &MNT_CHEQUE, &MNT_TC, &MNT_GASTO, &MNT_ANTICIPO, &MNT_OTRO};
    // Two columns, so that the day fits a small screen beside its list: five amounts counted on
    // the left; the last one, the cash total and the day's totals on the right.
    for (int k = 0; k < 6; ++k) {
        *cajas[k] = Caja_Monto(frmAUDIT, montos[k][0], true);
        // Five rows to a block: k = 4 gives row 4, column 0, and k = 5 gives row 0, column 4. The
        // totals further down therefore start at row 1 of column 4; a seventh amount would land on
        // TOTAL_MNT.
        const int fila = k % 5, columna = (k / 5) * 4;
        g->addWidget(Nueva_Etiqueta(frmAUDIT, QStringLiteral("lbl") + QLatin1String(montos[k][0]), QString::fromUtf8(montos[k][1]), *cajas[k]),
                     fila, columna);
        g->addWidget(*cajas[k], fila, columna + 1);
        g->addWidget(Nueva_Imagen_Tip(frmAUDIT, k + 1, QString::fromUtf8(montos[k][2])), fila, columna + 2);
    }
    TOTAL_MNT = Caja_Monto(frmAUDIT, "TOTAL_MNT", false);
    TOTAL_DET = Caja_Monto(frmAUDIT, "TOTAL_DET", false);
    SOBRA_FALTA = Caja_Monto(frmAUDIT, "SOBRA_FALTA", false);
    CUADRE = Caja_Monto(frmAUDIT, "CUADRE", false);
    // Kept in a member because Lee_ENC changes its text between over and short according to the
    // sign of the amount.
    lblSOBRA_FALTA = Nueva_Etiqueta(frmAUDIT, QStringLiteral("lblSOBRA_FALTA"), QStringLiteral(" (+) Sobrante"), SOBRA_FALTA);
    g->addWidget(Nueva_Etiqueta(frmAUDIT, QStringLiteral("lblTOTAL_MNT"), QStringLiteral(" (=) Total Caja"), TOTAL_MNT), 1, 4);
    g->addWidget(TOTAL_MNT, 1, 5);
    g->addWidget(Nueva_Etiqueta(frmAUDIT, QStringLiteral("lblTOTAL_DET"), QStringLiteral("TOTAL VENTA"), TOTAL_DET), 2, 4);
    g->addWidget(TOTAL_DET, 2, 5);
    g->addWidget(lblSOBRA_FALTA, 3, 4);
    g->addWidget(SOBRA_FALTA, 3, 5);
    g->addWidget(Nueva_Etiqueta(frmAUDIT, QStringLiteral("lblCUADRE"), QStringLiteral("* * TOTAL CALCULADO * *"), CUADRE), 4, 4);
    g->addWidget(CUADRE, 4, 5);
    // The gap between the two blocks takes the spare width, so each box stays next to its label
    // and tip.
    g->setColumnMinimumWidth(3, 6);
    g->setColumnStretch(3, 1);
    Agrega_Detalle(frmAUDIT, false);
}

// ---------------------------------------------------------------------------------------------
// The grid and the line being entered

void selREGISTRO_VENTA::Define_Grid()
{
    // The columns must stay in the order of the Col_ constants, through which the rest of the form
    // reaches the cells. Quantity has to remain the first, since Graba_DET sends the cursor to
    // column 1 when a line fails.
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid({{"Cantidad", "6", "N", "10", "0", false, false},
                          {"Producto", "7.1", "T", "30", "0", false, true},
                          {"Descripción", "14.4", "T", "80", "0", false, true},
                          {"UM", "4", "T", "5", "0", false, true},
                          {"Precio", "8.25", "N", "10", "2", false, true},
                          {"Sub Total", "8.25", "N", "10", "2", false, true},
                          {"Vendedor", "27.625", "C", "86", "0", false, false},
                          {"GRABA", "1", "T", "1", "0", true, true}});
    Configura_Grid(DETALLE, objectName(), false, false, true, false, true, true, true, 0);
    DETALLE->Asigna_MaxRows(0);
    // Every seller of the company, active or not, in code order.
    d->vendedores.clear();
    // Each entry is built as "code: name", for example "V01: " followed by the name.
    // Entrada_Vendedor and Linea_Grid take the code back as the text before the first colon, so
    // the separator cannot change here alone.
    for (const QStringList& f : Lee_Filas(QStringLiteral("Select Upper(CODIGO_VENDEDOR), NOMBRE_VENDEDOR From GN_VENDEDOR "
                                                         "Where CODIGO_EMPRESA = ")
                                          + Literal_Empresa() + QStringLiteral(" Order By 1")))
        d->vendedores << f.value(0).trimmed() + QStringLiteral(": ") + f.value(1);
    // The list belongs to the whole column, so rows added later by Linea_Grid or LeerDatos can
    // select their seller from it. That is why Define_Grid has to run before either of them.
    DETALLE->Asigna_Lista(Bloque::Columna(Col_Vendedor), d->vendedores);
}

QString selREGISTRO_VENTA::Entrada_Vendedor(const QString& codigo) const
{
    // Only the text before the first colon is compared, so a colon inside a name does no harm. The
    // whole entry is returned because that is what the combo cell is asked to select. Blanks about
    // the code are ignored, its case is not.
    for (const QString& e : d->vendedores)
        if (e.section(QLatin1Char(':'), 0, 0).trimmed() == codigo.trimmed()) return e;
    return {};
}

// Empties the line being entered without touching the grid. The seller goes back to the value kept
// in the control's tag instead of to blank, and the change of text refreshes the name through
// Vendedor_Change.
void selREGISTRO_VENTA::Limpiar_Det()
{
    d->entrada->Limpia();
    CODIGO_VENDEDOR->setText(Tag_Control(CODIGO_VENDEDOR));
}

// Graba_Dia also hands this to Paso_Entrada_Linea, so that a product typed but not yet looked up
// is resolved before the line is taken.
void selREGISTRO_VENTA::Producto_LostFocus() { d->entrada->Resuelve_Producto(); }

// An empty code clears the name without a query. The name also serves as a check: Graba_Dia takes
// a blank desVENDEDOR as a seller that does not exist and refuses the line.
void selREGISTRO_VENTA::Vendedor_Change()
{
    const QString codigo = CODIGO_VENDEDOR->text().trimmed();
    desVENDEDOR->setText(codigo.isEmpty() ? QString()
                                          : Obtiene_Valor(QStringLiteral("Select NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA  = ")
                                                          + Literal_Empresa() + QStringLiteral(" And CODIGO_VENDEDOR = ")
                                                          + Convierte_Texto_SQL(codigo)));
}

// Moves the entered line into the grid. With Acumula off, a replacement changes the quantity of
// the row last worked on and anything else adds a row. With it on, the row with the same product,
// unit and seller is looked for first, and a row is added only when there is none.
void selREGISTRO_VENTA::Linea_Grid(bool reemplaza)
{
    const QString cantidad = Cantidad_Linea(CANTIDAD);
    const QString vendedor = CODIGO_VENDEDOR->text().trimmed();
    const auto marca = [this](int fila) { DETALLE->Asigna_Texto(Col_Graba, fila, QStringLiteral("*")); };
    if (reemplaza && !Acumula->isChecked()) {
        // Fila_Actual may be left from a day that had more rows, so it is checked against the grid
        // first; out of range, nothing is changed and no row is added.
        if (Fila_Actual >= 1 && Fila_Actual <= DETALLE->MaxRows()) {
            DETALLE->Asigna_Texto(Col_Cantidad, Fila_Actual, cantidad);
            marca(Fila_Actual);
        }
        return;
    }
    if (reemplaza || Acumula->isChecked()) {
        // A match needs product, unit and seller alike; the same product sold by another seller
        // keeps its own row. With 5 in the matching row and 3 entered, a replacement leaves 3 and
        // an addition leaves 8.
        for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
            if (DETALLE->Celda_Texto(Col_Producto, fila).trimmed() != Producto_Actual
                || DETALLE->Celda_Texto(Col_UM, fila).trimmed() != UM_Actual
                || DETALLE->Celda_Texto(Col_Vendedor, fila).section(QLatin1Char(':'), 0, 0).trimmed() != vendedor)
                continue;
            // The row found becomes the current one, so a later replacement with Acumula off acts
            // on it.
            Fila_Actual = fila;
            DETALLE->Asigna_Texto(Col_Cantidad, fila,
                                  reemplaza ? cantidad : Suma_Cantidades(DETALLE->Celda_Texto(Col_Cantidad, fila), cantidad));
            marca(fila);
            return;
        }
    }
    Agrega_Fila(DETALLE, false);
    // The new row is the last one, and its number is what Graba_DET will send as p_secuencia.
    Fila_Actual = DETALLE->MaxRows();
    // Decimals depend on the product, so they are set for these two cells and not for the column,
    // and before the quantity is written, as LeerDatos does with stored lines.
    const int en_cantidad = Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt();
    const int en_precio = Decimales_Producto(Producto_Actual, QStringLiteral("P")).toInt();
    DETALLE->Cambia_Formato(Bloque::Celda(Col_Cantidad, Fila_Actual), [en_cantidad](Formato_Celda& f) { f.decimales = en_cantidad; });
    DETALLE->Cambia_Formato(Bloque::Celda(Col_Precio, Fila_Actual), [en_precio](Formato_Celda& f) { f.decimales = en_precio; });
    DETALLE->Asigna_Texto(Col_Cantidad, Fila_Actual, cantidad);
    DETALLE->Asigna_Texto(Col_Producto, Fila_Actual, Producto_Actual);
    DETALLE->Asigna_Texto(Col_Descripcion, Fila_Actual, desPRODUCTO->text());
    DETALLE->Asigna_Texto(Col_UM, Fila_Actual, UM_Actual);
    // Price and subtotal stay blank in a new row: they are not entered here, and show once the day
    // is saved and LeerDatos reads them from the database.
    Selecciona_Combo_Celda(DETALLE, Entrada_Vendedor(vendedor), Col_Vendedor, Fila_Actual);
    marca(Fila_Actual);
    // Must come after the cells are filled, since the description is taken from desPRODUCTO, which
    // belongs to the entry being cleared.
    Limpiar_Det();
    // The first line of a day without control sheets takes a number by itself. CORR_Hoja confirms
    // it in its own transaction before Graba_Dia opens the one for the day, so the number stays
    // taken even if that save then fails.
    if (Modo_Forma != 4 && Modo_Forma != 2 && NUMERO->count() == 0) CORR_Hoja();
}

// ---------------------------------------------------------------------------------------------
// A day's keys, clearing and reading

QStringList selREGISTRO_VENTA::Condicion_Dia() const
{
    // The columns carry no table alias, so these lines suit statements on a single table;
    // LeerDatos, which joins three, writes its own with D. The first line brings the Where, so
    // further conditions can only follow as And.
    return {QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa(),
            QStringLiteral("   And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual()),
            QStringLiteral("   And FECHA_VENTA     = ") + Literal_Dia()};
}

// The key is whatever date the control shows at that moment. Changing FECHA_VENTA therefore
// changes the day that each later read, save or delete of this form acts on.
QString selREGISTRO_VENTA::Literal_Dia() const { return Literal_Fecha(FECHA_VENTA); }

// Leaves the form as for a new day, including its date. A caller that still needs the day shown
// has to keep the date beforehand, as Graba_Dia does.
void selREGISTRO_VENTA::Limpiar()
{
    NUMERO->clear();
    // The server's date, as ISO text: Obtiene_Valor would give a date in the user's format.
    Asigna_Fecha_Servidor(FECHA_VENTA);
    ESTADO_VENTA->setCurrentIndex(ESTADO_VENTA->count() > 0 ? 0 : -1);
    OBS_DIA->clear();
    // The rate goes back to the value held in the control's tag, not to blank.
    TASA->setText(Tag_Control(TASA));
    for (QLineEdit* caja : {MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO, MNT_ANTICIPO, MNT_OTRO, TOTAL_MNT, SOBRA_FALTA, TOTAL_DET, CUADRE})
        caja->clear();
    Limpiar_Det();
    DETALLE->Asigna_MaxRows(0);
    Limpiar_Cantidad = true;
}

// Reads all that is not a line: the sheet numbers, the amounts and totals, and the rate.
// FECHA_VENTA must already show the day. It leaves the grid alone, so Del_DET can call it to
// refresh the totals while unsaved rows are still there.
void selREGISTRO_VENTA::Lee_ENC()
{
    NUMERO->clear();
    Agrega_SQL(QStringLiteral("Select HOJA_CONTROL"));
    Agrega_SQL(QStringLiteral("  From TMP_HOJA_CTRL_NUM"));
    for (const QString& linea : Condicion_Dia()) Agrega_SQL(linea);
    Agrega_SQL(QStringLiteral(" Order By 1"));
    // In ascending order, which Imprime_Mov relies on when it prints the first and the last of the
    // list as the range.
    for (const QStringList& f : Lee_Filas(QString())) NUMERO->addItem(f.value(0).trimmed());

    Agrega_SQL(QStringLiteral("Select MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO, MNT_ANTICIPO, MNT_OTRO"));
    // The calculated total is the sale corrected by the over or short: 1,000.00 sold with -50.00
    // short gives 950.00, which is shown in CUADRE.
    Agrega_SQL(QStringLiteral("     , TOTAL_MNT, SOBRA_FALTA, TOTAL_DET, TOTAL_DET + SOBRA_FALTA, COALESCE(TASA_DOLAR, 0)"));
    Agrega_SQL(QStringLiteral("  From TMP_HOJA_CTRL_ENC"));
    for (const QString& linea : Condicion_Dia()) Agrega_SQL(linea);
    // When the query cannot be read, the boxes, the over or short label and the rate keep what
    // they had; the sheet numbers are already loaded by then.
    if (!Abre_Consulta(QString())) return;
    // In the order of the Select and not of the screen: SOBRA_FALTA comes before TOTAL_DET. A
    // column added to one must be added at the same place in the other.
    QLineEdit* cajas[] = {MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO, MNT_ANTICIPO, MNT_OTRO, TOTAL_MNT, SOBRA_FALTA, TOTAL_DET, CUADRE};
    QStringList valores;
    // Fields count from 1 and valores from 0, so the over or short, field 8, is valores[7] and the
    // rate, field 11, is valores[10].
    for (int i = 1; i <= 11; ++i) valores << Formatea_Campo(i);
    for (int i = 0; i < 10; ++i) cajas[i]->setText(Monto(valores[i]));
    // A minus sign means short, unless the amount vanishes at two decimals: -12.50 is short, while
    // a value shown as "-0.00" counts as none. Zero keeps the label and colour of an over.
    const bool faltante = valores[7].trimmed().startsWith(QLatin1Char('-')) && Monto(valores[7]) != QLatin1String("-0.00");
    lblSOBRA_FALTA->setText(faltante ? QStringLiteral(" (-) Faltante") : QStringLiteral(" (+) Sobrante"));
    SOBRA_FALTA->setStyleSheet(faltante ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #0000FF;"));
    // The rate does not go through Monto, which would cut it to two decimals.
    TASA->setText(valores[10].trimmed());
}

// Rebuilds the grid from the database, so rows entered but not saved are lost. Define_Grid must
// have run, as the sellers are looked up in the list it loads.
void selREGISTRO_VENTA::LeerDatos()
{
    Lee_ENC();
    DETALLE->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select D.CANTIDAD_VENTA_UM, D.CODIGO_PRODUCTO, D.CODIGO_UM, D.PRECIO_VENTA, D.TOTAL_LINEA"));
    Agrega_SQL(QStringLiteral("     , P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD, T.DECIMAL_EN_PRECIO, D.CODIGO_VENDEDOR"));
    Agrega_SQL(QStringLiteral("  From TMP_HOJA_CTRL_DET D, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"));
    Agrega_SQL(QStringLiteral(" Where D.CODIGO_EMPRESA   = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And D.CODIGO_SUCURSAL  = ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("   And D.FECHA_VENTA      = ") + Literal_Dia());
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA   = D.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_PRODUCTO  = D.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA   = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD"));
    // This order makes the grid's row number equal to the line's SECUENCIA. Graba_DET and Del_DET
    // send the row number as p_secuencia, so with another order they would change or delete the
    // wrong line.
    Agrega_SQL(QStringLiteral(" Order by D.SECUENCIA"));
    for (const QStringList& f : Lee_Filas(QString())) {
        // The columns are read by position up to f[8], so a shorter row is passed over instead of
        // read beyond its end.
        if (f.size() < 9) continue;
        Agrega_Fila(DETALLE, false);
        const int fila = DETALLE->MaxRows();
        // The decimals come from the product's type, one pair for each line, since a day can mix
        // products counted in units with others sold in fractions.
        const int en_cantidad = f[6].trimmed().toInt(), en_precio = f[7].trimmed().toInt();
        DETALLE->Cambia_Formato(Bloque::Celda(Col_Cantidad, fila), [en_cantidad](Formato_Celda& c) { c.decimales = en_cantidad; });
        DETALLE->Cambia_Formato(Bloque::Celda(Col_Precio, fila), [en_precio](Formato_Celda& c) { c.decimales = en_precio; });
        DETALLE->Asigna_Texto(Col_Cantidad, fila, f[0]);
        DETALLE->Asigna_Texto(Col_Producto, fila, f[1].trimmed());
        DETALLE->Asigna_Texto(Col_Descripcion, fila, f[5]);
        DETALLE->Asigna_Texto(Col_UM, fila, f[2].trimmed());
        DETALLE->Asigna_Texto(Col_Precio, fila, f[3]);
        DETALLE->Asigna_Texto(Col_Sub_Total, fila, f[4]);
        Selecciona_Combo_Celda(DETALLE, Entrada_Vendedor(f[8]), Col_Vendedor, fila);
        // Done last, so that a mark raised by filling the cells above is cleared; a line just read
        // must not be sent again until someone changes it.
        DETALLE->Asigna_Texto(Col_Graba, fila, QString());
    }
}

void selREGISTRO_VENTA::Estado_Click()
{
    QString separador;
    // Movements exist only after a day is authorised, so a pending day, or no state at all, keeps
    // the enquiry disabled.
    Boton_Barra(CONPROD, QStringLiteral("Movimiento"))
        ->setEnabled(ESTADO_VENTA->currentIndex() >= 0 && Extrae_Codigo(ESTADO_VENTA, separador).trimmed() != QLatin1String("P"));
}

// ---------------------------------------------------------------------------------------------
// Saving

void selREGISTRO_VENTA::Botones_ButtonClick(const QString& clave)
{
    // The pick lists call this method directly and not only through the toolbar, so the disabled
    // state has to be checked here too.
    if (!Botones->isEnabled()) return;
    if (clave == QLatin1String("Cancelar")) {
        // Cancelling shows the list's selected day again, which drops what was typed over it.
        Registros_ItemClick(Registros->Seleccionado());
        Consulta_Registro();
        return;
    }
    if (clave == QLatin1String("Aceptar") && Modo_Forma >= 1 && Modo_Forma <= 3) Graba_Dia();
}

// Saves, creates or deletes the day according to Modo_Forma. First come the checks, then the line
// still in the entry joins the grid, then header and lines are written in one transaction, and
// last the list is loaded again and the day reopened. False means the save did not go through.
bool selREGISTRO_VENTA::Graba_Dia()
{
    // The label holds the comparison currency between its brackets, and empty brackets mean none
    // is defined. The test reads the label's text, so its ending cannot be reworded without
    // changing this line.
    if (lblTASA->text().endsWith(QLatin1String("() :"))) {
        Muestra_Error(QStringLiteral("Se detectó que no ha especificado moneda de comparación, no podra registrar ninguna venta hasta que "
                                     "sea definida la moneda de comparación en GENERALES --> PARAMETROS"));
        return false;
    }
    if (Modo_Forma == 2) {
        if (Muestra_Confirmacion(QStringLiteral("¿¿¿ Está seguro de eliminar la fecha de venta ") + FECHA_VENTA->text().trimmed()
                                     + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los "
                                                      "productos !!!"),
                                 false)
            != Boton_Si)
            return false;
        CANTIDAD->clear();
    }
    QString mensaje;
    // The two checks answer in opposite senses: Fechas_Validas gives true when all is well,
    // Valida_Requerido gives true when the value is missing.
    if (!Fechas_Validas(this) || Valida_Requerido(FECHA_VENTA, nullptr, 0, false, mensaje, false)
        || Valida_Requerido(BODEGA, nullptr, 0, false, mensaje, false))
        return false;
    if (Modo_Forma != 2) {
        // The seller is required only when a product is typed. With the product empty, the day can
        // still be saved to store its header and cash amounts.
        if (!PRODUCTO->text().trimmed().isEmpty()) {
            if (Valida_Requerido(CODIGO_VENDEDOR, nullptr, 0, false, mensaje, false)) return false;
            if (desVENDEDOR->text().trimmed().isEmpty()) {
                Muestra_Error(QStringLiteral("El vendedor que ha especificado no existe"));
                CODIGO_VENDEDOR->setFocus();
                return false;
            }
        }
        // Tells what the entry amounts to: stop the save, add a line, or replace the quantity of
        // the current one. With any other answer there is no line to take and the save goes on.
        const Paso_Linea paso = Paso_Entrada_Linea(PRODUCTO, UM, CANTIDAD, Producto_Actual, [this] { Producto_LostFocus(); }, [] {});
        if (paso == Paso_Linea::Detiene) return false;
        // Only an added line sets the unit. A replacement refers to the line entered before it, so
        // UM_Actual must keep that line's unit for the search in Linea_Grid.
        if (paso == Paso_Linea::Agrega) UM_Actual = UM->text().trimmed();
        // Has to happen before the transaction below, because Graba_DET takes the lines from the
        // grid.
        if (paso == Paso_Linea::Agrega || paso == Paso_Linea::Reemplaza) Linea_Grid(paso == Paso_Linea::Reemplaza);
    }

    QString separador;
    // Passed by name, so their order does not matter. The totals and the over or short are not
    // among them: TMP_Calcula_Hoja works them out after the lines are stored.
    const QStringList parametros{
        QStringLiteral("p_codigo_empresa => ") + Literal_Empresa(),
        QStringLiteral("p_codigo_sucursal => ") + Convierte_Texto_SQL(Sucursal_Actual()),
        QStringLiteral("p_fecha_venta => ") + Literal_Dia(),
        QStringLiteral("p_codigo_bodega => ") + Convierte_Texto_SQL(Extrae_Codigo(BODEGA, separador).trimmed()),
        QStringLiteral("p_obs_dia => ") + Convierte_Texto_SQL(OBS_DIA),
        QStringLiteral("p_tasa_dolar => ") + Convierte_Numero_SQL(TASA->text()),
        QStringLiteral("p_mnt_efectivo => ") + Convierte_Numero_SQL(MNT_EFECTIVO->text()),
        QStringLiteral("p_mnt_cheque => ") + Convierte_Numero_SQL(MNT_CHEQUE->text()),
        QStringLiteral("p_mnt_tc => ") + Convierte_Numero_SQL(MNT_TC->text()),
        QStringLiteral("p_mnt_gasto => ") + Convierte_Numero_SQL(MNT_GASTO->text()),
        QStringLiteral("p_mnt_anticipo => ") + Convierte_Numero_SQL(MNT_ANTICIPO->text()),
        QStringLiteral("p_mnt_otro => ") + Convierte_Numero_SQL(MNT_OTRO->text())};
    {
        Transaccion transaccion;
        // The order keeps details inside their header: when deleting, lines and sheet numbers go
        // before the day; otherwise the day is written before its lines. Elimina_DET and Graba_DET
        // each answer true without doing anything in the other's mode. The first failure stops the
        // chain, so Confirma is reached only when all went well.
        if (!transaccion.Abierta() || !Elimina_DET() || !Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros.join(QStringLiteral(", "))) || !Graba_DET()
            || !transaccion.Confirma())
            return false;
    }

    // Mode and date are noted now, because Limpiar puts the server's date in FECHA_VENTA and the
    // reload that follows may change the mode.
    const bool elimina = Modo_Forma == 2;
    const QString fecha = Texto_Fecha(FECHA_VENTA);
    Asigna_Tag_Control(FECHA_VENTA, fecha);
    Limpiar();
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    // A day just saved is pending, so the list must include pending days for it to be found below.
    // When the box is already ticked the list is filled here; ticking it otherwise leaves the
    // refill to the box's own change.
    if (Pendiente->isChecked()) {
        // Filling the list would otherwise set off its selection signals and load days on the way;
        // the day wanted is selected and opened explicitly afterwards.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    } else {
        Pendiente->setChecked(true);
    }
    if (elimina) {
        Modo_Forma = 2;
        {
            QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, QString(), 0, false, QStringLiteral("1"));
        }
        // The deleted day can no longer be shown, so the form moves to the one now selected in the
        // list.
        Registros_ItemClick(Registros->Seleccionado());
        return true;
    }
    {
        QSignalBlocker bloqueo(Registros);
        Selecciona_Item(Registros, fecha, 0, true, QString());
    }
    Asigna_Tag_Control(FECHA_VENTA, QString());
    // The saved day is opened again for modification through the ordinary option, and the focus
    // goes to the product. Each accepted line is thus stored at once and the next can be typed
    // straight away.
    Modo_Forma = 4;
    Opciones_ButtonClick(QStringLiteral("Modificar"));
    PRODUCTO->setFocus();
    return true;
}

// Deletes the day's sheet numbers and lines, leaving the header to Ejecuta_ABC. It opens no
// transaction, so it must be called inside that of Graba_Dia. In the other modes it answers true
// so the chain continues.
bool selREGISTRO_VENTA::Elimina_DET()
{
    if (Modo_Forma != 2) return true;
    for (const char* tabla : {"TMP_HOJA_CTRL_NUM", "TMP_HOJA_CTRL_DET"}) {
        Agrega_SQL(QStringLiteral("Delete From ") + QLatin1String(tabla));
        for (const QString& linea : Condicion_Dia()) Agrega_SQL(linea);
        if (!Ejecuta_SQL(QString())) return false;
    }
    return true;
}

// Writes the marked rows and then has the day totalled again. Like Elimina_DET it depends on the
// transaction of Graba_Dia, and any failure makes that save stop before it is confirmed.
bool selREGISTRO_VENTA::Graba_DET()
{
    if (Modo_Forma == 2) return true;
    const QString dia = QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_sucursal => ")
                        + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral(", p_fecha_venta => ") + Literal_Dia();
    for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila) {
        // Rows that were only read carry no mark and are skipped, so saving a long day after one
        // change sends one line.
        if (DETALLE->Celda_Texto(Col_Graba, fila) != QLatin1String("*")) continue;
        // The statement needs a plain number: "1,250.5" loses its comma and becomes
        // "1250.5000000000". Ten decimals leave room for whatever precision the product has.
        const QString cantidad = Formatea_Texto_Numero(DETALLE->Celda_Texto(Col_Cantidad, fila).remove(QLatin1Char(',')),
                                                       QStringLiteral("##############0.0000000000"));
        const QString sentencia = QStringLiteral("Select abc_TMP_HOJA_CTRL_DET(") + dia + QStringLiteral(", p_secuencia => ")
                                  + QString::number(fila) + QStringLiteral(", p_codigo_producto => ")
                                  + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Producto, fila).trimmed())
                                  + QStringLiteral(", p_codigo_um => ") + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_UM, fila).trimmed())
                                  + QStringLiteral(", p_cantidad_venta_um => ") + Convierte_Numero_SQL(cantidad)
                                  + QStringLiteral(", p_codigo_vendedor => ")
                                  + Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, Col_Vendedor, fila).trimmed()) + QLatin1Char(')');
        if (!Ejecuta_SQL(sentencia)) {
            // Takes the user to the quantity of the line the database refused.
            Activa_Celda(DETALLE, fila, 1);
            return false;
        }
    }
    // Runs even when no line was marked, since the cash amounts saved with the header also change
    // the over or short.
    return Ejecuta_SQL(QStringLiteral("Select TMP_Calcula_Hoja(") + dia + QLatin1Char(')'));
}

// Deletes the active line at once, without waiting for the day to be accepted. The answer tells
// the grid's key handler what to do: true lets the row go, false keeps it because the user
// declined or the database failed.
bool selREGISTRO_VENTA::Del_DET()
{
    const int fila = DETALLE->ActiveRow();
    if (fila < 1 || fila > DETALLE->MaxRows()) return false;
    const QString producto = DETALLE->Celda_Texto(Col_Producto, fila).trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + producto + QStringLiteral("?"), false) != Boton_Si)
        return false;
    const QString dia = QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_sucursal => ")
                        + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral(", p_fecha_venta => ") + Literal_Dia();
    // A line entered since the day was read is not stored yet: it only leaves the grid.
    Agrega_SQL(QStringLiteral("Select count(*) From TMP_HOJA_CTRL_DET"));
    for (const QString& linea : Condicion_Dia()) Agrega_SQL(linea);
    if (fila > Obtiene_Valor(QString()).trimmed().toInt()) return true;
    // The line goes and the ones after it move up, then the day is totalled again: one statement
    // text, one transaction.
    if (!Ejecuta_SQL(QStringLiteral("Select abc_TMP_HOJA_CTRL_DET(") + dia + QStringLiteral(", p_secuencia => ") + QString::number(fila)
                     + QStringLiteral(", p_codigo_producto => ") + Convierte_Texto_SQL(producto) + QStringLiteral(", p_codigo_um => ")
                     + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_UM, fila).trimmed())
                     + QStringLiteral(", p_modo_abc => 2); Select TMP_Calcula_Hoja(") + dia + QLatin1Char(')')))
        return false;
    // Only the totals are read again. LeerDatos would rebuild the grid, dropping the unsaved rows
    // and the very row the caller is about to remove.
    Lee_ENC();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Control sheets

bool selREGISTRO_VENTA::CORR_Hoja()
{
    // Both statements on the counter use these same conditions, so the number read is that of the
    // row just raised.
    const QString empresa = QStringLiteral(" Where CODIGO_EMPRESA   = ") + Literal_Empresa();
    const QString sucursal = QStringLiteral("   And CODIGO_SUCURSAL  = ") + Convierte_Texto_SQL(Sucursal_Actual());
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    // Raising the counter before reading it makes the database hold that row until the transaction
    // ends, so two users of the same branch cannot receive the same number.
    Agrega_SQL(QStringLiteral("Update TMP_CORR_HOJA_VTA"));
    Agrega_SQL(QStringLiteral("   Set ULTIMA_HOJA_CTRL = ULTIMA_HOJA_CTRL +1 "));
    Agrega_SQL(empresa);
    Agrega_SQL(sucursal);
    if (!Ejecuta_SQL(QString())) {
        transaccion.Deshace();
        Muestra_Error(QStringLiteral("No se pudo registrar el correlativo de la hoja"));
        return false;
    }
    Agrega_SQL(QStringLiteral("Select ULTIMA_HOJA_CTRL"));
    Agrega_SQL(QStringLiteral("  From TMP_CORR_HOJA_VTA"));
    Agrega_SQL(empresa);
    Agrega_SQL(sucursal);
    if (!Abre_Consulta(QString())) return false;
    const QString numero = Formatea_Campo(1).trimmed();
    NUMERO->addItem(numero);
    NUMERO->scrollToBottom();
    // Ties the number to the day shown; Lee_ENC finds it again by company, branch and date.
    Agrega_SQL(QStringLiteral("Insert Into TMP_HOJA_CTRL_NUM"));
    Agrega_SQL(QStringLiteral("     ( CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, HOJA_CONTROL)"));
    Agrega_SQL(QStringLiteral("Select ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("     , ") + Literal_Dia());
    Agrega_SQL(QStringLiteral("     , ") + Convierte_Numero_SQL(numero));
    // Counter and sheet number are confirmed together, and only once the insert has worked.
    return Ejecuta_SQL(QString()) && transaccion.Confirma();
}

void selREGISTRO_VENTA::NUMERO_DblClick()
{
    // Mode 3 works on a day already stored. A new day gets its first number from Linea_Grid
    // instead.
    if (Modo_Forma == 3) {
        CORR_Hoja();
        return;
    }
    Muestra_Error(QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la información."));
}

void selREGISTRO_VENTA::NUMERO_MouseUp_Derecho()
{
    if (Modo_Forma != 3) {
        Muestra_Error(QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está MODIFICANDO la información."));
        return;
    }
    // Acts on the list's current item; with none there is nothing to delete.
    QListWidgetItem* item = NUMERO->currentItem();
    if (!item) return;
    const QString numero = item->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el documento: ") + numero + QStringLiteral("?"), false) != Boton_Si)
        return;
    Agrega_SQL(QStringLiteral("Delete From TMP_HOJA_CTRL_NUM"));
    for (const QString& linea : Condicion_Dia()) Agrega_SQL(linea);
    Agrega_SQL(QStringLiteral("   And HOJA_CONTROL    = ") + Convierte_Numero_SQL(numero));
    // The row leaves the list only after the database has deleted it; deleting a QListWidgetItem
    // also takes it out of its list. The branch's counter is not lowered, so the number is not
    // handed out again.
    if (Ejecuta_SQL(QString())) delete item;
}

// ---------------------------------------------------------------------------------------------
// Pick lists and enquiries

void selREGISTRO_VENTA::CONLIS_DblClick(int indice)
{
    // The lists fill the line being entered, so they open only in the two modes where a line can
    // be entered.
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    const auto reactiva = [this] { Form_Activate(); };
    if (indice == 0) {
        // A choice made in the product or unit list goes on as if Aceptar had been pressed, so it
        // can complete the line and save the day.
        if (Elige_Producto_Linea(this, PRODUCTO, reactiva)) Botones_ButtonClick(QStringLiteral("Aceptar"));
    } else if (indice == 1) {
        if (Elige_UM_Linea(this, PRODUCTO, UM, reactiva)) Botones_ButtonClick(QStringLiteral("Aceptar"));
    } else {
        Intercambio intercambio;
        Apila_Valor(false);
        QStringList valores;
        lisVENDEDOR lista(this);
        // Only the code is set; its name follows through Vendedor_Change. Unlike the other two
        // lists, choosing a seller does not accept the line.
        if (Elige_De_Lista(lista, valores) && !valores.isEmpty()) CODIGO_VENDEDOR->setText(valores.first().trimmed());
        Form_Activate();
    }
}

void selREGISTRO_VENTA::CONPROD_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("producto")) {
        Consulta_Producto_Linea(PRODUCTO, QStringLiteral("INVT"), DETALLE, Col_Producto, Aviso_Sin_Producto());
        return;
    }
    QAction* boton = Boton_Barra(CONPROD, QStringLiteral("Movimiento"));
    // The state of the button is checked again here, so a call that does not come from the toolbar
    // cannot open the enquiry for a pending day.
    if (clave != QLatin1String("movimiento") || !boton || !boton->isEnabled()) return;
    // The movements the authorisation generated for this branch and day.
    Consulta_Movimientos_Documento(
        this, QStringLiteral("RV"),
        {Sucursal_Actual().trimmed(), FECHA_VENTA->date().toString(QStringLiteral("yyyy-MM-dd")), QString(), QString(), QString()},
        [this] { Form_Activate(); });
}

// ---------------------------------------------------------------------------------------------
// Authorising and printing

void selREGISTRO_VENTA::Autoriza_mov()
{
    // Kept as text before anything is reloaded, for the messages and to find the day again in the
    // list.
    const QString fecha = FECHA_VENTA->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de autorizar las ventas del día: ") + fecha
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    // The cash breakdown adds up to nothing when the whole sale shows as short.
    const QString sobra = Monto(SOBRA_FALTA->text()), total = Monto(TOTAL_DET->text());
    // Turns the sign of the over or short and compares it with the sale: "-1,500.00" becomes
    // "1,500.00" and equals a sale of 1,500.00, so no cash was entered. With "-200.00" the texts
    // differ and there is no second question. A day with both at zero also asks.
    const bool sin_desglose = (sobra.startsWith(QLatin1Char('-')) ? sobra.mid(1) : QStringLiteral("-") + sobra) == total
                              || (Numero_Mostrado(sobra) == 0 && Numero_Mostrado(total) == 0);
    if (sin_desglose
        && Muestra_Confirmacion(QStringLiteral("SE DETECTO QUE PROBABLEMENTE NO HA INGRESADO EL 'DESGLOCE DE VALORES', ESTA SEGURO DE "
                                               "AUTORIZAR?"),
                                false)
               != Boton_Si)
        return;
    // The database does the whole authorisation in this one call and returns the type and number
    // of the movement it generated.
    Agrega_SQL(QStringLiteral("Select * From TMP_Autoriza_Venta("));
    Agrega_SQL(QStringLiteral("     p_codigo_empresa  => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   , p_codigo_sucursal => ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("   , p_fecha_venta     => ") + Literal_Dia() + QLatin1Char(')'));
    // On failure nothing is printed and the list is not reloaded, so the day stays on screen as it
    // was.
    if (!Abre_Consulta(QString())) {
        Muestra_Error(QStringLiteral("No se pudo autorizar las ventas para el día: ") + fecha);
        return;
    }
    QString tipo = Formatea_Campo(1).trimmed(), numero = Formatea_Campo(2).trimmed();
    // Prints the day and its movement straight after authorising. With the type already known,
    // Imprime_Mov does not have to look the movement up.
    Imprime_Mov(QStringLiteral("I"), tipo, numero);
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    // The day has just left the pending state, so it is looked for and shown again only when the
    // list includes authorised days.
    if (Autorizado->isChecked()) {
        {
            QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, fecha, 0, true, QString());
        }
        Registros_ItemClick(Registros->Seleccionado());
    }
}

// Prints the day's report and then the stock movement, if there is one. tipo and numero work both
// ways: given, they name the movement; with tipo empty they are looked up and handed back to the
// caller.
void selREGISTRO_VENTA::Imprime_Mov(const QString& destino, QString& tipo, QString& numero)
{
    QString hojas;
    // One sheet prints as "15" and several as "15 - 18", the first and last of the list; with none
    // the text is empty.
    if (NUMERO->count() == 1) hojas = NUMERO->item(0)->text().trimmed();
    else if (NUMERO->count() > 1)
        hojas = NUMERO->item(0)->text().trimmed() + QStringLiteral(" - ") + NUMERO->item(NUMERO->count() - 1)->text().trimmed();
    // The print count goes up before the report runs, so the report can already read the new
    // value. If the update fails, nothing is printed.
    Agrega_SQL(QStringLiteral("Update TMP_HOJA_CTRL_ENC"));
    Agrega_SQL(QStringLiteral("   Set CORR_IMPRESION  = COALESCE(CORR_IMPRESION,0) + 1"));
    for (const QString& linea : Condicion_Dia()) Agrega_SQL(linea);
    if (!Ejecuta_SQL(QString())) return;
    // The parameter array must be given its size before its first element is written.
    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = QStringLiteral("HOJAS='") + hojas + QLatin1Char('\'');
    const QDate dia = FECHA_VENTA->date();
    // The report selects its own data with this formula, which repeats the day's three keys. Its
    // date is built from separate numbers, as in DateTime (2024,3,5), so the user's date format
    // has no part in it.
    Ejecuta_Reporte(QStringLiteral("TMP_Venta_Dia"),
                    QStringLiteral("{TMP_HOJA_CTRL_ENC.CODIGO_EMPRESA} = ") + Literal_Empresa()
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.CODIGO_SUCURSAL} = ") + Convierte_Texto_SQL(Sucursal_Actual())
                        + QStringLiteral(" And {TMP_HOJA_CTRL_ENC.FECHA_VENTA}     = DateTime (") + QString::number(dia.year())
                        + QLatin1Char(',') + QString::number(dia.month()) + QLatin1Char(',') + QString::number(dia.day())
                        + QLatin1Char(')'),
                    QStringLiteral("Impresión de movimientos ventas diarias"), destino, QString(), QStringLiteral("V"));
    QString separador;
    const QString bodega = Extrae_Codigo(BODEGA, separador).trimmed();
    // Reached when a day is printed without its movement at hand. The reference is the branch and
    // date under type RV, within the day's warehouse; should several rows match, the last one read
    // is used.
    if (tipo.isEmpty()) {
        Agrega_SQL(QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO"));
        Agrega_SQL(QStringLiteral("     , NUMERO_MOVIMIENTO"));
        Agrega_SQL(QStringLiteral("  From IN_MOVIMIENTO_REFERENCIA"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_BODEGA   = ") + Convierte_Texto_SQL(bodega));
        Agrega_SQL(QStringLiteral("   And TIPO_REFERENCIA = 'RV'"));
        Agrega_SQL(QStringLiteral("   And REFERENCIA1     = ") + Convierte_Texto_SQL(Sucursal_Actual().trimmed()));
        Agrega_SQL(QStringLiteral("   And REFERENCIA2     = ") + Literal_Dia());
        for (const QStringList& f : Lee_Filas(QString())) {
            tipo = f.value(0).trimmed();
            numero = f.value(1).trimmed();
        }
    }
    // A day with no movement, such as one still pending, ends with the report alone.
    if (tipo.isEmpty()) return;
    Imprime_Movimiento(bodega, tipo, numero, destino);
}
