/*
 * Builds the parameters editor, a form of four tabs that edits one row per company in each of four
 * tables (GN_PARAMETRO, IN_PARAMETRO, TMP_PARAMETRO and FA_PARAMETRO). The constructor creates the
 * controls once. Refresh_data then refills the lists that depend on the company and has Leer_Param
 * put the stored values into the controls. A change in a code box looks up its description, and
 * Graba treats an empty description as an unknown code when it validates. Graba writes the four
 * rows in one transaction, while cmdAplicar_Click writes just the working period to two of them.
 * The tables of constants, the widget arrays and the tab numbers are tied together by position, so
 * they have to change together.
 */
#include "general/manPARAMETRO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/AnchoEntrada.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisCLIENTE.h"
#include "general/lisPROVEEDOR.h"
#include "general/lisTIPOINGRESOCOSTO.h"
#include "general/lisTIPOMOVPROD.h"
#include "general/lisVENDEDOR.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What a code field names, which decides its description lookup and its pick list.
enum class Tipo_Codigo { Movimiento, Ingreso, Proveedor, Vendedor, Cliente };

// One code field as the constructor builds it. campo is both the box's object name and the key
// that Privado::Codigo searches by, and descripcion is the object name of the label showing the
// description. tipo picks the query in Busca_Descripcion and the list in CONLIS_DblClick.
struct Definicion_Codigo {
    const char* campo;
    int pestana;
    const char* etiqueta;
    const char* descripcion;
    Tipo_Codigo tipo;
    // Longest code accepted, in characters; Caja also derives the box's width from it.
    int largo;
};

// The code fields by the index of their list image. The supplier field takes a whole supplier
// code (a number of up to ten digits), which is longer than the other codes.
const Definicion_Codigo Codigos[] = {
    {"TMOV_SAL_TRASLADO", 1, "Salida :", "desTMOV_SAL_TRASLADO", Tipo_Codigo::Movimiento, 5},
    {"TMOV_ENT_TRASLADO", 1, "Entrada :", "desTMOV_ENT_TRASLADO", Tipo_Codigo::Movimiento, 5},
    {"TMOV_SAL_TOMA_FISICA", 1, "Salida :", "desTMOV_SAL_TOMA_FISICA", Tipo_Codigo::Movimiento, 5},
    {"TMOV_ENT_TOMA_FISICA", 1, "Entrada :", "desTMOV_ENT_TOMA_FISICA", Tipo_Codigo::Movimiento, 5},
    {"TMOV_INGRESO", 1, "Ingreso :", "desTMOV_INGRESO", Tipo_Codigo::Movimiento, 5},
    {"TMOV_INGRESO_BONO", 1, "Bonificación :", "desTMOV_INGRESO_BONO", Tipo_Codigo::Movimiento, 5},
    {"SAL_VTA", 2, "Tipo de movimiento para salidas por resumen diario de ventas :", "desSAL_VTA",
     Tipo_Codigo::Movimiento, 5},
    {"TMOV_SAL_FACT", 3, "Mov. de inventario en SALIDA por factura :", "desTMOV_SAL_FACT", Tipo_Codigo::Movimiento, 5},
    {"TMOV_ENT_ANUL_FACT", 3, "Mov. de inventario en ENTRADA por anulación:", "desTMOV_ENT_ANUL_FACT",
     Tipo_Codigo::Movimiento, 5},
    {"TMOV_ENT_DEVOL", 3, "Mov. de inventario en ENTRADA por devolución:", "desTMOV_ENT_DEVOL", Tipo_Codigo::Movimiento, 5},
    {"TIPO_INGRESO_DEVOL", 3, "Tipo ingreso con costo por devolución :", "desTIPO_INGRESO_DEVOL", Tipo_Codigo::Ingreso, 5},
    {"PROV_INGRESO_DEVOL", 3, "Proveedor en ingreso con costo por devolución :", "desPROV_INGRESO_DEVOL",
     Tipo_Codigo::Proveedor, 10},
    {"CODIGO_VENDEDOR", 2, "Vendedor a sugerir en registro de ventas (Información estadística) :", "desVENDEDOR",
     Tipo_Codigo::Vendedor, 5},
    {"CODIGO_CLIENTE", 2, "Cliente para estadísticas :", "desCLIENTE", Tipo_Codigo::Cliente, 10},
};
// Sizes the parallel arrays in Privado, so a row added to Codigos gets its slots there without
// further change. The field still has to be placed on a tab, because the box is created by the
// constructor's codigo(...) call for that index.
constexpr int Total_Codigos = static_cast<int>(std::size(Codigos));
// These two are positions in Codigos and must follow it: row 12 is CODIGO_VENDEDOR and row 13 is
// CODIGO_CLIENTE. A row inserted above them shifts both, and also the bare indices 0 to 11 that
// the constructor uses.
constexpr int Indice_Vendedor = 12;
constexpr int Indice_Cliente = 13;

// Shared by the inventory and the invoicing period, which have a label each, so the two tooltips
// stay the same.
const char* const Ayuda_Mes = "Limita que la fecha del movimiento esté en el mes especificado; Blanco=No limita";
const char* const Ayuda_Holgura =
    "Cantidad de días permitidos antes y después del mes de trabajo para registro de movimientos; Cero (0) =Ninguno";

// The help images by index: the label they sit on and their tooltip.
const std::pair<const char*, const char*> Ayudas[] = {
    {"lblCANT_BASE_DE_PRECIO",
     "Si es en función de cantidad vendida deberá definir rango de cantidades en cada nivel de precio"},
    {"lblDEDUCE_PRECIO_UM", "Si deduce los precios, utiliza factores de conversión para encontrar el precio no existente"},
    {"lblSUGIERE_COMPRA_DIARIO",
     "Si la ejecución es diaria, en cada conexión evalua la información (Podria reducir el rendimiento)"},
    {"lblMES_TRABAJO", Ayuda_Mes},
    {"lblHOLGURA_TRABAJO", Ayuda_Holgura},
    {"lblMONEDA_BASE", "Moneda que expresa valor del Inventario, Contabilidad, etc. usualmente es la del pais"},
    {"lblMONEDA_DOLAR",
     "Moneda a la cual serán convertidos los valores en moneda base, usualmente una moneda más estable (Ej. Dólar, "
     "Euro, etc.)"},
    {"lblHOLGURA_TRABAJO_FAC", Ayuda_Holgura},
    {"lblMES_TRABAJO_FAC", Ayuda_Mes},
    {"lblPORCENTAJE_DEVOLUCION",
     "Indica el máximo porcentaje que podrá ser reconocido al cliente sobre el valor del producto al registrar "
     "devoluciones"},
};

// Shared by Graba and cmdAplicar_Click, which apply the same limits to different boxes.
const QString Mensaje_Mes = QStringLiteral("El mes de trabajo debe ser un número del 1 al 12");
const QString Mensaje_Anio = QStringLiteral("El año de trabajo debe ser un número de cuatro dígitos");

// Turns the chosen entry into an SQL literal. The lists hold entries written as code, colon and
// text, such as "S: Si", and the code part is what the tables store. Leer_Param goes the other way
// with Selecciona_Codigo.
QString Valor_Combo(QComboBox* combo)
{
    const QString codigo = Extrae_Codigo(combo).trimmed();
    return Convierte_Texto_SQL(codigo);
}

// A box of blanks is as empty as an empty one: Null.
QString Valor_Texto(const QLineEdit* caja)
{
    return Convierte_Texto_SQL(caja->text().trimmed().isEmpty() ? QString() : caja->text());
}

// The text is passed as typed, without a range check; Graba and cmdAplicar_Click check the month,
// the year and the percentage before they get here.
QString Valor_Numero(const QLineEdit* caja) { return Convierte_Numero_SQL(caja->text()); }

// The stored form of a check box is S or N. Leer_Param tests for S, so the two must keep the same
// letters.
QString Valor_Marca(const QCheckBox* marca) { return Convierte_Texto_SQL(marca->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); }

// A whole number in [minimo, maximo]; blank passes (it is written as Null).
bool En_Rango(const QString& texto, int minimo, int maximo)
{
    // Blank is accepted here because a working period is optional. Where a value is compulsory,
    // the caller has to test for blank itself.
    if (texto.trimmed().isEmpty()) return true;
    bool ok = false;
    // toInt clears ok for text that is not a whole number and for one too large for an int, so
    // both count as out of range. With limits 1 and 12, "12" passes, while "13", "0" and "1a"
    // fail.
    const int valor = texto.trimmed().toInt(&ok);
    return ok && valor >= minimo && valor <= maximo;
}

// Twelve pixels square, the fixed size given to the image labels that show it.
QPixmap Dibujo(QStyle::StandardPixmap dibujo) { return QApplication::style()->standardIcon(dibujo).pixmap(12, 12); }

}  // namespace

// The form's widgets, kept out of the header. The pointers do not own anything: each widget
// belongs to its Qt parent and goes with the form. They are null until the constructor fills them.
struct manPARAMETRO::Privado {
    // Tab 0
    QComboBox* MONEDA_BASE = nullptr;
    QComboBox* MONEDA_DOLAR = nullptr;
    // The three GEN_ boxes have no column behind them: Leer_Param does not fill them and Graba
    // does not save them. They are just the input of cmdAplicar_Click.
    QLineEdit* GEN_MES = nullptr;
    QLineEdit* GEN_ANIO = nullptr;
    QLineEdit* GEN_HOLGURA = nullptr;
    QPushButton* cmdAplicar = nullptr;
    // Tab 1
    QComboBox* CODIGO_UTILIZA = nullptr;
    QComboBox* INFORMACION_CONTABLE = nullptr;
    QLineEdit* UNIDAD_MEDIDA_ST = nullptr;
    QComboBox* CANT_BASE_DE_PRECIO = nullptr;
    QComboBox* DEDUCE_PRECIO_UM = nullptr;
    QComboBox* SUGIERE_COMPRA_DIARIO = nullptr;
    QComboBox* EXISTENCIA_TF = nullptr;
    QCheckBox* PERMITE_COSTO_CERO = nullptr;
    // Inventory's own period. MODULO_Click keeps these three boxes enabled on tab 1 and disabled
    // on the others.
    QLineEdit* MES_TRABAJO = nullptr;
    QLineEdit* ANIO_TRABAJO = nullptr;
    QLineEdit* HOLGURA_TRABAJO = nullptr;
    // Tab 3
    QComboBox* IMPUESTO_IVA = nullptr;
    QComboBox* DESPACHO_AUTOMATICO = nullptr;
    QComboBox* INFORMACION_CONTABLE_FA = nullptr;
    // Invoicing's period. Its columns are called MES_TRABAJO, ANIO_TRABAJO and HOLGURA_TRABAJO
    // too, but in FA_PARAMETRO, hence the suffix on the controls.
    QLineEdit* MES_TRABAJO_FAC = nullptr;
    QLineEdit* ANIO_TRABAJO_FAC = nullptr;
    QLineEdit* HOLGURA_TRABAJO_FAC = nullptr;
    QComboBox* COSTO_A_DEVOLVER = nullptr;
    QComboBox* FACTURA_EN_DEVOLUCION = nullptr;
    QLineEdit* PORCENTAJE_DEVOLUCION = nullptr;
    QCheckBox* PORCENTAJE_OPCIONAL = nullptr;
    QComboBox* DATOS_TC_OPCIONAL = nullptr;

    // Code fields 0 to 13: the box, its label, its description and its list image.
    std::array<QLineEdit*, Total_Codigos> caja{};
    // The four arrays run parallel to Codigos: slot k of each belongs to row k. Busca_Descripcion
    // and eventFilter go from one to another by that index.
    std::array<QLabel*, Total_Codigos> lbl{};
    std::array<QLabel*, Total_Codigos> des{};
    std::array<QLabel*, Total_Codigos> CONLIS{};
    // Parallel to Ayudas, one image for each help text.
    std::array<QLabel*, std::size(Ayudas)> Tip{};
    // Each image and the label it sits on.
    std::vector<std::pair<QLabel*, QLabel*>> imagenes;


    // Finds a code box by its field name with a linear search over Codigos. An unknown name gives
    // null and callers use the result directly, so the literal they pass must match a row's campo
    // exactly.
    QLineEdit* Codigo(const char* nombre) const
    {
        // Wrapped in QLatin1String so that the characters are compared; two const char* would be
        // compared by address.
        for (int i = 0; i < Total_Codigos; ++i)
            if (QLatin1String(Codigos[i].campo) == QLatin1String(nombre)) return caja[static_cast<size_t>(i)];
        return nullptr;
    }
};

namespace {

// Makes a caption and ties it to its field, as buddy and as accessible name. The field must
// therefore exist first. The object name matters as well, since the help images find their label
// by it.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* campo)
{
    auto* lbl = new QLabel(texto, padre);
    lbl->setObjectName(nombre);
    lbl->setBuddy(campo);
    // The field is known by its caption, as the user reads it.
    QString nombre_campo = texto;
    nombre_campo.remove(QLatin1Char('&'));
    nombre_campo = nombre_campo.trimmed();
    // Captions end in " :", so the colon goes first and the second trim removes the blank before
    // it: "Días de holgura :" becomes "Días de holgura ", then "Días de holgura".
    if (nombre_campo.endsWith(QLatin1Char(':'))) nombre_campo.chop(1);
    campo->setAccessibleName(nombre_campo.trimmed());
    return lbl;
}

// Makes an empty choice list that can't be typed into; the entries come later from
// Llena_Listas_Fijas, Llena_Monedas or Llena_Impuestos.
QComboBox* Lista(QWidget* padre, const QString& nombre)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(nombre);
    combo->setEditable(false);
    // The size hint comes from the fixed length of 24 characters and not from the entries, so
    // refilling a list for another company does not shift the layout.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    return combo;
}

// Makes a text box that is limited to largo characters and wide enough to show them.
QLineEdit* Caja(QWidget* padre, const QString& nombre, int largo, bool derecha)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaxLength(largo);
    if (derecha) caja->setAlignment(Qt::AlignRight);
    // Room for one wide letter more than the limit, plus 8 pixels for the frame. If a W takes 11
    // pixels, a box of 5 characters is 11 * 6 + 8 = 74 pixels wide.
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (largo + 1) + 8);
    return caja;
}

// Label above its field.
QVBoxLayout* Par(QLabel* lbl, QWidget* campo)
{
    auto* capa = new QVBoxLayout;
    capa->setSpacing(1);
    capa->addWidget(lbl);
    capa->addWidget(campo);
    return capa;
}

}  // namespace

// Builds the four tabs, then adds what needs them complete: the number rules, the help images, the
// fixed choices, the buttons and the key preview. No company data is read here; that is left to
// Define_campos and Refresh_data.
manPARAMETRO::manPARAMETRO(QWidget* parent) : FormaEditor(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("manPARAMETRO"));
    setWindowTitle(QStringLiteral("Parámetros del sistema"));
    // The form deletes itself when it closes, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    MODULO = new QTabWidget(this);
    MODULO->setObjectName(QStringLiteral("MODULO"));
    MODULO->setMinimumSize(Pixeles(8055), Pixeles(4605));

    // Tab 0 "General".
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("General"));
    {
        d->MONEDA_BASE = Lista(general, QStringLiteral("MONEDA_BASE"));
        d->MONEDA_DOLAR = Lista(general, QStringLiteral("MONEDA_DOLAR"));
        auto* marco = new QGroupBox(QStringLiteral("Tiempo activo para todos los módulos"), general);
        marco->setObjectName(QStringLiteral("fraGENERAL"));
        d->GEN_MES = Caja(marco, QStringLiteral("GEN_MES"), 2, true);
        d->GEN_ANIO = Caja(marco, QStringLiteral("GEN_ANIO"), 4, true);
        d->GEN_HOLGURA = Caja(marco, QStringLiteral("GEN_HOLGURA"), 4, true);
        Configura_Digitos(d->GEN_MES, false, true);
        Configura_Digitos(d->GEN_ANIO, true, false);
        Configura_Digitos(d->GEN_HOLGURA, true, false);
        d->cmdAplicar = new QPushButton(QStringLiteral("-->"), marco);
        d->cmdAplicar->setObjectName(QStringLiteral("cmdAplicar"));
        d->cmdAplicar->setToolTip(QStringLiteral("Aplicar vigencia a todos los módulos"));
        // In a dialog an auto-default button can be set off by Enter. This one writes to two
        // modules, so it has to be pressed on purpose.
        d->cmdAplicar->setAutoDefault(false);
        connect(d->cmdAplicar, &QPushButton::clicked, this, [this] { cmdAplicar_Click(); });

        auto* periodo = new QHBoxLayout(marco);
        auto* mes_anio = new QHBoxLayout;
        mes_anio->addWidget(d->GEN_MES);
        mes_anio->addWidget(d->GEN_ANIO);
        auto* col1 = new QVBoxLayout;
        // Etiqueta gives GEN_MES its accessible name, which is copied to the year box a few lines
        // down. The label has to be made before that copy.
        col1->addWidget(Etiqueta(marco, QStringLiteral("lblGEN_MES"), QStringLiteral("Mes y año de trabajo :"), d->GEN_MES));
        col1->addLayout(mes_anio);
        // The year shares the month's caption.
        d->GEN_ANIO->setAccessibleName(d->GEN_MES->accessibleName());
        periodo->addLayout(col1);
        periodo->addLayout(Par(Etiqueta(marco, QStringLiteral("lblGEN_HOLGURA"), QStringLiteral("Días de holgura :"),
                                        d->GEN_HOLGURA),
                               d->GEN_HOLGURA));
        periodo->addWidget(d->cmdAplicar, 0, Qt::AlignBottom);
        periodo->addStretch();

        auto* capa = new QVBoxLayout(general);
        capa->addLayout(Par(Etiqueta(general, QStringLiteral("lblMONEDA_BASE"), QStringLiteral("Moneda base del sistema :"),
                                     d->MONEDA_BASE),
                            d->MONEDA_BASE));
        capa->addLayout(Par(Etiqueta(general, QStringLiteral("lblMONEDA_DOLAR"), QStringLiteral("Moneda de comparación :"),
                                     d->MONEDA_DOLAR),
                            d->MONEDA_DOLAR));
        capa->addWidget(marco);
        capa->addStretch();
    }

    // A code field: its label above, its description to its right.
    auto codigo = [this](QWidget* padre, int i) {
        // The index i picks the row of Codigos, the slot in the arrays of Privado and the field
        // that the connected lambda looks up. Calling this twice with the same i would overwrite
        // the first set of pointers.
        const auto& def = Codigos[i];
        const size_t k = static_cast<size_t>(i);
        QLineEdit* caja = Caja(padre, QLatin1String(def.campo), def.largo, def.tipo == Tipo_Codigo::Cliente);
        if (def.tipo == Tipo_Codigo::Cliente || def.tipo == Tipo_Codigo::Proveedor) {
            // Client and supplier codes are whole numbers.
            Opciones_Numero o;
            o.es_largo = true;
            o.conserva_vacio = true;
            Configura_Numero(caja, o);
        } else {
            Teclea_Mayusculas(caja, true);
        }
        // The box, its description, its caption and its image all report to this form's
        // eventFilter, which opens the pick list on a double click on any of the four. F4 works
        // from the box alone.
        caja->installEventFilter(this);
        auto* des = new QLabel(padre);
        des->setObjectName(QLatin1String(def.descripcion));
        // Descriptions come from the database. As plain text they appear literally, where QLabel's
        // automatic format could take one that contains tags for rich text.
        des->setTextFormat(Qt::PlainText);
        des->setFrameShape(QFrame::Panel);
        des->setFrameShadow(QFrame::Sunken);
        des->setMinimumWidth(Pixeles(2400));
        des->installEventFilter(this);
        // Named "lbl" plus the field name, the pattern that the rows of Ayudas rely on for the
        // labels they look up.
        auto* lbl = Etiqueta(padre, QStringLiteral("lbl") + QLatin1String(def.campo), QString::fromUtf8(def.etiqueta), caja);
        lbl->installEventFilter(this);
        auto* imagen = new QLabel(padre);
        imagen->setObjectName(QStringLiteral("CONLIS"));
        imagen->setAccessibleName(QStringLiteral("CONLIS(%1)").arg(i));
        imagen->setProperty("Index", i);
        imagen->setPixmap(Dibujo(QStyle::SP_FileDialogContentsView));
        imagen->setFixedSize(12, 12);
        imagen->installEventFilter(this);
        // The slots are filled before textChanged is connected, because Busca_Descripcion reads
        // the box and writes the description through them.
        d->caja[k] = caja;
        d->lbl[k] = lbl;
        d->des[k] = des;
        d->CONLIS[k] = imagen;
        // The image is in no layout. This pair is what lets Alinea_Controles and eventFilter put
        // it back on its caption whenever the caption moves.
        d->imagenes.emplace_back(imagen, lbl);
        // Room at the label's right end for its image, so that it never covers the caption.
        lbl->setContentsMargins(0, 0, 14, 0);
        // Runs on typing and on setText alike, so a code taken from the pick list gets its
        // description with no extra call. Leer_Param blocks the signal and does the lookup itself.
        // The index is captured by value because this lambda outlives the call that made it.
        connect(caja, &QLineEdit::textChanged, this, [this, i] { Busca_Descripcion(i); });

        auto* fila = new QHBoxLayout;
        fila->addWidget(caja);
        fila->addWidget(des, 1);
        auto* capa = new QVBoxLayout;
        capa->setSpacing(1);
        capa->addWidget(lbl);
        capa->addLayout(fila);
        // The layout has no parent yet; the caller must add it to the layout of the widget passed
        // as padre.
        return capa;
    };
    auto grupo = [](QWidget* padre, const QString& nombre, const QString& titulo) {
        auto* marco = new QGroupBox(titulo, padre);
        marco->setObjectName(nombre);
        return marco;
    };

    // Tab 1 "Inventario".
    auto* inventario = new QWidget;
    inventario->setObjectName(QStringLiteral("Inventario"));
    {
        d->CODIGO_UTILIZA = Lista(inventario, QStringLiteral("CODIGO_UTILIZA"));
        d->INFORMACION_CONTABLE = Lista(inventario, QStringLiteral("INFORMACION_CONTABLE"));
        d->UNIDAD_MEDIDA_ST = Caja(inventario, QStringLiteral("UNIDAD_MEDIDA_ST"), 5, false);
        Teclea_Mayusculas(d->UNIDAD_MEDIDA_ST, true);
        d->CANT_BASE_DE_PRECIO = Lista(inventario, QStringLiteral("CANT_BASE_DE_PRECIO"));
        d->DEDUCE_PRECIO_UM = Lista(inventario, QStringLiteral("DEDUCE_PRECIO_UM"));
        d->SUGIERE_COMPRA_DIARIO = Lista(inventario, QStringLiteral("SUGIERE_COMPRA_DIARIO"));
        d->EXISTENCIA_TF = Lista(inventario, QStringLiteral("EXISTENCIA_TF"));
        d->PERMITE_COSTO_CERO = new QCheckBox(QStringLiteral("Permite manejar costos en cero"), inventario);
        d->PERMITE_COSTO_CERO->setObjectName(QStringLiteral("PERMITE_COSTO_CERO"));

        auto* izquierda = new QVBoxLayout;
        // The lists of this column come in two groups because the stock unit, a text box, stands
        // between them.
        const std::pair<QComboBox*, const char*> listas[] = {
            {d->CODIGO_UTILIZA, "Código de producto a utilizar :"},
            {d->INFORMACION_CONTABLE, "Solicita información contable :"},
        };
        // The label's name is derived from the list's object name, so CANT_BASE_DE_PRECIO in the
        // second group gets lblCANT_BASE_DE_PRECIO, which Ayudas looks up. Renaming a list breaks
        // that link.
        for (const auto& [combo, texto] : listas)
            izquierda->addLayout(Par(Etiqueta(inventario, QStringLiteral("lbl") + combo->objectName(), QString::fromUtf8(texto), combo), combo));
        izquierda->addLayout(Par(Etiqueta(inventario, QStringLiteral("lblUNIDAD_MEDIDA_ST"), QStringLiteral("Unidad de medida STOCK :"),
                                          d->UNIDAD_MEDIDA_ST),
                                 d->UNIDAD_MEDIDA_ST));
        const std::pair<QComboBox*, const char*> mas_listas[] = {
            {d->CANT_BASE_DE_PRECIO, "Nivel de precio en función de :"},
            {d->DEDUCE_PRECIO_UM, "Deduce precios en UM :"},
            {d->SUGIERE_COMPRA_DIARIO, "Periodicidad análisis sugerencia compra :"},
            {d->EXISTENCIA_TF, "Comparación de diferencias en toma física :"},
        };
        for (const auto& [combo, texto] : mas_listas)
            izquierda->addLayout(Par(Etiqueta(inventario, QStringLiteral("lbl") + combo->objectName(), QString::fromUtf8(texto), combo), combo));
        izquierda->addWidget(d->PERMITE_COSTO_CERO);
        izquierda->addStretch();

        auto* periodo = grupo(inventario, QStringLiteral("fraINVENTARIO"), QStringLiteral("Tiempo activo para registro de movimientos"));
        d->MES_TRABAJO = Caja(periodo, QStringLiteral("MES_TRABAJO"), 2, true);
        d->ANIO_TRABAJO = Caja(periodo, QStringLiteral("ANIO_TRABAJO"), 4, true);
        d->HOLGURA_TRABAJO = Caja(periodo, QStringLiteral("HOLGURA_TRABAJO"), 4, true);
        {
            auto* capa = new QHBoxLayout(periodo);
            auto* mes_anio = new QHBoxLayout;
            mes_anio->addWidget(d->MES_TRABAJO);
            mes_anio->addWidget(d->ANIO_TRABAJO);
            auto* col = new QVBoxLayout;
            col->addWidget(Etiqueta(periodo, QStringLiteral("lblMES_TRABAJO"), QStringLiteral("Mes y año de trabajo :"), d->MES_TRABAJO));
            col->addLayout(mes_anio);
            // The year shares the month's caption.
            d->ANIO_TRABAJO->setAccessibleName(d->MES_TRABAJO->accessibleName());
            capa->addLayout(col);
            capa->addLayout(Par(Etiqueta(periodo, QStringLiteral("lblHOLGURA_TRABAJO"), QStringLiteral("Días de holgura :"),
                                         d->HOLGURA_TRABAJO),
                                d->HOLGURA_TRABAJO));
            capa->addStretch();
        }
        auto* derecha = new QVBoxLayout;
        derecha->addWidget(periodo);
        // The order of these frames must match the first six rows of Codigos, taken two by two.
        const std::pair<const char*, const char*> marcos[] = {
            {"fraTRASLADO", "Tipos de movimiento por traslado entre bodegas"},
            {"fraTOMA_FISICA", "Tipos de movimiento por toma física de inventario"},
            {"fraINGRESO", "Tipos de movimiento para ingreso con costo"},
        };
        // Frame m takes codes 2m and 2m + 1: fraTRASLADO gets 0 and 1, fraTOMA_FISICA gets 2 and
        // 3, and fraINGRESO gets 4 and 5. MODULO_Click counts on these same six being the codes of
        // tab 1.
        for (int m = 0; m < 3; ++m) {
            auto* marco = grupo(inventario, QLatin1String(marcos[m].first), QString::fromUtf8(marcos[m].second));
            auto* capa = new QVBoxLayout(marco);
            capa->addLayout(codigo(marco, 2 * m));
            capa->addLayout(codigo(marco, 2 * m + 1));
            derecha->addWidget(marco);
        }
        derecha->addStretch();
        auto* capa = new QHBoxLayout(inventario);
        capa->addLayout(izquierda);
        capa->addLayout(derecha, 1);
    }

    // Tab 2 "Registro ventas".
    auto* registro = new QWidget;
    registro->setObjectName(QStringLiteral("Registro_ventas"));
    {
        auto* capa = new QVBoxLayout(registro);
        // Index 6 is SAL_VTA, the one compulsory code of this tab. The seller and the client below
        // it may stay blank.
        capa->addLayout(codigo(registro, 6));
        capa->addLayout(codigo(registro, Indice_Vendedor));
        capa->addLayout(codigo(registro, Indice_Cliente));
        capa->addStretch();
    }

    // Tab 3 "Facturación".
    auto* facturacion = new QWidget;
    facturacion->setObjectName(QStringLiteral("Facturacion"));
    {
        d->IMPUESTO_IVA = Lista(facturacion, QStringLiteral("IMPUESTO_IVA"));
        d->DESPACHO_AUTOMATICO = Lista(facturacion, QStringLiteral("DESPACHO_AUTOMATICO"));
        d->INFORMACION_CONTABLE_FA = Lista(facturacion, QStringLiteral("INFORMACION_CONTABLE_FA"));
        d->COSTO_A_DEVOLVER = Lista(facturacion, QStringLiteral("COSTO_A_DEVOLVER"));
        d->FACTURA_EN_DEVOLUCION = Lista(facturacion, QStringLiteral("FACTURA_EN_DEVOLUCION"));
        d->DATOS_TC_OPCIONAL = Lista(facturacion, QStringLiteral("DATOS_TC_OPCIONAL"));
        // Seven characters are just enough for 100.000, the upper limit with the three decimals
        // configured further down.
        d->PORCENTAJE_DEVOLUCION = Caja(facturacion, QStringLiteral("PORCENTAJE_DEVOLUCION"), 7, true);
        d->PORCENTAJE_OPCIONAL = new QCheckBox(QStringLiteral("Permite modificación al usuario :"), facturacion);
        d->PORCENTAJE_OPCIONAL->setObjectName(QStringLiteral("PORCENTAJE_OPCIONAL"));

        // The lambda is called while this tab is being built and captures the page pointer by
        // value; the lists passed to it must already exist with their object names set.
        auto par_lista = [facturacion](QComboBox* combo, const char* texto) {
            return Par(Etiqueta(facturacion, QStringLiteral("lbl") + combo->objectName(), QString::fromUtf8(texto), combo), combo);
        };
        auto* izquierda = new QVBoxLayout;
        izquierda->addLayout(par_lista(d->IMPUESTO_IVA, "Impuesto al Valor Agregado (IVA) :"));
        izquierda->addLayout(par_lista(d->DESPACHO_AUTOMATICO, "Forma de despacho de pedidos :"));
        izquierda->addLayout(par_lista(d->INFORMACION_CONTABLE_FA, "Solicita información contable :"));
        auto* periodo = grupo(facturacion, QStringLiteral("fraFACTURACION"), QStringLiteral("Tiempo activo para registro de movimientos"));
        d->MES_TRABAJO_FAC = Caja(periodo, QStringLiteral("MES_TRABAJO_FAC"), 2, true);
        d->ANIO_TRABAJO_FAC = Caja(periodo, QStringLiteral("ANIO_TRABAJO_FAC"), 4, true);
        d->HOLGURA_TRABAJO_FAC = Caja(periodo, QStringLiteral("HOLGURA_TRABAJO_FAC"), 4, true);
        {
            auto* capa = new QHBoxLayout(periodo);
            auto* mes_anio = new QHBoxLayout;
            mes_anio->addWidget(d->MES_TRABAJO_FAC);
            mes_anio->addWidget(d->ANIO_TRABAJO_FAC);
            auto* col = new QVBoxLayout;
            col->addWidget(Etiqueta(periodo, QStringLiteral("lblMES_TRABAJO_FAC"), QStringLiteral("Mes y año de trabajo :"),
                                    d->MES_TRABAJO_FAC));
            col->addLayout(mes_anio);
            // The year shares the month's caption.
            d->ANIO_TRABAJO_FAC->setAccessibleName(d->MES_TRABAJO_FAC->accessibleName());
            capa->addLayout(col);
            capa->addLayout(Par(Etiqueta(periodo, QStringLiteral("lblHOLGURA_TRABAJO_FAC"), QStringLiteral("Días de holgura :"),
                                         d->HOLGURA_TRABAJO_FAC),
                                d->HOLGURA_TRABAJO_FAC));
            capa->addStretch();
        }
        izquierda->addWidget(periodo);
        izquierda->addLayout(par_lista(d->COSTO_A_DEVOLVER, "Costo a registrar en devoluciones:"));
        izquierda->addLayout(par_lista(d->FACTURA_EN_DEVOLUCION, "Registro de factura en devoluciones :"));
        izquierda->addStretch();

        auto* derecha = new QVBoxLayout;
        // Indices 7 to 9 are the three inventory movements of invoicing. The percentage comes
        // next, and then 10 and 11, the income type and the supplier used for returns.
        derecha->addLayout(codigo(facturacion, 7));
        derecha->addLayout(codigo(facturacion, 8));
        derecha->addLayout(codigo(facturacion, 9));
        auto* porcentaje = new QHBoxLayout;
        porcentaje->addLayout(Par(Etiqueta(facturacion, QStringLiteral("lblPORCENTAJE_DEVOLUCION"),
                                           QStringLiteral("(%) Máximo a reconocer en devoluciones :"), d->PORCENTAJE_DEVOLUCION),
                                  d->PORCENTAJE_DEVOLUCION));
        porcentaje->addWidget(d->PORCENTAJE_OPCIONAL, 0, Qt::AlignBottom);
        porcentaje->addStretch();
        derecha->addLayout(porcentaje);
        derecha->addLayout(codigo(facturacion, 10));
        derecha->addLayout(codigo(facturacion, 11));
        derecha->addLayout(par_lista(d->DATOS_TC_OPCIONAL, "Información en pagos con tarjeta de crédito :"));
        derecha->addStretch();
        auto* capa = new QHBoxLayout(facturacion);
        capa->addLayout(izquierda);
        capa->addLayout(derecha, 1);
    }

    // This order fixes the tab numbers used elsewhere: 0 General, 1 Inventario, 2 Registro ventas,
    // 3 Facturación. Graba passes them to its checks and MODULO_Click compares against them. The
    // pages were created without a parent, and addTab takes ownership of them.
    MODULO->addTab(general, QStringLiteral("General"));
    MODULO->addTab(inventario, QStringLiteral("Inventario"));
    MODULO->addTab(registro, QStringLiteral("Registro ventas"));
    MODULO->addTab(facturacion, QStringLiteral("Facturación"));
    MODULO->setCurrentIndex(0);
    // Connected after the tabs are in place, because adding the first page to an empty QTabWidget
    // already changes the current index and would run MODULO_Click in the middle of construction.
    connect(MODULO, &QTabWidget::currentChanged, this, [this] { MODULO_Click(); });

    // Number boxes: month up to 255, year and slack up to 32767, except the invoicing year and
    // slack, which only their four characters bound.
    auto numero = [](QLineEdit* caja, bool es_byte, bool es_entero) {
        Opciones_Numero o;
        o.es_byte = es_byte;
        o.es_entero = es_entero;
        o.conserva_vacio = true;
        Configura_Numero(caja, o);
    };
    // The pairs of flags stand for the limits given above: the months are bytes, the inventory
    // year and slack are integers, and the two invoicing boxes at the end have neither flag.
    numero(d->MES_TRABAJO, true, false);
    numero(d->MES_TRABAJO_FAC, true, false);
    numero(d->ANIO_TRABAJO, false, true);
    numero(d->HOLGURA_TRABAJO, false, true);
    numero(d->ANIO_TRABAJO_FAC, false, false);
    numero(d->HOLGURA_TRABAJO_FAC, false, false);
    {
        Opciones_Numero o;
        o.decimales = 3;
        o.es_porcentaje = true;
        Configura_Numero(d->PORCENTAJE_DEVOLUCION, o);
    }
    // Takes the width of the first code box, which also holds five characters. That box is made
    // with tab 1, so this line can't move above it.
    d->UNIDAD_MEDIDA_ST->setFixedWidth(d->caja[0]->width());

    // Help images on their labels.
    for (size_t i = 0; i < std::size(Ayudas); ++i) {
        // Searches the whole form by object name, which works once the pages hang from MODULO. The
        // result is used without a test, so each name in Ayudas must belong to a label that exists
        // by now.
        auto* lbl = findChild<QLabel*>(QLatin1String(Ayudas[i].first));
        // A sibling of the label, so both positions are in the same parent's coordinates. It stays
        // out of the layouts and is placed over the label's right end.
        auto* imagen = new QLabel(lbl->parentWidget());
        imagen->setObjectName(QStringLiteral("Tip"));
        imagen->setAccessibleName(QStringLiteral("Tip(%1)").arg(i));
        imagen->setProperty("Index", static_cast<int>(i));
        imagen->setPixmap(Dibujo(QStyle::SP_MessageBoxQuestion));
        imagen->setFixedSize(12, 12);
        imagen->setToolTip(QString::fromUtf8(Ayudas[i].second));
        // Needed for the label's Move and Resize events, on which eventFilter places the image
        // again.
        lbl->installEventFilter(this);
        lbl->setContentsMargins(0, 0, 14, 0);
        d->Tip[i] = imagen;
        d->imagenes.emplace_back(imagen, lbl);
    }

    // Filled before the form is first sized, so that its window opens wide enough for them.
    Llena_Listas_Fijas();
    // The buttons report by key, and Form_KeyDown hands its keys to the same method, so mouse and
    // keyboard follow one path.
    Crea_Botones([this](const QString& clave) { Botones_ButtonClick(clave); });
    Coloca_Contenido(MODULO);

    // The key is passed by reference: Form_KeyDown sets it to zero when it has dealt with it.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

// Defined here and not in the header because destroying the unique_ptr needs the complete Privado,
// which is known in this source alone.
manPARAMETRO::~manPARAMETRO() = default;

// ---------------------------------------------------------------------------------------------
// Loading, activation, closing

void manPARAMETRO::Refresh_data()
{
    // The order matters: Leer_Param selects the stored currency and tax codes in these lists, so
    // the lists must already hold the entries of the current company.
    Llena_Monedas();
    Llena_Impuestos();
    Leer_Param();
}

void manPARAMETRO::Define_campos()
{
    // Only the lists that depend on the company are loaded; the fixed ones were filled by the
    // constructor and no stored value is read here.
    Llena_Monedas();
    Llena_Impuestos();
}

void manPARAMETRO::Llena_Listas_Fijas()
{
    // The letter before the colon is the value stored in the column, so it must not change. The
    // text after it is free. The meaning of a letter depends on the list: in DATOS_TC_OPCIONAL, N
    // is "Requerida" and S is "Opcional".
    const std::pair<QComboBox*, QStringList> fijos[] = {
        {d->CODIGO_UTILIZA, {QStringLiteral("B: Código de barras"), QStringLiteral("P: Código del proveedor"),
                             QStringLiteral("S: Código de sistema")}},
        {d->INFORMACION_CONTABLE, {QStringLiteral("S: Si"), QStringLiteral("N: No")}},
        {d->CANT_BASE_DE_PRECIO, {QStringLiteral("N: El cliente"), QStringLiteral("S: La cantidad de venta")}},
        {d->DEDUCE_PRECIO_UM, {QStringLiteral("S: Si deduce precio"), QStringLiteral("N: Requiere en cada UM")}},
        {d->SUGIERE_COMPRA_DIARIO, {QStringLiteral("S: Ejecución diaria"), QStringLiteral("N: Ejecución manual")}},
        {d->EXISTENCIA_TF, {QStringLiteral("I: Disponibilidad al INICIAR el día"),
                            QStringLiteral("F: Disponibilidad al FINALIZAR el día")}},
        {d->INFORMACION_CONTABLE_FA, {QStringLiteral("S: Si"), QStringLiteral("N: No")}},
        {d->DESPACHO_AUTOMATICO, {QStringLiteral("A: Automático, sistema identifica disponibilidad"),
                                  QStringLiteral("M: Manual, usuario identifica disponibilidad")}},
        {d->COSTO_A_DEVOLVER, {QStringLiteral("A: ACTUAL, Genera movimiento de inventario"),
                               QStringLiteral("O: ORIGINAL, Genera ingreso con costo"), QStringLiteral("S: SOLICITA en pantalla")}},
        {d->FACTURA_EN_DEVOLUCION, {QStringLiteral("R: REQUERIDA para permitir devolución"),
                                    QStringLiteral("O: OPCIONAL para permitir devolución")}},
        {d->DATOS_TC_OPCIONAL, {QStringLiteral("N: Requerida"), QStringLiteral("S: Opcional")}},
    };
    for (const auto& [combo, elementos] : fijos) {
        // A list that already has entries is left alone, so a repeated call neither duplicates the
        // choices nor loses the selection.
        if (combo->count() > 0) continue;
        QSignalBlocker bloqueo(combo);
        combo->addItems(elementos);
        // A combo box selects the first entry added to an empty list. Without this, a parameter
        // that was never set would look as if its first choice had been made, and the required
        // check in Graba could not catch it.
        combo->setCurrentIndex(-1);
        // Whichever choice the stored parameter picks is read whole.
        combo->setMinimumWidth(std::max(combo->minimumWidth(), Ancho_Combo_Opciones(combo)));
    }
}

void manPARAMETRO::Llena_Monedas()
{
    // The statement is gathered piece by piece with Agrega_SQL, and the final condition goes to
    // the call that runs it. No other query may start between the first piece and that call. The
    // two currency lists are filled from this one statement.
    Agrega_SQL(QStringLiteral("Select CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("     , SIMBOLO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("  From GN_MONEDA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Llena_Listas_Monedas(QStringLiteral("   And ESTADO_MONEDA  = 'A'"), {d->MONEDA_BASE, d->MONEDA_DOLAR});
}

void manPARAMETRO::Llena_Impuestos()
{
    // Clearing and refilling would otherwise emit selection changes for states that last just a
    // moment.
    QSignalBlocker bloqueo(d->IMPUESTO_IVA);
    d->IMPUESTO_IVA->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_IMPUESTO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_IMPUESTO"));
    Agrega_SQL(QStringLiteral("  From GN_IMPUESTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    // If the query fails, the loop is skipped and the list stays empty, since it was cleared
    // above. Taxes whose state is not A are not offered.
    if (Abre_Consulta(QStringLiteral("   And ESTADO_IMPUESTO = 'A'"))) {
        // Fields count from 1 in the order of the Select: 1 is the code, 2 the description. A row
        // with code 1 and description Normal becomes "1: Normal", the same shape as the fixed
        // lists, so the code can be read back from the entry.
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
            d->IMPUESTO_IVA->addItem(Formatea_Campo(1).trimmed() + QStringLiteral(": ") + Formatea_Campo(2));
    }
    // Starts with no tax chosen; Leer_Param selects the stored one afterwards.
    d->IMPUESTO_IVA->setCurrentIndex(-1);
}

void manPARAMETRO::Leer_Param()
{
    // Short form for the tables below. The names are field names from Codigos, which may differ
    // from the column: VENDEDOR_REGISTRO is shown in the CODIGO_VENDEDOR box.
    auto caja = [this](const char* nombre) { return d->Codigo(nombre); };
    // Each table's columns in the order of its query, with the control that shows each.
    struct Tabla {
        const char* tabla;
        std::vector<std::pair<const char*, QWidget*>> columnas;
    };
    // Each pair ties a column to its control, and the same list drives both the Select and the
    // reading of the row, so pairs can be reordered freely as long as they stay whole. A new
    // parameter needs an entry here and one in Graba, or it would be shown without being saved, or
    // the reverse.
    const Tabla tablas[] = {
        {"GN_PARAMETRO", {{"MONEDA_BASE", d->MONEDA_BASE}, {"MONEDA_DOLAR", d->MONEDA_DOLAR}}},
        {"IN_PARAMETRO",
         {{"CODIGO_UTILIZA", d->CODIGO_UTILIZA},
          {"INFORMACION_CONTABLE", d->INFORMACION_CONTABLE},
          {"UNIDAD_MEDIDA_ST", d->UNIDAD_MEDIDA_ST},
          {"TMOV_SAL_TRASLADO", caja("TMOV_SAL_TRASLADO")},
          {"TMOV_ENT_TRASLADO", caja("TMOV_ENT_TRASLADO")},
          {"TMOV_SAL_TOMA_FISICA", caja("TMOV_SAL_TOMA_FISICA")},
          {"TMOV_ENT_TOMA_FISICA", caja("TMOV_ENT_TOMA_FISICA")},
          {"TMOV_INGRESO", caja("TMOV_INGRESO")},
          {"TMOV_INGRESO_BONO", caja("TMOV_INGRESO_BONO")},
          {"CANT_BASE_DE_PRECIO", d->CANT_BASE_DE_PRECIO},
          {"DEDUCE_PRECIO_UM", d->DEDUCE_PRECIO_UM},
          {"SUGIERE_COMPRA_DIARIO", d->SUGIERE_COMPRA_DIARIO},
          {"PERMITE_COSTO_CERO", d->PERMITE_COSTO_CERO},
          {"EXISTENCIA_TF", d->EXISTENCIA_TF},
          {"MES_TRABAJO", d->MES_TRABAJO},
          {"ANIO_TRABAJO", d->ANIO_TRABAJO},
          {"HOLGURA_TRABAJO", d->HOLGURA_TRABAJO}}},
        {"TMP_PARAMETRO",
         {{"SAL_VTA", caja("SAL_VTA")}, {"VENDEDOR_REGISTRO", caja("CODIGO_VENDEDOR")}, {"CLIENTE_REGISTRO", caja("CODIGO_CLIENTE")}}},
        {"FA_PARAMETRO",
         {{"IMPUESTO_IVA", d->IMPUESTO_IVA},
          {"DESPACHO_AUTOMATICO", d->DESPACHO_AUTOMATICO},
          {"MES_TRABAJO", d->MES_TRABAJO_FAC},
          {"ANIO_TRABAJO", d->ANIO_TRABAJO_FAC},
          {"HOLGURA_TRABAJO", d->HOLGURA_TRABAJO_FAC},
          {"INFORMACION_CONTABLE", d->INFORMACION_CONTABLE_FA},
          {"TMOV_SAL_FACT", caja("TMOV_SAL_FACT")},
          {"TMOV_ENT_ANUL_FACT", caja("TMOV_ENT_ANUL_FACT")},
          {"TMOV_ENT_DEVOL", caja("TMOV_ENT_DEVOL")},
          {"COSTO_A_DEVOLVER", d->COSTO_A_DEVOLVER},
          {"FACTURA_EN_DEVOLUCION", d->FACTURA_EN_DEVOLUCION},
          {"PORCENTAJE_DEVOLUCION", d->PORCENTAJE_DEVOLUCION},
          {"PORCENTAJE_OPCIONAL", d->PORCENTAJE_OPCIONAL},
          {"TIPO_INGRESO_DEVOL", caja("TIPO_INGRESO_DEVOL")},
          {"PROV_INGRESO_DEVOL", caja("PROV_INGRESO_DEVOL")},
          {"DATOS_TC_OPCIONAL", d->DATOS_TC_OPCIONAL}}},
    };

    for (const Tabla& t : tablas) {
        // Builds one column per line. For GN_PARAMETRO this gives "Select MONEDA_BASE", then "
        // , MONEDA_DOLAR", followed by the From and Where parts.
        for (size_t i = 0; i < t.columnas.size(); ++i)
            Agrega_SQL((i == 0 ? QStringLiteral("Select ") : QStringLiteral("     , ")) + QLatin1String(t.columnas[i].first));
        Agrega_SQL(QStringLiteral("  From ") + QLatin1String(t.tabla));
        // A failed query counts as a missing row; the frame has reported it.
        const bool hay_fila = Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
        // The code boxes of this table, put aside until its row has been read to the end.
        std::vector<QLineEdit*> codigos;
        for (size_t i = 0; i < t.columnas.size(); ++i) {
            QWidget* control = t.columnas[i].second;
            // Without a row the value is empty for each column. The controls are still visited, so
            // what the previous company left in them is cleared. Column i of the list is field i +
            // 1 of the result.
            const QString valor = hay_fila ? Formatea_Campo(static_cast<int>(i) + 1) : QString();
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                Selecciona_Codigo(combo, valor);
            } else if (auto* marca = qobject_cast<QCheckBox*>(control)) {
                // Anything other than S leaves the box unchecked, which covers N, an empty column
                // and a missing row.
                marca->setChecked(valor.trimmed() == QLatin1String("S"));
            } else if (auto* texto = qobject_cast<QLineEdit*>(control)) {
                bool es_codigo = false;
                // A text box is a code field if it is one of the boxes in d->caja; comparing
                // pointers saves marking the columns in the tables above.
                for (QLineEdit* c : d->caja) es_codigo = es_codigo || c == texto;
                if (es_codigo) {
                    // The codes are shown only once the whole row is read: showing one runs its lookup.
                    texto->setProperty("Tag", valor.trimmed());
                    codigos.push_back(texto);
                } else {
                    texto->setText(valor.trimmed());
                }
            }
        }
        for (QLineEdit* texto : codigos) {
            {
                // Keeps textChanged from running the lookup, since the loop below calls it anyway.
                // Without the block a changed code would be looked up twice.
                QSignalBlocker bloqueo(texto);
                texto->setText(texto->property("Tag").toString());
            }
            // Looked up even when the text did not change: the company may have.
            for (int i = 0; i < Total_Codigos; ++i)
                if (d->caja[static_cast<size_t>(i)] == texto) Busca_Descripcion(i);
        }
    }
}

void manPARAMETRO::Alinea_Controles()
{
    // Puts the list and help images back on their captions. They belong to no layout, so nothing
    // else places them except eventFilter, which handles a single label at a time.
    for (const auto& [imagen, lbl] : d->imagenes) {
        Coloca_CONLIS(lbl, imagen);
        // Keeps the image in front of the caption, which is its sibling and would otherwise be
        // able to cover it.
        imagen->raise();
    }
}

// ---------------------------------------------------------------------------------------------
// Code fields

QString manPARAMETRO::Dtipo(const QString& codigo)
{
    // A blank code has no description, so the query is saved.
    if (codigo.isEmpty()) return {};
    // Looks in the selected company alone, because the code is searched for together with
    // CODIGO_EMPRESA.
    return Obtiene_Valor(QStringLiteral("Select DESCRIPCION_TIPO_MOVIMIENTO from IN_TIPO_MOVIMIENTO Where CODIGO_EMPRESA = ")
                         + Literal_Empresa() + QStringLiteral(" And CODIGO_TIPO_MOVIMIENTO = ") + Convierte_Texto_SQL(codigo));
}

// Fills the description beside a code box with the query that suits its type. The label does
// double duty: Graba reads it to decide whether the sales movement, the seller and the client
// exist, so it must follow the box at all times.
void manPARAMETRO::Busca_Descripcion(int indice)
{
    const size_t k = static_cast<size_t>(indice);
    const QString codigo = d->caja[k]->text();
    QString descripcion;
    switch (Codigos[indice].tipo) {
    case Tipo_Codigo::Movimiento:
        descripcion = Dtipo(codigo);
        break;
    case Tipo_Codigo::Ingreso:
        descripcion = Obtiene_Valor(QStringLiteral("Select DESCRIPCION_TIPO_INGRESO from IN_TIPO_INGRESO Where CODIGO_EMPRESA = ")
                                    + Literal_Empresa() + QStringLiteral(" And CODIGO_TIPO_INGRESO = ")
                                    + Convierte_Texto_SQL(codigo));
        break;
    // Supplier codes are made of digits but are compared as text here and saved as text by Graba.
    // Client codes are treated as numbers in both places.
    case Tipo_Codigo::Proveedor:
        descripcion = Obtiene_Valor(QStringLiteral("Select DESCRIPCION_PROVEEDOR from GN_PROVEEDOR Where CODIGO_EMPRESA = ")
                                    + Literal_Empresa() + QStringLiteral(" And CODIGO_PROVEEDOR = ") + Convierte_Texto_SQL(codigo));
        break;
    case Tipo_Codigo::Vendedor:
        // The statement is gathered in pieces and Obtiene_Valor adds the last condition, where the
        // cases above pass theirs whole.
        Agrega_SQL(QStringLiteral("Select NOMBRE_VENDEDOR"));
        Agrega_SQL(QStringLiteral("  From GN_VENDEDOR"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
        descripcion = Obtiene_Valor(QStringLiteral("   And CODIGO_VENDEDOR = ") + Convierte_Texto_SQL(codigo));
        break;
    case Tipo_Codigo::Cliente:
        Agrega_SQL(QStringLiteral("Select NOMBRE_CLIENTE"));
        Agrega_SQL(QStringLiteral("  From GN_CLIENTE"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
        descripcion = Obtiene_Valor(QStringLiteral("   And CODIGO_CLIENTE = ") + Convierte_Numero_SQL(codigo));
        break;
    }
    // Set in all cases, so a code that is not found wipes the description of the one before it.
    d->des[k]->setText(descripcion);
}

// Opens the pick list that suits the field and puts the chosen code in its box. It is reached by
// double click and by F4, both through eventFilter.
void manPARAMETRO::CONLIS_DblClick(int indice)
{
    if (indice < 0 || indice >= Total_Codigos) return;
    // Declared before the values stacked for the lists and alive until the method returns, so it
    // spans the list's creation and the choice.
    Intercambio intercambio;
    // Held through the base class so that the lines after the switch serve the five types. The
    // list has this form as parent, but the pointer deletes it on return, which also takes it off
    // the parent's children.
    std::unique_ptr<FormaLista> lista;
    switch (Codigos[indice].tipo) {
    case Tipo_Codigo::Movimiento:
        lista = std::make_unique<lisTIPOMOVPROD>(this);
        break;
    case Tipo_Codigo::Ingreso:
        lista = std::make_unique<lisTIPOINGRESOCOSTO>(this);
        break;
    case Tipo_Codigo::Proveedor:
        lista = std::make_unique<lisPROVEEDOR>(this);
        break;
    case Tipo_Codigo::Vendedor:
        // The seller list's default condition: the company's active sellers.
        Apila_Valor(false);
        // The condition is stacked before the list is created; keep the two in this order.
        lista = std::make_unique<lisVENDEDOR>(this);
        break;
    case Tipo_Codigo::Cliente:
        // All active clients.
        Apila_Valor(QString());
        lista = std::make_unique<lisCLIENTE>(this);
        break;
    }
    QStringList valores;
    // The client list also returns the tax number, after the code; only the code is kept.
    if (!Elige_De_Lista(*lista, valores) || valores.isEmpty()) return;
    // Setting the text emits textChanged, which looks up the description. If the user leaves the
    // list without choosing, the method has already returned and the box keeps its code.
    d->caja[static_cast<size_t>(indice)]->setText(valores.first().trimmed());
}

// Serves two unrelated needs: it keeps the floating images on their captions and it opens the pick
// lists. Returning false lets the event continue to its widget.
bool manPARAMETRO::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // Layouts move and resize the captions without telling the images, so each such event places
    // the image again. The event itself is not consumed.
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        for (const auto& [imagen, lbl] : d->imagenes) {
            if (lbl == objeto) {
                Coloca_CONLIS(lbl, imagen);
                imagen->raise();
            }
        }
        return false;
    }
    // Paint, focus, mouse movement and the rest leave here, before the loop over the code fields.
    if (tipo != QEvent::MouseButtonDblClick && tipo != QEvent::KeyPress) return false;
    for (int i = 0; i < Total_Codigos; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Any of the four parts of a field answers to the double click. Returning true stops the
        // event there, so the box does not also select the word under the pointer.
        if (tipo == QEvent::MouseButtonDblClick
            && (objeto == d->caja[k] || objeto == d->des[k] || objeto == d->lbl[k] || objeto == d->CONLIS[k])) {
            CONLIS_DblClick(i);
            return true;
        }
        if (tipo == QEvent::KeyPress && objeto == d->caja[k]) {
            // The cast is valid because the type has just been checked to be KeyPress.
            auto* k_evento = static_cast<QKeyEvent*>(evento);
            // F4 counts only without modifiers, so Alt+F4 and other combinations go on to their
            // usual handling.
            if (Codigo_Tecla_Evento(k_evento) == Tecla_F4 && Estado_Shift_Evento(k_evento) == 0) {
                CONLIS_DblClick(i);
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Keys and tabs

void manPARAMETRO::Form_KeyDown(int& tecla, int shift)
{
    // The keys for accepting and cancelling are tried first and run the same action as the
    // buttons; if one matched, nothing else is looked at.
    if (Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); })) return;
    // Up and Down change tabs only while the tab bar or the tab widget itself has the focus.
    // Inside a list or a text box they keep their normal meaning.
    if ((tecla == Tecla_Abajo || tecla == Tecla_Arriba) && (MODULO->hasFocus() || MODULO->tabBar()->hasFocus())) {
        Cambia_Pestana(MODULO, tecla, shift);
        // Zero goes back through the reference and marks the key as used.
        tecla = 0;
    }
}

// Runs on a change of tab and again after a save. It enables the period boxes and inventory codes
// of the visible tab, disables those of the others, and puts the focus on the tab's first control.
void manPARAMETRO::MODULO_Click()
{
    const int pestana = MODULO->currentIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{d->GEN_MES, d->GEN_ANIO, d->GEN_HOLGURA, d->cmdAplicar})
        w->setEnabled(pestana == 0);
    // Codes 0 to 5 are the ones on tab 1. The codes of the other tabs are not touched here.
    for (int i = 0; i < 6; ++i) d->caja[static_cast<size_t>(i)]->setEnabled(pestana == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{d->MES_TRABAJO, d->ANIO_TRABAJO, d->HOLGURA_TRABAJO})
        w->setEnabled(pestana == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{d->MES_TRABAJO_FAC, d->ANIO_TRABAJO_FAC, d->HOLGURA_TRABAJO_FAC})
        w->setEnabled(pestana == 3);
    // One entry per tab, in the order of the addTab calls; a new tab needs its own entry and a new
    // upper limit below.
    QWidget* primero[] = {d->MONEDA_BASE, d->CODIGO_UTILIZA, d->Codigo("SAL_VTA"), d->IMPUESTO_IVA};
    // The index is -1 when a tab widget has no page, so it is checked before it is used on the
    // array.
    if (pestana >= 0 && pestana < 4) primero[pestana]->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Saving and the working period

void manPARAMETRO::Botones_ButtonClick(const QString& clave)
{
    // Aceptar saves and leaves the form open, while Cancelar closes it. Other keys are ignored.
    if (clave == QLatin1String("Aceptar")) Graba();
    else if (clave == QLatin1String("Cancelar")) Cierra_Forma(this);
}

namespace {

// Writes one company row through the parameters procedure: changed in place when the company has
// one, added otherwise unless solo_cambia.
bool Graba_Fila(const QString& tabla, const QString& empresa, const std::vector<std::pair<QString, QString>>& valores,
                bool solo_cambia = false)
{
    // The table name is converted here, but empresa and the values must arrive as SQL literals,
    // which is what Literal_Empresa and the Valor_ functions return; converting them again would
    // quote them twice. For the general row the call reads GN_Graba_Parametro(table, company,
    // values, false).
    Agrega_SQL(QStringLiteral("Select GN_Graba_Parametro(") + Convierte_Texto_SQL(tabla) + QStringLiteral(", ") + empresa
               + QStringLiteral(", ") + Literal_Mapa_Json(valores) + QStringLiteral(", ")
               + (solo_cambia ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(")"));
    // The text is empty because the whole statement was already gathered above; this call just
    // runs it.
    return Ejecuta_SQL(QString());
}

}  // namespace

// Validates in tab order and stops at the first problem, then writes the four rows. Nothing is
// sent to the database until all the checks have passed. Returns true only after the transaction
// is confirmed.
bool manPARAMETRO::Graba()
{
    QString mensaje;
    auto requeridos = [this, &mensaje](std::initializer_list<QWidget*> campos, int pestana) {
        // Valida_Requerido returns true when the field is missing, so the first empty field ends
        // the check. The tab number goes along because the field may be on a page that is not
        // showing.
        for (QWidget* campo : campos)
            if (Valida_Requerido(campo, MODULO, pestana, false, mensaje, false)) return false;
        return true;
    };
    // Returns false in all cases, so that a check can report and leave in a single statement.
    auto rechaza = [this](const QString& texto, int pestana, QWidget* campo) {
        Muestra_Error(texto);
        // The tab goes first: changing it runs MODULO_Click, which moves the focus to the tab's
        // first control. Focusing the faulty field afterwards is what leaves the cursor in the
        // right place.
        MODULO->setCurrentIndex(pestana);
        campo->setFocus();
        return false;
    };
    QLineEdit* SAL_VTA = d->Codigo("SAL_VTA");
    QLineEdit* CODIGO_VENDEDOR = d->Codigo("CODIGO_VENDEDOR");
    QLineEdit* CODIGO_CLIENTE = d->Codigo("CODIGO_CLIENTE");
    // Finds the description that belongs to a box through the shared index. Empty means that the
    // code was not found or that the box is not a code field.
    auto descripcion = [this](QLineEdit* caja) {
        for (size_t i = 0; i < d->caja.size(); ++i)
            if (d->caja[i] == caja) return d->des[i]->text();
        return QString();
    };

    // Blanks are no stock unit: the box counts as empty.
    if (d->UNIDAD_MEDIDA_ST->text().trimmed().isEmpty()) d->UNIDAD_MEDIDA_ST->clear();
    if (!requeridos({d->MONEDA_BASE, d->MONEDA_DOLAR}, 0)) return false;
    if (!requeridos({d->CODIGO_UTILIZA, d->INFORMACION_CONTABLE, d->UNIDAD_MEDIDA_ST, d->CANT_BASE_DE_PRECIO,
                     d->DEDUCE_PRECIO_UM, d->SUGIERE_COMPRA_DIARIO, d->EXISTENCIA_TF},
                    1))
        return false;
    if (!requeridos({SAL_VTA}, 2)) return false;
    // A code that is filled in may still be unknown; an empty description shows that its lookup
    // found nothing.
    if (descripcion(SAL_VTA).isEmpty())
        return rechaza(QStringLiteral("El tipo de movimiento por venta de mercadería no existe"), 2, SAL_VTA);
    // The seller and the client are optional: a blank box passes, and a filled one must have a
    // description.
    if (!CODIGO_VENDEDOR->text().isEmpty() && descripcion(CODIGO_VENDEDOR).isEmpty())
        return rechaza(QStringLiteral("Debe asignar un código de vendedor que exista"), 2, CODIGO_VENDEDOR);
    if (!CODIGO_CLIENTE->text().isEmpty() && descripcion(CODIGO_CLIENTE).isEmpty())
        return rechaza(QStringLiteral("Debe asignar un código de cliente que exista"), 2, CODIGO_CLIENTE);
    if (!requeridos({d->INFORMACION_CONTABLE_FA, d->DESPACHO_AUTOMATICO, d->FACTURA_EN_DEVOLUCION, d->COSTO_A_DEVOLVER,
                     d->PORCENTAJE_DEVOLUCION, d->DATOS_TC_OPCIONAL},
                    3))
        return false;
    {
        // Compared as Decimal, so there is no binary rounding at the limits. Both ends are
        // allowed: 0 and 100 pass, 100.001 does not. Text that can't be read is refused by the
        // first test, before porcentaje is compared.
        Decimal porcentaje, cero, cien;
        Lee_Decimal(QStringLiteral("0"), cero);
        Lee_Decimal(QStringLiteral("100"), cien);
        if (!Lee_Decimal(d->PORCENTAJE_DEVOLUCION->text(), porcentaje) || Compara_Decimal(porcentaje, cero) < 0
            || Compara_Decimal(porcentaje, cien) > 0)
            return rechaza(QStringLiteral("El porcentaje de valor a reconocer en devoluciones debe ser desde 0% hasta 100%, "
                                          "por favor ingrese un valor dentro del rango indicado"),
                           3, d->PORCENTAJE_DEVOLUCION);
    }
    // A working period, when given, is a real month of a four-digit year.
    const std::tuple<QLineEdit*, QLineEdit*, int> periodos[] = {{d->MES_TRABAJO, d->ANIO_TRABAJO, 1},
                                                                {d->MES_TRABAJO_FAC, d->ANIO_TRABAJO_FAC, 3}};
    for (const auto& [mes, anio, pestana] : periodos) {
        // Month and year are checked separately and blank passes in either. A month of 13 or a
        // year of 999 is refused, with the tab number telling rechaza which page to show.
        if (!En_Rango(mes->text(), 1, 12)) return rechaza(Mensaje_Mes, pestana, mes);
        if (!En_Rango(anio->text(), 1000, 9999)) return rechaza(Mensaje_Anio, pestana, anio);
    }

    // Read once, so the four rows are certain to go to the same company.
    const QString empresa = Literal_Empresa();
    // The four modules' rows are saved together or not at all.
    Transaccion transaccion;
    // From here on, an early return leaves without reaching Confirma, which is what keeps a partly
    // written set of rows from being stored.
    if (!transaccion.Abierta()) return false;
    if (!Graba_Fila(QStringLiteral("GN_PARAMETRO"), empresa,
                    {{"MONEDA_BASE", Valor_Combo(d->MONEDA_BASE)}, {"MONEDA_DOLAR", Valor_Combo(d->MONEDA_DOLAR)}}))
        return false;
    // The keys are column names and have to agree with the table in Leer_Param. Here the period
    // comes from the inventory boxes; the same three column names appear again below for
    // invoicing.
    if (!Graba_Fila(QStringLiteral("IN_PARAMETRO"), empresa,
                    {{"CODIGO_UTILIZA", Valor_Combo(d->CODIGO_UTILIZA)},
                     {"INFORMACION_CONTABLE", Valor_Combo(d->INFORMACION_CONTABLE)},
                     {"UNIDAD_MEDIDA_ST", Valor_Texto(d->UNIDAD_MEDIDA_ST)},
                     {"TMOV_SAL_TRASLADO", Valor_Texto(d->Codigo("TMOV_SAL_TRASLADO"))},
                     {"TMOV_ENT_TRASLADO", Valor_Texto(d->Codigo("TMOV_ENT_TRASLADO"))},
                     {"TMOV_SAL_TOMA_FISICA", Valor_Texto(d->Codigo("TMOV_SAL_TOMA_FISICA"))},
                     {"TMOV_ENT_TOMA_FISICA", Valor_Texto(d->Codigo("TMOV_ENT_TOMA_FISICA"))},
                     {"TMOV_INGRESO", Valor_Texto(d->Codigo("TMOV_INGRESO"))},
                     {"TMOV_INGRESO_BONO", Valor_Texto(d->Codigo("TMOV_INGRESO_BONO"))},
                     {"CANT_BASE_DE_PRECIO", Valor_Combo(d->CANT_BASE_DE_PRECIO)},
                     {"DEDUCE_PRECIO_UM", Valor_Combo(d->DEDUCE_PRECIO_UM)},
                     {"PERMITE_COSTO_CERO", Valor_Marca(d->PERMITE_COSTO_CERO)},
                     {"EXISTENCIA_TF", Valor_Combo(d->EXISTENCIA_TF)},
                     {"SUGIERE_COMPRA_DIARIO", Valor_Combo(d->SUGIERE_COMPRA_DIARIO)},
                     {"MES_TRABAJO", Valor_Numero(d->MES_TRABAJO)},
                     {"ANIO_TRABAJO", Valor_Numero(d->ANIO_TRABAJO)},
                     {"HOLGURA_TRABAJO", Valor_Numero(d->HOLGURA_TRABAJO)}}))
        return false;
    // The column names differ from the fields for the seller and the client. The seller is written
    // as text and the client as a number, in line with their lookups.
    if (!Graba_Fila(QStringLiteral("TMP_PARAMETRO"), empresa,
                    {{"SAL_VTA", Valor_Texto(SAL_VTA)},
                     {"VENDEDOR_REGISTRO", Valor_Texto(CODIGO_VENDEDOR)},
                     {"CLIENTE_REGISTRO", Valor_Numero(CODIGO_CLIENTE)}}))
        return false;
    // MES_TRABAJO, ANIO_TRABAJO and HOLGURA_TRABAJO take the boxes ending in _FAC here. Mixing
    // them up with the inventory ones would compile and store the wrong module's period.
    if (!Graba_Fila(QStringLiteral("FA_PARAMETRO"), empresa,
                    {{"IMPUESTO_IVA", Valor_Combo(d->IMPUESTO_IVA)},
                     {"DESPACHO_AUTOMATICO", Valor_Combo(d->DESPACHO_AUTOMATICO)},
                     {"MES_TRABAJO", Valor_Numero(d->MES_TRABAJO_FAC)},
                     {"ANIO_TRABAJO", Valor_Numero(d->ANIO_TRABAJO_FAC)},
                     {"HOLGURA_TRABAJO", Valor_Numero(d->HOLGURA_TRABAJO_FAC)},
                     {"INFORMACION_CONTABLE", Valor_Combo(d->INFORMACION_CONTABLE_FA)},
                     {"TMOV_SAL_FACT", Valor_Texto(d->Codigo("TMOV_SAL_FACT"))},
                     {"TMOV_ENT_ANUL_FACT", Valor_Texto(d->Codigo("TMOV_ENT_ANUL_FACT"))},
                     {"TMOV_ENT_DEVOL", Valor_Texto(d->Codigo("TMOV_ENT_DEVOL"))},
                     {"COSTO_A_DEVOLVER", Valor_Combo(d->COSTO_A_DEVOLVER)},
                     {"FACTURA_EN_DEVOLUCION", Valor_Combo(d->FACTURA_EN_DEVOLUCION)},
                     {"PORCENTAJE_DEVOLUCION", Valor_Numero(d->PORCENTAJE_DEVOLUCION)},
                     {"PORCENTAJE_OPCIONAL", Valor_Marca(d->PORCENTAJE_OPCIONAL)},
                     {"TIPO_INGRESO_DEVOL", Valor_Texto(d->Codigo("TIPO_INGRESO_DEVOL"))},
                     {"PROV_INGRESO_DEVOL", Valor_Texto(d->Codigo("PROV_INGRESO_DEVOL"))},
                     {"DATOS_TC_OPCIONAL", Valor_Combo(d->DATOS_TC_OPCIONAL)}}))
        return false;
    if (!transaccion.Confirma()) return false;
    // Brings the enabled state up to date and returns the focus to the first control of the
    // current tab. The values are not read again, since the form already shows what was saved.
    MODULO_Click();
    return true;
}

// Copies one working period to inventory and invoicing at once. It writes directly to the tables
// and does not go through Graba, so other changes on the form are not saved by it.
void manPARAMETRO::cmdAplicar_Click()
{
    const QLineEdit* campos[] = {d->GEN_MES, d->GEN_ANIO, d->GEN_HOLGURA};
    int llenos = 0;
    // Counts the boxes that have something other than blanks; the two tests below need to tell
    // none, some and all three apart.
    for (const QLineEdit* c : campos) llenos += c->text().trimmed().isEmpty() ? 0 : 1;
    // The three go together or not at all. Month 5 and year 2024 without slack days count as 2 and
    // are refused.
    if (llenos > 0 && llenos < 3) {
        Muestra_Error(QStringLiteral("Debe especificar los tres valores: Mes, año y días de holgura"));
        return;
    }
    // With the three boxes blank the checks are skipped and the method goes on, writing empty
    // values that remove the period from both modules. This is how the limit is lifted.
    if (llenos == 3) {
        if (!En_Rango(d->GEN_MES->text(), 1, 12)) {
            Muestra_Error(Mensaje_Mes);
            d->GEN_MES->setFocus();
            return;
        }
        if (!En_Rango(d->GEN_ANIO->text(), 1000, 9999)) {
            Muestra_Error(Mensaje_Anio);
            d->GEN_ANIO->setFocus();
            return;
        }
    }
    // Any answer other than yes, closing the question included, leaves the tables as they were.
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de aplicar esta información a todos los meses? Podría limitar la "
                                            "operación en algunos módulos."),
                             false)
        != Boton_Si)
        return;
    Transaccion transaccion;
    if (!transaccion.Abierta()) return;
    // These two tables are the ones with a working period. The true passed as the last argument
    // changes existing rows only, so a company without a row in a module does not get one holding
    // nothing but a period.
    for (const char* tabla : {"IN_PARAMETRO", "FA_PARAMETRO"}) {
        if (!Graba_Fila(QLatin1String(tabla), Literal_Empresa(),
                        {{"MES_TRABAJO", Valor_Numero(d->GEN_MES)},
                         {"ANIO_TRABAJO", Valor_Numero(d->GEN_ANIO)},
                         {"HOLGURA_TRABAJO", Valor_Numero(d->GEN_HOLGURA)}},
                        true)) {
            // Undone before the message is shown, so the transaction does not stay open while the
            // user reads it, and a first table already changed goes back too.
            transaccion.Deshace();
            Muestra_Error(QStringLiteral("EXISTEN MODULOS QUE NO FUE POSIBLE ACTUALIZAR, verifique mensajes e intente nuevamente"));
            return;
        }
    }
    if (!transaccion.Confirma()) return;
    // Cleared by hand because the three boxes have no column and Refresh_data would leave them as
    // they are.
    d->GEN_MES->clear();
    d->GEN_ANIO->clear();
    d->GEN_HOLGURA->clear();
    // Shows the new period on the inventory and invoicing tabs. It reads the four rows again, so
    // the whole form returns to the stored values, including fields edited but not yet saved.
    Refresh_data();
}
