// The central end of day takes the goods a store took back: goods a customer handed back during a
// sale (bought earlier, on another sale) and voucher lines become authorised central returns
// without invoice (goods back in stock as at the store, no invoice counting them), identical
// staged rows add up, what the centre cannot take goes to the error table while the rest stays,
// a walk-in's return is made out to the register's client, and a batch is never taken twice.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QStringList>

#include <chrono>
#include <thread>

namespace {

class DevolucionesTienda : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The store's invoices are central and posted: A-20 (client 1: five P1 and two PX), A-21
        // (two P1), A-22 (four P1), A-23 (walk-in client 0: one P1). Returns come in at the
        // current cost through movement type ED. Client 2 is the register's client for
        // statistics, V1 its seller.
        // The returns come in with the consolidation, for the centre's exchange login.
        bd->Concede_Intercambio(bd->Usuario());
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + Datos_Existencia_Venta_E01() + QStringLiteral(
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, "
            "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, "
            "CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E01', 2, 'Consumidor final', DATE '2026-01-01', 0, 'N', 'N', 'L', 'I', 0, "
            "'C1', 'GTQ', 'CO', 'N');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'ED', 'Entrada por devolución', 'E', 'A');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_INGRESO, TMOV_INGRESO_BONO, "
            "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'N', Null, Null, 'N', 'N', 'N', 'S', 'I');"
            "UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = 'ED', COSTO_A_DEVOLVER = 'S';"
            "INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO, CLIENTE_REGISTRO) VALUES ('E01', Null, 'V1', 2);"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PORCENTAJE_IVA, DESCUENTO_CLIENTE, "
            "DESCUENTO_TRANSACCION, ORIGEN_FACTURA, EXISTENCIA_AFECTADA) VALUES "
            "('E01', 'S1', 'A', 20, DATE '2026-12-14', 'F', 1, 'V1', 'GTQ', 'N1', 12, 5, 5, 'V', 'S'), "
            "('E01', 'S1', 'A', 21, DATE '2026-12-14', 'F', 1, 'V1', 'GTQ', 'N1', 12, 5, 5, 'V', 'S'), "
            "('E01', 'S1', 'A', 22, DATE '2026-12-14', 'F', 1, 'V1', 'GTQ', 'N1', 12, 5, 5, 'V', 'S'), "
            "('E01', 'S1', 'A', 23, DATE '2026-12-14', 'F', 0, 'V1', 'GTQ', 'N1', 12, 0, 0, 'V', 'S');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO) VALUES "
            "('E01', 'S1', 'A', 20, 'P1', 'UN', 1, 5, 5, 30, 100, 10), ('E01', 'S1', 'A', 20, 'PX', 'UN', 2, 2, 2, 0, 50, 0), "
            "('E01', 'S1', 'A', 21, 'P1', 'UN', 1, 2, 2, 30, 100, 10), ('E01', 'S1', 'A', 22, 'P1', 'UN', 1, 4, 4, 30, 100, 10), "
            "('E01', 'S1', 'A', 23, 'P1', 'UN', 1, 1, 1, 30, 100, 10);"));
        // The staged invoice headers come with the invoices' own staging; a suite run before that
        // exists gets a table with the same columns.
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS TM_FA_FACTURA_ENC (CODIGO_EMPRESA char(5) NOT NULL, CODIGO_SUCURSAL char(5) NOT NULL, "
            "SECUENCIA_INGRESO integer NOT NULL, CODIGO_PUNTO_VENTA char(5) NOT NULL, CODIGO_SERIE char(5), NUMERO_FACTURA integer, "
            "FECHA_FACTURA timestamp NOT NULL, ESTADO_FACTURA char(1) NOT NULL, USUARIO_CREACION varchar(15) NOT NULL, "
            "FECHA_CREACION timestamp NOT NULL, USUARIO_AUTORIZACION varchar(15), FECHA_AUTORIZACION timestamp, "
            "PORCENTAJE_IVA numeric(6,3) NOT NULL, DESCUENTO_CLIENTE numeric(6,3) NOT NULL, DESCUENTO_DISPOSITIVO numeric(6,3) NOT NULL, "
            "DESCUENTO_TRANSACCION numeric(6,3) NOT NULL, NIT_CLIENTE char(25) NOT NULL, CODIGO_CLIENTE integer NOT NULL, "
            "CODIGO_NIVEL_PRECIO char(5), CODIGO_VENDEDOR char(5) NOT NULL, CODIGO_MONEDA char(5) NOT NULL, "
            "TASA_CLIENTE numeric(13,7) NOT NULL, TASA_MONEDA_BASE numeric(13,7) NOT NULL, TASA_DOLAR numeric(13,7) NOT NULL, "
            "MONTO_BRUTO numeric(19,4) NOT NULL, MONTO_DESCUENTO_P numeric(19,4) NOT NULL, MONTO_DESCUENTO_C numeric(19,4) NOT NULL, "
            "MONTO_NETO numeric(19,4) NOT NULL, MONTO_IVA numeric(19,4) NOT NULL, MONTO_TOTAL numeric(19,4) NOT NULL, "
            "MONTO_EFECTIVO numeric(19,4) NOT NULL, MONTO_CHEQUE numeric(19,4) NOT NULL, MONTO_TC numeric(19,4) NOT NULL, "
            "MONTO_OTROS numeric(19,4) NOT NULL, MONTO_DEVOLUCION numeric(19,4) NOT NULL, CORR_IMPRESION smallint, "
            "VALOR_MOTIVO char(5), OBS_CANCELACION varchar(80), USUARIO_CANCELO varchar(15), FECHA_CANCELO timestamp, "
            "NOMBRE_FACTURA varchar(80), DIRECCION_FACTURA varchar(80), CORRELATIVO_CUADRE integer);"
            "ALTER TABLE TM_FA_FACTURA_ENC OWNER TO kvl_propietario"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM TM_FA_FACTURA_ENC"));
    }

    // A store sale staged with its invoice's series and number.
    static void Venta(int secuencia, int factura, int cliente)
    {
        bd->Ejecuta(QStringLiteral(
                        "INSERT INTO TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, "
                        "CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, "
                        "USUARIO_AUTORIZACION, FECHA_AUTORIZACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, "
                        "DESCUENTO_TRANSACCION, NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, "
                        "TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, "
                        "MONTO_IVA, MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, "
                        "CORR_IMPRESION, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO, NOMBRE_FACTURA, "
                        "DIRECCION_FACTURA, CORRELATIVO_CUADRE) VALUES ('E01', 'S1', %1, 'P1', 'A', %2, TIMESTAMP '2026-12-14 10:00', "
                        "'F', 'cajero', TIMESTAMP '2026-12-14 10:00', Null, Null, 12, 5, 0, 5, 'CF', %3, 'N1', 'V1', 'GTQ', 1, 1, "
                        "0.1333333, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, Null, Null, Null, Null, 'Cliente', 'Ciudad', 1)")
                        .arg(secuencia)
                        .arg(factura)
                        .arg(cliente));
    }

    // A staged returns row: "secuencia cliente producto um bodega ubica cantidad [fecha [porcentaje
    // [moneda [tasa del dólar]]]]", by default of 14 December, credited at 100 %, in GTQ.
    static void Devuelta(const QString& fila)
    {
        const QStringList p = fila.split(QLatin1Char(' '));
        bd->Ejecuta(QStringLiteral("INSERT INTO TM_FA_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, "
                                   "FECHA_DEVOLUCION, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, "
                                   "CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO, TASA_CLIENTE, TASA_MONEDA_BASE, "
                                   "TASA_DOLAR, PORCENTAJE_APLICADO) VALUES ('E01', 'S1', %1, TIMESTAMP '%8', %2, '%3', '%4', '%5', "
                                   "'%6', '', '%10', %7, '', 1, 1, %11, %9)")
                        .arg(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p.value(7, QStringLiteral("2026-12-14")),
                             p.value(8, QStringLiteral("100")))
                        .arg(p.value(9, QStringLiteral("GTQ")), p.value(10, QStringLiteral("0.1333333"))));
    }

    static void Subcodigo(int secuencia, int cliente, const char* producto, const char* bodega, const char* ubica,
                          const char* subcodigo, const char* cantidad)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO TM_FA_FACTURA_DEVOLUCION_SUBCODIGO (CODIGO_EMPRESA, CODIGO_SUCURSAL, "
                                   "SECUENCIA_INGRESO, CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, "
                                   "SUBCODIGO_PRODUCTO, CANTIDAD_UM, FECHA_DEVOLUCION) VALUES ('E01', 'S1', %1, %2, '%3', 'UN', "
                                   "'%4', '%5', '%6', %7, TIMESTAMP '2026-12-14')")
                        .arg(secuencia)
                        .arg(cliente)
                        .arg(QLatin1String(producto), QLatin1String(bodega), QLatin1String(ubica), QLatin1String(subcodigo),
                             QLatin1String(cantidad)));
    }

    // The returns step of a batch, as the end of day runs it: the store's login, one transaction,
    // undone when it fails. Its lines for the run log are kept in informe.
    static bool Importa(const char* lote)
    {
        informe.clear();
        if (!Ejecuta_SQL(QStringLiteral("BEGIN"))) return false;
        const QString valor =
            Obtiene_Valor(QStringLiteral("SELECT 'ok:' || FA_Importa_Devoluciones_PV('CAJA1', '%1')").arg(QLatin1String(lote)));
        if (!valor.startsWith(QStringLiteral("ok:"))) {
            Ejecuta_SQL(QStringLiteral("ROLLBACK"));
            return false;
        }
        informe = valor.mid(3);
        return Ejecuta_SQL(QStringLiteral("COMMIT"));
    }
    static inline QString informe;

    // The central returns made from a store's sale or vouchers (its entry sequence), one
    // "number:state:client:lines" each, in number order; none of them names an invoice.
    static QString Devoluciones(int secuencia)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT string_agg(concat_ws(':', e.NUMERO_DEVOLUCION, e.ESTADO_DEVOLUCION, e.CODIGO_CLIENTE, "
                             "(SELECT string_agg(d.CODIGO_PRODUCTO || '/' || rtrim(d.CODIGO_UM) || '=' || d.CANTIDAD_UM::float8 || '@' "
                             "|| rtrim(d.CODIGO_BODEGA) || rtrim(d.CODIGO_UBICA), ',' ORDER BY d.CODIGO_PRODUCTO) "
                             "FROM FA_DEVOLUCION_DET d WHERE d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION), "
                             "CASE WHEN e.FACTURA_NUMERO IS NOT NULL THEN 'factura ' || e.FACTURA_NUMERO END), ' ' "
                             "ORDER BY e.NUMERO_DEVOLUCION) FROM FA_DEVOLUCION_ENC e JOIN FA_DEVOLUCION_PV p USING (CODIGO_EMPRESA, "
                             "CODIGO_SUCURSAL, NUMERO_DEVOLUCION) WHERE p.SECUENCIA_INGRESO = %1")
                             .arg(secuencia));
    }

    // What invoice n has had returned, line by line ("P1=3 PX=1").
    static QString Devuelto(int factura)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_PRODUCTO || '=' || DEVUELTO_ST::float8, ' ' ORDER BY CORR_INGRESO) "
                                        "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = %1")
                             .arg(factura));
    }

    static QString Errores(const char* lote)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', SECUENCIA_INGRESO, rtrim(CODIGO_PRODUCTO), "
                                        "coalesce(rtrim(SUBCODIGO_PRODUCTO), ''), CANTIDAD_UM::float8, "
                                        "coalesce(NUMERO_FACTURA::text, ''), MOTIVO_ERROR), '|' ORDER BY ID_ERROR) "
                                        "FROM FA_DEVOLUCION_PV_ERROR WHERE MAQUINA = 'CAJA1' AND ID_LOTE = '%1'")
                             .arg(QLatin1String(lote)));
    }

    static QString Pendientes()
    {
        return bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM TM_FA_FACTURA_DEVOLUCION) + "
                                        "(SELECT count(*) FROM TM_FA_FACTURA_DEVOLUCION_SUBCODIGO)"));
    }
};

// The goods a customer handed back during a sale come back through one authorised return without
// invoice per location, for the sale's client: identical staged rows add up, the goods enter
// stock where the store put them, the sale's invoice does not count them, the subcodes stay on
// the lines, and the return records the batch and sale it came in. A batch is not taken twice;
// the same goods in another batch are other goods.
TEST_F(DevolucionesTienda, LaVentaCentralRecibeSusDevoluciones)
{
    Venta(501, 20, 1);
    Devuelta(QStringLiteral("501 1 P1 UN B1 A 2"));
    Devuelta(QStringLiteral("501 1 P1 UN B1 A 2"));
    Devuelta(QStringLiteral("501 1 PX UN B1 B 1"));
    Devuelta(QStringLiteral("501 1 P1 UN B1 B 1"));
    Subcodigo(501, 1, "PX", "B1", "B", "S-01", "1");
    Subcodigo(501, 1, "P1", "B1", "A", "Z-0", "0");
    ASSERT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=50 B1/B=10|159"));

    ASSERT_TRUE(Importa("L1")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Devoluciones(501), QStringLiteral("1:A:1:P1/UN=4@B1A,PX/UN=1@B1B 2:A:1:P1/UN=1@B1B"));
    EXPECT_EQ(Devuelto(20), QStringLiteral("P1=0 PX=0"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=54 B1/B=11|164"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("PX")), QStringLiteral("B1/B=1|1"));
    // Priced as a voucher's goods: the branch's list, the company's VAT, no discount, credited at
    // the store's percentage.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', coalesce(FACTURA_SERIE, '-'), coalesce(FACTURA_NUMERO::text, '-'), "
                                       "FECHA_DEVOLUCION, rtrim(CODIGO_VENDEDOR), PORCENTAJE_IVA::float8, "
                                       "DESCUENTO_TRANSACCION::float8, MONTO_TOTAL, TOTAL_APLICADO) "
                                       "FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 1")),
              QStringLiteral("-:-:2026-12-14:V1:0:0:410.00:410.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', NUMERO_DEVOLUCION, rtrim(CODIGO_PRODUCTO), "
                                       "rtrim(SUBCODIGO_PRODUCTO), CANTIDAD_UM::float8), ' ') FROM FA_DEVOLUCION_DET_SUBCODIGO")),
              QStringLiteral("1:PX:S-01:1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', NUMERO_DEVOLUCION, MAQUINA, ID_LOTE, SECUENCIA_INGRESO), ' ' "
                                       "ORDER BY NUMERO_DEVOLUCION) FROM FA_DEVOLUCION_PV")),
              QStringLiteral("1:CAJA1:L1:501 2:CAJA1:L1:501"));
    // A subcode without quantity finds no line to go on.
    const QString sin_linea = QStringLiteral("No hay en la central devolución del producto P1 en la ubicación A de la bodega B1 "
                                             "para el subcódigo Z-0");
    EXPECT_EQ(Errores("L1"), QStringLiteral("501:P1:Z-0:0::") + sin_linea);
    EXPECT_EQ(informe, QStringLiteral("Devoluciones de la tienda registradas en la central: 2; filas rechazadas: 1\n"
                                      "Subcódigos de devoluciones de la tienda no registrados en la central: 1"));
    EXPECT_EQ(Pendientes(), QStringLiteral("0"));

    // The same batch again takes nothing; another batch with the same goods brings them in again,
    // whatever the sale's invoice sold.
    Devuelta(QStringLiteral("501 1 P1 UN B1 A 1"));
    ASSERT_TRUE(Importa("L1")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(informe, QStringLiteral("Las devoluciones del lote L1 de CAJA1 ya fueron procesadas"));
    EXPECT_EQ(Devoluciones(501), QStringLiteral("1:A:1:P1/UN=4@B1A,PX/UN=1@B1B 2:A:1:P1/UN=1@B1B"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=54 B1/B=11|164"));
    EXPECT_EQ(Pendientes(), QStringLiteral("0"));
    Devuelta(QStringLiteral("501 1 P1 UN B1 A 1"));
    ASSERT_TRUE(Importa("L2")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(informe, QStringLiteral("Devoluciones de la tienda registradas en la central: 1; filas rechazadas: 0"));
    EXPECT_EQ(Devoluciones(501), QStringLiteral("1:A:1:P1/UN=4@B1A,PX/UN=1@B1B 2:A:1:P1/UN=1@B1B 3:A:1:P1/UN=1@B1A"));
    EXPECT_EQ(Errores("L2"), QString());
    EXPECT_EQ(Devuelto(20), QStringLiteral("P1=0 PX=0"));
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=55 B1/B=11|165"));
    // Called as the end-of-day job's text calls it, without a batch, with nothing staged.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT '[' || FA_Devolucion_desde_pv() || ']'")), QStringLiteral("[]"));
}

// A trade-in: during a sale the customer hands back goods bought on an earlier sale (PX, which the
// sale's own invoice A-21 never sold) into a location with a long code; they come back into the
// central stock where the store put them, as they did at the store, and no invoice counts them.
// The sale's invoice need not be central for its goods taken back to come in.
TEST_F(DevolucionesTienda, ElCambioDeUnaVentaAnteriorVuelveAlInventarioCentral)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) "
                               "VALUES ('E01', 'B1', 'CAMBIOS-01', 'Cambios de clientes') ON CONFLICT DO NOTHING"));
    const QString px = bd->Valor(Consulta_Existencia("PX"));
    const QString facturas = bd->Valor(QStringLiteral("SELECT sum(DEVUELTO_ST) FROM FA_FACTURA_DET"));
    Venta(508, 21, 1);
    Venta(509, 98, 1);
    Devuelta(QStringLiteral("508 1 PX UN B1 CAMBIOS-01 2"));
    Subcodigo(508, 1, "PX", "B1", "CAMBIOS-01", "S-77", "2");
    Devuelta(QStringLiteral("509 1 P1 UN B1 A 1"));
    ASSERT_TRUE(Importa("L9")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(informe, QStringLiteral("Devoluciones de la tienda registradas en la central: 2; filas rechazadas: 0"));
    EXPECT_EQ(Errores("L9"), QString());
    const QString nueva = Devoluciones(508);
    EXPECT_TRUE(nueva.endsWith(QStringLiteral(":A:1:PX/UN=2@B1CAMBIOS-01"))) << nueva.toStdString();
    EXPECT_TRUE(Devoluciones(509).endsWith(QStringLiteral(":A:1:P1/UN=1@B1A"))) << Devoluciones(509).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B1' "
                                       "AND CODIGO_UBICA = 'CAMBIOS-01' AND CODIGO_PRODUCTO = 'PX'"))
                  .toDouble(),
              2);
    EXPECT_NE(bd->Valor(Consulta_Existencia("PX")), px);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(DISPONIBLE_PRODUCTO) FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'PX'"))
                  .toDouble(),
              px.section(QLatin1Char('|'), 1).toDouble() + 2);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(DEVUELTO_ST) FROM FA_FACTURA_DET")), facturas);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(SUBCODIGO_PRODUCTO) || '=' || CANTIDAD_UM::float8, ' ') "
                                       "FROM FA_DEVOLUCION_DET_SUBCODIGO WHERE CODIGO_PRODUCTO = 'PX' AND SUBCODIGO_PRODUCTO = 'S-77'")),
              QStringLiteral("S-77=2"));
    EXPECT_EQ(Pendientes(), QStringLiteral("0"));
}

// At the original cost a store's return comes in through a receipt with cost, authorised for a
// login of the exchange alone: no user of the centre, without the right to authorise. Its header
// still sums its lines.
TEST_F(DevolucionesTienda, AlCostoOriginalLaTomaElIntercambioSinSerUsuario)
{
    const QString intercambio = bd->Crea_Login_Intercambio(QStringLiteral("solo_intercambio"));
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
        "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'IC', 'Ingreso', 'E', 'A');"
        "UPDATE IN_PARAMETRO SET TMOV_INGRESO = 'IC' WHERE CODIGO_EMPRESA = 'E01';"
        "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E01', 'DV', 'Devolución');"
        "UPDATE FA_PARAMETRO SET TIPO_INGRESO_DEVOL = 'DV', PROV_INGRESO_DEVOL = 7, COSTO_A_DEVOLVER = 'O' WHERE CODIGO_EMPRESA = 'E01'"));
    Venta(520, 97, 1);
    Devuelta(QStringLiteral("520 1 P1 UN B1 A 2"));
    QString error;
    const bool tomada = Sesion(bd->Nombre(), intercambio, bd->Clave())
                            .Ejecuta(QStringLiteral("SELECT FA_Importa_Devoluciones_PV('CAJA1', 'L30')"), &error);
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'S' WHERE CODIGO_EMPRESA = 'E01';"
                               "UPDATE IN_PARAMETRO SET TMOV_INGRESO = Null WHERE CODIGO_EMPRESA = 'E01'"));
    ASSERT_TRUE(tomada) << error.toStdString();
    EXPECT_EQ(Errores("L30"), QString());
    EXPECT_TRUE(Devoluciones(520).endsWith(QStringLiteral(":A:1:P1/UN=2@B1A"))) << Devoluciones(520).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT concat_ws(':', rtrim(i.CODIGO_TIPO_INGRESO), i.ESTADO_INGRESO, i.CODIGO_PROVEEDOR, "
                  "e.MONTO_TOTAL = (SELECT sum(d.VALOR_TOTAL) FROM FA_DEVOLUCION_DET d WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA "
                  "AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION)) "
                  "FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION) "
                  "JOIN FA_DEVOLUCION_INV_REF r USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION) "
                  "JOIN IN_INGRESO_ENC i ON i.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND i.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL "
                  "AND i.CODIGO_TIPO_INGRESO = r.INGRESO_TIPO AND i.NUMERO_INGRESO = r.INGRESO_NUMERO "
                  "WHERE p.SECUENCIA_INGRESO = 520")),
              QStringLiteral("DV:A:7:t"));
}

// What the centre cannot take (here a location its warehouse lacks) goes to the error table with
// its reason, staged row by staged row with its subcodes; the other lines of the same sale and
// the other sales of the batch come in, goods the sale's invoice never sold included, and no
// return number is lost.
TEST_F(DevolucionesTienda, LoQueLaCentralNoPuedeTomarVaALosErrores)
{
    const int antes = bd->Valor(QStringLiteral("SELECT coalesce(max(NUMERO_DEVOLUCION), 0) FROM FA_DEVOLUCION_ENC")).toInt();
    Venta(502, 21, 1);
    Venta(503, 22, 1);
    Devuelta(QStringLiteral("502 1 P1 UN B1 R 2"));
    Devuelta(QStringLiteral("502 1 P1 UN B1 R 1"));
    Subcodigo(502, 1, "P1", "B1", "R", "T-40", "3");
    Devuelta(QStringLiteral("503 1 P1 UN B1 A 1"));
    Devuelta(QStringLiteral("503 1 PX UN B1 A 1"));
    Devuelta(QStringLiteral("503 1 PZ UN B1 A 1"));
    const QString falta = QStringLiteral("La ubicación R no existe en la bodega B1");
    ASSERT_TRUE(Importa("L3")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(Devoluciones(502), QString());
    EXPECT_EQ(Devuelto(21), QStringLiteral("P1=0"));
    EXPECT_EQ(Devoluciones(503), QStringLiteral("%1:A:1:P1/UN=1@B1A,PX/UN=1@B1A").arg(antes + 1));
    EXPECT_EQ(Devuelto(22), QStringLiteral("P1=0"));
    EXPECT_EQ(informe, QStringLiteral("Devoluciones de la tienda registradas en la central: 1; filas rechazadas: 4\n"
                                      "Devolución de la venta 502 de la sucursal S1 no registrada en la central (producto P1, "
                                      "3.00000 UN): %1\nDevolución de la venta 503 de la sucursal S1 no registrada en la central "
                                      "(producto PZ, 1.00000 UN): El producto PZ no existe\n"
                                      "Subcódigos de devoluciones de la tienda no registrados en la central: 1")
                           .arg(falta));
    EXPECT_EQ(Errores("L3"), QStringLiteral("502:P1::2:21:%1|502:P1::1:21:%1|503:PZ::1:22:El producto PZ no existe|"
                                            "502:P1:T-40:3:21:%1")
                                 .arg(falta));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT max(ULTIMO_NUMERO) FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'D'")),
              QString::number(antes + 1));
    EXPECT_EQ(Pendientes(), QStringLiteral("0"));
}

// Voucher lines (no staged sale) become one return without invoice per client and date, priced at
// the branch's list and credited at 100 %, made out by the client's seller or the register's; a
// walk-in sale's goods, and a voucher without client, go to the register's client; a voucher of
// an unknown client is refused.
TEST_F(DevolucionesTienda, ValesYClientesSinCodigo)
{
    Venta(504, 23, 0);
    Devuelta(QStringLiteral("504 0 P1 UN B1 A 1"));
    Devuelta(QStringLiteral("12152026 1 P1 UN B1 A 2 2026-12-10"));
    Devuelta(QStringLiteral("12152026 1 P1 UN B1 A 2 2026-12-10"));
    Devuelta(QStringLiteral("12152026 9 P1 UN B1 A 1 2026-12-11"));
    Devuelta(QStringLiteral("12152026 Null P1 UN B1 B 1 2026-12-12"));
    const double antes = bd->Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'"))
                             .toDouble();
    ASSERT_TRUE(Importa("L4")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(informe, QStringLiteral("Devoluciones de la tienda registradas en la central: 3; filas rechazadas: 1\n"
                                      "Devolución por vale, envío 12152026 de la sucursal S1 no registrada en la central "
                                      "(producto P1, 1.00000 UN): El cliente 9 no existe"));

    const QString vale = Devoluciones(12152026);
    EXPECT_TRUE(vale.contains(QRegularExpression(QStringLiteral("^\\d+:A:1:P1/UN=4@B1A \\d+:A:2:P1/UN=1@B1B$"))))
        << vale.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', FECHA_DEVOLUCION, rtrim(CODIGO_VENDEDOR), PORCENTAJE_IVA::float8, "
                                       "DESCUENTO_TRANSACCION::float8, MONTO_NETO, TOTAL_APLICADO) FROM FA_DEVOLUCION_ENC "
                                       "WHERE FECHA_DEVOLUCION = DATE '2026-12-10'")),
              QStringLiteral("2026-12-10:V1:0:0:360.00:360.00"));
    EXPECT_TRUE(Devoluciones(504).endsWith(QStringLiteral(":A:2:P1/UN=1@B1A"))) << Devoluciones(504).toStdString();
    EXPECT_EQ(Devuelto(23), QStringLiteral("P1=0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'")).toDouble(),
              antes + 6);
    EXPECT_EQ(Errores("L4"), QStringLiteral("12152026:P1::1::El cliente 9 no existe"));

    // Without the register's client a walk-in sale's goods cannot be made out to anyone.
    bd->Ejecuta(QStringLiteral("UPDATE TMP_PARAMETRO SET CLIENTE_REGISTRO = Null; DELETE FROM TM_FA_FACTURA_ENC"));
    Venta(504, 23, 0);
    Devuelta(QStringLiteral("504 0 P1 UN B1 A 1"));
    ASSERT_TRUE(Importa("L5")) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(informe, QStringLiteral("Devoluciones de la tienda registradas en la central: 0; filas rechazadas: 1\n"
                                      "Devolución de la venta 504 de la sucursal S1 no registrada en la central (producto P1, "
                                      "1.00000 UN): La devolución es de un cliente sin código en la central y los parámetros del "
                                      "registro de ventas no indican el cliente para estadísticas"));
    EXPECT_EQ(Errores("L5"), QStringLiteral("504:P1::1:23:La devolución es de un cliente sin código en la central y los parámetros del "
                                            "registro de ventas no indican el cliente para estadísticas"));
    bd->Ejecuta(QStringLiteral("UPDATE TMP_PARAMETRO SET CLIENTE_REGISTRO = 2"));
}

// The same batch run again while the first run has not ended: the second waits for the first
// and then takes nothing, so the goods come back once.
TEST_F(DevolucionesTienda, ElMismoLoteALaVezSeTomaUnaVez)
{
    Venta(507, 22, 1);
    Devuelta(QStringLiteral("507 1 P1 UN B1 B 3"));
    const QString ubicacion = QStringLiteral("SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B1' "
                                             "AND CODIGO_UBICA = 'B' AND CODIGO_PRODUCTO = 'P1'");
    const double antes = bd->Valor(ubicacion).toDouble();
    const QString corrida = QStringLiteral("SELECT FA_Devolucion_desde_pv('CAJA1', 'L7')");
    Sesion primera(bd->Nombre(), bd->Usuario(), bd->Clave());
    Sesion segunda(bd->Nombre(), bd->Usuario(), bd->Clave());
    QString error;
    ASSERT_TRUE(primera.Ejecuta(QStringLiteral("BEGIN; ") + corrida, &error)) << error.toStdString();
    std::thread otra([&] {
        QString e;
        if (!segunda.Ejecuta(QStringLiteral("BEGIN; ") + corrida + QStringLiteral("; COMMIT"), &e)) ADD_FAILURE() << e.toStdString();
    });
    // Let the second run reach the first's locks before the first ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(primera.Ejecuta(QStringLiteral("COMMIT"), &error)) << error.toStdString();
    otra.join();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_PV WHERE ID_LOTE = 'L7'")), QStringLiteral("1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(d.CANTIDAD_UM)::float8 FROM FA_DEVOLUCION_DET d JOIN FA_DEVOLUCION_PV p "
                                       "USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION) WHERE p.ID_LOTE = 'L7'")),
              QStringLiteral("3"));
    EXPECT_EQ(bd->Valor(ubicacion).toDouble(), antes + 3);
    EXPECT_EQ(Errores("L7"), QString());
    bd->Ejecuta(QStringLiteral("DELETE FROM TM_FA_FACTURA_DEVOLUCION"));
}

// A login outside the exchange (one without a user row, a central user with every right) holds the
// advisory lock on the batch's store and id that the returns once waited for, which the manifest
// gives away, and cannot take the exchange's own turn, the store's row of FA_DEVOLUCION_PV_BLOQUEO.
// The batch's returns step completes meanwhile, under a statement timeout that a wait would
// break, and takes the return once; a second run of the store's returns still waits for the first.
TEST_F(DevolucionesTienda, UnLoginAjenoNoDetieneLasDevolucionesDelLote)
{
    const QString sin_fila = bd->Crea_Login(QStringLiteral("ajeno_dev"), false);
    const QString con_derechos = bd->Crea_Login(QStringLiteral("todo_dev"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, "
                               "PERMITE_AUT, PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'Con', 'Todo', 1, 1, 1, 1, 1);"
                               "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E01')")
                    .arg(con_derechos));
    const QString ubicacion = QStringLiteral("SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B1' "
                                             "AND CODIGO_UBICA = 'A' AND CODIGO_PRODUCTO = 'P1'");
    int secuencia = 510;
    for (const QString& login : {sin_fila, con_derechos}) {
        SCOPED_TRACE(login.toStdString());
        const QString lote = QStringLiteral("L%1").arg(secuencia);
        Venta(secuencia, 22, 1);
        Devuelta(QStringLiteral("%1 1 P1 UN B1 A 1").arg(secuencia));
        const double antes = bd->Valor(ubicacion).toDouble();
        Sesion ajeno(bd->Nombre(), login, bd->Clave());
        ASSERT_NO_FATAL_FAILURE(Toma_Cerrojos_Ajenos(
            ajeno, QStringLiteral("pg_advisory_xact_lock(hashtext('FA_Devolucion_desde_pv'), hashtext('E01/S1/%1'))").arg(lote),
            QStringLiteral("FA_DEVOLUCION_PV_BLOQUEO")));
        QString error;
        EXPECT_FALSE(ajeno.Ejecuta(QStringLiteral("SAVEPOINT s; SELECT FA_Devolucion_desde_pv('CAJA1', '%1')").arg(lote), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para consolidar el fin de día de las tiendas")))
            << error.toStdString();
        ASSERT_TRUE(ajeno.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT s")));

        // The exchange's run: its login, the step's own statement, one transaction left open.
        Sesion corrida(bd->Nombre(), bd->Usuario(), bd->Clave());
        const QString paso = QStringLiteral("SELECT FA_Importa_Devoluciones_PV('CAJA1', '%1')").arg(lote);
        ASSERT_TRUE(corrida.Ejecuta(QStringLiteral("SET statement_timeout = '5s'; BEGIN; ") + paso, &error)) << error.toStdString();
        Sesion otra(bd->Nombre(), bd->Usuario(), bd->Clave());
        QString informe_otra;
        Devuelta(QStringLiteral("%1 1 P1 UN B1 A 1").arg(secuencia));
        EXPECT_TRUE(Espera_Al_Primero(bd, corrida, otra, QStringLiteral("SELECT FA_Devolucion_desde_pv('CAJA1', '%1')").arg(lote),
                                      &error, &informe_otra))
            << error.toStdString();
        EXPECT_TRUE(informe_otra.contains(QStringLiteral("ya fueron procesadas"))) << informe_otra.toStdString();
        ajeno.Ejecuta(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_PV WHERE ID_LOTE = '%1'").arg(lote)), QStringLiteral("1"));
        EXPECT_EQ(bd->Valor(ubicacion).toDouble(), antes + 1);
        EXPECT_EQ(Errores(lote.toLatin1().constData()), QString());
        bd->Ejecuta(QStringLiteral("DELETE FROM TM_FA_FACTURA_DEVOLUCION; DELETE FROM TM_FA_FACTURA_ENC"));
        ++secuencia;
    }
}

// A login that is not of the daily exchange takes nothing, whatever its rights: the batch fails and
// nothing is written.
TEST_F(DevolucionesTienda, FueraDelIntercambioNoSeToma)
{
    Venta(505, 22, 1);
    Devuelta(QStringLiteral("505 1 P1 UN B1 A 1"));
    bd->Ejecuta(QStringLiteral("REVOKE kvl_intercambio FROM %1").arg(bd->Usuario()));
    const QString huella = bd->Huella();
    EXPECT_FALSE(Importa("L6"));
    EXPECT_EQ(dialogos.Toma_Textos().join(QLatin1Char('|')),
              QStringLiteral("Usted no posee acceso para consolidar el fin de día de las tiendas"));
    EXPECT_EQ(bd->Huella(), huella);
    bd->Concede_Intercambio(bd->Usuario());
    bd->Ejecuta(QStringLiteral("DELETE FROM TM_FA_FACTURA_DEVOLUCION"));
}

// A batch of every kind taken set-based leaves what taking it one return at a time leaves: returns
// of several lines and of one, goods added up, the same product and unit into two locations (two
// returns), a product that does not exist, a return left without lines, a voucher refused whole,
// another credited at half, a warehouse not of the branch, subcodes with and without their line;
// the same numbers, prices, sums, movements, stock, records and refusals, in the same order, and
// the same answer.
TEST_F(DevolucionesTienda, DeUnaVezComoUnaAUna)
{
    // What a run left in every table the returns write, but the columns each run stamps with its own
    // clock and the refusals' ids (whose order is kept).
    const auto estado_devoluciones = [] {
        QString estado;
        for (const char* tabla : {"fa_devolucion_enc", "fa_devolucion_det", "fa_devolucion_det_subcodigo", "fa_devolucion_pv",
                                  "fa_devolucion_pv_error", "fa_devolucion_inv_ref", "fa_correlativo_documento", "in_movimiento_enc",
                                  "in_movimiento_det", "in_movimiento_referencia", "in_correlativo_movimiento", "in_ubicacion_producto",
                                  "in_bodega_producto", "in_producto_existencia", "fa_factura_det"}) {
            estado += QLatin1String(tabla) + QLatin1Char('\n') +
                      bd->Valor(QStringLiteral("SELECT string_agg((to_jsonb(t) - ARRAY['fecha_creacion', 'fecha_autorizacion', "
                                               "'fecha_autorizo', 'fecha_registro', 'fecha_error', 'id_error'])::text, E'\\n' "
                                               "ORDER BY %2) FROM public.%1 t")
                                    .arg(QLatin1String(tabla),
                                         qstrcmp(tabla, "fa_devolucion_pv_error") == 0
                                             ? QStringLiteral("t.ID_ERROR")
                                             : QStringLiteral("(to_jsonb(t) - ARRAY['fecha_creacion', 'fecha_autorizacion', "
                                                              "'fecha_autorizo', 'fecha_registro'])::text"))) +
                      QLatin1Char('\n');
        }
        return estado;
    };

    Venta(601, 20, 1);
    Venta(602, 21, 1);
    Venta(603, 22, 0);
    for (const char* fila : {"601 1 P1 UN B1 A 2", "601 1 P1 UN B1 A 1", "601 1 PX UN B1 B 1", "601 1 P1 UN B1 B 1",
                             "601 1 PZ UN B1 A 1", "601 1 PX UN B0 R 2", "602 1 P1 UN B1 R 1", "603 0 PX UN B1 A 3",
                             "603 0 P1 UN B1 B 1 2026-12-14 50", "12152026 1 P1 UN B1 A 2 2026-12-10",
                             "12152026 1 PX UN B1 A 1 2026-12-10 25", "12152026 9 P1 UN B1 A 1 2026-12-11"})
        Devuelta(QString::fromLatin1(fila));
    Subcodigo(601, 1, "PX", "B1", "B", "S-01", "1");
    Subcodigo(601, 1, "P1", "B1", "B", "S-02", "1");
    Subcodigo(601, 1, "P1", "B1", "A", "S-03", "2");
    Subcodigo(601, 1, "P1", "B1", "A", "S-03", "1");
    Subcodigo(601, 1, "P1", "B1", "A", "Z-0", "0");
    Subcodigo(602, 1, "P1", "B1", "R", "S-04", "1");
    Subcodigo(603, 0, "PX", "B1", "A", "S-05", "3");
    const QString respuesta = QStringLiteral("SELECT concat_ws('|', hechas, array_to_string(notas, '|'), cardinality(ids), "
                                             "(SELECT string_agg(x::text, ',' ORDER BY x) FROM unnest(usados) x)) FROM %1('CAJA1', 'L8')");

    bd->Ejecuta(QStringLiteral("BEGIN"));
    const QString una_a_una = bd->Valor(respuesta.arg(QStringLiteral("fa_devolucion_pv_una_a_una")));
    const QString estado_una_a_una = estado_devoluciones();
    bd->Ejecuta(QStringLiteral("ROLLBACK"));
    bd->Ejecuta(QStringLiteral("BEGIN"));
    const QString de_una_vez = bd->Valor(respuesta.arg(QStringLiteral("fa_devolucion_pv_conjunto")));
    const QString estado_de_una_vez = estado_devoluciones();
    bd->Ejecuta(QStringLiteral("ROLLBACK"));

    EXPECT_TRUE(una_a_una.startsWith(QStringLiteral("4|"))) << una_a_una.toStdString();
    EXPECT_EQ(de_una_vez, una_a_una);
    EXPECT_EQ(estado_de_una_vez, estado_una_a_una);
    bd->Ejecuta(QStringLiteral("DELETE FROM TM_FA_FACTURA_DEVOLUCION; DELETE FROM TM_FA_FACTURA_DEVOLUCION_SUBCODIGO"));
}

// A return taken one at a time sums its header from its lines whatever the session said of the
// sums before (the set-based import says so only for its own statements).
TEST_F(DevolucionesTienda, UnaAUnaSumaAunqueLaSesionDigaQueNo)
{
    Venta(611, 20, 1);
    Devuelta(QStringLiteral("611 1 P1 UN B1 A 2"));
    Devuelta(QStringLiteral("611 1 PX UN B1 A 1"));
    bd->Ejecuta(QStringLiteral("SET kvl.fa_sumas_escritas = 'S'"));
    bd->Ejecuta(QStringLiteral("BEGIN"));
    const QString hechas = bd->Valor(QStringLiteral("SELECT hechas FROM fa_devolucion_pv_una_a_una('CAJA1', 'L11')"));
    const QString distintas = bd->Valor(QStringLiteral(
        "SELECT count(*) FROM FA_DEVOLUCION_ENC e "
        "JOIN (SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, sum(VALOR_TOTAL) AS vt FROM FA_DEVOLUCION_DET GROUP BY 1, 2, 3) s "
        "USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION) WHERE e.MONTO_TOTAL IS DISTINCT FROM s.vt"));
    bd->Ejecuta(QStringLiteral("ROLLBACK"));
    bd->Ejecuta(QStringLiteral("RESET kvl.fa_sumas_escritas"));
    EXPECT_EQ(hechas, QStringLiteral("1"));
    EXPECT_EQ(distintas, QStringLiteral("0"));
    bd->Ejecuta(QStringLiteral("DELETE FROM TM_FA_FACTURA_DEVOLUCION; DELETE FROM TM_FA_FACTURA_DEVOLUCION_SUBCODIGO"));
}

// What the centre refuses of a store's return, with the reason it records; nothing of it stays.
struct Rechazada {
    const char* fila;        // the staged row (Devuelta); sequence 506 is a sale of invoice A-22
    const char* preparacion; // SQL run before the step
    const char* motivo;
};

class DevolucionTiendaRechazada : public DevolucionesTienda, public ::testing::WithParamInterface<Rechazada> {};

TEST_P(DevolucionTiendaRechazada, VaALosErroresConSuMotivo)
{
    static int lote = 0;
    const QByteArray nombre = QByteArray("R") + QByteArray::number(++lote);
    const Rechazada& caso = GetParam();
    Venta(506, 22, 1);
    Devuelta(QString::fromUtf8(caso.fila));
    if (*caso.preparacion) bd->Ejecuta(QStringLiteral("BEGIN; %1; COMMIT").arg(QString::fromUtf8(caso.preparacion)));
    const QString antes = bd->Valor(QStringLiteral("SELECT concat_ws(':', (SELECT count(*) FROM FA_DEVOLUCION_ENC), "
                                                   "(SELECT max(ULTIMO_NUMERO) FROM FA_CORRELATIVO_DOCUMENTO), "
                                                   "(SELECT sum(DEVUELTO_ST) FROM FA_FACTURA_DET), "
                                                   "(SELECT sum(DISPONIBLE_UP) FROM IN_UBICACION_PRODUCTO))"));
    ASSERT_TRUE(Importa(nombre.constData())) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = 'ED'"));
    EXPECT_TRUE(Errores(nombre.constData()).endsWith(QLatin1Char(':') + QString::fromUtf8(caso.motivo)))
        << Errores(nombre.constData()).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', (SELECT count(*) FROM FA_DEVOLUCION_ENC), "
                                       "(SELECT max(ULTIMO_NUMERO) FROM FA_CORRELATIVO_DOCUMENTO), "
                                       "(SELECT sum(DEVUELTO_ST) FROM FA_FACTURA_DET), "
                                       "(SELECT sum(DISPONIBLE_UP) FROM IN_UBICACION_PRODUCTO))")),
              antes);
    EXPECT_EQ(Pendientes(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(
    Tienda, DevolucionTiendaRechazada,
    ::testing::Values(
        Rechazada{"506 1 PZ UN B1 A 1", "", "El producto PZ no existe"},
        Rechazada{"506 1 P1 KG B1 A 1", "", "El producto P1 no tiene la unidad de medida KG"},
        Rechazada{"506 1 SV UN B1 A 1",
                  "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO) "
                  "VALUES ('E01', 'TS', 'Servicio', 'S'); "
                  "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
                  "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, DESCUENTO_PRODUCTO, EXENTO_IVA, "
                  "ESTADO_PRODUCTO, COSTO_PROMEDIO) VALUES ('E01', 'SV', 'Instalación', 'TS', 'NO', 'FA', 'SA', 'MA', 0, 'N', 'A', 0); "
                  "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
                  "VALUES ('E01', 'SV', 'UN', 'Unidad', 1)",
                  "El producto SV es un servicio, no se puede devolver"},
        Rechazada{"506 1 P1 UN B1 A 0", "", "La cantidad del producto P1 debe ser mayor que cero"},
        Rechazada{"506 1 P1 UN B9 A 1", "", "La bodega B9 no es una bodega activa de la sucursal S1"},
        Rechazada{"506 1 P1 UN B1 R 1", "", "La ubicación R no existe en la bodega B1"},
        Rechazada{"506 1 P1 UN B1 A 1 2026-12-14 101", "", "El porcentaje aplicado debe estar entre 0 y 100"},
        // A voucher's currency, rates and date.
        Rechazada{"12152026 1 P1 UN B1 A 1 2026-12-14 100 EUR", "", "La moneda EUR no existe"},
        Rechazada{"12152026 1 P1 UN B1 A 1 2026-12-14 100 GTQ 0", "", "La tasa del dólar debe ser mayor que cero"},
        Rechazada{"12152026 1 P1 UN B1 A 1 2100-01-01", "", "La fecha de la devolución debe estar entre los años 1900 y 2099"},
        // The goods cannot come back into stock without the return's movement type.
        Rechazada{"506 1 P1 UN B1 A 1", "UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = Null",
                  "Debe indicar en los parámetros de facturación el tipo de movimiento de entrada por devolución"}));

} // namespace
