/*
 * Drives the product form's subcode grid and compares its boxes, lists and questions with the rows
 * left in IN_PRODUCTO_SUBCODIGO. The suite setup adds colours and subcode types; most tests then
 * have a helper give P002 a type and open it for change, work cells by (column, row), save with
 * Acepta and read the table back as one string. The type shapes the grid: one row of boxes, a
 * matrix, or typed rows when a level is free. Ticks wait for the save, while a confirmed deletion
 * reaches the table at once, so the answer is queued before the action that asks.
 */
#include "inventory/tests/PruebaProducto.h"

#include "frame/ui/Teclas.h"

#include <QTest>

namespace {

// The form completes this with the subcode's level values joined by points, not with its stored
// code: MX1, made of M and X1, is asked about as "M.X1".
const QString Pregunta = QStringLiteral("Está seguro de eliminar el subcódigo: ");

class Subcodigos : public PruebaProducto {
protected:
    // This hides the base class's setup, so it must call it, and first, because the inserts need
    // the connection and the tables. GoogleTest runs it once per suite, hence again for
    // FilaIncompleta, which inherits it.
    static void SetUpTestSuite()
    {
        PruebaProducto::SetUpTestSuite();
        // In TPO_NIVEL, V takes the values of the value type named in NIVEL, C takes the colours
        // of the product's brand and so names nothing, and L is free text. BET gets two active
        // colours and an inactive one, VI, to show that inactive colours get no column.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, ESTADO_COLOR_STD) VALUES "
            "('E01', 'ROJ', 'Rojo', 'A'), ('E01', 'AZU', 'Azul', 'A');"
            "INSERT INTO IN_MARCA_COLOR VALUES ('E01', 'BET', 'RO', 'Rojo Beta', 'Rojo', 'ROJ', 'A'), "
            "('E01', 'BET', 'AZ', 'Azul Beta', 'Azul', 'AZU', 'A'), ('E01', 'BET', 'VI', 'Violeta', 'Violeta', 'ROJ', 'I');"
            // A value type whose values are all retired.
            "INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR) VALUES "
            "('E01', 'CORTE', 'Cortes', 'Corte');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, "
            "DESCRIPCION_VALOR, ESTADO_VALOR) VALUES ('E01', 'CORTE', 1, 'REC', 'Recto', 'I');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, "
            "TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, TPO_NIVEL3, NIVEL3) VALUES "
            "('E01', 'TCO', 'Talla y color', 'CO', 'V', 'TALLA', 'C', NULL, NULL, NULL), "
            "('E01', 'TVL', 'Talla y texto', 'CO', 'V', 'TALLA', 'L', NULL, NULL, NULL), "
            "('E01', 'TCT', 'Talla, corte y talla', 'CO', 'V', 'TALLA', 'V', 'CORTE', 'V', 'TALLA'), "
            "('E01', 'TXT', 'Talla, color y talla', 'CO', 'V', 'TALLA', 'C', NULL, 'V', 'TALLA');"));
    }
    // P002 with another subcode type (and the subcodes given), shown in modify mode on the subcode tab.
    void Modifica_P002(const char* tipo, const char* subcodigos = nullptr)
    {
        // The rows are changed before the form opens, since the grid is built from what the form
        // reads in Muestra.
        bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET CODIGO_TIPO_SUBCODIGO = '%1' WHERE CODIGO_PRODUCTO = 'P002'")
                        .arg(QLatin1String(tipo)));
        // The argument is a list of SQL tuples: company, product, subcode, level 1, level 2,
        // state. There is no place for a third level, so a test that needs one inserts its row
        // itself.
        if (subcodigos)
            bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, "
                                       "SUBCODIGO_N1, SUBCODIGO_N2, ESTADO_SUBCODIGO) VALUES %1")
                            .arg(QLatin1String(subcodigos)));
        Abre();
        Muestra("P002");
        Opcion("Modificar");
        // A failed ASSERT in a helper ends the helper and not the test that called it; the test
        // goes on and fails again on its own checks.
        ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
        Pestanas()->setCurrentIndex(selPRODUCTO::Subcodigos);
        ASSERT_EQ(Pestanas()->currentIndex(), selPRODUCTO::Subcodigos);
    }
    Grid* SCOD() { return Rejilla("SCOD"); }
    // Row 0 holds the headings. Column 0 is left out, so the "Talla -->" that a one-level grid
    // keeps in cell (0, 0) has to be checked apart; with more levels the label columns are
    // ordinary ones and do appear here.
    QStringList Titulos()
    {
        QStringList r;
        for (int c = 1; c <= SCOD()->MaxCols(); ++c) r << SCOD()->Celda_Texto(c, 0);
        return r;
    }
    // Reads the boxes of one row from left to right: 0 is no subcode, 1 active (A), 2 inactive
    // (I). Cells of another type are skipped, so a matrix row with one label column and two
    // colours gives two values, not three.
    QStringList Casillas(int fila)
    {
        QStringList r;
        for (int c = 1; c <= SCOD()->MaxCols(); ++c)
            if (SCOD()->Tipo(c, fila) == Celda_Casilla) r << QString::number(SCOD()->Valor_Casilla(c, fila));
        return r;
    }
    // The product's subcodes: levels, state and barcode.
    QString Guardados()
    {
        // concat_ws drops the levels that are NULL, so a one-level M reads "M/M|I|-" and a
        // two-level LAZ reads "LAZ/L/AZ|I|-". The outer coalesce turns no rows into an empty text,
        // which compares equal to QString().
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws('/', rtrim(SUBCODIGO_PRODUCTO), rtrim(SUBCODIGO_N1), rtrim(SUBCODIGO_N2), "
            "rtrim(SUBCODIGO_N3)) || '|' || ESTADO_SUBCODIGO || '|' || coalesce(rtrim(SUBCODIGO_BARRAS), '-'), ';' "
            "ORDER BY SUBCODIGO_PRODUCTO), '') FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'P002'"));
    }
    // The click makes the cell current so that the key acts on its row. On a box the click would
    // also move its state on, which is why the callers aim at the state list of a free grid.
    void Shift_Del(int col, int fila)
    {
        Pulsa_Celda(SCOD(), col, fila);
        QTest::keyClick(SCOD(), Qt::Key_Delete, Qt::ShiftModifier);
    }
};

TEST_F(Subcodigos, MarcarValoresLosGrabaConElProductoEnUnaSolaTransaccion)
{
    // With this set to S the save gives the subcodes a barcode; the tests that leave it alone read
    // back "-".
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET CODIGO_BARRAS_SUBCODIGO = 'S' WHERE CODIGO_PRODUCTO = 'P002'"));
    Modifica_P002("TAL", "('E01', 'P002', 'M', 'M', NULL, 'I')");
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}));
    EXPECT_EQ(SCOD()->Celda_Texto(0, 0), QStringLiteral("Talla -->"));
    EXPECT_EQ(SCOD()->MaxRows(), 1);
    EXPECT_EQ(Casillas(1), (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0")}));
    EXPECT_FALSE(Etiqueta("lblNota")->isVisible());

    // S goes from 0 to 1 and is the new row of this save; M is already stored as inactive and has
    // to keep that state.
    Pulsa_Celda(SCOD(), 1, 1);
    Caja("CODIGO_BARRAS")->setText(QStringLiteral("9900"));
    // Makes the database refuse the new subcode in the middle of the save. The product's barcode
    // still being 7502 afterwards shows that product and subcodes are written or undone together.
    bd->Ejecuta(QStringLiteral(
        "CREATE FUNCTION rechaza_subcodigo() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'Subcódigo rechazado por la prueba'; END $$;"
        "CREATE TRIGGER T_RECHAZA BEFORE INSERT ON IN_PRODUCTO_SUBCODIGO FOR EACH ROW EXECUTE FUNCTION rechaza_subcodigo();"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Subcódigo rechazado por la prueba")});
    EXPECT_EQ(Fila("CODIGO_BARRAS", "P002"), QStringLiteral("7502"));
    EXPECT_EQ(Guardados(), QStringLiteral("M/M|I|-"));
    EXPECT_FALSE(En_Transaccion());

    // The trigger goes first, because PostgreSQL will not drop a function that a trigger still
    // uses. The second Acepta retypes nothing, so it also shows that the failed save kept the
    // barcode and the tick on the form.
    bd->Ejecuta(QStringLiteral("DROP TRIGGER T_RECHAZA ON IN_PRODUCTO_SUBCODIGO; DROP FUNCTION rechaza_subcodigo();"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Fila("CODIGO_BARRAS", "P002"), QStringLiteral("9900"));
    // Each subcode gets the product's barcode followed by its values.
    EXPECT_EQ(Guardados(), QStringLiteral("M/M|I|9900M;S/S|A|9900S"));
}

// A box runs 0, 1, 2 and back to 0 with a click or the space bar. The step from 2 to 0 is the one
// that deletes, so it is the one that asks, and just when the subcode is stored.
TEST_F(Subcodigos, DesmarcarUnSubcodigoGuardadoPreguntaYLoBorraAlInstante)
{
    Modifica_P002("TAL", "('E01', 'P002', 'S', 'S', NULL, 'A'), ('E01', 'P002', 'M', 'M', NULL, 'A')");
    ASSERT_EQ(Casillas(1), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    // On to the third state: kept, inactive, nothing asked.
    Pulsa_Celda(SCOD(), 1, 1);
    EXPECT_EQ(SCOD()->Valor_Casilla(1, 1), 2);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Cleared: asked; No keeps it inactive.
    dialogos.Responde(Boton_No);
    QTest::keyClick(SCOD(), Qt::Key_Space);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta + QStringLiteral("S")});
    EXPECT_EQ(SCOD()->Valor_Casilla(1, 1), 2);
    // The box shows 2 while the table still says A: a change of state is written by the save,
    // unlike a deletion.
    EXPECT_EQ(Guardados(), QStringLiteral("M/M|A|-;S/S|A|-"));
    // Yes deletes it at once, before any save.
    dialogos.Responde(Boton_Si);
    QTest::keyClick(SCOD(), Qt::Key_Space);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta + QStringLiteral("S")});
    EXPECT_EQ(SCOD()->Valor_Casilla(1, 1), 0);
    EXPECT_EQ(Guardados(), QStringLiteral("M/M|A|-"));
    // A box with no stored subcode is cleared without a question; a right click makes it active.
    Pulsa_Celda(SCOD(), 3, 1);
    // The click took the empty box to 1; the two spaces take it to 2 and then 0.
    QTest::keyClick(SCOD(), Qt::Key_Space);
    QTest::keyClick(SCOD(), Qt::Key_Space);
    EXPECT_EQ(SCOD()->Valor_Casilla(3, 1), 0);
    Q_EMIT SCOD()->Click_Derecho(3, 1, QPoint());
    EXPECT_EQ(SCOD()->Valor_Casilla(3, 1), 1);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// Column 1 holds the size labels, so the colours start at column 2: AZ is 2 and RO is 3. The
// stored LVI uses the inactive colour and has no box at all.
TEST_F(Subcodigos, ConDosNivelesLasFilasSonLasTallasYLasColumnasLosColoresDeLaMarca)
{
    Modifica_P002("TCO", "('E01', 'P002', 'LAZ', 'L', 'AZ', 'I'), ('E01', 'P002', 'LVI', 'L', 'VI', 'A')");
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Talla | Color -->"), QStringLiteral("AZ"), QStringLiteral("RO")}));
    EXPECT_EQ(Textos_Columna(SCOD(), 1),
              (QStringList{QStringLiteral("S:Pequeña"), QStringLiteral("M:Mediana"), QStringLiteral("L:Grande")}));
    EXPECT_EQ(Casillas(3), (QStringList{QStringLiteral("2"), QStringLiteral("0")}));
    // The matrix's rows are its combinations: it never grows.
    Q_EMIT SCOD()->Avanza_Fin();
    EXPECT_EQ(SCOD()->MaxRows(), 3);
    // Column 3 is RO and row 2 is M, so the tick becomes subcode MRO, its level values put
    // together in order.
    Pulsa_Celda(SCOD(), 3, 2);
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The retired colour's subcode is not shown and stays as it was.
    EXPECT_EQ(Guardados(), QStringLiteral("LAZ/L/AZ|I|-;LVI/L/VI|A|-;MRO/M/RO|A|-"));
}

// Three sizes by two colours give six rows, with the third level across. The size is written on
// the first row of its group and left blank on the next, so a row's first level cannot be read
// from its own label.
TEST_F(Subcodigos, ConTresNivelesCadaTallaAgrupaSusColoresYCadaFilaTomaLaTallaDeSuGrupo)
{
    // LAZS must show up in row 5 (third size, first colour) under S, the first box of that row.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1, "
                               "SUBCODIGO_N2, SUBCODIGO_N3, ESTADO_SUBCODIGO) VALUES ('E01', 'P002', 'LAZS', 'L', 'AZ', 'S', 'I')"));
    Modifica_P002("TXT");
    ASSERT_EQ(Titulos(), (QStringList{QStringLiteral("Talla"), QStringLiteral("Color | Talla -->"), QStringLiteral("S"),
                                      QStringLiteral("M"), QStringLiteral("L")}));
    EXPECT_EQ(Textos_Columna(SCOD(), 1), (QStringList{QStringLiteral("S:Pequeña"), QString(), QStringLiteral("M:Mediana"),
                                                      QString(), QStringLiteral("L:Grande"), QString()}));
    EXPECT_EQ(Textos_Columna(SCOD(), 2), (QStringList{QStringLiteral("AZ:Azul"), QStringLiteral("RO:Rojo"), QStringLiteral("AZ:Azul"),
                                                      QStringLiteral("RO:Rojo"), QStringLiteral("AZ:Azul"), QStringLiteral("RO:Rojo")}));
    EXPECT_EQ(Casillas(5), (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")}));
    // Row 4 has a blank size: it belongs to the group opened by M in row 3 and its colour is RO.
    // Column 5 is L, which makes M, RO, L and the code MROL.
    Pulsa_Celda(SCOD(), 5, 4);
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Guardados(), QStringLiteral("LAZS/L/AZ/S|I|-;MROL/M/RO/L|A|-"));
}

TEST_F(Subcodigos, SubcodigosLibresSeGrabanEnterosYShiftDelBorraUnoGuardado)
{
    Modifica_P002("LIB");
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Libre"), QStringLiteral("Estado")}));
    EXPECT_TRUE(Etiqueta("lblNota")->isVisible());
    // List cells show "code: description", so the colon checks that free text is not cut there as
    // a list value would be.
    Escribe_Celda(SCOD(), 1, 1, QStringLiteral("A:B"));
    Elige_Celda(SCOD(), 2, 1, QStringLiteral("A"), forma);
    // Moving on past the end opens a blank row, which is not stored.
    Q_EMIT SCOD()->Avanza_Fin();
    EXPECT_EQ(SCOD()->MaxRows(), 2);
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Guardados(), QStringLiteral("A:B/A:B|A|-"));
    EXPECT_EQ(Textos_Columna(SCOD(), 1), (QStringList{QStringLiteral("A:B"), QString()}));
    EXPECT_EQ(Textos_Columna(SCOD(), 2), (QStringList{QStringLiteral("A: Activo"), QString()}));

    dialogos.Responde(Boton_No);
    Shift_Del(2, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta + QStringLiteral("A:B")});
    EXPECT_EQ(Textos_Columna(SCOD(), 1), (QStringList{QStringLiteral("A:B"), QString()}));
    dialogos.Responde(Boton_Si);
    Shift_Del(2, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta + QStringLiteral("A:B")});
    // The deleted row is emptied and not taken out: the grid still has two rows.
    EXPECT_EQ(Textos_Columna(SCOD(), 1), (QStringList{QString(), QString()}));
    EXPECT_EQ(Guardados(), QString());
}

// In this grid column 1 is the size list, column 2 the free text and column 3 the state. Changing
// either level of a stored row would make it another subcode, so the form asks before letting the
// old one go.
TEST_F(Subcodigos, RetocarElNivelDeUnSubcodigoLibreGuardadoPreguntaYConservaOBorra)
{
    Modifica_P002("TVL", "('E01', 'P002', 'MX1', 'M', 'X1', 'A')");
    ASSERT_EQ(Textos_Columna(SCOD(), 1), (QStringList{QStringLiteral("M: Mediana"), QString()}));
    // Kept: the old size comes back.
    dialogos.Responde(Boton_No);
    Elige_Celda(SCOD(), 1, 1, QStringLiteral("L"), forma);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta + QStringLiteral("M.X1")});
    EXPECT_EQ(SCOD()->Celda_Texto(1, 1), QStringLiteral("M: Mediana"));
    // Typing over the free text: kept, a new row opens for what is typed.
    dialogos.Responde(Boton_No);
    Escribe_Celda(SCOD(), 2, 1, QStringLiteral("X2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta + QStringLiteral("M.X1")});
    // The new row opens above the stored one, which moves down to row 2; the table is unchanged
    // because nothing was saved.
    EXPECT_EQ(Textos_Columna(SCOD(), 2), (QStringList{QStringLiteral("X2"), QStringLiteral("X1"), QString()}));
    EXPECT_EQ(Guardados(), QStringLiteral("MX1/M/X1|A|-"));
}

// One case: the subcode type to give P002, and the level title in capitals that ends the message
// about the missing value.
struct Incompleta {
    const char* tipo;
    const char* mensaje;
};
class FilaIncompleta : public Subcodigos, public ::testing::WithParamInterface<Incompleta> {};

TEST_P(FilaIncompleta, SeRechazaAntesDeEscribirNada)
{
    Modifica_P002(GetParam().tipo);
    // An edit to the product itself, used as a witness: if the save wrote the product before
    // checking the subcodes, the stored "Camisa" would change.
    Caja("DESCRIPCION_CORTA_PRODUCTO")->setText(QStringLiteral("Otra"));
    // Wrapped in QLatin1String to compare the text; two bare char pointers would compare
    // addresses.
    if (QLatin1String(GetParam().tipo) == QLatin1String("TVL")) {
        // A size and a state, the free level left empty.
        Elige_Celda(SCOD(), 1, 1, QStringLiteral("M"), forma);
        Elige_Celda(SCOD(), 3, 1, QStringLiteral("A"), forma);
    } else {
        // The cut has no active value: the rows have sizes but no cut.
        ASSERT_EQ(Titulos(), (QStringList{QStringLiteral("Talla"), QStringLiteral("Corte | Talla -->"), QStringLiteral("S"),
                                          QStringLiteral("M"), QStringLiteral("L")}));
        // Column 4 is the third-level size M, after the two label columns and S. The box can be
        // ticked although its row lacks a cut, so the refusal has to come from the save.
        Pulsa_Celda(SCOD(), 4, 2);
        ASSERT_EQ(SCOD()->Valor_Casilla(4, 2), 1);
    }
    // Leaves the subcode tab so that finding it current after the save proves the form went back
    // to the faulty row's tab.
    Pestanas()->setCurrentIndex(selPRODUCTO::General);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: ") + QLatin1String(GetParam().mensaje)});
    EXPECT_EQ(Pestanas()->currentIndex(), selPRODUCTO::Subcodigos);
    EXPECT_EQ(Fila("DESCRIPCION_CORTA_PRODUCTO", "P002"), QStringLiteral("Camisa"));
    EXPECT_EQ(Guardados(), QString());
}

INSTANTIATE_TEST_SUITE_P(Subcodigos, FilaIncompleta,
                         ::testing::Values(Incompleta{"TVL", "LIBRE"}, Incompleta{"TCT", "CORTE"}));

// The form stays in add mode after a save, so ticks left in the grid could pass to the next
// product. P011 gets the same type as P010, which makes a leftover M a valid subcode that would be
// stored.
TEST_F(Subcodigos, UnProductoNuevoSeGrabaConSusSubcodigosYElSiguienteNoLosHereda)
{
    Abre();
    Opcion("Agregar");
    ASSERT_EQ(Modo(), QStringLiteral("Agregando"));
    auto llena = [this](const char* codigo) {
        Caja("CODIGO_PRODUCTO")->setText(QLatin1String(codigo));
        Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setPlainText(QStringLiteral("Blusa"));
        Lista("SUGERENCIA_COMPRA")->setCurrentIndex(1);
        const std::pair<const char*, const char*> codigos[] = {{"CODIGO_TIPO_PROD", "TEL"}, {"CODIGO_TIPO_SUBCODIGO", "TAL"},
                                                               {"CODIGO_FAMILIA", "R"}, {"CODIGO_SUBFAMILIA", "CAM"},
                                                               {"CODIGO_MARCA", "BET"}};
        for (const auto& [caja, valor] : codigos) Caja(caja)->setText(QLatin1String(valor));
    };
    llena("P010");
    Pestanas()->setCurrentIndex(selPRODUCTO::Subcodigos);
    // The columns come from the type just typed in the form, as the product has no row in the
    // database yet.
    ASSERT_EQ(Titulos(), (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}));
    Pulsa_Celda(SCOD(), 2, 1);
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(SUBCODIGO_PRODUCTO) || ESTADO_SUBCODIGO, ',') "
                                       "FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'P010'")),
                  QStringLiteral("MA"));
    // The next product, saved without a look at its subcodes, has none.
    ASSERT_EQ(Modo(), QStringLiteral("Agregando"));
    llena("P011");
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Shows that P011 was really saved; without this, a count of 0 subcodes would prove nothing.
    EXPECT_EQ(Fila("rtrim(CODIGO_TIPO_SUBCODIGO)", "P011"), QStringLiteral("TAL"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'P011'")),
              QStringLiteral("0"));
}

// Both products share type and brand, so their grids have the same columns and a box left over
// from P002 would show: S must go back to 0 when P001 is read.
TEST_F(Subcodigos, CadaProductoLeidoMuestraSusPropiosSubcodigos)
{
    bd->Ejecuta(QStringLiteral(
        "UPDATE IN_PRODUCTO SET CODIGO_TIPO_SUBCODIGO = 'TAL', CODIGO_MARCA = 'BET' WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P001';"
        "INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1, "
        "ESTADO_SUBCODIGO) VALUES ('E01', 'P002', 'S', 'S', 'A'), ('E01', 'P001', 'L', 'L', 'I')"));
    Abre();
    Muestra("P002");
    EXPECT_EQ(Casillas(1), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")}));
    Muestra("P001");
    EXPECT_EQ(Casillas(1), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_TRUE(SCOD()->Bloqueada(1, 1));
    // The same signal sets an empty box to 1 in modify mode; while only looking, the box must stay
    // at 0.
    Q_EMIT SCOD()->Click_Derecho(1, 1, QPoint());
    EXPECT_EQ(SCOD()->Valor_Casilla(1, 1), 0);
}

TEST_F(Subcodigos, CambiarLaMarcaDeUnProductoConSubcodigosPreguntaYLosBorra)
{
    Modifica_P002("TCO", "('E01', 'P002', 'SRO', 'S', 'RO', 'A')");
    ASSERT_EQ(Casillas(1), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    Pestanas()->setCurrentIndex(selPRODUCTO::Clasificacion);
    QLineEdit* marca = Caja("CODIGO_MARCA");
    marca->setFocus();
    // The selection lets the first key replace the old brand. That key already raises the
    // question, and the single message expected after three keys shows it is not asked again once
    // the subcodes are gone.
    marca->selectAll();
    dialogos.Responde(Boton_Si);
    QTest::keyClicks(marca, QStringLiteral("ALF"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El producto tiene subcódigos que utilizan como base la marca actual. DESEA ELIMINAR LOS "
                                         "SUBCODIGOS Y DEFINIR UNA NUEVA MARCA?")});
    // Deleted on the answer, before Acepta; the new brand itself is stored by the save further
    // down.
    EXPECT_EQ(Guardados(), QString());
    // The grid is built again for the new brand, which has no colours.
    Pestanas()->setCurrentIndex(selPRODUCTO::Subcodigos);
    // With no colours the label column is all that remains, and the save must still accept the
    // product.
    EXPECT_EQ(Titulos(), QStringList{QStringLiteral("Talla | Color -->")});
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Fila("rtrim(CODIGO_MARCA)", "P002"), QStringLiteral("ALF"));
}

}  // namespace
