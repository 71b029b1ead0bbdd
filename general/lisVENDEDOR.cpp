/*
 * Lists sellers under a condition chosen at each showing: the caller's own or the default given at
 * construction.
 */
#include "general/lisVENDEDOR.h"

#include "frame/ui/Sistema.h"

lisVENDEDOR::lisVENDEDOR(QWidget* parent)
    : lisVENDEDOR(QStringLiteral("lisVENDEDOR"), QStringLiteral("Seleccionar el vendedor"),
                  QStringLiteral(" And ESTADO_VENDEDOR = 'A'"), parent)
{
}

// The default is stored rather than applied, since Carga_Argumentos chooses between it and the
// caller's text.
lisVENDEDOR::lisVENDEDOR(const QString& nombre, const QString& ayuda, const QString& sin_condicion, QWidget* parent)
    : FormaLista(nombre, QStringLiteral("Lista de vendedores"), parent), sin_condicion_(sin_condicion)
{
    Asigna_Ayuda_Aceptar(ayuda);
}

void lisVENDEDOR::Carga_Argumentos()
{
    // A caller that pushes True has pushed its condition just before: it is taken unchecked.
    if (Desapila_Valor().toBool()) condicion_ = Desapila_Valor().toString();
    else condicion_ = sin_condicion_;
    // Both branches assign condicion_, so no earlier caller's condition remains. The property
    // exposes the one in force by name.
    setProperty("Tag", condicion_);
}

QString lisVENDEDOR::Condicion() const { return condicion_; }

void lisVENDEDOR::Define_Columnas()
{
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 15, 0);
    Define_Columna(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Nombre"), 3360, 0, QStringLiteral("C"), 80, 0);
}
