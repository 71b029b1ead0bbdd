// The lines of a sales document: a product entered adds to its line in the same unit or opens
// another, brings its add-ons (a circle of add-ons ends), a quantity alone replaces the last line's,
// the save sends the marked lines only and stops at the first refused one, and the pick lists add
// the product chosen at once.
#include "frame/Conexion.h"
#include "frame/Grid.h"
#include "frame/Listas.h"
#include "frame/Teclas.h"
#include "products/tests/DatosProducto.h"
#include "products/tests/PruebaProductos.h"
#include "sales/LineasVenta.h"
#include "sales/tests/DocumentoPrueba.h"
#include "tests/support/ManosGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

class LineasVentaPrueba : public PruebaProductos {
protected:
    static void SetUpTestSuite()
    {
        PruebaProductos::SetUpTestSuite();
        bd->Ejecuta(Datos_Hijos_Producto());
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, ESTADO_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P005', 'Botón', 'A', 'ABA', 'NAD', 'A', 'GRA', 'ALF');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM) "
            "VALUES ('E01', 'P005', 'UN', 'Unidad', 1, 'A'), ('E01', 'P005', 'CJ', 'Caja', 10, 'A');"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P005', 'UN', 'FACT');"
            // P001 and P003 bring each other: a circle. P004 is made of P001: it stays one line.
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA) "
            "VALUES ('E01', 'P001', 'P003', 'RL', 4), ('E01', 'P003', 'P001', 'UN', NULL), ('E01', 'P004', 'P001', 'UN', 1);"
            "UPDATE IN_PRODUCTO SET PRODUCTO_COMPUESTO = 'S' WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P004';"
            "CREATE TABLE PRUEBA_LINEAS (FILA integer, PRODUCTO varchar(30) CHECK (PRODUCTO <> 'P003'), UM char(5), "
            "CANTIDAD numeric(25,10), CORRELATIVO integer);"
            "GRANT ALL ON PRUEBA_LINEAS TO kvl_usuario;"));
    }
    void SetUp() override
    {
        PruebaProductos::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM PRUEBA_LINEAS"));
        Modo_Forma = 3;
        documento = std::make_unique<DocumentoPrueba>();
        lineas = new LineasVenta(*documento, documento.get());
        documento->Coloca(lineas);
        lineas->Define_Grid();
        lineas->Habilita(3);
        Instala_Vista_Previa(documento.get(), [this](int& tecla, int shift) { lineas->Teclado(tecla, shift); });
        documento->al_aceptar = [this] { lineas->Toma_Linea(); };
        documento->show();
        documento->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(documento.get()));
    }
    void TearDown() override
    {
        documento.reset();
        PruebaProductos::TearDown();
    }
    bool Linea(const char* producto, const char* um, const char* cantidad)
    {
        lineas->PRODUCTO->setText(QString::fromUtf8(producto));
        lineas->UM->setText(QLatin1String(um));
        lineas->CANTIDAD->setText(QLatin1String(cantidad));
        return lineas->Toma_Linea();
    }
    // Each row as product/unit=quantity, followed by its mark.
    QString Filas() const
    {
        QStringList r;
        const Grid* g = lineas->DETALLE;
        for (int f = 1; f <= g->MaxRows(); ++f)
            r << g->Celda_Texto(3, f) + QLatin1Char('/') + g->Celda_Texto(2, f) + QLatin1Char('=') + g->Celda_Texto(1, f)
                    + g->Celda_Texto(18, f);
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<DocumentoPrueba> documento;
    LineasVenta* lineas = nullptr;
};

TEST_F(LineasVentaPrueba, ProductoSumaEnSuUnidadYOtraUnidadAbreOtraLinea)
{
    struct Caso {
        const char *producto, *um, *cantidad, *filas;
    };
    for (const Caso& c : {Caso{"P005", "", "2", "P005/UN=2.000*"}, Caso{"P005", "", "3", "P005/UN=5.000*"},
                          Caso{"P005", "CJ", "1", "P005/UN=5.000* P005/CJ=1.000*"},
                          Caso{"P005", "UN", "1,001.5", "P005/UN=1006.500* P005/CJ=1.000*"},
                          Caso{"P002", "", "", "P005/UN=1006.500* P005/CJ=1.000* P002/SV=1*"}}) {
        EXPECT_TRUE(Linea(c.producto, c.um, c.cantidad)) << c.producto << c.um << c.cantidad;
        EXPECT_EQ(Filas(), QLatin1String(c.filas)) << c.producto << c.um << c.cantidad;
    }
    EXPECT_EQ(lineas->DETALLE->Celda_Texto(4, 1), QStringLiteral("Botón"));
    EXPECT_EQ(lineas->DETALLE->Celda_Texto(4, 3), QStringLiteral("Instalación"));
    // A new line empties the entry; a line added to keeps what was typed.
    EXPECT_EQ(lineas->PRODUCTO->text(), QString());
    EXPECT_EQ(lineas->Producto_Actual, QStringLiteral("P002"));
    EXPECT_EQ(lineas->UM_Actual, QStringLiteral("SV"));
    EXPECT_TRUE(Linea("P005", "CJ", "2"));
    EXPECT_EQ(lineas->PRODUCTO->text(), QStringLiteral("P005"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasVentaPrueba, AsociadosSonLineasYUnCirculoTermina)
{
    struct Caso {
        const char *producto, *um, *cantidad, *filas;
    };
    // P001 brings 4 RL of P003 (its own quantity); P003 would bring P001 back, which is being expanded.
    // P003 entered alone brings P001 in the quantity typed; a composite product stays alone.
    for (const Caso& c : {Caso{"P001", "UN", "2", "P001/UN=2.000* P003/RL=4.00000*"},
                          Caso{"P001", "UN", "1", "P001/UN=3.000* P003/RL=4.00000*"},
                          Caso{"P003", "MT", "2.5", "P001/UN=3.000* P003/RL=4.00000* P003/MT=2.50* P001/UN=2.50000*"},
                          Caso{"P004", "UN", "1", "P001/UN=3.000* P003/RL=4.00000* P003/MT=2.50* P001/UN=2.50000* P004/UN=1.000*"}})
    {
        EXPECT_TRUE(Linea(c.producto, c.um, c.cantidad)) << c.producto << c.um << c.cantidad;
        EXPECT_EQ(Filas(), QLatin1String(c.filas)) << c.producto << c.um << c.cantidad;
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasVentaPrueba, CantidadCambiadaEnElGridReemplazaLaDeSusAsociados)
{
    ASSERT_TRUE(Linea("P003", "RL", "1"));
    ASSERT_EQ(Filas(), QStringLiteral("P003/RL=1.00* P001/UN=1.00000*"));
    lineas->DETALLE->Asigna_Texto(18, 1, QString());
    lineas->DETALLE->Asigna_Texto(18, 2, QString());
    Escribe_Celda(lineas->DETALLE, 1, 1, QStringLiteral("7"));
    EXPECT_EQ(Filas(), QStringLiteral("P003/RL=7.00* P001/UN=7.00000*"));
}

TEST_F(LineasVentaPrueba, EntradaIncompletaNoAgregaLinea)
{
    struct Caso {
        const char *producto, *um, *cantidad;
        QStringList mensajes;
        const char* foco;
    };
    const Caso casos[] = {
        // A quantity alone before any product was entered.
        {"", "", "4", {QStringLiteral("Indique el producto a trabajar")}, "PRODUCTO"},
        {"NADA", "", "1", {QStringLiteral("No se puede encontrar el producto relacionado a: NADA, INGRESE OTRO CODIGO.")}, "PRODUCTO"},
        // P001 has no unit for invoicing and three of its own: the unit is asked for.
        {"P001", "", "1", {}, "UM"},
    };
    for (const Caso& c : casos) {
        documento->tab = -1;
        EXPECT_FALSE(Linea(c.producto, c.um, c.cantidad)) << c.producto;
        EXPECT_EQ(dialogos.Toma_Textos(), c.mensajes) << c.producto;
        EXPECT_EQ(documento->tab, 0) << c.producto;
        EXPECT_EQ(documento->focusWidget()->objectName(), QLatin1String(c.foco)) << c.producto;
        EXPECT_EQ(lineas->DETALLE->MaxRows(), 0) << c.producto;
    }
    // Nothing typed: nothing to add, and the save goes on.
    EXPECT_TRUE(Linea("", "", ""));
}

TEST_F(LineasVentaPrueba, TecladoNumericoCambiaLaCantidadDeLaUltimaLinea)
{
    ASSERT_TRUE(Linea("P005", "", "2"));
    ASSERT_TRUE(Linea("P002", "", "1"));
    lineas->Limpia_Cantidad = true;
    lineas->CANTIDAD->setText(QStringLiteral("55"));
    lineas->PRODUCTO->setFocus();
    for (Qt::Key k : {Qt::Key_7, Qt::Key_4}) QTest::keyClick(lineas->PRODUCTO, k, Qt::KeypadModifier);
    EXPECT_EQ(lineas->CANTIDAD->text(), QStringLiteral("74"));
    EXPECT_EQ(lineas->PRODUCTO->text(), QString());
    // The main keyboard's digits stay in the product code.
    QTest::keyClick(lineas->PRODUCTO, Qt::Key_7);
    EXPECT_EQ(lineas->PRODUCTO->text(), QStringLiteral("7"));
    lineas->PRODUCTO->clear();
    EXPECT_TRUE(lineas->Toma_Linea());
    EXPECT_EQ(Filas(), QStringLiteral("P005/UN=2.000* P002/SV=74*"));
    // Outside add and modify mode the keypad is left alone.
    Modo_Forma = 4;
    lineas->CANTIDAD->clear();
    QTest::keyClick(lineas->PRODUCTO, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(lineas->CANTIDAD->text(), QString());
}

TEST_F(LineasVentaPrueba, GrabaSoloLasMarcadasYSeDetieneEnLaRechazada)
{
    ASSERT_TRUE(Linea("P005", "", "2"));
    ASSERT_TRUE(Linea("P002", "", "3"));
    ASSERT_TRUE(Linea("P005", "CJ", "1.25"));
    ASSERT_TRUE(Linea("P003", "MT", "1"));
    ASSERT_TRUE(Linea("P005", "", "0.5"));
    // A line as read from the database carries no mark and its entry number.
    lineas->DETALLE->Asigna_Texto(18, 2, QString());
    lineas->DETALLE->Asigna_Texto(16, 3, QStringLiteral("7"));
    auto sentencia = [](const LineasVenta::Linea& l) {
        return QStringLiteral("INSERT INTO PRUEBA_LINEAS VALUES (%1, %2, %3, %4, %5)")
            .arg(QString::number(l.fila), l.producto, l.um, l.cantidad, l.correlativo);
    };
    EXPECT_FALSE(lineas->Graba_Lineas(sentencia));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(FILA || ':' || PRODUCTO || '/' || rtrim(UM) || '=' || CANTIDAD || ':' || "
                                       "COALESCE(CORRELATIVO::text, '-'), ' ' ORDER BY FILA) FROM PRUEBA_LINEAS")),
              QStringLiteral("1:P005/UN=2.5000000000:- 3:P005/CJ=1.2500000000:7"));
    // The refused line is the active one.
    EXPECT_EQ(lineas->DETALLE->ActiveRow(), 4);
    EXPECT_EQ(lineas->DETALLE->ActiveCol(), 1);

    lineas->DETALLE->Asigna_Texto(18, 4, QString());
    bd->Ejecuta(QStringLiteral("DELETE FROM PRUEBA_LINEAS"));
    EXPECT_TRUE(lineas->Graba_Lineas(sentencia));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(FILA::text, ' ' ORDER BY FILA) FROM PRUEBA_LINEAS")),
              QStringLiteral("1 3 5"));
}

TEST_F(LineasVentaPrueba, ListasAgreganElProductoElegidoAlInstante)
{
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
            if (lista.Registros->Item(i)->text(0).trimmed() == QLatin1String("P005")) lista.Registros->setCurrentItem(lista.Registros->Item(i));
        QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
    });
    QTest::mouseDClick(lineas->PRODUCTO, Qt::LeftButton);
    EXPECT_EQ(documento->aceptados, 1);
    EXPECT_EQ(Filas(), QStringLiteral("P005/UN=1.000*"));

    // The unit list needs a product first.
    lineas->PRODUCTO->clear();
    QTest::keyClick(lineas->UM, Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Debe asignar producto a consultar")}));
    EXPECT_EQ(documento->focusWidget(), lineas->PRODUCTO);
    lineas->PRODUCTO->setText(QStringLiteral("P005"));
    dialogos.Guion([](QDialog& d) {
        auto& lista = static_cast<FormaLista&>(d);
        for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
            if (lista.Registros->Item(i)->text(0).trimmed() == QLatin1String("CJ")) lista.Registros->setCurrentItem(lista.Registros->Item(i));
        QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
    });
    QTest::keyClick(lineas->UM, Qt::Key_F4);
    EXPECT_EQ(documento->aceptados, 2);
    EXPECT_EQ(Filas(), QStringLiteral("P005/UN=1.000* P005/CJ=1.000*"));

    // In query mode the lists do not open.
    Modo_Forma = 4;
    QTest::mouseDClick(lineas->PRODUCTO, Qt::LeftButton);
    EXPECT_EQ(documento->aceptados, 2);
}

TEST_F(LineasVentaPrueba, ModoDecideQueSeEdita)
{
    ASSERT_TRUE(Linea("P005", "", "2"));
    struct Caso {
        int modo;
        bool edita;
    };
    for (const Caso& c : {Caso{1, true}, Caso{2, false}, Caso{3, true}, Caso{4, false}}) {
        lineas->Habilita(c.modo);
        EXPECT_EQ(lineas->PRODUCTO->isEnabled(), c.edita) << c.modo;
        EXPECT_EQ(lineas->CANTIDAD->isEnabled(), c.edita) << c.modo;
        EXPECT_EQ(lineas->DETALLE->Bloqueada(1, 1), !c.edita) << c.modo;
        EXPECT_TRUE(lineas->DETALLE->Bloqueada(2, 1)) << c.modo;
        int visibles = 0;
        for (QLabel* l : lineas->findChildren<QLabel*>(QStringLiteral("CONLIS"))) visibles += l->isVisibleTo(lineas) ? 1 : 0;
        EXPECT_EQ(visibles, c.edita ? 2 : 0) << c.modo;
    }
    // The grid's columns as the save and the reading use them.
    const Grid* g = lineas->DETALLE;
    ASSERT_EQ(g->MaxCols(), 18);
    EXPECT_EQ(g->Celda_Texto(1, 0), QStringLiteral("Unidades"));
    EXPECT_EQ(g->Celda_Texto(6, 0), QStringLiteral("Sub-Total Línea"));
    EXPECT_EQ(g->Celda_Texto(17, 0), QStringLiteral("Cant.ST Devuelto"));
    EXPECT_TRUE(g->Columna_Oculta(16));
    EXPECT_TRUE(g->Columna_Oculta(18));
    EXPECT_FALSE(g->Columna_Oculta(17));
    EXPECT_EQ(g->Formato(6, 1).color_texto, QColor(Qt::white));
}

TEST_F(LineasVentaPrueba, MovimientosDeLaFacturaPorSuReferencia)
{
    // Alt+2 asks for the movements of this invoice; it has none, the list says so and opens nothing.
    const int tope = Tope_Pila();
    lineas->PRODUCTO->setFocus();
    QTest::keyClick(lineas->PRODUCTO, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado")}));
    EXPECT_EQ(Tope_Pila(), tope);
    EXPECT_EQ(lineas->PRODUCTO->text(), QString());
}

}  // namespace
