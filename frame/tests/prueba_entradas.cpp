#include "frame/ui/AnchoEntrada.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/FormaModo.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>

#include <string>

namespace {

class Entradas : public PruebaKVL {
protected:
};

// A tab control of two pages; the field under test goes on the second one.
QWidget* Segunda_Pestana(QTabWidget& pestanas)
{
    pestanas.addTab(new QWidget, QStringLiteral("General"));
    auto* pagina = new QWidget;
    pestanas.addTab(pagina, QStringLiteral("Otros"));
    return pagina;
}

struct CasoFiltro {
    const char* texto;       // the box before the key
    int seleccion_inicio;    // -1: cursor at the end, no selection
    int seleccion_largo;
    char tecla;
    int decimales;
    int largo_maximo;        // 0: none
    bool entero, porcentaje, negativo;
    char resultado;          // the key after the filter ('\0' refused)
    const char* mensaje;     // message shown, or nullptr
};

class FiltroNumero : public Entradas, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltroNumero, DejaPasarSoloLoQueFormaUnNumeroValido)
{
    const CasoFiltro c = GetParam();
    QLineEdit caja;
    caja.setText(QString::fromUtf8(c.texto));
    if (c.largo_maximo > 0) caja.setMaxLength(c.largo_maximo);
    if (c.seleccion_inicio >= 0) caja.setSelection(c.seleccion_inicio, c.seleccion_largo);
    else caja.setCursorPosition(static_cast<int>(caja.text().size()));
    QChar tecla = QLatin1Char(c.tecla);
    Filtra_Numero(&caja, tecla, c.decimales, false, c.entero, false, c.negativo, c.porcentaje);
    EXPECT_EQ(tecla, c.resultado ? QChar(QLatin1Char(c.resultado)) : QChar());
    const QStringList textos = dialogos.Toma_Textos();
    if (c.mensaje) EXPECT_EQ(textos, QStringList{QString::fromUtf8(c.mensaje)});
    else EXPECT_TRUE(textos.isEmpty()) << textos.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Frame, FiltroNumero, ::testing::Values(
    CasoFiltro{"12", -1, 0, ',', 2, 0, false, false, false, '.', nullptr},
    CasoFiltro{"12.34", -1, 0, '5', 2, 0, false, false, false, '\0', "Este valor admite como máximo 2 decimales"},
    CasoFiltro{"12.3", -1, 0, '.', 2, 0, false, false, false, '\0', nullptr},
    CasoFiltro{"1234567", -1, 0, '8', 2, 10, false, false, false, '\0', nullptr},
    CasoFiltro{"123456", -1, 0, '7', 2, 10, false, false, false, '7', nullptr},
    CasoFiltro{"5", -1, 0, '.', 0, 0, false, false, false, '\0', "Este valor no admite decimales, ingrese un número entero"},
    CasoFiltro{"5", -1, 0, ',', 0, 0, false, false, false, '\0', "Este valor no admite decimales, ingrese un número entero"},
    // A full box refuses any key quietly, a point as well.
    CasoFiltro{"1234567890", -1, 0, '.', 0, 10, false, false, false, '\0', nullptr},
    CasoFiltro{"5", -1, 0, 'a', 2, 0, false, false, false, '\0', nullptr},
    CasoFiltro{"5", -1, 0, '+', 2, 0, false, false, false, '\0', nullptr},
    CasoFiltro{"", -1, 0, '-', 2, 0, false, false, true, '-', nullptr},
    CasoFiltro{"", -1, 0, '-', 2, 0, false, false, false, '\0', nullptr},
    CasoFiltro{"5", 1, 0, '-', 2, 0, false, false, true, '\0', nullptr},
    CasoFiltro{"10", -1, 0, '1', 0, 0, false, true, false, '\0', "El máximo valor que puede ingresar es: 100"},
    CasoFiltro{"3276", -1, 0, '8', 0, 0, true, false, false, '\0',
               "El máximo valor que puede ingresar es: 32767, si necesita un número mayor, por favor contacte a su "
               "administrador"},
    CasoFiltro{"3276", -1, 0, '7', 0, 0, true, false, false, '7', nullptr},
    // With the whole text selected the key replaces it and is checked alone.
    CasoFiltro{"99999", 0, 5, '7', 0, 0, true, false, false, '7', nullptr},
    CasoFiltro{"12", -1, 0, '\b', 0, 0, false, false, false, '\b', nullptr}));

struct CasoFormatea {
    const char* antes;
    int decimales;
    bool conserva_vacio, miles;
    const char* despues;
};

class FormateaNumero : public Entradas, public ::testing::WithParamInterface<CasoFormatea> {};

TEST_P(FormateaNumero, NormalizaAlSalir)
{
    const CasoFormatea c = GetParam();
    QLineEdit caja;
    caja.setText(QString::fromUtf8(c.antes));
    Formatea_Numero(&caja, c.decimales, c.conserva_vacio, c.miles);
    EXPECT_EQ(caja.text(), QString::fromUtf8(c.despues));
}

INSTANTIATE_TEST_SUITE_P(Frame, FormateaNumero, ::testing::Values(
    CasoFormatea{"5", 2, false, false, "5.00"}, CasoFormatea{"5.1", 2, false, false, "5.10"},
    CasoFormatea{"5.126", 2, false, false, "5.13"}, CasoFormatea{"5.124", 2, false, false, "5.12"},
    CasoFormatea{"-5.126", 2, false, false, "-5.13"}, CasoFormatea{"2.999", 2, false, false, "3.00"},
    CasoFormatea{"", 2, false, false, "0.00"}, CasoFormatea{"", 2, true, false, ""},
    CasoFormatea{"5.7", 0, false, false, "5"}, CasoFormatea{"0.126", 2, false, false, ".13"},
    CasoFormatea{"1234567.891", 2, false, true, "1,234,567.89"}, CasoFormatea{"1234", 2, false, true, "1,234.00"}));

struct CasoTecleado {
    const char* tecleado;
    int decimales;
    int largo;
    const char* queda;     // the box when the message came, or once everything was typed
    const char* mensaje;   // nullptr: the number was taken as typed
    const char* al_salir;  // the box once left
};

class NumeroTecleado : public Entradas, public ::testing::WithParamInterface<CasoTecleado> {};

// A number typed is taken as typed, or refused with a message naming the decimals the box takes;
// the message box then takes the keys typed after it, so the typing stops there.
TEST_P(NumeroTecleado, SeTomaComoSeTecleaOSeRechazaDiciendoLosDecimales)
{
    const CasoTecleado c = GetParam();
    QLineEdit caja;
    Limita_Largo(&caja, c.largo);
    Opciones_Numero o;
    o.decimales = c.decimales;
    o.conserva_vacio = true;
    Configura_Numero(&caja, o);
    QLineEdit otra;
    caja.show();
    otra.show();
    caja.setFocus();
    QStringList mensajes;
    for (const char letra : std::string(c.tecleado)) {
        QTest::keyClick(&caja, letra);
        mensajes = dialogos.Toma_Textos();
        if (!mensajes.isEmpty()) break;
    }
    EXPECT_EQ(caja.text(), QString::fromUtf8(c.queda));
    EXPECT_EQ(mensajes, c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList());
    otra.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caja.text(), QString::fromUtf8(c.al_salir));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Frame, NumeroTecleado, ::testing::Values(
    CasoTecleado{"2.5", 0, 10, "2", "Este valor no admite decimales, ingrese un número entero", "2"},
    CasoTecleado{"1234.5", 0, 10, "1234", "Este valor no admite decimales, ingrese un número entero", "1234"},
    CasoTecleado{"1234,5", 0, 10, "1234", "Este valor no admite decimales, ingrese un número entero", "1234"},
    CasoTecleado{"25", 0, 10, "25", nullptr, "25"},
    CasoTecleado{"7.25", 1, 12, "7.2", "Este valor admite como máximo 1 decimal", "7.2"},
    CasoTecleado{"12.345", 2, 13, "12.34", "Este valor admite como máximo 2 decimales", "12.34"},
    CasoTecleado{"12,5", 2, 13, "12.5", nullptr, "12.50"},
    CasoTecleado{"1234.56", 10, 21, "1234.56", nullptr, "1234.5600000000"},
    CasoTecleado{"0.12345678901", 10, 21, "0.1234567890", "Este valor admite como máximo 10 decimales", "0.1234567890"}));

// A box of many decimals (a unit cost) is wide enough for a thousand with all its decimals once
// it is left and padded with them.
TEST_F(Entradas, CajaDeMuchosDecimalesMuestraSuNumeroEntero)
{
    QWidget forma;
    auto* capa = new QHBoxLayout(&forma);
    auto* caja = new QLineEdit(&forma);
    auto* otra = new QLineEdit(&forma);
    capa->addWidget(caja);
    capa->addWidget(otra, 1);
    Limita_Largo(caja, 21);
    Opciones_Numero o;
    o.decimales = 10;
    o.conserva_vacio = true;
    Configura_Numero(caja, o);
    Ajusta_Entradas(&forma);
    forma.show();
    forma.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&forma));
    // At its least width.
    forma.resize(forma.minimumSizeHint());
    QApplication::processEvents();
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("1234.56"));
    otra->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(caja->text(), QStringLiteral("1234.5600000000"));
    const QMargins m = caja->textMargins();
    const int cabe = caja->contentsRect().width() - m.left() - m.right() - 4;
    EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->text()), cabe) << caja->width();
}

// A box on a tab page that needs more than the tab set's width keeps what it needs: the tab set
// asks for it as a layout would, and fitting the boxes again asks nothing more of it. (Widened by
// hand, the page was put back by its tab set and the form was laid out again on every pass.)
TEST_F(Entradas, UnaCajaEnUnaPestanaEstrechaGuardaSuAncho)
{
    QWidget forma;
    forma.resize(400, 200);
    auto* pestanas = new QTabWidget(&forma);
    pestanas->setGeometry(0, 0, 60, 150);
    auto* pagina = new QWidget;
    auto* capa = new QVBoxLayout(pagina);
    auto* caja = new QLineEdit(pagina);
    capa->addWidget(caja);
    Limita_Largo(caja, 12);
    caja->setText(QStringLiteral("WWWWWWWWWWWW"));
    pestanas->addTab(pagina, QStringLiteral("Datos"));
    forma.show();
    Asienta_Eventos();
    const int necesario = Ancho_Caja(caja, Caracteres_Caja(caja));
    ASSERT_GT(necesario, pestanas->width());
    Ajusta_Entradas(&forma);
    EXPECT_GE(caja->minimumWidth(), necesario);
    EXPECT_GE(pestanas->minimumSizeHint().width(), necesario);
    Asienta_Eventos();
    struct Pedidos : QObject {
        int cuantos = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::LayoutRequest) ++cuantos;
            return false;
        }
    } pedidos;
    pestanas->installEventFilter(&pedidos);
    Ajusta_Entradas(&forma);
    Asienta_Eventos();
    EXPECT_EQ(pedidos.cuantos, 0);
}

// A box or an editable drop-down filled by the form with more than it shows shows its start, also
// when it is filled again with the same text (which moves a box's cursor to its end).
TEST_F(Entradas, LoQueLlenaLaFormaSeVeDesdeSuComienzo)
{
    const QString largo = QStringLiteral("PAS-01: Pasillo A, estante 1: ropa de temporada y calzado");
    QWidget forma;
    auto* capa = new QHBoxLayout(&forma);
    auto* caja = new QLineEdit(&forma);
    auto* combo = new QComboBox(&forma);
    combo->setEditable(true);
    // Where the person is: not in the boxes.
    auto* otra = new QLineEdit(&forma);
    capa->addWidget(otra);
    capa->addWidget(caja);
    capa->addWidget(combo);
    Ajusta_Entradas(&forma);
    forma.show();
    otra->setFocus();
    forma.resize(400, forma.height());
    QApplication::processEvents();
    for (int vez = 1; vez <= 2; ++vez) {
        caja->setText(largo);
        combo->clear();
        combo->addItem(largo);
        combo->setCurrentIndex(0);
        for (const QLineEdit* l : {caja, combo->lineEdit()}) {
            ASSERT_LT(l->width(), l->fontMetrics().horizontalAdvance(largo)) << vez;
            EXPECT_EQ(l->cursorPosition(), 0) << vez;
        }
    }
}

// An editable drop-down given a choice wider than its box, by the form or picked from its list,
// shows the choice's start (its code) also while the person is in the box, and one outside the
// work area's forms (never fitted) when Selecciona_Combo gives it its choice.
TEST_F(Entradas, LaOpcionDeUnComboEditableSeVeDesdeSuComienzo)
{
    const QStringList opciones{QStringLiteral("A-01: Pasillo A, estante 1: ropa de temporada y calzado"),
                               QStringLiteral("B-01: Pasillo B, estante 1: calzado de temporada y botas")};
    for (const bool ajustada : {true, false}) {
        QWidget forma;
        auto* capa = new QHBoxLayout(&forma);
        auto* combo = new QComboBox(&forma);
        combo->setEditable(true);
        combo->addItems(opciones);
        capa->addWidget(combo);
        if (ajustada) Ajusta_Entradas(&forma);
        // Narrower than its choices, as a box laid out beside others is.
        combo->setFixedWidth(150);
        forma.show();
        forma.activateWindow();
        combo->setFocus();
        QApplication::processEvents();
        ASSERT_LT(combo->lineEdit()->width(), combo->fontMetrics().horizontalAdvance(opciones[0])) << ajustada;
        if (ajustada) {
            combo->setCurrentIndex(1);
            EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "elegida por la forma, con el foco";
            combo->setCurrentIndex(0);
            EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "elegida otra vez, con el foco";
        }
        Selecciona_Combo(combo, QStringLiteral("B-01:"), true);
        EXPECT_EQ(combo->currentIndex(), 1) << ajustada;
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "Selecciona_Combo, ajustada " << ajustada;
        // Typed by the person, the text keeps the cursor where typing goes on.
        combo->lineEdit()->end(false);
        QTest::keyClick(combo->lineEdit(), Qt::Key_X);
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), combo->lineEdit()->text().size()) << ajustada;
    }
}

// A drop-down as wide as its choice needs shows it whole: a fixed one inside the pixel the style
// keeps on each side of its field, an editable one inside its box's margins.
TEST_F(Entradas, UnComboDelAnchoQuePideMuestraSuOpcionEntera)
{
    for (const bool editable : {false, true}) {
        QComboBox combo;
        combo.setEditable(editable);
        combo.addItem(QStringLiteral("A: Autorizado"));
        combo.setCurrentIndex(0);
        combo.resize(Ancho_Combo(&combo), combo.sizeHint().height());
        QStyleOptionComboBox opcion;
        opcion.initFrom(&combo);
        opcion.editable = editable;
        opcion.frame = combo.hasFrame();
        const QRect campo = combo.style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, &combo);
        EXPECT_LE(combo.fontMetrics().horizontalAdvance(combo.currentText()), campo.width() - (editable ? 4 : 2)) << editable;
    }
}

// A fixed drop-down sized for its choices shows whichever is picked whole, the longest included,
// though a short one was picked when it was sized.
TEST_F(Entradas, UnComboDelAnchoDeSusOpcionesMuestraCualquieraEntera)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("S: Si"), QStringLiteral("A: Automático, sistema identifica disponibilidad"), QStringLiteral("N: No")});
    combo.setCurrentIndex(0);
    combo.resize(Ancho_Combo_Opciones(&combo), combo.sizeHint().height());
    for (int i = 0; i < combo.count(); ++i) {
        combo.setCurrentIndex(i);
        QStyleOptionComboBox opcion;
        opcion.initFrom(&combo);
        opcion.frame = combo.hasFrame();
        const QRect campo = combo.style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, &combo);
        EXPECT_LE(combo.fontMetrics().horizontalAdvance(combo.currentText()), campo.width() - 2) << combo.currentText().toStdString();
    }
}

TEST_F(Entradas, RequeridoVacioEnfocaSinMensaje)
{
    // The form the field belongs to adds.
    FormaModo forma(1);
    QTabWidget& pestanas = *new QTabWidget(&forma);
    auto* p0 = new QWidget;
    auto* p1 = new QWidget;
    pestanas.addTab(p0, QStringLiteral("General"));
    pestanas.addTab(p1, QStringLiteral("Otros"));
    auto* caja = new QLineEdit(p1);
    pestanas.show();
    QString mensaje;
    EXPECT_TRUE(Valida_Requerido(caja, &pestanas, 1, false, mensaje, false));
    EXPECT_EQ(pestanas.currentIndex(), 1);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());

    caja->setText(QStringLiteral("__/__/____"));
    EXPECT_TRUE(Valida_Requerido(caja, nullptr, 0, false, mensaje, false));
    caja->setText(QStringLiteral("x"));
    EXPECT_FALSE(Valida_Requerido(caja, nullptr, 0, false, mensaje, false));

    forma.Modo_Forma = 2;
    caja->clear();
    EXPECT_FALSE(Valida_Requerido(caja, nullptr, 0, false, mensaje, false));
}

TEST_F(Entradas, RequeridoNoCero)
{
    QLineEdit caja;
    QString mensaje;
    caja.setText(QStringLiteral("0.00"));
    EXPECT_TRUE(Valida_Requerido(&caja, nullptr, 0, true, mensaje, false));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ingrese un valor mayor a CERO (0)")});
    QString propio = QStringLiteral("La cantidad debe ser mayor a cero");
    EXPECT_TRUE(Valida_Requerido(&caja, nullptr, 0, true, propio, false));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{propio});
    caja.setText(QStringLiteral("-3"));
    EXPECT_FALSE(Valida_Requerido(&caja, nullptr, 0, true, mensaje, false));
}

TEST_F(Entradas, RequeridoNoNumericoLoDiceAsi)
{
    QTabWidget pestanas;
    auto* caja = new QLineEdit(Segunda_Pestana(pestanas));
    pestanas.show();
    QString mensaje;
    for (const char* texto : {"abc", "1,2,3", "1.2.3"}) {
        caja->setText(QString::fromUtf8(texto));
        pestanas.setCurrentIndex(0);
        EXPECT_TRUE(Valida_Requerido(caja, &pestanas, 1, true, mensaje, false)) << texto;
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: ") + QString::fromUtf8(texto)});
        EXPECT_EQ(pestanas.currentIndex(), 1) << texto;
    }
    caja->setText(QStringLiteral("1,234.50"));
    EXPECT_FALSE(Valida_Requerido(caja, &pestanas, 1, true, mensaje, false));
}

TEST_F(Entradas, ComboCoincidencias)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("A: Activo"), QStringLiteral("AB: Abierto"), QStringLiteral("I: Inactivo")});
    const QString ninguno = QStringLiteral(
        "Se detectó que ha ingresado un valor que no existe en la lista, por favor seleccione uno válido.");
    const QString varios = QStringLiteral(
        "Se detectó que existen varios elementos en la lista que coinciden con el valor ingresado, por favor "
        "seleccione un valor de los sugeridos.");
    struct { const char* texto; bool valido; const QString* mensaje; } casos[] = {
        {"I", true, nullptr}, {"A", false, &varios}, {"A: Activo", true, nullptr}, {"X", false, &ninguno},
        {"i", false, &ninguno}};
    for (const auto& c : casos) {
        combo.setEditText(QString::fromUtf8(c.texto));
        EXPECT_EQ(Valida_Combo(&combo), c.valido) << c.texto;
        const QStringList textos = dialogos.Toma_Textos();
        if (c.mensaje) EXPECT_EQ(textos, QStringList{*c.mensaje}) << c.texto;
        else EXPECT_TRUE(textos.isEmpty()) << c.texto;
    }
    QString mensaje;
    combo.setEditText(QStringLiteral("X"));
    EXPECT_TRUE(Valida_Requerido(&combo, nullptr, 0, false, mensaje, true));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{ninguno});
}

TEST_F(Entradas, CodigoDeUnCombo)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("A: Activo"));
    EXPECT_EQ(Extrae_Codigo(&combo), QStringLiteral("A"));
    combo.setEditText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(Extrae_Codigo(&combo).size(), 255);
    QString separador;
    combo.setEditText(QStringLiteral("E01 - Empresa"));
    EXPECT_EQ(Extrae_Codigo(&combo, separador), QStringLiteral("E01 - Empresa"));
    EXPECT_EQ(separador, QStringLiteral(":"));
    separador = QStringLiteral(" - ");
    EXPECT_EQ(Extrae_Codigo(&combo, separador), QStringLiteral("E01"));
}

TEST_F(Entradas, SeleccionaCombo)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("A: Activo"), QStringLiteral("I: Inactivo")});
    Selecciona_Combo(&combo, QStringLiteral("I"), false);
    EXPECT_EQ(combo.currentIndex(), 1);
    Selecciona_Combo(&combo, QStringLiteral("X"), false);
    EXPECT_EQ(combo.currentIndex(), 1);
    Selecciona_Combo(&combo, QStringLiteral("X"), true);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(Entradas, CambiarElLargoDeUnaCajaConservaLoSeleccionado)
{
    QLineEdit caja(QStringLiteral("1"));
    caja.show();
    caja.setFocus();
    // The value proposed, selected as the box is entered: a key typed replaces it.
    caja.selectAll();
    Cambia_Largo_Maximo(&caja, 12);
    EXPECT_EQ(caja.maxLength(), 12);
    EXPECT_EQ(caja.selectedText(), QStringLiteral("1"));
    QTest::keyClick(&caja, Qt::Key_3);
    EXPECT_EQ(caja.text(), QStringLiteral("3"));
    // Without a selection the cursor stays where it was.
    caja.setText(QStringLiteral("456"));
    caja.setCursorPosition(1);
    Cambia_Largo_Maximo(&caja, 10);
    EXPECT_EQ(caja.cursorPosition(), 1);
    EXPECT_FALSE(caja.hasSelectedText());
}

TEST_F(Entradas, CajaNumericaFiltraTeclasYPegados)
{
    QLineEdit caja;
    caja.setMaxLength(10);
    Opciones_Numero o;
    o.decimales = 2;
    Configura_Numero(&caja, o);
    caja.show();
    caja.setFocus();
    QTest::keyClicks(&caja, QStringLiteral("12,5a7"));
    EXPECT_EQ(caja.text(), QStringLiteral("12.57"));
    caja.clear();
    QApplication::clipboard()->setText(QStringLiteral("1 or 1=1"));
    caja.paste();
    EXPECT_EQ(caja.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("45.5"));
    caja.paste();
    EXPECT_EQ(caja.text(), QStringLiteral("45.5"));
    // Leaving the box formats it.
    QLineEdit otra;
    otra.show();
    otra.setFocus();
    caja.clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(caja.text(), QStringLiteral("45.50"));
}

TEST_F(Entradas, CajaNumericaAceptaSeparadoresSoloEntreMiles)
{
    QLineEdit caja;
    Opciones_Numero o;
    o.decimales = 2;
    o.miles = true;
    Configura_Numero(&caja, o);
    QLineEdit otra;
    caja.show();
    otra.show();
    struct { const char* pegado; const char* queda; } casos[] = {
        {"1,2,3", ""}, {"12,34", ""}, {",123", ""}, {"1234,567", ""}, {"1,234.5", "1,234.5"}, {"12,345,678", "12,345,678"}};
    for (const auto& c : casos) {
        caja.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
        caja.paste();
        EXPECT_EQ(caja.text(), QString::fromUtf8(c.queda)) << c.pegado;
    }
    // Editing a formatted amount may break its groups for a moment; leaving the box groups it again.
    caja.setFocus();
    caja.setText(QStringLiteral("1,234.00"));
    caja.setCursorPosition(4);
    QTest::keyClick(&caja, Qt::Key_Backspace);
    EXPECT_EQ(caja.text(), QStringLiteral("1,24.00"));
    otra.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caja.text(), QStringLiteral("124.00"));
}

TEST_F(Entradas, CajaDeCantidadSigueLosDecimalesDeLoQueContiene)
{
    // The decimals of the product in the box: 0, then 3; 10 integer digits, the point and the
    // decimals at the most.
    int decimales = 0;
    QLineEdit caja;
    Opciones_Numero o;
    o.conserva_vacio = true;
    o.decimales_variables = [&decimales] { return decimales; };
    Configura_Numero(&caja, o);
    caja.show();
    caja.setFocus();
    QTest::keyClicks(&caja, QStringLiteral("123456789012.5"));
    EXPECT_EQ(caja.text(), QStringLiteral("1234567890"));
    decimales = 3;
    caja.selectAll();
    QTest::keyClicks(&caja, QStringLiteral("1234567890,12345"));
    EXPECT_EQ(caja.text(), QStringLiteral("1234567890.123"));
    EXPECT_EQ(Largo_Maximo(&caja), 14);
    // A key typed over the selection replaces it though the limit changes with it.
    decimales = 0;
    caja.selectAll();
    QTest::keyClicks(&caja, QStringLiteral("7"));
    EXPECT_EQ(caja.text(), QStringLiteral("7"));
    QLineEdit otra;
    otra.show();
    decimales = 2;
    otra.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caja.text(), QStringLiteral("7.00"));
}

TEST_F(Entradas, LargoSeCuentaEnCaracteres)
{
    const QString cara = QStringLiteral("😀");
    struct { QString antes; int cursor; QString pegado; int largo; QString despues; } casos[] = {
        {QString(), 0, cara.repeated(25), 20, cara.repeated(20)},
        {QString(), 0, QStringLiteral("x") + cara.repeated(20), 20, QStringLiteral("x") + cara.repeated(19)},
        {QStringLiteral("abc"), 1, QStringLiteral("XYZ"), 5, QStringLiteral("aXYbc")},
        {cara + QStringLiteral("bc"), 2, cara.repeated(3), 4, cara.repeated(2) + QStringLiteral("bc")},
        {QStringLiteral("abcde"), 5, QStringLiteral("f"), 5, QStringLiteral("abcde")}};
    for (const auto& c : casos) {
        QLineEdit caja;
        Limita_Largo(&caja, c.largo);
        EXPECT_EQ(Largo_Maximo(&caja), c.largo);
        caja.setText(c.antes);
        caja.setCursorPosition(c.cursor);
        QApplication::clipboard()->setText(c.pegado);
        caja.paste();
        EXPECT_EQ(caja.text(), c.despues) << c.pegado.toStdString();
    }
    QLineEdit caja;
    Limita_Largo(&caja, 3);
    caja.show();
    caja.setFocus();
    QTest::keyClicks(&caja, QStringLiteral("abcd"));
    EXPECT_EQ(caja.text(), QStringLiteral("abc"));
    EXPECT_EQ(Cuenta_Caracteres(cara.repeated(3) + QStringLiteral("é")), 4);
    EXPECT_EQ(Primeros_Caracteres(QStringLiteral("a") + cara.repeated(3), 2), QStringLiteral("a") + cara);
}

struct CasoFecha {
    const char* teclas;
    const char* texto;      // what the box shows afterwards
    const char* fecha;      // its date (ISO): the last one typed that the calendar has
    const char* mensaje;    // shown on leaving, or nullptr
};

class FechaTecleada : public Entradas, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechaTecleada, NuncaSeVuelveOtraFecha)
{
    const CasoFecha c = GetParam();
    QWidget ventana;
    auto* fecha = new CajaFecha(&ventana);
    auto* otra = new QLineEdit(&ventana);
    otra->move(0, 40);
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha->setMinimumDate(QDate(1900, 1, 1));
    fecha->setMaximumDate(QDate(9999, 12, 31));
    fecha->setDate(QDate(2026, 12, 14));
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    fecha->setFocus();
    fecha->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(fecha, QString::fromUtf8(c.teclas));
    EXPECT_EQ(fecha->text(), QString::fromUtf8(c.texto));
    otra->setFocus();
    EXPECT_EQ(fecha->text(), QString::fromUtf8(c.texto));
    EXPECT_EQ(fecha->date(), QDate::fromString(QString::fromUtf8(c.fecha), Qt::ISODate));
    if (c.mensaje) {
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(fecha->hasFocus());
        EXPECT_FALSE(Fechas_Validas(&ventana));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.mensaje)});
    } else {
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
        EXPECT_TRUE(otra->hasFocus());
        EXPECT_TRUE(Fechas_Validas(&ventana));
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, FechaTecleada, ::testing::Values(
    CasoFecha{"31022024", "31/02/2024", "2026-12-31", "Se detectó que ha ingresado una fecha que no es válida: 31/02/2024"},
    CasoFecha{"31042025", "31/04/2025", "2026-12-31", "Se detectó que ha ingresado una fecha que no es válida: 31/04/2025"},
    CasoFecha{"29022023", "29/02/2023", "2026-12-29", "Se detectó que ha ingresado una fecha que no es válida: 29/02/2023"},
    CasoFecha{"29022024", "29/02/2024", "2024-02-29", nullptr},
    CasoFecha{"15032024", "15/03/2024", "2024-03-15", nullptr}));

// With an impossible date typed, Tab goes through the date's parts and is refused out of the box
// (the text kept, the focus on it); the focus given to the box's window by a click on what takes
// none comes back in silence; the window closing says nothing. The box tells when it comes to an
// impossible date and back to the date it held, which changes no date.
TEST_F(Entradas, FechaImposibleTabVentanaYCierre)
{
    QWidget ventana;
    ventana.setFocusPolicy(Qt::ClickFocus);
    auto* fecha = new CajaFecha(&ventana);
    auto* otra = new QLineEdit(&ventana);
    otra->move(0, 40);
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha->setDate(QDate(2026, 3, 31));
    int avisos = 0;
    QObject::connect(fecha, &CajaFecha::Fecha_Imposible_Cambiada, [&avisos] { ++avisos; });
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    fecha->setFocus();
    fecha->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(fecha, QStringLiteral("3102"));
    ASSERT_EQ(fecha->text(), QStringLiteral("31/02/2026"));
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(Fecha_Imposible(fecha));
    const QStringList error{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2026")};
    QTest::keyClick(fecha, Qt::Key_Home);
    QTest::keyClick(fecha, Qt::Key_Tab);
    QTest::keyClick(fecha, Qt::Key_Tab);
    EXPECT_EQ(fecha->findChild<QLineEdit*>()->selectedText(), QStringLiteral("2026"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    QTest::keyClick(fecha, Qt::Key_Tab);
    EXPECT_EQ(dialogos.Toma_Textos(), error);
    QTest::keyClick(fecha, Qt::Key_Home);
    QTest::keyClick(fecha, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), error);
    EXPECT_TRUE(fecha->hasFocus());
    EXPECT_EQ(fecha->text(), QStringLiteral("31/02/2026"));
    ventana.setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(fecha->hasFocus());
    EXPECT_EQ(fecha->text(), QStringLiteral("31/02/2026"));
    otra->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(dialogos.Toma_Textos(), error);
    EXPECT_TRUE(fecha->hasFocus());
    // Back to the month it held.
    QTest::keyClick(fecha, Qt::Key_Home);
    QTest::keyClicks(fecha, QStringLiteral("3103"));
    EXPECT_EQ(fecha->date(), QDate(2026, 3, 31));
    EXPECT_FALSE(Fecha_Imposible(fecha));
    EXPECT_EQ(avisos, 2);
    QTest::keyClick(fecha, Qt::Key_Home);
    QTest::keyClicks(fecha, QStringLiteral("3102"));
    EXPECT_EQ(avisos, 3);
    ventana.close();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Entradas, FechaImposibleEnOtraPestanaDetieneElGuardado)
{
    FormaModo forma(1);
    (new QVBoxLayout(&forma))->setContentsMargins(0, 0, 0, 0);
    QTabWidget& pestanas = *new QTabWidget(&forma);
    forma.layout()->addWidget(&pestanas);
    auto* fecha = new CajaFecha(Segunda_Pestana(pestanas));
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha->setDate(QDate(2024, 1, 31));
    forma.show();
    pestanas.setCurrentIndex(1);
    fecha->setFocus();
    fecha->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(fecha, QStringLiteral("02"));
    EXPECT_EQ(fecha->text(), QStringLiteral("31/02/2024"));
    EXPECT_EQ(fecha->date(), QDate(2024, 1, 31));
    pestanas.setCurrentIndex(0);
    EXPECT_FALSE(Fechas_Validas(&pestanas));
    EXPECT_EQ(pestanas.currentIndex(), 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2024")});
    forma.Modo_Forma = 2;
    EXPECT_TRUE(Fechas_Validas(&pestanas));
}

}  // namespace

