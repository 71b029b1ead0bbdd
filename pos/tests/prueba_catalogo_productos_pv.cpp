// The store's product form on a real store database: a product saved with its units in one
// transaction, the units' codes and descriptions as they are stored, the refusals that leave
// nothing written, and a stored unit removed at once from the grid.
#include "frame/ui/Dialogos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "pos/selPRODUCTO_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/ManosGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class ProductosPV : public PruebaCatalogoTienda<selPRODUCTO_PV> {
protected:
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM PV_PRODUCTO_UM WHERE CODIGO_PRODUCTO LIKE 'TEL%';"
                               "DELETE FROM PV_PRODUCTO WHERE CODIGO_PRODUCTO LIKE 'TEL%';"));
        Borra_Configuracion(QStringLiteral(" Productos (selPRODUCTO_PV)"));
        Borra_Configuracion(QStringLiteral("selPRODUCTO_PV"));
    }
    // Company, code, description, barcode, supplier's code, VAT, discount, decimals and nature.
    QString Producto(const char* codigo)
    {
        return Valor(QStringLiteral("SELECT DESCRIPCION_PRODUCTO || '|' || coalesce(CODIGO_BARRAS, 'Null') || '|' || "
                                    "coalesce(COD_PRODUCTO_PROVEEDOR, 'Null') || '|' || EXENTO_IVA || '|' || "
                                    "DESCUENTO_PRODUCTO || '|' || DECIMALES_CANTIDAD || '|' || DECIMALES_PRECIO || '|' || "
                                    "TIPO_PRODUCTO FROM PV_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = '%1'")
                         .arg(QLatin1String(codigo)));
    }
    QString Unidades(const char* codigo)
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_UM) || '|' || DESCRIPCION_UM || '|' || "
                                    "FACTOR_CONVERSION, ';' ORDER BY CODIGO_UM), '') FROM PV_PRODUCTO_UM "
                                    "WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = '%1'")
                         .arg(QLatin1String(codigo)));
    }
    void Muestra(const char* codigo)
    {
        const int fila = static_cast<int>(Codigos().indexOf(QLatin1String(codigo))) + 1;
        ASSERT_GT(fila, 0) << codigo;
        forma->Registros->setCurrentItem(forma->Registros->Item(fila));
    }
    void Escribe(const char* campo, const QString& texto)
    {
        auto* caja = Campo<QLineEdit>(campo);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Delete);
        QTest::keyClicks(caja, texto);
    }
    // Writes a unit into the row, adding rows up to it.
    void Unidad(int fila, const QString& codigo, const QString& descripcion, const QString& factor)
    {
        while (forma->UM->MaxRows() < fila) Agrega_Fila(forma->UM, true);
        if (!codigo.isEmpty()) Escribe_Celda(forma->UM, 1, fila, codigo);
        if (!descripcion.isEmpty()) Escribe_Celda(forma->UM, 2, fila, descripcion);
        if (!factor.isEmpty()) Escribe_Celda(forma->UM, 3, fila, factor);
    }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO"); }
    QString Texto(const char* campo) { return Campo<QLineEdit>(campo)->text(); }
    QString Combo(const char* campo) { return Campo<QComboBox>(campo)->currentText(); }
    QString Modo() { return forma->Mantenimiento->title(); }
};

TEST_F(ProductosPV, ElProductoSeGrabaConSusUnidadesYSeEliminaConTodas)
{
    Comprueba_Opcion("B_PRODUCTO", "selPRODUCTO_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Productos (selPRODUCTO_PV)"));
    Comprueba_Etiquetas({{"CODIGO_PRODUCTO", "Código :"}, {"DESCRIPCION_PRODUCTO", "Descripción :"},
                         {"CODIGO_BARRAS", "Código de barras :"}, {"COD_PRODUCTO_PROVEEDOR", "Código del proveedor :"},
                         {"DECIMALES_CANTIDAD", "Decimales en cantidad :"}, {"DECIMALES_PRECIO", "Decimales en precio :"},
                         {"EXENTO_IVA", "Exento de I.V.A. :"}, {"DESCUENTO_PRODUCTO", "% Descuento :"},
                         {"TIPO_PRODUCTO", "Naturaleza :"}});
    EXPECT_EQ(forma->frmUM->title(), QStringLiteral("Unidades de medida"));
    Comprueba_Detalle_Cabe({forma->UM, Campo<QWidget>("TIPO_PRODUCTO")});
    EXPECT_EQ(Textos_Columna(forma->UM, 0).size(), 2);
    QStringList titulos;
    for (int c = 1; c <= forma->UM->MaxCols(); ++c) titulos << forma->UM->Celda_Texto(c, 0);
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Factor")}));
    // The company's products by code; the first one shown with its unit, then the blank row.
    EXPECT_EQ(Codigos().size(), 20);
    EXPECT_EQ(Codigos().front(), QStringLiteral("CAM001"));
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QStringLiteral("CAM001"));
    EXPECT_EQ(Texto("CODIGO_BARRAS"), QStringLiteral("7401234500001"));
    EXPECT_EQ(Combo("EXENTO_IVA"), QStringLiteral("N: No es exento"));
    EXPECT_EQ(Combo("TIPO_PRODUCTO"), QStringLiteral("P: Producto"));
    EXPECT_EQ(Textos_Columna(forma->UM, 1), (QStringList{QStringLiteral("UNI"), QString()}));

    // A new product starts with the decimals and the nature of the product shown last.
    Muestra("REP001");
    EXPECT_EQ(Combo("TIPO_PRODUCTO"), QStringLiteral("S: Servicio"));
    Alt('A');
    EXPECT_TRUE(Campo<QLineEdit>("CODIGO_PRODUCTO")->hasFocus());
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QString());
    EXPECT_EQ(Texto("DECIMALES_CANTIDAD"), QStringLiteral("0"));
    EXPECT_EQ(Texto("DECIMALES_PRECIO"), QStringLiteral("2"));
    EXPECT_EQ(Combo("TIPO_PRODUCTO"), QStringLiteral("S: Servicio"));
    EXPECT_EQ(Combo("EXENTO_IVA"), QStringLiteral("N: No es exento"));
    EXPECT_EQ(Texto("DESCUENTO_PRODUCTO"), QStringLiteral("0.000"));
    EXPECT_EQ(Textos_Columna(forma->UM, 1), QStringList{QString()});

    QTest::keyClicks(Campo<QLineEdit>("CODIGO_PRODUCTO"), QStringLiteral("tel001"));
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QStringLiteral("TEL001"));
    Descripcion()->setPlainText(QStringLiteral("Tela de algodón"));
    Escribe("DECIMALES_CANTIDAD", QStringLiteral("2"));
    Campo<QComboBox>("TIPO_PRODUCTO")->setCurrentIndex(0);
    Escribe("DESCUENTO_PRODUCTO", QStringLiteral("5"));
    // A blank row is not stored; a unit's code is what comes before a colon, its description is
    // kept whole; of two rows with one code the lower one wins.
    Unidad(1, QStringLiteral("m"), QStringLiteral("Metro"), QStringLiteral("1"));
    EXPECT_EQ(Texto("DESCUENTO_PRODUCTO"), QStringLiteral("5.00"));
    Unidad(3, QStringLiteral("rl:x"), QStringLiteral("Rollo: 50 m"), QStringLiteral("50"));
    Unidad(4, QStringLiteral("RL"), QStringLiteral("Rollo: 40 m"), QStringLiteral("40.5"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Producto("TEL001"), QStringLiteral("Tela de algodón|Null|Null|N|5.00|2|2|P"));
    EXPECT_EQ(Unidades("TEL001"), QStringLiteral("M|Metro|1.00000;RL|Rollo: 40 m|40.50000"));
    // Still adding, ready for the next product.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QString());
    EXPECT_EQ(Textos_Columna(forma->UM, 1), QStringList{QString()});

    // Changing it rewrites the product and its units by their codes.
    Alt('L');
    Muestra("TEL001");
    EXPECT_EQ(Textos_Columna(forma->UM, 1), (QStringList{QStringLiteral("M"), QStringLiteral("RL"), QString()}));
    Alt('M');
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_FALSE(Campo<QLineEdit>("CODIGO_PRODUCTO")->isEnabled());
    Descripcion()->setPlainText(QStringLiteral("Tela"));
    Campo<QComboBox>("EXENTO_IVA")->setCurrentIndex(0);
    Escribe_Celda(forma->UM, 2, 1, QStringLiteral("Metro lineal"));
    Unidad(3, QStringLiteral("CJ"), QStringLiteral("Caja"), QStringLiteral("12"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Producto("TEL001"), QStringLiteral("Tela|Null|Null|S|5.00|2|2|P"));
    EXPECT_EQ(Unidades("TEL001"), QStringLiteral("CJ|Caja|12.00000;M|Metro lineal|1.00000;RL|Rollo: 40 m|40.50000"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));

    // Deleting it takes every unit with it; the first product is shown afterwards.
    Alt('E');
    EXPECT_TRUE(forma->UM->Bloqueada(1, 1));
    EXPECT_FALSE(Descripcion()->isEnabled());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Producto("TEL001"), QString());
    EXPECT_EQ(Unidades("TEL001"), QString());
    EXPECT_EQ(Texto("CODIGO_PRODUCTO"), QStringLiteral("CAM001"));
    EXPECT_EQ(Codigos().size(), 20);
}

TEST_F(ProductosPV, UnRechazoNoDejaNadaDelProductoNiDeSusUnidades)
{
    Abre();
    const QString productos = QStringLiteral("SELECT count(*) || '|' || (SELECT count(*) FROM PV_PRODUCTO_UM) FROM PV_PRODUCTO");
    Alt('A');
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_PRODUCTO"), QStringLiteral("TEL002"));
    // A required field left empty: only a beep, on that field.
    Comprueba_Rechazo("sin descripción", nullptr, "DESCRIPCION_PRODUCTO", productos);

    Alt('A');
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_PRODUCTO"), QStringLiteral("TEL002"));
    Descripcion()->setPlainText(QStringLiteral("Tela"));
    Escribe("DECIMALES_CANTIDAD", QStringLiteral("2"));
    Escribe("DECIMALES_PRECIO", QStringLiteral("2"));
    // A unit without its factor: the product row written before it is undone too.
    Unidad(1, QStringLiteral("M"), QStringLiteral("Metro"), QString());
    const QString antes = Valor(productos);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: FACTOR")});
    EXPECT_EQ(forma->UM->ActiveCol(), 3);
    EXPECT_EQ(Valor(productos), antes);
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));

    // A factor the table refuses (none) undoes the product as well, on the row's first cell.
    Escribe_Celda(forma->UM, 3, 1, QStringLiteral("0"));
    Alt('R');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.front().startsWith(QStringLiteral("Se detectó que ha ingresado un valor que no es válido")))
        << textos.front().toStdString();
    EXPECT_EQ(forma->UM->ActiveRow(), 1);
    EXPECT_EQ(forma->UM->ActiveCol(), 1);
    EXPECT_EQ(Valor(productos), antes);

    // The procedure's refusals: decimals beyond those of stored quantities, a code used.
    Escribe_Celda(forma->UM, 3, 1, QStringLiteral("1"));
    Escribe("DECIMALES_CANTIDAD", QStringLiteral("9"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Los decimales en cantidad deben ser un número entero entre 0 y 5")});
    Escribe("DECIMALES_CANTIDAD", QStringLiteral("256"));
    EXPECT_EQ(Texto("DECIMALES_CANTIDAD"), QStringLiteral("25"));
    dialogos.Toma_Textos();
    Escribe("DECIMALES_CANTIDAD", QStringLiteral("2"));
    Campo<QLineEdit>("CODIGO_PRODUCTO")->setText(QStringLiteral("CAM001"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Valor(productos), antes);
    EXPECT_EQ(Unidades("CAM001"), QStringLiteral("UNI|Unidad|1.00000"));
    // The form keeps what the user typed, in its mode.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Textos_Columna(forma->UM, 1), QStringList{QStringLiteral("M")});

    // With all of it right the product is written with its unit.
    Campo<QLineEdit>("CODIGO_PRODUCTO")->setText(QStringLiteral("TEL002"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Unidades("TEL002"), QStringLiteral("M|Metro|1.00000"));
}

TEST_F(ProductosPV, UnaUnidadAlmacenadaSeBorraAlInstanteTrasPreguntar)
{
    Ejecuta(QStringLiteral("INSERT INTO PV_PRODUCTO VALUES ('01', 'TEL003', 'Tela', NULL, NULL, 'N', 0, 2, 2, 'P');"
                           "INSERT INTO PV_PRODUCTO_UM VALUES ('01', 'TEL003', 'M', 'Metro', 1), ('01', 'TEL003', 'RL', 'Rollo', 50);"));
    Abre();
    Muestra("TEL003");
    EXPECT_EQ(Textos_Columna(forma->UM, 1), (QStringList{QStringLiteral("M"), QStringLiteral("RL"), QString()}));
    // Query mode: the key does nothing.
    Pulsa_Celda(forma->UM, 2, 2);
    QTest::keyClick(forma->UM, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Unidades("TEL003"), QStringLiteral("M|Metro|1.00000;RL|Rollo|50.00000"));

    Alt('M');
    // A row that is not stored goes without a question.
    Unidad(3, QStringLiteral("CJ"), QStringLiteral("Caja"), QStringLiteral("12"));
    Pulsa_Celda(forma->UM, 2, 3);
    QTest::keyClick(forma->UM, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Textos_Columna(forma->UM, 1), (QStringList{QStringLiteral("M"), QStringLiteral("RL"), QString()}));

    // Retyping a stored unit's code and keeping the unit opens a new row above it.
    dialogos.Responde(Boton_No);
    Escribe_Celda(forma->UM, 1, 2, QStringLiteral("BL"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la unidad de medida: RL?")});
    EXPECT_EQ(Textos_Columna(forma->UM, 1), (QStringList{QStringLiteral("M"), QStringLiteral("BL"), QStringLiteral("RL"), QString()}));

    // Shift+Del on a stored unit asks; Yes deletes it at once, whatever the save does later.
    Pulsa_Celda(forma->UM, 2, 3);
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->UM, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la unidad de medida: RL?")});
    EXPECT_EQ(Unidades("TEL003"), QStringLiteral("M|Metro|1.00000;RL|Rollo|50.00000"));
    Pulsa_Celda(forma->UM, 2, 3);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->UM, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar la unidad de medida: RL?")});
    Alt('L');
    EXPECT_EQ(Unidades("TEL003"), QStringLiteral("M|Metro|1.00000"));
    EXPECT_EQ(Textos_Columna(forma->UM, 1), (QStringList{QStringLiteral("M"), QString()}));
}

TEST_F(ProductosPV, LosAnchosDeLasColumnasDeUnidadesSeRecuerdan)
{
    Abre();
    forma->UM->Asigna_Ancho_Columna(2, 30);
    const double ancho = forma->UM->Ancho_Columna(2);
    forma->close();
    QApplication::processEvents();
    Abre();
    EXPECT_EQ(forma->UM->Ancho_Columna(2), ancho);
    EXPECT_NE(Lee_Configuracion(QStringLiteral("selPRODUCTO_PV"), QStringLiteral("Columna2")), QString());
}

}  // namespace
