// The order's lines and its save: a new order is numbered by the database inside its save (two
// saves, consecutive numbers; a failed save gives its number back, keeps the screen and stores
// nothing), its totals are its lines', a line changed or deleted (with the stock reserved for
// it, and only for it), add-ons merged into their line with a circle of add-ons ended, and the
// reservation typed written with the save.
#include "sales/tests/PruebaPedido.h"

#include "documents/PagosVenta.h"
#include "frame/ui/Grid.h"
#include "sales/LineasVenta.h"
#include "tests/support/ManosGrid.h"

#include <QHeaderView>

namespace {

class LineasPedido : public PruebaPedido {
protected:
    // P1 also sold by the box of 10; P2 (a tie) brings one shirt and one belt (P3), and the belt
    // brings the tie back: a circle.
    static void SetUpTestSuite()
    {
        PruebaPedido::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'CJ', 'Caja', 10);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P2', 'Corbata', 'TP', 'NO', 'FA', 'SA', 'MA'), "
            "('E01', 'P3', 'Cinturón', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P2', 'UN', 'Unidad', 1), ('E01', 'P3', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES "
            "('E01', 'P2', 'UN', 'FACT'), ('E01', 'P3', 'UN', 'FACT');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'CJ', 'NP1', 900), "
            "('E01', 'L1', 'GTQ', 'P2', 'UN', 'NP1', 40), ('E01', 'L1', 'GTQ', 'P3', 'UN', 'NP1', 30);"
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA) "
            "VALUES ('E01', 'P2', 'P1', 'UN', 1), ('E01', 'P2', 'P3', 'UN', 1), ('E01', 'P3', 'P2', 'UN', 5);"));
    }
    // The orders' counter and P1's stock start afresh.
    void SetUp() override
    {
        PruebaPedido::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM FA_CORRELATIVO_DOCUMENTO;"
                                   "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 50, RESERVA_UP = 0;"
                                   "UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 50, RESERVA_BP = 0;"
                                   "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 50, RESERVA_PRODUCTO = 0"));
    }
    Grid* Detalle() { return forma->Lineas->DETALLE; }
    // A new order for Ana (cash, one identity) taken by V1.
    void Nuevo()
    {
        Alt('A');
        Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
        Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    }
    void Entra(const char* producto, const char* cantidad, const char* um = "")
    {
        forma->Lineas->PRODUCTO->setText(QLatin1String(producto));
        forma->Lineas->UM->setText(QLatin1String(um));
        forma->Lineas->CANTIDAD->setText(QLatin1String(cantidad));
        Acepta();
    }
    // The stored lines of an order: product/unit=quantity (reserved in stock units), by entry.
    QString Guardadas(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || "
                                        "CANTIDAD_UM::float8 || '(' || RESERVA_ST::float8 || ')', ' ' ORDER BY CORR_INGRESO), '') "
                                        "FROM FA_PEDIDO_DET WHERE NUMERO_PEDIDO = %1")
                             .arg(numero));
    }
    // The grid's rows: product/unit=quantity[pending to reserve], marked rows with "*".
    QString Filas()
    {
        QStringList r;
        for (int f = 1; f <= Detalle()->MaxRows(); ++f)
            r << Detalle()->Celda_Texto(3, f) + QLatin1Char('/') + Detalle()->Celda_Texto(2, f) + QLatin1Char('=')
                    + Detalle()->Celda_Texto(1, f) + QLatin1Char('[') + Detalle()->Celda_Texto(7, f) + QLatin1Char(']')
                    + Detalle()->Celda_Texto(19, f);
        return r.join(QLatin1Char(' '));
    }
    QString Ubicacion() { return bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 || '/' || RESERVA_UP::float8 FROM IN_UBICACION_PRODUCTO")); }
    void Reserva(int numero, const char* um, int cantidad, const char* linea)
    {
        bd->Ejecuta(QStringLiteral("SELECT FA_Graba_Reserva('E01', 'S1', %1, 'B1', 'A', 'P1', '%2', %3, '%4')")
                        .arg(numero)
                        .arg(QLatin1String(um))
                        .arg(cantidad)
                        .arg(QLatin1String(linea)));
    }
    // An item of the reservation tab's list chosen as the user chooses it.
    void Escoge_Entrada(QComboBox* combo, const QString& item)
    {
        combo->setCurrentIndex(combo->findText(item));
        ASSERT_GE(combo->currentIndex(), 0) << item.toStdString();
        Q_EMIT combo->activated(combo->currentIndex());
    }
};

TEST_F(LineasPedido, UnPedidoNuevoSeNumeraAlGrabarSusTotalesSonLosDeSusLineasYElSiguienteTomaElNumeroQueSigue)
{
    Abre();
    // The grid of an order: what each line still lacks of its reservation, after its total.
    ASSERT_EQ(Detalle()->MaxCols(), 19);
    EXPECT_EQ(Detalle()->Celda_Texto(7, 0), QStringLiteral("Pendiente reserva (ST)"));
    EXPECT_EQ(Detalle()->Celda_Texto(17, 0), QStringLiteral("RESERVADO"));
    EXPECT_EQ(Detalle()->Celda_Texto(18, 0), QStringLiteral("Correlativo Ingreso"));
    for (int c : {17, 18, 19}) EXPECT_TRUE(Detalle()->Columna_Oculta(c)) << c;
    EXPECT_EQ(Etiqueta("lblPRODUCTO")->text(), QStringLiteral("Producto a incluir en pedido :"));
    // An order moves no stock: no movements to consult, only its products.
    ASSERT_EQ(forma->Lineas->CONPROD->actions().size(), 1);
    EXPECT_EQ(Clave_Boton(forma->Lineas->CONPROD->actions().first()), QStringLiteral("Producto"));
    Nuevo();
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("1"));
    Pestanas()->setCurrentIndex(0);
    Entra("P1", "3");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_PEDIDO || ':' || ESTADO_PEDIDO, ' ') FROM FA_PEDIDO_ENC")),
              QStringLiteral("1:P"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(0)"));
    // The header's totals are its lines', and the form shows what the database computed.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (e.MONTO_TOTAL = sum(d.VALOR_TOTAL) AND e.MONTO_BRUTO = sum(d.VALOR_BRUTO) "
                                       "AND e.MONTO_IVA = sum(d.VALOR_IVA) AND e.MONTO_TOTAL > 0)::text FROM FA_PEDIDO_ENC e "
                                       "JOIN FA_PEDIDO_DET d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO) GROUP BY e.MONTO_TOTAL, "
                                       "e.MONTO_BRUTO, e.MONTO_IVA")),
              QStringLiteral("true"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_PEDIDO_ENC")));
    // The order goes on read back, in modify mode on its lines: nothing reserved yet.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("lblNUMERO_PEDIDO")->text(), QStringLiteral("Documento :"));
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("1=P"));
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=3[3]"));
    EXPECT_EQ(Detalle()->Celda_Texto(4, 1), QStringLiteral("Camisa"));
    // The next new order takes the next number.
    Opcion("Consultar");
    Nuevo();
    Entra("P1", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_PEDIDO::text, ' ' ORDER BY NUMERO_PEDIDO) FROM FA_PEDIDO_ENC")),
              QStringLiteral("1 2"));
    EXPECT_EQ(Caja("NUMERO_PEDIDO")->text(), QStringLiteral("2"));
    EXPECT_EQ(Documentos_Lista(), QStringLiteral("1=P 2=P"));
}

TEST_F(LineasPedido, UnGrabadoFallidoConservaLaPantallaNoGuardaNadaYDevuelveSuNumero)
{
    Abre();
    Nuevo();
    Pestanas()->setCurrentIndex(0);
    // P1 is sold by the box, P2 is not: the database refuses the line after the header was written.
    Entra("P2", "1", "CJ");
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("no tiene la unidad de medida CJ"))) << textos[0].toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_ENC")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_DET")), QStringLiteral("0"));
    // Everything typed stays, the refused line active.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V1"));
    // Add-on rows show their quantity with 5 decimals.
    EXPECT_EQ(Filas(), QStringLiteral("P2/CJ=1[]* P1/UN=1.00000[]* P3/UN=1.00000[]*"));
    EXPECT_EQ(Detalle()->ActiveRow(), 1);
    // In add mode Shift+Del takes a line out without a question; the number drawn was given back.
    Pulsa_Celda(Detalle(), 3, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_PEDIDO::text, ' ') FROM FA_PEDIDO_ENC")), QStringLiteral("1"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=1(0) P3/UN=1(0)"));
}

TEST_F(LineasPedido, LosAsociadosSeSumanALaLineaDeSuProductoYUnidadYUnCirculoTermina)
{
    Abre();
    Nuevo();
    Pestanas()->setCurrentIndex(0);
    Entra("P1", "2");
    ASSERT_EQ(Guardadas(1), QStringLiteral("P1/UN=2(0)"));
    // The tie brings a shirt, which joins the two already ordered, and a belt; the belt would
    // bring the tie again: the circle ends there.
    forma->Lineas->PRODUCTO->setText(QStringLiteral("P2"));
    forma->Lineas->CANTIDAD->setText(QStringLiteral("1"));
    forma->Lineas->Toma_Linea();
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=3[2]* P2/UN=1[]* P3/UN=1.00000[]*"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(0) P2/UN=1(0) P3/UN=1(0)"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=3[3] P2/UN=1[1] P3/UN=1[1]"));
}

TEST_F(LineasPedido, UnaLineaCambiadaSeGrabaYUnaBorradaSeLlevaSoloSuReserva)
{
    Abre();
    Nuevo();
    Pestanas()->setCurrentIndex(0);
    Entra("P1", "5");
    Entra("P1", "1", "CJ");
    ASSERT_EQ(Guardadas(1), QStringLiteral("P1/UN=5(0) P1/CJ=1(0)"));
    // 2 units for the units' line and a box for the box's.
    Reserva(1, "UN", 2, "UN");
    Reserva(1, "CJ", 1, "CJ");
    ASSERT_EQ(Ubicacion(), QStringLiteral("38/12"));
    Opcion("Consultar");
    Alt('M');
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=5[3] P1/CJ=1[0]"));
    // A quantity changed in the grid is saved with the next Aceptar; the line keeps its reservation.
    Escribe_Celda(Detalle(), 1, 1, QStringLiteral("7"));
    EXPECT_EQ(Detalle()->Celda_Texto(19, 1), QStringLiteral("*"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=7(2) P1/CJ=1(10)"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=7[5] P1/CJ=1[0]"));
    const QString total_antes = Etiqueta("MONTO_TOTAL")->text();
    // Refused, nothing goes.
    dialogos.Responde(Boton_No);
    Pulsa_Celda(Detalle(), 3, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de eliminar el producto: P1?")}));
    EXPECT_EQ(Detalle()->MaxRows(), 2);
    // Accepted: the units' line goes at once with its own reservation; the box's line keeps its.
    dialogos.Responde(Boton_Si);
    Pulsa_Celda(Detalle(), 3, 1);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de eliminar el producto: P1?")}));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/CJ=1(10)"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(UM_LINEA) || '=' || RESERVA_ST::float8, ' ') FROM FA_PEDIDO_RESERVA")),
              QStringLiteral("CJ=10"));
    EXPECT_EQ(Ubicacion(), QStringLiteral("40/10"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/CJ=1[0]"));
    EXPECT_NE(Etiqueta("MONTO_TOTAL")->text(), total_antes);
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_PEDIDO_ENC")));
}

TEST_F(LineasPedido, LaReservaEscritaSeGrabaConElPedidoEnLaUnidadDeSuLinea)
{
    Abre();
    Nuevo();
    Pestanas()->setCurrentIndex(0);
    Entra("P1", "3");
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    // A unit the product lacks: nothing of the save stays, the quantity changed in the grid included.
    Escribe_Celda(Detalle(), 1, 1, QStringLiteral("4"));
    Pestanas()->setCurrentIndex(forma->Pestana_Reserva());
    Escoge_Entrada(forma->CODIGO_BODEGA, QStringLiteral("B1: Sala de ventas"));
    Escoge_Entrada(forma->CODIGO_UBICA, QStringLiteral("A: Pasillo"));
    Escoge_Entrada(forma->CODIGO_PRODUCTO, QStringLiteral("P1: Camisa"));
    Escoge_Entrada(forma->UM_SOLICITADA, QStringLiteral("UN"));
    forma->CODIGO_UM->setText(QStringLiteral("DOC"));
    forma->RESERVA_UM->setText(QStringLiteral("2"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("La unidad de medida que ha definido no existe")}));
    EXPECT_EQ(Pestanas()->currentIndex(), forma->Pestana_Reserva());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(0)"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("0"));
    // A missing field stops the save where it is, without a message.
    forma->CODIGO_UM->clear();
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(0)"));
    // With the product's unit the reservation is stored with the lines, for the line in units.
    forma->CODIGO_UM->setText(QStringLiteral("UN"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=4(2)"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_UM) || '/' || "
                                       "rtrim(UM_LINEA) || '=' || RESERVA_UM::float8 FROM FA_PEDIDO_RESERVA")),
              QStringLiteral("B1/A/UN/UN=2"));
    EXPECT_EQ(Ubicacion(), QStringLiteral("48/2"));
    // The form stays on the reservation, with the product chosen again.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Pestanas()->currentIndex(), forma->Pestana_Reserva());
    EXPECT_EQ(forma->CODIGO_PRODUCTO->currentText(), QStringLiteral("P1: Camisa"));
    EXPECT_EQ(forma->RESERVA->MaxRows(), 1);
    // A double click on a line shows its reservation.
    forma->CODIGO_PRODUCTO->setCurrentIndex(-1);
    Pestanas()->setCurrentIndex(0);
    QTest::mouseDClick(Detalle()->viewport(), Qt::LeftButton, {}, Detalle()->visualItemRect(Detalle()->item(0, 2)).center());
    EXPECT_EQ(Pestanas()->currentIndex(), forma->Pestana_Reserva());
    EXPECT_EQ(forma->CODIGO_PRODUCTO->currentText(), QStringLiteral("P1: Camisa"));
    // On the title row, with no product chosen.
    Pestanas()->setCurrentIndex(0);
    QHeaderView* titulos = Detalle()->horizontalHeader();
    QTest::mouseDClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(2) + 5, titulos->height() / 2));
    EXPECT_EQ(Pestanas()->currentIndex(), forma->Pestana_Reserva());
    EXPECT_EQ(forma->CODIGO_PRODUCTO->currentIndex(), -1);
    EXPECT_EQ(forma->RESERVA->MaxRows(), 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// The database refuses a reservation that would take its line past its quantity: the form shows
// its message and stays on the reservation, nothing of the save is written; exactly what the line
// lacks is taken.
TEST_F(LineasPedido, UnaReservaNoPasaDeSuLineaYLoPendienteSeToma)
{
    Abre();
    Nuevo();
    Pestanas()->setCurrentIndex(0);
    Entra("P1", "3");
    ASSERT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(0)"));
    Pestanas()->setCurrentIndex(forma->Pestana_Reserva());
    Escoge_Entrada(forma->CODIGO_BODEGA, QStringLiteral("B1: Sala de ventas"));
    Escoge_Entrada(forma->CODIGO_UBICA, QStringLiteral("A: Pasillo"));
    const struct {
        const char* cantidad;
        QStringList mensajes;
        const char* guardadas;
        const char* ubicacion;
    } casos[] = {
        {"4",
         {QStringLiteral("La reserva del producto P1 en UN no puede pasar de la cantidad pedida: pendiente de reserva 3 en unidades "
                         "de existencia")},
         "P1/UN=3(0)",
         "50/0"},
        {"3", {}, "P1/UN=3(3)", "47/3"},
    };
    for (const auto& c : casos) {
        Escoge_Entrada(forma->CODIGO_PRODUCTO, QStringLiteral("P1: Camisa"));
        forma->CODIGO_UM->setText(QStringLiteral("UN"));
        forma->RESERVA_UM->setText(QLatin1String(c.cantidad));
        Acepta();
        EXPECT_EQ(dialogos.Toma_Textos(), c.mensajes) << c.cantidad;
        EXPECT_EQ(Guardadas(1), QLatin1String(c.guardadas)) << c.cantidad;
        EXPECT_EQ(Ubicacion(), QLatin1String(c.ubicacion)) << c.cantidad;
        EXPECT_EQ(Pestanas()->currentIndex(), forma->Pestana_Reserva()) << c.cantidad;
    }
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_PEDIDO_RESERVA")), QStringLiteral("1"));
}

TEST_F(LineasPedido, TrasGrabarLaReservaElSiguienteGrabadoGuardaLosPagosSinReservarOtraVez)
{
    Abre();
    Nuevo();
    Pestanas()->setCurrentIndex(0);
    Entra("P1", "3");
    Pestanas()->setCurrentIndex(forma->Pestana_Reserva());
    Escoge_Entrada(forma->CODIGO_BODEGA, QStringLiteral("B1: Sala de ventas"));
    Escoge_Entrada(forma->CODIGO_UBICA, QStringLiteral("A: Pasillo"));
    Escoge_Entrada(forma->CODIGO_PRODUCTO, QStringLiteral("P1: Camisa"));
    forma->CODIGO_UM->setText(QStringLiteral("UN"));
    forma->RESERVA_UM->setText(QStringLiteral("3"));
    Acepta();
    ASSERT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(3)"));
    // The warehouse, location and product stay chosen; the cash paid is saved next.
    Pestanas()->setCurrentIndex(forma->Pestana_Pagos());
    ASSERT_EQ(Pestanas()->currentIndex(), forma->Pestana_Pagos());
    forma->Pagos->MONTO_EFECTIVO->setText(QStringLiteral("300"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT MONTO_EFECTIVO::float8 FROM FA_PEDIDO_ENC")), QStringLiteral("300"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=3(3)"));
    EXPECT_EQ(Ubicacion(), QStringLiteral("47/3"));
}

}  // namespace
