// The nine tabs of the till's transaction screen: their controls, the change of tab and the
// reading of a tab's data the first time it is shown for a transaction.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/FuenteRich.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/sale/MercaderiaDevuelta_PV.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The widget gets padre as its Qt parent, which deletes it along with the page, so the members
// that hold these pointers never delete them. largo is handed to Limita_Largo and differs from box
// to box: 30 for PRODUCTO, 5 for UM, 80 for the name on the invoice.
QLineEdit* Caja(QWidget* padre, const char* nombre, int largo)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QLatin1String(nombre));
    Limita_Largo(caja, largo);
    return caja;
}

// The number ends up in the object name, so indice 2 gives lblNota2. Callers pass the same number
// they use as the index in d->lblNota; keep the two equal when a note is added.
QLabel* Nota(QWidget* padre, int indice, const QString& texto)
{
    auto* nota = new QLabel(texto, padre);
    nota->setObjectName(QStringLiteral("lblNota%1").arg(indice));
    return nota;
}

}  // namespace

// Builds the nine pages in a fixed order, and that order is a contract. The position in titulos,
// the case in the switch, the page numbers tested in FAC_FACTURA_PV_Click and the digit in
// Lee_Tab0 to Lee_Tab8 all mean the same index; payments, for instance, are 7 everywhere. A page
// put in the middle shifts the ones after it and all those numbers with them.
void selPV_FACTURA::Construye_Pestanas()
{
    FAC_FACTURA_PV = new QTabWidget(Mantenimiento);
    FAC_FACTURA_PV->setObjectName(QStringLiteral("FAC_FACTURA_PV"));
    FAC_FACTURA_PV->setAccessibleName(QStringLiteral("FAC_FACTURA_PV"));
    static const char* const titulos[] = {"(F5) Mercadería", "(F6) Facturación",    "(F7) Descuentos", "(F8) Auditoría", "(F9) Totales",
                                          "(F10) Observaciones", "(F11) Reserva", "(F12) Pagos",     "P.Merca&dería   "};
    for (int i = 0; i < 9; ++i) {
        // The titles hold accented letters as UTF-8 bytes, hence fromUtf8. Nueva_Pagina returns
        // the page's layout, and the page itself is taken back from it as its parent widget.
        QVBoxLayout* capa = Nueva_Pagina(FAC_FACTURA_PV, QString::fromUtf8(titulos[i]), QStringLiteral("Pagina%1").arg(i));
        QWidget* pagina = capa->parentWidget();
        switch (i) {
        case 0: Construye_Mercaderia(pagina); break;
        case 1: Construye_Facturacion(pagina); break;
        case 2: Construye_Descuentos(pagina); break;
        case 3: Construye_Auditoria(pagina); break;
        // The braces give this case its own scope: the locals declared here are initialised, and
        // C++ does not allow a jump to a later case past such initialisations.
        case 4: {
            PanelMonedas::Textos textos;
            textos.tabla_monedas = QStringLiteral("PV_MONEDA");
            static const char* const conceptos[] = {"Valor mercadería ", "Desc. Producto ", "Desc. Cliente ", "Sub - Total ",
                                                    "I.V.A.          % "};
            for (int k = 0; k < 5; ++k) textos.conceptos[k] = QString::fromUtf8(conceptos[k]);
            textos.total_cliente = QStringLiteral("TOTAL Cliente ");
            textos.total_dolar = QStringLiteral("TOTAL Dólares ");
            textos.tasa_cliente_vacia = QStringLiteral("1.00");
            textos.en_filas = true;
            const QString ejemplo = QStringLiteral("Ej. \" 7.90 Q/$ \"");
            textos.tips[0] = ejemplo + QStringLiteral(" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = Valor en moneda base");
            textos.tips[1] = ejemplo + QStringLiteral(" el uso de la tasa es: Valor en esta moneda * Tasa referencia = Valor en moneda base");
            textos.tips[2] = QStringLiteral("Tasa para convertir moneda del documento a monenda cliente; Forma de cálculo: Tasa Documento / Tasa Cliente");
            // Tip 3 is a copy of tip 1, so it has to be assigned after it.
            textos.tips[3] = textos.tips[1];
            textos.tips[4] = QStringLiteral("Tasa para convertir moneda del documento a monenda dólar; Forma de cálculo: Tasa Documento / Tasa Dólar");
            // textos is moved into the panel and must not be read after this line; add any further
            // text above it.
            Monedas = new PanelMonedas(pagina, std::move(textos));
            capa->addWidget(Monedas);
            connect(Monedas->CODIGO_MONEDA, &QComboBox::currentIndexChanged, this, [this] { CODIGO_MONEDA_Click(); });
            capa->addStretch();
            break;
        }
        case 5: Construye_Observaciones(pagina); break;
        case 6: Construye_Reserva(pagina); break;
        case 7: Construye_Pagos(pagina); break;
        default: Construye_Devolucion(pagina); break;
        }
    }
    // Connected only after the loop. A QTabWidget emits currentChanged when its first page goes
    // in, and FAC_FACTURA_PV_Click uses controls from several pages, which would still be unset at
    // that moment.
    connect(FAC_FACTURA_PV, &QTabWidget::currentChanged, this, [this] { FAC_FACTURA_PV_Click(); });
    Agrega_Detalle(FAC_FACTURA_PV, true);
}

// Puts the entry boxes in a grid at the top and the lines of the transaction below, with the
// stretch, so that DETALLE takes the spare height. The lines themselves are read later, by
// Lee_Tab0.
void selPV_FACTURA::Construye_Mercaderia(QWidget* pagina)
{
    // The cast is unchecked. It holds because the page's layout is the QVBoxLayout that
    // Nueva_Pagina made; the other builders rely on the same thing.
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    auto* g = new QGridLayout;
    capa->addLayout(g);
    PRODUCTO = Caja(pagina, "PRODUCTO", 30);
    desPRODUCTO = new QLabel(pagina);
    desPRODUCTO->setObjectName(QStringLiteral("desPRODUCTO"));
    UM = Caja(pagina, "UM", 5);
    Teclea_Mayusculas(UM, true);
    CANTIDAD = Caja(pagina, "CANTIDAD", 16);
    CANTIDAD->setAlignment(Qt::AlignRight);
    QLabel* lblPRODUCTO = Nueva_Etiqueta(pagina, QStringLiteral("lblPRODUCTO"), QStringLiteral("Producto a incluir en factura :"), PRODUCTO);
    QLabel* lblUM = Nueva_Etiqueta(pagina, QStringLiteral("lblUM"), QStringLiteral("Unidad de medida :"), UM);
    QLabel* lblCANTIDAD = Nueva_Etiqueta(pagina, QStringLiteral("lblCANTIDAD"), QStringLiteral("Cantidad :"), CANTIDAD);
    // One number ties three things together: the picture in CONLIS, the value given to
    // Nueva_Imagen_Lista and the label in d->etiquetas_lista. Here 3 goes with the product and 4
    // with the unit; 1 and 2 belong to the customer's tab and 5 to the reservation's.
    CONLIS[3] = Nueva_Imagen_Lista(pagina, 3);
    CONLIS[4] = Nueva_Imagen_Lista(pagina, 4);
    d->etiquetas_lista[3] = lblPRODUCTO;
    d->etiquetas_lista[4] = lblUM;
    d->Tip[0] = Nueva_Imagen_Tip(pagina, 5, QStringLiteral("Utilice el teclado numérico para cambiar la cantidad del último producto ingresado"));
    d->etiquetas_tip[0] = lblCANTIDAD;
    // The pictures are not added to the grid layout. The labels keep 14 pixels free at their right
    // edge instead, and the screen watches the labels' events through its event filter.
    for (QLabel* lbl : {lblPRODUCTO, lblUM, lblCANTIDAD}) {
        lbl->setContentsMargins(0, 0, 14, 0);
        lbl->installEventFilter(this);
    }
    g->addWidget(lblPRODUCTO, 0, 0);
    g->addWidget(PRODUCTO, 1, 0);
    g->addWidget(desPRODUCTO, 1, 1);
    g->addWidget(lblUM, 0, 2);
    g->addWidget(UM, 1, 2);
    g->addWidget(lblCANTIDAD, 0, 3);
    g->addWidget(CANTIDAD, 1, 3);
    g->setColumnStretch(1, 1);
    DETALLE = new Grid(pagina);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setAccessibleName(QStringLiteral("Mercadería"));
    capa->addWidget(DETALLE, 1);
    // A line changed on screen is written by the next save.
    connect(DETALLE, &Grid::Cambio, this, [this](int col, int fila) {
        // Column 19 carries the mark of a changed line. The test col < 19 keeps the mark from
        // answering to itself, fila >= 1 leaves row 0 out, and Leyendo_Datos keeps lines that
        // Lee_Lineas is loading from being marked as if the user had typed them. Typing in column
        // 4 of row 2 puts an asterisk in column 19 of row 2.
        if (col < 19 && fila >= 1 && !Leyendo_Datos) DETALLE->Asigna_Texto(19, fila, QStringLiteral("*"));
    });
    d->lblNota[0] = Nota(pagina, 0, QStringLiteral("** Shift+Del = Elimina línea;    DblClick = Consulta reserva"));
    capa->addWidget(d->lblNota[0]);
}

// Two boxes here look a customer up, NIT_CLIENTE and CODIGO_CLIENTE. Both end in Datos_Cliente,
// told apart by the last argument, "1" for the tax identity and "2" for the code.
void selPV_FACTURA::Construye_Facturacion(QWidget* pagina)
{
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    auto* g = new QGridLayout;
    capa->addLayout(g);
    capa->addStretch();
    NIT_CLIENTE = Caja(pagina, "NIT_CLIENTE", 25);
    Teclea_Mayusculas(NIT_CLIENTE, true);
    CODIGO_CLIENTE = new QLineEdit(pagina);
    CODIGO_CLIENTE->setObjectName(QStringLiteral("CODIGO_CLIENTE"));
    CODIGO_CLIENTE->setAlignment(Qt::AlignRight);
    CODIGO_CLIENTE->setMaxLength(10);
    Opciones_Numero entero;
    entero.es_largo = true;
    entero.conserva_vacio = true;
    Configura_Numero(CODIGO_CLIENTE, entero);
    desCLIENTE = new QLabel(pagina);
    desCLIENTE->setObjectName(QStringLiteral("desCLIENTE"));
    NOMBRE_FACTURA = Caja(pagina, "NOMBRE_FACTURA", 80);
    DIRECCION_FACTURA = Caja(pagina, "DIRECCION_FACTURA", 80);
    TELEFONO_CLIENTE = Caja(pagina, "TELEFONO_CLIENTE", 30);
    CODIGO_NIVEL_PRECIO = new QComboBox(pagina);
    CODIGO_NIVEL_PRECIO->setObjectName(QStringLiteral("CODIGO_NIVEL_PRECIO"));
    // The price level is shown but cannot be picked by the user here; only code changes the
    // selection.
    CODIGO_NIVEL_PRECIO->setEnabled(false);
    QLabel* lblNIT = Nueva_Etiqueta(pagina, QStringLiteral("lblNIT_CLIENTE"), QStringLiteral("N.I.T. :"), NIT_CLIENTE);
    QLabel* lblCLIENTE = Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_CLIENTE"), QStringLiteral("Cliente :"), CODIGO_CLIENTE);
    CONLIS[1] = Nueva_Imagen_Lista(pagina, 1);
    CONLIS[2] = Nueva_Imagen_Lista(pagina, 2);
    d->etiquetas_lista[1] = lblCLIENTE;
    d->etiquetas_lista[2] = lblNIT;
    for (QLabel* lbl : {lblNIT, lblCLIENTE}) {
        lbl->setContentsMargins(0, 0, 14, 0);
        lbl->installEventFilter(this);
    }
    g->addWidget(lblNIT, 0, 0);
    g->addWidget(NIT_CLIENTE, 1, 0);
    g->addWidget(lblCLIENTE, 0, 1);
    g->addWidget(CODIGO_CLIENTE, 1, 1);
    g->addWidget(desCLIENTE, 1, 2);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblNOMBRE_FACTURA"), QStringLiteral("Nombre a imprimir en factura :"), NOMBRE_FACTURA), 2,
                 0, 1, 3);
    g->addWidget(NOMBRE_FACTURA, 3, 0, 1, 3);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblDIRECCION_FACTURA"), QStringLiteral("Dirección a imprimir en factura :"),
                                DIRECCION_FACTURA),
                 4, 0, 1, 3);
    g->addWidget(DIRECCION_FACTURA, 5, 0, 1, 3);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblTELEFONO_CLIENTE"), QStringLiteral("Teléfono :"), TELEFONO_CLIENTE), 6, 0);
    g->addWidget(TELEFONO_CLIENTE, 7, 0);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio :"), CODIGO_NIVEL_PRECIO), 6,
                 1, 1, 2);
    g->addWidget(CODIGO_NIVEL_PRECIO, 7, 1, 1, 2);
    g->setColumnStretch(2, 1);
    // A customer found by its tax identity or its code; what is typed about it is sent with the save.
    connect(NIT_CLIENTE, &QLineEdit::textChanged, this, [this] {
        // The control's tag is passed next to its present text, so Datos_Cliente receives both the
        // remembered value and the new one. textChanged also fires when code sets the text, not
        // just on typing.
        Datos_Cliente(Tag_Control(NIT_CLIENTE), NIT_CLIENTE->text(), QStringLiteral("1"));
        // The tag of TELEFONO_CLIENTE is not about the telephone alone: it is one shared mark for
        // the customer's data, also set by the name and address boxes. Do not use this tag for
        // anything else.
        Asigna_Tag_Control(TELEFONO_CLIENTE, QStringLiteral("*"));
    });
    connect(CODIGO_CLIENTE, &QLineEdit::textChanged, this,
            [this] { Datos_Cliente(Tag_Control(CODIGO_CLIENTE), CODIGO_CLIENTE->text(), QStringLiteral("2")); });
    // textEdited, unlike textChanged, fires only for the user's own edits. Filling these boxes
    // from code with setText therefore leaves the mark alone.
    for (QLineEdit* caja : {NOMBRE_FACTURA, DIRECCION_FACTURA, TELEFONO_CLIENTE})
        connect(caja, &QLineEdit::textEdited, this, [this] { Asigna_Tag_Control(TELEFONO_CLIENTE, QStringLiteral("*")); });
}

// PanelDescuentos creates the controls; the screen's members are second pointers to the same
// widgets, so that the rest of the screen can use them directly. They are valid only while the
// panel lives and must be assigned again if the panel is ever rebuilt.
void selPV_FACTURA::Construye_Descuentos(QWidget* pagina)
{
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    auto* descuentos = Descuentos = new PanelDescuentos(pagina, QStringLiteral("Información del descuento a través de dispositivo"));
    capa->addWidget(descuentos);
    capa->addStretch();
    DESCUENTO_CLIENTE = descuentos->DESCUENTO_CLIENTE;
    DESCUENTO_DISPOSITIVO = descuentos->DESCUENTO_DISPOSITIVO;
    DESCUENTO_TRANSACCION = descuentos->DESCUENTO_TRANSACCION;
    CODIGO_DESCUENTO = descuentos->CODIGO_DESCUENTO;
    ESTADO_DISP = descuentos->ESTADO_DISP;
    for (int i = 0; i < 3; ++i) DESCRIPCION[i] = descuentos->DESCRIPCION[i];
}

// Column 1 is the creation and column 2 the cancellation, with the date in row 1 and the user in
// row 2. The values are labels, so nothing can be typed, and FAC_FACTURA_PV_Click has no reading
// step and no focus target for this page.
void selPV_FACTURA::Construye_Auditoria(QWidget* pagina)
{
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    auto* g = new QGridLayout;
    capa->addLayout(g);
    capa->addStretch();
    FECHA_CREACION = Nueva_Etiqueta_Valor(pagina, QStringLiteral("FECHA_CREACION"));
    USUARIO_CREACION = Nueva_Etiqueta_Valor(pagina, QStringLiteral("USUARIO_CREACION"));
    FECHA_CANCELO = Nueva_Etiqueta_Valor(pagina, QStringLiteral("FECHA_CANCELO"));
    USUARIO_CANCELO = Nueva_Etiqueta_Valor(pagina, QStringLiteral("USUARIO_CANCELO"));
    VALOR_MOTIVO = Nueva_Etiqueta_Valor(pagina, QStringLiteral("VALOR_MOTIVO"));
    OBS_CANCELACION = Nueva_Etiqueta_Valor(pagina, QStringLiteral("OBS_CANCELACION"));
    OBS_CANCELACION->setWordWrap(true);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCREACION"), QStringLiteral("Creación"), FECHA_CREACION), 0, 1);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCANCELACION"), QStringLiteral("Cancelación"), FECHA_CANCELO), 0, 2);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblFECHA"), QStringLiteral("Fecha "), FECHA_CREACION), 1, 0);
    g->addWidget(FECHA_CREACION, 1, 1);
    g->addWidget(FECHA_CANCELO, 1, 2);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblUSUARIO"), QStringLiteral("Usuario "), USUARIO_CREACION), 2, 0);
    g->addWidget(USUARIO_CREACION, 2, 1);
    g->addWidget(USUARIO_CANCELO, 2, 2);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblVALOR_MOTIVO"), QStringLiteral("Motivo de cancelación :"), VALOR_MOTIVO), 3, 0, 1, 3);
    g->addWidget(VALOR_MOTIVO, 4, 0, 1, 3);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblOBS_CANCELACION"), QStringLiteral("Observaciones en cancelación :"), OBS_CANCELACION),
                 5, 0, 1, 3);
    g->addWidget(OBS_CANCELACION, 6, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
}

void selPV_FACTURA::Construye_Observaciones(QWidget* pagina)
{
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    OBSERVACION_FACTURA = new QTextEdit(pagina);
    OBSERVACION_FACTURA->setObjectName(QStringLiteral("OBSERVACION_FACTURA"));
    OBSERVACION_FACTURA->setAccessibleName(QStringLiteral("Observaciones"));
    // Tab moves on to the next control instead of writing a tab character into the text.
    OBSERVACION_FACTURA->setTabChangesFocus(true);
    OBSERVACION_FACTURA->setContextMenuPolicy(Qt::NoContextMenu);
    // The right click changes the font, as the note below tells the user, so the standard menu is
    // switched off. The filter goes on the viewport because a QTextEdit receives its mouse events
    // there and not on the outer widget.
    OBSERVACION_FACTURA->viewport()->installEventFilter(this);
    capa->addWidget(OBSERVACION_FACTURA, 1);
    d->lblNota[1] = Nota(pagina, 1, QStringLiteral("** Click derecho = Cambio de font"));
    capa->addWidget(d->lblNota[1]);
}

// The upper row holds the entry fields on the left and the box of quantities on the right; the
// grid of reservations fills the rest. Lee_Tab6 reads the data when the page is first shown.
void selPV_FACTURA::Construye_Reserva(QWidget* pagina)
{
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    auto* fila = new QHBoxLayout;
    capa->addLayout(fila);
    auto* g = new QGridLayout;
    fila->addLayout(g, 1);
    // The five members are filled by this call, so it has to come before the labels and layouts
    // below that use them.
    Nuevos_Controles_Reserva(pagina, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM);
    QLabel* lblCODIGO_UM = Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_UM"), QStringLiteral("UM a reservar :"), CODIGO_UM);
    lblCODIGO_UM->setContentsMargins(0, 0, 14, 0);
    lblCODIGO_UM->installEventFilter(this);
    CONLIS[5] = Nueva_Imagen_Lista(pagina, 5);
    d->etiquetas_lista[5] = lblCODIGO_UM;
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega que entrega mercadería :"), CODIGO_BODEGA), 0,
                 0);
    g->addWidget(CODIGO_BODEGA, 1, 0);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_UBICA"), QStringLiteral("Ubicación de mercadería :"), CODIGO_UBICA), 0, 1);
    g->addWidget(CODIGO_UBICA, 1, 1);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblCODIGO_PRODUCTO"), QStringLiteral("Producto solicitado en factura :"), CODIGO_PRODUCTO),
                 2, 0, 1, 2);
    g->addWidget(CODIGO_PRODUCTO, 3, 0, 1, 2);
    g->addWidget(lblCODIGO_UM, 4, 0);
    g->addWidget(CODIGO_UM, 5, 0);
    g->addWidget(Nueva_Etiqueta(pagina, QStringLiteral("lblRESERVA_UM"), QStringLiteral("Cantidad a reservar :"), RESERVA_UM), 4, 1);
    g->addWidget(RESERVA_UM, 5, 1);

    d->frmCANTIDADES = new QGroupBox(QStringLiteral("Unidades del producto en factura"), pagina);
    d->frmCANTIDADES->setObjectName(QStringLiteral("frmCANTIDADES"));
    auto* c = new QGridLayout(d->frmCANTIDADES);
    c->setVerticalSpacing(0);
    UM_SOLICITADA = new QComboBox(d->frmCANTIDADES);
    UM_SOLICITADA->setObjectName(QStringLiteral("UM_SOLICITADA"));
    UM_SOLICITADA->setAccessibleName(QStringLiteral("Unidades del producto en factura"));
    CST = new QLabel(QStringLiteral("**Load "), d->frmCANTIDADES);
    CST->setObjectName(QStringLiteral("CST"));
    static const char* const columnas[] = {"Pedido", "Reservado", "Pendiente de reserva"};
    static const char* const nombres[2][3] = {{"CP_UM", "CR_UM", "PR_UM"}, {"CP_ST", "CR_ST", "PR_ST"}};
    for (int k = 0; k < 3; ++k) {
        // A long heading takes two lines where the tab is narrow, as at 1024x768.
        auto* titulo = new QLabel(QLatin1String(columnas[k]), d->frmCANTIDADES);
        titulo->setWordWrap(true);
        titulo->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        c->addWidget(titulo, 0, k + 1);
    }
    c->addWidget(UM_SOLICITADA, 1, 0);
    c->addWidget(CST, 2, 0);
    for (int u = 0; u < 2; ++u)
        for (int k = 0; k < 3; ++k) {
            // The first index of d->cantidades is the unit, 0 for the _UM names and 1 for the _ST
            // names; the second is the column. With u = 1 and k = 2 the label is PR_ST and lands
            // in grid row 2, column 3, because row 0 holds the headings and column 0 the units.
            d->cantidades[u][k] = Nueva_Etiqueta_Valor(d->frmCANTIDADES, QLatin1String(nombres[u][k]), Qt::AlignRight | Qt::AlignVCenter);
            c->addWidget(d->cantidades[u][k], u + 1, k + 1);
        }
    fila->addWidget(d->frmCANTIDADES, 0, Qt::AlignTop);

    connect(CODIGO_BODEGA, &QComboBox::currentIndexChanged, this, [this] { CODIGO_BODEGA_Click(); });
    connect(CODIGO_PRODUCTO, &QComboBox::currentIndexChanged, this, [this] { CODIGO_PRODUCTO_Click(); });
    connect(UM_SOLICITADA, &QComboBox::currentIndexChanged, this, [this] { UM_SOLICITADA_Click(); });

    RESERVA = new Grid(pagina);
    RESERVA->setObjectName(QStringLiteral("RESERVA"));
    RESERVA->setAccessibleName(QStringLiteral("Reserva"));
    capa->addWidget(RESERVA, 1);
    d->lblNota[2] = Nota(pagina, 2, QStringLiteral("** Shift+Del = Elimina línea"));
    capa->addWidget(d->lblNota[2]);
}

void selPV_FACTURA::Construye_Pagos(QWidget* pagina)
{
    // The central invoice's payments piece; this screen is its document.
    Pagos = new PagosVenta(*this, pagina, QStringLiteral("Mercadería "));
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(Pagos, 1);
    frmINTEGRACION = Pagos->frmINTEGRACION;
    lblDET_PAGO = Pagos->lblDET_PAGO;
    lblDET_PAGO->setAccessibleName(QStringLiteral("Tipos de pago"));
    DET_PAGO = Pagos->DET_PAGO;
    DET_PAGO->setAccessibleName(QStringLiteral("Pagos"));
    INPUT_TC = Pagos->INPUT_TC;
    INPUT_TC->setAccessibleName(QStringLiteral("Deslice tarjeta ... "));
    d->lblINPUT_TC = Pagos->lblINPUT_TC;
    d->lblNota_Text = Pagos->lblNota_Text;
}

void selPV_FACTURA::Construye_Devolucion(QWidget* pagina)
{
    auto* capa = static_cast<QVBoxLayout*>(pagina->layout());
    DEVOLUCION = new Grid(pagina);
    DEVOLUCION->setObjectName(QStringLiteral("DEVOLUCION"));
    DEVOLUCION->setAccessibleName(QStringLiteral("Mercadería recibida"));
    capa->addWidget(DEVOLUCION, 1);
    auto* pie = new QHBoxLayout;
    capa->addLayout(pie);
    // This note and lblTOTAL_DEV below do a second job: Lee_Tab8 keeps the default unit in the tag
    // of the note and the return percentage in the tag of the label. Replacing either widget loses
    // that value.
    d->lblNota[3] = Nota(pagina, 3, QStringLiteral("** Shift+Del = Elimina línea;    DblClick = Lista de producto o unidad de medida"));
    pie->addWidget(d->lblNota[3], 1);
    d->Tip[1] = Nueva_Imagen_Tip(pagina, 7, QStringLiteral("Mercadería recibida en transacción; utilice DblClick o F4 para presentar lista de "
                                                           "producto / um"));
    pie->addWidget(d->Tip[1], 0, Qt::AlignTop);
    TOTAL_DEV = Nueva_Etiqueta_Valor(pagina, QStringLiteral("TOTAL_DEV"), Qt::AlignRight | Qt::AlignVCenter);
    lblTOTAL_DEV = Nueva_Etiqueta(pagina, QStringLiteral("lblTOTAL_DEV"), QStringLiteral("Valor reconocido :"), TOTAL_DEV);
    auto* total = new QVBoxLayout;
    total->addWidget(lblTOTAL_DEV);
    total->addWidget(TOTAL_DEV);
    pie->addLayout(total);
}

// ---------------------------------------------------------------------------------------------
// Changing tab

void selPV_FACTURA::Muestra_Tab(int pagina)
{
    if (FAC_FACTURA_PV->currentIndex() == pagina) FAC_FACTURA_PV_Click();
    else FAC_FACTURA_PV->setCurrentIndex(pagina);
}

// Runs on each change of tab. It first decides whether the payments page may be entered, then lets
// the pages read what they lack, then adjusts what is visible, the geometry and last the focus. A
// refusal sends the user to another page and stops here.
void selPV_FACTURA::FAC_FACTURA_PV_Click()
{
    // Hidden first on any change; Lee_Lineas shows it again when page 0 or 6 is the current one.
    CONPROD->setVisible(false);
    const int pagina = FAC_FACTURA_PV->currentIndex();
    // The page number is tested first, so the query runs only on the way to the payments.
    if (pagina == 7 && !Reserva_Mercaderia()) {
        Muestra_Aviso(QStringLiteral("Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el desgloce de pagos "
                                     "hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente reserva (ST)\"  PARA DETERMINAR "
                                     "CUAL ES EL QUE ESTA INCOMPLETO."));
        // The payments page is already current at this point, so this switches to page 0 and the
        // handler runs again, nested, for that page. The return is essential: without it the outer
        // call would go on with pagina still 7, showing the card box and moving the focus for a
        // page no longer on show.
        Muestra_Tab(0);
        return;
    }
    // The discount reaches the document's total only when the transaction is saved: payments
    // matched with a total that lacks the discount on the screen would come out wrong.
    if (pagina == 7 && Modo_Forma == 3) {
        // Looks for the transaction's header with a percentage other than the one on the screen.
        // With 5 stored and 10 typed a row is found and the user goes to the discounts page; with
        // 5 in both no row comes back and the payments open. Mode 1 skips this check.
        Agrega_SQL(QStringLiteral("Select 1 From PV_FACTURA_ENC"));
        Agrega_Condicion();
        Agrega_SQL(QStringLiteral("   And DESCUENTO_TRANSACCION <> ") + Convierte_Numero_SQL(DESCUENTO_TRANSACCION->text()));
        if (Existen_Registros(QString())) {
            Muestra_Aviso(QStringLiteral("El descuento de ") + DESCUENTO_TRANSACCION->text().trimmed()
                          + QStringLiteral(" % que muestra la transacción aún no se ha grabado, por lo que el total del documento no lo "
                                           "incluye. PRESIONE ACEPTAR PARA GRABARLO ANTES DE INTEGRAR LOS PAGOS."));
            Muestra_Tab(2);
            return;
        }
    }
    // All six are called whatever the page, and each compares its own number with the current one.
    // Calling just the reader of the current page would leave the list pictures of the page just
    // left visible, since Lee_Tab0, Lee_Tab1 and Lee_Tab6 also hide theirs.
    Lee_Tab0(false);
    Lee_Tab1(false);
    Lee_Tab2(false);
    Lee_Tab5(false);
    Lee_Tab6(false);
    Lee_Tab8(false);
    if (pagina == 4) {
        // No flag guards this one: the rates are asked for again on each visit, with the total
        // shown at that moment.
        Monedas->Lee_Tasas(MONTO_TOTAL->text());
    }
    if (pagina == 7) {
        // The customer's cheques are taken only when the customer is known to pay by cheque.
        Agrega_SQL(QStringLiteral("Select PAGA_EN_CHEQUES from PV_CLIENTE where CODIGO_EMPRESA = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And NIT_CLIENTE     = ") + Convierte_Texto_SQL(NIT_CLIENTE->text().trimmed()));
        Agrega_SQL(QStringLiteral("   And CODIGO_CLIENTE  = ") + Convierte_Numero_SQL(CODIGO_CLIENTE->text().trimmed()));
        const QString paga = Obtiene_Valor(QString()).trimmed();
        // Only an S enables cheques; any other answer leaves them off. The value is worked out on
        // each visit because the customer may have changed since the last one.
        const bool cheques = paga == QLatin1String("S");
        Pagos->Habilita_Cheques(cheques);
    }
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    // Evaluated for each page and not just for 7, so that leaving the payments hides the card box
    // and its label again. On page 7 they appear only while the second entry of lblDET_PAGO is
    // selected.
    d->lblINPUT_TC->setVisible(pagina == 7 && lblDET_PAGO->currentIndex() == 1);
    INPUT_TC->setVisible(pagina == 7 && lblDET_PAGO->currentIndex() == 1);
    INPUT_TC->setEnabled(edita);
    // What a tab shows or hides changes the room the frame needs; a hidden page tells nobody, so
    // the tabs do, and the room a tab left is free again once it is gone.
    FAC_FACTURA_PV->updateGeometry();
    updateGeometry();
    Form_Resize();
    // Stays null for page 3, which has nothing to type in, and the focus is then left where it is.
    QWidget* foco = nullptr;
    switch (pagina) {
    case 0: foco = PRODUCTO; break;
    case 1: foco = NIT_CLIENTE; break;
    case 2: foco = CODIGO_DESCUENTO; break;
    case 4: foco = Monedas->CODIGO_MONEDA; break;
    case 5: foco = OBSERVACION_FACTURA; break;
    case 6: foco = CODIGO_PRODUCTO; break;
    case 7: foco = frmINTEGRACION->MONTO_EFECTIVO; break;
    case 8: foco = DEVOLUCION; break;
    default: break;
    }
    // A hidden or disabled control takes no focus; that is no failure.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
}

// True when no line of the transaction has a reserved quantity different from its own. Lines of 10
// reserved out of 10 and 4 out of 6 give false because of the second. A transaction without lines
// gives true, and a line reserved beyond its quantity counts as different too. It reads the
// database, so changes not yet saved on the screen do not count.
bool selPV_FACTURA::Reserva_Mercaderia()
{
    Agrega_SQL(QStringLiteral("Select 1 From PV_FACTURA_DET"));
    Agrega_Condicion();
    Agrega_SQL(QStringLiteral("   And RESERVA_ST       <> CANTIDAD_ST"));
    return !Existen_Registros(QString());
}

// ---------------------------------------------------------------------------------------------
// The tabs' data

void selPV_FACTURA::Lee_Lineas(int pagina, bool forzar, bool& leida)
{
    const bool actual = FAC_FACTURA_PV->currentIndex() == pagina;
    // The product enquiry stands on the goods and the reservation tabs.
    if (actual) CONPROD->setVisible(true);
    if ((!actual && !forzar) || leida) return;
    // Tells change handlers, such as the one on DETALLE, that the values come from the database.
    // It is set to false afterwards rather than put back to its earlier value, so do not call this
    // from inside another stretch that needs it true.
    Leyendo_Datos = true;
    Lee_Detalles();
    Leyendo_Datos = false;
    leida = true;
}

// The list pictures follow the page and the mode at each call, even if the lines were read long
// ago; they show only on this page in modes 1 and 3.
void selPV_FACTURA::Lee_Tab0(bool forzar)
{
    const bool lista = FAC_FACTURA_PV->currentIndex() == 0 && (Modo_Forma == 1 || Modo_Forma == 3);
    CONLIS[3]->setVisible(lista);
    CONLIS[4]->setVisible(lista);
    Lee_Lineas(0, forzar, Leida_Tab0);
}

void selPV_FACTURA::Lee_Tab1(bool forzar)
{
    const bool actual = FAC_FACTURA_PV->currentIndex() == 1;
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    CONLIS[1]->setVisible(actual && edita);
    CONLIS[2]->setVisible(actual && edita);
    // Nothing to read: the customer's fields come with the customer.
    if ((actual || forzar) && !Leida_Tab1) Leida_Tab1 = true;
}

void selPV_FACTURA::Lee_Tab2(bool forzar)
{
    if ((FAC_FACTURA_PV->currentIndex() != 2 && !forzar) || Leida_Tab2) return;
    Leyendo_Datos = true;
    Agrega_SQL(QStringLiteral("Select CODIGO_DESCUENTO"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_DESCUENTO"));
    Agrega_Condicion();
    if (Abre_Consulta(QString())) {
        const QString codigo = Resultado_BD().Texto(1).trimmed();
        // The tag is written before the text, so the two already agree when the box reports its
        // change. The device's data is then asked for explicitly.
        Asigna_Tag_Control(CODIGO_DESCUENTO, codigo);
        CODIGO_DESCUENTO->setText(codigo);
        Datos_Dispositivo(codigo);
    } else {
        // A transaction without a device shows none, not the one shown before; its percentage
        // stays the header's.
        const QString porcentaje = DESCUENTO_DISPOSITIVO->text();
        Asigna_Tag_Control(CODIGO_DESCUENTO, QString());
        CODIGO_DESCUENTO->clear();
        for (QLabel* lbl : DESCRIPCION) lbl->clear();
        DESCUENTO_DISPOSITIVO->setText(porcentaje);
    }
    Leyendo_Datos = false;
    Leida_Tab2 = true;
}

void selPV_FACTURA::Lee_Tab5(bool forzar)
{
    if ((FAC_FACTURA_PV->currentIndex() != 5 && !forzar) || Leida_Tab5) return;
    Leyendo_Datos = true;
    // Emptied before the query, so a transaction without a stored observation shows a blank box
    // and not the text of the one before.
    OBSERVACION_FACTURA->clear();
    Agrega_SQL(QStringLiteral("Select OBSERVACION_FACTURA"));
    Agrega_SQL(QStringLiteral("  From PV_FACTURA_OBS"));
    Agrega_Condicion();
    // Read as HTML, so the fonts chosen in the text come back with it.
    if (Abre_Consulta(QString())) OBSERVACION_FACTURA->setHtml(Resultado_BD().Texto(1));
    Leyendo_Datos = false;
    Leida_Tab5 = true;
}

void selPV_FACTURA::Lee_Tab6(bool forzar)
{
    CONLIS[5]->setVisible(FAC_FACTURA_PV->currentIndex() == 6 && (Modo_Forma == 1 || Modo_Forma == 3));
    // Remembers the flag as it was, to tell a real read from a later visit. First visit: false
    // becomes true and the quantities are worked out through UM_SOLICITADA_Click. Later visits:
    // true before and after, so the user's selection is not processed again.
    const bool leida = Leida_Tab6;
    Lee_Lineas(6, forzar, Leida_Tab6);
    if (!leida && Leida_Tab6) UM_SOLICITADA_Click();
}

// Does two separate jobs: the defaults for new rows are fetched on each visit to the page, while
// the goods taken back are read once and can be forced from another page. A forced read with the
// page hidden leaves the defaults as they were.
void selPV_FACTURA::Lee_Tab8(bool forzar)
{
    const bool actual = FAC_FACTURA_PV->currentIndex() == 8;
    if (actual) {
        // The unit and the share a new row of goods taken back receives.
        Agrega_SQL(QStringLiteral("Select UNIDAD_MEDIDA_ST"));
        Agrega_SQL(QStringLiteral("     , PORCENTAJE_DEVOLUCION"));
        Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
        if (Abre_Consulta(QString())) {
            const QString unidad = Resultado_BD().Texto(1), porcentaje = Resultado_BD().Texto(2);
            Asigna_Tag_Control(d->lblNota[3], unidad.trimmed());
            Asigna_Tag_Control(lblTOTAL_DEV, porcentaje.trimmed());
        }
    }
    if ((!actual && !forzar) || Leida_Tab8) return;
    Leyendo_Datos = true;
    DEVOLUCION->Asigna_MaxRows(0);
    // The grid keeps an empty row at the end for the next entry. Each row read goes into that last
    // row and a new empty one follows: two rows read fill rows 1 and 2 and leave row 3 blank.
    Agrega_Fila(DEVOLUCION, false);
    // The caller supplies the condition as a function because Consulta_Devolucion composes the
    // query and needs it at its own point in the text; the prefix D. qualifies the columns.
    Consulta_Devolucion(QStringLiteral("PV_FACTURA_DEVOLUCION"), [this] { Agrega_Condicion(QStringLiteral("D.")); });
    const QList<QStringList> filas = Lee_Filas(QString());
    for (const QStringList& f : filas) {
        // A row with fewer than 13 fields is passed over before the grid is touched, so it leaves
        // no gap.
        if (f.size() < 13) continue;
        Muestra_Fila_Devolucion(DEVOLUCION, DEVOLUCION->MaxRows(), f);
        Agrega_Fila(DEVOLUCION, false);
    }
    Marca_Devol_Leidas();
    // With goods taken back, the header's amount is the source: it goes to this page and to the
    // payments, and Calcula_Pagos follows once MONTO_DEVOLUCION holds it. The pattern asks for
    // grouped thousands and two decimals, as in 1,234.50. Without them the copy runs the other
    // way, from the payments to this page, and nothing is recalculated.
    if (!filas.isEmpty()) {
        Agrega_SQL(QStringLiteral("Select MONTO_DEVOLUCION"));
        Agrega_SQL(QStringLiteral("  From PV_FACTURA_ENC"));
        Agrega_Condicion();
        const QString monto = Formatea_Texto_Numero(Obtiene_Valor(QString()), QStringLiteral("###,###,###,###,##0.00"));
        TOTAL_DEV->setText(monto);
        frmINTEGRACION->MONTO_DEVOLUCION->setText(monto);
        Calcula_Pagos();
    } else {
        TOTAL_DEV->setText(frmINTEGRACION->MONTO_DEVOLUCION->text());
    }
    Leyendo_Datos = false;
    Leida_Tab8 = true;
}
