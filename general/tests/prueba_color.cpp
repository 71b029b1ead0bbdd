/*
 * Drives the colour catalogue form selSTD_COLOR with keys, clicks and direct calls, and checks its
 * widgets together with the rows that reach GN_COLOR. A typical test inserts rows straight into
 * the table, opens the form with Abre(), acts on it and then compares the list, the detail fields,
 * the mode shown in the Mantenimiento title and the texts collected by dialogos. Rows inserted
 * after opening are invisible to the form until Refresh_data() runs. Answers to dialogs are queued
 * before the action that raises them. The last test leaves the form out and calls the database
 * procedure directly.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selSTD_COLOR.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

namespace {

// Each test starts with an empty GN_COLOR, company E01 selected and no stored settings for the
// form, so expected lists and column positions can be written out exactly.
class Colores : public PruebaCatalogo<selSTD_COLOR> {
protected:
    // These rows are inserted once for the suite, while SetUp() clears only GN_COLOR. A test that
    // changes the user's row therefore has to put it back. E01 is the working company;
    // CambioDeEmpresa uses E02 and leaves E03 without colours.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'Prueba', 'Colores', 1);"
                                   "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
                                   "('E02', 'Dos', '2'), ('E03', 'Tres', '3')")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_COLOR"));
        // The same company is Inserta()'s default, so a row inserted without naming one belongs to
        // the list the form shows.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // The section name is the form's caption, leading blank included. Without this, the widths
        // and column order stored by PosicionYColumnasSeRecuerdan would reach the other tests.
        Borra_Configuracion(QStringLiteral(" Colores standard (selSTD_COLOR)"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_COLOR_STD"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_COLOR_STD"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_COLOR_STD"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_COLOR_STD"); }
    // The statement names no columns, so the values follow the table's order: company, code,
    // description, short description (NULL) and status. Company comes first there although it is
    // the last parameter. The texts go unescaped between quotes, so they must hold no apostrophe.
    void Inserta(const char* codigo, const char* descripcion, const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_COLOR VALUES ('%1', '%2', '%3', NULL, 'A')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QLatin1String(descripcion)));
    }

};

TEST_F(Colores, AgregarModificarEliminar)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Colores standard (selSTD_COLOR)"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->isEnabled());
    EXPECT_FALSE(Estado()->isEnabled());
    // Typed key by key, because the conversion to capitals is part of what is tested.
    QTest::keyClicks(Codigo(), QStringLiteral("rojo"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("ROJO"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Rojo intenso"));
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    // In SQL a NULL makes a whole || chain NULL, hence the coalesce. It also shows that an empty
    // short description is stored as NULL: an empty string would give "ROJO|Rojo intenso||A|E01".
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_COLOR_STD || '|' || DESCRIPCION_COLOR_STD || '|' || "
                                       "coalesce(DESCRIPCION_CORTA_COLOR_STD, 'Null') || '|' || ESTADO_COLOR_STD || '|' || "
                                       "CODIGO_EMPRESA FROM GN_COLOR")),
              QStringLiteral("ROJO|Rojo intenso|Null|A|E01"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROJO")});
    // Saving keeps add mode, empties the fields and returns to the code, ready for the next
    // record.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_TRUE(Codigo()->hasFocus());

    // Modify: the code is fixed, the rest changes.
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Rojo intenso"));
    Corta()->setText(QStringLiteral("Rojo"));
    Estado()->setCurrentIndex(1);
    Alt('R');
    // The short description is no longer NULL, so no coalesce is needed: "Rojo" and "I" join as
    // "RojoI".
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DESCRIPCION_CORTA_COLOR_STD || ESTADO_COLOR_STD FROM GN_COLOR")),
              QStringLiteral("RojoI"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // ASSERT stops the test here, since the next line uses the pointer.
    ASSERT_NE(forma->Registros->Seleccionado(), nullptr);
    EXPECT_EQ(forma->Registros->Seleccionado()->text(3), QStringLiteral("I: Inactivo"));

    // Delete: choosing the mode and accepting is the confirmation.
    Inserta("AZUL", "Azul");
    // Inserta() writes behind the form's back; the refresh brings AZUL into the list before delete
    // mode picks a record.
    forma->Refresh_data();
    Alt('E');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    // Codes come back filled with blanks to five characters, so the four letters of AZUL are
    // followed by one blank. Other checks trim the text for this reason.
    EXPECT_EQ(Codigo()->text(), QStringLiteral("AZUL "));
    Alt('R');
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROJO")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("ROJO"));
    // Delete mode stays on with ROJO already loaded, so a second Alt+R would act on that record.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
}

// A required field left empty stops the save: the focus moves to it, nothing is written and no
// message appears. The code is tried first, then the description with the code filled in.
TEST_F(Colores, RequeridosYValoresVacios)
{
    Abre();
    Alt('A');
    Descripcion()->setPlainText(QStringLiteral("Sin código"));
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_COLOR")), QStringLiteral("0"));
    Codigo()->setText(QStringLiteral("VERDE"));
    Descripcion()->clear();
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_COLOR")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Colores, DuplicadoYApostrofe)
{
    Inserta("ROJO", "Rojo");
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("ROJO"));
    Descripcion()->setPlainText(QStringLiteral("Otro rojo"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    // After the refusal the form keeps its mode and the typed values, so only the code has to be
    // corrected.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otro rojo"));

    Codigo()->setText(QStringLiteral("ORO"));
    Descripcion()->setPlainText(QStringLiteral("D'Oro"));
    Alt('R');
    // Toma_Textos() empties what it returns, so this one message belongs to the save of ORO. That
    // save still goes through, with the apostrophe of D'Oro stored as a blank.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DESCRIPCION_COLOR_STD FROM GN_COLOR WHERE CODIGO_COLOR_STD = 'ORO'")),
              QStringLiteral("D Oro"));
}

TEST_F(Colores, ConsultaNoGraba)
{
    Inserta("ROJO", "Rojo");
    Abre();
    // Modo_Forma is 4 while consulting, 1 while adding and 3 while modifying.
    EXPECT_EQ(forma->Modo_Forma, 4);
    QTest::keyClick(forma->Registros, Qt::Key_Return);
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_COLOR")), QStringLiteral("1"));
    EXPECT_FALSE(forma->Mantenimiento->isEnabled());
}

TEST_F(Colores, ListaVaciaYNavegacion)
{
    Abre();
    Alt('E');
    Alt('M');
    // Each refused mode gives its own message, in the order of the keys, and the form stays in
    // consultation.
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("No existen registros para eliminar"),
                                                   QStringLiteral("No existen registros para modificar")}));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    Alt('U');
    EXPECT_TRUE(Codigo()->text().isEmpty());

    Inserta("A1", "Uno");
    Inserta("B2", "Dos");
    Inserta("C3", "Tres");
    forma->Refresh_data();
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("A1"));
    // With A1, B2 and C3 listed, U goes to the last row, T stays there because no row follows, N
    // steps back to B2 and P returns to the first.
    Alt('U');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("C3"));
    Alt('T');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("C3"));
    Alt('N');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("B2"));
    Alt('P');
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Uno"));
}

TEST_F(Colores, OrdenPorEncabezado)
{
    Inserta("A1", "Zeta");
    Inserta("B2", "Alfa");
    Inserta("C3", "Media");
    Abre();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}));
    forma->Form_Activate();
    QHeaderView* h = forma->Registros->header();
    // The header takes mouse events on its viewport. The point lies 5 pixels inside the left edge
    // of the column as it is drawn at that moment.
    const auto clic = [h](int columna) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(columna) + 5, 5));
    };
    clic(1);  // first click on a column: descending
    // Descending by description gives Zeta, Media, Alfa, which are the codes A1, C3, B2. The
    // second click turns the order round.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A1"), QStringLiteral("C3"), QStringLiteral("B2")}));
    clic(1);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("B2"), QStringLiteral("C3"), QStringLiteral("A1")}));
    clic(0);  // another column: ascending
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")}));
    // Estado_Orden counts columns from 1, so header section 0 in ascending order reads "1A".
    EXPECT_EQ(forma->Estado_Orden, QStringLiteral("1A"));
    // Activated again, the form lists by its first column at the next refill.
    forma->Form_Activate();
    EXPECT_EQ(Orden_Lista, QStringLiteral("1"));
}

TEST_F(Colores, BusquedaPorColumnaYCopia)
{
    Inserta("A1", "Rojo claro");
    Inserta("B2", "Azul");
    Inserta("C3", "ROJO oscuro");
    Abre();
    // Queues what to do in the next search dialog, so it must run before the entry is triggered.
    // The value is captured by copy because the script runs after busca() has returned.
    auto busca = [this](const QString& valor) {
        dialogos.Guion([valor](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Búsqueda sobre columna.: Descripción color"));
            EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("C_Operacion_1"))->isChecked());
            d.findChild<QLineEdit*>(QStringLiteral("txtVALOR"))->setText(valor);
            QTest::keyClick(&d, Qt::Key_Return);
        });
    };
    const auto entradas = forma->mnuSearch->New_search();
    // Entries 1 and 5 are used by index below: the search in the description and the copy of the
    // list.
    ASSERT_EQ(entradas.size(), 6);
    EXPECT_EQ(entradas[1]->text(), QStringLiteral("Buscar en.: Descripción color"));
    // The search ignores capitals: "rojo" matches A1 "Rojo claro" and C3 "ROJO oscuro" but not B2.
    // F3 repeats it from the current row.
    busca(QStringLiteral("rojo"));
    entradas[1]->trigger();
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("A1"));
    QTest::keyClick(forma->Registros, Qt::Key_F3);
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("C3"));
    // Past the last match: the question; No leaves the next search at the first row.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->Registros, Qt::Key_F3);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se llego al final de los registros. Desea iniciar nuevamente la búsqueda? ")});
    QTest::keyClick(forma->Registros, Qt::Key_F3);
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("A1"));

    busca(QStringLiteral("verde"));
    entradas[1]->trigger();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se encontro ningún registro que coincida con los criterios de búsqueda")});

    // Moving the second column to the front changes the copied order.
    forma->Registros->header()->moveSection(1, 0);
    entradas[5]->trigger();
    const QStringList lineas = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // One heading line and three records. A line end after the last record would make split()
    // return a fifth, empty part.
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_EQ(lineas[0], QStringLiteral("Descripción color\tCódigo\tDescripción corta\tEstado"));
    // The empty short description leaves two tabs side by side, and the code keeps its filling
    // blanks.
    EXPECT_EQ(lineas[2], QStringLiteral("Azul\tB2   \t\tA: Activo"));
}

TEST_F(Colores, PosicionYColumnasSeRecuerdan)
{
    Abre();
    QWidget* w = forma;
    // A place that fits the screen with the window's frame comes back as it was.
    w->setGeometry(40, 50, 640, 420);
    forma->Registros->setColumnWidth(1, 300);
    forma->Registros->header()->moveSection(3, 0);
    forma->close();
    // Lets the events left by the close run before the form is opened again.
    QApplication::processEvents();
    Abre();
    EXPECT_EQ(forma->geometry().size(), QSize(640, 420));
    EXPECT_EQ(forma->Registros->columnWidth(1), 300);
    EXPECT_EQ(forma->Registros->header()->logicalIndex(0), 3);
    // The key numbers the column from 1, so logical column 3 is Col4. The value is fifteen times
    // the width in pixels, then the position on screen, also from 1: a width of 100 in first place
    // gives "1500->1".
    EXPECT_EQ(Lee_Configuracion(QStringLiteral(" Colores standard (selSTD_COLOR)"), QStringLiteral("Registros_Col4")),
              QString::number(forma->Registros->columnWidth(3) * 15) + QStringLiteral("->1"));
}

TEST_F(Colores, SinDerechoNoSeModifica)
{
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Inserta("ROJO", "Rojo");
    Abre();
    // The form keeps the right it found on opening, so the row can be restored now for the tests
    // that follow.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_FALSE(forma->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
    // The shortcut and a double click on a row are two more ways into editing; both must leave the
    // form consulting.
    Alt('A');
    QTest::mouseDClick(forma->Registros->viewport(), Qt::LeftButton, {},
                       forma->Registros->visualItemRect(forma->Registros->Item(1)).center());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
}

TEST_F(Colores, CambioDeEmpresa)
{
    Inserta("ROJO", "Rojo");
    Inserta("AZUL", "Azul", "E02");
    Abre();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROJO")});
    // Changing company in the middle of an edit: the refresh loads AZUL, the record of E02, into
    // the detail. With E03, which has no colours, the form falls back to consultation.
    Alt('M');
    ventana.empresa = QStringLiteral("E02");
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("AZUL")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("AZUL"));
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
}

TEST_F(Colores, EscCierraAunAgregando)
{
    Abre();
    Alt('A');
    QTest::keyClick(Codigo(), Qt::Key_Escape);
    QApplication::processEvents();
    // The pointer turns null only when the form is destroyed, so this tells closing from mere
    // hiding.
    EXPECT_TRUE(forma.isNull());
}

// Two forms of the same class are built directly, without Abre(), to show that the mode belongs to
// each form. Moving the activation between them must leave one at 3 and the other at 1.
TEST_F(Colores, DosFormasEnMDIConservanSuModo)
{
    Inserta("ROJO", "Rojo");
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.show();
    QPointer<selSTD_COLOR> uno = new selSTD_COLOR;
    QPointer<selSTD_COLOR> dos = new selSTD_COLOR;
    QMdiSubWindow* sub_uno = area->addSubWindow(uno);
    sub_uno->show();
    QMdiSubWindow* sub_dos = area->addSubWindow(dos);
    sub_dos->show();
    QApplication::processEvents();
    area->setActiveSubWindow(sub_uno);
    uno->Opciones_ButtonClick(QStringLiteral("Modificar"));
    area->setActiveSubWindow(sub_dos);
    dos->Opciones_ButtonClick(QStringLiteral("Agregar"));
    EXPECT_EQ(dos->Modo_Forma, 1);
    area->setActiveSubWindow(sub_uno);
    EXPECT_EQ(uno->Modo_Forma, 3);
    area->setActiveSubWindow(sub_dos);
    EXPECT_EQ(dos->Modo_Forma, 1);
    // Salir closes the form with its MDI frame.
    dos->Opciones_ButtonClick(QStringLiteral("Salir"));
    QApplication::processEvents();
    // Deferred deletions can stay queued through processEvents(), so they are delivered here
    // before dos is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dos.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// The database refuses bad calls by itself, with no form open: the consultation mode 4, a change
// to a code that does not exist and a description made of blanks.
TEST_F(Colores, ProcedimientoRechazaModosYDatosInvalidos)
{
    Inserta("ROJO", "Rojo");
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_COLOR(4, 'E01', 'ROJO', 'x');")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_COLOR(3, 'E01', 'NADA', 'x');")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_COLOR(1, 'E01', 'NUEVO', '  ');")));
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Modo de mantenimiento no válido: 4"),
                                                   QStringLiteral("El registro que desea modificar no existe"),
                                                   QStringLiteral("Debe ingresar la descripción del color")}));
}

}  // namespace
