/*
 * Shows and saves the store's customers. Define_Sel reads the settings for new customers into the
 * shared Omision_ values, and Limpiar copies them into the fields, so a new record starts with
 * them already filled in. Choosing a row lets the base form fill the fields and then sets the
 * three yes/no combos from the list's text. The currency and price level look up their
 * descriptions whenever their text changes. On saving, Valida_Campos checks that the settings are
 * present and Parametros_ABC turns every field into a named argument.
 */
#include "pos/selCLIENTE_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/FUN_PV_CLIENTE_OMISION.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The letter before the colon is what the combos are selected by, so each item must keep starting
// with S or N.
const QStringList Si_No{QStringLiteral("S: Si"), QStringLiteral("N: No")};

}  // namespace

selCLIENTE_PV::selCLIENTE_PV(QWidget* parent) : FormaCatalogo(QStringLiteral("selCLIENTE_PV"), QStringLiteral("Clientes"), parent)
{
    Derecho_Forma.clear();
    // The save is the procedure's one call.
    Graba_En_Transaccion = false;
    resize(Pixeles(10005), Pixeles(6915));
    // Fields in the order of the list's columns, which they are read from.
    auto [nit, codigo] = Agrega_Fila_Doble();
    // Each Campos_En sends the next fields to one half of the double row; Campos_En(nullptr)
    // returns to the form's normal layout.
    Campos_En(nit);
    NIT_CLIENTE = Agrega_Clave(QStringLiteral("NIT_CLIENTE"), QStringLiteral("N.I.T. :"), 25);
    Campos_En(codigo);
    CODIGO_CLIENTE = Agrega_Lectura(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código :"), 10);
    CODIGO_CLIENTE->setAlignment(Qt::AlignLeft);
    Campos_En(nullptr);
    Agrega_Multilinea(QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("Nombre :"), 80, false);
    Agrega_Multilinea(QStringLiteral("DIRECCION_FACTURA"), QStringLiteral("Dirección :"), 80, false);
    auto [telefono, exento] = Agrega_Fila_Doble();
    Campos_En(telefono);
    Agrega_Texto(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono :"), 30, false);
    Campos_En(exento);
    EXENTO_IVA = Agrega_Combo(QStringLiteral("EXENTO_IVA"), QStringLiteral("Exento IVA :"), Si_No, false);
    auto [iva, descuento] = Agrega_Fila_Doble();
    Campos_En(iva);
    IVA_EN_PRECIO = Agrega_Combo(QStringLiteral("IVA_EN_PRECIO"), QStringLiteral("IVA en precio :"), Si_No, false);
    Campos_En(descuento);
    DESCUENTO_CLIENTE = Agrega_Lectura(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("% Descuento :"), 7);
    Campos_En(nullptr);
    PAGA_EN_CHEQUES = Agrega_Combo(QStringLiteral("PAGA_EN_CHEQUES"), QStringLiteral("Maneja cheque :"), Si_No, false);
    CODIGO_MONEDA = Agrega_Codigo(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda :"), desCODIGO_MONEDA);
    CODIGO_NIVEL_PRECIO =
        Agrega_Codigo(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel de precio :"), desCODIGO_NIVEL_PRECIO);
    // Reacts to any change of the text, so the description follows the code whether Limpiar, a
    // chosen row or other code sets it. Agrega_Codigo has already filled in the label's pointer by
    // now.
    connect(CODIGO_MONEDA, &QLineEdit::textChanged, this, [this] {
        Muestra_Descripcion(CODIGO_MONEDA, desCODIGO_MONEDA,
                            QStringLiteral("Select DESCRIPCION_MONEDA From PV_MONEDA Where CODIGO_EMPRESA = $1 And CODIGO_MONEDA = $2"));
    });
    connect(CODIGO_NIVEL_PRECIO, &QLineEdit::textChanged, this, [this] {
        Muestra_Descripcion(CODIGO_NIVEL_PRECIO, desCODIGO_NIVEL_PRECIO,
                            QStringLiteral("Select DESCRIPCION_NIVEL_PRECIO From PV_NIVEL_PRECIO "
                                           "Where CODIGO_EMPRESA = $1 And CODIGO_NIVEL_PRECIO = $2"));
    });
}

// Builds the row and returns the code's box; the description's label goes back through the
// reference, so the caller's member is set before its signals are connected.
QLineEdit* selCLIENTE_PV::Agrega_Codigo(const QString& columna, const QString& etiqueta, QLabel*& descripcion)
{
    // Its own row of the detail: the caption, then the code with what it names beside it.
    auto* fila = new QWidget(Mantenimiento);
    // A fixed height keeps the row from taking spare vertical space in the detail.
    fila->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* capa = new QVBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    Agrega_Detalle(fila, false);
    Campos_En(capa);
    QLineEdit* caja = Agrega_Lectura(columna, etiqueta, 5);
    Campos_En(nullptr);
    caja->setAlignment(Qt::AlignLeft);
    caja->setMaximumWidth(Pixeles(855));
    // Agrega_Lectura placed the box under its caption in the vertical layout; it is taken out so
    // that it can share a horizontal line with the description. The caption stays above.
    capa->removeWidget(caja);
    descripcion = Nueva_Etiqueta(fila, QStringLiteral("des") + columna, QString(), nullptr);
    descripcion->setFrameShape(QFrame::Panel);
    descripcion->setFrameShadow(QFrame::Sunken);
    auto* linea = new QHBoxLayout;
    linea->addWidget(caja);
    linea->addWidget(descripcion, 1);
    capa->addLayout(linea);
    return caja;
}

void selCLIENTE_PV::Define_Llaves()
{
    // Several codes may share a NIT (a central client and a customer created here).
    Llaves_Lista = QStringList{QStringLiteral("1;2;")};
}

void selCLIENTE_PV::Define_Sel()
{
    // What a new customer starts with, read again every time the form is set up.
    Lee_Cliente_Omision_PV();
    // Comes after the reading, so that whatever the base set-up clears is refilled with the
    // current settings.
    FormaCatalogo::Define_Sel();
}

// The order of these columns is relied on elsewhere: Define_Llaves names columns 1 and 2, and
// Registros_ItemClick reads 6, 7 and 9. A column added or moved means changing those numbers and
// the order of the fields in the constructor.
void selCLIENTE_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("Rtrim(NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1140, 0, c, 25, 0);
    Define_Columna(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 795, 1, c, 10, 0);
    Define_Columna(QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("Nombre"), 3585, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DIRECCION_FACTURA"), QStringLiteral("Dirección"), 3990, 0, c, 80, 0);
    Define_Columna(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono"), 1560, 0, c, 30, 0);
    // Any value other than 'S', null included, is listed as "No"; the other two yes/no columns
    // work the same way.
    Define_Columna(QStringLiteral("Case EXENTO_IVA when 'S' then 'Si' else 'No' end"), QStringLiteral("Exento"), 705, 0, c, 2, 0);
    Define_Columna(QStringLiteral("Case IVA_EN_PRECIO when 'S' then 'Si' else 'No' end"), QStringLiteral("IVA en precio"), 1170, 0, c,
                   2, 0);
    Define_Columna(QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("% Descuento"), 1185, 1, QStringLiteral("N"), 3, 3);
    Define_Columna(QStringLiteral("Case PAGA_EN_CHEQUES when 'S' then 'Si' else 'No' end"), QStringLiteral("Cheques"), 824, 0, c, 2,
                   0);
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 824, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Nivel Precio"), 1065, 0, c, 5, 0);
    Orden_Lista = QStringLiteral("1");
}

void selCLIENTE_PV::Habilita_Campos()
{
    // The base call goes first, because it may enable the combos that are disabled again below.
    FormaCatalogo::Habilita_Campos();
    // The settings come from the central office or from the settings for new customers.
    for (QComboBox* combo : {EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES}) combo->setEnabled(false);
}

// The base form empties the fields first and the starting values are set afterwards; in the other
// order they would be lost. Setting the currency and the price level also brings up their
// descriptions through textChanged.
void selCLIENTE_PV::Limpiar()
{
    FormaCatalogo::Limpiar();
    CODIGO_CLIENTE->setText(QStringLiteral("0"));
    Selecciona_Combo(EXENTO_IVA, Omision_EXENTO_IVA, true);
    Selecciona_Combo(IVA_EN_PRECIO, Omision_IVA_EN_PRECIO, true);
    Selecciona_Combo(PAGA_EN_CHEQUES, Omision_PAGA_EN_CHEQUES, true);
    DESCUENTO_CLIENTE->setText(Omision_DESCUENTO_CLIENTE);
    CODIGO_MONEDA->setText(Omision_CODIGO_MONEDA);
    CODIGO_NIVEL_PRECIO->setText(Omision_CODIGO_NIVEL_PRECIO);
}

void selCLIENTE_PV::Registros_ItemClick(ItemLista* item)
{
    FormaCatalogo::Registros_ItemClick(item);
    // With an empty list or no item there is no cell to read, so the combos stay as the base form
    // left them.
    if (Registros->Total_Filas() == 0 || !item) return;
    // The list shows "Si" and "No"; the lists' items begin with their letter.
    const std::pair<QComboBox*, int> listas[] = {{EXENTO_IVA, 6}, {IVA_EN_PRECIO, 7}, {PAGA_EN_CHEQUES, 9}};
    // For example, "Si" in column 6 is cut to "S", which selects "S: Si" in EXENTO_IVA.
    for (const auto& [combo, columna] : listas) Selecciona_Combo(combo, ListaRegistros::Celda(item, columna).left(1), true);
}

// An empty code clears the label without a query. A code with no row for the current company
// leaves the label empty too, so an old description never stays beside a new code.
void selCLIENTE_PV::Muestra_Descripcion(QLineEdit* caja, QLabel* descripcion, const QString& consulta)
{
    if (caja->text().isEmpty()) {
        descripcion->clear();
        return;
    }
    const bool hay = Abre_Consulta_Parametros(consulta, {Empresa_Actual(), caja->text()});
    descripcion->setText(hay ? Formatea_Campo(1) : QString());
}

bool selCLIENTE_PV::Valida_Campos()
{
    // If the base checks fail, the save stops here and the message about the settings is not
    // shown.
    if (!FormaCatalogo::Valida_Campos()) return false;
    // Each empty one beeps and takes the focus; then one message for all of them.
    bool falta = false;
    for (QWidget* control : std::initializer_list<QWidget*>{PAGA_EN_CHEQUES, CODIGO_MONEDA, DESCUENTO_CLIENTE, IVA_EN_PRECIO,
                                                            EXENTO_IVA}) {
        QString mensaje;
        // There is no early exit: with the currency and the discount both empty, both are
        // signalled, but the message below appears once.
        if (Valida_Requerido(control, nullptr, 0, false, mensaje, false)) falta = true;
    }
    if (falta) Muestra_Error(QStringLiteral("Debe parametrizar las características generales de los nuevos clientes"));
    return !falta;
}

// Builds the argument list by name, with the company first because it is not a field of the form.
// The names come from the columns, so a field's column must match the procedure's parameter.
QString selCLIENTE_PV::Parametros_ABC()
{
    QStringList parametros{QStringLiteral("p_codigo_empresa => ") + Literal_Empresa()};
    for (const Campo& c : Campos()) {
        QString literal;
        // These two were added with Agrega_Lectura like the currency, so they have to be picked
        // out before the test for Lectura, or they would be sent as text instead of numbers.
        if (c.control == CODIGO_CLIENTE || c.control == DESCUENTO_CLIENTE) literal = Convierte_Numero_SQL(Valor_Campo(c));
        else if (c.tipo == Tipo_Campo::Lectura) literal = Convierte_Texto_SQL(Valor_Campo(c));
        else literal = Literal_Campo(c);
        // For example, the column CODIGO_MONEDA gives "p_codigo_moneda => " followed by its
        // literal.
        parametros << QStringLiteral("p_") + c.columna.toLower() + QStringLiteral(" => ") + literal;
    }
    return parametros.join(QStringLiteral(", "));
}
