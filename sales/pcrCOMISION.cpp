/*
 * Collects a period, a currency, a commission percentage and a sales base, and hands them as
 * formulas to one of two report templates. The constructor builds the controls, Carga fills the
 * lists and restores the saved values, Ejecuta prints, and Descarga saves the percentage and the
 * base. Those two settings are keyed by the window title, so Carga and Descarga must see the same
 * title.
 */
#include "sales/pcrCOMISION.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

pcrCOMISION::pcrCOMISION(QWidget* parent) : FormaReporteVenta(QStringLiteral("pcrCOMISION"), QStringLiteral("Comisión directa por vendedor"), parent)
{
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de información a imprimir"), this);
    tipo->setObjectName(QStringLiteral("frmTIPO_REPORTE"));
    new QHBoxLayout(tipo);
    optRESUMEN = Agrega_Opcion(tipo, QStringLiteral("optRESUMEN"), QStringLiteral("Resumi&da"));
    optDETALLE = Agrega_Opcion(tipo, QStringLiteral("optDETALLE"), QStringLiteral("&Detallada"));
    optRESUMEN->setChecked(true);
    Rejilla()->addWidget(tipo, Siguiente_Fila(), 0, 1, 2);
    Agrega_Periodo();
    MONEDA = Agrega_Lista(QStringLiteral("MONEDA"), QStringLiteral("Valores expresados en :"), 0);
    BASE = Agrega_Lista(QStringLiteral("BASE"), QStringLiteral("Base para comisión :"), 1);
    COMISION = new QLineEdit(this);
    COMISION->setObjectName(QStringLiteral("COMISION"));
    COMISION->setAlignment(Qt::AlignRight);
    // Six characters are just enough for the largest value the label names, 100.00.
    COMISION->setMaxLength(6);
    Opciones_Numero numero;
    numero.decimales = 2;
    numero.es_porcentaje = true;
    numero.miles = true;
    Configura_Numero(COMISION, numero);
    auto* caja = new QVBoxLayout;
    caja->addWidget(Nueva_Etiqueta(this, QStringLiteral("lblCOMISION"), QStringLiteral("Comisión ( 0.00% - 100.00% ) :"), COMISION));
    caja->addWidget(COMISION);
    Rejilla()->addLayout(caja, Siguiente_Fila(), 0);
}

void pcrCOMISION::Carga()
{
    Modo_Forma = 3;
    Asigna_Titulo(this, QString());
    MONEDA->addItems({QStringLiteral("C: Moneda de comparación"), QStringLiteral("L: Moneda local")});
    // Index 1 is the local currency. Descarga does not save this list, unlike the base.
    MONEDA->setCurrentIndex(1);
    BASE->addItems({QStringLiteral("B: Venta bruta (valores con IVA)"), QStringLiteral("N: Venta neta")});
    Asigna_Periodo();
    Restaura_Posicion(this, false, false);
    COMISION->setText(Lee_Configuracion(windowTitle(), QStringLiteral("COMISION"), QStringLiteral("2.00")));
    // The setting holds the code and not the position, so N finds the net sales entry even if the
    // list is reordered.
    Selecciona_Combo(BASE, Lee_Configuracion(windowTitle(), QStringLiteral("BASE"), QStringLiteral("N")), true);
}

void pcrCOMISION::Ejecuta()
{
    // An invalid percentage ends the print before any formula is built.
    if (!Numero_Valido(COMISION)) return;
    Dimensiona_Parametros(6);
    Parametros_Reporte[0] = QStringLiteral("_EMPRESA=") + Literal_Empresa();
    Parametros_Reporte[1] = Formula_Fecha(QStringLiteral("_FECHA_INI"), FEC_INI);
    Parametros_Reporte[2] = Formula_Fecha(QStringLiteral("_FECHA_FIN"), FEC_FIN);
    // Only the code in front of the colon is sent: "L: Moneda local" gives L.
    Parametros_Reporte[3] = QStringLiteral("_LOCAL_COMPARACION=") + Convierte_Texto_SQL(Extrae_Codigo(MONEDA));
    Parametros_Reporte[4] = QStringLiteral("_COMISION=") + Convierte_Numero_SQL(COMISION->text());
    Parametros_Reporte[5] = QStringLiteral("_BRUTA_NETA=") + Convierte_Texto_SQL(Extrae_Codigo(BASE));
    // Both templates receive the same six formulas; the choice of template alone separates detail
    // from summary.
    Muestra_Reporte(optDETALLE->isChecked() ? QStringLiteral("FA_Comision_Detalle") : QStringLiteral("FA_Comision_Resumen"), QString(),
                    QStringLiteral("Comisiones sobre ventas"));
}

void pcrCOMISION::Descarga()
{
    Guarda_Configuracion(windowTitle(), QStringLiteral("COMISION"), COMISION->text());
    Guarda_Configuracion(windowTitle(), QStringLiteral("BASE"), Extrae_Codigo(BASE));
}
