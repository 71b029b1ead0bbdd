/*
 * Prepares a product catalogue in two companies and wraps the selPRODUCTO form in short calls for
 * tests. Classification rows are written once per suite, while products, their units and their
 * stock are deleted and inserted again before each test. A test usually opens the form, shows a
 * product, changes mode and accepts through these calls, then checks the stored row with Fila. The
 * calls that use the form need it open already, except Modifica, which opens it.
 */
#pragma once
// Base of the suites of the product form: a user with the administration and cost rights, companies
// E01 and E02 with their classification, units, suppliers and a few products, and the form opened
// under a stand-in main window working in E01. Each suite may add rows of its own in its SetUp.
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"
#include "inventory/selPRODUCTO.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

// Fields, grids and modes are reached through the inherited Campo and forma, so a control renamed
// in the form has to be renamed in the texts that the tests pass here.
class PruebaProducto : public PruebaCatalogo<selPRODUCTO> {
protected:
    // Runs once for the suite, and SetUp does not rewrite these classification rows, so a test
    // that alters one should put it back.
    static void SetUpTestSuite()
    {
        // Creates the connection that the next statement uses, so it cannot be moved below it.
        PruebaBD::SetUpTestSuite();
        // Codes are repeated on purpose-sensitive keys: ABA has 0 decimals in E01 and 1 in E02,
        // and subfamily GRA exists under families A and R, so a lookup that leaves out the company
        // or the family finds the wrong row or too many. Sizes S, M and L are numbered 1, 2 and 3,
        // an order that differs from the alphabetical L, M, S.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS) VALUES ('%1', "
            "'Prueba', 'Productos', 1, 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, CANT_BASE_DE_PRECIO, "
            "DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF, UNIDAD_MEDIDA_ST) VALUES "
            "('E01', 'S', 'N', 'N', 'N', 'N', 'N', 'I', 'UN'), ('E02', 'S', 'N', 'N', 'N', 'N', 'N', 'I', 'PZ');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR, "
            "CODIGO_CONDICION, CODIGO_MONEDA) VALUES ('E01', 4, 'Distribuidora Cuatro', 'Cuatro', 'CONT', 'GTQ'), "
            "('E01', 7, 'Importadora Siete', 'Siete', 'CONT', 'GTQ');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, "
            "TIPO_PRODUCTO) VALUES ('E01', 'ABA', 'Abarrotes', 0, 'P'), ('E01', 'TEL', 'Telas', 2, 'P'), "
            "('E01', 'SER', 'Servicios', 0, 'S'), ('E02', 'ABA', 'Otra empresa', 1, 'P');"
            "INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR) VALUES "
            "('E01', 'TALLA', 'Tallas', 'Talla');"
            "INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, SECUENCIA_VALOR, VALOR_SUBCODIGO, "
            "DESCRIPCION_VALOR) VALUES ('E01', 'TALLA', 1, 'S', 'Pequeña'), ('E01', 'TALLA', 2, 'M', 'Mediana'), "
            "('E01', 'TALLA', 3, 'L', 'Grande');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, "
            "TPO_NIVEL1, NIVEL1) VALUES ('E01', 'NAD', 'Sin subcódigos', 'NO', NULL, NULL), "
            "('E01', 'TAL', 'Por talla', 'CO', 'V', 'TALLA'), ('E01', 'LIB', 'Texto libre', 'CO', 'L', NULL), "
            "('E01', 'NSE', 'Número de serie', 'NS', NULL, NULL), ('E02', 'NAD', 'Sin subcódigos', 'NO', NULL, NULL);"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'A', 'Abarrotes'), "
            "('E01', 'R', 'Ropa'), ('E02', 'A', 'Abarrotes');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) VALUES "
            "('E01', 'A', 'GRA', 'Granos'), ('E01', 'R', 'CAM', 'Camisas'), ('E01', 'R', 'GRA', 'Gran talla'), ('E02', 'A', 'GRA', 'Granos');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'ALF', 'Alfa'), "
            "('E01', 'BET', 'Beta'), ('E02', 'ALF', 'Alfa');")
                        .arg(bd->Usuario()));
    }
    // A suite with its own SetUp should call this one first and add its rows afterwards, because
    // the deletes below have no WHERE and would take them away.
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Set before the form opens, since the form works under the window that Forma_Principal
        // points to.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(QStringLiteral(" Productos y servicios (selPRODUCTO)"));
        Borra_Configuracion(QStringLiteral("selPRODUCTO"));
        // Rows that hang from a product are deleted before IN_PRODUCTO. The new products differ by
        // design of the data: P001 has units UN and CJ, where 1 CJ is 12 UN; P002 has fractional
        // stock, 1234.5 with 0.25 reserved, and no row in IN_PRODUCTO_UM_FUNCION; P003 has no
        // units and many nulls. P001 also exists in E02, which exposes a query that forgets the
        // company.
        bd->Ejecuta(QStringLiteral(
            "UPDATE GN_USUARIO SET PERMITE_ADM = 1, PERMITE_COS = 1;"
            "DELETE FROM IN_PRODUCTO_UM_FUNCION; DELETE FROM IN_PRODUCTO_UM; DELETE FROM IN_PRODUCTO_SUBCODIGO;"
            "DELETE FROM IN_PRODUCTO_ASOCIADO; DELETE FROM IN_PRODUCTO_PROVEEDOR; DELETE FROM IN_PRODUCTO_IMAGEN;"
            "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 0, RESERVA_PRODUCTO = 0, TRANSITO_PRODUCTO = 0;"
            "DELETE FROM IN_PRODUCTO_EXISTENCIA; DELETE FROM IN_PRODUCTO;"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO, "
            "CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, "
            "CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, "
            "TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, EXENTO_IVA, DESCUENTO_PRODUCTO, "
            "PRODUCTO_COMPUESTO) VALUES "
            "('E01', 'P001', 'Arroz blanco', 'Arroz 1kg', '7501', 'AR-1', 'A', 'ABA', 'NAD', 'A', 'GRA', 'ALF', 'P', 4.25, "
            "4.5, 'N', 'E', 'D', 5, 30, 'N', 0, 'N'), "
            "('E01', 'P002', 'Camisa', 'Camisa', '7502', NULL, 'A', 'TEL', 'TAL', 'R', 'CAM', 'BET', 'S', 10, 12.75, 'I', "
            "'P', NULL, NULL, NULL, 'S', 5, 'N'), "
            "('E01', 'P003', 'Instalación', NULL, NULL, NULL, 'A', 'SER', 'NAD', 'A', 'GRA', 'ALF', 'P', 0, 0, 'N', 'P', "
            "NULL, NULL, NULL, 'N', 0, 'N'), "
            "('E02', 'P001', 'Otra empresa', NULL, NULL, NULL, 'A', 'ABA', 'NAD', 'A', 'GRA', 'ALF', 'P', 0, 0, 'N', 'P', "
            "NULL, NULL, NULL, 'N', 0, 'N');"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, "
            "TRANSITO_PRODUCTO) VALUES ('E01', 'P001', 1234, 6, 0), ('E01', 'P002', 1234.5, 0.25, 1), "
            "('E01', 'P003', 0, 0, 0), ('E02', 'P001', 0, 0, 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM, "
            "FACTOR_CONVERSION, ESTADO_UM) VALUES ('E01', 'P001', 'UN', 'Unidad', 'Unidad', 1, 'A'), "
            "('E01', 'P001', 'CJ', 'Caja de 12', 'Caja', 12, 'A'), ('E01', 'P002', 'UN', 'Unidad', 'Unidad', 1, 'A');"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES "
            "('E01', 'P001', 'UN', 'INVT'), ('E01', 'P001', 'CJ', 'INVC');"));
    }
    // The same text as the second settings key that SetUp clears; the two have to change together.
    QString Nombre() const { return QStringLiteral("selPRODUCTO"); }

    // The tab widget's name in the form is Producto, without the prefix or plural that the method
    // suggests.
    QTabWidget* Pestanas() { return Campo<QTabWidget>("Producto"); }
    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    QLabel* Etiqueta(const char* nombre) { return Campo<QLabel>(nombre); }
    Grid* Rejilla(const char* nombre) { return Campo<Grid>(nombre); }
    // The form shows its mode as the title of the Mantenimiento box, so this compares visible
    // text: Modifica expects Modificando.
    QString Modo() { return forma->Mantenimiento->title(); }
    // Shows the list row of a product (as a click on it).
    void Muestra(const char* codigo)
    {
        // The row has to be selected first, because the handler below receives whatever
        // Seleccionado() returns.
        Selecciona_Item(forma->Registros, QLatin1String(codigo), 0, false, QString());
        // Selecting from code is followed by a direct call to the click handler, so the test does
        // not depend on mouse coordinates or on the row being visible.
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
    // The product's row as text, "|" between the columns asked for.
    QString Fila(const char* columnas, const char* codigo = "P001")
    {
        // concat_ws skips nulls together with their separator: for P003,
        // "DESCRIPCION_CORTA_PRODUCTO, ESTADO_PRODUCTO" gives "A" and not "|A". The column list is
        // pasted into the SELECT, so wrapping a column in coalesce keeps its place. The company is
        // fixed to E01, which leaves out the P001 of E02.
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', %1) FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'E01' AND "
                                        "CODIGO_PRODUCTO = '%2'")
                             .arg(QLatin1String(columnas), QLatin1String(codigo)));
    }
    // Calls the handler with the button's key instead of clicking, so whether the button is
    // enabled plays no part in reaching the handler.
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    // Takes the option's key, not its caption, and like Acepta goes straight to the handler.
    void Opcion(const char* clave) { forma->Opciones_ButtonClick(QLatin1String(clave)); }
    // The form opened on a product in modify mode, one of its tabs shown.
    void Modifica(const char* codigo, int pestana)
    {
        // The order is fixed: the form must exist before a row can be shown, and the product must
        // be shown before Alt+M asks to modify it.
        Abre();
        Muestra(codigo);
        QTest::keyClick(forma, Qt::Key_M, Qt::AltModifier);
        // ASSERT_EQ needs a function that returns void, and on failure it leaves this method
        // alone: the calling test goes on unless it checks HasFatalFailure().
        ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
        // Tabs count from 0. The change comes after the mode check, so a failed Alt+M leaves the
        // tab as it was.
        Pestanas()->setCurrentIndex(pestana);
    }
};
