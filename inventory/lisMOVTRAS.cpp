/*
 * Lists the movements generated by one warehouse transfer, joining each transfer record to its
 * movement header. Carga_Argumentos takes the caller's three values off the shared stack and
 * Cond_Lista turns them into the condition, so the arguments have to be loaded before the list is
 * filled.
 */
#include "inventory/lisMOVTRAS.h"

#include "frame/db/Literales.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

lisMOVTRAS::lisMOVTRAS(QWidget* parent)
    : FormaLista(QStringLiteral("lisMOVTRAS"), QStringLiteral("Entradas por traslado de mercadería"), parent)
{
    resize(Pixeles(8700), Pixeles(4200));
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar movimiento de entrada"));
    // Positions in Define_Columnas, counted from 1: warehouse, movement type and number. Moving a
    // column there changes what the caller gets back.
    Columnas_Retorno = QStringLiteral("1;2;3;");
    // The movements in the order they happened.
    Orden_Inicial = QStringLiteral("5");
}

void lisMOVTRAS::Carga_Argumentos()
{
    // Popped in reverse of the pushing order: the number was pushed first, so it comes out last.
    tipo_ = Texto_Valor(Desapila_Valor());
    bodega_ = Texto_Valor(Desapila_Valor());
    numero_ = Texto_Valor(Desapila_Valor());
}

QString lisMOVTRAS::Cond_Lista() const
{
    // The company is named here because Por_Empresa returns false and both joined tables have
    // CODIGO_EMPRESA.
    QString condicion = QStringLiteral("IN_TRASLADO_BODEGA_MOV.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And IN_TRASLADO_BODEGA_MOV.CODIGO_BODEGA   = ") + Convierte_Texto_SQL(bodega_)
        + QStringLiteral(" And IN_TRASLADO_BODEGA_MOV.NUMERO_TRASLADO = ") + Convierte_Numero_SQL(numero_);
    // Only E or S reaches the SQL text; another value adds no filter.
    if (tipo_ == QLatin1String("E") || tipo_ == QLatin1String("S"))
        condicion += QStringLiteral(" And IN_TRASLADO_BODEGA_MOV.ENTRADA_SALIDA  = '") + tipo_ + QLatin1Char('\'');
    return condicion + QStringLiteral(" And IN_TRASLADO_BODEGA_MOV.BODEGA_MOVIMIENTO      = IN_MOVIMIENTO_ENC.CODIGO_BODEGA"
                                      " And IN_TRASLADO_BODEGA_MOV.CODIGO_TIPO_MOVIMIENTO = IN_MOVIMIENTO_ENC.CODIGO_TIPO_MOVIMIENTO"
                                      " And IN_TRASLADO_BODEGA_MOV.NUMERO_MOVIMIENTO      = IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO"
                                      " And IN_TRASLADO_BODEGA_MOV.CODIGO_EMPRESA         = IN_MOVIMIENTO_ENC.CODIGO_EMPRESA");
}

void lisMOVTRAS::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("IN_TRASLADO_BODEGA_MOV.BODEGA_MOVIMIENTO"), QStringLiteral("Bodega"), 735, 0, c, 5, 0);
    Define_Columna(QStringLiteral("IN_TRASLADO_BODEGA_MOV.CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Tipo mov."), 885, 0, c, 5, 0);
    Define_Columna(QStringLiteral("IN_TRASLADO_BODEGA_MOV.NUMERO_MOVIMIENTO"), QStringLiteral("Número"), 1050, 1, QStringLiteral("N"),
                   10, 0);
    Define_Columna(QStringLiteral("IN_MOVIMIENTO_ENC.OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0, c, 80, 0);
    Define_Columna(QStringLiteral("IN_MOVIMIENTO_ENC.FECHA_MOVIMIENTO"), QStringLiteral("Fecha transacción"), 1500, 0, c, 10, 0);
}
