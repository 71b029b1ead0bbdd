/*
 * Lets the user pick a product and returns one code for it: the product's own, its barcode or its
 * supplier's. Carga_Argumentos pops the arguments and builds the condition, which Condicion later
 * reads back from the Tag property. It also sets the flag by which Define_Columnas chooses the
 * returned column, so the arguments must be loaded before the columns are defined.
 */
#include "products/lisPRODUCTO.h"

#include "frame/db/Literales.h"
#include "frame/ui/Sistema.h"
#include "products/FUN_IN_PRODUCTO.h"

lisPRODUCTO::lisPRODUCTO(QWidget* parent) : lisPRODUCTO(QStringLiteral("lisPRODUCTO"), true, parent) {}

lisPRODUCTO::lisPRODUCTO(const QString& nombre, bool descripcion_corta, QWidget* parent)
    : FormaLista(nombre, QStringLiteral("Lista de productos"), parent), descripcion_corta_(descripcion_corta)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el producto"));
}

QString lisPRODUCTO::Utiliza_Empresa() const { return Codigo_Utiliza(); }

// Gives the condition the leading And it needs to be appended to others: "X = 1" becomes "And X =
// 1". An empty text stays empty, which makes Carga_Argumentos use the state filter.
void lisPRODUCTO::Asigna_Condicion(const QString& condicion)
{
    const QString c = condicion.trimmed();
    condicion_programa_ = c.isEmpty() || c.startsWith(QLatin1String("And "), Qt::CaseInsensitive) ? c : QStringLiteral("And ") + c;
}

void lisPRODUCTO::Carga_Argumentos()
{
    // The excluded code is popped first, so the caller pushes it last, after the flag.
    const QString excluido = Texto_Valor(Desapila_Valor());
    Codigo_En_Uso = Desapila_Valor().toBool();
    QString tag = condicion_programa_.isEmpty() ? Filtro_Estado() : QLatin1Char(' ') + condicion_programa_;
    // The product form offers associated products without the product itself.
    if (!excluido.trimmed().isEmpty()) tag += QStringLiteral(" And CODIGO_PRODUCTO <> ") + Convierte_Texto_SQL(excluido);
    setProperty("Tag", tag);
}

QString lisPRODUCTO::Condicion() const { return property("Tag").toString(); }

void lisPRODUCTO::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("RTrim(CODIGO_PRODUCTO)"), QStringLiteral("Código"), 1500, 0, c, 30, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    if (descripcion_corta_)
        Define_Columna(QStringLiteral("DESCRIPCION_CORTA_PRODUCTO"), QStringLiteral("Descripción corta"), 1440, 0, c, 20, 0);
    // Taken before the barcode column is added, because the short description shifts it: the
    // barcode is column 4 with it and 3 without, and the supplier's code is the next one.
    const int barras = static_cast<int>(Columnas_Lista.size()) + 1;
    Define_Columna(QStringLiteral("RTrim(CODIGO_BARRAS)"), QStringLiteral("Código barras"), 1500, 0, c, 30, 0);
    Define_Columna(QStringLiteral("RTrim(COD_PRODUCTO_PROVEEDOR)"), QStringLiteral("Código proveedor"), 1500, 0, c, 30, 0);
    Columnas_Retorno = QStringLiteral("1;");
    if (!Codigo_En_Uso) return;
    const QString utiliza = Utiliza_Empresa().trimmed();
    // Without a parameter row the company is taken to type the supplier's code.
    if (utiliza == QLatin1String("B")) Columnas_Retorno = QString::number(barras) + QLatin1Char(';');
    else if (utiliza != QLatin1String("S")) Columnas_Retorno = QString::number(barras + 1) + QLatin1Char(';');
}
