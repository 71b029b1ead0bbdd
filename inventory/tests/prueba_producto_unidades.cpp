// The product form's units of measure and associated products, through the form as a user works
// it, against the real database.
#include "frame/forms/FormaLista.h"
#include "inventory/tests/PruebaProducto.h"

#include <QKeyEvent>

namespace {

class Unidades : public PruebaProducto {
protected:
    // A new product of the given type with every header field it needs, on the units tab.
    void Nuevo(const char* codigo, const char* tipo)
    {
        Opcion("Agregar");
        Caja("CODIGO_PRODUCTO")->setText(QLatin1String(codigo));
        Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setPlainText(QStringLiteral("Producto nuevo"));
        Lista("SUGERENCIA_COMPRA")->setCurrentIndex(1);
        const std::pair<const char*, const char*> codigos[] = {{"CODIGO_TIPO_PROD", tipo}, {"CODIGO_TIPO_SUBCODIGO", "NAD"},
                                                               {"CODIGO_FAMILIA", "A"}, {"CODIGO_SUBFAMILIA", "GRA"},
                                                               {"CODIGO_MARCA", "ALF"}};
        for (const auto& [caja, valor] : codigos) Caja(caja)->setText(QLatin1String(valor));
        Pestanas()->setCurrentIndex(selPRODUCTO::Unidades);
    }
    // Units of a product as "code|description|short|factor|state|use" in code order.
    QString Unidades_De(const char* producto)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', rtrim(U.CODIGO_UM), DESCRIPCION_UM, "
                                        "coalesce(DESCRIPCION_CORTA_UM, '-'), FACTOR_CONVERSION, ESTADO_UM, coalesce(USO_UM, '-')), "
                                        "';' ORDER BY U.CODIGO_UM) FROM IN_PRODUCTO_UM U LEFT JOIN IN_PRODUCTO_UM_FUNCION F "
                                        "USING (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM) WHERE U.CODIGO_EMPRESA = 'E01' "
                                        "AND U.CODIGO_PRODUCTO = '%1'")
                             .arg(QLatin1String(producto)));
    }
    QString Asociados_De(const char* producto)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', PRODUCTO_ASOCIADO, coalesce(rtrim(CODIGO_UM), '-'), "
                                        "coalesce(CANTIDAD_ASOCIADA::text, '-')), ';' ORDER BY PRODUCTO_ASOCIADO) "
                                        "FROM IN_PRODUCTO_ASOCIADO WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = '%1'")
                             .arg(QLatin1String(producto)));
    }
    // Typed from the keyboard into a cell reached without the mouse, which on a narrow list cell
    // would press its button.
    void Teclea_Celda(Grid* grid, int col, int fila, const QString& texto)
    {
        grid->setFocus();
        grid->Activa(col, fila);
        for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        grid->Termina_Edicion();
    }
    QStringList Fila_Grid(Grid* grid, int fila)
    {
        QStringList r;
        for (int c = 1; c <= grid->MaxCols(); ++c) r << grid->Celda_Texto(c, fila);
        return r;
    }
};

TEST_F(Unidades, UnProductoNuevoGuardaSuUnidadDeStockYOtraConSuUso)
{
    Abre();
    Nuevo("N1", "ABA");
    Grid* um = Rejilla("UM");
    ASSERT_EQ(um->MaxRows(), 2);
    EXPECT_EQ(Fila_Grid(um, 1), (QStringList{"UN", "Unidad Stock", "Stock", "1", "A: Activa", ""}));
    EXPECT_EQ(Fila_Grid(um, 2), (QStringList{"", "", "", "", "", ""}));
    // The code is typed in capitals; a description keeps its colon.
    Escribe_Celda(um, 1, 2, QStringLiteral("cj"));
    Escribe_Celda(um, 2, 2, QStringLiteral("Caja: 12"));
    Escribe_Celda(um, 3, 2, QStringLiteral("Caja"));
    Escribe_Celda(um, 4, 2, QStringLiteral("12"));
    Elige_Celda(um, 5, 2, QStringLiteral("A"), forma);
    Elige_Celda(um, 6, 2, QStringLiteral("INVC"), forma);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Unidades_De("N1"), QStringLiteral("CJ|Caja: 12|Caja|12.00000|A|INVC ;UN|Unidad Stock|Stock|1.00000|A|-"));
}

TEST_F(Unidades, ModificarCambiaElFactorYLosUsos)
{
    Abre();
    Muestra("P001");
    Opcion("Modificar");
    Pestanas()->setCurrentIndex(selPRODUCTO::Unidades);
    Grid* um = Rejilla("UM");
    // Stock unit first; the grid keeps a row to type into.
    EXPECT_EQ(Fila_Grid(um, 1), (QStringList{"UN", "Unidad", "Unidad", "1", "A: Activa", "INVT : Todas las transacciones de inventario"}));
    EXPECT_EQ(Fila_Grid(um, 2), (QStringList{"CJ", "Caja de 12", "Caja", "12", "A: Activa", "INVC : Compras de mercadería"}));
    EXPECT_EQ(um->MaxRows(), 3);
    Escribe_Celda(um, 4, 2, QStringLiteral("24"));
    Elige_Celda(um, 6, 2, QStringLiteral("INVE"), forma);
    Elige_Celda(um, 6, 1, QString(), forma);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Unidades_De("P001"), QStringLiteral("CJ|Caja de 12|Caja|24.00000|A|INVE ;UN|Unidad|Unidad|1.00000|A|-"));
    // The tab's grid is read again as stored.
    EXPECT_EQ(um->Celda_Texto(6, 1), QString());
    EXPECT_EQ(um->Celda_Texto(4, 2), QStringLiteral("24"));
}

TEST_F(Unidades, UnaUnidadGuardadaSeBorraAlInstanteSoloConSi)
{
    Abre();
    Muestra("P001");
    Opcion("Modificar");
    Pestanas()->setCurrentIndex(selPRODUCTO::Unidades);
    Grid* um = Rejilla("UM");
    const QString todas = Unidades_De("P001");

    // Typing over a stored code, No: the stored unit stays and the typing opens a row above it.
    dialogos.Responde(Boton_No);
    Escribe_Celda(um, 1, 2, QStringLiteral("KG"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la unidad de medida: CJ?")});
    EXPECT_EQ(Textos_Columna(um, 1), (QStringList{"UN", "KG", "CJ", ""}));
    EXPECT_EQ(Unidades_De("P001"), todas);

    // Shift+Del, No: the row stays.
    um->setFocus();
    um->Activa(1, 3);
    dialogos.Responde(Boton_No);
    QTest::keyClick(um, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la unidad de medida: CJ?")});
    EXPECT_EQ(Textos_Columna(um, 1), (QStringList{"UN", "KG", "CJ", ""}));
    EXPECT_EQ(Unidades_De("P001"), todas);

    // Shift+Del, Yes: gone at once with its use, before any save.
    dialogos.Responde(Boton_Si);
    QTest::keyClick(um, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Textos_Columna(um, 1), (QStringList{"UN", "KG", "", ""}));
    EXPECT_EQ(Unidades_De("P001"), QStringLiteral("UN|Unidad|Unidad|1.00000|A|INVT "));

    // Typing over a stored code, Yes: gone at once, the new code typed in place.
    dialogos.Responde(Boton_Si);
    Escribe_Celda(um, 1, 1, QStringLiteral("PZ"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la unidad de medida: UN?")});
    EXPECT_EQ(Textos_Columna(um, 1), (QStringList{"PZ", "KG", "", ""}));
    EXPECT_EQ(Unidades_De("P001"), QString());
}

TEST_F(Unidades, UnaUnidadIncompletaNoGuardaNada)
{
    Abre();
    Nuevo("N2", "ABA");
    Grid* um = Rejilla("UM");
    Escribe_Celda(um, 1, 2, QStringLiteral("CJ"));
    Escribe_Celda(um, 2, 2, QStringLiteral("Caja"));
    Elige_Celda(um, 5, 2, QStringLiteral("A"), forma);
    Pestanas()->setCurrentIndex(selPRODUCTO::General);
    const QString antes = bd->Huella();
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: FACTOR CONVERSIÓN")});
    EXPECT_EQ(Pestanas()->currentIndex(), selPRODUCTO::Unidades);
    EXPECT_EQ(um->ActiveRow(), 2);
    EXPECT_EQ(um->ActiveCol(), 4);
    EXPECT_EQ(bd->Huella(), antes);
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
}

TEST_F(Unidades, ElFactorLlevaLosDecimalesDelTipoDeProducto)
{
    Abre();
    const struct {
        const char* producto;
        int decimales;
        const char* factor;
    } casos[] = {{"P002", 2, "1.00"}, {"P001", 0, "1"}};
    for (const auto& caso : casos) {
        Muestra(caso.producto);
        EXPECT_EQ(Rejilla("UM")->Formato(4, 1).decimales, caso.decimales) << caso.producto;
        EXPECT_EQ(Rejilla("UM")->Celda_Texto(4, 1), QLatin1String(caso.factor)) << caso.producto;
    }
}

TEST_F(Unidades, LosAsociadosSeEligenOSeTecleanYSeGuardan)
{
    Abre();
    Muestra("P001");
    Opcion("Modificar");
    Pestanas()->setCurrentIndex(selPRODUCTO::Asociados);
    Grid* aso = Rejilla("ASOCIADO");
    // Picked from the list, which leaves the product itself out.
    QStringList ofrecidos;
    dialogos.Guion([&ofrecidos](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i) ofrecidos << l.Registros->Item(i)->text(0).trimmed();
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    Q_EMIT aso->Doble_Click(1, 1);
    EXPECT_EQ(ofrecidos, (QStringList{"P002", "P003"}));
    EXPECT_EQ(aso->Celda_Texto(1, 1), QStringLiteral("P002"));
    EXPECT_EQ(aso->Celda_Texto(2, 1), QStringLiteral("Camisa"));
    EXPECT_EQ(aso->Lista_Combo(3, 1), (QStringList{"UN: Unidad", "     : Sin UM asociada"}));
    EXPECT_EQ(aso->Formato(4, 1).decimales, 2);
    Elige_Celda(aso, 3, 1, QStringLiteral("UN"), forma);
    Escribe_Celda(aso, 4, 1, QStringLiteral("2.5"));
    // Down on the last row opens the next one.
    QTest::keyClick(aso, Qt::Key_Down);
    ASSERT_EQ(aso->MaxRows(), 2);
    // Typed: a service without units; no quantity.
    Teclea_Celda(aso, 1, 2, QStringLiteral("p003"));
    EXPECT_EQ(aso->Celda_Texto(2, 2), QStringLiteral("Instalación"));
    Escribe_Celda(aso, 4, 2, QStringLiteral("0"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Asociados_De("P001"), QStringLiteral("P002|UN|2.50000;P003|-|-"));
    EXPECT_EQ(Textos_Columna(aso, 1), (QStringList{"P002", "P003", ""}));

    // A code that is no product shows no description and the save refuses it.
    Pulsa_Celda(aso, 4, 2);
    QTest::keyClick(aso, Qt::Key_Down);
    Teclea_Celda(aso, 1, 3, QStringLiteral("ZZ9"));
    EXPECT_EQ(aso->Celda_Texto(2, 3), QString());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    const QString antes = bd->Huella();
    Acepta();
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("Se detectó que el valor de"))) << textos.first().toStdString();
    EXPECT_EQ(bd->Huella(), antes);
    EXPECT_EQ(aso->ActiveRow(), 3);
}

}  // namespace
