// The product form's record: listing, modes, the general and classification fields, the cost
// right, and the save of the product row in one transaction.
#include "inventory/tests/PruebaProducto.h"

#include <QTest>

namespace {

// Drives the product form through its own widgets, then checks both what it shows and what the
// database rows hold. A test opens the form with Abre, shows a record with Muestra or enters a
// mode with Alt and a letter, edits fields and saves with Acepta. Messages gather in dialogos and
// are emptied when read, so an empty list after a save means that the form raised none. Changes
// made straight through bd set the scene the form must react to.
class Productos : public PruebaProducto {
protected:
    // Picks an item by the start of its text, as the items read code, colon, description: "P"
    // finds "P: Promedio". The loop does not stop at the first match, so the last one wins, and
    // with no match the selection stays as it was.
    static void Elige(QComboBox* combo, const char* inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(QLatin1String(inicio))) combo->setCurrentIndex(i);
    }
    // The fields a new product needs, typed on its two first tabs.
    void Llena_Nuevo(const char* codigo)
    {
        Caja("CODIGO_PRODUCTO")->setText(QLatin1String(codigo));
        Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setPlainText(QStringLiteral("Frijol negro"));
        // Base "P" asks for no availability time, so the three TIEMPO fields can stay out of this
        // list. A test that needs them switches to "E" afterwards.
        Elige(Lista("SUGERENCIA_COMPRA"), "P");
        Caja("CODIGO_TIPO_PROD")->setText(QStringLiteral("ABA"));
        Caja("CODIGO_TIPO_SUBCODIGO")->setText(QStringLiteral("NAD"));
        // The family goes in before the subfamily, whose code is read within it: GRA under family
        // R, for one, is "Gran talla".
        Caja("CODIGO_FAMILIA")->setText(QStringLiteral("A"));
        Caja("CODIGO_SUBFAMILIA")->setText(QStringLiteral("GRA"));
        Caja("CODIGO_MARCA")->setText(QStringLiteral("ALF"));
    }
    // Puts two subcodes straight into the table, so that a change of brand has something to delete
    // and Subcodigos() returns 2.
    void Subcodigos_P002()
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO) "
                                   "VALUES ('E01', 'P002', 'S'), ('E01', 'P002', 'M');"));
    }
    // Counts the whole table with no product filter, so the result fits P002 only while no other
    // product has subcodes.
    int Subcodigos() { return bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO")).toInt(); }
};

TEST_F(Productos, ListaDeLaEmpresaYLecturaDeUnProducto)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Productos y servicios (selPRODUCTO)"));
    // An assert, as the tests build on these three products: adding one must give 4 rows and
    // deleting one must give 2.
    ASSERT_EQ(forma->Registros->Total_Filas(), 3);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    Comprueba_Detalle_Cabe({Pestanas(), Caja("CODIGO_PRODUCTO"), Lista("EXENTO_IVA"), Caja("MAX_TIEMPO_DISPONIBLE")});
    const QStringList pestanas = {QStringLiteral("General"), QStringLiteral("Clasificación"), QStringLiteral("Subcódigos"),
                                  QStringLiteral("  UM  "), QStringLiteral("Asociados"), QStringLiteral("Existencia"),
                                  QStringLiteral("Imagen")};
    // Titles are checked by position because other tests name tabs by index: 0 is General and 1 is
    // Clasificación.
    for (int i = 0; i < pestanas.size(); ++i) EXPECT_EQ(Pestanas()->tabText(i), pestanas.at(i));
    // Labels are found by name, "lbl" plus the column, and each must have that column's field as
    // its buddy, which is where its shortcut key sends the focus.
    for (const char* columna : {"CODIGO_PRODUCTO", "DESCRIPCION_PRODUCTO", "TIPO_COSTO", "COSTO_ACTIVO", "SUGERENCIA_COMPRA",
                                "CODIGO_TIPO_PROD", "CODIGO_MARCA", "CODIGO_BARRAS_SUBCODIGO"})
        EXPECT_EQ(Etiqueta(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    const std::pair<const char*, const char*> titulos[] = {
        {"SUGERENCIA_COMPRA", "Base para compra :"}, {"TPO_TIEMPO_DISPONIBLE", "UM tiempo disponible :"},
        {"MIN_TIEMPO_DISPONIBLE", "Min. Disponible :"}, {"MAX_TIEMPO_DISPONIBLE", "Max. Disponible :"},
        {"CODIGO_BARRAS_SUBCODIGO", "Subcódigo barras :"},
    };
    for (const auto& [columna, titulo] : titulos) {
        const QLabel* lbl = Etiqueta(QByteArray(QByteArray("lbl") + columna).constData());
        // The titles are UTF-8 literals, and fromUtf8 keeps the accent in "Subcódigo"; a Latin-1
        // conversion would break it.
        EXPECT_EQ(lbl->text(), QString::fromUtf8(titulo)) << columna;
        EXPECT_EQ(lbl->buddy(), Campo<QWidget>(columna)) << columna;
    }

    Muestra("P001");
    EXPECT_EQ(Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->toPlainText(), QStringLiteral("Arroz blanco"));
    EXPECT_EQ(Caja("CODIGO_BARRAS")->text(), QStringLiteral("7501"));
    EXPECT_EQ(Lista("ESTADO_PRODUCTO")->currentText(), QStringLiteral("A: Activo"));
    EXPECT_EQ(Lista("TIPO_COSTO")->currentText(), QStringLiteral("P: Promedio"));
    EXPECT_EQ(Caja("COSTO_PROMEDIO")->text(), QStringLiteral("4.2500000000"));
    EXPECT_EQ(Caja("COSTO_ACTIVO")->text(), QStringLiteral("4.5000000000"));
    EXPECT_EQ(Lista("TPO_TIEMPO_DISPONIBLE")->currentText(), QStringLiteral("D: Días"));
    EXPECT_EQ(Caja("MIN_TIEMPO_DISPONIBLE")->text(), QStringLiteral("5"));
    EXPECT_EQ(Caja("MAX_TIEMPO_DISPONIBLE")->text(), QStringLiteral("30"));
    EXPECT_EQ(Etiqueta("desCODIGO_TIPO_PROD")->text(), QStringLiteral("Abarrotes"));
    EXPECT_EQ(Etiqueta("desCODIGO_SUBFAMILIA")->text(), QStringLiteral("Granos"));
    EXPECT_EQ(Etiqueta("desCODIGO_MARCA")->text(), QStringLiteral("Alfa"));
    // Whole units for a type without quantity decimals, thousands separated.
    EXPECT_EQ(Etiqueta("DISPONIBLE_PRODUCTO")->text(), QStringLiteral("1,234"));
    EXPECT_EQ(Etiqueta("TOTAL")->text(), QStringLiteral("1,240"));
    // The counterpart of P002 below: with the subcode type of P001 the tab stays closed.
    EXPECT_FALSE(Pestanas()->isTabEnabled(selPRODUCTO::Subcodigos));
    EXPECT_TRUE(Pestanas()->isTabEnabled(selPRODUCTO::Existencia));

    Muestra("P002");
    EXPECT_EQ(Lista("EXENTO_IVA")->currentText(), QStringLiteral("S: Si es exento"));
    EXPECT_EQ(Caja("DESCUENTO_PRODUCTO")->text(), QStringLiteral("5.00"));
    EXPECT_EQ(Lista("SUGERENCIA_COMPRA")->currentText(), QStringLiteral("P: Pronóstico de venta"));
    // P002 buys by forecast, base "P", so it has no unit of available time and the list shows no
    // selection.
    EXPECT_EQ(Lista("TPO_TIEMPO_DISPONIBLE")->currentIndex(), -1);
    EXPECT_EQ(Etiqueta("DISPONIBLE_PRODUCTO")->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(Etiqueta("TOTAL")->text(), QStringLiteral("1,235.75"));
    // A composed subcode type opens the subcodes.
    EXPECT_TRUE(Pestanas()->isTabEnabled(selPRODUCTO::Subcodigos));

    // A service has neither stock nor supplier conditions.
    Muestra("P003");
    EXPECT_FALSE(Pestanas()->isTabEnabled(selPRODUCTO::Existencia));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// Follows one product from the initial values to the stored row. The enabled states matter as much
// as the values: the state is fixed at Activo, while the cost type can be chosen.
TEST_F(Productos, NuevoProductoTomaSusValoresInicialesYSeGrabaConSuExistencia)
{
    Abre();
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Caja("CODIGO_PRODUCTO")->isEnabled());
    EXPECT_EQ(Lista("ESTADO_PRODUCTO")->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(Lista("ESTADO_PRODUCTO")->isEnabled());
    EXPECT_EQ(Lista("TIPO_COSTO")->currentText(), QStringLiteral("P: Promedio"));
    EXPECT_TRUE(Lista("TIPO_COSTO")->isEnabled());
    // Under average cost the active cost is closed to typing; choosing the standard type further
    // down opens it.
    EXPECT_FALSE(Caja("COSTO_ACTIVO")->isEnabled());
    EXPECT_EQ(Lista("ORIGEN_PRODUCTO")->currentText(), QStringLiteral("N: Nacional"));
    EXPECT_EQ(Lista("EXENTO_IVA")->currentText(), QStringLiteral("N: No es exento"));
    EXPECT_EQ(Caja("DESCUENTO_PRODUCTO")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Lista("SUGERENCIA_COMPRA")->currentIndex(), -1);
    // No product type is chosen yet and the total has five decimals, against none for P001 and two
    // for P002.
    EXPECT_EQ(Etiqueta("TOTAL")->text(), QStringLiteral("0.00000"));
    EXPECT_EQ(Pestanas()->currentIndex(), 0);

    Llena_Nuevo("p010");
    // setText puts the code in as given, in lower case. Only the typed keys below are turned into
    // capitals.
    EXPECT_EQ(Caja("CODIGO_PRODUCTO")->text(), QStringLiteral("p010"));
    QTest::keyClicks(Caja("CODIGO_PRODUCTO"), QStringLiteral("x"));
    Caja("CODIGO_PRODUCTO")->setText(QString());
    // Typed key by key, p010 becomes P010, and that is the code the queries after the save look
    // for.
    QTest::keyClicks(Caja("CODIGO_PRODUCTO"), QStringLiteral("p010"));
    EXPECT_EQ(Caja("CODIGO_PRODUCTO")->text(), QStringLiteral("P010"));
    // The standard cost of a new product is typed by whoever creates it.
    Elige(Lista("TIPO_COSTO"), "S");
    EXPECT_TRUE(Caja("COSTO_ACTIVO")->isEnabled());
    Caja("COSTO_ACTIVO")->setText(QStringLiteral("7.125"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // One string holds the whole row, values split by bars. The typed 7.125 comes back with ten
    // decimals, the average cost starts at zero, and the two null tests give t: no time unit was
    // stored, but a maintenance date was. The rtrim drops trailing blanks so that only the brand
    // code is compared.
    EXPECT_EQ(Fila("DESCRIPCION_PRODUCTO, ESTADO_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, COSTO_PROMEDIO, ORIGEN_PRODUCTO, "
                   "SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE IS NULL, EXENTO_IVA, DESCUENTO_PRODUCTO, rtrim(CODIGO_MARCA), "
                   "ULTIMO_MANTENIMIENTO IS NOT NULL",
                   "P010"),
              QStringLiteral("Frijol negro|A|S|7.1250000000|0.0000000000|N|P|t|N|0.00|ALF|t"));
    // The test never inserts this row; saving the product creates it.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P010'")),
              QStringLiteral("1"));
    // Ready for the next product.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Caja("CODIGO_PRODUCTO")->text().isEmpty());
    EXPECT_EQ(forma->Registros->Total_Filas(), 4);
}

// Each pass fills a complete product, empties one required field and tries to save. The form must
// go to the tab of that field, give it the focus and write nothing.
TEST_F(Productos, CampoRequeridoVacioMuestraSuPestanaYNoGraba)
{
    struct Caso {
        const char* vacio;
        int pestana;
    };
    const Caso casos[] = {{"DESCRIPCION_PRODUCTO", 0}, {"SUGERENCIA_COMPRA", 0}, {"MIN_TIEMPO_DISPONIBLE", 0},
                          {"CODIGO_FAMILIA", 1}, {"CODIGO_MARCA", 1}};
    Abre();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.vacio);
        Alt('A');
        // The same code serves every pass, which works only because no pass may store it.
        Llena_Nuevo("P020");
        // Base "E" brings the availability times into play, so that an empty minimum counts as a
        // missing field. It has to come before the times are set, as base "P" keeps those boxes
        // empty and disabled.
        Elige(Lista("SUGERENCIA_COMPRA"), "E");
        Elige(Lista("TPO_TIEMPO_DISPONIBLE"), "M");
        Caja("MIN_TIEMPO_DISPONIBLE")->setText(QStringLiteral("1"));
        Caja("MAX_TIEMPO_DISPONIBLE")->setText(QStringLiteral("3"));
        // Taken as a plain widget because the cases mix text boxes, a multi-line text and a list;
        // the casts below choose how to empty each kind.
        QWidget* vacio = Campo<QWidget>(caso.vacio);
        if (auto* caja = qobject_cast<QLineEdit*>(vacio)) caja->clear();
        else if (auto* texto = qobject_cast<QPlainTextEdit*>(vacio)) texto->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(vacio)) combo->setCurrentIndex(-1);
        // Starts from a tab that holds none of the fields, so that reaching the expected one is
        // the work of the failed save.
        Pestanas()->setCurrentIndex(selPRODUCTO::Imagen);
        Acepta();
        EXPECT_EQ(Pestanas()->currentIndex(), caso.pestana);
        EXPECT_TRUE(vacio->hasFocus());
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'P020'")), QStringLiteral("0"));
        // Leaves the unfinished product, so that the next Alt('A') begins from a new record.
        forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    }
    // The refusal shows only through the tab and the focus; no message goes with it.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// The code is checked when the focus leaves its box, well before any save. The message quotes P002
// though p002 was typed, so the capitals are in place by then.
TEST_F(Productos, CodigoExistenteSeRechazaAlSalirDeLaCaja)
{
    Abre();
    Alt('A');
    Caja("CODIGO_PRODUCTO")->setFocus();
    QTest::keyClicks(Caja("CODIGO_PRODUCTO"), QStringLiteral("p002"));
    Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setFocus();
    // Lets events posted by the change of focus run before the message and the final focus are
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "El código de producto: P002, YA EXISTE y no podra definir otro producto con el mismo valor.")});
    EXPECT_TRUE(Caja("CODIGO_PRODUCTO")->hasFocus());
}

TEST_F(Productos, ModificarGrabaLosCambiosYConservaElCostoPromedio)
{
    Abre();
    Muestra("P001");
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The code is the row's key and the cost type is settled at creation, so both are closed here,
    // while the state, fixed for a new product, opens.
    EXPECT_FALSE(Caja("CODIGO_PRODUCTO")->isEnabled());
    EXPECT_FALSE(Lista("TIPO_COSTO")->isEnabled());
    EXPECT_TRUE(Lista("ESTADO_PRODUCTO")->isEnabled());
    Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setPlainText(QStringLiteral("Arroz integral"));
    Elige(Lista("ESTADO_PRODUCTO"), "I");
    // Emptied first so that GRA further down is a real change of text: QLineEdit reports no change
    // when it is given the text it already holds, and the description has to be looked up again
    // under family R.
    Caja("CODIGO_SUBFAMILIA")->setText(QString());
    Caja("CODIGO_FAMILIA")->setText(QStringLiteral("R"));
    Caja("CODIGO_SUBFAMILIA")->setText(QStringLiteral("GRA"));
    EXPECT_EQ(Etiqueta("desCODIGO_SUBFAMILIA")->text(), QStringLiteral("Gran talla"));
    // Sets an old date in the row after it was read and before the save. The later "greater than"
    // test can then be true only if the save wrote a new date.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET ULTIMO_MANTENIMIENTO = '2001-01-01'"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Fila("DESCRIPCION_PRODUCTO, ESTADO_PRODUCTO, rtrim(CODIGO_FAMILIA), COSTO_PROMEDIO, COSTO_ACTIVO, "
                   "ULTIMO_MANTENIMIENTO > '2001-01-01'"),
              QStringLiteral("Arroz integral|I|R|4.2500000000|4.5000000000|t"));
    // After a change the form stays on the same record in the same mode, whereas after adding it
    // clears for the next product.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The list row must follow the saved state without the form being opened again.
    EXPECT_EQ(forma->Registros->Seleccionado()->text(5), QStringLiteral("I: Inactivo"));
}

TEST_F(Productos, SinDerechoDeCostoNoSeVenNiSeTocanLosCostos)
{
    // Done before Abre, so the right is already missing when the form first reads a product.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0"));
    Abre();
    Muestra("P002");
    for (const char* costo : {"COSTO_PROMEDIO", "COSTO_ACTIVO"}) {
        // Password mode hides text only on screen, and text() would still return it. The two
        // checks below therefore make sure that the real costs, 12.75 and 10, are not in the boxes
        // at all.
        EXPECT_EQ(Caja(costo)->echoMode(), QLineEdit::Password) << costo;
        EXPECT_FALSE(Caja(costo)->text().contains(QLatin1String("12.75"))) << costo;
        EXPECT_FALSE(Caja(costo)->text().contains(QLatin1String("10.0"))) << costo;
    }
    Alt('M');
    // Standard cost, but not this login's to type.
    EXPECT_FALSE(Caja("COSTO_ACTIVO")->isEnabled());
    Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setPlainText(QStringLiteral("Camisa Oxford"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The description changes and both costs keep their values, so what the boxes held in place of
    // the costs was not written to the row.
    EXPECT_EQ(Fila("DESCRIPCION_PRODUCTO, COSTO_PROMEDIO, COSTO_ACTIVO", "P002"), QStringLiteral("Camisa Oxford|10.0000000000|12.7500000000"));

    // The right given back shows the costs at the next read.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
    // A save leaves the form in Modificando, so the edit is cancelled before the product is shown
    // again.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    Muestra("P002");
    EXPECT_EQ(Caja("COSTO_ACTIVO")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(Caja("COSTO_ACTIVO")->text(), QStringLiteral("12.7500000000"));
}

TEST_F(Productos, EliminarBorraElProductoYLoSuyo)
{
    // Gives the service a unit and a use of that unit, so that the zero counts after the deletion
    // prove something for those two tables.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, "
                               "FACTOR_CONVERSION, ESTADO_UM) VALUES ('E01', 'P003', 'SV', 'Servicio', 1, 'A');"
                               "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES "
                               "('E01', 'P003', 'SV', 'FACT');"));
    Abre();
    Muestra("P003");
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    for (const char* tabla : {"IN_PRODUCTO", "IN_PRODUCTO_UM", "IN_PRODUCTO_UM_FUNCION", "IN_PRODUCTO_EXISTENCIA"})
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGO_PRODUCTO = 'P003'").arg(QLatin1String(tabla))),
                  QStringLiteral("0"))
            << tabla;
    EXPECT_EQ(forma->Registros->Total_Filas(), 2);

    // A product with stock stays, and so does everything it owns.
    Muestra("P001");
    Alt('E');
    Acepta();
    // One message is expected and its text is left open; what counts is that the rows below
    // survive.
    ASSERT_EQ(dialogos.Toma_Textos().size(), 1);
    // The rows that hang from the product are checked as well as the product itself, since a
    // refused deletion must not leave half of them gone.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_PRODUCTO = 'P001'")), QStringLiteral("2"));
    EXPECT_EQ(Fila("DESCRIPCION_PRODUCTO"), QStringLiteral("Arroz blanco"));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
}

TEST_F(Productos, CambioDeMarcaConSubcodigosPreguntaAntesDeBorrarlos)
{
    Subcodigos_P002();
    Abre();
    Muestra("P002");
    EXPECT_FALSE(Caja("CODIGO_MARCA")->isEnabled());

    Alt('M');
    Pestanas()->setCurrentIndex(selPRODUCTO::Clasificacion);
    QLineEdit* marca = Caja("CODIGO_MARCA");
    marca->setFocus();
    marca->selectAll();
    // The answer is queued before the key is pressed, because the question comes up while that key
    // is being handled.
    dialogos.Responde(Boton_No);
    // With the whole brand selected, this key would replace BET by a single letter. Answering no
    // must leave both the brand and its two subcodes untouched.
    QTest::keyClicks(marca, QStringLiteral("a"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El producto tiene subcódigos que utilizan como base la marca actual. DESEA ELIMINAR LOS "
                                         "SUBCODIGOS Y DEFINIR UNA NUEVA MARCA?")});
    EXPECT_EQ(marca->text(), QStringLiteral("BET"));
    EXPECT_EQ(Subcodigos(), 2);

    dialogos.Responde(Boton_Si);
    // Three keys raise one question: once the subcodes are gone, the rest of the code is typed
    // without asking again.
    QTest::keyClicks(marca, QStringLiteral("alf"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(marca->text(), QStringLiteral("ALF"));
    // Deleted at once, whatever happens to the edit.
    EXPECT_EQ(Subcodigos(), 0);
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    // Cancelling drops the new brand, so the row still says BET although its subcodes are gone.
    EXPECT_EQ(Fila("rtrim(CODIGO_MARCA)", "P002"), QStringLiteral("BET"));
}

TEST_F(Productos, PestanaSubcodigosPideMarcaYTipoDeSubcodigo)
{
    Abre();
    Muestra("P002");
    Alt('M');
    Pestanas()->setCurrentIndex(selPRODUCTO::Clasificacion);
    Caja("CODIGO_MARCA")->clear();
    // The tab is enabled, as P002 has a composed subcode type, but with no brand the form sends
    // the user back to Clasificacion, where the brand is typed.
    Pestanas()->setCurrentIndex(selPRODUCTO::Subcodigos);
    EXPECT_EQ(Pestanas()->currentIndex(), selPRODUCTO::Clasificacion);
    Caja("CODIGO_MARCA")->setText(QStringLiteral("BET"));
    Pestanas()->setCurrentIndex(selPRODUCTO::Subcodigos);
    EXPECT_EQ(Pestanas()->currentIndex(), selPRODUCTO::Subcodigos);

    // A subcode type of another kind closes the tab and its barcodes.
    Pestanas()->setCurrentIndex(selPRODUCTO::Clasificacion);
    // Set to create barcodes first, so that the return to "N: No crea" below is a visible effect
    // of the new type.
    Elige(Lista("CODIGO_BARRAS_SUBCODIGO"), "S");
    Caja("CODIGO_TIPO_SUBCODIGO")->setText(QStringLiteral("NSE"));
    EXPECT_FALSE(Pestanas()->isTabEnabled(selPRODUCTO::Subcodigos));
    EXPECT_EQ(Lista("CODIGO_BARRAS_SUBCODIGO")->currentText(), QStringLiteral("N: No crea"));
    EXPECT_FALSE(Lista("CODIGO_BARRAS_SUBCODIGO")->isEnabled());
    // An unknown one changes neither.
    Caja("CODIGO_TIPO_SUBCODIGO")->setText(QStringLiteral("TAL"));
    // TAL has just opened the tab again, so finding it open after ZZZ shows that an unknown code
    // left it alone. The empty description confirms that the code was not found.
    Caja("CODIGO_TIPO_SUBCODIGO")->setText(QStringLiteral("ZZZ"));
    EXPECT_TRUE(Pestanas()->isTabEnabled(selPRODUCTO::Subcodigos));
    EXPECT_TRUE(Etiqueta("desCODIGO_TIPO_SUBCODIGO")->text().isEmpty());
}

// P001 starts with days, 5 and 30. Base "P" must empty and close all of them, "E" must open them
// again, and going back to "P" must store nulls, not zeros or the earlier values.
TEST_F(Productos, BaseDeCompraGobiernaElTiempoDisponible)
{
    Abre();
    Muestra("P001");
    Alt('M');
    Elige(Lista("SUGERENCIA_COMPRA"), "P");
    EXPECT_EQ(Lista("TPO_TIEMPO_DISPONIBLE")->currentIndex(), -1);
    for (const char* caja : {"MIN_TIEMPO_DISPONIBLE", "MAX_TIEMPO_DISPONIBLE"}) {
        EXPECT_TRUE(Caja(caja)->text().isEmpty()) << caja;
        EXPECT_FALSE(Caja(caja)->isEnabled()) << caja;
    }
    Elige(Lista("SUGERENCIA_COMPRA"), "E");
    EXPECT_TRUE(Lista("TPO_TIEMPO_DISPONIBLE")->isEnabled());
    EXPECT_TRUE(Caja("MIN_TIEMPO_DISPONIBLE")->isEnabled());
    Elige(Lista("SUGERENCIA_COMPRA"), "P");
    Acepta();
    EXPECT_EQ(Fila("SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE IS NULL, MIN_TIEMPO_DISPONIBLE IS NULL"), QStringLiteral("P|t|t"));
}

TEST_F(Productos, EnConsultaNadaSeEditaNiAbreListas)
{
    Abre();
    Muestra("P001");
    for (const char* caja : {"CODIGO_PRODUCTO", "CODIGO_BARRAS", "CODIGO_MARCA", "DESCUENTO_PRODUCTO"})
        EXPECT_FALSE(Caja(caja)->isEnabled()) << caja;
    EXPECT_FALSE(forma->Botones->isEnabled());
    // Called directly, so that the handler's own refusal is tested and not just the disabled
    // controls around it.
    forma->CONLIS_DblClick(4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    // isVisible is also false for a widget on a tab that is not current, so the tab is brought to
    // the front before the note is checked.
    Pestanas()->setCurrentIndex(selPRODUCTO::Unidades);
    EXPECT_FALSE(Etiqueta("lblNota")->isVisible());
}

}  // namespace
