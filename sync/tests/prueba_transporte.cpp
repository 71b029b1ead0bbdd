// The transport moves whole batches through a shared folder and a real local FTP server, inside a
// dial-up made by configured commands.
#include "sync/Transporte.h"
#include "sync/tests/LotesPrueba.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

const QString FIN = QString::fromLatin1(TIPO_LOTE_FIN_DIA);
const QString INICIO = QString::fromLatin1(TIPO_LOTE_INICIO_DIA);
const QString CLAVE_FTP = QStringLiteral("Clave-Secreta-9");

// Every line the transport logs, kept for the test.
struct Bitacora {
    QStringList lineas;
    QString Todo() const { return lineas.join(QLatin1Char('\n')); }
    bool Tiene(const QString& texto) const { return Todo().contains(texto); }
};

AjustesTransporte Ajustes(int modo, const QString& ref, Bitacora* b)
{
    AjustesTransporte a;
    a.modo = modo;
    a.path_ref = ref;
    a.bitacora = [b](const QString& s) { b->lineas << s; };
    return a;
}

// A local FTP server on the loopback address and a free port, serving its own folder.
class ServidorFTP {
public:
    explicit ServidorFTP(const QString& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KVL_FTP_USUARIO"), QStringLiteral("tienda"));
        env.insert(QStringLiteral("KVL_FTP_CLAVE"), CLAVE_FTP);
        env.insert(QStringLiteral("KVL_FTP_EXTRA"), extra);
        env.insert(QStringLiteral("KVL_FTP_TRAZA"), traza_.filePath(QStringLiteral("datos")));
        proceso_.setProcessEnvironment(env);
        proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
        const QString guion = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/sync/tests/servidor_ftp.py");
        proceso_.start(python, {guion, raiz_.path()});
        if (proceso_.waitForStarted(10000)) {
            while (!proceso_.canReadLine() && proceso_.state() == QProcess::Running)
                proceso_.waitForReadyRead(200);
            puerto_ = proceso_.readLine().trimmed().toInt();
        }
    }
    ~ServidorFTP()
    {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
    int Puerto() const { return puerto_; }
    QString Raiz() const { return raiz_.path(); }
    QString Ruta(const QString& n) const { return raiz_.filePath(n); }
    // The commands that opened the data connections: PORT/EPRT (active) or PASV/EPSV (passive).
    QSet<QByteArray> Conexiones_Datos() const
    {
        const QList<QByteArray> l = Lee_Archivo(traza_.filePath(QStringLiteral("datos"))).trimmed().split('\n');
        return QSet<QByteArray>(l.begin(), l.end());
    }
    void Ajusta(AjustesTransporte* a, bool pasivo) const
    {
        a->copia_ftp = true;
        a->dominio = QStringLiteral("127.0.0.1");
        a->puerto_ftp = puerto_;
        a->usr_ftp = QStringLiteral("tienda");
        a->pwd_ftp = CLAVE_FTP;
        a->ftp_pasivo = pasivo;
        a->espera_ftp_s = 20;
    }

private:
    QTemporaryDir raiz_, traza_;
    QProcess proceso_;
    int puerto_ = 0;
};

void Compara_Carpetas(const QString& a, const QString& b, const Lote& l)
{
    for (const ArchivoLote& f : l.archivos)
        EXPECT_EQ(Lee_Archivo(QDir(a).filePath(f.nombre)), Lee_Archivo(QDir(b).filePath(f.nombre))) << f.nombre.toStdString();
}

TEST(TransporteSync, LoteIdaYVueltaPorCarpetaCompartida)
{
    QTemporaryDir tienda, compartida, otra_tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte envio = Ajustes(3, tienda.path(), &b);
    envio.path_copy = compartida.path();
    QString error;
    ASSERT_TRUE(Envia_Lote(envio, l, &error)) << error.toStdString() << b.Todo().toStdString();
    EXPECT_TRUE(b.Tiene(QStringLiteral("Evalua si hay directorio de copia: ") + compartida.path()));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Archivo copiado --> origen: ")));
    EXPECT_TRUE(Verifica_Lote(compartida.path(), QStringLiteral("CAJA1"), FIN, nullptr, &error)) << error.toStdString();
    Compara_Carpetas(tienda.path(), compartida.path(), l);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(compartida.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // The previous end-of-day batch still waits: a new one is refused and nothing is changed.
    Transporte t(envio);
    bool pendiente = false;
    ASSERT_TRUE(t.Lote_Pendiente(QStringLiteral("CAJA1"), FIN, &pendiente, &error));
    EXPECT_TRUE(pendiente);
    const QByteArray antes = Lee_Archivo(compartida.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")));
    Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "nuevo");
    EXPECT_FALSE(t.Envia_Lote(l, &error));
    EXPECT_EQ(Lee_Archivo(compartida.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"))), antes);

    // The other way (a store's start of day): fetched into the work folder and checked.
    Bitacora r;
    AjustesTransporte recibo = Ajustes(2, otra_tienda.path(), &r);
    recibo.path_copy = compartida.path();
    QList<Lote> recibidos;
    ASSERT_TRUE(Recibe_Lotes(recibo, FIN, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().id, l.id);
    Compara_Carpetas(compartida.path(), otra_tienda.path(), l);
}

TEST(TransporteSync, InicioDeDiaNuevoReemplazaAlAnterior)
{
    QTemporaryDir central, compartida, tienda;
    Bitacora b;
    AjustesTransporte envio = Ajustes(3, central.path(), &b);
    envio.path_copy = compartida.path();
    AjustesTransporte recibo = Ajustes(2, tienda.path(), &b);
    recibo.path_copy = compartida.path();
    QString error;
    QList<Lote> recibidos;
    const Lote viejo = Prepara_Lote(central.path(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "viejo");
    ASSERT_TRUE(Envia_Lote(envio, viejo, &error)) << error.toStdString();
    ASSERT_TRUE(Recibe_Lotes(recibo, INICIO, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();

    // The next day's batch replaces the one still waiting, on both sides.
    const Lote nuevo = Prepara_Lote(central.path(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "nuevo");
    ASSERT_TRUE(Envia_Lote(envio, nuevo, &error)) << error.toStdString();
    ASSERT_TRUE(Recibe_Lotes(recibo, INICIO, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().id, nuevo.id);
    EXPECT_EQ(Lee_Archivo(tienda.filePath(QStringLiteral("CAJA1_PV_PRODUCTO.Kvl"))), Filas_Prueba(1, "nuevo"));
    Lote l;
    ASSERT_TRUE(Verifica_Lote(tienda.path(), QStringLiteral("CAJA1"), INICIO, &l, &error)) << error.toStdString();
    EXPECT_EQ(l.id, nuevo.id);
}

TEST(TransporteSync, CarpetaCompartidaInexistenteSeRegistraYFalla)
{
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    a.path_copy = tienda.filePath(QStringLiteral("no-existe"));
    QString error;
    EXPECT_FALSE(Envia_Lote(a, l, &error));
    EXPECT_TRUE(b.Tiene(QStringLiteral("ERROR: "))) << b.Todo().toStdString();
    EXPECT_TRUE(b.Tiene(QStringLiteral("Evalua si hay copia FTP: 0")));
}

TEST(TransporteSync, LoteIncompletoNoSeEnvia)
{
    QTemporaryDir tienda, compartida;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    QFile::remove(tienda.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")));
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    a.path_copy = compartida.path();
    QString error;
    EXPECT_FALSE(Envia_Lote(a, l, &error));
    EXPECT_TRUE(QDir(compartida.path()).entryList(QDir::Files).isEmpty());
}

class TransporteFTP : public ::testing::TestWithParam<bool> {};

TEST_P(TransporteFTP, LoteIdaYVueltaPorServidorLocal)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0) << "no arrancó el servidor FTP de prueba (python3-pyftpdlib)";
    QTemporaryDir central, tienda1, tienda10;
    ASSERT_TRUE(QDir(servidor.Raiz()).mkpath(QStringLiteral("kvl/diario")));
    const Lote l1 = Prepara_Lote(tienda1.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "uno");
    const Lote l10 = Prepara_Lote(tienda10.path(), QStringLiteral("CAJA10"), FIN, {QStringLiteral("TM_FA_FACTURA_TC")}, "diez");
    // Files of others on the server: an upload replaces only what it sends.
    Escribe_Archivo(servidor.Ruta(QStringLiteral("kvl/diario")), QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"), "otro\r\n");
    Escribe_Archivo(servidor.Ruta(QStringLiteral("kvl/diario")), QStringLiteral("notas.txt"), "x");

    Bitacora b;
    QString error;
    for (const auto& [carpeta, lote] : {std::pair{tienda1.path(), l1}, std::pair{tienda10.path(), l10}}) {
        AjustesTransporte a = Ajustes(3, carpeta, &b);
        servidor.Ajusta(&a, GetParam());
        a.subdir_ftp = QStringLiteral("kvl,diario,");
        ASSERT_TRUE(Envia_Lote(a, lote, &error)) << error.toStdString() << b.Todo().toStdString();
    }
    EXPECT_TRUE(b.Tiene(QStringLiteral("Cambio realizado exitosamente!")));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Archivo transferido FTP origen(True): ")));
    const QString remoto = servidor.Ruta(QStringLiteral("kvl/diario"));
    EXPECT_EQ(Lee_Archivo(QDir(remoto).filePath(QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"))), QByteArray("otro\r\n"));
    EXPECT_TRUE(QFile::exists(QDir(remoto).filePath(QStringLiteral("notas.txt"))));
    EXPECT_TRUE(QDir(remoto).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());

    // The central server fetches both batches; CAJA1's holds only its own files.
    Bitacora r;
    AjustesTransporte a = Ajustes(4, central.path(), &r);
    servidor.Ajusta(&a, GetParam());
    a.subdir_ftp = QStringLiteral("kvl,diario,");
    Transporte t(a);
    QList<Lote> recibidos;
    ASSERT_TRUE(t.Recibe_Lotes(FIN, {}, &recibidos, &error)) << error.toStdString() << r.Todo().toStdString();
    ASSERT_EQ(recibidos.size(), 2);
    for (const Lote& l : recibidos) {
        const Lote& enviado = l.maquina == QLatin1String("CAJA1") ? l1 : l10;
        EXPECT_EQ(l.id, enviado.id);
        ASSERT_EQ(l.archivos.size(), enviado.archivos.size());
        Compara_Carpetas(l.maquina == QLatin1String("CAJA1") ? tienda1.path() : tienda10.path(), central.path(), l);
    }
    EXPECT_FALSE(QFile::exists(central.filePath(QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"))));

    // After CAJA1's batch was loaded, only its names leave the server.
    const Lote& cargado = recibidos.at(0).maquina == QLatin1String("CAJA1") ? recibidos.at(0) : recibidos.at(1);
    ASSERT_TRUE(t.Elimina_Lote_Remoto(cargado, &error)) << error.toStdString();
    QStringList quedan = QDir(remoto).entryList(QDir::Files);
    quedan.sort();
    EXPECT_EQ(quedan, (QStringList{QStringLiteral("CAJA10_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA10_TM_FA_FACTURA_TC.Kvl"),
                                   QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"), QStringLiteral("notas.txt")}));

    const QSet<QByteArray> datos = servidor.Conexiones_Datos();
    const bool activos = datos.contains("PORT") || datos.contains("EPRT");
    const bool pasivos = datos.contains("PASV") || datos.contains("EPSV");
    EXPECT_EQ(activos, !GetParam());
    EXPECT_EQ(pasivos, GetParam());

    // The password never reaches the log.
    EXPECT_FALSE(b.Tiene(CLAVE_FTP));
    EXPECT_FALSE(r.Tiene(CLAVE_FTP));
}

INSTANTIATE_TEST_SUITE_P(TransporteSync, TransporteFTP, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Pasivo" : "Activo"; });

TEST(TransporteSync, FTPTraeSoloElLoteDeSuMaquinaYNoPisaUnoSinCargar)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir central, tienda;
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA10"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "diez");
    const Lote l1 = Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "uno");
    Bitacora b;
    AjustesTransporte a = Ajustes(2, tienda.path(), &b);
    servidor.Ajusta(&a, false);
    QList<Lote> recibidos;
    QString error;
    ASSERT_TRUE(Recibe_Lotes(a, INICIO, QStringLiteral("caja1"), &recibidos, &error)) << error.toStdString();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().id, l1.id);
    QStringList locales = QDir(tienda.path()).entryList(QDir::Files);
    locales.sort();
    EXPECT_EQ(locales, (QStringList{QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"), QStringLiteral("CAJA1_PV_PRODUCTO.Kvl")}));
    // Start of day leaves the batch on the server.
    EXPECT_TRUE(QFile::exists(servidor.Ruta(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"))));

    // End of day: a batch not yet loaded in the work folder is never overwritten by a new one.
    Prepara_Lote(central.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_TC")}, "viejo");
    const QByteArray viejo = Lee_Archivo(central.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")));
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_TC")}, "nuevo");
    Bitacora c;
    AjustesTransporte s = Ajustes(4, central.path(), &c);
    servidor.Ajusta(&s, false);
    ASSERT_TRUE(Recibe_Lotes(s, FIN, {}, &recibidos, &error)) << error.toStdString();
    EXPECT_TRUE(recibidos.isEmpty());
    EXPECT_EQ(Lee_Archivo(central.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"))), viejo);
    EXPECT_TRUE(QFile::exists(servidor.Ruta(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"))));
}

TEST(TransporteSync, FTPLoteIncompletoNoSeToma)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir central;
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), FIN);
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA2"), FIN);
    // CAJA1's file is still under its upload name.
    ASSERT_TRUE(QFile::rename(servidor.Ruta(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")),
                              servidor.Ruta(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl.part"))));
    Bitacora b;
    AjustesTransporte a = Ajustes(4, central.path(), &b);
    servidor.Ajusta(&a, true);
    QList<Lote> recibidos;
    QString error;
    EXPECT_FALSE(Recibe_Lotes(a, FIN, {}, &recibidos, &error));
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().maquina, QStringLiteral("CAJA2"));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Lote incompleto de CAJA1"))) << b.Todo().toStdString();
    EXPECT_EQ(Maquinas_Con_Lote(central.path(), FIN), QStringList{QStringLiteral("CAJA2")});
}

TEST(TransporteSync, FTPNombresHostilesSeRechazan)
{
    ServidorFTP servidor(QStringLiteral("../x|a/b|../CAJA1_LOTE_FIN_DIA.Kvl|a/CAJA1_LOTE_FIN_DIA.Kvl"));
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir padre;
    ASSERT_TRUE(QDir(padre.path()).mkpath(QStringLiteral("trabajo")));
    const QString trabajo = padre.filePath(QStringLiteral("trabajo"));
    Bitacora b;
    AjustesTransporte a = Ajustes(4, trabajo, &b);
    servidor.Ajusta(&a, false);
    QList<Lote> recibidos;
    QString error;
    ASSERT_TRUE(Recibe_Lotes(a, FIN, {}, &recibidos, &error)) << error.toStdString();
    EXPECT_TRUE(recibidos.isEmpty());
    for (const char* n : {"../x", "a/b", "../CAJA1_LOTE_FIN_DIA.Kvl", "a/CAJA1_LOTE_FIN_DIA.Kvl"})
        EXPECT_TRUE(b.Tiene(QStringLiteral("Nombre de archivo no aceptado: ") + QString::fromLatin1(n))) << n;
    EXPECT_EQ(QDir(padre.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QDir(trabajo).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

struct CasoEnvioFallido {
    const char* nombre;
    std::function<void(AjustesTransporte*)> cambia;
    const char* linea;   // what the log must show
};

class EnvioFTPFallido : public ::testing::TestWithParam<CasoEnvioFallido> {};

TEST_P(EnvioFTPFallido, SeRegistraSinLaClaveYNoDejaNada)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    servidor.Ajusta(&a, false);
    GetParam().cambia(&a);
    QString error;
    EXPECT_FALSE(Envia_Lote(a, l, &error));
    EXPECT_TRUE(b.Tiene(QString::fromUtf8(GetParam().linea))) << b.Todo().toStdString();
    EXPECT_FALSE(b.Tiene(a.pwd_ftp));
    EXPECT_FALSE(error.contains(a.pwd_ftp));
    EXPECT_TRUE(QDir(servidor.Raiz()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TransporteSync, EnvioFTPFallido, ::testing::Values(
    CasoEnvioFallido{"ClaveErronea", [](AjustesTransporte* a) { a->pwd_ftp = QStringLiteral("Otra-Clave-77"); }, "ERROR: 67-"},
    CasoEnvioFallido{"SubdirectorioInexistente", [](AjustesTransporte* a) { a->subdir_ftp = QStringLiteral("no_existe,"); },
                     "Cambio a subdirectorio no realizado."},
    CasoEnvioFallido{"SubdirectorioVacio", [](AjustesTransporte* a) { a->subdir_ftp = QStringLiteral(",x,"); },
                     "Cambio a subdirectorio no realizado."},
    CasoEnvioFallido{"ServidorInalcanzable", [](AjustesTransporte* a) { a->puerto_ftp = 1; }, "ERROR: 7-"}),
    [](const ::testing::TestParamInfo<CasoEnvioFallido>& i) { return std::string(i.param.nombre); });

// Dial-up through test scripts: each writes what it was called with into a trace file.
class MarcadoSync : public ::testing::Test {
protected:
    QTemporaryDir dir, tienda, compartida;
    Bitacora b;
    QString traza = dir.filePath(QStringLiteral("traza"));

    QStringList Orden(const char* que, int salida)
    {
        const QString guion = dir.filePath(QString::fromLatin1(que) + QStringLiteral(".sh"));
        QFile f(guion);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Much output on stdout must not stall the command.
        f.write("echo \"$0 $1\" >> \"$2\"\nhead -c 200000 /dev/zero\necho 'linea ocupada' >&2\nexit "
                + QByteArray::number(salida) + "\n");
        return {QStringLiteral("/bin/sh"), guion, QString::fromLatin1(que), traza};
    }
    // A store's end-of-day transport to the shared folder, dialled by the two scripts.
    AjustesTransporte Marcando(int salida_marca, int salida_cuelga)
    {
        AjustesTransporte a = Ajustes(3, tienda.path(), &b);
        a.path_copy = compartida.path();
        a.dial_up = true;
        a.orden_marcado = Orden("marca", salida_marca);
        a.orden_colgado = Orden("cuelga", salida_cuelga);
        return a;
    }
    QList<QByteArray> Llamadas() const { return Lee_Archivo(traza).trimmed().split('\n'); }
};

TEST_F(MarcadoSync, MarcaAntesYCuelgaDespues)
{
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    QString error;
    ASSERT_TRUE(Envia_Lote(Marcando(0, 0), l, &error)) << error.toStdString();
    ASSERT_EQ(Llamadas().size(), 2);
    EXPECT_TRUE(Llamadas().at(0).endsWith("marca"));
    EXPECT_TRUE(Llamadas().at(1).endsWith("cuelga"));
    const QString todo = b.Todo();
    EXPECT_TRUE(todo.indexOf(QStringLiteral("Dial-Up conectado")) < todo.indexOf(QStringLiteral("Archivo copiado")));
    EXPECT_TRUE(todo.indexOf(QStringLiteral("Archivo copiado")) < todo.indexOf(QStringLiteral("Dial-Up desconectado")));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Evalua si debe marcar el Dial-Up: 1")));
}

TEST_F(MarcadoSync, FalloDelMarcadoDetieneElTransporte)
{
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Transporte t(Marcando(3, 0));
    QString error;
    EXPECT_FALSE(t.Envia_Lote(l, &error));
    EXPECT_EQ(error, QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA));
    EXPECT_TRUE(b.Tiene(QStringLiteral("No se conectó al Dial-Up (código 3: linea ocupada)"))) << b.Todo().toStdString();
    // A failed dial stops every later operation without dialling again.
    QList<Lote> recibidos;
    EXPECT_FALSE(t.Recibe_Lotes(FIN, {}, &recibidos, &error));
    EXPECT_TRUE(QDir(compartida.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Llamadas().size(), 1);
    EXPECT_TRUE(t.Cuelga(&error));   // nothing was dialled, nothing to hang up
}

TEST_F(MarcadoSync, FalloDelColgadoSeInforma)
{
    {
        Transporte t(Marcando(0, 1));
        QString error;
        ASSERT_TRUE(t.Conecta(&error));
        EXPECT_FALSE(t.Cuelga(&error));
        EXPECT_EQ(error, QString::fromUtf8(MENSAJE_DIAL_UP_NO_DESCONECTA));
    }
    EXPECT_TRUE(b.Tiene(QStringLiteral("No se desconectó el Dial-Up")));
    // The hang-up is tried once: the destructor does not repeat it.
    EXPECT_EQ(Llamadas().size(), 2);
}

TEST_F(MarcadoSync, SinOrdenConfiguradaNoSeConecta)
{
    AjustesTransporte a = Marcando(0, 0);
    a.orden_marcado.clear();
    QString error;
    Transporte t(a);
    EXPECT_FALSE(t.Conecta(&error));
    EXPECT_TRUE(b.Tiene(QStringLiteral("No se conectó al Dial-Up (no hay orden configurada)")));
}

TEST_F(MarcadoSync, ColgadoAlFinalAunqueNadieLoPida)
{
    {
        Transporte t(Marcando(0, 0));
        bool pendiente = true;
        QString error;
        ASSERT_TRUE(t.Lote_Pendiente(QStringLiteral("CAJA1"), FIN, &pendiente, &error));
        EXPECT_FALSE(pendiente);
    }
    EXPECT_TRUE(b.Tiene(QStringLiteral("Dial-Up desconectado")));
    EXPECT_EQ(Llamadas().size(), 2);
}

} // namespace
