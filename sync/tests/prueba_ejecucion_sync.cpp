// A run of KVL_SYNC in each mode, with stand-ins for the jobs only: the central database, the work
// and shared folders, the batches and the run log are real.
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/db/ServiciosBD.h"
#include "sync/Ejecucion.h"
#include "sync/Lote.h"
#include "sync/tests/CerrojosPrueba.h"
#include "sync/tests/ClavesPrueba.h"
#include "sync/tests/DerechosArchivo.h"
#include "sync/tests/LotesPrueba.h"
#include "sync/tests/ServidorFTP.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDia.h"
#include "tests/support/Principal.h"

#include <QDir>
#include <QMap>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace {

void Escribe(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write(datos);
}

QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Archivos(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

// What a job wrote: two files of the machine, as the builders name them.
ResultadoTrabajo Escribe_Archivos(const ParametrosTrabajo& t, const QString& tabla = QStringLiteral("TM_FA_CLIENTE"))
{
    ResultadoTrabajo r;
    const QStringList nombres{QString(t.nombre_maquina + QLatin1Char('_') + tabla + QStringLiteral(".Kvl")),
                              QString(t.nombre_maquina + QStringLiteral("_TM_FA_FACTURA_TC.Kvl"))};
    for (const QString& nombre : nombres) {
        QFile f(t.directorio_trabajo + nombre);
        if (!f.open(QIODevice::WriteOnly)) {
            r.errores << QStringLiteral("no se pudo escribir ") + nombre;
            return r;
        }
        f.write("\"01\",\"Cliente, \"\"uno\"\"\",1.50\r\n\"01\",\"Niño\",2\r\n");
        r.archivos << nombre;
    }
    r.exito = true;
    return r;
}

class EjecucionSync : public PruebaKVL {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba;
        bd->Carga_Demostracion();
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
        QDir(carpeta.path()).mkpath(QStringLiteral("trabajo"));
        QDir(carpeta.path()).mkpath(QStringLiteral("compartida"));
        p.ajustes = Ajustes_Omision();
        p.ajustes.SRV_NAME = Socket_Cluster_Pruebas();
        p.ajustes.USR_NAME = bd->Usuario();
        p.ajustes.PWD = bd->Clave();
        p.ajustes.DB_NAME = bd->Nombre();
        p.ajustes.PATH_REF = trabajo;
        p.ajustes.PATH_COPY.clear();
        p.ajustes.DIAL_UP = false;
        p.archivo_bitacora = carpeta.filePath(QStringLiteral("KVL_SYNC.Bit"));
        p.nombre_maquina = QStringLiteral("CAJA1");
        clave = Claves_Lote_Prueba();
        Restaura_Tabla_Ejecucion();
    }
    void TearDown() override
    {
        Restaura_Tabla_Ejecucion();
        PruebaKVL::TearDown();
    }
    // Points of sale: code, type, state, computer name.
    void Puntos_Venta(const QList<QStringList>& puntos)
    {
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA_GAVETA; DELETE FROM GN_PUNTO_VENTA"));
        for (const QStringList& punto : puntos)
            bd->Ejecuta(QStringLiteral("INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,"
                                       " TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA,"
                                       " ESTADO_PUNTO_VENTA) VALUES ('01', '01', '%1', '%2', 'A', '%4', 'Cajero', '%3')")
                            .arg(punto.at(0), punto.at(1), punto.at(2), punto.at(3)));
    }
    // A complete end-of-day batch of a machine in a folder.
    void Lote_Fin_Dia(const QString& carpeta_lote, const QString& maquina)
    {
        ParametrosTrabajo t;
        t.directorio_trabajo = carpeta_lote;
        t.nombre_maquina = maquina;
        const ResultadoTrabajo r = Escribe_Archivos(t);
        Lote lote;
        QString error;
        ASSERT_TRUE(Arma_Lote(carpeta_lote, maquina, QLatin1String(TIPO_LOTE_FIN_DIA), Nuevo_Id_Lote(), r.archivos, &lote, &error))
            << error.toStdString();
        lote.empresa = clave.empresa;
        lote.sucursal = clave.sucursal;
        ASSERT_TRUE(Escribe_Manifiesto(carpeta_lote, lote, clave, &error)) << error.toStdString();
    }
    QString Bitacora() const { return QString::fromUtf8(Lee(p.archivo_bitacora)); }
    // The run log's texts, one a line, without their date and indent.
    QStringList Lineas() const
    {
        QStringList r;
        for (const QString& l : Bitacora().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) r << l.mid(19).trimmed();
        return r;
    }

    static inline BaseDatosPrueba* bd = nullptr;
    QTemporaryDir carpeta;
    QString trabajo = carpeta.filePath(QStringLiteral("trabajo/"));
    QString compartida = carpeta.filePath(QStringLiteral("compartida/"));
    ParametrosEjecucion p;
    ClaveLote clave;   // store 01/01's, on both sides of this computer
};

TEST_F(EjecucionSync, InicioDeDiaCentralUnTrabajoPorPuntoDeVentaActivoQueFactura)
{
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")},
                  {QStringLiteral("P2"), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("CAJA10  ")},
                  {QStringLiteral("P3"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("PEDIDOS")},
                  {QStringLiteral("P4"), QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("CERRADA")}});
    QList<ParametrosTrabajo> llamadas;
    Tabla_Ejecucion().srv_inicio_dia = [&](const ParametrosTrabajo& t) {
        llamadas << t;
        return Escribe_Archivos(t, QStringLiteral("PV_PRODUCTO"));
    };
    p.modo = 1;
    QList<int> avance;
    const ResultadoEjecucion r = Ejecuta_Modo(p, [&](int, int maximo, int valor) { avance << maximo << valor; });
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(llamadas.size(), 2);
    EXPECT_EQ(llamadas.at(0).nombre_maquina, QStringLiteral("CAJA1"));
    EXPECT_EQ(llamadas.at(1).nombre_maquina, QStringLiteral("CAJA10")) << "right-trimmed";
    for (const ParametrosTrabajo& t : llamadas) {
        EXPECT_EQ(t.empresa_destino, QStringLiteral("01"));
        EXPECT_EQ(t.sucursal_destino, QStringLiteral("01"));
        EXPECT_EQ(t.directorio_trabajo, trabajo);
        EXPECT_EQ(t.bitacora_dts, p.archivo_bitacora + QStringLiteral("_Dts"));
        EXPECT_EQ(t.bd.base, bd->Nombre());
        EXPECT_FALSE(t.id_lote.isEmpty());
    }
    EXPECT_NE(llamadas.at(0).id_lote, llamadas.at(1).id_lote);
    EXPECT_EQ(avance, (QList<int>{2, 0, 2, 1, 2, 2}));
    // Each store's batch is complete in the work folder, its manifest last.
    for (const QString& maquina : {QStringLiteral("CAJA1"), QStringLiteral("CAJA10")}) {
        Lote lote;
        QString error;
        EXPECT_TRUE(Verifica_Lote(trabajo, maquina, QLatin1String(TIPO_LOTE_INICIO_DIA), LadoLote::Tienda, &lote, &error)) << error.toStdString();
        EXPECT_EQ(lote.archivos.size(), 2);
    }
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" ***********************************\r\n")));
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" GENERACIÓN DE INICIO DE DÍA\r\n")));
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       Procesando máquina: CAJA1\r\n")));
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       Procesando máquina: CAJA10\r\n")));
    EXPECT_FALSE(bitacora.contains(bd->Clave()));
}

// Each store's start of day names the batches of its branch the centre has consolidated within
// the last 90 days, oldest first: by the branch recorded with the batch or, for a batch recorded
// without it, by the computer names of the branch's tills (a retired one included).
TEST_F(EjecucionSync, InicioDeDiaCentralAcusaLosLotesConsolidadosDeLaSucursal)
{
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")},
                  {QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA2")},
                  {QStringLiteral("P4"), QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("RETIRADA")}});
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO FA_LOTE_CONSOLIDADO (NOMBRE_MAQUINA, ID_LOTE, FECHA_CONSOLIDACION, CODIGO_EMPRESA, CODIGO_SUCURSAL) VALUES "
        "('CAJA2', 'L-SUCURSAL', LOCALTIMESTAMP - interval '1 day', '01', '01'), "
        "('CAJA1', 'L-SIN-SUCURSAL', LOCALTIMESTAMP - interval '2 days', NULL, NULL), "
        "('RETIRADA', 'L-CAJA-RETIRADA', LOCALTIMESTAMP - interval '89 days', NULL, NULL), "
        "('CAJA1', 'L-ANTIGUO', LOCALTIMESTAMP - interval '91 days', '01', '01'), "
        "('CAJA1', 'L-OTRA-SUCURSAL', LOCALTIMESTAMP, '01', '02'), "
        "('AJENA', 'L-AJENO', LOCALTIMESTAMP, NULL, NULL)"));
    Tabla_Ejecucion().srv_inicio_dia = [](const ParametrosTrabajo& t) { return Escribe_Archivos(t, QStringLiteral("PV_PRODUCTO")); };
    p.modo = 1;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    bd->Ejecuta(QStringLiteral("DELETE FROM FA_LOTE_CONSOLIDADO"));
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    for (const QString& maquina : {QStringLiteral("CAJA1"), QStringLiteral("CAJA2")}) {
        Lote lote;
        QString error;
        ASSERT_TRUE(Verifica_Lote(trabajo, maquina, QLatin1String(TIPO_LOTE_INICIO_DIA), LadoLote::Tienda, &lote, &error))
            << error.toStdString();
        EXPECT_EQ(lote.acuses, (QStringList{QStringLiteral("L-CAJA-RETIRADA"), QStringLiteral("L-SIN-SUCURSAL"),
                                            QStringLiteral("L-SUCURSAL")}))
            << maquina.toStdString();
    }
}

TEST_F(EjecucionSync, InicioDeDiaCentralUnaTiendaQueFallaQuedaSinLoteYLaOtraLoRecibe)
{
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")},
                  {QStringLiteral("P2"), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("CAJA2")}});
    // A manifest of yesterday must not make today's failed files look complete.
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA1"));
    QFile::copy(trabajo + Nombre_Manifiesto(QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_FIN_DIA)),
                trabajo + Nombre_Manifiesto(QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_INICIO_DIA)));
    Tabla_Ejecucion().srv_inicio_dia = [&](const ParametrosTrabajo& t) {
        ResultadoTrabajo r = Escribe_Archivos(t, QStringLiteral("PV_PRODUCTO"));
        if (t.nombre_maquina == QLatin1String("CAJA1")) {
            r.exito = false;
            r.errores << QStringLiteral("PASO03: sin espacio en disco");
        }
        return r;
    };
    p.modo = 1;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("PASO03: sin espacio en disco")});
    EXPECT_FALSE(QFile::exists(trabajo + Nombre_Manifiesto(QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_INICIO_DIA))));
    Lote lote;
    QString error;
    EXPECT_TRUE(Verifica_Lote(trabajo, QStringLiteral("CAJA2"), QLatin1String(TIPO_LOTE_INICIO_DIA), LadoLote::Tienda, &lote, &error));
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       ERROR: PASO03: sin espacio en disco\r\n")));
}

// The centre signs each store's start of day with that store's key: a store it has no key of gets
// no batch, its job does not run, and the run says what the administrator must do; the others get
// theirs, signed for their store.
TEST_F(EjecucionSync, InicioDeDiaCentralSinLaClaveDeUnaTiendaNoLeGeneraNada)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('01', '09', 'Sin clave') "
                               "ON CONFLICT DO NOTHING;"
                               "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, "
                               "MODULO_FA, MODULO_CC, ESTADO_SERIE) VALUES ('01', '09', 'A', 'Serie A', 'A', 'S', 'N', 'A') "
                               "ON CONFLICT DO NOTHING"));
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")}});
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA,"
                               " CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)"
                               " VALUES ('01', '09', 'P9', 'A', 'A', 'CAJA9', 'Cajero', 'A')"));
    QStringList llamadas;
    Tabla_Ejecucion().srv_inicio_dia = [&](const ParametrosTrabajo& t) {
        llamadas << t.nombre_maquina;
        return Escribe_Archivos(t, QStringLiteral("PV_PRODUCTO"));
    };
    p.modo = 1;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    ASSERT_EQ(r.errores.size(), 1) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.errores.first().startsWith(QStringLiteral("No se generó el inicio de día de CAJA9: No hay clave de lote de la tienda "
                                                            "01/09 (falta ")))
        << r.errores.first().toStdString();
    EXPECT_TRUE(r.errores.first().endsWith(QStringLiteral("el administrador la crea en la central con kvl-db clave-lote 01 09 --tienda "
                                                          "DATOS (vea el README, \"Claves de los lotes\")")))
        << r.errores.first().toStdString();
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("CAJA1")});
    EXPECT_TRUE(Archivos(trabajo).filter(QStringLiteral("CAJA9")).isEmpty());
    Lote lote;
    QString error;
    ASSERT_TRUE(Verifica_Lote(trabajo, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_INICIO_DIA), LadoLote::Tienda, &lote, &error))
        << error.toStdString();
    EXPECT_EQ(lote.empresa + lote.sucursal, QStringLiteral("0101"));
    EXPECT_FALSE(Bitacora().contains(QString::fromLatin1(clave.inicio_dia.toHex())));
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA WHERE CODIGO_SUCURSAL = '09'"));
}

TEST_F(EjecucionSync, InicioDeDiaCentralConElTrabajoRealDejaUnLoteCompletoPorTienda)
{
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")},
                  {QStringLiteral("P3"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("PEDIDOS")}});
    p.modo = 1;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    Lote lote;
    QString error;
    ASSERT_TRUE(Verifica_Lote(trabajo, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_INICIO_DIA), LadoLote::Tienda, &lote, &error))
        << error.toStdString();
    EXPECT_GT(lote.archivos.size(), 20);
    EXPECT_FALSE(QFile::exists(trabajo + QStringLiteral("PEDIDOS_PV_PRODUCTO.Kvl")));
    EXPECT_FALSE(Bitacora().contains(bd->Clave()));
}

// Under a umask that takes nothing away, the folders a run makes are its owner's alone (0700), and
// so are its run log, its job's log and the batch it writes in a work folder the other side never
// reads, beside a shared folder of its own (0600): no other local user swaps a batch in them or
// reads what the run wrote. Where the shared folder is the work folder itself, the other side's
// login reads the batch there: its group may read it (0640), and no one else.
TEST_F(EjecucionSync, LasCarpetasYLasBitacorasDeUnaCorridaSonSoloDelDuenoConCualquierUmask)
{
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")}});
    const Umask permisiva(0);
    p.modo = 1;
    p.ajustes.PATH_REF = carpeta.filePath(QStringLiteral("nueva/trabajo/"));
    p.ajustes.PATH_COPY = compartida;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Derechos(carpeta.filePath(QStringLiteral("nueva"))), 0700);
    EXPECT_EQ(Derechos(carpeta.filePath(QStringLiteral("nueva/trabajo"))), 0700);
    EXPECT_EQ(Derechos(p.archivo_bitacora), 0600);
    EXPECT_EQ(Derechos(p.archivo_bitacora + QStringLiteral("_Dts")), 0600);
    const auto derechos_lote = [&] {
        QMap<int, QStringList> por_derechos;
        for (const QString& nombre : Archivos(p.ajustes.PATH_REF)) por_derechos[Derechos(p.ajustes.PATH_REF + nombre)] << nombre;
        return por_derechos;
    };
    QMap<int, QStringList> lote = derechos_lote();
    EXPECT_EQ(lote.keys(), QList<int>{0600}) << lote.value(0666).join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(lote.value(0600).size(), 20);

    // A new installation's one folder: the files of the run before are replaced with the group's reading.
    p.ajustes.PATH_COPY = p.ajustes.PATH_REF;
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    lote = derechos_lote();
    EXPECT_EQ(lote.keys(), QList<int>{0640});
    EXPECT_TRUE(lote.value(0640).contains(QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl")));
}

// The centre has no shared folder of its own: without FTP its work folder is the one its stores
// are given, and every file of every store's start of day there (those the stores share too, copied
// from the first store's) is 0640 under any umask; so it is where the shared folder is the work
// folder written another way.
TEST_F(EjecucionSync, ElInicioDeDiaDeLaCentralEnLaCarpetaCompartidaLoLeeLaTiendaConCualquierUmask)
{
    Puntos_Venta({{QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA1")},
                  {QStringLiteral("P2"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("CAJA2")}});
    p.modo = 1;
    for (const mode_t mascara : {mode_t(0), mode_t(077)}) {
        for (const bool con_copia : {false, true}) {
            SCOPED_TRACE(QStringLiteral("umask %1, %2").arg(mascara, 3, 8, QLatin1Char('0'))
                             .arg(con_copia ? QStringLiteral("copia en la misma carpeta") : QStringLiteral("sin copia"))
                             .toStdString());
            for (const QString& n : Archivos(trabajo)) QFile::remove(trabajo + n);
            p.ajustes.PATH_COPY = con_copia ? trabajo.chopped(1) + QStringLiteral("/./") : QString();
            const Umask umask(mascara);
            const ResultadoEjecucion r = Ejecuta_Modo(p);
            ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
            QMap<int, QStringList> por_derechos;
            for (const QString& nombre : Archivos(trabajo)) por_derechos[Derechos(trabajo + nombre)] << nombre;
            EXPECT_EQ(por_derechos.keys(), QList<int>{0640}) << por_derechos.value(0600).join(QLatin1Char(' ')).toStdString();
            for (const char* manifiesto : {"CAJA1_LOTE_INICIO_DIA.Kvl", "CAJA2_LOTE_INICIO_DIA.Kvl"})
                EXPECT_TRUE(por_derechos.value(0640).contains(QLatin1String(manifiesto))) << manifiesto;
            EXPECT_GT(por_derechos.value(0640).size(), 40);
        }
    }
    p.ajustes.PATH_COPY.clear();
}

TEST_F(EjecucionSync, InicioDeDiaCentralSinPuntosDeVentaNoEjecutaTrabajos)
{
    Puntos_Venta({{QStringLiteral("P3"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("PEDIDOS")}});
    int llamadas = 0;
    Tabla_Ejecucion().srv_inicio_dia = [&](const ParametrosTrabajo& t) {
        ++llamadas;
        return Escribe_Archivos(t);
    };
    p.modo = 1;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.mensaje, Mensaje_Sin_Puntos_Venta());
    EXPECT_EQ(llamadas, 0);
}

class FinDiaTienda : public EjecucionSync {
protected:
    void SetUp() override
    {
        EjecucionSync::SetUp();
        p.modo = 3;
        p.ajustes.PATH_COPY = compartida;
        Tabla_Ejecucion().pdv_fin_dia = [this](const ParametrosTrabajo& t) {
            trabajos << t;
            ResultadoTrabajo r = Escribe_Archivos(t);
            if (falla_trabajo) {
                r.exito = false;
                r.errores << QStringLiteral("PASO05: error de prueba");
            }
            return r;
        };
        // The stand-in job fixes no batch in the store database: its last batch is the last job's.
        Tabla_Ejecucion().lote_sin_marcar = [](const ParametrosBD&, QString* id, QString*) {
            id->clear();
            return true;
        };
        Tabla_Ejecucion().ultimo_lote = [this](const ParametrosBD&, QString* id, QString*) {
            *id = trabajos.isEmpty() ? QString() : trabajos.constLast().id_lote;
            return true;
        };
        Tabla_Ejecucion().reabre_lote = [this](const ParametrosBD&, const QString& id, QString*) {
            reabiertos << id;
            return true;
        };
        // No start of day has said anything of the batches the stand-ins carried.
        Tabla_Ejecucion().lote_sin_acuse = [](const ParametrosBD&, QString* id, QString*) {
            id->clear();
            return true;
        };
        Tabla_Ejecucion().lote_acusado = [](const ParametrosBD&, const QString&, bool* acusado, QString*) {
            *acusado = false;
            return true;
        };
        Tabla_Ejecucion().marca_enviados = [this](const ParametrosBD& b, const QString& id, QString*) {
            // Marking comes only after the batch is complete at its destination.
            Lote lote;
            QString error;
            marcado_con_lote_en_destino = Verifica_Lote(compartida, QStringLiteral("CAJA1"),
                                                        QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &lote, &error)
                && lote.id == id;
            marcas << id;
            EXPECT_EQ(b.base, bd->Nombre());
            return true;
        };
    }
    QList<ParametrosTrabajo> trabajos;
    QStringList marcas;
    QStringList reabiertos;
    bool falla_trabajo = false;
    bool marcado_con_lote_en_destino = false;
};

TEST_F(FinDiaTienda, GeneraEnviaYLuegoMarcaElLote)
{
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_EQ(trabajos.at(0).nombre_maquina, QStringLiteral("CAJA1"));
    EXPECT_EQ(marcas, QStringList{trabajos.at(0).id_lote});
    EXPECT_TRUE(marcado_con_lote_en_destino);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral(" GENERACIÓN DE FIN DE DÍA\r\n")));
    // The transport looks at the destination and then sends: the dial-up and the legs are weighed
    // once a run, and the shared folder's copy says what it removes there.
    EXPECT_EQ(Bitacora().count(QStringLiteral("       Evalua si debe marcar el Dial-Up: 0\r\n")), 1) << Bitacora().toStdString();
    EXPECT_EQ(Bitacora().count(QStringLiteral("       Evalua si hay directorio de copia: ")), 1) << Bitacora().toStdString();
    EXPECT_EQ(Bitacora().count(QStringLiteral("       Elimina los archivos: ")), 1) << Bitacora().toStdString();
    EXPECT_FALSE(r.marcado_fallido);
}

// A store's computer without its store's key, or with one that others may read, makes and sends
// nothing: the centre would refuse it.
TEST_F(FinDiaTienda, SinUnaClaveDeLaTiendaNoGeneraNiEnviaNada)
{
    const QString archivo = QDir(Carpeta_Claves_Lote(LadoLote::Tienda)).filePath(Nombre_Clave_Lote(clave.empresa, clave.sucursal));
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "legible por otros" : "sin clave");
        QFile::remove(archivo);
        if (existe) {
            ASSERT_TRUE(Crea_Archivo_Privado(archivo, Texto_Clave_Lote(clave)));
            QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        }
        const ResultadoEjecucion r = Ejecuta_Modo(p);
        EXPECT_FALSE(r.exito);
        ASSERT_EQ(r.errores.size(), 1);
        EXPECT_TRUE(r.errores.first().startsWith(QStringLiteral("No hay una clave de lote válida para CAJA1: ")
                                                 + (existe ? QStringLiteral("La clave de lote ") + archivo + QStringLiteral(" tiene permisos 604")
                                                           : QStringLiteral("Este equipo no tiene la clave de lote de su tienda"))))
            << r.errores.first().toStdString();
        EXPECT_TRUE(trabajos.isEmpty());
        EXPECT_TRUE(Archivos(compartida).isEmpty());
        EXPECT_TRUE(Bitacora().contains(r.errores.first()));
    }
    QFile::remove(archivo);
    Claves_Lote_Prueba();
}

TEST_F(FinDiaTienda, SinBitacoraNoSeTocaElArchivoYElTrabajoNoLlevaLaSuya)
{
    p.bitacora = false;
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_TRUE(trabajos.at(0).bitacora_dts.isEmpty());
    EXPECT_FALSE(QFile::exists(p.archivo_bitacora));
}

TEST_F(FinDiaTienda, UnTrabajoFallidoNoEnviaNiMarcaNada)
{
    falla_trabajo = true;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(marcas.isEmpty());
    EXPECT_TRUE(Archivos(compartida).isEmpty()) << Archivos(compartida).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("ERROR: PASO05: error de prueba")));
}

TEST_F(FinDiaTienda, UnEnvioFallidoNoMarcaNada)
{
    // The shared folder goes away while the job runs.
    Tabla_Ejecucion().pdv_fin_dia = [this](const ParametrosTrabajo& t) {
        trabajos << t;
        QDir(compartida).removeRecursively();
        return Escribe_Archivos(t);
    };
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(trabajos.size(), 1);
    EXPECT_TRUE(marcas.isEmpty());
}

TEST_F(FinDiaTienda, NoGeneraOtroLoteMientrasElAnteriorEsperaEnElDestino)
{
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(trabajos.size(), 1) << "no second job";
    EXPECT_EQ(marcas.size(), 1) << "nothing marked the second time";
}

TEST_F(FinDiaTienda, DosCorridasDelModoNuncaSeTraslapan)
{
    // Another run of the mode on this database, from another computer: this one does nothing and
    // says who runs the other and since when.
    Otra_Corrida otra(*bd, bd->Usuario(), 3);
    const QString desde = bd->Valor(QStringLiteral("SELECT to_char(DESDE, 'YYYY-MM-DD HH24:MI:SS') FROM KVL_EJECUCION_TITULAR WHERE MODO = 3"));
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.rechazada);
    EXPECT_TRUE(trabajos.isEmpty());
    EXPECT_TRUE(marcas.isEmpty());
    const QString mensaje = QStringLiteral("Otra ejecución de \"Generación de fin de día\" está en curso en la base de datos ")
                            + bd->Nombre() + QStringLiteral(" (usuario ") + bd->Usuario() + QStringLiteral(", desde ") + desde
                            + QStringLiteral("); esta no se realizó.");
    EXPECT_EQ(r.errores, QStringList{mensaje});
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("ERROR: ") + mensaje)) << Bitacora().toStdString();
    // Another mode is not held back by it.
    p.modo = 2;
    EXPECT_FALSE(Ejecuta_Modo(p).rechazada);
    p.modo = 3;
    otra.Termina();

    // Once the other run has ended this one goes; a second start from the same program while it
    // is under way does not.
    ResultadoEjecucion interior;
    Tabla_Ejecucion().pdv_fin_dia = [&](const ParametrosTrabajo& t) {
        interior = Ejecuta_Modo(p);
        return Escribe_Archivos(t);
    };
    EXPECT_TRUE(Ejecuta_Modo(p).exito);
    EXPECT_TRUE(interior.rechazada);
}

TEST_F(FinDiaTienda, UnErrorLanzadoPorElTrabajoDetieneLaCorridaComoUnFallo)
{
    Tabla_Ejecucion().pdv_fin_dia = [](const ParametrosTrabajo&) -> ResultadoTrabajo {
        throw std::runtime_error("sin memoria");
    };
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("sin memoria")});
    EXPECT_TRUE(marcas.isEmpty());
    EXPECT_FALSE(Ejecuta_Modo(p).rechazada) << "the next run is not kept out";
}

// What the frame's database layer reports while a job of the run works: the frame's literal
// functions, and the program's connection telling a server's error, notice or a lost connection.
struct CasoInformeBD {
    const char* nombre;
    bool conecta;          // the program's connection is open when the run starts
    void (*informa)();
    const char* entrada;   // the run log's entry
};

void PrintTo(const CasoInformeBD& c, std::ostream* os) { *os << c.nombre; }

class InformeBDEnCorrida : public FinDiaTienda, public ::testing::WithParamInterface<CasoInformeBD> {
protected:
    void TearDown() override
    {
        Desconecta_BD();
        FinDiaTienda::TearDown();
    }
};

TEST_P(InformeBDEnCorrida, QuedaEnLaBitacoraYNuncaEnUnMensajeNiPideEntrar)
{
    const CasoInformeBD& c = GetParam();
    if (c.conecta) {
        ASSERT_TRUE(bd->Conecta());
    }
    const auto sustituto = Tabla_Ejecucion().pdv_fin_dia;
    Tabla_Ejecucion().pdv_fin_dia = [sustituto, &c](const ParametrosTrabajo& t) {
        c.informa();
        return sustituto(t);
    };
    Ejecuta_Modo(p);
    // A box or the login dialog would have been a message or a dialog without its script.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Bitacora().count(QStringLiteral("       ") + QString::fromUtf8(c.entrada) + QStringLiteral("\r\n")), 1)
        << Bitacora().toStdString();

    // Once the run has ended, the program's own services are back.
    Reporta_Error_BD(QStringLiteral("Después de la corrida"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Después de la corrida")});
    EXPECT_FALSE(Bitacora().contains(QStringLiteral("Después de la corrida")));
}

INSTANTIATE_TEST_SUITE_P(
    Sync, InformeBDEnCorrida,
    ::testing::Values(
        CasoInformeBD{"LiteralRechazado", false, [] { Convierte_Numero_SQL(QStringLiteral("12x")); },
                      "ERROR: Se detectó que ha ingresado un valor que no es numérico: 12x"},
        CasoInformeBD{"ErrorDelServidor", true, [] { Ejecuta_SQL(QStringLiteral("SELECT 1/0;")); },
                      "ERROR: division by zero"},
        CasoInformeBD{"AvisoDelServidor", true,
                      [] { Ejecuta_SQL(QStringLiteral("DO $$ BEGIN RAISE NOTICE 'Quedan 3 cajas abiertas'; END $$;")); },
                      "AVISO: Quedan 3 cajas abiertas"},
        CasoInformeBD{"ConexionPerdida", true,
                      [] { Ejecuta_SQL(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid());")); },
                      "ERROR: La comunicación se ha interrumpido, por favor vuelva a conectarse."}),
    [](const ::testing::TestParamInfo<CasoInformeBD>& i) { return std::string(i.param.nombre); });

// The dial-up commands of this computer: scripts that leave a trace, the first one failing when asked.
class DialUpSync : public FinDiaTienda {
protected:
    void Ordenes(bool marca_falla)
    {
        const QString guion = carpeta.filePath(QStringLiteral("orden.sh"));
        Escribe(guion, "#!/bin/sh\necho \"$1\" >> \"$2\"\n[ \"$1\" != falla ]\n");
        QFile::setPermissions(guion, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSettings s(Archivo_Ajustes(), QSettings::IniFormat);
        s.setValue(QStringLiteral("GEN/DIAL_UP_MARCA"), QStringLiteral("\"%1\" %2 \"%3\"")
                       .arg(guion, marca_falla ? QStringLiteral("falla") : QStringLiteral("marca"), rastro));
        s.setValue(QStringLiteral("GEN/DIAL_UP_CUELGA"), QStringLiteral("\"%1\" cuelga \"%2\"").arg(guion, rastro));
    }
    void TearDown() override
    {
        QFile::remove(Archivo_Ajustes());
        FinDiaTienda::TearDown();
    }
    QString rastro = carpeta.filePath(QStringLiteral("rastro con blancos.txt"));
};

TEST_F(DialUpSync, LaCorridaMarcaAntesDelTransporteYCuelgaDespues)
{
    Ordenes(false);
    p.ajustes.DIAL_UP = true;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lee(rastro), QByteArray("marca\ncuelga\n"));
    EXPECT_EQ(marcas.size(), 1);
}

TEST_F(DialUpSync, SiNoSeConectaNoGeneraNiMarcaNada)
{
    Ordenes(true);
    p.ajustes.DIAL_UP = true;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.marcado_fallido);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA));
    EXPECT_TRUE(trabajos.isEmpty());
    EXPECT_TRUE(marcas.isEmpty());
    EXPECT_EQ(Lee(rastro), QByteArray("falla\n"));
    EXPECT_EQ(Bitacora().count(QString::fromUtf8(MENSAJE_DIAL_UP_NO_CONECTA)), 1) << Bitacora().toStdString();
}

// This platform has no default connection: a ticked dial-up without a connect command is skipped
// with a line, and the run goes on.
TEST_F(DialUpSync, MarcadoSinOrdenSeOmiteYLaCorridaSigue)
{
    p.ajustes.DIAL_UP = true;
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r.marcado_fallido) << "a dial skipped for want of a command did not fail";
    EXPECT_EQ(marcas.size(), 1);
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       Evalua si debe marcar el Dial-Up: 1\r\n")));
    EXPECT_EQ(bitacora.count(QStringLiteral("No hay orden de marcado configurada (GEN DIAL_UP_MARCA): no se marca el Dial-Up")), 1);
    EXPECT_FALSE(bitacora.contains(QStringLiteral("No se conectó al Dial-Up")));
}

// The batch waiting at the destination was damaged there: the centre can never load it, so the
// store's next end of day sends that same batch again whole from its work folder, says so, and
// makes no new one while it waits.
struct CasoReenvio {
    const char* nombre;
    void (*dana)(const QString& carpeta);
    const char* motivo;
};

class ReenvioFinDia : public FinDiaTienda, public ::testing::WithParamInterface<CasoReenvio> {};

TEST_P(ReenvioFinDia, ElMismoLoteVaDeNuevoEntero)
{
    const CasoReenvio c = GetParam();
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    ASSERT_EQ(trabajos.size(), 1);
    const QString id = trabajos.at(0).id_lote;
    c.dana(compartida);
    // Carried, and its marking was lost with the damage: the resend marks it.
    Tabla_Ejecucion().lote_sin_marcar = [id](const ParametrosBD&, QString* sin_marcar, QString*) {
        *sin_marcar = id;
        return true;
    };
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito) << "today's batch was not made";
    EXPECT_EQ(trabajos.size(), 1) << "no new job";
    EXPECT_EQ(marcas, (QStringList{id, id}));
    Lote lote;
    QString error;
    ASSERT_TRUE(Verifica_Lote(compartida, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &lote, &error))
        << error.toStdString();
    EXPECT_EQ(lote.id, id);
    for (const ArchivoLote& a : lote.archivos) EXPECT_EQ(Lee(compartida + a.nombre), Lee(trabajo + a.nombre)) << a.nombre.toStdString();
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("El lote anterior de fin de día de CAJA1 se envió de nuevo y espera su carga "
                                                    "en el destino; no se generó uno nuevo.")});
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       El lote anterior de fin de día de CAJA1 está dañado o incompleto en el destino: ")
                                  + QString::fromUtf8(c.motivo)))
        << bitacora.toStdString();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       Se envía de nuevo completo el lote ") + id
                                  + QStringLiteral(" desde el directorio de proceso\r\n")));

    // Whole now: it waits, and nothing is sent again.
    const ResultadoEjecucion otra = Ejecuta_Modo(p);
    EXPECT_EQ(otra.errores, QStringList{QStringLiteral("El lote anterior de fin de día de CAJA1 aún no ha sido cargado en el destino; "
                                                       "no se generó uno nuevo.")});
    EXPECT_EQ(marcas.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, ReenvioFinDia,
    ::testing::Values(
        CasoReenvio{"ArchivoCambiado",
                    [](const QString& c) {
                        QFile f(c + QStringLiteral("CAJA1_TM_FA_FACTURA_TC.Kvl"));
                        ASSERT_TRUE(f.open(QIODevice::Append));
                        f.write("\"01\",\"otra\",3\r\n");
                    },
                    "Lote incompleto de CAJA1: CAJA1_TM_FA_FACTURA_TC.Kvl no es el del manifiesto"},
        CasoReenvio{"ArchivoQueFalta", [](const QString& c) { QFile::remove(c + QStringLiteral("CAJA1_TM_FA_CLIENTE.Kvl")); },
                    "Lote incompleto de CAJA1: falta CAJA1_TM_FA_CLIENTE.Kvl"},
        // Its manifest removed while its data files are still there: never a new batch over them.
        CasoReenvio{"ManifiestoPerdido", [](const QString& c) { QFile::remove(c + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl")); },
                    "hay 2 archivo(s) del lote (CAJA1_TM_FA_CLIENTE.Kvl, CAJA1_TM_FA_FACTURA_TC.Kvl) sin su manifiesto "
                    "CAJA1_LOTE_FIN_DIA.Kvl"},
        CasoReenvio{"ManifiestoVacio",
                    [](const QString& c) {
                        QFile f(c + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
                        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    },
                    "Manifiesto no válido"}),
    [](const ::testing::TestParamInfo<CasoReenvio>& i) { return std::string(i.param.nombre); });

// Damaged at the destination and no longer whole in the work folder (a file or the manifest lost
// there too): the store's last batch is opened again and written from the store database under its
// own id, then sent whole; a batch that is not the store's last is never sent in its place.
TEST_F(FinDiaTienda, UnLoteDanadoQueYaNoEstaEnteroEnElOrigenSeEscribeDeNuevoDesdeLaBase)
{
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    const QString id = trabajos.at(0).id_lote;
    QFile::remove(compartida + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
    QFile::remove(trabajo + QStringLiteral("CAJA1_TM_FA_CLIENTE.Kvl"));
    QFile::remove(trabajo + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito) << "today's batch was not made";
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("El lote anterior de fin de día de CAJA1 se envió de nuevo y espera su carga "
                                                    "en el destino; no se generó uno nuevo.")});
    EXPECT_EQ(reabiertos, QStringList{id});
    ASSERT_EQ(trabajos.size(), 2);
    EXPECT_EQ(trabajos.at(1).id_lote, id);
    Lote lote;
    QString error;
    ASSERT_TRUE(Verifica_Lote(compartida, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &lote, &error))
        << error.toStdString();
    EXPECT_EQ(lote.id, id);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("se escribe de nuevo desde la base de datos de la tienda"))) << Bitacora().toStdString();

    // The destination names another batch than the store's last: nothing goes in its place.
    Tabla_Ejecucion().ultimo_lote = [](const ParametrosBD&, QString* ultimo, QString*) {
        *ultimo = QStringLiteral("OTRO");
        return true;
    };
    QFile::remove(compartida + QStringLiteral("CAJA1_TM_FA_CLIENTE.Kvl"));
    const ResultadoEjecucion otro = Ejecuta_Modo(p);
    EXPECT_EQ(otro.errores, QStringList{QStringLiteral("El lote anterior de fin de día de CAJA1 (") + id
                                        + QStringLiteral(") está dañado en el destino y el último de la tienda es otro (OTRO); no "
                                                         "se envió ninguno.")});
    EXPECT_EQ(trabajos.size(), 2);
    EXPECT_EQ(reabiertos.size(), 1);
}

TEST(AjustesTransporteSync, ElDominioPuedeLlevarSuPuerto)
{
    ParametrosEjecucion p;
    p.modo = 3;
    p.ajustes = Ajustes_Omision();
    p.ajustes.DOMINIO = QStringLiteral(" ftp.central:2121 ");
    p.ajustes.USR_FTP = QStringLiteral(" tienda ");
    p.ajustes.ACT_DIR = true;
    AjustesTransporte t = Ajustes_Transporte(p);
    EXPECT_EQ(t.dominio, QStringLiteral("ftp.central"));
    EXPECT_EQ(t.puerto_ftp, 2121);
    EXPECT_EQ(t.usr_ftp, QStringLiteral("tienda"));
    EXPECT_FALSE(t.act_dir) << "no folder opens without an operator";
    p.ajustes.DOMINIO = QStringLiteral("ftp.central");
    t = Ajustes_Transporte(p);
    EXPECT_EQ(t.dominio, QStringLiteral("ftp.central"));
    EXPECT_EQ(t.puerto_ftp, 0);
}

// A leg that fails says what failed, where and what to check in the run's error, once, not only in
// the run log.
TEST_F(FinDiaTienda, UnTramoFTPFallidoDiceQueRevisarEnElError)
{
    p.ajustes.PATH_COPY.clear();
    p.ajustes.Copia_FTP = true;
    p.ajustes.DOMINIO = QStringLiteral("127.0.0.1:1");
    p.ajustes.USR_FTP = QStringLiteral("tienda");
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    ASSERT_EQ(r.errores.size(), 1) << r.errores.join(QLatin1Char('|')).toStdString();
    const QString error = r.errores.first();
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo revisar el destino del lote de CAJA1: "))) << error.toStdString();
    EXPECT_EQ(error.count(QStringLiteral("revise")), 1) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("127.0.0.1:1"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("CONEXION:"))) << error.toStdString();
    EXPECT_TRUE(trabajos.isEmpty());
}

// A run log that cannot be opened is said with its file and the reason in Spanish, not the
// system's English.
TEST_F(FinDiaTienda, UnaBitacoraQueNoSePuedeAbrirSeDiceConSuArchivoYSuMotivo)
{
    p.archivo_bitacora = carpeta.filePath(QStringLiteral("no_existe/KVL_SYNC.Bit"));
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.rechazada);
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("No se pudo abrir la bitácora ") + QDir::toNativeSeparators(p.archivo_bitacora)
                                     + QStringLiteral(": no existe")});
    EXPECT_TRUE(trabajos.isEmpty());
}

TEST_F(FinDiaTienda, SinBaseDeDatosNoHaceNada)
{
    p.ajustes.DB_NAME = QStringLiteral("no_existe");
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(trabajos.isEmpty());
    EXPECT_FALSE(Bitacora().contains(bd->Clave()));
}

class FinDiaCentral : public EjecucionSync {
protected:
    void SetUp() override
    {
        EjecucionSync::SetUp();
        p.modo = 4;
        Tabla_Ejecucion().srv_fin_dia = [this](const ParametrosTrabajo& t) {
            cargadas << t.nombre_maquina;
            tiendas << t.empresa_destino + QLatin1Char('/') + t.sucursal_destino;
            ResultadoTrabajo r;
            r.exito = !fallan.contains(t.nombre_maquina);
            if (!r.exito) r.errores << t.nombre_maquina + QStringLiteral(": PASO17 falló");
            return r;
        };
    }
    QStringList cargadas;
    QStringList tiendas;   // the store each load was given: the one whose key signed its batch
    QStringList fallan;
};

TEST_F(FinDiaCentral, SoloCargaLotesCompletosYCadaMaquinaLosSuyos)
{
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA1"));
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA10"));
    // CAJA2's manifest names a file that is not there; CAJA3's batch has no manifest yet.
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA2"));
    QFile::remove(trabajo + QStringLiteral("CAJA2_TM_FA_CLIENTE.Kvl"));
    Escribe(trabajo + QStringLiteral("CAJA3_TM_FA_CLIENTE.Kvl"), "\"01\",1\r\n");
    const QMap<QString, QByteArray> de_caja2 = Contenido_Carpeta(trabajo, {QStringLiteral("CAJA2_*")});
    ASSERT_EQ(de_caja2.size(), 2);

    const ResultadoEjecucion r = Ejecuta_Modo(p);
    cargadas.sort();
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("CAJA1"), QStringLiteral("CAJA10")}));
    EXPECT_EQ(tiendas, (QStringList{QStringLiteral("01/01"), QStringLiteral("01/01")}));
    EXPECT_FALSE(r.exito) << "a broken batch is a failure";
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("Lote incompleto de CAJA2, no se cargó: falta CAJA2_TM_FA_CLIENTE.Kvl")});
    // The incomplete batch goes aside whole; the work folder is where the stores put their batches,
    // so its data file stays there without its manifest, for the store to send its batch again.
    EXPECT_EQ(Archivos(trabajo), (QStringList{QStringLiteral("CAJA2_TM_FA_FACTURA_TC.Kvl"), QStringLiteral("CAJA3_TM_FA_CLIENTE.Kvl")}));
    const QStringList apartados = Lotes_Apartados(trabajo);
    ASSERT_EQ(apartados.size(), 1);
    EXPECT_EQ(Contenido_Carpeta(apartados.first()), de_caja2);
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       Lote rechazado de CAJA2 apartado en ") + apartados.first()
                                  + QStringLiteral(": 2 archivo(s); sus archivos de datos quedan sin manifiesto en ")))
        << bitacora.toStdString();
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" CARGA FIN DE DÍA\r\n")));
    EXPECT_EQ(bitacora.count(QStringLiteral("       Evalua si debe marcar el Dial-Up: 0\r\n")), 1) << bitacora.toStdString();
    // A loaded batch's files leave the work folder after its load, its manifest first, and the log
    // says where and which, one file a line, in the order they go.
    const QStringList lineas = Lineas();
    for (const QString& maquina : {QStringLiteral("CAJA1"), QStringLiteral("CAJA10")}) {
        const QStringList esperadas{QStringLiteral("Elimina los archivos: ") + trabajo + maquina + QStringLiteral("*.Kvl"),
                                    trabajo + maquina + QStringLiteral("_LOTE_FIN_DIA.Kvl"),
                                    trabajo + maquina + QStringLiteral("_TM_FA_CLIENTE.Kvl"),
                                    trabajo + maquina + QStringLiteral("_TM_FA_FACTURA_TC.Kvl")};
        const qsizetype k = lineas.indexOf(esperadas.first());
        ASSERT_GE(k, 0) << bitacora.toStdString();
        EXPECT_EQ(lineas.mid(k, esperadas.size()), esperadas) << bitacora.toStdString();
        EXPECT_LT(lineas.indexOf(QStringLiteral("Procesando máquina: ") + maquina), k);
    }
    EXPECT_FALSE(bitacora.contains(QStringLiteral("Elimina los archivos: ") + trabajo + QStringLiteral("CAJA2")));
}

// A batch of another store is loaded as that store's, the one whose key signed it; a batch no
// store's key signed is not loaded, goes aside whole (its data files staying for the store to send it
// again), and the run fails saying why.
TEST_F(FinDiaCentral, CadaLoteSeCargaComoDeLaTiendaQueLoFirmo)
{
    const ClaveLote norte = Clave_Nueva(QStringLiteral("01"), QStringLiteral("02"));
    Pon_Clave_Lote(LadoLote::Central, norte);
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA1"));
    Escribe(trabajo + QStringLiteral("CAJA2_TM_FA_CLIENTE.Kvl"), "\"01\",1\r\n");
    Lote lote;
    QString error;
    ASSERT_TRUE(Arma_Lote(trabajo, QStringLiteral("CAJA2"), QLatin1String(TIPO_LOTE_FIN_DIA), Nuevo_Id_Lote(),
                          {QStringLiteral("CAJA2_TM_FA_CLIENTE.Kvl")}, &lote, &error));
    lote.empresa = norte.empresa;
    lote.sucursal = norte.sucursal;
    ASSERT_TRUE(Escribe_Manifiesto(trabajo, lote, norte, &error)) << error.toStdString();
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA3"));
    Falsifica_Archivo(trabajo, QStringLiteral("CAJA3_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA3_TM_FA_FACTURA_TC.Kvl"),
                      "\"01\",\"1.00\",1\r\n");
    const QMap<QString, QByteArray> de_caja3 = Contenido_Carpeta(trabajo, {QStringLiteral("CAJA3_*")});

    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_EQ(cargadas, (QStringList{QStringLiteral("CAJA1"), QStringLiteral("CAJA2")}));
    EXPECT_EQ(tiendas, (QStringList{QStringLiteral("01/01"), QStringLiteral("01/02")}));
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("Lote rechazado de CAJA3, no se cargó: la firma no es válida: no firmó el manifiesto la "
                                                    "clave de fin de día de la tienda 01/01, o se cambió después de firmado")});
    QStringList datos = de_caja3.keys();
    datos.removeAll(QStringLiteral("CAJA3_LOTE_FIN_DIA.Kvl"));
    EXPECT_EQ(Archivos(trabajo), datos);
    const QStringList apartados = Lotes_Apartados(trabajo);
    ASSERT_EQ(apartados.size(), 1);
    EXPECT_EQ(Contenido_Carpeta(apartados.first()), de_caja3);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       ERROR: Lote rechazado de CAJA3, no se cargó: ")));
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       Lote rechazado de CAJA3 apartado en ") + apartados.first()));
}

TEST_F(FinDiaCentral, UnaCargaFallidaConservaSuLoteYNoTocaElDeOtraMaquina)
{
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA1"));
    Lote_Fin_Dia(trabajo, QStringLiteral("CAJA10"));
    fallan << QStringLiteral("CAJA10");
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("CAJA10: PASO17 falló")});
    EXPECT_EQ(Archivos(trabajo), (QStringList{QStringLiteral("CAJA10_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA10_TM_FA_CLIENTE.Kvl"),
                                              QStringLiteral("CAJA10_TM_FA_FACTURA_TC.Kvl")}));
}

TEST_F(FinDiaCentral, SieteMaquinasDanLaVueltaALaBarraYLaDejanLlena)
{
    for (int k = 1; k <= 7; ++k) Lote_Fin_Dia(trabajo, QStringLiteral("CAJA%1").arg(k));
    QList<int> valores;
    const ResultadoEjecucion r = Ejecuta_Modo(p, [&](int, int, int valor) { valores << valor; });
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cargadas.size(), 7);
    EXPECT_EQ(valores, (QList<int>{0, 1, 2, 3, 4, 0, 1, 2, 5}));
    EXPECT_TRUE(Archivos(trabajo).isEmpty());
}

TEST_F(FinDiaCentral, SinLotesNoHayTrabajosYLaCorridaTermina)
{
    p.ajustes.PATH_COPY = compartida;
    QList<int> avance;
    const ResultadoEjecucion r = Ejecuta_Modo(p, [&](int, int maximo, int valor) { avance << maximo << valor; });
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(cargadas.isEmpty());
    EXPECT_EQ(avance.mid(avance.size() - 2), (QList<int>{5, 5}));
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       Buscamos en dominio los archivos: *.Kvl\r\n"))) << Bitacora().toStdString();
}

class InicioDiaTiendaSync : public EjecucionSync {
protected:
    void SetUp() override
    {
        EjecucionSync::SetUp();
        p.modo = 2;
        p.ajustes.PATH_COPY = compartida;
        // The store database's record of the last batch loaded, which the load writes.
        Tabla_Ejecucion().pdv_inicio_dia = [this](const ParametrosTrabajo& t) {
            trabajos << t;
            cargado_id = t.id_lote;
            cargado_fecha = t.fecha_lote;
            ResultadoTrabajo r;
            r.exito = true;
            return r;
        };
        Tabla_Ejecucion().ultimo_lote_cargado = [this](const ParametrosBD&, QString* id, QDateTime* fecha, QString*) {
            *id = cargado_id;
            *fecha = cargado_fecha;
            return true;
        };
        Tabla_Ejecucion().avisos_inicio_dia = [this](const ParametrosBD&, const QString& id, QString*) {
            avisos << id;
            return true;
        };
    }
    // The central office's batch for this store in the shared folder, dated fecha, acknowledging
    // the store's batches acusados.
    QString Lote_Inicio_Dia(const QDateTime& fecha, const QStringList& acusados = {})
    {
        ParametrosTrabajo t;
        t.directorio_trabajo = compartida;
        t.nombre_maquina = QStringLiteral("CAJA1");
        const ResultadoTrabajo r = Escribe_Archivos(t, QStringLiteral("PV_PRODUCTO"));
        Lote lote;
        QString error;
        EXPECT_TRUE(Arma_Lote(compartida, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_INICIO_DIA), Nuevo_Id_Lote(),
                              r.archivos, &lote, &error));
        lote.fecha = fecha;
        lote.empresa = clave.empresa;
        lote.sucursal = clave.sucursal;
        lote.acuses = acusados;
        EXPECT_TRUE(Escribe_Manifiesto(compartida, lote, clave, &error)) << error.toStdString();
        return lote.id;
    }
    QList<ParametrosTrabajo> trabajos;
    QStringList avisos;   // the start-of-day ids whose run-log lines were asked for
    QString cargado_id;
    QDateTime cargado_fecha;
};

TEST_F(InicioDiaTiendaSync, TraeElLoteCompletoYLoCarga)
{
    const QDateTime fecha = QDateTime::currentDateTime();
    const QString id = Lote_Inicio_Dia(fecha, {QStringLiteral("L-1"), QStringLiteral("L-2")});
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_EQ(trabajos.at(0).id_lote, id);
    // The load gets the manifest's date, which the store database records with the id.
    EXPECT_EQ(trabajos.at(0).fecha_lote.toString(Qt::ISODate), fecha.toString(Qt::ISODate));
    // The batches the centre acknowledged go into the load itself, and its lines are read once loaded.
    EXPECT_EQ(trabajos.at(0).acuses, (QStringList{QStringLiteral("L-1"), QStringLiteral("L-2")}));
    EXPECT_EQ(avisos, QStringList{id});
    EXPECT_TRUE(QFile::exists(trabajo + QStringLiteral("CAJA1_PV_PRODUCTO.Kvl")));
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       Procesando máquina: CAJA1\r\n")));
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("       Buscamos en dominio los archivos: CAJA1*.Kvl\r\n"))) << Bitacora().toStdString();
}

TEST_F(InicioDiaTiendaSync, RechazaUnLoteAnteriorAlUltimoCargado)
{
    cargado_id = QStringLiteral("LOTE-DE-HOY");
    cargado_fecha = QDateTime(QDate(2026, 3, 2), QTime(7, 0));
    Lote_Inicio_Dia(cargado_fecha.addDays(-1));
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(r.errores, QStringList{QStringLiteral("El lote de inicio de día del 2026-03-01 07:00:00 es anterior al último cargado en "
                                                    "esta tienda (2026-03-02 07:00:00, lote LOTE-DE-HOY); no se cargó.")});
    EXPECT_TRUE(trabajos.isEmpty());
    EXPECT_TRUE(avisos.isEmpty()) << "nothing loaded, nothing acknowledged";
}

// A batch the store refuses is said in the run log in Spanish, its reason first, without a code
// in front of it, and nothing of it is loaded.
TEST_F(InicioDiaTiendaSync, UnLoteRechazadoSeDiceConSuMotivoYSinCodigo)
{
    const QString manifiesto = compartida + QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl");
    const std::pair<std::function<void()>, QString> casos[] = {
        {[&] { Escribe_Archivo(compartida, QStringLiteral("CAJA1_LOTE_INICIO_DIA.Kvl"), Sin_Firma(Lee_Archivo(manifiesto))); },
         QStringLiteral("       ERROR: Lote rechazado de CAJA1: no está firmado\r\n")},
        {[&] {
             QFile f(compartida + QStringLiteral("CAJA1_PV_PRODUCTO.Kvl"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("\"E01\",\"otro\"\r\n");
         },
         QStringLiteral("       ERROR: Lote incompleto de CAJA1: CAJA1_PV_PRODUCTO.Kvl no es el del manifiesto\r\n")},
    };
    for (const auto& [estropea, linea] : casos) {
        SCOPED_TRACE(linea.toStdString());
        QFile::remove(p.archivo_bitacora);
        Lote_Inicio_Dia(QDateTime::currentDateTime());
        estropea();
        const ResultadoEjecucion r = Ejecuta_Modo(p);
        EXPECT_FALSE(r.exito);
        EXPECT_TRUE(trabajos.isEmpty());
        const QString bitacora = Bitacora();
        EXPECT_TRUE(bitacora.contains(linea)) << bitacora.toStdString();
        EXPECT_FALSE(bitacora.contains(QStringLiteral("ERROR: 0-"))) << bitacora.toStdString();
    }
}

// A start of day that finds no new batch from the centre loads nothing again and fails, so that a
// scheduler learns that today's data did not come: whether yesterday's batch still lies in the
// shared folder or the shared folder is empty.
class InicioDiaSinLoteNuevo : public InicioDiaTiendaSync, public ::testing::WithParamInterface<bool> {};

TEST_P(InicioDiaSinLoteNuevo, FallaConUnaLineaClaraYNoRecarga)
{
    const QString id = Lote_Inicio_Dia(QDateTime::currentDateTime());
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_EQ(cargado_id, id);
    if (GetParam()) {
        for (const QString& n : Archivos(compartida)) QFile::remove(compartida + n);
    }
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(trabajos.size(), 1) << "the batch already loaded is not loaded again";
    ASSERT_EQ(r.errores.size(), 1) << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.errores.first().startsWith(QStringLiteral("No llegó un lote nuevo de inicio de día para CAJA1: el que hay (del ")))
        << r.errores.first().toStdString();
    EXPECT_TRUE(r.errores.first().endsWith(QStringLiteral(") ya se cargó; no se cargó de nuevo.")));
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("       ERROR: No llegó un lote nuevo de inicio de día para CAJA1")));
    EXPECT_EQ(bitacora.count(QStringLiteral("Procesando máquina: CAJA1")), 1);
    if (GetParam()) {
        EXPECT_TRUE(bitacora.contains(QStringLiteral("NO se logró encontrar el primer archivo.")));
    }

    // The next batch from the centre is loaded.
    const QString otro = Lote_Inicio_Dia(QDateTime::currentDateTime().addSecs(1));
    EXPECT_TRUE(Ejecuta_Modo(p).exito);
    ASSERT_EQ(trabajos.size(), 2);
    EXPECT_EQ(trabajos.at(1).id_lote, otro);
}

INSTANTIATE_TEST_SUITE_P(Sync, InicioDiaSinLoteNuevo, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "CompartidaVacia" : "LoteDeAyerEnCompartida"; });

TEST_F(InicioDiaTiendaSync, SinLoteNoCarga)
{
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(trabajos.isEmpty());
}

}  // namespace

namespace {

// The store's end of day with its real job, on a store database with the demonstration's sales.
class FinDiaTiendaReal : public PruebaKVL {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // The end of day is the store's exchange login's: the batch functions check its role.
        login = bd->Crea_Login_Intercambio(QStringLiteral("sync"));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    void SetUp() override
    {
        PruebaKVL::SetUp();
        Restaura_Tabla_Ejecucion();
        Claves_Lote_Prueba();
        QDir(carpeta.path()).mkpath(QStringLiteral("trabajo"));
        QDir(carpeta.path()).mkpath(QStringLiteral("compartida"));
        p.modo = 3;
        p.ajustes = Ajustes_Omision();
        p.ajustes.SRV_NAME = Socket_Cluster_Pruebas();
        p.ajustes.USR_NAME = login;
        p.ajustes.PWD = bd->Clave();
        p.ajustes.DB_NAME = bd->Nombre();
        p.ajustes.PATH_REF = carpeta.filePath(QStringLiteral("trabajo/"));
        p.ajustes.PATH_COPY = compartida;
        p.ajustes.DIAL_UP = false;
        p.archivo_bitacora = carpeta.filePath(QStringLiteral("KVL_SYNC.Bit"));
        p.nombre_maquina = QStringLiteral("CAJA1");
    }
    // The central office's end of day, whose work folder is the store's shared folder.
    ParametrosEjecucion Carga_Central(const BaseDatosPrueba& central) const
    {
        ParametrosEjecucion c = p;
        c.modo = 4;
        c.ajustes.USR_NAME = central.Usuario();
        c.ajustes.DB_NAME = central.Nombre();
        c.ajustes.PATH_REF = compartida;
        c.ajustes.PATH_COPY.clear();
        return c;
    }
    static inline BaseDatosPrueba* bd = nullptr;
    static inline QString login;
    QTemporaryDir carpeta;
    QString compartida = carpeta.filePath(QStringLiteral("compartida/"));
    ParametrosEjecucion p;
};

TEST_F(FinDiaTiendaReal, ElLoteLlegaCompletoLaCentralLoCargaYSoloEntoncesSaleElSiguiente)
{
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('|')).toStdString();
    Lote lote;
    QString error;
    ASSERT_TRUE(Verifica_Lote(compartida, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &lote, &error))
        << error.toStdString();
    EXPECT_EQ(lote.archivos.size(), 16);
    EXPECT_TRUE(QFile::exists(p.archivo_bitacora + QStringLiteral("_Dts"))) << "the job has its log";
    EXPECT_FALSE(QString::fromUtf8(Lee(p.archivo_bitacora)).contains(bd->Clave()));

    // Not taken yet: no new batch.
    EXPECT_FALSE(Ejecuta_Modo(p).exito);

    // The central office loads it from its work folder, which is the store's shared folder...
    const std::unique_ptr<BaseDatosPrueba> central(Base_Fin_Dia(QStringLiteral("CAJA1")));
    const ParametrosEjecucion c = Carga_Central(*central);
    const ResultadoEjecucion carga = Ejecuta_Modo(c);
    EXPECT_TRUE(carga.exito) << carga.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QDir(compartida).entryList(QDir::Files).isEmpty());
    // ... and the store's next batch goes.
    EXPECT_TRUE(Ejecuta_Modo(p).exito);
}

// The bad day: the batch arrives damaged at the centre, which refuses it, naming the file
// once; the store's next end of day sends it again whole, the centre loads it, and the store's next
// batch goes.
TEST_F(FinDiaTiendaReal, UnLoteDanadoEnElDestinoVuelveEnteroYLaCentralLoCarga)
{
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    const QString det = compartida + QStringLiteral("CAJA1_TM_FA_FACTURA_DET.Kvl");
    const QByteArray original = Lee(det);
    {
        QFile f(det);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\"01\",\"01\",1\r\n");
    }
    const std::unique_ptr<BaseDatosPrueba> central(Base_Fin_Dia(QStringLiteral("CAJA1")));
    const ParametrosEjecucion c = Carga_Central(*central);
    const ResultadoEjecucion rechazo = Ejecuta_Modo(c);
    EXPECT_EQ(rechazo.errores,
              QStringList{QStringLiteral("Lote incompleto de CAJA1, no se cargó: CAJA1_TM_FA_FACTURA_DET.Kvl no es el del manifiesto")});

    const ResultadoEjecucion reenvio = Ejecuta_Modo(p);
    EXPECT_FALSE(reenvio.exito);
    EXPECT_EQ(Lee(det), original);
    EXPECT_TRUE(QString::fromUtf8(Lee(p.archivo_bitacora)).contains(QStringLiteral("Se envía de nuevo completo el lote ")));

    const ResultadoEjecucion carga = Ejecuta_Modo(c);
    EXPECT_TRUE(carga.exito) << carga.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM FA_LOTE_CONSOLIDADO")), QStringLiteral("1"));
    EXPECT_TRUE(QDir(compartida).entryList(QDir::Files).isEmpty());
    const ResultadoEjecucion siguiente = Ejecuta_Modo(p);
    EXPECT_TRUE(siguiente.exito) << siguiente.errores.join(QLatin1Char('|')).toStdString();
}

// The forged end of day, waiting on the shared folder or on the FTP server: a closing
// changed and its digest recomputed, the manifest signed with another store's key, not signed, or
// naming a second id. The centre refuses it, says why, consolidates nothing and sets it aside whole
// in its folder of refused batches, its manifest leaving the destination; the store's next end of day
// finds its data files there without their manifest and sends its own batch again whole, which the
// centre then consolidates.
struct CasoFinDiaFalso {
    const char* nombre;
    bool ftp;
    void (*falsifica)(const QString& carpeta);
    const char* motivo;
    const char* nit;   // of a client registered at the till, which the batch carries
};

void PrintTo(const CasoFinDiaFalso& c, std::ostream* os) { *os << c.nombre; }

class FinDiaFalso : public FinDiaTiendaReal, public ::testing::WithParamInterface<CasoFinDiaFalso> {};

TEST_P(FinDiaFalso, LaCentralNoLoConsolidaYElLoteDeLaTiendaLlegaDespues)
{
    const CasoFinDiaFalso& c = GetParam();
    const std::unique_ptr<BaseDatosPrueba> central(Base_Fin_Dia(QStringLiteral("CAJA1")));
    ParametrosEjecucion cen = Carga_Central(*central);
    QString destino = compartida;
    ServidorFTP servidor;
    if (c.ftp) {
        ASSERT_GT(servidor.Puerto(), 0);
        for (ParametrosEjecucion* x : {&p, &cen}) servidor.Ajusta(&x->ajustes);
        cen.ajustes.PATH_REF = carpeta.filePath(QStringLiteral("central/"));
        destino = servidor.Raiz() + QLatin1Char('/');
    }
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, "
                               "IVA_EN_PRECIO, CODIGO_MONEDA, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO) "
                               "SELECT CODIGO_EMPRESA, '%1', 0, 'Cliente de caja', 'N', 'S', CODIGO_MONEDA, 'N', 1 "
                               "FROM PV_CLIENTE LIMIT 1").arg(QLatin1String(c.nit)));
    const QString consolidados = QStringLiteral("SELECT count(*) FROM FA_LOTE_CONSOLIDADO");
    const QString cierres = QStringLiteral("SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE");
    const QString cliente = QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = '%1'").arg(QLatin1String(c.nit));
    const QString antes = central->Valor(cierres);
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    c.falsifica(destino);
    const QMap<QString, QByteArray> falsos = Contenido_Carpeta(destino);

    const ResultadoEjecucion rechazo = Ejecuta_Modo(cen);
    EXPECT_FALSE(rechazo.exito);
    EXPECT_TRUE(rechazo.errores.join(QLatin1Char('|')).contains(QString::fromUtf8(c.motivo))) << rechazo.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QString::fromUtf8(Lee(cen.archivo_bitacora)).contains(QString::fromUtf8(c.motivo)));
    // Refused as what it is, in a line a person reads: a batch id the centre cannot keep is not
    // echoed whole, and none of these batches is merely incomplete.
    for (const QString& e : rechazo.errores) {
        EXPECT_LT(e.size(), 600) << e.left(600).toStdString();
        EXPECT_FALSE(e.contains(QStringLiteral("Lote incompleto"))) << e.left(600).toStdString();
    }
    if (QByteArray(c.nombre).startsWith("IdDemasiadoLargo")) {
        EXPECT_TRUE(rechazo.errores.join(QLatin1Char('|')).contains(
            QStringLiteral("línea 7: el identificador del lote (ID) tiene 5000 caracteres y admite 80")));
    }
    EXPECT_EQ(central->Valor(consolidados), QStringLiteral("0"));
    EXPECT_EQ(central->Valor(cliente), QStringLiteral("0"));
    EXPECT_EQ(central->Valor(cierres), antes);
    // Kept whole, as it waited, in the centre's folder of refused batches, named in the run log; its
    // manifest leaves the destination, its data files stay there for the store to find it damaged.
    const QStringList apartados = Lotes_Apartados(cen.ajustes.PATH_REF);
    ASSERT_EQ(apartados.size(), 1);
    EXPECT_EQ(Contenido_Carpeta(apartados.first()), falsos);
    EXPECT_TRUE(QString::fromUtf8(Lee(cen.archivo_bitacora)).contains(QDir::toNativeSeparators(apartados.first())));
    QMap<QString, QByteArray> quedan = falsos;
    quedan.remove(QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"));
    EXPECT_EQ(Contenido_Carpeta(destino), quedan);
    if (c.ftp) {
        EXPECT_TRUE(Archivos(cen.ajustes.PATH_REF).filter(QStringLiteral("CAJA1_")).isEmpty()) << "nothing of it waits to be loaded";
    }

    const ResultadoEjecucion reenvio = Ejecuta_Modo(p);
    EXPECT_EQ(reenvio.errores, QStringList{QStringLiteral("El lote anterior de fin de día de CAJA1 se envió de nuevo y espera su "
                                                          "carga en el destino; no se generó uno nuevo.")});
    EXPECT_TRUE(QString::fromUtf8(Lee(p.archivo_bitacora)).contains(QString::fromUtf8(c.motivo)));

    const ResultadoEjecucion carga = Ejecuta_Modo(cen);
    EXPECT_TRUE(carga.exito) << carga.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(central->Valor(consolidados), QStringLiteral("1"));
    EXPECT_EQ(central->Valor(cliente), QStringLiteral("1"));
    EXPECT_EQ(central->Valor(cierres), antes);
    EXPECT_TRUE(QDir(destino).entryList(QDir::Files).filter(QStringLiteral("CAJA1_")).isEmpty());
    EXPECT_TRUE(Ejecuta_Modo(p).exito);
}

constexpr const char* FIRMA_NO_VALIDA =
    "la firma no es válida: no firmó el manifiesto la clave de fin de día de la tienda 01/01, o se cambió después de firmado";

// A closing the till never made: 1.00 in cash.
void Falsifica_Cierre(const QString& carpeta)
{
    Falsifica_Archivo(carpeta, QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl"), QStringLiteral("CAJA1_TM_FA_PUNTO_VENTA_CUADRE.Kvl"),
                      "\"01\",\"01\",\"CAJA1\",\"2026-01-15 00:00:00\",\"GTQ\",1.00\r\n");
}

void Firma_De_Otra_Tienda(const QString& carpeta)
{
    const ClaveLote otra = Clave_Nueva(QStringLiteral("01"), QStringLiteral("02"));
    Pon_Clave_Lote(LadoLote::Central, otra);
    const QString ruta = carpeta + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl");
    Escribe_Firmado(ruta, Lee(ruta), otra.fin_dia);
}

// Two ids in a manifest its store's key signed: a reader would take one of them silently.
void Id_Repetido(const QString& carpeta)
{
    const QString ruta = carpeta + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl");
    QByteArray texto = Sin_Firma(Lee(ruta));
    const qsizetype fin_id = texto.indexOf("\r\n", texto.indexOf("\r\nID=") + 2) + 2;
    texto.insert(fin_id, "ID=20260302000000000-otro\r\n");
    Escribe_Firmado(ruta, texto, Claves_Lote_Prueba().fin_dia);
}

// An id of 5,000 characters, which the centre could never keep, signed by its store's key.
void Id_Largo(const QString& carpeta)
{
    const QString ruta = carpeta + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl");
    QByteArray texto = Sin_Firma(Lee(ruta));
    const qsizetype inicio = texto.indexOf("\r\nID=") + 5;
    texto.replace(inicio, texto.indexOf("\r\n", inicio) - inicio, QByteArray(5000, 'x'));
    Escribe_Firmado(ruta, texto, Claves_Lote_Prueba().fin_dia);
}

void Sin_Firmar(const QString& carpeta)
{
    const QString ruta = carpeta + QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl");
    const QByteArray texto = Sin_Firma(Lee(ruta));
    QFile::remove(ruta);
    Escribe(ruta, texto);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, FinDiaFalso,
    ::testing::Values(CasoFinDiaFalso{"CierreCambiadoEnLaCarpeta", false, Falsifica_Cierre, FIRMA_NO_VALIDA, "6000001-1"},
                      CasoFinDiaFalso{"CierreCambiadoEnElServidor", true, Falsifica_Cierre, FIRMA_NO_VALIDA, "6000002-2"},
                      CasoFinDiaFalso{"FirmadoPorOtraTiendaEnLaCarpeta", false, Firma_De_Otra_Tienda, FIRMA_NO_VALIDA, "6000003-3"},
                      CasoFinDiaFalso{"SinFirmarEnElServidor", true, Sin_Firmar, "no está firmado", "6000004-4"},
                      CasoFinDiaFalso{"IdRepetidoEnLaCarpeta", false, Id_Repetido,
                                      "línea 8: ID= figura dos veces (la primera en la línea 7)", "6000005-5"},
                      CasoFinDiaFalso{"IdRepetidoEnElServidor", true, Id_Repetido,
                                      "línea 8: ID= figura dos veces (la primera en la línea 7)", "6000006-6"},
                      CasoFinDiaFalso{"IdDemasiadoLargoEnLaCarpeta", false, Id_Largo,
                                      "Lote rechazado de CAJA1, no se cargó: Manifiesto no válido ", "6000007-7"},
                      CasoFinDiaFalso{"IdDemasiadoLargoEnElServidor", true, Id_Largo,
                                      "Lote rechazado de CAJA1: Manifiesto no válido ", "6000008-8"}),
    [](const ::testing::TestParamInfo<CasoFinDiaFalso>& i) { return std::string(i.param.nombre); });

// The batch's manifest removed at the destination while its data files are still there (an
// operator cleaning up, a half-finished copy), and with the parameter the work folder's copy lost
// too: the store's next end of day writes no new batch over them but sends the same batch again
// whole, from the work folder or written again from the store database, with the same data; the
// centre consolidates it once, with its invoices, and only then the store's next batch goes.
class ManifiestoPerdido : public FinDiaTiendaReal, public ::testing::WithParamInterface<bool> {};

TEST_P(ManifiestoPerdido, ElMismoLoteVuelveYLaCentralLoConsolidaUnaVez)
{
    // A customer registered at the till travels with the batch and is then marked sent.
    const QString nit = GetParam() ? QStringLiteral("5555555-1") : QStringLiteral("5555555-2");
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, "
                               "IVA_EN_PRECIO, CODIGO_MONEDA, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO) "
                               "SELECT CODIGO_EMPRESA, '%1', 0, 'Cliente de caja', 'N', 'S', CODIGO_MONEDA, 'N', 1 "
                               "FROM PV_CLIENTE LIMIT 1").arg(nit));
    ASSERT_TRUE(Ejecuta_Modo(p).exito);
    const QString sin_enviar = QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1");
    ASSERT_EQ(bd->Valor(sin_enviar), QStringLiteral("0"));
    const QString manifiesto = QStringLiteral("CAJA1_LOTE_FIN_DIA.Kvl");
    QMap<QString, QByteArray> enviados;
    for (const QString& n : QDir(compartida).entryList(QDir::Files))
        if (n != manifiesto) enviados[n] = Lee(compartida + n);
    ASSERT_EQ(enviados.size(), 16);
    ASSERT_TRUE(enviados.value(QStringLiteral("CAJA1_TM_FA_CLIENTE.Kvl")).contains(nit.toUtf8()));
    QFile::remove(compartida + manifiesto);
    if (GetParam())
        for (const QString& n : QDir(p.ajustes.PATH_REF).entryList(QDir::Files)) QFile::remove(p.ajustes.PATH_REF + n);

    const ResultadoEjecucion reenvio = Ejecuta_Modo(p);
    EXPECT_EQ(reenvio.errores, QStringList{QStringLiteral("El lote anterior de fin de día de CAJA1 se envió de nuevo y espera su "
                                                          "carga en el destino; no se generó uno nuevo.")});
    for (auto k = enviados.cbegin(); k != enviados.cend(); ++k)
        EXPECT_EQ(Lee(compartida + k.key()), k.value()) << k.key().toStdString();
    const QString bitacora = QString::fromUtf8(Lee(p.archivo_bitacora));
    EXPECT_TRUE(bitacora.contains(QStringLiteral("sin su manifiesto CAJA1_LOTE_FIN_DIA.Kvl"))) << bitacora.toStdString();
    EXPECT_EQ(bitacora.contains(QStringLiteral("se escribe de nuevo desde la base de datos de la tienda")), GetParam());

    const std::unique_ptr<BaseDatosPrueba> central(Base_Fin_Dia(QStringLiteral("CAJA1")));
    const ParametrosEjecucion c = Carga_Central(*central);
    const ResultadoEjecucion carga = Ejecuta_Modo(c);
    EXPECT_TRUE(carga.exito) << carga.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT concat_ws('|', count(*), sum(CLIENTES_NUEVOS)) FROM FA_LOTE_CONSOLIDADO")),
              QStringLiteral("1|1"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = '%1'").arg(nit)),
              QStringLiteral("1"));
    EXPECT_EQ(bd->Valor(sin_enviar), QStringLiteral("0"));
    EXPECT_TRUE(QDir(compartida).entryList(QDir::Files).isEmpty());
    const ResultadoEjecucion siguiente = Ejecuta_Modo(p);
    EXPECT_TRUE(siguiente.exito) << siguiente.errores.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sync, ManifiestoPerdido, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "YLaCopiaDeTrabajo" : "SoloEnElDestino"; });

// Carried but not marked (the marking failed): once the central office has consolidated it, the
// store's next run sends the same batch again, the centre takes nothing twice, and only then the
// rows are marked.
TEST_F(FinDiaTiendaReal, UnLoteEnviadoYNoMarcadoVuelveConSuIdYLaCentralNoLoDuplica)
{
    // A customer registered at the till waits to be sent.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, "
                               "IVA_EN_PRECIO, CODIGO_MONEDA, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO) "
                               "SELECT CODIGO_EMPRESA, '7777777-7', 0, 'Cliente de caja', 'N', 'S', CODIGO_MONEDA, 'N', 1 "
                               "FROM PV_CLIENTE LIMIT 1"));
    Tabla_Ejecucion().marca_enviados = [](const ParametrosBD&, const QString&, QString* error) {
        *error = QStringLiteral("conexión perdida");
        return false;
    };
    ASSERT_FALSE(Ejecuta_Modo(p).exito);
    Lote primero;
    QString error;
    ASSERT_TRUE(Verifica_Lote(compartida, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &primero, &error))
        << error.toStdString();
    const QString sin_enviar = QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1");
    const QString pendientes = bd->Valor(sin_enviar);
    ASSERT_NE(pendientes, QStringLiteral("0"));

    const std::unique_ptr<BaseDatosPrueba> central(Base_Fin_Dia(QStringLiteral("CAJA1")));
    const ParametrosEjecucion c = Carga_Central(*central);
    ASSERT_TRUE(Ejecuta_Modo(c).exito);
    const QString totales = QStringLiteral("SELECT concat_ws('|', (SELECT count(*) FROM GN_CLIENTE), "
                                           "(SELECT count(*) FROM GN_CLIENTE_NIT), (SELECT count(*) FROM FA_LOTE_CONSOLIDADO), "
                                           "(SELECT count(*) FROM FA_FACTURA_ENC))");
    const QString consolidado = central->Valor(totales);
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = '7777777-7'")),
              QStringLiteral("1"));

    Restaura_Tabla_Ejecucion();
    const ResultadoEjecucion otra = Ejecuta_Modo(p);
    ASSERT_TRUE(otra.exito) << otra.errores.join(QLatin1Char('|')).toStdString();
    Lote segundo;
    ASSERT_TRUE(Verifica_Lote(compartida, QStringLiteral("CAJA1"), QLatin1String(TIPO_LOTE_FIN_DIA), LadoLote::Central, &segundo, &error))
        << error.toStdString();
    EXPECT_EQ(segundo.id, primero.id);
    EXPECT_TRUE(QString::fromUtf8(Lee(p.archivo_bitacora)).contains(QStringLiteral("no se marcó como enviado: se envía de nuevo")));
    EXPECT_EQ(bd->Valor(sin_enviar), QStringLiteral("0"));

    ASSERT_TRUE(Ejecuta_Modo(c).exito);
    EXPECT_EQ(central->Valor(totales), consolidado);
}

}  // namespace
