/*
 * Exercises the supplier maintenance form and the abc_GN_PROVEEDOR procedure behind it against a
 * real database. The suite set-up loads users, companies and catalogues once, and the per-test
 * set-up empties the supplier tables and returns to company E01. Tests then prepare rows with
 * direct SQL, open the form, drive it with Alt+letter keys and typed text, and compare the
 * widgets, the dialog texts and a one-line dump of the supplier table. The last part skips the
 * form and calls the procedure itself, with a parameterised list of calls it must reject without
 * writing.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selPROVEEDOR.h"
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

namespace {

// The leading space is part of the value: it is compared with the window title exactly and is also
// the key given to Borra_Configuracion.
const QString Seccion_Forma = QStringLiteral(" Proveedores (selPROVEEDOR)");

class Proveedores : public PruebaCatalogo<selPROVEEDOR> {
protected:
    // GoogleTest runs this once per suite, so also for ProcedimientoProveedor, which inherits it.
    // CREATE TABLE has no IF NOT EXISTS, so each run needs a database without those two tables.
    // The inactive rows (VIEJA, EUR) and the E02 rows (C2, MXN) are there to be filtered out or
    // refused in E01.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Proveedores', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO, "
            "ESTADO_CONDICION) VALUES ('E01', 'CONT', 'Contado', 0, 'A'), ('E01', '1', 'Un día', 1, 'A'), "
            "('E01', '10', 'Diez días', 10, 'A'), ('E01', 'VIEJA', 'Ya no se usa', 90, 'I'), "
            "('E02', 'C2', 'Crédito dos', 30, 'A');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, "
            "ESTADO_MONEDA) VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1, 'A'), ('E01', 'USD', 'Dólares', '$', 7.8, 'A'), "
            "('E01', 'EUR', 'Euros', 'E', 8.5, 'I'), ('E02', 'MXN', 'Pesos', '$', 0.4, 'A');"
            // Tables of other subsystems that name suppliers: products (numeric code) and receipts (text code).
            "CREATE TABLE T_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA char(5), CODIGO_PRODUCTO char(30), CODIGO_PROVEEDOR integer);"
            "CREATE TABLE T_INGRESO (CODIGO_EMPRESA char(5), NUMERO integer, CODIGO_PROVEEDOR char(10));"
            "GRANT SELECT ON T_PRODUCTO_PROVEEDOR, T_INGRESO TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Tests reuse codes such as 4, 7 and 8 and compare the whole supplier table, so rows left
        // by an earlier test would break both the inserts and the comparisons. The catalogues
        // stay, because tests only read them.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_PROVEEDOR; DELETE FROM T_PRODUCTO_PROVEEDOR; DELETE FROM T_INGRESO;"));
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion_Forma);
    }
    // The names are the table's column names, and the labels use the same name behind "lbl". Tests
    // call these accessors after Abre.
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_PROVEEDOR"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_PROVEEDOR"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_PROVEEDOR"); }
    QLineEdit* Saldo() { return Campo<QLineEdit>("SALDO_PROVEEDOR"); }
    QComboBox* Condicion() { return Campo<QComboBox>("CODIGO_CONDICION"); }
    QComboBox* Moneda() { return Campo<QComboBox>("CODIGO_MONEDA"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_PROVEEDOR"); }
    // Sorts the texts so that comparisons don't depend on the order in which the combo lists them;
    // a test using this therefore says nothing about that order.
    static QStringList Items(const QComboBox* combo)
    {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        r.sort();
        return r;
    }
    // Selects by the start of the item text. The loop doesn't stop at a match, so with several
    // matches the last one wins, and with none the selection stays as it was.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // Writes straight to the table, past the form and the procedure, so a test can start from
    // states the form doesn't offer, such as a non-zero balance or an inactive condition. The
    // saldo argument goes into the SQL without quotes and must be a numeric literal.
    void Inserta(int codigo, const char* nombre, const char* saldo = "0", const char* condicion = "CONT",
                 const char* moneda = "GTQ", const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, "
                                   "DESCRIPCION_CORTA_PROVEEDOR, SALDO_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA, "
                                   "ESTADO_PROVEEDOR) VALUES ('%1', %2, '%3', NULL, %4, '%5', '%6', '%7')")
                        .arg(QLatin1String(empresa))
                        .arg(codigo)
                        .arg(QString::fromUtf8(nombre), QLatin1String(saldo), QLatin1String(condicion),
                             QLatin1String(moneda), QLatin1String(estado)));
    }
    // Gives one slash-separated group per supplier of every company, ordered by company and code,
    // for example E01/8/Ocho/Null/-20.0000/CONT/GTQ/A. The inner coalesce matters: joining a NULL
    // short description would make the whole group NULL, and string_agg would drop that supplier
    // silently. The outer one turns an empty table into an empty string.
    QString Proveedores_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || CODIGO_PROVEEDOR || '/' || DESCRIPCION_PROVEEDOR || '/' "
            "|| coalesce(DESCRIPCION_CORTA_PROVEEDOR, 'Null') || '/' || SALDO_PROVEEDOR || '/' || rtrim(CODIGO_CONDICION) "
            "|| '/' || rtrim(CODIGO_MONEDA) || '/' || ESTADO_PROVEEDOR, ' ' ORDER BY CODIGO_EMPRESA, CODIGO_PROVEEDOR), '') "
            "FROM GN_PROVEEDOR"));
    }

};

TEST_F(Proveedores, AgregarEmpiezaConSaldoCeroYActivo)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    // Each label must have its own column's field as buddy, since Qt sends the label's shortcut to
    // the buddy.
    for (const char* columna : {"CODIGO_PROVEEDOR", "DESCRIPCION_PROVEEDOR", "DESCRIPCION_CORTA_PROVEEDOR", "SALDO_PROVEEDOR",
                                "CODIGO_CONDICION", "CODIGO_MONEDA", "ESTADO_PROVEEDOR"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(Campo<QLabel>("lblCODIGO_CONDICION")->text(), QStringLiteral("Condición de pago :"));
    // VIEJA is missing because it is inactive, and C2 because it belongs to E02. Codes appear
    // padded to five characters, which later prefix searches rely on.
    EXPECT_EQ(Items(Condicion()), (QStringList{QStringLiteral("1    : Un día"), QStringLiteral("10   : Diez días"),
                                               QStringLiteral("CONT : Contado")}));
    EXPECT_EQ(Items(Moneda()), (QStringList{QStringLiteral("GTQ  : Quetzales"), QStringLiteral("USD  : Dólares")}));
    EXPECT_EQ(Saldo()->text(), QStringLiteral("0.00"));

    Alt('A');
    EXPECT_EQ(Saldo()->text(), QStringLiteral("0.00"));
    // The balance and the state are fixed while adding: a new supplier starts at zero and active,
    // and the user can change neither.
    EXPECT_FALSE(Saldo()->isEnabled());
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(Estado()->isEnabled());
    // No catalogue entry is preselected, so the user has to choose a condition and a currency.
    EXPECT_EQ(Condicion()->currentIndex(), -1);
    EXPECT_EQ(Moneda()->currentIndex(), -1);
    EXPECT_TRUE(Codigo()->hasFocus());
    // Only digits enter the code.
    QTest::keyClicks(Codigo(), QStringLiteral("1a2-3.4"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("1234"));
    // Typed key by key rather than set as text, so that the apostrophe goes through the field's
    // input handling. It ends up as a space in the stored description.
    QTest::keyClicks(Descripcion(), QStringLiteral("Distribuidora D'Este"));
    Elige(Condicion(), QStringLiteral("CONT"));
    Elige(Moneda(), QStringLiteral("USD"));
    Alt('R');
    // The code's point is refused aloud, and the apostrophe with a warning.
    const QStringList textos = dialogos.Toma_Textos();
    // ASSERT rather than EXPECT, because textos[0] is read next. The letter and the hyphen typed
    // into the code add no message, so just two are expected.
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos[0], QStringLiteral("Este valor no admite decimales, ingrese un número entero"));
    // The short description was left empty and is stored as NULL, not as an empty string.
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/1234/Distribuidora D Este/Null/0.0000/CONT/USD/A"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("1234")});
    // Saving keeps the form in add mode, ready for another supplier.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Saldo()->text(), QStringLiteral("0.00"));
}

TEST_F(Proveedores, CodigoHastaElLimiteDeUnEnteroLargo)
{
    Abre();
    Alt('A');
    // The limit is checked on each key: 214748364 fits, and the final 8 would make 2147483648, one
    // above the largest 32-bit signed integer. Just that key is refused, so the nine digits stay
    // and a 7 can still complete the maximum.
    QTest::keyClicks(Codigo(), QStringLiteral("2147483648"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("214748364"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El máximo valor que puede ingresar es: 2147483647, si necesita un número mayor, "
                                         "por favor contacte a su administrador")});
    QTest::keyClick(Codigo(), Qt::Key_7);
    EXPECT_EQ(Codigo()->text(), QStringLiteral("2147483647"));
    EXPECT_EQ(Largo_Maximo(Codigo()), 10);
}

// Each attempt to save stops at the first empty required field and moves the focus there, in the
// order description, condition, currency. Filling one field per attempt exposes the next.
TEST_F(Proveedores, RequeridosEnSuOrden)
{
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("5"));
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("Cinco"));
    Alt('R');
    EXPECT_TRUE(Condicion()->hasFocus());
    Elige(Condicion(), QStringLiteral("CONT"));
    Alt('R');
    EXPECT_TRUE(Moneda()->hasFocus());
    // A missing field is signalled by focus alone, without a dialog.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // A null QString equals an empty one in Qt, so this checks that none of the three attempts
    // wrote a row.
    EXPECT_EQ(Proveedores_En_BD(), QString());
    Elige(Moneda(), QStringLiteral("GTQ"));
    Corta()->setText(QStringLiteral("Cinco S.A."));
    Alt('R');
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/5/Cinco/Cinco S.A./0.0000/CONT/GTQ/A"));
}

TEST_F(Proveedores, ModificarNoTocaElSaldo)
{
    // Supplier 7 is the one edited; supplier 8 is there to show that saving leaves other rows
    // alone.
    Inserta(7, "Siete", "1500.5", "10", "GTQ");
    Inserta(8, "Ocho", "-20");
    Abre();
    Alt('P');
    // Must hold before the next lines use Item(1). Items count from 1: Item(1) is supplier 7.
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(forma->Registros->Item(1)->text(4), QStringLiteral("1,500.50"));
    EXPECT_EQ(forma->Registros->Item(1)->text(3), QStringLiteral("A: Activo"));
    EXPECT_EQ(Saldo()->text(), QStringLiteral("1,500.50"));
    // A condition code that begins another code of the list shows its own item.
    EXPECT_EQ(Condicion()->currentText(), QStringLiteral("10   : Diez días"));
    EXPECT_EQ(Moneda()->currentText(), QStringLiteral("GTQ  : Quetzales"));
    Alt('M');
    // The code identifies the row, so it is locked while modifying. The state, locked while
    // adding, is now open.
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_FALSE(Saldo()->isEnabled());
    EXPECT_TRUE(Estado()->isEnabled());
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("Siete y medio"));
    Corta()->setText(QStringLiteral("Siete"));
    Estado()->setCurrentIndex(1);
    // The trailing space is needed: "1 " matches only "1    : Un día", while "1" would also match
    // "10   : Diez días", and Elige would keep whichever came last.
    Elige(Condicion(), QStringLiteral("1 "));
    Elige(Moneda(), QStringLiteral("USD"));
    Alt('R');
    // The balance is still 1500.5000 although every other editable column of supplier 7 changed.
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/7/Siete y medio/Siete/1500.5000/1/USD/I "
                                                  "E01/8/Ocho/Null/-20.0000/CONT/GTQ/A"));
    EXPECT_EQ(Saldo()->text(), QStringLiteral("1,500.50"));
    // The list row is refreshed after saving and holds the code with its padding.
    EXPECT_EQ(forma->Registros->Seleccionado()->text(5), QStringLiteral("1    "));
}

TEST_F(Proveedores, CatalogoInactivoObligaAElegirOtro)
{
    Inserta(3, "Tres", "0", "VIEJA", "EUR");
    Abre();
    Alt('P');
    // The stored codes VIEJA and EUR are inactive and so have no item in the lists; the combos
    // show no selection instead of some other entry.
    EXPECT_EQ(Condicion()->currentIndex(), -1);
    EXPECT_EQ(Moneda()->currentIndex(), -1);
    Alt('M');
    // Saving with nothing edited is still refused, because the empty condition counts as a missing
    // required field. The row keeps its old codes until the user picks active ones.
    Alt('R');
    EXPECT_TRUE(Condicion()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/3/Tres/Null/0.0000/VIEJA/EUR/A"));
    // Deleting needs no valid condition or currency.
    Alt('E');
    Alt('R');
    EXPECT_EQ(Proveedores_En_BD(), QString());
    EXPECT_TRUE(Codigos().isEmpty());
}

TEST_F(Proveedores, CambioDeEmpresaRellenaListasYProveedores)
{
    Inserta(1, "Uno");
    Inserta(9, "Nueve de la otra", "250", "C2", "MXN", "A", "E02");
    Abre();
    // Leaves query mode first, so that the later check for "Consultando" shows a real change of
    // mode.
    Alt('M');
    ventana.empresa = QStringLiteral("E02");
    // Changing ventana.empresa is followed by this call, which reloads the catalogues and the
    // suppliers and shows the new company's first supplier.
    forma->Refresh_data();
    EXPECT_EQ(Items(Condicion()), QStringList{QStringLiteral("C2   : Crédito dos")});
    EXPECT_EQ(Items(Moneda()), QStringList{QStringLiteral("MXN  : Pesos")});
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("9")});
    EXPECT_EQ(Codigo()->text(), QStringLiteral("9"));
    EXPECT_EQ(Condicion()->currentText(), QStringLiteral("C2   : Crédito dos"));
    EXPECT_EQ(Saldo()->text(), QStringLiteral("250.00"));

    // A company without suppliers nor catalogues: nothing listed, query mode, a cleared detail.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(Condicion()->count(), 0);
    EXPECT_EQ(Moneda()->count(), 0);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    // A cleared balance reads 0.00, unlike the code, which becomes empty.
    EXPECT_EQ(Saldo()->text(), QStringLiteral("0.00"));
}

TEST_F(Proveedores, CodigoDuplicado)
{
    Inserta(12, "Doce");
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("12"));
    Descripcion()->setPlainText(QStringLiteral("Otro doce"));
    Elige(Condicion(), QStringLiteral("CONT"));
    Elige(Moneda(), QStringLiteral("GTQ"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    // After the refusal the form stays in add mode with the typed data, so the user can correct
    // just the code. The existing supplier 12 is untouched.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otro doce"));
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/12/Doce/Null/0.0000/CONT/GTQ/A"));
}

TEST_F(Proveedores, NoSeEliminaUnProveedorQueProductosOIngresosUsan)
{
    Inserta(7, "Siete");
    Inserta(8, "Ocho");
    // The same code in another company holds nothing here.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRODUCTO_PROVEEDOR VALUES ('E01', 'P1', 7), ('E02', 'P1', 8);"
                               "INSERT INTO T_INGRESO VALUES ('E01', 1, '8')"));
    Abre();
    Alt('P');
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar el proveedor 7, está siendo utilizado en la tabla T_PRODUCTO_PROVEEDOR")});
    // A refused deletion leaves the form in delete mode, which is why the next attempt only
    // selects another row and presses Alt+R again.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    // Supplier 8 is named by a product of E02 and by a receipt of E01. The message must cite
    // T_INGRESO, which shows that the search is limited to the company and also matches the code
    // stored as text.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar el proveedor 8, está siendo utilizado en la tabla T_INGRESO")});
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));

    // With the receipt gone, supplier 8 can be deleted even though the E02 product row still names
    // it.
    bd->Ejecuta(QStringLiteral("DELETE FROM T_INGRESO"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("7")});
}

TEST_F(Proveedores, ElSaldoNoCambiaAlModificarDesdeElProcedimiento)
{
    Inserta(4, "Cuatro", "99.99");
    // Mode 3 modifies. The call passes no balance, and the stored 99.99 must survive.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT * FROM abc_GN_PROVEEDOR(p_modo_abc => 3, p_codigo_empresa => 'E01', p_codigo_proveedor => '4', "
        "p_descripcion_proveedor => 'Cuatro', p_descripcion_corta_proveedor => Null, p_estado_proveedor => 'A', "
        "p_codigo_condicion => 'CONT', p_codigo_moneda => 'GTQ');")));
    // Mode 1 adds. The code travels as text, and '0044' is stored as the number 44. The requested
    // state 'I' is ignored in favour of 'A', and the omitted short description becomes NULL.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT * FROM abc_GN_PROVEEDOR(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_proveedor => '0044', "
        "p_descripcion_proveedor => 'Cuarenta y cuatro', p_estado_proveedor => 'I', p_codigo_condicion => 'CONT', "
        "p_codigo_moneda => 'GTQ');")));
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/4/Cuatro/Null/99.9900/CONT/GTQ/A E01/44/Cuarenta y cuatro/Null/0.0000/CONT/GTQ/A"));
}

struct Rechazo {
    // Arguments pasted as they are between the parentheses, by position: mode, company, code,
    // description, short description, state, condition, currency.
    const char* llamada;
    // Exact text of the single dialog expected.
    const char* mensaje;
};
class ProcedimientoProveedor : public Proveedores, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientoProveedor, RechazaSinEscribir)
{
    // Supplier 4 exists in E01 so that the modify case with state X fails on the state and not on
    // a missing row; it also shows whether a rejected call changed anything.
    Inserta(4, "Cuatro", "10");
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_PROVEEDOR(") + QString::fromUtf8(GetParam().llamada)
                             + QStringLiteral(");")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Proveedores_En_BD(), QStringLiteral("E01/4/Cuatro/Null/10.0000/CONT/GTQ/A"));
}

// Most cases spoil one argument of an otherwise valid call. 2147483648 has ten digits, so only the
// comparison with the maximum rejects it. C2 and MXN exist, but in E02, so they count as missing
// in E01. The last case deletes supplier 4 from E02, where it doesn't exist; E02 also lacks CONT
// and GTQ, yet the message is about the supplier.
INSTANTIATE_TEST_SUITE_P(
    Proveedores, ProcedimientoProveedor,
    ::testing::Values(
        Rechazo{"0, 'E01', '4', 'x', Null, 'A', 'CONT', 'GTQ'", "Modo de mantenimiento no válido: 0"},
        Rechazo{"1, 'E01', Null, 'x', Null, 'A', 'CONT', 'GTQ'", "Debe ingresar el código del proveedor"},
        Rechazo{"1, 'E01', '12A', 'x', Null, 'A', 'CONT', 'GTQ'",
                "El código del proveedor debe ser un número de hasta 10 dígitos, no mayor que 2147483647"},
        Rechazo{"1, 'E01', '2147483648', 'x', Null, 'A', 'CONT', 'GTQ'",
                "El código del proveedor debe ser un número de hasta 10 dígitos, no mayor que 2147483647"},
        Rechazo{"1, 'E01', '5', ' ', Null, 'A', 'CONT', 'GTQ'", "Debe ingresar la descripción del proveedor"},
        Rechazo{"1, 'E01', '5', 'x', Null, 'A', Null, 'GTQ'", "Debe seleccionar la condición de pago del proveedor"},
        Rechazo{"1, 'E01', '5', 'x', Null, 'A', 'CONT', Null", "Debe seleccionar la moneda del proveedor"},
        Rechazo{"1, 'E01', '5', 'x', Null, 'A', 'C2', 'GTQ'", "La condición de pago C2 no existe"},
        Rechazo{"1, 'E01', '5', 'x', Null, 'A', 'CONT', 'MXN'", "La moneda MXN no existe"},
        Rechazo{"3, 'E01', '4', 'x', Null, 'X', 'CONT', 'GTQ'", "El estado del proveedor debe ser A (activo) o I (inactivo)"},
        Rechazo{"3, 'E01', '5', 'x', Null, 'A', 'CONT', 'GTQ'", "El proveedor que desea modificar no existe"},
        Rechazo{"2, 'E02', '4', 'x', Null, 'A', 'CONT', 'GTQ'", "El proveedor que desea eliminar no existe"}));

}  // namespace
