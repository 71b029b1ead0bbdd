/*
 * Tests the bank form selBANCO, its grid of accounts, and the server procedures abc_GN_BANCO and
 * GN_Graba_Cuenta_Banco against a test database. The form tests put rows in through bd, open the
 * form with Abre, work it by keys and cell helpers, and then compare both the screen and the
 * tables. bd is a separate session from the form's own, so it sees just what has been committed
 * and can act as another user. Messages collect in dialogos, and an answer to a question must be
 * queued there before the key that raises it.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selBANCO.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Serves both as the section of saved settings that SetUp clears and as the window title expected;
// the leading space is part of it.
const QString Seccion_Forma = QStringLiteral(" Bancos (selBANCO)");
const QString Falta_Valor = QStringLiteral("No puede dejar de ingresar valor en: ");

class Bancos : public PruebaCatalogo<selBANCO> {
protected:
    // Runs once for Bancos and again for ProcedimientosBanco, which inherits it, so the CREATE
    // TABLE needs the base method to leave a database without T_DEPOSITO. The base goes first
    // because bd is used right after it.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // E01 and E02 are the companies that exist. Later tests count on E03 and E09 being absent.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Bancos', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            // A table of another subsystem that names accounts (the deposits of the cash closings).
            "CREATE TABLE T_DEPOSITO (CODIGO_EMPRESA char(5), CODIGO_BANCO char(5), CODIGO_CUENTA char(5));"
            "GRANT SELECT ON T_DEPOSITO TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Accounts go before the banks and currencies they name, an order that also holds where
        // foreign keys tie the tables together.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM T_DEPOSITO; DELETE FROM GN_BANCO_CUENTA; DELETE FROM GN_BANCO; DELETE FROM GN_MONEDA;"
            // "US" is the beginning of "USD": each account must still show its own currency.
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, "
            "ESTADO_MONEDA) VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1, 'A'), ('E01', 'USD', 'Dólares', '$', 7.8, 'A'), "
            "('E01', 'US', 'Unidad vieja', 'U', 1, 'I'), ('E02', 'MXN', 'Pesos', '$', 0.4, 'A');"));
        // The form takes its company from this window; changing the field and calling Refresh_data
        // moves the form to another company.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Settings stored by the form in one test must not reach the next.
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("selBANCO"));
    }
    void TearDown() override
    {
        // Undoes the folder set by the lost connection test, whose temporary directory is already
        // gone by now.
        Asigna_Carpeta_Programa(QString());
        PruebaCatalogo::TearDown();
    }
    // Writes past the form, with the short name left null and the state active. The name is read
    // as UTF-8 but the code as Latin-1, so codes given here must be plain ASCII. Values go into
    // the SQL unescaped and can't contain a quote.
    void Banco(const char* codigo, const char* nombre, const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, ESTADO_BANCO) "
                                   "VALUES ('%1', '%2', '%3', 'A')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre)));
    }
    // Number and name are built from the code: C1 becomes number N-C1, name "Cuenta C1", of type M
    // and active. The INSERT has no column list, so its values must follow the column order of
    // GN_BANCO_CUENTA.
    void Cuenta(const char* banco, const char* cuenta, const char* moneda = "GTQ", const char* saldo = "0",
                const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_BANCO_CUENTA VALUES ('%1', '%2', '%3', 'N-%3', 'Cuenta %3', '%4', 'M', "
                                   "'A', %5)")
                        .arg(QLatin1String(empresa), QLatin1String(banco), QLatin1String(cuenta), QLatin1String(moneda),
                             QLatin1String(saldo)));
    }
    // Gives the banks of every company as one string, for example
    // "B1|Primero|Null|A;B2|Segundo|Null|A". The inner coalesce matters: joining a null with ||
    // gives null, and string_agg would then drop the whole bank. The outer one turns an empty
    // table into an empty string.
    QString Bancos_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_BANCO) || '|' || DESCRIPCION_BANCO || '|' || "
            "coalesce(DESCRIPCION_CORTA_BANCO, 'Null') || '|' || ESTADO_BANCO, ';' ORDER BY CODIGO_BANCO), '') FROM GN_BANCO"));
    }
    // An account reads like "B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000". The balance comes last, with
    // four decimals, so a stored 1500.25 appears as 1500.2500.
    QString Cuentas_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_BANCO) || '/' || rtrim(CODIGO_CUENTA) || '|' || NUMERO_CUENTA || '|' || "
            "NOMBRE_CUENTA || '|' || rtrim(CODIGO_MONEDA) || '|' || TIPO_CUENTA_BANCO || '|' || ESTADO_CUENTA || '|' || "
            "SALDO_CUENTA_BANCO, ';' ORDER BY CODIGO_BANCO, CODIGO_CUENTA), '') FROM GN_BANCO_CUENTA"));
    }

    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_BANCO"); }
    QPlainTextEdit* Nombre() { return Campo<QPlainTextEdit>("DESCRIPCION_BANCO"); }
    QLineEdit* Corto() { return Campo<QLineEdit>("DESCRIPCION_CORTA_BANCO"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_BANCO"); }
    // The title of the maintenance frame names the current mode, which lets the tests check it as
    // the user sees it.
    QString Modo() { return forma->Mantenimiento->title(); }
    static QStringList Columna(const Grid* grid, int col) { return Textos_Columna(grid, col); }

    // The user's hands on the grid: a click on a cell, typing into it, a choice from its list.
    static void Pulsa(Grid* grid, int col, int fila) { Pulsa_Celda(grid, col, fila); }
    static void Escribe(Grid* grid, int col, int fila, const QString& texto) { Escribe_Celda(grid, col, fila, texto); }
    // Takes the code alone: "USD" picks the entry "USD: Dólares".
    void Elige(Grid* grid, int col, int fila, const QString& codigo) { Elige_Celda(grid, col, fila, codigo, forma); }
    // Fills an account's row; an empty value leaves that cell empty. Only the grid is printable ASCII here.
    void Llena_Cuenta(int fila, const QString& codigo, const QString& numero, const QString& nombre, const QString& moneda,
                      const QString& tipo, const QString& estado)
    {
        if (!codigo.isEmpty()) Escribe(forma->CUENTA, 1, fila, codigo);
        if (!numero.isEmpty()) Escribe(forma->CUENTA, 2, fila, numero);
        if (!nombre.isEmpty()) Escribe(forma->CUENTA, 3, fila, nombre);
        // Columns 4 to 6 are lists, so their values are chosen by code and not typed.
        if (!moneda.isEmpty()) Elige(forma->CUENTA, 4, fila, moneda);
        if (!tipo.isEmpty()) Elige(forma->CUENTA, 5, fila, tipo);
        if (!estado.isEmpty()) Elige(forma->CUENTA, 6, fila, estado);
    }

};

// A header click sorts the list as the server orders the same column: names and descriptions in
// Spanish (accents, ñ, case), codes in their byte order, nulls after every value.
TEST_F(Bancos, ElClicEnElEncabezadoOrdenaComoLaBase)
{
    // Inserted out of order, with names that differ just by accent or case (angel, ángel, Ángel),
    // codes that mix case and punctuation, and one null short name.
    struct { const char* codigo; const char* nombre; const char* corto; } filas[] = {
        {"b1", "Zamora", "zeta"}, {"B2", "ángel", "Ángel"}, {"A_1", "Álvarez", "alvarez"}, {"AB", "Ñandú", "ñu"},
        {"a-1", "nube", "Nube"},  {"Z9", "Nube", "nube"},   {"ñ1", "angel", "Angel"},     {"C", "Ángel", nullptr},
        {"CH", "chico", "Chico"}, {"D", "dama", "Ñ"}};
    for (const auto& f : filas) {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, "
                                   "DESCRIPCION_CORTA_BANCO) VALUES ('E01', '%1', '%2', %3)")
                        .arg(QString::fromUtf8(f.codigo), QString::fromUtf8(f.nombre),
                             f.corto ? QLatin1Char('\'') + QString::fromUtf8(f.corto) + QLatin1Char('\'') : QStringLiteral("NULL")));
    }
    Abre();
    ListaRegistros* lista = forma->Registros;
    ASSERT_EQ(lista->Total_Filas(), 10);
    // Columns count from 1 in this test and from 0 in Texto, hence c - 1.
    auto en_lista = [&](int c) {
        QStringList r;
        for (int f = 0; f < lista->Total_Filas(); ++f) r << lista->Texto(f, c - 1).trimmed();
        return r.join(QLatin1Char('|'));
    };
    // The server sorts the raw column while a null prints as an empty piece. By PostgreSQL's
    // default that piece is last in ascending order and first in descending order.
    auto en_base = [&](int c, bool descendente) {
        return bd->Valor(QStringLiteral("SELECT string_agg(coalesce(rtrim(x), ''), '|' ORDER BY x %2) FROM (SELECT %1 AS x "
                                        "FROM GN_BANCO WHERE CODIGO_EMPRESA = 'E01') s")
                             .arg(forma->mnuSearch->Columnas_Forma[size_t(c - 1)].Campo,
                                  descendente ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    };
    for (int c = 1; c <= 4; ++c) {
        // Two clicks bring out both directions. Which one a click gave is read from Orden_Lista,
        // so the test doesn't depend on the order the form opened with.
        for (int clic = 0; clic < 2; ++clic) {
            forma->Registros_ColumnClick(c);
            const bool descendente = Orden_Lista.endsWith(QLatin1String("Desc"));
            EXPECT_EQ(en_lista(c), en_base(c, descendente)) << "columna " << c << (descendente ? " Desc" : " Asc");
            // Fixed lists, so that the form and the server can't agree on a wrong order unnoticed.
            // In the codes, AB precedes A_1 because B has a lower byte than the underscore, Z9
            // precedes a-1 because capitals come before small letters, and ñ1 is last because its
            // first UTF-8 byte lies above ASCII. The third list ends in a bare separator, which is
            // the null short name.
            const QString ascendente[] = {QStringLiteral("AB|A_1|B2|C|CH|D|Z9|a-1|b1|ñ1"),
                                          QStringLiteral("Álvarez|angel|ángel|Ángel|chico|dama|nube|Nube|Ñandú|Zamora"),
                                          QStringLiteral("alvarez|Angel|Ángel|Chico|nube|Nube|Ñ|ñu|zeta|")};
            if (!descendente && c <= 3) {
                EXPECT_EQ(en_lista(c), ascendente[c - 1]) << "columna " << c;
            }
        }
    }
}

// Follows one bank from typing to storage and back to the screen, with accounts in grid rows 1 and
// 3 and nothing in row 2.
TEST_F(Bancos, AgregarGrabaElBancoYSusCuentasIgnorandoLaLineaEnBlanco)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    // A label's buddy is the widget that its shortcut key moves to, so each label must point at
    // its own field.
    for (const char* columna : {"CODIGO_BANCO", "DESCRIPCION_BANCO", "DESCRIPCION_CORTA_BANCO", "ESTADO_BANCO"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(forma->frmCUENTAS->title(), QStringLiteral("Cuentas bancarias"));
    EXPECT_EQ(Campo<QLabel>("lblNota")->text(), QStringLiteral("** Linea en blanco no es almacenada ** Shift+Del = Elimina línea"));
    EXPECT_EQ(forma->CUENTA->MaxCols(), 6);
    QStringList titulos;
    for (int c = 1; c <= 6; ++c) titulos << forma->CUENTA->Celda_Texto(c, 0);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Número"), QStringLiteral("Nombre"),
                                    QStringLiteral("Moneda"), QStringLiteral("Tipo"), QStringLiteral("Estado")}));
    // The inactive US is offered along with the active currencies, while MXN is missing because it
    // belongs to company E02.
    EXPECT_EQ(forma->CUENTA->Lista_Combo(4, 1), (QStringList{QStringLiteral("GTQ: Quetzales"), QStringLiteral("US: Unidad vieja"),
                                                             QStringLiteral("USD: Dólares")}));
    EXPECT_EQ(forma->CUENTA->Lista_Combo(5, 1), (QStringList{QStringLiteral("M: Monetario / Cheques"), QStringLiteral("A: Ahorro")}));
    EXPECT_EQ(forma->CUENTA->Lista_Combo(6, 1), (QStringList{QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")}));
    // Query mode: nothing can be typed into the grid.
    EXPECT_TRUE(forma->CUENTA->Bloqueada(1, 1));

    // Alt+A starts adding and Alt+R accepts. In the tests below Alt+M modifies, Alt+E deletes and
    // Alt+L cancels.
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    EXPECT_FALSE(Estado()->isEnabled());
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(forma->CUENTA->Bloqueada(1, 1));
    // Typed key by key in small letters, because the field turns them into capitals as they
    // arrive. The account code c1 gets the same treatment in the grid.
    QTest::keyClicks(Codigo(), QStringLiteral("bi"));
    EXPECT_EQ(Codigo()->text(), QStringLiteral("BI"));
    QTest::keyClicks(Nombre(), QStringLiteral("Banco Industrial"));
    // List cells hold "code: text" and are stored by their code, so the colons in this number and
    // name check that free text isn't cut in the same way.
    Llena_Cuenta(1, QStringLiteral("c1"), QStringLiteral("001:234-5"), QStringLiteral("Depositos: tienda"), QStringLiteral("USD"),
                 QStringLiteral("A"), QStringLiteral("A"));
    EXPECT_EQ(forma->CUENTA->Celda_Texto(1, 1), QStringLiteral("C1"));
    // A blank line between two accounts.
    forma->CUENTA->Asigna_MaxRows(3);
    Llena_Cuenta(3, QStringLiteral("C2"), QStringLiteral("77"), QStringLiteral("Pagos"), QStringLiteral("GTQ"), QStringLiteral("M"),
                 QStringLiteral("I"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The short name was left empty and is stored as null, which Bancos_En_BD prints as Null.
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("BI|Banco Industrial|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("BI/C1|001:234-5|Depositos: tienda|USD|A|A|0.0000;"
                                              "BI/C2|77|Pagos|GTQ|M|I|0.0000"));
    // Ready for the next bank: add mode, empty detail, one blank account row.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("BI")});
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(forma->CUENTA->MaxRows(), 1);
    EXPECT_TRUE(forma->CUENTA->Celda_Texto(1, 1).isEmpty());

    // Shown again, each account takes its row, free text whole, and a blank row follows.
    Alt('C');
    Alt('P');
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QString()}));
    EXPECT_EQ(Columna(forma->CUENTA, 2), (QStringList{QStringLiteral("001:234-5"), QStringLiteral("77"), QString()}));
    EXPECT_EQ(Columna(forma->CUENTA, 3), (QStringList{QStringLiteral("Depositos: tienda"), QStringLiteral("Pagos"), QString()}));
    EXPECT_EQ(Columna(forma->CUENTA, 4), (QStringList{QStringLiteral("USD: Dólares"), QStringLiteral("GTQ: Quetzales"), QString()}));
    EXPECT_EQ(Columna(forma->CUENTA, 5), (QStringList{QStringLiteral("A: Ahorro"), QStringLiteral("M: Monetario / Cheques"), QString()}));
    EXPECT_EQ(Columna(forma->CUENTA, 6), (QStringList{QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva"), QString()}));
}

// A missing field of the bank itself is shown by moving the focus to it, with no message, unlike a
// missing cell of an account.
TEST_F(Bancos, SinCodigoNombreOEstadoNoSeEnviaNada)
{
    Abre();
    Alt('A');
    Nombre()->setPlainText(QStringLiteral("Sin código"));
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("B9"));
    Nombre()->clear();
    Alt('R');
    EXPECT_TRUE(Nombre()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Bancos_En_BD(), QString());

    // The short name is optional.
    Nombre()->setPlainText(QStringLiteral("Nueve"));
    Alt('R');
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B9|Nueve|Null|A"));
    Alt('P');
    Alt('M');
    // Index -1 leaves the list without a choice. This needs modify mode, since the state is
    // disabled while adding.
    Estado()->setCurrentIndex(-1);
    Alt('R');
    EXPECT_TRUE(Estado()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Bancos, UnaFilaIncompletaNoGuardaNadaNiSiquieraElBanco)
{
    Banco("B1", "Primero");
    Abre();
    Alt('M');
    EXPECT_TRUE(Nombre()->hasFocus());
    Nombre()->setPlainText(QStringLiteral("Primero cambiado"));
    // A code alone makes the row an account that must be complete, where a wholly blank row would
    // be skipped.
    Escribe(forma->CUENTA, 1, 1, QStringLiteral("C1"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("NÚMERO")});
    // The bank's new name was valid, yet it isn't stored either: bank and accounts are saved
    // together or not at all.
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Primero cambiado"));
    // The cursor goes to the cell that is missing, here the number in column 2.
    EXPECT_EQ(forma->CUENTA->ActiveRow(), 1);
    EXPECT_EQ(forma->CUENTA->ActiveCol(), 2);

    // Each missing cell is named in its turn.
    Escribe(forma->CUENTA, 2, 1, QStringLiteral("12"));
    Escribe(forma->CUENTA, 3, 1, QStringLiteral("Doce"));
    // Number and name are filled now, so the check, which goes from left to right, stops next at
    // the currency in column 4. With currency and type chosen, it stops at the state in column 6.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("MONEDA")});
    Elige(forma->CUENTA, 4, 1, QStringLiteral("GTQ"));
    Elige(forma->CUENTA, 5, 1, QStringLiteral("M"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("ESTADO")});
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero|Null|A"));
    Elige(forma->CUENTA, 6, 1, QStringLiteral("A"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero cambiado|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|12|Doce|GTQ|M|A|0.0000"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

// An account refused at Aceptar, then a click on the list beside its rows (which clears the list's
// selection): the accounts typed stay in the grid, and the next save stores them all.
TEST_F(Bancos, UnClicJuntoALaListaTrasElRechazoConservaLasCuentas)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    Abre();
    Alt('M');
    // The empty fifth argument leaves the currency out, which is what gets the row refused.
    Llena_Cuenta(2, QStringLiteral("C2"), QStringLiteral("22"), QStringLiteral("Veintidos"), QString(), QStringLiteral("M"),
                 QStringLiteral("A"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Falta_Valor + QStringLiteral("MONEDA")});
    Pulsa_Bajo_Las_Filas();
    EXPECT_EQ(forma->Registros->Seleccionado(), nullptr);
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // Just the first two rows are compared, because a blank row may follow them.
    EXPECT_EQ(Columna(forma->CUENTA, 1).mid(0, 2), (QStringList{QStringLiteral("C1"), QStringLiteral("C2")}));
    EXPECT_EQ(Columna(forma->CUENTA, 3).value(1), QStringLiteral("Veintidos"));
    Elige(forma->CUENTA, 4, 2, QStringLiteral("GTQ"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cuentas_En_BD(),
              QStringLiteral("B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000;B1/C2|22|Veintidos|GTQ|M|A|0.0000"));
}

// The form finds this row complete, so the refusal comes from the server, after the save has
// begun. The change to the bank has to be rolled back with it.
TEST_F(Bancos, UnaCuentaQueLaBaseRechazaDeshaceElCambioDelBanco)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    Abre();
    Alt('M');
    Nombre()->setPlainText(QStringLiteral("Primero cambiado"));
    Llena_Cuenta(2, QStringLiteral("C2"), QStringLiteral("22"), QStringLiteral("Dos"), QStringLiteral("USD"), QStringLiteral("M"),
                 QStringLiteral("A"));
    // Another session retires the currency meanwhile.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_MONEDA WHERE CODIGO_MONEDA = 'USD'"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La moneda USD de la cuenta C2 no existe")});
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The cursor lands on the refused account, in row 2, and the typed values stay there to be
    // corrected.
    EXPECT_EQ(forma->CUENTA->ActiveRow(), 2);
    EXPECT_EQ(forma->CUENTA->ActiveCol(), 1);
    EXPECT_EQ(forma->CUENTA->Celda_Texto(1, 2), QStringLiteral("C2"));
    // A transaction left open here would take in whatever statement the form runs next.
    EXPECT_FALSE(En_Transaccion());
}

// The balance isn't a column of the grid, so a save must leave it as it was: 1500.25 survives a
// new name and a new currency.
TEST_F(Bancos, ModificarUnaCuentaNoTocaSuSaldoYDosFilasIgualesQuedanEnUna)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1", "GTQ", "1500.25");
    Abre();
    Alt('M');
    Pulsa(forma->CUENTA, 3, 1);
    Escribe(forma->CUENTA, 3, 1, QStringLiteral("Cuenta nueva"));
    Elige(forma->CUENTA, 4, 1, QStringLiteral("USD"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta nueva|USD|M|A|1500.2500"));

    // Two rows with the same code: the later row's values stay, in one account.
    Llena_Cuenta(2, QStringLiteral("C9"), QStringLiteral("1"), QStringLiteral("Una"), QStringLiteral("GTQ"), QStringLiteral("M"),
                 QStringLiteral("A"));
    forma->CUENTA->Asigna_MaxRows(3);
    // Rows are saved from top to bottom, so this second C9 updates the account that row 2 has just
    // created.
    Llena_Cuenta(3, QStringLiteral("C9"), QStringLiteral("2"), QStringLiteral("Otra"), QStringLiteral("GTQ"), QStringLiteral("A"),
                 QStringLiteral("I"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta nueva|USD|M|A|1500.2500;B1/C9|2|Otra|GTQ|A|I|0.0000"));
    // The grid is read again after the save and shows C9 once, followed by the blank row.
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QStringLiteral("C9"), QString()}));
}

TEST_F(Bancos, EliminarUnBancoEliminaSusCuentasEnLaMismaTransaccion)
{
    Banco("B1", "Primero");
    Banco("B2", "Segundo");
    Cuenta("B1", "C1");
    Cuenta("B1", "C2");
    Cuenta("B2", "C1");
    // A deposit names the second account: neither the bank nor any of its accounts may go.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_DEPOSITO VALUES ('E01', 'B1', 'C2')"));
    // Kept for comparison after the refusal: C1 isn't named by any deposit, but it must still be
    // there too.
    const QString cuentas = Cuentas_En_BD();
    Abre();
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(Nombre()->isEnabled());
    EXPECT_TRUE(forma->CUENTA->Bloqueada(2, 1));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar la cuenta C2 del banco B1, está siendo utilizada en la tabla "
                                         "T_DEPOSITO")});
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero|Null|A;B2|Segundo|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), cuentas);
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(En_Transaccion());

    // Once nothing names them, the bank goes with its accounts; the form shows the first bank left.
    bd->Ejecuta(QStringLiteral("DELETE FROM T_DEPOSITO"));
    // The refused deletion left the form in delete mode with B1 shown, so accepting again is
    // enough.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B2|Segundo|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B2/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000"));
    // Trimmed because the code may come back padded with blanks to the column's width.
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("B2"));
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QString()}));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
}

// Cuts the session in the middle of a save, checks that nothing of it was stored, and then logs in
// again through the form's own dialog.
TEST_F(Bancos, ConexionPerdidaAMitadDelGrabadoNoDejaNadaDeEl)
{
    // The server ends the session while the third account is written, after the bank and two accounts.
    bd->Ejecuta(QStringLiteral(
        "CREATE FUNCTION corta_sesion() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$;"
        "CREATE TRIGGER T_CORTA BEFORE INSERT ON GN_BANCO_CUENTA FOR EACH ROW WHEN (NEW.CODIGO_CUENTA = 'CORTE') "
        "EXECUTE FUNCTION corta_sesion();"));
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    Abre();
    Alt('M');
    // Bank, C1 and C2 carry valid changes, so an incomplete rollback would show in one of the two
    // table strings.
    Nombre()->setPlainText(QStringLiteral("Primero cambiado"));
    Escribe(forma->CUENTA, 3, 1, QStringLiteral("Cambiada"));
    Llena_Cuenta(2, QStringLiteral("C2"), QStringLiteral("22"), QStringLiteral("Dos"), QStringLiteral("GTQ"), QStringLiteral("M"),
                 QStringLiteral("A"));
    forma->CUENTA->Asigna_MaxRows(3);
    // Only the code CORTE meets the trigger's WHEN condition, so rows 1 and 2 are written before
    // the session ends.
    Llena_Cuenta(3, QStringLiteral("CORTE"), QStringLiteral("33"), QStringLiteral("Tres"), QStringLiteral("GTQ"),
                 QStringLiteral("M"), QStringLiteral("A"));
    Alt('R');
    // Dropped ahead of the checks, because SetUp doesn't remove the trigger and a test that
    // stopped early would leave it to the ones after it.
    bd->Ejecuta(QStringLiteral("DROP TRIGGER T_CORTA ON GN_BANCO_CUENTA; DROP FUNCTION corta_sesion();"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
    // PostgreSQL rolls back an open transaction when its session ends, so the old values are
    // expected with no help from the form.
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_FALSE(En_Transaccion());

    // The user logs in again at the next statement (Cancelar reads the accounts) and sees them unchanged.
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    QFile ini(carpeta.filePath(QStringLiteral("KVL.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write((QStringLiteral("SQL=") + bd->Servicio() + QStringLiteral("\r\n")).toUtf8());
    ini.close();
    // The script must be queued before Alt+L, since the login dialog is modal and holds up that
    // call until it closes. Both fields are filled before Return is pressed.
    dialogos.Guion([](QDialog& d) {
        auto* usuario = d.findChild<QLineEdit*>(QStringLiteral("txtUSER"));
        usuario->setText(bd->Usuario());
        d.findChild<QLineEdit*>(QStringLiteral("txtPASSWORD"))->setText(bd->Clave());
        QTest::keyClick(usuario, Qt::Key_Return);
    });
    Alt('L');
    // A script still pending would mean that the login dialog didn't appear.
    EXPECT_TRUE(dialogos.Sin_Pendientes()) << dialogos.Resumen_Pendientes().toStdString();
    EXPECT_TRUE(Conectado());
    // Cancelling drops the unsaved rows C2 and CORTE; what remains is the stored account and the
    // blank row.
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QString()}));
    EXPECT_EQ(Columna(forma->CUENTA, 3), (QStringList{QStringLiteral("Cuenta C1"), QString()}));
}

// Covers the three cases of the key: ignored in query mode, confirmed by a question for a stored
// account, and carried out without one for a row not yet stored.
TEST_F(Bancos, ShiftDelBorraUnaCuentaAlmacenadaTrasPreguntar)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    Cuenta("B1", "C2");
    Abre();
    // Query mode: the key does nothing.
    Pulsa(forma->CUENTA, 2, 2);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QString()}));

    Alt('M');
    Pulsa(forma->CUENTA, 2, 2);
    // Queued before the key, because the question is asked while the key press is being handled.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C2?")});
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QString()}));
    // One separator means that two accounts are still stored.
    EXPECT_EQ(Cuentas_En_BD().count(QLatin1Char(';')), 1);

    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C2?")});
    EXPECT_EQ(forma->CUENTA->Celda_Texto(1, 2), QString());
    // The row has left the table although Alt+R wasn't pressed: this deletion doesn't wait for a
    // save.
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000"));
    // The deletion was final: Cancelar reads the accounts again without it.
    Alt('L');
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QString()}));

    // A row typed while adding a bank goes without a question.
    Alt('A');
    Escribe(forma->CUENTA, 1, 1, QStringLiteral("N1"));
    Pulsa(forma->CUENTA, 2, 1);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(forma->CUENTA->Celda_Texto(1, 1), QString());
}

TEST_F(Bancos, UnaCuentaQueOtraTablaUsaNoSeBorra)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    // The same account code under another bank or company holds nothing here.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_DEPOSITO VALUES ('E01', 'B1', 'C1'), ('E02', 'B1', 'C7'), ('E01', 'B2', 'C7')"));
    Abre();
    Alt('M');
    Pulsa(forma->CUENTA, 2, 1);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->CUENTA, Qt::Key_Delete, Qt::ShiftModifier);
    // The question comes first and the refusal second, since the use in T_DEPOSITO is found when
    // the deletion is tried.
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C1?"),
                           QStringLiteral("No se puede eliminar la cuenta C1 del banco B1, está siendo utilizada en la tabla "
                                          "T_DEPOSITO")}));
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("C1"), QString()}));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000"));

    // C7 is named by deposits of E02/B1 and of E01/B2, but not of E01/B1. Company, bank and
    // account must all agree to block a deletion, so this one goes through.
    Cuenta("B1", "C7");
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM GN_BANCO_CUENTA WHERE CODIGO_CUENTA = 'C7'")));
    EXPECT_EQ(Cuentas_En_BD(), QStringLiteral("B1/C1|N-C1|Cuenta C1|GTQ|M|A|0.0000"));
}

// The code identifies a stored account, so typing over it isn't a rename. The form asks whether to
// delete the old account, and either answer leaves the typed code in the grid.
TEST_F(Bancos, EscribirSobreElCodigoDeUnaCuentaAlmacenadaAbreUnaFilaNueva)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    Abre();
    Alt('M');
    Pulsa(forma->CUENTA, 1, 1);
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->CUENTA, Qt::Key_X);
    // Ends the edit so that the typed text becomes the cell's value before the grid is compared.
    forma->CUENTA->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C1?")});
    // After No, the typed X has a row of its own and C1 moves down to row 2, still stored.
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("X"), QStringLiteral("C1"), QString()}));
    EXPECT_EQ(Cuentas_En_BD().isEmpty(), false);

    Pulsa(forma->CUENTA, 1, 2);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->CUENTA, Qt::Key_Y);
    forma->CUENTA->Termina_Edicion();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la cuenta: C1?")});
    // After Yes, Y takes the place of C1, which is deleted at once.
    EXPECT_EQ(Columna(forma->CUENTA, 1), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QString()}));
    // X and Y have not been accepted yet, so the table is empty.
    EXPECT_EQ(Cuentas_En_BD(), QString());
}

TEST_F(Bancos, TabTrasLaUltimaCeldaAgregaUnaFilaSoloAlEditar)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1");
    Abre();
    // The cursor on the last cell of the last row, without opening its list.
    auto ultima_celda = [this] {
        forma->CUENTA->setFocus();
        forma->CUENTA->Activa(6, forma->CUENTA->MaxRows());
    };
    ultima_celda();
    QTest::keyClick(forma->CUENTA, Qt::Key_Tab);
    // Still the account and its blank row, because in query mode Tab adds nothing.
    EXPECT_EQ(forma->CUENTA->MaxRows(), 2);
    Alt('M');
    ultima_celda();
    QTest::keyClick(forma->CUENTA, Qt::Key_Tab);
    // When modifying, the same key adds a third row and puts the cursor in its first column.
    EXPECT_EQ(forma->CUENTA->MaxRows(), 3);
    EXPECT_EQ(forma->CUENTA->ActiveRow(), 3);
    EXPECT_EQ(forma->CUENTA->ActiveCol(), 1);
}

TEST_F(Bancos, CadaCuentaMuestraSuPropiaMonedaAunqueSeaElInicioDeOtra)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1", "US");
    Cuenta("B1", "C2", "USD");
    Abre();
    // Both "US: Unidad vieja" and "USD: Dólares" begin with US, so the stored code must be matched
    // whole to find the right entry.
    EXPECT_EQ(Columna(forma->CUENTA, 4), (QStringList{QStringLiteral("US: Unidad vieja"), QStringLiteral("USD: Dólares"), QString()}));
    Alt('M');
    // Saving without a change writes the currency back from the cell, so a wrong match on screen
    // would turn into wrong data in the table.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MONEDA), ',' ORDER BY CODIGO_CUENTA) FROM GN_BANCO_CUENTA")),
              QStringLiteral("US,USD"));
}

TEST_F(Bancos, CambioDeEmpresaTraeSusBancosYSusMonedas)
{
    Banco("B1", "Primero");
    Banco("X1", "Extranjero", "E02");
    // The account is in MXN, a currency that exists just in E02, so it can be shown only if the
    // currency list changes with the company.
    Cuenta("X1", "K1", "MXN", "0", "E02");
    Abre();
    ventana.empresa = QStringLiteral("E02");
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("X1")});
    EXPECT_EQ(forma->CUENTA->Lista_Combo(4, 1), QStringList{QStringLiteral("MXN: Pesos")});
    EXPECT_EQ(Columna(forma->CUENTA, 4), (QStringList{QStringLiteral("MXN: Pesos"), QString()}));

    // There is no company E03, and the form must empty itself: no banks, no currencies, one blank
    // row, query mode.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->CUENTA->MaxRows(), 1);
    EXPECT_TRUE(forma->CUENTA->Lista_Combo(4, 1).isEmpty());
}

// The bank's key is refused by the server, so the account typed with it isn't stored either, and
// the entry stays on screen to be given another code.
TEST_F(Bancos, CodigoDuplicadoSeRechazaYConservaLoEscrito)
{
    Banco("B1", "Primero");
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("B1"));
    Nombre()->setPlainText(QStringLiteral("Otro"));
    Llena_Cuenta(1, QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("Uno"), QStringLiteral("GTQ"), QStringLiteral("M"),
                 QStringLiteral("A"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Nombre()->toPlainText(), QStringLiteral("Otro"));
    EXPECT_EQ(forma->CUENTA->Celda_Texto(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(Bancos_En_BD(), QStringLiteral("B1|Primero|Null|A"));
    EXPECT_EQ(Cuentas_En_BD(), QString());
}

// ---------------------------------------------------------------------------------------------
// The procedures on their own

struct Rechazo {
    // The procedure call without its SELECT, which the test adds.
    const char* llamada;
    // The whole text the user must see, compared exactly.
    const char* mensaje;
};
// Inherits the data and helpers of Bancos, but calls the procedures directly, without opening the
// form, so that the server's own checks are tested without the form's.
class ProcedimientosBanco : public Bancos, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientosBanco, RechazaSinEscribir)
{
    Banco("B1", "Primero");
    Cuenta("B1", "C1", "GTQ", "5");
    // Both tables in one string, so that a single comparison shows whether the refused call wrote
    // anything.
    const QString antes = Bancos_En_BD() + QLatin1Char('#') + Cuentas_En_BD();
    // Ejecuta_SQL returns false when the server raises an error, and the error's text reaches the
    // user as a message.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + QString::fromUtf8(GetParam().llamada) + QStringLiteral(";")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Bancos_En_BD() + QLatin1Char('#') + Cuentas_En_BD(), antes);
}

// The first argument of abc_GN_BANCO is the mode: 1 adds, 2 deletes, 3 modifies, and 4 is refused.
// Values of blanks count as missing. The long account number has 21 digits, one over the limit of
// 20. MXN exists, but in E02, so an account of E01 can't use it; in the same way B1 can't be
// deleted under E02.
INSTANTIATE_TEST_SUITE_P(
    Bancos, ProcedimientosBanco,
    ::testing::Values(
        Rechazo{"abc_GN_BANCO(4, 'E01', 'B1', 'x', Null, 'A')", "Modo de mantenimiento no válido: 4"},
        Rechazo{"abc_GN_BANCO(1, 'E01', ' ', 'x', Null, 'A')", "Debe ingresar el código del banco"},
        Rechazo{"abc_GN_BANCO(1, 'E01', 'B2', '  ', Null, 'A')", "Debe ingresar la descripción del banco"},
        Rechazo{"abc_GN_BANCO(1, 'E09', 'B2', 'x', Null, 'A')", "La empresa E09 no existe"},
        Rechazo{"abc_GN_BANCO(3, 'E01', 'B1', 'x', Null, 'X')", "El estado del banco debe ser A (activo) o I (inactivo)"},
        Rechazo{"abc_GN_BANCO(3, 'E01', 'B7', 'x', Null, 'A')", "El banco que desea modificar no existe"},
        Rechazo{"abc_GN_BANCO(2, 'E02', 'B1', Null, Null, Null)", "El banco que desea eliminar no existe"},
        Rechazo{"abc_GN_BANCO(2, 'E01', 'B1', Null, Null, Null)",
                "No se puede eliminar el banco B1, tiene cuentas bancarias registradas; elimine primero sus cuentas"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', ' ', '1', 'x', 'GTQ', 'M', 'A')", "Debe ingresar el código de la cuenta"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', 'C1', ' ', 'x', 'GTQ', 'M', 'A')", "Debe ingresar el número de la cuenta C1"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', 'C1', '123456789012345678901', 'x', 'GTQ', 'M', 'A')",
                "El número de la cuenta C1 no puede tener más de 20 caracteres"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', 'C1', '1', Null, 'GTQ', 'M', 'A')", "Debe ingresar el nombre de la cuenta C1"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', 'C1', '1', 'x', 'GTQ', 'C', 'A')",
                "El tipo de la cuenta C1 debe ser M (monetario / cheques) o A (ahorro)"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', 'C1', '1', 'x', 'GTQ', 'M', Null)",
                "El estado de la cuenta C1 debe ser A (activa) o I (inactiva)"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B7', 'C1', '1', 'x', 'GTQ', 'M', 'A')", "El banco B7 no existe"},
        Rechazo{"GN_Graba_Cuenta_Banco('E01', 'B1', 'C1', '1', 'x', 'MXN', 'M', 'A')", "La moneda MXN de la cuenta C1 no existe"}));

}  // namespace
