/*
 * Puts a goods receipt on paper, followed by the movements it generated, and separately works out
 * and prints the labels of a product. A receipt goes first through the count, which can refuse it,
 * then to its own report and then to one print per generated movement. The report parameters are
 * state shared with the report code, so they are set again before each print and emptied at the
 * end. A label count is computed in 64 bits and must pass the range check before it is narrowed to
 * the int that the label printing takes.
 */
#include "inventory/ImpresionIngreso.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Sistema.h"
#include "labels/Etiquetas.h"

#include <limits>
#include <vector>

namespace {

// The receipt's report and its movements take their parameter from here, so both hide or show the
// costs alike.
QString Formula_Suprime(bool suprime_costo)
{
    return QStringLiteral("SUPRIME_COSTO=") + (suprime_costo ? QStringLiteral("True") : QStringLiteral("False"));
}

// A quantity as a box or cell shows it; unreadable or negative is 0.
Decimal Lee_Cantidad(const QString& texto)
{
    Decimal d;
    // A negative zero such as -0.00 gets past this test; its sign is dropped below so that it adds
    // like a plain zero.
    if (!Lee_Decimal(texto, d) || (d.negativo && !Es_Cero(d))) return Decimal();
    d.negativo = false;
    return d;
}

}  // namespace

void Imprime_Ingreso(const QString& sucursal, const QString& tipo_ingreso, const QString& numero, bool suprime_costo,
                     const QString& destino)
{
    // Each literal is written once, so a refused value is reported once.
    const QString l_empresa = Convierte_Texto_SQL(Empresa_Actual());
    const QString l_sucursal = Convierte_Texto_SQL(sucursal);
    const QString l_tipo = Convierte_Texto_SQL(tipo_ingreso);
    const QString l_numero = Convierte_Numero_SQL(numero);
    if (!Cuenta_Impresion(QStringLiteral("IN_Cuenta_Impresion_Ingreso"), {l_empresa, l_sucursal, l_tipo, l_numero},
                          QStringLiteral("Se detectó que el ingreso con costo a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL "
                                         "MOVIMIENTO SIN DETALLE DE PRODUCTOS")))
        return;
    const QString formula = QStringLiteral("{IN_INGRESO_ENC.CODIGO_EMPRESA} = ") + l_empresa
        + QStringLiteral(" And {IN_INGRESO_ENC.CODIGO_SUCURSAL}     = ") + l_sucursal
        + QStringLiteral(" And {IN_INGRESO_ENC.CODIGO_TIPO_INGRESO} = ") + l_tipo
        + QStringLiteral(" And {IN_INGRESO_ENC.NUMERO_INGRESO}      = ") + l_numero;
    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = Formula_Suprime(suprime_costo);
    Ejecuta_Reporte(QStringLiteral("IN_Ingreso_Costo"), formula, QStringLiteral("Impresión de ingresos con costo"), destino,
                    QString(), QStringLiteral("V"));

    // A pending receipt generated nothing yet.
    for (const QStringList& m : Movimientos_Ingreso(sucursal, tipo_ingreso, numero)) {
        // The movement's template hides its costs by the same formula.
        Dimensiona_Parametros(1);
        Parametros_Reporte[0] = Formula_Suprime(suprime_costo);
        Imprime_Movimiento(m[0], m[1], m[2], destino);
    }
    // Leaves no parameter behind: the next report would otherwise find SUPRIME_COSTO still set.
    Dimensiona_Parametros(0);
}

qint64 Etiquetas_Cantidad(const QString& cantidad, const QString& bono)
{
    const Decimal suma = Lee_Cantidad(cantidad) + Lee_Cantidad(bono);
    // Leading zeros are removed so that the length test counts real digits: 0012 becomes 12, while
    // a lone 0 stays.
    QString entero = suma.entero;
    while (entero.size() > 1 && entero.front() == QLatin1Char('0')) entero.remove(0, 1);
    // Nothing a printer could take has more than 18 digits.
    if (entero.size() > 18) return std::numeric_limits<qint64>::max();
    // At most 18 digits get here, which fit a qint64 with room left for the rounding step.
    qint64 n = entero.toLongLong();
    const QString fraccion = suma.fraccion;
    if (!fraccion.isEmpty()) {
        const QChar primero = fraccion.front();
        bool resto = false;
        for (qsizetype i = 1; i < fraccion.size(); ++i)
            if (fraccion.at(i) != QLatin1Char('0')) resto = true;
        // The digits themselves are compared, so a half is exact: 2.5 has no rest and an even n
        // and stays 2, 3.5 goes up to 4, and 2.51 has a rest and goes up to 3.
        if (primero > QLatin1Char('5') || (primero == QLatin1Char('5') && (resto || n % 2 == 1))) ++n;
    }
    return n;
}

bool Etiquetas_En_Rango(qint64 etiquetas)
{
    // The largest qint64 that Etiquetas_Cantidad gives for an oversized sum fails this test too.
    // Only the upper end is checked: 0 passes.
    const qint64 maximo = std::numeric_limits<int>::max();
    if (etiquetas <= maximo) return true;
    Muestra_Error(QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido (%1), INGRESE UNA CANTIDAD MENOR "
                                 "E INTENTE NUEVAMENTE.")
                      .arg(maximo));
    return false;
}

bool Imprime_Etiquetas_Producto(const QString& producto, int etiquetas)
{
    const QString l_empresa = Convierte_Texto_SQL(Empresa_Actual());
    const QString utiliza = Obtiene_Valor(QStringLiteral("Select CODIGO_UTILIZA from IN_PARAMETRO where CODIGO_EMPRESA = ") + l_empresa)
                                .trimmed();
    // Remains the printed code for a setting other than B or P, an empty one included.
    QString columna = QStringLiteral("CODIGO_PRODUCTO");
    if (utiliza == QLatin1String("B")) columna = QStringLiteral("CODIGO_BARRAS");
    else if (utiliza == QLatin1String("P")) columna = QStringLiteral("COD_PRODUCTO_PROVEEDOR");
    Agrega_SQL(QStringLiteral("Select btrim(") + columna + QStringLiteral(")"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_PRODUCTO"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + l_empresa);
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(producto));
    if (!Abre_Consulta(QString())) return false;
    std::vector<std::pair<QString, QString>> filas;
    // The rows are copied out before printing, so the label loop does not depend on the shared
    // result staying as it was.
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) filas.emplace_back(Resultado_BD().Texto(1), Resultado_BD().Texto(2));
    for (const auto& [codigo, descripcion] : filas) {
        QString formato = QStringLiteral("Datamax.txt");
        Imprime_Etiqueta(producto, codigo, descripcion, etiquetas, formato);
    }
    return true;
}
