// The store's prices on a real store database, opened from KVL_PV's main window: the demo prices
// listed by product, a price added, changed and removed through the store's procedure in a batch
// of its own, the descriptions beside the codes, the pick lists, and the refusals that leave the
// table and the form as they were.
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "pos/selPRECIO_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString Seccion_Forma = QStringLiteral(" Precios (selPRECIO_PV)");
const QString Consulta_Dolares = QStringLiteral(
    "SELECT coalesce(string_agg(CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) || '/' || rtrim(CODIGO_NIVEL_PRECIO) || '=' || "
    "PRECIO_VENTA, ' ' ORDER BY CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) || '/' || rtrim(CODIGO_NIVEL_PRECIO) || '=' || PRECIO_VENTA), '') FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = '01' AND CODIGO_MONEDA = 'USD'");

class PreciosTienda : public PruebaCatalogoTienda<selPRECIO_PV> {
protected:
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda::SetUpTestSuite();
        Anota_Lotes(bd, QStringLiteral("PV_LISTA_PRECIO"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_MONEDA = 'USD';"
                               "INSERT INTO PV_LISTA_PRECIO VALUES ('01', 'CAM001', 'UNI', 'USD', 'PUB', 29.5);"));
        Lotes_Solos(bd);
        Borra_Configuracion(Seccion_Forma);
    }
    QLineEdit* Producto() { return forma->CODIGO_PRODUCTO; }
    QLineEdit* Unidad() { return forma->CODIGO_UM; }
    QLineEdit* Moneda() { return forma->CODIGO_MONEDA; }
    QLineEdit* Nivel() { return forma->CODIGO_NIVEL_PRECIO; }
    QLineEdit* Precio() { return forma->PRECIO_VENTA; }
    QString Titulo() { return forma->Mantenimiento->title(); }
    QString Dolares() { return Valor(Consulta_Dolares); }
    QStringList Descripciones()
    {
        return {forma->desPRODUCTO->text(), forma->desUM->text(), forma->desMONEDA->text(), forma->desNIVEL_PRECIO->text()};
    }
    // The list row of a price, from 1; 0 when the list does not show it.
    int Fila(const QString& producto, const QString& unidad, const QString& moneda, const QString& nivel)
    {
        const QStringList buscada{producto, unidad, moneda, nivel};
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) {
            QStringList celdas;
            for (int c = 0; c < 4; ++c) celdas << forma->Registros->Item(i)->text(c).trimmed();
            if (celdas == buscada) return i;
        }
        return 0;
    }
    void Selecciona(int fila)
    {
        ASSERT_GT(fila, 0);
        forma->Registros->setCurrentItem(forma->Registros->Item(fila));
    }
    void Escribe(QLineEdit* caja, const QString& texto)
    {
        caja->clear();
        QTest::keyClicks(caja, texto);
    }
    // Types the four codes and the price (each left empty when empty) in add mode.
    void Escribe_Precio(const char* producto, const char* unidad, const char* moneda, const char* nivel, const char* precio)
    {
        const std::pair<QLineEdit*, const char*> campos[] = {
            {Producto(), producto}, {Unidad(), unidad}, {Moneda(), moneda}, {Nivel(), nivel}, {Precio(), precio}};
        for (const auto& [caja, texto] : campos) {
            caja->clear();
            if (*texto) {
                caja->setFocus();
                QTest::keyClicks(caja, QString::fromUtf8(texto));
            }
        }
        Producto()->setFocus();
    }
};

TEST_F(PreciosTienda, ElMenuAbreLosPreciosDeLaEmpresaPorProducto)
{
    Comprueba_Opcion("B_PRECIO", "selPRECIO_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(Titulo(), QStringLiteral("Consultando"));
    const std::pair<const char*, QWidget*> etiquetas[] = {
        {"lblPRODUCTO", Producto()}, {"lblUM", Unidad()}, {"lblMONEDA", Moneda()}, {"lblNIVEL", Nivel()}, {"lblPRECIO_VENTA", Precio()}};
    const char* const textos[] = {"Producto :", "Unidad de Medida :", "Moneda :", "Nivel de precio :", "Precio :"};
    for (int i = 0; i < 5; ++i) {
        auto* lbl = Campo<QLabel>(etiquetas[i].first);
        ASSERT_NE(lbl, nullptr) << etiquetas[i].first;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(textos[i]));
        EXPECT_EQ(lbl->buddy(), etiquetas[i].second) << etiquetas[i].first;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(forma->CONLIS[i]->accessibleName(), QStringLiteral("CONLIS(%1)").arg(i));
        EXPECT_EQ(forma->CONLIS[i]->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    }
    EXPECT_EQ(Largo_Maximo(Producto()), 30);
    EXPECT_EQ(Largo_Maximo(Nivel()), 5);
    EXPECT_EQ(Precio()->maxLength(), 13);
    QStringList titulos;
    for (int c = 0; c < forma->Registros->columnCount(); ++c) titulos << forma->Registros->headerItem()->text(c);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Producto"), QStringLiteral("U.M."), QStringLiteral("Moneda"),
                                    QStringLiteral("Nivel"), QStringLiteral("Precio")}));
    // The demo's two levels of quetzal prices for every unit, and the dollar price, by product.
    EXPECT_EQ(forma->Registros->Total_Filas(), Valor(QStringLiteral("SELECT count(*) FROM PV_LISTA_PRECIO")).toInt());
    QStringList productos = Codigos();
    EXPECT_EQ(productos.front(), QStringLiteral("CAM001"));
    QStringList ordenados = productos;
    ordenados.sort();
    EXPECT_EQ(productos, ordenados);
    // The selected row and what its codes name; the price as the list shows it.
    const int fila = Fila(QStringLiteral("CAM001"), QStringLiteral("UNI"), QStringLiteral("USD"), QStringLiteral("PUB"));
    ASSERT_NO_FATAL_FAILURE(Selecciona(fila));
    EXPECT_EQ(forma->Registros->Item(fila)->text(4).trimmed(), QStringLiteral("29.50000"));
    EXPECT_EQ(Precio()->text(), QStringLiteral("29.50000"));
    EXPECT_EQ(Descripciones(), (QStringList{QStringLiteral("Camisa Oxford manga larga"), QStringLiteral("Unidad"),
                                            QStringLiteral("Dólares de los Estados Unidos"), QStringLiteral("Precio al público")}));
    Alt('A');
    EXPECT_TRUE(Producto()->hasFocus());
    EXPECT_EQ(Descripciones(), (QStringList{QString(), QString(), QString(), QString()}));
    Comprueba_Detalle_Cabe({Producto(), forma->desPRODUCTO, Nivel(), forma->CONLIS[3], Precio()});
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PreciosTienda, UnPrecioSeAgregaCambiaYEliminaSinTransaccion)
{
    Abre();
    Alt('A');
    // Codes are typed in capitals and named beside them as they are typed.
    QTest::keyClicks(Producto(), QStringLiteral("cam003"));
    EXPECT_EQ(Producto()->text(), QStringLiteral("CAM003"));
    QTest::keyClicks(Unidad(), QStringLiteral("caja"));
    QTest::keyClicks(Moneda(), QStringLiteral("usd"));
    QTest::keyClicks(Nivel(), QStringLiteral("may"));
    EXPECT_EQ(Descripciones(), (QStringList{QStringLiteral("Camiseta básica cuello redondo"), QStringLiteral("Caja de 12 unidades"),
                                            QStringLiteral("Dólares de los Estados Unidos"), QStringLiteral("Precio al por mayor")}));
    Precio()->setFocus();
    QTest::keyClicks(Precio(), QStringLiteral("1234.5"));
    Producto()->setFocus();
    EXPECT_EQ(Precio()->text(), QStringLiteral("1,234.50"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Dolares(), QStringLiteral("CAM001/UNI/PUB=29.50000 CAM003/CAJA/MAY=1234.50000"));
    // Still adding, with empty fields and the focus on the product; the list shows the new price.
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Producto()->text().isEmpty());
    EXPECT_TRUE(Precio()->text().isEmpty());
    EXPECT_TRUE(Producto()->hasFocus());
    EXPECT_EQ(forma->Registros->Indice(forma->Registros->Seleccionado()), 1);
    const int nueva = Fila(QStringLiteral("CAM003"), QStringLiteral("CAJA"), QStringLiteral("USD"), QStringLiteral("MAY"));
    ASSERT_GT(nueva, 0);
    EXPECT_EQ(forma->Registros->Item(nueva)->text(4).trimmed(), QStringLiteral("1,234.50000"));

    // Only the price changes; after the save the list shows the first row of that product.
    Alt('C');
    ASSERT_NO_FATAL_FAILURE(Selecciona(nueva));
    Alt('M');
    EXPECT_TRUE(Precio()->hasFocus());
    for (QLineEdit* codigo : {Producto(), Unidad(), Moneda(), Nivel()}) EXPECT_FALSE(codigo->isEnabled()) << codigo->objectName().toStdString();
    Escribe(Precio(), QStringLiteral("1200"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Dolares(), QStringLiteral("CAM001/UNI/PUB=29.50000 CAM003/CAJA/MAY=1200.00000"));
    EXPECT_EQ(Titulo(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->Registros->Seleccionado()->text(0).trimmed(), QStringLiteral("CAM003"));

    // Deleted: the first row is shown.
    ASSERT_NO_FATAL_FAILURE(Selecciona(Fila(QStringLiteral("CAM003"), QStringLiteral("CAJA"), QStringLiteral("USD"), QStringLiteral("MAY"))));
    Alt('E');
    EXPECT_FALSE(Precio()->isEnabled());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Dolares(), QStringLiteral("CAM001/UNI/PUB=29.50000"));
    EXPECT_EQ(forma->Registros->Indice(forma->Registros->Seleccionado()), 1);
    EXPECT_EQ(Producto()->text(), Codigos().front());
    // Each of the three saves was its own batch, outside any transaction the program opened.
    EXPECT_EQ(Lotes_Solos(bd), QStringLiteral("3/true"));
}

TEST_F(PreciosTienda, LoQueFaltaOLaBaseRechazaNoGrabaYConservaLoEscrito)
{
    Abre();
    struct Caso {
        const char* que;
        const char* producto;
        const char* unidad;
        const char* moneda;
        const char* nivel;
        const char* precio;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"sin producto", "", "UNI", "USD", "PUB", "5", nullptr, "CODIGO_PRODUCTO"},
        {"sin unidad", "CAM002", "", "USD", "PUB", "5", nullptr, "CODIGO_UM"},
        {"sin moneda", "CAM002", "UNI", "", "PUB", "5", nullptr, "CODIGO_MONEDA"},
        {"sin nivel", "CAM002", "UNI", "USD", "", "5", nullptr, "CODIGO_NIVEL_PRECIO"},
        // A price never entered only beeps; one left at zero is refused with the message.
        {"sin precio", "CAM002", "UNI", "USD", "PUB", "", nullptr, "PRECIO_VENTA"},
        {"precio cero", "CAM002", "UNI", "USD", "PUB", "0", "Ingrese un valor mayor a CERO (0)", "PRECIO_VENTA"},
        {"repetido", "CAM001", "UNI", "USD", "PUB", "5", "Ya existe un registro con el identificador que desea agregar", nullptr},
        {"sin producto en la tienda", "NOEXISTE", "UNI", "USD", "PUB", "5", "El producto NOEXISTE no existe", nullptr},
        {"unidad de otro producto", "CAM002", "CAJA", "USD", "PUB", "5", "El producto CAM002 no tiene la unidad de medida CAJA", nullptr},
        {"moneda que no existe", "CAM002", "UNI", "EUR", "PUB", "5", "La moneda EUR no existe", nullptr},
    };
    for (const Caso& c : casos) {
        Alt('A');
        Escribe_Precio(c.producto, c.unidad, c.moneda, c.nivel, c.precio);
        Comprueba_Rechazo(c.que, c.mensaje, c.foco, Consulta_Dolares);
    }
    // A code that names nothing shows nothing beside it, and is sent as typed.
    Alt('A');
    Escribe_Precio("NOEXISTE", "UNI", "EUR", "VIP", "5");
    EXPECT_EQ(Descripciones(), (QStringList{QString(), QString(), QString(), QString()}));
    // A price emptied after the user was in it reads 0.00.
    Alt('A');
    Escribe_Precio("CAM002", "UNI", "USD", "PUB", "5");
    Precio()->setFocus();
    Precio()->clear();
    Producto()->setFocus();
    EXPECT_EQ(Precio()->text(), QStringLiteral("0.00"));
    Comprueba_Rechazo("precio vaciado", "Ingrese un valor mayor a CERO (0)", "PRECIO_VENTA", Consulta_Dolares);
    EXPECT_EQ(Dolares(), QStringLiteral("CAM001/UNI/PUB=29.50000"));
    EXPECT_EQ(Lotes_Solos(bd), QStringLiteral("0/"));
}

TEST_F(PreciosTienda, LaUnidadSeDescribeConElProductoEscritoAntes)
{
    Abre();
    Alt('A');
    // Without a product the unit names nothing, and its list is not opened.
    QTest::keyClicks(Unidad(), QStringLiteral("UNI"));
    EXPECT_EQ(forma->desUM->text(), QString());
    QTest::keyClick(Unidad(), Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe ingresar un valor en el código del producto")});
    EXPECT_TRUE(Producto()->hasFocus());
    QTest::keyClicks(Producto(), QStringLiteral("CAM003"));
    Escribe(Unidad(), QStringLiteral("CAJA"));
    EXPECT_EQ(forma->desUM->text(), QStringLiteral("Caja de 12 unidades"));
    // Another product keeps the unit's description until the unit changes.
    Escribe(Producto(), QStringLiteral("CAM001"));
    EXPECT_EQ(forma->desUM->text(), QStringLiteral("Caja de 12 unidades"));
    Escribe(Unidad(), QStringLiteral("CAJA"));
    EXPECT_EQ(forma->desUM->text(), QString());
    // A row shows its product before its unit, so the unit is named with the row's product.
    Alt('C');
    ASSERT_NO_FATAL_FAILURE(Selecciona(Fila(QStringLiteral("ZAP005"), QStringLiteral("CAJA"), QStringLiteral("GTQ"), QStringLiteral("MAY"))));
    EXPECT_EQ(Descripciones(), (QStringList{QStringLiteral("Betún negro para calzado"), QStringLiteral("Caja de 12 unidades"),
                                            QStringLiteral("Quetzales"), QStringLiteral("Precio al por mayor")}));
}

TEST_F(PreciosTienda, CadaCodigoSeEligeDeSuListaSalvoAlEliminar)
{
    Abre();
    Alt('A');
    struct Caso {
        int indice;
        const char* titulo;
        const char* elegido;
        const char* descripcion;
    } casos[] = {
        {selPRECIO_PV::Producto, "Lista de productos  (lisPRODUCTO_PV)", "ZAP005", "Betún negro para calzado"},
        // The units of the product just chosen.
        {selPRECIO_PV::Unidad, "Lista de unidades de medida por producto:  ZAP005 (lisUM_PV)", "CAJA", "Caja de 12 unidades"},
        {selPRECIO_PV::Moneda, "Lista de monedas  (lisMONEDA_PV)", "USD", "Dólares de los Estados Unidos"},
        {selPRECIO_PV::Nivel, "Lista de niveles de precios  (lisNIVEL_PRECIO_PV)", "MAY", "Precio al por mayor"},
    };
    QLineEdit* const cajas[] = {Producto(), Unidad(), Moneda(), Nivel()};
    QLabel* const descripciones[] = {forma->desPRODUCTO, forma->desUM, forma->desMONEDA, forma->desNIVEL_PRECIO};
    for (const Caso& c : casos) {
        dialogos.Guion([&c](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                if (l.Registros->Item(i)->text(0).trimmed() == QLatin1String(c.elegido)) l.Registros->setCurrentItem(l.Registros->Item(i));
            l.Botones_ButtonClick(QStringLiteral("Aceptar"));
        });
        // A double click on what the code names opens its list, as on its box, caption or picture.
        QTest::mouseDClick(descripciones[c.indice], Qt::LeftButton);
        EXPECT_TRUE(dialogos.Sin_Pendientes()) << c.titulo;
        EXPECT_EQ(cajas[c.indice]->text(), QLatin1String(c.elegido));
        EXPECT_EQ(descripciones[c.indice]->text(), QString::fromUtf8(c.descripcion));
        // The form keeps its mode and takes back its list columns once the list has closed.
        EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
        EXPECT_EQ(forma->Modo_Forma, 1);
        EXPECT_EQ(Columnas_Lista.size(), 5u);
    }

    // A list closed without a choice leaves the code; F4 in the box opens it too.
    dialogos.Guion([](QDialog& d) { static_cast<FormaLista&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); });
    QTest::keyClick(Nivel(), Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Nivel()->text(), QStringLiteral("MAY"));
    Escribe(Precio(), QStringLiteral("200"));
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Dolares(), QStringLiteral("CAM001/UNI/PUB=29.50000 ZAP005/CAJA/MAY=200.00000"));

    // Nothing opens in delete mode.
    Alt('E');
    for (int i = 0; i < 4; ++i) QTest::mouseDClick(forma->CONLIS[i], Qt::LeftButton);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

}  // namespace
