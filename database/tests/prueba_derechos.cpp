// Who may write each table of the central and store databases, tried at the server on each kind of
// login's own connection, as psql or any other client would: every table has its class in the
// rights model (database/derechos), each class holds for every login and statement, and the tables
// of money, stock, numbering, the till's binding and rights never become writable by a login's own
// statement. Only users write: a login that is not a user of the system, or of the row's company,
// writes no table, and the parameter tables are written only through their procedures by users
// with the parameters option's right.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Sesion.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString Sin_Privilegio = QStringLiteral("42501");
const QString No_Es_Tabla = QStringLiteral("42809");
const QString No_Se_Escribe = QStringLiteral("55000");

// A model as kvl-db applies it: table (derechos) or owner-run function (ejecucion) -> class, per
// kind of database; deberes gets the duty of each name whose line has a fourth field (a document's
// table names its header in a fifth).
QMap<QString, QString> Lee_Modelo(const QString& tipo, const QString& nombre = QStringLiteral("derechos"),
                                  QMap<QString, QString>* deberes = nullptr)
{
    QMap<QString, QString> modelo;
    QFile archivo(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/database/") + nombre);
    if (!archivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no se puede leer " << archivo.fileName().toStdString();
        return modelo;
    }
    for (const QString& linea : QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'))) {
        const QStringList campos = linea.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campos.size() < 3 || campos.size() > 5 || campos.at(0).startsWith(QLatin1Char('#'))) continue;
        if (campos.at(0) != tipo) continue;
        EXPECT_FALSE(modelo.contains(campos.at(1))) << "repetida en " << nombre.toStdString() << ": " << campos.at(1).toStdString();
        modelo.insert(campos.at(1), campos.at(2));
        if (deberes && campos.size() >= 4) deberes->insert(campos.at(1), campos.at(3));
    }
    return modelo;
}

// Tables whose class is fixed whatever the model file says: "base" only the database's functions
// write them; "sin_usuarios" no login without the administrators' role writes them; "privada" no
// login reads or writes them.
struct Fija {
    const char* tipo;
    const char* tabla;
    const char* clase;
};
const Fija fijas[] = {
    // Stock.
    {"central", "in_producto_existencia", "base"},
    {"central", "in_bodega_producto", "base"},
    {"central", "in_ubicacion_producto", "base"},
    {"central", "in_movimiento_referencia", "base"},
    {"central", "in_ingreso_referencia", "base"},
    {"store", "pv_bodega_producto", "base"},
    {"store", "pv_ubicacion_producto", "base"},
    // Money: the tills' closings and deposits, and the payments of till transactions.
    {"central", "gn_punto_venta_cuadre", "base"},
    {"central", "gn_punto_venta_deposito", "base"},
    {"store", "pv_punto_venta_cuadre", "base"},
    {"store", "pv_punto_venta_cuadre_otros", "base"},
    {"store", "pv_punto_venta_deposito", "base"},
    {"store", "pv_factura_tc", "base"},
    {"store", "pv_factura_cheque", "base"},
    {"store", "pv_factura_otros", "base"},
    {"store", "pv_factura_devolucion", "base"},
    {"store", "kvl_documento_cheque", "base"},
    {"store", "kvl_documento_tc", "base"},
    {"store", "kvl_documento_otros", "base"},
    // The consolidation's records and learnt computers, what the start of day sent of the ranges, and the
    // store's batches.
    {"central", "fa_lote_consolidado", "base"},
    {"central", "fa_lote_maquina", "base"},
    {"central", "gn_serie_correlativo_enviado", "base"},
    {"store", "pv_lote_envio", "base"},
    {"store", "pv_lote_factura", "base"},
    {"store", "pv_lote_cuadre", "base"},
    {"store", "pv_lote_vale", "base"},
    {"store", "pv_lote_cliente", "base"},
    // What each start-of-day batch sent a store, and what the consolidation took from the stores and
    // set aside: written only by the exchange's owner-run functions.
    {"central", "gn_inicio_dia_lote", "base"},
    {"central", "gn_inicio_dia_serie", "base"},
    {"central", "gn_inicio_dia_rango", "base"},
    {"central", "gn_serie_correlativo_tomado", "base"},
    {"central", "fa_lote_fila_tomada", "base"},
    {"central", "fa_anulacion_tienda_rechazada", "base"},
    // What a start of day told the store of its invoices, which only its load writes, and the rows of
    // the manifest it stages for that load.
    {"store", "pv_factura_con_devolucion", "base"},
    {"store", "pv_factura_repuesta", "base"},
    {"store", "tm_pv_lote_acuse", "carga"},
    {"store", "tm_pv_factura_repone", "carga"},
    {"store", "tm_pv_factura_devuelta", "carga"},
    // Numbering, the till's binding, parameters and rights.
    {"central", "gn_serie_correlativo", "sin_usuarios"},
    {"central", "kvl_serie_correlativo", "sin_usuarios"},
    {"central", "kvl_factura_numero", "sin_usuarios"},
    {"store", "kvl_serie_correlativo", "sin_usuarios"},
    {"store", "kvl_factura_numero", "sin_usuarios"},
    {"central", "in_correlativo_movimiento", "sin_usuarios"},
    {"central", "in_correlativo_ingreso", "sin_usuarios"},
    {"central", "fa_correlativo_documento", "sin_usuarios"},
    {"central", "gn_punto_venta", "sin_usuarios"},
    {"central", "gn_punto_venta_gaveta", "sin_usuarios"},
    {"central", "gn_usuario", "sin_usuarios"},
    {"central", "gn_usuario_empresa", "sin_usuarios"},
    {"store", "pv_serie_correlativo", "sin_usuarios"},
    {"store", "pv_factura_secuencia", "sin_usuarios"},
    {"store", "pv_punto_venta", "sin_usuarios"},
    {"store", "pv_punto_venta_gaveta", "sin_usuarios"},
    {"store", "pv_parametro", "sin_usuarios"},
    {"store", "pv_parametro_local", "sin_usuarios"},
    {"store", "pv_usuario", "sin_usuarios"},
    // The record of code checks, which throttles guessing, and of the last start of day loaded.
    {"store", "pv_codigo_intento", "privada"},
    {"store", "pv_lote_cargado", "privada"},
    // The exchange's locks and who holds them: a login that could lock them could stop the exchange.
    {"central", "kvl_ejecucion", "privada"},
    {"central", "kvl_ejecucion_titular", "privada"},
    {"store", "kvl_ejecucion", "privada"},
    {"store", "kvl_ejecucion_titular", "privada"},
    {"store", "pv_lote_bloqueo", "privada"},
    // The turns of the paths that once took advisory locks any login could take.
    {"central", "fa_devolucion_pv_bloqueo", "privada"},
    {"central", "in_toma_fisica_turno", "privada"},
    {"store", "pv_codigo_turno", "privada"},
};

enum Operacion { Leer, Insertar, Cambiar, Borrar, Vaciar };
const char* const nombres_operacion[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "TRUNCATE"};

struct Login {
    const char* quien;
    QString nombre;
    bool administrador;      // a member of kvl_administrador
    bool intercambio = false;  // a member of kvl_intercambio, the daily exchange's
    bool usuario = true;       // its user row in the database (GN_USUARIO, PV_USUARIO)
    QStringList derechos = {};  // the rights of its row (OPE AUT IMP COS ADM, PED FAC CUA)
};

// What a class lets a login do, with the table's duty (a store's catalogues are its own here).
bool Permitido(const QString& clase, const QString& deber, const Login& login, Operacion op)
{
    if (op == Vaciar) return false;  // nobody empties a table with TRUNCATE
    if (clase == QLatin1String("privada")) return false;
    if (op == Leer) return true;
    // Only the database's users holding one of the table's duties and the administrators write, or
    // lock, what the logins write.
    if (clase == QLatin1String("formas") || clase == QLatin1String("trabajo")) {
        if (login.administrador) return true;
        if (!login.usuario || deber == QLatin1String("administrador")) return false;
        if (deber.isEmpty() || deber == QLatin1String("usuario") || deber == QLatin1String("cliente") || deber == QLatin1String("catalogo"))
            return true;
        for (const QString& d : deber.split(QLatin1Char(',')))
            if (login.derechos.contains(d)) return true;
        return false;
    }
    if (clase == QLatin1String("carga")) return login.intercambio;
    if (clase == QLatin1String("administracion")) return login.administrador;
    return false;  // base
}

// Statements that reach the privilege check and write nothing: a table's first column is enough
// for every statement to need the right it names.
QString Sentencia(Operacion op, const QString& tabla, const QString& columna)
{
    switch (op) {
    case Leer: return QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(tabla);
    case Insertar: return QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %1 WHERE false").arg(tabla, columna);
    case Cambiar: return QStringLiteral("UPDATE %1 SET %2 = %2 WHERE false").arg(tabla, columna);
    case Borrar: return QStringLiteral("DELETE FROM %1 WHERE false").arg(tabla);
    case Vaciar: return QStringLiteral("BEGIN; TRUNCATE %1; ROLLBACK").arg(tabla);
    }
    return {};
}

// Every name the database has is in the model, and the model names none the database lacks.
void Compara_Con_Modelo(const QMap<QString, QString>& modelo, const QStringList& nombres, const QString& que,
                        const QString& archivo, const QString& tipo)
{
    QStringList sin_clase, de_mas;
    for (const QString& n : nombres)
        if (!modelo.contains(n)) sin_clase << n;
    for (auto it = modelo.cbegin(); it != modelo.cend(); ++it)
        if (!nombres.contains(it.key())) de_mas << it.key();
    EXPECT_TRUE(sin_clase.isEmpty()) << que.toStdString() << " sin clase en database/" << archivo.toStdString() << " ("
                                     << tipo.toStdString() << "): " << sin_clase.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(de_mas.isEmpty()) << "nombres de database/" << archivo.toStdString() << " que la base no tiene ("
                                  << tipo.toStdString() << "): " << de_mas.join(QLatin1Char(' ')).toStdString();
}

class Derechos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        central = new BaseDatosPrueba;
        tienda = new BaseDatosPrueba(QStringLiteral("tienda"));
        otra_tienda = new BaseDatosPrueba(QStringLiteral("tienda"));
        administrador = central->Crea_Login(QStringLiteral("adm"), true);
        intercambio_central = central->Crea_Login_Intercambio();
        intercambio_tienda = tienda->Crea_Login_Intercambio();
        // A central user who may operate and authorise documents, and a store user of the till:
        // rights of their own that must not open the exchange's functions.
        operador = central->Crea_Login(QStringLiteral("ope"), false);
        central->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'U', 'C')")
                             .arg(central->Usuario()));
        central->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) "
                                        "VALUES ('%1', 'O', 'P', 1, 1)")
                             .arg(operador));
        tienda->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                       "PERMITE_CUA) VALUES ('%1', 'C', 'A', 1, 1, 1)")
                            .arg(tienda->Usuario()));
    }
    static void TearDownTestSuite()
    {
        delete otra_tienda;
        delete tienda;
        delete central;
        otra_tienda = tienda = central = nullptr;
    }

    // Every table and view of the database has its class in the model and the model names none the
    // database lacks; then each login's every statement on every one gets what its class says.
    static void Comprueba_Base(BaseDatosPrueba& bd, const QString& tipo, const QList<Login>& logins)
    {
        QMap<QString, QString> deberes;
        const QMap<QString, QString> modelo = Lee_Modelo(tipo, QStringLiteral("derechos"), &deberes);
        const QStringList vistas = bd.Valor(QStringLiteral("SELECT string_agg(viewname, ',' ORDER BY viewname) FROM pg_views "
                                                           "WHERE schemaname = 'public'"))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList tablas = bd.Valor(QStringLiteral("SELECT string_agg(tablename, ',' ORDER BY tablename) FROM pg_tables "
                                                     "WHERE schemaname = 'public'"))
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
        ASSERT_FALSE(tablas.isEmpty());
        tablas << vistas;
        // A view run with its owner's rights would give a login what the owner may do to its table.
        EXPECT_EQ(bd.Valor(QStringLiteral("SELECT string_agg(c.relname, ' ' ORDER BY c.relname) FROM pg_class c "
                                          "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'v' "
                                          "AND NOT coalesce('security_invoker=true' = ANY (c.reloptions), false)")),
                  QString())
            << "vistas sin security_invoker (" << tipo.toStdString() << ")";
        Compara_Con_Modelo(modelo, tablas, QStringLiteral("tablas"), QStringLiteral("derechos"), tipo);

        for (const Fija& f : fijas) {
            if (tipo != QLatin1String(f.tipo)) continue;
            const std::string clase = modelo.value(QLatin1String(f.tabla)).toStdString();
            if (qstrcmp(f.clase, "sin_usuarios") != 0) {
                EXPECT_EQ(clase, f.clase) << f.tabla;
            } else {
                EXPECT_TRUE(clase == "base" || clase == "administracion") << f.tabla << " es " << clase;
            }
        }

        // Each table a login writes checks a login's row against the duty its line names, and no other
        // table checks one.
        QStringList sin_su_deber;
        const QString con_guardia = bd.Valor(QStringLiteral(
            "SELECT string_agg(c.relname || ':' || split_part(encode(t.tgargs, 'escape'), '\\000', 1), ';') "
            "FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
            "WHERE c.relnamespace = 'public'::regnamespace AND t.tgname = 'kvl_solo_usuarios'"));
        QMap<QString, QString> guardias;
        for (const QString& g : con_guardia.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            guardias.insert(g.section(QLatin1Char(':'), 0, 0), g.section(QLatin1Char(':'), 1));
        for (const QString& t : tablas) {
            const QString clase = modelo.value(t);
            const bool escrita = !vistas.contains(t) && (clase == QLatin1String("formas") || clase == QLatin1String("trabajo"));
            const QString esperado = escrita ? deberes.value(t, QStringLiteral("usuario")) : QString();
            if (guardias.value(t) != esperado)
                sin_su_deber << QStringLiteral("%1 (%2): %3").arg(t, esperado, guardias.value(t, QStringLiteral("sin guardia")));
        }
        EXPECT_TRUE(sin_su_deber.isEmpty()) << "deber de kvl_solo_usuarios (" << tipo.toStdString()
                                            << "): " << sin_su_deber.join(QLatin1Char(' ')).toStdString();

        QMap<QString, QString> primera_columna;
        for (const QString& t : tablas)
            primera_columna.insert(t, bd.Valor(QStringLiteral("SELECT quote_ident(attname) FROM pg_attribute "
                                                              "WHERE attrelid = 'public.%1'::regclass AND attnum > 0 "
                                                              "AND NOT attisdropped AND attidentity = '' AND attgenerated = '' "
                                                              "ORDER BY attnum LIMIT 1").arg(t)));
        for (const Login& login : logins) {
            Sesion sesion(bd.Nombre(), login.nombre, bd.Clave());
            ASSERT_TRUE(sesion.Conectada()) << login.quien;
            QStringList diferencias;
            for (const QString& t : tablas) {
                const QString clase = modelo.value(t, QStringLiteral("base"));
                for (Operacion op : {Leer, Insertar, Cambiar, Borrar, Vaciar}) {
                    QString error;
                    const bool corrio = sesion.Ejecuta(Sentencia(op, t, primera_columna.value(t)), &error);
                    // No view can be emptied, nor a view of sums written: refused before any right is looked at.
                    const QString estado = sesion.Estado_SQL();
                    const bool negado = !corrio && (estado == Sin_Privilegio
                                                    || (vistas.contains(t) && estado == (op == Vaciar ? No_Es_Tabla : No_Se_Escribe)));
                    if (!corrio) sesion.Ejecuta(QStringLiteral("ROLLBACK"));
                    const bool esperado = Permitido(clase, deberes.value(t), login, op);
                    if (esperado && !corrio)
                        diferencias << QStringLiteral("%1 %2 (%3): falló: %4").arg(QLatin1String(nombres_operacion[op]), t, clase, error.trimmed());
                    else if (!esperado && !negado)
                        diferencias << QStringLiteral("%1 %2 (%3): %4").arg(QLatin1String(nombres_operacion[op]), t, clase,
                                                                             corrio ? QStringLiteral("permitido") : error.trimmed());
                }
            }
            EXPECT_TRUE(diferencias.isEmpty()) << login.quien << " en la base " << tipo.toStdString() << ":\n"
                                               << diferencias.join(QLatin1Char('\n')).toStdString();
        }
    }

    // Every function of the database that runs as its owner has its class in database/ejecucion and
    // the file names none the database lacks; each login holds the execute right its class gives,
    // every function any login runs as the owner checks its duty first, and the exchange's functions
    // refuse in Spanish, on the login's own connection, whoever is not of the exchange.
    static void Comprueba_Funciones(BaseDatosPrueba& bd, const QString& tipo, const QList<Login>& logins)
    {
        QMap<QString, QString> deberes;
        const QMap<QString, QString> modelo = Lee_Modelo(tipo, QStringLiteral("ejecucion"), &deberes);
        Comprueba_Deberes(bd, tipo, modelo, deberes);
        const QString propias = QStringLiteral("pronamespace = 'public'::regnamespace AND prosecdef");
        const QStringList funciones =
            bd.Valor(QStringLiteral("SELECT string_agg(DISTINCT proname, ',') FROM pg_proc WHERE %1").arg(propias))
                .split(QLatin1Char(','), Qt::SkipEmptyParts);
        ASSERT_FALSE(funciones.isEmpty());
        Compara_Con_Modelo(modelo, funciones, QStringLiteral("funciones del propietario"), QStringLiteral("ejecucion"), tipo);

        for (const Login& login : logins) {
            // Every overload of a name: "name:true" or "name:false" per overload.
            const QStringList derechos =
                bd.Valor(QStringLiteral("SELECT string_agg(proname || ':' || has_function_privilege('%1', oid, 'EXECUTE'), ',') "
                                        "FROM pg_proc WHERE %2")
                             .arg(login.nombre, propias))
                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
            QStringList diferencias;
            for (const QString& d : derechos) {
                const QString f = d.section(QLatin1Char(':'), 0, 0);
                const bool ejecuta = d.endsWith(QLatin1String(":true"));
                const QString clase = modelo.value(f);
                const bool esperado = clase == QLatin1String("usuarios") || clase == QLatin1String("intercambio")
                                      || (clase == QLatin1String("logins") && login.administrador);
                if (ejecuta != esperado)
                    diferencias << QStringLiteral("%1 (%2): %3").arg(f, clase, ejecuta ? QStringLiteral("la ejecuta") : QStringLiteral("no la ejecuta"));
            }
            EXPECT_TRUE(diferencias.isEmpty()) << login.quien << " en la base " << tipo.toStdString() << ":\n"
                                               << diferencias.join(QLatin1Char('\n')).toStdString();
        }

        // Each function of the exchange called with nothing, as a login of another duty would.
        for (auto it = modelo.cbegin(); it != modelo.cend(); ++it) {
            if (it.value() != QLatin1String("intercambio") || !funciones.contains(it.key())) continue;
            const QStringList llamadas =
                bd.Valor(QStringLiteral("SELECT string_agg(CASE prokind WHEN 'p' THEN 'CALL ' ELSE 'SELECT ' END || quote_ident(proname) || '(' "
                                        "|| coalesce((SELECT string_agg('NULL::' || format_type(t, NULL), ', ' ORDER BY n) "
                                        "FROM unnest(CASE prokind WHEN 'p' THEN coalesce(proallargtypes, proargtypes::oid[]) "
                                        "ELSE proargtypes::oid[] END) WITH ORDINALITY a(t, n)), '') || ')', ';') "
                                        "FROM pg_proc WHERE %1 AND proname = '%2'")
                             .arg(propias, it.key()))
                    .split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (const Login& login : logins) {
                if (login.intercambio) continue;
                Sesion sesion(bd.Nombre(), login.nombre, bd.Clave());
                for (const QString& llamada : llamadas) {
                    QString error;
                    sesion.Ejecuta(QStringLiteral("BEGIN"));
                    EXPECT_FALSE(sesion.Ejecuta(llamada, &error)) << login.quien << ": " << llamada.toStdString();
                    EXPECT_TRUE(error.contains(QLatin1String("no posee acceso"))) << login.quien << ": " << llamada.toStdString() << "\n"
                                                                                   << error.toStdString();
                    sesion.Ejecuta(QStringLiteral("ROLLBACK"));
                }
            }
        }
    }

    // Each function of class usuarios names its duty, one kvl_exige knows, and every overload's
    // body calls kvl_exige with that duty before it does anything else (as a statement of its own,
    // or taken into a variable as an expression): no other statement before it, and no
    // declaration that calls a function.
    static void Comprueba_Deberes(BaseDatosPrueba& bd, const QString& tipo, const QMap<QString, QString>& modelo,
                                  const QMap<QString, QString>& deberes)
    {
        const QStringList conocidos = tipo == QLatin1String("central")
                                          ? QStringList{"usuario", "empresa", "OPE", "AUT", "IMP", "COS", "ADM", "administrador"}
                                          : QStringList{"usuario", "PED", "FAC", "CUA", "administrador"};
        const QRegularExpression comentario(QStringLiteral("--[^\n]*"));
        const QRegularExpression inicio(QStringLiteral("\\bBEGIN\\b"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression valor_inicial(QStringLiteral("(:=|\\bDEFAULT\\b)[^;]*\\("), QRegularExpression::CaseInsensitiveOption);
        QStringList faltas;
        for (auto it = modelo.cbegin(); it != modelo.cend(); ++it) {
            if (it.value() != QLatin1String("usuarios")) continue;
            const QString deber = deberes.value(it.key());
            if (!conocidos.contains(deber)) {
                faltas << QStringLiteral("%1: deber \"%2\"").arg(it.key(), deber);
                continue;
            }
            const QRegularExpression primera(QStringLiteral("^(PERFORM\\s+|[a-z_][a-z0-9_]*\\s*:=\\s*)(public\\.)?kvl_exige\\s*\\(\\s*'%1'").arg(deber),
                                             QRegularExpression::CaseInsensitiveOption);
            const QStringList cuerpos = bd.Valor(QStringLiteral("SELECT string_agg(prosrc, E'\\x1f') FROM pg_proc WHERE "
                                                                "pronamespace = 'public'::regnamespace AND prosecdef AND proname = '%1'")
                                                     .arg(it.key()))
                                            .split(QChar(0x1f), Qt::SkipEmptyParts);
            for (QString cuerpo : cuerpos) {
                cuerpo.remove(comentario);
                const QRegularExpressionMatch m = inicio.match(cuerpo);
                const bool sin_llamada = !m.hasMatch() || !primera.match(cuerpo.mid(m.capturedEnd()).trimmed()).hasMatch();
                if (sin_llamada || valor_inicial.match(cuerpo.left(m.capturedStart())).hasMatch())
                    faltas << QStringLiteral("%1: no empieza por kvl_exige('%2'").arg(it.key(), deber);
            }
        }
        EXPECT_TRUE(faltas.isEmpty()) << "en la base " << tipo.toStdString() << ":\n" << faltas.join(QLatin1Char('\n')).toStdString();
    }

    static bool Entra(BaseDatosPrueba& bd, const QString& login)
    {
        testing::ScopedTrace traza(__FILE__, __LINE__, login.toStdString());
        const QByteArray host = Socket_Cluster_Pruebas().toUtf8(), db = bd.Nombre().toUtf8(), usr = login.toUtf8(),
                         pwd = bd.Clave().toUtf8();
        const char* claves[] = {"host", "dbname", "user", "password", nullptr};
        const char* valores[] = {host.constData(), db.constData(), usr.constData(), pwd.constData(), nullptr};
        PGconn* c = PQconnectdbParams(claves, valores, 0);
        const bool entra = PQstatus(c) == CONNECTION_OK;
        PQfinish(c);
        return entra;
    }

    static inline BaseDatosPrueba* central = nullptr;
    static inline BaseDatosPrueba* tienda = nullptr;
    static inline BaseDatosPrueba* otra_tienda = nullptr;
    static inline QString administrador;
    static inline QString intercambio_central;
    static inline QString intercambio_tienda;
    static inline QString operador;
};

TEST_F(Derechos, CadaTablaDeLaCentralCumpleSuClase)
{
    Comprueba_Base(*central, QStringLiteral("central"),
                   {{"usuario sin derechos", central->Usuario(), false},
                    {"usuario que opera y autoriza", operador, false, false, true, {QStringLiteral("OPE"), QStringLiteral("AUT")}},
                    {"administrador", administrador, true}, {"usuario del intercambio", intercambio_central, false, true, false}});
}

TEST_F(Derechos, CadaTablaDeLaTiendaCumpleSuClase)
{
    Comprueba_Base(*tienda, QStringLiteral("store"),
                   {{"usuario de la tienda", tienda->Usuario(), false, false, true,
                     {QStringLiteral("PED"), QStringLiteral("FAC"), QStringLiteral("CUA")}},
                    {"administrador", administrador, true}, {"usuario del intercambio de la tienda", intercambio_tienda, false, true, false}});
}

TEST_F(Derechos, CadaFuncionDelPropietarioDeLaCentralCumpleSuClase)
{
    Comprueba_Funciones(*central, QStringLiteral("central"),
                        {{"usuario", central->Usuario(), false},
                         {"usuario que opera y autoriza", operador, false},
                         {"administrador", administrador, true},
                         {"usuario del intercambio", intercambio_central, false, true}});
}

TEST_F(Derechos, CadaFuncionDelPropietarioDeLaTiendaCumpleSuClase)
{
    Comprueba_Funciones(*tienda, QStringLiteral("store"),
                        {{"usuario de la tienda", tienda->Usuario(), false}, {"administrador", administrador, true},
                         {"usuario del intercambio de la tienda", intercambio_tienda, false, true}});
}

TEST_F(Derechos, CadaBaseLaAlcanzanSoloSusUsuarios)
{
    struct Caso {
        const char* que;
        BaseDatosPrueba* base;
        QString login;
        bool entra;
    };
    const Caso casos[] = {
        {"el usuario central entra a la central", central, central->Usuario(), true},
        {"el administrador entra a la central", central, administrador, true},
        {"un usuario de tienda no entra a la central", central, tienda->Usuario(), false},
        {"el usuario de la tienda entra a su tienda", tienda, tienda->Usuario(), true},
        {"el administrador entra a la tienda", tienda, administrador, true},
        {"un usuario central sin ser administrador no entra a la tienda", tienda, central->Usuario(), false},
        {"el usuario de otra tienda no entra", tienda, otra_tienda->Usuario(), false},
        {"ni el de esta tienda a la otra", otra_tienda, tienda->Usuario(), false},
        {"el usuario del intercambio de la central entra a la central", central, intercambio_central, true},
        {"pero no a una tienda", tienda, intercambio_central, false},
        {"el usuario del intercambio de la tienda entra a su tienda", tienda, intercambio_tienda, true},
        {"pero no a la central", central, intercambio_tienda, false},
        {"ni a otra tienda", otra_tienda, intercambio_tienda, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(Entra(*c.base, c.login), c.entra) << c.que;
}

TEST_F(Derechos, LosCodigosDeLosUsuariosDeTiendaSoloLosLeeElAdministrador)
{
    for (const Login& login : {Login{"usuario de la tienda", tienda->Usuario(), false}, Login{"administrador", administrador, true}}) {
        Sesion sesion(tienda->Nombre(), login.nombre, tienda->Clave());
        ASSERT_TRUE(sesion.Conectada()) << login.quien;
        for (const char* columna : {"codigo_anulacion", "codigo_descuento"}) {
            const bool lee = sesion.Ejecuta(QStringLiteral("SELECT %1 FROM pv_usuario LIMIT 0").arg(QLatin1String(columna)));
            EXPECT_EQ(lee, login.administrador) << login.quien << ": " << columna;
            if (!lee) {
                EXPECT_EQ(sesion.Estado_SQL(), Sin_Privilegio);
            }
        }
        EXPECT_TRUE(sesion.Ejecuta(QStringLiteral("SELECT usuario FROM pv_usuario LIMIT 0"))) << login.quien;
    }
}

// Every write a login's own statement can make on every table and view of a database with the
// demonstration data, each committed on its own: a copy of a row (or a row of defaults where the
// table is empty), a change and a deletion of every row, or with empresa of that company's rows of
// the tables that have a company (tablas). Those the login may not make are refused or touch no
// row; without tablas every table is tried but the exchange's staging tables, which are the
// exchange logins' own. Returns what was written.
QStringList Escrituras(BaseDatosPrueba& bd, const QString& tipo, const QString& login, const QStringList& tablas = {},
                       const QString& empresa = {}, int con_filas_minimo = 20)
{
    const QMap<QString, QString> modelo = Lee_Modelo(tipo);
    Sesion sesion(bd.Nombre(), login, bd.Clave());
    EXPECT_TRUE(sesion.Conectada()) << login.toStdString();
    const QString huella = bd.Huella();
    QStringList escritas;
    int con_filas = 0;
    for (auto it = modelo.cbegin(); it != modelo.cend(); ++it) {
        const QString& t = it.key();
        if (tablas.isEmpty() ? it.value() == QLatin1String("carga") : !tablas.contains(t)) continue;
        const QString columna = bd.Valor(QStringLiteral("SELECT quote_ident(attname) FROM pg_attribute WHERE attrelid = 'public.%1'::regclass "
                                                        "AND attnum > 0 AND NOT attisdropped AND attidentity = '' AND attgenerated = '' "
                                                        "ORDER BY attnum LIMIT 1").arg(t));
        const QString donde = empresa.isEmpty() ? QString() : QStringLiteral(" WHERE codigo_empresa = '%1'").arg(empresa);
        const bool filas = bd.Valor(QStringLiteral("SELECT count(*) > 0 FROM public.%1%2").arg(t, donde)) == QLatin1String("t");
        con_filas += filas ? 1 : 0;
        const QString sentencias[] = {
            filas ? QStringLiteral("INSERT INTO %1 SELECT * FROM %1%2 LIMIT 1 ON CONFLICT DO NOTHING").arg(t, donde)
                  : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t),
            QStringLiteral("WITH x AS (UPDATE %1 SET %2 = %2%3 RETURNING 1) SELECT count(*) FROM x").arg(t, columna, donde),
            QStringLiteral("WITH x AS (DELETE FROM %1%2 RETURNING 1) SELECT count(*) FROM x").arg(t, donde),
        };
        for (const QString& sql : sentencias) {
            QString error, filas_escritas;
            const bool agrega = sql.startsWith(QLatin1String("INSERT"));
            if (!sesion.Ejecuta(sql, &error, &filas_escritas)) continue;
            // A copy that met its own key wrote nothing, but the check of who writes refuses before the key.
            if (agrega || filas_escritas != QLatin1String("0")) escritas << t + QStringLiteral(": ") + sql;
        }
    }
    // The data reaches most tables, so the changes and deletions are tried on rows.
    EXPECT_GT(con_filas, con_filas_minimo) << tipo.toStdString();
    EXPECT_EQ(bd.Huella(), huella) << login.toStdString() << " escribió en " << tipo.toStdString();
    return escritas;
}

// A user of company 01 of the demonstration data with every right, and the same for a company of its own.
QString Usuario_Central(BaseDatosPrueba& bd, const QString& sufijo, const QString& empresa, int derechos = 1)
{
    const QString login = bd.Crea_Login(sufijo, false);
    bd.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, "
                              "PERMITE_AUT, PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'U', 'U', %2, 1, 1, 1, 1); "
                              "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '%3')")
                   .arg(login)
                   .arg(derechos)
                   .arg(empresa));
    return login;
}

// A user of a company with only the rights named ("OPE"; none: every right 0).
QString Usuario_Con(BaseDatosPrueba& bd, const QString& sufijo, const QString& empresa, const QStringList& derechos = {})
{
    const QString login = Usuario_Central(bd, sufijo, empresa, 0);
    QStringList valores;
    for (const char* d : {"ADM", "OPE", "AUT", "IMP", "COS"})
        valores << QStringLiteral("PERMITE_%1 = %2").arg(QLatin1String(d)).arg(derechos.contains(QLatin1String(d)) ? 1 : 0);
    bd.Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET %1 WHERE USUARIO = '%2'").arg(valores.join(QStringLiteral(", ")), login));
    return login;
}

class SoloUsuarios : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        central = new BaseDatosPrueba;
        central->Carga_Demostracion();
        central->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('02', 'Otra', '2')"));
        tienda = new BaseDatosPrueba(QStringLiteral("tienda"));
        tienda->Carga_Demostracion();
        administrador = central->Crea_Login(QStringLiteral("adm"), true);
    }
    static void TearDownTestSuite()
    {
        delete tienda;
        delete central;
        tienda = central = nullptr;
    }
    static inline BaseDatosPrueba* central = nullptr;
    static inline BaseDatosPrueba* tienda = nullptr;
    static inline QString administrador;
};

TEST_F(SoloUsuarios, QuienNoEsUsuarioNoEscribeNingunaTabla)
{
    struct Caso {
        const char* quien;
        BaseDatosPrueba* base;
        const char* tipo;
        QString login;
    };
    const Caso casos[] = {
        {"login central sin GN_USUARIO", central, "central", central->Crea_Login(QStringLiteral("sin_fila"), false)},
        {"login de la tienda sin PV_USUARIO", tienda, "store", tienda->Crea_Login(QStringLiteral("sin_fila"), false)},
    };
    for (const Caso& c : casos) {
        const QStringList escritas = Escrituras(*c.base, QLatin1String(c.tipo), c.login);
        EXPECT_TRUE(escritas.isEmpty()) << c.quien << ":\n" << escritas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(SoloUsuarios, UnUsuarioDeOtraEmpresaNoEscribeLasFilasDeEsta)
{
    const QStringList con_empresa =
        central->Valor(QStringLiteral("SELECT string_agg(c.relname, ',') FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                      "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'v') "
                                      "AND a.attname = 'codigo_empresa' AND NOT a.attisdropped "
                                      "AND c.relname NOT IN ('gn_empresa', 'gn_empresa_imagen')"))
            .split(QLatin1Char(','));
    const QStringList escritas = Escrituras(*central, QStringLiteral("central"),
                                            Usuario_Central(*central, QStringLiteral("otra"), QStringLiteral("02")), con_empresa,
                                            QStringLiteral("01"));
    EXPECT_TRUE(escritas.isEmpty()) << escritas.join(QLatin1Char('\n')).toStdString();

    // A user of the company writes its rows (in a transaction undone), and so does an administrator.
    for (const QString& login : {Usuario_Central(*central, QStringLiteral("propia"), QStringLiteral("01")), administrador}) {
        Sesion sesion(central->Nombre(), login, central->Clave());
        EXPECT_TRUE(sesion.Ejecuta(QStringLiteral("BEGIN")));
        EXPECT_EQ(sesion.Valor(QStringLiteral("WITH x AS (UPDATE gn_cliente SET nombre_cliente = nombre_cliente RETURNING 1) "
                                              "SELECT count(*) FROM x")),
                  central->Valor(QStringLiteral("SELECT count(*) FROM gn_cliente")))
            << login.toStdString();
        EXPECT_TRUE(sesion.Ejecuta(QStringLiteral("ROLLBACK")));
    }
}

// The parameters of a company changed and deleted by a login with no GN_USUARIO row, committed.
TEST_F(SoloUsuarios, QuienNoEsUsuarioNoCambiaNiBorraLosParametros)
{
    const QString antes = central->Valor(QStringLiteral("SELECT (SELECT string_agg(f::text, '|') FROM fa_parametro f) || "
                                                        "(SELECT string_agg(g::text, '|') FROM gn_parametro g)"));
    Sesion intruso(central->Nombre(), central->Crea_Login(QStringLiteral("intruso"), false), central->Clave());
    for (const char* sql : {"UPDATE fa_parametro SET porcentaje_devolucion = 0, tmov_sal_fact = NULL; COMMIT",
                            "DELETE FROM gn_parametro; COMMIT"}) {
        EXPECT_FALSE(intruso.Ejecuta(QLatin1String(sql))) << sql;
        EXPECT_EQ(intruso.Estado_SQL(), Sin_Privilegio) << sql;
        intruso.Ejecuta(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(central->Valor(QStringLiteral("SELECT (SELECT string_agg(f::text, '|') FROM fa_parametro f) || "
                                            "(SELECT string_agg(g::text, '|') FROM gn_parametro g)")),
              antes);
}

// The parameter tables only through their procedure, and that only for a user with the parameters
// option's right (the administration right at the centre, the system's administrators at a store)
// who is a user of the company; each save is committed.
TEST_F(SoloUsuarios, LosParametrosLosGrabaSoloQuienTieneSuDerecho)
{
    const QString operador = Usuario_Central(*central, QStringLiteral("operador"), QStringLiteral("01"), 0);
    const QString de_otra = Usuario_Central(*central, QStringLiteral("adm_otra"), QStringLiteral("02"));
    const QString con_derecho = Usuario_Central(*central, QStringLiteral("adm_propia"), QStringLiteral("01"));
    const QString tienda_usuario = tienda->Crea_Login(QStringLiteral("cajera"), false);
    tienda->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                   "PERMITE_CUA) VALUES ('%1', 'C', 'A', 1, 1, 1)")
                        .arg(tienda_usuario));
    struct Caso {
        const char* que;
        BaseDatosPrueba* base;
        QString login;
        const char* sql;
        const char* rechazo;  // nullptr: saved
        const char* fila;     // the row afterwards
    };
    const char* const fa = "SELECT porcentaje_devolucion FROM fa_parametro WHERE codigo_empresa = '01'";
    const char* const pv = "SELECT porcentaje_devolucion || '/' || ultimo_vale FROM pv_parametro JOIN pv_parametro_local "
                           "USING (codigo_empresa) WHERE codigo_empresa = '01'";
    const QString pv_antes = tienda->Valor(QLatin1String(pv));
    const Caso casos[] = {
        {"directo, con el derecho", central, con_derecho, "UPDATE fa_parametro SET porcentaje_devolucion = 7", "permission denied", "100.000"},
        {"sin el derecho", central, operador, "SELECT GN_Graba_Parametro('FA_PARAMETRO', '01', '{\"PORCENTAJE_DEVOLUCION\": 7}')",
         "Usted no posee acceso para modificar los parámetros del sistema", "100.000"},
        {"con el derecho en otra empresa", central, de_otra,
         "SELECT GN_Graba_Parametro('FA_PARAMETRO', '01', '{\"PORCENTAJE_DEVOLUCION\": 7}')", "Usted no es usuario de la empresa 01",
         "100.000"},
        {"con el derecho", central, con_derecho, "SELECT GN_Graba_Parametro('FA_PARAMETRO', '01', '{\"PORCENTAJE_DEVOLUCION\": 7}')",
         nullptr, "7.000"},
        {"un usuario de la tienda, directo", tienda, tienda_usuario, "UPDATE pv_parametro SET porcentaje_devolucion = 7",
         "permission denied", nullptr},
        {"un usuario de la tienda", tienda, tienda_usuario,
         "SELECT PV_Graba_Parametro('01', '{\"PORCENTAJE_DEVOLUCION\": 7}', false, 5, 5)",
         "Usted no posee acceso para modificar los parámetros del sistema", nullptr},
        {"el administrador, directo", tienda, administrador, "UPDATE pv_parametro_local SET ultimo_vale = 5", "permission denied",
         nullptr},
        {"el administrador", tienda, administrador, "SELECT PV_Graba_Parametro('01', '{\"PORCENTAJE_DEVOLUCION\": 7}', false, 5, 5)",
         nullptr, "7.000/5"},
    };
    for (const Caso& c : casos) {
        Sesion sesion(c.base->Nombre(), c.login, c.base->Clave());
        QString error;
        const bool hecho = sesion.Ejecuta(QLatin1String(c.sql), &error);
        EXPECT_EQ(hecho, c.rechazo == nullptr) << c.que << ": " << error.toStdString();
        if (c.rechazo) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.rechazo))) << c.que << ": " << error.toStdString();
        }
        const bool es_tienda = c.base == tienda;
        EXPECT_EQ(c.base->Valor(QLatin1String(es_tienda ? pv : fa)), c.fila ? QString::fromUtf8(c.fila) : pv_antes) << c.que;
    }
}

// Every owner-run procedure that takes a company refuses, before it reads or writes a row, a user
// of another company, however many rights he has there (the administration right too), and a login
// that is not a user at all; the recomputations of a document's sums and the authorisation of a
// receipt without the form's duty are the database's own, which no login runs. Each call is
// committed on its own.
TEST_F(SoloUsuarios, LosProcedimientosDelDuenoSoloParaUsuariosDeLaEmpresa)
{
    const QString de_otra = Usuario_Central(*central, QStringLiteral("todo_otra"), QStringLiteral("02"));
    const QString no_usuario = central->Crea_Login(QStringLiteral("no_usuario"), false);
    const char* const llamadas[] = {
        "FA_Anula_Factura('01', '01', 'A', 47, 'ERR', 'x')",
        "FA_Facturacion('01', '01', 'A', 47)",
        "FA_Anula_Pedido('01', '01', 1, 'ERR', 'x')",
        "FA_Pedido_A_Factura('01', '01', 1, 'A')",
        "FA_Cotizacion_A_Pedido('01', '01', 1)",
        "FA_Autoriza_Devolucion('01', '01', 1)",
        "FA_Correlativo('01', '01', 'P')",
        "TMP_Autoriza_Venta('01', '01', DATE '2026-03-02')",
        "IN_Autoriza_Movimiento('01', 'PRI', 'AJE', 1)",
        "IN_Autoriza_Ingreso('01', '01', 'COM', 1)",
        "IN_Autoriza_Toma_Fisica('01', 1)",
        "IN_Calcula_Toma_Fisica('01', 1)",
        "IN_Traslado_Aut_Salida('01', 'PRI', 1)",
        "IN_Traslado_Aut_Entrada('01', 'PRI', 1, DATE '2026-03-02')",
        "IN_Siguiente_Movimiento('01', 'PRI', 'AJE')",
        "IN_Siguiente_Traslado('01', 'PRI')",
        "IN_Correlativo_ING('01', '01', 'COM')",
        "IN_Graba_Correlativo_ING('01', '01', 'COM', 50)",
        "IN_Graba_Correlativo_Movimiento('01', 'PRI', 'AJE', 50)",
        "IN_Elimina_Existencia_Bodega('01', 'ALM')",
        "IN_Existencia_Inicial('01', 'NUEVO')",
        "abc_IN_BODEGA(2, '01', 'ALM')",
        "GN_Graba_Rango_En_Uso('01', '01', 'A', 1, 5, 1, 'X')",
        "GN_Elimina_Rangos('01', '01', 'A')",
        "abc_GN_SERIE(2, '01', '01', 'A')",
        "abc_GN_SERIE_CORRELATIVO(3, '01', '01', 'A', 1, 1, 10000, 5, 1, 'X', 'P')",
        "GN_Graba_Punto_Venta('01', '01', 'CAJA1', 'A', 'A', 'PC-X', 'Otro')",
        "GN_Graba_Gaveta('01', '01', 'CAJA1', 'USD', 'Gaveta en dólares', 10)",
        "GN_Elimina_Punto_Venta('01', '01', 'CAJA1')",
        "GN_Elimina_Puntos_Venta('01', '01')",
        "GN_Elimina_Correlativos_Sucursal('01', '01')",
        "abc_IN_MOVIMIENTO_LINEAS('01', 'PRI', 'AJE', 1, '{}', '{}', '{}', '{}')",
    };
    struct Caso {
        const char* llamada;
        BaseDatosPrueba* base;
        QString login;
        const char* rechazo;
    };
    QList<Caso> casos;
    for (const char* llamada : llamadas) {
        casos << Caso{llamada, central, de_otra, "Usted no es usuario de la empresa 01"}
              << Caso{llamada, central, no_usuario, "Usted no es usuario del sistema"};
    }
    for (const char* llamada : {"FA_Pedido_Recalcula('01', '01', 1)", "FA_Cotizacion_Recalcula('01', '01', 1)",
                                "FA_Devolucion_Recalcula('01', '01', 1)", "in_ingreso_autoriza('01', '01', 'COM', 1)"}) {
        casos << Caso{llamada, central, de_otra, "permission denied"} << Caso{llamada, central, no_usuario, "permission denied"};
    }
    // A store's: the code checks for its users, its parameters and tills for the system's administrators.
    const QString tienda_no_usuario = tienda->Crea_Login(QStringLiteral("no_usuario"), false);
    casos << Caso{"PV_Pide_Codigo_Anulacion()", tienda, tienda_no_usuario, "Usted no es usuario del sistema"}
          << Caso{"pv_registra_codigo(2, 'clave')", tienda, tienda_no_usuario, "Usted no es usuario del sistema"}
          << Caso{"pv_autorizacion_codigo(1)", tienda, tienda_no_usuario, "Usted no es usuario del sistema"}
          << Caso{"PV_Graba_Parametro('01', NULL, false, 5, 5)", tienda, tienda_no_usuario,
                  "Usted no posee acceso para modificar los parámetros del sistema"}
          << Caso{"PV_Elimina_Punto_Venta('01', '01', 'CAJA1')", tienda, tienda_no_usuario,
                  "Usted no posee acceso para administrar los puntos de venta"};
    for (const Caso& c : casos) {
        Sesion sesion(c.base->Nombre(), c.login, c.base->Clave());
        const QString antes = c.base->Huella();
        QString error;
        EXPECT_FALSE(sesion.Ejecuta(QStringLiteral("SELECT %1").arg(QString::fromUtf8(c.llamada)), &error)) << c.llamada;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.rechazo))) << c.llamada << ": " << error.toStdString();
        EXPECT_EQ(sesion.Estado_SQL(), Sin_Privilegio) << c.llamada;
        EXPECT_EQ(c.base->Huella(), antes) << c.llamada;
    }
}

// A user of another company who holds an invoice of company 01 in an open transaction (a locking
// read of his own, FOR UPDATE or FOR SHARE) does not hold up its annulment by a user with the right
// to authorise for longer than the annulment's bound: it gives up naming him, and nothing changes;
// once he lets go, the annulment goes through.
TEST_F(SoloUsuarios, LaAnulacionNoEsperaAQuienBloqueaLaFactura)
{
    const QString de_otra = Usuario_Central(*central, QStringLiteral("bloquea_otra"), QStringLiteral("02"));
    const QString autoriza = Usuario_Con(*central, QStringLiteral("anula_01"), QStringLiteral("01"), {QStringLiteral("AUT")});
    const QString anula = QStringLiteral("SELECT FA_Anula_Factura('01', '01', 'OC', 1, 'ERR', 'x')");
    for (const char* modo : {"FOR UPDATE", "FOR SHARE"}) {
        Sesion otra(central->Nombre(), de_otra, central->Clave());
        Sesion adm(central->Nombre(), autoriza, central->Clave());
        ASSERT_TRUE(otra.Ejecuta(QStringLiteral("BEGIN")));
        // Where the rows of another company cannot be locked, there is nothing to wait for.
        QString error, filas;
        if (!otra.Ejecuta(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM fa_factura_enc WHERE codigo_empresa = '01' AND codigo_sucursal = '01' "
                                         "AND codigo_serie = 'OC' AND numero_factura = 1 %1) x").arg(QLatin1String(modo)),
                          &error, &filas) || filas != QLatin1String("1")) {
            ADD_FAILURE() << modo << ": el otro usuario no bloqueó la factura, el caso no se prueba: " << error.toStdString();
            continue;
        }
        const QString antes = central->Huella();
        EXPECT_FALSE(adm.Ejecuta(anula, &error)) << modo;
        EXPECT_EQ(adm.Estado_SQL(), QStringLiteral("55P03")) << modo;
        EXPECT_TRUE(error.contains(QStringLiteral("La factura 1 no se anuló: el usuario %1 tiene bloqueado").arg(de_otra))) << modo << ": " << error.toStdString();
        EXPECT_EQ(central->Huella(), antes) << modo;
        ASSERT_TRUE(otra.Ejecuta(QStringLiteral("ROLLBACK")));
        ASSERT_TRUE(adm.Ejecuta(QStringLiteral("BEGIN")));
        EXPECT_TRUE(adm.Ejecuta(anula, &error)) << modo << ": " << error.toStdString();
        EXPECT_EQ(adm.Valor(QStringLiteral("SELECT estado_factura FROM fa_factura_enc WHERE codigo_empresa = '01' AND codigo_sucursal = '01' "
                                           "AND codigo_serie = 'OC' AND numero_factura = 1")),
                  QStringLiteral("X"))
            << modo;
        ASSERT_TRUE(adm.Ejecuta(QStringLiteral("ROLLBACK")));
    }
}

// A table whose line names a right is written by a login's own statement only by a user with that
// right: a user of the company with every other right writes none of them, each statement committed.
TEST_F(SoloUsuarios, UnaTablaConDerechoSoloLaEscribeQuienLoTiene)
{
    QMap<QString, QString> deberes;
    Lee_Modelo(QStringLiteral("central"), QStringLiteral("derechos"), &deberes);
    QMap<QString, QStringList> por_derecho;
    for (auto it = deberes.cbegin(); it != deberes.cend(); ++it)
        if (it.value() != QLatin1String("usuario")) por_derecho[it.value()] << it.key();
    ASSERT_TRUE(por_derecho.contains(QStringLiteral("ADM")));
    for (auto it = por_derecho.cbegin(); it != por_derecho.cend(); ++it) {
        if (it.key() == QLatin1String("administrador")) continue;
        // A table several rights write: a user with none of them.
        QStringList otros = {QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("AUT"), QStringLiteral("IMP"), QStringLiteral("COS")};
        for (const QString& d : it.key().split(QLatin1Char(','))) otros.removeAll(d);
        const QString login = Usuario_Con(*central, QStringLiteral("sin_") + QString(it.key()).replace(QLatin1Char(','), QLatin1Char('_')).toLower(),
                                          QStringLiteral("01"), otros);
        // The demonstration fills the catalogues; of the documents, only a few tables.
        const QStringList escritas = Escrituras(*central, QStringLiteral("central"), login, it.value(), {},
                                                it.key() == QLatin1String("ADM") ? 20 : 0);
        EXPECT_TRUE(escritas.isEmpty()) << "sin " << it.key().toStdString() << ":\n" << escritas.join(QLatin1Char('\n')).toStdString();
    }
}

// A login's grants follow its rights: a user who holds none of a table's rights neither writes it
// nor locks it whole or by rows, whatever his statement, and the grants move with a change of his
// rights (or with a store's start of day taking its catalogues) in the same transaction.
TEST_F(SoloUsuarios, SinLosDerechosDeUnaTablaNoLaEscribeNiLaBloquea)
{
    const QString ninguno = Usuario_Con(*central, QStringLiteral("todo_cero"), QStringLiteral("01"));
    const QString opera = Usuario_Con(*central, QStringLiteral("opera_bloqueo"), QStringLiteral("01"), {QStringLiteral("OPE")});
    const QString cajero = tienda->Crea_Login(QStringLiteral("cajero_bloqueo"), false);
    const QString sin_caja = tienda->Crea_Login(QStringLiteral("sin_caja"), false);
    tienda->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                   "PERMITE_CUA) VALUES ('%1', 'C', 'A', 1, 1, 1), ('%2', 'S', 'C', 0, 1, 1)")
                        .arg(cajero, sin_caja));
    const QString pedido_2 = QStringLiteral("update fa_pedido_det set precio_um=0.01, valor_total=0.01 where codigo_empresa='01' and numero_pedido=2");
    // The grants refuse before any row is looked at: the statement is refused whether order 2 exists or not.
    const QString producto = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM pv_producto FOR UPDATE) x");
    const QString sincroniza = QStringLiteral("INSERT INTO PV_SINCRONIZACION (DESDE) VALUES (localtimestamp) ON CONFLICT DO NOTHING");
    const QString desincroniza = QStringLiteral("DELETE FROM PV_SINCRONIZACION");
    struct Caso {
        const char* quien;
        BaseDatosPrueba* base;
        QString login;
        QString antes;  // the superuser's statement first (committed)
        QString sql;
        bool corre;
    };
    const Caso casos[] = {
        {"todo en 0", central, ninguno, {}, pedido_2, false},
        {"todo en 0", central, ninguno, {}, QStringLiteral("LOCK TABLE fa_pedido_det IN ACCESS EXCLUSIVE MODE"), false},
        {"todo en 0", central, ninguno, {}, QStringLiteral("LOCK TABLE gn_cliente IN ACCESS EXCLUSIVE MODE"), false},
        {"todo en 0", central, ninguno, {}, QStringLiteral("SELECT 1 FROM fa_factura_enc WHERE codigo_empresa = '01' FOR UPDATE"), false},
        {"sólo opera", central, opera, {}, QStringLiteral("LOCK TABLE gn_lista_precio_det IN ACCESS EXCLUSIVE MODE"), false},
        {"sólo opera", central, opera, {}, QStringLiteral("LOCK TABLE fa_pedido_det IN ROW EXCLUSIVE MODE"), true},
        {"sólo opera", central, opera, {}, QStringLiteral("SELECT 1 FROM fa_pedido_det WHERE codigo_empresa = '01' FOR UPDATE"), true},
        // The users form gives and takes a right: the grants follow at its commit.
        {"todo en 0 con el derecho de administrar", central, ninguno,
         QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = '%1'").arg(ninguno),
         QStringLiteral("LOCK TABLE gn_lista_precio_det IN ACCESS EXCLUSIVE MODE"), true},
        {"todo en 0 de nuevo", central, ninguno, QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0 WHERE USUARIO = '%1'").arg(ninguno),
         QStringLiteral("LOCK TABLE gn_lista_precio_det IN ACCESS EXCLUSIVE MODE"), false},
        {"cajero, tienda sincronizada", tienda, cajero, sincroniza, QStringLiteral("LOCK TABLE pv_producto IN ACCESS EXCLUSIVE MODE"), false},
        {"cajero, tienda sincronizada", tienda, cajero, sincroniza, producto, false},
        {"cajero, tienda con sus catálogos", tienda, cajero, desincroniza, producto, true},
        {"cajero, tienda con sus catálogos", tienda, cajero, desincroniza, QStringLiteral("LOCK TABLE pv_producto IN ACCESS EXCLUSIVE MODE"), true},
        {"sin el derecho de pedidos", tienda, sin_caja, {}, QStringLiteral("LOCK TABLE pv_factura_obs IN SHARE MODE"), false},
        {"sin el derecho de pedidos", tienda, sin_caja, {}, QStringLiteral("UPDATE pv_factura_obs SET observacion_factura = observacion_factura"), false},
        {"cajero", tienda, cajero, {}, QStringLiteral("LOCK TABLE pv_factura_obs IN SHARE MODE"), true},
    };
    for (const Caso& c : casos) {
        if (!c.antes.isEmpty()) c.base->Ejecuta(c.antes);
        Sesion sesion(c.base->Nombre(), c.login, c.base->Clave());
        ASSERT_TRUE(sesion.Conectada()) << c.quien;
        const QString antes = c.base->Huella();
        QString error;
        const bool corrio = sesion.Ejecuta(QStringLiteral("SET lock_timeout = '5s'; BEGIN; ") + c.sql, &error);
        EXPECT_EQ(corrio, c.corre) << c.quien << ": " << c.sql.toStdString() << "\n" << error.toStdString();
        if (!c.corre) {
            EXPECT_EQ(sesion.Estado_SQL(), Sin_Privilegio) << c.quien << ": " << c.sql.toStdString() << "\n" << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String("permission denied for table"))) << c.quien << ": " << error.toStdString();
        }
        sesion.Ejecuta(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(c.base->Huella(), antes) << c.quien << ": " << c.sql.toStdString();
    }
    tienda->Ejecuta(desincroniza);
}

// The printing right holds a printed header's grants only to count its copies: its holder neither
// registers nor changes a document by a statement, which the operators and authorisers still do.
TEST_F(SoloUsuarios, QuienSoloImprimeSoloCuentaLasCopias)
{
    const QString imprime = Usuario_Con(*central, QStringLiteral("solo_imprime"), QStringLiteral("01"), {QStringLiteral("IMP")});
    const QString opera = Usuario_Con(*central, QStringLiteral("opera_imprime"), QStringLiteral("01"), {QStringLiteral("OPE")});
    // A pending copy of the demonstration's first invoice, under a number of its own.
    const QString nueva = QStringLiteral(
        "INSERT INTO fa_factura_enc SELECT (jsonb_populate_record(f, '{\"numero_factura\": 90001, \"estado_factura\": \"P\", "
        "\"existencia_afectada\": \"N\", \"corr_impresion\": null}')).* FROM fa_factura_enc f "
        "WHERE codigo_empresa = '01' AND codigo_serie = 'OC' AND numero_factura = 1");
    const QString cuenta = QStringLiteral("UPDATE fa_factura_enc SET corr_impresion = coalesce(corr_impresion, 0) + 1 "
                                          "WHERE codigo_empresa = '01' AND codigo_serie = 'OC' AND numero_factura = 1");
    const QString pendiente = QStringLiteral("UPDATE fa_factura_enc SET %1 WHERE codigo_empresa = '01' AND numero_factura = 90002");
    // A movement's copies are counted by the database for every user of its company.
    const QString movimiento = QStringLiteral("SELECT IN_Cuenta_Impresion_Movimiento(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, "
                                              "numero_movimiento) FROM in_movimiento_enc WHERE codigo_empresa = '01' LIMIT 1");
    struct Caso {
        const char* quien;
        QString login;
        QString sql;
        bool corre;
    };
    const Caso casos[] = {
        {"sólo imprime", imprime, cuenta, true},
        {"sólo imprime", imprime, movimiento, true},
        {"sólo imprime", imprime, nueva, false},
        {"sólo imprime, factura pendiente", imprime, pendiente.arg(QStringLiteral("codigo_vendedor = NULL")), false},
        {"sólo imprime, factura pendiente", imprime, QStringLiteral("DELETE FROM fa_factura_enc WHERE numero_factura = 90002"), false},
        {"sólo imprime, factura pendiente", imprime, pendiente.arg(QStringLiteral("corr_impresion = 1")), true},
        {"opera", opera, nueva, true},
        {"opera, factura pendiente", opera, pendiente.arg(QStringLiteral("codigo_vendedor = NULL")), true},
    };
    // The operator's own pending invoice: another's he may not change (the creator rule).
    central->Ejecuta(QString(nueva).replace(QLatin1String("90001"), QLatin1String("90002")));
    central->Ejecuta(QStringLiteral("UPDATE fa_factura_enc SET usuario_creacion = '%1' WHERE codigo_empresa = '01' AND numero_factura = 90002")
                         .arg(opera));
    for (const Caso& c : casos) {
        Sesion sesion(central->Nombre(), c.login, central->Clave());
        ASSERT_TRUE(sesion.Conectada()) << c.quien;
        QString error;
        const bool corrio = sesion.Ejecuta(QStringLiteral("BEGIN; ") + c.sql, &error);
        EXPECT_EQ(corrio, c.corre) << c.quien << ": " << c.sql.toStdString() << "\n" << error.toStdString();
        if (!c.corre) {
            EXPECT_EQ(sesion.Estado_SQL(), Sin_Privilegio) << c.quien << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para realizar esta operación"))) << error.toStdString();
        }
        sesion.Ejecuta(QStringLiteral("ROLLBACK"));
    }
    central->Ejecuta(QStringLiteral("DELETE FROM fa_factura_enc WHERE numero_factura = 90002"));
}

// What a catalogue's form refuses, its tables refuse to a login's own statement (and their locks): rates, prices, a
// client's conditions and defaults, the company and its logo, each statement committed on its own
// and nothing changed; the catalogue's administrators of the company still write them, and the
// companies themselves are every catalogue administrator's, whichever company he is a user of.
TEST_F(SoloUsuarios, LosCatalogosSoloLosEscribeQuienLosAdministra)
{
    const QString opera = Usuario_Con(*central, QStringLiteral("solo_opera"), QStringLiteral("01"), {QStringLiteral("OPE")});
    const QString ninguno = Usuario_Con(*central, QStringLiteral("ninguno"), QStringLiteral("01"));
    const QString opera_otra = Usuario_Con(*central, QStringLiteral("opera_otra"), QStringLiteral("02"),
                                           {QStringLiteral("OPE"), QStringLiteral("AUT")});
    const QString adm_otra = Usuario_Con(*central, QStringLiteral("adm_otra_cat"), QStringLiteral("02"), {QStringLiteral("ADM")});
    const QString adm = Usuario_Con(*central, QStringLiteral("adm_cat"), QStringLiteral("01"), {QStringLiteral("ADM")});
    // Without the right the login holds no grant on the table: the server refuses before the trigger.
    const char* const catalogo = "permission denied for table";
    const char* const empresa = "Usted no es usuario de la empresa 01";
    const char* const logo = "INSERT INTO gn_empresa_imagen (codigo_empresa, tipo_archivo, imagen) VALUES ('%1', 'jpg', '\\xffd8') "
                             "ON CONFLICT (codigo_empresa) DO UPDATE SET imagen = EXCLUDED.imagen";
    const char* const empresa_01 = "UPDATE gn_empresa SET nombre_empresa = 'Otra', nit_empresa = '1-1', estado_empresa = 'I' "
                                   "WHERE codigo_empresa = '01'";
    struct Caso {
        const char* quien;
        QString login;
        QString sql;
        const char* rechazo;
    };
    const Caso rechazos[] = {
        {"sólo opera", opera, QStringLiteral("UPDATE gn_moneda SET tasa_equivalente_a_base = 0.0000001"), catalogo},
        {"sólo opera", opera, QStringLiteral("UPDATE gn_lista_precio_det SET precio_venta = 0.01 WHERE codigo_producto = 'CAM002'"), catalogo},
        {"sólo opera", opera, QStringLiteral("UPDATE gn_cliente SET descuento_cliente = 100, limite_credito_cliente = 99999999"), catalogo},
        {"sólo opera", opera, QString::fromUtf8(logo).arg(QStringLiteral("01")), catalogo},
        {"sin derechos", ninguno, QStringLiteral("UPDATE gn_cliente SET nombre_cliente = 'Otro'"), catalogo},
        {"sin derechos", ninguno, QStringLiteral("DELETE FROM gn_cliente_omision"), catalogo},
        {"opera en otra empresa", opera_otra, QString::fromUtf8(empresa_01), catalogo},
        {"sin derechos", ninguno, QStringLiteral("DELETE FROM gn_empresa_imagen WHERE codigo_empresa = '01'"), catalogo},
        {"sólo opera", opera, QStringLiteral("BEGIN; LOCK TABLE gn_lista_precio_det IN ACCESS EXCLUSIVE MODE"), catalogo},
        {"sin derechos", ninguno, QStringLiteral("BEGIN; LOCK TABLE gn_cliente IN ACCESS EXCLUSIVE MODE"), catalogo},
        {"sin derechos", ninguno, QStringLiteral("SELECT 1 FROM gn_moneda FOR SHARE"), catalogo},
        {"administra otra empresa", adm_otra, QStringLiteral("UPDATE gn_cliente SET descuento_cliente = 0 WHERE codigo_empresa = '01'"),
         empresa},
    };
    // Company 01 has a logo to lose.
    central->Ejecuta(QStringLiteral("INSERT INTO gn_empresa_imagen VALUES ('01', 'jpg', '\\xffd8ff') ON CONFLICT DO NOTHING"));
    for (const Caso& c : rechazos) {
        Sesion sesion(central->Nombre(), c.login, central->Clave());
        const QString antes = central->Huella();
        QString error;
        EXPECT_FALSE(sesion.Ejecuta(c.sql, &error)) << c.quien << ": " << c.sql.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.rechazo))) << c.quien << ": " << c.sql.toStdString() << "\n" << error.toStdString();
        EXPECT_EQ(sesion.Estado_SQL(), Sin_Privilegio) << c.quien << ": " << c.sql.toStdString();
        EXPECT_EQ(central->Huella(), antes) << c.quien << ": " << c.sql.toStdString();
    }

    // The administrators of company 01 change its catalogues and the company; an administrator of
    // another changes company 01 and its logo as well, and adds a company with its logo and corrects
    // it (each undone afterwards).
    const Caso permitidos[] = {
        {"administra la empresa", adm, QStringLiteral("UPDATE gn_moneda SET tasa_equivalente_a_base = tasa_equivalente_a_base"), nullptr},
        {"administra la empresa", adm, QStringLiteral("UPDATE gn_cliente SET descuento_cliente = descuento_cliente"), nullptr},
        {"administra la empresa", adm, QString::fromUtf8(empresa_01), nullptr},
        {"administra la empresa", adm, QString::fromUtf8(logo).arg(QStringLiteral("01")), nullptr},
        {"administra otra empresa", adm_otra,
         QStringLiteral("SELECT abc_GN_EMPRESA(1, '03', 'Nueva', NULL, '3-3'); ") + QString::fromUtf8(logo).arg(QStringLiteral("03"))
             + QStringLiteral("; SELECT abc_GN_EMPRESA(3, '03', 'Cambiada', NULL, '3-3')"),
         nullptr},
        {"administra otra empresa", adm_otra, QString::fromUtf8(empresa_01), nullptr},
        {"administra otra empresa", adm_otra, QStringLiteral("SELECT abc_GN_EMPRESA(3, '01', 'Otra', NULL, '1-1', NULL, NULL, 'I')"), nullptr},
        {"administra otra empresa", adm_otra, QString::fromUtf8(logo).arg(QStringLiteral("01")), nullptr},
        {"administra otra empresa", adm_otra, QStringLiteral("DELETE FROM gn_empresa_imagen WHERE codigo_empresa = '01'"), nullptr},
    };
    for (const Caso& c : permitidos) {
        Sesion sesion(central->Nombre(), c.login, central->Clave());
        QString error;
        EXPECT_TRUE(sesion.Ejecuta(QStringLiteral("BEGIN; ") + c.sql, &error)) << c.quien << ": " << c.sql.toStdString() << "\n"
                                                                              << error.toStdString();
        sesion.Ejecuta(QStringLiteral("ROLLBACK"));
    }
}

// The check every owner-run procedure makes first lets a user through by his own row and asks the
// roles only of the others: both ways refuse and let through the same logins, with the same
// message, for every kind of duty (a list of rights being any of them), each call on its own.
TEST_F(SoloUsuarios, ElDeberSeDecideIgualPorLaFilaDelUsuarioQuePorLosRoles)
{
    const QString ope = Usuario_Con(*central, QStringLiteral("exige_ope"), QStringLiteral("01"), {QStringLiteral("OPE")});
    const QString aut = Usuario_Con(*central, QStringLiteral("exige_aut"), QStringLiteral("01"), {QStringLiteral("AUT")});
    const QString ninguno = Usuario_Con(*central, QStringLiteral("exige_ninguno"), QStringLiteral("01"));
    const QString otra = Usuario_Central(*central, QStringLiteral("exige_otra"), QStringLiteral("02"));
    const QString no_usuario = central->Crea_Login(QStringLiteral("exige_no_usuario"), false);
    const QStringList logins = {ope, aut, ninguno, otra, no_usuario, administrador};
    const char* const sistema = "Usted no es usuario del sistema";
    const char* const empresa = "Usted no es usuario de la empresa 01";
    const char* const sin_derecho = "Usted no posee acceso para realizar esta operación";
    const char* const solo_administrador = "Esta operación sólo la realiza un administrador del sistema";
    const char* const desconocido = "Deber desconocido: XYZ";
    struct Caso {
        const char* llamada;
        const char* rechazos[6];  // per login, in the order of logins; nullptr: let through
    };
    const Caso casos[] = {
        {"kvl_exige('usuario')", {nullptr, nullptr, nullptr, nullptr, sistema, nullptr}},
        {"kvl_exige('empresa', '01')", {nullptr, nullptr, nullptr, empresa, sistema, nullptr}},
        {"kvl_exige('OPE', '01')", {nullptr, sin_derecho, sin_derecho, empresa, sistema, nullptr}},
        {"kvl_exige('AUT', NULL, 'Sin AUT')", {"Sin AUT", nullptr, "Sin AUT", nullptr, sistema, nullptr}},
        {"kvl_exige('OPE,AUT', '01', 'Ni OPE ni AUT')", {nullptr, nullptr, "Ni OPE ni AUT", empresa, sistema, nullptr}},
        {"kvl_exige('AUT,OPE')", {nullptr, nullptr, sin_derecho, nullptr, sistema, nullptr}},
        {"kvl_exige('ADM', '01')", {sin_derecho, sin_derecho, sin_derecho, empresa, sistema, nullptr}},
        {"kvl_exige('administrador')", {solo_administrador, solo_administrador, solo_administrador, solo_administrador,
                                        solo_administrador, nullptr}},
        {"kvl_exige('XYZ')", {desconocido, desconocido, desconocido, desconocido, sistema, nullptr}},
        {"kvl_exige('OPE,XYZ')", {"Deber desconocido: OPE,XYZ", "Deber desconocido: OPE,XYZ", "Deber desconocido: OPE,XYZ",
                                  "Deber desconocido: OPE,XYZ", sistema, nullptr}},
    };
    for (int i = 0; i < logins.size(); ++i) {
        Sesion sesion(central->Nombre(), logins.at(i), central->Clave());
        for (const Caso& c : casos) {
            QString error;
            const bool hecho = sesion.Ejecuta(QStringLiteral("SELECT %1").arg(QLatin1String(c.llamada)), &error);
            const char* const rechazo = c.rechazos[i];
            EXPECT_EQ(hecho, rechazo == nullptr) << c.llamada << " por " << logins.at(i).toStdString() << ": " << error.toStdString();
            if (rechazo) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(rechazo))) << c.llamada << " por " << logins.at(i).toStdString() << ": "
                                                                         << error.toStdString();
            }
        }
    }
}

// Every document a user may change whether he operates documents or authorises them refuses, with
// its own message, a user of the company with neither right, and lets through one with either (the
// administrators too); where the path asks first for the right to authorise, that right speaks.
// Through means the call fails, if at all, on the document (none of these exists), not on a right;
// each call is undone.
TEST_F(SoloUsuarios, OperarOAutorizarLoDecideUnaSolaRevision)
{
    const QString ninguno = Usuario_Con(*central, QStringLiteral("doc_ninguno"), QStringLiteral("01"));
    const QString aut = Usuario_Con(*central, QStringLiteral("doc_aut"), QStringLiteral("01"), {QStringLiteral("AUT")});
    const QString ope = Usuario_Con(*central, QStringLiteral("doc_ope"), QStringLiteral("01"), {QStringLiteral("OPE")});
    const char* const inventario = "Usted no posee acceso para operar documentos de inventario";
    const char* const autorizar = "Usted no posee acceso para autorizar documentos de inventario";
    struct Caso {
        const char* documento;
        const char* llamada;
        const char* sin_derechos;  // the refusal of a user with neither right
        const char* solo_ope;      // the refusal of a user who only operates (nullptr: through)
    };
    const Caso casos[] = {
        {"facturas", "FA_Facturacion('01', '01', 'A', 999999)", "Usted no posee acceso para generar facturas", nullptr},
        {"pedidos", "abc_FA_PEDIDO_DET('01', '01', 999999)", "Usted no posee acceso para operar pedidos", nullptr},
        {"pedido facturado", "FA_Pedido_A_Factura('01', '01', 999999, 'A')", "Usted no posee acceso para generar facturas", nullptr},
        {"devoluciones", "abc_FA_DEVOLUCION_DET('01', '01', 999999)", "Usted no posee acceso para operar devoluciones", nullptr},
        {"cotizaciones", "abc_FA_COTIZACION_DET('01', '01', 999999)", "Usted no posee acceso para operar cotizaciones", nullptr},
        {"movimientos", "IN_Siguiente_Movimiento('01', 'PRI', 'AJE')", inventario, nullptr},
        {"traslados", "IN_Siguiente_Traslado('01', 'PRI')", inventario, nullptr},
        {"autorización de un traslado", "IN_Traslado_Aut_Salida('01', 'PRI', 999999)", autorizar, autorizar},
        {"tomas físicas", "IN_Autoriza_Toma_Fisica('01', 999999)", autorizar, autorizar},
        {"registro de venta", "TMP_Autoriza_Venta('01', '01', DATE '2001-01-01')", "Usted no posee acceso para autorizar las ventas diarias",
         "Usted no posee acceso para autorizar las ventas diarias"},
    };
    for (const Caso& c : casos) {
        const struct {
            QString login;
            const char* rechazo;
        } quienes[] = {{ninguno, c.sin_derechos}, {aut, nullptr}, {ope, c.solo_ope}, {administrador, nullptr}};
        for (const auto& q : quienes) {
            Sesion sesion(central->Nombre(), q.login, central->Clave());
            const QString antes = central->Huella();
            QString error;
            const bool hecho = sesion.Ejecuta(QStringLiteral("BEGIN; SELECT %1").arg(QLatin1String(c.llamada)), &error);
            if (q.rechazo) {
                EXPECT_FALSE(hecho) << c.documento << " por " << q.login.toStdString();
                EXPECT_TRUE(error.contains(QString::fromUtf8(q.rechazo))) << c.documento << " por " << q.login.toStdString() << ": "
                                                                           << error.toStdString();
            } else {
                EXPECT_FALSE(error.contains(QStringLiteral("no posee acceso")) || error.contains(QStringLiteral("no es usuario")))
                    << c.documento << " por " << q.login.toStdString() << ": " << error.toStdString();
            }
            sesion.Ejecuta(QStringLiteral("ROLLBACK"));
            EXPECT_EQ(central->Huella(), antes) << c.documento << " por " << q.login.toStdString();
        }
    }
}

}  // namespace
