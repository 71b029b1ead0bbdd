/*
 * Lists the sales returns of the current branch beside a tabbed form where one is added, changed,
 * authorised, annulled or printed. Choosing a row runs Registros_ItemClick, which fills the header
 * from the list's cells, has LeerDatos read the rest, opens the toolbar by state and rights, and
 * ends in Set_mantenimiento, which enables the fields for Modo_Forma. Lines and observations wait
 * until their tab is shown, under the flags leido_detalle and obs_leida. When adding, the
 * invoice's series, branch and number bring its client, seller, discounts and currency through
 * Lee_Factura. Cargando_Datos is raised during loads so the change handlers do not overwrite what
 * is read.
 */
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/selFAC_DEVOLUCION_privado.h"

#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/db/PatronLike.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/FuenteRich.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/parMOTIVO.h"
#include "sales/LineasVenta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Indexed directly by Modo_Forma: 1 adds, 2 deletes, 3 modifies, 4 consults. The empty entry 0
// keeps the numbers aligned, and Set_mantenimiento returns on values outside 1 to 4 before it
// indexes here.
const QString Caption_Modo_Devolucion[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};
// Three decimals for the discounts; the zeros written by hand as 0.000 in Limpiar and
// Cliente_Change follow the same pattern and must change with it.
const QString Formato_Porcentaje_Devolucion = QStringLiteral("##0.000");
// Stands in for the VAT percentage until Define_Sel reads the company's, and remains on screen if
// the company has no such row.
const QString Sin_IVA_Devolucion = QStringLiteral("___");
// The list's sub-items (from 0, the number being 0).
enum Columna_Devolucion { Fecha = 1, Cliente, Serie, Factura, Vendedor, Estado, Fecha_Creacion, Usuario_Creacion, Moneda, Total };

// An invoice number's box whose list is searched just before it opens.
class ComboBusqueda final : public QComboBox {
public:
    // The search is handed in as a function, so the box knows nothing of series or SQL; it must be
    // callable, since showPopup invokes it without testing for an empty one.
    ComboBusqueda(QWidget* padre, std::function<void()> busca) : QComboBox(padre), busca_(std::move(busca)) {}
    void showPopup() override
    {
        // The search runs before the base class opens the popup, because the popup shows the items
        // present at that moment; the other way round it would show the previous search. The popup
        // opens even when the search was refused.
        busca_();
        QComboBox::showPopup();
    }

private:
    // Held by value for the life of the box. The one given in Construye_Pestanas captures the
    // form, which is also the box's ancestor.
    std::function<void()> busca_;
};

// Columna_Devolucion counts from 0 and ListaRegistros::Celda from 1, hence the added one: Fecha
// (1) asks for cell 2 and Total (10) for cell 11. A null item gives an empty text, so callers may
// pass Seleccionado() untested.
QString Celda(const ItemLista* item, int columna) { return item ? ListaRegistros::Celda(item, columna + 1).trimmed() : QString(); }

// A code of a combo's choice ("" with none).
QString Codigo_Combo(const QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText()); }

}  // namespace

// Privado is created in the initialiser list because the filters, the header and the tabs built in
// the body all store widgets in it.
selFAC_DEVOLUCION::selFAC_DEVOLUCION(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selFAC_DEVOLUCION"), QStringLiteral("Devoluciones"), parent), d(std::make_unique<Privado>())
{
    // The same two measures are repeated in sizeHint; change both together.
    resize(Pixeles(11760), Pixeles(7935));
    // Authorisation, annulment and printing wait for a return whose state and rights open them.
    Agrega_Opcion(QStringLiteral("Autorizar"), QStringLiteral("Autor&izar"), QStringLiteral("I"));
    Agrega_Opcion(QStringLiteral("Anular"), QStringLiteral("(&x) Anular"), QStringLiteral("X"));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp &Doc."), QStringLiteral("D"));

    // The third text of an entry is the state's letter as stored in ESTADO_DEVOLUCION. Pending
    // must stay first, since ActualizaLista takes Primera() as the pending box, and the name
    // Anulada is how Anula_Doc has Relee_Lista find its box.
    d->filtros = new FiltrosDocumento(this, {{QStringLiteral("Pendiente"), QStringLiteral("Pendiente"), QStringLiteral("P"),
                                               QStringLiteral("Pend"), QStringLiteral("1")},
                                              {QStringLiteral("Autorizada"), QStringLiteral("Autorizada"), QStringLiteral("A"),
                                               QStringLiteral("Aut"), QStringLiteral("0")},
                                              {QStringLiteral("Anulada"), QStringLiteral("Anulada"), QStringLiteral("X"),
                                               QStringLiteral("Anul"), QStringLiteral("0")}});
    // These are the filter's own date fields, not copies: what Define_Sel writes in them is what
    // Cond_seleccion later reads.
    FECHA_I = d->filtros->FECHA_I;
    FECHA_F = d->filtros->FECHA_F;
    // A change in the filter reads the list again at once, which is why Define_Sel raises
    // Suspende_Refresco around its own changes.
    connect(d->filtros, &FiltrosDocumento::Cambio, this, [this] { ActualizaLista(); });

    Construye_Encabezado();
    Construye_Pestanas();
    // Moneda_Click and Calcula_totales read this label, and it does not exist until here, so
    // nothing may choose a currency while the tabs are being built.
    MONTO_TOTAL = Agrega_Pie_Total(Mantenimiento, Botones);
    // The total recognised to the client stands beside the document's.
    TOTAL_APLICADO = Nueva_Etiqueta_Valor(Mantenimiento, QStringLiteral("TOTAL_APLICADO"), Qt::AlignRight | Qt::AlignVCenter);
    auto* pie = new QWidget(Mantenimiento);
    auto* capa_pie = new QHBoxLayout(pie);
    capa_pie->setContentsMargins(0, 0, 0, 0);
    capa_pie->addWidget(Nueva_Etiqueta(pie, QStringLiteral("lblTOTAL_APLICADO"), QStringLiteral("TOTAL Aplicable :"), TOTAL_APLICADO));
    capa_pie->addWidget(TOTAL_APLICADO);
    // The stretch takes the spare width, keeping the caption and its amount together.
    capa_pie->addStretch();
    Agrega_Detalle(pie, false);
    Agrega_Boton_Movimiento();
}

// Defined here, where Privado is a complete type, because the unique_ptr that holds it needs that
// to delete it.
selFAC_DEVOLUCION::~selFAC_DEVOLUCION() = default;

QString selFAC_DEVOLUCION::Seccion() const
{
    // The key under which the filter's boxes are stored: Form_Unload writes with it and Define_Sel
    // reads with it. The leading space is part of the key, so altering the text loses the users'
    // stored choices.
    return QStringLiteral(" Devoluciones (") + objectName() + QLatin1Char(')');
}

// Taken from the label on screen, so LeerDatos and Lee_Observaciones read whichever return it
// names. The label must therefore be set before they are called, as Registros_ItemClick does.
QString selFAC_DEVOLUCION::Literal_Numero() const { return Convierte_Numero_SQL(NUMERO_DEVOLUCION->text().trimmed()); }

void selFAC_DEVOLUCION::Construye_Encabezado()
{
    // The grid has the captions in row 0 and their fields in row 1, with the date's format note
    // beside the date.
    auto* cabecera = new QWidget(Mantenimiento);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    auto* g = new QGridLayout(cabecera);
    g->setContentsMargins(0, 0, 0, 0);
    NUMERO_DEVOLUCION = Nueva_Etiqueta_Valor(cabecera, QStringLiteral("NUMERO_DEVOLUCION"), Qt::AlignRight | Qt::AlignVCenter);
    d->lblNUMERO_DEVOLUCION =
        Nueva_Etiqueta(cabecera, QStringLiteral("lblNUMERO_DEVOLUCION"), QStringLiteral("Documento :"), NUMERO_DEVOLUCION);
    FECHA_DEVOLUCION = Nueva_Fecha(cabecera, QStringLiteral("FECHA_DEVOLUCION"), false);
    // A first text only; Define_Sel replaces it with the date format in use.
    d->MASK = new QLabel(QStringLiteral("(DD/MM/YYYY)"), cabecera);
    d->MASK->setObjectName(QStringLiteral("MASK0"));
    COSTO_A_DEVOLVER = new QComboBox(cabecera);
    COSTO_A_DEVOLVER->setObjectName(QStringLiteral("COSTO_A_DEVOLVER"));
    ESTADO_DEVOLUCION = new QComboBox(cabecera);
    ESTADO_DEVOLUCION->setObjectName(QStringLiteral("ESTADO_DEVOLUCION"));
    // The state is shown, not chosen: annulling writes it in the database, and Set_mantenimiento
    // closes the box again in each mode.
    ESTADO_DEVOLUCION->setEnabled(false);
    g->addWidget(d->lblNUMERO_DEVOLUCION, 0, 0);
    g->addWidget(NUMERO_DEVOLUCION, 1, 0);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_DEVOLUCION"), QStringLiteral("Fecha transacción :"), FECHA_DEVOLUCION),
                 0, 1);
    g->addWidget(FECHA_DEVOLUCION, 1, 1);
    g->addWidget(d->MASK, 1, 2);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblCOSTO_A_DEVOLVER"), QStringLiteral("Costo a registrar :"), COSTO_A_DEVOLVER),
                 0, 3);
    g->addWidget(COSTO_A_DEVOLVER, 1, 3);
    g->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblESTADO_DEVOLUCION"), QStringLiteral("Estado :"), ESTADO_DEVOLUCION), 0, 4);
    g->addWidget(ESTADO_DEVOLUCION, 1, 4);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 1);
    Agrega_Detalle(cabecera, false);
}

void selFAC_DEVOLUCION::Construye_Pestanas()
{
    // The order in which the pages are added is a contract. Form_KeyDown turns F5 to F10 into
    // indexes 0 to 5, Set_mantenimiento opens pages 0 and 1, Cambio_Pestana and Lee_Observaciones
    // test for 3 and 4. A page inserted in the middle means changing them all.
    Pestanas = new QTabWidget(Mantenimiento);
    Pestanas->setObjectName(QStringLiteral("FAC_DEVOL"));
    Pestanas->setAccessibleName(QStringLiteral("FAC_DEVOL"));
    // No fixed height: the lines' page keeps two whole lines and its note in sight.

    // 0: the goods returned.
    QVBoxLayout* p0 = Nueva_Pagina(Pestanas, QStringLiteral("(F5) Mercadería"), QStringLiteral("Pagina0"));
    Construye_Lineas(p0);
    auto* nota0 = new QLabel(QStringLiteral("** Shift+Del = Elimina línea"), p0->parentWidget());
    nota0->setObjectName(QStringLiteral("lblNota0"));
    p0->addWidget(nota0);

    // 1: the sale the goods come from.
    QVBoxLayout* p1 = Nueva_Pagina(Pestanas, QStringLiteral("(F6) Información de venta"), QStringLiteral("Pagina1"));
    QWidget* w1 = p1->parentWidget();
    auto* g1 = new QGridLayout;
    p1->addLayout(g1);
    p1->addStretch();
    FACTURA_SERIE = new QComboBox(w1);
    FACTURA_SERIE->setObjectName(QStringLiteral("FACTURA_SERIE"));
    // The list stays empty until it is opened. A number may also be typed without opening it, and
    // is then read when the field loses the focus, in eventFilter.
    FACTURA_NUMERO = new ComboBusqueda(w1, [this] { Busca_Facturas(); });
    FACTURA_NUMERO->setObjectName(QStringLiteral("FACTURA_NUMERO"));
    FACTURA_NUMERO->setEditable(true);
    // By default an editable combo adds the typed text to its list on Enter; here the list must
    // hold just the invoices the search found.
    FACTURA_NUMERO->setInsertPolicy(QComboBox::NoInsert);
    Opciones_Numero entero;
    entero.es_largo = true;
    // An emptied box has to stay empty instead of turning into a number: Cliente_Change takes the
    // empty text as no client, and an empty invoice number reads no invoice.
    entero.conserva_vacio = true;
    Configura_Numero(FACTURA_NUMERO->lineEdit(), entero);
    // Ten digits, the same limit that Lee_Factura checks as 9999999999.
    FACTURA_NUMERO->lineEdit()->setMaxLength(10);
    // The combo itself is watched, not its line edit: in an editable QComboBox the line edit has
    // the box as focus proxy, so the focus events arrive at the box.
    FACTURA_NUMERO->installEventFilter(this);
    FACTURA_SUCURSAL = new QComboBox(w1);
    FACTURA_SUCURSAL->setObjectName(QStringLiteral("FACTURA_SUCURSAL"));
    CODIGO_CLIENTE = new QLineEdit(w1);
    CODIGO_CLIENTE->setObjectName(QStringLiteral("CODIGO_CLIENTE"));
    CODIGO_CLIENTE->setAlignment(Qt::AlignRight);
    CODIGO_CLIENTE->setMaxLength(10);
    Configura_Numero(CODIGO_CLIENTE, entero);
    desCLIENTE = new QLabel(w1);
    desCLIENTE->setObjectName(QStringLiteral("desCLIENTE"));
    // The seller's code is text in upper case, unlike the client's, which is a number; their
    // queries convert them accordingly.
    CODIGO_VENDEDOR = new QLineEdit(w1);
    CODIGO_VENDEDOR->setObjectName(QStringLiteral("CODIGO_VENDEDOR"));
    Limita_Largo(CODIGO_VENDEDOR, 5);
    Teclea_Mayusculas(CODIGO_VENDEDOR, true);
    desVENDEDOR = new QLabel(w1);
    desVENDEDOR->setObjectName(QStringLiteral("desVENDEDOR"));
    EXPORTACION = new QComboBox(w1);
    EXPORTACION->setObjectName(QStringLiteral("EXPORTACION"));
    CODIGO_NIVEL_PRECIO = new QComboBox(w1);
    CODIGO_NIVEL_PRECIO->setObjectName(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    // The price level is not typed: it comes from the client in Cliente_Change or from the stored
    // return in LeerDatos.
    CODIGO_NIVEL_PRECIO->setEnabled(false);
    // The sale's discounts travel with the return but are not shown.
    auto oculto = [w1](const char* nombre) {
        auto* caja = new QLineEdit(w1);
        caja->setObjectName(QLatin1String(nombre));
        caja->setMaxLength(7);
        caja->setVisible(false);
        caja->setEnabled(false);
        return caja;
    };
    DESCUENTO_CLIENTE = oculto("DESCUENTO_CLIENTE");
    DESCUENTO_DISPOSITIVO = oculto("DESCUENTO_DISPOSITIVO");
    DESCUENTO_TRANSACCION = oculto("DESCUENTO_TRANSACCION");
    auto* titulo_factura = new QLabel(QStringLiteral("Factura"), w1);
    titulo_factura->setObjectName(QStringLiteral("Origen_titulo"));
    auto* titulo_condicion = new QLabel(QStringLiteral("Condiciones recepción"), w1);
    titulo_condicion->setObjectName(QStringLiteral("Condicion_titulo"));
    g1->addWidget(titulo_factura, 0, 0, 1, 4);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblFACTURA_SERIE"), QStringLiteral("Serie :"), FACTURA_SERIE), 1, 0);
    g1->addWidget(FACTURA_SERIE, 2, 0);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblFACTURA_NUMERO"), QStringLiteral("Número :"), FACTURA_NUMERO), 1, 1);
    g1->addWidget(FACTURA_NUMERO, 2, 1);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblFACTURA_SUCURSAL"), QStringLiteral("Sucursal que realizó venta :"), FACTURA_SUCURSAL),
                  1, 2, 1, 2);
    g1->addWidget(FACTURA_SUCURSAL, 2, 2, 1, 2);
    d->lblCODIGO_CLIENTE = Nueva_Etiqueta(w1, QStringLiteral("lblCODIGO_CLIENTE"), QStringLiteral("Cliente :"), CODIGO_CLIENTE);
    d->lblCODIGO_VENDEDOR = Nueva_Etiqueta(w1, QStringLiteral("lblCODIGO_VENDEDOR"), QStringLiteral("Vendedor :"), CODIGO_VENDEDOR);
    d->CONLIS[0] = Nueva_Imagen_Lista(w1, 0);
    d->CONLIS[1] = Nueva_Imagen_Lista(w1, 1);
    g1->addWidget(d->lblCODIGO_CLIENTE, 3, 0);
    g1->addWidget(CODIGO_CLIENTE, 3, 1);
    g1->addWidget(desCLIENTE, 3, 2, 1, 2);
    g1->addWidget(d->lblCODIGO_VENDEDOR, 4, 0);
    g1->addWidget(CODIGO_VENDEDOR, 4, 1);
    g1->addWidget(desVENDEDOR, 4, 2, 1, 2);
    g1->addWidget(titulo_condicion, 5, 0, 1, 4);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblEXPORTACION"), QStringLiteral("Origen de mercadería :"), EXPORTACION), 6, 0);
    g1->addWidget(EXPORTACION, 6, 1);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblCODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio :"), CODIGO_NIVEL_PRECIO), 7,
                  0);
    g1->addWidget(CODIGO_NIVEL_PRECIO, 7, 1);
    g1->setColumnStretch(3, 1);
    // Fires on changes made by code too, so the places that merely show a stored series block the
    // signal or raise Cargando_Datos; otherwise the branches would be looked up again over the
    // stored one.
    connect(FACTURA_SERIE, &QComboBox::currentIndexChanged, this, [this] { Serie_Click(); });
    // activated comes from the user's choice in the list and not from changes made by code, so
    // filling the list does not read an invoice. The pending-return check comes second because it
    // has to see the invoice just read.
    connect(FACTURA_NUMERO, &QComboBox::activated, this, [this] {
        Lee_Factura();
        Analiza_devolucion_pendiente();
    });
    // A double click on the field, its label, its description or its picture opens the same list.
    // The two labels are watched for moves as well, so their pictures can follow them.
    for (QObject* o : std::initializer_list<QObject*>{CODIGO_CLIENTE, d->lblCODIGO_CLIENTE, desCLIENTE, d->CONLIS[1], CODIGO_VENDEDOR,
                                                       d->lblCODIGO_VENDEDOR, desVENDEDOR, d->CONLIS[0]})
        o->installEventFilter(this);
    // textChanged also follows setText, and that is how a row, an invoice or the pick list brings
    // the client's name without calling Cliente_Change themselves. Typing by hand runs the query
    // at each keystroke.
    connect(CODIGO_CLIENTE, &QLineEdit::textChanged, this, [this] { Cliente_Change(); });
    connect(CODIGO_VENDEDOR, &QLineEdit::textChanged, this, [this] { Vendedor_Change(); });
    // The transaction's discount is the plain sum of the other two.
    for (QLineEdit* caja : {DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO})
        connect(caja, &QLineEdit::textChanged, this, [this] {
            // A client discount of 5.000 and a device discount of 2.500 give 7.500. The handler
            // does not look at Cargando_Datos, so whoever loads a stored transaction discount must
            // set it after the other two, or this sum replaces it.
            DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(
                QString::number(Numero_Mostrado(DESCUENTO_CLIENTE->text()) + Numero_Mostrado(DESCUENTO_DISPOSITIVO->text()), 'f', 3),
                Formato_Porcentaje_Devolucion));
        });

    // 2: audit.
    QVBoxLayout* p2 = Nueva_Pagina(Pestanas, QStringLiteral("(F7) Auditoría"), QStringLiteral("Pagina2"));
    QWidget* w2 = p2->parentWidget();
    auto* g2 = new QGridLayout;
    p2->addLayout(g2);
    p2->addStretch();
    d->FECHA_CREACION = Nueva_Etiqueta_Valor(w2, QStringLiteral("FECHA_CREACION"));
    d->USUARIO_CREACION = Nueva_Etiqueta_Valor(w2, QStringLiteral("USUARIO_CREACION"));
    d->FECHA_AUTORIZACION = Nueva_Etiqueta_Valor(w2, QStringLiteral("FECHA_AUTORIZACION"));
    d->USUARIO_AUTORIZACION = Nueva_Etiqueta_Valor(w2, QStringLiteral("USUARIO_AUTORIZACION"));
    d->FECHA_CANCELO = Nueva_Etiqueta_Valor(w2, QStringLiteral("FECHA_CANCELO"));
    d->USUARIO_CANCELO = Nueva_Etiqueta_Valor(w2, QStringLiteral("USUARIO_CANCELO"));
    d->VALOR_MOTIVO_ENC = Nueva_Etiqueta_Valor(w2, QStringLiteral("VALOR_MOTIVO_ENC"));
    d->OBS_CANCELACION = Nueva_Etiqueta_Valor(w2, QStringLiteral("OBS_CANCELACION"));
    // The headings, dates and users are parallel arrays: k = 1 puts Autorización, its date and its
    // user together in column 2. Keep the three in the same order.
    const char* const columnas[] = {"Creación", "Autorización", "Cancelación"};
    QLabel* fechas[] = {d->FECHA_CREACION, d->FECHA_AUTORIZACION, d->FECHA_CANCELO};
    QLabel* usuarios[] = {d->USUARIO_CREACION, d->USUARIO_AUTORIZACION, d->USUARIO_CANCELO};
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblFECHA"), QStringLiteral("Fecha "), d->FECHA_CREACION), 1, 0);
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblUSUARIO"), QStringLiteral("Usuario "), d->USUARIO_CREACION), 2, 0);
    for (int k = 0; k < 3; ++k) {
        g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblAUDITORIA%1").arg(k), QString::fromUtf8(columnas[k]), fechas[k]), 0, k + 1);
        g2->addWidget(fechas[k], 1, k + 1);
        g2->addWidget(usuarios[k], 2, k + 1);
    }
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblVALOR_MOTIVO_ENC"), QStringLiteral("Motivo de cancelación :"), d->VALOR_MOTIVO_ENC),
                  3, 0);
    g2->addWidget(d->VALOR_MOTIVO_ENC, 3, 1, 1, 3);
    g2->addWidget(Nueva_Etiqueta(w2, QStringLiteral("lblOBS_CANCELACION"), QStringLiteral("Observaciones en cancelación :"),
                                 d->OBS_CANCELACION),
                  4, 0);
    g2->addWidget(d->OBS_CANCELACION, 4, 1, 1, 3);
    for (int k = 1; k <= 3; ++k) g2->setColumnStretch(k, 1);

    // 3: the amounts in the document's, the client's and the dollar currency.
    QVBoxLayout* p3 = Nueva_Pagina(Pestanas, QStringLiteral("(F8) Valor estadístico"), QStringLiteral("Pagina3"));
    PanelMonedas::Textos textos;
    textos.tabla_monedas = QStringLiteral("GN_MONEDA");
    // The order is that of the amounts: LeerDatos puts MONTO_BRUTO to MONTO_IVA, read side by
    // side, in these same rows 0 to 4.
    static const char* const conceptos[] = {"Mercadería :", "Desc. producto :", "Desc. cliente :", "Sub-total :", "I.V.A. :"};
    for (int k = 0; k < 5; ++k) textos.conceptos[k] = QString::fromUtf8(conceptos[k]);
    textos.total_cliente = textos.total_dolar = QStringLiteral("Total :");
    textos.tips[0] = QStringLiteral("\"7.90 Q/$\" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = Valor en moneda base");
    // The client's and the dollar's rates are references, not the document's rate of exchange.
    textos.tips[1] = textos.tips[3] =
        QStringLiteral("\"7.90 Q/$\" el uso de la tasa es: Valor en esta moneda * Tasa referencia = Valor en moneda base");
    textos.tips[2] =
        QStringLiteral("Tasa para convertir moneda del documento a monenda cliente; Forma de cálculo: Tasa Documento / Tasa Cliente");
    textos.tips[4] =
        QStringLiteral("Tasa para convertir moneda del documento a monenda dólar; Forma de cálculo: Tasa Documento / Tasa Dólar");
    // textos is moved into the panel and must not be used after this line.
    d->monedas = new PanelMonedas(p3->parentWidget(), std::move(textos));
    p3->addWidget(d->monedas);
    p3->addStretch();
    // Shortcuts to the panel's own combos, which it goes on owning; the form connects to them and
    // reads them through these names.
    CODIGO_MONEDA = d->monedas->CODIGO_MONEDA;
    MON_CLIENTE = d->monedas->MON_CLIENTE;
    MON_DOLAR = d->monedas->MON_DOLAR;
    // Choosing the document's currency reads the rates again, except while a stored return is
    // being loaded; see Moneda_Click.
    connect(CODIGO_MONEDA, &QComboBox::currentIndexChanged, this, [this] { Moneda_Click(); });

    // 4: observations, in the one rich-text format.
    QVBoxLayout* p4 = Nueva_Pagina(Pestanas, QStringLiteral("(F9) Observaciones"), QStringLiteral("Pagina4"));
    QWidget* w4 = p4->parentWidget();
    OBSERVACION_DEVOLUCION = new QTextEdit(w4);
    OBSERVACION_DEVOLUCION->setObjectName(QStringLiteral("OBSERVACION_DEVOLUCION"));
    OBSERVACION_DEVOLUCION->setAccessibleName(QStringLiteral("Observaciones"));
    // Tab goes on to the next field instead of writing a tab in the text.
    OBSERVACION_DEVOLUCION->setTabChangesFocus(true);
    // The right click is kept for changing the font, so the editor's usual menu must not open over
    // it.
    OBSERVACION_DEVOLUCION->setContextMenuPolicy(Qt::NoContextMenu);
    // In a QTextEdit the mouse events arrive at the viewport, so the filter goes there and not on
    // the editor.
    OBSERVACION_DEVOLUCION->viewport()->installEventFilter(this);
    p4->addWidget(OBSERVACION_DEVOLUCION, 1);
    auto* nota1 = new QLabel(QStringLiteral("** Click derecho = Cambio de font"), w4);
    nota1->setObjectName(QStringLiteral("lblNota1"));
    p4->addWidget(nota1);

    // 5: what is recognised to the client.
    QVBoxLayout* p5 = Nueva_Pagina(Pestanas, QStringLiteral("(F10) Valor aplicable"), QStringLiteral("Pagina5"));
    QWidget* w5 = p5->parentWidget();
    auto* g5 = new QGridLayout;
    p5->addLayout(g5);
    // Each pair is the label's object name and its caption, in the order in which LeerDatos reads
    // the same columns; the caption's own object name adds lbl in front.
    static const char* const aplicados[][2] = {{"BRUTO_APLICADO", "Mercadería :"},
                                               {"DP_APLICADO", "Desc. producto :"},
                                               {"DC_APLICADO", "Desc. cliente :"},
                                               {"NETO_APLICADO", "Sub-total :"},
                                               {"IVA_APLICADO", "I.V.A. :"}};
    for (int k = 0; k < 5; ++k) {
        d->aplicados[k] = Nueva_Etiqueta_Valor(w5, QLatin1String(aplicados[k][0]), Qt::AlignRight | Qt::AlignVCenter);
        g5->addWidget(Nueva_Etiqueta(w5, QStringLiteral("lbl") + QLatin1String(aplicados[k][0]), QString::fromUtf8(aplicados[k][1]),
                                     d->aplicados[k]),
                      k, 0);
        g5->addWidget(d->aplicados[k], k, 1);
    }
    d->PORCENTAJE_IVA_APLICADO = Nueva_Etiqueta_Valor(w5, QStringLiteral("PORCENTAJE_IVA3"));
    // Row 4 is the I.V.A. one, so the percentage stands beside its amount.
    g5->addWidget(d->PORCENTAJE_IVA_APLICADO, 4, 2);
    g5->setColumnStretch(3, 1);
    p5->addStretch();
    auto* nota2 = new QLabel(QStringLiteral("** Estos valores son los que se reconocen al cliente como efectivo o como nota de crédito por "
                                            "concepto de devolución"),
                             w5);
    nota2->setObjectName(QStringLiteral("lblNota2"));
    nota2->setWordWrap(true);
    p5->addWidget(nota2);

    // Connected after the pages exist: QTabWidget emits currentChanged when its first page is
    // added, and Cambio_Pestana would then use fields not built yet.
    connect(Pestanas, &QTabWidget::currentChanged, this, [this] { Cambio_Pestana(); });
    Agrega_Detalle(Pestanas, true);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void selFAC_DEVOLUCION::Define_Sel()
{
    // Starts from the placeholder, so a company without a parameter row shows no percentage left
    // from an earlier one.
    d->iva = Sin_IVA_Devolucion;
    Muestra_IVA(d->iva);
    // The columns are read back by position: 1 the VAT, 2 and 3 the limits of the working period,
    // 4 the cost option, 5 and 6 the lines' percentage and whether it may be changed. The two
    // period functions must give one column each.
    Agrega_SQL(QStringLiteral("Select PORCENTAJE_IMPUESTO"));
    Agrega_SQL(QStringLiteral("     , ") + Inicio_Periodo_Trabajo());
    Agrega_SQL(QStringLiteral("     , ") + Fin_Periodo_Trabajo());
    Agrega_SQL(QStringLiteral("     , COSTO_A_DEVOLVER"));
    Agrega_SQL(QStringLiteral("     , PORCENTAJE_DEVOLUCION"));
    Agrega_SQL(QStringLiteral("     , PORCENTAJE_OPCIONAL"));
    Agrega_SQL(QStringLiteral("  From FA_PARAMETRO P"));
    Agrega_SQL(QStringLiteral("     , GN_IMPUESTO  I"));
    Agrega_SQL(QStringLiteral(" Where P.CODIGO_EMPRESA = I.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.IMPUESTO_IVA   = I.CODIGO_IMPUESTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA = ") + Literal_Empresa());
    // Held until everything below is set: the dates and the state boxes would otherwise refresh
    // the list before its columns and combos are ready. A return added between here and the
    // release would leave the list without refreshes.
    d->filtros->Suspende_Refresco = true;
    // Without the parameters and their VAT tax a new line has no percentage, nor may it be changed.
    QString costo, porcentaje, opcional;
    bool con_parametro = false;
    if (Abre_Consulta(QString())) {
        con_parametro = true;
        d->iva = Texto_Porcentaje(Resultado_BD().Texto(1));
        Muestra_IVA(d->iva);
        // The row's values go to local variables because the base class's Define_Sel runs before
        // the cost and the lines' percentages are used, and Resultado_BD() holds the latest
        // query's result.
        const QString inicio = Resultado_BD().Texto(2), fin = Resultado_BD().Texto(3);
        costo = Resultado_BD().Texto(4).trimmed();
        porcentaje = Formatea_Texto_Numero(Resultado_BD().Texto(5), QStringLiteral("##0.000"));
        opcional = Resultado_BD().Texto(6).trimmed();
        Asigna_Fecha(FECHA_I, inicio);
        Asigna_Fecha(FECHA_F, fin);
    }
    // The note is derived from the format in use: dd/mm/yyyy is shown as (DD/MM/YYYY).
    const QString mascara = QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")");
    d->MASK->setText(mascara);
    d->filtros->lblFILTRO[2]->setText(QStringLiteral("Al ") + mascara);
    d->filtros->Lee_Estados(Seccion());
    FormaCatalogo::Define_Sel();
    // Comes after the base class's set-up; with no parameter row both texts are empty.
    Lee_Parametros_Lineas(porcentaje, opcional);
    // The company's cost option ("A" or "O") is fixed; any other value leaves the choice free.
    if (con_parametro) {
        Selecciona_Combo(COSTO_A_DEVOLVER, costo, true);
        if (costo.isEmpty()) COSTO_A_DEVOLVER->setCurrentIndex(-1);
    }
    // The option A selects index 0 and O index 1, so costo_omision is not negative and
    // Set_mantenimiento keeps the box closed when adding. An empty option leaves -1 and the user
    // chooses. Limpiar puts this index back for a new return.
    d->costo_omision = COSTO_A_DEVOLVER->currentIndex();
    d->filtros->Suspende_Refresco = false;
    Limpia_totales();
    // Agregar is the operator's; the shown return's state opens the others.
    Valida_Acceso(QStringLiteral("OPE"), Opciones, QStringLiteral("6,"));
    Derecho_Forma = QStringLiteral("-");
    // The authorisation's and the annulment's own pictures.
    Asigna_Imagen_Boton(Opciones, 11, QStringLiteral("CUSTOM11"));
    Asigna_Imagen_Boton(Opciones, 12, QStringLiteral("CUSTOM12"));
}

void selFAC_DEVOLUCION::Llena_Combos()
{
    // Signals are blocked while the elements go in, because an empty combo takes its first item as
    // current by itself; the last step leaves no choice made.
    auto fijos = [](QComboBox* combo, const QStringList& elementos) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(elementos);
        combo->setCurrentIndex(-1);
    };
    // Positions matter as well as letters: index 0 is taken as pending by Set_mantenimiento,
    // Limpiar and Registros_ItemClick. The letter before the colon is the stored code.
    fijos(ESTADO_DEVOLUCION, {QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizada"), QStringLiteral("X: Anulada")});
    // Analiza_Exportacion chooses by position, 0 for national and 1 for export, so the order may
    // not change.
    fijos(EXPORTACION, {QStringLiteral("N: Nacional"), QStringLiteral("S: Exportación")});
    fijos(COSTO_A_DEVOLVER, {QStringLiteral("A: Actual"), QStringLiteral("O: Original")});
    {
        const QSignalBlocker bloqueo(CODIGO_NIVEL_PRECIO);
        CODIGO_NIVEL_PRECIO->clear();
        for (const QStringList& f : Lee_Filas(QStringLiteral("Select CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO "
                                                             "Where CODIGO_EMPRESA = ")
                                              + Literal_Empresa() + QStringLiteral(" Order By CODIGO_NIVEL_PRECIO")))
            CODIGO_NIVEL_PRECIO->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    }
    d->monedas->Llena_Monedas(
        Obtiene_Valor(QStringLiteral("Select MONEDA_DOLAR From GN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed());
    {
        const QSignalBlocker bloqueo(FACTURA_SERIE);
        FACTURA_SERIE->clear();
        // The blank first element lets the user withdraw a series: Codigo_Combo gives an empty
        // code for it and Serie_Click then just empties the branches.
        FACTURA_SERIE->addItem(QString());
        // The series come from the current branch with MODULO_FA at S. Serie_Click later looks for
        // every branch of the company that has the chosen series, so the sale may belong to
        // another one.
        for (const QStringList& f : Lee_Filas(QStringLiteral("Select distinct CODIGO_SERIE From GN_SERIE Where CODIGO_EMPRESA  = ")
                                              + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ")
                                              + Convierte_Texto_SQL(Sucursal_Actual())
                                              + QStringLiteral(" And MODULO_FA       = 'S' Order By CODIGO_SERIE")))
            FACTURA_SERIE->addItem(f.value(0).trimmed());
        FACTURA_SERIE->setCurrentIndex(-1);
    }
    Llena_Combos_Lineas();
}

void selFAC_DEVOLUCION::Datos_seleccion()
{
    // The tables are joined in Cond_seleccion, and a return whose seller or client is missing does
    // not appear. The columns defined below must keep the order of Columna_Devolucion, since Celda
    // reads them by position.
    Tabla_Forma = QStringLiteral("FA_DEVOLUCION_ENC, GN_VENDEDOR, GN_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), n = QStringLiteral("N");
    Define_Columna(QStringLiteral("NUMERO_DEVOLUCION"), QStringLiteral("Número"), 810, 0, n, 10, 0);
    Define_Columna(QStringLiteral("FECHA_DEVOLUCION"), QStringLiteral("Fecha"), 1080, 0, c, 10, 0);
    // The code is padded to ten places so the numbers line up: client 45 is preceded by eight
    // spaces. The code is later taken back from this text, up to the colon.
    Define_Columna(QStringLiteral("lpad(GN_CLIENTE.CODIGO_CLIENTE::text, 10) || ': ' || GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Cliente"),
                   3050, 0, c, 86, 0);
    // Two dashes mark a return without an invoice, here and in the number; Registros_ItemClick
    // turns them back into an empty choice.
    Define_Columna(QStringLiteral("COALESCE(rtrim(FACTURA_SERIE), '--')"), QStringLiteral("Serie"), 600, 0, c, 5, 0);
    Define_Columna(QStringLiteral("COALESCE(FACTURA_NUMERO::text, '--')"), QStringLiteral("No.Factura"), 1070, 1, c, 10, 0);
    Define_Columna(QStringLiteral("rtrim(GN_VENDEDOR.CODIGO_VENDEDOR) || ': ' || GN_VENDEDOR.NOMBRE_VENDEDOR"), QStringLiteral("Vendedor"),
                   3050, 0, c, 86, 0);
    // The first letter of the text is the stored state, and Estado_Seleccionado takes just that
    // letter. A value other than P or A is shown as annulled.
    Define_Columna(QStringLiteral("Case ESTADO_DEVOLUCION When 'P' Then 'P: Pendiente' When 'A' Then 'A: Autorizada' Else 'X: Anulada' End"),
                   QStringLiteral("Estado"), 1180, 0, c, 11, 0);
    Define_Columna(QStringLiteral("FA_DEVOLUCION_ENC.FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FA_DEVOLUCION_ENC.USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FA_DEVOLUCION_ENC.CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, c, 5, 0);
    Define_Columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, n, 15, 2);
    Orden_Lista = QStringLiteral("1");
}

QString selFAC_DEVOLUCION::Cond_seleccion()
{
    // The last date gets 23:59:59 because the column may hold a time: with the bare date as upper
    // limit, a return made at 10:00 on that day would be left out of the range.
    return QStringLiteral("FA_DEVOLUCION_ENC.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And FA_DEVOLUCION_ENC.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual())
        + QStringLiteral(" And FA_DEVOLUCION_ENC.ESTADO_DEVOLUCION in(") + d->filtros->Estados_SQL() + QLatin1Char(')')
        + QStringLiteral(" And FA_DEVOLUCION_ENC.CODIGO_EMPRESA  = GN_VENDEDOR.CODIGO_EMPRESA"
                         " And FA_DEVOLUCION_ENC.CODIGO_VENDEDOR = GN_VENDEDOR.CODIGO_VENDEDOR"
                         " And FA_DEVOLUCION_ENC.CODIGO_EMPRESA  = GN_CLIENTE.CODIGO_EMPRESA"
                         " And FA_DEVOLUCION_ENC.CODIGO_CLIENTE  = GN_CLIENTE.CODIGO_CLIENTE"
                         " And FA_DEVOLUCION_ENC.FECHA_DEVOLUCION Between ")
        + Literal_Fecha(FECHA_I) + QStringLiteral(" And ")
        + Convierte_Texto_SQL(Texto_Fecha(FECHA_F) + QStringLiteral(" 23:59:59"), true, true);
}

void selFAC_DEVOLUCION::ActualizaLista()
{
    Condicion_Forma = Cond_seleccion();
    {
        // Blocked so that filling the list does not open returns one after another; the move to
        // the first row, further down, opens a single one.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    QCheckBox* pendiente = d->filtros->Primera();
    // With no rows, or with the pending box unticked, the rows shown cannot be maintained, so the
    // form goes to consultation instead of keeping an editing mode.
    if (Registros->Total_Filas() == 0 || !pendiente || !pendiente->isChecked()) Consulta_Registro();
}

// ---------------------------------------------------------------------------------------------
// Modes

void selFAC_DEVOLUCION::Habilitar()
{
    Habilita_Por_Fila([this] { Set_mantenimiento(); });
    Analiza_devolucion_pendiente();
}

void selFAC_DEVOLUCION::Set_mantenimiento()
{
    Exige_Mantenimiento_Visible();
    // Guards the index into Caption_Modo_Devolucion below, whose last entry is 4.
    if (Modo_Forma < 1 || Modo_Forma > 4) return;
    const bool agrega = Modo_Forma == 1;
    const bool edita = agrega || Modo_Forma == 3;
    Mantenimiento->setEnabled(true);
    d->lblNUMERO_DEVOLUCION->setText(agrega ? QStringLiteral("Sig. Documento :") : QStringLiteral("Documento :"));
    FECHA_DEVOLUCION->setEnabled(edita);
    // A company that fixes the cost leaves no choice.
    COSTO_A_DEVOLVER->setEnabled(agrega && d->costo_omision < 0);
    // The sale is chosen when adding and fixed from then on. This opens the client and the seller
    // again, so it has to run before Lee_Factura closes them for an invoice, not after.
    for (QWidget* w : std::initializer_list<QWidget*>{FACTURA_SERIE, FACTURA_NUMERO, FACTURA_SUCURSAL, EXPORTACION, CODIGO_CLIENTE,
                                                       CODIGO_VENDEDOR, CODIGO_MONEDA})
        w->setEnabled(agrega);
    OBSERVACION_DEVOLUCION->setReadOnly(!edita);
    for (QLabel* lista : d->CONLIS) lista->setVisible(edita);
    Habilita_Lineas();
    ESTADO_DEVOLUCION->setEnabled(false);
    if (agrega) ESTADO_DEVOLUCION->setCurrentIndex(0);
    // In consultation there is nothing to accept or cancel; Form_KeyDown likewise ignores Enter
    // there.
    Botones->setEnabled(Modo_Forma != 4);
    Mantenimiento->setTitle(Caption_Modo_Devolucion[Modo_Forma]);
    if (agrega) {
        Limpiar();
        // A new return begins with the invoice it comes from, while a modified one begins with its
        // lines, as the sale can no longer change.
        Pestanas->setCurrentIndex(1);
        // The focus is set here even though Cambio_Pestana also does it, because no change is
        // signalled when the page was already the current one.
        FACTURA_SERIE->setFocus();
    } else if (Modo_Forma == 3) {
        Limpiar_Det();
        Pestanas->setCurrentIndex(0);
        VALOR_MOTIVO_DET->setFocus();
    }
}

void selFAC_DEVOLUCION::Limpiar()
{
    // The next number is a forecast for the screen, and reading it reserves nothing: a branch
    // without returns shows 0 + 1 = 1, one whose last is 41 shows 42. In the other modes the
    // number is left empty and no query is run.
    const QString numero = Modo_Forma == 1
        ? Obtiene_Valor(QStringLiteral("Select COALESCE(Max(NUMERO_DEVOLUCION),0) + 1 From FA_DEVOLUCION_ENC Where CODIGO_EMPRESA  = ")
                        + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual()))
              .trimmed()
        : QString();
    NUMERO_DEVOLUCION->setText(numero);
    // The date comes from the server, so a workstation's clock does not matter.
    Asigna_Fecha_Servidor(FECHA_DEVOLUCION);
    ESTADO_DEVOLUCION->setCurrentIndex(0);
    COSTO_A_DEVOLVER->setCurrentIndex(d->costo_omision);
    d->FECHA_CREACION->setText(Formatea_Fecha_Usuario(FECHA_DEVOLUCION->date()));
    d->USUARIO_CREACION->setText(Obtiene_Valor(QStringLiteral("Select session_user")).trimmed());
    for (QLabel* lbl : {d->USUARIO_AUTORIZACION, d->FECHA_AUTORIZACION, d->USUARIO_CANCELO, d->FECHA_CANCELO}) lbl->clear();
    // The seller tied to the database user is proposed when adding; a user who is not a seller
    // gets an empty box.
    const QString vendedor = Obtiene_Valor(QStringLiteral("Select CODIGO_VENDEDOR From GN_VENDEDOR Where USUARIO = session_user and "
                                                          "CODIGO_EMPRESA = ")
                                           + Literal_Empresa());
    CODIGO_VENDEDOR->setText(Modo_Forma == 1 ? vendedor.trimmed() : QString());
    // If the box held a code, this fires Cliente_Change, which clears the name and, outside a
    // load, the client's discount, currencies and price level.
    CODIGO_CLIENTE->clear();
    FACTURA_SERIE->setCurrentIndex(-1);
    FACTURA_NUMERO->setEditText(QString());
    for (QComboBox* combo : {EXPORTACION, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA}) combo->setCurrentIndex(-1);
    DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
    DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    OBSERVACION_DEVOLUCION->clear();
    Limpiar_Det();
    // Nothing stored to read into the emptied grid until a return is read.
    DETALLE->Asigna_MaxRows(0);
    d->leido_detalle = true;
    d->borra_cantidad = true;
    // A new return takes the company's present percentage; a stored one shows its own, read in
    // LeerDatos.
    if (Modo_Forma == 1) Muestra_IVA(d->iva);
    Limpia_totales();
}

void selFAC_DEVOLUCION::Muestra_IVA(const QString& iva)
{
    // The percentage appears in the currency panel and on the page of applicable values; both are
    // set here so they cannot differ.
    for (QLabel* lbl : d->monedas->PORCENTAJE_IVA) lbl->setText(iva);
    d->PORCENTAJE_IVA_APLICADO->setText(iva);
}

void selFAC_DEVOLUCION::Limpia_totales()
{
    d->monedas->Limpia(MONTO_TOTAL);
    TOTAL_APLICADO->setText(QStringLiteral("0.00"));
}

// ---------------------------------------------------------------------------------------------
// The list

QString selFAC_DEVOLUCION::Estado_Seleccionado() const { return Celda(Registros->Seleccionado(), Estado).left(1); }

void selFAC_DEVOLUCION::Registros_ItemClick(ItemLista* item)
{
    // An empty list clears the form. A null item with rows present, as when the selection is lost,
    // leaves the form as it was.
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) Limpiar();
        return;
    }
    // The product last entered belongs to the return shown.
    if (ListaRegistros::Celda(item, 1).trimmed() != NUMERO_DEVOLUCION->text().trimmed()) Producto_Actual.clear();
    // When adding, the forecast number set by Limpiar is kept.
    if (Modo_Forma != 1) NUMERO_DEVOLUCION->setText(ListaRegistros::Celda(item, 1).trimmed());
    // Takes the first ten characters, the date without a time; a text that does not parse leaves
    // the previous date in the field.
    const QDate fecha = QDate::fromString(Celda(item, Fecha).left(10), Formato_Qt_Fecha());
    if (fecha.isValid()) FECHA_DEVOLUCION->setDate(fecha);
    // Writing the client's code fires Cliente_Change; with the flag up it reads the name alone and
    // leaves the origin, discount and currencies to LeerDatos.
    Cargando_Datos = true;
    CODIGO_CLIENTE->setText(Codigo_Item(Celda(item, Cliente)));
    const QString serie = Celda(item, Serie);
    {
        const QSignalBlocker bloqueo(FACTURA_SERIE);
        if (serie == QLatin1String("--")) FACTURA_SERIE->setCurrentIndex(-1);
        else Selecciona_Combo(FACTURA_SERIE, serie, true);
    }
    const QString factura = Celda(item, Factura);
    FACTURA_NUMERO->setEditText(factura == QLatin1String("--") ? QString() : factura);
    CODIGO_VENDEDOR->setText(Celda(item, Vendedor).section(QLatin1Char(':'), 0, 0).trimmed());
    Cargando_Datos = false;
    const QString estado = Celda(item, Estado);
    if (Modo_Forma == 1) ESTADO_DEVOLUCION->setCurrentIndex(0);
    else Selecciona_Combo(ESTADO_DEVOLUCION, estado.left(1), true);
    d->FECHA_CREACION->setText(Celda(item, Fecha_Creacion));
    d->USUARIO_CREACION->setText(Celda(item, Usuario_Creacion));
    {
        // The flag is already down here, so the signal has to be blocked: Moneda_Click would
        // otherwise read present rates for a return that has its own stored.
        const QSignalBlocker bloqueo(CODIGO_MONEDA);
        Selecciona_Codigo(CODIGO_MONEDA, Celda(item, Moneda));
    }
    MONTO_TOTAL->setText(Celda(item, Total));
    // Needs the number's label and MONTO_TOTAL already set: it queries by the first and works out
    // the totals from the second.
    LeerDatos();

    // The rights depend on who created the return, so this waits until the creator's name has been
    // filled from the row.
    const Derechos_Documento derechos = Lee_Derechos_Documento(d->USUARIO_CREACION->text());
    const bool pendiente = ESTADO_DEVOLUCION->currentText().startsWith(QLatin1Char('P'));
    // Deleting, modifying and annulling need a pending return and Dueno(); authorising needs a
    // pending one and the aut right instead.
    for (const char* clave : {"Eliminar", "Modificar", "Anular"})
        Boton_Barra(Opciones, QLatin1String(clave))->setEnabled(pendiente && derechos.Dueno());
    Boton_Barra(Opciones, QStringLiteral("Autorizar"))->setEnabled(pendiente && derechos.aut);
    // Covers moving to another row while an editing mode is on: going from a pending return to an
    // authorised one warns the user and drops to consultation before Set_mantenimiento enables a
    // field.
    if (Modo_Forma != 4 && (!Boton_Barra(Opciones, QStringLiteral("Modificar"))->isEnabled() || !estado.startsWith(QLatin1Char('P')))) {
        Muestra_Aviso(QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede consultar el "
                                     "registro"));
        Modo_Forma = 4;
    }
    Set_mantenimiento();
}

void selFAC_DEVOLUCION::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    // Actions also arrive by key from code, such as Primero from ActualizaLista, so a closed
    // button must refuse here too and not just on the screen.
    if (!boton || !boton->isEnabled()) return;
    const bool mantenimiento = clave == QLatin1String("Eliminar") || clave == QLatin1String("Modificar") || clave == QLatin1String("Anular");
    if (mantenimiento) {
        if (!Hay_Registros(clave.toLower())) return;
        // The state is taken from the list's row. Eliminar and Modificar go on to the base class
        // after this test, while Anular is finished here.
        if (Estado_Seleccionado() != QLatin1String("P")) {
            Muestra_Error(QStringLiteral("Se detectó que la devolución no está disponible para: ") + clave.toUpper()
                          + QStringLiteral(", porque no está PENDIENTE"));
            return;
        }
        if (clave == QLatin1String("Anular")) {
            Anula_Doc();
            return;
        }
    } else if (clave == QLatin1String("Autorizar")) {
        if (Registros->Total_Filas() == 0) {
            Muestra_Aviso(QStringLiteral("No existen registros para generar autorizar"));
            return;
        }
        Consulta_Registro();
        Autoriza_Devolucion();
        return;
    } else if (clave == QLatin1String("Listado")) {
        if (Registros->Total_Filas() == 0) {
            Muestra_Aviso(QStringLiteral("No existen registros para imprimir"));
            return;
        }
        Registros->setFocus();
        Formato_DEV(QStringLiteral("P"));
        return;
    }
    FormaCatalogo::Opciones_ButtonClick(clave);
}

void selFAC_DEVOLUCION::Anula_Doc()
{
    // Kept apart from the label, because the same number is needed after the dialogue and again to
    // find the row in the list read anew.
    const QString numero = NUMERO_DEVOLUCION->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de anular la devolución número: ") + numero
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    Intercambio intercambio;
    Apila_Valor(true);
    // ANDEV is the kind of reason asked for; LeerDatos uses the same kind to find the reason's
    // description.
    Apila_Valor(QStringLiteral("ANDEV"));
    {
        parMOTIVO dialogo(this);
        Dialogos().Ejecuta_Modal(dialogo);
    }
    // If the dialogue defined columns of its own, the list's are defined again. This comes before
    // the answer is looked at, so it also happens when the user cancels.
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    // The dialogue's answers are popped in reverse order: first whether it was accepted, then the
    // observation, then the reason. When it was not accepted nothing more is popped.
    if (!Desapila_Valor().toBool()) return;
    const QString observacion = Desapila_Valor().toString();
    const QString motivo = Desapila_Valor().toString();
    // Only a pending return is annulled: one another user authorised meanwhile is left alone.
    Agrega_SQL(QStringLiteral("Update FA_DEVOLUCION_ENC"));
    Agrega_SQL(QStringLiteral("   Set ESTADO_DEVOLUCION = 'X'"));
    Agrega_SQL(QStringLiteral("     , VALOR_MOTIVO      = ") + Convierte_Texto_SQL(motivo));
    Agrega_SQL(QStringLiteral("     , OBS_CANCELACION   = ") + Convierte_Rich_SQL(observacion));
    Agrega_SQL(QStringLiteral("     , USUARIO_CANCELO   = session_user"));
    Agrega_SQL(QStringLiteral("     , FECHA_CANCELO     = LOCALTIMESTAMP"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL   = ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("   And NUMERO_DEVOLUCION = ") + Convierte_Numero_SQL(numero));
    Agrega_SQL(QStringLiteral("   And ESTADO_DEVOLUCION = 'P'"));
    // Returning makes the update answer with a row when it changed one, so Abre_Consulta tells a
    // done annulment from one that found no pending return. Test and change are a single
    // statement, leaving no gap between them.
    Agrega_SQL(QStringLiteral("Returning 1"));
    if (!Abre_Consulta(QString())) {
        // No row changed without an error: another user authorised or annulled it meanwhile.
        const QString estado = Obtiene_Valor(QStringLiteral("Select ESTADO_DEVOLUCION From FA_DEVOLUCION_ENC Where CODIGO_EMPRESA = ")
                                             + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ")
                                             + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral(" And NUMERO_DEVOLUCION = ")
                                             + Convierte_Numero_SQL(numero))
                                   .trimmed();
        // An empty state, when the return is gone or could not be read, shows no message here.
        if (!estado.isEmpty() && estado != QLatin1String("P"))
            Muestra_Error(QStringLiteral("Se detectó que la devolución no está disponible para: ANULAR, porque no está PENDIENTE"));
        return;
    }
    Relee_Lista(numero, QStringLiteral("Anulada"), true);
}

void selFAC_DEVOLUCION::Relee_Lista(const QString& numero, const QString& casilla, bool consulta)
{
    // The definitions must match the list before it is filled again, since Llena_Lista takes its
    // columns from them.
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    Condicion_Forma = Cond_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    if (consulta) Consulta_Registro();
    // With the state's box unticked the return is no longer among the rows: annulling one while
    // just pending ones are listed leaves nothing to select.
    if (d->filtros->Casilla(casilla)->isChecked()) {
        {
            // The selection is made in silence and the handler called by hand below, so it runs
            // exactly once, even if that row was already the selected one.
            QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, numero, 0, true, QString());
        }
        Registros_ItemClick(Registros->Seleccionado());
    }
}

// ---------------------------------------------------------------------------------------------
// Reading a return

void selFAC_DEVOLUCION::LeerDatos()
{
    Cargando_Datos = true;
    {
        // Empties the branch left by the return read before; a return without an invoice branch
        // then shows none.
        const QSignalBlocker bloqueo(FACTURA_SUCURSAL);
        FACTURA_SUCURSAL->clear();
    }
    // The position is the index in v below: EXPORTACION is v[0] and the authorisation date v[31].
    // A new column goes at the end, or the indexes after it must all be moved.
    static const char* const columnas[] = {
        "EXPORTACION", "CODIGO_NIVEL_PRECIO", "DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION", "USUARIO_CANCELO",
        "to_char(FECHA_CANCELO, 'YYYY-MM-DD')", "VALOR_MOTIVO", "OBS_CANCELACION", "TASA_MONEDA_BASE", "MONTO_BRUTO", "MONTO_DESCUENTO_P",
        "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TASA_CLIENTE", "TASA_DOLAR",
        "CAST(round(TASA_MONEDA_BASE / NULLIF(TASA_CLIENTE, 0), 7) AS numeric(20,7))",
        "CAST(round(TASA_MONEDA_BASE / NULLIF(TASA_DOLAR, 0), 7) AS numeric(20,7))", "COSTO_A_DEVOLVER", "FACTURA_SUCURSAL",
        "FACTURA_NUMERO", "FACTURA_SERIE", "PORCENTAJE_IVA", "BRUTO_APLICADO", "DP_APLICADO", "DC_APLICADO", "NETO_APLICADO",
        "IVA_APLICADO", "TOTAL_APLICADO", "USUARIO_AUTORIZACION", "to_char(FECHA_AUTORIZACION, 'YYYY-MM-DD')"};
    bool primera = true;
    for (const char* c : columnas) {
        Agrega_SQL((primera ? QStringLiteral("Select ") : QStringLiteral("     , ")) + QLatin1String(c));
        primera = false;
    }
    Agrega_SQL(QStringLiteral("  From FA_DEVOLUCION_ENC"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL   = ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("   And NUMERO_DEVOLUCION = ") + Literal_Numero());
    QStringList v;
    // Fields count from 1 and v from 0, so field 10, the base rate, is v[9]. The whole row is
    // copied first because the descriptions looked up further on run queries of their own.
    if (Abre_Consulta(QString()))
        for (int i = 1; i <= Resultado_BD().Total_Campos(); ++i) v << Formatea_Campo(i);
    // With no row the fields below keep what they had; nothing is cleared in that case except the
    // branch and the lines.
    if (!v.isEmpty()) {
        const auto fecha = Fecha_Mostrada;
        const auto monto = Monto_Mostrado;
        const auto tasa = Tasa_Mostrada;
        Selecciona_Combo(EXPORTACION, v[0].trimmed(), true);
        Selecciona_Codigo(CODIGO_NIVEL_PRECIO, v[1].trimmed());
        DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(v[2], Formato_Porcentaje_Devolucion));
        DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(v[3], Formato_Porcentaje_Devolucion));
        // Set after the other two discounts, whose handlers write their sum here; the stored value
        // must be the last one.
        DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(v[4], Formato_Porcentaje_Devolucion));
        d->USUARIO_CANCELO->setText(v[5].trimmed());
        d->FECHA_CANCELO->setText(fecha(v[6]));
        d->VALOR_MOTIVO_ENC->setText(v[7].trimmed());
        d->OBS_CANCELACION->setText(v[8]);
        d->monedas->TASA_MONEDA_BASE->setText(tasa(v[9]));
        // v[10] to v[14] are the gross, the two discounts, the net and the VAT, in the document's
        // currency, row 0 of the panel's amounts.
        for (int k = 0; k < 5; ++k) d->monedas->montos[0][k]->setText(monto(v[10 + k]));
        d->monedas->TASA_CLIENTE->setText(tasa(v[15]));
        d->monedas->TASA_DOLAR->setText(tasa(v[16]));
        // The document's rate divided by the client's: 7.90 over 7.75 gives 1.0193548. NULLIF
        // turns a rate of zero into a null, so the query does not fail by dividing by it.
        d->monedas->TASA_MC->setText(tasa(v[17]));
        d->monedas->TASA_MD->setText(tasa(v[18]));
        Selecciona_Combo(COSTO_A_DEVOLVER, v[19].trimmed(), true);
        // The box receives the stored branch as its single element, with the name added further
        // down; index 0 is therefore the sign that there is one.
        if (!v[20].trimmed().isEmpty()) {
            const QSignalBlocker bloqueo(FACTURA_SUCURSAL);
            FACTURA_SUCURSAL->addItem(v[20].trimmed());
            FACTURA_SUCURSAL->setCurrentIndex(0);
        }
        FACTURA_NUMERO->setEditText(v[21].trimmed());
        {
            const QSignalBlocker bloqueo(FACTURA_SERIE);
            if (v[22].trimmed().isEmpty()) FACTURA_SERIE->setCurrentIndex(-1);
            else Selecciona_Combo(FACTURA_SERIE, v[22].trimmed(), true);
        }
        Muestra_IVA(Texto_Porcentaje(v[23]));
        // v[24] to v[28] follow the order of the captions on the page of applicable values, and
        // v[29] is their total.
        for (int k = 0; k < 5; ++k) d->aplicados[k]->setText(monto(v[24 + k]));
        TOTAL_APLICADO->setText(monto(v[29]));
        d->USUARIO_AUTORIZACION->setText(v[30].trimmed());
        d->FECHA_AUTORIZACION->setText(fecha(v[31]));
    }
    // At this point the label holds the bare code; the description is added after a colon. A
    // return that was not annulled has no code and runs no query.
    const QString motivo = d->VALOR_MOTIVO_ENC->text().trimmed();
    if (!motivo.isEmpty())
        d->VALOR_MOTIVO_ENC->setText(motivo + QStringLiteral(": ")
                                     + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_MOTIVO From GN_MOTIVO Where CODIGO_EMPRESA = ")
                                                     + Literal_Empresa() + QStringLiteral(" And TIPO_MOTIVO = 'ANDEV' And VALOR_MOTIVO = ")
                                                     + Convierte_Texto_SQL(motivo)));
    if (FACTURA_SUCURSAL->currentIndex() == 0) {
        const QString sucursal = FACTURA_SUCURSAL->itemText(0);
        FACTURA_SUCURSAL->setItemText(
            0, sucursal + QStringLiteral(": ")
                   + Obtiene_Valor(QStringLiteral("Select NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA  = ") + Literal_Empresa()
                                   + QStringLiteral(" And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(sucursal)));
    }
    Cargando_Datos = false;
    // Marks the observations as unread, so they are fetched when their page is shown and not for
    // each row the user passes over.
    d->obs_leida = false;
    // The lines shown belong to the return read before: none is kept, marked or not.
    DETALLE->Asigna_MaxRows(0);
    d->leido_detalle = false;
    Calcula_totales();
    // Called by hand because the page need not change between two returns: the visible one would
    // otherwise go on without the new return's data.
    Cambio_Pestana();
}

void selFAC_DEVOLUCION::Lee_Observaciones()
{
    // Reads once for each return, and not until the page is in front.
    if (Pestanas->currentIndex() != 4 || d->obs_leida) return;
    Cargando_Datos = true;
    // Without this, a return with no stored observation would show the text of the one before.
    OBSERVACION_DEVOLUCION->clear();
    Agrega_SQL(QStringLiteral("Select OBSERVACION_DEVOLUCION"));
    Agrega_SQL(QStringLiteral("  From FA_DEVOLUCION_OBS"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL   = ") + Convierte_Texto_SQL(Sucursal_Actual()));
    Agrega_SQL(QStringLiteral("   And NUMERO_DEVOLUCION = ") + Literal_Numero());
    if (Abre_Consulta(QString())) OBSERVACION_DEVOLUCION->setHtml(Resultado_BD().Texto(1));
    Cargando_Datos = false;
    // Set even when there was no row, so returning to the page does not repeat the query or
    // overwrite what the user has typed meanwhile.
    d->obs_leida = true;
}

void selFAC_DEVOLUCION::Cambio_Pestana()
{
    Lee_Tab0(false);
    Lee_Observaciones();
    const int pagina = Pestanas->currentIndex();
    if (pagina == 3) Moneda_Click();
    // Pages 2 and 5 just show values, so they have no first field. The focus moves solely to a
    // field that is enabled and visible, which leaves it alone in modes where that field is
    // closed.
    QWidget* primero = nullptr;
    switch (pagina) {
    case 0: primero = VALOR_MOTIVO_DET; break;
    case 1: primero = FACTURA_SERIE; break;
    case 3: primero = CODIGO_MONEDA; break;
    case 4: primero = OBSERVACION_DEVOLUCION; break;
    default: break;
    }
    if (primero && primero->isEnabled() && primero->isVisible()) primero->setFocus();
}

void selFAC_DEVOLUCION::Calcula_totales() { d->monedas->Calcula_totales(MONTO_TOTAL->text()); }

// ---------------------------------------------------------------------------------------------
// The sale: source invoice, client, seller, currency

void selFAC_DEVOLUCION::Serie_Click()
{
    // While a return is loaded, LeerDatos puts the stored branch itself, and a search here would
    // replace it.
    if (Cargando_Datos) return;
    const QSignalBlocker bloqueo(FACTURA_SUCURSAL);
    // Emptied before the series is tested, so withdrawing the series also withdraws its branches.
    FACTURA_SUCURSAL->clear();
    const QString serie = Codigo_Combo(FACTURA_SERIE);
    if (serie.isEmpty()) return;
    for (const QStringList& f : Lee_Filas(QStringLiteral("Select SE.CODIGO_SUCURSAL, SU.NOMBRE_SUCURSAL From GN_SERIE SE, GN_SUCURSAL SU "
                                                         "Where SE.CODIGO_EMPRESA  = ")
                                          + Literal_Empresa() + QStringLiteral(" And SE.CODIGO_SERIE    = ") + Convierte_Texto_SQL(serie)
                                          + QStringLiteral(" And SE.CODIGO_EMPRESA  = SU.CODIGO_EMPRESA"
                                                           " And SE.CODIGO_SUCURSAL = SU.CODIGO_SUCURSAL Order By 1")))
        FACTURA_SUCURSAL->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
    // The first branch by code is proposed; the user may choose another before the invoice is
    // read.
    if (FACTURA_SUCURSAL->count() > 0) FACTURA_SUCURSAL->setCurrentIndex(0);
}

void selFAC_DEVOLUCION::Busca_Facturas()
{
    const QString serie = Codigo_Combo(FACTURA_SERIE);
    if (serie.isEmpty()) {
        Muestra_Error(QStringLiteral("Para buscar una factura, debe indicar la serie a la que pertenece."));
        FACTURA_SERIE->setFocus();
        return;
    }
    // Kept because clearing an editable combo also wipes the typed text. Typing 12 finds 12, 112
    // and 1205; an empty box finds the whole series.
    const QString tecleado = FACTURA_NUMERO->currentText();
    // The typed digits anywhere in the number, among the company's invoices of the series.
    const auto numeros = Lee_Filas(QStringLiteral("Select NUMERO_FACTURA From FA_FACTURA_ENC Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                   + QStringLiteral(" And CODIGO_SERIE = ") + Convierte_Texto_SQL(serie)
                                   + QStringLiteral(" And NUMERO_FACTURA::text Like ")
                                   + Convierte_Texto_SQL(QLatin1Char('%') + Escapa_Like(tecleado.trimmed()) + QLatin1Char('%'))
                                   + QStringLiteral(" Order By 1"));
    const QSignalBlocker bloqueo(FACTURA_NUMERO);
    FACTURA_NUMERO->clear();
    for (const QStringList& f : numeros) FACTURA_NUMERO->addItem(f.value(0).trimmed());
    // Adding the first element to an empty combo makes it current and writes it in the box, so the
    // choice is undone and the user's own text put back.
    FACTURA_NUMERO->setCurrentIndex(-1);
    FACTURA_NUMERO->setEditText(tecleado);
}

void selFAC_DEVOLUCION::Lee_Factura()
{
    // A stored return keeps the sale it was made with; just a new one takes it from an invoice.
    if (Modo_Forma != 1) return;
    // Opened before the search, so if the invoice is not found the client and the seller can be
    // typed by hand, even after an earlier invoice had closed them.
    CODIGO_CLIENTE->setEnabled(true);
    CODIGO_VENDEDOR->setEnabled(true);
    bool es_numero = false;
    const qlonglong numero = FACTURA_NUMERO->currentText().trimmed().toLongLong(&es_numero);
    const QString serie = Codigo_Combo(FACTURA_SERIE), sucursal = Codigo_Combo(FACTURA_SUCURSAL);
    // Only a whole invoice number can name an invoice; anything else reads nothing.
    if (!es_numero || numero <= 0 || numero > 9999999999LL || serie.isEmpty() || sucursal.isEmpty()) return;
    Agrega_SQL(QStringLiteral("Select DESCUENTO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , DESCUENTO_DISPOSITIVO"));
    Agrega_SQL(QStringLiteral("     , DESCUENTO_TRANSACCION"));
    Agrega_SQL(QStringLiteral("     , CODIGO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , CODIGO_VENDEDOR"));
    Agrega_SQL(QStringLiteral("     , EXPORTACION"));
    Agrega_SQL(QStringLiteral("     , CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("  From FA_FACTURA_ENC"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(sucursal));
    Agrega_SQL(QStringLiteral("   And CODIGO_SERIE    = ") + Convierte_Texto_SQL(serie));
    Agrega_SQL(QStringLiteral("   And NUMERO_FACTURA  = ") + QString::number(numero));
    if (!Abre_Consulta(QString())) return;
    // Copied before a field is touched: writing the client's and the seller's codes below fires
    // their own queries, and Resultado_BD() would then no longer be the invoice's row.
    const QString descuento_cliente = Resultado_BD().Texto(1), descuento_dispositivo = Resultado_BD().Texto(2),
                  descuento_transaccion = Resultado_BD().Texto(3), cliente = Resultado_BD().Texto(4).trimmed(),
                  vendedor = Resultado_BD().Texto(5).trimmed(), exportacion = Resultado_BD().Texto(6).trimmed(),
                  moneda = Resultado_BD().Texto(7).trimmed();
    // With the flag up Cliente_Change reads the name and leaves the client's currency in the tag,
    // so the invoice's discounts and origin are not replaced by the client's present ones.
    Cargando_Datos = true;
    DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(descuento_cliente, Formato_Porcentaje_Devolucion));
    DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(descuento_dispositivo, Formato_Porcentaje_Devolucion));
    DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(descuento_transaccion, Formato_Porcentaje_Devolucion));
    // The invoice's own origin, which the return keeps.
    Analiza_Exportacion(QStringLiteral("L"));
    Selecciona_Combo(EXPORTACION, exportacion, true);
    // The client's name and currency are read again even when the client is the one shown.
    if (CODIGO_CLIENTE->text() == cliente) Cliente_Change();
    else CODIGO_CLIENTE->setText(cliente);
    CODIGO_VENDEDOR->setText(vendedor);
    // The invoice decides both from here on; Abre_CONLIS looks at these states and does not offer
    // the lists either.
    CODIGO_CLIENTE->setEnabled(false);
    CODIGO_VENDEDOR->setEnabled(false);
    // The currency comes from the tag Cliente_Change left while loading; the tag is emptied again
    // once it has been used.
    Selecciona_Codigo(MON_CLIENTE, Tag_Control(MON_CLIENTE));
    Selecciona_Codigo(CODIGO_MONEDA, moneda);
    // Called by hand because choosing the currency that was already chosen emits no signal, and
    // the rates are needed even so.
    Moneda_Click();
    Asigna_Tag_Control(MON_CLIENTE, QString());
    Cargando_Datos = false;
}

void selFAC_DEVOLUCION::Analiza_Exportacion(const QString& ubicacion)
{
    // L is a local client: origin N, with the box closed. Another value proposes export, S, and
    // leaves the box open while adding.
    const bool local = ubicacion == QLatin1String("L");
    EXPORTACION->setCurrentIndex(local ? 0 : 1);
    EXPORTACION->setEnabled(!local && Modo_Forma == 1);
}

void selFAC_DEVOLUCION::Cliente_Change()
{
    desCLIENTE->clear();
    // A change by hand first drops what came from the previous client, so an empty or unknown code
    // does not leave that client's discount or currency behind. During a load these belong to the
    // document and stay.
    if (!Cargando_Datos) {
        EXPORTACION->setCurrentIndex(-1);
        DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
        for (QComboBox* combo : {MON_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO}) combo->setCurrentIndex(-1);
    }
    const QString codigo = CODIGO_CLIENTE->text().trimmed();
    if (codigo.isEmpty()) return;
    Agrega_SQL(QStringLiteral("Select NOMBRE_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , UBICACION_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , DESCUENTO_CLIENTE"));
    Agrega_SQL(QStringLiteral("     , CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_NIVEL_PRECIO"));
    Agrega_SQL(QStringLiteral("  From GN_CLIENTE"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE = ") + Convierte_Numero_SQL(codigo));
    if (!Abre_Consulta(QString())) return;
    const QString nombre = Resultado_BD().Texto(1), ubicacion = Resultado_BD().Texto(2).trimmed(), descuento = Resultado_BD().Texto(3),
                  moneda = Resultado_BD().Texto(4).trimmed(), nivel = Resultado_BD().Texto(5).trimmed();
    desCLIENTE->setText(nombre);
    // The tag carries the currency to Lee_Factura, which chooses it itself when the method stops
    // at the next line.
    Asigna_Tag_Control(MON_CLIENTE, moneda);
    if (Cargando_Datos) return;
    Analiza_Exportacion(ubicacion);
    DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(descuento, Formato_Porcentaje_Devolucion));
    Selecciona_Codigo(CODIGO_NIVEL_PRECIO, nivel);
    // The client's currency goes before the document's, because choosing the latter signals
    // Moneda_Click, which should find the client's already in place.
    Selecciona_Codigo(MON_CLIENTE, moneda);
    Selecciona_Codigo(CODIGO_MONEDA, moneda);
    Asigna_Tag_Control(MON_CLIENTE, QString());
}

void selFAC_DEVOLUCION::Vendedor_Change()
{
    const QString codigo = CODIGO_VENDEDOR->text().trimmed();
    // Works during loads too, as the name is just a description of the code; an empty code runs no
    // query.
    desVENDEDOR->setText(codigo.isEmpty() ? QString()
                                          : Obtiene_Valor(QStringLiteral("Select NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA  = ")
                                                          + Literal_Empresa() + QStringLiteral(" And CODIGO_VENDEDOR = ")
                                                          + Convierte_Texto_SQL(codigo)));
}

void selFAC_DEVOLUCION::Moneda_Click()
{
    // A stored return keeps the rates it was saved with. When adding they are read even during a
    // load, since Lee_Factura fills the currency with the flag up.
    if (Cargando_Datos && Modo_Forma != 1) return;
    d->monedas->Lee_Tasas(MONTO_TOTAL->text());
}

void selFAC_DEVOLUCION::Abre_CONLIS(int indice)
{
    // Deleting and consulting change no field, so the lists do not open.
    if (Modo_Forma == 2 || Modo_Forma == 4) return;
    // Only while the field takes a value: once the invoice is read its client and seller are fixed.
    if (indice == 0 && CODIGO_VENDEDOR->isEnabled()) {
        // The client's code goes along to the sellers' list. An empty answer leaves the present
        // seller in place, as an empty list does with the client below.
        const QString vendedor = Elige_Vendedor_Venta(this, CODIGO_CLIENTE->text());
        if (!vendedor.isEmpty()) CODIGO_VENDEDOR->setText(vendedor);
    } else if (indice == 1 && CODIGO_CLIENTE->isEnabled()) {
        const QStringList cliente = Elige_Cliente_Venta(this, QString());
        if (!cliente.isEmpty()) CODIGO_CLIENTE->setText(cliente[0]);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys, events, layout, closing

void selFAC_DEVOLUCION::Form_KeyDown(int& tecla, int shift)
{
    // The order decides who gets the key: first the lines, then the tabs, then Enter, then the
    // product search, and last the base class. The first to take it ends the method.
    if (Teclado_Lineas(tecla, shift)) return;
    // 116 to 121 are the codes of F5 to F10, so F7 (118) gives 118 - 116 = 2, the audit page. With
    // Shift, Ctrl or Alt the key goes on, and setting it to 0 marks it as used.
    if (tecla >= 116 && tecla <= 121 && shift == 0) {
        Pestanas->setCurrentIndex(tecla - 116);
        tecla = 0;
        return;
    }
    // Enter accepts from wherever the focus is, and in consultation it is swallowed without doing
    // anything.
    if (Es_Enter(tecla, shift, this)) {
        if (Modo_Forma != 4) Botones_ButtonClick(QStringLiteral("Aceptar"));
        return;
    }
    if (Tecla_CONPROD(tecla, shift)) return;
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

bool selFAC_DEVOLUCION::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // The pictures are placed by hand beside their labels and must follow when the layout moves
    // these. The event is not consumed, so the label still handles it.
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        if (objeto == d->lblCODIGO_VENDEDOR) Coloca_CONLIS(d->lblCODIGO_VENDEDOR, d->CONLIS[0]);
        else if (objeto == d->lblCODIGO_CLIENTE) Coloca_CONLIS(d->lblCODIGO_CLIENTE, d->CONLIS[1]);
    }
    const bool vendedor = objeto == CODIGO_VENDEDOR || objeto == desVENDEDOR || objeto == d->lblCODIGO_VENDEDOR || objeto == d->CONLIS[0];
    const bool cliente = objeto == CODIGO_CLIENTE || objeto == desCLIENTE || objeto == d->lblCODIGO_CLIENTE || objeto == d->CONLIS[1];
    if (tipo == QEvent::MouseButtonDblClick && (vendedor || cliente)) {
        Abre_CONLIS(vendedor ? 0 : 1);
        return true;
    }
    if (tipo == QEvent::KeyPress && (objeto == CODIGO_VENDEDOR || objeto == CODIGO_CLIENTE)) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 opens the field's list; with Shift held it is left to the other handlers.
        if (tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            Abre_CONLIS(objeto == CODIGO_VENDEDOR ? 0 : 1);
            return true;
        }
    }
    // Reads the typed invoice when the field is left. Opening the list also takes the focus away,
    // so that case is excluded: there the choice itself, through activated, does the reading. A
    // load in progress is excluded too.
    if (objeto == FACTURA_NUMERO && evento->type() == QEvent::FocusOut && !Cargando_Datos && !FACTURA_NUMERO->view()->isVisible())
    {
        Lee_Factura();
        Analiza_devolucion_pendiente();
    }
    if (Atiende_Clic_Fuente_Rich(OBSERVACION_DEVOLUCION, objeto, evento)) return true;
    return FormaCatalogo::eventFilter(objeto, evento);
}

QSize selFAC_DEVOLUCION::minimumSizeHint() const { return d->filtros->Minimo_Forma(Opciones, Mantenimiento); }

// The starting size, widened where the filter, toolbar and form need more, so the contents are not
// cut off.
QSize selFAC_DEVOLUCION::sizeHint() const { return QSize(Pixeles(11760), Pixeles(7935)).expandedTo(d->filtros->Tamano_Forma(Opciones, Mantenimiento)); }

void selFAC_DEVOLUCION::Form_Resize() { d->filtros->Coloca_Forma(this, Opciones, Registros, Mantenimiento); }

void selFAC_DEVOLUCION::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(DETALLE, objectName(), true);
    // Saved under the same key that Define_Sel reads, so the form opens next time with the same
    // states ticked.
    d->filtros->Guarda_Estados(Seccion());
}
