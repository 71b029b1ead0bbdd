/*
 * Runs physical stock counts: a header with family and product ranges, the warehouses counted, and
 * lines of product, unit, quantity, warehouse and location. DocumentoInventario drives the
 * document and calls the overrides here for its queries, checks and saving. Modo_Forma decides
 * most paths: 1 is a new count, 2 deletes, 3 modifies and 4 consults. Ticked warehouses feed the
 * warehouse box, which feeds the locations, so they must be filled in that order. A pending count
 * can be changed, authorised or cancelled; dialogs hand values back through a shared stack, read
 * in reverse order.
 */
#include "inventory/selTOMAFISICA.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Imagenes.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/parMOTIVO.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/conIN_MOVIMIENTO.h"
#include "products/lisMOVXREFERENCIA.h"
#include "products/lisPRODUCTO.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolBar>

#include <utility>

namespace {

// Gives DocumentoInventario the table, column names and wording it works with for a count. The
// numero, fecha and estado names are those of the columns listed in Datos_seleccion.
DocumentoInventario::Definicion Definicion_Toma()
{
    DocumentoInventario::Definicion def;
    def.tabla_detalle = QStringLiteral("IN_TOMA_FISICA_DET");
    def.numero = QStringLiteral("NUMERO_TOMA");
    def.fecha = QStringLiteral("FECHA_TOMA");
    def.estado = QStringLiteral("ESTADO_TOMA");
    // A count belongs to the company alone: no key is chosen above the list.
    def.combo2 = QStringLiteral("SIN_LLAVE");
    def.config2 = QStringLiteral("Llave");
    def.documento = QStringLiteral("toma física");
    def.articulo = QStringLiteral("la");
    def.nombre_aviso = QStringLiteral("movimiento");
    def.marco_detalle = QStringLiteral("Detalle del movimiento");
    def.etiqueta_producto = QStringLiteral("Producto a incluir en movimiento :");
    return def;
}

// Grid columns, counted from 1 in the order Define_Columnas_Grid declares them. A column added or
// moved there has to be added or moved here, or lines are read from the wrong cells.
enum { Col_Toma_Producto = 1, Col_Toma_Descripcion, Col_Toma_UM, Col_Toma_Cantidad, Col_Toma_Bodega, Col_Toma_Ubicacion, Col_Toma_Graba };
// List columns (from 1).
enum { Lis_Numero = 1, Lis_Fecha, Lis_Responsable, Lis_Estado, Lis_Familia_I, Lis_Familia_F, Lis_Producto_I, Lis_Producto_F,
       Lis_Motivo, Lis_Observacion };

// The part before the colon is blank, so after trimming it gives an empty family code, which is
// what Parametros_ABC sends when no family range is wanted.
const QString Sin_Familias = QStringLiteral("     : No utilizar familias");

QLineEdit* Nueva_Caja(QWidget* padre, const QString& nombre, int largo)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaxLength(largo);
    return caja;
}

}  // namespace

// Controls that this document adds to those of its base. They belong to their Qt parents; the
// struct just points at them.
struct selTOMAFISICA::Privado {
    QCheckBox* Anulados = nullptr;
    QComboBox* CODIGO_FAMILIA_I = nullptr;
    QComboBox* CODIGO_FAMILIA_F = nullptr;
    QLineEdit* CODIGO_PRODUCTO_I = nullptr;
    QLineEdit* CODIGO_PRODUCTO_F = nullptr;
    QLabel* lblINICIO = nullptr;
    QLabel* lblFINAL = nullptr;
    // The list markers beside "Inicial" and "Final".
    QLabel* CONLIS[2] = {nullptr, nullptr};
    QGroupBox* frmSUC = nullptr;
    ListaRegistros* BODEGA = nullptr;
    QGroupBox* frmCANCELA = nullptr;
    QLineEdit* VALOR_MOTIVO = nullptr;
    QLineEdit* OBS_CANCELACION = nullptr;
    QComboBox* CODIGO_BODEGA = nullptr;
    QAction* Anular = nullptr;
    // Whether the warehouse list still offers its ticks: the count shown was never saved.
    bool bodegas_abiertas = false;
};

selTOMAFISICA::selTOMAFISICA(QWidget* parent)
    : DocumentoInventario(QStringLiteral("selTOMAFISICA"), QStringLiteral("Toma física"), Definicion_Toma(), parent),
      d(std::make_unique<Privado>())
{
    Derecho_Forma = QStringLiteral("OPE");
    Grid_Sigue_Llaves = true;
    // One row for the state boxes, or one each where the list is too narrow for them side by side.
    Alto_Sobre_Lista = 3 * 345;
    Llave2->hide();
    // The base names the caption after the combo2 name set in Definicion_Toma, here SIN_LLAVE.
    if (QLabel* lbl = findChild<QLabel*>(QStringLiteral("lblSIN_LLAVE"))) lbl->hide();

    // Options of the count, in their places after Autorizar.
    d->Anular = Agrega_Opcion(QStringLiteral("Anular"), QStringLiteral("Anular"), QString());
    // Stays disabled until Define_Sel has checked the user's right.
    d->Anular->setEnabled(false);
    QAction* listado = Boton_Barra(Opciones, QStringLiteral("Listado"));
    // removeAction takes the action off the bar without deleting it, so the same action can go
    // back in just before Listado.
    Opciones->removeAction(d->Anular);
    Opciones->insertAction(listado, d->Anular);
    QAction* tfisica = Agrega_Opcion(QStringLiteral("Tfisica"), QStringLiteral("T. &Física"), QStringLiteral("F"));
    d->Anular->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM14")));
    // The report picture, as "Listado": both print, and their captions (a narrow bar's tooltips) tell them apart.
    tfisica->setIcon(Imagen_Catalogo(QStringLiteral("REPORT")));

    d->Anulados = new QCheckBox(QStringLiteral("Anulados"), this);
    d->Anulados->setObjectName(QStringLiteral("Anulados"));
    // Puts the new check box between Autorizado and the list in the tab order.
    setTabOrder(Autorizado, d->Anulados);
    setTabOrder(d->Anulados, Registros);
    connect(d->Anulados, &QCheckBox::toggled, this, [this] {
        // A change made while the box is not visible does not read the list again.
        if (d->Anulados->isVisible()) ActualizaLista();
    });

    // The header: the remark's box is the responsible person's (80 characters, Enter discarded).
    OBSERVACION->setObjectName(QStringLiteral("RESPONSABLE_TOMA"));
    if (QLabel* lbl = findChild<QLabel*>(QStringLiteral("lblOBSERVACION"))) {
        lbl->setObjectName(QStringLiteral("lblRESPONSABLE_TOMA"));
        lbl->setText(QStringLiteral("Responsable :"));
    }
    // Parts of the base's header that a count does not use are hidden, when they are there at all.
    for (const char* ajeno : {"frmAUDIT", "MASK0"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(ajeno))) w->hide();
    QGridLayout* cabecera = Capa_Encabezado();
    QWidget* padre = OBSERVACION->parentWidget();
    auto* frmFILTRO = new QGroupBox(QStringLiteral("Condiciones a utilizar"), padre);
    frmFILTRO->setObjectName(QStringLiteral("frmFILTRO"));
    auto* filtro = new QGridLayout(frmFILTRO);
    filtro->setVerticalSpacing(2);
    d->CODIGO_FAMILIA_I = new QComboBox(frmFILTRO);
    d->CODIGO_FAMILIA_I->setObjectName(QStringLiteral("CODIGO_FAMILIA_I"));
    d->CODIGO_FAMILIA_F = new QComboBox(frmFILTRO);
    d->CODIGO_FAMILIA_F->setObjectName(QStringLiteral("CODIGO_FAMILIA_F"));
    d->CODIGO_PRODUCTO_I = Nueva_Caja(frmFILTRO, QStringLiteral("CODIGO_PRODUCTO_I"), 30);
    d->CODIGO_PRODUCTO_F = Nueva_Caja(frmFILTRO, QStringLiteral("CODIGO_PRODUCTO_F"), 30);
    d->lblINICIO = new QLabel(QStringLiteral("Inicial"), frmFILTRO);
    d->lblINICIO->setObjectName(QStringLiteral("lblINICIO"));
    d->lblFINAL = new QLabel(QStringLiteral("Final"), frmFILTRO);
    d->lblFINAL->setObjectName(QStringLiteral("lblFINAL"));
    filtro->addWidget(d->lblINICIO, 0, 1);
    filtro->addWidget(d->lblFINAL, 0, 2);
    filtro->addWidget(Nueva_Etiqueta(frmFILTRO, QStringLiteral("lblFAMILIA"), QStringLiteral("Familias "), d->CODIGO_FAMILIA_I), 1, 0);
    filtro->addWidget(d->CODIGO_FAMILIA_I, 1, 1);
    filtro->addWidget(d->CODIGO_FAMILIA_F, 1, 2);
    filtro->addWidget(Nueva_Etiqueta(frmFILTRO, QStringLiteral("lblPRODUCTO_R"), QStringLiteral("Productos "), d->CODIGO_PRODUCTO_I),
                      2, 0);
    filtro->addWidget(d->CODIGO_PRODUCTO_I, 2, 1);
    filtro->addWidget(d->CODIGO_PRODUCTO_F, 2, 2);
    d->CODIGO_FAMILIA_F->setAccessibleName(QStringLiteral("Familias Final"));
    d->CODIGO_PRODUCTO_F->setAccessibleName(QStringLiteral("Productos Final"));
    // The three frames take rows 6, 7 and 8 of the header, each across its five columns:
    // conditions, cancellation and warehouses.
    cabecera->addWidget(frmFILTRO, 6, 0, 1, 5);

    d->frmCANCELA = new QGroupBox(QStringLiteral("Información de cancelación"), padre);
    d->frmCANCELA->setObjectName(QStringLiteral("frmCANCELA"));
    auto* cancela = new QGridLayout(d->frmCANCELA);
    // 87 characters is also the width of the list's reason column, whose text (code, ": " and
    // description) is copied here.
    d->VALOR_MOTIVO = Nueva_Caja(d->frmCANCELA, QStringLiteral("VALOR_MOTIVO"), 87);
    d->OBS_CANCELACION = Nueva_Caja(d->frmCANCELA, QStringLiteral("OBS_CANCELACION"), 80);
    // Both boxes just show what the list row holds: the reason and the remark are asked for in
    // parMOTIVO when a count is cancelled.
    for (QLineEdit* caja : {d->VALOR_MOTIVO, d->OBS_CANCELACION}) caja->setReadOnly(true);
    cancela->addWidget(Nueva_Etiqueta(d->frmCANCELA, QStringLiteral("lblVALOR_MOTIVO"), QStringLiteral("Motivo :"), d->VALOR_MOTIVO), 0, 0);
    cancela->addWidget(d->VALOR_MOTIVO, 0, 1);
    cancela->addWidget(
        Nueva_Etiqueta(d->frmCANCELA, QStringLiteral("lblOBS_CANCELACION"), QStringLiteral("Observaciones :"), d->OBS_CANCELACION), 1, 0);
    cancela->addWidget(d->OBS_CANCELACION, 1, 1);
    d->frmCANCELA->hide();
    cabecera->addWidget(d->frmCANCELA, 7, 0, 1, 5);

    d->frmSUC = new QGroupBox(QStringLiteral("Bodegas para toma física"), padre);
    d->frmSUC->setObjectName(QStringLiteral("frmSUC"));
    auto* suc = new QVBoxLayout(d->frmSUC);
    d->BODEGA = new ListaRegistros(d->frmSUC);
    d->BODEGA->setObjectName(QStringLiteral("BODEGA"));
    d->BODEGA->setAccessibleName(QStringLiteral("Bodegas para toma física"));
    d->BODEGA->setFixedHeight(Pixeles(1000));
    suc->addWidget(d->BODEGA);
    cabecera->addWidget(d->frmSUC, 8, 0, 1, 5);
    // Ticking or unticking a warehouse rebuilds the warehouse box of the line, which also drops
    // the warehouse chosen there.
    connect(d->BODEGA, &ListaRegistros::itemChanged, this, [this] { Bodega_Click(); });

    // The warehouse of the line, before its location.
    QGridLayout* linea = Capa_Linea();
    QWidget* frmDET = UBICACION->parentWidget();
    d->CODIGO_BODEGA = new QComboBox(frmDET);
    d->CODIGO_BODEGA->setObjectName(QStringLiteral("CODIGO_BODEGA"));
    linea->addWidget(Nueva_Etiqueta(frmDET, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega :"), d->CODIGO_BODEGA), 0, 0);
    linea->addWidget(d->CODIGO_BODEGA, 0, 1, 1, 3);
    // The locations depend on the warehouse, so they are filled again at each change; with no
    // warehouse chosen the code passed is empty.
    connect(d->CODIGO_BODEGA, &QComboBox::currentIndexChanged, this, [this] {
        Llena_Ubicaciones(d->CODIGO_BODEGA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->CODIGO_BODEGA).trimmed());
    });
    // The activated signal comes from the user's choice alone. Ranges set by code, as when a list
    // row is shown, are therefore not altered by Familia_Click.
    connect(d->CODIGO_FAMILIA_I, &QComboBox::activated, this, [this] { Familia_Click(true); });
    connect(d->CODIGO_FAMILIA_F, &QComboBox::activated, this, [this] { Familia_Click(false); });
    for (QLineEdit* caja : {d->CODIGO_PRODUCTO_I, d->CODIGO_PRODUCTO_F}) caja->installEventFilter(this);
    d->CONLIS[0] = Nueva_Imagen_Lista(frmFILTRO, 2);
    d->CONLIS[1] = Nueva_Imagen_Lista(frmFILTRO, 3);
    for (QLabel* lbl : {d->lblINICIO, d->lblFINAL, d->CONLIS[0], d->CONLIS[1]}) lbl->installEventFilter(this);

    Agrega_Producto();
    Agrega_CONPROD(QStringLiteral("Movimiento"), QStringLiteral("2"), QStringLiteral("Consulta detallada del movimiento"),
                   QStringLiteral("CUSTOM9"));
    Agrega_CONPROD(QStringLiteral("Exportar"), QStringLiteral("3"), QStringLiteral("Exportar archivo para toma física"),
                   QStringLiteral("CUSTOM12"));
    Agrega_CONPROD(QStringLiteral("Importar"), QStringLiteral("4"), QStringLiteral("Importar toma física desde archivo"),
                   QStringLiteral("CUSTOM11"));
    // The state shown decides whether the cancellation frame is visible and which document buttons
    // are enabled, so a change of state updates both.
    connect(ESTADO, &QComboBox::currentIndexChanged, this, [this] { Muestra_Estado(); });
}

// Defined here, where Privado is a complete type and can be deleted.
selTOMAFISICA::~selTOMAFISICA() = default;

// ---------------------------------------------------------------------------------------------
// The list

void selTOMAFISICA::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TOMA_FISICA_ENC");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    // The order of these calls is the order of the Lis_ constants, from 1. Registros_ItemClick
    // reads the row's cells by those numbers, so both have to change together.
    Define_Columna(QStringLiteral("NUMERO_TOMA"), QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    Define_Columna(QStringLiteral("FECHA_TOMA"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    Define_Columna(QStringLiteral("RESPONSABLE_TOMA"), QStringLiteral("Responsable"), 4230, 0, c, 80, 0);
    // Any state other than P or A, a null included, is listed as cancelled.
    Define_Columna(QStringLiteral("Case ESTADO_TOMA When 'P' Then 'P: Pendiente' When 'A' Then 'A: Autorizado' Else 'C: Anulado' End"),
                   QStringLiteral("Estado"), 1180, 0, c, 15, 0);
    // A missing family becomes a blank, which Registros_ItemClick trims to empty and shows as the
    // item without families.
    Define_Columna(QStringLiteral("coalesce(RTrim(CODIGO_FAMILIA_I), ' ')"), QStringLiteral("Familia Ini"), 1050, 0, c, 5, 0);
    Define_Columna(QStringLiteral("coalesce(RTrim(CODIGO_FAMILIA_F), ' ')"), QStringLiteral("Familia Fin"), 1050, 0, c, 5, 0);
    Define_Columna(QStringLiteral("RTrim(CODIGO_PRODUCTO_I)"), QStringLiteral("Producto Ini"), 1500, 0, c, 30, 0);
    Define_Columna(QStringLiteral("RTrim(CODIGO_PRODUCTO_F)"), QStringLiteral("Producto Fin"), 1500, 0, c, 30, 0);
    // Joining with || gives null when either side is null, so a count without a reason, or whose
    // reason is not in GN_MOTIVO, has no text here. 'TOMAF' is the reason type Anula_mov also asks
    // parMOTIVO for.
    Define_Columna(QStringLiteral("RTrim(VALOR_MOTIVO) || ': ' || (Select DESCRIPCION_MOTIVO From GN_MOTIVO"
                                  " Where GN_MOTIVO.CODIGO_EMPRESA = IN_TOMA_FISICA_ENC.CODIGO_EMPRESA"
                                  " And GN_MOTIVO.VALOR_MOTIVO = IN_TOMA_FISICA_ENC.VALOR_MOTIVO"
                                  " And GN_MOTIVO.TIPO_MOTIVO = 'TOMAF')"),
                   QStringLiteral("Motivo cancelación"), 2580, 0, c, 87, 0);
    Define_Columna(QStringLiteral("OBS_CANCELACION"), QStringLiteral("Observaciones cancelación"), 3500, 0, c, 80, 0);
    Orden_Lista = QStringLiteral("1");
}

QString selTOMAFISICA::Cond_seleccion()
{
    // The blank keeps the In list valid SQL when no box is ticked. With Pendiente and Anulados
    // ticked the condition ends in in(' ', 'P', 'C').
    QString estados = QStringLiteral("' '");
    if (Pendiente->isChecked()) estados += QStringLiteral(", 'P'");
    if (Autorizado->isChecked()) estados += QStringLiteral(", 'A'");
    if (d->Anulados->isChecked()) estados += QStringLiteral(", 'C'");
    return QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And ESTADO_TOMA in(") + estados
        + QStringLiteral(")");
}

// Tells the base where the list keeps its data. The Lis_ constants count from 1 and subitems from
// 0, so the date, column 2, is subitem 1. The responsible person stands in for the remark.
int selTOMAFISICA::Subitem(Dato_Lista dato) const
{
    switch (dato) {
    case Dato_Lista::Fecha: return Lis_Fecha - 1;
    case Dato_Lista::Observacion: return Lis_Responsable - 1;
    case Dato_Lista::Estado: return Lis_Estado - 1;
    default: return 0;
    }
}

void selTOMAFISICA::Define_Sel()
{
    {
        // Blocked so that restoring the saved tick does not set off a reading of the list.
        const QSignalBlocker bloqueo(d->Anulados);
        d->Anulados->setChecked(Lee_Configuracion(Seccion(), QStringLiteral("Anul"), QStringLiteral("0")) == QLatin1String("1"));
    }
    for (QComboBox* familia : {d->CODIGO_FAMILIA_I, d->CODIGO_FAMILIA_F}) {
        familia->clear();
        const auto filas = Lee_Filas(QStringLiteral("Select CODIGO_FAMILIA, DESCRIPCION_FAMILIA From IN_FAMILIA Where CODIGO_EMPRESA = ")
                                     + Literal_Empresa());
        for (const QStringList& fila : filas)
            if (fila.size() >= 2) familia->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
        // The item without families is always the last one; Limpiar and Familia_Click find it by
        // that position. A company with no families gets two empty boxes.
        if (!filas.isEmpty()) familia->addItem(Sin_Familias);
    }
    // Runs before the changes below, which adjust what the base sets up: the accounting date goes
    // and the date caption shows the format in use.
    DocumentoInventario::Define_Sel();
    // The count has no accounting date.
    Info_Contable = false;
    Desfase_Contable = 0;
    FECHA_CONTABILIDAD->hide();
    if (QWidget* lbl = findChild<QWidget*>(QStringLiteral("lblFECHA_CONTABILIDAD"))) lbl->hide();
    if (QLabel* lbl = findChild<QLabel*>(QStringLiteral("lblFECHA_TOMA")))
        lbl->setText(QStringLiteral("Fecha (") + Formato_Fecha.toUpper() + QStringLiteral(") :"));
    {
        const QSignalBlocker bloqueo(ESTADO);
        // Without this item a cancelled count clicked in the list would find no state to select,
        // and Muestra_Estado would not show its cancellation.
        ESTADO->addItem(QStringLiteral("C: Anulado"));
    }
    const auto acciones = Opciones->actions();
    // The picture is assigned by the button's position counted from 1, while indexOf counts from
    // 0, hence the + 1.
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Autorizar")))) + 1,
                        QStringLiteral("CUSTOM13"));
    // Cancelling needs the right "AUT". Opciones_ButtonClick ignores a disabled button, so this
    // also holds for calls that arrive by key.
    d->Anular->setEnabled(Valida_Acceso(QStringLiteral("AUT")));
    // No number yet: all the company's warehouses are offered, with check boxes.
    Llenamos_bodegas(QString());
    Muestra_Estado();
}

void selTOMAFISICA::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    if (!item) return;
    auto celda = [item](int col) { return ListaRegistros::Celda(item, col).trimmed(); };
    NUMERO->setText(celda(Lis_Numero));
    // A count that is not pending can just be consulted. The mode is changed before
    // Set_mantenimiento, so the fields are set for consulting and not for editing.
    if (Modo_Forma != 4 && !celda(Lis_Estado).startsWith(QLatin1Char('P'))) {
        Muestra_Aviso(QStringLiteral("Se detectó que este movimiento no está pendiente, solo puede consultar el registro"));
        Modo_Forma = 4;
    }
    Consulta_Si_Ajeno(item);
    Set_mantenimiento();
    // Written again after Set_mantenimiento. In mode 1 the box is left alone, because it shows the
    // preview number of the new count and not that of the row clicked.
    if (Modo_Forma != 1) NUMERO->setText(celda(Lis_Numero));
    // Ten characters are the date alone, read with the format the date box displays.
    FECHA->setDate(QDate::fromString(celda(Lis_Fecha).left(10), FECHA->displayFormat()));
    OBSERVACION->setPlainText(ListaRegistros::Celda(item, Lis_Responsable));
    Selecciona_Combo(ESTADO, celda(Lis_Estado), true);
    // A new count may copy the header of an older one, but its state goes back to the first item.
    if (Modo_Forma == 1) ESTADO->setCurrentIndex(0);
    // The code and its colon: family "FA" is not "FAB".
    auto familia = [&celda](int col) { return celda(col).isEmpty() ? Sin_Familias : celda(col) + QLatin1Char(':'); };
    Selecciona_Combo(d->CODIGO_FAMILIA_I, familia(Lis_Familia_I), true);
    Selecciona_Combo(d->CODIGO_FAMILIA_F, familia(Lis_Familia_F), true);
    d->CODIGO_PRODUCTO_I->setText(celda(Lis_Producto_I));
    d->CODIGO_PRODUCTO_F->setText(celda(Lis_Producto_F));
    d->VALOR_MOTIVO->setText(celda(Lis_Motivo));
    d->OBS_CANCELACION->setText(ListaRegistros::Celda(item, Lis_Observacion));
    // A new count keeps its open warehouse list; it takes only the header of the count clicked.
    if (Modo_Forma != 1) LeerDatos();
}

void selTOMAFISICA::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    if (!boton || !boton->isEnabled()) return;
    // Names the three operations that need a pending count. For any other option it stays empty
    // and the option goes straight to the base.
    const QString que = clave == QLatin1String("Eliminar") ? QStringLiteral("eliminar")
        : clave == QLatin1String("Modificar")             ? QStringLiteral("modificar")
        : clave == QLatin1String("Anular")                ? QStringLiteral("anular")
                                                          : QString();
    if (!que.isEmpty()) {
        if (!Hay_Registros(que)) return;
        ItemLista* fila = Registros->Seleccionado();
        // The list shows the state as "P: Pendiente", so its first letter is the state code.
        if (fila && !ListaRegistros::Celda(fila, Lis_Estado).trimmed().startsWith(QLatin1Char('P'))) {
            Muestra_Error(QStringLiteral("El movimiento que desea ") + que
                          + (que == QLatin1String("anular") ? QStringLiteral(" no esta pendiente") : QStringLiteral(" no está pendiente"))
                          + QStringLiteral(", IMPOSIBLE EFECTUAR LA OPERACION"));
            return;
        }
        // Eliminar and Modificar ask for it in the document's own check.
        if (clave == QLatin1String("Anular") && !Valida_Creador(que)) return;
    }
    DocumentoInventario::Opciones_ButtonClick(clave);
}

// Carries out the options that belong to a count. Listado prints the results through Imprime_Toma,
// and Tfisica prints the sheet for counting by hand.
void selTOMAFISICA::Opcion_Extra(const QString& clave)
{
    // Authorising and cancelling act on the count selected in the list, never on a new one's
    // preview number.
    if (clave == QLatin1String("Autorizar")) {
        if (!Hay_Registros(QStringLiteral("autorizar"))) return;
        Consulta_Registro();
        Autoriza_mov();
    } else if (clave == QLatin1String("Anular")) {
        // Opciones_ButtonClick has already made sure that there is a record, that it is pending
        // and that Valida_Creador accepts the user, so none of that is asked again.
        Consulta_Registro();
        Anula_mov();
    } else if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        Imprime_Toma(QStringLiteral("P"));
    } else if (clave == QLatin1String("Tfisica")) {
        if (!Hay_Registros(QStringLiteral("imprimir reporte"))) return;
        Registros->setFocus();
        Imprime_Toma_Manual();
    }
}

// After an authorisation or a cancellation the list is read again and, when the state reached is
// listed, the count is shown again.
void selTOMAFISICA::Refresca_Tras_Cambio(QCheckBox* filtro, const QString& numero)
{
    // The column definitions are shared with other lists, so they are declared again when they no
    // longer match this one.
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    {
        // Blocked so that filling the list does not run the click handler for rows passed on the
        // way; the handler is called once, below.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Consulta_Registro();
    // With its state's box unticked the count is no longer in the list, so there is no row to
    // select or show.
    if (filtro->isChecked()) {
        {
            QSignalBlocker bloqueo(Registros);
            Selecciona_Item(Registros, numero, 0, true, QString());
        }
        Registros_ItemClick(Registros->Seleccionado());
    }
}

// Reads the number box at the moment of the call. During a save this matters: the same call gives
// the preview before the header is inserted and the real number after it.
QString selTOMAFISICA::Literal_Numero() const { return Convierte_Numero_SQL(NUMERO->text().trimmed()); }

void selTOMAFISICA::Autoriza_mov()
{
    // Kept in a variable because Refresca_Tras_Cambio may leave the number of another count in the
    // box.
    const QString numero = NUMERO->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de autorizar la toma física número: ") + numero
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    // The database function does the whole authorisation. If it fails, the list and the count
    // shown stay as they were.
    if (!Ejecuta_SQL(Sentencia_Autoriza())) {
        Muestra_Error(QStringLiteral("No se pudo autorizar la toma, REVISE LOS MENSAJES E INTENTE NUEVAMENTE"));
        return;
    }
    Refresca_Tras_Cambio(Autorizado, numero);
    // The results of the count just authorised, whichever count the list now shows.
    NUMERO->setText(numero);
    Imprime_Toma(QStringLiteral("I"));
}

void selTOMAFISICA::Anula_mov()
{
    const QString numero = NUMERO->text().trimmed();
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de anular la toma física número: ") + numero
                                 + QStringLiteral("?  Esta operación NO TIENE REVERSION."),
                             false)
        != Boton_Si)
        return;
    Intercambio intercambio;
    // parMOTIVO takes these two values from the shared stack and leaves its answer on it, inside
    // the exchange opened above.
    Apila_Valor(true);
    Apila_Valor(QStringLiteral("TOMAF"));
    {
        parMOTIVO dialogo(this);
        Dialogos().Ejecuta_Modal(dialogo);
    }
    // The dialog may have replaced state the forms share, so the form takes it back before going
    // on.
    Form_Activate();
    // The answer comes off in reverse order: first whether it was accepted, then the remark, then
    // the reason. A refusal ends here with the count untouched.
    if (!Desapila_Valor().toBool()) return;
    const QString observacion = Desapila_Valor().toString();
    const QString motivo = Desapila_Valor().toString();
    // The results are computed and the count cancelled together, so a failure leaves it as it was.
    {
        Transaccion transaccion;
        if (!transaccion.Abierta()) return;
        // Calculated while the count is still pending, the one state in which Imprime_Toma
        // calculates too. Once cancelled, its results are printed as they were left here.
        if (!Ejecuta_SQL(QStringLiteral("Select IN_Calcula_Toma_Fisica(p_codigo_empresa => ") + Literal_Empresa()
                         + QStringLiteral(", p_numero_toma => ") + Convierte_Numero_SQL(numero) + QStringLiteral(")")))
            return;
        Agrega_SQL(QStringLiteral("Update IN_TOMA_FISICA_ENC"));
        Agrega_SQL(QStringLiteral("   Set ESTADO_TOMA     = 'C'"));
        Agrega_SQL(QStringLiteral("     , VALOR_MOTIVO    = ") + Convierte_Texto_SQL(motivo));
        Agrega_SQL(QStringLiteral("     , OBS_CANCELACION = ") + Convierte_Rich_SQL(observacion));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And NUMERO_TOMA     = ") + Convierte_Numero_SQL(numero));
        // The empty text runs the statement gathered by Agrega_SQL. The change holds once Confirma
        // succeeds; any earlier return gives it up.
        if (!Ejecuta_SQL(QString()) || !transaccion.Confirma()) return;
    }
    // After the block, so the transaction is closed before the list is read again.
    Refresca_Tras_Cambio(d->Anulados, numero);
}

// Prints the results of the count in the number box, then the stock movements that refer to it. It
// goes in steps: add one to the print counter, calculate if pending, print the report, print each
// movement. A failed statement stops it before anything is printed.
void selTOMAFISICA::Imprime_Toma(const QString& destino)
{
    const QString numero = NUMERO->text().trimmed();
    if (numero.isEmpty()) return;
    const QString empresa = Literal_Empresa();
    Agrega_SQL(QStringLiteral("Update IN_TOMA_FISICA_ENC"));
    // A count never printed may hold null, so the coalesce makes its first print number 1.
    Agrega_SQL(QStringLiteral("   Set CORR_IMPRESION = coalesce(CORR_IMPRESION,0) + 1"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa);
    if (!Ejecuta_SQL(QStringLiteral("   And NUMERO_TOMA    = ") + Convierte_Numero_SQL(numero))) return;
    // Just a pending count is calculated again, since its lines can still change. An authorised or
    // cancelled one is printed with the results it already has.
    if (Existen_Registros(QStringLiteral("Select 1 from IN_TOMA_FISICA_ENC Where CODIGO_EMPRESA = ") + empresa
                          + QStringLiteral(" And NUMERO_TOMA = ") + Convierte_Numero_SQL(numero)
                          + QStringLiteral(" And ESTADO_TOMA = 'P'"))
        && !Ejecuta_SQL(QStringLiteral("Select IN_Calcula_Toma_Fisica(p_codigo_empresa => ") + empresa
                        + QStringLiteral(", p_numero_toma => ") + Convierte_Numero_SQL(numero) + QStringLiteral(")")))
        return;
    // Sets the number of parameters before they are filled by position, from 0.
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + empresa;
    Parametros_Reporte[1] = QStringLiteral("_toma=") + Convierte_Numero_SQL(numero);
    // Costs are left out of the report for a user without the right "COS".
    Parametros_Reporte[2] = QStringLiteral("SUPRIME_COSTO=")
        + (Valida_Acceso(QStringLiteral("COS")) ? QStringLiteral("False") : QStringLiteral("True"));
    Ejecuta_Reporte(QStringLiteral("IN_Resultado_Toma"), QString(), QStringLiteral("Resultados de toma física"), destino, QString(),
                    QStringLiteral("V"));
    // The movements are found by their reference: type 'TO' and the count's number, compared as
    // text. A count with no movements yields no rows, and printing ends with the report above.
    const auto movimientos = Lee_Filas(QStringLiteral("Select CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO"
                                                      "  From IN_MOVIMIENTO_REFERENCIA Where CODIGO_EMPRESA = ")
                                       + empresa + QStringLiteral(" And TIPO_REFERENCIA = 'TO' And REFERENCIA1 = ")
                                       + Convierte_Texto_SQL(numero)
                                       + QStringLiteral(" Order By CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO"));
    for (const QStringList& m : movimientos) {
        if (m.size() < 3) continue;
        // The parameters are shared by all reports, so they are set again for each movement and
        // not carried over from the three used above.
        Dimensiona_Parametros(1);
        Parametros_Reporte[0] = QStringLiteral("SUPRIME_COSTO=")
            + (Valida_Acceso(QStringLiteral("COS")) ? QStringLiteral("False") : QStringLiteral("True"));
        Imprime_Movimiento(m[0].trimmed(), m[1].trimmed(), m[2].trimmed(), destino);
    }
}

// Prints the sheet for counting by hand. Unlike Imprime_Toma it neither adds to the print counter
// nor calculates results.
void selTOMAFISICA::Imprime_Toma_Manual()
{
    const QString numero = NUMERO->text().trimmed();
    if (numero.isEmpty()) return;
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_numero_toma=") + Convierte_Numero_SQL(numero);
    Ejecuta_Reporte(QStringLiteral("IN_Toma_Manual"), QString(), QStringLiteral("Toma física manual de existencias"), QStringLiteral("P"),
                    QString(), QStringLiteral("V"));
}

// ---------------------------------------------------------------------------------------------
// The document

QString selTOMAFISICA::Consulta_Llave1() const { return QString(); }
// A count has no second key, but the base expects a query: this one is valid, has two columns and
// returns no rows.
QString selTOMAFISICA::Consulta_Llave2() const { return QStringLiteral("Select '', '' Where false"); }
// The database draws the number of a new count with its header.
QString selTOMAFISICA::Consulta_Correlativo() const { return QString(); }
// The number shown while a count is being entered: one more than the highest, or 1 for the first.
// It is a preview that reserves nothing; the real number comes back when the header is saved.
QString selTOMAFISICA::Consulta_Siguiente() const
{
    return QStringLiteral("Select coalesce(Max(NUMERO_TOMA),0) + 1 From IN_TOMA_FISICA_ENC Where CODIGO_EMPRESA = ") + Literal_Empresa();
}

// Builds the named arguments of the header's database function, shared by the three ways of
// saving. In mode 1 the number goes as Null, so that the database assigns it.
QString selTOMAFISICA::Parametros_ABC()
{
    auto familia = [](QComboBox* combo) {
        // No selection and the item without families both end as an empty code.
        const QString codigo = combo->currentIndex() < 0 ? QString() : Extrae_Codigo(combo).trimmed();
        return Convierte_Texto_SQL(codigo);
    };
    auto producto = [](QLineEdit* caja) { return Convierte_Texto_SQL(caja->text()); };
    return QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_numero_toma => ")
        + (Modo_Forma == 1 ? QStringLiteral("Null") : Literal_Numero()) + QStringLiteral(", p_fecha_toma => ") + Literal_Fecha(FECHA)
        + QStringLiteral(", p_responsable_toma => ") + Convierte_Texto_SQL(OBSERVACION->toPlainText())
        + QStringLiteral(", p_codigo_familia_i => ") + familia(d->CODIGO_FAMILIA_I) + QStringLiteral(", p_codigo_familia_f => ")
        + familia(d->CODIGO_FAMILIA_F) + QStringLiteral(", p_codigo_producto_i => ") + producto(d->CODIGO_PRODUCTO_I)
        + QStringLiteral(", p_codigo_producto_f => ") + producto(d->CODIGO_PRODUCTO_F);
}

QString selTOMAFISICA::Sentencia_Autoriza() const
{
    return QStringLiteral("Select IN_Autoriza_Toma_Fisica(p_codigo_empresa => ") + Literal_Empresa()
        + QStringLiteral(", p_numero_toma => ") + Literal_Numero() + QStringLiteral(")");
}

void selTOMAFISICA::Imprime_Documento(const QString& destino) { Imprime_Toma(destino); }

// Saves or deletes the count in one transaction: header, warehouses and lines are kept together or
// not at all. The order matters, since a new count's number is known after its header is inserted,
// and the rows that follow carry it.
bool selTOMAFISICA::Graba_Transaccion()
{
    // The reading has entered the grid: it must not be added again by a repeated Aceptar.
    Limpiar_Det();
    // The preview number, to be put back if a new count cannot be saved; otherwise the box would
    // keep a number that was never stored.
    const QString mostrado = NUMERO->text();
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    const QString empresa = Literal_Empresa();
    bool bien = true;
    // When deleting, the lines and the warehouses go before the header they refer to.
    if (Modo_Forma == 2)
        bien = Ejecuta_SQL(QStringLiteral("Delete From IN_TOMA_FISICA_DET Where CODIGO_EMPRESA = ") + empresa
                           + QStringLiteral(" And NUMERO_TOMA = ") + Literal_Numero());
    // When modifying, the warehouses are also removed, and the loop below inserts them again from
    // the list shown.
    if (bien && Modo_Forma != 1)
        bien = Ejecuta_SQL(QStringLiteral("Delete From IN_TOMA_FISICA_BODEGA Where CODIGO_EMPRESA = ") + empresa
                           + QStringLiteral(" And NUMERO_TOMA = ") + Literal_Numero());
    if (bien) {
        if (Modo_Forma == 1) {
            // The function returns the number assigned, which goes into the box for Literal_Numero
            // to use from here on. If the preview said 42 and another user has saved 42 meanwhile,
            // the rest is stored under the number returned.
            bien = Abre_Consulta(QStringLiteral("Select abc_IN_TOMA_FISICA_ENC(p_modo_abc => 1, ") + Parametros_ABC()
                                 + QStringLiteral(")"))
                && !Resultado_BD().Fin();
            if (bien) NUMERO->setText(Resultado_BD().Texto(1).trimmed());
        } else {
            bien = Ejecuta_ABC(Modo_Forma, Tabla_Forma, Parametros_ABC());
        }
    }
    if (bien && Modo_Forma != 2)
        for (int i = 1; bien && i <= d->BODEGA->Total_Filas(); ++i) {
            const ItemLista* bodega = d->BODEGA->Item(i);
            // While the ticks are open, an unticked warehouse is skipped. A saved count's list
            // holds just its own warehouses and has no ticks, so all its rows are inserted.
            if (d->bodegas_abiertas && bodega->checkState(0) != Qt::Checked) continue;
            bien = Ejecuta_SQL(QStringLiteral("Insert Into IN_TOMA_FISICA_BODEGA (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA) Values (")
                               + empresa + QStringLiteral(", ") + Literal_Numero() + QStringLiteral(", ")
                               + Convierte_Texto_SQL(bodega->text(0).trimmed()) + QStringLiteral(")"));
        }
    // The chain stops at the first failure, so Confirma is not reached unless the lines were saved
    // too.
    bien = bien && Graba_DET() && transaccion.Confirma();
    if (!bien && Modo_Forma == 1) NUMERO->setText(mostrado);
    // Tells the next Lee_Lineas to return to the warehouse and location of the reading just saved.
    recien_grabado_ = bien;
    return bien;
}

bool selTOMAFISICA::Valida_Encabezado()
{
    // A beep and the focus alone left the user guessing what stopped the Aceptar (a warehouse
    // chosen, its location not): an empty required box is named. A location typed that begins no
    // item has the combo check's own message.
    const auto vacio = [](const QWidget* control) {
        if (const auto* lista = qobject_cast<const QComboBox*>(control)) return lista->currentText().trimmed().isEmpty();
        if (const auto* texto = qobject_cast<const QPlainTextEdit*>(control)) return texto->toPlainText().trimmed().isEmpty();
        return false;
    };
    const std::pair<QWidget*, const char*> requeridos[] = {
        {OBSERVACION, "RESPONSABLE"}, {d->CODIGO_BODEGA, "BODEGA"}, {UBICACION, "UBICACION"}};
    // Checked in this order, and the first box that fails ends the check, so the user gets one
    // message at a time.
    for (const auto& [control, campo] : requeridos) {
        const bool sin_valor = vacio(control);
        QString mensaje;
        // Valida_Requerido answers true when the box fails, so false means going on to the next
        // one.
        if (!Valida_Requerido(control, nullptr, 0, false, mensaje, control == UBICACION)) continue;
        if (sin_valor) Muestra_Error(QStringLiteral("No puede dejar de ingresar valor en: ") + QLatin1String(campo));
        return false;
    }
    // The unit the product is counted in replaces a typed one; a typed unit stays only for a
    // product that has none of its own.
    unidad_tecleada_ = UM->text();
    if (!PRODUCTO->text().trimmed().isEmpty()) UM->clear();
    // With neither product nor quantity typed there is no reading to add. The warehouse and
    // location are still noted, so that Lee_Lineas can select them again after the save.
    if (PRODUCTO->text().trimmed().isEmpty() && Cantidad_Tecleada().isEmpty()) {
        Bodega_Actual = Extrae_Codigo(d->CODIGO_BODEGA).trimmed();
        Ubicacion_Actual = Extrae_Codigo(UBICACION).trimmed();
    }
    return true;
}

// Completes the reading before it enters the grid. The values noted here are the ones
// Es_Linea_Actual compares with the rows and Llena_Linea_Nueva writes into a new one.
bool selTOMAFISICA::Valida_Linea()
{
    QString mensaje;
    // The typed unit comes back when the product supplied none; if it is empty as well, the check
    // below refuses the line.
    if (UM->text().trimmed().isEmpty()) UM->setText(unidad_tecleada_);
    if (Valida_Requerido(UM, nullptr, 0, false, mensaje, false)) return false;
    Bodega_Actual = Extrae_Codigo(d->CODIGO_BODEGA).trimmed();
    Ubicacion_Actual = Extrae_Codigo(UBICACION).trimmed();
    UM_Actual = UM->text().trimmed();
    return true;
}

void selTOMAFISICA::Limpiar()
{
    DocumentoInventario::Limpiar();
    OBSERVACION->clear();
    // The last item is the one without families. In an empty box the index comes to -1, which is
    // no selection.
    for (QComboBox* familia : {d->CODIGO_FAMILIA_I, d->CODIGO_FAMILIA_F}) familia->setCurrentIndex(familia->count() - 1);
    d->CODIGO_PRODUCTO_I->clear();
    d->CODIGO_PRODUCTO_F->clear();
    d->VALOR_MOTIVO->clear();
    d->OBS_CANCELACION->clear();
    // In mode 2 the list is just emptied, while mode 1 offers all the warehouses again with their
    // ticks. For a saved count, Lee_Lineas fills the list later.
    if (Modo_Forma == 2) d->BODEGA->Limpia();
    if (Modo_Forma == 1) Llenamos_bodegas(QString());
    // Starts empty: Bodega_Click fills it when a warehouse is ticked or a saved count is read.
    d->CODIGO_BODEGA->clear();
    UBICACION->clear();
}

void selTOMAFISICA::Habilita_Propios(bool edita)
{
    // For a new count the number is a preview, so the caption says it is the next one.
    lblNUMERO->setText(Modo_Forma == 1 ? QStringLiteral("Sig. Toma :") : QStringLiteral("Toma :"));
    for (QWidget* w : std::initializer_list<QWidget*>{d->CODIGO_FAMILIA_I, d->CODIGO_FAMILIA_F, d->CODIGO_PRODUCTO_I,
                                                      d->CODIGO_PRODUCTO_F, d->BODEGA, d->CODIGO_BODEGA})
        w->setEnabled(edita);
    for (QLabel* lista : d->CONLIS) lista->setVisible(edita);
    if (!edita) {
        d->CODIGO_BODEGA->setCurrentIndex(-1);
        UBICACION->setCurrentIndex(-1);
    } else if (d->CODIGO_BODEGA->count() == 1) {
        d->CODIGO_BODEGA->setCurrentIndex(0);
    }
    // The buttons depend on the mode as well as on the state, so they are set again although the
    // state may not have changed.
    Muestra_Estado();
}

// Derives from the state and the mode what can be seen and used. The cancellation frame shows for
// C, Movimiento opens for A, and Exportar and Importar open for P while the count is being entered
// or modified.
void selTOMAFISICA::Muestra_Estado()
{
    const QString estado = ESTADO->currentText().left(1);
    d->frmCANCELA->setVisible(estado == QLatin1String("C"));
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    for (QAction* boton : CONPROD->actions()) {
        const QString clave = Clave_Boton(boton);
        if (clave == QLatin1String("Movimiento")) boton->setEnabled(estado == QLatin1String("A"));
        else if (clave == QLatin1String("Exportar") || clave == QLatin1String("Importar"))
            boton->setEnabled(estado == QLatin1String("P") && edita);
    }
}

// Fills the warehouse list in one of two ways. An empty number offers all the company's warehouses
// with check boxes; a saved number lists just the warehouses stored for that count, without them.
void selTOMAFISICA::Llenamos_bodegas(const QString& numero)
{
    QString consulta = QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = ") + Literal_Empresa();
    if (!numero.isEmpty())
        consulta += QStringLiteral(" And Exists(Select 1 from IN_TOMA_FISICA_BODEGA BT Where BT.CODIGO_EMPRESA = IN_BODEGA.CODIGO_EMPRESA"
                                   " And BT.CODIGO_BODEGA = IN_BODEGA.CODIGO_BODEGA And BT.NUMERO_TOMA = ")
            + Convierte_Numero_SQL(numero) + QStringLiteral(")");
    consulta += QStringLiteral(" Order By CODIGO_BODEGA");
    {
        // Filling changes many items. With the signal blocked, the warehouse box is rebuilt once,
        // by the call at the end, and not for each item.
        const QSignalBlocker bloqueo(d->BODEGA);
        // Set before Bodega_Click runs, which reads it to know whether the ticks count.
        d->bodegas_abiertas = numero.isEmpty();
        Llena_Lista_Marcable(d->BODEGA, {{QStringLiteral("Código"), 1260}, {QStringLiteral("Descripción"), 4199}}, consulta);
        // A saved count's warehouses are fixed: they are shown without check boxes.
        d->BODEGA->Marcable(d->bodegas_abiertas);
    }
    Bodega_Click();
}

// The warehouse box offers the ticked warehouses (all of a saved count's).
void selTOMAFISICA::Bodega_Click()
{
    // Blocked so that clearing and adding items does not fill the locations each time; they are
    // emptied once, by the last line.
    const QSignalBlocker bloqueo(d->CODIGO_BODEGA);
    d->CODIGO_BODEGA->clear();
    for (int i = 1; i <= d->BODEGA->Total_Filas(); ++i) {
        const ItemLista* item = d->BODEGA->Item(i);
        if (d->bodegas_abiertas && item->checkState(0) != Qt::Checked) continue;
        // Written as code, colon and description, the form Extrae_Codigo reads and Lee_Lineas
        // searches by "code:".
        d->CODIGO_BODEGA->addItem(item->text(0).trimmed() + QStringLiteral(": ") + item->text(1).trimmed());
    }
    d->CODIGO_BODEGA->setCurrentIndex(-1);
    Llena_Ubicaciones(QString());
}

// Keeps the two ends of the family range consistent. Choosing FA as the first with no last one
// makes both FA; choosing FC as the last then leaves FA to FC. Choosing the item without families
// at either end clears both.
void selTOMAFISICA::Familia_Click(bool inicial)
{
    QComboBox* elegido = inicial ? d->CODIGO_FAMILIA_I : d->CODIGO_FAMILIA_F;
    QComboBox* otro = inicial ? d->CODIGO_FAMILIA_F : d->CODIGO_FAMILIA_I;
    const bool ultimo = elegido->currentIndex() == elegido->count() - 1;
    const bool otro_vacio = otro->currentIndex() < 0 || Extrae_Codigo(otro).trimmed().isEmpty();
    // Copying the index relies on both boxes holding the same items in the same order.
    if (ultimo || otro_vacio) otro->setCurrentIndex(elegido->currentIndex());
}

void selTOMAFISICA::Abre_Lista_Rango(bool inicial)
{
    // The range can be changed in modes 1 and 3 alone. The captions and pictures stay active in
    // the others, so the check is made here.
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    Intercambio intercambio;
    // These two values are what lisPRODUCTO finds on the stack; its answer comes back there too,
    // the acceptance on top and the product code under it.
    Apila_Valor(false);
    Apila_Valor(QString());
    {
        lisPRODUCTO lista(this);
        Dialogos().Ejecuta_Modal(lista);
    }
    Form_Activate();
    if (!Desapila_Valor().toBool()) return;
    (inicial ? d->CODIGO_PRODUCTO_I : d->CODIGO_PRODUCTO_F)->setText(Desapila_Valor().toString());
}

// ---------------------------------------------------------------------------------------------
// Lines

void selTOMAFISICA::Define_Columnas_Grid()
{
    Define_Columna_Detalle(QStringLiteral("Producto"), "8.25", "T", "30", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Descripción"), "22.25", "T", "80", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("UM"), "3", "T", "5", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Cantidad"), "6.875", "N", "10", "5", false, false);
    Define_Columna_Detalle(QStringLiteral("Bodega"), "6.625", "T", "5", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Ubicación"), "7", "T", "10", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("GRABA"), "1", "T", "1", "0", true, true);
}

void selTOMAFISICA::Lee_Lineas()
{
    // Comes first: it refills the warehouse box, where the last lines of this method select.
    Llenamos_bodegas(NUMERO->text().trimmed());
    // A line is shown if its product and the product's type exist for the company, since both are
    // joined in full. The type supplies the decimals with which the quantity is displayed.
    const QString consulta = QStringLiteral(
        "Select d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_FISCA_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA, p.DESCRIPCION_PRODUCTO,"
        "       t.DECIMAL_EN_CANTIDAD"
        "  From IN_TOMA_FISICA_DET d, IN_PRODUCTO p, IN_TIPO_PRODUCTO t"
        " Where d.CODIGO_EMPRESA = $1 And d.NUMERO_TOMA = $2::numeric"
        "   And p.CODIGO_EMPRESA = d.CODIGO_EMPRESA And p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO"
        "   And t.CODIGO_EMPRESA = p.CODIGO_EMPRESA And t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD"
        " Order By d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM");
    if (!Abre_Consulta_Parametros(consulta, {Empresa_Actual(), NUMERO->text().trimmed()})) return;
    // The rows are gathered first because the grid is sized by their number before any of them is
    // written.
    std::vector<QStringList> lineas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        QStringList l;
        for (int c = 1; c <= 7; ++c) l << Resultado_BD().Texto(c);
        lineas.push_back(l);
    }
    DETALLE->Asigna_MaxRows(static_cast<int>(lineas.size()));
    int fila = 0;
    for (const QStringList& l : lineas) {
        ++fila;
        // Follows the order of the Select: l[0] is the product, l[5] its description, l[1] the
        // unit, l[2] the quantity and l[6] the decimals.
        Asigna_Producto_Linea(fila, l[0].trimmed(), l[5], l[1].trimmed(), l[2], l[6].toInt());
        DETALLE->Asigna_Texto(Col_Toma_Bodega, fila, l[3].trimmed());
        DETALLE->Asigna_Texto(Col_Toma_Ubicacion, fila, l[4].trimmed());
    }
    // Taken and reset before the mode is checked, so the mark of one save serves a single reading
    // and cannot affect a later count.
    const bool grabado = recien_grabado_;
    recien_grabado_ = false;
    if (Modo_Forma != 3) return;
    // Ready for the next reading: where the one just saved was taken, else where the last line was.
    QString bodega, ubica;
    if (grabado) {
        bodega = Bodega_Actual;
        ubica = Ubicacion_Actual;
    } else if (fila > 0) {
        // The last line in the order of the query, by warehouse and location, which need not be
        // the last one entered.
        bodega = DETALLE->Celda_Texto(Col_Toma_Bodega, fila);
        ubica = DETALLE->Celda_Texto(Col_Toma_Ubicacion, fila);
    }
    if (bodega.isEmpty()) {
        if (d->CODIGO_BODEGA->count() == 1) d->CODIGO_BODEGA->setCurrentIndex(0);
        return;
    }
    // The colon stops "B1" from selecting "B10". The warehouse has to be selected before the
    // location, because the change fills the location box.
    Selecciona_Combo(d->CODIGO_BODEGA, bodega + QLatin1Char(':'), true);
    if (!ubica.isEmpty()) Selecciona_Combo(UBICACION, ubica + QLatin1Char(':'), true);
}

// Sends one grid row to the database function for lines. Graba_Transaccion has the real number in
// the box by this time, so a new count's lines carry it and not the preview.
bool selTOMAFISICA::Graba_Linea(int fila)
{
    auto celda = [this, fila](int col) { return Convierte_Texto_SQL(DETALLE->Celda_Texto(col, fila).trimmed()); };
    return Ejecuta_SQL(QStringLiteral("Select abc_IN_TOMA_FISICA_DET(p_codigo_empresa => ") + Literal_Empresa()
                       + QStringLiteral(", p_numero_toma => ") + Literal_Numero() + QStringLiteral(", p_codigo_bodega => ")
                       + celda(Col_Toma_Bodega) + QStringLiteral(", p_codigo_ubica => ") + celda(Col_Toma_Ubicacion)
                       + QStringLiteral(", p_codigo_producto => ") + celda(Col_Toma_Producto) + QStringLiteral(", p_codigo_um => ")
                       + celda(Col_Toma_UM) + QStringLiteral(", p_cantidad_fisca_um => ")
                       + Convierte_Numero_SQL(DETALLE->Celda_Texto(Col_Toma_Cantidad, fila).remove(QLatin1Char(',')))
                       + QStringLiteral(")"));
}

// Deletes by the full key. The same product may have been counted in another warehouse, location
// or unit, and those lines must stay.
bool selTOMAFISICA::Borra_Linea(int fila)
{
    return Ejecuta_Parametros(QStringLiteral("Delete From IN_TOMA_FISICA_DET Where CODIGO_EMPRESA = $1 And NUMERO_TOMA = $2::numeric"
                                             " And CODIGO_BODEGA = $3 And CODIGO_UBICA = $4 And CODIGO_PRODUCTO = $5 And CODIGO_UM = $6"),
                              {Empresa_Actual(), NUMERO->text().trimmed(), DETALLE->Celda_Texto(Col_Toma_Bodega, fila).trimmed(),
                               DETALLE->Celda_Texto(Col_Toma_Ubicacion, fila).trimmed(), DETALLE->Celda_Texto(Col_Toma_Producto, fila).trimmed(),
                               DETALLE->Celda_Texto(Col_Toma_UM, fila).trimmed()});
}

// A row is the current reading when product, unit, warehouse and location all agree. The same
// product counted in another location is a different line, so its quantity is kept apart.
bool selTOMAFISICA::Es_Linea_Actual(int fila) const
{
    return DETALLE->Celda_Texto(Col_Toma_Producto, fila) == Producto_Actual && DETALLE->Celda_Texto(Col_Toma_UM, fila) == UM_Actual
        && DETALLE->Celda_Texto(Col_Toma_Bodega, fila) == Bodega_Actual && DETALLE->Celda_Texto(Col_Toma_Ubicacion, fila) == Ubicacion_Actual;
}

// Writes the reading into a new row from the values Valida_Linea noted, with the decimals that
// apply to the product.
void selTOMAFISICA::Llena_Linea_Nueva(int fila)
{
    Asigna_Producto_Linea(fila, Producto_Actual, desPRODUCTO->text(), UM_Actual, Cantidad_Tecleada(),
                          Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt());
    DETALLE->Asigna_Texto(Col_Toma_Bodega, fila, Bodega_Actual);
    DETALLE->Asigna_Texto(Col_Toma_Ubicacion, fila, Ubicacion_Actual);
}

// ---------------------------------------------------------------------------------------------
// Links, keys and layout

void selTOMAFISICA::CONPROD_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("exportar") || clave == QLatin1String("importar")) {
        Intercambia_Documento(clave, QStringLiteral("TM"), QStringLiteral("toma física"));
        return;
    }
    if (clave != QLatin1String("movimiento")) return;
    // The enquiry pops, as it opens, what the list left: it opens inside the same exchange.
    Intercambio intercambio;
    // The stack has to hold all six values in this order. The first two are the reference that
    // Imprime_Toma also searches by, type 'TO' and the number; the other four go empty.
    for (const QString& valor : {QStringLiteral("TO"), NUMERO->text().trimmed(), QString(), QString(), QString(), QString()})
        Apila_Valor(valor);
    bool aceptado = false;
    {
        lisMOVXREFERENCIA lista(this);
        Dialogos().Ejecuta_Modal(lista);
        // Called before the answer is taken, so the form has its shared state back whether or not
        // a movement was chosen.
        Form_Activate();
        aceptado = Desapila_Valor().toBool();
    }
    if (aceptado) Muestra_Forma(new conIN_MOVIMIENTO);
}

// A count's capture file is named by its number alone.
QStringList selTOMAFISICA::Llaves_Captura() const { return {NUMERO->text().trimmed(), QString(), QString()}; }

// Keys count as the location box's own also when they reach a control inside it, such as its edit
// field.
bool selTOMAFISICA::Teclado_Propio(const QWidget* control) const { return control == UBICACION || UBICACION->isAncestorOf(control); }

bool selTOMAFISICA::eventFilter(QObject* objeto, QEvent* evento)
{
    // Each end of the range has three ways in: its box, its caption and its picture.
    const bool inicial = objeto == d->CODIGO_PRODUCTO_I || objeto == d->lblINICIO || objeto == d->CONLIS[0];
    const bool final_ = objeto == d->CODIGO_PRODUCTO_F || objeto == d->lblFINAL || objeto == d->CONLIS[1];
    // The pictures are not held by a layout, so each is placed again when its caption moves or
    // changes size. The event then goes on as usual.
    if (evento->type() == QEvent::Move || evento->type() == QEvent::Resize) {
        if (objeto == d->lblINICIO) Coloca_CONLIS(d->lblINICIO, d->CONLIS[0]);
        if (objeto == d->lblFINAL) Coloca_CONLIS(d->lblFINAL, d->CONLIS[1]);
    }
    if (inicial || final_) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            Abre_Lista_Rango(inicial);
            return true;
        }
        // The pointer is read after the type test in the next condition has passed; for other
        // events it is not used.
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // F4 opens the list for the end that has the focus. With Shift held the key goes on to the
        // base.
        if (evento->type() == QEvent::KeyPress && tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier)) {
            Abre_Lista_Rango(inicial);
            return true;
        }
    }
    return DocumentoInventario::eventFilter(objeto, evento);
}

void selTOMAFISICA::Form_Resize()
{
    // The base places the list first, because the state boxes are then positioned from the list's
    // top edge.
    DocumentoInventario::Form_Resize();
    // The state boxes take the rows the missing key leaves, all three on the first where they fit.
    if (QWidget* lbl = findChild<QWidget*>(QStringLiteral("lblFILTRO")))
        Coloca_Filtros(lbl, {Pendiente, Autorizado, d->Anulados}, Registros->y() - Pixeles(Alto_Sobre_Lista), Pixeles(1000));
}

void selTOMAFISICA::Form_Unload()
{
    DocumentoInventario::Form_Unload();
    // Stores the tick under the key Define_Sel reads, so the form opens next time with the same
    // choice.
    Guarda_Configuracion(Seccion(), QStringLiteral("Anul"), d->Anulados->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
