#include "sync/Trabajo.h"

#include "frame/db/TiposBD.h"
#include "sync/Secretos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr qsizetype Bufer_Copia = 256 * 1024;

bool Es_Texto_Por_Tipo(unsigned oid)
{
    switch (oid) {
    case 16: case 17: case 20: case 21: case 23: case 26: case 700: case 701: case 790: case 1700:
    case 1082: case 1083: case 1114: case 1184: case 1266: case 1186:
        return false;
    default:
        return true;
    }
}

// The exchange-file text of a field as the server sent it.
QString Texto_Campo(unsigned oid, const char* v, int largo)
{
    switch (oid) {
    case tipo_bd::Bool: return (largo > 0 && v[0] == 't') ? QStringLiteral("1") : QStringLiteral("0");
    case tipo_bd::Bytea:
        return (largo >= 2 && v[0] == '\\' && v[1] == 'x') ? QString::fromLatin1(v + 2, largo - 2)
                                                           : QString::fromLatin1(v, largo);
    case tipo_bd::Fecha: return QString::fromLatin1(v, largo) + QStringLiteral(" 00:00:00");
    case tipo_bd::Fecha_Hora:
    case tipo_bd::Fecha_Hora_Zona:
        // "YYYY-MM-DD HH:MM:SS" with its fraction and offset cut off.
        return QString::fromLatin1(v, largo >= 19 && v[10] == ' ' ? 19 : largo);
    case tipo_bd::Hora:
    case tipo_bd::Hora_Zona: return QString::fromLatin1(v, largo >= 8 ? 8 : largo);
    case tipo_bd::Float4:
    case tipo_bd::Float8: {
        const QString t = QString::fromLatin1(v, largo);
        if (!t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return t;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QString::number(d, 'f', QLocale::FloatingPointShortest) : t;
    }
    default: return QString::fromUtf8(v, largo);
    }
}

// The SQL text of an export column `c` of type `oid` as Texto_Campo writes the server's text of it;
// empty for a float, whose exponent only Texto_Campo rewrites.
QString Texto_SQL(unsigned oid, const QString& c)
{
    switch (oid) {
    case tipo_bd::Bool: return QStringLiteral("CASE WHEN %1 THEN '1' WHEN NOT %1 THEN '0' END").arg(c);
    case tipo_bd::Bytea: return QStringLiteral("encode(%1, 'hex')").arg(c);
    case tipo_bd::Fecha: return QStringLiteral("%1::text || ' 00:00:00'").arg(c);
    case tipo_bd::Fecha_Hora:
    case tipo_bd::Fecha_Hora_Zona:
        return QStringLiteral("CASE WHEN length(%1::text) >= 19 AND substr(%1::text, 11, 1) = ' ' THEN left(%1::text, 19) "
                              "ELSE %1::text END").arg(c);
    case tipo_bd::Hora:
    case tipo_bd::Hora_Zona: return QStringLiteral("left(%1::text, 8)").arg(c);
    case tipo_bd::Float4:
    case tipo_bd::Float8: return {};
    default: return c;
    }
}

bool Es_Letra_Nombre(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// The query with each $n written as the literal of value n, since COPY takes no bound values; a $n
// inside a quoted text or name, a comment or a dollar-quoted text stays as it is. Nothing when a
// $n names no value.
std::optional<QByteArray> Con_Literales(const QByteArray& sql, const QList<QByteArray>& literales)
{
    QByteArray r;
    r.reserve(sql.size() + 64);
    const char* const inicio = sql.constData();
    const char* const fin = inicio + sql.size();
    const char* p = inicio;
    while (p < fin) {
        const char* q = p + 1;
        if (*p == '\'' || *p == '"') {
            const bool barras = *p == '\'' && p > inicio && (p[-1] == 'E' || p[-1] == 'e') &&
                                (p - 1 == inicio || !Es_Letra_Nombre(p[-2]));
            while (q < fin) {
                if (barras && *q == '\\') {
                    q += 2;
                } else if (*q == *p) {
                    if (q + 1 < fin && q[1] == *p) {
                        q += 2;
                    } else {
                        ++q;
                        break;
                    }
                } else {
                    ++q;
                }
            }
        } else if (*p == '-' && q < fin && *q == '-') {
            while (q < fin && *q != '\n') ++q;
        } else if (*p == '/' && q < fin && *q == '*') {
            int nivel = 1;
            for (++q; q < fin && nivel > 0; ++q) {
                if (q + 1 < fin && *q == '*' && q[1] == '/') {
                    --nivel;
                    ++q;
                } else if (q + 1 < fin && *q == '/' && q[1] == '*') {
                    ++nivel;
                    ++q;
                }
            }
        } else if (*p == '$' && (p == inicio || !Es_Letra_Nombre(p[-1]))) {
            if (q < fin && std::isdigit(static_cast<unsigned char>(*q))) {
                while (q < fin && std::isdigit(static_cast<unsigned char>(*q))) ++q;
                const qlonglong n = QByteArray(p + 1, q - p - 1).toLongLong();
                if (n < 1 || n > literales.size()) return std::nullopt;
                r.append(literales.at(n - 1));
                p = q;
                continue;
            }
            while (q < fin && *q != '$' && Es_Letra_Nombre(*q)) ++q;
            if (q < fin && *q == '$') {
                const QByteArray marca(p, q + 1 - p);
                const qsizetype cierre = sql.indexOf(marca, q + 1 - inicio);
                q = cierre < 0 ? fin : inicio + cierre + marca.size();
            } else {
                q = p + 1;
            }
        }
        q = std::min(q, fin);
        r.append(p, q - p);
        p = q;
    }
    return r;
}

// The COPY that gives an export's rows already in the file's form: a column quoted by the mask is
// forced into quotes and a NULL in it becomes the empty text, as the writer does. Nothing when only
// the row-by-row path writes the file as the format says: a float column, or a bare column of a
// type whose text the writer must look at.
QByteArray Copia_Exporta(const QByteArray& consulta, const std::vector<unsigned>& tipos, const QString& comillas)
{
    QStringList columnas;
    QStringList nombres;
    QStringList forzadas;
    for (int k = 0; k < int(tipos.size()); ++k) {
        const QString nombre = QStringLiteral("c%1").arg(k + 1);
        QString texto = Texto_SQL(tipos[k], QStringLiteral("kvl_q.") + nombre);
        if (texto.isEmpty()) return {};
        if (comillas.at(k) == QLatin1Char('1')) {
            // format() writes any value as its type's text and NULL as the empty text.
            texto = tipos[k] == tipo_bd::Texto || tipos[k] == tipo_bd::Caracter || tipos[k] == tipo_bd::Varchar
                        ? QString(QStringLiteral("coalesce(") + texto + QStringLiteral(", '')"))
                        : QString(QStringLiteral("format('%s', ") + texto + QLatin1Char(')'));
            forzadas << nombre;
        } else if (Es_Texto_Por_Tipo(tipos[k]) || tipos[k] == tipo_bd::Money) {
            return {};   // its text may be empty or hold a comma, which the writer refuses bare
        } else if (tipos[k] == tipo_bd::Bytea) {
            texto = QStringLiteral("NULLIF(") + texto + QStringLiteral(", '')");   // no bytes: the empty bare field
        }
        columnas << texto + QStringLiteral(" AS ") + nombre;
        nombres << nombre;
    }
    QString opciones = QStringLiteral("FORMAT csv");
    if (!forzadas.isEmpty()) opciones += QStringLiteral(", FORCE_QUOTE (") + forzadas.join(QStringLiteral(", ")) + QLatin1Char(')');
    QByteArray sin_fin = consulta.trimmed();
    while (sin_fin.endsWith(';')) sin_fin = sin_fin.chopped(1).trimmed();
    return "COPY (SELECT " + columnas.join(QStringLiteral(", ")).toUtf8() + " FROM (\n" + sin_fin + "\n) AS kvl_q (" +
           nombres.join(QStringLiteral(", ")).toUtf8() + ")) TO STDOUT (" + opciones.toUtf8() + ")";
}

// The characters (code points, as the server counts them) of a text without its trailing blanks,
// which a char(n)/varchar(n) column drops beyond its n; 0 when the text has at most n UTF-16 units
// and so fits in any case.
qsizetype Largo_Sin_Blancos(const QString& texto, int n)
{
    if (texto.size() <= n) return 0;
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1) == QLatin1Char(' ')) --fin;
    qsizetype cuenta = 0;
    for (qsizetype i = 0; i < fin; ++i, ++cuenta)
        if (texto.at(i).isHighSurrogate() && i + 1 < fin && texto.at(i + 1).isLowSurrogate()) ++i;
    return cuenta;
}

// Appends a value in COPY's text form.
void Agrega_Copia(QByteArray& destino, const QByteArray& valor)
{
    for (const char c : valor) {
        switch (c) {
        case '\\': destino.append("\\\\"); break;
        case '\t': destino.append("\\t"); break;
        case '\n': destino.append("\\n"); break;
        case '\r': destino.append("\\r"); break;
        default: destino.append(c);
        }
    }
}

QStringList Partes_SQL(const QString& sql)
{
    static const QRegularExpression separador(QStringLiteral("^\\s*go\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList partes;
    QString actual;
    for (const QString& linea : sql.split(QLatin1Char('\n'))) {
        if (separador.match(linea).hasMatch()) {
            if (!actual.trimmed().isEmpty()) partes.append(actual);
            actual.clear();
        } else {
            actual += linea + QLatin1Char('\n');
        }
    }
    if (!actual.trimmed().isEmpty()) partes.append(actual);
    return partes;
}

// A column of the table a load fills, as the catalog gives it (a domain counts as its base type).
struct ColumnaCarga {
    QString nombre;
    QString sql;
    QChar categoria;     // pg_type.typcategory: S text, N number, D date and time, B truth value...
    bool texto = false;
    bool bytea = false;
    bool hora = false;   // a time of day, "HH:MM:SS"
    int largo = 0;
    int escala = -1;     // a numeric(p,s) column's s; -1 for any other
    bool controles = false;   // a text that may not hold control characters
};

// The decimals a plain number carries beyond its point, trailing zeros aside (they change
// nothing); an exponent moves the point. -1 when the text is not such a number (the server says so).
int Decimales(const QString& numero)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,6}))?$"));
    const auto m = forma.match(numero);
    if (!m.hasMatch()) return -1;
    QString cifras = m.captured(1) + m.captured(2);
    int decimales = int(m.captured(2).size()) - m.captured(3).toInt();
    while (decimales > 0 && cifras.endsWith(QLatin1Char('0'))) {
        cifras.chop(1);
        --decimales;
    }
    return std::max(0, decimales);
}

// A control character, as the tills' own procedures refuse it in a text (kvl_tiene_control).
bool Tiene_Control(const QString& texto)
{
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= 0x01 && u <= 0x1f) || (u >= 0x7f && u <= 0x9f)) return true;
    }
    return false;
}

// What a load refuses before the server sees it: a NUL character, which no value of the database
// holds, a text longer than its char(n)/varchar(n) column (never cut: a cut text is another value),
// a control character in a text of the exchange, a date or time not in the format's one form (the
// server would take an offset or a fraction and drop it), NaN or an infinity in a number column,
// which a numeric column would take as such, and more decimals than a numeric column keeps, which
// the server would round away.
QString Rechazo_Valor(const ColumnaCarga& d, const QString& valor)
{
    if (valor.contains(QChar(0)))
        return QStringLiteral("el valor de la columna %1 contiene un carácter nulo").arg(d.nombre.toUpper());
    if (d.largo > 0) {
        const qsizetype largo = Largo_Sin_Blancos(valor, d.largo);
        if (largo > d.largo)
            return QStringLiteral("el texto de la columna %1 tiene %2 caracteres y la columna admite %3")
                .arg(d.nombre.toUpper()).arg(largo).arg(d.largo);
    }
    if (d.controles && Tiene_Control(valor))
        return QStringLiteral("el texto de la columna %1 contiene caracteres no válidos").arg(d.nombre.toUpper());
    if (d.categoria == QLatin1Char('D') && !valor.isEmpty()) {
        static const QRegularExpression fecha(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}(?: [0-9]{2}:[0-9]{2}:[0-9]{2})?$"));
        static const QRegularExpression hora(QStringLiteral("^[0-9]{2}:[0-9]{2}:[0-9]{2}$"));
        if (!(d.hora ? hora : fecha).match(valor).hasMatch())
            return QStringLiteral("la fecha \"%1\" de la columna %2 no es válida").arg(valor, d.nombre.toUpper());
    }
    if (d.categoria != QLatin1Char('N')) return {};
    const QString numero = valor.trimmed();
    if (d.escala >= 0) {
        const int decimales = Decimales(numero);
        if (decimales > d.escala)
            return QStringLiteral("el valor \"%1\" de la columna %2 tiene %3 decimales y la columna admite %4")
                .arg(numero, d.nombre.toUpper()).arg(decimales).arg(d.escala);
    }
    // Only a value with a letter can be one of them: the rest of the numbers skip the pattern.
    const qsizetype signo = numero.startsWith(QLatin1Char('+')) || numero.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (numero.size() <= signo || !numero.at(signo).isLetter()) return {};
    static const QRegularExpression no_numero(QStringLiteral("^[+-]?(nan|inf|infinity)$"), QRegularExpression::CaseInsensitiveOption);
    if (no_numero.match(numero).hasMatch())
        return QStringLiteral("el valor \"%1\" de la columna %2 no es un número válido").arg(numero, d.nombre.toUpper());
    return {};
}

// Why the server refused a row of a load, in Spanish, named by the file's line the row starts on.
// COPY's context counts the rows of its stream (one line a row: line breaks travel escaped), so
// the file is read again up to that row, which also gives the value of the column named.
QString Texto_Rechazo_Carga(const Campos_Error& rechazo, const EnlaceBD& e, const QString& ruta, const FormatoIntercambio& f,
                            const QString& tabla, const QList<int>& origenes, const QList<ColumnaCarga>& destinos)
{
    const QString estado = rechazo.estado.trimmed();
    QString columna = rechazo.columna.trimmed();
    static const QRegularExpression copia(QStringLiteral("^COPY [^\\n]*?, line (\\d+)(?:, column ([^:\\n]+))?"),
                                          QRegularExpression::MultilineOption);
    const auto m = copia.match(rechazo.contexto.trimmed());
    const qint64 fila = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    if (columna.isEmpty() && m.hasMatch()) columna = m.captured(2).trimmed();

    qint64 linea = 0;
    QString valor;
    QChar categoria;
    for (const ColumnaCarga& d : destinos)
        if (d.nombre.compare(columna, Qt::CaseInsensitive) == 0) categoria = d.categoria;
    if (fila > 0) {
        LectorIntercambio lector;
        QStringList valores;
        QList<bool> nulos;
        QString error;
        if (lector.Abre(ruta, f, &error)) {
            while (lector.Filas() < fila && lector.Siguiente(&valores, &nulos, &error)) {}
            if (lector.Filas() == fila) {
                linea = lector.Linea_Fila();
                for (int k = 0; k < destinos.size(); ++k)
                    if (destinos.at(k).nombre.compare(columna, Qt::CaseInsensitive) == 0 && origenes.at(k) < valores.size())
                        valor = valores.at(origenes.at(k));
            }
        }
    }

    const QString col = columna.toUpper();
    const QString restriccion = rechazo.restriccion.trimmed();
    QString motivo;
    if (estado == QLatin1String("22P02") && categoria == QLatin1Char('N'))
        motivo = QStringLiteral("el valor \"%1\" de la columna %2 no es un número").arg(valor, col);
    else if (estado == QLatin1String("22P02") && categoria == QLatin1Char('B'))
        motivo = QStringLiteral("el valor \"%1\" de la columna %2 no es 1 ni 0").arg(valor, col);
    else if (estado == QLatin1String("22007") || estado == QLatin1String("22008") ||
             (estado == QLatin1String("22P02") && categoria == QLatin1Char('D')))
        motivo = QStringLiteral("la fecha \"%1\" de la columna %2 no es válida").arg(valor, col);
    else if (estado == QLatin1String("22P02"))
        motivo = QStringLiteral("el valor \"%1\" de la columna %2 no tiene el formato de la columna").arg(valor, col);
    else if (estado == QLatin1String("22003"))
        motivo = QStringLiteral("el valor \"%1\" de la columna %2 es mayor al máximo que admite").arg(valor, col);
    else if (estado == QLatin1String("22021") || estado == QLatin1String("22P05"))
        motivo = QStringLiteral("la fila contiene un carácter que la base de datos no admite");
    else if (estado == QLatin1String("23502"))
        motivo = QStringLiteral("la columna %1 no puede quedar vacía").arg(col);
    else if (estado == QLatin1String("23514"))
        motivo = QStringLiteral("la tabla %1 rechaza la fila por la regla %2").arg(tabla, restriccion);
    else if (estado == QLatin1String("23505"))
        motivo = QStringLiteral("la fila repite el identificador de otra fila de la tabla %1").arg(tabla);
    else if (estado == QLatin1String("23503"))
        motivo = QStringLiteral("la fila nombra un registro que no existe (regla %1)").arg(restriccion);
    else if (estado == QLatin1String("P0001"))
        motivo = e.Limpia(rechazo.mensaje.trimmed());   // the database's own refusal, already in Spanish
    else
        motivo = QStringLiteral("la tabla %1 rechazó la fila (código %2)").arg(tabla, estado);
    const QString nombre = QFileInfo(ruta).fileName();
    return linea > 0 ? QStringLiteral("%1, línea %2: %3").arg(nombre).arg(linea).arg(motivo)
                     : QStringLiteral("%1: %2").arg(nombre, motivo);
}

}  // namespace

struct Trabajo::Conexion {
    int id = 0;
    QString nombre;
    bool es_bd = false;
    ParametrosBD parametros;
    bool unica = false;
    QString ruta;
    FormatoIntercambio formato;

    std::shared_ptr<EnlaceBD> enlace;
    bool sesion_ajena = false;   // the caller's session: left open at the end
    bool sesion_usada = false;
    QString error_conexion;
    bool transaccion_abierta = false;
    QString error_transaccion;       // set once the single transaction failed and was undone
    QString paso_fallido;            // the step whose failure undid it
    QList<int> pasos_en_transaccion; // results of the steps whose work waits for its commit
    // The catalog's columns of the tables the job loads on this connection, by the table's name as
    // the job gives it, read in one round trip for the loads that follow one another; an SQL step
    // on the connection (which may change a table) has them read again.
    std::optional<QHash<QString, QList<QStringList>>> columnas_carga;
};

struct Trabajo::Tarea {
    enum Tipo { SQL, Exporta, Carga } tipo = SQL;
    QString nombre;
    QString descripcion;
    int origen = 0;   // SQL: its connection
    int destino = 0;
    QString texto;    // SQL batch or export query
    QList<QVariant> valores;
    QString tabla;
    QList<MapaColumna> mapas;
    QString columna_linea;
};

struct Trabajo::PasoInterno {
    QString nombre;
    QString descripcion;
    QString tarea;
    QList<QPair<QString, Precedencia>> espera;
};

Trabajo::Trabajo(const QString& nombre, const QString& bitacora) : nombre_(nombre), bitacora_(bitacora) {}

Trabajo::~Trabajo()
{
    Termina_Conexiones();
}

void Trabajo::Conexion_BD(int id, const QString& nombre, const ParametrosBD& p, bool transaccion_unica,
                          std::shared_ptr<EnlaceBD> sesion)
{
    auto c = std::make_shared<Conexion>();
    c->id = id;
    c->nombre = nombre;
    c->es_bd = true;
    c->parametros = p;
    c->unica = transaccion_unica;
    if (sesion) {
        // Whatever an earlier user of the session left open is not this job's to commit.
        sesion->Deshace();
        c->enlace = std::move(sesion);
        c->sesion_ajena = true;
    }
    conexiones_.insert(id, c);
}

void Trabajo::Conexion_Archivo(int id, const QString& nombre, const QString& ruta, const FormatoIntercambio& f)
{
    auto c = std::make_shared<Conexion>();
    c->id = id;
    c->nombre = nombre;
    c->ruta = ruta;
    c->formato = f;
    conexiones_.insert(id, c);
}

void Trabajo::Tarea_SQL(const QString& tarea, const QString& descripcion, int conexion, const QString& sql,
                        const QList<QVariant>& valores)
{
    auto t = std::make_shared<Tarea>();
    t->tipo = Tarea::SQL;
    t->nombre = tarea;
    t->descripcion = descripcion;
    t->origen = conexion;
    t->texto = sql;
    t->valores = valores;
    tareas_.insert(tarea, t);
}

void Trabajo::Tarea_Exporta(const QString& tarea, const QString& descripcion, int origen, const QString& consulta,
                            int destino, const QList<QVariant>& valores)
{
    auto t = std::make_shared<Tarea>();
    t->tipo = Tarea::Exporta;
    t->nombre = tarea;
    t->descripcion = descripcion;
    t->origen = origen;
    t->destino = destino;
    t->texto = consulta;
    t->valores = valores;
    tareas_.insert(tarea, t);
}

void Trabajo::Tarea_Carga(const QString& tarea, const QString& descripcion, int origen, int destino,
                          const QString& tabla, const QList<MapaColumna>& mapas, const QString& columna_linea)
{
    auto t = std::make_shared<Tarea>();
    t->tipo = Tarea::Carga;
    t->nombre = tarea;
    t->descripcion = descripcion;
    t->origen = origen;
    t->destino = destino;
    t->tabla = tabla;
    t->mapas = mapas;
    t->columna_linea = columna_linea;
    tareas_.insert(tarea, t);
}

void Trabajo::Paso(const QString& paso, const QString& descripcion, const QString& tarea)
{
    pasos_.append(PasoInterno{paso, descripcion, tarea, {}});
}

void Trabajo::Precede(const QString& paso, const QString& espera_a, Precedencia base)
{
    for (PasoInterno& p : pasos_) {
        if (p.nombre == paso) {
            p.espera.append({espera_a, base});
            return;
        }
    }
}

void Trabajo::Comparte_Exportaciones(std::shared_ptr<ExportacionesCompartidas> exportaciones)
{
    compartidas_ = std::move(exportaciones);
}

void Trabajo::Permisos_Archivos(QFileDevice::Permissions permisos)
{
    permisos_ = permisos;
}

void Trabajo::Textos_Sin_Controles(const QStringList& libres)
{
    controles_ = libres;
}

bool ExportacionesCompartidas::Copia(const QByteArray& clave, const QString& ruta, qint64* filas,
                                     QFileDevice::Permissions permisos) const
{
    const auto a = archivos_.constFind(clave);
    if (a == archivos_.cend() || QFileInfo(a->ruta) == QFileInfo(ruta)) return false;
    QFile origen(a->ruta);
    if (!origen.open(QIODevice::ReadOnly) || origen.size() != a->bytes || QFileInfo(origen).lastModified() != a->escrito)
        return false;
    ArchivoCompleto destino(ruta, permisos);
    if (!destino.Abre()) return false;
    QByteArray bufer(Bufer_Copia, Qt::Uninitialized);
    qint64 copiados = 0;
    for (qint64 n = 0; (n = origen.read(bufer.data(), bufer.size())) > 0; copiados += n)
        if (destino.Archivo().write(bufer.constData(), n) != n) return false;   // unconfirmed: nothing appears under `ruta`
    if (copiados != a->bytes || !destino.Confirma()) return false;
    *filas = a->filas;
    return true;
}

void ExportacionesCompartidas::Anota(const QByteArray& clave, const QString& ruta, qint64 filas)
{
    const QFileInfo escrito(ruta);
    archivos_.insert(clave, Archivo{ruta, filas, escrito.size(), escrito.lastModified()});
}

const QList<ResultadoPaso>& Trabajo::Resultados() const
{
    return resultados_;
}

const ResultadoPaso* Trabajo::Resultado(const QString& paso) const
{
    for (const ResultadoPaso& r : resultados_)
        if (r.paso == paso) return &r;
    return nullptr;
}

QStringList Trabajo::Errores() const
{
    // The reason first: the steps a transaction's failure undid or kept from running say only that,
    // folded into one line after it.
    QStringList errores;
    QStringList sin_efecto;
    QString causa;
    int anterior = -2;
    for (int i = 0; i < resultados_.size(); ++i) {
        const ResultadoPaso& r = resultados_.at(i);
        if (r.estado != EstadoPaso::Fallo && r.estado != EstadoPaso::Omitido) continue;
        const QString etiqueta = r.descripcion.isEmpty() ? r.paso : r.descripcion;
        if (!r.causa.isEmpty()) {
            // Consecutive steps as one range: "PASO00 a PASO16".
            if (anterior == i - 1 && !sin_efecto.isEmpty())
                sin_efecto.last() = sin_efecto.last().section(QStringLiteral(" a "), 0, 0) + QStringLiteral(" a ") + etiqueta;
            else
                sin_efecto << etiqueta;
            anterior = i;
            causa = r.causa;
            continue;
        }
        errores.append(etiqueta + QStringLiteral(": ") + r.error);
    }
    if (!sin_efecto.isEmpty())
        errores.append(sin_efecto.join(QStringLiteral(", ")) +
                       QStringLiteral(": sin efecto porque %1 falló en la misma transacción; nada se cargó").arg(causa));
    return errores;
}

void Trabajo::Anota(const QString& texto)
{
    if (bitacora_.isEmpty()) return;
    QString linea = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                    QStringLiteral("  ") + nombre_ + QStringLiteral("  ") + texto;
    // No password of the job reaches the log, whatever a server message repeats.
    for (const auto& c : conexiones_)
        if (c->es_bd) linea = Oculta_Clave(linea, c->parametros.clave);
    linea.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QFile f(bitacora_);
    if (Abre_Privado_Para_Anexar(f)) f.write((linea + QStringLiteral("\r\n")).toUtf8());
}

EnlaceBD* Trabajo::Enlace(int id, QString* error)
{
    const auto c = conexiones_.value(id);
    if (!c) {
        *error = QStringLiteral("La conexión %1 no existe en el trabajo").arg(id);
        return nullptr;
    }
    if (!c->es_bd) {
        *error = QStringLiteral("La conexión %1 (%2) no es de base de datos").arg(id).arg(c->nombre);
        return nullptr;
    }
    // A connection that could not open is not tried again: every step on it fails the same way.
    if (!c->error_conexion.isEmpty()) {
        *error = c->error_conexion;
        return nullptr;
    }
    // The caller's session is connected again at the job's first step only: a session lost later
    // has lost the job's transaction with it.
    if (c->sesion_ajena && !c->sesion_usada) {
        c->sesion_usada = true;
        if (!c->enlace->Conectado() && !c->enlace->Conecta(c->parametros, &c->error_conexion)) {
            *error = c->error_conexion;
            return nullptr;
        }
    }
    if (!c->enlace) {
        c->enlace = std::make_shared<EnlaceBD>();
        if (!c->enlace->Conecta(c->parametros, &c->error_conexion)) {
            *error = c->error_conexion;
            return nullptr;
        }
    }
    if (!c->enlace->Conectado()) {
        *error = QStringLiteral("Se perdió la conexión %1 (%2) con la base de datos").arg(id).arg(c->nombre);
        return nullptr;
    }
    if (c->unica) {
        if (!c->error_transaccion.isEmpty()) {
            *error = QStringLiteral("La transacción de la conexión %1 (%2) ya falló y se deshizo: %3")
                         .arg(id).arg(c->nombre, c->error_transaccion);
            return nullptr;
        }
        if (!c->transaccion_abierta) {
            if (!c->enlace->Inicia(error)) return nullptr;
            c->transaccion_abierta = true;
        }
    }
    return c->enlace.get();
}

bool Trabajo::Ejecuta()
{
    resultados_.clear();
    for (const PasoInterno& p : pasos_) resultados_.append(ResultadoPaso{p.nombre, p.descripcion, EstadoPaso::Pendiente, 0, {}});
    Anota(QStringLiteral("inicio del trabajo"));

    auto indice = [this](const QString& nombre) {
        for (int i = 0; i < pasos_.size(); ++i)
            if (pasos_.at(i).nombre == nombre) return i;
        return -1;
    };
    auto etiqueta = [this](int i) {
        return resultados_.at(i).descripcion.isEmpty() ? resultados_.at(i).paso : resultados_.at(i).descripcion;
    };
    for (;;) {
        bool avanzo = false;
        for (int i = 0; i < pasos_.size() && !avanzo; ++i) {
            ResultadoPaso& r = resultados_[i];
            if (r.estado != EstadoPaso::Pendiente) continue;
            bool listo = true;
            std::optional<QString> nunca;
            for (const auto& [espera, base] : pasos_.at(i).espera) {
                const int j = indice(espera);
                if (j < 0) {
                    nunca = QStringLiteral("no se ejecutó: espera al paso %1, que no existe").arg(espera);
                    break;
                }
                const EstadoPaso e = resultados_.at(j).estado;
                if (e == EstadoPaso::Pendiente) {
                    listo = false;
                } else if (e == EstadoPaso::Omitido) {
                    nunca = QStringLiteral("no se ejecutó porque %1 no se ejecutó").arg(etiqueta(j));
                    break;
                } else if (e == EstadoPaso::Fallo && base == Precedencia::Exito) {
                    nunca = QStringLiteral("no se ejecutó porque %1 falló").arg(etiqueta(j));
                    break;
                }
            }
            if (nunca) {
                r.estado = EstadoPaso::Omitido;
                r.error = *nunca;
                // A step of a transaction that already failed would have been undone anyway.
                if (const auto t = tareas_.value(pasos_.at(i).tarea)) {
                    const auto c = conexiones_.value(t->tipo == Tarea::Carga ? t->destino : t->origen);
                    if (c && c->unica && !c->paso_fallido.isEmpty()) r.causa = c->paso_fallido;
                }
                Anota(QStringLiteral("%1 %2: omitido: %3").arg(r.paso, r.descripcion, r.error));
                avanzo = true;
            } else if (listo) {
                Corre_Paso(pasos_[i], r);
                avanzo = true;
            }
        }
        if (!avanzo) break;
    }
    for (ResultadoPaso& r : resultados_) {
        if (r.estado != EstadoPaso::Pendiente) continue;
        r.estado = EstadoPaso::Omitido;
        r.error = QStringLiteral("no se ejecutó: sus precedencias esperan unas a otras");
        Anota(QStringLiteral("%1 %2: omitido: %3").arg(r.paso, r.descripcion, r.error));
    }
    Termina_Conexiones();
    const auto sin_exito = std::count_if(resultados_.cbegin(), resultados_.cend(),
                                         [](const ResultadoPaso& r) { return r.estado != EstadoPaso::Exito; });
    const bool exito = sin_exito == 0;
    Anota(exito ? QStringLiteral("fin del trabajo: éxito") : QStringLiteral("fin del trabajo: %1 paso(s) sin éxito").arg(sin_exito));
    return exito;
}

void Trabajo::Termina_Conexiones()
{
    for (const auto& c : conexiones_) {
        if (!c->enlace) continue;
        if (c->transaccion_abierta) {
            QString error;
            if (!c->enlace->Confirma(&error)) {
                // The work of every step on it is gone: none of them succeeded after all.
                for (const int i : c->pasos_en_transaccion) {
                    if (i >= resultados_.size()) continue;
                    ResultadoPaso& r = resultados_[i];
                    r.estado = EstadoPaso::Fallo;
                    r.error = QStringLiteral("no se confirmó la transacción de la conexión %1: %2").arg(c->nombre, error);
                    Anota(QStringLiteral("%1 %2: fallo: %3").arg(r.paso, r.descripcion, r.error));
                }
            }
            c->transaccion_abierta = false;
        }
        if (!c->sesion_ajena) c->enlace->Desconecta();
        c->enlace.reset();
    }
}

bool Trabajo::Corre_Paso(PasoInterno& paso, ResultadoPaso& r)
{
    Anota(QStringLiteral("%1 %2: inicio").arg(paso.nombre, paso.descripcion));
    const auto t = tareas_.value(paso.tarea);
    bool ok = false;
    int conexion = 0;
    if (!t) {
        r.error = QStringLiteral("la tarea %1 no existe en el trabajo").arg(paso.tarea);
    } else {
        conexion = t->tipo == Tarea::Carga ? t->destino : t->origen;
        switch (t->tipo) {
        case Tarea::SQL: ok = Corre_SQL(*t, r); break;
        case Tarea::Exporta: ok = Corre_Exporta(*t, r); break;
        case Tarea::Carga: ok = Corre_Carga(*t, r); break;
        }
    }
    r.estado = ok ? EstadoPaso::Exito : EstadoPaso::Fallo;
    if (t) {
        const auto c = conexiones_.value(conexion);
        if (c && c->unica && !ok && !c->paso_fallido.isEmpty()) r.causa = c->paso_fallido;
        if (c && c->unica && ok && c->transaccion_abierta) {
            c->pasos_en_transaccion.append(int(&r - resultados_.data()));
        } else if (c && c->unica && !ok) {
            // Undone at once: nothing of this connection's work may be committed any more.
            if (c->transaccion_abierta) c->enlace->Deshace();
            c->transaccion_abierta = false;
            if (c->error_transaccion.isEmpty()) {
                c->error_transaccion = r.error;
                c->paso_fallido = r.descripcion.isEmpty() ? r.paso : r.descripcion;
            }
            for (const int i : c->pasos_en_transaccion) {
                ResultadoPaso& anterior = resultados_[i];
                anterior.estado = EstadoPaso::Fallo;
                anterior.error = QStringLiteral("se deshizo porque %1 falló en la misma transacción").arg(c->paso_fallido);
                anterior.causa = c->paso_fallido;
                Anota(QStringLiteral("%1 %2: deshecho: %3").arg(anterior.paso, anterior.descripcion, anterior.error));
            }
            c->pasos_en_transaccion.clear();
        }
    }
    if (ok)
        Anota(QStringLiteral("%1 %2: fin: éxito, %3 fila(s)").arg(paso.nombre, paso.descripcion).arg(r.filas));
    else
        Anota(QStringLiteral("%1 %2: fin: fallo, %3 fila(s): %4").arg(paso.nombre, paso.descripcion).arg(r.filas).arg(r.error));
    return ok;
}

bool Trabajo::Corre_SQL(const Tarea& t, ResultadoPaso& r)
{
    EnlaceBD* e = Enlace(t.origen, &r.error);
    if (!e) return false;
    conexiones_.value(t.origen)->columnas_carga.reset();
    if (!t.valores.isEmpty()) return e->Ejecuta(t.texto, t.valores, &r.error);
    for (const QString& parte : Partes_SQL(t.texto))
        if (!e->Ejecuta_Lote(parte, &r.error)) return false;
    return true;
}

bool Trabajo::Corre_Exporta(const Tarea& t, ResultadoPaso& r)
{
    const auto archivo = conexiones_.value(t.destino);
    if (!archivo || archivo->es_bd) {
        r.error = QStringLiteral("La conexión %1 no es un archivo de intercambio").arg(t.destino);
        return false;
    }
    // No file of an older run may stay behind to be taken for this step's output.
    auto falla = [&](const QString& error) {
        r.error = error;
        QFile::remove(archivo->ruta);
        return false;
    };
    EnlaceBD* e = Enlace(t.origen, &r.error);
    if (!e) return falla(r.error);
    const QByteArray consulta = t.texto.toUtf8();
    const ValoresLibpq v(t.valores);

    // The query's columns from its description, which runs nothing.
    std::vector<unsigned> tipos;
    QStringList nombres;
    {
        QString error;
        if (!e->Prepara(t.texto, v.Cuantos(), &tipos, &nombres, &error)) return falla(error);
    }
    const int n = int(tipos.size());
    FormatoIntercambio f = archivo->formato;
    if (n > 0) {
        if (f.columnas.isEmpty()) f.columnas = nombres;
        if (f.comillas.isEmpty())
            for (const unsigned tipo : tipos) f.comillas.append(Es_Texto_Por_Tipo(tipo) ? QLatin1Char('1') : QLatin1Char('0'));
        if (f.columnas.size() != n)
            return falla(QStringLiteral("La consulta da %1 columnas y el archivo %2 tiene %3").arg(n).arg(archivo->ruta).arg(f.columnas.size()));
    }

    // The file's rows straight from COPY when it can give them in the file's form.
    QList<QByteArray> literales;
    bool enlazables = true;
    for (int k = 0; k < v.Cuantos(); ++k) {
        if (!v.punteros[k]) {
            literales.append(QByteArrayLiteral("NULL"));
        } else if (v.formatos[k] != 0) {
            enlazables = false;
        } else {
            QByteArray literal;
            QString error;
            if (!e->Literal(v.datos.at(k), &literal, &error)) return falla(error);
            literales.append(literal);
        }
    }
    const std::optional<QByteArray> con_literales = enlazables ? Con_Literales(consulta, literales) : std::nullopt;
    const bool copiable = n > 0 && f.comillas.size() == n && con_literales;
    const QByteArray copia = copiable ? Copia_Exporta(*con_literales, tipos, f.comillas) : QByteArray();
    if (!copia.isEmpty()) {
        // The same rows in the same form from the same database and login: the same bytes. Not
        // inside a job's one transaction, whose rows may yet be undone.
        const auto origen = conexiones_.value(t.origen);
        const bool compartida = compartidas_ && !origen->unica;
        QByteArray clave;
        if (compartida) {
            const ParametrosBD& bd = origen->parametros;
            clave = QStringList{bd.servidor, bd.base, bd.usuario, f.columnas.join(QLatin1Char(',')), f.comillas,
                                f.encabezado ? QStringLiteral("1") : QStringLiteral("0")}
                        .join(QLatin1Char('\n'))
                        .toUtf8() +
                    '\n' + copia;
            if (compartidas_->Copia(clave, archivo->ruta, &r.filas, permisos_)) return true;
        }
        QString error;
        // Each row of an export costs far more to join and format than to pass from a worker to
        // the leader, but the server's default weighs that passing so high that the largest files
        // were made in one process. Only for this statement: the job's other steps plan as before.
        if (!e->Ejecuta(QStringLiteral("SET parallel_tuple_cost = 0.01"), {}, &error)) return falla(error);
        const bool iniciada = e->Inicia_Copia_Salida(copia, &error);
        EscritorIntercambio escritor;
        QString error_copia;
        if (iniciada) {
            escritor.Abre(archivo->ruta, f, &error, permisos_);
            QByteArrayView fila;
            while (e->Lee_Copia(&fila, &error_copia)) {
                // COPY ends each row with LF; the file's rows end with CR LF.
                if (error.isEmpty()) escritor.Escribe_Linea(fila.data(), fila.size() - 1, &error);
            }
        }
        // A job inside a transaction that the copy broke cannot reset; the transaction's end does.
        e->Ejecuta(QStringLiteral("RESET parallel_tuple_cost"));
        if (!iniciada) return falla(error);
        if (error.isEmpty()) error = error_copia;
        if (!error.isEmpty()) return falla(error);
        if (!escritor.Cierra(&error)) return falla(error);
        r.filas = escritor.Filas();
        if (compartida) compartidas_->Anota(clave, archivo->ruta, r.filas);
        return true;
    }

    // The file opens with the query's first answer: a query that fails leaves no file.
    EscritorIntercambio escritor;
    bool abierto = false;
    QString error;
    QStringList valores(n);
    QList<bool> nulos(n);
    const bool leida = e->Recorre_Preparada(t.valores, [&](const FilaBD* fila) {
        if (!abierto && !escritor.Abre(archivo->ruta, f, &error, permisos_)) return false;
        abierto = true;
        if (!fila) return true;
        for (int k = 0; k < n; ++k) {
            nulos[k] = fila->Nulo(k);
            valores[k] = nulos[k] ? QString() : Texto_Campo(tipos[k], fila->Valor(k), fila->Largo(k));
        }
        return escritor.Escribe_Texto(valores, nulos, &error);
    }, &error);
    if (!leida && error.isEmpty()) error = QStringLiteral("La consulta de exportación no devuelve filas");
    if (!error.isEmpty()) return falla(error);
    if (!escritor.Cierra(&error)) return falla(error);
    r.filas = escritor.Filas();
    return true;
}

bool Trabajo::Corre_Carga(const Tarea& t, ResultadoPaso& r)
{
    const auto archivo = conexiones_.value(t.origen);
    if (!archivo || archivo->es_bd) {
        r.error = QStringLiteral("La conexión %1 no es un archivo de intercambio").arg(t.origen);
        return false;
    }
    LectorIntercambio lector;
    if (!lector.Abre(archivo->ruta, archivo->formato, &r.error)) return false;
    EnlaceBD* e = Enlace(t.destino, &r.error);
    if (!e) return false;

    // The table's columns and types from the catalog: read with those of the job's other loads on
    // this connection, or alone when that found none (the table's own error then says why).
    using Columna = ColumnaCarga;
    QList<Columna> columnas;
    QString tabla_sql;
    {
        const auto destino_c = conexiones_.value(t.destino);
        if (!destino_c->columnas_carga) {
            // Only plain names: one the server could not even parse would undo the job's transaction here.
            static const QRegularExpression nombre_simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
            QStringList tablas;
            for (const auto& otra : tareas_)
                if (otra->tipo == Tarea::Carga && otra->destino == t.destino && nombre_simple.match(otra->tabla).hasMatch()
                    && !tablas.contains(otra->tabla))
                    tablas << otra->tabla;
            QHash<QString, QList<QStringList>> leidas;
            QString error;
            const auto filas = e->Filas(QStringLiteral(
                "SELECT x.nombre, a.attname::text, quote_ident(a.attname), b.typcategory::text, b.oid::int, "
                "CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END, x.tabla::regclass::text "
                "FROM (SELECT n AS nombre, to_regclass(n) AS tabla FROM unnest(string_to_array($1, E'\\n')) AS n) x "
                "JOIN pg_attribute a ON a.attrelid = x.tabla JOIN pg_type t ON t.oid = a.atttypid "
                "JOIN pg_type b ON b.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END "
                "WHERE a.attnum > 0 AND NOT a.attisdropped ORDER BY x.nombre, a.attnum"),
                {tablas.join(QLatin1Char('\n'))}, &error);
            for (const QStringList& f : filas) leidas[f.at(0)].append(f.mid(1));
            destino_c->columnas_carga = leidas;
        }
        QString error;
        auto filas = destino_c->columnas_carga->value(t.tabla);
        if (filas.isEmpty())
            filas = e->Filas(QStringLiteral(
                "SELECT a.attname::text, quote_ident(a.attname), b.typcategory::text, b.oid::int, "
                "CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END, $1::regclass::text "
                "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                "JOIN pg_type b ON b.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END "
                "WHERE a.attrelid = $1::regclass AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
                {t.tabla}, &error);
        if (filas.isEmpty()) {
            r.error = error.isEmpty() ? QStringLiteral("La tabla %1 no tiene columnas").arg(t.tabla) : error;
            return false;
        }
        for (const QStringList& f : filas) {
            Columna col;
            col.nombre = f.at(0);
            col.sql = f.at(1);
            col.categoria = f.at(2).isEmpty() ? QChar() : f.at(2).at(0);
            col.texto = f.at(2) == QLatin1String("S");
            col.bytea = f.at(3).toUInt() == tipo_bd::Bytea;
            const int modificador = f.at(4).toInt();
            // char(n) and varchar(n) carry n + 4 in their modifier.
            if (col.texto && (f.at(3) == QLatin1String("1042") || f.at(3) == QLatin1String("1043")) && modificador > 4)
                col.largo = modificador - 4;
            // numeric(p,s) carries ((p << 16) | s) + 4.
            if (f.at(3).toUInt() == tipo_bd::Numerico && modificador >= 4) col.escala = (modificador - 4) & 0xffff;
            col.hora = f.at(3).toUInt() == tipo_bd::Hora || f.at(3).toUInt() == tipo_bd::Hora_Zona;
            col.controles = controles_ && col.texto && !controles_->contains(col.nombre, Qt::CaseInsensitive);
            columnas.append(col);
            tabla_sql = f.at(5);
        }
    }
    // Each map: the file column it reads and the table column it fills.
    static const QRegularExpression posicional(QStringLiteral("^Col(\\d{3})$"), QRegularExpression::CaseInsensitiveOption);
    const QStringList encabezado = lector.Encabezado();
    QList<int> origenes;
    QList<Columna> destinos;
    QStringList lista;
    for (const MapaColumna& m : t.mapas) {
        int origen = -1;
        for (int k = 0; k < encabezado.size(); ++k)
            if (encabezado.at(k).compare(m.origen, Qt::CaseInsensitive) == 0) origen = k;
        const auto coincide = posicional.match(m.origen);
        if (origen < 0 && coincide.hasMatch()) origen = coincide.captured(1).toInt() - 1;
        if (origen < 0 || (lector.Columnas() > 0 && origen >= lector.Columnas())) {
            r.error = QStringLiteral("El archivo %1 no tiene la columna %2").arg(archivo->ruta, m.origen);
            return false;
        }
        const Columna* destino = nullptr;
        for (const Columna& col : columnas)
            if (col.nombre.compare(m.destino, Qt::CaseInsensitive) == 0) destino = &col;
        if (!destino) {
            r.error = QStringLiteral("La tabla %1 no tiene la columna %2").arg(t.tabla, m.destino);
            return false;
        }
        origenes.append(origen);
        destinos.append(*destino);
        lista.append(destino->sql);
    }
    if (t.mapas.isEmpty()) {
        r.error = QStringLiteral("La carga de %1 no tiene columnas").arg(t.tabla);
        return false;
    }
    // The row's line goes last, after the file's columns, so that a refusal names the file's column.
    if (!t.columna_linea.isEmpty()) {
        const auto linea = std::find_if(columnas.cbegin(), columnas.cend(),
                                        [&](const Columna& c) { return c.nombre.compare(t.columna_linea, Qt::CaseInsensitive) == 0; });
        if (linea == columnas.cend()) {
            r.error = QStringLiteral("La tabla %1 no tiene la columna %2").arg(t.tabla, t.columna_linea);
            return false;
        }
        lista.append(linea->sql);
    }

    const auto archivo_c = conexiones_.value(t.destino);
    const bool propia = !archivo_c->unica;
    if (propia && !e->Inicia(&r.error)) return false;
    auto falla = [&](const QString& error) {
        r.error = error;
        r.filas = 0;
        if (propia) e->Deshace();
        return false;
    };
    {
        QString error;
        if (!e->Inicia_Copia_Entrada(
                QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabla_sql, lista.join(QStringLiteral(", "))).toUtf8(), &error))
            return falla(error);
    }
    QByteArray bufer;
    bufer.reserve(Bufer_Copia + 4096);
    QStringList valores;
    QList<bool> nulos;
    QString error_lectura;
    QString error_envio;
    while (lector.Siguiente(&valores, &nulos, &error_lectura)) {
        for (int k = 0; k < origenes.size(); ++k) {
            if (k > 0) bufer.append('\t');
            const int o = origenes.at(k);
            if (o >= valores.size()) {
                error_lectura = QStringLiteral("%1: la fila %2 no tiene la columna %3").arg(archivo->ruta).arg(lector.Filas()).arg(o + 1);
                break;
            }
            const Columna& d = destinos.at(k);
            const QString& valor = valores.at(o);
            const QString rechazo = Rechazo_Valor(d, valor);
            if (!rechazo.isEmpty()) {
                error_lectura = QStringLiteral("%1, línea %2: %3").arg(QFileInfo(archivo->ruta).fileName()).arg(lector.Linea_Fila()).arg(rechazo);
                break;
            }
            if (d.texto)
                Agrega_Copia(bufer, valor.toUtf8());   // blanks beyond the column's width the server drops
            else if (valor.isEmpty())
                bufer.append("\\N");
            else if (d.bytea)
                bufer.append("\\\\x").append(valor.toLatin1());
            else
                Agrega_Copia(bufer, valor.toUtf8());
        }
        if (!error_lectura.isEmpty()) break;
        if (!t.columna_linea.isEmpty()) bufer.append('\t').append(QByteArray::number(lector.Linea_Fila()));
        bufer.append('\n');
        if (bufer.size() >= Bufer_Copia) {
            if (!e->Envia_Copia(bufer, &error_envio)) break;
            bufer.clear();
        }
    }
    if (error_lectura.isEmpty() && error_envio.isEmpty() && !bufer.isEmpty()) e->Envia_Copia(bufer, &error_envio);
    const QString motivo = !error_lectura.isEmpty() ? error_lectura : error_envio;
    if (!motivo.isEmpty()) {
        // Abandoning the COPY undoes every row sent so far.
        e->Abandona_Copia(motivo);
        return falla(motivo);
    }
    QString error;
    std::optional<Campos_Error> rechazo;
    if (!e->Termina_Copia(&error, &rechazo)) {
        if (rechazo) error = Texto_Rechazo_Carga(*rechazo, *e, archivo->ruta, archivo->formato, t.tabla, origenes, destinos);
        return falla(error);
    }
    if (propia && !e->Confirma(&r.error)) return falla(r.error);
    r.filas = lector.Filas();
    return true;
}
