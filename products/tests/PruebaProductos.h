/*
 * Fills the test database once per suite with two companies and their products, and lets a test
 * change how E01 types its codes. A derived suite that adds child rows calls this SetUpTestSuite
 * before its own inserts, since those rows name these products. No parameter row is inserted here,
 * so Utiliza has nothing to update until a derived suite adds one.
 */
#pragma once
// Base of the suites of the product lookup and pick lists: two companies with their classification
// and a few products, the main window working in company E01 unless a test says otherwise.
#include "tests/support/PruebaLista.h"

class PruebaProductos : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
        // Parents go in before the products that name them. Both companies own a P001 with barcode
        // 7501 and supplier's code AR-1, and a type ABA with other decimals (3 and 2 in E01, 1 and
        // 5 in E02), so a query that forgets the company gives a visibly different answer.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, "
            "DECIMAL_EN_PRECIO) VALUES ('E01', 'ABA', 'Abarrotes', 3, 2), ('E01', 'SER', 'Servicios', 0, 0), "
            "('E01', 'TEL', 'Telas', 2, 4), ('E02', 'ABA', 'Otra empresa', 1, 5);"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, "
            "TIPO_SUBCODIGO, GENERO, ESTADO_TIPO_SUBCODIGO) VALUES ('E01', 'NAD', 'Nada', 'NO', 'U', 'A'), "
            "('E02', 'NAD', 'Nada', 'NO', 'U', 'A');"
            "INSERT INTO IN_FAMILIA VALUES ('E01', 'A', 'Abarrotes', NULL, 'A'), ('E02', 'A', 'Abarrotes', NULL, 'A');"
            "INSERT INTO IN_SUBFAMILIA VALUES ('E01', 'A', 'GRA', 'Granos', NULL, 'A'), "
            "('E02', 'A', 'GRA', 'Granos', NULL, 'A');"
            "INSERT INTO IN_MARCA VALUES ('E01', 'ALF', 'Alfa', NULL, 'A'), ('E02', 'ALF', 'Alfa', NULL, 'A');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO, "
            "CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P001', 'Arroz', 'Arroz 1kg', '7501', 'AR-1', 'A', 'ABA', 'NAD', 'A', 'GRA', 'ALF'), "
            "('E01', 'P002', 'Instalación', NULL, '7502', 'IN-2', 'A', 'SER', 'NAD', 'A', 'GRA', 'ALF'), "
            "('E01', 'P003', 'Manta', 'Manta', NULL, NULL, 'A', 'TEL', 'NAD', 'A', 'GRA', 'ALF'), "
            "('E01', 'P004', 'Ya no', NULL, '7504', 'YA-4', 'I', 'ABA', 'NAD', 'A', 'GRA', 'ALF'), "
            "('E02', 'P001', 'Otra empresa', NULL, '7501', 'AR-1', 'A', 'ABA', 'NAD', 'A', 'GRA', 'ALF');"));
    }
    // How company E01 types its products, once the suite has given it a parameter row.
    static void Utiliza(const char* letra)
    {
        // The condition keeps the change to E01, so E02 is never affected.
        bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = '%1' WHERE CODIGO_EMPRESA = 'E01'")
                        .arg(QLatin1String(letra)));
    }
};
