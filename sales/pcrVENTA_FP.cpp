/*
 * Builds the call of one of two database functions from the window's choices and, when it
 * succeeds, prints the rows it left with the template of the mode. The mode, taken first in the
 * constructor, decides which controls are shown, which function runs and which work table the
 * report reads. Carga fills the lists and restores the settings, Ejecuta assembles the statement
 * piece by piece and prints, and Descarga writes the settings back under the keys that Carga
 * reads.
 */
#include "sales/pcrVENTA_FP.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The order matters: Modo() counts these entries from 1, so the tests for 2 and 3 below mean the
// best sellers and the stock report. Inserting or moving an entry means changing those tests too.
const FormaReporteVenta::Modo_Reporte Modos[3] = {
    {"Ventas por familia - género", "FA_Venta_Genero"},
    {"Productos mejor vendidos por familia", "FA_Venta_Mejores"},
    {"Existencia y ventas por familia - género", "FA_Existencia_venta"}};

// The same "1" or "0" serves as an SQL number, as a report formula and as a stored setting, which
// Carga reads back with toInt().
QString Casilla(const QCheckBox* casilla) { return casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

pcrVENTA_FP::pcrVENTA_FP(QWidget* parent) : FormaReporteVenta(QStringLiteral("pcrVENTA_FP"), QString(), parent)
{
    // Comes before the rest because the images and the visibility of the controls below depend on
    // Modo().
    Toma_Modo(Modos);
    Rejilla()->addLayout(Imagenes_Modo(Modo()), Siguiente_Fila(), 0, 1, 2);
    CODIGO_TIENDA = Agrega_Lista(QStringLiteral("CODIGO_TIENDA"), QStringLiteral("      Sucursal :"), 0);
    CODIGO_FAMILIA = Agrega_Lista(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("Familia inicial :"), 0);
    CODIGO_FAMILIA_F = Agrega_Lista(QStringLiteral("CODIGO_FAMILIA_F"), QStringLiteral("Familia final :"), 1);
    Agrega_Periodo();
    Agrega_Valores();

    REGS = new QLineEdit(this);
    REGS->setObjectName(QStringLiteral("REGS"));
    REGS->setAlignment(Qt::AlignRight);
    REGS->setMaxLength(4);
    Opciones_Numero numero;
    numero.conserva_vacio = true;
    Configura_Numero(REGS, numero);
    lblREGS = Nueva_Etiqueta(this, QStringLiteral("lblREGS"), QStringLiteral("Top N (dif. valores) :"), REGS);
    auto* caja = new QVBoxLayout;
    caja->addWidget(lblREGS);
    caja->addWidget(REGS);
    Rejilla()->addLayout(caja, Siguiente_Fila(), 0);
    // The number box is made in all three modes and merely hidden outside mode 2, so Carga and
    // Descarga can use REGS without asking for the mode.
    lblREGS->setVisible(Modo() == 2);
    REGS->setVisible(Modo() == 2);

    frmOTRA_OPC = new QGroupBox(QStringLiteral("Información a incluir"), this);
    frmOTRA_OPC->setObjectName(QStringLiteral("frmOTRA_OPC"));
    // Given the group as parent, the layout installs itself on it and belongs to it; no pointer
    // has to be kept.
    new QVBoxLayout(frmOTRA_OPC);
    EXISTENCIA = Agrega_Casilla(frmOTRA_OPC, QStringLiteral("EXISTENCIA"), QStringLiteral("Existencias a fecha final"));
    NO_APLICA = Agrega_Casilla(frmOTRA_OPC, QStringLiteral("NO_APLICA"), QStringLiteral("Género \" NO APLICA \""));
    MOVS = Agrega_Casilla(frmOTRA_OPC, QStringLiteral("MOVS"), QStringLiteral("Familias sin venta"));
    // Ticked by default, and left out of the settings that Carga and Descarga handle.
    MOVS->setChecked(true);
    Rejilla()->addWidget(frmOTRA_OPC, Siguiente_Fila(), 0, 1, 2);
    frmOTRA_OPC->setVisible(Modo() == 3);
}

void pcrVENTA_FP::Carga()
{
    if (Modo() == 3) {
        // Under the bare title: the only settings this mode keeps apart from its caption.
        EXISTENCIA->setChecked(Lee_Configuracion(Titulo(), QStringLiteral("EXISTENCIA"), QStringLiteral("1")).toInt() != 0);
        NO_APLICA->setChecked(Lee_Configuracion(Titulo(), QStringLiteral("NO_APLICA"), QStringLiteral("0")).toInt() != 0);
    }
    // The lists are filled before the saved choices and the window position are restored.
    Refresh_data();
    Asigna_Titulo(this, Titulo());
    // The key is the window's title, so Asigna_Titulo has to run before this line. With nothing
    // stored, N starts at 7.
    REGS->setText(Lee_Configuracion(windowTitle(), QStringLiteral("REGS"), QStringLiteral("7")));
    Asigna_Periodo();
    Valor_consulta(true);
    Restaura_Posicion(this, false, false);
}

void pcrVENTA_FP::Refresh_data()
{
    CODIGO_TIENDA->clear();
    const QStringList sucursales =
        Entradas_Empresa(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("GN_SUCURSAL"));
    // The entry for all branches is added only when the company has branches; otherwise the list
    // stays empty. Its code part is blanks, which the trimming in Ejecuta removes.
    if (!sucursales.isEmpty()) {
        CODIGO_TIENDA->addItem(QStringLiteral("     : Todas las sucursales"));
        CODIGO_TIENDA->addItems(sucursales);
        CODIGO_TIENDA->setCurrentIndex(0);
    }
    CODIGO_FAMILIA->clear();
    CODIGO_FAMILIA_F->clear();
    const QStringList familias =
        Entradas_Empresa(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRIPCION_FAMILIA"), QStringLiteral("IN_FAMILIA"));
    if (familias.isEmpty()) return;
    CODIGO_FAMILIA->addItems(familias);
    CODIGO_FAMILIA_F->addItems(familias);
    CODIGO_FAMILIA->setCurrentIndex(0);
    // First and last family are preselected, so the untouched range spans the whole list: with 12
    // families, entries 0 and 11.
    CODIGO_FAMILIA_F->setCurrentIndex(CODIGO_FAMILIA_F->count() - 1);
}

void pcrVENTA_FP::Ejecuta()
{
    // Only mode 2 sends the number, so an invalid one in the hidden box does not stop the other
    // modes.
    if (Modo() == 2 && !Numero_Valido(REGS)) return;
    const QString seleccion = (Modo() == 2 ? QStringLiteral("{RPT_VENTA_FP.ID_PROCESO} = ") : QStringLiteral("{RPT_RESUMEN_VTA.ID_PROCESO} = "))
        + Proceso();
    // The two report formulas are set before the query runs, which is why the failure path below
    // has to clear them.
    if (Modo() == 3) {
        Dimensiona_Parametros(2);
        Parametros_Reporte[0] = QStringLiteral("_Inluye_NA=") + Casilla(NO_APLICA);
        Parametros_Reporte[1] = QStringLiteral("_Compara=") + (optMONTO_COMPARA->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Kept in a variable because mode 3 may send it twice: for the sales and for the stock.
    const QString valor = Convierte_Texto_SQL(Valor_consulta(false));
    Agrega_SQL(Modo() == 2 ? QStringLiteral("SELECT FA_Venta_Familia_Producto(") : QStringLiteral("SELECT FA_Resumen_venta("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa  => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Convierte_Texto_SQL(Extrae_Codigo(CODIGO_TIENDA).trimmed()));
    Agrega_SQL(QStringLiteral("     , p_fecha_inicial   => ") + Literal_Fecha(FEC_INI));
    Agrega_SQL(QStringLiteral("     , p_fecha_final     => ") + Literal_Fecha(FEC_FIN));
    // Modes 1 and 3 share FA_Resumen_venta. Arguments go by name, so each mode adds just those its
    // function needs: mode 3 with MOVS ticked sends p_incluye_sinm => 1, mode 1 sends 0.
    if (Modo() != 2) {
        Agrega_SQL(QStringLiteral("     , p_registros       => 0"));
        Agrega_SQL(QStringLiteral("     , p_incluye_sinm    => ") + (Modo() == 3 ? Casilla(MOVS) : QStringLiteral("0")));
    }
    Agrega_SQL(QStringLiteral("     , p_unidades_montos => ") + valor);
    Agrega_SQL(QStringLiteral("     , p_fam_i           => ") + Convierte_Texto_SQL(Extrae_Codigo(CODIGO_FAMILIA)));
    Agrega_SQL(QStringLiteral("     , p_fam_f           => ") + Convierte_Texto_SQL(Extrae_Codigo(CODIGO_FAMILIA_F)));
    // Null stands for no stock wanted; otherwise the stock is asked for in the same unit or
    // currency as the sales.
    if (Modo() == 3) Agrega_SQL(QStringLiteral("     , p_existencia      => ") + (EXISTENCIA->isChecked() ? valor : QStringLiteral("Null")));
    if (Modo() == 2) Agrega_SQL(QStringLiteral("     , p_top_n           => ") + Convierte_Numero_SQL(REGS->text()));
    if (!Ejecuta_SQL(QStringLiteral(")"))) {
        // The formulas of a print that did not happen are not left for the next one.
        Dimensiona_Parametros(0);
        return;
    }
    // The selection by process number keeps the report to the rows of this run's process, and its
    // table has to match the function called above.
    Muestra_Reporte(Plantilla(), seleccion, Titulo());
}

void pcrVENTA_FP::Descarga()
{
    // Saved in every mode, under the title that Carga reads it from; changing the window's title
    // in between would lose the pair.
    Guarda_Configuracion(windowTitle(), QStringLiteral("REGS"), REGS->text());
    Guarda_Configuracion(windowTitle(), QStringLiteral("VALOR"), Valor_consulta(false));
    if (Modo() == 3) {
        Guarda_Configuracion(Titulo(), QStringLiteral("EXISTENCIA"), Casilla(EXISTENCIA));
        Guarda_Configuracion(Titulo(), QStringLiteral("NO_APLICA"), Casilla(NO_APLICA));
    }
}
