/*
 * Builds the column definitions of the transfer list in the shared column list of the frame, from
 * left to right, and sets the list's order. The caller supplies the two things that vary: whether
 * the accounting date is shown and which warehouse column appears.
 */
#include "inventory/ListaTraslados.h"

#include "frame/ui/Listas.h"

void Define_Columnas_Traslado(bool info_contable, const QString& campo_bodega, const QString& titulo, int largo)
{
    // The column list is shared, so columns left by an earlier list would otherwise precede these.
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("NUMERO_TRASLADO"), QStringLiteral("Número"), 1050, 0, QStringLiteral("N"), 10, 0);
    Define_Columna(QStringLiteral("FECHA_TRASLADO"), QStringLiteral("Fecha"), 1230, 0, c, 10, 0);
    // This optional column moves the ones after it by one place: the state is fourth without it
    // and fifth with it, which code reading cells by position must allow for.
    if (info_contable) Define_Columna(QStringLiteral("FECHA_CONTABILIDAD"), QStringLiteral("F.Contabilidad"), 1230, 0, c, 10, 0);
    Define_Columna(campo_bodega, titulo, 735, 0, c, largo, 0);
    // A state other than P, S or C, a null included, shows as cancelled. The length 21 is that of
    // the longest text, "C: Recepción completa".
    Define_Columna(QStringLiteral("Case ESTADO_TRASLADO When 'P' Then 'P: Pendiente' When 'S' Then 'S: Salida generada'"
                                  " When 'C' Then 'C: Recepción completa' Else 'X: Cancelado' End"),
                   QStringLiteral("Estado"), 1800, 0, c, 21, 0);
    Define_Columna(QStringLiteral("OBSERVACION_TRASLADO"), QStringLiteral("Observaciones"), 1000, 0, c, 255, 0);
    Define_Columna(QStringLiteral("FECHA_CREACION"), QStringLiteral("F.Creación"), 1230, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_CREACION"), QStringLiteral("U.Creación"), 1230, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FECHA_SALIDA"), QStringLiteral("F.Salida"), 1230, 0, c, 10, 0);
    Define_Columna(QStringLiteral("USUARIO_SALIDA"), QStringLiteral("U.Salida"), 1230, 0, c, 10, 0);
    Define_Columna(QStringLiteral("FECHA_COMPLETADO"), QStringLiteral("F.Completada"), 1230, 0, c, 10, 0);
    // Null without a reason: the concatenation with a null is null.
    Define_Columna(QStringLiteral("rtrim(VALOR_MOTIVO) || ': ' || (Select DESCRIPCION_MOTIVO From GN_MOTIVO"
                                  " Where GN_MOTIVO.CODIGO_EMPRESA = IN_TRASLADO_BODEGA_ENC.CODIGO_EMPRESA"
                                  " And GN_MOTIVO.VALOR_MOTIVO = IN_TRASLADO_BODEGA_ENC.VALOR_MOTIVO"
                                  " And GN_MOTIVO.TIPO_MOTIVO = 'TRASB')"),
                   QStringLiteral("Motivo cancelación"), 2580, 0, c, 87, 0);
    Define_Columna(QStringLiteral("OBS_CANCELACION"), QStringLiteral("Observaciones cancelación"), 3500, 0, c, 80, 0);
    // The order is given by position, so it follows whatever column is defined first, here the
    // transfer's number.
    Orden_Lista = QStringLiteral("1");
}
