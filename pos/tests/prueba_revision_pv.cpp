// The till's sale screen through the form against the store database: what the lines grid does
// with a product's associated products already on the order and with a row never stored, and the
// deletion of an order whose payments became a cash receipt.
#include "frame/db/Conexion.h"
#include "frame/ui/Grid.h"
#include "pos/tests/PruebaVentaPV.h"

#include <QLineEdit>

namespace {

const QString Asociacion_Demo = QStringLiteral("INSERT INTO PV_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO,"
                                               " CODIGO_UM, CANTIDAD_ASOCIADA) VALUES ('01', 'ZAP001', 'ZAP005', 'UNI', 1)");

}  // namespace

class RevisionVentaPV : public PantallaVentaPV {
protected:
    void TearDown() override
    {
        // The demo's association (the shoe brings one polish) as the other suites expect it.
        Ejecuta(QStringLiteral("DELETE FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = 'ZAP001';") + Asociacion_Demo);
        PantallaVentaPV::TearDown();
    }
    // The order 1 in modify mode, on its goods tab.
    void Abre_Pedido()
    {
        Abre();
        Alt('M');
        ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
        ASSERT_EQ(Pestana(), 0);
    }
    // A product in units and a quantity, accepted.
    void Entra(const QString& producto, const QString& cantidad)
    {
        forma->PRODUCTO->setFocus();
        QTest::keyClicks(forma->PRODUCTO, producto);
        // Leaving the box resolves the product and gives it the quantity 1.
        forma->UM->setFocus();
        forma->UM->setText(QStringLiteral("UNI"));
        forma->CANTIDAD->setFocus();
        forma->CANTIDAD->selectAll();
        QTest::keyClicks(forma->CANTIDAD, cantidad);
        Alt('R');
    }
    QString Lineas_Guardadas()
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || CANTIDAD_UM::numeric(12,2), ', '"
                                    " ORDER BY CORR_INGRESO), '') FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1"));
    }
};

TEST_F(RevisionVentaPV, UnAsociadoYaPedidoEnSuUnidadCreceEnSuLinea)
{
    Abre_Pedido();
    Entra(QStringLiteral("ZAP005"), QStringLiteral("2"));
    EXPECT_EQ(Lineas_Guardadas(), QStringLiteral("ZAP005 2.00"));
    // The shoe brings one polish: the polish already ordered grows to 3, in its one line.
    Entra(QStringLiteral("ZAP001"), QStringLiteral("1"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas_Guardadas(), QStringLiteral("ZAP005 3.00, ZAP001 1.00"));
    EXPECT_EQ(forma->DETALLE->MaxRows(), 2);
}

TEST_F(RevisionVentaPV, UnaLineaNuncaGuardadaSaleDeLaRejillaConShiftDel)
{
    Ejecuta(QStringLiteral("DELETE FROM PV_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = 'ZAP001'"));
    Abre_Pedido();
    Entra(QStringLiteral("ZAP001"), QStringLiteral("2"));
    Entra(QStringLiteral("CAM001"), QStringLiteral("1"));
    EXPECT_EQ(Lineas_Guardadas(), QStringLiteral("ZAP001 2.00, CAM001 1.00"));
    // A quantity changed in the grid brings the association added since: a row not stored yet.
    Ejecuta(Asociacion_Demo);
    forma->DETALLE->setFocus();
    forma->DETALLE->Activa(1, 1);
    QTest::keyClicks(forma->DETALLE, QStringLiteral("3"));
    QTest::keyClick(forma->DETALLE, Qt::Key_Down);
    ASSERT_EQ(forma->DETALLE->MaxRows(), 3);
    EXPECT_EQ(forma->DETALLE->Celda_Texto(3, 3), QStringLiteral("ZAP005"));
    EXPECT_TRUE(forma->DETALLE->Celda_Texto(18, 3).isEmpty());
    // Shift+Del asks, then takes it out of the grid without a refusal; nothing stored changes.
    forma->DETALLE->Activa(1, 3);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el producto: ZAP005?")});
    EXPECT_EQ(forma->DETALLE->MaxRows(), 2);
    EXPECT_EQ(Lineas_Guardadas(), QStringLiteral("ZAP001 2.00, CAM001 1.00"));
    // The save writes the lines left, and only them.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Lineas_Guardadas(), QStringLiteral("ZAP001 3.00, CAM001 1.00"));
}

TEST_F(RevisionVentaPV, UnPedidoCuyoPagoEsUnReciboDeCajaNoSeEliminaNiPierdeEsePago)
{
    // Order 1's cash became receipt 1, which pays only that order.
    Ejecuta(QStringLiteral("INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,"
                           " TIPO_PAGO_ESPECIAL) VALUES ('01', 'RECIB', 'Recibos', 'N', 'No. Recibo', 'R') ON CONFLICT DO NOTHING;"
                           "UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = 40 WHERE SECUENCIA_INGRESO = 1;"));
    // Made by the store user, as the till makes it.
    const QString recibo = Obtiene_Valor(QStringLiteral("SELECT PV_Genera_Recibo('01', '01', 1)")).trimmed();
    ASSERT_FALSE(recibo.isEmpty());
    Abre();
    ASSERT_EQ(forma->SECUENCIA_INGRESO->text(), QStringLiteral("1"));
    Alt('E');
    dialogos.Responde(Boton_Si);
    Alt('R');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.at(1), QStringLiteral("La transacción 1 tiene sus pagos en el recibo de caja %1, IMPOSIBLE ELIMINARLA").arg(recibo));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', LLAVE1, MONTO_OTRO) FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 1")),
              recibo + QStringLiteral("|40.00"));
    // Nor does the order's payment by that receipt, nor is it given another receipt.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_OTROS(2, '01', '01', 1, 'RECIB', 1)")));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_OTROS(3, '01', '01', 1, 'RECIB', 1, '999', Null, Null, Null, 1)")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("El recibo de caja %1 tiene los pagos de esta transacción, IMPOSIBLE ELIMINARLO").arg(recibo),
                           QStringLiteral("El recibo de caja %1 tiene los pagos de esta transacción, IMPOSIBLE CAMBIARLO").arg(recibo)}));
    // Its amount may still change.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_OTROS(3, '01', '01', 1, 'RECIB', 1, '%1', Null, Null, Null, 30)").arg(recibo)))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', LLAVE1, MONTO_OTRO) FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 1")),
              recibo + QStringLiteral("|30.00"));
    // Once the receipt is annulled the order may go, with its payment rows.
    Ejecuta(QStringLiteral("UPDATE PV_RECIBO_CAJA_ENC SET ESTADO_RECIBO = 'X' WHERE NUMERO_RECIBO = ") + recibo);
    Alt('L');
    Alt('E');
    dialogos.Responde(Boton_Si);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 1")), QStringLiteral("0"));
}
