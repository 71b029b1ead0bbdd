// The warehouse form: a warehouse with its branches, locations and counters saved in one
// transaction, counters that another user moved left alone, stored locations deleted after the
// question, and the labels of the locations printed to a file byte for byte.
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/selBODEGA.h"
#include "tests/support/ImagenesBarra.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Fixture for the warehouse form. The company, branches and movement types go in once for the
// suite, and SetUp puts warehouse B1 back before each test. A test opens the form, works it
// through its own controls and handlers, and then reads the tables with Valor or Correlativos, so
// that screen and stored rows are both checked. Answers to a question are queued in dialogos
// before the action that raises it, and the texts shown are collected afterwards with Toma_Textos;
// an empty list there means that no message appeared.
class Bodegas : public PruebaCatalogo<selBODEGA> {
protected:
    // A static SetUpTestSuite hides the one of the base, so the base is called by hand, and first,
    // because bd is used right after it. Some rows exist to be left out: movement type XX is
    // inactive and must not be offered for a new warehouse. S1 and S10 begin alike, so a branch
    // has to be matched by its whole code.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', 'Bodegas', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES "
            "('E01', 'S1', 'Central', 'A'), ('E01', 'S10', 'Norte', 'A'), ('E01', 'S2', 'Cerrada', 'I'), ('E02', 'X1', 'Otra', 'A');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), ('E01', 'SA', 'Salida', 'S', 'A'), "
            "('E01', 'XX', 'Retirado', 'S', 'I');")
                        .arg(bd->Usuario()));
    }
    // The company and Forma_Principal are set here, before a test opens the form.
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Settings kept under the window title and under the class name are both dropped, so that
        // nothing an earlier test left there reaches this one.
        Borra_Configuracion(QStringLiteral(" Bodegas (selBODEGA)"));
        Borra_Configuracion(QStringLiteral("selBODEGA"));
        // Rows that name a warehouse are deleted before the warehouse itself. Each row has a part
        // in some test: counter XX=5 belongs to an inactive type, so the grid does not show it but
        // it must survive a save; A-02 has no barcode, so it gets no label; the last transfer
        // starts at 7.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM IN_UBICACION; DELETE FROM IN_CORRELATIVO_MOVIMIENTO; DELETE FROM IN_BODEGA_SUCURSAL; DELETE FROM IN_BODEGA;"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ULTIMO_TRASLADO) VALUES "
            "('E01', 'B1', 'Principal', 7);"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S10');"
            "INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E01', 'B1', 'EN', 12), ('E01', 'B1', 'XX', 5);"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS) VALUES "
            "('E01', 'B1', 'A-01', 'Pasillo A', '7701'), ('E01', 'B1', 'A-02', 'Pasillo sin barras', NULL);"));
    }
    QTabWidget* Pestanas() { return Campo<QTabWidget>("Bodega"); }
    Grid* Rejilla(const char* nombre) { return Campo<Grid>(nombre); }
    // The form tells its mode in the title of the group box, for example "Agregando".
    QString Modo() { return forma->Mantenimiento->title(); }
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    // Selecting the row does not stand for the click, so the click handler is called with the
    // selected item to load B1 into the detail.
    void Muestra(const char* codigo)
    {
        Selecciona_Item(forma->Registros, QLatin1String(codigo), 0, false, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
    QString Valor(const char* sql) { return bd->Valor(QString::fromUtf8(sql)); }
    // Gives the counters of a warehouse as one text ordered by type, so that the comparison does
    // not depend on the order of the rows: EN with 12 and XX with 5 read "EN=12 XX=5". rtrim takes
    // off the blanks that pad the code.
    QString Correlativos(const char* bodega = "B1")
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_TIPO_MOVIMIENTO) || '=' || ULTIMO_NUM_MOVIMIENTO, ' ' "
                                        "ORDER BY CODIGO_TIPO_MOVIMIENTO) FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_BODEGA = '%1'")
                             .arg(QLatin1String(bodega)));
    }
};

TEST_F(Bodegas, NuevaBodegaConSucursalesUbicacionesYCorrelativos)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Bodegas (selBODEGA)"));
    Comprueba_Detalle_Cabe({Pestanas(), Campo<QComboBox>("BODEGA_PARA_FACTURAR")});
    for (const char* boton : {"Bodegas", "Ubicacion"}) EXPECT_NE(forma->Opciones->findChild<QAction*>(QLatin1String(boton)), nullptr);
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Campo<QComboBox>("ESTADO_BODEGA")->currentText(), QStringLiteral("A: Activa"));
    // A new warehouse starts active and the user cannot change that while adding it.
    EXPECT_FALSE(Campo<QComboBox>("ESTADO_BODEGA")->isEnabled());
    EXPECT_EQ(Campo<QComboBox>("BODEGA_PARA_FACTURAR")->currentText(), QStringLiteral("S: Para facturación"));
    // Only active movement types, each without a number yet.
    EXPECT_EQ(Textos_Columna(Rejilla("CORRELATIVO"), 1), (QStringList{QStringLiteral("EN: Entrada"), QStringLiteral("SA: Salida")}));
    EXPECT_EQ(Textos_Columna(Rejilla("CORRELATIVO"), 2), (QStringList{QString(), QString()}));

    // The code is typed key by key and in lower case; the queries below look for B2, so the form
    // has to turn it into capitals.
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_BODEGA"), QStringLiteral("b2"));
    Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->setPlainText(QStringLiteral("Bodega de tienda"));
    Campo<QLineEdit>("ULTIMO_TRASLADO")->setText(QStringLiteral("0"));
    Pestanas()->setCurrentIndex(selBODEGA::Sucursales);
    Grid* sucursales = Rejilla("SUCURSAL");
    Elige_Celda(sucursales, 1, 1, QStringLiteral("S1"), forma);
    // Makes room for a second row, where the same branch is chosen again. The repeated S1 must
    // raise no message and be stored once: two rows would read "S1 S1" below.
    sucursales->Asigna_MaxRows(3);
    Elige_Celda(sucursales, 1, 2, QStringLiteral("S1"), forma);
    Pestanas()->setCurrentIndex(selBODEGA::Ubicaciones);
    Grid* ubicaciones = Rejilla("UBICACION");
    // Grid calls take the column first and the row second, so these four fill columns 1 to 4 of
    // row 1. The code typed as c-01 is expected back as C-01.
    Escribe_Celda(ubicaciones, 1, 1, QStringLiteral("c-01"));
    // Lists write an entry as "code: description", so a description with its own colon shows that
    // the text is stored whole and not cut at the colon.
    ubicaciones->Asigna_Texto(2, 1, QStringLiteral("Estante: frío"));
    ubicaciones->Asigna_Texto(3, 1, QStringLiteral("7702"));
    Elige_Celda(ubicaciones, 4, 1, QStringLiteral("A"), forma);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    EXPECT_EQ(Valor("SELECT concat_ws('|', DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR, ULTIMO_TRASLADO) FROM IN_BODEGA "
                    "WHERE CODIGO_BODEGA = 'B2'"),
              QStringLiteral("Bodega de tienda|A|S|0"));
    EXPECT_EQ(Valor("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ' ') FROM IN_BODEGA_SUCURSAL WHERE CODIGO_BODEGA = 'B2'"),
              QStringLiteral("S1"));
    EXPECT_EQ(Valor("SELECT concat_ws('|', CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS, ESTADO_UBICA) FROM IN_UBICACION "
                    "WHERE CODIGO_BODEGA = 'B2'"),
              QStringLiteral("C-01|Estante: frío|7702|A"));
    // Both number cells were left blank, and the save still makes a row with 0 for each active
    // type.
    EXPECT_EQ(Correlativos("B2"), QStringLiteral("EN=0 SA=0"));
    // Ready for the next warehouse.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Campo<QLineEdit>("CODIGO_BODEGA")->text().isEmpty());
}

// Both label prints show one picture; their captions tell them apart.
TEST_F(Bodegas, LasDosEtiquetasLlevanUnaImagenYSusTitulos)
{
    Abre();
    // The buttons are checked by position as well as by name, because the pictures below are
    // looked up by those same positions.
    EXPECT_EQ(Boton_Barra(forma->Opciones, 11)->objectName(), QStringLiteral("Bodegas"));
    EXPECT_EQ(Boton_Barra(forma->Opciones, 12)->objectName(), QStringLiteral("Ubicacion"));
    EXPECT_EQ(Imagenes_Distintas(forma->Opciones, {{11, QStringLiteral("CUSTOM7")}, {12, QStringLiteral("CUSTOM7")}}), QStringList());
    EXPECT_EQ(Imagenes_Confundibles(forma->Opciones), QStringList());
}

// The form loaded EN=12 and last transfer 7, and the stored values then move to 20 and 9 behind
// it. A save that wrote back all it had loaded would undo those numbers, so what the user did not
// touch must stay out of the update.
TEST_F(Bodegas, ModificarEscribeSoloLosCorrelativosQueCambioElUsuario)
{
    Abre();
    Muestra("B1");
    // The branch and location grids end in a blank row for the next entry, the counters grid does
    // not. Its two cells are EN with 12 and SA, which has no stored row yet; XX is not listed.
    EXPECT_EQ(Textos_Columna(Rejilla("SUCURSAL"), 1), (QStringList{QStringLiteral("S10: Norte"), QString()}));
    EXPECT_EQ(Textos_Columna(Rejilla("UBICACION"), 1), (QStringList{QStringLiteral("A-01"), QStringLiteral("A-02"), QString()}));
    EXPECT_EQ(Textos_Columna(Rejilla("CORRELATIVO"), 2), (QStringList{QStringLiteral("12"), QString()}));
    // Edit mode is entered before the other user's update runs, so the form is holding the old
    // numbers when it saves.
    Alt('M');
    // Meanwhile another user numbers a movement and a transfer of this warehouse.
    bd->Ejecuta(QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 20 WHERE CODIGO_TIPO_MOVIMIENTO = 'EN';"
                               "UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 9;"));
    Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->setPlainText(QStringLiteral("Bodega principal"));
    Pestanas()->setCurrentIndex(selBODEGA::Correlativos);
    Rejilla("CORRELATIVO")->Asigna_Texto(2, 2, QStringLiteral("3"));
    Pestanas()->setCurrentIndex(selBODEGA::Ubicaciones);
    Rejilla("UBICACION")->Asigna_Texto(2, 1, QStringLiteral("Pasillo A: frente"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // EN keeps the other user's 20, SA gets the 3 typed here, and XX, which the grid never showed,
    // keeps its 5.
    EXPECT_EQ(Correlativos(), QStringLiteral("EN=20 SA=3 XX=5"));
    EXPECT_EQ(Valor("SELECT concat_ws('|', DESCRIPCION_BODEGA, ULTIMO_TRASLADO) FROM IN_BODEGA"), QStringLiteral("Bodega principal|9"));
    EXPECT_EQ(Valor("SELECT DESCRIPCION_UBICA FROM IN_UBICACION WHERE CODIGO_UBICA = 'A-01'"), QStringLiteral("Pasillo A: frente"));
    // The grid shows what is stored now.
    EXPECT_EQ(Textos_Columna(Rejilla("CORRELATIVO"), 2), (QStringList{QStringLiteral("20"), QStringLiteral("3")}));

    // A number below the one used is refused and nothing of the save stays.
    Rejilla("CORRELATIVO")->Asigna_Texto(2, 1, QStringLiteral("15"));
    // The description changes in the same save as the refused counter, so finding the old
    // description afterwards proves that the whole transaction was undone.
    Campo<QPlainTextEdit>("DESCRIPCION_BODEGA")->setPlainText(QStringLiteral("Otra"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral(
                  "El último documento del tipo de movimiento EN en la bodega B1 no puede ser menor que 20, el último ya utilizado")});
    EXPECT_EQ(Correlativos(), QStringLiteral("EN=20 SA=3 XX=5"));
    EXPECT_EQ(Valor("SELECT DESCRIPCION_BODEGA FROM IN_BODEGA"), QStringLiteral("Bodega principal"));
    // The tab last chosen by the test was the locations one; the form itself turns to the tab that
    // holds the refused number.
    EXPECT_EQ(Pestanas()->currentIndex(), selBODEGA::Correlativos);
}

TEST_F(Bodegas, FaltantesSeMuestranYNadaSeGraba)
{
    Abre();
    Muestra("B1");
    Alt('M');
    Campo<QLineEdit>("ULTIMO_TRASLADO")->clear();
    // Another tab is put in front so that the return to the general tab can be seen when the empty
    // field stops the save.
    Pestanas()->setCurrentIndex(selBODEGA::Correlativos);
    // The fingerprint of the database is taken before the first attempt and compared after the
    // second, so it covers both.
    const QString antes = bd->Huella();
    Acepta();
    EXPECT_EQ(Pestanas()->currentIndex(), selBODEGA::General);
    EXPECT_TRUE(Campo<QLineEdit>("ULTIMO_TRASLADO")->hasFocus());
    // An empty last transfer is pointed out by the tab and the focus alone, with no message; the
    // missing description below does bring one.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    Campo<QLineEdit>("ULTIMO_TRASLADO")->setText(QStringLiteral("7"));
    Grid* ubicaciones = Rejilla("UBICACION");
    // Rows 1 and 2 hold A-01 and A-02, so this fills the blank third row with a code and no
    // description.
    ubicaciones->Asigna_Texto(1, 3, QStringLiteral("B-01"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(Pestanas()->currentIndex(), selBODEGA::Ubicaciones);
    EXPECT_EQ(bd->Huella(), antes);
}

TEST_F(Bodegas, UbicacionGuardadaSeEliminaDespuesDePreguntar)
{
    Abre();
    Muestra("B1");
    Alt('M');
    Pestanas()->setCurrentIndex(selBODEGA::Ubicaciones);
    Grid* ubicaciones = Rejilla("UBICACION");
    // The answer is queued before the key is pressed, because the question appears while the key
    // is being handled.
    dialogos.Responde(Boton_No);
    // The question names the location of the row with the cursor, so the cell is clicked before
    // each Shift+Delete.
    Pulsa_Celda(ubicaciones, 2, 1);
    QTest::keyClick(ubicaciones, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la ubicación: A-01?")});
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_UBICACION"), QStringLiteral("2"));
    EXPECT_EQ(ubicaciones->Celda_Texto(1, 1), QStringLiteral("A-01"));

    dialogos.Responde(Boton_Si);
    Pulsa_Celda(ubicaciones, 2, 1);
    QTest::keyClick(ubicaciones, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // Gone at once, whatever happens to the edit.
    EXPECT_EQ(Valor("SELECT string_agg(CODIGO_UBICA, ' ') FROM IN_UBICACION"), QStringLiteral("A-02"));
    // The row has left the grid too, and A-02 has moved up to row 1.
    EXPECT_EQ(ubicaciones->Celda_Texto(1, 1), QStringLiteral("A-02"));
    // Cancelling the edit does not bring A-01 back: its deletion does not wait for the save.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(Valor("SELECT count(*) FROM IN_UBICACION"), QStringLiteral("1"));
}

TEST_F(Bodegas, EliminarLlevaSucursalesCorrelativosYUbicaciones)
{
    Abre();
    Muestra("B1");
    Alt('E');
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // One query counts the four tables, so a single leftover would show in its place. The counter
    // of the inactive type and the location without barcode must go as well.
    EXPECT_EQ(Valor("SELECT concat_ws('|', (SELECT count(*) FROM IN_BODEGA), (SELECT count(*) FROM IN_BODEGA_SUCURSAL), "
                    "(SELECT count(*) FROM IN_CORRELATIVO_MOVIMIENTO), (SELECT count(*) FROM IN_UBICACION))"),
              QStringLiteral("0|0|0|0"));
    EXPECT_EQ(forma->Registros->Total_Filas(), 0);
}

TEST_F(Bodegas, EtiquetasDeUbicacionesAUnArchivo)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    Asigna_Carpeta_Programa(carpeta.path());
    const QString salida = carpeta.filePath(QStringLiteral("lpt1.prn"));
    // The printer port is pointed at a file in the temporary folder, so what would go to the
    // printer can be read back.
    Guarda_Configuracion(QStringLiteral("Impresion"), QStringLiteral("LPT1"), salida);
    // The label template is copied into the folder just named as the program's. KVL_RAIZ must hold
    // the root of the source tree, or the copy fails and the test stops here.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/frame/tests/etiquetas/Datamax.txt"),
                            carpeta.filePath(QStringLiteral("Datamax.txt"))));
    Abre();
    Muestra("B1");
    forma->Opciones_ButtonClick(QStringLiteral("Ubicacion"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    QFile archivo(salida);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // A title, then the one active location with a barcode: description twice, barcode, code.
    auto legible = [](QByteArray b) { return b.replace('\r', "<CR>").replace('\n', "<LF>").replace('\x02', "<STX>").toStdString(); };
    // Control bytes are turned into names on both sides so that a mismatch can be read. The
    // literal is split after the first \x02 because the letter e is a hexadecimal digit and would
    // be taken into the escape; the L after the second one is not.
    EXPECT_EQ(legible(archivo.readAll()), legible(QByteArray("\x02" "e\r\x02L\rD11\rFB+\r"
                                            "1912A0800500010    UBICACIONES BODEGA: B1\r"
                                            "1912A0800500010    UBICACIONES BODEGA: B1\r"
                                            "Q0001\rE\r\n"
                                            "\x02" "e\r\x02L\rD11\rFB+\r"
                                            "1912A0800500010Pasillo A\r"
                                            "1E0100000000010B7701\r"
                                            "1912A0800500010Pasillo A\r"
                                            "1211A0800750010ID: A-01\r"
                                            "Q0001\rE\r\n")));
    // The same QFile is opened again further down, which needs it closed first.
    archivo.close();

    // A warehouse without printable locations says so and prints nothing.
    QFile::remove(salida);
    // With both locations inactive the print must stop before it opens its output, so the file
    // just removed must not come back.
    bd->Ejecuta(QStringLiteral("UPDATE IN_UBICACION SET ESTADO_UBICA = 'I'"));
    forma->Opciones_ButtonClick(QStringLiteral("Ubicacion"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No existen ubicaciones que tengan código de barras y que esten activas para poder imprimirlas")});
    EXPECT_FALSE(QFile::exists(salida));

    // The warehouse catalogue prints its title even when no warehouse is active, then says so.
    bd->Ejecuta(QStringLiteral("UPDATE IN_BODEGA SET ESTADO_BODEGA = 'I'"));
    forma->Opciones_ButtonClick(QStringLiteral("Bodegas"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen bodegas activas para imprimir los códigos de barras")});
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archivo.readAll().contains("1912A0800500010      CATALOGO DE BODEGAS\r"));
    // The port setting and the program folder are put back because the temporary folder goes when
    // the test ends, and later tests would be left pointing at it.
    Borra_Configuracion(QStringLiteral("Impresion"));
    Asigna_Carpeta_Programa(QString());
}

}  // namespace
