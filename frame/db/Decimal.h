#pragma once
// The frame's signed decimal value: amounts and quantities are read, added, compared, rounded and
// formatted from their digits, never through double.
//
// Sums, differences and products are exact; the only rounding is Redondea's, half away from zero at
// the given number of decimals (2.345 -> 2.35, -2.345 -> -2.35, 2.3449 -> 2.34), the rule of the
// database's round(numeric, n), so a figure rounded here equals the one the database rounds.
// Divide_Decimal cuts instead.
#include <QString>

#include <compare>

struct Decimal {
    bool negativo = false;                 // a zero is never negative, whatever this says
    QString entero = QStringLiteral("0");  // digits without leading zeros, at least one
    QString fraccion;                      // digits, may be empty: "1.50" keeps its two
};

// Reads an optional "-", digits and an optional "." with digits; "," may separate the thousands.
bool Lee_Decimal(QString texto, Decimal& d);
bool Es_Cero(const Decimal& d);
// Keeps n decimals (n >= 0), adding one unit of the last kept place (away from zero) when the next
// digit is 5 or more; an amount with n decimals or fewer is returned as it is, not padded.
Decimal Redondea(Decimal d, int n);
// -1, 0 or 1 as a is less than, equal to or greater than b; 1.5 and 1.50 are equal, so are 0 and -0.
int Compara_Decimal(const Decimal& a, const Decimal& b);
// The exact sum a + b, signs included, with as many decimals as the longer of them.
Decimal Suma_Decimal(const Decimal& a, const Decimal& b);
// The exact difference a - b, signs included, with as many decimals as the longer of them.
Decimal Resta_Decimal(const Decimal& a, const Decimal& b);
// The exact product a * b, with as many decimals as both together.
Decimal Multiplica_Decimal(const Decimal& a, const Decimal& b);
// The quotient a / b cut (not rounded) to that many decimals; b must not be zero.
Decimal Divide_Decimal(const Decimal& a, const Decimal& b, int decimales);
// The amount as text: "-" when negative (never for a zero), the integer digits, and "." with the
// decimals when it has any.
QString Texto_Decimal(const Decimal& d);

inline Decimal operator+(const Decimal& a, const Decimal& b) { return Suma_Decimal(a, b); }
inline Decimal operator-(const Decimal& a, const Decimal& b) { return Resta_Decimal(a, b); }
Decimal operator-(Decimal a);
inline Decimal operator*(const Decimal& a, const Decimal& b) { return Multiplica_Decimal(a, b); }
// The exact product by a whole number, with the decimals of a.
Decimal operator*(const Decimal& a, qint64 n);
inline Decimal operator*(qint64 n, const Decimal& a) { return a * n; }
inline Decimal& operator+=(Decimal& a, const Decimal& b) { return a = a + b; }
inline Decimal& operator-=(Decimal& a, const Decimal& b) { return a = a - b; }
// By value, as Compara_Decimal: equal amounts of different decimals are equivalent, not identical.
inline bool operator==(const Decimal& a, const Decimal& b) { return Compara_Decimal(a, b) == 0; }
inline std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compara_Decimal(a, b) <=> 0; }
