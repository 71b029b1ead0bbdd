#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/db/PatronLike.h"
#include "frame/ui/Sistema.h"
#include "tests/support/Principal.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// A refused literal poisons the batch being built: the next execution sends nothing and fails
// (without a connection, sending would have reported a lost connection).
void Lote_Pendiente_Se_Descarta()
{
    EXPECT_FALSE(Ejecuta_SQL(QString()));
    EXPECT_TRUE(Lote_SQL().isEmpty());
}

const QString Texto_Apostrofe = QStringLiteral(
    "Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo que será reemplazado por "
    "un espacio en blanco");

class Literales : public PruebaKVL {};

TEST_F(Literales, ApostrofeSeAvisaYSeReemplazaEnLaCaja)
{
    QLineEdit caja;
    caja.setText(QStringLiteral("O'Brien"));
    EXPECT_EQ(Convierte_Texto_SQL(&caja), QStringLiteral("'O Brien'"));
    EXPECT_EQ(caja.text(), QStringLiteral("O Brien"));
    const auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, QStringLiteral("Error"));
    EXPECT_EQ(mensajes[0].texto, Texto_Apostrofe);
}

TEST(PatronLike, ComodinesTecleadosSeBuscanTalCual)
{
    const std::pair<const char*, const char*> casos[] = {
        {"123-4", "123-4"}, {"50%", "50\\%"}, {"A_B", "A\\_B"}, {"C:\\X", "C:\\\\X"}, {"", ""}};
    for (const auto& [texto, patron] : casos) EXPECT_EQ(Escapa_Like(QString::fromUtf8(texto)), QString::fromUtf8(patron)) << texto;
}

TEST_F(Literales, TextoVacioEsNullParaTextoYFecha)
{
    EXPECT_EQ(Convierte_Texto_SQL(QString()), QStringLiteral("Null"));
    EXPECT_EQ(Convierte_Texto_SQL(QString(), true, true), QStringLiteral("Null"));
}

TEST_F(Literales, FechaSoloCuandoVieneDeUnCampoFecha)
{
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(Convierte_Texto_SQL(QStringLiteral("31/12/2009"), false, true), QStringLiteral("'2009-12-31'"));
    EXPECT_EQ(Convierte_Texto_SQL(QStringLiteral("31/12/2009 14:05:09"), true, true),
              QStringLiteral("'2009-12-31 14:05:09'"));
    EXPECT_EQ(Convierte_Texto_SQL(QStringLiteral("31/12/2009"), true, true), QStringLiteral("'2009-12-31 00:00:00'"));
    // Free text holding two "/" stays text; a single "/" is never a date.
    EXPECT_EQ(Convierte_Texto_SQL(QStringLiteral("Calle 5/Av 3/Z1")), QStringLiteral("'Calle 5/Av 3/Z1'"));
    EXPECT_EQ(Convierte_Texto_SQL(QStringLiteral("12/2009"), false, true), QStringLiteral("'12/2009'"));
    Formato_Fecha = QStringLiteral("M/d/yyyy");
    EXPECT_EQ(Convierte_Texto_SQL(QStringLiteral("12/31/2009"), false, true), QStringLiteral("'2009-12-31'"));
}

// Of the locale's short date only the order of day and month is kept, so the format hints and the
// date boxes always agree with what the literals read.
TEST(FormatoFecha, DelLocalSoloElOrden)
{
    const std::pair<const char*, const char*> casos[] = {
        {"d MMM yyyy", "dd/MM/yyyy"}, {"dd.MM.yy", "dd/MM/yyyy"}, {"M/d/yy", "MM/dd/yyyy"}, {"yyyy-MM-dd", "MM/dd/yyyy"},
    };
    for (const auto& [local, esperado] : casos) EXPECT_EQ(Formato_Fecha_Local(QLatin1String(local)), QLatin1String(esperado)) << local;
}

namespace {

Decimal D(const char* texto)
{
    Decimal d;
    if (!Lee_Decimal(QLatin1String(texto), d)) d = Decimal();
    return d;
}

}  // namespace

// Amounts add digit by digit with their signs: the carry crosses the point, many digits carry
// through, and the longer decimals are kept. The empty text stands for an unreadable one (zero).
TEST(Decimales, SumaExacta)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"0.1", "0.2", "0.3"}, {"9.95", "0.05", "10.00"}, {"999", "1", "1000"}, {"2.5", "", "2.5"}, {"12", "0.125", "12.125"},
        {"-0.1", "0.2", "0.1"}, {"0.1", "-0.2", "-0.1"}, {"-9.95", "-0.05", "-10.00"}, {"-10.00", "0.05", "-9.95"},
        {"-7.5", "7.50", "0.00"}, {"", "-2.5", "-2.5"}, {"-0", "5", "5"}, {"-0.00", "-0.001", "-0.001"},
        {"99999999999999999999.999", "0.001", "100000000000000000000.000"},
        {"-99999999999999999999.999", "-0.001", "-100000000000000000000.000"},
        {"1000000000000000000000", "-0.000000001", "999999999999999999999.999999999"},
        {"-123456789012345678.90", "123456789012345678.9", "0.00"}, {"1,234,567.89", "-1,234,567.90", "-0.01"},
    };
    for (const auto& [a, b, suma] : casos) {
        EXPECT_EQ(Texto_Decimal(Suma_Decimal(D(a), D(b))), QLatin1String(suma)) << a << " + " << b;
        EXPECT_EQ(Texto_Decimal(D(a) + D(b)), QLatin1String(suma)) << a << " + " << b;
        EXPECT_EQ(Texto_Decimal(D(b) + D(a)), QLatin1String(suma)) << b << " + " << a;
    }
}

// A difference borrows across the point and through many digits, and takes the signs of both.
TEST(Decimales, RestaExacta)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"10.00", "0.05", "9.95"}, {"1000", "1", "999"}, {"100.00", "125.50", "-25.50"}, {"7.5", "7.50", "0.00"}, {"0.3", "0.25", "0.05"},
        {"-15", "3", "-18"}, {"3", "-4.5", "7.5"}, {"-3", "-4.5", "1.5"}, {"-4.5", "-3", "-1.5"}, {"0", "0.01", "-0.01"},
        {"0", "-250.00", "250.00"}, {"1000", "-250.00", "1250.00"}, {"0.00", "-0.00", "0.00"},
        {"1000000000000000000000", "0.01", "999999999999999999999.99"}, {"-0.01", "999999999999999999999.99", "-1000000000000000000000.00"},
    };
    for (const auto& [a, b, resta] : casos) {
        EXPECT_EQ(Texto_Decimal(Resta_Decimal(D(a), D(b))), QLatin1String(resta)) << a << " - " << b;
        EXPECT_EQ(Texto_Decimal(D(a) - D(b)), QLatin1String(resta)) << a << " - " << b;
        EXPECT_EQ(Texto_Decimal(D(a) + -D(b)), QLatin1String(resta)) << a << " + -(" << b << ")";
    }
}

// The order of amounts is by value: decimals that only pad compare equal, and a zero has no sign.
TEST(Decimales, Comparacion)
{
    const std::tuple<const char*, const char*, int> casos[] = {
        {"1.5", "1.50", 0}, {"-0", "0.00", 0}, {"-1", "0.5", -1}, {"-2", "-1.99", -1}, {"10", "9.999", 1}, {"-10", "-9.999", -1},
        {"0.001", "0", 1}, {"-0.001", "0", -1}, {"123456789012345678901", "123456789012345678900.99", 1},
    };
    for (const auto& [a, b, orden] : casos) {
        EXPECT_EQ(Compara_Decimal(D(a), D(b)), orden) << a << " ? " << b;
        EXPECT_EQ(D(a) == D(b), orden == 0) << a << " == " << b;
        EXPECT_EQ(D(a) < D(b), orden < 0) << a << " < " << b;
        EXPECT_EQ(D(a) > D(b), orden > 0) << a << " > " << b;
        EXPECT_EQ(D(b) <= D(a), orden >= 0) << b << " <= " << a;
    }
}

// Turning the sign keeps the decimals, and a zero stays without one.
TEST(Decimales, CambioDeSigno)
{
    const std::pair<const char*, const char*> casos[] = {{"1.50", "-1.50"}, {"-1.50", "1.50"}, {"0.00", "0.00"}, {"-0", "0"}};
    for (const auto& [a, opuesto] : casos) {
        const Decimal r = -D(a);
        EXPECT_EQ(Texto_Decimal(r), QLatin1String(opuesto)) << a;
        EXPECT_EQ(r.negativo, opuesto[0] == '-') << a;
        EXPECT_EQ(Compara_Decimal(-r, D(a)), 0) << a;
    }
}

// A running total of amounts of both signs, as the till's count and the payments add up.
TEST(Decimales, TotalCorrido)
{
    Decimal total;
    for (const char* monto : {"10.00", "-2.50", "-7.5", "0.01"}) total += D(monto);
    EXPECT_EQ(Texto_Decimal(total), QStringLiteral("0.01"));
    total -= D("0.02");
    EXPECT_EQ(Texto_Decimal(total), QStringLiteral("-0.01"));
    EXPECT_TRUE(total < Decimal());
}

// Half a unit of the last kept place goes away from zero, on either side, as the database's
// round(numeric, n); a carry may reach the integer digits; an amount already short enough is kept.
TEST(Decimales, RedondeoMitadLejosDeCero)
{
    const std::tuple<const char*, int, const char*> casos[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"}, {"-2.3449", 2, "-2.34"}, {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"}, {"-0.004", 2, "0.00"}, {"0.0049999", 2, "0.00"}, {"9.995", 2, "10.00"}, {"-999.995", 2, "-1000.00"},
        {"2.5", 0, "3"}, {"-2.5", 0, "-3"}, {"0.5", 0, "1"}, {"-0.4", 0, "0"}, {"-1.25", 1, "-1.3"}, {"1.35", 1, "1.4"},
        {"1.5", 2, "1.5"}, {"12.30000", 2, "12.30"}, {"99999999999999999999.9995", 3, "100000000000000000000.000"},
    };
    for (const auto& [a, n, redondeado] : casos) EXPECT_EQ(Texto_Decimal(Redondea(D(a), n)), QLatin1String(redondeado)) << a << " a " << n;
}

// By a whole number the product keeps the decimals of the amount; the sign follows both.
TEST(Decimales, ProductoPorEntero)
{
    const std::tuple<const char*, qint64, const char*> casos[] = {
        {"1.25", 3, "3.75"}, {"-0.5", 4, "-2.0"}, {"2.5", -2, "-5.0"}, {"-0.10", -7, "0.70"}, {"123.45", 0, "0.00"},
        {"99999999999999999999.99", 100, "9999999999999999999999.00"},
    };
    for (const auto& [a, n, producto] : casos) {
        EXPECT_EQ(Texto_Decimal(D(a) * n), QLatin1String(producto)) << a << " x " << n;
        EXPECT_EQ(Texto_Decimal(n * D(a)), QLatin1String(producto)) << n << " x " << a;
    }
}

// A product keeps every digit: the scales add up and the sign follows the factors'.
TEST(Decimales, ProductoExacto)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"0.78", "7.7500000", "6.045000000"}, {"0.15", "0.5", "0.075"}, {"999.99", "99.9", "99899.001"},
        {"-1.5", "2", "-3.0"}, {"-1.5", "-2", "3.0"}, {"0.00", "-3", "0.00"}, {"1,234,567.89", "1", "1234567.89"},
    };
    for (const auto& [a, b, producto] : casos) {
        Decimal x, y;
        ASSERT_TRUE(Lee_Decimal(QLatin1String(a), x) && Lee_Decimal(QLatin1String(b), y));
        EXPECT_EQ(Texto_Decimal(Multiplica_Decimal(x, y)), QLatin1String(producto)) << a << " x " << b;
        EXPECT_EQ(Texto_Decimal(x * y), QLatin1String(producto)) << a << " x " << b;
    }
}

// A card keeps its first six and last four digits; a short one only its last four, so one of four
// or fewer shows whole; a masked one stays as it is.
TEST(Tarjetas, NumeroEnmascarado)
{
    const std::pair<const char*, const char*> casos[] = {
        {"4111111111111111", "411111******1111"}, {" 4111-1111-1111-1111 ", "411111******1111"}, {"1234", "1234"}, {"12", "12"},
        {"1234567890", "******7890"}, {"12345678901", "123456*8901"}, {"411111******1111", "411111******1111"}, {"", ""},
    };
    for (const auto& [numero, mascara] : casos) EXPECT_EQ(Enmascara_Tarjeta(QLatin1String(numero)), QLatin1String(mascara)) << numero;
}

TEST_F(Literales, FechaInvalidaSeRechaza)
{
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    Convierte_Texto_SQL(QStringLiteral("31/02/2009"), false, true);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2009")});
    Lote_Pendiente_Se_Descarta();
}

TEST_F(Literales, RichConservaApostrofes)
{
    EXPECT_EQ(Convierte_Rich_SQL(QStringLiteral("<p>it's</p>")), QStringLiteral("'<p>it''s</p>'"));
    EXPECT_EQ(Convierte_Rich_SQL(QString()), QStringLiteral("Null"));
}

struct CasoNumero {
    const char* texto;
    const char* literal;  // nullptr: refused
};

class LiteralNumero : public PruebaKVL, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(LiteralNumero, SoloNumerosLleganAlSQL)
{
    const CasoNumero c = GetParam();
    const QString literal = Convierte_Numero_SQL(QString::fromUtf8(c.texto));
    if (c.literal) {
        EXPECT_EQ(literal, QString::fromUtf8(c.literal));
        EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    } else {
        EXPECT_EQ(literal, QStringLiteral("Null"));
        const QStringList textos = dialogos.Toma_Textos();
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Se detectó que ha ingresado un valor que no es numérico")));
        Lote_Pendiente_Se_Descarta();
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, LiteralNumero, ::testing::Values(
    CasoNumero{"1,234.50", "1234.50"}, CasoNumero{"", "Null"}, CasoNumero{"   ", "Null"},
    CasoNumero{"7", "7"}, CasoNumero{" 12 ", "12"}, CasoNumero{".5", "0.5"}, CasoNumero{"-5", "(-5)"},
    CasoNumero{"-0", "0"}, CasoNumero{"1 or 1=1", nullptr}, CasoNumero{"1;DELETE FROM X", nullptr},
    CasoNumero{"abc", nullptr}, CasoNumero{"1e5", nullptr}, CasoNumero{"--1", nullptr}, CasoNumero{"+1", nullptr},
    CasoNumero{"1.2.3", nullptr}, CasoNumero{"-", nullptr}, CasoNumero{"12,345,678.9", "12345678.9"},
    CasoNumero{"-1,000", "(-1000)"}, CasoNumero{"1,2,3", nullptr}, CasoNumero{"1234,567", nullptr},
    CasoNumero{",123", nullptr}, CasoNumero{"1,23.00", nullptr}));

TEST_F(Literales, MayusculaYSubrayado)
{
    QChar t = QLatin1Char('a');
    Convierte_Mayuscula(t, false);
    EXPECT_EQ(t, QLatin1Char('A'));
    t = QLatin1Char(' ');
    Convierte_Mayuscula(t, true);
    EXPECT_EQ(t, QLatin1Char('_'));
    t = QLatin1Char(' ');
    Convierte_Mayuscula(t, false);
    EXPECT_EQ(t, QLatin1Char(' '));
    t = QChar(0x00F1);  // ñ
    Convierte_Mayuscula(t, true);
    EXPECT_EQ(t, QChar(0x00D1));
}

TEST_F(Literales, SeparaRuta)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("reporte.rpt"));
    EXPECT_EQ(Separa_Ruta(archivo, false, false, true), QStringLiteral("reporte.rpt"));
    EXPECT_EQ(Separa_Ruta(archivo, false, false, false), dir.path() + QLatin1Char('/'));
    Asigna_Carpeta_Programa(dir.path());
    EXPECT_EQ(Separa_Ruta(QStringLiteral("reporte.rpt"), false, true, false), dir.path() + QLatin1Char('/'));
    EXPECT_EQ(Separa_Ruta(QStringLiteral("reporte.rpt"), false, false, true), QStringLiteral("reporte.rpt"));
    // A folder that does not exist falls back to the current one.
    EXPECT_EQ(Separa_Ruta(QStringLiteral("/no/existe/x.rpt"), false, false, false), QDir::currentPath() + QLatin1Char('/'));
    Asigna_Carpeta_Programa(QString());
}

struct CasoFormato {
    const char* numero;
    const char* formato;
    const char* texto;
};

class FormatoNumero : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatoNumero, RedondeaDesdeLosDigitosExactos)
{
    const CasoFormato c = GetParam();
    EXPECT_EQ(Formatea_Texto_Numero(QString::fromUtf8(c.numero), QString::fromUtf8(c.formato)), QString::fromUtf8(c.texto));
}

INSTANTIATE_TEST_SUITE_P(Frame, FormatoNumero, ::testing::Values(
    CasoFormato{"1234567.5", "###,###,###,###,##0.00", "1,234,567.50"},
    CasoFormato{"1234567.5000", "###,###,###,###,##0.00", "1,234,567.50"},
    CasoFormato{"0", "###,###,###,###,##0.00", "0.00"},
    CasoFormato{"-1234.005", "###,###,###,###,##0.00", "-1,234.01"},
    CasoFormato{"999.995", "###,###,###,###,##0.00", "1,000.00"},
    CasoFormato{"-0.001", "###,###,###,###,##0.00", "0.00"},
    CasoFormato{"123456789012345678.994", "###,###,###,###,##0.00", "123,456,789,012,345,678.99"},
    CasoFormato{"2.5", "##0.000", "2.500"},
    CasoFormato{"1234.5", "##0.000", "1234.500"},
    CasoFormato{"7.12345675", "###,##0.0000000", "7.1234568"},
    CasoFormato{"abc", "##0.00", "abc"}));

}  // namespace
