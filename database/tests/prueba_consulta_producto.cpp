// The prices of the product enquiry: the columns and the prices of one product as the price list
// in force at a branch today holds them, by unit and level.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"

namespace {

class ConsultaPrecios : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + Datos_Existencia_Venta_E01()
                    + QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) "
                                     "VALUES ('E01', 'S2', 'Sin lista'), ('E01', 'S3', 'Margen');"
                                     "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, "
                                     "IVA_EN_PRECIO, VALOR_O_MARGEN) VALUES ('E01', 'LM', 'Margen', DATE '2026-01-01', 'N', 'M');"
                                     "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'LM', 'S3');"
                                     "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, "
                                     "CODIGO_UM, CODIGO_NIVEL_PRECIO, MARGEN_GANANCIA) VALUES "
                                     "('E01', 'LM', 'GTQ', 'P1', 'CJ', 'N1', 25), ('E01', 'LM', 'USD', 'P1', 'UN', 'N1', 50);"
                                     "UPDATE IN_BODEGA_PRODUCTO SET COSTO_BP = 30 WHERE CODIGO_BODEGA = 'B0';"));
    }

    // Each row "set|unit|level|column|price", in the function's order.
    static QString Precios(const char* sucursal, const char* producto, const char* bodega)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', CONJUNTO, UNIDAD, NIVEL, COLUMNA, PRECIO::float8), "
                                        "' / ' ORDER BY n) FROM IN_Consulta_Precios('E01', %1, %2, %3) WITH ORDINALITY AS x(CONJUNTO, "
                                        "UNIDAD, NIVEL, COLUMNA, PRECIO, n)")
                             .arg(QLatin1String(sucursal), QLatin1String(producto), QLatin1String(bodega)));
    }
};

TEST_F(ConsultaPrecios, ListaVigenteDeLaSucursalPorUnidadYNivel)
{
    // Units by their factor, levels by their hierarchy; the list that started earlier and the one
    // that starts later give nothing.
    EXPECT_EQ(Precios("'S1'", "'P1'", "Null"),
              QStringLiteral("1|GTQ / 1|USD / 2|UN: Unidad|N1: Público|GTQ|100 / 2|UN: Unidad|N1: Público|USD|13 / "
                             "2|UN: Unidad|N2: Mayoreo|GTQ|90 / 2|CJ: Caja|N1: Público|GTQ|1100"));
}

TEST_F(ConsultaPrecios, SinListaSinProductoONuloNoDaFilas)
{
    EXPECT_EQ(Precios("'S2'", "'P1'", "Null"), QString());
    EXPECT_EQ(Precios("Null", "'P1'", "Null"), QString());
    EXPECT_EQ(Precios("'S1'", "Null", "Null"), QString());
    EXPECT_EQ(Precios("'S1'", "'NOEXISTE'", "Null"), QString());
}

TEST_F(ConsultaPrecios, ListaDeMargenSobreElCostoPromedioODeLaBodega)
{
    // Average cost 40: a box of 12 at 25 % is 600; a unit at 50 % in dollars at 7.5 is 8. With
    // the reference warehouse B0 (cost 30) a box is 450 and a unit 6.
    EXPECT_EQ(Precios("'S3'", "'P1'", "Null"),
              QStringLiteral("1|GTQ / 1|USD / 2|UN: Unidad|N1: Público|USD|8 / 2|CJ: Caja|N1: Público|GTQ|600"));
    EXPECT_EQ(Precios("'S3'", "'P1'", "'B0'"),
              QStringLiteral("1|GTQ / 1|USD / 2|UN: Unidad|N1: Público|USD|6 / 2|CJ: Caja|N1: Público|GTQ|450"));
}

}  // namespace
