// The program KVL_SYNC itself, started unattended from its command line as a scheduler starts it:
// its exit status and its run log.
#include "sync/Ajustes.h"
#include "sync/Lote.h"
#include "sync/tests/ClavesPrueba.h"
#include "tests/support/ArchivosFinDia.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ProgramaSync : public PruebaKVL {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba;
        // KVL_SYNC's runs are the daily exchange's: only its logins take a mode.
        bd->Concede_Intercambio(bd->Usuario());
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    void SetUp() override
    {
        PruebaKVL::SetUp();
        // The run log lives beside the program: a copy of its own for this test.
        programa = carpeta.filePath(QStringLiteral("KVL_SYNC"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVL_SYNC_EXE), programa));
        QDir(carpeta.path()).mkpath(QStringLiteral("trabajo"));
    }
    void TearDown() override
    {
        QFile::remove(Archivo_Ajustes());
        PruebaKVL::TearDown();
    }
    void Graba_Modo(int modo, const QString& base, bool dial_up = false, const QString& usuario = QString())
    {
        AjustesModo a = Ajustes_Omision();
        a.SRV_NAME = Socket_Cluster_Pruebas();
        a.USR_NAME = usuario.isEmpty() ? bd->Usuario() : usuario;
        a.PWD = bd->Clave();
        a.DB_NAME = base;
        a.PATH_REF = carpeta.filePath(QStringLiteral("trabajo/"));
        a.DIAL_UP = dial_up;
        QString error;
        ASSERT_TRUE(Graba_Ajustes(modo, a, &error)) << error.toStdString();
    }
    // Runs the program with its arguments to its end; its exit status.
    int Ejecuta(const QStringList& argumentos, bool sin_pantalla = false)
    {
        QProcess p;
        if (sin_pantalla) {
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                entorno.remove(QString::fromLatin1(variable));
            p.setProcessEnvironment(entorno);
        }
        p.start(programa, argumentos);
        EXPECT_TRUE(p.waitForFinished(60000)) << "the program ends by itself";
        salida = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString Bitacora() const
    {
        QFile f(carpeta.filePath(QStringLiteral("KVL_SYNC.Bit")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static inline BaseDatosPrueba* bd = nullptr;
    QTemporaryDir carpeta;
    QString programa;
    QString salida;
};

TEST_F(ProgramaSync, UnParametroQueNoEsModoTerminaSinEsperar)
{
    EXPECT_EQ(Ejecuta({QStringLiteral("9")}), 2);
    EXPECT_TRUE(salida.contains(QStringLiteral("El parametro enviado debe ser 1, 2, 3 ó 4")));
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("El parametro enviado debe ser 1, 2, 3 ó 4")));
}

TEST_F(ProgramaSync, UnaCorridaExitosaTerminaConCeroAunSinPantalla)
{
    Graba_Modo(4, bd->Nombre());
    EXPECT_EQ(Ejecuta({QStringLiteral("4")}, true), 0) << salida.toStdString();
    EXPECT_TRUE(Bitacora().contains(QStringLiteral(" CARGA FIN DE DÍA\r\n")));
}

// The dial-up box as a new installation has it, ticked, with no dial command on this computer.
TEST_F(ProgramaSync, ElDialUpDeOmisionSinOrdenNoImpideLaCorrida)
{
    Graba_Modo(4, bd->Nombre(), true);
    EXPECT_EQ(Ejecuta({QStringLiteral("4")}, true), 0) << salida.toStdString();
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       Evalua si debe marcar el Dial-Up: 1\r\n")));
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       No hay orden de marcado configurada (GEN DIAL_UP_MARCA): no se marca el Dial-Up\r\n")));
    EXPECT_FALSE(salida.contains(QStringLiteral("ERROR"))) << salida.toStdString();
}

TEST_F(ProgramaSync, UnaCorridaFallidaTerminaConUnoYLoDejaEnLaBitacora)
{
    Graba_Modo(3, QStringLiteral("no_existe"));
    EXPECT_EQ(Ejecuta({QStringLiteral(" 3 ")}), 1);
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" GENERACIÓN DE FIN DE DÍA\r\n")));
    EXPECT_TRUE(bitacora.contains(QStringLiteral("ERROR: No se pudo conectar a la base de datos")));
    EXPECT_FALSE(bitacora.contains(bd->Clave()));
    EXPECT_FALSE(salida.contains(bd->Clave()));
}

// A refusal raised inside the database's functions: standard error and the run log give the
// function's own words, never the place in the function where it arose ("[PL/pgSQL function ...]").
TEST_F(ProgramaSync, UnRechazoDeLaBaseNoDiceDondeSurgioEnLaFuncion)
{
    // A central login of another duty: the database's function refuses it the run.
    Graba_Modo(4, bd->Nombre(), false, bd->Crea_Login(QStringLiteral("otro_deber"), false));
    const QString trabajo = carpeta.filePath(QStringLiteral("trabajo"));
    QString error;
    ASSERT_TRUE(Escribe_Archivos_Tienda(trabajo, QStringLiteral("FALSA"), {}, &error)) << error.toStdString();
    QStringList archivos;
    for (const ArchivoTienda& a : archivos_tienda) archivos << QStringLiteral("FALSA") + QLatin1String(a.sufijo);
    Lote lote;
    ASSERT_TRUE(Arma_Lote(trabajo, QStringLiteral("FALSA"), QLatin1String(TIPO_LOTE_FIN_DIA), Nuevo_Id_Lote(), archivos, &lote, &error))
        << error.toStdString();
    // Signed as its store signs it: the batch reaches the database, which refuses it.
    const ClaveLote clave = Claves_Lote_Prueba();
    lote.empresa = clave.empresa;
    lote.sucursal = clave.sucursal;
    ASSERT_TRUE(Escribe_Manifiesto(trabajo, lote, clave, &error)) << error.toStdString();
    EXPECT_EQ(Ejecuta({QStringLiteral("4")}, true), 1);
    const QString bitacora = Bitacora();
    const QString rechazo =
        QStringLiteral("No se pudo reservar el proceso en la base de datos: Usted no posee acceso para ejecutar el intercambio diario");
    EXPECT_TRUE(salida.contains(rechazo + QLatin1Char('\n'))) << salida.toStdString();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("ERROR: ") + rechazo + QStringLiteral("\r\n"))) << bitacora.toStdString();
    for (const QString& texto : {salida, bitacora}) EXPECT_FALSE(texto.contains(QStringLiteral("PL/pgSQL"))) << texto.toStdString();
}

// A new installation, no settings saved: the run says that no server is set and where to set it.
TEST_F(ProgramaSync, SinAjustesDiceQueNoHayServidorYDondeSeAjusta)
{
    QFile::remove(Archivo_Ajustes());
    EXPECT_EQ(Ejecuta({QStringLiteral("2")}), 1);
    for (const QString& texto : {salida, Bitacora()}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("No se pudo conectar a la base de datos KVL en el servidor local: el servidor de "
                                                  "base de datos no está en marcha o no escucha en esa dirección. ")))
            << texto.toStdString();
        // The reason in Spanish, not the client library's English.
        EXPECT_FALSE(texto.contains(QStringLiteral("No such file or directory"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("connection to server"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Los ajustes de KVL_SYNC para \"Carga inicio de día\" no nombran un servidor "
                                                  "de base de datos")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\"Nombre servidor :\"")));
        EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(Archivo_Ajustes()) + QStringLiteral(", sección Par2, clave SRV_NAME.")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral(" en :")));
    }
}

}  // namespace
