/*
 * Offers one product's units of measure for picking. Carga_Argumentos takes the product from the
 * value stack and may resolve it. Condicion and Define_Columnas then build the filter and the
 * factor's decimals from Producto_Lista, so it must be set before either runs. Without a product
 * the list still opens, then reports it and rejects itself.
 */
#include "products/lisUM.h"

#include "frame/db/Literales.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "products/FUN_IN_PRODUCTO.h"

#include <QTimer>

lisUM::lisUM(QWidget* parent) : lisUM(QStringLiteral("lisUM"), parent) {}

lisUM::lisUM(const QString& nombre, QWidget* parent)
    : FormaLista(nombre, QStringLiteral("Lista de unidades de medida por producto: "), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar la unidad de medida"));
}

QString lisUM::Resuelve(QString& codigo) const
{
    QString descripcion, unidad, cantidad;
    return Busca_Producto(codigo, QString(), descripcion, unidad, cantidad);
}

QString lisUM::Decimales_Cantidad(const QString& producto) const { return Decimales_Producto(producto, QStringLiteral("C")); }

void lisUM::Carga_Argumentos()
{
    // Popped in the reverse of the caller's order: the product lies on top of the flag.
    Producto_Lista = Texto_Valor(Desapila_Valor());
    Resuelve_Producto = Desapila_Valor().toBool();
    // Resuelve receives the member by reference, so the lookup may rewrite it before the result
    // replaces it.
    if (Resuelve_Producto) Producto_Lista = Resuelve(Producto_Lista);
}

QString lisUM::Condicion() const
{
    // A blank product becomes Null, which no unit matches.
    return QStringLiteral(" And CODIGO_PRODUCTO = ") + Convierte_Texto_SQL(Producto_Lista) + Filtro_Estado();
}

void lisUM::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("RTrim(CODIGO_UM)"), QStringLiteral("Código"), 690, 0, c, 30, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_UM"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("FACTOR_CONVERSION"), QStringLiteral("Factor de conversión"), 1680, 1, QStringLiteral("N"), 10,
                   Decimales_Cantidad(Producto_Lista).toInt());
    Columnas_Retorno = QStringLiteral("1;");
}

void lisUM::showEvent(QShowEvent* evento)
{
    FormaLista::showEvent(evento);
    if (!Producto_Lista.trimmed().isEmpty()) return;
    // Once the list is up, as the caller would see it, and then it closes unaccepted.
    QTimer::singleShot(0, this, [this] {
        // The list may have been closed before the event loop gets here.
        if (!isVisible()) return;
        Muestra_Error(QStringLiteral("No ha enviado el producto del cual desea consultar las unidades de medida"));
        reject();
    });
}
