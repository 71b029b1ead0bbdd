/*
 * Sets up the supplier catalogue, whose payment conditions and currencies are drop-down lists read
 * from the database for the selected company. The constructor creates the lists empty,
 * Llenamos_Combos fills them through Llena_Codigos, and Refresh_data fills them again before the
 * base form refreshes. The constructor and Datos_seleccion depend on each other: the column
 * numbers given to the fields must match the order in which the list columns are defined.
 */
#include "general/selPROVEEDOR.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The balance shown when no supplier's own is: at opening and after Limpiar.
const QString Saldo_Cero = QStringLiteral("0.00");

// Fills a drop-down list with "code: description" of each row of the query, in the order the
// database returns them; a query without rows or that fails leaves it empty.
void Llena_Codigos(QComboBox* combo, const QStringList& lineas)
{
    // Handlers of the list stay silent while it is emptied and refilled. The block ends on every
    // way out, the early return included.
    QSignalBlocker bloqueo(combo);
    combo->clear();
    for (const QString& linea : lineas) Agrega_SQL(linea);
    // Runs the statement gathered by the Agrega_SQL calls above. The list is already empty, so a
    // failure leaves no codes of an earlier company.
    if (!Abre_Consulta(QString())) return;
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext())
        combo->addItem(Formatea_Campo(1) + QStringLiteral(": ") + Formatea_Campo(2));
    // Qt selects the first item added to an empty list; this returns it to no choice, so that a
    // condition or currency is not taken without the user choosing it.
    combo->setCurrentIndex(-1);
}

}  // namespace

struct selPROVEEDOR::Privado {
    QLineEdit* SALDO_PROVEEDOR = nullptr;
    QComboBox* CODIGO_CONDICION = nullptr;
    QComboBox* CODIGO_MONEDA = nullptr;
    QComboBox* ESTADO_PROVEEDOR = nullptr;
};

selPROVEEDOR::selPROVEEDOR(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selPROVEEDOR"), QStringLiteral("Proveedores"), parent), d(std::make_unique<Privado>())
{
    QLineEdit* codigo = Agrega_Clave(QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Código :"), 10);
    // Only digits enter, up to the long-integer limit; the code still travels as a quoted text.
    Opciones_Numero numero;
    numero.es_largo = true;
    Configura_Numero(codigo, numero);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_PROVEEDOR"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_PROVEEDOR"), QStringLiteral("Descripción corta :"), 20, false);
    d->SALDO_PROVEEDOR = Agrega_Lectura(QStringLiteral("SALDO_PROVEEDOR"), QStringLiteral("Saldo :"), 20);
    // Both lists start empty, as their items depend on the company.
    d->CODIGO_CONDICION = Agrega_Combo(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Condición de pago :"), {}, true);
    d->CODIGO_MONEDA = Agrega_Combo(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda :"), {}, true);
    d->ESTADO_PROVEEDOR = Agrega_Estado(QStringLiteral("ESTADO_PROVEEDOR"), QStringLiteral("Estado :"));
    // The list shows the state before the balance, the condition and the currency.
    Asigna_Columna_Lista(QStringLiteral("ESTADO_PROVEEDOR"), 4);
    // The fields were added as balance, condition, currency and state, but Datos_seleccion defines
    // the state as column 4, the balance as 5, the condition as 6 and the currency as 7. A column
    // moved there needs its number changed here.
    Asigna_Columna_Lista(QStringLiteral("SALDO_PROVEEDOR"), 5);
    Asigna_Columna_Lista(QStringLiteral("CODIGO_CONDICION"), 6);
    Asigna_Columna_Lista(QStringLiteral("CODIGO_MONEDA"), 7);
    d->SALDO_PROVEEDOR->setText(Saldo_Cero);
}

selPROVEEDOR::~selPROVEEDOR() = default;

void selPROVEEDOR::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_PROVEEDOR");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_PROVEEDOR"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_PROVEEDOR"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_PROVEEDOR"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // Gives the same texts as the items of the state list, "A: Activo" and "I: Inactivo"; a value
    // other than 'A' reads as inactive.
    Define_Columna(QStringLiteral("Case ESTADO_PROVEEDOR When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("SALDO_PROVEEDOR"), QStringLiteral("Saldo actual"), 1515, 1, QStringLiteral("N"), 20, 2);
    Define_Columna(QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Condición"), 915, 0, c, 5, 0);
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Moneda"), 795, 0, c, 5, 0);
    Orden_Lista = QStringLiteral("1");
}

// Afterwards the state stands on its first item, "A: Activo", while condition and currency have
// nothing selected.
void selPROVEEDOR::Llenamos_Combos()
{
    {
        // Lasts for this inner block; Llena_Codigos blocks the signals of its own list.
        QSignalBlocker bloqueo(d->ESTADO_PROVEEDOR);
        d->ESTADO_PROVEEDOR->clear();
        d->ESTADO_PROVEEDOR->addItems({QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")});
    }
    const QString empresa = Literal_Empresa();
    Llena_Codigos(d->CODIGO_CONDICION, {QStringLiteral("Select CODIGO_CONDICION"), QStringLiteral("     , DESCRIPCION_CONDICION"),
                                        QStringLiteral("  From GN_CONDICION_PAGO"),
                                        QStringLiteral(" Where CODIGO_EMPRESA   = ") + empresa,
                                        QStringLiteral("   And ESTADO_CONDICION = 'A'")});
    Llena_Codigos(d->CODIGO_MONEDA, {QStringLiteral("Select CODIGO_MONEDA"), QStringLiteral("     , DESCRIPCION_MONEDA"),
                                     QStringLiteral("  From GN_MONEDA"), QStringLiteral(" Where CODIGO_EMPRESA = ") + empresa,
                                     QStringLiteral("   And ESTADO_MONEDA = 'A'")});
}

void selPROVEEDOR::Limpiar()
{
    // The base clears first, so the values set below are the ones that remain.
    FormaCatalogo::Limpiar();
    d->CODIGO_CONDICION->setCurrentIndex(-1);
    d->CODIGO_MONEDA->setCurrentIndex(-1);
    d->SALDO_PROVEEDOR->setText(Saldo_Cero);
}

void selPROVEEDOR::Refresh_data()
{
    // The condition and the lists are renewed before the base refreshes, or suppliers of the new
    // company would meet the lists of the previous one.
    Condicion_Forma = Cond_seleccion();
    Llenamos_Combos();
    FormaCatalogo::Refresh_data();
}
