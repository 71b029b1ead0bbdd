// The product form's supplier conditions (tab "Existencia"): one grid column per supplier, added
// by code, read back, checked, saved and removed with the product's save.
#include "inventory/tests/PruebaProducto.h"

#include "frame/db/Literales.h"

#include <QDate>
#include <QPushButton>
#include <QTest>

namespace {

class Proveedores : public PruebaProducto {
protected:
    // The product shown in modify mode on the tab "Existencia".
    void Agrega(const char* proveedor)
    {
        Caja("CODIGO_PROVEEDOR")->clear();
        QTest::keyClicks(Caja("CODIGO_PROVEEDOR"), QLatin1String(proveedor));
        Campo<QPushButton>("cmdNewCol")->click();
    }
    QStringList Encabezados()
    {
        QStringList r;
        for (int c = 1; c <= Rejilla("PRODPROV")->MaxCols(); ++c) r << Rejilla("PRODPROV")->Celda_Texto(c, 0);
        return r;
    }
    // Rows 1 to 10 of a column.
    QStringList Columna(int c) { return Textos_Columna(Rejilla("PRODPROV"), c); }
    QString Guardados()
    {
        return bd->Valor(QStringLiteral(
            "SELECT string_agg(concat_ws('|', CODIGO_PROVEEDOR, MINIMO_COMPRA, MULTIPLO_COMPRA, CODIGO_BARRAS, "
            "COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA, FECHA_ULTIMA_COMPRA, RELACION_VIGENTE), ';' "
            "ORDER BY CODIGO_PROVEEDOR) FROM IN_PRODUCTO_PROVEEDOR WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = 'P001'"));
    }
    void Condiciones_Guardadas()
    {
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, MINIMO_COMPRA, "
            "MULTIPLO_COMPRA, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA, FECHA_ULTIMA_COMPRA, "
            "RELACION_VIGENTE) VALUES ('E01', 'P001', 7, 12, 6, NULL, 'S-7', 'M', 2, '2026-03-05', 0), "
            "('E01', 'P001', 4, 10, 5, '7504', 'C-4', NULL, 15, NULL, 1), "
            "('E01', 'P002', 4, 2.5, 1, NULL, NULL, 'A', 1, NULL, 1)"));
    }
};

TEST_F(Proveedores, DosProveedoresAgregadosSeGrabanConSusCondiciones)
{
    Modifica("P001", selPRODUCTO::Existencia);
    Grid* g = Rejilla("PRODPROV");
    ASSERT_TRUE(g->isEnabled());
    EXPECT_EQ(Encabezados(), QStringList{QStringLiteral("Proveedores -->")});
    EXPECT_EQ(Columna(1), (QStringList{"Descripción corta", "Mínimo compra", "Múltiplo pedido", "Código barras",
                                       "Código proveedor", "Tipo tiempo", "Tiempo entrega", "Ultima compra",
                                       "Estado relación", "** Eliminar **"}));

    Agrega("4");
    EXPECT_EQ(Encabezados(), (QStringList{"Proveedores -->", "4"}));
    EXPECT_EQ(Columna(2), (QStringList{"Cuatro", "", "", "", "", "", "", "", "", "0"}));
    EXPECT_EQ(g->ActiveCol(), 2);
    EXPECT_EQ(g->ActiveRow(), 2);
    EXPECT_EQ(g->Tipo(2, 10), Celda_Casilla);
    for (int fila : {1, 8}) EXPECT_TRUE(g->Bloqueada(2, fila)) << fila;
    Escribe_Celda(g, 2, 2, QStringLiteral("10"));
    Escribe_Celda(g, 2, 3, QStringLiteral("5"));
    Escribe_Celda(g, 2, 4, QStringLiteral("7504"));
    Escribe_Celda(g, 2, 5, QStringLiteral("C-4"));
    Escribe_Celda(g, 2, 7, QStringLiteral("150"));
    EXPECT_EQ(g->Celda_Texto(2, 7), QStringLiteral("15")) << "a lead time runs from 0 to 99";
    Elige_Celda(g, 2, 9, QStringLiteral("1"), forma);

    // The unit of the lead time is required.
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: 4")});
    EXPECT_EQ(Guardados(), QString());
    Elige_Celda(g, 2, 6, QStringLiteral("D"), forma);

    Agrega("7");
    EXPECT_EQ(Encabezados(), (QStringList{"Proveedores -->", "4", "7"}));
    EXPECT_EQ(g->Celda_Texto(3, 1), QStringLiteral("Siete"));
    Escribe_Celda(g, 3, 2, QStringLiteral("12"));
    Elige_Celda(g, 3, 6, QStringLiteral("M"), forma);
    Escribe_Celda(g, 3, 7, QStringLiteral("2"));
    Elige_Celda(g, 3, 9, QStringLiteral("0"), forma);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardados(), QStringLiteral("4|10.00000|5.00000|7504|C-4|D|15|1;7|12.00000|M|2|0"));
    // The open tab is read again from the database.
    EXPECT_EQ(Encabezados(), (QStringList{"Proveedores -->", "4", "7"}));
    EXPECT_EQ(Columna(2), (QStringList{"Cuatro", "10", "5", "7504", "C-4", "D: Días", "15", "", "1: Vigente", "0"}));
}

TEST_F(Proveedores, ProveedorInexistenteODuplicadoNoAgregaColumna)
{
    Modifica("P001", selPRODUCTO::Existencia);
    Grid* g = Rejilla("PRODPROV");
    Agrega("4");
    Escribe_Celda(g, 2, 2, QStringLiteral("3"));
    // Only digits reach the box.
    QTest::keyClicks(Caja("CODIGO_PROVEEDOR"), QStringLiteral("a-7b"));
    EXPECT_EQ(Caja("CODIGO_PROVEEDOR")->text(), QStringLiteral("47"));

    const QString no_existe =
        QStringLiteral("El proveedor que desea agregar NO EXISTE, utilice DblClick para visualizar la lista de proveedores");
    // The pick list hands over whatever it holds: a code that is no number is no supplier.
    for (const char* codigo : {"99", "", "abc", "4 or 1=1", "2147483648"}) {
        forma->NuevaCol(QLatin1String(codigo), false);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{no_existe}) << codigo;
        EXPECT_EQ(g->MaxCols(), 2) << codigo;
    }
    EXPECT_EQ(QApplication::focusWidget(), Caja("CODIGO_PROVEEDOR"));

    Agrega("7");
    for (const char* codigo : {"4", "004"}) {
        g->Activa(3, 5);
        forma->NuevaCol(QLatin1String(codigo), false);
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("El proveedor que desea agregar ya existe, cambie los valores relacionados o eliminelo")});
        EXPECT_EQ(g->MaxCols(), 3);
        EXPECT_EQ(g->ActiveCol(), 2);
        EXPECT_EQ(g->ActiveRow(), 2);
    }
    EXPECT_EQ(g->Celda_Texto(2, 2), QStringLiteral("3"));

    // A service has no supplier conditions at all.
    Alt('C');
    Muestra("P003");
    EXPECT_FALSE(Pestanas()->isTabEnabled(selPRODUCTO::Existencia));
    EXPECT_TRUE(Campo<QGroupBox>("frmproveedor")->isHidden());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Proveedores, CondicionesLeidasConLosDecimalesDelTipo)
{
    Condiciones_Guardadas();
    Abre();
    Pestanas()->setCurrentIndex(selPRODUCTO::Existencia);
    Muestra("P001");
    Grid* g = Rejilla("PRODPROV");
    EXPECT_EQ(Encabezados(), (QStringList{"Proveedores -->", "4", "7"}));
    EXPECT_EQ(Columna(3), (QStringList{"Siete", "12", "6", "", "S-7", "M: Meses", "2", Formatea_Fecha_Usuario(QDate(2026, 3, 5)),
                                       "0: No vigente", "0"}));
    // Nothing can be typed while only looking.
    EXPECT_TRUE(g->Bloqueada(3, 2));
    EXPECT_NE(QApplication::focusWidget(), g);

    // Telas count in hundredths.
    Muestra("P002");
    EXPECT_EQ(Encabezados(), (QStringList{"Proveedores -->", "4"}));
    EXPECT_EQ(g->Celda_Texto(2, 2), QStringLiteral("2.50"));
    EXPECT_EQ(g->Formato(2, 3).decimales, 2);
    EXPECT_EQ(g->Formato(2, 7).decimales, 0);
}

TEST_F(Proveedores, ProveedorMarcadoSeEliminaAlGrabar)
{
    Condiciones_Guardadas();
    Modifica("P001", selPRODUCTO::Existencia);
    Grid* g = Rejilla("PRODPROV");
    ASSERT_EQ(Encabezados(), (QStringList{"Proveedores -->", "4", "7"}));
    // A right click on the box marks the supplier; one on another cell marks nothing.
    const auto derecho = [g](int col, int fila) {
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualItemRect(g->item(fila - 1, col - 1)).center());
    };
    derecho(3, 9);
    derecho(2, 10);
    EXPECT_EQ(g->Valor_Casilla(2, 10), 1);
    EXPECT_EQ(g->Celda_Texto(3, 9), QStringLiteral("0: No vigente"));
    // A marked supplier may be left incomplete (4 has no unit of lead time): it is not written.
    Escribe_Celda(g, 3, 3, QStringLiteral("3"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The date of the last purchase is the purchases' own: the save leaves it.
    EXPECT_EQ(Guardados(), QStringLiteral("7|12.00000|3.00000|S-7|M|2|2026-03-05|0"));
    EXPECT_EQ(Encabezados(), (QStringList{"Proveedores -->", "7"}));
}

}  // namespace
