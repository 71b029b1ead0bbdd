// The sales reports over the posted documents: the daily summary by product that the margin
// report reads, the payment-form breakdown that FA_Venta_Desglose prepares per connection, and
// what the margin, breakdown and card templates print from real postings.
#include "frame/db/Conexion.h"
#include "frame/ui/Sistema.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QStringList>

namespace {

class ReportesMargen : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(Datos_Margen_E01(bd->Usuario()));
        preparada_ = false;
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        proceso_ = Obtiene_Valor(QStringLiteral("SELECT pg_backend_pid()"));
        if (preparada_) return;
        preparada_ = true;
        // The documents are posted once for the suite, by the user through the frame.
        for (const QString& sql : Ventas_Margen_E01())
            ASSERT_TRUE(Ejecuta_SQL(sql)) << sql.toStdString() << "\n" << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    }

    static QString Desglose(const char* sucursal, const char* moneda, const char* desde = "DATE '2026-03-01'",
                             const char* hasta = "DATE '2026-03-31'")
    {
        return QStringLiteral("SELECT FA_Venta_Desglose(p_codigo_empresa => 'E01', p_codigo_sucursal => %1, p_codigo_moneda => %2, "
                              "p_fecha_ini => %3, p_fecha_fin => %4);")
            .arg(QLatin1String(sucursal), QLatin1String(moneda), QLatin1String(desde), QLatin1String(hasta));
    }
    // The breakdown rows of a connection: "branch/currency/form=documents:amount" in their order.
    static QString Filas(const QString& proceso)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL) || '/' || rtrim(CODIGO_MONEDA) || '/' || FORMA_PAGO || '=' "
                                        "|| DOCUMENTOS || ':' || MONTO, ' | ' ORDER BY SECUENCIA) FROM RPT_VENTA_DESGLOSE "
                                        "WHERE ID_PROCESO = %1")
                             .arg(proceso));
    }

    QString proceso_;
    static inline bool preparada_ = false;
};

// Per day and product: what the posted invoices sold less what the authorised returns took back,
// in stock units, net sale in the base currency (the dollar invoice at its rate) and cost;
// pending and annulled invoices count for nothing.
TEST_F(ReportesMargen, ElResumenDiarioEsLoFacturadoMenosLoDevuelto)
{
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws(':', FECHA_RESUMEN, rtrim(CODIGO_SUCURSAL), CODIGO_PRODUCTO, CANTIDAD_VENTA::float8, "
                  "VENTA_NETA, COSTO_VENTA), ' ' ORDER BY FECHA_RESUMEN, CODIGO_PRODUCTO) FROM FA_RESUMENDIA_PR")),
              QStringLiteral("2026-03-02:S1:P1:3:256.50:120.00 2026-03-02:S1:PX:2:95.00:0.00 2026-03-05:S1:P1:12:940.50:480.00 "
                             "2026-03-06:S1:P1:1:83.33:40.00 2026-03-07:S1:P1:-1:-85.50:-40.00"));
    // The summary's sale is the invoice lines' own net value.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(VENTA_NETA) FILTER (WHERE FECHA_RESUMEN = DATE '2026-03-02') = "
                                       "(SELECT sum(VALOR_NETO) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10) FROM FA_RESUMENDIA_PR")),
              QStringLiteral("t"));
}

// Cash is what was kept after the change; cheques, cards and other types per bank, issuer and
// type; the authorised returns subtract what they credited. Each run replaces the rows before.
TEST_F(ReportesMargen, ElDesgloseSumaCadaFormaDePagoYRestaLasDevoluciones)
{
    const QString marzo = QStringLiteral("S1/GTQ/Efectivo=1:272.28 | S1/GTQ/Cheques BI: Banco=1:100.00 | S1/GTQ/Tarjetas VI: Visa=1:1100.00 | "
                                         "S1/GTQ/Otros VA: Vale=1:10.00 | S1/GTQ/Devoluciones autorizadas=1:-95.76");
    // The currency's code as the dialog sends it, with the blanks of its column.
    ASSERT_TRUE(Ejecuta_SQL(Desglose("'S1'", "'GTQ  '"))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Filas(proceso_), marzo);
    // No branch and no currency: all of them (the dollar invoice was not paid).
    ASSERT_TRUE(Ejecuta_SQL(Desglose("Null", "Null")));
    EXPECT_EQ(Filas(proceso_), marzo);
    ASSERT_TRUE(Ejecuta_SQL(Desglose("Null", "Null", "DATE '2026-03-05'", "DATE '2026-03-05'")));
    EXPECT_EQ(Filas(proceso_), QStringLiteral("S1/GTQ/Tarjetas VI: Visa=1:1100.00"));
    ASSERT_TRUE(Ejecuta_SQL(Desglose("'S1'", "'USD'")));
    EXPECT_EQ(Filas(proceso_), QString());
    // A branch code in its one form, whatever the case and blanks it comes in.
    ASSERT_TRUE(Ejecuta_SQL(Desglose("' s1 '", "'GTQ'")));
    EXPECT_EQ(Filas(proceso_), marzo);
}

// Two users at once each get the rows of their own run, and the template prints only those.
TEST_F(ReportesMargen, CadaConexionVeSoloLasFilasDeSuCorrida)
{
    Sesion otra(bd->Nombre(), bd->Usuario(), bd->Clave());
    const QString suyo = otra.Valor(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(otra.Ejecuta(Desglose("'S1'", "'GTQ'", "DATE '2026-03-05'", "DATE '2026-03-05'")));
    ASSERT_TRUE(Ejecuta_SQL(Desglose("'S1'", "'GTQ'")));
    ASSERT_TRUE(otra.Ejecuta(Desglose("'S1'", "'GTQ'", "DATE '2026-03-05'", "DATE '2026-03-05'")));
    EXPECT_EQ(Filas(suyo), QStringLiteral("S1/GTQ/Tarjetas VI: Visa=1:1100.00"));
    EXPECT_EQ(Filas(proceso_).count(QLatin1Char('|')), 4);
    QString texto;
    EXPECT_EQ(Imprime_Plantilla("FA_Venta_Desglose.rpt", {QStringLiteral("_user='%1'").arg(bd->Usuario()),
                                                          QStringLiteral("_moneda='GTQ  : Quetzal'")},
                                &texto),
              5);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Período:")), QStringLiteral("Período: 01/03/2026 al 31/03/2026 Moneda: GTQ : Quetzal"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Usuario:")), QStringLiteral("Usuario: ") + bd->Usuario());
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Efectivo")), QStringLiteral("Efectivo 1 272.28"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Total Ventas")), QStringLiteral("Total Ventas 1,482.28"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Devoluciones autorizadas")), QStringLiteral("Devoluciones autorizadas 1 -95.76"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Neto en")), QStringLiteral("Neto en GTQ 1,386.52"));
}

std::vector<Rechazo> Rechazos()
{
    auto r = [](const char* llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT FA_Venta_Desglose(") + QString::fromUtf8(llamada) + QLatin1Char(')'), QString::fromUtf8(mensaje)};
    };
    return {
        r("p_codigo_empresa => Null, p_fecha_ini => DATE '2026-03-01', p_fecha_fin => DATE '2026-03-31'", "Debe indicar la empresa"),
        r("p_codigo_empresa => 'E09', p_fecha_ini => DATE '2026-03-01', p_fecha_fin => DATE '2026-03-31'", "La empresa E09 no existe"),
        r("p_codigo_empresa => 'E01', p_fecha_ini => Null, p_fecha_fin => DATE '2026-03-31'",
          "Debe indicar la fecha inicial y la fecha final"),
        r("p_codigo_empresa => 'E01', p_fecha_ini => DATE '1850-03-01', p_fecha_fin => DATE '2026-03-31'",
          "La fecha inicial debe estar entre los años 1900 y 2099"),
        r("p_codigo_empresa => 'E01', p_codigo_sucursal => 'S9', p_fecha_ini => DATE '2026-03-01', p_fecha_fin => DATE '2026-03-31'",
          "La sucursal S9 no existe"),
        r("p_codigo_empresa => 'E01', p_codigo_moneda => 'EUR', p_fecha_ini => DATE '2026-03-01', p_fecha_fin => DATE '2026-03-31'",
          "La moneda EUR no existe"),
    };
}

class DesgloseRechazado : public ReportesMargen, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(DesgloseRechazado, NoEscribeNada) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(BaseDatos, DesgloseRechazado, ::testing::ValuesIn(Rechazos()));

// The margin per product, family, branch and in all, with its share of the sale; without the cost
// right neither cost nor margin shows. The card report lists the vouchers of the period.
TEST_F(ReportesMargen, ElMargenYLasTarjetasSeImprimenDeLoPosteado)
{
    const QStringList formulas = {QStringLiteral("FINI=Date(2026,3,1)"), QStringLiteral("FFIN=Date(2026,3,31)"),
                                  QStringLiteral("SUPRIME_COSTO=False"), QStringLiteral("SUC_INI=''"), QStringLiteral("SUC_FIN=''")};
    QString texto;
    qint64 pdf = 0;
    EXPECT_EQ(Imprime_Plantilla("FA_Venta_Margen.rpt", formulas, &texto, &pdf), 5);
    EXPECT_GT(pdf, 0);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("P1 ")), QStringLiteral("P1 Camisa 15.00 1,194.83 600.00 594.83 49.78"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("PX ")), QStringLiteral("PX Libro 2.00 95.00 0.00 95.00 100.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Total general")), QStringLiteral("Total general 1,289.83 600.00 689.83 53.48"));

    QStringList sin_costo = formulas;
    sin_costo[2] = QStringLiteral("SUPRIME_COSTO=True");
    EXPECT_EQ(Imprime_Plantilla("FA_Venta_Margen.rpt", sin_costo, &texto), 5);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("P1 ")), QStringLiteral("P1 Camisa 15.00 1,194.83"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Total general")), QStringLiteral("Total general 1,289.83"));
    EXPECT_FALSE(texto.contains(QStringLiteral("Costo")));

    EXPECT_EQ(Imprime_Plantilla("FA_Voucher.rpt", {QStringLiteral("_user='x'"), QStringLiteral("_moneda='GTQ'"),
                                                   QStringLiteral("_FINI=Date(2026,3,1)"), QStringLiteral("_FFIN=DateTime(2026,3,5,23,59,59)"),
                                                   QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal=")},
                                &texto),
              1);
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("05/03/2026")), QStringLiteral("05/03/2026 A 11 411111******1234 12/28 778899 GTQ 1,100.00"));
    EXPECT_EQ(Linea_Texto(texto, QStringLiteral("Total ")), QStringLiteral("Total del emisor 1 1,100.00"));
    // Another branch, or a period before the card, prints nothing.
    EXPECT_EQ(Imprime_Plantilla("FA_Voucher.rpt", {QStringLiteral("_user='x'"), QStringLiteral("_moneda='GTQ'"),
                                                   QStringLiteral("_FINI=Date(2026,3,1)"), QStringLiteral("_FFIN=DateTime(2026,3,4,23,59,59)"),
                                                   QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal=")},
                                &texto),
              0);
    EXPECT_EQ(Imprime_Plantilla("FA_Voucher.rpt", {QStringLiteral("_user='x'"), QStringLiteral("_moneda="),
                                                   QStringLiteral("_FINI=Date(2026,3,1)"), QStringLiteral("_FFIN=DateTime(2026,3,31,23,59,59)"),
                                                   QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal='S2'")},
                                &texto),
              0);
}

}  // namespace
