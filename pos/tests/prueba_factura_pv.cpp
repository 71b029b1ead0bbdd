// The till's sale screen: opened from KVL_PV's option, its list filtered by state, series and
// date, the store user's rights on its keys, the function keys on its tabs, its modes, the reading
// of a stored transaction into its tabs, and its layout.
#include "documents/PiezasDocumento.h"
#include "frame/db/Literales.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/sale/selPV_FACTURA.h"
#include "pos/tests/PruebaVentaPV.h"
#include "tests/support/DerechoUnico.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTextEdit>

TEST_F(PantallaVentaPV, LaOpcionDelMenuAbreLaPantalla)
{
    // The option is open on a computer registered as a point of sale.
    Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'").arg(Lee_Nombre_Equipo().toUpper()));
    Comprueba_Opcion("B_FACTURA", "selPV_FACTURA");
}

TEST_F(PantallaVentaPV, LaListaMuestraLoQuePidenEstadosSerieYFechas)
{
    Abre();
    // Without settings only orders are listed, under the branch's first series; an order of
    // yesterday and one whose seller is missing are not.
    EXPECT_TRUE(forma->Pedido->isChecked());
    EXPECT_FALSE(forma->Facturado->isChecked());
    EXPECT_EQ(forma->SERIE->currentText(), QStringLiteral("A: Facturas serie A"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));

    struct Caso {
        bool pedido, facturado, anulado;
        const char* serie;
        QStringList codigos;
    };
    const Caso casos[] = {
        {true, true, false, "A", {QStringLiteral("1"), QStringLiteral("2")}},
        {true, true, true, "A", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {true, true, true, "B", {QStringLiteral("1"), QStringLiteral("4")}},
        {false, true, false, "B", {QStringLiteral("4")}},
        {false, false, false, "A", {}},
    };
    for (const Caso& c : casos) {
        forma->SERIE->setCurrentIndex(forma->SERIE->findText(QLatin1String(c.serie), Qt::MatchStartsWith));
        forma->Pedido->setChecked(c.pedido);
        forma->Facturado->setChecked(c.facturado);
        forma->Anulado->setChecked(c.anulado);
        EXPECT_EQ(Codigos(), c.codigos) << c.serie << c.pedido << c.facturado << c.anulado;
        // Without orders in view the screen only queries.
        if (!c.pedido) {
            EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
        }
    }
    // A manual series shows the invoice number's box.
    EXPECT_FALSE(forma->NUM_FACTURA->isVisible());
    forma->SERIE->setCurrentIndex(1);
    EXPECT_TRUE(forma->NUM_FACTURA->isVisible());
    forma->SERIE->setCurrentIndex(0);
    EXPECT_FALSE(forma->NUM_FACTURA->isVisible());

    // The dates widen the list; the ticks and the series are remembered.
    forma->Pedido->setChecked(true);
    forma->FECHA_I->setDate(forma->FECHA_I->date().addDays(-1));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("5")}));
    forma->Registros_ColumnClick(1);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("5"), QStringLiteral("1")}));
    forma->close();
    EXPECT_EQ(Lee_Configuracion(Seccion_Pantalla, QStringLiteral("Pedi")), QStringLiteral("1"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Pantalla, QStringLiteral("Fact")), QStringLiteral("0"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Pantalla, QStringLiteral("SERIE_01")), QStringLiteral("A"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// The series the tills number are offered, the till's own first, wherever it sorts; a series no
// till names any more is offered while the store has invoices in it (A's 2 and 3), and one
// without invoices is not (the office's copy, O).
TEST_F(PantallaVentaPV, SoloSeOfrecenLasSeriesDeLasCajasEmpezandoPorLaPropia)
{
    bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET CODIGO_SERIE = 'B' WHERE CODIGO_PUNTO_VENTA = 'CAJA1';"
                               "INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, "
                               "FORMATO_FA) VALUES ('01', '01', 'O', 'Oficina', 'A', 'Factura_Tienda') ON CONFLICT DO NOTHING"));
    Abre();
    QStringList ofrecidas;
    for (int i = 0; i < forma->SERIE->count(); ++i) ofrecidas << forma->SERIE->itemText(i);
    EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("B: Facturas manuales"), QStringLiteral("A: Facturas serie A")}));
    EXPECT_EQ(forma->SERIE->currentIndex(), 0);
    forma->close();
    // With a series of its own again, the till starts on it; the other till's is offered after it.
    bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET CODIGO_SERIE = CASE CODIGO_PUNTO_VENTA WHEN 'CAJA1' THEN 'A' ELSE 'B' END"));
    Borra_Configuracion(Seccion_Pantalla);
    ventana.punto_venta = QStringLiteral("CAJAM");
    Abre();
    EXPECT_EQ(forma->SERIE->currentText(), QStringLiteral("B: Facturas manuales"));
    EXPECT_EQ(forma->SERIE->itemText(1), QStringLiteral("A: Facturas serie A"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, LosDerechosDelUsuarioDeTiendaAbrenLasTeclas)
{
    struct Caso {
        int pedidos, facturas;
        bool reimprime;
    };
    for (const Caso& c : {Caso{1, 0, false}, Caso{0, 1, true}, Caso{0, 0, false}}) {
        Derechos(c.pedidos, c.facturas);
        Guarda_Opcion_PV(Opcion_PV::RIF, c.reimprime);
        Abre();
        for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Recibo"}) EXPECT_EQ(Tecla(clave)->isEnabled(), c.pedidos == 1) << clave;
        for (const char* clave : {"Factura", "Anular", "Listado"}) EXPECT_EQ(Tecla(clave)->isEnabled(), c.facturas == 1) << clave;
        EXPECT_EQ(Tecla("Listado")->isVisible(), c.reimprime);
        for (const char* clave : {"Primero", "Consultar", "Transacciones", "Salir"}) EXPECT_TRUE(Tecla(clave)->isEnabled()) << clave;
        // A closed key does nothing, by mouse or by keyboard.
        Alt('A');
        Tecla("Agregar")->trigger();
        EXPECT_EQ(forma->Mantenimiento->title(), c.pedidos == 1 ? QStringLiteral("Agregando") : QStringLiteral("Consultando"));
        forma->close();
        QApplication::processEvents();
    }
    // A login that is no store user is not held back.
    Guarda_Opcion_PV(Opcion_PV::RIF, true);
    Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar", "Recibo", "Factura", "Anular", "Listado"})
        EXPECT_TRUE(Tecla(clave)->isEnabled()) << clave;
    forma->close();
    Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'Prueba', 'Catálogos')")
                .arg(bd->Usuario()));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, LasTeclasDeFuncionEligenLasPestanasHabilitadas)
{
    Abre();
    // Also from the list; F10 is taken by the screen.
    forma->Registros->setFocus();
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(Pestana(), 5);
    for (int i = 0; i < 8; ++i) {
        Pulsa(static_cast<Qt::Key>(Qt::Key_F5 + i));
        EXPECT_EQ(Pestana(), i) << "F" << 5 + i;
    }
    // The goods-taken-back tab by its caption's letter.
    Alt('D');
    EXPECT_EQ(Pestana(), 8);
    // A new order cannot be reserved, paid or take goods back before it is stored.
    Alt('A');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Pestana(), 1);
    for (int pagina : {6, 7, 8}) EXPECT_FALSE(forma->FAC_FACTURA_PV->isTabEnabled(pagina)) << pagina;
    for (Qt::Key tecla : {Qt::Key_F11, Qt::Key_F12}) {
        Pulsa(tecla);
        EXPECT_EQ(Pestana(), 1);
    }
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(Pestana(), 5);
    Alt('L');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    for (int pagina : {6, 7, 8}) EXPECT_TRUE(forma->FAC_FACTURA_PV->isTabEnabled(pagina)) << pagina;
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(PantallaVentaPV, AgregarPreparaUnPedidoNuevo)
{
    Abre();
    Alt('A');
    EXPECT_EQ(Campo<QLabel>("lblSECUENCIA_INGRESO")->text(), QStringLiteral("Sig. Correlativo :"));
    EXPECT_TRUE(forma->SECUENCIA_INGRESO->text().isEmpty());
    EXPECT_EQ(forma->ESTADO_FACTURA->currentText(), QStringLiteral("P: Pedido"));
    EXPECT_FALSE(forma->ESTADO_FACTURA->isEnabled());
    EXPECT_EQ(forma->USUARIO_CREACION->text(), bd->Usuario());
    // A login without a seller of its own starts on the seller.
    EXPECT_TRUE(forma->CODIGO_VENDEDOR->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_VENDEDOR);
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("0.00"));
    EXPECT_EQ(forma->DETALLE->MaxRows(), 0);
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("0.000"));
    // The date is the server's and stays so without the switch HFF.
    EXPECT_EQ(forma->FECHA_FACTURA->date(), QDate::fromString(bd->Valor(QStringLiteral("SELECT current_date")), Qt::ISODate));
    EXPECT_FALSE(forma->FECHA_FACTURA->isEnabled());
    EXPECT_TRUE(forma->NIT_CLIENTE->isEnabled());
    Alt('L');
    EXPECT_FALSE(forma->NIT_CLIENTE->isEnabled());
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));

    // With the switch the date of an order being edited may change.
    forma->close();
    Guarda_Opcion_PV(Opcion_PV::HFF, true);
    Abre();
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_TRUE(forma->FECHA_FACTURA->isEnabled());
    EXPECT_EQ(Pestana(), 0);
    // Esc closes the screen at once, dropping an order being added.
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Pulsa(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(forma.isNull() || !forma->isVisible());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("6"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, SoloUnPedidoSeModificaOEliminaYSoloUnaFacturaSeAnula)
{
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Fact"), QStringLiteral("1"));
    Abre();
    struct Caso {
        int fila;
        const char* clave;
        char letra;
        const char* mensaje;
    };
    const Caso casos[] = {
        {2, "Modificar", 'M', "Se detectó que la factura no está disponible para: MODIFICAR, porque no está PEDIDA"},
        {2, "Eliminar", 'E', "Se detectó que la factura no está disponible para: ELIMINAR, porque no está PEDIDA"},
        {1, "Anular", 'X', "Se detectó que la factura no está disponible para: ANULAR, porque no está FACTURADA"},
    };
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    for (const Caso& c : casos) {
        forma->Registros->setCurrentItem(forma->Registros->Item(c.fila));
        Alt(c.letra);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.clave;
        EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando")) << c.clave;
    }
    // Moving onto an invoice while modifying an order falls back to query mode.
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    Alt('T');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que esta transacción no está disponible para darle mantenimiento, solo puede consultar el "
                                         "registro")});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->ESTADO_FACTURA->currentText(), QStringLiteral("F: Facturada"));
    // Keys that need rows tell an empty list.
    forma->Pedido->setChecked(false);
    forma->Facturado->setChecked(false);
    dialogos.Toma_Textos();
    Alt('Z');
    Alt('Y');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No existen registros para generar recibos de caja")});
}

TEST_F(PantallaVentaPV, UnaTransaccionGuardadaSeLeeEnSusPestanasUnaVez)
{
    Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
        " CANTIDAD_ST, RESERVA_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) VALUES"
        " ('01', '01', 1, 'CAM002', 'UNI', 1, 2, 2, 2, 100, 100, 112, 200, 200, 24, 224),"
        " ('01', '01', 1, 'CAM001', 'UNI', 2, 1, 1, 0, 50, 50, 56, 50, 50, 6, 56);"
        "UPDATE PV_FACTURA_ENC SET VALOR_MOTIVO = 'ERR', OBS_CANCELACION = 'Mal escrita', USUARIO_CANCELO = 'supervisor',"
        " FECHA_CANCELO = TIMESTAMP '2026-03-04 10:00' WHERE SECUENCIA_INGRESO = 3;"
        "INSERT INTO PV_FACTURA_OBS VALUES ('01', '01', 1, '<p>Entregar <b>hoy</b></p>');"
        "INSERT INTO PV_FACTURA_DESCUENTO VALUES ('01', '01', 1, 'TARJ-9');"
        "INSERT INTO PV_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, MANO_HUELLA, DEDO_HUELLA,"
        " DESCUENTO_CLIENTE) VALUES ('01', 1, 'TARJ-9', 'H', 'D', 'I', 5) ON CONFLICT DO NOTHING;"));
    Guarda_Configuracion(Seccion_Pantalla, QStringLiteral("Anul"), QStringLiteral("1"));
    Abre();
    ASSERT_EQ(Codigos(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // The header: from the list's row and the store database.
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->ESTADO_FACTURA->currentText(), QStringLiteral("P: Pedido"));
    EXPECT_EQ(forma->CODIGO_VENDEDOR->text(), QStringLiteral("V01"));
    EXPECT_EQ(forma->desVENDEDOR->text(), QStringLiteral("Vendedor de mostrador"));
    EXPECT_EQ(forma->NIT_CLIENTE->text(), QStringLiteral("1234567-8"));
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("280.00"));
    EXPECT_EQ(forma->Monedas->CODIGO_MONEDA->currentText().left(3), QStringLiteral("GTQ"));
    EXPECT_EQ(forma->Monedas->PORCENTAJE_IVA[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(forma->Monedas->montos[0][0]->text(), QStringLiteral("250.00"));
    EXPECT_EQ(forma->Monedas->montos[0][4]->text(), QStringLiteral("30.00"));
    // The goods tab: the lines in their order, the products once in the reservation's list.
    Pulsa(Qt::Key_F5);
    ASSERT_EQ(forma->DETALLE->MaxRows(), 2);
    EXPECT_EQ(forma->DETALLE->Celda_Texto(3, 1), QStringLiteral("CAM002"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(4, 1), QStringLiteral("Camisa polo de piqué"));
    EXPECT_EQ(forma->DETALLE->Celda_Texto(7, 2).toDouble(), 1.0);
    EXPECT_TRUE(forma->DETALLE->Celda_Texto(19, 1).isEmpty());
    EXPECT_EQ(forma->CODIGO_PRODUCTO->count(), 3);
    EXPECT_EQ(forma->CODIGO_PRODUCTO->itemText(2), QStringLiteral("CAM001: Camisa Oxford manga larga"));
    // The product enquiry (Alt+1) of the active line.
    forma->DETALLE->Activa(3, 2);
    QTest::keyClick(forma, Qt::Key_1, Qt::AltModifier);
    QWidget* consulta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("conPRODUCTO_PV") && w->isVisible()) consulta = w;
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->findChild<QLineEdit*>(QStringLiteral("CODIGO_PRODUCTO"))->text(), QStringLiteral("CAM001"));
    consulta->close();
    QApplication::processEvents();
    // Back on the screen, it is still in its own mode.
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    EXPECT_EQ(forma->Modo_Forma, 4);
    // The discount code and the observation, read when their tab is first shown.
    Pulsa(Qt::Key_F7);
    EXPECT_EQ(forma->CODIGO_DESCUENTO->text(), QStringLiteral("TARJ-9"));
    EXPECT_EQ(forma->DESCRIPCION[0]->text(), QStringLiteral("Huella dactilar de cliente especial"));
    EXPECT_EQ(forma->DESCRIPCION[2]->text(), QStringLiteral("Presione el dedo: INDICE, de la mano: DERECHA"));
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(forma->OBSERVACION_FACTURA->toPlainText(), QStringLiteral("Entregar hoy"));
    Ejecuta(QStringLiteral("UPDATE PV_FACTURA_OBS SET OBSERVACION_FACTURA = 'Otra'"));
    Pulsa(Qt::Key_F5);
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(forma->OBSERVACION_FACTURA->toPlainText(), QStringLiteral("Entregar hoy"));
    // A line not wholly reserved keeps the payments closed.
    Pulsa(Qt::Key_F12);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que algún producto no esta totalmente reservado, por lo que NO podrá integrar el desgloce de "
                                         "pagos hasta que esté completamente reservados. UTILICE LA COLUMNA  \"Pendiente reserva (ST)\"  PARA "
                                         "DETERMINAR CUAL ES EL QUE ESTA INCOMPLETO.")});
    EXPECT_EQ(Pestana(), 0);

    // The goods taken back, with the share the store recognises for a new row.
    Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,"
                           " CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PORC_APLICABLE, TOTAL_APLICADO, VALOR_MOTIVO)"
                           " VALUES ('01', '01', 1, 'CAM003', 'UNI', 'ALM', 'R-01', 2, 2, 40, 50, 40, 'DAN')"));
    Alt('P');
    forma->Muestra_Tab(8);
    ASSERT_EQ(forma->DEVOLUCION->MaxRows(), 2);
    EXPECT_EQ(forma->DEVOLUCION->Celda_Texto(1, 1), QStringLiteral("CAM003"));
    EXPECT_EQ(forma->DEVOLUCION->Celda_Texto(8, 1).trimmed(), QStringLiteral("ALM"));
    EXPECT_EQ(forma->DEVOLUCION->Celda_Texto(9, 1).trimmed(), QStringLiteral("R-01"));
    EXPECT_EQ(forma->DEVOLUCION->Celda_Texto(10, 1), QStringLiteral("DAN: Dañada"));
    EXPECT_TRUE(forma->DEVOLUCION->Celda_Texto(1, 2).isEmpty());
    EXPECT_EQ(forma->TOTAL_DEV->text(), QStringLiteral("40.00"));
    const QWidget* ayuda = nullptr;
    for (const QLabel* tip : forma->DEVOLUCION->parentWidget()->findChildren<QLabel*>(QStringLiteral("Tip")))
        if (tip->accessibleName() == QLatin1String("Tip(7)")) ayuda = tip;
    ASSERT_NE(ayuda, nullptr);
    EXPECT_TRUE(ayuda->isVisible());
    EXPECT_EQ(ayuda->toolTip(), QStringLiteral("Mercadería recibida en transacción; utilice DblClick o F4 para presentar lista de producto / um"));
    EXPECT_EQ(Tag_Control(forma->lblTOTAL_DEV).toDouble(),
              Valor(QStringLiteral("SELECT PORCENTAJE_DEVOLUCION FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '01'")).toDouble());

    // The annulled invoice: its audit, and another transaction reads its tabs again.
    Pulsa(Qt::Key_F10);
    Alt('T');
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("3"));
    EXPECT_EQ(forma->ESTADO_FACTURA->currentText(), QStringLiteral("X: Anulada"));
    EXPECT_TRUE(forma->OBSERVACION_FACTURA->toPlainText().isEmpty());
    EXPECT_EQ(forma->VALOR_MOTIVO->text(), QStringLiteral("ERR: Error en los datos de la factura"));
    EXPECT_EQ(forma->OBS_CANCELACION->text(), QStringLiteral("Mal escrita"));
    EXPECT_EQ(forma->USUARIO_CANCELO->text(), QStringLiteral("supervisor"));
    EXPECT_EQ(forma->FECHA_CANCELO->text(), Formatea_Fecha_Usuario(QDate(2026, 3, 4)));
    // It has no discount device: none shows, not the order's, and its percentage stays the header's.
    const QString dispositivo = forma->DESCUENTO_DISPOSITIVO->text();
    Pulsa(Qt::Key_F7);
    EXPECT_TRUE(forma->CODIGO_DESCUENTO->text().isEmpty());
    EXPECT_TRUE(Tag_Control(forma->CODIGO_DESCUENTO).isEmpty());
    EXPECT_TRUE(forma->DESCRIPCION[0]->text().isEmpty());
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), dispositivo);
    Pulsa(Qt::Key_F5);
    EXPECT_EQ(forma->DETALLE->MaxRows(), 0);
    // Back to the order: its observation is read anew.
    Alt('P');
    Pulsa(Qt::Key_F10);
    EXPECT_EQ(forma->OBSERVACION_FACTURA->toPlainText(), QStringLiteral("Otra"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(PantallaVentaPV, LaPantallaCabeYSusControlesSeAlcanzanPorSuTitulo)
{
    Abre();
    Comprueba_Detalle_Cabe({forma->FAC_FACTURA_PV, forma->MONTO_TOTAL, forma->SECUENCIA_INGRESO, forma->CODIGO_VENDEDOR});
    Comprueba_Etiquetas({{"SECUENCIA_INGRESO", "Correlativo :"},
                         {"FECHA_FACTURA", "Fecha transacción :"},
                         {"ESTADO_FACTURA", "Estado :"},
                         {"CODIGO_VENDEDOR", "Vendedor :"},
                         {"NIT_CLIENTE", "N.I.T. :"},
                         {"CODIGO_CLIENTE", "Cliente :"},
                         {"NOMBRE_FACTURA", "Nombre a imprimir en factura :"},
                         {"CODIGO_DESCUENTO", "Identificador del descuento :"},
                         {"CODIGO_BODEGA", "Bodega que entrega mercadería :"},
                         {"PRODUCTO", "Producto a incluir en factura :"},
                         {"CANTIDAD", "Cantidad :"},
                         {"MONTO_TOTAL", "TOTAL Documento :"}});
    const QStringList pestanas = {QStringLiteral("(F5) Mercadería"), QStringLiteral("(F6) Facturación"), QStringLiteral("(F7) Descuentos"),
                                  QStringLiteral("(F8) Auditoría"),  QStringLiteral("(F9) Totales"),     QStringLiteral("(F10) Observaciones"),
                                  QStringLiteral("(F11) Reserva"),   QStringLiteral("(F12) Pagos"),      QStringLiteral("P.Merca&dería   ")};
    ASSERT_EQ(forma->FAC_FACTURA_PV->count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(forma->FAC_FACTURA_PV->tabText(i), pestanas[i]);
    // Every page shown with the frame's size keeps its content inside the tabs.
    for (int i = 0; i < 9; ++i) {
        forma->Muestra_Tab(i);
        QApplication::processEvents();
        QWidget* pagina = forma->FAC_FACTURA_PV->widget(i);
        EXPECT_GE(pagina->height(), pagina->minimumSizeHint().height()) << i;
    }
    for (const char* clave : {"Factura", "Anular", "Recibo", "Transacciones"}) {
        EXPECT_FALSE(Tecla(clave)->text().isEmpty()) << clave;
        EXPECT_FALSE(Tecla(clave)->icon().isNull()) << clave;
    }
    // The selectors of the main window's grids and lists were given their columns.
    EXPECT_EQ(forma->DETALLE->MaxCols(), 19);
    EXPECT_TRUE(forma->DETALLE->Columna_Oculta(19));
    EXPECT_EQ(forma->RESERVA->MaxCols(), 5);
    EXPECT_EQ(forma->DEVOLUCION->MaxCols(), 11);
    QStringList bodegas = forma->DEVOLUCION->Lista_Combo(8, 1);
    bodegas.sort();
    EXPECT_EQ(bodegas, (QStringList{QStringLiteral("ALM "), QStringLiteral("PRI ")}));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, AceptarGrabaUnPedidoNuevoQueQuedaEnModificacion)
{
    Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE NIT_CLIENTE = '99887-K'"));
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("v01"));
    EXPECT_EQ(forma->desVENDEDOR->text(), QStringLiteral("Vendedor de mostrador"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("99887-k"));
    QTest::keyClicks(forma->NOMBRE_FACTURA, QStringLiteral("Cliente de mostrador"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The database numbered it after the branch's highest; the new customer has the code 0.
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, rtrim(CODIGO_VENDEDOR), rtrim(CODIGO_MONEDA),"
                                   " NOMBRE_FACTURA, FECHA_FACTURA = current_date) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 7")),
              QStringLiteral("P|99887-K|0|V01|GTQ|Cliente de mostrador|t"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_CLIENTE, NOMBRE_FACTURA, ACTUALIZAR_REGISTRO, rtrim(CODIGO_MONEDA)) FROM PV_CLIENTE"
                                   " WHERE NIT_CLIENTE = '99887-K'")),
              QStringLiteral("0|Cliente de mostrador|1|GTQ"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("7"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("0"));
    EXPECT_EQ(Pestana(), 0);
    EXPECT_TRUE(Codigos().contains(QStringLiteral("7")));

    // The observation is saved with the next accept, once its tab was read.
    Pulsa(Qt::Key_F10);
    QTest::keyClicks(forma->OBSERVACION_FACTURA, QStringLiteral("Llamar antes"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT OBSERVACION_FACTURA FROM PV_FACTURA_OBS WHERE SECUENCIA_INGRESO = 7")).contains(QStringLiteral("Llamar antes")));

    // Deleting it asks first and takes its rows with it.
    Alt('E');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("¿¿¿ Está seguro de eliminar el correlativo : 7 ???  La eliminación NO TIENE REVERSION y perderá toda la "
                                         "información de los productos !!!")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 7")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_OBS")), QStringLiteral("0"));
    EXPECT_FALSE(Codigos().contains(QStringLiteral("7")));
}

TEST_F(PantallaVentaPV, UnGuardadoRechazadoNoDejaNadaEscrito)
{
    Abre();
    // Without a seller nothing is sent.
    Alt('A');
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("55555-5"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_VENDEDOR);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("6"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE NIT_CLIENTE = '55555-5'")), QStringLiteral("0"));
    Alt('L');

    // A line the database refuses undoes the header and the customer written before it.
    Alt('M');
    Pulsa(Qt::Key_F6);
    QTest::keyClicks(forma->NOMBRE_FACTURA, QStringLiteral(" cambiado"));
    Agrega_Fila(forma->DETALLE, false);
    const int fila = forma->DETALLE->MaxRows();
    forma->DETALLE->Asigna_Texto(1, fila, QStringLiteral("1"));
    forma->DETALLE->Asigna_Texto(2, fila, QStringLiteral("UNI"));
    forma->DETALLE->Asigna_Texto(3, fila, QStringLiteral("NOEXISTE"));
    forma->DETALLE->Asigna_Texto(19, fila, QStringLiteral("*"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->DETALLE->ActiveRow(), fila);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("Distribuidora La Esperanza, S.A."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE NOMBRE_FACTURA LIKE '%cambiado'")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DET")), QStringLiteral("0"));
}

TEST_F(PantallaVentaPV, LosCamposAbrenSusListasSoloAlEditar)
{
    Abre();
    // In query mode F4 opens nothing.
    forma->CODIGO_VENDEDOR->setFocus();
    QTest::keyClick(forma->CODIGO_VENDEDOR, Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    // While adding, the seller picked from its list is written into its box.
    Alt('A');
    dialogos.Guion([](QDialog& d) {
        EXPECT_EQ(d.metaObject()->className(), QLatin1String("lisVENDEDOR_PV"));
        auto& lista = static_cast<FormaLista&>(d);
        Selecciona_Item(lista.Registros, QStringLiteral("V02"), 0, false, QString());
        QTest::keyClick(lista.Registros, Qt::Key_Return);
    });
    QTest::keyClick(forma->CODIGO_VENDEDOR, Qt::Key_F4);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(forma->CODIGO_VENDEDOR->text(), QStringLiteral("V02"));
    EXPECT_EQ(forma->desVENDEDOR->text(), QStringLiteral("Vendedora de calzado"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
}

TEST_F(PantallaVentaPV, LaReservaMuestraLasCantidadesDeLaLineaEnSuUnidadYEnLaDeInventario)
{
    // 2 boxes of 12 with 18 units reserved: ordered 2 / 24, reserved 1.5 / 18, pending 0.5 / 6.
    Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
        " CANTIDAD_ST, RESERVA_ST) VALUES ('01', '01', 1, 'CAM003', 'CAJA', 1, 2, 24, 18), ('01', '01', 1, 'CAM003', 'UNI', 2, 3, 3, 3)"));
    Abre();
    Pulsa(Qt::Key_F11);
    EXPECT_EQ(Pestana(), 6);
    forma->CODIGO_PRODUCTO->setCurrentIndex(1);
    EXPECT_EQ(forma->CODIGO_PRODUCTO->currentText(), QStringLiteral("CAM003: Camiseta básica cuello redondo"));
    ASSERT_EQ(forma->UM_SOLICITADA->count(), 2);
    EXPECT_EQ(forma->UM_SOLICITADA->currentText(), QStringLiteral("CAJA"));
    auto cantidades = [this] {
        QStringList r;
        for (const char* nombre : {"CP_UM", "CR_UM", "PR_UM", "CP_ST", "CR_ST", "PR_ST"})
            r << QString::number(Campo<QLabel>(nombre)->text().remove(QLatin1Char(',')).toDouble());
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(cantidades(), QStringLiteral("2 1.5 0.5 24 18 6"));
    EXPECT_EQ(Campo<QLabel>("CR_UM")->text(), QStringLiteral("1.5"));
    forma->UM_SOLICITADA->setCurrentIndex(1);
    EXPECT_EQ(cantidades(), QStringLiteral("3 3 0 3 3 0"));
    // A warehouse offers its locations; the empty entry none.
    forma->CODIGO_BODEGA->setCurrentIndex(forma->CODIGO_BODEGA->findText(QStringLiteral("ALM"), Qt::MatchStartsWith));
    EXPECT_EQ(forma->CODIGO_UBICA->currentText(), QStringLiteral("R-01: Rack de devoluciones"));
    forma->CODIGO_BODEGA->setCurrentIndex(0);
    EXPECT_EQ(forma->CODIGO_UBICA->count(), 0);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, UnaCantidadCambiadaEnLaLineaSeGraba)
{
    Ejecuta(QStringLiteral(
        "INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM,"
        " CANTIDAD_ST) VALUES ('01', '01', 1, 'CAM002', 'UNI', 1, 2, 2)"));
    Abre();
    Alt('M');
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    EXPECT_TRUE(forma->DETALLE->Celda_Texto(19, 1).isEmpty());
    // Only the quantity is typed into.
    EXPECT_FALSE(forma->DETALLE->Bloqueada(1, 1));
    EXPECT_TRUE(forma->DETALLE->Bloqueada(3, 1));
    forma->DETALLE->Activa(1, 1);
    QTest::keyClicks(forma->DETALLE, QStringLiteral("5"));
    QTest::keyClick(forma->DETALLE, Qt::Key_Tab);
    EXPECT_EQ(forma->DETALLE->Celda_Texto(19, 1), QStringLiteral("*"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CANTIDAD_UM::float8 || '/' || count(*) OVER () FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("5/1"));
    // The database priced it; the screen shows what it stored.
    EXPECT_EQ(forma->MONTO_TOTAL->text(), Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM PV_FACTURA_ENC"
                                                               " WHERE SECUENCIA_INGRESO = 1")));
    EXPECT_NE(forma->MONTO_TOTAL->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(forma->DETALLE->Celda_Texto(19, 1).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The customer, the discounts and the totals.

namespace {

// Discount devices of the demo's customers: a card of customer 3 and a fingerprint of customer 2
// whose finger the store does not name.
const QString Dispositivos = QStringLiteral(
    "INSERT INTO PV_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, MANO_HUELLA, DEDO_HUELLA,"
    " DESCUENTO_CLIENTE) VALUES ('01', 3, 'BAR-3', 'B', NULL, NULL, 5.5), ('01', 2, 'DEDO-2', 'H', 'I', 'X', 4) ON CONFLICT DO NOTHING;");

// A line of order 1 as the database priced it: its value, product and customer discounts, tax and
// total (its net is what the discounts leave).
QString Linea(double bruto, double descuento_p, double descuento_c, double iva, double total)
{
    return QStringLiteral("DELETE FROM PV_FACTURA_DET; INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,"
                          " CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, VALOR_BRUTO, VALOR_DESCUENTO_P,"
                          " VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL) VALUES ('01', '01', 1, 'CAM002', 'UNI', 1, 1, 1, 1, %1, %2,"
                          " %3, %4, %5, %6)")
        .arg(bruto)
        .arg(descuento_p)
        .arg(descuento_c)
        .arg(bruto - descuento_p - descuento_c)
        .arg(iva)
        .arg(total);
}

const QString Confirma_Cambio = QStringLiteral(
    "El cambio que ha realizado en las características del documento requieren que grabe la información en éste momento. ESTA SEGURO DE "
    "PROCEDER CON EL CAMBIO?");

}  // namespace

TEST_F(PantallaVentaPV, ElClienteSeBuscaPorSuNITOPorSuCodigo)
{
    Abre();
    Alt('A');
    // Each text typed into the identity is looked up as it stands.
    forma->NIT_CLIENTE->setFocus();
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("c"));
    EXPECT_TRUE(forma->NOMBRE_FACTURA->text().isEmpty());
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("f"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("2"));
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Consumidor Final"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("x"));
    EXPECT_TRUE(forma->CODIGO_CLIENTE->text().isEmpty());
    EXPECT_TRUE(forma->NOMBRE_FACTURA->text().isEmpty());

    // A whole identity brings the customer's data, its percentage and its currency.
    forma->NIT_CLIENTE->setText(QStringLiteral("1234567-8"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->desCLIENTE->text(), QStringLiteral("Distribuidora La Esperanza, S.A."));
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Distribuidora La Esperanza, S.A."));
    EXPECT_EQ(forma->DIRECCION_FACTURA->text(), QStringLiteral("5a. avenida 10-20 zona 1, Guatemala"));
    EXPECT_EQ(forma->TELEFONO_CLIENTE->text(), QStringLiteral("2334-5566"));
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("2.500"));
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("2.500"));
    EXPECT_EQ(PanelMonedas::Codigo(forma->Monedas->MON_CLIENTE), QStringLiteral("GTQ"));
    EXPECT_EQ(PanelMonedas::Codigo(forma->Monedas->CODIGO_MONEDA), QStringLiteral("GTQ"));
    EXPECT_EQ(Tag_Control(forma->TELEFONO_CLIENTE), QStringLiteral("*"));

    // The first key in the code starts a new code: the customer shown goes.
    forma->CODIGO_CLIENTE->setFocus();
    QApplication::processEvents();
    forma->CODIGO_CLIENTE->end(false);
    QTest::keyClicks(forma->CODIGO_CLIENTE, QStringLiteral("3"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("3"));
    EXPECT_EQ(forma->NIT_CLIENTE->text(), QStringLiteral("331144-2"));
    EXPECT_EQ(forma->NOMBRE_FACTURA->text(), QStringLiteral("Municipalidad de la Antigua Guatemala"));
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("0.000"));
    // The keys after it go on with the code, although what was typed so far is a customer's.
    QTest::keyClicks(forma->CODIGO_CLIENTE, QStringLiteral("1"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("31"));
    EXPECT_TRUE(forma->NIT_CLIENTE->text().isEmpty());
    EXPECT_TRUE(forma->NOMBRE_FACTURA->text().isEmpty());
    QTest::keyClick(forma->CODIGO_CLIENTE, Qt::Key_Backspace);
    EXPECT_EQ(forma->NIT_CLIENTE->text(), QStringLiteral("331144-2"));
    // Emptying the identity clears the customer.
    forma->NIT_CLIENTE->clear();
    EXPECT_TRUE(forma->CODIGO_CLIENTE->text().isEmpty());
    EXPECT_TRUE(forma->desCLIENTE->text().isEmpty());
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("0.000"));
    EXPECT_EQ(forma->Monedas->CODIGO_MONEDA->currentIndex(), -1);
    EXPECT_EQ(forma->CODIGO_NIVEL_PRECIO->currentIndex(), -1);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // A code is a whole number of the long range.
    QTest::keyClicks(forma->CODIGO_CLIENTE, QStringLiteral("2147483648"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("214748364"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El máximo valor que puede ingresar es: 2147483647, si necesita un número "
                                                                 "mayor, por favor contacte a su administrador")});
}

TEST_F(PantallaVentaPV, ElClienteSeGuardaConLaTransaccion)
{
    Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE NIT_CLIENTE = '77777-7'"));
    Abre();
    // A new transaction needs its customer's identity: the save stops on it.
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Alt('R');
    EXPECT_EQ(Pestana(), 1);
    EXPECT_EQ(QApplication::focusWidget(), forma->NIT_CLIENTE);
    // A new identity without a name: the save stops on the name, nothing written.
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("77777-7"));
    Alt('R');
    EXPECT_EQ(Pestana(), 1);
    EXPECT_EQ(QApplication::focusWidget(), forma->NOMBRE_FACTURA);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE NIT_CLIENTE = '77777-7'")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC")), QStringLiteral("6"));
    Alt('L');

    // A customer found whose name, address and phone change: its row is rewritten and marked to be
    // sent, its code stays.
    Alt('M');
    Pulsa(Qt::Key_F6);
    forma->NOMBRE_FACTURA->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(forma->NOMBRE_FACTURA, QStringLiteral("La Esperanza"));
    forma->TELEFONO_CLIENTE->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(forma->TELEFONO_CLIENTE, QStringLiteral("2200-0000"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', NOMBRE_FACTURA, TELEFONO_CLIENTE, ACTUALIZAR_REGISTRO) FROM PV_CLIENTE"
                                   " WHERE NIT_CLIENTE = '1234567-8' AND CODIGO_CLIENTE = 1")),
              QStringLiteral("La Esperanza|2200-0000|1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_CLIENTE, NOMBRE_FACTURA) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("1|La Esperanza"));
    Ejecuta(QStringLiteral("UPDATE PV_CLIENTE SET NOMBRE_FACTURA = 'Distribuidora La Esperanza, S.A.', TELEFONO_CLIENTE = '2334-5566',"
                           " ACTUALIZAR_REGISTRO = 0 WHERE NIT_CLIENTE = '1234567-8'"));
    forma->close();

    // Without a document currency and no defaults for new customers, the save stops on the currency.
    Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE_OMISION"));
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("77777-7"));
    QTest::keyClicks(forma->NOMBRE_FACTURA, QStringLiteral("Cliente nuevo"));
    Alt('R');
    Ejecuta(QStringLiteral("INSERT INTO PV_CLIENTE_OMISION (CODIGO_EMPRESA, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, PAGA_EN_CHEQUES,"
                           " CODIGO_MONEDA) VALUES ('01', 'N', 'S', 0, 'N', 'GTQ')"));
    EXPECT_EQ(Pestana(), 4);
    EXPECT_EQ(QApplication::focusWidget(), forma->Monedas->CODIGO_MONEDA);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE NIT_CLIENTE = '77777-7'")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, ElDescuentoDelClienteSeAbreConElCodigoDelUsuario)
{
    Ejecuta(QStringLiteral("UPDATE PV_USUARIO SET CODIGO_DESCUENTO = PV_CIFRA_CODIGO('clave 7') WHERE USUARIO = '%1'").arg(bd->Usuario()));
    Abre();
    Pulsa(Qt::Key_F7);
    // Querying: no code is asked.
    QTest::mouseDClick(forma->DESCUENTO_CLIENTE, Qt::LeftButton);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Solo puede solicitar modificar el descuento del cliente cuando esta AGREGANDO o MODIFICANDO")});
    Alt('M');
    Pulsa(Qt::Key_F7);
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("0.000"));
    // Locked, it takes no key; a wrong code leaves it locked.
    forma->DESCUENTO_CLIENTE->setFocus();
    QTest::keyClicks(forma->DESCUENTO_CLIENTE, QStringLiteral("9"));
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("0.000"));
    auto clave = [](const char* codigo) {
        return [codigo](QDialog& d) {
            auto& dialogo = static_cast<parPWD_PV&>(d);
            QTest::keyClicks(dialogo.PWD, QLatin1String(codigo));
            QTest::keyClick(dialogo.PWD, Qt::Key_Return);
        };
    };
    // The screen is active again once a dialog closed.
    auto activa = [this] {
        forma->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
    };
    dialogos.Guion(clave("otra"));
    dialogos.Responde(Boton_No);
    QTest::mouseDClick(forma->DESCUENTO_CLIENTE, Qt::LeftButton);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_TRUE(forma->DESCUENTO_CLIENTE->isReadOnly());
    activa();
    EXPECT_EQ(QApplication::focusWidget(), forma->DESCUENTO_CLIENTE);

    // The user's own discount code opens it: up to 100 with three decimals, a minus sign allowed.
    dialogos.Guion(clave("clave 7"));
    QTest::mouseDClick(forma->DESCUENTO_CLIENTE, Qt::LeftButton);
    EXPECT_FALSE(forma->DESCUENTO_CLIENTE->isReadOnly());
    activa();
    forma->DESCUENTO_CLIENTE->clear();
    QTest::keyClicks(forma->DESCUENTO_CLIENTE, QStringLiteral("100.5"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El máximo valor que puede ingresar es: 100")});
    forma->DESCUENTO_CLIENTE->clear();
    QTest::keyClicks(forma->DESCUENTO_CLIENTE, QStringLiteral("-5"));
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("-5"));
    forma->DESCUENTO_CLIENTE->clear();
    QTest::keyClicks(forma->DESCUENTO_CLIENTE, QStringLiteral("10"));
    forma->CODIGO_DESCUENTO->setFocus();
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("10.000"));
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("10.000"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', DESCUENTO_CLIENTE, DESCUENTO_TRANSACCION) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("10.000|10.000"));
    // The saved transaction is shown again with the box locked; any toolbar key locks it too.
    EXPECT_TRUE(forma->DESCUENTO_CLIENTE->isReadOnly());
    dialogos.Guion(clave("clave 7"));
    QTest::mouseDClick(forma->DESCUENTO_CLIENTE, Qt::LeftButton);
    EXPECT_FALSE(forma->DESCUENTO_CLIENTE->isReadOnly());
    Alt('C');
    EXPECT_TRUE(forma->DESCUENTO_CLIENTE->isReadOnly());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, UnDispositivoDaSuPorcentajeYEligeASuCliente)
{
    Ejecuta(Dispositivos);
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    forma->NIT_CLIENTE->setText(QStringLiteral("1234567-8"));
    Pulsa(Qt::Key_F7);
    // The reader types the identifier: until it is whole nothing is valid.
    forma->CODIGO_DESCUENTO->setFocus();
    QTest::keyClicks(forma->CODIGO_DESCUENTO, QStringLiteral("BAR-"));
    EXPECT_TRUE(forma->ESTADO_DISP->text().isEmpty());
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("0.000"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("1"));
    // Another customer's card: its owner becomes the customer, with its own percentage.
    QTest::keyClicks(forma->CODIGO_DESCUENTO, QStringLiteral("3"));
    EXPECT_EQ(forma->ESTADO_DISP->text(), QStringLiteral("Válido"));
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("5.500"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("3"));
    EXPECT_EQ(forma->NIT_CLIENTE->text(), QStringLiteral("331144-2"));
    EXPECT_EQ(forma->DESCUENTO_CLIENTE->text(), QStringLiteral("0.000"));
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("5.500"));
    EXPECT_EQ(forma->DESCRIPCION[0]->text(), QStringLiteral("Tarjeta de cliente especial"));
    EXPECT_EQ(forma->DESCRIPCION[1]->text(), QStringLiteral("Utilice el lector de: códigos de barras"));
    EXPECT_TRUE(forma->DESCRIPCION[2]->text().isEmpty());
    // Another customer keeps the device's percentage and shows its own device.
    forma->NIT_CLIENTE->setText(QStringLiteral("1234567-8"));
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("5.500"));
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("8.000"));
    forma->NIT_CLIENTE->setText(QStringLiteral("CF"));
    EXPECT_EQ(forma->DESCRIPCION[0]->text(), QStringLiteral("Huella dactilar de cliente especial"));
    EXPECT_EQ(forma->DESCRIPCION[1]->text(), QStringLiteral("Utilice el lector de: huellas digitales"));
    EXPECT_EQ(forma->DESCRIPCION[2]->text(), QStringLiteral("Presione el dedo: , de la mano: IZQUIERDA"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    const QString nueva = Valor(QStringLiteral("SELECT max(SECUENCIA_INGRESO) FROM PV_FACTURA_ENC"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_CLIENTE, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION)"
                                   " FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = ")
                    + nueva),
              QStringLiteral("2|0.000|5.500|5.500"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = ") + nueva),
              QStringLiteral("BAR-3"));

    // Read again, the stored card shows its state and percentage and leaves the customer saved.
    Pulsa(Qt::Key_F7);
    EXPECT_EQ(forma->CODIGO_DESCUENTO->text(), QStringLiteral("BAR-3"));
    EXPECT_EQ(forma->ESTADO_DISP->text(), QStringLiteral("Válido"));
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("5.500"));
    EXPECT_EQ(forma->CODIGO_CLIENTE->text(), QStringLiteral("2"));
    // Another device for the stored order asks first: No brings the stored one back.
    forma->CODIGO_DESCUENTO->clear();
    dialogos.Responde(Boton_No);
    QTest::keyClicks(forma->CODIGO_DESCUENTO, QStringLiteral("DEDO-2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Confirma_Cambio});
    EXPECT_EQ(forma->CODIGO_DESCUENTO->text(), QStringLiteral("BAR-3"));
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("5.500"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = ") + nueva),
              QStringLiteral("BAR-3"));
    // Yes saves it at once.
    forma->CODIGO_DESCUENTO->clear();
    dialogos.Responde(Boton_Si);
    QTest::keyClicks(forma->CODIGO_DESCUENTO, QStringLiteral("DEDO-2"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Confirma_Cambio});
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION) FROM PV_FACTURA_ENC"
                                   " WHERE SECUENCIA_INGRESO = ")
                    + nueva),
              QStringLiteral("4.000|4.000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = ") + nueva),
              QStringLiteral("DEDO-2"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // An identifier emptied leaves no device: the save removes the stored one.
    Pulsa(Qt::Key_F7);
    forma->CODIGO_DESCUENTO->clear();
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("0.000"));
    Alt('R');
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = ") + nueva), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// A store user with the orders' right alone (neither invoicing nor the register's) registers an
// order at the till for a customer the store does not have yet, with a discount device and a
// remark: the customer, the device and the remark are written by his own statements.
TEST_F(PantallaVentaPV, ElQueSoloTomaPedidosGrabaElClienteElDescuentoYLaObservacion)
{
    Ejecuta(Dispositivos);
    Ejecuta(QStringLiteral("DELETE FROM PV_CLIENTE WHERE NIT_CLIENTE = '99887-K'"));
    EXPECT_TRUE(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("PED"), true).endsWith(QStringLiteral("ped usuario")));
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Pulsa(Qt::Key_F7);
    forma->CODIGO_DESCUENTO->setFocus();
    QTest::keyClicks(forma->CODIGO_DESCUENTO, QStringLiteral("BAR-3"));
    EXPECT_EQ(forma->ESTADO_DISP->text(), QStringLiteral("Válido"));
    forma->NIT_CLIENTE->clear();
    QTest::keyClicks(forma->NIT_CLIENTE, QStringLiteral("99887-k"));
    QTest::keyClicks(forma->NOMBRE_FACTURA, QStringLiteral("Cliente de mostrador"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    const QString nueva = Valor(QStringLiteral("SELECT max(SECUENCIA_INGRESO) FROM PV_FACTURA_ENC"));
    Pulsa(Qt::Key_F10);
    QTest::keyClicks(forma->OBSERVACION_FACTURA, QStringLiteral("Llamar antes"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', NIT_CLIENTE, (SELECT CODIGO_DESCUENTO FROM PV_FACTURA_DESCUENTO d WHERE "
                                   "d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO), (SELECT OBSERVACION_FACTURA LIKE '%Llamar antes%' FROM "
                                   "PV_FACTURA_OBS o WHERE o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO)) FROM PV_FACTURA_ENC e "
                                   "WHERE SECUENCIA_INGRESO = ")
                    + nueva),
              QStringLiteral("99887-K|BAR-3|t"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', CODIGO_CLIENTE, NOMBRE_FACTURA) FROM PV_CLIENTE WHERE NIT_CLIENTE = '99887-K'")),
              QStringLiteral("0|Cliente de mostrador"));
}

TEST_F(PantallaVentaPV, UnDispositivoQueYaNoEstaNoDaPorcentaje)
{
    // The order was saved with a device the store no longer has.
    Ejecuta(QStringLiteral("INSERT INTO PV_FACTURA_DESCUENTO VALUES ('01', '01', 1, 'YA-NO');"
                           "UPDATE PV_FACTURA_ENC SET DESCUENTO_CLIENTE = 2.5, DESCUENTO_DISPOSITIVO = 5, DESCUENTO_TRANSACCION = 7.5"
                           " WHERE SECUENCIA_INGRESO = 1"));
    Abre();
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("5.000"));
    Pulsa(Qt::Key_F7);
    EXPECT_EQ(forma->CODIGO_DESCUENTO->text(), QStringLiteral("YA-NO"));
    EXPECT_TRUE(forma->ESTADO_DISP->text().isEmpty());
    EXPECT_EQ(forma->DESCUENTO_DISPOSITIVO->text(), QStringLiteral("0.000"));
    EXPECT_EQ(forma->DESCUENTO_TRANSACCION->text(), QStringLiteral("2.500"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, LaMonedaDelDocumentoDaSusTasasYSusTotales)
{
    // The order was saved in quetzales with the dollar at 7.75.
    Ejecuta(Linea(1500, 0, 0, 0, 1500) + QStringLiteral("; UPDATE PV_FACTURA_ENC SET TASA_DOLAR = 0.1290323 WHERE SECUENCIA_INGRESO = 1"));
    Abre();
    // Adding: the customer's currency is the document's, its frame is not repeated.
    Alt('A');
    forma->NIT_CLIENTE->setText(QStringLiteral("1234567-8"));
    Pulsa(Qt::Key_F9);
    PanelMonedas* m = forma->Monedas;
    EXPECT_EQ(m->TASA_MONEDA_BASE->text(), QStringLiteral("1.0000000"));
    EXPECT_EQ(m->TASA_CLIENTE->text(), QStringLiteral("1.0000000"));
    EXPECT_EQ(m->TASA_MD->text(), QStringLiteral("7.7500000"));
    EXPECT_EQ(m->TASA_DOLAR->text(), QStringLiteral("0.1290323"));
    EXPECT_FALSE(m->marco[1]->isVisible());
    EXPECT_TRUE(m->marco[2]->isVisible());
    // Another currency is taken without a question; the dollar's frame goes.
    Selecciona_Codigo(m->CODIGO_MONEDA, QStringLiteral("USD"));
    EXPECT_EQ(m->TASA_MONEDA_BASE->text(), QStringLiteral("7.7500000"));
    EXPECT_EQ(m->TASA_CLIENTE->text(), QStringLiteral("7.7500000"));
    EXPECT_EQ(m->TASA_DOLAR->text(), QStringLiteral("1.0000000"));
    EXPECT_TRUE(m->marco[1]->isVisible());
    EXPECT_FALSE(m->marco[2]->isVisible());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Alt('L');

    // A stored order: the amounts converted, an empty factor to the customer's currency taken as 1.
    Pulsa(Qt::Key_F9);
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(m->montos[2][5]->text(), QStringLiteral("193.55"));
    m->TASA_CLIENTE->clear();
    forma->MONTO_TOTAL->setText(QStringLiteral("1,234,567.89"));
    forma->Calcula_totales();
    EXPECT_EQ(m->TASA_CLIENTE->text(), QStringLiteral("1.00"));
    EXPECT_EQ(m->montos[1][5]->text(), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(m->montos[1][0]->text(), QStringLiteral("1,500.00"));
    // Exact half cents round away from zero in both currencies.
    const std::tuple<const char*, const char*, const char*> medios[] = {
        {"0.78", "7.7500000", "6.05"}, {"0.15", "0.5000000", "0.08"}, {"0.43", "0.5000000", "0.22"},
        {"1,000.01", "0.1290323", "129.03"}, {"0.01", "0.4999999", "0.00"},
    };
    for (const auto& [total, tasa, convertido] : medios) {
        m->TASA_CLIENTE->setText(QLatin1String(tasa));
        m->TASA_DOLAR->setText(QLatin1String(tasa));
        forma->MONTO_TOTAL->setText(QLatin1String(total));
        forma->Calcula_totales();
        EXPECT_EQ(m->montos[1][5]->text(), QLatin1String(convertido)) << total << " x " << tasa;
        EXPECT_EQ(m->montos[2][5]->text(), QLatin1String(convertido)) << total << " x " << tasa;
    }
    // Without lines, another currency needs no prices of its own.
    Ejecuta(QStringLiteral("DELETE FROM PV_FACTURA_DET"));
    Alt('P');

    // Modifying it, a currency picked from the list asks first: No brings the previous one back.
    Alt('M');
    Pulsa(Qt::Key_F9);
    auto elige = [m](const char* codigo) {
        m->CODIGO_MONEDA->showPopup();
        m->CODIGO_MONEDA->hidePopup();
        Selecciona_Codigo(m->CODIGO_MONEDA, QLatin1String(codigo));
    };
    dialogos.Responde(Boton_No);
    elige("USD");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Confirma_Cambio});
    EXPECT_EQ(PanelMonedas::Codigo(m->CODIGO_MONEDA), QStringLiteral("GTQ"));
    EXPECT_EQ(m->TASA_MONEDA_BASE->text(), QStringLiteral("1.0000000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_MONEDA) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("GTQ"));
    // Yes saves the order at once in the new currency and its rates.
    dialogos.Responde(Boton_Si);
    elige("USD");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Confirma_Cambio});
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', rtrim(CODIGO_MONEDA), TASA_MONEDA_BASE, round(TASA_DOLAR, 5)) FROM PV_FACTURA_ENC"
                                   " WHERE SECUENCIA_INGRESO = 1")),
              QStringLiteral("USD|7.7500000|1.00000"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // A currency chosen by the screen itself (showing another transaction) asks nothing.
    Alt('P');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(PantallaVentaPV, LosTotalesSeLeenDeNuevoDelEncabezado)
{
    Abre();
    Alt('M');
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("0.00"));
    // What the database left in the header after the lines changed.
    Ejecuta(Linea(100, 5, 2.5, 11.1, 103.6));
    forma->Actualiza_Totales();
    EXPECT_EQ(forma->MONTO_TOTAL->text(), QStringLiteral("103.60"));
    EXPECT_EQ(forma->Registros->Seleccionado()->text(10), QStringLiteral("103.60"));
    const QStringList montos = {QStringLiteral("100.00"), QStringLiteral("5.00"), QStringLiteral("2.50"), QStringLiteral("92.50"),
                                QStringLiteral("11.10")};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(forma->Monedas->montos[0][k]->text(), montos[k]) << k;
    // The payments' difference follows the new total.
    EXPECT_EQ(forma->frmINTEGRACION->DIFERENCIA->text(), QStringLiteral("103.60"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}
