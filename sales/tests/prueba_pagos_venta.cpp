// The payments of a sales document: the total paid and its difference with the document in colour,
// a tab for each other payment type, the card reader, masked card numbers and amounts that are
// not numbers.
#include "frame/Conexion.h"
#include "frame/Grid.h"
#include "sales/PagosVenta.h"
#include "sales/tests/DocumentoPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

const QColor Rojo(255, 64, 69), Azul(0, 115, 255), Blanco(Qt::white);

class PagosVentaPrueba : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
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
            "('E01', 'VAL', 'Vales', 'Vale', 'I', 'C', 'Vale', NULL, NULL, 'F', 'Fecha', NULL, NULL);"));
    }
    void SetUp() override
    {
        PruebaLista::SetUp();
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        documento = std::make_unique<DocumentoPrueba>();
        // No stored invoice yet: nothing is read back.
        documento->numero.clear();
        pagos = new PagosVenta(*documento, documento.get());
        documento->Coloca(pagos);
        pagos->Configura_OtrosPagos();
        pagos->Habilita(3);
        documento->show();
        documento->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(documento.get()));
    }
    void TearDown() override
    {
        documento.reset();
        PruebaLista::TearDown();
    }
    QColor Color_Diferencia() const { return pagos->DIFERENCIA->palette().color(QPalette::WindowText); }
    std::unique_ptr<DocumentoPrueba> documento;
    PagosVenta* pagos = nullptr;
};

TEST_F(PagosVentaPrueba, DiferenciaEnColorSinSigno)
{
    struct Caso {
        const char *total, *efectivo, *cheques, *tarjetas, *otros, *devoluciones, *pagado, *diferencia;
        QColor color;
    };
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
        pagos->Calcula_Pagos();
        EXPECT_EQ(pagos->TOTAL_PAGO->text(), QLatin1String(c.pagado)) << c.total << " " << c.efectivo;
        EXPECT_EQ(pagos->DIFERENCIA->text(), QLatin1String(c.diferencia)) << c.total << " " << c.efectivo;
        EXPECT_EQ(Color_Diferencia(), c.color) << c.total << " " << c.efectivo;
    }
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    // Clearing puts every amount back to nothing.
    pagos->MONTO_CHEQUE->setText(QStringLiteral("9.00"));
    documento->total = QStringLiteral("0.00");
    pagos->Limpia();
    for (QLabel* l : {pagos->MONTO_CHEQUE, pagos->MONTO_TC, pagos->MONTO_OTROS, pagos->MONTO_DEVOLUCION, pagos->TOTAL_PAGO})
        EXPECT_EQ(l->text(), QStringLiteral("0.00")) << l->objectName().toStdString();
    EXPECT_EQ(Color_Diferencia(), Blanco);
}

TEST_F(PagosVentaPrueba, PuntoSoloNoEsMonto)
{
    documento->total = QStringLiteral("10.00");
    // The emptied box shows "0.00" at once; typing over it replaces it.
    pagos->MONTO_EFECTIVO->setFocus();
    pagos->MONTO_EFECTIVO->clear();
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    pagos->MONTO_EFECTIVO->selectAll();
    QTest::keyClick(pagos->MONTO_EFECTIVO, Qt::Key_Period);
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("."));
    // While typed it counts as nothing.
    EXPECT_EQ(pagos->DIFERENCIA->text(), QStringLiteral("10.00"));
    pagos->DET_PAGO->setFocus();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: .")}));
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("0.00"));
    // A real amount is formatted when the box is left.
    pagos->MONTO_EFECTIVO->setFocus();
    pagos->MONTO_EFECTIVO->selectAll();
    QTest::keyClicks(pagos->MONTO_EFECTIVO, QStringLiteral("1234.5"));
    pagos->DET_PAGO->setFocus();
    EXPECT_EQ(pagos->MONTO_EFECTIVO->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(pagos->DIFERENCIA->text(), QStringLiteral("1,224.50"));
    EXPECT_EQ(Color_Diferencia(), Azul);
}

TEST_F(PagosVentaPrueba, UnaPestanaPorTipoYSusColumnas)
{
    ASSERT_EQ(pagos->lblDET_PAGO->count(), 4);
    EXPECT_EQ(pagos->lblDET_PAGO->tabText(2), QStringLiteral("DOL: Dólares"));
    // An inactive type keeps its tab.
    EXPECT_EQ(pagos->lblDET_PAGO->tabText(3), QStringLiteral("VAL: Vale (*)"));
    struct Caso {
        int pestana;
        QStringList titulos;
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
        for (int col = 1; col <= pagos->DET_PAGO->MaxCols(); ++col) titulos << pagos->DET_PAGO->Celda_Texto(col, 0);
        EXPECT_EQ(titulos, c.titulos) << c.pestana;
        EXPECT_EQ(pagos->DET_PAGO->MaxRows(), 1) << c.pestana;
        for (int col = 1; col <= pagos->DET_PAGO->MaxCols(); ++col)
            EXPECT_EQ(pagos->DET_PAGO->Bloqueada(col, 1), col == c.bloqueada) << c.pestana << " " << col;
        EXPECT_EQ(pagos->INPUT_TC->isVisible(), c.pestana == 1) << c.pestana;
    }
    EXPECT_EQ(Textos_Columna(pagos->DET_PAGO, 1), QStringList({QString()}));
    // Without cheques the card tab is shown.
    pagos->Habilita_Cheques(false);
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
    pagos->Habilita_Cheques(false);
    struct Caso {
        const char* lectura;
        const char *numero, *vence;  // nullptr: nothing taken, the text stays
        bool error = false;
    };
    const Caso casos[] = {
        {"X1234^ANA^0912?", "****", "12/09"},
        {"X1234^ANA", nullptr, nullptr},
        {"X1234^ANA^091", nullptr, nullptr},
        {"B4111111111111111&PEREZ/ANA&2503101", "411111******1111", "03/25"},
        {"B4111111111111111^ANA&B^2503", "411111******1111", "03/25"},
        {"^ANA^0912", nullptr, nullptr, true},
        {"X12^ANA^09A2", nullptr, nullptr, true},
    };
    for (const Caso& c : casos) {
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

}  // namespace
