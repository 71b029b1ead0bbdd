/*
 * Checks that Guarda_Imagen stores a file's bytes in a table row, and that Carga_Imagen writes
 * them back to a file and shows them in a label. The fixture builds the tables once per suite,
 * empties them before each test and gives the test its own folder for source files. Tests save
 * through the code's own connection, then read the result through bd, a second connection that
 * sees committed data alone. That split lets the transaction tests tell a pending save from a
 * committed one. Parameterized suites cover sizes and extensions, failures that must keep the old
 * picture, and malformed key lists.
 */
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Imagenes.h"
#include "frame/ui/Sistema.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

// Expected dialog text when the key list lacks its commas. It is compared whole, so it has to
// match the message shown to the user character for character.
const QString Sin_Comas =
    QStringLiteral("Se detecto que en la lista de campos no venia comas para separarlos - PROGRAMACION");

// Filter that picks the row to replace or load. It ends without a blank, so a caller adding a
// second key column starts its part with " And ".
QString Condicion(const QString& empresa) { return QStringLiteral("CODIGO_EMPRESA = ") + Convierte_Texto_SQL(empresa); }

// Bytes of every value, zeros included, in an order that repeats only after 251 bytes.
QByteArray Bytes_Prueba(qsizetype tamano, int semilla)
{
    // With semilla 3 the bytes run 3, 10, 17 and so on, and the first zero comes at index 143,
    // since 143 * 7 + 3 = 1004 = 4 * 251. Code that stopped at a zero byte would cut the data
    // there. Two different seeds below 251 differ at every index, so an old and a new picture
    // can't be confused.
    QByteArray bytes(tamano, '\0');
    for (qsizetype i = 0; i < tamano; ++i) bytes[i] = static_cast<char>((i * 7 + semilla) % 251);
    return bytes;
}

// A real picture of 40 x 30 pixels, padded with zeros behind its end to the given size.
QByteArray Imagen_Png(qsizetype tamano)
{
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    // A PNG reader stops at the end marker, so the zeros change the size of the file but not the
    // picture. If the PNG is already longer than tamano, the count is negative, nothing is added
    // and the result keeps its own length.
    bytes.append(QByteArray(tamano - bytes.size(), '\0'));
    return bytes;
}

// A file that can't be opened and an empty file both give an empty array.
QByteArray Lee_Archivo(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

class Imagenes : public PruebaBD {
protected:
    // Runs again for each suite derived from this class. The CREATE statements have no IF NOT
    // EXISTS, so every run needs a database without these tables.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Column order matters, because the key lists name columns by position: 1 is
        // CODIGO_EMPRESA in both picture tables and 2 is CODIGO_PRODUCTO in T_IMAGEN_PRODUCTO. The
        // trigger gives the tests a failure raised by the database itself: a file whose type comes
        // out as BAD is refused on insert into T_IMAGEN.
        bd->Ejecuta(QStringLiteral(R"sql(
            CREATE TABLE T_IMAGEN (CODIGO_EMPRESA char(5) NOT NULL, TIPO_ARCHIVO varchar(4), IMAGEN bytea);
            CREATE TABLE T_IMAGEN_PRODUCTO (CODIGO_EMPRESA char(5) NOT NULL, CODIGO_PRODUCTO varchar(20) NOT NULL,
                TIPO_ARCHIVO varchar(4), IMAGEN bytea, ALTA timestamp DEFAULT now());
            CREATE TABLE T_OTRA (CODIGO text);
            CREATE FUNCTION rechaza_imagen() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
                IF NEW.TIPO_ARCHIVO = 'BAD' THEN RAISE EXCEPTION 'Imagen rechazada'; END IF;
                RETURN NEW;
            END $$;
            CREATE TRIGGER T_IMAGEN_RECHAZA BEFORE INSERT ON T_IMAGEN FOR EACH ROW EXECUTE FUNCTION rechaza_imagen();
            GRANT ALL ON T_IMAGEN, T_IMAGEN_PRODUCTO, T_OTRA TO kvl_usuario;
        )sql"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The tables outlive a single test, so rows left by the previous one would spoil the
        // counts and the queries without a WHERE.
        bd->Ejecuta(QStringLiteral("DELETE FROM T_IMAGEN; DELETE FROM T_IMAGEN_PRODUCTO; DELETE FROM T_OTRA;"));
        ASSERT_TRUE(carpeta.isValid());
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test at once, perhaps inside a transaction. Left open, it would
        // carry into the next test, and its locks on deleted rows would hold up the DELETE in
        // SetUp.
        Deshace_Transaccion();
        PruebaKVL::TearDown();
    }

    QString Archivo(const QString& nombre, const QByteArray& bytes)
    {
        const QString ruta = carpeta.filePath(nombre);
        QFile archivo(ruta);
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns a QString.
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        // The file is closed, and so flushed, when archivo goes out of scope, before the caller
        // hands the path on. Reusing a name overwrites the earlier file.
        return ruta;
    }
    // The stored bytes of a company's picture, as hexadecimal text.
    static QString Hex_Guardado(const QString& empresa)
    {
        // encode gives lowercase hexadecimal, as QByteArray::toHex does, so the two texts compare
        // directly. Inside an open transaction this still returns the last committed picture.
        return bd->Valor(QStringLiteral("SELECT encode(IMAGEN, 'hex') FROM T_IMAGEN WHERE CODIGO_EMPRESA = '%1'").arg(empresa));
    }
    static QString Filas(const QString& empresa)
    {
        return bd->Valor(QStringLiteral("SELECT count(*) FROM T_IMAGEN WHERE CODIGO_EMPRESA = '%1'").arg(empresa));
    }
    bool Guarda(const QString& empresa, const QString& ruta)
    {
        // The condition finds the old row; the list and the map supply the key of the new one.
        // Each column number in the list is followed by a comma, the last included, and has its
        // value in the map under the same number.
        return Guarda_Imagen(QStringLiteral("T_IMAGEN"), Condicion(empresa), ruta, QStringLiteral("1,"),
                             {{1, empresa}});
    }

    // GoogleTest makes a new fixture object for each test, so every test has its own folder,
    // removed with its contents when the object is destroyed.
    QTemporaryDir carpeta;
};

struct CasoArchivo {
    qsizetype tamano;
    const char* nombre;
    // Expected TIPO_ARCHIVO: the last three characters of the name in capitals, so "Plano.Tif"
    // gives TIF and "foto.jpeg" gives PEG.
    const char* tipo;
};

class ImagenesIdaYVuelta : public Imagenes, public ::testing::WithParamInterface<CasoArchivo> {};

TEST_P(ImagenesIdaYVuelta, SeGuardaYSeLeeByteAByte)
{
    const CasoArchivo caso = GetParam();
    const QByteArray bytes = Bytes_Prueba(caso.tamano, 3);
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QString::fromUtf8(caso.nombre), bytes)));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // A save made outside a transaction must not leave one open.
    EXPECT_FALSE(En_Transaccion());
    EXPECT_EQ(Filas(QStringLiteral("E01")), QStringLiteral("1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT TIPO_ARCHIVO FROM T_IMAGEN")), QString::fromUtf8(caso.tipo));
    // octet_length is 0 for an empty value but NULL for a missing one, so the zero-byte case
    // expects an empty picture and not a NULL column.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT octet_length(IMAGEN) FROM T_IMAGEN")), QString::number(caso.tamano));
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(bytes.toHex()));

    // Any mode but "D" only writes the file.
    QLabel control;
    const QString ruta = Carga_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")), &control,
                                      QStringLiteral("X"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_TRUE(ruta.endsWith(QLatin1Char('.') + QString::fromUtf8(caso.tipo)));
    EXPECT_TRUE(ruta.startsWith(Lee_Dir_Windows()));
    EXPECT_EQ(Lee_Archivo(ruta), bytes);
    // The mask keeps the read bits of group and others, and both must be off: the written picture
    // is readable by its owner alone.
    EXPECT_EQ(QFileInfo(ruta).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // An invalid property means Tag was never set, which is stricter than finding it empty.
    EXPECT_FALSE(control.property("Tag").isValid());
    EXPECT_TRUE(control.pixmap().isNull());
}

// Sizes at 204800, one byte above it and one byte above twice that, plus the smallest two, 1 and
// 0. The extensions mix case and length to exercise the derived type.
INSTANTIATE_TEST_SUITE_P(Frame, ImagenesIdaYVuelta, ::testing::Values(
    CasoArchivo{204800, "logo.jpg", "JPG"}, CasoArchivo{204801, "logo.bmp", "BMP"},
    CasoArchivo{409601, "Plano.Tif", "TIF"}, CasoArchivo{1, "foto.jpeg", "PEG"}, CasoArchivo{0, "vacia.wmf", "WMF"}));

TEST_F(Imagenes, ModoDMuestraLaImagenYElTagNombraSuArchivo)
{
    // Padding makes the file 204801 bytes long while the picture stays 40 x 30, so size in bytes
    // and size in pixels are checked apart.
    const QByteArray bytes = Imagen_Png(204801);
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("logo.png"), bytes)));
    QLabel control;
    const QString ruta = Carga_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")), &control,
                                      QStringLiteral("D"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(control.property("Tag").toString(), ruta);
    EXPECT_EQ(control.pixmap().size(), QSize(40, 30));
    EXPECT_EQ(control.size(), QSize(40, 30));
    EXPECT_EQ(Lee_Archivo(ruta), bytes);
    EXPECT_EQ(Formatea_Campo(1), QStringLiteral("PNG"));  // the row stays in the shared result set

    // A second load of the same type gets a file of its own; the earlier one goes.
    const QString segunda = Carga_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")), &control,
                                         QStringLiteral("D"));
    // The path must change even though key, type and control are the same, and the file named by
    // the old Tag is deleted.
    EXPECT_NE(segunda, ruta);
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_TRUE(QFile::exists(segunda));
    EXPECT_EQ(control.property("Tag").toString(), segunda);
}

TEST_F(Imagenes, ElArchivoDeLaImagenSeVaConSuControl)
{
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("logo.png"), Imagen_Png(1000))));
    auto control = std::make_unique<QLabel>();
    const QString ruta = Carga_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")), control.get(),
                                      QStringLiteral("D"));
    ASSERT_TRUE(QFile::exists(ruta));
    // Destroying the label is what removes the file; no event loop runs between this line and the
    // check.
    control.reset();
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(Imagenes, SinImagenGuardadaElControlQuedaVacioYSinTamano)
{
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("logo.png"), Imagen_Png(1000))));
    QLabel control;
    const QString ruta = Carga_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")), &control,
                                      QStringLiteral("D"));
    ASSERT_EQ(control.size(), QSize(40, 30));

    // E99 has no row. Loading it must undo the earlier load completely: picture, size, Tag and
    // file. A missing picture is a normal result, so no dialog appears.
    EXPECT_TRUE(Carga_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E99")), &control,
                             QStringLiteral("D")).isEmpty());
    EXPECT_TRUE(control.pixmap().isNull());
    EXPECT_EQ(control.size(), QSize(0, 0));
    EXPECT_TRUE(control.property("Tag").toString().isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Imagenes, GuardarDosVecesDejaUnaFilaConLaUltima)
{
    const QByteArray primera = Bytes_Prueba(5000, 1);
    const QByteArray segunda = Bytes_Prueba(3000, 2);
    // E02 is stored first, so that a replace which ignored the condition would show up as a lost
    // or changed E02.
    ASSERT_TRUE(Guarda(QStringLiteral("E02"), Archivo(QStringLiteral("otra.jpg"), primera)));
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("uno.jpg"), primera)));
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("dos.bmp"), segunda)));
    EXPECT_EQ(Filas(QStringLiteral("E01")), QStringLiteral("1"));
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(segunda.toHex()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT TIPO_ARCHIVO FROM T_IMAGEN WHERE CODIGO_EMPRESA = 'E01'")),
              QStringLiteral("BMP"));
    // Another key's picture is not touched.
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E02")), QString::fromLatin1(primera.toHex()));
}

TEST_F(Imagenes, DosColumnasLlaveConValoresYControles)
{
    // The second key value is passed as a control, and its text becomes the column value; the
    // first is passed as a plain value.
    QLineEdit CODIGO_PRODUCTO;
    CODIGO_PRODUCTO.setText(QStringLiteral("P-100"));
    const QString condicion = Condicion(QStringLiteral("E01")) + QStringLiteral(" And CODIGO_PRODUCTO = ")
        + Convierte_Texto_SQL(CODIGO_PRODUCTO.text());
    const QByteArray bytes = Bytes_Prueba(1234, 5);
    // The second pass must replace the row found by both key columns, which is why the count below
    // is 1 and not 2.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(Guarda_Imagen(QStringLiteral("T_IMAGEN_PRODUCTO"), condicion, Archivo(QStringLiteral("p.gif"), bytes),
                                  QStringLiteral("1,2,"), {{1, QVariant(QStringLiteral("E01"))}, {2, &CODIGO_PRODUCTO}}));
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_IMAGEN_PRODUCTO")), QStringLiteral("1"));
    // ALTA is in neither the list nor the map, so it has to come from the column default; a NULL
    // there would end the text in false. The char(5) padding of E01 is dropped when it is joined
    // as text.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_EMPRESA || '|' || CODIGO_PRODUCTO || '|' || TIPO_ARCHIVO"
                                       " || '|' || (ALTA IS NOT NULL) FROM T_IMAGEN_PRODUCTO")),
              QStringLiteral("E01|P-100|GIF|true"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT encode(IMAGEN, 'hex') FROM T_IMAGEN_PRODUCTO")),
              QString::fromLatin1(bytes.toHex()));
}

TEST_F(Imagenes, GuardarNoCambiaElConjuntoDeResultadosDelLlamador)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO T_OTRA VALUES ('uno'), ('dos')"));
    ASSERT_TRUE(Abre_Consulta(QStringLiteral("SELECT CODIGO FROM T_OTRA ORDER BY CODIGO")));
    // Sorted, the rows are "dos" and "uno", so this step moves to "uno". The save must keep both
    // the open result set and this position.
    Resultado_BD().MoveNext();
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("a.jpg"), Bytes_Prueba(10, 1))));
    EXPECT_EQ(Formatea_Campo(1), QStringLiteral("uno"));
}

// A failure of any kind leaves the old picture and says so.
struct CasoFalla {
    const char* descripcion;
    // Selects the branch of the switch in the test; values other than 0 and 1 take the refused-row
    // branch.
    int tipo;  // 0 missing file, 1 a folder, 2 a row the table refuses
};

class ImagenesFallas : public Imagenes, public ::testing::WithParamInterface<CasoFalla> {};

TEST_P(ImagenesFallas, FallaConservaLaImagenAnterior)
{
    const QByteArray anterior = Bytes_Prueba(2048, 9);
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("buena.jpg"), anterior)));
    QString ruta;
    QString mensaje;
    switch (GetParam().tipo) {
    case 0:
        ruta = carpeta.filePath(QStringLiteral("no-existe.jpg"));
        mensaje = QStringLiteral("No se pudo leer el archivo de la imagen: ") + ruta;
        break;
    case 1:
        ruta = carpeta.filePath(QStringLiteral("carpeta.jpg"));
        // The path exists and ends in .jpg, but a folder can't be opened as a file, so it must
        // give the same message as a missing one.
        ASSERT_TRUE(QDir().mkpath(ruta));
        mensaje = QStringLiteral("No se pudo leer el archivo de la imagen: ") + ruta;
        break;
    default:
        // This file is readable; its type becomes BAD and the trigger raises the error. The dialog
        // must show the trigger's text unchanged.
        ruta = Archivo(QStringLiteral("rechazada.bad"), Bytes_Prueba(100, 4));
        mensaje = QStringLiteral("Imagen rechazada");
        break;
    }
    EXPECT_FALSE(Guarda(QStringLiteral("E01"), ruta));
    // Exactly one dialog is expected, so a failure reported twice would also fail here.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{mensaje});
    EXPECT_FALSE(En_Transaccion());
    EXPECT_EQ(Filas(QStringLiteral("E01")), QStringLiteral("1"));
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(anterior.toHex()));
    // The connection is usable afterwards.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_OTRA VALUES ('sigue')")));
}

// The descriptions become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Frame, ImagenesFallas, ::testing::Values(
    CasoFalla{"ArchivoInexistente", 0}, CasoFalla{"UnaCarpeta", 1}, CasoFalla{"TablaRechaza", 2}),
    [](const ::testing::TestParamInfo<CasoFalla>& caso) { return std::string(caso.param.descripcion); });

TEST_F(Imagenes, DentroDeLaTransaccionDelLlamadorSuDeshacerLaQuita)
{
    const QByteArray anterior = Bytes_Prueba(700, 1);
    const QByteArray nueva = Bytes_Prueba(900, 2);
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("a.jpg"), anterior)));
    Inicia_Transaccion();
    ASSERT_TRUE(En_Transaccion());
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("b.jpg"), nueva)));
    EXPECT_TRUE(En_Transaccion());
    // Obtiene_Valor reads inside the caller's transaction and so sees the new picture, while bd
    // still gets the old one below.
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT encode(IMAGEN, 'hex') FROM T_IMAGEN")),
              QString::fromLatin1(nueva.toHex()));
    // Nothing is committed until the caller commits.
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(anterior.toHex()));
    Deshace_Transaccion();
    EXPECT_FALSE(En_Transaccion());
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(anterior.toHex()));
    EXPECT_EQ(Filas(QStringLiteral("E01")), QStringLiteral("1"));
}

TEST_F(Imagenes, DentroDeLaTransaccionUnaFallaNoEchaAPerderLaDelLlamador)
{
    const QByteArray anterior = Bytes_Prueba(700, 1);
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("a.jpg"), anterior)));
    Inicia_Transaccion();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_OTRA VALUES ('antes')")));
    // After an error PostgreSQL refuses further statements until a rollback, either of the whole
    // transaction or to a savepoint. The failed save therefore has to undo its own part alone.
    EXPECT_FALSE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("x.bad"), Bytes_Prueba(10, 1))));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Imagen rechazada")});
    EXPECT_TRUE(En_Transaccion());
    // Works only if the transaction is still usable. The final list then shows that the row
    // inserted before the failure survived as well.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_OTRA VALUES ('despues')")));
    ASSERT_TRUE(Confirma_Transaccion());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO, ',' ORDER BY CODIGO) FROM T_OTRA")),
              QStringLiteral("antes,despues"));
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(anterior.toHex()));
}

TEST_F(Imagenes, DentroDeLaTransaccionSeConfirmaConElLlamador)
{
    const QByteArray nueva = Bytes_Prueba(204801, 6);
    Inicia_Transaccion();
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("b.jpg"), nueva)));
    // The commit belongs to the caller, and it must make the picture visible to bd.
    ASSERT_TRUE(Confirma_Transaccion());
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(nueva.toHex()));
}

struct CasoLista {
    const char* lista;
    // Chooses which of the two messages the test expects.
    bool sin_comas;  // else the list does not match the table
};

class ImagenesListaLlaves : public Imagenes, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ImagenesListaLlaves, ListaMalFormadaNoCambiaNada)
{
    const QByteArray anterior = Bytes_Prueba(300, 1);
    ASSERT_TRUE(Guarda(QStringLiteral("E01"), Archivo(QStringLiteral("a.jpg"), anterior)));
    // The file and the condition are valid, so the list is the sole cause of the refusal, and it
    // must come before the stored row is touched.
    EXPECT_FALSE(Guarda_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")),
                               Archivo(QStringLiteral("b.jpg"), Bytes_Prueba(10, 2)),
                               QString::fromUtf8(GetParam().lista), {{1, QStringLiteral("E01")}}));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{GetParam().sin_comas
                              ? Sin_Comas
                              : QStringLiteral("La lista de campos no corresponde con la tabla T_IMAGEN - PROGRAMACION")});
    EXPECT_EQ(Hex_Guardado(QStringLiteral("E01")), QString::fromLatin1(anterior.toHex()));
    EXPECT_FALSE(En_Transaccion());
}

// The first three lack the closing comma. The others have it but don't fit: "x," is no number,
// "0," lies below the first column, "1,2," names a column with no value in the map, and "4," goes
// past the three columns of T_IMAGEN.
INSTANTIATE_TEST_SUITE_P(Frame, ImagenesListaLlaves, ::testing::Values(
    CasoLista{"", true}, CasoLista{"1", true}, CasoLista{"1 2", true},
    CasoLista{"x,", false}, CasoLista{"0,", false}, CasoLista{"1,2,", false}, CasoLista{"4,", false}));

TEST_F(Imagenes, ColumnaLlaveFueraDeLaTablaNoCambiaNada)
{
    // Unlike "4," above, column 9 does have a value in the map, so the refusal must come from the
    // table's own columns. No row existed before, and none may be added.
    EXPECT_FALSE(Guarda_Imagen(QStringLiteral("T_IMAGEN"), Condicion(QStringLiteral("E01")),
                               Archivo(QStringLiteral("b.jpg"), Bytes_Prueba(10, 2)), QStringLiteral("9,"),
                               {{9, QStringLiteral("E01")}}));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La lista de campos no corresponde con la tabla T_IMAGEN - PROGRAMACION")});
    EXPECT_EQ(Filas(QStringLiteral("E01")), QStringLiteral("0"));
}

}  // namespace
