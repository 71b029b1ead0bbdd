// The till's product enquiry on the demo store database: a product's general data, its stock in
// total, per warehouse and per location of the warehouse the cursor is on, its units and
// associated products; looked up by the code the till types or from the product list.
#include "frame/forms/FormaLista.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "pos/conPRODUCTO_PV.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

namespace {

const QString Titulo = QStringLiteral("Consulta de productos y servicios  (conPRODUCTO_PV)");

class ConsultaProductoPV : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // A product with two quantity decimals and stock, one whose stock adds to nothing, and
        // stock of the shirt in a warehouse the store does not keep.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Consulta');"
            "INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, EXENTO_IVA, DESCUENTO_PRODUCTO,"
            " DECIMALES_CANTIDAD, DECIMALES_PRECIO, TIPO_PRODUCTO) VALUES ('01', 'TELA01', 'Tela por metro', 'S', 5, 2, 2, 'P'),"
            " ('01', 'NADA01', 'Sin existencia', 'N', 0, 2, 2, 'P');"
            "INSERT INTO PV_PRODUCTO_UM VALUES ('01', 'TELA01', 'MT', 'Metro', 1);"
            "INSERT INTO PV_BODEGA_PRODUCTO VALUES ('01', 'PRI', 'TELA01', 1234.5, 0, 0), ('01', 'PRI', 'NADA01', 0, 0, 0),"
            " ('01', 'XXX', 'CAM001', 4, 1, 0);"
            "INSERT INTO PV_UBICACION_PRODUCTO VALUES ('01', 'PRI', 'A-02', 'TELA01', 1234.5, 0, 0);")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("01");
        Forma_Principal = &ventana;
        Borra_Configuracion(Titulo);
        for (const char* sufijo : {"_BOD", "_UBI", "_UM", "_ASO"}) Borra_Configuracion(QStringLiteral("conPRODUCTO_PV") + QLatin1String(sufijo));
    }
    void TearDown() override
    {
        if (forma) forma->close();
        QApplication::processEvents();
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    void Abre(const QString& producto)
    {
        Intercambio intercambio;
        Apila_Valor(producto);
        forma = new conPRODUCTO_PV;
        forma->show();
        forma->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    }
    template <typename T> T* Campo(const char* nombre) { return forma->findChild<T*>(QLatin1String(nombre)); }
    QString Texto(const char* nombre) { return Campo<QLineEdit>(nombre)->text(); }
    QStringList Globales()
    {
        return {Texto("DISPONIBLE_PRODUCTO"), Texto("RESERVA_PRODUCTO"), Texto("TRANSITO_PRODUCTO"), Texto("TOTAL")};
    }
    // Each row of a grid, its cells joined by "|".
    QStringList Filas(const char* nombre)
    {
        Grid* g = Campo<Grid>(nombre);
        QStringList r;
        for (int f = 1; f <= g->MaxRows(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= g->MaxCols(); ++c) celdas << g->Celda_Texto(c, f);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    void Busca(const QString& codigo)
    {
        Campo<QLineEdit>("BUSQUEDA")->setFocus();
        QTest::keyClicks(Campo<QLineEdit>("BUSQUEDA"), codigo);
        QTest::keyClick(Campo<QLineEdit>("BUSQUEDA"), Qt::Key_Return);
    }

    VentanaPrueba ventana;
    QPointer<conPRODUCTO_PV> forma;
};

TEST_F(ConsultaProductoPV, MuestraLaExistenciaPorBodegaYUbicacionYLasReferencias)
{
    Abre(QStringLiteral("CAM001"));
    EXPECT_EQ(forma->windowTitle(), Titulo);
    EXPECT_EQ(Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->toPlainText(), QStringLiteral("Camisa Oxford manga larga"));
    EXPECT_EQ((QStringList{Texto("EXENTO_IVA"), Texto("DESCUENTO_PRODUCTO"), Texto("CODIGO_BARRAS"), Texto("COD_PRODUCTO_PROVEEDOR"),
                           Texto("DECIMALES_CANTIDAD"), Texto("DECIMALES_PRECIO"), Texto("TIPO_PRODUCTO")}),
              (QStringList{QStringLiteral("NO es exento"), QStringLiteral("0.00"), QStringLiteral("7401234500001"),
                           QStringLiteral("DC-OXF-01"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Producto")}));
    // Stock of a warehouse the store does not keep counts in the total only.
    EXPECT_EQ(Globales(), (QStringList{QStringLiteral("34"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("35")}));
    EXPECT_EQ(Filas("BODEGA"), (QStringList{QStringLiteral("ALM: Almacén de la tienda|6|0|0|6"),
                                            QStringLiteral("PRI: Bodega principal|24|0|0|24")}));
    EXPECT_EQ(Filas("UBICACION"), QStringList{QStringLiteral("R-01: Rack de devoluciones|6|0|0|6")});
    // Moving to the second warehouse shows its locations; leaving the grid keeps them.
    Grid* bodegas = Campo<Grid>("BODEGA");
    Pulsa_Celda(bodegas, 1, 2);
    EXPECT_EQ(Filas("UBICACION"), QStringList{QStringLiteral("A-01: Pasillo A, estante 1: ropa|24|0|0|24")});
    Campo<QLineEdit>("BUSQUEDA")->setFocus();
    EXPECT_EQ(Filas("UBICACION"), QStringList{QStringLiteral("A-01: Pasillo A, estante 1: ropa|24|0|0|24")});

    // The references of the shoe: its unit and the polish sold with it, by the typed code.
    Busca(QStringLiteral("zap001"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QStringLiteral("ZAP001"));
    EXPECT_TRUE(Texto("BUSQUEDA").isEmpty());
    QTest::keyClick(Campo<QTabWidget>("Producto")->tabBar(), Qt::Key_Down);
    EXPECT_EQ(Campo<QTabWidget>("Producto")->currentIndex(), conPRODUCTO_PV::Referencia);
    EXPECT_EQ(Filas("UM"), QStringList{QStringLiteral("UNI|Unidad|1")});
    EXPECT_EQ(Filas("ASOCIADO"), QStringList{QStringLiteral("ZAP005|Betún negro para calzado|UNI: Unidad|1")});
}

TEST_F(ConsultaProductoPV, LasCifrasLlevanLosDecimalesDelProducto)
{
    Abre(QString());
    EXPECT_TRUE(Texto("CODIGO_PRODUCTO").isEmpty());
    EXPECT_EQ(Filas("BODEGA"), QStringList());
    Busca(QStringLiteral("TELA01"));
    EXPECT_EQ(Globales(), (QStringList{QStringLiteral("1,234.50"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                       QStringLiteral("1,234.50")}));
    EXPECT_EQ(Filas("UBICACION"), QStringList{QStringLiteral("A-02: Pasillo A, estante 2: ropa|1234.50|0.00|0.00|1234.50")});
    EXPECT_EQ(Texto("EXENTO_IVA"), QStringLiteral("SI es exento"));

    // Stock that adds to nothing: zeros in the boxes and no warehouse rows.
    Busca(QStringLiteral("NADA01"));
    EXPECT_EQ(Globales(), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(Filas("BODEGA"), QStringList());
    EXPECT_EQ(Filas("UBICACION"), QStringList());

    // A code of no product: the message, the typed code kept, the rest as it was.
    Busca(QStringLiteral("NOEXISTE"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_TRUE(Texto("CODIGO_PRODUCTO").isEmpty());
    EXPECT_EQ(Texto("BUSQUEDA"), QStringLiteral("NOEXISTE"));
    EXPECT_EQ(Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->toPlainText(), QStringLiteral("Sin existencia"));
    // Closing with the code still typed searches no more.
    forma->close();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(ConsultaProductoPV, ElProductoSeEligeDeLaListaYElMarcoGeneralSeRecuerda)
{
    Abre(QString());
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
            if (l.Registros->Item(i)->text(0).trimmed() == QStringLiteral("PAN002")) l.Registros->setCurrentItem(l.Registros->Item(i));
        l.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    QTest::keyClick(Campo<QLineEdit>("BUSQUEDA"), Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QStringLiteral("PAN002"));
    EXPECT_EQ(Globales(), (QStringList{QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("30")}));

    // Collapsed, the general frame shows only its first row, and so it opens again.
    Campo<QCheckBox>("GRAL")->setChecked(false);
    EXPECT_FALSE(Campo<QLineEdit>("EXENTO_IVA")->isVisible());
    forma->close();
    QApplication::processEvents();
    Abre(QStringLiteral("PAN002"));
    EXPECT_FALSE(Campo<QCheckBox>("GRAL")->isChecked());
    EXPECT_FALSE(Campo<QLineEdit>("EXENTO_IVA")->isVisible());
    EXPECT_TRUE(Campo<QLineEdit>("CODIGO_PRODUCTO")->isVisible());

    // Another company empties what the window showed for the company of its last search.
    Busca(QStringLiteral("PAN002"));
    forma->Refresh_data();
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QStringLiteral("PAN002"));
    ventana.empresa = QStringLiteral("02");
    forma->Refresh_data();
    EXPECT_TRUE(Texto("CODIGO_PRODUCTO").isEmpty());
    EXPECT_TRUE(Texto("TOTAL").isEmpty());
    EXPECT_EQ(Filas("BODEGA"), QStringList());
}

}  // namespace
