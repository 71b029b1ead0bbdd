/*
 * Drives the selCOMPONENTE form with key presses and clicks, then compares the rows left in
 * IN_TIPO_VALOR and IN_VALOR_SUBCODIGO with what was typed. A test that needs stored rows seeds
 * them with Tipo before Abre, because the form loads its grid on opening. Edits go through Alt
 * keys and grid helpers, Alt('R') submits them, and the two _En_BD readers flatten each table into
 * one string for a single comparison. Questions shown on the way are answered and collected
 * through dialogos, so an answer must be queued before the action that asks.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Dialogos.h"
#include "inventory/selCOMPONENTE.h"
#include "inventory/tests/PruebaClasificacion.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class Componentes : public PruebaClasificacion<selCOMPONENTE> {
protected:
    QString Nombre() const override { return QStringLiteral("selCOMPONENTE"); }
    QString Titulo() const override { return QStringLiteral("Componentes para subcódigo de producto"); }
    void SetUp() override
    {
        // The base setup has to come first, since the deletes below go through bd. Values are
        // deleted before the types they belong to, so no value is ever left without its type.
        PruebaClasificacion::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_VALOR_SUBCODIGO; DELETE FROM IN_TIPO_VALOR;"));
    }
    // A type with its values, numbered in the order given.
    void Tipo(const char* codigo, const QStringList& valores, const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_VALOR VALUES ('%1', '%2', 'Tipo %2', 'Título %2')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo)));
        // Sequences start at 1, like the grid rows: Tipo("TAL", {S, M}) stores S as 1 and M as 2,
        // described as 'Valor S' and 'Valor M', both in state A.
        for (int i = 0; i < valores.size(); ++i)
            bd->Ejecuta(QStringLiteral("INSERT INTO IN_VALOR_SUBCODIGO VALUES ('%1', '%2', %3, '%4', 'Valor %4', 'A')")
                            .arg(QLatin1String(empresa), QLatin1String(codigo), QString::number(i + 1), valores.at(i)));
    }
    QString Tipos_En_BD()
    {
        // string_agg over no rows gives NULL, which coalesce turns into '' so that an empty table
        // equals QString(). Every company is included, and rtrim drops trailing blanks from the
        // code.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_TIPO_VALOR) || '|' || DESCRIPCION_TIPO_VALOR || '|' || TITULO_VALOR, ';' "
            "ORDER BY CODIGO_TIPO_VALOR), '') FROM IN_TIPO_VALOR"));
    }
    QString Valores_En_BD()
    {
        // The sequence follows the code directly, as in TAL2|M|Mediana|I, so a gap in the
        // numbering is visible. Rows of two companies that share code and sequence would come out
        // in no fixed order.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_TIPO_VALOR) || SECUENCIA_VALOR || '|' || rtrim(VALOR_SUBCODIGO) || '|' || "
            "DESCRIPCION_VALOR || '|' || ESTADO_VALOR, ';' ORDER BY CODIGO_TIPO_VALOR, SECUENCIA_VALOR), '') "
            "FROM IN_VALOR_SUBCODIGO"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_TIPO_VALOR"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_TIPO_VALOR"); }
    QLineEdit* Titulo_Valor() { return Campo<QLineEdit>("TITULO_VALOR"); }
};

TEST_F(Componentes, AgregarNumeraLosValoresEnElOrdenDeLaGrilla)
{
    Abre();
    Comprueba_Que_Cabe();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Componentes para subcódigo de producto (selCOMPONENTE)"));
    // Each label must point at its own field, since a label's mnemonic moves the focus to its
    // buddy. The temporary QByteArray lives until the end of the whole expression, so the pointer
    // from constData() is still valid during the lookup.
    for (const char* columna : {"CODIGO_TIPO_VALOR", "DESCRIPCION_TIPO_VALOR", "TITULO_VALOR"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(forma->Marco_Detalle->objectName(), QStringLiteral("frmVALORES"));
    EXPECT_EQ(forma->Marco_Detalle->title(), QStringLiteral("Valores del componente"));
    EXPECT_EQ(Hijos()->objectName(), QStringLiteral("VALOR"));
    EXPECT_EQ(Titulos(), (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Estado")}));
    // The row numbers are the sequence.
    EXPECT_TRUE(Hijos()->verticalHeader()->isVisibleTo(forma));
    EXPECT_EQ(Hijos()->Celda_Texto(0, 0), QStringLiteral("Sec."));

    Alt('A');
    // Typed in lower case on purpose: the code must be stored as TAL, and likewise the value s as
    // S, while descriptions keep their case.
    QTest::keyClicks(Codigo(), QStringLiteral("tal"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Tallas"));
    // The title is required too.
    Alt('R');
    EXPECT_TRUE(Titulo_Valor()->hasFocus());
    EXPECT_EQ(Tipos_En_BD(), QString());
    QTest::keyClicks(Titulo_Valor(), QStringLiteral("Talla"));
    Llena(1, {QStringLiteral("s"), QStringLiteral("Chica: S"), QStringLiteral("A")}, 3);
    // A blank row between two values does not leave a gap in the numbering.
    Llena(3, {QStringLiteral("M"), QStringLiteral("Mediana"), QStringLiteral("I")}, 3);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("TAL|Tallas|Talla"));
    // Grid rows 1 and 3 become sequences 1 and 2. The description keeps its ': ' whole, although
    // the state column uses the same separator to show its code and text.
    EXPECT_EQ(Valores_En_BD(), QStringLiteral("TAL1|S|Chica: S|A;TAL2|M|Mediana|I"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Hijos()->MaxRows(), 1);

    Alt('C');
    Alt('P');
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("S"), QStringLiteral("M"), QString()}));
    // The grid shows the state with its meaning, but the table holds only the letter.
    EXPECT_EQ(Columna(3), (QStringList{QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo"), QString()}));
}

TEST_F(Componentes, BorrarUnValorIntermedioRenumeraLosDemasAlGrabar)
{
    Tipo("TAL", {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")});
    Abre();
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL"),
                                       QString()}));
    Alt('M');
    dialogos.Responde(Boton_Si);
    Quita(2, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el valor: M?")});
    // Answering yes deletes the row at once, before Alt('R'), so sequences 1, 3 and 4 remain until
    // the save closes the gap by moving L to 2 and XL to 3.
    EXPECT_EQ(Valores_En_BD(), QStringLiteral("TAL1|S|Valor S|A;TAL3|L|Valor L|A;TAL4|XL|Valor XL|A"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Valores_En_BD(), QStringLiteral("TAL1|S|Valor S|A;TAL2|L|Valor L|A;TAL3|XL|Valor XL|A"));
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("XL"), QString()}));

    // A value typed over a stored one that is kept goes above it, and takes its place in the order.
    Pulsa_Celda(Hijos(), 1, 2);
    // Row 2 now holds L. Refusing its deletion keeps L, so the typed M needs a place of its own.
    dialogos.Responde(Boton_No);
    QTest::keyClick(Hijos(), Qt::Key_M);
    Hijos()->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el valor: L?")});
    // The empty first entry leaves the M already typed in the cell. On saving, M takes sequence 2,
    // L moves to 3 and XL to 4.
    Llena(2, {QString(), QStringLiteral("Media"), QStringLiteral("A")}, 3);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Valores_En_BD(), QStringLiteral("TAL1|S|Valor S|A;TAL2|M|Media|A;TAL3|L|Valor L|A;TAL4|XL|Valor XL|A"));
}

TEST_F(Componentes, UnValorRepetidoNoGrabaNada)
{
    Tipo("TAL", {QStringLiteral("S"), QStringLiteral("M")});
    // Both tables are captured together, so a change to the type that survived a failed save of
    // its values would show up as well.
    const QString antes = Tipos_En_BD() + QLatin1Char('#') + Valores_En_BD();
    Abre();
    Alt('M');
    Descripcion()->setPlainText(QStringLiteral("Tallas nuevas"));
    Llena(3, {QStringLiteral("L"), QStringLiteral("Grande"), QStringLiteral("A")}, 3);
    // Repeats the S of row 1. The description edit and the new L are valid by themselves, yet
    // neither may be stored.
    Llena(4, {QStringLiteral("S"), QStringLiteral("Otra chica"), QStringLiteral("A")}, 3);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Tipos_En_BD() + QLatin1Char('#') + Valores_En_BD(), antes);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Tallas nuevas"));
    // The cursor lands on the repeated code, in row 4, with the typed text intact so it can be
    // corrected.
    EXPECT_EQ(Hijos()->ActiveRow(), 4);
    EXPECT_EQ(Hijos()->ActiveCol(), 1);
    EXPECT_FALSE(En_Transaccion());

    // An incomplete value is named before anything is sent.
    Llena(4, {QString(), QString(), QString()}, 3);
    // Only the description of row 4 is emptied here; its code stays, so the row counts as
    // incomplete and not as blank.
    Hijos()->Asigna_Texto(2, 4, QString());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: DESCRIPCIÓN")});
    EXPECT_EQ(Tipos_En_BD() + QLatin1Char('#') + Valores_En_BD(), antes);
}

TEST_F(Componentes, EliminarElTipoEliminaSusValores)
{
    Tipo("COL", {QStringLiteral("A"), QStringLiteral("B")});
    Tipo("TAL", {QStringLiteral("S")});
    // The same code under another company, with a different value, shows whether the form keeps to
    // its own company's rows.
    Tipo("TAL", {QStringLiteral("X")}, "E02");
    Abre();
    // The form opens on COL, the first type by code, so that is the one deleted.
    Alt('E');
    EXPECT_TRUE(Hijos()->Bloqueada(1, 1));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("TAL|Tipo TAL|Título TAL;TAL|Tipo TAL|Título TAL"));
    EXPECT_EQ(Valores_En_BD(), QStringLiteral("TAL1|S|Valor S|A;TAL1|X|Valor X|A"));
    // The form moves on to the remaining TAL and lists S but not X, which belongs to E02.
    EXPECT_EQ(Columna(1), (QStringList{QStringLiteral("S"), QString()}));
}

// A value refused at Aceptar, then a click on the list beside its rows: the values typed stay in
// the grid, and the next save stores them all.
TEST_F(Componentes, UnClicJuntoALaListaTrasElRechazoConservaLosValores)
{
    Tipo("TAL", {QStringLiteral("S")});
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("COL"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Colores"));
    QTest::keyClicks(Titulo_Valor(), QStringLiteral("Color"));
    Llena(1, {QStringLiteral("R"), QStringLiteral("Rojo"), QStringLiteral("A")}, 3);
    // The state is left out, which is what makes the save stop at ESTADO, column 3 of row 2. The A
    // passed to the helper below completes the row.
    Llena(2, {QStringLiteral("V"), QStringLiteral("Verde")}, 3);
    Rechazo_Y_Clic_Junto_A_La_Lista(QStringLiteral("ESTADO"), 3, 2, QStringLiteral("A"));
    EXPECT_EQ(Valores_En_BD(), QStringLiteral("COL1|R|Rojo|A;COL2|V|Verde|A;TAL1|S|Valor S|A"));
}

}  // namespace
