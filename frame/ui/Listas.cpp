/*
 * Shows database rows in a flat tree view, reading cell texts from the results on demand instead
 * of copying them. The column definitions gather in globals: they are defined first, then turned
 * into headings, and the fill builds its query from them and loads the result into the model. The
 * model keeps the list's order as small records pointing into results or plain texts, so sorting,
 * removing and re-reading a row move records and leave the results untouched. A sort turns the
 * server's raw values into 16-byte keys, orders those by counting passes, and compares whole
 * values just for ties the keys cannot settle. Searching, marking and selecting work on the same
 * records, some counting rows and columns from 1 and some from 0.
 */
#include "frame/ui/Listas.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/db/TiposBD.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

// Outlives the fill: Llena_Lista leaves these entries in place, so Compara_Columnas can still
// check a list's headings against them afterwards.
std::vector<Columna_Lista> Columnas_Lista;
// Llena_Lista sets this to 0 without emptying Columnas_Lista. The next Define_Columna raises it to
// 1 and resizes the vector to 1, which is how a new set of columns drops the previous one.
int Total_Columnas = 0;
// The text after Order By in Llena_Lista, which does not clear it. A plain column number such as
// "2 desc" also tells the model its order; other text is sent to the server but leaves the model
// without a known order.
QString Orden_Lista;

namespace {

Qt::Alignment Alineacion_Qt(int alineacion)
{
    switch (alineacion) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A row of the list: a row of one of the results that filled it, or plain texts (fuente -1).
struct Registro {
    // Index into ModeloLista::fuentes. Those entries are added at the end and dropped all
    // together, never one by one, because removing one would shift the numbers held here.
    qint32 fuente = 0;
    // The row inside its result, or the index in `textos` when fuente is -1. It does not change
    // when the list is sorted; the place in the list is the record's position in `filas`.
    qint32 fila = 0;
    quint8 marca = Qt::Unchecked;
};

// Identifies a row whatever its place in the list, so cached items and overwritten cells follow it
// through a sort. The source fills the high half: fuente 1, fila 5 gives 0x0000000100000005, and a
// row of plain texts has all high bits set.
quint64 Llave(const Registro& r) { return (quint64(quint32(r.fuente)) << 32) | quint32(r.fila); }

struct Encabezado {
    QString titulo;
    Qt::Alignment alineacion;
};

// A column's display, worked out once per fill.
struct Formato {
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    bool numerica = false;
    QString formato;
    // Counted from the format text when the list is filled, not taken from the column's Decimales,
    // so a search rounds to the digits the format has.
    int decimales = 0;  // those the format rounds to
};

// How a column's values compare, from the type the server gave it: Texto by bytes (codes, dates,
// and text the server sorts in "C"), Cotejada by the collator the server sorts it with.
enum class Clase { Texto, Decimal, Flotante, Cotejada };

// Does not return Cotejada: the type alone cannot tell how text is sorted. Clase_Columna turns
// Texto into Cotejada once the column's locale is known.
Clase Clase_Tipo(unsigned tipo)
{
    if (Es_Tipo_Numerico(tipo)) return Clase::Decimal;
    if (tipo == tipo_bd::Float4 || tipo == tipo_bd::Float8) return Clase::Flotante;
    return Clase::Texto;
}

// text, char(n) and varchar: the types whose order is a collation's.
bool Es_Tipo_Cotejable(unsigned tipo) { return tipo == tipo_bd::Texto || tipo == tipo_bd::Caracter || tipo == tipo_bd::Varchar; }

// One collator per ICU locale a server names, made once: building one costs more than a sort.
const QCollator& Cotejador(const QString& locale)
{
    // The collators sit behind pointers in a map, so a returned reference stays valid when other
    // locales are added. The map has no lock; calls belong to one thread.
    static std::map<QString, std::unique_ptr<QCollator>> cotejadores;
    auto& c = cotejadores[locale];
    if (!c) c = std::make_unique<QCollator>(QLocale(locale));
    return *c;
}

// The ICU locale the server orders each text column of a query by, for the columns asked
// (from 0); empty for those it orders by bytes. Asked once per query and database, without a row.
std::vector<QString> Cotejos_Servidor(const QString& consulta, int campos, const std::vector<int>& columnas)
{
    static std::map<QString, std::vector<QString>> leidos;
    // The database is part of the key because the same query text may meet other collations in
    // another database.
    const QString llave = Nombre_BD + QLatin1Char('\n') + consulta;
    if (const auto l = leidos.find(llave); l != leidos.end()) return l->second;
    QStringList nombres, expresiones;
    for (int i = 1; i <= campos; ++i) nombres << QStringLiteral("c%1").arg(i);
    // Each expression yields the database's ICU locale when the column uses the default collation,
    // the collation's own locale when that one is ICU, and null otherwise. Columns are addressed
    // as x.c1, x.c2 and so on, so fields that are expressions or repeat a name can still be asked
    // about.
    for (int c : columnas)
        expresiones << QStringLiteral(
                           "(SELECT CASE WHEN k.oid = 'default'::regcollation THEN (SELECT d.daticulocale FROM pg_database d "
                           "WHERE d.datname = current_database() AND d.datlocprovider = 'i') WHEN k.collprovider = 'i' "
                           "THEN k.colliculocale END FROM pg_collation k WHERE k.oid = pg_collation_for(x.c%1)::regcollation)")
                           .arg(c + 1);
    // Joining a one-row table to the query ON false gives exactly one row with null columns. The
    // server still has to work out the columns' collations, yet none of the query's rows is
    // needed.
    const QStringList fila = Lee_Fila_Catalogo(QStringLiteral("SELECT ") + expresiones.join(QStringLiteral(", "))
                                               + QStringLiteral(" FROM (SELECT 1) u LEFT JOIN (") + consulta
                                               + QStringLiteral(") x(") + nombres.join(QStringLiteral(", "))
                                               + QStringLiteral(") ON false"));
    // One entry per field, with the answers put back at their own columns: asked for columns 0 and
    // 3 of five, the first answer goes to entry 0, the second to entry 3, and the others stay
    // empty.
    std::vector<QString> cotejos(size_t(std::max(campos, 0)));
    for (size_t i = 0; i < columnas.size() && i < size_t(fila.size()); ++i) cotejos[size_t(columnas[i])] = fila[qsizetype(i)];
    // A query that failed is asked again next time; its columns sort by bytes meanwhile.
    if (!fila.isEmpty()) leidos.emplace(llave, cotejos);
    return cotejos;
}

// A view of a value's bytes that owns nothing, so the result it was read from must outlive it. In
// a sort, a null pointer with length -1 stands for a row of plain texts, and with length 0 or more
// for a database null.
struct Crudo {
    const char* p = nullptr;  // nullptr: a null
    int largo = 0;
};

// char(n) compares without its padding, as the server compares it.
Crudo Sin_Relleno(Crudo c)
{
    while (c.p && c.largo > 0 && c.p[c.largo - 1] == ' ') --c.largo;
    // A value made of blanks alone ends with length 0 but keeps its pointer, so it still counts as
    // a value and not as a null.
    return c;
}

// Bytes break the collator's ties, as the server does for a deterministic collation.
int Compara_Bytes(const Crudo& a, const Crudo& b)
{
    // Neither value may be null here. Bytes compare as unsigned, and when the shorter value begins
    // the longer one the shorter goes first: "AB" before "ABC".
    const int c = std::memcmp(a.p, b.p, static_cast<size_t>(std::min(a.largo, b.largo)));
    if (c) return c < 0 ? -1 : 1;
    return a.largo == b.largo ? 0 : (a.largo < b.largo ? -1 : 1);
}

// Magnitudes in the server's canonical text ("12.50", no leading zeros).
int Compara_Magnitud(const char* a, int la, const char* b, int lb)
{
    // Without leading zeros, more whole digits mean a larger number, so "100" beats "99" by length
    // before any digit is compared. With equal lengths the digits compare as text.
    const int ea = static_cast<int>(std::find(a, a + la, '.') - a);
    const int eb = static_cast<int>(std::find(b, b + lb, '.') - b);
    if (ea != eb) return ea < eb ? -1 : 1;
    if (const int c = std::memcmp(a, b, static_cast<size_t>(ea))) return c < 0 ? -1 : 1;
    // Steps over the point. The minimum keeps the pointer at the end when there is no point, which
    // leaves a fraction of no digits.
    const char* fa = a + std::min(ea + 1, la);
    const char* fb = b + std::min(eb + 1, lb);
    const int na = la - static_cast<int>(fa - a), nb = lb - static_cast<int>(fb - b);
    for (int i = 0; i < std::max(na, nb); ++i) {
        // Missing decimals count as zeros, so "1.5" and "1.50" are equal.
        const char x = i < na ? fa[i] : '0', y = i < nb ? fb[i] : '0';
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Where a decimal goes among the others: -Infinity 0, a number 1, Infinity 2, NaN 3.
int Rango_Decimal(const Crudo& c)
{
    // The special values are told by their letters: NaN begins with N, and both infinities end in
    // y, with a leading minus for the negative one.
    if (c.largo > 0 && c.p[0] == 'N') return 3;
    if (c.largo > 0 && c.p[c.largo - 1] == 'y') return c.p[0] == '-' ? 0 : 2;
    return 1;
}

// As the database orders: nulls after every value, NaN after every number and infinity.
int Compara_Crudos(const Crudo& a, const Crudo& b, Clase clase, const QCollator* cotejador = nullptr)
{
    // Two nulls give 0, a value against a null gives -1, and a null against a value gives 1.
    if (!a.p || !b.p) return (a.p ? -1 : 0) + (b.p ? 1 : 0);
    switch (clase) {
    case Clase::Decimal: {
        const int ra = Rango_Decimal(a), rb = Rango_Decimal(b);
        // When either side is special the rank decides alone, and two of the same rank are equal.
        // Past this line both are plain numbers, as the digit comparison needs.
        if (ra != 1 || rb != 1) return ra == rb ? 0 : (ra < rb ? -1 : 1);
        const bool neg_a = a.largo > 0 && a.p[0] == '-', neg_b = b.largo > 0 && b.p[0] == '-';
        if (neg_a != neg_b) return neg_a ? -1 : 1;
        // Adding the flag skips the minus sign. Between two negatives the larger magnitude is the
        // smaller number: for -12.5 and -3 the magnitudes give 1, which is returned as -1.
        const int c = Compara_Magnitud(a.p + neg_a, a.largo - neg_a, b.p + neg_b, b.largo - neg_b);
        return neg_a ? -c : c;
    }
    case Clase::Flotante: {
        // strtod takes no length, so the value must be followed by a character that cannot
        // continue a number.
        const double x = std::strtod(a.p, nullptr), y = std::strtod(b.p, nullptr);
        if (std::isnan(x) || std::isnan(y)) return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case Clase::Cotejada:
        // This class needs a collator; the default null argument suits the other classes alone. A
        // tie falls through to the byte comparison below.
        if (const int c = cotejador->compare(QString::fromUtf8(a.p, a.largo), QString::fromUtf8(b.p, b.largo))) return c;
        break;
    case Clase::Texto: break;
    }
    // Byte order of UTF-8 is the order of the C collation.
    return Compara_Bytes(a, b);
}

using Entero = __int128;

Entero Potencia(int n)
{
    // Gives 1 for zero or a negative n. The largest power of ten a signed 128-bit number holds is
    // 10^38.
    Entero p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Rounds v, in units of 10^-desde, to units of 10^-hasta, half away from zero as the formats do.
Entero Reescala(Entero v, int desde, int hasta)
{
    // Widening multiplies exactly: 12 from one decimal to three becomes 1200. Narrowing works on
    // the magnitude so both signs round alike: 1255 from three decimals to two has remainder 5 of
    // 10, rounds up to 126, and -1255 gives -126.
    if (hasta >= desde) return v * Potencia(hasta - desde);
    const Entero p = Potencia(desde - hasta);
    const bool negativo = v < 0;
    Entero m = negativo ? -v : v;
    const bool sube = (m % p) * 2 >= p;
    m = m / p + (sube ? 1 : 0);
    return negativo ? -m : m;
}

// The value a numeric cell shows, in units of 10^-escala, worked out from the server's text
// without formatting it: rounded as the field's display and then the column's format round it.
// False when it is too long to tell this way.
bool Valor_Mostrado(const Crudo& c, int primera, int decimales, int escala, Entero& valor)
{
    valor = 0;
    // A null or NaN takes part in the comparison as 0.
    if (!c.p || (c.largo > 0 && c.p[0] == 'N')) return true;
    const bool negativo = c.p[0] == '-';
    const char* p = c.p + negativo;
    const char* fin = c.p + c.largo;
    const char* punto = std::find(p, fin, '.');
    const int fraccion = punto < fin ? static_cast<int>(fin - punto - 1) : 0;
    // With a first rounding to `primera` decimals, one digit beyond them is read and the rest
    // ignored: "1.2349" with primera 2 reads 1234 and rounds to 123. A negative primera means
    // there is no first rounding, and the whole fraction is read.
    const int exacta = primera >= 0 ? std::min(fraccion, primera + 1) : fraccion;
    // Beyond these lengths the function gives up, and Busca_Fila compares that row by its
    // formatted text instead.
    if ((punto - p) + exacta > 34 || escala > 34) return false;
    Entero m = 0;
    for (const char* q = p; q < punto; ++q) m = m * 10 + (*q - '0');
    for (int i = 0; i < exacta; ++i) m = m * 10 + (punto[1 + i] - '0');
    int actual = exacta;
    if (primera >= 0) {
        // Only the digit after the kept ones decides, as the display's rounding reads it.
        m = Reescala(m, actual, primera);
        actual = primera;
    }
    // Rounds to the column's decimals first and widens afterwards, since the extra places must
    // come out as zeros. "2.345" with no first rounding, two decimals and scale 3 goes 2345, 235,
    // 2350.
    m = Reescala(m, actual, decimales);
    m = Reescala(m, decimales, escala);
    valor = negativo ? -m : m;
    return true;
}

// Digits past `escala` would be dropped, so the caller passes a scale at least as long as the
// fraction. "12.5" at scale 3 becomes 12500.
Entero Valor_Decimal(const Decimal& d, int escala)
{
    Entero m = 0;
    for (QChar c : d.entero) m = m * 10 + (c.unicode() - '0');
    for (int i = 0; i < escala; ++i) m = m * 10 + (i < d.fraccion.size() ? d.fraccion.at(i).unicode() - '0' : 0);
    return d.negativo ? -m : m;
}

// Text that cannot be read as a number becomes a fresh Decimal, not whatever a failed read left
// behind.
Decimal Numero(const QString& texto)
{
    Decimal d;
    if (!Lee_Decimal(texto, d)) d = Decimal{};
    return d;
}

// One ICU collator per locale, made once, set as QCollator sets its own: its sort keys, compared
// as bytes, order as QCollator::compare does. Null when ICU does not know the locale.
UCollator* Cotejador_ICU(const QString& locale)
{
    // A locale that ICU cannot open is stored too, as null, so it is tried once and later calls go
    // straight to the QCollator path.
    static std::map<QString, std::unique_ptr<UCollator, void (*)(UCollator*)>> cotejadores;
    auto c = cotejadores.find(locale);
    if (c == cotejadores.end()) {
        UErrorCode estado = U_ZERO_ERROR;
        // ICU takes underscores where the BCP 47 name has hyphens: "es-MX" is opened as "es_MX".
        UCollator* nuevo = ucol_open(QLocale(locale).bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1().constData(), &estado);
        if (U_FAILURE(estado)) nuevo = nullptr;
        if (nuevo) {
            ucol_setAttribute(nuevo, UCOL_NORMALIZATION_MODE, UCOL_ON, &estado);
            ucol_setAttribute(nuevo, UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &estado);
            ucol_setAttribute(nuevo, UCOL_NUMERIC_COLLATION, UCOL_OFF, &estado);
            ucol_setAttribute(nuevo, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &estado);
            // ICU calls do nothing once the status holds an error, so one check covers the four
            // settings. A collator only partly set would order differently from QCollator, hence
            // it is closed and treated as absent.
            if (U_FAILURE(estado)) {
                ucol_close(nuevo);
                nuevo = nullptr;
            }
        }
        c = cotejadores.emplace(locale, std::unique_ptr<UCollator, void (*)(UCollator*)>(nuevo, [](UCollator* u) {
                                    if (u) ucol_close(u);
                                })).first;
    }
    // The map keeps ownership; callers must not close the collator.
    return c->second.get();
}

// A row's leading sort key: its group, where the server puts what is not a plain value (-Infinity
// 0, values 1, Infinity 2, NaN 3, nulls 4, the list's own rows of texts 5), and 16 bytes compared
// as two unsigned numbers. Exact when equal keys mean equal values.
struct Clave_Orden {
    quint64 alto = 0;
    quint64 bajo = 0;
    // The row's place in the list before the sort. It is left out of Compara_Claves, and it both
    // finds the record again and settles ties.
    quint32 fila = 0;
    quint8 grupo = 1;
    // While false, rows with equal keys are read again and compared whole by ModeloLista::Ordena.
    bool exacta = false;
};

int Compara_Claves(const Clave_Orden& a, const Clave_Orden& b)
{
    if (a.grupo != b.grupo) return a.grupo < b.grupo ? -1 : 1;
    if (a.alto != b.alto) return a.alto < b.alto ? -1 : 1;
    if (a.bajo != b.bajo) return a.bajo < b.bajo ? -1 : 1;
    return 0;
}

// The first 16 bytes, in order, padded with zeros (a value holds none).
void Prefijo(Clave_Orden& k, const unsigned char* p, size_t largo)
{
    // The first byte goes to the highest position, so comparing the two numbers gives the same
    // answer as comparing the bytes. "AB" makes alto 0x4142000000000000 and bajo 0.
    unsigned char b[16] = {};
    std::memcpy(b, p, std::min<size_t>(largo, 16));
    for (int i = 0; i < 8; ++i) k.alto = (k.alto << 8) | b[i];
    for (int i = 8; i < 16; ++i) k.bajo = (k.bajo << 8) | b[i];
}

// A collated column's values as its collator orders them: a value's leading key is the start of its
// ICU sort key.
class Cotejo_Valores {
public:
    Cotejo_Valores() = default;
    // Both collators are borrowed from the per-locale caches, so copying this object is cheap and
    // nothing is released with it.
    explicit Cotejo_Valores(const QString& locale) : icu_(Cotejador_ICU(locale)), qt_(&Cotejador(locale)) {}

    // When false, the keys of a collated column stay zero and inexact. Its values then form one
    // long tie that Ordena sorts with Compara: slower, but it needs no sort keys.
    bool Con_Claves() const { return icu_ != nullptr; }

    // The leading keys of the values that are not null: only each sort key's first 16 bytes, which
    // order the values whose beginnings differ (the rest compare whole). `claves` holds the keys of
    // the places `lectura` names for the values of `crudos`. A long column is split among a few
    // threads, each with its own copy of the collator.
    void Prefijos(const std::vector<Crudo>& crudos, const std::vector<quint32>& lectura, std::vector<Clave_Orden>& claves) const
    {
        // `lectura` names each place once, so the threads write to different elements of `claves`
        // and need no lock.
        const auto parte = [&](const UCollator* icu, size_t desde, size_t hasta) {
            for (size_t n = desde; n < hasta; ++n)
                if (crudos[n].p) Prefijo_De(icu, crudos[n], claves[lectura[n]]);
        };
        // The number of parts follows the size: 3000 values give one part, 9000 give two when the
        // processor has them, and there are never more than four.
        const size_t total = crudos.size();
        // A thread is worth its start from some thousands of values on.
        const size_t hilos = std::clamp<size_t>(std::min<size_t>(total / 4000, std::thread::hardware_concurrency()), 1, 4);
        // The threads use these copies through plain pointers, so the copies have to live until
        // the joins at the end.
        std::vector<std::unique_ptr<UCollator, void (*)(UCollator*)>> copias;
        std::vector<std::thread> otros;
        std::vector<std::pair<size_t, size_t>> propias;
        for (size_t h = 0; h < hilos; ++h) {
            // Dividing after multiplying leaves neither gap nor overlap: 12001 values in three
            // parts give 0 to 4000, 4000 to 8000 and 8000 to 12001.
            const size_t desde = total * h / hilos, hasta = total * (h + 1) / hilos;
            if (h > 0) {
                UErrorCode estado = U_ZERO_ERROR;
                copias.emplace_back(ucol_clone(icu_, &estado), [](UCollator* u) {
                    if (u) ucol_close(u);
                });
                if (U_SUCCESS(estado) && copias.back()) {
                    // A thread that cannot start throws; the exception is swallowed and the part
                    // falls to the calling thread, so the work is done either way.
                    try {
                        otros.emplace_back(parte, copias.back().get(), desde, hasta);
                        continue;
                    } catch (const std::system_error&) {
                    }
                }
            }
            // A part no copy of the collator could take stays for this thread.
            propias.emplace_back(desde, hasta);
        }
        // The calling thread does its own parts before joining, so that they run at the same time
        // as the others.
        for (const auto& [desde, hasta] : propias) parte(icu_, desde, hasta);
        for (std::thread& t : otros) t.join();
    }

    // Two values (neither null): the same order as their whole sort keys.
    int Compara(const Crudo& a, const Crudo& b) const
    {
        int c = 0;
        if (icu_) {
            UErrorCode estado = U_ZERO_ERROR;
            c = ucol_strcollUTF8(icu_, a.p, a.largo, b.p, b.largo, &estado);
        } else {
            c = qt_->compare(QString::fromUtf8(a.p, a.largo), QString::fromUtf8(b.p, b.largo));
        }
        // Zero means the collator sees no difference, not that the bytes are equal; Ordena then
        // compares the bytes.
        return c ? (c < 0 ? -1 : 1) : 0;
    }

private:
    static void Prefijo_De(const UCollator* icu, const Crudo& c, Clave_Orden& k)
    {
        UCharIterator texto;
        uiter_setUTF8(&texto, c.p, c.largo);
        // Two zeros tell ICU to begin at the start of the sort key. One call for 16 bytes avoids
        // building the rest of the key for long texts.
        uint32_t estado_clave[2] = {0, 0};
        UErrorCode estado = U_ZERO_ERROR;
        unsigned char clave[16];
        const int32_t largo = ucol_nextSortKeyPart(icu, &texto, estado_clave, clave, 16, &estado);
        // The key's `exacta` stays false, because equal beginnings of sort keys do not prove equal
        // texts.
        Prefijo(k, clave, U_SUCCESS(estado) ? size_t(std::max(largo, 0)) : 0);
    }

    UCollator* icu_ = nullptr;
    const QCollator* qt_ = nullptr;
};

// A decimal in the server's canonical text, its digits split at the point; false if it is not one.
bool Partes_Decimal(const Crudo& c, bool& negativo, int& enteros, int& fraccion)
{
    // "-12.50" gives negativo, 2 whole digits and 2 decimals. Text with no digits at all is
    // refused, and so is a second point or an exponent, since past the first point anything but a
    // digit fails the loop.
    const char* p = c.p;
    const char* fin = c.p + c.largo;
    negativo = p < fin && *p == '-';
    p += negativo;
    const char* punto = std::find(p, fin, '.');
    enteros = static_cast<int>(punto - p);
    fraccion = punto < fin ? static_cast<int>(fin - punto - 1) : 0;
    if (enteros == 0 && fraccion == 0) return false;
    for (const char* q = p; q < fin; ++q)
        if (q != punto && (*q < '0' || *q > '9')) return false;
    return true;
}

// The leading keys of the rows by their place in the list; `crudos` holds the values of the places
// `lectura` names, in that order.
std::vector<Clave_Orden> Claves_Orden(const std::vector<Crudo>& crudos, const std::vector<quint32>& lectura, Clase clase,
                                      const Cotejo_Valores& cotejo)
{
    const size_t total = lectura.size();
    std::vector<Clave_Orden> claves(total);
    // Keys are built in list order whatever the reading order, so the stable passes of
    // Ordena_Claves keep equal rows as they were.
    for (size_t i = 0; i < total; ++i) claves[i].fila = static_cast<quint32>(i);
    // Decimals become whole numbers at the column's widest scale when every one fits in 38 digits.
    int escala = 0, enteros = 0;
    bool decimales = clase == Clase::Decimal;
    if (decimales)
        for (const Crudo& c : crudos) {
            // Nulls, infinities and NaN are placed by their group alone and must not affect the
            // scale.
            if (!c.p || Rango_Decimal(c) != 1) continue;
            bool negativo = false;
            int e = 0, f = 0;
            // All keys have to share one scale, so a single value that cannot be split turns
            // whole-number keys off for the column. Its numbers then keep zero, inexact keys and
            // are compared whole.
            if (!Partes_Decimal(c, negativo, e, f)) {
                decimales = false;
                break;
            }
            escala = std::max(escala, f);
            enteros = std::max(enteros, e);
        }
    // The two widths may come from different values: 12345.6 and 1.2345 need 5 + 4 = 9 digits. The
    // limit counts what the widest whole part and the widest fraction take together.
    if (enteros + escala > 37) decimales = false;
    // Up to 18 digits a decimal is read in 64 bits.
    const bool cortos = enteros + escala <= 18;
    for (size_t n = 0; n < lectura.size(); ++n) {
        const Crudo& c = crudos[n];
        Clave_Orden& k = claves[lectura[n]];
        if (!c.p) {
            // Database nulls are all equal, so their key is exact. Rows of plain texts share group
            // 5 but still need their texts compared.
            k.grupo = c.largo < 0 ? 5 : 4;
            k.exacta = c.largo >= 0;
            continue;
        }
        switch (clase) {
        case Clase::Decimal: {
            k.grupo = static_cast<quint8>(Rango_Decimal(c));
            if (k.grupo != 1) {
                k.exacta = true;
            } else if (decimales) {
                const bool negativo = c.p[0] == '-';
                const char* fin = c.p + c.largo;
                const char* punto = std::find(c.p, fin, '.');
                const int f = punto < fin ? static_cast<int>(fin - punto - 1) : 0;
                Entero v = 0;
                if (cortos) {
                    qint64 w = 0;
                    for (const char* q = c.p + negativo; q < fin; ++q)
                        if (q != punto) w = w * 10 + (*q - '0');
                    // Brings the value to the common scale: with escala 3, "12.5" is read as 125
                    // and becomes 12500.
                    for (int d = f; d < escala; ++d) w *= 10;
                    v = w;
                } else {
                    for (const char* q = c.p + negativo; q < fin; ++q)
                        if (q != punto) v = v * 10 + (*q - '0');
                    v *= Potencia(escala - f);
                }
                // Flipping the top bit of a two's complement number makes unsigned order match
                // signed order: negatives fall in the lower half, zero and positives in the upper.
                const unsigned __int128 u = static_cast<unsigned __int128>(negativo ? -v : v) ^ (static_cast<unsigned __int128>(1) << 127);
                k.alto = static_cast<quint64>(u >> 64);
                k.bajo = static_cast<quint64>(u);
                k.exacta = true;
            }
            break;
        }
        case Clase::Flotante: {
            double d = std::strtod(c.p, nullptr);
            if (std::isnan(d)) {
                k.grupo = 3;
            } else {
                // Negative zero equals zero but has other bits; this assignment gives both the
                // same key.
                if (d == 0) d = 0;
                quint64 bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                // Makes the bits of a double sort as an unsigned number. Positives get the top bit
                // so they go above negatives; negatives are inverted whole, because their larger
                // magnitudes have to come first.
                k.alto = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
            }
            k.exacta = true;
            break;
        }
        case Clase::Cotejada: break;
        case Clase::Texto:
            Prefijo(k, reinterpret_cast<const unsigned char*>(c.p), size_t(c.largo));
            // Up to 16 bytes the key holds the whole value, and zero padding cannot be taken for
            // part of one. Longer values may share their beginning and need the full comparison.
            k.exacta = c.largo <= 16;
            break;
        }
    }
    if (clase == Clase::Cotejada && cotejo.Con_Claves()) cotejo.Prefijos(crudos, lectura, claves);
    // The values' keys counted from the least of them: a sign no longer sets every high byte
    // apart, so the sort passes over the bytes that tell the values apart only.
    unsigned __int128 menor = ~static_cast<unsigned __int128>(0);
    for (const Clave_Orden& k : claves)
        if (k.grupo == 1) menor = std::min(menor, (static_cast<unsigned __int128>(k.alto) << 64) | k.bajo);
    for (Clave_Orden& k : claves)
        if (k.grupo == 1) {
            // Subtracting the same amount keeps both order and equality: keys 1000 and 1003 become
            // 0 and 3, which differ in one byte, so Ordena_Claves makes one pass over them.
            const unsigned __int128 u = ((static_cast<unsigned __int128>(k.alto) << 64) | k.bajo) - menor;
            k.alto = static_cast<quint64>(u >> 64);
            k.bajo = static_cast<quint64>(u);
        }
    return claves;
}

// Byte b of a key (0 the lowest of its 16 bytes, 16 its group), complemented for a descending sort.
unsigned Byte_Clave(const Clave_Orden& k, int b, bool descendente)
{
    // Complementing the bytes, rather than reversing a sorted result, leaves equal keys in their
    // earlier order. The group is complemented as well, so a descending sort puts plain texts and
    // nulls first.
    const unsigned v = b < 8 ? unsigned(k.bajo >> (8 * b)) & 255u : b < 16 ? unsigned(k.alto >> (8 * (b - 8))) & 255u : k.grupo;
    return descendente ? 255u - v : v;
}

// Orders keys by group and their 16 bytes, either way, keeping the order of the keys that are equal:
// one counting pass per byte, from the lowest, over the bytes in which some keys differ.
void Ordena_Claves(std::vector<Clave_Orden>& claves, bool descendente)
{
    if (claves.size() < 2) return;
    // After the loop a bit that is the same in every key has equal AND and OR; where the two
    // differ, some keys differ. Bytes without such bits would leave the order as it is and are
    // skipped.
    quint64 alto_y = ~quint64(0), alto_o = 0, bajo_y = ~quint64(0), bajo_o = 0;
    unsigned grupo_y = 255, grupo_o = 0;
    for (const Clave_Orden& k : claves) {
        alto_y &= k.alto, alto_o |= k.alto, bajo_y &= k.bajo, bajo_o |= k.bajo;
        grupo_y &= k.grupo, grupo_o |= k.grupo;
    }
    std::vector<int> pasos;
    // The passes run from the least significant byte to the group, so the last pass weighs most
    // and the group prevails over the value.
    for (int b = 0; b < 17; ++b) {
        const bool difieren = b < 8 ? ((bajo_y ^ bajo_o) >> (8 * b)) & 255u
                              : b < 16 ? ((alto_y ^ alto_o) >> (8 * (b - 8))) & 255u
                                       : (grupo_y ^ grupo_o) != 0;
        if (difieren) pasos.push_back(b);
    }
    if (pasos.empty()) return;
    // One reading of the keys counts for all passes, as moving keys about does not change how many
    // hold each byte value.
    std::vector<std::array<size_t, 256>> cuentas(pasos.size());
    for (auto& c : cuentas) c.fill(0);
    for (const Clave_Orden& k : claves)
        for (size_t p = 0; p < pasos.size(); ++p) ++cuentas[p][Byte_Clave(k, pasos[p], descendente)];
    std::vector<Clave_Orden> otras(claves.size());
    for (size_t p = 0; p < pasos.size(); ++p) {
        std::array<size_t, 256>& desde = cuentas[p];
        size_t suma = 0;
        // Turns counts into starting positions: 2, 0, 3 becomes 0, 2, 2. `exchange` stores the
        // running sum and hands back the old count to add to it.
        for (size_t& d : desde) suma += std::exchange(d, suma);
        // Keys are placed in their current order, and the slot moves on after each one. Every
        // later pass depends on this stability to keep what the earlier ones sorted.
        for (const Clave_Orden& k : claves) otras[desde[Byte_Clave(k, pasos[p], descendente)]++] = k;
        claves.swap(otras);
    }
}

// `c` is the cell compared with the sought value, so 0 asks for a smaller cell and 4 for a larger
// one. An unknown code matches no row.
bool Cumple(int c, int operacion)
{
    switch (operacion) {
    case 0: return c < 0;
    case 1: return c <= 0;
    case 2: return c == 0;
    case 3: return c >= 0;
    case 4: return c > 0;
    default: return false;
    }
}

}  // namespace

// The flat table behind ListaRegistros. `filas` is the order shown; a cell's text comes from its
// record's result or plain texts, with `cambiados` laid over both. Changes to `filas` go between
// the model's begin and end signals, so that the view and the persistent indexes inside the items
// keep up.
class ModeloLista final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& padre) const override { return padre.isValid() ? 0 : static_cast<int>(filas.size()); }
    int columnCount(const QModelIndex& padre) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(encabezados.size());
    }

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        if (!indice.isValid()) return {};
        const int c = indice.column();
        switch (rol) {
        case Qt::DisplayRole: return Texto(indice.row(), c);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c < static_cast<int>(formatos.size()) ? formatos[size_t(c)].alineacion
                                                                             : Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::CheckStateRole:
            if (marcable && c == 0) return filas[size_t(indice.row())].marca;
            // An empty value, unlike 0, tells the view that the cell has no check box at all.
            return {};
        default: return {};
        }
    }

    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override
    {
        if (!indice.isValid() || rol != Qt::CheckStateRole || !marcable || indice.column() != 0) return false;
        filas[size_t(indice.row())].marca = static_cast<quint8>(valor.toInt());
        // The role matters: the list's constructor listens for it to raise itemChanged.
        Q_EMIT dataChanged(indice, indice, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        if (!indice.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (marcable && indice.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= static_cast<int>(encabezados.size())) return {};
        if (rol == Qt::DisplayRole) return encabezados[size_t(seccion)].titulo;
        if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(encabezados[size_t(seccion)].alineacion);
        return {};
    }

    QString Texto(int fila, int columna) const
    {
        if (fila < 0 || fila >= static_cast<int>(filas.size()) || columna < 0) return {};
        const Registro& r = filas[size_t(fila)];
        // A text written over a cell wins over the stored one. The key belongs to the row and not
        // to its place, so the text is still found after a sort.
        if (const auto c = cambiados.find(Llave(r)); c != cambiados.end() && c->second.contains(columna))
            return c->second.value(columna);
        if (r.fuente < 0) return textos[size_t(r.fila)].value(columna);
        ResultadoBD& resultado = fuentes[size_t(r.fuente)];
        if (columna >= resultado.Total_Campos()) return {};
        // Reading a field depends on the result's current row, so it is set before every read.
        // This is why `fuentes` is mutable inside const methods. Fields count from 1, the model's
        // columns from 0.
        resultado.Ve_Fila(r.fila);
        if (columna < static_cast<int>(formatos.size()) && formatos[size_t(columna)].numerica)
            return Formatea_Texto_Numero(Formatea_Campo(resultado, columna + 1, true), formatos[size_t(columna)].formato);
        return Formatea_Campo(resultado, columna + 1, false);
    }

    Crudo Crudo_De(const Registro& r, int columna) const
    {
        ResultadoBD& resultado = fuentes[size_t(r.fuente)];
        return Crudo_De(resultado, r.fila, columna, resultado.Tipo(columna + 1) == tipo_bd::Caracter);
    }

    // Takes the padding flag as an argument so that a sort looks up each result's column type once
    // instead of once per row.
    static Crudo Crudo_De(ResultadoBD& resultado, int fila, int columna, bool relleno)
    {
        resultado.Ve_Fila(fila);
        const Crudo c{resultado.Crudo(columna + 1), resultado.Largo(columna + 1)};
        return relleno ? Sin_Relleno(c) : c;
    }

    // The places of the list's rows in the order their values lie in memory (by result, then by
    // row), the rows of plain texts last: a sort reads its column in sequence, not at random as the
    // list's last order would have it.
    std::vector<quint32> Orden_Lectura() const
    {
        // Running totals give each result a range of slots: with results of 3 and 2 rows the
        // starts are 0 and 3, so row 1 of the second lands in slot 4. No comparison is needed to
        // get the reading order.
        std::vector<size_t> desde(fuentes.size() + 1, 0);
        for (size_t f = 0; f < fuentes.size(); ++f) desde[f + 1] = desde[f] + size_t(fuentes[f].Total_Filas());
        // Marks the slots of result rows that are not in the list, such as removed or replaced
        // ones; the erase below drops them.
        constexpr quint32 ninguno = ~quint32(0);
        std::vector<quint32> lectura(desde.back(), ninguno);
        std::vector<quint32> planas;
        for (size_t i = 0; i < filas.size(); ++i) {
            const Registro& r = filas[i];
            if (r.fuente >= 0)
                lectura[desde[size_t(r.fuente)] + size_t(r.fila)] = quint32(i);
            else
                planas.push_back(quint32(i));
        }
        std::erase(lectura, ninguno);
        lectura.insert(lectura.end(), planas.begin(), planas.end());
        return lectura;
    }

    // The ICU locale the server sorts a text column by; empty when it sorts it by bytes.
    const QString& Cotejo(int columna) const
    {
        // Asked of the server the first time a text column is compared and then kept until the
        // next Carga, so a list that is not sorted costs no catalogue query.
        if (!cotejos_leidos) {
            cotejos_leidos = true;
            // The first result speaks for all: Relee_Registro selects the same fields in the same
            // order. There must be at least one result, which Clase_Columna checks before calling.
            const ResultadoBD& r = fuentes.front();
            std::vector<int> texto;
            for (int c = 0; c < r.Total_Campos(); ++c)
                if (Es_Tipo_Cotejable(r.Tipo(c + 1))) texto.push_back(c);
            cotejos.assign(size_t(r.Total_Campos()), QString());
            if (!texto.empty() && !consulta.isEmpty()) cotejos = Cotejos_Servidor(consulta, r.Total_Campos(), texto);
        }
        static const QString ninguno;
        return columna < static_cast<int>(cotejos.size()) ? cotejos[size_t(columna)] : ninguno;
    }

    Clase Clase_Columna(int columna) const
    {
        if (fuentes.empty()) return Clase::Texto;
        const Clase clase = Clase_Tipo(fuentes.front().Tipo(columna + 1));
        return clase == Clase::Texto && !Cotejo(columna).isEmpty() ? Clase::Cotejada : clase;
    }

    const QCollator* Cotejador_Columna(int columna, Clase clase) const
    {
        return clase == Clase::Cotejada ? &Cotejador(Cotejo(columna)) : nullptr;
    }

    // Rows of plain texts compare by their texts, after the result's rows.
    int Compara(const Registro& a, const Registro& b, int columna, Clase clase) const
    {
        if (a.fuente >= 0 && b.fuente >= 0)
            return Compara_Crudos(Crudo_De(a, columna), Crudo_De(b, columna), clase, Cotejador_Columna(columna, clase));
        // Exactly one of the two is a row of plain texts here, and it goes after the other.
        if (a.fuente >= 0 || b.fuente >= 0) return a.fuente >= 0 ? -1 : 1;
        const QString x = textos[size_t(a.fila)].value(columna), y = textos[size_t(b.fila)].value(columna);
        return x < y ? -1 : (y < x ? 1 : 0);
    }

    void Deja_Marcadas()
    {
        beginResetModel();
        // The reset ends the persistent indexes held by the items, so they are discarded first.
        // ItemLista pointers obtained before this call are no longer valid.
        items.clear();
        std::erase_if(filas, [](const Registro& r) { return r.marca != Qt::Checked; });
        marcable = false;
        endResetModel();
    }

    void Asigna_Marcable(bool valor)
    {
        beginResetModel();
        marcable = valor;
        endResetModel();
    }

    void Agrega_Encabezados(const std::vector<Encabezado>& nuevos)
    {
        // The end of the inserted range is inclusive, so an empty set would announce a range that
        // ends before it begins.
        if (nuevos.empty()) return;
        const int desde = static_cast<int>(encabezados.size());
        beginInsertColumns({}, desde, desde + static_cast<int>(nuevos.size()) - 1);
        encabezados.insert(encabezados.end(), nuevos.begin(), nuevos.end());
        endInsertColumns();
    }

    void Cambia_Encabezados(const std::vector<Encabezado>& nuevos)
    {
        beginResetModel();
        items.clear();
        fuentes.clear();
        textos.clear();
        cambiados.clear();
        filas.clear();
        encabezados = nuevos;
        // Old formats would apply to the new columns by position. Without them cells are
        // left-aligned and not treated as numeric.
        formatos.clear();
        endResetModel();
    }

    // Keeps the headings, formats and query details, which Llena_Lista sets before it knows
    // whether the query succeeds.
    void Limpia()
    {
        beginResetModel();
        items.clear();
        fuentes.clear();
        textos.clear();
        cambiados.clear();
        filas.clear();
        endResetModel();
    }

    void Carga(const ResultadoBD& resultado)
    {
        beginResetModel();
        items.clear();
        // The list keeps its own ResultadoBD, since the shared one is taken over by the next
        // query.
        fuentes.assign(1, resultado);
        cotejos_leidos = false;
        textos.clear();
        cambiados.clear();
        const int total = resultado.Total_Filas();
        filas.assign(size_t(total), Registro{});
        for (int i = 0; i < total; ++i) filas[size_t(i)].fila = i;
        endResetModel();
    }

    void Inserta(int fila, const Registro& r)
    {
        beginInsertRows({}, fila, fila);
        filas.insert(filas.begin() + fila, r);
        endInsertRows();
    }

    void Quita(int fila)
    {
        // The key is read from the record, so this has to come before the record is erased. The
        // row's result or texts stay stored, because other records refer to them by number.
        items.erase(Llave(filas[size_t(fila)]));
        beginRemoveRows({}, fila, fila);
        filas.erase(filas.begin() + fila);
        endRemoveRows();
    }

    void Reemplaza(int fila, Registro r)
    {
        items.erase(Llave(filas[size_t(fila)]));
        // The new record has another key, so the old item is dropped and texts written over the
        // old row no longer apply; the check mark is the one thing carried over.
        r.marca = filas[size_t(fila)].marca;
        filas[size_t(fila)] = r;
        Q_EMIT dataChanged(index(fila, 0), index(fila, columnCount({}) - 1));
    }

    // Where a row joins the list in its current order: after the rows equal to it.
    int Posicion_Ordenada(const Registro& r) const
    {
        // Without a known order the row goes to the end.
        if (orden_columna < 0) return static_cast<int>(filas.size());
        const Clase clase = Clase_Columna(orden_columna);
        // A binary search, valid only while `filas` is in the recorded order. For a descending
        // list the comparison is turned round, so that "after its equals" still holds.
        const auto despues = std::upper_bound(filas.begin(), filas.end(), r, [&](const Registro& a, const Registro& b) {
            const int c = Compara(a, b, orden_columna, clase);
            return orden_descendente ? c > 0 : c < 0;
        });
        return static_cast<int>(despues - filas.begin());
    }

    void Ordena(int columna, bool descendente)
    {
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Persistent indexes, among them the selection's and the items', have to be moved by hand.
        // Their rows are remembered by key here, before the records change places.
        const QModelIndexList antes = persistentIndexList();
        std::vector<quint64> llaves;
        llaves.reserve(size_t(antes.size()));
        for (const QModelIndex& i : antes) llaves.push_back(Llave(filas[size_t(i.row())]));

        // The values are read once, in the order they lie in memory; the sort moves row numbers only.
        const Clase clase = Clase_Columna(columna);
        const size_t total = filas.size();
        const std::vector<quint32> lectura = Orden_Lectura();
        std::vector<char> relleno(fuentes.size());
        for (size_t f = 0; f < fuentes.size(); ++f) relleno[f] = fuentes[f].Tipo(columna + 1) == tipo_bd::Caracter;
        // A row's value (a row of plain texts gives a null of length -1).
        const auto valor = [&](size_t i) -> Crudo {
            const Registro& r = filas[i];
            if (r.fuente < 0) return {nullptr, -1};
            return Crudo_De(fuentes[size_t(r.fuente)], r.fila, columna, relleno[size_t(r.fuente)]);
        };
        std::vector<Crudo> crudos(lectura.size());
        for (size_t k = 0; k < lectura.size(); ++k) crudos[k] = valor(lectura[k]);
        Cotejo_Valores cotejo;
        if (clase == Clase::Cotejada) cotejo = Cotejo_Valores(Cotejo(columna));
        // Each row's leading key in one contiguous array, in the list's order, sorted byte by byte
        // so that equal keys keep that order.
        std::vector<Clave_Orden> claves = Claves_Orden(crudos, lectura, clase, cotejo);
        // Frees the values, one per row, before sorting; the few that ties need are read again
        // through `valor`.
        crudos = {};
        Ordena_Claves(claves, descendente);
        // Rows whose keys tie without telling their values apart are compared whole, and by where
        // they were, which keeps the sort stable.
        struct Empatada {
            Clave_Orden clave;
            Crudo crudo;
            QByteArray plano;
        };
        // Compares two rows of one tie, which share their group. A collated tie goes on to a byte
        // comparison, which is why the class is changed to Texto there: that needs no collator.
        const auto antes_que = [&](const Empatada& x, const Empatada& y) {
            int c = 0;
            if (x.clave.grupo == 5)
                c = x.plano < y.plano ? -1 : (y.plano < x.plano ? 1 : 0);
            else if (clase == Clase::Cotejada && x.crudo.p && y.crudo.p)
                c = cotejo.Compara(x.crudo, y.crudo);
            if (!c) c = Compara_Crudos(x.crudo, y.crudo, clase == Clase::Cotejada ? Clase::Texto : clase);
            // Descending order reverses the comparison of values but not the one of places below,
            // so equal rows keep their earlier order in both directions.
            if (c) return descendente ? c > 0 : c < 0;
            return x.clave.fila < y.clave.fila;
        };
        std::vector<Empatada> tramo;
        // Walks the runs of equal keys, from a up to but not including b. A run whose keys are all
        // exact holds equal values and is already in its final order.
        for (size_t a = 0; a < total;) {
            size_t b = a + 1;
            bool exactas = claves[a].exacta;
            for (; b < total && Compara_Claves(claves[a], claves[b]) == 0; ++b) exactas = exactas && claves[b].exacta;
            if (!exactas) {
                tramo.clear();
                for (size_t t = a; t < b; ++t) {
                    const Registro& r = filas[claves[t].fila];
                    tramo.push_back({claves[t], valor(claves[t].fila),
                                     r.fuente < 0 ? textos[size_t(r.fila)].value(columna).toUtf8() : QByteArray()});
                }
                std::sort(tramo.begin(), tramo.end(), antes_que);
                // Only the keys are written back; the records move once, after all runs are
                // settled.
                for (size_t t = a; t < b; ++t) claves[t] = tramo[t - a].clave;
            }
            a = b;
        }
        std::vector<Registro> nuevas(total);
        for (size_t i = 0; i < total; ++i) nuevas[i] = filas[claves[i].fila];
        filas.swap(nuevas);

        if (!antes.isEmpty()) {
            std::unordered_map<quint64, int> donde;
            // Entering just the wanted keys first lets one pass over the rows find their new
            // places, however many indexes there are.
            for (quint64 k : llaves) donde.emplace(k, -1);
            for (size_t i = 0; i < total; ++i) {
                const auto it = donde.find(Llave(filas[i]));
                if (it != donde.end()) it->second = static_cast<int>(i);
            }
            QModelIndexList despues;
            for (qsizetype j = 0; j < antes.size(); ++j)
                despues << index(donde[llaves[size_t(j)]], antes[j].column());
            changePersistentIndexList(antes, despues);
        }
        // Remembered so that a record read again later is inserted where it belongs.
        orden_columna = columna;
        orden_descendente = descendente;
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    std::vector<Encabezado> encabezados;
    std::vector<Formato> formatos;
    // What filled the list, to read one of its rows again.
    std::vector<Columna_Lista> columnas;
    // Relee_Registro builds its query from these, so a re-read row has to meet the same condition
    // that filled the list.
    QString tabla, condicion;
    // The query of the rows without their order, for the server to tell how it orders each column.
    QString consulta;
    mutable std::vector<QString> cotejos;
    mutable bool cotejos_leidos = false;
    mutable std::vector<ResultadoBD> fuentes;
    std::vector<QStringList> textos;
    // Cells a form has written over since the list was filled (by the key of their row).
    std::unordered_map<quint64, QHash<int, QString>> cambiados;
    std::vector<Registro> filas;
    // Items are created when asked for and owned here, one per row key, so repeated requests for a
    // row give the same pointer until the row leaves the list.
    mutable std::unordered_map<quint64, std::unique_ptr<ItemLista>> items;
    bool marcable = false;
    int orden_columna = -1;  // from 0; -1 in the order the rows came
    bool orden_descendente = false;
};

// ---------------------------------------------------------------------------------------------
// Rows and header

QString ItemLista::text(int columna) const { return lista_->Texto(Fila(), columna); }

Qt::Alignment ItemLista::textAlignment(int columna) const
{
    return lista_->modelo_->data(lista_->modelo_->index(Fila(), columna), Qt::TextAlignmentRole).value<Qt::Alignment>();
}

bool ItemLista::isSelected() const { return Fila() >= 0 && lista_->selectionModel()->isRowSelected(Fila(), {}); }

void ItemLista::setSelected(bool seleccionado)
{
    if (Fila() < 0) return;
    // The item's index points at a single cell; the Rows flag extends the change to the whole row.
    lista_->selectionModel()->select(indice_, (seleccionado ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                                  | QItemSelectionModel::Rows);
}

Qt::CheckState ItemLista::checkState(int columna) const
{
    // A column without boxes has no such value, which converts to 0 and reads as Unchecked.
    return static_cast<Qt::CheckState>(lista_->modelo_->index(Fila(), columna).data(Qt::CheckStateRole).toInt());
}

void ItemLista::setCheckState(int columna, Qt::CheckState estado)
{
    lista_->modelo_->setData(lista_->modelo_->index(Fila(), columna), estado, Qt::CheckStateRole);
}

void ItemLista::setText(int columna, const QString& texto)
{
    const int fila = Fila();
    if (fila < 0 || columna < 0 || columna >= lista_->columnCount()) return;
    // Written beside the result, not into it: the text follows its row through sorts and is gone
    // with the next fill.
    lista_->modelo_->cambiados[Llave(lista_->modelo_->filas[size_t(fila)])][columna] = texto;
    const QModelIndex celda = lista_->modelo_->index(fila, columna);
    Q_EMIT lista_->modelo_->dataChanged(celda, celda, {Qt::DisplayRole});
}

// The persistent index follows the row through sorts and insertions and turns invalid when the row
// goes, which gives -1 here.
int ItemLista::Fila() const { return indice_.isValid() ? indice_.row() : -1; }

QString EncabezadoLista::text(int columna) const
{
    const auto& e = lista_->modelo_->encabezados;
    return columna >= 0 && columna < static_cast<int>(e.size()) ? e[size_t(columna)].titulo : QString();
}

int EncabezadoLista::columnCount() const { return lista_->columnCount(); }

// ---------------------------------------------------------------------------------------------
// The list

ListaRegistros::ListaRegistros(QWidget* parent) : QTreeView(parent), modelo_(new ModeloLista(this))
{
    setModel(modelo_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    // setModel creates the selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Q_EMIT itemSelectionChanged(); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT itemDoubleClicked(Item(i.row() + 1), i.column()); });
    connect(modelo_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& desde, const QModelIndex& hasta, const QList<int>& roles) {
                // Overwritten texts and replaced rows also raise dataChanged, but without this
                // role, so itemChanged reports check marks alone.
                if (!roles.contains(Qt::CheckStateRole)) return;
                for (int f = desde.row(); f <= hasta.row(); ++f) Q_EMIT itemChanged(Item(f + 1), desde.column());
            });
}

ListaRegistros::~ListaRegistros() = default;

QSize ListaRegistros::minimumSizeHint() const { return QTreeView::minimumSizeHint().expandedTo(QSize(0, Alto_Filas(3))); }

int ListaRegistros::Alto_Filas(int filas) const
{
    // The font's height plus 6 serves as an estimate while the list is empty; a taller real row
    // replaces it. With rows of 22, a frame of 1, a heading of 24 and a scroll bar of 15, three
    // rows need 2 + 66 + 24 + 15 = 107 pixels.
    int fila = fontMetrics().height() + 6;
    if (model() && model()->rowCount() > 0) fila = std::max(fila, visualRect(model()->index(0, 0)).height());
    int alto = 2 * frameWidth() + filas * fila + (header()->isHidden() ? 0 : header()->sizeHint().height());
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) alto += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return alto;
}

int ListaRegistros::Total_Filas() const { return static_cast<int>(modelo_->filas.size()); }

int ListaRegistros::columnCount() const { return static_cast<int>(modelo_->encabezados.size()); }

// Rows count from 1 and an unknown one gives null. The model owns the item, so callers must not
// delete it.
ItemLista* ListaRegistros::Item(int n) const
{
    if (n < 1 || n > Total_Filas()) return nullptr;
    auto& item = modelo_->items[Llave(modelo_->filas[size_t(n - 1)])];
    if (!item) item.reset(new ItemLista(const_cast<ListaRegistros*>(this), modelo_->index(n - 1, 0)));
    return item.get();
}

// Gives 0 both for a null item and for one whose row has gone, as Fila is then -1.
int ListaRegistros::Indice(const ItemLista* item) const { return item ? item->Fila() + 1 : 0; }

ItemLista* ListaRegistros::Seleccionado() const
{
    const QModelIndex actual = currentIndex();
    // The current row can be unselected, so both conditions are checked; currentItem asks for the
    // first alone.
    return actual.isValid() && selectionModel()->isRowSelected(actual.row(), {}) ? Item(actual.row() + 1) : nullptr;
}

// Columns count from 1 here, whereas Texto counts both its row and its column from 0.
QString ListaRegistros::Celda(const ItemLista* item, int columna)
{
    return item && columna >= 1 ? item->text(columna - 1) : QString();
}

QString ListaRegistros::Texto(int fila, int columna) const { return modelo_->Texto(fila, columna); }

ItemLista* ListaRegistros::currentItem() const
{
    const QModelIndex actual = currentIndex();
    return actual.isValid() ? Item(actual.row() + 1) : nullptr;
}

void ListaRegistros::setCurrentItem(ItemLista* item)
{
    if (item && item->Fila() >= 0) setCurrentIndex(modelo_->index(item->Fila(), 0));
    else selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListaRegistros::scrollToItem(const ItemLista* item)
{
    if (item && item->Fila() >= 0) scrollTo(modelo_->index(item->Fila(), 0));
}

QRect ListaRegistros::visualItemRect(const ItemLista* item) const
{
    return item && item->Fila() >= 0 ? visualRect(modelo_->index(item->Fila(), 0)) : QRect();
}

void ListaRegistros::Marcable(bool marcable)
{
    modelo_->Asigna_Marcable(marcable);
}

void ListaRegistros::Quita_No_Marcadas() { modelo_->Deja_Marcadas(); }

void ListaRegistros::Agrega_Fila(const QStringList& textos)
{
    // The texts go in first, so the record is inserted with an index that already exists and the
    // view can read the row at once. The row joins at the end whatever the list's order.
    modelo_->textos.push_back(textos);
    modelo_->Inserta(Total_Filas(), Registro{-1, static_cast<qint32>(modelo_->textos.size() - 1)});
}

void ListaRegistros::Limpia() { modelo_->Limpia(); }

// Replaces the headings with blank ones and drops every row along with them.
void ListaRegistros::setColumnCount(int n)
{
    modelo_->Cambia_Encabezados(std::vector<Encabezado>(size_t(std::max(0, n)), Encabezado{QString(), Qt::AlignLeft | Qt::AlignVCenter}));
}

void ListaRegistros::Ordena(int columna, bool descendente)
{
    if (columna < 1 || columna > columnCount()) return;
    modelo_->Ordena(columna - 1, descendente);
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

// `desde` and the returned row count from 0, while `columna` counts from 1. The codes of
// `operacion` differ by kind: comparisons from less to greater for numbers, but equal (0) or
// contains (1) for texts.
int ListaRegistros::Busca_Fila(int desde, int columna, const QString& valor, int operacion, bool distingue,
                               bool numerica) const
{
    const int c = columna - 1;
    const int total = Total_Filas();
    if (c < 0) return -1;
    const ModeloLista& m = *modelo_;
    if (numerica) {
        const Decimal buscado = Numero(valor);
        const Formato formato = c < static_cast<int>(m.formatos.size()) ? m.formatos[size_t(c)] : Formato{};
        // The wider of both scales, so neither side loses digits. Seeking 12.345 in a column of
        // two decimals uses scale 3, and a cell showing 12.35 compares as 12350 against 12345.
        const int escala = std::max(formato.numerica ? formato.decimales : 0, static_cast<int>(buscado.fraccion.size()));
        // Numbers compare on their digits, as the cells show them, without formatting each cell.
        const bool directo = formato.numerica && m.Clase_Columna(c) == Clase::Decimal && escala <= 30
                             && buscado.entero.size() <= 30;
        const Entero objetivo = directo ? Valor_Decimal(buscado, escala) : 0;
        std::vector<int> primeras;
        // The first rounding belongs to each result's field, so it is looked up once per result
        // and not for each row.
        for (const ResultadoBD& r : m.fuentes) primeras.push_back(Decimales_Mostrados(r, c + 1));
        for (int f = std::max(0, desde); f < total; ++f) {
            const Registro& r = m.filas[size_t(f)];
            Entero v = 0;
            int comparado;
            // Rows of plain texts, and values too long for the digit route, are compared through
            // their formatted text instead.
            if (directo && r.fuente >= 0
                && Valor_Mostrado(m.Crudo_De(r, c), primeras[size_t(r.fuente)], formato.decimales, escala, v))
                comparado = v < objetivo ? -1 : (objetivo < v ? 1 : 0);
            else
                comparado = Compara_Decimal(Numero(m.Texto(f, c)), buscado);
            if (Cumple(comparado, operacion)) return f;
        }
        return -1;
    }
    const Qt::CaseSensitivity sensible = distingue ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int f = std::max(0, desde); f < total; ++f) {
        const QString celda = m.Texto(f, c);
        if (operacion == 0 ? celda.compare(valor, sensible) == 0 : operacion == 1 && celda.contains(valor, sensible)) return f;
    }
    return -1;
}

// Returns the record's place from 1 after the re-read, or 0 when the query no longer finds it. The
// place may differ from `fila`, because a sorted list puts the record where its new values belong.
int ListaRegistros::Relee_Registro(const QString& campo_clave, int columna_clave, const QString& clave, int fila)
{
    ModeloLista& m = *modelo_;
    QStringList campos;
    for (const Columna_Lista& c : m.columnas) campos << c.Campo;
    QString sql = QStringLiteral("Select ") + campos.join(QStringLiteral(", ")) + QStringLiteral("  From ") + m.tabla
                  + QStringLiteral(" Where ");
    // The brackets keep an Or inside the condition from escaping the And with the key.
    if (!m.condicion.isEmpty()) sql += QStringLiteral("(") + m.condicion + QStringLiteral(") And ");
    sql += campo_clave + QStringLiteral(" = $1");
    Abre_Consulta_Parametros(sql, {clave});
    // A failed query leaves the list as it is; it has already been reported.
    if (Resultado_BD().Total_Campos() == 0) return fila >= 1 && fila <= Total_Filas() ? fila : 0;

    const QString buscada = clave.trimmed();
    auto es = [&](int f) { return m.Texto(f, columna_clave - 1).trimmed() == buscada; };
    int actual = -1;
    // `fila` is only a hint: when that row holds another key the whole list is searched. Outside
    // the list's range, for instance 0, nothing is looked for and the record is inserted as new.
    if (fila >= 1 && fila <= Total_Filas()) {
        if (es(fila - 1)) actual = fila - 1;
        for (int f = 0; f < Total_Filas() && actual < 0; ++f)
            if (es(f)) actual = f;
    }
    // The record no longer exists or no longer meets the list's condition, so its row leaves the
    // list.
    if (Resultado_BD().Total_Filas() == 0) {
        if (actual >= 0) m.Quita(actual);
        return 0;
    }
    // The number is taken before the result is added, so it is the index that result is about to
    // have. The result holds one record, at row 0.
    const Registro nuevo{static_cast<qint32>(m.fuentes.size()), 0, Qt::Unchecked};
    m.fuentes.push_back(Resultado_BD());
    if (actual >= 0 && m.orden_columna < 0) {
        m.Reemplaza(actual, nuevo);
        return actual + 1;
    }
    // The old row goes first, so that it neither upsets the search for the new place nor counts in
    // it.
    if (actual >= 0) m.Quita(actual);
    const int destino = m.Posicion_Ordenada(nuevo);
    m.Inserta(destino, nuevo);
    return destino + 1;
}

void ListaRegistros::mousePressEvent(QMouseEvent* evento)
{
    // The base class handles the press first, so the selection is up to date when the signal
    // reaches a form.
    QTreeView::mousePressEvent(evento);
    if (evento->button() == Qt::RightButton) Q_EMIT Click_Derecho(evento->globalPosition().toPoint());
}

// ---------------------------------------------------------------------------------------------
// Filling

void Limpia_Columnas()
{
    Total_Columnas = 0;
    Columnas_Lista.clear();
}

void Define_Columna(const QString& campo, const QString& titulo, int ancho, int alineacion, const QString& tipo,
                    int largo, int decimales)
{
    ++Total_Columnas;
    // The resize either grows the vector by one or cuts it back. After a fill with five columns
    // the count restarts at 1, the vector shrinks to one entry, and this column takes its place.
    Columnas_Lista.resize(static_cast<size_t>(Total_Columnas));
    Columnas_Lista.back() = Columna_Lista{campo, titulo, ancho, alineacion, tipo, largo, decimales};
}


void Define_Encabezados(ListaRegistros* lista, int vista)
{
    Q_UNUSED(vista);  // only the report view exists
    ModeloLista& m = *lista->modelo_;
    // Columns that already have a heading are left alone, so calling this again adds nothing. A
    // list with three columns and five definitions gets the fourth and fifth.
    const int existentes = lista->columnCount();
    const int total = static_cast<int>(Columnas_Lista.size());
    std::vector<Encabezado> nuevos;
    for (int i = existentes; i < total; ++i) {
        const Columna_Lista& c = Columnas_Lista[static_cast<size_t>(i)];
        nuevos.push_back({c.Titulo, Alineacion_Qt(c.Alineacion)});
    }
    m.Agrega_Encabezados(nuevos);
    for (int i = existentes; i < total; ++i) {
        const Columna_Lista& c = Columnas_Lista[static_cast<size_t>(i)];
        const int ancho = Pixeles(c.Ancho);
        // A width of zero or less is kept as it is, so a column meant to be shut is not opened by
        // the needs of its title or states.
        lista->setColumnWidth(i, ancho > 0 ? std::max({ancho, Ancho_Titulo(lista->header(), c.Titulo), Ancho_Estados(lista, c.Campo)})
                                           : ancho);
    }
    lista->setFrameShape(QFrame::NoFrame);
    lista->setAlternatingRowColors(true);
}

QStringList Textos_Estado(const QString& campo)
{
    // A state column's field is a Case that names each state: "When 'P' Then 'P: Pendiente' ... Else 'X: Anulada' End".
    static const QRegularExpression texto(QStringLiteral("\\b(?:Then|Else)\\s+'((?:[^']|'')*)'"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    if (!campo.trimmed().startsWith(QLatin1String("Case"), Qt::CaseInsensitive)) return r;
    // Inside an SQL literal a quote is written twice; the pattern accepts the pair and the
    // replacement makes it one, so Then 'D''Or' yields D'Or.
    for (auto m = texto.globalMatch(campo); m.hasNext();) r << m.next().captured(1).replace(QLatin1String("''"), QLatin1String("'"));
    return r;
}

int Ancho_Estados(const QTreeView* lista, const QString& campo)
{
    const QStringList estados = Textos_Estado(campo);
    // Zero means no requirement, which leaves the other widths in Define_Encabezados to decide.
    if (estados.isEmpty()) return 0;
    const QFontMetrics letras(lista->font());
    int ancho = 0;
    for (const QString& estado : estados) ancho = std::max(ancho, letras.horizontalAdvance(estado));
    // The cell's own margins, as the view draws them.
    return ancho + 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1) + 2;
}

int Ancho_Titulo(const QHeaderView* encabezado, const QString& titulo)
{
    const QFontMetrics letras(encabezado->font());
    int ancho = 0;
    // A title may have several lines, and the widest one counts.
    for (const QString& linea : titulo.split(QLatin1Char('\n'))) ancho = std::max(ancho, letras.horizontalAdvance(linea.trimmed()));
    return ancho == 0 ? 0 : ancho + 2 * encabezado->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, encabezado);
}

QString Formato_Columna(const Columna_Lista& columna)
{
    // For these decimals the format is fixed and Largo plays no part. Otherwise Largo gives the
    // places before the point: Largo 6 with 4 decimals makes "######.0000", and no decimals means
    // no point.
    switch (columna.Decimales) {
    case 2: return QStringLiteral("###,###,###,###,##0.00");
    case 3: return QStringLiteral("##0.000");
    case 5: return QStringLiteral("#,###,###,##0.00000");
    case 7: return QStringLiteral("###,##0.0000000");
    case 10: return QStringLiteral("#,###,###,##0.0000000000");
    default: break;
    }
    QString formato(columna.Largo, QLatin1Char('#'));
    if (columna.Decimales > 0) formato += QLatin1Char('.') + QString(columna.Decimales, QLatin1Char('0'));
    return formato;
}


namespace {

// A column holding dates shows the first rows' whole, whatever its design width: a date cut short
// reads as another.
void Ensancha_Fechas(ListaRegistros* lista)
{
    static const QRegularExpression fecha(QStringLiteral(R"(^\s*\d{1,4}[/-]\d{1,2}[/-]\d{1,4}( \d{1,2}:\d{2}(:\d{2})?)?\s*$)"));
    QHeaderView* h = lista->header();
    const QFontMetrics letras(lista->font());
    const int margen = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1) + 1;
    // Each text is formatted when read, so looking at 200 rows at most bounds the cost on long
    // lists.
    const int filas = std::min(lista->Total_Filas(), 200);
    for (int c = 0; c < lista->columnCount(); ++c) {
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
        int necesario = 0;
        for (int f = 0; f < filas; ++f)
            if (const QString texto = lista->Texto(f, c); fecha.match(texto).hasMatch())
                necesario = std::max(necesario, letras.horizontalAdvance(texto) + margen);
        // The first visible column also gives up room to the indentation when the root is
        // decorated.
        if (necesario > 0 && h->visualIndex(c) == 0 && lista->rootIsDecorated()) necesario += lista->indentation();
        if (necesario > h->sectionSize(c)) h->resizeSection(c, necesario);
    }
}

}  // namespace

void Llena_Lista(ListaRegistros* lista, const QString& tabla, const QString& condicion,
                 std::vector<Columna_Lista>& copia)
{
    Agrega_SQL(QStringLiteral("Select "));
    QStringList campos;
    for (size_t i = 0; i < Columnas_Lista.size(); ++i) {
        Agrega_SQL(Columnas_Lista[i].Campo + (i + 1 < Columnas_Lista.size() ? QStringLiteral(", ") : QString()));
        campos << Columnas_Lista[i].Campo;
    }
    Agrega_SQL(QStringLiteral("  From ") + tabla);
    // Without condition or order, because it serves only to ask the server for the columns'
    // collations, which neither of them changes.
    const QString consulta = QStringLiteral("Select ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" From ") + tabla;
    if (!condicion.isEmpty()) Agrega_SQL(QStringLiteral(" Where ") + condicion);
    if (!Orden_Lista.isEmpty()) Agrega_SQL(QStringLiteral(" Order By ") + Orden_Lista);

    ModeloLista& m = *lista->modelo_;
    m.columnas = Columnas_Lista;
    m.consulta = consulta;
    m.tabla = tabla;
    m.condicion = condicion;
    m.formatos.clear();
    for (const Columna_Lista& c : Columnas_Lista) {
        Formato f;
        f.alineacion = Alineacion_Qt(c.Alineacion);
        f.numerica = c.Tipo == QLatin1String("N");
        if (f.numerica) {
            f.formato = Formato_Columna(c);
            const int punto = static_cast<int>(f.formato.indexOf(QLatin1Char('.')));
            // For "##0.000" the point is at 3 and the length is 7, which gives 7 - 3 - 1 = 3
            // decimals.
            f.decimales = punto < 0 ? 0 : static_cast<int>(f.formato.size()) - punto - 1;
        }
        m.formatos.push_back(f);
    }
    // The order the rows come in, so that a row read again after a save joins them where it belongs.
    static const QRegularExpression orden(QStringLiteral(R"(^\s*(\d+)(?:\s+(asc|desc))?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto o = orden.match(Orden_Lista);
    // "2 desc" sets column 1, counted from 0, as descending. A field name or several columns do
    // not match and give -1, so a re-read row then stays where it was and a new one goes to the
    // end.
    m.orden_columna = o.hasMatch() ? o.captured(1).toInt() - 1 : -1;
    m.orden_descendente = o.hasMatch() && o.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;

    if (Abre_Consulta(QString())) {
        m.Carga(Resultado_BD());
        // As a report list does, the first row starts as the selected one.
        if (lista->Total_Filas() > 0) lista->setCurrentIndex(m.index(0, 0));
        Ensancha_Fechas(lista);
    } else {
        // The headings stay and the earlier rows go, so the list does not show data from another
        // query.
        m.Limpia();
    }
    // Starts a new set at the next Define_Columna, while the definitions themselves remain to be
    // copied here.
    Total_Columnas = 0;
    Copia_Columnas(copia);
}

bool Compara_Columnas(const ListaRegistros* lista)
{
    QString encabezados, titulos;
    for (int i = 0; i < lista->columnCount(); ++i) encabezados += lista->headerItem()->text(i);
    // Reads the vector and not Total_Columnas, which is already 0 after a fill.
    for (const Columna_Lista& c : Columnas_Lista) titulos += c.Titulo;
    return encabezados == titulos;
}

void Copia_Columnas(std::vector<Columna_Lista>& copia) { copia = Columnas_Lista; }

void Selecciona_Item(ListaRegistros* lista, const QString& texto, int donde, bool palabra_entera,
                     const QString& posicion)
{
    QItemSelectionModel* seleccion = lista->selectionModel();
    // Clears the old row's highlight before anything is sought; the row stays current, so relative
    // moves still start from it.
    if (lista->currentIndex().isValid())
        seleccion->select(lista->currentIndex(), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    const int total = lista->Total_Filas();
    auto elige = [&](int fila) { lista->setCurrentIndex(lista->model()->index(fila - 1, 0)); };
    // A position takes precedence over the text. From row 5 of 6, "+3" stops at 6 and "-9" at 1,
    // while a plain number outside the list chooses nothing.
    if (!posicion.isEmpty()) {
        if (total == 0) return;
        const int actual = lista->currentIndex().isValid() ? lista->currentIndex().row() + 1 : 0;
        int destino;
        if (posicion.startsWith(QLatin1Char('-'))) destino = std::max(1, actual - posicion.mid(1).toInt());
        else if (posicion.startsWith(QLatin1Char('+'))) destino = std::min(total, actual + posicion.mid(1).toInt());
        else destino = posicion.toInt();
        if (destino >= 1 && destino <= total) elige(destino);
    } else {
        int hallada = 0;
        // The comparison ignores case in both modes. `donde` chooses where to look: 0 the first
        // column, 1 the columns after it. The first matching row ends the search.
        auto coincide = [&](const QString& valor) {
            return palabra_entera ? valor.compare(texto, Qt::CaseInsensitive) == 0
                                  : valor.startsWith(texto, Qt::CaseInsensitive);
        };
        for (int i = 1; i <= total && !hallada; ++i) {
            if (donde == 0 && coincide(lista->Texto(i - 1, 0))) hallada = i;
            for (int k = 1; donde == 1 && k < lista->columnCount() && !hallada; ++k)
                if (coincide(lista->Texto(i - 1, k))) hallada = i;
            // The rows carry no tags: only an empty text finds one.
            if (donde == 2 && coincide(QString())) hallada = i;
        }
        if (hallada) {
            elige(hallada);
        } else {
            lista->clearSelection();
            // Clearing the selection alone would leave a current row behind; with both gone,
            // Seleccionado and currentItem give null.
            seleccion->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    if (lista->currentIndex().isValid()) lista->scrollTo(lista->currentIndex());
}

// Made to be called in a loop: `indice` is the last row handed out, counted from 1, and each call
// moves on to the next selected row.
bool Apila_Seleccion(ListaRegistros* lista, int& indice, const QString& columnas, bool& encontrado)
{
    int fila = 0;
    // The selected rows come in no promised order, so the smallest one beyond `indice` is picked.
    for (const QModelIndex& i : lista->selectionModel()->selectedRows())
        if (i.row() + 1 > indice && (fila == 0 || i.row() + 1 < fila)) fila = i.row() + 1;
    if (fila == 0) {
        // Moves `indice` beyond the last row, so a caller's loop that runs up to the row count
        // ends.
        indice = std::max(indice, lista->Total_Filas()) + 1;
        return false;
    }
    indice = fila;
    // Set here but not cleared anywhere in this function, so the caller starts it as false and
    // learns at the end whether any row was selected.
    encontrado = true;
    bool apilado = false;
    if (columnas.contains(QLatin1String("1;"))) {
        Apila_Valor(lista->Texto(fila - 1, 0));
        apilado = true;
    }
    for (int c = 2; c <= lista->columnCount(); ++c) {
        if (columnas.contains(QString::number(c) + QLatin1Char(';'))) {
            Apila_Valor(lista->Texto(fila - 1, c - 1));
            apilado = true;
        }
    }
    return apilado;
}

QString Cambia_Orden(QString& estado, int columna)
{
    const QString n = QString::number(columna);
    QString orden;
    // `estado` holds the column and a letter. The same column flips direction, so "3A" with column
    // 3 gives "3 Desc" and becomes "3D". Another column starts with Asc, and an empty state starts
    // with Desc.
    if (!estado.isEmpty() && estado.chopped(1) == n) {
        const bool ascendente = estado.endsWith(QLatin1Char('A'));
        orden = n + (ascendente ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
        estado = n + (ascendente ? QLatin1Char('D') : QLatin1Char('A'));
    } else if (!estado.isEmpty()) {
        orden = n + QStringLiteral(" Asc");
        estado = n + QLatin1Char('A');
    } else {
        orden = n + QStringLiteral(" Desc");
        estado = n + QLatin1Char('D');
    }
    return orden;
}

void Llena_Lista_Marcable(ListaRegistros* lista, const QList<std::pair<QString, int>>& columnas, const QString& consulta)
{
    ModeloLista& m = *lista->modelo_;
    std::vector<Encabezado> encabezados;
    for (const auto& c : columnas) encabezados.push_back({c.first, Qt::AlignLeft | Qt::AlignVCenter});
    // This empties the list and its formats, so it comes before the widths, which need the new
    // columns to exist. When the query fails, the headings remain over an empty list.
    m.Cambia_Encabezados(encabezados);
    m.marcable = true;
    m.consulta = consulta;
    for (int i = 0; i < columnas.size(); ++i) lista->setColumnWidth(i, Pixeles(columnas[i].second));
    if (!Abre_Consulta(consulta)) return;
    m.Carga(Resultado_BD());
}
