// The procedures of the sales reports: sales by branch, family or brand per month and the best
// sellers of each family, summed from invoices the invoice procedures posted; what they refuse;
// and the work rows of one connection, which no other connection sees or clears.
#include "frame/db/Conexion.h"
#include "tests/support/DatosReportesVenta.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QStringList>

namespace {

class ReportesVenta : public PruebaReportesVenta {
protected:
    // Runs a procedure on the frame's connection; false with the message shown.
    bool Corre(const QString& llamada) { return Ejecuta_SQL(QStringLiteral("SELECT ") + llamada); }

    // This connection's rows of the comparison: entity|period|value|month %|entity total|entity %|change.
    static QString Comparacion(const QString& proceso)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT string_agg(concat_ws('|', rtrim(CODIGO_ENTIDAD), PERIODO, VALOR::numeric(12,2), coalesce(PORCENTAJE_MES::text, '-'), "
                             "TOTAL_ENTIDAD::numeric(12,2), coalesce(PORCENTAJE_ENTIDAD::text, '-'), coalesce(VARIACION::text, '-')), ';' "
                             "ORDER BY CODIGO_ENTIDAD, PERIODO) FROM RPT_VENTA_SF WHERE ID_PROCESO = %1")
                             .arg(proceso));
    }
    static QString Mejores(const QString& proceso)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT string_agg(concat_ws('|', rtrim(CODIGO_FAMILIA), POSICION, CODIGO_PRODUCTO, VALOR::numeric(12,2), "
                             "coalesce(PORCENTAJE::text, '-'), TOTAL_FAMILIA::numeric(12,2)), ';' ORDER BY CODIGO_FAMILIA, POSICION, CODIGO_PRODUCTO) "
                             "FROM RPT_VENTA_FP WHERE ID_PROCESO = %1")
                             .arg(proceso));
    }
    static QString Proceso() { return Obtiene_Valor(QStringLiteral("SELECT pg_backend_pid()")); }
};

QString Venta_SFM(const QString& cambios)
{
    QString llamada = QStringLiteral(
        "FA_Venta_SFM(p_codigo_empresa => 'E01', p_tipo_reporte => 1, p_codigo_tienda => Null, p_codigo_tienda_f => Null, "
        "p_filtro_ini => Null, p_filtro_fin => Null, p_expresado => 'L', p_fecha_inicial => '2026-03-01', "
        "p_fecha_final => '2026-04-30'");
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nombre = c.section(QStringLiteral("=>"), 0, 0).trimmed();
        const qsizetype i = llamada.indexOf(nombre + QStringLiteral(" => "));
        if (i < 0) {
            llamada += QStringLiteral(", ") + c.trimmed();
            continue;
        }
        qsizetype fin = llamada.indexOf(QStringLiteral(", p_"), i);
        if (fin < 0) fin = llamada.size();
        llamada.replace(i, fin - i, c.trimmed());
    }
    return llamada + QLatin1Char(')');
}

QString Familia_Producto(const char* sucursal, const char* expresado, const char* fam_i, const char* fam_f, const char* top)
{
    return QStringLiteral("FA_Venta_Familia_Producto(p_codigo_empresa => 'E01', p_codigo_sucursal => %1, "
                          "p_fecha_inicial => '2026-03-01', p_fecha_final => '2026-04-30', p_unidades_montos => %2, "
                          "p_fam_i => %3, p_fam_f => %4, p_top_n => %5)")
        .arg(QLatin1String(sucursal), QLatin1String(expresado), QLatin1String(fam_i), QLatin1String(fam_f), QLatin1String(top));
}

TEST_F(ReportesVenta, LasSucursalesSeComparanMesAMesConLoFacturado)
{
    // S1's April holds its invoices and its authorised register day (not the pending one).
    // Completed months: S2 sold nothing in March and still has its row.
    ASSERT_TRUE(Corre(Venta_SFM({})));
    const QString p = Proceso();
    EXPECT_EQ(Comparacion(p), QStringLiteral("S1|2026-03|191.52|100.00|589.78|56.31|-;"
                                             "S1|2026-04|398.26|46.54|589.78|56.31|107.95;"
                                             "S2|2026-03|0.00|0.00|457.52|43.69|-;"
                                             "S2|2026-04|457.52|53.46|457.52|43.69|-"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(DISTINCT DESCRIPCION_ENTIDAD, ',') FROM RPT_VENTA_SF")),
              QStringLiteral("Central,Norte"));
    // Only the months sold in, and a range of one branch.
    ASSERT_TRUE(Corre(Venta_SFM(QStringLiteral("p_completa_meses => 'N'"))));
    EXPECT_EQ(Comparacion(p), QStringLiteral("S1|2026-03|191.52|100.00|589.78|56.31|-;"
                                             "S1|2026-04|398.26|46.54|589.78|56.31|107.95;"
                                             "S2|2026-04|457.52|53.46|457.52|43.69|-"));
    ASSERT_TRUE(Corre(Venta_SFM(QStringLiteral("p_codigo_tienda => 'S2  '; p_codigo_tienda_f => 'S2'"))));
    EXPECT_EQ(Comparacion(p), QStringLiteral("S2|2026-03|0.00|-|457.52|100.00|-;S2|2026-04|457.52|100.00|457.52|100.00|-"));
}

TEST_F(ReportesVenta, FamiliasYMarcasEnUnidadesOMonedaDeComparacion)
{
    const QString p = Proceso();
    // Families of branch S2, in units.
    ASSERT_TRUE(Corre(Venta_SFM(QStringLiteral("p_tipo_reporte => 2; p_codigo_tienda => 'S2'; p_codigo_tienda_f => 'S2'; "
                                               "p_expresado => 'U'; p_completa_meses => 'N'"))));
    EXPECT_EQ(Comparacion(p), QStringLiteral("FA|2026-04|3.00|60.00|3.00|60.00|-;FB|2026-04|2.00|40.00|2.00|40.00|-"));
    // Brands from MA to MA of every branch, in the comparison currency (8 GTQ each): 191.52 / 8
    // is 23.94, 525.54 / 8 rounds to 65.69.
    ASSERT_TRUE(Corre(Venta_SFM(QStringLiteral("p_tipo_reporte => 3; p_filtro_ini => 'MA'; p_filtro_fin => 'MA'; p_expresado => 'C'"))));
    EXPECT_EQ(Comparacion(p), QStringLiteral("MA|2026-03|23.94|100.00|89.63|100.00|-;MA|2026-04|65.69|100.00|89.63|100.00|174.39"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISTINCT DESCRIPCION_ENTIDAD FROM RPT_VENTA_SF")), QStringLiteral("Marca"));
    // Nothing sold in the period: no rows.
    ASSERT_TRUE(Corre(Venta_SFM(QStringLiteral("p_fecha_inicial => '2026-06-01'; p_fecha_final => '2026-06-30'"))));
    EXPECT_EQ(Comparacion(p), QString());
    // A register day has no rate of its own: without the comparison currency's rate it cannot be
    // counted in that currency, and nothing is prepared.
    bd->Ejecuta(QStringLiteral("UPDATE GN_PARAMETRO SET MONEDA_DOLAR = Null"));
    EXPECT_FALSE(Corre(Venta_SFM(QStringLiteral("p_expresado => 'C'"))));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Debe definir la moneda de comparación de la empresa con su tasa en los parámetros generales")});
    ASSERT_TRUE(Corre(Venta_SFM(QStringLiteral("p_expresado => 'C'; p_fecha_final => '2026-03-31'"))));
    EXPECT_EQ(Comparacion(p), QStringLiteral("S1|2026-03|23.94|100.00|23.94|100.00|-"));
    bd->Ejecuta(QStringLiteral("UPDATE GN_PARAMETRO SET MONEDA_DOLAR = 'USD'"));
}

TEST_F(ReportesVenta, LosMejoresVendidosDeCadaFamilia)
{
    const QString p = Proceso();
    ASSERT_TRUE(Corre(Familia_Producto("Null", "'L'", "Null", "Null", "1")));
    EXPECT_EQ(Mejores(p), QStringLiteral("FA|1|P1|574.56|80.13|717.06;FB|1|P2|330.24|100.00|330.24"));
    ASSERT_TRUE(Corre(Familia_Producto("'S1'", "'L'", "'FA'", "'FA'", "1")));
    EXPECT_EQ(Mejores(p), QStringLiteral("FA|1|P1|287.28|66.84|429.78"));
    // Products with the same value share their place; blank or 0 lists every product.
    for (const char* top : {"1", "Null", "0"}) {
        ASSERT_TRUE(Corre(Familia_Producto("'S1'", "'U'", "'FA'", "'FB'", top)));
        EXPECT_EQ(Mejores(p), QStringLiteral("FA|1|P1|3.00|50.00|6.00;FA|1|PX|3.00|50.00|6.00;FB|1|P2|2.00|100.00|2.00")) << top;
    }
}

TEST_F(ReportesVenta, LoQueLosProcedimientosRechazan)
{
    const std::vector<Rechazo> rechazos = {
        {Venta_SFM(QStringLiteral("p_codigo_empresa => 'ZZ'")), QStringLiteral("La empresa ZZ no existe")},
        {Venta_SFM(QStringLiteral("p_tipo_reporte => 4")),
         QStringLiteral("El tipo de reporte debe ser 1 (sucursales), 2 (familias) o 3 (marcas)")},
        {Venta_SFM(QStringLiteral("p_fecha_final => Null")), QStringLiteral("Debe indicar la fecha inicial y la fecha final")},
        {Venta_SFM(QStringLiteral("p_fecha_inicial => '1800-01-01'")),
         QStringLiteral("La fecha inicial debe estar entre los años 1900 y 2099")},
        {Venta_SFM(QStringLiteral("p_expresado => 'X'")),
         QStringLiteral("Los valores deben expresarse en U (unidades), L (moneda base) o C (moneda de comparación)")},
        {Venta_SFM(QStringLiteral("p_completa_meses => 'X'")), QStringLiteral("Completar los meses debe ser S o N")},
        {Familia_Producto("Null", "Null", "Null", "Null", "7"),
         QStringLiteral("Los valores deben expresarse en U (unidades), L (moneda base) o C (moneda de comparación)")},
        {Familia_Producto("Null", "'U'", "Null", "Null", "-1"),
         QStringLiteral("El número de productos por familia debe ser un número entero entre 0 y 9999")},
        {Familia_Producto("Null", "'U'", "Null", "Null", "2.5"),
         QStringLiteral("El número de productos por familia debe ser un número entero entre 0 y 9999")},
        {Familia_Producto("Null", "'U'", "Null", "Null", "'NaN'"),
         QStringLiteral("El número de productos por familia no es un número válido")},
    };
    for (const Rechazo& r : rechazos) {
        SCOPED_TRACE(r.llamada.toStdString());
        Comprueba_Rechazo(*bd, dialogos, Rechazo{QStringLiteral("SELECT ") + r.llamada, r.mensaje});
    }
}

// Two users printing at once: each run replaces only its own connection's rows, and a login reads
// no other connection's rows, even without asking for its own.
TEST_F(ReportesVenta, CadaConexionVeSoloSusFilas)
{
    ASSERT_TRUE(Corre(Venta_SFM({})));
    ASSERT_TRUE(Corre(Familia_Producto("Null", "'L'", "Null", "Null", "Null")));
    const QString mia = Proceso();
    const QString filas = Comparacion(mia);
    const QString mejores = Mejores(mia);
    ASSERT_FALSE(filas.isEmpty());

    Sesion otra(bd->Nombre(), bd->Usuario(), bd->Clave());
    const QString suya = otra.Valor(QStringLiteral("SELECT pg_backend_pid()"));
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT count(*) FROM RPT_VENTA_SF")), QStringLiteral("0"));
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT count(*) FROM RPT_VENTA_FP")), QStringLiteral("0"));
    QString error;
    EXPECT_FALSE(otra.Ejecuta(QStringLiteral("INSERT INTO RPT_VENTA_SF (ID_PROCESO, CODIGO_EMPRESA, TIPO_REPORTE, EXPRESADO, "
                                             "CODIGO_ENTIDAD, ANIO, MES, PERIODO) VALUES (%1, 'E01', 1, 'L', 'S9', 2026, 1, '2026-01')")
                                  .arg(mia),
                              &error));
    otra.Valor(QStringLiteral("DELETE FROM RPT_VENTA_SF; DELETE FROM RPT_VENTA_FP; SELECT 1"));
    otra.Valor(QStringLiteral("SELECT FA_Venta_SFM(p_codigo_empresa => 'E01', p_tipo_reporte => 2, p_codigo_tienda => Null, "
                              "p_codigo_tienda_f => Null, p_filtro_ini => Null, p_filtro_fin => Null, p_expresado => 'U', "
                              "p_fecha_inicial => '2026-03-01', p_fecha_final => '2026-03-31')"));
    EXPECT_EQ(otra.Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_ENTIDAD) || '=' || VALOR::numeric(9,2), ',') FROM RPT_VENTA_SF")),
              QStringLiteral("FA=2.00"));
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT count(*) FROM RPT_VENTA_SF WHERE ID_PROCESO = ") + suya), QStringLiteral("0"));

    // This connection's rows are as its runs left them.
    EXPECT_EQ(Comparacion(mia), filas);
    EXPECT_EQ(Mejores(mia), mejores);
}

}  // namespace
