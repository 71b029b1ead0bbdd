/*
 * Runs FA_Venta_SFM for a comparison between branches, families or brands and prints its rows with
 * the template of the mode. The three option buttons drive the form: comparing branches uses a
 * range of branches and no filter, while comparing families or brands uses one branch, or all, and
 * a filter range. optTIENDAS_Click and LlenaFiltros switch between these two layouts, and
 * Refresh_data ends by calling the one in force, since refilling the lists undoes its work.
 * Ejecuta relies on that state when it reads the lists.
 */
#include "sales/pcrVENTA_SF.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The leading blank is more than alignment: optTIENDAS_Click and LlenaFiltros recognise this entry
// by it. A text starting with another character would no longer be found, and would be left in the
// range or added twice.
const QString Todas_SF = QStringLiteral("     : Todas las sucursales");

// Modo() numbers these from 1; Ejecuta gives the first one an extra argument.
const FormaReporteVenta::Modo_Reporte Modos_SF[3] = {
    {"Volumen de venta por: sucursal/familia/marca", "FA_Venta_SF"},
    {"Evolución de venta por: sucursal/familia/marca", "FA_Venta_Evolucion"},
    {"Comparativo de venta entre: sucursales/familias/marcas", "FA_Venta_Comparativo"}};

}  // namespace

pcrVENTA_SF::pcrVENTA_SF(QWidget* parent) : FormaReporteVenta(QStringLiteral("pcrVENTA_SF"), QString(), parent)
{
    Toma_Modo(Modos_SF);
    auto* graph = new QGroupBox(QStringLiteral("      Criterios de comparación"), this);
    graph->setObjectName(QStringLiteral("Graph"));
    auto* capa = new QVBoxLayout(graph);
    capa->addLayout(Imagenes_Modo(Modo()));
    optTIENDAS = Agrega_Opcion(graph, QStringLiteral("optTIENDAS"), QStringLiteral("Ventas entre sucursales"));
    optFAMILIAS = Agrega_Opcion(graph, QStringLiteral("optFAMILIAS"), QStringLiteral("Ventas entre familias"));
    optMARCAS = Agrega_Opcion(graph, QStringLiteral("optMARCAS"), QStringLiteral("Ventas entre marcas"));
    // Set before the signals are connected, so no handler runs yet; the filters are therefore
    // disabled by hand below. Carga later applies the full layout through Refresh_data.
    optTIENDAS->setChecked(true);
    Rejilla()->addWidget(graph, Siguiente_Fila(), 0, 1, 2);
    // The captions are handed back through the last argument because the handlers change their
    // text or hide them.
    CODIGO_TIENDA = Agrega_Lista(QStringLiteral("CODIGO_TIENDA"), QStringLiteral("Sucursal inicial :"), 0, &lblCODIGO_TIENDA);
    CODIGO_TIENDA_F = Agrega_Lista(QStringLiteral("CODIGO_TIENDA_F"), QStringLiteral("Sucursal final :"), 1, &lblCODIGO_TIENDA_F);
    FILTRO_INI = Agrega_Lista(QStringLiteral("FILTRO_INI"), QStringLiteral("Familia inicial :"), 0, &lblFILTRO_INI);
    FILTRO_FIN = Agrega_Lista(QStringLiteral("FILTRO_FIN"), QStringLiteral("Familia final :"), 1, &lblFILTRO_FIN);
    FILTRO_INI->setEnabled(false);
    FILTRO_FIN->setEnabled(false);
    Agrega_Periodo();
    Agrega_Valores();
    // toggled is emitted both by the button switched on and by the one switched off. Testing si
    // lets only the new choice act, so the layout is not rebuilt for the one being left.
    connect(optTIENDAS, &QRadioButton::toggled, this, [this](bool si) {
        if (si) optTIENDAS_Click();
    });
    connect(optFAMILIAS, &QRadioButton::toggled, this, [this](bool si) {
        if (si) LlenaFiltros(QStringLiteral("F"));
    });
    connect(optMARCAS, &QRadioButton::toggled, this, [this](bool si) {
        if (si) LlenaFiltros(QStringLiteral("M"));
    });
}

void pcrVENTA_SF::Carga()
{
    // The title comes first because the chosen kind of value is stored under it, as Descarga
    // shows.
    Asigna_Titulo(this, Titulo());
    Refresh_data();
    Asigna_Periodo();
    Valor_consulta(true);
    Restaura_Posicion(this, false, false);
}

void pcrVENTA_SF::Refresh_data()
{
    CODIGO_TIENDA->clear();
    CODIGO_TIENDA_F->clear();
    const QStringList sucursales =
        Entradas_Empresa(QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("GN_SUCURSAL"));
    if (!sucursales.isEmpty()) {
        CODIGO_TIENDA->addItems(sucursales);
        CODIGO_TIENDA_F->addItems(sucursales);
        CODIGO_TIENDA->setCurrentIndex(0);
        CODIGO_TIENDA_F->setCurrentIndex(CODIGO_TIENDA_F->count() - 1);
        // Added last, after the first branch has been selected, so that index 0 is a real branch.
        // The handler called below then removes this entry or selects it.
        CODIGO_TIENDA->addItem(Todas_SF);
    }
    // Also brings the filter lists to the current company when families or brands are compared.
    // With branches compared they are just deselected, and LlenaFiltros refills them before they
    // are used again.
    if (optTIENDAS->isChecked()) optTIENDAS_Click();
    else if (optFAMILIAS->isChecked()) LlenaFiltros(QStringLiteral("F"));
    else if (optMARCAS->isChecked()) LlenaFiltros(QStringLiteral("M"));
}

void pcrVENTA_SF::optTIENDAS_Click()
{
    lblCODIGO_TIENDA->setText(QStringLiteral("Sucursal inicial :"));
    if (CODIGO_TIENDA->count() > 0) CODIGO_TIENDA->setCurrentIndex(0);
    lblCODIGO_TIENDA_F->setVisible(true);
    CODIGO_TIENDA_F->setVisible(true);
    // With an empty list this is index -1, which Qt takes as no selection.
    CODIGO_TIENDA_F->setCurrentIndex(CODIGO_TIENDA_F->count() - 1);
    // Only the all-branches entry goes: a branch is never taken out of the range.
    const int ultima = CODIGO_TIENDA->count() - 1;
    // With three branches and the all-branches entry, count is 4 and ultima 3: entry 3 goes and
    // the branches 0 to 2 remain. If the entry is already gone, the last branch does not start
    // with a blank and stays.
    if (ultima >= 0 && CODIGO_TIENDA->itemText(ultima).startsWith(QLatin1Char(' '))) CODIGO_TIENDA->removeItem(ultima);
    // Deselected as well as disabled, because Ejecuta reads both filters whatever the comparison.
    for (QComboBox* filtro : {FILTRO_INI, FILTRO_FIN}) {
        filtro->setCurrentIndex(-1);
        filtro->setEnabled(false);
    }
}

void pcrVENTA_SF::LlenaFiltros(const QString& tipo)
{
    // Any value other than "F" is handled as brands.
    const bool familias = tipo == QLatin1String("F");
    const QStringList entradas = familias ? Entradas_Empresa(QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("DESCRIPCION_FAMILIA"),
                                                             QStringLiteral("IN_FAMILIA"))
                                          : Entradas_Empresa(QStringLiteral("CODIGO_MARCA"), QStringLiteral("DESCRIPCION_MARCA"),
                                                             QStringLiteral("IN_MARCA"));
    lblFILTRO_INI->setText(familias ? QStringLiteral("Familia inicial :") : QStringLiteral("Marca inicial :"));
    lblFILTRO_FIN->setText(familias ? QStringLiteral("Familia final :") : QStringLiteral("Marca final :"));
    for (QComboBox* filtro : {FILTRO_INI, FILTRO_FIN}) {
        filtro->clear();
        filtro->addItems(entradas);
    }
    FILTRO_INI->setEnabled(true);
    // An empty table leaves both ends unselected, here by the explicit -1 and below by count() -
    // 1.
    FILTRO_INI->setCurrentIndex(FILTRO_INI->count() > 0 ? 0 : -1);
    FILTRO_FIN->setEnabled(true);
    FILTRO_FIN->setCurrentIndex(FILTRO_FIN->count() - 1);
    lblCODIGO_TIENDA->setText(QStringLiteral("Sucursal :"));
    // Going from families straight to brands finds the entry already there; the test keeps it from
    // being added a second time. An empty list gets it too.
    if (CODIGO_TIENDA->count() == 0 || !CODIGO_TIENDA->itemText(CODIGO_TIENDA->count() - 1).startsWith(QLatin1Char(' ')))
        CODIGO_TIENDA->addItem(Todas_SF);
    // Each change of comparison goes back to all branches, even if one had been chosen.
    CODIGO_TIENDA->setCurrentIndex(CODIGO_TIENDA->count() - 1);
    lblCODIGO_TIENDA_F->setVisible(false);
    CODIGO_TIENDA_F->setVisible(false);
}

void pcrVENTA_SF::Ejecuta()
{
    const bool tiendas = optTIENDAS->isChecked();
    // 1 branches, 2 families, 3 brands; the same number later picks the _ENTIDAD text of the
    // report.
    const int tipo = tiendas ? 1 : optFAMILIAS->isChecked() ? 2 : 3;
    const QString tienda = Convierte_Texto_SQL(Extrae_Codigo(CODIGO_TIENDA).trimmed());
    Agrega_SQL(QStringLiteral("SELECT FA_Venta_SFM("));
    Agrega_SQL(QStringLiteral("       p_codigo_empresa   => ") + Literal_Empresa());
    Agrega_SQL(QStringLiteral("     , p_tipo_reporte     => ") + QString::number(tipo));
    Agrega_SQL(QStringLiteral("     , p_codigo_tienda    => ") + tienda);
    // Outside the branch comparison the final list is hidden and may hold any branch, so the one
    // visible choice is sent as both ends of the range.
    Agrega_SQL(QStringLiteral("     , p_codigo_tienda_f  => ")
               + (tiendas ? Convierte_Texto_SQL(Extrae_Codigo(CODIGO_TIENDA_F).trimmed()) : tienda));
    Agrega_SQL(QStringLiteral("     , p_filtro_ini       => ") + Convierte_Texto_SQL(Extrae_Codigo(FILTRO_INI)));
    Agrega_SQL(QStringLiteral("     , p_filtro_fin       => ") + Convierte_Texto_SQL(Extrae_Codigo(FILTRO_FIN)));
    Agrega_SQL(QStringLiteral("     , p_expresado        => ") + Convierte_Texto_SQL(Valor_consulta(false)));
    Agrega_SQL(QStringLiteral("     , p_fecha_inicial    => ") + Literal_Fecha(FEC_INI));
    Agrega_SQL(QStringLiteral("     , p_fecha_final      => ") + Literal_Fecha(FEC_FIN));
    // Sent in mode 1 only; in the other modes the database function applies its own default for
    // the argument.
    if (Modo() == 1) Agrega_SQL(QStringLiteral("     , p_completa_meses   => 'N'"));
    if (!Ejecuta_SQL(QStringLiteral(")"))) return;
    // Set after the query has succeeded, so a failed run returns above without leaving a formula
    // behind.
    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = QStringLiteral("_ENTIDAD=")
        + Convierte_Texto_SQL(tiendas ? QStringLiteral("SUCURSAL") : tipo == 2 ? QStringLiteral("FAMILIA") : QStringLiteral("MARCA"));
    Muestra_Reporte(Plantilla(), QStringLiteral("{RPT_VENTA_SF.ID_PROCESO} = ") + Proceso(), Titulo());
}

// Just the kind of value is kept; the comparison, branches and filters start afresh in each
// window.
void pcrVENTA_SF::Descarga() { Guarda_Configuracion(windowTitle(), QStringLiteral("VALOR"), Valor_consulta(false)); }
