/*
 * Checks how keypad keys are written into a quantity box: at the end of the text, within the
 * decimals a product allows, and with a message when a key is refused. Most tests call
 * Teclado_Numerico or Decimales_Producto directly, with the company taken from ventana.empresa.
 * The last one wires a small form through Instala_Vista_Previa and sends real key events. Two
 * flags travel with each key: one says that the next key replaces the quantity, the other reports
 * whether the key was taken.
 */
#include "frame/ui/Entradas.h"
#include "frame/ui/Teclas.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/tests/PruebaProductos.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace {

// Keypad digits have the key codes 96 to 105, so digit 3 is 99. The digits of the main keyboard
// have other codes; 53 in the cases below is its 5.
constexpr short Tecla_Teclado(int digito) { return static_cast<short>(96 + digito); }

class Teclado : public PruebaProductos {};

struct CasoTeclado {
    const char* nombre;
    const char* decimales;
    const char* inicial;
    bool limpia_primero;
    std::vector<short> teclas;
    const char* final;
    // Longest text the box admits after the keys: ten whole digits, plus the point and the
    // decimals when there are any. No decimals gives 10, two give 10 + 1 + 2 = 13 and five give
    // 16.
    int largo;
    bool manejado;  // of the last key
    // The message a key is refused with; the keys after it go to the message box.
    const char* mensaje = nullptr;
};

class TecladoNumerico : public Teclado, public ::testing::WithParamInterface<CasoTeclado> {};

TEST_P(TecladoNumerico, LaTeclaLlegaAlFinalDeLaCantidad)
{
    const CasoTeclado& caso = GetParam();
    QLineEdit cantidad;
    cantidad.setText(QString::fromUtf8(caso.inicial));
    // Wherever the caret was, the key goes to the end.
    cantidad.setCursorPosition(0);
    bool limpia = caso.limpia_primero;
    // Starts as the opposite of what is expected, so the check fails if the call does not write
    // it.
    bool manejado = !caso.manejado;
    QString decimales = QString::fromUtf8(caso.decimales);
    QStringList mensajes;
    for (const short tecla : caso.teclas) {
        EXPECT_FALSE(Teclado_Numerico(tecla, 0, &cantidad, limpia, manejado, QStringLiteral("P001"), decimales));
        mensajes = dialogos.Toma_Textos();
        // Stops at the first refusal, so the later keys of the case are not sent. In the first
        // case the point is refused, the 3 is never tried and the quantity stays 12.
        if (!mensajes.isEmpty()) break;
    }
    EXPECT_EQ(mensajes, caso.mensaje ? QStringList{QString::fromUtf8(caso.mensaje)} : QStringList());
    EXPECT_EQ(cantidad.text(), QString::fromUtf8(caso.final));
    // The caret was put at 0, so this also shows that the call moves it to the end.
    EXPECT_EQ(cantidad.cursorPosition(), cantidad.text().size());
    EXPECT_EQ(Largo_Maximo(&cantidad), caso.largo);
    EXPECT_EQ(manejado, caso.manejado);
    // A key that is not taken leaves the quantity to be cleared by the next one.
    EXPECT_EQ(limpia, caso.limpia_primero && !caso.manejado);
    // Given decimals are used as they are: nothing is read for the product.
    EXPECT_EQ(decimales, QString::fromUtf8(caso.decimales));
}

// Some refusals are silent: with ten whole digits the extra 1 is dropped without a message, and
// the point and the 5 after it still go in, giving 1234567890.5. When the quantity is to be
// replaced, 4 and 2 give 42, because the first key clears the 75 and turns the flag off.
INSTANTIATE_TEST_SUITE_P(
    Cantidad, TecladoNumerico,
    ::testing::Values(
        CasoTeclado{"SinDecimalesElPuntoNoEntra", "0", "12", false, {Tecla_Decimal, Tecla_Teclado(3)}, "12", 10, true,
                    "Este valor no admite decimales, ingrese un número entero"},
        CasoTeclado{"DosDecimalesNoMas", "2", "", false,
                    {Tecla_Teclado(1), Tecla_Decimal, Tecla_Teclado(5), Tecla_Teclado(0), Tecla_Teclado(9)}, "1.50", 13,
                    true, "Este valor admite como máximo 2 decimales"},
        CasoTeclado{"CincoDecimales", "5", "", false, {Tecla_Decimal, Tecla_Teclado(1)}, ".1", 16, true},
        CasoTeclado{"DiezEnterosComoMaximo", "2", "1234567890", false,
                    {Tecla_Teclado(1), Tecla_Decimal, Tecla_Teclado(5)}, "1234567890.5", 13, true},
        CasoTeclado{"LimpiarPrimeroReemplazaLaCantidad", "0", "75", true, {Tecla_Teclado(4), Tecla_Teclado(2)}, "42", 10,
                    true},
        CasoTeclado{"TeclasDelTecladoPrincipalNoSeToman", "2", "7", true, {53}, "7", 13, false},
        CasoTeclado{"DecimalesQueNoSonNumeroCuentanCero", "x", "", false, {Tecla_Teclado(8), Tecla_Decimal}, "8", 10,
                    true, "Este valor no admite decimales, ingrese un número entero"}),
    [](const ::testing::TestParamInfo<CasoTeclado>& dato) { return std::string(dato.param.nombre); });

// Any shift value other than 0 must leave everything as it was. Both flags go in as true and come
// out as true, the length limit stays, and the decimals stay empty because the product is not
// looked up.
TEST_F(Teclado, ConShiftNadaCambia)
{
    QLineEdit cantidad;
    cantidad.setText(QStringLiteral("3"));
    const int largo = Largo_Maximo(&cantidad);
    for (const short shift : {1, 2, 4}) {
        bool limpia = true;
        bool manejado = true;
        QString decimales;
        Teclado_Numerico(Tecla_Teclado(5), shift, &cantidad, limpia, manejado, QStringLiteral("P001"), decimales);
        EXPECT_EQ(cantidad.text(), QStringLiteral("3"));
        EXPECT_EQ(Largo_Maximo(&cantidad), largo);
        EXPECT_TRUE(limpia);
        EXPECT_TRUE(manejado);
        EXPECT_TRUE(decimales.isEmpty());
    }
}

// With empty decimals the call looks them up and hands them back through its last argument: P001
// in E01 has 3, so the limit is 10 + 1 + 3 = 14. An unknown or empty product counts as 5 decimals.
TEST_F(Teclado, SinDecimalesSeLeenLosDelProducto)
{
    struct Caso {
        const char* empresa;
        const char* producto;
        const char* decimales;
        int largo;
    };
    const Caso casos[] = {
        {"E01", "P001", "3", 14}, {"E01", "P002", "0", 10}, {"E01", "P003", "2", 13},
        {"E02", "P001", "1", 12}, {"E01", "NOEXISTE", "5", 16}, {"E01", "", "5", 16},
    };
    for (const Caso& caso : casos) {
        ventana.empresa = QLatin1String(caso.empresa);
        QLineEdit cantidad;
        bool limpia = false;
        bool manejado = false;
        QString decimales;
        Teclado_Numerico(Tecla_Teclado(1), 0, &cantidad, limpia, manejado, QLatin1String(caso.producto), decimales);
        EXPECT_EQ(decimales, QLatin1String(caso.decimales)) << caso.empresa << ' ' << caso.producto;
        EXPECT_EQ(Largo_Maximo(&cantidad), caso.largo) << caso.producto;
        EXPECT_EQ(cantidad.text(), QStringLiteral("1"));
        EXPECT_TRUE(manejado);
    }
}

// "C" asks for the quantity decimals and "P" for the price decimals. The code must match exactly:
// p001 in lower case and P001 with a blank behind it both get the 5 of an unknown product, while
// P001 itself has 3.
TEST_F(Teclado, DecimalesDeCantidadYDePrecio)
{
    struct Caso {
        const char* empresa;
        const char* producto;
        const char* tipo;
        const char* decimales;
    };
    const Caso casos[] = {
        {"E01", "P001", "C", "3"}, {"E01", "P001", "P", "2"}, {"E01", "P003", "C", "2"}, {"E01", "P003", "P", "4"},
        {"E02", "P001", "C", "1"}, {"E02", "P001", "P", "5"}, {"E01", "P004", "C", "3"}, {"E02", "P002", "C", "5"},
        {"E01", "p001", "C", "5"}, {"E01", "P001 ", "C", "5"},
    };
    for (const Caso& caso : casos) {
        ventana.empresa = QLatin1String(caso.empresa);
        EXPECT_EQ(Decimales_Producto(QLatin1String(caso.producto), QLatin1String(caso.tipo)), QLatin1String(caso.decimales))
            << caso.empresa << " '" << caso.producto << "' " << caso.tipo;
    }
}

TEST_F(Teclado, ElTecladoNumericoEscribeLaCantidadSinMoverElFoco)
{
    // A line form as the document forms wire it: the keypad types into the quantity while the
    // product box keeps the focus; the main keyboard's digits reach the product box.
    QWidget forma;
    auto* producto = new QLineEdit(&forma);
    auto* cantidad = new QLineEdit(&forma);
    auto* columna = new QVBoxLayout(&forma);
    columna->addWidget(producto);
    columna->addWidget(cantidad);
    bool limpia = false;
    // Sees the keys before the focused box does. It stands aside when the quantity has the focus,
    // otherwise the digit would be added at the end and typed at the caret as well.
    Instala_Vista_Previa(&forma, [&](int& tecla, int shift) {
        if (!cantidad->hasFocus()) Atiende_Teclado_Numerico(tecla, shift, cantidad, limpia, producto->text());
    });
    forma.show();
    forma.activateWindow();
    // Focus only works in an active window, and the handler above asks which box has it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    producto->setFocus();
    producto->setText(QStringLiteral("P003"));
    QTest::keyClick(producto, Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(producto, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(producto, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(producto, Qt::Key_5, Qt::KeypadModifier);
    QTest::keyClick(producto, Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(cantidad->text(), QStringLiteral("7.25"));
    // P003 takes two quantity decimals, so 7, the point, 2 and 5 go in and the 9 is the key
    // refused.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Este valor admite como máximo 2 decimales")});
    EXPECT_EQ(producto->text(), QStringLiteral("P003"));
    QTest::keyClick(producto, Qt::Key_4);
    EXPECT_EQ(producto->text(), QStringLiteral("P0034"));
    EXPECT_EQ(cantidad->text(), QStringLiteral("7.25"));
    // With Shift the keypad key is not taken; in the quantity box the box types it itself.
    QTest::keyClick(producto, Qt::Key_1, Qt::KeypadModifier | Qt::ShiftModifier);
    EXPECT_EQ(cantidad->text(), QStringLiteral("7.25"));
    cantidad->setFocus();
    // Tells the two paths apart: the box types at its caret, giving 17.25, where the handler would
    // have put the 1 at the end.
    cantidad->setCursorPosition(0);
    QTest::keyClick(cantidad, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(cantidad->text(), QStringLiteral("17.25"));
    // A cleared document starts its quantity afresh.
    producto->setFocus();
    limpia = true;
    QTest::keyClick(producto, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(cantidad->text(), QStringLiteral("3"));
    // The key that replaced the quantity also turned the flag off, so a following digit would be
    // added to the 3.
    EXPECT_FALSE(limpia);
}

}  // namespace
