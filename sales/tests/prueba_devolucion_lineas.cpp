// The goods of a return and its save, through the form: lines entered against an invoice and
// saved with the header (the totals the lines'), the full return of what the invoice still holds,
// more than the invoice holds refused by the database with the form left as it was, a pending
// return modified, add-ons brought with a circle of add-ons ended, the deletion, and when the full
// return is offered.
#include "sales/tests/PruebaDevolucion.h"
#include "tests/support/DerechoUnico.h"

#include "frame/ui/Grid.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/VentanasHijas.h"

namespace {

class LineasDevolucion : public PruebaDevolucion {
protected:
    // P1 also by the box of 10; P2 (a tie) brings one P1 and one belt P3, and the belt brings the
    // tie back: a circle. P4 (socks) brings nothing; SV is a service. The goods come back in the states B (good) and D
    // (damaged); R is no longer used.
    static void SetUpTestSuite()
    {
        PruebaDevolucion::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO) "
            "VALUES ('E01', 'TS', 'Servicios', 'S');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P1', 'CJ', 'Caja', 10);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P2', 'Corbata', 'TP', 'NO', 'FA', 'SA', 'MA'), "
            "('E01', 'P3', 'Cinturón', 'TP', 'NO', 'FA', 'SA', 'MA'), ('E01', 'P4', 'Calcetín', 'TP', 'NO', 'FA', 'SA', 'MA'), ('E01', 'SV', 'Planchado', 'TS', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P2', 'UN', 'Unidad', 1), ('E01', 'P3', 'UN', 'Unidad', 1), ('E01', 'P4', 'UN', 'Unidad', 1), ('E01', 'SV', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES "
            "('E01', 'P2', 'UN', 'FACT'), ('E01', 'P3', 'UN', 'FACT'), ('E01', 'P4', 'UN', 'FACT'), ('E01', 'SV', 'UN', 'FACT');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'CJ', 'NP1', 900), "
            "('E01', 'L1', 'GTQ', 'P2', 'UN', 'NP1', 40), ('E01', 'L1', 'GTQ', 'P3', 'UN', 'NP1', 30);"
            "INSERT INTO IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CODIGO_UM, CANTIDAD_ASOCIADA) "
            "VALUES ('E01', 'P2', 'P1', 'UN', 1), ('E01', 'P2', 'P3', 'UN', 1), ('E01', 'P3', 'P2', 'UN', 5);"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'ESTME', 'B', 'Buen estado', 'A'), ('E01', 'ESTME', 'D', 'Dañada', 'A'), ('E01', 'ESTME', 'R', 'Rota', 'I');"
            "UPDATE IN_PARAMETRO SET UNIDAD_MEDIDA_ST = 'UN';"));
    }
    // Invoice A-10 of Ana: fifteen P1, a box of P1 of which four units came back, two P2, two P4
    // and a service; A-20 wholly returned.
    void SetUp() override
    {
        Prepara_Devoluciones();
        bd->Ejecuta(Alta_Facturas() + QStringLiteral(
            "('E01', 'S1', 'A', 10, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S'), "
            "('E01', 'S1', 'A', 20, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'NP1', 'N', 12, 0, 0, 0, 'S');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO) VALUES "
            "('E01', 'S1', 'A', 10, 'P1', 'UN', 1, 15, 15, 0, 30, 100, 0), "
            "('E01', 'S1', 'A', 10, 'P1', 'CJ', 2, 1, 10, 4, 30, 900, 0), "
            "('E01', 'S1', 'A', 10, 'P2', 'UN', 3, 2, 2, 0, 10, 40, 0), "
            "('E01', 'S1', 'A', 10, 'P4', 'UN', 4, 2, 2, 0, 5, 10, 0), "
            "('E01', 'S1', 'A', 10, 'SV', 'UN', 5, 1, 1, 0, 0, 15, 0), "
            "('E01', 'S1', 'A', 20, 'P1', 'UN', 1, 3, 3, 3, 30, 100, 0);"));
    }
    Grid* Detalle() { return forma->DETALLE; }
    // A new return of the invoice of series A and that number, as the user picks it.
    void Nueva(int factura)
    {
        Alt('A');
        Escoge("FACTURA_SERIE", "A");
        Lista("FACTURA_NUMERO")->setEditText(QString::number(factura));
        Lista("FACTURA_NUMERO")->showPopup();
        Lista("FACTURA_NUMERO")->hidePopup();
        ASSERT_EQ(Lista("FACTURA_NUMERO")->count(), 1);
        Lista("FACTURA_NUMERO")->setCurrentIndex(0);
        Q_EMIT Lista("FACTURA_NUMERO")->activated(0);
        Pestanas()->setCurrentIndex(0);
    }
    void Estado(const char* codigo) { Escoge("VALOR_MOTIVO_DET", codigo); }
    void Entra(const char* producto, const char* cantidad, const char* um = "")
    {
        forma->PRODUCTO->setText(QLatin1String(producto));
        forma->UM->setText(QLatin1String(um));
        forma->CANTIDAD->setText(QLatin1String(cantidad));
        Acepta();
    }
    // The grid's rows: product/unit=quantity, state, warehouse and location, "*" when marked.
    QString Filas()
    {
        QStringList r;
        for (int f = 1; f <= Detalle()->MaxRows(); ++f)
            r << Detalle()->Celda_Texto(3, f) + QLatin1Char('/') + Detalle()->Celda_Texto(2, f) + QLatin1Char('=')
                    + Detalle()->Celda_Texto(1, f) + QLatin1Char(' ') + Detalle()->Celda_Texto(9, f).section(QLatin1Char(':'), 0, 0)
                    + QLatin1Char(' ') + Detalle()->Celda_Texto(19, f) + QLatin1Char('/') + Detalle()->Celda_Texto(20, f)
                    + Detalle()->Celda_Texto(21, f);
        return r.join(QStringLiteral(", "));
    }
    // The stored lines of a return: product/unit=quantity state warehouse/location percentage.
    QString Guardadas(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || '=' || "
                                        "CANTIDAD_UM::float8 || ' ' || coalesce(rtrim(VALOR_MOTIVO), '-') || ' ' || rtrim(CODIGO_BODEGA) "
                                        "|| '/' || rtrim(CODIGO_UBICA) || ' ' || PORCENTAJE_APLICADO::float8, ', ' ORDER BY CODIGO_PRODUCTO, "
                                        "CODIGO_UM), '') FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = %1")
                             .arg(numero));
    }
    // The header's amounts are its lines' sums, and there are lines.
    QString Totales_De_Lineas(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT (e.MONTO_TOTAL = sum(d.VALOR_TOTAL) AND e.MONTO_BRUTO = sum(d.VALOR_BRUTO) AND "
                                        "e.MONTO_IVA = sum(d.VALOR_IVA) AND e.TOTAL_APLICADO = sum(d.TOTAL_APLICADO) AND "
                                        "e.MONTO_TOTAL > 0)::text FROM FA_DEVOLUCION_ENC e JOIN FA_DEVOLUCION_DET d USING "
                                        "(CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION) WHERE e.NUMERO_DEVOLUCION = %1 "
                                        "GROUP BY e.MONTO_TOTAL, e.MONTO_BRUTO, e.MONTO_IVA, e.TOTAL_APLICADO")
                             .arg(numero));
    }
    bool Completa_Visible() { return Boton_Barra(forma->CONPROD, QStringLiteral("Devolucion_Completa"))->isVisible(); }
    QString Pregunta_Completa()
    {
        return QStringLiteral("Toda la mercadería de la factura asociada que esté pendiente de devolver, será incluida en esta devolución; "
                              "utilizando para toda la mercadería las mismas características en: \n    a) Bodega\n    b) Ubicacion\n"
                              "    c) Estado de mercadería\n    d) Porcentale aplicable\nEstá seguro de continuar???");
    }
    // A pending return of invoice A-10 with two P1 stored as the procedures store it.
    void Guardada(int numero)
    {
        bd->Ejecuta(QStringLiteral(
            "SELECT FA_Correlativo(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_tipo_corr => 'D');"
            "SELECT abc_FA_DEVOLUCION_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
            "p_numero_devolucion => %1, p_fecha_devolucion => DATE '2026-03-05', p_fecha_contabilidad => Null, "
            "p_costo_a_devolver => 'A', p_factura_sucursal => 'S1', p_factura_numero => 10, p_factura_serie => 'A', "
            "p_exportacion => 'N', p_porcentaje_iva => 12, p_descuento_cliente => 0, p_descuento_dispositivo => 0, "
            "p_descuento_transaccion => 0, p_codigo_cliente => 1, p_codigo_nivel_precio => 'NP1', p_codigo_vendedor => 'V1', "
            "p_codigo_moneda => 'GTQ', p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 0.125);"
            "SELECT abc_FA_DEVOLUCION_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_devolucion => %1, "
            "p_codigo_producto => 'P1', p_codigo_um => 'UN', p_codigo_bodega => 'B1', p_codigo_ubica => 'A', p_cantidad_um => 2, "
            "p_porcentaje_aplicado => 80, p_valor_motivo => 'B');")
                        .arg(numero));
    }
};

TEST_F(LineasDevolucion, LasLineasDeUnaFacturaSeGrabanConElEncabezadoYLaDevolucionSigueAbierta)
{
    Abre();
    // The grid of a return, its entry's captions, its lists.
    ASSERT_EQ(Detalle()->MaxCols(), 21);
    EXPECT_EQ(Textos_Columna(Detalle(), 0), QStringList());
    for (const auto& [c, titulo] : std::initializer_list<std::pair<int, const char*>>{
             {1, "Unidades"}, {5, "Precio Devolución"}, {7, "% Aplicado"}, {8, "Sub-Total Aplicado"}, {9, "Estado mercadería"},
             {19, "Bodega"}, {20, "Ubicación"}})
        EXPECT_EQ(Detalle()->Celda_Texto(c, 0), QString::fromUtf8(titulo)) << c;
    EXPECT_TRUE(Detalle()->Columna_Oculta(21));
    Comprueba_Etiquetas({{"CODIGO_BODEGA", "Bodega que recibe mercadería :"},
                         {"CODIGO_UBICA", "Ubicación de mercadería :"},
                         {"VALOR_MOTIVO_DET", "Estado en que devuelven la mercadería :"},
                         {"PORCENTAJE_APLICADO", "% Aplicable :"},
                         {"PRODUCTO", "Producto a incluir en devolución :"},
                         {"UM", "U.M. :"},
                         {"CANTIDAD", "Cantidad :"}});
    EXPECT_EQ(Elementos("VALOR_MOTIVO_DET"), QStringList({QStringLiteral("B: Buen estado"), QStringLiteral("D: Dañada")}));
    EXPECT_EQ(Elegido("CODIGO_BODEGA"), QStringLiteral("B1"));
    EXPECT_EQ(Elegido("CODIGO_UBICA"), QStringLiteral("A"));
    EXPECT_FALSE(Caja("PRODUCTO")->isEnabled());

    Nueva(10);
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    // The company's percentage, which it does not let change.
    EXPECT_EQ(Caja("PORCENTAJE_APLICADO")->text(), QStringLiteral("80.000"));
    EXPECT_FALSE(Caja("PORCENTAJE_APLICADO")->isEnabled());
    Estado("D");
    Entra("P1", "2");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Numbered inside the save; the header, its line and its totals stored together.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_DEVOLUCION || ':' || ESTADO_DEVOLUCION || ':' || rtrim(FACTURA_SERIE) || "
                                       "FACTURA_NUMERO || ':' || CODIGO_CLIENTE, ' ') FROM FA_DEVOLUCION_ENC")),
              QStringLiteral("1:P:A10:1"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=2 D B1/A 80"));
    EXPECT_EQ(Totales_De_Lineas(1), QStringLiteral("true"));
    // Read back and left open in modify mode on its goods, the next line's state to choose.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("1"));
    EXPECT_EQ(Codigos(), QStringList({QStringLiteral("1")}));
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Lista("VALOR_MOTIVO_DET"));
    EXPECT_EQ(Elegido("VALOR_MOTIVO_DET"), QString());
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=2 D B1/A"));
    EXPECT_EQ(Detalle()->Celda_Texto(4, 1), QStringLiteral("Camisa"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_DEVOLUCION_ENC")));
    EXPECT_EQ(Etiqueta("TOTAL_APLICADO")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(TOTAL_APLICADO, 'FM999,999,990.00') FROM FA_DEVOLUCION_ENC")));
    // The same product and unit adds to its line; another unit is a line of its own; a quantity
    // alone replaces the last product's.
    Estado("B");
    Entra("P1", "1");
    Estado("B");
    Entra("P1", "1", "CJ");
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/CJ=1 B B1/A 80, P1/UN=3 D B1/A 80"));
    Estado("B");
    Entra("P4", "1");
    Entra("", "2");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/CJ=1 B B1/A 80, P1/UN=3 D B1/A 80, P4/UN=2 B B1/A 80"));
    EXPECT_EQ(Totales_De_Lineas(1), QStringLiteral("true"));
    // Without a goods state, a product typed is not entered.
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    Acepta();
    EXPECT_EQ(QApplication::focusWidget(), Lista("VALOR_MOTIVO_DET"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/CJ=1 B B1/A 80, P1/UN=3 D B1/A 80, P4/UN=2 B B1/A 80"));
    // The next new return takes the next number.
    Opcion("Consultar");
    Nueva(10);
    Estado("B");
    Entra("P1", "1");
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_DEVOLUCION::text, ' ' ORDER BY NUMERO_DEVOLUCION) FROM FA_DEVOLUCION_ENC")),
              QStringLiteral("1 2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// "Producto" (Alt+1) opens one more enquiry each time on the active line's product; without a
// line it tells how to choose one.
TEST_F(LineasDevolucion, ProductoAbreUnaConsultaPorPulsacion)
{
    Abre();
    Pestanas()->setCurrentIndex(0);
    QAction* boton = Boton_Barra(forma->CONPROD, QStringLiteral("Producto"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->toolTip(), QStringLiteral("Consulta detallada del producto"));
    EXPECT_EQ(forma->CONPROD->actions().indexOf(boton), 0);
    Alt('1');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar")});
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    Nueva(10);
    Estado("D");
    Entra("P1", "2");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    forma->PRODUCTO->clear();
    Alt('1');
    Alt('1');
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QStringLiteral("P1"), QStringLiteral("P1")}));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasDevolucion, LaDevolucionCompletaTraeLoQueLaFacturaAunTienePorDevolver)
{
    Abre();
    Nueva(10);
    ASSERT_TRUE(Completa_Visible());
    // Without a goods state nothing is asked nor added.
    Alt('3');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), Lista("VALOR_MOTIVO_DET"));
    // Declined: nothing.
    Estado("B");
    dialogos.Responde(Boton_No);
    Alt('3');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta_Completa()}));
    EXPECT_EQ(Detalle()->MaxRows(), 0);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("0"));
    // Accepted: the fifteen units and the box's remaining six in the stock unit, the two ties
    // without their add-ons, the socks, no service; all saved at once.
    dialogos.Responde(Boton_Si);
    Alt('3');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta_Completa()}));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=21 B B1/A 80, P2/UN=2 B B1/A 80, P4/UN=2 B B1/A 80"));
    EXPECT_EQ(Totales_De_Lineas(1), QStringLiteral("true"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=21 B B1/A, P2/UN=2 B B1/A, P4/UN=2 B B1/A"));
    // The grid holds lines: the full return is no longer offered.
    EXPECT_FALSE(Completa_Visible());
    Alt('3');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Another return of the same invoice finds nothing left to give back.
    Opcion("Consultar");
    Nueva(10);
    Estado("B");
    Entra("P1", "1");
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
}

TEST_F(LineasDevolucion, MasDeLoQueTieneLaFacturaLoRechazaLaBaseYLaFormaQuedaComoEstaba)
{
    Abre();
    Nueva(10);
    Estado("B");
    // Twenty-one units are still to come back of P1: twenty-two are refused.
    Entra("P1", "22");
    const QStringList mensajes = dialogos.Toma_Textos();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.first().startsWith(QStringLiteral("La cantidad a devolver del producto P1"))) << mensajes.first().toStdString();
    EXPECT_TRUE(mensajes.first().contains(QStringLiteral("es mayor a la pendiente de devolver de la factura 10 de la serie A")));
    // Nothing stored, the number given back; the form keeps the line, marked, still adding.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_DET")), QStringLiteral("0"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Etiqueta("NUMERO_DEVOLUCION")->text(), QStringLiteral("1"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=22 B B1/A*"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    // The user corrects the quantity and accepts again: saved under the number given back.
    Escribe_Celda(Detalle(), 1, 1, QStringLiteral("21"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_DEVOLUCION::text, ' ') FROM FA_DEVOLUCION_ENC")), QStringLiteral("1"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=21 B B1/A 80"));
    // A product the invoice did not sell is refused too; the return keeps what it had.
    Estado("B");
    Entra("P3", "1");
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=21 B B1/A 80"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

TEST_F(LineasDevolucion, UnaDevolucionPendienteSeModificaConSusLineasYObservaciones)
{
    Guardada(1);
    Abre();
    Muestra(1);
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=2 B B1/A"));
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The quantity and the goods state can be changed in the grid; the product cannot.
    EXPECT_FALSE(Detalle()->Bloqueada(1, 1));
    EXPECT_FALSE(Detalle()->Bloqueada(9, 1));
    EXPECT_TRUE(Detalle()->Bloqueada(3, 1));
    EXPECT_TRUE(Detalle()->Bloqueada(7, 1));
    Escribe_Celda(Detalle(), 1, 1, QStringLiteral("4"));
    Elige_Celda(Detalle(), 9, 1, QStringLiteral("D"), forma);
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=4 D B1/A*"));
    QTest::keyClick(forma->Registros, Qt::Key_F9);
    Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->setHtml(QStringLiteral("<p>Empaque <b>abierto</b></p>"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=4 D B1/A 80"));
    EXPECT_EQ(Totales_De_Lineas(1), QStringLiteral("true"));
    const QString obs = bd->Valor(QStringLiteral("SELECT OBSERVACION_DEVOLUCION FROM FA_DEVOLUCION_OBS WHERE NUMERO_DEVOLUCION = 1"));
    EXPECT_TRUE(obs.contains(QStringLiteral("abierto")) && obs.contains(QStringLiteral("<html"))) << obs.toStdString();
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=4 D B1/A"));
    // Observations shown and left blank are deleted; never shown, they stay.
    QTest::keyClick(forma->Registros, Qt::Key_F9);
    Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->clear();
    Acepta();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_OBS")), QStringLiteral("0"));
    bd->Ejecuta(QStringLiteral("INSERT INTO FA_DEVOLUCION_OBS VALUES ('E01', 'S1', 1, 'guardada')"));
    Muestra(1);
    Alt('M');
    Estado("B");
    Entra("P4", "1");
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT OBSERVACION_DEVOLUCION FROM FA_DEVOLUCION_OBS")), QStringLiteral("guardada"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=4 D B1/A 80, P4/UN=1 B B1/A 80"));
    // Shift+Del deletes a stored line at once, after the question; the totals follow.
    Pulsa_Celda(Detalle(), 3, 2);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Está seguro de eliminar el producto: P4?")}));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=4 D B1/A 80"));
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=4 D B1/A"));
    EXPECT_EQ(Etiqueta("MONTO_TOTAL")->text(),
              bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM FA_DEVOLUCION_ENC")));
    // Cancel shows the stored return again in query mode.
    Caja("CANTIDAD")->setText(QStringLiteral("9"));
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=4 D B1/A 80"));
    // Deleting the return takes its lines and observation with it.
    Alt('E');
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 1 ???  La eliminación NO "
                                                                  "TIENE REVERSION y perderá toda la información de los productos !!!")}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_DEVOLUCION_ENC) || '/' || (SELECT count(*) FROM FA_DEVOLUCION_DET) "
                                       "|| '/' || (SELECT count(*) FROM FA_DEVOLUCION_OBS)")),
              QStringLiteral("0/0/0"));
}

TEST_F(LineasDevolucion, LosAsociadosLleganComoLineasYUnCirculoDeAsociadosTermina)
{
    Abre();
    // Without an invoice (the company lets it be optional), for Ana, priced from the price list.
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    Pestanas()->setCurrentIndex(0);
    EXPECT_FALSE(Completa_Visible());
    Estado("B");
    // The tie brings a shirt and a belt; the belt's tie is the one being expanded.
    Entra("P2", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=1 B B1/A 80, P2/UN=1 B B1/A 80, P3/UN=1 B B1/A 80"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (FACTURA_NUMERO IS NULL)::text FROM FA_DEVOLUCION_ENC")), QStringLiteral("true"));
    // A quantity changed in the grid carries the add-ons' own quantities to their lines.
    ASSERT_EQ(Detalle()->Celda_Texto(3, 2), QStringLiteral("P2"));
    Escribe_Celda(Detalle(), 1, 2, QStringLiteral("2"));
    // The add-ons take their own quantities again and are marked with the tie.
    EXPECT_EQ(Filas(), QStringLiteral("P1/UN=1 B B1/A*, P2/UN=2 B B1/A*, P3/UN=1 B B1/A*"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=1 B B1/A 80, P2/UN=2 B B1/A 80, P3/UN=1 B B1/A 80"));
}

TEST_F(LineasDevolucion, LaDevolucionCompletaSeOfreceSoloAlAgregarOModificarConMercaderiaPendiente)
{
    Guardada(1);
    Abre();
    struct Caso {
        const char* que;
        std::function<void()> prepara;
        bool visible;
    };
    const Caso casos[] = {
        {"al agregar con lo pendiente de A-10", [this] { Nueva(10); }, true},
        {"al agregar con A-20 ya devuelta", [this] { Nueva(20); }, false},
        {"al agregar sin factura", [this] { Alt('A'); }, false},
        {"al consultar", [this] { Opcion("Consultar"); }, false},
        {"al modificar una devolución con líneas",
         [this] {
             Muestra(1);
             Alt('M');
         },
         false},
        {"al modificar tras quitar su única línea",
         [this] {
             Muestra(1);
             Alt('M');
             Pulsa_Celda(Detalle(), 3, 1);
             dialogos.Responde(Boton_Si);
             QTest::keyClick(Detalle(), Qt::Key_Delete, Qt::ShiftModifier);
             dialogos.Toma_Textos();
             Opcion("Consultar");
             Alt('M');
         },
         true},
    };
    for (const Caso& c : casos) {
        Opcion("Consultar");
        c.prepara();
        EXPECT_EQ(Completa_Visible(), c.visible) << c.que;
    }
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(LineasDevolucion, AceptarPideLoQueFaltaAntesDeEscribirNada)
{
    // The company asks for the source invoice.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'R'"));
    Abre();
    Alt('A');
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("1"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V1"));
    Pestanas()->setCurrentIndex(0);
    Estado("B");
    Entra("P1", "1");
    EXPECT_EQ(Pestanas()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Lista("FACTURA_SERIE"));
    // A quantity alone needs a product entered before; a product must exist.
    Nueva(10);
    Estado("B");
    Entra("", "3");
    Estado("B");
    Entra("NOEXISTE", "1");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Indique el producto a trabajar"),
                           QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")}));
    EXPECT_EQ(QApplication::focusWidget(), Caja("PRODUCTO"));
    EXPECT_EQ(Detalle()->MaxRows(), 0);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("0"));
    // Typed again, the product is looked up once.
    ASSERT_EQ(Elegido("VALOR_MOTIVO_DET"), QStringLiteral("B"));
    Caja("PRODUCTO")->setFocus();
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("No se puede encontrar el producto relacionado a: NOEXISTE, INGRESE OTRO CODIGO.")}));
    Caja("PRODUCTO")->clear();
    forma->close();
    QApplication::processEvents();
    // Without the VAT tax of the invoicing parameters nothing can be saved, and a line gets no
    // percentage, which cannot be typed either.
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = NULL, PORCENTAJE_OPCIONAL = 'S'"));
    Abre();
    Nueva(10);
    EXPECT_EQ(Caja("PORCENTAJE_APLICADO")->text(), QString());
    EXPECT_FALSE(Caja("PORCENTAJE_APLICADO")->isEnabled());
    Estado("B");
    Entra("P1", "1");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar "
                                          "hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION")}));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_ENC")), QStringLiteral("0"));
}

TEST_F(LineasDevolucion, ElTecladoNumericoCambiaLaCantidadDelUltimoProductoYElPorcentajeSeEligeSiLaEmpresaLoPermite)
{
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET PORCENTAJE_OPCIONAL = 'S'"));
    Abre();
    Nueva(10);
    EXPECT_TRUE(Caja("PORCENTAJE_APLICADO")->isEnabled());
    Estado("B");
    Caja("PORCENTAJE_APLICADO")->setText(QStringLiteral("50"));
    Entra("P1", "2");
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=2 B B1/A 50"));
    // The next line starts from the company's percentage; the grid's can be changed too.
    EXPECT_EQ(Caja("PORCENTAJE_APLICADO")->text(), QStringLiteral("80.000"));
    EXPECT_FALSE(Detalle()->Bloqueada(7, 1));
    // Keypad digits typed outside the quantity and the grid make the last product's quantity,
    // which Enter saves.
    ASSERT_EQ(QApplication::focusWidget(), Lista("VALOR_MOTIVO_DET"));
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2}) QTest::keyClick(Lista("VALOR_MOTIVO_DET"), k, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("12"));
    QTest::keyClick(Lista("VALOR_MOTIVO_DET"), Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=12 B B1/A 50"));
    // Back on the goods' tab by its key, the next line's state has the focus.
    Caja("PRODUCTO")->setFocus();
    Pestanas()->setCurrentIndex(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(Pestanas()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Lista("VALOR_MOTIVO_DET"));
    // The percentage's meaning stands at its caption.
    QLabel* tip = nullptr;
    for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("Tip")))
        if (l->property("Index").toInt() == 6) tip = l;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->toolTip(), QStringLiteral("Determina cuánto del valor del producto devuelto (en porcentaje) le será reconocido al cliente"));
    // Not in query mode.
    Opcion("Consultar");
    QTest::keyClick(forma->Registros, Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QString());
}

// The operator alone, with no other right, registers a return of an invoice with its line and
// remark; the authoriser alone changes a return another user stored and annuls it.
TEST_F(LineasDevolucion, ElOperadorSoloLaRegistraYElAutorizadorSoloCambiaYAnulaLaDeOtro)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES "
                               "('E01', 'ANDEV', 'CAN', 'Cliente cancela') ON CONFLICT DO NOTHING"));
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Nueva(10);
    Estado("D");
    Entra("P1", "2");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    QTest::keyClick(forma->Registros, Qt::Key_F9);
    Campo<QTextEdit>("OBSERVACION_DEVOLUCION")->setPlainText(QStringLiteral("Del operador"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(NUMERO_DEVOLUCION || ':' || ESTADO_DEVOLUCION || ':' || USUARIO_CREACION, ' ') "
                                       "|| ' ' || (SELECT count(*) FROM FA_DEVOLUCION_OBS) FROM FA_DEVOLUCION_ENC")),
              QStringLiteral("1:P:%1 1").arg(bd->Usuario()));
    EXPECT_EQ(Guardadas(1), QStringLiteral("P1/UN=2 D B1/A 80"));
    forma->close();
    QApplication::processEvents();

    Guardada(2);
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    Muestra(2);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    Escribe_Celda(Detalle(), 1, 1, QStringLiteral("3"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardadas(2), QStringLiteral("P1/UN=3 B B1/A 80"));
    Opcion("Consultar");
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Del autorizador"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 2")), QStringLiteral("X"));
}

}  // namespace
