/*
 * Leads the user through a cash closing in three steps: the counted money, the bank deposit and
 * the invoices covered. Three grids share one column per currency, so column 2 is the same
 * currency in each, and column 1 holds the row titles. Amounts typed in FISICO flow through
 * FISICO_Change into DEPOSITO, whose total is worked out again after each edit. Define_Grid must
 * fill the grids before Ajusta_Tamano measures them. The same window reprints an earlier closing
 * when its mode is "I".
 */
#include "pos/cash/parCUADRE_PV.h"
#include "pos/cash/parCUADRE_PV_privado.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/AltoTexto.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One text for each step, the first at index 0; Construye_Pasos reads them as UTF-8.
const char* const Textos_Paso[] = {
    "Cuente el dinero, vouchers, etc. que posee en cada gaveta de la caja registradora;    Ingrese los valores correspondientes "
    "como se solicita a continuación, debe  tomar  en  cuenta  que  cada  moneda (Quetzales, Dólares, etc.) se ingresan por "
    "separado.      Recuerde  que  los gastos especiales deben estar amparados por facturas o comprobantes.",
    "Generar depósito bancario por cuadre de caja; revise que los valores sugeridos estén correctos  ( Debe tomar en cuenta "
    "que del monto en efectivo ingresada en el  PASO  1  se descuenta  el  monto con el que   debe iniciar la caja cada día).",
    "Confirme el cuadre de caja; debe estar seguro de los valores ingresados, puede revisar los valores utilizando el botón "
    "\"<-- Anterior\", al confirmar los datos ingresados no podrá modificar ningún valor.  A continuación se muestran las "
    "facturas que se toman en cuenta para el cuadre."};

// Entry f - 1 is the title of grid row f, and the first is empty because row 1 shows the currency
// names. A title added to one of these three lists also needs the matching row count in
// Define_Grid, now 7, 9 and 3, and moves the row numbers used below.
const char* const Titulos_Fisico[] = {"", " Monto en efectivo :", " Monto en cheques :", " Monto en tarjetas de crédito :",
                                      " Monto en otros tipos de pago :", " Gastos especiales :", " Observaciones :"};
const char* const Titulos_Deposito[] = {"",
                                        " Banco :",
                                        " Cuenta :",
                                        " # Boleta :",
                                        " Valor en efectivo :",
                                        " Valor en cheques propios :",
                                        " Valor en cheques ajenos :",
                                        " Total :",
                                        " Formato de impresión de boleta :"};
const char* const Titulos_Facturas[] = {"", "Factura inicial :", "Factura final :"};

// The other payment types' rows, told apart from the rest by their light grey.
const QColor Fondo_Tipo_Pago(0xF5, 0xF5, 0xF5);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Amounts of the cells

Decimal Monto_Celda(const Grid* grid, int col, int fila)
{
    Decimal d;
    // Text that cannot be read as a number gives a default Decimal instead of an error, so the
    // sums below can go on while a cell is half filled.
    if (!Lee_Decimal(grid->Celda_Texto(col, fila), d)) return {};
    return d;
}

// Rounding happens here, when an amount becomes text; the sums are made from the cells' values
// before it, so the result is rounded once.
QString Texto_Monto(const Decimal& d) { return Texto_Decimal(Redondea(d, 2)); }

// ---------------------------------------------------------------------------------------------
// The window

parCUADRE_PV::parCUADRE_PV(QWidget* parent) : QWidget(parent), d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("parCUADRE_PV"));
    setWindowTitle(QStringLiteral("Cuadre de cajas"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(Pixeles(7125), Pixeles(4830));

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(Pixeles(90), Pixeles(90), Pixeles(90), Pixeles(90));

    auto* cabecera = new QHBoxLayout;
    // Index 0 is the picture of a new closing and 1 that of a reprint. Both stay hidden until
    // Form_Load knows the mode.
    for (int i = 0; i < 2; ++i) {
        Icono_Modalidad[i] = new QLabel(this);
        Icono_Modalidad[i]->setObjectName(QStringLiteral("Icono_Modalidad_%1").arg(i));
        const auto dibujo = i == 0 ? QStyle::SP_DialogSaveButton : QStyle::SP_FileDialogInfoView;
        Icono_Modalidad[i]->setPixmap(style()->standardIcon(dibujo).pixmap(32, 32));
        Icono_Modalidad[i]->hide();
        cabecera->addWidget(Icono_Modalidad[i]);
    }
    CORRELATIVO = new QComboBox(this);
    CORRELATIVO->setObjectName(QStringLiteral("CORRELATIVO"));
    CORRELATIVO->setEditable(false);
    QFont grande = CORRELATIVO->font();
    grande.setPointSize(12);
    CORRELATIVO->setFont(grande);
    CORRELATIVO->setMinimumWidth(Pixeles(1500));
    lblCORRELATIVO = Nueva_Etiqueta(this, QStringLiteral("lblCORRELATIVO"), QStringLiteral("Correlativo de cuadre :"), CORRELATIVO);
    CORRELATIVO->setAccessibleName(lblCORRELATIVO->text());
    lblCORRELATIVO->hide();
    CORRELATIVO->hide();
    cabecera->addStretch(1);
    cabecera->addWidget(lblCORRELATIVO);
    cabecera->addWidget(CORRELATIVO);
    columna->addLayout(cabecera);

    // This creates the grids, the frames and the toolbar, so it has to come before the connections
    // made below.
    Construye_Pasos();
    for (QGroupBox* paso : PASOS) columna->addWidget(paso, 1);

    auto* pie = new QHBoxLayout;
    cmdANTERIOR = new QPushButton(QStringLiteral("<-- &Anterior"), this);
    cmdANTERIOR->setObjectName(QStringLiteral("cmdANTERIOR"));
    cmdANTERIOR->setEnabled(false);
    cmdSIGUIENTE = new QPushButton(QStringLiteral("&Siguiente -->"), this);
    cmdSIGUIENTE->setObjectName(QStringLiteral("cmdSIGUIENTE"));
    cmdCANCELAR = new QPushButton(QStringLiteral("Cance&lar"), this);
    cmdCANCELAR->setObjectName(QStringLiteral("cmdCANCELAR"));
    for (QPushButton* boton : {cmdANTERIOR, cmdSIGUIENTE, cmdCANCELAR}) {
        // Enter confirms on the last step; it never presses the button that has the focus.
        boton->setAutoDefault(false);
        // Focus comes by the Tab key only, so a mouse click on a button does not take it from the
        // grid.
        boton->setFocusPolicy(Qt::TabFocus);
    }
    pie->addStretch(1);
    pie->addWidget(cmdANTERIOR);
    pie->addWidget(cmdSIGUIENTE);
    pie->addSpacing(Pixeles(240));
    pie->addWidget(cmdCANCELAR);
    columna->addLayout(pie);

    connect(cmdANTERIOR, &QPushButton::clicked, this, [this] { cmdANTERIOR_Click(); });
    connect(cmdSIGUIENTE, &QPushButton::clicked, this, [this] { cmdSIGUIENTE_Click(); });
    connect(cmdCANCELAR, &QPushButton::clicked, this, [this] { cmdCANCELAR_Click(); });
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    connect(CORRELATIVO, &QComboBox::activated, this, [this] { CORRELATIVO_Click(); });
    Conecta_Grids();
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
    Muestra_Paso(1);
}

// Defined here because the unique_ptr needs the complete type Privado to destroy it, and this file
// includes it.
parCUADRE_PV::~parCUADRE_PV() = default;

void parCUADRE_PV::Construye_Pasos()
{
    // Pointers to the named members let one loop build the three steps and still set FISICO,
    // DEPOSITO, FACTURAS and their labels.
    const std::array<Grid**, 3> grids = {&FISICO, &DEPOSITO, &FACTURAS};
    const std::array<QLabel**, 3> etiquetas = {&PASO1, &PASO2, &PASO3};
    const char* const nombres[] = {"FISICO", "DEPOSITO", "FACTURAS"};
    const char* const accesibles[] = {"Valores físicos", "Depósito bancario", "Facturas del cuadre"};
    for (int i = 0; i < 3; ++i) {
        auto* marco = new QGroupBox(QStringLiteral("Paso %1").arg(i + 1), this);
        marco->setObjectName(QStringLiteral("PASOS_%1").arg(i + 1));
        auto* capa = new QVBoxLayout(marco);
        Grid* grid = new Grid(marco);
        grid->setObjectName(QLatin1String(nombres[i]));
        grid->setAccessibleName(QString::fromUtf8(accesibles[i]));
        // Lets eventFilter see the grid's inner area change size, upon which the currency columns
        // are shared out again.
        grid->viewport()->installEventFilter(this);
        auto* instruccion = new QLabel(QString::fromUtf8(Textos_Paso[i]), marco);
        instruccion->setObjectName(QStringLiteral("PASO%1").arg(i + 1));
        Alto_Segun_Ancho(instruccion);
        instruccion->setBuddy(grid);
        capa->addWidget(instruccion);
        capa->addWidget(grid, 1);
        *grids[static_cast<size_t>(i)] = grid;
        *etiquetas[static_cast<size_t>(i)] = instruccion;
        PASOS[static_cast<size_t>(i)] = marco;
    }
    // The toolbar is a child of the third step, so it shows and hides with it.
    Botones = new QToolBar(PASOS[2]);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"))
        ->setToolTip(QStringLiteral("Confirmar los valores de cuadre de caja"));
    PASOS[2]->layout()->addWidget(Botones);
}

QString parCUADRE_PV::Modo() const { return d->modo; }

// The visible frame itself is the record of the current step; no counter is kept beside it.
// isHidden is asked because isVisible would be false for every step while the window itself is not
// on screen.
int parCUADRE_PV::Paso() const
{
    for (int i = 0; i < 3; ++i)
        if (!PASOS[static_cast<size_t>(i)]->isHidden()) return i + 1;
    return 1;
}

int parCUADRE_PV::Tipos_Pago() const { return static_cast<int>(d->tipos.size()); }

void parCUADRE_PV::Muestra_Paso(int paso)
{
    for (int i = 0; i < 3; ++i) PASOS[static_cast<size_t>(i)]->setVisible(i + 1 == paso);
}

void parCUADRE_PV::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The window loads once, however often it is hidden and shown again.
    if (d->cargada) return;
    d->cargada = true;
    Form_Load();
}

void parCUADRE_PV::Form_Load()
{
    // The frame's Enter test accepts Enter on this window.
    Modo_Forma = 3;
    // The mode is popped only when the stack holds something. Blanks and case do not matter, so "
    // i " still means a reprint, and any other value, or none, gives "C".
    d->modo = Tope_Pila() > 0 && Texto_Valor(Desapila_Valor()).trimmed().toUpper() == QLatin1String("I") ? QStringLiteral("I")
                                                                                                         : QStringLiteral("C");
    Muestra_Paso(1);
    const bool reimpresion = d->modo == QLatin1String("I");
    lblCORRELATIVO->setVisible(reimpresion);
    CORRELATIVO->setVisible(reimpresion);
    Icono_Modalidad[0]->setVisible(!reimpresion);
    Icono_Modalidad[1]->setVisible(reimpresion);
    Asigna_Imagenes(Botones, 24);
    Asigna_Titulo(this, QString());
    Cursor_Espera espera;
    // The grids need their rows, texts and widths before Ajusta_Tamano can measure them at the end
    // of this method.
    Define_Grid();
    LeeSettings();
    // The place kept first; then the size, never below what the grids and buttons need.
    Restaura_Posicion(this, false, false);
    Ajusta_Tamano();
}

void parCUADRE_PV::Ajusta_Tamano()
{
    // Every row of a grid in sight, and the first three currencies whole: sideways the grids scroll
    // past the third.
    for (Grid* grid : {FISICO, DEPOSITO, FACTURAS}) {
        const QHeaderView* titulos = grid->horizontalHeader();
        // Adds up headings, frame and rows: a heading of 20, a frame of 1 and seven rows of 20
        // give 20 + 2 + 2 + 140 = 164 pixels.
        int alto = std::max(titulos->height(), titulos->sizeHint().height()) + 2 * grid->frameWidth() + 2;
        for (int f = 0; f < grid->rowCount(); ++f) alto += grid->rowHeight(f);
        // More than 4 columns means the titles and over three currencies, so the sideways scroll
        // bar will show and needs its own height.
        if (grid->columnCount() > 4) alto += grid->horizontalScrollBar()->sizeHint().height();
        int ancho = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + grid->columnWidth(0);
        const std::vector<int> monedas = Anchos_Monedas(grid);
        for (size_t c = 0; c < std::min<size_t>(monedas.size(), 3); ++c) ancho += monedas[c];
        grid->setMinimumSize(ancho, alto);
        Reparte_Ancho(grid);
    }
    // The steps' layouts first, so that the window's least size follows the grids' at once.
    const auto recoloca = [this] {
        for (QGroupBox* paso : PASOS) paso->layout()->activate();
        layout()->activate();
    };
    recoloca();
    QMdiSubWindow* sub = Ventana_Hija(this);
    // Inside the main window the frame around the form is what gets resized; without one it is the
    // form itself.
    QWidget* ventana = sub ? static_cast<QWidget*>(sub) : this;
    QSize tamano = ventana->size();
    if (sub && sub->mdiArea()) {
        // Many other payment types would push the buttons out of the work area: the count then
        // scrolls instead, its first rows in sight.
        const QSize area = sub->mdiArea()->viewport()->size();
        // The width comes first because narrowing a grid may add the height of a scroll bar, which
        // the excess measured below must include.
        Ajusta_Ancho();
        // The area narrowed later (its module panel under another font) is fitted again.
        sub->mdiArea()->viewport()->installEventFilter(this);
        const int exceso = ventana->minimumSizeHint().height() - area.height();
        if (exceso > 0) {
            const int minimo = FISICO->horizontalHeader()->height() + 7 * FISICO->rowHeight(0) + 2 * FISICO->frameWidth();
            // Only the count gives up height. With 80 pixels too many, a least height of 300 falls
            // to 220, unless the heading and seven rows need more, in which case that floor holds.
            FISICO->setMinimumHeight(std::max(FISICO->minimumHeight() - exceso, minimo));
            recoloca();
            if (sub->layout()) sub->layout()->activate();
        }
        tamano = tamano.boundedTo(area);
    }
    // The least size is applied after the limit of the work area, so it wins when the two
    // disagree.
    ventana->resize(tamano.expandedTo(ventana->minimumSizeHint()));
}

// Called at loading and again whenever the work area changes size. It only ever lowers the grids'
// least widths, and returns at once when the form already fits.
void parCUADRE_PV::Ajusta_Ancho()
{
    QMdiSubWindow* sub = Ventana_Hija(this);
    if (!sub || !sub->mdiArea()) return;
    // Under a wide font the first three currencies may not fit the area's width: the grids then
    // scroll their currencies sideways, from the first one whole, rather than the window. The
    // form's own least width counts with the window's frame and the scrolling frame it may be in.
    const auto* marco = qobject_cast<const QAbstractScrollArea*>(sub->widget());
    // What the frames add around the form has to be counted, since the area must hold the window
    // with its borders.
    const int bordes = sub->width() - (sub->widget() ? sub->widget()->width() : width()) + (marco ? 2 * marco->frameWidth() : 0);
    const int ancho = minimumSizeHint().width() + bordes - sub->mdiArea()->viewport()->width();
    if (ancho <= 0) return;
    for (Grid* grid : {FISICO, DEPOSITO, FACTURAS}) {
        const std::vector<int> monedas = Anchos_Monedas(grid);
        const int minimo = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width() + grid->columnWidth(0)
                           + (monedas.empty() ? 0 : monedas.front());
        // With an excess of 100 a grid of 600 goes down to 500. If titles, scroll bar and first
        // currency need 550, it stops at 550.
        const int nuevo = std::max(grid->minimumWidth() - ancho, minimo);
        if (nuevo >= grid->minimumWidth()) continue;
        // Its sideways scroll bar takes its room under the rows, once.
        const bool barra = grid->columnCount() <= 4 && !grid->property("kvl_angosta").toBool();
        // The mark makes the scroll bar's height count once, although this method runs at each
        // change of the area. Grids of more than 4 columns already got it in Ajusta_Tamano.
        grid->setProperty("kvl_angosta", true);
        grid->setMinimumSize(nuevo, grid->minimumHeight() + (barra ? grid->horizontalScrollBar()->sizeHint().height() : 0));
    }
    // The inner layouts are brought up to date before the outer ones, which take their least sizes
    // from them.
    for (QGroupBox* paso : PASOS) paso->layout()->activate();
    layout()->activate();
    if (sub->layout()) sub->layout()->activate();
}

// Gives the width each currency needs, with column 2 at index 0. It is the largest of the width
// recorded by Define_Grid and the texts of the column's cells and lists, so it changes as the user
// types or the accounts are reloaded.
std::vector<int> parCUADRE_PV::Anchos_Monedas(const Grid* grid) const
{
    std::vector<int> anchos;
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    const QFontMetrics letras(grid->font());
    for (int c = 2; c <= grid->MaxCols(); ++c) {
        const std::vector<int>& propios = d->anchos_monedas[grid];
        int ancho = c - 2 < static_cast<int>(propios.size()) ? propios[static_cast<size_t>(c - 2)] : 0;
        for (int f = 1; f <= grid->MaxRows(); ++f) {
            const Formato_Celda formato = grid->Formato(c, f);
            const bool lista = formato.tipo == Celda_Combo;
            // An unlocked list needs room for its arrow, counted as wide as the row is high. Row f
            // is f - 1 for rowHeight, which counts from 0.
            const int flecha = lista && !formato.bloqueada ? grid->rowHeight(f - 1) : 0;
            for (const QString& texto : QStringList{grid->Celda_Texto(c, f)} + (lista ? grid->Lista_Combo(c, f) : QStringList()))
                ancho = std::max(ancho, letras.horizontalAdvance(texto.trimmed()) + margen + flecha);
        }
        anchos.push_back(ancho);
    }
    return anchos;
}

// Shares the spare width among the first three currencies. With a view of 700, titles of 200 and
// needs of 100, 120 and 80, 200 pixels are left; each gets 66, giving 166, 186 and 146. A fourth
// currency keeps just the width it needs.
void parCUADRE_PV::Reparte_Ancho(Grid* grid)
{
    const std::vector<int> anchos = Anchos_Monedas(grid);
    // Without currencies there is nothing to share, and the division below would be by zero.
    if (anchos.empty()) return;
    const int vistas = static_cast<int>(std::min<size_t>(anchos.size(), 3));
    int sobra = grid->viewport()->width() - grid->columnWidth(0);
    for (int c = 0; c < vistas; ++c) sobra -= anchos[static_cast<size_t>(c)];
    const int extra = std::max(sobra, 0) / vistas;
    for (int c = 0; c < static_cast<int>(anchos.size()); ++c) {
        const int ancho = anchos[static_cast<size_t>(c)] + (c < vistas ? extra : 0);
        // columnWidth counts from 0 and Muestra_Ancho_Columna from 1, so both numbers name the
        // same column. Columns that already have their width are left alone.
        if (grid->columnWidth(c + 1) != ancho) grid->Muestra_Ancho_Columna(c + 2, ancho);
    }
}

bool parCUADRE_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    // The currencies share a grid's width whenever it changes.
    if (QMdiSubWindow* sub = Ventana_Hija(this); evento->type() == QEvent::Resize && d->cargada && sub && sub->mdiArea()
                                                  && objeto == sub->mdiArea()->viewport())
        Ajusta_Ancho();
    // Before loading the grids have no contents to measure, so resizes are ignored until then.
    if (evento->type() == QEvent::Resize && d->cargada)
        for (Grid* grid : {FISICO, DEPOSITO, FACTURAS})
            if (grid && objeto == grid->viewport()) Reparte_Ancho(grid);
    // The event is passed on and not consumed, so the watched widget still handles its own resize.
    return QWidget::eventFilter(objeto, evento);
}

void parCUADRE_PV::closeEvent(QCloseEvent* evento)
{
    if (d->cargada && !d->cerrada) {
        // Set before the unloading, so that a further close event cannot start it again.
        d->cerrada = true;
        Form_Unload();
    }
    QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------------------------------------
// Keys and steps

void parCUADRE_PV::Form_KeyDown(int& tecla, int shift)
{
    // Handled keys are set to 0 through the reference. Escape and the step buttons work on every
    // step; the confirmation is tested after them.
    if (Es_Escape(tecla, shift)) {
        tecla = 0;
        cmdCANCELAR_Click();
        return;
    }
    const QString alt = Traduce_Tecla_Alt(tecla, shift);
    QPushButton* boton = alt == QLatin1String("A")   ? cmdANTERIOR
                         : alt == QLatin1String("S") ? cmdSIGUIENTE
                         : alt == QLatin1String("L") ? cmdCANCELAR
                                                     : nullptr;
    if (boton) {
        tecla = 0;
        // A disabled button still uses up its key, so the key does not go on to the grid.
        if (boton->isEnabled()) boton->click();
        return;
    }
    // The confirmation is reached only from the last step.
    if (Paso() != 3) return;
    if (alt == QLatin1String("R") || Es_Enter(tecla, shift, this)) {
        tecla = 0;
        Botones_ButtonClick(QStringLiteral("Aceptar"));
    }
}

void parCUADRE_PV::cmdSIGUIENTE_Click()
{
    cmdANTERIOR->setEnabled(true);
    if (Paso() == 1) {
        Muestra_Paso(2);
    } else if (Paso() == 2) {
        Muestra_Paso(3);
        cmdSIGUIENTE->setEnabled(false);
        // Runs at each entry to step 3, so it is repeated when the user goes back and comes
        // forward again.
        Datos_Facturas();
    }
}

void parCUADRE_PV::cmdANTERIOR_Click()
{
    cmdSIGUIENTE->setEnabled(true);
    if (Paso() == 3) {
        Muestra_Paso(2);
    } else if (Paso() == 2) {
        Muestra_Paso(1);
        cmdANTERIOR->setEnabled(false);
    }
}

void parCUADRE_PV::cmdCANCELAR_Click() { Cierra_Forma(this); }

void parCUADRE_PV::Botones_ButtonClick(const QString& clave)
{
    // The step is checked here as well, so a call from another step confirms nothing.
    if (clave != QLatin1String("Aceptar") || Paso() != 3) return;
    const bool reimpresion = d->modo == QLatin1String("I");
    if (Muestra_Confirmacion(QStringLiteral("Esta seguro de ")
                                 + (reimpresion ? QStringLiteral("reimprimir el cuadre de caja") : QStringLiteral("cuadrar la caja con estos valores"))
                                 + QStringLiteral("?"),
                             false)
        != Boton_Si)
        return;
    // A reprint leaves the window open afterwards. A new closing shuts it on success only; when
    // Cuadre_Caja returns false the window stays with the values typed.
    if (reimpresion) {
        Solo_Imprime();
        return;
    }
    if (!Cuadre_Caja()) return;
    Muestra_Aviso(QStringLiteral("Cuadre realizado con éxito"));
    cmdCANCELAR_Click();
}

// ---------------------------------------------------------------------------------------------
// The grids

QString parCUADRE_PV::Moneda_Columna(int col) const { return FISICO->Celda_Texto(col, 1).section(QLatin1Char('-'), 0, 0).trimmed(); }

// Builds the three grids from the currencies, banks, deposit formats and other payment types of
// the company. The work with fixed row numbers comes first, because the payment types are then
// inserted in the middle of FISICO and push the rows below them down.
void parCUADRE_PV::Define_Grid()
{
    // The alias G must match the From below. Only currencies with a drawer at this point of sale
    // become columns.
    const QString condicion_punto = QStringLiteral(" Where G.CODIGO_EMPRESA     = ") + Literal_Empresa()
                                    + QStringLiteral("\r   And G.CODIGO_SUCURSAL    = ") + Convierte_Texto_SQL(Sucursal_Actual())
                                    + QStringLiteral("\r   And G.CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(Punto_Venta_Actual());
    Agrega_SQL(QStringLiteral("Select Rtrim(M.CODIGO_MONEDA) || ' - ' || M.DESCRIPCION_MONEDA"));
    Agrega_SQL(QStringLiteral("  From PV_PUNTO_VENTA_GAVETA G, PV_MONEDA M"));
    Agrega_SQL(condicion_punto);
    Agrega_SQL(QStringLiteral("   And M.CODIGO_EMPRESA     = G.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And M.CODIGO_MONEDA      = G.CODIGO_MONEDA"));
    QStringList monedas;
    for (const QStringList& fila : Lee_Filas(QStringLiteral(" Order By G.CODIGO_MONEDA"))) monedas << fila.value(0);

    // The grid column definitions are program-wide and are added one after another, so the count
    // is set back first. The title column comes first and the currencies follow: two currencies
    // make ultima 3.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QString(), QStringLiteral("32"), false, QStringLiteral("T"), false, QStringLiteral("45"), QString(), false, true,
                        QString(), QString(), false, false, 0, false);
    for (const QString& moneda : monedas)
        Define_Columna_Grid(moneda, QStringLiteral("20"), false, QStringLiteral("N"), false, QStringLiteral("10"), QStringLiteral("2"), false,
                            false, QString(), QString(), false, false, 0, false);
    const int ultima = Total_Columnas_Grid;
    const std::array<std::pair<Grid*, int>, 3> grids = {{{FISICO, 7}, {DEPOSITO, 9}, {FACTURAS, 3}}};
    for (const auto& [grid, filas] : grids) {
        Configura_Grid(grid, objectName(), true, false, true, true, false, false, true, 0);
        grid->Congela_Columnas(1);
        grid->Asigna_MaxRows(filas);
    }
    for (int f = 1; f <= 7; ++f) FISICO->Asigna_Texto(1, f, QString::fromUtf8(Titulos_Fisico[f - 1]));
    for (int f = 1; f <= 9; ++f) DEPOSITO->Asigna_Texto(1, f, QString::fromUtf8(Titulos_Deposito[f - 1]));
    for (int f = 1; f <= 3; ++f) FACTURAS->Asigna_Texto(1, f, QString::fromUtf8(Titulos_Facturas[f - 1]));
    // Blocks are given as column, row, column, row. Row 7 is the remarks row only until payment
    // types are inserted above it, so its free text format must be set here.
    FISICO->Cambia_Formato(Bloque{2, 7, -1, 7}, [](Formato_Celda& f) {
        f.tipo = Celda_Edicion;
        f.largo_maximo = 255;
    });
    FACTURAS->Cambia_Formato(Bloque{1, 2, 1, 3}, [](Formato_Celda& f) { f.alineacion = Alinea_Derecha; });

    // The lists of the deposit: banks and ticket formats, the folder read once.
    Agrega_SQL(QStringLiteral("Select Rtrim(CODIGO_BANCO), DESCRIPCION_BANCO"));
    Agrega_SQL(QStringLiteral("  From PV_BANCO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    QStringList bancos;
    for (const QStringList& fila : Lee_Filas(QStringLiteral(" Order By CODIGO_BANCO")))
        bancos << fila.value(0).trimmed() + QStringLiteral(": ") + fila.value(1).trimmed();
    QStringList formatos;
    for (const QString& archivo :
         QDir(Ruta_Reportes).entryList({QStringLiteral("Deposito_Monetario_*.rpt")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        formatos << archivo.chopped(4);
    // The empty last entry lets the user choose no format.
    formatos << QString();

    for (int c = 2; c <= ultima; ++c) {
        for (Grid* grid : {FISICO, DEPOSITO, FACTURAS}) {
            grid->Cambia_Formato(Bloque::Celda(c, 1), [](Formato_Celda& f) {
                f.tipo = Celda_Estatica;
                f.alineacion = Alinea_Centro;
            });
            // Row 1 repeats the heading, and Moneda_Columna cuts the currency code from it, "USD"
            // from "USD - Dólares". It must be written before FISICO_Change is called below, whose
            // query needs that code.
            grid->Asigna_Texto(c, 1, grid->Celda_Texto(c, 0));
        }
        FACTURAS->Cambia_Formato(Bloque{c, 2, c, 3}, [](Formato_Celda& f) {
            f.tipo = Celda_Estatica;
            f.alineacion = Alinea_Derecha;
        });
        DEPOSITO->Cambia_Formato(Bloque{c, 2, c, 3}, [](Formato_Celda& f) { f.tipo = Celda_Combo; });
        DEPOSITO->Asigna_Lista(Bloque::Celda(c, 2), bancos);
        DEPOSITO->Cambia_Formato(Bloque::Celda(c, 4), [](Formato_Celda& f) {
            f.tipo = Celda_Edicion;
            f.largo_maximo = 20;
        });
        // Rows 5 and 8, the cash to deposit and the total, are worked out from other cells, so the
        // user cannot type in them.
        DEPOSITO->Bloquea(Bloque::Celda(c, 5), true);
        DEPOSITO->Bloquea(Bloque::Celda(c, 8), true);
        DEPOSITO->Cambia_Formato(Bloque::Celda(c, 9), [](Formato_Celda& f) { f.tipo = Celda_Combo; });
        DEPOSITO->Asigna_Lista(Bloque::Celda(c, 9), formatos);
        for (int f = 2; f <= 6; ++f) FISICO->Asigna_Texto(c, f, QStringLiteral("0"));
        DEPOSITO->Asigna_Texto(c, 6, QStringLiteral("0"));
        // Gives the deposit its first cash and cheque values from the zeros just written.
        FISICO_Change(c, 2);
        FISICO_Change(c, 3);
    }

    // The other payment types, each a row of its own before the special expenses.
    d->tipos.clear();
    Agrega_SQL(QStringLiteral("Select '          ' || CODIGO_TIPO_PAGO || ': ' || coalesce(DESCRIPCION_CORTA_TIPO_PAGO, ' ')"));
    Agrega_SQL(QStringLiteral("  From PV_OTRO_TIPO_PAGO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    for (const QStringList& fila : Lee_Filas(QStringLiteral(" Order By CODIGO_TIPO_PAGO"))) {
        // The new row takes the place of the special expenses and pushes them down: the first type
        // goes to row 6, the second to row 7. The list d->tipos grows in the same order, so entry
        // i belongs to row 6 + i.
        const int nueva = Fila_Gastos();
        FISICO->Inserta_Fila(nueva);
        FISICO->Asigna_Texto(1, nueva, fila.value(0));
        d->tipos << Codigo_Item(fila.value(0));
        FISICO->Asigna_Color_Fondo(Bloque{2, nueva, -1, nueva}, Fondo_Tipo_Pago);
        for (int c = 2; c <= ultima; ++c) FISICO->Asigna_Texto(c, nueva, QStringLiteral("0.00"));
    }
    if (Tipos_Pago() > 0) {
        // Seven fixed rows and five types make 12, so the narrower columns start with the fifth
        // type.
        const double ancho = FISICO->MaxRows() > 11 ? 18 : 20;
        for (int c = 2; c <= ultima; ++c) {
            // With payment types present, row 5 is their sum and is locked; without them it stays
            // open for typing.
            FISICO->Bloquea(Bloque::Celda(c, 5), true);
            Calcula_Otros(c);
            FISICO->Asigna_Ancho_Columna(c, ancho);
        }
    }
    for (int c = 2; c <= ultima; ++c) Calcula_Total_Deposito(c);

    // The rows' titles whole whatever the font: the title column of the three steps grows to the
    // longest of them.
    int titulos = 0;
    for (const Grid* grid : {FISICO, DEPOSITO, FACTURAS}) {
        const QFontMetrics letras(grid->font());
        const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
        for (int f = 1; f <= grid->MaxRows(); ++f) titulos = std::max(titulos, letras.horizontalAdvance(grid->Celda_Texto(1, f)) + margen);
    }
    for (Grid* grid : {FISICO, DEPOSITO, FACTURAS})
        if (grid->columnWidth(0) < titulos) grid->Asigna_Ancho_Columna(1, grid->Caracteres_Pixeles(titulos) + 0.01);
    // These widths become the floor used by Anchos_Monedas. They are taken before Ajusta_Tamano
    // shares out spare room, so that widened columns do not turn into the least width.
    for (const Grid* grid : {FISICO, DEPOSITO, FACTURAS}) {
        std::vector<int>& propios = d->anchos_monedas[grid];
        propios.clear();
        for (int c = 2; c <= ultima; ++c) propios.push_back(grid->columnWidth(c - 1));
    }
}

void parCUADRE_PV::Conecta_Grids()
{
    connect(FISICO, &Grid::Cambio, this, [this](int col, int fila) { FISICO_Change(col, fila); });
    connect(DEPOSITO, &Grid::Combo_Selecciona, this, [this](int col, int fila) { DEPOSITO_Banco(col, fila); });
    connect(DEPOSITO, &Grid::Modo_Edicion, this, [this](int col, int fila, int modo, bool) {
        // Only the end of an edit counts, when the cell holds its final value.
        if (modo == 0) DEPOSITO_Fin_Edicion(col, fila);
    });
    for (Grid* grid : {FISICO, DEPOSITO}) {
        // Entering the grid starts at the cash of the first currency; leaving it parks the cursor.
        connect(grid, &Grid::Recibe_Foco, this, [grid] {
            // Cell (2, 2) is the counted cash in FISICO and the bank in DEPOSITO. A grid that
            // already has a current cell keeps it, and one without currencies has none to enter.
            if (!grid->currentIndex().isValid() && grid->MaxCols() >= 2 && grid->MaxRows() >= 2) grid->Activa(2, 2);
        });
        connect(grid, &Grid::Pierde_Foco, this, [grid] {
            // While a cell is being edited the focus may have gone to its editor, so the current
            // cell must stay.
            if (!grid->Editando()) grid->setCurrentIndex(QModelIndex());
        });
    }
}

// Carries a change of the count to the cells that depend on it: cash and cheques to the deposit, a
// payment type to the sum in row 5. Row 5 itself is left out, so writing that sum does not start
// it again.
void parCUADRE_PV::FISICO_Change(int col, int fila)
{
    if (col < 2) return;
    if (fila == 2) {
        // Leaves the drawer's opening amount out of the deposit: 1500 counted with 200 to start
        // gives 1300, and 150 counted gives 0, not a negative amount.
        Agrega_SQL(QStringLiteral("Select greatest(") + Convierte_Numero_SQL(FISICO->Celda_Texto(col, 2))
                   + QStringLiteral(" - MONTO_INICIAL, 0)"));
        Agrega_SQL(QStringLiteral("  From PV_PUNTO_VENTA_GAVETA"));
        Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA     = ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("   And CODIGO_SUCURSAL    = ") + Convierte_Texto_SQL(Sucursal_Actual()));
        Agrega_SQL(QStringLiteral("   And CODIGO_PUNTO_VENTA = ") + Convierte_Texto_SQL(Punto_Venta_Actual()));
        Agrega_SQL(QStringLiteral("   And CODIGO_MONEDA      = ") + Convierte_Texto_SQL(Moneda_Columna(col)));
        // Without a drawer row the deposit's cash keeps its value.
        if (Abre_Consulta(QString())) DEPOSITO->Asigna_Texto(col, 5, Resultado_BD().Texto(1));
        Calcula_Total_Deposito(col);
    } else if (fila == 3) {
        DEPOSITO->Asigna_Texto(col, 7, FISICO->Celda_Texto(col, 3));
        Calcula_Total_Deposito(col);
    } else if (fila > 5 && fila < Fila_Gastos()) {
        Calcula_Otros(col);
    }
}

void parCUADRE_PV::DEPOSITO_Banco(int col, int fila)
{
    // The account and format cells are lists too and send the same signal, so the row is checked.
    if (fila == 2 && col >= 2) Llena_Cuentas(col);
}

void parCUADRE_PV::DEPOSITO_Fin_Edicion(int col, int fila)
{
    if (col < 2) return;
    if (fila == 6 || fila == 7) {
        // Own and others' cheques always add up to the cheques counted.
        const Decimal resto = Monto_Celda(FISICO, col, 3) - Monto_Celda(DEPOSITO, col, fila);
        // The cell not edited takes the rest: with 500 counted in cheques, typing 200 in row 6
        // puts 300 in row 7, and typing 350 in row 7 puts 150 in row 6.
        DEPOSITO->Asigna_Texto(col, fila == 6 ? 7 : 6, Texto_Monto(resto));
    }
    if (fila >= 5 && fila <= 7) Calcula_Total_Deposito(col);
}

void parCUADRE_PV::Calcula_Otros(int col)
{
    // Without payment types row 5 holds what the user typed, and a sum of no rows would wipe it
    // out.
    if (Tipos_Pago() == 0) return;
    Decimal otros;
    for (int f = 6; f < Fila_Gastos(); ++f) otros += Monto_Celda(FISICO, col, f);
    FISICO->Asigna_Texto(col, 5, Texto_Monto(otros));
}

// Adds rows 5, 6 and 7 of the column: 1300 in cash with cheques of 200 and 300 gives 1800. Each
// change of one of them has to be followed by this call.
void parCUADRE_PV::Calcula_Total_Deposito(int col)
{
    DEPOSITO->Asigna_Texto(
        col, 8, Texto_Monto(Monto_Celda(DEPOSITO, col, 5) + Monto_Celda(DEPOSITO, col, 6) + Monto_Celda(DEPOSITO, col, 7)));
}

// Offers only the accounts of the chosen bank in the column's currency, so a deposit in one
// currency is not given an account of another.
void parCUADRE_PV::Llena_Cuentas(int col)
{
    Agrega_SQL(QStringLiteral("Select CODIGO_CUENTA, NUMERO_CUENTA"));
    Agrega_SQL(QStringLiteral("  From PV_BANCO_CUENTA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   And CODIGO_BANCO   = ") + Convierte_Texto_SQL(Codigo_Celda(DEPOSITO, col, 2)));
    Agrega_SQL(QStringLiteral("   And CODIGO_MONEDA  = ") + Convierte_Texto_SQL(Moneda_Columna(col)));
    QStringList cuentas;
    for (const QStringList& fila : Lee_Filas(QStringLiteral(" Order By CODIGO_CUENTA")))
        cuentas << fila.value(0).trimmed() + QStringLiteral(": ") + fila.value(1).trimmed();
    DEPOSITO->Asigna_Lista(Bloque::Celda(col, 3), cuentas);
    // Anchos_Monedas measures the list entries, so a new list may need a wider column.
    Reparte_Ancho(DEPOSITO);
}
