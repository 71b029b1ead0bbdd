/*
 * Drives the maintenance form for payment types with keystrokes and field changes, then compares
 * the stored rows with the expected text. The fixture inserts the currencies once per suite and
 * empties the payment types before each test; a test then calls Abre, picks a mode with an Alt
 * key, fills the fields and saves with Alt+R. Widgets are reached by object name, and dialogs are
 * answered by scripts queued in dialogos beforehand. The last part leaves the form out and calls
 * the database function directly, to show that it refuses bad data by itself.
 */
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selOTRO_TIPO_PAGO.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <array>

namespace {

// One text with two uses: the window title the form must show and the settings section that SetUp
// clears. The leading space belongs to it.
const QString Seccion_Forma = QStringLiteral(" Otros tipos de pago (selOTRO_TIPO_PAGO)");

// Fixture shared by the form tests and the parameterized procedure tests. It adds the seed data,
// short accessors to the form's fields, and text summaries of the form and of the table, so that a
// whole state is compared in one check.
class OtrosTiposPago : public PruebaCatalogo<selOTRO_TIPO_PAGO> {
protected:
    static void SetUpTestSuite()
    {
        // Must run first: the inserts below need bd and its user. This function hides the base one
        // of the same name, so the base is not called unless it is named here.
        PruebaBD::SetUpTestSuite();
        // The currencies are chosen for the cases below. EUR is inactive, so the pick list omits
        // it although it can still be typed; MXN belongs to E02 only, so E01 may not use it; CAD
        // has a short name longer than the 15 characters a user can type in a title.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Pagos', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO, "
            "TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA) VALUES ('E01', 'GTQ', 'Quetzales', 'Quetzal', 'Q', 1, 'A'), "
            "('E01', 'USD', 'Dólares de EE.UU.', 'Dólares', '$', 7.8, 'A'), ('E01', 'EUR', 'Euros', 'Euros', 'E', 8.5, 'I'), "
            "('E01', 'CAD', 'Dólares canadienses', 'Dólares canadienses', 'C', 5.7, 'A'), "
            "('E02', 'MXN', 'Pesos', 'Pesos', '$', 0.4, 'A');"
            // A table of the sales documents that names the payment types.
            "CREATE TABLE T_FACTURA_OTROS (CODIGO_EMPRESA char(5), NUMERO integer, CODIGO_TIPO_PAGO char(5));"
            "GRANT SELECT ON T_FACTURA_OTROS TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The database outlives a single test, so both tables are emptied here. Tests can then
        // compare the whole content of GN_OTRO_TIPO_PAGO and not just their own row.
        bd->Ejecuta(QStringLiteral("DELETE FROM T_FACTURA_OTROS; DELETE FROM GN_OTRO_TIPO_PAGO;"));
        // Set before a test calls Abre. It matches the company of the rows that Tipo writes.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Settings saved under this section by an earlier test must not reach the form of the next
        // one.
        Borra_Configuracion(Seccion_Forma);
    }
    // Writes a row straight to the table, without the form or its checks. The text in valores is
    // raw SQL for the 13 columns after the code, from the description to the currency, so the
    // caller writes the quotes and each Null.
    void Tipo(const char* codigo, const char* valores)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_OTRO_TIPO_PAGO VALUES ('E01', '%1', %2)")
                        .arg(QLatin1String(codigo), QString::fromUtf8(valores)));
    }
    // Gives one text for the whole table: 14 fields per row joined by |, rows by ; in code order.
    // Optional columns become the word Null because concat_ws skips nulls, which would shift the
    // fields after them. With no rows string_agg returns null, and the outer coalesce turns that
    // into an empty text.
    QString Tipos_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws('|', rtrim(CODIGO_TIPO_PAGO), DESCRIPCION_TIPO_PAGO, "
            "coalesce(DESCRIPCION_CORTA_TIPO_PAGO, 'Null'), ESTADO_TIPO_PAGO, TIPO_COL1, TITULO_COL1, "
            "coalesce(TIPO_COL2, 'Null'), coalesce(TITULO_COL2, 'Null'), coalesce(TIPO_COL3, 'Null'), "
            "coalesce(TITULO_COL3, 'Null'), coalesce(TIPO_COL4, 'Null'), coalesce(TITULO_COL4, 'Null'), "
            "coalesce(TIPO_PAGO_ESPECIAL, 'Null'), coalesce(rtrim(CODIGO_MONEDA), 'Null')), ';' ORDER BY CODIGO_TIPO_PAGO), '') "
            "FROM GN_OTRO_TIPO_PAGO"));
    }

    // Searches by both type and object name. findChild returns null when either differs, and the
    // accessors below are used without a check, so a renamed widget crashes the test instead of
    // failing it neatly.
    template <typename T> T* Campo(const QString& nombre) { return forma->findChild<T*>(nombre); }
    QLineEdit* Codigo() { return Campo<QLineEdit>(QStringLiteral("CODIGO_TIPO_PAGO")); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>(QStringLiteral("DESCRIPCION_TIPO_PAGO")); }
    QComboBox* Estado() { return Campo<QComboBox>(QStringLiteral("ESTADO_TIPO_PAGO")); }
    QComboBox* Especial() { return Campo<QComboBox>(QStringLiteral("TIPO_PAGO_ESPECIAL")); }
    QLineEdit* Moneda() { return Campo<QLineEdit>(QStringLiteral("CODIGO_MONEDA")); }
    QLabel* Des_Moneda() { return Campo<QLabel>(QStringLiteral("desCODIGO_MONEDA")); }
    QComboBox* Clase(int n) { return Campo<QComboBox>(QStringLiteral("TIPO_COL%1").arg(n)); }
    QLineEdit* Titulo(int n) { return Campo<QLineEdit>(QStringLiteral("TITULO_COL%1").arg(n)); }
    QString Modo() { return forma->Mantenimiento->title(); }
    // Chooses by the start of the text, so "M" finds "M: Otra moneda" and " " finds the blank
    // kind. The loop does not stop at a match: with several the last one stays, and with none the
    // selection is left as it was.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // The four data items as the detail shows them: kind|title, and whether they can be changed.
    QString Datos()
    {
        QStringList r;
        // The mark |x depends on the kind box only; the title's own state is not read. For example
        // "N: Numérico|No. Vale|x;||x;||x;||x" is a locked first item followed by three locked
        // items with no kind and no title.
        for (int n = 1; n <= 4; ++n)
            r << Clase(n)->currentText() + QLatin1Char('|') + Titulo(n)->text() + (Clase(n)->isEnabled() ? "" : "|x");
        return r.join(QLatin1Char(';'));
    }
    // A script for the currency pick list: the row with the code is accepted.
    static std::function<void(QDialog&)> Elige_Moneda(const QString& codigo, QStringList* monedas = nullptr)
    {
        // Runs later, when the dialog opens, so it captures by value. The list behind monedas is
        // captured as a pointer and must still exist then.
        return [=](QDialog& d) {
            // An unchecked cast: the script may only be queued for an action that opens a
            // FormaLista.
            auto& lista = static_cast<FormaLista&>(d);
            // Rows count from 1. The code is trimmed before it is compared, so padding in the
            // column does not matter.
            for (int i = 1; i <= lista.Registros->Total_Filas(); ++i) {
                const QString texto = ListaRegistros::Celda(lista.Registros->Item(i), 1).trimmed();
                if (monedas) *monedas << texto;
                if (texto == codigo) lista.Registros->setCurrentItem(lista.Registros->Item(i));
            }
            // Alt+R accepts the current row. If no row had the code, the row that was current
            // before would be taken, and the caller's check on the currency would show it.
            QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
        };
    }

};

// Covers the captions and lists of the form, then a complete addition and how the saved row looks
// in the list and in the detail.
TEST_F(OtrosTiposPago, AgregarUnTipoConDosDatos)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    for (const char* columna : {"CODIGO_TIPO_PAGO", "DESCRIPCION_TIPO_PAGO", "DESCRIPCION_CORTA_TIPO_PAGO", "ESTADO_TIPO_PAGO",
                                "TIPO_PAGO_ESPECIAL", "CODIGO_MONEDA", "TIPO_COL1", "TITULO_COL1", "TIPO_COL4", "TITULO_COL4"})
        EXPECT_EQ(Campo<QLabel>(QStringLiteral("lbl") + QLatin1String(columna))->buddy(), Campo<QWidget>(QLatin1String(columna)))
            << columna;
    EXPECT_EQ(Campo<QLabel>(QStringLiteral("lblTIPO_PAGO_ESPECIAL"))->text(), QStringLiteral("Tipo especial :"));
    EXPECT_EQ(Campo<QLabel>(QStringLiteral("lblTITULO_COL2"))->text(), QStringLiteral("Título :"));
    EXPECT_EQ(Campo<QGroupBox>(QStringLiteral("frmDATOS"))->title(), QStringLiteral("Datos a solicitar"));
    QStringList especiales;
    for (int i = 0; i < Especial()->count(); ++i) especiales << Especial()->itemText(i);
    EXPECT_EQ(especiales, (QStringList{QString(), QStringLiteral("M: Otra moneda"), QStringLiteral("R: Recibo caja"),
                                       QStringLiteral("V: Vales")}));
    // Item 1 is required, so it offers one entry fewer than item 2, which can be left unused.
    EXPECT_EQ(Clase(1)->count(), 3);
    EXPECT_EQ(Clase(2)->count(), 4);
    EXPECT_FALSE(Campo<QLabel>(QStringLiteral("CONLIS"))->isVisible());

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    EXPECT_TRUE(Campo<QLabel>(QStringLiteral("CONLIS"))->isVisible());
    EXPECT_EQ(Campo<QLabel>(QStringLiteral("CONLIS"))->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    EXPECT_EQ(Datos(), QStringLiteral("|;|;|;|"));
    // Typed key by key in lower case, to show that the box turns it into capitals.
    QTest::keyClicks(Codigo(), QStringLiteral("trans"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("TRANS"));
    QTest::keyClicks(Nombre(), QStringLiteral("Transferencia"));
    Elige(Clase(1), QStringLiteral("C"));
    // The spaces around the title must be gone in the stored row. Item 2 is skipped on purpose: a
    // gap between used items is allowed, and its columns are saved as Null.
    Titulo(1)->setText(QStringLiteral(" No. Transfer. "));
    Elige(Clase(3), QStringLiteral("F"));
    Titulo(3)->setText(QStringLiteral("Fecha"));
    QTest::keyClicks(Moneda(), QStringLiteral("gtq"));
    EXPECT_EQ(Moneda()->text(), QStringLiteral("GTQ"));
    EXPECT_EQ(Des_Moneda()->text(), QStringLiteral("Quetzal"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("TRANS|Transferencia|Null|A|C|No. Transfer.|Null|Null|F|Fecha|Null|Null|Null|GTQ"));
    // After saving, the form stays in add mode with empty fields, ready for the next type.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Datos(), QStringLiteral("|;|;|;|"));

    // The list shows the kinds by name; an unused item shows nothing and an ordinary type one blank.
    ASSERT_EQ(forma->Registros->Total_Filas(), 1);
    // The list columns follow the order of the fields in Tipos_En_BD: 5, 7 and 9 are the kinds of
    // items 1 to 3, and 13 is the special type.
    ItemLista* fila = forma->Registros->Item(1);
    EXPECT_EQ(ListaRegistros::Celda(fila, 5), QStringLiteral("C: Alfanumérico"));
    EXPECT_EQ(ListaRegistros::Celda(fila, 7).trimmed(), QString());
    EXPECT_EQ(ListaRegistros::Celda(fila, 9), QStringLiteral("F: Fecha"));
    EXPECT_EQ(ListaRegistros::Celda(fila, 13), QStringLiteral(" "));
    Alt('C');
    Alt('P');
    // In query mode all four items are locked. An unused item read from the table shows the blank
    // kind, a single space, whereas a new record shows no text at all.
    EXPECT_EQ(Datos(), QStringLiteral("C: Alfanumérico|No. Transfer.|x; ||x;F: Fecha|Fecha|x; ||x"));
}

// With special type M the user does not write item 1: it is numeric and titled "Monto " plus the
// currency's short name in capitals, and it follows each change of currency.
TEST_F(OtrosTiposPago, OtraMonedaFijaElPrimerDatoConElNombreDeLaMoneda)
{
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("DOL"));
    Nombre()->setPlainText(QStringLiteral("Pago en dólares"));
    // Item 2 is filled first to show that choosing M throws it away and locks it.
    Elige(Clase(2), QStringLiteral("C"));
    Titulo(2)->setText(QStringLiteral("Se pierde"));
    Elige(Especial(), QStringLiteral("M"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|Monto |x;||x;||x;||x"));
    Moneda()->setText(QStringLiteral("USD"));
    EXPECT_EQ(Des_Moneda()->text(), QStringLiteral("Dólares"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|Monto DÓLARES|x;||x;||x;||x"));
    // EUR is inactive, yet the form shows its name and saves it when the code is given directly.
    Moneda()->setText(QStringLiteral("EUR"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|Monto EUROS|x;||x;||x;||x"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("DOL|Pago en dólares|Null|A|N|Monto EUROS|Null|Null|Null|Null|Null|Null|M|EUR"));

    // Shown again: item 1 follows the currency's short name as it is now.
    bd->Ejecuta(QStringLiteral("UPDATE GN_MONEDA SET DESCRIPCION_CORTA_MONEDA = 'Euro' WHERE CODIGO_MONEDA = 'EUR'"));
    Alt('C');
    Alt('P');
    EXPECT_EQ(Especial()->currentText(), QStringLiteral("M: Otra moneda"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|Monto EURO|x;||x;||x;||x"));

    // Without a currency the title is saved trimmed.
    Alt('M');
    EXPECT_TRUE(Nombre()->hasFocus());
    Moneda()->clear();
    EXPECT_EQ(Des_Moneda()->text(), QString());
    Elige(Especial(), QStringLiteral("M"));
    // The box already stands on M, and choosing the same index again emits no change signal. Going
    // through the empty entry makes the second choice of M a real change, with no currency this
    // time.
    Especial()->setCurrentIndex(0);
    Elige(Especial(), QStringLiteral("M"));
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto "));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("DOL|Pago en dólares|Null|A|N|Monto|Null|Null|Null|Null|Null|Null|M|Null"));
}

// Two limits meet here. Typing stops at 15 characters, so 18 keys leave "1234567890abcde", while
// "Monto DÓLARES CANADIENSES" has 25 and must be kept whole. QLineEdit also cuts text set by code
// at its maximum length, so a fixed limit of 15 would shorten the built title.
TEST_F(OtrosTiposPago, ElTituloSeTecleaHasta15PeroGuardaElNombreLargoDeLaMoneda)
{
    Abre();
    Alt('A');
    Titulo(1)->setFocus();
    QTest::keyClicks(Titulo(1), QStringLiteral("1234567890abcdefgh"));
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("1234567890abcde"));
    Codigo()->setText(QStringLiteral("CAN"));
    Nombre()->setPlainText(QStringLiteral("Canadienses"));
    Elige(Especial(), QStringLiteral("M"));
    Moneda()->setText(QStringLiteral("CAD"));
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto DÓLARES CANADIENSES"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(),
              QStringLiteral("CAN|Canadienses|Null|A|N|Monto DÓLARES CANADIENSES|Null|Null|Null|Null|Null|Null|M|CAD"));
    // The long title must also survive being read back into the same box.
    Alt('C');
    Alt('P');
    EXPECT_EQ(Titulo(1)->text(), QStringLiteral("Monto DÓLARES CANADIENSES"));
}

// R and V each fix item 1 with their own title and lock all four items. Going from one to the
// other replaces the title, and the empty special type, index 0, unlocks the items and clears
// them.
TEST_F(OtrosTiposPago, ReciboYValeFijanSuDatoYElTipoVacioLosLibera)
{
    Abre();
    Alt('A');
    Elige(Especial(), QStringLiteral("R"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|No. Recibo|x;||x;||x;||x"));
    Elige(Especial(), QStringLiteral("V"));
    EXPECT_EQ(Datos(), QStringLiteral("N: Numérico|No. Vale|x;||x;||x;||x"));
    Especial()->setCurrentIndex(0);
    EXPECT_EQ(Datos(), QStringLiteral("|;|;|;|"));
    Elige(Especial(), QStringLiteral("V"));
    Codigo()->setText(QStringLiteral("VAL"));
    Nombre()->setPlainText(QStringLiteral("Vales"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("VAL|Vales|Null|A|N|No. Vale|Null|Null|Null|Null|Null|Null|V|Null"));
}

// Each Alt+R stops at the first field that is wrong and moves the focus there without a message:
// code, name, kind 1, title 1, then the pairs of the other items. Each step mends just the field
// that was reported, so the next save shows the next check.
TEST_F(OtrosTiposPago, RequeridosYParesDeTipoYTitulo)
{
    Abre();
    Alt('A');
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("X1"));
    Alt('R');
    EXPECT_TRUE(Nombre()->hasFocus());
    Nombre()->setPlainText(QStringLiteral("Uno"));
    Alt('R');
    EXPECT_TRUE(Clase(1)->hasFocus());
    Elige(Clase(1), QStringLiteral("N"));
    Alt('R');
    EXPECT_TRUE(Titulo(1)->hasFocus());
    Titulo(1)->setText(QStringLiteral("Número"));

    // A title without a kind, or a kind without a title: only the focus moves.
    Titulo(2)->setText(QStringLiteral("Banco"));
    Alt('R');
    EXPECT_TRUE(Clase(2)->hasFocus());
    Elige(Clase(2), QStringLiteral("C"));
    Elige(Clase(4), QStringLiteral("F"));
    Alt('R');
    EXPECT_TRUE(Titulo(4)->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // None of the refused saves so far may have left a row.
    EXPECT_EQ(Tipos_En_BD(), QString());

    // The blank kind empties its title: the item is saved as not used.
    Elige(Clase(4), QStringLiteral(" "));
    EXPECT_TRUE(Titulo(4)->text().isEmpty());
    // Item 4 had no title to lose. Item 3 is given one here, so that the blank kind really has
    // something to empty.
    Titulo(3)->setText(QStringLiteral("Se va"));
    Elige(Clase(3), QStringLiteral("C"));
    Elige(Clase(3), QStringLiteral(" "));
    EXPECT_TRUE(Titulo(3)->text().isEmpty());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("X1|Uno|Null|A|N|Número|C|Banco|Null|Null|Null|Null|Null|Null"));
}

// The pick list is modal, so its script has to be queued before the key or double click that opens
// it. The checks after each step switch between USD and GTQ, so a list that did not open would
// leave the old code and be noticed.
TEST_F(OtrosTiposPago, LaListaDeMonedasLlenaLaMoneda)
{
    Abre();
    Alt('A');
    // F4 in the box: the company's active currencies.
    QStringList monedas;
    dialogos.Guion(Elige_Moneda(QStringLiteral("USD"), &monedas));
    Moneda()->setFocus();
    QTest::keyClick(Moneda(), Qt::Key_F4);
    // Sorted because only the content matters here. EUR is missing as inactive and MXN as a
    // currency of E02.
    monedas.sort();
    EXPECT_EQ(monedas, (QStringList{QStringLiteral("CAD"), QStringLiteral("GTQ"), QStringLiteral("USD")}));
    EXPECT_EQ(Moneda()->text(), QStringLiteral("USD"));
    EXPECT_EQ(Des_Moneda()->text(), QStringLiteral("Dólares"));

    // A double click on the short name, the label or the picture opens it too.
    dialogos.Guion(Elige_Moneda(QStringLiteral("GTQ")));
    QTest::mouseDClick(Des_Moneda(), Qt::LeftButton);
    EXPECT_EQ(Moneda()->text(), QStringLiteral("GTQ"));
    dialogos.Guion(Elige_Moneda(QStringLiteral("USD")));
    QTest::mouseDClick(Campo<QLabel>(QStringLiteral("lblCODIGO_MONEDA")), Qt::LeftButton);
    EXPECT_EQ(Moneda()->text(), QStringLiteral("USD"));
    dialogos.Guion(Elige_Moneda(QStringLiteral("GTQ")));
    QTest::mouseDClick(Campo<QLabel>(QStringLiteral("CONLIS")), Qt::LeftButton);
    EXPECT_EQ(Moneda()->text(), QStringLiteral("GTQ"));

    // Cancelled: the currency stays.
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::mouseDClick(Moneda(), Qt::LeftButton);
    EXPECT_EQ(Moneda()->text(), QStringLiteral("GTQ"));

    // In query mode the list does not open.
    Alt('C');
    // No script is queued for this double click, as no dialog is expected.
    QTest::mouseDClick(Campo<QLabel>(QStringLiteral("lblCODIGO_MONEDA")), Qt::LeftButton);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
}

// An unknown code is tolerated while it is entered, when only the name stays empty, and refused on
// saving. The form then keeps its mode and the typed code, so the user can correct it.
TEST_F(OtrosTiposPago, MonedaInexistenteNoTieneNombreYSeRechaza)
{
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("ZZ"));
    Nombre()->setPlainText(QStringLiteral("Zeta"));
    Elige(Clase(1), QStringLiteral("C"));
    Titulo(1)->setText(QStringLiteral("Dato"));
    Moneda()->setText(QStringLiteral("ZZZ"));
    EXPECT_EQ(Des_Moneda()->text(), QString());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La moneda ZZZ no existe")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Moneda()->text(), QStringLiteral("ZZZ"));
    EXPECT_EQ(Tipos_En_BD(), QString());
}

TEST_F(OtrosTiposPago, EliminarSinRevisarCamposSalvoQueLoUsenLasFacturas)
{
    Tipo("A1", "'Uno', Null, 'A', 'C', 'Dato', Null, Null, Null, Null, Null, Null, Null, Null");
    Tipo("B2", "'Dos', Null, 'I', 'N', 'No. Vale', Null, Null, Null, Null, Null, Null, 'V', Null");
    // Both codes appear in the sales table, but A1 only under E02. B2 of E01 is therefore in use,
    // while A1 of E01 can be deleted.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_FACTURA_OTROS VALUES ('E01', 1, 'B2'), ('E02', 2, 'A1')"));
    Abre();
    Alt('U');
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("B2"));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactivo"));
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(Nombre()->isEnabled());
    EXPECT_FALSE(Especial()->isEnabled());
    EXPECT_FALSE(Campo<QLabel>(QStringLiteral("CONLIS"))->isVisible());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar el tipo de pago B2, está siendo utilizado en la tabla T_FACTURA_OTROS")});
    Alt('P');
    // An empty name would stop an addition. Here the deletion goes through, which shows that the
    // required fields are not checked in this mode.
    Nombre()->setPlainText(QString());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("B2|Dos|Null|I|N|No. Vale|Null|Null|Null|Null|Null|Null|V|Null"));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
}

TEST_F(OtrosTiposPago, ModificarCambiaEstadoYDatos)
{
    Tipo("A1", "'Uno', 'U', 'A', 'C', 'Dato', 'N', 'Otro', Null, Null, Null, Null, Null, 'GTQ'");
    Abre();
    // The form shows the record as soon as it opens, before any key is pressed.
    EXPECT_EQ(Moneda()->text().trimmed(), QStringLiteral("GTQ"));
    EXPECT_EQ(Des_Moneda()->text(), QStringLiteral("Quetzal"));
    Alt('M');
    EXPECT_TRUE(Estado()->isEnabled());
    // The code identifies the row, so it stays locked while the other fields can be changed.
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_EQ(Datos(), QStringLiteral("C: Alfanumérico|Dato;N: Numérico|Otro; |; |"));
    Estado()->setCurrentIndex(1);
    Elige(Clase(2), QStringLiteral("F"));
    Titulo(2)->setText(QStringLiteral("Vence"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("A1|Uno|U|I|C|Dato|F|Vence|Null|Null|Null|Null|Null|GTQ"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

// One refused call: the argument list in SQL, without the function name or the parentheses, and
// the complete message expected for it.
struct Rechazo {
    const char* llamada;
    const char* mensaje;
};
// Takes over the seed data and SetUp of the form tests and adds the parameter. In the calls below
// mode 1 adds, 2 deletes and 3 modifies; 0 is not a mode.
class ProcedimientoOtroTipoPago : public OtrosTiposPago, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientoOtroTipoPago, RechazaSinEscribir)
{
    // A1 exists for E01 only. That gives the modification with state Z a row to work on, and makes
    // the deletion of A1 under E02 fail as not found.
    Tipo("A1", "'Uno', Null, 'A', 'C', 'Dato', Null, Null, Null, Null, Null, Null, Null, Null");
    // Taken after the insert, so the last check proves that the refused call neither added,
    // changed nor removed a type.
    const QString antes = Tipos_En_BD();
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_OTRO_TIPO_PAGO(") + QString::fromUtf8(GetParam().llamada)
                             + QStringLiteral(");")));
    // Exactly one message is expected, so a case must break the rule it names and no earlier one.
    // The long title, for instance, has 30 characters against a limit of 26, and the rest of that
    // call is valid.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Tipos_En_BD(), antes);
}

// Mode, company, code, name, short name, status, four kinds and titles, special kind, currency.
INSTANTIATE_TEST_SUITE_P(
    OtrosTiposPago, ProcedimientoOtroTipoPago,
    ::testing::Values(
        Rechazo{"0, 'E01', 'A1', 'x', Null, 'A', 'C', 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "Modo de mantenimiento no válido: 0"},
        Rechazo{"1, 'E01', ' ', 'x', Null, 'A', 'C', 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "Debe ingresar el código del tipo de pago"},
        Rechazo{"1, 'E01', 'B1', ' ', Null, 'A', 'C', 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "Debe ingresar la descripción del tipo de pago"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', Null, 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "Debe ingresar el tipo de dato y el título del dato 1"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'C', ' ', Null, Null, Null, Null, Null, Null, Null, Null",
                "Debe ingresar el tipo de dato y el título del dato 1"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'C', 't', 'N', ' ', Null, Null, Null, Null, Null, Null",
                "El dato 2 debe tener tipo de dato y título, o ninguno de los dos"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'C', 't', Null, Null, ' ', 'y', Null, Null, Null, Null",
                "El dato 3 debe tener tipo de dato y título, o ninguno de los dos"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'C', 't', Null, Null, Null, Null, 'X', 'z', Null, Null",
                "El tipo del dato 4 debe ser C (alfanumérico), N (numérico) o F (fecha)"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'C', 'Un título de más de veintiséis', Null, Null, Null, Null, Null, Null, "
                "Null, Null",
                "El título del dato 1 no puede tener más de 26 caracteres"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'N', 't', Null, Null, Null, Null, Null, Null, 'Q', Null",
                "El tipo especial debe ser M (otra moneda), R (recibo caja) o V (vales)"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'C', 't', Null, Null, Null, Null, Null, Null, 'R', Null",
                "Un tipo de pago especial solo solicita un dato, numérico"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'N', 't', 'C', 'u', Null, Null, Null, Null, 'V', Null",
                "Un tipo de pago especial solo solicita un dato, numérico"},
        Rechazo{"1, 'E01', 'B1', 'x', Null, 'A', 'N', 't', Null, Null, Null, Null, Null, Null, 'M', 'MXN'",
                "La moneda MXN no existe"},
        Rechazo{"1, 'E09', 'B1', 'x', Null, 'A', 'C', 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "La empresa E09 no existe"},
        Rechazo{"3, 'E01', 'A1', 'x', Null, 'Z', 'C', 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "El estado del tipo de pago debe ser A (activo) o I (inactivo)"},
        Rechazo{"3, 'E01', 'Q9', 'x', Null, 'A', 'C', 't', Null, Null, Null, Null, Null, Null, Null, Null",
                "El tipo de pago que desea modificar no existe"},
        Rechazo{"2, 'E02', 'A1', Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null",
                "El tipo de pago que desea eliminar no existe"}));

}  // namespace
