// The procedures of sales returns: what they refuse (with the text the user reads and nothing
// written), how the database prices the lines from the source invoice and keeps the header's
// amounts, that no more comes back than the invoice still holds, and that the authorisation puts
// the goods back into stock exactly once and records them on the invoice.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Rechazo.h"
#include "tests/support/Sesion.h"

#include <QMap>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace {

class Devoluciones : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Invoice A-10 (posted) sold client 1 five P1 in units, one box of twelve P1 and two PX, at
        // 12 % VAT and 5 % transaction discount; A-11 is pending and A-12 annulled. Returns 1
        // (authorised), 2 (annulled) and 3 (pending, without lines) exist; the counter is at 3.
        // The products' type takes quantities of two decimals (half a box comes back).
        bd->Ejecuta(Datos_Venta_E01(bd->Usuario()) + Datos_Existencia_Venta_E01() + QStringLiteral(
            "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_CANTIDAD = 2 WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_TIPO_PROD = 'TP';"
            "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, "
            "EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, "
            "CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E01', 2, 'Otro', DATE '2026-01-01', 0, 'N', 'N', 'L', 'I', 0, 'C1', 'GTQ', "
            "'CO', 'N');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'ED', 'Entrada por devolución', 'E', 'A'), ('E01', 'IC', 'Ingreso', 'E', 'A');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_INGRESO, TMOV_INGRESO_BONO, "
            "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'N', 'IC', Null, 'N', 'N', 'N', 'S', 'I');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E01', 'DV', 'Devolución');"
            "UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = 'ED', TIPO_INGRESO_DEVOL = 'DV', PROV_INGRESO_DEVOL = 7, COSTO_A_DEVOLVER = 'S', "
            "FACTURA_EN_DEVOLUCION = 'R', PORCENTAJE_DEVOLUCION = 80, PORCENTAJE_OPCIONAL = 'S';"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'ESTME', 'BUE', 'Buen estado', 'A'), ('E01', 'ESTME', 'VIE', 'Viejo', 'I'), "
            "('E01', 'ANDEV', 'CAN', 'Cliente cancela', 'A');"
            "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, "
            "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PORCENTAJE_IVA, DESCUENTO_CLIENTE, "
            "DESCUENTO_TRANSACCION, EXISTENCIA_AFECTADA) VALUES "
            "('E01', 'S1', 'A', 10, DATE '2026-03-02', 'F', 1, 'V1', 'GTQ', 'N1', 12, 5, 5, 'S'), "
            "('E01', 'S1', 'A', 11, DATE '2026-03-02', 'P', 1, 'V1', 'GTQ', 'N1', 12, 5, 5, 'N'), "
            "('E01', 'S1', 'A', 12, DATE '2026-03-02', 'X', 1, 'V1', 'GTQ', 'N1', 12, 5, 5, 'N');"
            "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO) VALUES "
            "('E01', 'S1', 'A', 10, 'P1', 'UN', 1, 5, 5, 30, 100, 10), ('E01', 'S1', 'A', 10, 'P1', 'CJ', 2, 1, 12, 30, 1100, 10), "
            "('E01', 'S1', 'A', 10, 'PX', 'UN', 3, 2, 2, 0, 50, 0), ('E01', 'S1', 'A', 11, 'P1', 'UN', 1, 1, 1, 0, 100, 10);"
            "INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, ESTADO_DEVOLUCION, "
            "COSTO_A_DEVOLVER, FACTURA_SUCURSAL, FACTURA_SERIE, FACTURA_NUMERO, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES "
            "('E01', 'S1', 1, DATE '2026-03-03', 'A', 'A', 'S1', 'A', 10, 1, 'V1', 'GTQ'), "
            "('E01', 'S1', 2, DATE '2026-03-03', 'X', 'A', 'S1', 'A', 10, 1, 'V1', 'GTQ'), "
            "('E01', 'S1', 3, DATE '2026-03-03', 'P', 'A', 'S1', 'A', 10, 1, 'V1', 'GTQ');"
            "INSERT INTO FA_CORRELATIVO_DOCUMENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR, ULTIMO_NUMERO) VALUES ('E01', 'S1', 'D', 3);"));
    }

    // What invoice A-10 has had returned, line by line ("UN=5 CJ=3 UN=1").
    static QString Devuelto()
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UM) || '=' || DEVUELTO_ST::float8, ' ' ORDER BY CORR_INGRESO) "
                                        "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10"));
    }
};

// The header as the form saves it: mode, number, then "name => value" pieces that replace the
// defaults (invoice A-10 of branch S1, its client, VAT 12 %, 5 % discount, GTQ, current cost).
QString Encabezado(int modo, const QString& numero, const QString& cambios = {})
{
    QMap<QString, QString> valores{
        {QStringLiteral("p_codigo_sucursal"), QStringLiteral("'S1'")},
        {QStringLiteral("p_fecha_devolucion"), QStringLiteral("DATE '2026-03-05'")},
        {QStringLiteral("p_fecha_contabilidad"), QStringLiteral("Null")},
        {QStringLiteral("p_costo_a_devolver"), QStringLiteral("'A'")},
        {QStringLiteral("p_factura_sucursal"), QStringLiteral("'S1'")},
        {QStringLiteral("p_factura_numero"), QStringLiteral("10")},
        {QStringLiteral("p_factura_serie"), QStringLiteral("'A'")},
        {QStringLiteral("p_exportacion"), QStringLiteral("'N'")},
        {QStringLiteral("p_porcentaje_iva"), QStringLiteral("12")},
        {QStringLiteral("p_descuento_cliente"), QStringLiteral("5")},
        {QStringLiteral("p_descuento_dispositivo"), QStringLiteral("0")},
        {QStringLiteral("p_descuento_transaccion"), QStringLiteral("5")},
        {QStringLiteral("p_codigo_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_codigo_nivel_precio"), QStringLiteral("'N1'")},
        {QStringLiteral("p_codigo_vendedor"), QStringLiteral("'V1'")},
        {QStringLiteral("p_codigo_moneda"), QStringLiteral("'GTQ'")},
        {QStringLiteral("p_tasa_cliente"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_moneda_base"), QStringLiteral("1")},
        {QStringLiteral("p_tasa_dolar"), QStringLiteral("1")},
    };
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        valores.insert(c.section(QStringLiteral("=>"), 0, 0).trimmed(), c.section(QStringLiteral("=>"), 1).trimmed());
    QStringList partes{QStringLiteral("p_modo_abc => %1").arg(modo), QStringLiteral("p_codigo_empresa => 'E01'"),
                       QStringLiteral("p_numero_devolucion => ") + numero};
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) partes << i.key() + QStringLiteral(" => ") + i.value();
    return QStringLiteral("abc_FA_DEVOLUCION_ENC(") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Encabezado(int modo, int numero, const QString& cambios = {}) { return Encabezado(modo, QString::number(numero), cambios); }

// A line as the form sends it (the header's values it repeats are not read): into B1/A, in good
// state, credited at 80 %, unless the pieces ("p_codigo_bodega => 'B0'") say otherwise.
QString Linea(int numero, const char* producto, const char* um, const char* cantidad, const QString& cambios = {})
{
    QMap<QString, QString> valores{
        {QStringLiteral("p_codigo_bodega"), QStringLiteral("'B1'")},
        {QStringLiteral("p_codigo_ubica"), QStringLiteral("'A'")},
        {QStringLiteral("p_porcentaje_aplicado"), QStringLiteral("80")},
        {QStringLiteral("p_valor_motivo"), QStringLiteral("'BUE'")},
    };
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        valores.insert(c.section(QStringLiteral("=>"), 0, 0).trimmed(), c.section(QStringLiteral("=>"), 1).trimmed());
    QStringList partes{QStringLiteral("p_codigo_empresa => 'E01'"), QStringLiteral("p_codigo_sucursal => 'S1'"),
                       QStringLiteral("p_numero_devolucion => %1").arg(numero),
                       QStringLiteral("p_codigo_producto => ") + QLatin1String(producto),
                       QStringLiteral("p_codigo_um => ") + QLatin1String(um), QStringLiteral("p_cantidad_um => ") + QLatin1String(cantidad)};
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) partes << i.key() + QStringLiteral(" => ") + i.value();
    return QStringLiteral("abc_FA_DEVOLUCION_DET(") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Autoriza(int numero)
{
    return QStringLiteral("FA_Autoriza_Devolucion(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_numero_devolucion => %1)")
        .arg(numero);
}

QString Correlativo()
{
    return QStringLiteral("FA_Correlativo(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_tipo_corr => 'D', p_resultado => 'S')");
}

bool Ejecuta(const QString& llamada) { return Ejecuta_SQL(QStringLiteral("SELECT ") + llamada); }

QString Mensajes(DialogosGuionados& dialogos) { return dialogos.Toma_Textos().join(QLatin1Char('|')); }

// A new return as the form saves it: in one transaction the number, the header, then its lines
// ("'P1' 'UN' 2"). Answers the number, 0 when the save was undone.
int Guarda_Devolucion(const QStringList& lineas, const QString& cambios = {})
{
    if (!Ejecuta_SQL(QStringLiteral("BEGIN;"))) return 0;
    const int numero = Obtiene_Valor(QStringLiteral("SELECT ") + Correlativo()).toInt();
    QString sql = QStringLiteral("SELECT ") + Encabezado(1, numero, cambios) + QStringLiteral(";");
    for (const QString& l : lineas) {
        const QStringList p = l.split(QLatin1Char(' '));
        sql += QStringLiteral("SELECT ")
               + Linea(numero, p[0].toLatin1().constData(), p[1].toLatin1().constData(), p[2].toLatin1().constData(),
                       p.mid(3).join(QLatin1Char(' ')))
               + QStringLiteral(";");
    }
    if (!Ejecuta_SQL(sql + QStringLiteral("COMMIT;"))) {
        Ejecuta_SQL(QStringLiteral("ROLLBACK;"));
        return 0;
    }
    return numero;
}

std::vector<Rechazo> Rechazos()
{
    auto r = [](const QString& llamada, const char* mensaje) {
        return Rechazo{QStringLiteral("SELECT ") + llamada, QString::fromUtf8(mensaje)};
    };
    return {
        r(Encabezado(0, 5), "Modo de mantenimiento no válido: 0"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_fecha_devolucion => Null")), "Debe ingresar la fecha de la devolución"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_codigo_cliente => 9")), "El cliente 9 no existe"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_costo_a_devolver => 'S'")),
          "El costo a devolver debe ser A (actual) u O (original)"),
        // The source invoice: required by the parameters, whole, existing and posted; its client.
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_factura_sucursal => Null; p_factura_numero => Null; p_factura_serie => ' '")),
          "Debe indicar la factura de la que proviene la devolución"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_factura_serie => Null")),
          "Debe indicar la serie, el número y la sucursal de la factura"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_factura_numero => 99")), "La factura 99 de la serie A no existe en la sucursal S1"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_factura_numero => 11")),
          "La factura 11 de la serie A no ha sido facturada, no se puede devolver"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_factura_numero => 12")),
          "La factura 12 de la serie A está anulada, no se puede devolver"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_factura_numero => 10.5")),
          "El número de la factura debe ser un número entero entre 1 y 9999999999"),
        r(Encabezado(1, QStringLiteral("Null"), QStringLiteral("p_codigo_cliente => 2")), "El cliente de la devolución debe ser el de la factura (1)"),
        // Only the counter numbers returns.
        r(Encabezado(1, 50), "El número de devolución 50 no ha sido asignado por el correlativo de la sucursal S1"),
        r(Encabezado(1, 2), "La devolución 2 ya existe en la sucursal S1"),
        r(Encabezado(3, 77), "La devolución 77 que desea modificar no existe"),
        r(Encabezado(3, QStringLiteral("Null")), "Debe indicar el número de la devolución"),
        r(Encabezado(3, QStringLiteral("5.5")), "El número de la devolución debe ser un número entero entre 1 y 9999999999"),
        r(Encabezado(2, 77), "La devolución 77 que desea eliminar no existe"),
        r(Encabezado(3, 1), "La devolución 1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(2, 2), "La devolución 2 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Encabezado(3, 3, QStringLiteral("p_codigo_cliente => 2")), "La factura y el cliente de la devolución 3 no pueden cambiarse"),

        r(Linea(1, "'P1'", "'UN'", "1"), "La devolución 1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Linea(77, "'P1'", "'UN'", "1"), "La devolución 77 que desea modificar no existe"),
        r(Linea(3, "'PZ'", "'UN'", "1"), "El producto PZ no existe"),
        r(Linea(3, "'P1'", "'KG'", "1"), "El producto P1 no tiene la unidad de medida KG"),
        r(Linea(3, "'PI'", "'UN'", "1"), "El producto PI no fue vendido en la factura 10 de la serie A"),
        r(Linea(3, "'P1'", "'UN'", "-1"), "La cantidad del producto P1 no puede ser negativa"),
        r(Linea(3, "'P1'", "'UN'", "'NaN'"), "La cantidad no es un número válido"),
        r(Linea(3, "'P1'", "'UN'", "1.255"), "La cantidad del producto P1 admite como máximo 2 decimales"),
        r(Linea(3, "'P1'", "'UN'", "1", QStringLiteral("p_codigo_bodega => 'B9'")), "La bodega B9 no es una bodega activa de la sucursal S1"),
        r(Linea(3, "'P1'", "'UN'", "1", QStringLiteral("p_codigo_ubica => 'R'")), "La ubicación R no existe en la bodega B1"),
        r(Linea(3, "'P1'", "'UN'", "1", QStringLiteral("p_valor_motivo => 'ZZ'")), "El estado de la mercadería ZZ no existe"),
        r(Linea(3, "'P1'", "'UN'", "1", QStringLiteral("p_valor_motivo => 'VIE'")), "El estado de la mercadería VIE está inactivo"),
        r(Linea(3, "'P1'", "'UN'", "1", QStringLiteral("p_porcentaje_aplicado => 101")), "El porcentaje aplicado debe estar entre 0 y 100"),
        // The invoice sold 17 P1 in stock units (5 units and a box of 12).
        r(Linea(3, "'P1'", "'UN'", "18"),
          "La cantidad a devolver del producto P1 (18.00000 en unidades de existencia) es mayor a la pendiente de devolver de la "
          "factura 10 de la serie A (17.00000)"),
        r(Linea(3, "'P1'", "'CJ'", "1.5"),
          "La cantidad a devolver del producto P1 (18.00000 en unidades de existencia) es mayor a la pendiente de devolver de la "
          "factura 10 de la serie A (17.00000)"),

        r(Autoriza(1), "La devolución 1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Autoriza(2), "La devolución 2 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(Autoriza(77), "La devolución 77 que desea autorizar no existe"),
        r(Autoriza(3), "La devolución 3 no tiene productos que autorizar"),
        // Only the owner's functions post a return's goods.
        r(QStringLiteral("fa_devolucion_ingresa(e) FROM FA_DEVOLUCION_ENC e WHERE NUMERO_DEVOLUCION = 3"),
          "Usted no posee acceso para afectar la existencia directamente"),
        // An invoice whose goods a return holds is not annulled: they would come back twice.
        r(QStringLiteral("FA_Anula_Factura('E01', 'S1', 'A', 10, 'ERR')"), "La factura 10 tiene devoluciones, no se puede anular"),

        // A login's own statements: the state moves only by authorisation and annulment.
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'A' WHERE NUMERO_DEVOLUCION = 3"),
          "Solo la autorización y la anulación cambian el estado de la devolución 3"),
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET USUARIO_CREACION = 'otro' WHERE NUMERO_DEVOLUCION = 3"),
          "Solo la autorización y la anulación cambian el estado de la devolución 3"),
        r(QStringLiteral("1; INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, "
                         "ESTADO_DEVOLUCION, COSTO_A_DEVOLVER, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) VALUES ('E01', 'S1', 80, "
                         "DATE '2026-03-05', 'A', 'A', 1, 'V1', 'GTQ')"),
          "Solo la autorización y la anulación cambian el estado de la devolución 80"),
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET FECHA_DEVOLUCION = DATE '2026-03-09' WHERE NUMERO_DEVOLUCION = 1"),
          "La devolución 1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; DELETE FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 2"),
          "La devolución 2 está anulada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; INSERT INTO FA_DEVOLUCION_OBS VALUES ('E01', 'S1', 1, 'Nota')"),
          "La devolución 1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        // The annulment: a pending return only, with an active reason of its class, nothing else.
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'CAN' WHERE NUMERO_DEVOLUCION = 1"),
          "La devolución 1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION"),
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'ERR' WHERE NUMERO_DEVOLUCION = 3"),
          "El motivo de anulación ERR no existe"),
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = Null WHERE NUMERO_DEVOLUCION = 3"),
          "Debe ingresar el código del motivo de anulación"),
        r(QStringLiteral("1; UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'CAN', MONTO_TOTAL = 5 "
                         "WHERE NUMERO_DEVOLUCION = 3"),
          "La anulación de la devolución 3 no puede cambiar otros datos"),
    };
}

class DevolucionRechazada : public Devoluciones, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(DevolucionRechazada, ConSuMensajeYSinEscribir) { Comprueba_Rechazo(*bd, dialogos, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Procedimientos, DevolucionRechazada, ::testing::ValuesIn(Rechazos()));

QString Lineas(int numero)
{
    return QStringLiteral("SELECT string_agg(concat_ws(':', CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_UM::float8, CANTIDAD_ST::float8, "
                          "PRECIO_UM::float8, DESCUENTO_PRODUCTO::float8, PRECIO_UM_IVA::float8, VALOR_BRUTO, VALOR_DESCUENTO_P, "
                          "VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, PORCENTAJE_APLICADO::float8, TOTAL_APLICADO), ' ' "
                          "ORDER BY CODIGO_PRODUCTO, CODIGO_UM) FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = %1")
        .arg(numero);
}

// The header's amounts, and whether they are the sums of the lines.
QString Totales(int numero)
{
    return QStringLiteral(
               "SELECT concat_ws(':', e.MONTO_TOTAL, e.NETO_APLICADO, e.IVA_APLICADO, e.TOTAL_APLICADO, "
               "(e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL, e.TOTAL_APLICADO) = "
               "(SELECT coalesce(sum(VALOR_BRUTO), 0), coalesce(sum(VALOR_DESCUENTO_P), 0), coalesce(sum(VALOR_DESCUENTO_C), 0), "
               "coalesce(sum(VALOR_NETO), 0), coalesce(sum(VALOR_IVA), 0), coalesce(sum(VALOR_TOTAL), 0), coalesce(sum(TOTAL_APLICADO), 0) "
               "FROM FA_DEVOLUCION_DET d WHERE d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION), "
               "e.NETO_APLICADO + e.IVA_APLICADO = e.TOTAL_APLICADO) FROM FA_DEVOLUCION_ENC e WHERE NUMERO_DEVOLUCION = %1")
        .arg(numero);
}

// A new return is numbered inside its save, pending, with its creator; its lines are priced at
// what the client paid on the invoice, credited at their percentage, and the header adds them up.
TEST_F(Devoluciones, SeGuardaConLosPreciosDeLaFactura)
{
    // An undone save gives its number back.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("BEGIN; SELECT ") + Correlativo() + QStringLiteral("; ROLLBACK;")));
    const int n = Guarda_Devolucion({QStringLiteral("'p1' 'un' 2"), QStringLiteral("'P1' 'CJ' 0.5 p_codigo_ubica => 'B'"),
                                     QStringLiteral("'PX' 'UN' 1 p_porcentaje_aplicado => 50")});
    ASSERT_EQ(n, 4) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_DEVOLUCION, USUARIO_CREACION = '%1', FECHA_CREACION::date = "
                                       "CURRENT_DATE, rtrim(FACTURA_SERIE), FACTURA_NUMERO) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = 4")
                            .arg(bd->Usuario())),
              QStringLiteral("P:t:t:A:10"));
    EXPECT_EQ(bd->Valor(Lineas(n)),
              QStringLiteral("P1:CJ:0.5:6:1100:10:1053.36:550.00:55.00:24.75:470.25:56.43:526.68:80:421.34 "
                             "P1:UN:2:2:100:10:95.76:200.00:20.00:9.00:171.00:20.52:191.52:80:153.22 "
                             "PX:UN:1:1:50:0:47.5:50.00:0.00:2.50:47.50:0.00:47.50:50:23.75"));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("765.70:536.75:61.56:598.31:t:t"));

    // Sent again, a line takes the new quantity; 0 takes it out; a plain delete (the form's) too.
    ASSERT_TRUE(Ejecuta(Linea(n, "'P1'", "'UN'", "3"))) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta(Linea(n, "'PX'", "'UN'", "0"))) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = %1 AND CODIGO_UM = 'CJ'").arg(n)));
    EXPECT_EQ(bd->Valor(Lineas(n)), QStringLiteral("P1:UN:3:3:100:10:95.76:300.00:30.00:13.50:256.50:30.78:287.28:80:229.82"));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("287.28:205.20:24.62:229.82:t:t"));
    // A total written by hand, or a price, does not stay.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET MONTO_TOTAL = 1 WHERE NUMERO_DEVOLUCION = %1;"
                                           "UPDATE FA_DEVOLUCION_DET SET PRECIO_UM = 1 WHERE NUMERO_DEVOLUCION = %1").arg(n)));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("287.28:205.20:24.62:229.82:t:t"));
    // Modify mode writes the header again and prices the lines again: in dollars, what the client
    // paid in quetzales at the dollar's rate.
    ASSERT_TRUE(Ejecuta(Encabezado(3, n, QStringLiteral("p_codigo_moneda => 'USD'; p_tasa_moneda_base => 7.5"))))
        << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Lineas(n)), QStringLiteral("P1:UN:3:3:13.33333:10:12.768:40.00:4.00:1.80:34.20:4.10:38.30:80:30.64"));
    EXPECT_EQ(bd->Valor(Totales(n)), QStringLiteral("38.30:27.36:3.28:30.64:t:t"));
    // Delete mode removes it with its rows.
    ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("INSERT INTO FA_DEVOLUCION_OBS VALUES ('E01', 'S1', %1, '<p>Talla</p>')").arg(n)));
    ASSERT_TRUE(Ejecuta(Encabezado(2, n))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = %1) + "
                                       "(SELECT count(*) FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = %1) + "
                                       "(SELECT count(*) FROM FA_DEVOLUCION_OBS WHERE NUMERO_DEVOLUCION = %1)").arg(n)),
              QStringLiteral("0"));
}

// Authorising puts the goods back at the locations the lines name, at the current cost, through
// one entry movement per warehouse referred to the return; the invoice counts them as returned;
// a second authorisation is refused and moves nothing.
TEST_F(Devoluciones, LaAutorizacionIngresaLaMercaderiaUnaVez)
{
    const int n = Guarda_Devolucion({QStringLiteral("'P1' 'UN' 2"), QStringLiteral("'P1' 'CJ' 0.5 p_codigo_ubica => 'B'"),
                                     QStringLiteral("'P1' 'UN' 1 p_codigo_bodega => 'B0'; p_codigo_ubica => 'R'")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    // The unit line was written twice: the second replaced it (into B0/R).
    ASSERT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = %1").arg(n)), QStringLiteral("2"));
    const QString antes = bd->Valor(Consulta_Existencia("P1"));
    ASSERT_EQ(antes, QStringLiteral("B0/R=99 B1/A=50 B1/B=10|159"));
    ASSERT_EQ(Devuelto(), QStringLiteral("UN=0 CJ=0 UN=0"));

    ASSERT_TRUE(Ejecuta(Autoriza(n))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Consulta_Existencia("P1")), QStringLiteral("B0/R=100 B1/A=50 B1/B=16|166"));
    EXPECT_EQ(Devuelto(), QStringLiteral("UN=5 CJ=2 UN=0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_DEVOLUCION, USUARIO_AUTORIZACION = '%1', "
                                       "FECHA_AUTORIZACION::date = CURRENT_DATE) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = %2")
                            .arg(bd->Usuario())
                            .arg(n)),
              QStringLiteral("A:t:t"));
    // One authorised entry per warehouse, valued at the average cost, listed under the return.
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws(':', r.CORRELATIVO, rtrim(r.MOVIMIENTO_BODEGA), rtrim(r.MOVIMIENTO_TIPO), m.ESTADO_MOVIMIENTO, "
                  "(SELECT sum(d.ENTRADA_ST)::float8 || '/' || sum(d.COSTO_TOTAL_MOV)::float8 FROM IN_MOVIMIENTO_DET d "
                  "WHERE d.CODIGO_BODEGA = r.MOVIMIENTO_BODEGA AND d.CODIGO_TIPO_MOVIMIENTO = r.MOVIMIENTO_TIPO "
                  "AND d.NUMERO_MOVIMIENTO = r.MOVIMIENTO_NUMERO), "
                  "(SELECT x.TIPO_REFERENCIA || x.REFERENCIA1 || '-' || x.REFERENCIA2 FROM IN_MOVIMIENTO_REFERENCIA x "
                  "WHERE x.CODIGO_BODEGA = r.MOVIMIENTO_BODEGA AND x.CODIGO_TIPO_MOVIMIENTO = r.MOVIMIENTO_TIPO "
                  "AND x.NUMERO_MOVIMIENTO = r.MOVIMIENTO_NUMERO), r.INGRESO_TIPO IS NULL), ' ' ORDER BY r.CORRELATIVO) "
                  "FROM FA_DEVOLUCION_INV_REF r JOIN IN_MOVIMIENTO_ENC m ON m.CODIGO_EMPRESA = r.CODIGO_EMPRESA "
                  "AND m.CODIGO_BODEGA = r.MOVIMIENTO_BODEGA AND m.CODIGO_TIPO_MOVIMIENTO = r.MOVIMIENTO_TIPO "
                  "AND m.NUMERO_MOVIMIENTO = r.MOVIMIENTO_NUMERO WHERE r.NUMERO_DEVOLUCION = %1").arg(n)),
              QStringLiteral("1:B0:ED:A:1/40:DES1-%1:t 2:B1:ED:A:6/240:DES1-%1:t").arg(n));

    // Nothing of it changes any more, and it is not authorised twice.
    const QString huella = bd->Huella();
    EXPECT_FALSE(Ejecuta(Autoriza(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La devolución %1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = %1").arg(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La devolución %1 ya está autorizada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("DELETE FROM FA_DEVOLUCION_INV_REF WHERE NUMERO_DEVOLUCION = %1").arg(n)));
    dialogos.Toma_Textos();
    EXPECT_EQ(bd->Huella(), huella);
    // The print counter still counts.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET CORR_IMPRESION = coalesce(CORR_IMPRESION, 0) + 1 "
                                           "WHERE NUMERO_DEVOLUCION = %1").arg(n)));
}

// Two pending returns of one invoice never hold more than it sold: the second is refused at the
// save; what the first authorised is no longer there to return; and the authorisation checks
// again what the invoice still holds.
TEST_F(Devoluciones, NoSeDevuelveMasDeLoQueLaFacturaTiene)
{
    const QString pendiente = Devuelto();
    // Returned so far of the 17 P1: what the earlier tests authorised.
    const double devuelto = bd->Valor(QStringLiteral("SELECT sum(DEVUELTO_ST) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10 "
                                                     "AND CODIGO_PRODUCTO = 'P1'")).toDouble();
    const int resto = 17 - static_cast<int>(devuelto);
    ASSERT_GE(resto, 4);
    const int a = Guarda_Devolucion({QStringLiteral("'P1' 'UN' %1").arg(resto - 2)});
    ASSERT_NE(a, 0) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(Guarda_Devolucion({QStringLiteral("'P1' 'UN' 3")}), 0);
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cantidad a devolver del producto P1 (3.00000 en unidades de existencia) es mayor a "
                                                 "la pendiente de devolver de la factura 10 de la serie A (2.00000)"));
    const int b = Guarda_Devolucion({QStringLiteral("'P1' 'UN' 2")});
    ASSERT_NE(b, 0) << Mensajes(dialogos).toStdString();
    ASSERT_TRUE(Ejecuta(Autoriza(a))) << Mensajes(dialogos).toStdString();

    // Something else took back one more (a store's return consolidated at the centre): the
    // authorisation finds it and refuses, changing nothing.
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_DET SET DEVUELTO_ST = DEVUELTO_ST + 1 WHERE NUMERO_FACTURA = 10 AND CODIGO_UM = 'CJ'"));
    const QString huella = bd->Huella();
    EXPECT_FALSE(Ejecuta(Autoriza(b)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cantidad a devolver del producto P1 (2.00000 en unidades de existencia) es mayor a "
                                                 "la pendiente de devolver de la factura 10 de la serie A (1.00000)"));
    EXPECT_EQ(bd->Huella(), huella);
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_DET SET DEVUELTO_ST = DEVUELTO_ST - 1 WHERE NUMERO_FACTURA = 10 AND CODIGO_UM = 'CJ'"));
    ASSERT_TRUE(Ejecuta(Autoriza(b))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT sum(DEVUELTO_ST)::float8 FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 10 AND CODIGO_PRODUCTO = 'P1'")),
              QStringLiteral("17"));
    EXPECT_NE(Devuelto(), pendiente);
    // Nothing is left of P1 to return.
    EXPECT_EQ(Guarda_Devolucion({QStringLiteral("'P1' 'UN' 1")}), 0);
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La cantidad a devolver del producto P1 (1.00000 en unidades de existencia) es mayor a "
                                                 "la pendiente de devolver de la factura 10 de la serie A (0.00000)"));
}

// Users saving returns of one branch at once get numbers from the counter that neither repeat nor
// leave gaps; a header sent without a number draws its own.
TEST_F(Devoluciones, DevolucionesALaVezNoRepitenNumero)
{
    const int antes = bd->Valor(QStringLiteral("SELECT ULTIMO_NUMERO FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'D'")).toInt();
    constexpr int usuarios = 4, cada_uno = 3;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < usuarios; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<std::thread> hilos;
    for (int i = 0; i < usuarios; ++i) {
        hilos.emplace_back([&, i] {
            for (int n = 0; n < cada_uno; ++n) {
                QString error;
                if (!sesiones[i]->Ejecuta(QStringLiteral("BEGIN; SELECT ") + Encabezado(1, QStringLiteral("Null")) + QStringLiteral("; COMMIT;"),
                                          &error)) {
                    ADD_FAILURE() << error.toStdString();
                }
            }
        });
    }
    for (auto& h : hilos) h.join();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', count(*), count(DISTINCT NUMERO_DEVOLUCION), min(NUMERO_DEVOLUCION), "
                                       "max(NUMERO_DEVOLUCION)) FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION > %1")
                            .arg(antes)),
              QStringLiteral("%1:%1:%2:%3").arg(usuarios * cada_uno).arg(antes + 1).arg(antes + usuarios * cada_uno));
}

// Users authorising one return at once: one succeeds, the others are refused, and the goods come
// in once.
TEST_F(Devoluciones, AutorizarALaVezIngresaUnaSolaVez)
{
    const int n = Guarda_Devolucion({QStringLiteral("'PX' 'UN' 1")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    constexpr int usuarios = 4;
    std::vector<std::unique_ptr<Sesion>> sesiones;
    for (int i = 0; i < usuarios; ++i) sesiones.push_back(std::make_unique<Sesion>(bd->Nombre(), bd->Usuario(), bd->Clave()));
    std::vector<int> bien(usuarios, 0);
    std::vector<QString> errores(usuarios);
    std::vector<std::thread> hilos;
    for (int i = 0; i < usuarios; ++i)
        hilos.emplace_back([&, i] { bien[i] = sesiones[i]->Ejecuta(QStringLiteral("SELECT ") + Autoriza(n), &errores[i]) ? 1 : 0; });
    for (auto& h : hilos) h.join();
    int aceptadas = 0;
    for (int i = 0; i < usuarios; ++i) {
        aceptadas += bien[i];
        if (!bien[i]) {
            EXPECT_TRUE(errores[i].contains(QStringLiteral("ya está autorizada"))) << errores[i].toStdString();
        }
    }
    EXPECT_EQ(aceptadas, 1);
    EXPECT_EQ(bd->Valor(Consulta_Existencia("PX")), QStringLiteral("B1/A=1|1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_INV_REF WHERE NUMERO_DEVOLUCION = %1").arg(n)),
              QStringLiteral("1"));
}

// At the original cost the goods come back through a receipt with cost, at what they left the
// warehouse at when sold; the receipt's movements are its own.
TEST_F(Devoluciones, AlCostoOriginalIngresaPorUnIngresoConCosto)
{
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_DET SET DEVUELTO_ST = 0 WHERE NUMERO_FACTURA = 10"));
    const int n = Guarda_Devolucion({QStringLiteral("'P1' 'CJ' 1")}, QStringLiteral("p_costo_a_devolver => 'O'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    const QString existencia = bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO "
                                                        "WHERE CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'A' AND CODIGO_PRODUCTO = 'P1'"));
    ASSERT_TRUE(Ejecuta(Autoriza(n))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO "
                                       "WHERE CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'A' AND CODIGO_PRODUCTO = 'P1'")),
              QString::number(existencia.toDouble() + 12));
    EXPECT_EQ(bd->Valor(QStringLiteral(
                  "SELECT concat_ws(':', r.MOVIMIENTO_NUMERO IS NULL, rtrim(r.INGRESO_TIPO), i.ESTADO_INGRESO, i.CODIGO_PROVEEDOR, "
                  "(SELECT string_agg(rtrim(d.CODIGO_UM) || '=' || d.CANTIDAD_PRODUCTO_UM::float8 || '@' || d.COSTO_UNITARIO_COMPRA::float8, ' ') "
                  "FROM IN_INGRESO_DET d WHERE d.CODIGO_TIPO_INGRESO = r.INGRESO_TIPO AND d.NUMERO_INGRESO = r.INGRESO_NUMERO), "
                  "(SELECT count(*) FROM IN_INGRESO_REFERENCIA x WHERE x.CODIGO_TIPO_INGRESO = r.INGRESO_TIPO "
                  "AND x.NUMERO_INGRESO = r.INGRESO_NUMERO)) "
                  "FROM FA_DEVOLUCION_INV_REF r JOIN IN_INGRESO_ENC i ON i.CODIGO_EMPRESA = r.CODIGO_EMPRESA "
                  "AND i.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL AND i.CODIGO_TIPO_INGRESO = r.INGRESO_TIPO "
                  "AND i.NUMERO_INGRESO = r.INGRESO_NUMERO WHERE r.NUMERO_DEVOLUCION = %1").arg(n)),
              QStringLiteral("t:DV:A:7:CJ=1@360:1"));
}

// The annulment the form sends: a pending return becomes annulled with the reason, the remark,
// the login and the time the database records; its lines then hold nothing of the invoice.
TEST_F(Devoluciones, LaAnulacionSoloCambiaUnaDevolucionPendiente)
{
    bd->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_DET SET DEVUELTO_ST = 0 WHERE NUMERO_FACTURA = 10"));
    const int n = Guarda_Devolucion({QStringLiteral("'P1' 'UN' 17")});
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    const QString anula = QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'can', "
                                         "OBS_CANCELACION = '<p>Cliente desiste</p>', USUARIO_CANCELO = 'otro', "
                                         "FECHA_CANCELO = TIMESTAMP '2000-01-01' WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_SUCURSAL = 'S1' "
                                         "AND NUMERO_DEVOLUCION = %1 AND ESTADO_DEVOLUCION = 'P'").arg(n);
    ASSERT_TRUE(Ejecuta_SQL(anula)) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws(':', ESTADO_DEVOLUCION, rtrim(VALOR_MOTIVO), OBS_CANCELACION, "
                                       "USUARIO_CANCELO = '%1', FECHA_CANCELO::date = CURRENT_DATE) FROM FA_DEVOLUCION_ENC "
                                       "WHERE NUMERO_DEVOLUCION = %2").arg(bd->Usuario()).arg(n)),
              QStringLiteral("X:CAN:<p>Cliente desiste</p>:t:t"));
    // Annulled, it is final: sent again the statement finds nothing pending, and nothing moves.
    const QString huella = bd->Huella();
    EXPECT_TRUE(Ejecuta_SQL(anula));
    EXPECT_FALSE(Ejecuta(Autoriza(n)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("La devolución %1 está anulada, IMPOSIBLE EFECTUAR LA OPERACION").arg(n));
    EXPECT_EQ(bd->Huella(), huella);
    // What it held may be returned again.
    const int otra = Guarda_Devolucion({QStringLiteral("'P1' 'UN' 17")});
    ASSERT_NE(otra, 0) << Mensajes(dialogos).toStdString();

    // A user who may only operate documents annuls only the returns it created.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = '%1';"
                               "UPDATE FA_DEVOLUCION_ENC SET USUARIO_CREACION = 'otro' WHERE NUMERO_DEVOLUCION = %2")
                    .arg(bd->Usuario())
                    .arg(otra));
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'CAN' "
                                            "WHERE NUMERO_DEVOLUCION = %1").arg(otra)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Usted no posee acceso para anular devoluciones de otro usuario"));
    EXPECT_FALSE(Ejecuta(Autoriza(otra)));
    EXPECT_EQ(Mensajes(dialogos), QStringLiteral("Usted no posee acceso para autorizar devoluciones"));
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = '%1'").arg(bd->Usuario()));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_DEVOLUCION FROM FA_DEVOLUCION_ENC WHERE NUMERO_DEVOLUCION = %1").arg(otra)),
              QStringLiteral("P"));
}

// Where the invoicing parameters make the source invoice optional, a return without one is priced
// at the branch's price list and holds nothing of any invoice.
TEST_F(Devoluciones, SinFacturaSePreciaConLaLista)
{
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'O'"));
    const int n = Guarda_Devolucion({QStringLiteral("'P1' 'UN' 30")},
                                    QStringLiteral("p_factura_sucursal => Null; p_factura_numero => Null; p_factura_serie => Null; "
                                                   "p_codigo_cliente => 2; p_descuento_cliente => 0; p_descuento_transaccion => 0"));
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'R'"));
    ASSERT_NE(n, 0) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(bd->Valor(Lineas(n)), QStringLiteral("P1:UN:30:30:100:10:100.8:3000.00:300.00:0.00:2700.00:324.00:3024.00:80:2419.20"));
    const QString devuelto = Devuelto();
    ASSERT_TRUE(Ejecuta(Autoriza(n))) << Mensajes(dialogos).toStdString();
    EXPECT_EQ(Devuelto(), devuelto);
}

} // namespace
