// The payments of a sales document: the total paid and its difference with the document in colour,
// a tab for each other payment type, the card reader, masked card numbers and amounts that are
// not numbers.
#include "documents/PagosVenta.h"
#include "frame/db/Conexion.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "sales/tests/DocumentoPrueba.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// The exact colours the difference must take: red while part of the document is unpaid, blue when
// more than its total was paid, white when both agree.
const QColor Rojo(255, 64, 69), Azul(0, 115, 255), Blanco(Qt::white);

// Builds a document window with the payments placed in it, as new for each test, over catalogue
// rows that the whole suite shares. A test that changed those rows would change them for the tests
// after it.
class PagosVentaPrueba : public PruebaLista {
protected:
    // The base comes first because bd is used right after it. PagosFactura inherits this method,
    // so it runs once for each of the two suites.
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
        // The sale's rows are written by a user of the system.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE) VALUES ('%1', 'V', 'L', 1)")
                        .arg(bd->Usuario()));
        // The two other payment types are chosen to differ. DOL is in another currency, whose rate
        // of 7.5 against 1 for GTQ makes its amount a converted one. VAL is inactive and leaves
        // its second column null while its third is a date, so grid columns and table columns do
        // not match one to one.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.5);"
            "INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('E01', 'B1', 'Banco Uno'), "
            "('E01', 'B2', 'Banco Dos');"
            "INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('E01', 'VI', 'Visa');"
            "INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, "
            "ESTADO_TIPO_PAGO, TIPO_COL1, TITULO_COL1, TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3, TIPO_PAGO_ESPECIAL, "
            "CODIGO_MONEDA) VALUES "
            "('E01', 'DOL', 'Dólares', 'Dólares', 'A', 'N', 'Monto $', NULL, NULL, NULL, NULL, 'M', 'USD'), "
            "('E01', 'VAL', 'Vales', 'Vale', 'I', 'C', 'Vale', NULL, NULL, 'F', 'Fecha', NULL, NULL);"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central');"
            "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
            "VALUES ('E01', 'S1', 'A', 'Serie A', 'A', 'S');"));
    }
    // The order matters: the document's number is emptied before the payments are built on it, and
    // the tabs are configured before the mode is applied to them. PagosFactura runs all this first
    // and only then gives the document a stored number.
    void SetUp() override
    {
        PruebaLista::SetUp();
        // Fixed here because the tests type dates as day/month/year and expect them stored as
        // year-month-day: 14/12/2026 must become 2026-12-14.
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        documento = std::make_unique<DocumentoPrueba>();
        // No stored invoice yet: nothing is read back.
        documento->numero.clear();
        pagos = new PagosVenta(*documento, documento.get());
        documento->Coloca(pagos);
        // Makes the tabs of the other payment types from the rows inserted for the suite.
        pagos->Configura_OtrosPagos();
        // Mode 3 leaves the boxes and the grid open to typing; mode 4, tried further down, locks
        // them.
        pagos->Habilita(3);
        documento->show();
        documento->activateWindow();
        // Focus moves between widgets only in an active window, and several checks depend on what
        // happens when a box or a cell loses it. Without this wait they would fail at random.
        ASSERT_TRUE(QTest::qWaitForWindowActive(documento.get()));
    }
    void TearDown() override
    {
        // The document goes before the base is taken down, so its widgets are destroyed while the
        // base's set-up still stands. pagos was built on a reference to it and must not be used
        // after this.
        documento.reset();
        PruebaLista::TearDown();
    }
    // WindowText is the palette role a QLabel paints its text with, so this is the colour the user
    // sees.
    QColor Color_Diferencia() const { return pagos->DIFERENCIA->palette().color(QPalette::WindowText); }
    std::unique_ptr<DocumentoPrueba> documento;
    PagosVenta* pagos = nullptr;
};

// The difference is shown as an absolute amount and only its colour tells the direction: 100.00 to
// pay with 0.50 + 100.00 + 25.00 paid gives 25.50 in blue, not -25.50.
TEST_F(PagosVentaPrueba, DiferenciaEnColorSinSigno)
{
    struct Caso {
        const char *total, *efectivo, *cheques, *tarjetas, *otros, *devoluciones, *pagado, *diferencia;
        QColor color;
    };
    // The five kinds of payment are added up: in the second row 250.75 + 500.00 + 400.00 + 100.00
    // makes 1,250.75, the document's total, so nothing is left and the colour is white. Totals
    // carry thousands separators, which must be read back as part of the number.
    const Caso casos[] = {
        {"500.00", "400", "0.00", "0.00", "0.00", "0.00", "400.00", "100.00", Rojo},
        {"1,250.75", "250.75", "500.00", "400.00", "100.00", "0.00", "1,250.75", "0.00", Blanco},
        {"100.00", "0.50", "100.00", "25.00", "0.00", "0.00", "125.50", "25.50", Azul},
        // Returns add to what was paid; an emptied cash box counts as nothing and shows "0.00" again.
        {"100.00", "", "0.00", "0.00", "0.00", "100.00", "100.00", "0.00", Blanco},
        {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", Blanco},
    };
    for (const Caso& c : casos) {
        documento->total = QLatin1String(c.total);
        pagos->MONTO_CHEQUE->setText(QLatin1String(c.cheques));
        pagos->MONTO_TC->setText(QLatin1String(c.tarjetas));
        pagos->MONTO_OTROS->setText(QLatin1String(c.otros));
        pagos->MONTO_DEVOLUCION->setText(QLatin1String(c.devoluciones));
        pagos->MONTO_EFECTIVO->setText(QLatin1String(c.efectivo));
        // Called outright because a line edit signals only a real change of text. In the last row
        // the cash box already reads "0.00", so setting it again would leave the previous row's
        // totals in place.
        pagos->Calcula_Pagos();
        EXPECT_EQ(pagos->TOTAL_PAGO->text(), QLatin1String(c.pagado)) << c.total << " " << c.efectivo;
        EXPECT_EQ(pagos->DIFERENCIA->text(), QLatin1String(c.diferencia)) << c.total << " " << c.efectivo;
        EXPECT_EQ(Color_Diferencia(), c.color) << c.total << " " << c.efectivo;
    }
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    // Clearing puts every amount back to nothing.
    pagos->MONTO_CHEQUE->setText(QStringLiteral("9.00"));
    // The total goes to zero as well, so that after clearing there is nothing paid and nothing
    // owed, which is the white case. With any other total the difference would be red.
    documento->total = QStringLiteral("0.00");
    pagos->Limpia();
    for (QLabel* l : {pagos->MONTO_CHEQUE, pagos->MONTO_TC, pagos->MONTO_OTROS, pagos->MONTO_DEVOLUCION, pagos->TOTAL_PAGO})
        EXPECT_EQ(l->text(), QStringLiteral("0.00")) << l->objectName().toStdString();
    EXPECT_EQ(Color_Diferencia(), Blanco);
}

// Under the fonts the window check looks at, the payments show their controls whole: the
// difference's bold figures too, an amount in the millions.
TEST_F(PagosVentaPrueba, SusControlesSeVenEnterosConCadaFuente)
{
    const auto fuentes = Fuentes_Controles();
    // With no fonts the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(fuentes.empty());
    for (const FuenteComun* fuente : fuentes) {
        // Declared before the document so that it outlives it: locals are destroyed in reverse
        // order, and the widgets go while their font is still in force.
        FuenteCaso caso(*fuente);
        // Built under the font, as a program started with it builds them.
        DocumentoPrueba otro;
        otro.numero.clear();
        otro.total = QStringLiteral("1,234,567.89");
        auto* piezas = new PagosVenta(otro, &otro);
        otro.Coloca(piezas);
        piezas->Configura_OtrosPagos();
        piezas->Habilita(3);
        // Nothing has been paid, so the difference is the whole total, which puts the long bold
        // figure on screen.
        piezas->Calcula_Pagos();
        otro.show();
        // Lets the pending layout and show events run, so the controls are measured at their final
        // size.
        QApplication::processEvents();
        ASSERT_EQ(piezas->DIFERENCIA->text(), QStringLiteral("1,234,567.89"));
        EXPECT_EQ(Problemas_Controles(piezas), QStringList()) << caso.Familia().toStdString();
    }
}

TEST_F(PagosVentaPrueba, PuntoSoloNoEsMonto)
{
    documento->total = QStringLiteral("10.00");
    // The emptied box shows "0.00" at once; typing over it replaces it.
    pagos->MONTO_EFECTIVO->setFocus();
    pagos->MONTO_EFECTIVO->clear();
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    // The period must replace the "0.00"; typed beside it, the text would not be a lone point.
    pagos->MONTO_EFECTIVO->selectAll();
    QTest::keyClick(pagos->MONTO_EFECTIVO, Qt::Key_Period);
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("."));
    // While typed it counts as nothing.
    EXPECT_EQ(pagos->DIFERENCIA->text(), QStringLiteral("10.00"));
    // Leaving the box is what checks its text. The message quotes the rejected text, and the box
    // goes back to "0.00" instead of keeping it.
    pagos->DET_PAGO->setFocus();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: .")}));
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    // A real amount is formatted when the box is left.
    pagos->MONTO_EFECTIVO->setFocus();
    pagos->MONTO_EFECTIVO->selectAll();
    QTest::keyClicks(pagos->MONTO_EFECTIVO, QStringLiteral("1234.5"));
    pagos->DET_PAGO->setFocus();
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("1,234.50"));
    // 1,234.50 paid less the 10.00 of the document. The difference follows the typed amount
    // although Calcula_Pagos is not called here.
    EXPECT_EQ(pagos->DIFERENCIA->text(), QStringLiteral("1,224.50"));
    EXPECT_EQ(Color_Diferencia(), Azul);
    // Read by their captions, the totals give their amounts.
    for (const auto& [titulo, monto] : {std::pair{"Total pagado", "1,234.50"}, std::pair{"Diferencia con total Documento", "1,224.50"}}) {
        // Gathers every label with that accessible name, so the comparison fails both when none
        // has the caption and when two share it.
        QStringList vistos;
        for (const QLabel* l : pagos->findChildren<QLabel*>())
            if (l->accessibleName() == QLatin1String(titulo)) vistos << l->text();
        EXPECT_EQ(vistos, QStringList{QLatin1String(monto)}) << titulo;
    }
}

TEST_F(PagosVentaPrueba, UnaPestanaPorTipoYSusColumnas)
{
    // Cheques and cards hold tabs 0 and 1, and the two types of the catalogue follow: DOL at 2,
    // VAL at 3.
    ASSERT_EQ(pagos->lblDET_PAGO->count(), 4);
    EXPECT_EQ(pagos->lblDET_PAGO->tabText(2), QStringLiteral("DOL: Dólares"));
    // An inactive type keeps its tab.
    EXPECT_EQ(pagos->lblDET_PAGO->tabText(3), QStringLiteral("VAL: Vale (*)"));
    struct Caso {
        int pestana;
        QStringList titulos;
        // Columns count from 1, so 0 matches none of them in the loop below.
        int bloqueada;  // 0: none
    };
    const Caso casos[] = {
        {0, {QStringLiteral("Banco"), QStringLiteral("Serie"), QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Monto")}, 0},
        {1, {QStringLiteral("# Tarjeta"), QStringLiteral("Vence"), QStringLiteral("Emisor"), QStringLiteral("Autorización"), QStringLiteral("Monto")}, 0},
        // Another currency's amount is converted, not typed.
        {2, {QStringLiteral("Monto $"), QStringLiteral("Monto")}, 2},
        // A type's second data item may be its third column.
        {3, {QStringLiteral("Vale"), QStringLiteral("Fecha"), QStringLiteral("Monto")}, 0},
    };
    for (const Caso& c : casos) {
        pagos->lblDET_PAGO->setCurrentIndex(c.pestana);
        QStringList titulos;
        // Row 0 of the grid holds the column titles; data rows start at 1.
        for (int col = 1; col <= pagos->DET_PAGO->MaxCols(); ++col) titulos << pagos->DET_PAGO->Celda_Texto(col, 0);
        EXPECT_EQ(titulos, c.titulos) << c.pestana;
        // With nothing stored, each tab offers a single empty row to type in.
        EXPECT_EQ(pagos->DET_PAGO->MaxRows(), 1) << c.pestana;
        for (int col = 1; col <= pagos->DET_PAGO->MaxCols(); ++col)
            EXPECT_EQ(pagos->DET_PAGO->Bloqueada(col, 1), col == c.bloqueada) << c.pestana << " " << col;
        // The card reader's box belongs to the card tab alone. isVisible also needs the window
        // itself to be shown, as SetUp leaves it.
        EXPECT_EQ(pagos->INPUT_TC->isVisible(), c.pestana == 1) << c.pestana;
    }
    EXPECT_EQ(Textos_Columna(pagos->DET_PAGO, 1), QStringList({QString()}));
    // Without cheques the card tab is shown.
    pagos->Habilita_Cheques(false);
    // Tab 3 was current, not the cheque tab, so the move to cards comes from Habilita_Cheques and
    // not from Qt leaving a tab that was disabled under it. Enabling cheques moves to tab 0 in the
    // same way.
    EXPECT_FALSE(pagos->lblDET_PAGO->isTabEnabled(0));
    EXPECT_EQ(pagos->lblDET_PAGO->currentIndex(), 1);
    pagos->Habilita_Cheques(true);
    EXPECT_EQ(pagos->lblDET_PAGO->currentIndex(), 0);
    // Delete and query modes lock the grid.
    pagos->Habilita(4);
    EXPECT_TRUE(pagos->DET_PAGO->Bloqueada(1, 1));
    EXPECT_FALSE(pagos->MONTO_EFECTIVO->isEnabled());
    EXPECT_FALSE(pagos->INPUT_TC->isEnabled());
}

TEST_F(PagosVentaPrueba, LecturaDeTarjetaLlenaUnaFilaEnmascarada)
{
    // Brings the card tab forward, where the reader's box is visible and the grid has the card
    // columns.
    pagos->Habilita_Cheques(false);
    struct Caso {
        const char* lectura;
        const char *numero, *vence;  // nullptr: nothing taken, the text stays
        bool error = false;
    };
    // A reading is one leading character, the number, a separator, the name, a separator, then
    // year and month: 0912 becomes 12/09. Separators are ^ or &, but an & inside the name does not
    // split a reading that uses ^. Sixteen digits keep their first six and last four, while 1234
    // stays whole. A reading with fewer than four expiry digits is still arriving, so it is left
    // alone; a missing number or a letter in the expiry is an error.
    const Caso casos[] = {
        {"X1234^ANA^0912?", "1234", "12/09"},
        {"X1234^ANA", nullptr, nullptr},
        {"X1234^ANA^091", nullptr, nullptr},
        {"B4111111111111111&PEREZ/ANA&2503101", "411111******1111", "03/25"},
        {"B4111111111111111^ANA&B^2503", "411111******1111", "03/25"},
        {"^ANA^0912", nullptr, nullptr, true},
        {"X12^ANA^09A2", nullptr, nullptr, true},
    };
    for (const Caso& c : casos) {
        // Taken before the swipe, this is also the index of the empty last row, the one a good
        // reading must fill.
        const int filas = pagos->DET_PAGO->MaxRows();
        pagos->INPUT_TC->setText(QLatin1String(c.lectura));
        if (c.error) {
            EXPECT_EQ(dialogos.Toma_Textos(),
                      QStringList({QStringLiteral("La lectura de la tarjeta no es válida, deslice la tarjeta nuevamente")}))
                << c.lectura;
            EXPECT_EQ(pagos->INPUT_TC->text(), QString()) << c.lectura;
            EXPECT_EQ(pagos->DET_PAGO->MaxRows(), filas) << c.lectura;
        } else if (!c.numero) {
            EXPECT_EQ(pagos->INPUT_TC->text(), QLatin1String(c.lectura));
            EXPECT_EQ(pagos->DET_PAGO->MaxRows(), filas) << c.lectura;
            pagos->INPUT_TC->clear();
        } else {
            // Each swipe fills the last row and opens another.
            EXPECT_EQ(pagos->INPUT_TC->text(), QString()) << c.lectura;
            ASSERT_EQ(pagos->DET_PAGO->MaxRows(), filas + 1) << c.lectura;
            EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(1, filas), QLatin1String(c.numero)) << c.lectura;
            EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, filas), QLatin1String(c.vence)) << c.lectura;
        }
    }
}

// A stored invoice in modify mode: its payment rows are written as the user leaves them.
class PagosFactura : public PagosVentaPrueba {
protected:
    // The base has built the payments without a number; only after the invoice rows exist does the
    // document get number 1, and Habilita then applies the mode to it. Payments are deleted before
    // the header they belong to. Invoice 2 is there to show that work on invoice 1 leaves others
    // alone.
    void SetUp() override
    {
        PagosVentaPrueba::SetUp();
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_FACTURA_CHEQUE; DELETE FROM FA_FACTURA_TC; DELETE FROM FA_FACTURA_OTROS; DELETE FROM FA_FACTURA_ENC;"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_MONEDA, USUARIO_CREACION) VALUES ('E01', 'S1', 'A', 1, current_date, 0, 'GTQ', '%1'), "
            "('E01', 'S1', 'A', 2, current_date, 0, 'GTQ', '%1');").arg(bd->Usuario()));
        documento->numero = QStringLiteral("1");
        documento->Modo_Forma = 3;
        pagos->Habilita(3);
    }
    // Types the cells of a row (a list cell by its code) and leaves it past its last cell.
    void Llena(int fila, const QStringList& celdas) { Llena_Fila(pagos->DET_PAGO, fila, celdas); }
    // The cursor goes from one row to another: the row left is written.
    void Deja(int fila, int destino) { Deja_Fila(pagos->DET_PAGO, fila, destino); }
    // Used on the last row: the row is written, an empty one is added under it and the cursor goes
    // there.
    void Avanza(int fila) { Avanza_Fila(pagos->DET_PAGO, fila); }
    // Gives back one value, so the queries fold their rows into one text with string_agg. Joining
    // a null with || gives null, and string_agg skips nulls: a column that may be null needs
    // COALESCE, or its whole row would vanish from the result.
    QString Filas(const char* consulta) { return bd->Valor(QLatin1String(consulta)); }
};

TEST_F(PagosFactura, ChequeSeGuardaAlDejarLaFilaYUnCambioLoReemplaza)
{
    pagos->lblDET_PAGO->setCurrentIndex(0);
    Llena(1, {QStringLiteral("B1"), QStringLiteral("A"), QStringLiteral("123"), QStringLiteral("14/12/2026"), QStringLiteral("100.5")});
    Avanza(1);
    // The invoice number opens each entry, so a cheque written to the wrong invoice would show.
    // rtrim drops any padding of the bank's code.
    const char* cheques = "SELECT string_agg(NUMERO_FACTURA || ':' || rtrim(CODIGO_BANCO) || '/' || SERIE_CHEQUE || '/' || NUMERO_CHEQUE "
                          "|| '/' || FECHA_CHEQUE || '=' || MONTO_CHEQUE, ' ' ORDER BY NUMERO_CHEQUE) FROM FA_FACTURA_CHEQUE";
    EXPECT_EQ(Filas(cheques), QStringLiteral("1:B1/A/123/2026-12-14=100.50"));
    EXPECT_EQ(pagos->MONTO_CHEQUE->text(), QStringLiteral("100.50"));
    EXPECT_EQ(pagos->DET_PAGO->MaxRows(), 2);
    EXPECT_EQ(pagos->DET_PAGO->ActiveRow(), 2);

    // The number and the amount change: the stored cheque is replaced, not joined by another.
    Llena(1, {QStringLiteral("B2"), QStringLiteral("A"), QStringLiteral("124"), QStringLiteral("14/12/2026"), QStringLiteral("1,200")});
    Deja(1, 2);
    EXPECT_EQ(Filas(cheques), QStringLiteral("1:B2/A/124/2026-12-14=1200.00"));
    EXPECT_EQ(pagos->MONTO_CHEQUE->text(), QStringLiteral("1,200.00"));
    // The invoice's header carries the sum of its cheques too, and it must follow the replacement,
    // not only the label on screen.
    EXPECT_EQ(Filas("SELECT MONTO_CHEQUE FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 1"), QStringLiteral("1200.00"));

    // A row left incomplete is refused before anything is deleted, and the cursor stays in it.
    pagos->DET_PAGO->Asigna_Texto(2, 1, QString());
    Deja(1, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("No puede dejar de ingresar valor en: SERIE")}));
    EXPECT_EQ(pagos->DET_PAGO->ActiveRow(), 1);
    // The stored cheque still has its series: the blank in the grid never reached the table.
    EXPECT_EQ(Filas(cheques), QStringLiteral("1:B2/A/124/2026-12-14=1200.00"));

    // Read again, the grid shows the stored cheque and one empty row.
    pagos->lblDET_PAGO->setCurrentIndex(1);
    // Setting the index a tab bar already has signals nothing, so the trip through the card tab is
    // what makes the grid read its rows again.
    pagos->lblDET_PAGO->setCurrentIndex(0);
    EXPECT_EQ(Textos_Columna(pagos->DET_PAGO, 3), QStringList({QStringLiteral("124"), QString()}));
    // The bank is a list cell; its code is what the row stores, so the code is compared and not
    // the text shown.
    EXPECT_EQ(Codigo_Celda(pagos->DET_PAGO, 1, 1), QStringLiteral("B2"));
    // Outside modify mode nothing is written.
    documento->Modo_Forma = 1;
    // True although nothing is written: having nothing to save is not a failure, and no message
    // appears.
    EXPECT_TRUE(pagos->Graba_Info_GRID(1));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(PagosFactura, TarjetaSeGuardaYSeMuestraEnmascarada)
{
    pagos->Habilita_Cheques(false);
    pagos->INPUT_TC->setText(QStringLiteral("B4111111111111111^ANA^2503101"));
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(1, 1), QStringLiteral("411111******1111"));
    // The number goes in already masked, as the swipe left it, and must be stored unchanged. The
    // swipe also opened row 2, so the cursor can simply move there.
    Llena(1, {QStringLiteral("411111******1111"), QStringLiteral("03/25"), QStringLiteral("VI"), QString(), QStringLiteral("50")});
    Deja(1, 2);
    // The spaces of a typed number are dropped before masking, which leaves 550000******0004.
    // Expiry and issuer are left blank and end up as nulls, shown as "-" by the query.
    Llena(2, {QStringLiteral("5500 0000 0000 0004"), QString(), QString(), QString(), QStringLiteral("25.25")});
    Avanza(2);
    EXPECT_EQ(Filas("SELECT string_agg(NUMERO_TC || '/' || COALESCE(VENCIMIENTO_TC, '-') || '/' || COALESCE(rtrim(CODIGO_EMISOR), '-') "
                    "|| '=' || MONTO_TC, ' ' ORDER BY MONTO_TC) FROM FA_FACTURA_TC WHERE NUMERO_FACTURA = 1"),
              QStringLiteral("550000******0004/-/-=25.25 411111******1111/03/25/VI=50.00"));
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(1, 2), QStringLiteral("550000******0004"));
    EXPECT_EQ(pagos->MONTO_TC->text(), QStringLiteral("75.25"));
    // The number changed in the grid replaces the stored card payment.
    pagos->DET_PAGO->Asigna_Texto(1, 2, QStringLiteral("5500000000000012"));
    // The stored row carries the old number, so it has to be found by what was saved and not by
    // what the cell says now. The query below takes in all card rows: an old one left behind would
    // appear as a third number.
    Deja(2, 1);
    EXPECT_EQ(Filas("SELECT string_agg(NUMERO_TC, ' ' ORDER BY NUMERO_TC) FROM FA_FACTURA_TC"),
              QStringLiteral("411111******1111 550000******0012"));
}

TEST_F(PagosFactura, OtrosTiposEnOrdenYShiftSuprRenumera)
{
    // The vouchers' type is inactive, yet its tab still takes payments.
    pagos->lblDET_PAGO->setCurrentIndex(3);
    // LLAVE1 holds the voucher and LLAVE2 the date, as year-month-day text, even though the date
    // is the type's third column: the data items are stored without the gap.
    const char* vales = "SELECT string_agg(SECUENCIA_OTRO || ':' || LLAVE1 || '/' || COALESCE(LLAVE2, '-') || '=' || MONTO_OTRO, ' ' "
                        "ORDER BY SECUENCIA_OTRO) FROM FA_FACTURA_OTROS WHERE CODIGO_TIPO_PAGO = 'VAL'";
    const QStringList montos = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")};
    for (int f = 1; f <= 4; ++f) {
        Llena(f, {QStringLiteral("V-%1").arg(f), QStringLiteral("0%1/12/2026").arg(f), montos[f - 1]});
        Avanza(f);
    }
    EXPECT_EQ(Filas(vales), QStringLiteral("1:V-1/2026-12-01=10.00 2:V-2/2026-12-02=20.00 3:V-3/2026-12-03=30.00 4:V-4/2026-12-04=40.00"));
    EXPECT_EQ(pagos->MONTO_OTROS->text(), QStringLiteral("100.00"));
    // Another invoice's payments keep their numbers.
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
                               "CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES ('E01', 'S1', 'A', 2, 'VAL', 3, 'X', 1)"));
    // The click makes row 2 the active one, which is the row Shift+Del removes.
    Pulsa_Celda(pagos->DET_PAGO, 1, 2);
    QTest::keyClick(pagos->DET_PAGO, Qt::Key_Delete, Qt::ShiftModifier);
    // With V-2 gone, V-3 goes from 3 to 2 and V-4 from 4 to 3. Invoice 2's payment has the same
    // type and the same number 3, so a renumbering not limited to the invoice would move it as
    // well.
    EXPECT_EQ(Filas("SELECT string_agg(NUMERO_FACTURA || ':' || SECUENCIA_OTRO || ':' || LLAVE1, ' ' ORDER BY NUMERO_FACTURA, "
                    "SECUENCIA_OTRO) FROM FA_FACTURA_OTROS"),
              QStringLiteral("1:1:V-1 1:2:V-3 1:3:V-4 2:3:X"));
    // 10 + 30 + 40, without the deleted 20.
    EXPECT_EQ(pagos->MONTO_OTROS->text(), QStringLiteral("80.00"));
    EXPECT_EQ(Textos_Columna(pagos->DET_PAGO, 1),
              QStringList({QStringLiteral("V-1"), QStringLiteral("V-3"), QStringLiteral("V-4"), QString()}));
    // Read again in their order, dates as dates.
    pagos->lblDET_PAGO->setCurrentIndex(0);
    pagos->lblDET_PAGO->setCurrentIndex(3);
    EXPECT_EQ(Textos_Columna(pagos->DET_PAGO, 2),
              QStringList({QStringLiteral("01/12/2026"), QStringLiteral("03/12/2026"), QStringLiteral("04/12/2026"), QString()}));
    // In query mode Shift+Del does nothing.
    documento->Modo_Forma = 4;
    Pulsa_Celda(pagos->DET_PAGO, 1, 1);
    QTest::keyClick(pagos->DET_PAGO, Qt::Key_Delete, Qt::ShiftModifier);
    // Three vouchers and the empty row: none was removed.
    EXPECT_EQ(pagos->DET_PAGO->MaxRows(), 4);
}

TEST_F(PagosFactura, OtraMonedaSeConvierteALaDelDocumento)
{
    pagos->lblDET_PAGO->setCurrentIndex(2);
    // Converted at every change of the typed text, before the cell is left.
    Pulsa_Celda(pagos->DET_PAGO, 1, 1);
    // The key goes to the widget with the focus, the editor open in the cell, because the
    // conversion has to follow the text while it is typed. 1 at a rate of 7.5 gives 7.50, and 11
    // gives 82.50.
    QTest::keyClick(QApplication::focusWidget(), '1');
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, 1), QStringLiteral("7.50"));
    QTest::keyClick(QApplication::focusWidget(), '1');
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, 1), QStringLiteral("82.50"));
    // Closing the editor must leave the amount as it is; converting the converted figure again
    // would change it.
    pagos->DET_PAGO->Termina_Edicion();
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, 1), QStringLiteral("82.50"));
    Avanza(1);
    // Both amounts are kept: the 11 typed in dollars as the data item and 82.50 in the document's
    // currency as the payment.
    EXPECT_EQ(Filas("SELECT LLAVE1 || '=' || MONTO_OTRO FROM FA_FACTURA_OTROS"), QStringLiteral("11=82.50"));
    // A currency without its rate: the amount cannot be converted, and it says so.
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_ENC SET CODIGO_MONEDA = 'EUR' WHERE NUMERO_FACTURA = 1"));
    // EUR has no row among the currencies. The change made in the table takes effect with no
    // reload, so the currency is that of the stored invoice at the time of converting.
    Escribe_Celda(pagos->DET_PAGO, 1, 2, QStringLiteral("4"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No existe tasa de cambio para convertir el monto a la moneda del documento")}));
    // The amount stays empty; a 4 copied over unconverted would pass for an amount in the
    // document's currency.
    EXPECT_EQ(pagos->DET_PAGO->Celda_Texto(2, 2), QString());
}

}  // namespace
