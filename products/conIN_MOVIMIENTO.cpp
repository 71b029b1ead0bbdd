/*
 * Shows one stock movement for reading only: its header, audit data and origin on one page and its
 * lines on another. The caller pushes the movement's key on the value stack before creating the
 * window; the constructor builds the controls and pops that key. The first show event does the
 * loading: Define_Pantalla settles the accounting date, then LeeDatos reads the header and the
 * origin and calls Grid_Detalle for the lines. LeeDatos must run before Grid_Detalle, which reuses
 * the condition left in d->llave. Closing stores the window's position and the grid's column
 * widths.
 */
#include "products/conIN_MOVIMIENTO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/MarcoReferencia.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// These are tab indexes, so they must follow the order in which the constructor adds the pages.
enum Pestana_Movimiento { Encabezado = 0, Detalle = 1 };

QLineEdit* Caja_Bloqueada_Movimiento(const QString& nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    return caja;
}

QLabel* Dato_Auditoria(const QString& nombre)
{
    auto* etiqueta = new QLabel;
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

// The box starts at today's date and keeps it until LeeDatos sets another, so it also shows today
// when no movement is found.
CajaFecha* Fecha_Bloqueada(const QString& nombre)
{
    auto* fecha = new CajaFecha;
    fecha->setObjectName(nombre);
    fecha->setDisplayFormat(Formato_Qt_Fecha());
    fecha->setMinimumDate(QDate(1900, 1, 1));
    fecha->setMaximumDate(QDate(9999, 12, 31));
    fecha->setDate(QDate::currentDate());
    fecha->setReadOnly(true);
    return fecha;
}

}  // namespace

// The widgets belong to the window through its layouts; this structure only points at them and
// must not delete them. The strings and flags are the window's own state.
struct conIN_MOVIMIENTO::Privado {
    QLineEdit* CODIGO_BODEGA = nullptr;
    QLineEdit* CODIGO_TIPO_MOVIMIENTO = nullptr;
    QLineEdit* NUMERO_MOVIMIENTO = nullptr;
    CajaFecha* FECHA_MOVIMIENTO = nullptr;
    CajaFecha* FECHA_CONTABILIDAD = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QLabel* MASK0 = nullptr;
    QTabWidget* MOVIMIENTO = nullptr;
    QPlainTextEdit* OBSERVACION = nullptr;
    QLineEdit* ESTADO_MOVIMIENTO = nullptr;
    QLabel* FECHA_CREACION = nullptr;
    QLabel* USUARIO_CREACION = nullptr;
    QLabel* FECHA_AUTORIZO = nullptr;
    QLabel* USUARIO_AUTORIZO = nullptr;
    QLabel* CORR_IMPRESION = nullptr;
    MarcoReferencia* frmREF = nullptr;
    Grid* DETALLE = nullptr;
    QToolBar* Botones = nullptr;
    QToolBar* CONPROD = nullptr;
    // The bare codes as popped from the stack. Queries must use these and not the boxes, whose
    // text LeeDatos turns into "code: description".
    QString bodega;
    QString tipo;
    // The movement's key as the header and the lines are read by.
    QString llave;
    // Set by the first show event. It keeps the movement from being loaded again and tells
    // closeEvent that there is a layout to save.
    bool cargada = false;
    // Set once the layout has been saved, so a repeated close event does not save it again.
    bool cerrada = false;
};

// Builds every control and takes the key, but leaves reading the movement to the first showEvent.
// The order matters in two places: the signals are connected after the controls they use exist,
// and the key is popped into boxes already created.
conIN_MOVIMIENTO::conIN_MOVIMIENTO(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("conIN_MOVIMIENTO"));
    setWindowTitle(QStringLiteral("Consulta de movimientos de inventario"));
    resize(Pixeles(6630), Pixeles(7620));
    auto* capa = new QVBoxLayout(this);

    d->CODIGO_BODEGA = Caja_Bloqueada_Movimiento(QStringLiteral("CODIGO_BODEGA"));
    d->CODIGO_TIPO_MOVIMIENTO = Caja_Bloqueada_Movimiento(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"));
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega :"), d->CODIGO_BODEGA));
    capa->addWidget(d->CODIGO_BODEGA);
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblCODIGO_TIPO_MOVIMIENTO"),
                                   QStringLiteral("Tipo de movimiento de inventario :"), d->CODIGO_TIPO_MOVIMIENTO));
    capa->addWidget(d->CODIGO_TIPO_MOVIMIENTO);

    d->NUMERO_MOVIMIENTO = Caja_Bloqueada_Movimiento(QStringLiteral("NUMERO_MOVIMIENTO"));
    d->NUMERO_MOVIMIENTO->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrita = d->NUMERO_MOVIMIENTO->font();
    negrita.setBold(true);
    d->NUMERO_MOVIMIENTO->setFont(negrita);
    d->FECHA_MOVIMIENTO = Fecha_Bloqueada(QStringLiteral("FECHA_MOVIMIENTO"));
    d->FECHA_CONTABILIDAD = Fecha_Bloqueada(QStringLiteral("FECHA_CONTABILIDAD"));
    // Kept as a member, unlike the other captions here, because Define_Pantalla hides it together
    // with its date.
    d->lblFECHA_CONTABILIDAD = Nueva_Etiqueta(nullptr, QStringLiteral("lblFECHA_CONTABILIDAD"), QStringLiteral("Contabilización :"),
                                              d->FECHA_CONTABILIDAD);
    d->MASK0 = Nueva_Etiqueta(nullptr, QStringLiteral("MASK0"), QString(), nullptr);
    auto* fechas = new QGridLayout;
    fechas->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblNUMERO_MOVIMIENTO"), QStringLiteral("Documento :"),
                                     d->NUMERO_MOVIMIENTO), 0, 0);
    fechas->addWidget(d->NUMERO_MOVIMIENTO, 1, 0);
    fechas->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblFECHA_MOVIMIENTO"), QStringLiteral("Fecha  :"),
                                     d->FECHA_MOVIMIENTO), 0, 1);
    fechas->addWidget(d->FECHA_MOVIMIENTO, 1, 1);
    fechas->addWidget(d->lblFECHA_CONTABILIDAD, 0, 2);
    fechas->addWidget(d->FECHA_CONTABILIDAD, 1, 2);
    // Without the accounting date the format stands next to the movement date.
    fechas->addWidget(d->MASK0, 1, 3);
    fechas->setColumnStretch(4, 1);
    capa->addLayout(fechas);

    d->MOVIMIENTO = new QTabWidget;
    d->MOVIMIENTO->setObjectName(QStringLiteral("MOVIMIENTO"));
    QVBoxLayout* encabezado = Nueva_Pagina(d->MOVIMIENTO, QStringLiteral("Encabezado"), QStringLiteral("pagENCABEZADO"));
    d->OBSERVACION = new QPlainTextEdit;
    d->OBSERVACION->setObjectName(QStringLiteral("OBSERVACION"));
    d->OBSERVACION->setReadOnly(true);
    d->OBSERVACION->setMaximumHeight(Pixeles(900));
    d->ESTADO_MOVIMIENTO = Caja_Bloqueada_Movimiento(QStringLiteral("ESTADO_MOVIMIENTO"));
    QFont grande = d->ESTADO_MOVIMIENTO->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.25);
    d->ESTADO_MOVIMIENTO->setFont(grande);
    encabezado->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblOBSERVACION"), QStringLiteral("Observaciones :"),
                                         d->OBSERVACION));
    encabezado->addWidget(d->OBSERVACION);
    encabezado->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblESTADO_MOVIMIENTO"), QStringLiteral("Estado :"),
                                         d->ESTADO_MOVIMIENTO));
    encabezado->addWidget(d->ESTADO_MOVIMIENTO);

    auto* frmAUDIT = new QGroupBox(QStringLiteral("Auditoría"));
    frmAUDIT->setObjectName(QStringLiteral("frmAUDIT"));
    auto* auditoria = new QGridLayout(frmAUDIT);
    d->FECHA_CREACION = Dato_Auditoria(QStringLiteral("FECHA_CREACION"));
    d->USUARIO_CREACION = Dato_Auditoria(QStringLiteral("USUARIO_CREACION"));
    d->FECHA_AUTORIZO = Dato_Auditoria(QStringLiteral("FECHA_AUTORIZO"));
    d->USUARIO_AUTORIZO = Dato_Auditoria(QStringLiteral("USUARIO_AUTORIZO"));
    d->CORR_IMPRESION = Dato_Auditoria(QStringLiteral("CORR_IMPRESION"));
    d->CORR_IMPRESION->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auditoria->addWidget(new QLabel(QStringLiteral("Creación")), 0, 1);
    auditoria->addWidget(new QLabel(QStringLiteral("Autorización")), 0, 2);
    auditoria->addWidget(new QLabel(QStringLiteral("Fecha ")), 1, 0);
    auditoria->addWidget(d->FECHA_CREACION, 1, 1);
    auditoria->addWidget(d->FECHA_AUTORIZO, 1, 2);
    auditoria->addWidget(new QLabel(QStringLiteral("Usuario ")), 2, 0);
    auditoria->addWidget(d->USUARIO_CREACION, 2, 1);
    auditoria->addWidget(d->USUARIO_AUTORIZO, 2, 2);
    auto* impresion = new QHBoxLayout;
    impresion->addStretch(1);
    impresion->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblCORR_IMPRESION"), QStringLiteral("Corr. Impresión "),
                                        d->CORR_IMPRESION));
    impresion->addWidget(d->CORR_IMPRESION);
    auditoria->addLayout(impresion, 3, 0, 1, 3);
    auditoria->setColumnStretch(2, 1);
    encabezado->addWidget(frmAUDIT);

    d->frmREF = new MarcoReferencia(QStringLiteral("frmREF"), QStringLiteral("Documento que originó la transacción"));
    // Captions until the database names the references.
    for (QLabel* etiqueta : d->frmREF->lblREFERENCIA) etiqueta->setText(QStringLiteral("dinámico - ver LeeDatos"));
    encabezado->addWidget(d->frmREF, 1);

    QVBoxLayout* detalle = Nueva_Pagina(d->MOVIMIENTO, QStringLiteral("Detalle"), QStringLiteral("pagDETALLE"));
    d->CONPROD = new QToolBar;
    d->CONPROD->setObjectName(QStringLiteral("CONPROD"));
    d->CONPROD->setIconSize(QSize(24, 24));
    Agrega_Boton_Producto(d->CONPROD);
    // The handler is not told which action was triggered, so a second button on this bar would
    // also open the product enquiry.
    connect(d->CONPROD, &QToolBar::actionTriggered, this, [this] { CONPROD_ButtonClick(); });
    detalle->addWidget(d->CONPROD, 0, Qt::AlignLeft);
    d->DETALLE = new Grid;
    d->DETALLE->setObjectName(QStringLiteral("DETALLE"));
    // The header page is in front at the start; MOVIMIENTO_Click enables the grid when its page is
    // chosen.
    d->DETALLE->setEnabled(false);
    detalle->addWidget(d->DETALLE, 1);
    capa->addWidget(d->MOVIMIENTO, 1);

    d->Botones = new QToolBar;
    d->Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(d->Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    capa->addWidget(d->Botones, 0, Qt::AlignRight);

    // Any action on this bar closes the window, as Botones_ButtonClick does not look at which one
    // it was.
    connect(d->Botones, &QToolBar::actionTriggered, this, [this] { Botones_ButtonClick(); });
    // Connected only now because a tab widget already reports a change of page when its first page
    // is added. At that moment DETALLE was still null, and MOVIMIENTO_Click uses it.
    connect(d->MOVIMIENTO, &QTabWidget::currentChanged, this, [this] { MOVIMIENTO_Click(); });
    // Sees the keys before the focused control does. Setting tecla to 0 marks a key as used, so
    // the control does not act on it as well.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("L") || Es_Escape(tecla, shift)) {
            tecla = 0;
            Botones_ButtonClick();
        } else if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("1")) {
            // Also while the header is shown.
            tecla = 0;
            CONPROD_ButtonClick();
        } else if ((tecla == Tecla_Abajo || tecla == Tecla_Arriba) && d->MOVIMIENTO->tabBar()->hasFocus()) {
            // The arrows change the page only while the tab bar has the focus; anywhere else they
            // keep their usual meaning, such as moving through the grid's lines.
            Cambia_Pestana(d->MOVIMIENTO, tecla, shift);
            tecla = 0;
        }
    });

    // The keys are taken off the stack at once, so the caller's stack is right whether or not the
    // window shows at once.
    d->NUMERO_MOVIMIENTO->setText(Texto_Valor(Desapila_Valor()));
    // The last value pushed comes off first, so the caller pushes warehouse, type and number in
    // that order. After pushing "01", "EC" and "125", the number box gets "125", tipo gets "EC"
    // and bodega gets "01". Swapping these lines would mix up the key without any error here.
    d->tipo = Texto_Valor(Desapila_Valor());
    d->bodega = Texto_Valor(Desapila_Valor());
    d->CODIGO_TIPO_MOVIMIENTO->setText(d->tipo);
    d->CODIGO_BODEGA->setText(d->bodega);
}

// Defined here and not in the class, because the unique_ptr can only delete Privado where that
// type is complete.
conIN_MOVIMIENTO::~conIN_MOVIMIENTO() = default;

// Qt sends a show event each time the window appears, for instance after being minimised, so
// everything past the base call is limited to the first one.
void conIN_MOVIMIENTO::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (d->cargada) return;
    // Set before the loading starts, so a show event that arrives during it does not begin a
    // second load.
    d->cargada = true;
    // The enquiry works in modify mode.
    Modo_Forma = 3;
    Asigna_Imagenes(d->Botones, 24);
    Define_Pantalla();
    LeeDatos();
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, true, true);
}

void conIN_MOVIMIENTO::Define_Pantalla()
{
    // The format is shown in capitals and in parentheses: dd/mm/yyyy becomes (DD/MM/YYYY).
    d->MASK0->setText(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    Agrega_SQL(QStringLiteral("Select INFORMACION_CONTABLE"));
    Agrega_SQL(QStringLiteral("  From IN_PARAMETRO"));
    // Only "S" keeps the accounting date on screen. Any other value, or a company without a
    // parameter row, goes on to hide the box and its label.
    if (Obtiene_Valor(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed() == QLatin1String("S")) return;
    // Hidden widgets take no room in a grid layout, so their column closes up and MASK0, one
    // column further on, moves beside the movement date.
    d->FECHA_CONTABILIDAD->hide();
    d->lblFECHA_CONTABILIDAD->hide();
}

// Reads the header, then the origin, then the lines, and adds the descriptions to the two codes
// last. Each part stands by itself: a header that is not found does not stop the others from being
// read.
void conIN_MOVIMIENTO::LeeDatos()
{
    // Written once for two tables. The column names carry no alias, which works for the lines too
    // because IN_MOVIMIENTO_DET is the only table in the outer From of that query. The text begins
    // with " Where", so it has to follow a complete Select and From.
    d->llave = QStringLiteral(" Where CODIGO_EMPRESA         = ") + Literal_Empresa()
               + QStringLiteral("   And CODIGO_BODEGA          = ") + Convierte_Texto_SQL(d->bodega)
               + QStringLiteral("   And CODIGO_TIPO_MOVIMIENTO = ") + Convierte_Texto_SQL(d->tipo)
               + QStringLiteral("   And NUMERO_MOVIMIENTO      = ") + Convierte_Numero_SQL(d->NUMERO_MOVIMIENTO->text());
    Agrega_SQL(QStringLiteral("Select FECHA_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("     , FECHA_CONTABILIDAD"));
    Agrega_SQL(QStringLiteral("     , OBSERVACION"));
    // Only 'P' reads as pending; every other state, a null one included, is shown as "Autorizado".
    Agrega_SQL(QStringLiteral("     , Case ESTADO_MOVIMIENTO When 'P' Then 'Pendiente' Else 'Autorizado' End"));
    Agrega_SQL(QStringLiteral("     , FECHA_CREACION"));
    Agrega_SQL(QStringLiteral("     , USUARIO_CREACION"));
    Agrega_SQL(QStringLiteral("     , FECHA_AUTORIZO"));
    Agrega_SQL(QStringLiteral("     , USUARIO_AUTORIZO"));
    Agrega_SQL(QStringLiteral("     , CORR_IMPRESION"));
    Agrega_SQL(QStringLiteral("  From IN_MOVIMIENTO_ENC"));
    // Without a row the texts stay blank and the dates stay at today. The field numbers below
    // follow the order of the Select list, so a column added in the middle shifts those after it.
    if (Abre_Consulta(d->llave) && !Resultado_BD().Fin()) {
        // Fields arrive as text in the program's date format, so they are parsed back with the
        // same format the date boxes display.
        auto fecha = [](int campo, bool nulo_hoy) {
            const QString texto = Formatea_Campo(campo, nulo_hoy);
            return QDate::fromString(texto, Formato_Qt_Fecha());
        };
        d->FECHA_MOVIMIENTO->setDate(fecha(1, true));
        // An empty accounting date is not parsed, and the box keeps the date it already had.
        if (!Formatea_Campo(2).isEmpty()) d->FECHA_CONTABILIDAD->setDate(fecha(2, false));
        d->OBSERVACION->setPlainText(Formatea_Campo(3));
        d->ESTADO_MOVIMIENTO->setText(Formatea_Campo(4));
        d->FECHA_CREACION->setText(Formatea_Campo(5));
        d->USUARIO_CREACION->setText(Formatea_Campo(6));
        d->FECHA_AUTORIZO->setText(Formatea_Campo(7));
        d->USUARIO_AUTORIZO->setText(Formatea_Campo(8));
        d->CORR_IMPRESION->setText(Formatea_Campo(9));
    }

    // The result is not needed: on failure the frame keeps its provisional captions and the lines
    // are still loaded. The number can be read from its box because, unlike the two codes, that
    // box never gets a description added.
    d->frmREF->Muestra_Origen(d->bodega, d->tipo, d->NUMERO_MOVIMIENTO->text());
    Grid_Detalle();

    // Built from the bare code and not from the box's present text, so loading again would not add
    // the description twice. With no description found the box reads "01: ".
    d->CODIGO_BODEGA->setText(d->bodega + QStringLiteral(": ")
                              + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_BODEGA from IN_BODEGA where CODIGO_EMPRESA = ")
                                              + Literal_Empresa() + QStringLiteral(" and CODIGO_BODEGA = ")
                                              + Convierte_Texto_SQL(d->bodega)));
    d->CODIGO_TIPO_MOVIMIENTO->setText(
        d->tipo + QStringLiteral(": ")
        + Obtiene_Valor(QStringLiteral("Select DESCRIPCION_TIPO_MOVIMIENTO from IN_TIPO_MOVIMIENTO where CODIGO_EMPRESA = ")
                        + Literal_Empresa() + QStringLiteral(" and CODIGO_TIPO_MOVIMIENTO = ") + Convierte_Texto_SQL(d->tipo)));
}

// Works in three passes: it defines the seven columns, fills them with the movement's lines, and
// then sets the decimals of the quantities line by line. Column numbers start at 1, and 2, 5, 6
// and 7 are used by number further down, so a new or moved column means changing those places too.
void conIN_MOVIMIENTO::Grid_Detalle()
{
    // Without the right the cost is neither shown nor read.
    const bool costo = Valida_Acceso(QStringLiteral("COS"));
    // The column count is shared state, so it starts again from zero before this grid's own
    // columns are defined.
    Total_Columnas_Grid = 0;
    Agrega_SQL(QStringLiteral("Select TIPO_MOVIMIENTO from IN_TIPO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // The movement type decides the two quantity headings: "E" gives "Entrada UM" and "Entrada
    // STOCK", while anything else, also a type that is not found, gives "Salida UM" and "Salida
    // STOCK".
    const QString sentido = Obtiene_Valor(QStringLiteral("   And CODIGO_TIPO_MOVIMIENTO = ") + Convierte_Texto_SQL(d->tipo)).trimmed()
                                    == QLatin1String("E")
                                ? QStringLiteral("Entrada")
                                : QStringLiteral("Salida");
    // Fixes the settings that all seven columns share, so each call below gives only its title,
    // width, type, length, decimals and whether it is hidden.
    auto columna = [](const QString& titulo, const char* ancho, const char* tipo, const char* largo, const char* decimales,
                      bool oculta) {
        Define_Columna_Grid(titulo, QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo),
                            QLatin1String(decimales), oculta, true, QString(), QString(), false, false, 0, false);
    };
    columna(QStringLiteral("Ubicación"), "9.125", "T", "91", "0", false);
    columna(QStringLiteral("Producto"), "6.25", "T", "30", "0", false);
    columna(QStringLiteral("Descripción"), "18.125", "T", "80", "0", false);
    columna(QStringLiteral("UM"), "12.125", "T", "86", "0", false);
    columna(sentido + QStringLiteral(" UM"), "8", "N", "10", "5", false);
    columna(sentido + QStringLiteral(" STOCK"), "10.75", "N", "10", "5", false);
    // The cost column is defined even when it is hidden, so the grid has seven columns for
    // everybody and the numbers used below stay valid.
    columna(QStringLiteral("Costo línea"), "12.25", "N", "20", "10", !costo);
    Grid* g = d->DETALLE;
    // The window's object name is also what closeEvent saves the column widths under, so the two
    // must stay the same.
    Configura_Grid(g, objectName(), false, false, true, true, false, true, true, 0);
    g->Asigna_MaxRows(0);
    // A width of 0 can come from a session in which the cost was hidden. Someone who has the right
    // would then still not see the column, so it gets its defined width back.
    if (costo && g->Ancho_Columna(7) == 0) g->Asigna_Ancho_Columna(7, 12.25);

    // Descriptions come from subselects and not from joins, so a line whose location, product or
    // unit has no description row is still listed.
    Agrega_SQL(QStringLiteral("Select rtrim(D.CODIGO_UBICA) || ': ' || (Select U.DESCRIPCION_UBICA From IN_UBICACION U"));
    Agrega_SQL(QStringLiteral("         Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_BODEGA = D.CODIGO_BODEGA"));
    Agrega_SQL(QStringLiteral("           And U.CODIGO_UBICA = D.CODIGO_UBICA)"));
    Agrega_SQL(QStringLiteral("     , D.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , (Select P.DESCRIPCION_PRODUCTO From IN_PRODUCTO P"));
    Agrega_SQL(QStringLiteral("         Where P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO)"));
    Agrega_SQL(QStringLiteral("     , rtrim(D.CODIGO_UM) || ': ' || (Select M.DESCRIPCION_UM From IN_PRODUCTO_UM M"));
    Agrega_SQL(QStringLiteral("         Where M.CODIGO_EMPRESA = D.CODIGO_EMPRESA And M.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("           And M.CODIGO_UM = D.CODIGO_UM)"));
    // Entry and exit share one column: an entry of 12 with an exit of 0 shows 12. Both must hold a
    // number, since a null on either side makes the whole sum null.
    Agrega_SQL(QStringLiteral("     , D.ENTRADA_UM + D.SALIDA_UM"));
    Agrega_SQL(QStringLiteral("     , D.ENTRADA_ST + D.SALIDA_ST"));
    // Null takes the place of the cost, which keeps the query at seven fields and in step with the
    // grid.
    Agrega_SQL(costo ? QStringLiteral("     , D.COSTO_TOTAL_MOV") : QStringLiteral("     , Null"));
    Agrega_SQL(QStringLiteral("  From IN_MOVIMIENTO_DET D"));
    // Lines come in their key's order, so the same movement always reads the same.
    const QList<QStringList> filas = Lee_Filas(d->llave + QStringLiteral(" Order By D.CODIGO_UBICA, D.CODIGO_PRODUCTO, D.CODIGO_UM"));
    for (const QStringList& campos : filas) {
        Agrega_Fila(g, true);
        // The row just added is the last one, so the row count is also its number.
        const int f = g->MaxRows();
        // Grid columns count from 1 and the fields from 0, hence c - 1; a row with fewer fields
        // fills only the columns it has. The four text columns lose their padding, which matters
        // for column 2, whose code is used again to look up the product's decimals. The numbers
        // are passed on as they came.
        for (int c = 1; c <= 7 && c <= campos.size(); ++c)
            g->Asigna_Texto(c, f, c <= 4 ? campos.at(c - 1).trimmed() : campos.at(c - 1));
    }
    // Each line's quantities carry the decimals of its own product's type.
    for (int f = 1; f <= g->MaxRows(); ++f) {
        // An empty or unreadable answer becomes 0 decimals.
        const int decimales = Decimales_Producto(g->Celda_Texto(2, f), QStringLiteral("C")).toInt();
        // Only the two quantities change; the cost keeps the 10 decimals of its column.
        for (int c : {5, 6}) {
            // The text is taken out before the format changes and written back afterwards, so that
            // the value is entered again under the new decimals.
            const QString texto = g->Celda_Texto(c, f);
            g->Cambia_Formato(Bloque::Celda(c, f), [decimales](Formato_Celda& formato) { formato.decimales = decimales; });
            g->Asigna_Texto(c, f, texto);
        }
    }
}

// The Cancelar button, its Alt+L key and Escape all end here; saving the layout is left to
// closeEvent.
void conIN_MOVIMIENTO::Botones_ButtonClick() { Cierra_Forma(this); }

void conIN_MOVIMIENTO::MOVIMIENTO_Click()
{
    const bool detalle = d->MOVIMIENTO->currentIndex() == Detalle;
    // Enabled before the focus is moved, because a disabled widget cannot take it. Back on the
    // header page the grid is disabled again and the focus goes to the warehouse box.
    d->DETALLE->setEnabled(detalle);
    if (detalle) d->DETALLE->setFocus();
    else d->CODIGO_BODEGA->setFocus();
}

void conIN_MOVIMIENTO::closeEvent(QCloseEvent* evento)
{
    // A window that was never shown has neither a restored position nor loaded columns, so saving
    // then would replace the stored layout with meaningless values.
    if (d->cargada && !d->cerrada) {
        d->cerrada = true;
        Guarda_Posicion(this);
        Guarda_Anchos_Grid(d->DETALLE, objectName(), true);
    }
    QWidget::closeEvent(evento);
}

// Opens the enquiry for the product of the grid's line, from the toolbar button or Alt+1. The 2 is
// the product column defined in Grid_Detalle and must change with it; the message asks the user to
// go to a line first.
void conIN_MOVIMIENTO::CONPROD_ButtonClick()
{
    Consulta_Producto_Linea(nullptr, QString(), d->DETALLE, 2, QStringLiteral("Posicionese en el detalle que desea consultar"));
}
