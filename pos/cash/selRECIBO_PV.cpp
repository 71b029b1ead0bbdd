/*
 * Lets the user browse cash receipts by state, see how each was paid and print the chosen one,
 * without changing any of them. The ticks above the list form its condition; choosing a row fills
 * the fields and then reloads the payment grid. That single grid serves all the payment tabs: each
 * change of tab or receipt rebuilds its columns and rows and locks it again. The payment queries
 * and the printed report take the receipt number from the form's field, so the field has to be
 * filled before they run.
 */
#include "pos/cash/selRECIBO_PV.h"

#include "documents/PagosVenta.h"
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace {

// These values are positions in the tab bar. Cheques and cards are fixed, while Tab_Otros is only
// the first of a variable group: every tab from 2 on is a payment type read from the database.
enum Pestana_Pago : int { Tab_Cheques = 0, Tab_Tarjetas = 1, Tab_Otros = 2 };

const QString Cero = QStringLiteral("0.00");
// Names of the amount boxes, which Limpiar looks up to set them to 0.00; they must match the names
// given to the fields in the constructor.
const char* const Montos[] = {"MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC", "MONTO_OTROS", "MONTO_TOTAL", "SALDO_RECIBO"};
// Height (twips) of the state ticks above the list.
// The caption of the states and each state box, one under another: the list beside the wide
// detail frame is narrow.
constexpr int Alto_Filtros = 4 * 330;

// A stored code in a drop-down cell: its catalogue item, or the code itself when the catalogue
// lacks it, so that no stored payment shows without its bank or issuer.
void Muestra_Catalogo_Celda(Grid* grid, const QString& codigo, int columna, int fila)
{
    // The choice from the catalogue is tried first, and a cell still empty afterwards is the sign
    // that the code was not found. The test relies on the cell being empty beforehand.
    Selecciona_Combo_Celda(grid, codigo, columna, fila);
    if (grid->Celda_Texto(columna, fila).trimmed().isEmpty()) grid->Asigna_Texto(columna, fila, codigo);
}

}  // namespace

selRECIBO_PV::selRECIBO_PV(QWidget* parent) : FormaCatalogo(QStringLiteral("selRECIBO_PV"), QStringLiteral("Recibos de Caja"), parent)
{
    // The main window alone decides who opens the browser; it only reads.
    Derecho_Forma.clear();
    // The editing buttons are taken off the bar altogether. A key that the bar does not have is
    // simply passed over.
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        if (QAction* boton = Boton_Barra(Opciones, QLatin1String(clave))) Opciones->removeAction(boton);
    Botones->hide();
    // The new option is created first and then moved to stand before Consultar. If the bar has no
    // such button it stays where it was added.
    QAction* listado = Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp. &Doc."), QStringLiteral("D"));
    if (QAction* consultar = Boton_Barra(Opciones, QStringLiteral("Consultar"))) {
        Opciones->removeAction(listado);
        Opciones->insertAction(consultar, listado);
    }

    // Three states, whose letters P, A and X are those that ESTADO_RECIBO stores.
    filtros_ = new FiltrosDocumento(this, {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("P"), QStringLiteral("Pend"), QStringLiteral("0")},
                                           {QStringLiteral("Autorizado"), QStringLiteral("Autorizados"), QStringLiteral("A"), QStringLiteral("Aut"), QStringLiteral("1")},
                                           {QStringLiteral("Anulado"), QStringLiteral("Anulados"), QStringLiteral("X"), QStringLiteral("Anul"), QStringLiteral("0")}});
    filtros_->Solo_Estados();
    filtros_->Capa_Estados()->setDirection(QBoxLayout::TopToBottom);
    Sobre_Lista = filtros_;
    Pendiente = filtros_->Casilla(QStringLiteral("Pendiente"));
    Autorizado = filtros_->Casilla(QStringLiteral("Autorizado"));
    Anulado = filtros_->Casilla(QStringLiteral("Anulado"));
    // Any change of a tick reads the list again, since the states are part of its condition.
    connect(filtros_, &FiltrosDocumento::Cambio, this, [this] { ActualizaLista(); });
    Alto_Sobre_Lista = Alto_Filtros;

    const auto [izquierda, derecha] = Agrega_Fila_Doble();
    // Campos_En directs the fields that follow into the given layout, so the order of these calls
    // decides on which side each field lands; the null pointer ends the redirection.
    Campos_En(izquierda);
    Agrega_Lectura(QStringLiteral("NUMERO_RECIBO"), QStringLiteral("No. Recibo :"), 10);
    Agrega_Lectura(QStringLiteral("SECUENCIA_INGRESO_ORIGEN"), QStringLiteral("Transacción originó :"), 10);
    Agrega_Lectura(QStringLiteral("CORRELATIVO_CUADRE_REG"), QStringLiteral("Registro en cuadre :"), 10);
    Campos_En(derecha);
    Agrega_Lectura(QStringLiteral("FECHA_RECIBO"), QStringLiteral("Fecha :"), 10);
    // The items are spelled exactly as the Case of the list's state column writes them, code,
    // colon and description, so that the text of a list row finds its item here.
    Agrega_Combo(QStringLiteral("ESTADO_RECIBO"), QStringLiteral("Estado :"),
                 {QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado"), QStringLiteral("X: Anulado")}, false);
    Agrega_Lectura(QStringLiteral("CORRELATIVO_CUADRE_ANUL"), QStringLiteral("Anulado en cuadre :"), 10);
    Campos_En(nullptr);

    const auto [cancelacion, integracion] = Agrega_Fila_Doble();
    auto* lblCANCELACION = new QLabel(QStringLiteral("Cancelación"), Mantenimiento);
    lblCANCELACION->setObjectName(QStringLiteral("lblCANCELACION"));
    cancelacion->addWidget(lblCANCELACION);
    Campos_En(cancelacion);
    Agrega_Lectura(QStringLiteral("FECHA_CANCELO"), QStringLiteral("Fecha "), 10);
    Agrega_Lectura(QStringLiteral("USUARIO_CANCELO"), QStringLiteral("Usuario "), 15);
    cancelacion->addStretch();
    auto* frmINTEGRACION = new QGroupBox(QStringLiteral("Integración de pagos realizados"), Mantenimiento);
    frmINTEGRACION->setObjectName(QStringLiteral("frmINTEGRACION"));
    auto* capa_integracion = new QVBoxLayout(frmINTEGRACION);
    capa_integracion->setSpacing(1);
    integracion->addWidget(frmINTEGRACION);
    Campos_En(capa_integracion);
    Agrega_Lectura(QStringLiteral("MONTO_EFECTIVO"), QStringLiteral("Efectivo "), 20);
    Agrega_Lectura(QStringLiteral("MONTO_CHEQUE"), QStringLiteral("Cheques (+)"), 20);
    Agrega_Lectura(QStringLiteral("MONTO_TC"), QStringLiteral("Tarjetas Crédito (+)"), 20);
    Agrega_Lectura(QStringLiteral("MONTO_OTROS"), QStringLiteral("Otros tipos pago (+)"), 20);
    Agrega_Lectura(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Total pagado (=)"), 20);
    QLineEdit* saldo = Agrega_Lectura(QStringLiteral("SALDO_RECIBO"), QStringLiteral("Saldo "), 20);
    QFont negrita = saldo->font();
    negrita.setBold(true);
    saldo->setFont(negrita);
    Campos_En(nullptr);
    // The fields are read from the list's columns, whatever their place on the frame.
    const char* const orden[] = {"NUMERO_RECIBO", "FECHA_RECIBO", "SECUENCIA_INGRESO_ORIGEN", "MONTO_EFECTIVO", "MONTO_CHEQUE",
                                 "MONTO_TC", "MONTO_OTROS", "MONTO_TOTAL", "SALDO_RECIBO", "ESTADO_RECIBO",
                                 "CORRELATIVO_CUADRE_REG", "CORRELATIVO_CUADRE_ANUL", "FECHA_CANCELO", "USUARIO_CANCELO"};
    // List columns count from 1, hence i + 1. The names above follow the order of Datos_seleccion,
    // so a column inserted there must be inserted here as well, and the 14 changed; otherwise the
    // fields show their neighbour's data.
    for (int i = 0; i < 14; ++i) Asigna_Columna_Lista(QLatin1String(orden[i]), i + 1);

    auto* pagos = new QWidget(Mantenimiento);
    pagos->setObjectName(QStringLiteral("Pagos"));
    auto* capa_pagos = new QVBoxLayout(pagos);
    capa_pagos->setContentsMargins(0, 0, 0, 0);
    capa_pagos->setSpacing(0);
    lblDET_PAGO = new QTabBar(pagos);
    lblDET_PAGO->setObjectName(QStringLiteral("lblDET_PAGO"));
    lblDET_PAGO->addTab(QStringLiteral("Cheques"));
    lblDET_PAGO->addTab(QStringLiteral(" Tarjetas Crédito"));
    DET_PAGO = new Grid(pagos);
    DET_PAGO->setObjectName(QStringLiteral("DET_PAGO"));
    DET_PAGO->setAccessibleName(QStringLiteral("Detalle de pagos"));
    capa_pagos->addWidget(lblDET_PAGO);
    capa_pagos->addWidget(DET_PAGO, 1);
    Agrega_Detalle(pagos, true);
    // Connected last on purpose of order: a tab bar signals a change when its first tab is added,
    // and at that moment the payment grid did not exist yet.
    connect(lblDET_PAGO, &QTabBar::currentChanged, this, [this] { lblDET_PAGO_Click(); });
}

selRECIBO_PV::~selRECIBO_PV() = default;

void selRECIBO_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_RECIBO_CAJA_ENC");
    // The columns are defined from scratch each time, so a second call does not add them twice.
    // Their order is the one that the constructor's field positions count on.
    Limpia_Columnas();
    const QString n = QStringLiteral("N"), c = QStringLiteral("C");
    Define_Columna(QStringLiteral("NUMERO_RECIBO"), QStringLiteral("No. Recibo"), 1050, 0, n, 10, 0);
    Define_Columna(QStringLiteral("FECHA_RECIBO"), QStringLiteral("Fecha"), 1070, 0, c, 10, 0);
    Define_Columna(QStringLiteral("SECUENCIA_INGRESO_ORIGEN"), QStringLiteral("Tran. Origen"), 1110, 0, n, 10, 0);
    Define_Columna(QStringLiteral("MONTO_EFECTIVO"), QStringLiteral("Efectivo"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("MONTO_CHEQUE"), QStringLiteral("Cheque"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("MONTO_TC"), QStringLiteral("T.Crédito"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("MONTO_OTROS"), QStringLiteral("Otros"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("TOTAL"), 1180, 1, n, 15, 2);
    Define_Columna(QStringLiteral("SALDO_RECIBO"), QStringLiteral("Saldo"), 1180, 1, n, 15, 2);
    // The state is translated by the query itself. Any value other than P or A falls to the Else
    // and is shown as cancelled.
    Define_Columna(QStringLiteral("Case ESTADO_RECIBO When 'P' Then 'P: Pendiente' When 'A' Then 'A: Autorizado' Else 'X: Anulado' End"),
                   QStringLiteral("Estado"), 2025, 0, c, 11, 0);
    Define_Columna(QStringLiteral("CORRELATIVO_CUADRE_REG"), QStringLiteral("Registro en Cuadre"), 1605, 0, n, 10, 0);
    Define_Columna(QStringLiteral("CORRELATIVO_CUADRE_ANUL"), QStringLiteral("Anulado en Cuadre"), 1605, 0, n, 10, 0);
    Define_Columna(QStringLiteral("FECHA_CANCELO"), QStringLiteral("F.Cancelación"), 1260, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_CANCELO"), QStringLiteral("U.Cancelación"), 1230, 0, c, 15, 0);
    Orden_Lista = QStringLiteral("1");
}

void selRECIBO_PV::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    // The tabs depend on the company's payment types, so they are built here and not in the
    // constructor.
    Configura_OtrosPagos();
    // The ticks as the user left them; the list is read by the loading that follows.
    filtros_->Lee_Estados(windowTitle());
    // Has to come after the ticks are restored: Cond_seleccion reads them, and a condition built
    // earlier would filter by the states ticked before.
    Condicion_Forma = Cond_seleccion();
}

QString selRECIBO_PV::Cond_seleccion()
{
    // Without the panel of states there is nothing to add, so the inherited condition is used
    // alone.
    if (!filtros_) return FormaCatalogo::Cond_seleccion();
    return FormaCatalogo::Cond_seleccion() + QStringLiteral(" And ESTADO_RECIBO in(") + filtros_->Estados_SQL() + QLatin1Char(')');
}

void selRECIBO_PV::ActualizaLista()
{
    // The condition is renewed before the list is filled; the old one still names the states
    // ticked before the change.
    Condicion_Forma = Cond_seleccion();
    Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    Opciones_ButtonClick(QStringLiteral("Primero"));
    if (Registros->Total_Filas() == 0 || !Pendiente->isChecked()) Consulta_Registro();
}

void selRECIBO_PV::Limpiar()
{
    FormaCatalogo::Limpiar();
    // A name that is not found, or that belongs to another kind of control, is skipped.
    for (const char* monto : Montos)
        if (auto* caja = qobject_cast<QLineEdit*>(Control(QLatin1String(monto)))) caja->setText(Cero);
    // Index -1 leaves the state without a choice, so a cleared form does not claim to be pending.
    if (auto* estado = qobject_cast<QComboBox*>(Control(QStringLiteral("ESTADO_RECIBO")))) estado->setCurrentIndex(-1);
    // The server's day, as a receipt made now would carry.
    const QDate hoy = QDate::fromString(Obtiene_Valor(QStringLiteral("Select to_char(CURRENT_DATE, 'YYYY-MM-DD')")).trimmed(), Qt::ISODate);
    if (auto* fecha = qobject_cast<QLineEdit*>(Control(QStringLiteral("FECHA_RECIBO"))))
        fecha->setText(hoy.isValid() ? Formatea_Fecha_Usuario(hoy) : QString());
    // Comes last because the payment query takes the receipt number from the form as it stands by
    // then.
    lblDET_PAGO_Click();
}

void selRECIBO_PV::Registros_ItemClick(ItemLista* item)
{
    // The inherited step goes first, as it brings the row into the fields; the payments read
    // afterwards depend on the receipt number there. An empty list or a null item leaves the
    // payment grid as it is.
    FormaCatalogo::Registros_ItemClick(item);
    if (Registros->Total_Filas() > 0 && item) lblDET_PAGO_Click();
}

void selRECIBO_PV::Habilita_Detalle()
{
    // The frame stays usable so that the payment tabs can be chosen; nothing in it is typed.
    Habilita_Detalle_Grid(DET_PAGO);
}

void selRECIBO_PV::Opcion_Extra(const QString& clave)
{
    // The key must be the one given to the option in the constructor.
    if (clave == QLatin1String("Listado")) Imprime_Recibo();
}

void selRECIBO_PV::Imprime_Recibo()
{
    // With an empty list there is no receipt to name, so the user is told and no report is
    // started.
    if (Registros->Total_Filas() == 0) {
        Muestra_Aviso(QStringLiteral("No existen registros para imprimir el documento"));
        return;
    }
    Registros->setFocus();
    const auto* numero = qobject_cast<QLineEdit*>(Control(QStringLiteral("NUMERO_RECIBO")));
    // The parameter array is shared with other reports and is sized before it is filled. Company,
    // branch and number together identify the receipt.
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Convierte_Texto_SQL(Sucursal_Actual());
    Parametros_Reporte[2] = QStringLiteral("_recibo=") + Convierte_Numero_SQL(numero ? numero->text().trimmed() : QString());
    Ejecuta_Reporte(QStringLiteral("PV_Recibo_Caja"), QString(), QStringLiteral("Recibos de caja"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
}

void selRECIBO_PV::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    // The ticks are saved under the window title, the same key that Define_Sel uses to restore
    // them.
    filtros_->Guarda_Estados(windowTitle());
}

void selRECIBO_PV::Form_Resize()
{
    FormaCatalogo::Form_Resize();
    // Places the ticks in the strip right above the list, with its width. At 15 twips a pixel the
    // strip takes 88 pixels and the panel 86, so with the list at y = 100 the panel runs from 12
    // to 98 and a gap of 2 remains. The test covers a resize that comes before the panel exists.
    if (filtros_) filtros_->setGeometry(Registros->x(), Registros->y() - Pixeles(Alto_Filtros), Registros->width(), Pixeles(Alto_Filtros - 30));
}

// ---------------------------------------------------------------------------------------------
// Payment tabs

void selRECIBO_PV::Configura_OtrosPagos()
{
    while (lblDET_PAGO->count() > Tab_Otros) lblDET_PAGO->removeTab(lblDET_PAGO->count() - 1);
    // Receipts paid with receipts cannot be: that kind gets no tab.
    const QList<QStringList> tipos = Lee_Filas(
        QStringLiteral("Select CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO\r  From PV_OTRO_TIPO_PAGO\r Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral("\r   And coalesce(TIPO_PAGO_ESPECIAL, 'X') <> 'R'\r Order By CODIGO_TIPO_PAGO"));
    // Adding tabs must not start a payment query, so the bar is silent until the function ends.
    const QSignalBlocker bloqueo(lblDET_PAGO);
    // The tab text carries the code before the colon, and Grid_Otros takes it back from there to
    // know which type to read. The two must agree on this form.
    for (const QStringList& tipo : tipos)
        if (tipo.size() >= 2) lblDET_PAGO->addTab(tipo[0].trimmed() + QStringLiteral(": ") + tipo[1].trimmed());
}

QString selRECIBO_PV::Condicion_Pagos() const
{
    // Gives the three payment tables their common filter. It starts with a line break and Where,
    // to be appended to a From, and ends open, so that Grid_Otros can add the payment type.
    const auto* numero = qobject_cast<QLineEdit*>(Control(QStringLiteral("NUMERO_RECIBO")));
    return QStringLiteral("\r Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("\r   And CODIGO_SUCURSAL = ")
           + Convierte_Texto_SQL(Sucursal_Actual()) + QStringLiteral("\r   And NUMERO_RECIBO = ")
           + Convierte_Numero_SQL(numero ? numero->text().trimmed() : QString());
}

void selRECIBO_PV::lblDET_PAGO_Click()
{
    // Positions 0 and 1 have methods of their own; every other position is handled by Grid_Otros,
    // so a new payment type in the database needs no new branch.
    const int pestana = lblDET_PAGO->currentIndex();
    if (pestana == Tab_Cheques) Grid_Cheque();
    else if (pestana == Tab_Tarjetas) Grid_Tarjeta();
    else Grid_Otros();
    // The lock is renewed after each rebuild, because the methods above define the columns anew.
    Bloquea_Grid(DET_PAGO, true, QString(), QString());
}

void selRECIBO_PV::Grid_Cheque()
{
    // The columns and rows of the tab shown before are discarded first: the three methods share
    // one grid, and the new columns would otherwise be added after the old ones.
    Total_Columnas_Grid = 0;
    DET_PAGO->Asigna_MaxRows(0);
    // A bank its catalogue lacks is shown by its code; the grid is locked, so nothing is typed.
    Columnas_Pago_Cheque(true);
    Configura_Grid(DET_PAGO, objectName() + QStringLiteral("-PCHE"), false, false, true, true, false, true, true, 0);
    Agrega_SQL(QStringLiteral("Select CODIGO_BANCO, DESCRIPCION_BANCO From PV_BANCO Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // The banks are loaded into column 1 before any row is written, so that Muestra_Catalogo_Celda
    // can find the stored code among them.
    Llena_Combo_Consulta(DET_PAGO, 1, true);
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE\r  From PV_RECIBO_CAJA_CHEQUE")
        + Condicion_Pagos() + QStringLiteral("\r Order By CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE"));
    // Each cheque goes into the row that is last at that moment, and then a row is added for the
    // next one. The query keeps the order of the grid's columns: field c - 1 goes to column c, so
    // the amount, field 4, lands in column 5.
    for (const QStringList& campos : filas) {
        const int fila = DET_PAGO->MaxRows();
        Muestra_Catalogo_Celda(DET_PAGO, campos.value(0).trimmed(), 1, fila);
        for (int c = 2; c <= 5; ++c) DET_PAGO->Asigna_Texto(c, fila, campos.value(c - 1).trimmed());
        Agrega_Fila(DET_PAGO, true);
    }
}

void selRECIBO_PV::Grid_Tarjeta()
{
    // Same sequence as for the cheques: discard, define, configure, fill the catalogue, read. The
    // columns must exist before their contents are set.
    Total_Columnas_Grid = 0;
    DET_PAGO->Asigna_MaxRows(0);
    Columnas_Pago_Tarjeta(true);
    Configura_Grid(DET_PAGO, objectName() + QStringLiteral("-PTC"), false, false, true, true, false, true, true, 0);
    Agrega_SQL(QStringLiteral("Select CODIGO_EMISOR, DESCRIPCION_EMISOR From PV_EMISOR_TC Where CODIGO_EMPRESA = ") + Literal_Empresa());
    // Here the catalogue belongs to column 3, the card issuer, not to the first column.
    Llena_Combo_Consulta(DET_PAGO, 3, true);
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC\r  From PV_RECIBO_CAJA_TC")
        + Condicion_Pagos() + QStringLiteral("\r Order By NUMERO_TC"));
    for (const QStringList& campos : filas) {
        const int fila = DET_PAGO->MaxRows();
        // A card number is never shown in full.
        DET_PAGO->Asigna_Texto(1, fila, Enmascara_Tarjeta(campos.value(0).trimmed()));
        DET_PAGO->Asigna_Texto(2, fila, campos.value(1).trimmed());
        // An issuer that the catalogue lacks is shown by its code.
        Muestra_Catalogo_Celda(DET_PAGO, campos.value(2).trimmed(), 3, fila);
        DET_PAGO->Asigna_Texto(4, fila, campos.value(3).trimmed());
        DET_PAGO->Asigna_Texto(5, fila, campos.value(4).trimmed());
        Agrega_Fila(DET_PAGO, true);
    }
}

void selRECIBO_PV::Grid_Otros()
{
    // The code comes from the text of the current tab, the part before the colon. The tab's
    // position would not do, since the types vary from one company to another.
    const QString tipo_pago = Codigo_Item(lblDET_PAGO->tabText(lblDET_PAGO->currentIndex()));
    Total_Columnas_Grid = 0;
    DET_PAGO->Asigna_MaxRows(0);
    const QStringList definicion = Lee_Filas(
        QStringLiteral("Select TITULO_COL1, Case TIPO_COL1 When 'C' Then 'T' Else TIPO_COL1 End"
                       "     , TITULO_COL2, Case TIPO_COL2 When 'C' Then 'T' Else TIPO_COL2 End"
                       "     , TITULO_COL3, Case TIPO_COL3 When 'C' Then 'T' Else TIPO_COL3 End"
                       "     , TITULO_COL4, Case TIPO_COL4 When 'C' Then 'T' Else TIPO_COL4 End"
                       "     , TIPO_PAGO_ESPECIAL"
                       "  From PV_OTRO_TIPO_PAGO Where CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(tipo_pago)).value(0);
    // The keys that have a title, in order: a key without one leaves no column.
    QList<int> llaves;
    // The braces start all four marks as false; keys without a title keep that value and are read
    // as plain text.
    std::array<bool, 4> fecha{};
    // The definition has nine fields: a title and a type for each of the four keys, then the
    // special kind. Key n has its title at 2n and its type at 2n + 1, so the third key, n = 2,
    // uses fields 4 and 5. When the type is not found the list is shorter and the loop does not
    // run.
    for (int n = 0; n < 4 && definicion.size() >= 9; ++n) {
        const QString titulo = definicion[2 * n].trimmed();
        // The first key gets its column even without a title; only the other three can be left
        // out.
        if (n > 0 && titulo.isEmpty()) continue;
        const QString tipo = definicion[2 * n + 1].trimmed();
        // Type F marks a key to be read as a date, which the query below does with a cast.
        fecha[n] = tipo == QLatin1String("F");
        Define_Columna_Grid(titulo, QStringLiteral("14.5"), false, tipo, false, QStringLiteral("15"), QStringLiteral("0"), false, false, {},
                            {}, false, false, 0, false);
        llaves << n;
    }
    // The amount column is defined after the keys, so it stands to their right however many there
    // are.
    Columna_Pago_Monto("10.5", definicion.value(8).trimmed() == QLatin1String("M"));
    Configura_Grid(DET_PAGO, objectName() + QStringLiteral("-POTR"), false, false, true, true, false, true, true, 0);
    // Empty only when the payment type has no definition, since the first key is otherwise always
    // present. The grid then keeps the amount column alone and no payments are read.
    if (llaves.isEmpty()) return;
    QString consulta = QStringLiteral("Select ");
    // All four keys are selected, with or without a title, so each row has five fields and the
    // amount is always field 4. A date key of position 2, for instance, enters the query as
    // CAST(LLAVE2 AS date).
    for (int n = 0; n < 4; ++n) {
        const QString llave = QStringLiteral("LLAVE") + QString::number(n + 1);
        // A key stored as text that is no date makes the query fail; the grid then stays empty.
        consulta += (llaves.contains(n) && fecha[n] ? QStringLiteral("CAST(") + llave + QStringLiteral(" AS date)") : llave)
                    + QStringLiteral(", ");
    }
    // Condicion_Pagos already holds the Where, so the payment type is added with And; without it
    // the payments of all the other types would be mixed in this tab.
    const QList<QStringList> filas = Lee_Filas(consulta + QStringLiteral("MONTO_OTRO\r  From PV_RECIBO_CAJA_OTROS") + Condicion_Pagos()
                                               + QStringLiteral("\r   And CODIGO_TIPO_PAGO = ") + Convierte_Texto_SQL(tipo_pago)
                                               + QStringLiteral("\r Order By SECUENCIA_OTRO"));
    for (const QStringList& valores : filas) {
        const int fila = DET_PAGO->MaxRows();
        // The first key always; each further key only when it holds something; the amount after them.
        int columna = 1;
        DET_PAGO->Asigna_Texto(columna++, fila, valores.value(0).trimmed());
        for (int n = 1; n < 4; ++n) {
            const QString texto = valores.value(n).trimmed();
            if (!texto.isEmpty()) DET_PAGO->Asigna_Texto(columna++, fila, texto);
        }
        DET_PAGO->Asigna_Texto(columna, fila, valores.value(4).trimmed());
        Agrega_Fila(DET_PAGO, true);
    }
}
