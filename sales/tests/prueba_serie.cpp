// The series form: a series and its authorised ranges saved together, the checks of a range row,
// the rows a range's state locks, a range deleted with the later ones moving up, the change to a
// manual series, and the invoice templates of the report folder.
#include "frame/db/Conexion.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "sales/selSERIE.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

// Serves twice: as the window title the first test expects and as the section name handed to
// Borra_Configuracion. The leading space is part of both, so trimming it would break the title
// comparison.
const QString Seccion_Forma = QStringLiteral(" Series (selSERIE)");
// Tail of the duplicate message. The cases put "Se detectó que la autorización: " and the number
// before it and compare the whole text, so it has to match the form's wording letter for letter.
const QString Duplicada = QStringLiteral(
    ", está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA INFORMACION.");

// Main window for the tests that also answers with a branch code. The code is a public field, so
// SetUp can choose the branch before the form is opened.
class VentanaSucursal final : public VentanaPrueba {
public:
    QString ID_SUCURSAL() const override { return sucursal; }
    QString sucursal;
};

// Fixture for the form's tests. Company, branches and user are inserted once for the suite, while
// series and ranges are wiped before each test. A test puts its rows in with Serie and Rango,
// opens the form with Abre, works it by keys and cell texts, and then compares three things: the
// dialog texts, the widgets, and the stored ranges as Rangos_En_BD writes them.
class Series : public PruebaCatalogo<selSERIE> {
protected:
    // A static method of this name hides the base one, so the base has to be called by hand, and
    // first, because bd is used right after it. Branch code S1 is given to both companies, so a
    // branch is identified only together with its company.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', 'Series', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central'), "
            "('E01', 'S2', 'Norte'), ('E02', 'S1', 'Otra');")
                        .arg(bd->Usuario()));
    }
    // Leaves each test with no series, a folder of templates, and the global settings the form
    // works with. All of it has to be in place before the test calls Abre.
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Ranges go first, then the series they belong to. The companies, branches and user from
        // SetUpTestSuite stay.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_SERIE_CORRELATIVO; DELETE FROM GN_SERIE;"));
        // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs
        // against a folder that could not be created.
        ASSERT_TRUE(carpeta.isValid());
        // Opening for writing is enough to create each file, empty; the QFile closes it at the end
        // of the round. The names matter, not the contents: two begin with Factura_, one with
        // Documento_CC_, and Otro.rpt is there to be left out of the invoice list.
        for (const char* archivo : {"Factura_Estandar.rpt", "Factura_Ticket.rpt", "Documento_CC_Recibo.rpt", "Otro.rpt"}) {
            QFile f(carpeta.filePath(QLatin1String(archivo)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // QTemporaryDir gives its path without a final separator, so one is added to make a prefix
        // to which a file name can be joined.
        Ruta_Reportes = carpeta.path() + QLatin1Char('/');
        // Set again for every test because the format is a global and two tests change it to month
        // first.
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        principal.empresa = QStringLiteral("E01");
        principal.sucursal = QStringLiteral("S1");
        // The pointer refers to a member of the fixture object, which gtest builds anew for each
        // test. It is good only while that object lives, hence the assignment in every SetUp.
        Forma_Principal = &principal;
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("selSERIE-CORRELATIVO"));
    }
    // The folder disappears with the fixture object, so the global path is cleared rather than
    // left naming a directory that no longer exists.
    void TearDown() override
    {
        PruebaCatalogo::TearDown();
        Ruta_Reportes.clear();
    }
    // Inserts a series straight into the table, without the form and its checks. formato goes into
    // the SQL unquoted: a caller passes Null or a literal with its own quotes, such as
    // 'Factura_Vieja'. Invoicing (MODULO_FA) is ticked for each series made here.
    void Serie(const char* codigo, const char* tipo = "A", const char* formato = "Null", const char* sucursal = "S1",
               const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, "
                                   "TIPO_CORRELATIVO, MODULO_FA, FORMATO_FA) VALUES ('%1', '%2', '%3', 'Serie %3', '%4', 'S', %5)")
                        .arg(QLatin1String(empresa), QLatin1String(sucursal), QLatin1String(codigo), QLatin1String(tipo),
                             QLatin1String(formato)));
    }
    // Inserts a range without the form's checks. The company is fixed at E01 and the alert at 10,
    // which is why 10 turns up in the expected texts. actual is unquoted, so "Null" becomes an SQL
    // null and "50" a number.
    void Rango(const char* serie, int secuencia, int inicial, int final, const char* autorizacion, const char* estado = "P",
               const char* actual = "Null", const char* sucursal = "S1")
    {
        // Each arg call fills the lowest placeholders still open, so the calls must keep this
        // order: the first takes %1 and %2, the three numbers take %3 to %5, and the last takes %6
        // to %8.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, "
                                   "NUMERO_INI, NUMERO_FIN, NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
                                   "VALUES ('E01', '%1', '%2', %3, %4, %5, %6, 10, '%7', '%8')")
                        .arg(QLatin1String(sucursal), QLatin1String(serie))
                        .arg(secuencia)
                        .arg(inicial)
                        .arg(final)
                        .arg(QLatin1String(actual), QLatin1String(autorizacion), QLatin1String(estado)));
    }
    // Writes the ranges of all branches as one text, for example "A1|1-100|Null|10|N-1 del:
    // 15/03/2009|P": series and sequence, first and last number, last used, alert, authorisation,
    // state. The inner coalesce is needed because a null would make the whole row null and
    // string_agg would skip it; the outer one turns "no ranges" into an empty text. Rows are
    // ordered by branch, but the branch itself is not written.
    QString Rangos_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_SERIE) || SECUENCIA || '|' || NUMERO_INI || '-' || NUMERO_FIN || '|' || "
            "coalesce(NUMERO_ACT::text, 'Null') || '|' || AVISO_CANT_FALTA || '|' || NUMERO_AUTORIZACION || '|' || "
            "ESTADO_CORRELATIVO, ';' ORDER BY CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA), '') FROM GN_SERIE_CORRELATIVO"));
    }
public:
    // The grid and the user's typing into it, also for the cases' own steps.
    Grid* G() { return forma->CORRELATIVO; }
    // Public, like its neighbours, because the cases of the badly filled rows call it through a
    // Series&. TEST_F derives a class from this one, and from there protected members cannot be
    // reached through a reference to the base.
    void Escribe(int col, int fila, const QString& texto) { Escribe_Celda(G(), col, fila, texto); }
    // A whole range row as the user types it; an empty value leaves that cell alone.
    void Llena_Rango(int fila, const QStringList& valores)
    {
        // List position c goes to grid column c + 1, so the sixth text, at index 5, lands in
        // column 6, the authorisation date.
        for (int c = 0; c < valores.size(); ++c)
            if (!valores.at(c).isEmpty()) Escribe(c + 1, fila, valores.at(c));
    }

protected:
    QComboBox* Combo(const char* nombre) { return Campo<QComboBox>(nombre); }
    // The frame's title names the current mode, which is how the tests tell adding, modifying and
    // the rest apart.
    QString Modo() { return forma->Mantenimiento->title(); }

    QTemporaryDir carpeta;
    VentanaSucursal principal;
};

// Follows one series from the empty form to the tables: what the form shows on opening, what
// adding enables, what is stored, and the blank form left for the next series.
TEST_F(Series, AgregarGrabaLaSerieConSusRangosYLaPlantillaDeLaCarpeta)
{
    // Same code as the series added below but in branch S2, so it shows both that the list is
    // limited to S1 and that a code may repeat in another branch.
    Serie("B", "A", "Null", "S2");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    // Only the branch's series.
    EXPECT_EQ(Codigos(), QStringList());
    Comprueba_Etiquetas({{"CODIGO_SERIE", "Serie :"}, {"DESCRIPCION_SERIE", "Descripción :"}, {"TIPO_CORRELATIVO", "Tipo :"},
                         {"ESTADO_SERIE", "Estado :"}, {"CANTIDAD_DET_FACTURA", "Líneas de detalle :"},
                         {"FORMATO_FA", "Formato :"}, {"FORMATO_CC", "Formato :"}});
    // Row 0 holds the headings. Two of them end in spaces, and the comparison is exact.
    QStringList titulos;
    for (int c = 1; c <= 8; ++c) titulos << G()->Celda_Texto(c, 0);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Inicial"), QStringLiteral("Final  "), QStringLiteral("Ult. Corr"),
                                    QStringLiteral("Alerta "), QStringLiteral("Autorización"), QStringLiteral("F.Autoriza"),
                                    QStringLiteral("F.Ingreso"), QStringLiteral("U.Ingreso")}));
    EXPECT_TRUE(G()->Columna_Oculta(9));
    // The list keeps the Factura_ beginning and drops the .rpt ending. Neither Otro nor the
    // Documento_CC_ file may appear in it.
    QStringList plantillas;
    for (int i = 0; i < Combo("FORMATO_FA")->count(); ++i) plantillas << Combo("FORMATO_FA")->itemText(i);
    EXPECT_EQ(plantillas, (QStringList{QStringLiteral("Factura_Estandar"), QStringLiteral("Factura_Ticket")}));
    EXPECT_EQ(Combo("FORMATO_CC")->itemText(0), QStringLiteral("Documento_CC_Recibo"));
    Comprueba_Detalle_Cabe({forma->MODULOS, forma->frmCORRELATIVO});

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Combo("TIPO_CORRELATIVO")->currentText(), QStringLiteral("A: Automático"));
    EXPECT_EQ(Combo("ESTADO_SERIE")->currentText(), QStringLiteral("A: Activa"));
    // The invoice template stays disabled until MODULO_FA is ticked, so the tick further down has
    // to come before the choice of template.
    EXPECT_FALSE(Combo("FORMATO_FA")->isEnabled());
    // Typed in lower case on purpose: the stored code and the list are expected to show "B".
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_SERIE"), QStringLiteral("b"));
    Campo<QPlainTextEdit>("DESCRIPCION_SERIE")->setPlainText(QStringLiteral("Facturas B"));
    forma->MODULO_FA->setChecked(true);
    EXPECT_TRUE(Combo("FORMATO_FA")->isEnabled());
    // Index 1 is Factura_Ticket, the second entry of the list checked above.
    Combo("FORMATO_FA")->setCurrentIndex(1);
    QTest::keyClicks(Campo<QLineEdit>("CANTIDAD_DET_FACTURA"), QStringLiteral("20"));
    // The date is typed as bare digits; 15032009 under dd/MM/yyyy ends up stored as 15/03/2009.
    Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("0"), QStringLiteral("5"),
                    QStringLiteral("AUT-1"), QStringLiteral("15032009")});
    Agrega_Fila(G(), true);
    // The empty third text leaves "Ult. Corr" untouched, while row 1 has 0 typed there, so the two
    // ways of giving no last number are both covered.
    Llena_Rango(2, {QStringLiteral("501"), QStringLiteral("900"), QString(), QStringLiteral("5"), QStringLiteral("AUT-2"),
                    QStringLiteral("16032009")});
    // Leaves a third row blank: saving must neither complain about it nor store it.
    Agrega_Fila(G(), true);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // In the expected text, "AS" is the automatic type followed by the invoicing mark, and
    // "NNullA" is MODULO_CC off, no FORMATO_CC, and the active state. The branch filter keeps out
    // the series B of S2.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_SERIE) || '|' || DESCRIPCION_SERIE || '|' || TIPO_CORRELATIVO || "
                                       "MODULO_FA || '|' || FORMATO_FA || '|' || CANTIDAD_DET_FACTURA || '|' || MODULO_CC || "
                                       "coalesce(FORMATO_CC, 'Null') || ESTADO_SERIE FROM GN_SERIE WHERE CODIGO_SUCURSAL = 'S1'")),
              QStringLiteral("B|Facturas B|AS|Factura_Ticket|20|NNullA"));
    // "Ult. Corr" 0 or empty is stored as Null; the number and day-first date make the authorisation.
    EXPECT_EQ(Rangos_En_BD(), QStringLiteral("B1|1-500|Null|5|AUT-1 del: 15/03/2009|P;B2|501-900|Null|5|AUT-2 del: 16/03/2009|P"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Campo<QLineEdit>("CODIGO_SERIE")->text(), QString());
    EXPECT_EQ(G()->MaxRows(), 1);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("B")});
}

// Each case fills the range grid wrongly and saves. Every round must give one message, leave the
// cursor at the offending row and column, keep the modifying mode and store no range.
TEST_F(Series, UnaFilaDeRangoMalLlenadaDeshaceTodoElGrabado)
{
    // A is the series being edited. Z sits in another branch and owns OTRA-9, so the duplicate
    // check has to look beyond the branch on screen.
    Serie("A");
    Serie("Z", "A", "Null", "S2");
    Rango("Z", 1, 1, 100, "OTRA-9 del: 01/01/2020", "P", "Null", "S2");
    const QString vacia = QStringLiteral("No puede dejar de ingresar valor en: ");
    // The cases are plain data plus a function that does the typing. The function receives the
    // fixture as a parameter, so the lambdas need no capture.
    const struct {
        const char* nombre;
        std::function<void(Series&)> llena;
        QString mensaje;
        int fila, col;  // the cell left active
    } casos[] = {
        {"fila tecleada y borrada",
         [](Series& s) {
             // A row that was typed in and then emptied is not treated like an untouched one: it
             // is refused at its first column, whereas the blank last row of the previous test is
             // passed over.
             s.Escribe(1, 1, QStringLiteral("7"));
             s.G()->Asigna_Texto(1, 1, QString());
         },
         vacia + QStringLiteral("INICIAL"), 1, 1},
        {"sin autorizacion",
         [](Series& s) { s.Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("9"), {}, QStringLiteral("1"), {}, QStringLiteral("01012020")}); },
         vacia + QStringLiteral("AUTORIZACIÓN"), 1, 5},
        {"fecha corta",
         [](Series& s) {
             // Five texts stop short of column 6. The date is then put in with Asigna_Texto
             // instead of typing, so the badly formed text is there for the save to judge.
             s.Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("9"), {}, QStringLiteral("1"), QStringLiteral("N1")});
             s.G()->Asigna_Texto(6, 1, QStringLiteral("1/1/2020"));
         },
         QStringLiteral("Ingrese correctamente la fecha de autorización"), 1, 6},
        {"autorizacion de otra sucursal",
         [](Series& s) {
             // The stored OTRA-9 carries 01/01/2020 and this one 02/02/2021. Refusal is still
             // expected, so the number alone decides, not the number with its date.
             s.Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("9"), {}, QStringLiteral("1"), QStringLiteral("OTRA-9"),
                               QStringLiteral("02022021")});
         },
         QStringLiteral("Se detectó que la autorización: OTRA-9") + Duplicada, 1, 1},
        {"dos filas con la misma autorizacion",
         [](Series& s) {
             // Neither row is stored yet and their dates differ. The message is expected at row 2,
             // the second to use N5, and row 1 must not remain in the table either.
             s.Llena_Rango(1, {QStringLiteral("1"), QStringLiteral("9"), {}, QStringLiteral("1"), QStringLiteral("N5"),
                               QStringLiteral("02022021")});
             Agrega_Fila(s.G(), true);
             s.Llena_Rango(2, {QStringLiteral("10"), QStringLiteral("19"), {}, QStringLiteral("1"), QStringLiteral("N5"),
                               QStringLiteral("03022021")});
         },
         QStringLiteral("Se detectó que la autorización: N5") + Duplicada, 2, 1},
    };
    Abre();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each round goes back to the first series and enters modification again, and Alt('L') at
        // its end cancels, so one case's cells do not reach the next.
        Alt('P');
        Alt('M');
        caso.llena(*this);
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{caso.mensaje});
        // The expected text is the same for all cases: Z's range and nothing of A.
        EXPECT_EQ(Rangos_En_BD(), QStringLiteral("Z1|1-100|Null|10|OTRA-9 del: 01/01/2020|P"));
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
        EXPECT_EQ(G()->ActiveRow(), caso.fila);
        EXPECT_EQ(G()->ActiveCol(), caso.col);
        Alt('L');
    }
}

TEST_F(Series, LaFechaDeAutorizacionSoloSeTomaCompletaYLaMalTecleadaNoSePierde)
{
    Serie("A");
    Rango("A", 1, 1, 100, "N-1 del: 15/03/2009");
    const QString antes = QStringLiteral("A1|1-100|Null|10|N-1 del: 15/03/2009|P");
    const QString mal = QStringLiteral("Ingrese correctamente la fecha de autorización");
    // Accepted dates have two-digit day and month and a four-digit year, typed with or without
    // separators: 02041998 shows as 02/04/1998. "31022009" is complete but names no real day, so
    // it is refused. With month first, 03/01/2009 is stored as 01/03/2009, since the store keeps
    // the day in front.
    const struct {
        const char* formato;
        const char* tecleado;
        const char* celda;     // what the cell shows once left
        const char* guardado;  // the stored range; empty: the save is refused
    } casos[] = {
        {"dd/MM/yyyy", "01/03/2009", "01/03/2009", "A1|1-100|Null|10|N-1 del: 01/03/2009|P"},
        {"dd/MM/yyyy", "02041998", "02/04/1998", "A1|1-100|Null|10|N-1 del: 02/04/1998|P"},
        {"dd/MM/yyyy", "1/3/09", "1/3/09", ""},
        {"dd/MM/yyyy", "2/4/1998", "2/4/1998", ""},
        {"dd/MM/yyyy", "01/03/09", "01/03/09", ""},
        {"dd/MM/yyyy", "1/3/0", "1/3/0", ""},
        {"dd/MM/yyyy", "1/3", "1/3/", ""},
        {"dd/MM/yyyy", "31022009", "31/02/2009", ""},
        {"MM/dd/yyyy", "03/01/2009", "03/01/2009", "A1|1-100|Null|10|N-1 del: 01/03/2009|P"},
        {"MM/dd/yyyy", "3/1/09", "3/1/09", ""},
        {"MM/dd/yyyy", "13/1/09", "13/1/09", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.tecleado);
        // An accepted case changes the stored date, so it is put back each round; otherwise the
        // refused cases could not be compared with antes.
        bd->Ejecuta(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET NUMERO_AUTORIZACION = 'N-1 del: 15/03/2009'"));
        // Set before Abre, and every round opens its own form, so that form works with the round's
        // format from the start.
        Formato_Fecha = QLatin1String(c.formato);
        Abre();
        Alt('P');
        Alt('M');
        G()->setFocus();
        Escribe(6, 1, QLatin1String(c.tecleado));
        // Checked before saving, which separates what leaving the cell does to the text from what
        // the save accepts.
        EXPECT_EQ(G()->Celda_Texto(6, 1), QLatin1String(c.celda));
        Alt('R');
        if (*c.guardado) {
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
            EXPECT_EQ(Rangos_En_BD(), QLatin1String(c.guardado));
        } else {
            // Neither the old date nor a guess is saved in its place: the user is told, at the cell.
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList{mal});
            EXPECT_EQ(Rangos_En_BD(), antes);
            EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
            EXPECT_EQ(G()->ActiveRow(), 1);
            EXPECT_EQ(G()->ActiveCol(), 6);
            EXPECT_EQ(G()->Celda_Texto(6, 1), QLatin1String(c.celda));
        }
        // Pending events are run after closing, so that the old form has been dealt with before
        // the next round opens another.
        forma->close();
        QApplication::processEvents();
    }
}

TEST_F(Series, ElEstadoDelRangoDecideQueSePuedeCambiar)
{
    Serie("A");
    // One range for each state: A is in use with 50 as its last number, C is locked completely,
    // and P is still open. The second authorisation is written with no colon and with dashes, so
    // reading it back has to cope with both spellings.
    Rango("A", 1, 1, 100, "N-1 del: 15/03/2009", "A", "50");
    Rango("A", 2, 101, 200, "N-2 del 16-03-2009", "C");
    Rango("A", 3, 201, 300, "N-3 del: 17/03/2009", "P");
    // Month first on screen while the store holds the day first, so a mix-up would show:
    // 15/03/2009 has to be read as 03/15/2009.
    Formato_Fecha = QStringLiteral("MM/dd/yyyy");
    Abre();
    // Read back in the user's order, whatever separator the store wrote.
    EXPECT_EQ(Textos_Columna(G(), 5), (QStringList{QStringLiteral("N-1"), QStringLiteral("N-2"), QStringLiteral("N-3"), QString()}));
    EXPECT_EQ(G()->Celda_Texto(6, 1), QStringLiteral("03/15/2009"));
    EXPECT_EQ(G()->Celda_Texto(6, 2), QStringLiteral("03/16/2009"));
    EXPECT_EQ(G()->Formato(1, 1).color_texto, QColor(0, 0, 255));
    EXPECT_EQ(G()->Formato(1, 2).color_texto, QColor(192, 192, 192));
    Alt('M');
    for (int c = 1; c <= 8; ++c) {
        // In state A only columns 3 and 4, last number and alert, can be edited; in C none; in P
        // columns 1 to 6, while the entry date and user in 7 and 8 stay locked.
        EXPECT_EQ(G()->Bloqueada(c, 1), c != 3 && c != 4) << c;
        EXPECT_TRUE(G()->Bloqueada(c, 2)) << c;
        EXPECT_EQ(G()->Bloqueada(c, 3), c >= 7) << c;
    }
    // The range in use changes in place, without the duplicate test; its date goes back day first.
    // Taking the focus puts the cursor on the first cell: the grid has it before the click.
    G()->setFocus();
    // The alert goes from 10 to 7, and the last number from 50 to 0, which is stored as Null.
    Escribe(4, 1, QStringLiteral("7"));
    G()->Asigna_Texto(3, 1, QStringLiteral("0"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Only the first range differs. The second keeps its dashes and missing colon, so its
    // authorisation was not written back in the form's own style.
    EXPECT_EQ(Rangos_En_BD(), QStringLiteral("A1|1-100|Null|7|N-1 del: 15/03/2009|A;A2|101-200|Null|10|N-2 del 16-03-2009|C;"
                                             "A3|201-300|Null|10|N-3 del: 17/03/2009|P"));
}

TEST_F(Series, BorrarUnRangoRecorreLosSiguientesEnUnaTransaccion)
{
    Serie("A");
    Rango("A", 1, 1, 100, "N-1 del: 01/01/2020");
    Rango("A", 2, 101, 200, "N-2 del: 01/01/2020");
    Rango("A", 3, 201, 300, "N-3 del: 01/01/2020");
    Abre();
    Alt('M');
    // The row to delete is the active one, so row 2 is activated before Shift+Delete; the grid
    // needs the focus to receive the key.
    auto borra_fila_2 = [this] {
        G()->setFocus();
        G()->Activa(1, 2);
        QTest::keyClick(G(), Qt::Key_Delete, Qt::ShiftModifier);
    };
    // The answer is set before the key is sent, because the question comes up while the key is
    // being handled.
    dialogos.Responde(Boton_No);
    borra_fila_2();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la secuencia : 2?")});
    // Three ranges and the blank row at the end: after No, nothing has left the grid.
    EXPECT_EQ(G()->MaxRows(), 4);
    dialogos.Responde(Boton_Si);
    borra_fila_2();
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // The old third range is now sequence 2 and keeps its numbers 201-300 and its authorisation.
    // Alt('R') has not been pressed, so the deletion is stored at once and does not wait for the
    // save.
    EXPECT_EQ(Rangos_En_BD(), QStringLiteral("A1|1-100|Null|10|N-1 del: 01/01/2020|P;A2|201-300|Null|10|N-3 del: 01/01/2020|P"));
    EXPECT_EQ(Textos_Columna(G(), 5), (QStringList{QStringLiteral("N-1"), QStringLiteral("N-3"), QString()}));
    // Cancelar does not bring it back.
    Alt('L');
    EXPECT_EQ(Textos_Columna(G(), 5), (QStringList{QStringLiteral("N-1"), QStringLiteral("N-3"), QString()}));
}

TEST_F(Series, PasarAManualPreguntaYBorraLosRangos)
{
    Serie("A", "T");
    Rango("A", 1, 1, 100, "N-1 del: 01/01/2020");
    Abre();
    Alt('M');
    const QString pregunta = QStringLiteral("Se detectó que existe definición de rangos de correlativos, está seguro de cambiar el "
                                            "tipo de correlativo ? SE ELIMINARA LA DEFINICION DE CORRELATIVOS!!.");
    // No keeps the ranges and makes the series automatic, even a ticket one.
    dialogos.Responde(Boton_No);
    // Index 2 is the manual type. Changing the selection is enough to bring up the question,
    // before any save.
    Combo("TIPO_CORRELATIVO")->setCurrentIndex(2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    EXPECT_EQ(Combo("TIPO_CORRELATIVO")->currentText(), QStringLiteral("A: Automático"));
    EXPECT_TRUE(forma->frmCORRELATIVO->isVisible());
    EXPECT_NE(Rangos_En_BD(), QString());
    dialogos.Responde(Boton_Si);
    // After No the box stands at automatic, so choosing index 2 is a real change again and the
    // question returns; QComboBox signals nothing when the index stays the same.
    Combo("TIPO_CORRELATIVO")->setCurrentIndex(2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    // The ranges are gone as soon as Yes is given, while the new type is checked only after
    // Alt('R').
    EXPECT_EQ(Rangos_En_BD(), QString());
    EXPECT_FALSE(forma->frmCORRELATIVO->isVisible());
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT TIPO_CORRELATIVO FROM GN_SERIE")), QStringLiteral("M"));
}

TEST_F(Series, UnaPlantillaQueNoEstaEnLaCarpetaNoSeMuestraNiSeGuarda)
{
    // No file in the folder is called Factura_Vieja, whereas Factura_Estandar exists, so the two
    // series differ only in whether their template can be found.
    Serie("A", "A", "'Factura_Vieja'");
    Serie("B", "A", "'Factura_Estandar'");
    Abre();
    EXPECT_EQ(Combo("FORMATO_FA")->currentIndex(), -1);
    Alt('U');
    EXPECT_EQ(Combo("FORMATO_FA")->currentText(), QStringLiteral("Factura_Estandar"));
    Alt('P');
    Alt('M');
    // Saved without touching the template: the box has no selection, so Null replaces the stored
    // Factura_Vieja.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT coalesce(FORMATO_FA, 'Null') FROM GN_SERIE WHERE CODIGO_SERIE = 'A'")),
              QStringLiteral("Null"));
    // Unticking invoicing empties and locks the template and the line count.
    Alt('U');
    Alt('M');
    // A line count is put in first so that its disappearance on unticking can be seen.
    Campo<QLineEdit>("CANTIDAD_DET_FACTURA")->setText(QStringLiteral("12"));
    forma->MODULO_FA->setChecked(false);
    EXPECT_FALSE(Combo("FORMATO_FA")->isEnabled());
    EXPECT_EQ(Combo("FORMATO_FA")->currentIndex(), -1);
    EXPECT_EQ(Campo<QLineEdit>("CANTIDAD_DET_FACTURA")->text(), QString());
    Alt('R');
    // "NNull" is the invoicing mark N followed by a template that is now null.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MODULO_FA || coalesce(FORMATO_FA, 'Null') FROM GN_SERIE WHERE CODIGO_SERIE = 'B'")),
              QStringLiteral("NNull"));
}

}  // namespace
