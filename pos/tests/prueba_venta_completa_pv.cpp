// Whole sales at the till, walked through the sale screen as a cashier works it, on the demo store:
// an order for a customer found (or created) by its tax identity, lines typed by code and by
// barcode, every line reserved, paid in several ways until nothing is missing, invoiced in the
// demo series and printed, its stock and balances checked, then annulled under the supervisor's
// code; and a sale paid partly with goods the customer hands back.
#include "frame/Codigos.h"
#include "frame/FormaLista.h"
#include "frame/Grid.h"
#include "frame/Inicio.h"
#include "frame/Listas.h"
#include "frame/Login.h"
#include "frame/MotorReporte.h"
#include "frame/PagosVenta.h"
#include "frame/PiezasDocumento.h"
#include "frame/Reportes.h"
#include "pos/sale/parMOTIVO_PV.h"
#include "pos/sale/parPWD_PV.h"
#include "pos/tests/PruebaVentaPV.h"
#include "tests/support/ManosGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

namespace {

// Each location's available and reserved stock of the products, and each warehouse's.
const QString Existencias = QStringLiteral(
    "SELECT (SELECT string_agg(concat_ws('/', rtrim(CODIGO_BODEGA), CODIGO_UBICA, rtrim(CODIGO_PRODUCTO), DISPONIBLE_UP::float8, RESERVA_UP::float8),"
    " ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO) FROM PV_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = '01'"
    " AND CODIGO_PRODUCTO IN (%1)) || ' | ' ||"
    " (SELECT string_agg(concat_ws('/', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO), DISPONIBLE_BP::float8, RESERVA_BP::float8),"
    " ' ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) FROM PV_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO IN (%1))");

}  // namespace

class VentaCompletaPV : public PruebaCatalogoTienda<selPV_FACTURA> {
protected:
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda<selPV_FACTURA>::SetUpTestSuite();
        // The tester takes orders and invoices; the store takes dollars at the till; customer 1
        // holds voucher 8 of 100.00 from an earlier return.
        bd->Ejecuta(QStringLiteral(
            "UPDATE PV_USUARIO SET PERMITE_PED = 1, PERMITE_FAC = 1 WHERE USUARIO = '%1';"
            "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,"
            " TIPO_PAGO_ESPECIAL, CODIGO_MONEDA) VALUES ('01', 'DOLAR', 'Dólares', 'N', 'Monto DOLARES', 'M', 'USD');"
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, VALOR_VALE,"
            " SALDO_VALE, ESTADO_VALE) VALUES ('01', '01', 8, current_date - 7, 1, 100, 100, 'A');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda<selPV_FACTURA>::SetUp();
        ventana.punto_venta = QStringLiteral("CAJA1");
        Borra_Configuracion(Seccion_Pantalla);
        Guarda_Opcion_PV(Opcion_PV::RIF, false);
        Guarda_Opcion_PV(Opcion_PV::HFF, false);
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        ASSERT_TRUE(carpeta.isValid());
        qputenv("KVL_IMPRESORA_PDF", Pdf().toUtf8());
    }
    void TearDown() override
    {
        Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'S' WHERE CODIGO_EMPRESA = '01'"));
        qunsetenv("KVL_IMPRESORA_PDF");
        Ruta_Reportes.clear();
        PruebaCatalogoTienda<selPV_FACTURA>::TearDown();
    }
    QString Pdf() const { return carpeta.filePath(QStringLiteral("impresora.pdf")); }
    void Pulsa(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : forma.data(), tecla); }
    int Pestana() const { return forma->FAC_FACTURA_PV->currentIndex(); }
    // Types into a box as the keyboard does, over what it held.
    void Teclea(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    // A product typed (or scanned) into the entry, the box left, a quantity, and Aceptar.
    void Linea(const QString& codigo, const QString& cantidad)
    {
        Teclea(forma->PRODUCTO, codigo);
        forma->UM->setFocus();
        Teclea(forma->CANTIDAD, cantidad);
        Alt('R');
    }
    // On "(F11) Reserva": the product's line reserved from a warehouse's location, in units.
    void Reserva(const char* producto, const char* bodega, const char* ubica, const char* cantidad)
    {
        Pulsa(Qt::Key_F11);
        ASSERT_EQ(Pestana(), 6);
        forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QLatin1String(producto)));
        forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QLatin1String(bodega)));
        forma->CODIGO_UBICA->setCurrentIndex(Busca_Codigo(forma->CODIGO_UBICA, QLatin1String(ubica)));
        Teclea(forma->CODIGO_UM, QStringLiteral("UNI"));
        Teclea(forma->RESERVA_UM, QLatin1String(cantidad));
        Alt('R');
    }
    // Shows the payment tab whose caption begins so.
    void Tipo(const QString& inicio)
    {
        for (int i = 0; i < forma->lblDET_PAGO->count(); ++i)
            if (forma->lblDET_PAGO->tabText(i).startsWith(inicio)) {
                forma->lblDET_PAGO->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << inicio.toStdString() << " has no tab";
    }
    // Makes the list's row of the transaction the current one, as a click does.
    void Elige(const QString& secuencia)
    {
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == secuencia) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                return;
            }
        ADD_FAILURE() << "transaction " << secuencia.toStdString() << " is not listed";
    }
    // The header's sums against its lines' ("t" when all equal), and its payments against its total.
    QString Cuadra(const QString& s)
    {
        return Valor(QStringLiteral(
                         "SELECT (E.MONTO_BRUTO = D.vb AND E.MONTO_DESCUENTO_P = D.vdp AND E.MONTO_DESCUENTO_C = D.vdc AND E.MONTO_NETO = D.vn"
                         " AND E.MONTO_IVA = D.vi AND E.MONTO_TOTAL = D.vt AND D.vt > 0)::text || '|' ||"
                         " (E.MONTO_EFECTIVO + E.MONTO_CHEQUE + E.MONTO_TC + E.MONTO_OTROS + E.MONTO_DEVOLUCION - E.MONTO_TOTAL)::text"
                         " FROM PV_FACTURA_ENC E, (SELECT sum(VALOR_BRUTO) vb, sum(VALOR_DESCUENTO_P) vdp, sum(VALOR_DESCUENTO_C) vdc,"
                         " sum(VALOR_NETO) vn, sum(VALOR_IVA) vi, sum(VALOR_TOTAL) vt FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = %1) D"
                         " WHERE E.SECUENCIA_INGRESO = %1")
                         .arg(s));
    }
    // The stock read before with the available quantity of the rows named ("warehouse/location/
    // product" or "warehouse/product") moved by their amounts.
    static QString Mueve(QString existencias, std::initializer_list<std::pair<const char*, int>> cambios)
    {
        QStringList filas = existencias.split(QLatin1Char(' '));
        for (const auto& [fila, cambio] : cambios) {
            const QString llave = QLatin1String(fila) + QLatin1Char('/');
            bool hallada = false;
            for (QString& f : filas)
                if (f.startsWith(llave) && f.count(QLatin1Char('/')) == llave.count(QLatin1Char('/')) + 1) {
                    QStringList partes = f.split(QLatin1Char('/'));
                    partes[partes.size() - 2] = QString::number(partes[partes.size() - 2].toDouble() + cambio);
                    f = partes.join(QLatin1Char('/'));
                    hallada = true;
                }
            EXPECT_TRUE(hallada) << fila;
        }
        return filas.join(QLatin1Char(' '));
    }
    double Monto(const QLabel* etiqueta) const { return etiqueta->text().remove(QLatin1Char(',')).toDouble(); }
    QTemporaryDir carpeta;
};

TEST_F(VentaCompletaPV, ElEfectivoTecleadoTrasReservarSeGuarda)
{
    Abre();
    Alt('A');
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    Teclea(forma->NIT_CLIENTE, QStringLiteral("CF"));
    Pulsa(Qt::Key_F5);
    Linea(QStringLiteral("TEN002"), QStringLiteral("1"));
    const QString s = forma->SECUENCIA_INGRESO->text();
    Reserva("TEN002", "PRI", "B-01", "1");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The warehouse and location stay chosen for the next reservation.
    EXPECT_EQ(Codigo_Item(forma->CODIGO_BODEGA->currentText()), QStringLiteral("PRI"));
    Pulsa(Qt::Key_F12);
    Teclea(forma->frmINTEGRACION->MONTO_EFECTIVO, QStringLiteral("200"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Valor(QStringLiteral("SELECT MONTO_EFECTIVO FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = %1").arg(s)), QStringLiteral("200.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = %1").arg(s)), QStringLiteral("1"));
    // On the reservation tab the same Aceptar still asks for the unit to reserve.
    Pulsa(Qt::Key_F11);
    forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QStringLiteral("TEN002")));
    forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QStringLiteral("PRI")));
    Alt('R');
    EXPECT_EQ(QApplication::focusWidget(), forma->CODIGO_UM);
    EXPECT_EQ(Pestana(), 6);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}
