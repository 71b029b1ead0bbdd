#include "frame/db/Conexion.h"

#include "frame/db/EnlaceBD.h"
#include "frame/db/Entorno.h"
#include "frame/db/ErroresBD.h"
#include "frame/db/Libpq.h"
#include "frame/db/Literales.h"
#include "frame/db/ServiciosBD.h"
#include "frame/db/TiposBD.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>

#include <functional>

#include <libpq-fe.h>

#include <vector>

QString Usuario_BD;
QString Clave_BD;
QString DSN_BD;
QString Nombre_BD;

namespace {

// Seconds a connection may take before the login is told it failed.
constexpr int Espera_Conexion = 15;
// How long any statement of a form waits for a lock another login's open transaction holds (a
// locking read of a row of another company, which he may take but not write, included): then it
// gives up naming him, instead of holding the form for as long as he keeps his transaction open.
// A session setting, read by the server only when a wait begins.
const QByteArray Opciones_Sesion = QByteArrayLiteral("-c lock_timeout=5s");
// Seconds the short connection that asks who holds a lock may take to open, and the bounds of its
// one question.
constexpr int Espera_Consulta_Bloqueo = 5;
const QByteArray Opciones_Consulta_Bloqueo = QByteArrayLiteral("-c lock_timeout=5s -c statement_timeout=5s");

const QString Texto_Perdida = QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.");

struct Error_BD {
    enum Clase { Error, Aviso, Conexion_Perdida, Falla_Conexion } clase;
    QString estado;  // SQLSTATE
    QString texto;
    Campos_Error campos;  // a failed statement's own account of itself
};

struct ConexionBD {
    PGconn* pg = nullptr;
    std::vector<Error_BD> errores;
    // Statements waiting to be sent in front of the next execution or query.
    QString lote;
    // A literal refused while the batch was built: the batch is not sent, whole or in part.
    bool lote_invalido = false;
    // The rows of the last query.
    ResultadoBD resultado;
    ~ConexionBD()
    {
        if (pg) PQfinish(pg);
    }
};

std::unique_ptr<ConexionBD> conexion;

// The program's connection, made at its first use (a batch may be written before any login).
ConexionBD& Conexion_Actual()
{
    if (!conexion) conexion = std::make_unique<ConexionBD>();
    return *conexion;
}

// A login or a logout starts a new session: the handle, its messages and its rows go, the
// statements waiting stay for the next one, refused as they were.
void Nueva_Sesion()
{
    QString lote = conexion ? std::move(conexion->lote) : QString();
    const bool invalido = conexion && conexion->lote_invalido;
    conexion = std::make_unique<ConexionBD>();
    conexion->lote = std::move(lote);
    conexion->lote_invalido = invalido;
}

// A literal refused while the batch was built poisons it; the literals only record the refusal.
bool Lote_Invalido()
{
    bool& invalido = Conexion_Actual().lote_invalido;
    if (Toma_Rechazo_Literal()) invalido = true;
    return invalido;
}
// The detail of the last error shown; a statement that fails without one (a literal refused, the
// connection lost) leaves none, so no row of an earlier refusal is taken for its own.
QString detalle_ultimo_error;
// Levels opened by Inicia_Transaccion and not yet ended (1: the transaction, more: savepoints).
int niveles = 0;
// The connection broke inside a transaction: the rest of that save fails without being sent, and
// the login runs again at the first statement after the transaction has ended.
bool sesion_rota = false;
// The frame is sending the undo of a level (the one thing a failed level still takes).
bool deshaciendo = false;

// The connection keys of the login (service, login, password), kept only while a connection opens.
ClavesLibpq Claves_Sesion(const QString& login, const QString& clave)
{
    const QByteArray aplicacion = (Titulo_Programa() + QLatin1Char(' ') + Lee_Nombre_Equipo()).toUtf8().left(63);
    return {{"service", DSN_BD.toUtf8()},
            {"user", login.toUtf8()},
            {"password", clave.toUtf8()},
            {"application_name", aplicacion},
            {"tcp_user_timeout", QByteArrayLiteral("60000")}};
}

void Olvida_Claves(ClavesLibpq& claves)
{
    for (auto& valor : claves) valor.second.fill('\0');
}

void Recibe_Aviso(void* arg, const PGresult* r)
{
    auto* lista = static_cast<std::vector<Error_BD>*>(arg);
    const Campos_Error aviso = Lee_Campos_Error(r);
    lista->push_back({Error_BD::Aviso, aviso.estado, aviso.mensaje, {}});
}

bool Conexion_Viva() { return conexion && conexion->pg && PQstatus(conexion->pg) == CONNECTION_OK; }

void Nombra_Bloqueadores(size_t desde);

// The errors a lost connection causes in the batch being sent (the server's farewell, the
// client's "closed unexpectedly") and the loss itself are one event for the user.
void Marca_Perdida(size_t desde = 0)
{
    auto& e = conexion->errores;
    for (size_t i = e.size(); i-- > desde;)
        if (e[i].clase == Error_BD::Error) e.erase(e.begin() + static_cast<std::ptrdiff_t>(i));
    e.push_back({Error_BD::Conexion_Perdida, {}, {}, {}});
}

// Whether a statement may be sent now; false when it must fail (a loss is then on the list).
bool Puede_Enviar()
{
    Conexion_Actual();
    if (sesion_rota) {
        // The loss has been shown once; the rest of the broken save fails quietly.
        if (niveles > 0) return false;
        sesion_rota = false;
        Pide_Sesion_BD();
    }
    if (!Conexion_Viva()) {
        Marca_Perdida();
        return false;
    }
    // A statement failed inside a save still open: until the save ends, the server refuses all but
    // its undo, in its own words. What runs meanwhile (the failure's box takes the focus, and the
    // line entry that loses it reads its product) fails quietly: the failure has been shown.
    if (niveles > 0 && !deshaciendo && PQtransactionStatus(conexion->pg) == PQTRANS_INERROR) return false;
    return true;
}

// A connection lost outside a transaction asks for the login at once. Inside one, a new connection
// would run the rest of the save in autocommit: the login waits for the transaction to end.
void Atiende_Perdida()
{
    if (niveles > 0) sesion_rota = true;
    else Pide_Sesion_BD();
    if (conexion) conexion->errores.clear();
}

// Sends Lote_SQL + texto as one batch. Every result is read; the rows kept are those of the last
// statement that returned rows. False when any statement failed or nothing could be sent.
bool Envia_Lote(const QString& texto, std::shared_ptr<pg_result>* filas)
{
    const QString lote = Lote_SQL() + texto;
    Lote_SQL().clear();
    if (Lote_Invalido()) {
        Conexion_Actual().lote_invalido = false;
        return false;
    }
    if (!Puede_Enviar()) return false;
    PGconn* pg = conexion->pg;
    const size_t previos = conexion->errores.size();
    Espera_BD espera;
    if (!PQsendQuery(pg, lote.toUtf8().constData())) {
        if (PQstatus(pg) != CONNECTION_OK) {
            Marca_Perdida(previos);
        } else {
            conexion->errores.push_back({Error_BD::Error, {}, Error_Libpq(pg), {}});
        }
        return false;
    }
    bool ok = true;
    while (PGresult* r = PQgetResult(pg)) {
        std::shared_ptr<pg_result> res(r, PQclear);
        switch (PQresultStatus(r)) {
        case PGRES_TUPLES_OK:
            if (filas) *filas = res;
            break;
        case PGRES_COPY_IN:
            // A batch is text only; a COPY from the client has no data to send.
            PQputCopyEnd(pg, "COPY no admitido en un lote");
            break;
        case PGRES_FATAL_ERROR:
        case PGRES_BAD_RESPONSE:
        case PGRES_NONFATAL_ERROR: {
            ok = false;
            const Campos_Error campos = Lee_Campos_Error(r);
            conexion->errores.push_back({Error_BD::Error, campos.estado, campos.mensaje, campos});
            break;
        }
        default:
            break;
        }
    }
    if (PQstatus(pg) != CONNECTION_OK) {
        Marca_Perdida(previos);
        ok = false;
    } else if (!ok) {
        Nombra_Bloqueadores(previos);
    }
    return ok;
}

bool Hay_Errores() { return conexion && !conexion->errores.empty(); }

// Reads the SQLSTATE of a failed connection: the verbose message carries it after the severity.
QString Estado_Falla_Conexion(PGconn* pg)
{
    static const QRegularExpression re(QStringLiteral(R"((?:FATAL|ERROR):\s+([0-9A-Z]{5}):)"));
    const auto m = re.match(QString::fromUtf8(PQerrorMessage(pg)));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Texto_DSN()
{
    return QStringLiteral("El DSN: ") + DSN_BD
        + QStringLiteral(", no existe o no se puede utilizar, por favor verifique su configuración.");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Result set

bool ResultadoBD::Fin() const { return !res_ || fila_ >= PQntuples(res_.get()); }

void ResultadoBD::MoveNext()
{
    if (!Fin()) ++fila_;
}

int ResultadoBD::Total_Filas() const { return res_ ? PQntuples(res_.get()) : 0; }

int ResultadoBD::Total_Campos() const { return res_ ? PQnfields(res_.get()) : 0; }

bool ResultadoBD::Valido(int campo) const { return !Fin() && campo >= 1 && campo <= Total_Campos(); }

bool ResultadoBD::Es_Nulo(int campo) const { return !Valido(campo) || PQgetisnull(res_.get(), fila_, campo - 1); }

QString ResultadoBD::Texto(int campo) const
{
    if (Es_Nulo(campo)) return {};
    return QString::fromUtf8(PQgetvalue(res_.get(), fila_, campo - 1), PQgetlength(res_.get(), fila_, campo - 1));
}

QByteArray ResultadoBD::Bytes(int campo) const
{
    if (Es_Nulo(campo)) return {};
    size_t largo = 0;
    unsigned char* datos =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(res_.get(), fila_, campo - 1)), &largo);
    if (!datos) return {};
    QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    PQfreemem(datos);
    return bytes;
}

const char* ResultadoBD::Crudo(int campo) const
{
    return Es_Nulo(campo) ? nullptr : PQgetvalue(res_.get(), fila_, campo - 1);
}

int ResultadoBD::Largo(int campo) const { return Es_Nulo(campo) ? 0 : PQgetlength(res_.get(), fila_, campo - 1); }

QString ResultadoBD::Nombre_Campo(int campo) const
{
    if (!res_ || campo < 1 || campo > Total_Campos()) return {};
    return QString::fromUtf8(PQfname(res_.get(), campo - 1));
}

unsigned ResultadoBD::Tipo(int campo) const
{
    return res_ && campo >= 1 && campo <= Total_Campos() ? PQftype(res_.get(), campo - 1) : 0;
}

int ResultadoBD::Modificador(int campo) const
{
    return res_ && campo >= 1 && campo <= Total_Campos() ? PQfmod(res_.get(), campo - 1) : -1;
}

void ResultadoBD::Asigna(std::shared_ptr<pg_result> resultado)
{
    res_ = std::move(resultado);
    fila_ = 0;
}

void ResultadoBD::Limpia() { Asigna(nullptr); }

// ---------------------------------------------------------------------------------------------
// Connection

bool Conecta_BD(const QString& usuario, const QString& clave)
{
    Nueva_Sesion();
    niveles = 0;
    sesion_rota = false;
    // Logins are case-insensitive for the user: they live in lower case.
    const QString login = usuario.toLower();
    if (DSN_BD.trimmed().isEmpty()) {
        conexion->errores.push_back({Error_BD::Falla_Conexion, {}, {}, {}});
        bool real = false;
        Reporta_Errores(real);
        return false;
    }
    // A dead server must not hold the window for minutes: the connection gives up after
    // Espera_Conexion seconds, and keepalives (plus a bound on unacknowledged data) end a
    // statement whose server stopped answering in about a minute. A slow statement on a live
    // server is not cut, but a wait for another login's lock is (Opciones_Sesion). The literal
    // functions double apostrophes only: a backslash must stay an ordinary character.
    ClavesLibpq claves = Claves_Sesion(login, clave);
    PGconn* pg = nullptr;
    {
        Espera_BD cursor;
        pg = Abre_Libpq(claves, Opciones_Sesion, Espera_Conexion, AperturaLibpq::Sondeada);
    }
    Olvida_Claves(claves);
    conexion->pg = pg;
    if (!pg || PQstatus(pg) != CONNECTION_OK) {
        const QString estado = pg ? Estado_Falla_Conexion(pg) : QString();
        const bool login_incorrecto = estado.startsWith(QLatin1String("28"))
            || (pg && PQconnectionNeedsPassword(pg));
        conexion->errores.push_back({Error_BD::Falla_Conexion, login_incorrecto ? QStringLiteral("28P01") : estado, {}, {}});
        bool real = false;
        Reporta_Errores(real);
        return false;
    }
    PQsetNoticeReceiver(pg, Recibe_Aviso, &conexion->errores);

    const QString nombre = Obtiene_Valor(QStringLiteral("SELECT current_database()"), true).trimmed();
    if (!Conexion_Viva()) return false;
    Nombre_BD = nombre;
    Usuario_BD = login;
    Clave_BD = clave;
    return true;
}

bool Conectado() { return Conexion_Viva(); }

void Desconecta_BD()
{
    Nueva_Sesion();
    niveles = 0;
    sesion_rota = false;
}

// ---------------------------------------------------------------------------------------------
// Batches and queries

ResultadoBD& Resultado_BD() { return Conexion_Actual().resultado; }

QString& Lote_SQL() { return Conexion_Actual().lote; }

void Agrega_SQL(const QString& texto) { Lote_SQL() += texto + QLatin1Char('\r'); }

bool Ejecuta_SQL(const QString& texto)
{
    detalle_ultimo_error.clear();
    const bool invalido = Lote_Invalido();
    const bool ok = Envia_Lote(texto + QLatin1Char('\r'), nullptr);
    if (invalido) return false;
    if (ok && !Hay_Errores()) return true;
    bool real = !ok;
    if (Hay_Errores()) {
        bool real_reportado = false;
        Reporta_Errores(real_reportado);
        real = real || real_reportado;
    }
    return !real;
}

namespace {

// Runs a query into Resultado_BD; false when it failed (the failure shown only with reporta).
bool Consulta(const QString& texto, bool reporta)
{
    const bool invalido = Lote_Invalido();
    std::shared_ptr<pg_result> filas;
    Resultado_BD().Limpia();
    if (conexion) conexion->errores.clear();
    const bool ok = Envia_Lote(texto, &filas);
    if (invalido) return false;
    if (!ok) {
        bool real = true;
        if (reporta) Reporta_Errores(real);
        else if (conexion) conexion->errores.clear();
        return false;
    }
    Resultado_BD().Asigna(filas);
    return true;
}

}  // namespace

bool Abre_Consulta(const QString& texto)
{
    if (!Consulta(texto, true)) return false;
    const bool hay_filas = Resultado_BD().Total_Filas() > 0;
    // A query that succeeded with warnings or notices shows them and stays successful.
    if (Hay_Errores()) {
        bool real = false;
        Reporta_Errores(real);
    }
    return hay_filas;
}

bool Existen_Registros(const QString& texto)
{
    if (!Consulta(texto + QLatin1Char('\r'), true)) return false;
    if (conexion) conexion->errores.clear();
    return Resultado_BD().Total_Filas() > 0;
}

QString Obtiene_Valor(const QString& texto, bool reporta_errores)
{
    if (!Consulta(texto, reporta_errores)) return {};
    if (conexion) conexion->errores.clear();
    const int total = Resultado_BD().Total_Filas();
    if (total == 0) return {};
    // The last row read is the one that counts.
    for (int i = 1; i < total; ++i) Resultado_BD().MoveNext();
    return Formatea_Campo(1);
}

QList<QStringList> Lee_Filas(const QString& texto)
{
    QList<QStringList> filas;
    if (!Abre_Consulta(texto)) return filas;
    const int campos = Resultado_BD().Total_Campos();
    for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
        QStringList fila;
        for (int m = 1; m <= campos; ++m) fila << Formatea_Campo(m);
        filas << fila;
    }
    return filas;
}

namespace {

// Sends one request on the program's own behalf, silently: inside a transaction under a savepoint
// of its own, so that its failure does not abort the caller's. Null when it cannot be asked now.
std::shared_ptr<pg_result> Pregunta_Propia(const std::function<PGresult*(PGconn*)>& pide, const std::function<bool(const PGresult*)>& bien)
{
    if (!Conexion_Viva() || sesion_rota) return {};
    PGconn* pg = conexion->pg;
    const PGTransactionStatusType estado = PQtransactionStatus(pg);
    if (estado != PQTRANS_IDLE && estado != PQTRANS_INTRANS) return {};
    const bool en_transaccion = estado == PQTRANS_INTRANS;
    auto ejecuta = [pg](const char* texto) {
        return std::shared_ptr<pg_result>(PQexecParams(pg, texto, 0, nullptr, nullptr, nullptr, nullptr, 0), PQclear);
    };
    if (en_transaccion && PQresultStatus(ejecuta("SAVEPOINT kvl_catalogo").get()) != PGRES_COMMAND_OK) return {};
    std::shared_ptr<pg_result> r(pide(pg), PQclear);
    if (en_transaccion) {
        if (!bien(r.get())) ejecuta("ROLLBACK TO SAVEPOINT kvl_catalogo");
        ejecuta("RELEASE SAVEPOINT kvl_catalogo");
    }
    return r;
}

// The logins whose open transactions hold the row a wait given up was for, from the error's
// context; empty when none is found. Asked on the connection itself when it can still answer;
// after a failure inside the form's transaction (which waits for the form's own undo and is left
// as it is) on a short connection of the same login, closed at once.
QString Quien_Bloquea(const QString& contexto)
{
    const QByteArray valor = contexto.toUtf8();
    const char* valores[] = {valor.constData()};
    const auto pide = [&](PGconn* pg) {
        return PQexecParams(pg, "SELECT public.kvl_quien_bloquea($1)", 1, nullptr, valores, nullptr, nullptr, 0);
    };
    const auto bien = [](const PGresult* r) { return PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1; };
    std::shared_ptr<pg_result> r = Pregunta_Propia(pide, bien);
    if (!r && Conexion_Viva() && !sesion_rota) {
        ClavesLibpq claves = Claves_Sesion(Usuario_BD, Clave_BD);
        PGconn* pg = Abre_Libpq(claves, Opciones_Consulta_Bloqueo, Espera_Consulta_Bloqueo, AperturaLibpq::Sondeada);
        Olvida_Claves(claves);
        if (pg && PQstatus(pg) == CONNECTION_OK) r.reset(pide(pg), PQclear);
        if (pg) PQfinish(pg);
    }
    if (!r || !bien(r.get()) || PQgetisnull(r.get(), 0, 0)) return {};
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0), PQgetlength(r.get(), 0, 0));
}

// Names the holders of the locks the statements that failed from `desde` on gave up waiting for,
// once every result of their batch has been read.
void Nombra_Bloqueadores(size_t desde)
{
    for (size_t i = desde; i < conexion->errores.size(); ++i) {
        Error_BD& e = conexion->errores[i];
        if (e.clase == Error_BD::Error && Es_Espera_Bloqueo(e.campos))
            e.campos.bloqueador = e.campos.contexto.isEmpty() ? QString() : Quien_Bloquea(e.campos.contexto);
    }
}

}  // namespace

QStringList Lee_Fila_Catalogo(const QString& sql)
{
    const auto bien = [](const PGresult* r) { return PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0; };
    const QByteArray texto = sql.toUtf8();
    const auto r = Pregunta_Propia([&](PGconn* pg) { return PQexecParams(pg, texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); },
                                   bien);
    if (!r || !bien(r.get())) return {};
    QStringList fila;
    for (int c = 0; c < PQnfields(r.get()); ++c)
        fila << QString::fromUtf8(PQgetvalue(r.get(), 0, c), PQgetlength(r.get(), 0, c));
    return fila;
}

bool Admite_Consulta(const QString& sql, Campos_Error& rechazo)
{
    const auto bien = [](const PGresult* r) { return PQresultStatus(r) == PGRES_COMMAND_OK; };
    const QByteArray texto = sql.toUtf8();
    // The unnamed statement: planned, and replaced by the next one sent.
    const auto r = Pregunta_Propia([&](PGconn* pg) { return PQprepare(pg, "", texto.constData(), 0, nullptr); }, bien);
    if (!r || bien(r.get())) return true;
    rechazo = Lee_Campos_Error(r.get());
    return false;
}

QString Formatea_Campo(int campo, bool nulo_fecha_hoy) { return Formatea_Campo(Resultado_BD(), campo, nulo_fecha_hoy); }

bool Es_Tipo_Numerico(unsigned tipo) { return tipo == tipo_bd::Numerico || tipo == tipo_bd::Int8 || tipo == tipo_bd::Int2 || tipo == tipo_bd::Int4; }

int Decimales_Mostrados(const ResultadoBD& resultado, int campo)
{
    if (resultado.Tipo(campo) != tipo_bd::Numerico) return -1;
    const int mod = resultado.Modificador(campo);
    if (mod < 4) return -1;
    const int precision = ((mod - 4) >> 16) & 0xffff;
    const int escala = (mod - 4) & 0xffff;
    // numeric(19,4) is the system's money type.
    if (precision == 19 && escala == 4) return 2;
    if (escala == 3 || escala == 7) return escala;
    return -1;
}

QString Formatea_Campo(const ResultadoBD& resultado, int campo, bool nulo_fecha_hoy)
{
    const unsigned tipo = resultado.Tipo(campo);
    const bool es_fecha = tipo == tipo_bd::Fecha || tipo == tipo_bd::Fecha_Hora || tipo == tipo_bd::Fecha_Hora_Zona;
    if (resultado.Es_Nulo(campo)) return es_fecha && nulo_fecha_hoy ? Formatea_Fecha_Usuario(QDate::currentDate()) : QString();
    const QString texto = resultado.Texto(campo);
    if (es_fecha) return Formatea_Fecha_Usuario(QDate::fromString(texto.left(10), Qt::ISODate));
    if (tipo == tipo_bd::Bool) return texto == QLatin1String("t") ? QStringLiteral("1") : QStringLiteral("0");
    switch (Decimales_Mostrados(resultado, campo)) {
    case 2: return Formatea_Texto_Numero(texto, QStringLiteral("###,###,###,###,##0.00"));
    case 3: return Formatea_Texto_Numero(texto, QStringLiteral("##0.000"));
    case 7: return Formatea_Texto_Numero(texto, QStringLiteral("###,##0.0000000"));
    default: break;
    }
    return texto;
}

namespace {

// One statement with bound values; its rows (if any) go to filas. False when it failed.
bool Envia_Parametros(const QString& sql, const QList<QVariant>& valores, std::shared_ptr<pg_result>* filas)
{
    if (!Puede_Enviar()) return false;
    const size_t previos = conexion->errores.size();
    Espera_BD espera;
    const ValoresLibpq v(valores, ValoresLibpq::Texto::Qt);
    std::shared_ptr<pg_result> r(PQexecParams(conexion->pg, sql.toUtf8().constData(), v.Cuantos(), nullptr,
                                              v.punteros.data(), v.largos.data(), v.formatos.data(), 0),
                                 PQclear);
    const auto estado = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    bool ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
    if (PQstatus(conexion->pg) != CONNECTION_OK) {
        Marca_Perdida(previos);
        return false;
    }
    if (!ok) {
        if (r) {
            const Campos_Error campos = Lee_Campos_Error(r.get());
            conexion->errores.push_back({Error_BD::Error, campos.estado, campos.mensaje, campos});
            Nombra_Bloqueadores(previos);
        } else {
            conexion->errores.push_back({Error_BD::Error, {}, Error_Libpq(conexion->pg), {}});
        }
    } else if (filas && estado == PGRES_TUPLES_OK) {
        *filas = r;
    }
    return ok;
}

}  // namespace

bool Ejecuta_Parametros(const QString& sql, const QList<QVariant>& valores)
{
    if (!Lote_SQL().isEmpty() || Lote_Invalido()) {
        if (!Ejecuta_SQL(QString())) return false;
    }
    const bool ok = Envia_Parametros(sql, valores, nullptr);
    if (ok && !Hay_Errores()) return true;
    bool real = !ok;
    if (Hay_Errores()) {
        bool real_reportado = false;
        Reporta_Errores(real_reportado);
        real = real || real_reportado;
    }
    return !real;
}

bool Abre_Consulta_Parametros(const QString& sql, const QList<QVariant>& valores)
{
    if (!Lote_SQL().isEmpty() || Lote_Invalido()) {
        if (!Ejecuta_SQL(QString())) return false;
    }
    Resultado_BD().Limpia();
    if (conexion) conexion->errores.clear();
    std::shared_ptr<pg_result> filas;
    if (!Envia_Parametros(sql, valores, &filas)) {
        bool real = true;
        Reporta_Errores(real);
        return false;
    }
    Resultado_BD().Asigna(filas);
    if (Hay_Errores()) {
        bool real = false;
        Reporta_Errores(real);
    }
    return Resultado_BD().Total_Filas() > 0;
}

bool Ejecuta_ABC(int modo, const QString& tabla, const QString& parametros)
{
    Agrega_SQL(QStringLiteral("SELECT * FROM abc_") + tabla + QStringLiteral("(p_modo_abc => ")
               + Convierte_Numero_SQL(QString::number(modo)) + QLatin1Char(','));
    Agrega_SQL(parametros);
    return Ejecuta_SQL(QStringLiteral(");"));
}

// ---------------------------------------------------------------------------------------------
// Transactions

namespace {

QString Punto_Guardado(int nivel) { return QStringLiteral("kvl_nivel_") + QString::number(nivel); }

bool Estado_Servidor(PGTransactionStatusType estado)
{
    return Conexion_Viva() && PQtransactionStatus(conexion->pg) == estado;
}

// Undoes the innermost level on the server; nothing to send when the connection is gone, as the
// server dropped the transaction with it.
void Deshaz_Nivel()
{
    if (sesion_rota || !Conexion_Viva()) return;
    deshaciendo = true;
    const auto fin = qScopeGuard([] { deshaciendo = false; });
    if (niveles == 1) {
        Ejecuta_SQL(QStringLiteral("ROLLBACK;"));
        return;
    }
    const QString punto = Punto_Guardado(niveles);
    Agrega_SQL(QStringLiteral("ROLLBACK TO SAVEPOINT ") + punto + QLatin1Char(';'));
    Ejecuta_SQL(QStringLiteral("RELEASE SAVEPOINT ") + punto + QLatin1Char(';'));
}

}  // namespace

bool Inicia_Transaccion()
{
    // A transaction ended behind the frame's back leaves no level open.
    if (niveles > 0 && !sesion_rota && Estado_Servidor(PQTRANS_IDLE)) niveles = 0;
    if (sesion_rota && niveles > 0) return false;
    const bool ok = niveles == 0 ? Ejecuta_SQL(QStringLiteral("BEGIN;"))
                                 : Ejecuta_SQL(QStringLiteral("SAVEPOINT ") + Punto_Guardado(niveles + 1) + QLatin1Char(';'));
    if (ok) ++niveles;
    return ok;
}

bool Confirma_Transaccion()
{
    if (niveles == 0) {
        if (Estado_Servidor(PQTRANS_INERROR)) {
            Ejecuta_SQL(QStringLiteral("ROLLBACK;"));
            return false;
        }
        return Ejecuta_SQL(QStringLiteral("COMMIT;"));
    }
    // The level stays counted while its end is sent: a loss then still belongs to the save.
    bool ok = false;
    if (sesion_rota || !Conexion_Viva()) {
        ok = false;
    } else if (Estado_Servidor(PQTRANS_INERROR)) {
        // The server would answer COMMIT with a rollback; the failure was shown when it happened.
        Lote_SQL().clear();
        Deshaz_Nivel();
    } else if (niveles == 1) {
        ok = Ejecuta_SQL(QStringLiteral("COMMIT;"));
    } else {
        ok = Ejecuta_SQL(QStringLiteral("RELEASE SAVEPOINT ") + Punto_Guardado(niveles) + QLatin1Char(';'));
    }
    --niveles;
    return ok;
}

void Deshace_Transaccion()
{
    Lote_SQL().clear();
    Toma_Rechazo_Literal();
    Conexion_Actual().lote_invalido = false;
    if (niveles == 0) {
        if (Conexion_Viva() && !Estado_Servidor(PQTRANS_IDLE)) Ejecuta_SQL(QStringLiteral("ROLLBACK;"));
        return;
    }
    Deshaz_Nivel();
    --niveles;
}

bool En_Transaccion()
{
    if (niveles > 0) return true;
    return Estado_Servidor(PQTRANS_INTRANS) || Estado_Servidor(PQTRANS_INERROR);
}

Transaccion::Transaccion() : abierta_(Inicia_Transaccion()) {}

Transaccion::~Transaccion() { Deshace(); }

bool Transaccion::Confirma()
{
    if (!abierta_) return false;
    abierta_ = false;
    return Confirma_Transaccion();
}

void Transaccion::Deshace()
{
    if (!abierta_) return;
    abierta_ = false;
    Deshace_Transaccion();
}

bool Es_Administrador()
{
    Agrega_SQL(QStringLiteral("SELECT CASE WHEN r.rolsuper OR pg_has_role(session_user, 'kvl_administrador', 'MEMBER')"));
    Agrega_SQL(QStringLiteral("            THEN 1 ELSE 0 END"));
    Agrega_SQL(QStringLiteral("  FROM pg_roles r WHERE r.rolname = session_user"));
    return Obtiene_Valor(QString(), true) == QLatin1String("1");
}

QString Cifra_Clave(const QString& usuario, const QString& clave)
{
    if (!Puede_Enviar()) {
        bool real = true;
        Reporta_Errores(real);
        return {};
    }
    const QByteArray usr = usuario.toUtf8();
    QByteArray pwd = clave.toUtf8();
    char* verificador = PQencryptPasswordConn(conexion->pg, pwd.constData(), usr.constData(), "scram-sha-256");
    pwd.fill('\0');
    if (!verificador) {
        conexion->errores.push_back({Error_BD::Error, {}, Error_Libpq(conexion->pg), {}});
        bool real = true;
        Reporta_Errores(real);
        return {};
    }
    const QString resultado = QString::fromLatin1(verificador);
    PQfreemem(verificador);
    return resultado;
}

// ---------------------------------------------------------------------------------------------
// Error translation

QString Detalle_Ultimo_Error() { return detalle_ultimo_error; }

int Linea_Ultimo_Error()
{
    static const QRegularExpression linea(QStringLiteral("^línea (\\d+)$"));
    const QRegularExpressionMatch m = linea.match(detalle_ultimo_error);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void Reporta_Errores(bool& error_real)
{
    if (!conexion || conexion->errores.empty()) return;
    const std::vector<Error_BD> lista = std::move(conexion->errores);
    conexion->errores.clear();
    detalle_ultimo_error.clear();
    for (const Error_BD& e : lista)
        if (e.clase == Error_BD::Error) detalle_ultimo_error = e.campos.detalle;
    bool hubo_real = false;
    QString ultimo;
    for (const Error_BD& e : lista) {
        QString texto;
        bool real = true;
        bool omitir = false;
        switch (e.clase) {
        case Error_BD::Conexion_Perdida:
            Reporta_Error_BD(Texto_Perdida);
            error_real = true;
            Atiende_Perdida();
            return;
        case Error_BD::Falla_Conexion:
            texto = e.estado.startsWith(QLatin1String("28")) ? QStringLiteral("El usuario o contraseña no es correcta.")
                                                              : Texto_DSN();
            break;
        case Error_BD::Error:
            texto = e.estado.isEmpty() ? e.texto : Texto_Error_BD(e.campos, conexion ? conexion->pg : nullptr);
            break;
        case Error_BD::Aviso:
            real = false;
            // No transaction to end: the undo of a save that wrote nothing.
            omitir = e.estado == QLatin1String("25P01");
            texto = e.texto;
            break;
        }
        hubo_real = hubo_real || real;
        if (omitir || texto == ultimo) continue;
        if (real) Reporta_Error_BD(texto);
        else Reporta_Aviso_BD(texto);
        ultimo = texto;
        if (e.clase == Error_BD::Error && !e.campos.paso.isEmpty() && e.campos.paso != texto) {
            Reporta_Error_BD(e.campos.paso);
            ultimo = e.campos.paso;
        }
    }
    error_real = hubo_real;
}
