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
