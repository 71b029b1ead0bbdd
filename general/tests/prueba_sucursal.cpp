/*
 * Drives the branch maintenance form with key presses, clicks and grid edits against a test
 * database, then compares the screen and the stored rows with what is expected. Most tests seed
 * rows with the short insert helpers, open the form through the main menu with Abre, act, and read
 * back through Contar, Contador, Puntos and Gavetas. Answers to a question box are queued in
 * dialogos before the action that raises it, and the texts shown are taken afterwards, which also
 * clears them for the next check. SetUp rebuilds the data for each test, and TearDown removes the
 * menu and the global that points to it. The last test leaves the form out and calls the database
 * procedures directly.
 */
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/frmMenu.h"
#include "general/selSUCURSAL.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using KVL_GN::frmMenu_GN;

namespace {

// The leading space belongs to the value. The same text is compared with the window title and
// names a settings section that SetUp clears.
const QString Seccion_Forma = QStringLiteral(" Sucursales (selSUCURSAL)");
const QString Pregunta_Gavetas = QStringLiteral("Está seguro de eliminar las gavetas del punto de venta?");
// Start of the message for a missing cell; tests append the column's heading, as in Falta_Valor +
// "SERIE".
const QString Falta_Valor = QStringLiteral("No puede dejar de ingresar valor en: ");

// Shared fixture. A test works with at most one menu and one form, kept in menu and forma, and the
// accessors below go through forma, so they need the form open first.
class Sucursales : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the base class's one and the test framework calls just the most
        // derived, so the base setup has to be called by hand.
        PruebaBD::SetUpTestSuite();
        // The option holds a factory, so opening it again after the form was closed builds a new
        // form. CeldasDelPunto inherits this method, so the registration runs again for that
        // suite.
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_SUCURSAL"), [] { return new selSUCURSAL; });
    }
    void SetUp() override
    {
        // The base goes first because bd is used a few lines below.
        PruebaBD::SetUp();
        // The program folder is this test's own temporary directory. TearDown sets it back to an
        // empty path while the directory still exists.
        Asigna_Carpeta_Programa(carpeta.path());
        // Rows go from detail to master: drawers before points, points and series before branches,
        // the company last, so no row is left referring to one already deleted. PRUEBA_DOCUMENTO
        // is created by the last test; dropping it here clears it if that test stopped halfway.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM GN_PUNTO_VENTA_GAVETA; DELETE FROM GN_PUNTO_VENTA; DELETE FROM GN_SERIE; "
            "DELETE FROM IN_CORRELATIVO_INGRESO; DELETE FROM IN_TIPO_INGRESO; DELETE FROM GN_MONEDA; "
            "DELETE FROM GN_PARAMETRO; DELETE FROM GN_SUCURSAL; DELETE FROM GN_EQUIPO; DELETE FROM GN_USUARIO_EMPRESA; "
            "DELETE FROM GN_USUARIO; DELETE FROM GN_EMPRESA; DROP TABLE IF EXISTS PRUEBA_DOCUMENTO;"));
        // Column widths saved by an earlier test would otherwise be read back by the next form.
        // The three selSUCURSAL sections without the leading space belong to the points, counters
        // and drawers grids.
        for (const QString& seccion : {QStringLiteral("frmMenu"), Seccion_Forma, QStringLiteral("selSUCURSAL"),
                                       QStringLiteral("selSUCURSAL-Corr"), QStringLiteral("selSUCURSAL-GAVETAS")})
            Borra_Configuracion(seccion);
        // E01 is the company the tests work in, with GTQ as base currency. E02, the inactive type
        // VIEJO and the type IMPO of E02 are there to show that lists filter by company and state.
        // No branch is inserted: each test adds its own. The marker %1 appears three times and one
        // arg call replaces them all with the database user.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Primera', '1'), "
            "('E02', 'Segunda', '2');"
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'N', 'A', 1);"
            "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01'), ('%1', 'E02');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1), ('E01', 'USD', 'Dólares', '$', 7.8);"
            "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE) VALUES ('E01', 'GTQ');"
            "INSERT INTO IN_TIPO_INGRESO VALUES ('E01', 'COMP', 'Compras', 'A'), ('E01', 'DEVO', 'Devoluciones', 'A'), "
            "('E01', 'VIEJO', 'Anterior', 'I'), ('E02', 'IMPO', 'Importaciones', 'A');"
            "INSERT INTO GN_EQUIPO VALUES ('CAJA2', LOCALTIMESTAMP(0)), ('CAJA10', LOCALTIMESTAMP(0));")
                        .arg(bd->Usuario()));
    }
    void TearDown() override
    {
        // menu is null in tests that did not call Abre, and those must reset Forma_Principal
        // themselves if they set it. Here the global is cleared before the delete, so code that
        // runs while the window is being destroyed finds null and not a half-destroyed object.
        if (menu) {
            Forma_Principal = nullptr;
            delete menu;
            menu = nullptr;
        }
        Asigna_Carpeta_Programa(QString());
        PruebaBD::TearDown();
    }

    // KVL_GN's main window with the branch form opened from its option, as a user does.
    selSUCURSAL* Abre()
    {
        menu = new frmMenu_GN;
        // The global is set before the first activation and before the option runs, so the form is
        // built with its main window already in place.
        Forma_Principal = menu;
        menu->Primera_Activacion();
        menu->show();
        menu->activateWindow();
        // A widget reports focus only while its window is active, so the hasFocus checks in the
        // tests depend on this wait. The checks here are EXPECT because ASSERT returns without a
        // value and cannot be used in a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
        // Nearly all helper rows are inserted under E01; with another company selected the form
        // would list none of them.
        EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("E01"));
        menu->Ejecuta_Opcion(QStringLiteral("B_SUCURSAL"));
        // The cast gives null when no form, or one of another type, is open under that key. The
        // next lines report it and skip the selection.
        forma = qobject_cast<selSUCURSAL*>(menu->Forma_Abierta(QStringLiteral("B_SUCURSAL")));
        EXPECT_NE(forma, nullptr);
        // The user picks the first branch of the list.
        if (forma && forma->Registros->Total_Filas() > 0) Muestra(1);
        return forma;
    }

    // The defaults give an active branch of E01. The name is read as UTF-8 so that it may carry
    // accents. Values are placed straight into the SQL text, so they must not contain a single
    // quote.
    void Sucursal(const char* codigo, const char* nombre, const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) "
                                   "VALUES ('%1', '%2', '%3', '%4')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre), QLatin1String(estado)));
    }
    // modulo_fa is S for a series that invoices and N for one that does not. The description is
    // built from the code, so series A appears in the grid's list as "A: Serie A".
    void Serie(const char* sucursal, const char* codigo, const char* modulo_fa)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, "
                                   "TIPO_CORRELATIVO, MODULO_FA) VALUES ('E01', '%1', '%2', 'Serie %2', 'A', '%3')")
                        .arg(QLatin1String(sucursal), QLatin1String(codigo), QLatin1String(modulo_fa)));
    }
    // tipo is P (orders), F (invoicing) or A (both). Series A and the active state are fixed, and
    // the responsible person is named after the code: Punto("S01", "C1", "F") reads back from
    // Puntos as S01/C1|F|A|CAJA2|Resp C1|A. The insert has no column list, so it follows the
    // table's column order.
    void Punto(const char* sucursal, const char* codigo, const char* tipo, const char* pc = "CAJA2")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_PUNTO_VENTA VALUES ('E01', '%1', '%2', '%3', 'A', '%4', 'Resp %2', 'A')")
                        .arg(QLatin1String(sucursal), QLatin1String(codigo), QLatin1String(tipo), QLatin1String(pc)));
    }
    // monto is placed without quotes and must be a valid number. The default 100 reads back from
    // Gavetas as 100.00, with the description "Gaveta GTQ" for the currency GTQ.
    void Gaveta(const char* sucursal, const char* punto, const char* moneda, const char* monto = "100")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_PUNTO_VENTA_GAVETA VALUES ('E01', '%1', '%2', '%3', 'Gaveta %3', %4)")
                        .arg(QLatin1String(sucursal), QLatin1String(punto), QLatin1String(moneda), QLatin1String(monto)));
    }
    void Correlativo(const char* sucursal, const char* tipo, int numero)
    {
        // The first arg call fills %1 and %2 in one pass; the second fills the lowest marker still
        // left, %3.
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_CORRELATIVO_INGRESO VALUES ('E01', '%1', '%2', %3)")
                        .arg(QLatin1String(sucursal), QLatin1String(tipo))
                        .arg(numero));
    }
    // A branch S01 with the invoicing series A and the non-invoicing series B.
    void Sucursal_Con_Series()
    {
        Sucursal("S01", "Central");
        Serie("S01", "A", "S");
        Serie("S01", "B", "N");
    }
    // Returns the count as text, so tests compare it with "1" and not with a number.
    QString Contar(const QString& tabla) { return bd->Valor(QStringLiteral("SELECT count(*) FROM ") + tabla); }
    QString Contador(const char* sucursal, const char* tipo)
    {
        // max over no rows still gives one row holding null, which becomes the text Null. A test
        // can thus tell a counter that does not exist from one that stands at 0. The cast to text
        // is needed for coalesce to mix the number with that word.
        return bd->Valor(QStringLiteral("SELECT coalesce(max(ULTIMO_NUM_INGRESO)::text, 'Null') FROM IN_CORRELATIVO_INGRESO "
                                        "WHERE CODIGO_SUCURSAL = '%1' AND CODIGO_TIPO_INGRESO = '%2'")
                             .arg(QLatin1String(sucursal), QLatin1String(tipo)));
    }
    QString Puntos()
    {
        // Joins the table into one string, ordered by branch and code, with a semicolon between
        // points; an empty table gives an empty string. A null in one of the joined columns makes
        // that point's text null, and string_agg then leaves the point out.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(CODIGO_SUCURSAL || '/' || CODIGO_PUNTO_VENTA || '|' || TIPO_PUNTO_VENTA || '|' || "
            "CODIGO_SERIE || '|' || NOMBRE_PC || '|' || RESPONSABLE_PUNTO_VENTA || '|' || ESTADO_PUNTO_VENTA, ';' "
            "ORDER BY CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA), '') FROM GN_PUNTO_VENTA"));
    }
    QString Gavetas()
    {
        // Same format as Puntos, as in C1|GTQ|Gaveta GTQ|100.00. The branch is left out of the
        // text, so equal point codes in two branches could not be told apart here.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(CODIGO_PUNTO_VENTA || '|' || CODIGO_MONEDA || '|' || DESCRIPCION_CAJA || '|' || "
            "MONTO_INICIAL, ';' ORDER BY CODIGO_PUNTO_VENTA, CODIGO_MONEDA), '') FROM GN_PUNTO_VENTA_GAVETA"));
    }

    // Looks a control up by type and object name among the form's children. A wrong name or type
    // gives null, and callers use the result without checking it.
    template <typename T> T* Campo(const char* nombre) { return forma->findChild<T*>(QLatin1String(nombre)); }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_SUCURSAL"); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>("NOMBRE_SUCURSAL"); }
    QLineEdit* Corto() { return Campo<QLineEdit>("NOMBRE_CORTO_SUCURSAL"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_SUCURSAL"); }
    // Label in the drawers panel that names the point whose drawers are on show.
    QLabel* Punto_Panel() { return Campo<QLabel>("CODIGO_PUNTO_VENTA"); }
    // The cast works because Qt's key codes for letters equal their uppercase ASCII codes, so
    // letra must be a capital. The tests use A to add, M to modify, E to delete, R to save, L to
    // cancel, U for the last branch, D for the listing and S to leave.
    void Alt(char letra) { QTest::keyClick(forma, static_cast<Qt::Key>(letra), Qt::AltModifier); }
    // The group's title states the mode: Consultando, Agregando, Modificando or Eliminando.
    QString Modo() { return forma->Mantenimiento->title(); }
    // Branch codes in the order shown. List rows count from 1, and codes are trimmed because the
    // list may hold them padded.
    QStringList Codigos()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) r << forma->Registros->Item(i)->text(0).trimmed();
        return r;
    }
    void Muestra(int fila) { forma->Registros->setCurrentItem(forma->Registros->Item(fila)); }
    // The main window's branch selector, each entry as "code: name".
    static QStringList Entradas(const QComboBox* combo)
    {
        QStringList r;
        // Splits at the first colon and trims just the code, so "S01  : Central" becomes "S01:
        // Central" while a colon inside the name survives.
        for (int i = 0; i < combo->count(); ++i)
            r << combo->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() + QLatin1Char(':')
                     + combo->itemText(i).section(QLatin1Char(':'), 1);
        return r;
    }
    // Grid calls take the column first and then the row, both counted from 1: Celda_Texto(2, 1) is
    // column 2 of the first row.
    static QStringList Columna(const Grid* grid, int col) { return Textos_Columna(grid, col); }
    // Tabs count from 0: general data, counters, points of sale.
    void Pestana(int indice) { forma->SUCURSAL->setCurrentIndex(indice); }

    // The user's hands on a grid: a click on a cell, typing into it, a choice from its list.
    static void Pulsa(Grid* grid, int col, int fila) { Pulsa_Celda(grid, col, fila); }
    static void Escribe(Grid* grid, int col, int fila, const QString& texto) { Escribe_Celda(grid, col, fila, texto); }
    // Unlike the two helpers above it is not static, because it also hands the menu window to the
    // support code; it therefore needs a form opened by Abre.
    void Elige(Grid* grid, int col, int fila, const QString& codigo) { Elige_Celda(grid, col, fila, codigo, menu); }
    void Reactiva()
    {
        if (QApplication::activeWindow() == menu) return;
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    // Fills a new point's row; an empty value leaves that cell empty.
    void Llena_Punto(int fila, const QString& codigo, const QString& funcion, const QString& serie, const QString& pc,
                     const QString& responsable, const QString& estado)
    {
        // Columns 1 to 6 hold code, function, series, PC, responsible person and state. Code and
        // person are typed; the others are picked from the cell's list by their code.
        if (!codigo.isEmpty()) Escribe(forma->PUNTO, 1, fila, codigo);
        if (!funcion.isEmpty()) Elige(forma->PUNTO, 2, fila, funcion);
        if (!serie.isEmpty()) Elige(forma->PUNTO, 3, fila, serie);
        if (!pc.isEmpty()) Elige(forma->PUNTO, 4, fila, pc);
        if (!responsable.isEmpty()) Escribe(forma->PUNTO, 5, fila, responsable);
        if (!estado.isEmpty()) Elige(forma->PUNTO, 6, fila, estado);
    }

    // The framework builds a new fixture object for each test, so each has its own folder, deleted
    // along with the object.
    QTemporaryDir carpeta;
    // Owned by the fixture and deleted in TearDown; non-null also tells TearDown that Abre ran.
    frmMenu_GN* menu = nullptr;
    // Turns null by itself when the form is destroyed, which the test on column widths checks
    // after closing.
    QPointer<selSUCURSAL> forma;
};

// ---------------------------------------------------------------------------------------------
// Branches and their receipt counters

TEST_F(Sucursales, AgregarGrabaLaSucursalConUnCorrelativoEnCeroPorTipoActivo)
{
    // No branch is seeded, so the list is empty and Abre selects nothing.
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    // The order of tabs checked here is the one the indices given to Pestana rely on in the other
    // tests.
    ASSERT_EQ(forma->SUCURSAL->count(), 3);
    EXPECT_EQ(forma->SUCURSAL->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(forma->SUCURSAL->tabText(1), QStringLiteral("Correlativos"));
    EXPECT_EQ(forma->SUCURSAL->tabText(2), QStringLiteral("Puntos de venta"));
    // Listado comes after Sep2, with Sep3 before Salir, which stays button 13.
    EXPECT_EQ(Clave_Boton(Boton_Barra(forma->Opciones, 11)), QStringLiteral("Listado"));
    EXPECT_EQ(Boton_Barra(forma->Opciones, 11)->text(), QStringLiteral("Lista&do"));
    EXPECT_EQ(Clave_Boton(Boton_Barra(forma->Opciones, 13)), QStringLiteral("Salir"));
    EXPECT_EQ(Campo<QLabel>("lblCODIGO_SUCURSAL")->buddy(), Codigo());
    EXPECT_EQ(Campo<QLabel>("lblNota")->text(), QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    // The state cannot be chosen while adding: a new branch starts as A, and modifying is the way
    // to change it.
    EXPECT_FALSE(Estado()->isEnabled());
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activa"));
    // The company's active receipt types, each at 0; the inactive one is not offered.
    EXPECT_EQ(Columna(forma->CORRELATIVO, 1), (QStringList{QStringLiteral("COMP: Compras"), QStringLiteral("DEVO: Devoluciones")}));
    EXPECT_EQ(Columna(forma->CORRELATIVO, 2), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // Typed with lowercase key presses so that the field's own conversion to capitals is
    // exercised: s01 becomes S01.
    QTest::keyClicks(Codigo(), QStringLiteral("s01"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("S01"));
    QTest::keyClicks(Nombre(), QStringLiteral("Sucursal uno"));
    Corto()->setText(QStringLiteral("UNO"));
    Alt('R');
    // The address was left empty and must be stored as null. An empty string would show here as
    // nothing between the bars instead of Null.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CODIGO_EMPRESA || '|' || CODIGO_SUCURSAL || '|' || NOMBRE_SUCURSAL || '|' || "
                                       "coalesce(NOMBRE_CORTO_SUCURSAL, 'Null') || '|' || coalesce(DIRECCION_SUCURSAL, 'Null') "
                                       "|| '|' || ESTADO_SUCURSAL FROM GN_SUCURSAL")),
              QStringLiteral("E01|S01|Sucursal uno|UNO|Null|A"));
    // Saving the new branch creates a counter at 0 for both active types of E01 and no row for the
    // inactive VIEJO.
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("0"));
    EXPECT_EQ(Contador("S01", "DEVO"), QStringLiteral("0"));
    EXPECT_EQ(Contador("S01", "VIEJO"), QStringLiteral("Null"));
    // The form stays in add mode, showing the branch just added, and the main window offers it.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("S01")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("S01"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Sucursal uno"));
    EXPECT_EQ(Entradas(menu->SUCURSAL), QStringList{QStringLiteral("S01: Sucursal uno")});
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Sucursales, SinCodigoNombreOEstadoNoSeEnviaNada)
{
    Sucursal("S01", "Central");
    Abre();
    Alt('A');
    // Each of the three attempts leaves one required field empty and moves to another tab before
    // saving. The form has to come back to the first tab and put the focus on the empty field,
    // without a message box.
    Nombre()->setPlainText(QStringLiteral("Sin código"));
    Pestana(2);
    Alt('R');
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 0);
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("S09"));
    Nombre()->clear();
    Pestana(1);
    Alt('R');
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 0);
    EXPECT_TRUE(Nombre()->hasFocus());
    // The one row is the seeded S01, so neither attempt added a branch or its counters.
    EXPECT_EQ(Contar(QStringLiteral("GN_SUCURSAL")), QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("IN_CORRELATIVO_INGRESO")), QStringLiteral("0"));

    // The third case needs the modify mode, since the state box is disabled while adding. Cancel
    // first drops the unfinished new branch.
    Alt('L');
    Alt('M');
    // Index -1 leaves the box with no entry selected, which stands for a missing state.
    Estado()->setCurrentIndex(-1);
    Pestana(2);
    Alt('R');
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 0);
    EXPECT_TRUE(Estado()->hasFocus());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("A"));
    EXPECT_EQ(Contar(QStringLiteral("IN_CORRELATIVO_INGRESO")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Sucursales, CodigoRepetidoSeRechazaYConservaLoEscrito)
{
    Sucursal("S01", "Central");
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("S01"));
    Nombre()->setPlainText(QStringLiteral("Otra"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Otra"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Central"));
    // Adding a branch normally creates two counters; a refused code must leave none behind, nor
    // touch the stored name.
    EXPECT_EQ(Contar(QStringLiteral("IN_CORRELATIVO_INGRESO")), QStringLiteral("0"));
}

TEST_F(Sucursales, ModificarEscribeSoloLosCorrelativosCambiadosYLosQueFaltan)
{
    Sucursal("S01", "Central");
    Correlativo("S01", "COMP", 10);
    // VIEJO is inactive and has a counter of 7, to check that a save leaves a type missing from
    // the grid as it is.
    Correlativo("S01", "VIEJO", 7);
    Abre();
    // A type without a counter shows empty; the inactive type is not shown.
    EXPECT_EQ(Columna(forma->CORRELATIVO, 1), (QStringList{QStringLiteral("COMP: Compras"), QStringLiteral("DEVO: Devoluciones")}));
    EXPECT_EQ(Columna(forma->CORRELATIVO, 2), (QStringList{QStringLiteral("10"), QString()}));
    Alt('M');
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Nombre()->hasFocus());
    Nombre()->setPlainText(QStringLiteral("Central nueva"));
    // Receipts numbered by another program meanwhile.
    bd->Ejecuta(QStringLiteral("UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 12 WHERE CODIGO_TIPO_INGRESO = 'COMP'"));
    // The grid still holds the 10 it read, while the table now has 12. The user did not touch that
    // cell, so the save must not write it: sending 10 would try to lower the counter. DEVO had no
    // counter and gets one at 0.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Central nueva"));
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("12"));
    EXPECT_EQ(Contador("S01", "DEVO"), QStringLiteral("0"));
    EXPECT_EQ(Contador("S01", "VIEJO"), QStringLiteral("7"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // After saving, the grid is read again from the table, so it shows the 12 written by the other
    // program.
    EXPECT_EQ(Columna(forma->CORRELATIVO, 2), (QStringList{QStringLiteral("12"), QStringLiteral("0")}));

    Pestana(1);
    Escribe(forma->CORRELATIVO, 2, 1, QStringLiteral("50"));
    // Emptying the DEVO cell must leave its stored 0 as it was, while COMP rises from 12 to 50.
    Escribe(forma->CORRELATIVO, 2, 2, QString());
    Alt('R');
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("50"));
    EXPECT_EQ(Contador("S01", "DEVO"), QStringLiteral("0"));
    // The counters' type column cannot be typed into.
    EXPECT_TRUE(forma->CORRELATIVO->Bloqueada(1, 1));
    EXPECT_FALSE(forma->CORRELATIVO->Bloqueada(2, 1));
}

TEST_F(Sucursales, UnCorrelativoNuncaBajaAunqueOtraSesionLoHayaSubido)
{
    Sucursal("S01", "Central");
    Correlativo("S01", "COMP", 10);
    Abre();
    Alt('M');
    Nombre()->setPlainText(QStringLiteral("Cambiada"));
    Pestana(1);
    // The form read 10 and the user types 20, which would be a rise, but another session then
    // stores 30. The comparison has to use the value stored at the time of saving: 20 is below 30,
    // so the save is refused.
    Escribe(forma->CORRELATIVO, 2, 1, QStringLiteral("20"));
    bd->Ejecuta(QStringLiteral("UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 30"));
    // Leaving the counters tab first makes the later check on the current tab meaningful: it is
    // the refusal that brings tab 1 back.
    Pestana(0);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que el último ingreso de tipo COMP: Compras ya es el número 30, NO ES "
                                         "POSIBLE ASIGNARLE UN NÚMERO MENOR (20)")});
    // Nothing of the save remains, and the form keeps the user's input with the row in front.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Central"));
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("30"));
    // A successful save would have created this missing counter at 0, so Null shows that no new
    // row was kept either.
    EXPECT_EQ(Contador("S01", "DEVO"), QStringLiteral("Null"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Cambiada"));
    EXPECT_EQ(forma->CORRELATIVO->Celda_Texto(2, 1), QStringLiteral("20"));
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 1);
    EXPECT_EQ(forma->CORRELATIVO->ActiveRow(), 1);
    EXPECT_EQ(forma->CORRELATIVO->ActiveCol(), 1);

    // 40 is above the stored 30, so the same pending edit, branch name included, now goes through.
    Escribe(forma->CORRELATIVO, 2, 1, QStringLiteral("40"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("40"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Cambiada"));

    // Lowering a counter on purpose is refused as well.
    Pestana(1);
    // Here no other session is involved: 5 is simply below the stored 40.
    Escribe(forma->CORRELATIVO, 2, 1, QStringLiteral("5"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("40"));
}

TEST_F(Sucursales, EliminarBorraLaSucursalConSusCorrelativosYMuestraLaPrimera)
{
    Sucursal("S01", "Central");
    Sucursal("S02", "Norte");
    // Both branches have a counter for the same type, so a delete that matched by type alone would
    // be noticed on S01.
    Correlativo("S02", "COMP", 4);
    Correlativo("S01", "COMP", 9);
    Abre();
    // Moves to the last branch, S02, as the next line confirms.
    Alt('U');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("S02"));
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(Nombre()->isEnabled());
    EXPECT_TRUE(forma->CORRELATIVO->Bloqueada(2, 1));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_SUCURSAL, ',') FROM GN_SUCURSAL")), QStringLiteral("S01"));
    EXPECT_EQ(Contador("S02", "COMP"), QStringLiteral("Null"));
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("9"));
    // With S02 gone the form shows the first remaining branch and keeps its delete mode.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("S01")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("S01"));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Entradas(menu->SUCURSAL), QStringList{QStringLiteral("S01: Central")});
}

TEST_F(Sucursales, EliminarUnaSucursalConSeriesSeRechazaYSusPuntosQuedan)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "F");
    Gaveta("S01", "C1", "GTQ");
    Abre();
    Alt('E');
    Alt('R');
    // The refusal speaks of series although S01 also has a point of sale, because the form deletes
    // the points and drawers before it asks for the branch's delete. Called directly with the
    // points still there, the procedure answers about the points instead, as the last test shows.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar la sucursal S01, todavía tiene series de documentos")});
    // The points and drawers the form deleted first come back with the undone save.
    EXPECT_EQ(Contar(QStringLiteral("GN_SUCURSAL")), QStringLiteral("1"));
    EXPECT_EQ(Contar(QStringLiteral("GN_PUNTO_VENTA")), QStringLiteral("1"));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1|GTQ|Gaveta GTQ|100.00"));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
}

// The points of sale show their texts whole: a till's code and its series with its description.
TEST_F(Sucursales, LosPuntosDeVentaSeLeenEnteros)
{
    Sucursal_Con_Series();
    // Longer descriptions make the series cell the demanding one: it has to fit "A: Facturas serie
    // A".
    bd->Ejecuta(QStringLiteral("UPDATE GN_SERIE SET DESCRIPCION_SERIE = 'Facturas serie ' || CODIGO_SERIE"));
    Punto("S01", "CAJA1", "F");
    bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'A'"));
    Abre();
    Pestana(2);
    Grid* g = forma->PUNTO;
    ASSERT_GE(g->rowCount(), 1);
    const QFontMetrics medida(g->font());
    // This loop uses Qt's own model indices, which count from 0; row 0 is the first point, row 1
    // for the Grid helpers.
    for (int c = 0; c < g->columnCount(); ++c) {
        // A hidden column reports a width of 0 and would fail the check below.
        if (g->isColumnHidden(c)) continue;
        const QString texto = g->model()->index(0, c).data(Qt::DisplayRole).toString();
        // An empty cell would pass the width check without proving anything, so each visible cell
        // must hold text.
        EXPECT_FALSE(texto.isEmpty()) << "columna " << c;
        // The text's width in the grid's font plus 8 pixels must fit the column.
        EXPECT_LE(medida.horizontalAdvance(texto) + 8, g->columnWidth(c))
            << "columna " << c << ": " << texto.toStdString();
    }
}

TEST_F(Sucursales, ConsultaSoloDejaRecorrer)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "F");
    Abre();
    // The form opens in browse mode; no key has been pressed yet.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_TRUE(forma->Mantenimiento->isEnabled());
    EXPECT_FALSE(forma->Botones->isEnabled());
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_FALSE(Nombre()->isEnabled());
    EXPECT_FALSE(Estado()->isEnabled());
    Pestana(2);
    // The points grid stays enabled in browse mode so that the user can move through it, while its
    // cells are locked against editing.
    EXPECT_TRUE(forma->PUNTO->isEnabled());
    EXPECT_TRUE(forma->PUNTO->Bloqueada(5, 1));
    EXPECT_TRUE(forma->GAVETA->Bloqueada(1, 1));
    Pestana(1);
    // Grids follow the tab on show: with the counters in front, the points grid is disabled and
    // the counters grid enabled.
    EXPECT_FALSE(forma->PUNTO->isEnabled());
    EXPECT_TRUE(forma->CORRELATIVO->isEnabled());
    EXPECT_FALSE(Campo<QLabel>("lblNota")->isVisible());
    // Down and Up on the tabs move between them.
    forma->SUCURSAL->tabBar()->setFocus();
    // The keys wrap around: from tab 1, Down goes to 2, Down again to 0, and Up from 0 back to 2.
    QTest::keyClick(forma->SUCURSAL->tabBar(), Qt::Key_Down);
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 2);
    QTest::keyClick(forma->SUCURSAL->tabBar(), Qt::Key_Down);
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 0);
    QTest::keyClick(forma->SUCURSAL->tabBar(), Qt::Key_Up);
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 2);
    // The name is changed behind the form so that a write can be detected. If Alt+R or Enter
    // saved, the table would go back to Central; if they read the row again, the field would show
    // the new name.
    bd->Ejecuta(QStringLiteral("UPDATE GN_SUCURSAL SET NOMBRE_SUCURSAL = 'Otro nombre'"));
    Alt('R');
    QTest::keyClick(forma->Registros, Qt::Key_Return);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Otro nombre"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Central"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Sucursales, GrabarRellenaLasSucursalesDeLaVentanaPrincipal)
{
    Sucursal("S01", "Central");
    Sucursal("S02", "Norte");
    Abre();
    EXPECT_EQ(Entradas(menu->SUCURSAL), (QStringList{QStringLiteral("S01: Central"), QStringLiteral("S02: Norte")}));
    Muestra(2);
    Alt('M');
    // Entry 1 of the state list is I, inactive.
    Estado()->setCurrentIndex(1);
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S02'")), QStringLiteral("I"));
    // An inactive branch leaves the main window's selector but stays in the form's own list, where
    // column 5 shows its state.
    EXPECT_EQ(Entradas(menu->SUCURSAL), QStringList{QStringLiteral("S01: Central")});
    EXPECT_EQ(forma->Registros->Seleccionado()->text(5), QStringLiteral("I: Inactiva"));
    Alt('A');
    Codigo()->setText(QStringLiteral("S03"));
    Nombre()->setPlainText(QStringLiteral("Sur"));
    Alt('R');
    // S03 appears because saving refills the selector; the inactive S02 stays out.
    EXPECT_EQ(Entradas(menu->SUCURSAL), (QStringList{QStringLiteral("S01: Central"), QStringLiteral("S03: Sur")}));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
}

TEST_F(Sucursales, LaSucursalGrabadaSeMuestraPorSuCodigoExacto)
{
    Sucursal("015", "Quince");
    Sucursal("02", "Dos");
    // Alone, without KVL_GN's main window: refilling its branch selector would refresh the form
    // and list it again by code.
    VentanaPrueba ventana;
    // The test window supplies the company in place of the main menu. menu stays null, so TearDown
    // will not reset Forma_Principal for this test.
    ventana.empresa = QStringLiteral("E01");
    Forma_Principal = &ventana;
    forma = new selSUCURSAL;
    forma->show();
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    // Clicks on the first header section change the sort order. The loop allows two, because the
    // first may give ascending order, and stops as soon as 02 is on top.
    QHeaderView* encabezado = forma->Registros->header();
    // The list in descending order of code, so that "015" comes before "01".
    for (int i = 0; i < 2 && Codigos().constFirst() != QLatin1String("02"); ++i)
        QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {}, QPoint(encabezado->sectionViewportPosition(0) + 5, 5));
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("02"), QStringLiteral("015")}));
    Alt('A');
    Codigo()->setText(QStringLiteral("01"));
    Nombre()->setPlainText(QStringLiteral("Uno"));
    Alt('R');
    // In this order 015 comes before 01, and 015 also begins with 01. A search from the top by
    // prefix would stop at 015, so the saved branch must be found by its whole code.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("02"), QStringLiteral("015"), QStringLiteral("01")}));
    ASSERT_NE(forma->Registros->Seleccionado(), nullptr);
    EXPECT_EQ(forma->Registros->Seleccionado()->text(0).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Uno"));
    // The form is closed and pending events run while Forma_Principal still points to a live
    // window. The global is then cleared by hand, because ventana is a local object that ends with
    // the test.
    forma->close();
    QApplication::processEvents();
    Forma_Principal = nullptr;
}

TEST_F(Sucursales, LosAnchosDeLasTresGrillasSeGuardanAlCerrar)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "F");
    Abre();
    // Each grid gets a different width, so one saved under another grid's section would show up.
    forma->CORRELATIVO->Asigna_Ancho_Columna(2, 20);
    forma->PUNTO->Asigna_Ancho_Columna(5, 33);
    forma->GAVETA->Asigna_Ancho_Columna(3, 21);
    Alt('S');
    // Lets the closing finish, so that the QPointer can be checked for null.
    QApplication::processEvents();
    EXPECT_TRUE(forma.isNull());
    // The key is Columna plus the grid's column number, and each grid has its own section.
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selSUCURSAL-Corr"), QStringLiteral("Columna2")), QStringLiteral("20"));
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selSUCURSAL"), QStringLiteral("Columna5")), QStringLiteral("33"));
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selSUCURSAL-GAVETAS"), QStringLiteral("Columna3")), QStringLiteral("21"));
    // Opened again, the grids keep them.
    menu->Ejecuta_Opcion(QStringLiteral("B_SUCURSAL"));
    // The earlier form is gone and forma is null, so the new one has to be fetched before the
    // helpers can be used.
    forma = qobject_cast<selSUCURSAL*>(menu->Forma_Abierta(QStringLiteral("B_SUCURSAL")));
    ASSERT_NE(forma, nullptr);
    Muestra(1);
    EXPECT_EQ(forma->PUNTO->Ancho_Columna(5), 33);
    EXPECT_EQ(forma->GAVETA->Ancho_Columna(3), 21);
}

TEST_F(Sucursales, CambioDeEmpresaMuestraSusSucursalesYTipos)
{
    Sucursal("S01", "Central");
    Sucursal("N01", "Norte", "A", "E02");
    Abre();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("S01")});
    // Entries begin with the company code, so a prefix match finds E02 whatever the name after it.
    const int segunda = menu->EMPRESA->findText(QStringLiteral("E02"), Qt::MatchStartsWith);
    ASSERT_GE(segunda, 0);
    // Changing the company is enough: the open form reloads its branches and receipt types without
    // a further call from the test.
    menu->EMPRESA->setCurrentIndex(segunda);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("N01")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("N01"));
    EXPECT_EQ(Columna(forma->CORRELATIVO, 1), QStringList{QStringLiteral("IMPO: Importaciones")});
}

TEST_F(Sucursales, ListadoImprimeLasSucursalesDeLaEmpresa)
{
    Sucursal("S01", "Central");
    Sucursal("S02", "Norte", "I");
    // Belongs to E02 and must be missing from the listing, both as a line and in the total.
    Sucursal("N01", "Otra empresa", "A", "E02");
    Serie("S01", "A", "S");
    Punto("S01", "C1", "P");
    Punto("S01", "C2", "F");
    // KVL_RAIZ must hold the source root. When it is unset the path becomes /reports/ at the top
    // of the file system.
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    Abre();
    QStringList lineas;
    // The script is set before the key press because the preview opens during it. The text is
    // copied out while the dialog is up, and reject closes it so that the test can go on.
    dialogos.Guion([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Catálogo de sucursales"));
        lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
        d.reject();
    });
    Alt('D');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Gives the first line that begins with the text, or an empty string when there is none, which
    // is how the absence of N01 is checked.
    const auto linea = [&lineas](const QString& inicio) {
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.constFirst().startsWith(QStringLiteral("CATÁLOGO DE SUCURSALES")));
    EXPECT_EQ(linea(QStringLiteral("Empresa:")).mid(10).simplified(), QStringLiteral("E01 Primera"));
    const QString central = linea(QStringLiteral("S01 "));
    // The report has fixed columns: the name takes 80 characters from position 28 and the state
    // starts at 138.
    EXPECT_EQ(central.mid(28, 80).trimmed(), QStringLiteral("Central"));
    EXPECT_EQ(central.mid(138).trimmed(), QStringLiteral("A: Activa"));
    // The line just below the branch carries a count from position 109: 2 for the points C1 and
    // C2, while S01 has a single series.
    EXPECT_EQ(lineas.value(lineas.indexOf(central) + 1).mid(109).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(linea(QStringLiteral("S02 ")).mid(138).trimmed(), QStringLiteral("I: Inactiva"));
    EXPECT_TRUE(linea(QStringLiteral("N01 ")).isEmpty());
    // Counts S01 and the inactive S02; the state does not keep a branch out of the listing.
    EXPECT_EQ(linea(QStringLiteral("Total de sucursales:")).mid(21).trimmed(), QStringLiteral("2"));
}

// ---------------------------------------------------------------------------------------------
// Points of sale and cash drawers

TEST_F(Sucursales, PuntoNuevoQueFacturaOfreceLaMonedaBaseYExigeSuGaveta)
{
    Sucursal_Con_Series();
    Abre();
    Alt('M');
    Pestana(2);
    // The new row has no function yet, so there is no point that could own drawers.
    EXPECT_TRUE(forma->frmGAVETA->isHidden());
    // A branch without points shows a single empty row, ready for the first one.
    ASSERT_EQ(forma->PUNTO->MaxRows(), 1);
    // Only the branch's invoicing series; the workstations that logged in, this one among them.
    EXPECT_EQ(forma->PUNTO->Lista_Combo(3, 1), QStringList{QStringLiteral("A: Serie A")});
    // List entries for PCs end in a blank, so contains must be given the blank as well.
    const QStringList equipos = forma->PUNTO->Lista_Combo(4, 1);
    EXPECT_TRUE(equipos.contains(QStringLiteral("CAJA2 ")));
    EXPECT_TRUE(equipos.contains(Lee_Nombre_Equipo().toUpper() + QLatin1Char(' ')));
    EXPECT_EQ(forma->PUNTO->Lista_Combo(2, 1),
              (QStringList{QStringLiteral("P: Pedidos"), QStringLiteral("F: Facturación"), QStringLiteral("A: Ambos")}));

    Escribe(forma->PUNTO, 1, 1, QStringLiteral("c1"));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(1, 1), QStringLiteral("C1"));
    // Choosing a function that invoices opens the drawers panel at once, before the point has been
    // stored.
    Elige(forma->PUNTO, 2, 1, QStringLiteral("F"));
    EXPECT_FALSE(forma->frmGAVETA->isHidden());
    EXPECT_EQ(Punto_Panel()->text(), QStringLiteral("C1"));
    // For a point without drawers the base currency comes first and ticked, and the other
    // currencies are offered unticked.
    EXPECT_EQ(Columna(forma->GAVETA, 2), (QStringList{QStringLiteral("GTQ: Quetzales"), QStringLiteral("USD: Dólares")}));
    EXPECT_EQ(Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(Columna(forma->GAVETA, 3), (QStringList{QString(), QString()}));
    // The remaining cells are filled so that the ticked drawer is the one thing still incomplete.
    Elige(forma->PUNTO, 3, 1, QStringLiteral("A"));
    Elige(forma->PUNTO, 4, 1, QStringLiteral("CAJA2"));
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Ana: turno tarde"));
    Elige(forma->PUNTO, 6, 1, QStringLiteral("A"));
    Nombre()->setPlainText(QStringLiteral("Central cambiada"));
    Alt('R');
    // Just the ticked GTQ row is checked, and the description before the amount; USD is unticked
    // and may stay empty.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("DESCRIPCIÓN")});
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 2);
    EXPECT_EQ(Puntos(), QString());
    // The branch's new name is held back too: a gap in a drawer stops the whole save.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Central"));

    Escribe(forma->GAVETA, 3, 1, QStringLiteral("Caja: principal"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("MONTO INICIO DIA")});
    // The amount takes two decimals when the cell is left: 150.5 becomes 150.50.
    Escribe(forma->GAVETA, 4, 1, QStringLiteral("150.5"));
    EXPECT_EQ(forma->GAVETA->Celda_Texto(4, 1), QStringLiteral("150.50"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Free text is stored whole, colons included.
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|F|A|CAJA2|Ana: turno tarde|A"));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1|GTQ|Caja: principal|150.50"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Central cambiada"));
    // Read again: the point, then one empty row for the next.
    EXPECT_EQ(Columna(forma->PUNTO, 5), (QStringList{QStringLiteral("Ana: turno tarde"), QString()}));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(2, 1), QStringLiteral("F: Facturación"));
}

// One missing cell: its column in the points grid and the heading quoted in the message, in UTF-8
// because of the accents.
struct CasoCelda {
    int columna;
    const char* titulo;
};

// The same fixture with a parameter, so each case starts from the data that SetUp inserts.
class CeldasDelPunto : public Sucursales, public ::testing::WithParamInterface<CasoCelda> {};

TEST_P(CeldasDelPunto, CadaCeldaDeUnPuntoEsRequerida)
{
    const CasoCelda caso = GetParam();
    Sucursal_Con_Series();
    Abre();
    Alt('M');
    Pestana(2);
    // Gives an empty text for the column under test and the normal value for the rest. With column
    // 3 the row is C1, P, nothing, CAJA2, Luis, A, and the message must end in SERIE. The function
    // is P, so no drawer is asked for.
    const auto valor = [&caso](int col, const char* v) { return col == caso.columna ? QString() : QString::fromUtf8(v); };
    Llena_Punto(1, valor(1, "C1"), valor(2, "P"), valor(3, "A"), valor(4, "CAJA2"), valor(5, "Luis"), valor(6, "A"));
    // Saving from the general tab shows that the refusal itself returns to the points and places
    // the cursor on the missing cell.
    Pestana(0);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QString::fromUtf8(caso.titulo)});
    EXPECT_EQ(forma->SUCURSAL->currentIndex(), 2);
    EXPECT_EQ(forma->PUNTO->ActiveCol(), caso.columna);
    EXPECT_EQ(forma->PUNTO->ActiveRow(), 1);
    EXPECT_EQ(Puntos(), QString());
    // A save that went through would have created counters at 0 for COMP and DEVO.
    EXPECT_EQ(Contar(QStringLiteral("IN_CORRELATIVO_INGRESO")), QStringLiteral("0"));
}

// The six cases cover each column that Llena_Punto fills.
INSTANTIATE_TEST_SUITE_P(Sucursales, CeldasDelPunto,
                         ::testing::Values(CasoCelda{1, "CÓDIGO"}, CasoCelda{2, "FUNCIÓN"}, CasoCelda{3, "SERIE"},
                                           CasoCelda{4, "PC ASIGNADA"}, CasoCelda{5, "RESPONSABLE"},
                                           CasoCelda{6, "ESTADO"}));

TEST_F(Sucursales, UnaFilaVaciaNoSeGrabaYUnaSucursalSinSeriesNoGrabaPuntos)
{
    Sucursal("S02", "Sin series");
    // The branch's single series does not invoice, so the list of series for its points stays
    // empty.
    Serie("S02", "B", "N");
    Abre();
    Alt('M');
    Pestana(2);
    EXPECT_TRUE(forma->PUNTO->Lista_Combo(3, 1).isEmpty());
    // A completely empty row is skipped.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    Pestana(2);
    // Everything is filled except the series, which has nothing to choose from; such a branch
    // therefore cannot store a point.
    Llena_Punto(1, QStringLiteral("C1"), QStringLiteral("P"), QString(), QStringLiteral("CAJA2"), QStringLiteral("Luis"),
                QStringLiteral("A"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("SERIE")});
    EXPECT_EQ(Puntos(), QString());
}

TEST_F(Sucursales, DeFacturacionAPedidosPreguntaYBorraLasGavetasAlMomento)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "F");
    Gaveta("S01", "C1", "USD");
    Abre();
    Alt('M');
    Pestana(2);
    // The panel follows the point: its drawer currencies ticked, the base currency not by default.
    EXPECT_FALSE(forma->frmGAVETA->isHidden());
    EXPECT_EQ(Punto_Panel()->text(), QStringLiteral("C1"));
    // Currencies that have a drawer come first. USD is listed ahead of the base currency GTQ,
    // which is unticked because this point already has drawers.
    EXPECT_EQ(Columna(forma->GAVETA, 2), (QStringList{QStringLiteral("USD: Dólares"), QStringLiteral("GTQ: Quetzales")}));
    EXPECT_EQ(Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(Columna(forma->GAVETA, 3), (QStringList{QStringLiteral("Gaveta USD"), QString()}));
    EXPECT_EQ(Columna(forma->GAVETA, 4), (QStringList{QStringLiteral("100.00"), QString()}));

    // The answer is queued first because the question appears while the list choice is being made.
    // With No, the cell goes back to F and the drawer stays.
    dialogos.Responde(Boton_No);
    Elige(forma->PUNTO, 2, 1, QStringLiteral("P"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Gavetas});
    EXPECT_EQ(forma->PUNTO->Celda_Texto(2, 1), QStringLiteral("F: Facturación"));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1|USD|Gaveta USD|100.00"));

    dialogos.Responde(Boton_Si);
    Elige(forma->PUNTO, 2, 1, QStringLiteral("P"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Gavetas});
    EXPECT_EQ(forma->PUNTO->Celda_Texto(2, 1), QStringLiteral("P: Pedidos"));
    EXPECT_TRUE(forma->frmGAVETA->isHidden());
    EXPECT_EQ(Gavetas(), QString());
    // The drawers went at once: cancelling the branch's save does not bring them back.
    Alt('L');
    EXPECT_EQ(Gavetas(), QString());
    // Just the drawers were deleted on answering Yes. The change to P was still in the grid, so
    // cancelling leaves the stored point as F, now without drawers.
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|F|A|CAJA2|Resp C1|A"));

    // Saved as orders-only, the point keeps no drawer.
    Alt('M');
    Pestana(2);
    dialogos.Responde(Boton_Si);
    Elige(forma->PUNTO, 2, 1, QStringLiteral("P"));
    // The question is asked again although no drawer is left, since the point read back is still
    // one that invoices.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Gavetas});
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|P|A|CAJA2|Resp C1|A"));
}

TEST_F(Sucursales, DePedidosAFacturacionGrabaLasGavetasMarcadas)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "P");
    Abre();
    Alt('M');
    Pestana(2);
    EXPECT_TRUE(forma->frmGAVETA->isHidden());
    // Moving from orders to both deletes nothing, so no question is asked; the panel just opens.
    Elige(forma->PUNTO, 2, 1, QStringLiteral("A"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_FALSE(forma->frmGAVETA->isHidden());
    EXPECT_EQ(Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    Escribe(forma->GAVETA, 3, 1, QStringLiteral("Quetzales"));
    // An opening amount of 0 is valid and is stored as 0.00; an empty amount would be refused.
    Escribe(forma->GAVETA, 4, 1, QStringLiteral("0"));
    // A click on the first column toggles the tick, here for USD in row 2.
    Pulsa(forma->GAVETA, 1, 2);
    Escribe(forma->GAVETA, 3, 2, QStringLiteral("Dolares"));
    Escribe(forma->GAVETA, 4, 2, QStringLiteral("25"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|A|A|CAJA2|Resp C1|A"));
    EXPECT_EQ(Gavetas(), QStringLiteral("C1|GTQ|Quetzales|0.00;C1|USD|Dolares|25.00"));
}

TEST_F(Sucursales, DesmarcarUnaMonedaBorraSuGaveta)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "F");
    Punto("S01", "C2", "F");
    Gaveta("S01", "C1", "GTQ");
    Gaveta("S01", "C1", "USD");
    Gaveta("S01", "C2", "USD");
    Abre();
    Alt('M');
    Pestana(2);
    // Both currencies of C1, the first point, are ticked, which puts GTQ in row 1 and USD in row
    // 2.
    EXPECT_EQ(Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    Pulsa(forma->GAVETA, 1, 2);
    EXPECT_EQ(forma->GAVETA->Valor_Casilla(1, 2), 0);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Only the point shown in the panel has its drawers rewritten.
    EXPECT_EQ(Gavetas(), QStringLiteral("C1|GTQ|Gaveta GTQ|100.00;C2|USD|Gaveta USD|100.00"));
}

TEST_F(Sucursales, ShiftDelBorraUnPuntoAlmacenadoTrasPreguntar)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "P");
    Punto("S01", "C2", "F");
    Gaveta("S01", "C2", "GTQ");
    Abre();
    Alt('M');
    Pestana(2);
    // A click on a cell of row 2 makes C2 the current point; the panel and the deletion below both
    // follow it.
    Pulsa(forma->PUNTO, 5, 2);
    EXPECT_EQ(Punto_Panel()->text(), QStringLiteral("C2"));
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->PUNTO, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: C2?")});
    EXPECT_EQ(Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QString()}));
    EXPECT_EQ(Contar(QStringLiteral("GN_PUNTO_VENTA")), QStringLiteral("2"));

    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->PUNTO, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: C2?")});
    // The row is emptied but not removed, so the grid still has three rows. Blank rows are skipped
    // on saving.
    EXPECT_EQ(Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("C1"), QString(), QString()}));
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|P|A|CAJA2|Resp C1|A"));
    EXPECT_EQ(Gavetas(), QString());
    // The panel no longer names the point that went, so the save writes no drawer for it.
    EXPECT_NE(Punto_Panel()->text(), QStringLiteral("C2"));
    // Saving after the deletion must not bring back the point or its drawer from anything left on
    // the screen.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|P|A|CAJA2|Resp C1|A"));
    EXPECT_EQ(Gavetas(), QString());

    // A row typed while adding a branch goes without a question.
    Alt('A');
    Pestana(2);
    // This row exists just in the grid, so Shift+Del clears it without asking and there is nothing
    // to delete in the table.
    Escribe(forma->PUNTO, 1, 1, QStringLiteral("N1"));
    Pulsa(forma->PUNTO, 1, 1);
    QTest::keyClick(forma->PUNTO, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(forma->PUNTO->Celda_Texto(1, 1), QString());
}

TEST_F(Sucursales, EscribirSobreElCodigoDeUnPuntoAlmacenadoAbreUnaFilaNueva)
{
    Sucursal_Con_Series();
    Punto("S01", "C1", "P");
    Abre();
    Alt('M');
    Pestana(2);
    Pulsa(forma->PUNTO, 1, 1);
    dialogos.Responde(Boton_No);
    // The first key typed over a stored code raises the question. With No, the point is kept and
    // moves to row 2, and the typed letter becomes the code of a new row 1.
    QTest::keyClick(forma->PUNTO, Qt::Key_X);
    // Ends the cell's editing so that the typed code is in the grid before it is read.
    forma->PUNTO->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: C1?")});
    // The kept point moved one row down; the typed code opened the new row.
    EXPECT_EQ(Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("X"), QStringLiteral("C1"), QString()}));
    EXPECT_EQ(Contar(QStringLiteral("GN_PUNTO_VENTA")), QStringLiteral("1"));

    // Yes: the stored point goes at once and its row takes the new code.
    Pulsa(forma->PUNTO, 1, 2);
    // C1 is now in row 2, so Yes deletes it from the table at once and the row takes the code Y. X
    // and Y have not been saved, which leaves the table with no points.
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->PUNTO, Qt::Key_Y);
    forma->PUNTO->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: C1?")});
    EXPECT_EQ(Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QString()}));
    EXPECT_EQ(Contar(QStringLiteral("GN_PUNTO_VENTA")), QStringLiteral("0"));
}

TEST_F(Sucursales, LaPCAsignadaSeMuestraPorSuNombreExacto)
{
    Sucursal_Con_Series();
    // CAJA1 never logged in; CAJA10 did and is offered.
    Punto("S01", "C1", "P", "CAJA1");
    Punto("S01", "C2", "P", "CAJA10");
    Abre();
    // CAJA1 is not in the list of PCs, so its cell shows the plain text with no entry selected. A
    // prefix match would wrongly pick CAJA10.
    EXPECT_EQ(forma->PUNTO->Celda_Texto(4, 1), QStringLiteral("CAJA1"));
    EXPECT_EQ(forma->PUNTO->Seleccion_Combo(4, 1), -1);
    // The blank that ends each entry is what keeps the two names apart: "CAJA1 " is not the
    // beginning of "CAJA10 ".
    EXPECT_EQ(forma->PUNTO->Celda_Texto(4, 2), QStringLiteral("CAJA10 "));
    EXPECT_GE(forma->PUNTO->Seleccion_Combo(4, 2), 0);
    Alt('M');
    Pestana(2);
    // Just the person is edited. Saving must still keep CAJA1, although the list does not offer
    // it.
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Otra persona"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|P|A|CAJA1|Otra persona|A;S01/C2|P|A|CAJA10|Resp C2|A"));
}

TEST_F(Sucursales, UnaPCEscritaSeGuardaEnMayusculas)
{
    Sucursal_Con_Series();
    Abre();
    Alt('M');
    Pestana(2);
    Escribe(forma->PUNTO, 1, 1, QStringLiteral("c7"));
    Elige(forma->PUNTO, 2, 1, QStringLiteral("P"));
    Elige(forma->PUNTO, 3, 1, QStringLiteral("A"));
    // The PC cell also takes typed text. CAJA9 is not among the seeded PCs, yet it is accepted and
    // turned into capitals.
    Escribe(forma->PUNTO, 4, 1, QStringLiteral("caja9"));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(4, 1), QStringLiteral("CAJA9"));
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Rosa"));
    Elige(forma->PUNTO, 6, 1, QStringLiteral("I"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C7|P|A|CAJA9|Rosa|I"));
}

TEST_F(Sucursales, UnaFallaEnLasGavetasDeshaceTodaLaGrabacion)
{
    Sucursal_Con_Series();
    Correlativo("S01", "COMP", 5);
    Punto("S01", "C1", "F");
    Gaveta("S01", "C1", "USD");
    Abre();
    Alt('M');
    Nombre()->setPlainText(QStringLiteral("Cambio"));
    Pestana(1);
    Escribe(forma->CORRELATIVO, 2, 1, QStringLiteral("8"));
    Pestana(2);
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Nuevo responsable"));
    // The panel read the USD drawer on opening and keeps it ticked, so the save will try to write
    // it again.
    EXPECT_EQ(Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    // Another session takes the currency away before the save.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA_GAVETA; DELETE FROM GN_MONEDA WHERE CODIGO_MONEDA = 'USD';"));
    // The branch, the counter and the point carry valid changes; the drawer fails because its
    // currency is gone. All of them must be undone together.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La moneda USD no existe")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL")), QStringLiteral("Central"));
    // The 8 typed in the grid was a valid rise from 5, so finding 5 shows the undo and not a
    // refusal of the counter.
    EXPECT_EQ(Contador("S01", "COMP"), QStringLiteral("5"));
    EXPECT_EQ(Puntos(), QStringLiteral("S01/C1|F|A|CAJA2|Resp C1|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Cambio"));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(5, 1), QStringLiteral("Nuevo responsable"));
}

// ---------------------------------------------------------------------------------------------
// The procedures refuse on their own, whatever program calls them

TEST_F(Sucursales, LosProcedimientosRechazanDatosYModosInvalidos)
{
    // The form is not opened here: calls go straight to the database, so the procedures have to
    // apply these rules by themselves. S01 has series and points, while S02 has no rows of either
    // kind.
    Sucursal_Con_Series();
    Sucursal("S02", "Norte");
    Punto("S01", "C1", "P");
    Punto("S01", "C2", "F");
    // The table is made up for this test and holds just a company and a branch code. The refusal
    // to delete S02 must still name it, so the check cannot depend on a fixed list of the system's
    // tables.
    bd->Ejecuta(QStringLiteral("CREATE TABLE PRUEBA_DOCUMENTO (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5)); "
                               "GRANT SELECT ON PRUEBA_DOCUMENTO TO kvl_usuario; "
                               "INSERT INTO PRUEBA_DOCUMENTO VALUES ('E01', 'S02');"));
    // sql is the bare call, with SELECT and the semicolon added when it runs; mensaje is the full
    // text expected.
    struct Caso {
        const char* sql;
        const char* mensaje;
    };
    // Mode 1 adds, 2 deletes, 3 modifies, and 4 stands for an unknown mode. Arguments are passed
    // by name, so the omitted ones take their defaults. A single blank counts as an empty name or
    // PC. C1 takes orders only and cannot have drawers; C2 invoices, so its cases reach the checks
    // on amount and currency.
    const Caso casos[] = {
        {"abc_GN_SUCURSAL(p_modo_abc => 4, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S01')",
         "Modo de mantenimiento no válido: 4"},
        {"abc_GN_SUCURSAL(p_modo_abc => 3, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S09', p_nombre_sucursal => 'x')",
         "La sucursal que desea modificar no existe"},
        {"abc_GN_SUCURSAL(p_modo_abc => 2, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S09')",
         "La sucursal que desea eliminar no existe"},
        {"abc_GN_SUCURSAL(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S09', p_nombre_sucursal => ' ')",
         "Debe ingresar el nombre de la sucursal"},
        {"abc_GN_SUCURSAL(p_modo_abc => 3, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S01', p_nombre_sucursal => 'x', "
         "p_estado_sucursal => 'X')",
         "El estado de la sucursal debe ser A (activa) o I (inactiva)"},
        {"abc_GN_SUCURSAL(p_modo_abc => 2, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S01')",
         "No se puede eliminar la sucursal S01, todavía tiene puntos de venta"},
        {"abc_GN_SUCURSAL(p_modo_abc => 2, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S02')",
         "No se puede eliminar la sucursal S02, todavía tiene información en la tabla PRUEBA_DOCUMENTO"},
        {"GN_Graba_Punto_Venta('E01', 'S01', 'C3', 'F', 'B', 'CAJA2', 'Ana', 'A')",
         "La serie B no es una serie de facturación de la sucursal S01"},
        {"GN_Graba_Punto_Venta('E01', 'S01', 'C3', 'X', 'A', 'CAJA2', 'Ana', 'A')",
         "La función del punto de venta C3 debe ser P (pedidos), F (facturación) o A (ambos)"},
        {"GN_Graba_Punto_Venta('E01', 'S01', 'C3', 'F', 'A', ' ', 'Ana', 'A')", "Debe indicar la PC asignada al punto de venta C3"},
        {"GN_Graba_Gaveta('E01', 'S01', 'C1', 'GTQ', 'Caja', 10)",
         "El punto de venta C1 solo toma pedidos, no puede tener gavetas"},
        {"GN_Graba_Gaveta('E01', 'S01', 'C2', 'GTQ', 'Caja', -1)",
         "El monto inicial de la gaveta en GTQ no puede ser negativo ni quedar vacío"},
        {"GN_Graba_Gaveta('E01', 'S01', 'C2', 'EUR', 'Caja', 1)", "La moneda EUR no existe"},
        {"IN_Graba_Correlativo_ING('E01', 'S01', 'COMP', -3)", "El último número de ingreso no puede ser negativo"},
    };
    for (const Caso& caso : casos) {
        // Adds the call to a failure's output, since all cases share the same two checks.
        SCOPED_TRACE(caso.sql);
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + QString::fromUtf8(caso.sql) + QLatin1Char(';')));
        // Taking the texts in each turn also clears them, so a message cannot be counted for the
        // next case.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
    }
    // A point that keeps drawers does not become orders-only behind the form's back.
    Gaveta("S01", "C2", "GTQ");
    // The form deletes the drawers after its question and before saving the point as P. A direct
    // call skips that step and is refused while the GTQ drawer exists.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT GN_Graba_Punto_Venta('E01', 'S01', 'C2', 'P', 'A', 'CAJA2', 'Ana', 'A');")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El punto de venta C2 tiene gavetas, elimínelas antes de dejarlo solo para pedidos")});
    // Without the right to administer, nothing changes.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0; DROP TABLE PRUEBA_DOCUMENTO;"));
    // The call is otherwise valid: S01 exists and the name is filled, so just the missing right
    // can stop it. The next SetUp inserts the user again with that right.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_SUCURSAL(p_modo_abc => 3, p_codigo_empresa => 'E01', "
                                            "p_codigo_sucursal => 'S01', p_nombre_sucursal => 'x');")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para administrar las sucursales del sistema")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL FROM GN_SUCURSAL WHERE CODIGO_SUCURSAL = 'S01'")),
              QStringLiteral("Central"));
}

}  // namespace
