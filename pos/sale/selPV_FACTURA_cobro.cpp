// The till's payments and cash receipts: the screen as the sales document of the payments piece
// it shares with the central invoice, the receipts and vouchers that pay it picked from their
// lists, and the cash receipt made from an order's payments.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PagosVenta.h"
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Sistema.h"
#include "pos/sale/lisRECIBO_PV.h"
#include "pos/sale/lisVALE_DEV_PV.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

int selPV_FACTURA::Modo_Documento() const { return Modo_Forma; }

void selPV_FACTURA::Presiona_Aceptar() { Botones_ButtonClick(QStringLiteral("Aceptar")); }

// The payments touch no line: only the paid total is shown again.
QString selPV_FACTURA::Total_Documento() const { return MONTO_TOTAL->text(); }

bool selPV_FACTURA::Elige_Documento_Pago(QChar especial, QString& numero, QString& saldo)
{
    Intercambio intercambio;
    QStringList valores;
    bool aceptado = false;
    if (especial == QLatin1Char('V')) {
        // The transaction's customer's vouchers, in a list made anew at each opening.
        Apila_Valor(CODIGO_CLIENTE->text().trimmed());
        lisVALE_DEV_PV vales(Padre_Listas());
        aceptado = Elige_De_Lista(vales, valores);
    } else {
        aceptado = Elige_De_Lista(Lista_Unica<lisRECIBO_PV>(), valores);
    }
    if (!aceptado || valores.size() < 2) return false;
    numero = valores.at(0).trimmed();
    saldo = valores.at(1).trimmed();
    return true;
}

void selPV_FACTURA::Genera_Recibo()
{
    if (Codigo_Item(ESTADO_FACTURA->currentText()) != QLatin1String("P")) {
        Muestra_Error(QStringLiteral("Se detectó que la transaccion que ha seleccionado NO ESTA PENDIENTE DE GENERAR FACTURA por lo que no podrá "
                                     "generar recibos de caja"));
        return;
    }
    // The checks, the receipt's number and the moving of the payments are the database's, in one
    // transaction; its refusals reach the user as they are.
    QString numero;
    {
        Cursor_Espera espera;
        Agrega_SQL(QStringLiteral("Select PV_Genera_Recibo(p_codigo_empresa => ") + Literal_Empresa());
        Agrega_SQL(QStringLiteral("     , p_codigo_sucursal => ") + Literal_Sucursal());
        Agrega_SQL(QStringLiteral("     , p_secuencia_ingreso => ") + Convierte_Numero_SQL(SECUENCIA_INGRESO->text().trimmed()));
        if (!Abre_Consulta(QStringLiteral(")"))) return;
        numero = Resultado_BD().Texto(1).trimmed();
    }
    Registros_ItemClick(Registros->Seleccionado());
    // A failed print leaves the receipt made; the report says why it failed.
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("_empresa=") + Literal_Empresa();
    Parametros_Reporte[1] = QStringLiteral("_sucursal=") + Literal_Sucursal();
    Parametros_Reporte[2] = QStringLiteral("_recibo=") + numero;
    Ejecuta_Reporte(QStringLiteral("PV_Recibo_Caja"), QString(), QStringLiteral("Recibos de caja"), QStringLiteral("I"), QString(),
                    QStringLiteral("V"));
}
