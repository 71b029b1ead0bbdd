/*
 * Turns the general inventory document form into the sending side of transfers between warehouses.
 * The constructor gives the base its table and column names, then moves the base's header and line
 * boxes to make room for a destination warehouse and a receiving location. The overrides supply
 * what the base asks for: SQL texts, list positions, grid columns, and the reading, writing and
 * deleting of lines. Company, source warehouse and transfer number identify the document in the
 * statements on one transfer. Choosing a destination warehouse refills the receiving locations, so
 * several methods depend on setting the warehouse first and the location after it.
 */
#include "inventory/selTRASLADO_OUT.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Multilinea.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/ListaTraslados.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/lisMOVXREFERENCIA.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolBar>

#include <tuple>
#include <vector>

namespace {

// A free function because its result is passed to the base constructor, before any member of this
// class exists. The column names given here appear again as plain text in the SQL further down, so
// a renamed column has to be changed in both places.
DocumentoInventario::Definicion Definicion_Traslado()
{
    DocumentoInventario::Definicion def;
    def.tabla_detalle = QStringLiteral("IN_TRASLADO_BODEGA_DET");
    def.numero = QStringLiteral("NUMERO_TRASLADO");
    def.fecha = QStringLiteral("FECHA_TRASLADO");
    def.estado = QStringLiteral("ESTADO_TRASLADO");
    def.llave1 = QStringLiteral("CODIGO_BODEGA");
    def.combo1 = QStringLiteral("BODEGA");
    def.etiqueta1 = QStringLiteral("Bodega ");
    def.config1 = QStringLiteral("Bodega");
    def.documento = QStringLiteral("traslado");
    def.marco_detalle = QStringLiteral("Detalle del movimiento");
    def.etiqueta_producto = QStringLiteral("Producto a incluir en movimiento :");
    // The letter before the colon is what the code tests: ESTADO_TRASLADO_Click looks for a
    // leading X or P in the state shown. Captions may change freely, the first letter may not.
    def.estados = {QStringLiteral("P: Pendiente"), QStringLiteral("S: Salida generada"), QStringLiteral("C: Recepción completa"),
                   QStringLiteral("X: Cancelado")};
    def.filtros = {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("No enviados"), QStringLiteral("P"),
                    QStringLiteral("Pnd"), QStringLiteral("1")},
                   {QStringLiteral("Salida"), QStringLiteral("Salidas"), QStringLiteral("Enviados y recepción parcial"),
                    QStringLiteral("S"), QStringLiteral("Sal"), QStringLiteral("0")},
                   {QStringLiteral("Completo"), QStringLiteral("Completos"), QStringLiteral("Recepción total"), QStringLiteral("C"),
                    QStringLiteral("Com"), QStringLiteral("0")},
                   {QStringLiteral("Cancelado"), QStringLiteral("Anulados"), QStringLiteral("Traslados no completados"),
                    QStringLiteral("X"), QStringLiteral("Can"), QStringLiteral("0")}};
    def.aviso_consulta = QStringLiteral("Se detectó que este movimiento ya está autorizado, solo puede consultar el registro");
    return def;
}

// Grid columns.
enum { Col_Salida_Producto = 1, Col_Salida_Descripcion, Col_Salida_UM, Col_Salida_Salida, Col_Salida_Origen, Col_Salida_Destino, Col_Salida_Recibido, Col_Salida_Graba };

// The list's columns after the accounting date's place (0-based, the number being 0).
enum { Lista_Destino = 2, Lista_Estado, Lista_Observacion, Lista_Fecha_Creacion, Lista_Usuario_Creacion, Lista_Fecha_Salida,
       // Subitem maps the list as far as Lista_Usuario_Salida; the three positions after it are
       // read directly by Registros_ItemClick.
       Lista_Usuario_Salida, Lista_Completado, Lista_Motivo, Lista_Obs_Cancelacion };

// Takes a copy, so the grid's own text is untouched: "1,250.50" gives "1250.50", and an empty cell
// stays empty.
QString Sin_Miles_Salida(QString texto) { return texto.remove(QLatin1Char(',')).trimmed(); }

}  // namespace

// Holds the controls this form adds to those of the base. The pointers do not own: the widgets are
// created with a parent, and Qt deletes them with it.
struct selTRASLADO_OUT::Privado {
    QComboBox* BODEGA_DESTINO = nullptr;
    QComboBox* UBICA_DESTINO = nullptr;
    QGroupBox* frmCANCELA = nullptr;
    QLineEdit* VALOR_MOTIVO = nullptr;
    QLineEdit* OBS_CANCELACION = nullptr;
    // These two labels stay null when the base has no audit box, so whoever uses them has to test
    // them first.
    QLabel* FECHA_COMPLETADO = nullptr;
    QLabel* USUARIO_COMPLETADO = nullptr;
    QAction* Movimiento = nullptr;
    // The destination location chosen before the panel was last cleared, given back to the next
    // transfer read (-1: none).
    int Ubica_Recordada = 0;
};

// The base is complete before d is created, and the controls inside d appear one by one in the
// body. An override that uses d therefore must not be reached before the body has made what it
// needs.
selTRASLADO_OUT::selTRASLADO_OUT(QWidget* parent)
    : DocumentoInventario(QStringLiteral("selTRASLADO_OUT"), QStringLiteral("Salidas de traslados de mercadería entre bodegas"),
                          Definicion_Traslado(), parent),
      d(std::make_unique<Privado>())
{
    Derecho_Forma = QStringLiteral("OPE");
    // Just the caption changes, to put the shortcut on the z; the key "Autorizar" stays, and
    // Define_Sel and Opcion_Extra depend on it.
    if (QAction* autorizar = Boton_Barra(Opciones, QStringLiteral("Autorizar"))) autorizar->setText(QStringLiteral("Autori&za"));

    Agrega_Producto();
    d->Movimiento = Agrega_CONPROD(QStringLiteral("Movimiento"), QStringLiteral("2"),
                                   QStringLiteral("Consulta detallada del movimiento"), QStringLiteral("CUSTOM9"));
    Agrega_Intercambio();

    // The header: the destination beside the number, the remark up to 255 characters.
    QGridLayout* encabezado = Capa_Encabezado();
    // The header container is reached through a box known to sit in it; the labels are then looked
    // up below it by object name.
    QWidget* cabecera = NUMERO->parentWidget();
    OBSERVACION->setObjectName(QStringLiteral("OBSERVACION_TRASLADO"));
    // The label must be searched under the name the base gave it, before it gets the new one; if
    // it is absent, the renaming is skipped.
    if (auto* lbl = cabecera->findChild<QLabel*>(QStringLiteral("lblOBSERVACION")))
        lbl->setObjectName(QStringLiteral("lblOBSERVACION_TRASLADO"));
    Limita_Largo(OBSERVACION, 255);
    d->BODEGA_DESTINO = new QComboBox(cabecera);
    d->BODEGA_DESTINO->setObjectName(QStringLiteral("BODEGA_DESTINO"));
    encabezado->addWidget(
        Nueva_Etiqueta(cabecera, QStringLiteral("lblBODEGA_DESTINO"), QStringLiteral("Bodega destino :"), d->BODEGA_DESTINO), 0, 2);
    encabezado->addWidget(d->BODEGA_DESTINO, 0, 3, 1, 2);
    // The handler fills UBICA_DESTINO, which is created further down. That is harmless while this
    // box is still empty, since no index can change; filling it before the end of the constructor
    // would hand over a null box.
    connect(d->BODEGA_DESTINO, &QComboBox::currentIndexChanged, this, [this] { BODEGA_DESTINO_Click(); });

    // The audit: the exit takes the authorisation's row, the completed reception one more.
    if (auto* auditoria = cabecera->findChild<QGroupBox*>(QStringLiteral("frmAUDIT"))) {
        // The object name is all that changes. The labels remain the same objects, so pointers to
        // them stay valid, while a search by the old names no longer finds them.
        for (const auto& [antes, despues] : {std::pair{"FECHA_AUTORIZO", "FECHA_SALIDA"}, std::pair{"USUARIO_AUTORIZO", "USUARIO_SALIDA"}})
            if (auto* lbl = auditoria->findChild<QLabel*>(QLatin1String(antes))) lbl->setObjectName(QLatin1String(despues));
        if (auto* lbl = auditoria->findChild<QLabel*>(QStringLiteral("lblAUTORIZO"))) {
            lbl->setObjectName(QStringLiteral("lblSALIDA"));
            lbl->setText(QStringLiteral("Salida :"));
        }
        d->FECHA_COMPLETADO = new QLabel(auditoria);
        d->FECHA_COMPLETADO->setObjectName(QStringLiteral("FECHA_COMPLETADO"));
        d->USUARIO_COMPLETADO = new QLabel(auditoria);
        d->USUARIO_COMPLETADO->setObjectName(QStringLiteral("USUARIO_COMPLETADO"));
        if (auto* capa = qobject_cast<QGridLayout*>(auditoria->layout())) {
            // Read once, before the first insertion: adding the caption makes rowCount() grow by
            // one, and the date and user would otherwise land on lower rows than their caption.
            const int fila = capa->rowCount();
            capa->addWidget(Nueva_Etiqueta(auditoria, QStringLiteral("lblCOMPLETADO"), QStringLiteral("Recepción completa :"),
                                           d->FECHA_COMPLETADO),
                            fila, 0);
            capa->addWidget(d->FECHA_COMPLETADO, fila, 1);
            capa->addWidget(d->USUARIO_COMPLETADO, fila, 2);
        }
    }

    // The cancellation, shown only for a cancelled transfer.
    d->frmCANCELA = new QGroupBox(QStringLiteral("Información de cancelación"), cabecera);
    d->frmCANCELA->setObjectName(QStringLiteral("frmCANCELA"));
    auto* capa_cancela = new QGridLayout(d->frmCANCELA);
    capa_cancela->setVerticalSpacing(2);
    d->VALOR_MOTIVO = new QLineEdit(d->frmCANCELA);
    d->VALOR_MOTIVO->setObjectName(QStringLiteral("VALOR_MOTIVO"));
    d->OBS_CANCELACION = new QLineEdit(d->frmCANCELA);
    d->OBS_CANCELACION->setObjectName(QStringLiteral("OBS_CANCELACION"));
    // Both boxes are for display: Registros_ItemClick fills them from the selected row, and
    // Parametros_ABC sends their contents back when the header is saved.
    for (QLineEdit* caja : {d->VALOR_MOTIVO, d->OBS_CANCELACION}) {
        Limita_Largo(caja, 80);
        caja->setEnabled(false);
    }
    capa_cancela->addWidget(Nueva_Etiqueta(d->frmCANCELA, QStringLiteral("lblVALOR_MOTIVO"), QStringLiteral("Motivo :"), d->VALOR_MOTIVO),
                            0, 0);
    capa_cancela->addWidget(d->VALOR_MOTIVO, 0, 1);
    capa_cancela->addWidget(
        Nueva_Etiqueta(d->frmCANCELA, QStringLiteral("lblOBS_CANCELACION"), QStringLiteral("Observaciones :"), d->OBS_CANCELACION), 1, 0);
    capa_cancela->addWidget(d->OBS_CANCELACION, 1, 1);
    // Starts hidden; ESTADO_TRASLADO_Click shows it when the state begins with X.
    d->frmCANCELA->hide();
    // Takes the first free row and spans the five columns in use, the destination box above
    // reaching columns 3 and 4.
    encabezado->addWidget(d->frmCANCELA, encabezado->rowCount(), 0, 1, 5);

    // The line: the location that delivers, the one that receives under it, then the product, unit
    // and quantity one row lower, and the line's toolbar on a row of its own.
    QGridLayout* linea = Capa_Linea();
    QWidget* frmDET = PRODUCTO->parentWidget();
    if (auto* lbl = frmDET->findChild<QLabel*>(QStringLiteral("lblUBICACION"))) lbl->setText(QStringLiteral("Ubicación que ENTREGA:"));
    struct Lugar {
        QWidget* control;
        int fila, columna, columnas;
    };
    std::vector<Lugar> lugares;
    // Each entry is object name, row, column and columns spanned. Row 1 is left empty on purpose,
    // for the receiving location added below; a name that is not found is left out of the move.
    for (const auto& [nombre, fila, columna, columnas] : {std::tuple{"lblUBICACION", 0, 0, 1}, std::tuple{"UBICACION", 0, 1, 3},
                                                          std::tuple{"lblPRODUCTO", 2, 0, 1}, std::tuple{"PRODUCTO", 2, 1, 1},
                                                          std::tuple{"desPRODUCTO", 2, 2, 2}, std::tuple{"lblUM", 3, 0, 1},
                                                          std::tuple{"UM", 3, 1, 1}, std::tuple{"lblCANTIDAD", 3, 2, 1},
                                                          std::tuple{"CANTIDAD", 3, 3, 1}})
        if (auto* w = frmDET->findChild<QWidget*>(QLatin1String(nombre))) lugares.push_back({w, fila, columna, columnas});
    // All the controls leave the layout before the first one is put back, so none is placed in a
    // cell still held by another that has yet to move.
    for (const Lugar& l : lugares) linea->removeWidget(l.control);
    for (const Lugar& l : lugares) linea->addWidget(l.control, l.fila, l.columna, 1, l.columnas);
    linea->removeWidget(CONPROD);
    linea->addWidget(CONPROD, 4, 0, 1, 4, Qt::AlignRight);
    d->UBICA_DESTINO = new QComboBox(frmDET);
    d->UBICA_DESTINO->setObjectName(QStringLiteral("UBICA_DESTINO"));
    // The user may type a code as well as pick one. With NoInsert a typed text does not join the
    // list, so the current text, and not the index, tells what was entered; Llena_Linea_Nueva
    // reads it that way.
    d->UBICA_DESTINO->setEditable(true);
    d->UBICA_DESTINO->setInsertPolicy(QComboBox::NoInsert);
    linea->addWidget(
        Nueva_Etiqueta(frmDET, QStringLiteral("lblUBICA_DESTINO"), QStringLiteral("Ubicación que RECIBE:"), d->UBICA_DESTINO), 1, 0);
    linea->addWidget(d->UBICA_DESTINO, 1, 1, 1, 3);
    // The two calls form a chain, delivering location, receiving location, product; the second
    // must start from the control where the first ended.
    setTabOrder(UBICACION, d->UBICA_DESTINO);
    setTabOrder(d->UBICA_DESTINO, PRODUCTO);

    // Connected last, because the handler uses the cancellation box and the movement button, both
    // created above.
    connect(ESTADO, &QComboBox::currentIndexChanged, this, [this] { ESTADO_TRASLADO_Click(); });
}

// Defaulted here and not in the class, since unique_ptr needs the complete Privado to delete it,
// and that is defined in this source.
selTRASLADO_OUT::~selTRASLADO_OUT() = default;

// ---------------------------------------------------------------------------------------------
// The document's keys and statements

QString selTRASLADO_OUT::Consulta_Llave1() const
{
    // The source has to be an active warehouse ('A') of the working branch, a narrower choice than
    // the destinations loaded by Define_Sel. With no main window the branch is an empty text.
    const QString sucursal = Forma_Principal ? Forma_Principal->ID_SUCURSAL() : QString();
    return QStringLiteral("Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS, IN_BODEGA BO"
                          " Where BS.CODIGO_EMPRESA = ")
        + Literal_Empresa() + QStringLiteral(" And BS.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(sucursal)
        + QStringLiteral(" And BS.CODIGO_EMPRESA = BO.CODIGO_EMPRESA And BS.CODIGO_BODEGA = BO.CODIGO_BODEGA"
                         " And BO.ESTADO_BODEGA = 'A'");
}

// Common start of the argument lists of the database functions called here. Arguments go by name,
// so callers may append theirs in any order, but each must begin with a comma because this text
// ends without one.
QString selTRASLADO_OUT::Llaves_Documento() const
{
    return QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_bodega => ")
        + Convierte_Texto_SQL(Codigo_Llave1());
}

QString selTRASLADO_OUT::Consulta_Correlativo() const
{
    return QStringLiteral("Select * From IN_Correlativo_TRAS(") + Llaves_Documento() + QStringLiteral(", p_resultado => 'S')");
}

// Works out the number without storing anything: a last transfer of 41 shows 42, and asking again
// shows 42 until ULTIMO_TRASLADO itself changes.
QString selTRASLADO_OUT::Consulta_Siguiente() const
{
    return QStringLiteral("Select ULTIMO_TRASLADO + 1 From IN_BODEGA Where CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(Codigo_Llave1());
}

QString selTRASLADO_OUT::Parametros_ABC()
{
    // Gives an empty code when nothing is selected, without asking Extrae_Codigo about index -1.
    auto codigo = [](QComboBox* combo) { return combo->currentIndex() < 0 ? QString() : Extrae_Codigo(combo).trimmed(); };
    // Keeps the code before the colon: "3: Dañado" gives "3". A text with no colon passes whole,
    // and an empty box gives an empty text.
    QString motivo = d->VALOR_MOTIVO->text().section(QLatin1Char(':'), 0, 0).trimmed();
    QString cancelacion = d->OBS_CANCELACION->text();
    // The accounting date goes as Null when its box is hidden. isVisibleTo(this) asks whether the
    // box would show inside the form, so the answer does not depend on the form itself being on
    // screen, as isVisible() would.
    return Llaves_Documento() + QStringLiteral(", p_numero_traslado => ") + Convierte_Numero_SQL(NUMERO->text().trimmed())
        + QStringLiteral(", p_bodega_destino => ") + Convierte_Texto_SQL(codigo(d->BODEGA_DESTINO))
        + QStringLiteral(", p_fecha_traslado => ") + Literal_Fecha(FECHA) + QStringLiteral(", p_observacion_traslado => ")
        + Literal_Observacion() + QStringLiteral(", p_fecha_contabilidad => ")
        + (FECHA_CONTABILIDAD->isVisibleTo(this) ? Literal_Fecha(FECHA_CONTABILIDAD) : QStringLiteral("Null"))
        + QStringLiteral(", p_valor_motivo => ") + Convierte_Texto_SQL(motivo) + QStringLiteral(", p_obs_cancelacion => ")
        + Convierte_Texto_SQL(cancelacion);
}

// Sends the keys and the number and nothing else: date, remark and lines on the screen take no
// part in the authorisation.
QString selTRASLADO_OUT::Sentencia_Autoriza() const
{
    return QStringLiteral("Select IN_Traslado_Aut_Salida(") + Llaves_Documento() + QStringLiteral(", p_numero_traslado => ")
        + Convierte_Numero_SQL(NUMERO->text().trimmed()) + QStringLiteral(")");
}

QString selTRASLADO_OUT::Pregunta_Autoriza(const QString& numero) const
{
    return QStringLiteral("Está seguro de autorizar la salida del traslado: ") + numero + QStringLiteral("?");
}

void selTRASLADO_OUT::Imprime_Salida(const QString& destino)
{
    // The number is compared as text below, so "0012" does not find transfer 12, although the
    // ::numeric comparison of Lee_Lineas would. In exchange, a text that is no number finds no row
    // instead of causing a conversion error.
    const QString numero = NUMERO->text().trimmed();
    // A failed query and an empty result end in the same message, and nothing is printed. With
    // several exit movements the one with the lowest number is taken, the first row of the
    // ordering.
    if (!Abre_Consulta_Parametros(QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO From IN_TRASLADO_BODEGA_MOV"
                                                 " Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2 And NUMERO_TRASLADO::text = $3"
                                                 " And ENTRADA_SALIDA = 'S' Order By NUMERO_MOVIMIENTO"),
                                  {Empresa_Actual(), Codigo_Llave1(), numero})
        || Resultado_BD().Fin()) {
        Muestra_Error(QStringLiteral("Se detectó que el traslado entre bodegas: ") + numero
                      + QStringLiteral(", no tienen movimiento de salida asociado. SOLO PUEDE REIMPRIMIR TRASLADOS QUE NO ESTAN "
                                       "PENDIENTES"));
        return;
    }
    // Both fields, counted from 1, are copied before printing starts, so a later query cannot
    // replace the result they come from.
    const QString tipo = Resultado_BD().Texto(1).trimmed();
    const QString movimiento = Resultado_BD().Texto(2).trimmed();
    // The parameter array must have its size before index 0 is written, and be filled before
    // Imprime_Movimiento is called.
    Dimensiona_Parametros(1);
    // An apostrophe in the description is doubled, so the formula's text stays closed.
    Parametros_Reporte[0] = QStringLiteral("ORI_DES='")
        + d->BODEGA_DESTINO->currentText().trimmed().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    Imprime_Movimiento(Codigo_Llave1(), tipo, movimiento, destino);
}

// ---------------------------------------------------------------------------------------------
// Set-up, list and modes

void selTRASLADO_OUT::Datos_seleccion()
{
    // The columns defined by the call below have to keep the order of the Lista_ constants,
    // because Subitem and Registros_ItemClick read the rows by position.
    Tabla_Forma = QStringLiteral("IN_TRASLADO_BODEGA_ENC");
    Define_Columnas_Traslado(Info_Contable, QStringLiteral("BODEGA_DESTINO"), QStringLiteral("Destino"), 5);
}

// Turns a kind of data into its 0-based list position. Columns after the accounting date move by
// Desfase_Contable: the state is 3, and with a shift of 1 it is 4. Callers add 1 more for Celda,
// giving 5.
int selTRASLADO_OUT::Subitem(Dato_Lista dato) const
{
    switch (dato) {
    case Dato_Lista::Fecha: return 1;
    // Without a shift, position 2 holds the destination, so this answer makes sense only when the
    // accounting date is in the list.
    case Dato_Lista::Contable: return 2;
    case Dato_Lista::Observacion: return Lista_Observacion + Desfase_Contable;
    case Dato_Lista::Estado: return Lista_Estado + Desfase_Contable;
    case Dato_Lista::Fecha_Creacion: return Lista_Fecha_Creacion + Desfase_Contable;
    case Dato_Lista::Usuario_Creacion: return Lista_Usuario_Creacion + Desfase_Contable;
    case Dato_Lista::Fecha_Autorizo: return Lista_Fecha_Salida + Desfase_Contable;
    case Dato_Lista::Usuario_Autorizo: return Lista_Usuario_Salida + Desfase_Contable;
    }
    // Reached just by a value outside the enumeration. Having no default case lets the compiler
    // warn when a new kind of data is not handled.
    return 0;
}

// Signals of the destination box are blocked while it is filled, otherwise the first item added
// would become current and run BODEGA_DESTINO_Click, loading locations nobody asked for. The block
// ends before the base's own set-up runs.
void selTRASLADO_OUT::Define_Sel()
{
    {
        // Every warehouse of the company may receive, whatever its state or branch.
        const QSignalBlocker bloqueo(d->BODEGA_DESTINO);
        d->BODEGA_DESTINO->clear();
        for (const QStringList& fila :
             Lee_Filas(QStringLiteral("Select CODIGO_BODEGA, DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = ")
                       + Literal_Empresa()))
            if (fila.size() >= 2) d->BODEGA_DESTINO->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
        // A combo box selects the first item it receives; going back to -1 means no destination is
        // proposed.
        d->BODEGA_DESTINO->setCurrentIndex(-1);
    }
    DocumentoInventario::Define_Sel();
    const auto acciones = Opciones->actions();
    // The position is looked up instead of fixed, so it follows the toolbar's order. indexOf
    // counts from 0 and the image helper from 1, hence the + 1.
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Autorizar")))) + 1,
                        QStringLiteral("CUSTOM3"));
}

void selTRASLADO_OUT::Limpiar()
{
    // Must come first: clearing the destination warehouse below refills the receiving locations,
    // and the chosen index would be lost. In modes other than 1 and 3 nothing is remembered.
    d->Ubica_Recordada = (Modo_Forma == 1 || Modo_Forma == 3) ? d->UBICA_DESTINO->currentIndex() : -1;
    // The remark stays: a new transfer starts with the one shown.
    const QString observacion = OBSERVACION->toPlainText();
    DocumentoInventario::Limpiar();
    OBSERVACION->setPlainText(observacion);
    // If a warehouse was selected, this fires BODEGA_DESTINO_Click with an empty code, so the
    // receiving locations are refilled too.
    d->BODEGA_DESTINO->setCurrentIndex(-1);
    for (QLabel* lbl : {d->FECHA_COMPLETADO, d->USUARIO_COMPLETADO})
        if (lbl) lbl->clear();
    d->VALOR_MOTIVO->clear();
    d->OBS_CANCELACION->clear();
}

void selTRASLADO_OUT::Registros_ItemClick(ItemLista* item)
{
    // The base runs first, even for a null item; the fields of this form are then filled on top of
    // what it did.
    DocumentoInventario::Registros_ItemClick(item);
    if (Registros->Total_Filas() == 0 || !item) return;
    // Adds the accounting shift and the 1 that Celda expects: the completion date, position 9, is
    // read from cell 10 without a shift and from 11 with a shift of 1.
    auto sub = [this, item](int columna) { return ListaRegistros::Celda(item, columna + Desfase_Contable + 1).trimmed(); };
    // The destination by its exact code: "B1" is not the start of "B10".
    Selecciona_Codigo(d->BODEGA_DESTINO, sub(Lista_Destino));
    if (d->FECHA_COMPLETADO) d->FECHA_COMPLETADO->setText(sub(Lista_Completado));
    d->VALOR_MOTIVO->setText(sub(Lista_Motivo));
    d->OBS_CANCELACION->setText(sub(Lista_Obs_Cancelacion));
    // Right after a save the location chosen before it is chosen again; any other read leaves none.
    if (d->Ubica_Recordada < d->UBICA_DESTINO->count()) {
        // Works only after the destination was selected above, which refills this box. The index
        // has to fit the new list: a remembered 4 with three locations leaves the box as the
        // refill left it, while -1 always passes and empties it.
        d->UBICA_DESTINO->setCurrentIndex(d->Ubica_Recordada);
        if (d->Ubica_Recordada < 0) d->UBICA_DESTINO->setEditText(QString());
    }
    // Good for one read: without this, clicking another transfer would receive the same location.
    d->Ubica_Recordada = -1;
}

// The destination warehouse opens in mode 1 alone, while the receiving location follows edita like
// the rest of the line. The state handler is called directly because its signal comes only when
// the index changes, and the mode may change without it.
void selTRASLADO_OUT::Habilita_Propios(bool edita)
{
    d->BODEGA_DESTINO->setEnabled(Modo_Forma == 1);
    d->UBICA_DESTINO->setEnabled(edita);
    ESTADO_TRASLADO_Click();
}

void selTRASLADO_OUT::ESTADO_TRASLADO_Click()
{
    const QString estado = ESTADO->currentText();
    d->frmCANCELA->setVisible(estado.startsWith(QLatin1Char('X')));
    // A pending transfer has no movement to consult yet, and with no state there is no transfer,
    // so both disable the button. "S: Salida generada" or "X: Cancelado" enable it.
    d->Movimiento->setEnabled(!estado.isEmpty() && !estado.startsWith(QLatin1Char('P')));
}

void selTRASLADO_OUT::Llave1_Click() { Llena_Ubicaciones(Codigo_Llave1(), UBICACION, true); }

// Without a destination an empty code is passed on, so locations of the previous warehouse are not
// kept on offer.
void selTRASLADO_OUT::BODEGA_DESTINO_Click()
{
    Llena_Ubicaciones(d->BODEGA_DESTINO->currentIndex() < 0 ? QString() : Extrae_Codigo(d->BODEGA_DESTINO).trimmed(),
                      d->UBICA_DESTINO, true);
}

void selTRASLADO_OUT::Opcion_Extra(const QString& clave)
{
    // The state is taken from the selected list row, not from the panel, and the selection is
    // tested before its cell is read. Other keys, pending rows and the case of no selection go on
    // to the base.
    if (clave == QLatin1String("Autorizar") && Registros->Total_Filas() > 0 && Registros->Seleccionado()
        && !ListaRegistros::Celda(Registros->Seleccionado(), Subitem(Dato_Lista::Estado) + 1).trimmed().startsWith(QLatin1Char('P'))) {
        Muestra_Error(QStringLiteral("El traslado seleccionado ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION"));
        return;
    }
    DocumentoInventario::Opcion_Extra(clave);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool selTRASLADO_OUT::Valida_Encabezado()
{
    QString mensaje;
    // Valida_Requerido answers true when the value is missing, hence the negation: this method
    // returns true when the header may be saved.
    return !Valida_Requerido(d->BODEGA_DESTINO, nullptr, 0, false, mensaje, false);
}

bool selTRASLADO_OUT::Valida_Linea()
{
    // The receiving location is required too before the line's keys are taken.
    QString mensaje;
    // The checks stop at the first missing value, in the order unit, delivering location,
    // receiving location; the base's own checks run once all three are there.
    if (Valida_Requerido(UM, nullptr, 0, false, mensaje, false) || Valida_Requerido(UBICACION, nullptr, 0, false, mensaje, true)
        || Valida_Requerido(d->UBICA_DESTINO, nullptr, 0, false, mensaje, true))
        return false;
    return DocumentoInventario::Valida_Linea();
}

// ---------------------------------------------------------------------------------------------
// Lines

void selTRASLADO_OUT::Define_Columnas_Grid()
{
    // One call per column, in the order of the Col_Salida_ constants; moving a call without its
    // constant would send values to the wrong column.
    Define_Columna_Detalle(QStringLiteral("Producto"), "6", "T", "30", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Descripción"), "20.125", "T", "80", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("UM"), "2.625", "T", "5", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Salida"), "6.875", "N", "10", "5", false, false);
    Define_Columna_Detalle(QStringLiteral("Ubicación Origen"), "11.25", "T", "10", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Ubicación Destino"), "12", "T", "10", "0", false, true);
    Define_Columna_Detalle(QStringLiteral("Recibido"), "6.875", "N", "10", "5", false, true);
    Define_Columna_Detalle(QStringLiteral("GRABA"), "1", "T", "1", "0", true, true);
}

void selTRASLADO_OUT::Lee_Lineas()
{
    // The joins are inner ones, so a line is listed only if its product and the product's type are
    // found. The type supplies the number of decimals for the quantities.
    const QString consulta = QStringLiteral(
        "Select M.CODIGO_PRODUCTO, M.CODIGO_UM, M.CANTIDAD_TRASLADO_UM, M.CODIGO_UBICA, M.UBICA_DESTINO, M.CANTIDAD_RECIBIDA_UM,"
        "       P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD"
        "  From IN_TRASLADO_BODEGA_DET M, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"
        " Where M.CODIGO_EMPRESA = $1 And M.CODIGO_BODEGA = $2 And M.NUMERO_TRASLADO = $3::numeric"
        "   And P.CODIGO_EMPRESA = M.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO"
        "   And P.CODIGO_EMPRESA = T.CODIGO_EMPRESA And P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD");
    // On a failed query the grid keeps what it had, as its rows are not touched until the reading
    // has ended.
    if (!Abre_Consulta_Parametros(consulta, {Empresa_Actual(), Codigo_Llave1(), NUMERO->text().trimmed()})) return;
    struct Linea {
        QStringList celdas;  // columns 1 to 7
        int decimales;
    };
    std::vector<Linea> lineas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        auto t = [](int campo) { return Resultado_BD().Texto(campo).trimmed(); };
        // Reorders the fields to match the grid: the description, field 7, goes to column 2 and
        // moves the others along, so the origin, field 4, becomes celdas[4] and lands in column 5.
        // Decimals that are empty or not a number count as 0.
        lineas.push_back({{t(1), Resultado_BD().Texto(7), t(2), t(3), t(4), t(5), t(6)}, t(8).toInt()});
    }
    // The rows must exist before their cells are formatted and written; with no lines the grid is
    // left with none.
    DETALLE->Asigna_MaxRows(static_cast<int>(lineas.size()));
    int fila = 0;
    for (const Linea& l : lineas) {
        ++fila;
        // Decimals are set per row, since products of different types can share one transfer.
        for (int col : {Col_Salida_Salida, Col_Salida_Recibido})
            DETALLE->Cambia_Formato(Bloque::Celda(col, fila), [&l](Formato_Celda& f) { f.decimales = l.decimales; });
        for (int col = Col_Salida_Producto; col <= Col_Salida_Recibido; ++col) DETALLE->Asigna_Texto(col, fila, l.celdas.at(col - 1));
        DETALLE->Asigna_Texto(Col_Salida_Graba, fila, QString());
    }
}

bool selTRASLADO_OUT::Graba_Linea(int fila)
{
    // Reads the code out of a cell and makes it an SQL literal, for the columns that hold codes;
    // the quantity goes separately, without thousands separators.
    auto codigo = [this, fila](int col) { return Convierte_Texto_SQL(Extrae_Codigo_Celda(DETALLE, col, fila).trimmed()); };
    return Ejecuta_SQL(QStringLiteral("Select abc_IN_TRASLADO_BODEGA_DET(") + Llaves_Documento()
                       + QStringLiteral(", p_numero_traslado => ") + Convierte_Numero_SQL(NUMERO->text().trimmed())
                       + QStringLiteral(", p_codigo_ubica => ") + codigo(Col_Salida_Origen) + QStringLiteral(", p_codigo_producto => ")
                       + codigo(Col_Salida_Producto) + QStringLiteral(", p_codigo_um => ") + codigo(Col_Salida_UM)
                       + QStringLiteral(", p_cantidad_traslado_um => ") + Convierte_Numero_SQL(Sin_Miles_Salida(DETALLE->Celda_Texto(Col_Salida_Salida, fila)))
                       + QStringLiteral(", p_ubica_destino => ") + codigo(Col_Salida_Destino) + QStringLiteral(")"));
}

bool selTRASLADO_OUT::Borra_Linea(int fila)
{
    // Origin, product and unit pick the line inside the transfer. The receiving location is not
    // part of the condition, in line with Es_Linea_Actual.
    return Ejecuta_Parametros(QStringLiteral("Delete From IN_TRASLADO_BODEGA_DET Where CODIGO_EMPRESA = $1 And CODIGO_BODEGA = $2"
                                             " And NUMERO_TRASLADO = $3::numeric And CODIGO_UBICA = $4 And CODIGO_PRODUCTO = $5"
                                             " And CODIGO_UM = $6"),
                              {Empresa_Actual(), Codigo_Llave1(), NUMERO->text().trimmed(),
                               Extrae_Codigo_Celda(DETALLE, Col_Salida_Origen, fila).trimmed(),
                               Extrae_Codigo_Celda(DETALLE, Col_Salida_Producto, fila).trimmed(),
                               Extrae_Codigo_Celda(DETALLE, Col_Salida_UM, fila).trimmed()});
}

bool selTRASLADO_OUT::Es_Linea_Actual(int fila) const
{
    // The destination does not count: product P7 in UN from A1 to B1, entered again towards B2, is
    // the same line and not a second one. Texts are compared exactly, case included.
    return DETALLE->Celda_Texto(Col_Salida_Producto, fila) == Producto_Actual && DETALLE->Celda_Texto(Col_Salida_UM, fila) == UM_Actual
        && DETALLE->Celda_Texto(Col_Salida_Origen, fila) == Ubicacion_Actual;
}

void selTRASLADO_OUT::Llena_Linea_Nueva(int fila)
{
    // An empty or non-numeric answer gives 0 decimals.
    const int decimales = Decimales_Producto(Producto_Actual, QStringLiteral("C")).toInt();
    for (int col : {Col_Salida_Salida, Col_Salida_Recibido})
        DETALLE->Cambia_Formato(Bloque::Celda(col, fila), [decimales](Formato_Celda& f) { f.decimales = decimales; });
    DETALLE->Asigna_Texto(Col_Salida_Producto, fila, Producto_Actual);
    DETALLE->Asigna_Texto(Col_Salida_Descripcion, fila, desPRODUCTO->text());
    DETALLE->Asigna_Texto(Col_Salida_UM, fila, UM_Actual);
    DETALLE->Asigna_Texto(Col_Salida_Salida, fila, Cantidad_Tecleada());
    DETALLE->Asigna_Texto(Col_Salida_Origen, fila, Ubicacion_Actual);
    // Stores the code alone, whether picked or typed: "B2: Estante" gives "B2", and a typed "B2"
    // stays as it is.
    DETALLE->Asigna_Texto(Col_Salida_Destino, fila, d->UBICA_DESTINO->currentText().section(QLatin1Char(':'), 0, 0).trimmed());
    // Nothing can have been received of a line just entered, so it starts at zero.
    DETALLE->Asigna_Texto(Col_Salida_Recibido, fila, QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------
// Keys and links

bool selTRASLADO_OUT::Teclado_Propio(const QWidget* control) const
{
    // The location boxes keep the keypad's digits for their own codes.
    for (const QWidget* propio : std::initializer_list<const QWidget*>{UBICACION, d->UBICA_DESTINO})
        if (control && (control == propio || propio->isAncestorOf(control))) return true;
    // Typing in an editable combo happens in its inner line edit, which is why descendants count
    // above. Any other control, or none, ends here.
    return false;
}

void selTRASLADO_OUT::CONPROD_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("exportar") || clave == QLatin1String("importar")) {
        Intercambia_Documento(clave, QStringLiteral("TB"), QStringLiteral("traslado"));
        return;
    }
    if (clave != QLatin1String("movimiento")) return;
    // The list is positional: warehouse and number come first, and the three remaining places are
    // passed empty to keep its length.
    Consulta_Movimientos_Documento(this, QStringLiteral("TR"),
                                   {Codigo_Llave1(), NUMERO->text().trimmed(), QString(), QString(), QString()},
                                   [this] { Form_Activate(); });
}

// Also positional, with the third place left empty since warehouse and number are enough to
// identify a transfer.
QStringList selTRASLADO_OUT::Llaves_Captura() const { return {Codigo_Llave1(), NUMERO->text().trimmed(), QString()}; }
