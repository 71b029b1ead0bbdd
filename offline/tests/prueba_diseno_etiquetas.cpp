/*
 * Drives the Datamax, TSC and other-printer label layout windows with key presses, button actions
 * and list choices, then compares the files they save and the streams they print byte by byte. The
 * fixture holds one open window at a time and finds its controls by object name, so the helpers
 * that type, choose and press need a window opened first. A typical test seeds or omits a layout
 * file, opens a window, edits it, saves or prints, and reads back the file, the printer output and
 * the messages shown. Later tests print real labels from the saved layouts and open the windows
 * inside a work area.
 */
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Sistema.h"
#include "labels/DisenoEtiquetas.h"
#include "labels/Etiquetas.h"
#include "labels/manETIQUETA.h"
#include "labels/manETIQUETA_OTRAS.h"
#include "labels/manETIQUETA_TSC.h"
#include "tests/support/PruebaEtiquetas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Layout lines "key=value", each ended by CR LF.
QByteArray Lineas(const std::vector<std::pair<const char*, const char*>>& lineas)
{
    // The bytes of key and value are copied without conversion, so text beyond ASCII must be given
    // already in the file's encoding: "ni\xf1o" stands for "niño" in an expected file.
    QByteArray r;
    for (const auto& [clave, valor] : lineas) r += QByteArray(clave) + '=' + QByteArray(valor) + "\r\n";
    return r;
}

// What the Datamax window saves when no file exists. Files are compared as whole byte arrays, so
// the order of the pairs is part of the expectation as much as the values are. Some tests also
// write these lines first as a ready-made layout.
const std::vector<std::pair<const char*, const char*>> Datamax_Omision = {
    {"GEN_LPT1", "False"},     {"GEN_COM1", "True"},          {"GEN_DOBLE", "1"},          {"GEN_FEED", "0"},
    {"GEN_BOLD", "1"},         {"GEN_PUNTOS", "11"},          {"CBAR_X", "10"},            {"CBAR_Y", "0"},
    {"CBAR_ALTO", "000"},      {"CBAR_MH", "1"},              {"CBAR_MW", "0"},            {"CBAR_ROTACION", "1"},
    {"CBAR_TPO", "E"},         {"DES_X", "10"},               {"DES_Y", "50"},             {"DES_FONT", "A08"},
    {"DES_MH", "2"},           {"DES_MW", "1"},               {"DES_ROTACION", "1"},       {"DES_TPO", "9"},
    {"DEMO_CANTIDAD", "1"},    {"DEMO_DESCRIPCION", "Pantalon Q1500.00"}, {"DEMO_CBAR", "PANTALON001"}};

// The TSC counterpart, again in the order of the file. List fields appear with the text that is
// stored and not with their index: BC_CBO_TIPO holds "128". The DEMO_ fields are absent because
// this window does not save them, unlike the Datamax one.
const std::vector<std::pair<const char*, const char*>> Tsc_Omision = {
    {"DES_CBO_MAGY", "1"},      {"DES_CBO_MAGX", "1"},      {"DES_CBO_TIPO", "2"},        {"DES_Y", "16"},
    {"DES_X", "7"},             {"DES_CBO_ROTAR", "0"},     {"BC_NAR1", "2"},             {"BC_NAR2", "4"},
    {"BC_CBO_ROTAR", "0"},      {"BC_ALTO", "10"},          {"BC_X", "12"},               {"BC_Y", "1"},
    {"BC_CBO_TIPO", "128"},     {"BC_CBO_LEGIBLE", "1"},    {"GEN_IMPRESORA", "TSC TTP-244 Plus"},
    {"GEN_OFFSET", "0"},        {"GEN_GAP_VERTICAL", "3"},  {"GEN_CBO_SENSOR", "0"},      {"GEN_CBO_DENSIDAD", "7"},
    {"GEN_CBO_VELOCIDAD", "2"}, {"GEN_ALTO", "25"},         {"GEN_ANCHO", "50"}};

// Both the Datamax and the TSC test print must show exactly this text, as their only message, when
// the print succeeds.
const QString Aviso_Prueba = QStringLiteral("La configuración utilizada para la impresión de prueba NO se ha grabado, para "
                                            "confirmar los cambios, utilice el boton ACEPTAR");

// The fixture owns the window under test through forma. C, and with it Caja, Lista and Pulsa,
// searches below that window, so they follow whichever window was opened last.
class Diseno : public PruebaEtiquetas {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the calls after it rely on its members. The two
        // texts passed on are the exact window titles, double space included, which the tests
        // below also expect from windowTitle().
        PruebaEtiquetas::SetUp();
        for (const char* s : {"Diseño de etiqueta  (manETIQUETA)", "Diseño etiqueta  (manETIQUETA_TSC)"})
            Borra_Configuracion(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so no form is left open while that
        // runs. Deleting is harmless when the window has already gone, because forma is then null.
        delete forma;
        PruebaEtiquetas::TearDown();
    }
    // Replaces the open window with a new F. The old one is deleted without a close event, so a
    // test that wants a real closing calls Cierra first. The window is shown and activated, and
    // pending events are handled, because the tests send it keys and check the focus. The returned
    // pointer is valid only until the next Abre or Cierra.
    template <typename F> F* Abre()
    {
        delete forma;
        auto* f = new F;
        forma = f;
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    void Cierra()
    {
        // Closing may already destroy the window. In that case forma becomes null by itself and
        // the delete that follows does nothing; otherwise the delete frees it.
        if (forma) forma->close();
        delete forma;
    }
    // Searches the whole tree below the window for a control with both this name and type T. A
    // miss, or no open window, records a failure with the name but does not stop the test, and
    // null is returned. Callers use the result at once, so the name must exist.
    template <typename T> T* C(const char* nombre)
    {
        T* control = forma ? forma->findChild<T*>(QLatin1String(nombre)) : nullptr;
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QLineEdit* Caja(const char* nombre) { return C<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return C<QComboBox>(nombre); }
    // Only builds the path and creates nothing, so the same call serves for seeding a file,
    // reading it and checking that it does not exist.
    QString Archivo(const char* nombre) { return carpeta.filePath(QLatin1String(nombre)); }
    // Presses a button of the toolbar Botones by its key, as a click would.
    void Pulsa(const char* clave)
    {
        // The action is triggered directly, which leaves the keyboard focus where it was; tests
        // that check the focus after a press depend on this. A key that matches no action presses
        // nothing and records no failure.
        auto* barra = C<QToolBar>("Botones");
        for (QAction* a : barra->actions())
            if (a->objectName() == QLatin1String(clave)) a->trigger();
    }
    // Replaces a box's content through key events instead of setText, so that the limits on length
    // and on accepted characters apply as they do for a user.
    void Escribe_En(const char* nombre, const QString& texto)
    {
        QLineEdit* caja = Caja(nombre);
        caja->setFocus();
        caja->selectAll();
        // With no characters to type, nothing would replace the selection, so one Backspace
        // deletes it and leaves the box empty.
        if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Backspace);
        // Letters beyond ASCII go with their text, as a keyboard sends them.
        for (const QChar c : texto) {
            if (c.unicode() < 128) QTest::keyClick(caja, c.toLatin1());
            else QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Types each value into its field, over what it held.
    void Teclea(std::initializer_list<std::pair<const char*, const char*>> valores)
    {
        for (const auto& [campo, valor] : valores) Escribe_En(campo, QString::fromUtf8(valor));
    }
    // Selects the entry of each list by its index.
    void Elige(std::initializer_list<std::pair<const char*, int>> entradas)
    {
        // The index counts from 0 and is seldom the stored value: index 2 of CBAR_ROTACION is the
        // entry "3: 180°", saved as "3".
        for (const auto& [lista, indice] : entradas) Lista(lista)->setCurrentIndex(indice);
    }

    // Turns null when the window is destroyed by anyone, which lets a test ask after Escape
    // whether it is still visible without touching a deleted object.
    QPointer<QWidget> forma;
};

// ---- Datamax --------------------------------------------------------------------------------------

TEST_F(Diseno, DatamaxSinArchivoGrabaLasOmisiones)
{
    auto* f = Abre<manETIQUETA>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Diseño de etiqueta  (manETIQUETA)"));
    Pulsa("Aceptar");
    EXPECT_EQ(Lee_Bytes(Archivo("Datamax.txt")), Lineas(Datamax_Omision));
    // Nothing else: no message, and the window stays open.
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_TRUE(f->isVisible());
}

// A full round trip: change each field from its default, save, reopen, compare the controls, and
// save again to the same bytes.
TEST_F(Diseno, DatamaxGrabadoSeLeeIgual)
{
    Abre<manETIQUETA>();
    // Selecting LPT1 must also clear COM1, which the expected file shows as GEN_COM1=False. The
    // three clicks after it toggle the defaults 1, 0, 1 into 0, 1, 0.
    C<QRadioButton>("GEN_LPT1")->click();
    C<QCheckBox>("GEN_DOBLE")->click();
    C<QCheckBox>("GEN_FEED")->click();
    C<QCheckBox>("GEN_BOLD")->click();
    Teclea({{"GEN_PUNTOS", "22"}, {"CBAR_X", "15"}, {"CBAR_Y", "7"}, {"CBAR_ALTO", "080"}, {"CBAR_TPO", "A"},
            {"DES_X", "20"}, {"DES_Y", "120"}, {"DES_FONT", "S01"}, {"DES_TPO", "2"}, {"DEMO_CANTIDAD", "12"},
            {"DEMO_DESCRIPCION", "Camisa niño"}, {"DEMO_CBAR", "CAM001"}});
    // The MH and MW lists start at 0, so index and stored value agree. The rotation lists start at
    // 1, so indexes 2 and 3 are saved as "3" and "4".
    Elige({{"CBAR_MH", 3}, {"CBAR_MW", 9}, {"CBAR_ROTACION", 2}, {"DES_MH", 0}, {"DES_MW", 4}, {"DES_ROTACION", 3}});
    // Enter in any field saves.
    QTest::keyClick(Caja("DEMO_CBAR"), Qt::Key_Return);
    // Texts are typed as Unicode but saved with one byte per character, so the ñ of "Camisa niño"
    // must be the single byte F1. Leading zeros stay too, as in CBAR_ALTO "080".
    const QByteArray esperado = Lineas({{"GEN_LPT1", "True"},      {"GEN_COM1", "False"},   {"GEN_DOBLE", "0"},
                                        {"GEN_FEED", "1"},         {"GEN_BOLD", "0"},       {"GEN_PUNTOS", "22"},
                                        {"CBAR_X", "15"},          {"CBAR_Y", "7"},         {"CBAR_ALTO", "080"},
                                        {"CBAR_MH", "3"},          {"CBAR_MW", "9"},        {"CBAR_ROTACION", "3"},
                                        {"CBAR_TPO", "A"},         {"DES_X", "20"},         {"DES_Y", "120"},
                                        {"DES_FONT", "S01"},       {"DES_MH", "0"},         {"DES_MW", "4"},
                                        {"DES_ROTACION", "4"},     {"DES_TPO", "2"},        {"DEMO_CANTIDAD", "12"},
                                        {"DEMO_DESCRIPCION", "Camisa ni\xf1o"}, {"DEMO_CBAR", "CAM001"}});
    EXPECT_EQ(Lee_Bytes(Archivo("Datamax.txt")), esperado);
    // The check box's own font follows its state. It is checked here after a click and again
    // below, after the state was read from the file.
    EXPECT_FALSE(C<QCheckBox>("GEN_BOLD")->font().bold());

    // A new window object can show these values only if it reads them from the file.
    Cierra();
    Abre<manETIQUETA>();
    EXPECT_TRUE(C<QRadioButton>("GEN_LPT1")->isChecked());
    EXPECT_FALSE(C<QRadioButton>("GEN_COM1")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("GEN_DOBLE")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("GEN_FEED")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("GEN_BOLD")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("GEN_BOLD")->font().bold());
    // The file holds just "3"; the entry is found again by the text it begins with.
    EXPECT_EQ(Lista("CBAR_ROTACION")->currentText(), QStringLiteral("3: 180°"));
    EXPECT_EQ(Lista("DES_ROTACION")->currentText(), QStringLiteral("4: 270°"));
    EXPECT_EQ(Caja("DES_FONT")->text(), QStringLiteral("S01"));
    EXPECT_EQ(Caja("DEMO_DESCRIPCION")->text(), QStringLiteral("Camisa niño"));
    // Saved again unchanged, the file is the same.
    Pulsa("Aceptar");
    EXPECT_EQ(Lee_Bytes(Archivo("Datamax.txt")), esperado);
}

// A stored value that no list entry begins with leaves the list empty, and it is saved empty; a
// value with a colon is stored up to the colon; lines no field begins are ignored.
TEST_F(Diseno, DatamaxValoresRarosDelArchivo)
{
    // The seed mixes a rotation no entry begins with, an empty value, an unknown key and both
    // ports off. Keys it leaves out, such as DES_MH, keep their defaults.
    Pon("Datamax.txt", "CBAR_ROTACION=7\r\nDES_MW=\r\nOTRA_COSA=1\r\nGEN_LPT1=False\r\nGEN_COM1=False\r\n");
    Abre<manETIQUETA>();
    EXPECT_EQ(Lista("CBAR_ROTACION")->currentIndex(), -1);
    // An empty value must select nothing, although every entry could be said to begin with an
    // empty text.
    EXPECT_EQ(Lista("DES_MW")->currentIndex(), -1);
    EXPECT_EQ(Lista("DES_MH")->currentText(), QStringLiteral("2"));
    EXPECT_FALSE(C<QRadioButton>("GEN_LPT1")->isChecked());
    // COM1 is on by default, so this shows that the False read from the file wins and that no port
    // is chosen in its place.
    EXPECT_FALSE(C<QRadioButton>("GEN_COM1")->isChecked());
    Escribe_En("DEMO_DESCRIPCION", QStringLiteral("Precio: Q15.00"));
    Pulsa("Aceptar");
    const QByteArray grabado = Lee_Bytes(Archivo("Datamax.txt"));
    // The save writes the fields in the window's own order, not in the order of the file it read:
    // the seed began with CBAR_ROTACION.
    EXPECT_TRUE(grabado.startsWith("GEN_LPT1=False\r\nGEN_COM1=False\r\n"));
    EXPECT_TRUE(grabado.contains("\r\nCBAR_ROTACION=\r\n"));
    EXPECT_TRUE(grabado.contains("\r\nDES_MW=\r\n"));
    EXPECT_TRUE(grabado.contains("\r\nDEMO_DESCRIPCION=Precio\r\n"));
    Cierra();
    Abre<manETIQUETA>();
    EXPECT_EQ(Caja("DEMO_DESCRIPCION")->text(), QStringLiteral("Precio"));
}

// One refused value: the field to fill, the text typed into it, and the exact message expected.
// The texts are UTF-8 and are converted where they are used.
struct CasoLargo {
    const char* campo;
    const char* valor;
    const char* mensaje;
};

// GoogleTest finds this by the argument's type and uses it to describe a case; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CasoLargo& caso, std::ostream* os) { *os << caso.campo << "=" << caso.valor; }

// WithParamInterface adds just the parameter, since Diseno already brings the test base class. The
// plain Diseno tests therefore stay without parameters.
class DatamaxLargo : public Diseno, public ::testing::WithParamInterface<CasoLargo> {};

// Only the length counts; the first field refused stops the save and takes the focus.
TEST_P(DatamaxLargo, SeRechazaSinGrabar)
{
    // The seeded value is valid, so the field under test is the only one to be refused, and the
    // file's unchanged bytes later show that nothing was saved.
    Pon("Datamax.txt", "GEN_PUNTOS=11\r\n");
    Abre<manETIQUETA>();
    Escribe_En(GetParam().campo, QString::fromUtf8(GetParam().valor));
    // The focus is moved away on purpose; otherwise it would still be in the refused field from
    // the typing, and the focus check below would prove nothing.
    Caja("DEMO_CBAR")->setFocus();
    Pulsa("Aceptar");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(QApplication::focusWidget(), Caja(GetParam().campo));
    EXPECT_EQ(Lee_Bytes(Archivo("Datamax.txt")), QByteArray("GEN_PUNTOS=11\r\n"));
    // Nor is a test label printed.
    Pulsa("Demo");
    // The earlier messages were taken by the first Toma_Textos, so this counts what Demo alone
    // produced.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(com1));
    EXPECT_FALSE(QFileInfo::exists(Archivo("Test.txt")));
}

// Each value is shorter than its field requires: two characters for GEN_PUNTOS, three for
// CBAR_ALTO and DES_FONT, one for the two type fields. "A8" fails for having two characters, not
// for its letter, as the default "A08" shows.
INSTANTIATE_TEST_SUITE_P(
    Diseno, DatamaxLargo,
    ::testing::Values(
        CasoLargo{"GEN_PUNTOS", "1", "El valor en el campo de puntos debe tener los dos dígitos, porfavor ingrese un valor correcto."},
        CasoLargo{"GEN_PUNTOS", "", "El valor en el campo de puntos debe tener los dos dígitos, porfavor ingrese un valor correcto."},
        CasoLargo{"CBAR_TPO", "", "El valor en el tipo de barras debe tener un dígito, porfavor ingrese un valor correcto."},
        CasoLargo{"CBAR_ALTO", "08", "El valor en el alto de barras, debe tener los tres dígitos, porfavor ingrese un valor correcto."},
        CasoLargo{"DES_TPO", "", "El valor en el tipo de font para la descripción debe tener un dígito, porfavor ingrese un valor correcto."},
        CasoLargo{"DES_FONT", "A8", "El valor en el font de la descripción, debe tener los tres dígitos, porfavor ingrese un valor correcto."}));

// The counterpart of the refused cases: the message speaks of digits, but two characters of
// another kind pass and are saved as typed.
TEST_F(Diseno, DatamaxDosLetrasEnPuntosSeAceptan)
{
    Abre<manETIQUETA>();
    Escribe_En("GEN_PUNTOS", QStringLiteral("xy"));
    Pulsa("Aceptar");
    EXPECT_TRUE(Lee_Bytes(Archivo("Datamax.txt")).contains("\r\nGEN_PUNTOS=xy\r\n"));
}

// The test label uses the layout on screen, goes to COM1 as the default device says, and leaves
// "Datamax.txt" as it was.
TEST_F(Diseno, DatamaxPruebaImprimeConLoQueMuestraLaVentana)
{
    // The saved file has DES_Y=50 while the screen will say 7, so the printed position tells which
    // of the two was used.
    Pon("Datamax.txt", Lineas(Datamax_Omision));
    Abre<manETIQUETA>();
    Escribe_En("DES_Y", QStringLiteral("7"));
    Escribe_En("DEMO_CANTIDAD", QStringLiteral("3"));
    Pulsa("Demo");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Prueba});
    // The first text record reads rotation 1, type 9, DES_MW 1, DES_MH 2, font A08, then Y and X
    // in four digits: 0007 and 0010. The ID line stands 25 higher, at 0032. With type E a "B"
    // precedes the code in the barcode record. The count 3 is padded to Q0003.
    EXPECT_EQ(Lee_Bytes(com1), Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D11<CR>FB+<CR>"
                               "1912A0800070010Pantalon Q1500.00<CR>"
                               "1E0100000000010BPANTALON001<CR>"
                               "1912A0800070010Pantalon Q1500.00<CR>"
                               "1211A0800320010ID: DEMOSTRACION<CR>"
                               "Q0003<CR>E"));
    EXPECT_FALSE(QFileInfo::exists(lpt1));
    // No working file of the test print may remain beside the real layout.
    EXPECT_FALSE(QFileInfo::exists(Archivo("Test.txt")));
    EXPECT_EQ(Lee_Bytes(Archivo("Datamax.txt")), Lineas(Datamax_Omision));
}

TEST_F(Diseno, DatamaxPruebaPorLPT1ConSaltoYSinDoble)
{
    Abre<manETIQUETA>();
    C<QRadioButton>("GEN_LPT1")->click();
    C<QCheckBox>("GEN_DOBLE")->click();
    C<QCheckBox>("GEN_FEED")->click();
    C<QCheckBox>("GEN_BOLD")->click();
    // Index 1 is rotation 2, the first digit of the barcode record expected below.
    Lista("CBAR_ROTACION")->setCurrentIndex(1);
    Escribe_En("CBAR_TPO", QStringLiteral("A"));
    // Alt+P prints the test label.
    QTest::keyClick(Caja("DEMO_CBAR"), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Prueba});
    // With GEN_DOBLE and GEN_BOLD both off, the stream has FB- and the description once instead of
    // twice. GEN_FEED adds the closing <STX>F. Type A puts no "B" before the code, and the ID line
    // is at 50 + 25 = 0075. On LPT1 the stream also ends with CR LF, which the COM1 output does
    // not have.
    EXPECT_EQ(Lee_Bytes(lpt1), Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D11<CR>FB-<CR>"
                               "1912A0800500010Pantalon Q1500.00<CR>"
                               "2A0100000000010PANTALON001<CR>"
                               "1211A0800750010ID: DEMOSTRACION<CR>"
                               "Q0001<CR>E<STX>F") + "\r\n");
    // Printing a test label must not create a layout file where there was none.
    EXPECT_FALSE(QFileInfo::exists(Archivo("Datamax.txt")));
    EXPECT_FALSE(QFileInfo::exists(Archivo("Test.txt")));
}

struct CasoCantidad {
    const char* cantidad;
    const char* q;  // the quantity record; null when refused
};

void PrintTo(const CasoCantidad& caso, std::ostream* os) { *os << '"' << caso.cantidad << '"'; }

class DatamaxCantidad : public Diseno, public ::testing::WithParamInterface<CasoCantidad> {};

// The count is the box's number rounded with halves to even; up to five digits, what a Datamax
// quantity takes; beyond that the test print is refused.
TEST_P(DatamaxCantidad, EsLaQueAceptaLaImpresora)
{
    Abre<manETIQUETA>();
    Escribe_En("DEMO_CANTIDAD", QString::fromLatin1(GetParam().cantidad));
    Pulsa("Demo");
    if (GetParam().q) {
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Prueba});
        // Checking the end of the stream with the CR and the E after the count makes sure no
        // further digits follow it.
        EXPECT_TRUE(Lee_Bytes(com1).endsWith(QByteArray(QByteArray(GetParam().q) + "\rE"))) << Lee_Bytes(com1).toStdString();
    } else {
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido (99999), "
                                             "INGRESE UNA CANTIDAD MENOR E INTENTE NUEVAMENTE.")});
        EXPECT_FALSE(QFileInfo::exists(com1));
        // The typing left the focus in this box, so the refusal must not send it elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), Caja("DEMO_CANTIDAD"));
    }
    EXPECT_FALSE(QFileInfo::exists(Archivo("Test.txt")));
}

// 2.5 and 3.5 round to the even 2 and 4. ".5" rounds to 0, which is raised to one label, as "abc"
// and "-5" are. "4e4" is read as 40000 and needs no padding. "1e5" is 100000, one more than the
// largest count.
INSTANTIATE_TEST_SUITE_P(Diseno, DatamaxCantidad,
                         ::testing::Values(CasoCantidad{"2.5", "Q0002"}, CasoCantidad{"3.5", "Q0004"},
                                           CasoCantidad{".5", "Q0001"}, CasoCantidad{"abc", "Q0001"},
                                           CasoCantidad{"-5", "Q0001"}, CasoCantidad{"999", "Q0999"},
                                           CasoCantidad{"4e4", "Q40000"}, CasoCantidad{"1e5", nullptr},
                                           CasoCantidad{"9e9", nullptr}));

TEST_F(Diseno, DatamaxEscapeYAltLCierranSinGrabar)
{
    Abre<manETIQUETA>();
    Escribe_En("GEN_PUNTOS", QStringLiteral("22"));
    QTest::keyClick(Caja("GEN_PUNTOS"), Qt::Key_Escape);
    QApplication::processEvents();
    // The window may be hidden or already destroyed after closing, so forma is tested for null
    // before it is asked. The same form is used wherever a key closes a window.
    EXPECT_FALSE(forma && forma->isVisible());
    Abre<manETIQUETA>();
    QTest::keyClick(Caja("GEN_PUNTOS"), Qt::Key_L, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_FALSE(forma && forma->isVisible());
    EXPECT_FALSE(QFileInfo::exists(Archivo("Datamax.txt")));
    // Alt+R saves.
    Abre<manETIQUETA>();
    QTest::keyClick(Caja("GEN_PUNTOS"), Qt::Key_R, Qt::AltModifier);
    // The full defaults also show that the 22 typed before Escape was dropped.
    EXPECT_EQ(Lee_Bytes(Archivo("Datamax.txt")), Lineas(Datamax_Omision));
}

TEST_F(Diseno, DatamaxBotonesYAyudas)
{
    Abre<manETIQUETA>();
    QStringList botones;
    // Name, caption and help are joined into one text per button, so a single comparison covers
    // them and their order. The "&" marks the letter that the other tests press with Alt: P, R and
    // L.
    for (QAction* a : C<QToolBar>("Botones")->actions()) botones << a->objectName() + QLatin1Char('|') + a->text() + QLatin1Char('|') + a->toolTip();
    EXPECT_EQ(botones, (QStringList{QStringLiteral("Demo|&Prueba|Imprimir etiqueta(s) de prueba"),
                                    QStringLiteral("Aceptar|Acepta&r|Grabar la información de la etiqueta"),
                                    QStringLiteral("Cancelar|Cance&lar|Regresar a pantalla anterior sin cambiar")}));
    QStringList ayudas;
    // The help labels share the object name "Tip", so they are collected together; findChild would
    // return just one.
    for (QLabel* tip : forma->findChildren<QLabel*>(QStringLiteral("Tip"))) ayudas << tip->toolTip();
    EXPECT_EQ(ayudas.size(), 4);
    EXPECT_TRUE(ayudas.contains(QStringLiteral("0-9: Fonts; 9=Recomendado")));
    // Every caption reaches its field.
    for (const char* campo : {"GEN_PUNTOS", "CBAR_TPO", "DES_FONT", "DEMO_CANTIDAD"}) {
        // A label reaches its field through its buddy: the label's Alt letter moves the focus
        // there. It is enough that one label in the window points to the box.
        bool hallada = false;
        for (QLabel* l : forma->findChildren<QLabel*>())
            if (l->buddy() == Caja(campo)) hallada = true;
        EXPECT_TRUE(hallada) << campo;
    }
}

// ---- TSC ------------------------------------------------------------------------------------------

TEST_F(Diseno, TscSinArchivoGrabaLasOmisiones)
{
    auto* f = Abre<manETIQUETA_TSC>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Diseño etiqueta  (manETIQUETA_TSC)"));
    // Enter in the printer box saves, so the whole default file is expected without pressing the
    // button.
    QTest::keyClick(Caja("GEN_IMPRESORA"), Qt::Key_Return);
    EXPECT_EQ(Lee_Bytes(Archivo("Tsc.txt")), Lineas(Tsc_Omision));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_TRUE(f->isVisible());
}

// Same round trip for TSC, with one difference: the demo fields are not part of the file, so the 7
// typed as count must be back at 1 after reopening.
TEST_F(Diseno, TscGrabadoSeLeeIgualYLaPruebaVuelveAOmision)
{
    Abre<manETIQUETA_TSC>();
    Teclea({{"GEN_IMPRESORA", "TSC_CAJA1"}, {"GEN_ANCHO", "60"}, {"GEN_ALTO", "30"}, {"GEN_GAP_VERTICAL", "2"},
            {"GEN_OFFSET", ""}, {"BC_X", "5"}, {"BC_Y", "3"}, {"BC_ALTO", "12"}, {"BC_NAR1", "3"}, {"BC_NAR2", "6"},
            {"DES_X", "9"}, {"DES_Y", "18"}, {"DEMO_CANTIDAD", "7"}});
    // Speed, density, font type and magnification start at 1, so index 9 is saved as "10" and 14
    // as "15". The rotation lists go in steps of 90: index 2 is "180" and 3 is "270". For the
    // sensor and the legible option, index and value agree.
    Elige({{"GEN_CBO_VELOCIDAD", 9}, {"GEN_CBO_DENSIDAD", 14}, {"GEN_CBO_SENSOR", 1}, {"BC_CBO_TIPO", 9},
           {"BC_CBO_LEGIBLE", 0}, {"BC_CBO_ROTAR", 2}, {"DES_CBO_TIPO", 4}, {"DES_CBO_ROTAR", 3}, {"DES_CBO_MAGX", 7},
           {"DES_CBO_MAGY", 1}});
    Pulsa("Aceptar");
    const QByteArray esperado = Lineas({{"DES_CBO_MAGY", "2"},     {"DES_CBO_MAGX", "8"},      {"DES_CBO_TIPO", "5"},
                                        {"DES_Y", "18"},           {"DES_X", "9"},             {"DES_CBO_ROTAR", "270"},
                                        {"BC_NAR1", "3"},          {"BC_NAR2", "6"},           {"BC_CBO_ROTAR", "180"},
                                        {"BC_ALTO", "12"},         {"BC_X", "5"},              {"BC_Y", "3"},
                                        {"BC_CBO_TIPO", "EAN13+2"}, {"BC_CBO_LEGIBLE", "0"},   {"GEN_IMPRESORA", "TSC_CAJA1"},
                                        {"GEN_OFFSET", ""},        {"GEN_GAP_VERTICAL", "2"},  {"GEN_CBO_SENSOR", "1"},
                                        {"GEN_CBO_DENSIDAD", "15"}, {"GEN_CBO_VELOCIDAD", "10"}, {"GEN_ALTO", "30"},
                                        {"GEN_ANCHO", "60"}});
    EXPECT_EQ(Lee_Bytes(Archivo("Tsc.txt")), esperado);

    Cierra();
    Abre<manETIQUETA_TSC>();
    EXPECT_EQ(Lista("GEN_CBO_SENSOR")->currentText(), QStringLiteral("1: Black mark"));
    EXPECT_EQ(Lista("DES_CBO_TIPO")->currentText(), QStringLiteral("5: 32*48"));
    EXPECT_EQ(Lista("BC_CBO_TIPO")->currentText(), QStringLiteral("EAN13+2"));
    // A key present with an empty value is read as empty; the default 0 applies just when there is
    // no such line to read.
    EXPECT_EQ(Caja("GEN_OFFSET")->text(), QString());
    EXPECT_EQ(Caja("DEMO_CANTIDAD")->text(), QStringLiteral("1"));
    EXPECT_EQ(Caja("DEMO_DESCRIPCION")->text(), QStringLiteral("Pantalon de vestir Q1500.00"));
    Pulsa("Aceptar");
    EXPECT_EQ(Lee_Bytes(Archivo("Tsc.txt")), esperado);
}

// Every barcode type comes back as saved, also where one name begins another.
TEST_F(Diseno, TscCadaTipoDeBarrasVuelve)
{
    Abre<manETIQUETA_TSC>();
    const int tipos = Lista("BC_CBO_TIPO")->count();
    // Tests here choose types by index (8 is EAN13, 9 is EAN13+2, 11 is EAN8), so a changed list
    // must be noticed. The assertion stops the test, since the loop would make little sense with
    // another count.
    ASSERT_EQ(tipos, 22);
    for (int i = 0; i < tipos; ++i) {
        Abre<manETIQUETA_TSC>();
        Lista("BC_CBO_TIPO")->setCurrentIndex(i);
        const QString tipo = Lista("BC_CBO_TIPO")->currentText();
        Pulsa("Aceptar");
        // The CR LF on both sides makes the whole line match; without the closing one, "EAN13"
        // would also be found in a line saying "EAN13+2".
        EXPECT_TRUE(Lee_Bytes(Archivo("Tsc.txt")).contains(QByteArray("\r\nBC_CBO_TIPO=" + tipo.toLatin1() + "\r\n")));
        Cierra();
        Abre<manETIQUETA_TSC>();
        // The index is compared and not just the text, so an entry that merely begins with the
        // saved name would be caught.
        EXPECT_EQ(Lista("BC_CBO_TIPO")->currentIndex(), i) << tipo.toStdString();
    }
}

TEST_F(Diseno, TscImpresoraConDosPuntosYCamposDeDigitos)
{
    Abre<manETIQUETA_TSC>();
    // The printer name is cut at the first colon when saved, like other values, so what remains in
    // the file is "smb".
    Escribe_En("GEN_IMPRESORA", QStringLiteral("smb://servidor:445/TSC"));
    // Letters are refused with a beep; an emptied digit field is saved empty.
    Escribe_En("BC_X", QStringLiteral("a1b2"));
    EXPECT_EQ(Caja("BC_X")->text(), QStringLiteral("12"));
    // The box takes at most four digits; the keys after "1234" have no effect.
    Escribe_En("BC_ALTO", QStringLiteral("123456"));
    EXPECT_EQ(Caja("BC_ALTO")->text(), QStringLiteral("1234"));
    // A second way to an empty digit field, without keys. It is stored as an empty value, neither
    // replaced by its default 16 nor answered with a message.
    Caja("DES_Y")->clear();
    Pulsa("Aceptar");
    const QByteArray grabado = Lee_Bytes(Archivo("Tsc.txt"));
    EXPECT_TRUE(grabado.contains("\r\nGEN_IMPRESORA=smb\r\n"));
    EXPECT_TRUE(grabado.contains("\r\nBC_X=12\r\n"));
    EXPECT_TRUE(grabado.contains("\r\nBC_ALTO=1234\r\n"));
    EXPECT_TRUE(grabado.contains("\r\nDES_Y=\r\n"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

// The test label goes to the printer the screen names, with the layout on screen; "Tsc.txt" stays.
TEST_F(Diseno, TscPruebaImprimeConLoQueMuestraLaVentana)
{
    Pon("Tsc.txt", Lineas(Tsc_Omision));
    Abre<manETIQUETA_TSC>();
    // tsc is the path of a file standing in for the printer, so what is sent there can be read
    // back.
    Escribe_En("GEN_IMPRESORA", tsc);
    Escribe_En("DEMO_CANTIDAD", QStringLiteral("4e4"));
    Pulsa("Demo");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Prueba});
    // The default description has 27 characters: one line.
    EXPECT_EQ(Lee_Bytes(tsc), QByteArray("SIZE 50 mm,25 mm\r\n"
                                   "GAP 3 mm,0 mm\r\n"
                                   "SPEED 2\r\n"
                                   "DENSITY 7\r\n"
                                   "CLS\r\n"
                                   "BARCODE 96,8,\"128\",80,1,0,2,4,\"PANTALON001\"\r\n"
                                   "TEXT 56,128,\"2\",0,1,1,\"Pantalon de vestir Q1500.00\"\r\n"
                                   "PRINT 1,40000\r\n"));
    EXPECT_FALSE(QFileInfo::exists(Archivo("Test_TSC.txt")));
    EXPECT_EQ(Lee_Bytes(Archivo("Tsc.txt")), Lineas(Tsc_Omision));

    // A longer description takes two lines; Alt+P prints.
    QFile::remove(tsc);
    Escribe_En("DEMO_DESCRIPCION", QStringLiteral("Pantalon de vestir azul Q1500.00"));
    Escribe_En("DEMO_CANTIDAD", QStringLiteral("2"));
    Lista("BC_CBO_TIPO")->setCurrentIndex(8);
    QTest::keyClick(Caja("DEMO_CBAR"), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Prueba});
    // The text has 32 characters and is split at a space, which is dropped: 23 characters on the
    // first line and "Q1500.00" on the second. The second line stands 32 dots lower, at 128 + 32 =
    // 160.
    EXPECT_EQ(Lee_Bytes(tsc), QByteArray("SIZE 50 mm,25 mm\r\n"
                                   "GAP 3 mm,0 mm\r\n"
                                   "SPEED 2\r\n"
                                   "DENSITY 7\r\n"
                                   "CLS\r\n"
                                   "BARCODE 96,8,\"EAN13\",80,1,0,2,4,\"PANTALON001\"\r\n"
                                   "TEXT 56,128,\"2\",0,1,1,\"Pantalon de vestir azul\"\r\n"
                                   "TEXT 56,160,\"2\",0,1,1,\"Q1500.00\"\r\n"
                                   "PRINT 1,2\r\n"));
}

TEST_F(Diseno, TscCantidadMayorQueLaDeLaImpresoraSeRechaza)
{
    Abre<manETIQUETA_TSC>();
    Escribe_En("GEN_IMPRESORA", tsc);
    // 1e9 is one more than the 999999999 allowed here, a far higher limit than the 99999 of the
    // Datamax window.
    Escribe_En("DEMO_CANTIDAD", QStringLiteral("1e9"));
    Pulsa("Demo");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido (999999999), "
                                         "INGRESE UNA CANTIDAD MENOR E INTENTE NUEVAMENTE.")});
    EXPECT_FALSE(QFileInfo::exists(tsc));
    EXPECT_FALSE(QFileInfo::exists(Archivo("Test_TSC.txt")));
    EXPECT_FALSE(QFileInfo::exists(Archivo("Tsc.txt")));
}

// A layout file that cannot be replaced (here a folder stands in its place): the user is told,
// nothing is printed and nothing else changes.
TEST_F(Diseno, ArchivoQueNoSePuedeGrabar)
{
    // A folder with the file's name blocks the save whatever rights the user running the tests
    // has. Both names are blocked because Aceptar writes one and Demo the other.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("Tsc.txt")));
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("Test_TSC.txt")));
    Abre<manETIQUETA_TSC>();
    Escribe_En("GEN_IMPRESORA", tsc);
    Pulsa("Aceptar");
    Pulsa("Demo");
    const QString error = QStringLiteral("No se pudo grabar el archivo: %1, Por favor verifique que la carpeta del "
                                         "programa permita escribir en ella.");
    // One message for each press, in that order, each naming its own file. The second shows that a
    // test print writes its layout to Test_TSC.txt before it prints.
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{error.arg(Archivo("Tsc.txt")), error.arg(Archivo("Test_TSC.txt"))}));
    EXPECT_TRUE(QFileInfo(Archivo("Tsc.txt")).isDir());
    EXPECT_FALSE(QFileInfo::exists(tsc));
}

// ---- The layouts saved, as every label print of the system reads them -----------------------------

TEST_F(Diseno, LasEtiquetasDelSistemaSiguenElDisenoGrabado)
{
    // Only a TSC layout: the labels go to the TSC printer.
    Abre<manETIQUETA_TSC>();
    // The temporary byte array behind constData() lives until the end of this statement, so the
    // pointer stays valid during the call. The path in tsc must hold no colon, because the saved
    // printer name would end there.
    Teclea({{"GEN_IMPRESORA", tsc.toUtf8().constData()}, {"BC_X", "2"}, {"BC_ALTO", "8"}, {"DES_Y", "12"}});
    Elige({{"BC_CBO_TIPO", 11}, {"GEN_CBO_SENSOR", 1}, {"DES_CBO_MAGX", 1}});
    Pulsa("Aceptar");
    Cierra();
    QString formato = QStringLiteral("Datamax.txt");
    // formato goes in as "Datamax.txt" and comes back as the name of the layout really used, which
    // here is the only one present.
    Imprime_Etiqueta(QStringLiteral("P1"), QStringLiteral("75012345"), QStringLiteral("Camisa"), 50000, formato);
    EXPECT_EQ(formato, QStringLiteral("Tsc.txt"));
    // The saved values times 8 give 16 for BC_X, 64 for BC_ALTO and 96 for DES_Y. Sensor 1
    // replaces the GAP line with BLINE, and index 1 of the horizontal magnification prints as 2.
    EXPECT_EQ(Lee_Bytes(tsc), QByteArray("SIZE 50 mm,25 mm\r\n"
                                         "BLINE 3 mm,0 mm\r\n"
                                         "SPEED 2\r\n"
                                         "DENSITY 7\r\n"
                                         "CLS\r\n"
                                         "BARCODE 16,8,\"EAN8\",64,1,0,2,4,\"75012345\"\r\n"
                                         "TEXT 56,96,\"2\",0,2,1,\"Camisa\"\r\n"
                                         "PRINT 1,50000\r\n"));

    // A Datamax layout saved beside it takes every label.
    Abre<manETIQUETA>();
    C<QRadioButton>("GEN_LPT1")->click();
    Teclea({{"GEN_PUNTOS", "12"}, {"CBAR_ALTO", "060"}, {"CBAR_X", "30"}, {"DES_FONT", "000"}});
    Elige({{"DES_ROTACION", 1}, {"CBAR_MW", 2}});
    Pulsa("Aceptar");
    Cierra();
    formato = QStringLiteral("Datamax.txt");
    Imprime_Etiqueta(QStringLiteral("P1"), QStringLiteral("75012345"), QStringLiteral("Camisa"), 50000, formato);
    EXPECT_EQ(formato, QStringLiteral("Datamax.txt"));
    // Tsc.txt still exists, yet the label comes out in Datamax form on LPT1. The barcode record
    // holds MW 2, MH 1, height 060, Y 0000 and X 0030; the text records begin with rotation 2 and
    // carry font 000. A count of 50000 fills five digits.
    EXPECT_EQ(Lee_Bytes(lpt1), QByteArray(Flujo_Etiqueta("<STX>e<CR><STX>L<CR>D12<CR>FB+<CR>"
                                                         "291200000500010Camisa<CR>"
                                                         "1E2106000000030B75012345<CR>"
                                                         "291200000500010Camisa<CR>"
                                                         "221100000750010ID: P1<CR>"
                                                         "Q50000<CR>E") + "\r\n"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

// ---- Other printers ----------------------------------------------------------------------------

class Plantilla : public Diseno {
protected:
    manETIQUETA_OTRAS* Abre_Plantilla() { return Abre<manETIQUETA_OTRAS>(); }
    // Adds one character by its decimal code, as a user would with Alt+A. The old code is selected
    // first because the window keeps it after adding, and typing would otherwise extend it.
    // f->Archivo is the template editor, not the fixture's path helper of the same name.
    void Agrega(manETIQUETA_OTRAS* f, const char* codigo)
    {
        f->Caracter->setFocus();
        f->Caracter->selectAll();
        QTest::keyClicks(f->Caracter, QLatin1String(codigo));
        QTest::keyClick(f->Caracter, Qt::Key_A, Qt::AltModifier);
    }
};

TEST_F(Plantilla, SinArchivoGrabaUnFinDeLinea)
{
    auto* f = Abre_Plantilla();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Diseño etiqueta OTRAS IMPRESORAS"));
    EXPECT_TRUE(f->Archivo->toPlainText().isEmpty());
    QTest::keyClick(f->Archivo, Qt::Key_R, Qt::AltModifier);
    // The save puts a CR LF after the last line too, so an empty template gives a file with one
    // empty line.
    EXPECT_EQ(Lee_Bytes(Archivo("Otra_Impresora_CB.txt")), QByteArray("\r\n"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Plantilla, LineasEscritasVuelvenConSuFinDeLinea)
{
    auto* f = Abre_Plantilla();
    f->Archivo->setFocus();
    QTest::keyClicks(f->Archivo, QStringLiteral("N"));
    // Enter in the template starts a new line.
    QTest::keyClick(f->Archivo, Qt::Key_Return);
    QTest::keyClicks(f->Archivo, QStringLiteral("A50,10,0,3,1,1,N,\"<DESCRIPCION>\""));
    // Saves through the window's method, the same result as Alt+R in the test above; Enter cannot
    // be used for it inside the editor.
    f->Genera_Archivo();
    EXPECT_EQ(Lee_Bytes(Archivo("Otra_Impresora_CB.txt")), QByteArray("N\r\nA50,10,0,3,1,1,N,\"<DESCRIPCION>\"\r\n"));
    Cierra();
    f = Abre_Plantilla();
    // The CR LF that closes the file comes back as an empty last line in the editor.
    EXPECT_EQ(f->Archivo->toPlainText(), QStringLiteral("N\nA50,10,0,3,1,1,N,\"<DESCRIPCION>\"\n"));
}

// Codes that cannot be typed reach the file as their single bytes; a lone CR splits the line
// when the file is read again, a lone LF stays inside it and reaches the printer unchanged.
TEST_F(Plantilla, CaracteresPorSuCodigo)
{
    auto* f = Abre_Plantilla();
    f->Archivo->setFocus();
    QTest::keyClicks(f->Archivo, QStringLiteral("AB"));
    // The cursor is put at the start to show that added characters go to the end of the text
    // regardless: the file still begins with "AB".
    f->Archivo->moveCursor(QTextCursor::Start);
    Agrega(f, "2");
    Agrega(f, "27");
    Agrega(f, "13");
    // The code stays, so the same character can be added again.
    QTest::keyClick(f->Caracter, Qt::Key_A, Qt::AltModifier);
    Agrega(f, "65");
    Agrega(f, "10");
    Agrega(f, "241");
    EXPECT_EQ(f->Caracter->text(), QStringLiteral("241"));
    // characterCount() includes the closing paragraph mark, so the last cursor position is one
    // less. The cursor must have followed the added character to the end.
    EXPECT_EQ(f->Archivo->textCursor().position(), f->Archivo->document()->characterCount() - 1);
    QTest::keyClick(f->Archivo, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(Lee_Bytes(Archivo("Otra_Impresora_CB.txt")), QByteArray("AB\x02\x1b\r\rA\n\xf1\r\n"));

    Cierra();
    f = Abre_Plantilla();
    // The four lines are "AB" with its two control bytes, an empty one between the two CRs, "A",
    // LF and the byte F1 together, and the empty one after the final CR LF.
    EXPECT_EQ(f->Archivo->document()->blockCount(), 4);
    f->Genera_Archivo();
    // Written again, each of those four lines ends in CR LF, so the two single CRs have become
    // full line ends while the LF inside the third line is untouched.
    const QByteArray leido = "AB\x02\x1b\r\n\r\nA\n\xf1\r\n\r\n";
    EXPECT_EQ(Lee_Bytes(Archivo("Otra_Impresora_CB.txt")), leido);

    // The printing sends every line ended by CR LF.
    QString formato = QStringLiteral("Datamax.txt");
    Imprime_Etiqueta(QString(), QStringLiteral("X1"), QStringLiteral("D"), 1, formato);
    EXPECT_EQ(formato, QStringLiteral("Otra_Impresora_CB.txt"));
    EXPECT_EQ(Lee_Bytes(lpt1), leido);
}

TEST_F(Plantilla, CodigoVacioFueraDeRangoOLetras)
{
    auto* f = Abre_Plantilla();
    // The text is put in place to show below that neither refusal adds anything to it.
    f->Archivo->setPlainText(QStringLiteral("X"));
    f->Archivo->setFocus();
    QTest::keyClick(f->Archivo, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ingrese el numero de caracter que desea asignar.")});
    EXPECT_EQ(QApplication::focusWidget(), f->Caracter);
    // 256 is the first number that no longer fits in one byte.
    Agrega(f, "256");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ingrese un numero de caracter entre 0 y 255.")});
    EXPECT_EQ(f->Archivo->toPlainText(), QStringLiteral("X"));
    f->Caracter->clear();
    QTest::keyClicks(f->Caracter, QStringLiteral("a9b"));
    EXPECT_EQ(f->Caracter->text(), QStringLiteral("9"));
    // The box already holds "9", so nine more digits fit and the last two keys are ignored.
    QTest::keyClicks(f->Caracter, QStringLiteral("12345678901"));
    EXPECT_EQ(f->Caracter->text().size(), 10);
}

// Placeholders are replaced wherever they stand, the count as a whole number beyond 32,767; one
// written in lower case goes out unchanged.
TEST_F(Plantilla, MarcasReemplazadasAlImprimir)
{
    auto* f = Abre_Plantilla();
    f->Archivo->setPlainText(QStringLiteral("P<CANTIDAD>,<CANTIDAD>\n<cantidad>\n<PRECIO> <COD_BARRA> <DESCRIPCION>"));
    f->Genera_Archivo();
    QString formato = QStringLiteral("Datamax.txt");
    Imprime_Etiqueta(QStringLiteral("ID"), QStringLiteral("CAM12.5"), QStringLiteral("Camisa"), 40000, formato);
    // The price is not an argument of the call: with the code CAM12.5 it must come out as 12.50,
    // with two decimals. Line breaks of the template are sent as CR LF, the last line included.
    EXPECT_EQ(Lee_Bytes(lpt1), QByteArray("P40000,40000\r\n<cantidad>\r\n12.50 CAM12.5 Camisa\r\n"));
}

TEST_F(Plantilla, EscapeCierraSinGrabar)
{
    auto* f = Abre_Plantilla();
    f->Archivo->setPlainText(QStringLiteral("texto"));
    // The key is sent to the editor, so it must close the window from there as well, without
    // asking about the unsaved text.
    QTest::keyClick(f->Archivo, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(forma && forma->isVisible());
    EXPECT_FALSE(QFileInfo::exists(Archivo("Otra_Impresora_CB.txt")));
}

// ---- Opening ---------------------------------------------------------------------------------------

// A program's main window with its work area, as KVL_INF's and KVL_GN's are.
class Principal final : public VentanaPrincipal {
public:
    Principal() : VentanaPrincipal({}, {}) {}
    // No companies to read: the label layouts do not depend on one.
    void Primera_Activacion() override {}

protected:
    void Sin_Empresas() override {}
};

// Each window opens once inside the work area of the window that opens it, a program's main
// window or any window with a work area.
TEST_F(Diseno, SeAbrenUnaVezEnElAreaDeTrabajo)
{
    Principal programa;
    QMainWindow otra;
    // A plain main window whose central widget is a QMdiArea, to show that the opening functions
    // do not need a VentanaPrincipal. The main window takes ownership of the area.
    otra.setCentralWidget(new QMdiArea(&otra));
    // The cast gives both pointers the same type, which a braced list in a range loop needs.
    for (QMainWindow* principal : {static_cast<QMainWindow*>(&programa), &otra}) {
        principal->show();
        Abre_Diseno_Datamax(principal);
        Abre_Diseno_Tsc(principal);
        Abre_Diseno_Otra(principal);
        // The second request must bring the existing window to the front instead of adding one:
        // the list below still has three names, and the active one is manETIQUETA.
        Abre_Diseno_Datamax(principal);
        QApplication::processEvents();
        auto* area = principal->findChild<QMdiArea*>();
        QStringList nombres;
        for (QMdiSubWindow* sub : area->subWindowList()) nombres << Forma_Hija(sub)->objectName();
        EXPECT_EQ(nombres, (QStringList{QStringLiteral("manETIQUETA"), QStringLiteral("manETIQUETA_TSC"),
                                        QStringLiteral("manETIQUETA_OTRAS")}));
        EXPECT_EQ(Forma_Hija(area->activeSubWindow())->objectName(), QStringLiteral("manETIQUETA"));
        area->closeAllSubWindows();
        // Windows deleted on closing go through deferred deletion, which processEvents() does not
        // carry out here. The events are sent by hand so that the list is really empty when it is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(area->subWindowList().isEmpty());
    }
}

}  // namespace
