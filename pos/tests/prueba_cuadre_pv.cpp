// The cash-closing wizard on a real store database: a till's day closed from the typed count and
// deposit, its papers printed after the commit and the window closed; each check of the count and
// the deposit with the step and cell it returns to; the deposit suggested from the count; a day
// with nothing to close; the reprint of a past closing; and the bank, account and ticket format
// remembered per currency.
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/cash/parCUADRE_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/FormaModo.h"
#include "tests/support/ManosGrid.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>

namespace {

// Doubles as the key under which the window keeps its settings: the tests read and clear them
// under this title, and under it plus "-GTQ" or "-USD" for what belongs to one currency. A change
// of the window's title therefore has to be made here too.
const QString Titulo = QStringLiteral("Cuadre de cajas  (parCUADRE_PV)");
// The name as the deposit's format row offers it, without the extension; the report file that gets
// printed is this name plus ".rpt".
const QString Formato = QStringLiteral("Deposito_Monetario_Demo");
// The question a closing asks before it checks or stores anything, so it is the first text
// expected in every closing test that confirms. The reprint asks a different one.
const QString Confirma_Cuadre = QStringLiteral("Esta seguro de cuadrar la caja con estos valores?");

// The demo till's count grid: two other payment types (TRANS, VALE) between the total of others
// and the special expenses.
enum Fila_Fisico { Efectivo = 2, Cheques = 3, Tarjetas = 4, Otros = 5, Trans = 6, Vale = 7, Gastos = 8, Observacion = 9 };
// Rows of the deposit grid, counted from 1, where row 1 is the currency heading. Lists read with
// Textos_Columna count from 0, so a row's text is found at its number less one: Dep_Efectivo is
// row 5 and index 4.
enum Fila_Deposito { Banco = 2, Cuenta = 3, Boleta = 4, Dep_Efectivo = 5, Propios = 6, Ajenos = 7, Total = 8, Formato_Boleta = 9 };
// The same column stands for the same currency in the count, deposit and invoice grids; column 1
// holds the row captions.
constexpr int Quetzales = 2, Dolares = 3;

// One row for PV_FACTURA_ENC. The amounts are text because they are pasted into the SQL as
// written, with no rounding or locale on the way.
struct Transaccion {
    int secuencia;
    const char* punto;
    // F for an invoice, X for an annulled one, P for an order.
    const char* estado;
    // Ignored for an order, which is stored with a null number.
    int numero;
    const char* moneda;
    // Need not equal the sum of the payments. Invoice 102 totals 200 but is paid with 55 in cash
    // and 150 by card; the 5 left over is the change handed back.
    const char* total;
    const char* efectivo;
    const char* cheque;
    const char* tc;
    const char* otros;
};

// Builds the INSERT for one transaction, dated today by the database so that it belongs to the day
// being closed. The text ends in a semicolon, which lets the caller join several into one batch.
QString Inserta(const Transaccion& t)
{
    // An order has neither series nor number yet. Both go in as a bare NULL, which is why the
    // quotes around the series travel with its value and are not part of the template.
    const bool pedido = QLatin1String(t.estado) == QLatin1String("P");
    // The placeholders are filled lowest number first, so the order of the arg calls matters: the
    // sequence takes %1, the eight texts of the second call take %2 to %9, and card and others
    // take %10 and %11. A new column in the middle means renumbering and moving its argument as
    // well.
    return QStringLiteral("INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
                          " NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, CODIGO_VENDEDOR,"
                          " CODIGO_MONEDA, PORCENTAJE_IVA, MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS) VALUES ('01', '01', %1,"
                          " '%2', %3, %4, current_date, '%5', 'C/F', 7, 'Consumidor final', 'V01', '%6', 12, %7, %8, %9, %10, %11);")
        .arg(t.secuencia)
        .arg(QLatin1String(t.punto), pedido ? QStringLiteral("NULL") : QStringLiteral("'A'"),
             pedido ? QStringLiteral("NULL") : QString::number(t.numero), QLatin1String(t.estado), QLatin1String(t.moneda),
             QLatin1String(t.total), QLatin1String(t.efectivo), QLatin1String(t.cheque))
        .arg(QLatin1String(t.tc), QLatin1String(t.otros));
}

// The dialog service of the tests, with a look at what is printed and stored each time a message
// shows.
class Observador final : public ServicioDialogos {
public:
    // Left empty, messages go straight to the scripted dialogs.
    std::function<void(const Mensaje&)> al_mensaje;
    int Muestra_Mensaje(const Mensaje& mensaje) override
    {
        // Runs before the scripted answer is given, while the program is still waiting inside its
        // message. What the hook reads is therefore the state at that very moment, not the one
        // after the operation ends.
        if (al_mensaje) al_mensaje(mensaje);
        return Guion_Dialogos().Muestra_Mensaje(mensaje);
    }
    // Modal windows are passed on without calling the hook.
    int Ejecuta_Modal(QDialog& dialogo) override { return Guion_Dialogos().Ejecuta_Modal(dialogo); }
};

// Fixture for the closing window. The database is shared by the tests of a suite, while the
// closings, deposits, invoices and receipts are emptied and the saved settings cleared before each
// test. A test that changes other tables, such as the payment types, has to put them back itself.
class CuadrePV : public PruebaCatalogoTienda<parCUADRE_PV> {
protected:
    // Runs once for this suite and once more for RevisionesCuadre, which inherits it. The base's
    // part goes first because the rows below are added through bd.
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda::SetUpTestSuite();
        // Three additions the tests lean on: the user's permission; a quetzal account at BAM,
        // which gives that bank accounts in two currencies and so makes the currency filter
        // visible; and a second till, CAJA2, whose documents must stay out of CAJA1's closing.
        bd->Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET PERMITE_CUA = 1 WHERE USUARIO = '%1';"
                                   "INSERT INTO PV_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA,"
                                   " CODIGO_MONEDA) VALUES ('01', 'BAM', '010', '30-11111-2', 'Depósitos', 'GTQ');"
                                   "INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA,"
                                   " CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJA2', 'A', 'A', 'OTRA', 'Otra caja');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        // The till whose day is closed; the expected report formulas carry this code.
        ventana.punto_venta = QStringLiteral("CAJA1");
        // Keeps its final slash, because report names are appended to it directly.
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        // Sends printing to a PDF in this test's own temporary folder, so a file found there was
        // printed by the test that looks for it.
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impresion.pdf")).toUtf8());
        // Closing the window saves bank, account and format per currency. Without this clearing,
        // the choices of one test would come up already made in the next, and a check such as "no
        // bank chosen" would not find its case.
        for (const char* moneda : {"GTQ", "USD"}) Borra_Configuracion(Titulo + QLatin1Char('-') + QLatin1String(moneda));
        Borra_Configuracion(Titulo);
        // With no closings left, the next one is expected to be number 1. CASCADE empties the
        // tables that refer to these as well, without which PostgreSQL refuses to truncate a
        // referenced table.
        Ejecuta(QStringLiteral("TRUNCATE PV_PUNTO_VENTA_CUADRE, PV_PUNTO_VENTA_CUADRE_OTROS, PV_PUNTO_VENTA_DEPOSITO, PV_FACTURA_ENC,"
                               " PV_RECIBO_CAJA_ENC CASCADE"));
    }
    // The shared dialogs go back in before the fixture is destroyed, since observador is one of
    // its members and an installed pointer to it would outlive it. The environment variable and
    // the report folder are global to the process and are reset for the same reason.
    void TearDown() override
    {
        Instala_Dialogos(&Guion_Dialogos());
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
        PruebaCatalogoTienda::TearDown();
    }
    // A day of the demo till: quetzal invoices 101 (cash and cheque), 102 (card, change of 5 given)
    // and 106 (a transfer), 103 annulled, dollar invoice 104; another till's invoice and an order,
    // neither taken. A receipt made from 101 is registered; one made from 102, voided after an
    // earlier closing registered it, is taken back.
    void Dia_De_Ventas()
    {
        // What a closing should report in quetzals follows from these rows and the receipts below.
        // Cash: 700 + 55 - 5 of change + 25 from receipt 1 = 775. Cheques: 300. Cards: 150 - 10
        // from the voided receipt 2 = 140. Others: 60. The 999 of the annulled 103, CAJA2's 80 and
        // the order's 33 must not show up in any figure.
        const Transaccion dia[] = {
            {1, "CAJA1", "F", 101, "GTQ", "1000", "700", "300", "0", "0"}, {2, "CAJA1", "F", 102, "GTQ", "200", "55", "0", "150", "0"},
            {3, "CAJA1", "X", 103, "GTQ", "999", "999", "0", "0", "0"},   {4, "CAJA1", "F", 104, "USD", "20", "20", "0", "0", "0"},
            {5, "CAJA2", "F", 105, "GTQ", "80", "80", "0", "0", "0"},     {6, "CAJA1", "P", 0, "GTQ", "33", "0", "0", "0", "0"},
            {7, "CAJA1", "F", 106, "GTQ", "60", "0", "0", "0", "60"},
        };
        // With the user triggers off, the rows go in exactly as written, including states that
        // would normally be reached step by step, such as a voided receipt. USER leaves
        // PostgreSQL's own foreign key triggers working, so the keys must still be valid.
        QString sql = QStringLiteral("ALTER TABLE PV_FACTURA_ENC DISABLE TRIGGER USER; ALTER TABLE PV_FACTURA_OTROS DISABLE TRIGGER USER;"
                                     "ALTER TABLE PV_RECIBO_CAJA_ENC DISABLE TRIGGER USER;");
        // The invoices come first because the payment detail and the receipts added next point to
        // them by sequence number.
        for (const Transaccion& t : dia) sql += Inserta(t);
        // The transfer's detail repeats the 60 that invoice 106 carries as others. Receipt 1 has
        // no closing yet, so the next one must register it; receipt 2 is void and already
        // registered in closing 9, so the next one must take it back. The receipts name no
        // currency here; their amounts are expected under that of the invoice they come from.
        sql += QStringLiteral(
            "INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,"
            " MONTO_OTRO) VALUES ('01', '01', 7, 'TRANS', 1, 'T-1', 60);"
            "INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_INGRESO_ORIGEN, MONTO_EFECTIVO,"
            " MONTO_TC, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO, CORRELATIVO_CUADRE_REG) VALUES"
            " ('01', '01', 1, 1, 25, 0, 25, 25, 'A', NULL), ('01', '01', 2, 2, 0, 10, 10, 0, 'X', 9);");
        // Sent as one batch that also turns the triggers on again, so the closing under test runs
        // with them active.
        Ejecuta(sql + QStringLiteral("ALTER TABLE PV_FACTURA_ENC ENABLE TRIGGER USER; ALTER TABLE PV_FACTURA_OTROS ENABLE TRIGGER USER;"
                                     "ALTER TABLE PV_RECIBO_CAJA_ENC ENABLE TRIGGER USER;"));
    }
    // Opens the window in closing mode ("C") or reprint mode ("I"). An earlier window is deleted
    // first, which lets a test call this twice to see what a new window reads from the database
    // and the settings. The mode is stacked before Abre because the window is built in there, and
    // intercambio stays in scope until it returns.
    parCUADRE_PV* Abre_Modo(const char* modo)
    {
        delete forma.data();
        Intercambio intercambio;
        Apila_Valor(QLatin1String(modo));
        return Abre();
    }
    // True when the window has been deleted, which empties the guarded pointer, and also when it
    // still exists but is hidden.
    bool Cerrada() const { return !forma || !forma->isVisible(); }
    // Goes through the button's keyboard shortcut, the S of "&Siguiente -->", so it has no effect
    // on step 3, where that button is disabled.
    void Siguiente() { Alt('S'); }
    void Anterior() { Alt('A'); }
    // Column first, then row, both counted from 1, as in the other grid helpers.
    QString Celda(Grid* grid, int col, int fila) { return grid->Celda_Texto(col, fila); }
    // Every row of the shown step's grid is in sight.
    static bool Filas_A_La_Vista(const Grid* grid)
    {
        // Compares the bottom edge of the last row with the height of the visible area: a row that
        // starts at 200 and is 25 high needs 225. MaxRows counts from 1 and the view's rows from
        // 0, hence the less one.
        return grid->isVisible()
               && grid->viewport()->height() >= grid->rowViewportPosition(grid->MaxRows() - 1) + grid->rowHeight(grid->MaxRows() - 1);
    }
    // Returns the count as text, so it is compared with "0" or "2", not with a number.
    QString Filas_De(const char* tabla) { return Valor(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tabla)); }
    // A count and a deposit that pass every check: quetzals only, deposited at BI.
    void Deposito_Valido()
    {
        // 1200 less the drawer's float of 500 leaves 700 to deposit, enough for a total above
        // zero. The bank is chosen before the account because the bank decides which accounts are
        // offered. No ticket format is picked, so no ticket is printed, and the wizard is left on
        // step 2.
        Escribe_Celda(forma->FISICO, Quetzales, Efectivo, QStringLiteral("1200"));
        Siguiente();
        Elige_Celda(forma->DEPOSITO, Quetzales, Banco, QStringLiteral("BI"), forma);
        Elige_Celda(forma->DEPOSITO, Quetzales, Cuenta, QStringLiteral("001"), forma);
        Escribe_Celda(forma->DEPOSITO, Quetzales, Boleta, QStringLiteral("B-123"));
    }
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir carpeta;
    // Has no effect until a test installs it with Instala_Dialogos; TearDown undoes that.
    Observador observador;
};

TEST_F(CuadrePV, AbreElAsistenteConUnaColumnaPorGavetaYLasFilasDeOtrosPagos)
{
    // The closing and the reprint are two menu options served by the same window class, so each is
    // checked on its own.
    Comprueba_Area_Trabajo("B_CUADRE");
    Comprueba_Area_Trabajo("B_CUADRE_IMP");
    Comprueba_Opcion("B_CUADRE", "parCUADRE_PV");
    Comprueba_Opcion("B_CUADRE_IMP", "parCUADRE_PV");
    Abre_Modo("C");
    EXPECT_EQ(forma->windowTitle(), Titulo);
    EXPECT_EQ(forma->Modo(), QStringLiteral("C"));
    // Paso counts from 1 while the PASOS array counts from 0: step 1 is PASOS[0].
    EXPECT_EQ(forma->Paso(), 1);
    EXPECT_TRUE(forma->PASOS[0]->isVisible());
    EXPECT_FALSE(forma->PASOS[1]->isVisible());
    EXPECT_FALSE(forma->CORRELATIVO->isVisible());
    EXPECT_FALSE(forma->cmdANTERIOR->isEnabled());
    // Icon 0 belongs to the closing and icon 1 to the reprint; one of the two shows.
    EXPECT_TRUE(forma->Icono_Modalidad[0]->isVisible());
    EXPECT_FALSE(forma->Icono_Modalidad[1]->isVisible());
    for (Grid* grid : {forma->FISICO, forma->DEPOSITO, forma->FACTURAS}) {
        // The caption column plus one for each of the two currencies. An assertion that stops the
        // test, because the cell checks below need those columns.
        ASSERT_EQ(grid->MaxCols(), 3);
        EXPECT_EQ(Celda(grid, Quetzales, 1), QStringLiteral("GTQ - Quetzales"));
        EXPECT_EQ(Celda(grid, Dolares, 1), QStringLiteral("USD - Dólares de los Estados Unidos"));
        EXPECT_TRUE(grid->Bloqueada(1, 2));
    }
    EXPECT_EQ(Textos_Columna(forma->FISICO, 1),
              (QStringList{QString(), QStringLiteral(" Monto en efectivo :"), QStringLiteral(" Monto en cheques :"),
                           QStringLiteral(" Monto en tarjetas de crédito :"), QStringLiteral(" Monto en otros tipos de pago :"),
                           QStringLiteral("          TRANS: Transferencia"), QStringLiteral("          VALE: Vales"),
                           QStringLiteral(" Gastos especiales :"), QStringLiteral(" Observaciones :")}));
    // mid(1) drops the currency heading. A new count starts with zeros in its amounts and an empty
    // remark.
    EXPECT_EQ(Textos_Columna(forma->FISICO, Quetzales).mid(1),
              (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                           QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QString()}));
    // The total of others is computed from the type rows; the deposit's cash and total too.
    EXPECT_TRUE(forma->FISICO->Bloqueada(Quetzales, Otros));
    // The rows of single payment types stay open for typing, as the locked total above them is fed
    // from these.
    EXPECT_FALSE(forma->FISICO->Bloqueada(Quetzales, Trans));
    EXPECT_TRUE(forma->DEPOSITO->Bloqueada(Quetzales, Dep_Efectivo));
    EXPECT_TRUE(forma->DEPOSITO->Bloqueada(Quetzales, Total));
    EXPECT_EQ(forma->DEPOSITO->Tipo(Quetzales, Banco), Celda_Combo);
    // Entries read "code: name"; the tests choose them by the code alone.
    EXPECT_EQ(forma->DEPOSITO->Lista_Combo(Quetzales, Banco),
              (QStringList{QStringLiteral("BAM: Banco Agromercantil, S.A."), QStringLiteral("BI: Banco Industrial, S.A.")}));
    // The blank entry lets the cashier go back to printing no ticket.
    EXPECT_EQ(forma->DEPOSITO->Lista_Combo(Quetzales, Formato_Boleta), (QStringList{Formato, QString()}));
    EXPECT_EQ(Textos_Columna(forma->DEPOSITO, 1).mid(1),
              (QStringList{QStringLiteral(" Banco :"), QStringLiteral(" Cuenta :"), QStringLiteral(" # Boleta :"),
                           QStringLiteral(" Valor en efectivo :"), QStringLiteral(" Valor en cheques propios :"),
                           QStringLiteral(" Valor en cheques ajenos :"), QStringLiteral(" Total :"),
                           QStringLiteral(" Formato de impresión de boleta :")}));
    // Captions reach their controls; the buttons carry theirs.
    EXPECT_EQ(forma->PASO1->buddy(), forma->FISICO);
    // The buddy is what takes the focus when the caption's shortcut is pressed, so a caption tied
    // to the wrong control would send the cashier to another field.
    EXPECT_EQ(forma->PASO2->buddy(), forma->DEPOSITO);
    EXPECT_EQ(forma->lblCORRELATIVO->buddy(), forma->CORRELATIVO);
    EXPECT_EQ(forma->cmdSIGUIENTE->text(), QStringLiteral("&Siguiente -->"));
    // The underlined letter is the R, which is why the tests confirm with Alt+R.
    EXPECT_EQ(Boton_Barra(forma->Botones, QStringLiteral("Aceptar"))->text(), QStringLiteral("Acepta&r"));
    // A window smaller than its minimum hint would squeeze or cut its controls.
    EXPECT_GE(forma->width(), forma->minimumSizeHint().width());
    EXPECT_GE(forma->height(), forma->minimumSizeHint().height());

    // The steps: on to 3 and back to 1; Enter and Alt+R confirm only on step 3.
    EXPECT_TRUE(Filas_A_La_Vista(forma->FISICO));
    // Entering the count starts at the first currency's cash; leaving it parks the cursor.
    forma->cmdCANCELAR->setFocus(Qt::TabFocusReason);
    // Parked means that the grid has no current cell, so the next entry by Tab starts afresh at
    // the first amount.
    EXPECT_FALSE(forma->FISICO->currentIndex().isValid());
    forma->FISICO->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(forma->FISICO->ActiveCol(), Quetzales);
    EXPECT_EQ(forma->FISICO->ActiveRow(), Efectivo);
    // Pressed on step 1, where it must do nothing. The proof comes later: the messages collected
    // after step 3 hold a single question, so neither this key nor the Enter on step 2 asked
    // anything.
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    Siguiente();
    EXPECT_EQ(forma->Paso(), 2);
    EXPECT_TRUE(Filas_A_La_Vista(forma->DEPOSITO));
    EXPECT_TRUE(forma->cmdANTERIOR->isEnabled());
    QTest::keyClick(forma->cmdSIGUIENTE, Qt::Key_Return);
    EXPECT_EQ(forma->Paso(), 2);
    Siguiente();
    EXPECT_EQ(forma->Paso(), 3);
    EXPECT_TRUE(Filas_A_La_Vista(forma->FACTURAS));
    EXPECT_FALSE(forma->cmdSIGUIENTE->isEnabled());
    EXPECT_TRUE(forma->Botones->isVisible());
    // Answering No leaves the wizard on step 3 with nothing stored, which the row count after
    // going back confirms.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Confirma_Cuadre});
    Anterior();
    Anterior();
    EXPECT_EQ(forma->Paso(), 1);
    EXPECT_FALSE(forma->cmdANTERIOR->isEnabled());
    EXPECT_EQ(Filas_De("PV_PUNTO_VENTA_CUADRE"), QStringLiteral("0"));
    // Escape closes the window without asking.
    QTest::keyClick(forma, Qt::Key_Escape);
    EXPECT_TRUE(Cerrada());
}

TEST_F(CuadrePV, LasFilasDeOtrosPagosSiguenLosTiposDeLaEmpresa)
{
    // The types are kept in a copy because the other tests of the suite use the same database; the
    // last line of the test puts them back.
    Ejecuta(QStringLiteral("CREATE TABLE T_TIPOS AS SELECT * FROM PV_OTRO_TIPO_PAGO; DELETE FROM PV_OTRO_TIPO_PAGO;"));
    // None: seven rows, and the total of others is typed like any amount.
    Abre_Modo("C");
    // The heading, cash, cheques, cards, others, special expenses and remarks. Each payment type
    // adds one row between others and special expenses.
    EXPECT_EQ(forma->FISICO->MaxRows(), 7);
    // Without type rows the expenses move up to row 6, so the constants Gastos and Observacion,
    // which count on two types, do not hold in this test.
    EXPECT_EQ(Celda(forma->FISICO, 1, 6), QStringLiteral(" Gastos especiales :"));
    // With no type rows to add up, the total is open for typing.
    EXPECT_FALSE(forma->FISICO->Bloqueada(Quetzales, Otros));
    Escribe_Celda(forma->FISICO, Quetzales, Otros, QStringLiteral("12"));
    EXPECT_EQ(Celda(forma->FISICO, Quetzales, Otros), QStringLiteral("12.00"));
    EXPECT_EQ(forma->FISICO->Ancho_Columna(Quetzales), 20);
    // Five: more than eleven rows, and narrower currency columns.
    Ejecuta(QStringLiteral("INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1,"
                           " TITULO_COL1) SELECT '01', 'T' || n, CASE WHEN n > 1 THEN 'Tipo ' || n END, 'C', 'No.'"
                           " FROM generate_series(1, 5) n"));
    // A new window is needed for the new rows to appear. Five types on top of the seven fixed rows
    // make twelve.
    Abre_Modo("C");
    EXPECT_EQ(forma->FISICO->MaxRows(), 12);
    // T1 was inserted with a null description, so its caption ends after the colon instead of
    // showing a name. The type rows begin at row 6, which puts T5 in row 10.
    EXPECT_EQ(Celda(forma->FISICO, 1, 6), QStringLiteral("          T1:  "));
    EXPECT_EQ(Celda(forma->FISICO, 1, 10), QStringLiteral("          T5: Tipo 5"));
    EXPECT_EQ(forma->FISICO->Ancho_Columna(Quetzales), 18);
    EXPECT_EQ(forma->FISICO->Ancho_Columna(Dolares), 18);
    Ejecuta(QStringLiteral("DELETE FROM PV_OTRO_TIPO_PAGO; INSERT INTO PV_OTRO_TIPO_PAGO SELECT * FROM T_TIPOS; DROP TABLE T_TIPOS;"));
}

// With more other payment types than a 1024x768 work area has rows for, the count scrolls and the
// wizard's buttons stay in sight.
TEST_F(CuadrePV, MuchosTiposDePagoCabenEnElAreaDeTrabajo)
{
    // Fourteen types on top of the demo's two make sixteen, and with the seven fixed rows a count
    // of 23 rows.
    Ejecuta(QStringLiteral("CREATE TABLE T_TIPOS AS SELECT * FROM PV_OTRO_TIPO_PAGO;"
                           "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1,"
                           " TITULO_COL1) SELECT '01', 'M' || n, 'Tipo ' || n, 'C', 'No.' FROM generate_series(1, 14) n"));
    Comprueba_Area_Trabajo("B_CUADRE");
    // Restores the demo's types from the copy, as the tests that follow expect exactly two.
    Ejecuta(QStringLiteral("DELETE FROM PV_OTRO_TIPO_PAGO; INSERT INTO PV_OTRO_TIPO_PAGO SELECT * FROM T_TIPOS; DROP TABLE T_TIPOS;"));
}

TEST_F(CuadrePV, ElDepositoSeSugiereDelConteo)
{
    Abre_Modo("C");
    // Cash less the drawer's float (500 in quetzals, 50 in dollars), never below zero.
    struct Caso {
        // The column picks the currency and with it the float: 1200 - 500 = 700.00, 300 - 500
        // stays at 0.00, 500 - 500 is the exact limit, and 80.5 - 50 = 30.50 in dollars.
        int col;
        const char* efectivo;
        const char* deposito;
    } casos[] = {{Quetzales, "1200", "700.00"}, {Quetzales, "300", "0.00"}, {Quetzales, "500", "0.00"}, {Dolares, "80.5", "30.50"}};
    // The last quetzal case leaves 500 in the count, whose deposit in cash is zero. The totals
    // checked next come from the cheques alone for that reason.
    for (const Caso& c : casos) {
        Escribe_Celda(forma->FISICO, c.col, Efectivo, QLatin1String(c.efectivo));
        EXPECT_EQ(Celda(forma->DEPOSITO, c.col, Dep_Efectivo), QLatin1String(c.deposito)) << c.efectivo;
    }
    // Cheques counted go to others' cheques; own and others' always add up to them.
    Escribe_Celda(forma->FISICO, Quetzales, Cheques, QStringLiteral("1000"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Ajenos), QStringLiteral("1000.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Propios), QStringLiteral("0.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Total), QStringLiteral("1000.00"));
    // 800 - 500 puts 300 of cash in the deposit, which with the 1000 in cheques gives the 1300.00
    // that the following lines expect to stay fixed.
    Escribe_Celda(forma->FISICO, Quetzales, Efectivo, QStringLiteral("800"));
    Siguiente();
    // Typing one kind of cheque recomputes the other from the 1000 counted: 1000 - 300 = 700.
    Escribe_Celda(forma->DEPOSITO, Quetzales, Propios, QStringLiteral("300"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Ajenos), QStringLiteral("700.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Total), QStringLiteral("1300.00"));
    // More than was counted is accepted while typing and drives the other row negative: 1000 -
    // 1200 = -200. The refusal comes when the closing is confirmed, so the cashier can correct the
    // two cells in either order.
    Escribe_Celda(forma->DEPOSITO, Quetzales, Ajenos, QStringLiteral("1200"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Propios), QStringLiteral("-200.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Total), QStringLiteral("1300.00"));
    // Opening the negative cell and leaving it unchanged leaves both as they are: the cheques less
    // a negative amount.
    Pulsa_Celda(forma->DEPOSITO, Quetzales, Propios);
    // The editor is opened with F2 and closed with the same text. If the sign were lost on the
    // way, others' cheques would come out as 1000 - 200 = 800 instead of 1000 - (-200) = 1200.
    QTest::keyClick(forma->DEPOSITO, Qt::Key_F2);
    ASSERT_TRUE(forma->DEPOSITO->Editando());
    forma->DEPOSITO->Termina_Edicion();
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Propios), QStringLiteral("-200.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Ajenos), QStringLiteral("1200.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Total), QStringLiteral("1300.00"));
    // The other payment types add up into their total.
    Anterior();
    Escribe_Celda(forma->FISICO, Quetzales, Trans, QStringLiteral("50"));
    // 50 + 25.5 = 75.50 in this currency's total; the dollar column keeps its zero, as each column
    // adds up its own rows.
    Escribe_Celda(forma->FISICO, Quetzales, Vale, QStringLiteral("25.5"));
    EXPECT_EQ(Celda(forma->FISICO, Quetzales, Otros), QStringLiteral("75.50"));
    EXPECT_EQ(Celda(forma->FISICO, Dolares, Otros), QStringLiteral("0.00"));
    // A bank chosen offers its accounts in the column's currency only.
    Siguiente();
    // BI has one quetzal account in the demo data. BAM has one in dollars and the quetzal one
    // added by SetUpTestSuite, so the same bank offers a different list in each column.
    Elige_Celda(forma->DEPOSITO, Quetzales, Banco, QStringLiteral("BI"), forma);
    EXPECT_EQ(forma->DEPOSITO->Lista_Combo(Quetzales, Cuenta), QStringList{QStringLiteral("001: 002-000123-4")});
    Elige_Celda(forma->DEPOSITO, Dolares, Banco, QStringLiteral("BAM"), forma);
    EXPECT_EQ(forma->DEPOSITO->Lista_Combo(Dolares, Cuenta), QStringList{QStringLiteral("001: 300-000789-1")});
    Elige_Celda(forma->DEPOSITO, Quetzales, Cuenta, QStringLiteral("001"), forma);
    // Changing the bank empties the account already chosen. BAM has an account 001 too, but in
    // dollars, so keeping the old code would point to an account of the wrong currency.
    Elige_Celda(forma->DEPOSITO, Quetzales, Banco, QStringLiteral("BAM"), forma);
    EXPECT_EQ(forma->DEPOSITO->Lista_Combo(Quetzales, Cuenta), QStringList{QStringLiteral("010: 30-11111-2")});
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Cuenta), QString());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// Each check of the count and the deposit: its message, the step it goes back to and the cell
// that becomes the active one; nothing is stored.
struct Revision {
    // Names the case in the failure messages.
    const char* que;
    // Makes the count or deposit wrong in one way; it may leave the wizard on step 1 or step 2,
    // since the test moves on to step 3 from wherever it stands.
    std::function<void(parCUADRE_PV*)> prepara;
    // The message expected after the confirmation question, held as UTF-8 and converted when
    // compared.
    const char* mensaje;
    // 1 returns to the count and 2 to the deposit, which also tells the test in which grid to look
    // for the cell.
    int paso;
    int col;
    int fila;
};

// Adds the parameter to the fixture, so each case gets a new window and emptied tables.
class RevisionesCuadre : public CuadrePV, public ::testing::WithParamInterface<Revision> {};

// The checks run on confirming and not on moving between steps: the wizard reaches step 3 with
// wrong values, and the answer Yes is what brings out the message and the way back.
TEST_P(RevisionesCuadre, VuelveAlPasoYLaCeldaDelValor)
{
    const Revision& r = GetParam();
    // There must be documents to close. With an empty day the closing would be refused for that
    // reason too, and a missing check could go unnoticed.
    Dia_De_Ventas();
    Abre_Modo("C");
    r.prepara(forma);
    while (forma->Paso() < 3) Siguiente();
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{Confirma_Cuadre, QString::fromUtf8(r.mensaje)})) << r.que;
    EXPECT_EQ(forma->Paso(), r.paso) << r.que;
    Grid* grid = r.paso == 1 ? forma->FISICO : forma->DEPOSITO;
    // The grid needs the keyboard focus as well as the active cell, so that the cashier can type
    // the correction at once.
    EXPECT_EQ(QApplication::focusWidget(), grid) << r.que;
    EXPECT_EQ(grid->ActiveCol(), r.col) << r.que;
    EXPECT_EQ(grid->ActiveRow(), r.fila) << r.que;
    EXPECT_TRUE(forma && forma->isVisible()) << r.que;
    EXPECT_EQ(Filas_De("PV_PUNTO_VENTA_CUADRE"), QStringLiteral("0")) << r.que;
    // The invoices must not be stamped either, or they would be left out of the next closing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE CORRELATIVO_CUADRE IS NOT NULL")), QStringLiteral("0"));
}

// Fills one currency up to the point a case needs: the bank in each case, the account and the
// ticket number on request. It leaves the window on step 2. A plain function cannot reach the
// fixture's helpers, so it gets the window as a parameter and clicks the button itself.
void Con_Banco(parCUADRE_PV* f, int col, bool cuenta, bool boleta)
{
    // Leaves a deposit above zero in either currency: 900 - 500 = 400 in quetzals, 900 - 50 = 850
    // in dollars.
    Escribe_Celda(f->FISICO, col, Efectivo, QStringLiteral("900"));
    f->cmdSIGUIENTE->click();
    // Each currency uses a bank whose account 001 is in that currency: BI for quetzals, BAM for
    // dollars.
    Elige_Celda(f->DEPOSITO, col, Banco, col == Quetzales ? QStringLiteral("BI") : QStringLiteral("BAM"), f);
    if (cuenta) Elige_Celda(f->DEPOSITO, col, Cuenta, QStringLiteral("001"), f);
    if (boleta) Escribe_Celda(f->DEPOSITO, col, Boleta, QStringLiteral("77"));
}

// Each case gets past the checks tested before it and fails at its own. Two amounts are set with
// Asigna_Texto, which puts the text in the cell without typing: the negative expenses and the
// negative total, the latter in a cell locked to the cashier.
INSTANTIATE_TEST_SUITE_P(
    Cuadre, RevisionesCuadre,
    ::testing::Values(
        Revision{"conteo negativo", [](parCUADRE_PV* f) { f->FISICO->Asigna_Texto(Quetzales, Gastos, QStringLiteral("-1")); },
                 "Debe ingresar los valores resultado de las ventas (físicos)", 1, Quetzales, Efectivo},
        Revision{"sin banco", [](parCUADRE_PV* f) { Escribe_Celda(f->FISICO, Quetzales, Tarjetas, QStringLiteral("150")); },
                 "Ingrese el banco al que depositará el dinero del cuadre", 2, Quetzales, Banco},
        Revision{"sin banco en dólares", [](parCUADRE_PV* f) { Escribe_Celda(f->FISICO, Dolares, Trans, QStringLiteral("5")); },
                 "Ingrese el banco al que depositará el dinero del cuadre", 2, Dolares, Banco},
        Revision{"sin cuenta", [](parCUADRE_PV* f) { Con_Banco(f, Quetzales, false, false); },
                 "Ingrese la cuenta bancaria a la que depositará el dinero del cuadre", 2, Quetzales, Cuenta},
        Revision{"sin boleta", [](parCUADRE_PV* f) { Con_Banco(f, Dolares, true, false); }, "Ingrese el número de boleta de depósito", 2,
                 Dolares, Boleta},
        Revision{"ajenos de más",
                 [](parCUADRE_PV* f) {
                     // The cheques are typed before Con_Banco, as that helper moves on to step 2
                     // and the count belongs to step 1.
                     Escribe_Celda(f->FISICO, Quetzales, Cheques, QStringLiteral("1000"));
                     Con_Banco(f, Quetzales, true, true);
                     // Others' cheques of 1200 against 1000 counted; own cheques drop to -200, and
                     // the message points to the row that is too high.
                     Escribe_Celda(f->DEPOSITO, Quetzales, Ajenos, QStringLiteral("1200"));
                 },
                 "El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR", 2,
                 Quetzales, Ajenos},
        Revision{"propios de más",
                 [](parCUADRE_PV* f) {
                     Escribe_Celda(f->FISICO, Quetzales, Cheques, QStringLiteral("1000"));
                     Con_Banco(f, Quetzales, true, true);
                     // The mirror case: own cheques of 1200 leave others' at -200.
                     Escribe_Celda(f->DEPOSITO, Quetzales, Propios, QStringLiteral("1200"));
                 },
                 "El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR", 2,
                 Quetzales, Propios},
        Revision{"total negativo",
                 [](parCUADRE_PV* f) {
                     Con_Banco(f, Quetzales, true, true);
                     // Set last, because typing in the other rows of the deposit would compute the
                     // total again.
                     f->DEPOSITO->Asigna_Texto(Quetzales, Total, QStringLiteral("-1"));
                 },
                 "El total del depósito es CERO (0), POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR", 2, Quetzales, Total}));

// Follows one closing from the typed count to the stored rows. In quetzals 1700 is counted, plus
// 10 of special expenses, less the float of 500, less the 1275 reported: a difference of -65. In
// dollars 70 - 50 - 20 leaves zero.
TEST_F(CuadrePV, CierraLaCajaDelDiaEImprimeTrasConfirmar)
{
    Dia_De_Ventas();
    Abre_Modo("C");
    // The count, typed.
    Escribe_Celda(forma->FISICO, Quetzales, Efectivo, QStringLiteral("1200"));
    // These 300 become the cheques of the deposit, split further on into 100 own and 200 others'.
    Escribe_Celda(forma->FISICO, Quetzales, Cheques, QStringLiteral("300"));
    Escribe_Celda(forma->FISICO, Quetzales, Tarjetas, QStringLiteral("150"));
    // Ten less than the 60 that the transfer of invoice 106 reports, so the stored figures must
    // keep the counted and the reported amount apart.
    Escribe_Celda(forma->FISICO, Quetzales, Trans, QStringLiteral("50"));
    Escribe_Celda(forma->FISICO, Quetzales, Gastos, QStringLiteral("10"));
    // The remark is stored as typed, its apostrophes too.
    Escribe_Celda(forma->FISICO, Quetzales, Observacion, QStringLiteral("Caja 'A'; sin novedad"));
    // 70 less the float of 50 deposits 20, the same as the cash of invoice 104.
    Escribe_Celda(forma->FISICO, Dolares, Efectivo, QStringLiteral("70"));
    // The deposit: quetzals at BI, dollars at BAM, each with its ticket format.
    Siguiente();
    Elige_Celda(forma->DEPOSITO, Quetzales, Banco, QStringLiteral("BI"), forma);
    Elige_Celda(forma->DEPOSITO, Quetzales, Cuenta, QStringLiteral("001"), forma);
    Escribe_Celda(forma->DEPOSITO, Quetzales, Boleta, QStringLiteral("B-123"));
    Escribe_Celda(forma->DEPOSITO, Quetzales, Propios, QStringLiteral("100"));
    Elige_Celda(forma->DEPOSITO, Quetzales, Formato_Boleta, Formato, forma);
    Elige_Celda(forma->DEPOSITO, Dolares, Banco, QStringLiteral("BAM"), forma);
    Elige_Celda(forma->DEPOSITO, Dolares, Cuenta, QStringLiteral("001"), forma);
    Escribe_Celda(forma->DEPOSITO, Dolares, Boleta, QStringLiteral("U-9"));
    Elige_Celda(forma->DEPOSITO, Dolares, Formato_Boleta, Formato, forma);
    // Rows 5 to 8: cash 1200 - 500 = 700, own cheques 100, others' 300 - 100 = 200, total 1000.
    EXPECT_EQ(Textos_Columna(forma->DEPOSITO, Quetzales).mid(Dep_Efectivo - 1, 4),
              (QStringList{QStringLiteral("700.00"), QStringLiteral("100.00"), QStringLiteral("200.00"), QStringLiteral("1000.00")}));
    // The invoices the closing takes: this till's, invoiced or annulled.
    Siguiente();
    // First and last number per currency. The annulled 103 lies inside the quetzal range; in
    // dollars 104 is both ends.
    EXPECT_EQ(Textos_Columna(forma->FACTURAS, Quetzales).mid(1), (QStringList{QStringLiteral("101"), QStringLiteral("106")}));
    EXPECT_EQ(Textos_Columna(forma->FACTURAS, Dolares).mid(1), (QStringList{QStringLiteral("104"), QStringLiteral("104")}));

    // When the second ticket is asked for, the closing is committed and the first ticket printed.
    QString guardado_al_imprimir, primera_boleta;
    // Reacts to the request to prepare a ticket and lets other messages pass, so the two variables
    // are filled at that point of the printing.
    observador.al_mensaje = [&](const Mensaje& m) {
        if (!m.texto.startsWith(QStringLiteral("Revise"))) return;
        // One row per currency, so 2 is expected once the closing is stored.
        guardado_al_imprimir = Valor(QStringLiteral("SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE WHERE CORRELATIVO_CUADRE = 1"));
        // The program's report control holds the last report run. Its values are copied here
        // because the dollar ticket and the closing report will replace them.
        const ControlReporte& control = Control_Reporte_Programa();
        primera_boleta = QFileInfo(control.ReportFileName).fileName() + QLatin1Char('|') + control.WindowTitle + QLatin1Char('|')
                         + control.Formulas.mid(0, 5).join(QLatin1Char(';')) + QLatin1Char('|') + QString::number(control.RecordsRead > 0);
    };
    // Installed after the typing is done, just before confirming.
    Instala_Dialogos(&observador);
    dialogos.Responde(Boton_Si);
    Alt('R');
    // The quetzal ticket prints without a message; the request to change the form comes before the
    // second one, for BAM, and the success message closes the sequence.
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{Confirma_Cuadre,
                           QStringLiteral("Revise que la boleta de depósito para el banco: BAM: BANCO AGROMERCANTIL, S.A., se encuentre LISTA en "
                                          "la impresora; Si esta ya esta lista la boleta presione el botón"),
                           QStringLiteral("Cuadre realizado con éxito")}));
    EXPECT_EQ(guardado_al_imprimir, QStringLiteral("2"));
    EXPECT_EQ(primera_boleta, Formato + QStringLiteral(".rpt|Depósito monetario|_empresa='01';_sucursal='01';_punto_venta='CAJA1';"
                                                      "_moneda='GTQ';_correlativo=1|1"));
    // The closing report last, to the printer's PDF.
    const ControlReporte& control = Control_Reporte_Programa();
    EXPECT_EQ(QFileInfo(control.ReportFileName).fileName(), QStringLiteral("PV_Cuadre_Caja.rpt"));
    EXPECT_EQ(control.WindowTitle, QStringLiteral("Respaldo de cuadre de caja"));
    EXPECT_GT(control.RecordsRead, 0);
    // The closing report takes no currency, unlike the tickets: one report covers both, so the
    // closing number is its fourth formula and not its fifth.
    EXPECT_EQ(control.Formulas.mid(0, 4).join(QLatin1Char(';')),
              QStringLiteral("_empresa='01';_sucursal='01';_punto_venta='CAJA1';_correlativo=1"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impresion.pdf"))));
    EXPECT_TRUE(Cerrada());

    // What was typed is what was stored, under closing 1.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_MONEDA), CORRELATIVO_CUADRE, EFECTIVO_FISICO, CHEQUE_FISICO,"
                                   " TC_FISICO, OTROS_FISICO, GASTOS_ESPECIALES_FISICO, OBSERVACION, FACTURA_INICIAL, FACTURA_FINAL,"
                                   " ACTUALIZADO_A_CENTRAL), ';' ORDER BY CODIGO_MONEDA) FROM PV_PUNTO_VENTA_CUADRE")),
              QStringLiteral("GTQ|1|1200.00|300.00|150.00|50.00|10.00|Caja 'A'; sin novedad|101|106|0;USD|1|70.00|0.00|0.00|0.00|0.00|104|104|0"));
    // Every reported figure is the sum of the documents taken: the change off the cash, the new
    // receipt added, the voided one taken back; the difference is counted less float less reported.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_MONEDA), EFECTIVO_REPORTADO, CHEQUE_REPORTADO,"
                                   " TC_REPORTADO, OTROS_REPORTADO, DESCUADRE), ';' ORDER BY CODIGO_MONEDA) FROM PV_PUNTO_VENTA_CUADRE")),
              QStringLiteral("GTQ|775.00|300.00|140.00|60.00|-65.00;USD|20.00|0.00|0.00|0.00|0.00"));
    // Receipt 1 is now registered in closing 1. Receipt 2 keeps the 9 that registered it and gets
    // 1 as the closing that took it back, so each entry and its reversal can be traced.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_RECIBO || ':' || coalesce(CORRELATIVO_CUADRE_REG::text, '-') || '/'"
                                   " || coalesce(CORRELATIVO_CUADRE_ANUL::text, '-'), ',' ORDER BY NUMERO_RECIBO) FROM PV_RECIBO_CAJA_ENC")),
              QStringLiteral("1:1/-,2:9/1"));
    // A row is stored for each payment type in each currency, also where both amounts are zero.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_MONEDA), rtrim(CODIGO_TIPO_PAGO), MONTO_REPORTADO,"
                                   " MONTO_FISICO), ';' ORDER BY CODIGO_MONEDA, CODIGO_TIPO_PAGO) FROM PV_PUNTO_VENTA_CUADRE_OTROS")),
              QStringLiteral("GTQ|TRANS|60.00|50.00;GTQ|VALE|0.00|0.00;USD|TRANS|0.00|0.00;USD|VALE|0.00|0.00"));
    // The deposit keeps the codes of bank and account, not the texts shown in the cells.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(CODIGO_MONEDA), rtrim(CODIGO_BANCO), rtrim(CODIGO_CUENTA),"
                                   " NUMERO_BOLETA, MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO), ';'"
                                   " ORDER BY CODIGO_MONEDA) FROM PV_PUNTO_VENTA_DEPOSITO WHERE CORRELATIVO_CUADRE = 1")),
              QStringLiteral("GTQ|BI|001|B-123|700.00|100.00|200.00|1000.00;USD|BAM|001|U-9|20.00|0.00|0.00|20.00"));
    // This till's invoiced and annulled transactions are stamped; another till's and the order are not.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SECUENCIA_INGRESO || ':' || coalesce(CORRELATIVO_CUADRE::text, '-'), ','"
                                   " ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC")),
              QStringLiteral("1:1,2:1,3:1,4:1,5:-,6:-,7:1"));
    // The bank, account and format chosen are remembered per currency.
    EXPECT_EQ(Lee_Configuracion(Titulo + QStringLiteral("-USD"), QStringLiteral("BANCO")), QStringLiteral("BAM"));
}

// Printing comes after the commit, so a report that cannot be found brings a message but does not
// undo the closing or keep the window open.
TEST_F(CuadrePV, UnaImpresionQueFallaDejaElCuadreGuardado)
{
    Dia_De_Ventas();
    // A report folder with the ticket format but without the closing report.
    QTemporaryDir reportes;
    // Copied from the normal folder before the global path is changed on the next line; TearDown
    // clears that path.
    ASSERT_TRUE(QFile::copy(Ruta_Reportes + Formato + QStringLiteral(".rpt"), reportes.filePath(Formato + QStringLiteral(".rpt"))));
    Ruta_Reportes = reportes.path() + QLatin1Char('/');
    Abre_Modo("C");
    Deposito_Valido();
    // Only the second currency has a ticket: it prints at once, without asking for the form.
    Elige_Celda(forma->DEPOSITO, Dolares, Formato_Boleta, Formato, forma);
    Siguiente();
    dialogos.Responde(Boton_Si);
    Alt('R');
    // The control still describes the ticket, the last report that could be run, as the closing
    // report failed before taking its place.
    const ControlReporte& control = Control_Reporte_Programa();
    EXPECT_EQ(control.ReportFileName, Ruta_Reportes + Formato + QStringLiteral(".rpt"));
    EXPECT_EQ(control.RecordsRead, 1);
    const QStringList mensajes = dialogos.Toma_Textos();
    // Stops the test here if the count is wrong, because the lines below read the list by
    // position.
    ASSERT_EQ(mensajes.size(), 3) << mensajes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensajes[1].startsWith(QStringLiteral("No se puede localizar el archivo: "))) << mensajes[1].toStdString();
    EXPECT_TRUE(mensajes[1].contains(QStringLiteral("PV_Cuadre_Caja.rpt"))) << mensajes[1].toStdString();
    EXPECT_EQ(mensajes[2], QStringLiteral("Cuadre realizado con éxito"));
    // Both currencies get a deposit row, although no dollars were counted.
    EXPECT_EQ(Filas_De("PV_PUNTO_VENTA_DEPOSITO"), QStringLiteral("2"));
    EXPECT_TRUE(Cerrada());
}

// Shows that a refused closing is undone as a whole and can be tried again from the same window
// once there are sales.
TEST_F(CuadrePV, SinDocumentosPendientesNoGuardaYLaVentanaSigueAbierta)
{
    // No sales are inserted, and SetUp emptied the tables, so there is nothing to close although
    // the count and the deposit pass their checks.
    Abre_Modo("C");
    Deposito_Valido();
    Siguiente();
    // Nothing to take: the first and last invoice stay empty.
    EXPECT_EQ(Textos_Columna(forma->FACTURAS, Quetzales).mid(1), (QStringList{QString(), QString()}));
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{Confirma_Cuadre, QStringLiteral("No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR"),
                           QStringLiteral("No se puden asociar las facturas al cuadre de caja")}));
    // The lines below use the window, so the test has to stop if it was closed.
    ASSERT_TRUE(forma && forma->isVisible());
    EXPECT_EQ(forma->Paso(), 3);
    // What the cashier typed survives the failure and is used in the second attempt.
    EXPECT_EQ(Celda(forma->FISICO, Quetzales, Efectivo), QStringLiteral("1200.00"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Boleta), QStringLiteral("B-123"));
    // The closing, its payment types and its deposit go into three tables; none may keep a trace
    // of the failed attempt.
    for (const char* tabla : {"PV_PUNTO_VENTA_CUADRE", "PV_PUNTO_VENTA_CUADRE_OTROS", "PV_PUNTO_VENTA_DEPOSITO"})
        EXPECT_EQ(Filas_De(tabla), QStringLiteral("0")) << tabla;
    // The program's connection is usable again: a day with sales then closes as number 1.
    Dia_De_Ventas();
    // Confirmed again from step 3 without retyping. The sales came in after the window was filled,
    // so the documents to take are looked up on confirming.
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{Confirma_Cuadre, QStringLiteral("Cuadre realizado con éxito")}));
    // The failed attempt used up no number. DISTINCT folds the rows of the currencies into one
    // value, and a second number would show as "1,2".
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(DISTINCT CORRELATIVO_CUADRE::text, ',') FROM PV_PUNTO_VENTA_CUADRE")), QStringLiteral("1"));
}

// The inserted figures differ from row to row, so a value loaded into the wrong cell or currency
// shows up. Closing 1 of CAJA1 has neither deposit nor payment types.
TEST_F(CuadrePV, LaReimpresionListaLosCuadresYCargaElElegido)
{
    // Closings 1 and 2 of this till, 7 of another.
    Ejecuta(QStringLiteral(
        "INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,"
        " EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO,"
        " GASTOS_ESPECIALES_FISICO, OBSERVACION, DESCUADRE, FECHA_LIQUIDACION, FACTURA_INICIAL, FACTURA_FINAL) VALUES"
        " ('01', '01', 'CAJA1', 'GTQ', 1, 0, 0, 0, 0, 10, 0, 0, 0, 0, NULL, 0, LOCALTIMESTAMP, 1, 5),"
        " ('01', '01', 'CAJA1', 'GTQ', 2, 0, 0, 0, 0, 1500.5, 250, 75, 40, 12, 'Faltó un vale', 0, LOCALTIMESTAMP, 6, 9),"
        " ('01', '01', 'CAJA1', 'USD', 2, 0, 0, 0, 0, 60, 0, 0, 0, 0, NULL, 0, LOCALTIMESTAMP, 10, 10),"
        " ('01', '01', 'CAJA2', 'GTQ', 7, 0, 0, 0, 0, 1, 0, 0, 0, 0, NULL, 0, LOCALTIMESTAMP, NULL, NULL);"
        "INSERT INTO PV_PUNTO_VENTA_CUADRE_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,"
        " CODIGO_TIPO_PAGO, MONTO_REPORTADO, MONTO_FISICO) VALUES ('01', '01', 'CAJA1', 'GTQ', 2, 'TRANS', 40, 40);"
        "INSERT INTO PV_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,"
        " CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO) VALUES"
        " ('01', '01', 'CAJA1', 'GTQ', 2, 'BAM', '010', 'X-55', 1000.5, 50, 200, 1250.5),"
        " ('01', '01', 'CAJA1', 'USD', 2, ' ', ' ', ' ', 10, 0, 0, 10);"));
    Abre_Modo("I");
    EXPECT_EQ(forma->Modo(), QStringLiteral("I"));
    EXPECT_TRUE(forma->CORRELATIVO->isVisible());
    EXPECT_TRUE(forma->lblCORRELATIVO->isVisible());
    EXPECT_TRUE(forma->Icono_Modalidad[1]->isVisible());
    EXPECT_FALSE(forma->Icono_Modalidad[0]->isVisible());
    // The newest closing comes first, and number 7 is absent because it belongs to CAJA2.
    QStringList numeros;
    for (int i = 0; i < forma->CORRELATIVO->count(); ++i) numeros << forma->CORRELATIVO->itemText(i);
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // None is chosen on opening, so the cashier has to pick the closing to reprint.
    EXPECT_EQ(forma->CORRELATIVO->currentIndex(), -1);
    // Nothing can be typed in reprint mode.
    EXPECT_TRUE(forma->FISICO->Bloqueada(Quetzales, Efectivo));
    // Locked even though the same cell is open when closing; the tooltip tells the user why.
    EXPECT_TRUE(forma->DEPOSITO->Bloqueada(Quetzales, Boleta));
    EXPECT_EQ(forma->FISICO->toolTip(), QStringLiteral("Solo puede consultar la información"));

    // Reprinted with none chosen: the report gets no closing number.
    Siguiente();
    Siguiente();
    // Without a choice the reprint still asks and runs; no message stops it.
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Esta seguro de reimprimir el cuadre de caja?")});
    // The number is passed as Null and not left out, so the formula keeps its place in the list.
    EXPECT_EQ(Control_Reporte_Programa().Formulas.value(3), QStringLiteral("_correlativo=Null"));
    Anterior();
    Anterior();

    // Setting the index from code does not emit activated, which Qt sends for a choice made by the
    // user. The next line emits it by hand, as that signal is what makes the window load the
    // closing.
    forma->CORRELATIVO->setCurrentIndex(0);
    Q_EMIT forma->CORRELATIVO->activated(0);
    // TRANS shows its stored 40 and VALE, which has no stored row, shows 0.00. The others total of
    // 40 comes from the closing's own row.
    EXPECT_EQ(Textos_Columna(forma->FISICO, Quetzales).mid(1),
              (QStringList{QStringLiteral("1500.50"), QStringLiteral("250.00"), QStringLiteral("75.00"), QStringLiteral("40.00"),
                           QStringLiteral("40.00"), QStringLiteral("0.00"), QStringLiteral("12.00"), QStringLiteral("Faltó un vale")}));
    EXPECT_EQ(Celda(forma->FISICO, Dolares, Efectivo), QStringLiteral("60.00"));
    // Seven rows from the bank to the total. The ticket format is left out, as it is not part of
    // the stored deposit.
    EXPECT_EQ(Textos_Columna(forma->DEPOSITO, Quetzales).mid(1, 7),
              (QStringList{QStringLiteral("BAM: Banco Agromercantil, S.A."), QStringLiteral("010: 30-11111-2"), QStringLiteral("X-55"),
                           QStringLiteral("1000.50"), QStringLiteral("50.00"), QStringLiteral("200.00"), QStringLiteral("1250.50")}));
    // A deposit without a bank shows none.
    EXPECT_EQ(Celda(forma->DEPOSITO, Dolares, Banco), QString());
    // The amounts are loaded although the bank was stored as a blank.
    EXPECT_EQ(Celda(forma->DEPOSITO, Dolares, Total), QStringLiteral("10.00"));
    Siguiente();
    Siguiente();
    // In this mode the range comes from the closing itself, 6 to 9, and not from invoices still
    // waiting: there are none in the database.
    EXPECT_EQ(Textos_Columna(forma->FACTURAS, Quetzales).mid(1), (QStringList{QStringLiteral("6"), QStringLiteral("9")}));
    EXPECT_EQ(Textos_Columna(forma->FACTURAS, Dolares).mid(1), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));

    // The reprint writes nothing; no format chosen: only the closing report.
    const QString antes = Valor(QStringLiteral("SELECT count(*) || '/' || sum(EFECTIVO_FISICO) FROM PV_PUNTO_VENTA_CUADRE"));
    // Only the question is shown this time, without a success message.
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Esta seguro de reimprimir el cuadre de caja?")});
    const ControlReporte& control = Control_Reporte_Programa();
    EXPECT_EQ(QFileInfo(control.ReportFileName).fileName(), QStringLiteral("PV_Cuadre_Caja.rpt"));
    // The chosen closing's number now takes the place of the Null seen before.
    EXPECT_EQ(control.Formulas.value(3), QStringLiteral("_correlativo=2"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impresion.pdf"))));
    // Row count and sum of the counted cash together would reveal an added row as well as a
    // changed amount.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) || '/' || sum(EFECTIVO_FISICO) FROM PV_PUNTO_VENTA_CUADRE")), antes);
    // The window stays open; closing it remembers the shown closing's bank and account.
    ASSERT_TRUE(forma && forma->isVisible());
    // The settings are written on closing the window. They take the values on display, so the
    // account loaded from closing 2 becomes the one remembered for quetzals.
    QTest::keyClick(forma, Qt::Key_Escape);
    EXPECT_EQ(Lee_Configuracion(Titulo + QStringLiteral("-GTQ"), QStringLiteral("BANCO")), QStringLiteral("BAM"));
    EXPECT_EQ(Lee_Configuracion(Titulo + QStringLiteral("-GTQ"), QStringLiteral("CTA")), QStringLiteral("010"));
}

TEST_F(CuadrePV, RecuerdaBancoCuentaYFormatoDeCadaMoneda)
{
    Abre_Modo("C");
    Siguiente();
    Elige_Celda(forma->DEPOSITO, Quetzales, Banco, QStringLiteral("BI"), forma);
    Elige_Celda(forma->DEPOSITO, Quetzales, Cuenta, QStringLiteral("001"), forma);
    Elige_Celda(forma->DEPOSITO, Quetzales, Formato_Boleta, Formato, forma);
    // Leaves without confirming: the choices are remembered even when no closing was made.
    Alt('L');
    ASSERT_TRUE(Cerrada());
    EXPECT_EQ(Lee_Configuracion(Titulo + QStringLiteral("-GTQ"), QStringLiteral("BANCO")), QStringLiteral("BI"));
    EXPECT_EQ(Lee_Configuracion(Titulo + QStringLiteral("-GTQ"), QStringLiteral("FORMATO")), Formato);
    // The dollar column was not touched, so it has no bank to remember.
    EXPECT_EQ(Lee_Configuracion(Titulo + QStringLiteral("-USD"), QStringLiteral("BANCO")), QString());
    // A code no longer offered chooses nothing, and never the code it begins.
    Guarda_Configuracion(Titulo + QStringLiteral("-USD"), QStringLiteral("BANCO"), QStringLiteral("B"));

    Abre_Modo("C");
    // The code alone was stored, and the cell shows the full entry found for it in the list.
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Banco), QStringLiteral("BI: Banco Industrial, S.A."));
    // The account can come back only after its bank, since the list of accounts depends on it.
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Cuenta), QStringLiteral("001: 002-000123-4"));
    EXPECT_EQ(Celda(forma->DEPOSITO, Quetzales, Formato_Boleta), Formato);
    // The stored "B" begins both BAM and BI; a search by prefix would have put one of them here.
    EXPECT_EQ(Celda(forma->DEPOSITO, Dolares, Banco), QString());
    EXPECT_EQ(Celda(forma->DEPOSITO, Dolares, Formato_Boleta), QString());
    // A remembered code that no longer matches is passed over without a message.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

}  // namespace

namespace {

// Enter confirms on step 3 also after the cashier worked in another window, one in query mode.
TEST_F(CuadrePV, EnterConfirmaTrasVolverDeOtraVentana)
{
    // The closing window opens first and the other one is activated over it, so that coming back
    // is a real change of window.
    Abre_Modo("C");
    FormaModo otra(4);
    otra.show();
    otra.activateWindow();
    // Activation depends on the window system and is not immediate; without the wait, the keys
    // could go to the wrong window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    Siguiente();
    Siguiente();
    // Stops the test if the shortcuts did not reach the window, as Enter means nothing on the
    // earlier steps.
    ASSERT_EQ(forma->Paso(), 3);
    // Answering No keeps the test to the key: one question proves that Enter confirmed, and
    // nothing is stored.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Confirma_Cuadre});
}

}  // namespace
