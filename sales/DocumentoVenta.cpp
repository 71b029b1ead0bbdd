/*
 * Base form for sales documents: a filtered list, a header, pages for lines, billing, discounts,
 * audit, totals and notes, and optional reservation and payment pages, all shaped by a Definicion.
 * Choosing a row fills the header from the list, then LeerDatos reads the rest of the header
 * record, and each page reads its own table when it is first shown. Saving checks the form and
 * then writes header, pages and lines inside one transaction. Statements are built up with
 * Agrega_SQL and run by the next call given an empty query. Change handlers work while the form
 * fills itself, so Cargando_Datos and the controls' tags tell them a load from a user's change,
 * and the order of assignments matters.
 */
#include "sales/DocumentoVenta.h"

#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/FuenteRich.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisCLIENTE.h"
#include "general/lisVENDEDOR.h"
#include "general/parMOTIVO.h"
#include "sales/LineasVenta.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Indexed by Modo_Forma: 1 adding, 2 deleting, 3 modifying, 4 viewing. The empty first entry only
// keeps the numbers in step.
const QString Caption_Modo[] = {QString(), QStringLiteral("Agregando"), QStringLiteral("Eliminando"),
                                QStringLiteral("Modificando"), QStringLiteral("Consultando")};
const QString Formato_Monto = QStringLiteral("###,###,###,###,##0.00");
const QString Formato_Porcentaje = QStringLiteral("##0.000");
// Stands in the rate labels until a VAT rate has been read. Graba_Documento refuses to save while
// it is there, and Parametros_ABC turns it into an empty number.
const QString Sin_IVA = QStringLiteral("___");

}  // namespace

// Controls and settings that only this class handles. The widgets belong to their Qt parents, so
// these plain pointers are not deleted here.
struct DocumentoVenta::Privado {
    Definicion def;
    QString titulo;
    FiltrosDocumento* filtros = nullptr;
    PanelMonedas* monedas = nullptr;
    QLabel* MASK = nullptr;
    QLabel* lblNUMERO = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QLabel* lblCODIGO_CLIENTE = nullptr;
    QLabel* lblCODIGO_VENDEDOR = nullptr;
    QLabel* lblNIT_CLIENTE = nullptr;
    // 0 opens the seller list, 1 the client list and 2 the list of the client's tax identities.
    // Abre_CONLIS takes the same numbers.
    QLabel* CONLIS[3] = {nullptr, nullptr, nullptr};
    // Its tag is "1" when the chosen term is paid at once and "0" when it is not. Condicion_Click
    // writes it and Set_mantenimiento reads it to open the payments page.
    QLabel* lblCODIGO_CONDICION = nullptr;
    QLabel* CORR_RESERVA = nullptr;
    QLabel* ORIGEN = nullptr;
    PanelDescuentos* descuentos = nullptr;
    QLabel* FECHA_CREACION = nullptr;
    QLabel* USUARIO_CREACION = nullptr;
    QLabel* FECHA_AUTORIZACION = nullptr;
    QLabel* USUARIO_AUTORIZACION = nullptr;
    QLabel* lblAUTORIZACION = nullptr;
    QLabel* FECHA_CANCELO = nullptr;
    QLabel* USUARIO_CANCELO = nullptr;
    QLabel* VALOR_MOTIVO = nullptr;
    QLabel* OBS_CANCELACION = nullptr;
    // The payments' rows go with the next save, when a credit term was chosen.
    bool borra_pagos = false;
};

DocumentoVenta::DocumentoVenta(const QString& nombre, const QString& titulo, Definicion definicion, QWidget* parent)
    : FormaCatalogo(nombre, titulo, parent), d(std::make_unique<Privado>())
{
    // Has to be in place before the filters, the header and the pages are built, since all of them
    // take names, titles and options from it.
    d->def = std::move(definicion);
    d->titulo = titulo;
    resize(Pixeles(11760), Pixeles(7935));
    // The button is taken off the bar, so Form_KeyDown also swallows its Alt key for these
    // documents.
    if (!d->def.elimina)
        if (QAction* eliminar = Boton_Barra(Opciones, QStringLiteral("Eliminar"))) Opciones->removeAction(eliminar);

    // Filters above the list.
    d->filtros = new FiltrosDocumento(this, d->def.filtros);
    // Both dates belong to the filter panel; the form keeps its own pointers to them for the
    // list's condition and for Define_Sel.
    FECHA_I = d->filtros->FECHA_I;
    FECHA_F = d->filtros->FECHA_F;
    connect(d->filtros, &FiltrosDocumento::Cambio, this, [this] { ActualizaLista(); });

    Construye_Encabezado();
    Construye_Pestanas();

    // The total and the accept bar at the frame's foot.
    MONTO_TOTAL = Agrega_Pie_Total(Mantenimiento, Botones);

    // Each caption keeps 14 pixels free at its right for the list marker. The filter hears when
    // the layout moves or resizes the caption, and puts the marker back at its end.
    for (QLabel* lbl : {d->lblCODIGO_VENDEDOR, d->lblCODIGO_CLIENTE, d->lblNIT_CLIENTE}) {
        lbl->setContentsMargins(0, 0, 14, 0);
        lbl->installEventFilter(this);
    }
}

// Defined here because Privado is only a complete type in this file, which the unique_ptr needs in
// order to delete it.
DocumentoVenta::~DocumentoVenta() = default;

const DocumentoVenta::Definicion& DocumentoVenta::Def() const { return d->def; }
QHBoxLayout* DocumentoVenta::Capa_Filtros() const { return d->filtros->Capa_Estados(); }

QCheckBox* DocumentoVenta::Casilla(const QString& nombre) const
{
    return d->filtros->Casilla(nombre);
}

// Names the group in the stored settings, with the leading blank as part of it. The filter states
// and the last series are kept under this text, so a new title or object name starts with fresh
// settings.
QString DocumentoVenta::Seccion() const
{
    return QLatin1Char(' ') + d->titulo + QStringLiteral(" (") + objectName() + QLatin1Char(')');
}

QString DocumentoVenta::Tag(const QWidget* control) { return Tag_Control(control); }
void DocumentoVenta::Asigna_Tag(QWidget* control, const QString& valor) { Asigna_Tag_Control(control, valor); }

QString DocumentoVenta::Literal_Sucursal()
{
    return Convierte_Texto_SQL(Sucursal_Actual());
}

QString DocumentoVenta::Literal_Numero() const { return Convierte_Numero_SQL(NUMERO->text().trimmed()); }

// Builds the header's controls and then arranges them in one of two ways. Names that depend on the
// document end in def.palabra, and the column names in the queries are formed the same way: the
// box NUMERO_ plus that word holds the column of the same name.
void DocumentoVenta::Construye_Encabezado()
{
    auto* cabecera = new QWidget(Mantenimiento);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    auto* g = new QGridLayout(cabecera);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    const QString palabra = d->def.palabra;
    NUMERO = new QLineEdit(cabecera);
    NUMERO->setObjectName(QStringLiteral("NUMERO_") + palabra);
    NUMERO->setAlignment(Qt::AlignRight);
    NUMERO->setMaxLength(10);
    // Shared by the document number and the client code, both whole numbers that may be left
    // empty.
    Opciones_Numero entero;
    entero.es_largo = true;
    entero.conserva_vacio = true;
    Configura_Numero(NUMERO, entero);
    d->lblNUMERO = Nueva_Etiqueta(cabecera, QStringLiteral("lblNUMERO_") + palabra, QStringLiteral("Documento :"), NUMERO);
    FECHA = Nueva_Fecha(cabecera, QStringLiteral("FECHA_") + palabra, false);
    FECHA_CONTABILIDAD = Nueva_Fecha(cabecera, QStringLiteral("FECHA_CONTABILIDAD"), true);
    d->lblFECHA_CONTABILIDAD =
        Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_CONTABILIDAD"), QStringLiteral("Contabilización :"), FECHA_CONTABILIDAD);
    d->MASK = new QLabel(QStringLiteral("(DD/MM/YYYY)"), cabecera);
    d->MASK->setObjectName(QStringLiteral("MASK0"));
    ESTADO = new QComboBox(cabecera);
    ESTADO->setObjectName(QStringLiteral("ESTADO_") + palabra);
    ESTADO->addItems(d->def.estados);
    // The state is only shown: it is set from the list's row, or to the first entry for a new
    // document.
    ESTADO->setEnabled(false);
    CODIGO_CLIENTE = new QLineEdit(cabecera);
    CODIGO_CLIENTE->setObjectName(QStringLiteral("CODIGO_CLIENTE"));
    CODIGO_CLIENTE->setAlignment(Qt::AlignRight);
    CODIGO_CLIENTE->setMaxLength(10);
    CODIGO_CLIENTE->installEventFilter(this);
    Configura_Numero(CODIGO_CLIENTE, entero);
    desCLIENTE = new QLabel(cabecera);
    desCLIENTE->setObjectName(QStringLiteral("desCLIENTE"));
    CODIGO_VENDEDOR = new QLineEdit(cabecera);
    CODIGO_VENDEDOR->setObjectName(QStringLiteral("CODIGO_VENDEDOR"));
    Limita_Largo(CODIGO_VENDEDOR, 5);
    Teclea_Mayusculas(CODIGO_VENDEDOR, true);
    desVENDEDOR = new QLabel(cabecera);
    desVENDEDOR->setObjectName(QStringLiteral("desVENDEDOR"));
    d->lblCODIGO_CLIENTE = Nueva_Etiqueta(cabecera, QStringLiteral("lblCODIGO_CLIENTE"), QStringLiteral("Cliente :"), CODIGO_CLIENTE);
    d->lblCODIGO_VENDEDOR = Nueva_Etiqueta(cabecera, QStringLiteral("lblCODIGO_VENDEDOR"), QStringLiteral("Vendedor :"), CODIGO_VENDEDOR);
    d->CONLIS[0] = Nueva_Imagen_Lista(cabecera, 0);
    d->CONLIS[1] = Nueva_Imagen_Lista(cabecera, 1);

    QLabel* lblFECHA = Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_") + palabra, d->def.fecha_titulo, FECHA);
    QLabel* lblESTADO = Nueva_Etiqueta(cabecera, QStringLiteral("lblESTADO_") + palabra, QStringLiteral("Estado :"), ESTADO);
    // Both branches place the same controls, so the rest of the class need not know which layout
    // is in use.
    if (d->def.leyendas_arriba) {
        Encabezado_Apilado(g, lblFECHA, lblESTADO);
    } else {
        g->addWidget(d->lblNUMERO, 0, 0);
        g->addWidget(NUMERO, 0, 1);
        g->addWidget(lblFECHA, 0, 2);
        g->addWidget(FECHA, 0, 3);
        g->addWidget(d->lblFECHA_CONTABILIDAD, 0, 4);
        g->addWidget(FECHA_CONTABILIDAD, 0, 5);
        g->addWidget(d->MASK, 0, 6);
        g->addWidget(lblESTADO, 0, 7);
        g->addWidget(ESTADO, 0, 8);
        g->addWidget(d->lblCODIGO_CLIENTE, 1, 0);
        g->addWidget(CODIGO_CLIENTE, 1, 1);
        g->addWidget(desCLIENTE, 1, 2, 1, 3);
        g->addWidget(d->lblCODIGO_VENDEDOR, 1, 5);
        g->addWidget(CODIGO_VENDEDOR, 1, 6);
        g->addWidget(desVENDEDOR, 1, 7, 1, 2);
        g->setColumnStretch(2, 1);
        g->setColumnStretch(7, 1);
    }
    Agrega_Detalle(cabecera, false);

    // Cliente_Change writes to controls that Construye_Pestanas creates later. Nothing may put
    // text in the client box until the pages have been built.
    connect(CODIGO_CLIENTE, &QLineEdit::textChanged, this, [this] { Cliente_Change(); });
    connect(CODIGO_VENDEDOR, &QLineEdit::textChanged, this, [this] { Vendedor_Change(); });
    // CODIGO_CLIENTE has its filter from above. These are the other places where a double click
    // opens a pick list, and the seller box also answers F4.
    for (QObject* o : std::initializer_list<QObject*>{CODIGO_VENDEDOR, desVENDEDOR, d->CONLIS[0], desCLIENTE, d->CONLIS[1]})
        o->installEventFilter(this);
}

void DocumentoVenta::Encabezado_Apilado(QGridLayout* g, QLabel* lblFECHA, QLabel* lblESTADO)
{
    // Two independent rows: number, date with its mask and accounting date, and the state at the
    // right; then client and seller, each code with its description.
    auto campo = [this](QLabel* leyenda, std::initializer_list<QWidget*> controles) {
        auto* columna = new QVBoxLayout;
        columna->setSpacing(0);
        // As wide as its text: a list marker stands at its right end.
        columna->addWidget(leyenda, 0, Qt::AlignLeft);
        auto* fila = new QHBoxLayout;
        for (QWidget* w : controles) {
            const bool descripcion = w == desCLIENTE || w == desVENDEDOR;
            // A code box is as wide as its code; its description takes the rest.
            if (!descripcion) w->setSizePolicy(QSizePolicy::Fixed, w->sizePolicy().verticalPolicy());
            fila->addWidget(w, descripcion ? 1 : 0);
        }
        columna->addLayout(fila);
        return columna;
    };
    auto* fila0 = new QHBoxLayout;
    fila0->addLayout(campo(d->lblNUMERO, {NUMERO}));
    fila0->addLayout(campo(lblFECHA, {FECHA, d->MASK}));
    fila0->addLayout(campo(d->lblFECHA_CONTABILIDAD, {FECHA_CONTABILIDAD}));
    fila0->addStretch(1);
    fila0->addLayout(campo(lblESTADO, {ESTADO}));
    auto* fila1 = new QHBoxLayout;
    fila1->addLayout(campo(d->lblCODIGO_CLIENTE, {CODIGO_CLIENTE, desCLIENTE}), 1);
    fila1->addLayout(campo(d->lblCODIGO_VENDEDOR, {CODIGO_VENDEDOR, desVENDEDOR}), 1);
    g->addLayout(fila0, 0, 0);
    g->addLayout(fila1, 1, 0);
}

// Page numbers are fixed: Lee_Tab0 to Lee_Tab5, Cambio_Pestana, the required-field checks and the
// function keys all use 0 to 5 directly. A new page among the first six would need all of them
// changed.
void DocumentoVenta::Construye_Pestanas()
{
    Pestanas = new QTabWidget(Mantenimiento);
    Pestanas->setObjectName(d->def.pestanas);
    Pestanas->setAccessibleName(d->def.pestanas);
    // No fixed height: the lines' page keeps two whole lines in sight, and a work area too low for
    // the whole frame scrolls to its accept bar.

    // 0: the lines.
    QVBoxLayout* p0 = Nueva_Pagina(Pestanas, QStringLiteral("(F5) Mercadería"), QStringLiteral("Pagina0"));
    p0->setContentsMargins(0, 0, 0, 0);
    // The lines get the form itself as their host, and ask it for the mode, the table name and the
    // total through the small methods further down.
    Lineas = new LineasVenta(*this, p0->parentWidget(), d->def.reserva, d->def.producto_titulo);
    connect(Lineas, &LineasVenta::Consulta_Reserva, this, [this](const QString& producto) { Consulta_Reserva(producto); });
    p0->addWidget(Lineas);

    // 1: billing identity and terms.
    QVBoxLayout* p1 = Nueva_Pagina(Pestanas, QStringLiteral("(F6) Facturación"), QStringLiteral("Pagina1"));
    QWidget* w1 = p1->parentWidget();
    auto* g1 = new QGridLayout;
    p1->addLayout(g1);
    p1->addStretch();
    NIT_CLIENTE = new QLineEdit(w1);
    NIT_CLIENTE->setObjectName(QStringLiteral("NIT_CLIENTE"));
    Limita_Largo(NIT_CLIENTE, 25);
    Teclea_Mayusculas(NIT_CLIENTE, true);
    d->lblNIT_CLIENTE = Nueva_Etiqueta(w1, QStringLiteral("lblNIT_CLIENTE"), QStringLiteral("N.I.T. :"), NIT_CLIENTE);
    d->CONLIS[2] = Nueva_Imagen_Lista(w1, 2);
    d->CORR_RESERVA = Nueva_Etiqueta_Valor(w1, QStringLiteral("CORR_RESERVA"), Qt::AlignRight | Qt::AlignVCenter);
    d->ORIGEN = Nueva_Etiqueta_Valor(w1, d->def.origen, Qt::AlignRight | Qt::AlignVCenter);
    NOMBRE_FACTURA = new QLineEdit(w1);
    NOMBRE_FACTURA->setObjectName(QStringLiteral("NOMBRE_FACTURA"));
    Limita_Largo(NOMBRE_FACTURA, 80);
    DIRECCION_FACTURA = new QLineEdit(w1);
    DIRECCION_FACTURA->setObjectName(QStringLiteral("DIRECCION_FACTURA"));
    Limita_Largo(DIRECCION_FACTURA, 80);
    EXPORTACION = new ComboTag(w1, QStringLiteral("EXPORTACION"), 1);
    CODIGO_CONDICION = new ComboTag(w1, QStringLiteral("CODIGO_CONDICION"), 0);
    CODIGO_NIVEL_PRECIO = new QComboBox(w1);
    CODIGO_NIVEL_PRECIO->setObjectName(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    // The price level comes from the client or from the stored document; Set_mantenimiento does
    // not open it for editing.
    CODIGO_NIVEL_PRECIO->setEnabled(false);
    d->lblCODIGO_CONDICION =
        Nueva_Etiqueta(w1, QStringLiteral("lblCODIGO_CONDICION"), QStringLiteral("Condición de pago :"), CODIGO_CONDICION);
    g1->addWidget(d->lblNIT_CLIENTE, 0, 0);
    g1->addWidget(NIT_CLIENTE, 1, 0);
    QLabel* lblCORR_RESERVA = Nueva_Etiqueta(w1, QStringLiteral("lblCORR_RESERVA"), QStringLiteral("Reserva :"), d->CORR_RESERVA);
    g1->addWidget(lblCORR_RESERVA, 0, 2);
    g1->addWidget(d->CORR_RESERVA, 1, 2);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lbl") + d->def.origen, d->def.origen_titulo, d->ORIGEN), 0, 3);
    g1->addWidget(d->ORIGEN, 1, 3);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblNOMBRE_FACTURA"), QStringLiteral("Nombre a facturar :"), NOMBRE_FACTURA), 2, 0,
                  1, 4);
    g1->addWidget(NOMBRE_FACTURA, 3, 0, 1, 4);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblDIRECCION_FACTURA"), QStringLiteral("Dirección a facturar :"), DIRECCION_FACTURA),
                  4, 0, 1, 4);
    g1->addWidget(DIRECCION_FACTURA, 5, 0, 1, 4);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblEXPORTACION"), QStringLiteral("Destino de mercadería :"), EXPORTACION), 6, 0);
    g1->addWidget(EXPORTACION, 7, 0);
    g1->addWidget(d->lblCODIGO_CONDICION, 6, 1);
    g1->addWidget(CODIGO_CONDICION, 7, 1);
    g1->addWidget(Nueva_Etiqueta(w1, QStringLiteral("lblCODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio :"), CODIGO_NIVEL_PRECIO), 6,
                  2, 1, 2);
    g1->addWidget(CODIGO_NIVEL_PRECIO, 7, 2, 1, 2);
    g1->setColumnStretch(1, 1);
    // The reservation number is read only for documents with payments, so its caption and value
    // are hidden for the others.
    for (QLabel* lbl : {lblCORR_RESERVA, d->CORR_RESERVA}) lbl->setVisible(d->def.pagos);
    connect(NIT_CLIENTE, &QLineEdit::textChanged, this, [this] { NIT_Change(); });
    connect(EXPORTACION, &QComboBox::currentIndexChanged, this, [this] { Exportacion_Click(); });
    connect(CODIGO_CONDICION, &QComboBox::currentIndexChanged, this, [this] { Condicion_Click(); });
    for (QObject* o : std::initializer_list<QObject*>{NIT_CLIENTE, d->CONLIS[2]}) o->installEventFilter(this);

    // 2: discounts.
    QVBoxLayout* p2 = Nueva_Pagina(Pestanas, QStringLiteral("(F7) Descuentos"), QStringLiteral("Pagina2"));
    d->descuentos = new PanelDescuentos(p2->parentWidget(), QStringLiteral("Dispositivo de descuento"));
    p2->addWidget(d->descuentos);
    p2->addStretch();
    // These controls live in the discount panel; the form keeps pointers to them because it reads
    // and fills them itself.
    DESCUENTO_CLIENTE = d->descuentos->DESCUENTO_CLIENTE;
    DESCUENTO_DISPOSITIVO = d->descuentos->DESCUENTO_DISPOSITIVO;
    DESCUENTO_TRANSACCION = d->descuentos->DESCUENTO_TRANSACCION;
    CODIGO_DESCUENTO = d->descuentos->CODIGO_DESCUENTO;
    ESTADO_DISP = d->descuentos->ESTADO_DISP;
    connect(CODIGO_DESCUENTO, &QLineEdit::textChanged, this, [this] { Descuento_Change(); });

    // 3: audit.
    QVBoxLayout* p3 = Nueva_Pagina(Pestanas, QStringLiteral("(F8) Auditoría"), QStringLiteral("Pagina3"));
    QWidget* w3 = p3->parentWidget();
    auto* g3 = new QGridLayout;
    p3->addLayout(g3);
    p3->addStretch();
    d->FECHA_CREACION = Nueva_Etiqueta_Valor(w3, QStringLiteral("FECHA_CREACION"));
    d->USUARIO_CREACION = Nueva_Etiqueta_Valor(w3, QStringLiteral("USUARIO_CREACION"));
    d->FECHA_AUTORIZACION = Nueva_Etiqueta_Valor(w3, QStringLiteral("FECHA_AUTORIZACION"));
    d->USUARIO_AUTORIZACION = Nueva_Etiqueta_Valor(w3, QStringLiteral("USUARIO_AUTORIZACION"));
    d->FECHA_CANCELO = Nueva_Etiqueta_Valor(w3, QStringLiteral("FECHA_CANCELO"));
    d->USUARIO_CANCELO = Nueva_Etiqueta_Valor(w3, QStringLiteral("USUARIO_CANCELO"));
    d->VALOR_MOTIVO = Nueva_Etiqueta_Valor(w3, QStringLiteral("VALOR_MOTIVO"));
    d->OBS_CANCELACION = Nueva_Etiqueta_Valor(w3, QStringLiteral("OBS_CANCELACION"));
    g3->addWidget(Nueva_Etiqueta(w3, QStringLiteral("lblFECHA"), QStringLiteral("Fecha"), d->FECHA_CREACION), 0, 1);
    g3->addWidget(Nueva_Etiqueta(w3, QStringLiteral("lblUSUARIO"), QStringLiteral("Usuario"), d->USUARIO_CREACION), 0, 2);
    g3->addWidget(Nueva_Etiqueta(w3, QStringLiteral("lblCREACION"), QStringLiteral("Creación :"), d->FECHA_CREACION), 1, 0);
    g3->addWidget(d->FECHA_CREACION, 1, 1);
    g3->addWidget(d->USUARIO_CREACION, 1, 2);
    d->lblAUTORIZACION = Nueva_Etiqueta(w3, QStringLiteral("lblAUTORIZACION"), QStringLiteral("Autorización :"), d->FECHA_AUTORIZACION);
    g3->addWidget(d->lblAUTORIZACION, 2, 0);
    g3->addWidget(d->FECHA_AUTORIZACION, 2, 1);
    g3->addWidget(d->USUARIO_AUTORIZACION, 2, 2);
    g3->addWidget(Nueva_Etiqueta(w3, QStringLiteral("lblCANCELACION"), QStringLiteral("Anulación :"), d->FECHA_CANCELO), 3, 0);
    g3->addWidget(d->FECHA_CANCELO, 3, 1);
    g3->addWidget(d->USUARIO_CANCELO, 3, 2);
    g3->addWidget(Nueva_Etiqueta(w3, QStringLiteral("lblVALOR_MOTIVO"), QStringLiteral("Motivo de anulación :"), d->VALOR_MOTIVO), 4, 0,
                  1, 3);
    g3->addWidget(d->VALOR_MOTIVO, 5, 0, 1, 3);
    g3->addWidget(Nueva_Etiqueta(w3, QStringLiteral("lblOBS_CANCELACION"), QStringLiteral("Observaciones de anulación :"),
                                 d->OBS_CANCELACION),
                  6, 0, 1, 3);
    g3->addWidget(d->OBS_CANCELACION, 7, 0, 1, 3);
    g3->setColumnStretch(2, 1);
    for (QLabel* lbl : {d->lblAUTORIZACION, d->FECHA_AUTORIZACION, d->USUARIO_AUTORIZACION}) lbl->setVisible(d->def.autorizacion);

    // 4: totals in the document's, the client's and the dollar currency.
    QVBoxLayout* p4 = Nueva_Pagina(Pestanas, QStringLiteral("(F9) Totales"), QStringLiteral("Pagina4"));
    PanelMonedas::Textos textos;
    textos.tabla_monedas = QStringLiteral("GN_MONEDA");
    static const char* const conceptos[] = {"Mercadería :", "Desc. producto :", "Desc. cliente :", "Sub-total :", "I.V.A. :"};
    // The order of these captions is that of the amounts: LeerDatos and Actualiza_Totales fill row
    // k with gross, product discount, client discount, net and VAT for k from 0 to 4.
    for (int k = 0; k < 5; ++k) textos.conceptos[k] = QString::fromUtf8(conceptos[k]);
    textos.total_cliente = textos.total_dolar = QStringLiteral("Total :");
    textos.tips[0] = QStringLiteral("Valor de la moneda del documento en moneda base");
    textos.tips[1] = QStringLiteral("Valor de la moneda del cliente en moneda base");
    textos.tips[2] = QStringLiteral("Factor de la moneda del documento a la del cliente");
    textos.tips[3] = QStringLiteral("Valor del dólar en moneda base");
    textos.tips[4] = QStringLiteral("Factor de la moneda del documento al dólar");
    d->monedas = new PanelMonedas(p4->parentWidget(), std::move(textos));
    p4->addWidget(d->monedas);
    p4->addStretch();
    CODIGO_MONEDA = d->monedas->CODIGO_MONEDA;
    MON_CLIENTE = d->monedas->MON_CLIENTE;
    MON_DOLAR = d->monedas->MON_DOLAR;
    connect(CODIGO_MONEDA, &QComboBox::currentIndexChanged, this, [this] { Moneda_Click(); });

    // 5: observations.
    QVBoxLayout* p5 = Nueva_Pagina(Pestanas, QStringLiteral("(F10) Observaciones"), QStringLiteral("Pagina5"));
    QWidget* w5 = p5->parentWidget();
    OBSERVACION = new QTextEdit(w5);
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION_") + d->def.palabra);
    OBSERVACION->setAccessibleName(QStringLiteral("Observaciones"));
    OBSERVACION->setTabChangesFocus(true);
    // The right click is used for changing the font, so the box's own menu is turned off.
    OBSERVACION->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a text editor arrive at its viewport, not at the editor, so this is where
    // the right click can be seen.
    OBSERVACION->viewport()->installEventFilter(this);
    p5->addWidget(OBSERVACION, 1);
    auto* nota = new QLabel(QStringLiteral("** Click derecho = Cambio de font"), w5);
    nota->setObjectName(QStringLiteral("lblNota1"));
    p5->addWidget(nota);

    // 6: the stock reserved for the lines, when the document reserves.
    if (d->def.reserva) Nueva_Pagina(Pestanas, QStringLiteral("(F11) Reserva"), QStringLiteral("Pagina6"));

    // Last: payments.
    if (d->def.pagos) {
        // The count before adding is the index of the new page. Without a reservation page it is 6
        // and the title says F11; with one it is 7 and the title says F12, which are the keys
        // Form_KeyDown gives those pages.
        const int pagos = Pestanas->count();
        QVBoxLayout* p7 = Nueva_Pagina(Pestanas, QStringLiteral("(F%1) Pagos").arg(5 + pagos), QStringLiteral("Pagina%1").arg(pagos));
        p7->setContentsMargins(0, 0, 0, 0);
        Pagos = new PagosVenta(*this, p7->parentWidget());
        p7->addWidget(Pagos);
    }

    // Connected once all the pages exist. Adding the first page already changes the current one,
    // and Cambio_Pestana would then run with controls that have not been created.
    connect(Pestanas, &QTabWidget::currentChanged, this, [this] { Cambio_Pestana(); });
    Agrega_Detalle(Pestanas, true);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void DocumentoVenta::Define_Sel()
{
    // The placeholder goes in before the query, so a company without parameters or without a VAT
    // tax keeps it and cannot save.
    for (int i = 0; i < 3; ++i) d->monedas->PORCENTAJE_IVA[i]->setText(Sin_IVA);
    Agrega_SQL(QStringLiteral("Select PORCENTAJE_IMPUESTO"));
    Agrega_SQL(QStringLiteral("     , INFORMACION_CONTABLE"));
    Agrega_SQL(QStringLiteral("     , ") + Inicio_Periodo_Trabajo());
    Agrega_SQL(QStringLiteral("     , ") + Fin_Periodo_Trabajo());
    Agrega_SQL(QStringLiteral("  From FA_PARAMETRO P"));
    Agrega_SQL(QStringLiteral("     , GN_IMPUESTO  I"));
    Agrega_SQL(QStringLiteral(" Where P.CODIGO_EMPRESA = I.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.IMPUESTO_IVA   = I.CODIGO_IMPUESTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA = ") + Literal_Empresa());
    // Assigning the two dates below would refill the list each time. The refresh stays off until
    // the dates, the states and the columns are all ready.
    d->filtros->Suspende_Refresco = true;
    Usa_Contabilidad = 0;
    if (Abre_Consulta(QString())) {
        const QString iva = Texto_Porcentaje(Resultado_BD().Texto(1));
        for (QLabel* lbl : d->monedas->PORCENTAJE_IVA) lbl->setText(iva);
        // The accounting date is used only by documents with payments, in companies whose
        // parameter says 'S'. The value is kept as 0 or 1 because Subitem adds it to a column
        // number.
        Usa_Contabilidad = d->def.pagos && Resultado_BD().Texto(2).trimmed() == QLatin1String("S") ? 1 : 0;
        const QString inicio = Resultado_BD().Texto(3), fin = Resultado_BD().Texto(4);
        Asigna_Fecha(FECHA_I, inicio);
        Asigna_Fecha(FECHA_F, fin);
    }
    Moneda_Dolar = Obtiene_Valor(QStringLiteral("Select MONEDA_DOLAR From GN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
                       .trimmed();
    // This visibility is also the switch for the rest of the class: reading a row, checking dates
    // and saving all ask whether the accounting date is visible.
    FECHA_CONTABILIDAD->setVisible(Usa_Contabilidad == 1);
    d->lblFECHA_CONTABILIDAD->setVisible(Usa_Contabilidad == 1);
    // Shows the user's date format in capitals between brackets: dd/mm/yyyy becomes (DD/MM/YYYY).
    const QString mascara = QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")");
    d->MASK->setText(mascara);
    d->filtros->lblFILTRO[2]->setText(QStringLiteral("Al ") + mascara);
    d->filtros->Lee_Estados(Seccion());
    FormaCatalogo::Define_Sel();
    d->filtros->Suspende_Refresco = false;
    // Comes after the company's values have been read and before any document's lines are shown in
    // the grid.
    Lineas->Define_Grid();
    Limpia_totales();
    if (Pagos) Pagos->Configura_OtrosPagos();
    // Agregar is the operator's; the shown document's state opens the others.
    Valida_Acceso(QStringLiteral("OPE"), Opciones, QStringLiteral("6,"));
    Derecho_Forma = QStringLiteral("-");
}

// Fills the combos with their signals blocked and leaves them without a choice, so no change
// handler runs before there is a document. Entries read "code: description", and Codigo_Item and
// Selecciona_Codigo work with the part in front of the colon.
void DocumentoVenta::Llena_Combos()
{
    {
        const QSignalBlocker b1(EXPORTACION);
        EXPORTACION->clear();
        EXPORTACION->addItems({QStringLiteral("N: Nacional"), QStringLiteral("S: Exportación")});
        EXPORTACION->setCurrentIndex(-1);
    }
    auto llena = [](QComboBox* combo, const QString& consulta) {
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        for (const QStringList& f : Lee_Filas(consulta))
            combo->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        combo->setCurrentIndex(-1);
    };
    llena(CODIGO_CONDICION, QStringLiteral("Select CODIGO_CONDICION, DESCRIPCION_CONDICION From GN_CONDICION_PAGO Where CODIGO_EMPRESA = ")
                                + Literal_Empresa() + QStringLiteral(" Order By CODIGO_CONDICION"));
    llena(CODIGO_NIVEL_PRECIO, QStringLiteral("Select CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA = ")
                                   + Literal_Empresa() + QStringLiteral(" Order By CODIGO_NIVEL_PRECIO"));
    d->monedas->Llena_Monedas(Moneda_Dolar);
}

// The order of these columns is a contract with Subitem, which works out where each value stands.
// The accounting date and the origin are the optional ones; adding or moving another column means
// changing Subitem and Dato_Lista too. Client codes are padded to ten places so that 9 sorts
// before 10 as text.
void DocumentoVenta::Define_Columnas_Lista(const QString& estado, int ancho_estado)
{
    const QString enc = d->def.tabla + QStringLiteral("_ENC");
    // The three tables are joined by the conditions of Condicion_Lista, so the list needs both:
    // without that condition each document would appear once for every seller and client.
    Tabla_Forma = enc + QStringLiteral(", GN_VENDEDOR, GN_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C"), n = QStringLiteral("N");
    Define_Columna(QStringLiteral("NUMERO_") + d->def.palabra, QStringLiteral("Número"), 810, 0, n, 10, 0);
    Define_Columna(QStringLiteral("FECHA_") + d->def.palabra, QStringLiteral("Fecha"), 1080, 0, c, 10, 0);
    if (Usa_Contabilidad == 1) Define_Columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, c, 10, 0);
    Define_Columna(QStringLiteral("lpad(GN_CLIENTE.CODIGO_CLIENTE::text, 10) || ': ' || GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Cliente"),
                   3050, 0, c, 86, 0);
    Define_Columna(QStringLiteral("rtrim(GN_VENDEDOR.CODIGO_VENDEDOR) || ': ' || GN_VENDEDOR.NOMBRE_VENDEDOR"), QStringLiteral("Vendedor"),
                   3050, 0, c, 86, 0);
    Define_Columna(estado, QStringLiteral("Estado"), ancho_estado, 0, c, 11, 0);
    Define_Columna(enc + QStringLiteral(".FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    Define_Columna(enc + QStringLiteral(".USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    if (!d->def.origen_lista.isEmpty()) Define_Columna(d->def.origen, d->def.origen_lista, 1220, 0, c, 10, 0);
    Define_Columna(enc + QStringLiteral(".CODIGO_MONEDA"), QStringLiteral("Moneda"), 765, 1, c, 5, 0);
    Define_Columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total"), 1180, 1, n, 15, 2);
    Orden_Lista = QStringLiteral("1");
}

// Builds the list's Where for the current company and branch. The extra condition is inserted as
// it stands, so it must be empty or begin with its own " And ".
QString DocumentoVenta::Condicion_Lista(const QString& propia) const
{
    const QString enc = d->def.tabla + QStringLiteral("_ENC");
    // The call to arg belongs to the last literal alone, because a member call binds before the
    // plus. The company, the states and the extra condition in front are not searched for %1. The
    // end date gets 23:59:59, so documents stored with a time on the last day are still in the
    // list.
    return enc + QStringLiteral(".CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And ") + enc
        + QStringLiteral(".CODIGO_SUCURSAL = ") + Literal_Sucursal() + propia + QStringLiteral(" And ") + enc + QStringLiteral(".ESTADO_")
        + d->def.palabra + QStringLiteral(" in(") + d->filtros->Estados_SQL() + QLatin1Char(')')
        + QStringLiteral(" And %1.CODIGO_EMPRESA  = GN_VENDEDOR.CODIGO_EMPRESA"
                         " And %1.CODIGO_VENDEDOR = GN_VENDEDOR.CODIGO_VENDEDOR"
                         " And %1.CODIGO_EMPRESA  = GN_CLIENTE.CODIGO_EMPRESA"
                         " And %1.CODIGO_CLIENTE  = GN_CLIENTE.CODIGO_CLIENTE"
                         " And %1.FECHA_%2 Between ")
              .arg(enc, d->def.palabra)
        + Literal_Fecha(FECHA_I) + QStringLiteral(" And ") + Convierte_Texto_SQL(Texto_Fecha(FECHA_F) + QStringLiteral(" 23:59:59"), true, true);
}

QString DocumentoVenta::Cond_seleccion() { return Condicion_Lista(QString()); }

// Returns false after telling the user, so callers only have to stop.
bool DocumentoVenta::Hay_Registros(const QString& accion)
{
    if (Registros->Total_Filas() > 0) return true;
    Muestra_Aviso(QStringLiteral("No existen registros para ") + accion);
    return false;
}

// The third button, the listing, starts enabled; invoicing and cancelling start disabled.
void DocumentoVenta::Agrega_Opciones_Factura(const std::array<QString, 3>& titulos)
{
    const char* const claves[][2] = {{"Factura", "I"}, {"Anular", "X"}, {"Listado", "D"}};
    for (int i = 0; i < 3; ++i) Agrega_Opcion(QLatin1String(claves[i][0]), titulos[i], QLatin1String(claves[i][1]))->setEnabled(i == 2);
}

QComboBox* DocumentoVenta::Agrega_Serie(const QString& nombre)
{
    auto* serie = new QComboBox(this);
    serie->setObjectName(nombre);
    serie->setMinimumContentsLength(20);
    Capa_Filtros()->addStretch();
    Capa_Filtros()->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblSERIE"), QStringLiteral("Serie "), serie));
    Capa_Filtros()->addWidget(serie, 1);
    return serie;
}

// Refills the combo with the active series of the branch and chooses the one last used there, or
// the first if none is remembered. The setting is kept by branch: for branch 01 its name is
// SERIE_01.
void DocumentoVenta::Llena_Series(QComboBox* combo)
{
    const auto series = Lee_Filas(QStringLiteral("Select CODIGO_SERIE, DESCRIPCION_SERIE From GN_SERIE Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                  + QStringLiteral(" And CODIGO_SUCURSAL = ") + Literal_Sucursal()
                                  + QStringLiteral(" And MODULO_FA = 'S' And ESTADO_SERIE = 'A' Order By CODIGO_SERIE"));
    {
        // Only the final choice is one.
        const QSignalBlocker bloqueo(combo);
        combo->clear();
        Asigna_Tag(combo, QString());
        for (const QStringList& f : series) combo->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
        combo->setCurrentIndex(-1);
    }
    // With no active series the combo stays empty with an empty tag, and the stored choice is not
    // looked up.
    if (series.isEmpty()) return;
    // The tag holds the first series, which the next call gives as the default for a setting that
    // is not there.
    Asigna_Tag(combo, series.front().value(0).trimmed());
    const QString sucursal = Sucursal_Actual().trimmed();
    Selecciona_Codigo(combo, Lee_Configuracion(Seccion(), QStringLiteral("SERIE_") + sucursal, Tag(combo)));
}

QString DocumentoVenta::Formato_Factura_Serie(const QString& serie)
{
    return Formato_Serie_Documento(QStringLiteral("GN_SERIE"), Literal_Sucursal(), serie, QStringLiteral("FA_"));
}

bool DocumentoVenta::Serie_De_Oficina(QComboBox* serie)
{
    return Valida_Serie_Numera(serie, Empresa_Actual(), Sucursal_Actual(), Codigo_Serie_Elegida(serie), QLatin1Char('C'));
}

// Refills the list with the current filters and goes to its first row. The signals are blocked
// only while filling, so the rows passing through do not each load a document.
void DocumentoVenta::ActualizaLista()
{
    Condicion_Forma = Cond_seleccion();
    {
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    // Viewing is entered unless the list has rows and the panel's first-row box exists and is
    // ticked. An empty list therefore ends in viewing mode.
    if (Registros->Total_Filas() == 0 || !d->filtros->Primera() || !d->filtros->Primera()->isChecked()) Consulta_Registro();
}

// ---------------------------------------------------------------------------------------------
// Modes

void DocumentoVenta::Habilitar() { Habilita_Por_Fila([this] { Set_mantenimiento(); }); }

// Puts the controls in the state that Modo_Forma asks for. It reads the tag of the payment term
// and the mode, so both must be settled before it is called; Registros_ItemClick calls it last for
// that reason.
void DocumentoVenta::Set_mantenimiento()
{
    Exige_Mantenimiento_Visible();
    // The mode is used as an index for the caption below, so other values stop here.
    if (Modo_Forma < 1 || Modo_Forma > 4) return;
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    Mantenimiento->setEnabled(true);
    // The number can be typed only for a new document, and only for kinds whose number does not
    // come from a counter.
    NUMERO->setEnabled(Modo_Forma == 1 && d->def.numero_tecleado);
    // While adding, the number shown is a forecast and the caption says so. Graba_Documento puts
    // this caption in its delete question, so its wording shows up there as well.
    if (!d->def.numero_tecleado)
        d->lblNUMERO->setText(Modo_Forma == 1 ? QStringLiteral("Sig. Documento :") : QStringLiteral("Documento :"));
    FECHA->setEnabled(edita);
    FECHA_CONTABILIDAD->setEnabled(edita);
    for (QWidget* w : std::initializer_list<QWidget*>{CODIGO_VENDEDOR, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA,
                                                       EXPORTACION, CODIGO_CONDICION, CODIGO_DESCUENTO, CODIGO_MONEDA})
        w->setEnabled(edita);
    OBSERVACION->setReadOnly(!edita);
    for (QLabel* lista : d->CONLIS) lista->setVisible(edita);
    // The reservation page stays closed while adding.
    if (Pestana_Reserva() >= 0) Pestanas->setTabEnabled(Pestana_Reserva(), Modo_Forma != 1);
    // Payments need a document that has been saved once and a term without days of credit, which
    // is what the tag "1" stands for.
    if (Pagos) Pestanas->setTabEnabled(Pestana_Pagos(), Modo_Forma != 1 && Tag(d->lblCODIGO_CONDICION) == QLatin1String("1"));
    Lineas->Habilita(Modo_Forma);
    if (Pagos) Pagos->Habilita(Modo_Forma);
    // With the bar disabled, Botones_ButtonClick returns at once, so viewing can neither save nor
    // cancel.
    Botones->setEnabled(Modo_Forma != 4);
    ESTADO->setEnabled(false);
    if (Modo_Forma == 1) ESTADO->setCurrentIndex(0);
    Mantenimiento->setTitle(Caption_Modo[Modo_Forma]);
    if (Modo_Forma == 1) {
        Limpiar();
        // The billing page goes to the front before the focus is set: Cambio_Pestana moves the
        // focus too, and the choice below has to win.
        Muestra_Tab(1);
        // A typed number comes first. Otherwise the cursor goes to the seller, unless Limpiar
        // found one for the current user; then the tax identity is the next thing to enter.
        if (d->def.numero_tecleado) NUMERO->setFocus();
        else if (CODIGO_VENDEDOR->text().trimmed().isEmpty()) CODIGO_VENDEDOR->setFocus();
        else NIT_CLIENTE->setFocus();
    } else if (Modo_Forma == 3) {
        Muestra_Tab(0);
        Lineas->PRODUCTO->setFocus();
    }
}

// Empties the form, and for a new document fills in the defaults: next number, server date,
// current user and the seller linked to that user. Called outside adding mode it leaves number and
// seller empty.
void DocumentoVenta::Limpiar()
{
    // Kept so that the flag can go back to what it was and not simply to false, in case the caller
    // is itself loading.
    const bool antes = Cargando_Datos;
    NUMERO->setText(Modo_Forma == 1 ? Numero_Siguiente() : QString());
    Asigna_Fecha_Servidor(FECHA);
    FECHA_CONTABILIDAD->setDate(FECHA->date());
    ESTADO->setCurrentIndex(0);
    d->FECHA_CREACION->setText(Formatea_Fecha_Usuario(FECHA->date()));
    d->USUARIO_CREACION->setText(Obtiene_Valor(QStringLiteral("Select session_user")).trimmed());
    for (QLabel* lbl : {d->USUARIO_AUTORIZACION, d->FECHA_AUTORIZACION, d->USUARIO_CANCELO, d->FECHA_CANCELO}) lbl->clear();
    const QString vendedor = Obtiene_Valor(QStringLiteral("Select CODIGO_VENDEDOR From GN_VENDEDOR Where USUARIO = session_user and "
                                                          "CODIGO_EMPRESA = ")
                                           + Literal_Empresa());
    CODIGO_VENDEDOR->setText(Modo_Forma == 1 ? vendedor.trimmed() : QString());
    // Each tag is emptied before its box, so the change handlers find no stored value to compare
    // with and take this as a fresh start.
    Asigna_Tag(CODIGO_CLIENTE, QString());
    CODIGO_CLIENTE->clear();
    Asigna_Tag(NIT_CLIENTE, QString());
    // Only NIT_Change looks at this flag here. The client box was cleared without it, on purpose
    // of letting Cliente_Change reset the fields that depend on the client.
    Cargando_Datos = true;
    NIT_CLIENTE->clear();
    Cargando_Datos = antes;
    NOMBRE_FACTURA->clear();
    DIRECCION_FACTURA->clear();
    Asigna_Tag(CODIGO_DESCUENTO, QString());
    CODIGO_DESCUENTO->clear();
    ESTADO_DISP->clear();
    for (QLabel* lbl : d->descuentos->DESCRIPCION) lbl->clear();
    d->ORIGEN->clear();
    // A new order's reservation number; the database gives the stored one.
    if (d->def.reserva) d->CORR_RESERVA->setText(QStringLiteral("1"));
    // Comes after the client has been cleared, and also covers what that handler leaves alone.
    for (QComboBox* combo : {EXPORTACION, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA}) combo->setCurrentIndex(-1);
    DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
    DESCUENTO_DISPOSITIVO->setText(QStringLiteral("0.000"));
    Lineas->Limpiar_Det();
    Lineas->Vacia_Grid();
    OBSERVACION->clear();
    if (Pagos) Pagos->Limpia();
    Limpia_totales();
    Lineas->Limpia_Cantidad = true;
}

// ---------------------------------------------------------------------------------------------
// The list

int DocumentoVenta::Subitem(Dato_Lista dato) const
{
    const int n = static_cast<int>(dato);
    // The first three values stand at their own number: the accounting date, when shown, follows
    // the number and the date.
    if (n <= 2) return n;
    // Later values move with the optional columns. Value 3 is column 2 without the accounting
    // date, 3 - 1 + 0, and column 3 with it, 3 - 1 + 1. Values after the origin move one more to
    // the left when the list has no origin column.
    return n - 1 + Usa_Contabilidad - (d->def.origen_lista.isEmpty() && dato > Dato_Lista::Origen ? 1 : 0);
}

// Subitem counts from 0 and Celda from 1, hence the added one. Without an item the result is
// empty.
QString DocumentoVenta::Sub(const ItemLista* item, Dato_Lista dato) const
{
    return item ? ListaRegistros::Celda(item, Subitem(dato) + 1).trimmed() : QString();
}

// Loads the document of a row. The header comes from the list's own cells, the rest from
// LeerDatos; then the rights are worked out and the controls are set for the resulting mode.
void DocumentoVenta::Registros_ItemClick(ItemLista* item)
{
    // No row chosen in a list that has rows changes nothing; only an empty list clears the form.
    if (Registros->Total_Filas() == 0 || !item) {
        if (Registros->Total_Filas() == 0) Limpiar();
        return;
    }
    const QString numero = ListaRegistros::Celda(item, 1).trimmed();
    // The last product entered belongs to another document.
    if (numero != NUMERO->text().trimmed() && !NUMERO->text().trimmed().isEmpty()) Lineas->Producto_Actual.clear();
    // While adding, a previewed number stays.
    if (Modo_Forma != 1 || d->def.numero_tecleado) NUMERO->setText(numero);
    // The first ten characters are the date, so a time behind it is dropped. A date that cannot be
    // read leaves the previous one here, whereas the accounting date below is emptied.
    const QDate fecha = QDate::fromString(Sub(item, Dato_Lista::Fecha).left(10), Formato_Qt_Fecha());
    if (fecha.isValid()) FECHA->setDate(fecha);
    if (FECHA_CONTABILIDAD->isVisibleTo(this)) {
        const QDate contable = QDate::fromString(Sub(item, Dato_Lista::Contable).left(10), Formato_Qt_Fecha());
        if (contable.isValid()) FECHA_CONTABILIDAD->setDate(contable);
        else Vacia_Fecha(FECHA_CONTABILIDAD);
    }
    const QString cliente = Codigo_Item(Sub(item, Dato_Lista::Cliente));
    // With the tag equal to the new code, Cliente_Change takes it as the stored client and does
    // not ask about a change.
    Asigna_Tag(CODIGO_CLIENTE, cliente);
    CODIGO_CLIENTE->setText(cliente);
    CODIGO_VENDEDOR->setText(Codigo_Item(Sub(item, Dato_Lista::Vendedor)));
    const QString estado = Sub(item, Dato_Lista::Estado);
    if (Modo_Forma == 1) ESTADO->setCurrentIndex(0);
    else Selecciona_Combo(ESTADO, estado.left(1), true);
    d->FECHA_CREACION->setText(Sub(item, Dato_Lista::Fecha_Creacion));
    d->USUARIO_CREACION->setText(Sub(item, Dato_Lista::Usuario_Creacion));
    if (!d->def.origen_lista.isEmpty()) d->ORIGEN->setText(Sub(item, Dato_Lista::Origen));
    // Follows the client because Cliente_Change sets the currency to the client's, and the
    // document may have been made in another.
    Selecciona_Codigo(CODIGO_MONEDA, Sub(item, Dato_Lista::Moneda));
    MONTO_TOTAL->setText(Sub(item, Dato_Lista::Total));
    // Changing the client has just filled term, discount and price level with the client's present
    // values. Reading the record afterwards puts back those the document was saved with.
    LeerDatos();

    // Rights depend on who created the document, so the creator's name must already be on the
    // audit page.
    const Derechos_Documento derechos = Lee_Derechos_Documento(d->USUARIO_CREACION->text());
    Derechos_Fila(ESTADO->currentText().left(1), derechos.aut, derechos.ope, derechos.creador);
    QAction* modificar = Boton_Barra(Opciones, QStringLiteral("Modificar"));
    // A row that cannot be maintained turns the form to viewing before the controls are set;
    // otherwise they would open for editing.
    if (Modo_Forma != 4 && !Admite_Mantenimiento(estado, modificar->isEnabled())) {
        Muestra_Aviso(QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede consultar el "
                                     "registro"));
        Modo_Forma = 4;
    }
    Set_mantenimiento();
}

// Only state P can be modified: by a user with the aut right for any document, and with the ope
// right for documents that user created.
void DocumentoVenta::Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador)
{
    Boton_Barra(Opciones, QStringLiteral("Modificar"))->setEnabled(estado == QLatin1String("P") && (aut || (ope && creador)));
}

// State P passes even when the Modificar button is off. Other states depend on the button alone.
bool DocumentoVenta::Admite_Mantenimiento(const QString& estado, bool modificar) const
{
    return modificar || estado.startsWith(QLatin1Char('P'));
}

// Selects with the signals blocked and then loads by hand, so the document is read exactly once,
// also when its row was already the selected one.
void DocumentoVenta::Selecciona_Numero(const QString& numero)
{
    {
        QSignalBlocker bloqueo(Registros);
        Selecciona_Item(Registros, numero, 0, false, QString());
    }
    Registros_ItemClick(Registros->Seleccionado());
}

// Asks for confirmation and then for the reason of a cancellation. It returns false when the user
// backs out of either, and the two output strings are then left as they were.
bool DocumentoVenta::Pide_Anulacion(const QString& pregunta, bool apostrofes, QString& motivo, QString& observacion)
{
    if (Muestra_Confirmacion(pregunta, false) != Boton_Si) return false;
    // The dialog shares the value stack: it gets the apostrophe flag and the type of reason, and
    // leaves its answers there.
    Intercambio intercambio;
    Apila_Valor(apostrofes);
    Apila_Valor(d->def.motivo);
    {
        parMOTIVO dialogo(this);
        Dialogos().Ejecuta_Modal(dialogo);
    }
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    // The stack is read from the top down: first whether the dialog was accepted, then the
    // observation, then the reason. Changing the order of these three lines would swap the
    // answers.
    if (!Desapila_Valor().toBool()) return false;
    observacion = Desapila_Valor().toString();
    motivo = Desapila_Valor().toString();
    return true;
}

// Refills the list with its signals blocked throughout. Unlike ActualizaLista, it does not go to
// the first row or load a document.
void DocumentoVenta::Refresca_Lista()
{
    // The list's columns may no longer be this form's, and they are defined again before the query
    // is built from them.
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    Condicion_Forma = Cond_seleccion();
    QSignalBlocker bloqueo(Registros);
    Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
}

void DocumentoVenta::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    // Form keys lead here as well as clicks, so a button that was removed or disabled has to be
    // stopped here.
    if (!boton || !boton->isEnabled()) return;
    if (clave == QLatin1String("Modificar") || clave == QLatin1String("Eliminar")) {
        if (!Hay_Registros(clave.toLower())) return;
        // Only the first letter of the state counts. It is empty when no row is selected, which
        // the test below treats as not allowed.
        const QString estado = Sub(Registros->Seleccionado(), Dato_Lista::Estado).left(1);
        // Both are strings of state letters: with "PA", states P and A are allowed and any other
        // gets the message.
        const QString admitidos = clave == QLatin1String("Modificar") ? d->def.modificables : d->def.eliminables;
        if (estado.isEmpty() || !admitidos.contains(estado)) {
            Muestra_Error(QStringLiteral("Se detectó que ") + d->def.articulo + QLatin1Char(' ') + d->def.documento
                          + QStringLiteral(" no está disponible para: ") + clave.toUpper() + d->def.no_disponible);
            return;
        }
    }
    FormaCatalogo::Opciones_ButtonClick(clave);
}

// ---------------------------------------------------------------------------------------------
// Reading a document

void DocumentoVenta::Agrega_Condicion()
{
    // Adds the document's key to the statement being built, so it is called after the From line
    // and before the statement is run.
    for (const QString& linea : Condicion_Documento()) Agrega_SQL(linea);
}

// The part of the key that tells documents of one branch apart, as pairs of column and SQL
// literal.
QList<QPair<QString, QString>> DocumentoVenta::Llave_Propia() const
{
    return {{QStringLiteral("NUMERO_") + d->def.palabra, Literal_Numero()}};
}

// The whole key: company, branch and the document's own part. The procedure's parameters and the
// child rows are built from this one list, so they cannot disagree about the columns.
QList<QPair<QString, QString>> DocumentoVenta::Llave_Documento() const
{
    QList<QPair<QString, QString>> llave{{QStringLiteral("CODIGO_EMPRESA"), Literal_Empresa()},
                                          {QStringLiteral("CODIGO_SUCURSAL"), Literal_Sucursal()}};
    llave += Llave_Propia();
    return llave;
}

// Reads the header record into v and hands it out by position: v[0] is the destination, v[1] to
// v[19] follow the first list, v[20] to v[24] the payment list, v[25] is the VAT rate and v[26] to
// v[28] the authorisation list. A column added in the middle shifts every index after it.
void DocumentoVenta::LeerDatos()
{
    Cargando_Datos = true;
    // The last two entries are the exchange factors. NULLIF turns a rate of zero into null, so the
    // division gives null and not an error. With a base rate of 7.5 and a client rate of 1.5 the
    // factor is 5.0000000.
    static const char* const columnas[] = {
        "CODIGO_CONDICION", "CODIGO_NIVEL_PRECIO", "DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION",
        "USUARIO_CANCELO", "to_char(FECHA_CANCELO, 'YYYY-MM-DD')", "VALOR_MOTIVO", "OBS_CANCELACION", "TASA_MONEDA_BASE",
        "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TASA_CLIENTE", "TASA_DOLAR",
        "CAST(round(TASA_MONEDA_BASE / NULLIF(TASA_CLIENTE, 0), 7) AS numeric(20,7))",
        "CAST(round(TASA_MONEDA_BASE / NULLIF(TASA_DOLAR, 0), 7) AS numeric(20,7))"};
    // A document that is not paid has neither a reservation number nor payments.
    static const char* const pagos[] = {"CORR_RESERVA", "MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC", "MONTO_OTROS"};
    // As many entries as the list above it, so the positions after them are the same for both
    // kinds of document.
    static const char* const sin_pagos[] = {"Null", "0", "0", "0", "0"};
    // A document that records no authorisation has neither its columns nor goods taken back.
    static const char* const autorizacion[] = {"USUARIO_AUTORIZACION", "to_char(FECHA_AUTORIZACION, 'YYYY-MM-DD')", "MONTO_DEVOLUCION"};
    // Keeps three places for the same reason; the last one reads as zero goods returned.
    static const char* const sin_autorizacion[] = {"Null", "Null", "0"};
    Agrega_SQL(QStringLiteral("Select EXPORTACION"));
    for (const char* c : columnas) Agrega_SQL(QStringLiteral("     , ") + QLatin1String(c));
    for (const char* c : d->def.pagos ? pagos : sin_pagos) Agrega_SQL(QStringLiteral("     , ") + QLatin1String(c));
    Agrega_SQL(QStringLiteral("     , PORCENTAJE_IVA"));
    for (const char* c : d->def.autorizacion ? autorizacion : sin_autorizacion) Agrega_SQL(QStringLiteral("     , ") + QLatin1String(c));
    Agrega_SQL(QStringLiteral("  From ") + d->def.tabla + QStringLiteral("_ENC"));
    Agrega_Condicion();
    QStringList v;
    if (Abre_Consulta(QString()))
        for (int i = 1; i <= Resultado_BD().Total_Campos(); ++i) v << Formatea_Campo(i);
    // If no record is found, the controls filled in this block keep what they had.
    if (!v.isEmpty()) {
        const auto fecha = Fecha_Mostrada;
        const auto monto = Monto_Mostrado;
        const auto tasa = Tasa_Mostrada;
        Selecciona_Combo(EXPORTACION, v[0].trimmed(), true);
        Selecciona_Codigo(CODIGO_NIVEL_PRECIO, v[2]);
        DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(v[3], Formato_Porcentaje));
        DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(v[4], Formato_Porcentaje));
        DESCUENTO_TRANSACCION->setText(Formatea_Texto_Numero(v[5], Formato_Porcentaje));
        d->USUARIO_CANCELO->setText(v[6].trimmed());
        d->FECHA_CANCELO->setText(fecha(v[7]));
        d->VALOR_MOTIVO->setText(v[8].trimmed());
        d->OBS_CANCELACION->setText(v[9]);
        d->monedas->TASA_MONEDA_BASE->setText(tasa(v[10]));
        // Amounts v[11] to v[15] go to the first row of the totals table, in the order of its
        // captions.
        for (int k = 0; k < 5; ++k) d->monedas->montos[0][k]->setText(monto(v[11 + k]));
        d->monedas->TASA_CLIENTE->setText(tasa(v[16]));
        d->monedas->TASA_DOLAR->setText(tasa(v[17]));
        d->monedas->TASA_MC->setText(tasa(v[18]));
        d->monedas->TASA_MD->setText(tasa(v[19]));
        d->CORR_RESERVA->setText(v[20].trimmed());
        // Documents without payments have no panel to fill, so the zeros read in their place are
        // not used.
        if (Pagos) {
            Pagos->MONTO_EFECTIVO->setText(monto(v[21]));
            Pagos->MONTO_CHEQUE->setText(monto(v[22]));
            Pagos->MONTO_TC->setText(monto(v[23]));
            Pagos->MONTO_OTROS->setText(monto(v[24]));
            Pagos->MONTO_DEVOLUCION->setText(monto(v[28]));
        }
        // The document keeps the rate it was saved with, which replaces the present one from
        // Define_Sel.
        const QString iva = Texto_Porcentaje(v[25]);
        for (QLabel* lbl : d->monedas->PORCENTAJE_IVA) lbl->setText(iva);
        d->USUARIO_AUTORIZACION->setText(v[26].trimmed());
        d->FECHA_AUTORIZACION->setText(fecha(v[27]));
        // An empty tag makes Condicion_Click take the next line as a load. With the previous
        // document's term in it, the form would ask about losing the payments.
        Asigna_Tag(CODIGO_CONDICION, QString());
        Selecciona_Codigo(CODIGO_CONDICION, v[1]);
    }
    // Some kinds keep their origin in a table of their own, found by the same key.
    if (!d->def.origen_tabla.isEmpty()) {
        Agrega_SQL(QStringLiteral("Select ") + d->def.origen);
        Agrega_SQL(QStringLiteral("  From ") + d->def.origen_tabla);
        Agrega_Condicion();
        d->ORIGEN->setText(Obtiene_Valor(QString()).trimmed());
    }
    // Shown as "code: description"; a document that has not been cancelled has no code and is left
    // empty.
    const QString motivo = d->VALOR_MOTIVO->text().trimmed();
    if (!motivo.isEmpty())
        d->VALOR_MOTIVO->setText(motivo + QStringLiteral(": ")
                                 + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_MOTIVO From GN_MOTIVO Where CODIGO_EMPRESA = ")
                                                 + Literal_Empresa() + QStringLiteral(" And TIPO_MOTIVO = ") + Convierte_Texto_SQL(d->def.motivo)
                                                 + QStringLiteral(" And VALOR_MOTIVO = ")
                                                 + Convierte_Texto_SQL(motivo)));
    Cargando_Datos = false;
    if (Pagos) Pagos->Calcula_Pagos();
    // Every page is marked as unread because its contents belong to the previous document. The
    // page in front is read at once by Cambio_Pestana below, the others when the user gets to
    // them.
    Leido_Tab0 = Leido_Tab1 = Leido_Tab2 = Leido_Tab5 = false;
    Olvida_Pestanas_Propias();
    Cambio_Pestana();
}

// Reads the lines once for each document, when their page is in front. Passing true reads them
// even when another page is; the other Lee_Tab methods follow the same rule.
void DocumentoVenta::Lee_Tab0(bool leido)
{
    if ((Pestanas->currentIndex() == 0 || leido) && !Leido_Tab0) {
        Cargando_Datos = true;
        Lineas->Lee_Detalles();
        Cargando_Datos = false;
        Leido_Tab0 = true;
    }
}

void DocumentoVenta::Lee_Tab1(bool leido)
{
    // Done before the early return, because the marker depends on the page and the mode and must
    // be right even when the page has already been read.
    d->CONLIS[2]->setVisible(Pestanas->currentIndex() == 1 && (Modo_Forma == 1 || Modo_Forma == 3));
    if ((Pestanas->currentIndex() != 1 && !leido) || Leido_Tab1) return;
    // Without the flag, NIT_Change would look the identity up and put its present name and address
    // over those stored with the document.
    Cargando_Datos = true;
    Agrega_SQL(QStringLiteral("Select Rtrim(NIT_CLIENTE)"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_FACTURA"));
    Agrega_SQL(QStringLiteral("     , DIRECCION_FACTURA"));
    Agrega_SQL(QStringLiteral("  From ") + d->def.tabla + QStringLiteral("_NIT"));
    Agrega_Condicion();
    if (Abre_Consulta(QString())) {
        const QString nit = Resultado_BD().Texto(1), nombre = Resultado_BD().Texto(2), direccion = Resultado_BD().Texto(3);
        // Keeps the stored identity, against which NIT_Change later measures a change by the user.
        Asigna_Tag(NIT_CLIENTE, nit);
        NIT_CLIENTE->setText(nit);
        NOMBRE_FACTURA->setText(nombre);
        DIRECCION_FACTURA->setText(direccion);
    }
    Cargando_Datos = false;
    Leido_Tab1 = true;
}

void DocumentoVenta::Lee_Tab2(bool leido)
{
    if ((Pestanas->currentIndex() != 2 && !leido) || Leido_Tab2) return;
    Cargando_Datos = true;
    Agrega_SQL(QStringLiteral("Select CODIGO_DESCUENTO"));
    Agrega_SQL(QStringLiteral("  From ") + d->def.tabla + QStringLiteral("_DESCUENTO"));
    Agrega_Condicion();
    if (Abre_Consulta(QString())) {
        const QString codigo = Resultado_BD().Texto(1).trimmed();
        Asigna_Tag(CODIGO_DESCUENTO, codigo);
        CODIGO_DESCUENTO->setText(codigo);
        // Describes the device by its identifier, so one that is no longer active is still shown
        // for an old document.
        Datos_Dispositivo(CODIGO_DESCUENTO->text());
    }
    Cargando_Datos = false;
    Leido_Tab2 = true;
}

void DocumentoVenta::Lee_Tab5(bool leido)
{
    if ((Pestanas->currentIndex() != 5 && !leido) || Leido_Tab5) return;
    Cargando_Datos = true;
    // Cleared first, so a document without observations does not show those of the one before.
    OBSERVACION->clear();
    Agrega_SQL(QStringLiteral("Select OBSERVACION_") + d->def.palabra);
    Agrega_SQL(QStringLiteral("  From ") + d->def.tabla + QStringLiteral("_OBS"));
    Agrega_Condicion();
    if (Abre_Consulta(QString())) {
        // Text stored without formatting keeps its lines and its signs.
        const QString texto = Resultado_BD().Texto(1);
        if (Qt::mightBeRichText(texto)) OBSERVACION->setHtml(texto);
        else OBSERVACION->setPlainText(texto);
    }
    Cargando_Datos = false;
    Leido_Tab5 = true;
}

// Runs on every change of page and after every load: reads what the page still lacks, refreshes
// what depends on other pages and moves the focus to the page's first field.
void DocumentoVenta::Cambio_Pestana()
{
    const int pagos = Pestana_Pagos();
    // Goes back to the lines when payments are not available. Muestra_Tab leads into this method
    // again for page 0, so nothing more is done here. Without a payments panel the index is -1,
    // which no current page matches.
    if (Pestanas->currentIndex() == pagos && !Pagos_Disponibles()) {
        Muestra_Tab(0);
        return;
    }
    // Each call does nothing unless its page is in front and unread, so they can all be made on
    // every change.
    Lee_Tab0(false);
    Lee_Tab1(false);
    Lee_Tab2(false);
    Lee_Tab5(false);
    Lee_Pestanas_Propias(false);
    const int pagina = Pestanas->currentIndex();
    // The totals are worked out again on each visit, since the lines may have changed the total in
    // the meantime.
    if (pagina == 4) Moneda_Click();
    if (pagina == pagos)
        Pagos->Habilita_Cheques(Obtiene_Valor(QStringLiteral("Select PAGA_EN_CHEQUES from GN_CLIENTE where CODIGO_EMPRESA = ")
                                              + Literal_Empresa() + QStringLiteral(" And CODIGO_CLIENTE = ")
                                              + Convierte_Numero_SQL(CODIGO_CLIENTE->text()))
                                    .trimmed()
                                == QLatin1String("S"));
    QWidget* primero = nullptr;
    switch (pagina) {
    case 1: primero = NIT_CLIENTE; break;
    case 2: primero = CODIGO_DESCUENTO; break;
    case 4: primero = CODIGO_MONEDA; break;
    case 0: primero = Lineas->PRODUCTO; break;
    case 5: primero = OBSERVACION; break;
    default: break;
    }
    if (pagina == pagos) primero = Pagos->MONTO_EFECTIVO;
    // In viewing mode the fields are disabled, and the focus then stays where it is.
    if (primero && primero->isEnabled() && primero->isVisible()) primero->setFocus();
}

// Payments are added last, so their index follows from the number of pages. A document without
// them gives -1.
int DocumentoVenta::Pestana_Pagos() const { return Pagos ? Pestanas->count() - 1 : -1; }
int DocumentoVenta::Pestana_Reserva() const { return d->def.reserva ? Pestanas->count() - 2 : -1; }

void DocumentoVenta::Muestra_Tab(int pagina)
{
    // Setting the page that is already in front sends no signal, so the method is called directly.
    // Either way Cambio_Pestana runs.
    if (Pestanas->currentIndex() == pagina) Cambio_Pestana();
    else Pestanas->setCurrentIndex(pagina);
}

// ---------------------------------------------------------------------------------------------
// Client, identity, seller, characteristics

void DocumentoVenta::Cliente_Change()
{
    // Everything that comes from the client is emptied before the lookup. This runs at every key,
    // so a code that is half typed or unknown shows no data of the previous client.
    desCLIENTE->clear();
    for (QLabel* lbl : d->descuentos->DESCRIPCION) lbl->clear();
    EXPORTACION->setCurrentIndex(-1);
    CODIGO_CONDICION->setCurrentIndex(-1);
    DESCUENTO_CLIENTE->setText(QStringLiteral("0.000"));
    MON_CLIENTE->setCurrentIndex(-1);
    CODIGO_MONEDA->setCurrentIndex(-1);
    CODIGO_NIVEL_PRECIO->setCurrentIndex(-1);
    const QString consulta = QStringLiteral("Select NOMBRE_CLIENTE, UBICACION_CLIENTE, CODIGO_CONDICION, DESCUENTO_CLIENTE, CODIGO_MONEDA, "
                                            "CODIGO_NIVEL_PRECIO From GN_CLIENTE Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_CLIENTE = ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text());
    if (!Existen_Registros(consulta)) return;
    const QString guardado = Tag(CODIGO_CLIENTE);
    // A stored document that gets another client goes through Cambio_sensitivo. If that is
    // refused, the old code is put back; this runs the method again with the text equal to the
    // tag, and so fills the client's data anew.
    if (!guardado.isEmpty() && Modo_Forma != 1 && CODIGO_CLIENTE->text().trimmed() != guardado) {
        if (!Cambio_sensitivo(consulta, QStringLiteral("2"))) CODIGO_CLIENTE->setText(guardado);
        return;
    }
    if (Abre_Consulta(consulta)) Asigna_CLIENTE();
}

// Copies the client's terms into the document. It needs the client query open on its row, with the
// columns in the order in which Cliente_Change selects them.
void DocumentoVenta::Asigna_CLIENTE()
{
    // Copied before any control is touched: choosing the payment term runs a query of its own,
    // which would replace the open result.
    QStringList v;
    for (int i = 1; i <= 6; ++i) v << Resultado_BD().Texto(i);
    desCLIENTE->setText(v[0]);
    // A local client, "L", always buys for the home market, so the destination is fixed and
    // closed. For the rest it starts as export and can be changed while editing.
    if (v[1].trimmed() == QLatin1String("L")) {
        EXPORTACION->setCurrentIndex(0);
        EXPORTACION->setEnabled(false);
    } else {
        EXPORTACION->setCurrentIndex(1);
        EXPORTACION->setEnabled(Modo_Forma == 1 || Modo_Forma == 3);
    }
    DESCUENTO_CLIENTE->setText(Formatea_Texto_Numero(v[3], Formato_Porcentaje));
    Selecciona_Codigo(CODIGO_NIVEL_PRECIO, v[5]);
    // The client's term is set by the form, not chosen by the user, so the tag is emptied to avoid
    // the question about payments.
    Asigna_Tag(CODIGO_CONDICION, QString());
    Selecciona_Codigo(CODIGO_CONDICION, v[2]);
    Selecciona_Codigo(MON_CLIENTE, v[4]);
    Selecciona_Codigo(CODIGO_MONEDA, v[4]);
    Datos_Dispositivo(QString());
    // Only a new document takes the identity from the client; a stored one keeps its own.
    if (Modo_Forma != 1) return;
    const auto nits = Lee_Filas(QStringLiteral("Select Rtrim(NIT_CLIENTE) From GN_CLIENTE_NIT Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                + QStringLiteral(" And CODIGO_CLIENTE = ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text()));
    // A single identity is filled in by itself; with several the user has to choose. Setting it
    // runs NIT_Change, which brings the name and address and sets the same client code again, and
    // as the text does not change, the chain ends there.
    if (nits.size() == 1) NIT_CLIENTE->setText(nits.front().value(0));
}

void DocumentoVenta::NIT_Change()
{
    // During a load the name, the address and the client come from the document and must not be
    // looked up.
    if (Cargando_Datos) return;
    // An identity may have its own billing name and address; where these are null the client's are
    // used.
    const QString consulta = QStringLiteral("Select N.CODIGO_CLIENTE, COALESCE(N.NOMBRE_FACTURA, C.NOMBRE_CLIENTE), "
                                            "COALESCE(N.DIRECCION_FACTURA, C.DIRECCION_CLIENTE) From GN_CLIENTE_NIT N, GN_CLIENTE C"
                                            " Where N.CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And N.NIT_CLIENTE = ") + Convierte_Texto_SQL(NIT_CLIENTE)
        + QStringLiteral(" And N.CODIGO_EMPRESA = C.CODIGO_EMPRESA And N.CODIGO_CLIENTE = C.CODIGO_CLIENTE");
    // An identity not on file is accepted as typed: the client, the name and the address are left
    // as they are.
    if (!Existen_Registros(consulta)) return;
    const QString guardado = Tag(NIT_CLIENTE);
    if (!guardado.isEmpty() && Modo_Forma != 1 && NIT_CLIENTE->text() != guardado) {
        // The identity brings its client with it. With the client's tag empty, Cliente_Change does
        // not ask a second time about what is a single change to the user.
        Asigna_Tag(CODIGO_CLIENTE, QString());
        if (!Cambio_sensitivo(consulta, QStringLiteral("1"))) {
            const bool antes = Cargando_Datos;
            // Putting the old identity back must not start a new lookup, so the flag is on for
            // just that line.
            Cargando_Datos = true;
            NIT_CLIENTE->setText(guardado);
            Cargando_Datos = antes;
            // The change was refused, so the client shown is again the one to compare with.
            Asigna_Tag(CODIGO_CLIENTE, CODIGO_CLIENTE->text().trimmed());
        }
        return;
    }
    if (Abre_Consulta(consulta)) Asigna_NIT();
}

// Takes over the client and the billing data of an identity. The values are copied first and the
// client goes last, because setting it runs Cliente_Change and its queries, which replace the open
// result.
void DocumentoVenta::Asigna_NIT()
{
    const QString cliente = Resultado_BD().Texto(1).trimmed(), nombre = Resultado_BD().Texto(2), direccion = Resultado_BD().Texto(3);
    Asigna_Tag(NIT_CLIENTE, NIT_CLIENTE->text());
    DIRECCION_FACTURA->setText(direccion);
    NOMBRE_FACTURA->setText(nombre);
    CODIGO_CLIENTE->setText(cliente);
}

void DocumentoVenta::Vendedor_Change()
{
    desVENDEDOR->setText(Obtiene_Valor(QStringLiteral("Select NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                       + QStringLiteral(" And CODIGO_VENDEDOR = ") + Convierte_Texto_SQL(CODIGO_VENDEDOR->text())));
}

// Passes a change that affects prices or terms to the common dialogue. The second argument tells
// which method applies the new values: "1" for the identity, "2" for the client, "3" for the
// discount device, and empty when there is nothing to copy. Callers put the old value back when it
// returns false.
bool DocumentoVenta::Cambio_sensitivo(const QString& consulta, const QString& asigna)
{
    return Cambio_Sensitivo(
        Modo_Forma, consulta,
        [this, asigna] {
            if (asigna == QLatin1String("1")) Asigna_NIT();
            else if (asigna == QLatin1String("2")) Asigna_CLIENTE();
            else if (asigna == QLatin1String("3")) Asigna_DESCUENTO();
        },
        [this] { Botones_ButtonClick(QStringLiteral("Aceptar")); });
}

// Runs as the identifier is typed. The discount panel decides whether it can be applied straight
// away or has to be asked about.
void DocumentoVenta::Descuento_Change()
{
    const QString consulta = QStringLiteral("Select ESTADO_DESCUENTO, DESCUENTO_CLIENTE, CODIGO_CLIENTE From GN_CLIENTE_DESCUENTO"
                                            " Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_DESCUENTO = ") + Convierte_Texto_SQL(CODIGO_DESCUENTO);
    d->descuentos->Identificador_Change(
        consulta, [this, consulta] { return Cambio_sensitivo(consulta, QStringLiteral("3")); }, [this] { Asigna_DESCUENTO(); });
}

// Applies a device read by Descuento_Change. Only state A gives its percentage and changes the
// client to the device's owner. Any other state is marked as invalid and leaves the percentage
// alone, but still fills in the client when there is none.
void DocumentoVenta::Asigna_DESCUENTO()
{
    const QString estado = Resultado_BD().Texto(1).trimmed(), porcentaje = Resultado_BD().Texto(2), cliente = Resultado_BD().Texto(3).trimmed();
    if (estado == QLatin1String("A")) {
        ESTADO_DISP->setText(QStringLiteral("Válido"));
        ESTADO_DISP->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255)"));
        DESCUENTO_DISPOSITIVO->setText(Formatea_Texto_Numero(porcentaje, Formato_Porcentaje));
        if (CODIGO_CLIENTE->text().trimmed() != cliente) CODIGO_CLIENTE->setText(cliente);
    } else {
        ESTADO_DISP->setText(QStringLiteral("Inválido"));
        ESTADO_DISP->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    }
    if (CODIGO_CLIENTE->text().trimmed().isEmpty()) CODIGO_CLIENTE->setText(cliente);
}

// Describes the device that goes with the client. Without an identifier it looks for the active
// one, with an identifier for that one in any state; if there is none, the descriptions stay
// empty.
void DocumentoVenta::Datos_Dispositivo(const QString& identificador)
{
    for (QLabel* lbl : d->descuentos->DESCRIPCION) lbl->clear();
    QString consulta = QStringLiteral("Select TIPO_DISPOSITIVO, DEDO_HUELLA, MANO_HUELLA From GN_CLIENTE_DESCUENTO Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_CLIENTE = ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text());
    consulta += identificador.isEmpty() ? QStringLiteral(" And ESTADO_DESCUENTO = 'A'")
                                        : QStringLiteral(" And CODIGO_DESCUENTO = ") + Convierte_Texto_SQL(identificador);
    if (!Abre_Consulta(consulta)) return;
    d->descuentos->Describe_Dispositivo(Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3));
}

void DocumentoVenta::Moneda_Click()
{
    d->monedas->Moneda_Click(MONTO_TOTAL->text(), [this] { return Cambio_sensitivo(QString(), QString()); });
}

// Runs whenever the term changes. An empty tag means that the form set it; a code in the tag is
// the term being replaced, and the one to restore if the user declines.
void DocumentoVenta::Condicion_Click()
{
    const QString tag = Tag(CODIGO_CONDICION);
    const QString codigo = CODIGO_CONDICION->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_CONDICION->currentText());
    if (tag.isEmpty() && codigo.isEmpty()) {
        Asigna_Tag(d->lblCODIGO_CONDICION, QStringLiteral("0"));
        // For documents without payments the index is -1, which the tab widget ignores.
        Pestanas->setTabEnabled(Pestana_Pagos(), false);
        return;
    }
    // Paid at once means a term of 0 days: that opens the payments page, and a term of 30 days
    // closes it.
    const bool contado = !codigo.isEmpty()
        && Existen_Registros(QStringLiteral("Select 1 From GN_CONDICION_PAGO Where CODIGO_EMPRESA = ") + Literal_Empresa()
                             + QStringLiteral(" And CODIGO_CONDICION = ") + Convierte_Texto_SQL(codigo)
                             + QStringLiteral(" And DIAS_PLAZO = 0"));
    // Emptied now that its value is kept in a variable, so the selection made further down is not
    // taken for another change by the user.
    Asigna_Tag(CODIGO_CONDICION, QString());
    if (contado) {
        // Closed even for a cash term while adding, the same rule as in Set_mantenimiento.
        Pestanas->setTabEnabled(Pestana_Pagos(), Modo_Forma != 1);
        Asigna_Tag(d->lblCODIGO_CONDICION, QStringLiteral("1"));
        return;
    }
    Pestanas->setTabEnabled(Pestana_Pagos(), false);
    Asigna_Tag(d->lblCODIGO_CONDICION, QStringLiteral("0"));
    // The question is only for a user's change in a document that can have payments.
    if (tag.isEmpty() || !Pagos) return;
    if (Muestra_Confirmacion(QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de efectuar el "
                                            "cambio?"),
                             false)
        == Boton_Si) {
        Pagos->MONTO_EFECTIVO->setText(QStringLiteral("0.00"));
        // Raised just for this save, whose transaction then deletes the payment rows together with
        // the change of term. It is lowered afterwards whether or not the save went through.
        d->borra_pagos = true;
        Botones_ButtonClick(QStringLiteral("Aceptar"));
        d->borra_pagos = false;
    } else {
        // Comes back into this method with an empty tag, so the old term is set, and its page and
        // tag with it, without asking again.
        Selecciona_Codigo(CODIGO_CONDICION, tag);
    }
}

// Only another letter chosen in a stored document is a change to confirm. If it is refused,
// choosing the old letter comes back here with an empty tag and ends at once.
void DocumentoVenta::Exportacion_Click()
{
    const QString tag = Tag(EXPORTACION);
    const QString letra = EXPORTACION->currentIndex() < 0 ? QString() : EXPORTACION->currentText().left(1);
    Asigna_Tag(EXPORTACION, QString());
    if (letra.isEmpty() || tag.isEmpty() || Modo_Forma == 1 || tag == letra) return;
    if (!Cambio_sensitivo(QString(), QString())) Selecciona_Combo(EXPORTACION, tag, true);
}

// ---------------------------------------------------------------------------------------------
// Totals

void DocumentoVenta::Limpia_totales() { d->monedas->Limpia(MONTO_TOTAL); }

void DocumentoVenta::Calcula_totales() { d->monedas->Calcula_totales(MONTO_TOTAL->text()); }

// Brings the amounts up to date from the stored header without loading the whole document. The
// list's cell is changed in place, so the list need not be filled again.
void DocumentoVenta::Actualiza_Totales()
{
    Agrega_SQL(QStringLiteral("Select MONTO_TOTAL, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA"));
    Agrega_SQL(QStringLiteral("  From ") + d->def.tabla + QStringLiteral("_ENC"));
    Agrega_Condicion();
    if (!Abre_Consulta(QString())) return;
    QStringList v;
    for (int i = 1; i <= 6; ++i) v << Formatea_Texto_Numero(Resultado_BD().Texto(i), Formato_Monto);
    // The item counts its columns from 0, so Subitem is used here without the one that Sub adds.
    if (ItemLista* item = Registros->Seleccionado()) item->setText(Subitem(Dato_Lista::Total), v[0]);
    MONTO_TOTAL->setText(v[0]);
    // v[0] is the total, so the five amounts start at v[1]; the last, v[5], is the VAT.
    for (int k = 0; k < 5; ++k) d->monedas->montos[0][k]->setText(v[1 + k]);
}

// ---------------------------------------------------------------------------------------------
// AnfitrionVenta

int DocumentoVenta::Modo_Documento() const { return Modo_Forma; }
QString DocumentoVenta::Tabla_Documento() const { return d->def.tabla; }
QString DocumentoVenta::Nombre_Documento() const { return objectName(); }
void DocumentoVenta::Presiona_Aceptar() { Botones_ButtonClick(QStringLiteral("Aceptar")); }
QString DocumentoVenta::Total_Documento() const { return MONTO_TOTAL->text(); }
// One setting decides both: LeerDatos reads the amount of goods returned only for documents that
// record an authorisation.
bool DocumentoVenta::Lineas_Con_Devuelto() const { return d->def.autorizacion; }
bool DocumentoVenta::Una_Tarjeta_Por_Apertura() const { return d->def.una_tarjeta; }

// ---------------------------------------------------------------------------------------------
// Pick lists

void DocumentoVenta::Abre_CONLIS(int indice)
{
    // Deleting and viewing do not change these fields, so the lists stay closed in both modes.
    if (Modo_Forma == 2 || Modo_Forma == 4) return;
    if (indice == 0) {
        const QString vendedor = Elige_Vendedor_Venta(this, CODIGO_CLIENTE->text());
        if (!vendedor.isEmpty()) CODIGO_VENDEDOR->setText(vendedor);
    } else if (indice == 1 || indice == 2) {
        // The client marker offers every client. The identity marker passes the present code, to
        // offer that client's identities.
        const QStringList cliente = Elige_Cliente_Venta(this, indice == 1 ? QString() : CODIGO_CLIENTE->text().trimmed());
        if (!cliente.isEmpty()) {
            // The result holds the client's code and then the identity. Setting the identity first
            // usually brings the client through NIT_Change; the next line covers the case where it
            // did not.
            NIT_CLIENTE->setText(cliente[1]);
            if (CODIGO_CLIENTE->text().trimmed() != cliente[0]) CODIGO_CLIENTE->setText(cliente[0]);
        }
    }
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------
// Saving

void DocumentoVenta::Botones_ButtonClick(const QString& clave)
{
    if (!Botones->isEnabled()) return;
    if (clave == QLatin1String("Cancelar")) {
        // Reading the chosen row again throws away what was typed, and the form then goes back to
        // viewing.
        Registros_ItemClick(Registros->Seleccionado());
        Consulta_Registro();
        return;
    }
    if (clave != QLatin1String("Aceptar") || Modo_Forma < 1 || Modo_Forma > 3) return;
    Graba_Documento();
}

// Checks the form and saves it as a whole. Any failed check shows its own message or moves the
// focus, and returns before the database is touched.
void DocumentoVenta::Graba_Documento()
{
    // A quantity still being typed into a line (Enter or Alt+R pressed in the cell) is part of the save.
    Lineas->DETALLE->Termina_Edicion();
    // The rate goes into every header, so without one nothing can be saved, not even a deletion.
    if (d->monedas->PORCENTAJE_IVA[0]->text() == Sin_IVA) {
        Muestra_Error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que "
                                     "lo defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return;
    }
    // A deletion only needs the confirmation; the required fields matter only when the document
    // stays.
    if (Modo_Forma == 2) {
        // The question names the caption, "documento :", whatever the document.
        if (!Confirma_Eliminar_Documento(QStringLiteral("el ") + d->lblNUMERO->text().toLower(), NUMERO->text()))
            return;
    } else {
        if (!Fechas_Validas(this) || !Valida_Propios()) return;
        QString mensaje;
        // Returns true when the value is missing, so each caller stops on true. A negative page is
        // for header fields, which have no page to bring forward.
        auto requerido = [&](QWidget* control, int pestana) {
            return Valida_Requerido(control, pestana < 0 ? nullptr : Pestanas, pestana, false, mensaje, false);
        };
        if (requerido(NUMERO, -1)) return;
        for (QDateEdit* fecha : {FECHA, FECHA_CONTABILIDAD}) {
            // The accounting date counts only when the company uses it; when hidden it may be
            // empty.
            if ((fecha == FECHA || fecha->isVisibleTo(this)) && Sin_Fecha(fecha)) {
                QApplication::beep();
                fecha->setFocus();
                return;
            }
        }
        if (requerido(CODIGO_VENDEDOR, -1)) return;
        // Checked only if the page was read. While it is unread the box does not hold this
        // document's identity, and Graba_DET leaves the stored one alone.
        if (Leido_Tab1 && requerido(NIT_CLIENTE, 1)) return;
        if (requerido(CODIGO_CLIENTE, -1)) return;
        if (Valida_Requerido(CODIGO_MONEDA, Pestanas, 4, false, mensaje, true)) return;
        // Puts the line still in the entry boxes into the grid; if it is not valid, the save
        // stops.
        if (!Lineas->Toma_Linea()) return;
        // A payment still being typed goes first: the save reads the payments back.
        if (Pagos && Pestanas->currentIndex() == Pestana_Pagos() && !Pagos->Graba_Fila_En_Curso()) return;
    }
    const int modo = Modo_Forma;
    // An undone save leaves the form as it was: a new document's number drawn in it is given back.
    const QString numero = NUMERO->text();
    // Everything in one transaction, confirmed only at the end; each false on the way leaves it
    // unconfirmed. The number comes first because the key of every statement uses it. When
    // deleting, the child rows go before the header; when saving, the header goes before the lines
    // that refer to it.
    auto graba = [&] {
        Transaccion transaccion;
        if (!transaccion.Abierta()) return false;
        if ((modo == 1 && !Numera_Documento()) || !Elimina_DET(1, static_cast<int>(Tablas_Hijas().size()))
            || !Ejecuta_ABC(Modo_Forma, d->def.tabla + QStringLiteral("_ENC"), Parametros_ABC()) || !Graba_DET() || !Graba_Propios())
            return false;
        // The payments are the last three child tables.
        const int hijas = static_cast<int>(Tablas_Hijas().size());
        // Both limits are included: with eight child tables this deletes from tables 6, 7 and 8.
        // It runs last, after the header has been saved with the new term.
        if (d->borra_pagos && !Elimina_DET(hijas - 2, hijas)) return false;
        return transaccion.Confirma();
    };
    if (!graba()) {
        NUMERO->setText(numero);
        return;
    }
    Despues_Grabar_Documento(modo);
}

// Lists the header procedure's arguments by name, as in p_codigo_empresa => value, so their order
// does not matter but each name must match the procedure's. Amounts such as the totals are not
// among them; the database works them out.
QString DocumentoVenta::Parametros_ABC()
{
    QStringList p;
    for (const auto& [columna, literal] : Llave_Documento()) p << QStringLiteral("p_") + columna.toLower() + QStringLiteral(" => ") + literal;
    auto parametro = [&p](const QString& nombre, const QString& literal) { p << QStringLiteral("p_") + nombre + QStringLiteral(" => ") + literal; };
    // A combo without a choice gives an empty code and not the text of some entry.
    auto codigo = [](QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : Codigo_Item(combo->currentText())); };
    // The placeholder is no number, so it is sent as an empty one.
    auto numero = [](const QString& texto) { return Convierte_Numero_SQL(texto.trimmed() == Sin_IVA ? QString() : texto); };
    const QString palabra = d->def.palabra.toLower();
    parametro(QStringLiteral("fecha_") + palabra, Literal_Fecha(FECHA));
    if (d->def.pagos)
        parametro(QStringLiteral("fecha_contabilidad"),
                  FECHA_CONTABILIDAD->isVisibleTo(this) ? Literal_Fecha(FECHA_CONTABILIDAD) : QStringLiteral("Null"));
    parametro(QStringLiteral("exportacion"), codigo(EXPORTACION));
    parametro(QStringLiteral("porcentaje_iva"), numero(d->monedas->PORCENTAJE_IVA[0]->text()));
    parametro(QStringLiteral("descuento_cliente"), numero(DESCUENTO_CLIENTE->text()));
    parametro(QStringLiteral("descuento_dispositivo"), numero(DESCUENTO_DISPOSITIVO->text()));
    parametro(QStringLiteral("descuento_transaccion"), numero(DESCUENTO_TRANSACCION->text()));
    parametro(QStringLiteral("codigo_cliente"), numero(CODIGO_CLIENTE->text()));
    parametro(QStringLiteral("codigo_condicion"), codigo(CODIGO_CONDICION));
    parametro(QStringLiteral("codigo_nivel_precio"), codigo(CODIGO_NIVEL_PRECIO));
    parametro(QStringLiteral("codigo_vendedor"), Convierte_Texto_SQL(CODIGO_VENDEDOR));
    parametro(QStringLiteral("codigo_moneda"), Convierte_Texto_SQL(CODIGO_MONEDA->currentIndex() < 0 ? QString() : Extrae_Codigo(CODIGO_MONEDA).trimmed()));
    parametro(QStringLiteral("tasa_cliente"), numero(d->monedas->TASA_CLIENTE->text()));
    parametro(QStringLiteral("tasa_moneda_base"), numero(d->monedas->TASA_MONEDA_BASE->text()));
    parametro(QStringLiteral("tasa_dolar"), numero(d->monedas->TASA_DOLAR->text()));
    // Kinds without payments have a procedure without this parameter, so it is left out and not
    // sent as null.
    if (Pagos) parametro(QStringLiteral("monto_efectivo"), Convierte_Numero_SQL(Pagos->MONTO_EFECTIVO->text()));
    return p.join(QStringLiteral(", "));
}

// Saves what hangs from the header: identity, discount device, observations and lines. Pages that
// were not opened are skipped, since their controls do not hold this document's data and would
// overwrite the stored rows. Returning false undoes the whole save.
bool DocumentoVenta::Graba_DET()
{
    // When deleting, Elimina_DET has already removed these rows.
    if (Modo_Forma == 2) return true;
    QStringList columnas, valores;
    for (const auto& [columna, literal] : Llave_Documento()) {
        columnas << columna;
        valores << literal;
    }
    auto guarda = [this](const QString& tabla, const QStringList& propias, const QStringList& literales) {
        return Graba_Fila_Documento(tabla, Llave_Documento(), propias, literales);
    };
    auto borra = [this](const QString& tabla) { return Borra_Filas_Documento(tabla, Llave_Documento()); };
    const QString tabla = d->def.tabla;
    if (Leido_Tab1) {
        QString mensaje;
        // Asked again here because the identity is about to be written, and an empty one must not
        // replace the stored row.
        if (Valida_Requerido(NIT_CLIENTE, Pestanas, 1, false, mensaje, false)) return false;
        if (!guarda(tabla + QStringLiteral("_NIT"),
                    {QStringLiteral("NIT_CLIENTE"), QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("DIRECCION_FACTURA")},
                    {Convierte_Texto_SQL(NIT_CLIENTE), Convierte_Texto_SQL(NOMBRE_FACTURA), Convierte_Texto_SQL(DIRECCION_FACTURA)}))
            return false;
    }
    if (Leido_Tab2) {
        // A device that gives no discount is not kept: clearing the box makes the next step delete
        // its row. The identifier itself is stored only together with a percentage other than
        // zero.
        if (Numero_Mostrado(DESCUENTO_DISPOSITIVO->text()) == 0) CODIGO_DESCUENTO->clear();
        const bool ok = CODIGO_DESCUENTO->text().isEmpty()
            ? borra(tabla + QStringLiteral("_DESCUENTO"))
            : guarda(tabla + QStringLiteral("_DESCUENTO"), {QStringLiteral("CODIGO_DESCUENTO")}, {Convierte_Texto_SQL(CODIGO_DESCUENTO)});
        if (!ok) return false;
    }
    if (Leido_Tab5) {
        // Stored as the rich-text box's own HTML from the first save on.
        const bool ok = OBSERVACION->toPlainText().trimmed().isEmpty()
            ? borra(tabla + QStringLiteral("_OBS"))
            : guarda(tabla + QStringLiteral("_OBS"), {QStringLiteral("OBSERVACION_") + d->def.palabra},
                     {Convierte_Rich_SQL(OBSERVACION->toHtml())});
        if (!ok) return false;
    }
    // The lines marked since they were read; the database prices each one.
    QStringList comunes = columnas;
    // Columns and values were filled side by side, so index i is the same part of the key in both.
    for (qsizetype i = 0; i < comunes.size(); ++i) comunes[i] = QStringLiteral("p_") + columnas[i].toLower() + QStringLiteral(" => ") + valores[i];
    // The rest is what the price of a line depends on: client, currency, date, destination, price
    // level and the transaction's discount. These are the same for every line, so they are joined
    // only once.
    comunes << QStringLiteral("p_codigo_cliente => ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text())
            << QStringLiteral("p_codigo_moneda => ")
                   + Convierte_Texto_SQL(CODIGO_MONEDA->currentIndex() < 0 ? QString() : Extrae_Codigo(CODIGO_MONEDA).trimmed())
            << QStringLiteral("p_fecha_") + d->def.palabra.toLower() + QStringLiteral(" => ") + Literal_Fecha(FECHA)
            << QStringLiteral("p_exportacion => ") + Convierte_Texto_SQL(EXPORTACION->currentText().left(1))
            << QStringLiteral("p_codigo_nivel => ")
                   + Convierte_Texto_SQL(CODIGO_NIVEL_PRECIO->currentIndex() < 0 ? QString() : Codigo_Item(CODIGO_NIVEL_PRECIO->currentText()))
            << QStringLiteral("p_descuento_tran => ") + Convierte_Numero_SQL(DESCUENTO_TRANSACCION->text());
    const QString encabezado = comunes.join(QStringLiteral(", "));
    if (d->def.lineas_juntas) {
        // One call for all the lines: the database checks and prices them together.
        return Lineas->Graba_Juntas([&](const QList<LineasVenta::Linea>& lineas) -> QString {
            // One array for each column, where position i in all of them is the same line. Two
            // lines of P001 and P002 give two products, two units and two quantities in the same
            // order.
            QStringList productos, ums, cantidades, correlativos;
            for (const LineasVenta::Linea& l : lineas) {
                productos << l.producto;
                ums << l.um;
                cantidades << l.cantidad;
                correlativos << l.correlativo;
            }
            const auto arreglo = Literal_Arreglo;
            return QStringLiteral("Select abc_") + tabla + QStringLiteral("_LINEAS(") + encabezado + QStringLiteral(", p_codigo_producto => ")
                + arreglo(productos, "text[]") + QStringLiteral(", p_codigo_um => ") + arreglo(ums, "text[]")
                + QStringLiteral(", p_cantidad_um => ") + arreglo(cantidades, "numeric[]")
                + (d->def.linea_correlativo ? QStringLiteral(", p_corr_ingreso => ") + arreglo(correlativos, "numeric[]") : QString())
                + QLatin1Char(')');
        });
    }
    const QString procedimiento = QStringLiteral("Select abc_") + tabla + QStringLiteral("_DET(");
    // Here each line is a call of its own, and the text of the call is built from the values that
    // the grid hands over as SQL literals.
    return Lineas->Graba_Lineas([&](const LineasVenta::Linea& l) -> QString {
        return procedimiento + encabezado + QStringLiteral(", p_codigo_producto => ") + l.producto + QStringLiteral(", p_codigo_um => ")
            + l.um + QStringLiteral(", p_cantidad_um => ") + l.cantidad
            + (d->def.linea_correlativo ? QStringLiteral(", p_corr_ingreso => ") + l.correlativo : QString()) + QLatin1Char(')');
    });
}

// Deletes from the child tables numbered from primera to ultima, counting from 1 and including
// both. The tables are in the order of Tablas_Hijas, so that order also decides which ones a part
// of the range covers.
bool DocumentoVenta::Elimina_DET(int primera, int ultima)
{
    const QStringList tablas = Tablas_Hijas();
    // The whole range stands for deleting the document, and does nothing in other modes; that lets
    // Graba_Documento make the same call in all of them. A smaller range is carried out in any
    // mode.
    if (primera == 1 && ultima == tablas.size() && Modo_Forma != 2) return true;
    for (int n = primera; n <= ultima && n <= tablas.size(); ++n) {
        Agrega_SQL(QStringLiteral("Delete From ") + tablas[n - 1]);
        // Each statement gets the full key, so only rows of this document are deleted.
        Agrega_Condicion();
        if (!Ejecuta_SQL(QString())) return false;
    }
    return true;
}

// Brings the list and the form in line with what was saved. The mode is handed in from before the
// save and tells an added, a deleted and a modified document apart.
void DocumentoVenta::Despues_Grabar_Documento(int modo)
{
    // The list's dates widen so that the saved document stays in it; the list is filled below.
    if (modo == 1 || modo == 3) d->filtros->Incluye_Fecha(FECHA->date());
    const QString numero = NUMERO->text().trimmed();
    Asigna_Tag(NUMERO, numero);
    Muestra_Documento_Grabado(*this, modo, numero, d->filtros->Primera(), [this, &numero] { NUMERO->setText(numero); });
    // After a deletion there is no saved document whose lines could be shown.
    if (modo == 2) return;
    Muestra_Grabado();
}

void DocumentoVenta::Muestra_Grabado() { Muestra_Tab(0); }

// Kinds without a counter have the number typed by the user, so there is nothing to draw and the
// save goes on.
bool DocumentoVenta::Numera_Documento() { return d->def.correlativo.isEmpty() || Numera_Correlativo(d->def.correlativo); }

bool DocumentoVenta::Numera_Correlativo(const QString& tipo)
{
    // Drawn inside the save's transaction: an undone save gives the number back.
    const QString numero = Obtiene_Valor(QStringLiteral("Select FA_Correlativo(p_codigo_empresa => ") + Literal_Empresa()
                                         + QStringLiteral(", p_codigo_sucursal => ") + Literal_Sucursal()
                                         + QStringLiteral(", p_tipo_corr => ") + Convierte_Texto_SQL(tipo) + QLatin1Char(')'))
                               .trimmed();
    // Without a number there is no key for the document, so the save is given up.
    if (numero.isEmpty()) return false;
    NUMERO->setText(numero);
    return true;
}

// Forecasts the number of a new document. If the highest is 41 it shows 42, and a branch without
// documents starts at 1, because COALESCE turns the missing maximum into 0. Two users may see the
// same forecast, which does no harm as it is not the number saved.
QString DocumentoVenta::Numero_Siguiente()
{
    if (d->def.numero_tecleado) return QString();
    // Only a preview: the save takes the number from the database's counter.
    return Obtiene_Valor(QStringLiteral("Select COALESCE(Max(NUMERO_") + d->def.palabra + QStringLiteral("),0) + 1 From ") + d->def.tabla
                         + QStringLiteral("_ENC Where CODIGO_EMPRESA  = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_SUCURSAL = ")
                         + Literal_Sucursal())
        .trimmed();
}

// The report finds the document by the same three values as the queries here, and they are passed
// as SQL literals, ready to go into its condition.
void DocumentoVenta::Imprime_Documento(const QString& reporte, const QString& titulo)
{
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Literal_Sucursal();
    Parametros_Reporte[2] = QStringLiteral("_num_docto=") + Literal_Numero();
    Ejecuta_Reporte(reporte, QString(), titulo, QStringLiteral("P"), QString(), QStringLiteral("V"));
}

// ---------------------------------------------------------------------------------------------
// Keys, events, layout, closing

void DocumentoVenta::Form_KeyDown(int& tecla, int shift)
{
    // The lines' page is asked first, so that keypad digits and the grid's own keys work wherever
    // the focus is. A key it takes goes no further.
    if (Pestanas->currentIndex() == 0 && Lineas->Teclado(tecla, shift)) return;
    // Key code 116 is F5, the first page: F8 is 119 and opens page 3, as the titles say. The upper
    // limit follows the number of pages, so other function keys pass through.
    if (tecla >= 116 && tecla < 116 + Pestanas->count() && shift == 0) {
        const int pagina = tecla - 116;
        if (Pestanas->isTabEnabled(pagina)) Muestra_Tab(pagina);
        // Cleared even if the page is disabled, so that nothing else acts on the key.
        tecla = 0;
        return;
    }
    // Enter accepts the document from any field where it has no use of its own. In viewing mode it
    // ends here without doing anything.
    if (Es_Enter(tecla, shift, this)) {
        if (Modo_Forma != 4) Botones_ButtonClick(QStringLiteral("Aceptar"));
        return;
    }
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    if (letra == QLatin1String("E") && !d->def.elimina) {
        // Not on this bar.
        tecla = 0;
        return;
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

// Handles three things for the watched controls: keeps the list markers beside their captions,
// opens the pick lists by mouse or F4, and passes the right click in the observations on to the
// font change. Moves and resizes are only observed and still reach the control.
bool DocumentoVenta::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        if (objeto == d->lblCODIGO_VENDEDOR) Coloca_CONLIS(d->lblCODIGO_VENDEDOR, d->CONLIS[0]);
        else if (objeto == d->lblCODIGO_CLIENTE) Coloca_CONLIS(d->lblCODIGO_CLIENTE, d->CONLIS[1]);
        else if (objeto == d->lblNIT_CLIENTE) Coloca_CONLIS(d->lblNIT_CLIENTE, d->CONLIS[2]);
    }
    // A field is its code box, its description, its caption and its marker; a double click on any
    // of them opens the same list.
    const bool vendedor = objeto == CODIGO_VENDEDOR || objeto == desVENDEDOR || objeto == d->lblCODIGO_VENDEDOR || objeto == d->CONLIS[0];
    const bool cliente = objeto == CODIGO_CLIENTE || objeto == desCLIENTE || objeto == d->lblCODIGO_CLIENTE || objeto == d->CONLIS[1];
    const bool nit = objeto == NIT_CLIENTE || objeto == d->lblNIT_CLIENTE || objeto == d->CONLIS[2];
    if (tipo == QEvent::MouseButtonDblClick && (vendedor || cliente || nit)) {
        Abre_CONLIS(vendedor ? 0 : cliente ? 1 : 2);
        return true;
    }
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 works only from the code boxes, and with Shift it is left for other uses.
        if (tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier)
            && (objeto == CODIGO_VENDEDOR || objeto == CODIGO_CLIENTE || objeto == NIT_CLIENTE)) {
            Abre_CONLIS(objeto == CODIGO_VENDEDOR ? 0 : objeto == CODIGO_CLIENTE ? 1 : 2);
            return true;
        }
        // A client typed anew has no identity yet.
        if (objeto == CODIGO_CLIENTE && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) NIT_CLIENTE->clear();
    }
    if (Atiende_Clic_Fuente_Rich(OBSERVACION, objeto, evento)) return true;
    return FormaCatalogo::eventFilter(objeto, evento);
}

QSize DocumentoVenta::minimumSizeHint() const { return d->filtros->Minimo_Forma(Opciones, Mantenimiento); }

// The same size as in the constructor, enlarged when the bar, the filters and the maintenance
// frame need more.
QSize DocumentoVenta::sizeHint() const { return QSize(Pixeles(11760), Pixeles(7935)).expandedTo(d->filtros->Tamano_Forma(Opciones, Mantenimiento)); }

void DocumentoVenta::Form_Resize() { d->filtros->Coloca_Forma(this, Opciones, Registros, Mantenimiento); }

void DocumentoVenta::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    // Column widths and the ticked states are stored when closing. The states go under the same
    // section name from which Define_Sel reads them the next time.
    Lineas->Guarda_Anchos();
    if (Pagos) Pagos->Guarda_Anchos();
    d->filtros->Guarda_Estados(Seccion());
}
