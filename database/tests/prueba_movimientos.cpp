// The procedures of stock movements and goods receipts: what each refuses, with the text the user
// reads and nothing written; what each writes when it accepts; numbering from several connections
// at once; and posting, after which the stock of locations, warehouses and products agrees with
// itself and with the authorised movements.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace {

// Runs the consistency query and returns its one value. The tests compare it with QString(), and
// Qt holds a null and an empty string equal, so both mean that nothing disagrees. The database is
// a parameter, not the fixture's bd, because the demonstration test at the end checks a database
// of its own.
QString Desacuerdos(BaseDatosPrueba& base) { return base.Valor(Consulta_Desacuerdos()); }

// Fixture for tests that share one seeded database: googletest runs SetUpTestSuite once per suite,
// so what a test authorises stays there for the tests after it. The tests keep apart by product:
// P1 is posted in AutorizarPosteaUnaSolaVez, PB in the test of two sessions, and PC and PS in the
// cost test. A new test that posts one of these products changes the stock figures the others
// expect.
class Movimientos : public PruebaBD {
protected:
    // Loads the seed as one script. The authorised EN 90 is written straight into the tables, so
    // nothing posts it; its 20 units are therefore repeated by hand in the location, warehouse and
    // product tables. The four figures must change together, or Desacuerdos reports a difference
    // before a test has done anything.
    static void SetUpTestSuite()
    {
        // This function hides the one of the base class, which googletest then does not call by
        // itself, so it is called here, and first, because the script below needs bd. The closing
        // arg() works on the whole concatenated script: a %1 in one of the joined pieces would
        // also become the login's name.
        PruebaBD::SetUpTestSuite();
        // Product P1 (units UN and CJ of 12) holds 20 at location A of warehouse B1; movement EN 90
        // is authorised, EN 91 pending without lines, SA 92 pending with an exit beyond the stock;
        // receipt CO 91 is pending with a line without cost, CO 92 authorised. B3 is not the branch's.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) VALUES ('%1', 'M', 'V', 1, 1);"
            ) + Datos_Compras_E01() + QStringLiteral(
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada', 'E', 'A'), ('E01', 'SA', 'Salida', 'S', 'A'), "
            "('E01', 'IC', 'Ingreso con costo', 'E', 'A'), ('E01', 'IB', 'Bonificación', 'E', 'A'), ('E01', 'XX', 'Vieja', 'E', 'I');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_INGRESO, TMOV_INGRESO_BONO, "
            "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'N', 'IC', 'IB', 'N', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E01', 'CO', 'Compra');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) "
            "VALUES ('E01', 'TP', 'Tipo', 2);"
            ) + Datos_Clasificacion_E01() + QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), ('E01', 'PC', 'Promedio', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
            "('E01', 'PB', 'Por bodega', 'TP', 'NO', 'FA', 'SA', 'MA', 'B', 0), ('E01', 'PS', 'Estándar', 'TP', 'NO', 'FA', 'SA', 'MA', 'S', 4);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'PC', 'UN', 'Unidad', 1), "
            "('E01', 'PC', 'CJ', 'Caja', 4), ('E01', 'PB', 'UN', 'Unidad', 1), ('E01', 'PS', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Principal'), ('E01', 'B2', 'Almacén'), ('E01', 'B3', 'Ajena');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'B2', 'C', 'Rack'), ('E01', 'B3', 'D', 'Otra');"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('E01', 'B1', 'A', 'P1', 20);"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES ('E01', 'B1', 'P1', 20);"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) VALUES ('E01', 'P1', 20);"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A'), "
            "('E01', 'B1', 'EN', 91, DATE '2026-01-02', 'P'), ('E01', 'B1', 'SA', 92, DATE '2026-01-02', 'P');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES ('E01', 'B1', 'EN', 90, 'A', 'P1', 'UN', 20, 20);"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST) VALUES ('E01', 'B1', 'SA', 92, 'A', 'P1', 'CJ', 2, 24);"
            "INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR, "
            "FECHA_INGRESO, ESTADO_INGRESO) VALUES ('E01', 'S1', 'CO', 91, 7, DATE '2026-01-02', 'P'), "
            "('E01', 'S1', 'CO', 92, 7, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM) VALUES ('E01', 'S1', 'CO', 91, 'B1', 'A', 'PC', 'UN', 3);")
                        ).arg(bd->Usuario()));
    }

    // Returns the stock of a product as one text: warehouse/location=quantity for its locations,
    // then a bar and the product's total, as in "B1/A=30 B1/B=24|54". One comparison thus covers
    // both the split by location and the sum.
    static QString Existencia(const char* producto) { return bd->Valor(Consulta_Existencia(producto)); }

    // A movement saved as the form saves it: a number, the header, its lines; the number.
    int Movimiento(const char* bodega, const char* tipo, const QStringList& lineas)
    {
        // The number is asked for before the header is saved, because the header procedure
        // receives it as an argument and refuses a null or zero one. It stays text here, since it
        // is only pasted into the statements that follow.
        const QString numero = bd->Valor(
            QStringLiteral("SELECT * FROM IN_Correlativo_ES(p_codigo_empresa => 'E01', p_codigo_bodega => '%1', "
                           "p_codigo_tipo_movimiento => '%2', p_resultado => 'S')")
                .arg(QLatin1String(bodega), QLatin1String(tipo)));
        // Mode 1 of the abc_ header procedures adds, 2 deletes and 3 modifies. The arg() overload
        // with several texts fills its markers in one pass, so a percent sign inside one value is
        // not taken for the marker of another.
        QString sql = QStringLiteral("SELECT abc_IN_MOVIMIENTO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_bodega => '%1', "
                                     "p_codigo_tipo_movimiento => '%2', p_numero_movimiento => %3, p_fecha_movimiento => DATE '2026-03-01', "
                                     "p_fecha_contabilidad => Null, p_observacion => 'Prueba');")
                          .arg(QLatin1String(bodega), QLatin1String(tipo), numero);
        // An element of lineas is raw SQL, the arguments from the location onwards: with number 7,
        // "'A', 'P1', 'CJ', 5" gives abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 7, 'A', 'P1', 'CJ',
        // 5). The lines go after the header in the script because a line of a movement that does
        // not exist is refused. An empty list leaves a header alone.
        for (const QString& l : lineas)
            sql += QStringLiteral("SELECT abc_IN_MOVIMIENTO_DET('E01', '%1', '%2', %3, %4);").arg(QLatin1String(bodega), QLatin1String(tipo), numero, l);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
        // compile in a function that returns int. A failed save is therefore reported with the
        // texts of the dialogs, and the caller still gets the number. The streamed part is
        // evaluated only on failure, so a successful save leaves the dialog texts untaken.
        EXPECT_TRUE(Ejecuta_SQL(sql)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        return numero.toInt();
    }

    // Returns the outcome and does not assert it, because the tests need both answers: the first
    // authorisation must succeed and a repeated one must fail, with its text left in dialogos for
    // the caller to check.
    bool Autoriza(const char* bodega, const char* tipo, int numero)
    {
        // The two texts fill %1 and %2 in one call; the number, given in a second call, then takes
        // %3 as the lowest marker left.
        return Ejecuta_SQL(QStringLiteral("SELECT IN_Autoriza_Movimiento(p_codigo_empresa => 'E01', p_codigo_bodega => '%1', "
                                          "p_codigo_tipo_movimiento => '%2', p_numero_movimiento => %3)")
                               .arg(QLatin1String(bodega), QLatin1String(tipo))
                               .arg(numero));
    }

    // A receipt of branch S1 and type CO from supplier 7, lines "warehouse, location, product, unit,
    // quantity, bonus, cost"; the number.
    int Ingreso(const QStringList& lineas)
    {
        // Branch and type are fixed, so the receipts made here draw from one series of numbers,
        // that of S1 and CO.
        const QString numero = bd->Valor(QStringLiteral("SELECT * FROM IN_Correlativo_ING(p_codigo_empresa => 'E01', "
                                                        "p_codigo_sucursal => 'S1', p_codigo_tipo_ingreso => 'CO', p_resultado => 'S')"));
        // The accounting date and the observation are passed as nulls, which the procedure must
        // accept; the refusals listed further down cover the supplier, which may not be null.
        QString sql = QStringLiteral("SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                     "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => %1, p_codigo_proveedor => 7, "
                                     "p_fecha_ingreso => DATE '2026-03-02', p_fecha_contabilidad => Null, p_observacion => Null);")
                          .arg(numero);
        // Unlike the lines of Movimiento, these name their warehouse, so one receipt can put goods
        // in several. "'B1', 'B', 'PC', 'UN', 30, 10, 5" is 30 units bought at a unit cost of 5
        // and 10 given, at location B of B1.
        for (const QString& l : lineas) sql += QStringLiteral("SELECT abc_IN_INGRESO_DET('E01', 'S1', 'CO', %1, %2);").arg(numero, l);
        EXPECT_TRUE(Ejecuta_SQL(sql)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        return numero.toInt();
    }

    // Accepting a receipt also creates and posts the stock movements it gives rise to, so a test
    // that calls this changes stock and costs, not just the state of the receipt. A refusal
    // returns false with its text in dialogos.
    bool Autoriza_Ingreso(int numero)
    {
        return Ejecuta_SQL(QStringLiteral("SELECT IN_Autoriza_Ingreso(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                          "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => %1)")
                               .arg(numero));
    }
};

// Builds a header call for company E01, without the SELECT, which the callers put in front. The
// mode is filled in first and resto last; inserted text is not searched again in the same call, so
// a %1 inside resto survives and the caller can fill it afterwards with a document number.
// Swapping the two would let the mode take that marker's place.
QString Encabezado(int modo, const char* resto)
{
    return QStringLiteral("abc_IN_MOVIMIENTO_ENC(%1, 'E01', %2)").arg(modo).arg(QString::fromUtf8(resto));
}

// The refused calls with the text expected for them. googletest evaluates this list while it
// registers the tests, before SetUpTestSuite has run, so it can hold only texts and must not touch
// bd. The cases depend on the seed: EN 91 and CO 91 are pending and can be edited, EN 90 and CO 92
// are authorised, XX is an inactive type, and number 77 is used by no document.
std::vector<Rechazo> Rechazos()
{
    // Puts SELECT in front of the call, so a function that returns rows is written as "* FROM
    // IN_Correlativo_ES(...)" in the list. The texts pass through fromUtf8 because the messages
    // carry accents.
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    // The same for a call written as a plain literal; r takes a QString because the header calls
    // come already built from Encabezado.
    auto s = [&r](const char* llamada, const char* mensaje) { return r(QString::fromUtf8(llamada), mensaje); };
    // A valid date, a null accounting date and an observation, shared by the two supplier cases,
    // so that the supplier is the one thing wrong in them.
    const QString nuevo = QStringLiteral("DATE '2026-03-01', Null, 'Nuevo'");
    // Some figures need tracing. SA 92 takes 2 CJ of 12, 24 units, from the 20 at A, so 4.00000
    // are missing. 999999999 CJ is within the limit as typed, but times 12 it is 11999999988 and
    // exceeds it in stock units. Decimals count on the quantity as typed: 1.255 CJ is refused
    // although it makes 15.06 units, and 0.125 CJ of PC although it makes 0.5. The case with 'b1'
    // and 'en' shows that codes are matched whatever their case.
    return {
        r(Encabezado(0, "'B1', 'EN', 1, DATE '2026-03-01'"), "Modo de mantenimiento no válido: 0"),
        s("abc_IN_MOVIMIENTO_ENC(1, 'ZZ', 'B1', 'EN', 1, DATE '2026-03-01')", "La empresa ZZ no existe"),
        r(Encabezado(1, "'BX', 'EN', 1, DATE '2026-03-01'"), "La bodega BX no existe"),
        r(Encabezado(1, "'B1', 'TX', 1, DATE '2026-03-01'"), "El tipo de movimiento TX no existe"),
        r(Encabezado(1, "'B1', 'XX', 1, DATE '2026-03-01'"), "El tipo de movimiento XX está inactivo"),
        r(Encabezado(1, "'B1', 'EN', 0, DATE '2026-03-01'"), "El número del movimiento debe ser un número entero entre 1 y 2147483647"),
        r(Encabezado(1, "'B1', 'EN', 1.5, DATE '2026-03-01'"), "El número del movimiento debe ser un número entero entre 1 y 2147483647"),
        r(Encabezado(1, "'B1', 'EN', Null, DATE '2026-03-01'"), "Debe indicar el número del movimiento"),
        r(Encabezado(1, "'B1', 'EN', 1, Null"), "Debe ingresar la fecha del movimiento"),
        r(Encabezado(1, "'B1', 'EN', 1, DATE '1899-12-31'"), "La fecha del movimiento debe estar entre los años 1900 y 2099"),
        r(Encabezado(1, "'B1', 'EN', 1, DATE '2026-03-01', Null, repeat('x', 81)"),
          "La observación del movimiento no puede tener más de 80 caracteres"),
        r(Encabezado(1, "'B1', 'EN', 91, DATE '2026-03-01'"), "Ya existe un registro con el identificador que desea agregar"),
        r(Encabezado(3, "'B1', 'EN', 77, DATE '2026-03-01'"), "El movimiento que desea modificar no existe"),
        r(Encabezado(2, "'B1', 'EN', 77"), "El movimiento que desea eliminar no existe"),
        r(Encabezado(3, "'B1', 'EN', 90, DATE '2026-03-01'"),
          "El movimiento que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(2, "'b1', 'en', 90"), "El movimiento que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),

        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'KG', 1)", "El producto P1 no tiene la unidad de medida KG"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'C', 'P1', 'UN', 1)", "La ubicación C no existe en la bodega B1"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'PX', 'UN', 1)", "El producto PX no existe"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'UN', -1)", "La cantidad no puede ser negativa"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'UN', 'NaN')", "La cantidad no es un número válido"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'UN', Null)", "Debe ingresar la cantidad del producto P1"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'UN')", "Debe ingresar la cantidad del producto P1"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'CJ', 1.255)", "La cantidad del producto P1 admite como máximo 2 decimales"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 91, 'A', 'P1', 'UN', 0.001)", "La cantidad del producto P1 admite como máximo 2 decimales"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 77, 'A', 'P1', 'UN', 1)", "El movimiento 77 no existe"),
        s("abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 90, 'A', 'P1', 'UN', 1)",
          "El movimiento que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        // Lines saved together: the first refused line speaks, whatever the later ones hold, and
        // none is written.
        s("abc_IN_MOVIMIENTO_LINEAS('E01', 'B1', 'EN', 91, '{A,A,C}', '{P1,PX,P1}', '{UN,UN,KG}', '{1,1,1}')",
          "El producto PX no existe"),
        s("abc_IN_MOVIMIENTO_LINEAS('E01', 'B1', 'EN', 91, '{A,A}', '{P1,P1}', '{UN,CJ}', '{1,1.255}')",
          "La cantidad del producto P1 admite como máximo 2 decimales"),
        s("abc_IN_MOVIMIENTO_LINEAS('E01', 'B1', 'EN', 91, '{A,\"\"}', '{P1,P1}', '{UN,UN}', '{1,1}')",
          "Debe ingresar el código de la ubicación"),
        s("abc_IN_MOVIMIENTO_LINEAS('E01', 'B1', 'EN', 91, '{A}', '{P1,P1}', '{UN,UN}', '{1,1}')",
          "Cada línea del movimiento debe traer su ubicación, producto, unidad de medida y cantidad"),
        s("abc_IN_MOVIMIENTO_LINEAS('E01', 'B1', 'EN', 91, '{A}', '{P1}', '{UN}', '{99999999999}')",
          "La cantidad no puede ser mayor a 9999999999.99999"),
        s("abc_IN_MOVIMIENTO_LINEAS('E01', 'B1', 'EN', 91, '{A}', '{P1}', '{CJ}', '{999999999}')",
          "La cantidad en unidades de existencia no puede ser mayor a 9999999999.99999"),

        s("IN_Autoriza_Movimiento('E01', 'B1', 'EN', 90)", "El movimiento 90 ya está autorizado"),
        s("IN_Autoriza_Movimiento('E01', 'B1', 'EN', 77)", "El movimiento que desea autorizar no existe"),
        s("IN_Autoriza_Movimiento('E01', 'B1', 'EN', 91)", "El movimiento 91 no tiene productos que autorizar"),
        s("IN_Autoriza_Movimiento('E01', 'B1', 'SA', 92)",
          "No hay existencia suficiente del producto P1 en la ubicación A de la bodega B1: faltan 4.00000"),
        // Posting is the authorisation's: a login cannot post a document on its own.
        s("in_postea_movimiento('E01', 'B1', 'EN', 90)", "Usted no posee acceso para afectar la existencia directamente"),
        s("* FROM IN_Correlativo_ES('E01', 'B1', 'XX')", "El tipo de movimiento XX está inactivo"),

        s("* FROM IN_Correlativo_ING('E01', 'S9', 'CO')", "La sucursal S9 no existe"),
        r(QStringLiteral("abc_IN_INGRESO_ENC(1, 'E01', 'S1', 'CO', 5, 99, ") + nuevo + QStringLiteral(")"), "El proveedor 99 no existe"),
        r(QStringLiteral("abc_IN_INGRESO_ENC(1, 'E01', 'S1', 'CO', 5, Null, ") + nuevo + QStringLiteral(")"), "Debe ingresar el proveedor"),
        s("abc_IN_INGRESO_ENC(1, 'E01', 'S1', 'CO', 91, 7, DATE '2026-03-01')", "Ya existe un registro con el identificador que desea agregar"),
        s("abc_IN_INGRESO_ENC(2, 'E01', 'S1', 'CO', 92)", "El movimiento que desea eliminar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 91, 'B3', 'D', 'PC', 'UN', 1, 0, 1)", "La bodega B3 no pertenece a la sucursal S1"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 91, 'B1', 'A', 'PC', 'KG', 1, 0, 1)", "El producto PC no tiene la unidad de medida KG"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 91, 'B1', 'A', 'PC', 'UN', 1, -1, 1)", "La cantidad bonificada no puede ser menor que cero"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 91, 'B1', 'A', 'PC', 'UN', 1.255, 0, 1)", "La cantidad del producto PC admite como máximo 2 decimales"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 91, 'B1', 'A', 'PC', 'CJ', 1, 0.125, 1)", "La cantidad del producto PC admite como máximo 2 decimales"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 91, 'B1', 'A', 'PC', 'UN', 1, 0, -2)", "El costo unitario no puede ser menor que cero"),
        s("abc_IN_INGRESO_DET('E01', 'S1', 'CO', 92, 'B1', 'A', 'PC', 'UN', 1, 0, 1)",
          "El movimiento que desea modificar ya está autorizado, IMPOSIBLE EFECTUAR LA OPERACION"),
        s("IN_Autoriza_Ingreso('E01', 'S1', 'CO', 92)", "El ingreso 92 ya está autorizado"),
        s("IN_Autoriza_Ingreso('E01', 'S1', 'CO', 91)",
          "El producto PC no tiene costo y los parámetros de inventario no permiten ingresos con costo cero"),
    };
}

// Being a suite of its own, it runs the inherited SetUpTestSuite again, so the refusals work on
// the seed and not on what the tests of Movimientos left behind. Rechazo is the parameter: one
// statement and its message.
class MovimientoRechazado : public Movimientos, public ::testing::WithParamInterface<Rechazo> {};

// A refused call must write nothing, which is what lets the cases share one database and run in
// whatever order.
TEST_P(MovimientoRechazado, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

// No name generator is given, so googletest names the cases by their position in Rechazos: a case
// inserted in the middle renumbers those after it, which matters to whoever filters by name.
INSTANTIATE_TEST_SUITE_P(Procedimientos, MovimientoRechazado, ::testing::ValuesIn(Rechazos()));

// The lines of a pending document: the quantity of an existing line is replaced, not added; it
// lands in the exit column for an exit type, in stock units by the unit's factor, valued at the
// product's cost; the header changes while pending and goes with its lines.
TEST_F(Movimientos, LasLineasReemplazanSuCantidadEnSuColumna)
{
    // The second line is typed with spaces and in lower case on purpose: the check below expects B
    // and UN, so the procedure has to tidy the codes before it stores them.
    const int entrada = Movimiento("B1", "EN", {QStringLiteral("'A', 'P1', 'CJ', 5"), QStringLiteral("' b ', 'p1', 'un', 2")});
    // Same location, product and unit as the first line, so it is the same line: 3 takes the place
    // of 5. Adding would have given 8 boxes and 96 units, not 3 and 36.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', %1, 'A', 'P1', 'CJ', 3)").arg(entrada)));
    // One group per line: location, unit, entry and exit as typed, entry and exit in stock units.
    // A:CJ:3:0:36:0 is 3 boxes x 12 = 36 units in, nothing out. The cast to float8 drops the
    // trailing zeros of the numeric columns and rtrim the padding of the codes.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(CODIGO_UBICA), rtrim(CODIGO_UM), ENTRADA_UM::float8, "
                                       "SALIDA_UM::float8, ENTRADA_ST::float8, SALIDA_ST::float8), ' ' ORDER BY CODIGO_UBICA) "
                                       "FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'EN' AND NUMERO_MOVIMIENTO = %1")
                            .arg(entrada)),
              QStringLiteral("A:CJ:3:0:36:0 B:UN:2:0:2:0"));

    // PS has a cost of 4 in the seed and no stock in B2. The exit is saved all the same, because
    // sufficient stock is demanded when the movement is authorised, not when its lines are typed.
    const int salida = Movimiento("B2", "SA", {QStringLiteral("'C', 'PS', 'UN', 2.5")});
    // The quantity lands in the exit columns because SA is an exit type, and the entry stays 0.
    // The value is 2.5 units x 4 = 10.0000; it is not cast, so its four decimals are part of the
    // check.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ENTRADA_UM::float8, SALIDA_UM::float8, SALIDA_ST::float8, COSTO_TOTAL_MOV) "
                                       "FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'SA' AND NUMERO_MOVIMIENTO = %1")
                            .arg(salida)),
              QStringLiteral("0:2.5:2.5:10.0000"));

    // Encabezado leaves the %1 of its text unfilled, so the number is put in here, and SELECT is
    // added in front of the finished call.
    ASSERT_TRUE(Ejecuta_SQL(Encabezado(3, "'B2', 'SA', %1, DATE '2026-04-05', Null, 'Cambiado'").arg(salida).prepend(QStringLiteral("SELECT "))));
    // Besides the new date and observation, this checks what a change must leave alone: the
    // movement is still pending and its creator is still the login. concat_ws writes a true
    // boolean as t.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', FECHA_MOVIMIENTO, OBSERVACION, ESTADO_MOVIMIENTO, USUARIO_CREACION = '%1') "
                                       "FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'SA' AND NUMERO_MOVIMIENTO = %2")
                            .arg(bd->Usuario())
                            .arg(salida)),
              QStringLiteral("2026-04-05|Cambiado|P|t"));
    // Deleting needs only the key, so the arguments after the number are left to their defaults.
    ASSERT_TRUE(Ejecuta_SQL(Encabezado(2, "'B2', 'SA', %1").arg(salida).prepend(QStringLiteral("SELECT "))));
    // Adds the headers and the lines left under the number; a sum of 0 proves that one call
    // removed both, with no orphan lines. arg() fills both places marked %1.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'SA' AND "
                                       "NUMERO_MOVIMIENTO = %1) + (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'SA' "
                                       "AND NUMERO_MOVIMIENTO = %1)")
                            .arg(salida)),
              QStringLiteral("0"));
    // Pending documents were written, changed and deleted above, and none of that may reach the
    // stock tables.
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// Lines saved together write what the same lines saved one by one write, a key given twice keeps
// its last quantity, and only a user of the document's company may save them.
TEST_F(Movimientos, LasLineasJuntasComoUnaAUna)
{
    // The reference document: three lines with different keys, units and factors, saved one call
    // per line. The boxes of PC hold 4, so its 2 CJ are 8 stock units.
    const int una_a_una = Movimiento("B1", "EN", {QStringLiteral("'A', 'PC', 'CJ', 2"), QStringLiteral("'B', 'PS', 'UN', 1.5"),
                                                  QStringLiteral("'A', 'P1', 'UN', 4")});
    // A header without lines, for the call below to fill.
    const int juntas = Movimiento("B1", "EN", {});
    // Line n is made of the nth element of the four arrays. The third and fourth share the key A,
    // P1, UN with quantities 9 and 4: the last one stays, which is the 4 of the reference
    // document. The lower-case codes must come out as the upper-case ones do; the spaces around B
    // are dropped by PostgreSQL itself when it reads the array.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_IN_MOVIMIENTO_LINEAS('E01', 'b1', 'en', %1, '{a, B ,A,A}', "
                                           "'{pc,PS,P1,P1}', '{cj,UN,UN,un}', '{2,1.5,9,4}')")
                                .arg(juntas)));
    // Kept as a template with its %1 open, to be run for both documents. Lines are sorted by their
    // key, so the order in which they were saved does not affect the comparison.
    const QString lineas = QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, "
                                          "ENTRADA_ST, SALIDA_ST, COSTO_TOTAL_MOV), ' ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM) "
                                          "FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'EN' AND NUMERO_MOVIMIENTO = %1");
    // Two documents without lines would also compare equal here; the count that follows rules that
    // out and shows that the repeated key made one line, not two.
    EXPECT_EQ(bd->Valor(lineas.arg(juntas)), bd->Valor(lineas.arg(una_a_una)));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'EN' AND NUMERO_MOVIMIENTO = %1")
                            .arg(juntas)),
              QStringLiteral("3"));

    // A user of the system who is not a user of the company saves no line of it.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'").arg(bd->Usuario()));
    // The membership of the login has just been removed through bd; the attempt is made from a
    // separate session opened as that login, which gives back the error of the database as text.
    Sesion usuario(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(usuario.Conectada());
    QString error;
    // PB is not yet in the document, so a line that slipped through would show up as a fourth one
    // in the count below.
    EXPECT_FALSE(usuario.Ejecuta(QStringLiteral("SELECT abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', %1, 'A', 'PB', 'UN', 1)").arg(juntas),
                                 &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Usted no es usuario de la empresa E01"))) << error.toStdString();
    // Puts the membership back before going on: the tests after this one save their documents as
    // the same user of E01.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'E01')").arg(bd->Usuario()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'EN' AND NUMERO_MOVIMIENTO = %1")
                            .arg(juntas)),
              QStringLiteral("3"));
}

// Entries and exits posted by their authorisation, once: a second authorisation is refused and
// posts nothing; after each posting the three stock tables agree with each other and with the
// authorised movements.
TEST_F(Movimientos, AutorizarPosteaUnaSolaVez)
{
    // Confirms that the tables agree beforehand, so that a disagreement found later comes from the
    // postings of this test.
    EXPECT_EQ(Desacuerdos(*bd), QString());
    // With the 20 of the seed, A ends with 20 + 10 = 30 and B with 2 boxes x 12 = 24, a total of
    // 54. These figures need P1 untouched by authorised movements of other tests.
    const int entrada = Movimiento("B1", "EN", {QStringLiteral("'A', 'P1', 'UN', 10"), QStringLiteral("'B', 'P1', 'CJ', 2")});
    ASSERT_TRUE(Autoriza("B1", "EN", entrada));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=30 B1/B=24|54"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
    // Authorising also stamps the header with state A, a date and the user. The date is checked
    // only for being there, since its value depends on when the test runs.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_MOVIMIENTO, FECHA_AUTORIZO IS NOT NULL, USUARIO_AUTORIZO = '%1') "
                                       "FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'EN' AND NUMERO_MOVIMIENTO = %2")
                            .arg(bd->Usuario())
                            .arg(entrada)),
              QStringLiteral("A|t|t"));

    // The refusal alone would not prove that nothing was posted a second time, so the text and the
    // stock are checked as well: another posting would have left 40 at A and 48 at B.
    EXPECT_FALSE(Autoriza("B1", "EN", entrada));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El movimiento %1 ya está autorizado").arg(entrada)});
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=30 B1/B=24|54"));

    // Takes the whole 30 out of A and 4 of the 24 out of B. Emptying a location exactly is
    // allowed, and its row stays with 0 instead of disappearing.
    const int salida = Movimiento("B1", "SA", {QStringLiteral("'A', 'P1', 'UN', 30"), QStringLiteral("'B', 'P1', 'UN', 4")});
    ASSERT_TRUE(Autoriza("B1", "SA", salida));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=0 B1/B=20|20"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// Two users authorising the same document at once: one posts it, the other is refused.
TEST_F(Movimientos, DosAutorizacionesALaVezPosteanUnaVez)
{
    // PB has no stock in the seed, so what is found at the end comes from this movement alone.
    const int numero = Movimiento("B2", "EN", {QStringLiteral("'C', 'PB', 'UN', 7")});
    // Both sessions are created before a thread starts, so the time spent connecting does not pull
    // the two calls apart; each thread then works on its own session.
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < 2; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    // Integers and not booleans: std::vector<bool> packs its elements as bits, and two threads
    // writing neighbouring ones would race. With int, each thread writes an object of its own.
    std::vector<int> hechos(2, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i) {
        // i is copied because the loop changes it while the thread may still be running; the rest
        // is captured by reference and outlives the threads, which are joined below.
        hilos.emplace_back([&, i] {
            hechos[i] = sesiones[i]->Ejecuta(QStringLiteral("SELECT IN_Autoriza_Movimiento('E01', 'B2', 'EN', %1)").arg(numero));
        });
    }
    // hechos may be read only after both joins; these also keep the sessions alive until their
    // threads are done with them.
    for (auto& h : hilos) h.join();
    // A success counts 1 and a refusal 0, so a sum of 1 means exactly one authorisation went
    // through, without fixing which.
    EXPECT_EQ(hechos[0] + hechos[1], 1);
    // Had both posted, there would be 14 here.
    EXPECT_EQ(Existencia("PB"), QStringLiteral("B2/C=7|7"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// Several users numbering documents at once never get the same number, and the numbers leave no
// gap; a save that rolls back gives its number back.
TEST_F(Movimientos, LaNumeracionNoRepiteNiPierdeNumeros)
{
    // An earlier test numbers an exit of B2, so the starting point is read and not assumed. max()
    // returns a row even when the counter does not exist, and coalesce turns its null into 0.
    const int inicial = bd->Valor(QStringLiteral("SELECT coalesce(max(ULTIMO_NUM_MOVIMIENTO), 0) FROM IN_CORRELATIVO_MOVIMIENTO "
                                                 "WHERE CODIGO_BODEGA = 'B2' AND CODIGO_TIPO_MOVIMIENTO = 'SA'"))
                            .toInt();
    // The shared check receives the numbering query and the last number used, from which the
    // following ones must run on.
    Comprueba_Numeracion(*bd, QStringLiteral("SELECT * FROM IN_Correlativo_ES('E01', 'B2', 'SA')"), inicial);
    // The 1 expected below holds while no receipt of S1 and CO has been numbered in this database.
    // Ingreso numbers them in the cost test, which comes after this one, so the order of the two
    // tests matters.
    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    // A branch and type without a counter row start at 1.
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT * FROM IN_Correlativo_ING('E01', 'S1', 'CO')")), QStringLiteral("1"));
}

// Two receipts at different costs: the average moves over the goods on hand, the bonus comes at
// no cost, the warehouse keeps its own average, cost type S takes the last cost; each warehouse
// gets its movements (bought and bonus) listed under the receipt; the stock agrees.
TEST_F(Movimientos, ElCostoPromedioSigueALosIngresos)
{
    // One receipt for two warehouses: 10 of PC at 3 into B1 and 5 of PS at 8 into B2. Neither
    // product has stock before, so these costs become their first averages.
    const int primero = Ingreso({QStringLiteral("'B1', 'A', 'PC', 'UN', 10, 0, 3"), QStringLiteral("'B2', 'C', 'PS', 'UN', 5, 0, 8")});
    ASSERT_TRUE(Autoriza_Ingreso(primero)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Desacuerdos(*bd), QString());
    // 30 bought at 5 plus 10 given: (10 x 3 + 30 x 5) / (10 + 40) = 3.6.
    const int segundo = Ingreso({QStringLiteral("'B1', 'B', 'PC', 'UN', 30, 10, 5")});
    // Authorising splits the line in two movements of B1: type IC with the 30 bought, worth 30 x 5
    // = 150, and type IB with the 10 given, worth 0. Both types come from the IN_PARAMETRO row of
    // the seed, so changing that row changes the list expected further down.
    ASSERT_TRUE(Autoriza_Ingreso(segundo)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Desacuerdos(*bd), QString());
    // PC, of cost type P, moves its average and leaves COSTO_ACTIVO at 0. PS, of type S, has the 4
    // of the seed replaced by the 8 of its receipt.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', rtrim(CODIGO_PRODUCTO), COSTO_PROMEDIO::float8, COSTO_ACTIVO::float8), "
                                       "' ' ORDER BY CODIGO_PRODUCTO) FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO IN ('PC', 'PS')")),
              QStringLiteral("PC:3.6:0 PS:8:8"));
    // The average of the warehouse equals that of the product because the PC goods are all in B1.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT COSTO_BP::float8 FROM IN_BODEGA_PRODUCTO WHERE CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'PC'")),
              QStringLiteral("3.6"));
    // Bonus goods count as stock like bought ones: B holds 30 + 10 = 40, and with the 10 at A the
    // product has 50.
    EXPECT_EQ(Existencia("PC"), QStringLiteral("B1/A=10 B1/B=40|50"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_INGRESO, USUARIO_AUTORIZO = '%1') FROM IN_INGRESO_ENC "
                                       "WHERE NUMERO_INGRESO = %2")
                            .arg(bd->Usuario())
                            .arg(segundo)),
              QStringLiteral("A|t"));

    // The movements found by the receipt's reference, as the list of generated movements finds them.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT string_agg(rtrim(R.CODIGO_BODEGA) || '/' || rtrim(R.CODIGO_TIPO_MOVIMIENTO) || ':' || E.ESTADO_MOVIMIENTO || ':' || "
                  "(SELECT string_agg(D.ENTRADA_ST::float8 || '=' || D.COSTO_TOTAL_MOV, ',') FROM IN_MOVIMIENTO_DET D WHERE D.CODIGO_EMPRESA = "
                  "E.CODIGO_EMPRESA AND D.CODIGO_BODEGA = E.CODIGO_BODEGA AND D.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO AND "
                  "D.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO), ' ' ORDER BY R.CODIGO_BODEGA, R.CODIGO_TIPO_MOVIMIENTO) "
                  "FROM IN_MOVIMIENTO_REFERENCIA R, IN_MOVIMIENTO_ENC E WHERE R.CODIGO_EMPRESA = 'E01' AND R.TIPO_REFERENCIA = 'IC' "
                  "AND R.REFERENCIA1 = 'S1' AND R.REFERENCIA2 = 'CO' AND R.REFERENCIA3 = '%1' AND R.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
                  "AND R.CODIGO_BODEGA = E.CODIGO_BODEGA AND R.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO "
                  "AND R.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO")
                            .arg(segundo)),
              QStringLiteral("B1/IB:A:10=0.0000 B1/IC:A:30=150.0000"));
    // The first receipt had no bonus, so its two movements are the bought goods of B1 and of B2,
    // one for each warehouse.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_REFERENCIA WHERE NUMERO_INGRESO = %1").arg(primero)),
              QStringLiteral("2"));

    // The enquiry's origin of one of them.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT concat_ws('|', p_tipo_origen, p_tit1, p_ref1, p_des1, p_tit2, p_ref2, p_des2, p_tit3, p_ref3, p_tit4, p_ref4, "
                  "p_des4, p_tit5 IS NULL) FROM IN_INGRESO_REFERENCIA R, IN_Referencia_Mov(p_codigo_empresa => 'E01', p_codigo_bodega => R.CODIGO_BODEGA, "
                  "p_codigo_tipo_movimiento => R.CODIGO_TIPO_MOVIMIENTO, p_numero_movimiento => R.NUMERO_MOVIMIENTO, p_resultado => 'P') "
                  "WHERE R.NUMERO_INGRESO = %1 AND R.CODIGO_TIPO_MOVIMIENTO = 'IC'")
                            .arg(segundo)),
              QStringLiteral("Ingreso de mercadería con costo|Sucursal|S1|Central|Tipo de ingreso|CO|Compra|Número de ingreso|%1|"
                             "Proveedor|7|Distribuidora|t")
                  .arg(segundo));

    // An exit is valued at the new average.
    const int salida = Movimiento("B1", "SA", {QStringLiteral("'B', 'PC', 'UN', 5")});
    // The authorisation is needed for the last check, which compares the stock with the authorised
    // movements; the 5 units come out of the 40 at location B.
    ASSERT_TRUE(Autoriza("B1", "SA", salida));
    // 5 x 3.6 = 18. An average that left out the goods given, (30 + 150) / 40 = 4.5, would value
    // this exit at 22.5.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT COSTO_TOTAL_MOV FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'SA' "
                                       "AND NUMERO_MOVIMIENTO = %1")
                            .arg(salida)),
              QStringLiteral("18.0000"));
    EXPECT_EQ(Desacuerdos(*bd), QString());
}

// A movement typed by a user names no origin.
TEST_F(Movimientos, UnMovimientoSinOrigenNoMuestraReferencias)
{
    // EN 90 has no reference row in the seed. concat_ws skips nulls, so "fin" alone shows that the
    // three columns are null; empty strings would have left their separators. The constant also
    // proves that the function returned a row at all.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', p_tipo_origen, p_tit1, p_ref1, 'fin') FROM IN_Referencia_Mov('E01', 'B1', 'EN', 90)")),
              QStringLiteral("fin"));
}

// The movements a document generated are the database's: a login does not write their references.
TEST_F(Movimientos, UnLoginNoEscribeLasReferencias)
{
    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    // Must be fatal: the checks below expect failures, and a session that never connected would
    // satisfy them without proving anything.
    ASSERT_TRUE(s.Conectada());
    // Covers three ways of making up an origin: the table seen from the movement, the one seen
    // from the receipt, and a direct call of the function that generates the movements.
    for (const char* sql : {"INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
                            "TIPO_REFERENCIA) VALUES ('E01', 'B1', 'EN', 90, 'IC')",
                            "INSERT INTO IN_INGRESO_REFERENCIA VALUES ('E01', 'S1', 'CO', 92, 'B1', 'EN', 90)",
                            "SELECT in_genera_movimiento_ingreso('E01', 'S1', 'CO', 91, 'B1', 'IC', true, true)"}) {
        EXPECT_FALSE(s.Ejecuta(QString::fromUtf8(sql))) << sql;
    }
}

// Whatever client a login uses, an authorised document stays as it was posted (only its print
// counter moves), and only the authorisation marks a document authorised; pending ones stay open.
TEST_F(Movimientos, UnLoginNoCambiaUnDocumentoAutorizado)
{
    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    ASSERT_TRUE(s.Conectada());
    // The conditions begin with a space because they are glued to the end of statements. They name
    // the full key, so the changes attempted here aim at the authorised document alone.
    const QString movimiento = QStringLiteral(" WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'EN'"
                                              " AND NUMERO_MOVIMIENTO = 90");
    const QString ingreso = QStringLiteral(" WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_TIPO_INGRESO = 'CO'"
                                           " AND NUMERO_INGRESO = 92");
    // A picture of the document: its lines as whole-row text, whatever their columns, followed by
    // the state of the header. If the lines vanished, the aggregate and with it the whole value
    // would be null, so a deletion shows up too.
    const QString antes = bd->Valor(QStringLiteral("SELECT (SELECT string_agg(x::text, ';') FROM IN_MOVIMIENTO_DET x") + movimiento +
                                    QStringLiteral(") || (SELECT ESTADO_MOVIMIENTO FROM IN_MOVIMIENTO_ENC") + movimiento + QStringLiteral(")"));
    // A statement the database must refuse and a piece of text its error must contain.
    struct Caso {
        QString sql;
        const char* mensaje;
    };
    // The statements go straight to the tables, past the procedures. They try to undo an
    // authorisation, to change, delete or add to an authorised document, and to set state A by
    // hand, both on the pending 92 and on a new movement 93. The lines are covered as well as the
    // headers, since altering a posted line would part it from the stock.
    const std::vector<Caso> rechazados = {
        {QStringLiteral("UPDATE IN_MOVIMIENTO_ENC SET ESTADO_MOVIMIENTO = 'P'") + movimiento, "El movimiento 90 ya está autorizado"},
        {QStringLiteral("UPDATE IN_MOVIMIENTO_ENC SET OBSERVACION = 'otra'") + movimiento, "El movimiento 90 ya está autorizado"},
        {QStringLiteral("DELETE FROM IN_MOVIMIENTO_ENC") + movimiento, "El movimiento 90 ya está autorizado"},
        {QStringLiteral("UPDATE IN_MOVIMIENTO_DET SET ENTRADA_UM = 99, ENTRADA_ST = 99") + movimiento, "El movimiento 90 ya está autorizado"},
        {QStringLiteral("DELETE FROM IN_MOVIMIENTO_DET") + movimiento, "El movimiento 90 ya está autorizado"},
        {QStringLiteral("INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
                        "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES ('E01', 'B1', 'EN', 90, 'B', 'P1', 'UN', 5, 5)"),
         "El movimiento 90 ya está autorizado"},
        {QStringLiteral("UPDATE IN_MOVIMIENTO_ENC SET ESTADO_MOVIMIENTO = 'A' WHERE NUMERO_MOVIMIENTO = 92"),
         "Solo la autorización puede marcar como autorizado el movimiento 92"},
        {QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
                        "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 93, DATE '2026-01-02', 'A')"),
         "Solo la autorización puede marcar como autorizado el movimiento 93"},
        {QStringLiteral("UPDATE IN_INGRESO_ENC SET ESTADO_INGRESO = 'P'") + ingreso, "El ingreso 92 ya está autorizado"},
        {QStringLiteral("DELETE FROM IN_INGRESO_ENC") + ingreso, "El ingreso 92 ya está autorizado"},
        {QStringLiteral("INSERT INTO IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA, "
                        "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM) VALUES ('E01', 'S1', 'CO', 92, 'B1', 'A', 'PC', 'UN', 3)"),
         "El ingreso 92 ya está autorizado"},
    };
    for (const Caso& caso : rechazados) {
        QString error;
        EXPECT_FALSE(s.Ejecuta(caso.sql, &error)) << qPrintable(caso.sql);
        // Looks for the message inside the error and not for equality, because the text of a
        // database error may carry more than the message itself.
        EXPECT_TRUE(error.contains(QString::fromUtf8(caso.mensaje))) << qPrintable(error);
    }
    // Asks the same question again after the refusals. The errors alone would not show that the
    // lines and the state are as they were.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT string_agg(x::text, ';') FROM IN_MOVIMIENTO_DET x") + movimiento +
                        QStringLiteral(") || (SELECT ESTADO_MOVIMIENTO FROM IN_MOVIMIENTO_ENC") + movimiento + QStringLiteral(")")),
              antes);
    // What must still be allowed, so that the protection does not block normal work: the print
    // counters of both authorised documents, starting from 0 when null, and a line of the pending
    // 92. That line already holds 2, so the update succeeds without altering the seed.
    for (const QString& sql : QStringList{QStringLiteral("UPDATE IN_MOVIMIENTO_ENC SET CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1") + movimiento,
                               QStringLiteral("UPDATE IN_INGRESO_ENC SET CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1") + ingreso,
                               QStringLiteral("UPDATE IN_MOVIMIENTO_DET SET SALIDA_UM = 2 WHERE NUMERO_MOVIMIENTO = 92")}) {
        QString error;
        EXPECT_TRUE(s.Ejecuta(sql, &error)) << qPrintable(error);
    }
}

// The demonstration data opens with stock in both warehouses of the demo branch, posted by an
// authorised receipt with cost and an authorised movement, and the stock agrees.
TEST(DemostracionMovimientos, AbreConExistenciaEnAmbasBodegas)
{
    // A database of its own, outside the fixture, so the figures are those of the demonstration
    // data and not mixed with the seed of E01.
    BaseDatosPrueba demo;
    demo.Carga_Demostracion();
    // In order: both warehouses have stock; the receipts, and then the movements, are in state A
    // and no other; at least one movement has no reference, so it was not generated by a receipt;
    // and the lowest average cost of the MER products is above zero. The expected text mixes
    // "true" and "t" because PostgreSQL writes a boolean in full when it is joined with || and as
    // one letter inside concat_ws.
    EXPECT_EQ(demo.Valor(QStringLiteral(
                  "SELECT concat_ws('|', (SELECT string_agg(rtrim(CODIGO_BODEGA) || ':' || (sum > 0), ',' ORDER BY CODIGO_BODEGA) FROM "
                  "(SELECT CODIGO_BODEGA, sum(DISPONIBLE_BP) FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = '01' GROUP BY 1) b), "
                  "(SELECT string_agg(DISTINCT ESTADO_INGRESO, '') FROM IN_INGRESO_ENC WHERE CODIGO_EMPRESA = '01'), "
                  "(SELECT string_agg(DISTINCT ESTADO_MOVIMIENTO, '') FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = '01'), "
                  "(SELECT count(*) > 0 FROM IN_MOVIMIENTO_ENC E WHERE CODIGO_EMPRESA = '01' AND NOT EXISTS (SELECT 1 FROM "
                  "IN_MOVIMIENTO_REFERENCIA R WHERE R.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND R.CODIGO_BODEGA = E.CODIGO_BODEGA AND "
                  "R.CODIGO_TIPO_MOVIMIENTO = E.CODIGO_TIPO_MOVIMIENTO AND R.NUMERO_MOVIMIENTO = E.NUMERO_MOVIMIENTO)), "
                  "(SELECT min(COSTO_PROMEDIO) > 0 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = '01' AND CODIGO_TIPO_PROD = 'MER'))")),
              QStringLiteral("ALM:true,PRI:true|A|A|t|t"));
    EXPECT_EQ(Desacuerdos(demo), QString());
}

}  // namespace
