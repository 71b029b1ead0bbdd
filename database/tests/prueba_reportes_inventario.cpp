// The stock reports' procedures and templates: the kardex and the inventory valuation over
// authorised movements, read as the user reads them through the report engine's text.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Login.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"
#include "tests/support/VentanaPrueba.h"

#include <QDialog>

namespace {

// Fixture shared by the stock tests: it seeds one small set of movements, runs a procedure in the
// application's session, and then checks the result twice, first as raw work rows through Filas
// and then as printed text through Imprime and Linea. The work tables are keyed by PROCESO_ID, the
// server process of the connection that ran the procedure, so both readings must filter by
// proceso_.
class ReportesInventario : public PruebaBD {
protected:
    // Runs once per suite, not per test. The parameterised suite below inherits it and seeds
    // again, and the plain INSERTs have no conflict clause, so each suite needs a database without
    // these rows.
    static void SetUpTestSuite()
    {
        // This static method hides the base one, so the base has to be called by name, and first,
        // because the next statements already use bd.
        PruebaBD::SetUpTestSuite();
        // Product P1 and service S1 in warehouses B1 and B2: P1 enters 10 at 5.00 in December, 4 more
        // at 6.50 and leaves 3 in January (B1), 2 enter B2 in January; a pending exit moves nothing.
        // The reports' work rows are written by a user of the system.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'R', 'I')")
                        .arg(bd->Usuario()));
        // Costs are totals per line, not unit prices: 4 units for 26 is 6.50 each, and 2 for 11 is
        // 5.50. The exit of 3 carries the average cost at that moment, (50 + 26) / 14 = 5.4286, so
        // 3 units cost 16.2857. The pending exit of 9 is dated inside the tested periods on
        // purpose: if it were counted, B1 would end at 2 instead of 11.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO) "
            "VALUES ('E01', 'TP', 'Productos', 'P'), ('E01', 'TS', 'Servicios', 'S');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) "
            "VALUES ('E01', 'NO', 'Sin subcódigo');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'M1', 'Marca');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'F1', 'Familia');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'F1', 'S1', 'Sub');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P1', 'Tornillo', 'TP', 'NO', 'F1', 'S1', 'M1'), ('E01', 'S1', 'Instalación', 'TS', 'NO', 'F1', 'S1', 'M1');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Central'), ('E01', 'B2', 'Tienda');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, "
            "TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada por compra', 'E'), ('E01', 'SA', 'Salida por venta', 'S');"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 1, DATE '2026-12-20', 'A'), "
            "('E01', 'B1', 'EN', 2, DATE '2027-01-05', 'A'), ('E01', 'B1', 'SA', 1, DATE '2027-01-10', 'A'), "
            "('E01', 'B1', 'SA', 2, DATE '2027-01-11', 'P'), ('E01', 'B2', 'EN', 1, DATE '2027-01-15', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_TOTAL_MOV) VALUES "
            "('E01', 'B1', 'EN', 1, 'U1', 'P1', 'UN', 10, 0, 10, 0, 50), "
            "('E01', 'B1', 'EN', 2, 'U1', 'P1', 'UN', 4, 0, 4, 0, 26), ('E01', 'B1', 'EN', 2, 'U1', 'S1', 'UN', 1, 0, 1, 0, 0), "
            "('E01', 'B1', 'SA', 1, 'U1', 'P1', 'UN', 0, 3, 0, 3, 16.2857), "
            "('E01', 'B1', 'SA', 2, 'U1', 'P1', 'UN', 0, 9, 0, 9, 48), "
            "('E01', 'B2', 'EN', 1, 'U1', 'P1', 'UN', 2, 0, 2, 0, 11);"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        // The global points at a member of this fixture object, so it is only valid while the test
        // lives; TearDown clears it.
        Forma_Principal = &ventana;
        // Without KVL_RAIZ in the environment the path becomes plain /reports/, and the templates
        // are looked for there.
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        // Asks the server for its process id through the application's own query function, so that
        // it matches the PROCESO_ID of rows written by Ejecuta_SQL.
        proceso_ = Obtiene_Valor(QStringLiteral("SELECT pg_backend_pid()"));
    }
    void TearDown() override
    {
        // Cleared before the fixture, and ventana with it, is destroyed; otherwise the global
        // would be left dangling.
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    // This connection's work rows, one text each.
    QString Filas(const char* consulta)
    {
        // The query must hold a %1 where the process id goes. When no row matches, string_agg
        // yields NULL rather than a row list.
        return bd->Valor(QString::fromUtf8(consulta).arg(proceso_));
    }
    // The report's text lines, as the preview shows them.
    QStringList Imprime(const QString& reporte, const QString& seleccion, const QStringList& formulas)
    {
        // The parameter array is sized to the formulas before it is filled by index. Each entry is
        // a NAME=value text that the template reads, such as SUPRIME_COSTO=True.
        Dimensiona_Parametros(static_cast<int>(formulas.size()));
        for (qsizetype i = 0; i < formulas.size(); ++i) Parametros_Reporte[i] = formulas.at(i);
        QStringList lineas;
        // The script has to be queued before the report runs, because the preview opens inside
        // that call. It copies the text while the preview is still open and then rejects the
        // dialog so the call can return. If no dialog opens, lineas stays empty.
        dialogos.Guion([&lineas](QDialog& d) {
            lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
            d.reject();
        });
        Ejecuta_Reporte(reporte, seleccion, QStringLiteral("Prueba"), QStringLiteral("P"), QString(), QStringLiteral("V"));
        return lineas;
    }
    // Returns the first matching line only, with runs of spaces collapsed, so expectations depend
    // on the order of values and not on column widths. The match is case sensitive: "Costo" does
    // not find "COSTO". No match gives an empty string, which the tests use to prove that
    // something is not printed.
    static QString Linea(const QStringList& lineas, const QString& contiene)
    {
        for (const QString& l : lineas)
            if (l.contains(contiene)) return l.simplified();
        return {};
    }
    VentanaPrueba ventana;
    QString proceso_;
};

// Joins all rows of one process into a single text. The ORDER BY makes it repeatable, rtrim drops
// the padding of the codes and the casts round to two decimals, so 59.7143 reads 59.71. concat_ws
// skips NULLs, which is why an opening row, with no date, type or number, shows seven fields
// instead of ten.
const char* const Kardex = "SELECT string_agg(concat_ws('|', rtrim(CODIGO_BODEGA), CODIGO_PRODUCTO, SECUENCIA, FECHA_MOVIMIENTO, "
                           "rtrim(CODIGO_TIPO_MOVIMIENTO), NUMERO_MOVIMIENTO, ENTRADA::numeric(9,2), SALIDA::numeric(9,2), "
                           "SALDO::numeric(9,2), SALDO_COSTO::numeric(9,2)), ';' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, "
                           "SECUENCIA) FROM RPT_IN_KARDEX WHERE PROCESO_ID = %1";

TEST_F(ReportesInventario, ElKardexLlevaElSaldoDesdeAntesDelPeriodo)
{
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_RPT_Kardex(p_empresa => 'E01', p_bodega_i => Null, p_bodega_f => Null, "
                                           "p_producto_i => Null, p_producto_f => Null, p_fecha_i => DATE '2027-01-01', "
                                           "p_fecha_f => DATE '2027-01-31', p_sin_existencia => 1, p_prod_servicios => 0);")));
    // The pending exit and the service are left out.
    EXPECT_EQ(Filas(Kardex), QStringLiteral("B1|P1|0|0.00|0.00|10.00|50.00;"
                                            "B1|P1|1|2027-01-05|EN|2|4.00|0.00|14.00|76.00;"
                                            "B1|P1|2|2027-01-10|SA|1|0.00|3.00|11.00|59.71;"
                                            "B2|P1|0|0.00|0.00|0.00|0.00;"
                                            "B2|P1|1|2027-01-15|EN|1|2.00|0.00|2.00|11.00"));

    QStringList lineas = Imprime(QStringLiteral("IN_Kardex"), QStringLiteral("{RPT_IN_KARDEX.PROCESO_ID} = ") + proceso_,
                                 {QStringLiteral("FINI=Date(2027,1,1)"), QStringLiteral("FFIN=Date(2027,1,31)"),
                                  QStringLiteral("SUPRIME_COSTO=False")});
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Stops the test here if the preview never opened, since constFirst below needs at least one
    // line.
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.constFirst().startsWith(QStringLiteral("KARDEX POR BODEGA Y PRODUCTO")));
    // B1 prints first, so this is its opening line: balance 10.00, cost in and out 0.00, and cost
    // balance 50.00.
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Saldo inicial")).endsWith(QStringLiteral("10.00 0.00 0.00 50.00")))
        << Linea(lineas, QStringLiteral("Saldo inicial")).toStdString();
    // Reads as units out, unit balance, cost in, cost out and cost balance; the stored 16.2857
    // prints as 16.29.
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Salida por venta")).endsWith(QStringLiteral("3.00 11.00 0.00 16.29 59.71")))
        << Linea(lineas, QStringLiteral("Salida por venta")).toStdString();
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Bodega:")).contains(QStringLiteral("B1 Central")));

    // Without the cost right no cost is printed.
    lineas = Imprime(QStringLiteral("IN_Kardex"), QStringLiteral("{RPT_IN_KARDEX.PROCESO_ID} = ") + proceso_,
                     {QStringLiteral("FINI=Date(2027,1,1)"), QStringLiteral("FFIN=Date(2027,1,31)"),
                      QStringLiteral("SUPRIME_COSTO=True")});
    // The line now ends at the unit balance: in 0.00, out 3.00, balance 11.00. Finding it also
    // shows that the report did print, so the empty results below mean missing costs and not a
    // missing report.
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Salida por venta")).endsWith(QStringLiteral("0.00 3.00 11.00")))
        << Linea(lineas, QStringLiteral("Salida por venta")).toStdString();
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Costo")).isEmpty());
    EXPECT_TRUE(Linea(lineas, QStringLiteral("59.71")).isEmpty());

    // A second run on the connection replaces the first one's rows; services come in when asked.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_RPT_Kardex(p_empresa => 'E01', p_bodega_i => 'B1', p_bodega_f => 'B1', "
                                           "p_producto_i => 'S1', p_producto_f => 'S1', p_fecha_i => DATE '2027-01-01', "
                                           "p_fecha_f => DATE '2027-01-31', p_sin_existencia => 0, p_prod_servicios => 1);")));
    // Filas reads every row of the process, so any P1 row left from the first run would appear
    // here. The service entered at no cost, hence a balance of 1 unit worth 0.00.
    EXPECT_EQ(Filas(Kardex), QStringLiteral("B1|S1|0|0.00|0.00|0.00|0.00;B1|S1|1|2027-01-05|EN|2|1.00|0.00|1.00|0.00"));
}

// The kardex runs as the tables' owner: only a user of the company prepares it, from any client.
TEST_F(ReportesInventario, ElKardexSoloParaUsuariosDeLaEmpresa)
{
    const QString llamada = QStringLiteral("SELECT IN_RPT_Kardex(p_empresa => 'E01', p_fecha_i => DATE '2027-01-01', "
                                           "p_fecha_f => DATE '2027-01-31')");
    // Uses pg_backend_pid() instead of proceso_ because each Sesion is a connection of its own,
    // with its own work rows.
    const QString filas = QStringLiteral("SELECT count(*) FROM RPT_IN_KARDEX WHERE PROCESO_ID = pg_backend_pid()");
    // Takes away the link between user and company while the user itself remains, so the refusal
    // can only come from the missing link.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'").arg(bd->Usuario()));
    {
        Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
        ASSERT_TRUE(usuario.Conectada());
        QString error;
        EXPECT_FALSE(usuario.Ejecuta(llamada, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("Usted no es usuario de la empresa E01"))) << error.toStdString();
        EXPECT_EQ(usuario.Valor(filas), QStringLiteral("0"));
    }
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E01')").arg(bd->Usuario()));
    Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(usuario.Conectada());
    QString error;
    EXPECT_TRUE(usuario.Ejecuta(llamada, &error)) << error.toStdString();
    // With the optional arguments left out, all warehouses and products are taken, services
    // included: three rows for P1 in B1, two for P1 in B2 and two for S1 in B1.
    EXPECT_EQ(usuario.Valor(filas), QStringLiteral("7"));
}

TEST_F(ReportesInventario, ElValorDeInventarioEsElQueDejanLosMovimientos)
{
    const char* const valor = "SELECT string_agg(concat_ws('|', rtrim(CODIGO_BODEGA), CODIGO_PRODUCTO, EXISTENCIA::numeric(9,2), "
                              "COSTO_UNITARIO::numeric(9,4), VALOR::numeric(9,2)), ';' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) "
                              "FROM RPT_IN_VALOR_INV WHERE PROCESO_ID = %1";
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_RPT_Valor_inventario(p_empresa => 'E01', p_bodega_i => Null, "
                                           "p_bodega_f => Null, p_producto_i => 'P1', p_producto_f => 'P1', "
                                           "p_fecha_f => DATE '2027-01-12', p_sin_existencia => 0);")));
    // The cut at 12 January leaves out the B2 entry of the 15th, and with p_sin_existencia 0 that
    // warehouse gets no row. The unit cost is the value over the stock: 59.7143 / 11 = 5.4286.
    EXPECT_EQ(Filas(valor), QStringLiteral("B1|P1|11.00|5.4286|59.71"));

    // The family condition is on IN_PRODUCTO, so the template has to join the work rows to the
    // product table for it to apply.
    const QStringList lineas = Imprime(QStringLiteral("IN_Valor_inv"),
                                       QStringLiteral("{IN_PRODUCTO.CODIGO_FAMILIA} >='F1' And {IN_PRODUCTO.CODIGO_FAMILIA} <= 'F1' "
                                                      "And {RPT_IN_VALOR_INV.PROCESO_ID} = ") + proceso_,
                                       {QStringLiteral("FFIN=Date(2027,1,12)"), QStringLiteral("SUPRIME_COSTO=False")});
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Linea(lineas, QStringLiteral("Tornillo")), QStringLiteral("P1 Tornillo 11.00 5.4286 59.71"));
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Total del inventario")).endsWith(QStringLiteral("59.71")));

    // The stock at a later date, for every warehouse; without the cost right only quantities.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_RPT_Valor_inventario(p_empresa => 'E01', p_bodega_i => Null, "
                                           "p_bodega_f => Null, p_producto_i => Null, p_producto_f => Null, "
                                           "p_fecha_f => DATE '2027-12-31', p_sin_existencia => 0);")));
    // B2 now counts, 11 / 2 = 5.50 each. Unlike the kardex, this procedure is given no switch for
    // services, and S1 is listed with a value of zero.
    EXPECT_EQ(Filas(valor), QStringLiteral("B1|P1|11.00|5.4286|59.71;B1|S1|1.00|0.0000|0.00;B2|P1|2.00|5.5000|11.00"));
    const QStringList sin_costo = Imprime(QStringLiteral("IN_Valor_inv"), QStringLiteral("{RPT_IN_VALOR_INV.PROCESO_ID} = ") + proceso_,
                                          {QStringLiteral("FFIN=Date(2027,12,31)"), QStringLiteral("SUPRIME_COSTO=True")});
    // Tornillo is printed for both warehouses; Linea returns the first, B1 with 11.00.
    EXPECT_EQ(Linea(sin_costo, QStringLiteral("Tornillo")), QStringLiteral("P1 Tornillo 11.00"));
    EXPECT_TRUE(Linea(sin_costo, QStringLiteral("Valor")).isEmpty());
}

// The prices of the lists that name each branch, by the selection the dialog builds.
TEST_F(ReportesInventario, LosPreciosSonLosDeLasListasDeCadaSucursal)
{
    // L1 and L2 both price P1 in S01, and L2 also serves S02, so a selection must filter by date
    // and by branch to leave one price. The INSERT into GN_LISTA_PRECIO_SUCURSAL names no columns
    // and depends on the table's order: company, list, branch.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S01', 'Centro'), "
        "('E01', 'S02', 'Norte');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
        "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1);"
        "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) "
        "VALUES ('E01', 'N1', 'Público', 1);"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
        "VALUES ('E01', 'P1', 'UN', 'Unidad', 1);"
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, VALOR_O_MARGEN) "
        "VALUES ('E01', 'L1', 'Lista vieja', DATE '2026-01-01', 'V'), ('E01', 'L2', 'Lista nueva', DATE '2027-01-01', 'V');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L1', 'S01'), ('E01', 'L2', 'S01'), ('E01', 'L2', 'S02');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'UN', 'N1', 9.5), "
        "('E01', 'L2', 'GTQ', 'P1', 'UN', 'N1', 1234.25)"));
    // No procedure runs first: this report reads the price tables directly, so the selection
    // carries no PROCESO_ID. FECHA_INI from 1 June 2026 drops L1, which starts in January 2026,
    // and keeps L2; the branch range S01 to S01 drops Norte.
    const QStringList lineas = Imprime(
        QStringLiteral("IN_Precio_x_sucursal"),
        QStringLiteral("{GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL} >= 'S01' And {GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL} <= 'S01' "
                       "And {GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} >= 'P1' And {IN_PRODUCTO.CODIGO_FAMILIA} <= 'F1' "
                       "And {GN_LISTA_PRECIO_ENC.FECHA_INI} >= DateTime (2026,6,1,00,00,00) And {GN_EMPRESA.CODIGO_EMPRESA} = 'E01'"),
        {QStringLiteral("FEC_REP=DateTime (2026,6,1)")});
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Sucursal:")).contains(QStringLiteral("S01 Centro")));
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Norte")).isEmpty());
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Lista vieja")).isEmpty());
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Lista:")).contains(QStringLiteral("L2 Lista nueva")));
    // The price is above a thousand so that the grouping comma is checked too: 1234.25 prints as
    // 1,234.25.
    EXPECT_EQ(Linea(lineas, QStringLiteral("Tornillo")), QStringLiteral("P1 Tornillo UN N1 GTQ 1,234.25"));
}

// What the procedures refuse: the run writes no work row.
class ReporteRechazado : public ReportesInventario, public ::testing::WithParamInterface<Rechazo> {};

// One body serves all the cases; each runs as a separate test with its own SetUp and TearDown over
// the same seeded data.
TEST_P(ReporteRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// Each case breaks one condition and keeps the others valid, so the expected message identifies
// the check that fired. The kardex date cases use E01 because the user check comes before the date
// checks: with ZZ they would stop at the first message.
INSTANTIATE_TEST_SUITE_P(
    Procedimientos, ReporteRechazado,
    ::testing::Values(
        // The kardex asks first whether its caller is a user of the company.
        Rechazo{QStringLiteral("SELECT IN_RPT_Kardex(p_empresa => 'ZZ', p_fecha_i => DATE '2027-01-01', p_fecha_f => DATE '2027-01-31')"),
                QStringLiteral("Usted no es usuario de la empresa ZZ")},
        Rechazo{QStringLiteral("SELECT IN_RPT_Kardex(p_empresa => 'E01', p_fecha_i => Null, p_fecha_f => DATE '2027-01-31')"),
                QStringLiteral("Debe indicar la fecha inicial y la fecha final")},
        Rechazo{QStringLiteral("SELECT IN_RPT_Kardex(p_empresa => 'E01', p_fecha_i => DATE '1800-01-01', p_fecha_f => DATE '2027-01-31')"),
                QStringLiteral("La fecha inicial debe estar entre los años 1900 y 2099")},
        Rechazo{QStringLiteral("SELECT IN_RPT_Valor_inventario(p_empresa => Null, p_fecha_f => DATE '2027-01-31')"),
                QStringLiteral("Debe indicar la empresa")},
        Rechazo{QStringLiteral("SELECT IN_RPT_Valor_inventario(p_empresa => 'E01', p_fecha_f => Null)"),
                QStringLiteral("Debe indicar la fecha final")}));

}  // namespace
