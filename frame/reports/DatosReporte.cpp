/*
 * Gathers a report's rows. A template's query is filled with bound values, wrapped as a subquery,
 * filtered by a translated selection formula, sorted and read into memory. DatosReporte drives
 * this through a FuenteReporte, either the program's connection or a SQLite capture file. Calls
 * have an order: Aplica_Formulas and a successful Abre_Fuente come before Lee_Datos, and the
 * formatting, key comparison and sums then work on the shared columnas, filas and nulos.
 * Parte_Formula and Traductor turn a formula into SQL text plus a list of values, so the literals
 * typed in it are bound and not pasted into the statement.
 */
#include "frame/reports/DatosReporte.h"

#include "frame/db/ArchivoCaptura.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/db/TiposBD.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sqlite3.h>

namespace motor_reporte {

// Decides which columns Formatea passes through a number format. A text column holding digits is
// not among them and prints as it is.
bool Es_Numerico(unsigned tipo)
{
    return tipo == tipo_bd::Int2 || tipo == tipo_bd::Int4 || tipo == tipo_bd::Int8 || tipo == tipo_bd::Float4 || tipo == tipo_bd::Float8
        || tipo == tipo_bd::Numerico;
}

// ---------------------------------------------------------------------------------------------
// Values

// The cast that gives a bound value its type in SQL.
QString Conversion_SQL(ValorReporte::Tipo tipo)
{
    switch (tipo) {
    case ValorReporte::Tipo::Numero: return QStringLiteral("::numeric");
    case ValorReporte::Tipo::Logico: return QStringLiteral("::boolean");
    case ValorReporte::Tipo::Fecha: return QStringLiteral("::date");
    case ValorReporte::Tipo::Fecha_Hora: return QStringLiteral("::timestamp");
    // Nulo has no case of its own, so it lands here with Texto and is cast as text. Lee_Datos
    // avoids that for a declared formula by passing the type of its default.
    default: return QStringLiteral("::text");
    }
}

// Null becomes an invalid QVariant, whose isNull is true. Other types travel as their text, and
// the cast from Conversion_SQL, where one is added, gives them their SQL type.
QVariant Valor_Parametro(const ValorReporte& v)
{
    return v.tipo == ValorReporte::Tipo::Nulo ? QVariant() : QVariant(v.texto);
}

// Truth as used by Oculto: a logical must be exactly "true", a number must parse and not be zero,
// and a text must spell "true" in any letter case. Thus the text "1" is false while the number 1
// is true. Dates and nulls are false.
bool Es_Verdadero(const ValorReporte& v)
{
    switch (v.tipo) {
    case ValorReporte::Tipo::Logico: return v.texto == QLatin1String("true");
    case ValorReporte::Tipo::Numero: {
        Decimal d;
        return Lee_Decimal(v.texto, d) && !Es_Cero(d);
    }
    case ValorReporte::Tipo::Texto: return v.texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Selection formulas

struct Simbolo {
    // Fin closes the list, so the parser can look at the current symbol without a bounds check.
    // Palabra covers the connectives, the logical constants and the two date functions, which
    // Traductor tells apart by their text.
    enum class Clase { Campo, Texto, Numero, Comparacion, Abre, Cierra, Coma, Palabra, Fin };
    Clase clase = Clase::Fin;
    QString texto;  // the word, operator, text or number; the table of a field
    QString columna;
    int posicion = 0;  // 1-based, for the messages
};

// Takes the 1-based position kept in Simbolo, not a string index.
QString En_Posicion(int posicion) { return QStringLiteral(" en la posición ") + QString::number(posicion); }

// Cuts the formula into symbols from left to right and ends the list with Fin, placed one past the
// last character. On failure it sets error and returns false, leaving the symbols read so far in
// the list. A blank formula gives a list holding just Fin, which Traductor refuses, so both
// callers test for blank text first.
bool Parte_Formula(const QString& f, std::vector<Simbolo>& simbolos, QString& error)
{
    // The \G at the head of the three patterns ties a match to the offset given to match().
    // Without it a search could skip over bad characters and find something further on.
    static const QRegularExpression campo(
        QStringLiteral(R"(\G\{\s*([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)\s*\})"));
    static const QRegularExpression numero(QStringLiteral(R"(\G-?(?:\d+(?:\.\d*)?|\.\d+))"));
    static const QRegularExpression palabra(QStringLiteral(R"(\G[A-Za-z_][A-Za-z0-9_]*)"));
    qsizetype i = 0;
    const qsizetype n = f.size();
    while (i < n) {
        const QChar c = f.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Simbolo s;
        s.posicion = static_cast<int>(i) + 1;
        // A sign belongs to a number only where a value may start.
        const bool espera_valor = simbolos.empty() || simbolos.back().clase == Simbolo::Clase::Comparacion
            || simbolos.back().clase == Simbolo::Clase::Abre || simbolos.back().clase == Simbolo::Clase::Coma
            || simbolos.back().clase == Simbolo::Clase::Palabra;
        if (c == QLatin1Char('{')) {
            // Blanks are allowed just inside the braces but not around the point: "{
            // CLIENTES.NOMBRE }" gives texto CLIENTES and columna NOMBRE, while "{CLIENTES .
            // NOMBRE}" is refused.
            const auto m = campo.match(f, i);
            if (!m.hasMatch()) {
                error = QStringLiteral("el campo no tiene la forma {TABLA.COLUMNA}") + En_Posicion(s.posicion);
                return false;
            }
            s.clase = Simbolo::Clase::Campo;
            s.texto = m.captured(1);
            s.columna = m.captured(2);
            i += m.capturedLength();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote doubled inside the text stands for one quote, and the other kind of quote
            // needs no doubling. For 'it''s' the loop meets two quotes together, adds one and
            // steps over both, so interior ends as it's. Reaching the end with no closing quote is
            // an error.
            qsizetype j = i + 1;
            QString interior;
            bool cerrada = false;
            while (j < n) {
                if (f.at(j) == c) {
                    if (j + 1 < n && f.at(j + 1) == c) {
                        interior += c;
                        j += 2;
                        continue;
                    }
                    cerrada = true;
                    ++j;
                    break;
                }
                interior += f.at(j++);
            }
            if (!cerrada) {
                error = QStringLiteral("falta cerrar el texto que empieza") + En_Posicion(s.posicion);
                return false;
            }
            s.clase = Simbolo::Clase::Texto;
            s.texto = interior;
            i = j;
        } else if (c.isDigit() || c == QLatin1Char('.') || (c == QLatin1Char('-') && espera_valor)) {
            const auto m = numero.match(f, i);
            if (!m.hasMatch()) {
                error = QStringLiteral("no se reconoce «") + c + QStringLiteral("»") + En_Posicion(s.posicion);
                return false;
            }
            s.clase = Simbolo::Clase::Numero;
            s.texto = m.captured(0);
            i += m.capturedLength();
            // Stops "12abc" from being read as the number 12 followed by a word.
            if (i < n && (f.at(i).isLetter() || f.at(i) == QLatin1Char('_'))) {
                error = QStringLiteral("número mal escrito") + En_Posicion(s.posicion);
                return false;
            }
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            s.clase = Simbolo::Clase::Comparacion;
            s.texto = c;
            if (i + 1 < n && c != QLatin1Char('=')) {
                // Two-character operators are put together here: "<=", ">=" and "<>". After "="
                // nothing is joined, so "=>" becomes two symbols and the parser then refuses the
                // second.
                const QChar d = f.at(i + 1);
                if (d == QLatin1Char('=') || (c == QLatin1Char('<') && d == QLatin1Char('>'))) s.texto += d;
            }
            i += s.texto.size();
        } else if (c == QLatin1Char('(')) {
            s.clase = Simbolo::Clase::Abre;
            ++i;
        } else if (c == QLatin1Char(')')) {
            s.clase = Simbolo::Clase::Cierra;
            ++i;
        } else if (c == QLatin1Char(',')) {
            s.clase = Simbolo::Clase::Coma;
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            // The pattern takes ASCII letters alone, whereas isLetter accepts others too. A word
            // that starts with such a letter gives an empty match, which the list of known words
            // refuses, so the loop cannot stay on the same spot.
            const auto m = palabra.match(f, i);
            s.clase = Simbolo::Clase::Palabra;
            s.texto = m.captured(0);
            i += m.capturedLength();
            static const QStringList conocidas = {QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                                                  QStringLiteral("true"), QStringLiteral("false"),
                                                  QStringLiteral("date"), QStringLiteral("datetime")};
            if (!conocidas.contains(s.texto.toLower())) {
                error = QStringLiteral("no se reconoce «") + s.texto + QStringLiteral("»") + En_Posicion(s.posicion);
                return false;
            }
        } else {
            error = QStringLiteral("el carácter «") + c + QStringLiteral("» no está permitido") + En_Posicion(s.posicion);
            return false;
        }
        simbolos.push_back(s);
    }
    Simbolo fin;
    fin.posicion = static_cast<int>(n) + 1;
    simbolos.push_back(fin);
    return true;
}

// Recursive descent over the symbols, one method per level: O, Y, No, Comparacion, Valor, and back
// to O inside parentheses. Each level writes its SQL into its argument and returns false once
// error_ is set. With first parameter 3 and columns A and B, "{T.A} = 5 and not {T.B}" becomes
// q."A" = $3 AND NOT (q."B"), with 5 as the single bound value. Positions and values pile up in
// the object, so one object serves one translation. The list must end with Fin.
class Traductor {
public:
    // con_tipos: bound values carry their SQL type (a capture file takes them untyped).
    Traductor(std::vector<Simbolo> simbolos, int primer_parametro,
              std::function<QString(const QString&, const QString&)> columna, bool con_tipos = true)
        : s_(std::move(simbolos)), siguiente_(primer_parametro), columna_(std::move(columna)), con_tipos_(con_tipos)
    {
    }

    // Success needs the whole list consumed: in "{T.A} = 1 2" the condition is complete before the
    // 2, which is then reported as left over. The result is written only at the end, so a refused
    // formula leaves r as it was.
    bool Traduce(CondicionSQL& r, QString& error)
    {
        QString sql;
        if (!O(sql)) {
            error = error_;
            return false;
        }
        if (Actual().clase != Simbolo::Clase::Fin) {
            error = QStringLiteral("sobra «") + Muestra(Actual()) + QStringLiteral("»") + En_Posicion(Actual().posicion);
            return false;
        }
        r.sql = sql;
        r.valores = valores_;
        return true;
    }

private:
    // What Valor has just read. Comparacion uses it to tell operands that may stand alone as a
    // condition from a Literal, which may not.
    enum class Operando { Campo, Literal, Logico, Parentesis };

    const Simbolo& Actual() const { return s_[pos_]; }
    bool Es_Palabra(const char* p) const
    {
        return Actual().clase == Simbolo::Clase::Palabra && Actual().texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    static QString Muestra(const Simbolo& s)
    {
        switch (s.clase) {
        case Simbolo::Clase::Campo: return QLatin1Char('{') + s.texto + QLatin1Char('.') + s.columna + QLatin1Char('}');
        case Simbolo::Clase::Texto: return QLatin1Char('\'') + s.texto + QLatin1Char('\'');
        case Simbolo::Clase::Abre: return QStringLiteral("(");
        case Simbolo::Clase::Cierra: return QStringLiteral(")");
        case Simbolo::Clase::Coma: return QStringLiteral(",");
        default: return s.texto;
        }
    }
    // Returns false in every case, so a caller can record the message and leave in one statement.
    bool Falla(const QString& texto)
    {
        error_ = texto;
        return false;
    }
    // Reports what was wanted against the symbol found. At Fin there is no symbol to show, hence
    // the separate wording.
    bool Espera(const QString& que)
    {
        if (Actual().clase == Simbolo::Clase::Fin) return Falla(QStringLiteral("se esperaba ") + que + QStringLiteral(" al final"));
        return Falla(QStringLiteral("se esperaba ") + que + QStringLiteral(" en lugar de «") + Muestra(Actual())
                     + QStringLiteral("»") + En_Posicion(Actual().posicion));
    }
    // The value is appended and the number advanced together, which keeps the order of valores_
    // equal to the order of the placeholders. A cast is added only if both the call and the source
    // want one.
    QString Parametro(const ValorReporte& v, bool con_tipo)
    {
        valores_ << Valor_Parametro(v);
        QString p = QLatin1Char('$') + QString::number(siguiente_++);
        if (con_tipo && con_tipos_) p += Conversion_SQL(v.tipo);
        return p;
    }

    // No parentheses are added around the parts, because SQL also binds AND tighter than OR: "a or
    // b and c" keeps its meaning when written out flat. Parentheses typed in the formula are kept
    // by Valor.
    bool O(QString& sql)
    {
        if (!Y(sql)) return false;
        while (Es_Palabra("or")) {
            ++pos_;
            QString derecha;
            if (!Y(derecha)) return false;
            sql = sql + QStringLiteral(" OR ") + derecha;
        }
        return true;
    }
    bool Y(QString& sql)
    {
        if (!No(sql)) return false;
        while (Es_Palabra("and")) {
            ++pos_;
            QString derecha;
            if (!No(derecha)) return false;
            sql = sql + QStringLiteral(" AND ") + derecha;
        }
        return true;
    }
    // The negation covers one comparison, not what follows an "and": "not {T.A} = 1 and {T.B} = 2"
    // gives NOT (q."A" = $1) AND q."B" = $2. The recursion lets "not not" through.
    bool No(QString& sql)
    {
        if (Es_Palabra("not")) {
            ++pos_;
            QString interior;
            if (!No(interior)) return false;
            sql = QStringLiteral("NOT (") + interior + QLatin1Char(')');
            return true;
        }
        return Comparacion(sql);
    }
    bool Comparacion(QString& sql)
    {
        // Kept for the message, since Valor moves past the symbol before the check on a lone
        // literal is made.
        const Simbolo inicio = Actual();
        Operando tipo_izquierda;
        if (!Valor(sql, tipo_izquierda)) return false;
        // One operator is taken per comparison. In "1 < {T.A} < 5" the second "<" stays unread and
        // is refused by whoever called.
        if (Actual().clase == Simbolo::Clase::Comparacion) {
            const QString operador = Actual().texto;
            ++pos_;
            QString derecha;
            Operando tipo_derecha;
            if (!Valor(derecha, tipo_derecha)) return false;
            sql = sql + QLatin1Char(' ') + operador + QLatin1Char(' ') + derecha;
            return true;
        }
        // Alone, only what is true or false by itself makes a condition.
        if (tipo_izquierda == Operando::Literal)
            return Falla(QStringLiteral("se esperaba una comparación después de «") + Muestra(inicio) + QStringLiteral("»")
                         + En_Posicion(inicio.posicion));
        return true;
    }
    bool Entero(int& n)
    {
        if (Actual().clase != Simbolo::Clase::Numero || Actual().texto.contains(QLatin1Char('.'))
            || Actual().texto.startsWith(QLatin1Char('-')))
            return Espera(QStringLiteral("un número entero"));
        // Leading zeros vanish here, "03" giving 3. Digits beyond the range of int give 0, which
        // goes on to the date reader like any other part.
        n = Actual().texto.toInt();
        ++pos_;
        return true;
    }
    bool Valor(QString& sql, Operando& tipo)
    {
        const Simbolo s = Actual();
        switch (s.clase) {
        case Simbolo::Clase::Campo: {
            // The resolver decides which fields exist, and with none given each field is refused.
            // Its answer goes into the SQL text and cannot be bound, so it must also pass
            // Es_Identificador before it is put between quotes.
            const QString nombre = columna_ ? columna_(s.texto, s.columna) : QString();
            if (nombre.isEmpty() || !Es_Identificador(nombre))
                return Falla(QStringLiteral("el campo ") + Muestra(s) + QStringLiteral(" no está entre los datos del reporte"));
            sql = QStringLiteral("q.\"") + nombre + QLatin1Char('"');
            tipo = Operando::Campo;
            ++pos_;
            return true;
        }
        case Simbolo::Clase::Texto:
            sql = Parametro({ValorReporte::Tipo::Texto, s.texto}, false);
            tipo = Operando::Literal;
            ++pos_;
            return true;
        case Simbolo::Clase::Numero: {
            Decimal d;
            // The number is built again from its parsed parts, so what gets bound has one plain
            // form of sign, digits and point.
            Lee_Decimal(s.texto, d);
            QString texto = d.entero;
            if (!d.fraccion.isEmpty()) texto += QLatin1Char('.') + d.fraccion;
            if (d.negativo) texto.prepend(QLatin1Char('-'));
            sql = Parametro({ValorReporte::Tipo::Numero, texto}, false);
            tipo = Operando::Literal;
            ++pos_;
            return true;
        }
        case Simbolo::Clase::Abre: {
            ++pos_;
            QString interior;
            if (!O(interior)) return false;
            // Inside parentheses a leftover symbol shows up here as a missing ")", before Traduce
            // can call it surplus.
            if (Actual().clase != Simbolo::Clase::Cierra) return Espera(QStringLiteral("«)»"));
            ++pos_;
            sql = QLatin1Char('(') + interior + QLatin1Char(')');
            tipo = Operando::Parentesis;
            return true;
        }
        case Simbolo::Clase::Palabra: {
            if (Es_Palabra("true") || Es_Palabra("false")) {
                // Asks for the cast because a logical value may be the entire condition, with no
                // other operand beside it to suggest its type.
                sql = Parametro({ValorReporte::Tipo::Logico, Texto_Logico(Es_Palabra("true"))}, true);
                tipo = Operando::Logico;
                ++pos_;
                return true;
            }
            if (Es_Palabra("date") || Es_Palabra("datetime")) {
                ++pos_;
                if (Actual().clase != Simbolo::Clase::Abre) return Espera(QStringLiteral("«(»"));
                ++pos_;
                // The parts are gathered as integers and written back without blanks, so "Date(
                // 2024, 03, 05 )" reaches Lee_Fecha_Funcion as "Date(2024,3,5)". This loop accepts
                // one or more parts of any count and leaves it to that function to accept or
                // refuse them.
                std::vector<int> partes;
                for (;;) {
                    int n = 0;
                    if (!Entero(n)) return false;
                    partes.push_back(n);
                    if (Actual().clase == Simbolo::Clase::Coma) {
                        ++pos_;
                        continue;
                    }
                    if (Actual().clase == Simbolo::Clase::Cierra) {
                        ++pos_;
                        break;
                    }
                    return Espera(QStringLiteral("«,» o «)»"));
                }
                QStringList textos;
                for (int p : partes) textos << QString::number(p);
                ValorReporte v;
                QString motivo;
                if (!Lee_Fecha_Funcion(s.texto + QLatin1Char('(') + textos.join(QLatin1Char(',')) + QLatin1Char(')'), v, motivo))
                    return Falla(motivo + En_Posicion(s.posicion));
                sql = Parametro(v, true);
                tipo = Operando::Literal;
                return true;
            }
            return Espera(QStringLiteral("un valor"));
        }
        default:
            return Espera(QStringLiteral("un valor"));
        }
    }

    // Owned here and not changed after construction; pos_ moves forward only, one symbol at a
    // time.
    std::vector<Simbolo> s_;
    size_t pos_ = 0;
    // Number of the next placeholder. It starts above 1 when the statement already has parameters
    // ahead of the condition.
    int siguiente_;
    std::function<QString(const QString&, const QString&)> columna_;
    bool con_tipos_ = true;
    QList<QVariant> valores_;
    QString error_;
};

// ---------------------------------------------------------------------------------------------
// Data sources

using Filas = std::vector<std::vector<QString>>;
using Nulos = std::vector<std::vector<bool>>;

// Where a report's rows come from: the program's own connection, or the capture file that the
// connect text names.
class FuenteReporte {
public:
    virtual ~FuenteReporte() = default;
    // A query's columns and, unless solo_columnas, its rows; false after the failure has been shown.
    virtual bool Consulta(const QString& sql, const QList<QVariant>& valores, bool solo_columnas, std::vector<Columna>& columnas,
                          Filas& filas, Nulos& nulos) = 0;
    // Runs a statement for its effect. Lee_Datos uses it for the template's procedure and gives up
    // on false, before the rows are read.
    virtual bool Ejecuta(const QString& sql, const QList<QVariant>& valores) = 0;
    // The first field of the first row as a picture's bytes; empty when there is none.
    virtual QByteArray Imagen(const QString& sql, const QList<QVariant>& valores) = 0;
    // Whether bound values are given their SQL type.
    virtual bool Con_Tipos() const = 0;
};

// Works through the shared Resultado_BD and copies what it needs into the caller's vectors, so the
// report does not depend on that result once Consulta returns.
class FuentePrograma final : public FuenteReporte {
public:
    bool Consulta(const QString& sql, const QList<QVariant>& valores, bool solo_columnas, std::vector<Columna>& columnas,
                  Filas& filas, Nulos& nulos) override
    {
        Abre_Consulta_Parametros(sql, valores);
        if (Resultado_BD().Total_Campos() == 0) return false;  // the database error has been shown
        columnas.clear();
        filas.clear();
        nulos.clear();
        const int n = Resultado_BD().Total_Campos();
        // Resultado_BD counts fields from 1, while columnas and the row vectors count from 0.
        for (int i = 1; i <= n; ++i) columnas.push_back({Resultado_BD().Nombre_Campo(i), Resultado_BD().Tipo(i)});
        if (solo_columnas) return true;
        for (; !Resultado_BD().Fin(); Resultado_BD().MoveNext()) {
            std::vector<QString> fila;
            std::vector<bool> nulo;
            for (int i = 1; i <= n; ++i) {
                // Null is kept apart from the text, since both a null and an empty string may end
                // up as empty text in filas. The two tables must keep the same shape because
                // readers index them alike.
                nulo.push_back(Resultado_BD().Es_Nulo(i));
                fila.push_back(Resultado_BD().Texto(i));
            }
            filas.push_back(std::move(fila));
            nulos.push_back(std::move(nulo));
        }
        return true;
    }
    bool Ejecuta(const QString& sql, const QList<QVariant>& valores) override { return Ejecuta_Parametros(sql, valores); }
    QByteArray Imagen(const QString& sql, const QList<QVariant>& valores) override
    {
        // The column type is checked as well as the success of the query, so a text column is not
        // handed over as picture bytes.
        if (Abre_Consulta_Parametros(sql, valores) && Resultado_BD().Tipo(1) == tipo_bd::Bytea) return Resultado_BD().Bytes(1);
        return {};
    }
    bool Con_Tipos() const override { return true; }
};

// A capture file, read only; its columns are given the types the engine formats by.
class FuenteCaptura final : public FuenteReporte {
public:
    explicit FuenteCaptura(const QString& ruta) : archivo_(ruta, false) {}
    bool Abierta() const { return archivo_.Abierto(); }

    bool Consulta(const QString& sql, const QList<QVariant>& valores, bool solo_columnas, std::vector<Columna>& columnas,
                  Filas& filas, Nulos& nulos) override
    {
        ArchivoCaptura::Consulta r;
        // A failed read returns before anything is cleared, leaving the caller's columns and rows
        // untouched.
        if (!archivo_.Lee(sql, valores, r)) return false;
        columnas.clear();
        filas.clear();
        nulos.clear();
        for (qsizetype i = 0; i < r.columnas.size(); ++i) columnas.push_back({r.columnas.at(i), Tipo(r.tipos.at(i))});
        if (solo_columnas) return true;
        for (const QList<QVariant>& campos : r.filas) {
            std::vector<QString> fila;
            std::vector<bool> nulo;
            for (const QVariant& v : campos) {
                nulo.push_back(v.isNull());
                fila.push_back(v.isNull() ? QString() : v.toString());
            }
            filas.push_back(std::move(fila));
            nulos.push_back(std::move(nulo));
        }
        return true;
    }
    bool Ejecuta(const QString& sql, const QList<QVariant>& valores) override { return archivo_.Ejecuta(sql, valores); }
    QByteArray Imagen(const QString& sql, const QList<QVariant>& valores) override
    {
        ArchivoCaptura::Consulta r;
        // A failed query, no rows and a row without fields all give empty bytes, which
        // Carga_Imagen takes as no picture.
        if (!archivo_.Lee(sql, valores, r) || r.filas.isEmpty() || r.filas.first().isEmpty()) return {};
        const QVariant& v = r.filas.first().first();
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
    }
    bool Con_Tipos() const override { return false; }

private:
    // Maps SQLite's type codes to the ones Formatea knows. Those codes run from 1 to 5, so 0 is
    // none of them and is treated as numeric. Text and null columns become Texto. No date type
    // comes out of here, so a date held as text prints as stored, apart from trailing blanks.
    static unsigned Tipo(int tipo_sqlite)
    {
        switch (tipo_sqlite) {
        case SQLITE_INTEGER: return tipo_bd::Int8;
        case SQLITE_FLOAT: return tipo_bd::Float8;
        case SQLITE_BLOB: return tipo_bd::Bytea;
        case 0: return tipo_bd::Numerico;
        default: return tipo_bd::Texto;
        }
    }
    ArchivoCaptura archivo_;
};

// The capture file a connect text names: "DSN=" the data source, ";DBQ=" and the file's path
// (which the report control's own prefix "<CRWDC>DBQ=" may precede). false for any other text.
bool Conexion_Captura(const QString& texto, QString& dsn, QString& ruta)
{
    // With "DSN=Caja;DBQ=<CRWDC>DBQ=/datos/a.db" the name is "Caja" and the path "/datos/a.db".
    // The prefixes must match in letter case. Everything after them belongs to the path, further
    // semicolons included.
    const QLatin1String prefijo_dsn("DSN="), prefijo_dbq("DBQ="), control("<CRWDC>DBQ=");
    const qsizetype punto = texto.indexOf(QLatin1Char(';'));
    if (!texto.startsWith(prefijo_dsn) || punto < 0) return false;
    dsn = texto.mid(prefijo_dsn.size(), punto - prefijo_dsn.size());
    const QString resto = texto.mid(punto + 1);
    if (!resto.startsWith(prefijo_dbq)) return false;
    ruta = resto.mid(prefijo_dbq.size());
    if (ruta.startsWith(control)) ruta = ruta.mid(control.size());
    return !dsn.isEmpty() && !ruta.isEmpty();
}

DatosReporte::DatosReporte() = default;

DatosReporte::~DatosReporte() = default;

// Drops the old source and the cached pictures first, as those were read from that source. On
// failure fuente stays null. Lee_Datos and Carga_Imagen use it without a check, so they need a
// call that returned true.
bool DatosReporte::Abre_Fuente(const QString& conexion, const QString& nombre)
{
    imagenes.clear();
    fuente.reset();
    if (conexion.isEmpty()) {
        fuente = std::make_unique<FuentePrograma>();
    } else {
        // Besides the program's connection only a capture file is read: another database would
        // need its own login, not offered rather than half-done.
        QString dsn, ruta;
        if (!Conexion_Captura(conexion, dsn, ruta)) {
            Muestra_Error(QStringLiteral("No se puede imprimir el reporte ") + nombre
                          + QStringLiteral(": el motor de reportes solo lee la base de datos con la conexión del programa."));
            return false;
        }
        if (!Revisa_Fuente_Captura(dsn)) return false;
        auto captura = std::make_unique<FuenteCaptura>(ruta);
        if (!captura->Abierta()) return false;
        fuente = std::move(captura);
    }
    return true;
}

// Releases the source but keeps the rows, so formatting, key comparison and sums go on working.
// Loading pictures does not, since it needs the source.
void DatosReporte::Cierra_Fuente() { fuente.reset(); }

// Letter case is ignored and the first match wins if the query returns a name twice. The -1 for an
// unknown name is what the checks in Lee_Datos look for, and Formatea turns it into empty text.
int DatosReporte::Indice(const QString& nombre) const
{
    for (size_t i = 0; i < columnas.size(); ++i)
        if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// Keys are stored in upper case by Aplica_Formulas, so the lookup must raise the name too. An
// unknown name gives a default value, not an error.
ValorReporte DatosReporte::Formula(const QString& nombre) const
{
    const auto i = formulas.find(nombre.toUpper());
    return i == formulas.end() ? ValorReporte{} : i->second;
}

// Hidden when the formula's truth differs from negada: a true formula hides with a plain condition
// and shows with a negated one. Without a condition nothing is hidden.
bool DatosReporte::Oculto(const std::optional<Condicion>& c) const
{
    return c && Es_Verdadero(Formula(c->formula)) != c->negada;
}

// Two nulls count as the same key, but a null and an empty text do not, which is why nulos is
// compared before the texts. An empty list of keys makes any two rows equal. Both row numbers and
// the columns must be in range.
bool DatosReporte::Misma_Clave(const std::vector<int>& claves, int a, int b) const
{
    for (int c : claves) {
        const auto ca = static_cast<size_t>(c);
        if (nulos[static_cast<size_t>(a)][ca] != nulos[static_cast<size_t>(b)][ca]) return false;
        if (filas[static_cast<size_t>(a)][ca] != filas[static_cast<size_t>(b)][ca]) return false;
    }
    return true;
}

bool DatosReporte::Aplica_Formulas(const PlantillaReporte& p, const QStringList& asignaciones, QString& error)
{
    formulas.clear();
    // Defaults go in first, so a formula nobody assigns still has its value and the map holds
    // exactly the declared names.
    for (const auto& f : p.formulas) formulas[f.nombre.toUpper()] = f.omision;
    for (const QString& a : asignaciones) {
        if (a.trimmed().isEmpty()) continue;
        // The split is at the first "=", so "TITULO=a=b" gives the value "a=b". Without an "=",
        // left(-1) returns the whole text, which could pass as a name, hence the separate test for
        // a negative position.
        const qsizetype igual = a.indexOf(QLatin1Char('='));
        const QString nombre = a.left(igual).trimmed();
        if (igual < 0 || !Es_Identificador(nombre)) {
            error = QStringLiteral("La fórmula «") + a + QStringLiteral("» del reporte no tiene la forma NOMBRE=valor.");
            return false;
        }
        // A formula the template does not declare has nothing to show it: it is ignored.
        const auto f = formulas.find(nombre.toUpper());
        if (f == formulas.end()) continue;
        QString motivo;
        // Assignments are applied one by one, so those before a bad one have already replaced
        // their defaults when this returns false.
        if (!Lee_Valor_Reporte(a.mid(igual + 1), f->second, motivo)) {
            error = QStringLiteral("La fórmula ") + nombre + QStringLiteral(" del reporte no es válida: ") + motivo + QLatin1Char('.');
            return false;
        }
    }
    return true;
}

// Replaces each mark with the next $n and asks valor for the value and an optional cast. A mark
// used twice gets two parameters: with two marks the text carries $1 and $2 and valores holds two
// entries. Numbers come from the size of valores, so the list must be empty at the start for
// numbering from $1. Capture 1 is the mark's class character, if any, and capture 2 its name.
bool DatosReporte::Sustituye(const QString& sql, const std::function<bool(QChar, const QString&, QVariant&, QString&)>& valor,
                             QList<QVariant>& valores, QString& salida) const
{
    salida.clear();
    qsizetype desde = 0;
    auto i = Re_Marca().globalMatch(sql);
    while (i.hasNext()) {
        const auto m = i.next();
        QVariant v;
        QString conversion;
        const QChar clase = m.captured(1).isEmpty() ? QChar() : m.captured(1).at(0);
        if (!valor(clase, m.captured(2), v, conversion)) return false;
        valores << v;
        salida += sql.mid(desde, m.capturedStart() - desde) + QLatin1Char('$') + QString::number(valores.size()) + conversion;
        desde = m.capturedEnd();
    }
    salida += sql.mid(desde);
    return true;
}

// The order matters: the selection formula is split, the query is probed for its columns, the
// template and formula are checked against them, and only then do the procedure and the real query
// run. A template naming a missing column is thus refused before the procedure can change
// anything. On false, error is set for faults in the template or formula and left alone when the
// source itself failed.
bool DatosReporte::Lee_Datos(const PlantillaReporte& p, const ControlReporte& c, QString& error)
{
    const QString nombre = QFileInfo(p.archivo).completeBaseName();
    // Formulas travel typed; an empty one takes the type of its default.
    auto marca_valor = [&](QChar clase, const QString& marca, QVariant& v, QString& conversion) {
        if (clase == QLatin1Char('@')) {
            const ValorReporte f = Formula(marca);
            v = Valor_Parametro(f);
            // The null itself has no useful type, so the cast comes from the declared default: a
            // null formula with a date default is sent as a null ::date.
            const Formula_Plantilla* declarada = p.Formula(marca);
            if (fuente->Con_Tipos())
                conversion = Conversion_SQL(f.tipo != ValorReporte::Tipo::Nulo || !declarada ? f.tipo : declarada->omision.tipo);
            return true;
        }
        if (clase == QLatin1Char('?')) {
            // These marks count from 1. A number beyond the list, a mark that is no number (toInt
            // gives 0) and an empty parameter all become null, with no cast.
            const int n = marca.toInt();
            const QString t = n >= 1 && n <= c.StoredProcParam.size() ? c.StoredProcParam.at(n - 1) : QString();
            v = t.isEmpty() ? QVariant() : QVariant(t);
            return true;
        }
        return false;
    };
    QList<QVariant> valores;
    QString consulta;
    Sustituye(p.consulta, marca_valor, valores, consulta);
    // The line breaks around the query matter: if it ended in a "--" comment, a closing
    // parenthesis on the same line would be swallowed by it. The alias q is the one the sort
    // columns and the translated condition refer to.
    const QString origen = QStringLiteral("SELECT * FROM (\n") + consulta + QStringLiteral("\n) AS q");

    // Selection formula: parsed first, so a refused one runs nothing.
    std::vector<Simbolo> simbolos;
    QString motivo;
    if (!c.SelectionFormula.trimmed().isEmpty() && !Parte_Formula(c.SelectionFormula, simbolos, motivo)) {
        error = QStringLiteral("La fórmula de selección del reporte ") + nombre + QStringLiteral(" no es válida: ") + motivo + QLatin1Char('.');
        return false;
    }

    // The columns the rows will have, before anything is run for real.
    if (!fuente->Consulta(origen + QStringLiteral(" LIMIT 0"), valores, true, columnas, filas, nulos)) return false;

    auto falta = [&](const QString& col) {
        error = QStringLiteral("La plantilla de reporte ") + p.archivo + QStringLiteral(" usa la columna ") + col
            + QStringLiteral(", que su consulta no devuelve.");
        return false;
    };
    // Finds the column without regard to case but writes the query's own spelling, because a
    // quoted name must match exactly. An empty result means the column is missing or its name
    // cannot be put in SQL text, and callers report both as missing.
    auto columna_sql = [&](const QString& col) {
        const int i = Indice(col);
        return i >= 0 && Es_Identificador(columnas[static_cast<size_t>(i)].nombre)
            ? QStringLiteral("q.\"") + columnas[static_cast<size_t>(i)].nombre + QLatin1Char('"')
            : QString();
    };
    // Checks each column the bands print before the real run. A percentage needs two, its value
    // and its divisor, and the else belongs to the inner if, so the divisor is tested once the
    // value has been found.
    for (const Banda& b : p.bandas)
        for (const Linea& l : b.lineas)
            for (const Elemento& e : l.elementos)
                if ((e.tipo == Elemento::Tipo::Campo || e.tipo == Elemento::Tipo::Suma || e.tipo == Elemento::Tipo::Porcentaje)
                    && Indice(e.valor) < 0)
                    return falta(e.valor);
                else if (e.tipo == Elemento::Tipo::Porcentaje && Indice(e.divisor) < 0)
                    return falta(e.divisor);
    // Group keys come ahead of the template's own order so that rows of one group lie next to each
    // other. The other sort columns then order rows within the groups.
    QStringList orden;
    for (const Grupo& g : p.grupos)
        for (const QString& k : g.claves) {
            const QString s = columna_sql(k);
            if (s.isEmpty()) return falta(k);
            orden << s;
        }
    for (const Orden& o : p.orden) {
        const QString s = columna_sql(o.columna);
        if (s.isEmpty()) return falta(o.columna);
        orden << (o.descendente ? s + QStringLiteral(" DESC") : s);
    }
    for (const auto& par : p.seleccion)
        if (columna_sql(par.second).isEmpty()) return falta(par.second);
    // The picture statements are not run here, just their marks checked: one without a class
    // character must be a column of the query, and an @ mark must be a declared formula.
    for (const Imagen_Plantilla& im : p.imagenes) {
        auto i = Re_Marca().globalMatch(im.sql);
        while (i.hasNext()) {
            const auto m = i.next();
            if (m.captured(1).isEmpty() && Indice(m.captured(2)) < 0) return falta(m.captured(2));
            if (m.captured(1) == QLatin1String("@") && !p.Formula(m.captured(2))) return falta(m.captured(0));
        }
    }

    // Turns a formula's {TABLA.COLUMNA} into a column of the query. An explicit entry in
    // seleccion, keyed in upper case, wins; otherwise the table must be listed in the template and
    // the column is looked up by its own name. Empty makes Traductor refuse the field.
    const auto resuelve = [&](const QString& tabla, const QString& col) -> QString {
        const auto m = p.seleccion.find((tabla + QLatin1Char('.') + col).toUpper());
        int i = -1;
        if (m != p.seleccion.end()) i = Indice(m->second);
        else if (p.tablas.contains(tabla.toUpper())) i = Indice(col);
        return i >= 0 ? columnas[static_cast<size_t>(i)].nombre : QString();
    };
    CondicionSQL condicion;
    if (!simbolos.empty()) {
        // The condition joins the same statement as the query, so its numbers go on from there:
        // with two values in the query, the first literal of the formula is $3.
        Traductor t(std::move(simbolos), static_cast<int>(valores.size()) + 1, resuelve, fuente->Con_Tipos());
        if (!t.Traduce(condicion, motivo)) {
            error = QStringLiteral("La fórmula de selección del reporte ") + nombre + QStringLiteral(" no es válida: ") + motivo + QLatin1Char('.');
            return false;
        }
    }

    if (!p.procedimiento.isEmpty()) {
        // The procedure is a statement of its own, so its marks are numbered again from $1 with a
        // separate list.
        QList<QVariant> v;
        QString sql;
        Sustituye(p.procedimiento, marca_valor, v, sql);
        if (!fuente->Ejecuta(sql, v)) return false;
    }

    QString sql = origen;
    if (!condicion.sql.isEmpty()) sql += QStringLiteral("\nWHERE ") + condicion.sql;
    if (!orden.isEmpty()) sql += QStringLiteral("\nORDER BY ") + orden.join(QStringLiteral(", "));
    // The rows' own columns: a capture file tells a computed column's type only by its values.
    return fuente->Consulta(sql, valores + condicion.valores, false, columnas, filas, nulos);
}

// Gives the query with its marks turned into $1, $2 and so on, without casts, and throws the null
// values away. It uses no source, so none has to be open.
QString DatosReporte::Consulta_Sin_Valores(const PlantillaReporte& p) const
{
    QList<QVariant> valores;
    QString consulta;
    Sustituye(p.consulta, [](QChar, const QString&, QVariant&, QString&) { return true; }, valores, consulta);
    return consulta;
}

// Text for one cell, chosen by column type. A null or a negative index prints as nothing, so the
// -1 from Indice can be passed straight in. Indexes past the end are not checked.
QString DatosReporte::Formatea(int fila, int col, const QString& formato) const
{
    if (fila < 0 || col < 0) return {};
    const auto f = static_cast<size_t>(fila), c = static_cast<size_t>(col);
    if (nulos[f][c]) return {};
    const QString& texto = filas[f][c];
    const unsigned tipo = columnas[c].tipo;
    if (tipo == tipo_bd::Fecha || tipo == tipo_bd::Fecha_Hora || tipo == tipo_bd::Fecha_Hora_Zona) {
        // Relies on ISO text: the first 10 characters are the date and 8 from index 11 the time,
        // hence the minimum of 19. "2024-03-05 14:30:15.25" with "fecha_hora" gives the user's
        // form of the date followed by 14:30:15, the fraction dropped.
        QString r = Formatea_Fecha_Usuario(QDate::fromString(texto.left(10), Qt::ISODate));
        if (formato == QLatin1String("fecha_hora") && texto.size() >= 19) r += QLatin1Char(' ') + texto.mid(11, 8);
        return r;
    }
    if (tipo == tipo_bd::Bool) return texto == QLatin1String("t") ? QStringLiteral("True") : QStringLiteral("False");
    if (Es_Numerico(tipo)) return formato.isEmpty() ? texto : Formatea_Texto_Numero(texto, formato);
    // char(n) pads with blanks that mean nothing on paper.
    QString t = texto;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

// Fills the picture's statement from the formulas and one row, runs it and caches the image. Marks
// other than @ are looked up as columns, and a negative row, an unknown column or a null cell
// gives a null parameter.
QImage DatosReporte::Carga_Imagen(const Imagen_Plantilla& imagen, int fila)
{
    QList<QVariant> valores;
    QString sql;
    Sustituye(imagen.sql,
              [&](QChar clase, const QString& marca, QVariant& v, QString& conversion) {
                  if (clase == QLatin1Char('@')) {
                      const ValorReporte f = Formula(marca);
                      v = Valor_Parametro(f);
                      if (fuente->Con_Tipos()) conversion = Conversion_SQL(f.tipo);
                      return true;
                  }
                  const int c = Indice(marca);
                  if (fila < 0 || c < 0 || nulos[static_cast<size_t>(fila)][static_cast<size_t>(c)]) v = QVariant();
                  else v = filas[static_cast<size_t>(fila)][static_cast<size_t>(c)];
                  return true;
              },
              valores, sql);
    // The key is the picture's name and the bound values, split by a control character so that
    // "1","23" and "12","3" stay distinct. Null has its own mark, which keeps it apart from an
    // empty text. Rows with the same values share one query.
    QString llave = imagen.nombre;
    for (const QVariant& v : valores) llave += QLatin1Char('\x1f') + (v.isNull() ? QStringLiteral("\x1e") : v.toString());
    const auto ya = imagenes.find(llave);
    if (ya != imagenes.end()) return ya->second;
    QImage r;
    const QByteArray bytes = fuente->Imagen(sql, valores);
    if (!bytes.isEmpty()) r = QImage::fromData(bytes);
    // An empty image is stored too, so a picture that is missing or cannot be decoded is not asked
    // for again on each row.
    imagenes[llave] = r;
    return r;
}

QString DatosReporte::Suma_Columna(const Ambito& a, int col) const
{
    // Exact, signs included; a text that is not a number counts as nothing.
    Decimal total;
    // The range includes hasta, and one that ends before it starts sums to zero. A negative start
    // is raised to 0, but the end and col must be valid. Cells "10.50", null and "-2.25" add up to
    // 8.25.
    for (int f = std::max(a.desde, 0); f <= a.hasta; ++f) {
        const auto fila = static_cast<size_t>(f), columna = static_cast<size_t>(col);
        Decimal v;
        if (!nulos[fila][columna] && Lee_Decimal(filas[fila][columna], v)) total += v;
    }
    return Texto_Decimal(total);
}

}  // namespace motor_reporte

// The translation on its own, for a caller that builds its own statement. The SQL refers to
// columns through the alias q, so that statement must provide it, with the first placeholder
// numbered primer_parametro. Logical and date values carry casts, as con_tipos keeps its default.
bool Traduce_Formula_Seleccion(const QString& formula, int primer_parametro,
                               const std::function<QString(const QString& tabla, const QString& columna)>& columna,
                               CondicionSQL& resultado, QString& error)
{
    // Cleared first, so a blank formula returns true with an empty condition and a refused one
    // leaves nothing from an earlier call.
    resultado = {};
    if (formula.trimmed().isEmpty()) return true;
    std::vector<motor_reporte::Simbolo> simbolos;
    if (!motor_reporte::Parte_Formula(formula, simbolos, error)) return false;
    motor_reporte::Traductor t(std::move(simbolos), primer_parametro, columna);
    return t.Traduce(resultado, error);
}
