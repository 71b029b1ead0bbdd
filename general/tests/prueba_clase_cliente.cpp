/*
 * Exercises the client class catalogue at three levels against a real test database: the
 * maintenance form, the pick list and the stored procedure abc_GN_CLASE_CLIENTE. The suite setup
 * seeds a user and companies E01 and E02, and the setup of each test empties the class tables and
 * starts in E01. Form tests drive the window with Alt shortcuts and field edits, then compare the
 * whole class table, flattened to one string, with the expected rows. Pick list tests register a
 * script for the dialog before it opens modally, then check what the choice hands back. Procedure
 * tests skip the form and send SQL directly, so the rules are also checked where the form could
 * not break them.
 */
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisCLASE_CLIENTE.h"
#include "general/selCLASE_CLIENTE.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

namespace {

// Serves both as the expected window title and as the settings section cleared before each test,
// so the leading space is significant in both uses.
const QString Seccion_Forma = QStringLiteral(" Clases de clientes (selCLASE_CLIENTE)");

class ClasesCliente : public PruebaCatalogo<selCLASE_CLIENTE> {
protected:
    // Hides the base version, so it has to call it explicitly, and first, because bd is used right
    // after. GoogleTest runs it once per suite, so ListaClases and ProcedimientoClase, which
    // inherit it, run it again for themselves.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Clases', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Defaults and clients carry a CODIGO_CLASE, so their rows go before the classes they
        // name.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_CLIENTE_OMISION; DELETE FROM GN_CLIENTE; DELETE FROM GN_CLASE_CLIENTE;"));
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion_Forma);
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_CLASE"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_CLASE"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_CLASE"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_CLASE"); }
    QComboBox* Sobregiro() { return Campo<QComboBox>("ACEPTA_SOBREGIRO"); }
    QComboBox* Morosidad() { return Campo<QComboBox>("ACEPTA_MOROSIDAD"); }
    QComboBox* Cheques() { return Campo<QComboBox>("ACEPTA_CHEQUE_RECHAZADO"); }
    // Selects by the start of the item text, so "S" finds "S: Acepta" and "I" finds "I: Inactiva".
    // The loop does not stop at a match: with several, the last one wins. With no match the combo
    // keeps its selection and nothing reports it.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // Writes the row straight to the table, without the procedure. That is how a test gets an
    // inactive class in one step, since the procedure stores every added class as active. The
    // string banderas needs at least three characters, in the order overdraft, arrears, rejected
    // cheques: "SNS" accepts the first and the last. The short name is always NULL.
    static void Inserta(const char* codigo, const char* nombre, const char* estado = "A", const char* banderas = "NNN",
                        const char* empresa = "E01")
    {
        // The first arg call fills %1 to %4 and the second fills the lowest markers left, %5 to
        // %7. A name containing text such as %5 would therefore be altered by the second call.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, "
                                   "DESCRIPCION_CORTA_CLASE, ESTADO_CLASE, ACEPTA_SOBREGIRO, ACEPTA_MOROSIDAD, "
                                   "ACEPTA_CHEQUE_RECHAZADO) VALUES ('%1', '%2', '%3', NULL, '%4', '%5', '%6', '%7')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre), QLatin1String(estado))
                        .arg(QChar::fromLatin1(banderas[0]), QChar::fromLatin1(banderas[1]), QChar::fromLatin1(banderas[2])));
    }
    // Flattens the table into one line, ordered by company and code, for example
    // "E01/GEN/General/Null/A/NNN", with a space between rows. A NULL short name becomes the word
    // Null, because concatenating NULL would make the whole row NULL and string_agg would drop it
    // unnoticed. The outer coalesce turns the NULL that string_agg gives for an empty table into
    // an empty string.
    static QString Clases_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_CLASE) || '/' || DESCRIPCION_CLASE || '/' "
            "|| coalesce(DESCRIPCION_CORTA_CLASE, 'Null') || '/' || ESTADO_CLASE || '/' || ACEPTA_SOBREGIRO || "
            "ACEPTA_MOROSIDAD || ACEPTA_CHEQUE_RECHAZADO, ' ' ORDER BY CODIGO_EMPRESA, CODIGO_CLASE), '') "
            "FROM GN_CLASE_CLIENTE"));
    }

};

TEST_F(ClasesCliente, NuevaClaseEmpiezaActivaYSinAceptarNada)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    // Each label is found as "lbl" plus the column name and must have that column's field as its
    // buddy. The temporary QByteArray lives until the end of the full expression, so the pointer
    // from constData stays valid during the lookup.
    for (const char* columna : {"CODIGO_CLASE", "DESCRIPCION_CLASE", "DESCRIPCION_CORTA_CLASE", "ESTADO_CLASE",
                                "ACEPTA_SOBREGIRO", "ACEPTA_MOROSIDAD", "ACEPTA_CHEQUE_RECHAZADO"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(Campo<QLabel>("lblACEPTA_CHEQUE_RECHAZADO")->text(), QStringLiteral("Cheques rechazados :"));
    auto* marco = Campo<QGroupBox>("frmDATOS");
    // Has to be an ASSERT: the checks that follow dereference marco.
    ASSERT_NE(marco, nullptr);
    EXPECT_EQ(marco->title(), QStringLiteral("Datos para facturación "));
    EXPECT_TRUE(marco->isAncestorOf(Sobregiro()));
    EXPECT_TRUE(marco->isAncestorOf(Cheques()));
    // The state combo sits outside the billing group that holds the flags.
    EXPECT_FALSE(marco->isAncestorOf(Estado()));
    EXPECT_EQ(Largo_Maximo(Codigo()), 5);
    EXPECT_EQ(Largo_Maximo(Corta()), 20);

    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activa"));
    // A new class is fixed as active: the state is shown but cannot be changed while adding.
    EXPECT_FALSE(Estado()->isEnabled());
    for (QComboBox* bandera : {Sobregiro(), Morosidad(), Cheques()}) {
        EXPECT_EQ(bandera->currentText(), QStringLiteral("N: No acepta"));
        EXPECT_TRUE(bandera->isEnabled());
    }
    EXPECT_TRUE(Codigo()->hasFocus());
    // Sent as key events, so the text passes through the field's input handling, which turns "may"
    // into "MAY".
    QTest::keyClicks(Codigo(), QStringLiteral("may"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("MAY"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Mayoristas"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The empty short name is stored as Null, the flags untouched as "N".
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/MAY/Mayoristas/Null/A/NNN"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("MAY")});
    // After a successful save the form stays in add mode with its fields back at their defaults,
    // ready for the next class.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Sobregiro()->currentText(), QStringLiteral("N: No acepta"));
}

// A refused save moves the focus to the first missing field and shows no dialog. Each step fills
// just the field that stopped the previous save, so the focus walks through the required fields in
// order.
TEST_F(ClasesCliente, RequeridosEnSuOrdenSinMensaje)
{
    Abre();
    Alt('A');
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("GEN"));
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("General"));
    // A flag without a selection stops the save in its turn.
    Morosidad()->setCurrentIndex(-1);
    // Both flags are cleared together, so the focus landing on Morosidad first proves the order.
    // Sobregiro still has its default "N" and does not stop the save.
    Cheques()->setCurrentIndex(-1);
    Alt('R');
    EXPECT_TRUE(Morosidad()->hasFocus());
    Elige(Morosidad(), QStringLiteral("S"));
    Alt('R');
    EXPECT_TRUE(Cheques()->hasFocus());
    // Covers all the refused saves so far: no message was shown, and the next check proves that no
    // row was written.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Clases_En_BD(), QString());
    Elige(Cheques(), QStringLiteral("S"));
    Elige(Sobregiro(), QStringLiteral("S"));
    Corta()->setText(QStringLiteral("Gral."));
    Alt('R');
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/GEN/General/Gral./A/SSS"));
}

TEST_F(ClasesCliente, ListaMuestraEstadoYBanderasComoTexto)
{
    Inserta("B", "Be", "I", "SNS");
    // Inserted after B on purpose of the order check: the list must come out by code, not by
    // insertion.
    Inserta("A", "A", "A", "NSN");
    Abre();
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QStringList encabezados;
    for (int c = 0; c < forma->Registros->columnCount(); ++c) encabezados << forma->Registros->headerItem()->text(c);
    EXPECT_EQ(encabezados, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Descripción corta"),
                                        QStringLiteral("Estado"), QStringLiteral("Sobregiro"), QStringLiteral("Morosidad"),
                                        QStringLiteral("Cheques rechazados")}));
    QStringList fila;
    // Columns 3 to 6 hold the state and the three flags. Item counts rows from 1, so Item(2) is
    // class B, stored as "I" with "SNS".
    for (int c = 3; c < 7; ++c) fila << forma->Registros->Item(2)->text(c);
    EXPECT_EQ(fila, (QStringList{QStringLiteral("I: Inactiva"), QStringLiteral("S: Acepta"), QStringLiteral("N: No acepta"),
                                 QStringLiteral("S: Acepta")}));
    // Making a row current loads it into the fields. The code is trimmed before comparing, so
    // padding from the database does not matter.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("B"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactiva"));
    EXPECT_EQ(Sobregiro()->currentText(), QStringLiteral("S: Acepta"));
    EXPECT_EQ(Morosidad()->currentText(), QStringLiteral("N: No acepta"));
    EXPECT_EQ(Cheques()->currentText(), QStringLiteral("S: Acepta"));
}

TEST_F(ClasesCliente, ModificarCambiaNombresEstadoYBanderas)
{
    Inserta("PRE", "Preferencial", "A", "NNN");
    Abre();
    Alt('P');
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // The code identifies the row, so it is locked while modifying and the focus starts on the
    // description instead.
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Estado()->isEnabled());
    EXPECT_TRUE(Sobregiro()->isEnabled());
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("Preferenciales"));
    Corta()->setText(QStringLiteral("Pref."));
    Elige(Estado(), QStringLiteral("I"));
    Elige(Sobregiro(), QStringLiteral("S"));
    Elige(Cheques(), QStringLiteral("S"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/PRE/Preferenciales/Pref./I/SNS"));
    // The list row has to show the new state as well, and must still be the selected one after the
    // save.
    EXPECT_EQ(forma->Registros->Seleccionado()->text(3), QStringLiteral("I: Inactiva"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactiva"));
}

// In add mode, choosing a row uses it as a template: descriptions and flags are copied, while the
// state stays "A: Activa" even though the source row is inactive.
TEST_F(ClasesCliente, AgregarDesdeUnaFilaCopiaBanderasPeroNoElEstado)
{
    Inserta("VIE", "Vieja", "I", "SSN");
    Abre();
    Alt('A');
    // The only row may already be selected. Clearing the selection first makes the next line a
    // real selection change.
    forma->Registros->clearSelection();
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("VIE"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activa"));
    EXPECT_EQ(Sobregiro()->currentText(), QStringLiteral("S: Acepta"));
    EXPECT_EQ(Morosidad()->currentText(), QStringLiteral("S: Acepta"));
    // The copied code would collide with its source, so it is replaced before saving.
    Codigo()->setText(QStringLiteral("NUE"));
    Alt('R');
    // VIE keeps its state I, while NUE gets A along with the copied flags SSN.
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/NUE/Vieja/Null/A/SSN E01/VIE/Vieja/Null/I/SSN"));
}

TEST_F(ClasesCliente, CodigoDuplicadoConservaModoYValores)
{
    Inserta("GEN", "General");
    Abre();
    Alt('A');
    // Typed in lower case, it becomes GEN and so collides with the existing class.
    QTest::keyClicks(Codigo(), QStringLiteral("gen"));
    Descripcion()->setPlainText(QStringLiteral("Otra general"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    // The failed save leaves the form in add mode with the typed description, so the user can
    // correct the code without entering everything again.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otra general"));
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/GEN/General/Null/A/NNN"));
}

TEST_F(ClasesCliente, EliminarNoValidaCamposYRespetaLoQueUsaLaClase)
{
    Inserta("GEN", "General");
    Inserta("MAY", "Mayoristas");
    // GEN is named by the defaults of E01 and must be refused. MAY is named only by the defaults
    // of E02, so deleting it in E01 must succeed: usage is matched on company and code together.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES, "
        "UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION, TIPO_CLIENTE) VALUES "
        "('E01', 0, 'N', 'S', 'N', 'L', 0, 'GEN', 'GTQ', 'CONT', 'I'),"
        // The same code in another company holds nothing here.
        "('E02', 0, 'N', 'S', 'N', 'L', 0, 'MAY', 'GTQ', 'CONT', 'I')"));
    Abre();
    Alt('P');
    Alt('E');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral(
                  "No se puede eliminar la clase de cliente GEN, está siendo utilizada en la tabla GN_CLIENTE_OMISION")});
    // A refused delete does not leave delete mode, so the test can move to another row and confirm
    // again.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    // Rows are in code order, so the second one is MAY.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    // Even a cleared description is no obstacle to deleting.
    Descripcion()->clear();
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("GEN")});
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/GEN/General/Null/A/NNN"));
}

TEST_F(ClasesCliente, CambioDeEmpresaMuestraSusClases)
{
    Inserta("GEN", "General");
    Inserta("GOB", "Gobierno", "A", "SSS", "E02");
    Abre();
    ventana.empresa = QStringLiteral("E02");
    // The form is already open, so the test refreshes it after changing the company. The list and
    // the fields must then show GOB, and no longer GEN.
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("GOB")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("GOB"));
    EXPECT_EQ(Sobregiro()->currentText(), QStringLiteral("S: Acepta"));
    Alt('M');
    Descripcion()->setPlainText(QStringLiteral("Gobierno central"));
    Alt('R');
    // The save went to the company now in use: only the E02 row changed.
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/GEN/General/Null/A/NNN E02/GOB/Gobierno central/Null/A/SSS"));

    // E03 has no classes, which exercises the empty list: the form returns to consulting, with a
    // blank code and the flags at their default.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Cheques()->currentText(), QStringLiteral("N: No acepta"));
}

// The pick list offers only the company's active classes.
class ListaClases : public ClasesCliente {};

TEST_F(ListaClases, SoloActivasDeLaEmpresaYDevuelveElCodigo)
{
    // Only GEN and MAY qualify out of these four: ANT is inactive and GOB belongs to E02.
    Inserta("MAY", "Mayoristas");
    Inserta("ANT", "Anterior", "I");
    Inserta("GEN", "General");
    Inserta("GOB", "Gobierno", "A", "NNN", "E02");
    lisCLASE_CLIENTE lista;
    Intercambio intercambio;
    // The depth is taken before the dialog runs, so the later check counts only the values the
    // list pushes.
    const int tope = Tope_Pila();
    // Must be registered before Ejecuta_Modal, which does not return until the dialog closes. The
    // script checks the list and then closes it with Alt+R.
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de clases de clientes  (lisCLASE_CLIENTE)"));
        EXPECT_EQ(Boton_Barra(l.Botones, QStringLiteral("Aceptar"))->toolTip(), QStringLiteral("Seleccionar la clase de cliente"));
        EXPECT_EQ(l.Registros->headerItem()->text(0), QStringLiteral("Código"));
        EXPECT_EQ(l.Registros->headerItem()->text(1), QStringLiteral("Descripción clase"));
        QStringList filas;
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i) filas << l.Registros->Item(i)->text(0).trimmed();
        EXPECT_EQ(filas, (QStringList{QStringLiteral("GEN"), QStringLiteral("MAY")}));
        // A header click reads the rows again under the same condition.
        l.Registros_ColumnClick(1);
        // GEN precedes MAY both by code and by description, so MAY in the first row means the
        // click turned the order to descending. The total of 2 shows that the reread still leaves
        // out ANT and GOB.
        EXPECT_EQ(l.Registros->Item(1)->text(0).trimmed(), QStringLiteral("MAY"));
        EXPECT_EQ(l.Registros->Total_Filas(), 2);
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    });
    Dialogos().Ejecuta_Modal(lista);
    // An accepted choice leaves two values. The code is pushed first and the success flag last, so
    // the flag has to be popped before the code.
    ASSERT_EQ(Tope_Pila(), tope + 2);
    EXPECT_TRUE(Desapila_Valor().toBool());
    EXPECT_EQ(Desapila_Valor().toString().trimmed(), QStringLiteral("MAY"));
}

// Accepting without a row counts as cancelling. It is tried with an empty list through the
// keyboard, and with an unselected row through the toolbar handler.
TEST_F(ListaClases, AceptarSinFilaEsUnaEleccionCancelada)
{
    Inserta("ANT", "Anterior", "I");
    {
        // No active class: the list is empty.
        lisCLASE_CLIENTE lista;
        dialogos.Guion([](QDialog& d) {
            EXPECT_EQ(static_cast<FormaLista&>(d).Registros->Total_Filas(), 0);
            QTest::keyClick(static_cast<FormaLista&>(d).Registros, Qt::Key_R, Qt::AltModifier);
        });
        Intercambio intercambio;
        const int tope = Tope_Pila();
        Dialogos().Ejecuta_Modal(lista);
        EXPECT_FALSE(lista.isVisible());
        // A cancelled choice pushes only the false flag, with no code beneath it. Popping a second
        // value here would take something that does not belong to this call.
        ASSERT_EQ(Tope_Pila(), tope + 1);
        EXPECT_FALSE(Desapila_Valor().toBool());
    }
    Inserta("GEN", "General");
    {
        // Rows, but none selected.
        lisCLASE_CLIENTE lista;
        dialogos.Guion([](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            l.Registros->clearSelection();
            l.Botones_ButtonClick(QStringLiteral("Aceptar"));
        });
        Intercambio intercambio;
        QStringList valores;
        // The helper reports the same outcome through its result and leaves valores empty.
        EXPECT_FALSE(Elige_De_Lista(lista, valores));
        EXPECT_TRUE(valores.isEmpty());
    }
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// One refused call: llamada is the argument list pasted between the parentheses of the SQL call,
// and mensaje is the exact text the dialog must show. Both are read as UTF-8 because of the
// accents.
struct Rechazo {
    const char* llamada;
    const char* mensaje;
};
// Uses WithParamInterface rather than TestWithParam because ClasesCliente already brings in the
// GoogleTest base class.
class ProcedimientoClase : public ClasesCliente, public ::testing::WithParamInterface<Rechazo> {};

// GEN is present beforehand, so the final comparison catches an unwanted insert as well as a
// change to or removal of the existing row.
TEST_P(ProcedimientoClase, RechazaSinEscribir)
{
    Inserta("GEN", "General");
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_CLASE_CLIENTE(") + QString::fromUtf8(GetParam().llamada)
                             + QStringLiteral(");")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/GEN/General/Null/A/NNN"));
}

// Arguments run as mode, company, code, description, short name, state and the three flags. Mode 1
// adds, 2 deletes and 3 modifies, so 4 is out of range. 'NUEVA1' has six characters against a
// limit of five. The bad state is tried with mode 3 because adding ignores the state it is given.
// The delete passes Null for the descriptive fields and still fails only because GEN does not
// exist in E02.
INSTANTIATE_TEST_SUITE_P(
    Clases, ProcedimientoClase,
    ::testing::Values(
        Rechazo{"4, 'E01', 'GEN', 'x', Null, 'A', 'N', 'N', 'N'", "Modo de mantenimiento no válido: 4"},
        Rechazo{"1, 'E01', ' ', 'x', Null, 'A', 'N', 'N', 'N'", "Debe ingresar el código de la clase de cliente"},
        Rechazo{"1, 'E01', 'NUEVA1', 'x', Null, 'A', 'N', 'N', 'N'",
                "El código de la clase de cliente no puede tener más de 5 caracteres"},
        Rechazo{"1, 'E01', 'NUE', '  ', Null, 'A', 'N', 'N', 'N'", "Debe ingresar la descripción de la clase de cliente"},
        Rechazo{"1, 'E01', 'NUE', 'x', Null, 'A', Null, 'N', 'N'", "Debe indicar si la clase acepta sobregiro (S o N)"},
        Rechazo{"1, 'E01', 'NUE', 'x', Null, 'A', 'N', 'X', 'N'", "Debe indicar si la clase acepta morosidad (S o N)"},
        Rechazo{"1, 'E01', 'NUE', 'x', Null, 'A', 'N', 'N', ''", "Debe indicar si la clase acepta cheques rechazados (S o N)"},
        Rechazo{"1, 'E09', 'NUE', 'x', Null, 'A', 'N', 'N', 'N'", "La empresa E09 no existe"},
        Rechazo{"3, 'E01', 'GEN', 'x', Null, 'X', 'N', 'N', 'N'",
                "El estado de la clase de cliente debe ser A (activa) o I (inactiva)"},
        Rechazo{"3, 'E01', 'OTRA', 'x', Null, 'A', 'N', 'N', 'N'", "La clase de cliente que desea modificar no existe"},
        Rechazo{"2, 'E02', 'GEN', Null, Null, Null, Null, Null, Null", "La clase de cliente que desea eliminar no existe"}));

// Calls the procedure with input the form would not send when adding: a lower case code and an
// inactive state. The stored row shows the corrections: 'may' becomes MAY, 'I' becomes A and a
// blank short name becomes Null.
TEST_F(ClasesCliente, ProcedimientoGuardaCodigoEnMayusculasYSiempreActivoAlAgregar)
{
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT * FROM abc_GN_CLASE_CLIENTE(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_clase => 'may', "
        "p_descripcion_clase => 'Mayoristas', p_descripcion_corta_clase => '  ', p_estado_clase => 'I', "
        "p_acepta_sobregiro => 'S', p_acepta_morosidad => 'N', p_acepta_cheque_rechazado => 'S');")));
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/MAY/Mayoristas/Null/A/SNS"));
    // A client naming the class keeps it from being deleted.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, "
        "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION, "
        "PAGA_EN_CHEQUES) VALUES ('E01', 1, 'Uno', DATE '2024-01-01', 0, 'N', 'S', 'L', 'I', 'MAY', 'GTQ', 'CONT', 'N')"));
    // Deleting needs only the mode, company and code; the parameters left out take their defaults.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral(
        "SELECT * FROM abc_GN_CLASE_CLIENTE(p_modo_abc => 2, p_codigo_empresa => 'E01', p_codigo_clase => 'MAY');")));
    // The message names the table that holds the class, here GN_CLIENTE, whereas the form's delete
    // test meets GN_CLIENTE_OMISION.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar la clase de cliente MAY, está siendo utilizada en la tabla GN_CLIENTE")});
    EXPECT_EQ(Clases_En_BD(), QStringLiteral("E01/MAY/Mayoristas/Null/A/SNS"));
}

}  // namespace
