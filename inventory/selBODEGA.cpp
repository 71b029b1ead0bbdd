/*
 * Maintains the warehouse catalogue: the record itself, the branches that manage it, its locations
 * and its movement counters, each on its own tab. Choosing a record fills the fields through the
 * base class and then reads the three grids by the code in the key field. Saving validates first,
 * then writes the record and its dependent rows in a fixed order that stops at the first failure.
 * Modo_Forma steers this: 1 adds, 2 deletes and 4 only browses. The counters read at display time
 * are remembered so that a save can tell the user's changes from stale values.
 */
#include "inventory/selBODEGA.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Pestanas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "labels/Etiquetas.h"
#include "masters/UbicacionesBodega.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>

namespace {

const QString Nota_Bodega = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");
const QString Formato_Etiqueta = QStringLiteral("Datamax.txt");

}  // namespace

// Holds the form's widgets and the counter values last read, together with the SQL pieces that
// identify the current warehouse.
struct selBODEGA::Privado {
    QTabWidget* Bodega = nullptr;
    QLineEdit* CODIGO_BODEGA = nullptr;
    QPlainTextEdit* DESCRIPCION_BODEGA = nullptr;
    QLineEdit* ULTIMO_TRASLADO = nullptr;
    QComboBox* ESTADO_BODEGA = nullptr;
    QComboBox* BODEGA_PARA_FACTURAR = nullptr;
    Grid* SUCURSAL = nullptr;
    UbicacionesBodega* ubicaciones = nullptr;
    Grid* UBICACION = nullptr;
    Grid* CORRELATIVO = nullptr;
    QLabel* lblNota = nullptr;
    // What the warehouse's counters read when it was shown: only what the user changed is written,
    // since documents may have been numbered since.
    QString traslado_leido;
    // Keyed by movement type code, with the counter as text; a type without a counter is held as
    // an empty text. The comparison at the save is also textual, so 7 retyped as 007 counts as a
    // change.
    std::map<QString, QString> correlativos_leidos;

    QString Literal_Bodega() const { return Convierte_Texto_SQL(CODIGO_BODEGA->text().trimmed()); }
    // Starts with a space so that it can follow a From clause directly. It reads the key field at
    // the moment of the call, so that field must already hold the warehouse meant; reading and
    // deleting the branches both rely on it.
    QString Condicion() const
    {
        return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral("   And CODIGO_BODEGA  = ")
            + Literal_Bodega();
    }
};

selBODEGA::selBODEGA(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selBODEGA"), QStringLiteral("Bodegas"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(12400), Pixeles(8100));
    Mantenimiento->setGeometry(Pixeles(5310), Pixeles(900), Pixeles(7000), Pixeles(7000));
    // The label buttons open no key of their own.
    Agrega_Opcion(QStringLiteral("Bodegas"), QStringLiteral("Bodegas"), QString());
    Agrega_Opcion(QStringLiteral("Ubicacion"), QStringLiteral("Ubicación"), QString());

    d->Bodega = new QTabWidget(Mantenimiento);
    d->Bodega->setObjectName(QStringLiteral("Bodega"));
    // Lets eventFilter see the keys pressed on the tab bar before the bar handles them.
    d->Bodega->tabBar()->installEventFilter(this);
    Agrega_Detalle(d->Bodega, true);

    QVBoxLayout* general = Nueva_Pagina(d->Bodega, QStringLiteral("General"));
    // The fields added from here until Campos_En(nullptr) belong on this page; a new field of the
    // record has to be added between the two calls.
    Campos_En(general);
    d->CODIGO_BODEGA = Agrega_Clave(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Código :"), 5);
    Teclea_Mayusculas(d->CODIGO_BODEGA, true);
    d->DESCRIPCION_BODEGA = Agrega_Multilinea(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Descripción :"), 80, true);
    QPlainTextEdit* direccion = Agrega_Multilinea(QStringLiteral("DIRECCION_BODEGA"), QStringLiteral("Dirección :"), 80, false);
    Agrega_Texto(QStringLiteral("TELEFONO_BODEGA"), QStringLiteral("Teléfono(s) :"), 30, false);
    Agrega_Texto(QStringLiteral("RESPONSABLE_BODEGA"), QStringLiteral("Responsable :"), 80, false);
    {
        Opciones_Numero entero;
        entero.es_largo = true;
        d->ULTIMO_TRASLADO =
            Agrega_Numero(QStringLiteral("ULTIMO_TRASLADO"), QStringLiteral("Último traslado productos :"), 10, entero, true);
    }
    Agrega_Texto(QStringLiteral("CODIGO_BARRAS"), QStringLiteral("Código de barras :"), 30, false);
    d->ESTADO_BODEGA = Agrega_Estado(QStringLiteral("ESTADO_BODEGA"), QStringLiteral("Estado :"));
    d->BODEGA_PARA_FACTURAR =
        Agrega_Combo(QStringLiteral("BODEGA_PARA_FACTURAR"), QStringLiteral("Uso de mercadería :"), {}, true);
    Campos_En(nullptr);
    general->addStretch();
    Agrega_Tip(QStringLiteral("CODIGO_BARRAS"),
               QStringLiteral("Se utilizará para identificar fácilmente la bodega en las tomas físicas"));
    // Both boxes can hold several lines, so their Enter key has to be caught in eventFilter.
    for (QPlainTextEdit* caja : {d->DESCRIPCION_BODEGA, direccion}) caja->installEventFilter(this);

    d->SUCURSAL = Nueva_Pagina_Grid(d->Bodega, QStringLiteral("Sucursales"), QStringLiteral("frmSUCURSAL"),
                                    QStringLiteral("     Sucursales que administran mercadería de la bodega"),
                                    QStringLiteral("SUCURSAL"));
    d->ubicaciones = new UbicacionesBodega(this, d->Bodega, QStringLiteral("     Ubicaciones dentro de bodega"),
                                           QStringLiteral("IN_UBICACION"), d->CODIGO_BODEGA, {QStringLiteral("ESTADO_UBICA")});
    // A second pointer to the helper's own grid, so that locking, clearing and focus can treat it
    // like the other two.
    d->UBICACION = d->ubicaciones->UBICACION;
    d->CORRELATIVO = Nueva_Pagina_Grid(d->Bodega, QStringLiteral("Correlativos"), QStringLiteral("frmCORR"),
                                       QStringLiteral("     Correlativos para movimientos de inventario"),
                                       QStringLiteral("CORRELATIVO"));
    d->lblNota = Agrega_Nota(Nota_Bodega);
    d->lblNota->hide();
    // Connected only now: a tab widget emits currentChanged when its first page is added, and
    // Bodega_Click would then use a note and grids that did not exist yet.
    connect(d->Bodega, &QTabWidget::currentChanged, this, [this] { Bodega_Click(); });

    connect(d->SUCURSAL, &Grid::Recibe_Foco, this, [this] { Activa_Celda(d->SUCURSAL, 1, 1); });
    connect(d->SUCURSAL, &Grid::Avanza_Fin, this, [this] { Mueve_Ultima_Fila(d->SUCURSAL, 1, true); });
    // The branches are rewritten whole at the save: a row simply goes.
    connect(d->SUCURSAL, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) {
        // Rows cannot be removed while the form is deleting a warehouse. When the last row goes an
        // empty one takes its place, so there is still a line to choose a branch in.
        if (Modo_Forma != 2 && Quita_Linea_Grid(d->SUCURSAL, tecla, shift, [] { return true; }) && d->SUCURSAL->MaxRows() == 0)
            d->SUCURSAL->Asigna_MaxRows(1);
    });
}

// Defined here because the unique_ptr needs the complete Privado to delete it.
selBODEGA::~selBODEGA() = default;

// ---------------------------------------------------------------------------------------------
// Set-up

void selBODEGA::Datos_seleccion()
{
    // Graba passes this same name to Ejecuta_ABC, so it decides both the table listed and the
    // table written.
    Tabla_Forma = QStringLiteral("IN_BODEGA");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Código"), 675, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Descripción"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DIRECCION_BODEGA"), QStringLiteral("Dirección"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("TELEFONO_BODEGA"), QStringLiteral("Teléfono"), 1455, 0, c, 30, 0);
    Define_Columna(QStringLiteral("RESPONSABLE_BODEGA"), QStringLiteral("Responsable"), 1455, 0, c, 80, 0);
    Define_Columna(QStringLiteral("ULTIMO_TRASLADO"), QStringLiteral("Último traslado"), 1215, 1, c, 10, 0);
    Define_Columna(QStringLiteral("Rtrim(CODIGO_BARRAS)"), QStringLiteral("Código barras"), 1455, 0, c, 30, 0);
    // The Else branch takes every value but 'A', null included, so such a warehouse is listed as
    // inactive.
    Define_Columna(QStringLiteral("Case ESTADO_BODEGA When 'A' Then 'A: Activa' Else 'I: Inactiva' End"), QStringLiteral("Estado"),
                   1000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case BODEGA_PARA_FACTURAR When 'S' Then 'S: Para facturación' Else 'N: Otro' End"),
                   QStringLiteral("Uso mercadería"), 1560, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selBODEGA::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    // Both label prints share one picture; their captions (a narrow bar's tooltips) tell them apart.
    for (const char* clave : {"Bodegas", "Ubicacion"}) {
        const auto acciones = Opciones->actions();
        // Toolbar buttons are numbered from 1 while indexOf counts from 0, hence the added one:
        // the action at index 4 is button 5.
        Asigna_Imagen_Boton(Opciones, static_cast<int>(acciones.indexOf(Boton_Barra(Opciones, QLatin1String(clave)))) + 1,
                            QStringLiteral("CUSTOM7"));
    }
    {
        // Clearing and refilling a combo moves its current index; the blocker keeps those passing
        // changes from reaching the connected handlers. The order of the items matters, because
        // Limpiar picks its defaults by index.
        const QSignalBlocker bloqueo(d->ESTADO_BODEGA);
        d->ESTADO_BODEGA->clear();
        d->ESTADO_BODEGA->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    }
    {
        const QSignalBlocker bloqueo(d->BODEGA_PARA_FACTURAR);
        d->BODEGA_PARA_FACTURAR->clear();
        d->BODEGA_PARA_FACTURAR->addItems({QStringLiteral("N: Otro"), QStringLiteral("S: Para facturación")});
    }
    // The columns come first, since Llena_Grid attaches the branch list to column 1 of a grid that
    // must already be configured.
    Define_Grid();
    Llena_Grid();
}

void selBODEGA::Define_Grid()
{
    // These names only label the positional arguments of Configura_Grid, so that the two calls
    // below can be read.
    const bool sin_borde = false, normal = false, reemplaza = true, con_tab = true, sin_encabezados = false, al_frente = true,
               flechas_salen = true;
    // Adds a column with the optional settings off. Columns collect in shared state until
    // Configura_Grid gives them to a grid, so the order of these calls is the order on screen.
    auto columna = [](const char* titulo, const char* ancho, const char* tipo, const char* largo) {
        Define_Columna_Grid(QString::fromUtf8(titulo), QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo),
                            QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    };
    // The count is shared between grids and has to return to zero before a grid's first column;
    // otherwise the numbering would go on from the grid defined before.
    Total_Columnas_Grid = 0;
    columna("Sucursal", "37", "C", "85");
    Configura_Grid(d->SUCURSAL, objectName() + QStringLiteral("-Sucursal"), sin_borde, normal, reemplaza, con_tab, sin_encabezados,
                   al_frente, flechas_salen, 0);

    d->ubicaciones->Define_Grid(objectName() + QStringLiteral("-Ubicacion"), [] {
        Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("8.6"), false, QStringLiteral("C"), false, QStringLiteral("15"),
                            QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    });
    // The combo list is shared too: it is emptied, filled and then assigned to column 4 of the
    // locations, the state column. The grid must be defined before this.
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activa"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactiva"));
    Asigna_Lista_Combo(d->UBICACION, 4, true, 0, false);

    Total_Columnas_Grid = 0;
    columna("Tipo movimiento", "27", "T", "86");
    // Whole numbers from 0 to the largest counter, without sign or thousands.
    Define_Columna_Grid(QStringLiteral("Ultimo documento"), QStringLiteral("12"), false, QStringLiteral("N"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(d->CORRELATIVO, objectName() + QStringLiteral("-Corr"), sin_borde, normal, reemplaza, con_tab, sin_encabezados,
                   al_frente, flechas_salen, 0);
}

void selBODEGA::Llena_Grid()
{
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From GN_SUCURSAL"));
    // With no branches, or when the query fails, the method leaves early and the column keeps the
    // list it had.
    if (!Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" Order By 1"))) return;
    Limpia_Lista_Combo();
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        Agrega_Item_Combo(Resultado_BD().Texto(1).trimmed(), Resultado_BD().Texto(2).trimmed());
    Asigna_Lista_Combo(d->SUCURSAL, 1, true, 0, false);
}

void selBODEGA::Refresh_data()
{
    Llena_Grid();
    FormaCatalogo::Refresh_data();
}

// ---------------------------------------------------------------------------------------------
// Modes and the record

void selBODEGA::Habilita_Detalle()
{
    // The tabs and grids can be browsed in every mode; the fields follow the mode.
    Habilita_Detalle_Grid(d->SUCURSAL);
    // Deleting and browsing lock the cells of the locations and counters. The grids themselves
    // stay usable, so the user can still scroll through them.
    const bool bloquea = Modo_Forma == 2 || Modo_Forma == 4;
    Bloquea_Grid(d->UBICACION, bloquea, QString(), QString());
    // Column 1 is named for locking apart from the mode, as its text holds the type code that
    // Graba_Corr reads back.
    Bloquea_Grid(d->CORRELATIVO, bloquea, QStringLiteral("1,"), QString());
    Botones->setEnabled(Modo_Forma != 4);
    // Called last because it decides again which grid is enabled and where the focus goes under
    // the new mode.
    Bodega_Click();
}

QWidget* selBODEGA::Campo_Foco_Modificar() const { return d->DESCRIPCION_BODEGA; }

void selBODEGA::Limpiar()
{
    FormaCatalogo::Limpiar();
    // Index 1 is "S: Para facturación" and index 0 of the state is "A: Activa", in the order
    // Define_Sel adds them.
    d->BODEGA_PARA_FACTURAR->setCurrentIndex(1);
    d->ESTADO_BODEGA->setCurrentIndex(0);
    Limpia_Grid(d->SUCURSAL);
    Limpia_Grid(d->UBICACION);
    d->traslado_leido.clear();
    // The counter grid is read again rather than emptied, because its rows are the active movement
    // types and a new warehouse needs them to enter its first numbers.
    LeeCorr();
}

void selBODEGA::Registros_ItemClick(ItemLista* item)
{
    // The base class fills the fields first. Both the remembered transfer number and the queries
    // of Lee_Sucursal take their values from those fields.
    FormaCatalogo::Registros_ItemClick(item);
    if (Registros->Total_Filas() == 0 || !item) return;
    d->traslado_leido = d->ULTIMO_TRASLADO->text().trimmed();
    Lee_Sucursal();
}

void selBODEGA::Lee_Sucursal()
{
    // Going through zero rows drops the previous warehouse's branches; the single row then set is
    // empty.
    d->SUCURSAL->Asigna_MaxRows(0);
    d->SUCURSAL->Asigna_MaxRows(1);
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From IN_BODEGA_SUCURSAL"));
    if (Abre_Consulta(d->Condicion() + QStringLiteral(" Order By 1"))) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            // Each code goes into the last row and a new row is added after it, so an empty one
            // remains at the end: two branches give three rows. Graba_Sucursal skips the empty
            // one.
            Muestra_Codigo_Celda(d->SUCURSAL, Resultado_BD().Texto(1).trimmed(), 1, d->SUCURSAL->MaxRows());
            Agrega_Fila(d->SUCURSAL, true);
        }
    }

    // Locations and counters are read even when the warehouse has no branches, so they cannot keep
    // showing another warehouse's data.
    d->ubicaciones->Lee_Referencia();
    LeeCorr();
}

void selBODEGA::LeeCorr()
{
    // Grid and map are emptied together before the query, so an early return leaves no number of
    // the previous warehouse to compare with.
    d->CORRELATIVO->Asigna_MaxRows(0);
    d->correlativos_leidos.clear();
    // Counters of inactive movement types are neither shown nor written.
    const bool hay = Abre_Consulta_Parametros(
        QStringLiteral("SELECT rtrim(T.CODIGO_TIPO_MOVIMIENTO), rtrim(T.DESCRIPCION_TIPO_MOVIMIENTO), C.ULTIMO_NUM_MOVIMIENTO "
                       "FROM IN_TIPO_MOVIMIENTO T LEFT JOIN IN_CORRELATIVO_MOVIMIENTO C ON C.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                       "AND C.CODIGO_TIPO_MOVIMIENTO = T.CODIGO_TIPO_MOVIMIENTO AND C.CODIGO_BODEGA = $2 "
                       "WHERE T.CODIGO_EMPRESA = $1 AND T.ESTADO_TIPO_MOVIMIENTO = 'A' ORDER BY 1"),
        {Empresa_Actual(), d->CODIGO_BODEGA->text().trimmed()});
    if (!hay) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        d->CORRELATIVO->Asigna_MaxRows(d->CORRELATIVO->MaxRows() + 1);
        const int fila = d->CORRELATIVO->MaxRows();
        const QString tipo = Resultado_BD().Texto(1);
        // The left join also returns types for which this warehouse has no counter. Their null
        // becomes an empty cell, which keeps "no counter yet" apart from a stored 0.
        const QString numero = Resultado_BD().Es_Nulo(3) ? QString() : Resultado_BD().Texto(3).trimmed();
        // The cell reads "code: description", and Graba_Corr takes the code back out of it with
        // Codigo_Item. A change of this format has to be made in both places.
        d->CORRELATIVO->Asigna_Texto(1, fila, tipo + QStringLiteral(": ") + Resultado_BD().Texto(2));
        d->CORRELATIVO->Asigna_Texto(2, fila, numero);
        d->correlativos_leidos[tipo] = numero;
    }
}

// ---------------------------------------------------------------------------------------------
// The save

bool selBODEGA::Valida_Campos()
{
    // A cell still being edited has not given its text to the grid; closing the edit first lets
    // the checks and the save see it.
    for (Grid* grid : {d->SUCURSAL, d->UBICACION, d->CORRELATIVO}) grid->Termina_Edicion();
    // A deletion needs no complete fields, so an old record with blanks can still be removed.
    if (Modo_Forma == 2) return true;
    for (QWidget* control : std::initializer_list<QWidget*>{d->CODIGO_BODEGA, d->DESCRIPCION_BODEGA, d->ULTIMO_TRASLADO,
                                                             d->ESTADO_BODEGA, d->BODEGA_PARA_FACTURAR}) {
        QString mensaje;
        // A true answer means that the field is missing. The loop stops there, so the user is
        // taken through the gaps one at a time, in the order of the list.
        if (Valida_Requerido(control, d->Bodega, General, false, mensaje, false)) {
            QApplication::beep();
            return false;
        }
    }
    return true;
}

bool selBODEGA::Valida_Adicional()
{
    // Every location is checked before anything is written.
    return d->ubicaciones->Valida_Ubica();
}

// Builds named arguments from the form's fields: the column CODIGO_BARRAS becomes p_codigo_barras
// => and its literal. A field added to the form therefore needs a parameter of the matching name
// in the procedure.
QString selBODEGA::Parametros_ABC()
{
    QStringList p;
    p << QStringLiteral("p_codigo_empresa => ") + Literal_Empresa();
    for (const Campo& c : Campos()) {
        // Left out of the loop because it is added below under its own condition; without this it
        // could be sent twice.
        if (c.columna == QLatin1String("ULTIMO_TRASLADO")) continue;
        p << QStringLiteral("p_") + c.columna.toLower() + QStringLiteral(" => ") + Literal_Campo(c);
    }
    // The last transfer goes only when the user changed it: another user may have issued one since.
    const QString traslado = d->ULTIMO_TRASLADO->text().trimmed();
    // If 120 was read and another user has since issued 121, an untouched field still says 120 and
    // is not sent, so the stale number is not written back. If the user types 200, it is sent. A
    // new warehouse sends it in any case.
    if (Modo_Forma == 1 || traslado != d->traslado_leido)
        p << QStringLiteral("p_ultimo_traslado => ") + Convierte_Numero_SQL(traslado);
    return p.join(QStringLiteral(", "));
}

// The steps are chained, so the first failure skips the rest and the save answers false. Old
// branch rows go before the record is written and the new ones are inserted after it, so a new
// warehouse is written before the rows that refer to it. In mode 2 the branch and counter writers
// return true at once, which leaves only the deletions.
bool selBODEGA::Graba()
{
    return Elimina_Sucursal() && d->ubicaciones->Elimina_Ubica() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, Parametros_ABC()) && Graba_Sucursal()
        && d->ubicaciones->Graba_Ubica() && Graba_Corr();
}

// Runs in every mode: before a change it clears the way for the grid's rows, and in a deletion it
// is all that is done to this table.
bool selBODEGA::Elimina_Sucursal() { return Ejecuta_SQL(QStringLiteral("Delete From IN_BODEGA_SUCURSAL") + d->Condicion()); }

bool selBODEGA::Graba_Sucursal()
{
    if (Modo_Forma == 2) return true;
    for (int fila = 1; fila <= d->SUCURSAL->MaxRows(); ++fila) {
        const QString sucursal = Codigo_Celda(d->SUCURSAL, 1, fila);
        // Skips the empty row kept at the end of the grid, and any other that was left blank.
        if (sucursal.isEmpty()) continue;
        // A branch chosen in two rows is stored once.
        Agrega_SQL(QStringLiteral("Insert Into IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)"));
        Agrega_SQL(QStringLiteral("Values (") + Literal_Empresa() + QStringLiteral(", ") + d->Literal_Bodega() + QStringLiteral(", ")
                   + Convierte_Texto_SQL(sucursal) + QStringLiteral(")"));
        if (!Ejecuta_SQL(QStringLiteral("On Conflict Do Nothing"))) {
            // Activa_Celda takes the row before the column, while Codigo_Celda and the grid's own
            // cell methods take the column first.
            Activa_Celda(d->SUCURSAL, fila, 1);
            return false;
        }
    }
    return true;
}

bool selBODEGA::Graba_Corr()
{
    if (Modo_Forma == 2) return true;
    for (int fila = 1; fila <= d->CORRELATIVO->MaxRows(); ++fila) {
        const QString tipo = Codigo_Item(d->CORRELATIVO->Celda_Texto(1, fila));
        QString numero = d->CORRELATIVO->Celda_Texto(2, fila).trimmed();
        // Compared before a blank becomes 0, and that order matters: a missing counter left blank
        // equals the remembered empty text and counts as unchanged, while a 15 that was cleared
        // counts as changed and is written as 0. For a new warehouse every row counts as changed.
        const bool cambiado = Modo_Forma == 1 || numero != d->correlativos_leidos[tipo];
        if (numero.isEmpty()) numero = QStringLiteral("0");
        // An unchanged counter is only created where it is missing: documents may have moved it since.
        // The counters are the database's: its procedure writes them.
        Agrega_SQL(QStringLiteral("Select IN_Graba_Correlativo_Movimiento(") + Literal_Empresa() + QStringLiteral(", ")
                   + d->Literal_Bodega() + QStringLiteral(", ") + Convierte_Texto_SQL(tipo) + QStringLiteral(", ")
                   + Convierte_Numero_SQL(numero) + (cambiado ? QStringLiteral(", true)") : QStringLiteral(", false)")));
        if (!Ejecuta_SQL(QString())) {
            // The tab is changed first because Bodega_Click enables only the grid of the current
            // tab; the failing cell can take the focus only after that.
            d->Bodega->setCurrentIndex(Correlativos);
            Activa_Celda(d->CORRELATIVO, fila, 2);
            return false;
        }
    }
    return true;
}

void selBODEGA::Despues_Grabar()
{
    // After an addition the cursor returns to the code, ready for the next warehouse, and nothing
    // is read again.
    if (Modo_Forma == 1) {
        d->CODIGO_BODEGA->setFocus();
        return;
    }
    // The counters and rows as they are stored now.
    d->traslado_leido = d->ULTIMO_TRASLADO->text().trimmed();
    // Also renews the remembered counters, so a second save in a row compares with what is stored
    // now and not with the values from before the first.
    Lee_Sucursal();
}

// ---------------------------------------------------------------------------------------------
// Labels

void selBODEGA::Imprime_CBAR_BOD()
{
    QString formato = Formato_Etiqueta;
    // Prints a heading label, with a title and no codes, ahead of the warehouses.
    Imprime_Etiqueta(QString(), QString(), QStringLiteral("      CATALOGO DE BODEGAS"), 1, formato);
    // Warehouses without a bar code are included here, while the location labels leave out rows
    // whose code is null.
    const bool hay = Abre_Consulta_Parametros(QStringLiteral("SELECT btrim(CODIGO_BODEGA), btrim(CODIGO_BARRAS), DESCRIPCION_BODEGA "
                                                             "FROM IN_BODEGA WHERE CODIGO_EMPRESA = $1 AND ESTADO_BODEGA = 'A' "
                                                             "ORDER BY 1"),
                                             {Empresa_Actual()});
    if (!hay) {
        Muestra_Error(QStringLiteral("No existen bodegas activas para imprimir los códigos de barras"));
        return;
    }
    // The rows are read first: printing may itself query the database.
    std::vector<QStringList> etiquetas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        etiquetas.push_back({Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3)});
    for (const QStringList& e : etiquetas) {
        // The name is set again for each label, so nothing a call may have left in the variable
        // carries over to the next.
        formato = Formato_Etiqueta;
        Imprime_Etiqueta(e[0], e[1], e[2], 1, formato);
    }
}

void selBODEGA::Imprime_CBAR_UBI()
{
    // Takes the warehouse from the key field, so the labels are those of the record on screen.
    const bool hay = Abre_Consulta_Parametros(
        QStringLiteral("SELECT btrim(CODIGO_UBICA), btrim(CODIGO_BARRAS), DESCRIPCION_UBICA FROM IN_UBICACION "
                       "WHERE CODIGO_EMPRESA = $1 AND CODIGO_BODEGA = $2 AND ESTADO_UBICA = 'A' AND CODIGO_BARRAS Is Not Null "
                       "ORDER BY 1"),
        {Empresa_Actual(), d->CODIGO_BODEGA->text().trimmed()});
    // Checked before the heading is printed: a warehouse with nothing to print gives a message and
    // no label.
    if (!hay) {
        Muestra_Error(QStringLiteral("No existen ubicaciones que tengan código de barras y que esten activas para poder imprimirlas"));
        return;
    }
    // The rows are copied out before the heading too, since that label already goes through the
    // printing call.
    std::vector<QStringList> etiquetas;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        etiquetas.push_back({Resultado_BD().Texto(1), Resultado_BD().Texto(2), Resultado_BD().Texto(3)});
    QString formato = Formato_Etiqueta;
    Imprime_Etiqueta(QString(), QString(), QStringLiteral("    UBICACIONES BODEGA: ") + d->CODIGO_BODEGA->text().trimmed(), 1, formato);
    for (const QStringList& e : etiquetas) {
        formato = Formato_Etiqueta;
        Imprime_Etiqueta(e[0], e[1], e[2], 1, formato);
    }
}

void selBODEGA::Opcion_Extra(const QString& clave)
{
    // The keys are those given to Agrega_Opcion in the constructor; another key does nothing. The
    // count looks at the rows on screen, so a list holding only inactive warehouses passes it and
    // gets the message of Imprime_CBAR_BOD.
    if (clave == QLatin1String("Bodegas")) {
        if (Registros->Total_Filas() == 0) Muestra_Aviso(QStringLiteral("No existen registros para imprimir código de barras"));
        else Imprime_CBAR_BOD();
    } else if (clave == QLatin1String("Ubicacion")) {
        Imprime_CBAR_UBI();
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs and keys

void selBODEGA::Bodega_Click()
{
    const int pestana = d->Bodega->currentIndex();
    d->lblNota->hide();
    d->SUCURSAL->setEnabled(pestana == Sucursales);
    d->UBICACION->setEnabled(pestana == Ubicaciones);
    d->CORRELATIVO->setEnabled(pestana == Correlativos);
    // While browsing, the focus stays where it is, so the user can look through the tabs without
    // losing the place in the list.
    if (Modo_Forma == 4) return;
    switch (pestana) {
    case General:
        // A disabled code field cannot take the focus, so the description receives it instead.
        if (d->CODIGO_BODEGA->isEnabled()) d->CODIGO_BODEGA->setFocus();
        else d->DESCRIPCION_BODEGA->setFocus();
        break;
    case Sucursales:
        d->SUCURSAL->setFocus();
        d->lblNota->show();
        break;
    case Ubicaciones:
        d->UBICACION->setFocus();
        d->lblNota->show();
        break;
    default: d->CORRELATIVO->setFocus(); break;
    }
}

bool selBODEGA::eventFilter(QObject* objeto, QEvent* evento)
{
    // The tab bar's keys are tried first; what that call does not handle goes on to the checks
    // below.
    if (Tecla_Barra_Pestanas(d->Bodega, objeto, evento)) return true;
    // The description and the address keep one line: Enter saves instead.
    if (evento->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(objeto)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested. Modifiers are not looked at: Shift+Enter adds no line either.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return true;
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selBODEGA::Form_Unload()
{
    Guarda_Posicion(this);
    // The names repeat those used in Define_Grid, suffix included. If one is changed on one side
    // only, the widths are stored under a name that the next opening does not read.
    Guarda_Anchos_Grid(d->SUCURSAL, objectName() + QStringLiteral("-Sucursal"), true);
    Guarda_Anchos_Grid(d->UBICACION, objectName() + QStringLiteral("-Ubicacion"), true);
    Guarda_Anchos_Grid(d->CORRELATIVO, objectName() + QStringLiteral("-Corr"), true);
    Guarda_Columnas(this, Registros);
}
