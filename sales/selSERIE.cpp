/*
 * Maintains the document series of one branch, adding to the shared series form two modules, each
 * with its own template, and a state. The constructor builds the controls, Define_Sel fills the
 * template combos from the report files on disk, and Datos_seleccion declares the list columns
 * that Muestra_Campos_Propios later reads back by position. Parametros_ABC turns the controls into
 * the named arguments of the save. MODULO_FA_Click and MODULO_CC_Click keep a module's fields in
 * step with both its check box and Modo_Forma, so they run on a toggle and again whenever the mode
 * or the record changes.
 */
#include "sales/selSERIE.h"

#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Gives the matching file names without their last four characters, so "Factura_A.rpt" becomes
// "Factura_A". A pattern must therefore end in a three-letter extension. A folder that is absent
// or has no match gives an empty list.
QStringList Plantillas(const QString& patron)
{
    QStringList r;
    for (const QString& archivo : QDir(Ruta_Reportes).entryList({patron}, QDir::Files)) r << archivo.chopped(4);
    return r;
}

}  // namespace

struct selSERIE::Privado {
    QComboBox* estado = nullptr;
    QLineEdit* lineas = nullptr;
    QComboBox* formato_fa = nullptr;
    QComboBox* formato_cc = nullptr;
};

selSERIE::selSERIE(QWidget* parent)
    : FormaSerie(QStringLiteral("selSERIE"), QStringLiteral("Series"), QStringLiteral("GN"), parent), d(std::make_unique<Privado>())
{
    resize(Pixeles(12000), Pixeles(7500));
    Mantenimiento->resize(Pixeles(6200), Pixeles(6100));

    Agrega_Campos_Serie();
    d->estado = Agrega_Estado(QStringLiteral("ESTADO_SERIE"), QStringLiteral("Estado :"));
    // These texts match, letter for letter, what the state's Case in Datos_seleccion produces, so
    // a listed row can be found again in the combo.
    d->estado->clear();
    d->estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    Campos_En(nullptr);

    MODULOS = new QGroupBox(QStringLiteral("Módulos en las que será utilizada"), Mantenimiento);
    MODULOS->setObjectName(QStringLiteral("MODULOS"));
    auto* modulos = new QVBoxLayout(MODULOS);
    modulos->setSpacing(2);
    MODULO_FA = new QCheckBox(QStringLiteral("Facturación"), MODULOS);
    MODULO_FA->setObjectName(QStringLiteral("MODULO_FA"));
    modulos->addWidget(MODULO_FA);
    auto* fila_fa = new QHBoxLayout;
    auto* capa_lineas = new QVBoxLayout;
    auto* capa_formato = new QVBoxLayout;
    fila_fa->addLayout(capa_lineas, 1);
    fila_fa->addLayout(capa_formato, 2);
    modulos->addLayout(fila_fa);
    // Campos_En chooses the layout that the next Agrega_ calls fill, so it has to come before the
    // fields it is meant for; the later call with nullptr ends the redirection.
    Campos_En(capa_lineas);
    Opciones_Numero entero;
    entero.es_largo = true;
    entero.es_entero = true;
    entero.conserva_vacio = true;
    d->lineas = Agrega_Numero(QStringLiteral("CANTIDAD_DET_FACTURA"), QStringLiteral("Líneas de detalle :"), 10, entero, false);
    Campos_En(capa_formato);
    d->formato_fa = Agrega_Combo(QStringLiteral("FORMATO_FA"), QStringLiteral("Formato :"), {}, false);
    MODULO_CC = new QCheckBox(QStringLiteral("Cuentas por cobrar"), MODULOS);
    MODULO_CC->setObjectName(QStringLiteral("MODULO_CC"));
    modulos->addWidget(MODULO_CC);
    Campos_En(modulos);
    d->formato_cc = Agrega_Combo(QStringLiteral("FORMATO_CC"), QStringLiteral("Formato :"), {}, false);
    Campos_En(nullptr);
    Agrega_Detalle(MODULOS, false);
    Agrega_Correlativos();

    // toggled also fires when code changes the box, but not when setChecked repeats the present
    // state. That is why other methods call the two handlers directly as well.
    connect(MODULO_FA, &QCheckBox::toggled, this, [this] { MODULO_FA_Click(); });
    connect(MODULO_CC, &QCheckBox::toggled, this, [this] { MODULO_CC_Click(); });
}

selSERIE::~selSERIE() = default;

// ---------------------------------------------------------------------------------------------
// The catalogue's hooks

void selSERIE::Datos_seleccion()
{
    Define_Columnas_Serie();
    const QString c = QStringLiteral("C");
    // The columns from here on are read by number in Muestra_Campos_Propios: this one is cell 4
    // and the state is cell 9. Adding or moving a column means renumbering there. A value other
    // than 'S', null included, is listed as "N: No".
    Define_Columna(QStringLiteral("Case MODULO_FA When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Facturación"), 1440,
                   0, c, 10, 0);
    Define_Columna(QStringLiteral("CANTIDAD_DET_FACTURA"), QStringLiteral("Líneas detalle"), 1440, 1, c, 10, 0);
    Define_Columna(QStringLiteral("FORMATO_FA"), QStringLiteral("Formato"), 2000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case MODULO_CC When 'S' Then 'S: Si' Else 'N: No' End"), QStringLiteral("Cuenta corriente"),
                   1440, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FORMATO_CC"), QStringLiteral("Formato"), 2000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_SERIE When 'A' Then 'A: Activa' Else 'I: Inactiva' End"), QStringLiteral("Estado"),
                   1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selSERIE::Define_Sel()
{
    FormaCatalogo::Define_Sel();
    // The templates this workstation has; built once per opening.
    d->formato_fa->clear();
    d->formato_fa->addItems(Plantillas(QStringLiteral("Factura_*.rpt")));
    d->formato_cc->clear();
    d->formato_cc->addItems(Plantillas(QStringLiteral("Documento_CC_*.rpt")));
    // Filling an empty combo makes Qt select its first entry; -1 undoes that, so no template is
    // taken as chosen by default.
    d->formato_fa->setCurrentIndex(-1);
    d->formato_cc->setCurrentIndex(-1);
    Define_Grid();
}

QString selSERIE::Literal_Sucursal() const
{
    return Convierte_Texto_SQL(Sucursal_Actual());
}

void selSERIE::Habilita_Detalle()
{
    FormaSerie::Habilita_Detalle();
    // Modes 2 and 4 lock the detail. The handlers below then recompute the dependent fields,
    // because a change of mode toggles no box.
    for (QCheckBox* caja : {MODULO_FA, MODULO_CC}) caja->setEnabled(Modo_Forma != 2 && Modo_Forma != 4);
    MODULO_FA_Click();
    MODULO_CC_Click();
}

void selSERIE::Limpiar()
{
    FormaSerie::Limpiar();
    d->estado->setCurrentIndex(0);
    MODULO_FA->setChecked(false);
    MODULO_CC->setChecked(false);
    // A box that was already clear emits no signal on setChecked(false), so the handlers are run
    // by hand to empty and close the fields.
    MODULO_FA_Click();
    MODULO_CC_Click();
}

void selSERIE::Muestra_Campos_Propios(ItemLista* item)
{
    auto celda = [item](int c) { return ListaRegistros::Celda(item, c); };
    // The box and its handler come before the values: for an unchecked module the handler empties
    // the lines and the template, and would wipe them if it ran last.
    MODULO_FA->setChecked(celda(4).startsWith(QLatin1Char('S')));
    MODULO_FA_Click();
    d->lineas->setText(celda(5).trimmed());
    // A template this workstation does not have shows none.
    Selecciona_Combo(d->formato_fa, celda(6).trimmed(), true);
    MODULO_CC->setChecked(celda(7).startsWith(QLatin1Char('S')));
    MODULO_CC_Click();
    Selecciona_Combo(d->formato_cc, celda(8).trimmed(), true);
    Selecciona_Combo(d->estado, celda(9), true);
    // Mode 1 starts as "A: Activa" whatever state the selected row has.
    if (Modo_Forma == 1) d->estado->setCurrentIndex(0);
}

QString selSERIE::Parametros_ABC()
{
    // With no template selected (index -1) an empty text goes into the argument.
    auto opcional = [](const QComboBox* combo) { return Convierte_Texto_SQL(combo->currentIndex() < 0 ? QString() : combo->currentText()); };
    auto modulo = [](const QCheckBox* caja) { return caja->isChecked() ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
    const QString literal_descripcion = Convierte_Texto_SQL(DESCRIPCION_SERIE->toPlainText());
    // The arguments are passed by name, so each p_ name has to agree with the database routine,
    // while their order is free.
    return QStringLiteral("p_codigo_empresa => ") + Literal_Empresa() + QStringLiteral(", p_codigo_sucursal => ") + Literal_Sucursal()
           + QStringLiteral(", p_codigo_serie => ") + Convierte_Texto_SQL(CODIGO_SERIE->text())
           + QStringLiteral(", p_descripcion_serie => ") + literal_descripcion
           + QStringLiteral(", p_tipo_correlativo => ") + Convierte_Texto_SQL(Extrae_Codigo(TIPO_CORRELATIVO))
           + QStringLiteral(", p_modulo_fa => ") + modulo(MODULO_FA) + QStringLiteral(", p_formato_fa => ") + opcional(d->formato_fa)
           + QStringLiteral(", p_cantidad_det_factura => ") + Convierte_Numero_SQL(d->lineas->text())
           + QStringLiteral(", p_modulo_cc => ") + modulo(MODULO_CC) + QStringLiteral(", p_formato_cc => ") + opcional(d->formato_cc)
           + QStringLiteral(", p_estado_serie => ") + Convierte_Texto_SQL(Extrae_Codigo(d->estado));
}

// ---------------------------------------------------------------------------------------------
// Modules

void selSERIE::MODULO_FA_Click()
{
    // Unchecking the module discards its template and line count, so neither is saved for a module
    // not in use. Being locked by the mode discards nothing: checked in mode 4, the fields keep
    // their values but are disabled; checked in mode 1, they are open.
    const bool usa = MODULO_FA->isChecked();
    if (!usa) {
        d->formato_fa->setCurrentIndex(-1);
        d->lineas->clear();
    }
    const bool abierto = usa && Modo_Forma != 2 && Modo_Forma != 4;
    d->formato_fa->setEnabled(abierto);
    d->lineas->setEnabled(abierto);
}

void selSERIE::MODULO_CC_Click()
{
    const bool usa = MODULO_CC->isChecked();
    // Follows the same rule as MODULO_FA_Click, with the template as the one dependent field.
    if (!usa) d->formato_cc->setCurrentIndex(-1);
    d->formato_cc->setEnabled(usa && Modo_Forma != 2 && Modo_Forma != 4);
}
