#pragma once
// Exact decimal text: amounts are formatted and rounded from their digits, never through double.
#include <QString>

struct Decimal {
    bool negativo = false;
    QString entero = QStringLiteral("0");  // digits without leading zeros, at least one
    QString fraccion;                      // digits, may be empty
};

// Reads an optional "-", digits and an optional "." with digits; "," may separate the thousands.
bool Lee_Decimal(QString texto, Decimal& d);
bool Es_Cero(const Decimal& d);
// Keeps n decimals, adding one unit of the last kept place (away from zero) when the next digit is 5 or more.
Decimal Redondea(Decimal d, int n);
// -1, 0 or 1 as a is less than, equal to or greater than b.
int Compara_Decimal(const Decimal& a, const Decimal& b);
// The exact sum of two amounts that are not negative, with as many decimals as the longer of them.
Decimal Suma_Decimal(const Decimal& a, const Decimal& b);
// The exact difference a - b of two amounts that are not negative (negative when b is the larger).
Decimal Resta_Decimal(const Decimal& a, const Decimal& b);
// The exact product a * b, with as many decimals as both together.
Decimal Multiplica_Decimal(const Decimal& a, const Decimal& b);
// The quotient a / b cut (not rounded) to that many decimals; b must not be zero.
Decimal Divide_Decimal(const Decimal& a, const Decimal& b, int decimales);
// The amount as text: "-" when negative, the integer digits, and "." with the decimals when it has any.
QString Texto_Decimal(const Decimal& d);
