/*
 * Maintains a warehouse and its locations on two tabs of one form. The General tab uses the
 * catalogue form's own fields, while the grid of locations is handed to a UbicacionesBodega
 * helper, which defines, reads, checks and writes it. Choosing a row fills the fields first and
 * then reads the locations for the code shown. A save checks the fields, then the grid, and then
 * writes both; the grabando flag keeps the grid's cursor where it is meanwhile. Bodega_Click
 * settles which tab's controls are usable and where the focus goes.
 */
#include "pos/selBODEGA_PV.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Pestanas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "masters/UbicacionesBodega.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

struct selBODEGA_PV::Privado {
    QTabWidget* Bodega = nullptr;
    QLineEdit* CODIGO_BODEGA = nullptr;
    QPlainTextEdit* DESCRIPCION_BODEGA = nullptr;
    QComboBox* BODEGA_DEL_PUNTO = nullptr;
    // The helper's grid, kept here as a shortcut; it is null until the constructor has created
    // Ubicacion.
    Grid* UBICACION = nullptr;
    QLabel* lblNota = nullptr;
    // The save moves the focus into the grid on a bad row; parking must not undo that.
    bool grabando = false;
};

selBODEGA_PV::selBODEGA_PV(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selBODEGA_PV"), QStringLiteral("Bodegas"), parent), d(std::make_unique<Privado>())
{
    // The main window decides who opens the store's catalogues.
    Derecho_Forma.clear();
    resize(Pixeles(11400), Pixeles(6600));
    d->Bodega = new QTabWidget(Mantenimiento);
    d->Bodega->setObjectName(QStringLiteral("Bodega"));
    // The tab bar's keys pass through this form's eventFilter, which gives them to
    // Tecla_Barra_Pestanas first.
    d->Bodega->tabBar()->installEventFilter(this);
    Agrega_Detalle(d->Bodega, true);

    QVBoxLayout* general = Nueva_Pagina(d->Bodega, QStringLiteral("General"));
    // Fields added from here on go into the General page, until Campos_En(nullptr) ends the
    // redirection.
    Campos_En(general);
    d->CODIGO_BODEGA = Agrega_Clave(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Código :"), 5);
    Teclea_Mayusculas(d->CODIGO_BODEGA, true);
    d->DESCRIPCION_BODEGA = Agrega_Multilinea(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("RESPONSABLE_BODEGA"), QStringLiteral("Responsable :"), 80, true);
    Agrega_Texto(QStringLiteral("CODIGO_BARRAS"), QStringLiteral("Código de barras :"), 30, false);
    d->BODEGA_DEL_PUNTO = Agrega_Combo_Numero(QStringLiteral("BODEGA_DEL_PUNTO"), QStringLiteral("Bodega del punto :"), {}, true);
    Campos_En(nullptr);
    general->addStretch();
    Agrega_Tip(QStringLiteral("CODIGO_BARRAS"),
               QStringLiteral("Se utilizará para identificar fácilmente la bodega en las tomas físicas"));

    // Needs CODIGO_BODEGA to exist already, because the helper is given that field to know whose
    // locations it handles.
    Ubicacion = new UbicacionesBodega(this, d->Bodega, QStringLiteral("          Ubicaciones dentro de bodega"),
                                      QStringLiteral("PV_UBICACION"), d->CODIGO_BODEGA);
    d->UBICACION = Ubicacion->UBICACION;
    connect(d->UBICACION, &Grid::Pierde_Foco, this, [this] {
        if (!d->grabando) Ubicacion->Estaciona();
    });
    d->lblNota = Agrega_Nota(QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));
    d->lblNota->hide();
    // Connected last: adding the first page to a QTabWidget already emits currentChanged, and
    // Bodega_Click uses the grid and the note, which would still be null.
    connect(d->Bodega, &QTabWidget::currentChanged, this, [this] { Bodega_Click(); });
}

// Defined here because unique_ptr needs the complete Privado to destroy it, and the header only
// declares it.
selBODEGA_PV::~selBODEGA_PV() = default;

void selBODEGA_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_BODEGA");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_BODEGA"), QStringLiteral("Código"), 675, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_BODEGA"), QStringLiteral("Descripción"), 3000, 0, c, 80, 0);
    Define_Columna(QStringLiteral("RESPONSABLE_BODEGA"), QStringLiteral("Responsable"), 1455, 0, c, 80, 0);
    Define_Columna(QStringLiteral("Rtrim(CODIGO_BARRAS)"), QStringLiteral("Código barras"), 1455, 0, c, 30, 0);
    // The texts are the same as the combo's items in Define_Sel; change them together.
    Define_Columna(QStringLiteral("Case BODEGA_DEL_PUNTO When 0 Then '0: No' Else '1: Si' End"), QStringLiteral("Del punto"), 675, 0,
                   c, 5, 0);
    Orden_Lista = QStringLiteral("1");
}

// Refills the combo with its signals blocked. Adding items to an empty combo selects the first
// one, so the index returns to -1 and "0: No" is not taken as a choice nobody made.
void selBODEGA_PV::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    Define_Grid();
    const QSignalBlocker bloqueo(d->BODEGA_DEL_PUNTO);
    d->BODEGA_DEL_PUNTO->clear();
    d->BODEGA_DEL_PUNTO->addItems({QStringLiteral("0: No"), QStringLiteral("1: Si")});
    d->BODEGA_DEL_PUNTO->setCurrentIndex(-1);
}

void selBODEGA_PV::Define_Grid() { Ubicacion->Define_Grid(objectName() + QStringLiteral("-Ubicacion")); }

void selBODEGA_PV::Habilita_Detalle()
{
    Habilita_Detalle_Grid(d->UBICACION);
    Botones->setEnabled(Modo_Forma != 4);
    // Must come last: it enables the grid only on its own tab, whatever the calls above left.
    Bodega_Click();
}

QWidget* selBODEGA_PV::Campo_Foco_Modificar() const { return d->DESCRIPCION_BODEGA; }

void selBODEGA_PV::Limpiar()
{
    FormaCatalogo::Limpiar();
    d->BODEGA_DEL_PUNTO->setCurrentIndex(-1);
    Limpia_Grid(d->UBICACION);
    Ubicacion->Estaciona();
}

void selBODEGA_PV::Registros_ItemClick(ItemLista* item)
{
    FormaCatalogo::Registros_ItemClick(item);
    // The base call comes first, since the locations are read for the code it leaves in the field.
    Lee_Referencia(true);
}

void selBODEGA_PV::Lee_Referencia(bool estaciona)
{
    Ubicacion->Lee_Referencia();
    if (estaciona) Ubicacion->Estaciona();
}

// Closes any cell still being edited, so that its content counts in the checks that follow. Mode 2
// skips the field checks; otherwise the first required field that fails beeps and stops the save.
bool selBODEGA_PV::Valida_Campos()
{
    d->UBICACION->Termina_Edicion();
    if (Modo_Forma == 2) return true;
    for (const Campo& c : Campos()) {
        if (!c.requerido) continue;
        QString mensaje;
        if (Valida_Requerido(c.control, d->Bodega, General, false, mensaje, false)) {
            QApplication::beep();
            return false;
        }
    }
    return true;
}

// The flag is lowered again before returning on success and on failure alike; left raised, the
// grid would no longer park when it loses the focus.
bool selBODEGA_PV::Valida_Adicional()
{
    d->grabando = true;
    const bool completas = Ubicacion->Valida_Ubica();
    d->grabando = false;
    return completas;
}

bool selBODEGA_PV::Graba()
{
    d->grabando = true;
    // The three steps run in this order and the first that returns false stops the rest, so
    // Graba_Ubica never runs after a failed write of the warehouse's row.
    const bool grabado = Ubicacion->Elimina_Ubica() && Ejecuta_ABC(Modo_Forma, Tabla_Forma, Parametros_ABC()) && Ubicacion->Graba_Ubica();
    d->grabando = false;
    return grabado;
}

void selBODEGA_PV::Despues_Grabar() { Lee_Referencia(false); }

// Runs on each change of tab and at the end of Habilita_Detalle. The note shows only on the
// locations tab, and mode 4 returns before the focus is moved. On the General tab the focus goes
// to the code if it can be typed, otherwise to the description.
void selBODEGA_PV::Bodega_Click()
{
    const int pestana = d->Bodega->currentIndex();
    d->lblNota->hide();
    d->UBICACION->setEnabled(pestana == Ubicaciones);
    if (Modo_Forma == 4) return;
    if (pestana == Ubicaciones) {
        d->UBICACION->setFocus();
        d->lblNota->show();
    } else if (d->CODIGO_BODEGA->isEnabled()) {
        d->CODIGO_BODEGA->setFocus();
    } else {
        d->DESCRIPCION_BODEGA->setFocus();
    }
}

bool selBODEGA_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    return Tecla_Barra_Pestanas(d->Bodega, objeto, evento) || FormaCatalogo::eventFilter(objeto, evento);
}

void selBODEGA_PV::Form_Unload()
{
    Guarda_Posicion(this);
    // The name must stay equal to the one Define_Grid passes to the helper, so that the widths are
    // kept under the grid's own name.
    Guarda_Anchos_Grid(d->UBICACION, objectName() + QStringLiteral("-Ubicacion"), true);
    Guarda_Columnas(this, Registros);
}
