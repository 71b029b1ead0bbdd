/*
 * Sets up the currency catalogue in two forms chosen by central_: with a short description and a
 * state, or without them and with symbol and rate side by side. The constructor builds the
 * detail's controls and Datos_seleccion declares the list's columns, so a column added for one
 * form needs the same condition in both. Limpiar and Valida_Campos treat the rate apart from the
 * other fields through tasa_.
 */
#include "masters/FormaMoneda.h"

#include "frame/ui/Listas.h"

#include <QComboBox>
#include <QLineEdit>

FormaMoneda::FormaMoneda(const QString& nombre, const QString& tabla, bool central, const QString& mensaje_cero,
                         QWidget* parent)
    : FormaCatalogo(nombre, QStringLiteral("Monedas"), parent), tabla_(tabla), central_(central), mensaje_cero_(mensaje_cero)
{
    Agrega_Clave(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Descripción :"), 80, true);
    if (central_) Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_MONEDA"), QStringLiteral("Descripción corta :"), 20, false);
    // Without a short name the symbol and the rate share one row.
    std::pair<QBoxLayout*, QBoxLayout*> fila{};
    if (!central_) {
        fila = Agrega_Fila_Doble(1, 3);
        Campos_En(fila.first);
    }
    Agrega_Texto(QStringLiteral("SIMBOLO"), QStringLiteral("Símbolo :"), 3, true);
    Campos_En(fila.second);
    // Seven decimals in fourteen characters leave six whole digits.
    Opciones_Numero tasa;
    tasa.decimales = 7;
    tasa.miles = true;
    tasa_ = Agrega_Numero(QStringLiteral("TASA_EQUIVALENTE_A_BASE"), QStringLiteral("Tasa de cambio :"), 14, tasa, true);
    Campos_En(nullptr);
    if (central_) {
        QComboBox* estado = Agrega_Estado(QStringLiteral("ESTADO_MONEDA"), QStringLiteral("Estado :"));
        // Replaces the items with these two, whose wording matches the Case in Datos_seleccion;
        // change both together.
        estado->clear();
        estado->addItems({QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")});
    }
    Agrega_Tip(QStringLiteral("TASA_EQUIVALENTE_A_BASE"),
               QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = Valor en moneda base"));
    // A rate keeps its seven stored decimals in the detail (the list shows five), so a row saved
    // unchanged keeps its rate.
    Detalle_Desde_Tabla = true;
    // Needs tasa_, so it comes after the controls. In a constructor this class's Limpiar runs,
    // even if a derived class overrides it.
    Limpiar();
}

FormaMoneda::~FormaMoneda() = default;

void FormaMoneda::Datos_seleccion()
{
    Tabla_Forma = tabla_;
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_MONEDA"), QStringLiteral("Código"), 675, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_MONEDA"), QStringLiteral("Descripción"), 3000, 0, c, 80, 0);
    if (central_) Define_Columna(QStringLiteral("DESCRIPCION_CORTA_MONEDA"), QStringLiteral("Descripción corta"), 1455, 0, c, 20, 0);
    Define_Columna(QStringLiteral("SIMBOLO"), QStringLiteral("Símbolo"), 780, 0, c, 3, 0);
    Define_Columna(QStringLiteral("TASA_EQUIVALENTE_A_BASE"), QStringLiteral("Tasa a base"), 1095, 1, QStringLiteral("N"), 6, 5);
    if (central_) {
        // A state other than 'A', Null included, is listed as inactive.
        Define_Columna(QStringLiteral("Case ESTADO_MONEDA When 'A' Then 'A: Activa' Else 'I: Inactiva' End"),
                       QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    }
    Orden_Lista = QStringLiteral("1");
}

void FormaMoneda::Limpiar()
{
    // The inherited clearing goes first, so the zero rate set next is what remains in the box.
    FormaCatalogo::Limpiar();
    tasa_->setText(QStringLiteral("0.00000"));
}

bool FormaMoneda::Valida_Campos()
{
    for (const Campo& c : Campos()) {
        if (!c.requerido) continue;
        // A fresh copy for each field, so the call cannot alter mensaje_cero_ itself.
        QString mensaje = mensaje_cero_;
        // The fourth argument is true for the rate alone. Checking stops at the first field that
        // fails.
        if (Valida_Requerido(c.control, nullptr, 0, c.control == tasa_, mensaje, false)) return false;
    }
    return true;
}
