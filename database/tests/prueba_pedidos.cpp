// The procedures of sales orders: their numbering inside the save, what they refuse (with the
// text the user reads and nothing written), how the database prices the lines and keeps the
// header's totals whoever writes them, and which states let an order change.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The tests share the one database set up for the suite, and GoogleTest runs them in the order
// written, so what one leaves behind is the start of the next.
// ElCorrelativoNumeraDentroDeLaTransaccion needs the counter still at 92, so a test that saves
// orders cannot go before it. UnPedidoReservadoSeFacturaUnaVez needs 99, 50 and 10 units of P1, so
// the tests before it must give back what they reserve. Calls under test go through Ejecuta_SQL
// and Obtiene_Valor; fixture data is written, and stored rows are read back, through bd.
class Pedidos : public PruebaBD {
protected:
    // GoogleTest calls this once for Pedidos and once more for PedidoRechazado, which inherits it,
    // not before each test. Orders 90 to 92 are written through bd already in states F, X and R; a
    // login that tries to insert an order in state F is refused, as Rechazos checks with order 80.
    static void SetUpTestSuite()
    {
        // The base goes first because the next statement already uses bd. In order 92 the line of
        // P1 has RESERVA_ST 1 beside FACTURADO_ST 1: the reserved figure of a line includes what
        // was already invoiced. With 3 ordered that leaves 3 - 1 = 2 to reserve, the number the
        // refusals quote, so changing these quantities changes the expected texts.
        PruebaBD::SetUpTestSuite();
        // Orders 90 (fully invoiced), 91 (annulled) and 92 (partly invoiced: 1 of its 3 P1 went
        // out) stand beside those the tests make; the counter of orders is at 92. The products'
        // type takes three decimals (a third of a box is ordered).
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + Datos_Existencia_Venta_E01() + QStringLiteral(
            "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_CANTIDAD = 3 WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_TIPO_PROD = 'TP';"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) "
            "VALUES ('E01', 'CR', 'Crédito', 30);"
            "INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, ESTADO_PEDIDO, CODIGO_CLIENTE, "
            "CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PORCENTAJE_IVA) VALUES "
            "('E01', 'S1', 90, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'N1', 12), "
            "('E01', 'S1', 91, DATE '2026-03-02', 'X', 1, 'V1', 'GTQ', 'N1', 12), "
            "('E01', 'S1', 92, DATE '2026-03-02', 'R', 1, 'V1', 'GTQ', 'N1', 12);"
            "INSERT INTO FA_PEDIDO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, "
            "CANTIDAD_UM, CANTIDAD_ST, FACTURADO_ST, RESERVA_ST) VALUES ('E01', 'S1', 92, 'P1', 'UN', 1, 3, 3, 1, 1), "
            "('E01', 'S1', 90, 'P1', 'UN', 1, 1, 1, 1, 1);"
            "INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR, ULTIMO_NUMERO) "
            "VALUES ('E01', 'S1', 'P', 92);"
            // Reasons to annul an order: CLI (active) and VIE (inactive) of class SOLVT. Warehouse B9
            // belongs to no branch.
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'SOLVT', 'CLI', 'Cliente desiste', 'A'), ('E01', 'SOLVT', 'VIE', 'Viejo', 'I');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E01', 'B9', 'Otra');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E01', 'B9', 'Z', 'Z');"));
    }

    // The reserved stock of a product at each location ("B1/A=3 B0/R=12"), "|", its company total,
    // "|" and whether the locations add up to their warehouses and these to the product.
    static QString Reservado(const char* producto)
    {
        // concat_ws leaves out NULL pieces: with nothing reserved string_agg has no rows and gives
        // NULL, so the text is just "0|t". The last piece compares reserved and available stock of
        // each warehouse with its locations, and of the product with its warehouses; min() only
        // brings the product's single row into the aggregate. With 5 at B1/A and 12 at B0/R the
        // result is "B0/R=12 B1/A=5|17|t"; an f at the end means one level moved without the
        // others.
        return bd->Valor(QStringLiteral(
                             "SELECT concat_ws('|', (SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '=' || "
                             "RESERVA_UP::float8, ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA) FROM IN_UBICACION_PRODUCTO "
                             "WHERE CODIGO_PRODUCTO = '%1' AND RESERVA_UP <> 0), (SELECT RESERVA_PRODUCTO::float8 FROM "
                             "IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = '%1'), (SELECT bool_and(b.RESERVA_BP = (SELECT "
                             "coalesce(sum(u.RESERVA_UP), 0) FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_BODEGA = b.CODIGO_BODEGA "
                             "AND u.CODIGO_PRODUCTO = b.CODIGO_PRODUCTO) AND b.DISPONIBLE_BP = (SELECT coalesce(sum(u.DISPONIBLE_UP), 0) "
                             "FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_BODEGA = b.CODIGO_BODEGA AND u.CODIGO_PRODUCTO = "
                             "b.CODIGO_PRODUCTO)) AND (SELECT sum(RESERVA_BP) = min(e.RESERVA_PRODUCTO) AND sum(DISPONIBLE_BP) = "
                             "min(e.DISPONIBLE_PRODUCTO) FROM IN_BODEGA_PRODUCTO x, IN_PRODUCTO_EXISTENCIA e WHERE x.CODIGO_PRODUCTO = "
                             "'%1' AND e.CODIGO_PRODUCTO = '%1') FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_PRODUCTO = '%1'))")
                             .arg(QLatin1String(producto)));
    }
};

// The header as the form saves it: mode, number, then "name => value" pieces that replace the
// defaults (VAT 12 %, client discount 5 %, level N1, GTQ, cash term).
QString Encabezado(int modo, const QString& numero, const QString& cambios = {})
{
    // The values are SQL text, so strings bring their own quotes and Null goes bare. QMap holds
    // one value per name, which is what lets a piece of cambios replace a default. It also sorts
    // the names, without effect on the call because the arguments are passed by name.
    QMap<QString, QString> valores{
        {QStringLiteral("p_codigo_sucursal"), QStringLiteral("'S1'")},
        {QStringLiteral("p_fecha_pedido"), QStringLiteral("DATE '2026-03-02'")},
        {QStringLiteral("p_fecha_contabilidad"), QStringLiteral("Null")},
        {QStringLiteral("p_exportacion"), QStringLiteral("'N'")},
        {QStringLiteral("p_porcentaje_iva"), QStringLiteral("12")},
        {QStringLiteral("p_descuento_cliente"), QStringLiteral("5")},
        {QStringLiteral("p_descuento_dispositivo"), QStringLiteral("0")},
        {QStringLiteral("p_descuento_transaccion"), QStringLiteral("5")},
        {QStringLiteral("p_codigo_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_codigo_condicion"), QStringLiteral("'CO'")},
        {QStringLiteral("p_codigo_nivel_precio"), QStringLiteral("'N1'")},
        {QStringLiteral("p_codigo_vendedor"), QStringLiteral("'V1'")},
        {QStringLiteral("p_codigo_moneda"), QStringLiteral("'GTQ'")},
        {QStringLiteral("p_tasa_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_moneda_base"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_dolar"), QStringLiteral("1")},
        {QStringLiteral("p_monto_efectivo"), QStringLiteral("0")},
    };
    // Pieces are separated by ';', so a value cannot contain one; section() cuts at the first "=>"
    // and keeps the rest whole. "p_codigo_condicion => 'CR'; p_monto_efectivo => 10" overwrites
    // two of the seventeen defaults and leaves fifteen. A misspelt name replaces nothing: it goes
    // out as one more argument, and PostgreSQL then finds no matching function.
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        valores.insert(c.section(QStringLiteral("=>"), 0, 0).trimmed(), c.section(QStringLiteral("=>"), 1).trimmed());
    // Mode, company and number stay outside the map, so naming one of them in cambios would send
    // it twice, which PostgreSQL refuses. Mode 1 adds, 3 modifies and 2 deletes.
    QStringList partes{QStringLiteral("p_modo_abc => %1").arg(modo), QStringLiteral("p_codigo_empresa => 'E01'"),
                       QStringLiteral("p_numero_pedido => ") + numero};
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) partes << i.key() + QStringLiteral(" => ") + i.value();
    return QStringLiteral("abc_FA_PEDIDO_ENC(") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// For whole numbers. The text overload is called directly when a test sends Null, to have the
// number drawn by the database, or a bad number such as 5.5.
QString Encabezado(int modo, int numero, const QString& cambios = {}) { return Encabezado(modo, QString::number(numero), cambios); }

// A line as the form sends it (the header's values it repeats are those of Encabezado).
QString Linea(int numero, const char* producto, const char* um, const char* cantidad, const char* corr = "Null")
{
    // With corr Null a line is added; with the sequence of a stored line that line is changed, and
    // quantity 0 takes it out. The first arg() fills %1 and the second fills %2 to %5 in a single
    // pass, so a percent sign inside one of those values is not read as a placeholder. The pieces
    // are SQL literals with their quotes, as in Linea(92, "'P1'", "'UN'", "4", "1").
    return QStringLiteral("abc_FA_PEDIDO_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => %1, "
                          "p_codigo_cliente => 1, p_codigo_moneda => 'GTQ', p_fecha_pedido => DATE '2026-03-02', "
                          "p_exportacion => 'N', p_codigo_nivel => 'N1', p_descuento_tran => 5, p_codigo_producto => %2, "
                          "p_codigo_um => %3, p_cantidad_um => %4, p_corr_ingreso => %5)")
        .arg(numero)
        .arg(QLatin1String(producto), QLatin1String(um), QLatin1String(cantidad), QLatin1String(corr));
}

// A reservation of order n as the reservation tab saves it; "p_um_linea" is the unit of the line
// it serves.
QString Reserva(int numero, const char* bodega, const char* ubica, const char* um, const char* cantidad, const char* um_linea,
                const char* producto = "'P1'")
{
    // The unit reserved and the unit of the line may differ: 12 UN can serve a line of 1 CJ, a box
    // being 12 units. Warehouse, location, product, unit and line unit together identify a
    // reservation, so the same five again replace it, and quantity 0 deletes it. The call returns
    // what the line still lacks in stock units: 3 reserved of 5 gives "2.00000".
    return QStringLiteral("FA_Graba_Reserva(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => %1, "
                          "p_codigo_bodega => %2, p_codigo_ubica => %3, p_codigo_producto => %4, p_codigo_um => %5, "
                          "p_reserva_um => %6, p_um_linea => %7)")
        .arg(numero)
        .arg(QLatin1String(bodega), QLatin1String(ubica), QLatin1String(producto), QLatin1String(um), QLatin1String(cantidad),
             QLatin1String(um_linea));
}

// A payment row of an order: kind (CHEQUE, TC, OTROS), mode, order and the rest of the
// procedure's arguments in their order.
QString Pago(const QString& clase, int modo, int numero, const char* resto)
{
    // The mode decides what resto holds. For 1 it is the new row; for 2 just the key of the row to
    // delete; for 3 the new values and, for cheques and cards, the key the row was read with at
    // the end. Pago(cheque, 3, n, "'BI', 'A', 3, DATE '2026-03-05', 5, 'BI', 'A', 2") turns cheque
    // 2 into cheque 3.
    return QStringLiteral("abc_FA_PEDIDO_%1(%2, 'E01', 'S1', %3, %4)").arg(clase).arg(modo).arg(numero).arg(QLatin1String(resto));
}

// With the factura left at Null the database numbers the invoice, which suits series A. A series
// whose numbers are typed refuses Null and needs the third argument. The call returns the invoice
// number, which the tests then look for in the stored rows.
QString Facturacion(int numero, const char* serie = "'A'", const char* factura = "Null")
{
    return QStringLiteral("FA_Pedido_A_Factura(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => %1, "
                          "p_codigo_serie => %2, p_numero_factura => %3)")
        .arg(numero)
        .arg(QLatin1String(serie), QLatin1String(factura));
}

// Both texts are SQL literals with their own quotes, and Null goes without them. The observation
// is read as UTF-8 so that accented letters arrive intact, while the reason is a plain code.
QString Anulacion(int numero, const char* motivo, const char* observacion = "Null")
{
    return QStringLiteral("FA_Anula_Pedido(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => %1, "
                          "p_valor_motivo => %2, p_obs_cancelacion => %3)")
        .arg(numero)
        .arg(QLatin1String(motivo), QString::fromUtf8(observacion));
}

// Drawing moves the counter within the caller's transaction. Called on its own it commits at once
// and uses up the number even if no order follows; between BEGIN and ROLLBACK the number comes
// back.
QString Correlativo(const char* tipo = "'P'")
{
    return QStringLiteral("FA_Correlativo(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_tipo_corr => %1, "
                          "p_resultado => 'S')")
        .arg(QLatin1String(tipo));
}

// The value the procedure returns is dropped; tests that need it use Obtiene_Valor instead. On
// false the text of the refusal waits in dialogos until Mensajes collects it.
bool Ejecuta(const QString& llamada) { return Ejecuta_SQL(QStringLiteral("SELECT ") + llamada); }

// Collecting the texts also empties the list, so a test reads them after each refusal it expects.
// Two refusals without a reading between them would come back as one text joined by '|' and match
// neither expected message.
QString Mensajes(DialogosGuionados& dialogos) { return dialogos.Toma_Textos().join(QLatin1Char('|')); }

// GoogleTest builds these cases while it registers the tests, before SetUpTestSuite has run, so
// the function may only compose text and must not query bd. The cases rest on the fixture: 90, 91
// and 92 are the closed, annulled and partly invoiced orders, 77 does not exist and 93 is the
// first number the counter has not given.
std::vector<Rechazo> Rechazos()
{
    // The SELECT put in front explains the entries that begin with "1; ": "SELECT 1; UPDATE ..."
    // is two valid statements, so plain writes fit the same table as procedure calls. Messages are
    // decoded as UTF-8 because they carry accents and are compared with what the user would read.
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    // An entry may break more than one rule, and the message expected tells which one the database
    // checks first: the headers sent with number 5, which the counter did not give in this
    // database, are still answered about their date, client or seller. The case of 1 CJ for order
    // 92 shows that the limit is compared in stock units: a box is 12 units and 2 are left. A new
    // entry has to be refused, since the cases share one database and none may change it for the
    // rest.
    return {
        r(Encabezado(0, 5), "Modo de mantenimiento no válido: 0"),
        r(Encabezado(1, 5, QStringLiteral("p_fecha_pedido => Null")), "Debe ingresar la fecha del pedido"),
        r(Encabezado(1, 5, QStringLiteral("p_exportacion => 'X'")), "El destino del pedido debe ser N (nacional) o S (exportación)"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_cliente => 9")), "El cliente 9 no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_vendedor => 'VX'")), "El vendedor VX no existe"),
        r(Encabezado(1, 5, QStringLiteral("p_descuento_cliente => 'NaN'")), "El descuento del cliente no es un número válido"),
        // Only the counter numbers orders: a number it has not given, or one already stored.
        r(Encabezado(1, 93), "El número de pedido 93 no ha sido asignado por el correlativo de la sucursal S1"),
        r(Encabezado(1, 92), "El pedido 92 ya existe en la sucursal S1"),
        r(Encabezado(1, 5, QStringLiteral("p_codigo_sucursal => 'S9'")), "La sucursal S9 no existe"),
        r(Encabezado(3, 77), "El pedido 77 que desea modificar no existe"),
        r(Encabezado(2, 77), "El pedido 77 que desea eliminar no existe"),
        r(Encabezado(3, QStringLiteral("Null")), "Debe indicar el número del pedido"),
        r(Encabezado(3, QStringLiteral("5.5")), "El número del pedido debe ser un número entero entre 1 y 9999999999"),
        r(Encabezado(3, 90), "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(3, 91), "El pedido 91 está anulado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(2, 92), "El pedido 92 está parcialmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Correlativo("'Z'"), "El tipo de correlativo debe ser P (pedido), D (devolución) o C (cotización)"),
        r(Correlativo("Null"), "El tipo de correlativo debe ser P (pedido), D (devolución) o C (cotización)"),

        r(Linea(77, "'P1'", "'UN'", "1"), "El pedido 77 que desea modificar no existe"),
        r(Linea(90, "'P1'", "'UN'", "1"), "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Linea(91, "'P1'", "'UN'", "1"), "El pedido 91 está anulado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Linea(92, "'PZ'", "'UN'", "1"), "El producto PZ no existe"),
        r(Linea(92, "'P1'", "'KG'", "1"), "El producto P1 no tiene la unidad de medida KG"),
        r(Linea(92, "'PI'", "'UN'", "1"), "El producto PI está inactivo"),
        r(Linea(92, "'P1'", "'UN'", "-1"), "La cantidad del producto P1 no puede ser negativa"),
        r(Linea(92, "'P1'", "'UN'", "Null"), "Debe ingresar la cantidad del producto P1"),
        // The transaction's percentage repeated with a line is not read, but a bad one is refused.
        r(Linea(92, "'P1'", "'UN'", "1").replace(QStringLiteral("p_descuento_tran => 5"), QStringLiteral("p_descuento_tran => -5")),
          "El descuento aplicado en la transacción debe estar entre 0 y 100"),
        // What was invoiced of a line stays on it.
        r(Linea(92, "'P1'", "'UN'", "0.5", "1"),
          "La cantidad del producto P1 en UN no puede ser menor a la ya facturada (1.00000 en unidades de existencia)"),
        r(Linea(92, "'P1'", "'UN'", "0", "1"),
          "La cantidad del producto P1 en UN no puede ser menor a la ya facturada (1.00000 en unidades de existencia)"),

        // A login changes neither the state nor a closed order by a plain statement.
        r(QStringLiteral("1; UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'F' WHERE NUMERO_PEDIDO = 92"),
          "Solo la facturación y la anulación cambian el estado del pedido 92"),
        r(QStringLiteral("1; UPDATE FA_PEDIDO_ENC SET CORR_RESERVA = 2 WHERE NUMERO_PEDIDO = 92"),
          "Solo la facturación y la anulación cambian el estado del pedido 92"),
        r(QStringLiteral("1; INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, "
                         "ESTADO_PEDIDO, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ('E01', 'S1', 80, "
                         "DATE '2026-03-02', 'F', 1, 'V1', 'GTQ')"),
          "Solo la facturación y la anulación cambian el estado del pedido 80"),
        r(QStringLiteral("1; UPDATE FA_PEDIDO_ENC SET MONTO_EFECTIVO = 1 WHERE NUMERO_PEDIDO = 90"),
          "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; DELETE FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = 92"),
          "El pedido 92 está parcialmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; DELETE FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = 92"),
          "El producto P1 en UN del pedido 92 ya fue facturado en parte, no se puede eliminar"),
        r(QStringLiteral("1; INSERT INTO FA_PEDIDO_OBS VALUES ('E01', 'S1', 91, 'Nota')"),
          "El pedido 91 está anulado, IMPOSIBLE EFECTUAR LA OPERACION"),

        r(Reserva(90, "'B1'", "'A'", "'UN'", "1", "'UN'"), "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Reserva(92, "'B1'", "'A'", "'KG'", "1", "'UN'"), "La unidad de medida que ha definido no existe"),
        r(Reserva(92, "'B1'", "'A'", "'UN'", "1", "'CJ'"), "El pedido 92 no tiene el producto P1 en la unidad de medida CJ"),
        r(Reserva(92, "'B9'", "'Z'", "'UN'", "1", "'UN'"), "La bodega B9 no es una bodega activa de la sucursal S1"),
        r(Reserva(92, "'B1'", "'R'", "'UN'", "1", "'UN'"), "La ubicación R no existe en la bodega B1"),
        r(Reserva(92, "'B1'", "'A'", "'UN'", "-1", "'UN'"), "La cantidad a reservar debe estar entre 0 y 9999999999.99999"),
        r(Reserva(92, "'B1'", "'A'", "'UN'", "Null", "'UN'"), "Debe ingresar la cantidad a reservar"),
        // Line 92 has 3, of which 1 was invoiced: 2 are left to reserve.
        r(Reserva(92, "'B1'", "'A'", "'UN'", "3", "'UN'"),
          "La reserva del producto P1 en UN no puede pasar de la cantidad pedida: pendiente de reserva 2 en unidades de existencia"),
        r(Reserva(92, "'B1'", "'B'", "'CJ'", "1", "'UN'"),
          "La reserva del producto P1 en UN no puede pasar de la cantidad pedida: pendiente de reserva 2 en unidades de existencia"),
        r(QStringLiteral("FA_Elimina_Reserva(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_pedido => 92, "
                         "p_codigo_bodega => 'B1', p_codigo_ubica => 'A', p_codigo_producto => 'P1', p_codigo_um => 'UN')"),
          "La reserva que desea eliminar no existe"),
        // Stock is reserved by the database only, never by a login's own hand.
        r(QStringLiteral("in_reserva_existencia('[{\"empresa\": \"E01\", \"bodega\": \"B1\", \"ubica\": \"A\", "
                         "\"producto\": \"P1\", \"st\": 1}]')"),
          "Usted no posee acceso para afectar la existencia directamente"),
        r(QStringLiteral("1; UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X' WHERE NUMERO_PEDIDO = 92"),
          "Solo la facturación y la anulación cambian el estado del pedido 92"),
        r(Anulacion(77, "'CLI'"), "El pedido 77 que desea anular no existe"),
        r(Anulacion(91, "'CLI'"), "El pedido 91 está anulado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Anulacion(92, "'CLI'"), "El pedido 92 está parcialmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Anulacion(90, "'CLI'"), "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),

        r(Pago(QStringLiteral("CHEQUE"), 1, 90, "'BI', 'A', 1, DATE '2026-03-02', 10"),
          "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Pago(QStringLiteral("CHEQUE"), 1, 92, "'BX', 'A', 1, DATE '2026-03-02', 10"), "El banco BX no existe"),
        r(Pago(QStringLiteral("CHEQUE"), 1, 92, "'BI', 'A', 1, Null, 10"), "Debe ingresar la fecha del cheque"),
        r(Pago(QStringLiteral("CHEQUE"), 1, 92, "'BI', 'A', 1.5, DATE '2026-03-02', 10"),
          "El número del cheque debe ser un número entero entre 0 y 2147483647"),
        r(Pago(QStringLiteral("CHEQUE"), 1, 92, "'BI', 'A', 1, DATE '2026-03-02', -1"),
          "El monto del cheque debe estar entre 0 y 9,999,999,999.99"),
        r(Pago(QStringLiteral("CHEQUE"), 3, 92, "'BI', 'A', 1, DATE '2026-03-02', 10, 'BI', 'A', 9"),
          "El cheque que desea modificar no existe"),
        r(Pago(QStringLiteral("CHEQUE"), 2, 92, "'BI', 'A', 9"), "El cheque que desea eliminar no existe"),
        r(Pago(QStringLiteral("TC"), 1, 92, "'41111111ABCD1234'"), "El número de la tarjeta no es válido"),
        r(Pago(QStringLiteral("TC"), 1, 92, "'4111111111111234', '13/27', Null, Null, 5"),
          "El vencimiento de la tarjeta debe ser el mes y el año (MM/AA)"),
        r(Pago(QStringLiteral("TC"), 1, 92, "'4111111111111234', '12/27', 'ZZ', Null, 5"), "El emisor ZZ no existe"),
        r(Pago(QStringLiteral("OTROS"), 1, 92, "'VA', 2, 'V-1', Null, Null, Null, 5"), "El siguiente pago de tipo VA es el 1"),
        r(Pago(QStringLiteral("OTROS"), 1, 92, "'VA', 1, ' ', Null, Null, Null, 5"), "No puede dejar de ingresar valor en: VALE"),
        r(Pago(QStringLiteral("OTROS"), 1, 92, "'VA', 1, 'V-1', 'X', Null, Null, 5"), "El tipo de pago VA solo registra 1 datos"),
        r(Pago(QStringLiteral("OTROS"), 1, 92, "'ZZ', 1, 'V-1', Null, Null, Null, 5"), "El tipo de pago ZZ no existe"),
        r(Pago(QStringLiteral("OTROS"), 2, 92, "'VA', 1"), "El pago 1 de tipo VA que desea eliminar no existe"),

        r(Facturacion(90), "El pedido 90 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Facturacion(91), "El pedido 91 está anulado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Facturacion(77), "El pedido 77 que desea facturar no existe"),
        r(Facturacion(92, "' '"),
          "Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."),
        r(Facturacion(92, "'Z'"), "La serie Z no existe en la sucursal S1"),
    };
}

// A suite apart from Pedidos, so its cases meet the fixture's own orders and a counter at 92, and
// not the orders the other tests save.
class PedidoRechazado : public Pedidos, public ::testing::WithParamInterface<Rechazo> {};

// Comprueba_Rechazo gets the database as well as the dialogs because a case has two halves: the
// exact text shown, and nothing written.
TEST_P(PedidoRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// Each element of Rechazos becomes a test of its own, told apart by its index, so one failing
// entry does not hide those after it.
INSTANTIATE_TEST_SUITE_P(Procedimientos, PedidoRechazado, ::testing::ValuesIn(Rechazos()));

QString Lineas(int numero)
{
    // The fields are sequence, product, unit, quantity, stock quantity, unit price, product
    // discount per unit, net price and final price with VAT, followed by the six amounts the
    // header adds up. The cast to float8 drops trailing zeros ("3"), while the amounts keep their
    // two decimals ("300.00"). Rows are picked by order number alone, so the text holds while that
    // number belongs to one branch.
    return QStringLiteral("SELECT string_agg(concat_ws(':', CORR_INGRESO, CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_UM::float8, "
                          "CANTIDAD_ST::float8, PRECIO_UM::float8, DESCUENTO_PRODUCTO::float8, PRECIO_UM_NETO::float8, "
                          "PRECIO_UM_IVA::float8, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, "
                          "VALOR_TOTAL), ' ' ORDER BY CORR_INGRESO) FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1")
        .arg(numero);
}

// The header's totals and payment sums, and whether the totals equal the sums of the lines.
QString Totales(int numero)
{
    // The closing t or f compares the six stored totals with the sums of the lines as one row.
    // coalesce turns the sum over no lines into 0, so an order without lines can still compare
    // equal instead of giving NULL.
    return QStringLiteral(
               "SELECT concat_ws(':', e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, "
               "e.MONTO_TOTAL, "
               "(e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL) = "
               "(SELECT coalesce(sum(VALOR_BRUTO), 0), coalesce(sum(VALOR_DESCUENTO_P), 0), coalesce(sum(VALOR_DESCUENTO_C), 0), "
               "coalesce(sum(VALOR_NETO), 0), coalesce(sum(VALOR_IVA), 0), coalesce(sum(VALOR_TOTAL), 0) FROM FA_PEDIDO_DET d "
               "WHERE d.NUMERO_PEDIDO = e.NUMERO_PEDIDO)) FROM FA_PEDIDO_ENC e WHERE NUMERO_PEDIDO = %1")
        .arg(numero);
}

// A new order as the form saves it: in one transaction the number, the header, then its lines.
int Guarda_Pedido(const QStringList& lineas, const QString& cambios = {})
{
    // BEGIN goes out alone because the number has to come back before the rest of the SQL can be
    // written with it. The transaction stays open across the calls, which works because they share
    // a connection.
    if (!Ejecuta_SQL(QStringLiteral("BEGIN;"))) return 0;
    // The counter moves inside the open transaction, so the rollback further down also returns
    // this number.
    const int numero = Obtiene_Valor(QStringLiteral("SELECT ") + Correlativo()).toInt();
    // The header comes before its lines: a line sent for an order that does not exist is refused.
    QString sql = QStringLiteral("SELECT ") + Encabezado(1, numero, cambios) + QStringLiteral(";");
    for (const QString& l : lineas) {
        const QStringList p = l.split(QLatin1Char(' '));
        // The byte arrays made by toLatin1() are temporaries that live until the end of this
        // statement. Linea copies their text into its result within that time, so the pointers
        // must not be kept in variables for later use.
        sql += QStringLiteral("SELECT ") + Linea(numero, p[0].toLatin1().constData(), p[1].toLatin1().constData(),
                                                 p[2].toLatin1().constData()) + QStringLiteral(";");
    }
    // Header, lines and COMMIT travel as one text. An error in any of them stops the rest, so the
    // COMMIT is not reached and the order is not stored in part.
    if (!Ejecuta_SQL(sql + QStringLiteral("COMMIT;"))) {
        // After an error PostgreSQL refuses further statements until the transaction is closed.
        // Without this the next call on the connection would fail for a reason unrelated to what
        // it tests.
        Ejecuta_SQL(QStringLiteral("ROLLBACK;"));
        return 0;
    }
    return numero;
}

// Numbers come from the counter in the save's transaction: an undone save gives its number back,
// and a number stored by other means is never given again.
TEST_F(Pedidos, ElCorrelativoNumeraDentroDeLaTransaccion)
{
    // Draws 93 in a transaction that stores no order; the undo that follows must put the counter
    // back to 92.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("BEGIN; SELECT ") + Correlativo() + QStringLiteral(";")));
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("ROLLBACK;")));
    // Outside a transaction, so this draw is kept. Had the undone one left a trace the result
    // would be 94. The counter is set back to 92 afterwards so that the save below gets 93 as
    // well.
    const QString siguiente = Obtiene_Valor(QStringLiteral("SELECT ") + Correlativo());
    EXPECT_EQ(siguiente, QStringLiteral("93"));
    // The number just drawn (without a header written) is given again after the undo.
    bd->Ejecuta(QStringLiteral("UPDATE FA_CORRELATIVO_DOCUMENTO SET ULTIMO_NUMERO = 92 WHERE TIPO_CORR = 'P'"));

    const int numero = Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")});
    // If the save was refused the number is 0, and the refusal's text is printed with the failure.
    EXPECT_EQ(numero, 93) << Mensajes(dialogos).toStdString();
    // A header refused undoes the save: the number it drew is drawn again.
    EXPECT_EQ(Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")}, QStringLiteral("p_codigo_vendedor => 'VX'")), 0);
    // The seller is checked after the number was drawn, so this is a refusal in the middle of the
    // save. Reading the message also clears it for the checks that follow.
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("El vendedor VX no existe"));
    // The refused save had drawn 94; the counter back at 93 shows that the undo covered it.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_NUMERO FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'P'")),
              QStringLiteral("93"));
    // Order 120 is stored without asking the counter, which remains at 93.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, "
                               "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ('E01', 'S1', 120, DATE '2026-03-02', 1, 'V1', 'GTQ')"));
    // The procedure looks beyond its own counter: 94 would be free, but the highest order stored
    // is 120, so 121 comes next and a later draw cannot run into 120.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Correlativo()), QStringLiteral("121"));
    // Each kind counts apart; a header sent without a number draws its own.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Correlativo("'d'")), QStringLiteral("1"));
    // With Null the header draws the number itself and returns it: 121 was used up by the draw
    // above, so this order is 122.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Encabezado(1, QStringLiteral("Null"))), QStringLiteral("122"));
    // Order 122 was sent without state, reservation counter or creation data. It starts as P with
    // CORR_RESERVA 1, and the user and date are filled in by the database.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_PEDIDO, CORR_RESERVA, USUARIO_CREACION = '%1', "
                                       "FECHA_CREACION::date = CURRENT_DATE) FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = 122")
                            .arg(bd->Usuario())),
              QStringLiteral("P:1:t:t"));
}

// Users saving orders of one branch at once get numbers that neither repeat nor leave gaps.
TEST_F(Pedidos, PedidosALaVezDesdeVariasConexionesNoRepitenNumero)
{
    // The counter is read and not assumed, since earlier tests move it. It has to be no lower than
    // the highest order stored, or the numbers would not begin at antes + 1.
    const int antes = bd->Valor(QStringLiteral("SELECT ULTIMO_NUMERO FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'P'")).toInt();
    constexpr int usuarios = 4, cada_uno = 5;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    // One connection per user, opened before the threads start: transactions can only compete for
    // the counter when they run in separate sessions.
    for (int i = 0; i < usuarios; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<QStringList> numeros(usuarios);
    std::vector<std::thread> hilos;
    for (int i = 0; i < usuarios; ++i) {
        // i is copied because the loop variable changes while the thread runs; the rest is taken
        // by reference and stays alive until the join. Each thread uses only its own session and
        // its own element, so no lock is needed.
        hilos.emplace_back([&, i] {
            for (int n = 0; n < cada_uno; ++n) {
                QString valor;
                // The header draws its number inside BEGIN and COMMIT, so two sessions meet at the
                // counter while one of them still has its draw uncommitted, which is the case
                // under test.
                const QString sql = QStringLiteral("BEGIN; SELECT ") + Encabezado(1, QStringLiteral("Null"))
                                    + QStringLiteral("; COMMIT; SELECT max(NUMERO_PEDIDO) FROM FA_PEDIDO_ENC "
                                                     "WHERE USUARIO_CREACION = session_user AND NUMERO_PEDIDO > %1").arg(antes);
                QString error;
                // ADD_FAILURE marks the test as failed and lets the thread go on with its
                // remaining orders; an ASSERT inside the lambda would only leave the lambda.
                if (sesiones[i]->Ejecuta(sql, &error, &valor)) numeros[i] << valor;
                else ADD_FAILURE() << error.toStdString();
            }
        });
    }
    // The count is valid only once the threads have ended; a std::thread destroyed without join
    // would also end the whole program.
    for (auto& h : hilos) h.join();
    // Equal count and distinct count rule out repeats, and the two ends rule out gaps. Four users
    // with five orders each, starting from 122, must give "20:20:123:142".
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', count(*), count(DISTINCT NUMERO_PEDIDO), min(NUMERO_PEDIDO), "
                                       "max(NUMERO_PEDIDO)) FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO > %1")
                            .arg(antes)),
              QStringLiteral("%1:%1:%2:%3").arg(usuarios * cada_uno).arg(antes + 1).arg(antes + usuarios * cada_uno));
}

// Lines are priced as an invoice's; the header adds them up, whoever writes them.
TEST_F(Pedidos, LosTotalesSonLosDeLasLineas)
{
    // The first line is sent in lower case and must be stored as P1 and UN. The third asks for a
    // fraction of a box with three decimals, the most the product type of the fixture allows.
    const int n = Guarda_Pedido({QStringLiteral("'p1' 'un' 3"), QStringLiteral("'PX' 'UN' 2"), QStringLiteral("'P1' 'CJ' 0.333")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Lineas(n)),
              QStringLiteral("1:P1:UN:3:3:100:10:90:95.76:300.00:30.00:13.50:256.50:30.78:287.28 "
                             "2:PX:UN:2:2:50:0:50:47.5:100.00:0.00:5.00:95.00:0.00:95.00 "
                             "3:P1:CJ:0.333:3.996:1100:10:990:1053.36:366.30:36.63:16.48:313.19:37.58:350.77"));
    // These are sums of rounded lines, for example 13.50 + 5.00 + 16.48 = 34.98 for the client's
    // discount, and not a discount worked out again on the whole order.
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("766.30:66.63:34.98:664.69:68.36:733.05:t"));

    // A line sent again with its sequence takes the new quantity; 0 takes it out.
    ASSERT_TRUE(Ejecuta(Linea(n, "'P1'", "'UN'", "4", "1")));
    ASSERT_TRUE(Ejecuta(Linea(n, "'PX'", "'UN'", "0", "2")));
    // Sequence 2 is gone and 3 keeps its number: removing a line does not renumber the others, so
    // a sequence the form has read goes on naming the same line.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CORR_INGRESO || ':' || CANTIDAD_UM::float8, ' ' ORDER BY CORR_INGRESO) "
                                       "FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1").arg(n)),
              QStringLiteral("1:4 3:0.333"));
    // A change of the header's discount prices every line again.
    ASSERT_TRUE(Ejecuta(Encabezado(3, n, QStringLiteral("p_descuento_cliente => 0; p_descuento_transaccion => 0"))))
        << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("766.30:76.63:0.00:689.67:82.76:772.43:t"));
    // A line deleted by a plain statement, as the form deletes one, leaves the totals right.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1 AND CODIGO_UM = 'CJ'").arg(n)));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("400.00:40.00:0.00:360.00:43.20:403.20:t"));
    // A total written by hand does not stay.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_PEDIDO_ENC SET MONTO_TOTAL = 1 WHERE NUMERO_PEDIDO = %1").arg(n)));
    // The update is accepted, not refused, but the database puts its own figure back: 403.20 and
    // not 1.
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("400.00:40.00:0.00:360.00:43.20:403.20:t"));
}

// A pending order is changed and deleted with all its rows; a partly invoiced one is changed
// but not deleted, and its reserved and invoiced quantities are the database's.
TEST_F(Pedidos, ElEstadoDecideQueSePuedeCambiar)
{
    // Order n is pending and has no reservations or payments, so the deletion below meets nothing
    // but its own rows.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 2")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    // These rows in two side tables show that deleting the order reaches beyond its lines.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_PEDIDO_NIT VALUES ('E01', 'S1', %1, '123-4', 'Compras SA', 'Zona 1');"
                                           "INSERT INTO FA_PEDIDO_OBS VALUES ('E01', 'S1', %1, '<p>Urgente</p>');").arg(n)));
    // A modification sends the whole header again and not just what changed, so the defaults of
    // Encabezado are rewritten along with the two new values.
    ASSERT_TRUE(Ejecuta(Encabezado(3, n, QStringLiteral("p_codigo_condicion => 'CR'; p_monto_efectivo => 10"))));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', rtrim(CODIGO_CONDICION), MONTO_EFECTIVO, ESTADO_PEDIDO) FROM FA_PEDIDO_ENC "
                                       "WHERE NUMERO_PEDIDO = %1").arg(n)),
              QStringLiteral("CR:10.00:P"));
    ASSERT_TRUE(Ejecuta(Encabezado(2, n))) << Mensajes(dialogos).toStdString();
    // Four counts added into one number: 0 is possible only if each table is empty for the order.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1) + "
                                       "(SELECT count(*) FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1) + "
                                       "(SELECT count(*) FROM FA_PEDIDO_NIT WHERE NUMERO_PEDIDO = %1) + "
                                       "(SELECT count(*) FROM FA_PEDIDO_OBS WHERE NUMERO_PEDIDO = %1)").arg(n)),
              QStringLiteral("0"));

    // Order 92, partly invoiced, takes a new line and more of its invoiced one.
    ASSERT_TRUE(Ejecuta(Encabezado(3, 92, QStringLiteral("p_monto_efectivo => 5")))) << Mensajes(dialogos).toStdString();
    // Product PX is new in order 92, so a partly invoiced order still accepts further lines.
    ASSERT_TRUE(Ejecuta(Linea(92, "'PX'", "'UN'", "1"))) << Mensajes(dialogos).toStdString();
    // Sequence 1 is the line of 3 with 1 invoiced. Raising it to 4 is accepted; going below the
    // invoiced unit is what Rechazos shows refused.
    ASSERT_TRUE(Ejecuta(Linea(92, "'P1'", "'UN'", "4", "1"))) << Mensajes(dialogos).toStdString();
    // A login's statement keeps what was invoiced and reserved as the database has it.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_PEDIDO_DET SET FACTURADO_ST = 0, RESERVA_ST = 4 WHERE NUMERO_PEDIDO = 92")));
    // The line of P1 takes the 4 that were sent but keeps 1 invoiced and 1 reserved, although the
    // statement above wrote 0 and 4. That statement succeeds without effect on those two columns,
    // so its success alone would prove nothing and the rows have to be read.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, CANTIDAD_ST::float8, FACTURADO_ST::float8, "
                                       "RESERVA_ST::float8), ' ' ORDER BY CORR_INGRESO) FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = 92")),
              QStringLiteral("P1:4:1:1 PX:1:0:0"));
    // The state stays R after the header and both lines were changed: editing an order does not
    // move it back to pending.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_PEDIDO, MONTO_EFECTIVO) FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = 92")),
              QStringLiteral("R:5.00"));
}

// Stock is reserved per line: the line served is named by its unit, its reserved quantity is
// that of its rows, and the stock of the location, warehouse and product moves from available
// to reserved; a reservation saved again replaces the old one, and its deletion (by the
// procedure, or a plain statement as the order form deletes a line's) gives the goods back.
TEST_F(Pedidos, LaReservaSirveALaLineaYApartaLaExistencia)
{
    // Two lines of the same product in different units, so that a reservation has to say which of
    // them it serves. The box line amounts to 12 stock units.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 5"), QStringLiteral("'P1' 'CJ' 1")}, QStringLiteral("p_codigo_condicion => 'CR'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    // Taken after the save and before the first reservation. Saving an order sets no stock aside,
    // so this is the picture to return to once the reservations are gone.
    const QString antes = bd->Valor(Consulta_Existencia("P1"));
    // n is captured by value; bd needs no capture because it is a static member of the fixture.
    // The results follow the entry order of the lines: UN first, then CJ.
    auto lineas = [n] {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || '=' || RESERVA_ST::float8, ' ' ORDER BY CORR_INGRESO) "
                                        "FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1").arg(n));
    };
    // The location is accepted in lower case. The line has 5 and 3 are now reserved, so 2 remain.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Reserva(n, "'B1'", "'a'", "'UN'", "3", "'UN'")), QStringLiteral("2.00000"));
    // Only the UN line moves, although both lines are of P1.
    EXPECT_EQ(lineas(), QStringLiteral("UN=3 CJ=0"));
    // The three units left what is available at B1/A, 50 to 47, and the company total, 159 to 156.
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=47 B1/B=10|156"));
    // The other side of the same movement: the 3 units now appear as reserved at the location and
    // in the product, and the levels agree.
    EXPECT_EQ(Reservado("P1"), QStringLiteral("B1/A=3|3|t"));
    // The same warehouse, location, unit and line: replaced, not added.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Reserva(n, "'B1'", "'A'", "'UN'", "5", "'UN'")), QStringLiteral("0.00000"));
    // The box line reserves in units from another warehouse of the branch.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Reserva(n, "'B0'", "'R'", "'UN'", "12", "'CJ'")), QStringLiteral("0.00000"));
    // Had the second call for B1/A been added to the first, UN would show 8, more than the line's
    // 5.
    EXPECT_EQ(lineas(), QStringLiteral("UN=5 CJ=12"));
    // 99 - 12 = 87 and 50 - 5 = 45. Together 17 units are set aside, 159 - 17 = 142.
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=87 B1/A=45 B1/B=10|142"));
    EXPECT_EQ(Reservado("P1"), QStringLiteral("B0/R=12 B1/A=5|17|t"));
    // Two rows and not three: the replaced reservation left none. The row from B0 is in UN but
    // names CJ as the line it serves, which is why both units are stored.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CORR_RESERVA, rtrim(CODIGO_BODEGA), CODIGO_UBICA, "
                                       "rtrim(CODIGO_UM), rtrim(UM_LINEA), RESERVA_UM::float8, RESERVA_ST::float8), ' ' "
                                       "ORDER BY CODIGO_BODEGA) FROM FA_PEDIDO_RESERVA WHERE NUMERO_PEDIDO = %1").arg(n)),
              QStringLiteral("1:B0:R:UN:CJ:12:12 1:B1:A:UN:UN:5:5"));
    // Not more than a location has available.
    ASSERT_TRUE(Ejecuta(Linea(n, "'P1'", "'UN'", "20", "1")));
    // The line was raised to 20 first so that it still lacks 15; otherwise the limit of the
    // ordered quantity would refuse the 11 before the stock was looked at. B1/B holds 10, so here
    // the stock decides.
    EXPECT_FALSE(Ejecuta(Reserva(n, "'B1'", "'B'", "'UN'", "11", "'UN'")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("No hay existencia suficiente del producto P1 en la bodega B1, ubicación B para reservar"));
    // A line cannot drop below what is reserved for it.
    EXPECT_FALSE(Ejecuta(Linea(n, "'P1'", "'UN'", "4", "1")));
    // Five units are reserved for the line, so 4 is refused and the reservation must go first. The
    // database does not reduce a reservation by itself to fit a smaller order.
    EXPECT_EQ(Mensajes(dialogos),
              QStringLiteral("La cantidad del producto P1 en UN no puede ser menor a la reservada: elimine primero la reserva"));

    // 0 removes one reservation; the procedure removes another.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'A'", "'UN'", "0", "'UN'")));
    // The UN line is free again and the reservation for the box line is untouched.
    EXPECT_EQ(lineas(), QStringLiteral("UN=0 CJ=12"));
    // The goods were reserved in UN for the CJ line, so the line's unit has to be given too; the
    // reservation's own unit would not tell the two lines apart.
    ASSERT_TRUE(Ejecuta(QStringLiteral("FA_Elimina_Reserva(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                       "p_numero_pedido => %1, p_codigo_bodega => 'B0', p_codigo_ubica => 'R', "
                                       "p_codigo_producto => 'P1', p_codigo_um => 'UN', p_um_linea => 'CJ')").arg(n)));
    EXPECT_EQ(lineas(), QStringLiteral("UN=0 CJ=0"));
    // Both ways of removing a reservation bring the stock back to the exact starting figures.
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), antes);
    EXPECT_EQ(Reservado("P1"), QStringLiteral("0|t"));

    // The order form deletes a line: the product's reservations and the line by plain statements,
    // then FA_Reserva_Producto, in one transaction; the goods come back.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'A'", "'UN'", "2", "'UN'")));
    // Half a box is 6 units, within the 10 at B1/B. With the 2 units of the other line this leaves
    // reservations in two places for the deletion that follows.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'B'", "'CJ'", "0.5", "'CJ'")));
    EXPECT_EQ(lineas(), QStringLiteral("UN=2 CJ=6"));
    // The first DELETE removes the reservations of both lines of P1 and the second removes only
    // the CJ line. FA_Reserva_Producto must run in the same transaction, so that no other session
    // sees the reservations gone and the order's figures not yet settled.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "BEGIN; DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_SUCURSAL = 'S1' AND NUMERO_PEDIDO = %1 "
        "AND CODIGO_PRODUCTO = 'P1'; DELETE FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_SUCURSAL = 'S1' "
        "AND NUMERO_PEDIDO = %1 AND CODIGO_PRODUCTO = 'P1' AND CODIGO_UM = 'CJ'; SELECT FA_Reserva_Producto(p_codigo_empresa => "
        "'E01', p_codigo_sucursal => 'S1', p_numero_pedido => %1, p_codigo_producto => 'P1'); COMMIT;").arg(n)))
        << Mensajes(dialogos).toStdString();
    // The remaining line shows 0: its 2 units went with the reservations of the product, although
    // the line itself was kept.
    EXPECT_EQ(lineas(), QStringLiteral("UN=0"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), antes);
    EXPECT_EQ(Reservado("P1"), QStringLiteral("0|t"));
}

// Annulling a pending order removes all its reservations, gives their goods back and records
// why; it is then final.
TEST_F(Pedidos, AnularUnPedidoLiberaSusReservas)
{
    // Sent on cash terms and reserved in full below, in two warehouses and two units, so the
    // annulment has more than one kind of reservation to undo.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 4"), QStringLiteral("'P1' 'CJ' 1")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    const QString antes = bd->Valor(Consulta_Existencia("P1"));
    // Kept for comparison, since the annulment must restore whatever was reserved before this
    // order and not simply leave zero.
    const QString reservado_antes = Reservado("P1");
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'A'", "'UN'", "4", "'UN'")));
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B0'", "'R'", "'CJ'", "1", "'CJ'")));
    // Makes sure the reservations did move the stock; without it, the later check that the stock
    // is back could pass with nothing ever reserved.
    ASSERT_NE(bd->Valor(Consulta_Existencia("P1")), antes);

    // std::pair decays the literals to const char*, so the three pairs have one type and can form
    // a single list. Null goes without quotes, so it reaches the procedure as a missing reason and
    // not as a text.
    for (const auto& [motivo, mensaje] : {std::pair{"'VIE'", "El motivo de anulación VIE está inactivo"},
                                          std::pair{"'ERR'", "El motivo de anulación ERR no existe"},
                                          std::pair{"Null", "Debe ingresar el código del motivo de anulación"}}) {
        // The order is still pending and reserved in these attempts, so the reason is all that can
        // stop them; the successful annulment below starts from the same order.
        EXPECT_FALSE(Ejecuta(Anulacion(n, motivo)));
        EXPECT_EQ(Mensajes(dialogos), QString::fromUtf8(mensaje));
    }
    // The reason arrives in lower case with spaces around it and must be found as CLI.
    ASSERT_TRUE(Ejecuta(Anulacion(n, "' cli '", "'<p>El cliente ya no lo quiere</p>'"))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_PEDIDO, rtrim(VALOR_MOTIVO), OBS_CANCELACION, "
                                       "USUARIO_CANCELO = '%1', FECHA_CANCELO IS NOT NULL) FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %2")
                            .arg(bd->Usuario())
                            .arg(n)),
              QStringLiteral("X:CLI:<p>El cliente ya no lo quiere</p>:t:t"));
    // No reservation rows are left and the reserved figure of both lines is 0, so the order and
    // its reservations agree.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', (SELECT count(*) FROM FA_PEDIDO_RESERVA WHERE NUMERO_PEDIDO = %1), "
                                       "(SELECT sum(RESERVA_ST)::float8 FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1))").arg(n)),
              QStringLiteral("0:0"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), antes);
    EXPECT_EQ(Reservado("P1"), reservado_antes);
    // A second annulment is refused even with a valid reason, so the goods cannot be given back
    // twice.
    EXPECT_FALSE(Ejecuta(Anulacion(n, "'CLI'")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("El pedido %1 está anulado, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
}

// Cheques, cards and payments of other types are written one row at a time under the key they
// were read with; the header's sums follow them; a card is stored masked; the rows of a type stay
// numbered 1 to n.
TEST_F(Pedidos, LosPagosSeGuardanPorSuLlaveYSeSuman)
{
    // The card test needs an issuer to name. The type DL is in dollars: its rows send the amount
    // in the first data column, leave the amount in the order's currency as Null, and the database
    // converts it.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('E01', 'VI', 'Visa');"
                               "INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, TIPO_COL1, "
                               "TITULO_COL1, TIPO_PAGO_ESPECIAL, CODIGO_MONEDA) VALUES ('E01', 'DL', 'Dólares', 'N', 'Dólares', 'M', 'USD');"));
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    const QString cheque = QStringLiteral("CHEQUE"), tarjeta = QStringLiteral("TC"), otros = QStringLiteral("OTROS");
    // Reads the three sums from the header, to set them against what each call returned for its
    // own kind of payment.
    auto sumas = [n] {
        return bd->Valor(QStringLiteral("SELECT concat_ws(':', MONTO_CHEQUE, MONTO_TC, MONTO_OTROS) FROM FA_PEDIDO_ENC "
                                        "WHERE NUMERO_PEDIDO = %1").arg(n));
    };
    // The bank and the account are sent in lower case. The procedure returns the new sum of the
    // order's cheques, not the amount of the row.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(cheque, 1, n, "'bi', 'a', 1, DATE '2026-03-02', 10.50")),
              QStringLiteral("10.50"));
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(cheque, 1, n, "'BI', 'A', 2, DATE '2026-03-02', 4")),
              QStringLiteral("14.50"));
    // A cheque the order already has is refused, on add and on modify alike.
    EXPECT_FALSE(Ejecuta(Pago(cheque, 1, n, "'BI', 'A', 2, DATE '2026-03-02', 4")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Ya existe un registro con el identificador que desea agregar"));
    // The last three arguments say that cheque 1 was the row read, and the new values would give
    // it number 2, which is taken. Both cheques must stay as they were.
    EXPECT_FALSE(Ejecuta(Pago(cheque, 3, n, "'BI', 'A', 2, DATE '2026-03-02', 4, 'BI', 'A', 1")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Ya existe un registro con el identificador que desea agregar"));
    // Its number edited: the row read as cheque 2 becomes cheque 3, no second row is left.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(cheque, 3, n, "'BI', 'A', 3, DATE '2026-03-05', 5, 'BI', 'A', 2")),
              QStringLiteral("15.50"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_CHEQUE || '=' || MONTO_CHEQUE, ' ' ORDER BY NUMERO_CHEQUE) "
                                       "FROM FA_PEDIDO_CHEQUE WHERE NUMERO_PEDIDO = %1").arg(n)),
              QStringLiteral("1=10.50 3=5.00"));

    // Spaces and hyphens in the typed number are accepted. What is stored keeps the first six and
    // the last four digits, with an asterisk for each digit between.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(tarjeta, 1, n, "'4111 1111-1111 1234', '12/27', 'VI', 55, 20")),
              QStringLiteral("20.00"));
    // The form can only send back the masked number it read, so that is the key of the row, and
    // the masked form is accepted as the number too. An expiry with nothing around the slash
    // counts as empty.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(tarjeta, 3, n, "'411111******1234', '  /  ', Null, Null, 25, "
                                                                            "'411111******1234'")),
              QStringLiteral("25.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', NUMERO_TC, coalesce(VENCIMIENTO_TC, '-'), MONTO_TC) FROM FA_PEDIDO_TC "
                                       "WHERE NUMERO_PEDIDO = %1").arg(n)),
              QStringLiteral("411111******1234:-:25.00"));
    // Whoever writes a card, it is stored masked.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_PEDIDO_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, NUMERO_TC, "
                                           "MONTO_TC) VALUES ('E01', 'S1', %1, '5500000000000004', 1)").arg(n)));
    // This row was written by a plain INSERT with the full number, so the masking does not depend
    // on the procedure being called.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY NUMERO_TC) FROM FA_PEDIDO_TC WHERE NUMERO_PEDIDO = %1")
                            .arg(n)),
              QStringLiteral("411111******1234 550000******0004"));

    // Each row must carry the next number of its type, as the refusals for order 92 show, so the
    // three go in order.
    for (const char* vale : {"'VA', 1, 'V-1', Null, Null, Null, 7", "'VA', 2, 'V-2', Null, Null, Null, 3",
                             "'VA', 3, 'V-3', Null, Null, Null, 1"})
        ASSERT_TRUE(Ejecuta(Pago(otros, 1, n, vale))) << Mensajes(dialogos).toStdString();
    // 7 + 3 + 1 less the 3 of the second voucher is 8. The third voucher takes number 2 so that no
    // gap is left.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(otros, 2, n, "'VA', 2")), QStringLiteral("8.00"));
    // Number 2 now means the voucher that was third: its amount goes from 1 to 2, so 8 becomes 9.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(otros, 3, n, "'VA', 2, 'V-3b', Null, Null, Null, 2")),
              QStringLiteral("9.00"));
    // 100 dollars at 7.5 to the order's quetzal.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Pago(otros, 1, n, "'DL', 1, '100', Null, Null, Null, Null")),
              QStringLiteral("759.00"));
    // The vouchers are numbered 1 and 2 with no gap, and DL counts from 1 on its own. Its 100
    // dollars are stored as 750.00, which added to 9.00 gives the 759.00 returned.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(CODIGO_TIPO_PAGO), SECUENCIA_OTRO, LLAVE1, MONTO_OTRO), "
                                       "' ' ORDER BY CODIGO_TIPO_PAGO, SECUENCIA_OTRO) FROM FA_PEDIDO_OTROS WHERE NUMERO_PEDIDO = %1")
                            .arg(n)),
              QStringLiteral("DL:1:100:750.00 VA:1:V-1:7.00 VA:2:V-3b:2.00"));
    // The cards add up to 26.00: 25 from the procedure and 1 from the plain INSERT, so the header
    // counts rows however they were written.
    EXPECT_EQ(sumas(), QStringLiteral("15.50:26.00:759.00"));

    ASSERT_TRUE(Ejecuta(Pago(cheque, 2, n, "'BI', 'A', 3")));
    ASSERT_TRUE(Ejecuta(Pago(tarjeta, 2, n, "'550000******0004'")));
    // A plain statement removes the payments of two types at once, and the header's sum must still
    // come down to 0.00.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_PEDIDO_OTROS WHERE NUMERO_PEDIDO = %1").arg(n)));
    // What is left is cheque 1 with 10.50 and the card of 25.00.
    EXPECT_EQ(sumas(), QStringLiteral("10.50:25.00:0.00"));
}

// A quantity typed with more decimals than the product's type allows, and a card number of more
// than 19 digits, are refused and change nothing, whoever writes the card; the boundary itself
// (exactly the type's decimals, 19 digits) is taken as typed.
TEST_F(Pedidos, LasCantidadesYLasTarjetasSeRechazanSinRedondearNiCortar)
{
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    // Gives the procedure calls the shape Comprueba_Rechazo expects. The INSERT in the list is
    // written out directly, since a SELECT in front would spoil it.
    auto rechazo = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    const char* tres = "La cantidad del producto P1 admite como máximo 3 decimales";
    const char* tarjeta = "El número de la tarjeta no puede tener más de 19 dígitos";
    // The quantities have four or five decimals where three are allowed, so rounding 1.2555 to
    // 1.256 would be the silent change this forbids. The cards have 20 digits, once plain, once
    // with spaces and once already masked with ten asterisks: separators do not count, asterisks
    // do. The INSERT shows the same limit outside the procedure.
    const std::vector<Rechazo> casos = {
        rechazo(Linea(n, "'P1'", "'UN'", "1.2555"), tres),
        rechazo(Linea(n, "'P1'", "'CJ'", "0.00001"), tres),
        rechazo(Reserva(n, "'B1'", "'A'", "'UN'", "0.1255", "'UN'"), tres),
        rechazo(Pago(QStringLiteral("TC"), 1, n, "'41111111111111111234', '12/27', Null, Null, 5"), tarjeta),
        rechazo(Pago(QStringLiteral("TC"), 1, n, "'4111 1111 1111 1111 1234', '12/27', Null, Null, 5"), tarjeta),
        rechazo(Pago(QStringLiteral("TC"), 1, n, "'411111**********1234', '12/27', Null, Null, 5"), tarjeta),
        {QStringLiteral("INSERT INTO FA_PEDIDO_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, NUMERO_TC, MONTO_TC) "
                        "VALUES ('E01', 'S1', %1, '55000000000000000004', 1)").arg(n),
         QString::fromUtf8(tarjeta)},
    };
    // The trace prints the failing call; without it the cases, which share their messages, could
    // not be told apart in the output.
    for (const Rechazo& c : casos) {
        SCOPED_TRACE(c.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, c);
    }

    // Exactly the type's decimals and 19 digits are taken as sent, whoever writes the card.
    EXPECT_TRUE(Ejecuta(Linea(n, "'P1'", "'UN'", "1.255"))) << Mensajes(dialogos).toStdString();
    // 0.755 of the 1.255 ordered just before, so the quantity of the line does not get in the way
    // and only the number of decimals is under test.
    EXPECT_TRUE(Ejecuta(Reserva(n, "'B1'", "'A'", "'UN'", "0.755", "'UN'"))) << Mensajes(dialogos).toStdString();
    // Both figures come back to the last decimal: neither the line nor the reservation was
    // rounded.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CANTIDAD_UM::float8 || '/' || RESERVA_ST::float8 FROM FA_PEDIDO_DET "
                                       "WHERE NUMERO_PEDIDO = %1 AND CODIGO_UM = 'UN'").arg(n)),
              QStringLiteral("1.255/0.755"));
    EXPECT_TRUE(Ejecuta(Pago(QStringLiteral("TC"), 1, n, "'4111111111111111234', '12/27', Null, Null, 5")))
        << Mensajes(dialogos).toStdString();
    // Nineteen digits typed in groups: the spaces are dropped before the digits are counted.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_PEDIDO_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, NUMERO_TC, "
                                           "MONTO_TC) VALUES ('E01', 'S1', %1, '5500 0000 0000 0000 004', 1);").arg(n)))
        << Mensajes(dialogos).toStdString();
    // Nine asterisks, since 19 - 6 - 4 = 9: the masked number is as long as the one typed.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_TC, ' ' ORDER BY NUMERO_TC) FROM FA_PEDIDO_TC WHERE NUMERO_PEDIDO = %1")
                            .arg(n)),
              QStringLiteral("411111*********1234 550000*********0004"));
    // The order goes with its reservation, so the stock is the other tests' again.
    EXPECT_TRUE(Ejecuta(Encabezado(2, n))) << Mensajes(dialogos).toStdString();
}

// The invoices an order made: number, state, what it did to stock, its lines (unit, quantity,
// price, total) and totals, its copies of the order's rows, and the movements of its goods.
QString Facturas_Del_Pedido(int numero)
{
    // Invoices are separated by spaces, and no field contains one, so a test can take one invoice
    // out with section(). Movements are found by the reference they keep: type FA, then series and
    // number as text. concat_ws drops NULL pieces, so an invoice with no movements has one field
    // less instead of an empty one. The date is compared with today's, because the invoice does
    // not take the order's date.
    return QStringLiteral(
        "SELECT string_agg(concat_ws(':', f.NUMERO_FACTURA, f.ESTADO_FACTURA, f.EXISTENCIA_AFECTADA, f.FECHA_FACTURA = CURRENT_DATE, "
        "(SELECT string_agg(concat_ws('/', rtrim(d.CODIGO_UM), d.CANTIDAD_UM::float8, d.CANTIDAD_ST::float8, d.VALOR_TOTAL), ',' "
        "ORDER BY d.CORR_INGRESO) FROM FA_FACTURA_DET d WHERE d.NUMERO_FACTURA = f.NUMERO_FACTURA AND d.CODIGO_SERIE = f.CODIGO_SERIE), "
        "f.MONTO_TOTAL, f.MONTO_EFECTIVO, f.MONTO_CHEQUE, (SELECT count(*) FROM FA_FACTURA_NIT n WHERE n.NUMERO_FACTURA = f.NUMERO_FACTURA "
        "AND n.CODIGO_SERIE = f.CODIGO_SERIE), (SELECT string_agg(concat_ws('/', rtrim(m.CODIGO_BODEGA), rtrim(m.CODIGO_UBICA), "
        "rtrim(m.CODIGO_UM), m.SALIDA_ST::float8), ',' ORDER BY m.CODIGO_BODEGA, m.CODIGO_UBICA, m.CODIGO_UM) FROM "
        "IN_MOVIMIENTO_REFERENCIA r JOIN IN_MOVIMIENTO_DET m USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, "
        "NUMERO_MOVIMIENTO) WHERE r.TIPO_REFERENCIA = 'FA' AND r.REFERENCIA2 = rtrim(f.CODIGO_SERIE) AND r.REFERENCIA3 = "
        "f.NUMERO_FACTURA::text)), ' ' ORDER BY f.NUMERO_FACTURA) FROM FA_PEDIDO_FACTURA p JOIN FA_FACTURA_ENC f USING "
        "(CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA) WHERE p.NUMERO_PEDIDO = %1").arg(numero);
}

// What each line of an order has: quantity, invoiced and reserved (stock units); and its state.
QString Estado_Pedido(int numero)
{
    // The pieces are joined with ||, which gives NULL if any is NULL, so an order without lines
    // yields no text at all. Units are shown but not products: two lines in UN look alike and are
    // told apart by their entry order.
    return QStringLiteral("SELECT (SELECT ESTADO_PEDIDO FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1) || ' ' || "
                                    "string_agg(concat_ws(':', rtrim(CODIGO_UM), CANTIDAD_ST::float8, FACTURADO_ST::float8, "
                          "RESERVA_ST::float8), ' ' ORDER BY CORR_INGRESO) FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1")
        .arg(numero);
}

// A cash order wholly reserved becomes one invoice: the reserved goods leave the locations they
// were reserved at, once; the invoice keeps the order's prices, identity and payments; the order
// is F and cannot be invoiced again.
TEST_F(Pedidos, UnPedidoReservadoSeFacturaUnaVez)
{
    // Taken before the order exists; once it is invoiced nothing of it may remain reserved, so the
    // reserved text must read the same again.
    const QString existencia = bd->Valor(Consulta_Existencia("P1"));
    const QString reservado = Reservado("P1");
    // The term is the default CO, cash, and 100 of cash is recorded so that the invoice has a
    // payment to carry over.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 5"), QStringLiteral("'P1' 'CJ' 1")}, QStringLiteral("p_monto_efectivo => 100"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_PEDIDO_NIT VALUES ('E01', 'S1', %1, '123-4', 'Compras SA', 'Zona 1')").arg(n)));
    ASSERT_TRUE(Ejecuta(Pago(QStringLiteral("CHEQUE"), 1, n, "'BI', 'A', 77, DATE '2026-03-02', 50")));
    // On cash terms a line reserved in part holds the invoice back.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'A'", "'UN'", "5", "'UN'")));
    // The box line needs 12 units and gets 6, so it is reserved by half while the UN line is
    // complete.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B0'", "'R'", "'UN'", "6", "'CJ'")));
    // A fingerprint taken before the call under test shows in one comparison whether a refusal
    // wrote anything.
    const QString antes = bd->Huella();
    EXPECT_FALSE(Ejecuta(Facturacion(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados "
                                                 "parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER "
                                                 "GENERAR LA FACTURA"));
    EXPECT_EQ(bd->Huella(), antes);
    // The same place and line but another unit, so this adds to the 6 UN instead of replacing
    // them: half a box is 6 more and the line reaches 12.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B0'", "'R'", "'CJ'", "0.5", "'CJ'")));

    // Read before invoicing, so that the invoice is compared with what the order said and not with
    // a figure computed again.
    const QString total = bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM FA_PEDIDO_ENC WHERE NUMERO_PEDIDO = %1").arg(n));
    const QString factura = Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n));
    // An empty text means the call was refused; stopping here avoids looking for an invoice that
    // does not exist.
    ASSERT_FALSE(factura.isEmpty()) << Mensajes(dialogos).toStdString();
    // Reads as number, F, stock affected S and dated today; 5 UN at 95.76 make 478.80 and one box
    // 1053.36; then the order's total, cash 100.00, cheques 50.00 and one tax identity row. The
    // movements keep the units of the reservations: from B0/R once 6 stock units as CJ and once 6
    // as UN, and 5 from B1/A.
    EXPECT_EQ(bd->Valor(Facturas_Del_Pedido(n)), QStringLiteral("%1:F:S:t:UN/5/5/478.80,CJ/1/12/1053.36:%2:100.00:50.00:1:"
                                                     "B0/R/CJ/6,B0/R/UN/6,B1/A/UN/5").arg(factura, total));
    // Ordered, invoiced and reserved are equal on both lines. The reserved figure of a line is not
    // cleared by invoicing, although its reservation rows are gone.
    EXPECT_EQ(bd->Valor(Estado_Pedido(n)), QStringLiteral("F UN:5:5:5 CJ:12:12:12"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA WHERE NUMERO_PEDIDO = %1").arg(n)), QStringLiteral("0"));
    // Nothing stays reserved; the goods are out once.
    EXPECT_EQ(Reservado("P1"), reservado);
    // The available stock fell by 17 when the goods were reserved and does not fall again: 159 -
    // 17 = 142.
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=87 B1/A=45 B1/B=10|142"));
    // The fixed figures above are right only from this starting stock. If this fails, an earlier
    // test kept goods reserved or took some out.
    ASSERT_EQ(existencia, QStringLiteral("B0/R=99 B1/A=50 B1/B=10|159"));

    // The second attempt must fail without a trace, which includes making no further invoice or
    // movement.
    const QString despues = bd->Huella();
    EXPECT_FALSE(Ejecuta(Facturacion(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("El pedido %1 ya está totalmente facturado, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_EQ(bd->Huella(), despues);
}

// On credit terms the reserved goods are invoiced and the order stays partly invoiced; with
// nothing reserved, what it still lacks is invoiced from the warehouse for invoicing.
TEST_F(Pedidos, UnPedidoACreditoSeFacturaEnPartes)
{
    // On credit terms a partial reservation does not stop the invoice, unlike the cash order of
    // the previous test. Nothing is reserved of PX, so the first invoice must leave it out.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 5"), QStringLiteral("'PX' 'UN' 1")}, QStringLiteral("p_codigo_condicion => 'CR'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    // The same 5 units are written at the location, the warehouse and the product, because the
    // stock is kept at the three levels and they have to agree.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, "
                               "DISPONIBLE_UP) VALUES ('E01', 'B1', 'B', 'PX', 5);"
                               "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
                               "VALUES ('E01', 'B1', 'PX', 5);"
                               "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'PX', 5);"));
    ASSERT_TRUE(Ejecuta(Pago(QStringLiteral("CHEQUE"), 1, n, "'BI', 'A', 78, DATE '2026-03-02', 20")));
    // 2 of the 5 units, taken from B1/B, so the first invoice can be told from the second by where
    // its goods come from.
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'B'", "'UN'", "2", "'UN'")));
    // Read after the reservation, so those 2 units are already out of what is available and only
    // the second invoice should change this picture.
    const QString existencia = bd->Valor(Consulta_Existencia("P1"));

    const QString primera = Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n));
    ASSERT_FALSE(primera.isEmpty()) << Mensajes(dialogos).toStdString();
    // The first line shows 2 of 5 invoiced; the second UN is the line of PX, untouched. With goods
    // still to invoice the state is R.
    EXPECT_EQ(bd->Valor(Estado_Pedido(n)), QStringLiteral("R UN:5:2:2 UN:1:0:0"));
    // One line of 2 x 95.76 = 191.52 and the cheque of 20.00. PX does not appear, nor a tax
    // identity, as the order has none.
    EXPECT_EQ(bd->Valor(Facturas_Del_Pedido(n)), QStringLiteral("%1:F:S:t:UN/2/2/191.52:191.52:0.00:20.00:0:B1/B/UN/2").arg(primera));
    // Partly invoiced, the order still takes changes but keeps what was invoiced.
    ASSERT_TRUE(Ejecuta(Linea(n, "'P1'", "'UN'", "4", "1"))) << Mensajes(dialogos).toStdString();
    // The reason is valid, so it is the state R that refuses the annulment: part of the goods has
    // already left.
    EXPECT_FALSE(Ejecuta(Anulacion(n, "'CLI'")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("El pedido %1 está parcialmente facturado, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));

    // Nothing is reserved now, so this call invoices all that is missing: 4 - 2 = 2 of P1 and 1 of
    // PX.
    const QString segunda = Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n));
    ASSERT_FALSE(segunda.isEmpty()) << Mensajes(dialogos).toStdString();
    // The order is complete with the reduced quantity: 4 ordered and 4 invoiced. Both lines count
    // as reserved in full, although the goods of this invoice were not reserved beforehand.
    EXPECT_EQ(bd->Valor(Estado_Pedido(n)), QStringLiteral("F UN:4:4:4 UN:1:1:1"));
    // The rest leaves the location of the invoicing warehouse that holds most; the payments went
    // with the first invoice only.
    EXPECT_EQ(bd->Valor(Facturas_Del_Pedido(n)).section(QLatin1Char(' '), 1),
              QStringLiteral("%1:F:S:t:UN/2/2/191.52,UN/1/1/47.50:239.02:0.00:0.00:0:B1/A/UN/2,B1/B/UN/1").arg(segunda));
    // The expected stock is built from the text read before the invoices, since the amounts depend
    // on the tests that ran earlier. This takes the number between "B1/A=" and the next space.
    const int pasillo_a = existencia.section(QLatin1String("B1/A="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    QString esperada = existencia;
    esperada.replace(QStringLiteral("B1/A=%1").arg(pasillo_a), QStringLiteral("B1/A=%1").arg(pasillo_a - 2));
    // The total after the '|' falls by the same 2 units. With "B1/A=45" and "|140" before, the
    // expected text has "B1/A=43" and "|138".
    esperada.replace(QLatin1Char('|') + existencia.section(QLatin1Char('|'), 1),
                     QStringLiteral("|%1").arg(existencia.section(QLatin1Char('|'), 1).toInt() - 2));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), esperada);
}

// A ticket series, which the office does not number, takes the typed number, inside an open range
// and unused.
TEST_F(Pedidos, UnaSerieDeTicketTomaElNumeroEscritoDentroDeSusRangos)
{
    // Three things are needed for the cases below: a series of type T, an open range from 500 to
    // 600, and invoice 510 already stored inside it, so that a number can be in range and still be
    // refused.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
        "FORMATO_FA) VALUES ('E01', 'S1', 'M', 'Ticket', 'T', 'S', 'Factura_Estandar');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_AUTORIZACION) VALUES ('E01', 'S1', 'M', 1, 500, 600, 'M-1');"
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE, "
        "CODIGO_MONEDA) VALUES ('E01', 'S1', 'M', 510, DATE '2026-03-02', 1, 'GTQ');"));
    // On credit and with nothing reserved, so the invoice takes the goods by itself and only the
    // number typed decides the outcome.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")}, QStringLiteral("p_codigo_condicion => 'CR'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    struct Caso {
        const char* numero;
        const char* mensaje;
    };
    // One case for each way a typed number can fail: missing, outside the range, used, and not a
    // whole number. The order is the same throughout, since a refused number must leave it ready
    // to be invoiced.
    const Caso casos[] = {
        {"Null", "Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR INGRESE EL "
                 "NUMERO DE FACTURA A GENERAR"},
        {"700", "El número 700 no está en ningún rango autorizado de la serie M"},
        {"510", "La factura 510 ya existe en la serie M, ingrese otro número"},
        {"5.5", "El número de la factura debe ser un número entero entre 1 y 9999999999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // The number is given as SQL text, so that Null and 5.5 can be sent as they are.
        EXPECT_FALSE(Ejecuta(Facturacion(n, "'M'", c.numero)));
        EXPECT_EQ(Mensajes(dialogos), QString::fromUtf8(c.mensaje));
    }
    // 505 lies below the invoice 510 already stored and is still accepted: the number has to be
    // free and in range, not higher than the last. The series is sent in lower case.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n, "'m'", "505")), QStringLiteral("505"))
        << Mensajes(dialogos).toStdString();
    // The range records the number used, although it was typed and not drawn.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO_ACT FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'M'")), QStringLiteral("505"));
}

// A manual series has no ranges: an order takes the number typed, once in the series.
TEST_F(Pedidos, UnaSerieManualSinRangosTomaElNumeroEscritoUnaVez)
{
    // Type M without any row in GN_SERIE_CORRELATIVO. The ticket series above refuses a number
    // outside its ranges; this one has none to check.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
        "FORMATO_FA) VALUES ('E01', 'S1', 'MS', 'Manual', 'M', 'S', 'Factura_Estandar');"));
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")}, QStringLiteral("p_codigo_condicion => 'CR'"));
    // Two orders are needed: a second call for the first order would be refused for being fully
    // invoiced, before the repeated number could be noticed.
    const int otro = Guarda_Pedido({QStringLiteral("'P1' 'UN' 1")}, QStringLiteral("p_codigo_condicion => 'CR'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    ASSERT_NE(otro, 0) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT ") + Facturacion(n, "'MS'", "5000")), QStringLiteral("5000"))
        << Mensajes(dialogos).toStdString();
    // Order otro is still pending and has not been invoiced, so it is the number that refuses it.
    EXPECT_FALSE(Ejecuta(Facturacion(otro, "'MS'", "5000")));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La factura 5000 ya existe en la serie MS, ingrese otro número"));
    // A single 5000 shows that the refused attempt left no invoice in the series.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA::text, ' ') FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'MS'")),
              QStringLiteral("5000"));
    // Using the number did not create a range for the series, so the next invoice will again be
    // free of that check.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'MS'")), QStringLiteral("0"));
}

// Two users invoicing the same order at once: one invoice is made, the goods leave once.
TEST_F(Pedidos, DosUsuariosFacturanElMismoPedidoUnaVez)
{
    // The order is on cash terms and reserved in full below, so either user's call would succeed
    // alone; whichever fails does so because of the other.
    const int n = Guarda_Pedido({QStringLiteral("'P1' 'UN' 2")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta(Reserva(n, "'B1'", "'A'", "'UN'", "2", "'UN'")));
    // Available and reserved are added together because invoicing takes the goods out of the
    // reserved part; the available figure alone would not change and could not show them leaving
    // twice.
    const int disponible = bd->Valor(QStringLiteral("SELECT (DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO)::int FROM IN_PRODUCTO_EXISTENCIA "
                                                    "WHERE CODIGO_PRODUCTO = 'P1'")).toInt();
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 2; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    // int and not bool: std::vector<bool> packs its elements into shared bytes, so two threads
    // writing different elements would race. With int each thread has an object of its own.
    std::vector<int> hechos(2, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&, i] { hechos[i] = sesiones[i]->Ejecuta(QStringLiteral("SELECT ") + Facturacion(n)); });
    for (auto& h : hilos) h.join();
    // Either user may win, so the results are sorted before the comparison: one failure and one
    // success, in any order.
    std::sort(hechos.begin(), hechos.end());
    // {1, 1} would mean that both invoiced the order, and {0, 0} that they blocked each other.
    EXPECT_EQ(hechos, (std::vector<int>{0, 1}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_FACTURA WHERE NUMERO_PEDIDO = %1").arg(n)), QStringLiteral("1"));
    // The order was for 2 units, so the goods fall by 2 and not by 4.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO)::int FROM IN_PRODUCTO_EXISTENCIA "
                                       "WHERE CODIGO_PRODUCTO = 'P1'")).toInt(),
              disponible - 2);
}

// The demonstration data lets a cash order of the individual client (at her price level, as the
// form sends it) be reserved in the main warehouse and invoiced in the office's series OC (not in
// A, which the till CAJA1 numbers: refused, the order untouched), and another be annulled with its
// reason, the stock following.
TEST(DemostracionPedidos, UnPedidoSeReservaYFacturaYOtroSeAnula)
{
    // A database of its own with the demonstration data, and not that of the fixture: company,
    // codes and stock here are unrelated to those of the tests above.
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    // Gives "available/reserved" for a single location, so one text shows the goods moving from
    // one side to the other.
    const QString existencia = QStringLiteral("SELECT DISPONIBLE_UP::float8 || '/' || RESERVA_UP::float8 FROM IN_UBICACION_PRODUCTO "
                                              "WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' "
                                              "AND CODIGO_PRODUCTO = 'CAM001'");
    const QString antes = demo.Valor(existencia);
    const int disponible = antes.section(QLatin1Char('/'), 0, 0).toInt();
    // The two orders need 2 + 3 = 5 units. Stopping here tells a lack of demonstration stock apart
    // from an error in the procedures.
    ASSERT_GE(disponible, 5) << antes.toStdString();
    ASSERT_EQ(antes.section(QLatin1Char('/'), 1), QStringLiteral("0"));
    // Saves an order of the given quantity, reserves all of it and returns its number. Reserving
    // the whole line matters because invoicing refuses cash orders reserved in part.
    auto pedido = [&demo](int cantidad) {
        // No number is sent, so the header draws one and returns it. The price level is read from
        // the client and not written here, so the test follows the demonstration data if it
        // changes.
        const QString n = demo.Valor(QStringLiteral(
            "SELECT abc_FA_PEDIDO_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', "
            "p_fecha_pedido => DATE '2026-03-02', p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 0, "
            "p_descuento_dispositivo => 0, p_descuento_transaccion => 0, p_codigo_cliente => 2, p_codigo_condicion => 'CONT', "
            "p_codigo_nivel_precio => (SELECT CODIGO_NIVEL_PRECIO FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = 2), p_codigo_vendedor => 'V01', p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, "
            "p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0)"));
        // arg(n) fills every %1, in both statements, and arg(cantidad) both %2, so the quantity
        // reserved is the quantity ordered. The line takes its price level from the header just
        // stored, which keeps the two equal.
        demo.Ejecuta(QStringLiteral("SELECT abc_FA_PEDIDO_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_numero_pedido => %1, "
                                    "p_codigo_cliente => 2, p_codigo_moneda => 'GTQ', p_fecha_pedido => DATE '2026-03-02', "
                                    "p_exportacion => 'N', p_codigo_nivel => (SELECT CODIGO_NIVEL_PRECIO FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = '01' AND NUMERO_PEDIDO = %1), p_descuento_tran => 0, p_codigo_producto => 'CAM001', "
                                    "p_codigo_um => 'UNI', p_cantidad_um => %2, p_corr_ingreso => Null);"
                                    "SELECT FA_Graba_Reserva('01', '01', %1, 'PRI', 'A-01', 'CAM001', 'UNI', %2, 'UNI')")
                         .arg(n)
                         .arg(cantidad));
        return n;
    };
    // Keeps its %1 open; each use fills in the order it asks about.
    const QString estado = QStringLiteral("SELECT ESTADO_PEDIDO FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = '01' AND NUMERO_PEDIDO = %1");

    const QString primero = pedido(2);
    // The 2 units left what is available and are counted as reserved; with 10 at the start this is
    // "8/2".
    EXPECT_EQ(demo.Valor(existencia), QStringLiteral("%1/2").arg(disponible - 2));
    {
        // An office user who operates documents of company 01.
        const QString operador = demo.Crea_Login(QStringLiteral("opera_demo"), false);
        demo.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE) "
                                    "VALUES ('%1', 'Operador', 'Central', 1); "
                                    "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', '01')")
                         .arg(operador));
        Sesion s(demo.Nombre(), operador, demo.Clave());
        QString error;
        EXPECT_FALSE(s.Ejecuta(QStringLiteral("SELECT FA_Pedido_A_Factura('01', '01', %1, 'A')").arg(primero), &error));
        // Only the beginning of the sentence is looked for, so the rest of the message may change
        // without breaking the test.
        EXPECT_TRUE(error.contains(QStringLiteral("La serie A de la sucursal 01 es de un punto de venta"))) << error.toStdString();
        EXPECT_EQ(demo.Valor(estado.arg(primero)), QStringLiteral("P"));
        // The state and the reservation are as before the attempt, so the same order can be
        // invoiced in the other series right after.
        EXPECT_EQ(demo.Valor(existencia), QStringLiteral("%1/2").arg(disponible - 2));
    }
    // No number is given: series OC is numbered by the database, which returns the number for the
    // query below.
    const QString factura = demo.Valor(QStringLiteral("SELECT FA_Pedido_A_Factura('01', '01', %1, 'OC')").arg(primero));
    EXPECT_EQ(demo.Valor(estado.arg(primero)), QStringLiteral("F"));
    // A boolean joined with || becomes "true", while the concat_ws used in the other queries
    // writes "t"; hence "F:true" here.
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT ESTADO_FACTURA || ':' || (MONTO_TOTAL > 0) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' "
                                        "AND CODIGO_SERIE = 'OC' AND NUMERO_FACTURA = %1")
                             .arg(factura)),
              QStringLiteral("F:true"));
    // The goods leave the reserved side only; the available figure already fell when they were
    // reserved.
    EXPECT_EQ(demo.Valor(existencia), QStringLiteral("%1/0").arg(disponible - 2));

    const QString segundo = pedido(3);
    // 2 units invoiced and 3 reserved now, so 5 fewer are available than at the start.
    EXPECT_EQ(demo.Valor(existencia), QStringLiteral("%1/3").arg(disponible - 5));
    demo.Ejecuta(QStringLiteral("SELECT FA_Anula_Pedido('01', '01', %1, 'DES', 'Ya no lo quiere')").arg(segundo));
    EXPECT_EQ(demo.Valor(estado.arg(segundo)), QStringLiteral("X"));
    // The 3 units of the annulled order are available again, and the 2 invoiced stay out.
    EXPECT_EQ(demo.Valor(existencia), QStringLiteral("%1/0").arg(disponible - 2));
}

}  // namespace
