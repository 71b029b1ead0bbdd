#include "frame/db/Decimal.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

bool Lee_Decimal(QString texto, Decimal& d)
{
    texto = texto.trimmed();
    // A separator stands only between groups of three digits: "1,2,3" is not 123.
    static const QRegularExpression re(QStringLiteral(R"(^(-?)(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return false;
    d.negativo = !m.captured(1).isEmpty();
    d.entero = m.captured(2).remove(QLatin1Char(','));
    d.fraccion = m.captured(3);
    while (d.entero.size() > 1 && d.entero.front() == QLatin1Char('0')) d.entero.remove(0, 1);
    if (d.entero.isEmpty()) d.entero = QStringLiteral("0");
    return true;
}

bool Es_Cero(const Decimal& d)
{
    auto ceros = [](const QString& s) {
        for (QChar c : s)
            if (c != QLatin1Char('0')) return false;
        return true;
    };
    return ceros(d.entero) && ceros(d.fraccion);
}

Decimal Redondea(Decimal d, int n)
{
    if (d.fraccion.size() <= n) return d;
    const bool sube = d.fraccion.at(n) >= QLatin1Char('5');
    d.fraccion.truncate(n);
    if (sube) {
        QString digitos = d.entero + d.fraccion;
        int i = digitos.size() - 1;
        for (; i >= 0; --i) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
            } else {
                digitos[i] = QChar(digitos[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) digitos.prepend(QLatin1Char('1'));
        d.entero = digitos.left(digitos.size() - n);
        d.fraccion = digitos.right(n);
    }
    return d;
}


namespace {

bool Es_Negativo(const Decimal& d) { return d.negativo && !Es_Cero(d); }

// -1, 0 or 1 as the magnitude of a is less than, equal to or greater than that of b.
int Compara_Magnitud(const Decimal& a, const Decimal& b)
{
    if (a.entero.size() != b.entero.size()) return a.entero.size() > b.entero.size() ? 1 : -1;
    if (a.entero != b.entero) return a.entero > b.entero ? 1 : -1;
    QString fa = a.fraccion, fb = b.fraccion;
    while (fa.size() < fb.size()) fa += QLatin1Char('0');
    while (fb.size() < fa.size()) fb += QLatin1Char('0');
    return fa == fb ? 0 : (fa > fb ? 1 : -1);
}

// The digits of two amounts written with as many integer and decimal places each; the decimals
// are the count of the last places.
struct Alineados {
    QString x, y;
    qsizetype decimales = 0;
};

Alineados Alinea(const Decimal& a, const Decimal& b)
{
    Alineados r;
    r.decimales = std::max(a.fraccion.size(), b.fraccion.size());
    const qsizetype enteros = std::max(a.entero.size(), b.entero.size());
    r.x = a.entero.rightJustified(enteros, QLatin1Char('0')) + a.fraccion.leftJustified(r.decimales, QLatin1Char('0'));
    r.y = b.entero.rightJustified(enteros, QLatin1Char('0')) + b.fraccion.leftJustified(r.decimales, QLatin1Char('0'));
    return r;
}

// The amount the digits make with that many decimals, without leading zeros; not negative.
Decimal De_Digitos(const QString& digitos, qsizetype decimales)
{
    Decimal r;
    r.entero = digitos.left(digitos.size() - decimales);
    r.fraccion = digitos.right(decimales);
    while (r.entero.size() > 1 && r.entero.front() == QLatin1Char('0')) r.entero.remove(0, 1);
    if (r.entero.isEmpty()) r.entero = QStringLiteral("0");
    return r;
}

// |a| + |b|.
Decimal Suma_Magnitudes(const Decimal& a, const Decimal& b)
{
    const auto [x, y, decimales] = Alinea(a, b);
    QString digitos(x.size(), QLatin1Char('0'));
    int lleva = 0;
    for (qsizetype i = x.size() - 1; i >= 0; --i) {
        const int s = x.at(i).digitValue() + y.at(i).digitValue() + lleva;
        digitos[i] = QChar(QLatin1Char('0').unicode() + s % 10);
        lleva = s / 10;
    }
    if (lleva) digitos.prepend(QLatin1Char('1'));
    return De_Digitos(digitos, decimales);
}

// |a| - |b|, where |a| is not the smaller.
Decimal Resta_Magnitudes(const Decimal& a, const Decimal& b)
{
    const auto [x, y, decimales] = Alinea(a, b);
    QString digitos(x.size(), QLatin1Char('0'));
    int presta = 0;
    for (qsizetype i = x.size() - 1; i >= 0; --i) {
        int s = x.at(i).digitValue() - y.at(i).digitValue() - presta;
        presta = s < 0 ? 1 : 0;
        digitos[i] = QChar(QLatin1Char('0').unicode() + s + 10 * presta);
    }
    return De_Digitos(digitos, decimales);
}

}  // namespace

int Compara_Decimal(const Decimal& a, const Decimal& b)
{
    const bool na = Es_Negativo(a), nb = Es_Negativo(b);
    if (na != nb) return na ? -1 : 1;
    const int c = Compara_Magnitud(a, b);
    return na ? -c : c;
}

Decimal Suma_Decimal(const Decimal& a, const Decimal& b)
{
    const bool na = Es_Negativo(a), nb = Es_Negativo(b);
    Decimal r;
    if (na == nb) {
        r = Suma_Magnitudes(a, b);
        r.negativo = na;
    } else if (Compara_Magnitud(a, b) >= 0) {
        // Opposite signs: the larger magnitude less the smaller, with the larger one's sign.
        r = Resta_Magnitudes(a, b);
        r.negativo = na;
    } else {
        r = Resta_Magnitudes(b, a);
        r.negativo = nb;
    }
    r.negativo = r.negativo && !Es_Cero(r);
    return r;
}

Decimal Resta_Decimal(const Decimal& a, const Decimal& b) { return Suma_Decimal(a, -b); }

Decimal operator-(Decimal a)
{
    a.negativo = !Es_Negativo(a) && !Es_Cero(a);
    return a;
}

Decimal operator*(const Decimal& a, qint64 n)
{
    Decimal factor;
    Lee_Decimal(QString::number(n), factor);
    return Multiplica_Decimal(a, factor);
}

Decimal Multiplica_Decimal(const Decimal& a, const Decimal& b)
{
    // Long multiplication of the two magnitudes written as whole numbers; the scales add up.
    const QString x = a.entero + a.fraccion, y = b.entero + b.fraccion;
    std::vector<int> suma(size_t(x.size() + y.size()), 0);
    for (qsizetype i = 0; i < x.size(); ++i)
        for (qsizetype j = 0; j < y.size(); ++j)
            suma[size_t(i + j + 1)] += (x[i].unicode() - u'0') * (y[j].unicode() - u'0');
    for (size_t k = suma.size() - 1; k > 0; --k) {
        suma[k - 1] += suma[k] / 10;
        suma[k] %= 10;
    }
    QString digitos;
    for (const int d : suma) digitos += QChar(u'0' + d);
    Decimal r = De_Digitos(digitos, a.fraccion.size() + b.fraccion.size());
    r.negativo = a.negativo != b.negativo && !Es_Cero(r);
    return r;
}

Decimal Divide_Decimal(const Decimal& a, const Decimal& b, int decimales)
{
    // Long division of the two magnitudes written as whole numbers of the same scale.
    const qsizetype escala = std::max(a.fraccion.size(), b.fraccion.size());
    const Decimal divisor = De_Digitos(b.entero + b.fraccion.leftJustified(escala, QLatin1Char('0')), 0);
    const QString dividendo = a.entero + a.fraccion.leftJustified(escala, QLatin1Char('0')) + QString(decimales, QLatin1Char('0'));
    Decimal resto;
    QString cociente;
    for (QChar c : dividendo) {
        resto = De_Digitos(resto.entero + c, 0);
        int digito = 0;
        for (; Compara_Magnitud(resto, divisor) >= 0; ++digito) resto = Resta_Magnitudes(resto, divisor);
        cociente += QChar(QLatin1Char('0').unicode() + digito);
    }
    Decimal r = De_Digitos(cociente, decimales);
    r.negativo = a.negativo != b.negativo && !Es_Cero(r);
    return r;
}

QString Texto_Decimal(const Decimal& d)
{
    const QString signo = d.negativo && !Es_Cero(d) ? QStringLiteral("-") : QString();
    return signo + d.entero + (d.fraccion.isEmpty() ? QString() : QLatin1Char('.') + d.fraccion);
}
