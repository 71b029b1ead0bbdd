#pragma once
// Rows that the stock suites of company E01 all need before their own: the classification every
// product names, and what a goods receipt names (branch, currency, payment term, supplier).
#include <QString>

// Subcode type NO, brand MA, family FA with subfamily SA.
inline QString Datos_Clasificacion_E01()
{
    return QStringLiteral(
        "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) VALUES ('E01', 'NO', 'Sin');"
        "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca');"
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia');"
        "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
        "VALUES ('E01', 'FA', 'SA', 'Sub');");
}

// Company E01 "Uno" with branch S1 "Central", currency GTQ, cash term CO and supplier 7 "Distribuidora".
inline QString Datos_Compras_E01()
{
    return QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
        "VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);"
        "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) "
        "VALUES ('E01', 'CO', 'Contado', 0);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
        "VALUES ('E01', 7, 'Distribuidora', 'CO', 'GTQ');");
}

// What transfers of company E01 need: entry type EN, the transfer types ST (exit) and ET (entry)
// named by its inventory parameters (system codes, no accounting dates).
inline QString Datos_Traslados_E01()
{
    return QStringLiteral(
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
        "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), ('E01', 'ST', 'Salida por traslado', 'S', 'A'), "
        "('E01', 'ET', 'Entrada por traslado', 'E', 'A');"
        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_SAL_TRASLADO, TMOV_ENT_TRASLADO, "
        "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
        "VALUES ('E01', 'S', 'N', 'ST', 'ET', 'N', 'N', 'N', 'N', 'I');");
}

// The available stock of a product at each location of company E01 ("B1/A=20 B2/C=3"), "|" and
// its company total.
inline QString Consulta_Existencia(const char* producto)
{
    return QStringLiteral(
               "SELECT concat_ws('|', (SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '=' || DISPONIBLE_UP::float8,"
               " ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = '%1'),"
               " (SELECT DISPONIBLE_PRODUCTO::float8 FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = '%1'))")
        .arg(QLatin1String(producto));
}

// What disagrees in the stock of any company: warehouses whose locations do not add up to them,
// products whose warehouses do not add up to them, and locations whose available quantity is not
// what the authorised movements brought in and took out. Empty when everything agrees.
inline QString Consulta_Desacuerdos()
{
    return QStringLiteral("SELECT coalesce(string_agg(que, ', ' ORDER BY que), '') FROM ("
        " SELECT 'bodega ' || rtrim(coalesce(b.CODIGO_BODEGA, u.CODIGO_BODEGA)) || ' ' || coalesce(b.CODIGO_PRODUCTO, u.CODIGO_PRODUCTO) AS que"
        "   FROM IN_BODEGA_PRODUCTO b"
        "   FULL JOIN (SELECT CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, sum(DISPONIBLE_UP) d, sum(RESERVA_UP) r,"
        "                     sum(TRANSITO_UP) t FROM IN_UBICACION_PRODUCTO GROUP BY 1, 2, 3) u"
        "     ON u.CODIGO_EMPRESA = b.CODIGO_EMPRESA AND u.CODIGO_BODEGA = b.CODIGO_BODEGA AND u.CODIGO_PRODUCTO = b.CODIGO_PRODUCTO"
        "  WHERE (coalesce(b.DISPONIBLE_BP, 0), coalesce(b.RESERVA_BP, 0), coalesce(b.TRANSITO_BP, 0))"
        "        IS DISTINCT FROM (coalesce(u.d, 0), coalesce(u.r, 0), coalesce(u.t, 0))"
        " UNION ALL"
        " SELECT 'producto ' || coalesce(e.CODIGO_PRODUCTO, b.CODIGO_PRODUCTO)"
        "   FROM IN_PRODUCTO_EXISTENCIA e"
        "   FULL JOIN (SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, sum(DISPONIBLE_BP) d, sum(RESERVA_BP) r, sum(TRANSITO_BP) t"
        "                FROM IN_BODEGA_PRODUCTO GROUP BY 1, 2) b"
        "     ON b.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND b.CODIGO_PRODUCTO = e.CODIGO_PRODUCTO"
        "  WHERE (coalesce(e.DISPONIBLE_PRODUCTO, 0), coalesce(e.RESERVA_PRODUCTO, 0), coalesce(e.TRANSITO_PRODUCTO, 0))"
        "        IS DISTINCT FROM (coalesce(b.d, 0), coalesce(b.r, 0), coalesce(b.t, 0))"
        " UNION ALL"
        " SELECT 'ubicación ' || rtrim(coalesce(u.CODIGO_BODEGA, m.CODIGO_BODEGA)) || '/' || coalesce(u.CODIGO_UBICA, m.ubica)"
        "        || ' ' || coalesce(u.CODIGO_PRODUCTO, m.producto)"
        "   FROM IN_UBICACION_PRODUCTO u"
        "   FULL JOIN (SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, rtrim(d.CODIGO_UBICA) ubica, rtrim(d.CODIGO_PRODUCTO) producto,"
        "                     sum(d.ENTRADA_ST - d.SALIDA_ST) neto"
        "                FROM IN_MOVIMIENTO_DET d JOIN IN_MOVIMIENTO_ENC c USING (CODIGO_EMPRESA, CODIGO_BODEGA,"
        "                     CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) WHERE c.ESTADO_MOVIMIENTO = 'A' GROUP BY 1, 2, 3, 4) m"
        "     ON m.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND m.CODIGO_BODEGA = u.CODIGO_BODEGA AND m.ubica = u.CODIGO_UBICA"
        "    AND m.producto = u.CODIGO_PRODUCTO"
        "  WHERE coalesce(u.DISPONIBLE_UP, 0) <> coalesce(m.neto, 0)) x");
}

// What disagrees in transit: locations whose goods in transit are not what the sent transfers
// addressed to them still lack (in the stock units their exit took out, less the share received),
// and transfers whose exit less their entries is not what they still lack (nothing once received
// or cancelled). Empty when everything agrees.
inline QString Consulta_Desacuerdos_Transito()
{
    return QStringLiteral(
        "SELECT coalesce(string_agg(que, ', ' ORDER BY que), '') FROM ("
        " SELECT 'tránsito ' || rtrim(coalesce(u.CODIGO_BODEGA, t.bodega)) || '/' || coalesce(u.CODIGO_UBICA, t.ubica)"
        "        || ' ' || coalesce(u.CODIGO_PRODUCTO, t.producto) AS que"
        "   FROM (SELECT * FROM IN_UBICACION_PRODUCTO WHERE TRANSITO_UP <> 0) u"
        "   FULL JOIN (SELECT e.CODIGO_EMPRESA, e.BODEGA_DESTINO bodega, d.UBICA_TRANSITO ubica, d.CODIGO_PRODUCTO producto,"
        "                     sum(m.SALIDA_ST - round(m.SALIDA_ST * d.CANTIDAD_RECIBIDA_UM / d.CANTIDAD_TRASLADO_UM, 5)) t"
        "                FROM IN_TRASLADO_BODEGA_ENC e JOIN IN_TRASLADO_BODEGA_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO)"
        "                JOIN IN_TRASLADO_BODEGA_MOV s USING (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO)"
        "                JOIN IN_MOVIMIENTO_DET m ON m.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND m.CODIGO_BODEGA = s.BODEGA_MOVIMIENTO"
        "                 AND m.CODIGO_TIPO_MOVIMIENTO = s.CODIGO_TIPO_MOVIMIENTO AND m.NUMERO_MOVIMIENTO = s.NUMERO_MOVIMIENTO"
        "                 AND rtrim(m.CODIGO_UBICA) = d.CODIGO_UBICA AND rtrim(m.CODIGO_PRODUCTO) = d.CODIGO_PRODUCTO"
        "                 AND m.CODIGO_UM = d.CODIGO_UM"
        "               WHERE e.ESTADO_TRASLADO = 'S' AND s.ENTRADA_SALIDA = 'S' GROUP BY 1, 2, 3, 4) t"
        "     ON t.CODIGO_EMPRESA = u.CODIGO_EMPRESA AND t.bodega = u.CODIGO_BODEGA AND t.ubica = u.CODIGO_UBICA"
        "    AND t.producto = u.CODIGO_PRODUCTO"
        "  WHERE coalesce(u.TRANSITO_UP, 0) <> coalesce(t.t, 0)"
        " UNION ALL"
        " SELECT 'traslado ' || rtrim(e.CODIGO_BODEGA) || '-' || e.NUMERO_TRASLADO"
        "   FROM IN_TRASLADO_BODEGA_ENC e"
        "  WHERE (SELECT coalesce(sum(md.SALIDA_ST - md.ENTRADA_ST), 0) FROM IN_TRASLADO_BODEGA_MOV tm"
        "           JOIN IN_MOVIMIENTO_DET md ON md.CODIGO_EMPRESA = tm.CODIGO_EMPRESA AND md.CODIGO_BODEGA = tm.BODEGA_MOVIMIENTO"
        "            AND md.CODIGO_TIPO_MOVIMIENTO = tm.CODIGO_TIPO_MOVIMIENTO AND md.NUMERO_MOVIMIENTO = tm.NUMERO_MOVIMIENTO"
        "          WHERE tm.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND tm.CODIGO_BODEGA = e.CODIGO_BODEGA"
        "            AND tm.NUMERO_TRASLADO = e.NUMERO_TRASLADO)"
        "     <> CASE WHEN e.ESTADO_TRASLADO <> 'S' THEN 0 ELSE"
        "        (SELECT sum(m.SALIDA_ST - round(m.SALIDA_ST * d.CANTIDAD_RECIBIDA_UM / d.CANTIDAD_TRASLADO_UM, 5))"
        "           FROM IN_TRASLADO_BODEGA_DET d JOIN IN_TRASLADO_BODEGA_MOV s USING (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO)"
        "           JOIN IN_MOVIMIENTO_DET m ON m.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND m.CODIGO_BODEGA = s.BODEGA_MOVIMIENTO"
        "            AND m.CODIGO_TIPO_MOVIMIENTO = s.CODIGO_TIPO_MOVIMIENTO AND m.NUMERO_MOVIMIENTO = s.NUMERO_MOVIMIENTO"
        "            AND rtrim(m.CODIGO_UBICA) = d.CODIGO_UBICA AND rtrim(m.CODIGO_PRODUCTO) = d.CODIGO_PRODUCTO"
        "            AND m.CODIGO_UM = d.CODIGO_UM"
        "          WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA"
        "            AND d.NUMERO_TRASLADO = e.NUMERO_TRASLADO AND s.ENTRADA_SALIDA = 'S') END) x");
}
