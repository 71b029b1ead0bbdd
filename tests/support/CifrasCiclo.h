#pragma once
// The figures the daily cycle leaves equal at the centre and at its stores, as the daily-cycle
// suites compare them: the invoices a store sent and the centre holds for its point of sale, the
// stock per warehouse and product, and the current number of each series' first range.
#include "tests/support/BaseDatosPrueba.h"

#include <QString>

// A store's posted invoices (those sent, where enviadas) as "series number total".
inline QString Facturas_Tienda(BaseDatosPrueba& t, bool enviadas = false)
{
    return t.Valor(QStringLiteral("SELECT string_agg(format('%s %s %s', rtrim(CODIGO_SERIE), NUMERO_FACTURA, MONTO_TOTAL), ' | ' "
                                  "ORDER BY NUMERO_FACTURA) FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'F'%1")
                       .arg(enviadas ? QStringLiteral(" AND ACTUALIZADO_A_CENTRAL = 1") : QString()));
}

// The same at the centre for a point of sale, or with `sucursal` for every till of a branch.
inline QString Facturas_Central(BaseDatosPrueba& central, const QString& punto, const QString& sucursal = {})
{
    return central.Valor(QStringLiteral("SELECT string_agg(format('%s %s %s', rtrim(CODIGO_SERIE), NUMERO_FACTURA, MONTO_TOTAL), ' | ' "
                                        "ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC WHERE %1 AND ESTADO_FACTURA = 'F'")
                             .arg(sucursal.isEmpty() ? QStringLiteral("PV_CODIGO_PUNTO_VENTA = '%1'").arg(punto)
                                                     : QStringLiteral("CODIGO_SUCURSAL = '%1' AND ORIGEN_FACTURA = 'V'").arg(sucursal)));
}

// Stock of company 01 as "warehouse product available reserved", at the centre
// (IN_BODEGA_PRODUCTO) or at a store (PV_BODEGA_PRODUCTO), of the rows the condition keeps.
inline QString Existencias(BaseDatosPrueba& bd, bool central, const QString& condicion)
{
    return bd.Valor(QStringLiteral("SELECT string_agg(format('%s %s %s %s', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO), "
                                   "DISPONIBLE_BP::float8, RESERVA_BP::float8), ' | ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) "
                                   "FROM %1 WHERE CODIGO_EMPRESA = '01' AND %2")
                        .arg(central ? QStringLiteral("IN_BODEGA_PRODUCTO") : QStringLiteral("PV_BODEGA_PRODUCTO"), condicion));
}

// The current number of a series' first range of company 01 ("-" while none was given), at the
// centre (GN_SERIE_CORRELATIVO) or at a store (PV_SERIE_CORRELATIVO).
inline QString Numero_Serie(BaseDatosPrueba& bd, bool central, const QString& sucursal, const QString& serie)
{
    return bd.Valor(QStringLiteral("SELECT coalesce(NUMERO_ACT::text, '-') FROM %1 WHERE CODIGO_EMPRESA = '01' "
                                   "AND CODIGO_SUCURSAL = '%2' AND CODIGO_SERIE = '%3' AND SECUENCIA = 1")
                        .arg(central ? QStringLiteral("GN_SERIE_CORRELATIVO") : QStringLiteral("PV_SERIE_CORRELATIVO"), sucursal,
                             serie));
}

// Every figure of the daily exchange at the centre, in one text: counts and sums of the stores'
// invoices (posted and annulled), their lines and payments, the tills' closings and deposits, the
// returns the stores sent, the clients and the stock of company 01. Equal texts: two cycles left
// the centre with the same business, whatever ids, dates and times their batches had.
inline QString Cifras_Central(BaseDatosPrueba& central)
{
    return central.Valor(QStringLiteral(
        "SELECT concat_ws(' | ', "
        "(SELECT format('facturas %s %s %s', count(*) FILTER (WHERE ESTADO_FACTURA = 'F'), "
        "  coalesce(sum(MONTO_TOTAL) FILTER (WHERE ESTADO_FACTURA = 'F'), 0), count(*) FILTER (WHERE ESTADO_FACTURA = 'X')) "
        "  FROM FA_FACTURA_ENC WHERE PV_CODIGO_PUNTO_VENTA IS NOT NULL), "
        "(SELECT format('lineas %s %s %s', count(*), coalesce(sum(d.CANTIDAD_ST), 0), coalesce(sum(d.VALOR_TOTAL), 0)) "
        "  FROM FA_FACTURA_DET d JOIN FA_FACTURA_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA) "
        "  WHERE e.PV_CODIGO_PUNTO_VENTA IS NOT NULL), "
        "(SELECT format('pagos %s %s %s %s', coalesce(sum(MONTO_EFECTIVO), 0), coalesce(sum(MONTO_CHEQUE), 0), "
        "  coalesce(sum(MONTO_TC), 0), coalesce(sum(MONTO_OTROS), 0)) FROM FA_FACTURA_ENC WHERE PV_CODIGO_PUNTO_VENTA IS NOT NULL), "
        "(SELECT format('cuadres %s %s %s', count(*), coalesce(sum(EFECTIVO_REPORTADO), 0), coalesce(sum(EFECTIVO_FISICO), 0)) "
        "  FROM GN_PUNTO_VENTA_CUADRE), "
        "(SELECT format('depositos %s %s', count(*), coalesce(sum(MONTO_EFECTIVO), 0)) FROM GN_PUNTO_VENTA_DEPOSITO), "
        "(SELECT format('devoluciones %s %s', count(*), coalesce(sum(e.MONTO_TOTAL), 0)) FROM FA_DEVOLUCION_PV p "
        "  JOIN FA_DEVOLUCION_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)), "
        "(SELECT format('clientes %s %s', (SELECT count(*) FROM GN_CLIENTE), count(*)) FROM GN_CLIENTE_NIT), "
        "(SELECT format('existencias %s %s', sum(DISPONIBLE_BP), sum(RESERVA_BP)) FROM IN_BODEGA_PRODUCTO "
        "  WHERE CODIGO_EMPRESA = '01'))"));
}
