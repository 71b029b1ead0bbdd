/*
 * Seeds a database for the movement form and gives tests short calls to type into it and to read
 * back what was stored. The catalogue rows are written once per suite, while documents, counter,
 * stock and rights are put back before each test. Linea goes through the form's fields and
 * Documento goes around them with direct inserts. The reading methods query the tables rather than
 * the form, and fold their rows into one ordered text, so a test compares a whole stored state
 * with a single string.
 */
#pragma once
// Base of the suites of the movement document: a user with every document right, company E01
// working in branch S1 with warehouses B1 (locations A and B) and B2 (location C) of the branch
// and B3 of no branch, entry type EN (last number 12) and exit type SA, product P1 (units UN and
// box CJ of 12, UN its inventory unit) and P2 (unit UN, two quantity decimals). Each test starts
// without documents or stock.
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "inventory/selMOVIMIENTO.h"
#include "inventory/tests/PruebaDocumento.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ManosGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

// Google Test builds a new object of a class derived from this one for each TEST_F, which is why
// protected members are enough for the tests, and why non-static fields such as carpeta start
// afresh.
class PruebaMovimiento : public PruebaDocumento<selMOVIMIENTO> {
protected:
    // A static method of this name hides the inherited one, so a suite class that declares its own
    // must call this one or its tests start without the catalogue.
    static void SetUpTestSuite()
    {
        // Must come first: the insert below already needs bd, both to run and to give the user
        // name.
        PruebaBD::SetUpTestSuite();
        // One batch, with parents before the rows that name them, such as family, subfamily and
        // then product. The %1 is the connection's own user, so the rights belong to whoever runs
        // the suite. Besides the usual cases it holds two odd ones: type XX is stored with state
        // I, and P2 has a unit but no INVT row.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) "
            "VALUES ('%1', 'Prueba', 'Movimientos', 1, 1, 1, 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central'), "
            "('E01', 'S2', 'Norte');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, CANT_BASE_DE_PRECIO, "
            "DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'N', 'N', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), ('E01', 'SA', 'Salida', 'S', 'A'), "
            "('E01', 'XX', 'Vieja', 'E', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) VALUES "
            "('E01', 'TP', 'Piezas', 0), ('E01', 'TD', 'Por metro', 2);"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) VALUES ('E01', 'NO', 'Sin');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FA', 'SA', 'Sub');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
            "('E01', 'P2', 'Tela', 'TD', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Metro', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'UN', 'INVT');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Principal'), ('E01', 'B2', 'Almacén'), ('E01', 'B3', 'Ajena');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1'), ('E01', 'B3', 'S2');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'B2', 'C', 'Rack');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        // The qualified call runs PruebaBD's version directly and passes over an override in a
        // class between the two.
        PruebaBD::SetUp();
        // Company and branch belong to the window that Forma_Principal will point to, so they are
        // set before a test can open the form.
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        // The leading space is part of the key, so the text has to stay exactly as it is.
        Borra_Configuracion(QStringLiteral(" Movimientos de mercadería (selMOVIMIENTO)"));
        Borra_Configuracion(QStringLiteral("selMOVIMIENTO"));
        // Stock is the posting's alone: the suite's superuser connection clears it.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC; DELETE FROM IN_CORRELATIVO_MOVIMIENTO;"
            "DELETE FROM IN_UBICACION_PRODUCTO; DELETE FROM IN_BODEGA_PRODUCTO;"
            "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 0, RESERVA_PRODUCTO = 0, TRANSITO_PRODUCTO = 0;"
            "DELETE FROM IN_PRODUCTO_EXISTENCIA;"
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1, PERMITE_COS = 1;"
            "UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'N';"
            "INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E01', 'B1', 'EN', 12);"));
        // The variable belongs to the whole process, hence its removal in TearDown. The path lies
        // in this test's own directory, so a printed file cannot be mistaken for one left by
        // another test.
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        // KVL_RAIZ must be set where the tests run: when it is absent the text is empty and the
        // path becomes /reports/.
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        // The inherited clean-up runs while the printer variable is still set; the variable goes
        // afterwards.
        PruebaCatalogo<selMOVIMIENTO>::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
    }

    QString Numero() { return Campo<QLabel>("NUMERO_MOVIMIENTO")->text(); }
    // A line typed into the entry fields; empty texts are left as they are.
    void Linea(const char* ubicacion, const char* producto, const char* unidad, const char* cantidad)
    {
        // The first character is tested, so an untouched field is passed as "" and never as a null
        // pointer. setEditText writes the text without choosing a list item, which lets a test
        // type a location that the list does not hold.
        if (*ubicacion) Lista("UBICACION")->setEditText(QLatin1String(ubicacion));
        Entrada(producto, unidad, cantidad);
    }
    // Stored headers of B1 and EN: number, state and remark.
    QString Encabezados(const char* tipo = "EN")
    {
        // The inner coalesce matters: a null remark would make the whole concatenation null, and
        // string_agg would leave that header out. The outer one turns no documents into an empty
        // text. After Documento(90, "A") the result is 90:A:Guardado.
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(NUMERO_MOVIMIENTO || ':' || ESTADO_MOVIMIENTO || ':' || "
                                        "coalesce(OBSERVACION, 'Null'), ' ' ORDER BY NUMERO_MOVIMIENTO), '') FROM IN_MOVIMIENTO_ENC "
                                        "WHERE CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = '%1'")
                             .arg(QLatin1String(tipo)));
    }
    // Stored lines of a document: location/product/unit=quantity.
    QString Lineas(int numero, const char* tipo = "EN")
    {
        // Adding both columns gives the quantity for entries and exits alike, provided the column
        // of the other direction holds zero. rtrim removes the padding of fixed-width codes, and
        // the float8 cast drops trailing zeros, so 4.00 reads as A/P1/UN=4.
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) || '/' || "
                                        "rtrim(CODIGO_UM) || '=' || (ENTRADA_UM + SALIDA_UM)::float8, ' ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '') "
                                        "FROM IN_MOVIMIENTO_DET WHERE CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = '%1' "
                                        "AND NUMERO_MOVIMIENTO = %2")
                             .arg(QLatin1String(tipo))
                             .arg(numero));
    }
    // max returns a row even when no counter exists, and coalesce makes it an empty text. Right
    // after SetUp this gives 12 for EN and an empty text for SA.
    QString Contador(const char* tipo = "EN")
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(max(ULTIMO_NUM_MOVIMIENTO)::text, '') FROM IN_CORRELATIVO_MOVIMIENTO "
                                        "WHERE CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = '%1'")
                             .arg(QLatin1String(tipo)));
    }
    // A document stored as another user would leave it.
    void Documento(int numero, const char* estado, const char* tipo = "EN", const char* observacion = "Guardado")
    {
        // The quantity goes to the ENTRADA columns whatever type is passed, and the statements
        // name neither the counter nor the stock tables. Remark and state are replaced in a single
        // arg call, so a remark that contains %4 is stored as written.
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, "
                                   "NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO) "
                                   "VALUES ('E01', 'B1', '%1', %2, DATE '2026-03-05', DATE '2026-03-31', '%3', '%4');"
                                   "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, "
                                   "NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) "
                                   "VALUES ('E01', 'B1', '%1', %2, 'A', 'P1', 'UN', 4, 4);")
                        .arg(QLatin1String(tipo))
                        .arg(numero)
                        .arg(QLatin1String(observacion), QLatin1String(estado)));
    }
    // Available stock by location, as in "A=4 C=12". The query does not filter by warehouse; the
    // location code tells them apart, since A and B are seeded in B1 and C in B2.
    QString Existencia(const char* producto = "P1")
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_UBICA) || '=' || DISPONIBLE_UP::float8, ' ' "
                                        "ORDER BY CODIGO_UBICA), '') FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = '%1'")
                             .arg(QLatin1String(producto)));
    }

    // The directory and the files in it are deleted with the fixture object, which happens after
    // TearDown.
    QTemporaryDir carpeta;
};
