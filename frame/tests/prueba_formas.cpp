/*
 * Exercises the form toolkit: key handling, tabs, toolbar pictures, lists filled from a database,
 * access rights, searching, and the layout and stored position of windows. Tests without tables
 * run on bare widgets, while the list fixtures create their tables once per suite and the tests
 * then read them. A list goes through a fixed sequence: define the columns, build the headers, set
 * Orden_Lista, then fill; sorting and searching work on the filled rows. Column definitions,
 * Orden_Lista, Forma_Principal and the stored settings are shared beyond a single test, so tests
 * clear or restore what they change. Expected list orders come from the server's own ORDER BY over
 * the same rows.
 */
#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Derechos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/FormaModo.h"
#include "tests/support/ImagenesBarra.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

class Formas : public PruebaKVL {};

TEST_F(Formas, TeclaAlt)
{
    // Only the exact shift value 4 gives a letter here: 65 gives "A" with 4, but an empty text
    // with 6 or 0. Codes 55 and 103 both give "7", and 112 gives nothing even with 4.
    struct { int tecla, shift; const char* letra; } casos[] = {
        {55, 4, "7"}, {103, 4, "7"}, {65, 6, ""}, {65, 4, "A"}, {90, 4, "Z"}, {65, 0, ""}, {112, 4, ""}};
    for (const auto& c : casos) EXPECT_EQ(Traduce_Tecla_Alt(c.tecla, c.shift), QLatin1String(c.letra)) << c.tecla;
}

TEST_F(Formas, EnterSoloFueraDeConsulta)
{
    // The mode decides first: in mode 4 the key is refused and left as it was, so later handlers
    // still see it. In mode 1 it is accepted with shift 0 and set to 0, which marks it as taken.
    // The refused calls must come before the accepted one, because they share the variable
    // `tecla`.
    FormaModo forma(4);
    int tecla = Tecla_Enter;
    EXPECT_FALSE(Es_Enter(tecla, 0, &forma));
    EXPECT_EQ(tecla, Tecla_Enter);
    forma.Modo_Forma = 1;
    EXPECT_FALSE(Es_Enter(tecla, 1, &forma));
    EXPECT_TRUE(Es_Enter(tecla, 0, &forma));
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(Es_Escape(Tecla_Escape, 0));
    EXPECT_FALSE(Es_Escape(Tecla_Escape, 1));
    EXPECT_TRUE(Es_Tecla_Menu(Tecla_Menu, 0));
}

// A key that no widget takes travels up through the form's containers: the form still sees it
// once per keystroke, whether it leaves it alone or takes it.
TEST_F(Formas, VistaPreviaVeCadaTeclaUnaVez)
{
    QWidget forma;
    // The slider sits two containers deep and does nothing with F9, so Qt offers the key to each
    // parent in turn. A preview that counted those deliveries separately would report several
    // sightings for one press.
    auto* marco = new QGroupBox(&forma);
    auto* pagina = new QWidget(marco);
    auto* control = new QSlider(pagina);
    forma.show();
    // The form is shown first so that the slider is a visible control when it asks for the focus.
    control->setFocus();
    int vistas = 0;
    bool toma = false;
    // The callback receives the key by reference; writing 0 to it is how a form takes the key.
    // Both captured variables are changed between presses, which lets one installed preview serve
    // the whole test.
    Instala_Vista_Previa(&forma, [&](int& tecla, int) {
        if (tecla != 120) return;  // F9
        ++vistas;
        if (toma) tecla = 0;
    });
    // Taken and untaken presses alternate so that a press that was taken leaves nothing behind
    // that would hide the next one or count it twice.
    for (const bool tomada : {false, true, false}) {
        toma = tomada;
        vistas = 0;
        QTest::keyClick(control, Qt::Key_F9);
        EXPECT_EQ(vistas, 1) << tomada;
    }
    // Two presses of the same key are two keystrokes.
    vistas = 0;
    // Nothing is reset between these presses. Whatever recognises repeated deliveries of one
    // keystroke must not join two real presses just because they carry the same key.
    QTest::keyClick(control, Qt::Key_F9);
    QTest::keyClick(control, Qt::Key_F9);
    EXPECT_EQ(vistas, 2);
}

// A key that closes the form in front is that form's alone: the form behind, which has the focus
// once the first is gone, does not see the same keystroke and stays open.
TEST_F(Formas, UnaTeclaCierraSoloLaFormaQueLaTiene)
{
    QMdiArea area;
    area.resize(640, 480);
    QMdiSubWindow* ventanas[2] = {};
    int cierres[2] = {};
    // Each line edit gets its own subwindow and its own handler. `k` is captured by value because
    // the loop variable is gone when the handler runs; the two arrays are captured by reference
    // and outlive the key presses.
    for (int k = 0; k < 2; ++k) {
        auto* forma = new QLineEdit;
        ventanas[k] = area.addSubWindow(forma);
        // Closing destroys the subwindow, so the pointer in `ventanas` must not be used after its
        // window has closed. The form behind is therefore checked through a QPointer, which turns
        // null if that window is destroyed.
        ventanas[k]->setAttribute(Qt::WA_DeleteOnClose);
        Instala_Vista_Previa(forma, [&cierres, &ventanas, k](int& tecla, int shift) {
            if (!Es_Escape(tecla, shift)) return;
            // The key is marked as taken before the close, while the handler's form certainly
            // still exists.
            tecla = 0;
            ++cierres[k];
            ventanas[k]->close();
        });
    }
    const QPointer<QMdiSubWindow> atras = ventanas[0];
    area.show();
    area.activateWindow();
    // Keyboard focus belongs to the active window, so the focus check below means something only
    // once the area is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(ventanas[1]);
    ventanas[1]->widget()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), ventanas[1]->widget());

    // The key goes to the native window, not to a chosen widget, so Qt routes it to whatever has
    // the focus. That is the route by which the form behind could receive the same keystroke after
    // the front one closes.
    QTest::keyClick(area.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(cierres[1], 1);
    EXPECT_EQ(cierres[0], 0);
    // This must stop the test on failure, because the next line dereferences the pointer.
    ASSERT_FALSE(atras.isNull());
    EXPECT_TRUE(atras->isVisible());
    // The next press of the key is the form behind's own.
    QTest::keyClick(area.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(cierres[0], 1);
}

TEST_F(Formas, CambiaPestanaSaltaLasDeshabilitadas)
{
    // Traced over tabs 0 to 3: with 0 disabled, Down from 3 wraps past 0 to 1. With 3 disabled as
    // well, Up from 1 passes 0 and 3 and lands on 2. With shift 1 the key does nothing. Once 1 is
    // disabled too, 2 is the last enabled tab, and Down must end its search there and not loop for
    // ever.
    QTabWidget p;
    for (int i = 0; i < 4; ++i) p.addTab(new QWidget, QString::number(i));
    p.setTabEnabled(0, false);
    p.setCurrentIndex(3);
    Cambia_Pestana(&p, Tecla_Abajo, 0);
    EXPECT_EQ(p.currentIndex(), 1);
    p.setTabEnabled(3, false);
    Cambia_Pestana(&p, Tecla_Arriba, 0);
    EXPECT_EQ(p.currentIndex(), 2);
    Cambia_Pestana(&p, Tecla_Abajo, 1);
    EXPECT_EQ(p.currentIndex(), 2);
    p.setTabEnabled(1, false);
    Cambia_Pestana(&p, Tecla_Abajo, 0);
    EXPECT_EQ(p.currentIndex(), 2);
}

TEST_F(Formas, TituloModoEImagenes)
{
    QWidget forma;
    // The object name appears in the title in brackets. The second call passes an empty title,
    // which keeps the text already there and appends the name again, hence the repeated
    // "(selPRUEBA)".
    forma.setObjectName(QStringLiteral("selPRUEBA"));
    Asigna_Titulo(&forma, QStringLiteral("Prueba"));
    Asigna_Titulo(&forma, QString());
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Prueba (selPRUEBA)  (selPRUEBA)"));

    QToolBar barra;
    QAction* agregar = Agrega_Boton(&barra, QStringLiteral("Agregar"), QStringLiteral("&Agregar"));
    Agrega_Separador(&barra, QStringLiteral("Sep1"));
    QAction* otro = Agrega_Boton(&barra, QStringLiteral("Otro"), QStringLiteral("&Otro"));
    // Size 16 assigns nothing: the property reads 0 and the icons stay null. Size 32 gives
    // "Agregar" its picture by the button's name, while "Otro" has no standard picture and remains
    // bare until one is assigned by hand.
    Asigna_Imagenes(&barra, 16);
    EXPECT_EQ(barra.property("Lista_Imagenes").toInt(), 0);
    EXPECT_TRUE(agregar->icon().isNull());
    Asigna_Imagenes(&barra, 32);
    EXPECT_FALSE(agregar->icon().isNull());
    EXPECT_TRUE(otro->icon().isNull());
    // Positions count from 1 and separators count too: "Agregar" is 1, "Sep1" is 2 and "Otro" is
    // 3. Inserting a separator therefore shifts the numbers of the buttons after it.
    Asigna_Imagen_Boton(&barra, 3, QStringLiteral("custom1"));
    EXPECT_FALSE(otro->icon().isNull());
    EXPECT_EQ(Boton_Barra(&barra, 2)->objectName(), QStringLiteral("Sep1"));
    // Lookup by name ignores case: "AGREGAR" finds the button named "Agregar".
    EXPECT_EQ(Boton_Barra(&barra, QStringLiteral("AGREGAR")), agregar);
}

// Two commands of a bar may show one picture only when their captions and tooltips (all a bar of
// pictures only shows) tell them apart.
TEST_F(Formas, ImagenCompartidaSoloConTitulosDistintos)
{
    QToolBar barra;
    barra.setObjectName(QStringLiteral("Opciones"));
    Asigna_Imagenes(&barra, 24);
    Agrega_Boton(&barra, QStringLiteral("Listado"), QStringLiteral("Imp &Doc."));
    Agrega_Boton(&barra, QStringLiteral("Tfisica"), QStringLiteral("T. &Física"));
    // Both buttons get the same picture on purpose. Their captions differ, so sharing is accepted
    // by both checks; asking for another picture on button 2 then yields one difference.
    for (int i = 1; i <= 2; ++i) Asigna_Imagen_Boton(&barra, i, QStringLiteral("REPORT"));
    EXPECT_EQ(Imagenes_Distintas(&barra, {{1, QStringLiteral("REPORT")}, {2, QStringLiteral("REPORT")}}), QStringList());
    EXPECT_EQ(Imagenes_Confundibles(&barra), QStringList());
    EXPECT_EQ(Imagenes_Distintas(&barra, {{2, QStringLiteral("PRINT24")}}).size(), 1);

    // "Imp Doc." equals the first button's "Imp &Doc." once the mnemonic mark is ignored, so the
    // shared picture now makes the two confusable.
    QAction* mismo_titulo = Agrega_Boton(&barra, QStringLiteral("Otro"), QStringLiteral("Imp Doc."));
    Asigna_Imagen_Boton(&barra, 3, QStringLiteral("REPORT"));
    EXPECT_EQ(Imagenes_Confundibles(&barra).size(), 1);
    // The caption no longer clashes with button 1, but the new tooltip reads like button 2, so
    // there is still one confusable pair. A distinct caption alone is not enough; the tooltip must
    // differ too.
    mismo_titulo->setText(QStringLiteral("Otro"));
    mismo_titulo->setToolTip(QStringLiteral("T. Física"));
    EXPECT_EQ(Imagenes_Confundibles(&barra).size(), 1);
    mismo_titulo->setToolTip(QStringLiteral("Otro"));
    EXPECT_EQ(Imagenes_Confundibles(&barra), QStringList());
}

// A standard button shows the catalogue's picture for its key, whichever picture was asked for
// first, and the same picture every time.
struct CasoImagen { const char* boton; const char* clave; };
// Value-parameterised fixture: the body below runs once for each button and key pair in the list
// that instantiates it.
class ImagenBoton : public PruebaKVL, public ::testing::WithParamInterface<CasoImagen> {};

TEST_P(ImagenBoton, LlevaLaImagenDeSuClave)
{
    const CasoImagen caso = GetParam();
    QToolBar barra;
    QAction* boton = Agrega_Boton(&barra, QLatin1String(caso.boton), QLatin1String(caso.boton));
    // The bar takes its picture before the test asks the catalogue for the same key. The two must
    // agree although the button came first.
    Asigna_Imagenes(&barra, 24);
    const QIcon imagen = Imagen_Catalogo(QLatin1String(caso.clave));
    ASSERT_FALSE(imagen.isNull());
    // Copies of one QIcon share a cache key, while icons built separately get different ones even
    // from equal pixels. Equality therefore shows that the button carries the catalogue's own
    // icon, not a lookalike. The second call, with 32, must not replace it.
    EXPECT_EQ(boton->icon().cacheKey(), imagen.cacheKey());
    Asigna_Imagenes(&barra, 32);
    EXPECT_EQ(boton->icon().cacheKey(), imagen.cacheKey());
}

// Each pair is a button name and the catalogue key it must resolve to. A new standard button needs
// a pair here to be covered.
INSTANTIATE_TEST_SUITE_P(Formas, ImagenBoton, ::testing::Values(
    CasoImagen{"Agregar", "ADD"}, CasoImagen{"Eliminar", "DEL"}, CasoImagen{"Modificar", "UPD"},
    CasoImagen{"Consultar", "VIEW"}, CasoImagen{"Salir", "EXIT"}, CasoImagen{"Aceptar", "OK"},
    CasoImagen{"Cancelar", "NOT"}, CasoImagen{"New", "NEW"}, CasoImagen{"Primero", "FIRST"},
    CasoImagen{"Anterior", "PREV"}, CasoImagen{"Siguiente", "NEXT"}, CasoImagen{"Ultimo", "LAST"},
    CasoImagen{"Buscar", "FIND"}, CasoImagen{"Listado", "REPORT"}));

class ListasBD : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        // The base setup must run first, since `bd` is used straight afterwards.
        PruebaBD::SetUpTestSuite();
        // The three rows cover a zero, a fraction and a negative amount, which the format checks
        // rely on. The codes are shorter than char(3), so the server pads them. The grant lets the
        // role kvl_usuario read the table.
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE T_LISTA (CODIGO char(3), NOMBRE varchar(20), CANTIDAD numeric(12,4), MONTO numeric(12,2));"
            "INSERT INTO T_LISTA VALUES ('A', 'uno', 0, 1234.5), ('B', 'dos', 12.25, 0), ('C', 'tres', 7, -3);"
            "GRANT SELECT ON T_LISTA TO kvl_usuario;"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
    }
};

TEST_F(ListasBD, FormatosYConsulta)
{
    ListaRegistros lista;
    std::vector<Columna_Lista> copia;
    Limpia_Columnas();
    // The first argument is the text selected from the table and may be an expression, as
    // "CANTIDAD * 1" shows; the second is the heading. The last two are the length and the number
    // of decimals. The same quantity is listed twice to compare no decimals with four.
    Define_Columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 600, 0, QStringLiteral("C"), 3, 0);
    Define_Columna(QStringLiteral("CANTIDAD"), QStringLiteral("Cantidad"), 900, 1, QStringLiteral("N"), 5, 0);
    Define_Columna(QStringLiteral("CANTIDAD * 1"), QStringLiteral("Con cuatro"), 900, 1, QStringLiteral("N"), 5, 4);
    Define_Columna(QStringLiteral("MONTO"), QStringLiteral("Monto"), 900, 1, QStringLiteral("N"), 1, 2);
    Define_Encabezados(&lista);
    // Descending by the first column gives C, B, A, so Item(1) is row C and Item(3) is row A. Item
    // counts rows from 1 while text counts columns from 0.
    Orden_Lista = QStringLiteral("1 Desc");
    Llena_Lista(&lista, QStringLiteral("T_LISTA"), QString(), copia);
    // Filling sets the count of defined columns back to 0 but hands their definitions to `copia`,
    // four of them here. The next definition therefore opens a new set.
    EXPECT_EQ(Total_Columnas, 0);
    ASSERT_EQ(copia.size(), 4u);
    ASSERT_EQ(lista.Total_Filas(), 3);
    // The padding of char(3) reaches the cell, so code A is shown with two trailing blanks.
    EXPECT_EQ(lista.Item(3)->text(0), QStringLiteral("A  "));
    EXPECT_EQ(lista.Item(3)->text(1), QString());  // five "#" and no point: zero shows nothing
    EXPECT_EQ(lista.Item(2)->text(1), QStringLiteral("12"));
    EXPECT_EQ(lista.Item(2)->text(2), QStringLiteral("12.2500"));
    // This column was defined with length 1, yet the amount is shown whole, with its thousands
    // separator and two decimals: the length does not cut a number.
    EXPECT_EQ(lista.Item(3)->text(3), QStringLiteral("1,234.50"));
    EXPECT_EQ(lista.Item(1)->text(3), QStringLiteral("-3.00"));
    EXPECT_TRUE(Compara_Columnas(&lista));

    // Filled again without new definitions, with a condition: the same columns.
    Llena_Lista(&lista, QStringLiteral("T_LISTA"), QStringLiteral("NOMBRE = 'dos'"), copia);
    EXPECT_EQ(lista.Total_Filas(), 1);
    // A new definition starts again at entry 1; titles are compared with case.
    Define_Columna(QStringLiteral("CODIGO"), QStringLiteral("código"), 600, 0, QStringLiteral("C"), 3, 0);
    EXPECT_EQ(Columnas_Lista.size(), 1u);
    EXPECT_FALSE(Compara_Columnas(&lista));

    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 600, 0, QStringLiteral("C"), 3, 0);
    // A fill that fails must leave an empty list and a column count of 0, and tell the user with
    // exactly one dialog. The definitions are remade first because the checks above left a single
    // column with a different title.
    Llena_Lista(&lista, QStringLiteral("NO_EXISTE"), QString(), copia);
    EXPECT_EQ(lista.Total_Filas(), 0);
    EXPECT_EQ(Total_Columnas, 0);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // Orden_Lista outlives the test, so it goes back to "1", the value the fixture helper also
    // restores.
    Orden_Lista = QStringLiteral("1");
}

// Rows that tell orders apart: nulls, signs, long and short decimals, case, accents, dates.
class ListasOrden : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // T_EMPATES is computed from the row number g, so its ties are known. For g = 2, MONTO is
        // ((2 * 7919) % 601 - 300) * 1.25 = (212 - 300) * 1.25 = -110.00; g = 500, 1000 and so on
        // share the largest amount, and g = 1, 501 and so on the smallest. NOMBRE indexes its
        // array with g % 8 + 1 because PostgreSQL arrays start at 1, and is null when g is a
        // multiple of 97. Changing a modulus changes which rows tie.
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE T_ORDEN (CODIGO char(5), NOMBRE varchar(20), ENTERO integer, SALDO numeric(19,4), "
            "TASA numeric(15,7), FECHA date);"
            "INSERT INTO T_ORDEN VALUES "
            "('A1', 'beta', 10, 1234.5649, 7.85, '2024-03-01'), ('B2', 'Beta', -3, -0.0050, 0.0000001, '2023-12-31'), "
            "('C3', 'álamo', 0, 99.995, 10, NULL), ('D4', NULL, 250, 0.005, -2.5, '2024-01-15'), "
            "('E5', 'Zorro', NULL, NULL, 1.00000049, '1999-07-04'), ('F6', 'alto', 9, 1000000.1, NULL, '2024-03-02'), "
            "('G7', 'zeta ', 100, -1234.56, 0.1234567, '2010-10-10'), ('H8', 'Ñandú', -40, 2, 3.14159, '2024-02-29');"
            "GRANT SELECT ON T_ORDEN TO kvl_usuario;"
            // Equal keys in several rows, infinities, NaN, nulls, accents and case, long texts that
            // share their first bytes, and a column of decimals wider than 38 digits.
            "CREATE TABLE T_MEZCLA (ORDEN integer, NUMERO numeric, REAL float8, NOMBRE varchar(40), CLAVE char(30), "
            "GRANDE numeric);"
            "INSERT INTO T_MEZCLA VALUES "
            "(1, 1.5, 'NaN', 'árbol', 'b', 1e40), (2, 'Infinity', 2.5, 'Arbol', 'a  ', -1e40), "
            "(3, 1.50, NULL, 'arbol', 'a', 'NaN'), (4, NULL, 'Infinity', NULL, NULL, NULL), "
            "(5, 'NaN', '-Infinity', 'Proveedor 1234567 de prueba A', 'Proveedor 1234567 de prueba', 1e40 + 0.5), "
            "(6, '-Infinity', 0, 'Proveedor 1234567 de prueba a', 'Proveedor 1234567 de prueba', 'Infinity'), "
            "(7, 123456789012.25, '-0', 'Ñandú', 'ñ', 2), (8, -0.001, 'NaN', 'nandu', 'n', 1e40), "
            "(9, 1.5, 1e300, 'Proveedor 1234567 de prueba A', 'Z', '-Infinity'), (10, 'NaN', -1e-300, 'zeta', 'Á', -2), "
            "(11, -123456789012.25, 2.5, 'Éclair', 'e', 1e40 + 0.25), (12, 0, NULL, 'eclair', 'E', 0.5), "
            "(13, NULL, -2.5, 'árbol', 'b', NULL), (14, 99999999999999999999.9999, 3, '', '', 1e40 + 0.50), "
            "(15, 'Infinity', 'Infinity', ' espacio', ' ', 0), (16, 1.5, 2.5, 'Proveedor 1234567 de prueba', 'Proveedor 12', 1e39);"
            "GRANT SELECT ON T_MEZCLA TO kvl_usuario;"
            // Many rows sharing each value, so that a sort's ties show the order the list had; enough of
            // them that a collated column's keys are made by several threads.
            "CREATE TABLE T_EMPATES (ORDEN integer PRIMARY KEY, MONTO numeric(18,2), NOMBRE varchar(40), REAL float8, "
            "FECHA date, ANCHO numeric);"
            "INSERT INTO T_EMPATES SELECT g, CASE g % 500 WHEN 0 THEN 9999999999999999.99 WHEN 1 THEN -9999999999999999.99 "
            "ELSE ((g * 7919) % 601 - 300) * 1.25 END, "
            "CASE WHEN g % 97 = 0 THEN NULL ELSE (ARRAY['árbol', 'Arbol', 'arbol', 'Ñandú', 'nandu', 'zeta', "
            "'Proveedor 1234567 de prueba A', 'Proveedor 1234567 de prueba a'])[g % 8 + 1] END, "
            "CASE WHEN g % 101 = 0 THEN 'NaN' WHEN g % 103 = 0 THEN '-Infinity' ELSE ((g * 31) % 211 - 105) / 4.0 END, "
            "date '2020-01-01' + (g * 13) % 400, "
            "CASE g % 300 WHEN 0 THEN 'Infinity' WHEN 1 THEN 123456789012345678901234.5 ELSE (g * 17) % 401 - 200.5 END "
            "FROM generate_series(1, 12000) g;"
            "GRANT SELECT ON T_EMPATES TO kvl_usuario;"));
    }
    void Define()
    {
        // Definitions are cleared first so that the eight columns take positions 1 to 8, the
        // numbers the tests sort and search by. SALDO and TASA each appear twice with different
        // decimals, so one stored value is tested under two displayed precisions.
        Limpia_Columnas();
        Define_Columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 600, 0, QStringLiteral("C"), 5, 0);
        Define_Columna(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 900, 0, QStringLiteral("C"), 20, 0);
        Define_Columna(QStringLiteral("ENTERO"), QStringLiteral("Entero"), 900, 1, QStringLiteral("N"), 5, 0);
        Define_Columna(QStringLiteral("SALDO"), QStringLiteral("Saldo"), 900, 1, QStringLiteral("N"), 20, 2);
        Define_Columna(QStringLiteral("SALDO"), QStringLiteral("Saldo 3"), 900, 1, QStringLiteral("N"), 20, 3);
        Define_Columna(QStringLiteral("TASA"), QStringLiteral("Tasa"), 900, 1, QStringLiteral("N"), 10, 5);
        Define_Columna(QStringLiteral("TASA"), QStringLiteral("Tasa 2"), 900, 1, QStringLiteral("N"), 10, 2);
        Define_Columna(QStringLiteral("FECHA"), QStringLiteral("Fecha"), 900, 0, QStringLiteral("C"), 10, 0);
    }
    void Llena(ListaRegistros& lista, const QString& orden)
    {
        // Filling uses up the column definitions, so they are made again before each list. An
        // empty `orden` leaves the rows in whatever order the server returns them.
        Define();
        Llena_Tabla(lista, QStringLiteral("T_ORDEN"), orden);
    }
    // The list of the columns defined, filled from `tabla` in the server's `orden`.
    static void Llena_Tabla(ListaRegistros& lista, const QString& tabla, const QString& orden)
    {
        Define_Encabezados(&lista);
        // The fill reads its order from this global, which is put back to "1" afterwards so that
        // no later fill inherits it. The copy of the columns is needed only by the call and is
        // dropped.
        Orden_Lista = orden;
        std::vector<Columna_Lista> copia;
        Llena_Lista(&lista, tabla, QString(), copia);
        Orden_Lista = QStringLiteral("1");
    }
    // Field, whether it is a number, width and decimals.
    struct Campo {
        const char* campo;
        bool numero;
        int largo, decimales;
    };
    // The list of `campos` (each titled by its name), filled from `tabla` in the server's `orden`.
    static void Llena_Campos(ListaRegistros& lista, const QString& tabla, std::initializer_list<Campo> campos, const QString& orden)
    {
        Limpia_Columnas();
        // A number becomes type "N" with alignment 1, anything else type "C" with alignment 0. The
        // tests refer to the columns by their place in `campos`, counted from 1.
        for (const Campo& c : campos)
            Define_Columna(QLatin1String(c.campo), QLatin1String(c.campo), 900, c.numero ? 1 : 0,
                           c.numero ? QStringLiteral("N") : QStringLiteral("C"), c.largo, c.decimales);
        Llena_Tabla(lista, tabla, orden);
    }
    static QStringList Columna(const ListaRegistros& lista, int c)
    {
        QStringList r;
        // `c` counts from 1, like the sort columns, whereas Texto counts both rows and columns
        // from 0.
        for (int f = 0; f < lista.Total_Filas(); ++f) r << lista.Texto(f, c - 1);
        return r;
    }
};

TEST_F(ListasOrden, ElOrdenDeLaListaEsElDeLaBase)
{
    ListaRegistros en_lista;
    Llena(en_lista, QString());
    for (int c = 1; c <= 8; ++c) {
        for (bool descendente : {false, true}) {
            ListaRegistros en_base;
            // Gives a server order by position, such as "4 Desc", matching the column and
            // direction sorted in the list just below.
            Llena(en_base, QString::number(c) + (descendente ? QStringLiteral(" Desc") : QStringLiteral(" Asc")));
            en_lista.Ordena(c, descendente);
            // Just the sorted column is compared. Rows equal in it may come in either order: the
            // server gets no second key, and the list still carries the effect of its previous
            // sort.
            EXPECT_EQ(Columna(en_lista, c), Columna(en_base, c)) << "columna " << c << (descendente ? " Desc" : " Asc");
        }
    }
}

// A date column designed narrower than a date shows each date whole once filled.
TEST_F(ListasOrden, LasFechasSeLeenEnteras)
{
    ListaRegistros lista;
    Llena(lista, QString());
    // Qt's styles leave PM_FocusFrameHMargin + 1 pixels on each side of an item's text, so the
    // column needs the text's width plus twice that.
    const int margen = 2 * (lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lista) + 1);
    const QStringList fechas = Columna(lista, 8);
    // Guards the loop: without a single date in the list, the width checks would pass on empty
    // texts.
    ASSERT_FALSE(fechas.join(QString()).isEmpty());
    for (const QString& fecha : fechas)
        EXPECT_LE(QFontMetrics(lista.font()).horizontalAdvance(fecha) + margen, lista.columnWidth(7)) << fecha.toStdString();
}

// The list's sort against the server's order of the same rows, equal values kept in the order the
// list had them (the first column), both ways.
TEST_F(ListasOrden, ElOrdenDeValoresMezcladosEsElDeLaBaseYEstable)
{
    const auto llena = [](ListaRegistros& lista, const QString& orden) {
        Llena_Campos(lista, QStringLiteral("T_MEZCLA"),
                     {{"ORDEN", true, 5, 0}, {"NUMERO", true, 30, 4}, {"REAL", true, 30, 4},
                      {"NOMBRE", false, 40, 0}, {"CLAVE", false, 30, 0}, {"GRANDE", true, 50, 2}}, orden);
    };
    ListaRegistros en_lista;
    llena(en_lista, QStringLiteral("1"));
    ASSERT_EQ(en_lista.Total_Filas(), 16);
    for (int c = 2; c <= 6; ++c) {
        for (bool descendente : {false, true}) {
            ListaRegistros en_base;
            // For column 3 this gives "3 Asc, 1" or "3 Desc, 1". The tie-breaker stays ascending
            // both ways, so a descending sort made by simply reversing an ascending one would fail
            // on equal values.
            llena(en_base, QStringLiteral("%1 %2, 1").arg(c).arg(descendente ? QStringLiteral("Desc") : QStringLiteral("Asc")));
            // From the list's first order each time, so that ties keep it.
            en_lista.Ordena(1, false);
            en_lista.Ordena(c, descendente);
            // The first column holds a different number in each row, so comparing it compares the
            // order of whole rows, ties included, even where two cells show the same text.
            EXPECT_EQ(Columna(en_lista, 1), Columna(en_base, 1)) << "columna " << c << (descendente ? " Desc" : " Asc");
        }
    }
}

// A sort that follows another keeps the rows equal in its column in the order the first left them,
// as the server's order by both columns; and rows read again one by one sort among the others.
TEST_F(ListasOrden, LosEmpatesGuardanElOrdenDeLaOrdenacionAnterior)
{
    const auto llena = [](ListaRegistros& lista, const QString& orden) {
        Llena_Campos(lista, QStringLiteral("T_EMPATES"),
                     {{"ORDEN", true, 5, 0}, {"MONTO", true, 20, 2}, {"NOMBRE", false, 40, 0},
                      {"REAL", true, 20, 2}, {"FECHA", false, 10, 0}, {"ANCHO", true, 30, 1}}, orden);
    };
    const auto sentido = [](bool descendente) { return descendente ? QStringLiteral("Desc") : QStringLiteral("Asc"); };
    ListaRegistros en_lista;
    llena(en_lista, QStringLiteral("1"));
    ASSERT_EQ(en_lista.Total_Filas(), 12000);
    for (int previa = 2; previa <= 6; ++previa) {
        // Alternates the direction of the earlier sort without doubling the work: columns 3 and 5
        // go descending, and 2, 4 and 6 ascending.
        const bool previa_desc = previa % 2 == 1;
        for (int c = 2; c <= 6; ++c) {
            if (c == previa) continue;
            for (bool descendente : {false, true}) {
                ListaRegistros en_base;
                // With c = 2 ascending after 3, the order is "2 Asc, 3 Desc, 1": the latest sort
                // is the main key, the one before it breaks ties, and the row number settles the
                // rest.
                llena(en_base, QStringLiteral("%1 %2, %3 %4, 1").arg(c).arg(sentido(descendente)).arg(previa).arg(sentido(previa_desc)));
                // The keys are applied from the least to the most important. This reproduces the
                // server's three-key order only if each sort is stable, and starting from column 1
                // removes what earlier rounds left.
                en_lista.Ordena(1, false);
                en_lista.Ordena(previa, previa_desc);
                en_lista.Ordena(c, descendente);
                EXPECT_EQ(Columna(en_lista, 1), Columna(en_base, 1))
                    << "columna " << c << " " << qPrintable(sentido(descendente)) << " tras la " << previa;
            }
        }
    }

    // Rows read again come from results of their own, each placed among the others.
    en_lista.Ordena(2, false);
    // Rows 1 and 12000 hold the smallest and largest MONTO (1 % 500 = 1 and 12000 % 500 = 0), and
    // 750 falls between them with -165.00. Re-read rows are thus tested at both ends and inside
    // the list.
    for (const char* clave : {"750", "1", "12000"}) {
        // Operation 2 is the equality test. The search answers with a row counted from 0, or -1
        // when nothing matches, and adding 1 gives the row number passed to Relee_Registro.
        const int fila = en_lista.Busca_Fila(0, 1, QLatin1String(clave), 2, false, true) + 1;
        ASSERT_GT(en_lista.Relee_Registro(QStringLiteral("ORDEN"), 1, QLatin1String(clave), fila), 0) << clave;
    }
    // Reading a row again must replace it, neither adding nor dropping one.
    ASSERT_EQ(en_lista.Total_Filas(), 12000);
    for (int c = 2; c <= 6; ++c) {
        for (bool descendente : {false, true}) {
            ListaRegistros en_base;
            llena(en_base, QStringLiteral("%1 %2, 1").arg(c).arg(sentido(descendente)));
            en_lista.Ordena(c, descendente);
            EXPECT_EQ(Columna(en_lista, c), Columna(en_base, c)) << "columna " << c << " " << qPrintable(sentido(descendente));
            // Here the list is not returned to its first order, so ties may differ from the
            // server's. The row numbers are sorted on both sides and compared as a set, which
            // shows that no row was lost or repeated. They sort as texts, which is enough when
            // both sides do the same.
            QStringList ordenes = Columna(en_lista, 1), esperadas = Columna(en_base, 1);
            ordenes.sort();
            esperadas.sort();
            EXPECT_EQ(ordenes, esperadas);
        }
    }
}

TEST_F(ListasOrden, LaBusquedaNumericaComparaLoQueLaCeldaMuestra)
{
    ListaRegistros lista;
    // The order is fixed because the first matching row is what gets compared.
    Llena(lista, QStringLiteral("1"));
    const char* valores[] = {"0", "0.01", "-0.01", "1234.56", "1234.565", "100", "99.995", "10", "7.85",
                             "0.0000001", "1.0000005", "-1234.56", "2", "1000000.1", "abc"};
    // These are the numeric columns: ENTERO, then SALDO and TASA at two precisions each.
    for (int c : {3, 4, 5, 6, 7}) {
        for (const char* v : valores) {
            Decimal buscado;
            // A text that is not a number, such as "abc", is searched for as zero. The cells get
            // the same treatment below, so the text of a null cell counts as zero too.
            if (!Lee_Decimal(QString::fromUtf8(v), buscado)) buscado = Decimal{};
            for (int operacion = 0; operacion < 5; ++operacion) {
                int esperada = -1;
                // The expected row comes from a plain scan of the displayed texts, stopping at the
                // first match and staying -1 without one. Row C3 stores 99.995, yet in column 4,
                // shown with two decimals, equality with 99.995 cannot match.
                for (int f = 0; f < lista.Total_Filas() && esperada < 0; ++f) {
                    Decimal celda;
                    if (!Lee_Decimal(lista.Texto(f, c - 1), celda)) celda = Decimal{};
                    const int k = Compara_Decimal(celda, buscado);
                    // The index is the operation code: 0 less, 1 less or equal, 2 equal, 3 greater
                    // or equal, 4 greater. This order must stay in step with what Busca_Fila
                    // expects.
                    const bool cumple[] = {k < 0, k <= 0, k == 0, k >= 0, k > 0};
                    if (cumple[operacion]) esperada = f;
                }
                EXPECT_EQ(lista.Busca_Fila(0, c, QString::fromUtf8(v), operacion, false, true), esperada)
                    << "columna " << c << " valor " << v << " operación " << operacion;
            }
        }
    }
}

// A state column opens as wide as its longest state, whatever width its form designed; a column
// of plain values keeps its design width.
TEST_F(ListasBD, LaColumnaDeEstadoMuestraSuEstadoMasLargoEntero)
{
    ListaRegistros lista;
    std::vector<Columna_Lista> copia;
    Limpia_Columnas();
    Define_Columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 600, 0, QStringLiteral("C"), 3, 0);
    // Row A shows "P: Pedido", B the longest state and C the Else text, so the three rows cover
    // each branch of the expression.
    Define_Columna(QStringLiteral("Case CODIGO When 'A' Then 'P: Pedido' When 'B' Then 'R: Parcialmente facturado' Else 'X: Anulado' End"),
                   QStringLiteral("Estado"), 1200, 0, QStringLiteral("C"), 25, 0);
    Define_Encabezados(&lista);
    Llena_Lista(&lista, QStringLiteral("T_LISTA"), QString(), copia);
    ASSERT_EQ(lista.Total_Filas(), 3);
    // The plain column keeps its designed 600 converted to pixels, unless its title needs more
    // room.
    EXPECT_EQ(lista.columnWidth(0), std::max(Pixeles(600), Ancho_Titulo(lista.header(), QStringLiteral("Código"))));
    const int margen = 2 * (lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lista) + 1);
    for (int f = 1; f <= lista.Total_Filas(); ++f)
        EXPECT_GE(lista.columnWidth(1), lista.fontMetrics().horizontalAdvance(lista.Item(f)->text(1)) + margen) << lista.Item(f)->text(1).toStdString();
    // The texts come from the results of the Case expression, not from the values compared: 'A'
    // after When is left out, and the doubled quote in the SQL literal becomes one. A plain field
    // name gives an empty list, which is how it differs from a state column.
    EXPECT_EQ(Textos_Estado(QStringLiteral("Case X When 'A' Then 'A: l''uno' End")), QStringList{QStringLiteral("A: l'uno")});
    EXPECT_EQ(Textos_Estado(QStringLiteral("NOMBRE")), QStringList());
}

TEST_F(ListasBD, SeleccionYPila)
{
    ListaRegistros lista;
    lista.setColumnCount(3);
    for (int i = 1; i <= 5; ++i) {
        lista.Agrega_Fila(QStringList{QStringLiteral("C%1").arg(i), QStringLiteral("n%1").arg(i), QStringLiteral("x%1").arg(i)});
    }
    // A sign makes the position relative and the result is held within the list: 2 - 3 stops at 1,
    // and 4 + 3 stops at 5. Without a sign it is absolute; "0" and "9" lie outside the five rows
    // and leave the current row at 3.
    struct { const char* antes; const char* posicion; int despues; } casos[] = {
        {"2", "-3", 1}, {"4", "+3", 5}, {"3", "0", 3}, {"3", "9", 3}, {"1", "5", 5}};
    for (const auto& c : casos) {
        // The first call sets a known starting row and the second makes the move under test, so
        // `antes` must be an unsigned position inside the list.
        Selecciona_Item(&lista, QString(), 0, false, QLatin1String(c.antes));
        Selecciona_Item(&lista, QString(), 0, false, QLatin1String(c.posicion));
        EXPECT_EQ(lista.Indice(lista.currentItem()), c.despues) << c.antes << " " << c.posicion;
    }
    // The code is found without regard to case, "c4" matching "C4". A search that finds nothing,
    // like "zz" below, clears the selection and does not keep the old one.
    Selecciona_Item(&lista, QStringLiteral("c4"), 0, false, QString());
    ASSERT_NE(lista.Seleccionado(), nullptr);
    EXPECT_EQ(lista.Indice(lista.Seleccionado()), 4);
    Selecciona_Item(&lista, QStringLiteral("n2"), 1, true, QString());
    EXPECT_EQ(lista.Indice(lista.Seleccionado()), 2);
    Selecciona_Item(&lista, QStringLiteral("zz"), 0, false, QString());
    EXPECT_EQ(lista.Seleccionado(), nullptr);

    Selecciona_Item(&lista, QString(), 0, false, QStringLiteral("3"));
    Intercambio intercambio;
    // The stack may already hold values, so its height is noted here and compared at the end, not
    // assumed to be zero.
    const int tope = Tope_Pila();
    int indice = 0;
    bool encontrado = false;
    // Columns 1 and 3 of the selected third row are pushed in the order listed. Popping returns
    // them reversed, "x3" before "C3", so a receiver must read them from last to first.
    EXPECT_TRUE(Apila_Seleccion(&lista, indice, QStringLiteral("1;3;"), encontrado));
    EXPECT_TRUE(encontrado);
    EXPECT_EQ(indice, 3);
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("x3"));
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("C3"));
    // This second call answers false and pushes nothing: after the two pops the stack is back at
    // the height it started from.
    EXPECT_FALSE(Apila_Seleccion(&lista, indice, QStringLiteral("1;"), encontrado));
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(ListasBD, DerechosDelUsuario)
{
    QToolBar barra;
    // The names matter as well as the positions: the third button must be "Agregar" and the
    // eleventh "Listado", since the checks below look them up both ways.
    for (int i = 1; i <= 10; ++i) Agrega_Boton(&barra, i == 3 ? QStringLiteral("Agregar") : QStringLiteral("B%1").arg(i),
                                               QStringLiteral("b"), false);
    Agrega_Boton(&barra, QStringLiteral("Listado"), QStringLiteral("Lista&do"), false);
    // No row in GN_USUARIO: no right at all.
    EXPECT_FALSE(Valida_Acceso(QStringLiteral("ADM"), &barra));
    EXPECT_FALSE(Boton_Barra(&barra, 3)->isEnabled());
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO VALUES ('%1', 'N', 'A', 1, 0, 1, 0, 1)").arg(bd->Usuario()));
    // Without a bar the call just answers whether the user holds the right.
    EXPECT_TRUE(Valida_Acceso(QStringLiteral("COS")));
    EXPECT_FALSE(Valida_Acceso(QStringLiteral("IMP"), &barra));
    EXPECT_FALSE(Boton_Barra(&barra, QStringLiteral("Listado"))->isEnabled());
    // Holding a right and enabling buttons are separate results: "COS" is granted, yet every
    // action of the bar stays disabled.
    EXPECT_TRUE(Valida_Acceso(QStringLiteral("COS"), &barra));
    for (QAction* a : barra.actions()) EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(Valida_Acceso(QStringLiteral("ADM"), &barra));
    EXPECT_TRUE(Boton_Barra(&barra, 3)->isEnabled());
    // The third argument lists the positions this right enables, each followed by a comma. Buttons
    // 6, 9 and 10 become available while 7, which is not listed, stays off.
    EXPECT_TRUE(Valida_Acceso(QStringLiteral("AUT"), &barra, QStringLiteral("6,9,10,")));
    for (int i : {6, 9, 10}) EXPECT_TRUE(Boton_Barra(&barra, i)->isEnabled()) << i;
    EXPECT_FALSE(Boton_Barra(&barra, 7)->isEnabled());
    // A text that is not the plain name of a right must be answered with false. The DELETE that
    // follows also needs the table to be still there.
    EXPECT_FALSE(Valida_Acceso(QStringLiteral("ADM; DROP TABLE GN_USUARIO")));
    // The row is removed because the table belongs to the database, not to this test, and would
    // otherwise give the user rights elsewhere.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO"));
}

TEST_F(Formas, BusquedaNumericaYConMayusculas)
{
    ListaRegistros lista;
    lista.setColumnCount(2);
    for (const char* v : {"1,500.00", "20.00", "abc", "300.00"})
        lista.Agrega_Fila(QStringList{QString::fromUtf8(v), QStringLiteral("Texto ") + QString::fromUtf8(v)});
    std::vector<Columna_Lista> columnas = {{QStringLiteral("MONTO"), QStringLiteral("Monto"), 900, 1, QStringLiteral("N"), 8, 2},
                                           {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 900, 0, QStringLiteral("C"), 8, 0}};
    // The criterion joins its parts with "¬": the value, then the operation, where 3 means greater
    // or equal. From row 1 the first call selects 1,500.00; the second goes on from the following
    // row, passes 20.00 and "abc", and stops at 300.00 in row 4.
    QString criterio = QStringLiteral("100¬ 3");
    int fila = 1;
    Busca_Columna(2, columnas, &lista, 1, criterio, fila);
    EXPECT_EQ(lista.Indice(lista.Seleccionado()), 1);  // 1,500.00 read as 1500
    Busca_Columna(2, columnas, &lista, 1, criterio, fila);
    EXPECT_EQ(lista.Indice(lista.Seleccionado()), 4);
    criterio = QStringLiteral("0¬ 2");  // "abc" reads as 0
    fila = 1;
    Busca_Columna(2, columnas, &lista, 1, criterio, fila);
    EXPECT_EQ(lista.Indice(lista.Seleccionado()), 3);

    // The third part set to 1 makes case count, so "texto 20" does not match "Texto 20.00" and one
    // dialog reports it. With 0 the same text finds row 2. `fila` is not reset in between, so the
    // failed search must leave it where row 2 can still be reached.
    criterio = QStringLiteral("texto 20¬ 1¬ 1");
    fila = 1;
    Busca_Columna(2, columnas, &lista, 2, criterio, fila);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    criterio = QStringLiteral("texto 20¬ 1¬ 0");
    Busca_Columna(2, columnas, &lista, 2, criterio, fila);
    EXPECT_EQ(lista.Indice(lista.Seleccionado()), 2);
    // Asking for a part beyond the last gives an empty text, so a criterion may have fewer parts
    // than a caller reads.
    EXPECT_EQ(Separa_Texto(QStringLiteral("a¬b"), 3, QStringLiteral("¬")), QString());

    // Cancelling the dialog changes nothing.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    // With 1 as first argument the dialog opens, whereas 2 above repeated the stored criterion.
    // `fila` remains 3, the row after the last match, where the next search would begin.
    Busca_Columna(1, columnas, &lista, 2, criterio, fila);
    EXPECT_EQ(criterio, QStringLiteral("texto 20¬ 1¬ 0"));
    EXPECT_EQ(fila, 3);
}

// Stands in for the main window, offering the slider that gives the proportion its range. The
// slider is a member, so the returned pointer is valid only while the window lives.
class Ventana : public VentanaPrueba {
public:
    QSlider* Visualiza_Regs() override { return &deslizador; }
    QSlider deslizador;
};

TEST_F(Formas, ProporcionDeListaYDetalle)
{
    Ventana principal;
    principal.deslizador.setMaximum(100);
    // The global points to a local object, so it must return to null before the test ends.
    Forma_Principal = &principal;
    QWidget forma;
    forma.setWindowTitle(QStringLiteral("Forma de proporción"));
    forma.resize(600, 400);
    auto* lista = new QWidget(&forma);
    // The layout call receives just the form, so the list and the frame are given these object
    // names to be found by.
    lista->setObjectName(QStringLiteral("Registros"));
    lista->setGeometry(4, 68, 300, 200);
    auto* marco = new QWidget(&forma);
    marco->setObjectName(QStringLiteral("Mantenimiento"));
    marco->setGeometry(310, 60, 280, 300);
    forma.show();

    // Settings are stored under the window's title. Clearing them first makes the next call use
    // the default layout, whatever an earlier run stored.
    Borra_Configuracion(forma.windowTitle());
    Ajusta_Proporcion(&forma, QStringLiteral("H"));
    // By default the frame keeps its width and moves to 2 pixels from the right edge: 600 - 2 -
    // 280 puts it at x = 318, and the list must then end at 314.
    EXPECT_EQ(marco->width(), 280);
    EXPECT_EQ(marco->x() + marco->width(), 600 - 2);
    EXPECT_EQ(lista->x() + lista->width(), marco->x() - 4);

    // From the lowest position to the highest, and past it as a stored value may be, the list
    // grows at every step and the frame keeps a part of the form, either way.
    for (const char* orientacion : {"V", "H"}) {
        const bool horizontal = *orientacion == 'H';
        // Side by side, or one above the other.
        lista->setGeometry(4, 68, horizontal ? 300 : 592, 200);
        marco->setGeometry(horizontal ? 310 : 4, horizontal ? 60 : 272, horizontal ? 280 : 592, horizontal ? 300 : 120);
        // Below any possible size, so the first position passes the "grew" check without a case of
        // its own.
        int antes_lista = -1;
        for (const char* valor : {"0", "25", "50", "75", "100", "150"}) {
            Guarda_Configuracion(forma.windowTitle(), QStringLiteral("Regs_pantalla"), QLatin1String(valor));
            Ajusta_Proporcion(&forma, QLatin1String(orientacion));
            const std::string caso = std::string(orientacion) + " " + valor;
            EXPECT_TRUE(lista->isVisible()) << caso;
            EXPECT_TRUE(marco->isVisible()) << caso;
            const int tamano_lista = horizontal ? lista->width() : lista->height();
            const int tamano_marco = horizontal ? marco->width() : marco->height();
            EXPECT_GE(tamano_lista, 40) << caso;
            EXPECT_GE(tamano_marco, 40) << caso;
            EXPECT_TRUE(QRect(QPoint(0, 0), forma.size()).contains(marco->geometry())) << caso;
            // 150 lies past the slider's maximum of 100, so it must give the size that 100 gave;
            // the earlier values must each enlarge the list.
            if (std::string(valor) == "150") EXPECT_EQ(tamano_lista, antes_lista) << caso;
            else EXPECT_GT(tamano_lista, antes_lista) << caso;
            antes_lista = tamano_lista;
        }
    }
    // A stored value that is not a number leaves the layout untouched.
    Guarda_Configuracion(forma.windowTitle(), QStringLiteral("Regs_pantalla"), QStringLiteral("x"));
    const QRect antes = lista->geometry();
    Ajusta_Proporcion(&forma, QStringLiteral("V"));
    EXPECT_EQ(lista->geometry(), antes);
    Forma_Principal = nullptr;
}

TEST_F(Formas, PosicionDeVentanaMaximizada)
{
    QWidget forma;
    forma.setWindowTitle(QStringLiteral("Forma maximizada"));
    Borra_Configuracion(forma.windowTitle());
    forma.setGeometry(30, 40, 500, 300);
    forma.show();
    // The normal geometry is stored first; storing again while maximised must change the state but
    // keep the width at 500 pixels, written as 500 * 15 = 7500 twips.
    Guarda_Posicion(&forma);
    forma.showMaximized();
    Guarda_Posicion(&forma);
    EXPECT_EQ(Lee_Configuracion(forma.windowTitle(), QStringLiteral("State")), QStringLiteral("2"));
    EXPECT_EQ(Lee_Configuracion(forma.windowTitle(), QStringLiteral("Width")), QString::number(500 * 15));
    QWidget otra;
    // The shared title makes this window read the settings saved by the first one.
    otra.setWindowTitle(forma.windowTitle());
    otra.show();
    Restaura_Posicion(&otra, true, true);
    EXPECT_TRUE(otra.isMaximized());
    QWidget lista_de_seleccion;
    lista_de_seleccion.setWindowTitle(forma.windowTitle());
    lista_de_seleccion.show();
    // With false as second argument the stored maximised state is ignored, but the normal size,
    // 500 by 300, is still applied.
    Restaura_Posicion(&lista_de_seleccion, false, true);
    EXPECT_FALSE(lista_de_seleccion.isMaximized());
    EXPECT_EQ(lista_de_seleccion.size(), QSize(500, 300));
}

TEST_F(Formas, PosicionGuardadaMayorQueLaPantallaSeAjustaAElla)
{
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* nombre;
        QRect guardada;  // in pixels
    };
    // The cases are larger than the free area, beyond its lower right corner, and before its upper
    // left corner. They are built from the actual screen, so the test does not depend on its
    // resolution.
    const Caso casos[] = {
        {"mayor que la pantalla", QRect(libre.topLeft(), libre.size() + QSize(256, 232))},
        {"fuera de la pantalla", QRect(libre.right() + 300, libre.bottom() + 200, libre.width() / 2, libre.height() / 2)},
        {"antes de la pantalla", QRect(libre.left() - 5000, libre.top() - 400, 300, 200)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString seccion = QStringLiteral("Ventana ajustada");
        Borra_Configuracion(seccion);
        // Stored positions are in twips, so each pixel value is converted before writing and
        // converted back on restoring.
        Guarda_Configuracion(seccion, QStringLiteral("Left"), QString::number(Twips(c.guardada.x())));
        Guarda_Configuracion(seccion, QStringLiteral("Top"), QString::number(Twips(c.guardada.y())));
        Guarda_Configuracion(seccion, QStringLiteral("Width"), QString::number(Twips(c.guardada.width())));
        Guarda_Configuracion(seccion, QStringLiteral("Height"), QString::number(Twips(c.guardada.height())));
        QWidget ventana;
        ventana.setWindowTitle(seccion);
        Restaura_Posicion(&ventana, true, true);
        // The frame is known only after the window has been shown and its events processed, so
        // both checks wait for that.
        ventana.show();
        QApplication::processEvents();
        EXPECT_TRUE(libre.contains(ventana.frameGeometry())) << ventana.frameGeometry().x() << "," << ventana.frameGeometry().y() << " "
                                                             << ventana.frameGeometry().width() << "x" << ventana.frameGeometry().height();
        // What fits is kept as it was.
        const QSize marco = ventana.frameGeometry().size() - ventana.size();
        // The frame takes its share of the free area. With 1000x800 free and a frame adding 10x30,
        // a stored size of 1256x1032 comes back as 990x770; a size that already fits is unchanged.
        EXPECT_EQ(ventana.size(), c.guardada.size().boundedTo(libre.size() - marco));
    }
    // A window that fits comes back exactly where it was.
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Ventana ajustada"));
    const QRect cabe(libre.topLeft() + QPoint(15, 30), QSize(300, 150));
    Guarda_Configuracion(ventana.windowTitle(), QStringLiteral("Left"), QString::number(Twips(cabe.x())));
    Guarda_Configuracion(ventana.windowTitle(), QStringLiteral("Top"), QString::number(Twips(cabe.y())));
    Guarda_Configuracion(ventana.windowTitle(), QStringLiteral("Width"), QString::number(Twips(cabe.width())));
    Guarda_Configuracion(ventana.windowTitle(), QStringLiteral("Height"), QString::number(Twips(cabe.height())));
    Restaura_Posicion(&ventana, true, true);
    EXPECT_EQ(ventana.geometry(), cabe);
}

// A window manager frames a window after it has shown (a main window kept at 1270x990 and opened
// on a smaller screen): fitted first without a frame, the window is fitted again once its frame is
// known, its edges and bottom on the screen. Here the window shows without a frame and gains one
// afterwards, on a change of state, as a manager frames it.
TEST_F(Formas, PosicionGuardadaSeAjustaOtraVezCuandoLlegaElMarco)
{
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    const QString seccion = QStringLiteral("Ventana enmarcada al mostrarse");
    Borra_Configuracion(seccion);
    Guarda_Configuracion(seccion, QStringLiteral("Left"), QString::number(Twips(libre.left())));
    Guarda_Configuracion(seccion, QStringLiteral("Top"), QString::number(Twips(libre.top())));
    // Stored larger than the free area in both directions, so restoring has to shrink the window.
    Guarda_Configuracion(seccion, QStringLiteral("Width"), QString::number(Twips(libre.width() + 246)));
    Guarda_Configuracion(seccion, QStringLiteral("Height"), QString::number(Twips(libre.height() + 222)));
    QWidget ventana;
    ventana.setWindowTitle(seccion);
    ventana.setWindowFlag(Qt::FramelessWindowHint);
    Restaura_Posicion(&ventana, true, true);
    ventana.show();
    QApplication::processEvents();
    // Confirms the starting point: no frame yet, and a window filling the free area exactly. Any
    // frame added later must overflow unless the window is fitted again.
    ASSERT_EQ(ventana.frameGeometry(), ventana.geometry());
    ASSERT_EQ(ventana.geometry(), libre);
    // Changing a window flag hides the widget in Qt, so it has to be shown again. Going through
    // maximised and back to normal supplies the change of state that triggers the second fitting.
    ventana.setWindowFlag(Qt::FramelessWindowHint, false);
    ventana.showMaximized();
    ventana.showNormal();
    QApplication::processEvents();
    // Without a real frame the last check would merely repeat the earlier one, so the test stops
    // here if the platform adds none.
    ASSERT_NE(ventana.frameGeometry().size(), ventana.size());
    EXPECT_TRUE(libre.contains(ventana.frameGeometry())) << ventana.frameGeometry().x() << "," << ventana.frameGeometry().y() << " "
                                                         << ventana.frameGeometry().width() << "x" << ventana.frameGeometry().height();
}

}  // namespace
