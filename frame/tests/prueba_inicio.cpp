/*
 * Exercises a program's start-up against a test database: finding and reading KVL.ini, locating
 * shipped files, logging in, and recovering from a lost connection. The fixture gives each test
 * its own temporary program folder holding a known KVL.ini and resets process-wide state such as
 * the connection, the command line and the remembered user. Dialogs are modal, so a test queues
 * its answers with dialogos.Guion before the call that opens them and afterwards collects the
 * messages shown with Toma_Textos. A program that ends is seen here as a ProgramaTerminado
 * exception.
 */
#include "frame/db/ArchivoINI.h"
#include "frame/db/Conexion.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QToolBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A main window standing in for a program's own.
class VentanaPrueba final : public FormaPrincipal {
public:
    // The window is a member, so this pointer is good only while the VentanaPrueba lives; tests
    // check visibility before deleting it.
    QWidget* Ventana() override { return &ventana; }
    QString ID_EMPRESA() const override { return {}; }
    QMainWindow ventana;
};

// Types into the login dialog and presses Aceptar.
std::function<void(QDialog&)> Escribe(const QString& usuario, const QString& clave)
{
    // Captures by value, because the script runs later, when the dialog opens, and the arguments
    // may be temporaries that are gone by then.
    return [=](QDialog& d) {
        // The object names tie the tests to the dialog: findChild returns null for a name it does
        // not find, and the calls below would then crash instead of failing an expectation.
        auto* u = d.findChild<QLineEdit*>(QStringLiteral("txtUSER"));
        auto* c = d.findChild<QLineEdit*>(QStringLiteral("txtPASSWORD"));
        // The dialog can open with a user already filled in, and typed keys would be mixed with
        // that text.
        u->clear();
        QTest::keyClicks(u, usuario);
        QTest::keyClicks(c, clave);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("lblAceptar")), Qt::LeftButton);
    };
}

class Inicio : public PruebaKVL {
protected:
    // One database serves the whole suite, so roles and tables made by one test are still there
    // for the next. A test that needs an empty table has to empty it itself.
    static void SetUpTestSuite() { bd = new BaseDatosPrueba; }
    static void TearDownTestSuite()
    {
        Desconecta_BD();
        delete bd;
    }
    void SetUp() override
    {
        PruebaKVL::SetUp();
        Desconecta_BD();
        Reinicia_Linea_Comandos();
        Asigna_Linea_Comandos(QString());
        // Successful logins store the user under "Login". Left in place, it would reach later
        // tests, and the one that cancels after a blank user expects to find nothing stored.
        Borra_Configuracion(QStringLiteral("Login"));
        Asigna_Carpeta_Programa(carpeta.path());
        QFile::remove(carpeta.filePath(QStringLiteral("KVL.ini")));
        // Unlike the program folder, the user's file is not inside carpeta and outlives the test
        // that wrote it. It has to go, or tests that expect defaults would read old values.
        QFile::remove(Ruta_INI_Usuario());
        Escribe_INI(bd->Servicio());
        DSN_BD.clear();
    }
    void TearDown() override
    {
        // carpeta is deleted with the fixture, after TearDown, so the global folder is reset here
        // before its path stops existing.
        Asigna_Carpeta_Programa(QString());
        PruebaKVL::TearDown();
    }
    // Replaces the whole file, since WriteOnly truncates. A failed ASSERT_TRUE returns only from
    // this helper: the test is marked as failed, but its caller carries on.
    void Escribe_INI(const QString& dsn)
    {
        QFile ini(carpeta.filePath(QStringLiteral("KVL.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write((QStringLiteral("SQL=") + dsn + QStringLiteral("\r\nCRD=/tmp/r/\r\nACC=KVL_INF\r\nPOS=KVL_PV\r\n")).toUtf8());
    }
    static BaseDatosPrueba* bd;
    QTemporaryDir carpeta;
};

BaseDatosPrueba* Inicio::bd = nullptr;

// The program folder of an installed program is not the user's to write: without a KVL.ini of its
// own, the program reads and writes the user's, in the settings folder.
TEST_F(Inicio, KVLIniSeCreaConSusValoresPorOmisionEnLaCarpetaDelUsuario)
{
    // Has to come before the permissions change, because deleting a file needs write access to its
    // folder.
    QFile::remove(carpeta.filePath(QStringLiteral("KVL.ini")));
    QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther);
    const QString defecto = QStringLiteral("SQL=KVL\r\nCRD=") + carpeta.path()
        + QStringLiteral("/CREPORTS/\r\nACC=KVL_INF\r\nPOS=KVL_PV\r\n");
    // SetUp does not clear Ruta_Reportes, so it is emptied here and the value checked below has to
    // come from the login.
    Ruta_Reportes.clear();
    {
        // Building the dialog is enough, without showing it: that alone finds KVL.ini, creates it
        // when there is none, and sets DSN_BD and Ruta_Reportes.
        LOGIN dialogo;
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("KVL_PRUEBAS"));
    }
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("KVL.ini"))));
    QFile ini(Ruta_INI_Usuario());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << ini.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(ini.readAll()), defecto);
    ini.close();
    EXPECT_EQ(DSN_BD, QStringLiteral("KVL"));
    EXPECT_EQ(Ruta_Reportes, carpeta.path() + QStringLiteral("/CREPORTS/"));

    // The user's file is read as it stands, by the login and by the capture files' reader.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // ACC= is left out on purpose for the check on Lee_DSN_Access: a missing key in an existing
    // file is reported, with the file's full path, and not replaced by the default KVL_INF.
    ini.write("SQL=DEL_USUARIO\r\nCRD=/r/\r\nPOS=TIENDA\r\n");
    ini.close();
    { LOGIN dialogo; }
    EXPECT_EQ(DSN_BD, QStringLiteral("DEL_USUARIO"));
    EXPECT_EQ(Ruta_Reportes, QStringLiteral("/r/"));
    EXPECT_EQ(Lee_DSN_Access(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se encontró la configuración para accesar datos en formato ACCESS (ACC=) en "
                                         "el archivo: ")
                          + Ruta_INI_Usuario() + QStringLiteral(", AGREGE LAS PARAMETRIZACIONES CORRECTAS EN EL ARCHIVO")});
    // Write access is needed again to put a KVL.ini in the folder, and later for QTemporaryDir to
    // remove its contents.
    QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // One in the program folder wins over the user's.
    Escribe_INI(QStringLiteral("DE_LA_CARPETA"));
    { LOGIN dialogo; }
    EXPECT_EQ(DSN_BD, QStringLiteral("DE_LA_CARPETA"));
    EXPECT_EQ(Ruta_Archivo_INI(), carpeta.filePath(QStringLiteral("KVL.ini")));
}

// A settings folder that cannot be written (here a file stands where its folder would be, which
// stops root as well) is told in Spanish; nothing is written anywhere and the run keeps the defaults.
TEST_F(Inicio, KVLIniQueNoSePuedeEscribirSeDice)
{
    QFile::remove(carpeta.filePath(QStringLiteral("KVL.ini")));
    const QByteArray configuracion = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir otra;
    QFile estorbo(otra.filePath(QStringLiteral("config")));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    qputenv("XDG_CONFIG_HOME", otra.filePath(QStringLiteral("config")).toUtf8());
    // Taken while XDG_CONFIG_HOME points at the blocked place, because the message must name that
    // path. Once the variable is restored, the same call gives the usual path, which the end of
    // the test checks for a stray file.
    const QString ruta = Ruta_INI_Usuario();
    Ruta_Reportes.clear();
    { LOGIN dialogo; }
    const QStringList textos = dialogos.Toma_Textos();
    // Restored before the first assertion that can leave the test early, so a failure does not
    // pass the blocked folder on to later tests.
    qputenv("XDG_CONFIG_HOME", configuracion);
    ASSERT_EQ(textos.size(), 1);
    // Only the beginning and the end are compared; the text between them is left open.
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("No se pudo escribir el archivo de configuración ") + ruta + QStringLiteral(": ")))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].endsWith(
        QStringLiteral("El programa usa los valores por omisión sin guardarlos; REVISE LOS PERMISOS DE LA CARPETA.")));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("KVL.ini"))));
    EXPECT_FALSE(QFile::exists(Ruta_INI_Usuario()));
    EXPECT_EQ(DSN_BD, QStringLiteral("KVL"));
    EXPECT_EQ(Ruta_Reportes, carpeta.path() + QStringLiteral("/CREPORTS/"));
}

// An installed program finds what is shipped with it in the data folder beside its folder; what
// its own folder holds wins (a build tree, a machine set up by hand).
TEST_F(Inicio, ArchivosDelSistemaInstalado)
{
    QTemporaryDir raiz;
    const QString bin = raiz.filePath(QStringLiteral("bin"));
    const QString datos = raiz.filePath(QStringLiteral("share/korvel"));
    ASSERT_TRUE(QDir().mkpath(bin));
    // Moves the program folder away from carpeta, so the KVL.ini written by SetUp is no longer
    // found and the login at the end has to work out its defaults.
    Asigna_Carpeta_Programa(bin);
    EXPECT_EQ(Carpeta_Datos_Sistema(), QString());
    EXPECT_EQ(Carpeta_Reportes_Omision(), bin + QStringLiteral("/CREPORTS/"));
    // With no data folder, the answer is the program folder's path even though maestros.mdb exists
    // nowhere yet: a returned path does not mean that the file is there.
    EXPECT_EQ(Ruta_Archivo_Sistema(QStringLiteral("maestros.mdb")), bin + QStringLiteral("/maestros.mdb"));
    ASSERT_TRUE(QDir().mkpath(datos + QStringLiteral("/reportes")));
    QFile plantilla(datos + QStringLiteral("/maestros.mdb"));
    ASSERT_TRUE(plantilla.open(QIODevice::WriteOnly));
    plantilla.close();
    // The temporary folder may be reached through a symbolic link, so the expected path is
    // resolved too. canonicalPath() is empty for a folder that does not exist, so this comparison
    // works only after mkpath.
    EXPECT_EQ(Carpeta_Datos_Sistema(), QDir(datos).canonicalPath());
    EXPECT_EQ(Carpeta_Reportes_Omision(), QDir(datos).canonicalPath() + QStringLiteral("/reportes/"));
    EXPECT_EQ(Ruta_Archivo_Sistema(QStringLiteral("maestros.mdb")), QDir(datos).canonicalPath() + QStringLiteral("/maestros.mdb"));
    // With a copy in both places the program folder wins. The answers so far run: neither copy
    // gives bin, only the shipped one gives share/korvel, both give bin.
    QFile propia(bin + QStringLiteral("/maestros.mdb"));
    ASSERT_TRUE(propia.open(QIODevice::WriteOnly));
    propia.close();
    EXPECT_EQ(Ruta_Archivo_Sistema(QStringLiteral("maestros.mdb")), bin + QStringLiteral("/maestros.mdb"));
    // Without a KVL.ini, the installed login writes the installed report folder as its default.
    Ruta_Reportes.clear();
    { LOGIN dialogo; }
    EXPECT_EQ(Ruta_Reportes, QDir(datos).canonicalPath() + QStringLiteral("/reportes/"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Inicio, KVLIniSeLeeExactamente)
{
    QFile ini(carpeta.filePath(QStringLiteral("KVL.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // SQL= appears twice and the last one counts, giving ULTIMA. The CRD= line ends in a bare \n,
    // yet its value is exactly /reportes/, so both line endings are accepted.
    ini.write("sql=minusculas\r\nSQL= CON_BLANCO\r\nCRD=/reportes/\nPOS=TIENDA_1\r\nSQL=ULTIMA\r\nOTRA=x\r\n");
    ini.close();
    { LOGIN dialogo; }
    EXPECT_EQ(DSN_BD, QStringLiteral("ULTIMA"));
    EXPECT_EQ(Ruta_Reportes, QStringLiteral("/reportes/"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("SQL= CON_BLANCO\r\nPOS=TIENDA_1\r\n");
    ini.close();
    { LOGIN dialogo; }
    // The value is everything after the equals sign, untrimmed: "SQL= CON_BLANCO" keeps its
    // leading blank.
    EXPECT_EQ(DSN_BD, QStringLiteral(" CON_BLANCO"));
    // The point of sale connects through POS=.
    QApplication::setApplicationName(QStringLiteral("KVL_PV"));
    { LOGIN dialogo; EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Punto de venta")); }
    // The application name decides both the key read and the window title. It belongs to the whole
    // process, and another test expects the title KVL_PRUEBAS, so it is put back.
    QApplication::setApplicationName(QStringLiteral("KVL_PRUEBAS"));
    EXPECT_EQ(DSN_BD, QStringLiteral("TIENDA_1"));
}

TEST_F(Inicio, DSNDeLosArchivosDeCaptura)
{
    // The data sources of this test only: the user's file and an empty machine folder.
    QTemporaryDir fuentes;
    const QString odbc_ini = fuentes.filePath(QStringLiteral("odbc.ini"));
    qputenv("ODBCINI", odbc_ini.toUtf8());
    qputenv("ODBCSYSINI", fuentes.filePath(QStringLiteral("sistema")).toUtf8());
    const auto define = [&odbc_ini](const QByteArray& contenido) {
        QFile f(odbc_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    };
    const QString no_existe = QStringLiteral("El DSN (KVL_INF) indicado en archivo KVL.Ini no existe en la máquina, POR "
                                             "FAVOR DEFINALO ANTES DE UTILIZAR ESTA OPCION");
    // An empty dsn means the source is refused. A null mensaje means nothing may be said, "no
    // existe" stands for the long text in no_existe, and anything else is the literal message.
    struct Caso { const char* definicion; const char* dsn; const char* mensaje; };
    // The second case shows that the section name is matched without regard to case, that the
    // result keeps the spelling KVL_INF, and that the driver may be a library path. The fourth
    // shows that KVL_INF_2 does not pass for KVL_INF.
    const Caso casos[] = {
        {"[KVL_INF]\nDriver = SQLite3\n", "KVL_INF", nullptr},
        {"[ODBC Data Sources]\nKVL_INF = SQLite3\n\n[kvl_inf]\nDescription=Conteos\nDriver=/usr/lib/libsqlite3odbc.so\n",
         "KVL_INF", nullptr},
        {"", "", "no existe"},
        {"[OTRA]\nDriver=SQLite3\n[KVL_INF_2]\nDriver=SQLite3\n", "", "no existe"},
        {"[KVL_INF]\nDriver=Microsoft Access Driver (*.mdb)\n", "",
         "El controlador (Microsoft Access Driver (*.mdb)) del DSN (KVL_INF) no abre archivos de captura SQLite"},
    };
    for (const Caso& c : casos) {
        define(c.definicion);
        EXPECT_EQ(Lee_DSN_Access(), QString::fromUtf8(c.dsn)) << c.definicion;
        const QString mensaje = !c.mensaje ? QString()
            : QByteArray(c.mensaje) == "no existe" ? no_existe : QString::fromUtf8(c.mensaje);
        EXPECT_EQ(dialogos.Toma_Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje}) << c.definicion;
    }
    QFile::remove(odbc_ini);
    EXPECT_EQ(Lee_DSN_Access(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{no_existe});
    // The data source is made valid again, so the refusal below can come only from the empty ACC=,
    // which is treated like a missing one.
    define("[KVL_INF]\nDriver=SQLite3\n");
    QFile ini(carpeta.filePath(QStringLiteral("KVL.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("SQL=KVL\r\nACC=\r\n");
    ini.close();
    EXPECT_EQ(Lee_DSN_Access(), QString());
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se encontró la configuración para accesar datos en formato ACCESS (ACC=) en "
                                         "el archivo: ") + ini.fileName()
                          + QStringLiteral(", AGREGE LAS PARAMETRIZACIONES CORRECTAS EN EL ARCHIVO")});
    // With no KVL.ini at all, the reader gives one message and leaves the program folder without a
    // file.
    ini.remove();
    EXPECT_EQ(Lee_DSN_Access(), QString());
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_FALSE(ini.exists());
    qunsetenv("ODBCINI");
    qunsetenv("ODBCSYSINI");
}

TEST_F(Inicio, LineaDeComandosEntraSinDialogoYMuestraLaVentana)
{
    Asigna_Linea_Comandos(bd->Usuario() + QLatin1Char('/') + bd->Clave());
    VentanaPrueba* ventana = nullptr;
    Formato_Fecha.clear();
    // The factory hands the window to Arranca_Programa and also keeps the pointer for the test,
    // which has to delete it.
    Arranca_Programa([&ventana] { return ventana = new VentanaPrueba; });
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->ventana.isVisible());
    EXPECT_TRUE(Conectado());
    EXPECT_FALSE(Formato_Fecha.isEmpty());
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("Login"), QStringLiteral("Usr")), bd->Usuario());
    EXPECT_EQ(Forma_Principal, ventana);
    // Forma_Principal does not own the window, so it is cleared first and never points to a
    // deleted object.
    Forma_Principal = nullptr;
    delete ventana;
}

TEST_F(Inicio, ProgramaSinSesionMuestraLaVentanaSinConectarse)
{
    VentanaPrueba* ventana = nullptr;
    Formato_Fecha.clear();
    // The false skips the login: no connection is made, but the date format is still set and the
    // window shown.
    Arranca_Programa([&ventana] { return ventana = new VentanaPrueba; }, false);
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->ventana.isVisible());
    EXPECT_FALSE(Conectado());
    EXPECT_FALSE(Formato_Fecha.isEmpty());
    EXPECT_EQ(Forma_Principal, ventana);
    Forma_Principal = nullptr;
    delete ventana;
}

// Qt's own dialogs (buttons, print preview) speak the programs' language from start-up on.
TEST_F(Inicio, LosDialogosPropiosDeQtSalenEnEspanol)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "faltan las traducciones de Qt (qt6-translations-l10n) en esta máquina";
    VentanaPrueba* ventana = nullptr;
    // Run only for its effect on the application: the translations must stay in force after the
    // window is gone, for the dialogs built below.
    Arranca_Programa([&ventana] { return ventana = new VentanaPrueba; }, false);
    Forma_Principal = nullptr;
    delete ventana;
    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    QPrintPreviewDialog vista;
    QStringList acciones;
    for (const QAction* a : vista.findChild<QToolBar*>()->actions()) acciones << a->text();
    for (const char* texto : {"Ajustar ancho", "Configuración de página", "Imprimir"})
        EXPECT_TRUE(acciones.contains(QString::fromUtf8(texto))) << texto << ": " << acciones.join(QLatin1Char('|')).toStdString();
}

TEST_F(Inicio, ClaveConBarrasYBlancosAlrededor)
{
    const QString login = bd->Crea_Login(QStringLiteral("barras"), false);
    bd->Ejecuta(QStringLiteral("ALTER ROLE %1 PASSWORD 'a/b/c'").arg(login));
    // Only the first slash separates user from password, and blanks around the password are
    // dropped: "/ a/b/c " gives a/b/c.
    Asigna_Linea_Comandos(login + QStringLiteral("/ a/b/c "));
    EXPECT_TRUE(Inicia_Sesion());
    EXPECT_EQ(Clave_BD, QStringLiteral("a/b/c"));
}

TEST_F(Inicio, ClaveIncorrectaVuelveAlDialogoConElUsuario)
{
    Asigna_Linea_Comandos(bd->Usuario() + QStringLiteral("/mala"));
    QString usuario_mostrado;
    // The script reads the fields before calling Escribe, which clears the user. The failed
    // attempt must leave the user filled in and the password empty.
    dialogos.Guion([&](QDialog& d) {
        usuario_mostrado = d.findChild<QLineEdit*>(QStringLiteral("txtUSER"))->text();
        EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("txtPASSWORD"))->text().isEmpty());
        Escribe(bd->Usuario(), bd->Clave())(d);
    });
    EXPECT_TRUE(Inicia_Sesion());
    EXPECT_EQ(usuario_mostrado, bd->Usuario());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El usuario o contraseña no es correcta.")});
}

TEST_F(Inicio, CancelarTerminaElProgramaSinMostrarLaVentana)
{
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    VentanaPrueba* ventana = nullptr;
    // The window is built before the login is asked for, so it exists but was never shown when the
    // exception leaves, and the test still has to delete it.
    EXPECT_THROW(Arranca_Programa([&ventana] { return ventana = new VentanaPrueba; }), ProgramaTerminado);
    ASSERT_NE(ventana, nullptr);
    EXPECT_FALSE(ventana->ventana.isVisible());
    Forma_Principal = nullptr;
    delete ventana;
}

TEST_F(Inicio, UsuarioVacioNoCierraElDialogo)
{
    dialogos.Guion([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtUSER"))->setText(QStringLiteral("   "));
        // Alt+A accepts. A user made only of blanks counts as empty, so the dialog must stay open
        // until Cancelar ends the program.
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("lblCancelar")), Qt::LeftButton);
    });
    EXPECT_THROW(Inicia_Sesion(), ProgramaTerminado);
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("Login"), QStringLiteral("Usr")), QString());
}

TEST_F(Inicio, EnterAceptaAunConElFocoEnCancelar)
{
    dialogos.Guion([this](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtUSER"))->setText(bd->Usuario());
        d.findChild<QLineEdit*>(QStringLiteral("txtPASSWORD"))->setText(bd->Clave());
        auto* cancelar = d.findChild<QPushButton*>(QStringLiteral("lblCancelar"));
        cancelar->setFocus();
        // In an ordinary Qt dialog, Enter presses the focused button, which here would cancel; the
        // login has to accept instead.
        QTest::keyClick(cancelar, Qt::Key_Return);
    });
    EXPECT_TRUE(Inicia_Sesion());
    EXPECT_TRUE(Conectado());
}

TEST_F(Inicio, ClavePorElEntornoDelProgramaQueLoInicia)
{
    // The command line carries only the user, and the password comes from this variable. It must
    // be gone after the login, or processes started later would inherit it.
    qputenv("KVL_SESION_CLAVE", bd->Clave().toUtf8());
    Asigna_Linea_Comandos(bd->Usuario());
    EXPECT_TRUE(Inicia_Sesion());
    EXPECT_FALSE(qEnvironmentVariableIsSet("KVL_SESION_CLAVE"));
}

TEST_F(Inicio, ConexionPerdidaPideEntrarDeNuevoYLaOperacionFalla)
{
    ASSERT_TRUE(bd->Conecta());
    bd->Corta_Sesiones();
    dialogos.Guion(Escribe(bd->Usuario(), bd->Clave()));
    // The new login succeeds, yet the statement that met the loss still returns false and is not
    // repeated. Callers must treat it as not done; only later statements use the new connection.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT 1;")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
    EXPECT_TRUE(Conectado());
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT 7")), QStringLiteral("7"));

    // Cancelling the new login ends the program.
    bd->Corta_Sesiones();
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier); });
    EXPECT_THROW(Abre_Consulta(QStringLiteral("SELECT 1")), ProgramaTerminado);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
}

TEST_F(Inicio, ConexionPerdidaEnUnaTransaccionFallaTodoElGrabadoYEntraDespues)
{
    bd->Ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS T_CORTE (N integer); DELETE FROM T_CORTE;"
                               "GRANT ALL ON T_CORTE TO kvl_usuario;"));
    ASSERT_TRUE(bd->Conecta());
    // The save ends once by its own failed commit and once by leaving its scope.
    for (const bool confirma : {true, false}) {
        {
            Transaccion transaccion;
            ASSERT_TRUE(transaccion.Abierta());
            EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_CORTE VALUES (1);")));
            bd->Corta_Sesiones();
            EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_CORTE VALUES (2);")));
            // No new connection runs the rest in autocommit, and the user is told only once.
            EXPECT_FALSE(Ejecuta_Parametros(QStringLiteral("INSERT INTO T_CORTE VALUES ($1)"), {3}));
            EXPECT_FALSE(Abre_Consulta(QStringLiteral("SELECT 1")));
            {
                // A transaction nested in the broken one does not open, and leaving its scope must
                // not end the outer one, which En_Transaccion() still reports.
                Transaccion interna;
                EXPECT_FALSE(interna.Abierta());
            }
            EXPECT_TRUE(En_Transaccion());
            if (confirma) {
                EXPECT_FALSE(transaccion.Confirma());
            }
        }
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
        EXPECT_FALSE(En_Transaccion());
        // Read through bd, since the program is still disconnected here. Row 1 was accepted before
        // the cut but never committed, so the count is 0.
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_CORTE")), QStringLiteral("0"));

        // The next statement asks for the login first, without telling the loss again.
        dialogos.Guion(Escribe(bd->Usuario(), bd->Clave()));
        EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT count(*) FROM T_CORTE")), QStringLiteral("0"));
        // Shows that the queued login really ran. A second notice of the loss would turn up as an
        // extra text in the next Toma_Textos.
        EXPECT_TRUE(dialogos.Sin_Pendientes());
        EXPECT_TRUE(Conectado());
    }

    // A save that cannot even begin says so: the loss is told and the login runs at once.
    bd->Corta_Sesiones();
    dialogos.Guion(Escribe(bd->Usuario(), bd->Clave()));
    {
        Transaccion transaccion;
        // The login succeeds while the transaction is being opened, but that transaction stays
        // closed, so a save has to check Abierta() before writing.
        EXPECT_FALSE(transaccion.Abierta());
    }
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_FALSE(En_Transaccion());
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO T_CORTE VALUES (4);")));
    // Only the row with 4 remains: 1 was rolled back in both passes, and 2 and 3 were refused.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_CORTE")), QStringLiteral("1"));
}

}  // namespace
