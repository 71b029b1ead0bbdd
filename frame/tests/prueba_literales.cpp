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

// Quantities add digit by digit: the carry crosses the point and the longer decimals are kept.
TEST(Decimales, SumaExacta)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"0.1", "0.2", "0.3"}, {"9.95", "0.05", "10.00"}, {"999", "1", "1000"}, {"2.5", "", "2.5"}, {"12", "0.125", "12.125"},
    };
    for (const auto& [a, b, suma] : casos) {
        Decimal x, y;
        if (!Lee_Decimal(QLatin1String(a), x)) x = Decimal();
        if (!Lee_Decimal(QLatin1String(b), y)) y = Decimal();
        EXPECT_EQ(Texto_Decimal(Suma_Decimal(x, y)), QLatin1String(suma)) << a << " + " << b;
    }
}

// A difference borrows across the point, and is negative when the second amount is the larger.
TEST(Decimales, RestaExacta)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"10.00", "0.05", "9.95"}, {"1000", "1", "999"}, {"100.00", "125.50", "-25.50"}, {"7.5", "7.50", "0.00"}, {"0.3", "0.25", "0.05"},
    };
    for (const auto& [a, b, resta] : casos) {
        Decimal x, y;
        ASSERT_TRUE(Lee_Decimal(QLatin1String(a), x) && Lee_Decimal(QLatin1String(b), y));
        EXPECT_EQ(Texto_Decimal(Resta_Decimal(x, y)), QLatin1String(resta)) << a << " - " << b;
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
