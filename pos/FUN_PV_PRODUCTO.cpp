/*
 * Resolves typed product codes and fills a line's boxes from the product found.
 * Resuelve_Producto_Linea_PV passes the box's text to Busca_Producto_PV, which reads the column to
 * match from PV_PARAMETRO, looks the product up and hands back its data by reference.
 * Decimales_Producto_PV serves the keypad routine through a callback.
 */
#include "pos/FUN_PV_PRODUCTO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "products/Productos.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The argument must already be an SQL literal, as Convierte_Texto_SQL gives it, because it is
// joined to the statement unchanged.
QString Del_Producto(const QString& literal_producto)
{
    return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_PRODUCTO = ") +
           literal_producto;
}

}  // namespace

QString Decimales_Producto_PV(const QString& producto, const QString& tipo)
{
    if (!Abre_Consulta(QStringLiteral("Select DECIMALES_CANTIDAD, DECIMALES_PRECIO From PV_PRODUCTO") +
                       Del_Producto(Convierte_Texto_SQL(producto))))
        return QStringLiteral("5");
    // The number follows the order of the Select: "C" takes field 1, DECIMALES_CANTIDAD, and
    // another kind field 2.
    return Formatea_Campo(tipo == QLatin1String("C") ? 1 : 2);
}

QString Busca_Producto_PV(QString& codigo, QString& descripcion, QString& unidad, QString& encontrado)
{
    const QString utiliza =
        Obtiene_Valor(QStringLiteral("Select CODIGO_UTILIZA From PV_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa());
    const QString producto =
        Obtiene_Valor(QStringLiteral("Select CODIGO_PRODUCTO From PV_PRODUCTO Where CODIGO_EMPRESA = ") + Literal_Empresa() +
                      QStringLiteral(" And ") + Columna_Codigo_Utiliza(utiliza) + QStringLiteral(" = ") +
                      Convierte_Texto_SQL(codigo))
            .trimmed();
    if (producto.isEmpty()) {
        Muestra_Error(QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo +
                      QStringLiteral(", INGRESE OTRO CODIGO."));
        return {};
    }
    const QString literal = Convierte_Texto_SQL(producto);
    descripcion = Obtiene_Valor(QStringLiteral("Select DESCRIPCION_PRODUCTO From PV_PRODUCTO") + Del_Producto(literal));
    // Two rows are enough to tell a single unit from several, so the query stops there.
    const QList<QStringList> unidades =
        Lee_Filas(QStringLiteral("Select CODIGO_UM From PV_PRODUCTO_UM") + Del_Producto(literal) + QStringLiteral(" Limit 2"));
    unidad = unidades.size() == 1 ? unidades.first().value(0).trimmed() : QString();
    encontrado = QStringLiteral("1");
    return producto;
}

bool Teclado_Numerico_PV(short tecla, short shift, QLineEdit* caja, bool& limpia_primero, bool& manejado,
                         const QString& producto, QString& decimales)
{
    return Teclado_Numerico_Caja(tecla, shift, caja, limpia_primero, manejado, decimales,
                                 [&producto] { return Decimales_Producto_PV(producto, QStringLiteral("C")); });
}

void Resuelve_Producto_Linea_PV(QLineEdit* producto, QLabel* descripcion, QLineEdit* um, QLineEdit* cantidad, QString& producto_actual,
                                bool impone_unidad)
{
    if (producto->text().trimmed().isEmpty()) return;
    // codigo is a copy, so what the lookup changes in it does not reach the box.
    QString codigo = producto->text(), texto, unidad, encontrado;
    producto_actual = Busca_Producto_PV(codigo, texto, unidad, encontrado);
    if (producto_actual.isEmpty()) {
        descripcion->clear();
        return;
    }
    descripcion->setText(texto);
    // With "CJ" in the box and "UN" as the product's only unit, "CJ" stays without impone_unidad
    // and becomes "UN" with it. A product with several units leaves "CJ" in both cases.
    if (um->text().trimmed().isEmpty() || (impone_unidad && !unidad.trimmed().isEmpty())) um->setText(unidad.trimmed());
    if (cantidad->text().trimmed().isEmpty()) cantidad->setText(encontrado);
}
