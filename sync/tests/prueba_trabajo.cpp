// The job engine on a real database: loads and exports through exchange files, precedence,
// transactions, SQL batches with "go" separators and the job log.
#include "sync/Trabajo.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs small jobs against one real database and checks what they leave behind: step states, error
// texts, table contents and file bytes. The database is made once for the whole suite and shared
// through bd; SetUp empties its two main tables before each test, and each test gets its own
// temporary folder for exchange files. A typical test writes an input file with Escribe, declares
// connections, tasks and steps on a Trabajo by number or name, links steps with Precede, calls
// Ejecuta, and then reads the outcome through Estados, Lee and bd->Valor.
class MotorTrabajo : public ::testing::Test {
protected:
    // Runs once, before the first test. SY_PRUEBA has a column for each kind of value and
    // deliberately has no key, since a later test loads the same file into it twice and counts two
    // rows with ID 20. SY_OTRA has a primary key, so inserting the same number twice is an easy
    // way to make an SQL step fail.
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("central"));
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE SY_PRUEBA (ID int NOT NULL, NOMBRE varchar(40), NOTA text, MONTO numeric(12,2), "
            "FECHA timestamp, DIA date, ACTIVO boolean, FOTO bytea, CODIGO char(5), CORTO varchar(3));"
            "GRANT ALL ON SY_PRUEBA TO kvl_usuario;"
            "CREATE TABLE SY_OTRA (ID int PRIMARY KEY); GRANT ALL ON SY_OTRA TO kvl_usuario"));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    // Deletes rows only from the two tables the suite created. Tests that make tables of their own
    // (SY_CAMBIA, SY_CARGA, SY_TEXTOS) must drop or empty them themselves, because those tables
    // outlive the test in the shared database.
    void SetUp() override { bd->Ejecuta(QStringLiteral("DELETE FROM SY_PRUEBA; DELETE FROM SY_OTRA")); }

    // Needs bd, so it can be called only after SetUpTestSuite. The braces fill the struct by
    // position: socket, user, password, database name. It returns a fresh value each time, which
    // lets the log test change the password in its copy without touching the other connections.
    static ParametrosBD Parametros()
    {
        return ParametrosBD{Socket_Cluster_Pruebas(), bd->Usuario(), bd->Clave(), bd->Nombre()};
    }
    QString Ruta(const QString& nombre) const { return carpeta.filePath(nombre); }
    // A file that cannot be opened gives the marker text instead of an empty array. Without it, an
    // export that wrote an empty file and one that wrote none would compare equal.
    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
    }
    // Opens without text mode, so the \r\n in the data reaches the disk unchanged, and replaces
    // whatever the file held. The file is closed when f goes out of scope, so a job started
    // afterwards reads the full contents. ASSERT_TRUE leaves only this function: the calling test
    // goes on after a failed open.
    static void Escribe(const QString& ruta, const QByteArray& datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    // Pairs file columns with table columns by position, for files whose maps do not use header
    // names. The number is padded to three digits from 1: for {"ID", "NOMBRE"} the maps are Col001
    // to ID and Col002 to NOMBRE. The order of destinos must therefore follow the order of the
    // fields in the file.
    static QList<MapaColumna> Mapas(const QStringList& destinos)
    {
        QList<MapaColumna> mapas;
        for (int k = 0; k < destinos.size(); ++k)
            mapas.append({QStringLiteral("Col%1").arg(k + 1, 3, 10, QLatin1Char('0')), destinos.at(k)});
        return mapas;
    }
    // Turns the results into one string such as "P1=x P2=y", with the number of each state, so
    // that a single comparison covers every step. The order is that of declaration, not of
    // execution: the test with the failing export expects P3 before P4 although P3 waits for P4.
    static QString Estados(const Trabajo& t)
    {
        QString s;
        for (const ResultadoPaso& r : t.Resultados())
            s += QStringLiteral("%1=%2 ").arg(r.paso).arg(int(r.estado));
        return s.trimmed();
    }

    // Shared by all the tests of the suite, and static because the suite's set-up and tear-down
    // are static too. It is valid only between those two calls.
    static inline BaseDatosPrueba* bd = nullptr;
    // GoogleTest builds a new fixture object for each test, so each test starts with an empty
    // folder, which is deleted with its files when the object is destroyed.
    QTemporaryDir carpeta;
};

// The field order of the files that use formato_prueba. The same list also gives the destinations
// to Mapas, so changing the order here changes the meaning of every sample row written for that
// format.
const QStringList columnas_prueba = {QStringLiteral("ID"), QStringLiteral("NOMBRE"), QStringLiteral("NOTA"),
                                     QStringLiteral("MONTO"), QStringLiteral("FECHA"), QStringLiteral("ACTIVO"),
                                     QStringLiteral("FOTO")};
// The mask has one character per column, 1 for a quoted field: in 0110000 those are NOMBRE and
// NOTA, the second and third. The final false means the file has no row of names. The mask must
// keep the length of columnas_prueba.
const FormatoIntercambio formato_prueba{columnas_prueba, QStringLiteral("0110000"), false};

// "Éxito", "Fallo", "Omitido" as the numbers of EstadoPaso in Estados().
constexpr int Exito = int(EstadoPaso::Exito), Fallo = int(EstadoPaso::Fallo), Omitido = int(EstadoPaso::Omitido);

// Loads a file into the table and exports the table to another file with the same format, then
// compares the bytes. This holds only for values already written the way the export writes them,
// such as two decimals for MONTO, 1 or 0 for ACTIVO and lower-case hexadecimal for FOTO.
TEST_F(MotorTrabajo, UnArchivoCargadoYExportadoSaleIgualByteAByte)
{
    // Three rows over five physical lines, since NOTA of the first row holds a \r\n and a lone \n
    // that must both survive. The rest covers doubled quotes, a comma inside quotes, a backslash,
    // a tab, a leap day, a negative amount below one and a picture that begins with a zero byte.
    // The second row leaves everything after the ID empty.
    const QByteArray entrada(
        "1,\"Peña \"\"la buena\"\", S.A.\",\"línea uno\r\nlínea dos, con coma\nfin\",1234.50,2024-02-29 07:05:09,1,00ff10\r\n"
        "2,\"\",\"\",,,,\r\n"
        "3,\"Ñandú\",\"\\ barra y \ttab\",-0.01,1999-12-31 23:59:59,0,\r\n");
    Escribe(Ruta(QStringLiteral("ENTRADA.Kvl")), entrada);
    Trabajo t(QStringLiteral("Ida_Vuelta"));
    t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
    t.Conexion_Archivo(2, QStringLiteral("Entrada"), Ruta(QStringLiteral("ENTRADA.Kvl")), formato_prueba);
    t.Conexion_Archivo(3, QStringLiteral("Salida"), Ruta(QStringLiteral("SALIDA.Kvl")), formato_prueba);
    t.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("SY_PRUEBA"), Mapas(columnas_prueba));
    // The columns are listed in the file's order because the export writes them by position. ORDER
    // BY is needed for the byte comparison: without it the server may return the rows in any
    // order.
    t.Tarea_Exporta(QStringLiteral("T2"), QStringLiteral("PASO02"), 1,
                    QStringLiteral("SELECT ID, NOMBRE, NOTA, MONTO, FECHA, ACTIVO, FOTO FROM SY_PRUEBA ORDER BY ID"), 3);
    t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
    t.Paso(QStringLiteral("P2"), QStringLiteral("PASO02"), QStringLiteral("T2"));
    // The first name is the step that waits and the second the one it waits for. Without this link
    // nothing in the job says that the export needs the loaded rows.
    t.Precede(QStringLiteral("P2"), QStringLiteral("P1"), Precedencia::Exito);
    ASSERT_TRUE(t.Ejecuta()) << t.Errores().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Lee(Ruta(QStringLiteral("SALIDA.Kvl"))), entrada);
    // Counts rows, not lines: the five lines of the file are three rows.
    EXPECT_EQ(t.Resultados().at(0).filas, 3);
    EXPECT_EQ(t.Resultados().at(1).filas, 3);
    // "" is an empty text, never NULL; the empty bare field of a number, date, bit or picture is NULL.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT format('%s|%s|%s|%s|%s|%s', NOMBRE IS NULL, NOTA IS NULL, MONTO IS NULL, "
                                       "FECHA IS NULL, ACTIVO IS NULL, FOTO IS NULL) FROM SY_PRUEBA WHERE ID = 2")),
              QStringLiteral("f|f|t|t|t|t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT encode(FOTO, 'hex') || '|' || NOTA FROM SY_PRUEBA WHERE ID = 1")),
              QStringLiteral("00ff10|línea uno\r\nlínea dos, con coma\nfin"));
}

// Texts are counted in characters, not bytes, and the blanks a char(n) or varchar(n) column drops
// beyond its n do not count; a text longer than its column fails the load, naming the file, the
// line and the column, and nothing of the file is loaded: a cut text would be another value.
TEST_F(MotorTrabajo, LaCargaRechazaUnTextoMasLargoQueSuColumnaYDaVacioONuloSegunElTipo)
{
    // The file's field order for this test, which is not the table's order. ID is followed by a
    // char(5), a varchar(3) and a varchar(40), then by a date and a number, so one row can show
    // both how lengths are counted and how empty fields are read.
    const QList<MapaColumna> mapas = Mapas({QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("CORTO"),
                                           QStringLiteral("NOMBRE"), QStringLiteral("DIA"), QStringLiteral("MONTO")});
    // Writes the given bytes, loads them with a one-step job and returns its errors. An empty list
    // means success, so callers compare the whole list and would also notice an extra error. The
    // file name is the same each time because the expected messages contain it.
    auto carga = [&](const QByteArray& datos) {
        Escribe(Ruta(QStringLiteral("TEXTOS.Kvl")), datos);
        Trabajo t(QStringLiteral("Textos"));
        t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
        // No mask: every field may come bare or quoted; an empty field of a text column is an empty text.
        t.Conexion_Archivo(2, QStringLiteral("Textos"), Ruta(QStringLiteral("TEXTOS.Kvl")), FormatoIntercambio{});
        // The table is named in lower case here and in capitals elsewhere: the load has to find it
        // either way.
        t.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("sy_prueba"), mapas);
        t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
        return t.Ejecuta() ? QStringList{} : t.Errores();
    };
    // A row that just fits. "ABCDE" with five trailing blanks is ten characters but counts as 5
    // for char(5). "a😀b" with three blanks counts as 3 for varchar(3), although the emoji takes
    // four bytes in UTF-8 and two units in a QString, so counting by either would refuse it. The
    // last two fields are empty and load as NULL.
    const QByteArray primera("1,\"ABCDE     \",\"a😀b   \",ñáé,,\r\n");
    const struct {
        const char* que;
        QByteArray fila;
        const char* error;
    } casos[] = {
        {"seis letras en char(5)", "2,ABCDEF,,,,", "el texto de la columna CODIGO tiene 6 caracteres y la columna admite 5"},
        {"cuatro letras de dos bytes en varchar(3)", "2,,ñáéí,,,", "el texto de la columna CORTO tiene 4 caracteres y la columna admite 3"},
        {"un blanco que no está al final", "2,,\"ab c \",,,", "el texto de la columna CORTO tiene 4 caracteres y la columna admite 3"},
        {"diez mil caracteres en varchar(40)", "2,,,\"" + QByteArray(10000, 'x') + "\",,",
         "el texto de la columna NOMBRE tiene 10000 caracteres y la columna admite 40"},
    };
    // Taken before the first load and compared after each case. The good first row of each file
    // would show here if a failed load kept the rows it had read before the error.
    const QString huella = bd->Huella();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(carga(primera + c.fila + "\r\n"), QStringList{QStringLiteral("PASO01: TEXTOS.Kvl, línea 2: ") + QString::fromUtf8(c.error)});
        EXPECT_EQ(bd->Huella(), huella) << "nothing of the file is loaded";
    }

    // The second row gives CODIGO and CORTO as bare empty fields, and NOMBRE, DIA and MONTO as
    // quoted ones. With no mask, the column's type decides and the quotes do not: the texts become
    // empty and the date and the number NULL. It is an ASSERT because the two queries below need
    // these rows.
    ASSERT_EQ(carga(primera + "2,,,\"\",\"\",\"\"\r\n"), QStringList{});
    // Casting CODIGO to text drops the padding of char(5), so the empty code shows as "[|]". The
    // bar marks where the text ends; the padding itself is checked in the next query.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(format('%s:[%s][%s][%s] %s %s', ID, CODIGO::text || '|', CORTO, NOMBRE, "
                                       "DIA IS NULL, MONTO IS NULL), ' ' ORDER BY ID) FROM SY_PRUEBA")),
              QStringLiteral("1:[ABCDE|][a😀b][ñáé] t t 2:[|][][] t t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT octet_length(CODIGO) FROM SY_PRUEBA WHERE ID = 2")), QStringLiteral("5"))
        << "a char(5) column holds an empty text as five blanks";
}

// The loads on one connection read the catalog together, again after an SQL step that may have
// changed a table; a table that does not exist fails its own step only.
TEST_F(MotorTrabajo, LasCargasLeenLasColumnasDeNuevoTrasUnPasoSQL)
{
    // The job itself runs an ALTER TABLE, which PostgreSQL allows to the table's owner and not
    // through a GRANT, hence the change of owner. The table is dropped first because EXTRA must
    // not exist when the job starts.
    bd->Ejecuta(QStringLiteral("DROP TABLE IF EXISTS SY_CAMBIA; CREATE TABLE SY_CAMBIA (ID int NOT NULL, NOMBRE text);"
                               "ALTER TABLE SY_CAMBIA OWNER TO %1")
                    .arg(bd->Usuario()));
    Escribe(Ruta(QStringLiteral("A.Kvl")), QByteArray("1,uno\r\n"));
    // Has a third field that fits the table only after the second step has added EXTRA. If the
    // third step used the columns read for the first load, it would not find its destination.
    Escribe(Ruta(QStringLiteral("B.Kvl")), QByteArray("2,dos,extra\r\n"));
    Trabajo t(QStringLiteral("Catalogo"));
    // The last argument puts the whole connection in one transaction. The columns have to be read
    // again on that same connection, since the new column is not yet committed and no other
    // session can see it.
    t.Conexion_BD(1, QStringLiteral("SRV"), Parametros(), true);
    t.Conexion_Archivo(2, QStringLiteral("A"), Ruta(QStringLiteral("A.Kvl")), FormatoIntercambio{});
    t.Conexion_Archivo(3, QStringLiteral("B"), Ruta(QStringLiteral("B.Kvl")), FormatoIntercambio{});
    t.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("SY_CAMBIA"),
                  Mapas({QStringLiteral("ID"), QStringLiteral("NOMBRE")}));
    t.Tarea_SQL(QStringLiteral("T2"), QStringLiteral("PASO02"), 1, QStringLiteral("ALTER TABLE SY_CAMBIA ADD COLUMN EXTRA text"));
    t.Tarea_Carga(QStringLiteral("T3"), QStringLiteral("PASO03"), 3, 1, QStringLiteral("SY_CAMBIA"),
                  Mapas({QStringLiteral("ID"), QStringLiteral("NOMBRE"), QStringLiteral("EXTRA")}));
    // Derives the names from the digit of the task: mid(1) of "T2" is "2", which gives step P2
    // with the description PASO02.
    for (const char* tarea : {"T1", "T2", "T3"})
        t.Paso(QStringLiteral("P") + QLatin1String(tarea).mid(1), QStringLiteral("PASO0") + QLatin1String(tarea).mid(1),
               QLatin1String(tarea));
    t.Precede(QStringLiteral("P2"), QStringLiteral("P1"), Precedencia::Exito);
    t.Precede(QStringLiteral("P3"), QStringLiteral("P2"), Precedencia::Exito);
    ASSERT_TRUE(t.Ejecuta()) << t.Errores().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', ID, NOMBRE, EXTRA), ' ' ORDER BY ID) FROM SY_CAMBIA")),
              QStringLiteral("1:uno 2:dos:extra"));

    // Removes the rows but leaves the table with its three columns. The next job maps only two of
    // them, so EXTRA stays NULL and concat_ws leaves it out of the result.
    bd->Ejecuta(QStringLiteral("DELETE FROM SY_CAMBIA"));
    Trabajo u(QStringLiteral("Sin_Tabla"));
    u.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
    u.Conexion_Archivo(2, QStringLiteral("A"), Ruta(QStringLiteral("A.Kvl")), FormatoIntercambio{});
    u.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("SY_NO_EXISTE"),
                  Mapas({QStringLiteral("ID"), QStringLiteral("NOMBRE")}));
    u.Tarea_Carga(QStringLiteral("T2"), QStringLiteral("PASO02"), 2, 1, QStringLiteral("SY_CAMBIA"),
                  Mapas({QStringLiteral("ID"), QStringLiteral("NOMBRE")}));
    // No Precede links the two steps and the connection is not a single transaction. That is why
    // the second load still runs and keeps its row after the first has failed.
    u.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
    u.Paso(QStringLiteral("P2"), QStringLiteral("PASO02"), QStringLiteral("T2"));
    EXPECT_FALSE(u.Ejecuta());
    EXPECT_EQ(Estados(u), QStringLiteral("P1=%1 P2=%2").arg(Fallo).arg(Exito));
    EXPECT_EQ(u.Errores().join(QLatin1Char('|')), QStringLiteral("PASO01: La tabla SY_NO_EXISTE no existe en esta base de datos"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', ID, NOMBRE), ' ') FROM SY_CAMBIA")), QStringLiteral("1:uno"));
}

// One broken file and the error it must give. The first test that uses it looks for error anywhere
// inside the message, while the second puts "PASO01: " before it and compares the whole text, so
// there it must be complete.
struct CasoFallo {
    const char* nombre;
    QByteArray datos;
    QString error;
};

// Each broken file fails the first step of a four-step job. This checks two things at once: that
// the table keeps its rows, and how a failure passes through the two kinds of precedence to the
// steps behind it.
TEST_F(MotorTrabajo, UnaFilaRotaFallaElPasoSinTocarLaTablaYDecideLosSiguientes)
{
    // The fault comes after at least one good row, so a load that wrote rows as it read them would
    // leave some behind. In the second case the last row has five commas, thus 6 fields instead of
    // 7, and no line end. In the fourth the empty ID would be NULL in a NOT NULL column.
    const QList<CasoFallo> casos = {
        {"comillas sin cerrar", QByteArray("10,\"a\",\"b\",1,,,\r\n11,\"a\",\"b\",1,,,\r\n12,\"a\",\"b,1,,,\r\n"),
         QStringLiteral("línea 3: comillas sin cerrar")},
        {"columnas de menos en la última fila", QByteArray("10,\"a\",\"b\",1,,,\r\n11,\"a\",\"b\",1,,"),
         QStringLiteral("línea 2: tiene 6 columnas")},
        {"un número que no lo es", QByteArray("10,\"a\",\"b\",1,,,\r\n11,\"a\",\"b\",uno,,,\r\n"),
         QStringLiteral("ROTO.Kvl, línea 2: el valor \"uno\" de la columna MONTO no es un número")},
        {"una columna que no admite nulos", QByteArray("10,\"a\",\"b\",1,,,\r\n,\"a\",\"b\",1,,,\r\n"),
         QStringLiteral("ROTO.Kvl, línea 2: la columna ID no puede quedar vacía")},
    };
    // A row from before the load, so that a load that emptied the table before failing would be
    // noticed too.
    bd->Ejecuta(QStringLiteral("INSERT INTO SY_PRUEBA (ID, NOMBRE) VALUES (1, 'antes')"));
    const QString huella = bd->Huella();
    for (const CasoFallo& c : casos) {
        SCOPED_TRACE(c.nombre);
        Escribe(Ruta(QStringLiteral("ROTO.Kvl")), c.datos);
        Trabajo t(QStringLiteral("Roto"));
        t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
        t.Conexion_Archivo(2, QStringLiteral("Roto"), Ruta(QStringLiteral("ROTO.Kvl")), formato_prueba);
        t.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("SY_PRUEBA"), Mapas(columnas_prueba));
        t.Tarea_SQL(QStringLiteral("T2"), QStringLiteral("PASO02"), 1, QStringLiteral("INSERT INTO SY_OTRA VALUES (2)"));
        t.Tarea_SQL(QStringLiteral("T3"), QStringLiteral("PASO03"), 1, QStringLiteral("INSERT INTO SY_OTRA VALUES (3)"));
        t.Tarea_SQL(QStringLiteral("T4"), QStringLiteral("PASO04"), 1, QStringLiteral("INSERT INTO SY_OTRA VALUES (4)"));
        t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
        t.Paso(QStringLiteral("P2"), QStringLiteral("PASO02"), QStringLiteral("T2"));
        t.Paso(QStringLiteral("P3"), QStringLiteral("PASO03"), QStringLiteral("T3"));
        t.Paso(QStringLiteral("P4"), QStringLiteral("PASO04"), QStringLiteral("T4"));
        // P2 asks for the success of P1 and is skipped when P1 fails. P3 asks only that P1 has
        // ended, so it runs. P4 asks only that P2 has ended, but a skipped step has not ended, so
        // P4 is skipped as well.
        t.Precede(QStringLiteral("P2"), QStringLiteral("P1"), Precedencia::Exito);
        t.Precede(QStringLiteral("P3"), QStringLiteral("P1"), Precedencia::Terminacion);
        t.Precede(QStringLiteral("P4"), QStringLiteral("P2"), Precedencia::Terminacion);
        EXPECT_FALSE(t.Ejecuta());
        EXPECT_EQ(Estados(t), QStringLiteral("P1=%1 P2=%2 P3=%3 P4=%2").arg(Fallo).arg(Omitido).arg(Exito));
        const QStringList errores = t.Errores();
        // Three errors for four steps: the failure of P1 and one for each skipped step, P2 and P4.
        // A skipped step reports which step kept it from running.
        ASSERT_EQ(errores.size(), 3);
        EXPECT_TRUE(errores.at(0).startsWith(QStringLiteral("PASO01: "))) << errores.at(0).toStdString();
        EXPECT_NE(errores.at(0).indexOf(c.error), -1) << errores.at(0).toStdString();
        EXPECT_EQ(errores.at(1), QStringLiteral("PASO02: no se ejecutó porque PASO01 falló"));
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM SY_OTRA")), QStringLiteral("3"));
        // P3 inserts the number 3 in each round, so without this the next case would break the
        // primary key of SY_OTRA. The fingerprint was also taken while that table was empty, so
        // the rows go before the comparison.
        bd->Ejecuta(QStringLiteral("DELETE FROM SY_OTRA"));
        EXPECT_EQ(bd->Huella(), huella) << "the table keeps only what it held";
    }
}

// A value the server refuses fails the load in Spanish, naming the file and the line its row
// starts on (after the header row and a value of two lines), and leaves the table as it was; a NUL
// character and NaN or an infinity in a number column are refused before the server sees them.
TEST_F(MotorTrabajo, UnValorRechazadoNombraElArchivoYSuLinea)
{
    // The row with ID 9 is there for the repeated key case. The rule's name is written without
    // quotes, so PostgreSQL stores it in lower case, and that is how the expected message gives
    // it. The table may remain from an earlier run of the test, hence the DELETE.
    bd->Ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS SY_CARGA (ID int PRIMARY KEY, NOTA text, MONTO numeric(12,2), DIA date "
                               "CONSTRAINT SY_CARGA_DIA_RANGO CHECK (DIA BETWEEN DATE '1900-01-01' AND DATE '2099-12-31'));"
                               "GRANT ALL ON SY_CARGA TO kvl_usuario;"
                               "DELETE FROM SY_CARGA; INSERT INTO SY_CARGA VALUES (9, 'antes', 1, DATE '2026-01-01')"));
    // The final true says that the first line holds the names. The maps below can then use those
    // names as their sources instead of Col001 and so on.
    const FormatoIntercambio formato{{QStringLiteral("ID"), QStringLiteral("NOTA"), QStringLiteral("MONTO"), QStringLiteral("DIA")},
                                     QStringLiteral("0100"), true};
    const QList<MapaColumna> mapas = {{QStringLiteral("ID"), QStringLiteral("ID")}, {QStringLiteral("NOTA"), QStringLiteral("NOTA")},
                                      {QStringLiteral("MONTO"), QStringLiteral("MONTO")}, {QStringLiteral("DIA"), QStringLiteral("DIA")}};
    // Line 1 the names, lines 2 and 3 the first row; the second row, on line 4, carries the case.
    auto archivo = [](const QByteArray& fila) -> QByteArray {
        // The declared return type matters: where Qt is built to join strings lazily, + gives an
        // expression that refers to its temporaries, and this turns it into a real QByteArray
        // before they are gone. Each file repeats the row with ID 1, so a failed case that kept it
        // would make the next one fail with a repeated key.
        return QByteArray("\"ID\",\"NOTA\",\"MONTO\",\"DIA\"\r\n1,\"dos\r\nlíneas\",1.50,2026-01-02 00:00:00\r\n") + fila + "\r\n";
    };
    // The NUL is joined as a single char because a QByteArray made from a plain literal ends at
    // the first one. MONTO is numeric(12,2), which leaves 10 digits before the point, and
    // 12345678901 has 11. Decimals are counted after applying the exponent: 1234e-5 is 0.01234,
    // which has 5. The date 1899-12-31 is valid in itself and is refused only by the table's rule.
    const QList<CasoFallo> casos = {
        {"un carácter nulo", archivo(QByteArray("2,\"a") + '\0' + QByteArray("b\",1,2026-01-03 00:00:00")),
         QStringLiteral("CARGA.Kvl, línea 4: el valor de la columna NOTA contiene un carácter nulo")},
        {"letras en un número", archivo("2,\"a\",abc,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: el valor \"abc\" de la columna MONTO no es un número")},
        {"NaN en un monto", archivo("2,\"a\",NaN,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: el valor \"NaN\" de la columna MONTO no es un número válido")},
        {"infinito en un monto", archivo("2,\"a\",-Infinity,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: el valor \"-Infinity\" de la columna MONTO no es un número válido")},
        {"una fecha que no existe", archivo("2,\"a\",1,2026-02-30 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: la fecha \"2026-02-30 00:00:00\" de la columna DIA no es válida")},
        {"una fecha que no es fecha", archivo("2,\"a\",1,ayer"),
         QStringLiteral("CARGA.Kvl, línea 4: la fecha \"ayer\" de la columna DIA no es válida")},
        {"una fecha que la tabla rechaza", archivo("2,\"a\",1,1899-12-31 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: la tabla SY_CARGA rechaza la fila por la regla sy_carga_dia_rango")},
        {"un número mayor a su columna", archivo("2,\"a\",12345678901,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: el valor \"12345678901\" de la columna MONTO es mayor al máximo que admite")},
        {"una llave repetida", archivo("9,\"a\",1,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: la fila repite el identificador de otra fila de la tabla SY_CARGA")},
        // The server would take these and drop what the format does not carry: the offset, the
        // fraction of a second, the decimals beyond the column's.
        {"una fecha con su zona horaria", archivo("2,\"a\",1,2026-01-03 00:00:00+05"),
         QStringLiteral("CARGA.Kvl, línea 4: la fecha \"2026-01-03 00:00:00+05\" de la columna DIA no es válida")},
        {"una fecha con fracción de segundo", archivo("2,\"a\",1,2026-01-03 00:00:00.5"),
         QStringLiteral("CARGA.Kvl, línea 4: la fecha \"2026-01-03 00:00:00.5\" de la columna DIA no es válida")},
        {"un monto con más decimales que su columna", archivo("2,\"a\",845.00001,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: el valor \"845.00001\" de la columna MONTO tiene 5 decimales y la columna admite 2")},
        {"un monto con exponente que deja decimales", archivo("2,\"a\",1234e-5,2026-01-03 00:00:00"),
         QStringLiteral("CARGA.Kvl, línea 4: el valor \"1234e-5\" de la columna MONTO tiene 5 decimales y la columna admite 2")},
    };
    // Loads the file in one step; its errors, none when it succeeded.
    auto carga = [&](const QByteArray& datos) {
        Escribe(Ruta(QStringLiteral("CARGA.Kvl")), datos);
        Trabajo t(QStringLiteral("Carga"));
        t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
        t.Conexion_Archivo(2, QStringLiteral("Carga"), Ruta(QStringLiteral("CARGA.Kvl")), formato);
        t.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("SY_CARGA"), mapas);
        t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
        return t.Ejecuta() ? QStringList{} : t.Errores();
    };
    const QString huella = bd->Huella();
    for (const CasoFallo& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(carga(c.datos), QStringList{QStringLiteral("PASO01: ") + c.error});
        EXPECT_EQ(bd->Huella(), huella) << "the table keeps only what it held";
    }
    // The same file with good values loads whole: zeros after the column's decimals change nothing,
    // and a date may come without its time.
    ASSERT_EQ(carga(archivo("2,\"a\",-0.5000,2099-12-31")), QStringList{});
    // The three rows are the fixed one of archivo, the one of this case and the one that was there
    // before. 2099-12-31 is the last date the rule admits, since BETWEEN includes both ends, and
    // -0.5000 is kept as -0.50 with the column's two decimals.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', ID, MONTO, DIA), ' ' ORDER BY ID) FROM SY_CARGA")),
              QStringLiteral("1|1.50|2026-01-02 2|-0.50|2099-12-31 9|1.00|2026-01-01"));
}

// The exchange's loads refuse a text with a control character, as the tills' own procedures do,
// naming the file, the line and the column; a remark, as a till takes it, holds any text. Other
// jobs' loads take any text.
TEST_F(MotorTrabajo, LasCargasDelIntercambioRechazanCaracteresDeControl)
{
    bd->Ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS SY_TEXTOS (ID int, NOMBRE varchar(40), NOTA text);"
                               "GRANT ALL ON SY_TEXTOS TO kvl_usuario; DELETE FROM SY_TEXTOS"));
    // Gives names to the columns but declares no header row, so the maps of this test go by
    // position, Col001 to Col003.
    const FormatoIntercambio formato{{QStringLiteral("ID"), QStringLiteral("NOMBRE"), QStringLiteral("NOTA")}, QStringLiteral("011"),
                                     false};
    // sin_controles lists the columns that are exempt from the check, not those it applies to:
    // with NOTA in the list, a control character in NOMBRE is refused and one in NOTA is accepted.
    // With no value, Textos_Sin_Controles is not called at all, which is not the same as calling
    // it with an empty list.
    struct Caso {
        const char* que;
        std::optional<QStringList> sin_controles;   // none: a job that takes any text
        QByteArray fila;
        QString error;   // empty: it loads
    };
    const QStringList notas{QStringLiteral("NOTA")};
    // The bytes c2 9b are the UTF-8 form of U+009B, a control character above the ASCII range, so
    // a check of values below 32 alone would miss it. A hexadecimal escape in C++ takes in as many
    // hexadecimal digits as follow it; \x9b and \x1b end where they should because L and [ are not
    // digits. Keep that in mind when changing these texts.
    const QList<Caso> casos = {
        {"una campana en un nombre", notas, "2,\"Ana\aLuz\",\"x\"",
         QStringLiteral("TEXTOS.Kvl, línea 2: el texto de la columna NOMBRE contiene caracteres no válidos")},
        {"un tabulador en un nombre", notas, "2,\"Ana\tLuz\",\"x\"",
         QStringLiteral("TEXTOS.Kvl, línea 2: el texto de la columna NOMBRE contiene caracteres no válidos")},
        {"un salto de línea en un nombre", notas, "2,\"Ana\r\nLuz\",\"x\"",
         QStringLiteral("TEXTOS.Kvl, línea 2: el texto de la columna NOMBRE contiene caracteres no válidos")},
        {"un control de 8 bits en un nombre", notas, "2,\"Ana\xc2\x9bLuz\",\"x\"",
         QStringLiteral("TEXTOS.Kvl, línea 2: el texto de la columna NOMBRE contiene caracteres no válidos")},
        {"saltos de línea, tabuladores y un escape en una nota", notas, "2,\"Ana\",\"uno\r\n\tdos\x1b[2J\"", {}},
        {"una campana en otro trabajo", std::nullopt, "2,\"Ana\aLuz\",\"x\"", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        bd->Ejecuta(QStringLiteral("DELETE FROM SY_TEXTOS"));
        Escribe(Ruta(QStringLiteral("TEXTOS.Kvl")), QByteArray("1,\"Luis\",\"\"\r\n") + c.fila + "\r\n");
        Trabajo t(QStringLiteral("Textos"));
        t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
        if (c.sin_controles) t.Textos_Sin_Controles(*c.sin_controles);
        t.Conexion_Archivo(2, QStringLiteral("Textos"), Ruta(QStringLiteral("TEXTOS.Kvl")), formato);
        t.Tarea_Carga(QStringLiteral("T1"), QStringLiteral("PASO01"), 2, 1, QStringLiteral("SY_TEXTOS"),
                      {{QStringLiteral("Col001"), QStringLiteral("ID")}, {QStringLiteral("Col002"), QStringLiteral("NOMBRE")},
                       {QStringLiteral("Col003"), QStringLiteral("NOTA")}});
        t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
        const bool exito = t.Ejecuta();
        EXPECT_EQ(t.Errores(), c.error.isEmpty() ? QStringList{} : QStringList{QStringLiteral("PASO01: ") + c.error});
        // Each file has two rows and the first is good, so a refused file must leave 0 and not 1.
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM SY_TEXTOS")), exito ? QStringLiteral("2") : QStringLiteral("0"));
    }
}

// A refusal raised by one of the database's functions reaches the job's errors and its log as the
// function raised it, and a refusal of the server in the system's words: never with the server's
// detail nor the function's line ("[PL/pgSQL function ...]").
TEST_F(MotorTrabajo, UnRechazoDeLaBaseSeDaConSuTextoSinDondeSurgio)
{
    // sy_rechaza passes its text as an argument of '%', so a percent sign in the text is not read
    // as a format. The second function calls the first, which makes the server report a context of
    // two functions that must not reach the user. The row in SY_OTRA makes the third step repeat a
    // key.
    bd->Ejecuta(QStringLiteral(
        "CREATE OR REPLACE FUNCTION sy_rechaza(p_texto text) RETURNS void LANGUAGE plpgsql AS $$ "
        "BEGIN IF p_texto <> '' THEN RAISE EXCEPTION '%', p_texto; END IF; END $$;"
        "CREATE OR REPLACE FUNCTION sy_rechaza_por_otra(p_texto text) RETURNS void LANGUAGE plpgsql AS $$ "
        "BEGIN PERFORM sy_rechaza(p_texto); END $$;"
        "INSERT INTO SY_OTRA VALUES (1)"));
    const QString log = Ruta(QStringLiteral("TRABAJO.log"));
    Trabajo t(QStringLiteral("Rechazos"), log);
    t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
    t.Tarea_SQL(QStringLiteral("T1"), QStringLiteral("PASO01"), 1, QStringLiteral("SELECT sy_rechaza('La caja está cerrada')"));
    t.Tarea_SQL(QStringLiteral("T2"), QStringLiteral("PASO02"), 1, QStringLiteral("SELECT sy_rechaza_por_otra($1)"),
                {QStringLiteral("El lote de CAJA1 no se consolida")});
    t.Tarea_SQL(QStringLiteral("T3"), QStringLiteral("PASO03"), 1, QStringLiteral("INSERT INTO SY_OTRA VALUES (1)"));
    // The steps have no precedence among them, so each one runs and gives its own error whatever
    // happened to the others.
    for (int k = 1; k <= 3; ++k) t.Paso(QStringLiteral("P%1").arg(k), QStringLiteral("PASO0%1").arg(k), QStringLiteral("T%1").arg(k));
    EXPECT_FALSE(t.Ejecuta());
    // The first two texts are those the functions raised, unchanged but for the step's name. The
    // third comes from the server's own duplicate key error, given in general words because an SQL
    // step has no file or line to name.
    EXPECT_EQ(t.Errores(), (QStringList{QStringLiteral("PASO01: La caja está cerrada"),
                                        QStringLiteral("PASO02: El lote de CAJA1 no se consolida"),
                                        QStringLiteral("PASO03: Ya existe un registro con el identificador que desea agregar")}));
    // The expected piece ends with \r\n right after the message, so the check also fails if
    // anything were added after it on the same line.
    const QString bitacora = QString::fromUtf8(Lee(log));
    EXPECT_TRUE(bitacora.contains(QStringLiteral("P2 PASO02: fin: fallo, 0 fila(s): El lote de CAJA1 no se consolida\r\n")))
        << bitacora.toStdString();
    EXPECT_FALSE(bitacora.contains(QStringLiteral("PL/pgSQL"))) << bitacora.toStdString();
}

// Runs the same four steps twice on a single-transaction connection, first with a broken file and
// then with good ones. The second run would break the key of SY_OTRA with its 7 if the first had
// left anything behind.
TEST_F(MotorTrabajo, UnaConexionDeUnaSolaTransaccionLoDeshaceTodoAlFallarUnPaso)
{
    Escribe(Ruta(QStringLiteral("BUENO.Kvl")), QByteArray("20,\"a\",\"b\",1,,,\r\n"));
    Escribe(Ruta(QStringLiteral("ROTO.Kvl")), QByteArray("21,\"a\",\"b\",1,,,\r\n22,\"a\r\n"));
    for (const bool con_fallo : {true, false}) {
        SCOPED_TRACE(con_fallo ? "con un paso roto" : "sin fallos");
        Trabajo t(QStringLiteral("Unica"));
        t.Conexion_BD(1, QStringLiteral("SRV"), Parametros(), true);
        t.Conexion_Archivo(2, QStringLiteral("Bueno"), Ruta(QStringLiteral("BUENO.Kvl")), formato_prueba);
        // In the run without failures this connection points to the same good file as the previous
        // one. Its row is then loaded twice, which explains the count of 2 in SY_PRUEBA.
        t.Conexion_Archivo(3, QStringLiteral("Roto"), Ruta(con_fallo ? QStringLiteral("ROTO.Kvl") : QStringLiteral("BUENO.Kvl")),
                           formato_prueba);
        t.Tarea_SQL(QStringLiteral("T1"), QStringLiteral("PASO01"), 1, QStringLiteral("INSERT INTO SY_OTRA VALUES ($1)"), {7});
        t.Tarea_Carga(QStringLiteral("T2"), QStringLiteral("PASO02"), 2, 1, QStringLiteral("SY_PRUEBA"), Mapas(columnas_prueba));
        t.Tarea_Carga(QStringLiteral("T3"), QStringLiteral("PASO03"), 3, 1, QStringLiteral("SY_PRUEBA"), Mapas(columnas_prueba));
        t.Tarea_SQL(QStringLiteral("T4"), QStringLiteral("PASO04"), 1, QStringLiteral("INSERT INTO SY_OTRA VALUES (8)"));
        for (int k = 1; k <= 4; ++k) {
            t.Paso(QStringLiteral("P%1").arg(k), QStringLiteral("PASO0%1").arg(k), QStringLiteral("T%1").arg(k));
            // Each step waits only for the end of the one before, not its success. So P4 is really
            // attempted after P3 fails, and it is the failed transaction that refuses it rather
            // than the precedence.
            if (k > 1) t.Precede(QStringLiteral("P%1").arg(k), QStringLiteral("P%1").arg(k - 1), Precedencia::Terminacion);
        }
        EXPECT_EQ(t.Ejecuta(), !con_fallo);
        if (con_fallo) {
            // P1 and P2 did their work without errors but end as failed, because the rollback
            // undid what they wrote. A state of success would claim rows that are not in the
            // database.
            EXPECT_EQ(Estados(t), QStringLiteral("P1=%1 P2=%1 P3=%1 P4=%1").arg(Fallo));
            EXPECT_NE(t.Resultados().at(3).error.indexOf(QStringLiteral("ya falló")), -1)
                << t.Resultados().at(3).error.toStdString();
            EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM SY_OTRA")), QStringLiteral("0"));
            EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM SY_PRUEBA")), QStringLiteral("0"));
        } else {
            EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM SY_OTRA")), QStringLiteral("7,8"));
            EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM SY_PRUEBA")), QStringLiteral("2"));
        }
    }
}

// Checks how an SQL text is cut into parts. The first step mixes both kinds of line end, a "GO"
// with blanks around it, and a last "Go" with no line end and nothing after it. The 'go' inside a
// value and the one in a comment share their line with other text, so they separate nothing.
TEST_F(MotorTrabajo, LasLineasGoSeparanPartesQueCorrenEnOrden)
{
    Trabajo t(QStringLiteral("Go"));
    t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
    // "go" only alone on its line, in any case; a part that fails stops the ones after it.
    t.Tarea_SQL(QStringLiteral("T1"), QStringLiteral("PASO01"), 1,
                QStringLiteral("INSERT INTO SY_OTRA VALUES (1);\r\nINSERT INTO SY_PRUEBA (ID, NOMBRE) VALUES (1, 'go')\r\n"
                               "  GO  \r\nINSERT INTO SY_OTRA VALUES (2)\ngo\n\nInsert into SY_OTRA values (3) -- go\nGo"));
    // The second part repeats the 10 of the first and fails on the primary key, so the part with
    // 11 must not run.
    t.Tarea_SQL(QStringLiteral("T2"), QStringLiteral("PASO02"), 1,
                QStringLiteral("INSERT INTO SY_OTRA VALUES (10)\ngo\nINSERT INTO SY_OTRA VALUES (10)\ngo\n"
                               "INSERT INTO SY_OTRA VALUES (11)"));
    t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
    t.Paso(QStringLiteral("P2"), QStringLiteral("PASO02"), QStringLiteral("T2"));
    EXPECT_FALSE(t.Ejecuta());
    EXPECT_EQ(Estados(t), QStringLiteral("P1=%1 P2=%2").arg(Exito).arg(Fallo));
    // The 10 stays although its step failed: without a single transaction on the connection, the
    // parts that ended before the failure keep their work.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM SY_OTRA")), QStringLiteral("1,2,3,10"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE FROM SY_PRUEBA")), QStringLiteral("go"));
}

// One connection works and the other has a wrong password, so the log receives both successes and
// connection errors. Connection texts are where a password could slip in, so the log is searched
// for both passwords and the errors for the wrong one.
TEST_F(MotorTrabajo, LaBitacoraDelTrabajoNombraCadaPasoYNuncaLaClave)
{
    const QString bitacora = Ruta(QStringLiteral("trabajo.log"));
    const QString clave_mala = QStringLiteral("Secreta-Mala-991");
    Trabajo t(QStringLiteral("Bitacora"), bitacora);
    t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
    ParametrosBD mala = Parametros();
    mala.clave = clave_mala;
    // The wrong password does not stop the job: it fails only the steps that use this connection,
    // and P1 on the other one succeeds.
    t.Conexion_BD(2, QStringLiteral("MALA"), mala);
    t.Conexion_Archivo(3, QStringLiteral("Salida"), Ruta(QStringLiteral("SALIDA.Kvl")),
                       FormatoIntercambio{{QStringLiteral("ID")}, QStringLiteral("0"), false});
    // The two threes are different things: the first is the number of the file connection and the
    // one in braces is the value bound to $1, which makes the query return 1, 2 and 3.
    t.Tarea_Exporta(QStringLiteral("T1"), QStringLiteral("PASO01"), 1, QStringLiteral("SELECT generate_series(1, $1)"), 3, {3});
    t.Tarea_SQL(QStringLiteral("T2"), QStringLiteral("PASO02"), 2, QStringLiteral("SELECT 1"));
    t.Tarea_SQL(QStringLiteral("T3"), QStringLiteral("PASO03"), 2, QStringLiteral("SELECT 1"));
    t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
    t.Paso(QStringLiteral("P2"), QStringLiteral("PASO02"), QStringLiteral("T2"));
    t.Paso(QStringLiteral("P3"), QStringLiteral("PASO03"), QStringLiteral("T3"));
    EXPECT_FALSE(t.Ejecuta());
    EXPECT_EQ(Estados(t), QStringLiteral("P1=%1 P2=%2 P3=%2").arg(Exito).arg(Fallo));
    EXPECT_EQ(Lee(Ruta(QStringLiteral("SALIDA.Kvl"))), QByteArray("1\r\n2\r\n3\r\n"));
    const QString log = QString::fromUtf8(Lee(bitacora));
    EXPECT_NE(log.indexOf(QStringLiteral("P1 PASO01: inicio")), -1) << log.toStdString();
    EXPECT_NE(log.indexOf(QStringLiteral("P1 PASO01: fin: éxito, 3 fila(s)")), -1) << log.toStdString();
    EXPECT_NE(log.indexOf(QStringLiteral("P2 PASO02: fin: fallo")), -1) << log.toStdString();
    EXPECT_NE(log.indexOf(QStringLiteral("P3 PASO03: fin: fallo")), -1) << log.toStdString();
    // 2 lines for the job and 2 for each of its 3 steps make 8. An error text that brought its own
    // \r\n into the log would raise the count.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 8) << "job start and end, and two lines a step";
    EXPECT_EQ(log.indexOf(clave_mala), -1) << log.toStdString();
    EXPECT_EQ(log.indexOf(bd->Clave()), -1) << log.toStdString();
    for (const QString& e : t.Errores()) EXPECT_EQ(e.indexOf(clave_mala), -1) << e.toStdString();
}

// P1 and P2 must run while SY_PRUEBA is still empty, and P4 then loads a row into it. No
// precedence says so: the test relies on steps without links running in the order they were
// declared.
TEST_F(MotorTrabajo, UnaExportacionSinFilasEscribeSuArchivoYUnaFallidaNoDejaNinguno)
{
    const FormatoIntercambio con_nombres{{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID")}, QStringLiteral("10"), true};
    const FormatoIntercambio sin_nombres{{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("10"), false};
    // Files of an earlier run: each step writes its own anew.
    for (const char* nombre : {"CON.Kvl", "SIN.Kvl", "FALLA.Kvl"}) Escribe(Ruta(QString::fromLatin1(nombre)), "viejo\r\n");
    Trabajo t(QStringLiteral("Vacio"));
    t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
    t.Conexion_Archivo(2, QStringLiteral("Con"), Ruta(QStringLiteral("CON.Kvl")), con_nombres);
    t.Conexion_Archivo(3, QStringLiteral("Sin"), Ruta(QStringLiteral("SIN.Kvl")), sin_nombres);
    t.Conexion_Archivo(4, QStringLiteral("Falla"), Ruta(QStringLiteral("FALLA.Kvl")), sin_nombres);
    t.Conexion_Archivo(5, QStringLiteral("Nombres"), Ruta(QStringLiteral("NOMBRES.Kvl")), con_nombres);
    // The query calls its first column NOMBRE while the format calls it CODIGO_EMPRESA. The header
    // row expected below shows that the names come from the format and that the query's columns
    // are matched by position.
    const QString consulta = QStringLiteral("SELECT NOMBRE, ID FROM SY_PRUEBA");
    t.Tarea_Exporta(QStringLiteral("T1"), QStringLiteral("PASO01"), 1, consulta, 2);
    t.Tarea_Exporta(QStringLiteral("T2"), QStringLiteral("PASO02"), 1, consulta, 3);
    // Divides by zero, but only when there is a row to compute. On the empty table this export
    // would succeed, so it depends on the row that the fourth step loads.
    t.Tarea_Exporta(QStringLiteral("T3"), QStringLiteral("PASO03"), 1, QStringLiteral("SELECT NOMBRE, 1 / (ID - ID) FROM SY_PRUEBA"), 4);
    // The maps use the header's names in another order than the file and with "id" in lower case
    // for its "ID". Neither the position nor the case may matter here.
    t.Tarea_Carga(QStringLiteral("T4"), QStringLiteral("PASO04"), 5, 1, QStringLiteral("SY_PRUEBA"),
                  {{QStringLiteral("id"), QStringLiteral("ID")}, {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NOMBRE")}});
    for (int k = 1; k <= 4; ++k) t.Paso(QStringLiteral("P%1").arg(k), QStringLiteral("PASO0%1").arg(k), QStringLiteral("T%1").arg(k));
    t.Precede(QStringLiteral("P3"), QStringLiteral("P4"), Precedencia::Exito);
    // The load by header names runs before the failing export, which waits for it.
    Escribe(Ruta(QStringLiteral("NOMBRES.Kvl")), QByteArray("\"CODIGO_EMPRESA\",\"ID\"\r\n\"E01\",5\r\n"));
    EXPECT_FALSE(t.Ejecuta());
    EXPECT_EQ(Estados(t), QStringLiteral("P1=%1 P2=%1 P3=%2 P4=%1").arg(Exito).arg(Fallo));
    EXPECT_EQ(Lee(Ruta(QStringLiteral("CON.Kvl"))), QByteArray("\"CODIGO_EMPRESA\",\"ID\"\r\n"));
    // Lee gives its marker text for a missing file, so an empty array proves that the file exists
    // and that the old contents are gone.
    EXPECT_EQ(Lee(Ruta(QStringLiteral("SIN.Kvl"))), QByteArray());
    // The old file is gone as well: a reader finds no file rather than one from an earlier run
    // that looks current.
    EXPECT_FALSE(QFile::exists(Ruta(QStringLiteral("FALLA.Kvl"))));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE FROM SY_PRUEBA WHERE ID = 5")), QStringLiteral("E01"));
    // Nothing but the files themselves: no temporary file stays in the folder.
    QStringList archivos = QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden);
    archivos.sort();
    EXPECT_EQ(archivos, (QStringList{QStringLiteral("CON.Kvl"), QStringLiteral("NOMBRES.Kvl"), QStringLiteral("SIN.Kvl")}));
}

// A query, the format to write it with and the expected outcome. The length of comillas sets the
// number of columns, so it must match what the query returns. A null error means that the step
// must succeed; only then are filas and archivo compared.
struct CasoExporta {
    const char* nombre;
    const char* consulta;
    const char* comillas;   // the file's mask; its columns are named C1, C2...
    QList<QVariant> valores;
    qint64 filas;
    QByteArray archivo;     // the file's bytes, when the step succeeds
    const char* error;      // the start of the step's error, when it fails (then no file stays)
};

TEST_F(MotorTrabajo, UnaExportacionEscribeCadaTipoComoDiceElFormato)
{
    const char* tipos =
        "SELECT * FROM (VALUES (1, 'Peña, \"x\"'::text, 'AB'::char(5), 12.50::numeric(12,2), true, '\\x00ff'::bytea, "
        "DATE '2024-02-29', TIMESTAMP '2024-02-29 07:05:09.123', TIMESTAMPTZ '2024-02-29 07:05:09.5', TIME '23:59:58.5', "
        "E'l\\u00ednea 1\\r\\nl\\u00ednea 2\\nfin'::varchar), "
        "(2, '', ''::char(5), -0.01, false, '\\x'::bytea, 'infinity'::date, 'infinity'::timestamp, NULL, NULL, NULL), "
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)) v ORDER BY 1 DESC";
    // Fractions of a second are cut, not rounded: 07:05:09.5 is written as 07:05:09. A date gets a
    // time, even "infinity", while a timestamp does not get a second one. In a quoted column a
    // NULL is written as "", the same as an empty text. In the case with bound values, $1 and $3
    // inside strings and comments are left alone, so two values are enough. Numbers such as 1e20
    // are written out in digits.
    const QList<CasoExporta> casos = {
        {"textos entre comillas, el resto sin ellas", tipos, "01100000001", {}, 3,
         QByteArray("3,\"\",\"\",,,,,,,,\"\"\r\n"
                    "2,\"\",\"     \",-0.01,0,,infinity 00:00:00,infinity,,,\"\"\r\n"
                    "1,\"Peña, \"\"x\"\"\",\"AB   \",12.50,1,00ff,2024-02-29 00:00:00,2024-02-29 07:05:09,"
                    "2024-02-29 07:05:09,23:59:58,\"línea 1\r\nlínea 2\nfin\"\r\n"),
         nullptr},
        {"todo entre comillas, también los nulos", tipos, "11111111111", {}, 3,
         QByteArray("\"3\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                    "\"2\",\"\",\"     \",\"-0.01\",\"0\",\"\",\"infinity 00:00:00\",\"infinity\",\"\",\"\",\"\"\r\n"
                    "\"1\",\"Peña, \"\"x\"\"\",\"AB   \",\"12.50\",\"1\",\"00ff\",\"2024-02-29 00:00:00\",\"2024-02-29 07:05:09\","
                    "\"2024-02-29 07:05:09\",\"23:59:58\",\"línea 1\r\nlínea 2\nfin\"\r\n"),
         nullptr},
        {"valores enlazados, y $n dentro de textos y comentarios",
         "SELECT $1 || '-$2-' || $2 AS T, 'a''$1' AS U, E'\\\\$1''' AS V, $$x$1$$ AS W, $2::int + 1 AS N /* $3 */ -- $3\n",
         "11110", {QStringLiteral("Él's"), 41}, 1, QByteArray("\"Él's-$2-41\",\"a'$1\",\"\\$1'\",\"x$1\",42\r\n"), nullptr},
        {"un texto sin comillas", "SELECT 'abc'::text, ''::text, NULL::text", "000", {}, 1, QByteArray("abc,,\r\n"), nullptr},
        {"un texto con coma no va sin comillas", "SELECT 'a,b'::text", "0", {}, 0, {},
         "Fila 1, columna 1: el valor \"a,b\" no puede ir sin comillas"},
        {"decimales de coma flotante sin exponente", "SELECT 1e20::float8, 1.5e-7::float8, 0.1::float4, NULL::float8", "0001", {}, 1,
         QByteArray("100000000000000000000,0.00000015,0.1,\"\"\r\n"), nullptr},
    };
    for (const CasoExporta& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = Ruta(QStringLiteral("TIPOS.Kvl"));
        // An old file at the destination makes both outcomes meaningful: a success must replace
        // its contents and a failure must remove it.
        Escribe(ruta, "viejo\r\n");
        QStringList columnas;
        // Makes one name for each character of the mask: "0001" gives C1 to C4. The names do not
        // appear in the file because the format has no header row.
        for (int k = 1; k <= int(qstrlen(c.comillas)); ++k) columnas << QStringLiteral("C%1").arg(k);
        Trabajo t(QStringLiteral("Tipos"));
        t.Conexion_BD(1, QStringLiteral("SRV"), Parametros());
        t.Conexion_Archivo(2, QStringLiteral("Tipos"), ruta, FormatoIntercambio{columnas, QString::fromLatin1(c.comillas), false});
        t.Tarea_Exporta(QStringLiteral("T1"), QStringLiteral("PASO01"), 1, QString::fromUtf8(c.consulta), 2, c.valores);
        t.Paso(QStringLiteral("P1"), QStringLiteral("PASO01"), QStringLiteral("T1"));
        const bool exito = t.Ejecuta();
        if (c.error) {
            EXPECT_FALSE(exito);
            // Only the start is compared, so the message may go on after the text given in the
            // case.
            EXPECT_TRUE(t.Resultados().at(0).error.startsWith(QString::fromUtf8(c.error))) << t.Resultados().at(0).error.toStdString();
            EXPECT_FALSE(QFile::exists(ruta));
        } else {
            ASSERT_TRUE(exito) << t.Errores().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Lee(ruta), c.archivo);
            EXPECT_EQ(t.Resultados().at(0).filas, c.filas);
        }
    }
}

}  // namespace
