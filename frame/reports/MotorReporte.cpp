#include "frame/reports/MotorReporte.h"

#include "frame/db/ArchivoCaptura.h"
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/FormaPrincipal.h"
#include "frame/db/Literales.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace motor_reporte {

// Type oids the engine formats or binds differently.
constexpr unsigned Oid_Bool = 16;
constexpr unsigned Oid_Bytea = 17;
constexpr unsigned Oid_Int8 = 20;
constexpr unsigned Oid_Int2 = 21;
constexpr unsigned Oid_Int4 = 23;
constexpr unsigned Oid_Float4 = 700;
constexpr unsigned Oid_Float8 = 701;
constexpr unsigned Oid_Fecha = 1082;
constexpr unsigned Oid_Fecha_Hora = 1114;
constexpr unsigned Oid_Fecha_Hora_Zona = 1184;
constexpr unsigned Oid_Numerico = 1700;
constexpr unsigned Oid_Texto = 25;

bool Es_Numerico(unsigned tipo)
{
    return tipo == Oid_Int2 || tipo == Oid_Int4 || tipo == Oid_Int8 || tipo == Oid_Float4 || tipo == Oid_Float8
        || tipo == Oid_Numerico;
}

bool Es_Identificador(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(texto).hasMatch();
}

// ---------------------------------------------------------------------------------------------
// Values

bool Lee_Fecha_Funcion(const QString& texto, ValorReporte& valor, QString& error)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(date|datetime)\s*\(\s*(\d{1,4})\s*,\s*(\d{1,2})\s*,\s*(\d{1,2})\s*)"
                       R"((?:,\s*(\d{1,2})\s*,\s*(\d{1,2})\s*,\s*(\d{1,2})\s*)?\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(texto);
    if (!m.hasMatch()) {
        error = QStringLiteral("«") + texto + QStringLiteral("» no tiene la forma Date(año,mes,día) o DateTime(año,mes,día,hora,minuto,segundo)");
        return false;
    }
    const bool con_hora = m.captured(1).compare(QLatin1String("datetime"), Qt::CaseInsensitive) == 0;
    const bool seis = !m.captured(5).isEmpty();
    if (seis && !con_hora) {
        error = QStringLiteral("Date lleva solo año, mes y día: «") + texto + QStringLiteral("»");
        return false;
    }
    const QDate fecha(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    const QTime hora = seis ? QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt()) : QTime(0, 0, 0);
    if (!fecha.isValid() || !hora.isValid()) {
        error = QStringLiteral("la fecha «") + texto + QStringLiteral("» no existe");
        return false;
    }
    if (con_hora) {
        valor.tipo = ValorReporte::Tipo::Fecha_Hora;
        valor.texto = QDateTime(fecha, hora).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    } else {
        valor.tipo = ValorReporte::Tipo::Fecha;
        valor.texto = fecha.toString(Qt::ISODate);
    }
    return true;
}

// The text between quotes, a doubled quote standing for one; false when it is not closed
// exactly at the end.
bool Quita_Comillas(const QString& texto, QString& interior)
{
    const QChar comilla = texto.at(0);
    interior.clear();
    for (qsizetype i = 1; i < texto.size(); ++i) {
        if (texto.at(i) == comilla) {
            if (i + 1 < texto.size() && texto.at(i + 1) == comilla) {
                interior += comilla;
                ++i;
                continue;
            }
            return i == texto.size() - 1;
        }
        interior += texto.at(i);
    }
    return false;
}

QString Texto_Logico(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// The cast that gives a bound value its type in SQL.
QString Conversion_SQL(ValorReporte::Tipo tipo)
{
    switch (tipo) {
    case ValorReporte::Tipo::Numero: return QStringLiteral("::numeric");
    case ValorReporte::Tipo::Logico: return QStringLiteral("::boolean");
    case ValorReporte::Tipo::Fecha: return QStringLiteral("::date");
    case ValorReporte::Tipo::Fecha_Hora: return QStringLiteral("::timestamp");
    default: return QStringLiteral("::text");
    }
}

QVariant Valor_Parametro(const ValorReporte& v)
{
    return v.tipo == ValorReporte::Tipo::Nulo ? QVariant() : QVariant(v.texto);
}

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

// a + b on exact decimal texts; a text that is not a number counts as nothing.
QString Suma_Decimal(const QString& a, const QString& b)
{
    Decimal x, y;
    if (!Lee_Decimal(b, y)) return a;
    if (!Lee_Decimal(a, x)) return b;
    const qsizetype escala = std::max(x.fraccion.size(), y.fraccion.size());
    auto digitos = [escala](const Decimal& v) -> QString { return v.entero + v.fraccion.leftJustified(escala, QLatin1Char('0')); };
    QString dx = digitos(x), dy = digitos(y);
    const qsizetype largo = std::max(dx.size(), dy.size()) + 1;
    dx = dx.rightJustified(largo, QLatin1Char('0'));
    dy = dy.rightJustified(largo, QLatin1Char('0'));
    bool negativo = x.negativo;
    QString r(largo, QLatin1Char('0'));
    if (x.negativo == y.negativo) {
        int lleva = 0;
        for (qsizetype i = largo - 1; i >= 0; --i) {
            const int s = dx[i].digitValue() + dy[i].digitValue() + lleva;
            r[i] = QChar(u'0' + s % 10);
            lleva = s / 10;
        }
    } else {
        // Larger magnitude minus the smaller one, with the sign of the larger.
        if (dx < dy) {
            std::swap(dx, dy);
            negativo = y.negativo;
        }
        int presta = 0;
        for (qsizetype i = largo - 1; i >= 0; --i) {
            int s = dx[i].digitValue() - dy[i].digitValue() - presta;
            presta = s < 0 ? 1 : 0;
            if (s < 0) s += 10;
            r[i] = QChar(u'0' + s);
        }
    }
    QString entero = r.left(largo - escala);
    const QString fraccion = r.right(escala);
    while (entero.size() > 1 && entero.front() == QLatin1Char('0')) entero.remove(0, 1);
    QString texto = entero;
    if (escala > 0) texto += QLatin1Char('.') + fraccion;
    Decimal resultado;
    Lee_Decimal(texto, resultado);
    if (negativo && !Es_Cero(resultado)) texto.prepend(QLatin1Char('-'));
    return texto;
}

// ---------------------------------------------------------------------------------------------
// Selection formulas

struct Simbolo {
    enum class Clase { Campo, Texto, Numero, Comparacion, Abre, Cierra, Coma, Palabra, Fin };
    Clase clase = Clase::Fin;
    QString texto;  // the word, operator, text or number; the table of a field
    QString columna;
    int posicion = 0;  // 1-based, for the messages
};

QString En_Posicion(int posicion) { return QStringLiteral(" en la posición ") + QString::number(posicion); }

bool Parte_Formula(const QString& f, std::vector<Simbolo>& simbolos, QString& error)
{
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
            if (i < n && (f.at(i).isLetter() || f.at(i) == QLatin1Char('_'))) {
                error = QStringLiteral("número mal escrito") + En_Posicion(s.posicion);
                return false;
            }
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            s.clase = Simbolo::Clase::Comparacion;
            s.texto = c;
            if (i + 1 < n && c != QLatin1Char('=')) {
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

class Traductor {
public:
    // con_tipos: bound values carry their SQL type (a capture file takes them untyped).
    Traductor(std::vector<Simbolo> simbolos, int primer_parametro,
              std::function<QString(const QString&, const QString&)> columna, bool con_tipos = true)
        : s_(std::move(simbolos)), siguiente_(primer_parametro), columna_(std::move(columna)), con_tipos_(con_tipos)
    {
    }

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
    bool Falla(const QString& texto)
    {
        error_ = texto;
        return false;
    }
    bool Espera(const QString& que)
    {
        if (Actual().clase == Simbolo::Clase::Fin) return Falla(QStringLiteral("se esperaba ") + que + QStringLiteral(" al final"));
        return Falla(QStringLiteral("se esperaba ") + que + QStringLiteral(" en lugar de «") + Muestra(Actual())
                     + QStringLiteral("»") + En_Posicion(Actual().posicion));
    }
    QString Parametro(const ValorReporte& v, bool con_tipo)
    {
        valores_ << Valor_Parametro(v);
        QString p = QLatin1Char('$') + QString::number(siguiente_++);
        if (con_tipo && con_tipos_) p += Conversion_SQL(v.tipo);
        return p;
    }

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
        const Simbolo inicio = Actual();
        Operando tipo_izquierda;
        if (!Valor(sql, tipo_izquierda)) return false;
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
        n = Actual().texto.toInt();
        ++pos_;
        return true;
    }
    bool Valor(QString& sql, Operando& tipo)
    {
        const Simbolo s = Actual();
        switch (s.clase) {
        case Simbolo::Clase::Campo: {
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
            if (Actual().clase != Simbolo::Clase::Cierra) return Espera(QStringLiteral("«)»"));
            ++pos_;
            sql = QLatin1Char('(') + interior + QLatin1Char(')');
            tipo = Operando::Parentesis;
            return true;
        }
        case Simbolo::Clase::Palabra: {
            if (Es_Palabra("true") || Es_Palabra("false")) {
                sql = Parametro({ValorReporte::Tipo::Logico, Texto_Logico(Es_Palabra("true"))}, true);
                tipo = Operando::Logico;
                ++pos_;
                return true;
            }
            if (Es_Palabra("date") || Es_Palabra("datetime")) {
                ++pos_;
                if (Actual().clase != Simbolo::Clase::Abre) return Espera(QStringLiteral("«(»"));
                ++pos_;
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

    std::vector<Simbolo> s_;
    size_t pos_ = 0;
    int siguiente_;
    std::function<QString(const QString&, const QString&)> columna_;
    bool con_tipos_ = true;
    QList<QVariant> valores_;
    QString error_;
};

}  // namespace motor_reporte

using namespace motor_reporte;

bool Lee_Valor_Reporte(const QString& texto, ValorReporte& valor, QString& error)
{
    const QString t = texto.trimmed();
    valor = {};
    // Callers write an empty number as the SQL literal Null (Convierte_Numero_SQL).
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return true;
    if (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) {
        if (!Quita_Comillas(t, valor.texto)) {
            error = QStringLiteral("el texto «") + t + QStringLiteral("» no está bien cerrado");
            return false;
        }
        valor.tipo = ValorReporte::Tipo::Texto;
        return true;
    }
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        valor.tipo = ValorReporte::Tipo::Logico;
        valor.texto = Texto_Logico(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        return true;
    }
    static const QRegularExpression numero(QStringLiteral(R"(^-?(?:\d+(?:\.\d*)?|\.\d+)$)"));
    if (numero.match(t).hasMatch()) {
        valor.tipo = ValorReporte::Tipo::Numero;
        valor.texto = t;
        return true;
    }
    static const QRegularExpression fecha(QStringLiteral(R"(^(date|datetime)\s*\()"), QRegularExpression::CaseInsensitiveOption);
    if (fecha.match(t).hasMatch()) return Lee_Fecha_Funcion(t, valor, error);
    valor.tipo = ValorReporte::Tipo::Texto;
    valor.texto = t;
    return true;
}

bool Traduce_Formula_Seleccion(const QString& formula, int primer_parametro,
                               const std::function<QString(const QString& tabla, const QString& columna)>& columna,
                               CondicionSQL& resultado, QString& error)
{
    resultado = {};
    if (formula.trimmed().isEmpty()) return true;
    std::vector<Simbolo> simbolos;
    if (!Parte_Formula(formula, simbolos, error)) return false;
    Traductor t(std::move(simbolos), primer_parametro, columna);
    return t.Traduce(resultado, error);
}

QString Archivo_Impresion_PDF()
{
    const QString entorno = qEnvironmentVariable("KVL_IMPRESORA_PDF").trimmed();
    if (!entorno.isEmpty()) return entorno;
    return Lee_Configuracion(QStringLiteral("Impresion"), QStringLiteral("Archivo_PDF")).trimmed();
}

// ---------------------------------------------------------------------------------------------
// Templates

namespace motor_reporte {

enum class Clase_Banda { Encabezado_Reporte, Encabezado_Pagina, Encabezado_Grupo, Detalle, Pie_Grupo, Pie_Pagina, Pie_Reporte };

// Hides what it belongs to when the formula is true (or, negated, when it is false).
struct Condicion {
    QString formula;
    bool negada = false;
};

struct Elemento {
    enum class Tipo { Texto, Campo, Formula, Suma, Porcentaje, Cuenta, Pagina, Paginas, Fecha_Impresion, Imagen, Raya };
    Tipo tipo = Tipo::Texto;
    int col = 0;
    int ancho = 1;
    int alto = 1;
    QString valor;  // the literal text, or the name of the column, formula or image
    QString divisor;  // a percentage's column of the whole
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool negrita = false;
    QString formato;
    std::optional<Condicion> oculto;
};

struct Linea {
    std::vector<Elemento> elementos;
    std::optional<Condicion> oculta;
};

struct Banda {
    Clase_Banda clase = Clase_Banda::Detalle;
    QString grupo;
    std::vector<Linea> lineas;
    std::optional<Condicion> oculta;
};

struct Grupo {
    QString nombre;
    QStringList claves;
    bool nueva_pagina = false;
};

struct Imagen_Plantilla {
    QString nombre;
    QString sql;
};

struct Orden {
    QString columna;
    bool descendente = false;
};

struct Formula_Plantilla {
    QString nombre;
    ValorReporte omision;
};

struct Pieza {
    QString texto;
    bool comillas = false;
};

bool Parte_Linea(const QString& linea, std::vector<Pieza>& piezas, QString& error)
{
    qsizetype i = 0;
    const qsizetype n = linea.size();
    while (i < n) {
        while (i < n && linea.at(i).isSpace()) ++i;
        if (i >= n) break;
        Pieza p;
        bool inicio = true;
        while (i < n && !linea.at(i).isSpace()) {
            if (linea.at(i) == QLatin1Char('"')) {
                if (inicio) p.comillas = true;
                ++i;
                bool cerrada = false;
                while (i < n) {
                    if (linea.at(i) == QLatin1Char('"')) {
                        if (i + 1 < n && linea.at(i + 1) == QLatin1Char('"')) {
                            p.texto += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        cerrada = true;
                        break;
                    }
                    p.texto += linea.at(i++);
                }
                if (!cerrada) {
                    error = QStringLiteral("falta cerrar las comillas");
                    return false;
                }
            } else {
                p.texto += linea.at(i++);
            }
            inicio = false;
        }
        piezas.push_back(p);
    }
    return true;
}

bool Lee_Entero(const Pieza& p, int minimo, int& n)
{
    bool ok = false;
    n = p.texto.toInt(&ok);
    return ok && !p.comillas && n >= minimo;
}

bool Es_Palabra(const Pieza& p, const char* palabra)
{
    return !p.comillas && p.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// "oculto_si=F", "oculta_si=F" or "visible_si=F"; false when the piece is none of them.
bool Lee_Condicion(const Pieza& p, std::optional<Condicion>& c, QString& error)
{
    const qsizetype igual = p.texto.indexOf(QLatin1Char('='));
    if (p.comillas || igual < 0) return false;
    const QString clave = p.texto.left(igual).toLower();
    const bool oculto = clave == QLatin1String("oculto_si") || clave == QLatin1String("oculta_si");
    if (!oculto && clave != QLatin1String("visible_si")) return false;
    const QString formula = p.texto.mid(igual + 1);
    if (!Es_Identificador(formula)) {
        error = QStringLiteral("«") + p.texto + QStringLiteral("» debe nombrar una fórmula");
        return true;
    }
    c = Condicion{formula, !oculto};
    return true;
}

}  // namespace motor_reporte

class PlantillaReporte {
public:
    QString archivo;
    QString descripcion;
    QPageSize::PageSizeId hoja = QPageSize::Letter;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    double margen[4] = {12, 12, 12, 12};  // mm: left, top, right, bottom
    QString letra = QStringLiteral("DejaVu Sans Mono");
    double tamano = 9;
    int columnas = 100;
    double interlineado = 0;  // points; 0 until read, then set from the letter size
    QStringList tablas;
    std::map<QString, QString> seleccion;  // "TABLE.COLUMN" in capitals -> column of the rows
    QString procedimiento;
    QString consulta;
    std::vector<Orden> orden;
    std::vector<Formula_Plantilla> formulas;
    std::vector<Imagen_Plantilla> imagenes;
    std::vector<Grupo> grupos;
    std::vector<Banda> bandas;

    const Formula_Plantilla* Formula(const QString& nombre) const
    {
        for (const auto& f : formulas)
            if (f.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &f;
        return nullptr;
    }
    int Grupo_Indice(const QString& nombre) const
    {
        for (size_t i = 0; i < grupos.size(); ++i)
            if (grupos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }
    const Imagen_Plantilla* Imagen(const QString& nombre) const
    {
        for (const auto& i : imagenes)
            if (i.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &i;
        return nullptr;
    }
    const Banda* Busca_Banda(Clase_Banda clase, const QString& grupo = {}) const
    {
        for (const auto& b : bandas)
            if (b.clase == clase && b.grupo.compare(grupo, Qt::CaseInsensitive) == 0) return &b;
        return nullptr;
    }

    static std::unique_ptr<PlantillaReporte> Lee(const QString& archivo, QString& error);

private:
    bool Lee_Lineas(const QStringList& lineas, QString& error);
    bool Lee_Elemento(const std::vector<Pieza>& p, Elemento& e, QString& error) const;
    bool Revisa(QString& error) const;
};

namespace motor_reporte {

bool Lee_Clase_Banda(const QString& texto, Clase_Banda& clase)
{
    static const std::map<QString, Clase_Banda> clases = {
        {QStringLiteral("encabezado_reporte"), Clase_Banda::Encabezado_Reporte},
        {QStringLiteral("encabezado_pagina"), Clase_Banda::Encabezado_Pagina},
        {QStringLiteral("encabezado_grupo"), Clase_Banda::Encabezado_Grupo},
        {QStringLiteral("detalle"), Clase_Banda::Detalle},
        {QStringLiteral("pie_grupo"), Clase_Banda::Pie_Grupo},
        {QStringLiteral("pie_pagina"), Clase_Banda::Pie_Pagina},
        {QStringLiteral("pie_reporte"), Clase_Banda::Pie_Reporte},
    };
    const auto i = clases.find(texto.toLower());
    if (i == clases.end()) return false;
    clase = i->second;
    return true;
}

// The marks of a template's SQL: {@FORMULA}, {?n} and, in image queries, {COLUMN}.
const QRegularExpression& Re_Marca()
{
    static const QRegularExpression re(QStringLiteral(R"(\{([@?]?)([A-Za-z_][A-Za-z0-9_]*|[0-9]+)\})"));
    return re;
}

}  // namespace motor_reporte

std::unique_ptr<PlantillaReporte> PlantillaReporte::Lee(const QString& archivo, QString& error)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer la plantilla de reporte ") + archivo + QLatin1Char('.');
        return nullptr;
    }
    const QString texto = QString::fromUtf8(f.readAll());
    auto p = std::make_unique<PlantillaReporte>();
    p->archivo = archivo;
    QString detalle;
    if (!p->Lee_Lineas(texto.split(QLatin1Char('\n')), detalle)) {
        error = QStringLiteral("La plantilla de reporte ") + archivo + QStringLiteral(" tiene un error: ") + detalle;
        return nullptr;
    }
    return p;
}

bool PlantillaReporte::Lee_Elemento(const std::vector<Pieza>& p, Elemento& e, QString& error) const
{
    static const std::map<QString, Elemento::Tipo> tipos = {
        {QStringLiteral("texto"), Elemento::Tipo::Texto},
        {QStringLiteral("campo"), Elemento::Tipo::Campo},
        {QStringLiteral("formula"), Elemento::Tipo::Formula},
        {QStringLiteral("suma"), Elemento::Tipo::Suma},
        {QStringLiteral("porcentaje"), Elemento::Tipo::Porcentaje},
        {QStringLiteral("cuenta"), Elemento::Tipo::Cuenta},
        {QStringLiteral("pagina"), Elemento::Tipo::Pagina},
        {QStringLiteral("paginas"), Elemento::Tipo::Paginas},
        {QStringLiteral("fecha_impresion"), Elemento::Tipo::Fecha_Impresion},
        {QStringLiteral("imagen"), Elemento::Tipo::Imagen},
        {QStringLiteral("raya"), Elemento::Tipo::Raya},
    };
    const auto t = tipos.find(p[0].texto.toLower());
    if (p[0].comillas || t == tipos.end()) {
        error = QStringLiteral("«") + p[0].texto + QStringLiteral("» no es un elemento de banda");
        return false;
    }
    e.tipo = t->second;
    if (p.size() < 3 || !Lee_Entero(p[1], 0, e.col) || !Lee_Entero(p[2], 1, e.ancho)) {
        error = QStringLiteral("el elemento ") + p[0].texto + QStringLiteral(" lleva la columna y el ancho");
        return false;
    }
    if (e.col + e.ancho > columnas) {
        error = QStringLiteral("el elemento pasa de la columna ") + QString::number(columnas);
        return false;
    }
    size_t i = 3;
    const bool lleva_valor = e.tipo == Elemento::Tipo::Texto || e.tipo == Elemento::Tipo::Campo
        || e.tipo == Elemento::Tipo::Formula || e.tipo == Elemento::Tipo::Suma || e.tipo == Elemento::Tipo::Porcentaje
        || e.tipo == Elemento::Tipo::Imagen;
    if (lleva_valor) {
        if (i >= p.size() || (e.tipo == Elemento::Tipo::Texto) != p[i].comillas
            || (e.tipo != Elemento::Tipo::Texto && !Es_Identificador(p[i].texto))) {
            error = e.tipo == Elemento::Tipo::Texto ? QStringLiteral("texto lleva su valor entre comillas")
                                                    : QStringLiteral("el elemento ") + p[0].texto + QStringLiteral(" lleva un nombre");
            return false;
        }
        e.valor = p[i++].texto;
    }
    if (e.tipo == Elemento::Tipo::Porcentaje) {
        if (i >= p.size() || p[i].comillas || !Es_Identificador(p[i].texto)) {
            error = QStringLiteral("porcentaje lleva la columna de la parte y la del total");
            return false;
        }
        e.divisor = p[i++].texto;
    }
    for (; i < p.size(); ++i) {
        const Pieza& o = p[i];
        QString motivo;
        if (Lee_Condicion(o, e.oculto, motivo)) {
            if (!motivo.isEmpty()) {
                error = motivo;
                return false;
            }
            continue;
        }
        if (Es_Palabra(o, "izquierda")) e.alineacion = Qt::AlignLeft;
        else if (Es_Palabra(o, "derecha")) e.alineacion = Qt::AlignRight;
        else if (Es_Palabra(o, "centro")) e.alineacion = Qt::AlignHCenter;
        else if (Es_Palabra(o, "negrita")) e.negrita = true;
        else if (!o.comillas && o.texto.startsWith(QLatin1String("formato="), Qt::CaseInsensitive))
            e.formato = o.texto.mid(8);
        else if (!o.comillas && o.texto.startsWith(QLatin1String("alto="), Qt::CaseInsensitive)
                 && Lee_Entero({o.texto.mid(5), false}, 1, e.alto))
            continue;
        else {
            error = QStringLiteral("no se reconoce la opción «") + o.texto + QStringLiteral("»");
            return false;
        }
    }
    return true;
}

bool PlantillaReporte::Lee_Lineas(const QStringList& lineas, QString& error)
{
    enum class Estado { Inicio, SQL, Banda };
    Estado estado = Estado::Inicio;
    QString* destino_sql = nullptr;
    Banda* banda = nullptr;
    int numero = 0;
    auto falla = [&](const QString& texto) {
        error = QStringLiteral("línea ") + QString::number(numero) + QStringLiteral(": ") + texto + QLatin1Char('.');
        return false;
    };
    static const QRegularExpression re_formula(QStringLiteral(R"(^formula\s+([A-Za-z_][A-Za-z0-9_]*)\s*=(.*)$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression re_seleccion(
        QStringLiteral(R"(^seleccion\s+([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)\s*=\s*([A-Za-z_][A-Za-z0-9_]*)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (QString linea : lineas) {
        ++numero;
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        const QString limpia = linea.trimmed();
        if (estado == Estado::SQL) {
            if (limpia.compare(QLatin1String("fin"), Qt::CaseInsensitive) == 0) {
                estado = Estado::Inicio;
                *destino_sql = destino_sql->trimmed();
                while (destino_sql->endsWith(QLatin1Char(';'))) *destino_sql = destino_sql->chopped(1).trimmed();
                if (destino_sql->isEmpty()) return falla(QStringLiteral("la sentencia está vacía"));
            } else {
                *destino_sql += linea + QLatin1Char('\n');
            }
            continue;
        }
        if (limpia.isEmpty() || limpia.startsWith(QLatin1Char('#'))) continue;
        std::vector<Pieza> p;
        QString motivo;
        if (!Parte_Linea(limpia, p, motivo)) return falla(motivo);
        const QString orden_linea = p[0].comillas ? QString() : p[0].texto.toLower();

        if (estado == Estado::Banda) {
            if (orden_linea == QLatin1String("fin")) {
                estado = Estado::Inicio;
                banda = nullptr;
            } else if (orden_linea == QLatin1String("linea")) {
                Linea l;
                for (size_t i = 1; i < p.size(); ++i) {
                    if (!Lee_Condicion(p[i], l.oculta, motivo)) return falla(QStringLiteral("no se reconoce «") + p[i].texto + QStringLiteral("»"));
                    if (!motivo.isEmpty()) return falla(motivo);
                }
                banda->lineas.push_back(l);
            } else {
                if (banda->lineas.empty()) return falla(QStringLiteral("los elementos van dentro de una «linea»"));
                Elemento e;
                if (!Lee_Elemento(p, e, motivo)) return falla(motivo);
                banda->lineas.back().elementos.push_back(e);
            }
            continue;
        }

        if (orden_linea == QLatin1String("reporte")) {
            if (p.size() != 2) return falla(QStringLiteral("reporte lleva su descripción entre comillas"));
            descripcion = p[1].texto;
        } else if (orden_linea == QLatin1String("hoja")) {
            for (size_t i = 1; i < p.size(); ++i) {
                if (Es_Palabra(p[i], "carta")) hoja = QPageSize::Letter;
                else if (Es_Palabra(p[i], "oficio")) hoja = QPageSize::Legal;
                else if (Es_Palabra(p[i], "vertical")) orientacion = QPageLayout::Portrait;
                else if (Es_Palabra(p[i], "horizontal")) orientacion = QPageLayout::Landscape;
                else return falla(QStringLiteral("la hoja es carta u oficio, vertical u horizontal"));
            }
        } else if (orden_linea == QLatin1String("margenes")) {
            if (p.size() != 5) return falla(QStringLiteral("margenes lleva cuatro medidas en milímetros"));
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                margen[i] = p[static_cast<size_t>(i) + 1].texto.toDouble(&ok);
                if (!ok || margen[i] < 0 || margen[i] > 100) return falla(QStringLiteral("margen no válido"));
            }
        } else if (orden_linea == QLatin1String("letra")) {
            bool ok = false;
            if (p.size() != 3) return falla(QStringLiteral("letra lleva la familia entre comillas y el tamaño"));
            letra = p[1].texto;
            tamano = p[2].texto.toDouble(&ok);
            if (!ok || tamano < 4 || tamano > 72) return falla(QStringLiteral("tamaño de letra no válido"));
        } else if (orden_linea == QLatin1String("columnas")) {
            if (p.size() != 2 || !Lee_Entero(p[1], 10, columnas) || columnas > 400)
                return falla(QStringLiteral("columnas lleva un número de 10 a 400"));
        } else if (orden_linea == QLatin1String("interlineado")) {
            bool ok = false;
            if (p.size() == 2) interlineado = p[1].texto.toDouble(&ok);
            if (!ok || interlineado < 4 || interlineado > 200) return falla(QStringLiteral("interlineado lleva los puntos de cada línea"));
        } else if (orden_linea == QLatin1String("tablas")) {
            for (size_t i = 1; i < p.size(); ++i) {
                if (!Es_Identificador(p[i].texto) || p[i].comillas) return falla(QStringLiteral("nombre de tabla no válido"));
                tablas << p[i].texto.toUpper();
            }
        } else if (orden_linea == QLatin1String("seleccion")) {
            const auto m = re_seleccion.match(limpia);
            if (!m.hasMatch()) return falla(QStringLiteral("seleccion tiene la forma TABLA.COLUMNA = COLUMNA"));
            seleccion[(m.captured(1) + QLatin1Char('.') + m.captured(2)).toUpper()] = m.captured(3);
        } else if (orden_linea == QLatin1String("procedimiento") || orden_linea == QLatin1String("consulta")) {
            if (p.size() != 1) return falla(orden_linea + QStringLiteral(" va sola en su línea; la sentencia sigue hasta «fin»"));
            destino_sql = orden_linea == QLatin1String("consulta") ? &consulta : &procedimiento;
            if (!destino_sql->isEmpty()) return falla(QStringLiteral("la plantilla ya tiene ") + orden_linea);
            estado = Estado::SQL;
        } else if (orden_linea == QLatin1String("imagen")) {
            if (p.size() != 2 || !Es_Identificador(p[1].texto)) return falla(QStringLiteral("imagen lleva su nombre"));
            if (Imagen(p[1].texto)) return falla(QStringLiteral("la imagen ya existe"));
            imagenes.push_back({p[1].texto, {}});
            destino_sql = &imagenes.back().sql;
            estado = Estado::SQL;
        } else if (orden_linea == QLatin1String("orden")) {
            QString resto = limpia.mid(5);
            for (const QString& parte : resto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList w = parte.simplified().split(QLatin1Char(' '));
                Orden o;
                o.columna = w[0];
                if (!Es_Identificador(o.columna) || w.size() > 2) return falla(QStringLiteral("orden lista columnas separadas por comas"));
                if (w.size() == 2) {
                    if (w[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0) o.descendente = true;
                    else if (w[1].compare(QLatin1String("asc"), Qt::CaseInsensitive) != 0)
                        return falla(QStringLiteral("después de la columna va asc o desc"));
                }
                orden.push_back(o);
            }
        } else if (orden_linea == QLatin1String("formula")) {
            const auto m = re_formula.match(limpia);
            if (!m.hasMatch()) return falla(QStringLiteral("formula tiene la forma NOMBRE = valor"));
            if (Formula(m.captured(1))) return falla(QStringLiteral("la fórmula ya existe"));
            Formula_Plantilla f{m.captured(1), {}};
            if (!Lee_Valor_Reporte(m.captured(2), f.omision, motivo)) return falla(motivo);
            formulas.push_back(f);
        } else if (orden_linea == QLatin1String("grupo")) {
            if (p.size() < 3 || !Es_Identificador(p[1].texto)) return falla(QStringLiteral("grupo lleva su nombre y sus columnas"));
            if (Grupo_Indice(p[1].texto) >= 0) return falla(QStringLiteral("el grupo ya existe"));
            Grupo g;
            g.nombre = p[1].texto;
            for (size_t i = 2; i < p.size(); ++i) {
                if (Es_Palabra(p[i], "nueva_pagina")) g.nueva_pagina = true;
                else if (Es_Identificador(p[i].texto) && !p[i].comillas) g.claves << p[i].texto;
                else return falla(QStringLiteral("columna de grupo no válida"));
            }
            if (g.claves.isEmpty()) return falla(QStringLiteral("grupo lleva sus columnas"));
            grupos.push_back(g);
        } else if (orden_linea == QLatin1String("banda")) {
            Banda b;
            if (p.size() < 2 || !Lee_Clase_Banda(p[1].texto, b.clase)) return falla(QStringLiteral("clase de banda desconocida"));
            size_t i = 2;
            if (b.clase == Clase_Banda::Encabezado_Grupo || b.clase == Clase_Banda::Pie_Grupo) {
                if (p.size() < 3 || Grupo_Indice(p[2].texto) < 0) return falla(QStringLiteral("la banda nombra un grupo declarado antes"));
                b.grupo = p[2].texto;
                i = 3;
            }
            for (; i < p.size(); ++i) {
                if (!Lee_Condicion(p[i], b.oculta, motivo)) return falla(QStringLiteral("no se reconoce «") + p[i].texto + QStringLiteral("»"));
                if (!motivo.isEmpty()) return falla(motivo);
            }
            if (Busca_Banda(b.clase, b.grupo)) return falla(QStringLiteral("la banda ya existe"));
            bandas.push_back(b);
            banda = &bandas.back();
            estado = Estado::Banda;
        } else {
            return falla(QStringLiteral("no se reconoce «") + p[0].texto + QStringLiteral("»"));
        }
    }
    if (estado != Estado::Inicio) return falla(QStringLiteral("falta «fin»"));
    if (interlineado <= 0) interlineado = tamano * 1.35;
    return Revisa(error);
}

bool PlantillaReporte::Revisa(QString& error) const
{
    if (consulta.isEmpty()) {
        error = QStringLiteral("falta la consulta.");
        return false;
    }
    auto formula_existe = [&](const std::optional<Condicion>& c) { return !c || Formula(c->formula); };
    for (const Banda& b : bandas) {
        if (!formula_existe(b.oculta)) {
            error = QStringLiteral("la banda se oculta con la fórmula ") + b.oculta->formula + QStringLiteral(", que no está declarada.");
            return false;
        }
        for (const Linea& l : b.lineas) {
            if (!formula_existe(l.oculta)) {
                error = QStringLiteral("una línea se oculta con la fórmula ") + l.oculta->formula + QStringLiteral(", que no está declarada.");
                return false;
            }
            for (const Elemento& e : l.elementos) {
                if (!formula_existe(e.oculto) || (e.tipo == Elemento::Tipo::Formula && !Formula(e.valor))) {
                    error = QStringLiteral("un elemento usa una fórmula que no está declarada.");
                    return false;
                }
                if (e.tipo == Elemento::Tipo::Imagen && !Imagen(e.valor)) {
                    error = QStringLiteral("la imagen ") + e.valor + QStringLiteral(" no está declarada.");
                    return false;
                }
            }
        }
    }
    // Marks of the data source: formulas and procedure parameters only.
    for (const QString* sql : {&procedimiento, &consulta}) {
        auto i = Re_Marca().globalMatch(*sql);
        while (i.hasNext()) {
            const auto m = i.next();
            if ((m.captured(1) == QLatin1String("@") && Formula(m.captured(2)))
                || (m.captured(1) == QLatin1String("?") && m.captured(2).toInt() >= 1))
                continue;
            error = QStringLiteral("la marca ") + m.captured(0) + QStringLiteral(" no nombra una fórmula declarada ni un parámetro {?n}.");
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The control

namespace motor_reporte {

struct Columna {
    QString nombre;
    unsigned tipo = 0;
};

struct Celda {
    enum class Marca { Ninguna, Pagina, Paginas };
    int col = 0;
    int ancho = 1;
    int alto = 1;
    QString texto;
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool negrita = false;
    bool raya = false;
    bool es_imagen = false;
    QImage imagen;
    Marca marca = Marca::Ninguna;
};

using LineaSalida = std::vector<Celda>;

struct Pagina {
    std::vector<LineaSalida> encabezado, cuerpo, pie;
};

// The row a band shows and the rows its totals count ([desde, hasta]).
struct Ambito {
    int fila = -1;
    int desde = 0;
    int hasta = -1;
};

struct BloqueSeccion {
    std::vector<LineaSalida> lineas;
    bool salto_antes = false;
    bool con_siguiente = false;
    int fila = -1;
    bool detalle = false;
};

// The shared result of the last query belongs to the caller: a report leaves it as it found it.
struct Guarda_Resultado {
    ResultadoBD copia = Resultado_BD;
    ~Guarda_Resultado() { Resultado_BD = copia; }
};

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
    virtual bool Ejecuta(const QString& sql, const QList<QVariant>& valores) = 0;
    // The first field of the first row as a picture's bytes; empty when there is none.
    virtual QByteArray Imagen(const QString& sql, const QList<QVariant>& valores) = 0;
    // Whether bound values are given their SQL type.
    virtual bool Con_Tipos() const = 0;
};

class FuentePrograma final : public FuenteReporte {
public:
    bool Consulta(const QString& sql, const QList<QVariant>& valores, bool solo_columnas, std::vector<Columna>& columnas,
                  Filas& filas, Nulos& nulos) override
    {
        Abre_Consulta_Parametros(sql, valores);
        if (Resultado_BD.Total_Campos() == 0) return false;  // the database error has been shown
        columnas.clear();
        filas.clear();
        nulos.clear();
        const int n = Resultado_BD.Total_Campos();
        for (int i = 1; i <= n; ++i) columnas.push_back({Resultado_BD.Nombre_Campo(i), Resultado_BD.Tipo(i)});
        if (solo_columnas) return true;
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
            std::vector<QString> fila;
            std::vector<bool> nulo;
            for (int i = 1; i <= n; ++i) {
                nulo.push_back(Resultado_BD.Es_Nulo(i));
                fila.push_back(Resultado_BD.Texto(i));
            }
            filas.push_back(std::move(fila));
            nulos.push_back(std::move(nulo));
        }
        return true;
    }
    bool Ejecuta(const QString& sql, const QList<QVariant>& valores) override { return Ejecuta_Parametros(sql, valores); }
    QByteArray Imagen(const QString& sql, const QList<QVariant>& valores) override
    {
        if (Abre_Consulta_Parametros(sql, valores) && Resultado_BD.Tipo(1) == Oid_Bytea) return Resultado_BD.Bytes(1);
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
        if (!archivo_.Lee(sql, valores, r) || r.filas.isEmpty() || r.filas.first().isEmpty()) return {};
        const QVariant& v = r.filas.first().first();
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
    }
    bool Con_Tipos() const override { return false; }

private:
    static unsigned Tipo(int tipo_sqlite)
    {
        switch (tipo_sqlite) {
        case SQLITE_INTEGER: return Oid_Int8;
        case SQLITE_FLOAT: return Oid_Float8;
        case SQLITE_BLOB: return Oid_Bytea;
        case 0: return Oid_Numerico;
        default: return Oid_Texto;
        }
    }
    ArchivoCaptura archivo_;
};

// The capture file a connect text names: "DSN=" the data source, ";DBQ=" and the file's path
// (which the report control's own prefix "<CRWDC>DBQ=" may precede). false for any other text.
bool Conexion_Captura(const QString& texto, QString& dsn, QString& ruta)
{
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

QString Alinea(const QString& texto, int ancho, Qt::Alignment alineacion)
{
    const QString t = texto.left(ancho);
    const int libre = ancho - static_cast<int>(t.size());
    if (alineacion & Qt::AlignRight) return QString(libre, QLatin1Char(' ')) + t;
    if (alineacion & Qt::AlignHCenter) return QString(libre / 2, QLatin1Char(' ')) + t + QString(libre - libre / 2, QLatin1Char(' '));
    return t + QString(libre, QLatin1Char(' '));
}

}  // namespace motor_reporte

struct ControlReporte::Privado {
    std::shared_ptr<PlantillaReporte> plantilla;
    std::unique_ptr<FuenteReporte> fuente;
    std::vector<Columna> columnas;
    std::vector<std::vector<QString>> filas;
    std::vector<std::vector<bool>> nulos;
    std::map<QString, ValorReporte> formulas;  // by name in capitals
    std::map<QString, QImage> imagenes;        // by image and bound values
    std::vector<Pagina> paginas;
    int lineas_pagina = 0;

    int Indice(const QString& nombre) const
    {
        for (size_t i = 0; i < columnas.size(); ++i)
            if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    }
    ValorReporte Formula(const QString& nombre) const
    {
        const auto i = formulas.find(nombre.toUpper());
        return i == formulas.end() ? ValorReporte{} : i->second;
    }
    bool Oculto(const std::optional<Condicion>& c) const { return c && Es_Verdadero(Formula(c->formula)) != c->negada; }

    bool Aplica_Formulas(const QStringList& asignaciones, QString& error);
    bool Sustituye(const QString& sql, const std::function<bool(QChar, const QString&, QVariant&, QString&)>& valor,
                   QList<QVariant>& valores, QString& salida) const;
    bool Lee_Datos(const ControlReporte& c, QString& error);
    QString Formatea(int fila, int col, const QString& formato) const;
    QString Formatea_Formula(const ValorReporte& v, const QString& formato) const;
    QImage Carga_Imagen(const Imagen_Plantilla& imagen, int fila);
    std::vector<LineaSalida> Evalua(const Banda* banda, const Ambito& a);
    // The exact sum of a column over the rows of a band.
    QString Suma_Columna(const Ambito& a, int col) const;
    bool Compone(QString& error);
};

bool ControlReporte::Privado::Aplica_Formulas(const QStringList& asignaciones, QString& error)
{
    formulas.clear();
    for (const auto& f : plantilla->formulas) formulas[f.nombre.toUpper()] = f.omision;
    for (const QString& a : asignaciones) {
        if (a.trimmed().isEmpty()) continue;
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
        if (!Lee_Valor_Reporte(a.mid(igual + 1), f->second, motivo)) {
            error = QStringLiteral("La fórmula ") + nombre + QStringLiteral(" del reporte no es válida: ") + motivo + QLatin1Char('.');
            return false;
        }
    }
    return true;
}

bool ControlReporte::Privado::Sustituye(const QString& sql,
                                        const std::function<bool(QChar, const QString&, QVariant&, QString&)>& valor,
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

bool ControlReporte::Privado::Lee_Datos(const ControlReporte& c, QString& error)
{
    const PlantillaReporte& p = *plantilla;
    const QString nombre = QFileInfo(p.archivo).completeBaseName();
    // Formulas travel typed; an empty one takes the type of its default.
    auto marca_valor = [&](QChar clase, const QString& marca, QVariant& v, QString& conversion) {
        if (clase == QLatin1Char('@')) {
            const ValorReporte f = Formula(marca);
            v = Valor_Parametro(f);
            const Formula_Plantilla* declarada = p.Formula(marca);
            if (fuente->Con_Tipos())
                conversion = Conversion_SQL(f.tipo != ValorReporte::Tipo::Nulo || !declarada ? f.tipo : declarada->omision.tipo);
            return true;
        }
        if (clase == QLatin1Char('?')) {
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
    auto columna_sql = [&](const QString& col) {
        const int i = Indice(col);
        return i >= 0 && Es_Identificador(columnas[static_cast<size_t>(i)].nombre)
            ? QStringLiteral("q.\"") + columnas[static_cast<size_t>(i)].nombre + QLatin1Char('"')
            : QString();
    };
    for (const Banda& b : p.bandas)
        for (const Linea& l : b.lineas)
            for (const Elemento& e : l.elementos)
                if ((e.tipo == Elemento::Tipo::Campo || e.tipo == Elemento::Tipo::Suma || e.tipo == Elemento::Tipo::Porcentaje)
                    && Indice(e.valor) < 0)
                    return falta(e.valor);
                else if (e.tipo == Elemento::Tipo::Porcentaje && Indice(e.divisor) < 0)
                    return falta(e.divisor);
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
    for (const Imagen_Plantilla& im : p.imagenes) {
        auto i = Re_Marca().globalMatch(im.sql);
        while (i.hasNext()) {
            const auto m = i.next();
            if (m.captured(1).isEmpty() && Indice(m.captured(2)) < 0) return falta(m.captured(2));
            if (m.captured(1) == QLatin1String("@") && !p.Formula(m.captured(2))) return falta(m.captured(0));
        }
    }

    const auto resuelve = [&](const QString& tabla, const QString& col) -> QString {
        const auto m = p.seleccion.find((tabla + QLatin1Char('.') + col).toUpper());
        int i = -1;
        if (m != p.seleccion.end()) i = Indice(m->second);
        else if (p.tablas.contains(tabla.toUpper())) i = Indice(col);
        return i >= 0 ? columnas[static_cast<size_t>(i)].nombre : QString();
    };
    CondicionSQL condicion;
    if (!simbolos.empty()) {
        Traductor t(std::move(simbolos), static_cast<int>(valores.size()) + 1, resuelve, fuente->Con_Tipos());
        if (!t.Traduce(condicion, motivo)) {
            error = QStringLiteral("La fórmula de selección del reporte ") + nombre + QStringLiteral(" no es válida: ") + motivo + QLatin1Char('.');
            return false;
        }
    }

    if (!p.procedimiento.isEmpty()) {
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

QString ControlReporte::Privado::Formatea(int fila, int col, const QString& formato) const
{
    if (fila < 0 || col < 0) return {};
    const auto f = static_cast<size_t>(fila), c = static_cast<size_t>(col);
    if (nulos[f][c]) return {};
    const QString& texto = filas[f][c];
    const unsigned tipo = columnas[c].tipo;
    if (tipo == Oid_Fecha || tipo == Oid_Fecha_Hora || tipo == Oid_Fecha_Hora_Zona) {
        QString r = Formatea_Fecha_Usuario(QDate::fromString(texto.left(10), Qt::ISODate));
        if (formato == QLatin1String("fecha_hora") && texto.size() >= 19) r += QLatin1Char(' ') + texto.mid(11, 8);
        return r;
    }
    if (tipo == Oid_Bool) return texto == QLatin1String("t") ? QStringLiteral("True") : QStringLiteral("False");
    if (Es_Numerico(tipo)) return formato.isEmpty() ? texto : Formatea_Texto_Numero(texto, formato);
    // char(n) pads with blanks that mean nothing on paper.
    QString t = texto;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

QString ControlReporte::Privado::Formatea_Formula(const ValorReporte& v, const QString& formato) const
{
    switch (v.tipo) {
    case ValorReporte::Tipo::Nulo: return {};
    case ValorReporte::Tipo::Numero: return formato.isEmpty() ? v.texto : Formatea_Texto_Numero(v.texto, formato);
    case ValorReporte::Tipo::Logico: return v.texto == QLatin1String("true") ? QStringLiteral("True") : QStringLiteral("False");
    case ValorReporte::Tipo::Fecha: return Formatea_Fecha_Usuario(QDate::fromString(v.texto, Qt::ISODate));
    case ValorReporte::Tipo::Fecha_Hora: {
        QString r = Formatea_Fecha_Usuario(QDate::fromString(v.texto.left(10), Qt::ISODate));
        if (formato == QLatin1String("fecha_hora")) r += QLatin1Char(' ') + v.texto.mid(11, 8);
        return r;
    }
    default: return v.texto;
    }
}

QImage ControlReporte::Privado::Carga_Imagen(const Imagen_Plantilla& imagen, int fila)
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
    QString llave = imagen.nombre;
    for (const QVariant& v : valores) llave += QLatin1Char('\x1f') + (v.isNull() ? QStringLiteral("\x1e") : v.toString());
    const auto ya = imagenes.find(llave);
    if (ya != imagenes.end()) return ya->second;
    QImage r;
    const QByteArray bytes = fuente->Imagen(sql, valores);
    if (!bytes.isEmpty()) r = QImage::fromData(bytes);
    imagenes[llave] = r;
    return r;
}

QString ControlReporte::Privado::Suma_Columna(const Ambito& a, int col) const
{
    QString total = QStringLiteral("0");
    for (int f = std::max(a.desde, 0); f <= a.hasta; ++f)
        if (!nulos[static_cast<size_t>(f)][static_cast<size_t>(col)])
            total = Suma_Decimal(total, filas[static_cast<size_t>(f)][static_cast<size_t>(col)]);
    return total;
}

std::vector<LineaSalida> ControlReporte::Privado::Evalua(const Banda* banda, const Ambito& a)
{
    std::vector<LineaSalida> salida;
    if (!banda || Oculto(banda->oculta)) return salida;
    size_t necesarias = 0;
    for (const Linea& l : banda->lineas) {
        if (Oculto(l.oculta)) continue;
        LineaSalida linea;
        for (const Elemento& e : l.elementos) {
            if (Oculto(e.oculto)) continue;
            Celda c;
            c.col = e.col;
            c.ancho = e.ancho;
            c.alineacion = e.alineacion;
            c.negrita = e.negrita;
            switch (e.tipo) {
            case Elemento::Tipo::Texto: c.texto = e.valor; break;
            case Elemento::Tipo::Campo: c.texto = Formatea(a.fila, Indice(e.valor), e.formato); break;
            case Elemento::Tipo::Formula: c.texto = Formatea_Formula(Formula(e.valor), e.formato); break;
            case Elemento::Tipo::Suma: {
                const QString total = Suma_Columna(a, Indice(e.valor));
                c.texto = e.formato.isEmpty() ? total : Formatea_Texto_Numero(total, e.formato);
                break;
            }
            case Elemento::Tipo::Porcentaje: {
                // 100 times the part over the whole, exact; nothing when the whole is zero.
                Decimal parte, todo;
                if (Lee_Decimal(Suma_Columna(a, Indice(e.valor)), parte) && Lee_Decimal(Suma_Columna(a, Indice(e.divisor)), todo)
                    && !Es_Cero(todo)) {
                    Decimal q = Divide_Decimal(parte, todo, 12);
                    q.entero = QString(q.entero + q.fraccion.left(2)).remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
                    q.fraccion = q.fraccion.mid(2);
                    c.texto = e.formato.isEmpty() ? Texto_Decimal(Redondea(q, 2)) : Formatea_Texto_Numero(Texto_Decimal(q), e.formato);
                }
                break;
            }
            case Elemento::Tipo::Cuenta: c.texto = QString::number(std::max(0, a.hasta - std::max(a.desde, 0) + 1)); break;
            case Elemento::Tipo::Pagina: c.marca = Celda::Marca::Pagina; break;
            case Elemento::Tipo::Paginas: c.marca = Celda::Marca::Paginas; break;
            case Elemento::Tipo::Fecha_Impresion: {
                const QDateTime ahora = QDateTime::currentDateTime();
                c.texto = Formatea_Fecha_Usuario(ahora.date());
                if (e.formato == QLatin1String("fecha_hora")) c.texto += QLatin1Char(' ') + ahora.toString(QStringLiteral("HH:mm:ss"));
                break;
            }
            case Elemento::Tipo::Imagen:
                c.es_imagen = true;
                c.alto = e.alto;
                c.imagen = Carga_Imagen(*plantilla->Imagen(e.valor), a.fila);
                if (!c.imagen.isNull()) c.texto = QLatin1Char('[') + e.valor + QLatin1Char(']');
                necesarias = std::max(necesarias, salida.size() + static_cast<size_t>(e.alto));
                break;
            case Elemento::Tipo::Raya:
                c.raya = true;
                c.texto = QString(e.ancho, QLatin1Char('-'));
                break;
            }
            linea.push_back(c);
        }
        salida.push_back(std::move(linea));
    }
    // A picture taller than the band's lines gets the lines it covers.
    while (salida.size() < necesarias) salida.emplace_back();
    return salida;
}

bool ControlReporte::Privado::Compone(QString& error)
{
    const PlantillaReporte& p = *plantilla;
    paginas.clear();
    const int total = static_cast<int>(filas.size());
    const size_t niveles = p.grupos.size();

    // Where each group of each level ends, row by row.
    std::vector<std::vector<int>> columnas_grupo(niveles);
    for (size_t g = 0; g < niveles; ++g)
        for (size_t h = 0; h <= g; ++h)
            for (const QString& k : p.grupos[h].claves) columnas_grupo[g].push_back(Indice(k));
    auto misma_clave = [&](size_t g, int a, int b) {
        for (int c : columnas_grupo[g]) {
            const auto ca = static_cast<size_t>(c);
            if (nulos[static_cast<size_t>(a)][ca] != nulos[static_cast<size_t>(b)][ca]) return false;
            if (filas[static_cast<size_t>(a)][ca] != filas[static_cast<size_t>(b)][ca]) return false;
        }
        return true;
    };
    auto fin_grupo = [&](size_t g, int desde) {
        int f = desde;
        while (f + 1 < total && misma_clave(g, desde, f + 1)) ++f;
        return f;
    };

    std::vector<BloqueSeccion> bloques;
    auto agrega = [&](const Banda* b, const Ambito& a, bool detalle, bool salto, bool con_siguiente) {
        BloqueSeccion bl;
        bl.lineas = Evalua(b, a);
        bl.fila = a.fila;
        bl.detalle = detalle;
        bl.salto_antes = salto;
        bl.con_siguiente = con_siguiente;
        bloques.push_back(std::move(bl));
    };
    agrega(p.Busca_Banda(Clase_Banda::Encabezado_Reporte), {total > 0 ? 0 : -1, 0, total - 1}, false, false, false);
    std::vector<int> inicio_grupo(niveles, 0);
    std::vector<bool> grupo_visto(niveles, false);
    for (int f = 0; f < total; ++f) {
        size_t cambia = niveles;
        for (size_t g = 0; g < niveles; ++g)
            if (f == 0 || !misma_clave(g, f - 1, f)) {
                cambia = g;
                break;
            }
        if (f > 0)
            for (size_t g = niveles; g-- > cambia;)
                agrega(p.Busca_Banda(Clase_Banda::Pie_Grupo, p.grupos[g].nombre), {f - 1, inicio_grupo[g], f - 1}, false, false, false);
        for (size_t g = cambia; g < niveles; ++g) {
            inicio_grupo[g] = f;
            // A group that starts a page does so from its second occurrence on.
            const bool salto = p.grupos[g].nueva_pagina && grupo_visto[g];
            grupo_visto[g] = true;
            agrega(p.Busca_Banda(Clase_Banda::Encabezado_Grupo, p.grupos[g].nombre), {f, f, fin_grupo(g, f)}, false, salto, true);
        }
        agrega(p.Busca_Banda(Clase_Banda::Detalle), {f, f, f}, true, false, false);
    }
    for (size_t g = niveles; g-- > 0 && total > 0;)
        agrega(p.Busca_Banda(Clase_Banda::Pie_Grupo, p.grupos[g].nombre), {total - 1, inicio_grupo[g], total - 1}, false, false, false);
    agrega(p.Busca_Banda(Clase_Banda::Pie_Reporte), {total > 0 ? total - 1 : -1, 0, total - 1}, false, false, false);

    // Page capacity in lines, the same for every device.
    const QSizeF papel = QPageSize(p.hoja).size(QPageSize::Point);
    const double alto = p.orientacion == QPageLayout::Portrait ? papel.height() : papel.width();
    const double util = alto - (p.margen[1] + p.margen[3]) * 72.0 / 25.4;
    lineas_pagina = static_cast<int>(std::floor(util / p.interlineado + 1e-9));
    const Banda* encabezado = p.Busca_Banda(Clase_Banda::Encabezado_Pagina);
    const Banda* pie = p.Busca_Banda(Clase_Banda::Pie_Pagina);
    // Suppression depends on formulas only, so the header and footer take the same lines on every page.
    const int fijas = static_cast<int>(Evalua(encabezado, {}).size() + Evalua(pie, {}).size());
    const int cuerpo = lineas_pagina - fijas;
    if (cuerpo < 1) {
        error = QStringLiteral("La plantilla de reporte ") + p.archivo + QStringLiteral(" no deja lugar en la página para el cuerpo.");
        return false;
    }

    struct Contexto {
        int primera = -1, ultima = -1, det_desde = -1, det_hasta = -1;
    };
    std::vector<Contexto> contextos(1);
    paginas.emplace_back();
    auto nueva = [&] {
        paginas.emplace_back();
        contextos.emplace_back();
    };
    // A group without a header band still starts its page: the break waits for the next lines.
    bool salto = false;
    for (size_t i = 0; i < bloques.size(); ++i) {
        const BloqueSeccion& b = bloques[i];
        const int n = static_cast<int>(b.lineas.size());
        salto = salto || b.salto_antes;
        if (n == 0) continue;
        if (salto && !paginas.back().cuerpo.empty()) nueva();
        salto = false;
        int necesita = n;
        if (b.con_siguiente)
            for (size_t j = i + 1; j < bloques.size(); ++j)
                if (!bloques[j].lineas.empty()) {
                    necesita += static_cast<int>(bloques[j].lineas.size());
                    break;
                }
        if (necesita > cuerpo) necesita = n;
        const int usadas = static_cast<int>(paginas.back().cuerpo.size());
        if (necesita <= cuerpo && usadas > 0 && usadas + necesita > cuerpo) nueva();
        for (const LineaSalida& l : b.lineas) {
            if (static_cast<int>(paginas.back().cuerpo.size()) >= cuerpo) nueva();
            paginas.back().cuerpo.push_back(l);
            Contexto& c = contextos.back();
            if (b.fila >= 0) {
                if (c.primera < 0) c.primera = b.fila;
                c.ultima = b.fila;
            }
            if (b.detalle) {
                if (c.det_desde < 0) c.det_desde = b.fila;
                c.det_hasta = b.fila;
            }
        }
    }
    const int cuenta = static_cast<int>(paginas.size());
    for (int i = 0; i < cuenta; ++i) {
        Pagina& pg = paginas[static_cast<size_t>(i)];
        const Contexto& c = contextos[static_cast<size_t>(i)];
        const int desde = c.det_desde < 0 ? 0 : c.det_desde;
        const int hasta = c.det_desde < 0 ? -1 : c.det_hasta;
        pg.encabezado = Evalua(encabezado, {c.primera, desde, hasta});
        pg.pie = Evalua(pie, {c.ultima, desde, hasta});
        for (auto* parte : {&pg.encabezado, &pg.cuerpo, &pg.pie})
            for (LineaSalida& l : *parte)
                for (Celda& celda : l) {
                    if (celda.marca == Celda::Marca::Pagina) celda.texto = QString::number(i + 1);
                    else if (celda.marca == Celda::Marca::Paginas) celda.texto = QString::number(cuenta);
                }
    }
    return true;
}

namespace {

void Dimensiona_Vista(QPrintPreviewDialog& vista)
{
    // Left to itself the dialog opens at the size of its toolbar, where no page can be read; a
    // window manager may also ignore the maximized state. Most of the screen, the page as wide
    // as the window.
    QWidget* ventana = vista.parentWidget();
    const QScreen* pantalla = ventana && ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (pantalla) {
        const QRect area = pantalla->availableGeometry();
        QRect marco(QPoint(), area.size() * 9 / 10);
        marco.moveCenter(area.center());
        vista.setGeometry(marco);
    }
    if (auto* pagina = vista.findChild<QPrintPreviewWidget*>()) pagina->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The dialog's own choice of fit follows, so its toolbar shows the one in use.
    for (QAction* accion : vista.findChildren<QAction*>())
        if (accion->objectName() == QLatin1String("fitWidthAction")) accion->setChecked(true);
}

}  // namespace

ControlReporte::ControlReporte() : d(std::make_unique<Privado>()) {}

ControlReporte::~ControlReporte() = default;

bool ControlReporte::Ejecuta()
{
    RecordsRead = 0;
    d->paginas.clear();
    d->plantilla.reset();
    const QString nombre = QFileInfo(ReportFileName).completeBaseName();
    d->fuente.reset();
    if (Connect.isEmpty()) {
        d->fuente = std::make_unique<FuentePrograma>();
    } else {
        // Besides the program's connection only a capture file is read: another database would
        // need its own login, not offered rather than half-done.
        QString dsn, ruta;
        if (!Conexion_Captura(Connect, dsn, ruta)) {
            Muestra_Error(QStringLiteral("No se puede imprimir el reporte ") + nombre
                          + QStringLiteral(": el motor de reportes solo lee la base de datos con la conexión del programa."));
            return false;
        }
        if (!Revisa_Fuente_Captura(dsn)) return false;
        auto captura = std::make_unique<FuenteCaptura>(ruta);
        if (!captura->Abierta()) return false;
        d->fuente = std::move(captura);
    }
    QString error;
    std::shared_ptr<PlantillaReporte> plantilla = PlantillaReporte::Lee(ReportFileName, error);
    if (!plantilla) {
        Muestra_Error(error);
        return false;
    }
    d->plantilla = plantilla;
    d->imagenes.clear();
    bool compuesto = false;
    {
        Guarda_Resultado guarda;
        Cursor_Espera espera;
        compuesto = d->Aplica_Formulas(Formulas, error) && d->Lee_Datos(*this, error) && d->Compone(error);
    }
    // The pages hold everything: a capture file is not kept open.
    d->fuente.reset();
    if (!compuesto) {
        d->paginas.clear();
        if (!error.isEmpty()) Muestra_Error(error);
        return false;
    }
    RecordsRead = static_cast<int>(d->filas.size());

    if (Destination == Destino_Reporte::Ventana) {
        // An empty report has nothing to preview; the caller tells the user so.
        if (RecordsRead == 0) return true;
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setDocName(WindowTitle);
        impresora.setFullPage(true);
        impresora.setPageLayout(QPageLayout(QPageSize(plantilla->hoja), plantilla->orientacion, QMarginsF()));
        QPrintPreviewDialog vista(&impresora, Forma_Principal ? Forma_Principal->Ventana() : nullptr);
        vista.setObjectName(QStringLiteral("Vista_Previa_Reporte"));
        vista.setWindowTitle(WindowTitle);
        QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [this](QPrinter* p) { Dibuja(*p); });
        Dimensiona_Vista(vista);
        vista.setWindowState(WindowState);
        Dialogos().Ejecuta_Modal(vista);
        return true;
    }

    return Imprime_En_Impresora(WindowTitle, [this](QPagedPaintDevice& dispositivo) { return Dibuja(dispositivo); });
}

bool Imprime_En_Impresora(const QString& titulo, const std::function<bool(QPagedPaintDevice&)>& dibuja)
{
    const QString pdf = Archivo_Impresion_PDF();
    if (!pdf.isEmpty()) {
        QPdfWriter escritor(pdf);
        escritor.setTitle(titulo);
        escritor.setCreator(QStringLiteral("Korvel"));
        if (!dibuja(escritor)) {
            Muestra_Error(QStringLiteral("No se puede escribir el archivo ") + pdf + QStringLiteral(" de la impresión."));
            return false;
        }
        return true;
    }
    QPrinter impresora(QPrinter::HighResolution);
    // Without any printer Qt falls back to a PDF with no file: there is nowhere to print, and the
    // user has been warned already.
    if (impresora.outputFormat() == QPrinter::PdfFormat && impresora.outputFileName().isEmpty()) return true;
    impresora.setDocName(titulo);
    dibuja(impresora);
    return true;
}

QString ControlReporte::Texto() const
{
    if (!d->plantilla) return {};
    const int ancho = d->plantilla->columnas;
    QStringList paginas;
    for (const Pagina& pg : d->paginas) {
        QStringList lineas;
        for (const auto* parte : {&pg.encabezado, &pg.cuerpo, &pg.pie})
            for (const LineaSalida& l : *parte) {
                QString t(ancho, QLatin1Char(' '));
                for (const Celda& c : l) t.replace(c.col, c.ancho, Alinea(c.texto, c.ancho, c.alineacion));
                while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                lineas << t;
            }
        paginas << lineas.join(QLatin1Char('\n'));
    }
    return paginas.join(QStringLiteral("\n\f\n"));
}

int ControlReporte::Paginas() const { return static_cast<int>(d->paginas.size()); }

bool ControlReporte::Dibuja(QPagedPaintDevice& dispositivo) const
{
    if (!d->plantilla || d->paginas.empty()) return false;
    const PlantillaReporte& p = *d->plantilla;
    dispositivo.setPageLayout(QPageLayout(QPageSize(p.hoja), p.orientacion, QMarginsF()));
    if (auto* impresora = dynamic_cast<QPrinter*>(&dispositivo)) impresora->setFullPage(true);
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) return false;
    // Layout in points, drawn in device units.
    const double fx = dispositivo.logicalDpiX() / 72.0;
    const double fy = dispositivo.logicalDpiY() / 72.0;
    const QSizeF papel = QPageSize(p.hoja).size(QPageSize::Point);
    const double ancho_papel = p.orientacion == QPageLayout::Portrait ? papel.width() : papel.height();
    const double mm = 72.0 / 25.4;
    const double izquierda = p.margen[0] * mm, arriba = p.margen[1] * mm;
    const double columna = (ancho_papel - (p.margen[0] + p.margen[2]) * mm) / p.columnas;
    const double linea = p.interlineado;
    QFont normal(p.letra);
    normal.setPointSizeF(p.tamano);
    QFont negrita = normal;
    negrita.setBold(true);
    QPen pluma(Qt::black);
    pluma.setWidthF(0.6 * fx);

    auto dibuja_linea = [&](const LineaSalida& l, int fila) {
        for (const Celda& c : l) {
            const QRectF r((izquierda + c.col * columna) * fx, (arriba + fila * linea) * fy, c.ancho * columna * fx,
                           c.alto * linea * fy);
            if (c.es_imagen) {
                if (c.imagen.isNull()) continue;
                const QSizeF s = QSizeF(c.imagen.size()).scaled(r.size(), Qt::KeepAspectRatio);
                double x = r.left();
                if (c.alineacion & Qt::AlignRight) x = r.right() - s.width();
                else if (c.alineacion & Qt::AlignHCenter) x = r.left() + (r.width() - s.width()) / 2;
                pintor.drawImage(QRectF(QPointF(x, r.top()), s), c.imagen);
            } else if (c.raya) {
                pintor.setPen(pluma);
                pintor.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            } else {
                pintor.setPen(Qt::black);
                pintor.setFont(c.negrita ? negrita : normal);
                pintor.drawText(r, static_cast<int>(c.alineacion | Qt::AlignVCenter) | Qt::TextSingleLine, c.texto);
            }
        }
    };
    bool primera = true;
    for (const Pagina& pg : d->paginas) {
        if (!primera) dispositivo.newPage();
        primera = false;
        pintor.save();
        int fila = 0;
        for (const LineaSalida& l : pg.encabezado) dibuja_linea(l, fila++);
        for (const LineaSalida& l : pg.cuerpo) dibuja_linea(l, fila++);
        fila = d->lineas_pagina - static_cast<int>(pg.pie.size());
        for (const LineaSalida& l : pg.pie) dibuja_linea(l, fila++);
        pintor.restore();
    }
    return pintor.end();
}

ControlReporte& Control_Reporte_Programa()
{
    static ControlReporte control;
    return control;
}
