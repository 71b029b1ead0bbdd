// The procedures of the daily sales register: what they refuse (with the text the user reads and
// nothing written), how the database prices a day and keeps its totals, that deleting a line
// moves the rest up, that the authorisation posts the day's goods out of stock exactly once (also
// when several users press it at once), and the sales summary of one connection.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace {

// The tests share one seeded database, so each one that writes uses days of its own and some count
// on what ran before them. A new test should pick an unused date and check whether it moves stock
// or movement numbers that a later test expects.
class RegistroVenta : public PruebaBD {
protected:
    // This hides the base class's function of the same name, so the base one has to be called
    // explicitly, and first, because bd is used right after it.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // VAT 12 %; the register leaves by movement type SV and starts lines with seller V1;
        // branch S1 prices its register at level N1 and has handed out sheet 14. Day 2026-03-01 is
        // authorised; day 2026-03-02 is pending with one line of two P1. PX holds 10 at B1/A.
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + Datos_Existencia_Venta_E01() + QStringLiteral(
            "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E01', 'GTQ', 'USD');"
            "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO) "
            "VALUES ('E01', 'IVA', 'IVA', 12);"
            "UPDATE FA_PARAMETRO SET IMPUESTO_IVA = 'IVA';"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'SV', 'Salida por ventas', 'S', 'A');"
            "INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO) VALUES ('E01', 'SV', 'V1');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E01', 'V2', 'Otra');"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'B1', 'A', 'PX', 10);"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES ('E01', 'B1', 'PX', 10);"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'PX', 10);"
            "INSERT INTO TMP_CORR_HOJA_VTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_NIVEL_PRECIO, ULTIMA_HOJA_CTRL) "
            "VALUES ('E01', 'S1', 'N1', 14);"
            "INSERT INTO TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA, ESTADO_VENTA) "
            "VALUES ('E01', 'S1', DATE '2026-03-01', 'B1', 'A'), ('E01', 'S1', DATE '2026-03-02', 'B1', 'P');"
            "INSERT INTO TMP_HOJA_CTRL_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CANTIDAD_VENTA_UM, CODIGO_VENDEDOR) VALUES ('E01', 'S1', DATE '2026-03-01', 1, 'P1', 'UN', 1, 'V1'), "
            "('E01', 'S1', DATE '2026-03-02', 1, 'P1', 'UN', 2, 'V1');"));
    }

    // The lines of a day ("1:P1/UN*2=201.60 2:...") and its totals ("|cash|lines|over").
    static QString Dia(const char* fecha)
    {
        // Lines are aggregated by SECUENCIA so the text does not depend on row order, and a day
        // without lines gives an empty first part instead of making the whole text null. The
        // float8 cast drops trailing zeros from the quantity, while the amounts keep their two
        // decimals. The day is found by date alone, which is enough while one branch uses that
        // date.
        return bd->Valor(QStringLiteral(
                             "SELECT coalesce((SELECT string_agg(SECUENCIA || ':' || CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) || '*' "
                             "|| CANTIDAD_VENTA_UM::float8 || '=' || TOTAL_LINEA, ' ' ORDER BY SECUENCIA) FROM TMP_HOJA_CTRL_DET "
                             "WHERE FECHA_VENTA = DATE '%1'), '') || '|' || TOTAL_MNT || '|' || TOTAL_DET || '|' || SOBRA_FALTA "
                             "FROM TMP_HOJA_CTRL_ENC WHERE FECHA_VENTA = DATE '%1'")
                             .arg(QLatin1String(fecha)));
    }
};

// Returns the bare call, so the caller adds SELECT and can chain several statements in one text.
// Mode 1 adds, 2 deletes and 3 changes. The last argument is appended as it is and must start with
// a comma.
QString Encabezado(int modo, const char* fecha, const QString& resto = QStringLiteral(", p_codigo_bodega => 'B1'"))
{
    return QStringLiteral("abc_TMP_HOJA_CTRL_ENC(p_modo_abc => %1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                          "p_fecha_venta => DATE '%2'%3)")
        .arg(modo)
        .arg(QLatin1String(fecha), resto);
}

// Product, unit, quantity and seller are SQL text, so callers pass them with their quotes, as in
// "'P1'". No mode is sent: by default the procedure adds the line that comes next or replaces the
// one that already has that number.
QString Linea(const char* fecha, int secuencia, const char* producto, const char* um, const char* cantidad,
              const char* vendedor = "'V1'")
{
    return QStringLiteral("abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_fecha_venta => DATE '%1', "
                          "p_secuencia => %2, p_codigo_producto => %3, p_codigo_um => %4, p_cantidad_venta_um => %5, "
                          "p_codigo_vendedor => %6)")
        .arg(QLatin1String(fecha))
        .arg(secuencia)
        .arg(QLatin1String(producto), QLatin1String(um), QLatin1String(cantidad), QLatin1String(vendedor));
}

// The result has several columns, movement type and number among them, so callers put SELECT *
// FROM in front of it.
QString Autoriza(const char* fecha)
{
    return QStringLiteral("TMP_Autoriza_Venta(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_fecha_venta => DATE '%1')")
        .arg(QLatin1String(fecha));
}

// Header, lines and calculation go in one transaction, with the header first because the lines
// belong to its day. No price is sent with any line: those in the result are worked out by the
// database.
TEST_F(RegistroVenta, UnDiaSeGuardaPrecidoYTotalizadoPorLaBaseDeDatos)
{
    // P1 at 100 less its 10 % plus 12 % VAT is 100.80 a unit, a box of twelve 1108.80; PX is
    // exempt at 50. The cash counted is 200 + 1000.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("BEGIN; SELECT ")
                            + Encabezado(1, "2026-03-05",
                                         QStringLiteral(", p_codigo_bodega => 'B1', p_obs_dia => 'Lluvia', p_tasa_dolar => Null, "
                                                        "p_mnt_efectivo => 200, p_mnt_tc => 1000"))
                            + QStringLiteral("; SELECT ") + Linea("2026-03-05", 1, "'p1'", "'un'", "2")
                            + QStringLiteral("; SELECT ") + Linea("2026-03-05", 2, "'PX'", "'UN'", "1", "'V2'")
                            + QStringLiteral("; SELECT ") + Linea("2026-03-05", 3, "'P1'", "'CJ'", "1")
                            + QStringLiteral("; SELECT TMP_Calcula_Hoja(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                             "p_fecha_venta => DATE '2026-03-05'); COMMIT;")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // The lines add up to 201.60 + 50.00 + 1108.80 = 1360.40, and 1200.00 counted less that leaves
    // -160.40, so a negative last figure means cash is short. The first line was sent as 'p1' and
    // 'un' and is kept in upper case.
    EXPECT_EQ(Dia("2026-03-05"), QStringLiteral("1:P1/UN*2=201.60 2:PX/UN*1=50.00 3:P1/CJ*1=1108.80|1200.00|1360.40|-160.40"));
    // The null dollar rate sent with the header comes back as 7.5, and the new day starts in state
    // P. The unit price is 100 less 10 %, which is 90, times 1.12, which is 100.80.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_VENTA || '|' || OBS_DIA || '|' || TASA_DOLAR::float8 || '|' || "
                                       "PRECIO_VENTA::float8 FROM TMP_HOJA_CTRL_ENC e JOIN TMP_HOJA_CTRL_DET d USING "
                                       "(CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA) WHERE FECHA_VENTA = DATE '2026-03-05' "
                                       "AND SECUENCIA = 1")),
              QStringLiteral("P|Lluvia|7.5|100.8"));

    // A line sent again replaces its quantity and seller; a change of the cash is totalled.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + Linea("2026-03-05", 2, "'PX'", "'UN'", "3") + QStringLiteral("; SELECT ")
                            + Encabezado(3, "2026-03-05", QStringLiteral(", p_codigo_bodega => 'B1', p_mnt_efectivo => 1460.40"))
                            + QStringLiteral(";")));
    // Three PX make 150.00, so the lines reach 1460.40 and the difference is zero. The change
    // named only p_mnt_efectivo: had the 1000 of p_mnt_tc been kept, the cash would read 2460.40.
    // A change therefore has to send every amount that should remain.
    EXPECT_EQ(Dia("2026-03-05"), QStringLiteral("1:P1/UN*2=201.60 2:PX/UN*3=150.00 3:P1/CJ*1=1108.80|1460.40|1460.40|0.00"));

    // Whoever writes a line, its price and the day's totals follow.
    bd->Ejecuta(QStringLiteral("UPDATE TMP_HOJA_CTRL_DET SET CANTIDAD_VENTA_UM = 1, TOTAL_LINEA = 1 "
                               "WHERE FECHA_VENTA = DATE '2026-03-05' AND SECUENCIA = 1"));
    // The update tried to set the line total to 1, yet the line shows 100.80, so a total written
    // by hand is overridden. The day follows: 100.80 + 150.00 + 1108.80 = 1359.60, which leaves
    // 100.80 over.
    EXPECT_EQ(Dia("2026-03-05"), QStringLiteral("1:P1/UN*1=100.80 2:PX/UN*3=150.00 3:P1/CJ*1=1108.80|1460.40|1359.60|100.80"));
}

// As a suite of its own it runs the inherited setup again, so its cases start from the seeded days
// and not from what the RegistroVenta tests leave behind.
class RegistroVentaRechazos : public RegistroVenta, public ::testing::WithParamInterface<Rechazo> {};

// The helper receives the database as well as the dialogs, because a refusal has two sides: the
// text the user gets and the data that must stay as it was.
TEST_P(RegistroVentaRechazos, SeRechazaSinEscribirNada) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Registro, RegistroVentaRechazos,
    ::testing::Values(
        Rechazo{QStringLiteral("SELECT ") + Encabezado(7, "2026-03-05"), QStringLiteral("Modo de mantenimiento no válido: 7")},
        Rechazo{QStringLiteral("SELECT abc_TMP_HOJA_CTRL_ENC(p_modo_abc => 1, p_codigo_empresa => 'ZZ', p_codigo_sucursal => 'S1', "
                               "p_fecha_venta => DATE '2026-03-05', p_codigo_bodega => 'B1')"),
                QStringLiteral("La empresa ZZ no existe")},
        Rechazo{QStringLiteral("SELECT abc_TMP_HOJA_CTRL_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S9', "
                               "p_fecha_venta => DATE '2026-03-05', p_codigo_bodega => 'B1')"),
                QStringLiteral("La sucursal S9 no existe")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(1, "2026-03-05", QStringLiteral(", p_codigo_bodega => 'B7'")),
                QStringLiteral("La bodega B7 no es una bodega activa de la sucursal S1")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(1, "2026-03-05", QStringLiteral(", p_codigo_bodega => 'B1', p_mnt_cheque => -1")),
                QStringLiteral("El monto en cheques no puede ser negativo")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(1, "2026-03-05", QStringLiteral(", p_codigo_bodega => 'B1', p_mnt_otro => 'NaN'")),
                QStringLiteral("El monto de otros no es un número válido")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(1, "2026-03-02"),
                QStringLiteral("Ya existe un registro con el identificador que desea agregar")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(3, "2026-03-07"),
                QStringLiteral("No existe registro de ventas del día 07/03/2026 que desea modificar")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(3, "2026-03-01"),
                QStringLiteral("Las ventas del día 01/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")},
        Rechazo{QStringLiteral("SELECT ") + Encabezado(2, "2026-03-01"),
                QStringLiteral("Las ventas del día 01/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")},
        Rechazo{QStringLiteral("SELECT ") + Linea("2026-03-02", 3, "'P1'", "'UN'", "1"),
                QStringLiteral("La línea 3 no existe en las ventas del día 02/03/2026")},
        Rechazo{QStringLiteral("SELECT ") + Linea("2026-03-02", 2, "'P1'", "'UN'", "0"),
                QStringLiteral("La cantidad del producto P1 debe ser mayor a cero")},
        Rechazo{QStringLiteral("SELECT ") + Linea("2026-03-02", 2, "'P1'", "'KG'", "1"),
                QStringLiteral("El producto P1 no tiene la unidad de medida KG")},
        Rechazo{QStringLiteral("SELECT ") + Linea("2026-03-02", 2, "'P1'", "'UN'", "1", "'V9'"),
                QStringLiteral("El vendedor que ha especificado no existe")},
        Rechazo{QStringLiteral("SELECT ") + Linea("2026-03-01", 2, "'P1'", "'UN'", "1"),
                QStringLiteral("Las ventas del día 01/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")},
        Rechazo{QStringLiteral("UPDATE TMP_HOJA_CTRL_DET SET CANTIDAD_VENTA_UM = 5 WHERE FECHA_VENTA = DATE '2026-03-01'"),
                QStringLiteral("Las ventas del día 01/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")},
        Rechazo{QStringLiteral("INSERT INTO TMP_HOJA_CTRL_NUM VALUES ('E01', 'S1', DATE '2026-03-01', 99)"),
                QStringLiteral("Las ventas del día 01/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")},
        Rechazo{QStringLiteral("UPDATE TMP_HOJA_CTRL_ENC SET ESTADO_VENTA = 'A' WHERE FECHA_VENTA = DATE '2026-03-02'"),
                QStringLiteral("Solo la autorización cambia el estado de las ventas del día 02/03/2026")},
        Rechazo{QStringLiteral("SELECT * FROM ") + Autoriza("2026-03-01"),
                QStringLiteral("Las ventas del día 01/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")},
        Rechazo{QStringLiteral("SELECT * FROM ") + Autoriza("2026-03-09"),
                QStringLiteral("No existe registro de ventas del día 09/03/2026 que desea autorizar")},
        Rechazo{QStringLiteral("SELECT abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                               "p_fecha_venta => DATE '2026-03-02', p_secuencia => 1, p_codigo_producto => 'PX', "
                               "p_codigo_um => 'UN', p_modo_abc => 2)"),
                QStringLiteral("La línea 1 de las ventas del día 02/03/2026 ya no es del producto PX, vuelva a leer el día")}));

TEST_F(RegistroVenta, EliminarUnaLineaMueveLasSiguientesYTotaliza)
{
    // The four lines are numbered in the order they are sent, since a line can only be added right
    // after the last one. The header brings no cash, so the whole sale will count as missing.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(1, "2026-03-06") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-06", 1, "'P1'", "'UN'", "1") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-06", 2, "'PX'", "'UN'", "1") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-06", 3, "'P1'", "'CJ'", "1") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-06", 4, "'PX'", "'UN'", "2", "'V2'") + QStringLiteral(";")));
    // Deleting takes the product and unit along with the line number, but no quantity or seller.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_fecha_venta => DATE '2026-03-06', "
        "p_secuencia => 2, p_codigo_producto => 'PX', p_codigo_um => 'UN', p_modo_abc => 2);")));
    EXPECT_EQ(Dia("2026-03-06"), QStringLiteral("1:P1/UN*1=100.80 2:P1/CJ*1=1108.80 3:PX/UN*2=100.00|0.00|1309.60|-1309.60"));

    // Deleting the day takes its lines and sheets with it.
    bd->Ejecuta(QStringLiteral("INSERT INTO TMP_HOJA_CTRL_NUM VALUES ('E01', 'S1', DATE '2026-03-06', 15)"));
    // The sheet row was written just before so that the deletion has something to remove in all
    // three tables.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(2, "2026-03-06") + QStringLiteral(";")));
    // Counts cannot be negative, so a sum of zero proves that each of the three tables is empty
    // for the day.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM TMP_HOJA_CTRL_ENC WHERE FECHA_VENTA = DATE '2026-03-06') + "
                                       "(SELECT count(*) FROM TMP_HOJA_CTRL_DET WHERE FECHA_VENTA = DATE '2026-03-06') + "
                                       "(SELECT count(*) FROM TMP_HOJA_CTRL_NUM WHERE FECHA_VENTA = DATE '2026-03-06')")),
              QStringLiteral("0"));
}

// The expected stock and movement number are fixed figures, so this test relies on running before
// any other test of the suite that authorises a day. Those that follow in the file do move stock.
TEST_F(RegistroVenta, LaAutorizacionSacaLaMercaderiaUnaSolaVez)
{
    // Two of the lines sell the same product in the same unit but with different sellers, to show
    // that the movement joins them.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(1, "2026-03-10") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-10", 1, "'P1'", "'UN'", "3") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-10", 2, "'P1'", "'CJ'", "1") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-10", 3, "'P1'", "'UN'", "2", "'V2'") + QStringLiteral(";")));
    const QString antes = bd->Valor(Consulta_Existencia("P1"));
    // An assertion and not an expectation: every figure below is worked out from this starting
    // stock, so with another one the rest would say nothing.
    ASSERT_EQ(antes, QStringLiteral("B0/R=99 B1/A=50 B1/B=10|159"));

    ASSERT_TRUE(Abre_Consulta(QStringLiteral("SELECT * FROM ") + Autoriza("2026-03-10")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // The posting is the first of type SV, hence number 1. B0/R holds 99, more than any other
    // location, but the day is registered at warehouse B1, so the goods come out of B1/A, the
    // fullest one there: 50 - 17 = 33, and the total goes from 159 to 142.
    EXPECT_EQ(Formatea_Campo(1) + QLatin1Char('/') + Formatea_Campo(2), QStringLiteral("SV/1"));
    // 5 units and a box of twelve leave the location that holds most.
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=33 B1/B=10|142"));
    // The movement points back to the day through a reference of type RV with the branch and the
    // date. Its detail has one row per unit of measure: the 3 and 2 units of both sellers become
    // UN=5/5, and the box CJ=1/12, quantity sold and quantity in stock units. The query does not
    // filter by movement number, so it needs this to be the only SV movement so far.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT e.ESTADO_VENTA || '|' || (e.USUARIO_AUTORIZACION IS NOT NULL) || '|' || "
                                       "m.ESTADO_MOVIMIENTO || '|' || r.REFERENCIA1 || '|' || r.REFERENCIA2 || '|' || "
                                       "(SELECT string_agg(rtrim(CODIGO_UM) || '=' || SALIDA_UM::float8 || '/' || SALIDA_ST::float8, ' ' "
                                       "ORDER BY CODIGO_UM) FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'SV') "
                                       "FROM TMP_HOJA_CTRL_ENC e, IN_MOVIMIENTO_REFERENCIA r JOIN IN_MOVIMIENTO_ENC m "
                                       "USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) "
                                       "WHERE e.FECHA_VENTA = DATE '2026-03-10' AND r.TIPO_REFERENCIA = 'RV'")),
              QStringLiteral("A|true|A|S1|2026-03-10|CJ=1/12 UN=5/5"));

    // A second authorisation is refused and posts nothing; only the print counter still moves.
    EXPECT_FALSE(Abre_Consulta(QStringLiteral("SELECT * FROM ") + Autoriza("2026-03-10")));
    // Comparing the whole list also proves that no other message was raised up to here, the first
    // authorisation included.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Las ventas del día 10/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")});
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=99 B1/A=33 B1/B=10|142"));
    // An authorised day is closed to changes of its sales, but this column has to stay writable so
    // that the day can be printed again.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE TMP_HOJA_CTRL_ENC SET CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1 "
                                           "WHERE FECHA_VENTA = DATE '2026-03-10';")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(2, "2026-03-10") + QStringLiteral(";")));
    // Takes the text of the refused deletion, whose wording is already checked among the rejection
    // cases.
    dialogos.Toma_Textos();
}

TEST_F(RegistroVenta, DosUsuariosQueAutorizanAlMismoTiempoSacanLaMercaderiaUnaVez)
{
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(1, "2026-03-11") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-11", 1, "'P1'", "'UN'", "4") + QStringLiteral(";")));
    // Read here and not written as a fixed figure, because earlier tests have already taken P1 out
    // of stock.
    const double antes = bd->Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'"))
                             .toDouble();
    constexpr int usuarios = 4;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    // Each thread gets its own connection, as separate users would have, and all of them are
    // created before the first thread starts so that the calls overlap as much as possible.
    for (int i = 0; i < usuarios; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    // Integers and not bool: std::vector<bool> packs its elements into shared bytes, so threads
    // writing to different positions would race. Both vectors get their full size here, so no
    // thread makes them reallocate.
    std::vector<int> bien(usuarios, 0);
    std::vector<QString> errores(usuarios);
    std::vector<std::thread> hilos;
    // The index is captured by value because the loop goes on changing i while the threads run.
    // Each thread then writes only to its own result and its own error.
    for (int i = 0; i < usuarios; ++i)
        hilos.emplace_back([&, i] { bien[i] = sesiones[i]->Ejecuta(QStringLiteral("SELECT * FROM ") + Autoriza("2026-03-11"), &errores[i]); });
    // Results and errors may be read only after every thread has ended.
    for (auto& h : hilos) h.join();
    int aceptadas = 0;
    for (int i = 0; i < usuarios; ++i) {
        aceptadas += bien[i];
        if (!bien[i]) {
            // Those that lose the race must get the same refusal as someone who comes late, and
            // not a deadlock or a duplicate key error.
            EXPECT_TRUE(errores[i].contains(QStringLiteral("ya estan autorizadas"))) << errores[i].toStdString();
        }
    }
    // Exactly one: zero would mean that the calls blocked each other out, and more than one that
    // the day was posted twice.
    EXPECT_EQ(aceptadas, 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'")).toDouble(),
              antes - 4);
    // Stock alone could hide a second, empty movement, so the references to this day are counted
    // too.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'RV' "
                                       "AND REFERENCIA2 = '2026-03-11'")),
              QStringLiteral("1"));
}

// The three calls are valid apart from the missing rights, so nothing else can explain the
// refusals.
TEST_F(RegistroVenta, SinDerechosNoSeOperaNiSeAutoriza)
{
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 0, PERMITE_AUT = 0 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    // Taken after the rights are removed, otherwise that update itself would count as a
    // difference.
    const QString antes = bd->Huella();
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(1, "2026-03-12") + QStringLiteral(";")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + Linea("2026-03-02", 2, "'P1'", "'UN'", "1") + QStringLiteral(";")));
    EXPECT_FALSE(Abre_Consulta(QStringLiteral("SELECT * FROM ") + Autoriza("2026-03-02")));
    // Operating and authorising are separate rights: the first covers header and lines, the second
    // only the authorisation.
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Usted no posee acceso para operar el registro de ventas"),
                                                   QStringLiteral("Usted no posee acceso para operar el registro de ventas"),
                                                   QStringLiteral("Usted no posee acceso para autorizar las ventas diarias")}));
    EXPECT_EQ(bd->Huella(), antes);
    // The other tests use the same user in the same database, so the rights must be given back.
    // The checks above are expectations, which do not end the test when they fail, so this line is
    // still reached.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1 WHERE USUARIO = '%1'").arg(bd->Usuario()));
}

// The period starts on 2026-03-20, after the days that the previous tests authorise, so their
// sales do not enter the figures.
TEST_F(RegistroVenta, ElResumenDejaSoloLasFilasDeSuConexion)
{
    // Day 2026-03-20 sells 3 P1 (302.40) and 2 PX (100.00); an invoice of the same period
    // another PX at 50 (base-currency rate 1).
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT ") + Encabezado(1, "2026-03-20") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-20", 1, "'P1'", "'UN'", "3") + QStringLiteral("; SELECT ")
                            + Linea("2026-03-20", 2, "'PX'", "'UN'", "2") + QStringLiteral("; SELECT * FROM ")
                            + Autoriza("2026-03-20") + QStringLiteral(";")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // The family FZ has no products and so no sales: it serves to tell a summary that includes
    // unsold families from one that leaves them out.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FZ', 'Vacía');"
        "UPDATE IN_TIPO_SUBCODIGO SET GENERO = 'F' WHERE CODIGO_TIPO_SUBCODIGO = 'NO';"
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
        "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, EXISTENCIA_AFECTADA) VALUES "
        "('E01', 'S1', 'A', 40, DATE '2026-03-21', 'F', 1, 'V1', 'GTQ', 'N1', 'S');"
        "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, VALOR_TOTAL) VALUES ('E01', 'S1', 'A', 40, 'PX', 'UN', 1, 1, 1, 50, 50);"));
    // The branch goes in as SQL text so that it can be Null, for no particular branch, or a quoted
    // code. The last marker already has its quotes.
    const QString llamada = QStringLiteral(
        "SELECT FA_Resumen_venta(p_codigo_empresa => 'E01', p_codigo_sucursal => %1, p_fecha_inicial => DATE '2026-03-20', "
        "p_fecha_final => DATE '2026-03-31', p_registros => %2, p_incluye_sinm => %3, p_unidades_montos => '%4');");
    // pg_backend_pid() is the process of whichever connection runs the query, so this same text
    // returns different rows for each session.
    const QString filas = QStringLiteral(
        "SELECT string_agg(ORDEN || '.' || SECUENCIA || ' ' || REGISTRO || ' ' || VALOR1 || '/' || VALOR2 || '/' || VALOR4 || '/' "
        "|| VALOR5, ' | ' ORDER BY ORDEN, SECUENCIA) FROM RPT_RESUMEN_VTA WHERE ID_PROCESO = pg_backend_pid()");

    // Another connection's rows stay as they are whatever this one runs.
    Sesion otra(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(otra.Ejecuta(llamada.arg(QStringLiteral("Null"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("U"))));
    const QString de_la_otra = otra.Valor(filas);
    // In units, P1 sold 3 and PX 2 + 1 = 3, so the family adds up to 6. With one product asked for
    // per ranking, the tie gives P1 in both.
    EXPECT_EQ(de_la_otra, QStringLiteral("1.1 FA: Familia 0.00/6.00/0.00/6.00 | 2.1 P1: Camisa 0.00/0.00/0.00/3.00 | 3.1 P1: Camisa 0.00/0.00/0.00/3.00"));

    ASSERT_TRUE(Ejecuta_SQL(llamada.arg(QStringLiteral("'S1'"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("L"))));
    ASSERT_TRUE(Abre_Consulta(filas));
    // The same sales in base currency: 302.40 + 150.00 = 452.40. Order 2 ranks products from the
    // highest amount down and order 3 from the lowest up, so the same two appear reversed. FZ is
    // listed with zeros because unsold families were asked for.
    EXPECT_EQ(Formatea_Campo(1), QStringLiteral("1.1 FA: Familia 0.00/452.40/0.00/452.40 | 1.2 FZ: Vacía 0.00/0.00/0.00/0.00 | "
                                                 "2.1 P1: Camisa 0.00/0.00/0.00/302.40 | 2.2 PX: Libro 0.00/0.00/0.00/150.00 | "
                                                 "3.1 PX: Libro 0.00/0.00/0.00/150.00 | 3.2 P1: Camisa 0.00/0.00/0.00/302.40"));
    // A second run replaces the first: in dollars at 7.5, without unsold families.
    ASSERT_TRUE(Ejecuta_SQL(llamada.arg(QStringLiteral("Null"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("C"))));
    ASSERT_TRUE(Abre_Consulta(filas));
    // 452.40 / 7.5 = 60.32. Asking for zero products leaves both rankings out, and had the rows of
    // the previous run remained they would appear here as well.
    EXPECT_EQ(Formatea_Campo(1), QStringLiteral("1.1 FA: Familia 0.00/60.32/0.00/60.32"));
    // Read again through the other connection after two runs on this one, which would have removed
    // or changed its rows if the summary cleared the table as a whole.
    EXPECT_EQ(otra.Valor(filas), de_la_otra);
}

TEST_F(RegistroVenta, LaExistenciaDeCadaFamiliaEsLaDelFinDelPeriodo)
{
    // Every posting of the suite is dated after 2026-03-05: the stock then is what the branch's
    // warehouses hold now plus what left them since (P1 159 at cost 40, PX 10 at no cost). Without
    // the stock asked for, the columns stay empty.
    const QString llamada = QStringLiteral(
        "SELECT FA_Resumen_venta(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_fecha_inicial => DATE '2026-03-01', "
        "p_fecha_final => DATE '2026-03-05', p_registros => 0, p_incluye_sinm => 1, p_unidades_montos => 'U', "
        "p_fam_i => 'FA', p_fam_f => 'FA', p_existencia => %1);");
    // In units the family holds 159 + 10 = 169. At cost it is 159 x 40 = 6360, to which PX adds
    // nothing. The result is the same whether this test runs alone or after those that post sales,
    // since what left later is added back.
    for (const auto& [valor, esperado] : {std::pair{"'U'", "FA: Familia=169.00"}, std::pair{"'L'", "FA: Familia=6360.00"},
                                          std::pair{"Null", "FA: Familia=-"}}) {
        ASSERT_TRUE(Ejecuta_SQL(llamada.arg(QLatin1String(valor))));
        // Zero products and a range of just family FA leave one row to read, without the empty
        // family that another test adds. The dash makes a null stock visible, which would
        // otherwise turn the whole text null.
        ASSERT_TRUE(Abre_Consulta(QStringLiteral("SELECT string_agg(REGISTRO || '=' || coalesce(EXISTENCIA5::text, '-'), ' ') "
                                                 "FROM RPT_RESUMEN_VTA WHERE ID_PROCESO = pg_backend_pid()")));
        EXPECT_EQ(Formatea_Campo(1), QLatin1String(esperado)) << valor;
    }
}

// A plain test with a database of its own, so neither the seed of the suites above nor their
// postings affect it. It checks that the demonstration data is complete enough to register and
// authorise a day.
TEST(DemostracionRegistro, UnDiaDeLaSucursalDeDemostracionSeAutorizaYSacaSuMercaderia)
{
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    const QString existencia = QStringLiteral("SELECT DISPONIBLE_PRODUCTO::float8 FROM IN_PRODUCTO_EXISTENCIA "
                                              "WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'CAM001'");
    const double antes = demo.Valor(existencia).toDouble();
    demo.Ejecuta(QStringLiteral(
        "SELECT abc_TMP_HOJA_CTRL_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', "
        "p_fecha_venta => DATE '2026-03-03', p_codigo_bodega => 'PRI', p_mnt_efectivo => 100);"
        "SELECT abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => '01', p_codigo_sucursal => '01', p_fecha_venta => DATE '2026-03-03', "
        "p_secuencia => 1, p_codigo_producto => 'CAM001', p_codigo_um => 'UNI', p_cantidad_venta_um => 2, p_codigo_vendedor => 'V01');"));
    // Only that the line got a price matters here; the amount itself depends on the demonstration
    // data.
    EXPECT_GT(demo.Valor(QStringLiteral("SELECT TOTAL_DET FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = '01'")).toDouble(), 0);
    EXPECT_EQ(demo.Valor(QStringLiteral("SELECT codigo_tipo_movimiento || '/' || numero_movimiento FROM TMP_Autoriza_Venta("
                                        "p_codigo_empresa => '01', p_codigo_sucursal => '01', p_fecha_venta => DATE '2026-03-03')")),
              QStringLiteral("SVD/1"));
    // The two units sold are the only change expected, measured against the stock read before the
    // day was entered.
    EXPECT_EQ(demo.Valor(existencia).toDouble(), antes - 2);
}

}  // namespace
