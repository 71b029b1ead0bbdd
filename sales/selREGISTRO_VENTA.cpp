/*
 * Keeps a branch's registered sales by day: a list filtered by state, and beside it the chosen
 * day's header, lines and breakdown of amounts, to be added, changed, consulted, authorised or
 * printed. The constructor builds the controls and Define_Sel fills them afterwards. A row chosen
 * in the list goes through Registros_ItemClick, which fills the header, has LeerDatos read the
 * rest and ends in Set_mantenimiento, where controls are opened or locked. Modo_Forma is the state
 * they share; an authorised day, or one that the user may not change, is brought down to
 * consulting there.
 */
#include "sales/selREGISTRO_VENTA.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "sales/selREGISTRO_VENTA_privado.h"

namespace {

// Indexed by Modo_Forma, so the order is fixed: 1 adding, 2 deleting, 3 modifying, 4 consulting.
// The empty text only fills place 0; Set_mantenimiento turns back any mode outside 1 to 4 before
// reading here.
const QString Caption_Modo_Registro[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};
// Height (twips) of the state ticks above the list: its caption and the two ticks under each other,
// so that the list can be as narrow as a small screen needs.
constexpr int Alto_Filtros = 3 * 330;
// List columns (from 1).
enum { Lis_Fecha = 1, Lis_Bodega = 2, Lis_Observaciones = 3, Lis_Estado = 4 };

// Both ends of the range count: 96 and 105 are in, 106 is not.
bool Es_Tecla_Numerica_Registro(int tecla) { return (tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal; }

}  // namespace

// Only makes and wires controls, reading no data. The private part is created before the body
// runs, because the filters, the mask label and other pieces are kept in it.
selREGISTRO_VENTA::selREGISTRO_VENTA(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selREGISTRO_VENTA"), QStringLiteral("Registro de ventas"), parent), d(std::make_unique<Privado>())
{
    // The same measures stand in sizeHint; a change here must be made there too.
    resize(Pixeles(11400), Pixeles(8400));
    Mantenimiento->setGeometry(Pixeles(3420), Pixeles(900), Pixeles(7900), Pixeles(7300));
    // Authorising and printing are opened by their own rights (Aplica_Derechos).
    Agrega_Opcion(QStringLiteral("Autorizar"), QStringLiteral("Autori&zar"), QStringLiteral("Z"))->setEnabled(false);
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp &Doc."), QStringLiteral("D"))->setEnabled(false);
    Derecho_Forma = QStringLiteral("OPE");

    // P and A are the letters kept in ESTADO_VENTA, and Cond_seleccion builds its condition from
    // the ticks made here.
    d->filtros = new FiltrosDocumento(this, {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("P"),
                                              QStringLiteral("Pnd"), QStringLiteral("1")},
                                             {QStringLiteral("Autorizado"), QStringLiteral("Autorizados"), QStringLiteral("A"),
                                              QStringLiteral("Aut"), QStringLiteral("0")}});
    d->filtros->Solo_Estados();
    d->filtros->Capa_Estados()->setDirection(QBoxLayout::TopToBottom);
    Sobre_Lista = d->filtros;
    d->filtros->lblFILTRO[0]->setText(QStringLiteral(" Estados"));
    Pendiente = d->filtros->Casilla(QStringLiteral("Pendiente"));
    Autorizado = d->filtros->Casilla(QStringLiteral("Autorizado"));
    // A tick changed by the user fills the list again at once, since the condition depends on it.
    connect(d->filtros, &FiltrosDocumento::Cambio, this, [this] { ActualizaLista(); });
    // Form_Resize lifts the filters by this same height above the list, so both must use the one
    // constant.
    Alto_Sobre_Lista = Alto_Filtros;

    Construye_Encabezado();
    Construye_Lineas();
    Construye_Desglose();
}

// Defined here and not in the header because the unique_ptr needs the whole type of Privado to
// delete it, and that type is known only after the private header is included.
selREGISTRO_VENTA::~selREGISTRO_VENTA() = default;

void selREGISTRO_VENTA::Construye_Encabezado()
{
    auto* cabecera = new QWidget(Mantenimiento);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    auto* g = new QGridLayout(cabecera);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    BODEGA = new QComboBox(cabecera);
    BODEGA->setObjectName(QStringLiteral("BODEGA"));
    FECHA_VENTA = Nueva_Fecha(cabecera, QStringLiteral("FECHA_VENTA"), false);
    d->MASK = new QLabel(QStringLiteral("(DD/MM/YYYY)"), cabecera);
    d->MASK->setObjectName(QStringLiteral("MASK0"));
    TASA = new QLineEdit(cabecera);
    TASA->setObjectName(QStringLiteral("TASA"));
    TASA->setAlignment(Qt::AlignRight);
    TASA->setMaxLength(14);
    // The rate is never typed: Set_mantenimiento keeps it disabled in all four modes, as it does
    // the state.
    TASA->setEnabled(false);
    lblTASA = Nueva_Etiqueta(cabecera, QStringLiteral("lblTASA"), QStringLiteral("Tasa a ("), TASA);
    Acumula = new QCheckBox(QStringLiteral("Acumula detalles"), cabecera);
    Acumula->setObjectName(QStringLiteral("Acumula"));
    ESTADO_VENTA = new QComboBox(cabecera);
    ESTADO_VENTA->setObjectName(QStringLiteral("ESTADO_VENTA"));
    ESTADO_VENTA->setEnabled(false);
    NUMERO = new QListWidget(cabecera);
    NUMERO->setObjectName(QStringLiteral("NUMERO"));
    NUMERO->setAccessibleName(QStringLiteral("# Hojas de control"));
    NUMERO->setToolTip(QStringLiteral("Utilice DobleClick sobre los números para agregar un nuevo correlativo de hoja"));
    NUMERO->setFixedHeight(Pixeles(870));
    NUMERO->setMaximumWidth(Pixeles(2280));
    // A list widget receives the mouse on its viewport, so the filter goes there; on the list
    // itself the right button would not be seen by eventFilter.
    NUMERO->viewport()->installEventFilter(this);
    OBS_DIA = new QLineEdit(cabecera);
    OBS_DIA->setObjectName(QStringLiteral("OBS_DIA"));
    Limita_Largo(OBS_DIA, 255);

    // Four rows, the state beside the date, so that the day fits the work area of a small screen.
    auto* lblNUMERO = Nueva_Etiqueta(cabecera, QStringLiteral("lblNUMERO"), QStringLiteral("# Hojas de control"), NUMERO);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblBODEGA"), QStringLiteral("Bodega de venta :"), BODEGA), 0, 0);
    g->addWidget(BODEGA, 0, 1, 1, 5);
    g->addWidget(lblNUMERO, 0, 6);
    // Spans rows 1 to 3 under its label, beside the date, rate and remarks, so that the taller
    // list adds no row to the header.
    g->addWidget(NUMERO, 1, 6, 3, 1);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_VENTA"), QStringLiteral("Fecha de venta :"), FECHA_VENTA), 1, 0);
    g->addWidget(FECHA_VENTA, 1, 1);
    g->addWidget(d->MASK, 1, 2);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblESTADO_VENTA"), QStringLiteral("Estado :"), ESTADO_VENTA), 1, 3);
    g->addWidget(ESTADO_VENTA, 1, 4);
    g->addWidget(lblTASA, 2, 0);
    g->addWidget(TASA, 2, 1);
    g->addWidget(Acumula, 2, 2, 1, 4);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblOBS_DIA"), QStringLiteral("Observaciones :"), OBS_DIA), 3, 0);
    g->addWidget(OBS_DIA, 3, 1, 1, 5);
    // Column 5 holds nothing of its own and takes the spare width, so the fields keep together at
    // the left and the sheet numbers at the right.
    g->setColumnStretch(5, 1);
    Agrega_Detalle(cabecera, false);

    // Unlike activated, this signal also comes when code changes the index, so Estado_Click runs
    // as well when a row of the list sets the state. Define_Sel blocks it while it fills the
    // combo.
    connect(ESTADO_VENTA, &QComboBox::currentIndexChanged, this, [this] { Estado_Click(); });
    connect(NUMERO, &QListWidget::itemDoubleClicked, this, [this] { NUMERO_DblClick(); });
}

// ---------------------------------------------------------------------------------------------
// Set-up and the list

void selREGISTRO_VENTA::Define_Sel()
{
    // The hint follows the date format in use, replacing the fixed text given when the label was
    // made.
    d->MASK->setText(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    {
        // Without the block, clearing and filling would call Estado_Click before the form is
        // ready.
        const QSignalBlocker bloqueo(ESTADO_VENTA);
        ESTADO_VENTA->clear();
        ESTADO_VENTA->addItems({QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado")});
    }
    {
        const QSignalBlocker bloqueo(BODEGA);
        BODEGA->clear();
        Agrega_SQL(QStringLiteral("Select BS.CODIGO_BODEGA"));
        Agrega_SQL(QStringLiteral("     , BO.DESCRIPCION_BODEGA"));
        Agrega_SQL(QStringLiteral("  From IN_BODEGA_SUCURSAL BS"));
        Agrega_SQL(QStringLiteral("     , IN_BODEGA          BO"));
        Agrega_SQL(QStringLiteral(" Where BS.CODIGO_EMPRESA  = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And BS.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual()));
        Agrega_SQL(QStringLiteral("   And BS.CODIGO_EMPRESA  = BO.CODIGO_EMPRESA"));
        Agrega_SQL(QStringLiteral("   And BS.CODIGO_BODEGA   = BO.CODIGO_BODEGA"));
        Agrega_SQL(QStringLiteral("   And BO.ESTADO_BODEGA   = 'A'"));
        // In code order, so that the first warehouse is always the same one.
        Agrega_SQL(QStringLiteral(" Order By 1"));
        // Runs the statement gathered by the Agrega_SQL calls above. Each item is the code, a
        // colon and the description, the form from which Form_Unload takes the code back.
        for (const QStringList& f : Lee_Filas(QString())) BODEGA->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        // The first item added becomes current by itself; this undoes it. Set_mantenimiento
        // chooses a warehouse when adding and Registros_ItemClick that of the row.
        BODEGA->setCurrentIndex(-1);
    }
    Define_Grid();
    FormaCatalogo::Define_Sel();
    d->filtros->Lee_Estados(windowTitle());
    Acumula->setChecked(Lee_Configuracion(windowTitle(), QStringLiteral("Acum"), QStringLiteral("0")).trimmed().toInt() != 0);
    // Must follow Lee_Estados: the condition is made from the ticks, which have just been given
    // their saved values.
    Condicion_Forma = Cond_seleccion();

    // The dollar's rate of today, and the register's default seller.
    Agrega_SQL(QStringLiteral("Select M.SIMBOLO, M.TASA_EQUIVALENTE_A_BASE"));
    Agrega_SQL(QStringLiteral("  From GN_PARAMETRO P"));
    Agrega_SQL(QStringLiteral("     , GN_MONEDA    M"));
    Agrega_SQL(QStringLiteral(" Where P.CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.MONEDA_DOLAR   = M.CODIGO_MONEDA"));
    if (Abre_Consulta(QString())) {
        lblTASA->setText(QStringLiteral("Tasa a (") + Formatea_Campo(1).trimmed() + QStringLiteral(") :"));
        // The rate goes into the tag of TASA and not into its text, so it can be at hand without
        // being shown as the rate of the day on screen. With no dollar currency found, the tag is
        // emptied and the label shows no symbol.
        Asigna_Tag_Control(TASA, Formatea_Campo(2));
    } else {
        lblTASA->setText(QStringLiteral("Tasa a () :"));
        Asigna_Tag_Control(TASA, QString());
    }
    // The default seller, too, is only kept in the tag; the field's text is not touched here.
    Asigna_Tag_Control(CODIGO_VENDEDOR,
                       Obtiene_Valor(QStringLiteral("Select VENDEDOR_REGISTRO From TMP_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
                           .trimmed());
    Producto_Actual.clear();
    UM_Actual.clear();
}

void selREGISTRO_VENTA::Aplica_Derechos()
{
    // Every button that changes or shows a day asks its own right: OPE adds, deletes and modifies
    // (FormaCatalogo), AUT authorises, IMP prints.
    FormaCatalogo::Aplica_Derechos();
    // Gives the button's place counted from 1 and followed by a comma: the third action, at index
    // 2, gives "3,". It is looked up at each call, so that buttons added to or moved in the bar
    // don't shift the rights onto others.
    const auto posicion = [this](const char* clave) -> QString {
        return QString::number(Opciones->actions().indexOf(Boton_Barra(Opciones, QLatin1String(clave))) + 1) + QLatin1Char(',');
    };
    Valida_Acceso(QStringLiteral("AUT"), Opciones, posicion("Autorizar"));
    Valida_Acceso(QStringLiteral("IMP"), Opciones, posicion("Listado"));
}

// The columns must be defined in the order of the Lis_ numbers, by which Registros_ItemClick and
// Estado_Seleccionado read the cells.
void selREGISTRO_VENTA::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("TMP_HOJA_CTRL_ENC");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("FECHA_VENTA"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    Define_Columna(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Bodega"), 735, 0, c, 80, 0);
    Define_Columna(QStringLiteral("OBS_DIA"), QStringLiteral("Observaciones"), 4230, 0, c, 80, 0);
    // The state is turned into the same text as the items of ESTADO_VENTA, so that the row can
    // select its item and tests on the first letter work. Whatever is not P is shown as
    // authorised.
    Define_Columna(QStringLiteral("Case ESTADO_VENTA When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End"), QStringLiteral("Estado"),
                   1180, 0, c, 15, 0);
    Orden_Lista = QStringLiteral("1");
}

// Before the filters exist the list of states is a single blank, which keeps the statement well
// formed and matches neither P nor A.
QString selREGISTRO_VENTA::Cond_seleccion()
{
    return QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ")
        + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral(" And ESTADO_VENTA in(")
        + (d->filtros ? d->filtros->Estados_SQL() : QStringLiteral("' '")) + QLatin1Char(')');
}

// Rebuilds the condition from the ticks, fills the list and goes to its first row. It must be
// called after anything that changes the state, branch or contents of the days listed.
void selREGISTRO_VENTA::ActualizaLista()
{
    Condicion_Forma = Cond_seleccion();
    {
        // Held only for the filling, so that rows coming and going do not each load a day; the
        // move to the first row comes after it is released.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    // With nothing listed, or with pending days unticked, there is no day that could be modified,
    // so the form goes to consulting.
    if (Registros->Total_Filas() == 0 || !Pendiente->isChecked()) Consulta_Registro();
}

// Gives the whole text, such as "P: Pendiente", of which callers test the first letter. With no
// rows or none selected it is empty and so passes for neither state.
QString selREGISTRO_VENTA::Estado_Seleccionado() const
{
    const ItemLista* item = Registros->Seleccionado();
    return Registros->Total_Filas() > 0 && item ? ListaRegistros::Celda(item, Lis_Estado).trimmed() : QString();
}

// Asks the database who created the day and lets the document's rights decide whether the user
// counts as its owner. No row gives true, as there is nothing to refuse.
bool selREGISTRO_VENTA::Admite_Cambio(const ItemLista* item) const
{
    if (!item) return true;
    // Reads the date in the format in which the list shows it, from the first ten characters. If
    // it can't be read, the rights are asked with an empty creator.
    const QDate fecha = QDate::fromString(ListaRegistros::Celda(item, Lis_Fecha).trimmed().left(10), Formato_Qt_Fecha());
    QString creador;
    // The day is found by company, branch and date, without the warehouse; the date travels in ISO
    // form, so the display format does not matter to the database.
    if (fecha.isValid()
        && Abre_Consulta_Parametros(QStringLiteral("Select USUARIO_CREACION From TMP_HOJA_CTRL_ENC Where CODIGO_EMPRESA = $1 "
                                                   "And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3::date"),
                                    {Empresa_Actual(), Sucursal_Actual(), fecha.toString(Qt::ISODate)}))
        creador = Formatea_Campo(1).trimmed();
    return Lee_Derechos_Documento(creador).Dueno();
}

// Loads the chosen day and settles the mode it may be seen in. An empty list clears the form,
// while a missing item with rows present leaves it untouched; both return before
// Set_mantenimiento.
void selREGISTRO_VENTA::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    auto columna = [item](int n) { return ListaRegistros::Celda(item, n).trimmed(); };
    const QDate fecha = QDate::fromString(columna(Lis_Fecha).left(10), Formato_Qt_Fecha());
    if (fecha.isValid()) FECHA_VENTA->setDate(fecha);
    Selecciona_Combo(BODEGA, columna(Lis_Bodega), true);
    OBS_DIA->setText(ListaRegistros::Celda(item, Lis_Observaciones));
    Selecciona_Combo(ESTADO_VENTA, columna(Lis_Estado), true);
    // A day being added is pending, whatever the state of the row that was clicked.
    if (Modo_Forma == 1) ESTADO_VENTA->setCurrentIndex(0);
    LeerDatos();
    // The mode is lowered before Set_mantenimiento at the end, so the controls are locked
    // accordingly. This repeats the checks of Opciones_ButtonClick because another row can be
    // chosen once deleting or modifying has begun.
    if (Modo_Forma != 4 && !columna(Lis_Estado).startsWith(QLatin1Char('P'))) {
        Muestra_Aviso(QStringLiteral("Se detectó que estas ventas ya estan autorizadas, solo puede consultarlas"));
        Modo_Forma = 4;
    } else if ((Modo_Forma == 2 || Modo_Forma == 3) && !Admite_Cambio(item)) {
        Muestra_Aviso(QStringLiteral("Se detectó que estas ventas fueron creadas por otro usuario, solo puede consultarlas"));
        Modo_Forma = 4;
    }
    Set_mantenimiento();
}

// ---------------------------------------------------------------------------------------------
// Modes

void selREGISTRO_VENTA::Habilitar()
{
    // Adding starts from a cleared form and so loads no row. The call below is needed even after
    // loading, because Registros_ItemClick returns early when the list is empty or nothing is
    // selected.
    if (Modo_Forma != 1) Registros_ItemClick(Registros->Seleccionado());
    Set_mantenimiento();
}

// Opens and locks the controls for the current mode; when adding, it also proposes warehouse and
// state and clears the form. It is called for every row loaded, so it must bear being repeated.
void selREGISTRO_VENTA::Set_mantenimiento()
{
    Exige_Mantenimiento_Visible();
    if (Modo_Forma < 1 || Modo_Forma > 4) return;
    const bool agrega = Modo_Forma == 1;
    const bool edita = agrega || Modo_Forma == 3;
    Mantenimiento->setEnabled(true);
    // Warehouse and date are open only for a new day, since the date is what finds a stored one;
    // an existing day keeps both.
    BODEGA->setEnabled(agrega);
    FECHA_VENTA->setEnabled(agrega);
    ESTADO_VENTA->setEnabled(false);
    TASA->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Acumula, OBS_DIA, CODIGO_VENDEDOR, MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO,
                                                      MNT_ANTICIPO, MNT_OTRO, PRODUCTO, UM, CANTIDAD})
        w->setEnabled(edita);
    d->entrada->Muestra_Listas(edita);
    d->CONLIS_VENDEDOR->setVisible(edita);
    // Only the quantity and the seller of a line are changed in the grid.
    Bloquea_Grid(DETALLE, !edita, QStringLiteral("2,3,4,5,6,"), QString());
    // Deleting leaves the fields locked but these buttons open; only consulting closes them.
    Botones->setEnabled(Modo_Forma != 4);
    if (agrega) {
        // The warehouse saved by Form_Unload for this branch. If it is no longer in the list, the
        // first one is proposed, and with an empty list none.
        const QString guardada = Lee_Configuracion(windowTitle(), QStringLiteral("Bodega_") + Sucursal_Actual().trimmed());
        Selecciona_Combo(BODEGA, guardada, true);
        if (BODEGA->currentIndex() < 0 && BODEGA->count() > 0) BODEGA->setCurrentIndex(0);
        ESTADO_VENTA->setCurrentIndex(0);
    }
    Mantenimiento->setTitle(Caption_Modo_Registro[Modo_Forma]);
    if (agrega) {
        Limpiar();
        FECHA_VENTA->setFocus();
    } else if (Modo_Forma == 3) {
        PRODUCTO->setFocus();
    }
}

// Stops deleting and modifying before the mode changes: first for lack of rows, then for an
// authorised day, then for another user's. What passes goes on to the base class.
void selREGISTRO_VENTA::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    // The method is also called from code, as in ActualizaLista, so a missing or disabled button
    // must be refused here and not only by the bar.
    if (!boton || !boton->isEnabled()) return;
    if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar")) {
        const QString que = clave == QLatin1String("Eliminar") ? QStringLiteral("eliminar") : QStringLiteral("modificar");
        if (!Hay_Registros(que)) return;
        if (Estado_Seleccionado().startsWith(QLatin1Char('A'))) {
            Muestra_Error(QStringLiteral("Las ventas que desea ") + que + QStringLiteral(" ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
        if (!Admite_Cambio(Registros->Seleccionado())) {
            Muestra_Error(QStringLiteral("Las ventas que desea ") + que
                          + QStringLiteral(" fueron creadas por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
    }
    FormaCatalogo::Opciones_ButtonClick(clave);
}

void selREGISTRO_VENTA::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Autorizar")) {
        if (!Hay_Registros(QStringLiteral("autorizar"))) return;
        // The selected day is taken to consulting first, so that no mode that edits is active
        // while it is authorised.
        Consulta_Registro();
        Autoriza_mov();
    } else if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        QString tipo, numero;
        Imprime_Mov(QStringLiteral("P"), tipo, numero);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys, events, layout, closing

void selREGISTRO_VENTA::Form_KeyDown(int& tecla, int shift)
{
    // Lowered for every key, so that the result of an earlier one can't swallow this one.
    Tecla_Atendida = false;
    if (Modo_Forma != 4 && Modo_Forma != 2 && Es_Tecla_Numerica_Registro(tecla)) {
        QWidget* foco = QApplication::focusWidget();
        // These fields take the digits themselves, so the key is left to them untouched. With the
        // focus anywhere else, digits go to CANTIDAD through Teclado_Numerico.
        bool propio = foco && (foco == CANTIDAD || foco == DETALLE || DETALLE->isAncestorOf(foco));
        for (QLineEdit* monto : {MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO, MNT_ANTICIPO, MNT_OTRO}) propio = propio || foco == monto;
        if (propio) return;
        QString decimales;
        Teclado_Numerico(static_cast<short>(tecla), static_cast<short>(shift), CANTIDAD, Limpiar_Cantidad, Tecla_Atendida,
                         Producto_Actual, decimales);
        // Zero tells the caller that the key has been used and must not act again.
        if (Tecla_Atendida) {
            tecla = 0;
            return;
        }
    }
    // Alt with 1 opens the product enquiry and Alt with 2 that of movements, in any mode; other
    // keys go on to the base class.
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    if (letra == QLatin1String("1") || letra == QLatin1String("2")) {
        tecla = 0;
        CONPROD_ButtonClick(letra == QLatin1String("1") ? QStringLiteral("producto") : QStringLiteral("movimiento"));
        return;
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

bool selREGISTRO_VENTA::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (objeto == NUMERO->viewport() && tipo == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton) {
        NUMERO_MouseUp_Derecho();
        return true;
    }
    // Keeps the list image beside the seller's label whenever the layout moves it. There is no
    // return here, so the label still gets its event.
    if ((tipo == QEvent::Move || tipo == QEvent::Resize) && objeto == d->lblCODIGO_VENDEDOR)
        Coloca_CONLIS(d->lblCODIGO_VENDEDOR, d->CONLIS_VENDEDOR);
    const bool vendedor = objeto == CODIGO_VENDEDOR || objeto == desVENDEDOR || objeto == d->lblCODIGO_VENDEDOR
                          || objeto == d->CONLIS_VENDEDOR;
    if (vendedor && tipo == QEvent::MouseButtonDblClick) {
        CONLIS_DblClick(2);
        return true;
    }
    if (objeto == CODIGO_VENDEDOR && tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Bit 1 is Shift: F4 opens the sellers, while Shift+F4 goes on to the base class.
        if (Codigo_Tecla_Evento(tecla) == Tecla_F4 && !(Estado_Shift_Evento(tecla) & 1)) {
            CONLIS_DblClick(2);
            return true;
        }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

// The design size, or what the list at its design width beside the whole detail needs; the work area
// trims it.
QSize selREGISTRO_VENTA::sizeHint() const { return QSize(Pixeles(11400), Pixeles(8400)).expandedTo(FormaCatalogo::sizeHint()); }

void selREGISTRO_VENTA::Form_Resize()
{
    // The base class goes first because it places the list, from which the filters take their
    // position and width.
    FormaCatalogo::Form_Resize();
    // A resize can come before the filters are made. They sit 3 * 330 = 990 twips above the list
    // and are 960 high, which leaves a gap of 30.
    if (d && d->filtros)
        d->filtros->setGeometry(Registros->x(), Registros->y() - Pixeles(Alto_Filtros), Registros->width(), Pixeles(Alto_Filtros - 30));
}

void selREGISTRO_VENTA::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(DETALLE, objectName(), true);
    QString separador;
    // Saves the warehouse showing at closing, even if it came from browsing a day, under the key
    // that Set_mantenimiento reads. With none chosen an empty code is saved.
    Guarda_Configuracion(windowTitle(), QStringLiteral("Bodega_") + Sucursal_Actual().trimmed(), Extrae_Codigo(BODEGA, separador).trimmed());
    d->filtros->Guarda_Estados(windowTitle());
    Guarda_Configuracion(windowTitle(), QStringLiteral("Acum"), Acumula->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
