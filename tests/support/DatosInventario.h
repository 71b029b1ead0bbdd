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
