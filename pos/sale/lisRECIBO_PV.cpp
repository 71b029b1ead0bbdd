#include "pos/sale/lisRECIBO_PV.h"

#include "frame/Codigos.h"
#include "frame/Literales.h"

lisRECIBO_PV::lisRECIBO_PV(QWidget* parent)
    : FormaLista(QStringLiteral("lisRECIBO_PV"), QStringLiteral("Lista de recibos de caja disponibles"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el recibo de caja"));
    Cierra_Sin_Seleccion = true;
    Columnas_Retorno = QStringLiteral("1;4;");
}

QString lisRECIBO_PV::Condicion() const
{
    // A receipt made from an order pays only that order. An annulled or pending receipt, or one
    // used up, pays nothing: offering it would only lead to the database's refusal.
    return QStringLiteral(" And CODIGO_SUCURSAL = ") + Convierte_Texto_SQL(Sucursal_Actual())
         + QStringLiteral(" And SECUENCIA_INGRESO_ORIGEN = 0 And ESTADO_RECIBO = 'A' And SALDO_RECIBO > 0");
}

void lisRECIBO_PV::Define_Columnas()
{
    Limpia_Columnas();
    const QString N = QStringLiteral("N");
    Define_Columna(QStringLiteral("NUMERO_RECIBO"), QStringLiteral("No. Recibo"), 1125, 0, N, 10, 0);
    Define_Columna(QStringLiteral("FECHA_RECIBO"), QStringLiteral("Fecha"), 1080, 0, QStringLiteral("T"), 10, 0);
    Define_Columna(QStringLiteral("MONTO_TOTAL"), QStringLiteral("Monto"), 1180, 1, N, 15, 2);
    Define_Columna(QStringLiteral("SALDO_RECIBO"), QStringLiteral("Saldo"), 1180, 1, N, 15, 2);
}
