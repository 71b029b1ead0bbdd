// The pick lists of the sale screen's entry fields on the demo store: which list each field opens
// with what arguments, what a choice writes, when Aceptar is pressed at once, the refusals without
// a product, and what opens them (double clicks, F4 without Shift) only while adding or modifying.
#include "frame/ui/Sistema.h"
#include "pos/sale/ListasValores_PV.h"
#include "tests/support/FormaModo.h"
#include "tests/support/PruebaLista.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Sin_Producto = QStringLiteral("Debe asignar producto a consultar");

// The fields of the screen that the lists fill, on a stand-in window.
struct Pantalla {
    // The screen modifies unless a case says otherwise.
    FormaModo ventana{3};
    QLineEdit* CODIGO_VENDEDOR = new QLineEdit(&ventana);
    QLineEdit* NIT_CLIENTE = new QLineEdit(&ventana);
    QLineEdit* CODIGO_CLIENTE = new QLineEdit(&ventana);
    QLineEdit* PRODUCTO = new QLineEdit(&ventana);
    QLineEdit* UM = new QLineEdit(&ventana);
    QLineEdit* CODIGO_UM = new QLineEdit(&ventana);
    QComboBox* CODIGO_PRODUCTO = new QComboBox(&ventana);
    QLabel* lblCODIGO_VENDEDOR = new QLabel(QStringLiteral("Vendedor :"), &ventana);
    int aceptar = 0;
    int activaciones = 0;
    ListasValores_PV* listas = nullptr;
    Pantalla()
    {
        auto* capa = new QGridLayout(&ventana);
        int fila = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{lblCODIGO_VENDEDOR, CODIGO_VENDEDOR, NIT_CLIENTE, CODIGO_CLIENTE, PRODUCTO,
                                                           UM, CODIGO_UM, CODIGO_PRODUCTO})
            capa->addWidget(w, fila++, 0);
        CODIGO_PRODUCTO->addItems({QString(), QStringLiteral("ZAP005: Betún negro para calzado"), QStringLiteral("CAM001: Camisa")});
        // The fields go in by position, so their order here must match the one the class expects.
        // Both callbacks keep this pointer, so the Pantalla must stay where it was built.
        listas = new ListasValores_PV(&ventana, {CODIGO_VENDEDOR, NIT_CLIENTE, CODIGO_CLIENTE, PRODUCTO, UM, CODIGO_UM, CODIGO_PRODUCTO},
                                      [this] { ++aceptar; }, [this] { ++activaciones; });
        // The number given here is the one CONLIS_DblClick takes and the one the cases use. The
        // salesperson's label is tied to list 0 too, so a double click on it opens the same list
        // as the field.
        listas->Asocia(0, CODIGO_VENDEDOR, {lblCODIGO_VENDEDOR});
        listas->Asocia(1, CODIGO_CLIENTE);
        listas->Asocia(2, NIT_CLIENTE);
        listas->Asocia(3, PRODUCTO);
        listas->Asocia(4, UM);
        listas->Asocia(5, CODIGO_UM);
        ventana.show();
        ventana.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks depend on this wait. A
        // constructor cannot hold a fatal assertion, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
};

// One demo database serves the suite, while GoogleTest builds a new fixture, and with it a new
// Pantalla with zeroed counters, for each test. What a test changes in the database therefore
// stays for the next one unless it is put back.
class ListasVenta : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
    }
    void SetUp() override
    {
        PruebaLista::SetUp();
        ventana.empresa = QStringLiteral("01");
        // Depth of the value stack before the test. TearDown expects the same depth, so whatever a
        // list pushes as its answer must have been popped by then, also after a cancel or a
        // refusal.
        tope_ = Tope_Pila();
    }
    void TearDown() override
    {
        EXPECT_EQ(Tope_Pila(), tope_);
        PruebaLista::TearDown();
    }
    int tope_ = 0;
    Pantalla p;
};

struct CasoCampo {
    const char* nombre;
    // Both the number of the list to open and the index into campos of the field that must receive
    // the choice.
    int numero;
    const char* lista;         // the list that opens
    const char* nit;           // what the boxes hold before
    const char* producto;
    int producto_reserva;      // entry of the reservation's product
    QStringList filas;         // the first cell of each row shown
    // Counts rows from 1: with V01 and V02 shown, 2 chooses V02.
    int elegida;
    const char* escrito;       // what the field holds after
    bool acepta;
};

class CampoVenta : public ListasVenta, public ::testing::WithParamInterface<CasoCampo> {};

TEST_P(CampoVenta, LaListaDelCampoEscribeLoElegido)
{
    const CasoCampo& c = GetParam();
    p.NIT_CLIENTE->setText(QLatin1String(c.nit));
    p.PRODUCTO->setText(QLatin1String(c.producto));
    p.CODIGO_PRODUCTO->setCurrentIndex(c.producto_reserva);
    // Indexed by list number. Lists 1 and 2 share NIT_CLIENTE because the customer list writes the
    // NIT whether it was opened from the code or from the NIT.
    QLineEdit* campos[] = {p.CODIGO_VENDEDOR, p.NIT_CLIENTE, p.NIT_CLIENTE, p.PRODUCTO, p.UM, p.CODIGO_UM};
    // The script is set before the list opens, since the call below returns after the dialog has
    // closed and the test has no other chance to act in it.
    dialogos.Guion([&c](QDialog& d) {
        EXPECT_EQ(d.metaObject()->className(), QLatin1String(c.lista));
        auto& l = static_cast<FormaLista&>(d);
        QStringList primeras;
        for (const QString& fila : Filas_Lista(l)) primeras << fila.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(primeras, c.filas);
        l.Registros->setCurrentItem(l.Registros->Item(c.elegida));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    p.listas->CONLIS_DblClick(c.numero);
    EXPECT_EQ(campos[c.numero]->text(), QLatin1String(c.escrito));
    EXPECT_EQ(p.aceptar, c.acepta ? 1 : 0);
    EXPECT_EQ(p.activaciones, 1);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// UnidadDelProductoTecleado types CAM003 and leaves the box on its blank entry, while
// UnidadAReservar does the reverse with entry 1, ZAP005. Both lists show CAJA and UNI, but only
// the first presses Aceptar after the choice.
INSTANTIATE_TEST_SUITE_P(
    Tienda, CampoVenta,
    ::testing::Values(
        CasoCampo{"Vendedor", 0, "lisVENDEDOR_PV", "", "", 0, {"V01", "V02"}, 2, "V02", false},
        // The customer lists return the NIT; the typed NIT filters them by its end.
        CasoCampo{"ClientePorCodigo", 1, "lisCLIENTE_PV", "321-0", "", 0, {"7654321-0"}, 1, "7654321-0", false},
        CasoCampo{"ClientePorNIT", 2, "lisCLIENTE_PV", "567-8", "", 0, {"1234567-8"}, 1, "1234567-8", false},
        CasoCampo{"Producto", 3, "lisPRODUCTO_PV", "", "", 0,
                  {"CAM001", "CAM002", "CAM003", "CAM004", "CAM005", "PAN001", "PAN002", "PAN003", "PAN004", "PAN005",
                   "REP001", "TEN001", "TEN002", "TEN003", "TEN004", "ZAP001", "ZAP002", "ZAP003", "ZAP004", "ZAP005"},
                  3, "CAM003", true},
        CasoCampo{"UnidadDelProductoTecleado", 4, "lisUM_PV", "", "CAM003", 0, {"CAJA", "UNI"}, 1, "CAJA", true},
        CasoCampo{"UnidadAReservar", 5, "lisUM_PV", "", "", 1, {"CAJA", "UNI"}, 2, "UNI", false}),
    [](const ::testing::TestParamInfo<CasoCampo>& i) { return std::string(i.param.nombre); });

TEST_F(ListasVenta, ElProductoSeEscribeConElCodigoQueUsaLaTienda)
{
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'B' WHERE CODIGO_EMPRESA = '01'"));
    const auto elige = [](int fila) {
        return [fila](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            l.Registros->setCurrentItem(l.Registros->Item(fila));
            QTest::keyClick(l.Registros, Qt::Key_Return);
        };
    };
    dialogos.Guion(elige(1));
    p.listas->CONLIS_DblClick(3);
    EXPECT_EQ(p.PRODUCTO->text(), QStringLiteral("7401234500001"));
    EXPECT_EQ(p.aceptar, 1);
    // A service has no barcode: nothing to type, no line.
    p.PRODUCTO->clear();
    // Row 11 is REP001, after five CAM and five PAN products. The field was cleared first, so an
    // empty text shows that its code is not written in place of the barcode, and the count of
    // Aceptar stays at 1.
    dialogos.Guion(elige(11));
    p.listas->CONLIS_DblClick(3);
    EXPECT_EQ(p.PRODUCTO->text(), QString());
    EXPECT_EQ(p.aceptar, 1);
    EXPECT_EQ(p.activaciones, 2);
    // The database outlives this test, so the parameter goes back to 'S'; otherwise later tests of
    // the suite would get barcodes.
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'S' WHERE CODIGO_EMPRESA = '01'"));
}

TEST_F(ListasVenta, SinProductoNoSeAbreLaListaDeUnidades)
{
    // List 4 looks for its product in the typed field and list 5 in the reservation's box. Each
    // refusal sends the focus to the one that is missing.
    p.listas->CONLIS_DblClick(4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Sin_Producto});
    EXPECT_TRUE(p.PRODUCTO->hasFocus());
    p.listas->CONLIS_DblClick(5);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Sin_Producto});
    EXPECT_TRUE(p.CODIGO_PRODUCTO->hasFocus());
    // The stops do not reactivate the screen.
    EXPECT_EQ(p.activaciones, 0);
    EXPECT_EQ(p.aceptar, 0);
}

TEST_F(ListasVenta, CancelarDejaElCampoComoEstaba)
{
    p.PRODUCTO->setText(QStringLiteral("ZAP005"));
    p.UM->setText(QStringLiteral("UNI"));
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    p.listas->CONLIS_DblClick(4);
    EXPECT_EQ(p.UM->text(), QStringLiteral("UNI"));
    EXPECT_EQ(p.aceptar, 0);
    // A cancelled list still reactivates the screen once, unlike a refusal, where no list opened.
    EXPECT_EQ(p.activaciones, 1);
}

TEST_F(ListasVenta, DobleClicOF4AbrenLaListaSoloAlAgregarOModificar)
{
    const auto elige_primero = [](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    };
    dialogos.Guion(elige_primero);
    QTest::keyClick(p.CODIGO_VENDEDOR, Qt::Key_F4);
    EXPECT_EQ(p.CODIGO_VENDEDOR->text(), QStringLiteral("V01"));
    // Shift+F4 is no key of the lists.
    QTest::keyClick(p.CODIGO_VENDEDOR, Qt::Key_F4, Qt::ShiftModifier);
    // Emptied so that the V01 expected below can only come from the double click.
    p.CODIGO_VENDEDOR->clear();
    p.ventana.Modo_Forma = 1;
    dialogos.Guion(elige_primero);
    QTest::mouseDClick(p.lblCODIGO_VENDEDOR, Qt::LeftButton);
    EXPECT_EQ(p.CODIGO_VENDEDOR->text(), QStringLiteral("V01"));
    EXPECT_EQ(p.activaciones, 2);

    // Querying or deleting, nothing opens.
    for (int modo : {4, 2}) {
        p.ventana.Modo_Forma = modo;
        QTest::mouseDClick(p.lblCODIGO_VENDEDOR, Qt::LeftButton);
        QTest::keyClick(p.NIT_CLIENTE, Qt::Key_F4);
        // Called straight, without key or mouse, the list still stays shut: the mode counts for
        // CONLIS_DblClick itself and not just where the events arrive.
        p.listas->CONLIS_DblClick(3);
    }
    EXPECT_EQ(p.activaciones, 2);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

}  // namespace
