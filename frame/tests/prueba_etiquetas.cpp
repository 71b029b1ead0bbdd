/*
 * Checks label printing from the layout file to the bytes that reach a printer, for three kinds of
 * layout: Datamax streams, a free template and TSC commands. A typical test places a layout made
 * from a fixture, prints through Imprime, and compares the bytes in the print file,
 * pseudo-terminal or lp script with an expected stream, along with the message boxes raised. The
 * output paths, the layout folder and the dialog recorder come from the PruebaEtiquetas base and
 * are shared by the helpers and tests here. A layout has to be in place before printing, because
 * its name and presence decide which printer is used. The later tests cover queue names, device
 * paths, quantity limits and the reading and writing of layout files.
 */
#include "frame/ui/Sistema.h"
#include "labels/Etiquetas.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaEtiquetas.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Section under which the tests store port settings before printing, so that LPT1 or COM1 can
// point at a pseudo-terminal or at a missing device.
const QString Seccion = QStringLiteral("Impresion");
// Ends each line of a generated layout, and is also what the tests expect after a Datamax stream
// on LPT1; the same stream on COM1 goes without it.
const QByteArray CRLF = QByteArrayLiteral("\r\n");

QString Fixtura(const QString& nombre)
{
    // KVL_RAIZ has to name the folder that holds frame/. If it is unset, the path starts at /frame
    // and the fixtures are not found there.
    return qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/frame/tests/etiquetas/") + nombre;
}

using Cambios = std::vector<std::pair<QByteArray, QByteArray>>;

// A fixture layout with some values changed, every line ended by CR LF as the editors write it.
QByteArray Formato_Con(const QString& fixtura, const Cambios& cambios)
{
    // Values are replaced only for keys the fixture already has; a change for a key that is absent
    // has no effect. To test a missing key, a test writes the layout text by hand.
    QByteArray salida;
    for (QByteArray linea : Lee_Bytes(Fixtura(fixtura)).split('\n')) {
        // The split leaves an empty piece after the final LF, which would otherwise become a line
        // of its own.
        if (linea.isEmpty()) continue;
        // Drops the CR left by splitting at LF. The fixture must therefore use CR LF: with LF
        // alone this would cut the last character of each value.
        linea.chop(1);
        const QByteArray clave = linea.left(linea.indexOf('='));
        QByteArray valor = linea.mid(clave.size() + 1);
        // The loop runs on after a match, so the last change for a key wins. Formato_TSC depends
        // on this to let a test override the printer it puts first.
        for (const auto& [cambiada, nuevo] : cambios)
            if (cambiada == clave) valor = nuevo;
        salida += clave + '=' + valor + CRLF;
    }
    return salida;
}

// The TSPL of the default TSC layout (8 dots a millimetre) for one label.
QByteArray Tspl_Omision(const QByteArray& barras, const QByteArray& linea1, const QByteArray& linea2,
                        const QByteArray& copias)
{
    // Positions are millimetres times 8, so the barcode at 12 mm across and 1 mm down gives 96,8.
    // The texts go in as given, without escaping, so callers pass plain ones.
    QByteArray tspl = "SIZE 50 mm,25 mm\r\n"
                      "GAP 3 mm,0 mm\r\n"
                      "SPEED 2\r\n"
                      "DENSITY 7\r\n"
                      "CLS\r\n"
                      "BARCODE 96,8,\"128\",80,1,0,2,4,\"" +
                      barras + "\"\r\nTEXT 56,128,\"2\",0,1,1,\"" + linea1 + "\"\r\n";
    // The second line sits 32 dots below the first, 128 + 32 = 160. An empty second line has no
    // TEXT command at all, while an empty first line still has one with empty quotes.
    if (!linea2.isEmpty()) tspl += "TEXT 56,160,\"2\",0,1,1,\"" + linea2 + "\"\r\n";
    tspl += "PRINT 1," + copias + "\r\n";
    return tspl;
}

// A real pseudo-terminal: the program writes to its device, the test reads what arrived.
class Pseudoterminal {
public:
    // Opens the master, unlocks its device and then opens that device too. A failure on the way
    // returns early with esclavo_ still -1, which Valida reports, so tests must assert Valida
    // before using the path.
    Pseudoterminal()
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        maestro_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (maestro_ < 0 || ::grantpt(maestro_) != 0 || ::unlockpt(maestro_) != 0) return;
        // ptsname returns a buffer that later calls may overwrite, so the path is copied into
        // ruta_.
        ruta_ = QString::fromLocal8Bit(::ptsname(maestro_));
        // Held open so the line never hangs up between the program's open and close.
        esclavo_ = ::open(::ptsname(maestro_), O_RDWR | O_NOCTTY);
    }
    // Each descriptor is checked by itself, since a failed constructor can leave the master open
    // and the device not.
    ~Pseudoterminal()
    {
        if (esclavo_ >= 0) ::close(esclavo_);
        if (maestro_ >= 0) ::close(maestro_);
    }
    // A copy would hold the same descriptors and close them a second time.
    Pseudoterminal(const Pseudoterminal&) = delete;
    Pseudoterminal& operator=(const Pseudoterminal&) = delete;

    bool Valida() const { return esclavo_ >= 0; }
    const QString& Ruta() const { return ruta_; }
    // No output processing, as on a printer's own device.
    void Crudo()
    {
        // By default a terminal turns LF into CR LF on output, so a stream ending in CR LF would
        // arrive as CR CR LF. Call this before printing a stream that contains LF. The mode
        // belongs to the device, so it also holds for the program's own descriptor.
        termios modo {};
        ::tcgetattr(esclavo_, &modo);
        ::cfmakeraw(&modo);
        ::tcsetattr(esclavo_, TCSANOW, &modo);
    }
    // Everything that arrives until the line stays quiet, waiting at most a few seconds.
    QByteArray Lee_Todo()
    {
        QByteArray leido;
        // Bounds the whole read, so a print that sends nothing makes the comparison fail after
        // about five seconds and does not hang the test.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < limite) {
            pollfd espera {maestro_, POLLIN, 0};
            // Waits in steps of 200 ms until the first bytes come; after that, 300 ms without data
            // counts as the end of the stream. A pause longer than that in the middle of a print
            // would cut the result short.
            if (::poll(&espera, 1, leido.isEmpty() ? 200 : 300) <= 0) {
                if (!leido.isEmpty()) break;
                continue;
            }
            char bloque[4096];
            // A read may return just part of the stream, so blocks are appended until the line is
            // quiet. The bytes taken are gone, and a second call returns only what a later print
            // sent.
            const ssize_t n = ::read(maestro_, bloque, sizeof bloque);
            if (n <= 0) break;
            leido.append(bloque, n);
        }
        return leido;
    }

private:
    // Both start at -1, meaning not open; esclavo_ also serves as the mark that the whole setup
    // succeeded.
    int maestro_ = -1;
    int esclavo_ = -1;
    QString ruta_;
};

// Base of the tests that print. It adds a TSC layout aimed at the test's own print file and a
// shorter way to print that hands back the layout name used.
class Etiquetas : public PruebaEtiquetas {
protected:
    // The TSC layout of the fixture, printing to the test's print file.
    QByteArray Formato_TSC(Cambios cambios = {})
    {
        // Placed first so that a GEN_IMPRESORA given by the caller comes later and wins; the queue
        // and device tests replace the print file that way.
        cambios.insert(cambios.begin(), {"GEN_IMPRESORA", tsc.toLatin1()});
        return Formato_Con(QStringLiteral("Tsc.txt"), cambios);
    }
    // Prints as the system's label prints do, asking for "Datamax.txt".
    QString Imprime(const QString& codigo, const QString& barras, const QString& descripcion, int copias,
                    const QString& pedido = QStringLiteral("Datamax.txt"))
    {
        // Imprime_Etiqueta takes the name by reference and may change it to the layout it used, so
        // a copy is passed and returned for the tests to compare.
        QString formato = pedido;
        Imprime_Etiqueta(codigo, barras, descripcion, copias, formato);
        return formato;
    }
};

// ---- Datamax ------------------------------------------------------------------------------------

struct CasoDatamax {
    // Becomes part of the test's name, so it must be unique in the suite and hold only ASCII
    // letters, digits and underscores.
    const char* nombre;
    // Layout values that differ from the Datamax fixture; an empty list prints with the fixture as
    // it is.
    Cambios cambios;
    // An empty code, barcode text or description leaves its record out of the stream.
    QString codigo;
    QString barras;
    QString descripcion;
    int copias;
    // Expected stream with control codes spelled as names in angle brackets, passed through
    // Flujo_Etiqueta before comparing. The closing CR LF of LPT1 is not part of it.
    const char* flujo;
};

// GoogleTest finds this by argument type and shows the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const CasoDatamax& caso, std::ostream* os) { *os << caso.nombre; }

class FlujoDatamax : public Etiquetas, public ::testing::WithParamInterface<CasoDatamax> {};

// The file must equal the stream exactly, with one CR LF after it, and COM1 must stay untouched,
// since a layout selects one port and not both.
TEST_P(FlujoDatamax, LlegaALPT1ComoUnaLinea)
{
    const CasoDatamax& caso = GetParam();
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), caso.cambios));
    EXPECT_EQ(Imprime(caso.codigo, caso.barras, caso.descripcion, caso.copias), QStringLiteral("Datamax.txt"));
    EXPECT_EQ(Lee_Bytes(lpt1), Flujo_Etiqueta(caso.flujo) + CRLF);
    EXPECT_FALSE(QFileInfo::exists(com1));
}

// The fixture prints the description before and after the barcode; GEN_DOBLE 0 keeps just the
// first. The code goes 25 rows below the description: row 50 gives 0075, row 7 gives 0032, and
// "ab" counts as 0 and gives 0025. Barcode row 12.6 rounds to 0013. Copies 0 and -2 print as
// Q0001, 12 as Q0012, and 10000 keeps its five digits. The euro sign has no byte in the code page
// used and becomes "?".
INSTANTIATE_TEST_SUITE_P(
    Etiquetas, FlujoDatamax,
    ::testing::Values(
        // Barcode of type "E", copies 0 and a code: "B" before the barcode, the code record last.
        CasoDatamax{"BarrasTipoECeroCopiasYCodigo", {}, QStringLiteral("DEMOSTRACION"), QStringLiteral("PANTALON001"),
                    QStringLiteral("Pantalon Q1500.00"), 0,
                    "<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                    "1912A0800500010Pantalon Q1500.00<CR>"
                    "1E0100000000010BPANTALON001<CR>"
                    "1912A0800500010Pantalon Q1500.00<CR>"
                    "1211A0800750010ID: DEMOSTRACION<CR>"
                    "Q0001<CR>E"},
        CasoDatamax{"SinNegritaSinDobleConSaltoYOtroTipo",
                    {{"GEN_BOLD", "0"}, {"GEN_DOBLE", "0"}, {"GEN_FEED", "1"}, {"GEN_PUNTOS", "22"},
                     {"CBAR_TPO", "A"}, {"CBAR_ALTO", "080"}},
                    QString(), QStringLiteral("PANTALON001"), QStringLiteral("Camisa niño €5"), 12,
                    "<STX>e<CR><STX>L<CR>D22<CR>FB-<CR>"
                    "1912A0800500010Camisa ni\xf1o ?5<CR>"
                    "1A01080" "00000010PANTALON001<CR>"
                    "Q0012<CR>E<STX>F"},
        CasoDatamax{"SoloBarras", {}, QString(), QStringLiteral("7501234567890"), QString(), 3,
                    "<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                    "1E0100000000010B7501234567890<CR>"
                    "Q0003<CR>E"},
        CasoDatamax{"SoloDescripcionYCodigoConFilasCortas", {{"DES_Y", "7"}, {"DES_X", "3"}}, QStringLiteral("42"),
                    QString(), QStringLiteral("Etiqueta"), 10000,
                    "<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                    "1912A0800070003Etiqueta<CR>"
                    "1912A0800070003Etiqueta<CR>"
                    "1211A0800320003ID: 42<CR>"
                    "Q10000<CR>E"},
        // Rows are numbers rounded to four digits; a row that is no number stays as written and
        // puts the code at row 25.
        CasoDatamax{"FilasQueNoSonEnteras", {{"DES_Y", "ab"}, {"CBAR_Y", "12.6"}}, QStringLiteral("C"),
                    QStringLiteral("1"), QStringLiteral("X"), -2,
                    "<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                    "1912A08ab0010X<CR>"
                    "1E0100000130010B1<CR>"
                    "1912A08ab0010X<CR>"
                    "1211A0800250010ID: C<CR>"
                    "Q0001<CR>E"}),
    [](const ::testing::TestParamInfo<CasoDatamax>& caso) { return std::string(caso.param.nombre); });

// On COM1 the stream stops at the final E with no CR LF after it, which is the one difference from
// the same label on LPT1.
TEST_F(Etiquetas, DatamaxPorCOM1AUnArchivoSinFinDeLinea)
{
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_COM1", "True"}}));
    Imprime(QStringLiteral("A1"), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 2);
    EXPECT_EQ(Lee_Bytes(com1), Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                               "1912A0800500010Pantalon<CR>"
                               "1E0100000000010BPANTALON001<CR>"
                               "1912A0800500010Pantalon<CR>"
                               "1211A0800750010ID: A1<CR>"
                               "Q0002<CR>E"));
    EXPECT_FALSE(QFileInfo::exists(lpt1));
}

// Only "True" sends to COM1, as the editor writes it.
TEST_F(Etiquetas, DatamaxConCOM1DistintoDeTrueVaALPT1)
{
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_COM1", "true"}}));
    Imprime(QString(), QString(), QStringLiteral("Pantalon"), 1);
    EXPECT_TRUE(Lee_Bytes(lpt1).endsWith("Q0001\rE\r\n"));
    EXPECT_FALSE(QFileInfo::exists(com1));
}

// The terminal stays in its default mode: a COM1 stream has CR but no LF, so there is nothing for
// output processing to rewrite and Crudo is not needed.
TEST_F(Etiquetas, DatamaxPorCOM1LlegaAlPuertoSerie)
{
    Pseudoterminal puerto;
    ASSERT_TRUE(puerto.Valida());
    Guarda_Configuracion(Seccion, QStringLiteral("COM1"), puerto.Ruta());
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_COM1", "True"}}));
    const QByteArray esperado = Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                                      "1912A0800500010Pantalon Q1500.00<CR>"
                                      "1E0100000000010BPANTALON001<CR>"
                                      "1912A0800500010Pantalon Q1500.00<CR>"
                                      "Q0001<CR>E");

    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon Q1500.00"), 1);
    // This read also empties the terminal, so the comparison after the second print sees that
    // print alone.
    EXPECT_EQ(puerto.Lee_Todo(), esperado);

    // Another line setting opens the same port and changes nothing of the stream.
    Guarda_Configuracion(Seccion, QStringLiteral("COM1_Configuracion"), QStringLiteral("19200,e,7,2"));
    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon Q1500.00"), 1);
    EXPECT_EQ(puerto.Lee_Todo(), esperado);
    EXPECT_FALSE(QFileInfo::exists(lpt1));
}

// With LPT1 set to a device, the bytes are the same as in a print file, closing CR LF included.
// That ending is why the terminal has to be raw here.
TEST_F(Etiquetas, DatamaxALPT1ComoDispositivo)
{
    Pseudoterminal impresora;
    ASSERT_TRUE(impresora.Valida());
    impresora.Crudo();
    Guarda_Configuracion(Seccion, QStringLiteral("LPT1"), impresora.Ruta());
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_DOBLE", "0"}}));
    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 5);
    EXPECT_EQ(impresora.Lee_Todo(), Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                                          "1912A0800500010Pantalon<CR>"
                                          "1E0100000000010BPANTALON001<CR>"
                                          "Q0005<CR>E") +
                                        CRLF);
}

// A port that is not there is told in a box, and nothing is written anywhere.
TEST_F(Etiquetas, PuertoAusenteLoDiceEnUnaCaja)
{
    Guarda_Configuracion(Seccion, QStringLiteral("LPT1"), QStringLiteral("/dev/kvl-no-existe/lp9"));
    Guarda_Configuracion(Seccion, QStringLiteral("COM1"), QStringLiteral("/dev/kvl-no-existe/ttyS9"));
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {}));
    Imprime(QString(), QStringLiteral("1"), QStringLiteral("X"), 1);
    // The second layout replaces the first and moves the print to COM1, so the recorder ends with
    // one box per port, in the order of the two prints.
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_COM1", "True"}}));
    Imprime(QString(), QStringLiteral("1"), QStringLiteral("X"), 1);
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("No se imprimió la etiqueta: no se pudo escribir en la impresora LPT1 (/dev/kvl-no-existe/lp9). "
                                          "REVISE LA IMPRESORA"),
                           QStringLiteral("No se imprimió la etiqueta: no se pudo escribir en la impresora COM1 (/dev/kvl-no-existe/ttyS9). "
                                          "REVISE LA IMPRESORA")}));
    // Neither attempt may create the missing folder in order to write its output.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/kvl-no-existe")));
}

// An incomplete layout prints with empty values and says nothing; lines without "=" are skipped,
// a key's last line counts, and lines may end in CR LF, CR or LF.
TEST_F(Etiquetas, FormatoIncompletoImprimeConValoresVacios)
{
    // DES_Y appears twice and the later 7 counts, giving row 0007. The line without "=" and the
    // one with an empty key change nothing.
    Pon(QStringLiteral("Datamax.txt"), "GEN_COM1=False\nDES_Y=50\r\nsin igual\rDES_Y=7\n=valor\n");
    Imprime(QString(), QStringLiteral("B"), QStringLiteral("D"), 1);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Missing values leave gaps and are not filled with zeros: D has no number and the barcode
    // record is just its text, B. A missing GEN_BOLD gives FB-, and a missing GEN_DOBLE prints the
    // description once.
    EXPECT_EQ(Lee_Bytes(lpt1), Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D<CR>FB-<CR>0007D<CR>B<CR>Q0001<CR>E") + CRLF);
}

// ---- Which layout ----------------------------------------------------------------------------

TEST_F(Etiquetas, SinNingunFormatoAvisaYNoImprime)
{
    // The search ends at Tsc.txt, so that name comes back to the caller and appears in the
    // message, although Datamax.txt was asked for.
    QString formato = QStringLiteral("Datamax.txt");
    Imprime_Etiqueta(QStringLiteral("A1"), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 1, formato);
    EXPECT_EQ(formato, QStringLiteral("Tsc.txt"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que no existe el archivo: ") + carpeta.path() +
                          QStringLiteral("/Tsc.txt, Por favor verifique la existencia o genere nuevamente la "
                                         "definición de la etiqueta")});
    EXPECT_FALSE(QFileInfo::exists(lpt1));
    EXPECT_FALSE(QFileInfo::exists(com1));
    EXPECT_FALSE(QFileInfo::exists(tsc));
}

TEST_F(Etiquetas, ElErrorEsUnaCajaDeError)
{
    Imprime(QString(), QString(), QStringLiteral("X"), 1, QStringLiteral("Test.txt"));
    const auto mensajes = dialogos.Toma_Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].tipo, Tipo_Mensaje::Error);
    EXPECT_TRUE(mensajes[0].texto.contains(carpeta.path() + QStringLiteral("/Tsc.txt,")));
}

// One choice of layout: the files present, the name asked for, the name expected back and the
// output that must receive the label.
struct CasoEleccion {
    const char* nombre;
    std::vector<const char*> presentes;
    const char* pedido;
    const char* usado;
    const char* salida;  // "lpt1" Datamax or template, "tsc" TSC printer
};

void PrintTo(const CasoEleccion& caso, std::ostream* os) { *os << caso.nombre; }

class EleccionFormato : public Etiquetas, public ::testing::WithParamInterface<CasoEleccion> {};

// The file that gets written proves which kind of printer was chosen, and the first bytes then
// tell a template from a Datamax stream, since both go to LPT1.
TEST_P(EleccionFormato, ElNombreUsadoVuelveAlLlamador)
{
    const CasoEleccion& caso = GetParam();
    for (const char* presente : caso.presentes) {
        const QString nombre = QString::fromLatin1(presente);
        // Content is chosen by name without regard to case, so Tsc.txt and Test_TSC.txt both get
        // TSC values, while Test.txt falls to the last branch and gets the Datamax ones.
        if (nombre.toUpper().contains(QLatin1String("TSC"))) Pon(nombre, Formato_TSC());
        else if (nombre.toUpper().contains(QLatin1String("OTRA"))) Pon(nombre, Lee_Bytes(Fixtura(nombre)));
        else Pon(nombre, Lee_Bytes(Fixtura(QStringLiteral("Datamax.txt"))));
    }
    EXPECT_EQ(Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 1,
                      QString::fromLatin1(caso.pedido)),
              QString::fromLatin1(caso.usado));
    const bool a_tsc = QByteArray(caso.salida) == "tsc";
    // These two checks go together: exactly one of the outputs may exist, so a label sent to both
    // printers fails.
    EXPECT_EQ(QFileInfo::exists(tsc), a_tsc);
    EXPECT_EQ(QFileInfo::exists(lpt1), !a_tsc);
    if (QByteArray(caso.usado).contains("Otra")) {
        EXPECT_TRUE(Lee_Bytes(lpt1).startsWith("N\r\nA50,10"));
    } else if (!a_tsc) {
        // The literal is split because "e" is a hexadecimal digit and would be read as part of the
        // \x02 escape.
        EXPECT_TRUE(Lee_Bytes(lpt1).startsWith("\x02" "e\r"));
    }
}

// A layout that was asked for and exists is used, so Test.txt wins over a Tsc.txt beside it. When
// Datamax.txt is asked for and missing, Otra_Impresora_CB.txt is tried before Tsc.txt.
INSTANTIATE_TEST_SUITE_P(
    Etiquetas, EleccionFormato,
    ::testing::Values(
        CasoEleccion{"SoloTscYSePideDatamax", {"Tsc.txt"}, "Datamax.txt", "Tsc.txt", "tsc"},
        CasoEleccion{"SoloOtra", {"Otra_Impresora_CB.txt"}, "Datamax.txt", "Otra_Impresora_CB.txt", "lpt1"},
        CasoEleccion{"OtraAntesQueTsc", {"Otra_Impresora_CB.txt", "Tsc.txt"}, "Datamax.txt",
                     "Otra_Impresora_CB.txt", "lpt1"},
        CasoEleccion{"DatamaxAntesQueTodas", {"Datamax.txt", "Otra_Impresora_CB.txt", "Tsc.txt"}, "Datamax.txt",
                     "Datamax.txt", "lpt1"},
        CasoEleccion{"PruebaDelEditorDatamax", {"Test.txt", "Tsc.txt"}, "Test.txt", "Test.txt", "lpt1"},
        CasoEleccion{"PruebaDelEditorTsc", {"Test_TSC.txt"}, "Test_TSC.txt", "Test_TSC.txt", "tsc"}),
    [](const ::testing::TestParamInfo<CasoEleccion>& caso) { return std::string(caso.param.nombre); });

// ---- Template ------------------------------------------------------------------------------------

// The template's own bytes (escape codes, a lone LF inside a line, a line ended by CR alone) go out
// untouched; each line ends in CR LF.
TEST_F(Etiquetas, PlantillaConSusMarcasReemplazadas)
{
    Pon(QStringLiteral("Otra_Impresora_CB.txt"), Lee_Bytes(Fixtura(QStringLiteral("Otra_Impresora_CB.txt"))));
    EXPECT_EQ(Imprime(QStringLiteral("ID9"), QStringLiteral("CAM12.5"), QStringLiteral("Camisa niño"), 3),
              QStringLiteral("Otra_Impresora_CB.txt"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The price Q12.50 comes from the end of the barcode text CAM12.5, and P3 from the copies. The
    // code ID9 appears nowhere in this output. The literal after \xc8 is split because "C" would
    // be taken as one more digit of the escape.
    EXPECT_EQ(Lee_Bytes(lpt1), QByteArray("N\r\n"
                                    "A50,10,0,3,1,1,N,\"Camisa ni\xf1o\"\r\n"
                                    "A50,40,0,4,1,1,N,\"Q12.50\"\r\n"
                                    "B50,70,0,1,2,4,60,B,\"CAM12.5\"\nsigue\r\n"
                                    "P3\r\n"
                                    "\x1b\xc8" "Camisa ni\xf1o" "Camisa ni\xf1o\r\n"
                                    "\r\n"));
}

// A barcode text and the price a template must print for it; an empty price means the mark is
// replaced by nothing.
struct CasoPrecio {
    const char* barras;
    const char* precio;
};

// Quotes keep the case with an empty barcode visible in a failure message.
void PrintTo(const CasoPrecio& caso, std::ostream* os) { *os << '"' << caso.barras << '"'; }

class PrecioPlantilla : public Etiquetas, public ::testing::WithParamInterface<CasoPrecio> {};

// Calls Imprime_Plantilla directly with a small template, skipping the choice of layout. The
// quantity 0 prints as 0, not raised to 1 as in a Datamax stream, and the template's last line
// gains a CR LF it did not have.
TEST_P(PrecioPlantilla, EsElFinalNumericoDelCodigo)
{
    const QString plantilla = carpeta.filePath(QStringLiteral("plantilla.txt"));
    Escribe_Bytes(plantilla, "[<PRECIO>][<CANTIDAD>][<COD_BARRA>]");
    Imprime_Plantilla(QString::fromLatin1(GetParam().barras), QStringLiteral("D"), 0, plantilla);
    EXPECT_EQ(Lee_Bytes(lpt1), "[" + QByteArray(GetParam().precio) + "][0][" + QByteArray(GetParam().barras) + "]\r\n");
}

// The number at the very end of the text counts: PANTALON001 ends in 001 and gives 1.00, while
// 12.5ABC ends in letters and gives nothing. Two decimals are kept with rounding and thousands are
// separated, so 1234.567 becomes 1,234.57. The dash in AB-3.25 is not taken as a minus sign. The
// suite has no name generator, as these texts would not be valid test names.
INSTANTIATE_TEST_SUITE_P(Etiquetas, PrecioPlantilla,
                         ::testing::Values(CasoPrecio{"ABC12.5", "12.50"}, CasoPrecio{"PANTALON001", "1.00"},
                                           CasoPrecio{"7501234567890", "7,501,234,567,890.00"},
                                           CasoPrecio{"X1234.567", "1,234.57"}, CasoPrecio{"X.5", "0.50"},
                                           CasoPrecio{"AB-3.25", "3.25"}, CasoPrecio{"12.5ABC", ""},
                                           CasoPrecio{"", ""}));

// ---- TSC -----------------------------------------------------------------------------------------

TEST_F(Etiquetas, TscConElFormatoDeOmision)
{
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC());
    // The code "no va" must not appear in the output: this layout prints the barcode and the
    // description only.
    EXPECT_EQ(Imprime(QStringLiteral("no va"), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon Q1500.00"), 2),
              QStringLiteral("Tsc.txt"));
    // Written out in full and not built by Tspl_Omision, so the text that helper produces for
    // other tests is matched once against a literal.
    EXPECT_EQ(Lee_Bytes(tsc), QByteArray("SIZE 50 mm,25 mm\r\n"
                                   "GAP 3 mm,0 mm\r\n"
                                   "SPEED 2\r\n"
                                   "DENSITY 7\r\n"
                                   "CLS\r\n"
                                   "BARCODE 96,8,\"128\",80,1,0,2,4,\"PANTALON001\"\r\n"
                                   "TEXT 56,128,\"2\",0,1,1,\"Pantalon Q1500.00\"\r\n"
                                   "PRINT 1,2\r\n"));
    EXPECT_FALSE(QFileInfo::exists(lpt1));
}

struct CasoLineas {
    const char* nombre;
    const char* descripcion;
    const char* linea1;
    // Empty when the description fits or cannot be split; the expected output then has no second
    // TEXT command.
    const char* linea2;
};

void PrintTo(const CasoLineas& caso, std::ostream* os) { *os << caso.nombre; }

class LineasTSC : public Etiquetas, public ::testing::WithParamInterface<CasoLineas> {};

TEST_P(LineasTSC, DescripcionLargaEnDosLineas)
{
    const CasoLineas& caso = GetParam();
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC());
    Imprime(QString(), QStringLiteral("X1"), QString::fromLatin1(caso.descripcion), 1);
    EXPECT_EQ(Lee_Bytes(tsc), Tspl_Omision("X1", caso.linea1, caso.linea2, "1"));
}

// A description longer than 27 characters breaks at the last blank among its first 27, and that
// blank is dropped. In "Camisa manga larga talla M azul marino" the blank is number 27, so the
// first line keeps 26 characters. With the first blank at position 28 the text stays whole on one
// line. The second line is not split again, even at 40 characters.
INSTANTIATE_TEST_SUITE_P(
    Etiquetas, LineasTSC,
    ::testing::Values(
        // 40 characters, last blank of the first 27 at position 20: 19 and 20 characters.
        CasoLineas{"CuarentaConBlancoEnVeinte", "ABCDEFGHIJKLMNOPQRS TUVWXYZ0123456789abc", "ABCDEFGHIJKLMNOPQRS",
                   "TUVWXYZ0123456789abc"},
        CasoLineas{"TreintaSinBlancoEnLasPrimeras27", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0 12",
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ0 12", ""},
        CasoLineas{"Exactamente27NoSeParte", "Pantalon de mezclilla Q1500", "Pantalon de mezclilla Q1500", ""},
        CasoLineas{"BlancoEnLaPosicion27", "Camisa manga larga talla M azul marino", "Camisa manga larga talla M",
                   "azul marino"},
        CasoLineas{"SegundaLineaNoSeParteOtraVez", "Corto ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "Corto",
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"},
        CasoLineas{"SinDescripcion", "", "", ""}),
    [](const ::testing::TestParamInfo<CasoLineas>& caso) { return std::string(caso.param.nombre); });

// Distances reach the printer as millimetres times 8 in decimal text, fractions kept.
TEST_F(Etiquetas, TscMarcaNegraYMilimetrosConDecimales)
{
    // Worked values: 1.5 x 8 = 12, 1.25 x 8 = 10, 12.3 x 8 = 98.4 and 7.01 x 8 = 56.08. The empty
    // DES_Y counts as 0, and the second line still goes 32 dots lower although the text is
    // magnified. Sensor 1 changes GAP to BLINE, whose own distances stay in millimetres. The
    // rotation of 90 belongs to the barcode alone.
    Pon(QStringLiteral("Tsc.txt"),
        Formato_TSC({{"GEN_CBO_SENSOR", "1"}, {"GEN_GAP_VERTICAL", "2"}, {"GEN_OFFSET", "1.5"}, {"BC_X", "1.5"},
                     {"BC_Y", "1.25"}, {"BC_ALTO", "12.3"}, {"BC_CBO_TIPO", "EAN13"}, {"BC_CBO_LEGIBLE", "0"},
                     {"BC_CBO_ROTAR", "90"}, {"DES_X", "7.01"}, {"DES_Y", ""}, {"DES_CBO_TIPO", "ROMAN.TTF"},
                     {"DES_CBO_MAGX", "2"}, {"DES_CBO_MAGY", "3"}}));
    Imprime(QString(), QStringLiteral("750123456789"), QStringLiteral("Camisa manga larga talla M azul marino"), 4);
    EXPECT_EQ(Lee_Bytes(tsc), QByteArray("SIZE 50 mm,25 mm\r\n"
                                   "BLINE 2 mm,1.5 mm\r\n"
                                   "SPEED 2\r\n"
                                   "DENSITY 7\r\n"
                                   "CLS\r\n"
                                   "BARCODE 12,10,\"EAN13\",98.4,0,90,2,4,\"750123456789\"\r\n"
                                   "TEXT 56.08,0,\"ROMAN.TTF\",0,2,3,\"Camisa manga larga talla M\"\r\n"
                                   "TEXT 56.08,32,\"ROMAN.TTF\",0,2,3,\"azul marino\"\r\n"
                                   "PRINT 1,4\r\n"));
}

// Layout values and label texts stay inside their own parameter: a quote is escaped, line codes
// become blanks, and a number parameter that is no number is left empty.
TEST_F(Etiquetas, TscNingunValorAgregaComandos)
{
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC({{"GEN_CBO_VELOCIDAD", "2 PRINT 99"},
                                                {"BC_CBO_TIPO", "128\",0,0,0,0,0,\"X"},
                                                {"BC_NAR1", "2;CLS"}}));
    Imprime(QString(), QStringLiteral("A\"B"), QStringLiteral("Tubo 1/2\" \x1b\tfin"), 0);
    // "2 PRINT 99" and "2;CLS" are not numbers, so SPEED and one barcode parameter come out empty.
    // Each quote becomes \["] and stays within its text. The blank, escape code and tab before
    // "fin" become three blanks. Unlike Datamax, a quantity of 0 is sent as it is.
    EXPECT_EQ(Lee_Bytes(tsc), QByteArray("SIZE 50 mm,25 mm\r\n"
                                   "GAP 3 mm,0 mm\r\n"
                                   "SPEED \r\n"
                                   "DENSITY 7\r\n"
                                   "CLS\r\n"
                                   "BARCODE 96,8,\"128\\[\"],0,0,0,0,0,\\[\"]X\",80,1,0,,4,\"A\\[\"]B\"\r\n"
                                   "TEXT 56,128,\"2\",0,1,1,\"Tubo 1/2\\[\"]   fin\"\r\n"
                                   "PRINT 1,0\r\n"));
}

// Without GEN_IMPRESORA there is no destination, so the print stops with a box naming the layout
// and does not fall back to LPT1.
TEST_F(Etiquetas, TscSinImpresoraEnElFormatoNoImprimeYLoDice)
{
    Pon(QStringLiteral("Tsc.txt"), "GEN_ANCHO=50\r\nGEN_ALTO=25\r\n");
    Imprime(QString(), QStringLiteral("1"), QStringLiteral("X"), 1);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se imprimió la etiqueta: el formato Tsc.txt no indica la impresora. DEFINALA EN EL FORMATO")});
    EXPECT_FALSE(QFileInfo::exists(lpt1));
    EXPECT_FALSE(QFileInfo::exists(tsc));
}

// A stand-in for lp that keeps its arguments and the job it reads.
class ColaTSC : public Etiquetas {
protected:
    // Puts a script named lp in a temporary folder and that folder at the front of PATH, so the
    // program's call to lp runs the script and no real queue is touched.
    void SetUp() override
    {
        Etiquetas::SetUp();
        ASSERT_TRUE(programas.isValid());
        const QString lp = programas.filePath(QStringLiteral("lp"));
        // The script finds its own folder from $0 and leaves two files there: the arguments, one
        // per line, and the job read from standard input.
        Escribe_Bytes(lp, "#!/bin/sh\n"
                    "d=$(dirname \"$0\")\n"
                    "printf '%s\\n' \"$@\" > \"$d/argumentos\"\n"
                    "cat > \"$d/trabajo\"\n");
        // Without the execute permission the search through PATH would pass over the script.
        QFile::setPermissions(lp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path = qgetenv("PATH");
        // The former PATH stays behind the new folder because the script itself needs dirname and
        // cat.
        qputenv("PATH", QFile::encodeName(programas.path()) + ':' + path);
    }
    void TearDown() override
    {
        // PATH belongs to the whole process, so it is put back before later tests run.
        qputenv("PATH", path);
        Etiquetas::TearDown();
    }
    // Empty when lp was never run, which is how NombreCola tells that nothing was sent.
    QString Argumentos() const { return QString::fromLatin1(Lee_Bytes(programas.filePath(QStringLiteral("argumentos")))); }
    QByteArray Trabajo() const { return Lee_Bytes(programas.filePath(QStringLiteral("trabajo"))); }

    QTemporaryDir programas;
    QByteArray path;
};

TEST_F(ColaTSC, ColaDeImpresionRecibeElTrabajoCrudo)
{
    // The queue name given here comes after the print file Formato_TSC puts first, so it is the
    // one that stays in the layout.
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC({{"GEN_IMPRESORA", "TSC_TTP-244.plus"}}));
    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 3);
    // The job must be sent with the raw option, so that the print system passes the TSPL on
    // without converting it.
    EXPECT_EQ(Argumentos(), QStringLiteral("-d\nTSC_TTP-244.plus\n-o\nraw\n"));
    EXPECT_EQ(Trabajo(), Tspl_Omision("PANTALON001", "Pantalon", "", "3"));
}

// A queue lp does not take is told in a box.
TEST_F(ColaTSC, ColaQueNoRecibeElTrabajoLoDice)
{
    // Replaces the script with one that ends with status 1, which the program has to report as a
    // queue that did not take the label.
    Escribe_Bytes(programas.filePath(QStringLiteral("lp")), "#!/bin/sh\nexit 1\n");
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC({{"GEN_IMPRESORA", "TSC_TTP-244.plus"}}));
    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 1);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se imprimió la etiqueta: la impresora TSC_TTP-244.plus no la recibió. REVISE LA IMPRESORA")});
}

// A name that is no queue of this computer (the print system here has none) nor may reach lp:
// nothing is sent, and a box says why.
class NombreCola : public ColaTSC, public ::testing::WithParamInterface<QString> {};

// Checks the name at three levels: the rule itself, the lookup of a queue, and a full print with
// that name in the layout, after which lp must have no arguments recorded.
TEST_P(NombreCola, NoLlegaALp)
{
    EXPECT_FALSE(ImpresoraTSC::Es_Nombre_Cola(GetParam()));
    EXPECT_EQ(ImpresoraTSC::Cola_Impresion(GetParam()), QString());
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC({{"GEN_IMPRESORA", GetParam().toLatin1()}}));
    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 1);
    EXPECT_EQ(Argumentos(), QString());
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    // Only the common opening is compared, because the reason that follows differs by name; an
    // empty one, for instance, is a layout that names no printer.
    EXPECT_TRUE(textos.front().startsWith(QStringLiteral("No se imprimió la etiqueta: "))) << textos.front().toStdString();
}

// Each value breaks the rule in its own way: a blank, a leading dash that lp would read as an
// option, shell characters, backslashes, a slash, a leading dot, a letter outside ASCII, no text
// at all, and 128 characters, one more than the longest accepted name.
INSTANTIATE_TEST_SUITE_P(Etiquetas, NombreCola,
                         ::testing::Values(QStringLiteral("TSC TTP-244 Plus"), QStringLiteral("-oraw"),
                                           QStringLiteral("tsc;touch x"), QStringLiteral("$(id)"),
                                           QStringLiteral("\\\\servidor\\TSC"), QStringLiteral("cola/otra"),
                                           QStringLiteral(".oculta"), QStringLiteral("ca\xf1" "a"), QString(),
                                           QString(128, QLatin1Char('a'))));

// The accepted side of the same rule: letters, digits, dash, dot and underscore, a digit in first
// place, and a length of exactly 127. It needs no fixture, as the check looks at the text alone.
TEST(NombresCola, AceptadosParaLp)
{
    for (const QString& nombre : {QStringLiteral("TSC"), QStringLiteral("tsc-244.plus_2"), QStringLiteral("9TSC"),
                                  QString(127, QLatin1Char('a'))})
        EXPECT_TRUE(ImpresoraTSC::Es_Nombre_Cola(nombre)) << nombre.toStdString();
}

// A path in a layout reaches only a device under /dev/ or a print file: nothing else is written.
TEST_F(Etiquetas, TscRutasQueNoSonImpresoras)
{
    const QString importante = carpeta.filePath(QStringLiteral("importante.txt"));
    Escribe_Bytes(importante, "no tocar");
    const QString enlace = carpeta.filePath(QStringLiteral("enlace.prn"));
    // The link has the ending of a print file but leads to a text file, so judging by name alone
    // would overwrite that file.
    ASSERT_TRUE(QFile::link(importante, enlace));
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("carpeta.prn")));

    // In order: a file without the print ending, a link, a folder, a path whose folder does not
    // exist, and a missing name under /dev/, where the ending must not lead to a new file.
    const QStringList rutas = {importante, enlace, carpeta.filePath(QStringLiteral("carpeta.prn")),
                               carpeta.filePath(QStringLiteral("no-existe/x.prn")), QStringLiteral("/dev/kvl-no.prn")};
    for (const QString& ruta : rutas) {
        // A new object for each path, so that no state from one refused port reaches the next.
        ImpresoraTSC impresora;
        EXPECT_FALSE(impresora.openport(ruta)) << ruta.toStdString();
        // After a refused openport the other calls can still be made; they write nothing, and
        // closeport returns false.
        impresora.clearbuffer();
        EXPECT_FALSE(impresora.closeport());
    }
    // Read after all the attempts, this shows that neither the direct path nor the link changed
    // the file.
    EXPECT_EQ(Lee_Bytes(importante), QByteArray("no tocar"));

    ImpresoraTSC nula;
    // The accepted counterpart: an existing device under /dev/ opens, and the job is reported as
    // delivered on closing.
    EXPECT_TRUE(nula.openport(QStringLiteral("/dev/null")));
    nula.clearbuffer();
    EXPECT_TRUE(nula.closeport());
}

// The TSPL lines end in CR LF, so the terminal must be raw for them to arrive unchanged. The
// device path goes in the layout itself, not in the configuration as for LPT1 and COM1.
TEST_F(Etiquetas, TscAUnDispositivo)
{
    Pseudoterminal impresora;
    ASSERT_TRUE(impresora.Valida());
    impresora.Crudo();
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC({{"GEN_IMPRESORA", impresora.Ruta().toLatin1()}}));
    Imprime(QString(), QStringLiteral("PANTALON001"), QStringLiteral("Pantalon"), 1);
    EXPECT_EQ(impresora.Lee_Todo(), Tspl_Omision("PANTALON001", "Pantalon", "", "1"));
}

// ---- Label counts ---------------------------------------------------------------------------------

struct CasoMaximo {
    const char* formato;
    // Kept in 64 bits so that adding one to the template's limit, 2147483647, does not overflow
    // when the test asks for one label too many.
    qint64 maximo;
};

void PrintTo(const CasoMaximo& caso, std::ostream* os) { *os << caso.formato; }

class MaximoEtiquetas : public Etiquetas, public ::testing::WithParamInterface<CasoMaximo> {};

// A print asks each printer for as many labels as its command takes, far beyond 32,767; one more
// is refused with the message, and the printer kind follows the file's name as the printing's does.
TEST_P(MaximoEtiquetas, SegunLaImpresora)
{
    const QString formato = QLatin1String(GetParam().formato);
    EXPECT_EQ(Maximo_Etiquetas(formato), GetParam().maximo);
    EXPECT_TRUE(Etiquetas_Aceptadas(40000, formato));
    // The limit itself is accepted and the next number refused, so 99999 passes for Datamax and
    // 100000 does not. The recorder is checked in between to show that accepted counts raise no
    // box.
    EXPECT_TRUE(Etiquetas_Aceptadas(GetParam().maximo, formato));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(Etiquetas_Aceptadas(GetParam().maximo + 1, formato));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido (%1), INGRESE UNA "
                                         "CANTIDAD MENOR E INTENTE NUEVAMENTE.")
                              .arg(GetParam().maximo)});
}

// The limits go by layout name: Test.txt counts as Datamax and Test_TSC.txt as TSC. The Datamax
// limit is the largest number of five digits and the TSC one the largest of nine.
INSTANTIATE_TEST_SUITE_P(Etiquetas, MaximoEtiquetas,
                         ::testing::Values(CasoMaximo{"Datamax.txt", 99999}, CasoMaximo{"Test.txt", 99999},
                                           CasoMaximo{"Tsc.txt", 999999999}, CasoMaximo{"Test_TSC.txt", 999999999},
                                           CasoMaximo{"Otra_Impresora_CB.txt", 2147483647}));

// The largest Datamax quantity and a TSC print far beyond 32,767 reach the printers whole.
TEST_F(Etiquetas, CantidadesMayoresQue32767)
{
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_DOBLE", "0"}}));
    Imprime(QString(), QStringLiteral("1"), QString(), 99999);
    EXPECT_TRUE(Lee_Bytes(lpt1).endsWith("\rQ99999\rE\r\n"));
    Pon(QStringLiteral("Tsc.txt"), Formato_TSC());
    // Asks for Tsc.txt by name, because Datamax.txt is still in the folder and the default request
    // would choose it again.
    Imprime(QString(), QStringLiteral("X1"), QStringLiteral("D"), 999999999, QStringLiteral("Tsc.txt"));
    EXPECT_EQ(Lee_Bytes(tsc), Tspl_Omision("X1", "D", "", "999999999"));
}

// More than the printer takes in one print: the user is told and nothing reaches the printer.
TEST_F(Etiquetas, CantidadMayorQueLaDeLaImpresoraNoImprime)
{
    // One label above the Datamax limit of 99999. The whole print is refused; the quantity is not
    // lowered to the limit.
    Pon(QStringLiteral("Datamax.txt"), Formato_Con(QStringLiteral("Datamax.txt"), {{"GEN_DOBLE", "0"}}));
    Imprime(QString(), QStringLiteral("1"), QString(), 100000);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido "
                                                                 "(99999), INGRESE UNA CANTIDAD MENOR E INTENTE NUEVAMENTE.")});
    EXPECT_FALSE(QFileInfo::exists(lpt1));
    EXPECT_FALSE(QFileInfo::exists(com1));
}

// The layout files as the windows write them: replaced whole, in the ANSI code page, and read back
// line by line; a lone LF ends a line only where asked.
TEST_F(Etiquetas, ArchivosDeFormatoGrabadosYLeidos)
{
    const QString ruta = Ruta_Archivo_Etiqueta(QStringLiteral("Prueba.txt"));
    EXPECT_EQ(ruta, carpeta.filePath(QStringLiteral("Prueba.txt")));
    // The old content is 25 bytes and the new one 17, so a file written over without being emptied
    // first would show the old tail in the next check.
    Pon(QStringLiteral("Prueba.txt"), "viejo contenido mas largo");
    ASSERT_TRUE(Graba_Archivo_Etiqueta(ruta, QStringLiteral("A=ni\u00f1o\r\nB=1\rC\nD\r\n")));
    EXPECT_EQ(Lee_Bytes(ruta), QByteArray("A=ni\xf1o\r\nB=1\rC\nD\r\n"));
    // CR LF, a lone CR and a lone LF each end a line here, and the final CR LF adds no empty line
    // after D.
    EXPECT_EQ(Lee_Lineas_Etiqueta(ruta, true),
              (QStringList{QStringLiteral("A=ni\u00f1o"), QStringLiteral("B=1"), QStringLiteral("C"), QStringLiteral("D")}));
    // With false, a lone LF stays inside the text, so C and D come back as one line, while the
    // lone CR after B=1 still ends its own.
    EXPECT_EQ(Lee_Lineas_Etiqueta(ruta, false),
              (QStringList{QStringLiteral("A=ni\u00f1o"), QStringLiteral("B=1"), QStringLiteral("C\nD")}));
    // A file that does not exist reads as no lines and raises no box, so a caller that must tell
    // it from an empty file has to check for itself.
    EXPECT_TRUE(Lee_Lineas_Etiqueta(carpeta.filePath(QStringLiteral("no-existe.txt")), true).isEmpty());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

}  // namespace
