// A whole day of two stores and the central office, run as KVL_SYNC runs it in its four modes, with
// a shared folder between them: the centre's start of day for both stores, each store's load,
// sales at both tills (a client created at the till, a return voucher), each store's end of day
// with its marking, the centre's consolidation of both batches, and the next start of day.
// Afterwards the central and store figures agree: invoices and totals per store, the centre's
// stock moved by the sales, the till's client numbered at the centre and back at its store with
// that code, ranges advanced at the centre and not set back at the stores.
#include "frame/db/EnlaceBD.h"
#include "sync/Ajustes.h"
#include "sync/Ejecucion.h"
#include "sync/Lote.h"
#include "sync/tests/CerrojosPrueba.h"
#include "sync/tests/ClavesPrueba.h"
#include "sync/tests/CorridaSync.h"
#include "sync/tests/LotesPrueba.h"
#include "sync/tests/ServidorFTP.h"
#include "tests/support/ArchivosFinDia.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CifrasCiclo.h"
#include "tests/support/DatosFinDia.h"
#include "tests/support/Principal.h"
#include "tests/support/Sesion.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// A store: its database, its machine, its point of sale and series, its logins and its work folder.
struct Tienda {
    QString maquina;
    const char* punto;
    const char* serie;
    std::unique_ptr<BaseDatosPrueba> bd;
    QString cajero;       // a store user who may take orders, invoice and close the till
    QString sincroniza;   // the login of the store's sync jobs
    QString administrador;   // the store's administrator, once a test needs one
    QTemporaryDir carpeta;
};

// The start of day a store database loaded last, as it records it.
QString Lote_Cargado_En(BaseDatosPrueba& bd)
{
    return bd.Valor(QStringLiteral("SELECT to_char(FECHA_LOTE, 'YYYY-MM-DD HH24:MI:SS') || ', lote ' || ID_LOTE FROM PV_LOTE_CARGADO"));
}

class CicloDiario : public ::testing::Test {
protected:
    void SetUp() override
    {
        central = Base_Fin_Dia();
        // A second till of branch 01, on series B with its own range, for the second store.
        central->Ejecuta(QStringLiteral(
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
            "MODULO_CC, ESTADO_SERIE) VALUES ('01', '01', 'B', 'Facturas serie B', 'A', 'S', 'N', 'A');"
            "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
            "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
            "VALUES ('01', '01', 'B', 1, 1, 5000, NULL, 10, '2026-0002 del: 02/01/2026', 'P');"
            "UPDATE GN_PUNTO_VENTA SET NOMBRE_PC = 'TIENDA-NORTE' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = 'CAJA1';"
            "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, "
            "NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA) VALUES ('01', '01', 'CAJA2', 'A', 'B', 'TIENDA-SUR', "
            "'Cajera del sur', 'A');"
            "INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, DESCRIPCION_CAJA, "
            "MONTO_INICIAL) VALUES ('01', '01', 'CAJA2', 'GTQ', 'Gaveta del sur', 300);"
            // A retired till keeps its drawer at the centre: the drawer travels, the till does not.
            "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, "
            "NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA) VALUES ('01', '01', 'CAJA3', 'A', 'B', 'TIENDA-VIEJA', "
            "'Caja retirada', 'I');"
            "INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, DESCRIPCION_CAJA, "
            "MONTO_INICIAL) VALUES ('01', '01', 'CAJA3', 'GTQ', 'Gaveta retirada', 0);"));
        Prepara(&norte, QStringLiteral("TIENDA-NORTE"), "CAJA1", "A");
        Prepara(&sur, QStringLiteral("TIENDA-SUR"), "CAJA2", "B");
        ASSERT_TRUE(carpetas.isValid());
        for (const char* c : {"central", "compartida"}) ASSERT_TRUE(QDir(carpetas.path()).mkpath(QLatin1String(c)));
        // Both tills are of branch 01: one store, one key.
        Claves_Lote_Prueba(QStringLiteral("01"), QStringLiteral("01"));
        Restaura_Tabla_Ejecucion();
    }
    void TearDown() override
    {
        norte.bd.reset();
        sur.bd.reset();
        delete central;
    }

    static void Prepara(Tienda* t, const QString& maquina, const char* punto, const char* serie)
    {
        t->maquina = maquina;
        t->punto = punto;
        t->serie = serie;
        t->bd = std::make_unique<BaseDatosPrueba>(QStringLiteral("tienda"));
        t->bd->Carga_Demostracion();
        t->cajero = t->bd->Crea_Login(QStringLiteral("caja"), true);
        t->sincroniza = t->bd->Crea_Login_Intercambio(QStringLiteral("sync"));
        t->bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                      "PERMITE_CUA) VALUES ('%1', 'Cajero', 'Tienda', 1, 1, 1)")
                           .arg(t->cajero));
        ASSERT_TRUE(t->carpeta.isValid());
    }

    // A run of KVL_SYNC in a mode on a database; every run appends to one run log.
    ParametrosEjecucion Corrida(int modo, const QString& base, const QString& login, const QString& trabajo,
                                const QString& compartida, const QString& maquina) const
    {
        return Corrida_Sync(modo, base, login, central->Clave(), trabajo, compartida, maquina,
                            carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
    }
    QString Compartida() const { return carpetas.filePath(QStringLiteral("compartida")); }
    static void Corre(const ParametrosEjecucion& p) { Corre_Sync(p); }

    // Mode 1 at the centre writes both stores' batches and leaves them in the shared folder; mode 2
    // at each store takes its own and loads it. Each store is a computer with its own settings.
    void Inicio_Dia()
    {
        ASSERT_NO_FATAL_FAILURE(Corre(Corrida(1, central->Nombre(), central->Usuario(), carpetas.filePath(QStringLiteral("central")),
                                              Compartida(), QString())));
        for (const Tienda* t : {&norte, &sur})
            ASSERT_NO_FATAL_FAILURE(Corre(Corrida(2, t->bd->Nombre(), t->sincroniza, t->carpeta.path(), Compartida(), t->maquina)));
    }

    // Mode 3 at each store writes its batch, carries it to the shared folder and marks it; mode 4
    // at the centre, whose work folder the shared folder is, consolidates both and removes them.
    void Fin_Dia()
    {
        for (const Tienda* t : {&norte, &sur})
            ASSERT_NO_FATAL_FAILURE(Corre(Corrida(3, t->bd->Nombre(), t->sincroniza, t->carpeta.path(), Compartida(), t->maquina)));
        ASSERT_NO_FATAL_FAILURE(Corre(Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString())));
        EXPECT_TRUE(QDir(Compartida()).entryList({QStringLiteral("*_TM_FA_*")}, QDir::Files).isEmpty());
    }

    // A statement of the cashier's session that must succeed; its first value.
    static QString Caja(EnlaceBD& e, const QString& sql)
    {
        QString error;
        const QVariant v = e.Valor(sql, {}, &error);
        EXPECT_TRUE(error.isEmpty()) << sql.toStdString() << "\n" << error.toStdString();
        return v.toString();
    }
    // An order at the store's till for a client, its lines ("product", quantity) reserved from
    // the shoe shelf, paid in cash and invoiced; answers the entry sequence.
    static int Venta(EnlaceBD& e, const Tienda& t, const QString& nit, int cliente, const QList<QPair<const char*, int>>& lineas)
    {
        return Venta(e, t.punto, t.serie, nit, cliente, lineas);
    }
    // The same at a till of the store and in a series of its branch.
    // `numero`: the number the cashier types in a manual series.
    static int Venta(EnlaceBD& e, const char* punto, const char* serie, const QString& nit, int cliente,
                     const QList<QPair<const char*, int>>& lineas, const QString& numero = {})
    {
        const int n = Caja(e, QStringLiteral("SELECT abc_PV_FACTURA_ENC(1, '01', '01', NULL, '%1', current_date, 12, 0, 0, 0, '%2', %3, "
                                             "'PUB', 'V01', 'GTQ', 1, 1, 1, 0, 'Cliente de la tienda', 'Ciudad')")
                                  .arg(QLatin1String(punto), nit)
                                  .arg(cliente))
                          .toInt();
        for (const auto& [producto, cantidad] : lineas) {
            Caja(e, QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '01', %1, '%2', %3, 'GTQ', 'PUB', 0, '%4', 'UNI', %5)")
                        .arg(n)
                        .arg(nit)
                        .arg(cliente)
                        .arg(QLatin1String(producto))
                        .arg(cantidad));
            Caja(e, QStringLiteral("SELECT PV_Graba_Reserva('01', '01', %1, 'PRI', 'B-01', '%2', 'UNI', %3, 'UNI')")
                        .arg(n)
                        .arg(QLatin1String(producto))
                        .arg(cantidad));
        }
        // The cash the till's save records: the order's total.
        Caja(e, QStringLiteral("SELECT abc_PV_FACTURA_ENC(3, '01', '01', %1, '%2', current_date, 12, 0, 0, 0, '%3', %4, 'PUB', 'V01', "
                               "'GTQ', 1, 1, 1, (SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' "
                               "AND CODIGO_SUCURSAL = '01' AND SECUENCIA_INGRESO = %1), 'Cliente de la tienda', 'Ciudad')")
                    .arg(n)
                    .arg(QLatin1String(punto), nit)
                    .arg(cliente));
        Caja(e, QStringLiteral("SELECT PV_Facturacion('01', '01', '%1', %2, '%3'%4)")
                    .arg(QLatin1String(punto))
                    .arg(n)
                    .arg(QLatin1String(serie), numero.isEmpty() ? QString() : QStringLiteral(", '%1'").arg(numero)));
        return n;
    }
    // The till's closing with nothing counted: it stamps the day's invoices for the end of day.
    static void Cierre(EnlaceBD& e, const Tienda& t) { Cierre(e, t.punto); }
    static void Cierre(EnlaceBD& e, const char* punto)
    {
        Caja(e, QStringLiteral("SELECT PV_Cuadre_Caja('01', '01', '%1', '[{\"moneda\": \"GTQ\", \"efectivo\": 0, \"cheque\": 0, "
                               "\"tc\": 0, \"otros\": 0, \"gastos\": 0, \"observacion\": null, \"otros_tipos\": [], \"deposito\": "
                               "{\"banco\": \"\", \"cuenta\": \"\", \"boleta\": \"\", \"efectivo\": 0, \"cheques_propios\": 0, "
                               "\"cheques_otros\": 0, \"total\": 0}}]')")
                    .arg(QLatin1String(punto)));
    }
    // Day 1's sales. North: a client created at the till ("Zapatería La Nueva") buys twice, a
    // walk-in once. South: a walk-in buys, and a client brings a pair back for a voucher. Each
    // till closes.
    void Ventas_Primer_Dia()
    {
        {
            EnlaceBD caja;
            ASSERT_NO_FATAL_FAILURE(Conecta(caja, norte));
            Caja(caja, QStringLiteral("SELECT abc_PV_CLIENTE(1, '01', '4455667-8', 0, 'Zapatería La Nueva', 'Zona 7', '2470-1122')"));
            Venta(caja, norte, QStringLiteral("4455667-8"), 0, {{"ZAP001", 2}, {"ZAP002", 1}});
            Venta(caja, norte, QStringLiteral("CF"), 2, {{"TEN001", 1}});
            Venta(caja, norte, QStringLiteral("4455667-8"), 0, {{"ZAP001", 1}});
            Cierre(caja, norte);
        }
        {
            EnlaceBD caja;
            ASSERT_NO_FATAL_FAILURE(Conecta(caja, sur));
            Venta(caja, sur, QStringLiteral("CF"), 2, {{"ZAP002", 3}});
            const QString vale = Caja(caja, QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', NULL, current_date, 1, 'Talla equivocada')"));
            Caja(caja, QStringLiteral("SELECT abc_PV_VALE_DEV_DET('01', '01', %1, 'TEN001', 'UNI', 'PRI', 'B-01', 1, 'BUE', 100)").arg(vale));
            Caja(caja, QStringLiteral("SELECT PV_Autoriza_Vale('01', '01', %1)").arg(vale));
            Cierre(caja, sur);
        }
    }
    // Day 2's sales: a walk-in at each store, and each till closes.
    void Ventas_Segundo_Dia()
    {
        for (const Tienda* t : {&norte, &sur}) {
            EnlaceBD caja;
            ASSERT_NO_FATAL_FAILURE(Conecta(caja, *t));
            Venta(caja, *t, QStringLiteral("CF"), 2, {{"TEN001", 1}});
            Cierre(caja, *t);
        }
    }
    static void Conecta(EnlaceBD& e, const Tienda& t)
    {
        QString error;
        ASSERT_TRUE(e.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), t.cajero, t.bd->Clave(), t.bd->Nombre()}, &error))
            << error.toStdString();
    }
    void Serie_Vuelta_Automatica(bool tarde);
    // A statement of the store's series form, run by the store's administrator.
    static void Rango_Tienda(Tienda& t, const QString& sql)
    {
        EnlaceBD administrador;
        QString error;
        if (t.administrador.isEmpty()) t.administrador = t.bd->Crea_Login(QStringLiteral("admin"), true);
        ASSERT_TRUE(administrador.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), t.administrador, t.bd->Clave(), t.bd->Nombre()},
                                          &error))
            << error.toStdString();
        EXPECT_TRUE(administrador.Ejecuta(sql, {}, &error)) << sql.toStdString() << "\n" << error.toStdString();
    }
    // The run log's text so far.
    QString Bitacora() const { return QString::fromUtf8(Lee_Archivo(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")))); }
    // The ranges of series B at the centre or a store: "secuencia:ini-fin:aviso:autorizacion".
    static QString Rangos_B(BaseDatosPrueba& bd, bool central)
    {
        return bd.Valor(QStringLiteral("SELECT string_agg(format('%s:%s-%s:%s:%s', SECUENCIA, NUMERO_INI, NUMERO_FIN, AVISO_CANT_FALTA, "
                                       "NUMERO_AUTORIZACION), ' ' ORDER BY SECUENCIA) FROM %1 WHERE CODIGO_EMPRESA = '01' "
                                       "AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'B'")
                            .arg(central ? QStringLiteral("GN_SERIE_CORRELATIVO") : QStringLiteral("PV_SERIE_CORRELATIVO")));
    }

    // The start-of-day batch the store's database loaded last, "<date>, lote <id>"; empty before the first.
    static QString Lote_Cargado(const Tienda& t) { return Lote_Cargado_En(*t.bd); }
    static QString Facturas_Tienda(const Tienda& t, bool enviadas = false) { return ::Facturas_Tienda(*t.bd, enviadas); }
    QString Facturas_Central(const Tienda& t) const { return ::Facturas_Central(*central, QLatin1String(t.punto)); }
    QString Existencias_Central() const { return Existencias(*central, true, Productos_Vistos); }
    static QString Existencias_Tienda(const Tienda& t) { return Existencias(*t.bd, false, Productos_Vistos); }
    QString Numero_Central(const char* serie) const
    {
        return Numero_Serie(*central, true, QStringLiteral("01"), QLatin1String(serie));
    }
    static QString Numero_Tienda(const Tienda& t, const char* serie)
    {
        return Numero_Serie(*t.bd, false, QStringLiteral("01"), QLatin1String(serie));
    }
    // The products the stores' sales move.
    static inline const QString Productos_Vistos = QStringLiteral("CODIGO_PRODUCTO IN ('ZAP001', 'ZAP002', 'TEN001')");

    BaseDatosPrueba* central = nullptr;
    QTemporaryDir carpetas;   // the centre's work folder, the shared folder and the run log
    Tienda norte;
    Tienda sur;
};

TEST_F(CicloDiario, LasCifrasDeLaCentralYLasTiendasCoinciden)
{
    // A product no longer sold keeps its prices at the centre: they travel, its units do not.
    central->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'CAM005'"));
    // Day 1 begins: each store receives the centre's master data.
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'CAM005') > 0 "
                                              "AND NOT EXISTS (SELECT 1 FROM PV_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'CAM005') "
                                              "AND EXISTS (SELECT 1 FROM PV_PUNTO_VENTA_GAVETA WHERE CODIGO_PUNTO_VENTA = 'CAJA3') "
                                              "AND NOT EXISTS (SELECT 1 FROM PV_PUNTO_VENTA WHERE CODIGO_PUNTO_VENTA = 'CAJA3')")),
                  QStringLiteral("t"))
            << t->maquina.toStdString();
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("0"));
    }
    const QString existencias_antes = Existencias_Central();
    const auto disponible = [this](const char* producto) {
        return central->Valor(QStringLiteral("SELECT DISPONIBLE_BP::float8 FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '01' "
                                             "AND CODIGO_BODEGA = 'PRI' AND CODIGO_PRODUCTO = '%1'")
                                  .arg(QLatin1String(producto)))
            .toDouble();
    };
    const double zap001 = disponible("ZAP001"), zap002 = disponible("ZAP002"), ten001 = disponible("TEN001");
    const QString clientes_antes = central->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01'"));

    // Sales. North: a client created at the till buys twice, a walk-in once. South: a walk-in buys,
    // and a client brings a pair back for a voucher.
    ASSERT_NO_FATAL_FAILURE(Ventas_Primer_Dia());
    ASSERT_FALSE(HasFailure());
    const QString facturas_norte = Facturas_Tienda(norte);
    const QString facturas_sur = Facturas_Tienda(sur);
    EXPECT_EQ(facturas_norte.count(QLatin1Char('|')), 2) << facturas_norte.toStdString();
    EXPECT_EQ(facturas_sur.count(QLatin1Char('|')), 0) << facturas_sur.toStdString();

    // End of day at both stores, consolidation at the centre.
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    QFile archivo_bitacora(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
    ASSERT_TRUE(archivo_bitacora.open(QIODevice::ReadOnly));
    const QString bitacora = QString::fromUtf8(archivo_bitacora.readAll());
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" de TIENDA-NORTE consolidado: 3 facturas, 1 clientes nuevos, 1 cuadres")));
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" de TIENDA-SUR consolidado: 1 facturas, 0 clientes nuevos, 1 cuadres")));
    EXPECT_FALSE(bitacora.contains(central->Clave()));

    // Invoices and totals per store.
    EXPECT_EQ(Facturas_Central(norte), facturas_norte);
    EXPECT_EQ(Facturas_Central(sur), facturas_sur);
    // Stock: 3 ZAP001 and 4 ZAP002 out, TEN001 one out at the north and one back at the south.
    EXPECT_NE(Existencias_Central(), existencias_antes);
    EXPECT_DOUBLE_EQ(disponible("ZAP001"), zap001 - 3);
    EXPECT_DOUBLE_EQ(disponible("ZAP002"), zap002 - 4);
    EXPECT_DOUBLE_EQ(disponible("TEN001"), ten001);
    // The south's voucher is a central return, nothing refused; each till's closing arrived.
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT format('%s %s', (SELECT count(*) FROM FA_DEVOLUCION_PV WHERE MAQUINA = 'TIENDA-SUR'), "
                                            "(SELECT count(*) FROM FA_DEVOLUCION_PV_ERROR))")),
              QStringLiteral("1 0"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT string_agg(DISTINCT rtrim(CODIGO_PUNTO_VENTA), ' ') FROM GN_PUNTO_VENTA_CUADRE")),
              QStringLiteral("CAJA1 CAJA2"));
    // The till's client now has a central code, and both of its invoices carry it.
    const QString codigo = central->Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = '01' "
                                                         "AND NIT_CLIENTE = '4455667-8'"));
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_NE(codigo, QStringLiteral("0"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01'")).toInt(),
              clientes_antes.toInt() + 1);
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_CLIENTE = %1").arg(codigo)),
              QStringLiteral("2"));
    // Ranges advanced at the centre to the stores' last numbers.
    const QString ultimo_a = Numero_Tienda(norte, "A");
    const QString ultimo_b = Numero_Tienda(sur, "B");
    EXPECT_EQ(Numero_Central("A"), ultimo_a);
    EXPECT_EQ(Numero_Central("B"), ultimo_b);
    // Nothing waits to be sent at either store.
    for (const Tienda* t : {&norte, &sur})
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0) + "
                                              "(SELECT count(*) FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1)")),
                  QStringLiteral("0"))
            << t->maquina.toStdString();

    // A sale at the north after its end of day: its range runs ahead of the centre's until the
    // next end of day.
    EnlaceBD caja;
    ASSERT_NO_FATAL_FAILURE(Conecta(caja, norte));
    const int tarde = Venta(caja, norte, QStringLiteral("CF"), 2, {{"ZAP001", 1}});
    const QString siguiente_a = QString::number(ultimo_a.toInt() + 1);
    EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(tarde)),
              siguiente_a);

    // Day 2 begins.
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    EXPECT_EQ(Numero_Central("A"), ultimo_a);
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        // The store sees the centre's stock, the sales of both stores included.
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central());
        // The till's client is back with its central code, and no longer waits to be sent.
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT string_agg(format('%s %s', CODIGO_CLIENTE, ACTUALIZAR_REGISTRO), ',') "
                                              "FROM PV_CLIENTE WHERE NIT_CLIENTE = '4455667-8'")),
                  codigo + QStringLiteral(" 0"));
        // Ranges: the centre's numbers, never behind what the store gave.
        EXPECT_EQ(Numero_Tienda(*t, "A"), t == &norte ? siguiente_a : ultimo_a);
        EXPECT_EQ(Numero_Tienda(*t, "B"), ultimo_b);
    }
    // The north's earlier invoices now name the client by its central code.
    EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE NIT_CLIENTE = '4455667-8' AND CODIGO_CLIENTE = %1")
                                  .arg(codigo)),
              QStringLiteral("2"));
    // What the stores sent still equals the centre's; the late sale waits at the north.
    EXPECT_EQ(Facturas_Central(norte), Facturas_Tienda(norte, true));
    EXPECT_EQ(Facturas_Central(sur), Facturas_Tienda(sur, true));
    EXPECT_EQ(Facturas_Tienda(norte), facturas_norte + QStringLiteral(" | A %1 ").arg(siguiente_a)
                                          + norte.bd->Valor(QStringLiteral("SELECT MONTO_TOTAL FROM PV_FACTURA_ENC "
                                                                           "WHERE SECUENCIA_INGRESO = %1").arg(tarde)));
}

// A till invoice found wrong the day after it was sent: the north's cashier annuls it once the start
// of day has told the store the centre has it (not before, nor a user without the invoicing right);
// the store's stock comes back at once, and the next end of day carries the invoice annulled. The
// consolidation annuls the centre's copy with the store's reason, remark, user and moment, its goods
// back once; the batch sent again changes nothing. Store and centre then agree on the invoices'
// states, the stock and the till's closing, which counted the sale when it was made.
TEST_F(CicloDiario, UnaFacturaEnviadaSeAnulaEnLaTiendaYLaCentralAnulaSuCopia)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    int erronea = 0;
    {
        EnlaceBD caja;
        ASSERT_NO_FATAL_FAILURE(Conecta(caja, norte));
        erronea = Venta(caja, norte, QStringLiteral("CF"), 2, {{"ZAP001", 2}});
        Venta(caja, norte, QStringLiteral("CF"), 2, {{"TEN001", 1}});
        Cierre(caja, norte);
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    const QString numero =
        norte.bd->Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(erronea));
    const auto disponible = [this](BaseDatosPrueba& bd, bool en_central) {
        return bd.Valor(QStringLiteral("SELECT DISPONIBLE_BP::float8 FROM %1 WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' "
                                       "AND CODIGO_PRODUCTO = 'ZAP001'")
                            .arg(en_central ? QStringLiteral("IN_BODEGA_PRODUCTO") : QStringLiteral("PV_BODEGA_PRODUCTO")))
            .toDouble();
    };
    const double zap001 = disponible(*central, true);
    // The till's closing as each side shows it.
    const QString cierre = QStringLiteral("SELECT string_agg(concat_ws(' ', rtrim(CODIGO_PUNTO_VENTA), rtrim(CODIGO_MONEDA), CORRELATIVO_CUADRE, "
                                          "EFECTIVO_REPORTADO::numeric(19,2), CHEQUE_REPORTADO::numeric(19,2), TC_REPORTADO::numeric(19,2), "
                                          "OTROS_REPORTADO::numeric(19,2), DESCUADRE::numeric(19,2)), ' | ' ORDER BY CORRELATIVO_CUADRE) "
                                          "FROM %1 WHERE CODIGO_PUNTO_VENTA = 'CAJA1'");
    const QString cierre_tienda = norte.bd->Valor(cierre.arg(QStringLiteral("PV_PUNTO_VENTA_CUADRE")));
    ASSERT_FALSE(cierre_tienda.isEmpty());
    EXPECT_EQ(central->Valor(cierre.arg(QStringLiteral("GN_PUNTO_VENTA_CUADRE"))), cierre_tienda);

    const QString anula = QStringLiteral("Select PV_Anula_Factura($1, $2, $3::numeric, $4, $5, $6)");
    const QList<QVariant> valores{QStringLiteral("01"), QStringLiteral("01"), erronea, QVariant(), QStringLiteral("ERR"),
                                  QStringLiteral("Precio equivocado")};
    EnlaceBD caja;
    ASSERT_NO_FATAL_FAILURE(Conecta(caja, norte));
    QString error;
    // Consolidated, but no start of day has told the store yet.
    EXPECT_FALSE(caja.Ejecuta(anula, valores, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no se puede anular en la tienda hasta que la central haya recibido el lote"))) << error.toStdString();

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    ASSERT_EQ(Existencias_Tienda(norte), Existencias_Central());
    // A store user who may take orders but not invoice is refused.
    const QString pedidos = norte.bd->Crea_Login(QStringLiteral("pedidos"), false);
    norte.bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                     "PERMITE_CUA) VALUES ('%1', 'Solo', 'Pedidos', 1, 0, 0)")
                          .arg(pedidos));
    {
        EnlaceBD otro;
        ASSERT_TRUE(otro.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), pedidos, norte.bd->Clave(), norte.bd->Nombre()}, &error))
            << error.toStdString();
        EXPECT_FALSE(otro.Ejecuta(anula, valores, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para generar o anular facturas"))) << error.toStdString();
    }
    const double zap001_tienda = disponible(*norte.bd, false);
    ASSERT_TRUE(caja.Ejecuta(anula, valores, &error)) << error.toStdString();
    const QString anulacion = QStringLiteral("SELECT concat_ws(' ', ESTADO_FACTURA, rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_CANCELO, "
                                             "to_char(FECHA_CANCELO, 'YYYY-MM-DD HH24:MI:SS')) FROM %1 WHERE CODIGO_SERIE = 'A' "
                                             "AND NUMERO_FACTURA = %2");
    const QString en_tienda = norte.bd->Valor(anulacion.arg(QStringLiteral("PV_FACTURA_ENC"), numero));
    EXPECT_TRUE(en_tienda.startsWith(QStringLiteral("X ERR Precio equivocado ") + norte.cajero)) << en_tienda.toStdString();
    EXPECT_DOUBLE_EQ(disponible(*norte.bd, false), zap001_tienda + 2);

    // The next end of day carries it annulled; the batch is kept to be sent again.
    for (const Tienda* t : {&norte, &sur})
        ASSERT_NO_FATAL_FAILURE(Corre(Corrida(3, t->bd->Nombre(), t->sincroniza, t->carpeta.path(), Compartida(), t->maquina)));
    QMap<QString, QByteArray> lote;
    for (const QString& n : QDir(Compartida()).entryList({norte.maquina + QStringLiteral("_*")}, QDir::Files))
        lote[n] = Lee_Archivo(QDir(Compartida()).filePath(n));
    const QString encabezados = QString::fromUtf8(lote.value(norte.maquina + QStringLiteral("_TM_FA_FACTURA_ENC.Kvl")));
    EXPECT_TRUE(encabezados.contains(QStringLiteral(",\"X\","))) << encabezados.toStdString();
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString())));

    EXPECT_EQ(central->Valor(anulacion.arg(QStringLiteral("FA_FACTURA_ENC"), numero)), en_tienda);
    EXPECT_DOUBLE_EQ(disponible(*central, true), zap001 + 2);
    const QString cifras = Cifras_Central(*central);
    // Sent again whole after it was consolidated: the centre takes it once.
    for (auto k = lote.cbegin(); k != lote.cend(); ++k) {
        QFile f(QDir(Compartida()).filePath(k.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(k.value()) == k.value().size());
    }
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString())));
    EXPECT_EQ(Cifras_Central(*central), cifras);
    EXPECT_DOUBLE_EQ(disponible(*central, true), zap001 + 2);

    // The day after, both sides agree.
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    EXPECT_EQ(Facturas_Central(norte), Facturas_Tienda(norte, true));
    const QString anuladas = QStringLiteral("SELECT string_agg(NUMERO_FACTURA::text, ' ' ORDER BY NUMERO_FACTURA) FROM %1 "
                                            "WHERE ESTADO_FACTURA = 'X' AND %2 = 'CAJA1'");
    EXPECT_EQ(central->Valor(anuladas.arg(QStringLiteral("FA_FACTURA_ENC"), QStringLiteral("PV_CODIGO_PUNTO_VENTA"))), numero);
    EXPECT_EQ(norte.bd->Valor(anuladas.arg(QStringLiteral("PV_FACTURA_ENC"), QStringLiteral("CODIGO_PUNTO_VENTA"))), numero);
    EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0")), QStringLiteral("0"));
    for (const Tienda* t : {&norte, &sur}) EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
    EXPECT_EQ(norte.bd->Valor(cierre.arg(QStringLiteral("PV_PUNTO_VENTA_CUADRE"))), cierre_tienda);
    EXPECT_EQ(central->Valor(cierre.arg(QStringLiteral("GN_PUNTO_VENTA_CUADRE"))), cierre_tienda);
}

// One store database serving both tills of branch 01, CAJA1 and CAJA2, each on a computer of its
// own, whose end of day the computer of CAJA1 sends: both tills sell and close, CAJA1 also sells in
// CAJA2's series B; during the day the office changes the warning of range A-1, in use, and hands
// CAJA1 over to a new series D, so that no till numbers A at the centre any more; CAJA1's computer
// is replaced and renamed at the store before its end of day. The centre consolidates the whole
// day: every invoice and closing of both tills, range A-1 advanced with the office's warning kept,
// range B advanced.
TEST_F(CicloDiario, UnaTiendaDeDosCajasConsolidaSuDia)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    ASSERT_EQ(norte.bd->Valor(QStringLiteral("SELECT string_agg(format('%s %s %s', rtrim(CODIGO_PUNTO_VENTA), rtrim(CODIGO_SERIE), NOMBRE_PC), "
                                             "', ' ORDER BY CODIGO_PUNTO_VENTA) FROM PV_PUNTO_VENTA")),
              QStringLiteral("CAJA1 A TIENDA-NORTE, CAJA2 B TIENDA-SUR"));
    {
        EnlaceBD caja;
        ASSERT_NO_FATAL_FAILURE(Conecta(caja, norte));
        Venta(caja, "CAJA1", "A", QStringLiteral("CF"), 2, {{"ZAP001", 1}});
        Venta(caja, "CAJA2", "B", QStringLiteral("CF"), 2, {{"ZAP002", 1}});
        Venta(caja, "CAJA1", "B", QStringLiteral("CF"), 2, {{"TEN001", 1}});
        Cierre(caja, "CAJA1");
        Cierre(caja, "CAJA2");
    }
    ASSERT_FALSE(HasFailure());
    central->Ejecuta(QStringLiteral(
        "UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 25 WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' "
        "AND CODIGO_SERIE = 'A' AND SECUENCIA = 1;"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
        "MODULO_CC, ESTADO_SERIE) VALUES ('01', '01', 'D', 'Facturas serie D', 'A', 'S', 'N', 'A');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
        "VALUES ('01', '01', 'D', 1, 1, 5000, NULL, 10, '2026-0004 del: 02/01/2026', 'P');"
        "UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'D' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = 'CAJA1'"));
    // In the evening CAJA1's computer is replaced: the store renames its till, the centre still
    // knows the old name, and the new computer sends the day.
    norte.bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = 'TIENDA-NORTE-2' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"));
    norte.maquina = QStringLiteral("TIENDA-NORTE-2");

    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    QFile archivo_bitacora(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
    ASSERT_TRUE(archivo_bitacora.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(archivo_bitacora.readAll())
                    .contains(QStringLiteral(" de TIENDA-NORTE-2 consolidado: 3 facturas, 0 clientes nuevos, 2 cuadres")));
    const QString facturas = QStringLiteral("SELECT string_agg(format('%s %s %s %s', rtrim(%1), rtrim(CODIGO_SERIE), NUMERO_FACTURA, "
                                            "MONTO_TOTAL), ' | ' ORDER BY %1, CODIGO_SERIE, NUMERO_FACTURA) FROM %2 WHERE CODIGO_EMPRESA = '01' "
                                            "AND ESTADO_FACTURA = 'F'%3");
    const QString en_tienda = norte.bd->Valor(facturas.arg(QStringLiteral("CODIGO_PUNTO_VENTA"), QStringLiteral("PV_FACTURA_ENC"), QString()));
    EXPECT_EQ(en_tienda.count(QLatin1Char('|')), 2) << en_tienda.toStdString();
    EXPECT_EQ(central->Valor(facturas.arg(QStringLiteral("PV_CODIGO_PUNTO_VENTA"), QStringLiteral("FA_FACTURA_ENC"),
                                          QStringLiteral(" AND ORIGEN_FACTURA = 'V'"))),
              en_tienda);
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PUNTO_VENTA), ' ' ORDER BY CODIGO_PUNTO_VENTA) FROM GN_PUNTO_VENTA_CUADRE")),
              QStringLiteral("CAJA1 CAJA2"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT AVISO_CANT_FALTA FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1")),
              QStringLiteral("25"));
    EXPECT_EQ(Numero_Central("A"), Numero_Tienda(norte, "A"));
    EXPECT_EQ(Numero_Central("B"), Numero_Tienda(norte, "B"));
    EXPECT_EQ(Numero_Central("B"), QStringLiteral("2"));

    // The centre learnt the new computer from the store's signed batch: the next start of day goes
    // to it as well, the renamed till loads it, and the batch it sent is acknowledged.
    archivo_bitacora.seek(0);
    EXPECT_TRUE(QString::fromUtf8(archivo_bitacora.readAll())
                    .contains(QStringLiteral("La máquina TIENDA-NORTE-2 no es la de ningún punto de venta de la central: queda "
                                             "registrada como de la sucursal 01 de la empresa 01, que firmó su lote ")));
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT count(*) FILTER (WHERE FECHA_ACUSE IS NULL) || ' de ' || count(*) "
                                             "FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'M'")),
              QStringLiteral("0 de 1"));
}

// A store corrects a range of a series its till numbers: the north's administrator raises the
// warning of range A-1 to 500 with the series form's statement for a range in use. The office
// meanwhile gives A-1 a new authorisation and B-1 a warning of 33, columns no store touched. The
// centre takes the store's correction and keeps the office's changes, whichever store's batch comes
// first; the next morning both stores have all three.
// The centre's run writes a batch for each computer of a store. Two computers on one store database
// run mode 2, in either order: the first loads its batch, the other finds that start of day in the
// database they share, loads nothing and ends well.
TEST_F(CicloDiario, DosEquiposDeUnaBaseCarganSuInicioDeDiaUnaVez)
{
    QTemporaryDir carpeta_otro;
    ASSERT_TRUE(carpeta_otro.isValid());
    const ParametrosEjecucion centro = Corrida(1, central->Nombre(), central->Usuario(), carpetas.filePath(QStringLiteral("central")),
                                               Compartida(), QString());
    const ParametrosEjecucion uno = Corrida(2, norte.bd->Nombre(), norte.sincroniza, norte.carpeta.path(), Compartida(), norte.maquina);
    const ParametrosEjecucion otro = Corrida(2, norte.bd->Nombre(), norte.sincroniza, carpeta_otro.path(), Compartida(), sur.maquina);
    for (const bool al_reves : {false, true}) {
        SCOPED_TRACE(al_reves ? "el otro primero" : "uno primero");
        ASSERT_NO_FATAL_FAILURE(Corre(centro));
        const ParametrosEjecucion& primero = al_reves ? otro : uno;
        const ParametrosEjecucion& despues = al_reves ? uno : otro;
        ASSERT_NO_FATAL_FAILURE(Corre(primero));
        // The load's record, to the second of its load: a second load would write it again.
        const QString registro = QStringLiteral("SELECT concat_ws(' ', ID_LOTE, FECHA_LOTE, MAQUINA, FECHA_CARGA) FROM PV_LOTE_CARGADO");
        const QString cargado = norte.bd->Valor(registro);
        const ResultadoEjecucion r = Ejecuta_Modo(despues);
        EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(norte.bd->Valor(registro), cargado);
        EXPECT_TRUE(cargado.contains(QLatin1Char(' ') + primero.nombre_maquina + QLatin1Char(' '))) << cargado.toStdString();
        // The centre's next run follows at once: its batches are dated to the second, and it takes
        // the next second rather than this run's, so the store loads it as a start of day of its own.
    }
    QFile bitacora(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
    ASSERT_TRUE(bitacora.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(bitacora.readAll()).count(QStringLiteral(" ya lo cargó en esta tienda otro de sus equipos (lote ")), 2);
}

// Each run of the centre's start of day has a moment of its own, two runs in one second too: a
// store tells one run's batches from another's by it, to the second.
TEST_F(CicloDiario, CadaCorridaDelInicioDeDiaTieneSuMomento)
{
    const QString carpeta = carpetas.filePath(QStringLiteral("central"));
    const ParametrosEjecucion centro = Corrida(1, central->Nombre(), central->Usuario(), carpeta, Compartida(), QString());
    const auto fecha = [&] {
        Lote lote;
        QString error;
        EXPECT_TRUE(Lee_Manifiesto(QDir(carpeta).filePath(Nombre_Manifiesto(norte.maquina, QLatin1String(TIPO_LOTE_INICIO_DIA))),
                                   &lote, &error))
            << error.toStdString();
        return lote.fecha;
    };
    ASSERT_NO_FATAL_FAILURE(Corre(centro));
    const QDateTime primera = fecha();
    ASSERT_NO_FATAL_FAILURE(Corre(centro));
    EXPECT_GT(fecha(), primera);
}

TEST_F(CicloDiario, LaCorreccionDeUnRangoEnLaTiendaVuelveYLaDeLaOficinaSeConserva)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    const QString rango = QStringLiteral("SELECT format('%s %s', AVISO_CANT_FALTA, NUMERO_AUTORIZACION) FROM %1 "
                                         "WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = '%2' AND SECUENCIA = 1");
    const QString autorizacion_a = norte.bd->Valor(QStringLiteral("SELECT NUMERO_AUTORIZACION FROM PV_SERIE_CORRELATIVO "
                                                                  "WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1"));
    ASSERT_FALSE(autorizacion_a.isEmpty());
    {
        EnlaceBD administrador;
        QString error;
        ASSERT_TRUE(administrador.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), norte.bd->Crea_Login(QStringLiteral("admin"), true),
                                                       norte.bd->Clave(), norte.bd->Nombre()},
                                          &error))
            << error.toStdString();
        EXPECT_TRUE(administrador.Ejecuta(QStringLiteral(
                                              "Update PV_SERIE_CORRELATIVO Set NUMERO_ACT = NUMERO_ACT, AVISO_CANT_FALTA = 500, "
                                              "NUMERO_AUTORIZACION = $1 Where CODIGO_EMPRESA = '01' And CODIGO_SUCURSAL = '01' "
                                              "And CODIGO_SERIE = 'A' And SECUENCIA = 1"),
                                          {autorizacion_a}, &error))
            << error.toStdString();
    }
    central->Ejecuta(QStringLiteral(
        "UPDATE GN_SERIE_CORRELATIVO SET NUMERO_AUTORIZACION = '2026-0098 del: 03/01/2026' WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1;"
        "UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 33 WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 1"));

    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    const QString a = QStringLiteral("500 2026-0098 del: 03/01/2026");
    const QString b = QStringLiteral("33 2026-0002 del: 02/01/2026");
    EXPECT_EQ(central->Valor(rango.arg(QStringLiteral("GN_SERIE_CORRELATIVO"), QStringLiteral("A"))), a);
    EXPECT_EQ(central->Valor(rango.arg(QStringLiteral("GN_SERIE_CORRELATIVO"), QStringLiteral("B"))), b);

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        EXPECT_EQ(t->bd->Valor(rango.arg(QStringLiteral("PV_SERIE_CORRELATIVO"), QStringLiteral("A"))), a);
        EXPECT_EQ(t->bd->Valor(rango.arg(QStringLiteral("PV_SERIE_CORRELATIVO"), QStringLiteral("B"))), b);
    }
}

// A store that missed a start of day sends the ranges it had: the office raised B-1's warning to
// 200 and the centre's start of day recorded 200 as sent, but the south did not load it and still
// has 10. The centre compares the south's ranges with the start of day the south had loaded, named
// in its batch, so 10 is no correction of the store's: the office's 200 stands, and reaches the
// south with its next start of day.
TEST_F(CicloDiario, UnaTiendaQueNoCargoElInicioDeDiaNoDeshaceLosRangosDeLaOficina)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    central->Ejecuta(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 200 WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 1"));
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(1, central->Nombre(), central->Usuario(), carpetas.filePath(QStringLiteral("central")),
                                          Compartida(), QString())));
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(2, norte.bd->Nombre(), norte.sincroniza, norte.carpeta.path(), Compartida(), norte.maquina)));
    EXPECT_EQ(Rangos_B(*sur.bd, false), QStringLiteral("1:1-5000:10:2026-0002 del: 02/01/2026"));
    // What the south did correct, against the start of day it had, is the south's.
    ASSERT_NO_FATAL_FAILURE(Rango_Tienda(sur, QStringLiteral("SELECT abc_PV_SERIE_CORRELATIVO(3, '01', '01', 'B', 1, 1, 5000, NULL, 10, "
                                                             "'2026-0402 del: 10/01/2026')")));
    const QString b = QStringLiteral("1:1-5000:%1:2026-0402 del: 10/01/2026");
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Rangos_B(*central, true), b.arg(200));
    EXPECT_FALSE(Bitacora().contains(QStringLiteral("que la central no tiene registrado"))) << Bitacora().toStdString();
    EXPECT_EQ(Numero_Central("B"), Numero_Tienda(sur, "B"));

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        EXPECT_EQ(Rangos_B(*t->bd, false), b.arg(200));
        EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true));
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central());
    }
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Rangos_B(*central, true), b.arg(200));
    for (const Tienda* t : {&norte, &sur}) EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true)) << t->maquina.toStdString();
}

// The south's till numbers a manual series, M, by hand: the cashier types 90001. During the day the
// office makes M automatic, with a range of 1 to 5000. The centre judges the typed number by the
// series' type in the start of day the south worked under (manual), not by today's: the day's
// invoice comes in with the rest of the batch, and the next day the till numbers M from its range.
// `tarde`: the south's end of day goes only the next day, after it loaded the start of day that
// made M automatic.
void CicloDiario::Serie_Vuelta_Automatica(bool tarde)
{
    central->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, "
        "MODULO_CC, ESTADO_SERIE) VALUES ('01', '01', 'M', 'Facturas a mano', 'M', 'S', 'N', 'A');"
        "UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'M' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = 'CAJA2'"));
    sur.serie = "M";
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    // A start of day is dated to the second: the sale comes a second after it, as a day's sales do.
    QThread::msleep(1000);
    {
        EnlaceBD caja;
        ASSERT_NO_FATAL_FAILURE(Conecta(caja, sur));
        Venta(caja, sur.punto, sur.serie, QStringLiteral("CF"), 2, {{"TEN001", 1}}, QStringLiteral("90001"));
        Cierre(caja, sur);
    }
    ASSERT_FALSE(HasFailure());
    central->Ejecuta(QStringLiteral(
        "UPDATE GN_SERIE SET TIPO_CORRELATIVO = 'A' WHERE CODIGO_EMPRESA = '01' AND CODIGO_SERIE = 'M';"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
        "VALUES ('01', '01', 'M', 1, 1, 5000, NULL, 10, '2026-0071 del: 05/01/2026', 'P')"));
    if (tarde) {
        // The centre's next start of day goes out; the south loads it before its end of day goes.
        ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
        EXPECT_EQ(sur.bd->Valor(QStringLiteral("SELECT TIPO_CORRELATIVO FROM PV_SERIE WHERE CODIGO_SERIE = 'M'")), QStringLiteral("A"));
    }
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_FALSE(Bitacora().contains(QStringLiteral("fuera de los rangos"))) << Bitacora().toStdString();
    EXPECT_EQ(Facturas_Central(sur), Facturas_Tienda(sur, true));
    EXPECT_TRUE(Facturas_Central(sur).contains(QStringLiteral("90001"))) << Facturas_Central(sur).toStdString();

    // The next day the till numbers M automatically, and its day comes in as well.
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    EXPECT_EQ(Existencias_Tienda(sur), Existencias_Central());
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Numero_Central("M"), QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true)) << t->maquina.toStdString();
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
    }
}

TEST_F(CicloDiario, UnaSerieQueSeVuelveAutomaticaAceptaLosNumerosEscritosDelDia)
{
    Serie_Vuelta_Automatica(false);
}

TEST_F(CicloDiario, UnaSerieQueSeVuelveAutomaticaAceptaLosNumerosDeUnFinDeDiaTardio)
{
    Serie_Vuelta_Automatica(true);
}

// Range rows of the south that the range forms would refuse: a new range overlapping B-1 (B-3,
// 5000 to 30000), a copy of B-1 (B-2), a new range with B-1's authorisation (B-4), and new limits
// for B-1, which the centre has in use. Each is left out with the run log naming the file, the line
// and the column; a good new range (B-5) and the rest of the batch come in. The next start of day
// gives the south the centre's ranges, and the day after runs as every day.
TEST_F(CicloDiario, LasFilasDeRangosQueLosFormulariosRechazanSeOmitenNombrandoSuLugar)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    ASSERT_NO_FATAL_FAILURE(Ventas_Primer_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    // Rows no form of the store would write, there all the same (copied in by hand).
    sur.bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO) VALUES "
        "('01', '01', 'B', 2, 1, 5000, NULL, 10, '2026-0202 del: 06/01/2026', 'admin', LOCALTIMESTAMP(0), 'P'), "
        "('01', '01', 'B', 3, 5000, 30000, NULL, 10, '2026-0203 del: 06/01/2026', 'admin', LOCALTIMESTAMP(0), 'P');"
        "UPDATE PV_SERIE_CORRELATIVO SET NUMERO_FIN = 6000 WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 1"));
    // The office grants an authorisation to a new range of series A during the day; the south,
    // which has not been sent it, gives the same one to a new range of its own.
    central->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
        "VALUES ('01', '01', 'A', 2, 90001, 99000, NULL, 10, '2026-0204 del: 07/01/2026', 'P')"));
    ASSERT_NO_FATAL_FAILURE(Rango_Tienda(sur, QStringLiteral("SELECT abc_PV_SERIE_CORRELATIVO(1, '01', '01', 'B', 4, 60000, 70000, NULL, "
                                                             "10, '2026-0204 del: 07/01/2026')")));
    ASSERT_NO_FATAL_FAILURE(Rango_Tienda(sur, QStringLiteral("SELECT abc_PV_SERIE_CORRELATIVO(1, '01', '01', 'B', 5, 80000, 90000, NULL, "
                                                             "10, '2026-0205 del: 08/01/2026')")));
    ASSERT_EQ(sur.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B'")), QStringLiteral("5"));
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());

    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral(" de TIENDA-SUR consolidado: 1 facturas"))) << bitacora.toStdString();
    const QString archivo = QStringLiteral("TIENDA-SUR_TM_FA_SERIE_CORRELATIVO.Kvl, línea %1, columna %2: ");
    const struct {
        int linea;
        const char* columna;
        const char* motivo;
    } omitidas[] = {
        // Line 1 is range A-1.
        {2, "NUMERO_FIN", "El rango 1 de la serie B de la sucursal 01 llegó con los números 1 a 6000 y ya está en uso en la central"},
        {3, "NUMERO_INI", "El rango nuevo 2 de la serie B de la sucursal 01 llegó con los números 1 a 5000, que se traslapan con el "
                          "rango 1 de la serie (1 a 5000): no se agrega."},
        {4, "NUMERO_INI", "El rango nuevo 3 de la serie B de la sucursal 01 llegó con los números 5000 a 30000, que se traslapan con el "
                          "rango 1 de la serie (1 a 5000): no se agrega."},
        {5, "NUMERO_AUTORIZACION", "El rango nuevo 4 de la serie B de la sucursal 01 llegó con la autorización \"2026-0204 del: "
                                   "07/01/2026\", que ya es del rango 2 de la serie A de la sucursal 01: no se agrega."},
    };
    for (const auto& o : omitidas)
        EXPECT_TRUE(bitacora.contains(archivo.arg(o.linea).arg(QLatin1String(o.columna)) + QString::fromUtf8(o.motivo)))
            << o.linea << "\n" << bitacora.toStdString();
    const QString b = QStringLiteral("1:1-5000:10:2026-0002 del: 02/01/2026 5:80000-90000:10:2026-0205 del: 08/01/2026");
    EXPECT_EQ(Rangos_B(*central, true), b);
    EXPECT_EQ(Numero_Central("B"), Numero_Tienda(sur, "B"));

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    EXPECT_EQ(Rangos_B(*sur.bd, false), b);
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Rangos_B(*central, true), b);
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true));
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central());
    }
}

// The south corrects B-1's warning to 150 and adds a range B-2 through its series form; the centre
// takes both. The office then sets the warning to 120 and removes B-2. The same rows come again under
// a new batch id, signed by the south (what a store database restored from a copy sends): the
// centre takes neither a second time, keeps the office's 120 and leaves B-2 out, and the run log
// says what it skipped. The next day both stores have the office's ranges.
TEST_F(CicloDiario, LosRangosDeUnLoteSeTomanUnaVezAunqueLleguenConOtroId)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    ASSERT_NO_FATAL_FAILURE(Rango_Tienda(sur, QStringLiteral(
        "SELECT abc_PV_SERIE_CORRELATIVO(3, '01', '01', 'B', 1, 1, 5000, NULL, 150, '2026-0002 del: 02/01/2026')")));
    ASSERT_NO_FATAL_FAILURE(Rango_Tienda(sur, QStringLiteral(
        "SELECT abc_PV_SERIE_CORRELATIVO(1, '01', '01', 'B', 2, 5001, 9000, NULL, 10, '2026-0302 del: 09/01/2026')")));
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(3, sur.bd->Nombre(), sur.sincroniza, sur.carpeta.path(), Compartida(), sur.maquina)));
    QMap<QString, QByteArray> lote;
    for (const QString& n : QDir(Compartida()).entryList({sur.maquina + QStringLiteral("_*")}, QDir::Files))
        lote[n] = Lee_Archivo(QDir(Compartida()).filePath(n));
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString())));
    EXPECT_EQ(Rangos_B(*central, true),
              QStringLiteral("1:1-5000:150:2026-0002 del: 02/01/2026 2:5001-9000:10:2026-0302 del: 09/01/2026"));

    central->Ejecuta(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 120 WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 1;"
                                    "DELETE FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 2"));
    const QString b = QStringLiteral("1:1-5000:120:2026-0002 del: 02/01/2026");
    // The same files under a new id, signed with the south's key.
    const QString manifiesto = sur.maquina + QStringLiteral("_LOTE_FIN_DIA.Kvl");
    ASSERT_TRUE(lote.contains(manifiesto));
    for (auto k = lote.cbegin(); k != lote.cend(); ++k)
        if (k.key() != manifiesto) Escribe_Archivo(Compartida(), k.key(), k.value());
    static const QRegularExpression id(QStringLiteral("\r\nID=[^\r]*\r\n"));
    QString texto = QString::fromUtf8(lote.value(manifiesto));
    ASSERT_TRUE(texto.contains(id));
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\nINICIO_DIA="))) << texto.toStdString();
    texto.replace(id, QStringLiteral("\r\nID=RESTAURADA-1\r\n"));
    Escribe_Firmado(QDir(Compartida()).filePath(manifiesto), texto.toUtf8(), Claves_Lote_Prueba().fin_dia);
    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString())));
    EXPECT_EQ(Rangos_B(*central, true), b);
    const QString bitacora = Bitacora();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("Lote RESTAURADA-1 de TIENDA-SUR consolidado"))) << bitacora.toStdString();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("TIENDA-SUR_TM_FA_SERIE_CORRELATIVO.Kvl, línea 2, columna AVISO_CANT_FALTA: El rango 1 "
                                                 "de la serie B de la sucursal 01 llegó con el valor 150 que la central ya tomó del lote ")))
        << bitacora.toStdString();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("TIENDA-SUR_TM_FA_SERIE_CORRELATIVO.Kvl, línea 3, columna SECUENCIA: El rango 2 de la "
                                                 "serie B de la sucursal 01 ya no está en la central, que lo tomó del lote ")))
        << bitacora.toStdString();

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) EXPECT_EQ(Rangos_B(*t->bd, false), b) << t->maquina.toStdString();
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Rangos_B(*central, true), b);
    for (const Tienda* t : {&norte, &sur}) EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true)) << t->maquina.toStdString();
}

// Rows the centre held before it refused control characters in the texts its start of day carries
// (written here as the server's superuser with the triggers off): a tab in a billing name, a bell
// in a telephone, an escape in a product's description. Mode 1 sends them and every store's mode 2
// loads them as they are, with the day's prices and products; the day's sales, end of day and
// consolidation, and the next start of day, run as every day, and centre and stores agree.
TEST_F(CicloDiario, UnTextoConControlesQueLaCentralYaTeniaLlegaALasTiendasYElDiaSigue)
{
    central->Ejecuta(QStringLiteral(
        "SET session_replication_role = replica;"
        "UPDATE GN_CLIENTE_NIT SET NOMBRE_FACTURA = E'Municipalidad\\tde la Antigua' WHERE CODIGO_EMPRESA = '01' "
        "AND NIT_CLIENTE = '331144-2';"
        "UPDATE GN_CLIENTE SET TELEFONO_CLIENTE = E'5512\\x073344' WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = 8;"
        "UPDATE IN_PRODUCTO SET DESCRIPCION_PRODUCTO = E'Zapato formal\\x1b[5m' WHERE CODIGO_EMPRESA = '01' "
        "AND CODIGO_PRODUCTO = 'ZAP001';"
        "RESET session_replication_role"));
    const QString textos = QStringLiteral(
        "SELECT (SELECT NOMBRE_FACTURA FROM %1 WHERE CODIGO_EMPRESA = '01' AND NIT_CLIENTE = '331144-2') || '|' || "
        "(SELECT TELEFONO_CLIENTE FROM %2 WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = 8 LIMIT 1) || '|' || "
        "(SELECT DESCRIPCION_PRODUCTO FROM %3 WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'ZAP001')");
    const QString en_la_central = central->Valor(textos.arg(QStringLiteral("GN_CLIENTE_NIT"), QStringLiteral("GN_CLIENTE"),
                                                            QStringLiteral("IN_PRODUCTO")));
    EXPECT_EQ(en_la_central, QStringLiteral("Municipalidad\tde la Antigua|5512\a3344|Zapato formal\x1b[5m"));
    const QString precios = QStringLiteral("SELECT count(*) FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = '01'");

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        EXPECT_EQ(t->bd->Valor(textos.arg(QStringLiteral("PV_CLIENTE"), QStringLiteral("PV_CLIENTE"), QStringLiteral("PV_PRODUCTO"))),
                  en_la_central);
        EXPECT_NE(t->bd->Valor(precios), QStringLiteral("0"));
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central());
    }

    ASSERT_NO_FATAL_FAILURE(Ventas_Primer_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Facturas_Central(norte), Facturas_Tienda(norte));
    EXPECT_EQ(Facturas_Central(sur), Facturas_Tienda(sur));
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central());
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0")),
                  QStringLiteral("0"));
        EXPECT_EQ(t->bd->Valor(textos.arg(QStringLiteral("PV_CLIENTE"), QStringLiteral("PV_CLIENTE"), QStringLiteral("PV_PRODUCTO"))),
                  en_la_central);
    }
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Facturas_Central(norte), Facturas_Tienda(norte));
    EXPECT_EQ(Facturas_Central(sur), Facturas_Tienda(sur));
}

// A central login outside the exchange, without a user row, holds the advisory lock that the
// consolidation of the south's returns once waited for (its store and its batch id, which the
// manifest shows), and cannot lock the exchange's own turn. Mode 4, whose login here gives up a
// lock wait after 10 seconds instead of waiting without end, consolidates both batches, the south's
// voucher once; the next day's cycle completes.
TEST_F(CicloDiario, UnLoginAjenoNoDetieneLaConsolidacionDeLasDevoluciones)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    ASSERT_NO_FATAL_FAILURE(Ventas_Primer_Dia());
    for (const Tienda* t : {&norte, &sur})
        ASSERT_NO_FATAL_FAILURE(Corre(Corrida(3, t->bd->Nombre(), t->sincroniza, t->carpeta.path(), Compartida(), t->maquina)));
    const QString lote = sur.bd->Valor(QStringLiteral("SELECT ID_LOTE FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'M' "
                                                      "ORDER BY ORDEN_LOTE DESC LIMIT 1"));
    ASSERT_FALSE(lote.isEmpty());
    central->Ejecuta(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 SET lock_timeout = '10s'").arg(central->Usuario(), central->Nombre()));
    const QString ajeno = central->Crea_Login(QStringLiteral("ajeno"), false);
    Sesion sesion(central->Nombre(), ajeno, central->Clave());
    ASSERT_NO_FATAL_FAILURE(Toma_Cerrojos_Ajenos(
        sesion, QStringLiteral("pg_advisory_xact_lock(hashtext('FA_Devolucion_desde_pv'), hashtext('01/01/%1'))").arg(lote),
        QStringLiteral("FA_DEVOLUCION_PV_BLOQUEO")));

    ASSERT_NO_FATAL_FAILURE(Corre(Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString())));
    sesion.Ejecuta(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT format('%s %s', (SELECT count(*) FROM FA_DEVOLUCION_PV WHERE MAQUINA = 'TIENDA-SUR'), "
                                            "(SELECT count(*) FROM FA_DEVOLUCION_PV_ERROR))")),
              QStringLiteral("1 0"));
    EXPECT_EQ(Facturas_Central(norte), Facturas_Tienda(norte));
    EXPECT_EQ(Facturas_Central(sur), Facturas_Tienda(sur));

    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
    ASSERT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(Facturas_Central(norte), Facturas_Tienda(norte));
    EXPECT_EQ(Facturas_Central(sur), Facturas_Tienda(sur));
    central->Ejecuta(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 RESET lock_timeout").arg(central->Usuario(), central->Nombre()));
}

// A store's price list: its rows and a digest of them.
QString Lista_Precios(BaseDatosPrueba& bd)
{
    return bd.Valor(QStringLiteral("SELECT count(*) || '|' || md5(string_agg(CODIGO_PRODUCTO || CODIGO_UM || CODIGO_NIVEL_PRECIO || "
                                   "PRECIO_VENTA, ',' ORDER BY CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO)) FROM PV_LISTA_PRECIO"));
}

// Every price of the store's start-of-day list made 0.01 and the file's digest written into the
// manifest, where the batch waits in `destino`.
void Precios_A_Un_Centavo(const QString& destino, const QString& maquina)
{
    const QString archivo = maquina + QStringLiteral("_PV_LISTA_PRECIO.Kvl");
    const QString precios = QString::fromUtf8(Lee_Archivo(QDir(destino).filePath(archivo)));
    static const QRegularExpression precio(QStringLiteral(",[0-9.]+\r\n"));
    ASSERT_TRUE(precios.contains(precio)) << precios.left(300).toStdString();
    Falsifica_Archivo(destino, maquina + QStringLiteral("_LOTE_INICIO_DIA.Kvl"), archivo,
                      QString(precios).replace(precio, QStringLiteral(",0.01\r\n")).toUtf8());
}

// The office names a VAT tax the company does not have, and changes a price, the same day: the
// centre's start of day withholds the parameter row alone, names the company and the tax, and fails;
// the stores take the new price and the acknowledgement of yesterday's batch, keep yesterday's
// parameters and rate, and go on selling with it. Once the office mends the tax, the next day's
// cycle runs without anyone touching a folder or a row.
TEST_F(CicloDiario, SinSuImpuestoDeIvaLasTiendasConservanElPorcentajeDeAyer)
{
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    ASSERT_NO_FATAL_FAILURE(Ventas_Primer_Dia());
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    const QString tasa = QStringLiteral("SELECT PORCENTAJE_IMPUESTO FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '01'");
    const QString parametros = QStringLiteral("SELECT md5(string_agg(to_jsonb(p)::text, ',')) FROM PV_PARAMETRO p");
    const QString precio = QStringLiteral("SELECT string_agg(PRECIO_VENTA::text, ' ' ORDER BY CODIGO_NIVEL_PRECIO) FROM PV_LISTA_PRECIO "
                                          "WHERE CODIGO_PRODUCTO = 'TEN001' AND CODIGO_UM = 'UNI'");
    const QString sin_acuse = QStringLiteral("SELECT count(*) FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'M' AND FECHA_ACUSE IS NULL");
    QMap<QString, QString> parametros_ayer, precio_ayer;
    for (const Tienda* t : {&norte, &sur}) {
        EXPECT_EQ(t->bd->Valor(tasa), QStringLiteral("12.000"));
        parametros_ayer[t->maquina] = t->bd->Valor(parametros);
        precio_ayer[t->maquina] = t->bd->Valor(precio);
        EXPECT_EQ(t->bd->Valor(sin_acuse), QStringLiteral("1")) << t->maquina.toStdString();
    }

    const QString iva = central->Valor(QStringLiteral("SELECT IMPUESTO_IVA FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = '01'"));
    central->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = 'IVX' WHERE CODIGO_EMPRESA = '01';"
                                    "UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = PRECIO_VENTA + 5 WHERE CODIGO_EMPRESA = '01' "
                                    "AND CODIGO_PRODUCTO = 'TEN001'"));
    const ResultadoEjecucion r = Ejecuta_Modo(Corrida(1, central->Nombre(), central->Usuario(),
                                                      carpetas.filePath(QStringLiteral("central")), Compartida(), QString()));
    EXPECT_FALSE(r.exito);
    const QString error = QStringLiteral("PASO03: El impuesto de IVA IVX de los parámetros de facturación de la empresa 01 no existe: "
                                         "no se generan los parámetros de sus tiendas, que conservan su porcentaje de IVA anterior");
    EXPECT_EQ(r.errores.filter(error).size(), 2) << r.errores.join(QLatin1Char('\n')).toStdString();
    QFile bitacora(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
    ASSERT_TRUE(bitacora.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(bitacora.readAll()).contains(error));

    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        // The manifest names the withheld file, signed with the rest.
        EXPECT_TRUE(QString::fromUtf8(Lee_Archivo(QDir(Compartida()).filePath(t->maquina + QStringLiteral("_LOTE_INICIO_DIA.Kvl"))))
                        .contains(QStringLiteral("\r\nRETENIDO=") + t->maquina + QStringLiteral("_PV_PARAMETRO.Kvl\r\n")));
        const ResultadoEjecucion carga = Ejecuta_Modo(Corrida(2, t->bd->Nombre(), t->sincroniza, t->carpeta.path(), Compartida(),
                                                              t->maquina));
        EXPECT_TRUE(carga.exito) << carga.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(t->bd->Valor(tasa), QStringLiteral("12.000"));
        EXPECT_EQ(t->bd->Valor(parametros), parametros_ayer.value(t->maquina));
        EXPECT_NE(t->bd->Valor(precio), precio_ayer.value(t->maquina));
        EXPECT_EQ(t->bd->Valor(sin_acuse), QStringLiteral("0"));
        EnlaceBD caja;
        ASSERT_NO_FATAL_FAILURE(Conecta(caja, *t));
        const int venta = Venta(caja, *t, QStringLiteral("CF"), 2, {{"TEN001", 1}});
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT format('%s %s', PORCENTAJE_IVA::float8, MONTO_IVA > 0) FROM PV_FACTURA_ENC "
                                              "WHERE SECUENCIA_INGRESO = %1").arg(venta)),
                  QStringLiteral("12 t"));
        Cierre(caja, *t);
    }
    // The office mends the tax: the day's sales come in and the next day's cycle runs as every day.
    central->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = '%1' WHERE CODIGO_EMPRESA = '01'").arg(iva));
    ASSERT_NO_FATAL_FAILURE(Fin_Dia());
    ASSERT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        SCOPED_TRACE(t->maquina.toStdString());
        EXPECT_EQ(t->bd->Valor(tasa), QStringLiteral("12.000"));
        EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true));
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central());
        EXPECT_EQ(t->bd->Valor(sin_acuse), QStringLiteral("0"));
    }
}

// The store's mode 2 refuses the start of day that waits for it as not the centre's, loads nothing
// and keeps its prices; it keeps the refused batch whole, as it waited, in a new folder of refused
// batches of its work folder, named in the run log.
void Rechaza_Inicio_Dia(const ParametrosEjecucion& tienda, BaseDatosPrueba& bd)
{
    const QString antes = Lista_Precios(bd);
    const QString cargado = Lote_Cargado_En(bd);
    const qsizetype apartados_antes = Lotes_Apartados(tienda.ajustes.PATH_REF).size();
    const ResultadoEjecucion r = Ejecuta_Modo(tienda);
    const QStringList apartados = Lotes_Apartados(tienda.ajustes.PATH_REF);
    ASSERT_EQ(apartados.size(), apartados_antes + 1);
    for (const char* n : {"TIENDA-NORTE_LOTE_INICIO_DIA.Kvl", "TIENDA-NORTE_PV_LISTA_PRECIO.Kvl"})
        EXPECT_TRUE(QFile::exists(QDir(apartados.last()).filePath(QLatin1String(n)))) << n;
    EXPECT_TRUE(QString::fromUtf8(Lee_Archivo(tienda.archivo_bitacora))
                    .contains(QStringLiteral("Lote rechazado de TIENDA-NORTE guardado como estaba en ")))
        << "the run log names it";
    EXPECT_TRUE(QString::fromUtf8(Lee_Archivo(tienda.archivo_bitacora)).contains(QDir::toNativeSeparators(apartados.last())));
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.errores.join(QLatin1Char('|')).contains(QStringLiteral("Lote rechazado de TIENDA-NORTE: la firma no es válida: no firmó "
                                                                          "el manifiesto la clave de inicio de día de la central")))
        << r.errores.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lista_Precios(bd), antes);
    EXPECT_EQ(Lote_Cargado_En(bd), cargado) << "nothing was loaded";
}

// The centre's next start of day is loaded, with none of the forged prices.
void Carga_El_Siguiente(const ParametrosEjecucion& centro, const ParametrosEjecucion& tienda, BaseDatosPrueba& bd)
{
    const QString cargado = Lote_Cargado_En(bd);
    ASSERT_NO_FATAL_FAILURE(Corre_Sync(centro));
    ASSERT_NO_FATAL_FAILURE(Corre_Sync(tienda));
    EXPECT_NE(Lote_Cargado_En(bd), cargado);
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT count(*) FROM PV_LISTA_PRECIO WHERE PRECIO_VENTA = 0.01")), QStringLiteral("0"));
}

// The issue's forged start of day, waiting on the shared folder or on the FTP server: every price of
// the store's list made 0.01 and the file's digest written into the manifest. The store refuses
// it and loads nothing; the centre's next start of day is loaded.
class InicioDiaFalso : public CicloDiario, public ::testing::WithParamInterface<bool> {};

TEST_P(InicioDiaFalso, LaTiendaNoLoCargaYCargaElSiguiente)
{
    ServidorFTP servidor;
    ParametrosEjecucion centro = Corrida(1, central->Nombre(), central->Usuario(), carpetas.filePath(QStringLiteral("central")),
                                         Compartida(), QString());
    ParametrosEjecucion tienda = Corrida(2, norte.bd->Nombre(), norte.sincroniza, norte.carpeta.path(), Compartida(), norte.maquina);
    QString destino = Compartida();
    if (GetParam()) {
        ASSERT_GT(servidor.Puerto(), 0);
        for (ParametrosEjecucion* x : {&centro, &tienda}) servidor.Ajusta(&x->ajustes);
        destino = servidor.Raiz();
    }
    ASSERT_NO_FATAL_FAILURE(Corre(centro));
    ASSERT_NO_FATAL_FAILURE(Precios_A_Un_Centavo(destino, norte.maquina));
    Rechaza_Inicio_Dia(tienda, *norte.bd);
    // Its manifest left the origin: no later run refuses it again.
    EXPECT_FALSE(QFile::exists(QDir(destino).filePath(norte.maquina + QStringLiteral("_LOTE_INICIO_DIA.Kvl"))));
    Carga_El_Siguiente(centro, tienda, *norte.bd);
}

// The store's own exchange account holds the store's key files alone: a start of day it makes for
// its store, prices at 0.01 and dated a year ahead, signed with whatever key it holds (its private
// key, or a public one used as if private), is refused by its mode 2 and loads nothing, and the
// centre's next start of day is loaded as ever.
TEST_F(CicloDiario, UnaTiendaNoFirmaUnInicioDeDiaParaSiMisma)
{
    const ParametrosEjecucion centro = Corrida(1, central->Nombre(), central->Usuario(), carpetas.filePath(QStringLiteral("central")),
                                               Compartida(), QString());
    const ParametrosEjecucion tienda = Corrida(2, norte.bd->Nombre(), norte.sincroniza, norte.carpeta.path(), Compartida(), norte.maquina);
    ClaveLote propia;
    QString error;
    ASSERT_TRUE(Clave_Lote(LadoLote::Tienda, QString(), QString(), &propia, &error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(Corre(centro));
    ASSERT_NO_FATAL_FAILURE(Precios_A_Un_Centavo(Compartida(), norte.maquina));
    const QString ruta = QDir(Compartida()).filePath(norte.maquina + QStringLiteral("_LOTE_INICIO_DIA.Kvl"));
    QString texto = QString::fromUtf8(Lee_Archivo(ruta));
    static const QRegularExpression fecha(QStringLiteral("\r\nFECHA=[^\r]*\r\n"));
    ASSERT_TRUE(texto.contains(fecha));
    texto.replace(fecha, QStringLiteral("\r\nFECHA=") + QDateTime::currentDateTime().addYears(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                             + QStringLiteral("\r\n"));
    int firmas = 0;
    for (const QByteArray& llave : {propia.fin_dia, propia.inicio_dia, propia.publica_fin_dia, propia.publica_inicio_dia}) {
        if (llave.isEmpty()) continue;
        ++firmas;
        Escribe_Firmado(ruta, texto.toUtf8(), llave);
        Rechaza_Inicio_Dia(tienda, *norte.bd);
    }
    EXPECT_EQ(firmas, 3);
    Carga_El_Siguiente(centro, tienda, *norte.bd);
}

INSTANTIATE_TEST_SUITE_P(Sync, InicioDiaFalso, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "EnElServidor" : "EnLaCarpeta"; });

// What goes wrong with the north's first end-of-day batch before the centre has it, or with the
// north's start of day on day 2.
enum class Falla {
    BorradoEnCompartida,        // every file removed from the shared folder (an operator cleaning up)
    BorradoEnFTP,               // the same on the FTP server
    // The end of day over FTP with TLS; the centre's first mode 4 does not trust the server's
    // certificate (no authority named), the next one does.
    CertificadoNoConfiableEnFTP,
    ManifiestoYCopiaPerdidos,   // its manifest lost at the destination, its work folder emptied too
    AnulacionTrasEnvio,         // a sent invoice annulled at the till before the centre acknowledged it
    SobrantesDeUnaCarga,        // consolidated, but the centre's removal stopped after the manifest
    // After day 2's start of day, computers of the north's database run mode 2 with settings that
    // never saw a load (another computer's, or a reinstalled one's), each finding a batch the centre
    // signed: TIENDA-NORTE its day 2 batch again, the store's second till computer TIENDA-SUR its
    // day 1 batch, TIENDA-NORTE its day 1 batch.
    InicioIgualOAnterior,
    LoteAjenoConSuId,           // another store signs an empty batch under the north's computer and id, in its place
    LoteAjenoConSuIdEnFTP,      // the same on the FTP server, which the centre fetches it from
    ReenvioDesdeCajaRenombrada, // consolidated; the north renames its computer, which sends the batch again
    CerrojosAjenos,             // logins outside the exchange hold every lock they can take, all the cycle long,
                                // and an annulment at the north's till is not yet committed as its end of day begins
    AcuseDeUnLogin,             // every file removed from the shared folder, and the north's exchange login tries to
                                // mark the lost batch acknowledged through every function it may call
    MismasFilasOtroId,          // consolidated; both stores' batches come back under new ids, signed with the store's key
};
struct CasoFalla {
    const char* nombre;
    Falla falla;
};

// Two days of both stores and the centre, a fault on the north's first batch, and the day after:
// whatever the fault, the centre and the stores end with the figures of a clean two-day run.
class FallaDelCiclo : public CicloDiario, public ::testing::WithParamInterface<CasoFalla> {
public:
    // The figures of the clean run, made once a process on databases of its own.
    static QString Cifras_Limpias();

protected:
    // The end of day: modes 3 (a store) and 4 (the centre, t null), through the shared folder or,
    // with the FTP server up, through it (over TLS when it speaks TLS).
    ParametrosEjecucion Fin(const Tienda* t) const
    {
        ParametrosEjecucion p = t ? Corrida(3, t->bd->Nombre(), t->sincroniza, t->carpeta.path(), Compartida(), t->maquina)
                                  : Corrida(4, central->Nombre(), central->Usuario(), Compartida(), QString(), QString());
        if (ftp) {
            if (!t) p.ajustes.PATH_REF = Normaliza_Carpeta(carpetas.filePath(QStringLiteral("central_ftp")));
            ftp->Ajusta(&p.ajustes);
        }
        return p;
    }
    // Where the stores' batches wait for the centre.
    QString Destino() const { return ftp ? ftp->Raiz() : Compartida(); }
    QString Bitacora() const
    {
        QFile f(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The north's last batch marked sent, and whether a start of day acknowledged it.
    QString Ultimo_Norte() const
    {
        return norte.bd->Valor(QStringLiteral("SELECT ID_LOTE FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'M' ORDER BY ORDEN_LOTE DESC LIMIT 1"));
    }
    bool Acusado(const Tienda& t, const QString& id) const
    {
        return t.bd->Valor(QStringLiteral("SELECT FECHA_ACUSE IS NOT NULL FROM PV_LOTE_ENVIO WHERE ID_LOTE = '%1'").arg(id))
               == QLatin1String("t");
    }
    // The cycle with the fault (none: the clean run); its figures: the centre's, then each store's
    // sent invoices and stock.
    QString Ciclo(const Falla* falla);
    // The stores' first batches (`copias`, their files as they waited for the centre) come back under
    // new ids, each manifest signed again with the store's key, as a store database restored from a
    // copy would send its rows: the centre consolidates them, takes none of their rows again and
    // names in the run log what it skipped.
    void Mismas_Filas_Otro_Id(const QMap<QString, QByteArray>& copias);
    // A store of branch 02, holding its own key, puts an empty batch signed with it under the north's
    // computer and the id `id` of the north's waiting batch, in its place: the centre refuses it,
    // saying whose the computer is, and sets it aside whole, named in the run log; its manifest
    // leaves the destination, so that the next run is not held by it and the north sends its batch again.
    void Lote_Ajeno(const QString& id);
    // The north's exchange login, on its own connection, calls every entry that could mark batch
    // `id` acknowledged with a start of day of its own making, its acknowledgement staged by its own
    // statements: each is refused and the batch stays unacknowledged.
    void Acuse_De_Un_Login(const QString& id);
    // The centre's mode 4 over TLS without the authority that signed the server's certificate: it
    // refuses the server in Spanish, naming it and why, before it sends the password; it loads
    // nothing and both stores' batches wait on the server.
    void Centro_Sin_Autoridad();

    std::unique_ptr<ServidorFTP> ftp;
};

QString FallaDelCiclo::Ciclo(const Falla* falla)
{
    const auto es = [falla](Falla f) { return falla && *falla == f; };
    if (es(Falla::BorradoEnFTP) || es(Falla::LoteAjenoConSuIdEnFTP) || es(Falla::CertificadoNoConfiableEnFTP)) {
        ftp = std::make_unique<ServidorFTP>(es(Falla::CertificadoNoConfiableEnFTP) ? CifradoFTP::TLS : CifradoFTP::Ninguno);
        EXPECT_NE(ftp->Puerto(), 0);
    }
    const QString prefijo = norte.maquina + QLatin1Char('_');
    // A login of the centre that is no user, and at each store one without a user row and the
    // cashier, each holding what it can take: none of it stops or delays a run.
    std::vector<std::unique_ptr<Intruso>> intrusos;
    if (es(Falla::CerrojosAjenos)) {
        intrusos.push_back(std::make_unique<Intruso>(*central, central->Crea_Login(QStringLiteral("fuera"), false)));
        for (const Tienda* t : {&norte, &sur}) {
            intrusos.push_back(std::make_unique<Intruso>(*t->bd, t->bd->Crea_Login(QStringLiteral("fuera"), false)));
            intrusos.push_back(std::make_unique<Intruso>(*t->bd, t->cajero));
        }
    }

    // Day 1, and its start of day as the centre signed it for each machine.
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    QMap<QString, QByteArray> inicio_ayer;
    if (es(Falla::InicioIgualOAnterior))
        for (const QString& n : QDir(Compartida()).entryList({QStringLiteral("*_PV_*"), QStringLiteral("*_LOTE_INICIO_DIA*")}, QDir::Files))
            inicio_ayer[n] = Lee_Archivo(QDir(Compartida()).filePath(n));
    EXPECT_NO_FATAL_FAILURE(Ventas_Primer_Dia());
    if (es(Falla::CerrojosAjenos)) {
        // The north's end of day waits a few seconds for the annulment, gives up naming the till's
        // login and sends nothing; once the annulment is undone it goes.
        EnlaceBD caja;
        EXPECT_NO_FATAL_FAILURE(Conecta(caja, norte));
        const QString secuencia = norte.bd->Valor(QStringLiteral("SELECT min(SECUENCIA_INGRESO) FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'F'"));
        QString error;
        EXPECT_TRUE(caja.Inicia(&error)) << error.toStdString();
        EXPECT_TRUE(caja.Ejecuta(QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, NULL, 'ERR', 'El cliente la devolvió')")
                                     .arg(secuencia), {}, &error))
            << error.toStdString();
        const ResultadoEjecucion r = Ejecuta_Modo(Fin(&norte));
        EXPECT_FALSE(r.exito);
        EXPECT_EQ(r.errores.size(), 1) << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.errores.value(0).endsWith(QStringLiteral(": Una anulación de factura en curso en la tienda (usuario %1) no terminó en 5 "
                                                               "segundos; ejecute de nuevo el fin de día cuando termine")
                                                    .arg(norte.cajero)))
            << r.errores.value(0).toStdString();
        EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_LOTE_ENVIO")), QStringLiteral("0"));
        caja.Deshace();
    }
    for (const Tienda* t : {&norte, &sur}) EXPECT_NO_FATAL_FAILURE(Corre(Fin(t)));
    const QString primero = Ultimo_Norte();
    QMap<QString, QByteArray> sobrantes;
    for (const QString& n : QDir(Destino()).entryList({prefijo + QStringLiteral("*")}, QDir::Files)) {
        const QString ruta = QDir(Destino()).filePath(n);
        if (es(Falla::BorradoEnCompartida) || es(Falla::BorradoEnFTP) || es(Falla::AcuseDeUnLogin)) {
            QFile::remove(ruta);
        } else if (es(Falla::ManifiestoYCopiaPerdidos) && n.contains(QStringLiteral("_LOTE_"))) {
            QFile::remove(ruta);
        } else if (es(Falla::SobrantesDeUnaCarga) && !n.contains(QStringLiteral("_LOTE_"))) {
            QFile f(ruta);
            if (f.open(QIODevice::ReadOnly)) sobrantes[n] = f.readAll();
        }
    }
    if (es(Falla::ManifiestoYCopiaPerdidos))
        for (const QString& n : QDir(norte.carpeta.path()).entryList(QDir::Files)) QFile::remove(norte.carpeta.filePath(n));
    const bool ajeno = es(Falla::LoteAjenoConSuId) || es(Falla::LoteAjenoConSuIdEnFTP);
    if (ajeno) EXPECT_NO_FATAL_FAILURE(Lote_Ajeno(primero));
    if (es(Falla::AcuseDeUnLogin)) EXPECT_NO_FATAL_FAILURE(Acuse_De_Un_Login(primero));
    // The centre's start of day runs before its consolidation: the stores load it unacknowledged.
    if (es(Falla::ReenvioDesdeCajaRenombrada)) EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    if (es(Falla::CertificadoNoConfiableEnFTP)) EXPECT_NO_FATAL_FAILURE(Centro_Sin_Autoridad());
    QMap<QString, QByteArray> copias;
    if (es(Falla::MismasFilasOtroId))
        for (const QString& n : QDir(Destino()).entryList({QStringLiteral("*_TM_FA_*"), QStringLiteral("*_LOTE_FIN_DIA*")}, QDir::Files))
            copias[n] = Lee_Archivo(QDir(Destino()).filePath(n));
    EXPECT_NO_FATAL_FAILURE(Corre(Fin(nullptr)));
    if (es(Falla::MismasFilasOtroId)) EXPECT_NO_FATAL_FAILURE(Mismas_Filas_Otro_Id(copias));
    // Consolidated, and the centre's removal killed after the manifest: its data files stay.
    for (auto k = sobrantes.cbegin(); k != sobrantes.cend(); ++k) {
        QFile f(QDir(Destino()).filePath(k.key()));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(k.value()) == k.value().size());
    }

    if (es(Falla::ReenvioDesdeCajaRenombrada)) {
        // The start of day the north loaded did not name its batch: its end of day on the renamed
        // computer sends the batch again under the new name, and the centre skips it as the
        // store's batch it has, removes it and learns the computer.
        norte.bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = 'TIENDA-NORTE-B' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"));
        norte.maquina = QStringLiteral("TIENDA-NORTE-B");
        EXPECT_FALSE(Ejecuta_Modo(Fin(&norte)).exito);
        EXPECT_EQ(QDir(Destino()).entryList({QStringLiteral("TIENDA-NORTE-B_TM_FA_*"), QStringLiteral("TIENDA-NORTE-B_LOTE_FIN_DIA*")},
                                            QDir::Files)
                      .size(),
                  17);
        const ResultadoEjecucion r = Ejecuta_Modo(Fin(nullptr));
        EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QDir(Destino()).entryList({QStringLiteral("*_TM_FA_*"), QStringLiteral("*_LOTE_FIN_DIA*")}, QDir::Files), QStringList{});
        EXPECT_TRUE(Bitacora().contains(QStringLiteral("El lote ") + primero + QStringLiteral(" de TIENDA-NORTE-B ya fue consolidado el ")));
        EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE = '%1'").arg(primero)),
                  QStringLiteral("1"));
    }

    if (es(Falla::AnulacionTrasEnvio)) {
        // The centre has the invoice, but the store does not know it before the next start of day:
        // the till refuses to annul it until then, and nothing changes.
        EnlaceBD caja;
        EXPECT_NO_FATAL_FAILURE(Conecta(caja, norte));
        const QString secuencia = norte.bd->Valor(QStringLiteral("SELECT min(SECUENCIA_INGRESO) FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'F'"));
        const QString numero = norte.bd->Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(secuencia));
        const QString huella = norte.bd->Huella();
        QString error;
        EXPECT_FALSE(caja.Ejecuta(QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, NULL, 'ERR', 'El cliente la devolvió')")
                                      .arg(secuencia), {}, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("La factura %1 de la serie A ya se envió a la central en el fin de día (lote %2); "
                                                  "no se puede anular en la tienda hasta que la central haya recibido el lote")
                                       .arg(numero, primero)))
            << error.toStdString();
        EXPECT_EQ(norte.bd->Huella(), huella);
    }

    // Overnight the office raises a price: day 2's start of day takes it to the stores.
    central->Ejecuta(QStringLiteral("UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 999 WHERE CODIGO_EMPRESA = '01' "
                                    "AND CODIGO_PRODUCTO = 'CAM001' AND CODIGO_UM = 'UNI' AND CODIGO_NIVEL_PRECIO = 'PUB'"));

    // Day 2: the centre's start of day tells each store which of its batches it has.
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    const QString camisa = QStringLiteral("SELECT string_agg(PRECIO_VENTA::numeric(19,2)::text, ' ') FROM PV_LISTA_PRECIO "
                                          "WHERE CODIGO_PRODUCTO = 'CAM001' AND CODIGO_UM = 'UNI' AND CODIGO_NIVEL_PRECIO = 'PUB'");
    EXPECT_EQ(norte.bd->Valor(camisa), QStringLiteral("999.00"));
    if (es(Falla::InicioIgualOAnterior)) {
        // The store database refuses the same or an older batch, whichever computer runs mode 2,
        // and keeps the newer prices.
        const QString cargado = Lote_Cargado(norte);
        QTemporaryDir trabajo_equipo;   // the second computer's work folder
        for (const bool anterior : {false, true}) {
            for (const QString& maquina : anterior ? QStringList{sur.maquina, norte.maquina} : QStringList{norte.maquina}) {
                SCOPED_TRACE(maquina.toStdString() + (anterior ? " anterior" : " igual"));
                QString fecha;
                for (auto k = inicio_ayer.cbegin(); anterior && k != inicio_ayer.cend(); ++k) {
                    if (!k.key().startsWith(maquina + QLatin1Char('_'))) continue;
                    QFile f(QDir(Compartida()).filePath(k.key()));
                    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(k.value()) == k.value().size());
                    static const QRegularExpression fecha_lote(QStringLiteral("\\nFECHA=([^\\r]+)\\r"));
                    const QRegularExpressionMatch m = fecha_lote.match(QString::fromUtf8(k.value()));
                    if (k.key().contains(QStringLiteral("_LOTE_")) && m.hasMatch()) fecha = m.captured(1);
                }
                QFile::remove(Archivo_Ajustes());
                const ResultadoEjecucion r = Ejecuta_Modo(Corrida(
                    2, norte.bd->Nombre(), norte.sincroniza, maquina == sur.maquina ? trabajo_equipo.path() : norte.carpeta.path(),
                    Compartida(), maquina));
                EXPECT_FALSE(r.exito);
                const QString esperado = anterior
                    ? QStringLiteral("El lote de inicio de día del %1 es anterior al último cargado en esta tienda (%2); no se cargó.")
                          .arg(fecha, cargado)
                    : QStringLiteral("No llegó un lote nuevo de inicio de día para TIENDA-NORTE: el que hay (del %1) ya se cargó; "
                                     "no se cargó de nuevo.").arg(cargado.section(QLatin1Char(','), 0, 0));
                EXPECT_EQ(r.errores, QStringList{esperado});
                EXPECT_EQ(Lote_Cargado(norte), cargado);
                EXPECT_EQ(norte.bd->Valor(camisa), QStringLiteral("999.00"));
            }
        }
    }
    const bool perdido = es(Falla::BorradoEnCompartida) || es(Falla::BorradoEnFTP) || es(Falla::ManifiestoYCopiaPerdidos)
                         || es(Falla::AcuseDeUnLogin) || ajeno;
    EXPECT_EQ(Acusado(norte, primero), !perdido);
    if (perdido) {
        // The north's end of day sends the lost batch again on its own, says so, and fails; in the
        // forged batch's place, whose data files wait without their manifest, from its work folder.
        const ResultadoEjecucion r = Ejecuta_Modo(Fin(&norte));
        EXPECT_FALSE(r.exito);
        const QString esperado = es(Falla::ManifiestoYCopiaPerdidos) || ajeno
            ? QStringLiteral("El lote anterior de fin de día de TIENDA-NORTE se envió de nuevo y espera su carga en el destino; "
                             "no se generó uno nuevo.")
            : QStringLiteral("La central no acusó el lote de fin de día ") + primero
                  + QStringLiteral(" de TIENDA-NORTE: se envió de nuevo y espera su carga en el destino; no se generó uno nuevo.");
        EXPECT_EQ(r.errores, QStringList{esperado});
        const QString bitacora = Bitacora();
        EXPECT_TRUE(bitacora.contains(QStringLiteral("       ERROR: ") + esperado)) << bitacora.toStdString();
        EXPECT_EQ(Ultimo_Norte(), primero) << "no new batch";
        if (es(Falla::ManifiestoYCopiaPerdidos)) {
            // The start of day took the sent client away; the batch written again still carries it.
            EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE NIT_CLIENTE = '4455667-8'")),
                      QStringLiteral("0"));
            EXPECT_TRUE(bitacora.contains(QStringLiteral("se escribe de nuevo desde la base de datos de la tienda")));
            QFile clientes(QDir(Destino()).filePath(prefijo + QStringLiteral("TM_FA_CLIENTE.Kvl")));
            EXPECT_TRUE(clientes.open(QIODevice::ReadOnly) && QString::fromUtf8(clientes.readAll()).contains(QStringLiteral("Zapatería La Nueva")));
        } else if (ajeno) {
            EXPECT_TRUE(bitacora.contains(QStringLiteral("Se envía de nuevo completo el lote ") + primero
                                          + QStringLiteral(" desde el directorio de proceso")))
                << bitacora.toStdString();
        } else {
            EXPECT_TRUE(bitacora.contains(QStringLiteral("La central no acusó el lote de fin de día ") + primero
                                          + QStringLiteral(" de TIENDA-NORTE en el inicio de día cargado después de su envío")))
                << bitacora.toStdString();
        }
        EXPECT_NO_FATAL_FAILURE(Corre(Fin(nullptr)));
    }
    if (es(Falla::SobrantesDeUnaCarga)) {
        EXPECT_FALSE(QDir(Destino()).entryList({prefijo + QStringLiteral("TM_FA_*")}, QDir::Files).isEmpty());
    }
    EXPECT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    // Acknowledged: the north's first batch is not sent again, and day 2's goes.
    for (const Tienda* t : {&norte, &sur}) EXPECT_NO_FATAL_FAILURE(Corre(Fin(t)));
    EXPECT_NE(Ultimo_Norte(), primero);
    if (es(Falla::SobrantesDeUnaCarga)) {
        EXPECT_TRUE(Bitacora().contains(QStringLiteral("La central ya consolidó el lote ") + primero
                                        + QStringLiteral(", el último de la tienda: se eliminan los archivos de TIENDA-NORTE")));
    }
    EXPECT_NO_FATAL_FAILURE(Corre(Fin(nullptr)));
    EXPECT_TRUE(QDir(Destino()).entryList({QStringLiteral("*_TM_FA_*")}, QDir::Files).isEmpty());
    // No run was held by the refused batch.
    EXPECT_FALSE(Bitacora().contains(QStringLiteral("aún no se ha procesado"))) << Bitacora().toStdString();

    // Day 3 begins: every batch either store sent is acknowledged.
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    for (const Tienda* t : {&norte, &sur}) {
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT count(*) FILTER (WHERE FECHA_ACUSE IS NULL) || ' de ' || count(*) "
                                              "FROM PV_LOTE_ENVIO WHERE ESTADO_LOTE = 'M'")),
                  QStringLiteral("0 de 2"))
            << t->maquina.toStdString();
        EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true)) << t->maquina.toStdString();
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
    }
    return Cifras_Central(*central) + QStringLiteral(" || ") + Facturas_Tienda(norte, true) + QStringLiteral(" || ")
           + Facturas_Tienda(sur, true);
}

void FallaDelCiclo::Acuse_De_Un_Login(const QString& id)
{
    const QString cargado = Lote_Cargado(norte);
    const QString intentos[] = {
        QStringLiteral("SELECT * FROM PV_Lote_Acusa('INICIO-FALSO', ARRAY['%1'])").arg(id),
        QStringLiteral("SELECT pv_inicio_dia_acusa('INICIO-FALSO')"),
        // The start of day it loaded last, named again.
        QStringLiteral("SELECT pv_inicio_dia_carga('%1', '%2', '%3')")
            .arg(norte.maquina, cargado.section(QStringLiteral(", lote "), 1), cargado.section(QLatin1Char(','), 0, 0)),
    };
    for (const QString& sql : intentos) {
        SCOPED_TRACE(sql.toStdString());
        EnlaceBD e;
        QString error;
        ASSERT_TRUE(e.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), norte.sincroniza, norte.bd->Clave(), norte.bd->Nombre()}, &error))
            << error.toStdString();
        ASSERT_TRUE(e.Inicia(&error));
        ASSERT_TRUE(e.Ejecuta(QStringLiteral("INSERT INTO tm_pv_lote_acuse (ID_LOTE_INICIO, ID_LOTE) VALUES ('INICIO-FALSO', $1)"), {id},
                              &error))
            << error.toStdString();
        EXPECT_FALSE(e.Ejecuta(sql, {}, &error));
        EXPECT_FALSE(error.isEmpty());
        e.Deshace();
        EXPECT_FALSE(Acusado(norte, id));
    }
    EXPECT_EQ(Lote_Cargado(norte), cargado);
}

void FallaDelCiclo::Centro_Sin_Autoridad()
{
    ParametrosEjecucion centro = Fin(nullptr);
    ASSERT_TRUE(centro.ajustes.FTP_TLS);
    centro.ajustes.FTP_CA.clear();
    const QString consolidados = QStringLiteral("SELECT count(*) FROM FA_LOTE_CONSOLIDADO");
    const QString antes = central->Valor(consolidados);
    const QString facturas = Facturas_Central(norte) + Facturas_Central(sur);
    const ResultadoEjecucion r = Ejecuta_Modo(centro);
    EXPECT_FALSE(r.exito);
    const QString errores = r.errores.join(QLatin1Char('\n'));
    EXPECT_TRUE(errores.contains(QStringLiteral("No se pudo entrar al servidor FTP 127.0.0.1:%1 con el usuario tienda: el "
                                                "certificado del servidor no es de confianza: no lo firma una autoridad que "
                                                "este equipo reconozca; ")
                                     .arg(ftp->Puerto())))
        << errores.toStdString();
    EXPECT_TRUE(errores.contains(QStringLiteral("clave FTP_CA de la sección Par4); no se envió la contraseña.")))
        << errores.toStdString();
    EXPECT_FALSE(Bitacora().contains(CLAVE_FTP));
    EXPECT_EQ(central->Valor(consolidados), antes);
    EXPECT_EQ(Facturas_Central(norte) + Facturas_Central(sur), facturas);
    QStringList esperan = Maquinas_Con_Lote(Destino(), QLatin1String(TIPO_LOTE_FIN_DIA));
    esperan.sort();
    EXPECT_EQ(esperan, (QStringList{norte.maquina, sur.maquina}));
    EXPECT_TRUE(Maquinas_Con_Lote(centro.ajustes.PATH_REF, QLatin1String(TIPO_LOTE_FIN_DIA)).isEmpty());
}

void FallaDelCiclo::Lote_Ajeno(const QString& id)
{
    central->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL, DIRECCION_SUCURSAL, "
        "TELEFONO_SUCURSAL, ESTADO_SUCURSAL) VALUES ('01', '02', 'Tienda Sur', 'SUR', 'Zona 12', '2200-0000', 'A');"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '02', 'C', 'Facturas serie C', 'A', 'S');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA) VALUES ('01', '02', 'CAJA9', 'A', 'C', 'CAJA-OTRA', 'Otra tienda', 'I')"));
    const QDir destino(Destino());
    const QString prefijo = norte.maquina + QLatin1Char('_');
    const QStringList lote{prefijo + QStringLiteral("TM_FA_*"), prefijo + QStringLiteral("LOTE_FIN_DIA*")};
    QMap<QString, QByteArray> genuino;
    for (const QString& n : destino.entryList(lote, QDir::Files)) {
        genuino[n] = Lee_Archivo(destino.filePath(n));
        ASSERT_TRUE(QFile::remove(destino.filePath(n)));
    }
    ASSERT_EQ(genuino.size(), 17);
    QString error;
    ASSERT_TRUE(Escribe_Archivos_Tienda(Destino(), norte.maquina, {}, &error)) << error.toStdString();
    Lote ajeno;
    ASSERT_TRUE(Arma_Lote(Destino(), norte.maquina, QLatin1String(TIPO_LOTE_FIN_DIA), id,
                          destino.entryList({prefijo + QStringLiteral("TM_FA_*")}, QDir::Files), &ajeno, &error))
        << error.toStdString();
    ajeno.empresa = QStringLiteral("01");
    ajeno.sucursal = QStringLiteral("02");
    // The other store's own pair, its public key at the centre; this computer's store keys stay.
    const ClaveLote otra = Clave_Nueva(QStringLiteral("01"), QStringLiteral("02"));
    ASSERT_NO_FATAL_FAILURE(
        Pon_Archivo_Clave(LadoLote::Central, Nombre_Publica_Lote(otra.empresa, otra.sucursal), Texto_Publica_Lote(otra)));
    ASSERT_TRUE(Escribe_Manifiesto(Destino(), ajeno, otra, &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup))
        << error.toStdString();

    QMap<QString, QByteArray> falso;
    for (const QString& n : destino.entryList(lote, QDir::Files)) falso[n] = Lee_Archivo(destino.filePath(n));
    ASSERT_EQ(falso.size(), 17);

    const ParametrosEjecucion centro = Fin(nullptr);
    const ResultadoEjecucion r = Ejecuta_Modo(centro);
    EXPECT_FALSE(r.exito);
    const QString refusal = QStringLiteral("El lote %1 de la máquina TIENDA-NORTE está firmado por la sucursal 02 de la empresa 01, pero la "
                                           "máquina es de la sucursal 01 de la empresa 01: el lote no se consolida")
                                .arg(id);
    EXPECT_TRUE(r.errores.join(QLatin1Char('\n')).contains(refusal)) << r.errores.join(QLatin1Char('\n')).toStdString();
    // Said in a person's words, the reason first: no job's name in front of it.
    EXPECT_TRUE(r.errores.filter(QStringLiteral("SRV_Fin_Dia")).isEmpty()) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE = '%1'").arg(id)), QStringLiteral("0"));
    // Set aside whole as it came, in the centre's work folder, and named in the run log.
    const QStringList apartados = Lotes_Apartados(centro.ajustes.PATH_REF);
    ASSERT_EQ(apartados.size(), 1);
    EXPECT_EQ(Contenido_Carpeta(apartados.first()), falso);
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("Lote rechazado de TIENDA-NORTE apartado en ") + apartados.first()))
        << Bitacora().toStdString();
    // By the store and the id its manifest claims, as batches are named wherever they are recorded.
    EXPECT_TRUE(Bitacora().contains(QStringLiteral("su manifiesto lo da como el lote %1 de la tienda 01/02").arg(id)))
        << Bitacora().toStdString();
    // Nothing of it waits to be loaded, and at the destination its manifest is gone.
    EXPECT_TRUE(Maquinas_Con_Lote(centro.ajustes.PATH_REF, QLatin1String(TIPO_LOTE_FIN_DIA)).isEmpty());
    QMap<QString, QByteArray> quedan = falso;
    quedan.remove(prefijo + QStringLiteral("LOTE_FIN_DIA.Kvl"));
    EXPECT_EQ(Contenido_Carpeta(Destino(), lote), quedan);
    EXPECT_NE(genuino, falso);
}

void FallaDelCiclo::Mismas_Filas_Otro_Id(const QMap<QString, QByteArray>& copias)
{
    const ClaveLote clave = Claves_Lote_Prueba(QStringLiteral("01"), QStringLiteral("01"));
    static const QRegularExpression linea_id(QStringLiteral("\\r\\nID=[^\\r]*\\r\\n"));
    QStringList ids;
    for (auto k = copias.cbegin(); k != copias.cend(); ++k) {
        const QString ruta = QDir(Destino()).filePath(k.key());
        if (!k.key().contains(QStringLiteral("_LOTE_FIN_DIA"))) {
            ASSERT_NO_FATAL_FAILURE(Escribe_Archivo(Destino(), k.key(), k.value()));
            QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
            continue;
        }
        const QString id = Nuevo_Id_Lote();
        QString texto = QString::fromUtf8(k.value());
        ASSERT_TRUE(texto.contains(linea_id)) << k.key().toStdString();
        texto.replace(linea_id, QStringLiteral("\r\nID=%1\r\n").arg(id));
        ASSERT_NO_FATAL_FAILURE(Escribe_Firmado(ruta, texto.toUtf8(), clave.fin_dia));
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        ids << QStringLiteral("Lote %1 de %2 consolidado: 0 facturas, 0 clientes nuevos, 0 cuadres y 0 depósitos")
                   .arg(id, k.key().section(QStringLiteral("_LOTE_"), 0, 0));
    }
    ASSERT_EQ(ids.size(), 2);
    const ResultadoEjecucion r = Ejecuta_Modo(Fin(nullptr));
    EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    const QString bitacora = Bitacora();
    for (const QString& consolidado : ids) EXPECT_TRUE(bitacora.contains(consolidado)) << consolidado.toStdString();
    for (const QString& nota :
         {QStringLiteral("Líneas de vales de devolución que la central ya registró, no se registran de nuevo "
                         "(TIENDA-SUR_TM_FA_FACTURA_DEVOLUCION.Kvl): línea 1: TEN001 1.00000 UNI del vale del "),
          QStringLiteral("Clientes que la tienda ya había enviado así, no se toman de nuevo (TIENDA-NORTE_TM_FA_CLIENTE.Kvl): "
                         "4455667-8 (línea 1)"),
          QStringLiteral("Facturas que la central ya tenía, no se toman de nuevo: A-"),
          QStringLiteral("Facturas que la central ya tenía, no se toman de nuevo: B-"),
          QStringLiteral("Cuadres que la central ya tenía, no se toman de nuevo: CAJA1 "),
          QStringLiteral("Cuadres que la central ya tenía, no se toman de nuevo: CAJA2 "),
          QStringLiteral("Depósitos de cuadres que la central ya tenía, no se toman de nuevo: CAJA1 ")})
        EXPECT_TRUE(bitacora.contains(nota)) << nota.toStdString() << "\n" << bitacora.toStdString();
    EXPECT_EQ(QDir(Destino()).entryList({QStringLiteral("*_TM_FA_*"), QStringLiteral("*_LOTE_FIN_DIA*")}, QDir::Files), QStringList{});
}

QString FallaDelCiclo::Cifras_Limpias()
{
    // A fixture of its own, set up and torn down by hand: the clean run's databases and folders.
    class Limpio final : public FallaDelCiclo {
    public:
        void TestBody() override {}
        QString Corre_Limpio()
        {
            SetUp();
            const QString cifras = HasFatalFailure() ? QString() : Ciclo(nullptr);
            TearDown();
            return cifras;
        }
    };
    static const QString cifras = Limpio().Corre_Limpio();
    return cifras;
}

TEST_P(FallaDelCiclo, LasCifrasSonLasDeUnCicloLimpio)
{
    const QString limpias = Cifras_Limpias();
    ASSERT_FALSE(limpias.isEmpty());
    const Falla falla = GetParam().falla;
    EXPECT_EQ(Ciclo(&falla), limpias);
}

INSTANTIATE_TEST_SUITE_P(Sync, FallaDelCiclo,
                         ::testing::Values(CasoFalla{"BorradoEnCompartida", Falla::BorradoEnCompartida},
                                           CasoFalla{"BorradoEnFTP", Falla::BorradoEnFTP},
                                           CasoFalla{"CertificadoNoConfiableEnFTP", Falla::CertificadoNoConfiableEnFTP},
                                           CasoFalla{"ManifiestoYCopiaPerdidos", Falla::ManifiestoYCopiaPerdidos},
                                           CasoFalla{"AnulacionTrasEnvio", Falla::AnulacionTrasEnvio},
                                           CasoFalla{"SobrantesDeUnaCarga", Falla::SobrantesDeUnaCarga},
                                           CasoFalla{"InicioIgualOAnterior", Falla::InicioIgualOAnterior},
                                           CasoFalla{"LoteAjenoConSuId", Falla::LoteAjenoConSuId},
                                           CasoFalla{"LoteAjenoConSuIdEnFTP", Falla::LoteAjenoConSuIdEnFTP},
                                           CasoFalla{"ReenvioDesdeCajaRenombrada", Falla::ReenvioDesdeCajaRenombrada},
                                           CasoFalla{"CerrojosAjenos", Falla::CerrojosAjenos},
                                           CasoFalla{"AcuseDeUnLogin", Falla::AcuseDeUnLogin},
                                           CasoFalla{"MismasFilasOtroId", Falla::MismasFilasOtroId}),
                         [](const ::testing::TestParamInfo<CasoFalla>& i) { return std::string(i.param.nombre); });

// A till invoice the office has made a return on (the store cannot see the office's returns), and
// the north's cashier annuls it the day after it was sent. The centre's end of day consolidates the
// rest of the north's day, keeps the invoice posted with its return and says so naming both; the
// north's next start of day posts the store's copy again, and its stock is the centre's, and tells
// the till, which then refuses to annul it. Three days later the centre's and both stores' figures equal those of the same days without the
// annulment, and the cycle went on untouched.
class AnulacionConDevolucion : public CicloDiario {
public:
    static QString Cifras_Limpias();

protected:
    QString Bitacora() const
    {
        QFile f(carpetas.filePath(QStringLiteral("KVL_SYNC.Bit")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString Ciclo(bool anula);
};

QString AnulacionConDevolucion::Ciclo(bool anula)
{
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    int devuelta = 0;
    {
        EnlaceBD caja;
        EXPECT_NO_FATAL_FAILURE(Conecta(caja, norte));
        devuelta = Venta(caja, norte, QStringLiteral("CF"), 2, {{"ZAP001", 2}});
        Venta(caja, norte, QStringLiteral("CF"), 2, {{"TEN001", 1}});
        Cierre(caja, norte);
    }
    EXPECT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    const QString numero =
        norte.bd->Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(devuelta));
    // The office's return on it, made at the centre.
    central->Ejecuta(QStringLiteral(
        "INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, ESTADO_DEVOLUCION, "
        "COSTO_A_DEVOLVER, FACTURA_SUCURSAL, FACTURA_SERIE, FACTURA_NUMERO, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) "
        "SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, 77, current_date, 'P', 'A', CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
        "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = %1")
                         .arg(numero));
    if (anula) {
        EnlaceBD caja;
        EXPECT_NO_FATAL_FAILURE(Conecta(caja, norte));
        Caja(caja, QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, NULL, 'ERR', 'El cliente la devolvió')").arg(devuelta));
        EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(devuelta)),
                  QStringLiteral("X"));
    }
    EXPECT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    // The north's whole day is consolidated, the invoice kept posted with its return.
    EXPECT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = %1")
                                 .arg(numero)),
              QStringLiteral("F"));
    if (anula) {
        EXPECT_TRUE(Bitacora().contains(QStringLiteral("La factura %1 de la serie A de la sucursal 01, anulada en la tienda, tiene en la "
                                                       "central la devolución 77 de la sucursal 01: la central la conserva facturada")
                                            .arg(numero)))
            << Bitacora().toStdString();
    }
    // The next start of day posts the store's copy again, once.
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    EXPECT_EQ(norte.bd->Valor(QStringLiteral("SELECT concat_ws(' ', ESTADO_FACTURA, coalesce(USUARIO_CANCELO, '-'), ACTUALIZADO_A_CENTRAL) "
                                             "FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1")
                                  .arg(devuelta)),
              QStringLiteral("F - 1"));
    if (anula) {
        EXPECT_EQ(Bitacora().count(QStringLiteral("La central conserva facturada la factura %1 de la serie A").arg(numero)), 1)
            << Bitacora().toStdString();
    }
    for (const Tienda* t : {&norte, &sur}) EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
    // Told by that start of day that the centre holds a return of it, the till does not annul it.
    {
        EnlaceBD caja;
        EXPECT_NO_FATAL_FAILURE(Conecta(caja, norte));
        QString error;
        EXPECT_FALSE(caja.Ejecuta(QStringLiteral("SELECT PV_Anula_Factura('01', '01', %1, NULL, 'ERR', 'Otra vez')").arg(devuelta), {},
                                  &error));
        EXPECT_TRUE(error.contains(QStringLiteral("La factura %1 de la serie A tiene devoluciones en la central; no se puede anular en la "
                                                  "tienda").arg(numero)))
            << error.toStdString();
    }
    // The day after goes as any other.
    EXPECT_NO_FATAL_FAILURE(Ventas_Segundo_Dia());
    EXPECT_NO_FATAL_FAILURE(Fin_Dia());
    EXPECT_NO_FATAL_FAILURE(Inicio_Dia());
    QString cifras = Cifras_Central(*central);
    for (const Tienda* t : {&norte, &sur}) {
        EXPECT_EQ(Facturas_Central(*t), Facturas_Tienda(*t, true)) << t->maquina.toStdString();
        EXPECT_EQ(Existencias_Tienda(*t), Existencias_Central()) << t->maquina.toStdString();
        EXPECT_EQ(t->bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0")), QStringLiteral("0"));
        cifras += QStringLiteral(" || ") + Facturas_Tienda(*t, true) + QStringLiteral(" anuladas ")
                  + t->bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'X'"));
    }
    return cifras;
}

QString AnulacionConDevolucion::Cifras_Limpias()
{
    class Limpio final : public AnulacionConDevolucion {
    public:
        void TestBody() override {}
        QString Corre_Limpio()
        {
            SetUp();
            const QString cifras = HasFatalFailure() ? QString() : Ciclo(false);
            TearDown();
            return cifras;
        }
    };
    static const QString cifras = Limpio().Corre_Limpio();
    return cifras;
}

TEST_F(AnulacionConDevolucion, LaFacturaQuedaFacturadaEnAmbasYElRestoDelDiaSeConsolida)
{
    const QString limpias = Cifras_Limpias();
    ASSERT_FALSE(limpias.isEmpty());
    EXPECT_EQ(Ciclo(true), limpias);
}

// A fresh demo on one computer, the centre and its store side by side, run in the four modes with
// nothing but the settings KVL_SYNC starts with: the dial-up box ticked and no dial command, the
// work and copy folders of a new installation (one folder in the user's home, not made yet, shared
// by the four modes), no FTP. Only the database fields are filled, as the demo's operator types them;
// the copy folder is emptied in modes 1 and 4 as the window does. Each mode succeeds.
class AjustesDeOmision : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa.isValid());
        home_anterior = qgetenv("HOME");
        qputenv("HOME", casa.path().toUtf8());
        QFile::remove(Archivo_Ajustes());
        central.reset(Base_Fin_Dia());
        tienda = std::make_unique<BaseDatosPrueba>(QStringLiteral("tienda"));
        tienda->Carga_Demostracion();
        login_tienda = tienda->Crea_Login_Intercambio(QStringLiteral("sync"));
        Claves_Lote_Prueba(QStringLiteral("01"), QStringLiteral("01"));
        Restaura_Tabla_Ejecucion();
    }
    void TearDown() override
    {
        qputenv("HOME", home_anterior);
        QFile::remove(Archivo_Ajustes());
    }
    ParametrosEjecucion Corrida(int modo, const BaseDatosPrueba& bd, const QString& login) const
    {
        ParametrosEjecucion p;
        p.modo = modo;
        p.ajustes = Lee_Ajustes(modo);
        p.ajustes.SRV_NAME = Socket_Cluster_Pruebas();
        p.ajustes.USR_NAME = login;
        p.ajustes.PWD = bd.Clave();
        p.ajustes.DB_NAME = bd.Nombre();
        if (modo == 1 || modo == 4) p.ajustes.PATH_COPY.clear();
        p.ajustes.PATH_COPY = Normaliza_Carpeta(p.ajustes.PATH_COPY);
        p.ajustes.PATH_REF = Normaliza_Carpeta(p.ajustes.PATH_REF);
        p.nombre_maquina = maquina;
        p.archivo_bitacora = casa.filePath(QStringLiteral("KVL_SYNC.Bit"));
        return p;
    }

    QTemporaryDir casa;
    QByteArray home_anterior;
    std::unique_ptr<BaseDatosPrueba> central;
    std::unique_ptr<BaseDatosPrueba> tienda;
    QString login_tienda;
    const QString maquina = QStringLiteral("PRUEBA");   // the demo's point of sale names this computer
};

TEST_F(AjustesDeOmision, LosCuatroModosTerminanBien)
{
    const AjustesModo omision = Lee_Ajustes(2);
    ASSERT_TRUE(omision.DIAL_UP);
    ASSERT_FALSE(omision.Copia_FTP);
    ASSERT_TRUE(Lee_Orden_Marcado().isEmpty());
    const QString carpeta = casa.filePath(QStringLiteral("KVLSync/"));
    ASSERT_EQ(omision.PATH_REF, carpeta);
    ASSERT_FALSE(QDir(carpeta).exists());
    // A sale at the till, so that the end of day carries an invoice to the centre.
    tienda->Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, "
                                   "IVA_EN_PRECIO, CODIGO_MONEDA, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO) "
                                   "SELECT CODIGO_EMPRESA, '3333333-3', 0, 'Cliente nuevo', 'N', 'S', CODIGO_MONEDA, 'N', 1 "
                                   "FROM PV_CLIENTE LIMIT 1"));
    for (const auto& [modo, bd, login] : {std::tuple{1, central.get(), central->Usuario()}, std::tuple{2, tienda.get(), login_tienda},
                                          std::tuple{3, tienda.get(), login_tienda}, std::tuple{4, central.get(), central->Usuario()}}) {
        const ResultadoEjecucion r = Ejecuta_Modo(Corrida(modo, *bd, login));
        QFile bitacora(casa.filePath(QStringLiteral("KVL_SYNC.Bit")));
        ASSERT_TRUE(r.exito) << Titulo_Modo(modo).toStdString() << ": " << r.errores.join(QLatin1Char('\n')).toStdString() << "\n"
                             << (bitacora.open(QIODevice::ReadOnly) ? bitacora.readAll().toStdString() : std::string());
    }
    // The store loaded the centre's data and the centre took the store's client.
    EXPECT_NE(tienda->Valor(QStringLiteral("SELECT count(*) FROM PV_PRODUCTO")), QStringLiteral("0"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = '3333333-3'")),
              QStringLiteral("1"));
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT count(*) FROM FA_LOTE_CONSOLIDADO")), QStringLiteral("1"));
    QFile archivo(casa.filePath(QStringLiteral("KVL_SYNC.Bit")));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString bitacora = QString::fromUtf8(archivo.readAll());
    EXPECT_EQ(bitacora.count(QStringLiteral("No hay orden de marcado configurada (GEN DIAL_UP_MARCA): no se marca el Dial-Up")), 4);
    EXPECT_EQ(bitacora.count(QStringLiteral("Se creó el directorio de proceso: ") + QDir::toNativeSeparators(carpeta)), 1);
    // Only the start of day's batch stays: the end of day's was consumed by the centre.
    EXPECT_TRUE(QDir(carpeta).entryList({QStringLiteral("*_TM_FA_*")}, QDir::Files).isEmpty());
}

}  // namespace
