/*
 * Shows one product on a modeless window: its general data on top and five tabs of stock and
 * prices, movements, references, suppliers and picture. The code comes from the opener's stack or
 * from the search box and then sits in CODIGO_PRODUCTO, whose text is the key of the later
 * queries. LeeDatos fills the upper part, drops the read marks of the tabs and calls
 * Producto_Click, which loads just the tab in front; the others load when they are first opened.
 * Grids must be defined before they are filled, so showEvent defines them, fills the price combos
 * and then reads the product. Statements are gathered piece by piece with Agrega_SQL and run by
 * the call that brings the last piece, so nothing else may add SQL in between.
 */
#include "products/conPRODUCTO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "frame/ui/Visor_Imagen.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/conIN_MOVIMIENTO.h"
#include "products/lisPRODUCTO.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QScopeGuard>

namespace {

// The values are the page positions in the tab widget and also the indexes of Tab_Leido, so they
// must follow the order of the Nueva_Pagina calls in the constructor. A new tab needs a value
// here, a longer Tab_Leido and a branch in Producto_Click.
enum Pestana { Existencia = 0, Movimiento = 1, Referencia = 2, Proveedor = 3, Imagen = 4 };
// The positions of the MOVS tabs. They must keep the order of the captions added in the
// constructor, because MOVS_Click passes the current index straight to Lista_Pendiente_De, where
// Pedidos is the default branch.
enum Lista_Pendiente { Movimientos = 0, Ingresos = 1, Salidas_Traslado = 2, Entradas_Traslado = 3, Pedidos = 4 };

// Names the window and begins the section names under which the grid widths are kept, such as
// conPRODUCTO_BOD. With another text here the widths saved before would no longer be found.
const QString Forma = QStringLiteral("conPRODUCTO");

// The colours the global stock and the pending lists give goods in transit and reserved goods.
constexpr qint64 Fondo_Transito = 0x80000010LL;
constexpr qint64 Texto_Transito = 0x00FFFFFFLL;
// The colours travel as qint64 because a value such as 0x80000018 is 2147483672, above the
// 2147483647 a signed 32-bit int can hold. Convierte_Color_Grid turns them into what palettes and
// cells take.
constexpr qint64 Fondo_Reserva = 0x80000018LL;
constexpr qint64 Texto_Reserva = 0x80000017LL;

// A box that shows a value and takes no typing. It is created without a parent; the layout it is
// added to hands it to the window, which then owns it.
QLineEdit* Campo(const QString& nombre)
{
    auto* caja = new QLineEdit;
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setFrame(false);
    return caja;
}

// Works on a copy of the box's palette and sets it back, so the other colour roles stay as they
// were. Base and Text are the roles a line edit draws its field and its characters with.
void Pinta(QWidget* caja, qint64 fondo, qint64 texto)
{
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, Convierte_Color_Grid(fondo));
    paleta.setColor(QPalette::Text, Convierte_Color_Grid(texto));
    caja->setPalette(paleta);
    caja->setAutoFillBackground(true);
}

QGroupBox* Marco(const QString& nombre, const QString& titulo)
{
    auto* marco = new QGroupBox(titulo);
    marco->setObjectName(nombre);
    return marco;
}

// A grid read by the caption of what it lists.
Grid* Nuevo_Grid(const QString& nombre, const QString& titulo)
{
    auto* g = new Grid;
    g->setObjectName(nombre);
    g->setAccessibleName(titulo);
    return g;
}

// A column of the enquiry's grids: nothing underlined, no negatives, no thousands separators, no
// colour of its own, always locked.
void Columna(const QString& titulo, const QString& ancho, const char* tipo, const char* largo, const QString& decimales,
             bool oculta = false)
{
    Define_Columna_Grid(titulo, ancho, false, QLatin1String(tipo), false, QLatin1String(largo), decimales, oculta, true, QString(),
                        QString(), false, false, 0, false);
}

// Closes a definition: the columns must already have been declared with Columna since the last
// reset of Total_Columnas_Grid. The suffix has to be the one closeEvent saves the widths under, or
// the stored widths are not applied. The grid is left with no rows.
void Configura(Grid* g, const QString& sufijo, bool reemplaza = false, bool tab = false)
{
    Configura_Grid(g, Forma + sufijo, false, false, reemplaza, tab, false, true, true, 0);
    g->Asigna_MaxRows(0);
}

// The code of a "code: name" cell: its text up to the first ":", the whole text without one.
QString Codigo_Texto_Celda(Grid* g, int col, int fila)
{
    const QString texto = g->Celda_Texto(col, fila);
    const qsizetype dos_puntos = texto.indexOf(QLatin1Char(':'));
    // "01: Central" gives "01". A movement number such as 1520 has no colon, so indexOf returns -1
    // and the whole text comes back, which lets Abre_Movimiento use the same call for codes and
    // numbers.
    return dos_puntos < 0 ? texto : texto.left(dos_puntos);
}

// The mark of an inactive subcode: a small grey box with a red stroke.
QPixmap Imagen_Inactivo()
{
    QPixmap imagen(13, 13);
    // A new QPixmap holds undefined pixels, so it is filled before anything is drawn.
    imagen.fill(Qt::lightGray);
    QPainter pintor(&imagen);
    pintor.setPen(QPen(Qt::darkGray, 1));
    // Qt outlines a rectangle one pixel beyond its width and height, so 12 by 12 from 0,0 draws
    // pixels 0 to 12 and frames the whole 13 by 13 image.
    pintor.drawRect(0, 0, 12, 12);
    pintor.setPen(QPen(Qt::red, 2));
    pintor.drawLine(3, 3, 9, 9);
    pintor.drawLine(9, 3, 3, 9);
    return imagen;
}

}  // namespace

// The state behind the window. The widget pointers own nothing: the widgets belong to the window
// through their parents, and this structure goes before them when the window is destroyed.
struct conPRODUCTO::Privado {
    QLineEdit* BUSQUEDA = nullptr;
    QLabel* lblBUSQUEDA = nullptr;
    QLabel* CONLIS = nullptr;
    QGroupBox* frmGeneral = nullptr;
    QCheckBox* GRAL = nullptr;
    QWidget* panel = nullptr;
    // Boxes by database column name. The map lets campo() find them and lets Refresh_data clear
    // them in one pass, so a box registered here is emptied on a change of company without further
    // code.
    QHash<QString, QLineEdit*> campos;
    QTabWidget* Producto = nullptr;
    QLineEdit* DISPONIBLE_PRODUCTO = nullptr;
    QLineEdit* RESERVA_PRODUCTO = nullptr;
    QLineEdit* TRANSITO_PRODUCTO = nullptr;
    QLineEdit* TOTAL = nullptr;
    QGroupBox* frmBODEGA = nullptr;
    Grid* BODEGA = nullptr;
    Grid* UBICACION = nullptr;
    QComboBox* SUCURSAL = nullptr;
    QComboBox* BODEGA_PRECIO = nullptr;
    QLabel* lblBODEGA_PRECIO = nullptr;
    Grid* PRECIO = nullptr;
    QLineEdit* TOT_TRANSITO = nullptr;
    QLineEdit* TOT_RESERVA = nullptr;
    QTabBar* MOVS = nullptr;
    Grid* MOV_PEND = nullptr;
    CajaFecha* FECHAI = nullptr;
    CajaFecha* FECHAF = nullptr;
    QToolBar* CON_MOV = nullptr;
    Grid* MOV_AUT = nullptr;
    QToolBar* Botones = nullptr;
    // The labels that show the description beside a code, under the same name as the code's box.
    // The one of CODIGO_TIPO_SUBCODIGO also carries the kind of subcode in its Tag property.
    QHash<QString, QLabel*> descripciones;
    Grid* UM = nullptr;
    QCheckBox* PRODUCTO_COMPUESTO = nullptr;
    Grid* ASOCIADO = nullptr;
    Grid* SCOD = nullptr;
    Grid* PRODPROV = nullptr;
    Visor_Imagen* imagen = nullptr;
    // The first check-box column of the subcode matrix.
    int Primera_Columna_Valor = 0;
    // The company whose data the window shows (the form's Tag).
    QString tag;
    // Decimals for quantities and prices of the product shown. LeeDatos sets both before any tab
    // is loaded, because the loaders build masks and cell formats from them.
    int Decimal_Cantidad = 0;
    int Decimal_Precio = 0;
    // One mark per Pestana value. A loader returns at once when its mark is set and sets it after
    // filling the tab; LeeDatos clears all five for a new product.
    bool Tab_Leido[5] = {false, false, false, false, false};
    // The cost right as Define_grids last found it. MOVS_Click asks for the right again by itself,
    // since it defines its own columns at each change of list.
    bool costos = false;
    // While the price combos are filled no click reads prices.
    bool llenando = false;
    // A search that shows the lookup's error loses the box's focus without searching again.
    bool buscando = false;
    // Set by the first show event. Later ones, as when a minimized window comes back, must not
    // define the grids and read everything again, and a window closed before it was ever shown has
    // nothing to save.
    bool cargada = false;
    // A window can get more than one close event; this mark makes just the first one store
    // positions and widths.
    bool cerrada = false;

    // A name that was not registered in the constructor gives a null pointer, and the callers use
    // the result without a test, so the spelling must match the registered one exactly.
    QLineEdit* campo(const char* nombre) const { return campos.value(QLatin1String(nombre)); }
    // The text on the screen is the key itself. Whatever writes to CODIGO_PRODUCTO therefore
    // decides which product the next query reads, and an empty box means that no product is shown.
    QString producto() const { return campo("CODIGO_PRODUCTO")->text(); }
};

// Builds the widgets and their connections and takes the code off the stack. The grids' columns,
// the combos and the product wait for showEvent.
conPRODUCTO::conPRODUCTO(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    setObjectName(Forma);
    setWindowTitle(QStringLiteral("Consulta de productos y servicios"));
    resize(Pixeles(8505), Pixeles(9150));
    auto* capa = new QVBoxLayout(this);

    d->BUSQUEDA = new QLineEdit;
    d->BUSQUEDA->setObjectName(QStringLiteral("BUSQUEDA"));
    d->BUSQUEDA->setFrame(false);
    d->BUSQUEDA->setMaxLength(30);
    Teclea_Mayusculas(d->BUSQUEDA, true);
    d->lblBUSQUEDA = Nueva_Etiqueta(nullptr, QStringLiteral("lblBUSQUEDA"), QStringLiteral("Producto a consultar     "), d->BUSQUEDA);
    d->lblBUSQUEDA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->CONLIS = Nueva_Imagen_Lista(nullptr, 0);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(d->lblBUSQUEDA);
    busqueda->addWidget(d->CONLIS);
    busqueda->addWidget(d->BUSQUEDA, 1);
    capa->addLayout(busqueda);

    d->frmGeneral = Marco(QStringLiteral("frmGeneral"), QStringLiteral("Información general      "));
    auto* general = new QVBoxLayout(d->frmGeneral);
    d->GRAL = new QCheckBox;
    d->GRAL->setObjectName(QStringLiteral("GRAL"));
    d->GRAL->setAccessibleName(QStringLiteral("Información general"));
    d->GRAL->setChecked(true);
    general->addWidget(d->GRAL);
    auto* rejilla = new QGridLayout;
    // A field takes two rows of the grid, label above box: for fila 2 the label goes to row 4 and
    // the box to row 5. The lambda holds rejilla by reference, so it places fields in whichever
    // grid that variable points to at the time of the call.
    auto campo = [&](int fila, int col, const char* nombre, const char* etiqueta, int columnas = 1) {
        QLineEdit* caja = Campo(QLatin1String(nombre));
        d->campos.insert(QLatin1String(nombre), caja);
        rejilla->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(etiqueta), caja),
                           fila * 2, col, 1, columnas);
        rejilla->addWidget(caja, fila * 2 + 1, col, 1, columnas);
        return caja;
    };
    QLineEdit* codigo = campo(0, 0, "CODIGO_PRODUCTO", "Código :", 2);
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPointSizeF(9.75);
    negrita.setBold(true);
    codigo->setFont(negrita);
    campo(0, 2, "DESCRIPCION_PRODUCTO", "Descripción :", 2);
    d->panel = new QWidget;
    auto* resto = new QGridLayout(d->panel);
    resto->setContentsMargins(0, 0, 0, 0);
    general->addLayout(rejilla);
    general->addWidget(d->panel);
    // From here on the same lambda fills the inner grid. The code and the description are already
    // in the outer one, so they stay in sight when GRAL_Click hides the panel, and the row numbers
    // start again at 0.
    rejilla = resto;
    campo(0, 0, "DESCRIPCION_CORTA_PRODUCTO", "Descripción corta :", 2);
    campo(0, 2, "CODIGO_BARRAS", "Código de barras :");
    campo(0, 3, "COD_PRODUCTO_PROVEEDOR", "Código del proveedor :");
    campo(1, 0, "ESTADO_PRODUCTO", "Estado :");
    campo(1, 1, "TIPO_COSTO", "Tipo de costo :");
    for (const char* costo : {"COSTO_PROMEDIO", "COSTO_ACTIVO"}) {
        // Character 6 of the name tells the two apart: COSTO_PROMEDIO has a 'P' there and goes to
        // column 2, COSTO_ACTIVO has an 'A' and goes to column 3.
        QLineEdit* caja = campo(1, costo[6] == 'P' ? 2 : 3, costo, costo[6] == 'P' ? "Costo promedio :" : "Costo activo :");
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caja->setMaxLength(21);
    }
    campo(2, 0, "ORIGEN_PRODUCTO", "Origen :");
    campo(2, 1, "SUGERENCIA_COMPRA", "Base para compra :");
    campo(2, 2, "DISPONIBILIDAD", "Características de disponibilidad :", 2);
    campo(3, 0, "EXENTO_IVA", "Exento de I.V.A. :");
    campo(3, 1, "DESCUENTO_PRODUCTO", "% Descuento :")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    capa->addWidget(d->frmGeneral);

    d->Producto = new QTabWidget;
    d->Producto->setObjectName(QStringLiteral("Producto"));
    QVBoxLayout* tab0 = Nueva_Pagina(d->Producto, QStringLiteral("  Existencia - Precio"), QStringLiteral("pagEXISTENCIA"));
    auto* frmGLOBAL = Marco(QStringLiteral("frmGLOBAL"), QStringLiteral("Global"));
    auto* globales = new QGridLayout(frmGLOBAL);
    // Each figure uses two grid columns, its box at col * 2 and the sign that follows it at col *
    // 2 + 1. The third figure, col 2, has its box in column 4 and the "=" in column 5. A null
    // signo leaves the sign out, as for the total.
    auto cifra = [&](int col, const char* nombre, const char* etiqueta, const char* signo) {
        QLineEdit* caja = Campo(QLatin1String(nombre));
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSizeF(9.75);
        caja->setFont(arial);
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        globales->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(etiqueta), caja),
                            0, col * 2);
        globales->addWidget(caja, 1, col * 2);
        if (signo) globales->addWidget(new QLabel(QLatin1String(signo)), 1, col * 2 + 1);
        return caja;
    };
    d->DISPONIBLE_PRODUCTO = cifra(0, "DISPONIBLE_PRODUCTO", "Disponible :", "(+)");
    d->RESERVA_PRODUCTO = cifra(1, "RESERVA_PRODUCTO", "Reserva :", "(+)");
    d->TRANSITO_PRODUCTO = cifra(2, "TRANSITO_PRODUCTO", "Tránsito :", "=");
    d->TOTAL = cifra(3, "TOTAL", "TOTAL :", nullptr);
    Pinta(d->RESERVA_PRODUCTO, Fondo_Reserva, Texto_Reserva);
    Pinta(d->TRANSITO_PRODUCTO, Fondo_Transito, Texto_Transito);
    QLabel* Tip = Nueva_Imagen_Tip(
        nullptr, 0, QStringLiteral("La información visualizada incluye todas las transacciones del inventario (Pendientes + Autorizadas)"));
    globales->addWidget(Tip, 0, 8, 2, 1, Qt::AlignRight | Qt::AlignTop);
    tab0->addWidget(frmGLOBAL);
    auto* existencias = new QHBoxLayout;
    auto* frmUBICACION = Marco(QStringLiteral("frmUBICACION"), QStringLiteral("          Por ubicación"));
    d->UBICACION = Nuevo_Grid(QStringLiteral("UBICACION"), QStringLiteral("Por ubicación"));
    (new QVBoxLayout(frmUBICACION))->addWidget(d->UBICACION);
    d->frmBODEGA = Marco(QStringLiteral("frmBODEGA"), QStringLiteral("          Por bodega"));
    d->BODEGA = Nuevo_Grid(QStringLiteral("BODEGA"), QStringLiteral("Por bodega"));
    (new QVBoxLayout(d->frmBODEGA))->addWidget(d->BODEGA);
    existencias->addWidget(frmUBICACION, 1);
    existencias->addWidget(d->frmBODEGA, 1);
    tab0->addLayout(existencias, 1);
    auto* frmPRECIO = Marco(QStringLiteral("frmPRECIO"), QStringLiteral("          Precios"));
    auto* precios = new QGridLayout(frmPRECIO);
    d->SUCURSAL = new QComboBox;
    d->SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    d->BODEGA_PRECIO = new QComboBox;
    d->BODEGA_PRECIO->setObjectName(QStringLiteral("BODEGA_PRECIO"));
    d->lblBODEGA_PRECIO = Nueva_Etiqueta(nullptr, QStringLiteral("lblBODEGA_PRECIO"), QStringLiteral("Bodega ref. "), d->BODEGA_PRECIO);
    precios->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblSUCURSAL"), QStringLiteral("Sucursal "), d->SUCURSAL), 0, 0);
    precios->addWidget(d->SUCURSAL, 0, 1);
    precios->addWidget(d->lblBODEGA_PRECIO, 0, 2);
    precios->addWidget(d->BODEGA_PRECIO, 0, 3);
    precios->setColumnStretch(1, 1);
    precios->setColumnStretch(3, 1);
    d->PRECIO = Nuevo_Grid(QStringLiteral("PRECIO"), QStringLiteral("Precios"));
    precios->addWidget(d->PRECIO, 1, 0, 1, 4);
    tab0->addWidget(frmPRECIO, 1);

    QVBoxLayout* tab1 = Nueva_Pagina(d->Producto, QStringLiteral("Movimiento"), QStringLiteral("pagMOVIMIENTO"));
    auto* frmPENDIENTE = Marco(QStringLiteral("frmPENDIENTE"), QStringLiteral("Integración de mercadería en tránsito y reserva"));
    auto* pendiente = new QGridLayout(frmPENDIENTE);
    // Adds one coloured total to the right of the pending lists. These boxes are not filled by a
    // query of their own: Tab0_Existencia_global copies the reserve and transit figures into them.
    auto total = [&](int fila, const char* nombre, const char* etiqueta, qint64 fondo, qint64 texto) {
        QLineEdit* caja = Campo(QLatin1String(nombre));
        caja->setMaxLength(16);
        caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSizeF(9.75);
        caja->setFont(arial);
        Pinta(caja, fondo, texto);
        QLabel* l = Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(etiqueta), caja);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Convierte_Color_Grid(0x8000000CLL));
        p.setColor(QPalette::WindowText, Convierte_Color_Grid(0x80000005LL));
        l->setPalette(p);
        pendiente->addWidget(l, fila, 1);
        pendiente->addWidget(caja, fila, 2);
        return caja;
    };
    d->TOT_TRANSITO = total(0, "TOT_TRANSITO", "TOTAL Tránsito ", Fondo_Transito, Texto_Transito);
    d->TOT_RESERVA = total(1, "TOT_RESERVA", "TOTAL Reserva ", Fondo_Reserva, Texto_Reserva);
    // The empty column 0 takes the spare width and so keeps the totals at the right edge.
    pendiente->setColumnStretch(0, 1);
    d->MOVS = new QTabBar;
    d->MOVS->setObjectName(QStringLiteral("MOVS"));
    for (const char* t : {" Movimiento", " Ingreso c/costo", " Salida * traslado", " Entrada * traslado", " Pedido"})
        d->MOVS->addTab(QString::fromUtf8(t));
    d->MOVS->setAccessibleName(QStringLiteral("Integración de mercadería en tránsito y reserva"));
    pendiente->addWidget(d->MOVS, 2, 0, 1, 3);
    d->MOV_PEND = Nuevo_Grid(QStringLiteral("MOV_PEND"), QStringLiteral("Integración de mercadería en tránsito y reserva"));
    pendiente->addWidget(d->MOV_PEND, 3, 0, 1, 3);
    pendiente->setRowStretch(3, 1);
    tab1->addWidget(frmPENDIENTE, 1);
    auto* frmAUTORIZADO = Marco(QStringLiteral("frmAUTORIZADO"), QStringLiteral("          Entradas y salidas autorizadas"));
    auto* autorizado = new QGridLayout(frmAUTORIZADO);
    d->FECHAI = new CajaFecha;
    d->FECHAI->setObjectName(QStringLiteral("FECHAI"));
    d->FECHAF = new CajaFecha;
    d->FECHAF->setObjectName(QStringLiteral("FECHAF"));
    for (CajaFecha* f : {d->FECHAI, d->FECHAF}) f->setDisplayFormat(Formato_Qt_Fecha());
    d->CON_MOV = new QToolBar;
    d->CON_MOV->setObjectName(QStringLiteral("CON_MOV"));
    Agrega_Boton(d->CON_MOV, QStringLiteral("Consultar"), QStringLiteral("&Buscar"));
    autorizado->addWidget(d->CON_MOV, 0, 1, 2, 1);
    autorizado->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblFECHAI"), QStringLiteral("Fecha inicial"), d->FECHAI), 0, 2);
    autorizado->addWidget(d->FECHAI, 0, 3);
    autorizado->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblFECHAF"), QStringLiteral("Fecha final"), d->FECHAF), 1, 2);
    autorizado->addWidget(d->FECHAF, 1, 3);
    autorizado->setColumnStretch(0, 1);
    d->MOV_AUT = Nuevo_Grid(QStringLiteral("MOV_AUT"), QStringLiteral("Entradas y salidas autorizadas"));
    autorizado->addWidget(d->MOV_AUT, 2, 0, 1, 4);
    autorizado->setRowStretch(2, 1);
    tab1->addWidget(frmAUTORIZADO, 1);
    QVBoxLayout* tab2 = Nueva_Pagina(d->Producto, QStringLiteral("Referencia"), QStringLiteral("pagREFERENCIA"));
    auto* clasificacion = new QGridLayout;
    // A code with its description takes three columns from col, with the third one stretching, so
    // a second code on the same row starts at col 3. The box and the label are registered under
    // one name, which is how Lee_Tab2 finds the label of a code. The grid is a parameter because
    // the classification and the subcodes are laid out apart.
    auto clave = [&](int fila, int col, const char* nombre, const char* etiqueta, QGridLayout* rejilla_clave) {
        QLineEdit* caja = Campo(QLatin1String(nombre));
        caja->setMaxLength(5);
        d->campos.insert(QLatin1String(nombre), caja);
        auto* descripcion = new QLabel;
        descripcion->setObjectName(QStringLiteral("des") + QLatin1String(nombre));
        d->descripciones.insert(QLatin1String(nombre), descripcion);
        rejilla_clave->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lbl") + QLatin1String(nombre), QString::fromUtf8(etiqueta), caja),
                                 fila, col);
        rejilla_clave->addWidget(caja, fila, col + 1);
        rejilla_clave->addWidget(descripcion, fila, col + 2);
        rejilla_clave->setColumnStretch(col + 2, 1);
        return caja;
    };
    clave(0, 0, "CODIGO_TIPO_PROD", "Tipo de producto :", clasificacion);
    clave(0, 3, "CODIGO_MARCA", "Marca :", clasificacion);
    clave(1, 0, "CODIGO_FAMILIA", "Familia :", clasificacion);
    clave(1, 3, "CODIGO_SUBFAMILIA", "Sub familia :", clasificacion);
    tab2->addLayout(clasificacion);
    auto* referencias = new QHBoxLayout;
    auto* frmUM = Marco(QStringLiteral("frmUM"), QStringLiteral("          Unidades de medida"));
    d->UM = Nuevo_Grid(QStringLiteral("UM"), QStringLiteral("Unidades de medida"));
    (new QVBoxLayout(frmUM))->addWidget(d->UM);
    auto* frmASOCIADO = Marco(QStringLiteral("frmASOCIADO"), QStringLiteral("Productos asociados al facturar"));
    auto* asociados = new QVBoxLayout(frmASOCIADO);
    d->PRODUCTO_COMPUESTO = new QCheckBox(QStringLiteral("Compuesto"));
    d->PRODUCTO_COMPUESTO->setObjectName(QStringLiteral("PRODUCTO_COMPUESTO"));
    // An empty Tag means that no product has been read yet; LeeDatos puts "1" or "0" in it. The
    // click handler below depends on this difference.
    d->PRODUCTO_COMPUESTO->setProperty("Tag", QString());
    asociados->addWidget(d->PRODUCTO_COMPUESTO);
    d->ASOCIADO = Nuevo_Grid(QStringLiteral("ASOCIADO"), QStringLiteral("Productos asociados al facturar"));
    asociados->addWidget(d->ASOCIADO);
    referencias->addWidget(frmUM, 1);
    referencias->addWidget(frmASOCIADO, 1);
    tab2->addLayout(referencias, 1);
    auto* frmSUBCODIGO = Marco(QStringLiteral("frmSUBCODIGO"), QStringLiteral("          Subcódigos"));
    auto* subcodigos = new QGridLayout(frmSUBCODIGO);
    clave(0, 0, "CODIGO_TIPO_SUBCODIGO", "Tipo :", subcodigos);
    QLineEdit* barras = Campo(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"));
    // This box is built by hand because it has no description label, but it still has to be in
    // campos for LeeDatos to reach it and for Refresh_data to clear it.
    d->campos.insert(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"), barras);
    subcodigos->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblCODIGO_BARRAS_SUBCODIGO"), QStringLiteral("Subcódigo barras :"), barras),
                          0, 3);
    subcodigos->addWidget(barras, 0, 4);
    d->SCOD = Nuevo_Grid(QStringLiteral("SCOD"), QStringLiteral("Subcódigos"));
    subcodigos->addWidget(d->SCOD, 1, 0, 1, 5);
    tab2->addWidget(frmSUBCODIGO, 1);

    QVBoxLayout* tab3 = Nueva_Pagina(d->Producto, QStringLiteral("Proveedor"), QStringLiteral("pagPROVEEDOR"));
    d->PRODPROV = Nuevo_Grid(QStringLiteral("PRODPROV"), QStringLiteral("Proveedor"));
    tab3->addWidget(d->PRODPROV, 1);

    QVBoxLayout* tab4 = Nueva_Pagina(d->Producto, QStringLiteral("Imagen"), QStringLiteral("pagIMAGEN"));
    d->imagen = new Visor_Imagen;
    tab4->addWidget(d->imagen, 1);
    capa->addWidget(d->Producto, 1);

    d->Botones = new QToolBar;
    d->Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(d->Botones, QStringLiteral("Buscar"), QStringLiteral("Consulta&r"));
    Agrega_Boton(d->Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"));
    capa->addWidget(d->Botones, 0, Qt::AlignRight);

    // The signals are connected after the pages and tabs have been added. The first page put into
    // a tab widget becomes current and emits currentChanged, which would otherwise ask for data
    // before the grids have columns.
    connect(d->Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    connect(d->Producto, &QTabWidget::currentChanged, this, [this] { Producto_Click(); });
    connect(d->MOVS, &QTabBar::currentChanged, this, [this] { MOVS_Click(); });
    connect(d->GRAL, &QCheckBox::clicked, this, [this] { GRAL_Click(); });
    connect(d->BUSQUEDA, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box resolves it; Enter does so through the form's keys.
        if (!d->BUSQUEDA->hasFocus() && !d->buscando) Busca();
    });
    connect(d->PRODUCTO_COMPUESTO, &QCheckBox::clicked, this, [this](bool marcado) {
        // The box shows the product's value; before any product it keeps what it showed.
        const QString valor = d->PRODUCTO_COMPUESTO->property("Tag").toString();
        // clicked arrives when the box has already toggled, so without a product the earlier state
        // is !marcado. With a product whose Tag is "1", a click that unticks the box ticks it
        // again. setChecked does not emit clicked, so this does not call itself.
        d->PRODUCTO_COMPUESTO->setChecked(valor.isEmpty() ? !marcado : valor == QLatin1String("1"));
    });
    for (QComboBox* combo : {d->SUCURSAL, d->BODEGA_PRECIO})
        connect(combo, &QComboBox::activated, this, [this] {
            // Filling the combos ends with one reading of the prices in Llena_combo; this test
            // keeps a reading with half of the selections from slipping in before it.
            if (!d->llenando) Consulta_precios();
        });
    connect(d->BODEGA, &Grid::Deja_Celda, this, [this](int, int, int nueva_col, int nueva_fila, bool&) {
        // With -1 as the new column or row there is no warehouse row to read, so the locations
        // shown stay.
        if (nueva_col == -1 || nueva_fila == -1) return;
        Lee_Ubicaciones(nueva_fila);
    });
    connect(d->MOV_PEND, &Grid::Click_Boton, this, [this](int, int fila, int) {
        // The first list alone has the button column and the warehouse, type and number in the
        // cells Abre_Movimiento reads. In the other lists the same cells hold other data.
        if (d->MOVS->currentIndex() == Movimientos) Abre_Movimiento(d->MOV_PEND, fila);
    });
    connect(d->MOV_AUT, &Grid::Click_Boton, this, [this](int, int fila, int) { Abre_Movimiento(d->MOV_AUT, fila); });
    connect(d->CON_MOV, &QToolBar::actionTriggered, this, [this] { CON_MOV_ButtonClick(); });
    // CON_MOV_ButtonClick disables the button after reading, and a new date enables it again. An
    // enabled button thus tells the user that the grid may not match the dates.
    for (CajaFecha* fecha : {d->FECHAI, d->FECHAF})
        connect(fecha, &QDateEdit::dateChanged, this, [this] { Boton_Barra(d->CON_MOV, 1)->setEnabled(true); });
    // Each branch that uses a key sets tecla to 0. The branch of the picture tab must come before
    // the general Up and Down branch, since both would match there. In it the viewer gets the key
    // before the focus of the strip is tested, so the picture receives its keys wherever the focus
    // is on that tab.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("B")) {
            tecla = 0;
            CON_MOV_ButtonClick();
        } else if (Es_Enter(tecla, shift, this)) {
            tecla = 0;
            Busca();
        } else if (Es_Escape(tecla, shift)) {
            tecla = 0;
            Cierra_Forma(this);
        } else if (tecla == Tecla_F4 && shift == 0 && d->BUSQUEDA->hasFocus()) {
            tecla = 0;
            Lista_Productos();
        } else if (d->Producto->currentIndex() == Imagen && d->imagen->Tecla(tecla) && d->Producto->tabBar()->hasFocus()
                   && (tecla == Tecla_Abajo || tecla == Tecla_Arriba)) {
            // On the picture's tab the strip's Up and Down scroll the picture and then change the tab.
            Cambia_Pestana(d->Producto, tecla, shift);
            tecla = 0;
        } else if ((tecla == Tecla_Abajo || tecla == Tecla_Arriba) && d->Producto->tabBar()->hasFocus()) {
            Cambia_Pestana(d->Producto, tecla, shift);
            tecla = 0;
        }
    });
    // The label, the list icon and the box answer a double click alike, so all three pass through
    // eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(d->lblBUSQUEDA), static_cast<QWidget*>(d->CONLIS), static_cast<QWidget*>(d->BUSQUEDA)})
        w->installEventFilter(this);

    // The opener's value is taken off the stack at once, so its stack is right whether or not the
    // window shows at once.
    d->campo("CODIGO_PRODUCTO")->setText(Texto_Valor(Desapila_Valor()));
}

// C++ runs this body first, then destroys d, and only then does the QWidget base delete the child
// widgets. Any handler that a dying child still calls would find d gone, so the search box is cut
// off while d exists.
conPRODUCTO::~conPRODUCTO()
{
    // Destroying a shown window takes the focus from the search box after the window's state is
    // gone; the search must not run then.
    if (d->BUSQUEDA) d->BUSQUEDA->disconnect(this);
}

// The work that needs a visible window or the database happens here, once. The order counts:
// title, fold state, grids, combos, position and finally the product.
void conPRODUCTO::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (d->cargada) return;
    d->cargada = true;
    Modo_Forma = 3;
    Asigna_Imagenes(d->CON_MOV, 32);
    Asigna_Imagenes(d->Botones, 24);
    Asigna_Fecha_Servidor(d->FECHAF);
    // The range starts on the first day of the month of the date FECHAF has just received: 17
    // March gives 1 March to 17 March. FECHAF must therefore be set first.
    d->FECHAI->setDate(QDate(d->FECHAF->date().year(), d->FECHAF->date().month(), 1));
    Asigna_Titulo(this, QString());
    Coloca_CONLIS(d->lblBUSQUEDA, d->CONLIS);
    // The section is the window title, the same closeEvent writes under, so the title must have
    // its lasting text by now. Without a stored value the panel stays open.
    if (Lee_Configuracion(windowTitle(), QStringLiteral("GRAL"), QStringLiteral("1")).toInt() != 1) {
        d->GRAL->setChecked(false);
        // setChecked does not emit clicked, so the panel has to be folded by an explicit call.
        GRAL_Click();
    }
    // The grids come before the combos because Llena_combo ends by reading prices into the PRECIO
    // grid. The combos in turn come before LeeDatos, whose price query takes the branch and the
    // warehouse from them.
    Define_grids();
    Llena_combo();
    Restaura_Posicion(this, true, true);
    if (!d->producto().isEmpty()) LeeDatos();
    // A login without the cost right sees the two costs as a row of character 126, the tilde. The
    // echo mode belongs to the boxes, so it also holds for products searched later.
    if (!Valida_Acceso(QStringLiteral("COS")))
        for (const char* costo : {"COSTO_PROMEDIO", "COSTO_ACTIVO"}) {
            d->campo(costo)->setEchoMode(QLineEdit::Password);
            d->campo(costo)->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 126; }"));
        }
}

// A double click is answered with the product list and goes no further, so the box does not select
// a word as well. On entry the text is selected through a zero timer, after the event that brought
// the focus has finished; a mouse click would otherwise place the cursor and undo the selection.
// With the box as the timer's context, the call is dropped if the box is destroyed first.
bool conPRODUCTO::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick
        && (objeto == d->lblBUSQUEDA || objeto == d->CONLIS || objeto == d->BUSQUEDA)) {
        Lista_Productos();
        return true;
    }
    // Entering the search box selects what it holds, so a new code replaces the last one typed.
    if (evento->type() == QEvent::FocusIn && objeto == d->BUSQUEDA)
        QTimer::singleShot(0, d->BUSQUEDA, [this] { Selecciona_Texto(d->BUSQUEDA); });
    return QWidget::eventFilter(objeto, evento);
}

void conPRODUCTO::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Buscar")) Busca();
    else if (clave == QLatin1String("Cancelar")) Cierra_Forma(this);
}

// Resolves the typed text to a product and shows it. The Buscar button, Enter, leaving the box and
// the product list all end here.
void conPRODUCTO::Busca()
{
    if (d->BUSQUEDA->text().isEmpty() || d->buscando) return;
    d->buscando = true;
    // The guard lowers the mark on whichever return is taken, also when the product is not found.
    // Without that, one failed search would block the ones after it.
    const auto fin = qScopeGuard([this] { d->buscando = false; });
    QString texto = d->BUSQUEDA->text();
    QString descripcion;
    QString unidad;
    QString cantidad;
    d->campo("CODIGO_PRODUCTO")->setText(Busca_Producto(texto, QStringLiteral("INVC"), descripcion, unidad, cantidad));
    // Not found: the lookup has told the user, and the typed text stays for correction.
    if (descripcion.isEmpty()) return;
    d->campo("DESCRIPCION_PRODUCTO")->setText(descripcion);
    // With the box empty, the editingFinished that comes when the user leaves it finds nothing to
    // search, so the same product is not read twice.
    d->BUSQUEDA->clear();
    LeeDatos();
    // Remembers the company the data belongs to, which Refresh_data compares with the current one.
    d->tag = Empresa_Actual();
}

void conPRODUCTO::Lista_Productos()
{
    // The list returns the code as the company types it, which the search then resolves.
    Intercambio intercambio;
    Apila_Valor(true);
    Apila_Valor(QString());
    lisPRODUCTO lista(this);
    QStringList valores;
    // Leaving the list without a choice keeps the search box and the product shown as they were.
    if (!Elige_De_Lista(lista, valores)) return;
    // value(0) gives an empty text when the list returned no columns, and Busca ignores an empty
    // box.
    d->BUSQUEDA->setText(valores.value(0).trimmed());
    Botones_ButtonClick(QStringLiteral("Buscar"));
}

// Reads the product's row and puts it on the form. Formatea_Campo counts from 1 in the order of
// the Select, so CODIGO_TIPO_PROD, the ninth expression, is field 9. An expression added in the
// middle moves the numbers of all that follow, so a new one is best added at the end.
void conPRODUCTO::LeeDatos()
{
    // The texts are what the user reads, but 'Por bodega' is also compared literally in Lee_Tab0
    // to decide on the cost column and the reference warehouse. The two places must change
    // together.
    Agrega_SQL(QStringLiteral("Select Case TIPO_COSTO        When 'P' Then 'Promedio' When 'B' Then 'Por bodega' When 'E' Then 'PEPS' "
                              "When 'U' Then 'UEPS' Else 'Último / Standard' End"));
    Agrega_SQL(QStringLiteral("     , COSTO_PROMEDIO"));
    Agrega_SQL(QStringLiteral("     , COSTO_ACTIVO"));
    Agrega_SQL(QStringLiteral("     , Case ORIGEN_PRODUCTO       When 'N' Then 'Nacional'    Else 'Importado'           End"));
    Agrega_SQL(QStringLiteral("     , Case SUGERENCIA_COMPRA     When 'E' Then 'Estadístico' Else 'Pronóstico de venta' End"));
    // This Case has no Else, so any other code gives Null. The empty field is what selects the "No
    // aplica" text for the availability below.
    Agrega_SQL(QStringLiteral("     , Case TPO_TIEMPO_DISPONIBLE When 'D' Then 'Dias' When 'M' Then 'Meses' When 'A' Then 'Años' End"));
    Agrega_SQL(QStringLiteral("     , MIN_TIEMPO_DISPONIBLE"));
    Agrega_SQL(QStringLiteral("     , MAX_TIEMPO_DISPONIBLE"));
    Agrega_SQL(QStringLiteral("     , CODIGO_TIPO_PROD"));
    Agrega_SQL(QStringLiteral("     , CODIGO_TIPO_SUBCODIGO"));
    Agrega_SQL(QStringLiteral("     , Case CODIGO_BARRAS_SUBCODIGO When 'N' Then 'No crea' Else 'Si crea' End"));
    Agrega_SQL(QStringLiteral("     , CODIGO_FAMILIA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_SUBFAMILIA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_MARCA"));
    Agrega_SQL(QStringLiteral("     , Case ESTADO_PRODUCTO When 'A' Then 'Activo' Else 'Inactivo' End"));
    Agrega_SQL(QStringLiteral("     , CODIGO_BARRAS"));
    Agrega_SQL(QStringLiteral("     , COD_PRODUCTO_PROVEEDOR"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_CORTA_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , Case EXENTO_IVA When 'S' Then 'SI es exento' Else 'NO es exento' End"));
    Agrega_SQL(QStringLiteral("     , coalesce(DESCUENTO_PRODUCTO,0)"));
    Agrega_SQL(QStringLiteral("     , Case PRODUCTO_COMPUESTO When 'S' Then 1 Else 0 End"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    if (Abre_Consulta(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto())) && !Resultado_BD().Fin()) {
        // Both costs are shown with ten decimals, whatever the price decimals of the product are.
        const QString decimales_costo = QStringLiteral("#########0.0000000000");
        d->campo("TIPO_COSTO")->setText(Formatea_Campo(1));
        d->campo("COSTO_PROMEDIO")->setText(Formatea_Texto_Numero(Formatea_Campo(2), decimales_costo));
        d->campo("COSTO_ACTIVO")->setText(Formatea_Texto_Numero(Formatea_Campo(3), decimales_costo));
        d->campo("ORIGEN_PRODUCTO")->setText(Formatea_Campo(4));
        d->campo("SUGERENCIA_COMPRA")->setText(Formatea_Campo(5));
        // With 'D', a minimum of 5 and a maximum of 10 the box reads "(Dias)   Mínimo: 5, Máximo:
        // 10".
        d->campo("DISPONIBILIDAD")->setText(
            Formatea_Campo(6).isEmpty()
                ? QStringLiteral(" ** No aplica, pues la disponibilidad la define el pronóstico de ventas **")
                : QStringLiteral("(") + Formatea_Campo(6) + QStringLiteral(")   Mínimo: ") + Formatea_Campo(7)
                      + QStringLiteral(", Máximo: ") + Formatea_Campo(8));
        d->campo("ESTADO_PRODUCTO")->setText(Formatea_Campo(15));
        d->campo("CODIGO_BARRAS")->setText(Formatea_Campo(16));
        d->campo("COD_PRODUCTO_PROVEEDOR")->setText(Formatea_Campo(17));
        d->campo("DESCRIPCION_CORTA_PRODUCTO")->setText(Formatea_Campo(18));
        d->campo("DESCRIPCION_PRODUCTO")->setText(Formatea_Campo(19));
        d->campo("EXENTO_IVA")->setText(Formatea_Campo(20));
        d->campo("DESCUENTO_PRODUCTO")->setText(Formatea_Texto_Numero(Formatea_Campo(21), QStringLiteral("#0.00")));
        // The codes are trimmed because these boxes are read back as keys by Lee_Tab2, Lee_Niveles
        // and ID_VALOR_COL.
        d->campo("CODIGO_TIPO_PROD")->setText(Formatea_Campo(9).trimmed());
        d->campo("CODIGO_TIPO_SUBCODIGO")->setText(Formatea_Campo(10).trimmed());
        d->campo("CODIGO_BARRAS_SUBCODIGO")->setText(Formatea_Campo(11));
        d->campo("CODIGO_FAMILIA")->setText(Formatea_Campo(12).trimmed());
        d->campo("CODIGO_SUBFAMILIA")->setText(Formatea_Campo(13).trimmed());
        d->campo("CODIGO_MARCA")->setText(Formatea_Campo(14).trimmed());
        // The Tag keeps the true value apart from the tick, so that the click handler can put the
        // tick back.
        d->PRODUCTO_COMPUESTO->setProperty("Tag", Formatea_Campo(22));
        d->PRODUCTO_COMPUESTO->setChecked(Formatea_Campo(22) == QLatin1String("1"));
        // These need the product code and must be known before Producto_Click loads a tab. Text
        // that is not a number gives 0 decimals.
        d->Decimal_Cantidad = Decimales_Producto(d->producto(), QStringLiteral("C")).toInt();
        d->Decimal_Precio = Decimales_Producto(d->producto(), QStringLiteral("P")).toInt();
    }
    // The marks go down before Producto_Click; otherwise the tab in front would keep the figures
    // of the product before.
    for (bool& leido : d->Tab_Leido) leido = false;
    Producto_Click();
}

// Runs on a change of tab and at the end of LeeDatos. It may be called freely: a tab whose mark is
// set costs no query.
void conPRODUCTO::Producto_Click()
{
    const int pestana = d->Producto->currentIndex();
    // The price combos and the dates can be used just while their own tab is in front.
    d->SUCURSAL->setEnabled(pestana == Existencia);
    d->BODEGA_PRECIO->setEnabled(pestana == Existencia);
    d->FECHAI->setEnabled(pestana == Movimiento);
    d->FECHAF->setEnabled(pestana == Movimiento);
    if (pestana == Existencia) Lee_Tab0();
    else if (pestana == Movimiento) Lee_Tab1();
    else if (pestana == Referencia) Lee_Tab2();
    else if (pestana == Proveedor) Lee_Tab3();
    else if (pestana == Imagen) Lee_Tab4();
}

// Empties the window when the company has changed, since the codes on it belong to the other
// company.
void conPRODUCTO::Refresh_data()
{
    // A change of branch within the same company leaves the window as it is.
    if (d->tag == Empresa_Actual()) return;
    // CODIGO_PRODUCTO is among these boxes, so it must be cleared before Llena_combo, whose price
    // query would otherwise ask the new company for the old product.
    for (QLineEdit* caja : std::as_const(d->campos)) caja->clear();
    for (QLineEdit* caja : {d->DISPONIBLE_PRODUCTO, d->RESERVA_PRODUCTO, d->TRANSITO_PRODUCTO, d->TOTAL, d->TOT_TRANSITO,
                            d->TOT_RESERVA})
        caja->clear();
    for (QLabel* descripcion : std::as_const(d->descripciones)) {
        descripcion->clear();
        descripcion->setProperty("Tag", QString());
    }
    d->PRODUCTO_COMPUESTO->setProperty("Tag", QString());
    d->PRODUCTO_COMPUESTO->setChecked(false);
    Define_grids();
    Llena_combo();
    // Define_grids does not touch the pending list, the subcode matrix or the picture, so these
    // three are emptied one by one.
    d->MOV_PEND->Asigna_MaxRows(0);
    Vacia_SCOD();
    d->imagen->Limpia();
    d->tag = Empresa_Actual();
}

void conPRODUCTO::GRAL_Click()
{
    // Folded, the panel keeps only the row of the code and the description.
    d->panel->setVisible(d->GRAL->isChecked());
}

// Gives the fixed grids their columns and empties them. The pending list and the subcodes are not
// here, because their columns depend on the list chosen and on the product's subcode type.
void conPRODUCTO::Define_grids()
{
    d->costos = Valida_Acceso(QStringLiteral("COS"));
    const QString cantidad = QStringLiteral("5");
    // Total_Columnas_Grid is a global counter that the column definitions advance and the grid's
    // configuration reads. It has to go back to 0 before each grid, or the columns of the one
    // before would be counted in.
    Total_Columnas_Grid = 0;
    Columna(QStringLiteral("Bodega"), QStringLiteral("12"), "T", "86", QStringLiteral("0"));
    Columna(QStringLiteral("Disponible"), QStringLiteral("7"), "N", "10", cantidad);
    Columna(QStringLiteral("Reserva"), QStringLiteral("6.7"), "N", "10", cantidad);
    Columna(QStringLiteral("Tránsito"), QStringLiteral("6.7"), "N", "10", cantidad);
    Columna(QStringLiteral("TOTAL"), QStringLiteral("7"), "N", "10", cantidad);
    // For a login without the cost right the column is defined hidden. Lee_Tab0 later hides it as
    // well for products whose cost is not kept by warehouse.
    Columna(QStringLiteral("Costo en bodega"), QStringLiteral("12"), "N", "20", QStringLiteral("10"), !d->costos);
    Configura(d->BODEGA, QStringLiteral("_BOD"));
    // A cost column stored hidden comes back for a user who may see costs.
    if (d->costos && d->BODEGA->Ancho_Columna(6) == 0) d->BODEGA->Asigna_Ancho_Columna(6, 12);

    Total_Columnas_Grid = 0;
    Columna(QStringLiteral("Ubicación"), QStringLiteral("15"), "T", "91", QStringLiteral("0"));
    for (const char* titulo : {"Disponible", "Reserva", "Tránsito", "TOTAL"})
        Columna(QString::fromUtf8(titulo), QStringLiteral("7"), "N", "10", cantidad);
    Configura(d->UBICACION, QStringLiteral("_UBI"));

    // Just the two fixed columns are defined here; Consulta_precios adds one column per price to
    // the right of them.
    Total_Columnas_Grid = 0;
    Columna(QStringLiteral("U.Medida"), QStringLiteral("15"), "L", "86", QStringLiteral("0"));
    Columna(QStringLiteral("Nivel"), QStringLiteral("16"), "L", "86", QStringLiteral("0"));
    Configura(d->PRECIO, QStringLiteral("_PRE"));

    // The columns follow the field order of Lineas_Movimiento, shifted by one for the button in
    // column 1. Abre_Movimiento reads the warehouse, type and number from columns 2, 4 and 5, so
    // moving a column means changing those places too.
    Total_Columnas_Grid = 0;
    Columna(QStringLiteral(" "), QStringLiteral("1"), "B", "0", QStringLiteral("0"));
    Columna(QStringLiteral("Bodega"), QStringLiteral("13.2"), "T", "86", QStringLiteral("0"));
    Columna(QStringLiteral("Fecha"), QStringLiteral("7"), "F", "0", QStringLiteral("0"));
    Columna(QStringLiteral("Tipo"), QStringLiteral("12.5"), "T", "86", QStringLiteral("0"));
    Columna(QStringLiteral("Número"), QStringLiteral("5.9"), "N", "10", QStringLiteral("0"));
    Columna(QStringLiteral("Ubi."), QStringLiteral("5"), "T", "10", QStringLiteral("0"));
    Columna(QStringLiteral("U.M."), QStringLiteral("4"), "T", "5", QStringLiteral("0"));
    Columna(QStringLiteral("Entrada UM"), QStringLiteral("5.9"), "N", "10", cantidad);
    Columna(QStringLiteral("Salida  UM"), QStringLiteral("5.9"), "N", "10", cantidad);
    Columna(QStringLiteral("Costo movimiento"), QStringLiteral("13.4"), "N", "20", QStringLiteral("10"), !d->costos);
    Configura(d->MOV_AUT, QStringLiteral("_MA"));
    d->MOV_AUT->Asigna_Alto_Fila(0, 20);
    // As for the warehouses, a width of 0 stored while the costs were hidden is replaced by the
    // defined one.
    if (d->costos && d->MOV_AUT->Ancho_Columna(10) == 0) d->MOV_AUT->Asigna_Ancho_Columna(10, 13.4);

    Total_Columnas_Grid = 0;
    Columna(QStringLiteral("Código"), QStringLiteral("5.2"), "T", "5", QStringLiteral("0"));
    Columna(QStringLiteral("Descripción"), QStringLiteral("18.2"), "T", "80", QStringLiteral("0"));
    Columna(QStringLiteral("D.Corta"), QStringLiteral("8.5"), "T", "20", QStringLiteral("0"));
    Columna(QStringLiteral("F.Conversión"), QStringLiteral("9.4"), "N", "10", QStringLiteral("5"));
    Columna(QStringLiteral("Estado"), QStringLiteral("7.4"), "T", "15", QStringLiteral("0"));
    Columna(QStringLiteral("Omisión en función"), QStringLiteral("25"), "T", "40", QStringLiteral("0"));
    Configura(d->UM, QStringLiteral("_UM"));

    Total_Columnas_Grid = 0;
    Columna(QStringLiteral("Código"), QStringLiteral("8"), "T", "30", QStringLiteral("0"));
    Columna(QStringLiteral("Descripción"), QStringLiteral("17.875"), "T", "80", QStringLiteral("0"));
    Columna(QStringLiteral("Unidad medida"), QStringLiteral("9.5"), "T", "20", QStringLiteral("0"));
    Columna(QStringLiteral("Cantidad"), QStringLiteral("7.9"), "N", "10", QStringLiteral("5"));
    Configura(d->ASOCIADO, QStringLiteral("_ASO"));

    // The supplier grid lies on its side: one row per condition, one column per supplier.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QString(), QStringLiteral("13"), false, QStringLiteral("L"), false, QStringLiteral("3D"), QStringLiteral("0"),
                        false, false, QString(), QString(), false, false, 0, false);
    Configura_Grid(d->PRODPROV, Forma + QStringLiteral("_PP"), false, false, true, false, false, true, true, 0);
    Grid* pp = d->PRODPROV;
    pp->Asigna_MaxRows(10);
    // The position of a caption is its row, with the first one in the header row 0. NuevaCol
    // writes field n into row n + 1, so field 1, the minimum purchase, falls beside "Mínimo
    // compra" in row 2. The captions and that query must keep the same order.
    const char* titulos[] = {"Proveedores -->", "Descripción corta", "Mínimo compra", "Múltiplo pedido", "Código barras",
                             "Código proveedor", "Tipo tiempo", "Tiempo entrega", "Ultima compra", "Estado relación"};
    for (int fila = 0; fila <= 9; ++fila) pp->Asigna_Texto(1, fila, QString::fromUtf8(titulos[fila]));
    for (int fila = 1; fila <= 10; ++fila) pp->Asigna_Alto_Fila(fila, 12);
    // The captions stay in place while the supplier columns scroll sideways.
    pp->Congela_Columnas(1);
}

// Loads the branches and warehouses of the current company and reads the prices for the first
// selections.
void conPRODUCTO::Llena_combo()
{
    d->llenando = true;
    d->SUCURSAL->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL"));
    for (const QStringList& fila : Lee_Filas(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                             + QStringLiteral(" Order By CODIGO_SUCURSAL")))
        d->SUCURSAL->addItem(fila.value(0).trimmed() + QStringLiteral(": ") + fila.value(1));
    // A combo selects its first item by itself when items are added, so the selection is taken
    // away before the current branch is looked for. Without a current branch nothing stays
    // selected, and the price query gets an empty branch.
    d->SUCURSAL->setCurrentIndex(-1);
    if (!Sucursal_Actual().isEmpty() && d->SUCURSAL->count() > 0) Selecciona_Combo(d->SUCURSAL, Sucursal_Actual(), true);
    d->BODEGA_PRECIO->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA"));
    for (const QStringList& fila : Lee_Filas(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()
                                             + QStringLiteral(" Order By CODIGO_BODEGA")))
        d->BODEGA_PRECIO->addItem(fila.value(0).trimmed() + QStringLiteral(": ") + fila.value(1));
    // The first warehouse by code is the starting reference. It counts just for products with cost
    // by warehouse, where the combo is shown.
    if (d->BODEGA_PRECIO->count() > 0) d->BODEGA_PRECIO->setCurrentIndex(0);
    d->llenando = false;
    // Once for the whole filling, with both selections made.
    Consulta_precios();
}

// Builds the price table from one result that holds its own column titles. It is called after the
// combos are filled, on each choice in them and when the first tab is loaded.
void conPRODUCTO::Consulta_precios()
{
    Grid* g = d->PRECIO;
    g->Asigna_MaxRows(0);
    // Going back to two columns drops the price columns of the product or branch shown before.
    g->Asigna_MaxCols(2);
    // isHidden is true just when the combo itself was hidden, not when its tab is merely behind
    // another, so the warehouse is passed correctly whichever tab is in front. A hidden combo
    // gives an empty warehouse.
    const QString bodega = d->BODEGA_PRECIO->isHidden() ? QString() : Extrae_Codigo(d->BODEGA_PRECIO);
    // Both sets of the procedure come in one result: set 1 the price columns, set 2 the prices.
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select CONJUNTO, UNIDAD, NIVEL, COLUMNA, PRECIO From IN_Consulta_Precios(") + Literal_Empresa()
        + QStringLiteral(", ") + Convierte_Texto_SQL(d->SUCURSAL->currentIndex() < 0 ? QString() : Extrae_Codigo(d->SUCURSAL))
        + QStringLiteral(", ") + Convierte_Texto_SQL(d->producto()) + QStringLiteral(", ") + Convierte_Texto_SQL(bodega)
        + QStringLiteral(")"));
    QString unidad;
    QString nivel;
    for (const QStringList& fila : filas) {
        // A row of set 1 adds a column titled with its fourth field. These rows have to arrive
        // before the prices, because the first price row found with just the two fixed columns
        // ends the loop.
        if (fila.value(0) == QLatin1String("1")) {
            const int col = g->MaxCols() + 1;
            g->Asigna_MaxCols(col);
            g->Asigna_Texto(col, 0, fila.value(3));
            g->Asigna_Ancho_Columna(col, 10);
            g->Bloquea(Bloque::Columna(col), true);
            continue;
        }
        // Without price columns the grid shows no rows.
        if (g->MaxCols() == 2) break;
        // A grid row is opened when the unit or the level changes. UNI/A/P1, UNI/A/P2 and UNI/B/P1
        // give two rows: A with both prices, and B with one and its unit cell blank. This relies
        // on the rows of one unit and level arriving together.
        if (fila.value(2) != nivel || fila.value(1) != unidad) Agrega_Fila(g, true);
        const int f = g->MaxRows();
        if (fila.value(1) != unidad) {
            g->Asigna_Texto(1, f, fila.value(1));
            unidad = fila.value(1);
            // Forgetting the level makes it appear again under the new unit, even when its text is
            // the same as in the row above.
            nivel.clear();
        }
        if (fila.value(2) != nivel) {
            g->Asigna_Texto(2, f, fila.value(2));
            nivel = fila.value(2);
        }
        // The price goes to the column whose title equals its COLUMNA field; a price without such
        // a column is not shown.
        for (int c = 2; c <= g->MaxCols(); ++c) {
            if (g->Celda_Texto(c, 0) != fila.value(3)) continue;
            const int decimales = d->Decimal_Precio;
            // The number format is given to the cell alone, because the column itself was added
            // without one.
            g->Cambia_Formato(Bloque::Celda(c, f), [decimales](Formato_Celda& formato) {
                formato.tipo = Celda_Numero;
                formato.alineacion = Alinea_Derecha;
                formato.decimales = decimales;
                formato.digitos = 10;
                formato.bloqueada = true;
            });
            g->Asigna_Texto(c, f, fila.value(4));
            break;
        }
    }
}

// Fills the global figures and copies the reserve and transit to the totals of the movement tab.
// Both Lee_Tab0 and Lee_Tab1 call it, as either tab may be the first one opened for a product.
void conPRODUCTO::Tab0_Existencia_global()
{
    // A product without a stock row shows empty figures rather than another product's.
    for (QLineEdit* caja : {d->DISPONIBLE_PRODUCTO, d->RESERVA_PRODUCTO, d->TRANSITO_PRODUCTO, d->TOTAL}) caja->clear();
    Agrega_SQL(QStringLiteral("Select DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("     , (DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO + TRANSITO_PRODUCTO)"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_EXISTENCIA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    for (const QStringList& fila : Lee_Filas(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto()))) {
        d->DISPONIBLE_PRODUCTO->setText(fila.value(0));
        d->RESERVA_PRODUCTO->setText(fila.value(1));
        d->TRANSITO_PRODUCTO->setText(fila.value(2));
        d->TOTAL->setText(fila.value(3));
    }
    QString mascara = QStringLiteral("#,###,###,##0");
    // With 2 decimals the mask becomes #,###,###,##0.00; with 0 there is no decimal point at all.
    if (d->Decimal_Cantidad > 0) mascara += QLatin1Char('.') + QString(d->Decimal_Cantidad, QLatin1Char('0'));
    for (QLineEdit* caja : {d->DISPONIBLE_PRODUCTO, d->RESERVA_PRODUCTO, d->TRANSITO_PRODUCTO, d->TOTAL}) {
        caja->setText(Formatea_Texto_Numero(caja->text(), mascara));
        if (caja == d->RESERVA_PRODUCTO) d->TOT_RESERVA->setText(caja->text());
        if (caja == d->TRANSITO_PRODUCTO) d->TOT_TRANSITO->setText(caja->text());
    }
}

// Loads stock by warehouse, the locations of the first warehouse and the prices.
void conPRODUCTO::Lee_Tab0()
{
    if (d->Tab_Leido[Existencia]) return;
    Tab0_Existencia_global();
    Agrega_SQL(QStringLiteral("Select Rtrim(BP.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA"));
    Agrega_SQL(QStringLiteral("     , BP.DISPONIBLE_BP, BP.RESERVA_BP, BP.TRANSITO_BP"));
    Agrega_SQL(QStringLiteral("     , BP.DISPONIBLE_BP + BP.RESERVA_BP + BP.TRANSITO_BP"));
    Agrega_SQL(QStringLiteral("     , BP.COSTO_BP"));
    Agrega_SQL(QStringLiteral("  From IN_BODEGA_PRODUCTO BP"));
    Agrega_SQL(QStringLiteral("  Join IN_BODEGA B On B.CODIGO_EMPRESA = BP.CODIGO_EMPRESA And B.CODIGO_BODEGA = BP.CODIGO_BODEGA"));
    // Warehouses whose three quantities add up to zero or less are left out. A Null in any of the
    // three makes the sum Null, which leaves the warehouse out as well.
    Agrega_SQL(QStringLiteral(" Where BP.DISPONIBLE_BP + BP.RESERVA_BP + BP.TRANSITO_BP > 0"));
    Agrega_SQL(QStringLiteral("   And BP.CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And BP.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto()));
    d->BODEGA->Asigna_MaxRows(0);
    d->UBICACION->Asigna_MaxRows(0);
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Order By BP.CODIGO_BODEGA"));
    for (const QStringList& fila : filas) {
        Agrega_Fila(d->BODEGA, true);
        const int f = d->BODEGA->MaxRows();
        d->BODEGA->Asigna_Texto(1, f, fila.value(0));
        // Fields 1 to 4 of the row, counted from 0, go to columns 2 to 5 with the product's
        // decimals.
        for (int c = 2; c <= 5; ++c) d->BODEGA->Asigna_Numero(c, f, fila.value(c - 1), d->Decimal_Cantidad);
        // The cost is written as text under the ten decimals of its column; the quantity decimals
        // do not apply to it.
        d->BODEGA->Asigna_Texto(6, f, fila.value(5));
    }
    if (!filas.isEmpty()) {
        // Activating the cell could emit Deja_Celda, whose handler reads the locations too. With
        // the signals blocked they are read once, by the call below.
        const QSignalBlocker bloqueo(d->BODEGA);
        d->BODEGA->Activa(1, 1);
        Lee_Ubicaciones(1);
    }
    const bool por_bodega = d->campo("TIPO_COSTO")->text() == QLatin1String("Por bodega");
    d->BODEGA->Oculta_Columna(6, !(por_bodega && d->costos));
    d->BODEGA_PRECIO->setVisible(por_bodega);
    d->lblBODEGA_PRECIO->setVisible(por_bodega);
    // The prices come after the warehouse combo has been shown or hidden, because Consulta_precios
    // decides by that whether to pass a warehouse.
    Consulta_precios();
    d->Tab_Leido[Existencia] = true;
}

// Shows the locations of the warehouse on the given row. It is called for the first row when the
// tab loads and by the grid when the user moves to another row.
void conPRODUCTO::Lee_Ubicaciones(int fila)
{
    // The grid keeps "code: name", so the warehouse code is cut out of the cell.
    const QString bodega = Codigo_Texto_Celda(d->BODEGA, 1, fila);
    Agrega_SQL(QStringLiteral("Select Rtrim(UP.CODIGO_UBICA) || ': ' || U.DESCRIPCION_UBICA"));
    Agrega_SQL(QStringLiteral("     , UP.DISPONIBLE_UP, UP.RESERVA_UP, UP.TRANSITO_UP"));
    Agrega_SQL(QStringLiteral("     , UP.DISPONIBLE_UP + UP.RESERVA_UP + UP.TRANSITO_UP"));
    Agrega_SQL(QStringLiteral("  From IN_UBICACION_PRODUCTO UP"));
    // The join includes the warehouse because a location is identified within its warehouse; the
    // location code alone could match the name of another warehouse's location.
    Agrega_SQL(QStringLiteral("  Join IN_UBICACION U On U.CODIGO_EMPRESA = UP.CODIGO_EMPRESA And U.CODIGO_BODEGA = UP.CODIGO_BODEGA"));
    Agrega_SQL(QStringLiteral("   And U.CODIGO_UBICA = UP.CODIGO_UBICA"));
    Agrega_SQL(QStringLiteral(" Where UP.DISPONIBLE_UP + UP.RESERVA_UP + UP.TRANSITO_UP > 0"));
    Agrega_SQL(QStringLiteral("   And UP.CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And UP.CODIGO_BODEGA   = ") + Convierte_Texto_SQL(bodega));
    Agrega_SQL(QStringLiteral("   And UP.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto()));
    // The old locations go before the reading, so a warehouse without stock in any location leaves
    // the grid empty.
    d->UBICACION->Asigna_MaxRows(0);
    for (const QStringList& campos : Lee_Filas(QStringLiteral(" Order By UP.CODIGO_UBICA"))) {
        Agrega_Fila(d->UBICACION, true);
        const int f = d->UBICACION->MaxRows();
        d->UBICACION->Asigna_Texto(1, f, campos.value(0));
        for (int c = 2; c <= 5; ++c) d->UBICACION->Asigna_Numero(c, f, campos.value(c - 1), d->Decimal_Cantidad);
    }
}

void conPRODUCTO::closeEvent(QCloseEvent* evento)
{
    if (d->cargada && !d->cerrada) {
        d->cerrada = true;
        Guarda_Posicion(this);
        // The section names must equal those used when the grids were configured. The pending list
        // and the subcode grid are left out: both are configured under the bare form name and
        // change their columns from one use to the next.
        Guarda_Anchos_Grid(d->BODEGA, Forma + QStringLiteral("_BOD"), true);
        Guarda_Anchos_Grid(d->UBICACION, Forma + QStringLiteral("_UBI"), true);
        Guarda_Anchos_Grid(d->PRECIO, Forma + QStringLiteral("_PRE"), true);
        Guarda_Anchos_Grid(d->MOV_AUT, Forma + QStringLiteral("_MA"), true);
        Guarda_Anchos_Grid(d->UM, Forma + QStringLiteral("_UM"), true);
        Guarda_Anchos_Grid(d->ASOCIADO, Forma + QStringLiteral("_ASO"), true);
        Guarda_Anchos_Grid(d->PRODPROV, Forma + QStringLiteral("_PP"), true);
        Guarda_Configuracion(windowTitle(), QStringLiteral("GRAL"), d->GRAL->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QWidget::closeEvent(evento);
}

namespace {

// One column of a pending list; a quantity column takes the product's decimals.
struct Columna_Pendiente {
    // The pointers are kept, not the characters, so these members may point just to string
    // literals or other text that outlives the list.
    const char* titulo;
    const char* ancho;
    const char* tipo;
    const char* largo;
    int decimales;  // -1: the product's quantity decimals
    bool costo = false;
};

// What MOVS_Click needs to show one pending list. The columns must be in the order of the Select's
// fields. col_transito and col_reserva are grid columns counted from 1, and 0 means that the list
// colours none.
struct Lista {
    std::vector<Columna_Pendiente> columnas;
    QStringList sql;
    int col_transito = 0;
    int col_reserva = 0;
};

// A marker in place of a number of decimals. It is negative, so it cannot be mistaken for a real
// count, and MOVS_Click replaces it with the product's own decimals.
constexpr int Cantidad = -1;

// The product's lines in movements of one state: warehouse, date, type, number, location, unit,
// entry and exit in the line's unit, cost, then the columns added.
QStringList Lineas_Movimiento(const QString& columnas, const QString& estado)
{
    // The text stops within the Where, after the state, so callers go on with "And" conditions and
    // the order. estado goes in as it is and must come with its quotes, as 'P' does here for the
    // pending lines and 'A' for the authorized ones. Extra columns must begin with a comma.
    return {QStringLiteral("Select Rtrim(E.CODIGO_BODEGA) || ': ' || (Select B.DESCRIPCION_BODEGA From IN_BODEGA B"),
            QStringLiteral("         Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA)"),
            QStringLiteral("     , E.FECHA_MOVIMIENTO"),
            QStringLiteral("     , Rtrim(E.CODIGO_TIPO_MOVIMIENTO) || ': ' || (Select T.DESCRIPCION_CORTA_TIPO_MOVIMIENTO"),
            QStringLiteral("         From IN_TIPO_MOVIMIENTO T Where T.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
            QStringLiteral("           And T.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO)"),
            QStringLiteral("     , E.NUMERO_MOVIMIENTO, Rtrim(D.CODIGO_UBICA), Rtrim(D.CODIGO_UM), D.ENTRADA_UM, D.SALIDA_UM"),
            QStringLiteral("     , D.COSTO_TOTAL_MOV") + columnas,
            QStringLiteral("  From IN_MOVIMIENTO_ENC E"),
            QStringLiteral("  Join IN_MOVIMIENTO_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA And D.CODIGO_BODEGA = E.CODIGO_BODEGA"),
            QStringLiteral("   And D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO And D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO"),
            QStringLiteral(" Where E.ESTADO_MOVIMIENTO      = ") + estado};
}

// Pairs each list's columns with the statement that fills them. empresa and producto must arrive
// as ready SQL literals, because they are joined to the text unchanged.
Lista Lista_Pendiente_De(int lista, const QString& empresa, const QString& producto)
{
    // Written for the alias D of the detail tables. The list of orders has no such table and
    // states its own conditions on P.
    const QString condicion = QStringLiteral("   And D.CODIGO_PRODUCTO = ") + producto + QStringLiteral("   And D.CODIGO_EMPRESA  = ") + empresa;
    switch (lista) {
    case Movimientos:
        // Column 1 is the button and has no field in the Select, so there are twelve columns for
        // eleven fields. MOVS_Click allows for this with its shift of one.
        return {{{" ", "1", "B", "0", 0},
                 {"Bodega", "13.2", "T", "86", 0},
                 {"Fecha", "7", "F", "0", 0},
                 {"Tipo", "12.5", "T", "86", 0},
                 {"Número", "5.9", "N", "10", 0},
                 {"Ubi.", "7", "T", "10", 0},
                 {"U.M.", "4", "T", "5", 0},
                 {"Entrada UM", "5.9", "N", "10", Cantidad},
                 {"Salida  UM", "5.9", "N", "10", Cantidad},
                 {"Costo total", "13.4", "N", "20", 10, true},
                 {"Entrada ST", "5.9", "N", "10", Cantidad},
                 {"Salida ST", "5.9", "N", "10", Cantidad}},
                Lineas_Movimiento(QStringLiteral(", D.ENTRADA_ST, D.SALIDA_ST"), QStringLiteral("'P'"))
                    << condicion << QStringLiteral(" Order By 1,2,3,4"),
                11, 12};
    case Ingresos:
        // The quantities include the bonus units, and the factor of the line's unit turns them
        // into stock units: 10 bought plus 2 free in a unit with factor 12 show 12 in the line's
        // unit and 144 in stock. The stock quantity, column 10, is coloured as goods in transit.
        return {{{"Sucursal", "12.25", "T", "86", 0},
                 {"Tipo ing.", "12.5", "T", "86", 0},
                 {"Número", "6.25", "N", "10", 0},
                 {"Fecha", "7.1", "F", "0", 0},
                 {"Bodega", "13.2", "T", "86", 0},
                 {"Ubi.", "7", "T", "10", 0},
                 {"U.M.", "4", "T", "5", 0},
                 {"Entrada UM", "6.4", "N", "10", Cantidad},
                 {"Costo total", "12.5", "N", "20", 10, true},
                 {"Entrada ST", "6.2", "N", "10", Cantidad}},
                {QStringLiteral("Select Rtrim(E.CODIGO_SUCURSAL) || ': ' || (Select S.NOMBRE_CORTO_SUCURSAL From GN_SUCURSAL S"),
                 QStringLiteral("         Where S.CODIGO_EMPRESA = E.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL)"),
                 QStringLiteral("     , Rtrim(E.CODIGO_TIPO_INGRESO) || ': ' || (Select T.DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO T"),
                 QStringLiteral("         Where T.CODIGO_EMPRESA = E.CODIGO_EMPRESA And T.CODIGO_TIPO_INGRESO = E.CODIGO_TIPO_INGRESO)"),
                 QStringLiteral("     , E.NUMERO_INGRESO, E.FECHA_INGRESO"),
                 QStringLiteral("     , Rtrim(D.CODIGO_BODEGA) || ': ' || (Select B.DESCRIPCION_BODEGA From IN_BODEGA B"),
                 QStringLiteral("         Where B.CODIGO_EMPRESA = D.CODIGO_EMPRESA And B.CODIGO_BODEGA = D.CODIGO_BODEGA)"),
                 QStringLiteral("     , Rtrim(D.CODIGO_UBICA), Rtrim(D.CODIGO_UM)"),
                 QStringLiteral("     , D.CANTIDAD_PRODUCTO_UM + D.CANTIDAD_BONIFICADA_UM"),
                 QStringLiteral("     , D.TOTAL_LINEA_COMPRA"),
                 QStringLiteral("     , (D.CANTIDAD_PRODUCTO_UM + D.CANTIDAD_BONIFICADA_UM) * (Select U.FACTOR_CONVERSION From IN_PRODUCTO_UM U"),
                 QStringLiteral("         Where U.CODIGO_EMPRESA = E.CODIGO_EMPRESA And U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"),
                 QStringLiteral("           And U.CODIGO_UM = D.CODIGO_UM)"),
                 QStringLiteral("  From IN_INGRESO_ENC E"),
                 QStringLiteral("  Join IN_INGRESO_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA And D.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL"),
                 QStringLiteral("   And D.CODIGO_TIPO_INGRESO = E.CODIGO_TIPO_INGRESO And D.NUMERO_INGRESO = E.NUMERO_INGRESO"),
                 QStringLiteral(" Where E.ESTADO_INGRESO = 'P'"), condicion, QStringLiteral(" Order by 1,2,3")},
                10, 0};
    case Salidas_Traslado:
    case Entradas_Traslado: {
        // Exits and entries of transfers share one definition; they differ in the state read, the
        // quantity, two captions and the colour. An entry counts as transit and an exit as
        // reserve, both in column 7.
        const bool entra = lista == Entradas_Traslado;
        // An entry counts just what has still to arrive: 10 sent and 4 received show 6, and a Null
        // received counts as 0. An exit shows the whole 10.
        const QString cantidad = entra ? QStringLiteral("(D.CANTIDAD_TRASLADO_UM - coalesce(D.CANTIDAD_RECIBIDA_UM,0))")
                                       : QStringLiteral("D.CANTIDAD_TRASLADO_UM");
        return {{{"Bodega Origen", "13.7", "T", "86", 0},
                 {"Número", "6.2", "N", "10", 0},
                 {"Fecha", "7.5", "F", "0", 0},
                 {"U.Origen", "7", "T", "10", 0},
                 {"U.M.", "4", "T", "5", 0},
                 {entra ? "Entrada UM" : "Salida UM", "7", "N", "10", Cantidad},
                 {entra ? "Entrada ST" : "Salida ST", "7", "N", "10", Cantidad},
                 {"B.Destino", "17.5", "T", "86", 0},
                 {"U.Destino", "7", "T", "10", 0}},
                {QStringLiteral("Select Rtrim(E.CODIGO_BODEGA) || ': ' || (Select B.DESCRIPCION_BODEGA From IN_BODEGA B"),
                 QStringLiteral("         Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.CODIGO_BODEGA)"),
                 QStringLiteral("     , E.NUMERO_TRASLADO, E.FECHA_TRASLADO, Rtrim(D.CODIGO_UBICA), Rtrim(D.CODIGO_UM)"),
                 QStringLiteral("     , ") + cantidad,
                 QStringLiteral("     , ") + cantidad + QStringLiteral(" * (Select U.FACTOR_CONVERSION From IN_PRODUCTO_UM U"),
                 QStringLiteral("         Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"),
                 QStringLiteral("           And U.CODIGO_UM = D.CODIGO_UM)"),
                 QStringLiteral("     , Rtrim(E.BODEGA_DESTINO) || ': ' || (Select B.DESCRIPCION_BODEGA From IN_BODEGA B"),
                 QStringLiteral("         Where B.CODIGO_EMPRESA = E.CODIGO_EMPRESA And B.CODIGO_BODEGA = E.BODEGA_DESTINO)"),
                 QStringLiteral("     , Rtrim(D.UBICA_DESTINO)"),
                 QStringLiteral("  From IN_TRASLADO_BODEGA_ENC E"),
                 QStringLiteral("  Join IN_TRASLADO_BODEGA_DET D On D.CODIGO_EMPRESA = E.CODIGO_EMPRESA And D.CODIGO_BODEGA = E.CODIGO_BODEGA"),
                 QStringLiteral("   And D.NUMERO_TRASLADO = E.NUMERO_TRASLADO"),
                 QStringLiteral(" Where E.ESTADO_TRASLADO = ") + (entra ? QStringLiteral("'S'") : QStringLiteral("'P'")), condicion,
                 QStringLiteral(" Order by 1,2")},
                entra ? 7 : 0, entra ? 0 : 7};
    }
    default:
        // The header is joined on the reservation number as well as the order, so reservation
        // lines with a number other than the one in the order's header are left out. Column 9, the
        // quantity in stock units, takes the reserve colour.
        return {{{"Sucursal", "19.7", "T", "86", 0},
                 {"Número", "6.2", "N", "10", 0},
                 {"Fecha", "7.5", "F", "0", 0},
                 {"Correlativo Reserva", "7.4", "N", "10", 0},
                 {"Bodega", "24.6", "T", "86", 0},
                 {"Ubicación", "7", "T", "91", 0},
                 {"U.M.", "4", "T", "5", 0},
                 {"Reserva UM", "7", "N", "10", Cantidad},
                 {"Reserva ST", "7", "N", "10", Cantidad}},
                {QStringLiteral("Select Rtrim(P.CODIGO_SUCURSAL) || ': ' || S.NOMBRE_SUCURSAL"),
                 QStringLiteral("     , P.NUMERO_PEDIDO, E.FECHA_PEDIDO, P.CORR_RESERVA"),
                 QStringLiteral("     , Rtrim(P.CODIGO_BODEGA) || ': ' || B.DESCRIPCION_BODEGA"),
                 QStringLiteral("     , Rtrim(P.CODIGO_UBICA), Rtrim(P.CODIGO_UM), P.RESERVA_UM, P.RESERVA_ST"),
                 QStringLiteral("  From FA_PEDIDO_RESERVA P"),
                 QStringLiteral("  Join GN_SUCURSAL S On S.CODIGO_EMPRESA = P.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL"),
                 QStringLiteral("  Join FA_PEDIDO_ENC E On E.CODIGO_EMPRESA = P.CODIGO_EMPRESA And E.CODIGO_SUCURSAL = P.CODIGO_SUCURSAL"),
                 QStringLiteral("   And E.NUMERO_PEDIDO = P.NUMERO_PEDIDO And E.CORR_RESERVA = P.CORR_RESERVA"),
                 QStringLiteral("  Join IN_BODEGA B On B.CODIGO_EMPRESA = P.CODIGO_EMPRESA And B.CODIGO_BODEGA = P.CODIGO_BODEGA"),
                 QStringLiteral(" Where P.CODIGO_EMPRESA  = ") + empresa, QStringLiteral("   And P.CODIGO_PRODUCTO = ") + producto,
                 QStringLiteral(" Order By 1,2")},
                0, 9};
    }
}

}  // namespace

void conPRODUCTO::Lee_Tab1()
{
    if (d->Tab_Leido[Movimiento]) return;
    // The totals above the lists come from the global stock, and the first tab may not have been
    // opened for this product.
    Tab0_Existencia_global();
    {
        // setCurrentIndex emits currentChanged just when the index really changes. Blocking the
        // signal and calling MOVS_Click below reads the list exactly once in both cases.
        const QSignalBlocker bloqueo(d->MOVS);
        d->MOVS->setCurrentIndex(Movimientos);
    }
    MOVS_Click();
    CON_MOV_ButtonClick();
    d->Tab_Leido[Movimiento] = true;
}

// Defines the grid anew and fills it for the list chosen, since each list has its own columns. It
// runs on a change of list and from Lee_Tab1, without a read mark, so each change of list reads
// the data again.
void conPRODUCTO::MOVS_Click()
{
    const int lista = d->MOVS->currentIndex();
    const Lista definicion = Lista_Pendiente_De(lista, Literal_Empresa(), Convierte_Texto_SQL(d->producto()));
    // Just the first two lists have a cost column, so the right is not asked for in the others.
    const bool costos = (lista == Movimientos || lista == Ingresos) && Valida_Acceso(QStringLiteral("COS"));
    Total_Columnas_Grid = 0;
    // A column marked Cantidad gets the product's decimals and the others keep their own. A cost
    // column is defined hidden when the login may not see costs.
    for (const Columna_Pendiente& c : definicion.columnas)
        Columna(QString::fromUtf8(c.titulo), QLatin1String(c.ancho), c.tipo, c.largo,
                QString::number(c.decimales == Cantidad ? d->Decimal_Cantidad : c.decimales), c.costo && !costos);
    Grid* g = d->MOV_PEND;
    // Nothing is saved under this section, so each list shows its own widths every time.
    Configura_Grid(g, Forma, false, false, false, false, false, true, true, 0);
    g->Asigna_MaxRows(0);
    g->Asigna_Alto_Fila(0, 20);
    for (const QString& linea : definicion.sql) Agrega_SQL(linea);
    // In the movements column 2 shows field 1, because column 1 is the button. In the other lists
    // the column and field numbers are the same.
    const int desplazamiento = lista == Movimientos ? 1 : 0;
    // The statement is already complete in the pieces added above, so the last piece is empty.
    if (Abre_Consulta(QString())) {
        while (!Resultado_BD().Fin()) {
            Agrega_Fila(g, true);
            const int f = g->MaxRows();
            for (int c = 1 + desplazamiento; c <= static_cast<int>(definicion.columnas.size()); ++c)
                g->Asigna_Texto(c, f, Formatea_Campo(c - desplazamiento, true));
            // The colour is set cell by cell as the rows arrive, and 0 means that the list has no
            // column of this kind.
            if (definicion.col_transito) {
                g->Asigna_Color_Fondo(Bloque::Celda(definicion.col_transito, f), Convierte_Color_Grid(Fondo_Transito));
                g->Asigna_Color_Texto(Bloque::Celda(definicion.col_transito, f), Convierte_Color_Grid(Texto_Transito));
            }
            if (definicion.col_reserva) {
                g->Asigna_Color_Fondo(Bloque::Celda(definicion.col_reserva, f), Convierte_Color_Grid(Fondo_Reserva));
                g->Asigna_Color_Texto(Bloque::Celda(definicion.col_reserva, f), Convierte_Color_Grid(Texto_Reserva));
            }
            // Without this step the loop would stay on the first record for ever.
            Resultado_BD().MoveNext();
        }
    }
    // Only the movements' buttons can be pressed.
    if (desplazamiento && g->MaxRows() > 0) g->Bloquea(Bloque::Columna(1), false);
}

// Opens the enquiry of the movement on a row. It serves both MOV_PEND, while that shows the
// movements, and MOV_AUT, because the two have the same first five columns.
void conPRODUCTO::Abre_Movimiento(Grid* g, int fila)
{
    // A click on the header row, or on a grid without rows, has no movement to open.
    if (fila < 1 || fila > g->MaxRows()) return;
    Intercambio intercambio;
    // Warehouse, type and number go on the stack in the order the movement enquiry expects, all
    // before it is created.
    Apila_Valor(Codigo_Texto_Celda(g, 2, fila));
    Apila_Valor(Codigo_Texto_Celda(g, 4, fila));
    Apila_Valor(Codigo_Texto_Celda(g, 5, fila));
    Muestra_Forma(new conIN_MOVIMIENTO);
}

// Reads the authorized movements between the two dates. It runs when the tab is first loaded and
// at the user's request from the button or its key.
void conPRODUCTO::CON_MOV_ButtonClick()
{
    Grid* g = d->MOV_AUT;
    g->Asigna_MaxRows(0);
    // The movement date holds no time, so the end day is included whole.
    for (const QString& linea : Lineas_Movimiento(QString(), QStringLiteral("'A'"))) Agrega_SQL(linea);
    Agrega_SQL(QStringLiteral("   And D.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto()));
    Agrega_SQL(QStringLiteral("   And D.CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And E.FECHA_MOVIMIENTO Between ") + Literal_Fecha(d->FECHAI) + QStringLiteral(" And ")
               + Literal_Fecha(d->FECHAF));
    // The numbers are positions in the Select: date, warehouse, type and number. The pending
    // movements use 1,2,3,4 and so come by warehouse first.
    if (Abre_Consulta(QStringLiteral(" Order By 2,1,3,4"))) {
        while (!Resultado_BD().Fin()) {
            Agrega_Fila(g, true);
            const int f = g->MaxRows();
            // Field n goes to column n + 1, after the button. Fields 7 and 8 are the entry and the
            // exit and take the product's decimals; field 9 is the cost and keeps the format of
            // its column.
            for (int n = 1; n <= 9; ++n) {
                if (n == 7 || n == 8) g->Asigna_Numero(n + 1, f, Formatea_Campo(n), d->Decimal_Cantidad);
                else g->Asigna_Texto(n + 1, f, Formatea_Campo(n));
            }
            Resultado_BD().MoveNext();
        }
    }
    // The columns are defined locked, so the button column is opened here once there are rows to
    // press.
    if (g->MaxRows() > 0) g->Bloquea(Bloque::Columna(1), false);
    // The grid now matches the dates, and changing either of them enables the button again.
    Boton_Barra(d->CON_MOV, 1)->setEnabled(false);
}

// Loads the descriptions of the classification codes, the units, the associated products and the
// subcodes.
void conPRODUCTO::Lee_Tab2()
{
    if (d->Tab_Leido[Referencia]) return;
    // Runs a query for a single value and puts it in the label registered under the code's name.
    auto descripcion = [this](const char* caja, const QString& sql) {
        d->descripciones.value(QLatin1String(caja))->setText(Obtiene_Valor(sql));
    };
    const QString empresa = Literal_Empresa();
    // Used twice: a subfamily code is looked up within its family, so its query needs both codes.
    const QString familia = Convierte_Texto_SQL(d->campo("CODIGO_FAMILIA")->text());
    descripcion("CODIGO_FAMILIA", QStringLiteral("Select DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = ") + empresa
                                      + QStringLiteral(" And CODIGO_FAMILIA = ") + familia);
    descripcion("CODIGO_SUBFAMILIA", QStringLiteral("Select DESCRIPCION_SUBFAMILIA From IN_SUBFAMILIA Where CODIGO_EMPRESA = ") + empresa
                                         + QStringLiteral(" And CODIGO_FAMILIA = ") + familia + QStringLiteral(" And CODIGO_SUBFAMILIA = ")
                                         + Convierte_Texto_SQL(d->campo("CODIGO_SUBFAMILIA")->text()));
    descripcion("CODIGO_TIPO_PROD", QStringLiteral("Select DESCRIPCION_TIPO_PROD From IN_TIPO_PRODUCTO Where CODIGO_EMPRESA = ") + empresa
                                        + QStringLiteral(" And CODIGO_TIPO_PROD = ")
                                        + Convierte_Texto_SQL(d->campo("CODIGO_TIPO_PROD")->text()));
    descripcion("CODIGO_MARCA", QStringLiteral("Select DESCRIPCION_MARCA From IN_MARCA Where CODIGO_EMPRESA = ") + empresa
                                    + QStringLiteral(" And CODIGO_MARCA = ") + Convierte_Texto_SQL(d->campo("CODIGO_MARCA")->text()));
    QLabel* tipo = d->descripciones.value(QStringLiteral("CODIGO_TIPO_SUBCODIGO"));
    tipo->clear();
    // The kind is cleared before the query because a product without a subcode type returns no
    // row. It would otherwise keep the kind of the product before, and Define_SCod would act on
    // it.
    tipo->setProperty("Tag", QString());
    Agrega_SQL(QStringLiteral("Select DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO From IN_TIPO_SUBCODIGO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa);
    for (const QStringList& fila : Lee_Filas(QStringLiteral("   And CODIGO_TIPO_SUBCODIGO = ")
                                             + Convierte_Texto_SQL(d->campo("CODIGO_TIPO_SUBCODIGO")->text()))) {
        tipo->setText(fila.value(0));
        tipo->setProperty("Tag", fila.value(1).trimmed());
    }
    LeeUM();
    LeeASOCIADOS();
    // This has to follow the query above, which leaves in the Tag the kind that Define_SCod tests.
    Define_SCod();
    d->Tab_Leido[Referencia] = true;
}

// Lists the product's units together with the function each one is the default for.
void conPRODUCTO::LeeUM()
{
    Grid* g = d->UM;
    g->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select Rtrim(U.CODIGO_UM), U.DESCRIPCION_UM, U.DESCRIPCION_CORTA_UM, U.FACTOR_CONVERSION"));
    Agrega_SQL(QStringLiteral("     , Case U.ESTADO_UM When 'A' Then 'Activa' Else 'Inactiva' End"));
    Agrega_SQL(QStringLiteral("     , Case When UF.CODIGO_UM Is Null Then '* Ninguna *'"));
    Agrega_SQL(QStringLiteral("            When UF.USO_UM = 'INVC' Then 'Compras de mercadería'"));
    Agrega_SQL(QStringLiteral("            When UF.USO_UM = 'INVE' Then 'Entradas a inventario'"));
    Agrega_SQL(QStringLiteral("            When UF.USO_UM = 'INVS' Then 'Salidas de inventario'"));
    Agrega_SQL(QStringLiteral("            When UF.USO_UM = 'INVT' Then 'Todas las transacciones de inventario'"));
    Agrega_SQL(QStringLiteral("            When UF.USO_UM = 'FACT' Then 'Todas las transacciones de facturación'"));
    Agrega_SQL(QStringLiteral("            When UF.USO_UM = 'FACD' Then 'Devolución de mercadería'"));
    Agrega_SQL(QStringLiteral("            Else '' End"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_UM U"));
    // The left join keeps units that have no function, which show '* Ninguna *'. A unit that is
    // the default for two functions appears on two rows.
    Agrega_SQL(QStringLiteral("  Left Join IN_PRODUCTO_UM_FUNCION UF On UF.CODIGO_EMPRESA = U.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And UF.CODIGO_PRODUCTO = U.CODIGO_PRODUCTO And UF.CODIGO_UM = U.CODIGO_UM"));
    Agrega_SQL(QStringLiteral(" Where U.CODIGO_EMPRESA  = ") + Literal_Empresa());
    for (const QStringList& fila : Lee_Filas(QStringLiteral("   And U.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto()))) {
        Agrega_Fila(g, true);
        const int f = g->MaxRows();
        for (int c = 1; c <= g->MaxCols(); ++c) {
            if (c == 4) g->Asigna_Numero(c, f, fila.value(c - 1), d->Decimal_Cantidad);
            else g->Asigna_Texto(c, f, fila.value(c - 1));
        }
    }
}

// Lists the products that go with this one. The fields are not in the order of the columns: field
// 2, counted from 0, holds decimals and is not shown.
void conPRODUCTO::LeeASOCIADOS()
{
    Grid* g = d->ASOCIADO;
    g->Asigna_MaxRows(0);
    Agrega_SQL(QStringLiteral("Select A.PRODUCTO_ASOCIADO, O.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD"));
    Agrega_SQL(QStringLiteral("     , Rtrim(A.CODIGO_UM) || ': ' || (Select U.DESCRIPCION_UM From IN_PRODUCTO_UM U"));
    Agrega_SQL(QStringLiteral("         Where A.CODIGO_EMPRESA = U.CODIGO_EMPRESA And A.PRODUCTO_ASOCIADO = U.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("           And A.CODIGO_UM = U.CODIGO_UM)"));
    Agrega_SQL(QStringLiteral("     , A.CANTIDAD_ASOCIADA"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_ASOCIADO A, IN_PRODUCTO O, IN_TIPO_PRODUCTO T"));
    Agrega_SQL(QStringLiteral(" Where A.CODIGO_EMPRESA    = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And A.CODIGO_PRODUCTO   = ") + Convierte_Texto_SQL(d->producto()));
    Agrega_SQL(QStringLiteral("   And A.CODIGO_EMPRESA    = O.CODIGO_EMPRESA And A.PRODUCTO_ASOCIADO = O.CODIGO_PRODUCTO"));
    for (const QStringList& fila :
         Lee_Filas(QStringLiteral("   And O.CODIGO_EMPRESA    = T.CODIGO_EMPRESA And O.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD"))) {
        Agrega_Fila(g, true);
        const int f = g->MaxRows();
        g->Asigna_Texto(1, f, fila.value(0));
        g->Asigna_Texto(2, f, fila.value(1));
        g->Asigna_Texto(3, f, fila.value(3));
        // The quantity belongs to the associated product, so it takes the decimals of that
        // product's type and not Decimal_Cantidad, which is for the product on the form.
        g->Asigna_Numero(4, f, fila.value(4), fila.value(2).toInt());
    }
}

// ---------------------------------------------------------------------------------------------
// The subcodes: a free list when a level is free text, otherwise the matrix of the level values

struct conPRODUCTO::Nivel {
    QString tipo;   // L free text, C colour of the brand, V value of a value type
    QString valor;  // the value type of a V level
};

// Takes away the columns and rows and also the row headers and the corner caption, which
// SCOD_VALOR sets for a type with a single level.
void conPRODUCTO::Vacia_SCOD()
{
    Grid* g = d->SCOD;
    g->Asigna_MaxCols(0);
    g->Asigna_MaxRows(0);
    g->Muestra_Encabezados_Fila(false);
    g->Asigna_Texto(0, 0, QString());
}

// Chooses how the subcodes are shown. Kinds other than "CO" leave the grid empty. One free-text
// level among the five is enough for the plain list, since free text has no fixed set of values to
// build a matrix from.
void conPRODUCTO::Define_SCod()
{
    Vacia_SCOD();
    if (d->descripciones.value(QStringLiteral("CODIGO_TIPO_SUBCODIGO"))->property("Tag").toString() != QLatin1String("CO")) return;
    Agrega_SQL(QStringLiteral("Select 1 From IN_TIPO_SUBCODIGO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_TIPO_SUBCODIGO = ") + Convierte_Texto_SQL(d->campo("CODIGO_TIPO_SUBCODIGO")->text()));
    if (Existen_Registros(QStringLiteral("   And (TPO_NIVEL1 = 'L' Or TPO_NIVEL2 = 'L' Or TPO_NIVEL3 = 'L' Or TPO_NIVEL4 = 'L' "
                                         "Or TPO_NIVEL5 = 'L')")))
        SCOD_LIBRE();
    else SCOD_VALOR();
}

// Returns false when the subcode type does not exist. A type whose first level is blank returns
// true with an empty list, so a caller that needs at least one level must test for that too.
bool conPRODUCTO::Lee_Niveles(QList<Nivel>& niveles)
{
    niveles.clear();
    Agrega_SQL(QStringLiteral("Select TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, TPO_NIVEL3, NIVEL3, TPO_NIVEL4, NIVEL4, TPO_NIVEL5, NIVEL5"));
    Agrega_SQL(QStringLiteral("  From IN_TIPO_SUBCODIGO Where CODIGO_EMPRESA = ") + Literal_Empresa());
    const QList<QStringList> filas = Lee_Filas(QStringLiteral("   And CODIGO_TIPO_SUBCODIGO = ")
                                               + Convierte_Texto_SQL(d->campo("CODIGO_TIPO_SUBCODIGO")->text()));
    if (filas.isEmpty()) return false;
    // The levels in use run from the first; the first one unused ends them.
    for (int n = 0; n < 5; ++n) {
        // The fields come in pairs, so level n, counted from 0, has its type at 2n and its value
        // type at 2n + 1. The types C, V, blank, V give two levels: the fourth is not reached.
        const QString tipo = filas.first().value(2 * n).trimmed();
        if (tipo.isEmpty()) break;
        niveles << Nivel{tipo, filas.first().value(2 * n + 1).trimmed()};
    }
    return true;
}

// Free text and colour have fixed titles; any other level costs a query for the title of its value
// type.
QString conPRODUCTO::Titulo_Nivel(const Nivel& nivel)
{
    if (nivel.tipo == QLatin1String("L")) return QStringLiteral("Libre");
    if (nivel.tipo == QLatin1String("C")) return QStringLiteral("Color");
    return Obtiene_Valor(QStringLiteral("Select TITULO_VALOR From IN_TIPO_VALOR Where CODIGO_EMPRESA = ") + Literal_Empresa()
                         + QStringLiteral(" And CODIGO_TIPO_VALOR = ") + Convierte_Texto_SQL(nivel.valor));
}

// Collects the active entries of a level as pairs of code and description. It returns false just
// when a colour level finds no brand on the product. An empty list with true means that the level
// has no active entries or is of another type.
bool conPRODUCTO::ID_VALOR_COL(const Nivel& nivel, QList<QStringList>& entradas)
{
    entradas.clear();
    if (nivel.tipo == QLatin1String("C")) {
        QLineEdit* marca = d->campo("CODIGO_MARCA");
        if (marca->text().isEmpty()) {
            Muestra_Error(QStringLiteral("Se detectó que los subcódigos necesitan utilizar los colores de las marcas y ud. no ha "
                                         "definido que marca es el producto. DEFINALA E INTENTE NUEVAMENTE"));
            // Changing the tab emits currentChanged, so Producto_Click runs within this call and
            // may load the first tab before the subcode code goes on.
            d->Producto->setCurrentIndex(Existencia);
            if (marca->isEnabled()) marca->setFocus();
            return false;
        }
        Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_COLOR), DESCRIPCION_CORTA_COLOR From IN_MARCA_COLOR"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_MARCA = ") + Convierte_Texto_SQL(marca->text()));
        entradas = Lee_Filas(QStringLiteral("   And ESTADO_COLOR = 'A' Order By CODIGO_COLOR"));
    } else if (nivel.tipo == QLatin1String("V")) {
        Agrega_SQL(QStringLiteral("Select Rtrim(VALOR_SUBCODIGO), DESCRIPCION_VALOR From IN_VALOR_SUBCODIGO"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_TIPO_VALOR = ") + Convierte_Texto_SQL(nivel.valor));
        // Sorted by the sequence set for the values and not by code. The columns and rows of the
        // matrix take their order from this list.
        entradas = Lee_Filas(QStringLiteral("   And ESTADO_VALOR = 'A' Order By SECUENCIA_VALOR"));
    }
    return true;
}

// Shows one row per subcode with one column per level and a last one for the state. Levels that
// are not free text become lists, so the cell can show a description for its code.
void conPRODUCTO::SCOD_LIBRE()
{
    Grid* g = d->SCOD;
    QList<Nivel> niveles;
    if (Lee_Niveles(niveles)) {
        Total_Columnas_Grid = 0;
        for (const Nivel& nivel : std::as_const(niveles))
            Define_Columna_Grid(Titulo_Nivel(nivel), QStringLiteral("16.5"), false,
                                nivel.tipo == QLatin1String("L") ? QStringLiteral("T") : QStringLiteral("C"), false, QStringLiteral("5"),
                                QStringLiteral("0"), false, true, QString(), QStringLiteral("1"), false, false, 0, false);
        Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("9.5"), false, QStringLiteral("C"), false, QStringLiteral("15"),
                            QStringLiteral("0"), false, true, QString(), QString(), false, false, 0, false);
        Configura_Grid(g, Forma, false, false, true, true, false, false, true, 0);
        // The loop stops before the last column, which is the state and has no level; column c
        // belongs to level c - 1.
        for (int c = 1; c < g->MaxCols(); ++c) {
            const Nivel& nivel = niveles.at(c - 1);
            if (nivel.tipo == QLatin1String("L")) continue;
            QList<QStringList> entradas;
            if (!ID_VALOR_COL(nivel, entradas)) {
                g->Asigna_MaxRows(0);
                return;
            }
            if (entradas.isEmpty()) continue;
            // The list under construction is shared, so it is emptied before each column.
            // Otherwise the entries of the level before would be offered as well.
            Limpia_Lista_Combo();
            for (const QStringList& e : std::as_const(entradas)) Agrega_Item_Combo(e.value(0), e.value(1));
            Asigna_Lista_Combo(g, c, true, 0, false);
        }
        Limpia_Lista_Combo();
        Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
        Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactivo"));
        Asigna_Lista_Combo(g, g->MaxCols(), true, 0, false);
    }
    g->Asigna_MaxRows(0);
    // When the type was not found this passes 0 levels over a grid without columns, and
    // LeeSCOD_Libre returns at once.
    LeeSCOD_Libre(static_cast<int>(niveles.size()));
}

void conPRODUCTO::LeeSCOD_Libre(int niveles)
{
    Grid* g = d->SCOD;
    if (g->MaxCols() == 0) return;
    // A value level sorts by its value's sequence; a free or colour level by its own code.
    QStringList campos;
    // Each level adds two fields, its code and a sort key, which is why the order below uses the
    // even positions 2 to 10. The sequence is padded to five characters so that text sorts like
    // numbers: "    3" comes before "   12", while unpadded "12" would come before "3". Without a
    // sequence the key is the start of the code itself.
    for (int n = 1; n <= 5; ++n)
        campos << QStringLiteral("Rtrim(PS.SUBCODIGO_N%1), coalesce((Select lpad(VS.SECUENCIA_VALOR::text, 5)"
                                 " From IN_VALOR_SUBCODIGO VS, IN_PRODUCTO P, IN_TIPO_SUBCODIGO TS"
                                 " Where VS.CODIGO_EMPRESA = PS.CODIGO_EMPRESA And VS.VALOR_SUBCODIGO = PS.SUBCODIGO_N%1"
                                 " And VS.CODIGO_EMPRESA = P.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = PS.CODIGO_PRODUCTO"
                                 " And P.CODIGO_EMPRESA = TS.CODIGO_EMPRESA And P.CODIGO_TIPO_SUBCODIGO = TS.CODIGO_TIPO_SUBCODIGO"
                                 " And TS.NIVEL%1 = VS.CODIGO_TIPO_VALOR), left(Rtrim(PS.SUBCODIGO_N%1), 5))")
                      .arg(n);
    Agrega_SQL(QStringLiteral("Select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(", PS.ESTADO_SUBCODIGO"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_SUBCODIGO PS Where PS.CODIGO_EMPRESA = ") + Literal_Empresa());
    const QList<QStringList> filas = Lee_Filas(QStringLiteral("   And PS.CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto())
                                               + QStringLiteral(" Order By 2, 4, 6, 8, 10"));
    for (const QStringList& fila : filas) {
        Agrega_Fila(g, true);
        const int f = g->MaxRows();
        int col = 1;
        bool completa = true;
        // The code of level n, counted from 0, is at field 2n, because the sort keys lie in
        // between. An empty code leaves its cell blank, but the column still moves on.
        for (int n = 0; n < 5 && completa && col <= niveles; ++n) {
            const QString codigo = fila.value(2 * n);
            if (!codigo.isEmpty()) {
                Selecciona_Combo_Celda(g, codigo, col, f);
                // A list code that is no longer among the level's active entries ends the row there.
                completa = !g->Celda_Texto(col, f).isEmpty();
            }
            ++col;
        }
        // Field 10 is the state, after the five pairs. A row that was cut short shows none.
        if (completa) Selecciona_Combo_Celda(g, fila.value(10).trimmed(), g->MaxCols(), f);
    }
}

// Builds the matrix. With three levels, say size, colour and width, columns 1 and 2 hold the sizes
// and colours, the widths are check-box columns, and each row is one combination of size and
// colour.
void conPRODUCTO::SCOD_VALOR()
{
    Grid* g = d->SCOD;
    QList<Nivel> niveles;
    if (!Lee_Niveles(niveles) || niveles.isEmpty()) return;
    const int n = static_cast<int>(niveles.size());
    Total_Columnas_Grid = 0;
    // The levels before the last become fixed caption columns; with a single level this adds none.
    for (int k = 1; k < n; ++k)
        Define_Columna_Grid(Titulo_Nivel(niveles.at(k - 1)), QStringLiteral("15.5"), false, QStringLiteral("L"), false, QStringLiteral("3D"),
                            QStringLiteral("0"), false, true, QString(), QString(), false, false, 0, false);
    // The last level's active entries are the check-box columns.
    if (Total_Columnas_Grid > 0)
        Cambia_Titulo_Columna(Total_Columnas_Grid, QString(), QStringLiteral(" | ") + Titulo_Nivel(niveles.at(n - 1)) + QStringLiteral(" -->"));
    QList<QStringList> entradas;
    if (ID_VALOR_COL(niveles.at(n - 1), entradas)) {
        // With three levels two caption columns exist by now, so the boxes start at column 3. It
        // must be noted before the loop goes on to advance the counter.
        d->Primera_Columna_Valor = Total_Columnas_Grid + 1;
        for (const QStringList& e : std::as_const(entradas))
            Define_Columna_Grid(e.value(0).trimmed(), QStringLiteral("6"), false, QStringLiteral("K"), false, QStringLiteral("1"),
                                QStringLiteral("0"), false, true, QStringLiteral("2"), QString(), false, false, 0, false);
    }
    Configura_Grid(g, Forma, false, false, false, false, false, false, true, 0);
    g->Asigna_MaxRows(0);
    if (d->Primera_Columna_Valor >= 1 && d->Primera_Columna_Valor <= g->MaxCols()) {
        const QPixmap inactivo = Imagen_Inactivo();
        // The check-box block is light grey; an inactive subcode shows the picture.
        g->Cambia_Formato({d->Primera_Columna_Valor, -1, -1, -1}, [&inactivo](Formato_Celda& f) {
            f.fondo = QColor(192, 192, 192);
            // LeeSCOD_Valor writes 2 into the box of a subcode whose state is not "A", and that
            // third state is drawn with this picture.
            f.imagen_tercer_estado = inactivo;
        });
    }
    // A single level has no caption columns, so the level's title goes to the corner above the row
    // headers and one row holds all the boxes.
    if (n == 1) {
        g->Muestra_Encabezados_Fila(true);
        g->Asigna_Texto(0, 0, Titulo_Nivel(niveles.first()) + QStringLiteral(" -->"));
        g->Asigna_Ancho_Columna(0, 15);
        g->Asigna_MaxRows(1);
        g->Asigna_Texto(0, 1, QString());
    }
    // The levels must be taken from the first to the last but one, since each call multiplies the
    // rows left by the one before: 3 sizes and 4 colours give 3 and then 12 rows.
    for (int k = 1; k < n; ++k) {
        if (!ID_VALOR_COL(niveles.at(k - 1), entradas)) return;
        Llena_Lineas(k, entradas);
    }
    LeeSCOD_Valor(n);
}

// Adds one level to the rows of the matrix. A level without entries leaves the rows as they are.
void conPRODUCTO::Llena_Lineas(int columna, const QList<QStringList>& entradas)
{
    if (entradas.isEmpty()) return;
    Grid* g = d->SCOD;
    // The code comes before a colon because LlaveCol and Posiciona later read it back with
    // Codigo_Texto_Celda.
    auto texto = [](const QStringList& e) -> QString { return e.value(0).trimmed() + QLatin1Char(':') + e.value(1).trimmed(); };
    if (g->MaxRows() == 0) {
        for (const QStringList& e : entradas) {
            g->Asigna_MaxRows(g->MaxRows() + 1);
            g->Asigna_Texto(columna, g->MaxRows(), texto(e));
        }
        return;
    }
    // Each row so far becomes a group of one row per entry; its earlier cells stay on the first.
    for (int f = 1; f <= g->MaxRows(); ++f) {
        // Take rows S and M and entries R and B. Row 1 gets R, a new row 2 gets B, and f moves on
        // with it, so the next turn lands on M, now in row 3, with its B in row 4. Without moving
        // f over the inserted rows, the loop would expand them again.
        g->Asigna_Texto(columna, f, texto(entradas.first()));
        for (qsizetype e = 1; e < entradas.size(); ++e) {
            g->Inserta_Fila(++f);
            g->Asigna_Texto(columna, f, texto(entradas.at(e)));
        }
    }
}

// Finds the code that applies to a row in a caption column. A group's code stands just on its
// first row, so the search goes upwards: a blank cell under "S:Small" gives "S". If there is none
// up to row 1 the result is empty.
QString conPRODUCTO::LlaveCol(int columna, int fila) const
{
    for (int f = fila; f >= 1; --f) {
        const QString codigo = Codigo_Texto_Celda(d->SCOD, columna, f).trimmed();
        if (!codigo.isEmpty()) return codigo;
    }
    return {};
}

// Moves fila to the next row below it that has the code in the column. It steps before it tests,
// so a call with the last result goes on from there, and 0 starts at the first row. MaxRows() + 1
// means that there is no further row.
void conPRODUCTO::Posiciona(int columna, const QString& codigo, int& fila) const
{
    do {
        ++fila;
    } while (fila <= d->SCOD->MaxRows() && Codigo_Texto_Celda(d->SCOD, columna, fila).trimmed() != codigo);
}

// Ticks the box of each subcode the product has: 1 for an active one and 2 for any other state. A
// box left untouched is a combination without a subcode.
void conPRODUCTO::LeeSCOD_Valor(int niveles)
{
    Grid* g = d->SCOD;
    Agrega_SQL(QStringLiteral("Select Rtrim(SUBCODIGO_N1), Rtrim(SUBCODIGO_N2), Rtrim(SUBCODIGO_N3), Rtrim(SUBCODIGO_N4), "
                              "Rtrim(SUBCODIGO_N5), ESTADO_SUBCODIGO"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_SUBCODIGO Where CODIGO_EMPRESA = ") + Literal_Empresa());
    const QList<QStringList> subcodigos =
        Lee_Filas(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto())
                  + QStringLiteral(" Order By SUBCODIGO_N1, SUBCODIGO_N2, SUBCODIGO_N3, SUBCODIGO_N4, SUBCODIGO_N5"));
    for (const QStringList& s : subcodigos) {
        const int marca = s.value(5).trimmed() == QLatin1String("A") ? 1 : 2;
        if (niveles == 1) {
            // With one level the codes are the column titles themselves and the single row 1 takes
            // the marks.
            for (int c = 1; c <= g->MaxCols(); ++c)
                if (g->MaxRows() >= 1 && g->Celda_Texto(c, 0).trimmed() == s.value(0)) g->Asigna_Valor_Casilla(c, 1, marca);
            continue;
        }
        // The matrix has niveles - 1 caption columns, so the boxes cannot start before column
        // niveles. A smaller value, such as the initial 0, means that there is no block to mark.
        if (d->Primera_Columna_Valor < niveles) continue;
        const int k = niveles - 1;
        // For subcode M, B, 10 over the rows S/R, S/B, M/R, M/B, the first B found is row 2. There
        // LlaveCol gives S for column 1, which is not M, so the search goes on to row 4, where
        // both agree, and the box under title 10 is marked.
        for (int fila = 0; fila <= g->MaxRows();) {
            Posiciona(k, s.value(k - 1), fila);
            if (fila > g->MaxRows()) break;
            bool coincide = true;
            for (int c = k; c >= 1 && coincide; --c) coincide = LlaveCol(c, fila) == s.value(c - 1);
            if (!coincide) continue;
            int columna = 0;
            for (int c = d->Primera_Columna_Valor; c <= g->MaxCols() && columna == 0; ++c)
                if (g->Celda_Texto(c, 0).trimmed() == s.value(niveles - 1)) columna = c;
            // The value of the last level is no longer among the active columns, so the subcode
            // gets no mark.
            if (columna == 0) continue;
            g->Asigna_Valor_Casilla(columna, fila, marca);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The suppliers, one column each

void conPRODUCTO::Lee_Tab3()
{
    if (d->Tab_Leido[Proveedor]) return;
    LeeProdProv();
    d->Tab_Leido[Proveedor] = true;
}

// Rebuilds the supplier columns. Column 1 holds the captions and is the one that stays.
void conPRODUCTO::LeeProdProv()
{
    Grid* g = d->PRODPROV;
    g->Asigna_MaxCols(1);
    Agrega_SQL(QStringLiteral("Select CODIGO_PROVEEDOR"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_PROVEEDOR"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    // The codes are gathered first, because NuevaCol runs queries of its own for each supplier.
    QStringList proveedores;
    for (const QStringList& fila : Lee_Filas(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(d->producto())))
        proveedores << fila.value(0);
    for (const QString& proveedor : std::as_const(proveedores)) {
        // NuevaCol sets this to false when it finds no data, so each supplier starts again from
        // true.
        bool leer = true;
        NuevaCol(proveedor, leer);
    }
    // The lock comes last because NuevaCol replaces the format of the cells it adds.
    Bloquea_Grid(g, true, QString(), QString());
}

// Adds one supplier as a column at the right: the code in the header, the short name in row 1 and
// the purchase conditions below. With leer false on entry the conditions are not read; on return
// it is false as well if they were not found.
void conPRODUCTO::NuevaCol(const QString& proveedor, bool& leer)
{
    Grid* g = d->PRODPROV;
    const QString descripcion =
        Obtiene_Valor(QStringLiteral("Select DESCRIPCION_CORTA_PROVEEDOR From GN_PROVEEDOR Where CODIGO_EMPRESA = ") + Literal_Empresa()
                      + QStringLiteral(" And CODIGO_PROVEEDOR = ") + Convierte_Numero_SQL(proveedor));
    QStringList valores;
    if (leer) {
        Agrega_SQL(QStringLiteral("Select MINIMO_COMPRA, MULTIPLO_COMPRA, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR"));
        Agrega_SQL(QStringLiteral("     , Case TPO_TIEMPO_ENTREGA When 'D' Then 'Días' When 'M' Then 'Meses' Else 'Años' End"));
        Agrega_SQL(QStringLiteral("     , TIEMPO_ENTREGA, FECHA_ULTIMA_COMPRA"));
        Agrega_SQL(QStringLiteral("     , Case RELACION_VIGENTE When 0 Then 'No vigente' Else 'Vigente' End"));
        Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_PROVEEDOR"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO  = ") + Convierte_Texto_SQL(d->producto()));
        if (Abre_Consulta(QStringLiteral("   And CODIGO_PROVEEDOR = ") + Convierte_Texto_SQL(proveedor)) && !Resultado_BD().Fin()) {
            // A missing last purchase shows empty, never as today.
            for (int campo = 1; campo <= 8; ++campo) valores << Formatea_Campo(campo, campo != 7);
        } else {
            leer = false;
        }
    }
    const int col = g->MaxCols() + 1;
    g->Asigna_MaxCols(col);
    g->Asigna_Col(col);
    g->Asigna_Texto(col, 0, proveedor);
    // A date format that begins with D, in either case, puts the day first in the date cell.
    const bool dia_primero = Formato_Fecha.startsWith(QLatin1Char('D'), Qt::CaseInsensitive);
    const int decimales = d->Decimal_Cantidad;
    // Each cell starts from an empty format before its own settings go in, so nothing from the
    // column's defaults is carried along.
    auto tipo = [g, col](int fila, auto&& cambia) {
        g->Cambia_Formato(Bloque::Celda(col, fila), [&cambia](Formato_Celda& f) {
            f = Formato_Celda{};
            cambia(f);
        });
    };
    auto numero = [](int digitos, int decimales_celda, const char* maximo) {
        // The result is kept and run after numero has returned, so it must hold copies of the
        // arguments and not references to them.
        return [=](Formato_Celda& f) {
            f.tipo = Celda_Numero;
            f.digitos = digitos;
            f.decimales = decimales_celda;
            f.minimo = QStringLiteral("0");
            f.maximo = QLatin1String(maximo);
        };
    };
    auto texto = [](int largo) {
        return [=](Formato_Celda& f) {
            f.tipo = Celda_Edicion;
            f.largo_maximo = largo;
        };
    };
    tipo(1, [](Formato_Celda& f) { f.tipo = Celda_Estatica; });
    // The minimum and the multiple are quantities of this product and take its decimals; the
    // delivery time in row 7 is a whole number up to 99.
    tipo(2, numero(10, decimales, "9999999999"));
    tipo(3, numero(10, decimales, "9999999999"));
    tipo(4, texto(30));
    tipo(5, texto(30));
    tipo(6, texto(6));
    tipo(7, numero(2, 0, "99"));
    tipo(8, [dia_primero](Formato_Celda& f) {
        f.tipo = Celda_Fecha;
        f.dia_primero = dia_primero;
    });
    tipo(9, texto(11));
    g->Asigna_Texto(col, 1, descripcion);
    // Field 1 goes to row 2, below the name, and field 8 to row 9. When no conditions were read
    // the list is empty and the column shows just the code and the name.
    for (int campo = 1; campo <= valores.size(); ++campo) g->Asigna_Texto(col, campo + 1, valores.at(campo - 1));
    // The width is stored by column number and not by supplier: the first supplier is in column 2
    // and uses Columna2. Without a stored width the column gets 9.5.
    g->Asigna_Ancho_Columna(col, Lee_Configuracion(Forma + QStringLiteral("_PP"), QStringLiteral("Columna") + QString::number(col),
                                                   QStringLiteral("9.5"))
                                     .toDouble());
}

// ---------------------------------------------------------------------------------------------
// The picture

void conPRODUCTO::Lee_Tab4()
{
    if (d->Tab_Leido[Imagen]) return;
    // The viewer gets the table and the condition that picks this product's picture within the
    // company.
    d->imagen->Carga(QStringLiteral("IN_PRODUCTO_IMAGEN"), QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa()
                                                               + QStringLiteral(" And CODIGO_PRODUCTO = ")
                                                               + Convierte_Texto_SQL(d->producto()));
    d->Tab_Leido[Imagen] = true;
}
