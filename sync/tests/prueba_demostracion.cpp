// The demonstration as kvl-db makes it (DemostracionPrueba.h): every report and list of the
// programs finds rows for the dates its dialog proposes, the centre's and the stores' figures
// agree, each store's first till has one closing a day of its month, dated on its day, at the
// store and the centre, the walk-in identity CF is a client of its own, and the central store's
// cashier has codes to try the till's code check with.
#include "frame/db/EnlaceBD.h"
#include "sync/tests/DemostracionPrueba.h"
#include "tests/support/CifrasCiclo.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using Tienda = DemostracionPrueba::Tienda;

class Demostracion : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        DemostracionPrueba& d = DemostracionPrueba::Hecha();
        central = d.central.get();
        tiendas = d.tiendas;
    }

    static inline BaseDatosPrueba* central = nullptr;
    static inline std::span<Tienda> tiendas;
};

// A report or list: where it reads (the centre, or each store), what its dialog runs for the
// proposed filters (company 01, every branch or the one chosen, from the first of the month or
// from today, to today), and how many rows it then reads.
struct Reporte {
    const char* nombre;
    bool central;
    const char* prepara;
    const char* filas;
};

void PrintTo(const Reporte& r, std::ostream* os) { *os << r.nombre; }

class ReporteDeLaDemostracion : public Demostracion, public ::testing::WithParamInterface<Reporte> {};

TEST_P(ReporteDeLaDemostracion, TieneFilasEnLasFechasQuePropone)
{
    const Reporte& r = GetParam();
    const QString sql = QStringLiteral("WITH periodo AS (SELECT date_trunc('month', current_date)::date AS inicio, current_date AS hoy) ");
    const auto cuenta = [&](BaseDatosPrueba& bd) {
        if (*r.prepara) bd.Valor(sql + QLatin1String(r.prepara));
        return bd.Valor(sql + QLatin1String(r.filas)).toInt();
    };
    if (r.central) {
        EXPECT_GT(cuenta(*central), 0) << r.nombre;
        return;
    }
    for (Tienda& t : tiendas) EXPECT_GT(cuenta(*t.bd), 0) << r.nombre << " en " << t.carpeta;
}

INSTANTIATE_TEST_SUITE_P(
    Programas, ReporteDeLaDemostracion,
    ::testing::Values(
        Reporte{"Resumen de venta", true,
                "SELECT FA_Resumen_venta('01', NULL, inicio, hoy, 10, 0, 'L') FROM periodo",
                "SELECT count(*) FROM RPT_RESUMEN_VTA WHERE ID_PROCESO = pg_backend_pid() AND VALOR5 > 0"},
        Reporte{"Volúmenes por tienda", true,
                "SELECT FA_Venta_SFM('01', 1, NULL, NULL, NULL, NULL, 'L', inicio, hoy) FROM periodo",
                "SELECT count(DISTINCT CODIGO_ENTIDAD) FROM RPT_VENTA_SF WHERE ID_PROCESO = pg_backend_pid()"},
        Reporte{"Volúmenes por familia", true,
                "SELECT FA_Venta_SFM('01', 2, NULL, NULL, NULL, NULL, 'L', inicio, hoy) FROM periodo",
                "SELECT count(*) FROM RPT_VENTA_SF WHERE ID_PROCESO = pg_backend_pid()"},
        Reporte{"Venta por familia y producto", true,
                "SELECT FA_Venta_Familia_Producto('01', NULL, inicio, hoy, 'L', NULL, NULL, 10) FROM periodo",
                "SELECT count(*) FROM RPT_VENTA_FP WHERE ID_PROCESO = pg_backend_pid()"},
        Reporte{"Margen de utilidad", true, "",
                "SELECT count(*) FROM FA_RESUMENDIA_PR, periodo WHERE CODIGO_EMPRESA = '01' AND FECHA_RESUMEN BETWEEN inicio AND hoy"},
        Reporte{"Desglose de formas de pago", true,
                "SELECT FA_Venta_Desglose('01', '01', NULL, hoy, hoy) FROM periodo",
                "SELECT count(*) FROM RPT_VENTA_DESGLOSE WHERE ID_PROCESO = pg_backend_pid()"},
        Reporte{"Comisión por vendedor", true, "",
                "SELECT count(*) FROM FA_FACTURA_ENC, periodo WHERE CODIGO_EMPRESA = '01' AND ESTADO_FACTURA = 'F' "
                "AND CODIGO_VENDEDOR IS NOT NULL AND FECHA_FACTURA BETWEEN inicio AND hoy"},
        // The tills close every evening: the closings of the month up to yesterday's.
        Reporte{"Descuadres de caja", true, "",
                "SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE, periodo WHERE CODIGO_EMPRESA = '01' "
                "AND FECHA_LIQUIDACION::date BETWEEN least(inicio, hoy - 1) AND hoy"},
        Reporte{"Kardex", true,
                "SELECT IN_RPT_Kardex(p_empresa => '01', p_bodega_i => NULL, p_bodega_f => NULL, p_producto_i => NULL, "
                "p_producto_f => NULL, p_fecha_i => inicio, p_fecha_f => hoy, p_sin_existencia => 0, p_prod_servicios => 0) FROM periodo",
                "SELECT count(*) FROM RPT_IN_KARDEX WHERE PROCESO_ID = pg_backend_pid()"},
        Reporte{"Valor de inventario", true,
                "SELECT IN_RPT_Valor_inventario(p_empresa => '01', p_bodega_i => NULL, p_bodega_f => NULL, p_producto_i => NULL, "
                "p_producto_f => NULL, p_fecha_f => hoy, p_sin_existencia => 0) FROM periodo",
                "SELECT count(*) FROM RPT_IN_VALOR_INV WHERE PROCESO_ID = pg_backend_pid()"},
        Reporte{"Movimientos de inventario", true, "",
                "SELECT count(*) FROM IN_MOVIMIENTO_ENC, periodo WHERE CODIGO_EMPRESA = '01' AND FECHA_MOVIMIENTO BETWEEN inicio AND hoy"},
        Reporte{"Pedidos, cotizaciones, devoluciones, traslados, tomas y registro de ventas", true, "",
                "SELECT least((SELECT count(*) FROM FA_PEDIDO_ENC), (SELECT count(*) FROM FA_COTIZACION_ENC), "
                "(SELECT count(*) FROM FA_DEVOLUCION_ENC WHERE ESTADO_DEVOLUCION = 'A'), "
                "(SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC WHERE ESTADO_TRASLADO = 'C'), "
                "(SELECT count(*) FROM IN_TOMA_FISICA_ENC WHERE ESTADO_TOMA = 'A'), "
                "(SELECT count(*) FROM TMP_HOJA_CTRL_ENC WHERE ESTADO_VENTA = 'A'))"},
        Reporte{"Facturas de la caja de hoy", false, "",
                "SELECT count(*) FROM PV_FACTURA_ENC, periodo WHERE CODIGO_EMPRESA = '01' AND FECHA_FACTURA = hoy"},
        Reporte{"Cuadres, vales y recibos de la tienda", false, "",
                "SELECT least((SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE), (SELECT count(*) FROM PV_VALE_DEV_ENC), "
                "(SELECT count(*) FROM PV_RECIBO_CAJA_ENC))"}),
    [](const ::testing::TestParamInfo<Reporte>& i) { return std::to_string(i.index); });

TEST_F(Demostracion, LasCifrasDeLaCentralYLasTiendasCoinciden)
{
    for (Tienda& t : tiendas) {
        SCOPED_TRACE(t.carpeta);
        // What each store sent is what the centre holds for its tills, a month of it.
        const QString enviadas = Facturas_Tienda(*t.bd, true);
        EXPECT_GT(enviadas.count(QLatin1Char('|')), 30);
        EXPECT_EQ(Facturas_Central(*central, {}, QLatin1String(t.sucursal)).toStdString(), enviadas.toStdString());
        // The till's range at the centre stands where the store left it, and came back.
        const QString numero = Numero_Serie(*t.bd, false, QLatin1String(t.sucursal), QLatin1String(t.serie));
        EXPECT_NE(numero, QStringLiteral("-"));
        EXPECT_EQ(Numero_Serie(*central, true, QLatin1String(t.sucursal), QLatin1String(t.serie)), numero);
        // The store sees the centre's stock, every warehouse and product, the sales of both stores in it.
        const std::string de_la_tienda = Existencias(*t.bd, false, QStringLiteral("true")).toStdString();
        ASSERT_FALSE(de_la_tienda.empty());
        EXPECT_EQ(Existencias(*central, true, QStringLiteral("true")).toStdString(), de_la_tienda);
        // Every closing of every till reached the centre.
        const QString cuadres = QStringLiteral("SELECT string_agg(format('%s %s', rtrim(CODIGO_PUNTO_VENTA), n), ' ' ORDER BY "
                                               "CODIGO_PUNTO_VENTA) FROM (SELECT CODIGO_PUNTO_VENTA, count(*) AS n FROM %1 "
                                               "WHERE CODIGO_SUCURSAL = '%2' GROUP BY 1) c");
        EXPECT_EQ(central->Valor(cuadres.arg(QStringLiteral("GN_PUNTO_VENTA_CUADRE"), QLatin1String(t.sucursal))).toStdString(),
                  t.bd->Valor(cuadres.arg(QStringLiteral("PV_PUNTO_VENTA_CUADRE"), QLatin1String(t.sucursal))).toStdString());
    }
    // The central store's second till, on a computer of its own, sold and closed on its days, and
    // the batch of CAJA1's computer brought all of it.
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT format('%s %s', count(DISTINCT f.NUMERO_FACTURA) > 3, "
                                            "(SELECT count(*) > 3 FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_PUNTO_VENTA = 'CAJA3')) "
                                            "FROM FA_FACTURA_ENC f WHERE f.PV_CODIGO_PUNTO_VENTA = 'CAJA3'")),
              QStringLiteral("t t"));
    // The customer both tills created is one client at the centre.
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = '7788990-1'")), QStringLiteral("1"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_PV_ERROR")), QStringLiteral("0"));
}

// Each store's first till was closed every evening of the month up to yesterday: one closing a day,
// each dated on its day; every closing holds its day's invoices; the centre holds the same closings
// with the same dates.
TEST_F(Demostracion, CadaDiaTieneSuCuadreConSuFecha)
{
    const QString dias = central->Valor(QStringLiteral("SELECT string_agg(d::date || ' 1', ' ' ORDER BY d) "
                                                       "FROM generate_series(current_date - 30, current_date - 1, interval '1 day') d"));
    for (Tienda& t : tiendas) {
        SCOPED_TRACE(t.carpeta);
        const QString cuadres = QStringLiteral("SELECT string_agg(format('%s %s', d, n), ' ' ORDER BY d) FROM (SELECT "
                                               "min(FECHA_LIQUIDACION::date) AS d, count(DISTINCT FECHA_LIQUIDACION) AS n FROM %1 "
                                               "WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = '%2' GROUP BY CORRELATIVO_CUADRE) c");
        const QString en_tienda = t.bd->Valor(cuadres.arg(QStringLiteral("PV_PUNTO_VENTA_CUADRE"), QLatin1String(t.punto)));
        // One closing per day, its drawers' rows at one moment.
        EXPECT_EQ(en_tienda.toStdString(), dias.toStdString());
        // A closing takes the day's invoices.
        EXPECT_EQ(t.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC F JOIN PV_PUNTO_VENTA_CUADRE C "
                                             "ON C.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND C.CODIGO_SUCURSAL = F.CODIGO_SUCURSAL "
                                             "AND C.CODIGO_PUNTO_VENTA = F.CODIGO_PUNTO_VENTA AND C.CORRELATIVO_CUADRE = F.CORRELATIVO_CUADRE "
                                             "WHERE F.FECHA_FACTURA::date <> C.FECHA_LIQUIDACION::date")),
                  QStringLiteral("0"));
        // The centre got every closing and deposit with its moment.
        const QString momentos = QStringLiteral("SELECT string_agg(format('%s %s %s', CORRELATIVO_CUADRE, rtrim(CODIGO_MONEDA), "
                                                "FECHA_LIQUIDACION), ', ' ORDER BY CORRELATIVO_CUADRE, CODIGO_MONEDA) FROM %1 "
                                                "WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = '%2'");
        EXPECT_EQ(central->Valor(cuadres.arg(QStringLiteral("GN_PUNTO_VENTA_CUADRE"), QLatin1String(t.punto))).toStdString(),
                  en_tienda.toStdString());
        const QString de_la_tienda = t.bd->Valor(momentos.arg(QStringLiteral("PV_PUNTO_VENTA_CUADRE"), QLatin1String(t.punto)));
        EXPECT_EQ(central->Valor(momentos.arg(QStringLiteral("GN_PUNTO_VENTA_CUADRE"), QLatin1String(t.punto))).toStdString(),
                  de_la_tienda.toStdString());
        EXPECT_EQ(central->Valor(momentos.arg(QStringLiteral("GN_PUNTO_VENTA_DEPOSITO"), QLatin1String(t.punto))).toStdString(),
                  de_la_tienda.toStdString());
    }
}

// The walk-in customers' identity CF belongs to a client of its own at the centre and at each
// store, after the month's exchanges: a CF sale never names a real person's record.
TEST_F(Demostracion, ElConsumidorFinalEsUnClienteAparte)
{
    const QString de_cf = QStringLiteral("(SELECT CODIGO_CLIENTE FROM %1 WHERE CODIGO_EMPRESA = '01' AND rtrim(NIT_CLIENTE) = 'CF')");
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT string_agg(rtrim(N.NIT_CLIENTE) || ' ' || C.NOMBRE_CLIENTE, ', ') FROM GN_CLIENTE_NIT N "
                                            "JOIN GN_CLIENTE C ON C.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                                            "WHERE N.CODIGO_EMPRESA = '01' AND N.CODIGO_CLIENTE = %1")
                                 .arg(de_cf.arg(QStringLiteral("GN_CLIENTE_NIT")))),
              QStringLiteral("CF Consumidor Final"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT C.NOMBRE_CLIENTE FROM GN_CLIENTE_NIT N JOIN GN_CLIENTE C ON C.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                                            "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE WHERE N.CODIGO_EMPRESA = '01' AND N.NIT_CLIENTE = '4455667-1'")),
              QStringLiteral("María José López Castillo"));
    for (Tienda& t : tiendas) {
        SCOPED_TRACE(t.carpeta);
        EXPECT_EQ(t.bd->Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE), ',') FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01' "
                                             "AND CODIGO_CLIENTE = %1")
                                  .arg(de_cf.arg(QStringLiteral("PV_CLIENTE")))),
                  QStringLiteral("CF"));
        EXPECT_EQ(t.bd->Valor(QStringLiteral("SELECT NOMBRE_FACTURA FROM PV_CLIENTE WHERE CODIGO_EMPRESA = '01' AND NIT_CLIENTE = '4455667-1'")),
                  QStringLiteral("María José López Castillo"));
    }
}

// The central store's cashier holds a discount code and an annulment code, kept as salted hashes,
// which the till's check accepts each for its own use; the north store's cashier holds none.
TEST_F(Demostracion, LaCajaCentralTieneCodigosParaProbarLaRevision)
{
    Tienda& caja_central = tiendas[0];
    EXPECT_EQ(caja_central.bd->Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_DESCUENTO LIKE '$2_$%', CODIGO_ANULACION LIKE '$2_$%', "
                                                    "CODIGO_DESCUENTO <> CODIGO_ANULACION) FROM PV_USUARIO WHERE USUARIO = '%1'")
                                         .arg(caja_central.cajero)),
              QStringLiteral("t|t|t"));
    EXPECT_EQ(tiendas[1].bd->Valor(QStringLiteral("SELECT count(*) FROM PV_USUARIO WHERE CODIGO_DESCUENTO IS NOT NULL OR CODIGO_ANULACION IS NOT NULL")),
              QStringLiteral("0"));
    EnlaceBD caja;
    QString error;
    ASSERT_TRUE(caja.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), caja_central.cajero, caja_central.bd->Clave(), caja_central.bd->Nombre()}, &error))
        << error.toStdString();
    const struct {
        int modo;
        const char* codigo;
        const char* autoriza;
    } casos[] = {{1, "1357", "t"}, {3, "1357", "t"}, {2, "2468", "t"}, {2, "1357", "f"}};
    for (const auto& c : casos) {
        const QList<QStringList> filas = caja.Filas(QStringLiteral("CALL PV_REVISA_CODIGO($1::integer, $2, NULL, NULL, NULL)"),
                                                    {c.modo, QString::fromLatin1(c.codigo)}, &error);
        ASSERT_EQ(filas.size(), 1) << error.toStdString();
        EXPECT_EQ(filas.first().value(0), QLatin1String(c.autoriza)) << c.modo << " " << c.codigo;
    }
}

}  // namespace
