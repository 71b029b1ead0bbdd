// The transport moves whole batches through a shared folder and a real local FTP server, inside a
// dial-up made by configured commands.
#include "sync/Ajustes.h"
#include "sync/ArchivoIntercambio.h"
#include "sync/Ejecucion.h"
#include "sync/Transporte.h"
#include "sync/tests/DerechosArchivo.h"
#include "sync/tests/LotesPrueba.h"
#include "sync/tests/ServidorFTP.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Drives the batch transport end to end with GoogleTest and judges it by the files left in each
// folder, the error text and the log lines. A test usually has Prepara_Lote write a batch into a
// temporary work folder, builds settings with Ajustes, adds a route (path_copy, the local FTP
// server or both), and then sends, fetches or inspects. Sending and receiving sides share nothing
// but that route, so what arrives must have travelled through it. Bitacora collects the log
// through a callback and must outlive the transport. The last group wraps the same operations in a
// dial-up faked by shell scripts.
const QString FIN = QString::fromLatin1(TIPO_LOTE_FIN_DIA);
const QString INICIO = QString::fromLatin1(TIPO_LOTE_INICIO_DIA);

// Every line the transport logs, kept for the test.
struct Bitacora {
    // Kept as separate lines in arrival order, so a test can match a whole line, filter by prefix
    // or compare positions. Tiene searches the joined text and therefore accepts a fragment of any
    // line.
    QStringList lineas;
    QString Todo() const { return lineas.join(QLatin1Char('\n')); }
    bool Tiene(const QString& texto) const { return Todo().contains(texto); }
};

// Gives the least a transport needs: a mode, its work folder and a log. No route is set, so the
// caller must add path_copy or call ServidorFTP::Ajusta. Throughout these tests end of day is sent
// in mode 3 and fetched in mode 4, and start of day is sent in mode 1 and fetched in mode 2.
AjustesTransporte Ajustes(int modo, const QString& ref, Bitacora* b)
{
    AjustesTransporte a;
    a.modo = modo;
    a.path_ref = ref;
    // The callback holds the bare pointer, and copies of the settings carry it along. A transport
    // can still log while it is being destroyed (the hang-up does), so the Bitacora has to be
    // declared before the Transporte that writes to it.
    a.bitacora = [b](const QString& s) { b->lineas << s; };
    return a;
}

// Compares byte by byte the files that l names, and only those. A surplus file in either folder
// goes unnoticed, and an empty list passes without comparing anything, so tests that care also
// check the folder's entries or the size of the list.
void Compara_Carpetas(const QString& a, const QString& b, const Lote& l)
{
    for (const ArchivoLote& f : l.archivos)
        EXPECT_EQ(Lee_Archivo(QDir(a).filePath(f.nombre)), Lee_Archivo(QDir(b).filePath(f.nombre))) << f.nombre.toStdString();
}

TEST(TransporteSync, LoteIdaYVueltaPorCarpetaCompartida)
{
    // Three separate folders: the sender's work folder, the shared folder in the middle and the
    // receiver's work folder. Nothing can show up in the third unless it passed through the
    // second.
    QTemporaryDir tienda, compartida, otra_tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte envio = Ajustes(3, tienda.path(), &b);
    // Only path_copy is set, so this transport has the shared folder as its single route.
    envio.path_copy = compartida.path();
    QString error;
    ASSERT_TRUE(Envia_Lote(envio, l, &error)) << error.toStdString() << b.Todo().toStdString();
    EXPECT_TRUE(b.Tiene(QStringLiteral("Evalua si hay directorio de copia: ") + compartida.path()));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Archivo copiado --> origen: ")));
    // Checks the copy as the central side would, from the shared folder alone. The null argument
    // means the batch read back is not wanted here, only the verdict.
    EXPECT_TRUE(Verifica_Lote(compartida.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, nullptr, &error)) << error.toStdString();
    Compara_Carpetas(tienda.path(), compartida.path(), l);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(compartida.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // The previous end-of-day batch still waits: a new one is refused and nothing is changed.
    Transporte t(envio);
    // Starts at the opposite of the expected answer, so a call that returned true without writing
    // the flag would fail the next check.
    bool pendiente = false;
    ASSERT_TRUE(t.Lote_Pendiente(QStringLiteral("CAJA1"), FIN, &pendiente, &error));
    EXPECT_TRUE(pendiente);
    // The bytes are taken before the work folder is rewritten. The next step puts other rows
    // ("nuevo") under the same file names, so even one file copied by the refused send would show
    // as a difference here.
    const QByteArray antes = Lee_Archivo(compartida.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")));
    Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "nuevo");
    EXPECT_FALSE(t.Envia_Lote(l, &error));
    EXPECT_EQ(Lee_Archivo(compartida.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"))), antes);

    // The other way (a store's start of day): fetched into the work folder and checked.
    Bitacora r;
    // Mode and batch type are independent arguments: this side runs in mode 2 and asks for the FIN
    // batch that was just sent.
    AjustesTransporte recibo = Ajustes(2, otra_tienda.path(), &r);
    recibo.path_copy = compartida.path();
    QList<Lote> recibidos;
    ASSERT_TRUE(Recibe_Lotes(recibo, FIN, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();
    // Fatal on purpose: first() on an empty QList is not allowed, so the test must stop here if
    // nothing came.
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().id, l.id);
    Compara_Carpetas(compartida.path(), otra_tienda.path(), l);
}

TEST(TransporteSync, InicioDeDiaNuevoReemplazaAlAnterior)
{
    QTemporaryDir central, compartida, tienda;
    // Sender and receiver write to the same log, which lets the checks below see the removals of
    // both sides in the order they took place.
    Bitacora b;
    AjustesTransporte envio = Ajustes(3, central.path(), &b);
    envio.path_copy = compartida.path();
    AjustesTransporte recibo = Ajustes(2, tienda.path(), &b);
    recibo.path_copy = compartida.path();
    QString error;
    QList<Lote> recibidos;
    // The first round leaves "viejo" in the shared folder and in the store's work folder. Both
    // places must hold a batch, or the second round would have nothing to replace.
    const Lote viejo = Prepara_Lote(central.path(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "viejo");
    ASSERT_TRUE(Envia_Lote(envio, viejo, &error)) << error.toStdString();
    ASSERT_TRUE(Recibe_Lotes(recibo, INICIO, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();

    // The next day's batch replaces the one still waiting, on both sides, and the log says where
    // each removal took place.
    b.lineas.clear();
    // Same machine, type and table as before, with other rows, so both batches use identical file
    // names and only their contents and ids tell them apart.
    const Lote nuevo = Prepara_Lote(central.path(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "nuevo");
    ASSERT_TRUE(Envia_Lote(envio, nuevo, &error)) << error.toStdString();
    ASSERT_TRUE(Recibe_Lotes(recibo, INICIO, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();
    // "Elimina los archivos: " names the folder and the machine's files, then each file removed.
    EXPECT_EQ(b.lineas.filter(QStringLiteral("Elimina los archivos: ")),
              (QStringList{QStringLiteral("Elimina los archivos: ") + compartida.filePath(QStringLiteral("CAJA1*.Kvl")),
                           QStringLiteral("Elimina los archivos: ") + tienda.filePath(QStringLiteral("CAJA1*.Kvl"))}))
        << b.Todo().toStdString();
    // Each list starts with the pattern from the heading line and goes on with the files expected
    // right below it. For the shared folder that is three entries, so two lines are compared:
    // manifest, then PV_PRODUCTO. For the store it is two entries, so just the manifest line is
    // compared, and what the log says after it is not looked at.
    for (const QStringList& eliminados :
         {QStringList{compartida.filePath(QStringLiteral("CAJA1*.Kvl")), compartida.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl")),
                      compartida.filePath(QStringLiteral("CAJA1_PV_PRODUCTO.Kvl"))},
          QStringList{tienda.filePath(QStringLiteral("CAJA1*.Kvl")), tienda.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"))}}) {
        // QStringList::indexOf matches the whole line and gives -1 when it is absent. The
        // assertion that follows keeps a -1 from turning into mid(0, ...), which would compare the
        // start of the log instead.
        const qsizetype k = b.lineas.indexOf(QStringLiteral("Elimina los archivos: ") + eliminados.first());
        ASSERT_GE(k, 0);
        EXPECT_EQ(b.lineas.mid(k + 1, eliminados.size() - 1), eliminados.mid(1)) << b.Todo().toStdString();
    }
    // The search is case sensitive, so "ELIMINA: ", the wording used for removals on the FTP
    // server, does not match the "Elimina los archivos: " lines checked above.
    EXPECT_FALSE(b.Tiene(QStringLiteral("ELIMINA: "))) << "a folder's removals are not the server's";
    EXPECT_TRUE(b.Tiene(QStringLiteral("Inicio de copia con archivo: CAJA1_PV_PRODUCTO.Kvl")));
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().id, nuevo.id);
    // Content is checked as well as the id, because the file name alone is the same for both days.
    EXPECT_EQ(Lee_Archivo(tienda.filePath(QStringLiteral("CAJA1_PV_PRODUCTO.Kvl"))), Filas_Prueba(1, "nuevo"));
    // Reads the batch back from the store's folder as the store side sees it. This proves that
    // manifest and data on disk belong together, apart from what the receive reported in its list.
    Lote l;
    ASSERT_TRUE(Verifica_Lote(tienda.path(), QStringLiteral("CAJA1"), INICIO, LadoLote::Tienda, &l, &error)) << error.toStdString();
    EXPECT_EQ(l.id, nuevo.id);
}

// An unreachable shared folder must make the send return false and leave an "ERROR: " line, not
// pass as a send with nothing to do.
TEST(TransporteSync, CarpetaCompartidaInexistenteSeRegistraYFalla)
{
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    // A path inside the temporary folder that is never created, so it cannot exist by chance on
    // the machine running the test.
    a.path_copy = tienda.filePath(QStringLiteral("no-existe"));
    QString error;
    EXPECT_FALSE(Envia_Lote(a, l, &error));
    EXPECT_TRUE(b.Tiene(QStringLiteral("ERROR: "))) << b.Todo().toStdString();
    // The FTP question is logged as well, with 0, because these settings were never given a
    // server.
    EXPECT_TRUE(b.Tiene(QStringLiteral("Evalua si hay copia FTP: 0")));
}

TEST(TransporteSync, LoteIncompletoNoSeEnvia)
{
    QTemporaryDir tienda, compartida;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    // The file goes after the batch was described, so l and the manifest still name it. The send
    // has to find the gap by looking at the folder.
    QFile::remove(tienda.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")));
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    a.path_copy = compartida.path();
    QString error;
    EXPECT_FALSE(Envia_Lote(a, l, &error));
    // The other data file is intact, yet it must not be copied either: a batch is checked before
    // its first file leaves, and the other side never sees half of one.
    EXPECT_TRUE(QDir(compartida.path()).entryList(QDir::Files).isEmpty());
}

// A shared folder that is the work folder itself, however it is written: nothing to carry, the
// batch is already where the other side takes it, and it is still seen waiting there.
class MismaCarpeta : public ::testing::TestWithParam<const char*> {};

// Runs once for each spelling of the folder. In every round the send succeeds without copying, the
// batch counts as waiting, the receive succeeds without bringing anything, and the batch can still
// be checked where it lies.
TEST_P(MismaCarpeta, NadaQueCopiarYElLoteSigueEnSuSitio)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("KVLSync")));
    // A symbolic link to the work folder. Cleaning up slashes and "./" is not enough to see that
    // "enlace/" is the same place; the link has to be followed.
    ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("KVLSync")), raiz.filePath(QStringLiteral("enlace"))));
    const QString trabajo = raiz.filePath(QStringLiteral("KVLSync/"));
    // The work path stays fixed as "KVLSync/" while this one takes the spelling under test, for
    // example "<raiz>/KVLSync/./".
    const QString copia = raiz.filePath(QString::fromUtf8(GetParam()));
    for (const QString& tipo : {FIN, INICIO}) {
        SCOPED_TRACE(tipo.toStdString());
        const Lote l = Prepara_Lote(trabajo, QStringLiteral("CAJA1"), tipo);
        // Hidden files are listed too, so a leftover temporary copy would count as a change.
        // Sorting by name makes the two listings comparable.
        const QStringList antes = QDir(trabajo).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        Bitacora b;
        AjustesTransporte envio = Ajustes(tipo == FIN ? 3 : 1, trabajo, &b);
        envio.path_copy = copia;
        QString error;
        ASSERT_TRUE(Envia_Lote(envio, l, &error)) << error.toStdString() << b.Todo().toStdString();
        EXPECT_TRUE(b.Tiene(QStringLiteral("El directorio de copia es el mismo directorio de proceso: no hay archivos que copiar")));
        EXPECT_FALSE(b.Tiene(QStringLiteral("Archivo copiado")));
        // If the transport copied the batch onto itself or first cleared the "destination", it
        // would damage or delete the only copy there is. The listing must be unchanged.
        EXPECT_EQ(QDir(trabajo).entryList(QDir::Files | QDir::Hidden, QDir::Name), antes);

        Transporte t(envio);
        bool pendiente = false;
        ASSERT_TRUE(t.Lote_Pendiente(QStringLiteral("CAJA1"), tipo, &pendiente, &error)) << error.toStdString();
        EXPECT_TRUE(pendiente);

        // The receiving mode that matches each type: 4 for end of day, 2 for start of day.
        // Lado_Lote below derives from it the side that checks the batch.
        AjustesTransporte recibo = Ajustes(tipo == FIN ? 4 : 2, trabajo, &b);
        recibo.path_copy = copia;
        QList<Lote> recibidos;
        ASSERT_TRUE(Recibe_Lotes(recibo, tipo, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString();
        // An empty list with a true result is the contract here: nothing was carried, and that is
        // no failure. A caller that loads only what the list holds would miss this batch, so it is
        // looked up in the work folder instead.
        EXPECT_TRUE(recibidos.isEmpty());
        Lote en_sitio;
        ASSERT_TRUE(Verifica_Lote(trabajo, QStringLiteral("CAJA1"), tipo, Lado_Lote(recibo.modo), &en_sitio, &error)) << error.toStdString();
        EXPECT_EQ(en_sitio.id, l.id);
        // Clears the folder for the second type. It also shows that a batch read back with
        // Verifica_Lote carries enough to be removed.
        ASSERT_TRUE(Elimina_Lote(trabajo, en_sitio, &error));
    }
}

// Tests are named by index because GoogleTest does not accept slashes or dots, which the values
// contain, in a test name.
INSTANTIATE_TEST_SUITE_P(TransporteSync, MismaCarpeta, ::testing::Values("KVLSync/", "KVLSync", "KVLSync/./", "enlace/"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::to_string(i.index); });

// What can happen to a batch while it waits on the other side.
struct CasoDano {
    // Becomes the test's name, so it has to be unique within the suite and made of letters, digits
    // or underscores.
    const char* nombre;
    std::function<void(const QString& carpeta)> dana;   // empty: left whole
    const char* motivo;   // what the check says; null: whole
    // False when no id may be reported. That covers a manifest that is gone or cut, and also one
    // that reads well but is unsigned or whose signature does not match.
    bool id_legible = true;
    bool nombra_destino = false;   // the reason names the file where it waits, not a scratch copy
};

class LotePendienteDanado : public ::testing::TestWithParam<CasoDano> {};

// Checked whole on both legs: a shared folder and the FTP server.
TEST_P(LotePendienteDanado, SeRevisaEnteroYSoloUnoDanadoSeReenvia)
{
    // Each case runs over both routes: send whole, damage what arrived, ask what is waiting, try a
    // plain send, then a resend, and finally compare with the store's files. The store's folder is
    // never touched, so it remains the reference for "whole".
    const CasoDano c = GetParam();
    ServidorFTP servidor;
    // A port of 0 means that the test server did not start. Stopping here gives one clear failure
    // instead of a series of connection errors.
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    for (const bool ftp : {false, true}) {
        SCOPED_TRACE(ftp ? "FTP" : "carpeta");
        QTemporaryDir compartida;
        Bitacora b;
        AjustesTransporte a = Ajustes(3, tienda.path(), &b);
        // One route at a time. With the server set, path_copy stays empty, and the other way
        // round, so a result cannot come from the wrong leg.
        if (ftp)
            servidor.Ajusta(&a, false);
        else
            a.path_copy = compartida.path();
        const QString destino = ftp ? servidor.Raiz() : compartida.path();
        QString error;
        ASSERT_TRUE(Envia_Lote(a, l, &error)) << error.toStdString();
        // The "Entero" case has an empty std::function, and calling one throws
        // std::bad_function_call.
        if (c.dana) c.dana(destino);

        Transporte t(a);
        bool pendiente = false;
        EstadoLotePendiente estado;
        // A damaged batch is an answer, not an error: the call returns true, sets pendiente and
        // puts the damage into estado. False is left for a check that could not be made.
        ASSERT_TRUE(t.Lote_Pendiente(QStringLiteral("CAJA1"), FIN, &pendiente, &error, &estado)) << error.toStdString();
        EXPECT_TRUE(pendiente);
        // The same test covers both directions: damage must be reported with its reason, and a
        // whole batch must not be called damaged.
        EXPECT_EQ(estado.danado, c.motivo != nullptr);
        if (c.motivo) {
            EXPECT_TRUE(estado.motivo.contains(QString::fromUtf8(c.motivo))) << estado.motivo.toStdString();
        }
        if (c.nombra_destino) {
            const QString donde = ftp ? QStringLiteral("ftp://127.0.0.1:%1/").arg(servidor.Puerto())
                                      : QDir::cleanPath(compartida.path()) + QLatin1Char('/');
            EXPECT_TRUE(estado.motivo.contains(donde + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"))) << estado.motivo.toStdString();
        }
        // A manifest that does not read gives no id.
        EXPECT_EQ(estado.id, c.id_legible ? l.id : QString());
        // Not a resend: the batch waiting is never replaced.
        EXPECT_FALSE(t.Envia_Lote(l, &error));
        // The resend puts the same batch there whole again.
        ASSERT_TRUE(t.Envia_Lote(l, &error, true)) << error.toStdString();
        Lote otra_vez;
        // Checked as the centre would check it, so a resend that repaired the data but left a bad
        // manifest, or the reverse, fails here.
        ASSERT_TRUE(Verifica_Lote(destino, QStringLiteral("CAJA1"), FIN, LadoLote::Central, &otra_vez, &error)) << error.toStdString();
        // The id is unchanged after the resend: it restores the same batch and does not produce a
        // new one.
        EXPECT_EQ(otra_vez.id, l.id);
        Compara_Carpetas(tienda.path(), destino, l);
        EXPECT_FALSE(b.Tiene(CLAVE_FTP));
        ASSERT_TRUE(Elimina_Lote(destino, otra_vez, &error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    TransporteSync, LotePendienteDanado,
    ::testing::Values(
        CasoDano{"Entero", {}, nullptr},
        CasoDano{"ArchivoCambiado",
                 [](const QString& c) { Escribe_Archivo(c, QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl"), Filas_Prueba(1, "B")); },
                 "CAJA1_TM_FA_FACTURA_ENC.Kvl no es el del manifiesto"},
        CasoDano{"ArchivoQueFalta", [](const QString& c) { QFile::remove(QDir(c).filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"))); },
                 "falta CAJA1_TM_FA_FACTURA_TC.Kvl"},
        CasoDano{"ManifiestoCortado",
                 [](const QString& c) {
                     // Cuts the manifest in half, as an interrupted write could. The division is
                     // whole, so 301 bytes would leave the first 150. The data files are
                     // untouched, and the only thing wrong is that the manifest cannot be read.
                     const QString m = QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
                     const QByteArray texto = Lee_Archivo(m);
                     QFile::remove(m);
                     Escribe_Archivo(c, QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), texto.left(texto.size() / 2));
                 },
                 "Manifiesto no válido", false, true},
        CasoDano{"ManifiestoPerdido",
                 [](const QString& c) { QFile::remove(QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"))); },
                 "sin su manifiesto CAJA1_LOTE_FIN_DIA.Kvl", false},
        // Forged there: the centre would refuse it, and its id is nobody's.
        CasoDano{"ArchivoCambiadoConSuResumen",
                 [](const QString& c) {
                     // Changes the rows and also the digest that the manifest holds for them, so
                     // file and manifest agree again. Comparing digests finds nothing; the
                     // signature over the manifest is what gives it away.
                     Falsifica_Archivo(c, QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"),
                                       Filas_Prueba(2, "falso"));
                 },
                 "Lote rechazado de CAJA1: la firma no es válida", false},
        CasoDano{"ManifiestoSinFirma",
                 [](const QString& c) {
                     // Takes out just the signature and leaves the rest of the manifest as it was.
                     // This must be told apart from a wrong signature, hence the different reason
                     // expected below.
                     const QByteArray texto = Sin_Firma(Lee_Archivo(QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"))));
                     QFile::remove(QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl")));
                     Escribe_Archivo(c, QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), texto);
                 },
                 "Lote rechazado de CAJA1: no está firmado", false}),
    [](const ::testing::TestParamInfo<CasoDano>& i) { return std::string(i.param.nombre); });

// A batch its store's key did not sign is not taken from the shared folder nor from the server: the
// centre's end of day (a file changed and its digest recomputed) and a store's start of day (one the
// centre signed for another store) bring none of its files into the work folder. It is kept whole as
// it waited in the work folder's folder of refused batches, named in the run log, and its manifest
// leaves the origin, its data files staying there; the batch sent again whole by its store is then taken.
TEST(TransporteSync, UnLoteQueSuTiendaNoFirmoNoSeTrae)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    // The key of a second store, 01/02. The start-of-day case signs with it, which yields a
    // manifest whose signature holds but which is meant for another store than the receiver's
    // 01/01.
    const ClaveLote otra = Clave_Nueva(QStringLiteral("01"), QStringLiteral("02"));
    Pon_Clave_Lote(LadoLote::Central, otra);
    for (const bool ftp : {false, true}) {
        SCOPED_TRACE(ftp ? "FTP" : "carpeta");
        QTemporaryDir origen, compartida, destino;
        const QString lejos = ftp ? servidor.Raiz() : compartida.path();
        // One direction of the exchange: batch type, sending mode, receiving mode, the change made
        // to the batch while it waits, and the reason the receiver must give.
        struct Caso {
            QString tipo;
            int envia, recibe;
            std::function<void()> falsifica;
            const char* motivo;
        };
        // The lambdas capture lejos and otra by reference. They are run further down in the same
        // round of the loop, while both are still alive.
        const Caso casos[] = {
            {FIN, 3, 4,
             [&] {
                 Falsifica_Archivo(lejos, QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"),
                                   Filas_Prueba(1, "un cierre de 1.00"));
             },
             "Lote rechazado de CAJA1: la firma no es válida"},
            {INICIO, 1, 2,
             [&] {
                 const QString ruta = QDir(lejos).filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"));
                 QByteArray texto = Sin_Firma(Lee_Archivo(ruta));
                 // The line ending is part of the search, so the whole value 01 is replaced. The
                 // batch is then signed again; without that, the refusal would come from the
                 // signature and the check of the store would never be reached.
                 texto.replace("SUCURSAL=01\r\n", "SUCURSAL=02\r\n");
                 Escribe_Firmado(ruta, texto, otra.inicio_dia);
             },
             "Lote rechazado de CAJA1: es para la tienda 01/02 y este equipo es de la tienda 01/01"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.tipo.toStdString());
            const Lote l = Prepara_Lote(origen.path(), QStringLiteral("CAJA1"), c.tipo);
            Bitacora b;
            AjustesTransporte envio = Ajustes(c.envia, origen.path(), &b);
            AjustesTransporte recibo = Ajustes(c.recibe, destino.path(), &b);
            // Both settings get the same route, since the receiver has to look exactly where the
            // sender left the batch.
            for (AjustesTransporte* a : {&envio, &recibo}) {
                if (ftp) servidor.Ajusta(a, false);
                else a->path_copy = compartida.path();
            }
            QString error;
            ASSERT_TRUE(Envia_Lote(envio, l, &error)) << error.toStdString();
            // The change comes after a proper send, so the sender's own files stay whole and can
            // be sent again further down.
            c.falsifica();
            // Taken after the change. It is the reference for two checks: what is set aside must
            // equal it in full, and what stays at the origin must equal it less the manifest.
            const QMap<QString, QByteArray> falsos = Contenido_Carpeta(lejos);
            QList<Lote> recibidos;
            // An empty machine name asks for whatever machine's batch is waiting. The refusal
            // makes the call return false and adds nothing to the list.
            EXPECT_FALSE(Recibe_Lotes(recibo, c.tipo, QString(), &recibidos, &error));
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.motivo))) << error.toStdString();
            EXPECT_TRUE(recibidos.isEmpty());
            // Only files directly in the work folder are counted. The folder that keeps refused
            // batches is a subfolder and does not disturb this check.
            EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty()) << QDir(destino.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
            const QStringList apartados = Lotes_Apartados(destino.path());
            ASSERT_EQ(apartados.size(), 1) << b.Todo().toStdString();
            EXPECT_EQ(Contenido_Carpeta(apartados.first()), falsos) << "kept whole, as it waited";
            EXPECT_TRUE(b.Tiene(QStringLiteral("Lote rechazado de CAJA1 guardado como estaba en ")
                                + (ftp ? QStringLiteral("ftp://") : QDir::toNativeSeparators(lejos)))) << b.Todo().toStdString();
            EXPECT_TRUE(b.Tiene(QDir::toNativeSeparators(apartados.first()))) << b.Todo().toStdString();
            // Without its manifest the batch can no longer be taken, so removing that one file is
            // enough to stop it from being fetched and refused on every run.
            QMap<QString, QByteArray> quedan = falsos;
            quedan.remove(Nombre_Manifiesto(QStringLiteral("CAJA1"), c.tipo));
            EXPECT_EQ(Contenido_Carpeta(lejos), quedan) << "its manifest leaves the origin, its data files stay";
            // Nothing waits to be fetched and refused again.
            EXPECT_TRUE(Recibe_Lotes(recibo, c.tipo, QString(), &recibidos, &error)) << error.toStdString();
            // Data files without a manifest are no batch to receive: the result is true and the
            // list empty, not an error about something incomplete.
            EXPECT_TRUE(recibidos.isEmpty());
            // The next type in the loop expects to find exactly one batch set aside, so this
            // round's must go.
            ASSERT_TRUE(QDir(QDir(destino.path()).filePath(QStringLiteral("rechazados"))).removeRecursively());

            // The data files left at the origin still count as a waiting batch, and a plain send
            // would be refused for end of day. The last argument marks it as a resend, which may
            // write over them.
            ASSERT_TRUE(Transporte(envio).Envia_Lote(l, &error, true)) << error.toStdString();
            ASSERT_TRUE(Recibe_Lotes(recibo, c.tipo, QString(), &recibidos, &error)) << error.toStdString() << b.Todo().toStdString();
            ASSERT_EQ(recibidos.size(), 1);
            EXPECT_EQ(recibidos.first().id, l.id);
            Compara_Carpetas(origen.path(), destino.path(), l);
            // Both ends are emptied, because the next type uses the same folders and a leftover
            // would alter its snapshots.
            ASSERT_TRUE(Elimina_Lote(lejos, l, &error));
            ASSERT_TRUE(Elimina_Lote(destino.path(), recibidos.first(), &error));
        }
    }
}

// A batch the centre refused goes aside, and only it: another machine's batch, even one whose name
// goes on from its machine's, stays where it is, and the store's batch that waits on the server
// since (a manifest other than the refused one) is neither removed nor kept out: the next fetch takes it.
TEST(TransporteSync, ApartarUnLoteRechazadoNoTocaOtroNiElQueLlegaDespues)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir central;
    // Nothing in this batch is altered. Aparta_Rechazado is told the machine and the type and acts
    // on that, so the test can look purely at which files it moves.
    Prepara_Lote(central.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "F");
    // Names chosen to trap a prefix match: "CAJA1*" would take in CAJA10, and even "CAJA1_*" would
    // take the files of the machine CAJA1_TM_FA, such as CAJA1_TM_FA_LOTE_FIN_DIA.Kvl.
    for (const QString& otra : {QStringLiteral("CAJA10"), QStringLiteral("CAJA1_TM_FA")}) Prepara_Lote(central.path(), otra, FIN);
    // The two patterns pick the manifest and the two data files of CAJA1.
    // "CAJA1_TM_FA_TM_FA_FACTURA_ENC.Kvl", from the other machine, fits neither. The count of 3
    // guards the patterns themselves.
    const QMap<QString, QByteArray> rechazado = Contenido_Carpeta(central.path(), {QStringLiteral("CAJA1_LOTE_*"), QStringLiteral("CAJA1_TM_FA_FACTURA_*")});
    ASSERT_EQ(rechazado.size(), 3);
    const QMap<QString, QByteArray> otras = Contenido_Carpeta(
        central.path(), {QStringLiteral("CAJA10_*"), QStringLiteral("CAJA1_TM_FA_LOTE_*"), QStringLiteral("CAJA1_TM_FA_TM_FA_*")});
    // Two machines with a manifest and two data files each.
    ASSERT_EQ(otras.size(), 6);
    // Written straight into the server's folder with other rows ("G"), so it has the same file
    // names as the refused batch and a different manifest. That difference is what must protect it
    // from removal.
    const Lote genuino = Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "G");
    const QMap<QString, QByteArray> en_el_servidor = Contenido_Carpeta(servidor.Raiz());
    Bitacora b;
    AjustesTransporte a = Ajustes(4, central.path(), &b);
    servidor.Ajusta(&a, false);
    QString error;
    {
        // The block ends this transport before the receive below starts one of its own.
        Transporte t(a);
        ASSERT_TRUE(t.Aparta_Rechazado(QStringLiteral("CAJA1"), FIN, &error)) << error.toStdString() << b.Todo().toStdString();
    }
    const QStringList apartados = Lotes_Apartados(central.path());
    ASSERT_EQ(apartados.size(), 1);
    // The names are compared first because a failure then prints a short list; the next check
    // covers the contents as well.
    EXPECT_EQ(Contenido_Carpeta(apartados.first()).keys(), rechazado.keys());
    EXPECT_EQ(Contenido_Carpeta(apartados.first()), rechazado);
    EXPECT_EQ(Contenido_Carpeta(central.path()).keys(), otras.keys()) << "the other machines' batches stay";
    EXPECT_EQ(Contenido_Carpeta(central.path()), otras);
    EXPECT_EQ(Contenido_Carpeta(servidor.Raiz()), en_el_servidor) << "the batch sent since stays on the server";
    EXPECT_TRUE(b.Tiene(QStringLiteral("El manifiesto CAJA1_LOTE_FIN_DIA.Kvl de ftp://127.0.0.1:%1 ya no es el rechazado: se deja "
                                       "para tomarlo").arg(servidor.Puerto())))
        << b.Todo().toStdString();
    // With the refused batch out of the way the names are free, and the one waiting on the server
    // comes in under them. The other machines' files in the work folder do not hinder it.
    QList<Lote> recibidos;
    ASSERT_TRUE(Recibe_Lotes(a, FIN, QStringLiteral("CAJA1"), &recibidos, &error)) << error.toStdString() << b.Todo().toStdString();
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().id, genuino.id);
    Compara_Carpetas(servidor.Raiz(), central.path(), genuino);
}

// A file that cannot be read or written is said in Spanish, with its path and the reason, never in
// the system's own English words: a reader of a file that is not there, a copy on the shared folder
// where a folder stands in a file's place.
TEST(TransporteSync, LosFallosDeArchivoSeDicenEnEspanolConSuRuta)
{
    QTemporaryDir tienda, compartida;
    {
        const QString ruta = tienda.filePath(QStringLiteral("NO_ESTA.Kvl"));
        LectorIntercambio lector;
        QString error;
        EXPECT_FALSE(lector.Abre(ruta, FormatoIntercambio{}, &error));
        EXPECT_EQ(error, QStringLiteral("No se pudo abrir el archivo %1: no existe").arg(ruta));
    }
    {
        const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
        // A folder already has the name of the first data file, so the copy cannot take its final
        // name. This failure does not depend on rights and therefore also shows up when the tests
        // run as root.
        ASSERT_TRUE(QDir(compartida.path()).mkpath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")));
        Bitacora b;
        AjustesTransporte a = Ajustes(3, tienda.path(), &b);
        a.path_copy = compartida.path();
        QString error;
        EXPECT_FALSE(Envia_Lote(a, l, &error));
        // The message shows the path with the system's own separators, so the expected text has to
        // be converted in the same way.
        const QString destino = QDir::toNativeSeparators(compartida.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")));
        EXPECT_TRUE(error.contains(QStringLiteral("No se pudo terminar el archivo %1: es una carpeta").arg(destino))) << error.toStdString();
        EXPECT_TRUE(b.Tiene(QStringLiteral("ERROR: No se pudo terminar el archivo %1: es una carpeta").arg(destino))) << b.Todo().toStdString();
    }
}

// A download that the server refuses names the file and the server in the operator's words.
TEST(TransporteSync, FTPDescargaRechazadaDiceQueArchivoYDeQueServidor)
{
    // The second argument is the FTP user's rights in pyftpdlib's letters: "e" to change folder
    // and "l" to list, without "r" to read. The batch is seen in the listing, and the failure
    // comes at the download.
    ServidorFTP servidor({}, QStringLiteral("el"));
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir central;
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte a = Ajustes(4, central.path(), &b);
    servidor.Ajusta(&a, false);
    QList<Lote> recibidos;
    QString error;
    EXPECT_FALSE(Recibe_Lotes(a, FIN, {}, &recibidos, &error));
    // The reason first, in Spanish, then the server's own reply; no library number in front.
    const QStringList errores = b.lineas.filter(QStringLiteral("ERROR: "));
    // Exactly one error line: the manifest is the first file asked for, and once it cannot be had
    // the data files are not tried one after the other.
    ASSERT_EQ(errores.size(), 1) << b.Todo().toStdString();
    EXPECT_TRUE(errores.first().startsWith(
        QStringLiteral("ERROR: No se pudo traer el archivo CAJA1_LOTE_FIN_DIA.Kvl del servidor FTP 127.0.0.1:%1: el servidor no "
                       "entregó el archivo; revise que el archivo siga en el servidor y que el usuario FTP pueda leerlo. "
                       "Respuesta del servidor: 550 ")
            .arg(servidor.Puerto())))
        << errores.first().toStdString();
    EXPECT_TRUE(QDir(central.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Lotes_Apartados(central.path()).isEmpty()) << "a batch not fetched is no refused batch";
}

// A batch damaged in the central work folder can never be loaded: the whole one on the server
// takes its place; a whole one waiting there is never overwritten.
TEST(TransporteSync, FTPUnLoteDanadoEnElDirectorioDeProcesoSeReemplaza)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir central;
    const Lote l = Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), FIN);
    // Puts the same batch in the central work folder, as if it had been fetched before. The next
    // step spoils one file there, so the manifest and the other file still match the server's.
    for (const char* n : {"CAJA1_LOTE_FIN_DIA.Kvl", "CAJA1_TM_FA_FACTURA_ENC.Kvl", "CAJA1_TM_FA_FACTURA_TC.Kvl"})
        ASSERT_TRUE(QFile::copy(servidor.Ruta(QLatin1String(n)), central.filePath(QLatin1String(n))));
    Escribe_Archivo(central.path(), QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"), "\"dañado\"\r\n");
    // Taken after the damage, to compare with the copy set aside: it must be kept as found, not
    // repaired or tidied.
    const QMap<QString, QByteArray> danado = Contenido_Carpeta(central.path());
    Bitacora b;
    AjustesTransporte a = Ajustes(4, central.path(), &b);
    servidor.Ajusta(&a, false);
    QList<Lote> recibidos;
    QString error;
    ASSERT_TRUE(Recibe_Lotes(a, FIN, {}, &recibidos, &error)) << error.toStdString() << b.Todo().toStdString();
    ASSERT_EQ(recibidos.size(), 1);
    // The replacement is the same batch by id. Without replacing it, the damaged copy would block
    // the whole one for good, since a waiting batch is otherwise not overwritten.
    EXPECT_EQ(recibidos.first().id, l.id);
    EXPECT_TRUE(b.Tiene(QStringLiteral("El lote de CAJA1 del directorio de proceso está dañado (Lote incompleto de CAJA1: "
                                       "CAJA1_TM_FA_FACTURA_TC.Kvl no es el del manifiesto): se aparta y se reemplaza por el del "
                                       "origen")))
        << b.Todo().toStdString();
    // The damaged copy is kept aside as it was.
    const QStringList apartados = Lotes_Apartados(central.path());
    ASSERT_EQ(apartados.size(), 1) << b.Todo().toStdString();
    EXPECT_EQ(Contenido_Carpeta(apartados.first()), danado);
    Compara_Carpetas(servidor.Raiz(), central.path(), l);
}

// Under a umask that takes nothing away, what the transport writes has its rights: the copies on
// the shared folder, which the other side's login reads, 0640; what comes into a work folder, from
// the shared folder or from the FTP server, 0600.
TEST(TransporteSync, LosArchivosQueEscribeTienenSusDerechosConCualquierUmask)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir tienda, compartida, central, otra_central;
    // With a umask of 0 the system removes no bits, so the rights found are those that the
    // transport asked for. Under a common 022, a file created as 0666 would end as 0644 and hide a
    // request that was too wide.
    const Umask permisiva(0);
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte envio = Ajustes(3, tienda.path(), &b);
    envio.path_copy = compartida.path();
    // This send has both routes at once. A single call fills the shared folder and the server, and
    // each receiver below then reads from one of them.
    servidor.Ajusta(&envio, true);
    QString error;
    ASSERT_TRUE(Envia_Lote(envio, l, &error)) << error.toStdString() << b.Todo().toStdString();
    AjustesTransporte recibo = Ajustes(4, central.path(), &b);
    recibo.path_copy = compartida.path();
    QList<Lote> recibidos;
    ASSERT_TRUE(Recibe_Lotes(recibo, FIN, {}, &recibidos, &error)) << error.toStdString() << b.Todo().toStdString();
    AjustesTransporte ftp = Ajustes(4, otra_central.path(), &b);
    servidor.Ajusta(&ftp, true);
    ASSERT_TRUE(Recibe_Lotes(ftp, FIN, {}, &recibidos, &error)) << error.toStdString() << b.Todo().toStdString();
    // The values are octal: 0640 lets the owner write and the group read, while 0600 leaves the
    // file to its owner.
    for (const auto& [carpeta, derechos] : {std::pair{compartida.path(), 0640}, std::pair{central.path(), 0600},
                                             std::pair{otra_central.path(), 0600}}) {
        const QStringList archivos = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
        // Manifest and two data files. For the shared folder this also shows that the receive left
        // them there; the count keeps the loop below from passing over an empty folder.
        EXPECT_EQ(archivos.size(), 3) << carpeta.toStdString();
        for (const QString& n : archivos) EXPECT_EQ(Derechos(QDir(carpeta).filePath(n)), derechos) << n.toStdString();
    }
}

// A short password is masked where it stands as itself (a folder's name), never inside the words of
// the log's lines ("Conectamos", "Evalua", "Archivo transferido"...).
TEST(TransporteSync, UnaClaveCortaSoloSeOcultaDondeEstaSola)
{
    // The third argument is the password, here a single letter that occurs in nearly every log
    // line. Replacing it blindly would make the log unreadable.
    ServidorFTP servidor({}, {}, QStringLiteral("e"));
    ASSERT_GT(servidor.Puerto(), 0);
    // The folder has the same name as the password, which gives the log one place where the letter
    // stands on its own.
    ASSERT_TRUE(QDir(servidor.Raiz()).mkpath(QStringLiteral("e")));
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    servidor.Ajusta(&a, true);
    // The setting lists folder names, each closed by a comma, so "e," is the single folder "e".
    a.subdir_ftp = QStringLiteral("e,");
    QString error;
    ASSERT_TRUE(Envia_Lote(a, l, &error)) << error.toStdString() << b.Todo().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(servidor.Ruta(QStringLiteral("e"))).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"))));
    EXPECT_TRUE(b.lineas.contains(QStringLiteral("Cambiamos a subdirectorio: ****"))) << b.Todo().toStdString();
    // These lines are matched whole, with contains on the list, so a mask anywhere inside them
    // would make the check fail.
    for (const QString& linea : {QStringLiteral("Evalua si hay copia FTP: 1"), QStringLiteral("Cambio realizado exitosamente!"),
                                 QStringLiteral("Conectamos Internet: 127.0.0.1:%1").arg(servidor.Puerto()),
                                 QStringLiteral("Inicio FTP con archivo: CAJA1_TM_FA_FACTURA_ENC.Kvl")})
        EXPECT_TRUE(b.lineas.contains(linea)) << linea.toStdString() << "\n" << b.Todo().toStdString();
    // One mask in the whole log: the folder's name and nothing else.
    EXPECT_EQ(b.Todo().count(QStringLiteral("****")), 1) << b.Todo().toStdString();
}

// How the client and the server speak: plain FTP, active or passive; or explicit TLS, whose
// transfers are passive whatever FTP_PASIVO says.
struct CasoFTP {
    const char* nombre;
    bool pasivo;
    CifradoFTP cifrado;
};

class TransporteFTP : public ::testing::TestWithParam<CasoFTP> {};

TEST_P(TransporteFTP, LoteIdaYVueltaPorServidorLocal)
{
    // For TLS the expected transfers are passive even though the case asks for active ones. The
    // server is still configured with the raw value, so the override has to come from the
    // transport.
    const bool tls = GetParam().cifrado == CifradoFTP::TLS;
    const bool pasivo = GetParam().pasivo || tls;
    ServidorFTP servidor(GetParam().cifrado);
    ASSERT_GT(servidor.Puerto(), 0) << "no arrancó el servidor FTP de prueba (python3-pyftpdlib)";
    QTemporaryDir central, tienda1, tienda10;
    // Two levels, to show that the list "kvl,diario," is walked one folder after the other and
    // ends in kvl/diario.
    ASSERT_TRUE(QDir(servidor.Raiz()).mkpath(QStringLiteral("kvl/diario")));
    // The machines differ in rows and in number of files, and one name is the beginning of the
    // other. A batch that picked up files by the prefix "CAJA1" would have a wrong size or wrong
    // contents.
    const Lote l1 = Prepara_Lote(tienda1.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "uno");
    const Lote l10 = Prepara_Lote(tienda10.path(), QStringLiteral("CAJA10"), FIN, {QStringLiteral("TM_FA_FACTURA_TC")}, "diez");
    // Files of others on the server: an upload replaces only what it sends.
    Escribe_Archivo(servidor.Ruta(QStringLiteral("kvl/diario")), QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"), "otro\r\n");
    Escribe_Archivo(servidor.Ruta(QStringLiteral("kvl/diario")), QStringLiteral("notas.txt"), "x");

    Bitacora b;
    QString error;
    // Each store sends with a transport of its own, and both write to the same log, CAJA1 first.
    // The list of started uploads below relies on that order.
    for (const auto& [carpeta, lote] : {std::pair{tienda1.path(), l1}, std::pair{tienda10.path(), l10}}) {
        AjustesTransporte a = Ajustes(3, carpeta, &b);
        servidor.Ajusta(&a, GetParam().pasivo);
        a.subdir_ftp = QStringLiteral("kvl,diario,");
        ASSERT_TRUE(Envia_Lote(a, lote, &error)) << error.toStdString() << b.Todo().toStdString();
    }
    EXPECT_TRUE(b.Tiene(QStringLiteral("Cambio realizado exitosamente!")));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Archivo transferido FTP origen(True): ")));
    // Only data files get this line. The manifests were sent too, as the fetch below proves, but
    // they do not appear here.
    EXPECT_EQ(b.lineas.filter(QStringLiteral("Inicio FTP con archivo: ")),
              (QStringList{QStringLiteral("Inicio FTP con archivo: CAJA1_TM_FA_FACTURA_ENC.Kvl"),
                           QStringLiteral("Inicio FTP con archivo: CAJA10_TM_FA_FACTURA_TC.Kvl")}));
    EXPECT_FALSE(b.Tiene(QStringLiteral("Inicio de copia")));
    const QString remoto = servidor.Ruta(QStringLiteral("kvl/diario"));
    EXPECT_EQ(Lee_Archivo(QDir(remoto).filePath(QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"))), QByteArray("otro\r\n"));
    EXPECT_TRUE(QFile::exists(QDir(remoto).filePath(QStringLiteral("notas.txt"))));
    // An upload goes in under a name ending in ".part" and takes its real name once complete, so a
    // finished send leaves none of these behind.
    EXPECT_TRUE(QDir(remoto).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());

    // The central server fetches both batches; CAJA1's holds only its own files.
    Bitacora r;
    AjustesTransporte a = Ajustes(4, central.path(), &r);
    servidor.Ajusta(&a, GetParam().pasivo);
    a.subdir_ftp = QStringLiteral("kvl,diario,");
    // One transport fetches, removes and hangs up. It has to be the same object, since the line
    // for each downloaded file depends on what happened later to that file on the server.
    Transporte t(a);
    QList<Lote> recibidos;
    ASSERT_TRUE(t.Recibe_Lotes(FIN, {}, &recibidos, &error)) << error.toStdString() << r.Todo().toStdString();
    ASSERT_EQ(recibidos.size(), 2);
    // The list's order is not assumed, so each batch is matched to its sender by machine.
    for (const Lote& l : recibidos) {
        const Lote& enviado = l.maquina == QLatin1String("CAJA1") ? l1 : l10;
        EXPECT_EQ(l.id, enviado.id);
        // Compara_Carpetas walks the received list, so a file missing from it would not be noticed
        // there. Equal sizes close that gap.
        ASSERT_EQ(l.archivos.size(), enviado.archivos.size());
        Compara_Carpetas(l.maquina == QLatin1String("CAJA1") ? tienda1.path() : tienda10.path(), central.path(), l);
    }
    EXPECT_FALSE(QFile::exists(central.filePath(QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"))));

    // After CAJA1's batch was loaded, only its names leave the server.
    // Its manifest first: a removal cut short leaves no batch that looks waiting or incomplete.
    const Lote& cargado = recibidos.at(0).maquina == QLatin1String("CAJA1") ? recibidos.at(0) : recibidos.at(1);
    bool eliminado = false;
    // Records which files vanish from the folder while the lambda runs, in their order. The log
    // alone would show what the transport claims, not what the server's disk went through.
    const QStringList eliminados = Eliminados_Durante(remoto, [&] { eliminado = t.Elimina_Lote_Remoto(cargado, &error); });
    ASSERT_TRUE(eliminado) << error.toStdString();
    EXPECT_EQ(eliminados, (QStringList{QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl"),
                                       QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")}));
    EXPECT_TRUE(r.lineas.contains(QStringLiteral("ELIMINA: CAJA1_LOTE_FIN_DIA.Kvl(True), CAJA1_TM_FA_FACTURA_ENC.Kvl(True), "
                                                 "CAJA1_TM_FA_FACTURA_TC.Kvl(True), ")))
        << r.Todo().toStdString();
    // The download lines are examined only after this call: nobody removes CAJA10's batch, and its
    // fate is settled when the session ends.
    ASSERT_TRUE(t.Cuelga(&error));
    // One line a downloaded file, once its fate on the server is known: copied and removed, or
    // copied and left there (CAJA10's batch was not loaded).
    const auto descarga = [&](const char* banderas, const char* nombre) -> QString {
        // Builds the expected line: the flags, the name padded to 85 characters and the
        // destination path in capitals. CAJA10_TM_FA_FACTURA_TC.Kvl has 27 characters and is
        // followed by 58 spaces. The first flag says copied, the second removed from the server.
        return QStringLiteral("Archivo transferido FTP origen(") + QString::fromLatin1(banderas) + QStringLiteral("): ")
               + QString::fromLatin1(nombre).leftJustified(85, QLatin1Char(' ')) + QStringLiteral(" Destino: ")
               + central.filePath(QString::fromLatin1(nombre)).toUpper();
    };
    QStringList descargas = r.lineas.filter(QStringLiteral("Archivo transferido FTP origen("));
    // Sorted so that the check does not depend on when each line was written. CAJA10 comes first
    // because "0" sorts before "_".
    std::sort(descargas.begin(), descargas.end());
    EXPECT_EQ(descargas, (QStringList{descarga("True,False", "CAJA10_TM_FA_FACTURA_TC.Kvl"),
                                      descarga("True,True", "CAJA1_TM_FA_FACTURA_ENC.Kvl"),
                                      descarga("True,True", "CAJA1_TM_FA_FACTURA_TC.Kvl")}))
        << r.Todo().toStdString();
    EXPECT_LT(r.Todo().indexOf(QStringLiteral("Lote recibido de CAJA1")), r.Todo().indexOf(descarga("True,True", "CAJA1_TM_FA_FACTURA_TC.Kvl")))
        << "the line waits for the removal, which waits for the load";
    QStringList quedan = QDir(remoto).entryList(QDir::Files);
    quedan.sort();
    EXPECT_EQ(quedan, (QStringList{QStringLiteral("CAJA10_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA10_TM_FA_FACTURA_TC.Kvl"),
                                   QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"), QStringLiteral("notas.txt")}));

    // Takes the commands that the server received, which shows how the transfers were really made.
    // PORT and EPRT announce an active one, PASV and EPSV a passive one; exactly one kind may
    // appear.
    const QSet<QByteArray> datos = servidor.Ordenes();
    const bool activos = datos.contains("PORT") || datos.contains("EPRT");
    const bool pasivos = datos.contains("PASV") || datos.contains("EPSV");
    EXPECT_EQ(activos, !pasivo);
    EXPECT_EQ(pasivos, pasivo);
    // Over TLS the login and every transfer were private: the server refuses anything else.
    EXPECT_EQ(datos.contains("AUTH") && datos.contains("PROT"), tls);
    // The connection line must say whether TLS was used, and both the sending and the receiving
    // log must have it.
    const QString conectamos = QStringLiteral("Conectamos Internet: 127.0.0.1:%1").arg(servidor.Puerto())
                               + (tls ? QStringLiteral(" con TLS") : QString());
    EXPECT_TRUE(b.lineas.contains(conectamos) && r.lineas.contains(conectamos)) << b.Todo().toStdString();

    // The password never reaches the log.
    EXPECT_FALSE(b.Tiene(CLAVE_FTP));
    EXPECT_FALSE(r.Tiene(CLAVE_FTP));
}

// The TLS case is given pasivo = false on purpose, so that it proves TLS forces passive transfers.
INSTANTIATE_TEST_SUITE_P(TransporteSync, TransporteFTP,
                         ::testing::Values(CasoFTP{"Activo", false, CifradoFTP::Ninguno},
                                           CasoFTP{"Pasivo", true, CifradoFTP::Ninguno}, CasoFTP{"TLS", false, CifradoFTP::TLS}),
                         [](const ::testing::TestParamInfo<CasoFTP>& i) { return std::string(i.param.nombre); });

// FTP settings typed into the settings file by hand, the folder list with a bare comma: the batch
// goes into that folder, not to the server's root.
TEST(TransporteSync, FTPConAjustesEscritosAManoEntraEnSuSubdirectorio)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    ASSERT_TRUE(QDir(servidor.Raiz()).mkpath(QStringLiteral("fd")));
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    // The settings file's folder may not exist yet on a fresh account, and QFile does not create
    // folders.
    QDir().mkpath(QFileInfo(Archivo_Ajustes()).absolutePath());
    {
        // The inner block closes the file, and so writes it out, before Lee_Ajustes reads it.
        QFile f(Archivo_Ajustes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The comma in "fd," is left without quotes, as a person would type it. An INI reader that
        // treats bare commas as list separators, as Qt's QSettings does, returns a list for it,
        // and the folder's name must survive that.
        f.write("[Par3]\nCopia_FTP=1\nDOMINIO=127.0.0.1:" + QByteArray::number(servidor.Puerto()) + "\nUSR_FTP=tienda\nPWD_FTP="
                + CLAVE_FTP.toUtf8() + "\nSUBDIR_FTP=fd,\nDIAL_UP=0\nPATH_COPY=\n");
    }
    ParametrosEjecucion p;
    p.modo = 3;
    p.ajustes = Lee_Ajustes(3);
    // Removed as soon as it has been read, so that no later test picks up these settings.
    QFile::remove(Archivo_Ajustes());
    EXPECT_FALSE(p.ajustes.FTP_TLS) << "a file without the TLS key is plain FTP";
    // The file above gives no work folder, so it is filled in here. This must come before
    // Ajustes_Transporte, which builds the transport's settings from p.
    p.ajustes.PATH_REF = tienda.path() + QLatin1Char('/');
    AjustesTransporte a = Ajustes_Transporte(p);
    Bitacora b;
    a.bitacora = [&b](const QString& s) { b.lineas << s; };
    QString error;
    ASSERT_TRUE(Envia_Lote(a, l, &error)) << error.toStdString() << b.Todo().toStdString();
    EXPECT_TRUE(b.Tiene(QStringLiteral("Cambiamos a subdirectorio: fd")));
    EXPECT_TRUE(Verifica_Lote(servidor.Ruta(QStringLiteral("fd")), QStringLiteral("CAJA1"), FIN, LadoLote::Central, nullptr, &error)) << error.toStdString();
    // Looks at files only, so the folder fd itself does not count. A batch that ignored the
    // sub-directory would be found here.
    EXPECT_TRUE(QDir(servidor.Raiz()).entryList(QDir::Files).isEmpty());
}

TEST(TransporteSync, FTPTraeSoloElLoteDeSuMaquinaYNoPisaUnoSinCargar)
{
    ServidorFTP servidor;
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir central, tienda;
    // A machine whose name begins with the one asked for. Its batch is waiting as well and must be
    // left alone.
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA10"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "diez");
    const Lote l1 = Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")}, "uno");
    Bitacora b;
    AjustesTransporte a = Ajustes(2, tienda.path(), &b);
    servidor.Ajusta(&a, false);
    QList<Lote> recibidos;
    QString error;
    // Asked for in lower case although the files say CAJA1: the machine's name is matched without
    // regard to case.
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
    // Kept before the receive to prove afterwards that the batch still to be loaded was not
    // altered.
    const QByteArray viejo = Lee_Archivo(central.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")));
    Prepara_Lote(servidor.Raiz(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_TC")}, "nuevo");
    Bitacora c;
    AjustesTransporte s = Ajustes(4, central.path(), &c);
    servidor.Ajusta(&s, false);
    // Leaving the new batch for later is a normal outcome, so the result is true.
    ASSERT_TRUE(Recibe_Lotes(s, FIN, {}, &recibidos, &error)) << error.toStdString();
    // The list still held the start-of-day batch from the first receive. Finding it empty also
    // shows that each call starts the list afresh.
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
    // False because one batch failed, yet the list holds the one that arrived. A caller must not
    // discard the list on false, or CAJA2's batch would sit in the work folder without being
    // reported.
    EXPECT_FALSE(Recibe_Lotes(a, FIN, {}, &recibidos, &error));
    ASSERT_EQ(recibidos.size(), 1);
    EXPECT_EQ(recibidos.first().maquina, QStringLiteral("CAJA2"));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Lote incompleto de CAJA1"))) << b.Todo().toStdString();
    // Nothing of CAJA1 may count as a batch in the work folder, although its manifest was
    // available on the server.
    EXPECT_EQ(Maquinas_Con_Lote(central.path(), FIN), QStringList{QStringLiteral("CAJA2")});
}

TEST(TransporteSync, FTPNombresHostilesSeRechazan)
{
    // The first argument makes the server list these names, separated by "|". Two of them end in a
    // proper manifest name, so looking only at the last part of the path would accept them.
    ServidorFTP servidor(QStringLiteral("../x|a/b|../CAJA1_LOTE_FIN_DIA.Kvl|a/CAJA1_LOTE_FIN_DIA.Kvl"));
    ASSERT_GT(servidor.Puerto(), 0);
    QTemporaryDir padre;
    // The work folder sits inside a folder that the test owns. A name such as "../x", if it were
    // followed, would land in padre, where the check at the end would find it.
    ASSERT_TRUE(QDir(padre.path()).mkpath(QStringLiteral("trabajo")));
    const QString trabajo = padre.filePath(QStringLiteral("trabajo"));
    Bitacora b;
    AjustesTransporte a = Ajustes(4, trabajo, &b);
    servidor.Ajusta(&a, false);
    QList<Lote> recibidos;
    QString error;
    // Names that are not accepted are logged and passed over. They do not make the receive fail,
    // or a single odd entry on the server would stop the whole exchange.
    ASSERT_TRUE(Recibe_Lotes(a, FIN, {}, &recibidos, &error)) << error.toStdString();
    EXPECT_TRUE(recibidos.isEmpty());
    for (const char* n : {"../x", "a/b", "../CAJA1_LOTE_FIN_DIA.Kvl", "a/CAJA1_LOTE_FIN_DIA.Kvl"})
        EXPECT_TRUE(b.Tiene(QStringLiteral("Nombre de archivo no aceptado: ") + QString::fromLatin1(n))) << n;
    EXPECT_EQ(QDir(padre.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QDir(trabajo).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

// One way for an FTP send to fail. The settings start out right and cambia spoils a single thing;
// permisos and cifrado alter the server instead.
struct CasoEnvioFallido {
    const char* nombre;
    std::function<void(AjustesTransporte*)> cambia;
    const char* linea;   // what the log must show
    const char* frase;   // the operator's sentence: "ERROR: " is followed by it, the server's reply and the library after it
    const char* permisos = nullptr;   // the FTP user's rights, all when null
    const char* conectados = "0";     // the error's connection tail: the server once logged in, else 0
    CifradoFTP cifrado = CifradoFTP::Ninguno;   // what the server speaks
};

class EnvioFTPFallido : public ::testing::TestWithParam<CasoEnvioFallido> {};

TEST_P(EnvioFTPFallido, SeRegistraSinLaClaveYNoDejaNada)
{
    // A null permisos becomes a null QString, which leaves the user with all rights.
    ServidorFTP servidor({}, QString::fromLatin1(GetParam().permisos), CLAVE_FTP, GetParam().cifrado);
    ASSERT_GT(servidor.Puerto(), 0);
    ASSERT_TRUE(QDir(servidor.Raiz()).mkpath(QStringLiteral("kvl")));
    QTemporaryDir tienda;
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    Bitacora b;
    AjustesTransporte a = Ajustes(3, tienda.path(), &b);
    servidor.Ajusta(&a, false);
    // Must follow Ajusta, which fills in address, user, password and certificate; in the other
    // order it would write over the change under test.
    GetParam().cambia(&a);
    QString error;
    EXPECT_FALSE(Envia_Lote(a, l, &error));
    QString linea = QString::fromUtf8(GetParam().linea);
    // The port is known only at run time, so the texts carry %1. The test for it is needed because
    // some have no port, and QString::arg prints a warning when there is no marker to replace.
    if (linea.contains(QStringLiteral("%1"))) linea = linea.arg(servidor.Puerto());
    EXPECT_TRUE(b.Tiene(linea)) << b.Todo().toStdString();
    // The error line: the sentence with the server's address, why and what to check, with no number in
    // front of it; then the server's reply, when it gave one, and last how the "Abrimos" and
    // "Conectamos" lines left things.
    QString frase = QString::fromUtf8(GetParam().frase);
    if (frase.contains(QStringLiteral("%1"))) frase = frase.arg(servidor.Puerto());
    const QStringList errores = b.lineas.filter(QRegularExpression(QStringLiteral("^ERROR: ")));
    ASSERT_EQ(errores.size(), 1) << b.Todo().toStdString();
    // Drops the 7 characters of "ERROR: " and leaves the sentence that the operator reads.
    const QString texto = errores.first().mid(7);
    EXPECT_TRUE(texto.startsWith(frase)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("^\\d|MSG:|CONEXION:|CONECTADOS:")))) << texto.toStdString();
    const QStringList abrimos = b.lineas.filter(QRegularExpression(QStringLiteral("^Abrimos Internet: libcurl ")));
    ASSERT_EQ(abrimos.size(), 1) << b.Todo().toStdString();
    QString conectados = QString::fromLatin1(GetParam().conectados);
    if (conectados.contains(QStringLiteral("%1"))) conectados = conectados.arg(servidor.Puerto());
    // Drops the 18 characters of "Abrimos Internet: ", so a line ending in "libcurl X" gives
    // "(libcurl X, sin sesión abierta)". Taking the library's name from the log keeps the test
    // independent of the installed version.
    const QString cola = QStringLiteral("(") + abrimos.first().mid(18) + QStringLiteral(", ")
        + (conectados == QLatin1String("0") ? QStringLiteral("sin sesión abierta") : QStringLiteral("sesión abierta en ") + conectados)
        + QStringLiteral(")");
    EXPECT_TRUE(texto.endsWith(cola)) << texto.toStdString();
    // Checks the password that was really used, which in one case is not the server's. Neither the
    // log nor the returned error may contain it.
    EXPECT_FALSE(b.Tiene(a.pwd_ftp));
    EXPECT_FALSE(error.contains(a.pwd_ftp));
    EXPECT_TRUE(QDir(servidor.Raiz()).entryList(QDir::Files).isEmpty());
}

// The rights select the step that fails. With "elr" the login and listing work and the upload is
// refused; with "e" the listing is already refused. Both happen after login, so their error ends
// with an open session, while the others end without one. The expected sentences also tell apart
// causes that look alike to a client: an untrusted certificate, one for another name, a server
// without TLS and an unreadable CA file.
INSTANTIATE_TEST_SUITE_P(TransporteSync, EnvioFTPFallido, ::testing::Values(
    CasoEnvioFallido{"ClaveErronea", [](AjustesTransporte* a) { a->pwd_ftp = QStringLiteral("Otra-Clave-77"); }, "ERROR: No se pudo entrar al servidor FTP",
                     "No se pudo entrar al servidor FTP 127.0.0.1:%1 con el usuario tienda: el servidor no aceptó el usuario o la contraseña; "
                     "revise el usuario FTP y su contraseña. Respuesta del servidor: 530 "},
    CasoEnvioFallido{"SubdirectorioInexistente", [](AjustesTransporte* a) { a->subdir_ftp = QStringLiteral("no_existe,"); },
                     "Cambio a subdirectorio no realizado.",
                     "No se pudo entrar al sub-directorio no_existe, del servidor FTP 127.0.0.1:%1 con el usuario tienda: el "
                     "servidor negó el acceso; revise que el sub-directorio exista en el servidor"},
    CasoEnvioFallido{"SubdirectorioVacio", [](AjustesTransporte* a) { a->subdir_ftp = QStringLiteral(",x,"); },
                     "Cambio a subdirectorio no realizado.",
                     "El sub-directorio en dominio \",x,\" nombra una carpeta vacía; revise que cada nombre termine en una "
                     "sola coma (clave SUBDIR_FTP de la sección Par3)."},
    CasoEnvioFallido{"ServidorInalcanzable", [](AjustesTransporte* a) { a->puerto_ftp = 1; }, "ERROR: No se pudo entrar al servidor FTP 127.0.0.1:1",
                     "No se pudo entrar al servidor FTP 127.0.0.1:1 con el usuario tienda: el servidor no aceptó la conexión; "
                     "revise que el servidor FTP esté en marcha"},
    CasoEnvioFallido{"SinPermisoDeEscritura", [](AjustesTransporte*) {}, "ERROR: No se pudo enviar el archivo",
                     "No se pudo enviar el archivo CAJA1_TM_FA_FACTURA_ENC.Kvl al servidor FTP 127.0.0.1:%1: el servidor no "
                     "aceptó el archivo; revise que el usuario FTP pueda escribir", "elr", "127.0.0.1:%1"},
    CasoEnvioFallido{"SinPermisoDeListar", [](AjustesTransporte* a) { a->subdir_ftp = QStringLiteral("kvl,"); }, "ERROR: ",
                     "No se pudo leer la lista de archivos del sub-directorio kvl, del servidor FTP 127.0.0.1:%1: el servidor no "
                     "entregó la lista; revise que el usuario FTP pueda listar el sub-directorio", "e", "127.0.0.1:%1"},
    // Over TLS: a certificate this computer does not trust, one for another name, a server that
    // speaks only plain FTP, an authority's file that is not there. None sends the password.
    CasoEnvioFallido{"TLSCertificadoSinAutoridad", [](AjustesTransporte* a) { a->ftp_ca.clear(); },
                     "Conectamos Internet: 127.0.0.1:%1 con TLS",
                     "No se pudo entrar al servidor FTP 127.0.0.1:%1 con el usuario tienda: el certificado del servidor no es de "
                     "confianza: no lo firma una autoridad que este equipo reconozca; revise que el dominio sea el nombre que "
                     "figura en el certificado del servidor y, si la empresa firma sus propios certificados, indique el de su "
                     "autoridad (\"Certificado CA\" de la ventana de KVL_SYNC, clave FTP_CA de la sección Par3); no se envió la "
                     "contraseña.", nullptr, "0", CifradoFTP::TLS},
    CasoEnvioFallido{"TLSCertificadoDeOtroDominio", [](AjustesTransporte* a) { a->dominio = QStringLiteral("localhost"); },
                     "ERROR: No se pudo entrar al servidor FTP localhost:",
                     "No se pudo entrar al servidor FTP localhost:%1 con el usuario tienda: el certificado del servidor no es para "
                     "el dominio localhost; revise que el dominio sea el nombre que figura en el certificado", nullptr, "0",
                     CifradoFTP::TLS},
    CasoEnvioFallido{"TLSServidorSinTLS", [](AjustesTransporte* a) { a->ftp_tls = true; }, "ERROR: No se pudo entrar al servidor FTP",
                     "No se pudo entrar al servidor FTP 127.0.0.1:%1 con el usuario tienda: el servidor no acepta FTP seguro (TLS); "
                     "pida que el servidor FTP acepte AUTH TLS o, si solo habla FTP sin cifrar, desmarque \"FTP seguro (TLS)\" "
                     "sabiendo que el usuario y la contraseña viajarán sin cifrar. Respuesta del servidor: 500 "},
    CasoEnvioFallido{"TLSSinElCertificadoCA", [](AjustesTransporte* a) { a->ftp_ca = QStringLiteral("/no/existe/autoridad.pem"); },
                     "ERROR: No se puede leer el certificado CA",
                     "No se puede leer el certificado CA /no/existe/autoridad.pem: no existe (\"Certificado CA\" de la ventana de "
                     "KVL_SYNC, clave FTP_CA de la sección Par3).", nullptr, "0", CifradoFTP::TLS}),
    [](const ::testing::TestParamInfo<CasoEnvioFallido>& i) { return std::string(i.param.nombre); });

// Dial-up through test scripts: each writes what it was called with into a trace file.
class MarcadoSync : public ::testing::Test {
protected:
    // The order matters: members are initialised as declared, and traza takes its path from dir.
    // GoogleTest builds a new fixture for each test, so every test starts with an empty trace and
    // log.
    QTemporaryDir dir, tienda, compartida;
    Bitacora b;
    QString traza = dir.filePath(QStringLiteral("traza"));

    // Writes a small script and returns the command that runs it. The script gets que as $1 and
    // the trace file as $2, adds a line such as "<path>/marca.sh marca", prints to both outputs
    // and ends with the exit code given. The 200000 bytes exceed the usual 64 KiB of a Linux pipe,
    // so a caller that waits without reading would hang.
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
    // One entry for each command that ran, in order. An empty trace would still split into one
    // empty entry, so a size of 0 cannot occur; a test for "nothing ran" looks at whether the
    // trace file exists.
    QList<QByteArray> Llamadas() const { return Lee_Archivo(traza).trimmed().split('\n'); }
};

TEST_F(MarcadoSync, MarcaAntesYCuelgaDespues)
{
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    QString error;
    // The free function does everything in one call: dial, send and hang up. That is why both
    // scripts have run by the time it returns.
    ASSERT_TRUE(Envia_Lote(Marcando(0, 0), l, &error)) << error.toStdString();
    ASSERT_EQ(Llamadas().size(), 2);
    EXPECT_TRUE(Llamadas().at(0).endsWith("marca"));
    EXPECT_TRUE(Llamadas().at(1).endsWith("cuelga"));
    const QString todo = b.Todo();
    // The line has to be up before the first file is copied and must stay up until the last.
    // Positions in the log show that order, which the trace of the two scripts cannot.
    EXPECT_TRUE(todo.indexOf(QStringLiteral("Dial-Up conectado")) < todo.indexOf(QStringLiteral("Archivo copiado")));
    EXPECT_TRUE(todo.indexOf(QStringLiteral("Archivo copiado")) < todo.indexOf(QStringLiteral("Dial-Up desconectado")));
    EXPECT_TRUE(b.Tiene(QStringLiteral("Evalua si debe marcar el Dial-Up: 1")));
}

TEST_F(MarcadoSync, FalloDelMarcadoDetieneElTransporte)
{
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    // Exit code 3 means the dial failed; the hang-up script would succeed, but must not be
    // reached.
    Transporte t(Marcando(3, 0));
    QString error;
    EXPECT_FALSE(t.Envia_Lote(l, &error));
    EXPECT_EQ(error, QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA));
    // The operator's error is a fixed sentence. The exit code and what the command wrote to its
    // error output go into the log, for whoever has to look into it.
    EXPECT_TRUE(b.Tiene(QStringLiteral("No se conectó al Dial-Up (código 3: linea ocupada)"))) << b.Todo().toStdString();
    // A failed dial stops every later operation without dialling again.
    QList<Lote> recibidos;
    EXPECT_FALSE(t.Recibe_Lotes(FIN, {}, &recibidos, &error));
    EXPECT_TRUE(QDir(compartida.path()).entryList(QDir::Files).isEmpty());
    // Two operations and a single dial: the failure is remembered by the transport object.
    EXPECT_EQ(Llamadas().size(), 1);
    EXPECT_TRUE(t.Cuelga(&error));   // nothing was dialled, nothing to hang up
}

// A connect command that is not there is said in Spanish, naming it.
TEST_F(MarcadoSync, UnaOrdenDeMarcadoQueNoExisteSeDiceNombrandola)
{
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    AjustesTransporte a = Marcando(0, 0);
    // The program itself is absent, which is a different failure from a script that runs and
    // returns an error: there is no exit code to show, so the log names the command instead.
    a.orden_marcado = {dir.filePath(QStringLiteral("no_esta.sh"))};
    QString error;
    EXPECT_FALSE(Transporte(a).Envia_Lote(l, &error));
    EXPECT_EQ(error, QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA));
    EXPECT_TRUE(b.Tiene(QStringLiteral("No se conectó al Dial-Up (no se pudo iniciar %1: no existe o este usuario no puede ejecutarlo)")
                            .arg(a.orden_marcado.first())))
        << b.Todo().toStdString();
}

TEST_F(MarcadoSync, FalloDelColgadoSeInforma)
{
    {
        Transporte t(Marcando(0, 1));
        QString error;
        // Dials without any batch work, which leaves the hang-up as the only thing that can fail
        // here.
        ASSERT_TRUE(t.Conecta(&error));
        EXPECT_FALSE(t.Cuelga(&error));
        EXPECT_EQ(error, QString::fromUtf8(MENSAJE_DIAL_UP_NO_DESCONECTA));
    }
    EXPECT_TRUE(b.Tiene(QStringLiteral("No se desconectó el Dial-Up")));
    // The hang-up is tried once: the destructor does not repeat it.
    EXPECT_EQ(Llamadas().size(), 2);
}

// This platform has no default connection: a ticked dial-up without a connect command dials
// nothing, says so once, hangs nothing up, and the transport goes on.
TEST_F(MarcadoSync, SinOrdenConfiguradaNoSeMarcaYElTransporteSigue)
{
    const Lote l = Prepara_Lote(tienda.path(), QStringLiteral("CAJA1"), FIN);
    // A command counts as not configured both when the list is empty and when its only entry is
    // blank.
    for (const QStringList& sin_orden : {QStringList{}, QStringList{QStringLiteral("  ")}}) {
        b.lineas.clear();
        // The first round leaves an end-of-day batch here, and the second would be refused because
        // of it. The folder is recreated under the same path, as the transport needs it to exist.
        QDir(compartida.path()).removeRecursively();
        QDir().mkpath(compartida.path());
        AjustesTransporte a = Marcando(0, 0);
        // The hang-up command stays configured. It must still not run, because nothing was
        // dialled.
        a.orden_marcado = sin_orden;
        QString error;
        {
            Transporte t(a);
            bool pendiente = true;
            ASSERT_TRUE(t.Lote_Pendiente(QStringLiteral("CAJA1"), FIN, &pendiente, &error)) << error.toStdString();
            EXPECT_FALSE(pendiente);
            ASSERT_TRUE(t.Envia_Lote(l, &error)) << error.toStdString();
            EXPECT_TRUE(t.Cuelga(&error));
        }
        EXPECT_TRUE(Verifica_Lote(compartida.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, nullptr, &error)) << error.toStdString();
        // Three operations on one transport, and the question is logged once: the decision not to
        // dial is remembered, like a dial that worked.
        EXPECT_EQ(b.lineas.filter(QStringLiteral("Evalua si debe marcar el Dial-Up: 1")).size(), 1) << b.Todo().toStdString();
        EXPECT_EQ(b.lineas.filter(QStringLiteral("No hay orden de marcado configurada (GEN DIAL_UP_MARCA): no se marca el Dial-Up"))
                      .size(),
                  1);
        EXPECT_FALSE(b.Tiene(QStringLiteral("No se conectó")));
        EXPECT_FALSE(b.Tiene(QStringLiteral("Dial-Up desconectado")));
        EXPECT_FALSE(QFile::exists(traza)) << "neither command ran";
    }
}

// The window's test runs the connect command alone: the connection stays up.
TEST_F(MarcadoSync, LaPruebaMarcaYDejaLaConexion)
{
    QString resultado;
    // Needs no transport and no settings, just the command. The result gives the exit code and the
    // command's error output even on success, so that the window can show it.
    EXPECT_TRUE(Prueba_Dial_Up(Orden("marca", 0), 20, &resultado));
    EXPECT_EQ(resultado, QStringLiteral("código 0: linea ocupada"));
    EXPECT_FALSE(Prueba_Dial_Up(Orden("marca", 3), 20, &resultado));
    EXPECT_EQ(resultado, QStringLiteral("código 3: linea ocupada"));
    // Two runs, both of the connect script. No hang-up follows either of them, even after the
    // failed one.
    EXPECT_EQ(Llamadas().size(), 2);
    // Without a command it returns false with a text of its own, and nothing is started.
    EXPECT_FALSE(Prueba_Dial_Up({}, 20, &resultado));
    EXPECT_EQ(resultado, QStringLiteral("no hay orden configurada"));
    EXPECT_TRUE(b.lineas.isEmpty()) << "nothing is logged";
}

TEST_F(MarcadoSync, ColgadoAlFinalAunqueNadieLoPida)
{
    {
        // Only a query is made and Cuelga is never called. The destructor must then hang up, or
        // the line would stay open after an early return. The log belongs to the fixture and is
        // still alive when the destructor writes to it.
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
