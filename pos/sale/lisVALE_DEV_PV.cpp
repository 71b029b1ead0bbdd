#include "pos/sale/lisVALE_DEV_PV.h"

#include "frame/Codigos.h"
#include "frame/Literales.h"
#include "frame/Sistema.h"

lisVALE_DEV_PV::lisVALE_DEV_PV(QWidget* parent)
    : FormaLista(QStringLiteral("lisVALE_DEV_PV"), QStringLiteral("Lista de vales disponibles para pago por cliente"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar la marca"));
    Cierra_Sin_Seleccion = true;
    Columnas_Retorno = QStringLiteral("1;4;");
}

void lisVALE_DEV_PV::Carga_Argumentos()
{
    // The code reaches the statement as a number, never as its text: one that is not a number is
    // refused by the frame and the list stays empty.
    cliente_ = Convierte_Numero_SQL(Desapila_Valor().toString());
}

QString lisVALE_DEV_PV::Condicion() const
{
    return QStringLiteral(" And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual())
         + QStringLiteral(" And ESTADO_VALE = 'A' And CODIGO_CLIENTE = ") + cliente_ + QStringLiteral(" And SALDO_VALE > 0");
}

void lisVALE_DEV_PV::Define_Columnas()
{
    Limpia_Columnas();
    const QString N = QStringLiteral("N");
    Define_Columna(QStringLiteral("NUMERO_VALE"), QStringLiteral("No. Vale"), 900, 0, N, 10, 0);
    Define_Columna(QStringLiteral("FECHA_VALE"), QStringLiteral("Fecha"), 1080, 0, QStringLiteral("C"), 10, 0);
    Define_Columna(QStringLiteral("VALOR_VALE"), QStringLiteral("Monto"), 1180, 1, N, 15, 2);
    Define_Columna(QStringLiteral("SALDO_VALE"), QStringLiteral("Saldo"), 1180, 1, N, 15, 2);
}
