// The store's warehouses on a real store database: a warehouse and its locations saved in one
// transaction (all or nothing), free-text cells stored whole, stored locations deleted at once
// after the question, and the database's refusals reported with the form left as it was.
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/selBODEGA_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/ManosGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace {

// Serves twice: it is the window title the first test expects, leading space included, and the
// settings section SetUp clears.
const QString Seccion_Forma = QStringLiteral(" Bodegas (selBODEGA_PV)");
// concat_ws skips NULLs, so a location without a barcode reads "T-2|Dos", while a barcode stored
// as empty text would leave a bar at the end. string_agg gives NULL when there are no rows, which
// coalesce turns into empty text. The order by code keeps the result independent of the order of
// writing.
const QString Consulta_Ubicaciones = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws('|', CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS), ';' ORDER BY CODIGO_UBICA), '') "
    "FROM PV_UBICACION WHERE CODIGO_BODEGA = '%1'");

// The rows are rebuilt before each test, while the trigger made in SetUpTestSuite stays for the
// whole suite, so no test can store a location coded MALA.
class BodegasTienda : public PruebaCatalogoTienda<selBODEGA_PV> {
protected:
    static void SetUpTestSuite()
    {
        // Must come first: it creates bd and loads the demo store that the trigger below is
        // attached to.
        PruebaCatalogoTienda::SetUpTestSuite();
        // The database refuses one location code, as it would any row it cannot keep.
        bd->Ejecuta(QStringLiteral(
            "CREATE FUNCTION T_RECHAZA_UBICACION() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "RAISE EXCEPTION 'Ubicación rechazada: %', NEW.CODIGO_UBICA; END $$;"
            "CREATE TRIGGER T_RECHAZA_UBICACION BEFORE INSERT OR UPDATE ON PV_UBICACION FOR EACH ROW "
            "WHEN (NEW.CODIGO_UBICA = 'MALA') EXECUTE FUNCTION T_RECHAZA_UBICACION();"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        // The demo warehouses stay as loaded; TMP, with two locations and no stock, is the one changed.
        Ejecuta(QStringLiteral(
            "DELETE FROM PV_UBICACION WHERE CODIGO_BODEGA NOT IN ('PRI', 'ALM');"
            "DELETE FROM PV_BODEGA WHERE CODIGO_BODEGA NOT IN ('PRI', 'ALM');"
            "INSERT INTO PV_BODEGA VALUES ('01', 'TMP', 'Temporal', 'Luis', NULL, 0), ('02', 'OTR', 'De la segunda', 'Eva', NULL, 1);"
            "INSERT INTO PV_UBICACION VALUES ('01', 'TMP', 'T-1', 'Uno', '111'), ('01', 'TMP', 'T-2', 'Dos', NULL);"));
        // The form and its locations grid have separate sections; both are cleared so that nothing
        // saved by an earlier test changes how the form opens.
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("selBODEGA_PV-Ubicacion"));
    }
    QTabWidget* Pestanas() { return Campo<QTabWidget>("Bodega"); }
    Grid* Ubicaciones() { return Campo<Grid>("UBICACION"); }
    QComboBox* Del_Punto() { return Campo<QComboBox>("BODEGA_DEL_PUNTO"); }
    QString Modo() { return forma->Mantenimiento->title(); }
    // Calls the form's button handler directly, without the keyboard; Comprueba_Rechazo goes
    // through Alt+R instead.
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    void Muestra(const char* codigo)
    {
        // Selects the row and then calls the click handler by hand, so the record is loaded as if
        // the user had clicked it.
        Selecciona_Item(forma->Registros, QLatin1String(codigo), 0, false, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
    QString Ubicaciones_En_BD(const char* bodega = "TMP") { return Valor(Consulta_Ubicaciones.arg(QLatin1String(bodega))); }
    void Shift_Del(int fila)
    {
        // The key acts on the active row, so the cell is activated first. Rows count from 1.
        Activa_Celda(Ubicaciones(), fila, 2);
        QTest::keyClick(Ubicaciones(), Qt::Key_Delete, Qt::ShiftModifier);
    }
};

TEST_F(BodegasTienda, AbreDesdeElMenuConLasBodegasDeLaEmpresaYSusUbicaciones)
{
    // Comprueba_Opcion puts its own menu in Forma_Principal and restores the test's window at its
    // end, so the form under test is opened after it.
    Comprueba_Opcion("B_BODEGA", "selBODEGA_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Comprueba_Etiquetas({{"CODIGO_BODEGA", "Código :"},
                         {"DESCRIPCION_BODEGA", "Descripción :"},
                         {"RESPONSABLE_BODEGA", "Responsable :"},
                         {"CODIGO_BARRAS", "Código de barras :"},
                         {"BODEGA_DEL_PUNTO", "Bodega del punto :"}});
    QStringList titulos;
    for (int c = 0; c < forma->Registros->columnCount(); ++c) titulos << forma->Registros->headerItem()->text(c);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Responsable"),
                                    QStringLiteral("Código barras"), QStringLiteral("Del punto")}));
    // OTR is missing because it belongs to company 02 and the test's window works in company 01.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("ALM"), QStringLiteral("PRI"), QStringLiteral("TMP")}));
    // No row was chosen yet: the form opens showing the first warehouse, ALM.
    EXPECT_EQ(Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->toPlainText(), QStringLiteral("Almacén de la tienda"));
    EXPECT_EQ(Del_Punto()->currentText(), QStringLiteral("1: Si"));
    // The empty last entry is the blank row that follows the stored locations, present even in
    // query mode.
    EXPECT_EQ(Textos_Columna(Ubicaciones(), 2), (QStringList{QStringLiteral("Rack de devoluciones"), QString()}));

    // In query mode the locations can be browsed (Down on the tabs), locked and without the note.
    Muestra("PRI");
    QTest::keyClick(Pestanas()->tabBar(), Qt::Key_Down);
    EXPECT_EQ(Pestanas()->currentIndex(), selBODEGA_PV::Ubicaciones);
    EXPECT_EQ(Textos_Columna(Ubicaciones(), 1),
              (QStringList{QStringLiteral("A-01"), QStringLiteral("A-02"), QStringLiteral("B-01"), QString()}));
    EXPECT_TRUE(Ubicaciones()->isEnabled());
    EXPECT_TRUE(Ubicaciones()->Bloqueada(1, 1));
    // The locations tab is in front here, so the label is hidden by the mode and not by a hidden
    // page.
    EXPECT_FALSE(Campo<QLabel>("lblNota")->isVisible());
    Muestra("TMP");
    EXPECT_EQ(Del_Punto()->currentText(), QStringLiteral("0: No"));
    // T-2 has a NULL barcode, which shows as empty text just like the blank row after it.
    EXPECT_EQ(Textos_Columna(Ubicaciones(), 3), (QStringList{QStringLiteral("111"), QString(), QString()}));

    Alt('M');
    EXPECT_FALSE(Ubicaciones()->Bloqueada(1, 1));
    EXPECT_TRUE(Campo<QLabel>("lblNota")->isVisible());
    Pestanas()->setCurrentIndex(selBODEGA_PV::General);
    Comprueba_Detalle_Cabe({Pestanas(), Del_Punto()});
    EXPECT_FALSE(Campo<QLabel>("lblNota")->isVisible());
    // The code identifies the stored warehouse, so it is locked while modifying and the focus
    // starts on the description.
    EXPECT_FALSE(Campo<QLineEdit>("CODIGO_BODEGA")->isEnabled());
    EXPECT_TRUE(Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->hasFocus());
}

TEST_F(BodegasTienda, NuevaBodegaConSusUbicacionesGuardadasEnterasYSinLasLineasEnBlanco)
{
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // Nothing is preselected for a new warehouse: the user has to choose, and the refusal below
    // depends on that.
    EXPECT_EQ(Del_Punto()->currentIndex(), -1);
    EXPECT_EQ(Ubicaciones()->MaxRows(), 1);
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_BODEGA"), QStringLiteral("n1"));
    Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->setPlainText(QStringLiteral("Bodega: la de atrás"));
    Campo<QLineEdit>("RESPONSABLE_BODEGA")->setText(QStringLiteral("Ana"));
    // Without "del punto" the save stops with a beep on the first tab.
    Pestanas()->setCurrentIndex(selBODEGA_PV::Ubicaciones);
    // A null message means that no dialog may appear. The locations tab was put in front first, so
    // the focus on this combo proves that the save went back to the tab that holds it.
    Comprueba_Rechazo("sin bodega del punto", nullptr, "BODEGA_DEL_PUNTO",
                      QStringLiteral("SELECT count(*) FROM PV_BODEGA"));
    EXPECT_EQ(Pestanas()->currentIndex(), selBODEGA_PV::General);

    // Comprueba_Rechazo ended with Cancelar, so the warehouse is started again from nothing.
    Alt('A');
    // Typed key by key in lower case; the row is read back below as N1.
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_BODEGA"), QStringLiteral("n1"));
    Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->setPlainText(QStringLiteral("Bodega: la de atrás"));
    Campo<QLineEdit>("RESPONSABLE_BODEGA")->setText(QStringLiteral("Ana"));
    Campo<QLineEdit>("CODIGO_BARRAS")->setText(QStringLiteral("BOD-N1"));
    Del_Punto()->setCurrentIndex(1);
    Pestanas()->setCurrentIndex(selBODEGA_PV::Ubicaciones);
    Grid* g = Ubicaciones();
    // Row 2 is left blank on purpose, between filled rows, to show that the save skips it and goes
    // on to the rows after it.
    g->Asigna_MaxRows(5);
    Escribe_Celda(g, 1, 1, QStringLiteral("u1"));
    // The colon matters: this cell must be stored whole and not cut at it.
    g->Asigna_Texto(2, 1, QStringLiteral("Estante: frío"));
    g->Asigna_Texto(1, 3, QStringLiteral("U2"));
    g->Asigna_Texto(2, 3, QStringLiteral("Dos"));
    g->Asigna_Texto(3, 3, QStringLiteral(" 222 "));
    g->Asigna_Texto(1, 4, QStringLiteral("U3"));
    g->Asigna_Texto(2, 4, QStringLiteral("Tres"));
    // A row typed and not stored goes without a question.
    g->Asigna_Texto(1, 5, QStringLiteral("U4"));
    Shift_Del(5);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_FALSE(Textos_Columna(g, 1).contains(QStringLiteral("U4")));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', DESCRIPCION_BODEGA, RESPONSABLE_BODEGA, CODIGO_BARRAS, BODEGA_DEL_PUNTO) "
                                   "FROM PV_BODEGA WHERE CODIGO_BODEGA = 'N1'")),
              QStringLiteral("Bodega: la de atrás|Ana|BOD-N1|1"));
    // Five rows became three: row 2 was blank and row 5 was deleted before the save. The typed u1
    // is stored as U1, " 222 " loses its spaces, and the barcodes left empty are NULL, since U1
    // and U3 end without a bar.
    EXPECT_EQ(Ubicaciones_En_BD("N1"), QStringLiteral("U1|Estante: frío;U2|Dos|222;U3|Tres"));
    // Ready for the next warehouse: the fields and the grid cleared.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Campo<QLineEdit>("CODIGO_BODEGA")->text().isEmpty());
    EXPECT_EQ(Del_Punto()->currentIndex(), -1);
    EXPECT_EQ(Textos_Columna(g, 1), QStringList{QString()});
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("ALM"), QStringLiteral("N1"), QStringLiteral("PRI"), QStringLiteral("TMP")}));
}

TEST_F(BodegasTienda, UnaUbicacionIncompletaOUnErrorDeLaBaseNoDejanNadaDelCambio)
{
    Abre();
    Muestra("TMP");
    Alt('M');
    Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->setPlainText(QStringLiteral("Cambiada"));
    Grid* g = Ubicaciones();
    g->Asigna_Texto(2, 1, QStringLiteral("Uno cambiado"));
    // Row 3 is the blank row after T-1 and T-2; with a code and no description it counts as
    // incomplete.
    g->Asigna_Texto(1, 3, QStringLiteral("T-3"));
    // Taken once, before the first attempt, and compared after both refusals, so neither may leave
    // a trace in the database.
    const QString antes = bd->Huella();
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    // The test did not choose this tab: the refused save brought it forward to show the incomplete
    // row.
    EXPECT_EQ(Pestanas()->currentIndex(), selBODEGA_PV::Ubicaciones);
    EXPECT_EQ(bd->Huella(), antes);

    // The database refuses the third row: the warehouse and the first row are undone.
    g->Asigna_Texto(1, 3, QStringLiteral("MALA"));
    g->Asigna_Texto(2, 3, QStringLiteral("Tres"));
    Acepta();
    // The text raised by the trigger reaches the user unchanged.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ubicación rechazada: MALA")});
    EXPECT_EQ(bd->Huella(), antes);
    // The form stays in its mode with the typed text, so the user can correct the row and accept
    // again, as the next step does.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(g->Celda_Texto(2, 1), QStringLiteral("Uno cambiado"));

    // Of two rows with one code the later one stays.
    g->Asigna_Texto(1, 3, QStringLiteral("T-1"));
    g->Asigna_Texto(2, 3, QStringLiteral("Uno al final"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION_BODEGA FROM PV_BODEGA WHERE CODIGO_BODEGA = 'TMP'")), QStringLiteral("Cambiada"));
    // Row 3 replaces the whole of T-1 and not just its description: it had no barcode, so the 111
    // stored before is gone.
    EXPECT_EQ(Ubicaciones_En_BD(), QStringLiteral("T-1|Uno al final;T-2|Dos"));
    // After the save the grid shows what the table holds: the repeated row is gone and a blank one
    // closes the list.
    EXPECT_EQ(Textos_Columna(g, 2), (QStringList{QStringLiteral("Uno al final"), QStringLiteral("Dos"), QString()}));
}

TEST_F(BodegasTienda, UnaUbicacionGuardadaSeEliminaAlMomentoDespuesDePreguntar)
{
    Abre();
    Muestra("TMP");
    Alt('M');
    Pestanas()->setCurrentIndex(selBODEGA_PV::Ubicaciones);
    Grid* g = Ubicaciones();
    // The answer is queued before the key is pressed, because the question comes up while the key
    // is being handled.
    dialogos.Responde(Boton_No);
    Shift_Del(1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la ubicación: T-1?")});
    EXPECT_EQ(Ubicaciones_En_BD(), QStringLiteral("T-1|Uno|111;T-2|Dos"));

    // Retyping a stored code keeps the stored location and opens a row above it.
    dialogos.Responde(Boton_No);
    // Row 2 holds the stored T-2. Answering No keeps it, so the rows become T-1, T, T-2 and the
    // blank one, four in all.
    Escribe_Celda(g, 1, 2, QStringLiteral("T"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(g->MaxRows(), 4);
    EXPECT_EQ(g->Celda_Texto(1, 3), QStringLiteral("T-2"));

    dialogos.Responde(Boton_Si);
    Shift_Del(1);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // T-1 is gone without Aceptar being pressed; T is missing because it exists only in the grid.
    EXPECT_EQ(Ubicaciones_En_BD(), QStringLiteral("T-2|Dos"));
    // With T-1 removed the rows below move up, so the unsaved T is now in row 1.
    EXPECT_EQ(g->Celda_Texto(1, 1), QStringLiteral("T"));
    // Cancelling the change does not bring it back.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(Ubicaciones_En_BD(), QStringLiteral("T-2|Dos"));

    // A location with stock stays, in the table and in the grid.
    Muestra("PRI");
    Alt('M');
    Pestanas()->setCurrentIndex(selBODEGA_PV::Ubicaciones);
    dialogos.Responde(Boton_Si);
    Shift_Del(1);
    // Yes was answered, so the question comes first and the database's refusal second.
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("Está seguro de eliminar la ubicación: A-01?"),
                           QStringLiteral("No se puede eliminar la ubicación A-01 de la bodega PRI: está en uso en la tabla "
                                          "PV_UBICACION_PRODUCTO")}));
    // The row leaves the grid only if the database accepts the deletion; otherwise grid and table
    // would differ.
    EXPECT_EQ(Textos_Columna(g, 1), (QStringList{QStringLiteral("A-01"), QStringLiteral("A-02"), QStringLiteral("B-01"), QString()}));
}

TEST_F(BodegasTienda, EliminarLlevaSusUbicacionesOLasDejaTodasSiSeRechaza)
{
    Abre();
    Muestra("PRI");
    Alt('E');
    // Taken after entering delete mode and before accepting, so the comparison covers the
    // warehouse and its locations alike.
    const QString antes = bd->Huella();
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Huella(), antes);
    // The refusal leaves the form in delete mode, which is why TMP can be deleted next without
    // pressing Alt+E again.
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));

    Muestra("TMP");
    Acepta();
    // Deleting a whole warehouse asks nothing, unlike removing a single stored location from the
    // grid.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_BODEGA WHERE CODIGO_BODEGA = 'TMP'")), QStringLiteral("0"));
    EXPECT_EQ(Ubicaciones_En_BD(), QString());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("ALM"), QStringLiteral("PRI")}));
    // With TMP gone the form shows the first warehouse left, and its locations are loaded with it.
    // The code is trimmed so that padding in the box does not matter.
    EXPECT_EQ(Campo<QLineEdit>("CODIGO_BODEGA")->text().trimmed(), QStringLiteral("ALM"));
    EXPECT_EQ(Textos_Columna(Ubicaciones(), 1), (QStringList{QStringLiteral("R-01"), QString()}));
}

}  // namespace
