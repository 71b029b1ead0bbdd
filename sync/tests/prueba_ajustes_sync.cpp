// KVL_SYNC's settings per mode, its encrypted passwords and its run log.
#include "sync/Ajustes.h"
#include "sync/Bitacora.h"
#include "sync/Secretos.h"
#include "sync/tests/DerechosArchivo.h"
#include "tests/support/Principal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QFileInfo>
#include <QTemporaryDir>

#include <thread>
#include <vector>

namespace {

// Reads in binary mode, so the CR LF that the log tests split on come through untouched. A file
// that cannot be opened gives the same empty array as an empty file, so a check that some text is
// absent would also pass on a missing file; pair it with one that finds something.
QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Removes the settings file but not the key file, so a test that needs the key to be created anew
// has to remove it itself. A file that is already missing is no problem: the result of the removal
// is ignored.
void Limpia_Ajustes() { QFile::remove(Archivo_Ajustes()); }

// Cleans on both sides of a test: before it, so that settings left by an interrupted run do not
// count, and after it, so that nothing passes to the next one. The cleaning runs between the base
// class's set-up and tear-down.
class AjustesSync : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        Limpia_Ajustes();
    }
    void TearDown() override
    {
        Limpia_Ajustes();
        PruebaKVL::TearDown();
    }
};

TEST_F(AjustesSync, UnModoNuncaGrabadoTomaLosValoresDeOmision)
{
    const AjustesModo a = Lee_Ajustes(1);
    EXPECT_EQ(a.SRV_NAME, QStringLiteral("(local)"));
    EXPECT_EQ(a.USR_NAME, QStringLiteral("sa"));
    EXPECT_TRUE(a.PWD.isEmpty());
    EXPECT_EQ(a.DB_NAME, QStringLiteral("KVL"));
    EXPECT_EQ(a.DSN, QStringLiteral("KVL"));
    EXPECT_TRUE(a.DIAL_UP);
    EXPECT_FALSE(a.ACT_DIR);
    EXPECT_FALSE(a.Copia_FTP);
    EXPECT_FALSE(a.FTP_PASIVO);
    EXPECT_FALSE(a.FTP_TLS);
    EXPECT_TRUE(a.FTP_CA.isEmpty());
    // Checks the end of the path alone, which leaves the folder before it free to vary.
    EXPECT_TRUE(a.PATH_REF.endsWith(QStringLiteral("/KVLSync/")));
    EXPECT_TRUE(Lee_Bitacora_Activa());
    EXPECT_FALSE(QFile::exists(Archivo_Ajustes())) << "reading writes nothing";
}

TEST_F(AjustesSync, CadaModoGuardaLosSuyosYLasClavesNoQuedanEnClaro)
{
    // Starts from the default values and gives the fields compared below values of their own; the
    // booleans are the reverse of their defaults. A field that the save or the read forgot would
    // come back with its default and fail.
    AjustesModo tienda = Ajustes_Omision();
    tienda.SRV_NAME = QStringLiteral("tienda7:5433");
    tienda.USR_NAME = QStringLiteral("cajero");
    tienda.PWD = QStringLiteral("Secreto de base 1");
    tienda.DB_NAME = QStringLiteral("KVL_T7");
    tienda.PATH_COPY = QStringLiteral("/mnt/central/");
    tienda.PATH_REF = QStringLiteral("/var/kvl/");
    tienda.DIAL_UP = false;
    tienda.ACT_DIR = true;
    tienda.Copia_FTP = true;
    tienda.DOMINIO = QStringLiteral("ftp.ejemplo.com");
    tienda.USR_FTP = QStringLiteral("t7");
    tienda.PWD_FTP = QStringLiteral("Secreto FTP 2");
    // The trailing comma has to survive the round trip, since an INI store can take commas as list
    // separators.
    tienda.SUBDIR_FTP = QStringLiteral("kvl,t7,");
    tienda.FTP_PASIVO = true;
    tienda.FTP_TLS = true;
    tienda.FTP_CA = QStringLiteral("/etc/kvl/autoridad de la empresa.pem");
    QString error;
    ASSERT_TRUE(Graba_Ajustes(3, tienda, &error)) << error.toStdString();
    // The log switch belongs to no mode: it goes to the section [GEN], while the settings above go
    // to [Par3].
    Graba_Bitacora_Activa(false);

    const AjustesModo leido = Lee_Ajustes(3);
    EXPECT_EQ(leido.SRV_NAME, tienda.SRV_NAME);
    EXPECT_EQ(leido.USR_NAME, tienda.USR_NAME);
    EXPECT_EQ(leido.PWD, tienda.PWD);
    EXPECT_EQ(leido.DB_NAME, tienda.DB_NAME);
    EXPECT_EQ(leido.PATH_COPY, tienda.PATH_COPY);
    EXPECT_EQ(leido.PATH_REF, tienda.PATH_REF);
    EXPECT_FALSE(leido.DIAL_UP);
    EXPECT_TRUE(leido.ACT_DIR);
    EXPECT_TRUE(leido.Copia_FTP);
    EXPECT_EQ(leido.DOMINIO, tienda.DOMINIO);
    EXPECT_EQ(leido.USR_FTP, tienda.USR_FTP);
    EXPECT_EQ(leido.PWD_FTP, tienda.PWD_FTP);
    EXPECT_EQ(leido.SUBDIR_FTP, tienda.SUBDIR_FTP);
    EXPECT_TRUE(leido.FTP_PASIVO);
    EXPECT_TRUE(leido.FTP_TLS);
    EXPECT_EQ(leido.FTP_CA, tienda.FTP_CA);
    EXPECT_FALSE(Lee_Bitacora_Activa());
    // The other modes keep their own values.
    EXPECT_EQ(Lee_Ajustes(2).SRV_NAME, QStringLiteral("(local)"));

    const QByteArray archivo = Contenido(Archivo_Ajustes());
    EXPECT_TRUE(archivo.contains("[Par3]"));
    EXPECT_TRUE(archivo.contains("[GEN]"));
    EXPECT_TRUE(archivo.contains("BITACORA=0"));
    EXPECT_TRUE(archivo.contains("DIAL_UP=0"));
    // Both passwords contain the word "Secreto", so one search covers the two. The sections found
    // above show that the file was really read.
    EXPECT_FALSE(archivo.contains("Secreto")) << archivo.toStdString();
    // Only the owner reads the key.
    EXPECT_EQ(QFile::permissions(Archivo_Clave_Secretos()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(AjustesSync, UnaClaveEscritaAManoSeLeeYLaSiguienteGrabacionLaCifra)
{
    {
        // The inner block matters: the destructor of QSettings writes the pending values to disk,
        // so they are in the file before Lee_Ajustes reads it.
        QSettings s(Archivo_Ajustes(), QSettings::IniFormat);
        s.setValue(QStringLiteral("Par2/PWD"), QStringLiteral("A mano"));
        s.setValue(QStringLiteral("Par2/DIAL_UP"), QStringLiteral("True"));
        s.setValue(QStringLiteral("Par2/Copia_FTP"), QStringLiteral("1"));
    }
    AjustesModo a = Lee_Ajustes(2);
    EXPECT_EQ(a.PWD, QStringLiteral("A mano"));
    EXPECT_FALSE(a.DIAL_UP) << "only \"1\" ticks the dial-up";
    EXPECT_TRUE(a.Copia_FTP);
    QString error;
    ASSERT_TRUE(Graba_Ajustes(2, a, &error));
    EXPECT_FALSE(Contenido(Archivo_Ajustes()).contains("A mano"));
    // Shows that the save kept the password in another form, since its absence from the file would
    // also hold if it had been dropped.
    EXPECT_EQ(Lee_Ajustes(2).PWD, QStringLiteral("A mano"));
}

// Lines typed into the settings file by hand read back as they were typed, also with a bare
// comma, which the store alone would read as a list.
struct CasoEscrito {
    const char* linea;   // in section "Par3" unless it names "GEN"
    // A function instead of a value, because the cases are built before the test body writes the
    // file; the read has to wait until then.
    QString (*lee)();
    const char* valor;
};

class TextoEscritoAMano : public AjustesSync, public ::testing::WithParamInterface<CasoEscrito> {};

TEST_P(TextoEscritoAMano, SeLeeComoSeEscribio)
{
    const CasoEscrito c = GetParam();
    // Opening a QFile for writing does not create its folders, and the settings folder may not
    // exist yet.
    QDir().mkpath(QFileInfo(Archivo_Ajustes()).absolutePath());
    QFile f(Archivo_Ajustes());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Another section holds the same key first: only the right section's line counts.
    f.write("[Par1]\nSUBDIR_FTP=otro,\nPWD_FTP=otra,\n[Par3]\nDOMINIO=ftp.central\n");
    // A case for the general section loses its first four characters, "GEN/", and goes under a
    // [GEN] header: "GEN/DIAL_UP_MARCA=x" is written as "DIAL_UP_MARCA=x". Other lines need no
    // header, as [Par3] is still the open section.
    if (QByteArray(c.linea).startsWith("GEN/"))
        f.write("[GEN]\n" + QByteArray(c.linea).mid(4) + "\n");
    else
        f.write(QByteArray(c.linea) + "\n");
    // Closing flushes the buffered text; without it the read below could find an incomplete file.
    f.close();
    EXPECT_EQ(c.lee(), QString::fromUtf8(c.valor)) << c.linea;
    // The neighbouring line of the same section must still read well beside the one with commas.
    EXPECT_EQ(Lee_Ajustes(3).DOMINIO, QStringLiteral("ftp.central"));
}

// These three readers ask for mode 3, the one whose section the test writes; they must change
// together with it.
QString Subdir() { return Lee_Ajustes(3).SUBDIR_FTP; }
QString Clave_FTP() { return Lee_Ajustes(3).PWD_FTP; }
QString Trabajo() { return Lee_Ajustes(3).PATH_REF; }

// Spaces around the equals sign and enclosing quotes are dropped, but a space after an inner comma
// stays: "kvl, diario," comes back whole. A value without commas is there to show that plain text
// is not altered.
INSTANTIATE_TEST_SUITE_P(
    Sync, TextoEscritoAMano,
    ::testing::Values(CasoEscrito{"SUBDIR_FTP=fd,", Subdir, "fd,"}, CasoEscrito{"SUBDIR_FTP = kvl,diario,", Subdir, "kvl,diario,"},
                      CasoEscrito{"SUBDIR_FTP=kvl, diario,", Subdir, "kvl, diario,"},
                      CasoEscrito{"SUBDIR_FTP=\"fd,\"", Subdir, "fd,"}, CasoEscrito{"SUBDIR_FTP=fd", Subdir, "fd"},
                      CasoEscrito{"PWD_FTP=a,b", Clave_FTP, "a,b"}, CasoEscrito{"PATH_REF=/srv/kvl,1/", Trabajo, "/srv/kvl,1/"},
                      CasoEscrito{"GEN/DIAL_UP_MARCA=/usr/bin/pon isp,1", Lee_Texto_Orden_Marcado, "/usr/bin/pon isp,1"}));

// The key and the settings belong to their owner alone (0600) from their first save, whatever the
// umask, and stay so when saved again; a wider settings file is narrowed by the next save, a key
// file others may read is refused rather than used.
TEST_F(AjustesSync, LaClaveYLosAjustesSonSoloDelDuenoConCualquierUmask)
{
    // A umask of 0 takes no bits away, so the 0600 found below must come from the code that
    // creates the files. The previous umask returns when the test ends.
    const Umask permisiva(0);
    QFile::remove(Archivo_Clave_Secretos());
    AjustesModo a = Ajustes_Omision();
    a.PWD = QStringLiteral("Secreto 1");
    QString error;
    ASSERT_TRUE(Graba_Ajustes(1, a, &error)) << error.toStdString();
    EXPECT_EQ(Derechos(Archivo_Clave_Secretos()), 0600);
    EXPECT_EQ(Derechos(Archivo_Ajustes()), 0600);
    // Mode 2 is saved with a second password while mode 1 keeps the first. Reading "Secreto 1"
    // later proves that the second save went on using the same key.
    a.PWD = QStringLiteral("Secreto 2");
    ASSERT_TRUE(Graba_Ajustes(2, a, &error)) << error.toStdString();
    // These two also write the settings file, so each is a further chance for its rights to widen.
    Graba_Bitacora_Activa(false);
    Graba_Ordenes_Dial_Up(QStringLiteral("/usr/bin/pon isp"), QString());
    EXPECT_EQ(Derechos(Archivo_Clave_Secretos()), 0600);
    EXPECT_EQ(Derechos(Archivo_Ajustes()), 0600);
    EXPECT_EQ(Lee_Ajustes(1).PWD, QStringLiteral("Secreto 1"));
    EXPECT_EQ(Lee_Texto_Orden_Marcado(), QStringLiteral("/usr/bin/pon isp"));
    // No temporary file is left beside the key.
    const QFileInfo clave(Archivo_Clave_Secretos());
    // The listing must hold the key file alone. As the settings file exists by now, this also
    // requires it to be in another folder.
    EXPECT_EQ(clave.dir().entryList(QDir::Files | QDir::Hidden), QStringList{clave.fileName()});

    ASSERT_EQ(::chmod(QFile::encodeName(Archivo_Ajustes()).constData(), 0644), 0);
    Graba_Bitacora_Activa(true);
    EXPECT_EQ(Derechos(Archivo_Ajustes()), 0600);

    // With the key readable by others, encrypting gives an empty text and an error, saving fails,
    // and reading gives an empty password without reporting anything.
    ASSERT_EQ(::chmod(QFile::encodeName(Archivo_Clave_Secretos()).constData(), 0644), 0);
    EXPECT_TRUE(Cifra_Secreto(QStringLiteral("x"), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("puede ser leída por otros usuarios"))) << error.toStdString();
    EXPECT_FALSE(Graba_Ajustes(1, a, &error));
    EXPECT_TRUE(Lee_Ajustes(2).PWD.isEmpty());
    // With the rights narrowed again, the password stored earlier decrypts, so the refusals
    // replaced neither the key nor the stored text of mode 2.
    ASSERT_EQ(::chmod(QFile::encodeName(Archivo_Clave_Secretos()).constData(), 0600), 0);
    EXPECT_EQ(Lee_Ajustes(2).PWD, QStringLiteral("Secreto 2"));
}

// Runs that make the missing key at once end with one key, which each of them then uses.
TEST(SecretosSync, VariasCorridasQueCreanLaClaveAUnTiempoUsanLaMisma)
{
    // The umask belongs to the whole process, so it is set before the threads start and restored
    // after they have been joined.
    const Umask permisiva(0);
    QFile::remove(Archivo_Clave_Secretos());
    // Sized before any thread starts, so the elements do not move. Each thread writes just the
    // element of its own index, copied into the lambda, which makes a lock unnecessary.
    std::vector<QString> cifrados(8);
    std::vector<std::thread> hilos;
    for (size_t i = 0; i < cifrados.size(); ++i) {
        hilos.emplace_back([&cifrados, i] { cifrados[i] = Cifra_Secreto(QStringLiteral("texto %1").arg(i)); });
    }
    // All the threads must be joined before their results are read; destroying a thread that is
    // still joinable would also end the process.
    for (auto& h : hilos) h.join();
    for (size_t i = 0; i < cifrados.size(); ++i) {
        // Decrypting uses the key that remained on disk. A thread that had encrypted with a key of
        // its own, later replaced by another's, would fail here.
        EXPECT_EQ(Descifra_Secreto(cifrados[i]), QStringLiteral("texto %1").arg(i));
    }
    EXPECT_EQ(Derechos(Archivo_Clave_Secretos()), 0600);
}

// The shared maker of owner-only files: 0600 under any umask, its folder made 0700, an existing
// file left as it is.
TEST(SecretosSync, UnArchivoPrivadoNaceSoloDelDueno)
{
    const Umask permisiva(0);
    QTemporaryDir carpeta;
    // The folder "sub" does not exist yet, so Crea_Archivo_Privado has to make it.
    const QString ruta = carpeta.path() + QStringLiteral("/sub/archivo");
    QString existente;
    ASSERT_TRUE(Crea_Archivo_Privado(ruta, "contenido", &existente));
    EXPECT_TRUE(existente.isEmpty());
    EXPECT_EQ(Derechos(ruta), 0600);
    EXPECT_EQ(Derechos(carpeta.path() + QStringLiteral("/sub")), 0700) << "the folder it made is its owner's alone";
    EXPECT_EQ(Contenido(ruta), QByteArray("contenido"));
    // Finding the file already there also counts as success. The caller tells the cases apart by
    // `existente`: empty when this call created the file, its path when it was there before, with
    // the old contents kept.
    ASSERT_TRUE(Crea_Archivo_Privado(ruta, "otro", &existente));
    EXPECT_EQ(existente, ruta);
    EXPECT_EQ(Contenido(ruta), QByteArray("contenido"));
    EXPECT_EQ(QDir(carpeta.path() + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("archivo")});
    // Folders cannot be created under /proc, even by root, so this failure does not depend on who
    // runs the tests.
    EXPECT_FALSE(Crea_Archivo_Privado(QStringLiteral("/proc/no-se-puede/archivo"), "x"));
}

TEST(SecretosSync, UnTextoCifradoDañadoNoSeLee)
{
    const QString guardado = Cifra_Secreto(QStringLiteral("ñandú 42"));
    ASSERT_TRUE(Es_Secreto_Cifrado(guardado));
    EXPECT_EQ(Descifra_Secreto(guardado), QStringLiteral("ñandú 42"));
    EXPECT_NE(Cifra_Secreto(QStringLiteral("ñandú 42")), guardado) << "every encryption has its own nonce";
    QString dañado = guardado;
    // Changes one character and keeps the length: an A becomes a B and anything else an A, so the
    // text is sure to differ from the saved one.
    dañado[dañado.size() - 3] = dañado.at(dañado.size() - 3) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_TRUE(Descifra_Secreto(dañado).isEmpty());
    // An empty text stays empty instead of becoming a ciphertext, so a password that is not set is
    // stored as such.
    EXPECT_TRUE(Cifra_Secreto(QString()).isEmpty());
}

class BitacoraSync : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    // Built from `carpeta`, so it must be declared after it: members are initialised in the order
    // of their declaration.
    QString archivo = Nombre_Bitacora(carpeta.path());
    // The open log is shared by the whole process. Closing it here keeps it from reaching the next
    // test, and happens before the temporary folder is deleted with the fixture.
    void TearDown() override { Bitacora_Close(); }
};

TEST_F(BitacoraSync, NombresDeLaBitacoraYDeLaDelTrabajo)
{
    EXPECT_EQ(Nombre_Bitacora(QStringLiteral("/opt/sync")), QStringLiteral("/opt/sync/KVL_SYNC.Bit"));
    // The root folder already ends in a slash, and the name must not get a second one.
    EXPECT_EQ(Nombre_Bitacora(QStringLiteral("/")), QStringLiteral("/KVL_SYNC.Bit"));
    EXPECT_EQ(Nombre_Bitacora_Dts(QStringLiteral("/opt/sync/KVL_SYNC.Bit"), true), QStringLiteral("/opt/sync/KVL_SYNC.Bit_Dts"));
    EXPECT_TRUE(Nombre_Bitacora_Dts(QStringLiteral("/opt/sync/KVL_SYNC.Bit"), false).isEmpty());
}

TEST_F(BitacoraSync, LineasFechadasConSangriaYDosCorridasSeguidas)
{
    ASSERT_TRUE(Bitacora_Set(archivo, true));
    Bitacora_Graba(QStringLiteral("Primera"), false);
    Bitacora_Escribe(QStringLiteral("Procesando máquina: CAJA1"));
    Bitacora_Close();
    // Opening the same file again appends: the lines of the first run must still be there at the
    // end.
    ASSERT_TRUE(Bitacora_Set(archivo, true));
    Bitacora_Graba(QStringLiteral("Segunda\nen dos líneas"), false);
    Bitacora_Close();
    Bitacora_Escribe(QStringLiteral("cerrada: no se escribe"));

    const QStringList lineas = QString::fromUtf8(Contenido(archivo)).split(QStringLiteral("\r\n"));
    // Three entries, each ended by CR LF, split into four pieces, the last one empty. The line
    // written after closing would make a fifth.
    ASSERT_EQ(lineas.size(), 4) << lineas.join(QLatin1Char('|')).toStdString();
    const QRegularExpression fecha(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    EXPECT_TRUE(fecha.match(lineas.at(0)).hasMatch());
    // The date and time take 19 characters, 10 for the date, a space and 8 for the time, so the
    // text starts at position 19. Bitacora_Graba puts one space before it here and
    // Bitacora_Escribe seven.
    EXPECT_EQ(lineas.at(0).mid(19), QStringLiteral(" Primera"));
    EXPECT_EQ(lineas.at(1).mid(19), QStringLiteral("       Procesando máquina: CAJA1"));
    EXPECT_EQ(lineas.at(2).mid(19), QStringLiteral(" Segunda en dos líneas"));
    EXPECT_TRUE(lineas.at(3).isEmpty());
}

// A server's message of several lines or columns is one entry: one line of the log.
struct CasoUnaLinea {
    const char* texto;
    const char* linea;
};

class BitacoraUnaLinea : public BitacoraSync, public ::testing::WithParamInterface<CasoUnaLinea> {};

TEST_P(BitacoraUnaLinea, CadaEntradaEsUnaSolaLinea)
{
    ASSERT_TRUE(Bitacora_Set(archivo, true));
    Bitacora_Escribe(QString::fromUtf8(GetParam().texto));
    Bitacora_Close();
    const QStringList lineas = QString::fromUtf8(Contenido(archivo)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 2) << lineas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lineas.at(0).mid(19), QStringLiteral("       ") + QString::fromUtf8(GetParam().linea));
}

// A CR LF pair counts as one break and becomes one space, as does a lone CR or LF, while each tab
// gives its own space. In the last case the CR LF and the tab after it therefore leave two spaces
// before "columna".
INSTANTIATE_TEST_SUITE_P(
    Sync, BitacoraUnaLinea,
    ::testing::Values(CasoUnaLinea{"ERROR: 23505\r\nDETAIL: clave repetida", "ERROR: 23505 DETAIL: clave repetida"},
                      CasoUnaLinea{"550 No se puede\nleer", "550 No se puede leer"},
                      CasoUnaLinea{"uno\rdos", "uno dos"},
                      CasoUnaLinea{"COPY tm_fa_cliente, línea 2: \"01\t\tNiño\"", "COPY tm_fa_cliente, línea 2: \"01  Niño\""},
                      CasoUnaLinea{"\tsangría\r\n\tcolumna\t", " sangría  columna "}));

TEST_F(BitacoraSync, ApagadaNoTocaElArchivo)
{
    // Opening with the log switched off still reports success, so a caller need not treat it as a
    // failure.
    ASSERT_TRUE(Bitacora_Set(archivo, false));
    Bitacora_Graba(QStringLiteral("nada"), false);
    Bitacora_Close();
    EXPECT_FALSE(QFile::exists(archivo));
}

// A password is masked wherever it stands as itself, in any case, even inside a folder's name (the
// copy lines upper-case their paths), and never as a piece of another word, however short it is.
TEST_F(BitacoraSync, LasClavesDeLaCorridaNuncaLlegan)
{
    ASSERT_TRUE(Bitacora_Set(archivo, true));
    for (const char* clave : {"Clave secreta", "x", "demo"}) Bitacora_Oculta(QString::fromUtf8(clave));
    // The password "x" goes from "servidor x" and "(x)" but not from inside "conexión"; "demo"
    // goes from "kvl_demo", "demo-fd" and "/DEMO/", since an underscore, a hyphen or a slash
    // bounds it, but stays in "demostración" and "DEMOSTRACION".
    const QStringList lineas = {
        QStringLiteral("falló la conexión con Clave secreta"),
        QStringLiteral("No hay conexión con el servidor x: revise la red (x)"),
        QStringLiteral("Preparando copia para archivos: /srv/demo/kvl_demo/demo-fd/VM_LOTE_FIN_DIA.Kvl"),
        QStringLiteral("La demostración del día existe"),
        QStringLiteral("Archivo copiado --> origen: /TMP/S5/DEMO/VM_LOTE.KVL  destino: /SRV/DEMOSTRACION/X"),
    };
    for (const QString& linea : lineas) Bitacora_Escribe(linea);
    Bitacora_Close();
    const QString texto = QString::fromUtf8(Contenido(archivo));
    EXPECT_FALSE(texto.contains(QStringLiteral("Clave secreta")));
    // Each expected text ends in CR LF, so nothing may follow the masked line's end.
    for (const char* esperada : {"falló la conexión con ********\r\n",
                                 "No hay conexión con el servidor ********: revise la red (********)\r\n",
                                 "Preparando copia para archivos: /srv/********/kvl_********/********-fd/VM_LOTE_FIN_DIA.Kvl\r\n",
                                 "La demostración del día existe\r\n",
                                 "Archivo copiado --> origen: /TMP/S5/********/VM_LOTE.KVL  destino: /SRV/DEMOSTRACION/"
                                 "********\r\n"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperada))) << esperada << "\n" << texto.toStdString();
}

TEST_F(BitacoraSync, UnaCarpetaSinPermisoNoAbreLaBitacora)
{
    // The folders of this path do not exist and Bitacora_Set does not make them: it returns false
    // and leaves the log closed.
    EXPECT_FALSE(Bitacora_Set(carpeta.filePath(QStringLiteral("no/existe/KVL_SYNC.Bit")), true));
    EXPECT_FALSE(Bitacora_Abierta());
}

}  // namespace
