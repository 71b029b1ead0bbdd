#pragma once
// Base of the suites of the return form, on the sales data of PruebaVenta: each test starts
// without returns (nor their counter) and without invoices, the company's returns at the current
// cost with the invoice optional and 80 % credited (not to be changed on screen), and no seller
// working under the test's login.
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/tests/PruebaVenta.h"

class PruebaDevolucion : public PruebaVenta<selFAC_DEVOLUCION> {
protected:
    void Prepara_Devoluciones()
    {
        Prepara(QStringLiteral(" Devoluciones (selFAC_DEVOLUCION)"));
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM FA_DEVOLUCION_INV_REF; DELETE FROM FA_DEVOLUCION_DET; DELETE FROM FA_DEVOLUCION_OBS; "
            "DELETE FROM FA_DEVOLUCION_ENC; DELETE FROM FA_CORRELATIVO_DOCUMENTO WHERE TIPO_CORR = 'D';"
            "DELETE FROM FA_FACTURA_DET; DELETE FROM FA_FACTURA_ENC;"
            "UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'A', FACTURA_EN_DEVOLUCION = 'O', PORCENTAJE_DEVOLUCION = 80, "
            "PORCENTAJE_OPCIONAL = 'N';"
            "UPDATE GN_VENDEDOR SET USUARIO = NULL;"));
    }
    // The list's returns: number and state letter ("3=P 4=A").
    QString Lista_Devoluciones()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            r << forma->Registros->Item(i)->text(0).trimmed() + QLatin1Char('=')
                    + ListaRegistros::Celda(forma->Registros->Item(i), 7).left(1);
        return r.join(QLatin1Char(' '));
    }
    // What an invoice of the branch has had returned, line by line ("P1=2 P2=0").
    QString Devuelto(int factura)
    {
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || DEVUELTO_ST::float8, ' ' ORDER BY CORR_INGRESO) "
                                        "FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = %1")
                             .arg(factura));
    }
    // Trousers P2 besides the shirts, sold by the unit.
    static QString Alta_Pantalon()
    {
        return QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, "
            "CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES ('E01', 'P2', 'Pantalón', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
            "('E01', 'P2', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P2', 'UN', 'FACT');");
    }
    // The start of the insertion of posted invoices; the rows follow (company, branch, series,
    // number, date, state, client, seller, currency, level, origin, VAT, the three discounts, stock).
    static QString Alta_Facturas()
    {
        return QStringLiteral("INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, "
                              "ESTADO_FACTURA, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, EXPORTACION, "
                              "PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, EXISTENCIA_AFECTADA) VALUES ");
    }
};
