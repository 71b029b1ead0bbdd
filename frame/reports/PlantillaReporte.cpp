/*
 * Reads a report template from a text file into a PlantillaReporte and turns the text of a single
 * value into a typed ValorReporte. Lee splits the file into lines and hands them to Lee_Lineas, a
 * small state machine that is at top level, inside a SQL statement or inside a band, and goes back
 * to top level on «fin». Lines outside SQL are cut into pieces by Parte_Linea, and Lee_Elemento
 * and Lee_Condicion interpret those pieces. Names that may be declared further down are checked at
 * the end by Revisa. Failures travel upwards as false plus a Spanish message, and reading stops at
 * the first one.
 */
#include "frame/reports/PlantillaReporte.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace motor_reporte {

// Only unaccented ASCII letters, digits and the underscore pass, and a digit cannot come first:
// TOTAL_2 is accepted, 2TOTAL, AÑO and the empty string are not.
bool Es_Identificador(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(texto).hasMatch();
}

// ---------------------------------------------------------------------------------------------
// Values

bool Lee_Fecha_Funcion(const QString& texto, ValorReporte& valor, QString& error)
{
    // The three time numbers form one optional block, so a call has either three arguments or six;
    // DateTime(2024,3,5,10) fails to match. The year is taken as written: 24 means the year 24.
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
    // Group 5 is empty when the time block is absent, since that block cannot match without at
    // least one digit in it.
    const bool seis = !m.captured(5).isEmpty();
    if (seis && !con_hora) {
        error = QStringLiteral("Date lleva solo año, mes y día: «") + texto + QStringLiteral("»");
        return false;
    }
    const QDate fecha(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // A DateTime without its time counts as midnight: DateTime(2024,3,5) gives the text
    // "2024-03-05 00:00:00", while Date(2024,3,5) gives "2024-03-05".
    const QTime hora = seis ? QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt()) : QTime(0, 0, 0);
    // The pattern limits only the number of digits, so the calendar check happens here:
    // Date(2023,2,29) and an hour of 25 match the pattern and are refused at this point.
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
    // The first character is taken as the quote, whichever it is, so the caller must pass a text
    // that is not empty and has already been seen to start with a quote.
    const QChar comilla = texto.at(0);
    interior.clear();
    for (qsizetype i = 1; i < texto.size(); ++i) {
        if (texto.at(i) == comilla) {
            // With 'O''Higgins' the pair in the middle adds one quote and both characters are
            // skipped, leaving O'Higgins. The bounds test keeps a quote in last position from
            // looking past the end.
            if (i + 1 < texto.size() && texto.at(i + 1) == comilla) {
                interior += comilla;
                ++i;
                continue;
            }
            // A single quote character closes the text, so anything after it makes the call fail:
            // 'a'b returns false. By then interior already holds what was read, so it means
            // something only when the result is true.
            return i == texto.size() - 1;
        }
        interior += texto.at(i);
    }
    return false;
}

// The spelling is fixed in lower case, so a logical value has the same text however it was typed.
QString Texto_Logico(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// ---------------------------------------------------------------------------------------------
// Templates

struct Pieza {
    QString texto;
    // True when the piece starts with a quote. It separates a literal from a keyword, a number or
    // a name of the same spelling, which is why the readers below test it beside the text.
    bool comillas = false;
};

// Cuts a line at white space outside quotes and appends the pieces to piezas, which the caller
// passes empty. For texto 0 10 "Total ""A""" the pieces are texto, 0, 10 and Total "A", the last
// one marked as quoted. A line that is not blank gives at least one piece.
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
                // Only a quote at the very start marks the piece. In formato="a b" the quotes
                // merely protect the space: the piece is formato=a b, unmarked, so it is still
                // recognised as an option.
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
                // The inner loop also ends when the line runs out, and then the quote is still
                // open. Quoted text cannot continue on the next line.
                if (!cerrada) {
                    error = QStringLiteral("falta cerrar las comillas");
                    return false;
                }
            } else {
                p.texto += linea.at(i++);
            }
            // Set after the first character or quoted stretch, so that a later quote in the same
            // piece does not mark it.
            inicio = false;
        }
        piezas.push_back(p);
    }
    return true;
}

// Checks only the lower limit; a caller that needs an upper one tests n afterwards, as the
// columnas line does. n is written even when the answer is false, with 0 if the text is no
// integer.
bool Lee_Entero(const Pieza& p, int minimo, int& n)
{
    bool ok = false;
    n = p.texto.toInt(&ok);
    return ok && !p.comillas && n >= minimo;
}

// palabra must be plain ASCII, because it is read as Latin-1. A quoted piece never counts as a
// keyword.
bool Es_Palabra(const Pieza& p, const char* palabra)
{
    return !p.comillas && p.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}

// "oculto_si=F", "oculta_si=F" or "visible_si=F"; false when the piece is none of them.
bool Lee_Condicion(const Pieza& p, std::optional<Condicion>& c, QString& error)
{
    // There are three outcomes: false means the piece is something else; true with error untouched
    // means c was filled; true with error set means a condition with a bad formula name. Callers
    // therefore pass an empty error and test it after a true result.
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
    // The flag is true for visible_si and false for both hiding forms. A second condition on the
    // same owner replaces the first.
    c = Condicion{formula, !oculto};
    return true;
}

// Letter case is ignored, and clase keeps its earlier value when the name is unknown.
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
    // Group 1 is the prefix, @, ? or nothing, and group 2 the name or number. Braces around
    // anything else, such as {a b}, do not match and stay ordinary SQL text.
    static const QRegularExpression re(QStringLiteral(R"(\{([@?]?)([A-Za-z_][A-Za-z0-9_]*|[0-9]+)\})"));
    return re;
}

std::unique_ptr<PlantillaReporte> PlantillaReporte::Lee(const QString& archivo, QString& error)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer la plantilla de reporte ") + archivo + QLatin1Char('.');
        return nullptr;
    }
    const QString texto = QString::fromUtf8(f.readAll());
    // The template is filled in place and handed over only if every line was accepted; on an error
    // the partly filled object is destroyed here and the caller gets null.
    auto p = std::make_unique<PlantillaReporte>();
    p->archivo = archivo;
    QString detalle;
    if (!p->Lee_Lineas(texto.split(QLatin1Char('\n')), detalle)) {
        error = QStringLiteral("La plantilla de reporte ") + archivo + QStringLiteral(" tiene un error: ") + detalle;
        return nullptr;
    }
    return p;
}

// p must hold at least one piece. The order is fixed: type, column, width, then the value if the
// type has one, then the options in any order.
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
    // Columns count from 0, so with 80 columns an element at 70 with width 10 just fits and one at
    // 71 does not. The limit is the value of columnas read so far, so that line belongs before the
    // bands.
    if (e.col + e.ancho > columnas) {
        error = QStringLiteral("el elemento pasa de la columna ") + QString::number(columnas);
        return false;
    }
    size_t i = 3;
    const bool lleva_valor = e.tipo == Elemento::Tipo::Texto || e.tipo == Elemento::Tipo::Campo
        || e.tipo == Elemento::Tipo::Formula || e.tipo == Elemento::Tipo::Suma || e.tipo == Elemento::Tipo::Porcentaje
        || e.tipo == Elemento::Tipo::Imagen;
    if (lleva_valor) {
        // The inequality covers both cases at once: texto must have a quoted value, and the other
        // types an unquoted one that is also an identifier.
        if (i >= p.size() || (e.tipo == Elemento::Tipo::Texto) != p[i].comillas
            || (e.tipo != Elemento::Tipo::Texto && !Es_Identificador(p[i].texto))) {
            error = e.tipo == Elemento::Tipo::Texto ? QStringLiteral("texto lleva su valor entre comillas")
                                                    : QStringLiteral("el elemento ") + p[0].texto + QStringLiteral(" lleva un nombre");
            return false;
        }
        // i moves past the value, so the divisor or the options start at the next piece. The name
        // is only stored here; Revisa checks later that a formula or image with it exists.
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
        // Conditions are tried first because they too have the form key=value. If two alignments
        // are given, the last one stays.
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
            // A bad height also ends here: with alto=0 the integer test fails, its branch is not
            // taken and the option is reported as not recognised.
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
    // Where the SQL lines are being added: procedimiento, consulta or the statement of the last
    // image. It is set just before entering the SQL state, and so is valid whenever that state is
    // active.
    QString* destino_sql = nullptr;
    Banda* banda = nullptr;
    int numero = 0;
    // Adds the line number and the final period, so the texts passed in have neither. It always
    // returns false, which lets the callers report and leave in one statement.
    auto falla = [&](const QString& texto) {
        error = QStringLiteral("línea ") + QString::number(numero) + QStringLiteral(": ") + texto + QLatin1Char('.');
        return false;
    };
    // Matched against the whole line and not its pieces, because cutting would lose the quotes
    // that tell a text value from a number or a logical one.
    static const QRegularExpression re_formula(QStringLiteral(R"(^formula\s+([A-Za-z_][A-Za-z0-9_]*)\s*=(.*)$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression re_seleccion(
        QStringLiteral(R"(^seleccion\s+([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)\s*=\s*([A-Za-z_][A-Za-z0-9_]*)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (QString linea : lineas) {
        ++numero;
        // The file is opened in binary mode, so lines ending in CR LF still have their CR; without
        // this it would get into the SQL.
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        const QString limpia = linea.trimmed();
        // Tested before blank lines and # are skipped, so both are kept as part of the statement.
        // Only a line holding just «fin» ends it.
        if (estado == Estado::SQL) {
            if (limpia.compare(QLatin1String("fin"), Qt::CaseInsensitive) == 0) {
                // Trailing semicolons are removed one by one with the spaces around them, so
                // "SELECT 1 ; ;" becomes "SELECT 1". A statement made only of semicolons ends up
                // empty and is refused.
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
        // A quoted first piece leaves the order empty, so it matches no keyword and is reported as
        // not recognised.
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
                // Elements are added to the last line of the band, so one must exist before back()
                // is used.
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
            // Five pieces: the word and four numbers, stored in margen in the order written.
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
            // ok stays false when the number of pieces is wrong, so one message serves for a
            // missing, unreadable or out of range value.
            if (!ok || interlineado < 4 || interlineado > 200) return falla(QStringLiteral("interlineado lleva los puntos de cada línea"));
        } else if (orden_linea == QLatin1String("tablas")) {
            for (size_t i = 1; i < p.size(); ++i) {
                if (!Es_Identificador(p[i].texto) || p[i].comillas) return falla(QStringLiteral("nombre de tabla no válido"));
                // Table names are kept in upper case, and several tablas lines add up.
                tablas << p[i].texto.toUpper();
            }
        } else if (orden_linea == QLatin1String("seleccion")) {
            const auto m = re_seleccion.match(limpia);
            if (!m.hasMatch()) return falla(QStringLiteral("seleccion tiene la forma TABLA.COLUMNA = COLUMNA"));
            // The key is in upper case, TABLA.COLUMNA, while the column on the right keeps its
            // case. Repeating a key replaces its column.
            seleccion[(m.captured(1) + QLatin1Char('.') + m.captured(2)).toUpper()] = m.captured(3);
        } else if (orden_linea == QLatin1String("procedimiento") || orden_linea == QLatin1String("consulta")) {
            if (p.size() != 1) return falla(orden_linea + QStringLiteral(" va sola en su línea; la sentencia sigue hasta «fin»"));
            destino_sql = orden_linea == QLatin1String("consulta") ? &consulta : &procedimiento;
            // An accepted statement is never empty, so a filled target means this order has
            // already appeared.
            if (!destino_sql->isEmpty()) return falla(QStringLiteral("la plantilla ya tiene ") + orden_linea);
            estado = Estado::SQL;
        } else if (orden_linea == QLatin1String("imagen")) {
            if (p.size() != 2 || !Es_Identificador(p[1].texto)) return falla(QStringLiteral("imagen lleva su nombre"));
            if (Imagen(p[1].texto)) return falla(QStringLiteral("la imagen ya existe"));
            imagenes.push_back({p[1].texto, {}});
            // The pointer is used only until «fin», and no other image can be added while the SQL
            // state lasts, so the element it points to stays in place.
            destino_sql = &imagenes.back().sql;
            estado = Estado::SQL;
        } else if (orden_linea == QLatin1String("orden")) {
            // Skips the five letters of the word itself. "orden FECHA desc, NOMBRE" gives FECHA
            // descending and then NOMBRE; a further orden line adds its columns after these.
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
            // The value after the equals sign is the formula's default. "formula TOPE = 12.5"
            // stores a number, and nothing after the sign stores an empty value.
            if (!Lee_Valor_Reporte(m.captured(2), f.omision, motivo)) return falla(motivo);
            formulas.push_back(f);
        } else if (orden_linea == QLatin1String("grupo")) {
            if (p.size() < 3 || !Es_Identificador(p[1].texto)) return falla(QStringLiteral("grupo lleva su nombre y sus columnas"));
            if (Grupo_Indice(p[1].texto) >= 0) return falla(QStringLiteral("el grupo ya existe"));
            Grupo g;
            g.nombre = p[1].texto;
            for (size_t i = 2; i < p.size(); ++i) {
                // This word is tested before the names, so a column called nueva_pagina cannot be
                // a group key unless that test changes.
                if (Es_Palabra(p[i], "nueva_pagina")) g.nueva_pagina = true;
                else if (Es_Identificador(p[i].texto) && !p[i].comillas) g.claves << p[i].texto;
                else return falla(QStringLiteral("columna de grupo no válida"));
            }
            // Three pieces are not enough proof of a key: "grupo G nueva_pagina" has three and no
            // column.
            if (g.claves.isEmpty()) return falla(QStringLiteral("grupo lleva sus columnas"));
            grupos.push_back(g);
        } else if (orden_linea == QLatin1String("banda")) {
            Banda b;
            if (p.size() < 2 || !Lee_Clase_Banda(p[1].texto, b.clase)) return falla(QStringLiteral("clase de banda desconocida"));
            size_t i = 2;
            if (b.clase == Clase_Banda::Encabezado_Grupo || b.clase == Clase_Banda::Pie_Grupo) {
                // Groups are looked up at once, not in Revisa, so a group must be declared above
                // its bands.
                if (p.size() < 3 || Grupo_Indice(p[2].texto) < 0) return falla(QStringLiteral("la banda nombra un grupo declarado antes"));
                b.grupo = p[2].texto;
                i = 3;
            }
            for (; i < p.size(); ++i) {
                if (!Lee_Condicion(p[i], b.oculta, motivo)) return falla(QStringLiteral("no se reconoce «") + p[i].texto + QStringLiteral("»"));
                if (!motivo.isEmpty()) return falla(motivo);
            }
            // There is at most one band for each class, and for group bands one for each class and
            // group.
            if (Busca_Banda(b.clase, b.grupo)) return falla(QStringLiteral("la banda ya existe"));
            bandas.push_back(b);
            // Valid until bandas grows again, which cannot happen before «fin» closes this band
            // and clears the pointer.
            banda = &bandas.back();
            estado = Estado::Banda;
        } else {
            return falla(QStringLiteral("no se reconoce «") + p[0].texto + QStringLiteral("»"));
        }
    }
    if (estado != Estado::Inicio) return falla(QStringLiteral("falta «fin»"));
    // Accepted spacings are at least 4, so a value of zero or less means none was given. It is
    // worked out after the last line so that letra may appear anywhere: size 10 gives 13.5 points.
    if (interlineado <= 0) interlineado = tamano * 1.35;
    return Revisa(error);
}

// Runs once all lines are read, so bands and SQL may name formulas and images declared below them.
// Its messages carry their own period and no line number. The procedure is optional, the query is
// not.
bool PlantillaReporte::Revisa(QString& error) const
{
    if (consulta.isEmpty()) {
        error = QStringLiteral("falta la consulta.");
        return false;
    }
    // No condition counts as correct; otherwise the formula it names must be declared.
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
            // toInt gives 0 for a name or for a number too large, so {?0} and {?ABC} are refused
            // along with {@X} for an undeclared X. A mark without prefix is refused too; image
            // statements are not examined here.
            if ((m.captured(1) == QLatin1String("@") && Formula(m.captured(2)))
                || (m.captured(1) == QLatin1String("?") && m.captured(2).toInt() >= 1))
                continue;
            error = QStringLiteral("la marca ") + m.captured(0) + QStringLiteral(" no nombra una fórmula declarada ni un parámetro {?n}.");
            return false;
        }
    }
    return true;
}

}  // namespace motor_reporte

// The tests go from the most specific form to the least: empty or null, quoted, logical, number,
// date and finally plain text. Quotes therefore force text: '12' is a text and 12 a number.
bool Lee_Valor_Reporte(const QString& texto, ValorReporte& valor, QString& error)
{
    const QString t = texto.trimmed();
    // Cleared first, so an empty text or null returns true with a default value and nothing is
    // left from an earlier use.
    valor = {};
    // Callers write an empty number as the SQL literal Null (Convierte_Numero_SQL).
    if (t.isEmpty() || t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return true;
    if (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) {
        if (!motor_reporte::Quita_Comillas(t, valor.texto)) {
            error = QStringLiteral("el texto «") + t + QStringLiteral("» no está bien cerrado");
            return false;
        }
        valor.tipo = ValorReporte::Tipo::Texto;
        return true;
    }
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        valor.tipo = ValorReporte::Tipo::Logico;
        valor.texto = motor_reporte::Texto_Logico(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        return true;
    }
    // Accepts -5, 12. and .5, and keeps the digits exactly as written. A plus sign, an exponent or
    // a thousands comma does not match, so +5 and 1,234 end up as text.
    static const QRegularExpression numero(QStringLiteral(R"(^-?(?:\d+(?:\.\d*)?|\.\d+)$)"));
    if (numero.match(t).hasMatch()) {
        valor.tipo = ValorReporte::Tipo::Numero;
        valor.texto = t;
        return true;
    }
    // Only the opening is tested, so that a badly written date is reported as an error:
    // date(2024,1) fails, while the bare word date goes on as text.
    static const QRegularExpression fecha(QStringLiteral(R"(^(date|datetime)\s*\()"), QRegularExpression::CaseInsensitiveOption);
    if (fecha.match(t).hasMatch()) return motor_reporte::Lee_Fecha_Funcion(t, valor, error);
    valor.tipo = ValorReporte::Tipo::Texto;
    valor.texto = t;
    return true;
}
