/*
 * Drives the brand form through its keyboard shortcuts and its grid of colours, then compares
 * messages, widgets and table contents with what each action should leave. SetUp empties the brand
 * and colour tables before each test; a test inserts its rows with Marca and Color, opens the form
 * with Abre and switches mode with Alt. Rows must exist before Abre, because that is when the form
 * reads them. Marcas_En_BD and Colores_En_BD turn a whole table into one string, so a single
 * comparison also catches rows that should not be there. Grid helpers that take a cell expect the
 * column first and then the row, both from 1.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Dialogos.h"
#include "inventory/selMARCA.h"
#include "inventory/tests/PruebaClasificacion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <tuple>

namespace {

// Start of the message for an empty required field; the column title in capitals follows it.
const QString Falta_Valor = QStringLiteral("No puede dejar de ingresar valor en: ");

// Shared fixture of all the tests here, including the two parameterised classes derived from it.
class Marcas : public PruebaClasificacion<selMARCA> {
protected:
    QString Nombre() const override { return QStringLiteral("selMARCA"); }
    QString Titulo() const override { return QStringLiteral("Marcas"); }
    void SetUp() override
    {
        PruebaClasificacion::SetUp();
        // Colours are deleted before the brands and standard colours they name, so a reference
        // between the tables cannot block the cleanup. VER is inactive and NEG belongs to E02, so
        // E01 can offer only AZ, AZU and ROJ.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM IN_MARCA_COLOR; DELETE FROM IN_MARCA; DELETE FROM GN_COLOR;"
            // "AZ" is the beginning of "AZU": each colour must still show its own standard colour.
            "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, ESTADO_COLOR_STD) VALUES "
            "('E01', 'ROJ', 'Rojo', 'A'), ('E01', 'AZU', 'Azul', 'A'), ('E01', 'AZ', 'Azul claro', 'A'), "
            "('E01', 'VER', 'Verde', 'I'), ('E02', 'NEG', 'Negro', 'A');"));
    }
    // Leaves out the short description, which is therefore NULL and reads 'Null' in Marcas_En_BD.
    void Marca(const char* codigo, const char* nombre, const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, ESTADO_MARCA) "
                                   "VALUES ('%1', '%2', '%3', 'A')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre)));
    }
    // Both descriptions are built from the colour code: Color("NK", "R1", "ROJ") stores 'Color R1'
    // and 'C-R1', and Colores_En_BD shows it as NK/R1|Color R1|C-R1|ROJ|A. The standard colour may
    // be inactive, which some tests rely on.
    void Color(const char* marca, const char* color, const char* estandar, const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_MARCA_COLOR VALUES ('%1', '%2', '%3', 'Color %3', 'C-%3', '%4', '%5')")
                        .arg(QLatin1String(empresa), QLatin1String(marca), QLatin1String(color), QLatin1String(estandar),
                             QLatin1String(estado)));
    }
    QString Marcas_En_BD()
    {
        // Joining with NULL gives NULL and string_agg skips NULL, so without the inner coalesce a
        // brand with no short description would vanish from the result. The outer coalesce turns
        // an empty table into an empty string. There is no company filter, so rows of every
        // company are included.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_MARCA) || '|' || DESCRIPCION_MARCA || '|' || "
            "coalesce(DESCRIPCION_CORTA_MARCA, 'Null') || '|' || ESTADO_MARCA, ';' ORDER BY CODIGO_MARCA), '') FROM IN_MARCA"));
    }
    QString Colores_En_BD()
    {
        // Same scheme as Marcas_En_BD, with brand and colour joined by '/'. The order is by brand
        // and then colour code, whatever order the rows were typed or saved in.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_MARCA) || '/' || rtrim(CODIGO_COLOR) || '|' || DESCRIPCION_COLOR || '|' || "
            "coalesce(DESCRIPCION_CORTA_COLOR, 'Null') || '|' || rtrim(CODIGO_COLOR_STD) || '|' || ESTADO_COLOR, ';' "
            "ORDER BY CODIGO_MARCA, CODIGO_COLOR), '') FROM IN_MARCA_COLOR"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_MARCA"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_MARCA"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_MARCA"); }
    // valores holds the five cells in column order: code, description, short description, standard
    // colour, status. An empty string stands for a cell left blank.
    void Llena_Color(int fila, const QStringList& valores) { Llena(fila, valores, 4); }
};

TEST_F(Marcas, AgregarGrabaLaMarcaConSusColoresIgnorandoLaLineaEnBlanco)
{
    Abre();
    Comprueba_Que_Cabe();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Marcas (selMARCA)"));
    // Each label must have its field as buddy, since that link is what takes the label's shortcut
    // to the field.
    for (const char* columna : {"CODIGO_MARCA", "DESCRIPCION_MARCA", "DESCRIPCION_CORTA_MARCA", "ESTADO_MARCA"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(forma->Marco_Detalle->objectName(), QStringLiteral("frmColores_marca"));
    EXPECT_EQ(forma->Marco_Detalle->title(), QStringLiteral("          Catálogo de colores por marca"));
    EXPECT_EQ(Hijos()->objectName(), QStringLiteral("MCOLOR"));
    EXPECT_EQ(Hijos()->accessibleName(), QStringLiteral("Catálogo de colores por marca"));
    EXPECT_EQ(Campo<QLabel>("lblNota")->text(), QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Descripción corta"),
                                      QStringLiteral("Color Standard"), QStringLiteral("Estado")}));
    // Only the company's active standard colours are offered.
    EXPECT_EQ(Hijos()->Lista_Combo(4, 1), (QStringList{QStringLiteral("AZ: Azul claro"), QStringLiteral("AZU: Azul"),
                                                       QStringLiteral("ROJ: Rojo")}));
    EXPECT_EQ(Hijos()->Lista_Combo(5, 1), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}));
    EXPECT_EQ(Estado()->itemText(0), QStringLiteral("A: Activa"));
    EXPECT_EQ(Estado()->itemText(1), QStringLiteral("I: Inactiva"));
    // The form opens in query mode with the grid locked; Alt+A below unlocks it.
    EXPECT_TRUE(Hijos()->Bloqueada(1, 1));

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    // The status cannot be chosen while adding, yet the saved brand must end up as 'A'.
    EXPECT_FALSE(Estado()->isEnabled());
    EXPECT_FALSE(Hijos()->Bloqueada(1, 1));
    QTest::keyClicks(Codigo(), QStringLiteral("nk"));
    // Codes are turned into capitals as they are typed, in this field and in the code column of
    // the grid.
    EXPECT_EQ(Codigo()->text(), QStringLiteral("NK"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Nike"));
    // The description contains a colon, the same mark that separates code and text in the combo
    // cells. Here it is plain text and must be stored whole.
    Llena_Color(1, {QStringLiteral("r1"), QStringLiteral("Rojo: fuego"), QString(), QStringLiteral("ROJ"), QStringLiteral("A")});
    EXPECT_EQ(Hijos()->Celda_Texto(1, 1), QStringLiteral("R1"));
    // A blank line between two colours.
    Llena_Color(3, {QStringLiteral("A1"), QStringLiteral("Azul marino"), QStringLiteral("Marino"), QStringLiteral("AZU"),
                    QStringLiteral("I")});
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The short description was never filled in, so it must be stored as NULL and not as an empty
    // string.
    EXPECT_EQ(Marcas_En_BD(), QStringLiteral("NK|Nike|Null|A"));
    EXPECT_EQ(Colores_En_BD(), QStringLiteral("NK/A1|Azul marino|Marino|AZU|I;NK/R1|Rojo: fuego|Null|ROJ|A"));
    // Saving stays in add mode with empty fields and a single blank grid row, ready for the next
    // brand.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("NK")});
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Hijos()->MaxRows(), 1);
    EXPECT_TRUE(Hijos()->Celda_Texto(1, 1).isEmpty());

    Alt('C');
    Alt('P');
    // The stored colours come back sorted by code, A1 before R1 although R1 was typed first. The
    // blank second line was not saved; the empty last row is the one the grid keeps for new
    // entries.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("A1"), QStringLiteral("R1"), QString()}));
    EXPECT_EQ(Columna(2), (QStringList{QStringLiteral("Azul marino"), QStringLiteral("Rojo: fuego"), QString()}));
    EXPECT_EQ(Columna(3), (QStringList{QStringLiteral("Marino"), QString(), QString()}));
    EXPECT_EQ(Columna(4), (QStringList{QStringLiteral("AZU: Azul"), QStringLiteral("ROJ: Rojo"), QString()}));
    EXPECT_EQ(Columna(5), (QStringList{QStringLiteral("I: Inactivo"), QStringLiteral("A: Activo"), QString()}));
}

// A row with one required cell left empty: its column is named, and nothing at all is written,
// not even the complete rows above it nor the header.
struct Falta {
    // Grid column left empty, counted from 1.
    int columna;
    // Title as the message spells it. It has accents, so it is read as UTF-8.
    const char* titulo;
};
class MarcaFilaIncompleta : public Marcas, public ::testing::WithParamInterface<Falta> {};

// Row 1 is already stored, row 2 is new and complete, and row 3 lacks one required cell. The
// changed header and row 2 give the save something it could wrongly write before it reaches row 3.
TEST_P(MarcaFilaIncompleta, NoGrabaNadaYSenalaLaCelda)
{
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    const QString colores = Colores_En_BD();
    Abre();
    Alt('M');
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("Nike cambiada"));
    Llena_Color(2, {QStringLiteral("A1"), QStringLiteral("Azul"), QString(), QStringLiteral("AZU"), QStringLiteral("A")});
    QStringList fila3{QStringLiteral("V1"), QStringLiteral("Verde"), QStringLiteral("Corto"), QStringLiteral("ROJ"),
                      QStringLiteral("A")};
    // The column counts from 1 and the list from 0: column 4 clears index 3, the standard colour.
    fila3[GetParam().columna - 1].clear();
    Llena_Color(3, fila3);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QString::fromUtf8(GetParam().titulo)});
    // The database still has the old description while the form keeps the new one, so the user can
    // correct the cell and save again.
    EXPECT_EQ(Marcas_En_BD(), QStringLiteral("NK|Nike|Null|A"));
    EXPECT_EQ(Colores_En_BD(), colores);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Nike cambiada"));
    // The cursor must land on the empty cell itself, not just on its row.
    EXPECT_EQ(Hijos()->ActiveRow(), 3);
    EXPECT_EQ(Hijos()->ActiveCol(), GetParam().columna);
    // A refused save must not leave a transaction open, or later work would run inside it.
    EXPECT_FALSE(En_Transaccion());
}

// Column 3 is missing because the short description is optional: an empty one is stored as NULL.
INSTANTIATE_TEST_SUITE_P(Marcas, MarcaFilaIncompleta,
                         ::testing::Values(Falta{1, "CÓDIGO"}, Falta{2, "DESCRIPCIÓN"}, Falta{4, "COLOR STANDARD"},
                                           Falta{5, "ESTADO"}));

// After a refused save the form keeps its mode, its fields and its grid: neither the message's
// activation nor a click on the list beside its rows (which clears the list's selection) reads the
// grid again, a click on any cell of the refused row edits that cell, and the next save stores
// every colour. In add mode (A) and in modify mode (M), clicking each column of the refused row.
class MarcaRechazada : public Marcas, public ::testing::WithParamInterface<std::tuple<char, int>> {};

// Row 1 is complete in both modes, typed as C1 when adding and read as R1 when modifying. Row 2 is
// C2 without its standard colour, which makes the first save fail; filling in that one cell must
// be enough for the second to succeed.
TEST_P(MarcaRechazada, NiElMensajeNiUnClicJuntoALaListaQuitanLosColores)
{
    const auto [modo, columna] = GetParam();
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    Abre();
    // A brand has to be selected now, or finding no selection after the click below the rows would
    // prove nothing.
    ASSERT_NE(forma->Registros->Seleccionado(), nullptr);
    Alt(modo);
    if (modo == 'A') {
        QTest::keyClicks(Codigo(), QStringLiteral("ZB8"));
        QTest::keyClicks(Descripcion(), QStringLiteral("Marca ocho"));
        Llena_Color(1, {QStringLiteral("C1"), QStringLiteral("Uno"), QString(), QStringLiteral("ROJ"), QStringLiteral("A")});
    }
    // Mode and code are noted before the refused save, to be compared after all the clicks.
    const QString titulo = Modo(), clave = Codigo()->text();
    Llena_Color(2, {QStringLiteral("C2"), QStringLiteral("Dos"), QString(), QString(), QStringLiteral("A")});
    // Only the first two rows are compared, which leaves out any blank row the grid keeps after
    // them.
    const QStringList codigos = Columna(1).mid(0, 2);
    EXPECT_EQ(codigos.value(1), QStringLiteral("C2"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("COLOR STANDARD")});
    // The message box takes the activation while it is open and gives it back when it closes.
    {
        // A plain window is enough to take the activation. It is destroyed at the end of the
        // block, before the form is activated again.
        QWidget caja;
        caja.show();
        caja.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caja));
    }
    forma->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(forma));
    EXPECT_EQ(Columna(1).mid(0, 2), codigos);
    // With no brand selected, a form that read the grid again at this point would lose the typed
    // colours.
    Pulsa_Bajo_Las_Filas();
    EXPECT_EQ(forma->Registros->Seleccionado(), nullptr);
    Pulsa_Celda(Hijos(), columna, 2);
    // Lets queued events run first, so that a delayed reload would show up in the checks that
    // follow.
    QApplication::processEvents();
    EXPECT_EQ(Modo(), titulo);
    EXPECT_EQ(Codigo()->text(), clave);
    EXPECT_EQ(Columna(1).mid(0, 2), codigos);
    EXPECT_EQ(Columna(2).value(1), QStringLiteral("Dos"));
    EXPECT_EQ(Columna(4).value(0), QStringLiteral("ROJ: Rojo"));
    Elige(4, 2, QStringLiteral("AZU"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Adding must leave brand NK and its colour untouched beside the new brand. Modifying adds C2
    // to NK, where it sorts before R1.
    if (modo == 'A') {
        EXPECT_EQ(Marcas_En_BD(), QStringLiteral("NK|Nike|Null|A;ZB8|Marca ocho|Null|A"));
        EXPECT_EQ(Colores_En_BD(), QStringLiteral("NK/R1|Color R1|C-R1|ROJ|A;ZB8/C1|Uno|Null|ROJ|A;ZB8/C2|Dos|Null|AZU|A"));
    } else {
        EXPECT_EQ(Colores_En_BD(), QStringLiteral("NK/C2|Dos|Null|AZU|A;NK/R1|Color R1|C-R1|ROJ|A"));
    }
}

// Range leaves out its upper end, so the columns are 1 to 5; with two modes that makes ten cases.
INSTANTIATE_TEST_SUITE_P(Marcas, MarcaRechazada, ::testing::Combine(::testing::Values('A', 'M'), ::testing::Range(1, 6)));

// Changes one cell or more in two of the three visible rows, then checks that the third row and
// the hidden colour V1 come through the save unchanged.
TEST_F(Marcas, ModificarSoloTocaLosColoresConColorStandardActivo)
{
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    Color("NK", "A1", "AZ", "I");
    Color("NK", "A2", "AZU");
    // Its standard colour was retired: the colour is neither shown nor saved.
    Color("NK", "V1", "VER");
    Abre();
    // V1 is missing because its standard colour VER is inactive, so R1 is in row 3 and A1 in row 1
    // for the edits below.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("R1"), QString()}));
    EXPECT_EQ(Columna(4), (QStringList{QStringLiteral("AZ: Azul claro"), QStringLiteral("AZU: Azul"), QStringLiteral("ROJ: Rojo"),
                                       QString()}));
    EXPECT_EQ(Columna(5), (QStringList{QStringLiteral("I: Inactivo"), QStringLiteral("A: Activo"), QStringLiteral("A: Activo"),
                                       QString()}));
    Alt('M');
    Escribe(2, 3, QStringLiteral("Rojo nuevo"));
    Elige(4, 3, QStringLiteral("AZU"));
    Elige(5, 1, QStringLiteral("A"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // V1 is still stored as it was. A save that deleted the brand's colours and inserted only the
    // grid rows would have lost it.
    EXPECT_EQ(Colores_En_BD(), QStringLiteral("NK/A1|Color A1|C-A1|AZ|A;NK/A2|Color A2|C-A2|AZU|A;"
                                              "NK/R1|Rojo nuevo|C-R1|AZU|A;NK/V1|Color V1|C-V1|VER|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Columna(2), (QStringList{QStringLiteral("Color A1"), QStringLiteral("Color A2"), QStringLiteral("Rojo nuevo"),
                                       QString()}));
}

// V1 is not shown in the grid because VER is inactive, but it must go with the brand too. Brand PU
// has a colour with the same code R1, which must stay: the deletion goes by brand and not by
// colour code alone.
TEST_F(Marcas, EliminarLaMarcaEliminaTodosSusColores)
{
    Marca("NK", "Nike");
    Marca("PU", "Puma");
    Color("NK", "R1", "ROJ");
    Color("NK", "V1", "VER");
    Color("PU", "R1", "ROJ");
    Abre();
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(Descripcion()->isEnabled());
    // Delete mode allows no editing, neither in the header nor in the grid.
    EXPECT_TRUE(Hijos()->Bloqueada(2, 1));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Marcas_En_BD(), QStringLiteral("PU|Puma|Null|A"));
    EXPECT_EQ(Colores_En_BD(), QStringLiteral("PU/R1|Color R1|C-R1|ROJ|A"));
    // The form moves on to the remaining brand and stays in delete mode, so another Alt+R would
    // delete PU.
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("PU"));
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("R1"), QString()}));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
}

// The product is what blocks the deletion. If the colours went first and the brand were then
// refused, NK would be left without them, so both tables are compared with their earlier contents.
TEST_F(Marcas, UnaMarcaQueUnProductoNombraConservaSusColores)
{
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    Producto("NK", "CAL", "DEP");
    // Both tables in one string, with '#' between them, so that one comparison covers brand and
    // colours.
    const QString antes = Marcas_En_BD() + QLatin1Char('#') + Colores_En_BD();
    Abre();
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar la marca NK: está en uso en la tabla IN_PRODUCTO (columna CODIGO_MARCA)")});
    EXPECT_EQ(Marcas_En_BD() + QLatin1Char('#') + Colores_En_BD(), antes);
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("R1"), QString()}));
    // The refusal must also end whatever transaction the deletion began.
    EXPECT_FALSE(En_Transaccion());
}

// Shift+Del is tried in query, modify, delete and add mode. Only a stored colour brings up the
// question, and a Yes deletes it at once, without waiting for Alt+R.
TEST_F(Marcas, ShiftDelBorraUnColorAlmacenadoTrasPreguntar)
{
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    Color("NK", "R2", "ROJ");
    Abre();
    // Query mode: the key does nothing.
    Quita(2, 2);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QString()}));

    Alt('M');
    // The answer is set before the key is pressed, because the question appears while the key is
    // being handled.
    dialogos.Responde(Boton_No);
    Quita(2, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el color: R2?")});
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QString()}));
    // One separator means two colours, so R2 is still stored after the No.
    EXPECT_EQ(Colores_En_BD().count(QLatin1Char(';')), 1);

    dialogos.Responde(Boton_Si);
    Quita(2, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el color: R2?")});
    // The row leaves the grid but the grid keeps its three rows, so two blank ones follow R1 until
    // the colours are read again.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("R1"), QString(), QString()}));
    EXPECT_EQ(Colores_En_BD(), QStringLiteral("NK/R1|Color R1|C-R1|ROJ|A"));
    // The deletion was final: Cancelar reads the colours again without it.
    Alt('L');
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("R1"), QString()}));

    // Delete mode still asks for and deletes a stored colour.
    Alt('E');
    dialogos.Responde(Boton_Si);
    Quita(2, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el color: R1?")});
    EXPECT_EQ(Colores_En_BD(), QString());

    // A row typed while adding a brand goes without a question.
    Alt('A');
    // N1 exists only in the grid, so there is nothing stored to ask about.
    Escribe(1, 1, QStringLiteral("N1"));
    Quita(2, 1);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Hijos()->Celda_Texto(1, 1), QString());
}

// A colour's code is its key, so typing over it does not rename the colour. The form asks whether
// to delete the stored one, and the typed text becomes a new row whatever the answer.
TEST_F(Marcas, EscribirSobreElCodigoDeUnColorAlmacenadoAbreUnaFilaNueva)
{
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    Abre();
    Alt('M');
    Pulsa_Celda(Hijos(), 1, 1);
    dialogos.Responde(Boton_No);
    QTest::keyClick(Hijos(), Qt::Key_X);
    // Ends the cell edit so that the typed text reaches the grid before it is read.
    Hijos()->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el color: R1?")});
    // After the No, R1 is kept and pushed down to row 2, below the new row X.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("X"), QStringLiteral("R1"), QString()}));

    Pulsa_Celda(Hijos(), 1, 2);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(Hijos(), Qt::Key_Y);
    Hijos()->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el color: R1?")});
    // After the Yes, Y takes the place of R1. The table is empty because R1 was its only colour
    // and X and Y have not been saved.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QString()}));
    EXPECT_EQ(Colores_En_BD(), QString());
}

// Goes from E01 to E02, which has a brand and a standard colour, and then to E03, which has
// neither.
TEST_F(Marcas, CambioDeEmpresaRecargaLosColoresStandard)
{
    Marca("NK", "Nike");
    Marca("AD", "Adidas", "E02");
    Color("AD", "N1", "NEG", "A", "E02");
    Abre();
    Alt('M');
    // The form takes up the new company only when Refresh_data runs, so the company has to be set
    // first.
    ventana.empresa = QStringLiteral("E02");
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("AD")});
    // The mode survives the change because E02 has a brand to modify. With E03 there is none, and
    // the form falls back to query mode.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Hijos()->Lista_Combo(4, 1), QStringList{QStringLiteral("NEG: Negro")});
    EXPECT_EQ(Columna(4), (QStringList{QStringLiteral("NEG: Negro"), QString()}));

    // A company without standard colours offers none, not the previous company's.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Hijos()->MaxRows(), 1);
    EXPECT_TRUE(Hijos()->Lista_Combo(4, 1).isEmpty());
    // The status values are fixed and do not depend on the company, so this combo keeps both.
    EXPECT_EQ(Hijos()->Lista_Combo(5, 1), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}));
}

TEST_F(Marcas, LosAnchosDeLaGrillaVuelvenAlAbrirla)
{
    Abre();
    const double ancho = Hijos()->Ancho_Columna(2);
    Hijos()->Asigna_Ancho_Columna(2, ancho + 10);
    forma->close();
    // Lets the close finish before the stored setting is read.
    QApplication::processEvents();
    // The default is an empty string, which converts to 0, so a width that was never saved fails
    // here. The value must come back from text exactly, as the comparison allows no tolerance.
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selMARCA"), QStringLiteral("Columna2"), QString()).toDouble(), ancho + 10);
    Abre();
    EXPECT_EQ(Hijos()->Ancho_Columna(2), ancho + 10);
}

// Going back to query mode drops the unsaved edit, so the Alt+R that follows has nothing to write
// and shows no message.
TEST_F(Marcas, EnConsultaAceptarNoGrabaNada)
{
    Marca("NK", "Nike");
    Color("NK", "R1", "ROJ");
    const QString antes = Marcas_En_BD() + QLatin1Char('#') + Colores_En_BD();
    Abre();
    Alt('M');
    Escribe(2, 1, QStringLiteral("Otro"));
    Alt('C');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Marcas_En_BD() + QLatin1Char('#') + Colores_En_BD(), antes);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// The typed brand reuses the code NK and brings a colour with it. If the colours were saved
// despite the refusal, R1 would end up under the existing Nike brand, so the colour table must
// stay empty.
TEST_F(Marcas, CodigoDuplicadoSeRechazaYConservaLoEscrito)
{
    Marca("NK", "Nike");
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("NK"));
    Descripcion()->setPlainText(QStringLiteral("Otra"));
    Llena_Color(1, {QStringLiteral("R1"), QStringLiteral("Rojo"), QString(), QStringLiteral("ROJ"), QStringLiteral("A")});
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    // Mode, description and grid row are kept, so only the code needs to be typed again.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otra"));
    EXPECT_EQ(Hijos()->Celda_Texto(1, 1), QStringLiteral("R1"));
    EXPECT_EQ(Marcas_En_BD(), QStringLiteral("NK|Nike|Null|A"));
    EXPECT_EQ(Colores_En_BD(), QString());
}

}  // namespace
