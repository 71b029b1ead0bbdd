// A batch is taken only when its manifest is there and every file matches it.
#include "sync/Secretos.h"
#include "sync/tests/DerechosArchivo.h"
#include "sync/tests/LotesPrueba.h"

#include <QTemporaryDir>

#include <functional>
#include <utility>

namespace {

const QString FIN = QString::fromLatin1(TIPO_LOTE_FIN_DIA);

TEST(LoteSync, ManifiestoCompletoSeVerificaConSusFilas)
{
    QTemporaryDir dir;
    const Lote escrito = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    Lote l;
    QString error;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, &l, &error)) << error.toStdString();
    EXPECT_EQ(l.maquina, QStringLiteral("CAJA1"));
    EXPECT_EQ(l.id, escrito.id);
    ASSERT_EQ(l.archivos.size(), 2);
    EXPECT_EQ(l.archivos.at(0).nombre, QStringLiteral("CAJA1_TM_FA_FACTURA_ENC.Kvl"));
    EXPECT_EQ(l.archivos.at(0).filas, 1);
    EXPECT_EQ(l.archivos.at(1).filas, 2);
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
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("caja1"), FIN, &l, &error)) << error.toStdString();
    EXPECT_EQ(l.archivos.at(1).nombre, QStringLiteral("caja1_tm_fa_factura_tc.kvl"));
    EXPECT_EQ(Maquinas_Con_Lote(dir.path(), FIN), QStringList{QStringLiteral("Caja1")});
}

struct CasoIncompleto {
    const char* nombre;
    std::function<void(const QString& carpeta)> estropea;
};

class LoteIncompleto : public ::testing::TestWithParam<CasoIncompleto> {};

TEST_P(LoteIncompleto, NoSeToma)
{
    QTemporaryDir dir;
    Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), FIN);
    GetParam().estropea(dir.path());
    Lote l;
    QString error;
    EXPECT_FALSE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, &l, &error));
    EXPECT_FALSE(error.isEmpty());
}

void Cambia_Manifiesto(const QString& carpeta, const QByteArray& de, const QByteArray& a)
{
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
    QByteArray m = Lee_Archivo(ruta);
    ASSERT_TRUE(m.contains(de));
    m.replace(de, a);
    QFile::remove(ruta);
    Escribe_Archivo(carpeta, QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), m);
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
    }}),
    [](const ::testing::TestParamInfo<CasoIncompleto>& i) { return std::string(i.param.nombre); });

// A start of day names the store's batches the centre consolidated, one line each after the id.
TEST(LoteSync, LosAcusesViajanEnElManifiestoTrasSuId)
{
    QTemporaryDir dir;
    const QString inicio = QString::fromLatin1(TIPO_LOTE_INICIO_DIA);
    Lote l = Prepara_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, {QStringLiteral("PV_PRODUCTO")});
    l.acuses = QStringList{QStringLiteral("20260101000000000-00ab"), QStringLiteral("RANGOS")};
    QString error;
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), l, &error)) << error.toStdString();
    const QByteArray texto = Lee_Archivo(dir.filePath(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl")));
    EXPECT_TRUE(texto.contains(QByteArray("ID=" + l.id.toUtf8() + "\r\nACUSE=20260101000000000-00ab\r\nACUSE=RANGOS\r\nARCHIVO=")))
        << texto.toStdString();
    Lote leido;
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), inicio, &leido, &error)) << error.toStdString();
    EXPECT_EQ(leido.acuses, l.acuses);

    // An id that is no single line is never written; an empty one or one after the files is not read.
    for (const QString& malo : {QString(), QStringLiteral("A\r\nFIN=0"), QString(81, QLatin1Char('x'))}) {
        Lote otro = l;
        otro.acuses = QStringList{malo};
        EXPECT_FALSE(Escribe_Manifiesto(dir.path(), otro, &error)) << malo.toStdString();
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
    ASSERT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, &l, &error)) << error.toStdString();
    ASSERT_EQ(l.archivos.size(), 1);
    EXPECT_EQ(l.archivos.first().nombre, QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"));

    // Removing CAJA1's consumed batch leaves every file of CAJA10.
    ASSERT_TRUE(Elimina_Lote(dir.path(), l, &error)) << error.toStdString();
    EXPECT_EQ(Maquinas_Con_Lote(dir.path(), FIN), QStringList{QStringLiteral("CAJA10")});
    EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA10"), FIN, &l, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"))));

    // A file of CAJA10 cannot be listed as CAJA1's.
    Lote ajeno;
    ajeno.maquina = QStringLiteral("CAJA1");
    ajeno.tipo = FIN;
    ArchivoLote ajeno_archivo;
    ajeno_archivo.nombre = QStringLiteral("CAJA10_TM_FA_FACTURA_TC.Kvl");
    ajeno.archivos << ajeno_archivo;
    EXPECT_FALSE(Escribe_Manifiesto(dir.path(), ajeno, &error));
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
    ASSERT_TRUE(Escribe_Manifiesto(dir.path(), l, &error, Permisos_Compartidos)) << error.toStdString();
    EXPECT_EQ(Derechos(manifiesto), 0640);
    EXPECT_TRUE(Verifica_Lote(dir.path(), QStringLiteral("CAJA1"), FIN, nullptr, &error)) << error.toStdString();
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

} // namespace
