// The exchange of a document with the capture file of the off-line count: the file's name and
// rows for each kind of document, the template copied, an existing file replaced only when the
// user agrees; the readings imported into a count, a receipt, a movement and a transfer (added up,
// replacing or accumulating, in one transaction), the products recorded off line created once,
// codes read from the file reaching the database as data; and the refusals, each with its message
// and nothing written.
#include "frame/db/Conexion.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/parMOV_INVE_EI.h"
#include "inventory/selINGRESO.h"
#include "inventory/selMOVIMIENTO.h"
#include "inventory/selTOMAFISICA.h"
#include "inventory/selTRASLADO_OUT.h"
#include "inventory/tests/ArchivoCapturaPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QComboBox>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// The section names equal the dialog's window titles, leading blank included; one test compares
// the title with this very constant. Exports and imports keep their folders in separate sections,
// so changing one leaves the other as it was.
const QString Seccion_Exporta = QStringLiteral(" Exportación para movimientos de productos (parMOV_INVE_EI)");
const QString Seccion_Importa = QStringLiteral(" Importación de movimientos de productos (parMOV_INVE_EI)");
// Messages are compared letter by letter, so these texts have to stay equal to those the dialog
// shows.
const QString Nuevos = QStringLiteral("Se detectó que el movimiento que esta importando tiene nuevos productos, por favor agrege los "
                                      "productos correspondientes con las caracteristicas que necesite.");
// Closing message when a line of the file cannot be written; the tests that expect it then check
// that no line of the document was saved.
const QString Error_Lineas = QStringLiteral("Hubo error al agregar los detalles identificados en el archivo, IMPOSIBLE IMPORTAR LA "
                                            "INFORMACION");

// Fixture for the exchange between a document and its capture file. A test exports a document,
// which leaves an SQLite file in capturas, adds readings to it with plain SQL, and imports it
// again; the import finds the file by itself because the name comes from the document's keys.
// Scripts for the dialogs are queued before the call that opens them. Lineas_Toma and
// Lineas_Movimiento then give the stored lines as one text to compare.
class Captura : public PruebaBD {
protected:
    // The rows are made once and shared by the suite, so a test that changes them beyond what
    // SetUp deletes must put them back itself. Count 7 accepts families FA to FA, which leaves P9
    // of FB outside. The user starts without PERMITE_ADM, which the tests of new products rely on.
    // The user's name is put into the first piece of SQL alone, before the helpers' texts are
    // joined to it.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Warehouses B1 (no barcode; locations A with barcode UA1 and B without) and B2 (barcode
        // 7701; location C) of branch S1; P1 (barcode 750001, units UN and CJ of 12) and P2 (unit
        // UN; 5 on the shelf at B2/D), both of family FA; P9 of family FB. Count 7 pending on B1 and B2, count 8 authorised;
        // movement EN 13 of B1 pending; transfer 3 from B1 to B2 pending.
        bd->Ejecuta(QString(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, "
                                           "PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'Prueba', 'Captura', 1, 1, 1, 1);"))
                        .arg(bd->Usuario())
                    + Datos_Compras_E01() + Datos_Clasificacion_E01()
                    + QStringLiteral(
                        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FB', 'Otra');"
                        "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
                        "VALUES ('E01', 'FB', 'SB', 'Sub B');"
                        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, "
                        "TIPO_MOVIMIENTO, ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), "
                        "('E01', 'IC', 'Ingreso', 'E', 'A'), ('E01', 'IB', 'Bono', 'E', 'A');"
                        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, UNIDAD_MEDIDA_ST, INFORMACION_CONTABLE, TMOV_INGRESO, "
                        "TMOV_INGRESO_BONO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, "
                        "EXISTENCIA_TF) VALUES ('E01', 'B', 'UN', 'N', 'IC', 'IB', 'N', 'N', 'N', 'S', 'F');"
                        "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) "
                        "VALUES ('E01', 'CO', 'Compra local');"
                        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, "
                        "TIPO_PRODUCTO) VALUES ('E01', 'TP', 'Piezas', 2, 'P');"
                        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, CODIGO_TIPO_PROD, "
                        "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
                        "('E01', 'P1', 'Camisa', '750001', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
                        "('E01', 'P2', 'Tela', Null, 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
                        "('E01', 'P9', 'Otra familia', '750009', 'TP', 'NO', 'FB', 'SB', 'MA', 'P', 0);"
                        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
                        "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Metro', 1), "
                        "('E01', 'P9', 'UN', 'Unidad', 1);"
                        "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) "
                        "VALUES ('E01', 'P1', 'UN', 'INVT');"
                        "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES "
                        "('E01', 'P1', 0), ('E01', 'P2', 5), ('E01', 'P9', 0);"
                        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_BARRAS) VALUES "
                        "('E01', 'B1', 'Principal', Null), ('E01', 'B2', 'Almacén', '7701');"
                        "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1');"
                        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS) VALUES "
                        "('E01', 'B1', 'A', 'Pasillo A', 'UA1'), ('E01', 'B1', 'B', 'Pasillo B', Null), "
                        "('E01', 'B2', 'C', 'Rack', Null), ('E01', 'B2', 'D', 'Piso', Null);"
                        "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
                        "VALUES ('E01', 'B2', 'P2', 5);"
                        "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
                        "VALUES ('E01', 'B2', 'D', 'P2', 5);"
                        "INSERT INTO IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA, FECHA_TOMA, RESPONSABLE_TOMA, ESTADO_TOMA, "
                        "CODIGO_FAMILIA_I, CODIGO_FAMILIA_F) VALUES ('E01', 7, DATE '2026-03-01', 'Ana', 'P', 'FA', 'FA'), "
                        "('E01', 8, DATE '2026-03-01', 'Ana', 'A', Null, Null);"
                        "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E01', 7, 'B1'), ('E01', 7, 'B2'), ('E01', 8, 'B1');"
                        "INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, "
                        "CODIGO_UM, CANTIDAD_FISCA_UM) VALUES ('E01', 8, 'B1', 'A', 'P1', 'UN', 4);"
                        "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
                        "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 13, DATE '2026-03-02', 'P');"
                        "INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, "
                        "FECHA_TRASLADO) VALUES ('E01', 'B1', 3, 'B2', DATE '2026-03-02');"));
    }

    void SetUp() override
    {
        // The base goes first, since bd is used further down.
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        // Without a folder nothing below can work; a fatal failure in SetUp also keeps the test
        // body from running.
        ASSERT_TRUE(carpeta.isValid());
        // The program's folder holds the template and KVL.ini naming an SQLite data source.
        programa = carpeta.filePath(QStringLiteral("programa"));
        capturas = carpeta.filePath(QStringLiteral("capturas"));
        QDir().mkpath(capturas);
        // Prepares the program folder anew for each test, so a test may remove the template
        // without harming the next one. The path of the template comes from the build as a macro.
        programa_captura = std::make_unique<Programa_Captura>(carpeta.path(), programa, QStringLiteral(KVL_PLANTILLA_CAPTURA));
        // The setting holds a folder, ending in a slash, and the dialog completes it with the
        // document's file name. The tests read the whole path from the ARCHIVO box.
        Guarda_Configuracion(Seccion_Exporta, QStringLiteral("ARCHIVO"), capturas + QLatin1Char('/'));
        Guarda_Configuracion(Seccion_Importa, QStringLiteral("ARCHIVO"), capturas + QLatin1Char('/'));
        // Lines are emptied while the headers of count 7, movement 13 and transfer 3 stay. Count 8
        // keeps its line, because a later test checks that it survives a refused import. Receipts
        // go entirely, lines before headers, since each test that needs one creates number 5
        // itself.
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_TOMA_FISICA_DET WHERE NUMERO_TOMA = 7; DELETE FROM IN_MOVIMIENTO_DET;"
                                   "DELETE FROM IN_TRASLADO_BODEGA_DET; DELETE FROM IN_INGRESO_DET; DELETE FROM IN_INGRESO_ENC;"
                                   "DELETE FROM IN_CORRELATIVO_INGRESO;"));
    }

    // Undoes SetUp in reverse order. Forma_Principal is cleared because ventana is a member and
    // goes with the fixture.
    void TearDown() override
    {
        programa_captura.reset();
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }

    // Opens the exchange; what the open dialog does is the script's (nothing: it closes by itself).
    bool Intercambia(const char* tipo, const char* k1, const char* k2, const char* k3, const char* modo,
                     std::function<void(parMOV_INVE_EI&)> guion = {})
    {
        // The script must be queued before the exchange starts. The cast is unchecked, so the next
        // dialog to open has to be the exchange dialog. guion is captured by value because it runs
        // later, from inside that dialog.
        if (guion) dialogos.Guion([guion](QDialog& d) { guion(static_cast<parMOV_INVE_EI&>(d)); });
        return Intercambia_Captura(QLatin1String(tipo), QLatin1String(k1), QLatin1String(k2), QLatin1String(k3), QLatin1String(modo));
    }
    // Static, so that it can be handed over as the whole script, as in Importa(Acepta, "TM", "7").
    static void Acepta(parMOV_INVE_EI& d) { d.Botones_ButtonClick(QStringLiteral("Aceptar")); }
    static void Cancela(parMOV_INVE_EI& d) { d.Botones_ButtonClick(QStringLiteral("Cancelar")); }

    // Exports a document and answers the file made (empty when the export failed).
    QString Exporta(const char* tipo, const char* k1, const char* k2 = "", const char* k3 = "")
    {
        QString ruta;
        const bool hecho = Intercambia(tipo, k1, k2, k3, "E", [&ruta](parMOV_INVE_EI& d) {
            // The path is read before accepting, because a successful accept closes the dialog.
            ruta = d.ARCHIVO->text();
            Acepta(d);
        });
        return hecho ? ruta : QString();
    }
    // A capture file of a document, exported, with these readings added ("warehouse, location,
    // product, identifier, unit, quantity" as SQLite values).
    QString Archivo_Con_Lecturas(const char* tipo, const char* k1, const char* k2, const char* k3, const QStringList& lecturas)
    {
        const QString ruta = Exporta(tipo, k1, k2, k3);
        EXPECT_FALSE(ruta.isEmpty());
        // Drops the export's success message, so that a test finds just the texts of its import.
        dialogos.Toma_Textos();
        // Each reading goes into the statement as written, so a test must double its apostrophes
        // and may put a text where a quantity belongs.
        for (const QString& l : lecturas)
            Ejecuta_Archivo(ruta, QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES (%1)").arg(l));
        return ruta;
    }
    // The script comes first so that the keys after it can have defaults: a count has one key, a
    // transfer two, a movement or receipt three.
    bool Importa(std::function<void(parMOV_INVE_EI&)> guion, const char* tipo, const char* k1, const char* k2 = "",
                 const char* k3 = "")
    {
        return Intercambia(tipo, k1, k2, k3, "I", std::move(guion));
    }

    // The lines of count 7 as "warehouse/location/product/unit=quantity", in a fixed order. The
    // cast to float8 drops trailing zeros, so 7.00 reads 7, and coalesce turns a count without
    // lines into an empty text.
    QString Lineas_Toma()
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA) || '/' || "
                                        "CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) || '=' || CANTIDAD_FISCA_UM::float8, ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '') "
                                        "FROM IN_TOMA_FISICA_DET WHERE NUMERO_TOMA = 7"));
    }
    // The lines of movement 13, without the warehouse. Entry and exit quantities are added so that
    // the text shows the quantity whichever of the two columns holds it.
    QString Lineas_Movimiento()
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_UBICA) || '/' || CODIGO_PRODUCTO || '/' || "
                                        "rtrim(CODIGO_UM) || '=' || (ENTRADA_UM + SALIDA_UM)::float8, ' ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '') "
                                        "FROM IN_MOVIMIENTO_DET WHERE NUMERO_MOVIMIENTO = 13"));
    }

    // A document form opened as the user opens it; it goes when closed.
    template <typename Forma> static Forma* Abre_Forma()
    {
        auto* forma = new Forma;
        // The form deletes itself once closed, so the pointer must not be used after close().
        forma->setAttribute(Qt::WA_DeleteOnClose);
        forma->show();
        forma->activateWindow();
        // The tests send Alt+3 and Alt+4 to the form, and shortcuts work in the active window,
        // hence the wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma));
        return forma;
    }
    // The next exchange dialog is accepted as it opens; ruta gets its file.
    void Acepta_Siguiente(QString& ruta)
    {
        // ruta is filled later, when the dialog opens, so the caller's variable has to live until
        // then.
        dialogos.Guion([&ruta](QDialog& d) {
            ruta = static_cast<parMOV_INVE_EI&>(d).ARCHIVO->text();
            Acepta(static_cast<parMOV_INVE_EI&>(d));
        });
    }
    // The form's first document listed, modified, exported with Alt+3 (offered only then): the file
    // written and the messages shown; the form closes.
    QString Exporta_Primero(FormaCatalogo* forma, QStringList& textos)
    {
        // The button is found by its object name, which must be exactly "exportar"; the count's
        // form spells it with a capital and does not use this helper.
        QAction* exportar = Boton_Barra(forma->findChild<QToolBar*>(QStringLiteral("CONPROD")), QStringLiteral("exportar"));
        EXPECT_TRUE(exportar && !exportar->isEnabled());
        forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
        EXPECT_TRUE(exportar && exportar->isEnabled());
        QString ruta;
        Acepta_Siguiente(ruta);
        // The key press returns once the exchange dialog has closed, so the path and the messages
        // are ready in the next lines.
        QTest::keyClick(forma, Qt::Key_3, Qt::AltModifier);
        textos = dialogos.Toma_Textos();
        // After this the caller's pointer to the form is spent; the pending events are run before
        // the test goes on.
        forma->close();
        QApplication::processEvents();
        return ruta;
    }
    // Chooses in a list cell of the new products the entry of that code, as the user does: the
    // cursor enters the cell (which fills its list) and the entry is picked.
    static void Elige(Grid* g, int fila, int col, const QString& codigo) { Elige_Entrada_Celda(g, fila, col, codigo); }
    // A new product's row completed with cost type P and family FA.
    static void Completa(Grid* g, int fila)
    {
        // The family in column 10 has to be chosen before the subfamily in column 11, whose list
        // depends on it. Column 7, the cost, is left out: type P is accepted without one, while
        // type S is not.
        for (const auto& [col, codigo] : {std::pair{6, "P"}, {8, "TP"}, {9, "NO"}, {10, "FA"}, {11, "SA"}, {12, "MA"}})
            Elige(g, fila, col, QLatin1String(codigo));
    }

    // Declared first and so destroyed last: the folder must outlast the other members, which hold
    // paths inside it.
    QTemporaryDir carpeta;
    QString programa, capturas;
    // Held by pointer because it can be built only in SetUp, once the folder's path is known;
    // TearDown releases it explicitly.
    std::unique_ptr<Programa_Captura> programa_captura;
    VentanaPrueba ventana;
};

// ---------------------------------------------------------------------------------------------
// Export

TEST_F(Captura, ExportaLaTomaAUnaCopiaDeLaPlantillaConSuNombre)
{
    // Enter in the path box starts the export.
    QString ruta;
    EXPECT_TRUE(Intercambia("TM", "7", "", "", "E", [&ruta](parMOV_INVE_EI& d) {
        ruta = d.ARCHIVO->text();
        EXPECT_EQ(d.windowTitle(), Seccion_Exporta);
        EXPECT_EQ(d.lblARCHIVO->text(), QStringLiteral("Archivo a ser creado como resultado :"));
        // No button is pressed in this script: Enter alone has to export and close the dialog, or
        // the exchange would not return true.
        QTest::keyClick(d.ARCHIVO, Qt::Key_Return);
    }));
    // The name is the kind, an underscore, the company and the number padded with zeros to ten
    // digits: TM, E01 and 7 give TM_E010000000007.
    EXPECT_EQ(ruta, capturas + QStringLiteral("/TM_E010000000007.MDB"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se generó correctamente el archivo para toma física.")});
    // The template's tables, as the template has them.
    const QString esquema = QStringLiteral("SELECT name || ':' || sql FROM sqlite_master ORDER BY name");
    // Filas puts a bar between columns and a blank between rows. Comparing names and SQL of the
    // whole schema shows that the export changes no table of the template.
    EXPECT_EQ(Filas(ruta, esquema), Filas(programa + QStringLiteral("/maestros.mdb"), esquema));
    // The template itself must remain empty, which shows that the rows were written to the copy.
    EXPECT_EQ(Filas(programa + QStringLiteral("/maestros.mdb"), QStringLiteral("SELECT count(*) FROM IN_PRODUCTO")), QStringLiteral("0"));
    // The count's warehouses (no barcode: empty) and all their locations (no barcode: the code).
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_BODEGA ORDER BY 2")), QStringLiteral("E01|B1| E01|B2|7701"));
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_UBICACION ORDER BY 1, 2")),
              QStringLiteral("B1|A|UA1 B1|B|B B2|C|C B2|D|D"));
    // The company's products by their barcode (a product without one by its code), every unit.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_PRODUCTO ORDER BY 1, 3")),
              QStringLiteral("P1|Camisa|750001|UN|2|0 P2|Tela|P2|UN|2|0 P9|Otra familia|750009|UN|2|0"));
    // P9 is exported with its unit although its family is outside the count's range; the range is
    // applied when the readings are imported. P1 brings both units, CJ and UN.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_PRODUCTO_UM ORDER BY 1, 2")),
              QStringLiteral("P1|CJ P1|UN P2|UN P9|UN"));
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT count(*) FROM LECTURA_PRODUCTO")), QStringLiteral("0"));
}

TEST_F(Captura, CadaDocumentoLlevaSusBodegasYSuNombre)
{
    // Receipt 5 is created through the database's own function, because SetUp leaves no receipts
    // and the first case needs one.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
        "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => 5, p_codigo_proveedor => 7, p_fecha_ingreso => DATE '2026-03-02')")));
    // One case per kind of document: its keys, the expected file name, the expected rows of
    // warehouses and locations, and the words that close the success message.
    struct Caso { const char* tipo; const char* k1; const char* k2; const char* k3; const char* nombre; const char* bodegas;
                  const char* ubicaciones; const char* aviso; };
    // The receipt reaches every warehouse of its branch, while the movement reaches its own. The
    // blanks around CO must vanish from the name. The last number has eleven digits, one more than
    // the padding, and must appear whole; no count has it, so its file lists no warehouses.
    const Caso casos[] = {
        {"IC", "S1", " CO ", "5", "IC_E01S1CO0000000005.MDB", "E01|B1| E01|B2|7701", "B1|A|UA1 B1|B|B B2|C|C B2|D|D",
         "ingreso con costo"},
        {"MI", "B1", "EN", "13", "MI_E01B1EN0000000013.MDB", "E01|B1|", "B1|A|UA1 B1|B|B", "movimiento de inventario"},
        {"TB", "B 1", "3", "", "TB_E01B10000000003.MDB", "E01|B1|", "B1|A|UA1 B1|B|B", "traslado entre bodegas"},
        // The format pads the number, never cuts it.
        {"TM", "12345678901", "", "", "TM_E0112345678901.MDB", "", "", "toma física"},
    };
    for (const Caso& c : casos) {
        // The transfer's warehouse key loses its blanks in the name only.
        const QString ruta = Exporta(c.tipo, c.k1, c.k2, c.k3);
        EXPECT_EQ(ruta, capturas + QLatin1Char('/') + QLatin1String(c.nombre)) << c.tipo;
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("Se generó correctamente el archivo para ") + QString::fromUtf8(c.aviso) + QLatin1Char('.')});
        // The transfer stops here: its key has a blank inside, so the name and the message are
        // what this case checks. QByteArray makes the comparison by content, where two plain
        // pointers would compare addresses.
        if (QByteArray(c.tipo) == "TB") continue;
        EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_BODEGA ORDER BY 2")), QLatin1String(c.bodegas)) << c.tipo;
        EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT * FROM IN_UBICACION ORDER BY 1, 2")), QLatin1String(c.ubicaciones)) << c.tipo;
    }
}

TEST_F(Captura, ArchivoExistenteSoloSeReemplazaSiElUsuarioAcepta)
{
    // The path has to be the very name that the export works out for movement 13, or the question
    // would not appear.
    const QString ruta = capturas + QStringLiteral("/MI_E01B1EN0000000013.MDB");
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior");
    viejo.close();
    const QString pregunta = QStringLiteral("Se detectó que el archivo: ") + ruta
        + QStringLiteral(", ya existe! Desea eliminar la información del archivo y crear uno nuevo?");
    // No: the dialog closes at once, nothing exported, the file as it was.
    dialogos.Responde(Boton_No);
    // No script is queued, because after a No the dialog has to close by itself.
    EXPECT_FALSE(Intercambia("MI", "B1", "EN", "13", "E"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("anterior"));
    viejo.close();
    // Yes deletes it at once, even when the user then cancels.
    dialogos.Responde(Boton_Si);
    // The question is answered while the dialog opens, before the script runs, so by the time
    // Cancela is called the old file is already gone.
    EXPECT_FALSE(Intercambia("MI", "B1", "EN", "13", "E", Cancela));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(Captura, SinPlantillaNoSeCreaArchivo)
{
    // The template is taken away before the dialog opens; SetUp gives the next test a new one.
    QFile::remove(programa + QStringLiteral("/maestros.mdb"));
    QString ruta;
    EXPECT_FALSE(Intercambia("TM", "7", "", "", "E", [&](parMOV_INVE_EI& d) {
        ruta = d.ARCHIVO->text();
        Acepta(d);
        // The dialog stays open for another attempt; Esc closes it.
        EXPECT_TRUE(d.isVisible());
        // The script has to close the dialog itself, since a failed accept leaves it open and the
        // call would not return.
        QTest::keyClick(d.ARCHIVO, Qt::Key_Escape);
    }));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existe el archivo base: ") + programa
                                                  + QStringLiteral("/maestros.mdb. IMPOSIBLE CONTINUAR, CONTACTE A SU ADMINISTRADOR.")});
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(Captura, ElNombreNoSaleDeLaCarpetaElegida)
{
    // A key holding a separator stays inside the folder's name.
    const QString ruta = Exporta("MI", "B1", "../EN", "13");
    // The slash of "../EN" becomes an underscore and the dots stay, which makes ".._EN" a plain
    // part of one file name.
    EXPECT_EQ(ruta, capturas + QStringLiteral("/MI_E01B1.._EN0000000013.MDB"));
    dialogos.Toma_Textos();
    // The listing confirms that the file was made in the chosen folder and that it is the single
    // one there.
    EXPECT_EQ(QDir(capturas).entryList(QDir::Files), QStringList{QStringLiteral("MI_E01B1.._EN0000000013.MDB")});
}

TEST_F(Captura, ElegirArchivoAlExportarSoloCambiaLaCarpeta)
{
    const QString otra = carpeta.filePath(QStringLiteral("otra"));
    QDir().mkpath(otra);
    QFile texto(otra + QStringLiteral("/lecturas.txt"));
    // The file has to exist for the import further down, where it is chosen and refused; its
    // content does not matter, so it stays empty.
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.close();
    // Export: the name chosen is dropped, its folder kept and remembered.
    EXPECT_FALSE(Intercambia("TM", "7", "", "", "E", [this, &otra](parMOV_INVE_EI& d) {
        // This script is queued from inside another, because the file dialog opens in the click
        // below, while the exchange dialog is still running.
        dialogos.Guion([&otra](QDialog& archivos) {
            // fileNameEdit is the name box of Qt's own file dialog; the platform's native dialog
            // would not have it.
            auto* nombre = archivos.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            nombre->setText(otra + QStringLiteral("/cualquiera.mdb"));
            archivos.accept();
        });
        d.cmdDIALOG_Click();
        EXPECT_EQ(d.ARCHIVO->text(), otra + QStringLiteral("/TM_E010000000007.MDB"));
        Cancela(d);
    }));
    // The folder is remembered although the export was cancelled, and the setting of the import
    // keeps its own value.
    EXPECT_EQ(Lee_Configuracion(Seccion_Exporta, QStringLiteral("ARCHIVO")), otra + QLatin1Char('/'));
    EXPECT_EQ(Lee_Configuracion(Seccion_Importa, QStringLiteral("ARCHIVO")), capturas + QLatin1Char('/'));
    // Import: a file of another format is refused and the dialog opens again; cancelling it keeps the path.
    EXPECT_FALSE(Intercambia("TM", "7", "", "", "I", [this, &otra](parMOV_INVE_EI& d) {
        const QString antes = d.ARCHIVO->text();
        // Two choices are queued for one click: the text file, which is refused, and then an empty
        // path that cancels the dialog when it opens again.
        dialogos.Elige_Archivo(otra + QStringLiteral("/lecturas.txt"));
        dialogos.Elige_Archivo(QString());
        d.cmdDIALOG_Click();
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato indicado, por favor utilize "
                                             "un archivo que corresponda al formato soportado")});
        EXPECT_EQ(d.ARCHIVO->text(), antes);
        Cancela(d);
    }));
}

// ---------------------------------------------------------------------------------------------
// Import

TEST_F(Captura, LaTomaSumaLasLecturasYAcumulaOReemplaza)
{
    // The two readings of P1 share warehouse, location, product and unit, so they form one group
    // of 3 + 4 = 7. The same file serves the whole test.
    const QString ruta = Archivo_Con_Lecturas("TM", "7", "", "",
                                              {"'B1', 'A', 'P1', '750001', 'UN', 3", "'B1', 'A', 'P1', '750001', 'UN', 4",
                                               "'B2', 'C', 'P2', 'P2', 'UN', 1.25"});
    // Without lines: no question, the groups added up; the database completes the count with
    // what it holds and was not counted.
    EXPECT_TRUE(Importa(Acepta, "TM", "7"));
    // P2 has 5 on the shelf at B2/D and no reading there, so the count gets a line for it with 0.
    EXPECT_EQ(Lineas_Toma(), QStringLiteral("B1/A/P1/UN=7 B2/C/P2/UN=1.25 B2/D/P2/UN=0"));
    // Accumulate (No): 7 + 7.
    dialogos.Responde(Boton_No);
    EXPECT_TRUE(Importa(Acepta, "TM", "7"));
    const QString pregunta = QStringLiteral("Se detectó que ya posee información en la toma física, DESEA REEMPLAZAR LOS DETALLES "
                                            "EXISTENTES (Presione Yes/Si); DESEA ACUMULAR LA INFORMACION (Presione No); NO DESEA "
                                            "IMPORTAR LOS DATOS (Presione Cancel)");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    // Each line takes the file's total again: 1.25 becomes 2.5 at B2/C, while B2/D, absent from
    // the file, stays at 0.
    EXPECT_EQ(Lineas_Toma(), QStringLiteral("B1/A/P1/UN=14 B2/C/P2/UN=2.5 B2/D/P2/UN=0"));
    // Cancel imports nothing and leaves the dialog open.
    dialogos.Responde(Boton_Cancelar);
    EXPECT_FALSE(Importa([](parMOV_INVE_EI& d) {
        Acepta(d);
        EXPECT_TRUE(d.isVisible());
        Cancela(d);
    }, "TM", "7"));
    // The question is the same as above, so its text is simply cleared before the next step.
    dialogos.Toma_Textos();
    EXPECT_EQ(Lineas_Toma(), QStringLiteral("B1/A/P1/UN=14 B2/C/P2/UN=2.5 B2/D/P2/UN=0"));
    // Replace (Yes): the file's readings alone; the file keeps them.
    dialogos.Responde(Boton_Si);
    EXPECT_TRUE(Importa(Acepta, "TM", "7"));
    dialogos.Toma_Textos();
    EXPECT_EQ(Lineas_Toma(), QStringLiteral("B1/A/P1/UN=7 B2/C/P2/UN=1.25 B2/D/P2/UN=0"));
    // The three readings are still in the file after three imports, so the same file can be
    // imported again.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT count(*) FROM LECTURA_PRODUCTO")), QStringLiteral("3"));
}

TEST_F(Captura, LaTomaRechazaProductosFueraDeSusFamilias)
{
    // One reading is outside the count's families and one inside, to show that a single conflict
    // holds back the valid line too.
    Archivo_Con_Lecturas("TM", "7", "", "", {"'B1', 'A', 'P9', '750009', 'UN', 1", "'B1', 'A', 'P1', '750001', 'UN', 2"});
    EXPECT_FALSE(Importa([](parMOV_INVE_EI& d) {
        Acepta(d);
        Cancela(d);
    }, "TM", "7"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que algunos de los productos a importar tienen conflicto con las condiciones de la "
                                         "toma física, cambie las condiciones de la toma o elimine del archivo a importar los "
                                         "siguientes productos: \n    --> P9")});
    EXPECT_EQ(Lineas_Toma(), QString());
}

TEST_F(Captura, ElMovimientoLlevaTodoASuBodega)
{
    // Readings of one location, product and unit under two warehouses go to the movement's warehouse.
    Archivo_Con_Lecturas("MI", "B1", "EN", "13",
                         {"'B1', 'A', 'P1', '750001', 'UN', 3", "'B2', 'A', 'P1', '750001', 'UN', 4",
                          "'B1', 'B', 'P1', '750001', 'CJ', 0.5"});
    EXPECT_TRUE(Importa(Acepta, "MI", "B1", "EN", "13"));
    // The second reading names B2 and still counts in the movement's warehouse, giving 3 + 4 = 7
    // at location A. The half box keeps its unit and is not turned into 6 units.
    EXPECT_EQ(Lineas_Movimiento(), QStringLiteral("A/P1/UN=7 B/P1/CJ=0.5"));
}

TEST_F(Captura, ElIngresoYElTrasladoRecibenSusLineas)
{
    // The receipt gets a line of 5 units of P1 at B2/C before the import, so there is something to
    // accumulate on and the question appears. With the 3 units read, that line ends at 8.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
        "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => 5, p_codigo_proveedor => 7, p_fecha_ingreso => DATE '2026-03-02');"
        "SELECT abc_IN_INGRESO_DET('E01', 'S1', 'CO', 5, 'B2', 'C', 'P1', 'UN', 5, 1, 9)")));
    Archivo_Con_Lecturas("IC", "S1", "CO", "5", {"'B2', 'C', 'P1', '750001', 'UN', 3", "'B1', 'A', 'P2', 'P2', 'UN', 2"});
    // No means accumulate. The answer is queued after the export, so that it meets the question of
    // the import.
    dialogos.Responde(Boton_No);
    EXPECT_TRUE(Importa(Acepta, "IC", "S1", "CO", "5"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que ya posee información en el ingreso, DESEA REEMPLAZAR LOS DETALLES EXISTENTES "
                                         "(Presione Yes/Si); DESEA ACUMULAR LA INFORMACION (Presione No); NO DESEA IMPORTAR LOS "
                                         "DATOS (Presione Cancel)")});
    // The receipt's line keeps its key with the new whole quantity; new lines carry cost and bonus 0.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA) || '/' || CODIGO_PRODUCTO "
                                       "|| '=' || CANTIDAD_PRODUCTO_UM::float8 || '+' || CANTIDAD_BONIFICADA_UM::float8 || '@' || "
                                       "COSTO_UNITARIO_COMPRA::float8, ' ' ORDER BY CODIGO_BODEGA) FROM IN_INGRESO_DET")),
              QStringLiteral("B1/A/P2=2+0@0 B2/C/P1=8+0@0"));

    Archivo_Con_Lecturas("TB", "B1", "3", "", {"'B1', 'A', 'P1', '750001', 'UN', 6"});
    EXPECT_TRUE(Importa(Acepta, "TB", "B1", "3"));
    // The destination location is one of the destination warehouse's.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || '/' || CODIGO_PRODUCTO || '=' || "
                                       "CANTIDAD_TRASLADO_UM::float8 || '>' || rtrim(UBICA_DESTINO), ' ') FROM IN_TRASLADO_BODEGA_DET")),
              QStringLiteral("A/P1=6>D"));
}

TEST_F(Captura, RechazosSinCambiarNada)
{
    // A file that is not there.
    QString ruta;
    // Nothing has been exported in this test yet, so the path offered names a file that is not
    // there. A refusal keeps the dialog open, which is why this script and the next ones cancel
    // after accepting.
    EXPECT_FALSE(Importa([&ruta](parMOV_INVE_EI& d) {
        ruta = d.ARCHIVO->text();
        Acepta(d);
        Cancela(d);
    }, "MI", "B1", "EN", "13"));
    EXPECT_EQ(ruta, capturas + QStringLiteral("/MI_E01B1EN0000000013.MDB"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El archivo especificado NO EXISTE, puede utilizar el boton '...' "
                                                                 "para navegar en los directorios y encontrar el archivo")});
    // A file that is no capture file.
    QFile otro(ruta);
    // The text is written to the same path that the dialog offers, so this import finds a file and
    // has to judge it by its content.
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.write("no soy una base de datos");
    otro.close();
    EXPECT_FALSE(Importa([](parMOV_INVE_EI& d) {
        Acepta(d);
        Cancela(d);
    }, "MI", "B1", "EN", "13"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El archivo: ") + ruta
                                                  + QStringLiteral(", no corresponde a un archivo de captura de inventario")});
    // A kind of document that has no capture file.
    EXPECT_FALSE(Intercambia("XX", "B1", "EN", "13", "I"));
    // The kind and the mode are refused before there is any document to work on, and the message
    // repeats both as received.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El documento (XX) o la operación (I) indicados no corresponden a "
                                                                 "un intercambio con el archivo de captura")});
    // An authorised count: the database refuses its lines and the whole import is undone.
    Archivo_Con_Lecturas("TM", "8", "", "", {"'B1', 'B', 'P2', 'P2', 'UN', 1", "'B1', 'A', 'P1', '750001', 'UN', 2"});
    // Count 8 already has a line, so the import asks; the Yes leads it to delete the old lines,
    // which is the step that the database refuses.
    dialogos.Responde(Boton_Si);
    EXPECT_FALSE(Importa([](parMOV_INVE_EI& d) {
        Acepta(d);
        Cancela(d);
    }, "TM", "8"));
    const QStringList textos = dialogos.Toma_Textos();
    // Stops here if there are too few messages, since last() needs a list that is not empty. Only
    // the last text is compared.
    ASSERT_GE(textos.size(), 3);
    EXPECT_EQ(textos.last(), QStringLiteral("Hubo error al eliminar los detalles en la toma física, IMPOSIBLE IMPORTAR LA "
                                            "INFORMACION DEL ARCHIVO"));
    // The original line with 4 is still there and neither reading has been added.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_PRODUCTO || '=' || CANTIDAD_FISCA_UM::float8, ' ') FROM "
                                       "IN_TOMA_FISICA_DET WHERE NUMERO_TOMA = 8")),
              QStringLiteral("P1=4"));
    // A reading that is no quantity stops the import with nothing written.
    dialogos.Responde(Boton_Si);
    // The Yes queued above answers the export, which finds the text file of an earlier step in its
    // place. The first reading is valid and the second has a word for its quantity, so a partial
    // import would leave a line behind.
    Archivo_Con_Lecturas("MI", "B1", "EN", "13", {"'B1', 'A', 'P1', '750001', 'UN', 2", "'B1', 'B', 'P2', 'P2', 'UN', 'mucho'"});
    EXPECT_FALSE(Importa([](parMOV_INVE_EI& d) {
        Acepta(d);
        Cancela(d);
    }, "MI", "B1", "EN", "13"));
    // The closing message is the second text. value() gives an empty string when there is none, so
    // a missing message fails the comparison and does not stop the program.
    EXPECT_EQ(dialogos.Toma_Textos().value(1), Error_Lineas);
    EXPECT_EQ(Lineas_Movimiento(), QString());
}

TEST_F(Captura, UnApostrofeEnUnCodigoEsUnDato)
{
    // Codes read from the file never change the statements: a location "A' Or '1'='1" names no
    // location, and the line is refused.
    Archivo_Con_Lecturas("MI", "B1", "EN", "13", {"'B1', 'A'' Or ''1''=''1', 'P1', '750001', 'UN', 2"});
    // The doubled apostrophes are stored in the file as single ones. If the location were pasted
    // into a statement, its Or would make the condition true for any row; passed as data it
    // matches none.
    EXPECT_FALSE(Importa([](parMOV_INVE_EI& d) {
        Acepta(d);
        Cancela(d);
    }, "MI", "B1", "EN", "13"));
    const QStringList textos = dialogos.Toma_Textos();
    // With no messages the index would be -1, and value() then gives an empty string.
    EXPECT_EQ(textos.value(textos.size() - 1), Error_Lineas);
    EXPECT_EQ(Lineas_Movimiento(), QString());
    // The four locations inserted for the suite are all still there.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_UBICACION")), QStringLiteral("4"));
}

// ---------------------------------------------------------------------------------------------
// New products recorded off line

TEST_F(Captura, LosProductosNuevosSeCreanUnaVezYLuegoSeImportan)
{
    // The code and barcode of the new product contain an apostrophe, so every step from the file
    // to the catalogue has to carry it as data. It is read in two units, while P1 is an ordinary
    // product of the same file.
    const QString ruta = Archivo_Con_Lecturas("MI", "B1", "EN", "13",
                                              {"'B1', 'A', 'N''1', '7709''9', 'UN', 2", "'B1', 'A', 'N''1', '7709''9', 'CJ', 1",
                                               "'B1', 'B', 'P1', '750001', 'UN', 1"});
    // The last column is NUEVO_PRODUCTO, with 1 for a product recorded off line. N2 has that mark
    // too but no reading, to show that it is listed and not created.
    Ejecuta_Archivo(ruta, QStringLiteral("INSERT INTO IN_PRODUCTO VALUES ('N''1', 'Tela: azul ''fina''', '7709''9', Null, 0, 1), "
                                         "('N2', 'Nunca leído', '77020', Null, 0, 1);"
                                         "INSERT INTO IN_PRODUCTO_UM VALUES ('N''1', 'UN'), ('N''1', 'CJ'), ('N2', 'UN');"));
    // The whole conversation happens inside this one script: the accept finds new products and
    // shows their grid, and the same dialog stays open until the last click has created them.
    bool exito = Importa([this, &ruta](parMOV_INVE_EI& d) {
        Acepta(d);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Nuevos});
        ASSERT_TRUE(d.frmNUEVOS->isVisible());
        Grid* g = d.NEW_PROD;
        // A failed ASSERT inside the script leaves only the script, not the test.
        ASSERT_EQ(g->MaxRows(), 2);
        EXPECT_EQ(g->Celda_Texto(5, 0), QStringLiteral("Cod.Barras"));
        // Read products ticked with their quantity; one never read unticked with 0.
        EXPECT_EQ(g->Celda_Texto(3, 1) + QLatin1Char('|') + g->Celda_Texto(4, 1) + QLatin1Char('|') + g->Celda_Texto(5, 1),
                  QStringLiteral("N'1|Tela: azul 'fina'|7709'9"));
        EXPECT_EQ(g->Valor_Casilla(1, 1), 1);
        // The 3 is 2 in UN plus 1 in CJ: the quantities are added as read, since the box has no
        // factor yet.
        EXPECT_EQ(g->Celda_Texto(2, 1).toDouble(), 3);
        EXPECT_EQ(g->Valor_Casilla(1, 2), 0);
        EXPECT_EQ(g->Celda_Texto(2, 2).toDouble(), 0);
        // A ticked row must be complete.
        d.cmdAGREGAR_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: TIPO COSTO")});
        // The lists follow the cursor; the subfamilies follow the family.
        auto elige = [g](int col, const QString& codigo) { Elige(g, 1, col, codigo); };
        // Choices go from left to right because the subfamily list is filled from the family
        // chosen just before it.
        elige(6, QStringLiteral("S"));
        elige(8, QStringLiteral("TP"));
        elige(9, QStringLiteral("NO"));
        elige(10, QStringLiteral("FB"));
        // FB has a single subfamily; seeing it alone shows that those of FA are not offered.
        EXPECT_EQ(g->Lista_Combo(11, 1), QStringList{QStringLiteral("SB: Sub B")});
        elige(11, QStringLiteral("SB"));
        elige(12, QStringLiteral("MA"));
        // Cost type S needs a cost.
        d.cmdAGREGAR_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe ingresar el valor del del costo")});
        g->Asigna_Texto(7, 1, QStringLiteral("2.5"));
        // Products are created only by a user who keeps the catalogues: the database says so.
        d.cmdAGREGAR_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para dar mantenimiento a este catálogo")});
        // The product is still marked as new in the file after the refusal, so the next click can
        // try it again.
        EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N''1'")),
                  QStringLiteral("1"));
        // The permission is given while the dialog is open, and the same row is sent again without
        // being filled in a second time.
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
        // The box unit is asked for its factor until it is a number; the stock unit is not asked.
        int preguntas = 0;
        // Two answers are queued for one unit: "doce" is not a number, so the box comes back, and
        // "12" is taken. The answer is captured by value because the loop variable is gone when
        // the dialogs open.
        for (const char* respuesta : {"doce", "12"})
            dialogos.Guion([respuesta, &preguntas](QDialog& caja) {
                auto& entrada = static_cast<QInputDialog&>(caja);
                EXPECT_EQ(entrada.windowTitle(), QStringLiteral("Complete la información..."));
                EXPECT_EQ(entrada.labelText(),
                          QStringLiteral("Ingrese el factor de conversión para la unidad de medida: CJ del producto: N'1"));
                ++preguntas;
                entrada.setTextValue(QLatin1String(respuesta));
                entrada.accept();
            });
        d.cmdAGREGAR_Click();
        // A question for the stock unit UN as well would raise the count above 2.
        EXPECT_EQ(preguntas, 2);
        // Created and marked; the import ran again and closed the dialog.
        EXPECT_FALSE(d.isVisible());
    }, "MI", "B1", "EN", "13");
    // The user's row belongs to the suite and SetUp does not restore it, so the permission has to
    // be withdrawn here for the tests that follow.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    EXPECT_TRUE(exito);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // concat_ws leaves nulls out, which is why seven columns give six values.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, "
                                       "TIPO_COSTO, COSTO_ACTIVO::float8, rtrim(CODIGO_FAMILIA), rtrim(CODIGO_SUBFAMILIA)) FROM IN_PRODUCTO "
                                       "WHERE CODIGO_PRODUCTO = 'N''1'")),
              QStringLiteral("Tela: azul 'fina'|7709'9|S|2.5|FB|SB"));
    // CJ has the factor answered in the box, and UN got 1 without a question.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || '=' || FACTOR_CONVERSION::float8, ' ' ORDER BY CODIGO_UM) FROM "
                                       "IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'N''1'")),
              QStringLiteral("CJ=12 UN=1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N2'")), QStringLiteral("0"));
    // Both marks are cleared: N'1 because it was created, and N2, unticked and without readings,
    // so that it is not offered again.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT CODIGO_PRODUCTO || '=' || NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO "
                                         "LIKE 'N%' ORDER BY 1")),
              QStringLiteral("N'1=0 N2=0"));
    EXPECT_EQ(Lineas_Movimiento(), QStringLiteral("A/N'1/CJ=1 A/N'1/UN=2 B/P1/UN=1"));
    // Imported again, the product is not created a second time.
    dialogos.Responde(Boton_Si);
    EXPECT_TRUE(Importa(Acepta, "MI", "B1", "EN", "13"));
    dialogos.Toma_Textos();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N''1'")), QStringLiteral("1"));
    // The Yes replaces the lines, so they are the same as after the first import and not doubled.
    EXPECT_EQ(Lineas_Movimiento(), QStringLiteral("A/N'1/CJ=1 A/N'1/UN=2 B/P1/UN=1"));
}

TEST_F(Captura, UnProductoCreadoNoSeCreaDeNuevoSiOtroFalla)
{
    // One character over the 30 that the database accepts for a product code, so the second
    // product fails after the first has been created.
    const QString largo = QStringLiteral("L").repeated(31);
    const QString ruta = Archivo_Con_Lecturas("MI", "B1", "EN", "13",
                                              {"'B1', 'A', 'N4', '77040', 'UN', 1",
                                               QStringLiteral("'B1', 'A', '%1', '77050', 'UN', 1").arg(largo)});
    // arg() replaces both places marked %1, so the product and its unit get the same long code.
    Ejecuta_Archivo(ruta, QStringLiteral("INSERT INTO IN_PRODUCTO VALUES ('N4', 'Uno', '77040', Null, 0, 1), "
                                         "('%1', 'Dos', '77050', Null, 0, 1);"
                                         "INSERT INTO IN_PRODUCTO_UM VALUES ('N4', 'UN'), ('%1', 'UN');")
                              .arg(largo));
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
    EXPECT_FALSE(Importa([this, &largo](parMOV_INVE_EI& d) {
        Acepta(d);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Nuevos});
        ASSERT_EQ(d.NEW_PROD->MaxRows(), 2);
        // Both rows are filled in completely, so the form's own check lets them pass and the
        // refusal comes from the database.
        Completa(d.NEW_PROD, 1);
        Completa(d.NEW_PROD, 2);
        // The second is refused by the database; the first stays created and leaves the list.
        d.cmdAGREGAR_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El código del producto no puede tener más de 30 caracteres")});
        ASSERT_EQ(d.NEW_PROD->MaxRows(), 1);
        // The product that was refused has moved up to row 1, now that the created one has left
        // the list.
        EXPECT_EQ(d.NEW_PROD->Celda_Texto(3, 1), largo);
        // Another click does not create the first again.
        d.NEW_PROD->Asigna_Valor_Casilla(1, 1, 0);
        // With nothing ticked, the click goes straight to the import, which still finds a reading
        // of a new product and shows the list again.
        d.cmdAGREGAR_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Nuevos});
        Cancela(d);
    }, "MI", "B1", "EN", "13"));
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N4'")), QStringLiteral("1"));
    // Only the refused product keeps its mark; N4 lost it as soon as it was created, which
    // prevents a second creation.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT CODIGO_PRODUCTO || '=' || NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE NUEVO_PRODUCTO = 1")),
              largo + QStringLiteral("=1"));
    // Nothing of the movement was imported, not even the reading of N4, which by now exists in the
    // catalogue.
    EXPECT_EQ(Lineas_Movimiento(), QString());
}

TEST_F(Captura, UnProductoNuevoDesmarcadoConLecturasNoSeImporta)
{
    const QString ruta = Archivo_Con_Lecturas("MI", "B1", "EN", "13", {"'B1', 'A', 'N3', '77030', 'UN', 2"});
    Ejecuta_Archivo(ruta, QStringLiteral("INSERT INTO IN_PRODUCTO VALUES ('N3', 'Botón', '77030', Null, 0, 1);"
                                         "INSERT INTO IN_PRODUCTO_UM VALUES ('N3', 'UN');"));
    EXPECT_FALSE(Importa([this](parMOV_INVE_EI& d) {
        Acepta(d);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Nuevos});
        // Unticking says that the product is not to be created, yet its reading of 2 is still in
        // the file and cannot be imported without it.
        d.NEW_PROD->Asigna_Valor_Casilla(1, 1, 0);
        // Neither created nor marked: listed again at once.
        d.cmdAGREGAR_Click();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Nuevos});
        EXPECT_TRUE(d.frmNUEVOS->isVisible());
        EXPECT_EQ(d.NEW_PROD->MaxRows(), 1);
        Cancela(d);
    }, "MI", "B1", "EN", "13"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N3'")), QStringLiteral("0"));
    // The mark stays at 1, unlike that of an unticked product without readings, because this one
    // still has to be settled.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'N3'")), QStringLiteral("1"));
    EXPECT_EQ(Lineas_Movimiento(), QString());
}

// ---------------------------------------------------------------------------------------------
// The movement form's buttons

TEST_F(Captura, ElFormularioDelMovimientoExportaEImporta)
{
    // The file is made beforehand, outside the form, so that the form's import has readings to
    // find.
    Archivo_Con_Lecturas("MI", "B1", "EN", "13", {"'B1', 'A', 'P1', '750001', 'UN', 3"});
    auto* forma = Abre_Forma<selMOVIMIENTO>();
    for (const auto& [combo, codigo] : {std::pair{"BODEGA", "B1"}, std::pair{"TIPO", "EN"}}) {
        auto* c = forma->findChild<QComboBox*>(QLatin1String(combo));
        // Entries read "code: description", so the part before the colon is compared to find the
        // code.
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QLatin1Char(':'), 0, 0) == QLatin1String(codigo)) c->setCurrentIndex(i);
    }
    // The list is loaded after both boxes are set, and it then offers movement EN 13 of B1.
    forma->ActualizaLista();
    auto* barra = forma->findChild<QToolBar*>(QStringLiteral("CONPROD"));
    QAction* exportar = Boton_Barra(barra, QStringLiteral("exportar"));
    QAction* importar = Boton_Barra(barra, QStringLiteral("importar"));
    ASSERT_TRUE(exportar && importar);
    // Only a pending document in add or modify mode is exchanged.
    EXPECT_FALSE(exportar->isEnabled());
    EXPECT_FALSE(importar->isEnabled());
    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    EXPECT_TRUE(exportar->isEnabled());
    EXPECT_TRUE(importar->isEnabled());
    // Alt+4 imports, and the form reads its lines again.
    QString ruta;
    Acepta_Siguiente(ruta);
    QTest::keyClick(forma, Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(ruta, capturas + QStringLiteral("/MI_E01B1EN0000000013.MDB"));
    // Alt+4 has to reach the import of this very movement: its file holds one reading of 3.
    EXPECT_EQ(Lineas_Movimiento(), QStringLiteral("A/P1/UN=3"));
    auto* grid = forma->findChild<Grid*>(QStringLiteral("DETALLE"));
    // The stored line is already known to be right; this checks that the open form has loaded it
    // too.
    ASSERT_EQ(grid->MaxRows(), 1);
    EXPECT_EQ(grid->Celda_Texto(1, 1), QStringLiteral("P1"));
    // The form is still in the mode that "Modificar" set, so the user can go on editing after the
    // import.
    EXPECT_EQ(forma->Modo_Forma, 3);
    // Without a number there is nothing to exchange.
    forma->Opciones_ButtonClick(QStringLiteral("Agregar"));
    QTest::keyClick(forma, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Debe utilizar un movimiento válido, para poder exportar información.")});
    // A document being added is saved first, when the user agrees.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E01', 'B1', 'EN', 13)"));
    // Leaving add mode and entering it again lets the form take up the counter just inserted; now
    // there is a number, and the form asks to save before exporting.
    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    forma->Opciones_ButtonClick(QStringLiteral("Agregar"));
    // A No ends the matter: the question is the single text shown and no file is exported.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no ha grabado el movimiento, para exportar tienen "
                                                                 "que grabar la información, desea hacerlo ahora?")});
    forma->close();
    QApplication::processEvents();
    // SetUp does not clear this table, so the counter is removed here for the tests that follow.
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_CORRELATIVO_MOVIMIENTO"));
}

TEST_F(Captura, ElFormularioDelIngresoExportaConSuSucursal)
{
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
        "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => 5, p_codigo_proveedor => 7, p_fecha_ingreso => DATE '2026-03-02')")));
    auto* forma = Abre_Forma<selINGRESO>();
    forma->ActualizaLista();
    QStringList textos;
    // The helper closes the form, so forma must not be used after this line.
    const QString ruta = Exporta_Primero(forma, textos);
    // The branch S1 is part of the name, between the company and the receipt type, so the form has
    // to pass it as the first key.
    EXPECT_EQ(ruta, capturas + QStringLiteral("/IC_E01S1CO0000000005.MDB"));
    EXPECT_EQ(textos, QStringList{QStringLiteral("Se generó correctamente el archivo para ingreso con costo.")});
    // Both warehouses belong to branch S1, and the receipt's file carries the two of them.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT count(*) FROM IN_BODEGA")), QStringLiteral("2"));
}

TEST_F(Captura, ElFormularioDelTrasladoExportaConSuBodegaYNumero)
{
    auto* forma = Abre_Forma<selTRASLADO_OUT>();
    auto* bodega = forma->findChild<QComboBox*>(QStringLiteral("BODEGA"));
    // Transfers are listed by warehouse, so B1 is chosen before the list is loaded; transfer 3
    // leaves from it.
    for (int i = 0; i < bodega->count(); ++i)
        if (bodega->itemText(i).section(QLatin1Char(':'), 0, 0) == QLatin1String("B1")) bodega->setCurrentIndex(i);
    forma->ActualizaLista();
    QStringList textos;
    // The name reads as TB, E01, B1 and then 3 padded to ten digits: the form passes the warehouse
    // and the number, with no third key.
    EXPECT_EQ(Exporta_Primero(forma, textos), capturas + QStringLiteral("/TB_E01B10000000003.MDB"));
    EXPECT_EQ(textos, QStringList{QStringLiteral("Se generó correctamente el archivo para traslado entre bodegas.")});
}

TEST_F(Captura, ElFormularioDeLaTomaExportaEImportaPorSuNumero)
{
    Archivo_Con_Lecturas("TM", "7", "", "", {"'B1', 'A', 'P1', '750001', 'UN', 3"});
    auto* forma = Abre_Forma<selTOMAFISICA>();
    forma->ActualizaLista();
    auto* barra = forma->findChild<QToolBar*>(QStringLiteral("CONPROD"));
    // This form names its button with a capital letter, unlike the others, so the lookup here
    // differs from that in Exporta_Primero.
    QAction* exportar = Boton_Barra(barra, QStringLiteral("Exportar"));
    ASSERT_NE(exportar, nullptr);
    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    auto* numero = forma->findChild<QLabel*>(QStringLiteral("NUMERO_TOMA"));
    ASSERT_NE(numero, nullptr);
    // Stops the test unless the document opened is count 7, the one whose file was prepared above.
    ASSERT_EQ(numero->text().trimmed(), QStringLiteral("7"));
    ASSERT_TRUE(exportar->isEnabled());
    // The file is named by the count's number alone, and the lines (completed by the database with
    // what the shelf holds and nobody counted) are read again.
    QString ruta;
    Acepta_Siguiente(ruta);
    QTest::keyClick(forma, Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(ruta, capturas + QStringLiteral("/TM_E010000000007.MDB"));
    EXPECT_EQ(Lineas_Toma(), QStringLiteral("B1/A/P1/UN=3 B2/D/P2/UN=0"));
    // One line comes from the reading and the other was added by the database, and the grid must
    // show both.
    EXPECT_EQ(forma->findChild<Grid*>(QStringLiteral("DETALLE"))->MaxRows(), 2);
    EXPECT_EQ(forma->Modo_Forma, 3);
    // Emptying the label leaves the open form without a document number, and Alt+3 must then
    // refuse to export.
    numero->clear();
    QTest::keyClick(forma, Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Debe utilizar una toma física válida, para poder exportar información.")});
    forma->close();
    QApplication::processEvents();
}

}  // namespace
