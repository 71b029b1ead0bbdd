/*
 * Edits a branch in three tabs: its own fields, the last receipt number of each receipt type, and
 * its points of sale with their drawers, which PuntosVenta handles. Registros_ItemClick copies the
 * chosen row into the fields and then reads counters and points by the code now in its field.
 * Graba stores everything in one transaction and Despues_Grabar finds the saved branch again
 * through codigo_grabado. The vectors corr_mostrado and corr_guardado follow the rows of
 * CORRELATIVO and tell Graba_Corr what to write. The flag grabando silences the grid's focus
 * handlers during a save.
 */
#include "general/selSUCURSAL.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/frmMenu.h"
#include "masters/PuntosVenta.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

using KVL_GN::frmMenu_GN;

namespace {

const QString Nota_Sucursal = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");

// The first list item whose text is exactly the code (the list shows codes padded to their width).
ItemLista* Item_Por_Codigo(ListaRegistros* lista, const QString& codigo)
{
    // Rows count from 1. Both codes are trimmed, so "01   " matches "01", but "1" does not.
    for (int i = 1; i <= lista->Total_Filas(); ++i)
        if (lista->Item(i)->text(0).trimmed() == codigo.trimmed()) return lista->Item(i);
    // No row has the code; callers must be ready for null.
    return nullptr;
}

}  // namespace

struct selSUCURSAL::Privado {
    QLineEdit* codigo = nullptr;
    QPlainTextEdit* nombre = nullptr;
    QPlainTextEdit* direccion = nullptr;
    QLineEdit* corto = nullptr;
    QLineEdit* telefono = nullptr;
    QComboBox* estado = nullptr;
    QGroupBox* frmCORR = nullptr;
    QLabel* Icono = nullptr;
    QGroupBox* frmPUNTOS_VENTA = nullptr;
    PuntosVenta* puntos = nullptr;
    QLabel* lblNota = nullptr;

    // The branch just saved, until it is selected in the list again (CODIGO_SUCURSAL.Tag).
    QString codigo_grabado;
    // Per row of CORRELATIVO: the number as it was shown, and whether the counter was stored.
    std::vector<QString> corr_mostrado;
    // Grid row i is element i - 1 of both vectors. They are refilled together with the rows or the
    // numbers, in LeeCorr and Limpiar.
    std::vector<bool> corr_guardado;

    // Reads the field at each call, so queries and saves name the branch shown at that moment,
    // also one still being added.
    QString Literal_Sucursal() const { return Convierte_Texto_SQL(codigo->text()); }
};

selSUCURSAL::selSUCURSAL(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selSUCURSAL"), QStringLiteral("Sucursales"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(9510), Pixeles(6900));
    Mantenimiento->setGeometry(Pixeles(3810), Pixeles(870), Pixeles(5565), Pixeles(6045));
    Agrega_Opcion(QStringLiteral("Listado"), QStringLiteral("Lista&do"), QStringLiteral("D"));

    SUCURSAL = new QTabWidget(Mantenimiento);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    Agrega_Detalle(SUCURSAL, true);

    // Tab "General": the branch's own fields.
    auto* general = new QWidget;
    auto* capa_general = new QVBoxLayout(general);
    capa_general->setSpacing(2);
    SUCURSAL->addTab(general, QStringLiteral("General"));
    // The fields added from here go into this tab, until Campos_En(nullptr) ends it.
    Campos_En(capa_general);
    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Código :"), 5);
    d->nombre = Agrega_Multilinea(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Nombre sucursal :"), 80, true);
    d->direccion = Agrega_Multilinea(QStringLiteral("DIRECCION_SUCURSAL"), QStringLiteral("Dirección :"), 80, false);
    d->corto = Agrega_Texto(QStringLiteral("NOMBRE_CORTO_SUCURSAL"), QStringLiteral("Nombre corto :"), 20, false);
    d->telefono = Agrega_Texto(QStringLiteral("TELEFONO_SUCURSAL"), QStringLiteral("Teléfono(s) :"), 30, false);
    d->estado = Agrega_Estado(QStringLiteral("ESTADO_SUCURSAL"), QStringLiteral("Estado :"));
    // The standard state texts are replaced by "A: Activa" and "I: Inactiva", the texts that the
    // list column of Datos_seleccion gives and that Registros_ItemClick looks up here.
    d->estado->clear();
    d->estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    Campos_En(nullptr);
    // Takes up the spare height, so the fields stay together at the top.
    capa_general->addStretch();

    // Tab "Correlativos": the receipt counters.
    auto* correlativos = new QWidget;
    auto* capa_correlativos = new QVBoxLayout(correlativos);
    d->frmCORR = new QGroupBox(QStringLiteral("          Correlativos para ingresos con costo"), correlativos);
    d->frmCORR->setObjectName(QStringLiteral("frmCORR"));
    auto* capa_corr = new QVBoxLayout(d->frmCORR);
    CORRELATIVO = new Grid(d->frmCORR);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    capa_corr->addWidget(CORRELATIVO);
    // The ten blanks of the caption leave room for the picture.
    d->Icono = new QLabel(d->frmCORR);
    d->Icono->setObjectName(QStringLiteral("Icono"));
    d->Icono->setPixmap(Imagen_Catalogo(QStringLiteral("CUSTOM10")).pixmap(16, 16));
    // The picture is placed by hand over the caption, outside the layout, which would otherwise
    // put it below the grid.
    d->Icono->setGeometry(Pixeles(120), 0, 16, 16);
    capa_correlativos->addWidget(d->frmCORR);
    SUCURSAL->addTab(correlativos, QStringLiteral("Correlativos"));

    // Tab "Puntos de venta": the points grid and, below it, the drawer panel of one point.
    auto* puntos = new QWidget;
    auto* capa_puntos = new QVBoxLayout(puntos);
    d->frmPUNTOS_VENTA = new QGroupBox(QStringLiteral("Puntos de venta"), puntos);
    d->frmPUNTOS_VENTA->setObjectName(QStringLiteral("frmPUNTOS_VENTA"));
    auto* capa_frm_puntos = new QVBoxLayout(d->frmPUNTOS_VENTA);
    PuntosVenta::Definicion definicion;
    definicion.familia = QStringLiteral("GN");
    // The order is that of the PUNTO columns in Define_Grid: code, function, series, computer,
    // responsible person and state.
    definicion.columnas = QStringList{QStringLiteral("CODIGO_PUNTO_VENTA"), QStringLiteral("TIPO_PUNTO_VENTA"),
                                      QStringLiteral("CODIGO_SERIE"), QStringLiteral("NOMBRE_PC"),
                                      QStringLiteral("RESPONSABLE_PUNTO_VENTA"), QStringLiteral("ESTADO_PUNTO_VENTA")};
    definicion.ancho_moneda = QStringLiteral("10");
    definicion.ancho_descripcion = QStringLiteral("17.875");
    // Company and branch are passed as functions, not as values: both change while the form is
    // open, and each call must get the current one.
    definicion.empresa = [] { return Literal_Empresa(); };
    definicion.sucursal = [this] { return d->Literal_Sucursal(); };
    definicion.acomoda = [this] { Form_Resize(); };
    definicion.pestanas = SUCURSAL;
    // Tabs count from 0, so this is the third one, added further down. SUCURSAL_Click relies on
    // the same positions, 1 for the counters and 2 for the points; a tab put in between would
    // shift them.
    definicion.pestana = 2;
    d->puntos = new PuntosVenta(std::move(definicion), this, d->frmPUNTOS_VENTA, puntos);
    // The form's own members point to the grids and the panel that PuntosVenta created, so both
    // work on the same widgets.
    PUNTO = d->puntos->PUNTO;
    GAVETA = d->puntos->GAVETA;
    frmGAVETA = d->puntos->frmGAVETA;
    capa_frm_puntos->addWidget(PUNTO);
    capa_puntos->addWidget(d->frmPUNTOS_VENTA, 1);
    capa_puntos->addWidget(frmGAVETA, 0);
    SUCURSAL->addTab(puntos, QStringLiteral("Puntos de venta"));

    d->lblNota = Agrega_Nota(Nota_Sucursal);

    // Connected after the tabs are in place: QTabWidget already reports a change when its first
    // tab is added, and SUCURSAL_Click uses the grids and the note, which did not exist then.
    connect(SUCURSAL, &QTabWidget::currentChanged, this, [this] { SUCURSAL_Click(); });
    // The arrow keys pressed on the tabs go to the tab bar, not to the tab widget, so the filter
    // is set there.
    SUCURSAL->tabBar()->installEventFilter(this);
    connect(CORRELATIVO, &Grid::Recibe_Foco, this, [this] { CORRELATIVO_GotFocus(); });
    connect(CORRELATIVO, &Grid::Pierde_Foco, this, [this] { CORRELATIVO_LostFocus(); });
}

selSUCURSAL::~selSUCURSAL() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void selSUCURSAL::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_SUCURSAL");
    Limpia_Columnas();
    // Registros_ItemClick reads these columns by number: name 2, short name 3, address 4,
    // telephone 5 and state 6. The address comes after the short name here but before it on the
    // form, so a change of order must be made in both methods.
    Define_Columna(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Código"), 675, 0, QStringLiteral("C"), 5, 0);
    Define_Columna(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Nombre"), 3000, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("NOMBRE_CORTO_SUCURSAL"), QStringLiteral("Nombre corto"), 1455, 0, QStringLiteral("C"), 20, 0);
    Define_Columna(QStringLiteral("DIRECCION_SUCURSAL"), QStringLiteral("Dirección"), 3000, 0, QStringLiteral("C"), 80, 0);
    Define_Columna(QStringLiteral("TELEFONO_SUCURSAL"), QStringLiteral("Teléfono"), 1455, 0, QStringLiteral("C"), 30, 0);
    Define_Columna(QStringLiteral("Case ESTADO_SUCURSAL When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 1000, 0, QStringLiteral("C"), 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selSUCURSAL::Define_Sel()
{
    // Read once: a later change of company keeps the base currency of the company of the opening.
    Agrega_SQL(QStringLiteral("Select MONEDA_BASE From GN_PARAMETRO"));
    // Obtiene_Valor completes the Select begun above with its Where and returns the value read.
    d->puntos->moneda_base = Obtiene_Valor(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed();
    FormaCatalogo::Define_Sel();
    Define_Grid();
}

void selSUCURSAL::Refresh_data()
{
    // The grids and their drop-down lists are defined before the base refreshes, because
    // Registros_ItemClick fills them when a branch is shown.
    Define_Grid();
    FormaCatalogo::Refresh_data();
}

// Adjusts the form to Modo_Forma: 1 adds, 2 deletes, 3 changes, and in 4 nothing can be edited.
void selSUCURSAL::Habilita_Detalle()
{
    // The tabs and grids can be browsed in every mode; what can be edited is set control by control.
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    // When deleting, the counters and points are shown but locked, as in mode 4.
    const bool bloquea = Modo_Forma == 2 || Modo_Forma == 4;
    Bloquea_Grid(CORRELATIVO, bloquea, QStringLiteral("1,"), QString());
    d->puntos->Bloquea(bloquea);
    // Called directly because the tab may not change below, and setCurrentIndex with the tab
    // already shown sends no signal.
    SUCURSAL_Click();
    Botones->setEnabled(Modo_Forma != 4);
    // Adding and changing start on the branch's own fields. If another tab was open, the change of
    // tab runs SUCURSAL_Click once more.
    if (Modo_Forma == 1 || Modo_Forma == 3) SUCURSAL->setCurrentIndex(0);
}

void selSUCURSAL::Habilita_Campos()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    // The code can be typed just while adding: counters, series and points of sale are stored
    // under it, so it stays fixed for an existing branch.
    d->codigo->setEnabled(Modo_Forma == 1);
    for (QWidget* w : {static_cast<QWidget*>(d->nombre), static_cast<QWidget*>(d->corto),
                       static_cast<QWidget*>(d->direccion), static_cast<QWidget*>(d->telefono)})
        w->setEnabled(edita);
    // A new branch starts as "A: Activa", and its state can be altered later in mode 3, not while
    // adding.
    if (Modo_Forma == 1) d->estado->setCurrentIndex(0);
    d->estado->setEnabled(Modo_Forma == 3);
}

void selSUCURSAL::Limpiar()
{
    d->codigo->clear();
    d->nombre->clear();
    d->direccion->clear();
    d->corto->clear();
    d->telefono->clear();
    d->estado->setCurrentIndex(0);
    // A new branch has no counters stored yet: each shows 0 until the user types another number.
    d->corr_mostrado.clear();
    d->corr_guardado.clear();
    // The rows, one for each receipt type, stay; just their numbers go back to 0.
    for (int i = 1; i <= CORRELATIVO->MaxRows(); ++i) {
        CORRELATIVO->Asigna_Texto(2, i, QStringLiteral("0"));
        // The text is read back from the cell, so that Graba_Corr later compares it with a text in
        // the grid's own format and not with what was assigned.
        d->corr_mostrado.push_back(CORRELATIVO->Celda_Texto(2, i));
        // Marked as not stored, so Graba_Corr writes the counter even if the user never touches
        // it.
        d->corr_guardado.push_back(false);
    }
    CORRELATIVO_LostFocus();
    d->puntos->Sin_Foco();
    Limpia_Grid(PUNTO);
    // Series belong to a branch: a branch being added has none to offer yet.
    Asigna_Lista_Combo(PUNTO, 3, true, 0, true);
}

// Shows the chosen branch. With an empty list the form is cleared; with rows but no item the
// fields stay as they are, and counters and points are read again.
void selSUCURSAL::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
    } else if (item) {
        // text() counts columns from 0 and Celda from 1: text(0) is the code and Celda 2 the name
        // beside it.
        d->codigo->setText(item->text(0));
        d->nombre->setPlainText(ListaRegistros::Celda(item, 2));
        d->corto->setText(ListaRegistros::Celda(item, 3));
        d->direccion->setPlainText(ListaRegistros::Celda(item, 4));
        d->telefono->setText(ListaRegistros::Celda(item, 5));
        Selecciona_Combo(d->estado, ListaRegistros::Celda(item, 6), true);
        // While adding, a row can serve as a model, but the new branch still starts active
        // whatever the state of that row.
        if (Modo_Forma == 1) d->estado->setCurrentIndex(0);
    }
    // Both reads take the branch from the code field, so they come after it is set. LeeCorr also
    // replaces the zeros Limpiar may have put in the grid.
    LeeCorr();
    Lee_Puntos(true);
}

bool selSUCURSAL::Valida_Campos()
{
    // A cell still being typed into is part of what is saved.
    CORRELATIVO->Termina_Edicion();
    d->puntos->Termina_Edicion();
    // A pasted code is kept in capitals too, as the branch and everything saved with it name it.
    if (Modo_Forma == 1) d->codigo->setText(d->codigo->text().toUpper());
    // Only code, name and state are required. All three are on tab 0, which is passed along with
    // the tab set. A result of true means that the field does not pass.
    for (QWidget* control : {static_cast<QWidget*>(d->codigo), static_cast<QWidget*>(d->nombre),
                             static_cast<QWidget*>(d->estado)}) {
        QString mensaje;
        if (Valida_Requerido(control, SUCURSAL, 0, false, mensaje, false)) return false;
    }
    return true;
}

// Stores the branch with its counters, points and drawers, or deletes it, as a whole or not at
// all.
bool selSUCURSAL::Graba()
{
    const QString parametros = Parametros_ABC();
    // From here the focus handlers of CORRELATIVO do nothing, so a failed save can leave the
    // cursor on the row that caused it.
    d->puntos->grabando = true;
    Transaccion transaccion;
    // Each step runs if the one before succeeded, and Confirma is reached when all have. The order
    // matters: in a delete the points go before the branch they belong to, and in an add the
    // branch exists before counters and points are stored under its code.
    const bool ok = transaccion.Abierta() && Elimina_Puntos() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, parametros) && Graba_Corr()
                    && d->puntos->Graba_Puntos() && d->puntos->Graba_Gaveta() && transaccion.Confirma();
    // Cleared before the result is looked at, so a failed save does not leave the handlers silent.
    d->puntos->grabando = false;
    if (!ok) return false;
    // Kept apart from the field, whose text may change before Despues_Grabar looks the branch up.
    d->codigo_grabado = d->codigo->text().trimmed();
    return true;
}

void selSUCURSAL::Despues_Grabar()
{
    // The main window's branch selector lists the company's active branches as saved.
    if (auto* menu = dynamic_cast<frmMenu_GN*>(Forma_Principal)) menu->Llena_sucursales();
    if (Modo_Forma != 2) {
        // The saved branch is shown again, also after an add; its code is matched exactly.
        {
            // Selecting the row here must not start the list's own handlers; Registros_ItemClick
            // is called once below, when the selection is complete.
            QSignalBlocker bloqueo(Registros);
            Registros->clearSelection();
            if (ItemLista* item = Item_Por_Codigo(Registros, d->codigo_grabado)) {
                Registros->setCurrentItem(item);
                item->setSelected(true);
                Registros->scrollToItem(item);
            }
        }
        // The code has served its purpose and must not select a row after some later save.
        d->codigo_grabado.clear();
        Registros_ItemClick(Registros->Seleccionado());
    }
    // Runs in mode 2 as well, so the points grid then matches the code left in the field.
    Lee_Puntos(true);
}

void selSUCURSAL::Opcion_Extra(const QString& clave)
{
    // Keys other than Listado are left without effect.
    if (clave != QLatin1String("Listado")) return;
    Registros->setFocus();
    Ejecuta_Reporte(QStringLiteral("GN_Sucursal"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Literal_Empresa(),
                    QStringLiteral("Catálogo de sucursales"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}

void selSUCURSAL::Form_Resize()
{
    // The tab set, its frames and the drawer panel follow the frame through their layouts.
    Coloca_Barra(Opciones, this);
    Ajusta_Proporcion(this, QStringLiteral("H"));
    // puntos is null until the constructor reaches the third tab, so a call before that skips this
    // step.
    if (d && d->puntos) d->puntos->Coloca_Codigo();
}

void selSUCURSAL::Form_Unload()
{
    FormaCatalogo::Form_Unload();
    // Each grid keeps its column widths under a name of its own. Those of CORRELATIVO and PUNTO
    // are the names Define_Grid gives to Configura_Grid; if they differed, the saved widths would
    // not be found again.
    Guarda_Anchos_Grid(CORRELATIVO, objectName() + QStringLiteral("-Corr"), true);
    Guarda_Anchos_Grid(PUNTO, objectName(), true);
    Guarda_Anchos_Grid(GAVETA, objectName() + QStringLiteral("-GAVETAS"), true);
}

bool selSUCURSAL::eventFilter(QObject* objeto, QEvent* evento)
{
    // Down and Up on the tabs move to the next and previous tab.
    if (objeto == SUCURSAL->tabBar() && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Codigo_Tecla_Evento(tecla);
        // An arrow pressed together with Shift or another such key is not taken here and goes on
        // to the base.
        if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) {
            // The key is used up by the move, so the tab bar does not handle it a second time.
            Cambia_Pestana(SUCURSAL, codigo, 0);
            return true;
        }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

// Prepares the tab now shown: the note, the grid that may be used, the layout and the focus. It
// runs on a change of tab and from Habilita_Detalle.
void selSUCURSAL::SUCURSAL_Click()
{
    const int pestana = SUCURSAL->currentIndex();
    // The note speaks of blank and deleted lines, which do not apply to the counters: their rows
    // come from the receipt types.
    d->lblNota->setVisible(pestana != 1);
    // A grid is enabled on its own tab alone, so the focus cannot go to one that is out of sight.
    CORRELATIVO->setEnabled(pestana == 1);
    PUNTO->setEnabled(pestana == 2);
    Form_Resize();
    if (pestana == 1) {
        // Asked again although it was enabled above: in Qt a widget also counts as disabled while
        // one of its parents is.
        if (CORRELATIVO->isEnabled()) CORRELATIVO->setFocus();
    } else if (pestana == 2) {
        if (PUNTO->isEnabled()) PUNTO->setFocus();
    } else {
        if (d->codigo->isEnabled()) d->codigo->setFocus();
        if (d->nombre->isEnabled()) d->nombre->setFocus();
    }
}

// ---------------------------------------------------------------------------------------------
// Receipt numbering

void selSUCURSAL::LeeCorr()
{
    // Rows and both vectors are emptied before the query, so if it fails there is nothing left of
    // the previous branch for Graba_Corr to write under this one.
    CORRELATIVO->Asigna_MaxRows(0);
    d->corr_mostrado.clear();
    d->corr_guardado.clear();
    Agrega_SQL(QStringLiteral("Select T.CODIGO_TIPO_INGRESO"));
    Agrega_SQL(QStringLiteral("     , T.DESCRIPCION_TIPO_INGRESO"));
    Agrega_SQL(QStringLiteral("     , C.ULTIMO_NUM_INGRESO"));
    Agrega_SQL(QStringLiteral("  From IN_TIPO_INGRESO T"));
    // The left join keeps each active receipt type even when the branch has no counter for it,
    // with a null number. The branch is compared in the On part for that reason: in the Where it
    // would drop those rows.
    Agrega_SQL(QStringLiteral("  Left Join IN_CORRELATIVO_INGRESO C"));
    Agrega_SQL(QStringLiteral("    On C.CODIGO_EMPRESA      = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_TIPO_INGRESO = T.CODIGO_TIPO_INGRESO"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_SUCURSAL     = ") + d->Literal_Sucursal());
    Agrega_SQL(QStringLiteral(" Where T.CODIGO_EMPRESA      = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And T.ESTADO_TIPO_INGRESO = 'A'"));
    if (!Abre_Consulta(QStringLiteral(" Order by T.CODIGO_TIPO_INGRESO"))) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        const int fila = CORRELATIVO->MaxRows() + 1;
        CORRELATIVO->Asigna_MaxRows(fila);
        // The code goes before the colon, where Graba_Corr takes it back with Codigo_Item.
        CORRELATIVO->Asigna_Texto(1, fila, Formatea_Campo(1).trimmed() + QStringLiteral(": ") + Formatea_Campo(2).trimmed());
        CORRELATIVO->Asigna_Texto(2, fila, Formatea_Campo(3));
        // Read back from the cell, for the comparison in Graba_Corr to be between texts of the
        // same format.
        d->corr_mostrado.push_back(CORRELATIVO->Celda_Texto(2, fila));
        // A null number means that the branch has no counter of this type yet.
        d->corr_guardado.push_back(!Resultado_BD().Es_Nulo(3));
    }
}

// Writes the counters that need it. Say three were read: one stored as 15 and left alone is
// skipped; one stored as 15 and now 20 is sent; one never stored and left alone is sent too, so
// that the branch gets it.
bool selSUCURSAL::Graba_Corr()
{
    // Deleting a branch sends no counters; true lets the chain in Graba go on.
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= CORRELATIVO->MaxRows(); ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        const QString texto = CORRELATIVO->Celda_Texto(2, i).trimmed();
        // A row without an entry in the vector counts as changed, so its number is written and not
        // passed over.
        const bool cambiado = k >= d->corr_mostrado.size() || texto != d->corr_mostrado[k].trimmed();
        const bool guardado = k < d->corr_guardado.size() && d->corr_guardado[k];
        // Only the counters the user changed are written, and those the branch still lacks.
        if (!cambiado && guardado) continue;
        // An emptied cell is stored as 0.
        const QString valor = texto.isEmpty() ? QStringLiteral("0") : texto;
        Agrega_SQL(QStringLiteral("Select IN_Graba_Correlativo_ING(p_codigo_empresa      => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("                              , p_codigo_sucursal     => ") + d->Literal_Sucursal());
        Agrega_SQL(QStringLiteral("                              , p_codigo_tipo_ingreso => ")
                   + Convierte_Texto_SQL(Codigo_Item(CORRELATIVO->Celda_Texto(1, i))));
        Agrega_SQL(QStringLiteral("                              , p_ultimo_num_ingreso  => ") + Convierte_Numero_SQL(valor));
        // An untouched counter goes with true, which asks the function to store it just if
        // missing, so a number stored meanwhile is not replaced by the one on screen. A number the
        // user typed goes with false and replaces the stored one.
        Agrega_SQL(QStringLiteral("                              , p_solo_si_falta       => ")
                   + (cambiado ? QStringLiteral("false") : QStringLiteral("true")));
        // Closes the call begun above and runs it. At the first failure the loop ends, and false
        // makes Graba leave the transaction unconfirmed.
        if (!Ejecuta_SQL(QStringLiteral(");"))) {
            // Focus first: the grid's focus handler would otherwise move the cursor to row 1.
            SUCURSAL->setCurrentIndex(1);
            CORRELATIVO->setFocus();
            Activa_Celda(CORRELATIVO, i, 1);
            return false;
        }
    }
    return true;
}

void selSUCURSAL::CORRELATIVO_GotFocus()
{
    // During a save Graba_Corr gives the grid the focus and then chooses the failing row itself.
    if (d->puntos->grabando) return;
    // Entering the grid puts the cursor on the number of the first row; column 1 holds the receipt
    // type.
    CORRELATIVO->Asigna_Col(2);
    CORRELATIVO->Asigna_Row(1);
    CORRELATIVO->Action(0);
}

void selSUCURSAL::CORRELATIVO_LostFocus()
{
    if (d->puntos->grabando) return;
    // Column 0 takes the cursor off the cells when the grid is left. Limpiar calls this too, after
    // resetting the numbers.
    CORRELATIVO->Asigna_Col(0);
    CORRELATIVO->Asigna_Row(1);
    CORRELATIVO->Action(0);
}

// ---------------------------------------------------------------------------------------------
// Points of sale

void selSUCURSAL::Define_Grid()
{
    // Names for the flags passed to Configura_Grid, the same for both grids.
    const bool sin_borde = false, normal = false, reemplaza = true, sin_tab = false, sin_encabezados = false,
               al_frente = true, flechas_salen = true;
    // Define_Columna_Grid adds to a shared list of columns that Configura_Grid then applies. The
    // count goes back to 0 before each grid, or PUNTO would also receive the columns of
    // CORRELATIVO.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Tipo ingresos"), QStringLiteral("27"), false, QStringLiteral("T"), false,
                        QStringLiteral("86"), QStringLiteral("0"), false, true, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Ultimo documento"), QStringLiteral("12.375"), false, QStringLiteral("N"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(CORRELATIVO, objectName() + QStringLiteral("-Corr"), sin_borde, normal, reemplaza, sin_tab,
                   sin_encabezados, al_frente, flechas_salen, 0);

    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("7"), false, QStringLiteral("T"), false,
                        QStringLiteral("5"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Función"), QStringLiteral("15"), false, QStringLiteral("C"), false,
                        QStringLiteral("85"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Serie"), QStringLiteral("20"), false, QStringLiteral("C"), false,
                        QStringLiteral("85"), QStringLiteral("0"), false, false, {}, QStringLiteral("1"), false, false, 0,
                        false);
    // A workstation that has not logged in yet can be typed, in capitals.
    Define_Columna_Grid(QStringLiteral("PC Asignada"), QStringLiteral("17.4"), false, QStringLiteral("C"), false,
                        QStringLiteral("85"), QStringLiteral("0"), false, false, {}, {}, true, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Responsable"), QStringLiteral("30"), false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("11"), false, QStringLiteral("C"), false,
                        QStringLiteral("15"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(PUNTO, objectName(), sin_borde, normal, reemplaza, sin_tab, sin_encabezados, al_frente, flechas_salen, 0);

    // The items are also gathered in a shared list: it is emptied, filled and assigned to one
    // column, and the next column starts again. Without the emptying, the functions would appear
    // among the computers.
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pedidos"));
    Agrega_Item_Combo(QStringLiteral("F"), QStringLiteral("Facturación"));
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Ambos"));
    Asigna_Lista_Combo(PUNTO, 2, true, 0, false);

    // The computers that have logged in to the central database, and this one.
    QStringList equipos;
    if (Abre_Consulta(QStringLiteral("Select NOMBRE_EQUIPO From GN_EQUIPO Order by NOMBRE_EQUIPO"))) {
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) equipos << Formatea_Campo(1).trimmed();
    }
    const QString este = Lee_Nombre_Equipo().toUpper();
    // This computer is added if the table lacks it, compared in capitals, and the list is sorted
    // again to put it in its place. Otherwise the order of the query stands. If the query fails,
    // this computer is the one name offered.
    if (!este.isEmpty() && !equipos.contains(este)) {
        equipos << este;
        equipos.sort();
    }
    Limpia_Lista_Combo();
    for (const QString& equipo : equipos) {
        QString separador = QStringLiteral(" ");
        Agrega_Item_Combo(equipo, QString(), separador);
    }
    if (!equipos.isEmpty()) Asigna_Lista_Combo(PUNTO, 4, true, 0, false);

    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactivo"));
    Asigna_Lista_Combo(PUNTO, 6, true, 0, false);

    // The drawer grid starts with no columns and no rows.
    GAVETA->Asigna_MaxCols(0);
    GAVETA->Asigna_MaxRows(0);
}

void selSUCURSAL::Llena_Series()
{
    // Emptied first, so that a failed query does not leave the series of another branch on offer.
    Asigna_Lista_Combo(PUNTO, 3, true, 0, true);
    Agrega_SQL(QStringLiteral("Select CODIGO_SERIE, DESCRIPCION_SERIE"));
    Agrega_SQL(QStringLiteral("  From GN_SERIE"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + d->Literal_Sucursal());
    // Of the branch's series, those with MODULO_FA set to 'S' are offered.
    Agrega_SQL(QStringLiteral("   And MODULO_FA       = 'S'"));
    if (!Abre_Consulta(QStringLiteral(" Order by CODIGO_SERIE"))) return;
    Limpia_Lista_Combo();
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) Agrega_Item_Combo(Formatea_Campo(1).trimmed(), Formatea_Campo(2));
    // A query without rows reaches this line as well and assigns a list without series.
    Asigna_Lista_Combo(PUNTO, 3, true, 0, false);
}

void selSUCURSAL::Lee_Puntos(bool foco)
{
    // The series come first: the points about to be read show theirs in column 3, whose list must
    // already be that of this branch.
    Llena_Series();
    d->puntos->Lee_Puntos(foco);
}

bool selSUCURSAL::Elimina_Puntos()
{
    // In the other modes there is nothing to delete, and true lets Graba go on to store the
    // branch.
    if (Modo_Forma != 2) return true;
    // The points of sale are the database's: its procedure deletes them with their drawers.
    return Ejecuta_SQL(QStringLiteral("Select GN_Elimina_Puntos_Venta(") + Literal_Empresa() + QStringLiteral(", ")
                       + d->Literal_Sucursal() + QStringLiteral(")"));
}
