// The whole road of an off-line count: KVL_IN exports a count to its capture file, KVL_INF records
// what the counter reads into that file (a product of the file and one the file does not know),
// and KVL_IN imports the readings back, creating the new product once.
#include "frame/forms/Inicio.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"
#include "inventory/parMOV_INVE_EI.h"
#include "inventory/tests/ArchivoCapturaPrueba.h"
#include "offline/ConfiguracionINF.h"
#include "offline/frmMenu_INF.h"
#include "offline/manTOMA_FISICA.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Company E01 counts warehouse B1 (barcode BB1; locations A "UA" and B "UB"): P1 (barcode 750001,
// units UN and CJ of 12) and P2 (barcode 750002, unit UN). Its users type barcodes.
class CaminoINF : public PruebaBD {
protected:
    // Runs once for the suite, after the base class has prepared the bd used here. The rows go in
    // as one batch, parents before the rows that refer to them, ending with count 1 over warehouse
    // B1.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The argument is applied to this first text alone, before the others are joined, so a
        // percent sign in them could not be taken for a place marker.
        bd->Ejecuta(QString(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, "
                                           "PERMITE_IMP, PERMITE_COS, PERMITE_ADM) VALUES ('%1', 'Prueba', 'Camino', 1, 1, 1, 1, 1);"))
                        .arg(bd->Usuario())
                    + Datos_Compras_E01() + Datos_Clasificacion_E01()
                    + QStringLiteral(
                        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, UNIDAD_MEDIDA_ST, INFORMACION_CONTABLE, TMOV_INGRESO, "
                        "TMOV_INGRESO_BONO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, "
                        "EXISTENCIA_TF) VALUES ('E01', 'B', 'UN', 'N', Null, Null, 'N', 'N', 'N', 'S', 'F');"
                        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, "
                        "TIPO_PRODUCTO) VALUES ('E01', 'TP', 'Piezas', 0, 'P');"
                        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, CODIGO_TIPO_PROD, "
                        "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
                        "('E01', 'P1', 'Camisa', '750001', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
                        "('E01', 'P2', 'Pantalón', '750002', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
                        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
                        "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Unidad', 1);"
                        "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) "
                        "VALUES ('E01', 'P1', 'UN', 'INVT');"
                        "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES "
                        "('E01', 'P1', 0), ('E01', 'P2', 0);"
                        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, CODIGO_BARRAS) VALUES "
                        "('E01', 'B1', 'Principal', 'BB1');"
                        "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1');"
                        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS) VALUES "
                        "('E01', 'B1', 'A', 'Pasillo A', 'UA'), ('E01', 'B1', 'B', 'Pasillo B', 'UB');"
                        "INSERT INTO IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA, FECHA_TOMA, RESPONSABLE_TOMA, ESTADO_TOMA) "
                        "VALUES ('E01', 1, DATE '2026-03-01', 'Ana', 'P');"
                        "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E01', 1, 'B1');"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        // The test switches the application name between the two programs; TearDown puts this one
        // back.
        titulo = QCoreApplication::applicationName();
        capturas = carpeta.filePath(QStringLiteral("capturas"));
        QDir().mkpath(capturas);
        captura = std::make_unique<Programa_Captura>(carpeta.path(), carpeta.filePath(QStringLiteral("programa")),
                                                     QStringLiteral(KVL_PLANTILLA_CAPTURA));
        // Company and branch match the rows of the suite, where warehouse B1 belongs to branch S1.
        kvl_in.empresa = QStringLiteral("E01");
        kvl_in.sucursal = QStringLiteral("S1");
    }
    void TearDown() override
    {
        // The menu goes first and takes the count window with it; the global pointer is then
        // cleared so that it does not outlive the object it named.
        menu.reset();
        Forma_Principal = nullptr;
        captura.reset();
        QCoreApplication::setApplicationName(titulo);
        PruebaBD::TearDown();
    }

    // KVL_IN exchanges the count with the capture file; the dialog's script accepts it.
    bool Intercambia(const char* modo, std::function<void(parMOV_INVE_EI&)> guion)
    {
        // Name and main window are both switched on each call, because Abre_KVL_INF leaves them
        // set for the other program.
        QCoreApplication::setApplicationName(QStringLiteral("KVL_IN"));
        Forma_Principal = &kvl_in;
        // The leading blank is part of each section name and has to stay. The value is a folder
        // ending in a slash; the dialog supplies the file name, as the exported path shows.
        for (const char* seccion : {" Exportación para movimientos de productos (parMOV_INVE_EI)",
                                    " Importación de movimientos de productos (parMOV_INVE_EI)"})
            Guarda_Configuracion(QString::fromUtf8(seccion), QStringLiteral("ARCHIVO"), capturas + QLatin1Char('/'));
        // The script is queued before the exchange opens its dialog. The cast is unchecked, so the
        // next dialog to appear must be the exchange one.
        dialogos.Guion([guion](QDialog& d) { guion(static_cast<parMOV_INVE_EI&>(d)); });
        return Intercambia_Captura(QStringLiteral("TM"), QStringLiteral("1"), QString(), QString(), QLatin1String(modo));
    }
    // KVL_INF started, with the capture file set in its parameters.
    manTOMA_FISICA* Abre_KVL_INF(const QString& archivo)
    {
        QCoreApplication::setApplicationName(QStringLiteral("KVL_INF"));
        Guarda_Archivo_Toma(archivo);
        // A static local registers the options once per process, however many tests open the
        // program.
        static const bool registradas = [] {
            Registra_Opciones_INF();
            return true;
        }();
        Q_UNUSED(registradas);
        menu = std::make_unique<frmMenu_INF>();
        menu->Form_Load();
        Forma_Principal = menu.get();
        menu->show();
        menu->Ejecuta_Opcion(QStringLiteral("B_TOMA"));
        // Lets the window opened by the option finish its pending events before it is searched
        // for.
        QApplication::processEvents();
        // The pointer returned belongs to the menu's area and dies with the menu. Null means the
        // option opened no count window, which the caller must check.
        for (QMdiSubWindow* sub : menu->Area->subWindowList())
            if (auto* toma = qobject_cast<manTOMA_FISICA*>(sub->widget())) return toma;
        return nullptr;
    }
    static void Lee(manTOMA_FISICA* toma, const char* bodega, const char* ubicacion, const char* identificador, const char* unidad,
                    const char* cantidad)
    {
        // All five entries are set each time, because a recorded reading clears the product and
        // unit and puts the quantity back to 1.
        toma->CODIGO_BARRAS_BODEGA->setEditText(QString::fromUtf8(bodega));
        toma->CODIGO_BARRAS_UBICACION->setEditText(QString::fromUtf8(ubicacion));
        toma->CODIGO_BARRAS_PRODUCTO->setEditText(QString::fromUtf8(identificador));
        toma->CODIGO_UM->setEditText(QString::fromUtf8(unidad));
        toma->CANTIDAD->setText(QString::fromUtf8(cantidad));
        // Enter is sent as a real key, so the reading passes through the window's own key handling
        // instead of a direct call to Registra_Lectura.
        QTest::keyClick(toma->CODIGO_BARRAS_PRODUCTO, Qt::Key_Return);
    }
    // Declared before the members that work inside the folder, so it is destroyed after them.
    QTemporaryDir carpeta;
    QString titulo;
    QString capturas;
    std::unique_ptr<Programa_Captura> captura;
    VentanaPrueba kvl_in;
    std::unique_ptr<frmMenu_INF> menu;
};

// Three stages share one file, and each depends on what the last one left there: the export
// creates it, the counter fills it and the import reads it back.
TEST_F(CaminoINF, KVL_INLeeDeVueltaLoQueKVL_INFRegistroEnElArchivoDeLaToma)
{
    QString ruta;
    ASSERT_TRUE(Intercambia("E", [&ruta](parMOV_INVE_EI& d) {
        // The path is taken while the dialog is open, since KVL_INF and the direct queries need it
        // later.
        ruta = d.ARCHIVO->text();
        d.Botones_ButtonClick(QStringLiteral("Aceptar"));
    }));
    // Taking the messages also empties the list, so each later check sees only what came after
    // this one.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se generó correctamente el archivo para toma física.")}));
    // The name joins TM_, the company and the count number padded to ten digits. It is asserted
    // because the rest of the test reads this file.
    ASSERT_EQ(ruta, capturas + QStringLiteral("/TM_E010000000001.MDB"));

    // The counter: 2 shirts and a box at A; 3 trousers and a cap the file does not know at B.
    manTOMA_FISICA* toma = Abre_KVL_INF(ruta);
    ASSERT_NE(toma, nullptr);
    // No unit is typed, yet a quantity of 2 without one would be stopped, so the product look-up
    // has to supply UN.
    Lee(toma, "BB1", "UA", "750001", "", "2");
    // The same product in another unit must open its own row; added to the first it would show 3.
    Lee(toma, "BB1", "UA", "750001", "CJ", "1");
    Lee(toma, "BB1", "UB", "750002", "", "3");
    // The file does not know 7709, so this Enter records nothing and brings up the description
    // box. The Enter sent from that box, once filled, creates the cap and records it.
    Lee(toma, "BB1", "UB", "7709", "", "1");
    toma->DESCRIPCION_PRODUCTO->setText(QStringLiteral("Gorra"));
    QTest::keyClick(toma->DESCRIPCION_PRODUCTO, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Ordering by rowid gives the readings in the order they were made. The codes are stored, not
    // the barcodes: BB1 became B1 and 750001 became P1, while the cap keeps its identifier as its
    // code.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT CODIGO_BODEGA, CODIGO_UBICACION, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD FROM LECTURA_PRODUCTO "
                                         "ORDER BY rowid")),
              QStringLiteral("B1|A|P1|UN|2 B1|A|P1|CJ|1 B1|B|P2|UN|3 B1|B|7709|UN|1"));
    // Closes KVL_INF before the import; toma is destroyed with it and must not be used below.
    menu.reset();

    // KVL_IN reads the file back: the cap is created first, then every reading is a line.
    const bool importado = Intercambia("I", [this](parMOV_INVE_EI& d) {
        d.Botones_ButtonClick(QStringLiteral("Aceptar"));
        // The first attempt stops with one message about the unknown product. It is taken here so
        // that the check after the import can expect none.
        EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
        Grid* g = d.NEW_PROD;
        // An assertion inside the lambda leaves only the lambda; the test itself goes on to the
        // checks below.
        ASSERT_EQ(g->MaxRows(), 1);
        EXPECT_EQ(g->Celda_Texto(3, 1) + QLatin1Char('|') + g->Celda_Texto(4, 1), QStringLiteral("7709|Gorra"));
        // The cap gets the classification codes that P1 and P2 have, all of them present in the
        // suite's data.
        Elige_Entrada_Celda(g, 1, 6, QStringLiteral("P"));
        Elige_Entrada_Celda(g, 1, 8, QStringLiteral("TP"));
        Elige_Entrada_Celda(g, 1, 9, QStringLiteral("NO"));
        Elige_Entrada_Celda(g, 1, 10, QStringLiteral("FA"));
        Elige_Entrada_Celda(g, 1, 11, QStringLiteral("SA"));
        Elige_Entrada_Celda(g, 1, 12, QStringLiteral("MA"));
        // Creates the cap and lets the import go through, which the returned value confirms.
        d.cmdAGREGAR_Click();
    });
    EXPECT_TRUE(importado);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DESCRIPCION_PRODUCTO || '|' || CODIGO_BARRAS FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = '7709'")),
              QStringLiteral("Gorra|7709"));
    // The casts and trims drop padding and trailing zeros, so the text compares exactly. The box
    // arrives as 1 CJ, not as 12 units, and the sort puts CJ before UN and 7709 before P2.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) "
                                       "|| '/' || rtrim(CODIGO_UM) || '=' || CANTIDAD_FISCA_UM::float8, ' ' ORDER BY CODIGO_UBICA, "
                                       "CODIGO_PRODUCTO, CODIGO_UM) FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'E01' AND NUMERO_TOMA = 1")),
              QStringLiteral("B1/A/P1/CJ=1 B1/A/P1/UN=2 B1/B/7709/UN=1 B1/B/P2/UN=3"));
    // The import has cleared the mark in the capture file, so the cap no longer counts as new
    // there and is not offered for creation twice.
    EXPECT_EQ(Filas(ruta, QStringLiteral("SELECT NUEVO_PRODUCTO FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = '7709'")), QStringLiteral("0"));
}

}  // namespace
