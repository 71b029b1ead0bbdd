/*
 * Drives a real Grid widget inside a window with simulated keys and clicks, and checks cells,
 * editors, events, saved column widths, row helpers and printing. Most tests follow one path:
 * column definitions go into the global Columnas_Grid table, Configura_Grid turns them into a
 * grid, input or a helper acts on it, and the result is read back through Celda_Texto, Formato or
 * recorded signals. The column table, the combo list, the date format and the settings section are
 * shared process state, so the fixture resets the last three before each test and the column
 * definitions restart their count at zero. Grid addresses are column first and counted from 1,
 * with 0 for headers, while the inherited Qt table calls take row first and count from 0.
 */
#include "frame/db/Literales.h"
#include "frame/reports/ImpresionGrid.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "tests/support/FormaModo.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Settings section where column widths are stored under the keys Columna1, Columna2 and so on.
// SetUp erases it, so a width saved by one fixture test is not restored in the next.
const QString Seccion = QStringLiteral("prueba-GRID");

// A detail grid as the forms define theirs: code, description, quantity, status list, check box,
// and a locked computed total.
void Define_Columnas_Detalle()
{
    // Define_Columna_Grid appends after this count, so without the reset the six columns would
    // land behind those of an earlier definition. Entries past the count are not erased.
    Total_Columnas_Grid = 0;
    // The arguments the tests exercise are title, width in characters, underline, type letter,
    // negatives allowed, length, decimals, hidden and locked, with the background colour second
    // from the end. The length of 5 here is what cuts typed text to five characters.
    Define_Columna_Grid(QStringLiteral("Código"), QStringLiteral("5"), false, QStringLiteral("T"), false,
                        QStringLiteral("5"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Descripción"), QStringLiteral("20"), false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    // Two decimals make 1234.5 read back as 1,234.50. The true near the end is set on this column
    // alone of the six, the one whose tests expect a thousands separator.
    Define_Columna_Grid(QStringLiteral("Cantidad"), QStringLiteral("10"), false, QStringLiteral("N"), false,
                        QStringLiteral("7"), QStringLiteral("2"), false, false, {}, {}, false, true, 0, false);
    // The width is fractional on purpose: 9.5 must come back as 9.5 and not as a whole number of
    // characters.
    Define_Columna_Grid(QStringLiteral("Estado"), QStringLiteral("9.5"), false, QStringLiteral("C"), false,
                        QStringLiteral("15"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    // For a check box the length is not a size but the number of states: 0 gives two states and 1
    // gives three.
    Define_Columna_Grid(QStringLiteral("Activo"), QStringLiteral("6"), false, QStringLiteral("K"), false,
                        QStringLiteral("0"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    // This column is locked, so Tab and Enter pass over it and the last cell they reach is column
    // 5. Ten digits without decimals or negatives also give it the upper limit 2147483647.
    Define_Columna_Grid(QStringLiteral("Total"), QStringLiteral("12.375"), false, QStringLiteral("N"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, true, {}, {}, false, false, 0xC0C0C0, false);
}

// Fixture that gives each test a fresh grid in a visible, active window plus helpers that act as a
// user would. The helpers take the column before the row, both from 1, as Grid does. Tests that
// need the usual six columns call Configura_Detalle; the others define their own columns first and
// then call Configura_Grid.
class PruebaGrid : public PruebaKVL {
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything here; TearDown undoes the two in the opposite
        // order.
        PruebaKVL::SetUp();
        // A global that decides the order of day and month in date cells. It is set for each test
        // because one test changes it to a month-first format and does not put it back.
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Borra_Configuracion(Seccion);
        // The combo list is a global string that Agrega_Item_Combo extends, so items left by an
        // earlier test would otherwise show up in this one.
        Limpia_Lista_Combo();
        // The grid's form adds.
        ventana = std::make_unique<FormaModo>(1);
        auto* capa = new QVBoxLayout(ventana.get());
        // The window is the Qt parent and owns the grid; the member is a plain pointer that must
        // not be deleted here.
        grid = new Grid(ventana.get());
        capa->addWidget(grid);
        ventana->resize(900, 400);
        ventana->show();
        ventana->activateWindow();
        // Qt reports a focus widget only while a window of the application is active, and the key
        // helpers depend on it. A failure here is fatal, so the test body does not run against a
        // window that gets no keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    void TearDown() override
    {
        // Destroying the window also destroys the grid, its child, while the base fixture is still
        // set up. The grid pointer is not usable after this.
        ventana.reset();
        PruebaKVL::TearDown();
    }

    // Builds the six-column grid with one empty row, gives column 4 its two items and puts the
    // focus on the grid so that keys reach it.
    void Configura_Detalle()
    {
        Define_Columnas_Detalle();
        // Three of the flags are varied by other tests: the fifth argument makes typing replace
        // the cell's content, the sixth makes the grid handle Tab itself, and the seventh shows
        // the row headers.
        Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
        Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"));
        Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactivo"));
        // With the third argument true the list goes to the whole column and the row number is
        // ignored; with false it goes to the row given next. A true last argument leaves the list
        // empty.
        Asigna_Lista_Combo(grid, 4, true, 0, false);
        grid->setFocus();
    }

    // Keys go where the user's keys go: the focused widget (an open editor, or the grid).
    QWidget* Destino() const { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; }
    // The target is looked up at the moment of the key, so the same helper serves the grid and an
    // open editor.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(Destino(), tecla, m); }
    void Escribe(const QString& texto)
    {
        // The target is looked up again for each character, because the first one opens an editor
        // that takes the focus and must receive the rest. Characters pass through Latin-1, so text
        // outside that set cannot be typed with this helper.
        for (const QChar c : texto) QTest::keyClick(Destino(), c.toLatin1());
    }
    // Swaps the order and subtracts one for Qt: column 3, row 1 becomes item(0, 2). The point is
    // in viewport coordinates and needs an item that exists and is scrolled into view.
    QPoint Centro(int col, int fila) const { return grid->visualItemRect(grid->item(fila - 1, col - 1)).center(); }
    void Pulsa(int col, int fila, Qt::MouseButton boton = Qt::LeftButton)
    {
        // The click goes to the viewport, since that is the widget that receives the mouse in a Qt
        // scroll area.
        QTest::mouseClick(grid->viewport(), boton, {}, Centro(col, fila));
    }
    // Column first, then row, the same order as the pairs the tests compare it with.
    std::pair<int, int> Activa() const { return {grid->ActiveCol(), grid->ActiveRow()}; }

    std::unique_ptr<FormaModo> ventana;
    Grid* grid = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Configuring a grid from its column definitions

TEST_F(PruebaGrid, ConfiguraGridDaUnaFilaVaciaConTitulosYTipos)
{
    Configura_Detalle();
    EXPECT_EQ(grid->MaxCols(), 6);
    EXPECT_EQ(grid->MaxRows(), 1);
    const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Cantidad"),
                              QStringLiteral("Estado"), QStringLiteral("Activo"), QStringLiteral("Total")};
    const std::vector<Tipo_Celda> tipos{Celda_Edicion, Celda_Edicion, Celda_Numero, Celda_Combo, Celda_Casilla, Celda_Numero};
    // Row 0 is the header row for Celda_Texto, while the Qt header item and both expected lists
    // count from 0.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(grid->Celda_Texto(c, 0), titulos.at(c - 1));
        EXPECT_EQ(grid->horizontalHeaderItem(c - 1)->text(), titulos.at(c - 1)) << "headers carry their captions";
        EXPECT_EQ(grid->Tipo(c, 1), tipos.at(static_cast<size_t>(c - 1)));
        // CellType reads the cell addressed by Col and Row and not the cell of this loop, so it is
        // compared with Tipo at that same address.
        EXPECT_EQ(grid->CellType(), grid->Tipo(grid->Col(), grid->Row()));
    }
    EXPECT_EQ(grid->Formato(1, 1).largo_maximo, 5);
    EXPECT_TRUE(grid->Bloqueada(6, 1));
    EXPECT_FALSE(grid->Bloqueada(1, 1));
    EXPECT_EQ(grid->Formato(6, 1).fondo, QColor(0xC0, 0xC0, 0xC0));
    // This column was defined with colour 0, which stands for the normal window background and not
    // for black.
    EXPECT_EQ(grid->Formato(1, 1).fondo, QGuiApplication::palette().color(QPalette::Base));
    // Configura_Grid leaves -1 in the tag when it finds no saved widths and an empty tag when it
    // restores some.
    EXPECT_EQ(grid->Tag(), QStringLiteral("-1")) << "no width saved yet";
}

// One numeric column definition and the limits expected from it. Length and decimals are text
// because Define_Columna_Grid takes them so.
struct CasoNumero {
    const char* largo;
    const char* decimales;
    bool negativos;
    const char* minimo;
    const char* maximo;
};

class LimitesNumero : public PruebaGrid, public ::testing::WithParamInterface<CasoNumero> {};

// Builds a grid of one numeric column per case and reads the limits from the cell format, which
// also holds them as text.
TEST_P(LimitesNumero, LosLimitesSalenDelLargoYLosDecimales)
{
    const CasoNumero c = GetParam();
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Número"), QStringLiteral("10"), false, QStringLiteral("N"), c.negativos,
                        QString::fromUtf8(c.largo), QString::fromUtf8(c.decimales), false, false, {}, {}, false, false, 0,
                        false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    const Formato_Celda f = grid->Formato(1, 1);
    EXPECT_EQ(f.minimo, QString::fromUtf8(c.minimo));
    EXPECT_EQ(f.maximo, QString::fromUtf8(c.maximo));
}

// The limit is as many nines as the length: 5 gives 99999, and 4.6 is taken as 5 digits and not
// cut to 4. Ten digits without decimals or negatives stop at 2147483647, but two decimals or
// allowed negatives bring back 9999999999. The minimum is 0 unless negatives are allowed, and then
// it mirrors the maximum.
INSTANTIATE_TEST_SUITE_P(Frame, LimitesNumero, ::testing::Values(
    CasoNumero{"10", "0", false, "0", "2147483647"},
    CasoNumero{"10", "2", false, "0", "9999999999"},
    CasoNumero{"10", "0", true, "-9999999999", "9999999999"},
    CasoNumero{"5", "0", true, "-99999", "99999"},
    CasoNumero{"4.6", "0", false, "0", "99999"}));

// A check box length of 2 is neither of the two valid values. Configura_Grid warns and goes on
// with two states.
TEST_F(PruebaGrid, CasillaDeLargoInvalidoSeCorrigeADosEstados)
{
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Marca"), QStringLiteral("5"), false, QStringLiteral("K"), false,
                        QStringLiteral("2"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
        "El largo para el tipo CHECKBOX debe ser 0=Dos estados, 1=Tres estados, SE CAMBIO A DOS ESTADOS")});
    // The correction is written back to the shared definition and not just to the grid's format,
    // so code that reads the definition later sees 0.
    EXPECT_EQ(Columnas_Grid[1].Largo, QStringLiteral("0"));
    EXPECT_FALSE(grid->Formato(1, 1).tres_estados);
}

TEST_F(PruebaGrid, DefinirColumnasConservaLaListaYCambiaTitulos)
{
    Define_Columnas_Detalle();
    EXPECT_EQ(Total_Columnas_Grid, 6);
    // Starting a new definition resets the count alone, and the check on entry 2 relies on this:
    // it still holds the title from the six-column definition.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Uno"), QStringLiteral("5"), true, QStringLiteral("T"), false, {}, {}, false,
                        false, {}, {}, false, false, 0, false);
    EXPECT_EQ(Total_Columnas_Grid, 1);
    EXPECT_EQ(Columnas_Grid[1].Titulo, QStringLiteral("Uno"));
    EXPECT_TRUE(Columnas_Grid[1].Subrayado);
    EXPECT_EQ(Columnas_Grid[2].Titulo, QStringLiteral("Descripción")) << "entries beyond the count stay";
    // With an empty title the suffix is added to the current one, so Uno becomes Uno USD. A title
    // that is not empty replaces the old one.
    Cambia_Titulo_Columna(1, QString(), QStringLiteral(" USD"));
    EXPECT_EQ(Columnas_Grid[1].Titulo, QStringLiteral("Uno USD"));
    Cambia_Titulo_Columna(1, QStringLiteral("Precio"), QString());
    EXPECT_EQ(Columnas_Grid[1].Titulo, QStringLiteral("Precio"));
}

// ---------------------------------------------------------------------------------------------
// Column widths in the settings store

TEST_F(PruebaGrid, SinAnchosGuardadosSeUsanLosDelDiseno)
{
    Configura_Detalle();
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(1), 5);
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(4), 9.5);
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(6), 12.375);
    // columnWidth counts from 0, so index 1 is the description column, designed 20 characters
    // wide.
    EXPECT_EQ(grid->columnWidth(1), grid->Pixeles_Caracteres(20));
}

// A date column designed narrower than a date, or a column made one later, shows a date whole.
TEST_F(PruebaGrid, UnaColumnaDeFechasMuestraLaFechaEntera)
{
    Total_Columnas_Grid = 0;
    // Two columns of width 5: the first is a date by definition, the second starts as text and
    // becomes a date after the grid is configured.
    for (const char* tipo : {"F", "T"})
        Define_Columna_Grid(QStringLiteral("F."), QStringLiteral("5"), false, QString::fromLatin1(tipo), false, QStringLiteral("10"),
                            QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    // Changing the type of a finished column has to widen it as well, not just the configuration
    // step.
    grid->Asigna_Tipo(Bloque::Columna(2), Celda_Fecha);
    grid->Asigna_Texto(1, 1, QStringLiteral("28/02/2026"));
    grid->Asigna_Texto(2, 1, QStringLiteral("28/02/2026"));
    // Space that Qt leaves on both sides of the text in a cell. Without it a column exactly as
    // wide as its text would pass here and still be drawn cut off.
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c = 1; c <= 2; ++c)
        EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(grid->Celda_Texto(c, 1)) + margen, grid->columnWidth(c - 1)) << c;
    // Widening changes the pixels on screen but not the width in characters, so what would be
    // saved stays at the design value.
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(1), 5) << "the design width is kept";
}

// A column of money designed narrow holds a million with its cents; a price of five decimals keeps
// its design width.
TEST_F(PruebaGrid, UnaColumnaDeDineroMuestraUnMillon)
{
    Total_Columnas_Grid = 0;
    // Both columns have the same design width of 5 and differ in their decimals, so any difference
    // in pixels comes from the decimals.
    for (const char* decimales : {"2", "5"})
        Define_Columna_Grid(QStringLiteral("Sub Total"), QStringLiteral("5"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                            QString::fromLatin1(decimales), false, true, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    grid->Asigna_Texto(1, 1, QStringLiteral("1000000"));
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // Measures the formatted text, decimals included, and not the seven digits that were assigned.
    EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(grid->Celda_Texto(1, 1).trimmed()) + margen, grid->columnWidth(0))
        << grid->Celda_Texto(1, 1).toStdString();
    // The price column has the same design width, so being narrower shows that it was left alone
    // while the money column was widened.
    EXPECT_LT(grid->columnWidth(1), grid->columnWidth(0));
}

// A code or a unit in a column designed narrower than it shows whole, and again after the widths
// are applied anew; a description, a text with blanks and a long text keep the design width.
TEST_F(PruebaGrid, UnCodigoOUnaUnidadSeMuestranEnteros)
{
    struct Caso {
        const char* largo;
        const char* texto;
        bool entero;
    };
    // The first value is the column's length limit. UNI in a column of 5 and CAM003 in one of 30
    // must be widened to fit; Camisa azul has a blank and the last column allows 80 characters, so
    // both stay cut.
    const Caso casos[] = {{"5", "UNI", true}, {"30", "CAM003", true}, {"30", "Camisa azul", false}, {"80", "Camiseta", false}};
    Total_Columnas_Grid = 0;
    for (const Caso& c : casos)
        Define_Columna_Grid(QStringLiteral("UM"), QStringLiteral("1"), false, QStringLiteral("T"), false, QLatin1String(c.largo),
                            QStringLiteral("0"), false, true, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    grid->Asigna_MaxRows(1);
    for (int c = 1; c <= 4; ++c) grid->Asigna_Texto(c, 1, QLatin1String(casos[c - 1].texto));
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // The text is measured with the grid's font at the time of the call, so the same check holds
    // before and after the font changes.
    const auto revisa = [&](const char* cuando) {
        for (int c = 1; c <= 4; ++c) {
            const int necesario = QFontMetrics(grid->font()).horizontalAdvance(QLatin1String(casos[c - 1].texto)) + margen;
            // The narrow cases are checked too: a grid that simply widened all its columns would
            // fail here.
            if (casos[c - 1].entero) EXPECT_LE(necesario, grid->columnWidth(c - 1)) << cuando << " " << casos[c - 1].texto;
            else EXPECT_GT(necesario, grid->columnWidth(c - 1)) << cuando << " " << casos[c - 1].texto;
        }
    };
    revisa("al llenarse");
    QFont letra = grid->font();
    // A larger font makes the widths be worked out again in pixels, and the widening for the codes
    // must survive that.
    letra.setPointSize(letra.pointSize() + 4);
    grid->setFont(letra);
    revisa("con otra letra");
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(1), 1) << "the design width is kept";
}

// A grid lying on its side: the rows' titles in a frozen first column narrower in characters than
// they are, and one cell of a text column given a date. Each shows whole, also after the column is
// given its width again (a saved width read back).
TEST_F(PruebaGrid, LosTitulosDeFilaYUnaFechaSueltaSeLeenEnteros)
{
    Total_Columnas_Grid = 0;
    for (const char* ancho : {"6", "6"})
        Define_Columna_Grid(QString(), QLatin1String(ancho), false, QStringLiteral("T"), false, QStringLiteral("30"), QStringLiteral("0"),
                            false, true, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    grid->Asigna_MaxRows(2);
    grid->Asigna_Texto(1, 1, QStringLiteral("Descripción corta"));
    grid->Asigna_Texto(1, 2, QStringLiteral("Ultima compra"));
    // Freezing marks the first column as row titles. Descripción corta has a blank, which in an
    // ordinary column would keep the width of 6, yet here it must be shown whole.
    grid->Congela_Columnas(1);
    // The type changes in one cell while the rest of column 2 stays text, so the width has to
    // follow single cells and not just the column's type.
    grid->Cambia_Formato(Bloque::Celda(2, 2), [](Formato_Celda& f) { f.tipo = Celda_Fecha; });
    grid->Asigna_Texto(2, 2, QStringLiteral("10/05/2026"));
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QFontMetrics letras(grid->font());
    // The first pass checks the widths reached by filling the cells, the second the widths after 6
    // characters are assigned again, which must not undo the widening.
    for (const bool de_nuevo : {false, true}) {
        if (de_nuevo)
            for (int c = 1; c <= 2; ++c) grid->Asigna_Ancho_Columna(c, 6);
        for (const auto& [c, f] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 2}})
            EXPECT_LE(letras.horizontalAdvance(grid->Celda_Texto(c, f).trimmed()) + margen, grid->columnWidth(c - 1))
                << grid->Celda_Texto(c, f).toStdString() << (de_nuevo ? " (de nuevo)" : "");
    }
    // The frozen copy is as wide as the column it covers.
    auto* congelada = grid->findChild<QTableView*>(QStringLiteral("Columnas_Congeladas"));
    // The copy that stays in view is a separate table inside the grid, found by its object name.
    // It must exist before its width can be compared.
    ASSERT_NE(congelada, nullptr);
    EXPECT_EQ(congelada->columnWidth(0), grid->columnWidth(0));
}

TEST_F(PruebaGrid, AnchosGuardadosVuelvenHastaElPrimeroQueFalta)
{
    // The widths must be in the store before Configura_Detalle, because Configura_Grid reads them.
    Guarda_Configuracion(Seccion, QStringLiteral("Columna1"), QStringLiteral("14"));
    Guarda_Configuracion(Seccion, QStringLiteral("Columna2"), QStringLiteral("30.5"));
    // Columna3 is left out and Columna4 is saved, which tells a restore that stops at the first
    // gap from one that skips it.
    Guarda_Configuracion(Seccion, QStringLiteral("Columna4"), QStringLiteral("40"));
    Configura_Detalle();
    // An empty tag means that saved widths were found, against the -1 of a grid without them.
    EXPECT_EQ(grid->Tag(), QString());
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(1), 14);
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(2), 30.5);
    // Column 3 has no saved width: the restore stops there, and the design widths are not used.
    EXPECT_NE(grid->Ancho_Columna(3), 10);
    EXPECT_NE(grid->Ancho_Columna(4), 40);
}

// Saves the widths of one grid and restores them in a second one, as when a form is closed and
// opened again.
TEST_F(PruebaGrid, UnAnchoEnsanchadoSeGuardaYVuelve)
{
    Configura_Detalle();
    grid->Asigna_Ancho_Columna(2, 33.25);
    Guarda_Anchos_Grid(grid, Seccion, false);
    EXPECT_EQ(Lee_Configuracion(Seccion, QStringLiteral("Columna2")), QStringLiteral("33.25"));
    // Columns nobody touched are saved as well, at their design width. This leaves no gap in the
    // keys, which would stop the restore.
    EXPECT_EQ(Lee_Configuracion(Seccion, QStringLiteral("Columna6")), QStringLiteral("12.375"));

    // This grid has no parent and lives on the stack. It shares nothing with the first but the
    // settings section and the column table.
    Grid otro;
    Define_Columnas_Detalle();
    Configura_Grid(&otro, Seccion, false, false, true, true, false, true, true, 0);
    EXPECT_DOUBLE_EQ(otro.Ancho_Columna(1), 5);
    EXPECT_DOUBLE_EQ(otro.Ancho_Columna(2), 33.25);
}

TEST_F(PruebaGrid, UnAnchoArrastradoPorElUsuarioSeGuardaEnCaracteres)
{
    Configura_Detalle();
    // Resizing the header section takes the same path as a drag with the mouse and does not go
    // through Asigna_Ancho_Columna.
    grid->horizontalHeader()->resizeSection(0, grid->Pixeles_Caracteres(11));
    // Pixels are whole numbers, so 11 characters may not come back as exactly 11. The expected
    // value makes the same trip to pixels and back.
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(1), grid->Caracteres_Pixeles(grid->Pixeles_Caracteres(11)));
}

// A way of closing column 3, the flag passed to Guarda_Anchos_Grid and the text expected in the
// store.
struct CasoCerrada {
    bool oculta;   // hidden by the form, otherwise dragged to width 0
    bool actual;
    const char* guardado;
};

class ColumnaCerrada : public PruebaGrid, public ::testing::WithParamInterface<CasoCerrada> {};

// Hiding a column and giving it width 0 both read as width 0, and they must be saved alike.
TEST_P(ColumnaCerrada, SeGuardaComoTresSalvoConAnchosActuales)
{
    const CasoCerrada c = GetParam();
    Configura_Detalle();
    if (c.oculta) grid->Oculta_Columna(3, true);
    else grid->Asigna_Ancho_Columna(3, 0);
    EXPECT_EQ(grid->Ancho_Columna(3), 0);
    Guarda_Anchos_Grid(grid, Seccion, c.actual);
    EXPECT_EQ(Lee_Configuracion(Seccion, QStringLiteral("Columna3")), QString::fromUtf8(c.guardado));
    // An open column is saved with its own width whatever the flag says, so the replacement value
    // touches closed columns alone.
    EXPECT_EQ(Lee_Configuracion(Seccion, QStringLiteral("Columna1")), QStringLiteral("5"));
}

// The cases are the four combinations. A closed column is stored as 3, which leaves it visible
// when it is restored, unless the caller asks for the current widths and gets the 0.
INSTANTIATE_TEST_SUITE_P(Frame, ColumnaCerrada, ::testing::Values(
    CasoCerrada{true, false, "3"}, CasoCerrada{true, true, "0"},
    CasoCerrada{false, false, "3"}, CasoCerrada{false, true, "0"}));

TEST_F(PruebaGrid, UnaColumnaOcultaDeDisenoSigueOcultaConAnchoGuardado)
{
    Total_Columnas_Grid = 0;
    // The true after the decimals marks the column as hidden by design.
    Define_Columna_Grid(QStringLiteral("Graba"), QStringLiteral("4"), false, QStringLiteral("T"), false,
                        QStringLiteral("1"), QStringLiteral("0"), true, false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    EXPECT_TRUE(grid->Columna_Oculta(1));
    Guarda_Anchos_Grid(grid, Seccion, false);
    // The second configuration finds the width 3 saved a moment ago. Having a saved width must not
    // make a column visible that its definition hides.
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    EXPECT_TRUE(grid->Columna_Oculta(1));
    grid->Oculta_Columna(1, false);
    // Once shown, the column has the saved width 3 and not its design width of 4.
    EXPECT_DOUBLE_EQ(grid->Ancho_Columna(1), 3);
}

// ---------------------------------------------------------------------------------------------
// Cells and their editors

TEST_F(PruebaGrid, CeldaNumericaRechazaLetrasYDecimalesDeMas)
{
    Configura_Detalle();
    grid->Activa(3, 1);
    // The a and the x are dropped, leaving 12.345. The 5 would be a third decimal, so it is
    // refused with a message and the cell ends as 12.34.
    Escribe(QStringLiteral("12a.3x45"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(3, 1), QStringLiteral("12.34"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Este valor admite como máximo 2 decimales")});
    EXPECT_EQ(Activa(), std::make_pair(4, 1)) << "Enter moves on";

    grid->Activa(3, 1);
    Escribe(QStringLiteral("1234.5"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(grid->Celda_Texto(3, 1), QStringLiteral("1,234.50")) << "thousands separator of the column";

    grid->Activa(3, 1);
    // The minus sign is dropped as it is typed and the 5 goes in, so the value becomes 5.00 and
    // the entry as a whole is not refused.
    Escribe(QStringLiteral("-5"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(3, 1), QStringLiteral("5.00")) << "no negatives in this column";
}

TEST_F(PruebaGrid, CeldaNumericaDeDiezDigitosLlegaHastaElMaximoEntero)
{
    Configura_Detalle();
    // The total column is locked by definition and has to be opened before keys can reach it.
    grid->Bloquea(Bloque::Columna(6), false);
    grid->Activa(6, 1);
    // The first nine digits go in. The final 8 would give 2147483648, one over the limit, so that
    // digit alone is refused and the editor still holds 214748364.
    Escribe(QStringLiteral("2147483648"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
        "El máximo valor que puede ingresar es: 2147483647, si necesita un número mayor, por favor contacte a su "
        "administrador")});
    // This completes the number left in the editor to exactly 2147483647, which shows that the
    // limit itself is accepted.
    Escribe(QStringLiteral("7"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(6, 1), QStringLiteral("2147483647"));
}

TEST_F(PruebaGrid, TextoAsignadoAUnaCeldaNumericaTomaSuFormato)
{
    Configura_Detalle();
    // Assigned text gets the column's format just as typed text does: the third decimal rounds
    // .456 up to .46 and the thousands are separated.
    grid->Asigna_Texto(3, 1, QStringLiteral("1234567.456"));
    EXPECT_EQ(grid->Celda_Texto(3, 1), QStringLiteral("1,234,567.46"));
    // An empty text stays empty and is not turned into 0.00, so a blank cell can be told from a
    // zero.
    grid->Asigna_Texto(3, 1, QString());
    EXPECT_EQ(grid->Celda_Texto(3, 1), QString());
}

TEST_F(PruebaGrid, CeldaDeTextoRespetaSuLargoYLaClaveSeOculta)
{
    Configura_Detalle();
    grid->Activa(1, 1);
    // Seven characters go to a column of length 5, and the last two are dropped without a message.
    Escribe(QStringLiteral("ABCDEFG"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("ABCDE"));

    // The password flag changes what is drawn and not what is stored: Celda_Texto still returns
    // the word, while the display role gives one asterisk for each of its seven letters.
    grid->Cambia_Formato(Bloque::Columna(2), [](Formato_Celda& f) { f.clave = true; });
    grid->Asigna_Texto(2, 1, QStringLiteral("secreto"));
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("secreto"));
    EXPECT_EQ(grid->item(0, 1)->data(Qt::DisplayRole).toString(), QStringLiteral("*******"));
}

TEST_F(PruebaGrid, CeldaDeFechaTomaSoloFechasDelRangoYGuardaLoDemasComoSeTecleo)
{
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Fecha"), QStringLiteral("10"), false, QStringLiteral("F"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Hora"), QStringLiteral("6"), false, QStringLiteral("H"), false, {}, {}, false,
                        false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    grid->setFocus();
    grid->Activa(1, 1);
    // Only the digits are typed; the editor puts in the separators, so 31122024 becomes
    // 31/12/2024.
    Escribe(QStringLiteral("31122024"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("31/12/2024"));
    // Day and month of one digit and a two-digit year are read as the desktop reads them; what is
    // no date stays as typed, never the date before it, so the form's check refuses it by name.
    const struct {
        const char* tecleado;
        // Expected cell text. 29 is read as 2029 and 45 as 1945, so the change of century lies
        // between them. 31021999 is no real day and 01011899 comes before the accepted range, so
        // both stay as typed, and so do the unfinished 1/3/0 and 7.
        const char* celda;
    } casos[] = {{"1/3/09", "01/03/2009"}, {"5/11/45", "05/11/1945"}, {"31/1/29", "31/01/2029"},
                 {"31021999", "31/02/1999"}, {"01011899", "01/01/1899"}, {"1/3/0", "1/3/0"}, {"7", "7//"}};
    for (const auto& c : casos) {
        // A valid date is put back before each case, so a cell that fell back to its earlier value
        // would show 31/12/2024 and fail.
        grid->Asigna_Texto(1, 1, QStringLiteral("31/12/2024"));
        grid->Activa(1, 1);
        Escribe(QLatin1String(c.tecleado));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(grid->Celda_Texto(1, 1), QLatin1String(c.celda)) << c.tecleado;
    }
    // The second argument says whether the day comes first: with false, 12/31/2024 is read as the
    // last day of December. A day that does not exist and a year of three digits give an invalid
    // date.
    EXPECT_TRUE(Lee_Fecha_Celda(QStringLiteral("12/31/2024"), false).isValid());
    EXPECT_FALSE(Lee_Fecha_Celda(QStringLiteral("31/02/1999"), true).isValid());
    EXPECT_FALSE(Lee_Fecha_Celda(QStringLiteral("1/3/009"), true).isValid());

    grid->Activa(2, 1);
    Escribe(QStringLiteral("2359"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("23:59"));
    grid->Activa(2, 1);
    // An impossible time behaves unlike an impossible date: the cell goes back to its earlier
    // 23:59 and does not keep what was typed.
    Escribe(QStringLiteral("2460"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("23:59"));
}

TEST_F(PruebaGrid, CeldaDeFechaMesPrimeroConFormatoDeMes)
{
    // Replaces the day-first format of SetUp before the grid is configured, so the digits 12312024
    // are read as month 12, day 31.
    Formato_Fecha = QStringLiteral("M/d/yyyy");
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Fecha"), QStringLiteral("10"), false, QStringLiteral("F"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    grid->setFocus();
    grid->Activa(1, 1);
    Escribe(QStringLiteral("12312024"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("12/31/2024"));
}

TEST_F(PruebaGrid, BotonMascaraEImagen)
{
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Ver"), QStringLiteral("6"), false, QStringLiteral("B"), false, {}, {}, false,
                        false, {}, {}, false, false, 0, false);
    // For a mask column the length argument holds the mask itself: 999-9999 takes seven digits and
    // supplies the hyphen.
    Define_Columna_Grid(QStringLiteral("Teléfono"), QStringLiteral("10"), false, QStringLiteral("M"), false,
                        QStringLiteral("999-9999"), {}, false, false, {}, {}, false, false, 0, false);
    Define_Columna_Grid(QStringLiteral("Foto"), QStringLiteral("10"), false, QStringLiteral("P"), false, {}, {}, false,
                        false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, false, true, true, 0);
    grid->setFocus();
    std::vector<std::array<int, 3>> botones;
    // The third value is the new state of a check box; a push button has none and reports 0.
    QObject::connect(grid, &Grid::Click_Boton, grid, [&](int c, int f, int e) { botones.push_back({c, f, e}); });
    grid->Asigna_Texto(1, 1, QStringLiteral("Producto"));
    // The click and the space bar must each press the button once, which gives the two equal
    // entries, and neither opens an editor.
    Pulsa(1, 1);
    Tecla(Qt::Key_Space);
    EXPECT_EQ(botones, (std::vector<std::array<int, 3>>{{1, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(grid->item(0, 0)->data(Qt::DisplayRole).toString(), QStringLiteral("Producto")) << "the button's caption";
    EXPECT_FALSE(grid->Editando());

    grid->Activa(2, 1);
    Escribe(QStringLiteral("5551234"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("555-1234"));
    grid->Activa(2, 1);
    // F2 opens the editor on the existing content, where typing would replace it. The following
    // keys select it all and delete it inside the editor.
    Tecla(Qt::Key_F2);
    QTest::keyClick(Destino(), Qt::Key_A, Qt::ControlModifier);
    Tecla(Qt::Key_Delete);
    Tecla(Qt::Key_Return);
    // The literal hyphen alone does not count as content; otherwise a cleared cell would fail
    // checks for empty values.
    EXPECT_EQ(grid->Celda_Texto(2, 1), QString()) << "an empty mask is an empty cell";

    QPixmap foto(8, 8);
    foto.fill(Qt::red);
    grid->Asigna_Imagen(3, 1, foto);
    EXPECT_FALSE(grid->Imagen(3, 1).isNull());
    // On a cell that is not a list this helper writes plain text, as it does for text columns, but
    // a picture cell must ignore it.
    Selecciona_Combo_Celda(grid, QStringLiteral("X"), 3, 1);
    EXPECT_EQ(grid->Celda_Texto(3, 1), QString()) << "a picture cell takes no text";
}

TEST_F(PruebaGrid, CasillaCambiaConClickYEspacio)
{
    Configura_Detalle();
    std::vector<int> estados;
    int cambios = 0;
    QObject::connect(grid, &Grid::Click_Boton, grid, [&](int c, int f, int estado) {
        EXPECT_EQ(std::make_pair(c, f), std::make_pair(5, 1));
        estados.push_back(estado);
    });
    QObject::connect(grid, &Grid::Cambio, grid, [&](int, int) { ++cambios; });
    // A single click changes the box at once, without first having to activate the cell.
    Pulsa(5, 1);
    EXPECT_EQ(grid->Valor_Casilla(5, 1), 1);
    EXPECT_EQ(grid->Celda_Texto(5, 1), QStringLiteral("1"));
    Tecla(Qt::Key_Space);
    EXPECT_EQ(grid->Valor_Casilla(5, 1), 0);
    EXPECT_EQ(estados, (std::vector<int>{1, 0}));
    // Each change raises both Click_Boton and Cambio once, so the click and the space bar add up
    // to two.
    EXPECT_EQ(cambios, 2);

    grid->Cambia_Formato(Bloque::Columna(5), [](Formato_Celda& f) { f.tres_estados = true; });
    // With three states the space bar goes from 0 to 1, then 2, and back to 0.
    for (int esperado : {1, 2, 0}) {
        Tecla(Qt::Key_Space);
        EXPECT_EQ(grid->Valor_Casilla(5, 1), esperado);
    }

    grid->Bloquea(Bloque::Celda(5, 1), true);
    Pulsa(5, 1);
    Tecla(Qt::Key_Space);
    EXPECT_EQ(grid->Valor_Casilla(5, 1), 0) << "a locked box does not change";
}

TEST_F(PruebaGrid, CeldasBloqueadasNoSeEditan)
{
    Configura_Detalle();
    grid->Asigna_Texto(6, 1, QStringLiteral("150"));
    int ediciones = 0;
    // Counts edits that start or end; the cell must refuse typing, F2 and a double click without
    // even opening an editor for a moment.
    QObject::connect(grid, &Grid::Modo_Edicion, grid, [&](int, int, int, bool) { ++ediciones; });
    grid->Activa(6, 1);
    Escribe(QStringLiteral("99"));
    Tecla(Qt::Key_F2);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Centro(6, 1));
    EXPECT_FALSE(grid->Editando());
    EXPECT_EQ(grid->Celda_Texto(6, 1), QStringLiteral("150"));
    EXPECT_EQ(ediciones, 0);
    EXPECT_EQ(Activa(), std::make_pair(6, 1)) << "a locked cell can still be the active cell";

    // Lock and Asigna_Lock work on the cell addressed by Col and Row, which is set apart from the
    // active cell. Here both are column 6, row 1, so the typing that follows reaches the unlocked
    // cell.
    grid->Asigna_Col(6);
    grid->Asigna_Row(1);
    EXPECT_TRUE(grid->Lock());
    grid->Asigna_Lock(false);
    Escribe(QStringLiteral("99"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(6, 1), QStringLiteral("99"));
}

// ---------------------------------------------------------------------------------------------
// Drop-down lists

TEST_F(PruebaGrid, ItemsDeComboSeparadosPorUnTabulador)
{
    Limpia_Lista_Combo();
    QString separador;
    // The separator goes by reference, and the one used comes back in it.
    Agrega_Item_Combo(QStringLiteral("A"), QStringLiteral("Activo"), separador);
    EXPECT_EQ(separador, QStringLiteral(":"));
    Agrega_Item_Combo(QStringLiteral("I"), QStringLiteral("Inactivo"));
    EXPECT_EQ(Lista_Combo_Grid, QStringLiteral("A: Activo\tI: Inactivo"));
    QString guion = QStringLiteral(" - ");
    // The blanks around the separator are removed before the item is built: it becomes X- Otro,
    // the code, the separator, one blank and the description. Items are joined by tabs, so a tab
    // inside a text would split it.
    Agrega_Item_Combo(QStringLiteral("X"), QStringLiteral("Otro"), guion);
    EXPECT_EQ(Lista_Combo_Grid, QStringLiteral("A: Activo\tI: Inactivo\tX- Otro"));
    Limpia_Lista_Combo();
    EXPECT_TRUE(Lista_Combo_Grid.isEmpty());
}

TEST_F(PruebaGrid, SeleccionYCodigoDeUnaCeldaCombo)
{
    Configura_Detalle();
    Agrega_Fila(grid, true);
    EXPECT_EQ(grid->Lista_Combo(4, 2), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}))
        << "rows added later take the column's list";

    Selecciona_Combo_Celda(grid, QStringLiteral("I"), 4, 1);
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), 1);
    EXPECT_EQ(grid->Celda_Texto(4, 1), QStringLiteral("I: Inactivo"));
    EXPECT_EQ(Extrae_Codigo_Celda(grid, 4, 1), QStringLiteral("I"));
    // Reading the code moves Col and Row to that cell. A caller that was addressing another cell
    // has to set them again.
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(4, 1)) << "addresses the cell it read";
    EXPECT_EQ(grid->TypeComboBoxCurSel(), 1);

    // A code that is not in the list clears the earlier selection, and the old item does not stay
    // in view. The cell keeps the unknown text only when its list is editable.
    Selecciona_Combo_Celda(grid, QStringLiteral("Z"), 4, 1);
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), -1);
    EXPECT_EQ(grid->Celda_Texto(4, 1), QString()) << "a list that takes no typing keeps no text";

    grid->Cambia_Formato(Bloque::Columna(4), [](Formato_Celda& f) { f.combo_editable = true; });
    Selecciona_Combo_Celda(grid, QStringLiteral("Z"), 4, 1);
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), -1);
    EXPECT_EQ(grid->Celda_Texto(4, 1), QStringLiteral("Z"));

    Selecciona_Combo_Celda(grid, QStringLiteral(" "), 4, 2);
    EXPECT_EQ(grid->Seleccion_Combo(4, 2), -1) << "a blank text selects nothing";
}

TEST_F(PruebaGrid, CeldaDeTextoSeLeeEnteraYNoDaMenosUno)
{
    Configura_Detalle();
    Selecciona_Combo_Celda(grid, QStringLiteral("Nota: urgente"), 2, 1);
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("Nota: urgente"));
    // Forms take -1 as nothing chosen, so a cell that is not a list must not return it.
    EXPECT_NE(grid->Seleccion_Combo(2, 1), -1);
    // The code is cut at the separator in list cells but not in text cells, so the colon inside
    // the note does not shorten it.
    EXPECT_EQ(Extrae_Codigo_Celda(grid, 2, 1), QStringLiteral("Nota: urgente"));
    QString separador = QStringLiteral(" ");
    EXPECT_EQ(Extrae_Codigo_Celda(grid, 2, 1, separador), QStringLiteral("Nota: urgente"));
    // The blank passed in is replaced on return by the colon, even though the text cell was not
    // split.
    EXPECT_EQ(separador, QStringLiteral(":"));
}

TEST_F(PruebaGrid, AsignaListaComboEnUnaFilaOVacia)
{
    Configura_Detalle();
    Agrega_Fila(grid, false);
    Selecciona_Combo_Celda(grid, QStringLiteral("A"), 4, 1);
    Selecciona_Combo_Celda(grid, QStringLiteral("A"), 4, 2);
    Limpia_Lista_Combo();
    Agrega_Item_Combo(QStringLiteral("P"), QStringLiteral("Pedidos"));
    // Replaces the list of row 2 alone. Its selection is dropped, since item 0 of the old list
    // means nothing in the new one, while row 1 keeps both list and selection.
    Asigna_Lista_Combo(grid, 4, false, 2, false);
    EXPECT_EQ(grid->Lista_Combo(4, 2), QStringList{QStringLiteral("P: Pedidos")});
    EXPECT_EQ(grid->Seleccion_Combo(4, 2), -1);
    EXPECT_EQ(grid->Lista_Combo(4, 1).size(), 2) << "the other row keeps its list";
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), 0);
    // The last argument empties the list of the whole column although the global list still holds
    // an item, and the selections go with it.
    Asigna_Lista_Combo(grid, 4, true, 0, true);
    EXPECT_TRUE(grid->Lista_Combo(4, 1).isEmpty());
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), -1);
}

TEST_F(PruebaGrid, ElUsuarioEligeUnItemDeLaLista)
{
    Configura_Detalle();
    QStringList eventos;
    QObject::connect(grid, &Grid::Combo_Despliega, grid, [&](int c, int f) {
        // Reads the code while the list is opening, when the cell must still hold the item chosen
        // before.
        eventos << QStringLiteral("despliega %1,%2 [%3]").arg(c).arg(f).arg(Extrae_Codigo_Celda(grid, c, f));
    });
    QObject::connect(grid, &Grid::Combo_Selecciona, grid, [&](int c, int f) {
        eventos << QStringLiteral("selecciona %1").arg(grid->Seleccion_Combo(c, f));
    });
    QObject::connect(grid, &Grid::Modo_Edicion, grid, [&](int, int, int modo, bool cambio) {
        eventos << QStringLiteral("edicion %1 %2").arg(modo).arg(cambio);
    });
    QObject::connect(grid, &Grid::Combo_Cierra, grid, [&](int, int, bool cambio) {
        eventos << QStringLiteral("cierra %1").arg(cambio);
    });
    Selecciona_Combo_Celda(grid, QStringLiteral("A"), 4, 1);
    grid->Activa(4, 1);
    Tecla(Qt::Key_F4);
    // The combo box exists as a child of the grid while the cell is being edited, so it is looked
    // up after F4 and not before.
    auto* combo = grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    // The open list has its own view, so the keys are sent there and not through the Tecla helper.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // Lets the events queued by closing the list run before the recorded order is checked.
    QApplication::processEvents();
    // Forms rely on this order: the edit starts, the list opens with the old item readable, the
    // choice is reported, the edit ends as changed, and the close comes last.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("edicion 1 0"), QStringLiteral("despliega 4,1 [A]"),
                                    QStringLiteral("selecciona 1"), QStringLiteral("edicion 0 1"),
                                    QStringLiteral("cierra 1")}));
    EXPECT_EQ(Extrae_Codigo_Celda(grid, 4, 1), QStringLiteral("I"));
    EXPECT_FALSE(grid->Editando());
}

TEST_F(PruebaGrid, AlCerrarLaListaUnManejadorPuedeDevolverElItemAnterior)
{
    Configura_Detalle();
    Selecciona_Combo_Celda(grid, QStringLiteral("A"), 4, 1);
    QString previo;
    QObject::connect(grid, &Grid::Combo_Despliega, grid, [&](int c, int f) { previo = Extrae_Codigo_Celda(grid, c, f); });
    QObject::connect(grid, &Grid::Combo_Cierra, grid, [&](int c, int f, bool) {
        // Undoing the choice here works because the close is reported after the new item has been
        // stored. If it came earlier, storing the item would overwrite what the handler puts back.
        Selecciona_Combo_Celda(grid, previo, c, f);
    });
    grid->Activa(4, 1);
    Tecla(Qt::Key_F4);
    auto* combo = grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->Celda_Texto(4, 1), QStringLiteral("A: Activo"));
}

TEST_F(PruebaGrid, ClickEnElBotonDeLaCeldaDespliegaLaLista)
{
    Configura_Detalle();
    std::vector<std::pair<int, int>> desplegadas;
    QObject::connect(grid, &Grid::Combo_Despliega, grid, [&](int c, int f) { desplegadas.emplace_back(c, f); });
    const QRect celda = grid->visualItemRect(grid->item(0, 3));
    // Three pixels from the left edge is over the text and three from the right edge is over the
    // drop-down button, so the two clicks differ only in where they fall within the cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(celda.left() + 3, celda.center().y()));
    EXPECT_TRUE(desplegadas.empty()) << "a click on the text only activates the cell";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(celda.right() - 3, celda.center().y()));
    EXPECT_EQ(desplegadas, (std::vector<std::pair<int, int>>{{4, 1}}));
    auto* combo = grid->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(grid->Editando()) << "closing the list without a choice ends the edit";
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), -1);

    grid->Bloquea(Bloque::Columna(4), true);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(celda.right() - 3, celda.center().y()));
    EXPECT_EQ(desplegadas.size(), 1u) << "a locked list does not drop down";
}

TEST_F(PruebaGrid, ListaEditableAceptaTextoTecleado)
{
    Configura_Detalle();
    grid->Cambia_Formato(Bloque::Columna(4), [](Formato_Celda& f) { f.combo_editable = true; });
    int teclas = 0;
    // Counts the keys reported: Q, R and Enter make three. The Q that opens the editor must not be
    // counted once by the grid and again by the editor.
    QObject::connect(grid, &Grid::Tecla_Abajo, grid, [&](int&, int&) { ++teclas; });
    grid->Activa(4, 1);
    Escribe(QStringLiteral("Q"));
    EXPECT_TRUE(grid->Editando());
    Escribe(QStringLiteral("R"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(4, 1), QStringLiteral("QR"));
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), -1);
    EXPECT_EQ(teclas, 3);
    grid->Activa(4, 1);
    // Free text that matches an item in full selects it, so the cell reads index 1 and not the -1
    // of the unlisted QR.
    Escribe(QStringLiteral("I: Inactivo"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Seleccion_Combo(4, 1), 1) << "a typed item is the item: " << grid->Celda_Texto(4, 1).toStdString();
}

// ---------------------------------------------------------------------------------------------
// Events

TEST_F(PruebaGrid, DejarCeldaCanceladoConservaLaCeldaActiva)
{
    Configura_Detalle();
    Agrega_Fila(grid, true);
    bool cancelar_siempre = true;
    std::vector<std::array<int, 4>> avisos;
    // The last argument is a reference that the handler sets to true to refuse the move; the two
    // values before it are the cell the cursor was heading for.
    QObject::connect(grid, &Grid::Deja_Celda, grid, [&](int c, int f, int nc, int nf, bool& cancelar) {
        avisos.push_back({c, f, nc, nf});
        cancelar = cancelar_siempre;
    });
    grid->Activa(1, 1);
    // Four ways of leaving the cell, by arrow, Tab, Down and mouse, are refused one after another.
    // Enter after the typing is the fifth, which explains the count of five notices.
    Tecla(Qt::Key_Right);
    Tecla(Qt::Key_Tab);
    Tecla(Qt::Key_Down);
    Pulsa(2, 2);
    EXPECT_EQ(Activa(), std::make_pair(1, 1));
    Escribe(QStringLiteral("AB"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("AB")) << "the value is kept though the cursor stays";
    EXPECT_EQ(Activa(), std::make_pair(1, 1));
    ASSERT_EQ(avisos.size(), 5u);
    EXPECT_EQ(avisos.at(0), (std::array<int, 4>{1, 1, 2, 1}));
    // Down reports the cell below, column 1 of row 2, as the destination.
    EXPECT_EQ(avisos.at(2), (std::array<int, 4>{1, 1, 1, 2}));
    EXPECT_EQ(avisos.at(3), (std::array<int, 4>{1, 1, 2, 2}));

    cancelar_siempre = false;
    Pulsa(2, 2);
    EXPECT_EQ(Activa(), std::make_pair(2, 2));
}

TEST_F(PruebaGrid, TabYEnterMasAllaDeLaUltimaCeldaAvanzan)
{
    Configura_Detalle();
    int avances = 0;
    QObject::connect(grid, &Grid::Avanza_Fin, grid, [&] { ++avances; });
    grid->Activa(4, 1);
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(Activa(), std::make_pair(5, 1));
    // Column 6 is locked and there is no further row, so there is nowhere to go: the grid reports
    // the end and the cursor stays.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(avances, 1) << "the locked total is passed over: column 5 is the last cell";
    EXPECT_EQ(Activa(), std::make_pair(5, 1));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(avances, 2);
    Tecla(Qt::Key_Down);
    EXPECT_EQ(avances, 3) << "Down on the last row";
    grid->Activa(2, 1);
    Escribe(QStringLiteral("x"));
    // Moving the active cell from code while an editor is open has to close that editor.
    grid->Activa(5, 1);
    EXPECT_FALSE(grid->Editando());
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Activa(), std::make_pair(6, 1)) << "arrows reach locked cells";
    // Column 6 is the edge of the grid, so the cursor stays and the count remains at 3. Of the
    // keys tried here, Tab, Enter and Down report the end.
    Tecla(Qt::Key_Right);
    EXPECT_EQ(avances, 3) << "Right at the edge is not an advance";
}

TEST_F(PruebaGrid, AvanzarConMueveUltimaFilaAgregaUnaFila)
{
    Configura_Detalle();
    // The usual way forms add lines: the end of the grid is reported and the handler appends a
    // row. Column 0 leaves the cursor in column 1 of the new row.
    QObject::connect(grid, &Grid::Avanza_Fin, grid, [this] { Mueve_Ultima_Fila(grid, 0, true); });
    grid->Activa(5, 1);
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(grid->MaxRows(), 2);
    EXPECT_EQ(Activa(), std::make_pair(1, 2));
    EXPECT_TRUE(grid->hasFocus());
    Escribe(QStringLiteral("P02"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(1, 2), QStringLiteral("P02"));
}

TEST_F(PruebaGrid, ProcesaTabApagadoDejaSalirElFoco)
{
    auto* siguiente = new QLineEdit(ventana.get());
    ventana->layout()->addWidget(siguiente);
    siguiente->show();
    Define_Columnas_Detalle();
    // The sixth argument is false here, so the grid leaves Tab to Qt, which moves the focus to the
    // next widget.
    Configura_Grid(grid, Seccion, false, false, true, false, false, true, true, 0);
    grid->setFocus();
    grid->Activa(1, 1);
    Escribe(QStringLiteral("A1"));
    // Tab still has to store what was typed before the focus goes to the line edit.
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("A1"));
    EXPECT_TRUE(siguiente->hasFocus());
}

TEST_F(PruebaGrid, UnManejadorDeTeclasPuedeTragarOCambiarLaTecla)
{
    Configura_Detalle();
    std::vector<std::pair<int, int>> abajo;
    QObject::connect(grid, &Grid::Tecla_Abajo, grid, [&](int& tecla, int& shift) {
        abajo.emplace_back(tecla, shift);
        // Setting the key to 0 swallows it, so the x never reaches the cell. The key was recorded
        // first, so it still counts among the five.
        if (tecla == 'X') tecla = 0;
    });
    // This signal carries the character and not the key code, and the handler may change it. From
    // ax b, the x is swallowed, the letters become capitals and the blank an underscore, which
    // gives A_B.
    QObject::connect(grid, &Grid::Tecla_Presionada, grid, [&](int& tecla) {
        QChar c(tecla);
        Convierte_Mayuscula(c, true);
        tecla = c.unicode();
    });
    grid->Activa(1, 1);
    Escribe(QStringLiteral("ax b"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("A_B"));
    ASSERT_GE(abajo.size(), 5u);
    EXPECT_EQ(abajo.front(), std::make_pair(static_cast<int>('A'), 0)) << "each key is reported once";
    EXPECT_EQ(abajo.size(), 5u);
    EXPECT_EQ(abajo.back(), std::make_pair(static_cast<int>(Tecla_Enter), 0));
    abajo.clear();
    grid->Activa(1, 1);
    Escribe(QStringLiteral("c"));
    // The editor does not use F3, so the key passes on to the grid. It must not be reported a
    // second time there.
    Tecla(Qt::Key_F3);
    EXPECT_EQ(abajo, (std::vector<std::pair<int, int>>{{'C', 0}, {Tecla_F3, 0}})) << "a key the editor ignores is reported once";
    Tecla(Qt::Key_Escape);

    // Shift+Del swallowed and used to delete the line, as the forms do.
    Agrega_Fila(grid, true);
    grid->Asigna_Texto(1, 2, QStringLiteral("B"));
    // This handler is added to the first one, which stays connected, so both run for each key.
    QObject::connect(grid, &Grid::Tecla_Abajo, grid, [&](int& tecla, int& shift) {
        if (tecla == Tecla_Suprimir && shift == 1) {
            tecla = 0;
            shift = 0;
            // Action works on the addressed row, which need not be the one with the cursor, so it
            // has to be set first. Action 5 deletes the line, and the lines below move up.
            grid->Asigna_Row(grid->ActiveRow());
            grid->Action(5);
        }
    });
    grid->Activa(2, 1);
    Tecla(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("B"));
    EXPECT_EQ(grid->MaxRows(), 2) << "deleting a line keeps the row count";
    // The line of B moved up to row 1, and a blank line took its place at the end.
    EXPECT_TRUE(Es_Fila_Vacia(grid, 2, true, 1, 4));
}

TEST_F(PruebaGrid, ModoEdicionYCambioAlEditarUnaCelda)
{
    Configura_Detalle();
    QStringList eventos;
    QObject::connect(grid, &Grid::Modo_Edicion, grid, [&](int c, int f, int modo, bool cambio) {
        eventos << QStringLiteral("edicion %1,%2 %3 %4").arg(c).arg(f).arg(modo).arg(cambio);
    });
    QObject::connect(grid, &Grid::Cambio, grid, [&](int c, int f) { eventos << QStringLiteral("cambio %1,%2").arg(c).arg(f); });
    grid->Activa(2, 1);
    Escribe(QStringLiteral("Tornillo"));
    Tecla(Qt::Key_Return);
    grid->Activa(2, 1);
    Escribe(QStringLiteral("Otra"));
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("Tornillo")) << "Esc takes the typing back";
    // An accepted edit ends with the changed flag at 1 and is followed by Cambio. One left with
    // Esc ends with 0 and raises no Cambio, so handlers can rely on Cambio for real changes.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("edicion 2,1 1 0"), QStringLiteral("edicion 2,1 0 1"),
                                    QStringLiteral("cambio 2,1"), QStringLiteral("edicion 2,1 1 0"),
                                    QStringLiteral("edicion 2,1 0 0")}));
}

TEST_F(PruebaGrid, SinReemplazoLoTecleadoSeAgrega)
{
    Define_Columnas_Detalle();
    // With the fifth argument false, typing adds to the text in the cell: Tor and nillo make
    // Tornillo. The other tests have it true and start from an empty editor.
    Configura_Grid(grid, Seccion, false, false, false, true, false, true, true, 0);
    grid->setFocus();
    grid->Asigna_Texto(2, 1, QStringLiteral("Tor"));
    grid->Activa(2, 1);
    Escribe(QStringLiteral("nillo"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("Tornillo"));
}

TEST_F(PruebaGrid, AlEntrarEnEdicionUnManejadorPuedeInsertarUnaFila)
{
    Configura_Detalle();
    grid->Asigna_Texto(1, 1, QStringLiteral("C01"));
    grid->Asigna_Texto(2, 1, QStringLiteral("Guardado"));
    // The stored line is kept: a blank line goes in its place and the user types there.
    QObject::connect(grid, &Grid::Modo_Edicion, grid, [this](int c, int f, int modo, bool) {
        // Acts when an edit begins, mode 1, in the first column of a line that already has a code.
        // Ends of edits and blank lines pass through.
        if (c != 1 || modo != 1 || grid->Celda_Texto(c, f).trimmed().isEmpty()) return;
        if (Muestra_Confirmacion(QStringLiteral("¿Eliminar?"), false) == Boton_Si) return;
        // The grid grows first because inserting a line keeps the row count; without the extra row
        // the last line would be pushed off the end.
        grid->Asigna_MaxRows(grid->MaxRows() + 1);
        grid->Asigna_Row(f);
        grid->Action(7);
    });
    // The answer is set beforehand because the question comes up while the first key is being
    // handled.
    dialogos.Responde(Boton_No);
    grid->Activa(1, 1);
    Escribe(QStringLiteral("N"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("¿Eliminar?")});
    EXPECT_EQ(grid->MaxRows(), 2);
    // The N typed to start the edit must land in the new blank line, while C01 and its description
    // move down to row 2 intact.
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("N"));
    EXPECT_EQ(grid->Celda_Texto(2, 1), QString());
    EXPECT_EQ(grid->Celda_Texto(1, 2), QStringLiteral("C01"));
    EXPECT_EQ(grid->Celda_Texto(2, 2), QStringLiteral("Guardado"));
}

TEST_F(PruebaGrid, ClicksEnCeldasYEncabezados)
{
    Configura_Detalle();
    std::vector<std::pair<int, int>> clicks, derechos, dobles;
    QObject::connect(grid, &Grid::Doble_Click, grid, [&](int c, int f) { dobles.emplace_back(c, f); });
    QObject::connect(grid, &Grid::Click, grid, [&](int c, int f) { clicks.emplace_back(c, f); });
    QObject::connect(grid, &Grid::Click_Derecho, grid, [&](int c, int f, const QPoint&) { derechos.emplace_back(c, f); });
    grid->Activa(1, 1);
    Pulsa(2, 1);
    Pulsa(3, 1, Qt::RightButton);
    const QHeaderView* cabecera = grid->horizontalHeader();
    // Header sections count from 0, so the middle of section 3 is reported as a click on column 4,
    // row 0.
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                      QPoint(cabecera->sectionViewportPosition(3) + cabecera->sectionSize(3) / 2, cabecera->height() / 2));
    // The right click appears only in its own signal and not as an ordinary click.
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1}, {4, 0}}));
    EXPECT_EQ(derechos, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(Activa(), std::make_pair(2, 1)) << "neither the right click nor the header moves the cursor";
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Centro(2, 1));
    EXPECT_EQ(dobles, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(grid->Editando()) << "a double click edits the cell";
}

TEST_F(PruebaGrid, FocoQueSaleDelGridDejaLaCeldaSinDestino)
{
    auto* otra = new QLineEdit(ventana.get());
    ventana->layout()->addWidget(otra);
    otra->show();
    Configura_Detalle();
    std::vector<std::array<int, 4>> avisos;
    int perdidas = 0, recibidas = 0;
    QObject::connect(grid, &Grid::Deja_Celda, grid, [&](int c, int f, int nc, int nf, bool&) { avisos.push_back({c, f, nc, nf}); });
    QObject::connect(grid, &Grid::Pierde_Foco, grid, [&] { ++perdidas; });
    QObject::connect(grid, &Grid::Recibe_Foco, grid, [&] { ++recibidas; });
    grid->Activa(2, 1);
    Escribe(QStringLiteral("abc"));
    EXPECT_EQ(perdidas, 0) << "the cell's editor is part of the grid";
    // Moving the focus to another widget stores the open edit first. The cell is then left with
    // -1, -1 as destination, since no cell of the grid takes over.
    otra->setFocus();
    EXPECT_EQ(grid->Celda_Texto(2, 1), QStringLiteral("abc"));
    EXPECT_EQ(avisos, (std::vector<std::array<int, 4>>{{2, 1, -1, -1}}));
    EXPECT_EQ(perdidas, 1);
    grid->setFocus();
    EXPECT_EQ(recibidas, 1);
}

// ---------------------------------------------------------------------------------------------
// Rows and the helpers on them

struct CasoUltimaFila {
    int modo;
    int fila_activa;
    int filas_despues;
    int columna;
    int columna_activa;
};

class UltimaFila : public PruebaGrid, public ::testing::WithParamInterface<CasoUltimaFila> {};

// The grid has two rows, so an active row of 2 is the last one and a row of 1 is not.
TEST_P(UltimaFila, AgregaSoloEnLaUltimaYFueraDeConsultaYEliminacion)
{
    const CasoUltimaFila c = GetParam();
    Configura_Detalle();
    Agrega_Fila(grid, true);
    grid->Activa(2, c.fila_activa);
    // The helper takes the mode from the form that holds the grid and has no argument for it.
    ventana->Modo_Forma = c.modo;
    Mueve_Ultima_Fila(grid, c.columna, true);
    EXPECT_EQ(grid->MaxRows(), c.filas_despues);
    // In modes 2 and 4 nothing happens at all: no row is added and the cursor does not move.
    if (c.modo == 2 || c.modo == 4) EXPECT_EQ(Activa(), std::make_pair(2, c.fila_activa));
    else EXPECT_EQ(Activa(), std::make_pair(c.columna_activa, c.filas_despues));
}

// From row 2 in mode 1 a third row is added. From row 1 nothing is added and the cursor goes to
// the existing last row. A column of 0 means the first one, and 3 is taken as it is.
INSTANTIATE_TEST_SUITE_P(Frame, UltimaFila, ::testing::Values(
    CasoUltimaFila{1, 2, 3, 0, 1}, CasoUltimaFila{3, 2, 3, 3, 3}, CasoUltimaFila{1, 1, 2, 0, 1},
    CasoUltimaFila{4, 2, 2, 0, 1}, CasoUltimaFila{2, 2, 2, 0, 1}));

TEST_F(PruebaGrid, AgregaFilaVaciaSegunElTipoYConColoresDeVentana)
{
    Configura_Detalle();
    grid->Asigna_Color_Fondo(Bloque::Columna(2), Qt::yellow);
    Agrega_Fila(grid, false);
    EXPECT_EQ(grid->Formato(2, 2).fondo, QColor(Qt::yellow)) << "the column's colour without the reset";
    // With true the new row takes the window's colours in place of the column's. This also drops
    // the grey of the locked total, but not its lock.
    Agrega_Fila(grid, true);
    EXPECT_EQ(grid->Formato(2, 3).fondo, QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(grid->Formato(6, 3).fondo, QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(grid->MaxRows(), 3);
    EXPECT_EQ(grid->Seleccion_Combo(4, 3), -1);
    EXPECT_EQ(grid->Valor_Casilla(5, 3), 0);
    EXPECT_TRUE(grid->Bloqueada(6, 3)) << "new rows keep the column's lock";
}

TEST_F(PruebaGrid, LimpiaGridDejaUnaFilaVaciaActiva)
{
    Configura_Detalle();
    for (int i = 0; i < 3; ++i) Agrega_Fila(grid, true);
    grid->Asigna_Texto(1, 1, QStringLiteral("X"));
    // The cursor is put on a row that is about to disappear, so it has to be brought back to the
    // first cell.
    grid->Activa(3, 4);
    Limpia_Grid(grid);
    EXPECT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QString());
    EXPECT_EQ(Activa(), std::make_pair(1, 1));
    EXPECT_EQ(grid->Tipo(4, 1), Celda_Combo);
    // Cleaning removes the data but keeps the column types and their lists, so the grid can be
    // filled again without being configured anew.
    EXPECT_EQ(grid->Lista_Combo(4, 1).size(), 2);
}

TEST_F(PruebaGrid, InsertarYBorrarLineasConservanElNumeroDeFilas)
{
    Configura_Detalle();
    Agrega_Fila(grid, true);
    grid->Asigna_Texto(1, 1, QStringLiteral("A"));
    grid->Asigna_Texto(1, 2, QStringLiteral("B"));
    grid->Asigna_Row(1);
    // Action 7 inserts a blank line at the addressed row. With the count held at two, A moves to
    // row 2 and B falls off the end.
    grid->Action(7);
    EXPECT_EQ(grid->MaxRows(), 2);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QString());
    EXPECT_EQ(grid->Celda_Texto(1, 2), QStringLiteral("A"));
    // The addressed row is still 1, so this deletes the blank line. A comes back up, but B is lost
    // and row 2 is blank.
    grid->Action(5);
    EXPECT_EQ(grid->MaxRows(), 2);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("A"));
    EXPECT_EQ(grid->Celda_Texto(1, 2), QString());
    EXPECT_EQ(grid->Tipo(4, 2), Celda_Combo) << "the blank line is made like the column";
}

// Texts for columns 2 and 3, whether blanks are trimmed, the range of columns and the expected
// answer.
struct CasoVacia {
    const char* texto_2;
    const char* texto_3;
    bool recortado;
    int desde, hasta;
    bool vacia;
};

class FilaVacia : public PruebaGrid, public ::testing::WithParamInterface<CasoVacia> {};

TEST_P(FilaVacia, VaciaCuandoTodasLasCeldasDelRangoLoEstan)
{
    const CasoVacia c = GetParam();
    Configura_Detalle();
    grid->Asigna_Texto(2, 1, QString::fromUtf8(c.texto_2));
    grid->Asigna_Texto(3, 1, QString::fromUtf8(c.texto_3));
    EXPECT_EQ(Es_Fila_Vacia(grid, 1, c.recortado, c.desde, c.hasta), c.vacia);
}

// Two spaces count as empty when trimmed and as content when not. A 5 in column 3 is ignored by
// the range 1 to 2 but found when the end is 0, which stands for the last column. A start of 0
// begins at the first column.
INSTANTIATE_TEST_SUITE_P(Frame, FilaVacia, ::testing::Values(
    CasoVacia{"", "", false, 1, 4, true},
    CasoVacia{"  ", "", true, 0, 4, true},
    CasoVacia{"  ", "", false, 0, 4, false},
    CasoVacia{"", "5", true, 1, 2, true},
    CasoVacia{"", "5", true, 1, 0, false},
    CasoVacia{"", "", true, 0, 0, false}));   // the unchecked box reads "0"

TEST_F(PruebaGrid, ValidaCeldasAvisaElPrimerTituloVacioEnMayusculas)
{
    QTabWidget pestanas;
    // The tab widget takes ownership of the pages, so they are freed with it at the end of the
    // test.
    pestanas.addTab(new QWidget, QStringLiteral("General"));
    pestanas.addTab(new QWidget, QStringLiteral("Detalle"));
    Configura_Detalle();
    grid->Activa(1, 1);
    // The result is true when a value is missing, not when the row is valid. Columns 2 and 4 are
    // both empty, but only the first is reported, and its tab page and cell are brought forward.
    EXPECT_TRUE(Valida_Celdas(grid, 1, QStringLiteral("2,4,"), true, &pestanas, 1, true));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(pestanas.currentIndex(), 1);
    EXPECT_EQ(Activa(), std::make_pair(2, 1));
    EXPECT_TRUE(grid->hasFocus());

    grid->Asigna_Texto(2, 1, QStringLiteral("   "));
    grid->Activa(1, 1);
    // The fourth argument decides whether blanks are trimmed. Three spaces count as a value
    // without it and as missing with it.
    EXPECT_FALSE(Valida_Celdas(grid, 1, QStringLiteral("2,"), false, nullptr, 0, false));
    EXPECT_TRUE(Valida_Celdas(grid, 1, QStringLiteral("2,4,"), true, nullptr, 0, false));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(Activa(), std::make_pair(1, 1)) << "without go-to-cell the cursor stays";

    grid->Asigna_Texto(2, 1, QStringLiteral("Tuerca"));
    Selecciona_Combo_Celda(grid, QStringLiteral("A"), 4, 1);
    EXPECT_FALSE(Valida_Celdas(grid, 1, QStringLiteral("2,4,"), true, nullptr, 0, true));
}

TEST_F(PruebaGrid, BloqueaGridTodoYLuegoColumnasYFilasDeLaLista)
{
    Configura_Detalle();
    Agrega_Fila(grid, true);
    // Locking the grid with empty lists covers all its cells, and the row added next must come out
    // locked too.
    Bloquea_Grid(grid, true, QString(), QString());
    Agrega_Fila(grid, true);
    for (int f = 1; f <= 3; ++f)
        for (int c = 1; c <= 6; ++c) EXPECT_TRUE(grid->Bloqueada(c, f)) << c << "," << f;

    // With false the general lock is lifted and the two lists name what stays locked. Each number
    // in them is followed by a comma, the last one included.
    Bloquea_Grid(grid, false, QStringLiteral("2,6,"), QStringLiteral("1,"));
    Agrega_Fila(grid, true);
    for (int f = 1; f <= 4; ++f)
        for (int c = 1; c <= 6; ++c) {
            // The row lock belongs to row 1 alone, while the column locks also reach row 4, which
            // was added after the call.
            const bool esperado = f == 1 || c == 2 || c == 6;
            EXPECT_EQ(grid->Bloqueada(c, f), esperado) << c << "," << f;
        }
    grid->Activa(2, 2);
    Escribe(QStringLiteral("no"));
    EXPECT_FALSE(grid->Editando());
}

TEST_F(PruebaGrid, EsquinaYEncabezadosDeFila)
{
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Valor"), QStringLiteral("8"), false, QStringLiteral("T"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(grid, Seccion, false, false, true, true, true, true, true, 0);
    // Column 0 is the row header and cell 0, 0 is the corner; both are written and read through
    // the same calls as ordinary cells.
    grid->Asigna_Texto(0, 0, QStringLiteral("Sec."));
    grid->Asigna_Texto(0, 1, QStringLiteral("1."));
    EXPECT_EQ(grid->Celda_Texto(0, 0), QStringLiteral("Sec."));
    EXPECT_EQ(grid->Celda_Texto(0, 1), QStringLiteral("1."));
    EXPECT_FALSE(grid->verticalHeader()->isHidden());
    // The width of column 0 is the width of the row header, which Qt keeps apart from the columns.
    grid->Asigna_Ancho_Columna(0, 2);
    EXPECT_EQ(grid->verticalHeader()->width(), grid->Pixeles_Caracteres(2));
}

TEST_F(PruebaGrid, ColumnasCongeladasQuedanALaVistaAlDesplazarse)
{
    Configura_Detalle();
    grid->Asigna_MaxRows(3);
    // Six columns of 40 characters are far wider than the 900-pixel window, so there is something
    // to scroll.
    for (int c = 1; c <= 6; ++c) grid->Asigna_Ancho_Columna(c, 40);
    grid->Asigna_Texto(1, 2, QStringLiteral("A2"));
    grid->Congela_Columnas(1);
    auto* congelada = grid->findChild<QTableView*>(QStringLiteral("Columnas_Congeladas"));
    ASSERT_NE(congelada, nullptr);
    // The scroll range is worked out during layout, so pending events have to run before the
    // maximum is read.
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // Checks the premise of the test: another column now lies where the first one was. Without it
    // the checks below would pass on a grid that never moved.
    ASSERT_GT(grid->columnAt(grid->columnWidth(0) / 2), 0) << "the grid has scrolled sideways";
    EXPECT_TRUE(congelada->isVisible());
    EXPECT_EQ(congelada->geometry().left(), grid->viewport()->x());
    EXPECT_EQ(congelada->width(), grid->columnWidth(0));
    // Goes from an index to its rectangle and back, which shows that the copy has row 2 of column
    // 1 laid out where a click can find it.
    const QModelIndex celda = congelada->indexAt(congelada->visualRect(congelada->model()->index(1, 0)).center());
    EXPECT_EQ(celda.column(), 0);
    EXPECT_EQ(congelada->model()->data(celda).toString(), QStringLiteral("A2"));
    EXPECT_EQ(congelada->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // A click on a frozen cell moves the cursor there.
    QTest::mouseClick(congelada->viewport(), Qt::LeftButton, {}, congelada->visualRect(celda).center());
    EXPECT_EQ(Activa(), std::make_pair(1, 2));
    // A wider first column widens what stays in view.
    grid->Asigna_Ancho_Columna(1, 50);
    EXPECT_EQ(congelada->width(), grid->columnWidth(0));
    grid->Congela_Columnas(0);
    // With 0 the copy is gone as soon as the call returns, not when events are next processed.
    EXPECT_EQ(grid->findChild<QTableView*>(QStringLiteral("Columnas_Congeladas")), nullptr);
}

TEST_F(PruebaGrid, DireccionamientoPorColRowYBloques)
{
    Configura_Detalle();
    for (int i = 0; i < 3; ++i) Agrega_Fila(grid, true);
    grid->Asigna_Col(1);
    grid->Asigna_Row(2);
    // Writes to the cell addressed by Col and Row, here column 1, row 2. Setting the address does
    // not need the cursor to be there.
    grid->Asigna_Text(QStringLiteral("P01"));
    EXPECT_EQ(grid->Celda_Texto(1, 2), QStringLiteral("P01"));
    EXPECT_EQ(grid->Text(), QStringLiteral("P01"));
    EXPECT_EQ(grid->CellType(), Celda_Edicion);

    // A block of columns 1 to 2, rows 3 to the end.
    grid->Asigna_BlockMode(true);
    grid->Asigna_Col(1);
    grid->Asigna_Col2(2);
    grid->Asigna_Row(3);
    // In block mode -1 as the second row means down to the last one, so the lock covers rows 3 and
    // 4 of columns 1 and 2.
    grid->Asigna_Row2(-1);
    grid->Asigna_Lock(true);
    // Block mode has to be switched off again, or the single-cell calls below would act on the
    // whole block.
    grid->Asigna_BlockMode(false);
    EXPECT_FALSE(grid->Bloqueada(1, 2));
    EXPECT_TRUE(grid->Bloqueada(1, 3));
    EXPECT_TRUE(grid->Bloqueada(2, 4));
    EXPECT_FALSE(grid->Bloqueada(3, 4));

    grid->Asigna_Col(5);
    grid->Asigna_Row(4);
    grid->Asigna_Value(1);
    EXPECT_EQ(grid->Valor_Casilla(5, 4), 1);
    EXPECT_EQ(grid->Value(), 1);

    grid->Asigna_Col(4);
    // Outside block mode a row of -1 addresses the whole column, so the selection goes to all four
    // rows at once.
    grid->Asigna_Row(-1);
    grid->Asigna_TypeComboBoxCurSel(1);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(grid->Seleccion_Combo(4, f), 1);
    grid->Asigna_Row(1);
    EXPECT_EQ(grid->TypeComboBoxCurSel(), 1);
    grid->Asigna_Col(2);
    EXPECT_EQ(grid->TypeComboBoxCurSel(), 0) << "a cell that is not a list never reads -1";
}

TEST_F(PruebaGrid, FilasInsertadasPorLaTablaTomanElFormatoDeLaColumna)
{
    Configura_Detalle();
    // Qt's own call, which counts from 0: the new line is row 2 for the grid. It does not pass
    // through Agrega_Fila.
    grid->insertRow(1);
    grid->Asigna_Texto(3, 2, QStringLiteral("7"));
    // The two decimals show that the row took the numeric format of its column and is not a plain
    // Qt row.
    EXPECT_EQ(grid->Celda_Texto(3, 2), QStringLiteral("7.00"));
    Bloquea_Grid(grid, true, QString(), QString());
    EXPECT_TRUE(grid->Bloqueada(1, 2));
    EXPECT_EQ(grid->Tipo(4, 2), Celda_Combo);
}

TEST(ColorGrid, NumerosDeColorDelSistema)
{
    EXPECT_EQ(Convierte_Color_Grid(0xC0C0C0), QColor(192, 192, 192));
    // The lowest byte is red, the reverse of the usual order, so 0x0000FF is red and not blue. The
    // grey in the line above reads the same both ways and would not tell.
    EXPECT_EQ(Convierte_Color_Grid(0x0000FF), QColor(255, 0, 0)) << "the number is &HBBGGRR";
    // Numbers with the top bit set name a system colour and not an RGB value. They follow the
    // palette in use, so the expected colours are read from it.
    EXPECT_EQ(Convierte_Color_Grid(0x80000005LL), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(Convierte_Color_Grid(0x8000000FLL), QGuiApplication::palette().color(QPalette::Button));
}

// The grid prints its rows in pages under the page header, the first page even without rows; to
// the printer's PDF stand-in when one is named.
TEST(ImpresionGrid, LasFilasSeReparteEnPaginasBajoElEncabezado)
{
    // These files go to a temporary directory that is deleted with this object, even when a check
    // fails.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    Define_Columnas_Detalle();
    Grid grid;
    Configura_Grid(&grid, Seccion, false, false, true, true, false, true, true, 0);
    const QList<Linea_Encabezado> encabezado{{QStringLiteral("Empresa"), QFont(QStringLiteral("Tahoma"), 16, QFont::Bold),
                                              QStringLiteral("Pág. %p/%n"), QFont(QStringLiteral("Tahoma"), 10)}};
    // Fills the grid with the given number of rows, draws it into a PDF of its own and returns the
    // number of pages drawn. The grid keeps those rows afterwards.
    const auto paginas = [&](int filas) {
        grid.Asigna_MaxRows(filas);
        for (int f = 1; f <= filas; ++f) grid.Asigna_Texto(1, f, QString::number(f));
        QPdfWriter escritor(carpeta.filePath(QStringLiteral("grid%1.pdf").arg(filas)));
        return Dibuja_Grid(&grid, encabezado, escritor);
    };
    // A grid without rows still gives one page with its header, so a report with no data is not an
    // empty document.
    EXPECT_EQ(paginas(0), 1);
    EXPECT_EQ(paginas(3), 1);
    const int muchas = paginas(400);
    // The exact number depends on the fonts, so it is only bounded: 400 rows need more than two
    // pages, and fewer than one page for each row.
    EXPECT_GT(muchas, 2);
    EXPECT_LT(muchas, 400);

    const QString pdf = carpeta.filePath(QStringLiteral("impresora.pdf"));
    // The variable holds for the whole process and sends the print job to this file. It is removed
    // after the call so that later tests do not print there.
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    // The grid still has the 400 rows of the last call to the helper, so printing must give the
    // same number of pages as drawing did.
    EXPECT_EQ(Imprime_Grid(&grid, encabezado, QStringLiteral("Prueba")), muchas);
    qunsetenv("KVL_IMPRESORA_PDF");
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

}  // namespace
