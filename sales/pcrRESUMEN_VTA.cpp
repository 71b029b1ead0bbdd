/*
 * Shows the sales of a period in three grids, by family, best sellers and worst sellers, and can
 * print them. Calcula_valores runs a database function with the choices on the form; Procesa_datos
 * then reads RPT_RESUMEN_VTA into the grids or opens a report on it. Rows are matched by the
 * number of the database process, so the function call and the later reads depend on the same
 * connection. Botones_ButtonClick is the common entry for toolbar and keyboard. Settings are
 * restored at the first show and saved at close.
 */
#include "sales/pcrRESUMEN_VTA.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/FUN_IN_PRODUCTO.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The code in front of the colon is blank and becomes empty once trimmed, so this entry sends an
// empty branch code to FA_Resumen_venta.
const QString Todas = QStringLiteral("     : Todas las sucursales");

// Fills a group box with a single grid. The box owns both the layout and the grid as their Qt
// parent, so the caller must not delete the result. The title is used only as the accessible name,
// since the box shows its own caption.
Grid* Nueva_Rejilla(QGroupBox* marco, const char* nombre, const QString& titulo)
{
    auto* capa = new QVBoxLayout(marco);
    auto* grid = new Grid(marco);
    grid->setObjectName(QLatin1String(nombre));
    grid->setAccessibleName(titulo);
    capa->addWidget(grid);
    return grid;
}

}  // namespace

pcrRESUMEN_VTA::pcrRESUMEN_VTA(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pcrRESUMEN_VTA"));
    setWindowTitle(QStringLiteral("Consulta resumida de ventas"));
    // Closing the window deletes it, so a pointer kept elsewhere must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Pixeles(11400), Pixeles(7800));
    auto* capa = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    capa->addLayout(g);
    CODIGO_TIENDA = new QComboBox(this);
    CODIGO_TIENDA->setObjectName(QStringLiteral("CODIGO_TIENDA"));
    // The cast is not checked at run time; it relies on Nueva_Fecha building a CajaFecha.
    FEC_INI = static_cast<CajaFecha*>(Nueva_Fecha(this, QStringLiteral("FEC_INI"), false));
    FEC_FIN = static_cast<CajaFecha*>(Nueva_Fecha(this, QStringLiteral("FEC_FIN"), false));
    REGS = new QLineEdit(this);
    REGS->setObjectName(QStringLiteral("REGS"));
    REGS->setAlignment(Qt::AlignRight);
    // Four characters cap the number of rows asked for at 9999.
    REGS->setMaxLength(4);
    Opciones_Numero entero;
    // The box may be left empty; Calcula_valores puts 10 in it when a query runs.
    entero.conserva_vacio = true;
    Configura_Numero(REGS, entero);
    auto* frmVALORES = new QGroupBox(QStringLiteral("Valores expresados en"), this);
    frmVALORES->setObjectName(QStringLiteral("frmVALORES"));
    // Two rows of choices, so that the form fits a small screen without scrolling sideways.
    auto* valores = new QGridLayout(frmVALORES);
    optUNIDADES = new QRadioButton(QStringLiteral("Unidades"), frmVALORES);
    optUNIDADES->setObjectName(QStringLiteral("optUNIDADES"));
    optMONTOS = new QRadioButton(QStringLiteral("Montos moneda base"), frmVALORES);
    optMONTOS->setObjectName(QStringLiteral("optMONTOS"));
    optMONTO_COMPARA = new QRadioButton(QStringLiteral("Montos moneda comparación"), frmVALORES);
    optMONTO_COMPARA->setObjectName(QStringLiteral("optMONTO_COMPARA"));
    valores->addWidget(optUNIDADES, 0, 0);
    valores->addWidget(optMONTOS, 0, 1);
    valores->addWidget(optMONTO_COMPARA, 1, 0, 1, 2);
    // This choice and the tick on MOVS below last until the first show, when the stored settings
    // replace them.
    optUNIDADES->setChecked(true);
    MOVS = new QCheckBox(QStringLiteral("Inlcuye no vendidos"), this);
    MOVS->setObjectName(QStringLiteral("MOVS"));
    MOVS->setChecked(true);
    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Agrega_Boton(Botones, QStringLiteral("Listado"), QStringLiteral("Imprimi&r"));
    Agrega_Boton(Botones, QStringLiteral("Buscar"), QStringLiteral("&Consultar"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"));
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });

    g->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblCODIGO_TIENDA"), QStringLiteral("Sucursal :"), CODIGO_TIENDA), 0, 0);
    g->addWidget(CODIGO_TIENDA, 0, 1, 1, 3);
    g->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblFEC_INI"), QStringLiteral("Fecha inicial :"), FEC_INI), 1, 0);
    g->addWidget(FEC_INI, 1, 1);
    g->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblFEC_FIN"), QStringLiteral("Fecha final :"), FEC_FIN), 1, 2);
    g->addWidget(FEC_FIN, 1, 3);
    g->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblREGS"), QStringLiteral("# Registros :"), REGS), 2, 0);
    g->addWidget(REGS, 2, 1);
    g->addWidget(MOVS, 2, 2, 1, 2);
    g->addWidget(frmVALORES, 0, 4, 2, 1);
    g->addWidget(Botones, 2, 4, Qt::AlignRight);
    g->setColumnStretch(4, 1);

    auto* frameFAMILIA = new QGroupBox(QStringLiteral("          Ventas por familia"), this);
    frameFAMILIA->setObjectName(QStringLiteral("frameFAMILIA"));
    FAMILIA = Nueva_Rejilla(frameFAMILIA, "FAMILIA", QStringLiteral("Ventas por familia"));
    capa->addWidget(frameFAMILIA, 3);
    auto* abajo = new QHBoxLayout;
    auto* frameTOP = new QGroupBox(QStringLiteral("Más vendidos"), this);
    frameTOP->setObjectName(QStringLiteral("frameTOP"));
    TOPN = Nueva_Rejilla(frameTOP, "TOPN", QStringLiteral("Más vendidos"));
    auto* frameBOTTOM = new QGroupBox(QStringLiteral("Menos vendidos"), this);
    frameBOTTOM->setObjectName(QStringLiteral("frameBOTTOM"));
    BOTTOM = Nueva_Rejilla(frameBOTTOM, "BOTTOM", QStringLiteral("Menos vendidos"));
    abajo->addWidget(frameTOP);
    abajo->addWidget(frameBOTTOM);
    // A product row's button opens one more product enquiry on it.
    for (Grid* grid : {TOPN, BOTTOM})
        connect(grid, &Grid::Click_Boton, this, [grid](int, int fila, int) {
            // The cell holds the code, a colon and a description, so "A10: Camisa" gives A10. The
            // test below refuses a blank cell and the heading text "Producto". The grid is
            // captured by value because the loop variable is gone by the time a button is clicked.
            const QString producto = grid->Celda_Texto(1, fila).section(QLatin1Char(':'), 0, 0).trimmed();
            if (producto.isEmpty() || producto == QLatin1String("Producto"))
                Muestra_Aviso(QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar"));
            else
                Abre_Consulta_Producto(producto);
        });
    capa->addLayout(abajo, 2);

    // The letters are the ones underlined in the three button captions, R, C and L, so a changed
    // caption needs its entry in the table changed too. tecla is a reference: a handled letter or
    // Escape sets it to 0 for the caller.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        const QString letra = Traduce_Tecla_Alt(tecla, shift);
        static const std::pair<const char*, const char*> teclas[] = {{"R", "Listado"}, {"C", "Buscar"}, {"L", "Cancelar"}};
        for (const auto& [l, clave] : teclas) {
            if (letra == QLatin1String(l)) {
                tecla = 0;
                Botones_ButtonClick(QLatin1String(clave));
                return;
            }
        }
        // Enter starts the query from anywhere Es_Enter accepts it; unlike the other branches,
        // this one does not set tecla to 0.
        if (Es_Enter(tecla, shift, this)) {
            Botones_ButtonClick(QStringLiteral("Buscar"));
        } else if (Es_Escape(tecla, shift)) {
            tecla = 0;
            Botones_ButtonClick(QStringLiteral("Cancelar"));
        }
    });
}

pcrRESUMEN_VTA::~pcrRESUMEN_VTA() = default;

void pcrRESUMEN_VTA::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Qt sends a show event each time a hidden window reappears. Without the flag, a later show
    // would put the stored settings and default dates over what the user had entered.
    if (cargada_) return;
    cargada_ = true;
    Asigna_Imagenes(Botones, 24);
    // Comes after the general image assignment so that the first button, the print one, ends up
    // with this picture.
    Asigna_Imagen_Boton(Botones, 1, QStringLiteral("PRINT24"));
    Modo_Forma = 3;
    // Set before the reads below, which use the window title as their key.
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, true, true);
    REGS->setText(Lee_Configuracion(windowTitle(), QStringLiteral("REGS"), QStringLiteral("10")));
    // Called for its effect of checking the stored option; the returned letter is not needed here.
    Valor_consulta(true);
    MOVS->setChecked(Lee_Configuracion(windowTitle(), QStringLiteral("Movs"), QStringLiteral("1")).trimmed().toInt() != 0);
    // The dates come from the database clock and not from the workstation: on the 17th, the range
    // is the 1st to the 17th.
    Asigna_Fecha(FEC_INI, Obtiene_Valor(QStringLiteral("Select to_char(date_trunc('month', LOCALTIMESTAMP), 'YYYY-MM-DD')")));
    Asigna_Fecha(FEC_FIN, Obtiene_Valor(QStringLiteral("Select to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')")));
    // Comes last because the column titles and decimals depend on the option restored above. No
    // query runs yet, so the grids start without rows.
    Refresh_data();
}

void pcrRESUMEN_VTA::closeEvent(QCloseEvent* evento)
{
    // A window that was never shown has not loaded its settings, and saving would overwrite the
    // stored ones with blanks and defaults. cerrada_ keeps a second close event from saving again.
    if (!cerrada_ && cargada_) {
        cerrada_ = true;
        Guarda_Posicion(this);
        // The suffixes _fam, _top and _bot have to match the names Define_Grids gives to
        // Configura_Grid, or the widths would be kept under another name.
        Guarda_Anchos_Grid(FAMILIA, objectName() + QStringLiteral("_fam"), true);
        Guarda_Anchos_Grid(TOPN, objectName() + QStringLiteral("_top"), true);
        Guarda_Anchos_Grid(BOTTOM, objectName() + QStringLiteral("_bot"), true);
        Guarda_Configuracion(windowTitle(), QStringLiteral("VALOR"), Valor_consulta(false));
        Guarda_Configuracion(windowTitle(), QStringLiteral("REGS"), REGS->text());
        Guarda_Configuracion(windowTitle(), QStringLiteral("Movs"), MOVS->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QWidget::closeEvent(evento);
}

// Returns the chosen unit as a letter: U for units, L for base currency, C for comparison
// currency. With restaura set, it first checks the button of the stored letter; a missing setting
// counts as L, and a value other than U or L selects the comparison currency. The same letter is
// passed to FA_Resumen_venta, so both sides must agree on it.
QString pcrRESUMEN_VTA::Valor_consulta(bool restaura)
{
    if (restaura) {
        const QString valor = Lee_Configuracion(windowTitle(), QStringLiteral("VALOR"), QStringLiteral("L")).trimmed();
        (valor == QLatin1String("U") ? optUNIDADES : valor == QLatin1String("L") ? optMONTOS : optMONTO_COMPARA)->setChecked(true);
    }
    return optUNIDADES->isChecked() ? QStringLiteral("U") : optMONTOS->isChecked() ? QStringLiteral("L") : QStringLiteral("C");
}

// Rebuilds the branch list and the three grids while keeping the chosen branch. It runs at the
// first show and again before each fill, so new branches and a changed unit are picked up then.
void pcrRESUMEN_VTA::Refresh_data()
{
    QString separador;
    // The choice is remembered by code, since its position may differ once the list is read again.
    const QString elegida = CODIGO_TIENDA->currentIndex() >= 0 ? Extrae_Codigo(CODIGO_TIENDA, separador).trimmed() : QString();
    {
        // The list is cleared and refilled without sending change signals; they resume when the
        // block ends.
        const QSignalBlocker bloqueo(CODIGO_TIENDA);
        CODIGO_TIENDA->clear();
        const QList<QStringList> filas =
            Lee_Filas(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA = ") + Literal_Empresa()
                      + QStringLiteral(" Order By 1"));
        // With no branches the list stays empty and its index is -1, which later counts as an
        // empty branch code.
        if (!filas.isEmpty()) {
            CODIGO_TIENDA->addItem(Todas);
            for (const QStringList& f : filas) CODIGO_TIENDA->addItem(f.value(0).trimmed() + QStringLiteral(": ") + f.value(1));
            // An empty code means either the entry for all branches or no choice yet, and both
            // lead to the first entry.
            if (elegida.isEmpty()) CODIGO_TIENDA->setCurrentIndex(0);
            else Selecciona_Combo(CODIGO_TIENDA, elegida, true);
        }
    }
    const QString valor = Valor_consulta(false);
    QString sufijo;
    if (valor != QLatin1String("U")) {
        // L looks up the symbol of MONEDA_BASE and C that of MONEDA_DOLAR. A symbol Q turns the
        // title "Total" into "Total (Q)"; units need no symbol and skip the query.
        const QString simbolo = Obtiene_Valor(QStringLiteral("Select SIMBOLO from GN_MONEDA M, GN_PARAMETRO P Where P.CODIGO_EMPRESA = "
                                                             "M.CODIGO_EMPRESA and ")
                                              + (valor == QLatin1String("L") ? QStringLiteral("P.MONEDA_BASE") : QStringLiteral("P.MONEDA_DOLAR"))
                                              + QStringLiteral(" = M.CODIGO_MONEDA And P.CODIGO_EMPRESA = ") + Literal_Empresa());
        sufijo = QStringLiteral(" (") + simbolo.trimmed() + QLatin1Char(')');
    }
    Define_Grids(sufijo, valor != QLatin1String("U"));
}

// Defines the columns of the three grids and leaves them without rows. Column definitions gather
// in a shared list that Configura_Grid then applies to one grid, so each set starts from a count
// of zero and ends with that call. Amounts get two decimals, units none.
void pcrRESUMEN_VTA::Define_Grids(const QString& sufijo, bool montos)
{
    const QString decimales = montos ? QStringLiteral("2") : QStringLiteral("0");
    const auto numero = [&](const QString& titulo, const QString& ancho) {
        Define_Columna_Grid(titulo + sufijo, ancho, false, QStringLiteral("N"), false, QStringLiteral("10"), decimales, false, true, QString(),
                            QString(), false, false, 0, false);
    };
    Total_Columnas_Grid = 0;
    // Room for an amount of eight whole digits with its decimals in each figure's column.
    Define_Columna_Grid(QStringLiteral("Familia"), QStringLiteral("26"), false, QStringLiteral("L"), false, QStringLiteral("3D"),
                        QStringLiteral("0"), false, false, QString(), QString(), false, false, 0, false);
    // These four titles and the total after them become columns 2 to 6, which Procesa_datos fills
    // from VALOR1 to VALOR5. A change of order here must be matched in the query.
    for (const char* genero : {"Masculino", "Femenino", "Unisex", "N/Aplica"}) numero(QLatin1String(genero), QStringLiteral("15"));
    numero(QStringLiteral("Total"), QStringLiteral("15"));
    Configura_Grid(FAMILIA, objectName() + QStringLiteral("_fam"), false, false, false, false, false, false, true, 0);
    // Procesa_datos appends rows, so those of the previous query have to be gone first.
    FAMILIA->Asigna_MaxRows(0);
    FAMILIA->Asigna_Alto_Fila(0, 21);
    for (auto [grid, seccion] : {std::pair{TOPN, QStringLiteral("_top")}, std::pair{BOTTOM, QStringLiteral("_bot")}}) {
        // Without this reset the columns of the grid before would still be counted in this one.
        Total_Columnas_Grid = 0;
        Define_Columna_Grid(QStringLiteral("Producto"), QStringLiteral("16"), false, QStringLiteral("L"), false, QStringLiteral("3D"),
                            QStringLiteral("0"), false, false, QString(), QString(), false, false, 0, false);
        numero(montos ? QStringLiteral("Monto vta.") : QStringLiteral("Unidades"), QStringLiteral("15"));
        // The narrow third column holds the button whose Click_Boton signal the constructor
        // connects to the product enquiry.
        Define_Columna_Grid(QStringLiteral(" "), QStringLiteral("1"), false, QStringLiteral("B"), false, QStringLiteral("0"),
                            QStringLiteral("0"), false, false, QString(), QString(), false, false, 0, false);
        Configura_Grid(grid, objectName() + seccion, false, false, false, false, false, false, true, 0);
        grid->Asigna_MaxRows(0);
    }
}

// Checks the form and runs FA_Resumen_venta with its choices, returning true only when the call
// succeeds. The caller must not go on to Procesa_datos otherwise.
bool pcrRESUMEN_VTA::Calcula_valores()
{
    QString mensaje;
    // A date the calendar lacks is refused, never run as the last date the box could hold.
    if (!Fechas_Validas(this)) return false;
    // A true result means the value is missing. A missing date ends the query, while a missing row
    // count is replaced by 10 below.
    if (Valida_Requerido(FEC_INI, nullptr, 0, false, mensaje, false) || Valida_Requerido(FEC_FIN, nullptr, 0, false, mensaje, false))
        return false;
    if (Valida_Requerido(REGS, nullptr, 0, false, mensaje, false)) REGS->setText(QStringLiteral("10"));
    QString separador;
    const QString sucursal = CODIGO_TIENDA->currentIndex() >= 0 ? Extrae_Codigo(CODIGO_TIENDA, separador).trimmed() : QString();
    Agrega_SQL(QStringLiteral("Select FA_Resumen_venta("));
    Agrega_SQL(QStringLiteral("     p_codigo_empresa  => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("   , p_codigo_sucursal => ") + Convierte_Texto_SQL(sucursal));
    Agrega_SQL(QStringLiteral("   , p_fecha_inicial   => ") + Literal_Fecha(FEC_INI));
    Agrega_SQL(QStringLiteral("   , p_fecha_final     => ") + Literal_Fecha(FEC_FIN));
    Agrega_SQL(QStringLiteral("   , p_registros       => ") + Convierte_Numero_SQL(REGS->text()));
    Agrega_SQL(QStringLiteral("   , p_incluye_sinm    => ") + (MOVS->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    // The argument must be false here: true would put the stored option back over the one the user
    // has just chosen.
    Agrega_SQL(QStringLiteral("   , p_unidades_montos => ") + Convierte_Texto_SQL(Valor_consulta(false)) + QLatin1Char(')'));
    return Ejecuta_SQL(QString());
}

// Delivers the rows of the last calculation: LISTADO opens the report and returns, and another key
// fills the grids. It calculates nothing itself, so Calcula_valores has to run first.
void pcrRESUMEN_VTA::Procesa_datos(const QString& que)
{
    if (que == QLatin1String("LISTADO")) {
        // The number of this connection's process limits the report to its rows: process 4711
        // gives a selection ending in "= 4711".
        const QString proceso = Obtiene_Valor(QStringLiteral("Select pg_backend_pid()")).trimmed();
        Ejecuta_Reporte(QStringLiteral("FA_Resumen_venta"), QStringLiteral("{RPT_RESUMEN_VTA.ID_PROCESO} = ") + proceso,
                        QStringLiteral("Resumen de venta"), QStringLiteral("P"), QString(), QStringLiteral("V"));
        return;
    }
    // Empties the grids and retitles them for the current unit; without it, rows would pile up
    // under the old headings.
    Refresh_data();
    Agrega_SQL(QStringLiteral("Select ORDEN, REGISTRO, VALOR1, VALOR2, VALOR3, VALOR4, VALOR5"));
    Agrega_SQL(QStringLiteral("  From RPT_RESUMEN_VTA"));
    Agrega_SQL(QStringLiteral(" Where ID_PROCESO = pg_backend_pid()"));
    Agrega_SQL(QStringLiteral(" Order By ORDEN, SECUENCIA"));
    for (const QStringList& f : Lee_Filas(QString())) {
        const QString orden = f.value(0).trimmed();
        // ORDEN decides the grid: 1 for families, 2 for best sellers, 3 for worst sellers. A row
        // with another value is skipped.
        Grid* grid = orden == QLatin1String("1") ? FAMILIA : orden == QLatin1String("2") ? TOPN : orden == QLatin1String("3") ? BOTTOM : nullptr;
        if (!grid) continue;
        Agrega_Fila(grid, true);
        // The row has just been appended, so the highest row number is the new one.
        const int fila = grid->MaxRows();
        grid->Asigna_Texto(1, fila, f.value(1));
        if (grid == FAMILIA) {
            // The index serves both sides: field 2, VALOR1, goes to column 2, and field 6, VALOR5,
            // to column 6, the total.
            for (int c = 2; c <= 6; ++c) grid->Asigna_Texto(c, fila, f.value(c));
        } else {
            // Product grids have a single figure, taken from VALOR5, the field that fills the
            // total of the family grid.
            grid->Asigna_Texto(2, fila, f.value(6));
        }
    }
}

void pcrRESUMEN_VTA::Botones_ButtonClick(const QString& clave)
{
    // Returns right after closing, since the window is set to delete itself and nothing more
    // should use it.
    if (clave == QLatin1String("Cancelar")) {
        Cierra_Forma(this);
        return;
    }
    // Printing recalculates just as querying does, so the report follows the choices now on the
    // form and not those of the last query. Other keys do nothing.
    if ((clave == QLatin1String("Listado") || clave == QLatin1String("Buscar")) && Calcula_valores()) Procesa_datos(clave.toUpper());
}
