/*
 * Lets the receiving warehouse look up the transfers sent to it, prepare the quantity and
 * destination location of each line, and then receive or cancel the transfer. Define_Sel sets up
 * the warehouse, the state filters and the grid; ActualizaLista turns those choices into the
 * list's condition, and the selected row goes through Registros_ItemClick to the header labels and
 * LeerDatos to the lines. Later steps read the number and the origin back from those labels, so
 * these must be filled before lines are read, saved or authorised. Modo_Forma is the shared
 * switch: 4 consults, 3 modifies. Graba_Lineas only stores what was prepared, while Autoriza_mov
 * has a database function generate the stock entry, prints it and reads the list again.
 */
#include "inventory/selTRASLADO_IN.h"

#include "documents/PiezasDocumento.h"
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
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Multilinea.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/parMOTIVO.h"
#include "inventory/ListaTraslados.h"
#include "inventory/lisMOVTRAS.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/lisMOVXREFERENCIA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Design sizes, in twips.
constexpr int Alto_Selector_Entrada = 345;
// A minimum only: Form_Resize widens the label when its text needs more room than this.
constexpr int Ancho_Etiqueta_Entrada = 1500;

// Set_mantenimiento puts this on the frame while lines can be edited; in consultation the frame
// says so instead.
const QString Titulo_Modifica = QStringLiteral("Modificando: Recepción de mercadería");

// Grid columns.
enum { Col_Entrada_Destino = 1, Col_Entrada_Producto, Col_Entrada_Descripcion, Col_Entrada_UM, Col_Entrada_Recepcion, Col_Entrada_Pendiente, Col_Entrada_Origen, Col_Entrada_Salida };

// List columns (from 1) before the accounting date's; the later ones move one place with it.
enum { Lst_Numero = 1, Lst_Fecha, Lst_Contable, Lst_Origen = 3, Lst_Estado, Lst_Observacion, Lst_Fecha_Creacion,
       // Counting goes on from Lst_Origen = 3, so Lst_Estado is 4, Lst_Usuario_Creacion 7 and
       // Lst_Obs_Cancelacion 12. These are the places without an accounting date; Subitem adds the
       // shift, so a new list column must be entered here in the same order as it is defined for
       // the list.
       Lst_Usuario_Creacion, Lst_Fecha_Salida, Lst_Usuario_Salida, Lst_Completado, Lst_Motivo, Lst_Obs_Cancelacion };

// Builds the labels that show values nobody types here; their object names match the field names.
QLabel* Valor_Entrada(QWidget* padre, const char* nombre) { return Nueva_Etiqueta_Valor(padre, QLatin1String(nombre)); }

}  // namespace

// The pointers do not own the widgets: each widget has a Qt parent that deletes it, and destroying
// this structure frees only the pointers.
struct selTRASLADO_IN::Privado {
    QComboBox* BODEGA = nullptr;
    QLabel* lblBODEGA = nullptr;
    FiltrosDocumento* filtros = nullptr;
    QLabel* NUMERO_TRASLADO = nullptr;
    QDateEdit* FECHA_TRASLADO = nullptr;
    QDateEdit* FECHA_CONTABILIDAD = nullptr;
    QLabel* lblFECHA_CONTABILIDAD = nullptr;
    QLabel* MASK = nullptr;
    QLabel* CODIGO_BODEGA = nullptr;
    QComboBox* ESTADO_TRASLADO = nullptr;
    QPlainTextEdit* OBSERVACION_TRASLADO = nullptr;
    QLabel* FECHA_CREACION = nullptr;
    QLabel* USUARIO_CREACION = nullptr;
    QLabel* FECHA_SALIDA = nullptr;
    QLabel* USUARIO_SALIDA = nullptr;
    QLabel* FECHA_COMPLETADO = nullptr;
    QTabWidget* Cabecera = nullptr;
    QGroupBox* frmCANCELA = nullptr;
    QLineEdit* VALOR_MOTIVO = nullptr;
    QLineEdit* OBS_CANCELACION = nullptr;
    QToolBar* CONPROD = nullptr;
    Grid* DETALLE = nullptr;
    // True while Define_Sel fills the warehouse combo and restores the state boxes. The change
    // handlers of both test it, since otherwise each step of the set-up would clear the form and
    // query the list with half-restored filters.
    bool llenando = false;
};

// Builds the widgets and their connections only. What depends on the company, the branch or the
// saved settings waits for Define_Sel, so the combos are still empty when this ends.
selTRASLADO_IN::selTRASLADO_IN(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selTRASLADO_IN"), QStringLiteral("Recepción de traslados de mercadería entre bodegas"), parent),
      d(std::make_unique<Privado>())
{
    Derecho_Forma = QStringLiteral("OPE");
    // Room for two rows over the list, the warehouse and the states. Form_Resize goes up from the
    // list by this same amount, so another row needs a change in both places.
    Alto_Sobre_Lista = 2 * Alto_Selector_Entrada;
    resize(Pixeles(13800), Pixeles(8400));
    // The frame's design width leaves the list the room its four state boxes take at 1024x768.
    Mantenimiento->setGeometry(Pixeles(5760), Pixeles(900), Pixeles(5200), Pixeles(7300));

    // Transfers are never added nor deleted here.
    for (const char* clave : {"Agregar", "Eliminar"})
        delete Boton_Barra(Opciones, QLatin1String(clave));
    // The added options start disabled, and Aplica_Derechos enables Recibir and Anular only for
    // someone with the AUT right.
    for (QAction* boton : {Agrega_Opcion(QStringLiteral("Recibir"), QStringLiteral("R&ecibir"), QStringLiteral("E")),
                           Agrega_Opcion(QStringLiteral("Anular"), QStringLiteral("&Anular"), QStringLiteral("A")),
                           Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Imp &Doc."), QStringLiteral("D"))})
        boton->setEnabled(false);

    // The receiving warehouse and the states, above the list.
    d->BODEGA = new QComboBox(this);
    d->BODEGA->setObjectName(QStringLiteral("BODEGA"));
    d->lblBODEGA = Nueva_Etiqueta(this, QStringLiteral("lblBODEGA"), QStringLiteral("Bodega "), d->BODEGA);
    d->lblBODEGA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The letters P, S, C and X are the values of ESTADO_TRASLADO. Cond_seleccion puts the
    // filter's states in its SQL condition, and the same letters begin the entries of the state
    // combo, so the three must agree.
    d->filtros = new FiltrosDocumento(this, {{QStringLiteral("Pendiente"), QStringLiteral("Pendientes"), QStringLiteral("P"),
                                              QStringLiteral("Pnd"), QStringLiteral("0")},
                                             {QStringLiteral("Salida"), QStringLiteral("Salidas"), QStringLiteral("S"),
                                              QStringLiteral("Sal"), QStringLiteral("1")},
                                             {QStringLiteral("Completo"), QStringLiteral("Completos"), QStringLiteral("C"),
                                              QStringLiteral("Com"), QStringLiteral("0")},
                                             {QStringLiteral("Cancelado"), QStringLiteral("Anulados"), QStringLiteral("X"),
                                              QStringLiteral("Can"), QStringLiteral("0")}});
    d->filtros->Solo_Estados();
    Sobre_Lista = d->filtros;
    d->filtros->Casilla(QStringLiteral("Pendiente"))->setToolTip(QStringLiteral("No enviados"));
    d->filtros->Casilla(QStringLiteral("Salida"))->setToolTip(QStringLiteral("Enviados y recepción parcial"));
    d->filtros->Casilla(QStringLiteral("Completo"))->setToolTip(QStringLiteral("Recepción total"));
    d->filtros->Casilla(QStringLiteral("Cancelado"))->setToolTip(QStringLiteral("Traslados no completados"));
    setTabOrder(d->BODEGA, d->filtros);
    setTabOrder(d->filtros, Registros);
    // A change made by code before the combo is on screen is ignored as well; only a change on the
    // visible form rebuilds the list.
    connect(d->BODEGA, &QComboBox::currentIndexChanged, this, [this] {
        if (!d->llenando && d->BODEGA->isVisible()) ActualizaLista();
    });
    connect(d->filtros, &FiltrosDocumento::Cambio, this, [this] {
        if (!d->llenando) ActualizaLista();
    });

    // The header of the shown transfer, its audit and its cancellation on pages of their own: at
    // 1024x768 the lines a person receives keep the height.
    d->Cabecera = new QTabWidget(Mantenimiento);
    d->Cabecera->setObjectName(QStringLiteral("Cabecera"));
    d->Cabecera->setDocumentMode(true);
    auto* cabecera = new QWidget(d->Cabecera);
    cabecera->setObjectName(QStringLiteral("frmDOCUMENTO"));
    auto* capa = new QGridLayout(cabecera);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setVerticalSpacing(2);
    d->NUMERO_TRASLADO = Valor_Entrada(cabecera, "NUMERO_TRASLADO");
    d->FECHA_TRASLADO = Nueva_Fecha(cabecera, QStringLiteral("FECHA_TRASLADO"), false);
    d->FECHA_CONTABILIDAD = Nueva_Fecha(cabecera, QStringLiteral("FECHA_CONTABILIDAD"), true);
    d->lblFECHA_CONTABILIDAD =
        Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_CONTABILIDAD"), QStringLiteral("Contabilización :"), d->FECHA_CONTABILIDAD);
    // Shows the date format beside the receipt date; Define_Sel writes its text once the format is
    // known.
    d->MASK = new QLabel(cabecera);
    d->MASK->setObjectName(QStringLiteral("MASK0"));
    d->CODIGO_BODEGA = Valor_Entrada(cabecera, "CODIGO_BODEGA");
    d->ESTADO_TRASLADO = new QComboBox(cabecera);
    d->ESTADO_TRASLADO->setObjectName(QStringLiteral("ESTADO_TRASLADO"));
    // Display only: the state changes through the database, never through this combo. Its change
    // of index is still used, because it drives Estado_Click.
    d->ESTADO_TRASLADO->setEnabled(false);
    d->ESTADO_TRASLADO->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    d->OBSERVACION_TRASLADO = new QPlainTextEdit(cabecera);
    d->OBSERVACION_TRASLADO->setObjectName(QStringLiteral("OBSERVACION_TRASLADO"));
    // Read-only instead of disabled, so that a long remark can still be scrolled and copied; Tab
    // leaves the box instead of being taken by it.
    d->OBSERVACION_TRASLADO->setReadOnly(true);
    d->OBSERVACION_TRASLADO->setTabChangesFocus(true);
    d->OBSERVACION_TRASLADO->setFixedHeight(Pixeles(435));
    Limita_Largo(d->OBSERVACION_TRASLADO, 255);
    auto* fecha = new QHBoxLayout;
    fecha->setSpacing(0);
    fecha->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblFECHA_TRASLADO"), QStringLiteral("Fecha recepción :"), d->FECHA_TRASLADO));
    fecha->addWidget(Nueva_Imagen_Tip(cabecera, 0, QStringLiteral("Fecha utilizada para registrar la entrada por recepción/anulación del traslado")),
                     0, Qt::AlignTop);
    capa->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblNUMERO_TRASLADO"), QStringLiteral("Documento :"), d->NUMERO_TRASLADO), 0, 0);
    capa->addWidget(d->NUMERO_TRASLADO, 0, 1);
    capa->addLayout(fecha, 1, 0);
    capa->addWidget(d->FECHA_TRASLADO, 1, 1);
    capa->addWidget(d->MASK, 1, 2);
    // The accounting date under the receipt's, so that the frame fits beside the list at 1024x768.
    capa->addWidget(d->lblFECHA_CONTABILIDAD, 2, 0);
    capa->addWidget(d->FECHA_CONTABILIDAD, 2, 1);
    // Shown once the company's parameters say it keeps accounting dates.
    d->lblFECHA_CONTABILIDAD->hide();
    d->FECHA_CONTABILIDAD->hide();
    capa->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblCODIGO_BODEGA"), QStringLiteral("Bodega origen :"), d->CODIGO_BODEGA), 3, 0);
    capa->addWidget(d->CODIGO_BODEGA, 3, 1, 1, 4);
    capa->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblESTADO_TRASLADO"), QStringLiteral("Estado :"), d->ESTADO_TRASLADO), 4, 0);
    capa->addWidget(d->ESTADO_TRASLADO, 4, 1, 1, 2, Qt::AlignLeft);
    capa->addWidget(Nueva_Etiqueta(cabecera, QStringLiteral("lblOBSERVACION_TRASLADO"), QStringLiteral("Observaciones :"),
                                   d->OBSERVACION_TRASLADO),
                    5, 0);
    capa->addWidget(d->OBSERVACION_TRASLADO, 5, 1, 1, 4);
    capa->setRowStretch(6, 1);
    auto* auditoria = new QWidget(d->Cabecera);
    auditoria->setObjectName(QStringLiteral("frmAUDIT"));
    auditoria->setAccessibleName(QStringLiteral("Auditoría"));
    auto* capa_auditoria = new QGridLayout(auditoria);
    capa_auditoria->setVerticalSpacing(2);
    d->FECHA_CREACION = Valor_Entrada(auditoria, "FECHA_CREACION");
    d->USUARIO_CREACION = Valor_Entrada(auditoria, "USUARIO_CREACION");
    d->FECHA_SALIDA = Valor_Entrada(auditoria, "FECHA_SALIDA");
    d->USUARIO_SALIDA = Valor_Entrada(auditoria, "USUARIO_SALIDA");
    d->FECHA_COMPLETADO = Valor_Entrada(auditoria, "FECHA_COMPLETADO");
    capa_auditoria->addWidget(Nueva_Etiqueta(auditoria, QStringLiteral("lblCREACION"), QStringLiteral("Creación"), d->FECHA_CREACION), 0, 0);
    capa_auditoria->addWidget(d->FECHA_CREACION, 0, 1);
    capa_auditoria->addWidget(d->USUARIO_CREACION, 0, 2);
    capa_auditoria->addWidget(Nueva_Etiqueta(auditoria, QStringLiteral("lblSALIDA"), QStringLiteral("Salida"), d->FECHA_SALIDA), 1, 0);
    capa_auditoria->addWidget(d->FECHA_SALIDA, 1, 1);
    capa_auditoria->addWidget(d->USUARIO_SALIDA, 1, 2);
    capa_auditoria->addWidget(
        Nueva_Etiqueta(auditoria, QStringLiteral("lblCOMPLETADO"), QStringLiteral("Recepción completa"), d->FECHA_COMPLETADO), 2, 0);
    capa_auditoria->addWidget(d->FECHA_COMPLETADO, 2, 1);
    capa_auditoria->setRowStretch(3, 1);
    capa_auditoria->setColumnStretch(3, 1);
    capa->setColumnStretch(4, 1);
    d->Cabecera->addTab(cabecera, QStringLiteral("D&ocumento"));
    d->Cabecera->addTab(auditoria, QStringLiteral("Aud&itoría"));
    Agrega_Detalle(d->Cabecera, false);

    // Why a cancelled transfer was cancelled.
    d->frmCANCELA = new QGroupBox(QStringLiteral("Información de cancelación"), d->Cabecera);
    d->frmCANCELA->setObjectName(QStringLiteral("frmCANCELA"));
    auto* capa_cancela = new QGridLayout(d->frmCANCELA);
    capa_cancela->setVerticalSpacing(2);
    d->VALOR_MOTIVO = new QLineEdit(d->frmCANCELA);
    d->VALOR_MOTIVO->setObjectName(QStringLiteral("VALOR_MOTIVO"));
    d->VALOR_MOTIVO->setMaxLength(80);
    d->OBS_CANCELACION = new QLineEdit(d->frmCANCELA);
    d->OBS_CANCELACION->setObjectName(QStringLiteral("OBS_CANCELACION"));
    d->OBS_CANCELACION->setMaxLength(80);
    // eventFilter keeps Enter from going further than this box.
    d->OBS_CANCELACION->installEventFilter(this);
    for (QLineEdit* caja : {d->VALOR_MOTIVO, d->OBS_CANCELACION}) caja->setEnabled(false);
    capa_cancela->addWidget(Nueva_Etiqueta(d->frmCANCELA, QStringLiteral("lblVALOR_MOTIVO"), QStringLiteral("Motivo :"), d->VALOR_MOTIVO), 0, 0);
    capa_cancela->addWidget(d->VALOR_MOTIVO, 0, 1);
    capa_cancela->addWidget(
        Nueva_Etiqueta(d->frmCANCELA, QStringLiteral("lblOBS_CANCELACION"), QStringLiteral("Observaciones :"), d->OBS_CANCELACION), 1, 0);
    capa_cancela->addWidget(d->OBS_CANCELACION, 1, 1);
    capa_cancela->setRowStretch(2, 1);
    // The page is added hidden, and Estado_Click shows it for cancelled transfers. It is found
    // there by its widget rather than by a fixed index, so pages may be added before it.
    d->Cabecera->setTabVisible(d->Cabecera->addTab(d->frmCANCELA, QStringLiteral("Cancelación")), false);

    // The lines.
    auto* frmDET = new QGroupBox(QStringLiteral("Detalle del movimiento"), Mantenimiento);
    frmDET->setObjectName(QStringLiteral("frmDET"));
    auto* capa_det = new QHBoxLayout(frmDET);
    d->CONPROD = new QToolBar(frmDET);
    d->CONPROD->setObjectName(QStringLiteral("CONPROD"));
    // Beside the grid, not above it: the height goes to the lines.
    d->CONPROD->setOrientation(Qt::Vertical);
    d->CONPROD->setIconSize(QSize(24, 24));
    const std::pair<const char*, const char*> consultas[] = {{"Producto", "Consulta detallada del producto"},
                                                             {"Movimiento", "Consulta detallada del movimiento"}};
    const char* imagenes[] = {"CUSTOM8", "CUSTOM9"};
    for (int i = 0; i < 2; ++i) {
        // The text becomes "&1" for the product and "&2" for the movement. Form_KeyDown compares
        // the Alt key with exactly this text, so changing the caption changes the shortcut.
        QAction* boton = Agrega_Boton(d->CONPROD, QLatin1String(consultas[i].first), QLatin1Char('&') + QString::number(i + 1));
        boton->setToolTip(QString::fromUtf8(consultas[i].second));
        boton->setIcon(Imagen_Catalogo(QLatin1String(imagenes[i])));
    }
    connect(d->CONPROD, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->isEnabled()) CONPROD_ButtonClick(Clave_Boton(a));
    });
    capa_det->addWidget(d->CONPROD, 0, Qt::AlignTop);
    d->DETALLE = new Grid(frmDET);
    d->DETALLE->setObjectName(QStringLiteral("DETALLE"));
    d->DETALLE->setAccessibleName(QStringLiteral("Detalle del movimiento"));
    capa_det->addWidget(d->DETALLE, 1);
    Agrega_Detalle(frmDET, true);

    // Connected last because Estado_Click uses the cancellation page and the CONPROD toolbar,
    // which must exist by then.
    connect(d->ESTADO_TRASLADO, &QComboBox::currentIndexChanged, this, [this] { Estado_Click(); });
}

// Defined here and not in the header because the unique_ptr needs the complete Privado to delete
// it.
selTRASLADO_IN::~selTRASLADO_IN() = default;

// Key under which the warehouse and the state filters are kept. Define_Sel reads and Form_Unload
// writes with it, so a change of this text or of the object name loses the saved choices.
QString selTRASLADO_IN::Seccion() const
{
    return QStringLiteral(" Recepción de traslados de mercadería entre bodegas (") + objectName() + QLatin1Char(')');
}

// Code of the receiving warehouse, taken from an entry such as "01: Central". It is empty when the
// branch has no active warehouse and so nothing is selected.
QString selTRASLADO_IN::Codigo_Bodega() const
{
    return d->BODEGA->currentIndex() < 0 ? QString() : Extrae_Codigo(d->BODEGA).trimmed();
}

// Code of the sending warehouse, which together with the number identifies a transfer. It is cut
// out of the label: "01: Central" gives "01: C" and then "01", and a five-character code comes out
// whole even without a colon. The label must therefore begin with the code, and the code may not
// be longer than five characters.
QString selTRASLADO_IN::Origen() const { return d->CODIGO_BODEGA->text().left(5).section(QLatin1Char(':'), 0, 0).trimmed(); }

// Reads a column of the selected row by its place without accounting dates. From Lst_Origen on,
// Desfase_Contable is added: Lst_Estado (4) reads column 5 in a company that keeps accounting
// dates and column 4 in others. Lst_Contable has the same number as Lst_Origen, so the accounting
// date cannot be asked for here; Registros_ItemClick reads it straight from the row.
QString selTRASLADO_IN::Subitem(int columna) const
{
    const ItemLista* item = Registros->Seleccionado();
    if (!item) return {};
    const int real = columna >= Lst_Origen ? columna + Desfase_Contable : columna;
    return ListaRegistros::Celda(item, real).trimmed();
}

// Only the first letter of the state counts. An empty list gives an empty text, which equals no
// state, so the options that ask for "S" refuse it.
QString selTRASLADO_IN::Estado_Seleccionado() const
{
    if (Registros->Total_Filas() == 0) return {};
    return Subitem(Lst_Estado).left(1);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void selTRASLADO_IN::Define_Sel()
{
    // Comes first because the list's columns, Subitem and the accounting date fields depend on it.
    // Anything other than "S", an empty value included, means that the company keeps no accounting
    // dates.
    Info_Contable = Obtiene_Valor(QStringLiteral("Select INFORMACION_CONTABLE From IN_PARAMETRO Where CODIGO_EMPRESA = ")
                                  + Literal_Empresa())
                        .trimmed()
        == QLatin1String("S");
    Desfase_Contable = Info_Contable ? 1 : 0;
    d->FECHA_CONTABILIDAD->setVisible(Info_Contable);
    d->lblFECHA_CONTABILIDAD->setVisible(Info_Contable);
    d->MASK->setText(QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")"));
    {
        // Filling an empty combo selects its first entry, which would run Estado_Click for a
        // transfer that is not there.
        const QSignalBlocker bloqueo(d->ESTADO_TRASLADO);
        d->ESTADO_TRASLADO->clear();
        d->ESTADO_TRASLADO->addItems({QStringLiteral("P: Pendiente"), QStringLiteral("S: Salida generada"),
                                      QStringLiteral("C: Recepción completa"), QStringLiteral("X: Cancelado")});
    }
    // Held until the warehouse and the state filters are both restored.
    d->llenando = true;
    const QString sucursal = Forma_Principal ? Forma_Principal->ID_SUCURSAL() : QString();
    d->BODEGA->clear();
    // Only the active warehouses assigned to the user's current branch are offered, so a transfer
    // to a warehouse of another branch cannot be listed or received from here.
    for (const QStringList& fila :
         Lee_Filas(QStringLiteral("Select BS.CODIGO_BODEGA, BO.DESCRIPCION_BODEGA From IN_BODEGA_SUCURSAL BS, IN_BODEGA BO"
                                  " Where BS.CODIGO_EMPRESA = ")
                   + Literal_Empresa() + QStringLiteral(" And BS.CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(sucursal)
                   + QStringLiteral(" And BS.CODIGO_EMPRESA = BO.CODIGO_EMPRESA And BS.CODIGO_BODEGA = BO.CODIGO_BODEGA"
                                    " And BO.ESTADO_BODEGA = 'A'")))
        if (fila.size() >= 2) d->BODEGA->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
    if (d->BODEGA->count() > 0) {
        const QString guardada = Lee_Configuracion(Seccion(), QStringLiteral("Bodega"));
        // The first warehouse stands when none was saved or when the saved one is no longer
        // offered, for instance after it was made inactive.
        int elegida = 0;
        if (!guardada.isEmpty())
            for (int i = 0; i < d->BODEGA->count(); ++i)
                if (d->BODEGA->itemText(i).startsWith(guardada)) {
                    elegida = i;
                    break;
                }
        d->BODEGA->setCurrentIndex(elegida);
    }
    d->filtros->Lee_Estados(Seccion());
    d->llenando = false;
    FormaCatalogo::Define_Sel();
    // Needs the warehouse chosen above, since the grid's list of destination locations is read for
    // it.
    Define_Grid();
    // The receipt date starts as the database server's day, not the workstation's, so a wrong
    // clock on the PC does not date the stock entry.
    Asigna_Fecha(d->FECHA_TRASLADO, Obtiene_Valor(QStringLiteral("Select current_date")));
    const auto acciones = Opciones->actions();
    // indexOf counts from 0 and the image function takes positions from 1, hence the added one.
    // The position is looked up because the constructor removed buttons from the bar.
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Recibir")))) + 1,
                        QStringLiteral("CUSTOM3"));
    Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QStringLiteral("Anular")))) + 1,
                        QStringLiteral("CUSTOM4"));
}

// The general rights are applied first and the special ones afterwards. AUT enables preparing,
// receiving and cancelling together, so whoever may change the lines may also authorise them.
void selTRASLADO_IN::Aplica_Derechos()
{
    FormaCatalogo::Aplica_Derechos();
    if (Valida_Acceso(QStringLiteral("AUT")))
        for (const char* clave : {"Modificar", "Recibir", "Anular"})
            if (QAction* boton = Boton_Barra(Opciones, QLatin1String(clave))) boton->setEnabled(true);
    Valida_Acceso(QStringLiteral("IMP"), Opciones);
}

// Sets the table and the column definitions for the list. The definitions are shared with other
// forms and dialogs, so this runs again whenever Compara_Columnas finds that they no longer fit
// this list.
void selTRASLADO_IN::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TRASLADO_BODEGA_ENC");
    Define_Columnas_Traslado(Info_Contable, QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Origen"), 80);
}

// Built from the controls as they stand at the call. Filtering on BODEGA_DESTINO is what makes
// this the receiver's view; the warehouse in CODIGO_BODEGA is the sender. Refresca_Lista does not
// call this but reuses the condition last stored in Condicion_Forma.
QString selTRASLADO_IN::Cond_seleccion()
{
    return QStringLiteral("CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And BODEGA_DESTINO = ")
        + Convierte_Texto_SQL(Codigo_Bodega()) + QStringLiteral(" And ESTADO_TRASLADO    in(") + d->filtros->Estados_SQL()
        + QStringLiteral(")");
}

// Runs again at each ActualizaLista and not just at set-up, because the destination locations
// belong to the chosen warehouse. It leaves the grid without rows.
void selTRASLADO_IN::Define_Grid()
{
    // The definitions below add to this count, so without the reset a second call would append the
    // columns again. Their order must match the Col_Entrada_ constants: Destino is 1, Producto 2,
    // and so on to Total salida at 8.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Destino"), QStringLiteral("5.375"), false, QStringLiteral("C"), false, QStringLiteral("5"),
                        QStringLiteral("0"), false, false, {}, QStringLiteral("20"), false, false, 0, false);
    Define_Columnas_Grid({{"Producto", "6", "T", "30", "0", false, true},
                          {"Descripción", "20.125", "T", "80", "0", false, true},
                          {"UM", "2.625", "T", "5", "0", false, true},
                          {"Recepción", "12.125", "N", "10", "5", false, false},
                          {"Pend. Ingreso", "15", "N", "10", "5", false, true},
                          {"Ubicación Origen", "11.25", "T", "5", "0", true, true},
                          {"Total salida", "15", "N", "10", "5", false, true}});
    Configura_Grid(d->DETALLE, objectName(), false, false, true, false, false, true, true, 0);
    d->DETALLE->Asigna_MaxRows(0);
    // The combo list is shared, so it is emptied first; otherwise the locations of the previously
    // chosen warehouse would remain among the new ones.
    Limpia_Lista_Combo();
    for (const QStringList& fila : Lee_Filas(QStringLiteral("Select CODIGO_UBICA, DESCRIPCION_UBICA From IN_UBICACION Where CODIGO_EMPRESA = ")
                                             + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ")
                                             + Convierte_Texto_SQL(Codigo_Bodega())))
        if (fila.size() >= 2) Agrega_Item_Combo(fila[0].trimmed(), fila[1].trimmed());
    Asigna_Lista_Combo(d->DETALLE, Col_Entrada_Destino, true, 0, Lista_Combo_Grid.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The list

void selTRASLADO_IN::ActualizaLista()
{
    // The old transfer goes before the new condition is applied, so that a warehouse without
    // transfers does not leave the header of another one's on screen.
    Limpiar();
    Define_Grid();
    Condicion_Forma = Cond_seleccion();
    {
        // Keeps the list's own signals quiet while rows are replaced; the record to show is chosen
        // afterwards.
        QSignalBlocker bloqueo(Registros);
        Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
    }
    Opciones_ButtonClick(QStringLiteral("Primero"));
    if (Registros->Total_Filas() == 0 || !d->filtros->Casilla(QStringLiteral("Pendiente"))->isChecked()) Consulta_Registro();
}

// Reads the rows again with the same condition and without touching the header or the grid, unlike
// ActualizaLista. Autoriza_mov uses it and then chooses the row itself.
void selTRASLADO_IN::Refresca_Lista()
{
    if (!Compara_Columnas(Registros)) Datos_seleccion();
    QSignalBlocker bloqueo(Registros);
    Llena_Lista(Registros, Tabla_Forma, Condicion_Forma, mnuSearch->Columnas_Forma);
}

// Brings the row's header to the labels, then the lines, then the mode. The order matters:
// LeerDatos takes the number and the origin from the labels and looks at Modo_Forma to decide what
// it proposes, and Set_mantenimiento locks or opens the grid once it is filled.
void selTRASLADO_IN::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
        return;
    }
    // With rows but no selection the shown data stays and only the locks and titles are brought up
    // to date.
    if (!item) {
        Set_mantenimiento();
        return;
    }
    const QString estado = Subitem(Lst_Estado);
    // Checked before the lines are read, so that a transfer that may not be received shows what
    // was prepared, not a proposal.
    if (Modo_Forma != 4 && !estado.startsWith(QLatin1Char('S'))) {
        Muestra_Aviso(QStringLiteral("Se detectó que este movimiento no está pendiente de recibir, solo puede consultar el registro"));
        Modo_Forma = 4;
    }
    // The number stands before the accounting date's place, so it needs no shift and is read
    // straight from the row.
    d->NUMERO_TRASLADO->setText(ListaRegistros::Celda(item, Lst_Numero).trimmed());
    if (Info_Contable) {
        // Only the first ten characters are parsed, in the display format of the receipt date. A
        // text that is empty or does not parse leaves the field empty instead of keeping the date
        // of the transfer shown before.
        const QDate contable =
            QDate::fromString(ListaRegistros::Celda(item, Lst_Contable).trimmed().left(10), d->FECHA_TRASLADO->displayFormat());
        if (contable.isValid()) d->FECHA_CONTABILIDAD->setDate(contable);
        else Vacia_Fecha(d->FECHA_CONTABILIDAD);
    }
    // Provisional: LeerDatos takes the code from this text and rewrites it as code and
    // description.
    d->CODIGO_BODEGA->setText(Subitem(Lst_Origen));
    Selecciona_Combo(d->ESTADO_TRASLADO, estado.left(1), true);
    d->OBSERVACION_TRASLADO->setPlainText(Subitem(Lst_Observacion));
    d->FECHA_CREACION->setText(Subitem(Lst_Fecha_Creacion));
    d->USUARIO_CREACION->setText(Subitem(Lst_Usuario_Creacion));
    d->FECHA_SALIDA->setText(Subitem(Lst_Fecha_Salida));
    d->USUARIO_SALIDA->setText(Subitem(Lst_Usuario_Salida));
    d->FECHA_COMPLETADO->setText(Subitem(Lst_Completado));
    d->VALOR_MOTIVO->setText(Subitem(Lst_Motivo));
    d->OBS_CANCELACION->setText(Subitem(Lst_Obs_Cancelacion));
    LeerDatos();
    Set_mantenimiento();
}

// Runs when the state combo changes, whether from a row or from Limpiar.
void selTRASLADO_IN::Estado_Click()
{
    const QString estado = d->ESTADO_TRASLADO->currentText().left(1);
    // A cancelled transfer opens on why it was cancelled.
    const int cancela = d->Cabecera->indexOf(d->frmCANCELA);
    const bool cancelado = estado == QLatin1String("X");
    // Pages are switched only when the transfer goes from cancelled to not cancelled or back.
    // Going from a sent transfer to a complete one therefore leaves the person on the audit page
    // if that was open.
    if (cancelado != d->Cabecera->isTabVisible(cancela)) {
        d->Cabecera->setTabVisible(cancela, cancelado);
        d->Cabecera->setCurrentIndex(cancelado ? cancela : 0);
    }
    // A transfer still in state P has not been sent, so there is no movement to consult.
    if (QAction* movimiento = Boton_Barra(d->CONPROD, QStringLiteral("Movimiento")))
        movimiento->setEnabled(estado != QLatin1String("P"));
}

void selTRASLADO_IN::Limpiar()
{
    for (QLabel* lbl : {d->NUMERO_TRASLADO, d->CODIGO_BODEGA, d->FECHA_CREACION, d->USUARIO_CREACION, d->FECHA_SALIDA,
                        d->USUARIO_SALIDA, d->FECHA_COMPLETADO})
        lbl->clear();
    d->VALOR_MOTIVO->clear();
    d->OBS_CANCELACION->clear();
    // Index 0 is "P: Pendiente". Coming from a cancelled transfer, this change also hides the
    // cancellation page through Estado_Click.
    d->ESTADO_TRASLADO->setCurrentIndex(0);
    if (Info_Contable) Vacia_Fecha(d->FECHA_CONTABILIDAD);
}

// Reads the lines for the number and origin held in the labels, in two queries: the warehouse's
// description, then the lines with each product's description and decimals.
void selTRASLADO_IN::LeerDatos()
{
    // Emptied before the number is tested, so that the lines of another transfer do not stay when
    // there is no number or the query fails.
    d->DETALLE->Asigna_MaxRows(0);
    const QString numero = d->NUMERO_TRASLADO->text().trimmed();
    const QString origen = Origen();
    if (numero.isEmpty()) return;
    const QString descripcion = Abre_Consulta_Parametros(QStringLiteral("Select DESCRIPCION_BODEGA From IN_BODEGA Where CODIGO_EMPRESA = $1"
                                                                        " And CODIGO_BODEGA = $2"),
                                                         {Empresa_Actual(), origen})
        ? Resultado_BD().Texto(1).trimmed()
        : QString();
    // Origen can still be called after this, because the code remains in front of the colon.
    d->CODIGO_BODEGA->setText(origen + QStringLiteral(": ") + descripcion);
    // The loop reads these columns by position from 1: 4 is the prepared quantity, 5 what is
    // pending (sent less received), 7 the total sent and 10 whether nothing is prepared, with null
    // and zero counting alike. A column added in the middle moves the later ones.
    const QString consulta = QStringLiteral(
        "Select M.UBICA_DESTINO, M.CODIGO_PRODUCTO, M.CODIGO_UM, M.RECEPCION_ACTIVA_UM,"
        "       M.CANTIDAD_TRASLADO_UM - M.CANTIDAD_RECIBIDA_UM, M.CODIGO_UBICA, M.CANTIDAD_TRASLADO_UM,"
        "       P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD, coalesce(M.RECEPCION_ACTIVA_UM, 0) = 0"
        "  From IN_TRASLADO_BODEGA_DET M, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"
        " Where M.CODIGO_EMPRESA = $1 And M.CODIGO_BODEGA = $2 And M.NUMERO_TRASLADO = $3::numeric"
        "   And P.CODIGO_EMPRESA = M.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = M.CODIGO_PRODUCTO"
        "   And P.CODIGO_EMPRESA = T.CODIGO_EMPRESA And P.CODIGO_TIPO_PROD = T.CODIGO_TIPO_PROD"
        " Order By M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM");
    if (!Abre_Consulta_Parametros(consulta, {Empresa_Actual(), origen, numero})) return;
    struct Linea {
        QString destino, producto, um, recepcion, pendiente, ubica, salida, descripcion;
        int decimales;
    };
    // The rows are collected first because the grid is sized with their count before any cell is
    // written.
    std::vector<Linea> lineas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        // With 10 sent and 4 received, 6 are pending. If nothing is prepared, modify mode proposes
        // 6; if 2 were prepared before, the 2 stays; in consultation the stored value is shown in
        // both cases. The proposal exists only in the grid until Graba_Lineas stores it.
        const QString pendiente = Resultado_BD().Texto(5);
        QString recepcion = Resultado_BD().Texto(4);
        // Opening modify mode proposes everything still pending on every line not yet prepared.
        if (Modo_Forma != 4 && Resultado_BD().Texto(10) == QLatin1String("t")) recepcion = pendiente;
        lineas.push_back({Resultado_BD().Texto(1).trimmed(), Resultado_BD().Texto(2).trimmed(), Resultado_BD().Texto(3).trimmed(), recepcion,
                          pendiente, Resultado_BD().Texto(6).trimmed(), Resultado_BD().Texto(7), Resultado_BD().Texto(8),
                          Resultado_BD().Texto(9).toInt()});
    }
    d->DETALLE->Asigna_MaxRows(static_cast<int>(lineas.size()));
    int fila = 0;
    for (const Linea& l : lineas) {
        ++fila;
        // The colon closes the code: the text sought for location A1 is "A1:", which cannot be the
        // beginning of A10. A line without a destination passes an empty text.
        Selecciona_Combo_Celda(d->DETALLE, l.destino.isEmpty() ? QString() : l.destino + QLatin1Char(':'), Col_Entrada_Destino, fila);
        d->DETALLE->Asigna_Texto(Col_Entrada_Producto, fila, l.producto);
        d->DETALLE->Asigna_Texto(Col_Entrada_Descripcion, fila, l.descripcion);
        d->DETALLE->Asigna_Texto(Col_Entrada_UM, fila, l.um);
        for (const auto& [col, texto] : {std::pair{Col_Entrada_Recepcion, l.recepcion}, std::pair{Col_Entrada_Pendiente, l.pendiente},
                                         std::pair{Col_Entrada_Salida, l.salida}}) {
            // Decimals come from the product's type, so two lines of the same transfer may show
            // different numbers of them.
            d->DETALLE->Asigna_Numero(col, fila, texto, l.decimales);
        }
        // Must hold the stored location exactly, since Graba_Lineas uses it as part of the line's
        // key.
        d->DETALLE->Asigna_Texto(Col_Entrada_Origen, fila, l.ubica);
    }
}

// ---------------------------------------------------------------------------------------------
// Modes

void selTRASLADO_IN::Habilitar()
{
    // The mode is already set by the caller, so this reads the lines again and modify mode gets
    // its proposed quantities.
    Registros_ItemClick(Registros->Seleccionado());
    // With an empty list the call above returns after clearing and does not reach
    // Set_mantenimiento, so it is called here.
    if (Registros->Total_Filas() == 0) Set_mantenimiento();
}

// Makes the controls follow Modo_Forma, where 4 is consultation and anything else means editing.
void selTRASLADO_IN::Set_mantenimiento()
{
    // Editing needs the maintenance frame in sight. The test of the form's own visibility avoids
    // this error while the form is not yet shown.
    if (Modo_Forma != 4 && isVisible() && !Mantenimiento->isVisible()) {
        Muestra_Error(QStringLiteral("Solo puede dar mantenimiento al registro cuando visualiza el área de mantenimiento"));
        Modo_Forma = 4;
    }
    const bool edita = Modo_Forma != 4;
    // The whole grid is locked first and then only the destination and the quantity are opened. In
    // the opposite order the general lock would close them again.
    Bloquea_Grid(d->DETALLE, true, QString(), QString());
    if (edita)
        for (int col : {Col_Entrada_Destino, Col_Entrada_Recepcion}) d->DETALLE->Bloquea(Bloque::Columna(col), false);
    // The frame stays enabled in consultation too, so that the pages and the product and movement
    // enquiries can be used.
    Mantenimiento->setEnabled(true);
    d->FECHA_TRASLADO->setEnabled(edita);
    d->FECHA_CONTABILIDAD->setEnabled(edita);
    Botones->setEnabled(edita);
    Mantenimiento->setTitle(edita ? Titulo_Modifica : QStringLiteral("Consultando"));
    if (edita) {
        // Nothing is added here, so any editing mode becomes 3, the only one in which
        // Botones_ButtonClick saves.
        Modo_Forma = 3;
        // The dates it takes are on the document's page.
        d->Cabecera->setCurrentIndex(0);
        d->DETALLE->setFocus();
    }
}

void selTRASLADO_IN::Opciones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(Opciones, clave);
    // Keys and other methods call this without looking at the button, Alt+E for instance, so a
    // missing or disabled option has to be stopped here.
    if (!boton || !boton->isEnabled()) return;
    if (clave == QLatin1String("Modificar")) {
        if (Registros->Total_Filas() == 0) {
            Muestra_Aviso(QStringLiteral("No existen registros para efectuar la recepción"));
            return;
        }
        // Only a sent transfer can be prepared; one in state P has not left its origin, and C and
        // X are closed.
        if (Estado_Seleccionado() != QLatin1String("S")) {
            Muestra_Error(QStringLiteral("El traslado no se puede modificar porque no está pendiente de recepción"));
            return;
        }
        // Must come before Habilitar, because LeerDatos proposes the pending quantities only when
        // the mode is not 4.
        Modo_Forma = 3;
        Habilitar();
        return;
    }
    FormaCatalogo::Opciones_ButtonClick(clave);
}

// Answers the options added in the constructor: Listado prints an entry already made, Recibir and
// Anular generate one.
void selTRASLADO_IN::Opcion_Extra(const QString& clave)
{
    if (clave == QLatin1String("Listado")) {
        if (!Hay_Registros(QStringLiteral("imprimir"))) return;
        Registros->setFocus();
        // The empty type tells Imprime_Entrada to look for the transfer's entry movement itself.
        Imprime_Entrada(QStringLiteral("P"), QString(), QString(), QString());
        return;
    }
    const bool recibe = clave == QLatin1String("Recibir");
    if (!recibe && clave != QLatin1String("Anular")) return;
    if (Registros->Total_Filas() == 0) {
        Muestra_Aviso(recibe ? QStringLiteral("No existen registros para procesar la recepción")
                             : QStringLiteral("No existen registros para procesar la anulación"));
        return;
    }
    // Receiving and cancelling have the same condition: both generate an entry for goods that have
    // left the origin and are still pending.
    if (Estado_Seleccionado() != QLatin1String("S")) {
        Muestra_Error(recibe ? QStringLiteral("El traslado no se puede recibir porque no está pendiente de recepción")
                             : QStringLiteral("El traslado no se puede anular porque no está pendiente de recepción"));
        return;
    }
    // Reads the record before Autoriza_mov, which takes the number, the origin and the dates from
    // the controls and not from the list.
    Consulta_Registro();
    Autoriza_mov(recibe ? QStringLiteral("C") : QStringLiteral("X"));
}

// ---------------------------------------------------------------------------------------------
// Saving the lines, receiving and cancelling

void selTRASLADO_IN::Botones_ButtonClick(const QString& clave)
{
    if (!Botones->isEnabled()) return;
    // Going back to mode 4 before reading makes the lines show the stored quantities, so that
    // proposals and unsaved typing disappear.
    if (clave == QLatin1String("Cancelar")) {
        Modo_Forma = 4;
        Consulta_Registro();
        return;
    }
    // Saving does not receive anything: it stores the prepared quantities, and the mode stays at 3
    // so that the person can go on with the lines.
    if (clave == QLatin1String("Aceptar") && Modo_Forma == 3) Graba_Lineas();
}

void selTRASLADO_IN::Graba_Lineas()
{
    // A quantity still being typed counts: the toolbar and the form's Enter act before the cell is left.
    d->DETALLE->Termina_Edicion();
    // Each line on its own: a refused one stops the saving there, the lines before it stay saved.
    const QString numero = d->NUMERO_TRASLADO->text().trimmed();
    const QString origen = Origen();
    for (int fila = 1; fila <= d->DETALLE->MaxRows(); ++fila) {
        // The cell shows a code with its description; only the code is stored.
        const QString destino = Extrae_Codigo_Celda(d->DETALLE, Col_Entrada_Destino, fila).trimmed();
        // The thousands separators are removed because the text is converted to numeric by the
        // database: "1,250.50" goes as "1250.50".
        const QString cantidad = d->DETALLE->Celda_Texto(Col_Entrada_Recepcion, fila).remove(QLatin1Char(',')).trimmed();
        // An empty destination or quantity is stored as null. The line is found by its full key of
        // company, origin, transfer, origin location, product and unit, so the same product sent
        // from two locations is updated separately.
        const bool hecho = Ejecuta_Parametros(
            QStringLiteral("Update IN_TRASLADO_BODEGA_DET Set UBICA_DESTINO = $1, RECEPCION_ACTIVA_UM = $2::numeric"
                           " Where CODIGO_EMPRESA = $3 And CODIGO_BODEGA = $4 And NUMERO_TRASLADO = $5::numeric"
                           "   And CODIGO_UBICA = $6 And CODIGO_PRODUCTO = $7 And CODIGO_UM = $8"),
            {destino.isEmpty() ? QVariant() : QVariant(destino), cantidad.isEmpty() ? QVariant() : QVariant(cantidad), Empresa_Actual(),
             origen, numero, d->DETALLE->Celda_Texto(Col_Entrada_Origen, fila).trimmed(), d->DETALLE->Celda_Texto(Col_Entrada_Producto, fila).trimmed(),
             d->DETALLE->Celda_Texto(Col_Entrada_UM, fila).trimmed()});
        // The cursor goes to the quantity of the refused line, and the lines after it are not
        // tried.
        if (!hecho) {
            Activa_Celda(d->DETALLE, fila, Col_Entrada_Recepcion);
            return;
        }
    }
}

// Receives ("C") or cancels ("X") the shown transfer after a confirmation. The database function
// gets the transfer's key, the dates and the reason but no quantities, so a change in the grid
// counts only once Graba_Lineas has stored it.
void selTRASLADO_IN::Autoriza_mov(const QString& accion)
{
    const bool cancela = accion == QLatin1String("X");
    const QString numero = d->NUMERO_TRASLADO->text().trimmed();
    const QDate fecha = d->FECHA_TRASLADO->date();
    const QString pregunta = QStringLiteral("Está seguro de generar la entrada por ")
        + (cancela ? QStringLiteral("anulación") : QStringLiteral("recepción")) + QStringLiteral(" del traslado: ") + numero
        + QStringLiteral(", con fecha: ") + QString::number(fecha.day()) + QLatin1Char('/') + QString::number(fecha.month())
        + QLatin1Char('/') + QString::number(fecha.year()) + QLatin1Char('?');
    if (Muestra_Confirmacion(pregunta, false) != Boton_Si) return;
    QVariant motivo, observacion;
    if (cancela) {
        // The reason dialog exchanges its values through a shared stack, so the order of pushes
        // and pops is part of the agreement with it.
        Intercambio intercambio;
        Apila_Valor(false);
        Apila_Valor(QStringLiteral("TRASB"));
        {
            parMOTIVO dialogo(this);
            Dialogos().Ejecuta_Modal(dialogo);
        }
        // The dialog shares the list definitions.
        if (!Compara_Columnas(Registros)) Datos_seleccion();
        // Values come off as the accepted flag, then the observation, then the reason. A dialog
        // that was not accepted ends here, before anything reaches the database.
        if (!Desapila_Valor().toBool()) return;
        const QString obs = Desapila_Valor().toString();
        motivo = Desapila_Valor().toString().trimmed();
        // An empty observation stays a null value instead of an empty text.
        if (!obs.isEmpty()) observacion = obs;
    }
    const QString origen = Origen();
    const QString contable = d->FECHA_CONTABILIDAD->isVisibleTo(this) && !Sin_Fecha(d->FECHA_CONTABILIDAD)
        ? d->FECHA_CONTABILIDAD->date().toString(Qt::ISODate)
        : QString();
    // The function does the stock work and returns the type and the number of the movement it
    // generated. An absent accounting date is sent as null, and the cancellation flag as 1 or 0.
    const bool hecho = Abre_Consulta_Parametros(
        QStringLiteral("Select p_tpo_ent, p_num_mov From IN_Traslado_Aut_Entrada(p_codigo_empresa => $1, p_codigo_bodega => $2,"
                       " p_numero_traslado => $3::numeric, p_f_recepcion => $4::date, p_f_contabilidad => $5::date,"
                       " p_cancelacion => $6::numeric, p_valor_motivo => $7, p_obs_cancelacion => $8)"),
        {Empresa_Actual(), origen, numero, fecha.toString(Qt::ISODate), contable.isEmpty() ? QVariant() : QVariant(contable),
         cancela ? QStringLiteral("1") : QStringLiteral("0"), motivo, observacion});
    // A failed call, no row and a null movement number are treated alike: without a movement there
    // is nothing to print, and the list is left as it was.
    if (!hecho || Resultado_BD().Fin() || Resultado_BD().Es_Nulo(2)) {
        Muestra_Error(QStringLiteral("No se pudo procesar el documento: ") + numero);
        return;
    }
    const QString tipo = Resultado_BD().Texto(1).trimmed();
    const QString movimiento = Resultado_BD().Texto(2).trimmed();
    // On cancellation the goods go back, so the entry belongs to the sending warehouse; on
    // reception it belongs to the one chosen above the list.
    Imprime_Entrada(QStringLiteral("I"), cancela ? origen : Codigo_Bodega(), tipo, movimiento);
    // The transfer's state may have changed, and the rows in the list still show the old one until
    // they are read again.
    Refresca_Lista();
    {
        // A transfer whose new state is not listed leaves the first one shown.
        QSignalBlocker bloqueo(Registros);
        // Looks for the transfer just processed. With only the state S listed, for example, one
        // received in full is no longer there, and the next line takes the first row.
        Selecciona_Item(Registros, numero, 0, true, QString());
        if (!Registros->Seleccionado()) Selecciona_Item(Registros, QString(), 0, false, QStringLiteral("1"));
    }
    // The selection was made with signals blocked, so the header and the lines must be read
    // explicitly.
    Consulta_Registro();
}

// Prints the entry movement of the shown transfer. With a type given, the three values identify
// the movement directly; without one they are looked up, which is why they are passed by value and
// overwritten.
void selTRASLADO_IN::Imprime_Entrada(const QString& destino, QString bodega, QString tipo, QString numero)
{
    if (tipo.isEmpty()) {
        const QList<QStringList> entradas =
            Lee_Filas(QStringLiteral("Select BODEGA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO From IN_TRASLADO_BODEGA_MOV"
                                     " Where CODIGO_EMPRESA = ")
                      + Literal_Empresa() + QStringLiteral(" And CODIGO_BODEGA = ") + Convierte_Texto_SQL(Origen())
                      + QStringLiteral(" And NUMERO_TRASLADO = ") + Convierte_Numero_SQL(d->NUMERO_TRASLADO->text().trimmed())
                      + QStringLiteral(" And ENTRADA_SALIDA = 'E'"));
        // A transfer that was sent but not yet received has only its outgoing movement, so it ends
        // here.
        if (entradas.isEmpty()) {
            Muestra_Error(QStringLiteral("El traslado que ha seleccionado NO POSEE MOVIMIENTOS DE ENTRADA, solo puede utilizar aquellos "
                                         "traslados en donde se ha recibido la mercadería."));
            return;
        }
        QStringList elegido = entradas.front();
        // Goods received in several parts leave one entry movement for each, and the person
        // chooses which to print. A single one is printed without asking.
        if (entradas.size() > 1) {
            Intercambio intercambio;
            Apila_Valor(d->NUMERO_TRASLADO->text().trimmed());
            Apila_Valor(Origen());
            Apila_Valor(QStringLiteral("E"));
            lisMOVTRAS lista(this);
            const bool aceptado = Elige_De_Lista(lista, elegido);
            // Done before the answer is examined, since the list dialog may have replaced the
            // shared column definitions even if nothing was chosen.
            if (!Compara_Columnas(Registros)) Datos_seleccion();
            if (!aceptado || elegido.size() < 3) return;
        }
        // Same order as in the query: warehouse, type and number of the movement.
        bodega = elegido[0].trimmed();
        tipo = elegido[1].trimmed();
        numero = elegido[2].trimmed();
    }
    Dimensiona_Parametros(1);
    // An apostrophe of the description is doubled, or the text would end there.
    Parametros_Reporte[0] =
        QStringLiteral("ORI_DES='") + d->CODIGO_BODEGA->text().trimmed().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    Imprime_Movimiento(bodega, tipo, numero, destino);
}

// ---------------------------------------------------------------------------------------------
// Enquiries, keys, layout, closing

void selTRASLADO_IN::CONPROD_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Producto")) {
        Consulta_Producto_Linea(nullptr, QString(), d->DETALLE, Col_Entrada_Producto, QStringLiteral("Posicionese en el detalle que desea consultar"));
        return;
    }
    if (clave != QLatin1String("Movimiento")) return;
    // The origin and the number identify the transfer. The function handed over runs Form_Activate
    // on this form when the enquiry calls it back.
    Consulta_Movimientos_Documento(this, QStringLiteral("TR"), {Origen(), d->NUMERO_TRASLADO->text().trimmed(), QString(), QString(), QString()},
                                   [this] { Form_Activate(); });
}

// Handles this form's Alt keys before the catalogue's. Setting the key to 0 marks it as used.
void selTRASLADO_IN::Form_KeyDown(int& tecla, int shift)
{
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    // Alt+E and Alt+A are this form's own options, not the catalogue's add and delete.
    if (letra == QLatin1String("E") || letra == QLatin1String("A")) {
        tecla = 0;
        Opciones_ButtonClick(letra == QLatin1String("E") ? QStringLiteral("Recibir") : QStringLiteral("Anular"));
        return;
    }
    for (QAction* boton : d->CONPROD->actions()) {
        // Alt+1 gives "1" and matches the button with the text "&1". The key is taken even when
        // that button is disabled, so the catalogue does not act on it.
        if (!letra.isEmpty() && boton->text() == QLatin1Char('&') + letra) {
            tecla = 0;
            if (boton->isEnabled()) CONPROD_ButtonClick(Clave_Boton(boton));
            return;
        }
    }
    FormaCatalogo::Form_KeyDown(tecla, shift);
}

// Returning true ends the Enter key at the cancellation remark; other keys and other objects
// follow the catalogue's handling.
bool selTRASLADO_IN::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == d->OBS_CANCELACION && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) return true;
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selTRASLADO_IN::Form_Resize()
{
    // The base goes first because it places the list, and the selectors below take their position
    // and width from it.
    FormaCatalogo::Form_Resize();
    const int ancho = Registros->width();
    const int etiqueta = std::max(Pixeles(Ancho_Etiqueta_Entrada), d->lblBODEGA->sizeHint().width());
    // 30 twips less than the row, which leaves a gap between the warehouse, the states and the
    // list.
    const int alto = Pixeles(Alto_Selector_Entrada - 30);
    int y = Registros->y() - Pixeles(Alto_Sobre_Lista);
    const int x = Registros->x();
    d->lblBODEGA->setGeometry(x, y, etiqueta, alto);
    // Takes what the label leaves of the list's width, but not less than 600 twips, so that a very
    // narrow list cannot give a negative width.
    d->BODEGA->setGeometry(x + etiqueta, y, std::max(ancho - etiqueta, Pixeles(600)), alto);
    y += Pixeles(Alto_Selector_Entrada);
    d->filtros->setGeometry(x, y, ancho, alto);
}

void selTRASLADO_IN::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    Guarda_Anchos_Grid(d->DETALLE, objectName(), true);
    // Define_Sel looks for this code at the next opening; with no warehouse selected an empty text
    // is stored, and the first entry is then used.
    Guarda_Configuracion(Seccion(), QStringLiteral("Bodega"), Codigo_Bodega());
    d->filtros->Guarda_Estados(Seccion());
}
