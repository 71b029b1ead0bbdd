// The store's payment and staff catalogues on a real store database: banks saved with their
// accounts in one transaction, and sellers with their store login picked from the store users.
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/selBANCO_PV.h"
#include "pos/selVENDEDOR_PV.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/PruebaLista.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A store database with the demo rows, a store user for the test's login and a second company.
BaseDatosPrueba* Prepara_Tienda()
{
    // Each suite calls this once, from SetUpTestSuite, so all its tests work on the same database.
    // Rows that one test leaves behind are seen by the next unless SetUp removes them.
    auto* bd = new BaseDatosPrueba(QStringLiteral("tienda"));
    bd->Carga_Demostracion();
    // The %1 becomes the login that bd->Usuario() gives, so that login and ana are both store
    // users. The surname and first names of ana are what the seller form later shows as "López
    // Díaz, Ana María". Company 02 has its own parameter row, and the fixtures add a currency or a
    // seller to it to prove that the forms leave them out.
    bd->Ejecuta(
        QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Tienda'),"
            " ('ana', 'Ana María', 'López Díaz');"
            "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
            " DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
            " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES"
            " ('02', 'Segunda, S.A.', '2', 'S2', 'Tienda dos', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');")
            .arg(bd->Usuario()));
    return bd;
}

// Drives the bank form through its keys and compares the tables with flat text built in SQL, so
// one comparison covers the number of rows, their order and their values.
class BancosPV : public PruebaCatalogo<selBANCO_PV> {
protected:
    static void SetUpTestSuite() { bd = Prepara_Tienda(); }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Runs before each test on the shared database. Banks other than BI go, their accounts
        // first so that none is left without its bank. Accounts of BI itself are not cleaned: a
        // test that adds one must also remove it, or later comparisons change. The currency insert
        // repeats for each test, hence ON CONFLICT DO NOTHING.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_BANCO_CUENTA WHERE CODIGO_BANCO <> 'BI'; DELETE FROM PV_BANCO WHERE CODIGO_BANCO <> 'BI';"
                                   "INSERT INTO PV_MONEDA VALUES ('02', 'MXN', 'Pesos', '$', 0.4) ON CONFLICT DO NOTHING;"));
        // The company has to be set before Abre, since the form lists and saves under it.
        ventana.empresa = QStringLiteral("01");
        Forma_Principal = &ventana;
        // Settings remembered from an earlier opening could alter how the form starts. The leading
        // space belongs to the section name, which is the window title as the form writes it.
        Borra_Configuracion(QStringLiteral(" Bancos (selBANCO_PV)"));
        Borra_Configuracion(QStringLiteral("selBANCO_PV"));
    }
    QString Bancos_En_BD()
    {
        // Gives one entry per bank, such as "BI|Banco Industrial, S.A.;BX|Banco X". The ORDER BY
        // inside the aggregate keeps the text stable, and rtrim drops any padding of the code.
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BANCO) || '|' || DESCRIPCION_BANCO, ';' ORDER BY CODIGO_BANCO) "
                                        "FROM PV_BANCO"));
    }
    QString Cuentas_En_BD()
    {
        // With no accounts string_agg gives NULL, which coalesce turns into an empty text. A NULL
        // in any joined column makes that account's whole entry NULL, and string_agg then skips
        // it. Ordering by bank puts BI ahead of BX, which the tests rely on when they cut the text
        // at the first semicolon.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_BANCO) || '/' || rtrim(CODIGO_CUENTA) || '|' || NUMERO_CUENTA || '|' || "
            "NOMBRE_CUENTA || '|' || rtrim(CODIGO_MONEDA), ';' ORDER BY CODIGO_BANCO, CODIGO_CUENTA), '') FROM PV_BANCO_CUENTA"));
    }
    // Fills an account's row; an empty value leaves that cell empty. Typed cells take printable ASCII only.
    void Llena_Cuenta(int fila, const QString& codigo, const QString& numero, const QString& nombre, const QString& moneda)
    {
        // Grid cells are addressed by column and then row. Columns 1 to 3 are typed, while the
        // currency in column 4 is chosen from its list, so it must be one of the company's.
        if (!codigo.isEmpty()) Escribe_Celda(forma->CUENTA, 1, fila, codigo);
        if (!numero.isEmpty()) Escribe_Celda(forma->CUENTA, 2, fila, numero);
        if (!nombre.isEmpty()) Escribe_Celda(forma->CUENTA, 3, fila, nombre);
        if (!moneda.isEmpty()) Elige_Celda(forma->CUENTA, 4, fila, moneda, forma);
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_BANCO"); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>("DESCRIPCION_BANCO"); }
    QString Modo() { return forma->Mantenimiento->title(); }
};

// One bank goes through adding, changing and deleting in a single run. Every stage starts from the
// rows the previous one stored, so the order of the blocks matters.
TEST_F(BancosPV, ElBancoSeGrabaConSusCuentasYSeEliminaConTodas)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Bancos (selBANCO_PV)"));
    Comprueba_Etiquetas({{"CODIGO_BANCO", "Código :"}, {"DESCRIPCION_BANCO", "Descripción :"}});
    EXPECT_EQ(forma->frmCUENTAS->title(), QStringLiteral("Cuentas bancarias"));
    Comprueba_Detalle_Cabe({forma->CUENTA});
    EXPECT_EQ(forma->CUENTA->MaxCols(), 4);
    QStringList titulos;
    // Row 0 of the grid holds the column headings; the accounts start at row 1.
    for (int c = 1; c <= 4; ++c) titulos << forma->CUENTA->Celda_Texto(c, 0);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Número"), QStringLiteral("Nombre"),
                                    QStringLiteral("Moneda")}));
    // Only the company's currencies.
    EXPECT_EQ(forma->CUENTA->Lista_Combo(4, 1),
              (QStringList{QStringLiteral("GTQ: Quetzales"), QStringLiteral("USD: Dólares de los Estados Unidos")}));
    // The demo bank with its account, then the blank row.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("BI")});
    EXPECT_EQ(Textos_Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("001"), QString()}));

    Alt('A');
    // The code is typed as bx and the first account as c1, yet the stored rows are expected to
    // read BX and C1.
    QTest::keyClicks(Codigo(), QStringLiteral("bx"));
    Nombre()->setPlainText(QStringLiteral("Banco X"));
    // A blank row between two accounts is not stored; a repeated code keeps the later row.
    Llena_Cuenta(1, QStringLiteral("c1"), QStringLiteral("111"), QStringLiteral("Depositos"), QStringLiteral("GTQ"));
    // Two rows are added so that row 2 stays blank and the next account lands in row 3. Row 4 then
    // repeats code C2, so four grid rows end as two accounts: C1 with 111 and C2 with 333.
    Agrega_Fila(forma->CUENTA, true);
    Agrega_Fila(forma->CUENTA, true);
    Llena_Cuenta(3, QStringLiteral("C2"), QStringLiteral("222"), QStringLiteral("Dolares"), QStringLiteral("USD"));
    Agrega_Fila(forma->CUENTA, true);
    Llena_Cuenta(4, QStringLiteral("C2"), QStringLiteral("333"), QStringLiteral("Dolares bis"), QStringLiteral("USD"));
    Alt('R');
    // Taking the texts also empties the list, so an empty result means that no message appeared
    // since the last time it was read.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("BI|Banco Industrial, S.A.;BX|Banco X"));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("BI/001|002-000123-4|Comercial Demostración - Depósitos|GTQ;"
                                              "BX/C1|111|Depositos|GTQ;BX/C2|333|Dolares bis|USD"));
    // A save leaves the form ready for another bank: still adding, with a single blank account
    // row.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Textos_Columna(forma->CUENTA, 1), QStringList{QString()});

    // Changing an account's number and currency updates it by its code.
    Alt('L');
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    EXPECT_EQ(Textos_Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QString()}));
    Alt('M');
    Escribe_Celda(forma->CUENTA, 2, 1, QStringLiteral("999"));
    Elige_Celda(forma->CUENTA, 4, 1, QStringLiteral("USD"), forma);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // section from field 1 drops the text before the first semicolon, the BI account, and keeps
    // the rest. That holds only while BI has exactly one account.
    EXPECT_EQ(Cuentas_En_BD().section(QLatin1Char(';'), 1), QStringLiteral("BX/C1|999|Depositos|USD;BX/C2|333|Dolares bis|USD"));

    // Deleting the bank takes every account with it.
    Alt('E');
    // Delete mode locks the account cells. Alt+R then deletes at once, with no question, as the
    // empty list of texts below shows.
    EXPECT_TRUE(forma->CUENTA->Bloqueada(1, 1));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("BI|Banco Industrial, S.A."));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("BI/001|002-000123-4|Comercial Demostración - Depósitos|GTQ"));
}

// Two refused saves in a row, without leaving add mode: first an account that lacks its currency,
// then a bank code that already exists.
TEST_F(BancosPV, UnaCuentaIncompletaOUnBancoRepetidoNoDejanNada)
{
    Abre();
    // Both texts are taken before anything is entered, so the later comparisons show that a
    // refused save changed neither table.
    const QString bancos = Bancos_En_BD(), cuentas = Cuentas_En_BD();
    Alt('A');
    Codigo()->setText(QStringLiteral("BX"));
    Nombre()->setPlainText(QStringLiteral("Banco X"));
    Llena_Cuenta(1, QStringLiteral("C1"), QStringLiteral("111"), QStringLiteral("Sin moneda"), QString());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: MONEDA")});
    // The refusal also moves the active cell to column 4, the one that lacks its value.
    EXPECT_EQ(forma->CUENTA->ActiveCol(), 4);
    EXPECT_EQ(Bancos_En_BD(), bancos);
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));

    // Choosing the currency completes the account, which leaves the repeated code BI as the only
    // reason to refuse. The accounts are compared as well, because C1 must not end up under the
    // existing bank BI.
    Codigo()->setText(QStringLiteral("BI"));
    Elige_Celda(forma->CUENTA, 4, 1, QStringLiteral("GTQ"), forma);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Bancos_En_BD(), bancos);
    EXPECT_EQ(Cuentas_En_BD(), cuentas);
    // The form keeps what the user typed.
    EXPECT_EQ(Textos_Columna(forma->CUENTA, 1), QStringList{QStringLiteral("C1")});
}

TEST_F(BancosPV, ShiftDelBorraLaCuentaAlmacenadaAlInstanteTrasPreguntar)
{
    // The demo account 001 takes row 1 of the grid and this one row 2, the row pressed below. The
    // test itself deletes it, as SetUp leaves the accounts of BI alone.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_BANCO_CUENTA VALUES ('01', 'BI', '002', 'N2', 'Segunda', 'USD')"));
    Abre();
    // Query mode: the key does nothing.
    Pulsa_Celda(forma->CUENTA, 2, 2);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());

    Alt('M');
    Pulsa_Celda(forma->CUENTA, 2, 2);
    // The answer has to be queued before the key is pressed, because the question is put while the
    // key is being handled.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: 002?")});
    // One semicolon means two accounts: answering No removed nothing.
    EXPECT_EQ(Cuentas_En_BD().count(QLatin1Char(';')), 1);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: 002?")});
    // Final: Cancelar reads the accounts again without it.
    Alt('L');
    EXPECT_EQ(Textos_Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("001"), QString()}));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("BI/001|002-000123-4|Comercial Demostración - Depósitos|GTQ"));
}

// Same scheme as the bank fixture, for the seller form. Sellers of both companies are compared, so
// a write to the wrong company would show.
class VendedoresPV : public PruebaCatalogo<selVENDEDOR_PV> {
protected:
    static void SetUpTestSuite() { bd = Prepara_Tienda(); }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The first statement also removes the Z9 left by the previous test, so the plain insert
        // cannot collide with it. Logins are cleared because the tests give V01 one, and expect to
        // start without any.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_VENDEDOR WHERE CODIGO_VENDEDOR NOT IN ('V01', 'V02');"
                                   "UPDATE PV_VENDEDOR SET USUARIO = NULL;"
                                   "INSERT INTO PV_VENDEDOR VALUES ('02', 'Z9', 'De la segunda', NULL);"));
        ventana.empresa = QStringLiteral("01");
        Forma_Principal = &ventana;
        Borra_Configuracion(QStringLiteral(" Vendedores (selVENDEDOR_PV)"));
    }
    QString Vendedores_En_BD()
    {
        // Without coalesce a seller with no login would vanish from the text, since joining NULL
        // gives NULL. It appears as "Null" instead, which also tells a missing login from an empty
        // one.
        return bd->Valor(QStringLiteral(
            "SELECT string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_VENDEDOR) || '|' || NOMBRE_VENDEDOR || '|' || "
            "coalesce(USUARIO, 'Null'), ';' ORDER BY CODIGO_EMPRESA, CODIGO_VENDEDOR) FROM PV_VENDEDOR"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_VENDEDOR"); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>("NOMBRE_VENDEDOR"); }
    QLineEdit* Usuario() { return forma->USUARIO; }
    QString Modo() { return forma->Mantenimiento->title(); }
};

TEST_F(VendedoresPV, AgregaModificaYEliminaConElUsuarioComoSeEscribe)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Vendedores (selVENDEDOR_PV)"));
    Comprueba_Etiquetas({{"CODIGO_VENDEDOR", "Código :"}, {"NOMBRE_VENDEDOR", "Nombre completo :"}, {"USUARIO", "Usuario :"}});
    EXPECT_EQ(forma->CONLIS->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    Comprueba_Detalle_Cabe({Usuario(), forma->desUSUARIO});
    // Only the company's sellers, from the start of day without a login.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("V01"), QStringLiteral("V02")}));
    EXPECT_EQ(forma->Registros->Item(1)->text(2).trimmed(), QString());

    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("v3"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("V3"));
    Nombre()->setPlainText(QStringLiteral("Sin usuario"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The form is still adding after the save and its code field is empty, so V4 can be typed
    // without pressing Alt+A again.
    QTest::keyClicks(Codigo(), QStringLiteral("V4"));
    Nombre()->setPlainText(QStringLiteral("Con usuario"));
    // Typed letter by letter: the name shows only once the text is a store login; its case is kept.
    QTest::keyClicks(Usuario(), QStringLiteral("an"));
    EXPECT_EQ(forma->desUSUARIO->text(), QString());
    QTest::keyClicks(Usuario(), QStringLiteral("a"));
    EXPECT_EQ(forma->desUSUARIO->text(), QStringLiteral("López Díaz, Ana María"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // V3 was saved with its login untouched, and that is stored as NULL, not as an empty text.
    EXPECT_EQ(Vendedores_En_BD(), QStringLiteral("01/V01|Vendedor de mostrador|Null;01/V02|Vendedora de calzado|Null;"
                                                 "01/V3|Sin usuario|Null;01/V4|Con usuario|ana;02/Z9|De la segunda|Null"));

    // Two sellers may share a login, and one that is no store user is kept as typed.
    forma->Registros->setCurrentItem(forma->Registros->Item(3));
    Alt('M');
    // The code identifies the row being changed, so it is disabled and the focus starts on the
    // name.
    EXPECT_TRUE(Nombre()->hasFocus());
    EXPECT_FALSE(Codigo()->isEnabled());
    Usuario()->clear();
    QTest::keyClicks(Usuario(), QStringLiteral("ana"));
    Alt('R');
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    Alt('M');
    // Typed keys are inserted into whatever the field holds, so it is cleared first.
    Usuario()->clear();
    QTest::keyClicks(Usuario(), QStringLiteral("Nadie"));
    EXPECT_EQ(forma->desUSUARIO->text(), QString());
    Alt('R');
    // Covers both changes, V3 and V01, as the texts were not read between the two saves.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_VENDEDOR) || '|' || coalesce(USUARIO, 'Null'), ';' "
                                       "ORDER BY CODIGO_VENDEDOR) FROM PV_VENDEDOR WHERE CODIGO_EMPRESA = '01'")),
              QStringLiteral("V01|Nadie;V02|Null;V3|ana;V4|ana"));

    // Selecting a row shows its login and the user's name; delete mode removes the seller.
    forma->Registros->setCurrentItem(forma->Registros->Item(4));
    EXPECT_EQ(Usuario()->text(), QStringLiteral("ana"));
    EXPECT_EQ(forma->desUSUARIO->text(), QStringLiteral("López Díaz, Ana María"));
    Alt('E');
    EXPECT_FALSE(Usuario()->isEnabled());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("V01"), QStringLiteral("V02"), QStringLiteral("V3")}));
}

TEST_F(VendedoresPV, ElUsuarioSeEligeDeLaListaDeUsuariosDeLaTienda)
{
    Abre();
    Alt('M');
    // The script is queued before the double click, because it runs while the list is open. The
    // cast is not checked at run time, so it holds only while the dialog that opens is a
    // FormaLista.
    dialogos.Guion([this](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de usuarios  (lisUSUARIO_PV)"));
        QStringList logins;
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i) logins << l.Registros->Item(i)->text(0).trimmed();
        // Sorting makes the check independent of the order in which the list shows its rows. The
        // expected list has the test's own login last, so that login must sort after ana.
        logins.sort();
        EXPECT_EQ(logins, (QStringList{QStringLiteral("administrador"), QStringLiteral("ana"), bd->Usuario()}));
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
            if (l.Registros->Item(i)->text(0).trimmed() == QStringLiteral("ana")) l.Registros->setCurrentItem(l.Registros->Item(i));
        l.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    QTest::mouseDClick(forma->desUSUARIO, Qt::LeftButton);
    // Nothing pending proves that the list did open and used up its script.
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Usuario()->text(), QStringLiteral("ana"));
    EXPECT_EQ(forma->desUSUARIO->text(), QStringLiteral("López Díaz, Ana María"));

    // F4 opens it too (not with Shift); a cancelled list keeps the login.
    QTest::keyClick(Usuario(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    dialogos.Guion([](QDialog& d) { static_cast<FormaLista&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); });
    QTest::keyClick(Usuario(), Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Usuario()->text(), QStringLiteral("ana"));
    // Once the list closes, the form must be the active window again before Alt+R can reach it.
    // The wait is asserted because the save checked next depends on it.
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT USUARIO FROM PV_VENDEDOR WHERE CODIGO_VENDEDOR = 'V01'")), QStringLiteral("ana"));

    // Nothing opens in delete mode nor in query mode.
    for (char modo : {'E', 'C'}) {
        Alt(modo);
        QTest::mouseDClick(forma->desUSUARIO, Qt::LeftButton);
        QTest::mouseDClick(forma->CONLIS, Qt::LeftButton);
        EXPECT_TRUE(dialogos.Sin_Pendientes()) << modo;
    }
}

// Missing fields are refused by moving the focus alone, without a message, in order: the code
// first, then the name. A repeated code does give a message, and the form stays in add mode with
// what was typed.
TEST_F(VendedoresPV, RequeridosYCodigoRepetidoNoGrabanNada)
{
    Abre();
    const QString antes = Vendedores_En_BD();
    Alt('A');
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("V9"));
    Alt('R');
    EXPECT_TRUE(Nombre()->hasFocus());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Vendedores_En_BD(), antes);

    Codigo()->setText(QStringLiteral("V01"));
    Nombre()->setPlainText(QStringLiteral("Repetido"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Repetido"));
    EXPECT_EQ(Vendedores_En_BD(), antes);
}

}  // namespace
