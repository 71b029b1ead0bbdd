/*
 * Maintains GN_CLASE_CLIENTE on top of FormaCatalogo, which supplies the list and the record
 * handling. The constructor creates the fields with empty combos, Datos_seleccion describes the
 * list's columns, Llena_Combos supplies the choices, and Limpiar sets the starting values of a new
 * record. The choices begin with the stored letter, and Limpiar depends on their order.
 */
#include "general/selCLASE_CLIENTE.h"

#include "frame/ui/Listas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// "No acepta" must stay second: Limpiar selects it by its index, 1.
const QStringList Items_Acepta() { return {QStringLiteral("S: Acepta"), QStringLiteral("N: No acepta")}; }

}  // namespace

// Only refers to the controls, which are owned by their Qt parents.
struct selCLASE_CLIENTE::Privado {
    QComboBox* ESTADO_CLASE = nullptr;
    QComboBox* ACEPTA_SOBREGIRO = nullptr;
    QComboBox* ACEPTA_MOROSIDAD = nullptr;
    QComboBox* ACEPTA_CHEQUE_RECHAZADO = nullptr;
    QGroupBox* frmDATOS = nullptr;
};

selCLASE_CLIENTE::selCLASE_CLIENTE(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selCLASE_CLIENTE"), QStringLiteral("Clases de clientes"), parent),
      d(std::make_unique<Privado>())
{
    Agrega_Clave(QStringLiteral("CODIGO_CLASE"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_CLASE"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_CLASE"), QStringLiteral("Descripción corta :"), 20, false);
    d->ESTADO_CLASE = Agrega_Estado(QStringLiteral("ESTADO_CLASE"), QStringLiteral("Estado :"));

    // The three flags sit in their own frame under the state.
    d->frmDATOS = new QGroupBox(QStringLiteral("Datos para facturación "), Mantenimiento);
    d->frmDATOS->setObjectName(QStringLiteral("frmDATOS"));
    auto* capa = new QVBoxLayout(d->frmDATOS);
    capa->setSpacing(2);
    Agrega_Detalle(d->frmDATOS, false);
    // From here to Campos_En(nullptr) new fields go into the frame's layout; a field added after
    // that call is placed outside the frame again.
    Campos_En(capa);
    // Created without items; Llena_Combos fills it, like the two below.
    d->ACEPTA_SOBREGIRO = Agrega_Combo(QStringLiteral("ACEPTA_SOBREGIRO"), QStringLiteral("Sobregiro :"), {}, true);
    d->ACEPTA_MOROSIDAD = Agrega_Combo(QStringLiteral("ACEPTA_MOROSIDAD"), QStringLiteral("Morosidad :"), {}, true);
    d->ACEPTA_CHEQUE_RECHAZADO =
        Agrega_Combo(QStringLiteral("ACEPTA_CHEQUE_RECHAZADO"), QStringLiteral("Cheques rechazados :"), {}, true);
    Campos_En(nullptr);
}

selCLASE_CLIENTE::~selCLASE_CLIENTE() = default;

void selCLASE_CLIENTE::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("GN_CLASE_CLIENTE");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_CLASE"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CLASE"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_CLASE"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // The texts repeat those of the combos, so the list and the field read alike. The Else branch
    // takes in null and unknown letters too, here and in the three flags below.
    Define_Columna(QStringLiteral("Case ESTADO_CLASE When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ACEPTA_SOBREGIRO When 'S' Then 'S: Acepta' Else 'N: No acepta' End"),
                   QStringLiteral("Sobregiro"), 1000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ACEPTA_MOROSIDAD When 'S' Then 'S: Acepta' Else 'N: No acepta' End"),
                   QStringLiteral("Morosidad"), 1000, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ACEPTA_CHEQUE_RECHAZADO When 'S' Then 'S: Acepta' Else 'N: No acepta' End"),
                   QStringLiteral("Cheques rechazados"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selCLASE_CLIENTE::Llena_Combos()
{
    {
        // Blocked because clearing and filling a combo changes its current item, which would
        // otherwise be signalled as if the user had chosen. The clearing keeps a repeated call
        // from doubling the items.
        QSignalBlocker bloqueo(d->ESTADO_CLASE);
        d->ESTADO_CLASE->clear();
        d->ESTADO_CLASE->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    }
    for (QComboBox* combo : {d->ACEPTA_SOBREGIRO, d->ACEPTA_MOROSIDAD, d->ACEPTA_CHEQUE_RECHAZADO}) {
        QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(Items_Acepta());
    }
}

void selCLASE_CLIENTE::Limpiar()
{
    // The base class clears first, so that the choices made below are not overwritten by it. Index
    // 1 is "N: No acepta"; a combo not yet filled has no such item and is left without a choice.
    FormaCatalogo::Limpiar();
    // A class accepts nothing unless the user says so.
    for (QComboBox* combo : {d->ACEPTA_SOBREGIRO, d->ACEPTA_MOROSIDAD, d->ACEPTA_CHEQUE_RECHAZADO})
        combo->setCurrentIndex(combo->count() > 1 ? 1 : -1);
}
