// The procedures of transfers between warehouses: what each refuses, with the text the user reads
// and nothing written; a transfer saved, sent, received in two parts; another cancelled with part
// of it received; numbering from several connections at once and undone with its save; two users
// sending or receiving one transfer at once; the split of a receipt into transfers. After every
// scenario the stock agrees with itself and with the movements, and what a transfer has in transit
// is what left its origin and has not arrived.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The stock of a product at each location ("B1/A=84+0 B2/C=0+16", available + in transit), "|"
// and the company's available and in-transit totals.
QString Consulta_Existencia_Transito(const char* producto)
{
    // concat_ws skips a null part, so a product with no location rows yields just its totals,
    // without a leading bar. The casts to float8 drop trailing zeros, which lets the expected
    // texts say 84 or 0.5, and the order by warehouse and location keeps the text the same from
    // run to run. A location whose goods have all left keeps its row and is shown as 0+0. Both
    // places marked %1 are filled by the single arg.
    return QStringLiteral(
               "SELECT concat_ws('|', (SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '=' || DISPONIBLE_UP::float8"
               " || '+' || TRANSITO_UP::float8, ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA) FROM IN_UBICACION_PRODUCTO"
               " WHERE CODIGO_PRODUCTO = '%1'), (SELECT DISPONIBLE_PRODUCTO::float8 || '+' || TRANSITO_PRODUCTO::float8"
               " FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = '%1'))")
        .arg(QLatin1String(producto));
}

// Takes the warehouse of origin as %1 and the transfer's number as %2, and gives the entry
// movement it posted as "type-number", the form Entrada takes apart. The quantities are not
// parameters: the reception reads them from the lines, so Prepara has to run before it. The fixed
// date is the one the accounting scenario expects on the entry movement. When the server refuses,
// the tests see an empty value and a text in dialogos.
const QString Recibe = QStringLiteral("SELECT p_tpo_ent || '-' || p_num_mov FROM IN_Traslado_Aut_Entrada(p_codigo_empresa => 'E01', "
                                      "p_codigo_bodega => '%1', p_numero_traslado => %2, p_f_recepcion => DATE '2026-03-10', "
                                      "p_f_contabilidad => Null, p_cancelacion => 0, p_valor_motivo => Null, p_obs_cancelacion => Null)");
// The same procedure as a reception, turned into a cancellation by p_cancelacion => 1. It needs no
// prepared quantities, as what it returns is whatever is still in transit. The reason goes in
// lower case although the row in GN_MOTIVO is DAN, so the state the test reads back
// (X|t|t|f|DAN|Caja rota) also proves that the code is brought to its stored form.
const QString Anula = QStringLiteral("SELECT p_tpo_ent || '-' || p_num_mov FROM IN_Traslado_Aut_Entrada(p_codigo_empresa => 'E01', "
                                     "p_codigo_bodega => '%1', p_numero_traslado => %2, p_f_recepcion => DATE '2026-03-11', "
                                     "p_f_contabilidad => Null, p_cancelacion => 1, p_valor_motivo => 'dan', "
                                     "p_obs_cancelacion => 'Caja rota')");
// Ends without a semicolon, so callers that send more statements in the same string add the
// separator themselves. Chained args fill the lowest marker first: the warehouse has to be given
// before the number.
const QString Sale = QStringLiteral("SELECT IN_Traslado_Aut_Salida(p_codigo_empresa => 'E01', p_codigo_bodega => '%1', "
                                    "p_numero_traslado => %2)");

// The data is loaded once for the suite and the scenarios share it, so a scenario that compares
// exact stock works on a product no other one moves: P3, P4, P5 and P6 have one scenario each. P2
// is moved by several, and none of them checks its stock as a text. A new scenario that compares
// totals needs a product of its own, or the figures will depend on the order of the tests.
class Traslados : public PruebaBD {
protected:
    // Stock of warehouse B1 brought by the authorised movement EN 90: P1 (units UN and CJ of 12)
    // 100 at location A and 10 at B, P2 50 at A; the products each scenario moves on its own: P3
    // (UN, CJ) 100 at A and 10 at B, P4 50 at A and 10 at B, P5 (UN and TE, a third) 50 at A, P6 20
    // at A. B2 has locations C and D; B3 only an inactive one. Transfers of B1, each through the procedures: 1 pending
    // (P1 CJ 2 to C), 2 received whole, 3 cancelled, 4 pending without lines, 5 pending with a line
    // without destination location, 6 pending with more P2 than B1 holds, 7 sent (P1 5 to C).
    static void SetUpTestSuite()
    {
        // The base goes first because the loading that follows already works through bd.
        PruebaBD::SetUpTestSuite();
        // One string loads everything, and the arg at its end acts on the whole concatenation, so
        // a percent sign followed by a digit in any piece would be taken for a marker. The detail
        // of EN 90 is the single source of the stock: locations, warehouse and company totals are
        // summed from it, P1 for instance 100 + 10 = 110. Those sums have no filter on the
        // movement, so they must run before any transfer posts movements of its own, or TearDown
        // would find the tables in disagreement.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) VALUES ('%1', 'T', 'B', 1, 1);"
            ) + Datos_Compras_E01() + Datos_Clasificacion_E01() + Datos_Traslados_E01() + QStringLiteral(
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'TRASB', 'DAN', 'Dañada', 'A'), ('E01', 'TRASB', 'VIE', 'Vieja', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) "
            "VALUES ('E01', 'TP', 'Tipo', 2);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), ('E01', 'P2', 'Tela', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
            "('E01', 'P3', 'Blusa', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), ('E01', 'P4', 'Falda', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
            "('E01', 'P5', 'Hilo', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), ('E01', 'P6', 'Botón', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "SELECT 'E01', p, 'UN', 'Unidad', 1 FROM unnest(ARRAY['P1', 'P2', 'P3', 'P4', 'P5', 'P6']) p;"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P3', 'CJ', 'Caja', 12), ('E01', 'P5', 'TE', 'Tercio', 0.33333);"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Principal'), ('E01', 'B2', 'Almacén'), ('E01', 'B3', 'Ajena');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A', 'A'), ('E01', 'B1', 'B', 'Pasillo B', 'A'), ('E01', 'B2', 'C', 'Rack', 'A'), "
            "('E01', 'B2', 'D', 'Patio', 'A'), ('E01', 'B3', 'E', 'Cerrada', 'I');"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) SELECT 'E01', 'B1', 'EN', 90, u, p, 'UN', q, q "
            "FROM (VALUES ('A', 'P1', 100), ('B', 'P1', 10), ('A', 'P2', 50), ('A', 'P3', 100), ('B', 'P3', 10), ('A', 'P4', 50), "
            "('B', 'P4', 10), ('A', 'P5', 50), ('A', 'P6', 20)) AS x(u, p, q);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "SELECT 'E01', 'B1', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), ENTRADA_ST FROM IN_MOVIMIENTO_DET;"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
            "SELECT 'E01', 'B1', rtrim(CODIGO_PRODUCTO), sum(ENTRADA_ST) FROM IN_MOVIMIENTO_DET GROUP BY 3;"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
            "SELECT 'E01', rtrim(CODIGO_PRODUCTO), sum(ENTRADA_ST) FROM IN_MOVIMIENTO_DET GROUP BY 2;")).arg(bd->Usuario()));
        // Draws the number and saves the header in one statement, then runs the given lines in the
        // same string. The number is not handed back: the calls below write 1 to 7 in their texts,
        // counting on being made in this order on a warehouse that has numbered nothing yet.
        // Adding or moving a call shifts the numbers that Rechazos relies on.
        const auto nuevo = [](const char* lineas) {
            bd->Ejecuta(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', (SELECT * FROM IN_Correlativo_TRAS('E01', 'B1')), "
                                       "'B2', DATE '2026-03-01');")
                        + QString::fromUtf8(lineas));
        };
        // Transfer 1 stays pending. It is the one the refusals try to add twice, to edit with bad
        // lines and to redirect to B3, where its destination location C does not exist.
        nuevo("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'CJ', 2, 'C')");
        // The quantity to receive is written after the exit, because a line takes one only while
        // its transfer awaits reception. Receiving the 3 units whole completes the transfer, which
        // gives the refusals one that can be neither changed, deleted nor cancelled.
        nuevo("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 2, 'A', 'P1', 'UN', 3, 'C'); SELECT IN_Traslado_Aut_Salida('E01', 'B1', 2);"
              "UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 3 WHERE NUMERO_TRASLADO = 2;"
              "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', 2, DATE '2026-03-02')");
        // The exit puts 4 units in transit and the cancellation, marked by the 1 before the
        // reason, returns them to location A. After all seven transfers P1 has 100 - 3 - 5 = 92
        // available at A: the 3 of transfer 2 and the 5 of transfer 7 left it, these 4 came back.
        nuevo("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 3, 'A', 'P1', 'UN', 4, 'C'); SELECT IN_Traslado_Aut_Salida('E01', 'B1', 3);"
              "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', 3, DATE '2026-03-02', Null, 1, 'DAN')");
        // The empty text leaves a header without lines, which is saved without complaint and
        // refused at its exit.
        nuevo("");
        // A line may be saved without a destination location. The exit is what demands it, since
        // that is where the goods are put in transit.
        nuevo("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 5, 'B', 'P1', 'UN', 1, Null)");
        // Saving a line does not look at the stock, so 999 is accepted here. The exit compares it
        // with the 50 at location A and reports 999 - 50 = 949 missing.
        nuevo("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 6, 'A', 'P2', 'UN', 999, 'D')");
        // Transfer 7 remains sent with its 5 units in transit and no quantity prepared. The
        // refusals of the reception and of the cancellation work on it, so it has to stay that way
        // between them: a case that asks for 6 is refused against these 5.
        nuevo("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 7, 'A', 'P1', 'UN', 5, 'C'); SELECT IN_Traslado_Aut_Salida('E01', 'B1', 7)");
    }

    void TearDown() override
    {
        // Each query lists what does not agree, so an empty text is the good result and a failure
        // shows the offending rows. They run after every test, the refusals included, and before
        // the base's own TearDown, so they see the data as the scenario left it.
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos()), QString());
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos_Transito()), QString());
        PruebaBD::TearDown();
    }

    // Static and read through bd, apart from the calls the tests make as the application does with
    // Ejecuta_SQL and Obtiene_Valor.
    static QString Existencia(const char* producto) { return bd->Valor(Consulta_Existencia_Transito(producto)); }

    // A transfer of B1 saved as the form saves it, in one transaction: a number, the header to the
    // destination, its lines "location, product, unit, quantity, destination location"; the number.
    int Traslado(const char* destino, const QStringList& lineas)
    {
        // Number, header and lines share one transaction, so a save that fails takes its number
        // back with it and leaves no gap in the warehouse's numbering.
        EXPECT_TRUE(Inicia_Transaccion());
        // The number comes as text and is put as it is in the statements that follow; an empty one
        // means the server refused to give it.
        const QString numero = Obtiene_Valor(QStringLiteral("SELECT * FROM IN_Correlativo_TRAS(p_codigo_empresa => 'E01', "
                                                            "p_codigo_bodega => 'B1', p_resultado => 'S')"));
        // Short-circuit evaluation keeps the header from being sent without a number, where the
        // statement would not even be valid SQL. Both markers are filled by one arg call, so
        // nothing in the number or the destination can be read as another marker.
        bool hecho = !numero.isEmpty()
                     && Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', "
                                                   "p_codigo_bodega => 'B1', p_numero_traslado => %1, p_bodega_destino => '%2', "
                                                   "p_fecha_traslado => DATE '2026-03-05', p_observacion_traslado => 'Reposición', "
                                                   "p_fecha_contabilidad => Null, p_valor_motivo => Null, p_obs_cancelacion => Null)")
                                        .arg(numero, QLatin1String(destino)));
        // Once a step fails the remaining lines are skipped. The server would refuse them anyway
        // inside an aborted transaction, and each refusal would bury the first message, the one
        // that tells the cause.
        for (const QString& l : lineas) {
            hecho = hecho && Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', %1, %2)").arg(numero, l));
        }
        // The transaction is closed on both paths, as the next scenario could not open its own
        // with this one still pending.
        if (hecho) {
            EXPECT_TRUE(Confirma_Transaccion());
        } else {
            Deshace_Transaccion();
        }
        // The texts are taken only when the check fails, because gtest evaluates what is streamed
        // to a passing check not at all. After a successful save whatever dialogos holds is still
        // there for the caller to look at.
        EXPECT_TRUE(hecho) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        // An empty number turns into 0, which no transfer can have, as numbers start at 1.
        return numero.toInt();
    }

    // The reception form's preparation of one line: its destination location and quantity to receive.
    static QString Prepara(int numero, const char* ubica, const char* producto, const char* um, const char* destino,
                           const char* cantidad)
    {
        // Builds the statement without running it, so that several can be joined with semicolons.
        // The last two values go in without quotes: a location is passed with its own ('C') or as
        // Null, a quantity as a bare number. A line is identified by origin location, product and
        // unit. An UPDATE that matches no line succeeds all the same, and the mistake then shows
        // up at the reception, which finds nothing to receive.
        return QStringLiteral("UPDATE IN_TRASLADO_BODEGA_DET SET UBICA_DESTINO = %5, RECEPCION_ACTIVA_UM = %6 WHERE CODIGO_EMPRESA = 'E01' "
                              "AND CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %1 AND CODIGO_UBICA = '%2' AND CODIGO_PRODUCTO = '%3' "
                              "AND CODIGO_UM = '%4'")
            .arg(numero)
            .arg(QLatin1String(ubica), QLatin1String(producto), QLatin1String(um), QLatin1String(destino), QLatin1String(cantidad));
    }

    static QString Estado(int numero)
    {
        // A boolean passed to concat_ws reads t or f, and nulls are left out with their separator.
        // A transfer that is sent and not cancelled therefore reads S|t|t|f, with no reason or
        // remark, and one without an exit user would read one field shorter. The third field
        // checks that the exit was recorded under the connected user.
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_TRASLADO, FECHA_SALIDA IS NOT NULL, USUARIO_SALIDA = '%1', "
                                        "FECHA_COMPLETADO IS NOT NULL, rtrim(VALOR_MOTIVO), OBS_CANCELACION) FROM IN_TRASLADO_BODEGA_ENC "
                                        "WHERE CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %2")
                             .arg(bd->Usuario())
                             .arg(numero));
    }

    // The lines of an entry movement of a warehouse, given as "type-number": "location:unit:quantity:stock units".
    static QString Entrada(const char* bodega, const QString& movimiento)
    {
        // The movement is cut at the hyphen, so ET-12 gives type ET and number 12. The number goes
        // in unquoted and must not be empty: callers first check that the reception or
        // cancellation returned something. The warehouse is the one that took the goods in, B2 for
        // a reception and B1 when a cancellation returns them.
        return bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(CODIGO_UBICA), rtrim(CODIGO_UM), ENTRADA_UM::float8, "
                                        "ENTRADA_ST::float8), ' ' ORDER BY CODIGO_UBICA, CODIGO_UM) FROM IN_MOVIMIENTO_DET "
                                        "WHERE CODIGO_BODEGA = '%1' AND CODIGO_TIPO_MOVIMIENTO = '%2' AND NUMERO_MOVIMIENTO = %3")
                             .arg(QLatin1String(bodega), movimiento.section(QLatin1Char('-'), 0, 0), movimiento.section(QLatin1Char('-'), 1)));
    }

    // The movements of a transfer: its exit and entries as "S:B1/ST", "E:B2/ET", alphabetically.
    static QString Movimientos(int numero)
    {
        // The transfer is looked up by its origin warehouse, while the text shows the warehouse of
        // each movement. Repeated entries are kept, so two receptions read E:B2/ET E:B2/ET
        // S:B1/ST, and a count of the E: parts is the number of entries posted.
        return bd->Valor(QStringLiteral("SELECT string_agg(m, ' ' ORDER BY m) FROM (SELECT ENTRADA_SALIDA || ':' || rtrim(BODEGA_MOVIMIENTO) "
                                        "|| '/' || rtrim(CODIGO_TIPO_MOVIMIENTO) AS m FROM IN_TRASLADO_BODEGA_MOV WHERE CODIGO_BODEGA = 'B1' "
                                        "AND NUMERO_TRASLADO = %1) x")
                             .arg(numero));
    }
};

// The list is built when gtest registers the cases, before SetUpTestSuite, so it cannot use bd or
// a number drawn at run time: it counts on transfers 1 to 7 as the fixture leaves them. Where a
// case joins an UPDATE and a reception in one string, the UPDATE is itself valid and prepares the
// refusal. It has to be undone with it, as later cases expect transfer 7 with nothing prepared.
std::vector<Rechazo> Rechazos()
{
    // The texts have accents and pass through fromUtf8; read as Latin-1 they would not match the
    // server's message.
    auto s = [](const char* llamada, const char* mensaje) {
        return Rechazo{QString::fromUtf8(llamada), QString::fromUtf8(mensaje)};
    };
    // Shared by the header and the line procedures, which refuse a sent transfer with the same
    // words. The direct statements further down get a different text, with the transfer's number
    // in it.
    const char* const autorizado = "El traslado que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION";
    // Mode 1 of the header adds, 2 deletes and 3 changes. Each call is valid but for one thing, so
    // that a single check can answer. The limits are tried just outside: 1899-12-31 and 2100-01-01
    // for the years, 256 and 81 characters for the remarks. For the boxes, 9e8 passes as a
    // quantity, yet times 12 gives 10800000000 stock units, over the 9999999999.99999 allowed.
    // 2.505 fails because the product's type admits 2 decimals.
    return {
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(0, 'E01', 'B1', 1, 'B2', DATE '2026-03-01')", "Modo de mantenimiento no válido: 0"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'ZZ', 'B1', 1, 'B2', DATE '2026-03-01')", "La empresa ZZ no existe"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'BX', 1, 'B2', DATE '2026-03-01')", "La bodega BX no existe"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 1, 'BX', DATE '2026-03-01')", "La bodega destino BX no existe"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 1, ' ', DATE '2026-03-01')", "Debe ingresar el código de la bodega destino"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 0, 'B2', DATE '2026-03-01')",
          "El número del traslado debe ser un número entero entre 1 y 2147483647"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', 99, 'B2', DATE '2026-03-01')",
          "El número de traslado 99 no ha sido asignado por el correlativo de la bodega B1"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', 1, 'B2', DATE '2026-03-01')",
          "Ya existe un registro con el identificador que desea agregar"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 1, 'B2', Null)", "Debe ingresar la fecha del traslado"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 1, 'B2', DATE '1899-12-31')",
          "La fecha del traslado debe estar entre los años 1900 y 2099"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 1, 'B2', DATE '2026-03-01', repeat('x', 256))",
          "La observación del traslado no puede tener más de 255 caracteres"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 77, 'B2', DATE '2026-03-01')", "El traslado que desea modificar no existe"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 7, 'B2', DATE '2026-03-01')", autorizado),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(2, 'E01', 'b1', 2)",
          "El traslado que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', 1, 'B3', DATE '2026-03-01')", "La ubicación C no existe en la bodega destino B3"),

        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 77, 'A', 'P1', 'UN', 1, 'C')", "El traslado 77 no existe"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 2, 'A', 'P1', 'UN', 1, 'C')", autorizado),
        // The origin is the transfer's: a location of another warehouse is refused.
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'C', 'P1', 'UN', 1, 'C')", "La ubicación C no existe en la bodega B1"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'PX', 'UN', 1, 'C')", "El producto PX no existe"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 2.505, 'C')",
          "La cantidad del producto P1 admite como máximo 2 decimales"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'KG', 1, 'C')", "El producto P1 no tiene la unidad de medida KG"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 'NaN', 'C')", "La cantidad no es un número válido"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 'Infinity', 'C')", "La cantidad no es un número válido"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', -1, 'C')", "La cantidad no puede ser menor que cero"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 1e10, 'C')", "La cantidad excede el valor permitido"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'CJ', 9e8, 'C')",
          "La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999"),
        s("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 1, 'A')", "La ubicación A no existe en la bodega destino B2"),

        s("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 77)", "El traslado que desea autorizar no existe"),
        s("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 7)", "El traslado 7 ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 4)", "El traslado 4 no tiene productos que autorizar"),
        s("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 5)", "Debe indicar la ubicación destino del producto P1 del traslado 5"),
        s("SELECT IN_Traslado_Aut_Salida('E01', 'B1', 6)",
          "No hay existencia suficiente del producto P2 en la ubicación A de la bodega B1: faltan 949.00000"),

        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10', Null, 2)",
          "La cancelación debe ser 0 (recepción) o 1 (anulación)"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 77, DATE '2026-03-10')", "El traslado que desea recibir no existe"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 1, DATE '2026-03-10')",
          "El traslado 1 no se puede recibir porque no está pendiente de recepción"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 2, DATE '2026-03-10', Null, 1, 'DAN')",
          "El traslado 2 no se puede anular porque no está pendiente de recepción"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 3, DATE '2026-03-10', Null, 1, 'DAN')",
          "El traslado 3 no se puede anular porque no está pendiente de recepción"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, Null)", "Debe ingresar la fecha de recepción"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2100-01-01')",
          "La fecha de recepción debe estar entre los años 1900 y 2099"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10')", "El traslado 7 no tiene cantidades a recibir"),
        s("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 6 WHERE NUMERO_TRASLADO = 7;"
          "SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10')",
          "La cantidad a recibir del producto P1 (6) es mayor a la pendiente del traslado (5)"),
        // The reception form writes the quantity itself; the reception checks its decimals.
        s("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 0.125 WHERE NUMERO_TRASLADO = 7;"
          "SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10')",
          "La cantidad del producto P1 admite como máximo 2 decimales"),
        s("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 1, UBICA_DESTINO = Null WHERE NUMERO_TRASLADO = 7;"
          "SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10')",
          "Debe indicar la ubicación destino del producto P1"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10', Null, 1, Null)",
          "Debe ingresar el código del motivo de anulación"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10', Null, 1, 'ZZZ')",
          "El motivo de anulación ZZZ no existe"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10', Null, 1, 'VIE')",
          "El motivo de anulación VIE está inactivo"),
        s("SELECT * FROM IN_Traslado_Aut_Entrada('E01', 'B1', 7, DATE '2026-03-10', Null, 1, 'DAN', repeat('x', 81))",
          "La observación de la anulación no puede tener más de 80 caracteres"),

        // A login's own statements, whatever client it uses.
        s("UPDATE IN_TRASLADO_BODEGA_ENC SET ESTADO_TRASLADO = 'S' WHERE NUMERO_TRASLADO = 1",
          "Solo la salida, la recepción y la anulación cambian el estado del traslado 1"),
        s("INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, FECHA_TRASLADO, "
          "ESTADO_TRASLADO) VALUES ('E01', 'B2', 1, 'B1', DATE '2026-03-01', 'C')",
          "Solo la salida, la recepción y la anulación cambian el estado del traslado 1"),
        s("UPDATE IN_TRASLADO_BODEGA_ENC SET OBSERVACION_TRASLADO = 'Otra' WHERE NUMERO_TRASLADO = 7",
          "El traslado 7 ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("DELETE FROM IN_TRASLADO_BODEGA_ENC WHERE NUMERO_TRASLADO = 2", "El traslado 2 ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("UPDATE IN_TRASLADO_BODEGA_DET SET CANTIDAD_RECIBIDA_UM = 1 WHERE NUMERO_TRASLADO = 1",
          "Solo la recepción registra lo recibido del traslado 1"),
        s("UPDATE IN_TRASLADO_BODEGA_DET SET CANTIDAD_TRASLADO_UM = 1 WHERE NUMERO_TRASLADO = 7",
          "El traslado 7 ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("DELETE FROM IN_TRASLADO_BODEGA_DET WHERE NUMERO_TRASLADO = 7", "El traslado 7 ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 1 WHERE NUMERO_TRASLADO = 2",
          "El traslado 2 no está pendiente de recepción, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("UPDATE IN_TRASLADO_BODEGA_DET SET UBICA_DESTINO = 'A' WHERE NUMERO_TRASLADO = 7", "La ubicación A no existe en la bodega destino B2"),
        s("DELETE FROM IN_TRASLADO_BODEGA_MOV", "Solo la salida, la recepción y la anulación del traslado registran sus movimientos"),
        s("SELECT in_transito_existencia('E01', '[]')", "Usted no posee acceso para afectar la existencia directamente"),
    };
}

// Inherits the fixture's data and its TearDown, so a refusal that left stock or transit out of
// step fails too. For gtest it is a suite apart, and SetUpTestSuite runs for it again: the
// refusals do not see the transfers that the scenarios of Traslados create.
class TrasladoRechazado : public Traslados, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(TrasladoRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// The cases are named by their position in the list, so one inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(Procedimientos, TrasladoRechazado, ::testing::ValuesIn(Rechazos()));

// A quantity that is not a number never reaches a line, whoever writes it.
TEST_F(Traslados, LasCantidadesSonNumeros)
{
    // The fingerprint is taken once and compared after the three attempts, which shows that none
    // of them left anything written.
    const QString antes = bd->Huella();
    // Three ways in: the quantity the reception form writes, the quantity of a pending line
    // changed directly, and the procedure called with a word. The first two use transfers whose
    // state admits the change (7 awaits reception, 1 is pending), so that it is the value that
    // gets refused and not the state.
    for (const char* sql : {"UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 'NaN' WHERE NUMERO_TRASLADO = 7",
                            "UPDATE IN_TRASLADO_BODEGA_DET SET CANTIDAD_TRASLADO_UM = 'NaN' WHERE NUMERO_TRASLADO = 1",
                            "SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', 1, 'A', 'P1', 'UN', 'dos', 'C')"}) {
        // Expecting one text in each round works because Toma_Textos hands the texts over and
        // leaves none behind; a statement that raised two dialogs, or none, would fail here.
        EXPECT_FALSE(Ejecuta_SQL(QString::fromUtf8(sql))) << sql;
        EXPECT_EQ(dialogos.Toma_Textos().size(), 1) << sql;
    }
    EXPECT_EQ(bd->Huella(), antes);
}

// A pending transfer changes: its header's values, a line's quantity replaced (not added), a
// line removed by the form's own statement; codes in any case and with blanks; the reason sent
// with a new header is not stored; deleting it takes its lines.
TEST_F(Traslados, UnTrasladoPendienteCambiaYSeElimina)
{
    // The first line is written in lower case and with blanks around its codes. The next step
    // addresses it as A, P1, CJ, and would add another line instead of changing this one if the
    // codes had been stored as typed.
    const int numero = Traslado("B2", {QStringLiteral("' a ', 'p1', 'cj', 1, ' c '"), QStringLiteral("'B', 'P1', 'UN', 2, 'D'")});
    // The same location, product and unit name the same line, so the box quantity goes from 1 to
    // 3, not to 4, and its destination from C to D. The line of B goes by a plain DELETE, which
    // the server admits while the transfer is pending. The header is then changed in mode 3 with a
    // reason that must not be kept.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', %1, 'A', 'P1', 'CJ', 3, 'D');"
                                           "DELETE FROM IN_TRASLADO_BODEGA_DET WHERE NUMERO_TRASLADO = %1 AND CODIGO_UBICA = 'B';"
                                           "SELECT abc_IN_TRASLADO_BODEGA_ENC(3, 'E01', 'B1', %1, 'B2', DATE '2026-03-06', "
                                           "'Cambiada', Null, 'DAN', 'x')")
                                .arg(numero)));
    // The two booleans say that the reason DAN sent above was not stored and that the creator is
    // the connected user. A single line is left in the list, the changed one, so the text would
    // also betray a duplicate of it.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', rtrim(BODEGA_DESTINO), FECHA_TRASLADO, OBSERVACION_TRASLADO, ESTADO_TRASLADO, "
                                       "VALOR_MOTIVO IS NULL, USUARIO_CREACION = '%1', (SELECT string_agg(concat_ws(':', CODIGO_UBICA, "
                                       "CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_TRASLADO_UM::float8, UBICA_DESTINO), ' ') FROM "
                                       "IN_TRASLADO_BODEGA_DET D WHERE D.NUMERO_TRASLADO = E.NUMERO_TRASLADO AND D.CODIGO_BODEGA = 'B1')) "
                                       "FROM IN_TRASLADO_BODEGA_ENC E WHERE CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %2")
                            .arg(bd->Usuario())
                            .arg(numero)),
              QStringLiteral("B2|2026-03-06|Cambiada|P|t|t|A:P1:CJ:3:D"));
    // Mode 2 needs just the key: the remaining parameters are left to their defaults.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(2, 'E01', 'B1', %1)").arg(numero)));
    // Neither count can be negative, so the sum is 0 only when the header and its lines are both
    // gone.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %1)"
                                       " + (SELECT count(*) FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %1)")
                            .arg(numero)),
              QStringLiteral("0"));
}

// A transfer sent once and received in two parts: the exit takes the goods out of their origin
// locations into transit at their destination locations; each reception takes what the form
// prepared (a line moved to another location, two lines arriving at one location in one unit
// make one movement line) out of transit into the destination; the transfer completes with the
// last. Every step is refused a second time and posts nothing then.
TEST_F(Traslados, SeEnviaYSeRecibeEnDosPartes)
{
    // Two lines leave the same location in different units, which makes them separate lines: 1 box
    // of 12 and 4 units make 16 from A, and 6 more leave B.
    const int numero = Traslado("B2", {QStringLiteral("'A', 'P3', 'CJ', 1, 'C'"), QStringLiteral("'A', 'P3', 'UN', 4, 'C'"),
                                       QStringLiteral("'B', 'P3', 'UN', 6, 'D'")});
    ASSERT_TRUE(Ejecuta_SQL(Sale.arg(QStringLiteral("B1")).arg(numero))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // A keeps 100 - 16 = 84 and B 10 - 6 = 4. The goods already appear at their destination, but
    // as transit: 16 at C and 6 at D. The company has 88 available and 22 in transit, still 110 in
    // all.
    EXPECT_EQ(Existencia("P3"), QStringLiteral("B1/A=84+0 B1/B=4+0 B2/C=0+16 B2/D=0+6|88+22"));
    // Sent, with the exit's date and user, and not completed.
    EXPECT_EQ(Estado(numero), QStringLiteral("S|t|t|f"));
    EXPECT_EQ(Movimientos(numero), QStringLiteral("S:B1/ST"));
    // The exit movement carries a reference back to the transfer, by origin warehouse and number,
    // and exactly one is expected.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'TR' AND REFERENCIA1 = 'B1' "
                                       "AND REFERENCIA2 = '%1'")
                            .arg(numero)),
              QStringLiteral("1"));

    // A second exit finds the transfer already sent. The stock is read again after it, since a
    // message alone would not prove that the goods were not taken twice.
    EXPECT_FALSE(Ejecuta_SQL(Sale.arg(QStringLiteral("B1")).arg(numero)));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El traslado %1 ya se ha autorizado, IMPOSIBLE EFECTUAR LA OPERACION").arg(numero)});
    EXPECT_EQ(Existencia("P3"), QStringLiteral("B1/A=84+0 B1/B=4+0 B2/C=0+16 B2/D=0+6|88+22"));

    // Half a box and the whole first unit line to C; the line of B moved from D to C.
    ASSERT_TRUE(Ejecuta_SQL(Prepara(numero, "A", "P3", "CJ", "'C'", "0.5") + QLatin1Char(';') + Prepara(numero, "A", "P3", "UN", "'C'", "4")
                            + QLatin1Char(';') + Prepara(numero, "B", "P3", "UN", "'C'", "3")));
    // The value is kept because Entrada needs it to find the movement's lines.
    const QString primera = Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(numero));
    ASSERT_TRUE(primera.startsWith(QStringLiteral("ET-"))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // Half a box is 6 units, and with 4 and 3 more C receives 13. The 3 units from B were sent
    // towards D, so they leave the transit of D (6 - 3 = 3) although they arrive at C, whose own
    // transit drops by 10, from 16 to 6. Taking them from the transit of C would leave D with
    // goods that never arrive. The totals move by 13: 101 available and 9 in transit.
    EXPECT_EQ(Existencia("P3"), QStringLiteral("B1/A=84+0 B1/B=4+0 B2/C=13+6 B2/D=0+3|101+9"));
    // The 4 units from A and the 3 from B share location and unit and come together as 7. The half
    // box stays apart because its unit differs, with its 6 stock units beside it.
    EXPECT_EQ(Entrada("B2", primera), QStringLiteral("C:CJ:0.5:6 C:UN:7:7"));
    // Nine units are still travelling, so the transfer stays sent and without a completion date.
    EXPECT_EQ(Estado(numero), QStringLiteral("S|t|t|f"));
    // What was received is added to each line and the prepared quantity returns to 0. That reset
    // is what keeps a repeated reception from taking the same goods again.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_UBICA, rtrim(CODIGO_UM), CANTIDAD_RECIBIDA_UM::float8, "
                                       "RECEPCION_ACTIVA_UM::float8), ' ' ORDER BY CODIGO_UBICA, CODIGO_UM) FROM IN_TRASLADO_BODEGA_DET "
                                       "WHERE CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %1")
                            .arg(numero)),
              QStringLiteral("A:CJ:0.5:0 A:UN:4:0 B:UN:3:0"));

    // Nothing prepared: nothing to receive.
    EXPECT_TRUE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(numero)).isEmpty());
    // The text is compared whole, so that this refusal is told apart from the one given to a
    // transfer that no longer awaits reception.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El traslado %1 no tiene cantidades a recibir").arg(numero)});

    // The other half of the box (6) and the last 3 units from B are the 9 still in transit. The 4
    // units from A are complete and need no preparation.
    ASSERT_TRUE(Ejecuta_SQL(Prepara(numero, "A", "P3", "CJ", "'C'", "0.5") + QLatin1Char(';') + Prepara(numero, "B", "P3", "UN", "'C'", "3")));
    EXPECT_TRUE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(numero)).startsWith(QStringLiteral("ET-")));
    // C ends with 13 + 9 = 22, all that was sent, and the company is back at 110 available with
    // nothing in transit. D keeps its row with zeros.
    EXPECT_EQ(Existencia("P3"), QStringLiteral("B1/A=84+0 B1/B=4+0 B2/C=22+0 B2/D=0+0|110+0"));
    // The reception that leaves nothing pending is the one that sets the state to C and the
    // completion date.
    EXPECT_EQ(Estado(numero), QStringLiteral("C|t|t|t"));
    EXPECT_EQ(Movimientos(numero), QStringLiteral("E:B2/ET E:B2/ET S:B1/ST"));

    // With nothing left in transit there is nothing to return, so a completed transfer cannot be
    // cancelled. The stock is compared once more to see that the refusal moved nothing.
    EXPECT_TRUE(Obtiene_Valor(Anula.arg(QStringLiteral("B1")).arg(numero)).isEmpty());
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El traslado %1 no se puede anular porque no está pendiente de recepción").arg(numero)});
    EXPECT_EQ(Existencia("P3"), QStringLiteral("B1/A=84+0 B1/B=4+0 B2/C=22+0 B2/D=0+0|110+0"));
}

// A transfer partly received and then cancelled: what is still in transit goes back to the
// locations it left, the reason and remark are recorded, and it can be neither received nor
// cancelled again. A transfer inside one warehouse travels between its locations the same way.
TEST_F(Traslados, LaAnulacionDevuelveAlOrigenLoQueSigueEnTransito)
{
    // P4 starts with 50 at A and 10 at B, and no other scenario touches it. Sending from B rather
    // than A makes it visible that the cancellation returns the goods to the location they left.
    const int numero = Traslado("B2", {QStringLiteral("'B', 'P4', 'UN', 5, 'D'")});
    ASSERT_TRUE(Ejecuta_SQL(Sale.arg(QStringLiteral("B1")).arg(numero)));
    ASSERT_TRUE(Ejecuta_SQL(Prepara(numero, "B", "P4", "UN", "'D'", "2")));
    ASSERT_FALSE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(numero)).isEmpty());
    // B has given 5 of its 10, D has received 2 and waits for 3, and the company's 60 are split
    // into 57 and 3.
    EXPECT_EQ(Existencia("P4"), QStringLiteral("B1/A=50+0 B1/B=5+0 B2/D=2+3|57+3"));
    const QString movimiento = Obtiene_Valor(Anula.arg(QStringLiteral("B1")).arg(numero));
    ASSERT_TRUE(movimiento.startsWith(QStringLiteral("ET-"))) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // The 3 units in transit go back to B, 5 + 3 = 8. The 2 already received stay at D: a
    // cancellation does not undo an earlier reception.
    EXPECT_EQ(Existencia("P4"), QStringLiteral("B1/A=50+0 B1/B=8+0 B2/D=2+0|60+0"));
    // The return is an entry movement in the warehouse of origin, not in the destination, and it
    // brings the 3 units and not the 5 of the line.
    EXPECT_EQ(Entrada("B1", movimiento), QStringLiteral("B:UN:3:3"));
    // State X has no completion date, which sets a cancelled transfer apart from a received one.
    EXPECT_EQ(Estado(numero), QStringLiteral("X|t|t|f|DAN|Caja rota"));
    // E:B2 is the partial reception and E:B1 the return, so the exit of 5 is matched by entries of
    // 2 and 3.
    EXPECT_EQ(Movimientos(numero), QStringLiteral("E:B1/ET E:B2/ET S:B1/ST"));

    // Both calls have to fail on the state alone, with one text each. The stock compared after the
    // loop shows that neither of them moved the goods again.
    for (const QString& accion : {Recibe, Anula}) {
        EXPECT_TRUE(Obtiene_Valor(accion.arg(QStringLiteral("B1")).arg(numero)).isEmpty());
        EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    }
    EXPECT_EQ(Existencia("P4"), QStringLiteral("B1/A=50+0 B1/B=8+0 B2/D=2+0|60+0"));

    // Origin and destination are both B1 here, so the same warehouse gives the goods and holds
    // them in transit.
    const int interno = Traslado("B1", {QStringLiteral("'A', 'P4', 'UN', 5, 'B'")});
    ASSERT_TRUE(Ejecuta_SQL(Sale.arg(QStringLiteral("B1")).arg(interno)));
    // The transit is added at B beside the 8 units it already has available, without mixing with
    // them: 50 - 5 = 45 at A, and 55 + 5 in all.
    EXPECT_EQ(Existencia("P4"), QStringLiteral("B1/A=45+0 B1/B=8+5 B2/D=2+0|55+5"));
    ASSERT_TRUE(Ejecuta_SQL(Prepara(interno, "A", "P4", "UN", "'B'", "5")));
    ASSERT_FALSE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(interno)).isEmpty());
    EXPECT_EQ(Existencia("P4"), QStringLiteral("B1/A=45+0 B1/B=13+0 B2/D=2+0|60+0"));
}

// A unit of a third of a stock unit: received in halves, the goods leave transit to the last
// unit of the stock's precision, exactly what the exit put there, even when the unit's factor is
// changed while they travel.
TEST_F(Traslados, ElTransitoSaleCompletoConFactoresFraccionarios)
{
    // The unit TE has a factor of 0.33333, so the exit moves 0.33333 stock units. Half of it is
    // 0.166665, one decimal more than the stock keeps: rounded up twice it would take 0.33334 out
    // of transit, more than was put in. The last reception has to take what remains, not its own
    // rounded half.
    const int numero = Traslado("B2", {QStringLiteral("'A', 'P5', 'TE', 1, 'C'")});
    ASSERT_TRUE(Ejecuta_SQL(Sale.arg(QStringLiteral("B1")).arg(numero)));
    // With the new factor each half would be worth 0.25, and the two together 0.5 against the
    // 0.33333 in transit. The receptions therefore have to go by what the exit moved and not by
    // the factor of the day they arrive.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO_UM SET FACTOR_CONVERSION = 0.5 WHERE CODIGO_PRODUCTO = 'P5' AND CODIGO_UM = 'TE'"));
    // Each half is prepared anew, because a reception leaves the prepared quantity at 0.
    for (int parte = 0; parte < 2; ++parte) {
        ASSERT_TRUE(Ejecuta_SQL(Prepara(numero, "A", "P5", "TE", "'C'", "0.5")));
        ASSERT_FALSE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(numero)).isEmpty())
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    }
    // 50 - 0.33333 = 49.66667 at the origin, and the whole 0.33333 at C with its transit at
    // exactly 0. The total returns to 50 without a remainder.
    EXPECT_EQ(Existencia("P5"), QStringLiteral("B1/A=49.66667+0 B2/C=0.33333+0|50+0"));
    EXPECT_EQ(Estado(numero), QStringLiteral("C|t|t|t"));
}

// While an exit is under way the transfer is locked: a line another user inserts meanwhile waits
// for it and is then refused, the transfer being sent.
TEST_F(Traslados, LaSalidaBloqueaElTraslado)
{
    const int numero = Traslado("B2", {QStringLiteral("'A', 'P2', 'UN', 1, 'D'")});
    // Two connections of their own, since a lock held by one is felt only by another. A third one,
    // bd, does the watching.
    Sesion salida(bd->Nombre(), bd->Usuario(), bd->Clave()), otra(bd->Nombre(), bd->Usuario(), bd->Clave());
    // The exit stays inside an open transaction, which keeps its locks until the COMMIT further
    // down.
    ASSERT_TRUE(salida.Ejecuta(QStringLiteral("BEGIN")));
    ASSERT_TRUE(salida.Ejecuta(Sale.arg(QStringLiteral("B1")).arg(numero)));
    // Asked before the thread starts: afterwards this connection is blocked in its INSERT and
    // could not answer.
    const QString pid = otra.Valor(QStringLiteral("SELECT pg_backend_pid()"));
    // The thread writes these two variables and they are read after join, which makes that sharing
    // sound without a mutex. Starting as true, hecho cannot pass for a refusal by its initial
    // value.
    bool hecho = true;
    QString error;
    // The INSERT goes straight to the table and not through the procedure, so the waiting and the
    // refusal come from the table itself, whatever client writes to it.
    std::thread hilo([&] {
        hecho = otra.Ejecuta(QStringLiteral("INSERT INTO IN_TRASLADO_BODEGA_DET (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, "
                                            "CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_TRASLADO_UM, UBICA_DESTINO) "
                                            "VALUES ('E01', 'B1', %1, 'B', 'P2', 'UN', 1, 'D')")
                                 .arg(numero),
                             &error);
    });
    // Polls the server's own view of the other connection until it reports waiting for a lock, for
    // up to 3000 rounds of 10 ms, some 30 seconds. A fixed pause could commit the exit before the
    // INSERT had begun, and the test would then prove nothing about the lock.
    bool esperando = false;
    for (int i = 0; i < 3000 && !esperando; ++i) {
        esperando = bd->Valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'").arg(pid))
                    == QLatin1String("1");
        if (!esperando) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Not having seen the wait is recorded without leaving the test, because the COMMIT below
    // still has to release the thread.
    EXPECT_TRUE(esperando);
    // Ending the exit lets the INSERT go on, and it now finds the transfer sent.
    ASSERT_TRUE(salida.Ejecuta(QStringLiteral("COMMIT")));
    hilo.join();
    // The error is compared by its beginning, since the server may add context to it; the number
    // shows that it speaks of this transfer. The line was for B, where P2 has no stock, yet the
    // refusal is about the state.
    EXPECT_FALSE(hecho);
    EXPECT_TRUE(error.contains(QStringLiteral("El traslado %1 ya está autorizado").arg(numero))) << error.toStdString();
    EXPECT_EQ(Movimientos(numero), QStringLiteral("S:B1/ST"));
}

// Two users sending one transfer at once: one posts it, the other is refused. Then a reception
// and a cancellation of it at once: one of them wins, and the goods are posted once.
TEST_F(Traslados, DosUsuariosALaVezPosteanUnaVez)
{
    // P6 belongs to this scenario alone, so its stock shows a double posting at once: two exits
    // would leave 20 - 16 = 4 at A.
    const int numero = Traslado("B2", {QStringLiteral("'A', 'P6', 'UN', 8, 'D'")});
    // Runs each statement in a thread with a connection of its own and returns how many of the
    // first two succeeded, so it must be given at least two. The connections are opened before any
    // thread starts, which brings the statements closer together. The results are int and not bool
    // because vector<bool> packs its elements, and threads writing neighbouring ones would race;
    // separate ints may be written at the same time.
    const auto a_la_vez = [&](const QStringList& sentencias) {
        std::vector<std::unique_ptr<Sesion>> sesiones;
        for (int i = 0; i < sentencias.size(); ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
        std::vector<int> hechos(sentencias.size(), 0);
        std::vector<std::thread> hilos;
        for (int i = 0; i < sentencias.size(); ++i) {
            // The index is captured by value: by reference, a thread could read it after the loop
            // had moved on.
            hilos.emplace_back([&, i] { hechos[i] = sesiones[i]->Ejecuta(sentencias[i]); });
        }
        // Joined before the sum is read and before the connections and results that the threads
        // use go out of scope.
        for (auto& h : hilos) h.join();
        return hechos[0] + hechos[1];
    };
    const QString salida = Sale.arg(QStringLiteral("B1")).arg(numero);
    // A result of 2 would mean a double exit, and 0 that the two got in each other's way, for
    // instance by a deadlock that ended both.
    EXPECT_EQ(a_la_vez({salida, salida}), 1);
    EXPECT_EQ(Movimientos(numero), QStringLiteral("S:B1/ST"));
    // One exit of 8 out of 20 leaves 12 at A and 8 in transit at D.
    EXPECT_EQ(Existencia("P6"), QStringLiteral("B1/A=12+0 B2/D=0+8|12+8"));

    // The whole 8 are prepared so that, if the reception wins, nothing remains for the
    // cancellation to return.
    ASSERT_TRUE(Ejecuta_SQL(Prepara(numero, "A", "P6", "UN", "'D'", "8")));
    // Whichever goes second finds a transfer that no longer awaits reception, received or
    // cancelled, and is refused.
    EXPECT_EQ(a_la_vez({Recibe.arg(QStringLiteral("B1")).arg(numero), Anula.arg(QStringLiteral("B1")).arg(numero)}), 1);
    // The entry may be in B2 or in B1, so the count looks at the E: and not at the warehouse.
    EXPECT_EQ(Movimientos(numero).count(QStringLiteral("E:")), 1);
    // Either outcome is right and the test cannot know which will happen: received, the 8 are at
    // D; cancelled, they are back at A and D keeps an empty row. In both the company has 20
    // available and nothing in transit.
    const QString existencia = Existencia("P6");
    EXPECT_TRUE(existencia == QStringLiteral("B1/A=12+0 B2/D=8+0|20+0") || existencia == QStringLiteral("B1/A=20+0 B2/D=0+0|20+0"))
        << existencia.toStdString();
}

// Several users numbering transfers of one warehouse at once, each saving the header under its
// number, never get the same number and leave no gap; a save that rolls back gives its number
// back; a number stored by other means is never given again.
TEST_F(Traslados, LaNumeracionNoRepiteNiPierdeNumeros)
{
    // The numbering belongs to each warehouse. This scenario uses that of B2, apart from the
    // transfers the others create in B1.
    const int sesiones = 4, por_sesion = 10;
    // Read first, so that the expected numbers are relative to it and do not depend on what ran
    // before.
    const int inicial = bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B2'")).toInt();
    // One vector per thread, sized beforehand: each thread appends to its own and they need no
    // lock between them.
    std::vector<std::vector<int>> numeros(sesiones);
    std::vector<std::thread> hilos;
    for (int i = 0; i < sesiones; ++i) {
        hilos.emplace_back([&, i] {
            Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
            for (int n = 0; n < por_sesion; ++n) {
                QString valor;
                // The number is drawn in the transaction that saves its header, as the form does,
                // so both are kept or neither.
                s.Ejecuta(QStringLiteral("BEGIN"));
                if (s.Ejecuta(QStringLiteral("SELECT * FROM IN_Correlativo_TRAS('E01', 'B2')"), nullptr, &valor)
                    && s.Ejecuta(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B2', %1, 'B1', DATE '2026-03-01')").arg(valor))) {
                    // A number is noted down only when the header was saved under it; a failure
                    // leaves the list short and the comparison below shows it.
                    numeros[i].push_back(valor.toInt());
                }
                // Sent after a failure too: PostgreSQL answers a COMMIT of a failed transaction by
                // rolling it back, which returns the number and leaves the connection ready for
                // the next round.
                s.Ejecuta(QStringLiteral("COMMIT"));
            }
        });
    }
    for (auto& h : hilos) h.join();
    // Sorted together, the 4 x 10 numbers must be exactly the 40 that follow the initial one. A
    // repeated number or a gap breaks the equality at its place, in whatever order the threads
    // were served.
    std::vector<int> todos;
    for (const auto& v : numeros) todos.insert(todos.end(), v.begin(), v.end());
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(sesiones * por_sesion);
    for (int i = 0; i < sesiones * por_sesion; ++i) esperados[i] = inicial + 1 + i;
    EXPECT_EQ(todos, esperados);

    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    // With an initial value of 0 the threads use 1 to 40 and this is 41.
    const int siguiente = inicial + sesiones * por_sesion + 1;
    // The number is drawn and the transaction undone. The counter in IN_BODEGA has to go back with
    // it, something a PostgreSQL sequence would not do.
    s.Ejecuta(QStringLiteral("BEGIN"));
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT * FROM IN_Correlativo_TRAS('E01', 'B2')")), QString::number(siguiente));
    s.Ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B2'")), QString::number(siguiente - 1));

    // A header written directly to the table, five numbers ahead of the next one, without the
    // counter being asked. Drawing in order would run into it later.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, "
                               "FECHA_TRASLADO) VALUES ('E01', 'B2', %1, 'B1', DATE '2026-03-01')")
                    .arg(siguiente + 5));
    // The draw goes past the stored number, to the one after it. No BEGIN is open, so the draw is
    // kept at once although no header uses it, and the following header gets the next.
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT * FROM IN_Correlativo_TRAS('E01', 'B2')")), QString::number(siguiente + 6));
    // A new header sent without a number draws the next one.
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B2', Null, 'B1', DATE '2026-03-01')")),
              QString::number(siguiente + 7));
}

// A company that keeps accounting dates: a transfer needs one; its exit carries it, and so does a
// reception sent without one.
TEST_F(Traslados, LaFechaDeContabilidadPasaALosMovimientos)
{
    // The setting belongs to the shared data and changes what every header needs, so the scenario
    // puts it back further down.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    // A null number makes the procedure draw one and return it. The marker stands for the
    // accounting date as an SQL expression, so it can be Null or a date.
    const QString encabezado = QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', Null, 'B2', DATE '2026-03-05', Null, %1)");
    EXPECT_FALSE(Ejecuta_SQL(encabezado.arg(QStringLiteral("Null"))));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe ingresar la fecha de contabilización")});
    // The accounting date is earlier than the transfer's, and in another month, so the two cannot
    // be confused in the result.
    const QString numero = Obtiene_Valor(encabezado.arg(QStringLiteral("DATE '2026-02-28'")));
    ASSERT_FALSE(numero.isEmpty());
    // Line, exit and preparation go in one string. The order matters: the exit needs the line, and
    // the line takes a quantity to receive only once the transfer is sent.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', %1, 'A', 'P2', 'UN', 2, 'D');").arg(numero)
                            + Sale.arg(QStringLiteral("B1"), numero) + QLatin1Char(';')
                            + Prepara(numero.toInt(), "A", "P2", "UN", "'D'", "2")));
    ASSERT_FALSE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1"), numero)).isEmpty());
    // Restored as soon as the reception is done: the other scenarios save headers without an
    // accounting date and would be refused.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'N'"));
    // The exit carries the transfer's own date and the entry the one given by Recibe, 2026-03-10.
    // Both have the accounting date 2026-02-28, although Recibe sends it as Null: it comes from
    // the transfer. Descending order puts the S before the E.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', ENTRADA_SALIDA, M.FECHA_MOVIMIENTO, M.FECHA_CONTABILIDAD), ' ' "
                                       "ORDER BY ENTRADA_SALIDA DESC) FROM IN_TRASLADO_BODEGA_MOV T JOIN IN_MOVIMIENTO_ENC M "
                                       "ON M.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND M.CODIGO_BODEGA = T.BODEGA_MOVIMIENTO "
                                       "AND M.CODIGO_TIPO_MOVIMIENTO = T.CODIGO_TIPO_MOVIMIENTO AND M.NUMERO_MOVIMIENTO = T.NUMERO_MOVIMIENTO "
                                       "WHERE T.CODIGO_BODEGA = 'B1' AND T.NUMERO_TRASLADO = %1")
                            .arg(numero)),
              QStringLiteral("S:2026-03-05:2026-02-28 E:2026-03-10:2026-02-28"));
}

// A receipt split into transfers, as the split form writes them in one transaction: one pending
// transfer per destination from the receipt line's warehouse, numbered by it, without remark, the
// quantity sent as text, a destination without an active location left without one. A line of
// another warehouse undoes the whole split, numbers included.
TEST_F(Traslados, ElRepartoDeUnIngresoCreaUnTrasladoPorDestino)
{
    // The two lists go in parallel, the line at a position being that of the transfer to the
    // destination at the same position, so there must be a line for each destination. It returns
    // true only when everything was saved and the commit succeeded.
    const auto reparte = [](const QStringList& destinos, const QStringList& lineas) {
        if (!Inicia_Transaccion()) return false;
        bool hecho = true;
        // The first failure ends the loop, so just its message reaches dialogos and no further
        // number is asked for.
        for (int i = 0; hecho && i < destinos.size(); ++i) {
            const QString numero = Obtiene_Valor(QStringLiteral("SELECT * FROM IN_Correlativo_TRAS(p_codigo_empresa => 'E01', "
                                                                "p_codigo_bodega => 'B1', p_resultado => 'S')"));
            // The remark is left out of the call instead of being sent as Null, which also tries
            // the parameter's default.
            hecho = !numero.isEmpty()
                    && Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', "
                                                  "p_codigo_bodega => 'B1', p_numero_traslado => %1, p_bodega_destino => '%2', "
                                                  "p_fecha_traslado => DATE '2026-03-07', p_valor_motivo => Null, p_obs_cancelacion => Null)")
                                       .arg(numero, destinos[i]))
                    && Ejecuta_SQL(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET(p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
                                                  "p_numero_traslado => %1, %2)")
                                       .arg(numero, lineas[i]));
        }
        if (hecho) return Confirma_Transaccion();
        // Undoes the transfers already saved in earlier rounds too, together with their numbers.
        Deshace_Transaccion();
        return false;
    };
    // Kept as text: it is compared as it is after the failed split and later put into a query,
    // where it marks the point from which transfers are new.
    const QString ultimo = bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'"));
    // The first transfer is correct and is saved; the second names location C, which belongs to B2
    // and not to B1. The failure therefore comes when there is something to undo.
    EXPECT_FALSE(reparte({QStringLiteral("B2"), QStringLiteral("B3")},
                         {QStringLiteral("p_codigo_ubica => 'A', p_codigo_producto => 'P1', p_codigo_um => 'UN', "
                                         "p_cantidad_traslado_um => '3', p_ubica_destino => 'D'"),
                          QStringLiteral("p_codigo_ubica => 'C', p_codigo_producto => 'P1', p_codigo_um => 'UN', "
                                         "p_cantidad_traslado_um => '2', p_ubica_destino => Null")}));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La ubicación C no existe en la bodega B1")});
    // The counter is back where it was, so neither of the two numbers drawn has been lost.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMO_TRASLADO FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1'")), ultimo);

    // The same split with a location of B1 in the second line. B3 has just an inactive location,
    // so its transfer goes without a destination location, which a pending line admits.
    ASSERT_TRUE(reparte({QStringLiteral("B2"), QStringLiteral("B3")},
                        {QStringLiteral("p_codigo_ubica => 'A', p_codigo_producto => 'P1', p_codigo_um => 'UN', "
                                        "p_cantidad_traslado_um => '3', p_ubica_destino => 'D'"),
                         QStringLiteral("p_codigo_ubica => 'B', p_codigo_producto => 'P1', p_codigo_um => 'UN', "
                                        "p_cantidad_traslado_um => '2.5', p_ubica_destino => Null")}))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // Subtracting the last number before the split gives 1 and 2 whatever the other scenarios
    // created. The hyphens stand for nulls, which concat_ws would otherwise drop, so the missing
    // remark and the missing location of B3 are seen in their places. The text '2.5' arrives as a
    // number.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', NUMERO_TRASLADO - %1, rtrim(BODEGA_DESTINO), ESTADO_TRASLADO, "
                                       "coalesce(OBSERVACION_TRASLADO, '-'), (SELECT string_agg(concat_ws(':', CODIGO_UBICA, "
                                       "CANTIDAD_TRASLADO_UM::float8, coalesce(UBICA_DESTINO, '-')), ',') FROM IN_TRASLADO_BODEGA_DET D "
                                       "WHERE D.CODIGO_BODEGA = E.CODIGO_BODEGA AND D.NUMERO_TRASLADO = E.NUMERO_TRASLADO)), ' ' "
                                       "ORDER BY NUMERO_TRASLADO) FROM IN_TRASLADO_BODEGA_ENC E WHERE CODIGO_BODEGA = 'B1' "
                                       "AND NUMERO_TRASLADO > %1")
                            .arg(ultimo)),
              QStringLiteral("1:B2:P:-:A:3:D 2:B3:P:-:B:2.5:-"));
}

}  // namespace

// Each step of a transfer (its creation, exit and completion, and the movements they post) takes
// the server's clock. Only a session the server's superuser opened, acting as a user (kvl-db making
// the demonstration's month), may name another moment; a login's own setting is ignored, so nobody
// backdates a step.
TEST_F(Traslados, CadaPasoSeFechaAlRelojSalvoEnLaSesionDelSuperusuario)
{
    // The steps' stamps, each through EXPRESION (%1 the stamp): the header's creation, exit and
    // completion, then the exit's and the entry's movements' creation.
    const auto pasos = [](int numero, const char* expresion) {
        // The expression is a template applied to each stamp: %1 alone shows the stamp itself, and
        // a comparison around it shows whether it holds.
        const QString e = QLatin1String(expresion);
        // The four stamps are filled in one call and the number afterwards, in the marker that
        // remains. Movements are read in descending order of S and E, the exit before the entry.
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', %1, %2, %3, (SELECT string_agg((%4)::text, ' ' ORDER BY T.ENTRADA_SALIDA DESC) "
                                        "FROM IN_TRASLADO_BODEGA_MOV T JOIN IN_MOVIMIENTO_ENC M ON M.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                        "AND M.CODIGO_BODEGA = T.BODEGA_MOVIMIENTO AND M.CODIGO_TIPO_MOVIMIENTO = T.CODIGO_TIPO_MOVIMIENTO "
                                        "AND M.NUMERO_MOVIMIENTO = T.NUMERO_MOVIMIENTO WHERE T.CODIGO_BODEGA = 'B1' "
                                        "AND T.NUMERO_TRASLADO = E.NUMERO_TRASLADO)) FROM IN_TRASLADO_BODEGA_ENC E "
                                        "WHERE E.CODIGO_BODEGA = 'B1' AND E.NUMERO_TRASLADO = %5")
                             .arg(e.arg(QStringLiteral("E.FECHA_CREACION")), e.arg(QStringLiteral("E.FECHA_SALIDA")),
                                  e.arg(QStringLiteral("E.FECHA_COMPLETADO")), e.arg(QStringLiteral("M.FECHA_CREACION")))
                             .arg(numero));
    };
    // The false makes the setting last for the session and not just for the transaction, so it is
    // still in force in the statements that follow, each in its own.
    const QString momento = QStringLiteral("SELECT set_config('kvl.momento', '%1', false)");

    // The login's own connection names a day: every step is stamped now all the same.
    ASSERT_TRUE(Ejecuta_SQL(momento.arg(QStringLiteral("2020-01-02 08:00"))));
    // The three steps are done while the setting is in force, through the same helpers as the
    // other scenarios.
    const int propio = Traslado("B2", {QStringLiteral("'A', 'P2', 'UN', 1, 'D'")});
    ASSERT_TRUE(Ejecuta_SQL(Sale.arg(QStringLiteral("B1")).arg(propio) + QLatin1Char(';') + Prepara(propio, "A", "P2", "UN", "'D'", "1")));
    ASSERT_FALSE(Obtiene_Valor(Recibe.arg(QStringLiteral("B1")).arg(propio)).isEmpty());
    // The setting outlives the transaction that made it, so it is blanked here and does not follow
    // the connection around.
    ASSERT_TRUE(Ejecuta_SQL(momento.arg(QString())));
    // The test cannot know the exact moment, so it asks that each stamp be less than a day old,
    // which one of 2020 is not. The first three are booleans that concat_ws writes as t; those of
    // the movements are cast to text before being joined, and that cast writes true.
    EXPECT_EQ(pasos(propio, "(%1 > LOCALTIMESTAMP - interval '1 day')"), QStringLiteral("t|t|t|true true"));

    // kvl-db's own session, as the user: each step on the moment it names.
    const QString como_usuario = QStringLiteral("SET SESSION AUTHORIZATION %1; ").arg(bd->Usuario());
    // The whole string runs in one session, so the user and the moment are in force when the
    // header is saved. The value wanted is that of the last statement, the highest number of B1,
    // which is the one just drawn.
    const QString numero = bd->Valor(
        como_usuario + momento.arg(QStringLiteral("2020-01-02 08:00"))
        + QStringLiteral("; SELECT abc_IN_TRASLADO_BODEGA_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
                         "p_numero_traslado => (SELECT * FROM IN_Correlativo_TRAS(p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
                         "p_resultado => 'S')), p_bodega_destino => 'B2', p_fecha_traslado => DATE '2020-01-02', "
                         "p_observacion_traslado => 'Del día', p_fecha_contabilidad => Null, p_valor_motivo => Null, "
                         "p_obs_cancelacion => Null); SELECT max(NUMERO_TRASLADO) FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_BODEGA = 'B1'"));
    // The moment is changed between the steps: the exit falls at 09:15 and the reception at 10:30
    // of the next day. The user is set again at the start, so this string does not depend on what
    // the previous one left, and at the end both the user and the moment are given back.
    bd->Ejecuta(como_usuario + QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', %1, 'A', 'P2', 'UN', 1, 'D'); ").arg(numero)
                + momento.arg(QStringLiteral("2020-01-02 09:15")) + QLatin1Char(';') + Sale.arg(QStringLiteral("B1"), numero)
                + QLatin1Char(';') + Prepara(numero.toInt(), "A", "P2", "UN", "'D'", "1") + QLatin1Char(';')
                + momento.arg(QStringLiteral("2020-01-03 10:30")) + QLatin1Char(';') + Recibe.arg(QStringLiteral("B1"), numero)
                + QStringLiteral("; RESET SESSION AUTHORIZATION; RESET kvl.momento"));
    // Five stamps from three moments: the header's creation, its exit and its completion, and then
    // the two movements, each with the same stamp as the step that posted it.
    EXPECT_EQ(pasos(numero.toInt(), "%1"),
              QStringLiteral("2020-01-02 08:00:00|2020-01-02 09:15:00|2020-01-03 10:30:00|2020-01-02 09:15:00 2020-01-03 10:30:00"));
}
