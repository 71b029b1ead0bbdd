#pragma once
// The rows a product owns besides its own, for the suites of the lookup and the unit list: units
// and their uses, supplier rows and a subcode with its barcode.
#include <QString>

inline QString Datos_Hijos_Producto()
{
    return QStringLiteral(
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
        "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
        "VALUES ('E01', 4, 'Cuatro', 'CONT', 'GTQ'), ('E01', 7, 'Siete', 'CONT', 'GTQ');"
        // P003's supplier 7 uses P001's own barcode and supplier's code: the product's own come first.
        "INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, CODIGO_BARRAS, "
        "COD_PRODUCTO_PROVEEDOR) VALUES ('E01', 'P002', 4, '8802', 'SU-2'), ('E01', 'P003', 7, '7501', 'AR-1');"
        "INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_BARRAS) "
        "VALUES ('E01', 'P003', 'ROJO', '9903');"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, "
        "ESTADO_UM) VALUES ('E01', 'P001', 'UN', 'Unidad', 1, 'A'), ('E01', 'P001', 'CJ', 'Caja de 12', 12, 'A'), "
        "('E01', 'P001', 'PQ', 'Paquete', 6, 'I'), ('E01', 'P002', 'SV', 'Servicio', 1, 'A'), "
        "('E01', 'P003', 'MT', 'Metro', 1, 'A'), ('E01', 'P003', 'RL', 'Rollo', 50.25, 'A'), "
        "('E01', 'P004', 'UN', 'Unidad', 1, 'A');"
        "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES "
        "('E01', 'P001', 'UN', 'INVT'), ('E01', 'P001', 'CJ', 'INVC'), ('E01', 'P003', 'RL', 'FACT');"
        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, CANT_BASE_DE_PRECIO, "
        "DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) VALUES "
        "('E01', 'S', 'N', 'N', 'N', 'N', 'N', 'I');");
}
