/*
 * Builds SQL literals from what the user types, and reshapes numbers, dates, paths and card
 * numbers for display. A date or number that cannot be read is reported at once, becomes Null and
 * raises one flag shared by all callers. Toma_Rechazo_Literal reads and clears that flag, so it
 * has to be asked after a batch's literals are built and before the batch is sent. Dates are read
 * and shown in the order that the first letter of Formato_Fecha chooses.
 */
#include "frame/db/Literales.h"

#include "frame/db/Decimal.h"
#include "frame/db/Entorno.h"
#include "frame/db/ServiciosBD.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString Aviso_Apostrofe = QStringLiteral(
    "Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo que será "
    "reemplazado por un espacio en blanco");

// A NUL would cut the statement short inside libpq.
QString Sin_Nulos(QString t)
{
    t.remove(QChar(0));
    return t;
}

// A literal refused since the connection last asked (Toma_Rechazo_Literal).
bool rechazo_pendiente = false;

bool Dia_Primero() { return Formato_Fecha.left(1).toUpper() == QLatin1String("D"); }

// Reads "d/m/y[ h:m[:s]]" in the user's order.
bool Lee_Fecha_Usuario(const QString& texto, QDateTime& resultado)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return false;
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), anio = m.captured(3).toInt();
    // 03/04/2024 is 3 April with the day first and 4 March otherwise. QDate turns an impossible
    // day such as 31/02 into an invalid date, refused below.
    const QDate fecha = Dia_Primero() ? QDate(anio, b, a) : QDate(anio, a, b);
    if (!fecha.isValid()) return false;
    QTime hora(0, 0, 0);
    if (!m.captured(4).isEmpty()) {
        // Missing seconds are an empty capture, which toInt() reads as 0: "9:05" becomes 09:05:00.
        hora = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!hora.isValid()) return false;
    }
    resultado = QDateTime(fecha, hora);
    return true;
}

}  // namespace

QString Convierte_Texto_SQL(QString& texto, bool con_hora, bool como_fecha)
{
    // This changes the text but does not raise the refusal flag. It runs before the empty test, so
    // a lone apostrophe ends as the literal ' ' and not as Null.
    if (texto.contains(QLatin1Char('\''))) {
        Reporta_Error_BD(Aviso_Apostrofe);
        texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    }
    if (texto.isEmpty()) return QStringLiteral("Null");
    if (como_fecha && texto.count(QLatin1Char('/')) == 2) {
        QDateTime fecha;
        if (!Lee_Fecha_Usuario(texto, fecha)) {
            Reporta_Error_BD(QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: ") + texto);
            // Null is valid SQL, so without the flag the batch would run and store a missing date.
            rechazo_pendiente = true;
            return QStringLiteral("Null");
        }
        // With the day first, "5/3/2024 14:30" gives '2024-03-05', or '2024-03-05 14:30:00' with
        // con_hora.
        return QLatin1Char('\'')
            + fecha.toString(con_hora ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"))
            + QLatin1Char('\'');
    }
    return QLatin1Char('\'') + Sin_Nulos(texto) + QLatin1Char('\'');
}

QString Convierte_Texto_SQL(const QString& texto, bool con_hora, bool como_fecha)
{
    // The blanks go into the copy, so the caller's own text keeps its apostrophes while the
    // literal does not.
    QString copia = texto;
    return Convierte_Texto_SQL(copia, con_hora, como_fecha);
}

// Reading and clearing in one step makes a refusal count once; several refusals before the call
// are reported as one.
bool Toma_Rechazo_Literal() { return std::exchange(rechazo_pendiente, false); }

QString Convierte_Rich_SQL(const QString& texto)
{
    if (texto.isEmpty()) return QStringLiteral("Null");
    QString t = Sin_Nulos(texto);
    // Doubling the quote is enough only while backslashes are ordinary characters in literals,
    // which Abre_Libpq sets: d'oro becomes 'd''oro'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString Literal_Mapa_Json(const std::vector<std::pair<QString, QString>>& valores)
{
    QString literal = QStringLiteral("jsonb_build_object(");
    // Names are quoted here, but values are inserted as they stand and must already be literals:
    // COLUMNA with 5 gives jsonb_build_object('COLUMNA', 5). An empty name would become a Null
    // key, which the server rejects.
    for (size_t i = 0; i < valores.size(); ++i)
        literal += (i ? QStringLiteral(", ") : QString()) + Convierte_Texto_SQL(valores[i].first) + QStringLiteral(", ")
                   + valores[i].second;
    return literal + QLatin1Char(')');
}

QString Literal_Arreglo(const QStringList& literales, const char* tipo)
{
    // The cast also serves the empty list, since PostgreSQL cannot tell the type of a bare
    // ARRAY[].
    return QStringLiteral("ARRAY[") + literales.join(QStringLiteral(", ")) + QStringLiteral("]::") + QLatin1String(tipo);
}

QString Convierte_Numero_SQL(const QString& texto)
{
    if (texto.trimmed().isEmpty()) return QStringLiteral("Null");
    Decimal d;
    if (!Lee_Decimal(texto, d)) {
        Reporta_Error_BD(QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: ") + texto.trimmed());
        rechazo_pendiente = true;
        return QStringLiteral("Null");
    }
    // The literal is rebuilt from the parsed digits, not copied from the typed text.
    QString literal = d.entero;
    if (!d.fraccion.isEmpty()) literal += QLatin1Char('.') + d.fraccion;
    // In parentheses, so that a minus written after another minus never opens a comment.
    if (d.negativo && !Es_Cero(d)) literal = QLatin1String("(-") + literal + QLatin1Char(')');
    return literal;
}

void Convierte_Mayuscula(QChar& tecla, bool blanco_a_subrayado)
{
    tecla = tecla.toUpper();
    if (blanco_a_subrayado && tecla == QLatin1Char(' ')) tecla = QLatin1Char('_');
}

QString Separa_Ruta(const QString& ruta, bool cambia_carpeta, bool usa_carpeta_programa, bool parte_archivo)
{
    const int ultima = ruta.lastIndexOf(QLatin1Char('/'));
    // Returns before any folder is looked at, so cambia_carpeta has no effect here. "a/b.txt"
    // gives "b.txt", and "a/" gives an empty text.
    if (parte_archivo) return ultima < 0 ? ruta : ruta.mid(ultima + 1);
    auto con_separador = [](QString c) {
        if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
        return c;
    };
    QString carpeta = ultima >= 0 ? ruta.left(ultima + 1)
                                  : con_separador(usa_carpeta_programa ? Carpeta_Programa() : QDir::currentPath());
    // A folder that does not exist gives way to the current one before setCurrent, which moves the
    // whole process and so every later relative path.
    if (!QFileInfo(carpeta).isDir()) carpeta = con_separador(QDir::currentPath());
    if (cambia_carpeta) QDir::setCurrent(carpeta);
    return carpeta;
}

QString Formatea_Texto_Numero(const QString& numero, const QString& formato)
{
    Decimal d;
    if (!Lee_Decimal(numero, d)) return numero;
    // The pattern yields only counts. "#,##0.00" means two decimals at most and at least, one
    // whole digit at least, and grouping, so 1234.5 becomes "1,234.50"; "#.##" turns 0.5 into
    // ".5".
    const int punto = formato.indexOf(QLatin1Char('.'));
    const QString parte_entera = punto < 0 ? formato : formato.left(punto);
    const QString parte_decimal = punto < 0 ? QString() : formato.mid(punto + 1);
    const int max_decimales = static_cast<int>(parte_decimal.size());
    const int min_decimales = static_cast<int>(parte_decimal.count(QLatin1Char('0')));
    const int min_enteros = static_cast<int>(parte_entera.count(QLatin1Char('0')));
    const bool miles = parte_entera.contains(QLatin1Char(','));

    // Rounding comes before padding and grouping so that a carry is grouped too: 999.995 at two
    // decimals becomes "1,000.00".
    d = Redondea(d, max_decimales);
    while (d.fraccion.size() > min_decimales && d.fraccion.endsWith(QLatin1Char('0'))) d.fraccion.chop(1);
    while (d.fraccion.size() < min_decimales) d.fraccion += QLatin1Char('0');
    QString entero = d.entero == QLatin1String("0") && min_enteros == 0 ? QString() : d.entero;
    while (entero.size() < min_enteros) entero.prepend(QLatin1Char('0'));
    if (miles) {
        // Going from the right keeps the positions still to come valid: 1234567 takes a comma at
        // 4, then at 1, giving 1,234,567.
        for (int i = static_cast<int>(entero.size()) - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char(','));
    }
    QString texto = entero;
    if (!d.fraccion.isEmpty()) texto += QLatin1Char('.') + d.fraccion;
    // Tested on the rounded value, so -0.004 at two decimals shows "0.00" without a sign.
    if (d.negativo && !Es_Cero(d)) texto.prepend(QLatin1Char('-'));
    return texto;
}

QString Formatea_Fecha_Usuario(const QDate& fecha) { return fecha.toString(Formato_Qt_Fecha()); }

// Shares Dia_Primero with the date reader, so a date shown in this format reads back as the same
// day.
QString Formato_Qt_Fecha() { return Dia_Primero() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"); }

QString Enmascara_Tarjeta(const QString& numero)
{
    QString r = numero.trimmed();
    r.remove(QLatin1Char(' '));
    r.remove(QLatin1Char('-'));
    // The first six show only when more than ten characters remain; otherwise they and the last
    // four would leave nothing masked. Sixteen digits show 6, hide 6 and show 4; eight hide the
    // first four.
    const qsizetype visibles = r.size() > 10 ? 6 : 0;
    // The last four always show: a number of four or fewer shows whole, as the swipe read it.
    const qsizetype ultimos = qMin<qsizetype>(r.size(), 4);
    for (qsizetype i = visibles; i < r.size() - ultimos; ++i) r[i] = QLatin1Char('*');
    return r;
}
