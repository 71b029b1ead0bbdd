/*
 * Supplies what the balance pick lists have in common, taking table columns, number title and
 * number width from the Campos the derived list passes, so that list adds just its table, its
 * condition and any arguments.
 */
#include "pos/sale/ListaSaldo_PV.h"

#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"

#include <utility>

ListaSaldo_PV::ListaSaldo_PV(const QString& nombre, const QString& titulo, const QString& ayuda, Campos campos,
                             QWidget* parent)
    : FormaLista(nombre, titulo, parent), campos_(std::move(campos))
{
    Asigna_Ayuda_Aceptar(ayuda);
    Cierra_Sin_Seleccion = true;
    // Positions 1 and 4 are the number and the balance in the order Define_Columnas adds them.
    Columnas_Retorno = QStringLiteral("1;4;");
}

void ListaSaldo_PV::Define_Columnas()
{
    Limpia_Columnas();
    const QString N = QStringLiteral("N");
    Define_Columna(campos_.numero, campos_.titulo_numero, campos_.ancho_numero, 0, N, 10, 0);
    Define_Columna(campos_.fecha, QStringLiteral("Fecha"), 1080, 0, campos_.tipo_fecha, 10, 0);
    Define_Columna(campos_.monto, QStringLiteral("Monto"), 1180, 1, N, 15, 2);
    Define_Columna(campos_.saldo, QStringLiteral("Saldo"), 1180, 1, N, 15, 2);
}

QString ListaSaldo_PV::Condicion_Sucursal()
{
    return QStringLiteral(" And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual());
}
