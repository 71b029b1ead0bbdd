/*
 * Drives the selIMPUESTO form with keys and widget calls, then compares what the widgets, the
 * captured messages and the GN_IMPUESTO table show. A test inserts its rows, opens the form with
 * Abre, switches mode with Alt and a letter, and reads the table back as a single string. The
 * dialogos object collects messages, and Toma_Textos hands them over and empties it, so each check
 * sees what arrived since the previous one. Two value-parameterized suites reuse the same fixture:
 * one for text typed into the percentage box, one for direct calls to the stored procedure. All
 * tests of a suite share one database, so SetUp has to clear what the previous test left.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/selIMPUESTO.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

namespace {

// The leading space belongs to the value: the string is compared with the window title and also
// names the settings section that SetUp erases.
const QString Seccion_Forma = QStringLiteral(" Impuestos (selIMPUESTO)");

// Fixture for the form tests and base of both parameterized suites. It supplies the company data
// the form works on, typed access to the form's boxes, and direct reads and writes of GN_IMPUESTO
// that don't pass through the form.
class Impuestos : public PruebaCatalogo<selIMPUESTO> {
protected:
    // GoogleTest calls this once per suite, so the two derived suites, which inherit it, run it
    // again for themselves. CREATE TABLE has no IF NOT EXISTS and therefore counts on a database
    // that lacks T_VENTA_IMPUESTO.
    static void SetUpTestSuite()
    {
        // This static method hides the one in the base, so the base version must be called by
        // name, and first, because bd is used right after it.
        PruebaBD::SetUpTestSuite();
        // The user row carries the name of the connected user, with PERMITE_ADM at 1 so that
        // maintenance is allowed. Only companies E01 and E02 are created; later tests count on E03
        // having no taxes and on E09 being unknown.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Impuestos', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            // A table of another subsystem that names taxes.
            "CREATE TABLE T_VENTA_IMPUESTO (CODIGO_EMPRESA char(5), NUMERO integer, CODIGO_IMPUESTO char(5));"
            "GRANT SELECT ON T_VENTA_IMPUESTO TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Tables that name taxes are emptied before GN_IMPUESTO, so no row is left pointing at a
        // deleted tax. PERMITE_ADM goes back to 1 because one test sets it to 0, and every later
        // test in the suite would otherwise find adding, removing and modifying disabled.
        bd->Ejecuta(QStringLiteral("DELETE FROM T_VENTA_IMPUESTO; DELETE FROM FA_PARAMETRO; DELETE FROM GN_IMPUESTO;"
                                   "UPDATE GN_USUARIO SET PERMITE_ADM = 1;"));
        // The form works on the company held here, so it has to be set before Abre. Tests that use
        // another company change it afterwards and call Refresh_data.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Settings stored under the form's section by an earlier test must not influence how it
        // opens in this one.
        Borra_Configuracion(Seccion_Forma);
    }
    // Boxes are looked up by the name of their database column; the matching label has the same
    // name with "lbl" in front.
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_IMPUESTO"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_IMPUESTO"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_IMPUESTO"); }
    QLineEdit* Porcentaje() { return Campo<QLineEdit>("PORCENTAJE_IMPUESTO"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_IMPUESTO"); }
    // Types into a box and leaves it, as the user does with Tab.
    void Escribe(QLineEdit* caja, const QString& texto)
    {
        // Key events are used instead of setText so that the limits on typing apply. Selecting
        // everything makes the first key replace the old content; an empty text sends no key and
        // leaves that content as it was.
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        // The percentage is formatted when its box loses the focus, so the focus must go
        // elsewhere. Passing Corta() itself as the box would therefore never leave it.
        Corta()->setFocus();
        QApplication::processEvents();
    }
    // Writes the row straight into the table, without the checks and the conversion to capitals of
    // the procedure. The short description is stored as NULL, which Impuestos_En_BD shows as
    // "Null".
    void Inserta(const char* codigo, const char* descripcion, const char* porcentaje, const char* estado = "A",
                 const char* empresa = "E01")
    {
        // The arg overload with several strings replaces all the markers in one pass, so a "%1"
        // inside a value isn't replaced again. Values aren't escaped: a description with an
        // apostrophe would break the statement. The percentage goes in unquoted, as a number.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_IMPUESTO VALUES ('%1', '%2', '%3', NULL, %4, '%5')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(descripcion),
                             QLatin1String(porcentaje), QLatin1String(estado)));
    }
    // Returns the whole table as one string, ordered by company and code, so one comparison also
    // catches extra or missing rows. A tax reads "E01/IVA/IVA general/IVA/5.000/I", and a space
    // separates it from the next.
    QString Impuestos_En_BD()
    {
        // The inner coalesce is needed because joining NULL with || gives NULL, and string_agg
        // would then skip the row unnoticed. The outer one turns the NULL of an empty table into
        // '', which equals QString(). The rtrim calls drop the padding of fixed-width codes.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_IMPUESTO) || '/' || DESCRIPCION_IMPUESTO "
            "|| '/' || coalesce(DESCRIPCION_CORTA_IMPUESTO, 'Null') || '/' || PORCENTAJE_IMPUESTO || '/' || ESTADO_IMPUESTO, "
            "' ' ORDER BY CODIGO_EMPRESA, CODIGO_IMPUESTO), '') FROM GN_IMPUESTO"));
    }

};

TEST_F(Impuestos, AbreConSuTituloEtiquetasYAyudaDelPorcentaje)
{
    Inserta("IVA", "Impuesto al valor agregado", "12");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    const std::pair<const char*, const char*> etiquetas[] = {
        {"CODIGO_IMPUESTO", "Código :"}, {"DESCRIPCION_IMPUESTO", "Descripción :"},
        {"DESCRIPCION_CORTA_IMPUESTO", "Descripción corta :"}, {"PORCENTAJE_IMPUESTO", "Porcentaje :"},
        {"ESTADO_IMPUESTO", "Estado :"}};
    for (const auto& [columna, texto] : etiquetas) {
        // The temporary QByteArray lives until the end of the full expression, so the pointer from
        // constData stays valid during the lookup.
        auto* lbl = Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData());
        // ASSERT leaves the test here, before a missing label would be dereferenced below.
        ASSERT_NE(lbl, nullptr) << columna;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
        EXPECT_EQ(lbl->buddy(), Campo<QWidget>(columna)) << columna;
    }
    QStringList titulos;
    for (int i = 0; i < forma->Registros->headerItem()->columnCount(); ++i) titulos << forma->Registros->headerItem()->text(i);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Descripción corta"),
                                    QStringLiteral("Porcentaje"), QStringLiteral("Estado")}));
    // Item counts rows from 1, while text counts columns from 0: this is the percentage of the
    // first row. The 12 that was inserted is shown with three decimals.
    EXPECT_EQ(forma->Registros->Item(1)->text(3), QStringLiteral("12.000"));
    EXPECT_EQ(Porcentaje()->text(), QStringLiteral("12.000"));
    // Seven characters are just enough for the largest value, 999.999.
    EXPECT_EQ(Porcentaje()->maxLength(), 7);
    EXPECT_EQ(Largo_Maximo(Codigo()), 5);
    EXPECT_EQ(Largo_Maximo(Corta()), 20);
    // The mask drops the vertical flags, which would make the comparison with AlignRight fail.
    EXPECT_EQ(Porcentaje()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // In query mode the whole group of boxes is disabled; the values can be seen but not edited.
    EXPECT_FALSE(forma->Mantenimiento->isEnabled());

    // The help picture sits on the top right corner of the percentage's label, wherever it goes.
    auto* tip = Campo<QLabel>("Tip");
    auto* lbl = Campo<QLabel>("lblPORCENTAJE_IMPUESTO");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->accessibleName(), QStringLiteral("Tip(0)"));
    EXPECT_EQ(tip->toolTip(), QStringLiteral("Debe ingresar un valor entero, ejemplo: IVA = 12.000"));
    // geometry and y are relative to the parent, so the position checks below mean something only
    // if both labels share it.
    EXPECT_EQ(tip->parentWidget(), lbl->parentWidget());
    EXPECT_EQ(tip->geometry().right(), lbl->geometry().right());
    EXPECT_EQ(tip->y(), lbl->y());
    forma->resize(forma->width() + 100, forma->height() + 80);
    // Lets pending resize and layout events run before the positions are read again.
    QApplication::processEvents();
    EXPECT_EQ(tip->geometry().right(), lbl->geometry().right());
    EXPECT_EQ(tip->y(), lbl->y());

    // Buttons carry their captions.
    QStringList botones;
    for (QAction* a : forma->Opciones->actions())
        if (!a->isSeparator()) botones << a->text();
    // The letters after & are the keys the tests press with Alt. All nine differ, and none is R or
    // L, which the tests use for Aceptar and Cancelar.
    EXPECT_EQ(botones, (QStringList{QStringLiteral("&Primero"), QStringLiteral("A&nterior"), QStringLiteral("Siguien&te"),
                                    QStringLiteral("&Ultimo"), QStringLiteral("&Agregar"), QStringLiteral("&Eliminar"),
                                    QStringLiteral("&Modificar"), QStringLiteral("&Consultar"), QStringLiteral("&Salir")}));
}

// What the percentage keeps of what is typed, once the box is left.
struct Tecleo {
    const char* teclas;
    const char* resultado;
    // Null means that no message is expected.
    const char* mensaje = nullptr;  // a refused decimal is said aloud
};
// WithParamInterface adds GetParam without bringing in a second testing::Test base, since
// Impuestos already has one.
class PorcentajeTecleado : public Impuestos, public ::testing::WithParamInterface<Tecleo> {};

TEST_P(PorcentajeTecleado, SeFormateaConTresDecimales)
{
    Abre();
    // The boxes are disabled until a maintenance mode is entered, so nothing could be typed
    // without this step.
    Alt('A');
    Escribe(Porcentaje(), QString::fromUtf8(GetParam().teclas));
    EXPECT_EQ(Porcentaje()->text(), QString::fromUtf8(GetParam().resultado));
    EXPECT_EQ(dialogos.Toma_Textos(), GetParam().mensaje ? QStringList{QString::fromUtf8(GetParam().mensaje)} : QStringList());
}

// For "1234" the box takes 1, 2 and 3, refuses 4 and completes "123" to "123.000". For "-5a%" only
// the 5 enters. With "" no key is sent, and leaving the box is enough to give "0.000".
INSTANTIATE_TEST_SUITE_P(Impuestos, PorcentajeTecleado,
                         ::testing::Values(Tecleo{"12", "12.000"}, Tecleo{"7.5", "7.500"}, Tecleo{"", "0.000"},
                                           Tecleo{"7,25", "7.250"},     // a comma becomes the point
                                           Tecleo{"1234", "123.000"},   // a fourth whole digit does not enter
                                           Tecleo{"1.2345", "1.234", "Este valor admite como máximo 3 decimales"},  // nor a fourth decimal
                                           Tecleo{"-5a%", "5.000"},     // nor signs or letters
                                           Tecleo{"999.999", "999.999"}));

TEST_F(Impuestos, AgregarGuardaEnMayusculasYSigueAgregando)
{
    Abre();
    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(Estado()->isEnabled());
    QTest::keyClicks(Codigo(), QStringLiteral("iva 1"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("IVA 1"));
    Descripcion()->setFocus();
    QTest::keyClicks(Descripcion(), QStringLiteral("Impuesto"));
    QTest::keyClick(Descripcion(), Qt::Key_Return);  // Enter saves; it never enters the description
    // The refused save shows no message: its signs are the table, still empty, and the focus,
    // which moves to the missing field.
    EXPECT_EQ(Impuestos_En_BD(), QString());          // the percentage is still empty
    EXPECT_TRUE(Porcentaje()->hasFocus());
    Escribe(Porcentaje(), QStringLiteral("12"));
    Descripcion()->setFocus();
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/IVA 1/Impuesto/Null/12.000/A"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("IVA 1")});
    EXPECT_EQ(forma->Registros->Item(1)->text(3), QStringLiteral("12.000"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_TRUE(Descripcion()->toPlainText().isEmpty());
    // The box is empty, not "0.000", because after the save the focus goes to the code and the
    // percentage hasn't been left.
    EXPECT_TRUE(Porcentaje()->text().isEmpty());
    EXPECT_TRUE(Codigo()->hasFocus());
}

TEST_F(Impuestos, RequeridosEnSuOrdenYPorcentajeCeroSinMensaje)
{
    Abre();
    Alt('A');
    // Each Alt+R stops at the first required box that is empty and only moves the focus there,
    // without a message. Filling one box at a time shows the order: code, description, percentage.
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("IVA"));
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("IVA"));
    Alt('R');
    EXPECT_TRUE(Porcentaje()->hasFocus());
    // An empty box becomes 0.000 when left; Aceptar then does nothing at all, not even move the focus.
    Escribe(Porcentaje(), QString());
    EXPECT_EQ(Porcentaje()->text(), QStringLiteral("0.000"));
    Corta()->setFocus();
    Alt('R');
    // Escribe and the line above have put the focus here, so finding it unchanged shows that the
    // zero wasn't sent back to the percentage box.
    EXPECT_TRUE(Corta()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Impuestos_En_BD(), QString());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
}

TEST_F(Impuestos, ModificarMuestraLoGuardadoYSeQuedaEnLaFila)
{
    Inserta("EXE", "Exento", "0.5", "I");
    Inserta("IVA", "Impuesto al valor agregado", "12");
    Abre();
    Alt('P');
    EXPECT_EQ(Porcentaje()->text(), QStringLiteral("0.500"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactivo"));
    // Rows are ordered by code, so EXE is row 1 and IVA is row 2.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_TRUE(Descripcion()->hasFocus());
    // The code identifies the row and can't be changed here. The state box is the reverse: fixed
    // at active while adding, open while modifying.
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Estado()->isEnabled());
    Descripcion()->setPlainText(QStringLiteral("IVA general"));
    Corta()->setText(QStringLiteral("IVA"));
    Escribe(Porcentaje(), QStringLiteral("5"));
    Estado()->setCurrentIndex(1);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/EXE/Exento/Null/0.500/I E01/IVA/IVA general/IVA/5.000/I"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->Registros->Seleccionado(), forma->Registros->Item(2));
    EXPECT_EQ(forma->Registros->Item(2)->text(4), QStringLiteral("I: Inactivo"));

    // Cancelar shows the stored row again and goes back to query mode.
    Alt('M');
    Descripcion()->setPlainText(QStringLiteral("Sin guardar"));
    Alt('L');
    // The text shown is the one saved by the earlier Alt+R, not the one inserted at the start, so
    // cancelling returns to the latest stored values.
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("IVA general"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
}

TEST_F(Impuestos, EliminarMuestraLaPrimeraFilaYNoBorraUnImpuestoEnUso)
{
    // Each tax meets a different case: EXE is used by E01 in T_VENTA_IMPUESTO, IVA by E01 in
    // FA_PARAMETRO under another column name, and ISR only by E02. Just ISR may be removed from
    // E01.
    Inserta("EXE", "Exento", "0.5");
    Inserta("ISR", "Renta", "5");
    Inserta("IVA", "Impuesto al valor agregado", "12");
    // The same code in another company holds nothing here.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER, "
        "FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL, DATOS_TC_OPCIONAL) "
        "VALUES ('E01', 'IVA', 'A', 'N', 'A', 'R', 100, 'N', 'N'), ('E02', 'ISR', 'A', 'N', 'A', 'R', 100, 'N', 'N');"
        "INSERT INTO T_VENTA_IMPUESTO VALUES ('E01', 1, 'EXE'), ('E02', 2, 'ISR');"));
    Abre();
    Alt('E');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(Descripcion()->isEnabled());
    // No row has been chosen by hand; the message about EXE shows that removal acts on the first
    // one.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar el impuesto EXE: está en uso en la tabla T_VENTA_IMPUESTO (columna CODIGO_IMPUESTO)")});
    forma->Registros->setCurrentItem(forma->Registros->Item(3));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar el impuesto IVA: está en uso en la tabla FA_PARAMETRO (columna IMPUESTO_IVA)")});
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("EXE"), QStringLiteral("ISR"), QStringLiteral("IVA")}));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));

    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    // trimmed is needed because the code can come back padded to its fixed width.
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("ISR"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("EXE"), QStringLiteral("IVA")}));
    // With its row gone, the list selects the first row and the boxes follow it, so another Alt+R
    // would act on EXE.
    EXPECT_EQ(forma->Registros->Seleccionado(), forma->Registros->Item(1));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("EXE"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
}

TEST_F(Impuestos, DuplicadoConservaModoYValores)
{
    Inserta("IVA", "Impuesto al valor agregado", "12");
    Abre();
    Alt('A');
    // Typed in small letters, the code becomes IVA and so collides with the stored one.
    QTest::keyClicks(Codigo(), QStringLiteral("iva"));
    Descripcion()->setPlainText(QStringLiteral("Otro IVA"));
    Escribe(Porcentaje(), QStringLiteral("15"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    // A refused insert must keep what was typed, so that the user can correct the code without
    // filling in the rest again.
    EXPECT_EQ(Codigo()->text(), QStringLiteral("IVA"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otro IVA"));
    EXPECT_EQ(Porcentaje()->text(), QStringLiteral("15.000"));
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/IVA/Impuesto al valor agregado/Null/12.000/A"));
}

TEST_F(Impuestos, ApostrofeSeAvisaYSeGuardaComoBlanco)
{
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("T1"));
    Descripcion()->setPlainText(QStringLiteral("Timbre d'ley"));
    Escribe(Porcentaje(), QStringLiteral("3"));
    Alt('R');
    // Only the number of messages is checked, not their text. The notice doesn't stop the save:
    // "Timbre d'ley" is stored as "Timbre d ley".
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/T1/Timbre d ley/Null/3.000/A"));
}

TEST_F(Impuestos, ListaVaciaAvisaAlEliminarOModificarPeroAgrega)
{
    Abre();
    Alt('E');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para eliminar")});
    Alt('M');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para modificar")});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    // A double click is another way into modifying. The signal is emitted by hand with a null
    // item, as an empty list has none, and must give the same message as Alt+M.
    Q_EMIT forma->Registros->itemDoubleClicked(nullptr, 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para modificar")});
    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
}

TEST_F(Impuestos, SinDerechoNoSeAgregaEliminaNiModifica)
{
    Inserta("IVA", "Impuesto al valor agregado", "12");
    // Runs before Abre so that the form already finds the right withdrawn when it sets up its
    // buttons.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_FALSE(Boton_Barra(forma->Opciones, QLatin1String(clave))->isEnabled()) << clave;
    // Disabled buttons aren't enough: the keys and the double click must also leave the form in
    // query mode, and without a message.
    Alt('A');
    Alt('E');
    Alt('M');
    Q_EMIT forma->Registros->itemDoubleClicked(forma->Registros->Item(1), 0);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The procedure refuses as well.
    EXPECT_FALSE(Ejecuta_ABC(2, QStringLiteral("GN_IMPUESTO"), QStringLiteral("p_codigo_empresa => 'E01', p_codigo_impuesto => 'IVA'")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para dar mantenimiento a este catálogo")});
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/IVA/Impuesto al valor agregado/Null/12.000/A"));
}

TEST_F(Impuestos, EnterNoAceptaEnConsultaYEscapeCierraSinPreguntar)
{
    Inserta("IVA", "Impuesto al valor agregado", "12");
    Abre();
    QTest::keyClick(forma->Registros, Qt::Key_Return);
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/IVA/Impuesto al valor agregado/Null/12.000/A"));
    // Aceptar in query mode writes nothing.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Alt('A');
    Codigo()->setText(QStringLiteral("ISR"));
    QTest::keyClick(Codigo(), Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may destroy the form, so forma is tested for null before isVisible is called on it.
    EXPECT_TRUE(forma.isNull() || !forma->isVisible());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/IVA/Impuesto al valor agregado/Null/12.000/A"));
}

TEST_F(Impuestos, ClicsEnElEncabezadoOrdenan)
{
    Inserta("A", "Beta", "1");
    Inserta("B", "Alfa", "3");
    Inserta("C", "Gama", "2");
    Abre();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // sectionClicked is a signal of QHeaderView; calling it directly stands in for the mouse. The
    // percentages are A 1, B 3 and C 2, so B, C, A is descending order.
    forma->Registros->header()->sectionClicked(3);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    forma->Registros->header()->sectionClicked(3);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    forma->Registros->header()->sectionClicked(3);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    // The direction is reversed on each click, even when the column changes. The last one was
    // descending, so the descriptions now come ascending: Alfa, Beta, Gama, that is B, A, C.
    forma->Registros->header()->sectionClicked(1);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(Impuestos, CambioDeEmpresaMuestraSusImpuestos)
{
    Inserta("IVA", "Impuesto al valor agregado", "12");
    Inserta("ISV", "Impuesto sobre ventas", "15", "A", "E02");
    Abre();
    Alt('M');
    ventana.empresa = QStringLiteral("E02");
    // Refresh_data reads the rows of the new company. The mode survives while there is a row to
    // modify.
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ISV")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("ISV"));
    EXPECT_EQ(Porcentaje()->text(), QStringLiteral("15.000"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_TRUE(Porcentaje()->text().isEmpty());
    // With no rows there is nothing to modify, so the form clears its boxes and falls back to
    // query mode.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
}

TEST_F(Impuestos, ElProcedimientoGuardaComoSeLePide)
{
    // The first argument is the mode: 1 adds, 2 removes and 3 modifies. The state 'I' sent here
    // isn't kept, because a new tax starts active.
    EXPECT_TRUE(Ejecuta_ABC(1, QStringLiteral("GN_IMPUESTO"),
                            QStringLiteral("p_codigo_empresa => 'E02', p_codigo_impuesto => 'iva', p_descripcion_impuesto => 'IVA', "
                                           "p_descripcion_corta_impuesto => '', p_porcentaje_impuesto => 12.5, "
                                           "p_estado_impuesto => 'I'")));
    // Capitals, Null for an empty short name, and always active when added.
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E02/IVA/IVA/Null/12.500/A"));
    EXPECT_TRUE(Ejecuta_ABC(3, QStringLiteral("GN_IMPUESTO"),
                            QStringLiteral("p_codigo_empresa => 'E02', p_codigo_impuesto => 'IVA', p_descripcion_impuesto => 'IVA', "
                                           "p_descripcion_corta_impuesto => 'Corto', p_porcentaje_impuesto => 999.999, "
                                           "p_estado_impuesto => 'I'")));
    // Modifying does respect the state, and 999.999 is accepted as the upper limit.
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E02/IVA/IVA/Corto/999.999/I"));
    EXPECT_TRUE(Ejecuta_ABC(2, QStringLiteral("GN_IMPUESTO"), QStringLiteral("p_codigo_empresa => 'E02', p_codigo_impuesto => 'IVA'")));
    EXPECT_EQ(Impuestos_En_BD(), QString());
}

// One call the procedure must refuse: llamada is its list of arguments, in the order mode,
// company, code, description, short description, percentage and state, and mensaje is the exact
// text expected.
struct Rechazo {
    const char* llamada;
    const char* mensaje;
};
class ProcedimientoImpuesto : public Impuestos, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientoImpuesto, RechazaSinEscribir)
{
    // This row is the target of the modifying cases, and comparing it afterwards shows that a
    // refused call changed nothing.
    Inserta("IVA", "Impuesto al valor agregado", "12");
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_IMPUESTO(") + QString::fromUtf8(GetParam().llamada) + QStringLiteral(");")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Impuestos_En_BD(), QStringLiteral("E01/IVA/Impuesto al valor agregado/Null/12.000/A"));
}

// Each call breaks one rule, so the message tells which check stopped it. "RENTAS" has 6
// characters against a limit of 5, and "Impuesto sobre la renta" has 23 against 20. The last case
// names a code that exists, but in E01, so it shows that company and code together identify a tax.
INSTANTIATE_TEST_SUITE_P(
    Impuestos, ProcedimientoImpuesto,
    ::testing::Values(
        Rechazo{"4, 'E01', 'IVA', 'x', Null, 12, 'A'", "Modo de mantenimiento no válido: 4"},
        Rechazo{"1, Null, 'ISR', 'Renta', Null, 5, 'A'", "Debe indicar la empresa"},
        Rechazo{"1, 'E01', '  ', 'Renta', Null, 5, 'A'", "Debe ingresar el código del impuesto"},
        Rechazo{"1, 'E01', 'RENTAS', 'Renta', Null, 5, 'A'", "El código del impuesto no puede tener más de 5 caracteres"},
        Rechazo{"1, 'E09', 'ISR', 'Renta', Null, 5, 'A'", "La empresa E09 no existe"},
        Rechazo{"1, 'E01', 'ISR', ' ', Null, 5, 'A'", "Debe ingresar la descripción del impuesto"},
        Rechazo{"1, 'E01', 'ISR', 'Renta', 'Impuesto sobre la renta', 5, 'A'",
                "La descripción corta del impuesto no puede tener más de 20 caracteres"},
        Rechazo{"1, 'E01', 'ISR', 'Renta', Null, 0, 'A'", "El porcentaje del impuesto debe ser mayor a cero y no mayor a 999.999"},
        Rechazo{"1, 'E01', 'ISR', 'Renta', Null, Null, 'A'", "El porcentaje del impuesto debe ser mayor a cero y no mayor a 999.999"},
        Rechazo{"3, 'E01', 'IVA', 'IVA', Null, 1000, 'A'", "El porcentaje del impuesto debe ser mayor a cero y no mayor a 999.999"},
        Rechazo{"3, 'E01', 'IVA', 'IVA', Null, 12, 'X'", "El estado del impuesto debe ser A (activo) o I (inactivo)"},
        Rechazo{"3, 'E01', 'ISR', 'Renta', Null, 5, 'A'", "El impuesto que desea modificar no existe"},
        Rechazo{"2, 'E02', 'IVA', Null, Null, Null, Null", "El impuesto que desea eliminar no existe"}));

}  // namespace
