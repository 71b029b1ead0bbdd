/*
 * Runs the application's database layer against a live PostgreSQL database and checks the rows
 * left behind, the values returned and the message boxes shown. Statements go out through the free
 * functions under test, which share one connection, one pending batch and one current result. The
 * bd helper looks at the same database from outside, so it sees committed data alone. The dialogos
 * recorder is emptied by each Toma_ call, so a check covers the boxes since the previous one.
 * Parameterised suites reuse the same fixture for error texts and for lock waits.
 */
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Sesion.h"

#include <QDate>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Tests in this fixture start already connected, with T_PRUEBA and T_MODO empty. The parameterised
// fixtures below derive from it, and GoogleTest runs SetUpTestSuite once for each of those suites
// too. The script's CREATE statements have no IF NOT EXISTS, so every suite needs a database
// without these objects.
class Conexion : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // The base step has to come first, because the script below is already sent through bd.
        PruebaBD::SetUpTestSuite();
        // abc_T_PRUEBA writes the mode it was given to T_MODO before acting on it, so tests can
        // read which calls arrived: 1 inserts, 2 deletes, 3 updates. T_MONEDA, T_CUENTA and
        // T_SALDO get seed rows that later cases count on, such as GTQ, C1 and S1. The
        // T_SALDO_MONTO domain serves a single column, whereas T_PORCENTAJE serves two, which
        // decides whether a broken rule can be traced to one field. The final GRANT lets the
        // application's logins reach the tables.
        bd->Ejecuta(QStringLiteral(R"sql(
            CREATE TABLE T_PRUEBA (CODIGO char(5) PRIMARY KEY, NOMBRE varchar(40), MONTO numeric(19,4),
                CANTIDAD numeric(10,3), TASA numeric(12,7), PRECIO numeric(10,2), FECHA date, MOMENTO timestamp(3),
                ACTIVO boolean, NUMERO integer);
            CREATE TABLE T_MODO (MODO integer, CODIGO text);
            CREATE FUNCTION abc_T_PRUEBA(p_modo_abc integer, p_codigo char(5), p_nombre varchar)
            RETURNS void LANGUAGE plpgsql AS $$
            BEGIN
                INSERT INTO T_MODO VALUES (p_modo_abc, p_codigo);
                IF p_modo_abc = 1 THEN
                    INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES (p_codigo, p_nombre);
                ELSIF p_modo_abc = 2 THEN
                    DELETE FROM T_PRUEBA WHERE CODIGO = p_codigo;
                ELSIF p_modo_abc = 3 THEN
                    UPDATE T_PRUEBA SET NOMBRE = p_nombre WHERE CODIGO = p_codigo;
                END IF;
            END $$;
            CREATE FUNCTION avisa(p_texto text) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN RAISE NOTICE '%', p_texto; END $$;
            CREATE FUNCTION advierte(p_texto text) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN RAISE WARNING '%', p_texto; END $$;
            CREATE FUNCTION rechaza(p_texto text) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN RAISE EXCEPTION '%', p_texto; END $$;
            -- A procedure's own refusal under a state of the class of statements the database cannot take.
            CREATE FUNCTION rechaza_objeto(p_texto text) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN RAISE EXCEPTION '%', p_texto USING ERRCODE = 'undefined_object'; END $$;
            -- A procedure whose body reads a table the database lacks.
            CREATE FUNCTION lee_ausente() RETURNS bigint LANGUAGE plpgsql AS $$
            BEGIN RETURN (SELECT count(*) FROM T_AUSENTE); END $$;
            CREATE TABLE T_MONEDA (CODIGO_MONEDA char(3) PRIMARY KEY);
            CREATE TABLE T_CUENTA (CODIGO char(5) PRIMARY KEY, CODIGO_MONEDA char(3) REFERENCES T_MONEDA,
                DESCUENTO numeric(5,2) CHECK (DESCUENTO BETWEEN 0 AND 100), NOMBRE varchar(20) NOT NULL,
                CONSTRAINT CK_CUENTA_CODIGO CHECK (CODIGO <> 'X'));
            INSERT INTO T_MONEDA VALUES ('GTQ');
            INSERT INTO T_CUENTA VALUES ('C1', 'GTQ', 10, 'Caja');
            -- Rules on a column's own type, and on a type two columns share.
            CREATE DOMAIN T_SALDO_MONTO AS numeric(19,2) CONSTRAINT T_SALDO_MONTO_NUMERO CHECK (VALUE <> 'NaN');
            CREATE DOMAIN T_PORCENTAJE AS numeric(6,3) CHECK (VALUE BETWEEN 0 AND 100);
            CREATE TABLE T_SALDO (CODIGO char(5) PRIMARY KEY, MONTO T_SALDO_MONTO NOT NULL DEFAULT 0,
                DESCUENTO T_PORCENTAJE NOT NULL DEFAULT 0, RECARGO T_PORCENTAJE NOT NULL DEFAULT 0);
            INSERT INTO T_SALDO (CODIGO) VALUES ('S1');
            -- A procedure that finds the duplicate itself says so with the state of the unique index.
            CREATE FUNCTION abc_T_CUENTA(p_modo_abc integer, p_codigo char(5)) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN
                PERFORM 1 FROM T_CUENTA WHERE CODIGO = p_codigo;
                IF FOUND THEN
                    RAISE EXCEPTION 'La cuenta % ya existe', p_codigo USING ERRCODE = 'unique_violation';
                END IF;
                INSERT INTO T_CUENTA VALUES (p_codigo, 'GTQ', 0, 'Nueva');
            END $$;
            -- A procedure that says itself what it found locked, under the state of a wait given up.
            CREATE FUNCTION bloquea_cuenta() RETURNS void LANGUAGE plpgsql SET lock_timeout = '1s' AS $$
            BEGIN
                PERFORM 1 FROM T_CUENTA FOR UPDATE;
            EXCEPTION WHEN lock_not_available THEN
                RAISE EXCEPTION 'La cuenta está ocupada' USING ERRCODE = 'lock_not_available';
            END $$;
            GRANT ALL ON T_PRUEBA, T_MODO, T_MONEDA, T_CUENTA, T_SALDO TO kvl_usuario;
        )sql"));
    }
    void SetUp() override
    {
        // The base SetUp runs before the tables are emptied. Only T_PRUEBA and T_MODO are cleared;
        // a test that changed the seeded tables for good would disturb the ones after it.
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM T_PRUEBA; DELETE FROM T_MODO;"));
        // Formato_Fecha is global state that a test may change, so each test starts from the same
        // day-first format.
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    }
};

TEST_F(Conexion, ConectaYLeeElNombreDeLaBase)
{
    EXPECT_EQ(Nombre_BD, bd->Nombre());
    EXPECT_EQ(Usuario_BD, bd->Usuario());
    // The name is read from the server's own session list, so this checks what the connection
    // really announced: a fixed prefix followed by the machine name.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE usename = '%1'")
                            .arg(bd->Usuario())),
              QStringLiteral("KVL_PRUEBAS ") + Lee_Nombre_Equipo());
}

TEST_F(Conexion, LoteSeEnviaDelanteDeLaConsultaUnaSolaVez)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES ('A', 'uno'), ('B', 'dos')"));
    // The statement is deliberately split over two calls. The batch joins the pieces in order, so
    // the leading space of the second piece and its closing semicolon complete a single DELETE for
    // code A.
    Agrega_SQL(QStringLiteral("DELETE FROM T_PRUEBA"));
    Agrega_SQL(QStringLiteral(" WHERE CODIGO = ") + Convierte_Texto_SQL(QStringLiteral("A")) + QLatin1Char(';'));
    // The waiting DELETE runs ahead of the SELECT in the same send, and the rows kept are the
    // SELECT's. Of A and B only B is left, hence one row whose second field is "dos".
    ASSERT_TRUE(Abre_Consulta(QStringLiteral("SELECT CODIGO, NOMBRE FROM T_PRUEBA ORDER BY CODIGO")));
    EXPECT_TRUE(Lote_SQL().isEmpty());
    EXPECT_EQ(Resultado_BD().Total_Filas(), 1);
    EXPECT_EQ(Formatea_Campo(2), QStringLiteral("dos"));
    // Row A is put back as a trap: if the batch were sent again with the next statement, A would
    // be deleted once more and the count would be 1 instead of 2.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES ('A', 'otra vez')"));
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE T_PRUEBA SET NUMERO = 1;")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_PRUEBA")), QStringLiteral("2"));
}

TEST_F(Conexion, ConsultaSinFilas)
{
    // A query without rows returns false just as a failed one does. The difference lies in the
    // message queue, which must stay empty here.
    EXPECT_FALSE(Abre_Consulta(QStringLiteral("SELECT * FROM T_PRUEBA")));
    EXPECT_FALSE(Existen_Registros(QStringLiteral("SELECT 1 FROM T_PRUEBA")));
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT NOMBRE FROM T_PRUEBA")), QString());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Conexion, TablaInexistenteUnMensajePorOperacion)
{
    // Each entry point is tried against the same absent table, and the queue is drained after each
    // call, so a box shown twice by one operation would be noticed.
    EXPECT_FALSE(Abre_Consulta(QStringLiteral("SELECT * FROM NO_EXISTE")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La tabla NO_EXISTE no existe en esta base de datos")});
    EXPECT_FALSE(Existen_Registros(QStringLiteral("SELECT 1 FROM NO_EXISTE")));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT 1 FROM NO_EXISTE")), QString());
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // With false as second argument the failure still yields an empty string, but no box is
    // opened.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT 1 FROM NO_EXISTE"), false), QString());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("DELETE FROM NO_EXISTE;")));
    const auto m = dialogos.Toma_Mensajes();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].titulo, QStringLiteral("Error"));
}

TEST_F(Conexion, ObtieneValorDevuelveLaUltimaFila)
{
    // The query returns 1, 2 and 3 in that order, and the value handed back is 3, from the last
    // row rather than the first. Callers whose query can match several rows depend on its ORDER
    // BY.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT x FROM generate_series(1, 3) x ORDER BY x")), QStringLiteral("3"));
}

TEST_F(Conexion, TransaccionDeshechaNoDejaNada)
{
    EXPECT_FALSE(En_Transaccion());
    // The first round undoes its insert and the second commits one. The counts are read from
    // outside the transaction, so 0 and then 1 show what really reached the table.
    Inicia_Transaccion();
    EXPECT_TRUE(En_Transaccion());
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A');")));
    Deshace_Transaccion();
    EXPECT_FALSE(En_Transaccion());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_PRUEBA")), QStringLiteral("0"));
    // No transaction open: the undo is silent.
    Deshace_Transaccion();
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());

    Inicia_Transaccion();
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('B');")));
    EXPECT_TRUE(Confirma_Transaccion());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_PRUEBA")), QStringLiteral("1"));
}

TEST_F(Conexion, DuplicadoEnTransaccionUnMensajeYNadaQueda)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES ('A', 'uno')"));
    Inicia_Transaccion();
    // This first call succeeds and writes both a row B and a T_MODO entry. Both have to vanish
    // later, although it was the second call that failed.
    EXPECT_TRUE(Ejecuta_ABC(1, QStringLiteral("T_PRUEBA"),
                            QStringLiteral(" p_codigo => 'B', p_nombre => ") + Convierte_Texto_SQL(QStringLiteral("dos"))));
    EXPECT_FALSE(Ejecuta_ABC(1, QStringLiteral("T_PRUEBA"), QStringLiteral(" p_codigo => 'A', p_nombre => 'x'")));
    Deshace_Transaccion();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    // Only the row committed beforehand is left. T_MODO is empty too, because the procedure's log
    // rows belong to the same transaction as its inserts.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO), ',') FROM T_PRUEBA")), QStringLiteral("A"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_MODO")), QStringLiteral("0"));
}

TEST_F(Conexion, ConfirmarUnaTransaccionFallidaNoEsExito)
{
    Inicia_Transaccion();
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A');")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A');")));
    // PostgreSQL answers a COMMIT of a failed transaction with a rollback and raises no error, so
    // the result must be reported as false explicitly. No second box appears: the single text is
    // the one from the duplicate.
    EXPECT_FALSE(Confirma_Transaccion());
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_PRUEBA")), QStringLiteral("0"));
    // The connection is usable again.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('C');")));
}

TEST_F(Conexion, TransaccionSinConfirmarSeDeshaceAlSalir)
{
    {
        // The inner braces matter: the transaction is undone when this object leaves its scope
        // without Confirma, and the checks below must run after that.
        Transaccion transaccion;
        ASSERT_TRUE(transaccion.Abierta());
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A');")));
        // Lines still waiting are dropped with the undo, never sent on their own.
        Agrega_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('B');"));
    }
    EXPECT_FALSE(En_Transaccion());
    // Had the waiting insert of B stayed in the batch, it would have travelled with the next
    // statement and been stored outside the transaction it was meant for.
    EXPECT_TRUE(Lote_SQL().isEmpty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_PRUEBA")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

// A statement refused inside a save still open (its box on screen, the focus moving, the boxes'
// handlers reading): whatever else is sent before the save ends fails quietly instead of showing
// the server's refusal of it in English; the undo goes through, and the connection takes
// statements again after it. An inner level's failure leaves its outer level usable once undone.
TEST_F(Conexion, TrasUnaFallaEnLaTransaccionLoDemasFallaSinMensaje)
{
    {
        Transaccion transaccion;
        ASSERT_TRUE(transaccion.Abierta());
        // This is the one failure the user should read about. The three calls after it use a
        // different entry point each, and the queue must still hold only this text.
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT rechaza('La serie B es de un punto de venta');")));
        EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT 'leído'")), QString());
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A');")));
        EXPECT_FALSE(Abre_Consulta_Parametros(QStringLiteral("SELECT $1::text"), {QStringLiteral("x")}));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La serie B es de un punto de venta")});
    }
    EXPECT_FALSE(En_Transaccion());
    // The same query that came back empty inside the failed transaction now returns its value,
    // which shows that the undo left the connection working.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT 'leído'")), QStringLiteral("leído"));
    {
        Transaccion externa;
        ASSERT_TRUE(externa.Abierta());
        {
            Transaccion interna;
            ASSERT_TRUE(interna.Abierta());
            EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT rechaza('Rechazada');")));
            EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('B');")));
            // Confirma refuses the failed inner level, and the closing brace then takes the
            // connection back to the point where that level began. That is why the insert of C in
            // the outer level can succeed.
            EXPECT_FALSE(interna.Confirma());
        }
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('C');")));
        EXPECT_TRUE(externa.Confirma());
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Rechazada")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO), ',') FROM T_PRUEBA")), QStringLiteral("C"));
}

TEST_F(Conexion, TransaccionAnidadaEsUnPuntoDeGuardado)
{
    // Row X is committed from outside beforehand, so that the insert of X in the second inner
    // level collides with it.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('X')"));
    {
        Transaccion externa;
        ASSERT_TRUE(externa.Abierta());
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('A');")));
        {
            // This level is never confirmed, so its row B is dropped at the closing brace while
            // the outer level's row A stays.
            Transaccion descartada;
            ASSERT_TRUE(descartada.Abierta());
            EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('B');")));
        }
        {
            // A failure inside the inner level leaves the outer one usable.
            Transaccion fallida;
            ASSERT_TRUE(fallida.Abierta());
            EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('C');")));
            EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('X');")));
            // After the duplicate, Confirma returns false and the level's earlier row C goes as
            // well, although its own insert had succeeded.
            EXPECT_FALSE(fallida.Confirma());
        }
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
        {
            Transaccion confirmada;
            ASSERT_TRUE(confirmada.Abierta());
            EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO) VALUES ('D');")));
            // Confirming an inner level only hands its work to the outer one. The transaction
            // remains open and D is still invisible from outside until the outer Confirma.
            EXPECT_TRUE(confirmada.Confirma());
        }
        EXPECT_TRUE(En_Transaccion());
        // Nothing is seen outside before the outer level commits.
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO), ',' ORDER BY CODIGO) FROM T_PRUEBA")),
                  QStringLiteral("X"));
        EXPECT_TRUE(externa.Confirma());
    }
    EXPECT_FALSE(En_Transaccion());
    // A comes from the outer level, D from the confirmed inner one and X from before. B and C were
    // undone with their levels.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO), ',' ORDER BY CODIGO) FROM T_PRUEBA")),
              QStringLiteral("A,D,X"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Conexion, EjecutaABCEnviaElModoDeLaForma)
{
    // The steps build on one another: mode 1 creates row X1, mode 3 renames it and mode 2 deletes
    // it, after which the lookup finds no row and gives an empty text. Reordering them would break
    // the expected names.
    struct { int modo; const char* nombre; const char* esperado; } pasos[] = {
        {1, "uno", "uno"}, {3, "cambiado", "cambiado"}, {2, "", ""}};
    for (const auto& p : pasos) {
        ASSERT_TRUE(Ejecuta_ABC(p.modo, QStringLiteral("T_PRUEBA"), QStringLiteral(" p_codigo => 'X1', p_nombre => ")
                                                                        + Convierte_Texto_SQL(QString::fromUtf8(p.nombre))));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE FROM T_PRUEBA WHERE CODIGO = 'X1'")), QString::fromUtf8(p.esperado));
    }
    // T_MODO has no column that records order, so ctid, the physical place of a row, stands in for
    // it. The expected 1,3,2 follows the order of the steps.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(MODO::text, ',' ORDER BY ctid) FROM T_MODO")), QStringLiteral("1,3,2"));
}

// One statement and the outcome the user should see. The strings are UTF-8 literals, converted
// with fromUtf8 before comparison, since the Spanish texts carry accents.
struct CasoError {
    const char* sql;
    // Independent of whether a box appears: a notice or warning from the server opens an "Aviso"
    // box while the statement still counts as successful.
    bool exito;
    const char* titulo;  // nullptr: no box
    const char* texto;
};

class TraduceErrores : public Conexion, public ::testing::WithParamInterface<CasoError> {};

TEST_P(TraduceErrores, MensajeDelSistema)
{
    const CasoError c = GetParam();
    EXPECT_EQ(Ejecuta_SQL(QString::fromUtf8(c.sql)), c.exito);
    const auto m = dialogos.Toma_Mensajes();
    // No title means complete silence is expected. The ROLLBACK case needs this check: outside a
    // transaction PostgreSQL answers it with a warning, yet the user must not see one.
    if (!c.titulo) {
        EXPECT_TRUE(m.empty());
        return;
    }
    // Stops here unless there is exactly one box, since the next lines index m[0]. The last text
    // is added to the output to show what came instead.
    ASSERT_EQ(m.size(), 1u) << (m.empty() ? std::string() : m.back().texto.toStdString());
    EXPECT_EQ(m[0].titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(m[0].texto, QString::fromUtf8(c.texto));
}

// Limits in the texts follow from the column type. DESCUENTO is numeric(5,2), with three digits
// before the point, so 1000 overflows and reports 999.99, while 500 fits the type and fails the
// CHECK instead. MONTO in T_SALDO has seventeen such digits, so 1e17 overflows. A rule broken in
// MONTO names the field because its domain belongs to one column; 101 in RECARGO breaks a domain
// shared with DESCUENTO, so the text names no field.
INSTANTIATE_TEST_SUITE_P(Frame, TraduceErrores, ::testing::Values(
    CasoError{"INSERT INTO T_PRUEBA (CODIGO) VALUES ('A'), ('A');", false, "Error",
              "Ya existe un registro con el identificador que desea agregar"},
    CasoError{"UPDATE T_PRUEBA SET NUMERO = 2147483647 + 1;", false, "Error", "El número máximo es 2147483647"},
    CasoError{"SELECT 2147483647::integer + 1;", false, "Error", "El número máximo es 2147483647"},
    CasoError{"SELECT rechaza('El cliente tiene facturas pendientes');", false, "Error",
              "El cliente tiene facturas pendientes"},
    CasoError{"SELECT avisa('Se actualizaron 3 precios');", true, "Aviso", "Se actualizaron 3 precios"},
    CasoError{"SELECT advierte('Existencia baja');", true, "Aviso", "Existencia baja"},
    // Two identical texts in a row open one box.
    CasoError{"SELECT avisa('repetido'); SELECT avisa('repetido');", true, "Aviso", "repetido"},
    CasoError{"INSERT INTO T_CUENTA VALUES ('C2', 'EUR', 0, 'Banco');", false, "Error",
              "Se detectó que el valor de CODIGO_MONEDA no existe en la tabla T_MONEDA"},
    CasoError{"DELETE FROM T_MONEDA;", false, "Error",
              "No se puede modificar ni eliminar el registro, está siendo utilizado en la tabla T_CUENTA"},
    CasoError{"UPDATE T_CUENTA SET NOMBRE = NULL;", false, "Error", "Debe ingresar un valor en el campo NOMBRE"},
    CasoError{"UPDATE T_CUENTA SET DESCUENTO = 500;", false, "Error",
              "Se detectó que ha ingresado un valor que no es válido en el campo DESCUENTO"},
    CasoError{"INSERT INTO T_CUENTA VALUES ('X', 'GTQ', 0, 'Equis');", false, "Error",
              "Se detectó que ha ingresado un valor que no es válido en el campo CODIGO"},
    CasoError{"UPDATE T_SALDO SET MONTO = 'NaN';", false, "Error",
              "Se detectó que ha ingresado un valor que no es válido en el campo MONTO"},
    CasoError{"UPDATE T_SALDO SET RECARGO = 101;", false, "Error", "Se detectó que ha ingresado un valor que no es válido"},
    CasoError{"UPDATE T_SALDO SET MONTO = 1e17;", false, "Error", "El número máximo es 99999999999999999.99"},
    CasoError{"UPDATE T_CUENTA SET DESCUENTO = 1000;", false, "Error", "El número máximo es 999.99"},
    CasoError{"UPDATE T_PRUEBA SET PRECIO = 123456789;", false, "Error", "El número máximo es 99999999.99"},
    CasoError{"SELECT 32767::smallint + 1::smallint;", false, "Error", "El número máximo es 32767"},
    CasoError{"UPDATE T_CUENTA SET NOMBRE = repeat('x', 21);", false, "Error",
              "Se detectó que ha ingresado un valor demasiado largo, el máximo es de 20 caracteres"},
    CasoError{"SELECT 'doce'::integer;", false, "Error",
              "Se detectó que ha ingresado un valor que no tiene el formato correcto"},
    CasoError{"SELECT 'mañana'::date;", false, "Error", "Se detectó que ha ingresado una fecha que no es válida"},
    CasoError{"SELECT '2024-02-31'::date;", false, "Error", "Se detectó que ha ingresado una fecha que no es válida"},
    CasoError{"SELECT abc_T_CUENTA(1, 'C1');", false, "Error",
              "Ya existe un registro con el identificador que desea agregar"},
    // A table and a function the login may not use.
    CasoError{"DELETE FROM kvl_base;", false, "Error", "Usted no posee acceso para esta operación en la tabla kvl_base"},
    CasoError{"SELECT kvl_crea_login('nadie', 'x');", false, "Error", "Usted no posee acceso para efectuar esta operación"},
    // Statements the database cannot take: never the server's own text.
    CasoError{"SELECT lee_ausente();", false, "Error", "La tabla T_AUSENTE no existe en esta base de datos"},
    CasoError{"SELECT NO_HAY FROM T_PRUEBA;", false, "Error", "La columna NO_HAY no existe en esta base de datos"},
    CasoError{"SELECT P.NO_HAY FROM T_PRUEBA P;", false, "Error",
              "Se detectó que la operación usa una columna que no existe en esta base de datos"},
    CasoError{"SELECT no_hay_funcion(1);", false, "Error",
              "Se detectó que la operación usa una función que no existe en esta base de datos"},
    CasoError{"SELEC 1;", false, "Error", "Se detectó que la base de datos no acepta la instrucción de esta operación (error 42601)"},
    CasoError{"SELECT rechaza_objeto('El usuario nadie no existe');", false, "Error", "El usuario nadie no existe"},
    CasoError{"ROLLBACK;", true, nullptr, nullptr},
    CasoError{"SELECT 1;", true, nullptr, nullptr}));

// Another login's open transaction holds what a statement needs: the statement gives up after the
// session's wait and names him when the row is known, within the form's transaction too, which
// stays open for the form to undo; a procedure's own text of the same state is kept.
struct CasoBloqueo {
    // Used both as the suffix of the test's name and to create the other login. GoogleTest accepts
    // only letters, digits and underscores there, and names must not repeat within the suite.
    const char* nombre;
    const char* bloqueo;     // what the other login holds, in his open transaction
    bool en_transaccion;     // the statement runs inside the form's transaction
    bool con_parametros;     // sent with bound values rather than in a batch
    const char* sentencia;   // $1 is 'A' when bound
    const char* texto;       // %1: the other login
    const char* despues;     // T_PRUEBA's name once the statement runs again after his commit
};

// GoogleTest finds this overload through the type's namespace and prints the case's name on
// failure instead of the raw bytes of the struct.
void PrintTo(const CasoBloqueo& c, std::ostream* os) { *os << c.nombre; }

class EsperaBloqueo : public Conexion, public ::testing::WithParamInterface<CasoBloqueo> {};

TEST_P(EsperaBloqueo, SeRindeYNombraAlQueLoTiene)
{
    const CasoBloqueo& c = GetParam();
    // The session's own wait limit is the basis for the timings below. A procedure may override
    // it, as bloquea_cuenta does with 1s.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SHOW lock_timeout")), QStringLiteral("5s"));
    // Inserted and committed before the other session starts, so there is a row A for it to lock.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES ('A', 'Uno')"));
    const QString otro = bd->Crea_Login(QString::fromUtf8(c.nombre), false);
    Sesion bloquea(bd->Nombre(), otro, bd->Clave());
    // Should the statement wait for him, his session ends after a while and lets it go on.
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("SET idle_in_transaction_session_timeout = '35s'")));
    // A lock lasts until its transaction ends, so the BEGIN must precede the locking statement;
    // otherwise the lock would be released as soon as that statement finished.
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("BEGIN")));
    ASSERT_TRUE(bloquea.Ejecuta(QString::fromUtf8(c.bloqueo)));
    // Counts the sessions open under the application's login. Comparing the count before and after
    // reveals whether an extra connection, opened to find out who holds the lock, was left behind.
    const auto sesiones = [&] {
        return bd->Valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = '%1'").arg(bd->Usuario()));
    };
    // Must be taken before the blocked statement runs, since that is the moment an additional
    // connection may appear.
    const QString antes = sesiones();

    if (c.en_transaccion) ASSERT_TRUE(Inicia_Transaccion());
    QElapsedTimer reloj;
    reloj.start();
    const QString sql = QString::fromUtf8(c.sentencia);
    // Both sending paths have to behave alike. In the bound form the text has $1 and receives 'A';
    // in the batch form the code is written into the statement.
    EXPECT_FALSE(c.con_parametros ? Ejecuta_Parametros(sql, {QStringLiteral("A")}) : Ejecuta_SQL(sql));
    // The expected wait is 5s, or 1s for the procedure with its own limit. The bound of 30s leaves
    // room for a slow machine yet stays below the 35s after which the blocking session would be
    // ended, so a statement that simply waited cannot pass.
    EXPECT_LT(reloj.elapsed(), 30000);
    // The placeholder is filled with the login created above. Texts without %1 pass through arg
    // unchanged.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.texto).arg(otro)});
    // The form's transaction is the form's to undo; the connection that asked is gone (its
    // server process leaves the list a moment after the connection closes).
    EXPECT_EQ(En_Transaccion(), c.en_transaccion);
    QElapsedTimer espera;
    espera.start();
    QString despues = sesiones();
    // Polls every 50 ms for at most 5 s, because the server drops a closed session from its list
    // with a short delay. An immediate comparison could fail for a connection that is already
    // closed.
    while (despues != antes && espera.elapsed() < 5000) {
        QThread::msleep(50);
        despues = sesiones();
    }
    EXPECT_EQ(despues, antes);
    // The undo comes before the retry further down, so the retried statement runs outside a
    // transaction, commits by itself and can be read from outside.
    if (c.en_transaccion) Deshace_Transaccion();
    EXPECT_FALSE(En_Transaccion());
    // The refused statement has changed nothing. This read is not held up by the other login's
    // locks, as row locks and an EXCLUSIVE table lock still admit a plain SELECT.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE FROM T_PRUEBA")), QStringLiteral("Uno"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    // Once he ends his transaction, the same statement goes through.
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("COMMIT")));
    EXPECT_TRUE(c.con_parametros ? Ejecuta_Parametros(sql, {QStringLiteral("A")}) : Ejecuta_SQL(sql));
    // For the update cases the name becomes "Dos". In the TextoPropio case it stays "Uno", because
    // that procedure only locks rows of T_CUENTA and writes nothing.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE FROM T_PRUEBA")), QString::fromUtf8(c.despues));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Shared by the cases where a single row is locked, so its holder can be identified. The %1 is
// replaced by his login in the test body.
const char* const Texto_Nombrado = "El usuario %1 tiene bloqueado lo que esta operación necesita; inténtelo de nuevo cuando termine";

// The row cases cover FOR UPDATE and the weaker FOR SHARE, which also blocks an UPDATE. A lock on
// the whole table points to no row, so that text speaks of another user without a name. The last
// case never touches T_PRUEBA: bloquea_cuenta catches the timeout and raises its own sentence,
// which must arrive unaltered. The trailing lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(Frame, EsperaBloqueo, ::testing::Values(
    CasoBloqueo{"FilaSinTransaccion", "SELECT 1 FROM T_PRUEBA FOR UPDATE", false, false,
                "UPDATE T_PRUEBA SET NOMBRE = 'Dos' WHERE CODIGO = 'A';", Texto_Nombrado, "Dos"},
    CasoBloqueo{"FilaEnTransaccionConParametros", "SELECT 1 FROM T_PRUEBA FOR SHARE", true, true,
                "UPDATE T_PRUEBA SET NOMBRE = 'Dos' WHERE CODIGO = $1", Texto_Nombrado, "Dos"},
    CasoBloqueo{"FilaEnUnProcedimiento", "SELECT 1 FROM T_PRUEBA FOR UPDATE", true, false,
                "SELECT abc_T_PRUEBA(3, 'A', 'Dos');", Texto_Nombrado, "Dos"},
    CasoBloqueo{"Tabla", "LOCK TABLE T_PRUEBA IN EXCLUSIVE MODE", false, false,
                "UPDATE T_PRUEBA SET NOMBRE = 'Dos' WHERE CODIGO = 'A';",
                "Otro usuario tiene bloqueado lo que esta operación necesita; inténtelo de nuevo cuando termine", "Dos"},
    CasoBloqueo{"TextoPropio", "SELECT 1 FROM T_CUENTA FOR UPDATE", false, false, "SELECT bloquea_cuenta();", "La cuenta está ocupada",
                "Uno"}),
    [](const ::testing::TestParamInfo<CasoBloqueo>& i) { return std::string(i.param.nombre); });

TEST_F(Conexion, ErrorDentroDeUnaTransaccionTambienNombraElCampo)
{
    Inicia_Transaccion();
    // Once this statement fails, PostgreSQL refuses further queries in the transaction, yet the
    // text still has to name the column and the referenced table as it does outside one.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_CUENTA VALUES ('C2', 'EUR', 0, 'Banco');")));
    EXPECT_FALSE(Confirma_Transaccion());
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que el valor de CODIGO_MONEDA no existe en la tabla T_MONEDA")});
    // Only the seeded row C1 remains.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_CUENTA")), QStringLiteral("1"));
}

TEST_F(Conexion, AvisoSeguidoDeErrorEsError)
{
    // Both calls travel in one send. The notice reaches the user first and the refusal second, in
    // separate boxes, and the later error makes the whole call return false.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT avisa('primero'); SELECT rechaza('No se puede');")));
    const auto m = dialogos.Toma_Mensajes();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(m[1].titulo, QStringLiteral("Error"));
    EXPECT_EQ(m[1].texto, QStringLiteral("No se puede"));
}

TEST_F(Conexion, LiteralRechazadoNoEnviaElLote)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NUMERO) VALUES ('A', 5)"));
    // A complete and valid statement waits ahead of the bad one. If any of the batch were sent,
    // NUMERO would become 0, so the 5 read below proves that nothing left.
    Agrega_SQL(QStringLiteral("UPDATE T_PRUEBA SET NUMERO = 0;"));
    // Convierte_Numero_SQL does not accept text that is more than a number. The refusal is
    // remembered until the batch is about to be sent, and Ejecuta_SQL then returns false.
    Agrega_SQL(QStringLiteral("UPDATE T_PRUEBA SET NUMERO = ") + Convierte_Numero_SQL(QStringLiteral("1; DELETE FROM T_PRUEBA")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral(" WHERE CODIGO = 'A';")));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO FROM T_PRUEBA")), QStringLiteral("5"));
    // A valid literal works straight afterwards: neither the refusal nor the earlier pieces carry
    // over. A leftover half statement in the batch would make this one fail.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE T_PRUEBA SET NUMERO = ") + Convierte_Numero_SQL(QStringLiteral("-7")) + QLatin1Char(';')));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO FROM T_PRUEBA")), QStringLiteral("-7"));
}

// A procedure that saves rows together names the one it refused in the error's detail; a later
// statement that fails without a detail (a literal refused, an error that names no row) names none.
TEST_F(Conexion, LaLineaRechazadaEsLaDelUltimoError)
{
    // Raises an error whose DETAIL carries the row. Linea_Ultimo_Error takes the number from that
    // text, so 'línea 3' gives 3.
    const QString rechaza_linea = QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'No se puede' USING DETAIL = 'línea 3'; END $$;");
    EXPECT_FALSE(Ejecuta_SQL(rechaza_linea));
    EXPECT_EQ(Detalle_Ultimo_Error(), QStringLiteral("línea 3"));
    EXPECT_EQ(Linea_Ultimo_Error(), 3);
    // This failure is found in the literal and has no detail from the server, so the line goes
    // back to 0 instead of keeping the 3 from before.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + Convierte_Numero_SQL(QStringLiteral("x")) + QLatin1Char(';')));
    EXPECT_EQ(Linea_Ultimo_Error(), 0);
    // Repeated to set the line to 3 again, so that the next check shows a server error without a
    // detail clearing it too.
    EXPECT_FALSE(Ejecuta_SQL(rechaza_linea));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT rechaza('Otra');")));
    EXPECT_EQ(Linea_Ultimo_Error(), 0);
    // Four statements failed, the refused literal among them, and each opened one box.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 4);
}

TEST_F(Conexion, ParametrosEnlazadosLleganTalCual)
{
    // The table is created here rather than in the suite's script, so it needs its own GRANT
    // before the application's login can use it.
    bd->Ejecuta(QStringLiteral("CREATE TABLE T_BYTES (CODIGO text, DATOS bytea); GRANT ALL ON T_BYTES TO kvl_usuario;"));
    QByteArray bytes;
    // Covers every possible byte, zero included. A value cut at the first zero or changed by a
    // text conversion would differ on the way back.
    for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
    // The first value contains a quote and SQL text. Being bound, it is stored as plain data, and
    // the query that follows reads it back character by character.
    EXPECT_TRUE(Ejecuta_Parametros(QStringLiteral("INSERT INTO T_BYTES VALUES ($1, $2)"),
                                   {QStringLiteral("x'); DROP TABLE T_BYTES; --"), bytes}));
    ASSERT_TRUE(Abre_Consulta(QStringLiteral("SELECT CODIGO, DATOS FROM T_BYTES")));
    EXPECT_EQ(Formatea_Campo(1), QStringLiteral("x'); DROP TABLE T_BYTES; --"));
    EXPECT_EQ(Resultado_BD().Bytes(2), bytes);
    // An invalid QVariant is bound as NULL, which the count of rows with DATOS IS NULL confirms.
    EXPECT_TRUE(Ejecuta_Parametros(QStringLiteral("UPDATE T_BYTES SET DATOS = $1"), {QVariant()}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_BYTES WHERE DATOS IS NULL")), QStringLiteral("1"));
    EXPECT_FALSE(Ejecuta_Parametros(QStringLiteral("INSERT INTO NO_EXISTE VALUES ($1)"), {1}));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // The pattern is assembled by the server from the bound "x'" and a percent sign, so the quote
    // needs no doubling and the stored row matches as a prefix.
    EXPECT_TRUE(Abre_Consulta_Parametros(QStringLiteral("SELECT CODIGO FROM T_BYTES WHERE CODIGO LIKE $1 || '%'"),
                                         {QStringLiteral("x'")}));
    EXPECT_EQ(Resultado_BD().Total_Filas(), 1);
    // The condition is false for 'n', so no row comes back. As with unbound queries, that gives
    // false without a box.
    EXPECT_FALSE(Abre_Consulta_Parametros(QStringLiteral("SELECT 1 WHERE $1 = 'y'"), {QStringLiteral("n")}));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Conexion, FormatosDeCampo)
{
    // There is no column list, so the values must follow the order of the columns in CREATE TABLE.
    // The second row holds NULL wherever a format has to cope with one.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO T_PRUEBA VALUES ('AB', 'texto', 1234567.5, 2.5, 0.5, 1234.5, '2009-12-31', '2009-12-31 14:05:09',"
        " true, 42), ('N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, false, NULL)"));
    ASSERT_TRUE(Abre_Consulta(QStringLiteral(
        "SELECT CODIGO, NOMBRE, MONTO, CANTIDAD, TASA, PRECIO, FECHA, MOMENTO, ACTIVO, NUMERO FROM T_PRUEBA ORDER BY CODIGO")));
    // The format depends on the column's type. MONTO, numeric(19,4), is shown with thousands
    // separators and two decimals, so 1234567.5 becomes 1,234,567.50. The other numerics keep
    // their own scale without separators: 2.5 gives 2.500 and 1234.5 gives 1234.50. The char(5)
    // code keeps its padding, the timestamp loses its time, and true reads as 1.
    const QStringList esperado{QStringLiteral("AB   "), QStringLiteral("texto"), QStringLiteral("1,234,567.50"),
                               QStringLiteral("2.500"), QStringLiteral("0.5000000"), QStringLiteral("1234.50"),
                               QStringLiteral("31/12/2009"), QStringLiteral("31/12/2009"), QStringLiteral("1"),
                               QStringLiteral("42")};
    // Fields are numbered from 1 while the list starts at 0, hence the i + 1.
    for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(Formatea_Campo(i + 1), esperado[i]) << "campo " << i + 1;
    // The rows are not queried again: the date format is applied when a field is read, so a change
    // takes effect at once on a result already open.
    Formato_Fecha = QStringLiteral("M/d/yyyy");
    EXPECT_EQ(Formatea_Campo(7), QStringLiteral("12/31/2009"));
    Resultado_BD().MoveNext();
    EXPECT_EQ(Formatea_Campo(2), QString());
    // The second argument makes a difference only for the NULL date further down, which then
    // yields the current day; a NULL text stays empty either way.
    EXPECT_EQ(Formatea_Campo(2, true), QString());
    EXPECT_EQ(Formatea_Campo(7), QString());
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(Formatea_Campo(7, true), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(Formatea_Campo(9), QStringLiteral("0"));
    // There were two rows, so a second move goes past the last one and Fin turns true.
    Resultado_BD().MoveNext();
    EXPECT_TRUE(Resultado_BD().Fin());
}

TEST_F(Conexion, EsAdministradorSegunSuRol)
{
    EXPECT_FALSE(Es_Administrador());
    // The second argument creates the login as an administrator, in contrast to the fixture's own
    // login, which was just found not to be one.
    const QString admin = bd->Crea_Login(QStringLiteral("jefe"), true);
    DSN_BD = bd->Servicio();
    // The login is typed in capitals on purpose. The connection must succeed and Usuario_BD must
    // hold the name as the server knows it.
    ASSERT_TRUE(Conecta_BD(admin.toUpper(), bd->Clave()));
    EXPECT_EQ(Usuario_BD, admin);
    EXPECT_TRUE(Es_Administrador());
    Desconecta_BD();
}

// The batch and the rows are the connection's: a logout empties the rows of the last query and
// keeps the statements waiting, which go in front of the first statement of the next session.
TEST_F(Conexion, UnNuevoIngresoConservaElLoteYVaciaLasFilas)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES ('A', 'uno')"));
    ASSERT_TRUE(Abre_Consulta(QStringLiteral("SELECT CODIGO FROM T_PRUEBA")));
    Agrega_SQL(QStringLiteral("DELETE FROM T_PRUEBA WHERE CODIGO = 'A';"));
    Desconecta_BD();
    EXPECT_EQ(Resultado_BD().Total_Filas(), 0);
    // Each line added to the batch is closed with a carriage return, which is why the text ends in
    // \r.
    EXPECT_EQ(Lote_SQL(), QStringLiteral("DELETE FROM T_PRUEBA WHERE CODIGO = 'A';\r"));
    // The test sends nothing of its own after connecting, yet the batch is empty and row A is
    // gone. Connecting therefore already sends a first statement, and the waiting DELETE went with
    // it.
    ASSERT_TRUE(bd->Conecta());
    EXPECT_TRUE(Lote_SQL().isEmpty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_PRUEBA WHERE CODIGO = 'A'")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// The literal functions double apostrophes only: a backslash must reach the table as typed, even
// where the login's settings or the environment would turn it into an escape.
TEST_F(Conexion, ContrabarraLlegaTalCual)
{
    // The setting is switched off in two ways, in the role and through PGOPTIONS. Both take effect
    // only when a session starts, so the connection is closed and opened again after them.
    bd->Ejecuta(QStringLiteral("ALTER ROLE %1 SET standard_conforming_strings = off").arg(bd->Usuario()));
    qputenv("PGOPTIONS", "-c standard_conforming_strings=off");
    Desconecta_BD();
    // The result is kept instead of asserted at once. A failed ASSERT leaves the test immediately,
    // and the environment variable and the role's setting would then stay changed for the tests
    // that follow.
    const bool conectado = bd->Conecta();
    qunsetenv("PGOPTIONS");
    bd->Ejecuta(QStringLiteral("ALTER ROLE %1 RESET standard_conforming_strings").arg(bd->Usuario()));
    ASSERT_TRUE(conectado);
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SHOW standard_conforming_strings")), QStringLiteral("on"));
    const QString texto = QStringLiteral("C:\\nuevo\\tabla\\");
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_PRUEBA (CODIGO, NOMBRE) VALUES ('B1', ")
                            + Convierte_Texto_SQL(texto) + QLatin1Char(')')));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE FROM T_PRUEBA WHERE CODIGO = 'B1'")), texto);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Conexion, FallasAlConectar)
{
    const QString login_incorrecto = QStringLiteral("El usuario o contraseña no es correcta.");
    DSN_BD = bd->Servicio();
    // A wrong password, an unknown login and a password left out all lead to the same text, so the
    // box does not tell which part was wrong.
    EXPECT_FALSE(Conecta_BD(bd->Usuario(), QStringLiteral("equivocada")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{login_incorrecto});
    EXPECT_FALSE(Conecta_BD(QStringLiteral("nadie_conoce_este"), bd->Clave()));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{login_incorrecto});
    EXPECT_FALSE(Conecta_BD(bd->Usuario(), QString()));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{login_incorrecto});
    // An unknown service is reported separately and by name, even though login and password are
    // the right ones this time.
    DSN_BD = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(Conecta_BD(bd->Usuario(), bd->Clave()));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El DSN: NO_EXISTE, no existe o no se puede utilizar, por favor verifique su "
                                         "configuración.")});
    // The test began with a session open, so failed attempts do not leave the earlier connection
    // in use.
    EXPECT_FALSE(Conectado());
}

}  // namespace
