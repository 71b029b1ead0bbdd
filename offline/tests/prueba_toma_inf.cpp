// KVL_INF as a counter uses it: the main window checks KVL.ini and the capture files' data source,
// the count window records readings into a capture file made from the template, with its count
// log, the parameters window keeps the capture file and the log switch, and the count report
// prints the file's readings.
#include "frame/forms/Inicio.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "inventory/tests/ArchivoCapturaPrueba.h"
#include "offline/ConfiguracionINF.h"
#include "offline/frmMenu_INF.h"
#include "offline/manPARAM_INF.h"
#include "offline/manTOMA_FISICA.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/Principal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Given to the report as _desc_nuevo_prod, the text printed for a product that has no description.
// The three leading spaces belong to it, and ReporteDeLaTomaSobreElArchivoDeCaptura looks for the
// same characters after the code 999.
const QString Nuevo = QStringLiteral("   ** N U E V O     P R O D U C T O **");

// Gives each test its own temporary folder, program folder and capture file, so readings never
// pass from one test to the next. SetUp does not create the main window: a test first changes the
// INI file, the settings or the readings it needs, and then calls Arranca or Abre_Toma.
class TomaINF : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        // The program's name: its caption, its settings and its own INI file.
        titulo = QCoreApplication::applicationName();
        // The application name belongs to the whole process, so the old one is kept in titulo
        // first and TearDown puts it back. The settings calls further down have to run after this
        // line to act under KVL_INF.
        QCoreApplication::setApplicationName(QStringLiteral("KVL_INF"));
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. TearDown therefore has to cope with menu and captura being null.
        ASSERT_TRUE(carpeta.isValid());
        programa = carpeta.filePath(QStringLiteral("programa"));
        captura = std::make_unique<Programa_Captura>(carpeta.path(), programa, QStringLiteral(KVL_PLANTILLA_CAPTURA));
        QFile ini(programa + QStringLiteral("/KVL.ini"));
        // Append keeps the lines KVL.ini already has and puts the report folder after them;
        // WriteOnly alone would empty the file. The captura object has to be built before this,
        // because QFile does not create the missing folder.
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(("CRD=" + qEnvironmentVariable("KVL_RAIZ") + "/reports/\r\n").toUtf8());
        ini.close();
        // The capture file of a count of warehouse B1 (locations A and B): P1 in units UN and CJ,
        // P2 with two decimals in UN.
        archivo = carpeta.filePath(QStringLiteral("TM_E010000000001.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVL_PLANTILLA_CAPTURA), archivo));
        // QFile::copy also copies the permissions, so a read-only template would give a read-only
        // copy, and the inserts below need to write to it.
        QFile(archivo).setPermissions(QFile(archivo).permissions() | QFileDevice::WriteOwner);
        // The values follow the column order of the template's tables. For IN_PRODUCTO that is
        // code, description, identifier, suggested unit, decimals and the new-product flag. P2 has
        // no suggested unit on purpose: its readings must still come out in UN, the one unit
        // listed for it.
        Ejecuta_Archivo(archivo, QStringLiteral(
            "INSERT INTO IN_BODEGA VALUES ('E01', 'B1', 'BB1');"
            "INSERT INTO IN_UBICACION VALUES ('B1', 'A', 'UA'), ('B1', 'B', 'UB');"
            "INSERT INTO IN_PRODUCTO VALUES ('P1', 'Camisa', '750001', 'UN', 0, 0), ('P2', 'Pantalón', '750002', NULL, 2, 0);"
            "INSERT INTO IN_PRODUCTO_UM VALUES ('P1', 'UN'), ('P1', 'CJ'), ('P2', 'UN');"));
        Guarda_Archivo_Toma(archivo);
        // Without this file the log is off, so a test that wants log lines turns the switch on
        // itself. A switch left on by an earlier test would otherwise make a .Bit file appear
        // here.
        QFile::remove(Archivo_Debug());
        QFile::remove(archivo + QStringLiteral(".Bit"));
        // Clears what earlier tests stored for these windows. Two of the names are the window
        // titles checked further down, with their two spaces before the parenthesis.
        for (const char* seccion : {"manTOMA_FISICA", "Detalle de transacción  (manTOMA_FISICA)", "Parámetros  (manPARAM_INF)"})
            Borra_Configuracion(QString::fromUtf8(seccion));
        // SetUp runs before every test, but the initializer of a static local runs once per
        // process, so the options are registered a single time.
        static const bool registradas = [] {
            Registra_Opciones_INF();
            return true;
        }();
        Q_UNUSED(registradas);
    }
    void TearDown() override
    {
        // The child windows are closed while their main window still exists. A closed window is
        // only marked for deletion, and no event loop runs here to carry that out, so the pending
        // deletions are sent by hand before the menu goes.
        if (menu) {
            for (QMdiSubWindow* sub : menu->Area->subWindowList()) sub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        menu.reset();
        // Arranca points this global at the window that menu owns; left alone it would point to a
        // destroyed object in the next test.
        Forma_Principal = nullptr;
        captura.reset();
        // Has to come before the application name is restored, because the settings are found
        // through that name.
        Borra_Configuracion(QStringLiteral("CONFIGURACION"));
        QCoreApplication::setApplicationName(titulo);
        PruebaKVL::TearDown();
    }

    // The main window as the program starts it.
    void Arranca()
    {
        // Form_Load reads KVL.ini and can end the program or mark the window for closing, so files
        // and settings must be in their final state before this call. A second call replaces the
        // earlier main window.
        menu = std::make_unique<frmMenu_INF>();
        menu->Form_Load();
        Forma_Principal = menu.get();
        menu->show();
        QApplication::processEvents();
    }
    // The count window, opened from its option.
    manTOMA_FISICA* Abre_Toma()
    {
        // A main window that is already open is reused, so a test can open the count window
        // several times under the same menu, as the log switch test does.
        if (!menu) Arranca();
        menu->Ejecuta_Opcion(QStringLiteral("B_TOMA"));
        QApplication::processEvents();
        // Takes the first count window in the area. A closed one whose deletion is still pending
        // could be found here instead of the new one, so tests that reopen it flush the deletions
        // first. The result is null when the window closed itself, as it does without a capture
        // file.
        for (QMdiSubWindow* sub : menu->Area->subWindowList())
            if (auto* toma = qobject_cast<manTOMA_FISICA*>(sub->widget())) return toma;
        return nullptr;
    }
    // A reading as the counter enters it: the scanned codes and the quantity, then Enter.
    static void Lee(manTOMA_FISICA* toma, const char* bodega, const char* ubicacion, const char* identificador,
                    const char* cantidad = nullptr)
    {
        // Filling the boxes records nothing; the Enter sent to the product box at the end does.
        // The key is delivered before keyClick returns, so messages, grid and file can be checked
        // right after. The unit box is left as it is, and a test that wants another unit sets it
        // before calling.
        toma->CODIGO_BARRAS_BODEGA->setEditText(QString::fromUtf8(bodega));
        toma->CODIGO_BARRAS_UBICACION->setEditText(QString::fromUtf8(ubicacion));
        toma->CODIGO_BARRAS_PRODUCTO->setEditText(QString::fromUtf8(identificador));
        // Without a quantity the box keeps its content, which is 1 when the window opens and again
        // after each recorded reading.
        if (cantidad) toma->CANTIDAD->setText(QString::fromUtf8(cantidad));
        QTest::keyClick(toma->CODIGO_BARRAS_PRODUCTO, Qt::Key_Return);
    }
    // The count window with two rows of P1 at A: 4 in UN and 1 in CJ; null when they are not there.
    manTOMA_FISICA* Abre_Toma_Dos_Unidades()
    {
        manTOMA_FISICA* toma = Abre_Toma();
        if (!toma) return nullptr;
        Lee(toma, "BB1", "UA", "750001", "4");
        toma->CODIGO_UM->setEditText(QStringLiteral("CJ"));
        // No quantity is passed: the reading of 4 has already put the box back to 1, so the CJ row
        // counts 1.
        Lee(toma, "BB1", "UA", "750001");
        return toma->DETALLE_TOMA->MaxRows() == 2 ? toma : nullptr;
    }
    QString Lecturas() const
    {
        // Columns come back joined by a bar and rows by a space. The rowid order is the order of
        // insertion, so a row counted again keeps its place: UN read, UN again, then CJ gives UN
        // with 2 before CJ with 1.
        return Filas(archivo, QStringLiteral("SELECT CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR, CODIGO_UM, "
                                             "CANTIDAD FROM LECTURA_PRODUCTO ORDER BY rowid"));
    }
    QStringList Bitacora() const
    {
        // A missing log gives an empty list, the same as an empty one. Each line ends in CR LF, so
        // the split leaves an empty last piece that is dropped: two written lines split into three
        // pieces and two are returned.
        QFile f(archivo + QStringLiteral(".Bit"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lineas = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        return lineas;
    }
    static QStringList Fila(Grid* g, int fila)
    {
        QStringList r;
        // Column 6 is left out because it holds the button that prints labels. Column 5 is the
        // count and column 7 the number of labels, which follows the count until someone changes
        // it.
        for (int col : {1, 2, 3, 4, 5, 7}) r << g->Celda_Texto(col, fila).trimmed();
        return r;
    }

    // Declared first and so destroyed last: the folder is deleted from disk only after the objects
    // that work with files inside it are gone.
    QTemporaryDir carpeta;
    QString titulo;
    QString programa;
    // Full path of the capture file. The count log is found by adding .Bit to it.
    QString archivo;
    std::unique_ptr<Programa_Captura> captura;
    std::unique_ptr<frmMenu_INF> menu;
};

// Every window of the main window fits a 1024x768 main window under each common font.
TEST_F(TomaINF, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Arranca();
    menu->resize(1024, 768);
    QApplication::processEvents();
    Comprueba_Ventanas_Menu(*menu, dialogos);
}

TEST_F(TomaINF, SinKVLIniAvisaYTerminaElPrograma)
{
    QFile::remove(programa + QStringLiteral("/KVL.ini"));
    // A local window is used instead of Arranca, so the exception can be caught around Form_Load
    // alone and menu stays null for TearDown. In the tests the end of the program arrives as
    // ProgramaTerminado, which lets the process go on.
    frmMenu_INF ventana;
    EXPECT_THROW(ventana.Form_Load(), ProgramaTerminado);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que no ha configurado la información general del programa (KVL.Ini). Utilice primero "
                                          "algún programa que tenga conectividad con la Base de datos (Ej. KVL_IN.Exe)")}));
}

TEST_F(TomaINF, SinFuenteDeCapturasSeCierraSinPreguntar)
{
    QFile ini(programa + QStringLiteral("/KVL.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Opening with WriteOnly has emptied the file, so these two lines are all it holds. The key
    // written in small letters does not count as ACC=, and the message about the missing setting
    // appears.
    ini.write("SQL=KVL\r\nacc=KVL_INF\r\n");
    ini.close();
    frmMenu_INF ventana;
    ventana.Form_Load();
    // The asterisk marks a window that must close without asking. Salir then ends the program with
    // no message, while with the empty Tag of a normal start it asks first.
    EXPECT_EQ(ventana.Tag, QStringLiteral("*"));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("No se encontró la configuración para accesar datos en formato ACCESS (ACC=)")));
    EXPECT_THROW(ventana.Salir(), ProgramaTerminado);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(TomaINF, VentanaPrincipalSinEmpresaConSusOpcionesYSalidaConfirmada)
{
    Arranca();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Korvel [1.60] - Información inventario OFF-LINE"));
    EXPECT_EQ(menu->Tag, QString());
    EXPECT_EQ(menu->EMPRESA, nullptr);
    // With no product given, a quantity may have five decimals; the keypad test relies on this
    // before its first product.
    EXPECT_EQ(menu->DProd(QString()), QStringLiteral("5"));
    QStringList opciones;
    for (QAction* a : menu->findChild<QMenu*>(QStringLiteral("PM_INVENTARIO"))->actions()) opciones << a->text();
    EXPECT_EQ(opciones, QStringList({QStringLiteral("Diseño etiqueta"), QStringLiteral("Diseño etiqueta"), QStringLiteral("Diseño etiqueta"),
                                     QStringLiteral("Configuración"), QStringLiteral("Toma física"), QStringLiteral("Reporte toma física")}));
    // No answers "No": the program stays.
    dialogos.Responde(Boton_No);
    menu->Ejecuta_Opcion(QStringLiteral("MB_SALIR"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de apagar el sistema?")}));
    dialogos.Responde(Boton_Si);
    EXPECT_THROW(menu->Salir(), ProgramaTerminado);
    dialogos.Toma_Textos();
    EXPECT_FALSE(QFile::exists(programa + QStringLiteral("/KVL_INF_AB.chg")));
}

TEST_F(TomaINF, TomaSinArchivoDeCapturaSeCierra)
{
    Guarda_Archivo_Toma(carpeta.filePath(QStringLiteral("no_existe.MDB")));
    Arranca();
    Abre_Toma();
    QApplication::processEvents();
    // The window closes itself while opening, but it stays in the area until its pending deletion
    // is carried out, so the check for an empty list needs this flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de la base de "
                                                                  "datos, NO PODRA HACER LA TOMA FISICA")}));
    EXPECT_TRUE(menu->Area->subWindowList().isEmpty());
}

TEST_F(TomaINF, LecturaPorBodegaUbicacionProductoYUnidadSeSumaEnSuFila)
{
    // Turned on before the first reading, since the log is compared from its first line.
    Graba_Flag_Debug(true);
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    EXPECT_EQ(toma->windowTitle(), QStringLiteral("Detalle de transacción  (manTOMA_FISICA)"));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("1"));
    // Typed in small letters, read in capitals.
    toma->CODIGO_BARRAS_BODEGA->setFocus();
    // Real key presses are needed here, because the change to capitals is checked as typing; Lee
    // sets the text directly.
    QTest::keyClicks(toma->CODIGO_BARRAS_BODEGA, QStringLiteral("bb1"));
    EXPECT_EQ(toma->CODIGO_BARRAS_BODEGA->currentText(), QStringLiteral("BB1"));
    Lee(toma, "BB1", "UA", "750001");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(toma->CODIGO_BODEGA->text(), QStringLiteral("B1"));
    EXPECT_EQ(toma->CODIGO_UBICA->text(), QStringLiteral("A"));
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|1"));
    // Ready for the next product in the same place.
    EXPECT_EQ(toma->CODIGO_BARRAS_PRODUCTO->currentText(), QString());
    EXPECT_EQ(toma->CODIGO_BARRAS_UBICACION->currentText(), QStringLiteral("UA"));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("1"));

    // The same product and unit again: one row, counted twice; another unit is a row of its own.
    Lee(toma, "BB1", "UA", "750001");
    toma->CODIGO_UM->setEditText(QStringLiteral("CJ"));
    Lee(toma, "BB1", "UA", "750001");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|2 B1|A|P1|750001|CJ|1"));
    Grid* g = toma->DETALLE_TOMA;
    ASSERT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(Fila(g, 1), QStringList({"P1", "Camisa", "750001", "UN", "2", "2"}));
    EXPECT_EQ(Fila(g, 2), QStringList({"P1", "Camisa", "750001", "CJ", "1", "1"}));

    // Two decimals: 1.5 added to 2 is 3.5, shown with the product's decimals and stored exactly.
    Lee(toma, "BB1", "UB", "750002", "2");
    Lee(toma, "BB1", "UB", "750002", "1.5");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The grid lists only the readings of the current place. The file holds three rows by now, but
    // B has one.
    ASSERT_EQ(g->MaxRows(), 1);
    // The unit is UN although the last reading was in CJ: the unit is taken again for the new
    // product, and P2 has only UN.
    EXPECT_EQ(Fila(g, 1), QStringList({"P2", "Pantalón", "750002", "UN", "3.50", "3.50"}));
    EXPECT_EQ(Filas(archivo, QStringLiteral("SELECT CANTIDAD FROM LECTURA_PRODUCTO WHERE CODIGO_PRODUCTO = 'P2'")), QStringLiteral("3.5"));

    EXPECT_EQ(Bitacora(), QStringList({"I\tB1\tA\tP1\t750001\tUN\t1\t", "C\tB1\tA\tP1\t750001\tUN\t2\t", "I\tB1\tA\tP1\t750001\tCJ\t1\t",
                                       "I\tB1\tB\tP2\t750002\tUN\t2\t", "C\tB1\tB\tP2\t750002\tUN\t3.50\t"}));

    // Back at A, the grid shows A's readings again.
    toma->CODIGO_BARRAS_UBICACION->setEditText(QStringLiteral("UA"));
    // Finds the place from the two barcodes and fills the grid again from the file, without
    // recording a reading.
    toma->Recuperamos_bod_ubica();
    ASSERT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(Fila(g, 1), QStringList({"P1", "Camisa", "750001", "UN", "2", "2"}));
    EXPECT_EQ(Fila(g, 2), QStringList({"P1", "Camisa", "750001", "CJ", "1", "1"}));
}

TEST_F(TomaINF, EntradasQueFaltanNoRegistranNada)
{
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    // A warehouse barcode the file does not know, then a location of another warehouse.
    Lee(toma, "XX", "UA", "750001");
    Lee(toma, "BB1", "ZZ", "750001");
    // A zero quantity records nothing and says nothing.
    Lee(toma, "BB1", "UA", "750001", "0");
    // A unit the file does not list while the product is not shown.
    toma->CODIGO_UM->setEditText(QStringLiteral("KG"));
    Lee(toma, "BB1", "UA", "", "3");
    // The texts are collected once for the four entries above, so this single message also proves
    // that the unknown warehouse, the unknown location and the zero quantity said nothing.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("No existe unidad de medida.")}));
    // A quantity without identifier and an empty grid (no product shown).
    toma->CODIGO_UM->setEditText(QString());
    // The unit is emptied so the unit check does not answer first, and the product code so that no
    // product is left to receive the quantity.
    toma->CODIGO_PRODUCTO->clear();
    Lee(toma, "BB1", "UA", "", "3");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Defina el producto al cual estará registrando la cantidad: 3")}));
    // A refused entry keeps its quantity for the user to correct; a recorded one goes back to 1.
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("3"));
    EXPECT_EQ(Lecturas(), QString());
}

TEST_F(TomaINF, ProductoDesconocidoSeCreaUnaVezConSuDescripcion)
{
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    // The first Enter only asks for the description.
    Lee(toma, "BB1", "UA", "999");
    EXPECT_FALSE(toma->DESCRIPCION_PRODUCTO->isHidden());
    EXPECT_EQ(toma->CODIGO_PRODUCTO->text(), QStringLiteral("999"));
    EXPECT_EQ(toma->CODIGO_UM->currentText(), QStringLiteral("UN"));
    // The unknown identifier is proposed as the product code with unit UN, but the file still has
    // only the two products from SetUp. The row is written once a description has been given.
    EXPECT_EQ(Filas(archivo, QStringLiteral("SELECT count(*) FROM IN_PRODUCTO")), QStringLiteral("2"));
    // Described, but the warehouse barcode is gone: the product exists, the reading waits.
    toma->DESCRIPCION_PRODUCTO->setText(QStringLiteral("Gorra roja"));
    toma->CODIGO_BARRAS_BODEGA->setEditText(QString());
    QTest::keyClick(toma->CODIGO_BARRAS_PRODUCTO, Qt::Key_Return);
    EXPECT_EQ(Lecturas(), QString());
    // The next Enter records it, and the product is not created twice.
    Lee(toma, "BB1", "UA", "999");
    Lee(toma, "BB1", "UA", "999");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Filas(archivo, QStringLiteral("SELECT CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_IDENTIFICADOR, UNIDAD_SUGERIDA, "
                                            "DECIMALES, NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE NUEVO_PRODUCTO = 1")),
              QStringLiteral("999|Gorra roja|999|Null|0|1"));
    EXPECT_EQ(Filas(archivo, QStringLiteral("SELECT CODIGO_UM FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = '999'")), QStringLiteral("UN"));
    // The quantity is 2 because only the last two Enters recorded: the first asked for the
    // description and the second had no warehouse.
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|999|999|UN|2"));
    EXPECT_TRUE(toma->DESCRIPCION_PRODUCTO->isHidden());

    // Its description can be changed from the grid; that of a product of the file cannot.
    Lee(toma, "BB1", "UA", "750001");
    Grid* g = toma->DETALLE_TOMA;
    ASSERT_EQ(g->MaxRows(), 2);
    // The script is set before the double click, since the input dialog is modal and holds the
    // call until the script accepts it.
    dialogos.Guion([](QDialog& d) {
        auto& caja = static_cast<QInputDialog&>(d);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Cambio a producto"));
        EXPECT_EQ(caja.labelText(), QStringLiteral("Ingrese la nueva descripción del producto"));
        EXPECT_EQ(caja.textValue(), QStringLiteral("Gorra roja"));
        caja.setTextValue(QStringLiteral("Gorra azul"));
        caja.accept();
    });
    toma->DETALLE_TOMA_DblClick(2, 1);
    EXPECT_EQ(g->Celda_Texto(2, 1), QStringLiteral("Gorra azul"));
    EXPECT_EQ(Filas(archivo, QStringLiteral("SELECT DESCRIPCION_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = '999'")),
              QStringLiteral("Gorra azul"));
    // Arguments are column and row. Row 2 is P1, whose new-product flag is 0 in the file, so the
    // change is refused with a message and no dialog opens.
    toma->DETALLE_TOMA_DblClick(2, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Solo puede modificar la descripción a los NUEVOS productos")}));
}

TEST_F(TomaINF, CantidadSinIdentificadorReemplazaElConteoDeLaFilaActiva)
{
    Graba_Flag_Debug(true);
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    for (int i = 0; i < 8; ++i) Lee(toma, "BB1", "UA", "750001");
    // 5 is less than 8: asked, and No changes nothing but empties the entries.
    dialogos.Responde(Boton_No);
    // With the identifier empty the quantity belongs to the active row and replaces its count
    // instead of being added: 5 would leave 5, not 13.
    Lee(toma, "BB1", "UA", "", "5");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Esta seguro de cambiar la cantidad del producto : P1, de 8 a 5?")}));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("1"));
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|8"));
    dialogos.Responde(Boton_Si);
    Lee(toma, "BB1", "UA", "", "5");
    dialogos.Toma_Textos();
    // 9 is more: taken without a question.
    Lee(toma, "BB1", "UA", "", "9");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|9"));
    const QStringList bitacora = Bitacora();
    // Eight lines from the readings plus one for each accepted change, to 5 and to 9. The answer
    // No added none. Both changes carry Confirmado, although only the first was asked about.
    ASSERT_EQ(bitacora.size(), 10);
    EXPECT_EQ(bitacora.mid(8), QStringList({"C\tB1\tA\tP1\t750001\tUN\t5\tConfirmado", "C\tB1\tA\tP1\t750001\tUN\t9\tConfirmado"}));
}

TEST_F(TomaINF, BitacoraSoloConElInterruptorYReinicioCuandoElArchivoNoTieneLecturas)
{
    // One state of the switch file: its content, or null for no file at all, and whether a reading
    // must then create the log.
    struct Caso {
        const char* ini;
        bool bitacora;
    };
    // The key counts only in capitals, and when it appears twice the last line decides: DEB=0
    // followed by DEB=1 turns the log on. That case must stay last, because the restart check
    // after the loop needs the switch on and the log it leaves.
    for (const Caso& c : {Caso{nullptr, false}, Caso{"DEB=0\r\n", false}, Caso{"deb=1\r\n", false}, Caso{"DEB=0\r\nDEB=1\r\n", true}}) {
        QFile::remove(Archivo_Debug());
        QFile::remove(archivo + QStringLiteral(".Bit"));
        Ejecuta_Archivo(archivo, QStringLiteral("DELETE FROM LECTURA_PRODUCTO"));
        if (c.ini) {
            // The file object ends with this block, which writes the content to disk before the
            // count window opens.
            QFile f(Archivo_Debug());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.ini);
        }
        manTOMA_FISICA* toma = Abre_Toma();
        ASSERT_NE(toma, nullptr);
        Lee(toma, "BB1", "UA", "750001");
        EXPECT_EQ(QFile::exists(archivo + QStringLiteral(".Bit")), c.bitacora) << (c.ini ? c.ini : "sin archivo");
        for (QMdiSubWindow* sub : menu->Area->subWindowList()) sub->close();
        // Carries out the deletion now, so the next round gets a new count window and not this
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A log that exists while the file holds no reading gets a restart line first.
    Ejecuta_Archivo(archivo, QStringLiteral("DELETE FROM LECTURA_PRODUCTO"));
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    Lee(toma, "BB1", "UA", "750001");
    // The first line is the one left by the last case of the loop. The old log is kept and the
    // restart line is added behind it, followed by the new reading.
    EXPECT_EQ(Bitacora(), QStringList({"I\tB1\tA\tP1\t750001\tUN\t1\t", "R\tREINICIO DE BITACORA\t\t\t\t\t\t", "I\tB1\tA\tP1\t750001\tUN\t1\t"}));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(TomaINF, CambioDeUnidadYEliminacionDeLineasEnLaGrid)
{
    Graba_Flag_Debug(true);
    manTOMA_FISICA* toma = Abre_Toma_Dos_Unidades();
    ASSERT_NE(toma, nullptr);
    Grid* g = toma->DETALLE_TOMA;
    // Row 1 (UN) to CJ, which row 2 has: refused, the cell shows UN again.
    toma->DETALLE_TOMA_ComboDropDown(4, 1);
    Selecciona_Combo_Celda(g, QStringLiteral("CJ"), 4, 1);
    toma->DETALLE_TOMA_ComboSelChange(4, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que el producto y la unidad de medida ya existen en el "
                                                                  "detalle. NO PODRA MODIFICARLA.")}));
    EXPECT_EQ(g->Celda_Texto(4, 1).trimmed(), QStringLiteral("UN"));
    // Shift+Del on row 2 answered Yes: its reading goes, with an "E" line.
    g->Activa(1, 2);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(g, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Esta seguro de eliminar el producto : P1, con la unidad de medida : CJ?")}));
    EXPECT_EQ(g->MaxRows(), 1);
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|4"));
    EXPECT_EQ(Bitacora().last(), QStringLiteral("E\tB1\tA\tP1\t750001\tCJ\t1\t"));
    // Now CJ is free: the unit of row 1 changes in the file, without a log line.
    toma->DETALLE_TOMA_ComboDropDown(4, 1);
    Selecciona_Combo_Celda(g, QStringLiteral("CJ"), 4, 1);
    toma->DETALLE_TOMA_ComboSelChange(4, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|CJ|4"));
    EXPECT_EQ(Bitacora().size(), 3);
    // Del without Shift deletes nothing.
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->MaxRows(), 1);
}

TEST_F(TomaINF, CambioDeUnidadEligiendoEnLaListaDeLaCelda)
{
    manTOMA_FISICA* toma = Abre_Toma_Dos_Unidades();
    ASSERT_NE(toma, nullptr);
    Grid* g = toma->DETALLE_TOMA;
    // Chooses through the cell's own list in the shown window, where the test before this one
    // calls the grid handlers directly.
    Elige_Celda(g, 4, 1, QStringLiteral("CJ"), menu.get());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que el producto y la unidad de medida ya existen en el "
                                                                  "detalle. NO PODRA MODIFICARLA.")}));
    EXPECT_EQ(Extrae_Codigo_Celda(g, 4, 1).trimmed(), QStringLiteral("UN"));
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|4 B1|A|P1|750001|CJ|1"));
    // Choosing the unit a row already has changes nothing.
    Elige_Celda(g, 4, 2, QStringLiteral("CJ"), menu.get());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|4 B1|A|P1|750001|CJ|1"));
}

TEST_F(TomaINF, EliminaLasLecturasDeUnaUbicacionYDeUnaBodega)
{
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    Lee(toma, "BB1", "UA", "750001");
    Lee(toma, "BB1", "UB", "750002");
    toma->CODIGO_BODEGA->clear();
    toma->cmdDEL_UBICACION->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Debe ingresar la bodega que desea eliminar las lecturas")}));
    // The barcode boxes still hold BB1 and UB, so this brings back the codes B1 and B, and the
    // next click reaches the question.
    toma->Recuperamos_bod_ubica();
    dialogos.Responde(Boton_Si);
    toma->cmdDEL_UBICACION->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Esta seguro de eliminar las lecturas para la bodega : B1, y ubicación : B?")}));
    EXPECT_EQ(Lecturas(), QStringLiteral("B1|A|P1|750001|UN|1"));
    EXPECT_EQ(toma->CODIGO_BODEGA->text(), QStringLiteral("B1"));
    // Only the location is emptied after its readings go. The warehouse stays, so the button for
    // the whole warehouse can be used straight away.
    EXPECT_EQ(toma->CODIGO_UBICA->text(), QString());
    dialogos.Responde(Boton_Si);
    toma->cmdDEL_BODEGA->click();
    dialogos.Toma_Textos();
    EXPECT_EQ(Lecturas(), QString());
    EXPECT_EQ(toma->CODIGO_BARRAS_BODEGA->currentText(), QString());
}

TEST_F(TomaINF, TecladoNumericoEscribeLaCantidadDesdeCualquierEntrada)
{
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    // Before any product: 5 decimals; the first key replaces the "1" and the combo keeps its text.
    toma->CODIGO_BARRAS_BODEGA->setFocus();
    toma->CODIGO_BARRAS_BODEGA->setEditText(QStringLiteral("BB1"));
    for (Qt::Key k : {Qt::Key_2, Qt::Key_Period, Qt::Key_7})
        QTest::keyClick(toma->CODIGO_BARRAS_BODEGA, k, Qt::KeypadModifier);
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("2.7"));
    EXPECT_EQ(toma->CODIGO_BARRAS_BODEGA->currentText(), QStringLiteral("BB1"));
    // P1 counts whole units: the keypad's point is refused, saying so.
    toma->CODIGO_BARRAS_PRODUCTO->setEditText(QStringLiteral("750001"));
    // Loads the product and with it the decimals the quantity accepts: 0 for P1, and 2 for P2
    // further down.
    toma->Recuperamos_producto();
    toma->CANTIDAD->setText(QStringLiteral("4"));
    QTest::keyClick(toma->CODIGO_BARRAS_PRODUCTO, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("4"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Este valor no admite decimales, ingrese un número entero")});
    // Typed into the quantity itself: P2 takes two decimals, a comma is its point.
    toma->CODIGO_BARRAS_PRODUCTO->setEditText(QStringLiteral("750002"));
    toma->Recuperamos_producto();
    toma->CANTIDAD->clear();
    toma->CANTIDAD->setFocus();
    QTest::keyClicks(toma->CANTIDAD, QStringLiteral("1,257"));
    // The comma becomes a point and 2 and 5 fill the two decimals; the 7 would be a third, so it
    // is refused with the one message below.
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("1.25"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Este valor admite como máximo 2 decimales")});
}

TEST_F(TomaINF, ListasDeLasEntradasSeLlenanDelArchivoAlAbrirse)
{
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    auto lista = [](QComboBox* combo) {
        // The list is filled when it opens, so the items are read between showing and hiding it.
        combo->showPopup();
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        combo->hidePopup();
        return r;
    };
    toma->CODIGO_BARRAS_BODEGA->setEditText(QStringLiteral("BB1"));
    EXPECT_EQ(lista(toma->CODIGO_BARRAS_BODEGA), QStringList({QStringLiteral("BB1")}));
    // The list of locations depends on the warehouse code, which this call sets from the barcode
    // typed above.
    toma->Recuperamos_bod_ubica();
    EXPECT_EQ(lista(toma->CODIGO_BARRAS_UBICACION), QStringList({QStringLiteral("UA"), QStringLiteral("UB")}));
    // The identifiers that contain the text typed, which stays; a wildcard typed is a character.
    toma->CODIGO_BARRAS_PRODUCTO->setEditText(QStringLiteral("0002"));
    EXPECT_EQ(lista(toma->CODIGO_BARRAS_PRODUCTO), QStringList({QStringLiteral("750002")}));
    EXPECT_EQ(toma->CODIGO_BARRAS_PRODUCTO->currentText(), QStringLiteral("0002"));
    // As a pattern this text would match 750001. The empty list shows that the percent sign is
    // searched for as a plain character.
    toma->CODIGO_BARRAS_PRODUCTO->setEditText(QStringLiteral("75%1"));
    EXPECT_EQ(lista(toma->CODIGO_BARRAS_PRODUCTO), QStringList());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(TomaINF, EtiquetasDeUnaFilaPidenCantidad)
{
    manTOMA_FISICA* toma = Abre_Toma();
    ASSERT_NE(toma, nullptr);
    Lee(toma, "BB1", "UA", "750001");
    Grid* g = toma->DETALLE_TOMA;
    // After a reading the number of labels equals the count, here 1, so it is set to 0 to get the
    // message. The active cell then moves to column 7, where the number is entered.
    g->Asigna_Texto(7, 1, QStringLiteral("0"));
    toma->DETALLE_TOMA_ButtonClicked(6, 1);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Debe ingresar la cantidad de etiquetas con código de barra desea imprimir")}));
    EXPECT_EQ(g->ActiveCol(), 7);
    // With a quantity the row's labels go to the label printing (which asks for its layout).
    g->Asigna_Texto(7, 1, QStringLiteral("3"));
    toma->DETALLE_TOMA_ButtonClicked(6, 1);
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Se detectó que no existe el archivo: "))) << textos[0].toStdString();
}

TEST_F(TomaINF, ParametrosSeGrabanYSeLeenDeNuevo)
{
    Guarda_Archivo_Toma(QString());
    Arranca();
    menu->Ejecuta_Opcion(QStringLiteral("B_PARAMETRO"));
    QApplication::processEvents();
    auto* parametros = menu->findChild<manPARAM_INF*>();
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(parametros->windowTitle(), QStringLiteral("Parámetros  (manPARAM_INF)"));
    EXPECT_TRUE(parametros->DEBOG->isHidden());
    // A folder is no file.
    parametros->ARCHIVO->setText(carpeta.path());
    parametros->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que el archivo no existe. DEFINA UN ARCHIVO VALIDO.")}));
    // Chosen in the dialog: a name that is no .mdb is refused and the dialog comes back.
    QFile otro(carpeta.filePath(QStringLiteral("otro.mdbx")));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.close();
    // Two choices are queued for one click: the first is refused for its extension and the
    // reopened dialog takes the second. The accepted name ends in .MDB, so capitals are allowed.
    dialogos.Elige_Archivo(otro.fileName());
    dialogos.Elige_Archivo(archivo);
    parametros->cmdDIALOG_Click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato requerido, "
                                                                  "por favor utilize un archivo que corresponda al formato soportados")}));
    EXPECT_EQ(parametros->ARCHIVO->text(), archivo);
    // The log switch stays hidden until Alt+D is pressed in this window.
    QTest::keyClick(parametros->ARCHIVO, Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(parametros->DEBOG->isHidden());
    parametros->DEBOG->setChecked(true);
    QTest::keyClick(parametros->ARCHIVO, Qt::Key_Return);
    // Enter has saved and closed the window. It must really be gone here, or findChild below could
    // return the old one instead of the newly opened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Archivo_Toma_Configurado(), archivo);
    QFile ini(Archivo_Debug());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("DEB=1\r\n"));
    ini.close();

    // Read back; Esc after a change keeps what was stored.
    menu->Ejecuta_Opcion(QStringLiteral("B_PARAMETRO"));
    QApplication::processEvents();
    parametros = menu->findChild<manPARAM_INF*>();
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(parametros->ARCHIVO->text(), archivo);
    EXPECT_TRUE(parametros->DEBOG->isChecked());
    parametros->ARCHIVO->setText(QStringLiteral("/otro"));
    QTest::keyClick(parametros->ARCHIVO, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Archivo_Toma_Configurado(), archivo);
    EXPECT_EQ(Lee_Flag_Debug(), 1);
}

TEST_F(TomaINF, ReporteDeLaTomaSobreElArchivoDeCaptura)
{
    // Product 999 is marked new and has no description, which makes the report print the
    // new-product text in its place. The readings go straight into the file, two rows for each
    // location.
    Ejecuta_Archivo(archivo, QStringLiteral(
        "INSERT INTO IN_PRODUCTO VALUES ('999', NULL, '999', NULL, 0, 1);"
        "INSERT INTO LECTURA_PRODUCTO VALUES ('B1', 'A', 'P1', '750001', 'UN', 2), ('B1', 'A', 'P1', '750001', 'CJ', 1),"
        " ('B1', 'B', 'P2', '750002', 'UN', 3.5), ('B1', 'B', '999', '999', 'UN', 1);"));
    Arranca();
    // The report window is modal, so the script that checks its title and closes it has to be
    // ready before the option runs.
    dialogos.Guion([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalle toma física"));
        d.reject();
    });
    menu->Ejecuta_Opcion(QStringLiteral("B_TOMA_REPORTE"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    ControlReporte& control = Control_Reporte_Programa();
    EXPECT_EQ(control.RecordsRead, 4);
    const QString texto = control.Texto();
    EXPECT_TRUE(texto.contains(QStringLiteral("Archivo:  TM_E010000000001.MDB"))) << texto.toStdString();
    for (const char* linea : {"Bodega:  B1           Ubicación:  A", "P1               Camisa", "P2               Pantalón",
                              "999              " "   ** N U E V O     P R O D U C T O **"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linea))) << linea << "\n" << texto.toStdString();
    // The total of location B: 3.5 of P2 plus 1 of 999.
    EXPECT_TRUE(texto.contains(QStringLiteral("4.5"))) << texto.toStdString();

    // To the PDF file standing in for the printer.
    const QString pdf = carpeta.filePath(QStringLiteral("toma.pdf"));
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    // Makes room for the two parameters, so it comes before they are assigned. Text values go
    // inside single quotes.
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("_archivo='TM_E010000000001.MDB'");
    Parametros_Reporte[1] = QStringLiteral("_desc_nuevo_prod='") + Nuevo + QLatin1Char('\'');
    EXPECT_TRUE(Ejecuta_Reporte(QStringLiteral("IN_Toma_Fisica"), QStringLiteral("{LECTURA_PRODUCTO.CODIGO_UBICACION} = 'B'"),
                                QStringLiteral("Detalle toma física"), QStringLiteral("I"),
                                QStringLiteral("DSN=KVL_INF;DBQ=<CRWDC>DBQ=") + archivo, QStringLiteral("V")));
    qunsetenv("KVL_IMPRESORA_PDF");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The filter on location B leaves two of the four readings. The count belongs to this run and
    // does not add to the earlier one.
    EXPECT_EQ(control.RecordsRead, 2);
    QFile impreso(pdf);
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(impreso.readAll().startsWith("%PDF"));

    // Without a capture file set, nothing is printed.
    Guarda_Archivo_Toma(QString());
    menu->Imprime_reporte_acc();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Debe definir archivo para la toma física. DEFINALO EN LA OPCION DE CONFIGURACION")}));
}

TEST_F(TomaINF, ReporteSobreUnaFuenteQueNoEsDeCapturaSeRechaza)
{
    // No main window is started in this test, so KVL.ini is not read and the report folder is set
    // by hand to the path SetUp writes there.
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    const QString pdf = carpeta.filePath(QStringLiteral("rechazado.pdf"));
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    // The capture file itself is good; the unknown data source name alone is enough to refuse the
    // report.
    EXPECT_FALSE(Ejecuta_Reporte(QStringLiteral("IN_Toma_Fisica"), QString(), QStringLiteral("Detalle toma física"), QStringLiteral("I"),
                                 QStringLiteral("DSN=NO_DEFINIDA;DBQ=") + archivo, QStringLiteral("V")));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("El DSN (NO_DEFINIDA)")));
    const QString otro = carpeta.filePath(QStringLiteral("otro.MDB"));
    QFile f(otro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name ends in .MDB and the data source is known, so the refusal comes from what the file
    // contains.
    f.write("no es una base");
    f.close();
    EXPECT_FALSE(Ejecuta_Reporte(QStringLiteral("IN_Toma_Fisica"), QString(), QStringLiteral("Detalle toma física"), QStringLiteral("I"),
                                 QStringLiteral("DSN=KVL_INF;DBQ=") + otro, QStringLiteral("V")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El archivo: ") + otro + QStringLiteral(", no corresponde a un archivo de captura de inventario")}));
    qunsetenv("KVL_IMPRESORA_PDF");
    // Holds for both attempts, which share this path: a refused report leaves no output file.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
