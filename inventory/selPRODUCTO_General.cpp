// The product form's tabs "General" and "Clasificación": the product's identity, cost and supply
// fields, and its classification codes with their descriptions and pick lists.
#include "inventory/selPRODUCTO_Privado.h"

#include "frame/forms/FormaLista.h"
#include "frame/ui/Sistema.h"
#include "general/lisPROVEEDOR.h"
#include "inventory/lisMARCA.h"
#include "inventory/lisSUBFAMILIA.h"
#include "inventory/lisTIPPRO.h"
#include "inventory/lisTIPSUBCOD.h"

#include <QFocusEvent>
#include <QTimer>

using namespace Forma_Producto;

// Each Agrega_ call puts its field in the layout last named to Campos_En, so the order of the
// calls is the order on the page: code and description across the full width, then the left
// column, then the right one.
void selPRODUCTO::Crea_General()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("General"), QStringLiteral("pagGENERAL"));
    Campos_En(capa);
    d->CODIGO_PRODUCTO = Agrega_Clave(QStringLiteral("CODIGO_PRODUCTO"), QStringLiteral("Código :"), 30);
    Teclea_Mayusculas(d->CODIGO_PRODUCTO, true);
    // A multi-line control for a text that must hold one line: Filtro_General swallows the Enter
    // key in it.
    d->DESCRIPCION_PRODUCTO = Agrega_Multilinea(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Descripción :"), 80, true);
    auto* columnas = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    izquierda->setSpacing(2);
    derecha->setSpacing(2);
    columnas->addLayout(izquierda, 1);
    columnas->addLayout(derecha, 1);
    capa->addLayout(columnas);

    Campos_En(izquierda);
    d->DESCRIPCION_CORTA_PRODUCTO =
        Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_PRODUCTO"), QStringLiteral("Descripción corta :"), 20, false);
    d->CODIGO_BARRAS = Agrega_Texto(QStringLiteral("CODIGO_BARRAS"), QStringLiteral("Código de barras :"), 30, false);
    Teclea_Mayusculas(d->CODIGO_BARRAS, true);
    d->COD_PRODUCTO_PROVEEDOR =
        Agrega_Texto(QStringLiteral("COD_PRODUCTO_PROVEEDOR"), QStringLiteral("Código del proveedor :"), 30, false);
    Teclea_Mayusculas(d->COD_PRODUCTO_PROVEEDOR, true);
    d->ESTADO_PRODUCTO = Agrega_Estado(QStringLiteral("ESTADO_PRODUCTO"), QStringLiteral("Estado :"));
    d->EXENTO_IVA = Agrega_Combo(QStringLiteral("EXENTO_IVA"), QStringLiteral("Exento de I.V.A. :"), {}, true);
    {
        Opciones_Numero descuento;
        descuento.decimales = 2;
        descuento.miles = true;
        d->DESCUENTO_PRODUCTO =
            Agrega_Numero(QStringLiteral("DESCUENTO_PRODUCTO"), QStringLiteral("Descuento :"), 5, descuento, true);
    }
    d->ORIGEN_PRODUCTO = Agrega_Combo(QStringLiteral("ORIGEN_PRODUCTO"), QStringLiteral("Origen :"), {}, true);
    izquierda->addStretch();

    Campos_En(derecha);
    d->TIPO_COSTO = Agrega_Combo(QStringLiteral("TIPO_COSTO"), QStringLiteral("Tipo de costo :"), {}, true);
    d->COSTO_PROMEDIO = Agrega_Texto(QStringLiteral("COSTO_PROMEDIO"), QStringLiteral("Costo promedio :"), 21, false);
    d->COSTO_PROMEDIO->setAlignment(Qt::AlignRight);
    {
        Opciones_Numero costo;
        costo.decimales = 10;
        costo.miles = true;
        d->COSTO_ACTIVO = Agrega_Numero(QStringLiteral("COSTO_ACTIVO"), QStringLiteral("Costo activo :"), 21, costo, true);
    }
    d->SUGERENCIA_COMPRA = Agrega_Combo(QStringLiteral("SUGERENCIA_COMPRA"), QStringLiteral("Base para compra :"), {}, true);
    d->TPO_TIEMPO_DISPONIBLE =
        Agrega_Combo(QStringLiteral("TPO_TIEMPO_DISPONIBLE"), QStringLiteral("UM tiempo disponible :"), {}, true);
    {
        Opciones_Numero tiempo;
        tiempo.es_byte = true;
        tiempo.miles = true;
        d->MIN_TIEMPO_DISPONIBLE =
            Agrega_Numero(QStringLiteral("MIN_TIEMPO_DISPONIBLE"), QStringLiteral("Min. Disponible :"), 3, tiempo, true);
        d->MAX_TIEMPO_DISPONIBLE =
            Agrega_Numero(QStringLiteral("MAX_TIEMPO_DISPONIBLE"), QStringLiteral("Max. Disponible :"), 3, tiempo, true);
    }
    derecha->addStretch();
    // Ends the redirection, so that fields created later don't land in the right column.
    Campos_En(nullptr);
    // A masked cost shows only "~".
    for (QLineEdit* costo : {d->COSTO_PROMEDIO, d->COSTO_ACTIVO})
        costo->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 126; }"));
    d->Tip[0] = Agrega_Tip(QStringLiteral("SUGERENCIA_COMPRA"),
                           QStringLiteral("Identifica como calcula la cantidad de compra. Estadístico: automático según historia; "
                                          "Pronóstico: manual según otros criterios"));
    d->Tip[1] = Agrega_Tip(QStringLiteral("TPO_TIEMPO_DISPONIBLE"),
                           QStringLiteral("Indica en qué tiempo está expresado el mínimo y máximo disponible"));

    // Filtro_General needs the code's loss of focus, to look for a duplicate, and the
    // description's key presses, to refuse Enter.
    for (QWidget* w : {static_cast<QWidget*>(d->CODIGO_PRODUCTO), static_cast<QWidget*>(d->DESCRIPCION_PRODUCTO)})
        w->installEventFilter(this);
    // These signals also fire when code changes the selection, so the dependent fields follow a
    // product being read as well as a user's choice.
    connect(d->TIPO_COSTO, &QComboBox::currentIndexChanged, this, [this] { TIPO_COSTO_Click(); });
    connect(d->SUGERENCIA_COMPRA, &QComboBox::currentIndexChanged, this, [this] { SUGERENCIA_COMPRA_Click(); });
}

// Builds five like rows in one loop, each with caption, list picture, code box and description.
// The position in the arrays is the index under which the rest of the form finds the row, in
// d->codigo, d->des, d->lbl and d->CONLIS.
void selPRODUCTO::Crea_Clasificacion()
{
    QVBoxLayout* capa = Nueva_Pagina(d->Producto, QStringLiteral("Clasificación"), QStringLiteral("pagCLASIFICACION"));
    Campos_En(capa);
    // The order must match the indexes Tipo_Prod, Tipo_Subcodigo, Familia, Subfamilia and Marca.
    // Swapping two entries here would connect a box to the change handler of another code.
    const char* codigos[] = {"CODIGO_TIPO_PROD", "CODIGO_TIPO_SUBCODIGO", "CODIGO_FAMILIA", "CODIGO_SUBFAMILIA", "CODIGO_MARCA"};
    const char* titulos[] = {"Tipo de producto :", "Tipo subcódigos :", "Familia :", "Sub familia :", "Marca :"};
    for (size_t i = 0; i < 5; ++i) {
        const QString columna = QLatin1String(codigos[i]);
        QLineEdit* caja = Agrega_Texto(columna, QString::fromUtf8(titulos[i]), 5, true);
        Teclea_Mayusculas(caja, true);
        d->codigo[i] = caja;
        // Agrega_Texto creates the caption itself, so it is fetched by its object name, for
        // instance "lblCODIGO_MARCA".
        d->lbl[i] = findChild<QLabel*>(QStringLiteral("lbl") + columna);
        d->des[i] = Nueva_Etiqueta(nullptr, QStringLiteral("des") + columna, QString(), nullptr);
        d->des[i]->setFrameShape(QFrame::Panel);
        d->des[i]->setFrameShadow(QFrame::Sunken);
        // Cuts the closing " :" from the caption, so "Familia :" gives "Descripción Familia".
        d->des[i]->setAccessibleName(QStringLiteral("Descripción ") + QString::fromUtf8(titulos[i]).chopped(2));
        // Agrega_Texto has already placed the box in the page's layout. It is taken out there so
        // that it can share a row with its description.
        capa->removeWidget(caja);
        auto* fila = new QHBoxLayout;
        fila->addWidget(caja);
        fila->addWidget(d->des[i], 1);
        capa->addLayout(fila);
        caja->setMaximumWidth(Pixeles(855));
        d->CONLIS[i] = Nueva_Imagen_Lista(d->lbl[i]->parentWidget(), static_cast<int>(i), QStringLiteral("Lista de valores con DblClick o F4"));
        d->lbl[i]->setContentsMargins(0, 0, 14, 0);
        // Installed after the capitals filter, so the change check sees a key before it is typed.
        for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(d->des[i]), static_cast<QWidget*>(d->lbl[i]),
                           static_cast<QWidget*>(d->CONLIS[i])})
            w->installEventFilter(this);
        // Created inside the loop so that the combo comes directly under the subcode type it
        // depends on, ahead of the family row.
        if (i == Tipo_Subcodigo) {
            d->CODIGO_BARRAS_SUBCODIGO =
                Agrega_Combo(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"), QStringLiteral("Subcódigo barras :"), {}, true);
            d->Tip[2] = Agrega_Tip(QStringLiteral("CODIGO_BARRAS_SUBCODIGO"),
                                   QStringLiteral("Los subcódigos de barras utiliza los valores especificados en cada componente"));
        }
    }
    Campos_En(nullptr);
    capa->addStretch();
    // textChanged fires for setText as well as for typing, so a code that is read or picked from a
    // list gets its description the same way. It also means one lookup for each character typed.
    connect(d->codigo[Tipo_Prod], &QLineEdit::textChanged, this, [this] { CODIGO_TIPO_PROD_Change(); });
    connect(d->codigo[Tipo_Subcodigo], &QLineEdit::textChanged, this, [this] { CODIGO_TIPO_SUBCODIGO_Change(); });
    connect(d->codigo[Familia], &QLineEdit::textChanged, this, [this] { CODIGO_FAMILIA_Change(); });
    connect(d->codigo[Subfamilia], &QLineEdit::textChanged, this, [this] { CODIGO_SUBFAMILIA_Change(); });
    connect(d->codigo[Marca], &QLineEdit::textChanged, this, [this] { CODIGO_MARCA_Change(); });
}

// Puts each list picture at its caption. Filtro_General does the same again whenever the layout
// moves or resizes one of the five classification captions.
void selPRODUCTO::Alinea_Control()
{
    for (size_t i = 0; i < d->CONLIS.size(); ++i) {
        // An index whose caption or picture hasn't been created is skipped.
        if (!d->lbl[i] || !d->CONLIS[i]) continue;
        // Positions are relative to the parent widget, so a picture can be placed by its caption
        // only when both have the same parent.
        if (d->CONLIS[i]->parentWidget() == d->lbl[i]->parentWidget()) {
            Coloca_CONLIS(d->lbl[i], d->CONLIS[i]);
            d->CONLIS[i]->raise();
        }
    }
    // Subcodes exist only for a composed subcode type.
    d->Producto->setTabEnabled(Subcodigos, false);
}

// ---------------------------------------------------------------------------------------------
// Descriptions of the codes

namespace {

// The description column of a code's table for the company ("" when none matches).
QString Descripcion(const char* columna, const char* tabla, const char* llave, const QString& codigo)
{
    // Column, table and key names are fixed texts given by the callers. Only the code varies, and
    // Convierte_Texto_SQL turns it into a literal for the statement.
    return Obtiene_Valor(QStringLiteral("Select ") + QLatin1String(columna) + QStringLiteral(" From ") + QLatin1String(tabla)
                         + QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And ")
                         + QLatin1String(llave) + QStringLiteral(" = ") + Convierte_Texto_SQL(codigo));
}

}  // namespace

void selPRODUCTO::CODIGO_TIPO_PROD_Change()
{
    const QString codigo = d->codigo[Tipo_Prod]->text();
    if (codigo.isEmpty()) {
        d->des[Tipo_Prod]->clear();
        return;
    }
    // An unknown code counts as a product with stock: servicio stays false, so the Existencia tab
    // and the supplier conditions stay available.
    bool servicio = false;
    if (Abre_Consulta_Parametros(QStringLiteral("SELECT DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO FROM IN_TIPO_PRODUCTO "
                                                "WHERE CODIGO_EMPRESA = $1 AND CODIGO_TIPO_PROD = $2"),
                                 {Empresa_Actual(), codigo})) {
        d->des[Tipo_Prod]->setText(Resultado_BD().Texto(1));
        // Only the type "S" is a service; any other value keeps stock and suppliers.
        servicio = Resultado_BD().Texto(2).trimmed() == QLatin1String("S");
    } else {
        d->des[Tipo_Prod]->clear();
    }
    // A service has neither stock nor supplier conditions.
    d->Producto->setTabEnabled(Existencia, !servicio);
    // The supplier group is hidden besides the tab being disabled, so the conditions don't show
    // even if the page is the current one.
    d->frmproveedor->setVisible(!servicio);
}

void selPRODUCTO::CODIGO_TIPO_SUBCODIGO_Change()
{
    const QString codigo = d->codigo[Tipo_Subcodigo]->text();
    // Without a subcode type there is nothing to compose a bar code from: the combo goes back to
    // its first entry and is locked, and the Subcodigos tab closes.
    if (codigo.isEmpty()) {
        d->des[Tipo_Subcodigo]->clear();
        d->CODIGO_BARRAS_SUBCODIGO->setCurrentIndex(0);
        d->CODIGO_BARRAS_SUBCODIGO->setEnabled(false);
        d->Producto->setTabEnabled(Subcodigos, false);
    } else if (Abre_Consulta_Parametros(QStringLiteral("SELECT DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO FROM IN_TIPO_SUBCODIGO "
                                                       "WHERE CODIGO_EMPRESA = $1 AND CODIGO_TIPO_SUBCODIGO = $2"),
                                        {Empresa_Actual(), codigo})) {
        d->des[Tipo_Subcodigo]->setText(Resultado_BD().Texto(1));
        // Only "CO" is a composed type. It opens the Subcodigos tab in any mode, so stored
        // subcodes can be looked at in a query too.
        const bool compuesto = Resultado_BD().Texto(2).trimmed() == QLatin1String("CO");
        if (compuesto) {
            // The tab may be open in every mode, but this choice can be changed only while
            // creating or modifying.
            d->CODIGO_BARRAS_SUBCODIGO->setEnabled(Modo_Forma == 1 || Modo_Forma == 3);
        } else {
            // Back to the first entry, so that a choice made under a composed type doesn't stay
            // behind when the type changes to a simple one.
            d->CODIGO_BARRAS_SUBCODIGO->setCurrentIndex(0);
            d->CODIGO_BARRAS_SUBCODIGO->setEnabled(false);
        }
        d->Producto->setTabEnabled(Subcodigos, compuesto);
    } else {
        d->des[Tipo_Subcodigo]->clear();
    }
    // Set on every path, also for an empty or unknown code, because any change of text is a change
    // of type.
    d->tag_tipo_subcodigo = Cambio;
}

// An empty code clears the description without a query; an unknown one clears it because
// Descripcion returns an empty text.
void selPRODUCTO::CODIGO_FAMILIA_Change()
{
    const QString codigo = d->codigo[Familia]->text();
    d->des[Familia]->setText(codigo.isEmpty() ? QString() : Descripcion("DESCRIPCION_FAMILIA", "IN_FAMILIA", "CODIGO_FAMILIA", codigo));
}

void selPRODUCTO::CODIGO_SUBFAMILIA_Change()
{
    // A sub-family is identified by family and code together, so the same code may stand for
    // different things under two families. With either box empty there is no pair to look up.
    const QString familia = d->codigo[Familia]->text();
    const QString subfamilia = d->codigo[Subfamilia]->text();
    if (familia.isEmpty() || subfamilia.isEmpty()) {
        d->des[Subfamilia]->clear();
        return;
    }
    // Stays empty when the pair isn't found, so the text set below then clears the old
    // description.
    QString descripcion;
    if (Abre_Consulta_Parametros(QStringLiteral("SELECT DESCRIPCION_SUBFAMILIA FROM IN_SUBFAMILIA WHERE CODIGO_EMPRESA = $1 "
                                                "AND CODIGO_FAMILIA = $2 AND CODIGO_SUBFAMILIA = $3"),
                                 {Empresa_Actual(), familia, subfamilia}))
        descripcion = Resultado_BD().Texto(1);
    d->des[Subfamilia]->setText(descripcion);
}

void selPRODUCTO::CODIGO_MARCA_Change()
{
    const QString codigo = d->codigo[Marca]->text();
    d->des[Marca]->setText(codigo.isEmpty() ? QString() : Descripcion("DESCRIPCION_MARCA", "IN_MARCA", "CODIGO_MARCA", codigo));
    // The brand is flagged like the subcode type because subcodes can depend on it: a colour level
    // takes its values from the brand.
    d->tag_marca = Cambio;
}

// ---------------------------------------------------------------------------------------------
// Pick lists

void selPRODUCTO::CONLIS_DblClick(int indice)
{
    // The index is used to address an array after a cast to an unsigned type, where a negative
    // number would become a huge one. It is therefore checked first.
    if (indice < 0 || indice >= static_cast<int>(d->CONLIS.size())) return;
    // The lists open only while the codes can be changed.
    if (d->CONLIS[static_cast<size_t>(indice)]->isHidden()) return;
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    Intercambio intercambio;
    std::unique_ptr<FormaLista> lista;
    switch (indice) {
    case Tipo_Prod: lista = std::make_unique<lisTIPPRO>(this); break;
    case Tipo_Subcodigo: lista = std::make_unique<lisTIPSUBCOD>(this); break;
    // Family and sub-family share one list, which returns the pair: the family first, the
    // sub-family second. Picking from either box sets both codes.
    case Familia:
    case Subfamilia: lista = std::make_unique<lisSUBFAMILIA>(this); break;
    case Marca: lista = std::make_unique<lisMARCA>(this); break;
    default: lista = std::make_unique<lisPROVEEDOR>(this); break;
    }
    QStringList valores;
    // A list closed without a choice leaves the codes as they were.
    if (Elige_De_Lista(*lista, valores) && !valores.isEmpty()) {
        switch (indice) {
        case Tipo_Prod: d->codigo[Tipo_Prod]->setText(valores.first().trimmed()); break;
        case Tipo_Subcodigo:
            // The question comes before setText, since a text set by code doesn't pass through the
            // key check in Filtro_General. If the user refuses, the old type stays and no change
            // is flagged.
            if (Verifica_cambio(QStringLiteral("T"))) d->codigo[Tipo_Subcodigo]->setText(valores.first().trimmed());
            break;
        case Familia:
        case Subfamilia:
            // The sub-family first, the family next, then the description of the new pair.
            d->codigo[Subfamilia]->setText(valores.value(1).trimmed());
            d->codigo[Familia]->setText(valores.first().trimmed());
            CODIGO_SUBFAMILIA_Change();
            break;
        case Marca:
            // Same rule as for the subcode type, with "M" for the brand.
            if (Verifica_cambio(QStringLiteral("M"))) d->codigo[Marca]->setText(valores.first().trimmed());
            break;
        default:
            // A picked supplier gets its column at once, without a press of the -> button. The box
            // keeps the code, as if it had been typed.
            d->CODIGO_PROVEEDOR->setText(valores.first().trimmed());
            NuevaCol(d->CODIGO_PROVEEDOR->text(), false);
            break;
        }
    }
    // Runs after a cancelled list as well as after a choice.
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------
// Cost and supply

void selPRODUCTO::TIPO_COSTO_Click()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    // Only the type "S" has an active cost that can be typed. For any other type the box is locked
    // and takes the echo mode of the average cost, so the two are masked or readable together.
    if (Extrae_Codigo(d->TIPO_COSTO) != QLatin1String("S")) {
        d->COSTO_ACTIVO->setEnabled(false);
        d->COSTO_ACTIVO->setEchoMode(d->COSTO_PROMEDIO->echoMode());
        return;
    }
    // A new product's standard cost is typed by whoever creates it.
    if (Modo_Forma == 1) d->COSTO_ACTIVO->setEchoMode(QLineEdit::Normal);
    // A masked cost stays locked even in modify mode, so nobody types over a figure they can't
    // see. A readable one opens only in modes 1 and 3.
    d->COSTO_ACTIVO->setEnabled(!Costo_Enmascarado(d->COSTO_ACTIVO) && edita);
}

void selPRODUCTO::SUGERENCIA_COMPRA_Click()
{
    // The time unit, minimum and maximum serve only the statistical base "E". For another base
    // they are emptied as well as locked, so old limits don't stay behind in the form. An index of
    // -1 leaves the combo with no selection.
    if (Extrae_Codigo(d->SUGERENCIA_COMPRA) != QLatin1String("E")) {
        d->TPO_TIEMPO_DISPONIBLE->setCurrentIndex(-1);
        d->TPO_TIEMPO_DISPONIBLE->setEnabled(false);
        for (QLineEdit* caja : {d->MIN_TIEMPO_DISPONIBLE, d->MAX_TIEMPO_DISPONIBLE}) {
            caja->clear();
            caja->setEnabled(false);
        }
        return;
    }
    // Coming back to "E" only unlocks the fields. Values emptied by another base are not restored
    // and must be entered again.
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    for (QWidget* w : std::initializer_list<QWidget*>{d->TPO_TIEMPO_DISPONIBLE, d->MIN_TIEMPO_DISPONIBLE, d->MAX_TIEMPO_DISPONIBLE})
        w->setEnabled(edita);
}

// ---------------------------------------------------------------------------------------------
// Events of the two tabs' controls

bool selPRODUCTO::Filtro_General(QObject* objeto, QEvent* evento)
{
    // Returning true consumes the event, so the control never sees it; returning false lets the
    // control handle it as usual.
    const auto tipo = evento->type();
    // Finds the list that a control belongs to, or -1 for none. Caption, picture, code box and
    // description of one row give the same index, so a double click on the brand's description
    // opens the brand list just as one on its box does.
    auto indice_de = [this](QObject* o) {
        for (size_t i = 0; i < d->CONLIS.size(); ++i) {
            if (o == d->CONLIS[i] || o == d->lbl[i]) return static_cast<int>(i);
            if (i < 5 && (o == d->codigo[i] || o == d->des[i])) return static_cast<int>(i);
        }
        if (o == d->CODIGO_PROVEEDOR) return static_cast<int>(Proveedor);
        return -1;
    };
    // Not consumed: the caption still has to carry out its own move or resize.
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        // The list pictures follow their captions wherever the layout puts them.
        for (size_t i = 0; i < 5; ++i)
            if (objeto == d->lbl[i]) {
                Coloca_CONLIS(d->lbl[i], d->CONLIS[i]);
                d->CONLIS[i]->raise();
            }
        return false;
    }
    // Consumed when a list belongs to the control, so the double click doesn't also select a word
    // in the code box.
    if (tipo == QEvent::MouseButtonDblClick) {
        const int indice = indice_de(objeto);
        if (indice >= 0) {
            CONLIS_DblClick(indice);
            return true;
        }
        return false;
    }
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Codigo_Tecla_Evento(tecla);
        if (objeto == d->DESCRIPCION_PRODUCTO && (codigo == Qt::Key_Return || codigo == Qt::Key_Enter || codigo == 13))
            return true;  // the description keeps one line
        const int indice = indice_de(objeto);
        // Captions, pictures and descriptions have an index too, but keys matter only in a box
        // where a code is typed.
        if (indice >= 0 && qobject_cast<QLineEdit*>(objeto)) {
            // F4 alone opens the list; together with a modifier key it passes on untouched.
            if (codigo == Tecla_F4 && Estado_Shift_Evento(tecla) == 0) {
                CONLIS_DblClick(indice);
                return true;
            }
            // A typed character that would change the brand or the subcode type of a product
            // with subcodes is asked about first; refused, it is not typed.
            if ((indice == Tipo_Subcodigo || indice == Marca) && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()
                && !Verifica_cambio(indice == Marca ? QStringLiteral("M") : QStringLiteral("T")))
                return true;
            // Backspace carries a control character and not a printable one, so the test above
            // lets it through. It changes the code all the same and needs the same question.
            if ((indice == Tipo_Subcodigo || indice == Marca) && tecla->key() == Qt::Key_Backspace
                && !Verifica_cambio(indice == Marca ? QStringLiteral("M") : QStringLiteral("T")))
                return true;
        }
        return false;
    }
    // The duplicate check matters only for a new product, since in the other modes the code is
    // expected to exist. It is also left out during a save and while the form is hidden.
    if (tipo == QEvent::FocusOut && objeto == d->CODIGO_PRODUCTO && Modo_Forma == 1 && !d->grabando && isVisible()) {
        // Only when the user moves on inside the form, not when its window loses the focus.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a context menu also takes the focus away, but the
        // user is still on this field and may not have finished the code.
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason) return false;
        const QString codigo = d->CODIGO_PRODUCTO->text();
        // A blank code is let through without a query, so the user can pass over the empty field.
        if (!codigo.trimmed().isEmpty()
            && Existen_Registros(QStringLiteral("Select 1 From IN_PRODUCTO") + d->Condicion())) {
            Muestra_Error(QStringLiteral("El código de producto: ") + codigo
                          + QStringLiteral(", YA EXISTE y no podra definir otro producto con el mismo valor."));
            // While this event is handled the focus is still on its way to the next control. The
            // zero timer waits until that is over, so the return to the code box lasts. With the
            // box as its context, the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, d->CODIGO_PRODUCTO, [caja = d->CODIGO_PRODUCTO] { caja->setFocus(); });
        }
        // Not consumed even after the message, because the box must finish its own handling of the
        // lost focus.
        return false;
    }
    return false;
}
