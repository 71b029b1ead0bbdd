// The product enquiry on stock, prices, transfers, orders and movements written through the
// database's own procedures: the shirt P1 of the sales data, held in two warehouses, with a sent
// and a pending transfer, an order that reserves it and a pending entry.
#include "frame/forms/Inicio.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/conIN_MOVIMIENTO.h"
#include "products/conPRODUCTO.h"
#include "tests/support/DatosConsultaProducto.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaLista.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// A plain picture of the given size and kind, as the hex text of its file.
QString Imagen_Hex(int ancho, int alto, const char* tipo)
{
    // RGB32 carries no transparency, so the same picture can be written as BMP or as JPG, which
    // has no alpha channel.
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    QByteArray bytes;
    QBuffer bufer(&bytes);
    // The buffer must be open for writing before the save. It writes into the byte array above
    // without owning it, so that array is declared first and outlives it.
    bufer.open(QIODevice::WriteOnly);
    imagen.save(&bufer, tipo);
    // Hex gives two plain digits per byte and no quotes, so the text fits inside an SQL literal
    // and decode(..., 'hex') turns it back into the same bytes.
    return QString::fromLatin1(bytes.toHex());
}

// Fixture for the enquiry tests. The products are written once for the whole suite, while the
// branch, the date format, the cost right and the saved window settings are set again before each
// test. A test that alters a product row must therefore put it back itself.
class ConsultaProducto : public PruebaLista {
protected:
    // Runs once, before the first test. The base set-up comes first because the statements here go
    // through the connection it shares.
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
        // The batches run in the order they are returned, and before the inserts below, which use
        // the family FA, the type TP and the brand MA without creating them.
        for (const QString& lote : Datos_Consulta_Producto_E01(bd->Usuario())) bd->Ejecuta(lote);
        // PM: sizes down and lengths across, composed, two suppliers and a picture; PL: a size and
        // a free text per subcode, and a stored file that is no picture.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FA', 'SA', 'Sub') ON CONFLICT DO NOTHING;"
            "INSERT INTO IN_TIPO_VALOR VALUES ('E01', 'TA', 'Tallas', 'Talla'), ('E01', 'LA', 'Largos', 'Largo');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, DESCRIPCION_VALOR, "
            "ESTADO_VALOR) VALUES ('E01', 'TA', 1, 'S', 'Pequeña', 'A'), ('E01', 'TA', 2, 'M', 'Mediana', 'A'), "
            "('E01', 'TA', 3, 'L', 'Grande', 'A'), ('E01', 'TA', 4, 'XL', 'Extra', 'I'), "
            "('E01', 'LA', 1, 'C', 'Corto', 'A'), ('E01', 'LA', 2, 'X', 'Largo', 'A');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, "
            "TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2) VALUES ('E01', 'CT', 'Talla y largo', 'CO', 'V', 'TA', 'V', 'LA'), "
            "('E01', 'LB', 'Talla y texto', 'CO', 'V', 'TA', 'L', Null), ('E01', 'UT', 'Solo talla', 'CO', 'V', 'TA', Null, Null);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, ESTADO_PRODUCTO, PRODUCTO_COMPUESTO, CODIGO_BARRAS_SUBCODIGO) VALUES "
            "('E01', 'PM', 'Camiseta', 'TP', 'CT', 'FA', 'SA', 'MA', 'A', 'S', 'S'), "
            "('E01', 'PL', 'Gorra', 'TP', 'LB', 'FA', 'SA', 'MA', 'A', 'N', 'N'), "
            "('E01', 'PU', 'Calceta', 'TP', 'UT', 'FA', 'SA', 'MA', 'A', 'N', 'N');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM, "
            "FACTOR_CONVERSION, ESTADO_UM) VALUES ('E01', 'PM', 'UN', 'Unidad', 'Un', 1, 'A'), ('E01', 'PM', 'CJ', 'Caja', 'Cj', 6, 'I');"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION VALUES ('E01', 'PM', 'UN', 'FACT');"
            "INSERT INTO IN_PRODUCTO_ASOCIADO VALUES ('E01', 'PM', 'PX', 'UN', 2);"
            "INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_N1, SUBCODIGO_N2, "
            "ESTADO_SUBCODIGO) VALUES ('E01', 'PM', 'SC', 'S', 'C', 'A'), ('E01', 'PM', 'MX', 'M', 'X', 'I'), "
            "('E01', 'PM', 'XLC', 'XL', 'C', 'A'), ('E01', 'PL', 'MABC', 'M', 'ABC', 'A'), ('E01', 'PL', 'SZZ', 'S', 'ZZ', 'I'), "
            "('E01', 'PL', 'XLQ', 'XL', 'Q', 'A'), ('E01', 'PU', 'L', 'L', Null, 'I'), ('E01', 'PU', 'S', 'S', Null, 'A');"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR, "
            "CODIGO_CONDICION, CODIGO_MONEDA) VALUES ('E01', 97, 'Proveedor siete', 'Siete', 'CO', 'GTQ'), "
            "('E01', 98, 'Proveedor ocho', 'Ocho', 'CO', 'GTQ');"
            "INSERT INTO IN_PRODUCTO_PROVEEDOR VALUES ('E01', 'PM', 97, 10, 5, '777', 'S-1', 'M', 3, DATE '2026-02-10', 1), "
            "('E01', 'PM', 98, Null, Null, Null, Null, Null, Null, Null, Null);"));
        // The 40 by 30 size is compared exactly in the picture test, so a change here must be made
        // there as well.
        const QString hex = Imagen_Hex(40, 30, "BMP");
        // PG: a picture larger than the window.
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
                                   "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, ESTADO_PRODUCTO) "
                                   "VALUES ('E01', 'PG', 'Cartel', 'TP', 'NO', 'FA', 'SA', 'MA', 'A');"
                                   "INSERT INTO IN_PRODUCTO_IMAGEN VALUES ('E01', 'PG', 'jpg', decode('%1', 'hex'));")
                        .arg(Imagen_Hex(3000, 2000, "JPG")));
        // PL and PU fail for different reasons: PL holds the bytes of a real BMP under the type
        // EXE, PU holds plain text under the type BMP. Passing both texts to one arg call fills
        // both uses of %1 and the single %2 in one pass.
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_IMAGEN VALUES ('E01', 'PM', 'BMP', decode('%1', 'hex')), "
                                   "('E01', 'PL', 'EXE', decode('%1', 'hex')), ('E01', 'PU', 'BMP', decode('%2', 'hex'));")
                        .arg(hex, QString::fromLatin1(QByteArray("no es una imagen").toHex())));
    }

    // Runs before each test and brings back the settings that an earlier test may have changed.
    // The base part goes first.
    void SetUp() override
    {
        PruebaLista::SetUp();
        // New enquiries start on this branch, which is why the price test finds S1 already chosen.
        ventana.sucursal = QStringLiteral("S1");
        // The expected texts depend on this format: 04/03/2026 in them is the fourth of March.
        Formato_Fecha = QStringLiteral("dd/mm/yyyy");
        // The test without the cost right sets this to 0 and does not put it back. Without this
        // line later tests would open with hidden costs.
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
        // Closing an enquiry saves its column widths and its folded panel. Leftovers from one test
        // would change what the next one sees, such as the panel expected to start unfolded. The
        // last name is the window's full title, including its two spaces.
        for (const char* seccion : {"conPRODUCTO_UM", "conPRODUCTO_ASO", "conPRODUCTO_PP", "conPRODUCTO_BOD", "conPRODUCTO_UBI", "conPRODUCTO_PRE", "conPRODUCTO",
                                    "Consulta de productos y servicios  (conPRODUCTO)"})
            Borra_Configuracion(QString::fromUtf8(seccion));
    }

    // An enquiry opened as its callers open it, shown and read.
    static std::unique_ptr<conPRODUCTO> Consulta(const char* producto)
    {
        Intercambio intercambio;
        // The depth is taken before the push, so the check after the construction shows whether
        // the window took off exactly the value given to it.
        const int tope = Tope_Pila();
        // The code has to be on the stack before the window is built, as the constructor is what
        // takes it. An empty code is pushed too, and stands for an enquiry without a product.
        Apila_Valor(QString::fromUtf8(producto));
        auto forma = std::make_unique<conPRODUCTO>();
        EXPECT_EQ(Tope_Pila(), tope);
        // Several tests ask isVisible, which Qt answers with true only for a widget whose window
        // is shown.
        forma->show();
        return forma;
    }

    // Returns the text of a box found by its object name. A missing box gives a marker such as
    // "<falta TOTAL>" rather than an empty text, because many tests expect an empty box and would
    // otherwise pass on a wrong name.
    static QString Caja(const QWidget& forma, const char* nombre)
    {
        auto* caja = forma.findChild<QLineEdit*>(QLatin1String(nombre));
        return caja ? caja->text() : QStringLiteral("<falta ") + QLatin1String(nombre) + QLatin1Char('>');
    }

    // The first entry holds the headings and each later one a row, with cells joined by "|". A
    // size of 1 therefore means a grid without rows, and an empty cell still keeps its separators.
    static QStringList Filas(const QWidget& forma, const char* nombre)
    {
        return Filas_Grid(forma.findChild<Grid*>(QLatin1String(nombre)));
    }

    // The tab bar picks which list the MOV_PEND grid holds: 0 pending movements, 2 and 3
    // transfers, 4 reservations. Qt reports a change only when the index differs, so choosing the
    // current list again does not signal anything.
    static void Muestra_Lista(QWidget& forma, int lista) { forma.findChild<QTabBar*>(QStringLiteral("MOVS"))->setCurrentIndex(lista); }
    // Pages count from 0. The tests use 1 for goods and movements, 2 for reference data, 3 for
    // suppliers and 4 for the picture.
    static void Muestra_Pestana(QWidget& forma, int pestana)
    {
        forma.findChild<QTabWidget*>(QStringLiteral("Producto"))->setCurrentIndex(pestana);
    }
};

// Follows the same stock through three levels that must agree: the product's boxes, the rows per
// warehouse and the rows per location.
TEST_F(ConsultaProducto, DatosGeneralesYExistenciaGlobalPorBodegaYUbicacion)
{
    auto forma = Consulta("P1");
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Consulta de productos y servicios  (conPRODUCTO)"));
    EXPECT_EQ(Caja(*forma, "CODIGO_PRODUCTO"), QStringLiteral("P1"));
    EXPECT_EQ(Caja(*forma, "DESCRIPCION_PRODUCTO"), QStringLiteral("Camisa"));
    EXPECT_EQ(Caja(*forma, "ESTADO_PRODUCTO"), QStringLiteral("Activo"));
    EXPECT_EQ(Caja(*forma, "COSTO_PROMEDIO"), QStringLiteral("40.0000000000"));
    EXPECT_EQ(Caja(*forma, "EXENTO_IVA"), QStringLiteral("NO es exento"));
    EXPECT_EQ(Caja(*forma, "DESCUENTO_PRODUCTO"), QStringLiteral("10.00"));
    // A code handed over by the caller does not pass through the search box, which stays ready for
    // typing.
    EXPECT_EQ(Caja(*forma, "BUSQUEDA"), QString());
    // The order moved 4 from available to reserved, the sent transfer 5 into transit at B0.
    EXPECT_EQ(Caja(*forma, "DISPONIBLE_PRODUCTO"), QStringLiteral("150.00"));
    EXPECT_EQ(Caja(*forma, "RESERVA_PRODUCTO"), QStringLiteral("4.00"));
    EXPECT_EQ(Caja(*forma, "TRANSITO_PRODUCTO"), QStringLiteral("5.00"));
    // The total adds the three boxes above it: 150 + 4 + 5 = 159.
    EXPECT_EQ(Caja(*forma, "TOTAL"), QStringLiteral("159.00"));
    // The rows add up to the boxes: 99 + 51 = 150 available, 0 + 4 = 4 reserved, 5 + 0 = 5 in
    // transit and 104 + 55 = 159 in all.
    EXPECT_EQ(Filas(*forma, "BODEGA"), (QStringList{QStringLiteral("Bodega|Disponible|Reserva|Tránsito|TOTAL"),
                                                    QStringLiteral("B0: Reserva|99.00|0.00|5.00|104.00"),
                                                    QStringLiteral("B1: Sala de ventas|51.00|4.00|0.00|55.00")}));
    // Nothing has been pressed yet, so the locations are those of the first warehouse row, B0.
    EXPECT_EQ(Filas(*forma, "UBICACION"),
              (QStringList{QStringLiteral("Ubicación|Disponible|Reserva|Tránsito|TOTAL"), QStringLiteral("R: Rack|99.00|0.00|5.00|104.00")}));
    // Another warehouse row shows its own locations.
    Grid* bodega = forma->findChild<Grid*>(QStringLiteral("BODEGA"));
    // The arguments are column, then row: row 2 is B1. Its locations again add up to the
    // warehouse: 41 + 10 = 51 available and 45 + 10 = 55 in total.
    Pulsa_Celda(bodega, 1, 2);
    EXPECT_EQ(Filas(*forma, "UBICACION"), (QStringList{QStringLiteral("Ubicación|Disponible|Reserva|Tránsito|TOTAL"),
                                                       QStringLiteral("A: Pasillo A|41.00|4.00|0.00|45.00"),
                                                       QStringLiteral("B: Pasillo B|10.00|0.00|0.00|10.00")}));
    EXPECT_EQ(forma->Modo_Forma, 3);
}

// A shortage counts as something to show: -2 available + 0 reserved + 5 in transit = 3. A filter
// that asked for a positive available amount would drop this row.
TEST_F(ConsultaProducto, UnaBodegaSinNadaNoSeListaYUnaConFaltanteSi)
{
    auto forma = Consulta("PX");
    EXPECT_EQ(Caja(*forma, "TOTAL"), QStringLiteral("3.00"));
    EXPECT_EQ(Filas(*forma, "BODEGA"), (QStringList{QStringLiteral("Bodega|Disponible|Reserva|Tránsito|TOTAL"),
                                                    QStringLiteral("B0: Reserva|-2.00|0.00|5.00|3.00")}));
    EXPECT_EQ(Filas(*forma, "UBICACION"),
              (QStringList{QStringLiteral("Ubicación|Disponible|Reserva|Tránsito|TOTAL"), QStringLiteral("R: Rack|-2.00|0.00|5.00|3.00")}));
}

TEST_F(ConsultaProducto, PreciosDeLaSucursalPorUnidadYNivel)
{
    auto forma = Consulta("P1");
    // The branch was not chosen in the window; it comes from the one set before the test.
    EXPECT_EQ(forma->findChild<QComboBox*>(QStringLiteral("SUCURSAL"))->currentText(), QStringLiteral("S1: Central"));
    // An average-cost product sends no reference warehouse.
    EXPECT_TRUE(forma->findChild<QComboBox*>(QStringLiteral("BODEGA_PRECIO"))->isHidden());
    EXPECT_TRUE(forma->findChild<QLabel*>(QStringLiteral("lblBODEGA_PRECIO"))->isHidden());
    // The unit is written only on its first row, so the row starting with "|" still belongs to UN.
    // A level without a price in a currency leaves the cell blank, not 0.00, as N2 does under USD.
    EXPECT_EQ(Filas(*forma, "PRECIO"), (QStringList{QStringLiteral("U.Medida|Nivel|GTQ|USD"),
                                                    QStringLiteral("UN: Unidad|N1: Público|100.00|13.00"),
                                                    QStringLiteral("|N2: Mayoreo|90.00|"),
                                                    QStringLiteral("CJ: Caja|N1: Público|1100.00|")}));
    // A branch without a list in force shows the two columns and no rows.
    auto* sucursal = forma->findChild<QComboBox*>(QStringLiteral("SUCURSAL"));
    sucursal->setCurrentIndex(sucursal->findText(QStringLiteral("S2: Sin lista")));
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. The test emits it by hand so that the window reacts as it would to that choice.
    Q_EMIT sucursal->activated(sucursal->currentIndex());
    // The currency columns come from the prices found, so they go away together with the rows.
    EXPECT_EQ(Filas(*forma, "PRECIO"), QStringList{QStringLiteral("U.Medida|Nivel")});
}

TEST_F(ConsultaProducto, UnProductoCosteadoPorBodegaSePreciaConLaBodegaDeReferencia)
{
    // One way of costing the product, with the reference warehouse to choose and the price
    // expected for the box.
    struct Caso {
        const char* tipo_costo;
        // Null means that the window must not offer a reference warehouse at all.
        const char* bodega;
        const char* precio;
    };
    // A box at 25 % over its cost: the average (40) unless the product is costed per warehouse.
    const Caso casos[] = {{"P", nullptr, "600.00"}, {"B", "B0: Reserva", "450.00"}, {"B", "B1: Sala de ventas", "0.00"}};
    // A box holds 12 units. With the average cost, 40 x 12 = 480, and 25 % more gives 600.00. The
    // 450.00 of B0 corresponds to a unit cost of 30: 30 x 12 = 360, and 360 x 1.25 = 450. In B1
    // the result is zero, and the row is still listed.
    for (const Caso& caso : casos) {
        // The kind of cost is changed before the window opens, since the enquiry reads the product
        // while opening. Each case uses a new window for that reason.
        bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET TIPO_COSTO = '%1' WHERE CODIGO_PRODUCTO = 'P1'").arg(QLatin1String(caso.tipo_costo)));
        auto forma = Consulta("P1");
        auto* sucursal = forma->findChild<QComboBox*>(QStringLiteral("SUCURSAL"));
        // The margin list belongs to branch S3, so the branch is changed first and the warehouse
        // afterwards.
        sucursal->setCurrentIndex(sucursal->findText(QStringLiteral("S3: Margen")));
        Q_EMIT sucursal->activated(sucursal->currentIndex());
        auto* bodega = forma->findChild<QComboBox*>(QStringLiteral("BODEGA_PRECIO"));
        // The selector is hidden exactly in the case that names no warehouse.
        EXPECT_EQ(bodega->isHidden(), caso.bodega == nullptr) << caso.tipo_costo;
        if (caso.bodega) {
            bodega->setCurrentIndex(bodega->findText(QString::fromUtf8(caso.bodega)));
            // As with the branch, the choice made from code needs its activated signal sent by
            // hand before the prices are read again.
            Q_EMIT bodega->activated(bodega->currentIndex());
        }
        EXPECT_EQ(Filas(*forma, "PRECIO"), (QStringList{QStringLiteral("U.Medida|Nivel|GTQ"),
                                                        QStringLiteral("CJ: Caja|N1: Público|") + QLatin1String(caso.precio)}))
            << caso.tipo_costo << (caso.bodega ? caso.bodega : "");
    }
    // The product rows are shared by the whole suite. Left as "B", P1 would offer a reference
    // warehouse in the price test, which expects it hidden.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET TIPO_COSTO = 'P' WHERE CODIGO_PRODUCTO = 'P1'"));
}

// Goes through the search box in its three outcomes: nothing typed, a code that exists and a code
// that does not.
TEST_F(ConsultaProducto, SinProductoNadaSeLeeYUnaBusquedaLoLee)
{
    auto forma = Consulta("");
    EXPECT_EQ(Caja(*forma, "CODIGO_PRODUCTO"), QString());
    EXPECT_EQ(Caja(*forma, "DISPONIBLE_PRODUCTO"), QString());
    // Without a product the grid keeps its headings, and here it also shows the cost column that
    // the enquiry on P1 leaves out.
    EXPECT_EQ(Filas(*forma, "BODEGA"), QStringList{QStringLiteral("Bodega|Disponible|Reserva|Tránsito|TOTAL|Costo en bodega")});
    auto* busqueda = forma->findChild<QLineEdit*>(QStringLiteral("BUSQUEDA"));
    // Enter with nothing typed does nothing; typed letters become capitals.
    QTest::keyClick(busqueda, Qt::Key_Return);
    // Pressing Enter on an empty box must not bring up the error for an unknown code.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Real key presses are sent, not setText, so the conversion to capitals is tested along the
    // path that typing takes.
    QTest::keyClicks(busqueda, QStringLiteral("px"));
    EXPECT_EQ(busqueda->text(), QStringLiteral("PX"));
    QTest::keyClick(busqueda, Qt::Key_Return);
    EXPECT_EQ(Caja(*forma, "CODIGO_PRODUCTO"), QStringLiteral("PX"));
    EXPECT_EQ(Caja(*forma, "DESCRIPCION_PRODUCTO"), QStringLiteral("Libro"));
    EXPECT_EQ(Caja(*forma, "EXENTO_IVA"), QStringLiteral("SI es exento"));
    // A code that is found empties the box, whereas one that is not found stays in it, as checked
    // further down.
    EXPECT_EQ(busqueda->text(), QString());
    // A code of nothing: the lookup's error, the typed text kept, the product emptied.
    QTest::keyClicks(busqueda, QStringLiteral("NADA"));
    QTest::keyClick(busqueda, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede encontrar el producto relacionado a: NADA, INGRESE OTRO CODIGO.")});
    EXPECT_EQ(busqueda->text(), QStringLiteral("NADA"));
    EXPECT_EQ(Caja(*forma, "CODIGO_PRODUCTO"), QString());
    // Only the code is blank after the failed search; the description still shows the last product
    // read, so it can't be used to tell whether a product is loaded.
    EXPECT_EQ(Caja(*forma, "DESCRIPCION_PRODUCTO"), QStringLiteral("Libro"));
    // Coming back to the box selects the text kept, so the next code replaces it.
    busqueda->deselect();
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    // The event is sent straight to the box, so the check does not depend on the test window
    // really getting the keyboard focus.
    QApplication::sendEvent(busqueda, &entra);
    // Lets queued work run before the selection is read, in case the text is selected after the
    // focus event has been handled.
    QApplication::processEvents();
    EXPECT_EQ(busqueda->selectedText(), QStringLiteral("NADA"));
}

TEST_F(ConsultaProducto, SinDerechoDeCostoLosCostosSeOcultan)
{
    // Both changes go in before opening. The cost per warehouse is set because it would otherwise
    // be a reason to show the cost column, which makes the missing right the thing that hides it.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0; UPDATE IN_PRODUCTO SET TIPO_COSTO = 'B' WHERE CODIGO_PRODUCTO = 'P1'"));
    auto forma = Consulta("P1");
    // A masked box shows one character for each one it holds, so both lengths agree while the text
    // itself stays available to the code.
    EXPECT_EQ(forma->findChild<QLineEdit*>(QStringLiteral("COSTO_PROMEDIO"))->displayText().size(),
              Caja(*forma, "COSTO_PROMEDIO").size());
    EXPECT_NE(forma->findChild<QLineEdit*>(QStringLiteral("COSTO_PROMEDIO"))->echoMode(), QLineEdit::Normal);
    // Both costs show as a row of "~".
    for (const char* nombre : {"COSTO_PROMEDIO", "COSTO_ACTIVO"}) {
        auto* costo = forma->findChild<QLineEdit*>(QLatin1String(nombre));
        EXPECT_EQ(costo->echoMode(), QLineEdit::Password) << nombre;
        // The masking character comes from the style, which is asked about this very box because
        // the answer may differ from one widget to another.
        EXPECT_EQ(costo->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, costo), int(u'~')) << nombre;
    }
    // Costed per warehouse: the reference warehouse is offered, but the cost column stays hidden.
    EXPECT_FALSE(forma->findChild<QComboBox*>(QStringLiteral("BODEGA_PRECIO"))->isHidden());
    // Grid columns count from 1, so 6 is "Costo en bodega", the sixth heading listed by the
    // enquiry without a product.
    EXPECT_TRUE(forma->findChild<Grid*>(QStringLiteral("BODEGA"))->Columna_Oculta(6));
    // Column 10 is "Costo movimiento" here and "Costo total" in the pending grid, so the same
    // number is checked in both.
    EXPECT_TRUE(forma->findChild<Grid*>(QStringLiteral("MOV_AUT"))->Columna_Oculta(10));
    Muestra_Pestana(*forma, 1);
    EXPECT_TRUE(forma->findChild<Grid*>(QStringLiteral("MOV_PEND"))->Columna_Oculta(10));
    // Only the kind of cost is put back here; the cost right is given again before the next test.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET TIPO_COSTO = 'P' WHERE CODIGO_PRODUCTO = 'P1'"));
}

// Checks the five lists that share one grid, then opens a movement from its row. The columns
// change with the list, so a column number has a meaning only together with the list being shown.
TEST_F(ConsultaProducto, MercaderiaPendienteEnTransitoYReservada)
{
    auto forma = Consulta("P1");
    Muestra_Pestana(*forma, 1);
    // These match the 5 in transit and the 4 reserved on the general page. The pending transfer of
    // 2 units is in neither amount.
    EXPECT_EQ(Caja(*forma, "TOT_TRANSITO"), QStringLiteral("5.00"));
    EXPECT_EQ(Caja(*forma, "TOT_RESERVA"), QStringLiteral("4.00"));
    const QStringList movimientos = Filas(*forma, "MOV_PEND");
    // An ASSERT, because the next checks index the second entry and must not run if it is not
    // there.
    ASSERT_EQ(movimientos.size(), 2);
    EXPECT_EQ(movimientos[0], QStringLiteral(" |Bodega|Fecha|Tipo|Número|Ubi.|U.M.|Entrada UM|Salida  UM|Costo total|Entrada ST|Salida ST"));
    EXPECT_TRUE(movimientos[1].startsWith(QStringLiteral("|B1: Sala de ventas|04/03/2026|EN: Entrada|1|A|CJ|2.00|0.00|")))
        << movimientos[1].toStdString();
    // The start and the end of the row are checked apart, which leaves the cost between them out.
    // The end shows the conversion to stock units: 2 boxes x 12 = 24.
    EXPECT_TRUE(movimientos[1].endsWith(QStringLiteral("|24.00|0.00"))) << movimientos[1].toStdString();
    Grid* g = forma->findChild<Grid*>(QStringLiteral("MOV_PEND"));
    // Columns 11 and 12 are the entry and exit in stock units; each has its own background.
    EXPECT_EQ(g->Formato(11, 1).fondo, Convierte_Color_Grid(0x80000010LL));
    EXPECT_EQ(g->Formato(12, 1).fondo, Convierte_Color_Grid(0x80000018LL));

    struct Caso {
        // Index of the tab to choose, and also the text printed when a case fails.
        int lista;
        // Headings included, so the change of columns is checked along with the rows.
        QStringList filas;
    };
    // List 1 has headings only. Lists 3 and 4 hold the rows behind the totals checked above: the
    // sent transfer of 5 and the reservation of 4. List 2 holds the pending transfer of 2.
    const Caso casos[] = {
        {1, {QStringLiteral("Sucursal|Tipo ing.|Número|Fecha|Bodega|Ubi.|U.M.|Entrada UM|Costo total|Entrada ST")}},
        {2, {QStringLiteral("Bodega Origen|Número|Fecha|U.Origen|U.M.|Salida UM|Salida ST|B.Destino|U.Destino"),
             QStringLiteral("B1: Sala de ventas|2|03/03/2026|B|UN|2.00|2.00|B0: Reserva|R")}},
        {3, {QStringLiteral("Bodega Origen|Número|Fecha|U.Origen|U.M.|Entrada UM|Entrada ST|B.Destino|U.Destino"),
             QStringLiteral("B1: Sala de ventas|1|01/03/2026|A|UN|5.00|5.00|B0: Reserva|R")}},
        {4, {QStringLiteral("Sucursal|Número|Fecha|Correlativo Reserva|Bodega|Ubicación|U.M.|Reserva UM|Reserva ST"),
             QStringLiteral("S1: Central|1|02/03/2026|1|B1: Sala de ventas|A|UN|4.00|4.00")}},
    };
    for (const Caso& caso : casos) {
        Muestra_Lista(*forma, caso.lista);
        EXPECT_EQ(Filas(*forma, "MOV_PEND"), caso.filas) << caso.lista;
    }
    // The loop ends on list 4, whose ninth and last column is the reserve in stock units. The
    // pointer taken earlier still serves, because the lists reuse the same grid.
    EXPECT_EQ(g->Formato(9, 1).fondo, Convierte_Color_Grid(0x80000018LL));

    // The movement's button opens its enquiry, one more window each press.
    Muestra_Lista(*forma, 0);
    // The second press tells a new window from a reused one: the count must go from 1 to 2.
    for (int vez = 1; vez <= 2; ++vez) {
        Pulsa_Celda(g, 1, 1);
        const auto abiertas = ventana.ventana.findChildren<conIN_MOVIMIENTO*>();
        ASSERT_EQ(abiertas.size(), vez);
        // Qt lists children in the order they were added, so the last one is the window just
        // opened.
        EXPECT_EQ(abiertas.last()->findChild<QLineEdit*>(QStringLiteral("CODIGO_BODEGA"))->text(), QStringLiteral("B1: Sala de ventas"));
        EXPECT_EQ(abiertas.last()->findChild<QLineEdit*>(QStringLiteral("NUMERO_MOVIMIENTO"))->text(), QStringLiteral("1"));
    }
    // The enquiries hang from the main window and not from this test, so they are deleted here and
    // don't add to a later count.
    qDeleteAll(ventana.ventana.findChildren<conIN_MOVIMIENTO*>());
}

// Covers the search between two dates and the state of its button: disabled after a search,
// enabled again once a date changes.
TEST_F(ConsultaProducto, EntradasYSalidasAutorizadasEntreDosFechas)
{
    auto forma = Consulta("P1");
    Muestra_Pestana(*forma, 1);
    // Read at once for this month, which holds none; the button waits for another date.
    const QString encabezado = QStringLiteral(" |Bodega|Fecha|Tipo|Número|Ubi.|U.M.|Entrada UM|Salida  UM|Costo movimiento");
    // Headings only: the search has already run, but its period holds no movement of this product.
    EXPECT_EQ(Filas(*forma, "MOV_AUT"), QStringList{encabezado});
    QAction* buscar = Boton_Barra(forma->findChild<QToolBar*>(QStringLiteral("CON_MOV")), QStringLiteral("Consultar"));
    EXPECT_FALSE(buscar->isEnabled());
    auto* inicial = forma->findChild<QDateEdit*>(QStringLiteral("FECHAI"));
    auto* final_ = forma->findChild<QDateEdit*>(QStringLiteral("FECHAF"));
    // A range of dates and whether the sale of 1 March falls within it.
    struct Caso {
        QDate desde;
        QDate hasta;
        bool listado;
    };
    // Both days are included; dates in reverse order list nothing. The pending entry never shows.
    const Caso casos[] = {{QDate(2026, 3, 1), QDate(2026, 3, 1), true}, {QDate(2026, 2, 1), QDate(2026, 2, 28), false},
                          {QDate(2026, 3, 2), QDate(2026, 3, 31), false}, {QDate(2026, 3, 31), QDate(2026, 2, 1), false}};
    // Each case differs from the one before it in at least one date, which is what enables the
    // button again. The first case has the same day at both ends, while the third starts one day
    // after the sale and so leaves it out.
    for (const Caso& caso : casos) {
        inicial->setDate(caso.desde);
        final_->setDate(caso.hasta);
        EXPECT_TRUE(buscar->isEnabled());
        // The key goes to the window itself and not to the button, so the shortcut must be handled
        // there.
        QTest::keyClick(forma.get(), Qt::Key_B, Qt::AltModifier);
        EXPECT_FALSE(buscar->isEnabled());
        const QStringList filas = Filas(*forma, "MOV_AUT");
        // The headings count as one entry, so a range with the sale gives 2 and an empty one gives
        // 1. The ASSERT guards the reading of the second entry below.
        ASSERT_EQ(filas.size(), caso.listado ? 2 : 1) << caso.desde.toString().toStdString();
        if (caso.listado) {
            // The movement number lies between the two pieces compared and the cost after them, so
            // neither has to be known here. The 5.00 is the exit of the sent transfer.
            EXPECT_TRUE(filas[1].startsWith(QStringLiteral("|B1: Sala de ventas|01/03/2026|ST: Sale|")) && filas[1].contains(
                            QStringLiteral("|A|UN|0.00|5.00|"))) << filas[1].toStdString();
        }
    }
    // Alt+B searches even while the button is disabled; a row's button opens its movement.
    inicial->setDate(QDate(2026, 3, 1));
    final_->setDate(QDate(2026, 3, 31));
    QTest::keyClick(forma.get(), Qt::Key_B, Qt::AltModifier);
    // The first press has already disabled the button, so this one arrives while it is disabled.
    // The list must still hold its single row, neither emptied nor repeated.
    QTest::keyClick(forma.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_EQ(Filas(*forma, "MOV_AUT").size(), 2);
    // Column 1 holds the button of each row, as in the pending grid.
    Pulsa_Celda(forma->findChild<Grid*>(QStringLiteral("MOV_AUT")), 1, 1);
    const auto abiertas = ventana.ventana.findChildren<conIN_MOVIMIENTO*>();
    ASSERT_EQ(abiertas.size(), 1);
    EXPECT_TRUE(abiertas.first()->findChild<QLineEdit*>(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"))->text().startsWith(QStringLiteral("ST")));
    qDeleteAll(abiertas);
}

TEST_F(ConsultaProducto, ElPanelGeneralPlegadoSeRecuerdaAlCerrar)
{
    auto forma = Consulta("P1");
    auto* gral = forma->findChild<QCheckBox*>(QStringLiteral("GRAL"));
    EXPECT_TRUE(gral->isChecked());
    EXPECT_TRUE(forma->findChild<QLineEdit*>(QStringLiteral("TIPO_COSTO"))->isVisible());
    // A click, unlike setChecked, also emits the clicked signal, as the user's mouse would.
    gral->click();
    EXPECT_FALSE(forma->findChild<QLineEdit*>(QStringLiteral("TIPO_COSTO"))->isVisible());
    // Folding takes away only the details: the description must stay in view.
    EXPECT_TRUE(forma->findChild<QLineEdit*>(QStringLiteral("DESCRIPCION_PRODUCTO"))->isVisible());
    // Cancelar closes the window, which keeps the choice for the next enquiry.
    Boton_Barra(forma->findChild<QToolBar*>(QStringLiteral("Botones")), QStringLiteral("Cancelar"))->trigger();
    // The first window has to be closed before this one is built, since the choice is saved on
    // closing and read on opening.
    auto otra = Consulta("P1");
    EXPECT_FALSE(otra->findChild<QCheckBox*>(QStringLiteral("GRAL"))->isChecked());
    EXPECT_FALSE(otra->findChild<QLineEdit*>(QStringLiteral("TIPO_COSTO"))->isVisible());
}

// Two windows live side by side to show that neither holds the other's data, and then each goes
// through a refresh with a different history.
TEST_F(ConsultaProducto, DosConsultasAbiertasALaVezYCambioDeEmpresa)
{
    auto camisa = Consulta("P1");
    auto libro = Consulta("PX");
    // The first window is read again after the second has loaded its product, so any data shared
    // between the two would show here.
    EXPECT_EQ(Caja(*camisa, "DESCRIPCION_PRODUCTO"), QStringLiteral("Camisa"));
    EXPECT_EQ(Caja(*libro, "DESCRIPCION_PRODUCTO"), QStringLiteral("Libro"));
    EXPECT_EQ(Caja(*camisa, "DISPONIBLE_PRODUCTO"), QStringLiteral("150.00"));
    EXPECT_EQ(Caja(*libro, "DISPONIBLE_PRODUCTO"), QStringLiteral("-2.00"));
    // Opened with a code the window knows no company yet: any change empties it. After a search,
    // only another company does.
    ventana.sucursal = QStringLiteral("S2");
    // The method is called by its name through Qt's meta-object system, so renaming it would not
    // break the build. The direct connection makes it finish before the next check.
    QMetaObject::invokeMethod(camisa.get(), "Refresh_data", Qt::DirectConnection);
    EXPECT_EQ(Caja(*camisa, "CODIGO_PRODUCTO"), QString());
    EXPECT_EQ(Filas(*camisa, "BODEGA").size(), 1);
    auto* busqueda = libro->findChild<QLineEdit*>(QStringLiteral("BUSQUEDA"));
    QTest::keyClicks(busqueda, QStringLiteral("P1"));
    QTest::keyClick(busqueda, Qt::Key_Return);
    // The branch is still S2, but the company is the one used in the search, so the product must
    // survive this refresh.
    QMetaObject::invokeMethod(libro.get(), "Refresh_data", Qt::DirectConnection);
    EXPECT_EQ(Caja(*libro, "CODIGO_PRODUCTO"), QStringLiteral("P1"));
    ventana.empresa = QStringLiteral("E02");
    QMetaObject::invokeMethod(libro.get(), "Refresh_data", Qt::DirectConnection);
    EXPECT_EQ(Caja(*libro, "CODIGO_PRODUCTO"), QString());
    EXPECT_EQ(Caja(*libro, "TOT_RESERVA"), QString());
    // The branches belong to the company, so their list is emptied together with the product.
    EXPECT_EQ(libro->findChild<QComboBox*>(QStringLiteral("SUCURSAL"))->count(), 0);
}

TEST_F(ConsultaProducto, ReferenciaClasificacionUnidadesYAsociados)
{
    auto forma = Consulta("PM");
    Muestra_Pestana(*forma, 2);
    // Reads the label beside a code box; its name is the box's name with "des" in front.
    auto descripcion = [&](const char* nombre) { return forma->findChild<QLabel*>(QLatin1String(nombre))->text(); };
    EXPECT_EQ(Caja(*forma, "CODIGO_FAMILIA"), QStringLiteral("FA"));
    EXPECT_EQ(descripcion("desCODIGO_FAMILIA"), QStringLiteral("Familia"));
    EXPECT_EQ(descripcion("desCODIGO_SUBFAMILIA"), QStringLiteral("Sub"));
    EXPECT_EQ(descripcion("desCODIGO_TIPO_PROD"), QStringLiteral("Tipo"));
    EXPECT_EQ(Caja(*forma, "CODIGO_MARCA"), QStringLiteral("MA"));
    EXPECT_EQ(descripcion("desCODIGO_MARCA"), QStringLiteral("Marca"));
    EXPECT_EQ(descripcion("desCODIGO_TIPO_SUBCODIGO"), QStringLiteral("Talla y largo"));
    EXPECT_EQ(Caja(*forma, "CODIGO_BARRAS_SUBCODIGO"), QStringLiteral("Si crea"));
    QStringList unidades = Filas(*forma, "UM");
    // The order of the units is not part of what is tested, so they are sorted here, starting
    // after the headings to keep those first.
    std::sort(unidades.begin() + 1, unidades.end());
    // An inactive unit is listed too. Only UN was given a function, so CJ shows the text for none.
    EXPECT_EQ(unidades, (QStringList{QStringLiteral("Código|Descripción|D.Corta|F.Conversión|Estado|Omisión en función"),
                                     QStringLiteral("CJ|Caja|Cj|6.00|Inactiva|* Ninguna *"),
                                     QStringLiteral("UN|Unidad|Un|1.00|Activa|Todas las transacciones de facturación")}));
    EXPECT_EQ(Filas(*forma, "ASOCIADO"), (QStringList{QStringLiteral("Código|Descripción|Unidad medida|Cantidad"),
                                                       QStringLiteral("PX|Libro|UN: Unidad|2.00")}));
    // "Compuesto" shows the product's value whatever the click.
    auto* compuesto = forma->findChild<QCheckBox*>(QStringLiteral("PRODUCTO_COMPUESTO"));
    EXPECT_TRUE(compuesto->isChecked());
    // A click would normally turn the mark over, so this tells whether the window puts it back. PL
    // repeats it below from the unmarked side.
    compuesto->click();
    EXPECT_TRUE(compuesto->isChecked());
    auto otra = Consulta("PL");
    Muestra_Pestana(*otra, 2);
    auto* simple = otra->findChild<QCheckBox*>(QStringLiteral("PRODUCTO_COMPUESTO"));
    simple->click();
    EXPECT_FALSE(simple->isChecked());
    // PL has no units of its own, which leaves the headings alone.
    EXPECT_EQ(Filas(*otra, "UM").size(), 1);
}

// The shape of the grid follows the levels of the subcode type: two levels with fixed values make
// a matrix, a free second level makes a list, and a single level makes one row of boxes.
TEST_F(ConsultaProducto, SubcodigosEnMatrizYEnListaLibre)
{
    auto matriz = Consulta("PM");
    Muestra_Pestana(*matriz, 2);
    Grid* g = matriz->findChild<Grid*>(QStringLiteral("SCOD"));
    // One column for the sizes and one for each length, C and X. Cells are addressed by column and
    // then row, with row 0 for the headings.
    ASSERT_EQ(g->MaxCols(), 3);
    EXPECT_EQ(g->Celda_Texto(1, 0), QStringLiteral("Talla | Largo -->"));
    EXPECT_EQ(g->Celda_Texto(2, 0), QStringLiteral("C"));
    EXPECT_EQ(g->Celda_Texto(3, 0), QStringLiteral("X"));
    // S, M and L. The inactive XL is left out even though PM has an active subcode, XLC, that uses
    // it.
    ASSERT_EQ(g->MaxRows(), 3);
    EXPECT_EQ(g->Celda_Texto(1, 2), QStringLiteral("M:Mediana"));
    // S-C active is ticked, M-X inactive shows the third state; the inactive size XL has no row.
    EXPECT_EQ(g->Valor_Casilla(2, 1), 1);
    // Column 3 and row 2 cross length X with size M. A box holds 0 without a subcode, 1 for an
    // active one and 2 for an inactive one.
    EXPECT_EQ(g->Valor_Casilla(3, 2), 2);
    EXPECT_FALSE(g->Formato(3, 2).imagen_tercer_estado.isNull());
    EXPECT_EQ(g->Formato(3, 2).fondo, QColor(192, 192, 192));
    // S with X, and L with C just below, are pairs that the product does not have, so their boxes
    // stay at 0.
    EXPECT_EQ(g->Valor_Casilla(3, 1), 0);
    EXPECT_EQ(g->Valor_Casilla(2, 3), 0);

    auto libre = Consulta("PL");
    Muestra_Pestana(*libre, 2);
    // By size sequence: S before M; the inactive size XL shows nothing but its row.
    EXPECT_EQ(Filas(*libre, "SCOD"), (QStringList{QStringLiteral("Talla|Libre|Estado"), QStringLiteral("S: Pequeña|ZZ|I: Inactivo"),
                                                   QStringLiteral("M: Mediana|ABC|A: Activo"), QStringLiteral("||")}));

    // The only level runs across, so S, M and L take columns 1 to 3 of a single row and column 0
    // holds the title.
    auto una = Consulta("PU");
    Muestra_Pestana(*una, 2);
    Grid* u = una->findChild<Grid*>(QStringLiteral("SCOD"));
    ASSERT_EQ(u->MaxRows(), 1);
    EXPECT_EQ(u->Celda_Texto(0, 0), QStringLiteral("Talla -->"));
    EXPECT_EQ(u->MaxCols(), 3);
    // S is active, M has no subcode and L is inactive, which gives 1, 0 and 2.
    EXPECT_EQ(u->Valor_Casilla(1, 1), 1);
    EXPECT_EQ(u->Valor_Casilla(2, 1), 0);
    EXPECT_EQ(u->Valor_Casilla(3, 1), 2);

    // A product whose subcode type has no subcodes leaves the grid empty.
    auto sin = Consulta("P1");
    Muestra_Pestana(*sin, 2);
    EXPECT_EQ(sin->findChild<Grid*>(QStringLiteral("SCOD"))->MaxCols(), 0);
}

// The grid is turned on its side: each supplier is a column and each of its data a row.
TEST_F(ConsultaProducto, ProveedoresUnaColumnaCadaUno)
{
    auto forma = Consulta("PM");
    Muestra_Pestana(*forma, 3);
    Grid* g = forma->findChild<Grid*>(QStringLiteral("PRODPROV"));
    // The titles take the first column, then come suppliers 97 and 98. That first column is also
    // the frozen one, so the titles stay in view while the suppliers scroll.
    ASSERT_EQ(g->MaxCols(), 3);
    EXPECT_EQ(g->Columnas_Congeladas(), 1);
    QStringList columnas;
    for (int c = 1; c <= 3; ++c) {
        QStringList celdas;
        // Row 0 holds the supplier's code and rows 1 to 9 its data, which gives ten pieces for
        // each column.
        for (int f = 0; f <= 9; ++f) celdas << g->Celda_Texto(c, f);
        columnas << celdas.join(QLatin1Char('|'));
    }
    // The order of the suppliers is left open, but the titles must stay first, so the sort starts
    // after them.
    std::sort(columnas.begin() + 1, columnas.end());
    // Supplier 98 was stored with nulls in everything but its keys. Most of those cells are blank,
    // but the kind of time still reads "Años" and the state "Vigente", so those two texts do not
    // prove that a value was stored.
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("Proveedores -->|Descripción corta|Mínimo compra|Múltiplo pedido|Código barras|"
                                                    "Código proveedor|Tipo tiempo|Tiempo entrega|Ultima compra|Estado relación"),
                                     QStringLiteral("97|Siete|10.00|5.00|777|S-1|Meses|3|10/02/2026|Vigente"),
                                     QStringLiteral("98|Ocho|||||Años|||Vigente")}));
    // A product without suppliers keeps the titles only.
    auto otra = Consulta("P1");
    Muestra_Pestana(*otra, 3);
    EXPECT_EQ(otra->findChild<Grid*>(QStringLiteral("PRODPROV"))->MaxCols(), 1);
}

TEST_F(ConsultaProducto, LaImagenSeMuestraEnLaVentanaYLoQueNoEsImagenNo)
{
    auto forma = Consulta("PM");
    forma->resize(forma->size());
    Muestra_Pestana(*forma, 4);
    auto* imagen = forma->findChild<QLabel*>(QStringLiteral("PImagen"));
    EXPECT_EQ(imagen->pixmap().size(), QSize(40, 30));
    // Without the fit the label takes the size of the picture, not that of the frame.
    EXPECT_EQ(imagen->size(), QSize(40, 30));
    // Fitted, the picture takes the whole space and no bar shows.
    auto* ajustar = forma->findChild<QCheckBox*>(QStringLiteral("AJUSTAR"));
    ajustar->click();
    EXPECT_EQ(imagen->size(), forma->findChild<QWidget*>(QStringLiteral("frmIMAGEN"))->size());
    EXPECT_TRUE(forma->findChild<QScrollBar*>(QStringLiteral("Horizontal"))->isHidden());
    // Turning the fit off must bring back the original size, so the picture may not be replaced by
    // its stretched copy.
    ajustar->click();
    EXPECT_EQ(imagen->size(), QSize(40, 30));

    // A stored file of another type, or bytes that are no picture, show nothing.
    for (const char* producto : {"PL", "PU"}) {
        auto otra = Consulta(producto);
        Muestra_Pestana(*otra, 4);
        auto* nada = otra->findChild<QLabel*>(QStringLiteral("PImagen"));
        EXPECT_TRUE(nada->pixmap().isNull()) << producto;
        // The label shrinks to nothing as well, so no empty frame is left in place of the picture.
        EXPECT_EQ(nada->size(), QSize(0, 0)) << producto;
        // A property that was never set also reads as an empty text, so this holds in both cases.
        EXPECT_EQ(nada->property("Tag").toString(), QString()) << producto;
    }
}

TEST_F(ConsultaProducto, UnaImagenGrandeSeRecorreConLasTeclas)
{
    auto forma = Consulta("PG");
    Muestra_Pestana(*forma, 4);
    auto* h = forma->findChild<QScrollBar*>(QStringLiteral("Horizontal"));
    auto* v = forma->findChild<QScrollBar*>(QStringLiteral("Vertical"));
    // At 3000 by 2000 the picture exceeds the frame both ways, so both bars are needed.
    EXPECT_FALSE(h->isHidden());
    EXPECT_FALSE(v->isHidden());
    auto* marco = forma->findChild<QWidget*>(QStringLiteral("frmIMAGEN"));
    // The keys go to the frame around the picture, which is the widget expected to handle them.
    QTest::keyClick(marco, Qt::Key_Right);
    EXPECT_EQ(h->value(), 100);
    // The picture moves against the bar: a value of 100 places the label at x = -100.
    EXPECT_EQ(forma->findChild<QLabel*>(QStringLiteral("PImagen"))->x(), -100);
    // End goes to the far corner, so both bars must reach their maximum at once, whatever the size
    // of the window.
    QTest::keyClick(marco, Qt::Key_End);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(marco, Qt::Key_Home);
    EXPECT_EQ(v->value(), 0);
}

TEST_F(ConsultaProducto, CambioDeEmpresaVaciaLasPestanasDeReferenciaProveedorEImagen)
{
    auto forma = Consulta("PM");
    // Each page is visited first so that it is filled. Otherwise the checks for empty grids and
    // boxes could pass without anything having been cleared.
    for (int pestana : {2, 3, 4}) Muestra_Pestana(*forma, pestana);
    ventana.empresa = QStringLiteral("E02");
    QMetaObject::invokeMethod(forma.get(), "Refresh_data", Qt::DirectConnection);
    for (const char* caja : {"CODIGO_FAMILIA", "CODIGO_TIPO_SUBCODIGO", "CODIGO_BARRAS_SUBCODIGO"}) EXPECT_EQ(Caja(*forma, caja), QString());
    EXPECT_EQ(forma->findChild<QLabel*>(QStringLiteral("desCODIGO_FAMILIA"))->text(), QString());
    EXPECT_EQ(Filas(*forma, "UM").size(), 1);
    EXPECT_EQ(Filas(*forma, "ASOCIADO").size(), 1);
    // The subcode grid loses its columns entirely, while the supplier grid below keeps the one
    // with the titles.
    EXPECT_EQ(forma->findChild<Grid*>(QStringLiteral("SCOD"))->MaxCols(), 0);
    EXPECT_EQ(forma->findChild<Grid*>(QStringLiteral("PRODPROV"))->MaxCols(), 1);
    EXPECT_TRUE(forma->findChild<QLabel*>(QStringLiteral("PImagen"))->pixmap().isNull());
}

TEST_F(ConsultaProducto, LosAnchosDeUnidadesAsociadosYProveedoresSeGuardanAlCerrar)
{
    auto forma = Consulta("PM");
    for (int pestana : {2, 3}) Muestra_Pestana(*forma, pestana);
    // The arguments are the column and its width. One column is changed in each grid, and
    // neighbours left alone are checked later.
    forma->findChild<Grid*>(QStringLiteral("UM"))->Asigna_Ancho_Columna(2, 30);
    forma->findChild<Grid*>(QStringLiteral("ASOCIADO"))->Asigna_Ancho_Columna(1, 12);
    // Column 1 holds the titles, so column 3 is the place of the second supplier.
    forma->findChild<Grid*>(QStringLiteral("PRODPROV"))->Asigna_Ancho_Columna(3, 20);
    // Closing is what saves the widths, so it must come before the second window is built.
    forma->close();
    // The width of a supplier column belongs to its place, whichever supplier takes it.
    auto otra = Consulta("PM");
    for (int pestana : {2, 3}) Muestra_Pestana(*otra, pestana);
    EXPECT_EQ(otra->findChild<Grid*>(QStringLiteral("UM"))->Ancho_Columna(2), 30);
    // A column that nobody touched keeps its width. The comparison can be exact because 8.5, like
    // 9.5 below, has an exact binary value.
    EXPECT_EQ(otra->findChild<Grid*>(QStringLiteral("UM"))->Ancho_Columna(3), 8.5);
    EXPECT_EQ(otra->findChild<Grid*>(QStringLiteral("ASOCIADO"))->Ancho_Columna(1), 12);
    EXPECT_EQ(otra->findChild<Grid*>(QStringLiteral("PRODPROV"))->Ancho_Columna(2), 9.5);
    EXPECT_EQ(otra->findChild<Grid*>(QStringLiteral("PRODPROV"))->Ancho_Columna(3), 20);
}

}  // namespace
