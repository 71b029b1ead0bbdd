/*
 * Resolves typed product codes into system codes, units and decimals, and gives line forms their
 * quantity keypad and product enquiry. Busca_Producto does the main work: it reads how the company
 * types codes, tries one table after another, then fills in the description, unit and quantity
 * through Del_Producto and Unidad_Uso. Consulta_Producto_Linea passes its result, or a code cut
 * from a grid cell, to Abre_Consulta_Producto. The keypad routines use Decimales_Producto for the
 * decimals. Nothing is kept between calls, so the parameter and the product are read again each
 * time.
 */
#include "products/FUN_IN_PRODUCTO.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/Productos.h"
#include "products/conPRODUCTO.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

namespace {

// The product's rows of a table of the company: the condition that follows its Where.
QString Del_Producto(const QString& literal_producto)
{
    // Callers pass a literal already converted for SQL, not the raw code, so one conversion serves
    // several queries. They may append more conditions that begin with " And".
    return QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa() + QStringLiteral(" And CODIGO_PRODUCTO = ") +
           literal_producto;
}

// The unit a product uses by default for one use, trimmed; "" when it has none for it.
QString Unidad_Uso(const QString& literal_producto, const QString& uso)
{
    return Obtiene_Valor(QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM_FUNCION") + Del_Producto(literal_producto) +
                         QStringLiteral(" And USO_UM = ") + Convierte_Texto_SQL(uso))
        .trimmed();
}

}  // namespace

QString Codigo_Utiliza()
{
    return Obtiene_Valor(QStringLiteral("Select CODIGO_UTILIZA From IN_PARAMETRO Where CODIGO_EMPRESA = ") + Literal_Empresa())
        .trimmed();
}

QString Decimales_Producto(const QString& producto, const QString& tipo)
{
    // A blank code names no product: without a query, so that a program with no central database
    // (the count capture) gets the same answer.
    const QString sin_tipo = QStringLiteral("5");
    if (producto.trimmed().isEmpty()) return sin_tipo;
    // Two steps: the product gives its type, then the type gives the decimals. An unknown product
    // and one with a blank type both end in the default.
    const QString tipo_producto =
        Obtiene_Valor(QStringLiteral("Select CODIGO_TIPO_PROD From IN_PRODUCTO") + Del_Producto(Convierte_Texto_SQL(producto)))
            .trimmed();
    if (tipo_producto.isEmpty()) return sin_tipo;
    if (!Abre_Consulta(QStringLiteral("Select DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO From IN_TIPO_PRODUCTO"
                                      " Where CODIGO_EMPRESA = ") +
                       Literal_Empresa() + QStringLiteral(" And CODIGO_TIPO_PROD = ") + Convierte_Texto_SQL(tipo_producto)))
        return sin_tipo;
    // Field 1 is DECIMAL_EN_CANTIDAD and field 2 DECIMAL_EN_PRECIO, so the order of the Select
    // list above matters.
    return Formatea_Campo(tipo == QLatin1String("C") ? 1 : 2);
}

QString Busca_Producto(QString& codigo, const QString& uso, QString& descripcion, QString& unidad, QString& cantidad)
{
    const QString empresa = Literal_Empresa();
    const QString utiliza = Codigo_Utiliza();
    const QString columna = Columna_Codigo_Utiliza(utiliza);
    const QString valor = Convierte_Texto_SQL(codigo);
    auto busca = [&empresa, &valor](const QString& tabla, const QString& campo) {
        return Obtiene_Valor(QStringLiteral("Select CODIGO_PRODUCTO From ") + tabla + QStringLiteral(" Where CODIGO_EMPRESA = ") +
                             empresa + QStringLiteral(" And ") + campo + QStringLiteral(" = ") + valor)
            .trimmed();
    };
    // The first table that answers wins. With "S" only IN_PRODUCTO is searched; with "B" the
    // suppliers' codes and then the subcodes follow; with any other value only the suppliers'
    // codes follow.
    QString producto = busca(QStringLiteral("IN_PRODUCTO"), columna);
    // A supplier's own barcode or code of the product, then (barcodes only) a subcode's barcode.
    if (producto.isEmpty() && utiliza != QLatin1String("S")) producto = busca(QStringLiteral("IN_PRODUCTO_PROVEEDOR"), columna);
    if (producto.isEmpty() && utiliza == QLatin1String("B"))
        producto = busca(QStringLiteral("IN_PRODUCTO_SUBCODIGO"), QStringLiteral("SUBCODIGO_BARRAS"));
    if (producto.isEmpty()) {
        Muestra_Error(QStringLiteral("No se puede encontrar el producto relacionado a: ") + codigo +
                      QStringLiteral(", INGRESE OTRO CODIGO."));
        return {};
    }

    const QString literal = Convierte_Texto_SQL(producto);
    descripcion = Obtiene_Valor(QStringLiteral("Select DESCRIPCION_PRODUCTO From IN_PRODUCTO") + Del_Producto(literal));
    unidad = Unidad_Uso(literal, uso);
    // Any inventory use falls back on the unit for every inventory transaction.
    if (unidad.isEmpty() && uso.startsWith(QLatin1String("INV"))) unidad = Unidad_Uso(literal, QStringLiteral("INVT"));
    // Last resort: a product with exactly one unit leaves no doubt. With none, or with two or
    // more, unidad stays empty and the caller has to cope with that.
    if (unidad.isEmpty()) {
        const QList<QStringList> unidades = Lee_Filas(QStringLiteral("Select CODIGO_UM From IN_PRODUCTO_UM") + Del_Producto(literal));
        if (unidades.size() == 1) unidad = unidades.first().value(0).trimmed();
    }
    cantidad = QStringLiteral("1");
    return producto;
}

bool Teclado_Numerico(short tecla, short shift, QLineEdit* caja, bool& limpia_primero, bool& manejado,
                      const QString& producto, QString& decimales)
{
    return Teclado_Numerico_Caja(tecla, shift, caja, limpia_primero, manejado, decimales,
                                 [&producto] { return Decimales_Producto(producto, QStringLiteral("C")); });
}

void Atiende_Teclado_Numerico(int& tecla, int shift, QLineEdit* cantidad, bool& limpia_primero, const QString& producto)
{
    // Key 101, the digit 5, goes on; key 13 returns with tecla and limpia_primero untouched.
    if (!((tecla >= 96 && tecla <= 105) || tecla == Tecla_Decimal)) return;
    bool manejado = false;
    // Empty at each key, so the decimals are read for the current producto and not carried over
    // from another line.
    QString decimales;
    Teclado_Numerico(static_cast<short>(tecla), static_cast<short>(shift), cantidad, limpia_primero, manejado, producto,
                     decimales);
    if (manejado) tecla = 0;
}

void Abre_Consulta_Producto(const QString& codigo)
{
    Intercambio intercambio;
    // Pushed before conPRODUCTO is built, so the code is already waiting when the form starts.
    Apila_Valor(codigo);
    Muestra_Forma(new conPRODUCTO);
}

void Consulta_Producto_Linea(QLineEdit* producto, const QString& uso, Grid* grid, int columna, const QString& aviso)
{
    QString codigo;
    if (producto && !producto->text().trimmed().isEmpty()) {
        // The box keeps what was typed: the lookup only names the product to show.
        QString tecleado = producto->text();
        QString descripcion, unidad, cantidad;
        codigo = Busca_Producto(tecleado, uso, descripcion, unidad, cantidad);
    } else {
        const int fila = grid->ActiveRow();
        const QString texto = grid->Celda_Texto(columna, fila);
        // A cell "A100: Tornillo" gives "A100". Without a colon indexOf returns -1 and left(-1)
        // keeps the whole text, which is how a heading reaches the test below as "Producto".
        codigo = texto.left(texto.indexOf(QLatin1Char(':'))).trimmed();
    }
    // A failed lookup also ends here: Busca_Producto has shown its own error by then, and the
    // notice follows it.
    if (codigo.isEmpty() || codigo == QLatin1String("Producto")) {
        Muestra_Aviso(aviso);
        return;
    }
    Abre_Consulta_Producto(codigo);
}

QString Aviso_Sin_Producto()
{
    return QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar");
}

QAction* Agrega_Boton_Producto(QToolBar* barra)
{
    // The bar sits among the fields: the layout gives it all its buttons, never an overflow menu.
    barra->setSizePolicy(QSizePolicy::Minimum, barra->sizePolicy().verticalPolicy());
    QAction* producto = Agrega_Boton(barra, QStringLiteral("Producto"), QStringLiteral("&1"));
    producto->setToolTip(QStringLiteral("Consulta detallada del producto"));
    producto->setIcon(Imagen_Catalogo(QStringLiteral("CUSTOM8")));
    if (QWidget* boton = barra->widgetForAction(producto)) boton->setAccessibleName(QStringLiteral("Producto"));
    return producto;
}
