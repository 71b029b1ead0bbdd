// The sellers form: the seller and its brand and family limits saved together, the limits
// rewritten at every save, the login picked from the company's users, and a change of company.
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "sales/selVENDEDOR.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/PruebaLista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Both the expected window title and the configuration section cleared in SetUp; the leading space
// belongs to it.
const QString Seccion_Forma = QStringLiteral(" Vendedores (selVENDEDOR)");

// Fixture for the sellers form. Users, companies, brands and families are inserted once, while
// sellers and limits start empty in every test. Brand and family limits share one table, told
// apart by type M or F, though the form shows them in two grids. Tests write rows with Vendedor
// and Limite, act on the form, and compare the tables through Vendedores_En_BD and Limites_En_BD.
class Vendedores : public PruebaCatalogo<selVENDEDOR> {
protected:
    // The rows are chosen for contrasts the tests rely on: ana belongs to E01 and otro only to
    // E02, brand AD is inactive, PU is E02's one brand, and E02 has no families. The base call
    // comes first because it has to leave bd ready.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Ventas', 1), ('ana', 'Ana María', 'López Díaz', 0), ('otro', 'Otro', 'Ajeno', 0);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01'), ('ana', 'E01'), ('otro', 'E02');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, DESCRIPCION_CORTA_MARCA, ESTADO_MARCA) VALUES "
            "('E01', 'NK', 'Marca NK', 'Nika', 'A'), ('E01', 'AD', 'Marca AD', 'Adis', 'I'), ('E02', 'PU', 'Marca PU', 'Puma', 'A');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA) VALUES "
            "('E01', '01', 'Calzado', 'Calzado'), ('E01', '02', 'Ropa', 'Ropa');")
                        .arg(bd->Usuario()));
    }
    // Removes limits before sellers and leaves the catalogues alone. The company is set before the
    // form is opened, since the form lists that company's sellers and brands.
    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_VENDEDOR_FAMILIA_MARCA; DELETE FROM GN_VENDEDOR;"));
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion_Forma);
    }
    // Inserts a seller without the form. The login is ana for each of them, and the short name is
    // left out, so it reads back as Null. The name goes through fromUtf8 because, unlike the
    // codes, it may carry accents.
    void Vendedor(const char* codigo, const char* nombre, const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR, "
                                   "USUARIO) VALUES ('%1', '%2', '%3', '%4', 'ana')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre), QLatin1String(estado)));
    }
    // tipo is "M" for a brand and "F" for a family; the company is always E01. The insert names no
    // columns, so the values must follow the table's column order.
    void Limite(const char* vendedor, const char* codigo, const char* tipo)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('E01', '%1', '%2', '%3')")
                        .arg(QLatin1String(vendedor), QLatin1String(codigo), QLatin1String(tipo)));
    }
    // One text for all sellers of every company, for example "V2|Dos|Null|I|ana": code, name,
    // short name, state, login. The coalesce calls keep a null column from wiping out its row, and
    // an empty table from giving null.
    QString Vendedores_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_VENDEDOR) || '|' || NOMBRE_VENDEDOR || '|' || "
            "coalesce(NOMBRE_CORTO_VENDEDOR, 'Null') || '|' || ESTADO_VENDEDOR || '|' || coalesce(USUARIO, 'Null'), ';' "
            "ORDER BY CODIGO_VENDEDOR), '') FROM GN_VENDEDOR"));
    }
    // Gives texts such as "V1/F02;V1/MNK". Families come before brands because the type is part of
    // the order, so the expected texts do not depend on the order of insertion.
    QString Limites_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_VENDEDOR) || '/' || TIPO_LIMITANTE || rtrim(CODIGO_LIMITANTE), ';' "
            "ORDER BY CODIGO_VENDEDOR, TIPO_LIMITANTE, CODIGO_LIMITANTE), '') FROM GN_VENDEDOR_FAMILIA_MARCA"));
    }
    void Elige(Grid* grid, int fila, const QString& codigo) { Elige_Celda(grid, 1, fila, codigo, forma); }
    // The code of each row of a grid, the last (blank) one included.
    static QStringList Codigos_Grid(Grid* grid)
    {
        // Keeps what stands before the colon, without padding: "01: Calzado" gives "01", and a
        // blank row gives an empty text.
        QStringList r;
        for (const QString& t : Textos_Columna(grid, 1)) r << t.section(QLatin1Char(':'), 0, 0).trimmed();
        return r;
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_VENDEDOR"); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>("NOMBRE_VENDEDOR"); }
    QLineEdit* Usuario() { return Campo<QLineEdit>("USUARIO"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_VENDEDOR"); }
    QString Modo() { return forma->Mantenimiento->title(); }
};

// Goes from the opening state to two saved sellers, one with limits and one without, and checks
// that repeated and blank rows of the grids do not reach the table.
TEST_F(Vendedores, AgregarGrabaElVendedorConSusMarcasYFamiliasUnaVezCadaUna)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    Comprueba_Etiquetas({
        {"CODIGO_VENDEDOR", "Código :"}, {"NOMBRE_VENDEDOR", "Nombre completo :"}, {"NOMBRE_CORTO_VENDEDOR", "Nombre usual :"},
        {"ESTADO_VENDEDOR", "Estado :"}, {"USUARIO", "Usuario :"}});
    EXPECT_EQ(forma->frmDATOS->title(), QStringLiteral("Exclusividad para venta "));
    EXPECT_EQ(forma->MARCA->Celda_Texto(1, 0), QStringLiteral("Marca"));
    EXPECT_EQ(forma->FAMILIA->Celda_Texto(1, 0), QStringLiteral("Familia"));
    // Every brand of the company, retired ones too; none of another company.
    QStringList marcas;
    // simplified() squeezes the padding of the codes to one space, giving "AD : Adis". The list is
    // then sorted, so its order in the grid is not under test.
    for (const QString& m : forma->MARCA->Lista_Combo(1, 1)) marcas << m.simplified();
    marcas.sort();
    EXPECT_EQ(marcas, (QStringList{QStringLiteral("AD : Adis"), QStringLiteral("NK : Nika")}));
    // The grids are locked while only looking; adding unlocks them, as checked below.
    EXPECT_TRUE(forma->MARCA->Bloqueada(1, 1));
    Comprueba_Detalle_Cabe({forma->frmDATOS, Usuario(), forma->desUSUARIO});

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    // The state cannot be chosen while adding: a new seller starts as active.
    EXPECT_FALSE(Estado()->isEnabled());
    EXPECT_FALSE(forma->MARCA->Bloqueada(1, 1));
    QTest::keyClicks(Codigo(), QStringLiteral("v1"));
    Nombre()->setPlainText(QStringLiteral("Juan Pérez"));
    // The same brand twice, a blank row between: stored once, the blank not at all.
    Elige(forma->MARCA, 1, QStringLiteral("NK"));
    // Two rows are added so that row 2 stays blank and NK is repeated in row 3.
    Agrega_Fila(forma->MARCA, true);
    Agrega_Fila(forma->MARCA, true);
    Elige(forma->MARCA, 3, QStringLiteral("NK"));
    Elige(forma->FAMILIA, 1, QStringLiteral("02"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The code typed as v1 is stored as V1; the short name and login were never filled in and are
    // stored as null.
    EXPECT_EQ(Vendedores_En_BD(), QStringLiteral("V1|Juan Pérez|Null|A|Null"));
    // Three brand rows on screen, two with NK and one blank, end as the single MNK.
    EXPECT_EQ(Limites_En_BD(), QStringLiteral("V1/F02;V1/MNK"));
    // Ready for the next one.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Codigo()->text(), QString());
    EXPECT_EQ(Codigos_Grid(forma->MARCA), QStringList{QString()});
    EXPECT_EQ(Codigos_Grid(forma->FAMILIA), QStringList{QString()});
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("V1")});

    // Without limits: a seller of every brand and family.
    QTest::keyClicks(Codigo(), QStringLiteral("V2"));
    QTest::keyClicks(Nombre(), QStringLiteral("Sin limites"));
    Alt('R');
    // Still only V1's limits: a seller with both grids blank gets no rows at all.
    EXPECT_EQ(Limites_En_BD(), QStringLiteral("V1/F02;V1/MNK"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
}

// Covers the rest of a seller's life: its limits are read into the grids, rewritten on
// modification, and removed with it on deletion.
TEST_F(Vendedores, ModificarReescribeLosLimitesYEliminarBorraVendedorYLimites)
{
    Vendedor("V1", "Uno");
    Vendedor("V2", "Dos", "I");
    Limite("V1", "NK", "M");
    Limite("V1", "AD", "M");
    Limite("V1", "01", "F");
    Abre();
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Uno"));
    // AD was inserted after NK but is shown first, so the grid follows the code, with a blank row
    // at the end for adding.
    EXPECT_EQ(Codigos_Grid(forma->MARCA), (QStringList{QStringLiteral("AD"), QStringLiteral("NK"), QString()}));
    EXPECT_EQ(Codigos_Grid(forma->FAMILIA), (QStringList{QStringLiteral("01"), QString()}));
    // The login's user is named beside it, while the stored name stays.
    EXPECT_EQ(forma->desUSUARIO->text(), QStringLiteral("López Díaz, Ana María"));
    // Moves on to V2, which has no limits: V1's brands must not stay in the grid. Alt('P') then
    // returns to V1.
    Alt('T');
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactivo"));
    EXPECT_EQ(Codigos_Grid(forma->MARCA), QStringList{QString()});
    Alt('P');

    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_FALSE(Codigo()->isEnabled());
    // One brand dropped (its row emptied), a family changed.
    forma->MARCA->Selecciona_Item_Combo(1, 1, -1);
    forma->MARCA->Asigna_Texto(1, 1, QString());
    Elige(forma->FAMILIA, 1, QStringLiteral("02"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // AD is gone, NK stays, and family 01 has given way to 02 instead of being kept beside it.
    EXPECT_EQ(Limites_En_BD(), QStringLiteral("V1/F02;V1/MNK"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // After the save the emptied row has closed up: NK moves to row 1 and one blank row follows.
    EXPECT_EQ(Codigos_Grid(forma->MARCA), (QStringList{QStringLiteral("NK"), QString()}));

    // Deleting asks nothing, takes the limits with the seller and shows the first seller.
    Alt('E');
    EXPECT_TRUE(forma->MARCA->Bloqueada(1, 1));
    // Alt('E') only enters the deleting mode and locks the grids; this key carries the deletion
    // out.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Limites_En_BD(), QString());
    EXPECT_EQ(Vendedores_En_BD(), QStringLiteral("V2|Dos|Null|I|ana"));
    // The form stays in deleting mode with V2 now on screen, so a further Alt('R') would act on
    // V2.
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("V2"));
}

// Makes the save fail at a limit, not at the seller, to check that a seller is not stored without
// its limits and that the user's typing survives.
TEST_F(Vendedores, UnLimiteQueNoSeGrabaDeshaceTodoElGrabado)
{
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("V9"));
    QTest::keyClicks(Nombre(), QStringLiteral("Nueve"));
    Elige(forma->FAMILIA, 1, QStringLiteral("01"));
    // The family is gone from the catalogue meanwhile, and the limits refuse what is not one.
    bd->Ejecuta(QStringLiteral("ALTER TABLE GN_VENDEDOR_FAMILIA_MARCA ADD CONSTRAINT prueba_solo_marcas CHECK (TIPO_LIMITANTE = 'M')"));
    // The constraint accepts only type M, so the family limit is refused by the database while the
    // seller's own data are acceptable. An empty GN_VENDEDOR therefore shows that the whole save
    // was undone.
    Alt('R');
    // The table serves the whole suite; left in place, the constraint would refuse the family
    // limits of other tests.
    bd->Ejecuta(QStringLiteral("ALTER TABLE GN_VENDEDOR_FAMILIA_MARCA DROP CONSTRAINT prueba_solo_marcas"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Vendedores_En_BD(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The refused data are still on screen, and the family grid is at row 1, the row that failed,
    // ready to be corrected.
    EXPECT_EQ(Codigo()->text(), QStringLiteral("V9"));
    EXPECT_EQ(forma->FAMILIA->ActiveRow(), 1);
}

// The login can be typed or picked from a list, and either way it governs the name beside it and
// the seller's own name. The test takes both routes and then saves.
TEST_F(Vendedores, ElUsuarioSeEligeDeLosDeLaEmpresaYDaSuNombre)
{
    Vendedor("V1", "Uno");
    Abre();
    Alt('M');
    // A login that is not a user of the company empties both names.
    Usuario()->clear();
    // otro does exist as a user but is tied only to E02, so in E01 it counts as unknown, and even
    // the stored name "Uno" is emptied.
    QTest::keyClicks(Usuario(), QStringLiteral("otro"));
    EXPECT_EQ(forma->desUSUARIO->text(), QString());
    EXPECT_EQ(Nombre()->toPlainText(), QString());

    // The script is handed over before the double click because the list opens during that click.
    // It has to end by pressing a button, or the dialog would stay open and the test would not go
    // on.
    dialogos.Guion([this](QDialog& d) {
        // The cast is unchecked and relies on the dialog opened here being a FormaLista; the title
        // is checked right after.
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de usuarios  (lisUSUARIO)"));
        EXPECT_EQ(Encabezados_Lista(l), (QStringList{QStringLiteral("Código"), QStringLiteral("Apellidos"), QStringLiteral("Nombres")}));
        // Only the company's users, inactive ones too.
        EXPECT_EQ(Filas_Lista(l), (QStringList{QStringLiteral("ana|López Díaz|Ana María"), bd->Usuario() + QStringLiteral("|Ventas|Prueba")}));
        // The first header click sorts descending.
        l.Registros_ColumnClick(1);
        EXPECT_EQ(l.Registros->Item(1)->text(0).trimmed(), bd->Usuario());
        // Rows count from 1. With the order reversed, ana is in row 2, and that is the row to
        // accept.
        l.Registros->setCurrentItem(l.Registros->Item(2));
        l.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    QTest::mouseDClick(Usuario(), Qt::LeftButton);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Usuario()->text(), QStringLiteral("ana"));
    EXPECT_EQ(forma->desUSUARIO->text(), QStringLiteral("López Díaz, Ana María"));
    // The same user gives two texts: surnames first beside the login, and given names first as the
    // seller's name, replacing what was there.
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Ana María López Díaz"));

    // F4 opens it too; a cancelled list changes nothing.
    dialogos.Guion([](QDialog& d) { static_cast<FormaLista&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); });
    QTest::keyClick(Usuario(), Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Usuario()->text(), QStringLiteral("ana"));
    forma->activateWindow();
    // The lists took the activation away from the form. The wait makes sure it is active again
    // before Alt('R') is sent, and the test stops here if it is not.
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Choosing a login also changed the stored name: "Uno" has become "Ana María López Díaz".
    EXPECT_EQ(Vendedores_En_BD(), QStringLiteral("V1|Ana María López Díaz|Null|A|ana"));

    // Nothing opens in delete mode.
    Alt('E');
    QTest::mouseDClick(forma->desUSUARIO, Qt::LeftButton);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
}

// The company is changed twice with the form open, first to one with sellers and then to one
// without, to see what is reloaded and what happens to the mode.
TEST_F(Vendedores, UnCambioDeEmpresaTraeSusVendedoresMarcasYFamilias)
{
    Vendedor("V1", "Uno");
    Vendedor("W1", "Otro", "A", "E02");
    Abre();
    Alt('M');
    // Only the main window's company changes here; the test then calls Refresh_data so that the
    // form takes it up.
    ventana.empresa = QStringLiteral("E02");
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("W1")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("W1"));
    // E02 has a seller to work on, so the modifying mode is kept. E03 below has none, and there
    // the form falls back to consulting.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    QStringList marcas;
    for (const QString& m : forma->MARCA->Lista_Combo(1, 1)) marcas << m.simplified();
    EXPECT_EQ(marcas, QStringList{QStringLiteral("PU : Puma")});
    // E02 has no families: the grid keeps the list it had.
    EXPECT_EQ(forma->FAMILIA->Lista_Combo(1, 1).size(), 2);
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// Combo boxes and grid columns filled from a query waiting in the batch.
class LlenaCombo : public PruebaBD {};

// The query is queued with Agrega_SQL, and the next Llena_Combo_Consulta reads its rows, so the
// two calls go in pairs and in that order. The same function fills a combo box or a grid column,
// and the two differ when no rows come back.
TEST_F(LlenaCombo, CadaFilaDaCodigoSeparadorYDescripcion)
{
    // The char(5) cast pads the codes: "01" becomes five characters, then come the separator, a
    // space and the description, giving "01   : Calzado". Without a separator the space remains,
    // so four spaces stand before Calzado. A null description leaves just the code, the separator
    // and the space.
    const struct {
        const char* separador;
        QStringList esperado;
    } casos[] = {
        {":", {QStringLiteral("01   : Calzado"), QStringLiteral("02   : ")}},
        {"", {QStringLiteral("01    Calzado"), QStringLiteral("02    ")}},
    };
    for (const auto& caso : casos) {
        QComboBox combo;
        // An entry from before, which must be gone once the box is filled.
        combo.addItem(QStringLiteral("viejo"));
        Agrega_SQL(QStringLiteral("Select CAST(c AS char(5)), d From (Values ('01', 'Calzado'), ('02', Null)) v(c, d) Order by 1"));
        Llena_Combo_Consulta(&combo, QLatin1String(caso.separador));
        QStringList items;
        for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
        EXPECT_EQ(items, caso.esperado) << caso.separador;
        // Filling the box also selects its first row.
        EXPECT_EQ(combo.currentIndex(), 0);
        // No rows: the box is left empty.
        Agrega_SQL(QStringLiteral("Select '01', 'x' Where false"));
        Llena_Combo_Consulta(&combo, QLatin1String(caso.separador));
        EXPECT_EQ(combo.count(), 0);
    }
    Grid grid;
    // The column count is a global that the column definitions build on, so it starts from zero
    // here; Configura_Grid then follows once the column has been defined.
    Total_Columnas_Grid = 0;
    Define_Columna_Grid(QStringLiteral("Familia"), QStringLiteral("10"), false, QStringLiteral("C"), false, QStringLiteral("5"),
                        QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(&grid, QStringLiteral("prueba-LlenaCombo"), false, false, true, true, false, true, true, 0);
    // Two rows, so that the list can be seen to reach the whole column and not just one cell.
    grid.Asigna_MaxRows(2);
    Agrega_SQL(QStringLiteral("Select '01', 'Calzado' Union All Select '02', 'Ropa' Order by 1"));
    Llena_Combo_Consulta(&grid, 1, true);
    // These codes are not cast to char(5), so they carry no padding: "01: Calzado".
    const QStringList lista{QStringLiteral("01: Calzado"), QStringLiteral("02: Ropa")};
    EXPECT_EQ(grid.Lista_Combo(1, 1), lista);
    EXPECT_EQ(grid.Lista_Combo(1, 2), lista);
    // Unlike the combo box, which goes to its first entry, a grid cell gets the list with nothing
    // chosen.
    EXPECT_EQ(grid.Seleccion_Combo(1, 1), -1);
    Agrega_SQL(QStringLiteral("Select '03', 'x' Where false"));
    Llena_Combo_Consulta(&grid, 1, true);
    // No rows leaves the column's earlier list in place, where a combo box is emptied. The
    // families of E02 in the previous test behave the same way.
    EXPECT_EQ(grid.Lista_Combo(1, 2), lista);
    // This variable is shared between grids, so the call must not leave a list in it for whichever
    // column is set up next.
    EXPECT_EQ(Lista_Combo_Grid, QString());
}

}  // namespace
