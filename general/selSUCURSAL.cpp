#include "general/selSUCURSAL.h"

#include "frame/Codigos.h"
#include "frame/Conexion.h"
#include "frame/Dialogos.h"
#include "frame/Entradas.h"
#include "frame/Grid.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Literales.h"
#include "frame/Manejo_grid.h"
#include "frame/Posicion.h"
#include "frame/Reportes.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"
#include "general/frmMenu.h"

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

namespace {

const QString Nota = QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea");

// The first list item whose text is exactly the code (the list shows codes padded to their width).
ItemLista* Item_Por_Codigo(ListaRegistros* lista, const QString& codigo)
{
    for (int i = 1; i <= lista->Total_Filas(); ++i)
        if (lista->Item(i)->text(0).trimmed() == codigo.trimmed()) return lista->Item(i);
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
    QLabel* CODIGO_PUNTO_VENTA = nullptr;
    QLabel* lblNota = nullptr;

    // The company's base currency, read when the form loads (frmGAVETA.Tag).
    QString moneda_base;
    // The code a list cell of PUNTO held when its list dropped down (frmPUNTOS_VENTA.Tag).
    QString codigo_previo;
    // The branch just saved, until it is selected in the list again (CODIGO_SUCURSAL.Tag).
    QString codigo_grabado;
    // Per row of CORRELATIVO: the number as it was shown, and whether the counter was stored.
    std::vector<QString> corr_mostrado;
    std::vector<bool> corr_guardado;
    // While the save runs, the grids' focus handlers leave the grids and the drawer panel as the
    // user left them: they are what is being saved.
    bool grabando = false;

    QString Literal_Sucursal() const { return Convierte_Texto_SQL(codigo->text()); }
    QString Literal_Punto() const { return Convierte_Texto_SQL(CODIGO_PUNTO_VENTA->text().trimmed()); }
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
    Campos_En(capa_general);
    d->codigo = Agrega_Clave(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("Código :"), 5);
    d->nombre = Agrega_Multilinea(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Nombre sucursal :"), 80, true);
    d->direccion = Agrega_Multilinea(QStringLiteral("DIRECCION_SUCURSAL"), QStringLiteral("Dirección :"), 80, false);
    d->corto = Agrega_Texto(QStringLiteral("NOMBRE_CORTO_SUCURSAL"), QStringLiteral("Nombre corto :"), 20, false);
    d->telefono = Agrega_Texto(QStringLiteral("TELEFONO_SUCURSAL"), QStringLiteral("Teléfono(s) :"), 30, false);
    d->estado = Agrega_Estado(QStringLiteral("ESTADO_SUCURSAL"), QStringLiteral("Estado :"));
    d->estado->clear();
    d->estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    Campos_En(nullptr);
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
    d->Icono->setGeometry(Pixeles(120), 0, 16, 16);
    capa_correlativos->addWidget(d->frmCORR);
    SUCURSAL->addTab(correlativos, QStringLiteral("Correlativos"));

    // Tab "Puntos de venta": the points grid and, below it, the drawer panel of one point.
    auto* puntos = new QWidget;
    auto* capa_puntos = new QVBoxLayout(puntos);
    d->frmPUNTOS_VENTA = new QGroupBox(QStringLiteral("Puntos de venta"), puntos);
    d->frmPUNTOS_VENTA->setObjectName(QStringLiteral("frmPUNTOS_VENTA"));
    auto* capa_frm_puntos = new QVBoxLayout(d->frmPUNTOS_VENTA);
    PUNTO = new Grid(d->frmPUNTOS_VENTA);
    PUNTO->setObjectName(QStringLiteral("PUNTO"));
    capa_frm_puntos->addWidget(PUNTO);
    frmGAVETA = new QGroupBox(QStringLiteral("Gavetas en punto : "), puntos);
    frmGAVETA->setObjectName(QStringLiteral("frmGAVETA"));
    frmGAVETA->setFixedHeight(Pixeles(1455));
    auto* capa_gaveta = new QVBoxLayout(frmGAVETA);
    GAVETA = new Grid(frmGAVETA);
    GAVETA->setObjectName(QStringLiteral("GAVETA"));
    capa_gaveta->addWidget(GAVETA);
    d->CODIGO_PUNTO_VENTA = new QLabel(frmGAVETA);
    d->CODIGO_PUNTO_VENTA->setObjectName(QStringLiteral("CODIGO_PUNTO_VENTA"));
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPointSizeF(9.75);
    negrita.setBold(true);
    d->CODIGO_PUNTO_VENTA->setFont(negrita);
    frmGAVETA->hide();
    capa_puntos->addWidget(d->frmPUNTOS_VENTA, 1);
    capa_puntos->addWidget(frmGAVETA, 0);
    SUCURSAL->addTab(puntos, QStringLiteral("Puntos de venta"));

    d->lblNota = Agrega_Nota(Nota);

    connect(SUCURSAL, &QTabWidget::currentChanged, this, [this] { SUCURSAL_Click(); });
    SUCURSAL->tabBar()->installEventFilter(this);
    connect(CORRELATIVO, &Grid::Recibe_Foco, this, [this] { CORRELATIVO_GotFocus(); });
    connect(CORRELATIVO, &Grid::Pierde_Foco, this, [this] { CORRELATIVO_LostFocus(); });
    connect(PUNTO, &Grid::Recibe_Foco, this, [this] { PUNTO_GotFocus(); });
    connect(PUNTO, &Grid::Pierde_Foco, this, [this] { PUNTO_LostFocus(); });
    connect(PUNTO, &Grid::Avanza_Fin, this, [this] { PUNTO_Advance(); });
    connect(PUNTO, &Grid::Deja_Celda, this,
            [this](int col, int fila, int nueva_col, int nueva_fila, bool&) { PUNTO_LeaveCell(col, fila, nueva_col, nueva_fila); });
    connect(PUNTO, &Grid::Combo_Despliega, this, [this](int col, int fila) { PUNTO_ComboDropDown(col, fila); });
    connect(PUNTO, &Grid::Combo_Selecciona, this, [this](int col, int fila) { PUNTO_ComboSelChange(col, fila); });
    connect(PUNTO, &Grid::Combo_Cierra, this, [this](int col, int fila, bool) { PUNTO_ComboCloseUp(col, fila); });
    connect(PUNTO, &Grid::Modo_Edicion, this,
            [this](int col, int fila, int modo, bool cambio) { PUNTO_EditMode(col, fila, modo, cambio); });
    connect(PUNTO, &Grid::Tecla_Abajo, this, [this](int& tecla, int& shift) { PUNTO_KeyDown(tecla, shift); });
    connect(PUNTO, &Grid::Tecla_Presionada, this, [this](int& tecla) { PUNTO_KeyPress(tecla); });
}

selSUCURSAL::~selSUCURSAL() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void selSUCURSAL::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_SUCURSAL");
    Limpia_Columnas();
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
    d->moneda_base = Obtiene_Valor(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa()).trimmed();
    FormaCatalogo::Define_Sel();
    Define_Grid();
}

void selSUCURSAL::Refresh_data()
{
    Define_Grid();
    FormaCatalogo::Refresh_data();
}

void selSUCURSAL::Habilita_Detalle()
{
    // The tabs and grids can be browsed in every mode; what can be edited is set control by control.
    Mantenimiento->setEnabled(true);
    Habilita_Campos();
    const bool bloquea = Modo_Forma == 2 || Modo_Forma == 4;
    Bloquea_Grid(CORRELATIVO, bloquea, QStringLiteral("1,"), QString());
    Bloquea_Grid(PUNTO, bloquea, QString(), QString());
    Bloquea_Grid(GAVETA, bloquea, QStringLiteral("2,"), QString());
    SUCURSAL_Click();
    Botones->setEnabled(Modo_Forma != 4);
    if (Modo_Forma == 1 || Modo_Forma == 3) SUCURSAL->setCurrentIndex(0);
}

void selSUCURSAL::Habilita_Campos()
{
    const bool edita = Modo_Forma == 1 || Modo_Forma == 3;
    d->codigo->setEnabled(Modo_Forma == 1);
    for (QWidget* w : {static_cast<QWidget*>(d->nombre), static_cast<QWidget*>(d->corto),
                       static_cast<QWidget*>(d->direccion), static_cast<QWidget*>(d->telefono)})
        w->setEnabled(edita);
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
    for (int i = 1; i <= CORRELATIVO->MaxRows(); ++i) {
        CORRELATIVO->Asigna_Texto(2, i, QStringLiteral("0"));
        d->corr_mostrado.push_back(CORRELATIVO->Celda_Texto(2, i));
        d->corr_guardado.push_back(false);
    }
    CORRELATIVO_LostFocus();
    PUNTO_LostFocus();
    Limpia_Grid(PUNTO);
    // Series belong to a branch: a branch being added has none to offer yet.
    Asigna_Lista_Combo(PUNTO, 3, true, 0, true);
}

void selSUCURSAL::Registros_ItemClick(ItemLista* item)
{
    if (Registros->Total_Filas() == 0) {
        Limpiar();
    } else if (item) {
        d->codigo->setText(item->text(0));
        d->nombre->setPlainText(ListaRegistros::Celda(item, 2));
        d->corto->setText(ListaRegistros::Celda(item, 3));
        d->direccion->setPlainText(ListaRegistros::Celda(item, 4));
        d->telefono->setText(ListaRegistros::Celda(item, 5));
        Selecciona_Combo(d->estado, ListaRegistros::Celda(item, 6), true);
        if (Modo_Forma == 1) d->estado->setCurrentIndex(0);
    }
    LeeCorr();
    Lee_Puntos(true);
}

bool selSUCURSAL::Valida_Campos()
{
    // A cell still being typed into is part of what is saved.
    CORRELATIVO->Termina_Edicion();
    PUNTO->Termina_Edicion();
    GAVETA->Termina_Edicion();
    // A pasted code is kept in capitals too, as the branch and everything saved with it name it.
    if (Modo_Forma == 1) d->codigo->setText(d->codigo->text().toUpper());
    for (QWidget* control : {static_cast<QWidget*>(d->codigo), static_cast<QWidget*>(d->nombre),
                             static_cast<QWidget*>(d->estado)}) {
        QString mensaje;
        if (Valida_Requerido(control, SUCURSAL, 0, false, mensaje, false)) return false;
    }
    return true;
}

bool selSUCURSAL::Graba()
{
    const QString parametros = Parametros_ABC();
    d->grabando = true;
    Transaccion transaccion;
    const bool ok = transaccion.Abierta() && Elimina_Puntos() && Ejecuta_ABC(Tabla_Forma, parametros) && Graba_Corr()
                    && Graba_Puntos() && Graba_Gaveta() && transaccion.Confirma();
    d->grabando = false;
    if (!ok) return false;
    d->codigo_grabado = d->codigo->text().trimmed();
    return true;
}

void selSUCURSAL::Despues_Grabar()
{
    // The main window's branch selector lists the company's active branches as saved.
    const int modo = Modo_Forma;
    if (auto* menu = dynamic_cast<frmMenu*>(Forma_Principal)) menu->Llena_sucursales();
    Modo_Forma = modo;
    if (Modo_Forma != 2) {
        // The saved branch is shown again, also after an add; its code is matched exactly.
        {
            QSignalBlocker bloqueo(Registros);
            Registros->clearSelection();
            if (ItemLista* item = Item_Por_Codigo(Registros, d->codigo_grabado)) {
                Registros->setCurrentItem(item);
                item->setSelected(true);
                Registros->scrollToItem(item);
            }
        }
        d->codigo_grabado.clear();
        Registros_ItemClick(Registros->Seleccionado());
    }
    Lee_Puntos(true);
}

void selSUCURSAL::Opcion_Extra(const QString& clave)
{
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
    if (d && d->CODIGO_PUNTO_VENTA) {
        // The point's code sits on the drawer panel's caption line, right after the caption.
        d->CODIGO_PUNTO_VENTA->adjustSize();
        d->CODIGO_PUNTO_VENTA->move(frmGAVETA->fontMetrics().horizontalAdvance(frmGAVETA->title()) + 12, 0);
    }
}

void selSUCURSAL::Form_Unload()
{
    FormaCatalogo::Form_Unload();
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
        if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) {
            Cambia_Pestana(SUCURSAL, codigo, 0);
            return true;
        }
    }
    return FormaCatalogo::eventFilter(objeto, evento);
}

void selSUCURSAL::SUCURSAL_Click()
{
    const int pestana = SUCURSAL->currentIndex();
    d->lblNota->setVisible(pestana != 1);
    CORRELATIVO->setEnabled(pestana == 1);
    PUNTO->setEnabled(pestana == 2);
    Form_Resize();
    if (pestana == 1) {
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
    CORRELATIVO->Asigna_MaxRows(0);
    d->corr_mostrado.clear();
    d->corr_guardado.clear();
    Agrega_SQL(QStringLiteral("Select T.CODIGO_TIPO_INGRESO"));
    Agrega_SQL(QStringLiteral("     , T.DESCRIPCION_TIPO_INGRESO"));
    Agrega_SQL(QStringLiteral("     , C.ULTIMO_NUM_INGRESO"));
    Agrega_SQL(QStringLiteral("  From IN_TIPO_INGRESO T"));
    Agrega_SQL(QStringLiteral("  Left Join IN_CORRELATIVO_INGRESO C"));
    Agrega_SQL(QStringLiteral("    On C.CODIGO_EMPRESA      = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_TIPO_INGRESO = T.CODIGO_TIPO_INGRESO"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_SUCURSAL     = ") + d->Literal_Sucursal());
    Agrega_SQL(QStringLiteral(" Where T.CODIGO_EMPRESA      = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And T.ESTADO_TIPO_INGRESO = 'A'"));
    if (!Abre_Consulta(QStringLiteral(" Order by T.CODIGO_TIPO_INGRESO"))) return;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        const int fila = CORRELATIVO->MaxRows() + 1;
        CORRELATIVO->Asigna_MaxRows(fila);
        CORRELATIVO->Asigna_Texto(1, fila, Formatea_Campo(1).trimmed() + QStringLiteral(": ") + Formatea_Campo(2).trimmed());
        CORRELATIVO->Asigna_Texto(2, fila, Formatea_Campo(3));
        d->corr_mostrado.push_back(CORRELATIVO->Celda_Texto(2, fila));
        d->corr_guardado.push_back(!Resultado_BD.Es_Nulo(3));
    }
}

bool selSUCURSAL::Graba_Corr()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= CORRELATIVO->MaxRows(); ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        const QString texto = CORRELATIVO->Celda_Texto(2, i).trimmed();
        const bool cambiado = k >= d->corr_mostrado.size() || texto != d->corr_mostrado[k].trimmed();
        const bool guardado = k < d->corr_guardado.size() && d->corr_guardado[k];
        // Only the counters the user changed are written, and those the branch still lacks.
        if (!cambiado && guardado) continue;
        const QString valor = texto.isEmpty() ? QStringLiteral("0") : texto;
        Agrega_SQL(QStringLiteral("Select IN_Graba_Correlativo_ING(p_codigo_empresa      => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("                              , p_codigo_sucursal     => ") + d->Literal_Sucursal());
        Agrega_SQL(QStringLiteral("                              , p_codigo_tipo_ingreso => ")
                   + Convierte_Texto_SQL(Codigo_Item(CORRELATIVO->Celda_Texto(1, i))));
        Agrega_SQL(QStringLiteral("                              , p_ultimo_num_ingreso  => ") + Convierte_Numero_SQL(valor));
        Agrega_SQL(QStringLiteral("                              , p_solo_si_falta       => ")
                   + (cambiado ? QStringLiteral("false") : QStringLiteral("true")));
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
    if (d->grabando) return;
    CORRELATIVO->Asigna_Col(2);
    CORRELATIVO->Asigna_Row(1);
    CORRELATIVO->Action(0);
}

void selSUCURSAL::CORRELATIVO_LostFocus()
{
    if (d->grabando) return;
    CORRELATIVO->Asigna_Col(0);
    CORRELATIVO->Asigna_Row(1);
    CORRELATIVO->Action(0);
}

// ---------------------------------------------------------------------------------------------
// Points of sale

void selSUCURSAL::Define_Grid()
{
    const bool sin_borde = false, normal = false, reemplaza = true, sin_tab = false, sin_encabezados = false,
               al_frente = true, flechas_salen = true;
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Tipo ingresos"), QStringLiteral("27"), false, QStringLiteral("T"), false,
                        QStringLiteral("86"), QStringLiteral("0"), false, true, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Ultimo documento"), QStringLiteral("12.375"), false, QStringLiteral("N"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(CORRELATIVO, objectName() + QStringLiteral("-Corr"), sin_borde, normal, reemplaza, sin_tab,
                   sin_encabezados, al_frente, flechas_salen, 0);

    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("5"), false, QStringLiteral("T"), false,
                        QStringLiteral("5"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Función"), QStringLiteral("11.25"), false, QStringLiteral("C"), false,
                        QStringLiteral("85"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Serie"), QStringLiteral("5.5"), false, QStringLiteral("C"), false,
                        QStringLiteral("85"), QStringLiteral("0"), false, false, {}, QStringLiteral("1"), false, false, 0,
                        false);
    // A workstation that has not logged in yet can be typed, in capitals.
    Define_Columna_Grid(QStringLiteral("PC Asignada"), QStringLiteral("17.4"), false, QStringLiteral("C"), false,
                        QStringLiteral("85"), QStringLiteral("0"), false, false, {}, {}, true, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Responsable"), QStringLiteral("30"), false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("9.5"), false, QStringLiteral("C"), false,
                        QStringLiteral("15"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(PUNTO, objectName(), sin_borde, normal, reemplaza, sin_tab, sin_encabezados, al_frente, flechas_salen, 0);

    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pedidos"));
    Agrega_Item_Combo(QStringLiteral("F"), QStringLiteral("Facturación"));
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Ambos"));
    Asigna_Lista_Combo(PUNTO, 2, true, 0, false);

    // The computers that have logged in to the central database, and this one.
    QStringList equipos;
    if (Abre_Consulta(QStringLiteral("Select NOMBRE_EQUIPO From GN_EQUIPO Order by NOMBRE_EQUIPO"))) {
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) equipos << Formatea_Campo(1).trimmed();
    }
    const QString este = Lee_Nombre_Equipo().toUpper();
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

    GAVETA->Asigna_MaxCols(0);
    GAVETA->Asigna_MaxRows(0);
}

void selSUCURSAL::Llena_Series()
{
    Asigna_Lista_Combo(PUNTO, 3, true, 0, true);
    Agrega_SQL(QStringLiteral("Select CODIGO_SERIE, DESCRIPCION_SERIE"));
    Agrega_SQL(QStringLiteral("  From GN_SERIE"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + d->Literal_Sucursal());
    Agrega_SQL(QStringLiteral("   And MODULO_FA       = 'S'"));
    if (!Abre_Consulta(QStringLiteral(" Order by CODIGO_SERIE"))) return;
    Limpia_Lista_Combo();
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) Agrega_Item_Combo(Formatea_Campo(1).trimmed(), Formatea_Campo(2));
    Asigna_Lista_Combo(PUNTO, 3, true, 0, false);
}

void selSUCURSAL::Lee_Puntos(bool foco)
{
    PUNTO->Asigna_MaxRows(0);
    PUNTO->Asigna_MaxRows(1);
    Llena_Series();
    Agrega_SQL(QStringLiteral("Select rtrim(CODIGO_PUNTO_VENTA)"));
    Agrega_SQL(QStringLiteral("     , TIPO_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral("     , CODIGO_SERIE"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_PC"));
    Agrega_SQL(QStringLiteral("     , RESPONSABLE_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral("     , ESTADO_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral("  From GN_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + d->Literal_Sucursal());
    const QList<QStringList> filas = Lee_Filas(QStringLiteral(" Order by CODIGO_PUNTO_VENTA"));
    for (const QStringList& fila : filas) {
        const int r = PUNTO->MaxRows();
        for (int m = 1; m <= 6; ++m) Muestra_Codigo_Celda(PUNTO, fila.at(m - 1), m, r);
        Agrega_Fila(PUNTO, true);
    }
    if (foco) PUNTO_LostFocus();
    PUNTO_ComboSelChange(1, 1);
}

bool selSUCURSAL::Del_Punto()
{
    const QString codigo = Codigo_Celda(PUNTO, 1, PUNTO->ActiveRow());
    const QString donde = QStringLiteral("     Where CODIGO_EMPRESA     = ") + Literal_Empresa()
                          + QStringLiteral(" And CODIGO_SUCURSAL    = ") + d->Literal_Sucursal()
                          + QStringLiteral(" And CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(codigo);
    if (!Existen_Registros(QStringLiteral("Select 1 from GN_PUNTO_VENTA") + donde)) return true;
    if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar el punto de venta: ") + codigo + QLatin1Char('?'), false)
        != Boton_Si)
        return false;
    // The point goes at once, with its drawers, whatever the branch's save does afterwards.
    Transaccion transaccion;
    if (!transaccion.Abierta()) return false;
    Agrega_SQL(QStringLiteral("Delete From GN_PUNTO_VENTA_GAVETA"));
    if (!Ejecuta_SQL(donde + QLatin1Char(';'))) return false;
    Agrega_SQL(QStringLiteral("Delete From GN_PUNTO_VENTA"));
    if (!Ejecuta_SQL(donde + QLatin1Char(';'))) return false;
    return transaccion.Confirma();
}

bool selSUCURSAL::Elimina_Puntos()
{
    if (Modo_Forma != 2) return true;
    Agrega_SQL(QStringLiteral("Delete From GN_PUNTO_VENTA_GAVETA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    if (!Ejecuta_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + d->Literal_Sucursal() + QLatin1Char(';'))) return false;
    Agrega_SQL(QStringLiteral("Delete From GN_PUNTO_VENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Literal_Empresa());
    return Ejecuta_SQL(QStringLiteral("   And CODIGO_SUCURSAL = ") + d->Literal_Sucursal() + QLatin1Char(';'));
}

bool selSUCURSAL::Graba_Puntos()
{
    if (Modo_Forma == 2) return true;
    for (int i = 1; i <= PUNTO->MaxRows(); ++i) {
        if (Es_Fila_Vacia(PUNTO, i, true, 0, 0)) continue;
        if (Valida_Celdas(PUNTO, i, QStringLiteral("1,2,3,4,5,6,"), true, SUCURSAL, 2, true)) return false;
        // Lists give their code; free text (the responsible person) is read whole.
        auto literal = [this, i](int col) {
            QString valor = Codigo_Celda(PUNTO, col, i);
            if (col == 1 || col == 4) valor = valor.toUpper();
            return Convierte_Texto_SQL(valor);
        };
        Agrega_SQL(QStringLiteral("Select GN_Graba_Punto_Venta(p_codigo_empresa          => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("                          , p_codigo_sucursal         => ") + d->Literal_Sucursal());
        Agrega_SQL(QStringLiteral("                          , p_codigo_punto_venta      => ") + literal(1));
        Agrega_SQL(QStringLiteral("                          , p_tipo_punto_venta        => ") + literal(2));
        Agrega_SQL(QStringLiteral("                          , p_codigo_serie            => ") + literal(3));
        Agrega_SQL(QStringLiteral("                          , p_nombre_pc               => ") + literal(4));
        Agrega_SQL(QStringLiteral("                          , p_responsable_punto_venta => ") + literal(5));
        Agrega_SQL(QStringLiteral("                          , p_estado_punto_venta      => ") + literal(6));
        if (!Ejecuta_SQL(QStringLiteral(");"))) {
            SUCURSAL->setCurrentIndex(2);
            PUNTO->setFocus();
            Activa_Celda(PUNTO, i, 1);
            return false;
        }
    }
    return true;
}

void selSUCURSAL::PUNTO_GotFocus()
{
    if (d->grabando) return;
    PUNTO->Asigna_Col(1);
    PUNTO->Asigna_Row(1);
    PUNTO->Action(0);
    PUNTO_ComboSelChange(1, 1);
}

void selSUCURSAL::PUNTO_LostFocus()
{
    if (d->grabando) return;
    PUNTO->Asigna_Col(0);
    PUNTO->Asigna_Row(1);
    PUNTO->Action(0);
}

void selSUCURSAL::PUNTO_Advance()
{
    Mueve_Ultima_Fila(PUNTO, 0, true);
    PUNTO_ComboSelChange(1, PUNTO->ActiveRow());
}

void selSUCURSAL::PUNTO_LeaveCell(int col, int fila, int nueva_col, int nueva_fila)
{
    Q_UNUSED(fila);
    if (nueva_col == -1 || nueva_fila == -1) return;
    PUNTO_ComboSelChange(col, nueva_fila);
}

void selSUCURSAL::PUNTO_ComboDropDown(int col, int fila)
{
    d->codigo_previo = Codigo_Celda(PUNTO, col, fila);
}

void selSUCURSAL::PUNTO_ComboSelChange(int col, int fila)
{
    Q_UNUSED(col);
    if (d->grabando) return;
    const QString funcion = Codigo_Celda(PUNTO, 2, fila);
    frmGAVETA->setVisible(funcion == QLatin1String("F") || funcion == QLatin1String("A") || !d->codigo_previo.isEmpty());
    Info_Gaveta(fila);
    Form_Resize();
}

void selSUCURSAL::PUNTO_ComboCloseUp(int col, int fila)
{
    // Only the point's function decides whether it keeps cash; a series or status whose code
    // happens to be "P" does not.
    const QString previo = d->codigo_previo;
    d->codigo_previo.clear();
    if (col != 2 || (previo != QLatin1String("A") && previo != QLatin1String("F"))) return;
    if (Codigo_Celda(PUNTO, col, fila) != QLatin1String("P")) return;
    bool hecho = false;
    Elimina_Gaveta(true, hecho);
    if (!hecho) Muestra_Codigo_Celda(PUNTO, previo, col, fila);
}

void selSUCURSAL::PUNTO_EditMode(int col, int fila, int modo, bool cambio)
{
    if (col != 1) return;
    if (modo == 0) {
        // A code typed anew: the drawer panel belongs to the point now named in the row.
        if (cambio && !d->grabando) PUNTO_ComboSelChange(col, fila);
        return;
    }
    if (Codigo_Celda(PUNTO, 1, fila).isEmpty()) return;
    Reabre_Linea_Grid(PUNTO, 1, fila, [this] { return Del_Punto(); });
}

void selSUCURSAL::PUNTO_KeyDown(int& tecla, int& shift)
{
    // The drawer panel follows the row now under the cursor, never the point that went.
    if (Quita_Linea_Grid(PUNTO, tecla, shift, [this] { return Del_Punto(); })) PUNTO_ComboSelChange(1, PUNTO->ActiveRow());
}

void selSUCURSAL::PUNTO_KeyPress(int& tecla)
{
    const int col = PUNTO->ActiveCol();
    if (col != 1 && col != 4) return;
    Tecla_Mayuscula(tecla);
}

// ---------------------------------------------------------------------------------------------
// Cash drawers

void selSUCURSAL::Info_Gaveta(int fila)
{
    if (fila == -1) fila = PUNTO->ActiveRow();
    PUNTO->Asigna_Col(1);
    PUNTO->Asigna_Row(fila);
    d->CODIGO_PUNTO_VENTA->setText(PUNTO->Celda_Texto(1, fila).trimmed());
    d->CODIGO_PUNTO_VENTA->adjustSize();

    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral(" "), QStringLiteral("1.5"), false, QStringLiteral("K"), false, QStringLiteral("0"),
                        QStringLiteral("0"), false, false, {}, {}, false, false, 12632256, false);
    Define_Columna_Grid(QStringLiteral("Moneda"), QStringLiteral("10"), false, QStringLiteral("T"), false,
                        QStringLiteral("86"), QStringLiteral("0"), false, true, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Descripción"), QStringLiteral("17.875"), false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Monto inicio dia"), QStringLiteral("10"), false, QStringLiteral("N"), false,
                        QStringLiteral("14"), QStringLiteral("2"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(GAVETA, objectName() + QStringLiteral("-GAVETAS"), false, false, true, false, false, true, true, 0);
    GAVETA->Asigna_MaxRows(0);

    // Every currency of the company, whatever its status: first those the point has a drawer in.
    Agrega_SQL(QStringLiteral("Select Case When C.CODIGO_MONEDA Is Null Then 2 Else 1 End"));
    Agrega_SQL(QStringLiteral("     , rtrim(M.CODIGO_MONEDA) || ': ' || M.DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("     , C.DESCRIPCION_CAJA"));
    Agrega_SQL(QStringLiteral("     , C.MONTO_INICIAL"));
    Agrega_SQL(QStringLiteral("  From GN_MONEDA M"));
    Agrega_SQL(QStringLiteral("  Left Join GN_PUNTO_VENTA_GAVETA C"));
    Agrega_SQL(QStringLiteral("    On C.CODIGO_EMPRESA     = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_MONEDA      = M.CODIGO_MONEDA"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_SUCURSAL    = ") + d->Literal_Sucursal());
    Agrega_SQL(QStringLiteral("   And C.CODIGO_PUNTO_VENTA = ") + d->Literal_Punto());
    Agrega_SQL(QStringLiteral(" Where M.CODIGO_EMPRESA = ") + Literal_Empresa());
    if (Abre_Consulta(QStringLiteral(" Order by 1, 2"))) {
        bool con_gaveta = false;
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
            Agrega_Fila(GAVETA, false);
            const int r = GAVETA->MaxRows();
            const bool tiene = Formatea_Campo(1) == QLatin1String("1");
            con_gaveta = con_gaveta || tiene;
            // A point without drawers is offered one in the company's base currency.
            const bool base = !con_gaveta && !d->moneda_base.isEmpty() && Codigo_Item(Formatea_Campo(2)) == d->moneda_base;
            GAVETA->Asigna_Valor_Casilla(1, r, tiene || base ? 1 : 0);
            GAVETA->Asigna_Texto(2, r, Formatea_Campo(2));
            if (tiene) {
                Muestra_Codigo_Celda(GAVETA, Formatea_Campo(3), 3, r);
                Muestra_Codigo_Celda(GAVETA, Formatea_Campo(4), 4, r);
            }
        }
    }
    Bloquea_Grid(GAVETA, Modo_Forma == 2 || Modo_Forma == 4, QStringLiteral("2,"), QString());
}

void selSUCURSAL::Elimina_Gaveta(bool preguntar, bool& hecho)
{
    if (preguntar) {
        if (Muestra_Confirmacion(QStringLiteral("Está seguro de eliminar las gavetas del punto de venta?"), false) != Boton_Si) {
            hecho = false;
            return;
        }
        setFocus();
        frmGAVETA->hide();
        Form_Resize();
    }
    Agrega_SQL(QStringLiteral("Delete From GN_PUNTO_VENTA_GAVETA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA     = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL    = ") + d->Literal_Sucursal());
    hecho = Ejecuta_SQL(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + d->Literal_Punto() + QLatin1Char(';'));
}

bool selSUCURSAL::Graba_Gaveta()
{
    if (Modo_Forma == 2) return true;
    bool hecho = false;
    Elimina_Gaveta(false, hecho);
    if (!hecho) return false;
    // Hidden, not merely on another tab: the point keeps no drawer.
    if (frmGAVETA->isHidden()) return true;
    for (int i = 1; i <= GAVETA->MaxRows(); ++i) {
        if (GAVETA->Valor_Casilla(1, i) != 1) continue;
        if (Valida_Celdas(GAVETA, i, QStringLiteral("3,4,"), true, nullptr, 0, true)) {
            SUCURSAL->setCurrentIndex(2);
            GAVETA->setFocus();
            return false;
        }
        Agrega_SQL(QStringLiteral("Select GN_Graba_Gaveta(p_codigo_empresa     => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("                     , p_codigo_sucursal    => ") + d->Literal_Sucursal());
        Agrega_SQL(QStringLiteral("                     , p_codigo_punto_venta => ") + d->Literal_Punto());
        Agrega_SQL(QStringLiteral("                     , p_codigo_moneda      => ")
                   + Convierte_Texto_SQL(Codigo_Item(GAVETA->Celda_Texto(2, i))));
        Agrega_SQL(QStringLiteral("                     , p_descripcion_caja   => ")
                   + Convierte_Texto_SQL(Codigo_Celda(GAVETA, 3, i)));
        Agrega_SQL(QStringLiteral("                     , p_monto_inicial      => ")
                   + Convierte_Numero_SQL(Extrae_Codigo_Celda(GAVETA, 4, i)));
        if (!Ejecuta_SQL(QStringLiteral(");"))) return false;
    }
    return true;
}
