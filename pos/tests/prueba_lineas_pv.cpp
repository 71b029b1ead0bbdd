// The lines of the till's sale screen and their reservation, through the form against the store
// database: a product entered at Aceptar, its unit, the keypad, associated products, the product
// discount, deleting a stored line, and a reservation written, replaced, refused and deleted.
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/tests/PruebaVentaPV.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

const QString Linea_Consulta = QStringLiteral(
    "SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_UM) || ' ' || CANTIDAD_UM::numeric(12,2), ', '"
    " ORDER BY CORR_INGRESO), '') FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1");

}  // namespace

class LineasVentaPV : public PantallaVentaPV {
protected:
    // The order 1 in modify mode, on its goods tab.
    void Modifica()
    {
        Abre();
        ASSERT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
        Alt('M');
        ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
        ASSERT_EQ(Pestana(), 0);
    }
    // Types a product (leaving its box), a unit and a quantity, and accepts.
    void Teclea(const QString& producto, const QString& um, const QString& cantidad)
    {
        forma->PRODUCTO->setFocus();
        QTest::keyClicks(forma->PRODUCTO, producto);
        forma->UM->setFocus();
        if (!um.isEmpty()) {
            forma->UM->clear();
            QTest::keyClicks(forma->UM, um);
        }
        if (!cantidad.isEmpty()) {
            forma->CANTIDAD->setFocus();
            forma->CANTIDAD->selectAll();
            QTest::keyClicks(forma->CANTIDAD, cantidad);
        }
        Alt('R');
    }
    QString Lineas() { return Valor(Linea_Consulta); }
    QLabel* Etiqueta(const char* nombre) { return Campo<QLabel>(nombre); }
};

TEST_F(LineasVentaPV, UnProductoTecleadoEsUnaLineaQueCreceEnSuUnidad)
{
    Modifica();
    // Found on leaving its box: its description, its only unit and the quantity 1.
    forma->PRODUCTO->setFocus();
    QTest::keyClicks(forma->PRODUCTO, QStringLiteral("cam001"));
    forma->UM->setFocus();
    EXPECT_EQ(forma->PRODUCTO->text(), QStringLiteral("CAM001"));
    EXPECT_EQ(forma->desPRODUCTO->text(), QStringLiteral("Camisa Oxford manga larga"));
    EXPECT_EQ(forma->UM->text(), QStringLiteral("UNI"));
    EXPECT_EQ(forma->CANTIDAD->text(), QStringLiteral("1"));
    // A product without decimals refuses the point, saying so: 2.5 never becomes 25.
    forma->CANTIDAD->setFocus();
    forma->CANTIDAD->selectAll();
    EXPECT_EQ(Teclea_Hasta_Mensaje(forma->CANTIDAD, QStringLiteral("2.5")),
              QStringList{QStringLiteral("Este valor no admite decimales, ingrese un número entero")});
    EXPECT_EQ(forma->CANTIDAD->text(), QStringLiteral("2"));
    forma->CANTIDAD->selectAll();
    QTest::keyClicks(forma->CANTIDAD, QStringLiteral("2"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 2.00"));
    // Read back priced, unmarked, with the entry emptied and the focus in the product.
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    EXPECT_EQ(forma->DETALLE->Celda_Texto(4, 1), QStringLiteral("Camisa Oxford manga larga"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(6, 1).remove(QLatin1Char(',')).toDouble(), 450.0);
    EXPECT_TRUE(forma->DETALLE->Celda_Texto(19, 1).isEmpty());
    EXPECT_TRUE(forma->PRODUCTO->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), forma->PRODUCTO);
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("450.00"));

    // The same product and unit again adds to its line (2 + 3), found here by its barcode.
    Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'B'"));
    Teclea(QStringLiteral("7401234500001"), QString(), QStringLiteral("3"));
    Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'S'"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 5.00"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(3, 1), QStringLiteral("CAM001"));

    // The keypad's digits, typed anywhere but in the lines, replace the last product's quantity.
    forma->PRODUCTO->setFocus();
    QTest::keyClick(forma->PRODUCTO, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(forma->CANTIDAD->text(), QStringLiteral("3"));
    EXPECT_TRUE(forma->PRODUCTO->text().isEmpty());
    Alt('R');
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 3.00"));
    // In the quantity box they type as any key; on another tab they stay where the focus is.
    forma->CANTIDAD->setFocus();
    QTest::keyClick(forma->CANTIDAD, Qt::Key_4, Qt::KeypadModifier);
    QTest::keyClick(forma->CANTIDAD, Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(forma->CANTIDAD->text(), QStringLiteral("42"));
    forma->CANTIDAD->clear();
    Pulsa(Qt::Key_F10);
    QTest::keyClick(forma->OBSERVACION_FACTURA, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(forma->OBSERVACION_FACTURA->toPlainText(), QStringLiteral("5"));
    EXPECT_TRUE(forma->CANTIDAD->text().isEmpty());
    Pulsa(Qt::Key_F5);

    // Another unit of the same product is a line of its own.
    Teclea(QStringLiteral("CAM003"), QString(), QStringLiteral("1"));
    // A product of two units stops on the unit: nothing is saved.
    EXPECT_TRUE(forma->UM->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), forma->UM);
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 3.00"));
    QTest::keyClicks(forma->UM, QStringLiteral("caja"));
    Alt('R');
    Teclea(QStringLiteral("CAM003"), QStringLiteral("UNI"), QStringLiteral("4"));
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 3.00, CAM003 CAJA 1.00, CAM003 UNI 4.00"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// The same product again goes into its line with the Aceptar that saves it; when that save is
// refused, the next Aceptar saves the line as it then stands, without adding the entry once more.
TEST_F(LineasVentaPV, UnaEntradaSumadaASuLineaNoSeSumaOtraVezAlReintentar)
{
    Modifica();
    Teclea(QStringLiteral("CAM001"), QString(), QStringLiteral("2"));
    ASSERT_EQ(Lineas(), QStringLiteral("CAM001 UNI 2.00"));
    Ejecuta(QStringLiteral("CREATE TABLE precio_guardado AS SELECT * FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'CAM001';"
                           "DELETE FROM PV_LISTA_PRECIO WHERE CODIGO_PRODUCTO = 'CAM001'"));
    Teclea(QStringLiteral("CAM001"), QString(), QStringLiteral("3"));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("El producto CAM001 no tiene precio"))) << textos[0].toStdString();
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 2.00"));
    Ejecuta(QStringLiteral("INSERT INTO PV_LISTA_PRECIO SELECT * FROM precio_guardado; DROP TABLE precio_guardado"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 5.00"));
}

TEST_F(LineasVentaPV, SinProductoNoHayLineaNiGuardado)
{
    Modifica();
    // A quantity alone, with no product entered since the screen opened.
    forma->CANTIDAD->setFocus();
    QTest::keyClicks(forma->CANTIDAD, QStringLiteral("4"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Indique el producto a trabajar")});
    EXPECT_EQ(QApplication::focusWidget(), forma->PRODUCTO);
    // A code the store lacks: its message when leaving the box and again at Aceptar.
    forma->CANTIDAD->clear();
    Teclea(QStringLiteral("NOEXISTE"), QStringLiteral("UNI"), QStringLiteral("1"));
    const QString mensaje = QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.");
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{mensaje, mensaje}));
    EXPECT_EQ(QApplication::focusWidget(), forma->PRODUCTO);
    EXPECT_TRUE(forma->desPRODUCTO->text().isEmpty());
    EXPECT_EQ(forma->DETALLE->MaxRows(), 0);
    EXPECT_EQ(Lineas(), QString());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
}

TEST_F(LineasVentaPV, LosProductosAsociadosEntranConSuProductoSinDarVueltas)
{
    // The shoe brings its polish (one unit whatever the shoes); the polish brings the laces in its
    // own quantity, and the laces the shoe again, which ends the chain.
    Ejecuta(QStringLiteral("DELETE FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO IN ('ZAP005', 'TEN004');"
                           "INSERT INTO PV_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA)"
                           " VALUES ('01', 'ZAP005', 'TEN004', NULL, NULL), ('01', 'TEN004', 'ZAP001', NULL, NULL);"));
    Modifica();
    Teclea(QStringLiteral("ZAP001"), QString(), QStringLiteral("2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas(), QStringLiteral("ZAP001 UNI 2.00, ZAP005 UNI 1.00, TEN004 UNI 1.00"));
    // More shoes: their line grows, the others keep their quantities and no line is added.
    Teclea(QStringLiteral("ZAP001"), QString(), QStringLiteral("1"));
    EXPECT_EQ(Lineas(), QStringLiteral("ZAP001 UNI 3.00, ZAP005 UNI 1.00, TEN004 UNI 1.00"));
    // A quantity typed in the grid marks its line and follows it to the associations.
    ASSERT_EQ(forma->DETALLE->MaxRows(), 3);
    forma->DETALLE->setFocus();
    forma->DETALLE->Activa(1, 2);
    QTest::keyClicks(forma->DETALLE, QStringLiteral("6"));
    QTest::keyClick(forma->DETALLE, Qt::Key_Down);
    EXPECT_EQ(forma->DETALLE->Celda_Texto(19, 2), QStringLiteral("*"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(1, 3).toDouble(), 6.0);
    EXPECT_EQ(forma->DETALLE->MaxRows(), 3);
    Alt('R');
    // The polish's chain reaches the shoe through the laces, at the polish's quantity.
    EXPECT_EQ(Lineas(), QStringLiteral("ZAP001 UNI 6.00, ZAP005 UNI 6.00, TEN004 UNI 6.00"));
    Ejecuta(QStringLiteral("DELETE FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO IN ('ZAP005', 'TEN004')"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasVentaPV, LaReservaSeGrabaPorLineaSeReemplazaYSeElimina)
{
    Modifica();
    Teclea(QStringLiteral("CAM003"), QStringLiteral("CAJA"), QStringLiteral("2"));
    Teclea(QStringLiteral("CAM001"), QString(), QStringLiteral("1"));
    ASSERT_EQ(Lineas(), QStringLiteral("CAM003 CAJA 2.00, CAM001 UNI 1.00"));
    // A double click on a line shows its product on the reservation tab: ordered 2 boxes, 24 units.
    forma->DETALLE->Doble_Click(3, 1);
    EXPECT_EQ(Pestana(), 6);
    EXPECT_EQ(forma->CODIGO_PRODUCTO->currentText(), QStringLiteral("CAM003: Camiseta básica cuello redondo"));
    EXPECT_EQ(forma->UM_SOLICITADA->currentText(), QStringLiteral("CAJA"));
    EXPECT_EQ(forma->CST->text().trimmed(), QStringLiteral("UNI"));
    EXPECT_EQ(Etiqueta("CP_UM")->text(), QStringLiteral("2"));
    EXPECT_EQ(Etiqueta("CP_ST")->text(), QStringLiteral("24"));
    EXPECT_EQ(Etiqueta("PR_ST")->text(), QStringLiteral("24"));
    EXPECT_EQ(Etiqueta("PR_UM")->text(), QStringLiteral("2"));
    // The warehouse brings its locations, the first chosen.
    forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QStringLiteral("PRI")));
    EXPECT_EQ(forma->CODIGO_UBICA->count(), 3);
    EXPECT_EQ(forma->CODIGO_UBICA->currentText(), QStringLiteral("A-01: Pasillo A, estante 1: ropa"));

    // 18 units of the box line: stored in stock units, the screen back on the tab with the product.
    QTest::keyClicks(forma->CODIGO_UM, QStringLiteral("uni"));
    QTest::keyClicks(forma->RESERVA_UM, QStringLiteral("18"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', rtrim(CODIGO_BODEGA), CODIGO_UBICA, rtrim(CODIGO_UM), rtrim(UM_LINEA),"
                                   " RESERVA_UM::numeric(12,2), RESERVA_ST::numeric(12,2)) FROM PV_FACTURA_RESERVA")),
              QStringLiteral("PRI|A-01|UNI|CAJA|18.00|18.00"));
    EXPECT_EQ(Pestana(), 6);
    EXPECT_EQ(forma->CODIGO_PRODUCTO->currentText(), QStringLiteral("CAM003: Camiseta básica cuello redondo"));
    EXPECT_TRUE(forma->CODIGO_UM->text().isEmpty());
    EXPECT_TRUE(forma->RESERVA_UM->text().isEmpty());
    EXPECT_EQ(Codigo_Item(forma->CODIGO_BODEGA->currentText()), QStringLiteral("PRI"));
    EXPECT_EQ(Etiqueta("CR_UM")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(Etiqueta("CR_ST")->text(), QStringLiteral("18"));
    EXPECT_EQ(Etiqueta("PR_UM")->text(), QStringLiteral("0.5"));
    EXPECT_EQ(Etiqueta("PR_ST")->text(), QStringLiteral("6"));
    ASSERT_EQ(forma->RESERVA->MaxRows(), 1);
    EXPECT_EQ(forma->RESERVA->Celda_Texto(1, 1), QStringLiteral("PRI: Bodega principal"));
    // Partly reserved: no payments yet.
    Pulsa(Qt::Key_F12);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Pestana(), 0);

    // Back from the goods tab, whose reading emptied the product: a further accept stops on the
    // first box missing, the product, then the unit; a unit the product lacks is refused by the
    // database.
    Pulsa(Qt::Key_F11);
    Alt('R');
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_PRODUCTO);
    forma->CODIGO_PRODUCTO->setCurrentIndex(1);
    Alt('R');
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_UM);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    QTest::keyClicks(forma->CODIGO_UM, QStringLiteral("DOC"));
    QTest::keyClicks(forma->RESERVA_UM, QStringLiteral("1"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El producto CAM003 no tiene la unidad de medida DOC")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA")), QStringLiteral("1"));
    // The same warehouse, location and unit again replaces the reservation: 24 units, complete.
    forma->CODIGO_UM->clear();
    forma->RESERVA_UM->clear();
    QTest::keyClicks(forma->CODIGO_UM, QStringLiteral("UNI"));
    QTest::keyClicks(forma->RESERVA_UM, QStringLiteral("24"));
    Alt('R');
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(RESERVA_ST::numeric(12,2)::text, ',') FROM PV_FACTURA_RESERVA")), QStringLiteral("24.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT RESERVA_UP::numeric(12,2) FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'PRI'"
                                   " AND CODIGO_PRODUCTO = 'CAM003'")),
              QStringLiteral("24.00"));
    EXPECT_EQ(Etiqueta("PR_ST")->text(), QStringLiteral("0"));

    // Shift+Del asks, deletes the reservation and shows the line pending again.
    forma->RESERVA->setFocus();
    forma->RESERVA->Activa(1, 1);
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->RESERVA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(forma->RESERVA->MaxRows(), 1);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->RESERVA, Qt::Key_Delete, Qt::ShiftModifier);
    const QString pregunta = QStringLiteral("Está seguro de eliminar la reserva en: UNI, para la bodega: PRI y ubicación: A-01?");
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{pregunta, pregunta}));
    EXPECT_EQ(forma->RESERVA->MaxRows(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA")), QStringLiteral("0"));
    EXPECT_EQ(Etiqueta("PR_ST")->text(), QStringLiteral("24"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT RESERVA_UP::numeric(12,2) FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'PRI'"
                                   " AND CODIGO_PRODUCTO = 'CAM003'")),
              QStringLiteral("0.00"));
}

// The database refuses a reservation that would take its line past its quantity: the screen shows
// its message, nothing is written and the line still lacks what it lacked; exactly that is taken.
TEST_F(LineasVentaPV, UnaReservaNoPasaDeSuLineaYLoPendienteSeToma)
{
    Modifica();
    Teclea(QStringLiteral("CAM001"), QString(), QStringLiteral("2"));
    ASSERT_EQ(Lineas(), QStringLiteral("CAM001 UNI 2.00"));
    forma->DETALLE->Doble_Click(3, 1);
    ASSERT_EQ(Pestana(), 6);
    forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QStringLiteral("PRI")));
    const QString reservas = QStringLiteral(
        "SELECT coalesce(string_agg(rtrim(CODIGO_UBICA) || ':' || RESERVA_ST::float8, ' '), '') || '|' || "
        "(SELECT RESERVA_ST::float8 FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1) || '|' || "
        "(SELECT RESERVA_UP::float8 FROM PV_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA = 'A-01' "
        "AND CODIGO_PRODUCTO = 'CAM001') FROM PV_FACTURA_RESERVA");
    const struct {
        const char* cantidad;
        QStringList mensajes;
        const char* guardado;
        const char* pendiente;
    } casos[] = {
        {"5",
         {QStringLiteral("La reserva del producto CAM001 en UNI no puede pasar de la cantidad pedida: pendiente de reserva 2 en "
                         "unidades de existencia")},
         "|0|0",
         "2"},
        {"2", {}, "A-01:2|2|2", "0"},
    };
    for (const auto& c : casos) {
        forma->CODIGO_UM->clear();
        forma->RESERVA_UM->clear();
        QTest::keyClicks(forma->CODIGO_UM, QStringLiteral("UNI"));
        QTest::keyClicks(forma->RESERVA_UM, QLatin1String(c.cantidad));
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(), c.mensajes) << c.cantidad;
        EXPECT_EQ(Valor(reservas), QLatin1String(c.guardado)) << c.cantidad;
        EXPECT_EQ(Pestana(), 6) << c.cantidad;
        EXPECT_EQ(Etiqueta("PR_ST")->text(), QLatin1String(c.pendiente)) << c.cantidad;
    }
}

TEST_F(LineasVentaPV, ShiftDelBorraUnaLineaGuardadaConLasReservasDeSuProducto)
{
    Modifica();
    Teclea(QStringLiteral("CAM003"), QStringLiteral("CAJA"), QStringLiteral("1"));
    Teclea(QStringLiteral("CAM003"), QStringLiteral("UNI"), QStringLiteral("2"));
    Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
                           " CODIGO_PRODUCTO, CODIGO_UM, UM_LINEA, RESERVA_UM, RESERVA_ST) VALUES"
                           " ('01', '01', 1, 'PRI', 'A-01', 'CAM003', 'UNI', 'CAJA', 12, 0), ('01', '01', 1, 'PRI', 'A-01', 'CAM003', 'UNI', 'UNI', 1, 0)"));
    Alt('L');
    Alt('M');
    Pulsa(Qt::Key_F5);
    ASSERT_EQ(forma->DETALLE->MaxRows(), 2);
    // The box line goes: the product's reservations with it, the unit line reserved again.
    forma->DETALLE->setFocus();
    forma->DETALLE->Activa(1, 1);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el producto: CAM003?")});
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    EXPECT_EQ(forma->DETALLE->Celda_Texto(2, 1), QStringLiteral("UNI"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(7, 1).toDouble(), 0.0);
    EXPECT_EQ(Lineas(), QStringLiteral("CAM003 UNI 2.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT sum(RESERVA_ST)::numeric(12,2) FROM PV_FACTURA_RESERVA")), QStringLiteral("2.00"));
    EXPECT_EQ(forma->MONTO_TOTAL->text(), Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM PV_FACTURA_ENC"
                                                               " WHERE SECUENCIA_INGRESO = 1")));
    // Declined, nothing goes; in add mode a line not stored leaves the grid without a question.
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(forma->DETALLE->MaxRows(), 1);
    EXPECT_EQ(Lineas(), QStringLiteral("CAM003 UNI 2.00"));
    // Shown only, a reservation stays.
    Alt('L');
    Pulsa(Qt::Key_F11);
    forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QStringLiteral("CAM003")));
    ASSERT_EQ(forma->RESERVA->MaxRows(), 1);
    forma->RESERVA->setFocus();
    forma->RESERVA->Activa(1, 1);
    QTest::keyClick(forma->RESERVA, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(forma->RESERVA->MaxRows(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA")), QStringLiteral("1"));
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Pulsa(Qt::Key_F5);
    forma->PRODUCTO->setFocus();
    QTest::keyClicks(forma->PRODUCTO, QStringLiteral("CAM001"));
    forma->UM->setFocus();
    forma->Toma_Linea();
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    forma->DETALLE->setFocus();
    forma->DETALLE->Activa(1, 1);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(forma->DETALLE->MaxRows(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasVentaPV, LasListasDeProductoYUnidadLlenanLaEntradaYAceptan)
{
    auto elige = [this](const char* codigo) {
        dialogos.Guion([codigo](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                if (l.Registros->Item(i)->text(0).trimmed() == QLatin1String(codigo)) l.Registros->setCurrentItem(l.Registros->Item(i));
            l.Botones_ButtonClick(QStringLiteral("Aceptar"));
        });
    };
    Modifica();
    // The unit list needs a product first.
    forma->UM->setFocus();
    QTest::keyClick(forma->UM, Qt::Key_F4);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe asignar producto a consultar")});
    EXPECT_EQ(QApplication::focusWidget(), forma->PRODUCTO);
    // A product picked is entered and saved at once.
    elige("CAM001");
    QTest::keyClick(forma->PRODUCTO, Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 1.00"));
    // A unit picked for a product of two units, likewise.
    forma->PRODUCTO->setFocus();
    QTest::keyClicks(forma->PRODUCTO, QStringLiteral("CAM003"));
    forma->UM->setFocus();
    elige("CAJA");
    QTest::keyClick(forma->UM, Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(Lineas(), QStringLiteral("CAM001 UNI 1.00, CAM003 CAJA 1.00"));
    // The reservation's unit list, for the product chosen there; nothing is saved by it.
    Pulsa(Qt::Key_F11);
    forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QStringLiteral("CAM003")));
    elige("UNI");
    QTest::keyClick(forma->CODIGO_UM, Qt::Key_F4);
    EXPECT_EQ(forma->CODIGO_UM->text(), QStringLiteral("UNI"));
    // In query mode the lists do nothing.
    Alt('L');
    forma->CODIGO_UM->clear();
    QTest::keyClick(forma->CODIGO_UM, Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasVentaPV, ElDescuentoDeProductoPideElCodigoYSeGuardaEnSuLinea)
{
    Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_DESCUENTO = PV_CIFRA_CODIGO('desc-7') WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Abre();
    forma->Descuento_Producto();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Solo puede solicitar modificar el descuento del producto cuando esta AGREGANDO o MODIFICANDO")});
    forma->close();
    QApplication::processEvents();
    Modifica();
    Teclea(QStringLiteral("CAM001"), QString(), QStringLiteral("2"));
    forma->DETALLE->Activa(1, 1);
    dialogos.Guion([](QDialog& d) {
        auto& clave = static_cast<parPWD_PV&>(d);
        QTest::keyClicks(clave.PWD, QStringLiteral("desc-7"));
        QTest::keyClicks(clave.DESCUENTO, QStringLiteral("10"));
        QTest::keyClick(clave.DESCUENTO, Qt::Key_Return);
    });
    forma->Descuento_Producto();
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', DESCUENTO_PRODUCTO::numeric(6,2), VALOR_DESCUENTO_P::numeric(12,2))"
                                   " FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1")),
              // 10 % of the line before VAT (450 / 1.12).
              QStringLiteral("10.00|40.18"));
    Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_DESCUENTO = NULL WHERE USUARIO = '%1'").arg(bd->Usuario()));
}

TEST_F(LineasVentaPV, UnPedidoNuevoSeGuardaConSuPrimeraLinea)
{
    Abre();
    // A warehouse left chosen on the reservation tab does not hold back a new order.
    forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QStringLiteral("PRI")));
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("1234567-8"));
    Pulsa(Qt::Key_F5);
    forma->PRODUCTO->setFocus();
    QTest::keyClicks(forma->PRODUCTO, QStringLiteral("PAN002"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM), CANTIDAD_UM::numeric(12,2))"
                                   " FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 7")),
              QStringLiteral("PAN002|UNI|1.00"));
    // Shown, no line or reservation can be deleted.
    Alt('L');
    Pulsa(Qt::Key_F5);
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    forma->DETALLE->setFocus();
    forma->DETALLE->Activa(1, 1);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(forma->DETALLE->MaxRows(), 1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}
