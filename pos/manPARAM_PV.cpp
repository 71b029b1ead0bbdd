/*
 * Edits one company's general parameters and its last voucher and receipt numbers on four tabs,
 * and saves them with a single procedure call. Leer_Param fills the controls from PV_PARAMETRO and
 * PV_PARAMETRO_LOCAL, finding each parameter's control by its column name. PARAM_Click enables the
 * frame of the shown tab, and while the store is synchronised only the documents tab can be
 * edited. Graba checks the boxes, turns them into literals, calls PV_Graba_Parametro and then
 * takes the saved values as the new starting point. An empty company means a new store database,
 * where the code is typed here and the first save creates the row.
 */
#include "pos/manPARAM_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/frmMenu.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <tuple>
#include <utility>
#include <vector>

using KVL_PV::frmMenu_PV;

namespace {

// The values are also the tab positions and the indexes of the frames, grids and first fields, so
// the arrays in the constructor and in Enfoca_Pestana must keep this order.
enum Pestana { Pestana_Empresa, Pestana_Sucursal, Pestana_Sistema, Pestana_Documentos };

// The parameter row's columns in the order of its insert, each edited by the control of its name.
struct Columna {
    // Serves both as the database column and as the control's object name; loading and saving find
    // the control by it.
    const char* nombre;
    Pestana pestana;
};
// The position matters when reading: entry i comes back as result column i + 1, so NIT_EMPRESA, at
// index 2, is read from column 3. A new entry needs a control with the same object name.
const Columna Columnas_Parametro[] = {
    {"CODIGO_EMPRESA", Pestana_Empresa},        {"NOMBRE_EMPRESA", Pestana_Empresa},
    {"NIT_EMPRESA", Pestana_Empresa},           {"CODIGO_SUCURSAL", Pestana_Sucursal},
    {"NOMBRE_SUCURSAL", Pestana_Sucursal},      {"DIRECCION_SUCURSAL", Pestana_Sucursal},
    {"TELEFONO_SUCURSAL", Pestana_Sucursal},    {"PORCENTAJE_IMPUESTO", Pestana_Sistema},
    {"IVA_EN_PRECIO", Pestana_Sistema},         {"CODIGO_UTILIZA", Pestana_Sistema},
    {"CANT_BASE_DE_PRECIO", Pestana_Sistema},   {"DEDUCE_PRECIO_UM", Pestana_Sistema},
    {"UNIDAD_MEDIDA_ST", Pestana_Sistema},      {"MONEDA_BASE", Pestana_Sistema},
    {"MONEDA_DOLAR", Pestana_Sistema},          {"PORCENTAJE_DEVOLUCION", Pestana_Sistema},
    {"DATOS_TC_OPCIONAL", Pestana_Sistema},
};

// The help pictures: the caption they sit on and their help.
const std::pair<const char*, const char*> Ayudas[] = {
    {"lblPORCENTAJE_IMPUESTO", "Debe ingresar un valor entero, ejemplo: IVA = 12.000"},
    {"lblCANT_BASE_DE_PRECIO", "Si es en función de cantidad vendida deberá definir rango de cantidades en cada nivel de precio"},
    {"lblDEDUCE_PRECIO_UM", "Si deduce los precios, utiliza factores de conversión para encontrar el precio no existente"},
};

// Stays in the box when the company has no parameter row yet or its column is Null.
const QString Devolucion_Inicial = QStringLiteral("100.000");

// A counter as the literal of a whole number from 0 to 2147483647 (thousands separators allowed);
// empty when the text is no such number.
QString Literal_Contador(const QString& texto)
{
    // Works on the parts of the decimal, not on a machine integer, so a number too long for an int
    // is refused and does not wrap. For example, 5.00 passes and loses its fraction, 5.10 gives an
    // empty text, and 2147483648 fails the comparison with the maximum.
    Decimal valor, maximo;
    Lee_Decimal(QStringLiteral("2147483647"), maximo);
    if (!Lee_Decimal(texto.trimmed(), valor) || (valor.negativo && !Es_Cero(valor))) return {};
    for (const QChar c : valor.fraccion)
        if (c != QLatin1Char('0')) return {};
    // Only a negative zero can still carry the sign here; dropping it leaves a plain zero for the
    // comparison.
    valor.negativo = false;
    valor.fraccion.clear();
    if (Compara_Decimal(valor, maximo) > 0) return {};
    return valor.entero;
}

// The store is synchronised: its main window says so (and re-applies it to its options), or, under
// another main window, the flag itself.
bool Tienda_Sincronizada()
{
    // The cast gives null both when there is no main window and when it is of another class, and
    // either case falls through to the stored flag.
    if (auto* menu = qobject_cast<frmMenu_PV*>(Forma_Principal ? Forma_Principal->Ventana() : nullptr)) return menu->Existe_Sync();
    return Lee_Opcion_PV(Opcion_PV::SNC);
}

}  // namespace

// The form's state and its controls, each field named like the column it edits. The widgets belong
// to their Qt parents, so these pointers are never deleted here.
struct manPARAM_PV::Privado {
    // Indexed by Pestana.
    std::array<QGroupBox*, 4> marco{};
    QLineEdit* CODIGO_EMPRESA = nullptr;
    QLineEdit* NOMBRE_EMPRESA = nullptr;
    QLineEdit* NIT_EMPRESA = nullptr;
    QLineEdit* CODIGO_SUCURSAL = nullptr;
    QLineEdit* NOMBRE_SUCURSAL = nullptr;
    QLineEdit* DIRECCION_SUCURSAL = nullptr;
    QLineEdit* TELEFONO_SUCURSAL = nullptr;
    QLineEdit* PORCENTAJE_IMPUESTO = nullptr;
    QComboBox* IVA_EN_PRECIO = nullptr;
    QComboBox* CODIGO_UTILIZA = nullptr;
    QComboBox* CANT_BASE_DE_PRECIO = nullptr;
    QComboBox* DEDUCE_PRECIO_UM = nullptr;
    QLineEdit* UNIDAD_MEDIDA_ST = nullptr;
    QComboBox* MONEDA_BASE = nullptr;
    QComboBox* MONEDA_DOLAR = nullptr;
    QLineEdit* PORCENTAJE_DEVOLUCION = nullptr;
    QComboBox* DATOS_TC_OPCIONAL = nullptr;
    QLineEdit* ULTIMO_VALE = nullptr;
    QLineEdit* ULTIMO_RECIBO = nullptr;
    // Each help picture and the caption it sits on.
    std::vector<std::pair<QLabel*, QLabel*>> Tip;

    // The company of the rows shown, and the counters as they were read: a save writes a counter
    // only when the user changed it, so the numbers the till took meanwhile are never set back.
    QString empresa;
    // Kept as the text that was read; Graba passes it through Literal_Contador before comparing,
    // so a difference in format alone is no change.
    QString vale_leido;
    QString recibo_leido;

    // Codes are shown and kept without their padding or blanks around them.
    bool Es_Codigo(const QLineEdit* caja) const
    {
        // Compares pointers, so it holds for these three boxes only. Leer_Param trims what it
        // shows in them, and Graba trims the box itself before writing it.
        return caja == CODIGO_EMPRESA || caja == CODIGO_SUCURSAL || caja == UNIDAD_MEDIDA_ST;
    }
};

manPARAM_PV::manPARAM_PV(QWidget* parent) : FormaEditor(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("manPARAM_PV"));
    setWindowTitle(QStringLiteral("Parámetros generales"));
    // Qt deletes the form once it has closed, so it must be created with new, and a plain pointer
    // to it is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);

    PARAM = new QTabWidget(this);
    PARAM->setObjectName(QStringLiteral("PARAM"));
    const std::array<std::pair<const char*, const char*>, 4> marcos = {{
        {"frmEMPRESA", "Identificación de la empresa"},
        {"frmSUCURSAL", "Identificación de la sucursal"},
        {"frmGENERAL", "Información general"},
        {"frmLOCAL", "Información para documentos"},
    }};
    // Tab captions, in the same order as the frames above and as Pestana.
    const std::array<const char*, 4> pestanas = {"Empresa", "Sucursal", "Sistema", "Documentos"};
    std::array<QGridLayout*, 4> rejilla{};
    for (size_t i = 0; i < marcos.size(); ++i) {
        QVBoxLayout* pagina = Nueva_Pagina(PARAM, QString::fromUtf8(pestanas[i]));
        auto* marco = new QGroupBox(QString::fromUtf8(marcos[i].second));
        marco->setObjectName(QLatin1String(marcos[i].first));
        pagina->addWidget(marco);
        pagina->addStretch();
        rejilla[i] = new QGridLayout(marco);
        // The third column holds nothing and takes the spare width, which keeps captions and
        // fields together at the left.
        rejilla[i]->setColumnStretch(2, 1);
        d->marco[i] = marco;
    }

    // A field and its caption, one row of its tab's frame.
    auto fila = [&rejilla, this](Pestana p, auto* campo, const char* texto) {
        // Gives the field, created without a parent, to the frame of its tab. The caption is named
        // lbl plus the field's name, and the help pictures find it by that name later.
        QGroupBox* marco = d->marco[p];
        campo->setParent(marco);
        QLabel* lbl = Nueva_Etiqueta(marco, QStringLiteral("lbl") + campo->objectName(), QString::fromUtf8(texto), campo);
        // The current row count is the next free row, so the fields appear in the order of the
        // calls below.
        const int r = rejilla[p]->rowCount();
        rejilla[p]->addWidget(lbl, r, 0);
        rejilla[p]->addWidget(campo, r, 1, Qt::AlignLeft);
        return campo;
    };
    // The length limit and the visible width are separate: a name may hold 80 characters in a box
    // about 40 wide, and the text scrolls.
    auto texto = [](const char* nombre, int largo, int ancho) {
        auto* caja = new QLineEdit;
        caja->setObjectName(QLatin1String(nombre));
        Limita_Largo(caja, largo);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * ancho + 8);
        return caja;
    };
    auto codigo = [&texto](const char* nombre) {
        QLineEdit* caja = texto(nombre, 5, 6);
        Teclea_Mayusculas(caja, true);
        return caja;
    };
    // The width allows two digits more than the length, so a percentage of length 7, such as
    // 100.000, gets room for nine.
    auto numero = [](const char* nombre, int largo, const Opciones_Numero& opciones) {
        auto* caja = new QLineEdit;
        caja->setObjectName(QLatin1String(nombre));
        caja->setMaxLength(largo);
        caja->setAlignment(Qt::AlignRight);
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QLatin1Char('9')) * (largo + 2) + 8);
        Configura_Numero(caja, opciones);
        return caja;
    };
    // The width follows the minimum of 30 characters and not the entries, so filling a list later
    // does not change the layout.
    auto lista = [](const char* nombre) {
        auto* combo = new QComboBox;
        combo->setObjectName(QLatin1String(nombre));
        combo->setEditable(false);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(30);
        return combo;
    };
    Opciones_Numero porcentaje;
    porcentaje.decimales = 3;
    Opciones_Numero contador;
    contador.es_largo = true;
    contador.conserva_vacio = true;

    d->CODIGO_EMPRESA = fila(Pestana_Empresa, codigo("CODIGO_EMPRESA"), "Código :");
    d->NOMBRE_EMPRESA = fila(Pestana_Empresa, texto("NOMBRE_EMPRESA", 80, 40), "Nombre comercial :");
    d->NIT_EMPRESA = fila(Pestana_Empresa, texto("NIT_EMPRESA", 15, 16), "N.I.T. :");

    d->CODIGO_SUCURSAL = fila(Pestana_Sucursal, codigo("CODIGO_SUCURSAL"), "Código :");
    d->NOMBRE_SUCURSAL = fila(Pestana_Sucursal, texto("NOMBRE_SUCURSAL", 80, 40), "Nombre sucursal :");
    d->DIRECCION_SUCURSAL = fila(Pestana_Sucursal, texto("DIRECCION_SUCURSAL", 80, 40), "Dirección :");
    d->TELEFONO_SUCURSAL = fila(Pestana_Sucursal, texto("TELEFONO_SUCURSAL", 30, 24), "Teléfono(s) :");

    d->PORCENTAJE_IMPUESTO = fila(Pestana_Sistema, numero("PORCENTAJE_IMPUESTO", 7, porcentaje), "% IVA :");
    d->IVA_EN_PRECIO = fila(Pestana_Sistema, lista("IVA_EN_PRECIO"), "IVA en precio :");
    d->CODIGO_UTILIZA = fila(Pestana_Sistema, lista("CODIGO_UTILIZA"), "Código de producto a utilizar :");
    d->CANT_BASE_DE_PRECIO = fila(Pestana_Sistema, lista("CANT_BASE_DE_PRECIO"), "Nivel de precio en función de :");
    d->DEDUCE_PRECIO_UM = fila(Pestana_Sistema, lista("DEDUCE_PRECIO_UM"), "Deduce precios en UM :");
    d->UNIDAD_MEDIDA_ST = fila(Pestana_Sistema, codigo("UNIDAD_MEDIDA_ST"), "Código para STOCK :");
    d->MONEDA_BASE = fila(Pestana_Sistema, lista("MONEDA_BASE"), "Moneda base del sistema :");
    d->MONEDA_DOLAR = fila(Pestana_Sistema, lista("MONEDA_DOLAR"), "Moneda de comparación :");
    // Switched on after the tax box was configured, so of the two percentages only the return one
    // is configured with it.
    porcentaje.es_porcentaje = true;
    d->PORCENTAJE_DEVOLUCION = fila(Pestana_Sistema, numero("PORCENTAJE_DEVOLUCION", 7, porcentaje), "% a reconocer devolución :");
    d->DATOS_TC_OPCIONAL = fila(Pestana_Sistema, lista("DATOS_TC_OPCIONAL"), "Información en pagos con tarjeta crédito :");

    // Both counters take whole numbers only, the receipt's as well as the voucher's.
    d->ULTIMO_VALE = fila(Pestana_Documentos, numero("ULTIMO_VALE", 10, contador), "Ultimo No. de vale :");
    d->ULTIMO_RECIBO = fila(Pestana_Documentos, numero("ULTIMO_RECIBO", 10, contador), "Ultimo No. de recibo caja :");

    // Must run after the fields are created, since it looks up their captions by name and uses
    // them at once.
    for (size_t i = 0; i < std::size(Ayudas); ++i) {
        auto* lbl = findChild<QLabel*>(QLatin1String(Ayudas[i].first));
        QLabel* imagen = Nueva_Imagen_Tip(lbl->parentWidget(), static_cast<int>(i), QString::fromUtf8(Ayudas[i].second));
        // Room at the caption's right end, so the picture never covers it.
        lbl->setContentsMargins(0, 0, 14, 0);
        // The layout moves and resizes the captions later; eventFilter then moves the picture
        // along.
        lbl->installEventFilter(this);
        d->Tip.emplace_back(imagen, lbl);
    }
    // Connected once the pages and fields exist: the first page added to a QTabWidget already
    // changes the current index, and PARAM_Click would then use fields that are still null.
    connect(PARAM, &QTabWidget::currentChanged, this, [this] { PARAM_Click(); });

    Crea_Botones([this](const QString& clave) { Botones_ButtonClick(clave); });
    Coloca_Contenido(PARAM);

    Estado_Inicial();
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

// Defined here, where Privado is a complete type, because the unique_ptr needs that to delete it.
manPARAM_PV::~manPARAM_PV() = default;

// Empty until a company has been read or a first save has succeeded.
QString manPARAM_PV::Empresa() const { return d->empresa; }

// ---------------------------------------------------------------------------------------------
// Loading and following the main window's company

void manPARAM_PV::Form_Load()
{
    // The base class loads first; PARAM_Click then enables the shown tab's frame and puts the
    // focus in its first field.
    FormaEditor::Form_Load();
    PARAM_Click();
}

void manPARAM_PV::Define_campos()
{
    // The letter before the colon is the code that is matched on loading and written on saving;
    // the words after it are only for the user. In CANT_BASE_DE_PRECIO, for instance, S takes the
    // price level from the quantity sold and N from the customer.
    Asigna_Listas_Fijas({
        {d->IVA_EN_PRECIO, {QStringLiteral("S: SI incluye IVA"), QStringLiteral("N: NO incluye IVA")}},
        {d->CODIGO_UTILIZA, {QStringLiteral("B: Código de barras"), QStringLiteral("P: Código del proveedor"),
                             QStringLiteral("S: Código de sistema")}},
        {d->CANT_BASE_DE_PRECIO, {QStringLiteral("N: El cliente"), QStringLiteral("S: La cantidad de venta")}},
        {d->DEDUCE_PRECIO_UM, {QStringLiteral("S: Si deduce precio"), QStringLiteral("N: Requiere en cada UM")}},
        {d->DATOS_TC_OPCIONAL, {QStringLiteral("N: Requerida"), QStringLiteral("S: Opcional")}},
    });
}

void manPARAM_PV::Alinea_Controles()
{
    // Raising the picture keeps it drawn above its caption, since both lie in the same frame.
    for (const auto& [imagen, lbl] : d->Tip) {
        Coloca_CONLIS(lbl, imagen);
        imagen->raise();
    }
}

void manPARAM_PV::Estado_Inicial()
{
    // Finds the boxes by type, so a field added later is cleared too. The signals are blocked so
    // that clearing does not look like a change by the user.
    for (QLineEdit* caja : findChildren<QLineEdit*>()) {
        QSignalBlocker bloqueo(caja);
        caja->clear();
    }
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        QSignalBlocker bloqueo(combo);
        combo->setCurrentIndex(-1);
    }
    // Has to follow the loop above, which would otherwise clear it.
    d->PORCENTAJE_DEVOLUCION->setText(Devolucion_Inicial);
    // With no counter read, a valid number typed by the user counts as changed and is flagged for
    // writing.
    d->vale_leido.clear();
    d->recibo_leido.clear();
}

void manPARAM_PV::Llena_Monedas()
{
    // Without a company nothing matches: the lists stay empty.
    Agrega_SQL(QStringLiteral("Select CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("     , SIMBOLO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("  From PV_MONEDA"));
    // The code goes in as an SQL literal, and one query fills both currency lists.
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Convierte_Texto_SQL(d->empresa));
    Llena_Listas_Monedas(QStringLiteral(" Order By CODIGO_MONEDA"), {d->MONEDA_BASE, d->MONEDA_DOLAR});
}

void manPARAM_PV::Leer_Param()
{
    // The company selected now; none on a new store database, where the code is typed here.
    d->empresa = Empresa_Actual();
    // The code can be typed only while there is no company; afterwards it is the key of the rows
    // shown.
    d->CODIGO_EMPRESA->setReadOnly(!d->empresa.isEmpty());
    d->CODIGO_EMPRESA->setText(d->empresa);
    // The currency lists must be filled before the parameter row is read, because a code can only
    // be selected among entries already there.
    Llena_Monedas();
    if (d->empresa.isEmpty()) return;
    const QString empresa = Convierte_Texto_SQL(d->empresa);

    for (size_t i = 0; i < std::size(Columnas_Parametro); ++i)
        Agrega_SQL((i == 0 ? QStringLiteral("Select ") : QStringLiteral("     , ")) + QLatin1String(Columnas_Parametro[i].nombre));
    Agrega_SQL(QStringLiteral("  From PV_PARAMETRO"));
    // When there is no row, the controls keep what Estado_Inicial left in them.
    if (Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa)) {
        for (size_t i = 0; i < std::size(Columnas_Parametro); ++i) {
            // A Null column leaves its control as it was.
            if (Resultado_BD().Es_Nulo(static_cast<int>(i) + 1)) continue;
            const QString valor = Formatea_Campo(static_cast<int>(i) + 1);
            QWidget* control = findChild<QWidget*>(QLatin1String(Columnas_Parametro[i].nombre));
            // Lists are set by their code and text boxes by their text; the control's own class
            // decides which, so the table needs no type.
            if (auto* combo = qobject_cast<QComboBox*>(control)) Selecciona_Codigo(combo, valor);
            else if (auto* caja = qobject_cast<QLineEdit*>(control)) caja->setText(d->Es_Codigo(caja) ? valor.trimmed() : valor);
        }
        // Brings both percentages to three decimals, as in 12.000.
        for (QLineEdit* caja : {d->PORCENTAJE_IMPUESTO, d->PORCENTAJE_DEVOLUCION}) Formatea_Numero(caja, 3, false, false);
    }

    Agrega_SQL(QStringLiteral("Select ULTIMO_VALE"));
    Agrega_SQL(QStringLiteral("     , ULTIMO_RECIBO"));
    Agrega_SQL(QStringLiteral("  From PV_PARAMETRO_LOCAL"));
    if (Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa)) {
        // The box and its copy take the same text, so a counter left alone compares as equal in
        // Graba.
        d->vale_leido = Formatea_Campo(1);
        d->recibo_leido = Formatea_Campo(2);
        d->ULTIMO_VALE->setText(d->vale_leido);
        d->ULTIMO_RECIBO->setText(d->recibo_leido);
    }
}

void manPARAM_PV::Refresh_data()
{
    // Before the first load there is nothing on the form to replace.
    if (!Cargada()) return;
    // Resetting first matters: Null columns and absent rows leave controls untouched, so the
    // former company's values would otherwise remain. Edits not yet saved are lost here.
    Estado_Inicial();
    Leer_Param();
    PARAM_Click();
}

bool manPARAM_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Move || evento->type() == QEvent::Resize) {
        // The picture is a sibling of its caption and not part of the layout, so it does not
        // follow by itself.
        for (const auto& [imagen, lbl] : d->Tip) {
            if (lbl != objeto) continue;
            Coloca_CONLIS(lbl, imagen);
            imagen->raise();
        }
    }
    // The event is only watched, so the caption still handles it.
    return false;
}

// ---------------------------------------------------------------------------------------------
// Tabs and keys

void manPARAM_PV::PARAM_Click()
{
    // The synchronised state is asked again at each call, so a change in it takes effect at the
    // next tab change or refresh.
    const int pestana = PARAM->currentIndex();
    const bool sincronizada = Tienda_Sincronizada();
    // The frames of hidden tabs are disabled as well. In a synchronised store with the company tab
    // shown, all four frames are disabled; with the documents tab shown, only its own is enabled.
    for (int i = 0; i < static_cast<int>(d->marco.size()); ++i)
        d->marco[static_cast<size_t>(i)]->setEnabled(pestana == i && (i == Pestana_Documentos || !sincronizada));
    // Comes after the enabling, since a disabled field cannot take the focus.
    Enfoca_Pestana();
}

void manPARAM_PV::Enfoca_Pestana()
{
    const int pestana = PARAM->currentIndex();
    QWidget* primero[] = {d->CODIGO_EMPRESA, d->CODIGO_SUCURSAL, d->PORCENTAJE_IMPUESTO, d->ULTIMO_VALE};
    // The range check covers the index of -1 that Qt gives when no tab is current. If the first
    // field is disabled, the focus stays where it was.
    if (pestana >= 0 && pestana < 4 && primero[pestana]->isEnabled()) primero[pestana]->setFocus();
}

void manPARAM_PV::focusInEvent(QFocusEvent* evento)
{
    FormaEditor::focusInEvent(evento);
    // The main window gives the focus to the form itself; it belongs to the shown tab's first field.
    Enfoca_Pestana();
}

void manPARAM_PV::Form_KeyDown(int& tecla, int shift)
{
    if (Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); })) return;
    // The arrows change tabs only while the tabs have the focus; inside a list or a box they keep
    // their usual work.
    if ((tecla == Tecla_Abajo || tecla == Tecla_Arriba) && (PARAM->hasFocus() || PARAM->tabBar()->hasFocus())) {
        Cambia_Pestana(PARAM, tecla, shift);
        tecla = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

void manPARAM_PV::Botones_ButtonClick(const QString& clave)
{
    // Reached from the buttons and from the keys alike. Saving leaves the form open, whether it
    // succeeds or not, and only Cancelar closes it.
    if (clave == QLatin1String("Aceptar")) Graba();
    else if (clave == QLatin1String("Cancelar")) Cierra_Forma(this);
}

bool manPARAM_PV::Graba()
{
    // While the store is synchronised the parameter row is the central office's, reloaded every
    // morning: only the counters are checked and written, never an older copy of the row.
    const bool sincronizada = Tienda_Sincronizada();
    // Decided by the company that was loaded and not by the text in the code box, so typing a code
    // does not turn a new company into an existing one.
    const bool nueva = d->empresa.isEmpty();
    // Blanks are no value: such a box counts as empty.
    for (QLineEdit* caja : findChildren<QLineEdit*>())
        if (!caja->isReadOnly() && caja->text().trimmed().isEmpty()) caja->clear();
    // The order of this list is the order of the checks: the first missing field ends the save,
    // before anything is written.
    std::vector<std::pair<QWidget*, Pestana>> requeridos;
    if (!sincronizada || nueva) requeridos.emplace_back(d->CODIGO_EMPRESA, Pestana_Empresa);
    if (!sincronizada) {
        // The two currencies are not required: on a new store database their lists are still
        // empty, and asking for them would block the first save.
        const std::pair<QWidget*, Pestana> parametros[] = {
            {d->NIT_EMPRESA, Pestana_Empresa},           {d->NOMBRE_EMPRESA, Pestana_Empresa},
            {d->CODIGO_SUCURSAL, Pestana_Sucursal},      {d->NOMBRE_SUCURSAL, Pestana_Sucursal},
            {d->DIRECCION_SUCURSAL, Pestana_Sucursal},   {d->TELEFONO_SUCURSAL, Pestana_Sucursal},
            {d->PORCENTAJE_IMPUESTO, Pestana_Sistema},   {d->PORCENTAJE_DEVOLUCION, Pestana_Sistema},
            {d->IVA_EN_PRECIO, Pestana_Sistema},         {d->CODIGO_UTILIZA, Pestana_Sistema},
            {d->CANT_BASE_DE_PRECIO, Pestana_Sistema},   {d->DEDUCE_PRECIO_UM, Pestana_Sistema},
            {d->UNIDAD_MEDIDA_ST, Pestana_Sistema},      {d->DATOS_TC_OPCIONAL, Pestana_Sistema},
        };
        requeridos.insert(requeridos.end(), std::begin(parametros), std::end(parametros));
    }
    requeridos.emplace_back(d->ULTIMO_VALE, Pestana_Documentos);
    requeridos.emplace_back(d->ULTIMO_RECIBO, Pestana_Documentos);
    for (const auto& [control, pestana] : requeridos) {
        QString mensaje;
        // A true result means the field is missing. The tab is passed along because the field may
        // lie on one that is not shown.
        if (Valida_Requerido(control, PARAM, pestana, control == d->PORCENTAJE_DEVOLUCION, mensaje, false)) return false;
    }

    // The counters reach the statement only as whole numbers.
    const std::tuple<QLineEdit*, const QString*, const char*> contadores[] = {
        {d->ULTIMO_VALE, &d->vale_leido, "El último número de vale"},
        {d->ULTIMO_RECIBO, &d->recibo_leido, "El último número de recibo de caja"},
    };
    std::array<QString, 2> literal;
    std::array<bool, 2> cambia{};
    for (size_t i = 0; i < std::size(contadores); ++i) {
        const auto& [caja, leido, nombre] = contadores[i];
        // Accepts only what can go into the statement as it stands, because the literal is joined
        // to the SQL below without quotes.
        literal[i] = Literal_Contador(caja->text());
        if (literal[i].isEmpty()) {
            Muestra_Error(QString::fromUtf8(nombre) + QStringLiteral(" debe ser un número entero entre 0 y 2147483647"));
            // The tab is changed first, which enables its frame; only then can the box take the
            // focus.
            PARAM->setCurrentIndex(Pestana_Documentos);
            caja->setFocus();
            return false;
        }
        // Both sides go through the same conversion, so a counter read as 1250 and retyped as
        // 1,250 is not a change.
        cambia[i] = literal[i] != Literal_Contador(*leido);
    }

    // The company shown: the one the form was opened for, or the one typed on a new store database.
    QString codigo_empresa = nueva ? d->CODIGO_EMPRESA->text().trimmed() : d->empresa;
    const QString empresa = Convierte_Texto_SQL(codigo_empresa);
    if (nueva) d->CODIGO_EMPRESA->setText(codigo_empresa);

    // Pairs of column name and ready SQL literal. It stays empty while the store is synchronised,
    // and the call then sends Null in its place.
    std::vector<std::pair<QString, QString>> valores;
    if (!sincronizada) {
        for (const Columna& c : Columnas_Parametro) {
            const QString nombre = QLatin1String(c.nombre);
            // The company is the key of the row and goes in a parameter of its own.
            if (nombre == QLatin1String("CODIGO_EMPRESA")) continue;
            QWidget* control = findChild<QWidget*>(nombre);
            QString valor;
            if (auto* combo = qobject_cast<QComboBox*>(control)) {
                valor = Convierte_Texto_SQL(Extrae_Codigo(combo).trimmed());
            } else if (auto* caja = qobject_cast<QLineEdit*>(control)) {
                // The percentages are written as numbers, and the other boxes as text.
                if (caja == d->PORCENTAJE_IMPUESTO || caja == d->PORCENTAJE_DEVOLUCION) {
                    valor = Convierte_Numero_SQL(caja->text());
                } else {
                    // Trimmed in the box itself, because the conversion below is given the box and
                    // the user should see what is saved.
                    if (d->Es_Codigo(caja)) caja->setText(caja->text().trimmed());
                    valor = Convierte_Texto_SQL(caja);
                }
            }
            valores.emplace_back(nombre, valor);
        }
    }

    // The parameter row and the counters go in one call of the store's parameters procedure, which
    // saves them together or not at all; a new company never takes over the row of one that exists.
    auto logico = [](bool valor) { return valor ? QStringLiteral("true") : QStringLiteral("false"); };
    Agrega_SQL(QStringLiteral("Select PV_Graba_Parametro(p_codigo_empresa => ") + empresa);
    Agrega_SQL(QStringLiteral("     , p_valores => ") + (sincronizada ? QStringLiteral("Null") : Literal_Mapa_Json(valores)));
    Agrega_SQL(QStringLiteral("     , p_nueva => ") + logico(nueva));
    // Both numbers are sent each time; the two flags after them tell the procedure which counters
    // the user changed.
    Agrega_SQL(QStringLiteral("     , p_ultimo_vale => ") + literal[0] + QStringLiteral(", p_ultimo_recibo => ") + literal[1]);
    Agrega_SQL(QStringLiteral("     , p_cambia_vale => ") + logico(cambia[0]) + QStringLiteral(", p_cambia_recibo => ")
               + logico(cambia[1]) + QStringLiteral(")"));
    // On failure nothing below runs: a new company stays new and the counters keep their old
    // starting values, so the user can correct the data and save again.
    if (!Ejecuta_SQL(QString())) return false;

    // From here the form works on an existing company: the next save sends p_nueva as false, and
    // the counters are compared with the numbers just saved.
    d->empresa = codigo_empresa;
    d->CODIGO_EMPRESA->setReadOnly(true);
    d->vale_leido = literal[0];
    d->recibo_leido = literal[1];
    // A new or renamed company and its branch show in the main window at once.
    if (auto* ventana = qobject_cast<VentanaPrincipal*>(Forma_Principal ? Forma_Principal->Ventana() : nullptr))
        ventana->Llena_empresas();
    return true;
}
