// A batch is taken only when its manifest is there and every file matches it.
#include "sync/Secretos.h"
#include "sync/tests/DerechosArchivo.h"
#include "sync/tests/LotesPrueba.h"

#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <utility>

#include <unistd.h>

namespace {

const QString FIN = QString::fromLatin1(TIPO_LOTE_FIN_DIA);
const QString INICIO = QString::fromLatin1(TIPO_LOTE_INICIO_DIA);
const QString MANIFIESTO = QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl");

TEST(LoteSync, ManifiestoCompletoSeVerificaConSusFilas)
{
    QTemporaryDir dir;
    const Lote escrito = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    Lote l;
    QString error;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &l, &error)) << error.toStdString();
    EXPECT_EQ(l.maquina, QStringLiteral("CAJA1"));
    EXPECT_EQ(l.id, escrito.id);
    ASSERT_EQ(l.archivos.size(), 2);
    EXPECT_EQ(l.archivos.at(0).nombre, QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl"));
    EXPECT_EQ(l.archivos.at(0).filas, 1);
    EXPECT_EQ(l.archivos.at(1).filas, 2);
    EXPECT_EQ(l.empresa, QStringLiteral("01"));
    EXPECT_EQ(l.sucursal, QStringLiteral("01"));
    // The signature closes the manifest, after the count of its files.
    const QByteArray texto = Lee_Archivo(dir.filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl")));
    EXPECT_TRUE(texto.contains("\r\nEMPRESA=01\r\nSUCURSAL=01\r\n"));
    EXPECT_TRUE(texto.contains(QByteArray("\r\nFIN=2\r\nFIRMA=" + l.firma + "\r\n")));
    EXPECT_TRUE(texto.endsWith(QByteArray("\r\nFIRMA=" + l.firma + "\r\n")));
    EXPECT_EQ(Maquinas_Con_Lote(dir.path(), FIN), QStringList{QStringLiteral("CAJA1")});
    EXPECT_TRUE(Maquinas_Con_Lote(dir.path(), QString::fromLatin1(TIPO_LOTE_INICIO_DIA)).isEmpty());
}

TEST(LoteSync, NombresSeComparanSinMayusculas)
{
    QTemporaryDir dir;
    Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")),
                              dir.filePath(QStringLiteral("caja1_tm_fa_factura_tc.kvl"))));
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl")),
                              dir.filePath(QStringLiteral("Caja1_Lote_Fin_Dia.KVL"))));
    Lote l;
    QString error;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("caja1"), FIN, LadoLote::Central, &l, &error)) << error.toStdString();
    EXPECT_EQ(l.archivos.at(1).nombre, QStringLiteral("caja1_tm_fa_factura_tc.kvl"));
    EXPECT_EQ(Maquinas_Con_Lote(dir.path(), FIN), QStringList{QStringLiteral("Caja1")});
}

struct CasoIncompleto {
    const char* nombre;
    std::function<void(const QString& carpeta)> estropea;
    const char* error = "";   // how the refusal begins
};

// Each case on a computer of its own, with its own keys.
class LoteIncompleto : public ::testing::TestWithParam<CasoIncompleto> {
protected:
    QTemporaryDir datos;
    const EquipoPrueba equipo{datos.path()};
};

TEST_P(LoteIncompleto, NoSeToma)
{
    QTemporaryDir dir;
    Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    GetParam().estropea(dir.path());
    Lote l;
    QString error;
    EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &l, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.startsWith(QString::fromUtf8(GetParam().error))) << error.toStdString();
}

// The manifest changed and signed again with the store's own key: refused for what it says, not
// for its signature.
void Cambia_Manifiesto(const QString& carpeta, const QByteArray& de, const QByteArray& a)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
    QByteArray m = Sin_Firma(Lee_Archivo(ruta));
    ASSERT_TRUE(m.contains(de));
    m.replace(de, a);
    Escribe_Firmado(ruta, m, Claves_Lote_Prueba().fin_dia);
}

// The manifest changed as `cambia` says and signed again with `llave`.
void Firma_Con(const QString& carpeta, const QByteArray& llave, const std::function<void(QByteArray&)>& cambia = {})
{
    const QString ruta = QDir(carpeta).filePath(MANIFIESTO);
    QByteArray texto = Sin_Firma(Lee_Archivo(ruta));
    if (cambia) cambia(texto);
    Escribe_Firmado(ruta, texto, llave);
}

INSTANTIATE_TEST_SUITE_P(LoteSync, LoteIncompleto, ::testing::Values(
    CasoIncompleto{"FaltaUnArchivo", [](const QString& c) {
        QFile::remove(QDir(c).filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")));
    }},
    CasoIncompleto{"ArchivoConUnaFilaMas", [](const QString& c) {
        QFile f(QDir(c).filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\"E01\",\"S01\",9,\"otra\",\r\n");
    }},
    CasoIncompleto{"ArchivoCortado", [](const QString& c) {
        QFile f(QDir(c).filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")));
        ASSERT_TRUE(f.resize(f.size() - 10));
    }},
    CasoIncompleto{"FilasDelManifiestoNoCoinciden", [](const QString& c) {
        Cambia_Manifiesto(c, "CAJA1_TM_FA_FACTURA_TC.Kvl|2|", "CAJA1_TM_FA_FACTURA_TC.Kvl|3|");
    }},
    CasoIncompleto{"ManifiestoSinSuFin", [](const QString& c) { Cambia_Manifiesto(c, "FIN=2\r\n", ""); }},
    CasoIncompleto{"ManifiestoConUnArchivoMenos", [](const QString& c) { Cambia_Manifiesto(c, "FIN=2", "FIN=1"); }},
    CasoIncompleto{"ManifiestoDeOtraMaquina", [](const QString& c) { Cambia_Manifiesto(c, "MAQUINA=CAJA1", "MAQUINA=CAJA2"); }},
    CasoIncompleto{"ManifiestoConUnArchivoDosVeces", [](const QString& c) {
        Firma_Con(c, Claves_Lote_Prueba().fin_dia, [](QByteArray& t) {
            const qsizetype i = t.indexOf("ARCHIVO=CAJA1_TM_FA_FACTURA_TC.Kvl|");
            ASSERT_GE(i, 0);
            const QByteArray linea = t.mid(i, t.indexOf("\r\n", i) + 2 - i);
            t.insert(i, linea.toLower().replace("archivo=", "ARCHIVO="));
            t.replace("FIN=2", "FIN=3");
        });
    }, "Manifiesto no válido"},
    CasoIncompleto{"ManifiestoQueSaleDeLaCarpeta", [](const QString& c) {
        Cambia_Manifiesto(c, "ARCHIVO=CAJA1_TM_FA_FACTURA_ENC.Kvl", "ARCHIVO=../CAJA1_TM_FA_FACTURA_ENC.Kvl");
    }},
    CasoIncompleto{"ArchivoSoloConNombreTemporal", [](const QString& c) {
        ASSERT_TRUE(QFile::rename(QDir(c).filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")),
                                  QDir(c).filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl.part"))));
    }},
    CasoIncompleto{"ManifiestoSoloConNombreTemporal", [](const QString& c) {
        ASSERT_TRUE(QFile::rename(QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl")),
                                  QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl.descarga"))));
    }},
    CasoIncompleto{"ArchivosSinManifiesto", [](const QString& c) {
        QFile::remove(QDir(c).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl")));
    }},
    // A batch is its store's only when its store's key for its direction signed its manifest:
    // whoever can write the exchange folder, recompute a digest or hold another store's key makes
    // no batch the centre takes.
    CasoIncompleto{"ArchivoCambiadoConSuResumen", [](const QString& c) {
        Falsifica_Archivo(c, MANIFIESTO, QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"), Filas_Prueba(3, "falso"));
    }, "Lote rechazado de CAJA1: la firma no es válida: no firmó el manifiesto la clave de fin de día de la tienda 01/01, o se cambió "
       "después de firmado"},
    CasoIncompleto{"SinFirma", [](const QString& c) {
        const QString ruta = QDir(c).filePath(MANIFIESTO);
        const QByteArray texto = Sin_Firma(Lee_Archivo(ruta));
        QFile::remove(ruta);
        Escribe_Archivo(c, MANIFIESTO, texto);
    }, "Lote rechazado de CAJA1: no está firmado"},
    CasoIncompleto{"FirmadoConOtraClave", [](const QString& c) { Firma_Con(c, Clave_Nueva().fin_dia); },
        "Lote rechazado de CAJA1: la firma no es válida"},
    // A start of day's key, or a start of day's manifest, never makes an end of day.
    CasoIncompleto{"FirmadoConLaClaveDeLaOtraDireccion", [](const QString& c) { Firma_Con(c, Claves_Lote_Prueba().inicio_dia); },
        "Lote rechazado de CAJA1: la firma no es válida"},
    // Another store's key, which the centre holds, signs no batch that claims to be of this store...
    CasoIncompleto{"FirmadoConLaClaveDeOtraTienda", [](const QString& c) {
        const ClaveLote otra = Clave_Nueva(QStringLiteral("01"), QStringLiteral("02"));
        Pon_Clave_Lote(LadoLote::Central, otra);
        Firma_Con(c, otra.fin_dia);
    }, "Lote rechazado de CAJA1: la firma no es válida"},
    // ... and a store the centre has no key of sends nothing.
    CasoIncompleto{"DeUnaTiendaSinClave", [](const QString& c) {
        Firma_Con(c, Clave_Nueva(QStringLiteral("01"), QStringLiteral("09")).fin_dia,
                  [](QByteArray& t) { t.replace("SUCURSAL=01\r\n", "SUCURSAL=09\r\n"); });
    }, "Lote rechazado de CAJA1: No hay clave de lote de la tienda 01/09 (falta "},
    CasoIncompleto{"SinSuTienda", [](const QString& c) {
        Firma_Con(c, Claves_Lote_Prueba().fin_dia, [](QByteArray& t) { t.replace("SUCURSAL=01\r\n", ""); });
    }, "Lote rechazado de CAJA1: no dice de qué tienda es"},
    // The store a manifest names never leads its key's look-up out of the keys' folder.
    CasoIncompleto{"TiendaQueSaleDeLaCarpeta", [](const QString& c) {
        Firma_Con(c, Claves_Lote_Prueba().fin_dia, [](QByteArray& t) { t.replace("EMPRESA=01\r\n", "EMPRESA=../01\r\n"); });
    }, "Lote rechazado de CAJA1: no dice de qué tienda es"},
    // A batch signed the old way (one secret both sides held) tells what the administrator must do.
    CasoIncompleto{"FirmadoALaManeraAnterior", [](const QString& c) {
        const QString ruta = QDir(c).filePath(MANIFIESTO);
        const QByteArray texto = Sin_Firma(Lee_Archivo(ruta));
        QFile::remove(ruta);
        Escribe_Archivo(c, MANIFIESTO, texto + "FIRMA=" + QMessageAuthenticationCode::hash(texto, Privada_Nueva(), QCryptographicHash::Sha256).toHex() + "\r\n");
    }, "Lote rechazado de CAJA1: está firmado a la manera anterior, con una clave que cada lado podía usar para firmar por el otro: "
       "no se toma; el administrador hace las claves nuevas en la central con kvl-db clave-lote 01 01 --tienda DATOS --reemplaza"},
    CasoIncompleto{"FirmaCortada", [](const QString& c) {
        const QString ruta = QDir(c).filePath(MANIFIESTO);
        const QByteArray texto = Lee_Archivo(ruta);
        QFile::remove(ruta);
        Escribe_Archivo(c, MANIFIESTO, texto.left(texto.size() - 12) + "\r\n");
    }, "Manifiesto no válido"}),
    [](const ::testing::TestParamInfo<CasoIncompleto>& i) { return std::string(i.param.nombre); });

// A batch id the centre could not keep (longer than 80 characters, or with a control character) is
// refused where the manifest is read, naming the manifest, its line and its key, even when the
// store's key signed it.
TEST(LoteSync, UnIdQueLaCentralNoGuardaSeRechazaNombrandoSuLinea)
{
    QTemporaryDir datos;
    const EquipoPrueba equipo{datos.path()};
    const std::pair<QByteArray, QString> casos[] = {
        {QByteArray(5000, 'x'), QStringLiteral("línea 7: el identificador del lote (ID) tiene 5000 caracteres y admite 80")},
        {QByteArray("2026-03-02\x07"), QStringLiteral("línea 7: el identificador del lote (ID) contiene caracteres no válidos")},
    };
    for (const auto& [id, error] : casos) {
        QTemporaryDir dir;
        const Lote escrito = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
        Firma_Con(dir.path(), Claves_Lote_Prueba().fin_dia, [&](QByteArray& t) { t.replace(QByteArray("ID=" + escrito.id.toUtf8()), QByteArray("ID=" + id)); });
        Lote l;
        QString motivo;
        EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &l, &motivo));
        EXPECT_EQ(motivo, QStringLiteral("Manifiesto no válido %1: %2").arg(QDir::toNativeSeparators(dir.filePath(MANIFIESTO)), error));
    }
    // 80 characters are kept.
    QTemporaryDir dir;
    const Lote escrito = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    Firma_Con(dir.path(), Claves_Lote_Prueba().fin_dia,
              [&](QByteArray& t) { t.replace(QByteArray("ID=" + escrito.id.toUtf8()), QByteArray("ID=" + QByteArray(80, 'x'))); });
    Lote l;
    QString motivo;
    EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &l, &motivo)) << motivo.toStdString();
    EXPECT_EQ(l.id, QString(80, QLatin1Char('x')));
}

// A key that stands once in a manifest (the machine, the store, the type, the date, the id) is
// refused on a second line, even in a manifest its store's key signed: a reader would take one of
// the two silently. The refusal names the manifest and both lines.
TEST(LoteSync, UnaClaveRepetidaEnElManifiestoSeRechazaNombrandoSusLineas)
{
    QTemporaryDir datos;
    const EquipoPrueba equipo{datos.path()};
    const std::pair<const char*, int> claves[] = {{"MAQUINA", 2}, {"EMPRESA", 3}, {"SUCURSAL", 4},
                                                  {"TIPO", 5},    {"FECHA", 6},   {"ID", 7}};
    for (const auto& [clave, linea] : claves) {
        SCOPED_TRACE(clave);
        QTemporaryDir dir;
        Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
        // The second line right after the id: the same key again, with another id for ID.
        Firma_Con(dir.path(), Claves_Lote_Prueba().fin_dia, [&, clave = clave](QByteArray& t) {
            const QByteArray inicio = QByteArray("\r\n") + clave + '=';
            const qsizetype i = t.indexOf(inicio);
            ASSERT_GE(i, 0);
            QByteArray otra = t.mid(i + 2, t.indexOf("\r\n", i + 2) + 2 - (i + 2));
            if (qstrcmp(clave, "ID") == 0) otra = "ID=20260302000000000-otro\r\n";
            const qsizetype fin_id = t.indexOf("\r\n", t.indexOf("\r\nID=") + 2) + 2;
            t.insert(fin_id, otra);
        });
        Lote l;
        QString motivo;
        EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &l, &motivo));
        EXPECT_EQ(motivo, QStringLiteral("Manifiesto no válido %1: línea 8: %2= figura dos veces (la primera en la línea %3)")
                              .arg(QDir::toNativeSeparators(dir.filePath(MANIFIESTO)), QLatin1String(clave))
                              .arg(linea));
    }
}

// A start of day names the store's batches the centre consolidated, one line each after the id.
TEST(LoteSync, LosAcusesViajanEnElManifiestoTrasSuId)
{
    QTemporaryDir dir;
    const QString inicio = QString::fromLatin1(TIPO_LOTE_INICIO_DIA);
    Lote l = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, {QStringLiteral("PV_PRODUCTO")});
    l.acuses = QStringList{QStringLiteral("20260101000000000-00ab"), QStringLiteral("RANGOS")};
    QString error;
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), l, Claves_Lote_Prueba(), &error)) << error.toStdString();
    const QByteArray texto = Lee_Archivo(dir.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl")));
    EXPECT_TRUE(texto.contains(QByteArray("ID=" + l.id.toUtf8() + "\r\nACUSE=20260101000000000-00ab\r\nACUSE=RANGOS\r\nARCHIVO=")))
        << texto.toStdString();
    Lote leido;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, LadoLote::Tienda, &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido.acuses, l.acuses);

    // An id that is no single line is never written; an empty one or one after the files is not read.
    for (const QString& malo : {QString(), QStringLiteral("A\r\nFIN=0"), QString(81, QLatin1Char('x'))}) {
        Lote otro = l;
        otro.acuses = QStringList{malo};
        EXPECT_FALSE(Escribe_Manifiesto(dir.path(), otro, Claves_Lote_Prueba(), &error)) << malo.toStdString();
    }
    const QString ruta = dir.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"));
    for (const auto& [de, a] : {std::pair{QByteArray("ACUSE=RANGOS\r\n"), QByteArray("ACUSE=\r\n")},
                                std::pair{QByteArray("ACUSE=RANGOS\r\nARCHIVO="), QByteArray("ARCHIVO=")}}) {
        QByteArray m = texto;
        m.replace(de, a);
        if (a == "ARCHIVO=") m.replace("FIN=1", "ACUSE=RANGOS\r\nFIN=1");
        QFile::remove(ruta);
        Escribe_Archivo(dir.path(), QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"), m);
        EXPECT_FALSE(Lee_Manifiesto(ruta, &leido, &error)) << m.toStdString();
    }
}

// A start of day names the store's annulments the centre did not take, one line each after the
// acknowledgements, signed with the rest: company, branch, series, number and the annulment's
// moment (or none); then the store's invoices the centre holds with a return. A line of any other
// form is never written nor read.
TEST(LoteSync, LasFacturasPorReponerViajanEnElManifiestoTrasLosAcuses)
{
    QTemporaryDir dir;
    const QString inicio = QString::fromLatin1(TIPO_LOTE_INICIO_DIA);
    Lote l = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, {QStringLiteral("PV_PRODUCTO")});
    l.acuses = QStringList{QStringLiteral("L1")};
    l.repuestas = QStringList{QStringLiteral("01|01|A|12|2026-03-03 09:30:00"), QStringLiteral("01|01|B|7|")};
    l.devueltas = QStringList{QStringLiteral("01|01|A|12"), QStringLiteral("01|01|A|13")};
    QString error;
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), l, Claves_Lote_Prueba(), &error)) << error.toStdString();
    const QString ruta = dir.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"));
    const QByteArray texto = Lee_Archivo(ruta);
    EXPECT_TRUE(texto.contains("ACUSE=L1\r\nREPONE=01|01|A|12|2026-03-03 09:30:00\r\nREPONE=01|01|B|7|\r\n"
                               "DEVUELTA=01|01|A|12\r\nDEVUELTA=01|01|A|13\r\nARCHIVO="))
        << texto.toStdString();
    Lote leido;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, LadoLote::Tienda, &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido.repuestas, l.repuestas);
    EXPECT_EQ(leido.devueltas, l.devueltas);
    // An invoice with a return names no moment.
    for (const QString& mala : {QStringLiteral("01|01|A|12|"), QStringLiteral("01|01|A|12|2026-03-03 09:30:00"), QStringLiteral("01|01|A")}) {
        Lote otro = l;
        otro.devueltas = QStringList{mala};
        EXPECT_FALSE(Escribe_Manifiesto(dir.path(), otro, Claves_Lote_Prueba(), &error)) << mala.toStdString();
    }

    const QString malos[] = {QString(), QStringLiteral("01|01|A|12"), QStringLiteral("01|01|A|0|"), QStringLiteral("01|01|A|x|"),
                             QStringLiteral("01|01|ABCD|12|"), QStringLiteral("01|01|A|12|2026-02-30 09:30:00"),
                             QStringLiteral("01|01|A|12|\r\nFIN=0"), QStringLiteral("01|01|A|12|\n"),
                             QStringLiteral("01| 01|A|12|")};
    for (const QString& malo : malos) {
        SCOPED_TRACE(malo.toStdString());
        Lote otro = l;
        otro.repuestas = QStringList{malo};
        EXPECT_FALSE(Escribe_Manifiesto(dir.path(), otro, Claves_Lote_Prueba(), &error));
        QByteArray m = texto;
        m.replace(QByteArray("REPONE=01|01|B|7|"), QByteArray(QByteArray("REPONE=") + malo.toUtf8()));
        QFile::remove(ruta);
        Escribe_Archivo(dir.path(), QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"), m);
        EXPECT_FALSE(Lee_Manifiesto(ruta, &leido, &error)) << m.toStdString();
    }
    // Changed after signing, the batch is not taken.
    QByteArray m = texto;
    m.replace("REPONE=01|01|B|7|", "REPONE=01|01|B|8|");
    QFile::remove(ruta);
    Escribe_Archivo(dir.path(), QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"), m);
    EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, LadoLote::Tienda, &leido, &error));
}

// An end of day names the start of day its store had loaded; a start of day names the files it
// withholds, written empty. Both lines are signed with the rest; a withheld file with rows, one the
// batch does not list, or a second start of day is not read.
TEST(LoteSync, ElInicioDeDiaCargadoYLosArchivosRetenidosViajanFirmados)
{
    QTemporaryDir dir;
    Lote fin = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    fin.inicio_dia = QStringLiteral("20260102060000000-00cd");
    QString error;
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), fin, Claves_Lote_Prueba(), &error)) << error.toStdString();
    const QByteArray texto_fin = Lee_Archivo(dir.filePath(MANIFIESTO));
    EXPECT_TRUE(texto_fin.contains(QByteArray("ID=" + fin.id.toUtf8() + "\r\nINICIO_DIA=20260102060000000-00cd\r\nARCHIVO=")));
    Lote leido;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido.inicio_dia, fin.inicio_dia);

    const QString vacio = QStringLiteral("CAJA1_PV_PARAMETRO.Kvl");
    Escribe_Archivo(dir.path(), vacio, QByteArray());
    Lote inicio;
    ASSERT_TRUE(Arma_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, Nuevo_Id_Lote(), {vacio, QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl")},
                          &inicio, &error))
        << error.toStdString();
    inicio.empresa = inicio.sucursal = QStringLiteral("01");
    inicio.retenidos = QStringList{vacio};
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), inicio, Claves_Lote_Prueba(), &error)) << error.toStdString();
    const QString ruta = dir.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"));
    const QByteArray texto = Lee_Archivo(ruta);
    EXPECT_TRUE(texto.contains("\r\nRETENIDO=CAJA1_PV_PARAMETRO.Kvl\r\nARCHIVO=")) << texto.toStdString();
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, LadoLote::Tienda, &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido.retenidos, inicio.retenidos);
    // A file the batch does not list is never written as withheld.
    Lote otro = inicio;
    otro.retenidos = QStringList{QStringLiteral("CAJA1_PV_MONEDA.Kvl")};
    EXPECT_FALSE(Escribe_Manifiesto(dir.path(), otro, Claves_Lote_Prueba(), &error));

    const struct {
        const char* de;
        const char* a;
    } malos[] = {
        {"RETENIDO=CAJA1_PV_PARAMETRO.Kvl", "RETENIDO=CAJA1_TM_FA_FACTURA_ENC.Kvl"},
        {"RETENIDO=CAJA1_PV_PARAMETRO.Kvl", "RETENIDO=CAJA1_PV_MONEDA.Kvl"},
        {"RETENIDO=CAJA1_PV_PARAMETRO.Kvl", "RETENIDO=CAJA1_PV_PARAMETRO.Kvl\r\nRETENIDO=CAJA1_PV_PARAMETRO.Kvl"},
        {"RETENIDO=CAJA1_PV_PARAMETRO.Kvl", "INICIO_DIA=X\r\nRETENIDO=CAJA1_PV_PARAMETRO.Kvl\r\nINICIO_DIA=Y"},
    };
    for (const auto& m : malos) {
        QByteArray falso = texto;
        falso.replace(m.de, m.a);
        QFile::remove(ruta);
        Escribe_Archivo(dir.path(), QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"), falso);
        EXPECT_FALSE(Lee_Manifiesto(ruta, &leido, &error)) << m.a;
    }
}

TEST(LoteSync, ArchivosSinManifiestoNoSonUnLote)
{
    QTemporaryDir dir;
    Escribe_Archivo(dir.path(), QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"), Filas_Prueba(2));
    EXPECT_TRUE(Maquinas_Con_Lote(dir.path(), FIN).isEmpty());
}

TEST(LoteSync, Caja1NuncaTomaLosArchivosDeCaja10)
{
    QTemporaryDir dir;
    Prepara_Lote(dir.path(), QStringLiteral("CAJA10"), FIN, {QStringLiteral("TM_FA_FACTURA_ENC"), QStringLiteral("TM_FA_FACTURA_TC")}, "diez");
    Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, {QStringLiteral("TM_FA_FACTURA_TC")}, "uno");
    QStringList maquinas = Maquinas_Con_Lote(dir.path(), FIN);
    maquinas.sort();
    EXPECT_EQ(maquinas, (QStringList{QStringLiteral("CAJA1"), QStringLiteral("CAJA10")}));

    Lote l;
    QString error;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &l, &error)) << error.toStdString();
    ASSERT_EQ(l.archivos.size(), 1);
    EXPECT_EQ(l.archivos.first().nombre, QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"));

    // Removing CAJA1's consumed batch leaves every file of CAJA10.
    ASSERT_TRUE(Elimina_Lote(dir.path(), l, &error)) << error.toStdString();
    EXPECT_EQ(Maquinas_Con_Lote(dir.path(), FIN), QStringList{QStringLiteral("CAJA10")});
    EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA10"), FIN, LadoLote::Central, &l, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"))));

    // A file of CAJA10 cannot be listed as CAJA1's.
    Lote ajeno;
    ajeno.maquina = QStringLiteral("CAJA1");
    ajeno.tipo = FIN;
    ArchivoLote ajeno_archivo;
    ajeno_archivo.nombre = QStringLiteral("CAJA10_TM_FA_FACTURA_TC.Kvl");
    ajeno.archivos << ajeno_archivo;
    ajeno.empresa = QStringLiteral("01");
    ajeno.sucursal = QStringLiteral("01");
    EXPECT_FALSE(Escribe_Manifiesto(dir.path(), ajeno, Claves_Lote_Prueba(), &error));
}

// A consumed batch goes manifest first: a removal cut short leaves data files without a manifest,
// which no reader takes for a batch, never a manifest whose files are gone ("Lote incompleto").
TEST(LoteSync, UnLoteConsumidoSeEliminaConSuManifiestoPrimero)
{
    QTemporaryDir dir;
    const Lote l = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    QString error;
    bool eliminado = false;
    const QStringList eliminados = Eliminados_Durante(dir.path(), [&] { eliminado = Elimina_Lote(dir.path(), l, &error); });
    ASSERT_TRUE(eliminado) << error.toStdString();
    EXPECT_EQ(eliminados, (QStringList{QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl"),
                                       QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl")}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The manifest has its rights whatever the umask: its owner's, or also its group's reading.
TEST(LoteSync, ElManifiestoTieneSusDerechosConCualquierUmask)
{
    QTemporaryDir dir;
    const Umask permisiva(0);
    const Lote l = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    const QString manifiesto = dir.filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
    EXPECT_EQ(Derechos(manifiesto), 0600);
    QString error;
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), l, Claves_Lote_Prueba(), &error, Permisos_Compartidos)) << error.toStdString();
    EXPECT_EQ(Derechos(manifiesto), 0640);
    Lote leido;
    EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, LadoLote::Central, &leido, &error)) << error.toStdString();
}

TEST(LoteSync, FilasContadasConSaltosDeLineaEntreComillas)
{
    QTemporaryDir dir;
    struct Caso { const char* contenido; qint64 filas; const char* error = nullptr; };
    const Caso casos[] = {
        {"", 0},
        {"\"E01\",1\r\n", 1},
        {"\"E01\",1", 1},                                              // no final CR LF
        {"\"a\r\nb\",1\r\n\"c\",\r\n", 2},                             // a line break inside quotes
        {"\"CODIGO_EMPRESA\",\"CANTIDAD\"\r\n\"E01\",1\r\n\"E01\",2\r\n", 3},   // a header row counts
        // A row with another column count is named by its line, against what most rows have.
        {"\"E01\",1\r\n\"E01\"\r\n", -1, "X_T.Kvl, línea 2: tiene 1 columnas y se esperaban 2"},
        {"\"E01\"\r\n\"E01\",1\r\n\"E02\",2\r\n", -1, "X_T.Kvl, línea 1: tiene 1 columnas y se esperaban 2"},
        {"\"a\r\nb\",1\r\n\"E01\",1,3\r\n\"E02\",2\r\n", -1, "X_T.Kvl, línea 3: tiene 3 columnas y se esperaban 2"},
        {"\"sin cerrar,1\r\n", -1},
    };
    for (const Caso& c : casos) {
        Escribe_Archivo(dir.path(), QStringLiteral("X_T.Kvl"), c.contenido);
        QString error;
        EXPECT_EQ(Cuenta_Filas_Lote(dir.filePath(QStringLiteral("X_T.Kvl")), &error), c.filas) << c.contenido;
        if (c.error) {
            EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.contenido;
        }
        QFile::remove(dir.filePath(QStringLiteral("X_T.Kvl")));
    }
}

TEST(LoteSync, NombresAceptados)
{
    struct Caso { const char* nombre; const char* maquina; bool valido; };
    const Caso casos[] = {
        {"CAJA1_TM_FA_FACTURA_TC.Kvl", "", true},
        {"CAJA1_TM_FA_FACTURA_TC.Kvl", "caja1", true},
        {"caja1_pv_producto.KVL", "CAJA1", true},
        {"CAJA10_TM_FA_FACTURA_TC.Kvl", "CAJA1", false},
        {"../x", "", false},
        {"../CAJA1_TM_X.Kvl", "", false},
        {"a/b", "", false},
        {"a/CAJA1_TM_X.Kvl", "", false},
        {"CAJA1_TM..Kvl", "", false},
        {"CAJA1\\TM_X.Kvl", "", false},
        {"CAJA1_TM_X.Kvl.part", "", false},
        {"CAJA1_TM X.Kvl", "", false},
        {"CAJA1.Kvl", "", false},
        {"/CAJA1_TM_X.Kvl", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Nombre_Intercambio_Valido(QString::fromLatin1(c.nombre), QString::fromLatin1(c.maquina)), c.valido)
            << c.nombre << " " << c.maquina;
}

// A store takes the start of day the centre signed for it, and no other: not one for another
// store, nor one signed with the key of its own end of day.
TEST(FirmaLoteTienda, SoloTomaElInicioDeDiaDeSuTiendaFirmadoPorLaCentral)
{
    QTemporaryDir datos, dir;
    const EquipoPrueba equipo(datos.path());
    const ClaveLote propia = Claves_Lote_Prueba(QStringLiteral("01"), QStringLiteral("01"));
    Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, {QStringLiteral("PV_PRODUCTO")});
    Lote l;
    QString error;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, LadoLote::Tienda, &l, &error)) << error.toStdString();

    const QString ruta = dir.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"));
    Escribe_Firmado(ruta, Lee_Archivo(ruta), propia.fin_dia);
    EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, LadoLote::Tienda, &l, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Lote rechazado de CAJA1: la firma no es válida: no firmó el manifiesto la clave de "
                                                "inicio de día de la central")))
        << error.toStdString();

    // The centre signs a start of day for store 01/02 under this till's name: the centre takes it
    // as its own, the store refuses it.
    const ClaveLote otra = Clave_Nueva(QStringLiteral("01"), QStringLiteral("02"));
    Pon_Clave_Lote(LadoLote::Central, otra);
    QByteArray texto = Sin_Firma(Lee_Archivo(ruta));
    texto.replace("SUCURSAL=01\r\n", "SUCURSAL=02\r\n");
    Escribe_Firmado(ruta, texto, otra.inicio_dia);
    EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, LadoLote::Central, &l, &error)) << error.toStdString();
    EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), INICIO, LadoLote::Tienda, &l, &error));
    EXPECT_EQ(error, QStringLiteral("Lote rechazado de CAJA1: es para la tienda 01/02 y este equipo es de la tienda 01/01"));
}

// A key is used only from a plain file of this user's that no one else may read or change, named
// after the store its text names; a store's computer holds its own store's key alone.
struct CasoClave {
    const char* nombre;
    std::function<void()> prepara;   // on this computer's keys, store 01/01's on both sides
    LadoLote lado;
    const char* error;               // what the refusal holds
};

class ClaveDeLote : public ::testing::TestWithParam<CasoClave> {
protected:
    QTemporaryDir datos;
    const EquipoPrueba equipo{datos.path()};
};

// A side's key file: by default its private key (the centre's, or store 01/01's).
QString Archivo_Clave(LadoLote lado, const char* nombre = nullptr)
{
    return QDir(Carpeta_Claves_Lote(lado))
        .filePath(nombre ? QLatin1String(nombre) : lado == LadoLote::Central ? QLatin1String("central.clave") : QLatin1String("01_01.clave"));
}

void Cambia_Archivo_Clave(const QString& ruta, const QByteArray& de, const QByteArray& a)
{
    QByteArray texto = Lee_Archivo(ruta);
    ASSERT_TRUE(texto.contains(de));
    texto.replace(de, a);
    QFile::remove(ruta);
    ASSERT_TRUE(Crea_Archivo_Privado(ruta, texto));
}

// A key file as the version before wrote it: one secret for each direction, the same on both sides.
const QByteArray Clave_Version_Anterior = "KVL_CLAVE_LOTE=1\nEMPRESA=01\nSUCURSAL=01\nFIN_DIA=" + QByteArray(64, 'a') + "\nINICIO_DIA="
                                          + QByteArray(64, 'b') + "\n";
const char* const Renovar_01_01 = "es de la versión anterior (una clave para los dos sentidos, que cada lado podía usar para firmar por el "
                                  "otro): no se usa; el administrador hace las claves nuevas en la central con kvl-db clave-lote 01 01 "
                                  "--tienda DATOS --reemplaza";

TEST_P(ClaveDeLote, SeRechazaYNadaSeFirmaNiVerificaConElla)
{
    const CasoClave& c = GetParam();
    const ClaveLote clave = Claves_Lote_Prueba();
    c.prepara();
    ClaveLote leida;
    QString error;
    const bool propia = c.lado == LadoLote::Tienda;
    EXPECT_FALSE(Clave_Lote(c.lado, propia ? QString() : clave.empresa, propia ? QString() : clave.sucursal, &leida, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    EXPECT_FALSE(error.contains(QString::fromLatin1(clave.fin_dia.toHex())));
    EXPECT_FALSE(error.contains(QString::fromLatin1(clave.inicio_dia.toHex())));
    EXPECT_FALSE(error.contains(QStringLiteral("symbolic")) || error.contains(QStringLiteral("No such"))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(LoteSync, ClaveDeLote, ::testing::Values(
    CasoClave{"QueLeeElGrupo", [] { QFile::setPermissions(Archivo_Clave(LadoLote::Central), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup); },
              LadoLote::Central, "tiene permisos 640 y otros usuarios pueden leerla o cambiarla: no se usa"},
    CasoClave{"QueCualquieraCambia", [] { QFile::setPermissions(Archivo_Clave(LadoLote::Tienda), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther); },
              LadoLote::Tienda, "tiene permisos 602"},
    // A public key may be read by anyone, never changed by another.
    CasoClave{"PublicaQueElGrupoCambia", [] {
        QFile::setPermissions(Archivo_Clave(LadoLote::Central, "01_01.publica"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther);
    }, LadoLote::Central, "01_01.publica tiene permisos 664 y otros usuarios pueden cambiarla: no se usa"},
    CasoClave{"PublicaDeLaCentralQueCualquieraCambia", [] {
        QFile::setPermissions(Archivo_Clave(LadoLote::Tienda, "central.publica"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ReadOther | QFileDevice::WriteOther);
    }, LadoLote::Tienda, "central.publica tiene permisos 606 y otros usuarios pueden cambiarla: no se usa"},
    CasoClave{"UnEnlace", [] {
        const QString ruta = Archivo_Clave(LadoLote::Central);
        ASSERT_TRUE(QFile::rename(ruta, ruta + QStringLiteral(".real")));
        ASSERT_TRUE(QFile::link(ruta + QStringLiteral(".real"), ruta));
    }, LadoLote::Central, "central.clave es un enlace simbólico: no se usa (ponga en su lugar el archivo mismo)"},
    // Behind a chain of links the system says so in English: the user is told in Spanish.
    CasoClave{"TrasUnaCadenaDeEnlaces", [] {
        const QString ruta = Archivo_Clave(LadoLote::Tienda, "central.publica");
        ASSERT_TRUE(QFile::rename(ruta, ruta + QStringLiteral(".real")));
        ASSERT_TRUE(QFile::link(ruta + QStringLiteral(".real"), ruta + QStringLiteral(".1")));
        ASSERT_TRUE(QFile::link(ruta + QStringLiteral(".1"), ruta));
    }, LadoLote::Tienda, "central.publica es un enlace simbólico: no se usa"},
    CasoClave{"UnEnlaceRoto", [] {
        const QString ruta = Archivo_Clave(LadoLote::Central, "01_01.publica");
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::link(ruta + QStringLiteral(".nada"), ruta));
    }, LadoLote::Central, "01_01.publica es un enlace simbólico: no se usa"},
    CasoClave{"DeOtraTiendaConEsteNombre", [] {
        const QString ruta = Archivo_Clave(LadoLote::Central, "01_01.publica");
        QFile::remove(ruta);
        ASSERT_TRUE(Crea_Archivo_Privado(ruta, Texto_Publica_Lote(Clave_Nueva(QStringLiteral("01"), QStringLiteral("02")))));
    }, LadoLote::Central, "es de la tienda 01/02 y su nombre dice otra cosa"},
    CasoClave{"Danada", [] { Cambia_Archivo_Clave(Archivo_Clave(LadoLote::Tienda), "PRIVADA=", "PRIVADA=zz"); },
              LadoLote::Tienda, "está dañada o no es una clave privada de lote de KVL_SYNC"},
    // A public key where a private one must be signs nothing.
    CasoClave{"UnaPublicaPorPrivada", [] { Cambia_Archivo_Clave(Archivo_Clave(LadoLote::Central), "PRIVADA=", "PUBLICA="); },
              LadoLote::Central, "central.clave está dañada o no es una clave privada de lote de KVL_SYNC"},
    CasoClave{"DosTiendasEnUnaTienda", [] {
        ASSERT_TRUE(Crea_Archivo_Privado(Archivo_Clave(LadoLote::Tienda, "01_02.clave"),
                                         Texto_Clave_Lote(Clave_Nueva(QStringLiteral("01"), QStringLiteral("02")))));
    }, LadoLote::Tienda, "Hay más de una clave de lote de tienda en "},
    // The centre's private key never sits at a store, not even in place of the store's own.
    CasoClave{"LaPrivadaDeLaCentralEnUnaTienda", [] {
        QFile::remove(Archivo_Clave(LadoLote::Tienda));
        ASSERT_TRUE(QFile::copy(Archivo_Clave(LadoLote::Central), Archivo_Clave(LadoLote::Tienda, "central.clave")));
    }, LadoLote::Tienda, "central.clave es la privada de la central, que nunca sale de la central: no se usa"},
    CasoClave{"NingunaEnLaTienda", [] { QFile::remove(Archivo_Clave(LadoLote::Tienda)); },
              LadoLote::Tienda, "Este equipo no tiene la clave de lote de su tienda"},
    CasoClave{"SinLaPublicaDeLaCentral", [] { QFile::remove(Archivo_Clave(LadoLote::Tienda, "central.publica")); },
              LadoLote::Tienda, "Este equipo no tiene la clave pública de la central (falta "},
    CasoClave{"NingunaEnLaCentral", [] { QFile::remove(Archivo_Clave(LadoLote::Central, "01_01.publica")); },
              LadoLote::Central, "No hay clave de lote de la tienda 01/01 (falta "},
    CasoClave{"SinLaPrivadaDeLaCentral", [] { QFile::remove(Archivo_Clave(LadoLote::Central)); },
              LadoLote::Central, "No hay clave privada de la central (falta "},
    // Keys of the old version, at either side, tell the administrator what to run.
    CasoClave{"VersionAnteriorEnLaTienda", [] {
        QFile::remove(Archivo_Clave(LadoLote::Tienda));
        ASSERT_TRUE(Crea_Archivo_Privado(Archivo_Clave(LadoLote::Tienda), Clave_Version_Anterior));
    }, LadoLote::Tienda, Renovar_01_01},
    CasoClave{"VersionAnteriorEnLaCentral", [] {
        QFile::remove(Archivo_Clave(LadoLote::Central, "01_01.publica"));
        ASSERT_TRUE(Crea_Archivo_Privado(Archivo_Clave(LadoLote::Central, "01_01.clave"), Clave_Version_Anterior));
    }, LadoLote::Central, "01_01.clave es de la versión anterior: no se usa; el administrador hace las claves nuevas en la central con "
                          "kvl-db clave-lote 01 01 --tienda DATOS --reemplaza"}),
    [](const ::testing::TestParamInfo<CasoClave>& i) { return std::string(i.param.nombre); });

// A public key readable by everyone is used: only changing it is another's to refuse.
TEST(ClaveDeLotePublica, LegiblePorTodosSeUsa)
{
    QTemporaryDir datos;
    const EquipoPrueba equipo(datos.path());
    Claves_Lote_Prueba();
    for (const auto& [lado, nombre] : {std::pair{LadoLote::Central, "01_01.publica"}, std::pair{LadoLote::Tienda, "central.publica"}})
        ASSERT_TRUE(QFile::setPermissions(Archivo_Clave(lado, nombre), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ClaveLote clave;
    QString error;
    EXPECT_TRUE(Clave_Lote(LadoLote::Central, QStringLiteral("01"), QStringLiteral("01"), &clave, &error)) << error.toStdString();
    EXPECT_TRUE(Clave_Lote(LadoLote::Tienda, QString(), QString(), &clave, &error)) << error.toStdString();
}

// Each direction is signed by one side alone: whatever key a side's own files hold, used as it
// is, as a private key or through KVL_SYNC's own writer, the other side's direction is refused.
struct CasoFirmante {
    const char* nombre;
    LadoLote firmante;   // whose files the keys come from
    const char* tipo;    // the direction signed
    bool tomado;
};

class FirmaDeCadaLado : public ::testing::TestWithParam<CasoFirmante> {
protected:
    QTemporaryDir datos;
    const EquipoPrueba equipo{datos.path()};
};

TEST_P(FirmaDeCadaLado, SoloFirmaElLadoDeSuSentido)
{
    const CasoFirmante& c = GetParam();
    const QString tipo = QString::fromLatin1(c.tipo);
    // The end of day is read at the centre, the start of day at the store.
    const LadoLote lector = tipo == FIN ? LadoLote::Central : LadoLote::Tienda;
    QTemporaryDir dir;
    Claves_Lote_Prueba();
    const bool central = c.firmante == LadoLote::Central;
    ClaveLote tiene;
    QString error;
    ASSERT_TRUE(Clave_Lote(c.firmante, central ? QStringLiteral("01") : QString(), central ? QStringLiteral("01") : QString(), &tiene,
                           &error)) << error.toStdString();
    Lote l = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), tipo, {tipo == FIN ? QStringLiteral("TM_FA_FACTURA_TC") : QStringLiteral("PV_PRODUCTO")});
    const QString ruta = dir.filePath(Nombre_Manifiesto(QStringLiteral("CAJA1"), tipo));
    const QByteArray texto = Lee_Archivo(ruta);
    int tomados = 0;
    for (const QByteArray& llave : {tiene.fin_dia, tiene.inicio_dia, tiene.publica_fin_dia, tiene.publica_inicio_dia}) {
        if (llave.isEmpty()) continue;
        Escribe_Firmado(ruta, texto, llave);
        Lote leido;
        if (Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), tipo, lector, &leido, &error)) ++tomados;
        else EXPECT_TRUE(error.startsWith(QStringLiteral("Lote rechazado de CAJA1: la firma no es válida"))) << error.toStdString();
    }
    EXPECT_EQ(tomados, c.tomado ? 1 : 0);
    QFile::remove(ruta);
    EXPECT_EQ(Escribe_Manifiesto(dir.path(), l, tiene, &error), c.tomado) << error.toStdString();
    if (!c.tomado)
        EXPECT_EQ(error, QStringLiteral("Este equipo no tiene la clave privada que firma un lote ") + tipo + QStringLiteral(" de la tienda 01/01"));
    else
        EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), tipo, lector, &l, &error)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(LoteSync, FirmaDeCadaLado, ::testing::Values(
    CasoFirmante{"LaTiendaSuFinDeDia", LadoLote::Tienda, TIPO_LOTE_FIN_DIA, true},
    CasoFirmante{"LaTiendaUnInicioDeDia", LadoLote::Tienda, TIPO_LOTE_INICIO_DIA, false},
    CasoFirmante{"LaCentralUnFinDeDia", LadoLote::Central, TIPO_LOTE_FIN_DIA, false},
    CasoFirmante{"LaCentralSuInicioDeDia", LadoLote::Central, TIPO_LOTE_INICIO_DIA, true}),
    [](const ::testing::TestParamInfo<CasoFirmante>& i) { return std::string(i.param.nombre); });

// A key file another user owns is never used, not even by the superuser, who may read it.
TEST(ClaveDeLoteAjena, NoSeUsa)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file to another user";
    QTemporaryDir datos;
    const EquipoPrueba equipo(datos.path());
    Claves_Lote_Prueba();
    ASSERT_EQ(::chown(QFile::encodeName(Archivo_Clave(LadoLote::Central)).constData(), 65534, 65534), 0);
    ClaveLote clave;
    QString error;
    EXPECT_FALSE(Clave_Lote(LadoLote::Central, QStringLiteral("01"), QStringLiteral("01"), &clave, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no es de este usuario: no se usa"))) << error.toStdString();
}

// The keys kvl-db makes for a store are the ones KVL_SYNC signs and checks with, on each side's
// computer; made again (--reemplaza), the old ones sign nothing the other side takes.
TEST(ClaveDeLoteKvlDb, LaCentralYLaTiendaFirmanYVerificanConLasClavesQueHace)
{
    QTemporaryDir central, tienda, dir;
    const auto kvl_db = [&](const QStringList& extra) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), QStringList{qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/database/kvl-db"),
                                                    QStringLiteral("clave-lote"), QStringLiteral("01"), QStringLiteral("02"),
                                                    QStringLiteral("--central"), central.path(), QStringLiteral("--tienda"),
                                                    tienda.path()} + extra);
        EXPECT_TRUE(p.waitForFinished(30000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAll())};
    };
    const auto [codigo, salida] = kvl_db({});
    ASSERT_EQ(codigo, 0) << salida.toStdString();
    Lote l;
    QString error;
    ClaveLote de_la_tienda, de_la_central;
    {
        const EquipoPrueba equipo(tienda.path());
        ASSERT_TRUE(Clave_Lote(LadoLote::Tienda, QString(), QString(), &de_la_tienda, &error)) << error.toStdString();
        EXPECT_EQ(Derechos(Archivo_Clave(LadoLote::Tienda, "01_02.clave")), 0600);
        EXPECT_EQ(Derechos(Archivo_Clave(LadoLote::Tienda, "central.publica")), 0644);
        EXPECT_EQ(QDir(Carpeta_Claves_Lote(LadoLote::Tienda)).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("01_02.clave"), QStringLiteral("central.publica")}));
        Escribe_Archivo(dir.path(), QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"), Filas_Prueba(2));
        ASSERT_TRUE(Arma_Lote(dir.path(), QStringLiteral("CAJA2"), FIN, Nuevo_Id_Lote(), {QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl")},
                              &l, &error));
        l.empresa = de_la_tienda.empresa;
        l.sucursal = de_la_tienda.sucursal;
        ASSERT_TRUE(Escribe_Manifiesto(dir.path(), l, de_la_tienda, &error)) << error.toStdString();
    }
    EXPECT_EQ(de_la_tienda.sucursal, QStringLiteral("02"));
    EXPECT_TRUE(de_la_tienda.inicio_dia.isEmpty()) << "the store holds no private key of the centre";
    EXPECT_FALSE(salida.contains(QString::fromLatin1(de_la_tienda.fin_dia.toHex()))) << "the keys are never shown";
    {
        const EquipoPrueba equipo(central.path());
        ASSERT_TRUE(Clave_Lote(LadoLote::Central, QStringLiteral("01"), QStringLiteral("02"), &de_la_central, &error))
            << error.toStdString();
        EXPECT_EQ(Derechos(Archivo_Clave(LadoLote::Central)), 0600);
        EXPECT_EQ(Derechos(Archivo_Clave(LadoLote::Central, "01_02.publica")), 0644);
        EXPECT_EQ(QDir(Carpeta_Claves_Lote(LadoLote::Central)).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("01_02.publica"), QStringLiteral("central.clave"), QStringLiteral("central.publica")}));
        EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA2"), FIN, LadoLote::Central, &l, &error)) << error.toStdString();
        EXPECT_EQ(l.sucursal, QStringLiteral("02"));
    }
    EXPECT_TRUE(de_la_central.fin_dia.isEmpty()) << "the centre holds no private key of the store";
    EXPECT_EQ(de_la_central.publica_fin_dia, de_la_tienda.publica_fin_dia);
    EXPECT_EQ(de_la_central.publica_inicio_dia, de_la_tienda.publica_inicio_dia);

    // An existing key is kept unless it is replaced; replaced, the batch signed before is refused,
    // and the centre keeps its own pair.
    EXPECT_NE(kvl_db({}).first, 0);
    ASSERT_EQ(kvl_db({QStringLiteral("--reemplaza")}).first, 0);
    const EquipoPrueba equipo(central.path());
    EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA2"), FIN, LadoLote::Central, &l, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Lote rechazado de CAJA2: la firma no es válida"))) << error.toStdString();
    ClaveLote otra;
    ASSERT_TRUE(Clave_Lote(LadoLote::Central, QStringLiteral("01"), QStringLiteral("02"), &otra, &error)) << error.toStdString();
    EXPECT_EQ(otra.inicio_dia, de_la_central.inicio_dia);
    EXPECT_NE(otra.publica_fin_dia, de_la_central.publica_fin_dia);
}

} // namespace
