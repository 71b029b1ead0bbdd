/*
 * Builds and drives the till's invoice screen: a filtered list of the branch's orders and
 * invoices, the header, customer and line fields of one transaction, and the command bar that
 * works on them. The constructor creates and connects the widgets, Define_Sel then reads the
 * store's parameters and the remembered settings, and from there Modo_Forma decides through
 * Set_mantenimiento what can be typed. The filters and the series become an SQL condition in
 * Cond_seleccion, which ActualizaLista uses to fill Registros. Commands arrive by key in
 * Opciones_ButtonClick, which tests rights, rows and the state of the selected row before handing
 * over to the invoicing, annulment or base class methods. Longer statements are gathered line by
 * line with Agrega_SQL and run by passing an empty string to Abre_Consulta or Lee_Filas, so each
 * must be run before the next one is begun.
 */
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_CLIENTE_OMISION.h"
#include "pos/FUN_PV_PRODUCTO.h"
#include "pos/conPRODUCTO_PV.h"
#include "pos/frmMenu.h"
#include "pos/sale/ListasValores_PV.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

using KVL_PV::frmMenu_PV;

namespace {

// Indexed by Modo_Forma: 1 adds, 2 deletes, 3 modifies, 4 consults. Entry 0 only fills the place
// of "no mode", and Set_mantenimiento turns away anything outside 1 to 4 before it indexes here.
const QString Caption_Modo[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};

// Null both when there is no main window and when it is of another class, so callers test the
// result before using it.
frmMenu_PV* Menu_PV() { return Forma_Principal ? dynamic_cast<frmMenu_PV*>(Forma_Principal) : nullptr; }

// The switches of the till, asked of KVL_PV's main window (which writes them back) or, under
// another main window, read as it reads them.
bool Habilita_Fecha()
{
    if (frmMenu_PV* menu = Menu_PV()) return menu->Habilita_Fecha();
    return Lee_Opcion_PV(Opcion_PV::HFF);
}

bool Reimprime_Factura()
{
    if (frmMenu_PV* menu = Menu_PV()) return menu->Reimprime_Factura();
    return Lee_Opcion_PV(Opcion_PV::RIF);
}

// Aplica_Derechos calls it without a form and Form_Unload with this form's name. Under another
// main window it does nothing.
void Bloquea_EMPPDV(const QString& forma = {})
{
    if (frmMenu_PV* menu = Menu_PV()) menu->Bloquea_EMPPDV(forma);
}

}  // namespace

selPV_FACTURA::selPV_FACTURA(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selPV_FACTURA"), QStringLiteral("Facturas"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(11760), Pixeles(7935));
    // The store user's rights open the keys (Aplica_Derechos).
    Derecho_Forma.clear();
    // The first argument is the key by which Opciones_ButtonClick and Aplica_Derechos find the
    // command. A caption can change freely, but a changed key must be changed in those methods
    // too.
    Agrega_Opcion(QStringLiteral("Factura"), QStringLiteral("(&i)Factura"), QStringLiteral("I"));
    Agrega_Opcion(QStringLiteral("Anular"), QStringLiteral("(&x)Anula"), QStringLiteral("X"));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("(&y)ReImp."), QStringLiteral("Y"));
    Agrega_Opcion(QStringLiteral("Recibo"), QStringLiteral("(&z)Recibo"), QStringLiteral("Z"));
    Agrega_Opcion(QStringLiteral("Transacciones"), QStringLiteral("(&w)Trans."), QStringLiteral("W"));
    // The whole bar with its captions is wider than a 1024x768 screen gives: there the browsing and
    // maintenance commands every form has show their pictures only, the till's own keep theirs.
    Leyendas_Si_Caben(Opciones, {QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"),
                                 QStringLiteral("Ultimo"), QStringLiteral("Agregar"), QStringLiteral("Eliminar"),
                                 QStringLiteral("Modificar"), QStringLiteral("Consultar")});

    // The letters P, F and X are the values of ESTADO_FACTURA in the database, the same ones the
    // list's state column and Estado_Seleccionado work with.
    Filtros = new FiltrosDocumento(this, {{QStringLiteral("Pedido"), QStringLiteral("Pedido"), QStringLiteral("P"), QStringLiteral("Pedi"),
                                           QStringLiteral("1")},
                                          {QStringLiteral("Facturado"), QStringLiteral("Facturado"), QStringLiteral("F"),
                                           QStringLiteral("Fact"), QStringLiteral("0")},
                                          {QStringLiteral("Anulado"), QStringLiteral("Anulado"), QStringLiteral("X"), QStringLiteral("Anul"),
                                           QStringLiteral("0")}});
    Pedido = Filtros->Casilla(QStringLiteral("Pedido"));
    Facturado = Filtros->Casilla(QStringLiteral("Facturado"));
    Anulado = Filtros->Casilla(QStringLiteral("Anulado"));
    FECHA_I = Filtros->FECHA_I;
    FECHA_F = Filtros->FECHA_F;
    SERIE = new QComboBox(Filtros);
    SERIE->setObjectName(QStringLiteral("SERIE"));
    SERIE->setMinimumContentsLength(20);
    NUM_FACTURA = new QLineEdit(Filtros);
    NUM_FACTURA->setObjectName(QStringLiteral("NUM_FACTURA"));
    Limita_Largo(NUM_FACTURA, 10);
    lblNUM_FACTURA = Nueva_Etiqueta(Filtros, QStringLiteral("lblNUM_FACTURA"), QStringLiteral("# Factura "), NUM_FACTURA);
    Filtros->Capa_Estados()->addStretch();
    Filtros->Capa_Estados()->addWidget(Nueva_Etiqueta(Filtros, QStringLiteral("lblSERIE"), QStringLiteral("Serie "), SERIE));
    Filtros->Capa_Estados()->addWidget(SERIE, 1);
    Filtros->Capa_Estados()->addWidget(lblNUM_FACTURA);
    Filtros->Capa_Estados()->addWidget(NUM_FACTURA);
    // The invoice number stays hidden until SERIE_Click finds a series whose numbers are typed by
    // hand.
    lblNUM_FACTURA->setVisible(false);
    NUM_FACTURA->setVisible(false);
    connect(Filtros, &FiltrosDocumento::Cambio, this, [this] { ActualizaLista(); });
    // The handler reads the combo itself and ignores the index sent. Llena_Combos blocks the
    // combo's signals while it fills it, so only a real choice, by the user or by the remembered
    // setting, gets here.
    connect(SERIE, &QComboBox::currentIndexChanged, this, [this] { SERIE_Click(); });

    Construye_Encabezado();
    Construye_Pestanas();
    // Tab crosses the header as it is seen and goes on from the seller into the tab in view: the
    // customer's fields when an order is entered, the goods' when one is changed (hidden ones are
    // passed over); the tab bar only after them.
    QWidget* anterior = SECUENCIA_INGRESO;
    for (QWidget* w : std::initializer_list<QWidget*>{FECHA_FACTURA, ESTADO_FACTURA, CODIGO_VENDEDOR, NIT_CLIENTE, CODIGO_CLIENTE,
                                                      NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE, CODIGO_NIVEL_PRECIO, PRODUCTO,
                                                      UM, CANTIDAD, DETALLE}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    Conecta_Cliente();
    Conecta_Lineas();
    MONTO_TOTAL = Agrega_Pie_Total(Mantenimiento, Botones);
    // The entry fields' pick lists, by double click or F4.
    auto* listas = new ListasValores_PV(this, {CODIGO_VENDEDOR, NIT_CLIENTE, CODIGO_CLIENTE, PRODUCTO, UM, CODIGO_UM, CODIGO_PRODUCTO},
                                        [this] { Botones_ButtonClick(QStringLiteral("Aceptar")); }, [this] { Form_Activate(); });
    // The number is that of the field's label in etiquetas_lista and of its picture in CONLIS, not
    // its place in the list of fields above, where the N.I.T. comes before the customer's code.
    // These calls must follow the building of the header and tabs, since Construye_Encabezado is
    // what fills entry 0 of both arrays.
    listas->Asocia(0, CODIGO_VENDEDOR, {d->etiquetas_lista[0], desVENDEDOR, CONLIS[0]});
    listas->Asocia(1, CODIGO_CLIENTE, {d->etiquetas_lista[1], desCLIENTE, CONLIS[1]});
    listas->Asocia(2, NIT_CLIENTE, {d->etiquetas_lista[2], CONLIS[2]});
    listas->Asocia(3, PRODUCTO, {d->etiquetas_lista[3], desPRODUCTO, CONLIS[3]});
    listas->Asocia(4, UM, {d->etiquetas_lista[4], CONLIS[4]});
    listas->Asocia(5, CODIGO_UM, {d->etiquetas_lista[5], CONLIS[5]});
    // The total is white on dark grey.
    MONTO_TOTAL->setAutoFillBackground(true);
    QPalette paleta = MONTO_TOTAL->palette();
    paleta.setColor(QPalette::Window, Convierte_Color_Grid(Color_Sombra_Boton));
    paleta.setColor(QPalette::WindowText, Qt::white);
    MONTO_TOTAL->setPalette(paleta);
    Conecta_Facturacion();
}

// Defined here and not in the header because destroying d needs the full definition of Privado.
selPV_FACTURA::~selPV_FACTURA() = default;

// The section under which the state filters and the chosen series are remembered. The leading
// space and the object's name are part of it, so changing either makes the stored settings
// unreachable.
QString selPV_FACTURA::Seccion() const { return QStringLiteral(" Facturas (") + objectName() + QLatin1Char(')'); }

// Already quoted for SQL: it is joined to statements as it stands and must not be quoted again.
// Where the plain branch code is needed, as in the settings' names, Sucursal_Actual is used
// instead.
QString selPV_FACTURA::Literal_Sucursal() const
{
    return Convierte_Texto_SQL(Sucursal_Actual().trimmed());
}

void selPV_FACTURA::Construye_Encabezado()
{
    auto* cabecera = new QWidget(Mantenimiento);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    auto* g = new QGridLayout(cabecera);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    SECUENCIA_INGRESO = Nueva_Etiqueta_Valor(cabecera, QStringLiteral("SECUENCIA_INGRESO"), Qt::AlignRight | Qt::AlignVCenter);
    // A label takes no focus by default. This one is the first link of the tab order set in the
    // constructor.
    SECUENCIA_INGRESO->setFocusPolicy(Qt::StrongFocus);
    lblSECUENCIA_INGRESO = Nueva_Etiqueta(cabecera, QStringLiteral("lblSECUENCIA_INGRESO"), QStringLiteral("Correlativo :"), SECUENCIA_INGRESO);
    FECHA_FACTURA = Nueva_Fecha(cabecera, QStringLiteral("FECHA_FACTURA"), false);
    MASK0 = new QLabel(QStringLiteral("(DD/MM/YYYY)"), cabecera);
    MASK0->setObjectName(QStringLiteral("MASK0"));
    ESTADO_FACTURA = new QComboBox(cabecera);
    ESTADO_FACTURA->setObjectName(QStringLiteral("ESTADO_FACTURA"));
    // The state is only shown here: Set_mantenimiento disables the combo again in every mode, and
    // the commands are what change a document's state.
    ESTADO_FACTURA->setEnabled(false);
    lblESTADO_FACTURA = Nueva_Etiqueta(cabecera, QStringLiteral("lblESTADO_FACTURA"), QStringLiteral("Estado :"), ESTADO_FACTURA);
    CODIGO_VENDEDOR = new QLineEdit(cabecera);
    CODIGO_VENDEDOR->setObjectName(QStringLiteral("CODIGO_VENDEDOR"));
    Limita_Largo(CODIGO_VENDEDOR, 5);
    Teclea_Mayusculas(CODIGO_VENDEDOR, true);
    desVENDEDOR = new QLabel(cabecera);
    desVENDEDOR->setObjectName(QStringLiteral("desVENDEDOR"));
    lblCODIGO_VENDEDOR = Nueva_Etiqueta(cabecera, QStringLiteral("lblCODIGO_VENDEDOR"), QStringLiteral("Vendedor :"), CODIGO_VENDEDOR);
    lblCODIGO_VENDEDOR->setContentsMargins(0, 0, 14, 0);
    lblCODIGO_VENDEDOR->installEventFilter(this);
    CONLIS[0] = Nueva_Imagen_Lista(cabecera, 0);
    d->etiquetas_lista[0] = lblCODIGO_VENDEDOR;
    CONPROD = new QToolBar(cabecera);
    CONPROD->setObjectName(QStringLiteral("CONPROD"));
    QAction* producto = Agrega_Boton(CONPROD, QStringLiteral("Producto"), QStringLiteral("Producto"));
    producto->setToolTip(QStringLiteral("Consulta detallada del producto"));
    connect(CONPROD, &QToolBar::actionTriggered, this, [this] { CONPROD_ButtonClick(); });

    g->addWidget(lblSECUENCIA_INGRESO, 0, 0);
    g->addWidget(SECUENCIA_INGRESO, 0, 1);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_FACTURA"), QStringLiteral("Fecha transacción :"), FECHA_FACTURA), 0, 2);
    g->addWidget(FECHA_FACTURA, 0, 3);
    g->addWidget(MASK0, 0, 4);
    g->addWidget(lblESTADO_FACTURA, 0, 6);
    g->addWidget(ESTADO_FACTURA, 0, 7);
    g->addWidget(lblCODIGO_VENDEDOR, 1, 0);
    g->addWidget(CODIGO_VENDEDOR, 1, 1);
    g->addWidget(desVENDEDOR, 1, 2, 1, 5);
    g->addWidget(CONPROD, 1, 7);
    g->setColumnStretch(5, 1);
    Agrega_Detalle(cabecera, false);
    // textChanged fires for setText as well as for typing, so the seller's name also follows the
    // code that Limpiar puts in or clears. The price is one query for each character typed.
    connect(CODIGO_VENDEDOR, &QLineEdit::textChanged, this, [this] {
        desVENDEDOR->setText(Obtiene_Valor(QStringLiteral("Select NOMBRE_VENDEDOR From PV_VENDEDOR Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                           + QStringLiteral(" And CODIGO_VENDEDOR = ") + Convierte_Texto_SQL(CODIGO_VENDEDOR->text().trimmed())));
    });
}

// ---------------------------------------------------------------------------------------------
// Set-up

void selPV_FACTURA::Define_Sel()
{
    // While this is set, changes to the filters and the series do not refill the list. Dates,
    // states and series are all put in place below, and the list would otherwise be read several
    // times with half the filters set.
    Filtros->Suspende_Refresco = true;
    // Pictures are given by the button's position in the bar, not by its key, so a command added
    // or moved in the constructor shifts these numbers.
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM5"));
    Asigna_Imagen_Boton(Opciones, 12, QStringLiteral("CUSTOM6"));
    Asigna_Imagen_Boton(Opciones, 14, QStringLiteral("CUSTOM7"));
    Asigna_Imagen_Boton(Opciones, 15, QStringLiteral("REPORT"));
    Asigna_Imagenes(CONPROD, 24);
    Asigna_Imagen_Boton(CONPROD, 1, QStringLiteral("CUSTOM8"));
    Lee_Cliente_Omision_PV();
    // The columns are read below by position, counted from 1, so the order of this Select must
    // agree with Texto(1) to Texto(4).
    Agrega_SQL(QStringLiteral("Select PORCENTAJE_IMPUESTO"));
    Agrega_SQL(QStringLiteral("     , LOCALTIMESTAMP::date"));
    Agrega_SQL(QStringLiteral("     , MONEDA_DOLAR"));
    Agrega_SQL(QStringLiteral("     , UNIDAD_MEDIDA_ST"));
    Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // If the company has no parameter row the dates, rate and unit keep what they had.
    // Moneda_Dolar has to be known before Llena_Combos runs, because it passes it on to
    // Llena_Monedas.
    if (Abre_Consulta(QString())) {
        const QString iva = Texto_Porcentaje(Resultado_BD().Texto(1));
        const QString hoy = Resultado_BD().Texto(2);
        Moneda_Dolar = Resultado_BD().Texto(3).trimmed();
        const QString unidad = Resultado_BD().Texto(4);
        for (QLabel* lbl : Monedas->PORCENTAJE_IVA) lbl->setText(iva);
        Asigna_Fecha(FECHA_I, hoy);
        Asigna_Fecha(FECHA_F, hoy);
        CST->setText(unidad);
    }
    // Restores the state boxes that Form_Unload saved under the same section.
    Filtros->Lee_Estados(Seccion());
    FormaCatalogo::Define_Sel();
    // The hint follows the date format in use: dd/MM/yyyy is shown as (DD/MM/YYYY).
    const QString mascara = QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")");
    MASK0->setText(mascara);
    Filtros->lblFILTRO[2]->setText(QStringLiteral("Al ") + mascara);
    Define_Grid();
    Limpia_totales();
    Pagos->Configura_OtrosPagos();
    // Built only now, when dates, states and series have their opening values, and before the
    // filters are allowed to refresh the list again.
    Condicion_Forma = Cond_seleccion();
    Filtros->Suspende_Refresco = false;
}

void selPV_FACTURA::Datos_seleccion()
{
    // The two tables are joined by the condition in Cond_seleccion. Used without it, this list
    // would pair each document with each seller.
    Tabla_Forma = QStringLiteral("PV_FACTURA_ENC, PV_VENDEDOR");
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), t = QStringLiteral("T"), n = QStringLiteral("N");
    // The order of the columns matters: Estado_Seleccionado reads the state from the seventh, so a
    // column put in before it must be matched there.
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.SECUENCIA_INGRESO"), QStringLiteral("Corr."), 810, 0, n, 10, 0);
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.NUMERO_FACTURA"), QStringLiteral("Factura"), 810, 0, t, 10, 0);
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.FECHA_FACTURA"), QStringLiteral("Fecha"), 1080, 0, t, 10, 0);
    Define_Columna(QStringLiteral("Rtrim(PV_FACTURA_ENC.NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1200, 0, t, 10, 0);
    // The code is padded to 10 places so that it sorts as a number even though it is text: 95
    // comes before 123, where unpadded text would put 123 first.
    Define_Columna(QStringLiteral("lpad(PV_FACTURA_ENC.CODIGO_CLIENTE::text, 10) || ': ' || PV_FACTURA_ENC.NOMBRE_FACTURA"),
                   QStringLiteral("Cliente"), 3050, 0, c, 86, 0);
    Define_Columna(QStringLiteral("Rtrim(PV_VENDEDOR.CODIGO_VENDEDOR) || ': ' || PV_VENDEDOR.NOMBRE_VENDEDOR"), QStringLiteral("Vendedor"), 3050,
                   0, c, 86, 0);
    // The text must begin with the state's letter, because Estado_Seleccionado keeps only the
    // first character.
    Define_Columna(QStringLiteral("Case PV_FACTURA_ENC.ESTADO_FACTURA When 'P' Then 'P: Pedido' When 'F' Then 'F: Facturado' Else 'X: Anulado' End"),
                   QStringLiteral("Estado"), 2025, 0, c, 11, 0);
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, c, 5, 0);
    Define_Columna(QStringLiteral("PV_FACTURA_ENC.MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, n, 15, 2);
    Orden_Lista = QStringLiteral("1");
}

QString selPV_FACTURA::Cond_seleccion()
{
    // Without a series chosen (a branch without series, or a remembered one gone) the orders are
    // still listed: a saved order must be found again to be shown.
    const QString serie = SERIE->currentIndex() < 0 ? QString() : Convierte_Texto_SQL(Codigo_Item(SERIE->currentText()));
    // The end date carries 23:59:59 so that documents made during the last day are included; with
    // the same day in both boxes, the whole of that day is listed. With series A chosen, an
    // order's null series becomes A and passes, while an invoice of series B compares B with A and
    // drops out. The join to PV_VENDEDOR is an inner one, so a document is listed only if its
    // seller exists in the same company.
    return QStringLiteral("PV_FACTURA_ENC.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And PV_FACTURA_ENC.CODIGO_SUCURSAL = ") + Literal_Sucursal()
        + QStringLiteral(" And PV_FACTURA_ENC.ESTADO_FACTURA in(") + Filtros->Estados_SQL() + QLatin1Char(')')
        + QStringLiteral(" And PV_FACTURA_ENC.CODIGO_EMPRESA  = PV_VENDEDOR.CODIGO_EMPRESA"
                         " And PV_FACTURA_ENC.CODIGO_VENDEDOR = PV_VENDEDOR.CODIGO_VENDEDOR"
                         " And PV_FACTURA_ENC.FECHA_FACTURA Between ")
        + Literal_Fecha(FECHA_I) + QStringLiteral(" And ") + Convierte_Texto_SQL(Texto_Fecha(FECHA_F) + QStringLiteral(" 23:59:59"), true, true)
        // An order has no series and is listed under every series; an invoice only under its own.
        + (serie.isEmpty() ? QStringLiteral(" And PV_FACTURA_ENC.CODIGO_SERIE Is Null")
                           : QStringLiteral(" And COALESCE(PV_FACTURA_ENC.CODIGO_SERIE, ") + serie + QStringLiteral(") = ") + serie);
}

void selPV_FACTURA::Llena_Combos()
{
    // Fills a combo with "code: description" items, the form that Codigo_Item takes apart again.
    // With vacio the first item is blank and is chosen, so the field can be left empty; otherwise
    // nothing is chosen. Signals are blocked so that clearing and filling do not run the combo's
    // handlers.
    auto llena = [](QComboBox* combo, const QString& consulta, bool vacio) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        if (vacio) combo->addItem(QString());
        for (const QStringList& f : Lee_Filas(consulta)) combo->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        combo->setCurrentIndex(vacio ? 0 : -1);
    };
    {
        const QSignalBlocker bloqueo(ESTADO_FACTURA);
        ESTADO_FACTURA->clear();
        // P must stay first: Limpiar and Set_mantenimiento choose index 0 for a new transaction.
        ESTADO_FACTURA->addItems({QStringLiteral("P: Pedido"), QStringLiteral("F: Facturada"), QStringLiteral("X: Anulada")});
    }
    llena(CODIGO_NIVEL_PRECIO,
          QStringLiteral("Select CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO From PV_NIVEL_PRECIO Where CODIGO_EMPRESA = ") + Literal_Empresa(),
          false);
    Monedas->Llena_Monedas(Moneda_Dolar);
    llena(CODIGO_BODEGA,
          QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From PV_BODEGA Where CODIGO_EMPRESA = ") + Literal_Empresa()
              + QStringLiteral(" And BODEGA_DEL_PUNTO = 1"),
          true);
    // The series the branch's points of sale number, this till's own first (the one the screen
    // starts on when none is remembered), and every series the store has invoices in, so that
    // those of a series handed over to another till or to the office are still listed, reprinted
    // and annulled here. Invoicing asks the database whether the chosen one is a till's. The
    // store's series are walked on the invoices' number index, one probe a series.
    const QString empresa = Literal_Empresa();
    const QString sucursal_sql = Literal_Sucursal();
    // Each step looks for the smallest series above the last one found. With invoices in A, B and
    // D it yields A, B, D and then a null, from which the recursion goes no further; the null row
    // is filtered out below. A store without invoices yields only the null.
    Agrega_SQL(QStringLiteral("With Recursive F (CODIGO_SERIE) As ("));
    Agrega_SQL(QStringLiteral("     Select Min(CODIGO_SERIE) From PV_FACTURA_ENC Where CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And CODIGO_SUCURSAL = ") + sucursal_sql);
    Agrega_SQL(QStringLiteral("     Union All"));
    Agrega_SQL(QStringLiteral("     Select (Select Min(E.CODIGO_SERIE) From PV_FACTURA_ENC E Where E.CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And E.CODIGO_SUCURSAL = ") + sucursal_sql + QStringLiteral(" And E.CODIGO_SERIE > F.CODIGO_SERIE)"));
    Agrega_SQL(QStringLiteral("       From F Where F.CODIGO_SERIE Is Not Null)"));
    Agrega_SQL(QStringLiteral("Select X.CODIGO_SERIE, Coalesce(S.DESCRIPCION_SERIE, '')"));
    Agrega_SQL(QStringLiteral("  From (Select P.CODIGO_SERIE From PV_PUNTO_VENTA P Where P.CODIGO_EMPRESA = ") + empresa
               + QStringLiteral(" And P.CODIGO_SUCURSAL = ") + sucursal_sql);
    // Union, not Union All: a series that belongs to a till and also has invoices must appear
    // once.
    Agrega_SQL(QStringLiteral("        Union Select F.CODIGO_SERIE From F Where F.CODIGO_SERIE Is Not Null) X"));
    // A left join, so that a series no longer described in PV_SERIE still appears, with a blank
    // description.
    Agrega_SQL(QStringLiteral("  Left Join PV_SERIE S On S.CODIGO_EMPRESA = ") + empresa + QStringLiteral(" And S.CODIGO_SUCURSAL = ")
               + sucursal_sql + QStringLiteral(" And S.CODIGO_SERIE = X.CODIGO_SERIE"));
    // The comparison is false for this till's own series, and false sorts before true. If the
    // branch has A, B and C and the till numbers B, the order is B, A, C.
    Agrega_SQL(QStringLiteral(" Order By X.CODIGO_SERIE <> Coalesce((Select P.CODIGO_SERIE From PV_PUNTO_VENTA P"));
    Agrega_SQL(QStringLiteral("                                     Where P.CODIGO_EMPRESA = ") + empresa + QStringLiteral(" And P.CODIGO_SUCURSAL = ")
               + sucursal_sql);
    Agrega_SQL(QStringLiteral("                                       And P.CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(Punto_Venta_Actual())
               + QStringLiteral("), ''), X.CODIGO_SERIE"));
    const auto series = Lee_Filas(QString());
    {
        const QSignalBlocker bloqueo(SERIE);
        SERIE->clear();
        Asigna_Tag_Control(SERIE, QString());
        for (const QStringList& f : series) SERIE->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        SERIE->setCurrentIndex(-1);
    }
    // With no series the combo stays unchosen and Cond_seleccion lists orders only.
    if (series.isEmpty()) return;
    // The first series, this till's own when it has one, is kept in the tag as the value to use
    // when none is remembered for the branch.
    Asigna_Tag_Control(SERIE, series.front().value(0).trimmed());
    const QString sucursal = Sucursal_Actual().trimmed();
    // Done after the signal block has ended, so that the choice runs SERIE_Click, which decides
    // whether the invoice number is shown.
    Selecciona_Codigo(SERIE, Lee_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, Tag_Control(SERIE)));
}

void selPV_FACTURA::SERIE_Click()
{
    // Nothing chosen: the remembered series must not be overwritten with an empty one.
    if (SERIE->currentIndex() < 0) return;
    const QString serie = Codigo_Item(SERIE->currentText());
    // A number typed for the previous series does not belong to this one.
    NUM_FACTURA->clear();
    // Only type M opens the box for a typed number. Any other type, or a series without a row in
    // PV_SERIE, keeps it hidden.
    const bool manual = Obtiene_Valor(QStringLiteral("Select TIPO_CORRELATIVO From PV_SERIE Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                      + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal() + QStringLiteral(" And CODIGO_SERIE = ")
                                      + Convierte_Texto_SQL(serie))
                            .trimmed()
        == QLatin1String("M");
    NUM_FACTURA->setVisible(manual);
    lblNUM_FACTURA->setVisible(manual);
    // While the screen is still opening it is not visible, and the focus is left where the opening
    // puts it.
    if (manual && isVisible()) NUM_FACTURA->setFocus();
    const QString sucursal = Sucursal_Actual().trimmed();
    // Remembered per branch: branch 01 writes SERIE_01, so changing branch does not bring along a
    // series the other one lacks.
    Guarda_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, serie);
    Form_Resize();
    // The opening chooses the remembered series before the list is first filled.
    if (!Filtros->Suspende_Refresco && SERIE->isVisible()) ActualizaLista();
}

void selPV_FACTURA::ActualizaLista()
{
    Condicion_Forma = Cond_seleccion();
    {
        // Filling the list must not act as if the user were picking rows. The block ends with this
        // scope, before the first row is chosen below.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    // Goes through the same path as the user's key, which also makes the customer's discount
    // read-only again.
    Opciones_ButtonClick(QStringLiteral("Primero"));
    if (Registros->Total_Filas() == 0 || !Pedido->isChecked()) Consulta_Registro();
}

void selPV_FACTURA::Aplica_Derechos()
{
    Bloquea_EMPPDV();
    // Without a store user's row the keys keep their state: all of them open.
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"}) Boton_Barra(Opciones, QLatin1String(clave))->setEnabled(true);
    Agrega_SQL(QStringLiteral("Select PERMITE_PED, PERMITE_FAC"));
    Agrega_SQL(QStringLiteral("  From PV_USUARIO"));
    Agrega_SQL(QStringLiteral(" Where USUARIO     = session_user"));
    if (Abre_Consulta(QString())) {
        // Only a value of 1 grants the right; text that is not a number converts to 0 and refuses
        // it.
        const bool pedidos = Resultado_BD().Texto(1).trimmed().toInt() == 1;
        const bool facturas = Resultado_BD().Texto(2).trimmed().toInt() == 1;
        // The order right covers entering, deleting, changing and receipts; the invoice right
        // covers invoicing, annulling and reprinting. A user with 1 and 0 can take orders but not
        // invoice them.
        for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Recibo"}) Boton_Barra(Opciones, QLatin1String(clave))->setEnabled(pedidos);
        for (const char* clave : {"Factura", "Anular", "Listado"}) Boton_Barra(Opciones, QLatin1String(clave))->setEnabled(facturas);
    }
    // Two separate conditions: the till's switch decides whether the reprint key is seen, the
    // user's right above whether it is enabled.
    Boton_Barra(Opciones, QStringLiteral("Listado"))->setVisible(Reimprime_Factura());
}

// ---------------------------------------------------------------------------------------------
// Modes

void selPV_FACTURA::Habilitar() { Habilita_Por_Fila([this] { Set_mantenimiento(); }); }

void selPV_FACTURA::Set_mantenimiento()
{
    Exige_Mantenimiento_Visible();
    // Outside these modes the fields stay as they are, and Caption_Modo below has no entry past 4.
    if (Modo_Forma < 1 || Modo_Forma > 4) return;
    // Deletion (2) locks the fields like consultation (4) but leaves Botones enabled further down,
    // since it still has to be confirmed or cancelled.
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    Mantenimiento->setEnabled(true);
    lblSECUENCIA_INGRESO->setText(Modo_Forma == 1 ? QStringLiteral("Sig. Correlativo :") : QStringLiteral("Correlativo :"));
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_VENDEDOR, CODIGO_CLIENTE, PRODUCTO, UM, CANTIDAD, NIT_CLIENTE, NOMBRE_FACTURA,
                                                       DIRECCION_FACTURA, TELEFONO_CLIENTE, CODIGO_DESCUENTO, Monedas->CODIGO_MONEDA,
                                                       CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM, RESERVA_UM, frmINTEGRACION->MONTO_EFECTIVO,
                                                       INPUT_TC})
        w->setEnabled(edita);
    OBSERVACION_FACTURA->setReadOnly(!edita);
    CONLIS[0]->setVisible(edita);
    // The date needs both an editing mode and the till's switch that allows changing it.
    FECHA_FACTURA->setEnabled(edita && Habilita_Fecha());
    ESTADO_FACTURA->setEnabled(false);
    if (Modo_Forma == 1) ESTADO_FACTURA->setCurrentIndex(0);
    {
        // Reservation, payments and goods taken back belong to a stored order. Closing the tab in
        // view moves the tabs to another one: that is no visit of the user's.
        const QSignalBlocker bloqueo(FAC_FACTURA_PV);
        for (int pagina : {6, 7, 8}) FAC_FACTURA_PV->setTabEnabled(pagina, Modo_Forma != 1);
    }
    const bool bloquea = !edita;
    Pagos->Habilita(Modo_Forma);
    Bloquea_Grid(DETALLE, bloquea, QStringLiteral("2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"), QString());
    Bloquea_Grid(RESERVA, bloquea, QStringLiteral("1,2,3,4,5"), QString());
    Bloquea_Grid(DEVOLUCION, bloquea, QStringLiteral("2,5,7"), QString());
    // Botones_ButtonClick tests this state, so in consultation neither Aceptar nor Cancelar does
    // anything, however it is called.
    Botones->setEnabled(Modo_Forma != 4);
    Mantenimiento->setTitle(Caption_Modo[Modo_Forma]);
    if (Modo_Forma == 1) {
        // Must run before the focus is chosen: it fills in the seller tied to the login. If it
        // finds one, typing starts at the N.I.T., otherwise at the seller.
        Limpiar();
        Muestra_Tab(1);
        if (CODIGO_VENDEDOR->text().trimmed().isEmpty()) CODIGO_VENDEDOR->setFocus();
        else NIT_CLIENTE->setFocus();
    } else if (Modo_Forma == 3 && !Ir_A_Reserva) {
        // Only without Ir_A_Reserva; when that is set, the tab and the focus are left to whoever
        // asked for the reservation.
        Muestra_Tab(0);
        PRODUCTO->setFocus();
    }
}

void selPV_FACTURA::Limpiar()
{
    SECUENCIA_INGRESO->clear();
    // The creation date below is copied from this field, so the server's date has to be in it
    // first.
    Asigna_Fecha_Servidor(FECHA_FACTURA);
    ESTADO_FACTURA->setCurrentIndex(0);
    FECHA_CREACION->setText(Formatea_Fecha_Usuario(FECHA_FACTURA->date()));
    USUARIO_CREACION->setText(Obtiene_Valor(QStringLiteral("Select session_user")).trimmed());
    USUARIO_CANCELO->clear();
    FECHA_CANCELO->clear();
    VALOR_MOTIVO->clear();
    OBS_CANCELACION->clear();
    // Only a new transaction proposes the seller tied to the login; in the other modes the code is
    // emptied.
    CODIGO_VENDEDOR->setText(Modo_Forma == 1 ? Obtiene_Valor(QStringLiteral("Select CODIGO_VENDEDOR From PV_VENDEDOR Where USUARIO = session_user"
                                                                            " and CODIGO_EMPRESA = ")
                                                             + Literal_Empresa())
                                                   .trimmed()
                                             : QString());
    // The previous value is restored rather than false, so that a caller that had already raised
    // the flag does not find it lowered.
    const bool antes = Leyendo_Datos;
    Leyendo_Datos = true;
    for (QLineEdit* caja : {CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE}) {
        caja->clear();
        // The tag is a second value kept with the box; left behind, it would carry something of
        // the previous customer into the new transaction.
        Asigna_Tag_Control(caja, QString());
    }
    desCLIENTE->clear();
    Leyendo_Datos = antes;
    CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    Monedas->CODIGO_MONEDA->setCurrentIndex(-1);
    DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
    DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    CODIGO_DESCUENTO->clear();
    Asigna_Tag_Control(CODIGO_DESCUENTO, QString());
    ESTADO_DISP->clear();
    for (QLabel* lbl : DESCRIPCION) lbl->clear();
    Limpiar_Det();
    DETALLE->Asigna_MaxRows(0);
    // Goes with the removal of the rows above: what sumada_ holds must not outlive the lines it
    // came from.
    sumada_.Olvida();
    OBSERVACION_FACTURA->clear();
    frmINTEGRACION->MONTO_EFECTIVO->setText(QStringLiteral("0.00"));
    for (QLabel* lbl : {frmINTEGRACION->MONTO_CHEQUE, frmINTEGRACION->MONTO_TC, frmINTEGRACION->MONTO_OTROS, frmINTEGRACION->MONTO_DEVOLUCION})
        lbl->setText(QStringLiteral("0.00"));
    Limpia_totales();
    // A new transaction takes the store's rate as it is now, whatever the transaction shown before
    // was stored with: a screen left open across a start of day gives its next order the new rate.
    const QString iva = Obtiene_Valor(QStringLiteral("Select PORCENTAJE_IMPUESTO From PV_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa());
    for (QLabel* lbl : Monedas->PORCENTAJE_IVA) lbl->setText(iva.isEmpty() ? QStringLiteral("___") : Texto_Porcentaje(iva));
    // Comes after Limpia_totales and the zeroed payments, because it totals the payments against
    // the amount shown in MONTO_TOTAL.
    Calcula_Pagos();
    DEVOLUCION->Asigna_MaxRows(0);
    // One empty row is left so that there is somewhere to enter the first return.
    Agrega_Fila(DEVOLUCION, false);
    TOTAL_DEV->clear();
    Limpia_Cantidad = true;
}

void selPV_FACTURA::Limpiar_Det()
{
    for (QLineEdit* caja : {PRODUCTO, UM, CANTIDAD}) caja->clear();
    desPRODUCTO->clear();
}

void selPV_FACTURA::Limpia_totales() { Monedas->Limpia(MONTO_TOTAL); }

// This and Calcula_Pagos take the total from the text of MONTO_TOTAL, so that label must be up to
// date before either is called.
void selPV_FACTURA::Calcula_totales() { Monedas->Calcula_totales(MONTO_TOTAL->text()); }

void selPV_FACTURA::Calcula_Pagos() { frmINTEGRACION->Totaliza(MONTO_TOTAL->text()); }

// ---------------------------------------------------------------------------------------------
// Toolbar

QString selPV_FACTURA::Estado_Seleccionado() const
{
    // The state column reads like "P: Pedido", which gives "P". With no row selected the result is
    // empty, matches no state, and so the commands that demand one are refused.
    const ItemLista* item = Registros->Seleccionado();
    return item ? ListaRegistros::Celda(item, 7).trimmed().left(1) : QString();
}

void selPV_FACTURA::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    // Calls made from the code pass this test as well, so a key closed by Aplica_Derechos stays
    // closed whichever way it is reached.
    if (!boton || !boton->isEnabled()) return;
    // A discount granted under a code is granted for the moment only.
    DESCUENTO_CLIENTE->setReadOnly(true);
    const bool filas = Registros->Total_Filas() > 0;
    auto sin_filas = [&clave] { Muestra_Aviso(QStringLiteral("No existen registros para ") + clave.toLower()); };
    // With the key Anular and "FACTURADA" the message ends in "ANULAR, porque no está FACTURADA".
    auto estado_errado = [&clave](const char* estado) {
        Muestra_Error(QStringLiteral("Se detectó que la factura no está disponible para: ") + clave.toUpper() + QStringLiteral(", porque no está ")
                      + QLatin1String(estado));
    };
    if (clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar")) {
        if (!filas) return sin_filas();
        // Only orders can be changed or deleted; an invoice can only be annulled, and an annulled
        // one has neither way open here.
        if (Estado_Seleccionado() != QLatin1String("P")) return estado_errado("PEDIDA");
        FormaCatalogo::Opciones_ButtonClick(clave);
    } else if (clave == QLatin1String("Factura")) {
        if (!filas) return Muestra_Aviso(QStringLiteral("No existen registros para generar ") + clave.toLower());
        Consulta_Registro();
        Genera_Factura();
    } else if (clave == QLatin1String("Anular")) {
        if (!filas) return sin_filas();
        if (Estado_Seleccionado() != QLatin1String("F")) return estado_errado("FACTURADA");
        Anula_Doc();
    } else if (clave == QLatin1String("Listado")) {
        if (!filas) return Muestra_Aviso(QStringLiteral("No existen registros para imprimir"));
        Registros->setFocus();
        Formato_Factura(QStringLiteral("P"));
    } else if (clave == QLatin1String("Recibo")) {
        if (!filas) return Muestra_Aviso(QStringLiteral("No existen registros para generar recibos de caja"));
        Genera_Recibo();
    } else if (clave == QLatin1String("Transacciones")) {
        // Unlike the commands above this one needs no rows in the list, only a chosen series, and
        // it sends the user to the combo when there is none.
        Registros->setFocus();
        if (SERIE->currentIndex() < 0) {
            Muestra_Error(QStringLiteral("Debe seleccionar la serie que desea imprimir"));
            SERIE->setFocus();
            return;
        }
        Reporte_Transacciones();
    } else {
        // Browsing, adding and consulting need no check of their own here and go to the base
        // class.
        FormaCatalogo::Opciones_ButtonClick(clave);
    }
}

void selPV_FACTURA::CONPROD_ButtonClick()
{
    // Alt+1 reaches the button only where it stands: the goods and the reservation tabs.
    if (CONPROD->isHidden()) return;
    QString codigo;
    const int pagina = FAC_FACTURA_PV->currentIndex();
    // The product comes from the reservation's combo on page 6. On page 0 a typed product goes
    // first, and only when the box is empty is the active line of the grid used, with its code in
    // column 3.
    if (pagina == 6) {
        codigo = CODIGO_PRODUCTO->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_PRODUCTO->currentText());
    } else if (pagina == 0 && !PRODUCTO->text().trimmed().isEmpty()) {
        // The search works on a copy, so what was typed in PRODUCTO stays as it was.
        QString tecleado = PRODUCTO->text(), descripcion, unidad, encontrado;
        codigo = Busca_Producto_PV(tecleado, descripcion, unidad, encontrado);
    } else if (pagina == 0 && DETALLE->ActiveRow() >= 1 && DETALLE->ActiveRow() <= DETALLE->MaxRows()) {
        codigo = DETALLE->Celda_Texto(3, DETALLE->ActiveRow()).trimmed();
    }
    if (codigo.isEmpty() || codigo == QLatin1String("Producto")) {
        Muestra_Aviso(QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar"));
        return;
    }
    // The product's code reaches the consultation form as a pushed value, so it must be pushed
    // before the form is shown. The exchange object lives until the method ends.
    Intercambio intercambio;
    Apila_Valor(codigo);
    Muestra_Forma(new conPRODUCTO_PV);
}

void selPV_FACTURA::Botones_ButtonClick(const QString& clave)
{
    if (!Botones->isEnabled()) return;
    if (clave == QLatin1String("Cancelar")) {
        // Loads the selected row again over whatever was typed, and then leaves the editing mode.
        Registros_ItemClick(Registros->Seleccionado());
        Consulta_Registro();
    } else if (clave == QLatin1String("Aceptar") && Modo_Forma >= 1 && Modo_Forma <= 3) {
        Acepta();
    }
}

// ---------------------------------------------------------------------------------------------
// Keys and closing

void selPV_FACTURA::Form_KeyDown(int& tecla, int shift)
{
    // The key is passed by reference, and setting it to 0 marks it as used. The lines' keyboard
    // goes first, so a key it takes never reaches the tabs, Enter or the base class.
    if (Teclado_Lineas(tecla, shift)) return;
    if (tecla >= Tecla_F5 && tecla <= Tecla_F12 && shift == 0) {
        // F5 gives page 0 and F12 page 7. In a new order F11 gives page 6, which is closed: the
        // tab does not change, but the key is still used up. Page 8 has no key here.
        const int pagina = tecla - Tecla_F5;
        if (FAC_FACTURA_PV->isTabEnabled(pagina)) Muestra_Tab(pagina);
        tecla = 0;
        return;
    }
    if (Es_Enter(tecla, shift, this)) {
        tecla = 0;
        // In consultation Enter is used up without accepting anything.
        if (Modo_Forma != 4) Botones_ButtonClick(QStringLiteral("Aceptar"));
        return;
    }
    if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("1")) {
        tecla = 0;
        CONPROD_ButtonClick();
        return;
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

void selPV_FACTURA::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    // Each grid saves its widths under its own name; without the suffixes the three would
    // overwrite one another.
    Guarda_Anchos_Grid(DETALLE, objectName(), true);
    Guarda_Anchos_Grid(RESERVA, objectName() + QStringLiteral("-Reserva"), true);
    Guarda_Anchos_Grid(DEVOLUCION, objectName() + QStringLiteral("-Devol"), true);
    Pagos->Guarda_Anchos();
    // Saved under the section from which Define_Sel reads the states at the next opening.
    Filtros->Guarda_Estados(Seccion());
    Bloquea_EMPPDV(objectName());
}
