// The exchange files: what the writer puts in a file byte for byte, what the reader takes from one,
// and the rows a reader refuses, naming their line.
#include "sync/ArchivoIntercambio.h"
#include "sync/Secretos.h"
#include "sync/tests/DerechosArchivo.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives a marker text instead of an empty array, so a file that was
// never created can't pass for the empty file that one writing case expects.
QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper, not
// the test that called it. WriteOnly truncates, so the same path can be rewritten for every case,
// and the QFile destructor flushes and closes the file before a reader opens it.
void Escribe_Bytes(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// The mask has one digit per column: 1 for a quoted column, 0 for a bare one. "101" therefore
// quotes the first and third columns and leaves the second bare. The last argument says whether
// the file starts with a row of names.
FormatoIntercambio Formato(const QStringList& columnas, const char* comillas, bool encabezado = false)
{
    return FormatoIntercambio{columnas, QString::fromLatin1(comillas), encabezado};
}

// Goes with the three-digit masks below; a mask of another length is refused when the writer
// opens.
const QStringList tres = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

struct CasoEscritura {
    const char* nombre;
    FormatoIntercambio formato;
    QList<QList<QVariant>> filas;
    QByteArray esperado;
};

TEST(EscritorIntercambio, EscribeCadaValorComoDiceElFormato)
{
    // Expected bytes include the CR LF that ends each row, while line breaks inside a quoted value
    // stay as given, CR LF or LF alone. Two nulls and an empty text under "101" give "",,"" so
    // null and empty look the same in a quoted column. The time loses its 120 ms, and a plain date
    // gains 00:00:00. The image needs its explicit length 3, because its first byte is zero and
    // would end a C string.
    const QList<CasoEscritura> casos = {
        {"textos entre comillas con comillas, comas, saltos y acentos", Formato(tres, "111"),
         {{QStringLiteral("Dijo \"sí\""), QStringLiteral("uno, dos"), QStringLiteral("línea 1\r\nlínea 2\nfin")}},
         QByteArray("\"Dijo \"\"s\xC3\xAD\"\"\",\"uno, dos\",\"l\xC3\xADnea 1\r\nl\xC3\xADnea 2\nfin\"\r\n")},
        {"un texto nulo viaja como \"\", un número nulo como campo vacío", Formato(tres, "101"),
         {{QVariant(), QVariant(), QStringLiteral("")}}, QByteArray("\"\",,\"\"\r\n")},
        {"números sin agrupar y con punto", Formato(tres, "000"),
         {{QVariant(1234567), QVariant(-2.5), QVariant(1e20)}}, QByteArray("1234567,-2.5,100000000000000000000\r\n")},
        {"fechas, verdad e imagen", Formato(QStringList{QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("V"), QStringLiteral("I")}, "0000"),
         {{QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9, 120)), QDate(2024, 1, 2), true, QByteArray("\x00\xff\x10", 3)}},
         QByteArray("2024-02-29 07:05:09,2024-01-02 00:00:00,1,00ff10\r\n")},
        {"fila de nombres entre comillas", Formato(tres, "010", true),
         {{1, QStringLiteral("x"), 2}}, QByteArray("\"A\",\"B\",\"C\"\r\n1,\"x\",2\r\n")},
        {"sin filas y con nombres: solo los nombres", Formato(tres, "111", true), {}, QByteArray("\"A\",\"B\",\"C\"\r\n")},
        {"sin filas ni nombres: el archivo vacío", Formato(tres, "111"), {}, QByteArray()},
    };
    QTemporaryDir carpeta;
    for (const CasoEscritura& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case writes to the same path, so from the second one on Cierra also has to replace
        // the file left by the case before.
        const QString ruta = carpeta.filePath(QStringLiteral("X_PRUEBA.Kvl"));
        EscritorIntercambio e;
        QString error;
        ASSERT_TRUE(e.Abre(ruta, c.formato, &error)) << error.toStdString();
        for (const auto& fila : c.filas) ASSERT_TRUE(e.Escribe(fila, &error)) << error.toStdString();
        ASSERT_TRUE(e.Cierra(&error)) << error.toStdString();
        // The row of names is not counted: the case with names and no rows expects 0 here although
        // the file holds a line.
        EXPECT_EQ(e.Filas(), c.filas.size());
        EXPECT_EQ(Lee(ruta), c.esperado);
    }
}

TEST(EscritorIntercambio, NoDejaArchivoHastaTerminarNiCuandoFalla)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("X_PRUEBA.Kvl"));
    QString error;
    {
        // The inner block makes the writer's destructor run before the checks that follow it; the
        // writer is dropped there with one good row accepted and Cierra never called.
        EscritorIntercambio e;
        ASSERT_TRUE(e.Abre(ruta, Formato(tres, "101"), &error));
        ASSERT_TRUE(e.Escribe({1, QStringLiteral("a"), 2}, &error));
        EXPECT_FALSE(QFile::exists(ruta)) << "a half-written file is never under its name";
        // A bare column cannot hold a comma, a quote or a line break: the row is refused.
        EXPECT_FALSE(e.Escribe({1, QStringLiteral("a,b"), 2}, &error));
        EXPECT_NE(error.indexOf(QStringLiteral("sin comillas")), -1) << error.toStdString();
        EXPECT_FALSE(e.Escribe({1, QStringLiteral("a")}, &error)) << "one value short";
        // Dropped without Cierra: nothing under the name and no temporary file left behind.
    }
    EXPECT_FALSE(QFile::exists(ruta));
    // QDir::Hidden is needed because entryList leaves out dot files by default, and a leftover
    // with such a name would go unnoticed.
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    EscritorIntercambio e;
    EXPECT_FALSE(e.Abre(ruta, Formato(tres, "10"), &error)) << "a mask digit short";
    // A missing folder makes Abre itself fail, so the caller learns of it before giving any row.
    EXPECT_FALSE(e.Abre(carpeta.filePath(QStringLiteral("no/existe/X.Kvl")), Formato(tres, "111"), &error));
}

// A written file has its rights whatever the umask, and whatever the rights of the file it replaces:
// its owner's alone, or also its group's reading where the other side's login reads it.
TEST(EscritorIntercambio, ElArchivoTieneSusDerechosConCualquierUmask)
{
    QTemporaryDir carpeta;
    // Must come before the first file is created: with a umask such as 022 that file would get
    // 0644 and the check for 0666 would fail.
    const Umask permisiva(0);
    const QString ruta = carpeta.filePath(QStringLiteral("X_PRUEBA.Kvl"));
    QFile previo(ruta);
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.close();
    ASSERT_EQ(Derechos(ruta), 0666) << "the umask takes nothing away";
    // The first pass replaces a file with 0666 and must end with 0600; the second replaces that
    // 0600 file and must end with 0640. A writer that kept the old file's rights would fail both.
    // The trace prints these octal values in decimal, 384 and 416.
    for (const auto& [permisos, derechos] : {std::pair{Permisos_Privados, 0600}, std::pair{Permisos_Compartidos, 0640}}) {
        SCOPED_TRACE(derechos);
        EscritorIntercambio e;
        QString error;
        ASSERT_TRUE(e.Abre(ruta, Formato(tres, "101"), &error, permisos)) << error.toStdString();
        // Its rights from its first moment, before any row is in it.
        const QStringList temporales = QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp-"));
        // Has to be an ASSERT, since first() on an empty list is invalid. On the second pass it
        // also shows that the first left no temporary file behind.
        ASSERT_EQ(temporales.size(), 1);
        EXPECT_EQ(Derechos(carpeta.filePath(temporales.first())), derechos);
        ASSERT_TRUE(e.Escribe({1, QStringLiteral("a"), 2}, &error));
        ASSERT_TRUE(e.Cierra(&error)) << error.toStdString();
        EXPECT_EQ(Derechos(ruta), derechos);
    }
}

struct CasoLectura {
    const char* nombre;
    FormatoIntercambio formato;
    QByteArray datos;
    QList<QStringList> valores;      // rows read before the end or the error
    // Parallel to valores, one flag per value. It is needed because a null QString compares equal
    // to an empty one: a quoted "" must give false and an empty bare field true, though both texts
    // compare the same.
    QList<QList<bool>> nulos;
    QString error;                   // part of the error text; empty: read to the end
};

TEST(LectorIntercambio, LeeLoQueElFormatoPermiteYNombraLaLineaRota)
{
    // With no columns and no mask, values may come quoted or bare, and the first row sets how many
    // columns the rest must have.
    const FormatoIntercambio libre = Formato({}, "");
    const QList<CasoLectura> casos = {
        {"comillas dobladas, comas y saltos dentro de un valor", Formato(tres, "110"),
         QByteArray("\"a \"\"b\"\"\",\"c,\r\nd\",1\r\n\"\",\"x\",\r\n"),
         {{QStringLiteral("a \"b\""), QStringLiteral("c,\r\nd"), QStringLiteral("1")}, {QString(), QStringLiteral("x"), QString()}},
         {{false, false, false}, {false, false, true}}, {}},
        {"la última fila sin CR LF", Formato(tres, "010"), QByteArray("1,\"x\",2\r\n3,\"y\",4"),
         {{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2")}, {QStringLiteral("3"), QStringLiteral("y"), QStringLiteral("4")}},
         {{false, false, false}, {false, false, false}}, {}},
        {"un archivo vacío no tiene filas", Formato(tres, "111"), QByteArray(), {}, {}, {}},
        {"acentos en UTF-8", libre, QByteArray("\"ca\xC3\xB1\xC3\xB3n\"\r\n"), {{QStringLiteral("cañón")}}, {{false}}, {}},
        {"comillas sin cerrar", Formato(tres, "111"),
         QByteArray("\"a\",\"b\",\"c\"\r\n\"a\",\"b\r\nsigue\",\"c\"\r\n\"a\",\"b,c\r\n1,2,3\r\n"),
         {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {QStringLiteral("a"), QStringLiteral("b\r\nsigue"), QStringLiteral("c")}},
         {{false, false, false}, {false, false, false}}, QStringLiteral("línea 4: comillas sin cerrar")},
        {"columnas de menos", Formato(tres, "000"), QByteArray("1,2,3\r\n1,2\r\n"),
         {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}, {{false, false, false}},
         QStringLiteral("línea 2: tiene 2 columnas y se esperaban 3")},
        {"columnas de más", Formato(tres, "000"), QByteArray("1,2,3,4\r\n"), {}, {}, QStringLiteral("línea 1: tiene 4 columnas")},
        {"texto tras las comillas", Formato(tres, "100"), QByteArray("\"a\"b,1,2\r\n"), {}, {},
         QStringLiteral("línea 1: después de las comillas")},
        {"comillas dentro de un valor sin comillas", libre, QByteArray("1,a\"b\r\n"), {}, {},
         QStringLiteral("línea 1: comillas dentro")},
        {"salto de línea sin CR", libre, QByteArray("1,2\r\n3,4\n"), {{QStringLiteral("1"), QStringLiteral("2")}}, {{false, false}},
         QStringLiteral("línea 2: salto de línea sin retorno")},
        {"CR sin salto de línea", libre, QByteArray("1,2\r3,4\r\n"), {}, {}, QStringLiteral("línea 1: retorno de carro sin salto")},
        {"valor sin comillas en columna con comillas", Formato(tres, "100"), QByteArray(",1,2\r\n"), {}, {},
         QStringLiteral("línea 1: el valor de la columna 1 va entre comillas")},
        {"valor con comillas en columna sin comillas", Formato(tres, "100"), QByteArray("\"a\",\"1\",2\r\n"), {}, {},
         QStringLiteral("línea 1: el valor de la columna 2 va sin comillas")},
        {"marca de orden de bytes", libre, QByteArray("\xEF\xBB\xBF\"a\"\r\n"), {}, {}, QStringLiteral("línea 1: el archivo empieza")},
        {"bytes que no son UTF-8", libre, QByteArray("\"ok\"\r\n\"ca\xF1on\"\r\n"), {{QStringLiteral("ok")}}, {{false}},
         QStringLiteral("línea 2: la columna 1 no es texto UTF-8")},
        {"sin formato, la primera fila fija las columnas", libre, QByteArray("1,2\r\n1\r\n"), {{QStringLiteral("1"), QStringLiteral("2")}},
         {{false, false}}, QStringLiteral("línea 2: tiene 1 columnas y se esperaban 2")},
    };
    QTemporaryDir carpeta;
    for (const CasoLectura& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = carpeta.filePath(QStringLiteral("X_PRUEBA.Kvl"));
        Escribe_Bytes(ruta, c.datos);
        LectorIntercambio l;
        QString error;
        QList<QStringList> leidos;
        QList<QList<bool>> nulos_leidos;
        // Either Abre or Siguiente may report the fault; the case accepts both. Siguiente returns
        // false at the end of the file and on an error alike, so only the error text tells them
        // apart.
        if (l.Abre(ruta, c.formato, &error)) {
            QStringList valores;
            QList<bool> nulos;
            while (l.Siguiente(&valores, &nulos, &error)) {
                leidos.append(valores);
                nulos_leidos.append(nulos);
            }
        }
        EXPECT_EQ(leidos, c.valores);
        EXPECT_EQ(nulos_leidos, c.nulos);
        EXPECT_EQ(l.Filas(), c.valores.size());
        if (c.error.isEmpty())
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        else
            EXPECT_NE(error.indexOf(c.error), -1) << error.toStdString();
        // One bad row makes the whole count -1, even where rows were read before it: "columnas de
        // menos" delivers one row and still counts -1. An empty file counts 0. This call comes
        // last because it is given the same error string the checks above look at.
        EXPECT_EQ(Cuenta_Filas(ruta, c.formato, &error), c.error.isEmpty() ? c.valores.size() : -1);
    }
}

TEST(LectorIntercambio, LeeLaFilaDeNombres)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("X_PRUEBA.Kvl"));
    Escribe_Bytes(ruta, QByteArray("\"A\",\"B\",\"C\"\r\n1,\"x\",\r\n"));
    LectorIntercambio l;
    QString error;
    // No names are passed, so they come from the file. The mask governs only the data rows: the
    // first column is bare under "010", yet its name is quoted.
    ASSERT_TRUE(l.Abre(ruta, Formato({}, "010", true), &error)) << error.toStdString();
    EXPECT_EQ(l.Encabezado(), tres);
    QStringList valores;
    QList<bool> nulos;
    ASSERT_TRUE(l.Siguiente(&valores, &nulos, &error)) << error.toStdString();
    EXPECT_EQ(valores, (QStringList{QStringLiteral("1"), QStringLiteral("x"), QString()}));
    EXPECT_EQ(nulos, (QList<bool>{false, false, true}));
    // False with an empty error is the normal end of the file.
    EXPECT_FALSE(l.Siguiente(&valores, &nulos, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Cuenta_Filas(ruta, Formato(tres, "010", true), &error), 1);

    // The names are quoted; a file whose first row is bare data has no header row.
    Escribe_Bytes(ruta, QByteArray("1,\"x\",2\r\n"));
    // The row 1,"x",2 fits "010" as data, but as a row of names its first value lacks quotes, so
    // Abre already refuses it.
    EXPECT_FALSE(l.Abre(ruta, Formato(tres, "010", true), &error));
    EXPECT_NE(error.indexOf(QStringLiteral("línea 1")), -1) << error.toStdString();
    // A file that isn't there gives -1 rather than 0, which keeps it apart from a file without
    // rows.
    EXPECT_EQ(Cuenta_Filas(carpeta.filePath(QStringLiteral("NO_ESTA.Kvl")), Formato(tres, "010"), &error), -1);
}

}  // namespace
