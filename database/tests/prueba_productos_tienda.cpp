// The store's product maintenance at the server, on the login's own connection: what
// abc_PV_PRODUCTO refuses, the product's values as it keeps them, and what a deleted product takes
// with it or is kept by.
#include "tests/support/PruebaTienda.h"
#include "tests/support/Sesion.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

class ProductosTienda : public PruebaTienda {};

struct Caso {
    const char* sql;
    const char* mensaje;  // nullptr: accepted
};

// The cases run in order on one session and build on each other. The accepted add stores TEL001
// with a 12.5 discount, the accepted change turns that into 99.99 with decimals 0 and 5, and the
// row read at the end must show exactly those values. A refused case that wrote something would
// show up there too.
TEST_F(ProductosTienda, ElProcedimientoRechazaLoQueNoEsUnProductoDeLaTienda)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    ASSERT_TRUE(caja.Conectada());
    // The code and barcode carry spaces, and the code is in lower case, on purpose: the row must
    // come back as TEL001 and 7777, and the blank supplier's code as null.
    const QString agrega = QStringLiteral(
        "SELECT abc_PV_PRODUCTO(p_modo_abc => %1, p_codigo_empresa => '01', p_codigo_producto => ' tel001 ', "
        "p_descripcion_producto => 'Tela: algodón', p_codigo_barras => ' 7777 ', p_cod_producto_proveedor => ' ', "
        "p_decimales_cantidad => %2, p_decimales_precio => %3, p_exento_iva => %4, p_descuento_producto => %5, "
        "p_tipo_producto => %6)");
    // The values are pasted in as SQL text, not bound, so a case can send NULL, a quoted 'NaN' or
    // a fraction such as 1.5. A text value therefore has to bring its own quotes.
    auto sql = [&](int modo, const char* cantidad, const char* precio, const char* exento, const char* descuento,
                   const char* tipo) {
        return agrega.arg(modo).arg(QLatin1String(cantidad), QLatin1String(precio), QLatin1String(exento),
                                    QLatin1String(descuento), QLatin1String(tipo));
    };
    // Order matters here. Mode 3 (change) is refused while TEL001 does not exist and accepted
    // after mode 1 has added it; the second add is then the duplicate. The direct UPDATE also
    // needs that row, since an update that matches nothing would succeed without touching the
    // range constraint.
    const std::pair<QString, const char*> casos[] = {
        {sql(1, "6", "2", "'N'", "0", "'P'"), "Los decimales en cantidad deben ser un número entero entre 0 y 5"},
        {sql(1, "2", "1.5", "'N'", "0", "'P'"), "Los decimales en precio deben ser un número entero entre 0 y 5"},
        {sql(1, "NULL", "2", "'N'", "0", "'P'"), "Debe ingresar los decimales en cantidad"},
        {sql(1, "2", "'NaN'", "'N'", "0", "'P'"), "Los decimales en precio no es un número válido"},
        {sql(1, "2", "2", "'X'", "0", "'P'"), "Exento de I.V.A. debe ser S o N"},
        {sql(1, "2", "2", "'N'", "100.5", "'P'"), "El descuento del producto debe estar entre 0 y 100 %"},
        {sql(1, "2", "2", "'N'", "'NaN'", "'P'"), "El descuento del producto no es un número válido"},
        {sql(1, "2", "2", "'N'", "0", "'X'"), "La naturaleza del producto debe ser P (producto) o S (servicio)"},
        {sql(1, "2", "2", "'N'", "0", "NULL"), "La naturaleza del producto debe ser P (producto) o S (servicio)"},
        {sql(4, "2", "2", "'N'", "0", "'P'"), "Modo de mantenimiento no válido"},
        {sql(3, "2", "2", "'N'", "0", "'P'"), "El producto que desea modificar no existe"},
        {sql(1, "2", "2", "'N'", "'12.5'", "'P'"), nullptr},
        {sql(1, "0", "0", "'S'", "0", "'S'"), "Ya existe un registro con el identificador que desea agregar"},
        {sql(3, "0", "5", "'S'", "99.99", "'S'"), nullptr},
        {QStringLiteral("SELECT abc_PV_PRODUCTO(1, '02', 'X1', 'Otra', NULL, NULL, 0, 2, 'N', 0, 'P')"), "La empresa 02 no existe"},
        {QStringLiteral("SELECT abc_PV_PRODUCTO(1, '01', 'X1', ' ', NULL, NULL, 0, 2, 'N', 0, 'P')"),
         "Debe ingresar la descripción del producto"},
        {QStringLiteral("SELECT abc_PV_PRODUCTO(1, '01', repeat('X', 31), 'Larga', NULL, NULL, 0, 2, 'N', 0, 'P')"),
         "El código del producto no puede tener más de 30 caracteres"},
        {QStringLiteral("SELECT abc_PV_PRODUCTO(2, '01', 'NOEXISTE')"), "El producto que desea eliminar no existe"},
        // The table keeps the same range for the start of day's load.
        {QStringLiteral("UPDATE PV_PRODUCTO SET DECIMALES_CANTIDAD = 6 WHERE CODIGO_PRODUCTO = 'TEL001'"),
         "pv_producto_decimales_cantidad_rango"},
    };
    QString error;
    for (const auto& [texto, mensaje] : casos) {
        // A null message means the statement must succeed. EXPECT lets the remaining cases run
        // after a failure, and the SQL text tells which one failed.
        EXPECT_EQ(caja.Ejecuta(texto, &error), mensaje == nullptr) << texto.toStdString();
        if (mensaje) {
            // Only part of the error has to match, so any text around the message does not matter.
            // The last case is recognised by the name of its constraint.
            EXPECT_TRUE(error.contains(QString::fromUtf8(mensaje))) << error.toStdString();
        }
    }
    // The code and the barcode in their one form, an empty supplier's code as none, the
    // description whole.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT CODIGO_PRODUCTO || '|' || DESCRIPCION_PRODUCTO || '|' || CODIGO_BARRAS || '|' || "
                  "coalesce(COD_PRODUCTO_PROVEEDOR, 'Null') || '|' || EXENTO_IVA || '|' || DESCUENTO_PRODUCTO || '|' || "
                  "DECIMALES_CANTIDAD || '|' || DECIMALES_PRECIO || '|' || TIPO_PRODUCTO FROM PV_PRODUCTO "
                  "WHERE CODIGO_PRODUCTO LIKE 'TEL%'")),
              QStringLiteral("TEL001|Tela: algodón|7777|Null|S|99.99|0|5|S"));
}

TEST_F(ProductosTienda, UnProductoEliminadoSeLlevaSusUnidadesYPreciosSalvoQueOtroLoUse)
{
    Sesion caja(bd->Nombre(), cajero, bd->Clave());
    // Each %1 takes the same product code. The third count looks at both columns of the
    // association, so it finds the product as owner and as the associated one.
    const QString cuenta = QStringLiteral(
        "SELECT (SELECT count(*) FROM PV_PRODUCTO_UM WHERE CODIGO_PRODUCTO = '%1') || '|' || "
        "(SELECT count(*) FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = '%1') || '|' || "
        "(SELECT count(*) FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = '%1' OR PRODUCTO_ASOCIADO = '%1')");
    QString error;
    // The polish goes with the shoes: it is kept while they name it.
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral("SELECT abc_PV_PRODUCTO(2, '01', 'zap005')"), &error));
    // The call sent 'zap005' and the message says ZAP005, so deletion also brings the code to
    // upper case before looking it up.
    EXPECT_TRUE(error.contains(
        QStringLiteral("No se puede eliminar el producto ZAP005: está en uso en la tabla PV_PRODUCTO_ASOCIADO (columna PRODUCTO_ASOCIADO)")))
        << error.toStdString();
    // The shoes are kept while the warehouses hold them, with everything they own.
    EXPECT_EQ(bd->Valor(cuenta.arg(QLatin1String("ZAP001"))), QStringLiteral("1|2|1"));
    EXPECT_FALSE(caja.Ejecuta(QStringLiteral("SELECT abc_PV_PRODUCTO(2, '01', 'ZAP001')"), &error));
    EXPECT_TRUE(error.contains(
        QStringLiteral("No se puede eliminar el producto ZAP001: está en uso en la tabla PV_BODEGA_PRODUCTO (columna CODIGO_PRODUCTO)")))
        << error.toStdString();
    // The same 1|2|1 as before the call: a refused deletion must not have removed the unit, the
    // two prices or the association on its way to the refusal.
    EXPECT_EQ(bd->Valor(cuenta.arg(QLatin1String("ZAP001"))), QStringLiteral("1|2|1"));

    // Without stock they go with their unit, its prices and the polish associated to them.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'ZAP001';"
                               "DELETE FROM PV_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO = 'ZAP001';"));
    // The association to the polish still exists here and does not stop the deletion, because
    // ZAP001 is its owner. ZAP005 was refused from the other side of the same row.
    EXPECT_TRUE(caja.Ejecuta(QStringLiteral("SELECT abc_PV_PRODUCTO(2, '01', 'ZAP001')"), &error)) << error.toStdString();
    EXPECT_EQ(bd->Valor(cuenta.arg(QLatin1String("ZAP001"))), QStringLiteral("0|0|0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO = 'ZAP001'")), QStringLiteral("0"));
}

}  // namespace
