// The physical count form against the central database: a count entered with its warehouses and
// lines (every accepted line saved), changed and deleted while pending, authorised once (the stock
// then equals the count), cancelled once with a reason, its results and counting sheet printed,
// the rights of every option and the messages of bad input.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "inventory/selTOMAFISICA.h"
#include "inventory/tests/MotivoPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ImagenesBarra.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/ReglaCreador.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Each test works on counts made through the form itself and reads the outcome from the tables by
// SQL, so screen and database are checked apart. The helpers come in three kinds: widget
// accessors, steps a user would take, and queries that give the stored state as one line of text.
class TomaFisica : public PruebaCatalogo<selTOMAFISICA> {
protected:
    // Company E01: P1 (units UN and CJ of 12, UN for counting) holds 20 at B1/A and P2 5 at B1/B;
    // B2 (location C) holds nothing; adjustments post as TE and TS; reason REP of class TOMAF.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The helpers' SQL is joined in before .arg runs, so the user name is put into the
        // complete text and a percent marker in any part would count as well. P1 costs 2 and P2
        // costs 3, figures the printed differences rely on. P1 alone has a row naming its counting
        // unit.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) "
            "VALUES ('%1', 'Prueba', 'Tomas', 1, 1, 1, 1);")
            + Datos_Compras_E01() + Datos_Clasificacion_E01() + QStringLiteral(
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), ('E01', 'TE', 'Ajuste entrada', 'E', 'A'), "
            "('E01', 'TS', 'Ajuste salida', 'S', 'A');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_SAL_TOMA_FISICA, TMOV_ENT_TOMA_FISICA, "
            "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'N', 'TS', 'TE', 'N', 'N', 'N', 'N', 'F');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, TIPO_PRODUCTO) "
            "VALUES ('E01', 'TP', 'Mercadería', 0, 'P');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, ESTADO_PRODUCTO, COSTO_PROMEDIO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 'A', 2), "
            "('E01', 'P2', 'Pantalón', 'TP', 'NO', 'FA', 'SA', 'MA', 'A', 3);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'UN', 'INVT');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Principal'), ('E01', 'B2', 'Almacén');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'B2', 'C', 'Rack');"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) "
            "VALUES ('E01', 'TOMAF', 'REP', 'Repetida', 'A');"))
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        // One test leaves the state filters changed, and the form remembers them between openings;
        // dropping its stored settings makes each test start with only the pending counts shown.
        Borra_Configuracion(QStringLiteral(" Toma física (selTOMAFISICA)"));
        Borra_Configuracion(QStringLiteral("selTOMAFISICA"));
        // Every test starts without counts, with the stock the entry EN 90 brought; the suite's
        // own connection clears what only the procedures may write.
        bd->Ejecuta(QStringLiteral(
            "SET session_replication_role = replica;"
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC;"
            "DELETE FROM IN_TOMA_FISICA_RESULTADO; DELETE FROM IN_TOMA_FISICA_DET; DELETE FROM IN_TOMA_FISICA_BODEGA;"
            "DELETE FROM IN_TOMA_FISICA_ENC; DELETE FROM IN_UBICACION_PRODUCTO; DELETE FROM IN_BODEGA_PRODUCTO;"
            "DELETE FROM IN_PRODUCTO_EXISTENCIA;"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES "
            "('E01', 'B1', 'EN', 90, 'A', 'P1', 'UN', 20, 20), ('E01', 'B1', 'EN', 90, 'B', 'P2', 'UN', 5, 5);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'B1', 'A', 'P1', 20), ('E01', 'B1', 'B', 'P2', 5);"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
            "VALUES ('E01', 'B1', 'P1', 20), ('E01', 'B1', 'P2', 5);"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
            "VALUES ('E01', 'P1', 20), ('E01', 'P2', 5);"
            "SET session_replication_role = origin;"
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1, PERMITE_COS = 1;"));
        // Printing is directed to a file in this test's own temporary folder, so whether anything
        // was printed can be told from the file's existence. A new fixture object, and with it a
        // new folder, is made for each test.
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        // The base teardown runs while the printer variable is still set; only then is it removed,
        // so that it does not reach the tests that follow in the same process.
        PruebaCatalogo<selTOMAFISICA>::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
    }

    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    QCheckBox* Casilla(const char* nombre) { return Campo<QCheckBox>(nombre); }
    ListaRegistros* Bodegas() { return Campo<ListaRegistros>("BODEGA"); }
    Grid* Detalle() { return Campo<Grid>("DETALLE"); }
    QString Numero() { return Campo<QLabel>("NUMERO_TOMA")->text(); }
    QString Modo() { return forma->Mantenimiento->title(); }
    QAction* Boton(const char* clave) { return forma->Opciones->findChild<QAction*>(QLatin1String(clave)); }
    // Calls the button's handler directly, so accepting does not depend on which box has the
    // focus.
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    // Compares the whole code before the colon, so "B1" matches "B1: Principal" and not a longer
    // code that starts the same way. Setting the index does not emit activated(), which Qt
    // reserves for a choice made by the user.
    void Elige(const char* combo, const char* codigo)
    {
        QComboBox* c = Lista(combo);
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).section(QLatin1Char(':'), 0, 0).trimmed() == QLatin1String(codigo)) c->setCurrentIndex(i);
    }
    // Works only while the warehouses carry tick boxes, that is, before the count is first saved.
    // Ticking one also puts it into the CODIGO_BODEGA combo.
    void Marca_Bodega(const char* codigo)
    {
        for (int i = 1; i <= Bodegas()->Total_Filas(); ++i)
            if (Bodegas()->Item(i)->text(0).trimmed() == QLatin1String(codigo)) Bodegas()->Item(i)->setCheckState(0, Qt::Checked);
    }
    // A reading: the warehouse and location chosen, the product, unit and quantity typed (empty
    // texts leave a box as it is), and Aceptar.
    void Lee(const char* bodega, const char* ubicacion, const char* producto, const char* cantidad = "", const char* unidad = "")
    {
        // The warehouse goes before the location because locations belong to a warehouse: A and B
        // exist in B1, C in B2. A box passed as empty text keeps what the previous reading left,
        // so Lee("", "B", "P2", "3") stays in the same warehouse.
        if (*bodega) Elige("CODIGO_BODEGA", bodega);
        if (*ubicacion) Elige("UBICACION", ubicacion);
        if (*producto) Caja("PRODUCTO")->setText(QLatin1String(producto));
        if (*unidad) Caja("UM")->setText(QLatin1String(unidad));
        if (*cantidad) Caja("CANTIDAD")->setText(QLatin1String(cantidad));
        Acepta();
    }
    // A new count by Ana on B1 with its first reading of P1 at A.
    void Nueva(const char* cantidad = "")
    {
        // The order matters: CODIGO_BODEGA offers only ticked warehouses, so B1 is ticked before
        // the reading picks it. An empty quantity counts one unit. The accepted reading saves the
        // count, and the form is then modifying it rather than adding.
        Alt('A');
        Campo<QPlainTextEdit>("RESPONSABLE_TOMA")->setPlainText(QStringLiteral("Ana"));
        Marca_Bodega("B1");
        Lee("B1", "A", "P1", cantidad);
    }
    QString Encabezados()
    {
        // One count reads 1:P:Ana, that is number, state and responsible person; several are
        // separated by a blank. With no counts the result is empty, which compares equal to
        // QString() in the tests.
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(NUMERO_TOMA || ':' || ESTADO_TOMA || ':' || RESPONSABLE_TOMA, ' ' "
                                        "ORDER BY NUMERO_TOMA), '') FROM IN_TOMA_FISICA_ENC"));
    }
    QString Bodegas_Toma(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA), ' ' ORDER BY CODIGO_BODEGA), '') "
                                        "FROM IN_TOMA_FISICA_BODEGA WHERE NUMERO_TOMA = %1")
                             .arg(numero));
    }
    QString Lineas(int numero)
    {
        // The cast to float8 drops trailing decimals, so a quantity of one unit reads B1/A P1 UN=1
        // whatever scale the column has. Lines are ordered by warehouse, location, product and
        // unit, not by the order in which they were read.
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || ' ' || CODIGO_PRODUCTO "
                                        "|| ' ' || rtrim(CODIGO_UM) || '=' || CANTIDAD_FISCA_UM::float8, ', ' ORDER BY CODIGO_BODEGA, "
                                        "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '') FROM IN_TOMA_FISICA_DET WHERE NUMERO_TOMA = %1")
                             .arg(numero));
    }
    QString Existencia(const char* producto) { return bd->Valor(Consulta_Existencia(producto)); }
    QString Impresiones(int numero)
    {
        // A count never printed holds Null here, shown as the word, which keeps it apart from a
        // counter that reached a number.
        return bd->Valor(QStringLiteral("SELECT coalesce(CORR_IMPRESION::text, 'Null') FROM IN_TOMA_FISICA_ENC WHERE NUMERO_TOMA = %1")
                             .arg(numero));
    }
    // The text of the next report previewed.
    void Captura_Vista(QString& titulo, QString& texto)
    {
        // Has to be queued before the shortcut that prints. The lambda writes into the caller's
        // two strings, which must still exist when the preview opens, and it takes the text before
        // closing the dialog. One call serves one preview, so each further report needs another.
        dialogos.Guion([&titulo, &texto](QDialog& d) {
            titulo = d.windowTitle();
            texto = Control_Reporte_Programa().Texto();
            d.reject();
        });
    }

    VentanaPrueba ventana;
    QTemporaryDir carpeta;
};

TEST_F(TomaFisica, AbreConPendientesFamiliasYBodegasPorMarcar)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Toma física (selTOMAFISICA)"));
    Comprueba_Detalle_Cabe({Detalle(), Caja("PRODUCTO"), Caja("CANTIDAD"), Bodegas(), Lista("CODIGO_BODEGA"),
                            Caja("CODIGO_PRODUCTO_F")});
    // The four links of the lines, each in sight with its caption.
    QToolBar* conprod = Campo<QToolBar>("CONPROD");
    ASSERT_EQ(conprod->actions().size(), 4);
    for (QAction* a : conprod->actions()) {
        // widgetForAction gives null for an action without a button, so it is tested before its
        // visibility is asked.
        EXPECT_TRUE(conprod->widgetForAction(a) && conprod->widgetForAction(a)->isVisible()) << a->toolTip().toStdString();
        EXPECT_FALSE(a->text().isEmpty());
    }
    // The pictures of the document's commands by position; the two prints share the report's, and
    // their captions tell them apart.
    EXPECT_EQ(Imagenes_Distintas(forma->Opciones, {{11, QStringLiteral("CUSTOM13")}, {12, QStringLiteral("CUSTOM14")},
                                                  {13, QStringLiteral("REPORT")}, {14, QStringLiteral("REPORT")}}),
              QStringList());
    EXPECT_EQ(Imagenes_Confundibles(forma->Opciones), QStringList());
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
    EXPECT_FALSE(Casilla("Autorizado")->isChecked());
    EXPECT_FALSE(Casilla("Anulados")->isChecked());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // The seeded data has one family, so the two entries are that family and the fixed one for
    // using none, which comes last.
    EXPECT_EQ(Lista("CODIGO_FAMILIA_I")->count(), 2);
    EXPECT_EQ(Lista("CODIGO_FAMILIA_I")->itemText(1), QStringLiteral("     : No utilizar familias"));
    QStringList estados;
    for (int i = 0; i < Lista("ESTADO_TOMA")->count(); ++i) estados << Lista("ESTADO_TOMA")->itemText(i);
    EXPECT_EQ(estados, QStringList({QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado"), QStringLiteral("C: Anulado")}));
    // The options in their order, each with its caption.
    QStringList claves;
    for (QAction* a : forma->Opciones->actions())
        if (!a->isSeparator()) claves << a->objectName();
    const auto autorizar = claves.indexOf(QStringLiteral("Autorizar"));
    // The test stops here if the command is absent: indexOf would have given -1, and the slice
    // taken next would say nothing about the order.
    ASSERT_GE(autorizar, 0);
    EXPECT_EQ(claves.mid(autorizar, 4), QStringList({QStringLiteral("Autorizar"), QStringLiteral("Anular"), QStringLiteral("Listado"),
                                                     QStringLiteral("Tfisica")}));
    for (const char* nombre : {"lblNUMERO_TOMA", "lblFECHA_TOMA", "lblRESPONSABLE_TOMA", "lblESTADO_TOMA", "lblCODIGO_BODEGA",
                               "lblUBICACION", "lblPRODUCTO", "lblUM", "lblCANTIDAD", "lblVALOR_MOTIVO", "lblOBS_CANCELACION"})
        EXPECT_NE(Campo<QLabel>(nombre)->buddy(), nullptr) << nombre;
    // A new count offers every warehouse, none ticked, and the next number.
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Campo<QLabel>("lblNUMERO_TOMA")->text(), QStringLiteral("Sig. Toma :"));
    EXPECT_EQ(Numero(), QStringLiteral("1"));
    ASSERT_EQ(Bodegas()->Total_Filas(), 2);
    EXPECT_EQ(Bodegas()->Item(1)->checkState(0), Qt::Unchecked);
    // The combo starts empty and grows with the ticks, so a reading cannot name a warehouse that
    // is not part of the count.
    EXPECT_EQ(Lista("CODIGO_BODEGA")->count(), 0);
    Marca_Bodega("B2");
    EXPECT_EQ(Lista("CODIGO_BODEGA")->count(), 1);
    EXPECT_EQ(Lista("CODIGO_BODEGA")->itemText(0), QStringLiteral("B2: Almacén"));
}

TEST_F(TomaFisica, CadaLecturaAceptadaSeGuardaConLaToma)
{
    Abre();
    Nueva();
    // The database numbered the count; the scanned code counts one unit of its counting unit.
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Ana"));
    EXPECT_EQ(Bodegas_Toma(1), QStringLiteral("B1"));
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=1"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Numero(), QStringLiteral("1"));
    // The saved count's warehouses are fixed: no ticks any more; the reading's place stays chosen.
    EXPECT_FALSE(Bodegas()->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
    // The place stays chosen after the save so that the next scan needs only the product code; the
    // second reading below relies on it.
    EXPECT_EQ(Lista("CODIGO_BODEGA")->currentText(), QStringLiteral("B1: Principal"));
    EXPECT_TRUE(Lista("UBICACION")->currentText().startsWith(QStringLiteral("A")));

    // The same reading again adds to its line; another location or unit is a line of its own.
    Lee("", "", "P1");
    // A reading at another location becomes a second line. P1's own line grows to 4: 1 from the
    // first scan, 1 from the repeat and 2 from the reading typed as CJ, which is taken as units
    // and not as boxes of 12.
    Lee("", "B", "P2", "3");
    Lee("", "A", "P1", "2", "CJ");
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=4, B1/B P2 UN=3"))
        << "P1 counts in its counting unit whatever unit is typed";
    // The keypad corrects the last reading: its digits land in the quantity box from the
    // responsible person's box, and Enter with no product replaces the line's quantity.
    auto* responsable = Campo<QPlainTextEdit>("RESPONSABLE_TOMA");
    // The focus is put in the text box on purpose: a digit with the keypad modifier must not land
    // there but in the quantity.
    responsable->setFocus();
    QTest::keyClick(responsable, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("7"));
    EXPECT_EQ(responsable->toPlainText(), QStringLiteral("Ana"));
    QTest::keyClick(responsable, Qt::Key_Return);
    // Without a product the quantity replaces instead of adding: the line goes from 4 to 7, not to
    // 11. The line corrected is P1 at A, the last one read, although P2 stands after it.
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=7, B1/B P2 UN=3"));
    EXPECT_EQ(responsable->toPlainText(), QStringLiteral("Ana"));
    // Column 7 carries an asterisk on a line edited but not yet saved; both marks must be gone
    // once the save is done.
    EXPECT_EQ(Textos_Columna(Detalle(), 7), QStringList({QString(), QString()}));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(TomaFisica, LaConsultaDeProductoPideUnProductoValido)
{
    const QString aviso = QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar");
    Abre();
    // Nothing typed and no line to stand on.
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({aviso}));
    // On a line of the count there is a product to look at.
    Nueva("2");
    ASSERT_EQ(Detalle()->MaxRows(), 1);
    // Grid helpers take the column first and the row second. With a line active and nothing typed,
    // the product is taken from that line.
    Activa_Celda(Detalle(), 1, 1);
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // A code typed that is no product is said so, then the notice.
    Caja("PRODUCTO")->setText(QStringLiteral("ZZ"));
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    const QStringList textos = dialogos.Toma_Textos();
    // The typed code goes before the active line: although row 1 holds a valid product, ZZ is
    // looked up, reported as unknown and then followed by the general notice.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.last(), aviso);
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=2"));
}

TEST_F(TomaFisica, RangosLineasEnElGridYFiltrosRecordados)
{
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("RESPONSABLE_TOMA")->setPlainText(QStringLiteral("Ana"));
    // The first family chosen fills both sides; "No utilizar familias" on one side empties both.
    Lista("CODIGO_FAMILIA_I")->setCurrentIndex(0);
    // setCurrentIndex alone does not count as a user's choice, so the signal that fills the other
    // side of the range is emitted by hand.
    Lista("CODIGO_FAMILIA_I")->activated(0);
    EXPECT_EQ(Lista("CODIGO_FAMILIA_F")->currentText(), QStringLiteral("FA: Familia"));
    Caja("CODIGO_PRODUCTO_I")->setText(QStringLiteral("P1"));
    Caja("CODIGO_PRODUCTO_F")->setText(QStringLiteral("P2"));
    Marca_Bodega("B1");
    Lee("B1", "A", "P1", "4");
    Lee("", "B", "P2", "2");
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', rtrim(CODIGO_FAMILIA_I), rtrim(CODIGO_FAMILIA_F), CODIGO_PRODUCTO_I, CODIGO_PRODUCTO_F) "
                                       "FROM IN_TOMA_FISICA_ENC")),
              QStringLiteral("FA|FA|P1|P2"));
    // The entry for no families stands last, so its index is taken from the count instead of being
    // written as a number.
    const int ultima = Lista("CODIGO_FAMILIA_F")->count() - 1;
    Lista("CODIGO_FAMILIA_F")->setCurrentIndex(ultima);
    Lista("CODIGO_FAMILIA_F")->activated(ultima);
    EXPECT_EQ(Lista("CODIGO_FAMILIA_I")->currentText(), QStringLiteral("     : No utilizar familias"));
    Acepta();
    // The coalesce shows that both columns hold a real Null; the blanks displayed in front of that
    // entry's colon must not be stored as a code.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', coalesce(CODIGO_FAMILIA_I, 'Null'), coalesce(CODIGO_FAMILIA_F, 'Null')) "
                                       "FROM IN_TOMA_FISICA_ENC")),
              QStringLiteral("Null|Null"));
    // A quantity typed over in the grid is written whole by the next save.
    ASSERT_EQ(Textos_Columna(Detalle(), 1), QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_TRUE(Detalle()->Bloqueada(1, 1));
    EXPECT_FALSE(Detalle()->Bloqueada(4, 1));
    Escribe_Celda(Detalle(), 4, 1, QStringLiteral("9"));
    // The asterisk marks row 1 as changed, and the save writes the quantity as it stands: 4
    // becomes 9. The unmarked line of P2 keeps its 2.
    EXPECT_EQ(Detalle()->Celda_Texto(7, 1), QStringLiteral("*"));
    Acepta();
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=9, B1/B P2 UN=2"));
    // Shift+Del asks and deletes the stored line at once.
    Pulsa_Celda(Detalle(), 1, 2);
    // The answer is queued before the key because the question opens during the key press.
    // Refusing must leave the stored line in place; only the second round, answered yes, removes
    // it.
    dialogos.Responde(Boton_No);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de eliminar el producto: P2?")}));
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=9, B1/B P2 UN=2"));
    dialogos.Responde(Boton_Si);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    // Taken only to empty the store of texts, so that the final check for no messages does not
    // find this question.
    dialogos.Toma_Textos();
    EXPECT_EQ(Detalle()->MaxRows(), 1);
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=9"));
    // Only an authorised count links to its movements; a pending one in modify mode to the capture file.
    QAction* movimiento = Campo<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("Movimiento"));
    QAction* exportar = Campo<QToolBar>("CONPROD")->findChild<QAction*>(QStringLiteral("Exportar"));
    ASSERT_NE(movimiento, nullptr);
    ASSERT_NE(exportar, nullptr);
    EXPECT_FALSE(movimiento->isEnabled());
    EXPECT_TRUE(exportar->isEnabled());
    // Cancelar returns to consulting, where even a pending count may not be exported.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_FALSE(exportar->isEnabled());
    // The state filters come back at the next opening.
    Casilla("Anulados")->setChecked(true);
    Casilla("Pendiente")->setChecked(false);
    forma->close();
    // Lets the events posted by closing run before a new form is opened.
    QApplication::processEvents();
    Abre();
    EXPECT_FALSE(Casilla("Pendiente")->isChecked());
    EXPECT_TRUE(Casilla("Anulados")->isChecked());
    // The count is still pending and only cancelled ones are shown, so the list is empty: the
    // remembered filters are applied to the rows as well as to the boxes.
    EXPECT_EQ(forma->Registros->Total_Filas(), 0);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(TomaFisica, EntradaInvalidaNoGuardaNada)
{
    Abre();
    // Each case leaves out or spoils one input; an empty text means the box is not touched. In the
    // last case a quantity without a product cannot be taken as a correction, since a new count
    // has no earlier reading.
    struct Caso {
        const char* responsable;
        const char* bodega;
        const char* ubicacion;
        const char* producto;
        const char* cantidad;
        const char* mensaje;
    };
    // An empty required box is named: a warehouse chosen without its location (B1 has two) is
    // the count that stayed "Agregando" without a word.
    for (const Caso& c : {Caso{"", "B1", "A", "P1", "", "No puede dejar de ingresar valor en: RESPONSABLE"},
                          Caso{"Ana", "", "", "P1", "", "No puede dejar de ingresar valor en: BODEGA"},
                          Caso{"Ana", "B1", "", "", "", "No puede dejar de ingresar valor en: UBICACION"},
                          Caso{"Ana", "B1", "A", "ZZ", "", "No se puede encontrar el producto relacionado a: ZZ, INGRESE OTRO CODIGO."},
                          Caso{"Ana", "B1", "A", "", "5", "Indique el producto a trabajar"}}) {
        Alt('A');
        Campo<QPlainTextEdit>("RESPONSABLE_TOMA")->setPlainText(QLatin1String(c.responsable));
        if (*c.bodega) Marca_Bodega(c.bodega);
        Lee(c.bodega, c.ubicacion, c.producto, c.cantidad);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QString::fromUtf8(c.mensaje)})) << c.producto;
        // Checked after every case, so that a header saved before its reading was refused would be
        // seen at once. Cancelar then clears the screen for the next case.
        EXPECT_EQ(Encabezados(), QString()) << c.responsable << c.bodega << c.producto;
        EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
        forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    }
    // A quantity the database refuses undoes the whole save and keeps the count unsaved.
    Nueva();
    ASSERT_EQ(Encabezados(), QStringLiteral("1:P:Ana"));
    // Both cells are written directly, without going through the editor, so the asterisk in column
    // 7 has to be set by hand: it is what makes the save send the line. The stored quantity must
    // still be 1 afterwards.
    Detalle()->Asigna_Texto(4, 1, QStringLiteral("-3"));
    Detalle()->Asigna_Texto(7, 1, QStringLiteral("*"));
    Acepta();
    EXPECT_FALSE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=1"));
}

TEST_F(TomaFisica, PendienteSeModificaYSeElimina)
{
    Abre();
    Nueva();
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The next reading goes where the last line was taken.
    EXPECT_EQ(Lista("CODIGO_BODEGA")->currentText(), QStringLiteral("B1: Principal"));
    // Only location A has been counted, and it is offered again although B1 has two. A reading can
    // therefore follow without choosing the place anew.
    EXPECT_EQ(Lista("UBICACION")->currentText(), QStringLiteral("A: Pasillo A"));
    Campo<QPlainTextEdit>("RESPONSABLE_TOMA")->setPlainText(QStringLiteral("Beto"));
    Acepta();
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Beto"));
    // Saving a changed header must not disturb what hangs from it, so warehouses and lines are
    // compared again.
    EXPECT_EQ(Bodegas_Toma(1), QStringLiteral("B1"));
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=1"));
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    Alt('E');
    // Queued before Acepta, which asks the question. After a no the count must still be there
    // whole; after a yes its header, lines and warehouses must all be gone.
    dialogos.Responde(Boton_No);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("¿¿¿ Está seguro de eliminar la toma : 1 ???  La eliminación NO TIENE REVERSION y perderá toda "
                                          "la información de los productos !!!")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Beto"));
    dialogos.Responde(Boton_Si);
    Acepta();
    dialogos.Toma_Textos();
    EXPECT_EQ(Encabezados(), QString());
    EXPECT_EQ(Lineas(1), QString());
    EXPECT_EQ(Bodegas_Toma(1), QString());
}

// An operator without the authoriser's right changes and deletes only the pending counts he
// created; an authoriser changes, deletes and cancels every one of the company's.
TEST_F(TomaFisica, ElOperadorSoloCambiaLosPendientesQueCreo)
{
    // Counts by Ana made through the form, their creator set afterwards.
    Regla_Creador regla;
    // Makes one count per element of propios, so {false} gives a single count created by somebody
    // else. The tables are emptied first, which lets the counts be numbered from 1 and element i
    // be found again as number i + 1.
    regla.guarda = [this](const std::vector<bool>& propios) {
        // In replica mode PostgreSQL does not fire ordinary triggers, foreign key checks included,
        // so the tables can be cleared directly. The mode belongs to the session and is put back
        // at once; otherwise later statements on this connection would skip those triggers too.
        bd->Ejecuta(QStringLiteral("SET session_replication_role = replica; DELETE FROM IN_TOMA_FISICA_RESULTADO; "
                                   "DELETE FROM IN_TOMA_FISICA_DET; DELETE FROM IN_TOMA_FISICA_BODEGA; DELETE FROM IN_TOMA_FISICA_ENC; "
                                   "SET session_replication_role = origin;"));
        Abre();
        for (std::size_t i = 0; i < propios.size(); ++i) Nueva();
        ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
        forma->close();
        QApplication::processEvents();
        // The creator is changed by SQL after the form is closed, because counts saved through the
        // form belong to the current user. Creador_Caso's text goes in without quotes, so it must
        // be a complete SQL value.
        for (std::size_t i = 0; i < propios.size(); ++i)
            bd->Ejecuta(QStringLiteral("UPDATE IN_TOMA_FISICA_ENC SET USUARIO_CREACION = %1 WHERE NUMERO_TOMA = %2")
                            .arg(Creador_Caso(*bd, propios[i]))
                            .arg(i + 1));
    };
    regla.abre = [this]() -> FormaCatalogo* {
        Abre();
        // Count 1 is selected in the list and its click handler called by hand, so that the detail
        // is loaded as after a real click.
        Selecciona_Item(forma->Registros, QStringLiteral("1"), 0, true, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
        return forma;
    };
    regla.cambia = [this] { Campo<QPlainTextEdit>("RESPONSABLE_TOMA")->setPlainText(QStringLiteral("Beto")); };
    regla.guardado = [this]() -> QString { return Encabezados() + QLatin1Char('|') + Lineas(1) + QLatin1Char('|') + Lineas(2); };
    // Three parts joined by bars: the headers, the lines of count 1 and the lines of count 2. With
    // a single count the last part is empty, hence the closing bar; when all is deleted just the
    // two bars remain.
    regla.antes = QStringLiteral("1:P:Ana|B1/A P1 UN=1|");
    regla.cambiado = QStringLiteral("1:P:Beto|B1/A P1 UN=1|");
    regla.eliminado = QStringLiteral("||");
    regla.ambos = QStringLiteral("1:P:Ana 2:P:Ana|B1/A P1 UN=1|B1/A P1 UN=1");
    regla.rechazo = QStringLiteral("El movimiento que desea %1 fue creado por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION");
    regla.aviso = QStringLiteral("Se detectó que este movimiento fue creado por otro usuario, solo puede consultar el registro");
    Prueba_Regla_Creador(*bd, dialogos, regla);

    // Cancelling is the authoriser's alone, whoever created the count.
    regla.guarda({false});
    regla.abre();
    EXPECT_FALSE(Boton("Anular")->isEnabled());
    forma->close();
    QApplication::processEvents();
    // The right is granted while the form is closed, and the form is then opened again, so the
    // command is judged with the new right from the start.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    regla.abre();
    // Two dialogs follow each other, the confirmation and then the reason, so both answers are
    // queued before the command is called.
    dialogos.Responde(Boton_Si);
    Responde_Motivo(dialogos, QStringLiteral("Repetida"));
    forma->Opciones_ButtonClick(QStringLiteral("Anular"));
    // value(0) gives an empty text when nothing was shown, so the comparison fails cleanly instead
    // of reading past the end of the list.
    EXPECT_EQ(dialogos.Toma_Textos().value(0),
              QStringLiteral("Está seguro de anular la toma física número: 1?  Esta operación NO TIENE REVERSION."));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:C:Ana"));
}

TEST_F(TomaFisica, AutorizarIgualaLaExistenciaUnaSolaVezEImprime)
{
    Abre();
    Nueva("15");
    // The two quantities need opposite adjustments: P1 goes from 20 to 15, an exit of 5, and P2
    // from 5 to 6, an entry of 1. That is why one TS and one TE movement are expected further
    // down.
    Lee("", "B", "P2", "6");
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    // Refused first, to see that the question alone changes nothing; the same shortcut is then
    // confirmed.
    dialogos.Responde(Boton_No);
    Alt('Z');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de autorizar la toma física número: 1?  Esta operación NO TIENE REVERSION.")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Ana"));
    dialogos.Responde(Boton_Si);
    Alt('Z');
    // The confirmation must be the only text: any error from posting or printing would add
    // another.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Encabezados(), QStringLiteral("1:A:Ana"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=15|15"));
    EXPECT_EQ(Existencia("P2"), QStringLiteral("B1/B=6|6"));
    // An empty result means that the query found no disagreement to report after the stock was
    // moved.
    EXPECT_EQ(bd->Valor(Consulta_Desacuerdos()), QString());
    // The results and the two adjustment movements went to the printer; the results were counted.
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    EXPECT_EQ(Impresiones(1), QStringLiteral("1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_TIPO_MOVIMIENTO || ':' || coalesce(CORR_IMPRESION, 0), ' ' ORDER BY "
                                       "CODIGO_TIPO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO IN ('TE', 'TS')")),
              QStringLiteral("TE:1 TS:1"));
    // The authorised count is no longer pending, and the list shows only pending ones, so it
    // disappears from view and the form goes back to consulting.
    EXPECT_EQ(forma->Registros->Total_Filas(), 0);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    // Authorised, it is only looked at: a second authorisation is refused and posts nothing.
    Casilla("Autorizado")->setChecked(true);
    EXPECT_EQ(Lista("ESTADO_TOMA")->currentText(), QStringLiteral("A: Autorizado"));
    Alt('M');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El movimiento que desea modificar no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION")}));
    dialogos.Responde(Boton_Si);
    Alt('Z');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_FALSE(textos.isEmpty());
    // Only the last text is compared, since other messages may come before it. The stock and the
    // print counter are read again to see that the refused attempt neither posted nor printed.
    EXPECT_EQ(textos.last(), QStringLiteral("No se pudo autorizar la toma, REVISE LOS MENSAJES E INTENTE NUEVAMENTE"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=15|15"));
    EXPECT_EQ(Impresiones(1), QStringLiteral("1"));
}

TEST_F(TomaFisica, CompletadaDesdeLaExistenciaLoNoEncontradoQuedaEnCero)
{
    Abre();
    // Only P1 is counted. P2, with 5 in stock at B1/B, is left out on purpose so that completing
    // the count has something to add.
    Nueva("18");
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    // What the stock holds and nobody counted gets a line of 0, which the form reads back.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT IN_Comp_Toma_Fisica(p_codigo_empresa => 'E01', p_numero_toma => 1)")));
    Alt('P');
    EXPECT_EQ(Textos_Columna(Detalle(), 1), QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    // Column 4 is the quantity: the 18 that was read stays, and P2 appears with 0. The line of 0
    // is what takes P2's stock from 5 to nothing on authorising.
    EXPECT_EQ(Textos_Columna(Detalle(), 4), QStringList({QStringLiteral("18"), QStringLiteral("0")}));
    dialogos.Responde(Boton_Si);
    Alt('Z');
    dialogos.Toma_Textos();
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=18|18"));
    EXPECT_EQ(Existencia("P2"), QStringLiteral("B1/B=0|0"));
    EXPECT_EQ(bd->Valor(Consulta_Desacuerdos()), QString());
}

TEST_F(TomaFisica, AnularPideMotivoYAnulaUnaVez)
{
    Abre();
    Nueva("15");
    // From a new count's screen the option acts on the count selected in the list.
    Alt('A');
    // The screen already shows the number of the count to come, 2, so the two numbers differ and
    // the question below proves that count 1 is the one meant.
    ASSERT_EQ(Numero(), QStringLiteral("2"));
    // Without a reason nothing happens.
    dialogos.Responde(Boton_Si);
    // Closes the reason dialog without choosing. The yes given to the first question is not
    // enough: the count must still be pending.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    forma->Opciones_ButtonClick(QStringLiteral("Anular"));
    dialogos.Toma_Textos();
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Ana"));
    dialogos.Responde(Boton_Si);
    // The apostrophe is deliberate: it would end a quoted SQL text early, so the observation has
    // to come back from the table exactly as given.
    Responde_Motivo(dialogos, QStringLiteral("Conteo de O'Brien"));
    forma->Opciones_ButtonClick(QStringLiteral("Anular"));
    EXPECT_EQ(dialogos.Toma_Textos().first(),
              QStringLiteral("Está seguro de anular la toma física número: 1?  Esta operación NO TIENE REVERSION."));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:C:Ana"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT VALOR_MOTIVO || '|' || OBS_CANCELACION FROM IN_TOMA_FISICA_ENC")),
              QStringLiteral("REP|Conteo de O'Brien"));
    // Nothing was posted nor printed.
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=20|20"));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    // Listed as cancelled, with its reason shown; a second cancellation is refused.
    Casilla("Anulados")->setChecked(true);
    EXPECT_TRUE(Campo<QWidget>("frmCANCELA")->isVisible());
    EXPECT_EQ(Caja("VALOR_MOTIVO")->text(), QStringLiteral("REP: Repetida"));
    forma->Opciones_ButtonClick(QStringLiteral("Anular"));
    // The refusal comes alone, without the confirmation or the reason dialog, so the state is
    // checked before anything is asked.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El movimiento que desea anular no esta pendiente, IMPOSIBLE EFECTUAR LA OPERACION")}));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:C:Ana"));
}

TEST_F(TomaFisica, ImprimeResultadosYHojaDeConteo)
{
    Abre();
    Nueva("15");
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    QString titulo, texto;
    Captura_Vista(titulo, texto);
    Alt('D');
    EXPECT_EQ(titulo, QStringLiteral("Resultados de toma física"));
    // The figures follow from the data: 20 in stock and 15 counted give -5, and at P1's cost of 2
    // that is -10.00.
    for (const char* esperado : {"RESULTADOS DE TOMA FÍSICA", "Ana", "P1", "Camisa", "20", "15", "-5", "-10.00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Printing the results of a count that is still pending is counted too.
    EXPECT_EQ(Impresiones(1), QStringLiteral("1"));
    // Without the cost right the values are hidden.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0"));
    Captura_Vista(titulo, texto);
    Alt('D');
    // The right is withdrawn while the form stays open and must already apply to this print. The
    // printed copy is counted all the same.
    EXPECT_FALSE(texto.contains(QStringLiteral("-10.00"))) << texto.toStdString();
    EXPECT_EQ(Impresiones(1), QStringLiteral("2"));
    // The counting sheet: the count's warehouse and its products, nothing counted.
    Captura_Vista(titulo, texto);
    Alt('F');
    EXPECT_EQ(titulo, QStringLiteral("Toma física manual de existencias"));
    // P2 is expected although nobody counted it: the sheet lists what there is to count in the
    // warehouse, not the lines already read. The print counter stays at 2 after it.
    for (const char* esperado : {"TOMA FÍSICA MANUAL DE EXISTENCIAS", "B1", "Principal", "P1", "Camisa", "P2", "Pantalón"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(Impresiones(1), QStringLiteral("2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(TomaFisica, SinDerechosNoSeCambiaNadaYListaVaciaAvisa)
{
    Abre();
    struct Caso {
        const char* clave;
        const char* aviso;
    };
    for (const Caso& c : {Caso{"Eliminar", "No existen registros para eliminar"}, Caso{"Modificar", "No existen registros para modificar"},
                          Caso{"Autorizar", "No existen registros para autorizar"}, Caso{"Anular", "No existen registros para anular"},
                          Caso{"Listado", "No existen registros para imprimir"},
                          Caso{"Tfisica", "No existen registros para imprimir reporte"}}) {
        // The handler is called directly with the list still empty. Each command must give its own
        // notice and nothing more, before any question or report.
        forma->Opciones_ButtonClick(QLatin1String(c.clave));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QString::fromUtf8(c.aviso)})) << c.clave;
    }
    // The count is made while the user still has the rights, so that the refusals further down
    // have a pending count they could act on.
    Nueva();
    forma->close();
    QApplication::processEvents();

    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 0, PERMITE_AUT = 0, PERMITE_IMP = 0"));
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Autorizar", "Anular", "Listado"})
        EXPECT_FALSE(Boton(clave)->isEnabled()) << clave;
    // The counting sheet needs none of the three rights withdrawn, so its command stays enabled.
    EXPECT_TRUE(Boton("Tfisica")->isEnabled());
    for (char letra : {'A', 'E', 'M', 'Z', 'D'}) Alt(letra);
    // Anular is called through the handler, past its disabled button, so the refusal has to hold
    // there as well. State and print counter are then read from the database to show that nothing
    // went through.
    forma->Opciones_ButtonClick(QStringLiteral("Anular"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Ana"));
    EXPECT_EQ(Impresiones(1), QStringLiteral("Null"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// Each right alone, with no other, does its part of a count through the form: the operator
// registers it with its warehouse and a reading; the authoriser authorises one and annuls another,
// the results printed and counted at once; the printer reprints the results, counted again.
TEST_F(TomaFisica, CadaDerechoSoloHaceSuParteDeLaToma)
{
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Nueva("15");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    // The second count gets another quantity so that the stock tells which one was authorised: 15
    // for the first, 18 for the second.
    Nueva("18");
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Encabezados(), QStringLiteral("1:P:Ana 2:P:Ana"));
    EXPECT_EQ(Bodegas_Toma(1), QStringLiteral("B1"));
    EXPECT_EQ(Lineas(1), QStringLiteral("B1/A P1 UN=15"));
    forma->close();
    QApplication::processEvents();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    dialogos.Responde(Boton_Si);
    Alt('Z');
    // The single text is the confirmation. The results are printed as part of authorising, so the
    // counter reaches 1 although this user lacks the printing right.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=15|15"));
    EXPECT_EQ(Impresiones(1), QStringLiteral("1"));
    // The authorised one left the list: the other is selected.
    dialogos.Responde(Boton_Si);
    Responde_Motivo(dialogos, QStringLiteral("Repetida"));
    forma->Opciones_ButtonClick(QStringLiteral("Anular"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // One of each final state: count 1 moved the stock to 15, count 2 was cancelled.
    EXPECT_EQ(Encabezados(), QStringLiteral("1:A:Ana 2:C:Ana"));
    forma->close();
    QApplication::processEvents();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("IMP")), QStringLiteral("imp usuario"));
    Abre();
    Casilla("Autorizado")->setChecked(true);
    // The results, then each adjustment movement the authorisation made, every copy counted.
    const QString ajustes = QStringLiteral("SELECT string_agg(CODIGO_TIPO_MOVIMIENTO || ':' || CORR_IMPRESION, ' ' ORDER BY "
                                           "CODIGO_TIPO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO IN ('TE', 'TS')");
    // Only TS is present: P1 went down from 20 to 15, and P2 was never counted, so no entry
    // adjustment was made.
    EXPECT_EQ(bd->Valor(ajustes), QStringLiteral("TS:1"));
    QString titulo, texto;
    Captura_Vista(titulo, texto);
    // Two previews open in a row, so two scripts are queued in that order: the first captures the
    // results, the second just closes the TS movement. Both counters then go from 1 to 2.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('D');
    EXPECT_EQ(titulo, QStringLiteral("Resultados de toma física"));
    EXPECT_EQ(Impresiones(1), QStringLiteral("2"));
    EXPECT_EQ(bd->Valor(ajustes), QStringLiteral("TS:2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

}  // namespace
