/*
 * Tests the form of reasons, where a class chosen in a combo box decides which rows the list
 * shows, and the procedure abc_GN_MOTIVO behind it. A test seeds rows with Inserta, opens the
 * form, picks a class with Elige_Clase and compares the table through Motivos_En_BD and the list
 * through Codigos. The chosen class is kept in the settings when the form closes, so SetUp clears
 * them as well as the tables. Toma_Textos hands over the messages gathered so far and empties the
 * collector.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selMOTIVO.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

const QString Seccion_Forma = QStringLiteral(" Clasificación de sucesos (selMOTIVO)");
// The items in the order of the combo box; tests refer to them by position, such as Clases[4] for
// ANDEV. The code before the colon is what gets stored in TIPO_MOTIVO and in the settings.
const QStringList Clases = {QStringLiteral("TRASB: Cancelación en traslado entre bodegas"),
                            QStringLiteral("TOMAF: Cancelación en toma física de inventario"),
                            QStringLiteral("SOLVT: Cancelación en solicitud de venta"),
                            QStringLiteral("ANFAC: Anulación de facturas"),
                            QStringLiteral("ANDEV: Anulación de devoluciones"),
                            QStringLiteral("ESTME: Estado de mercadería en devoluciones")};

// Works on top of PruebaCatalogo, like the other catalogue tests, with a key of three parts:
// company, class and code. The same code may therefore exist in several classes, which many of the
// tests rely on.
class Motivos : public PruebaCatalogo<selMOTIVO> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The two document tables differ on purpose: one keeps the class and pads its code as
        // char(5), the other has no class and a varchar code. The search for reasons in use has to
        // cope with both.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Motivos', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            // A document table of another subsystem that records reasons, with and without their class.
            "CREATE TABLE T_DOC_ANULADO (CODIGO_EMPRESA char(5), TIPO_MOTIVO char(5), CODIGO_MOTIVO char(5));"
            "CREATE TABLE T_DOC_SIN_CLASE (CODIGO_EMPRESA char(5), CODIGO_MOTIVO varchar(5));"
            "GRANT SELECT ON T_DOC_ANULADO, T_DOC_SIN_CLASE TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_MOTIVO; DELETE FROM T_DOC_ANULADO; DELETE FROM T_DOC_SIN_CLASE;"));
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion_Forma);
        // The last class used is stored in this second section. Left over from an earlier test, it
        // would open the form on another class than TRASB.
        Borra_Configuracion(QStringLiteral("selMOTIVO"));
    }
    // Processes the pending events after closing, so that the work of the close is finished before
    // a test reads the settings or opens the form again.
    void Cierra()
    {
        forma->close();
        QApplication::processEvents();
    }
    QComboBox* Clase() { return Campo<QComboBox>("TIPO_MOTIVO"); }
    QLineEdit* Codigo() { return Campo<QLineEdit>("VALOR_MOTIVO"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_MOTIVO"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_MOTIVO"); }
    // Chooses the item whose text starts with the code, which makes the form reload the list. A
    // code that matches nothing leaves the selection as it was.
    void Elige_Clase(const char* codigo)
    {
        for (int i = 0; i < Clase()->count(); ++i)
            if (Clase()->itemText(i).startsWith(QLatin1String(codigo))) Clase()->setCurrentIndex(i);
    }
    // The parameters start with the class, while the table starts with the company; the company
    // comes last here so that it can default to E01. The code is read as UTF-8 because it may hold
    // letters such as ñ.
    void Inserta(const char* clase, const char* codigo, const char* descripcion, const char* estado = "A",
                 const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_MOTIVO VALUES ('%1', '%2', '%3', '%4', '%5')")
                        .arg(QLatin1String(empresa), QLatin1String(clase), QString::fromUtf8(codigo),
                             QString::fromUtf8(descripcion), QLatin1String(estado)));
    }
    // One string for the whole table, such as E01/TRASB/ROT/Rota/A, sorted by company, class and
    // code, so ANDEV comes before TRASB whatever the order of insertion. An empty table gives an
    // empty string.
    QString Motivos_En_BD()
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(TIPO_MOTIVO) || '/' || "
                                        "rtrim(VALOR_MOTIVO) || '/' || DESCRIPCION_MOTIVO || '/' || ESTADO_MOTIVO, ' ' "
                                        "ORDER BY CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO), '') FROM GN_MOTIVO"));
    }

};

TEST_F(Motivos, PrimeraAperturaMuestraTraslados)
{
    // ROT is inserted before ERR to show that the list sorts by code, and DUP belongs to another
    // class and must not appear.
    Inserta("TRASB", "ROT", "Mercadería rota");
    Inserta("TRASB", "ERR", "Error de digitación");
    Inserta("ANFAC", "DUP", "Factura duplicada");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    QStringList items;
    for (int i = 0; i < Clase()->count(); ++i) items << Clase()->itemText(i);
    EXPECT_EQ(items, Clases);
    EXPECT_EQ(Clase()->currentText(), Clases[0]);
    EXPECT_FALSE(Clase()->isEditable());
    auto* etiqueta = Campo<QLabel>("lblTIPO_MOTIVO");
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Suceso "));
    EXPECT_EQ(etiqueta->buddy(), Clase());
    for (const char* columna : {"VALOR_MOTIVO", "DESCRIPCION_MOTIVO", "ESTADO_MOTIVO"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("ERR"), QStringLiteral("ROT")}));
    EXPECT_EQ(forma->Registros->headerItem()->text(1), QStringLiteral("Descripción motivo"));
    Alt('P');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("ERR"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Error de digitación"));
    // The class list sits above the list and stays usable in every mode.
    EXPECT_LT(Clase()->geometry().bottom(), forma->Registros->geometry().top());
    Alt('M');
    EXPECT_TRUE(Clase()->isEnabled());
    EXPECT_TRUE(Descripcion()->hasFocus());
}

TEST_F(Motivos, LaClaseSeRecuerdaAlCerrar)
{
    Inserta("ESTME", "BUE", "Buen estado");
    Inserta("TRASB", "ROT", "Rota");
    Abre();
    Elige_Clase("ESTME");
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("BUE")});
    Cierra();
    // Just the code is stored, not the whole text of the item; on reopening it is matched again
    // with its entry, the last of the six.
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE")), QStringLiteral("ESTME"));
    Abre();
    EXPECT_EQ(Clase()->currentText(), Clases[5]);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("BUE")});
}

TEST_F(Motivos, ClaseRecordadaQueNoExisteDejaLaListaVacia)
{
    Inserta("TRASB", "ROT", "Rota");
    // No item has this code, so the form opens with no class selected and does not fall back to
    // the first one.
    Guarda_Configuracion(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE"), QStringLiteral("VIEJA"));
    Abre();
    EXPECT_EQ(Clase()->currentIndex(), -1);
    EXPECT_TRUE(Codigos().isEmpty());
    // A save without a class reaches the procedure, which refuses it.
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("NUE"));
    Descripcion()->setPlainText(QStringLiteral("Nuevo"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe seleccionar la clase del motivo (suceso)")});
    // The count is still 1, the seeded row, so the refused save wrote nothing.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_MOTIVO")), QStringLiteral("1"));
    Cierra();
    // Closing without a class replaces the remembered VIEJA with an empty value.
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE"), QStringLiteral("x")), QString());
}

TEST_F(Motivos, AgregarEnLaClaseElegida)
{
    Inserta("TRASB", "ROT", "Rota");
    Abre();
    Elige_Clase("ANDEV");
    EXPECT_TRUE(Codigos().isEmpty());
    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(Estado()->isEnabled());
    // Typed in lower case to go through the conversion of the box: da, ñ and o end up as DAÑ O,
    // with the blank inside kept.
    QTest::keyClicks(Codigo(), QStringLiteral("da"));
    // QTest types ASCII only: the key event of "ñ" is built by hand.
    QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
    // sendEvent delivers the event before it returns, so the event can live on the stack.
    QApplication::sendEvent(Codigo(), &enie);
    QTest::keyClicks(Codigo(), QStringLiteral(" o"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("DAÑ O"));
    Descripcion()->setPlainText(QStringLiteral("Devolución con daño"));
    // In the description, Return saves the record instead of starting a new line; the row read
    // back next has no line break in it.
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/ANDEV/DAÑ O/Devolución con daño/A E01/TRASB/ROT/Rota/A"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("DAÑ O")});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    Elige_Clase("TRASB");
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROT")});
}

TEST_F(Motivos, CambiarDeClaseAgregandoReemplazaElDetalle)
{
    // The reason is inactive on purpose: its state must not be carried over into the record being
    // added.
    Inserta("SOLVT", "CLI", "El cliente desistió", "I");
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("ABC"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Escrito"));
    Elige_Clase("SOLVT");
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    // The mode is still adding although the detail now shows an existing reason. The typed ABC is
    // gone, and the state reads active even though CLI is stored as inactive.
    EXPECT_EQ(forma->Modo_Forma, 1);
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("CLI"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("El cliente desistió"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    // Code and description are overwritten, so the save adds PRE as a new active reason and CLI
    // keeps its own state.
    Codigo()->setText(QStringLiteral("PRE"));
    Descripcion()->setPlainText(QStringLiteral("Precio"));
    Alt('R');
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/SOLVT/CLI/El cliente desistió/I E01/SOLVT/PRE/Precio/A"));
}

TEST_F(Motivos, ClaseSinMotivos)
{
    Inserta("TRASB", "ROT", "Rota");
    Abre();
    Alt('C');
    Elige_Clase("TOMAF");
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_TRUE(Descripcion()->toPlainText().isEmpty());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    // With nothing in the list, both modes answer with their own message, in the order in which
    // they were asked for.
    Alt('E');
    Alt('M');
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("No existen registros para eliminar"),
                                                   QStringLiteral("No existen registros para modificar")}));
}

TEST_F(Motivos, ModificarYEliminar)
{
    Inserta("ANFAC", "DUP", "Duplicada");
    Inserta("ANFAC", "ERR", "Error");
    // Shares its code with the reason that is deleted below; it must survive, since the class is
    // part of the key.
    Inserta("TRASB", "DUP", "Otra clase");
    Guarda_Configuracion(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE"), QStringLiteral("ANFAC"));
    Abre();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("DUP"), QStringLiteral("ERR")}));
    Alt('P');
    Alt('M');
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Estado()->isEnabled());
    Descripcion()->setPlainText(QStringLiteral("Factura duplicada"));
    // Position 1 is the inactive state. The list must show the change after the save without being
    // reopened.
    Estado()->setCurrentIndex(1);
    Alt('R');
    // ASSERT stops the test here when nothing is selected, because the next line uses the pointer.
    ASSERT_NE(forma->Registros->Seleccionado(), nullptr);
    EXPECT_EQ(forma->Registros->Seleccionado()->text(2), QStringLiteral("I: Inactivo"));
    // The saved row is still selected, so delete mode acts on DUP without a new selection.
    Alt('E');
    EXPECT_FALSE(Descripcion()->isEnabled());
    EXPECT_FALSE(Estado()->isEnabled());
    Alt('R');
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/ANFAC/ERR/Error/A E01/TRASB/DUP/Otra clase/A"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ERR")});
}

TEST_F(Motivos, RequeridosYDuplicado)
{
    Inserta("TRASB", "ROT", "Rota");
    Abre();
    Alt('A');
    // Each required box is left empty in turn; the form only moves the focus to it and says
    // nothing, as the check for no messages confirms.
    Descripcion()->setPlainText(QStringLiteral("Sin código"));
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("NUE"));
    Descripcion()->clear();
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Codigo()->setText(QStringLiteral("ROT"));
    Descripcion()->setPlainText(QStringLiteral("Otra"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    // After the refused duplicate the typed text stays in the form, so the user can correct the
    // code without writing everything again.
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otra"));
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/TRASB/ROT/Rota/A"));
}

TEST_F(Motivos, OrdenYCambioDeEmpresaConservanLaClase)
{
    // The descriptions run opposite to the codes, so sorting by one or by the other gives
    // different lists. The rows of E02 exist in two classes to show which one is loaded after the
    // change of company.
    Inserta("ANDEV", "A1", "Zeta");
    Inserta("ANDEV", "B2", "Alfa");
    Inserta("TRASB", "C3", "Otra clase");
    Inserta("ANDEV", "X9", "De la otra empresa", "A", "E02");
    Inserta("TRASB", "Y8", "De la otra empresa", "A", "E02");
    Abre();
    Elige_Clase("ANDEV");
    forma->Form_Activate();
    forma->Registros_ColumnClick(2);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    // A second click on the same column turns the order around, from A1, B2 to B2, A1.
    forma->Registros_ColumnClick(2);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("B2"), QStringLiteral("A1")}));
    ventana.empresa = QStringLiteral("E02");
    forma->Refresh_data();
    // The reload changes the company but not the class, so X9 of ANDEV is shown and Y8 of TRASB is
    // not.
    EXPECT_EQ(Clase()->currentText(), Clases[4]);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("X9")});
}

TEST_F(Motivos, NoSeEliminaUnMotivoQueLosDocumentosUsan)
{
    Inserta("ANFAC", "DUP", "Duplicada");
    Inserta("TRASB", "ROT", "Rota");
    // The same code in another class or another company does not hold the reason.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_DOC_ANULADO VALUES ('E01', 'TRASB', 'DUP'), ('E02', 'ANFAC', 'DUP')"));
    Guarda_Configuracion(QStringLiteral("selMOTIVO"), QStringLiteral("ULT_CLASE"), QStringLiteral("ANFAC"));
    Abre();
    Alt('P');
    Alt('E');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/TRASB/ROT/Rota/A"));

    // This document matches company, class and code at once, so from here on ROT is in use.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_DOC_ANULADO VALUES ('E01', 'TRASB', 'ROT')"));
    Elige_Clase("TRASB");
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar el motivo ROT, hay documentos que lo utilizan en la tabla T_DOC_ANULADO")});
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/TRASB/ROT/Rota/A"));
    // The refusal leaves the form in delete mode, with the reason still stored.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));

    // A document table that does not keep the class holds the code in every class.
    bd->Ejecuta(QStringLiteral("DELETE FROM T_DOC_ANULADO; INSERT INTO T_DOC_SIN_CLASE VALUES ('E01', 'ROT')"));
    // Called directly, because only the answer of the procedure matters here. For a deletion, the
    // mode and the three parts of the key are enough. The first document table was emptied before,
    // so the message has to name the second one.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_MOTIVO(2, 'E01', 'TRASB', 'ROT');")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar el motivo ROT, hay documentos que lo utilizan en la tabla T_DOC_SIN_CLASE")});
    bd->Ejecuta(QStringLiteral("DELETE FROM T_DOC_SIN_CLASE"));
    // Once the last document is gone, the same call succeeds, which shows that nothing but the
    // documents held the reason.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_MOTIVO(2, 'E01', 'TRASB', 'ROT');")));
    EXPECT_EQ(Motivos_En_BD(), QString());
}

// llamada lists the arguments as SQL text: mode, company, class, code, description and state. The
// unnamed namespace keeps this type apart from the struct of the same name in the currency tests.
struct Rechazo {
    const char* llamada;
    const char* mensaje;
};
class ProcedimientoMotivo : public Motivos, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientoMotivo, RechazaSinEscribir)
{
    // ROT in TRASB is the one row that the cases can collide with or miss, and it must read the
    // same after the refused call.
    Inserta("TRASB", "ROT", "Rota");
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_MOTIVO(") + QString::fromUtf8(GetParam().llamada)
                             + QStringLiteral(");")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Motivos_En_BD(), QStringLiteral("E01/TRASB/ROT/Rota/A"));
}

// A description of blanks counts as missing. E09 is an unknown company, whereas E02 exists but
// lacks the reason, so the two give different messages. ROT exists in TRASB alone, so modifying it
// under ANFAC finds nothing, just like the unknown code NADA.
INSTANTIATE_TEST_SUITE_P(
    Motivos, ProcedimientoMotivo,
    ::testing::Values(
        Rechazo{"4, 'E01', 'TRASB', 'ROT', 'x', 'A'", "Modo de mantenimiento no válido: 4"},
        Rechazo{"1, 'E01', Null, 'NUE', 'Nuevo', 'A'", "Debe seleccionar la clase del motivo (suceso)"},
        Rechazo{"1, 'E01', 'OTRAS', 'NUE', 'Nuevo', 'A'", "La clase de motivo OTRAS no existe"},
        Rechazo{"1, 'E01', 'TRASB', Null, 'Nuevo', 'A'", "Debe ingresar el código del motivo"},
        Rechazo{"1, 'E01', 'TRASB', 'NUE', '  ', 'A'", "Debe ingresar la descripción del motivo"},
        Rechazo{"1, 'E09', 'TRASB', 'NUE', 'Nuevo', 'A'", "La empresa E09 no existe"},
        Rechazo{"3, 'E01', 'TRASB', 'ROT', 'Rota', 'X'", "El estado del motivo debe ser A (activo) o I (inactivo)"},
        Rechazo{"3, 'E01', 'TRASB', 'NADA', 'x', 'A'", "El motivo que desea modificar no existe"},
        Rechazo{"3, 'E01', 'ANFAC', 'ROT', 'x', 'A'", "El motivo que desea modificar no existe"},
        Rechazo{"2, 'E02', 'TRASB', 'ROT', 'x', 'A'", "El motivo que desea eliminar no existe"}));

}  // namespace
