/*
 * Splits the goods of an authorised receipt among destination warehouses by percentage and records
 * the result as warehouse transfers. The form moves one way: the user picks a receipt and
 * families, Procesar_Click loads the lines into the grid and locks the choice, cmdNewCol_Click
 * adds a column per destination, and the Aceptar button runs Genera_traslado inside a transaction.
 * The grid holds the working quantities while d->destinos tells which warehouse owns each
 * destination column, so both must grow together. Col_Pendiente recomputes what is left of each
 * line after a change. Toolbar buttons and keyboard shortcuts end in the same handlers.
 */
#include "inventory/tmpDIVISION_IC.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/ImpresionGrid.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <QMap>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Key under which the grid's layout is kept: Configura_Grid and Guarda_Anchos_Grid must both
// receive this same name, or the saved widths would not be the ones read back.
const QString Seccion = QStringLiteral("tmpDIVISION_IC");
// The Insert key's code as the grid reports it.
constexpr int Tecla_Insertar = 45;

// Grid columns before the destinations.
enum {
    // The numbering starts at 1 and must follow both the definitions in DefineGrid and the field
    // order of the Select in Procesar_Click, which fills columns 1 to 7 by position. Moving one
    // entry means moving it in all three places.
    Col_Producto = 1,
    Col_Descripcion,
    Col_Bodega,
    Col_Ubicacion,
    // Second copy of the product code; Genera_traslado writes the transfer lines from this column,
    // not from Col_Producto, so a row needs both filled.
    Col_Producto_Llave,
    Col_UM,
    Col_Disponible,
    // Column 8. Destination i, counted from 0, sits at Col_Primer_Destino + i, and "Pendiente"
    // comes right after the last one.
    Col_Primer_Destino
};

// A whole quantity of the grid (thousands separators aside); 0 when the cell is empty.
qint64 Entero(const QString& texto)
{
    // "1,250.75" loses its comma, reads as 1250.75 and returns 1250. Text that is not a number
    // counts as 0, the same as an empty cell, so callers cannot tell the two apart.
    QString t = texto;
    t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool bien = false;
    const double valor = t.toDouble(&bien);
    // A quantity with decimals is cut to its whole part: never more than was received is sent.
    return bien ? static_cast<qint64>(valor) : 0;
}

// Half a unit and above rounds away from zero.
qint64 Reparto(qint64 disponible, int porcentaje)
{
    // The product is taken in 64 bits, so 2147483647 units at 100% do not overflow before the
    // division.
    const qint64 producto = disponible * porcentaje;
    // Adding 50 before dividing by 100 rounds: 5 units at 50% give (250 + 50) / 100 = 3. The
    // negative branch works on the opposite sign because integer division cuts toward zero: -5 at
    // 50% gives -3. As each share is rounded alone, two halves of 5 add up to 6.
    return producto >= 0 ? (producto + 50) / 100 : -((-producto + 50) / 100);
}

// An input box: the answer, or nothing when it was cancelled.
std::optional<QString> Pide_Texto(QWidget* propietario, const QString& pregunta)
{
    // The box lives on the stack and its answer is read before it goes away. An accepted but empty
    // answer returns an empty string, which is not the same as the nullopt of a cancelled box.
    QInputDialog caja(propietario);
    caja.setObjectName(QStringLiteral("InputBox"));
    caja.setWindowTitle(QStringLiteral("Agregar producto a la distribución"));
    caja.setInputMode(QInputDialog::TextInput);
    caja.setLabelText(pregunta);
    caja.setOkButtonText(QStringLiteral("Aceptar"));
    caja.setCancelButtonText(QStringLiteral("Cancelar"));
    if (Dialogos().Ejecuta_Modal(caja) != QDialog::Accepted) return std::nullopt;
    return caja.textValue();
}

// Trimmed because the code goes straight into SQL comparisons; without a main form it is empty
// instead of a null dereference.
QString Empresa() { return Forma_Principal ? Forma_Principal->ID_EMPRESA().trimmed() : QString(); }
QString Sucursal() { return Forma_Principal ? Forma_Principal->ID_SUCURSAL().trimmed() : QString(); }

}  // namespace

// The form's widgets and state. The widgets are children of the form or of its group boxes, so Qt
// destroys them and the pointers here own nothing.
struct tmpDIVISION_IC::Privado {
    QToolBar* Botones = nullptr;
    QGroupBox* frmINGRESO = nullptr;
    QComboBox* TIPO = nullptr;
    QLineEdit* DOCUMENTO = nullptr;
    QPushButton* Ult_Autorizado = nullptr;
    QPushButton* Procesar = nullptr;
    QGroupBox* frmFILTRO = nullptr;
    ListaRegistros* FAMILIA = nullptr;
    QGroupBox* frmBODEGA = nullptr;
    QComboBox* BODEGA_DESTINO = nullptr;
    QLineEdit* PORCENTAJE = nullptr;
    QPushButton* cmdNewCol = nullptr;
    QGroupBox* DISTRIBUCION = nullptr;
    // Set by the first showEvent. Until then the grid has no columns defined, so closeEvent must
    // not save its widths.
    bool cargada = false;
    // Keeps a second close event from saving position and widths again.
    bool cerrada = false;
    // The destination warehouse of each destination column, from the first.
    std::vector<QString> destinos;
    // What the last generation wrote, told once it is committed.
    QString generados;

    // Derived from the number of destinations, never stored: 8 with none, 10 with two. Its value
    // changes as soon as a warehouse is pushed into destinos, so code that moves the column must
    // take the old number first.
    int Col_Pendiente() const { return Col_Primer_Destino + static_cast<int>(destinos.size()); }
};

// Builds the widgets and connects them, but reads no data: columns, combos and families wait for
// the first showEvent. The destination and grid boxes start disabled, as do Imprimir and Aceptar,
// and Procesar_Click enables them once there are lines to share out.
tmpDIVISION_IC::tmpDIVISION_IC(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("tmpDIVISION_IC"));
    setWindowTitle(QStringLiteral("Generación de traslados entre bodegas desde ingresos con costo"));

    d->Botones = new QToolBar(this);
    d->Botones->setObjectName(QStringLiteral("Botones"));
    d->Botones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Agrega_Boton(d->Botones, QStringLiteral("Imprimir"), QStringLiteral("I&mprimir"), false)
        ->setToolTip(QStringLiteral("Generación de traslados entre bodegas"));
    Agrega_Boton(d->Botones, QStringLiteral("Aceptar"), QStringLiteral("Genera&r"), false);
    Agrega_Boton(d->Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a la pantalla anterior"));
    // The clicked action is turned into its key, so the toolbar and the keyboard handler below
    // both go through Botones_ButtonClick and its check of the enabled state.
    connect(d->Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });

    // The receipt to split.
    d->frmINGRESO = new QGroupBox(QStringLiteral("      Ingreso con costo a distribuir (Origen)"), this);
    d->frmINGRESO->setObjectName(QStringLiteral("frmINGRESO"));
    d->TIPO = new QComboBox(d->frmINGRESO);
    d->TIPO->setObjectName(QStringLiteral("TIPO"));
    d->DOCUMENTO = new QLineEdit(d->frmINGRESO);
    d->DOCUMENTO->setObjectName(QStringLiteral("DOCUMENTO"));
    d->DOCUMENTO->setAlignment(Qt::AlignRight);
    Limita_Largo(d->DOCUMENTO, 10);
    Opciones_Numero numero;
    numero.es_largo = true;
    // An empty box stays empty instead of becoming a zero, which lets Valida_Requerido in
    // Procesar_Click notice that no document was given.
    numero.conserva_vacio = true;
    Configura_Numero(d->DOCUMENTO, numero);
    d->Ult_Autorizado = new QPushButton(QStringLiteral("&Ultimo autorizado"), d->frmINGRESO);
    d->Ult_Autorizado->setObjectName(QStringLiteral("Ult_Autorizado"));
    d->Procesar = new QPushButton(QStringLiteral("&Procesar ingreso"), d->frmINGRESO);
    d->Procesar->setObjectName(QStringLiteral("Procesar"));
    auto* capa_ingreso = new QGridLayout(d->frmINGRESO);
    capa_ingreso->addWidget(Nueva_Etiqueta(d->frmINGRESO, QStringLiteral("lblTIPO"), QStringLiteral("Tipo :"), d->TIPO), 0, 0);
    capa_ingreso->addWidget(d->TIPO, 0, 1, 1, 2);
    capa_ingreso->addWidget(Nueva_Etiqueta(d->frmINGRESO, QStringLiteral("lblDOCUMENTO"), QStringLiteral("Documento :"), d->DOCUMENTO),
                            1, 0);
    capa_ingreso->addWidget(d->DOCUMENTO, 1, 1, 1, 2);
    capa_ingreso->addWidget(d->Ult_Autorizado, 2, 1);
    capa_ingreso->addWidget(d->Procesar, 2, 2);
    connect(d->Ult_Autorizado, &QPushButton::clicked, this, [this] { Ult_Autorizado_Click(); });
    connect(d->Procesar, &QPushButton::clicked, this, [this] { Procesar_Click(); });

    // The families of the receipt to work on.
    d->frmFILTRO = new QGroupBox(QStringLiteral("      Familias a trabajar del ingreso (Filtro)"), this);
    d->frmFILTRO->setObjectName(QStringLiteral("frmFILTRO"));
    d->FAMILIA = new ListaRegistros(d->frmFILTRO);
    d->FAMILIA->setObjectName(QStringLiteral("FAMILIA"));
    d->FAMILIA->setAccessibleName(QStringLiteral("Familias a trabajar del ingreso (Filtro)"));
    (new QVBoxLayout(d->frmFILTRO))->addWidget(d->FAMILIA);

    // The destinations.
    d->frmBODEGA = new QGroupBox(QStringLiteral("      Recepción de mercadería (Destino)"), this);
    d->frmBODEGA->setObjectName(QStringLiteral("frmBODEGA"));
    d->BODEGA_DESTINO = new QComboBox(d->frmBODEGA);
    d->BODEGA_DESTINO->setObjectName(QStringLiteral("BODEGA_DESTINO"));
    d->PORCENTAJE = new QLineEdit(d->frmBODEGA);
    d->PORCENTAJE->setObjectName(QStringLiteral("PORCENTAJE"));
    d->PORCENTAJE->setAlignment(Qt::AlignRight);
    d->PORCENTAJE->setMaximumWidth(Pixeles(700));
    Limita_Largo(d->PORCENTAJE, 3);
    Opciones_Numero porcentaje;
    // Same reason as for the document: a percentage left blank must be told apart from a typed 0,
    // which cmdNewCol_Click accepts.
    porcentaje.conserva_vacio = true;
    Configura_Numero(d->PORCENTAJE, porcentaje);
    d->cmdNewCol = new QPushButton(QStringLiteral("->"), d->frmBODEGA);
    d->cmdNewCol->setObjectName(QStringLiteral("cmdNewCol"));
    d->cmdNewCol->setAccessibleName(QStringLiteral("Agregar bodega destino"));
    auto* capa_bodega = new QHBoxLayout(d->frmBODEGA);
    capa_bodega->addWidget(Nueva_Etiqueta(d->frmBODEGA, QStringLiteral("lblBODEGA_DESTINO"), QStringLiteral("Bodega :"), d->BODEGA_DESTINO));
    capa_bodega->addWidget(d->BODEGA_DESTINO, 1);
    capa_bodega->addWidget(d->PORCENTAJE);
    capa_bodega->addWidget(Nueva_Etiqueta(d->frmBODEGA, QStringLiteral("lblPORCENTAJE"), QStringLiteral("%"), d->PORCENTAJE));
    capa_bodega->addWidget(d->cmdNewCol);
    connect(d->cmdNewCol, &QPushButton::clicked, this, [this] { cmdNewCol_Click(); });
    // Without loaded lines a new column would have no quantities to compute from.
    d->frmBODEGA->setEnabled(false);

    d->DISTRIBUCION = new QGroupBox(QStringLiteral("      Detalle de distribución ( Traslado entre bodegas )"), this);
    d->DISTRIBUCION->setObjectName(QStringLiteral("DISTRIBUCION"));
    DETALLE = new Grid(d->DISTRIBUCION);
    DETALLE->setObjectName(QStringLiteral("DETALLE"));
    DETALLE->setAccessibleName(QStringLiteral("Detalle de distribución"));
    (new QVBoxLayout(d->DISTRIBUCION))->addWidget(DETALLE);
    d->DISTRIBUCION->setEnabled(false);
    // Whatever cell changes, every row's pending amount is computed again; the cell's coordinates
    // are not needed.
    connect(DETALLE, &Grid::Cambio, this, [this](int, int) { Col_Pendiente(); });
    connect(DETALLE, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        // With the lowest bit of shift set the key is left to the grid; otherwise it is cleared
        // before the product is asked for, so the grid does not act on it as well.
        if (tecla == Tecla_Insertar && (shift & 1) == 0) {
            tecla = 0;
            Agrega_Producto();
        }
    });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(d->frmINGRESO);
    arriba->addWidget(d->frmFILTRO, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(d->Botones);
    capa->addLayout(arriba);
    capa->addWidget(d->frmBODEGA);
    capa->addWidget(d->DISTRIBUCION, 1);

    // Keys are seen here before the focused control gets them. The letters repeat the ampersand
    // marks of the captions (I&mprimir is M, Genera&r is R, Cance&lar is L), so a caption whose
    // mark changes needs its letter changed here too.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        const QString letra = Traduce_Tecla_Alt(tecla, shift);
        // The enabled state of the receipt box doubles as the form's phase: enabled while a
        // receipt is being chosen, disabled once its lines are in the grid.
        const bool eligiendo = d->frmINGRESO->isEnabled();
        // Enter does the main step of the current phase: it loads the receipt first and generates
        // the transfers afterwards.
        if (Es_Enter(tecla, shift, this)) {
            if (eligiendo) Procesar_Click();
            else Botones_ButtonClick(QStringLiteral("Aceptar"));
        } else if (Es_Escape(tecla, shift) || letra == QLatin1String("L")) {
            tecla = 0;
            Botones_ButtonClick(QStringLiteral("Cancelar"));
        } else if (letra == QLatin1String("P")) {
            tecla = 0;
            // Needs no test of the phase, since Procesar_Click returns at once when the receipt
            // box is disabled.
            Procesar_Click();
        } else if (letra == QLatin1String("U")) {
            tecla = 0;
            if (eligiendo) Ult_Autorizado_Click();
        } else if (letra == QLatin1String("M")) {
            tecla = 0;
            Botones_ButtonClick(QStringLiteral("Imprimir"));
        } else if (letra == QLatin1String("R")) {
            tecla = 0;
            Botones_ButtonClick(QStringLiteral("Aceptar"));
        }
    });
}

tmpDIVISION_IC::~tmpDIVISION_IC() = default;

// The form is prepared the first time it is shown; later shows, such as after being minimised or
// hidden, must not redefine the grid or clear what the user has chosen.
void tmpDIVISION_IC::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (d->cargada) return;
    // Marked before the work starts, so a show event arriving while the form is being prepared
    // does not start it again.
    d->cargada = true;
    Asigna_Imagenes(d->Botones, 24);
    Asigna_Imagen_Boton(d->Botones, 1, QStringLiteral("CUSTOM10"));
    Modo_Forma = 3;
    DefineGrid();
    Llena_combos();
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, false, true);
}

// Saves the layout once and only if the form was prepared, then lets the base class finish the
// close.
void tmpDIVISION_IC::closeEvent(QCloseEvent* evento)
{
    if (d->cargada && !d->cerrada) {
        d->cerrada = true;
        Guarda_Posicion(this);
        Guarda_Anchos_Grid(DETALLE, Seccion, true);
    }
    QWidget::closeEvent(evento);
}

// Defines the seven fixed columns and "Pendiente" as the eighth. Destination columns are not
// defined here: cmdNewCol_Click makes them from the column that "Pendiente" leaves.
void tmpDIVISION_IC::DefineGrid()
{
    // The count starts again from zero so that these definitions take columns 1 to 8, the numbers
    // the enum relies on.
    Total_Columnas_Grid = 0;
    Define_Columnas_Grid({{"Producto", "8", "L", "", "", false, true},
                          {"Descripcion", "20", "L", "", "", false, true},
                          {"Bodega Llave", "5", "T", "5", "", true, true},
                          {"Ubicacion Llave", "5", "T", "10", "", true, true},
                          {"Producto Llave", "5", "T", "20", "", true, true},
                          {"UM", "3", "T", "5", "", false, true},
                          {"Disponible", "7", "N", "10", "0", false, true}});
    Define_Columna_Grid(QStringLiteral("Pendiente"), QStringLiteral("7"), false, QStringLiteral("N"), true, QStringLiteral("11"),
                        QStringLiteral("0"), false, true, QString(), QString(), false, false, 0, false);
    Configura_Grid(DETALLE, Seccion, false, false, true, true, false, true, true, 0);
    DETALLE->Asigna_MaxRows(0);
    // The columns up to the available quantity stay in view while the destinations, whose number
    // has no limit here, scroll beside them.
    DETALLE->Congela_Columnas(Col_Disponible);
}

// Fills the receipt types, the destination warehouses and the families for the current company.
// Types and warehouses must be active; warehouses tied to the working branch in IN_BODEGA_SUCURSAL
// are left out of the destinations.
void tmpDIVISION_IC::Llena_combos()
{
    const QString empresa = Convierte_Texto_SQL(Empresa());
    // Entries take the form "code: description". Ult_Autorizado_Click searches by that form and
    // Extrae_Codigo is used to get the code back, so the colon is part of the contract.
    auto llena = [](QComboBox* combo, const QString& consulta) {
        combo->clear();
        for (const QStringList& fila : Lee_Filas(consulta))
            if (fila.size() >= 2) combo->addItem(fila[0].trimmed() + QStringLiteral(": ") + fila[1].trimmed());
        // Nothing is chosen beforehand: the user has to pick, and Valida_Requerido catches it when
        // he does not.
        combo->setCurrentIndex(-1);
    };
    llena(d->TIPO, QStringLiteral("Select CODIGO_TIPO_INGRESO\n     , DESCRIPCION_TIPO_INGRESO\n  From IN_TIPO_INGRESO\n"
                                  " Where CODIGO_EMPRESA      = ")
                       + empresa + QStringLiteral("\n   And ESTADO_TIPO_INGRESO = 'A'"));
    llena(d->BODEGA_DESTINO,
          QStringLiteral("Select CODIGO_BODEGA\n     , DESCRIPCION_BODEGA\n  From IN_BODEGA\n Where CODIGO_EMPRESA  = ") + empresa
              + QStringLiteral("\n   And ESTADO_BODEGA   = 'A'\n   And CODIGO_BODEGA Not in (Select CODIGO_BODEGA From IN_BODEGA_SUCURSAL\n"
                               "                              Where CODIGO_EMPRESA  = ")
              + empresa + QStringLiteral("\n                                And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal())
              + QStringLiteral(")"));
    Llena_Lista_Marcable(d->FAMILIA, {{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 3000}},
                         QStringLiteral("Select CODIGO_FAMILIA\n     , DESCRIPCION_FAMILIA\n  From IN_FAMILIA\n Where CODIGO_EMPRESA = ") + empresa);
}

// Does one of two jobs. With "X" it removes the unticked families from the list and returns an
// empty string; with anything else it returns the ticked codes as SQL literals joined by commas,
// ready for an In( ) condition. With nothing ticked the result is empty, and the caller must stop
// there because an empty In( ) is not valid SQL.
QString tmpDIVISION_IC::Con_Familia(const QString& Proteje)
{
    if (Proteje == QLatin1String("X")) {
        d->FAMILIA->Quita_No_Marcadas();
        // The list counts its items from 1, and asking for the first one makes sense only if some
        // are left.
        if (d->FAMILIA->Total_Filas() > 0) d->FAMILIA->scrollToItem(d->FAMILIA->Item(1));
        return {};
    }
    QStringList codigos;
    for (int i = 1; i <= d->FAMILIA->Total_Filas(); ++i) {
        const ItemLista* item = d->FAMILIA->Item(i);
        if (item->checkState(0) == Qt::Checked) codigos << Convierte_Texto_SQL(item->text(0).trimmed());
    }
    return codigos.join(QLatin1Char(','));
}

// Finds the branch's most recently authorised receipt, puts it in the boxes and processes it as if
// it had been typed. The families must already be ticked: if not, Procesar_Click complains and the
// receipt stays filled in for another try.
void tmpDIVISION_IC::Ult_Autorizado_Click()
{
    if (!d->frmINGRESO->isEnabled()) return;
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select CODIGO_TIPO_INGRESO, NUMERO_INGRESO\n  From IN_INGRESO_ENC\n Where CODIGO_EMPRESA  = ")
        + Convierte_Texto_SQL(Empresa()) + QStringLiteral("\n   And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal())
        + QStringLiteral("\n   And FECHA_AUTORIZO Is Not Null\n Order by FECHA_AUTORIZO Desc"));
    // The rows come newest first, so just the first one is used.
    if (filas.isEmpty() || filas.first().size() < 2) {
        Muestra_Error(QStringLiteral("Para la sucursal de trabajo, no se encontro ningún ingreso autorizado"));
        return;
    }
    // The colon closes the code as in the combo's entries: "1:" does not match the start of "10:
    // ...", while "1" alone would.
    Selecciona_Combo(d->TIPO, filas.first()[0].trimmed() + QLatin1Char(':'), true);
    d->DOCUMENTO->setText(filas.first()[1].trimmed());
    Procesar_Click();
}

// Loads the lines of the receipt into the grid and moves the form to its second phase. Checks run
// from cheap to costly: required boxes, ticked families, the receipt's existence and
// authorisation, then its lines. A failed check returns before any control is enabled or locked,
// so the user can correct the choice and try again.
void tmpDIVISION_IC::Procesar_Click()
{
    if (!d->frmINGRESO->isEnabled()) return;
    QString mensaje;
    if (Valida_Requerido(d->TIPO, nullptr, 0, false, mensaje, false)) return;
    if (Valida_Requerido(d->DOCUMENTO, nullptr, 0, false, mensaje, false)) return;
    // Taken before the unticked families are removed further down; the query needs the list as the
    // user left it.
    const QString familias = Con_Familia(QString());
    if (familias.isEmpty()) {
        Muestra_Error(QStringLiteral("No ha especificado familias a trabajar, NO PODRA DEFINIR DISTRIBUCION HASTA QUE SELECCIONE QUE "
                                     "FAMILIAS UTILIZARA."));
        d->FAMILIA->setFocus();
        return;
    }
    const QString numero = Convierte_Numero_SQL(d->DOCUMENTO->text().trimmed());
    // The conditions that identify the receipt, shared by the check of the header and the query of
    // the lines. The company is kept out because each query writes it in its own place.
    const QString llave = QStringLiteral("\n   And CODIGO_SUCURSAL     = ") + Convierte_Texto_SQL(Sucursal())
        + QStringLiteral("\n   And CODIGO_TIPO_INGRESO = ") + Convierte_Texto_SQL(Extrae_Codigo(d->TIPO).trimmed())
        + QStringLiteral("\n   And NUMERO_INGRESO      = ") + numero;
    if (!Existen_Registros(QStringLiteral("Select 1\n  From IN_INGRESO_ENC\n Where CODIGO_EMPRESA      = ")
                           + Convierte_Texto_SQL(Empresa()) + llave + QStringLiteral("\n   And FECHA_AUTORIZO Is Not Null"))) {
        Muestra_Error(QStringLiteral("El ingreso que ha especificado NO EXISTE o NO ESTA AUTORIZADO, solo puede utilizar ingresos "
                                     "autorizados."));
        return;
    }
    QString lineas = llave;
    // The lines query joins IN_PRODUCTO, so each condition gets the alias of the detail table: "
    // And NUMERO_INGRESO" becomes "   And I.NUMERO_INGRESO". The search includes the three leading
    // spaces, so the spacing in llave must stay as it is.
    lineas.replace(QStringLiteral("   And "), QStringLiteral("   And I."));
    // Quantities are whole numbers in the grid: the decimals of a received quantity are cut.
    const QList<QStringList> filas = Lee_Filas(
        QStringLiteral("Select I.CODIGO_PRODUCTO\n     , P.DESCRIPCION_PRODUCTO\n     , I.CODIGO_BODEGA\n     , I.CODIGO_UBICA\n"
                       "     , I.CODIGO_PRODUCTO\n     , I.CODIGO_UM\n"
                       "     , trunc(I.CANTIDAD_PRODUCTO_UM + I.CANTIDAD_BONIFICADA_UM)::bigint\n"
                       "  From IN_INGRESO_DET I\n     , IN_PRODUCTO    P\n Where I.CODIGO_EMPRESA      = P.CODIGO_EMPRESA\n"
                       "   And I.CODIGO_PRODUCTO     = P.CODIGO_PRODUCTO\n   And I.CODIGO_EMPRESA      = ")
        + Convierte_Texto_SQL(Empresa()) + lineas + QStringLiteral("\n   And P.CODIGO_FAMILIA    In(") + familias
        + QStringLiteral(")\n Order By I.CODIGO_BODEGA, I.CODIGO_UBICA, I.CODIGO_PRODUCTO, I.CODIGO_UM"));
    if (filas.isEmpty()) {
        Muestra_Aviso(QStringLiteral("No se encontró productos relacionados, verifique el documento y las familias utilizadas."));
        return;
    }
    {
        Cursor_Espera espera;
        // The rows must exist before their cells are written. Row 0 holds the titles, which is why
        // record f goes to row f + 1 and field c to column c + 1.
        DETALLE->Asigna_MaxRows(static_cast<int>(filas.size()));
        for (int f = 0; f < filas.size(); ++f)
            for (int c = 0; c < 7 && c < filas[f].size(); ++c) DETALLE->Asigna_Texto(c + 1, f + 1, filas[f][c].trimmed());
    }
    // With no destinations yet, this copies each available quantity into "Pendiente".
    Col_Pendiente();
    // Done only after the load succeeded: the list now shows just the families in use, and they
    // could not be ticked back once removed.
    Con_Familia(QStringLiteral("X"));
    d->frmBODEGA->setEnabled(true);
    d->DISTRIBUCION->setEnabled(true);
    Boton_Barra(d->Botones, QStringLiteral("Imprimir"))->setEnabled(true);
    Boton_Barra(d->Botones, QStringLiteral("Aceptar"))->setEnabled(true);
    // From here on a second Procesar or Ult_Autorizado returns at once. Nothing in this class
    // enables the box again, so another receipt needs the form opened anew; otherwise its lines
    // would mix with the destinations already defined.
    d->frmINGRESO->setEnabled(false);
    d->FAMILIA->setEnabled(false);
}

// Adds a destination column, or recomputes the one the warehouse already has, giving every row its
// percentage of the available quantity. Percentages of different columns are not added up: 60% and
// 50% of 10 units give 6 and 5, and "Pendiente" shows -1.
void tmpDIVISION_IC::cmdNewCol_Click()
{
    QString mensaje;
    if (Valida_Requerido(d->BODEGA_DESTINO, nullptr, 0, false, mensaje, false)) return;
    if (Valida_Requerido(d->PORCENTAJE, nullptr, 0, false, mensaje, false)) return;
    const int porcentaje = d->PORCENTAJE->text().trimmed().toInt();
    if (porcentaje > 100 || porcentaje < 0) {
        d->PORCENTAJE->setFocus();
        return;
    }
    const QString bodega = Extrae_Codigo(d->BODEGA_DESTINO).trimmed();
    // 0 stands for "not found", which works because real columns start at 1.
    int col = 0;
    for (size_t i = 0; i < d->destinos.size(); ++i)
        if (d->destinos[i] == bodega) col = Col_Primer_Destino + static_cast<int>(i);
    if (col != 0) {
        if (Muestra_Confirmacion(QStringLiteral("La bodega que desea agregar ya existe, desea reemplazar la columna actual? (LAS "
                                                "CANTIDADES SERAN CALCULADAS NUEVAMENTE)"),
                                 false)
            != Boton_Si)
            return;
    } else {
        // The new column takes the place of "Pendiente", which moves one column to the right.
        col = d->Col_Pendiente();
        d->destinos.push_back(bodega);
        DETALLE->Asigna_MaxCols(col + 1);
        // Copied before column col is turned into a destination; afterwards the format of
        // "Pendiente" would be lost.
        const Formato_Celda pendiente = DETALLE->Formato_Columna(col);
        DETALLE->Cambia_Formato(Bloque::Columna(col + 1), [&pendiente](Formato_Celda& f) { f = pendiente; });
        DETALLE->Asigna_Texto(col + 1, 0, QStringLiteral("Pendiente"));
        DETALLE->Asigna_Ancho_Columna(col + 1, DETALLE->Ancho_Columna(col));
        DETALLE->Cambia_Formato(Bloque::Columna(col), [](Formato_Celda& f) {
            f.tipo = Celda_Numero;
            // Unlike the fixed columns, a destination can be edited by hand; the change signal
            // then brings "Pendiente" up to date.
            f.bloqueada = false;
            f.decimales = 0;
            f.digitos = 10;
            f.minimo = QStringLiteral("0");
            // The largest 32-bit signed integer, the same ceiling Agrega_Producto puts on a typed
            // quantity.
            f.maximo = QStringLiteral("2147483647");
            // The column held the blue and red figures of "Pendiente"; an invalid colour leaves
            // destination quantities with none of their own.
            f.color_texto = QColor();
        });
    }
    DETALLE->Asigna_Ancho_Columna(col, 12);
    // Agrega_Producto reads the percentage back from this title, the only place where it is kept.
    // The " - " before the number and the single sign after it must not change without changing
    // that reading.
    DETALLE->Asigna_Texto(col, 0, QStringLiteral("Bod: ") + bodega.leftJustified(5, QLatin1Char(' ')) + QStringLiteral(" - ")
                                      + QString::number(porcentaje) + QLatin1Char('%'));
    // In a replaced column this also overwrites quantities corrected by hand, which is what the
    // confirmation warns about.
    for (int f = 1; f <= DETALLE->MaxRows(); ++f)
        DETALLE->Asigna_Texto(col, f, QString::number(Reparto(Entero(DETALLE->Celda_Texto(Col_Disponible, f)), porcentaje)));
    Col_Pendiente();
}

// Writes, for each row, the available quantity less the sum of its destinations. With 10 available
// and 33% sent to each of two warehouses, 10 - 3 - 3 leaves 4, in blue. Red marks a row that gives
// out more than it has, and a row shared out exactly takes the normal text colour.
void tmpDIVISION_IC::Col_Pendiente()
{
    const int col = d->Col_Pendiente();
    const QColor neutro = QApplication::palette().color(QPalette::ButtonText);
    for (int f = 1; f <= DETALLE->MaxRows(); ++f) {
        qint64 pendiente = Entero(DETALLE->Celda_Texto(Col_Disponible, f));
        for (int c = Col_Primer_Destino; c < col; ++c) pendiente -= Entero(DETALLE->Celda_Texto(c, f));
        DETALLE->Asigna_Texto(col, f, QString::number(pendiente));
        DETALLE->Asigna_Color_Texto(Bloque::Celda(col, f), pendiente > 0 ? QColor(Qt::blue) : pendiente < 0 ? QColor(Qt::red) : neutro);
    }
}

// Adds to the distribution a product that the receipt did not bring, with a quantity typed by the
// user, and shares it out with the percentages already in the titles. It asks for the code first
// and touches the grid only after the product is known to exist and not to be repeated.
void tmpDIVISION_IC::Agrega_Producto()
{
    // The new line takes its origin warehouse and location from row 1, whichever row is active,
    // because a transfer line cannot be written without them.
    const QString bodega = DETALLE->MaxRows() > 0 ? DETALLE->Celda_Texto(Col_Bodega, 1).trimmed() : QString();
    const QString ubica = DETALLE->MaxRows() > 0 ? DETALLE->Celda_Texto(Col_Ubicacion, 1).trimmed() : QString();
    if (bodega.isEmpty() || ubica.isEmpty()) {
        Muestra_Error(QStringLiteral("Seleccione un detalle que tenga información."));
        DETALLE->setFocus();
        return;
    }
    // Cancelling and accepting an empty box are treated alike: both leave without adding anything.
    const QString producto = Pide_Texto(this, QStringLiteral("Ingrese el código del producto a ingresar:")).value_or(QString()).trimmed();
    if (producto.isEmpty()) return;
    // Compares the code with every row, whatever its warehouse or unit, so a product appears
    // through this path only if the grid lacks it altogether.
    for (int f = 1; f <= DETALLE->MaxRows(); ++f)
        if (DETALLE->Celda_Texto(Col_Producto, f).trimmed() == producto) {
            Muestra_Error(QStringLiteral("El producto que desea distribuir, ya existe en los detalles. IMPOSIBLE AGREGAR ESTE PRODUCTO"));
            DETALLE->setFocus();
            return;
        }
    const QString empresa = Convierte_Texto_SQL(Empresa());
    const QList<QStringList> descripcion =
        Lee_Filas(QStringLiteral("Select DESCRIPCION_PRODUCTO\n  From IN_PRODUCTO\n Where CODIGO_EMPRESA  = ") + empresa
                  + QStringLiteral("\n   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto));
    if (descripcion.isEmpty()) {
        Muestra_Error(QStringLiteral("El código de producto NO EXISTE."));
        DETALLE->setFocus();
        return;
    }
    // Never less than 1, since row 0 is the titles.
    const int fila = std::max(1, DETALLE->ActiveRow());
    DETALLE->Asigna_MaxRows(DETALLE->MaxRows() + 1);
    DETALLE->Asigna_Row(fila);
    DETALLE->Action(7);
    DETALLE->Asigna_Texto(Col_Producto, fila, producto);
    // The key column gets the code too; it is the one Genera_traslado sends.
    DETALLE->Asigna_Texto(Col_Producto_Llave, fila, producto);
    DETALLE->Asigna_Texto(Col_Descripcion, fila, descripcion.first().value(0).trimmed());
    DETALLE->Asigna_Texto(Col_Bodega, fila, bodega);
    DETALLE->Asigna_Texto(Col_Ubicacion, fila, ubica);
    DETALLE->Asigna_Texto(Col_UM, fila,
                          Obtiene_Valor(QStringLiteral("Select CODIGO_UM\n  From IN_PRODUCTO_UM\n Where CODIGO_EMPRESA  = ") + empresa
                                        + QStringLiteral("\n   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto))
                              .trimmed());
    qint64 cantidad = 0;
    // Repeats until the answer lies between 1 and 2147483647; a cancelled box counts as 0 and asks
    // again. The row is already in the grid by now, so leaving the loop without a quantity would
    // leave a line with nothing available.
    while (cantidad <= 0) {
        const std::optional<QString> respuesta = Pide_Texto(this, QStringLiteral("Ingrese la cantidad de producto a distribuir"));
        cantidad = respuesta ? Entero(*respuesta) : 0;
        if (cantidad <= 0 || cantidad > 2147483647) {
            cantidad = 0;
            Muestra_Error(QStringLiteral("Defina corectamente la cantidad a distribuir"));
        }
    }
    DETALLE->Asigna_Texto(Col_Disponible, fila, QString::number(cantidad));
    for (size_t i = 0; i < d->destinos.size(); ++i) {
        const int col = Col_Primer_Destino + static_cast<int>(i);
        const QString titulo = DETALLE->Celda_Texto(col, 0);
        // Takes what follows the first " - " and drops the percent sign: "Bod: ALM   - 33%" gives
        // "33%", then 33.
        const int porcentaje = titulo.mid(titulo.indexOf(QStringLiteral(" - ")) + 3).chopped(1).toInt();
        DETALLE->Asigna_Texto(col, fila, QString::number(Reparto(cantidad, porcentaje)));
    }
    Col_Pendiente();
    DETALLE->setFocus();
}

// Writes the transfers: one header for each pair of destination and origin warehouse that has
// something to send, and one detail line for each positive cell. It must run inside the caller's
// transaction, because it returns false at the first failure with earlier headers and lines
// possibly written. The caller confirms only on true. The numbers given are left in d->generados.
bool tmpDIVISION_IC::Genera_traslado()
{
    // Emptied first, so a failed run cannot leave the message of an earlier one.
    d->generados.clear();
    if (d->destinos.empty()) {
        Muestra_Error(QStringLiteral("Se detectó que no ha definido las bodegas destino para los traslados"));
        return false;
    }
    const QString empresa = Convierte_Texto_SQL(Empresa());
    // Only companies that keep accounting information send an accounting date in the header.
    const bool contable =
        Obtiene_Valor(QStringLiteral("Select INFORMACION_CONTABLE from IN_PARAMETRO where CODIGO_EMPRESA = ") + empresa).trimmed()
        == QLatin1String("S");
    // The numbers given, per origin warehouse in the order they first gave one.
    QList<QPair<QString, QStringList>> numeros;
    for (size_t i = 0; i < d->destinos.size(); ++i) {
        const int col = Col_Primer_Destino + static_cast<int>(i);
        const QString destino = d->destinos[i];
        QString ubica_destino;
        // A flag instead of testing ubica_destino for empty: a warehouse with no active location
        // gives an empty answer, and the query would then be repeated on every row.
        bool ubica_leida = false;
        // A receipt's lines may lie in several warehouses: each origin gets its own transfer.
        QMap<QString, QString> traslados;
        for (int f = 1; f <= DETALLE->MaxRows(); ++f) {
            const QString cantidad = DETALLE->Celda_Texto(col, f).trimmed();
            // Skipped before anything is looked up, so an origin with nothing to send uses up no
            // transfer number and gets no empty header.
            if (Entero(cantidad) <= 0) continue;
            const QString origen = DETALLE->Celda_Texto(Col_Bodega, f).trimmed();
            if (!ubica_leida) {
                ubica_leida = true;
                // The first active location by code receives all the goods for this destination.
                // If there is none, the detail line carries Null.
                ubica_destino = Obtiene_Valor(QStringLiteral("Select CODIGO_UBICA\n  From IN_UBICACION\n Where CODIGO_EMPRESA = ") + empresa
                                              + QStringLiteral("\n   And CODIGO_BODEGA  = ") + Convierte_Texto_SQL(destino)
                                              + QStringLiteral("\n   And ESTADO_UBICA   = 'A'\n Order By CODIGO_UBICA"))
                                    .trimmed();
            }
            // The first positive line of an origin creates its header; later lines reuse the
            // number. As the map starts empty for each destination, two destinations fed from two
            // origins make up to four transfers.
            if (!traslados.contains(origen)) {
                const QString numero = Obtiene_Valor(QStringLiteral("SELECT * FROM IN_Correlativo_TRAS(p_codigo_empresa => ") + empresa
                                                     + QStringLiteral(", p_codigo_bodega => ") + Convierte_Texto_SQL(origen)
                                                     + QStringLiteral(", p_resultado => 'S')"))
                                           .trimmed();
                // Without a number there is no key for header or lines, so the whole generation
                // stops, not just this warehouse.
                if (numero.isEmpty()) {
                    Muestra_Error(QStringLiteral("No se puede determinar el correlativo para la bodega: ") + origen
                                  + QStringLiteral(", defina los correlativos e intenten nuevamente (NINGUNA INFORMACION FUE GRABADA)"));
                    return false;
                }
                QString encabezado = QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(p_modo_abc => 1, p_codigo_empresa => ") + empresa
                    + QStringLiteral(", p_codigo_bodega => ") + Convierte_Texto_SQL(origen) + QStringLiteral(", p_numero_traslado => ")
                    + Convierte_Numero_SQL(numero) + QStringLiteral(", p_bodega_destino => ") + Convierte_Texto_SQL(destino)
                    + QStringLiteral(", p_fecha_traslado => current_date, p_valor_motivo => Null, p_obs_cancelacion => Null");
                if (contable) encabezado += QStringLiteral(", p_fecha_contabilidad => current_date");
                if (!Ejecuta_SQL(encabezado + QLatin1Char(')'))) {
                    Muestra_Error(QStringLiteral("No se puede genera el encabezado del traslado entre bodega, VERIFIQUE LOS MENSAJES E "
                                                 "INTENTE NUEVAMENTE (NINGUNA INFORMACION FUE GRABADA)"));
                    return false;
                }
                // Recorded only after the header was accepted, so the detail lines below refer to
                // one that exists.
                traslados.insert(origen, numero);
                // Groups the numbers by origin across destinations, so the final message has one
                // line per origin, such as 901 and 902 together for PRI. A list is used instead of
                // a map to keep the order of first appearance.
                auto it = std::find_if(numeros.begin(), numeros.end(), [&origen](const auto& p) { return p.first == origen; });
                if (it == numeros.end()) numeros.append({origen, {numero}});
                else it->second << numero;
            }
            // Goes through Entero again so that "1,200" in the cell reaches the database as 1200.
            const QString literal = Convierte_Numero_SQL(QString::number(Entero(cantidad)));
            if (!Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET(p_codigo_empresa => ") + empresa
                             + QStringLiteral(", p_codigo_bodega => ") + Convierte_Texto_SQL(origen)
                             + QStringLiteral(", p_numero_traslado => ") + Convierte_Numero_SQL(traslados.value(origen))
                             + QStringLiteral(", p_codigo_ubica => ") + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Ubicacion, f).trimmed())
                             + QStringLiteral(", p_codigo_producto => ")
                             + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_Producto_Llave, f).trimmed())
                             + QStringLiteral(", p_codigo_um => ") + Convierte_Texto_SQL(DETALLE->Celda_Texto(Col_UM, f).trimmed())
                             + QStringLiteral(", p_cantidad_traslado_um => ") + literal + QStringLiteral(", p_ubica_destino => ")
                             + (ubica_destino.isEmpty() ? QStringLiteral("Null") : Convierte_Texto_SQL(ubica_destino))
                             + QLatin1Char(')'))) {
                Muestra_Error(QStringLiteral("No se puede genera el detalle del traslado entre bodega, VERIFIQUE LOS MENSAJES E INTENTE "
                                             "NUEVAMENTE (NINGUNA INFORMACION FUE GRABADA)"));
                return false;
            }
        }
    }
    QStringList avisos;
    for (const auto& [origen, lista] : numeros)
        avisos << QStringLiteral("Para la bodega: ") + origen + QStringLiteral(", se generó los siguientes documentos: ")
                      + lista.join(QStringLiteral(", "));
    d->generados = avisos.join(QLatin1Char('\n'));
    return true;
}

// Single entry for toolbar and keyboard. Cancelar closes, Imprimir prints the grid as it stands,
// and Aceptar checks the distribution, asks for confirmation and generates the transfers.
void tmpDIVISION_IC::Botones_ButtonClick(const QString& clave)
{
    QAction* boton = Boton_Barra(d->Botones, clave);
    // A shortcut does not look at the button by itself; this test keeps Alt+R or Enter from
    // generating while Aceptar is disabled.
    if (!boton || !boton->isEnabled()) return;
    if (clave == QLatin1String("Cancelar")) {
        Cierra_Forma(this);
        return;
    }
    if (clave == QLatin1String("Imprimir")) {
        if (DETALLE->MaxRows() == 0) return;
        const QString empresa = Convierte_Texto_SQL(Empresa());
        QFont grande(QStringLiteral("Tahoma"), 16, QFont::Bold);
        QFont mediana(QStringLiteral("Tahoma"), 12);
        QFont normal(QStringLiteral("Tahoma"), 10);
        // Each line gives a left text with its font and a right text with its font: company and
        // date, receipt and user, and the page number over the total.
        const QList<Linea_Encabezado> encabezado{
            {Obtiene_Valor(QStringLiteral("Select NOMBRE_EMPRESA from GN_EMPRESA where CODIGO_EMPRESA = ") + empresa).trimmed(), grande,
             Obtiene_Valor(QStringLiteral("Select to_char(current_date, 'DD/MM/YYYY')")), normal},
            {QStringLiteral("Generación de traslados entre bodegas desde INGRESO: ") + Extrae_Codigo(d->TIPO).trimmed()
                 + QStringLiteral(" - ") + d->DOCUMENTO->text(),
             mediana, Obtiene_Valor(QStringLiteral("Select rpad(session_user, 15)")), normal},
            {QString(), normal, QStringLiteral("Pág. %p/%n"), normal}};
        Imprime_Grid(DETALLE, encabezado, windowTitle());
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    // Closes the cell still being edited, so that a quantity just typed takes part in the checks
    // and in the transfers.
    DETALLE->Termina_Edicion();
    if (d->destinos.empty()) {
        Muestra_Error(QStringLiteral("Se detectó que no ha definido las bodegas destino para los traslados"));
        return;
    }
    // A distribution that sends nothing would write nothing, yet look like a success.
    bool algo = false;
    // Looks for one positive quantity in the destination columns and stops both loops at the
    // first.
    for (int c = Col_Primer_Destino; !algo && c < d->Col_Pendiente(); ++c)
        for (int f = 1; !algo && f <= DETALLE->MaxRows(); ++f) algo = Entero(DETALLE->Celda_Texto(c, f)) > 0;
    if (!algo) {
        Muestra_Error(QStringLiteral("Se detectó que la distribución no tiene cantidades a trasladar, NINGUN TRASLADO FUE GENERADO"));
        return;
    }
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de genera los traslados entre bodegas utilizando esta distribución???"), false)
        != Boton_Si)
        return;
    // Any row that is not exactly shared out, short or over, calls for a second confirmation. It
    // is asked once, at the first such row.
    for (int f = 1; f <= DETALLE->MaxRows(); ++f)
        if (Entero(DETALLE->Celda_Texto(d->Col_Pendiente(), f)) != 0) {
            if (Muestra_Confirmacion(QStringLiteral("Se detectó que no existe una distribución completa, ESTA SEGURO DE GENERAR TRASLADOS "
                                                    "CON ESTA INFORMACION?"),
                                     false)
                != Boton_Si)
                return;
            break;
        }
    Cursor_Espera espera;
    bool hecho = false;
    {
        // Opened after all the questions, so no transaction waits on the user. The commit is tried
        // only if every transfer was written, and the block ends before any result is shown.
        Transaccion transaccion;
        if (!transaccion.Abierta()) return;
        hecho = Genera_traslado() && transaccion.Confirma();
    }
    // Told only once the transfers are committed: a failed commit has written nothing.
    if (!hecho) return;
    // The same distribution must not be generated twice, so the button goes off and destinations
    // and cells are locked. Imprimir stays enabled to print what was sent.
    boton->setEnabled(false);
    d->frmBODEGA->setEnabled(false);
    DETALLE->Bloquea(Bloque::Todo(), true);
    Muestra_Aviso(d->generados);
}
