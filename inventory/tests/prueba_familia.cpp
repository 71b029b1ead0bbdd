/*
 * Drives the product family form, with its grid of subfamilies, against the test database and
 * checks both the screen and the stored rows. Each case starts from empty family tables, inserts
 * what it needs by SQL and then works the form through Alt keys, typed text and grid cells. Each
 * table is read back as one string, so a single comparison also shows rows that should not be
 * there. Rows the form has to show are inserted before Abre. Messages gather in dialogos until a
 * Toma call takes them, and the answer to a question is queued before the step that raises it.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Dialogos.h"
#include "inventory/selFAMILIA.h"
#include "inventory/tests/PruebaClasificacion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class Familias : public PruebaClasificacion<selFAMILIA> {
protected:
    QString Nombre() const override { return QStringLiteral("selFAMILIA"); }
    QString Titulo() const override { return QStringLiteral("Familias de producto"); }
    void SetUp() override
    {
        PruebaClasificacion::SetUp();
        // Subfamilies go before families, so that no subfamily row is left without its family in
        // between.
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_SUBFAMILIA; DELETE FROM IN_FAMILIA;"));
    }
    // The short description is not given, so it reads back as 'Null' in Familias_En_BD. The values
    // go between quotes as they are and must not hold an apostrophe.
    void Familia(const char* codigo, const char* nombre, const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, ESTADO_FAMILIA) "
                                   "VALUES ('%1', '%2', '%3', 'A')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre)));
    }
    // No column names are listed, so the values have to follow the order of the table's columns.
    // %3 is used twice: code DEP also gives the description "Sub DEP".
    void Subfamilia(const char* familia, const char* codigo, const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_SUBFAMILIA VALUES ('%1', '%2', '%3', 'Sub %3', Null, '%4')")
                        .arg(QLatin1String(empresa), QLatin1String(familia), QLatin1String(codigo), QLatin1String(estado)));
    }
    // Reads every company's families as "E01CAL|Calzado|Null|A", joined by ';' in key order.
    // Joining text with a null gives null and string_agg skips nulls, so without the inner
    // coalesce a family with no short description would vanish from the result. The outer one
    // turns the null of an empty table into ''.
    QString Familias_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(CODIGO_EMPRESA || rtrim(CODIGO_FAMILIA) || '|' || DESCRIPCION_FAMILIA || '|' || "
            "coalesce(DESCRIPCION_CORTA_FAMILIA, 'Null') || '|' || ESTADO_FAMILIA, ';' ORDER BY CODIGO_EMPRESA, CODIGO_FAMILIA), "
            "'') FROM IN_FAMILIA"));
    }
    // Same form as Familias_En_BD with the subfamily after a slash, as in "E01CAL/DEP|Sub
    // DEP|Null|A".
    QString Subfamilias_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(CODIGO_EMPRESA || rtrim(CODIGO_FAMILIA) || '/' || rtrim(CODIGO_SUBFAMILIA) || '|' || "
            "DESCRIPCION_SUBFAMILIA || '|' || coalesce(DESCRIPCION_CORTA_SUBFAMILIA, 'Null') || '|' || ESTADO_SUBFAMILIA, ';' "
            "ORDER BY CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA), '') FROM IN_SUBFAMILIA"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_FAMILIA"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_FAMILIA"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_FAMILIA"); }
};

TEST_F(Familias, AgregarGrabaLaFamiliaConSusSubfamilias)
{
    Abre();
    Comprueba_Que_Cabe();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Familias de producto (selFAMILIA)"));
    EXPECT_EQ(forma->Marco_Detalle->objectName(), QStringLiteral("frmSUBFAMILIAS"));
    EXPECT_EQ(forma->Marco_Detalle->title(), QStringLiteral("          Sub-Familias"));
    EXPECT_EQ(Hijos()->objectName(), QStringLiteral("SUBFAMILIA"));
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Descripción corta"),
                                      QStringLiteral("Estado")}));
    // The two state lists differ in wording, Activo for a subfamily and Activa for the family, so
    // each is checked by itself.
    EXPECT_EQ(Hijos()->Lista_Combo(4, 1), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}));
    EXPECT_EQ(Estado()->itemText(0), QStringLiteral("A: Activa"));

    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("cal"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Calzado"));
    Llena(1, {QStringLiteral("dep"), QStringLiteral("Deportivo: correr"), QString(), QStringLiteral("A")}, 4);
    // Row 2 stays blank between two filled rows: the save has to pass over it, neither storing it
    // nor refusing the family because of it.
    Llena(3, {QStringLiteral("VES"), QStringLiteral("Vestir"), QStringLiteral("Formal"), QStringLiteral("I")}, 4);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The codes were typed in lower case and are stored as CAL and DEP.
    EXPECT_EQ(Familias_En_BD(), QStringLiteral("E01CAL|Calzado|Null|A"));
    EXPECT_EQ(Subfamilias_En_BD(), QStringLiteral("E01CAL/DEP|Deportivo: correr|Null|A;E01CAL/VES|Vestir|Formal|I"));
    // After the save the form is ready for another family: still adding, with one blank row in the
    // grid.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Hijos()->MaxRows(), 1);

    Alt('C');
    Alt('P');
    // Now the grid is filled from the table, so the gap of row 2 is gone and one blank row follows
    // the last subfamily. The colon inside "Deportivo: correr" must not cut the description,
    // although the state texts use a colon after their code.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("DEP"), QStringLiteral("VES"), QString()}));
    EXPECT_EQ(Columna(2), (QStringList{QStringLiteral("Deportivo: correr"), QStringLiteral("Vestir"), QString()}));
    EXPECT_EQ(Columna(4), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo"), QString()}));
}

TEST_F(Familias, UnaSubfamiliaIncompletaNoGrabaNiLaFamilia)
{
    Familia("CAL", "Calzado");
    Abre();
    Alt('M');
    Descripcion()->setPlainText(QStringLiteral("Calzado nuevo"));
    Llena(1, {QStringLiteral("DEP"), QStringLiteral("Deportivo"), QString(), QStringLiteral("A")}, 4);
    // This row has no state. Row 1 is complete, yet it must not be stored either, nor the new
    // description of the family.
    Llena(2, {QStringLiteral("VES"), QStringLiteral("Vestir")}, 4);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: ESTADO")});
    EXPECT_EQ(Familias_En_BD(), QStringLiteral("E01CAL|Calzado|Null|A"));
    // A null QString compares equal to the '' that the query gives for an empty table.
    EXPECT_EQ(Subfamilias_En_BD(), QString());
    // The cursor is left on the missing value, the state in column 4 of row 2.
    EXPECT_EQ(Hijos()->ActiveRow(), 2);
    EXPECT_EQ(Hijos()->ActiveCol(), 4);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

TEST_F(Familias, LaMismaSubfamiliaEnDosFamiliasSeBorraSoloEnLaSuya)
{
    Familia("CAL", "Calzado");
    Familia("ROP", "Ropa");
    Familia("CAL", "Calzado de otra empresa", "E02");
    Subfamilia("CAL", "DEP");
    Subfamilia("CAL", "NIN");
    Subfamilia("ROP", "DEP");
    Subfamilia("ROP", "VES", "I");
    // DEP now exists under CAL and ROP of E01 and under CAL of E02, so a delete that left out any
    // part of the key would take too many rows.
    Subfamilia("CAL", "DEP", "A", "E02");
    Abre();
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("DEP"), QStringLiteral("NIN"), QString()}));
    Alt('M');
    dialogos.Responde(Boton_Si);
    Quita(2, 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la subfamilia: DEP?")});
    // The rows below move up and the grid keeps its three rows, now with two blank ones.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("NIN"), QString(), QString()}));
    // Gone even though the change is cancelled.
    Alt('L');
    EXPECT_EQ(Subfamilias_En_BD(), QStringLiteral("E01CAL/NIN|Sub NIN|Null|A;E01ROP/DEP|Sub DEP|Null|A;"
                                                  "E01ROP/VES|Sub VES|Null|I;E02CAL/DEP|Sub DEP|Null|A"));

    // Deleting a family takes all its subfamilies, and only them.
    Alt('U');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("ROP"));
    EXPECT_EQ(Columna(4), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo"), QString()}));
    Alt('E');
    Alt('R');
    // The subfamilies go along with the family without a question or a message for each.
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Familias_En_BD(), QStringLiteral("E01CAL|Calzado|Null|A;E02CAL|Calzado de otra empresa|Null|A"));
    EXPECT_EQ(Subfamilias_En_BD(), QStringLiteral("E01CAL/NIN|Sub NIN|Null|A;E02CAL/DEP|Sub DEP|Null|A"));
    // The form moves on to the family that is left in the company.
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("CAL"));
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("NIN"), QString()}));
}

TEST_F(Familias, LoQueUnProductoNombraNoSeBorra)
{
    Familia("CAL", "Calzado");
    Subfamilia("CAL", "DEP");
    Subfamilia("CAL", "NIN");
    Producto("NK", "CAL", "DEP");
    // Both tables in one string, so that one comparison later shows that nothing changed in
    // either.
    const QString antes = Familias_En_BD() + QLatin1Char('#') + Subfamilias_En_BD();
    Abre();
    Alt('M');
    dialogos.Responde(Boton_Si);
    Quita(2, 1);
    // The refusal comes after the confirmation, so both texts are expected, in this order.
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("Está seguro de eliminar la subfamilia: DEP?"),
                           QStringLiteral("No se puede eliminar la subfamilia DEP de la familia CAL: está en uso en la tabla "
                                          "IN_PRODUCTO")}));
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("DEP"), QStringLiteral("NIN"), QString()}));
    EXPECT_EQ(Familias_En_BD() + QLatin1Char('#') + Subfamilias_En_BD(), antes);

    // Nor the family, nor the subfamily the product does not name.
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar la subfamilia DEP de la familia CAL: está en uso en la tabla "
                                         "IN_PRODUCTO")});
    EXPECT_EQ(Familias_En_BD() + QLatin1Char('#') + Subfamilias_En_BD(), antes);
    // The refused delete leaves the form in its mode, and the transaction has to be closed, or
    // later statements on the connection would still run inside it.
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(En_Transaccion());
}

TEST_F(Familias, CambioDeEmpresaLeeSusFamiliasYSubfamilias)
{
    Familia("CAL", "Calzado");
    Familia("ROP", "Ropa", "E02");
    Subfamilia("ROP", "VES", "A", "E02");
    Abre();
    ventana.empresa = QStringLiteral("E02");
    // The form stays open while the company changes, and rereads its list and grid here.
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROP")});
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("VES"), QString()}));
    // The state list of column 4 has to survive the refilling of the grid.
    EXPECT_EQ(Hijos()->Lista_Combo(4, 1), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")}));
}

// A row refused at Aceptar, then a click on the list beside its rows: the subfamilies typed stay
// in the grid, and the next save stores them all.
TEST_F(Familias, UnClicJuntoALaListaTrasElRechazoConservaLasSubfamilias)
{
    Familia("CAL", "Calzado");
    Subfamilia("CAL", "DEP");
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("ROP"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Ropa"));
    Llena(1, {QStringLiteral("CAM"), QStringLiteral("Camisas"), QString(), QStringLiteral("A")}, 4);
    Llena(2, {QStringLiteral("PAN"), QStringLiteral("Pantalones")}, 4);
    // Column 4 of row 2 is the state left out above, and "A" is the value that completes the row.
    Rechazo_Y_Clic_Junto_A_La_Lista(QStringLiteral("ESTADO"), 4, 2, QStringLiteral("A"));
    EXPECT_EQ(Subfamilias_En_BD(),
              QStringLiteral("E01CAL/DEP|Sub DEP|Null|A;E01ROP/CAM|Camisas|Null|A;E01ROP/PAN|Pantalones|Null|A"));
}

}  // namespace
