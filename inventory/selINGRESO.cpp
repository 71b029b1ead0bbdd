/*
 * Handles goods receipts with supplier, bonus quantity and unit cost on top of the shared document
 * form DocumentoInventario. Definicion_Ingreso tells the base which table and columns to use, and
 * the overrides here supply the statements, the extra header and line controls and the grid
 * columns. A typed line is checked by Valida_Linea, copied to the grid by Llena_Linea_Nueva and
 * sent by Graba_Linea; Lee_Lineas brings stored lines back. The warehouse, location, product and
 * unit last accepted are kept in Bodega_Actual, Ubicacion_Actual, Producto_Actual and UM_Actual,
 * which Es_Linea_Actual and the label button rely on. Users without the cost right have the cost
 * controls hidden, and Sin_Costo carries that state to validation and printing.
 */
#include "inventory/selINGRESO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisPROVEEDOR.h"
#include "inventory/ImpresionIngreso.h"
#include "products/EntradaLinea.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/lisMOVXREFERENCIA.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace {

// Runs while the constructor is still passing arguments to the base class, so it is a free
// function that touches no member of the form. The column names given here must agree with those
// written out in the statements further down, such as the ones in Lee_Lineas and Borra_Linea.
DocumentoInventario::Definicion Definicion_Ingreso()
{
    DocumentoInventario::Definicion def;
    def.tabla_detalle = QStringLiteral("IN_INGRESO_DET");
    def.numero = QStringLiteral("NUMERO_INGRESO");
    def.fecha = QStringLiteral("FECHA_INGRESO");
    def.estado = QStringLiteral("ESTADO_INGRESO");
    def.llave1 = QStringLiteral("CODIGO_SUCURSAL");
    def.llave2 = QStringLiteral("CODIGO_TIPO_INGRESO");
    def.combo2 = QStringLiteral("TIPO");
    def.etiqueta2 = QStringLiteral("Tipo ingreso ");
    def.config2 = QStringLiteral("Tipo");
    def.documento = QStringLiteral("movimiento");
    def.marco_detalle = QStringLiteral("Detalle del movimiento");
    def.etiqueta_producto = QStringLiteral("Producto :");
    return def;
}

// Grid columns.
enum {
    // Numbering starts at 1 and must follow the order of the Define_Columna_Detalle calls in
    // Define_Columnas_Grid. Lee_Lineas also loops from Col_Ing_Producto to Col_Ing_Ubicacion, so
    // those nine have to stay consecutive, and the cost and total must stay 6 and 7 to match the
    // saved widths Columna6 and Columna7.
    Col_Ing_Producto = 1,
    Col_Ing_Descripcion,
    Col_Ing_UM,
    Col_Ing_Ingreso,
    Col_Ing_Bono,
    Col_Ing_Costo,
    Col_Ing_Total,
    Col_Ing_Bodega,
    Col_Ing_Ubicacion,
    Col_Ing_Etiqueta,
    Col_Ing_Impresion,
    Col_Ing_Graba
};

// Decimals of the unit cost. The box takes 21 characters: 10 whole digits, the point and these 10
// decimals. The grid's two cost columns state the same \"10\" on their own, so a change belongs in
// the three places.
const QString Decimales_Costo = QStringLiteral("10");

// Takes the text by value, so the caller's copy keeps its commas: \"1,250.50\" comes back as
// \"1250.50\", fit for a numeric literal.
QString Sin_Miles(QString texto) { return texto.remove(QLatin1Char(',')).trimmed(); }

}  // namespace

// Controls this form adds to the base document. The widgets are created with a Qt parent, which
// deletes them; these plain pointers own nothing.
struct selINGRESO::Privado {
    QLineEdit* CODIGO_PROVEEDOR = nullptr;
    QLabel* lblCODIGO_PROVEEDOR = nullptr;
    QLabel* desPROVEEDOR = nullptr;
    QLabel* CONLIS2 = nullptr;
    QComboBox* BODEGA = nullptr;
    QLineEdit* BONO = nullptr;
    QLineEdit* COSTO = nullptr;
    QLabel* lblCOSTO = nullptr;
    QToolButton* cmdPrt = nullptr;
    QAction* Movimiento = nullptr;
};

selINGRESO::selINGRESO(QWidget* parent)
    : DocumentoInventario(QStringLiteral("selINGRESO"), QStringLiteral("Ingresos de mercadería con costo"), Definicion_Ingreso(),
                          parent),
      d(std::make_unique<Privado>())
{
    Derecho_Forma = QStringLiteral("OPE");
    Agrega_Opcion(QStringLiteral("Distribuir"), QStringLiteral("Distribuir"), QStringLiteral("B"));
    // The grid's columns are the receipt's whatever its type.
    Grid_Sigue_Llaves = false;
    Agrega_Producto();
    // The action must exist before the ESTADO connection below, whose lambda uses it without a
    // null check.
    d->Movimiento = Agrega_CONPROD(QStringLiteral("Movimiento"), QStringLiteral("2"), QStringLiteral("Consulta detallada del movimiento"),
                                   QStringLiteral("CUSTOM9"));
    // Only an authorised receipt has movements to show.
    connect(ESTADO, &QComboBox::currentIndexChanged, this,
            [this] { d->Movimiento->setEnabled(ESTADO->currentText().startsWith(QLatin1Char('A'))); });
    Agrega_Intercambio();

    // The supplier, after the document's own header rows.
    QGridLayout* encabezado = Capa_Encabezado();
    QWidget* cabecera = NUMERO->parentWidget();
    d->CODIGO_PROVEEDOR = new QLineEdit(cabecera);
    d->CODIGO_PROVEEDOR->setObjectName(QStringLiteral("CODIGO_PROVEEDOR"));
    Limita_Largo(d->CODIGO_PROVEEDOR, 10);
    d->lblCODIGO_PROVEEDOR =
        Nueva_Etiqueta(cabecera, QStringLiteral("lblCODIGO_PROVEEDOR"), QStringLiteral("Proveedor :"), d->CODIGO_PROVEEDOR);
    d->lblCODIGO_PROVEEDOR->setContentsMargins(0, 0, 14, 0);
    d->desPROVEEDOR = new QLabel(cabecera);
    d->desPROVEEDOR->setObjectName(QStringLiteral("desPROVEEDOR"));
    // This picture is not added to the layout. eventFilter places it beside the supplier's label
    // each time that label moves or changes size.
    d->CONLIS2 = Nueva_Imagen_Lista(cabecera, 2);
    const int fila_proveedor = encabezado->rowCount();
    encabezado->addWidget(d->lblCODIGO_PROVEEDOR, fila_proveedor, 0);
    encabezado->addWidget(d->CODIGO_PROVEEDOR, fila_proveedor, 1);
    encabezado->addWidget(d->desPROVEEDOR, fila_proveedor, 2, 1, 3);
    // Runs on typing, on a pick from the list and on Registros_ItemClick alike, since they all
    // change the text. \"12\" is looked up; an empty box or \"12a\" fails toLongLong and clears
    // the name without a query.
    connect(d->CODIGO_PROVEEDOR, &QLineEdit::textChanged, this, [this](const QString& texto) {
        const QString codigo = texto.trimmed();
        // Only a number reaches the query: anything else names no supplier.
        bool numero = false;
        codigo.toLongLong(&numero);
        d->desPROVEEDOR->setText(!numero ? QString()
                                         : Obtiene_Valor(QStringLiteral("Select DESCRIPCION_PROVEEDOR From GN_PROVEEDOR Where "
                                                                        "CODIGO_EMPRESA = ")
                                                             + Literal_Empresa() + QStringLiteral(" And CODIGO_PROVEEDOR = ")
                                                             + Convierte_Numero_SQL(codigo),
                                                         false)
                                               .trimmed());
    });

    // The warehouse of the line goes before its location; bonus, cost and labels after the quantity.
    QGridLayout* linea = Capa_Linea();
    QWidget* frmDET = PRODUCTO->parentWidget();
    d->BODEGA = new QComboBox(frmDET);
    d->BODEGA->setObjectName(QStringLiteral("BODEGA"));
    linea->addWidget(Nueva_Etiqueta(frmDET, QStringLiteral("lblBODEGA"), QStringLiteral("Bodega :"), d->BODEGA), 0, 0);
    linea->addWidget(d->BODEGA, 0, 1, 1, 3);
    d->BONO = new QLineEdit(frmDET);
    d->BONO->setObjectName(QStringLiteral("BONO"));
    d->BONO->setAlignment(Qt::AlignRight);
    d->COSTO = new QLineEdit(frmDET);
    d->COSTO->setObjectName(QStringLiteral("COSTO"));
    d->COSTO->setAlignment(Qt::AlignRight);
    // 10 whole digits + 1 point + 10 decimals = 21 characters, the same sum eventFilter makes for
    // the bonus with 11 + decimales.
    Limita_Largo(d->COSTO, 21);
    Opciones_Numero costo;
    costo.decimales = Decimales_Costo.toInt();
    // An empty cost stays empty instead of turning into a zero, so Valida_Linea can tell a cost
    // that was not typed from one typed as 0.
    costo.conserva_vacio = true;
    Configura_Numero(d->COSTO, costo);
    d->lblCOSTO = Nueva_Etiqueta(frmDET, QStringLiteral("lblCOSTO"), QStringLiteral("Costo en UM :"), d->COSTO);
    d->cmdPrt = new QToolButton(frmDET);
    d->cmdPrt->setObjectName(QStringLiteral("cmdPrt"));
    d->cmdPrt->setIcon(Imagen_Catalogo(QStringLiteral("PRINT24")));
    d->cmdPrt->setToolTip(QStringLiteral("Etiquetas"));
    d->cmdPrt->setAccessibleName(QStringLiteral("Etiquetas"));
    const int fila_bono = 5;
    // The button bar is taken out of its old cell and put back one row below the bonus, leaving
    // row 5 free for bonus, cost and the label button.
    linea->removeWidget(CONPROD);
    linea->addWidget(CONPROD, fila_bono + 1, 0, 1, 5, Qt::AlignLeft);
    linea->addWidget(Nueva_Etiqueta(frmDET, QStringLiteral("lblBONO"), QStringLiteral("Bonificación :"), d->BONO), fila_bono, 0);
    linea->addWidget(d->BONO, fila_bono, 1);
    linea->addWidget(d->lblCOSTO, fila_bono, 2);
    linea->addWidget(d->COSTO, fila_bono, 3);
    linea->addWidget(d->cmdPrt, fila_bono, 4);
    // Qt builds the tab chain pair by pair, so these calls must run in this order. The result is
    // warehouse, location, product, unit, quantity, bonus, cost, label button; the warehouse comes
    // first because it decides which locations are offered.
    setTabOrder(d->BODEGA, UBICACION);
    setTabOrder(UBICACION, PRODUCTO);
    setTabOrder(PRODUCTO, UM);
    setTabOrder(UM, CANTIDAD);
    setTabOrder(CANTIDAD, d->BONO);
    setTabOrder(d->BONO, d->COSTO);
    setTabOrder(d->COSTO, d->cmdPrt);
    connect(d->BODEGA, &QComboBox::currentIndexChanged, this, [this] { BODEGA_Click(); });
    connect(d->cmdPrt, &QToolButton::clicked, this, [this] { cmdPrt_Click(); });

    // The cost box is left out because Configura_Numero already set it up for numbers; the
    // supplier and the bonus are filtered by hand in eventFilter.
    for (QObject* o : std::initializer_list<QObject*>{d->CODIGO_PROVEEDOR, d->lblCODIGO_PROVEEDOR, d->CONLIS2, d->BONO})
        o->installEventFilter(this);
    // Row 0 is the heading, so a click there prints nothing.
    connect(DETALLE, &Grid::Click_Boton, this, [this](int col, int fila, int) {
        if (col == Col_Ing_Etiqueta && fila >= 1) Etiquetas_Fila(fila);
    });
    connect(DETALLE, &Grid::Deja_Celda, this,
            [this](int col, int fila, int nueva_col, int nueva_fila, bool&) { DETALLE_Deja_Celda(col, fila, nueva_col, nueva_fila); });
}

selINGRESO::~selINGRESO() = default;

// Reads the state that Define_Sel set from the COS right. isHidden() reports an explicit hide,
// whereas isVisible() would also be false while the form itself is not on screen and would make
// each user look like one without the right.
bool selINGRESO::Sin_Costo() const { return d->COSTO->isHidden(); }

// ---------------------------------------------------------------------------------------------
// The document's keys and statements

QString selINGRESO::Codigo_Llave1() const { return Forma_Principal ? Forma_Principal->ID_SUCURSAL().trimmed() : QString(); }

// The branch is taken from the main window by Codigo_Llave1(), so there is no list of branches to
// read here.
QString selINGRESO::Consulta_Llave1() const { return QString(); }

QString selINGRESO::Consulta_Llave2() const
{
    // Inactive receipt types are left out of the choice; receipts already stored under them are
    // not touched by this query.
    return QStringLiteral("Select CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO From IN_TIPO_INGRESO Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And ESTADO_TIPO_INGRESO = 'A'");
}

// The three named arguments that begin the calls to the database functions: company, branch and
// receipt type. Consulta_Correlativo, Parametros_ABC, Sentencia_Autoriza and Graba_Linea continue
// the list with their own, so the text ends without a comma.
QString selINGRESO::Llaves_Documento() const
{
    return QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_sucursal => ")
        + Convierte_Texto_SQL(Codigo_Llave1()) + QStringLiteral(", p_codigo_tipo_ingreso => ") + Convierte_Texto_SQL(Codigo_Llave2());
}

QString selINGRESO::Consulta_Correlativo() const
{
    return QStringLiteral("Select * From IN_Correlativo_ING(") + Llaves_Documento() + QStringLiteral(", p_resultado => 'S')");
}

// Reads the number that would come next, last + 1 (41 stored gives 42). It is a plain Select: it
// reserves nothing and leaves the stored number as it was, and it returns no row when the branch
// and type have none yet.
QString selINGRESO::Consulta_Siguiente() const
{
    return QStringLiteral("Select ULTIMO_NUM_INGRESO + 1 From IN_CORRELATIVO_INGRESO Where CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Codigo_Llave1())
        + QStringLiteral(" And CODIGO_TIPO_INGRESO = ") + Convierte_Texto_SQL(Codigo_Llave2());
}

QString selINGRESO::Parametros_ABC()
{
    // The arguments are passed by name, so their order is free but their names must match the
    // database function's. The accounting date goes as Null when its box is hidden;
    // isVisibleTo(this) asks about the box within the form and so gives the right answer even
    // while the form is not shown.
    return Llaves_Documento() + QStringLiteral(", p_numero_ingreso => ") + Convierte_Numero_SQL(NUMERO->text().trimmed())
        + QStringLiteral(", p_codigo_proveedor => ") + Convierte_Numero_SQL(d->CODIGO_PROVEEDOR->text().trimmed())
        + QStringLiteral(", p_fecha_ingreso => ") + Literal_Fecha(FECHA) + QStringLiteral(", p_fecha_contabilidad => ")
        + (FECHA_CONTABILIDAD->isVisibleTo(this) ? Literal_Fecha(FECHA_CONTABILIDAD) : QStringLiteral("Null"))
        + QStringLiteral(", p_observacion => ") + Literal_Observacion();
}

QString selINGRESO::Sentencia_Autoriza() const
{
    return QStringLiteral("Select IN_Autoriza_Ingreso(") + Llaves_Documento() + QStringLiteral(", p_numero_ingreso => ")
        + Convierte_Numero_SQL(NUMERO->text().trimmed()) + QStringLiteral(")");
}

void selINGRESO::Imprime_Documento(const QString& destino) { Formato_ING(destino); }

void selINGRESO::Formato_ING(const QString& destino)
{
    // Sin_Costo() travels with the request, so the printout follows the cost right that applied
    // when the form was set up.
    Imprime_Ingreso(Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed(), Sin_Costo(), destino);
}

// ---------------------------------------------------------------------------------------------
// Set-up, list and modes

void selINGRESO::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_INGRESO_ENC");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("NUMERO_INGRESO"), QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    // The position matters: Subitem() shifts the base's columns by one because the supplier sits
    // second, and Registros_ItemClick reads cell 2 to get its code.
    Define_Columna(QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Proveedor"), 1050, 1, QStringLiteral("N"), 10, 0);
    Define_Columna(QStringLiteral("FECHA_INGRESO"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    // This column exists just when accounting data is in use, so the columns after it do not have
    // fixed numbers.
    if (Info_Contable) Define_Columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1200, 0, c, 10, 0);
    Define_Columna(QStringLiteral("OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0, c, 80, 0);
    // A state other than 'P' falls into the Else and is listed as authorised.
    Define_Columna(QStringLiteral("Case ESTADO_INGRESO When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End"), QStringLiteral("Estado"),
                   1180, 0, c, 15, 0);
    Define_Columna(QStringLiteral("FECHA_CREACION"), QStringLiteral("F.Creación"), 1080, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_CREACION"), QStringLiteral("U.Creación"), 1000, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FECHA_AUTORIZO"), QStringLiteral("F.Autorización"), 1220, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_AUTORIZO"), QStringLiteral("U.Autorización"), 1280, 0, c, 10, 0);
    Orden_Lista = QStringLiteral("1");
}

int selINGRESO::Subitem(Dato_Lista dato) const
{
    // The supplier's column comes second: every other column moves one place.
    return DocumentoInventario::Subitem(dato) + 1;
}

void selINGRESO::Define_Sel()
{
    // The right is read again each time the form is set up, and both the box and its label follow
    // it. Sin_Costo() depends on this having run.
    const bool costo = Valida_Acceso(QStringLiteral("COS"));
    d->COSTO->setHidden(!costo);
    d->lblCOSTO->setHidden(!costo);
    DocumentoInventario::Define_Sel();
    {
        // Signals are held while the list is rebuilt; otherwise clear(), the first addItem and
        // setCurrentIndex could each fire BODEGA_Click and reload the locations for a warehouse
        // about to change. The block ends before the single call below.
        const QSignalBlocker bloqueo(d->BODEGA);
        d->BODEGA->clear();
        // The list holds the active warehouses assigned to the current branch, as \"code:
        // description\". Extrae_Codigo later takes the code back out of that text, and the restore
        // below matches on the same colon.
        for (const QStringList& fila : Lee_Filas(
                 QStringLiteral("Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS, IN_BODEGA BO"
                                " Where BS.CODIGO_EMPRESA = ")
                 + Literal_Empresa() + QStringLiteral(" And BS.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Codigo_Llave1())
                 + QStringLiteral(" And BS.CODIGO_EMPRESA = BO.CODIGO_EMPRESA And BS.CODIGO_BODEGA = BO.CODIGO_BODEGA"
                                  " And BO.ESTADO_BODEGA = 'A' Order By BS.CODIGO_BODEGA")))
            if (fila.size() >= 2) d->BODEGA->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
        const QString guardada = Lee_Configuracion(Seccion(), QStringLiteral("Bodega"));
        // The first warehouse is the fallback, and -1 stands for an empty list.
        int elegida = d->BODEGA->count() > 0 ? 0 : -1;
        // The colon makes the match exact on the code: a saved \"01\" finds \"01: ...\" but not
        // \"011: ...\". A saved warehouse that is no longer listed leaves the fallback in place.
        for (int i = 0; !guardada.isEmpty() && i < d->BODEGA->count(); ++i)
            if (d->BODEGA->itemText(i).startsWith(guardada + QLatin1Char(':'))) elegida = i;
        d->BODEGA->setCurrentIndex(elegida);
    }
    // Needed even when the index did not change, because the signals were blocked above and the
    // locations would still be those of the earlier list.
    BODEGA_Click();
    const auto acciones = Opciones->actions();
    // indexOf counts from 0 and Asigna_Imagen_Boton from 1, hence the + 1.
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Autorizar")))) + 1,
                        QStringLiteral("CUSTOM2"));
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Distribuir")))) + 1,
                        QStringLiteral("CUSTOM15"));
}

void selINGRESO::Opcion_Extra(const QString& clave)
{
    if (clave != QLatin1String("Distribuir")) {
        DocumentoInventario::Opcion_Extra(clave);
        return;
    }
    // The split picks its own receipt; nothing passes between the two forms.
    if (auto* principal = dynamic_cast<VentanaPrincipal*>(Forma_Principal)) principal->Ejecuta_Opcion(QStringLiteral("tmpDIVISION_IC"));
}

void selINGRESO::Form_Unload()
{
    DocumentoInventario::Form_Unload();
    // Stores the bare code, the form Define_Sel compares with. With no warehouse chosen an empty
    // text is saved, and the next opening then falls back to the first one.
    Guarda_Configuracion(Seccion(), QStringLiteral("Bodega"),
                         d->BODEGA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->BODEGA).trimmed());
}

void selINGRESO::Limpiar()
{
    DocumentoInventario::Limpiar();
    // Clearing the code fires textChanged, which empties the name as well; the next line also
    // covers a box that was already empty and so sends no signal.
    d->CODIGO_PROVEEDOR->clear();
    d->desPROVEEDOR->clear();
}

void selINGRESO::Limpiar_Det()
{
    DocumentoInventario::Limpiar_Det();
    d->BONO->clear();
    d->COSTO->clear();
}

void selINGRESO::Registros_ItemClick(ItemLista* item)
{
    // The base goes first and loads the receipt; this part adds the supplier. An empty list or a
    // missing item stops here and leaves the supplier box as it is.
    DocumentoInventario::Registros_ItemClick(item);
    if (Registros->Total_Filas() == 0 || !item) return;
    d->CODIGO_PROVEEDOR->setText(ListaRegistros::Celda(item, 2).trimmed());
    // Set again by hand because currentIndexChanged stays silent when the next receipt has the
    // same state as the one before.
    d->Movimiento->setEnabled(ESTADO->currentText().startsWith(QLatin1Char('A')));
}

// Opens or shuts the controls this form added, together with the base's own. The movements action
// does not follow the edit mode: it depends on the receipt's state, so an authorised receipt can
// be consulted while its fields are closed.
void selINGRESO::Habilita_Propios(bool edita)
{
    d->CODIGO_PROVEEDOR->setEnabled(edita);
    d->CONLIS2->setVisible(edita);
    for (QWidget* w : std::initializer_list<QWidget*>{d->BODEGA, d->BONO, d->COSTO, d->cmdPrt}) w->setEnabled(edita);
    d->Movimiento->setEnabled(ESTADO->currentText().startsWith(QLatin1Char('A')));
}

void selINGRESO::Bloquea_Detalle()
{
    // The base must run first, since the columns opened below would otherwise be at the mercy of
    // the locks it sets. The line total is not among them.
    DocumentoInventario::Bloquea_Detalle();
    if (Modo_Forma == 1 || Modo_Forma == 3)
        for (int col : {Col_Ing_Bono, Col_Ing_Costo, Col_Ing_Impresion}) DETALLE->Bloquea(Bloque::Columna(col), false);
    // The label button works in every mode.
    DETALLE->Bloquea(Bloque::Columna(Col_Ing_Etiqueta), false);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool selINGRESO::Valida_Encabezado()
{
    QString mensaje;
    // Valida_Requerido returns true when the value is missing, so the answer is turned round: true
    // here means the supplier is filled in.
    return !Valida_Requerido(d->CODIGO_PROVEEDOR, nullptr, 0, false, mensaje, false);
}

// Checks the typed line in steps: warehouse, the base's own checks, bonus, cost. Two fields may be
// completed on the way (bonus and cost become 0), so a line that passes has a text in both. A
// failed required check returns at once.
bool selINGRESO::Valida_Linea()
{
    QString mensaje;
    if (Valida_Requerido(d->BODEGA, nullptr, 0, false, mensaje, false)) return false;
    if (!DocumentoInventario::Valida_Linea()) return false;
    if (d->BONO->text().trimmed().isEmpty()) {
        // An empty bonus is none: the beep tells, the save goes on.
        Valida_Requerido(d->BONO, nullptr, 0, false, mensaje, false);
        d->BONO->setText(QStringLiteral("0"));
        // The decimals are those of Producto_Actual, so that a 0 set here looks like a bonus typed
        // by hand.
        Formatea_Numero(d->BONO, Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt(), true, false);
    }
    // Lines typed without the cost right carry no cost.
    if (Sin_Costo()) d->COSTO->setText(QStringLiteral("0"));
    if (Valida_Requerido(d->COSTO, nullptr, 0, false, mensaje, false)) return false;
    // Set last, once the checks have passed, so a rejected line leaves the previous warehouse in
    // place. Llena_Linea_Nueva writes this value and Es_Linea_Actual compares with it.
    Bodega_Actual = Extrae_Codigo(d->BODEGA).trimmed();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lines

void selINGRESO::Define_Columnas_Grid()
{
    const bool costo = Valida_Acceso(QStringLiteral("COS"));
    // Widths saved while a user without the cost right had the form open keep the costs shut.
    if (costo && Lee_Configuracion(objectName(), QStringLiteral("Columna6")).trimmed() == QLatin1String("0"))
        for (const char* clave : {"Columna6", "Columna7"}) Guarda_Configuracion(objectName(), QLatin1String(clave), QStringLiteral("15"));
    // One call per column, in the order of the Col_Ing_ numbers. The cost columns are defined
    // whether or not the user may see them, so the numbers of the columns after them do not shift.
    Define_Columna_Detalle(QStringLiteral("Producto"), "8.25", "T", "30", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Descripción"), "22.25", "T", "80", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("UM"), "3", "T", "5", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Ingreso"), "6.5", "N", "10", "5", false, false);
    Define_Columna_Detalle(QStringLiteral("Bonif."), "6.5", "N", "10", "5", false, false);
    Define_Columna_Detalle(QStringLiteral("Costo en UM"), "15", "N", "20", "10", !costo, false);
    Define_Columna_Detalle(QStringLiteral("Total línea"), "15", "N", "20", "10", !costo, false);
    Define_Columna_Detalle(QStringLiteral("Bodega"), "6.625", "T", "5", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Ubicación"), "7.5", "T", "10", "0", false, true);
    Define_Columna_Detalle(QStringLiteral(" "), "2.75", "B", "", "", false, false);
    Define_Columna_Detalle(QStringLiteral("Cant. Impresión"), "10", "N", "10", "5", false, false);
    Define_Columna_Detalle(QStringLiteral("GRABA"), "1", "T", "1", "0", true, true);
}

// Loads the receipt's lines in two passes: it first copies the result into memory, which also
// gives the row count, and then fills the grid. If the query fails the grid keeps what it had.
void selINGRESO::Lee_Lineas()
{
    // The product and its type are inner joins: the product gives the description and the type
    // gives the decimals for quantities. Parameters travel as text, hence the cast of the number
    // to numeric.
    const QString consulta = QStringLiteral(
        "Select I.CODIGO_PRODUCTO, I.CODIGO_UM, I.CANTIDAD_PRODUCTO_UM, I.CANTIDAD_BONIFICADA_UM, I.COSTO_UNITARIO_COMPRA,"
        "       I.TOTAL_LINEA_COMPRA, I.CODIGO_BODEGA, I.CODIGO_UBICA, P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD"
        "  From IN_INGRESO_DET I, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"
        " Where I.CODIGO_EMPRESA = $1 And I.CODIGO_SUCURSAL = $2 And I.CODIGO_TIPO_INGRESO = $3"
        "   And I.NUMERO_INGRESO = $4::numeric"
        "   And P.CODIGO_EMPRESA = I.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = I.CODIGO_PRODUCTO"
        "   And P.CODIGO_EMPRESA = T.CODIGO_EMPRESA And P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD"
        " Order By I.CODIGO_BODEGA, I.CODIGO_UBICA, I.CODIGO_PRODUCTO, I.CODIGO_UM");
    if (!Abre_Consulta_Parametros(consulta, {Empresa_Actual(), Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed()})) return;
    struct Linea {
        QStringList celdas;  // columns 1 to 9
        int decimales;
    };
    std::vector<Linea> lineas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        auto t = [](int campo) { return Resultado_BD().Texto(campo).trimmed(); };
        // Texto() counts fields from 1. The description is field 9 in the query but column 2 in
        // the grid, so it is slotted in after the product and the fields 2 to 8 move to columns 3
        // to 9.
        lineas.push_back({{t(1), Resultado_BD().Texto(9), t(2), t(3), t(4), t(5), t(6), t(7), t(8)}, t(10).toInt()});
    }
    DETALLE->Asigna_MaxRows(static_cast<int>(lineas.size()));
    int fila = 0;
    for (const Linea& l : lineas) {
        ++fila;
        // Decimals differ from line to line with the product's type, so they are set cell by cell,
        // before the texts are written. The costs keep the fixed decimals of their columns.
        for (int col : {Col_Ing_Ingreso, Col_Ing_Bono, Col_Ing_Impresion})
            DETALLE->Cambia_Formato(Bloque::Celda(col, fila), [&l](Formato_Celda& f) { f.decimales = l.decimales; });
        // The list counts from 0 and the columns from 1: the warehouse, column 8, is celdas.at(7).
        for (int col = Col_Ing_Producto; col <= Col_Ing_Ubicacion; ++col) DETALLE->Asigna_Texto(col, fila, l.celdas.at(col - 1));
        DETALLE->Asigna_Imagen(Col_Ing_Etiqueta, fila, d->cmdPrt->icon().pixmap(16, 16));
        // The label quantity is not stored with the receipt. It starts blank, and
        // DETALLE_Deja_Celda proposes one when the cell is entered.
        DETALLE->Asigna_Texto(Col_Ing_Impresion, fila, QString());
        DETALLE->Asigna_Texto(Col_Ing_Graba, fila, QString());
    }
}

// Sends one grid row to the database function with its key and amounts. The line total is not
// sent; a new row shows 0 there and a stored one shows what Lee_Lineas read.
bool selINGRESO::Graba_Linea(int fila)
{
    auto codigo = [this, fila](int col) { return Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, col, fila).trimmed()); };
    // Thousands commas have to go before the text becomes a numeric literal: \"1,250\" is sent as
    // 1250.
    auto numero = [this, fila](int col) { return Convierte_Numero_SQL(Sin_Miles(DETALLE->Celda_Texto(col, fila))); };
    return Ejecuta_SQL(QStringLiteral("Select abc_IN_INGRESO_DET(") + Llaves_Documento() + QStringLiteral(", p_numero_ingreso => ")
                       + Convierte_Numero_SQL(NUMERO->text().trimmed()) + QStringLiteral(", p_codigo_bodega => ") + codigo(Col_Ing_Bodega)
                       + QStringLiteral(", p_codigo_ubica => ") + codigo(Col_Ing_Ubicacion) + QStringLiteral(", p_codigo_producto => ")
                       + codigo(Col_Ing_Producto) + QStringLiteral(", p_codigo_um => ") + codigo(Col_Ing_UM)
                       + QStringLiteral(", p_cantidad_producto_um => ") + numero(Col_Ing_Ingreso)
                       + QStringLiteral(", p_cantidad_bonificada_um => ") + numero(Col_Ing_Bono)
                       + QStringLiteral(", p_costo_unitario_compra => ") + numero(Col_Ing_Costo) + QStringLiteral(")"));
}

// Deletes by the full key: company, branch, type and number name the receipt; warehouse, location,
// product and unit name the line. The same product may appear again in another location or unit,
// so dropping one of the conditions would remove more than one row.
bool selINGRESO::Borra_Linea(int fila)
{
    return Ejecuta_Parametros(QStringLiteral("Delete From IN_INGRESO_DET Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                             " And CODIGO_TIPO_INGRESO = $3 And NUMERO_INGRESO = $4::numeric And CODIGO_BODEGA = $5"
                                             " And CODIGO_UBICA = $6 And CODIGO_PRODUCTO = $7 And CODIGO_UM = $8"),
                              {Empresa_Actual(), Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed(),
                               DETALLE->Celda_Texto(Col_Ing_Bodega, fila).trimmed(), DETALLE->Celda_Texto(Col_Ing_Ubicacion, fila).trimmed(),
                               DETALLE->Celda_Texto(Col_Ing_Producto, fila).trimmed(), DETALLE->Celda_Texto(Col_Ing_UM, fila).trimmed()});
}

// Compares the four cells that tell one line of a receipt from another with the values last
// accepted. The comparison is exact, so it relies on Llena_Linea_Nueva writing those same values
// into the cells.
bool selINGRESO::Es_Linea_Actual(int fila) const
{
    return DETALLE->Celda_Texto(Col_Ing_Producto, fila) == Producto_Actual && DETALLE->Celda_Texto(Col_Ing_UM, fila) == UM_Actual
        && DETALLE->Celda_Texto(Col_Ing_Bodega, fila) == Bodega_Actual && DETALLE->Celda_Texto(Col_Ing_Ubicacion, fila) == Ubicacion_Actual;
}

// Copies the accepted line into the given grid row. The key cells come from the _Actual members
// and not from the boxes; bonus and cost come from the boxes, so they must still hold the values
// Valida_Linea left.
void selINGRESO::Llena_Linea_Nueva(int fila)
{
    // Quantity, bonus and label cells take the product's decimals, as Lee_Lineas does for stored
    // lines.
    const int decimales = Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt();
    for (int col : {Col_Ing_Ingreso, Col_Ing_Bono, Col_Ing_Impresion})
        DETALLE->Cambia_Formato(Bloque::Celda(col, fila), [decimales](Formato_Celda& f) { f.decimales = decimales; });
    DETALLE->Asigna_Texto(Col_Ing_Producto, fila, Producto_Actual);
    DETALLE->Asigna_Texto(Col_Ing_Descripcion, fila, desPRODUCTO->text());
    DETALLE->Asigna_Texto(Col_Ing_UM, fila, UM_Actual);
    DETALLE->Asigna_Texto(Col_Ing_Ingreso, fila, Cantidad_Tecleada());
    DETALLE->Asigna_Texto(Col_Ing_Bono, fila, Sin_Miles(d->BONO->text()));
    DETALLE->Asigna_Texto(Col_Ing_Costo, fila, Sin_Miles(d->COSTO->text()));
    // A placeholder, not a calculation: the total is not worked out here from quantity and cost.
    DETALLE->Asigna_Texto(Col_Ing_Total, fila, QStringLiteral("0"));
    DETALLE->Asigna_Texto(Col_Ing_Bodega, fila, Bodega_Actual);
    DETALLE->Asigna_Texto(Col_Ing_Ubicacion, fila, Ubicacion_Actual);
    DETALLE->Asigna_Imagen(Col_Ing_Etiqueta, fila, d->cmdPrt->icon().pixmap(16, 16));
}

// Reloads the locations for the chosen warehouse; with none chosen an empty code is passed.
void selINGRESO::BODEGA_Click() { Llena_Ubicaciones(d->BODEGA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->BODEGA).trimmed()); }

// ---------------------------------------------------------------------------------------------
// Labels

void selINGRESO::cmdPrt_Click()
{
    if (PRODUCTO->text().trimmed().isEmpty() && Producto_Actual.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar el producto que desea imprimir."));
        return;
    }
    qint64 etiquetas = 0;
    if (!PRODUCTO->text().trimmed().isEmpty()) {
        // Must come before printing, which uses Producto_Actual and not the text of the box.
        Resuelve_Producto();
        etiquetas = Etiquetas_Cantidad(Cantidad_Tecleada(), d->BONO->text());
    } else {
        // If no row matches, the count stays 0 and the message below is shown.
        for (int fila = 1; fila <= DETALLE->MaxRows(); ++fila)
            if (Es_Linea_Actual(fila)) {
                etiquetas = Etiquetas_Cantidad(DETALLE->Celda_Texto(Col_Ing_Ingreso, fila), DETALLE->Celda_Texto(Col_Ing_Bono, fila));
                break;
            }
    }
    if (etiquetas <= 0) {
        Muestra_Error(QStringLiteral("No ha especificado cantidad de etiquetas, INGRESE LA INFORMACION E INTENTE NUEVAMENTE."));
        CANTIDAD->setFocus();
        return;
    }
    // The range check comes before the cast to int, as the count is held in 64 bits. An unresolved
    // product ends here as well.
    if (Producto_Actual.isEmpty() || !Etiquetas_En_Rango(etiquetas)) return;
    Imprime_Etiquetas_Producto(Producto_Actual, static_cast<int>(etiquetas));
}

// Prints the labels of one grid row, using the quantity in its own label cell instead of the
// received one. It serves the row's button, which Bloquea_Detalle keeps open in each mode.
void selINGRESO::Etiquetas_Fila(int fila)
{
    const QString cantidad = DETALLE->Celda_Texto(Col_Ing_Impresion, fila);
    // Adding nothing to the text normalises it, so a blank cell and a zero with decimals can be
    // compared with the single text \"0\".
    if (Suma_Cantidades(cantidad, QString()) == QLatin1String("0")) {
        Muestra_Error(QStringLiteral("Debe ingresar la cantidad de etiquetas con código de barra desea imprimir"));
        // Activa_Celda takes the row first and the column second, the reverse of Celda_Texto and
        // Asigna_Texto.
        Activa_Celda(DETALLE, fila, Col_Ing_Impresion);
        DETALLE->setFocus();
        return;
    }
    const qint64 etiquetas = Etiquetas_Cantidad(cantidad);
    if (!Etiquetas_En_Rango(etiquetas)) return;
    const QString producto = DETALLE->Celda_Texto(Col_Ing_Producto, fila).trimmed();
    if (Imprime_Etiquetas_Producto(producto, static_cast<int>(etiquetas))) Activa_Celda(DETALLE, fila, Col_Ing_Impresion);
}

// Proposes a label count on entering the label cell: received plus bonus, so 10 and 2 give 12. A
// count already typed is kept, while a blank or zero one is replaced. The cell being left does not
// matter, so its two arguments have no names.
void selINGRESO::DETALLE_Deja_Celda(int, int, int nueva_col, int nueva_fila)
{
    if (nueva_col != Col_Ing_Impresion || nueva_fila < 1 || nueva_fila > DETALLE->MaxRows()) return;
    if (Suma_Cantidades(DETALLE->Celda_Texto(Col_Ing_Impresion, nueva_fila), QString()) != QLatin1String("0")) return;
    DETALLE->Asigna_Texto(Col_Ing_Impresion, nueva_fila,
                          Suma_Cantidades(DETALLE->Celda_Texto(Col_Ing_Ingreso, nueva_fila), DETALLE->Celda_Texto(Col_Ing_Bono, nueva_fila)));
}

// ---------------------------------------------------------------------------------------------
// Keys and events

bool selINGRESO::Teclado_Propio(const QWidget* control) const
{
    // These boxes take the keypad's digits themselves.
    for (const QWidget* propio : std::initializer_list<const QWidget*>{d->BONO, d->COSTO, d->CODIGO_PROVEEDOR, UBICACION})
        if (control && (control == propio || propio->isAncestorOf(control))) return true;
    return false;
}

// Routes the buttons of the product bar. Export and import go to the shared exchange routine; the
// movements query gets the receipt's three keys and reactivates this form through the callback.
void selINGRESO::CONPROD_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("exportar") || clave == QLatin1String("importar")) {
        Intercambia_Documento(clave, QStringLiteral("IC"), QStringLiteral("ingreso"));
        return;
    }
    if (clave != QLatin1String("movimiento")) return;
    Consulta_Movimientos_Documento(this, QStringLiteral("IC"),
                                   {Codigo_Llave1(), Codigo_Llave2(), NUMERO->text().trimmed(), QString(), QString()},
                                   [this] { Form_Activate(); });
}

void selINGRESO::Abre_Lista_Proveedor()
{
    // Modes 1 and 3 are the ones in which Bloquea_Detalle opens the cells for editing; in the
    // others a double click or F4 leaves the supplier as it is.
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    Intercambio intercambio;
    lisPROVEEDOR lista(this);
    QStringList valores;
    const bool elegido = Elige_De_Lista(lista, valores) && !valores.isEmpty();
    // The form is reactivated whether or not a supplier was picked, and before the code is set.
    // Setting the text then looks up the name through textChanged.
    Form_Activate();
    if (elegido) d->CODIGO_PROVEEDOR->setText(valores.first().trimmed());
}

// Handles the events of the supplier and bonus controls and passes the rest to the base. Returning
// true swallows the event, which is how a rejected or replaced key is kept out of the box.
bool selINGRESO::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // The list picture has no layout cell, so it has to follow the label by hand.
    if ((tipo == QEvent::Move || tipo == QEvent::Resize) && objeto == d->lblCODIGO_PROVEEDOR)
        Coloca_CONLIS(d->lblCODIGO_PROVEEDOR, d->CONLIS2);
    if (tipo == QEvent::MouseButtonDblClick && (objeto == d->CODIGO_PROVEEDOR || objeto == d->CONLIS2)) {
        Abre_Lista_Proveedor();
        return true;
    }
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (objeto == d->CODIGO_PROVEEDOR && tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            Abre_Lista_Proveedor();
            return true;
        }
        auto* caja = qobject_cast<QLineEdit*>(objeto);
        // Keys without a printable character, such as Backspace or the arrows, skip the filter and
        // reach the box as usual.
        if (caja && (caja == d->CODIGO_PROVEEDOR || caja == d->BONO) && !tecla->text().isEmpty()
            && tecla->text().at(0).isPrint()) {
            QChar c = tecla->text().at(0);
            if (caja == d->CODIGO_PROVEEDOR) {
                Filtra_Numero(caja, c, 0, true, false, false, false, false);
            } else {
                const int decimales = Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt();
                // Without decimals 10 digits fit; otherwise one more place is needed for the point
                // plus the decimals, so 2 decimals allow 13 characters. It is set on each key
                // because the product, and with it the decimals, may have changed.
                Cambia_Largo_Maximo(caja, decimales == 0 ? 10 : 11 + decimales);
                Filtra_Numero(caja, c, decimales, false, false, false, false, false);
            }
            // Filtra_Numero changes c in place, and a null character means the key was refused.
            if (c.isNull()) return true;
            // A comma typed is the decimal point: the box takes the point, not the key.
            if (c != tecla->text().at(0)) {
                caja->insert(QString(c));
                return true;
            }
        }
    }
    if (tipo == QEvent::FocusIn && (objeto == d->CODIGO_PROVEEDOR || objeto == d->BONO)) {
        auto* caja = static_cast<QLineEdit*>(objeto);
        // The selection waits until the current event is over; done at once, the mouse press that
        // gave the focus would place the cursor and undo it. With caja as context the call is
        // dropped if the box is destroyed first.
        QTimer::singleShot(0, caja, [caja] { Selecciona_Texto(caja); });
    }
    if (tipo == QEvent::FocusOut) {
        if (objeto == d->BONO) {
            // The bonus is formatted on leaving the box, with the decimals of the product current
            // at that moment. The event still goes on to the base, as the box needs it too.
            const int decimales = Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt();
            Formatea_Numero(d->BONO, decimales, true, false);
        }
    }
    return DocumentoInventario::eventFilter(objeto, evento);
}
