#pragma once
// Base of the suites of the transfer sent between warehouses: a user with every document right,
// company E01 working in branch S1, whose active warehouses are B1 (active locations A and B,
// inactive Z) and B2 (location C); B3 belongs to branch S2 (location D), B4 is inactive. Transfers
// leave through the exit type ST and come in through ET. Product P1 has the units UN (its
// inventory unit) and box CJ of 12, P2 a unit UN with two quantity decimals. Each test starts
// without transfers, with B1 holding P1 100 at A and 10 at B and P2 50 at A, brought by the
// authorised entry EN 90.
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "inventory/selTRASLADO_OUT.h"
#include "inventory/tests/PruebaDocumento.h"
#include "tests/support/DatosInventario.h"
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

class PruebaTraslado : public PruebaDocumento<selTRASLADO_OUT> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) "
            "VALUES ('%1', 'Prueba', 'Traslados', 1, 1, 1, 1);")).arg(bd->Usuario())
            + Datos_Compras_E01() + Datos_Clasificacion_E01() + Datos_Traslados_E01() + QStringLiteral(
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S2', 'Norte');"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'TRASB', 'DAN', 'Dañada', 'A');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) VALUES "
            "('E01', 'TP', 'Piezas', 0), ('E01', 'TD', 'Por metro', 2);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
            "('E01', 'P2', 'Tela', 'TD', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Metro', 1);"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('E01', 'P1', 'UN', 'INVT');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA) VALUES "
            "('E01', 'B1', 'Principal', 'A'), ('E01', 'B2', 'Almacén', 'A'), ('E01', 'B3', 'Norte', 'A'), "
            "('E01', 'B4', 'Cerrada', 'I');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1'), ('E01', 'B3', 'S2'), "
            "('E01', 'B4', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A', 'A'), ('E01', 'B1', 'B', 'Pasillo B', 'A'), ('E01', 'B1', 'Z', 'Cerrado', 'I'), "
            "('E01', 'B2', 'C', 'Rack', 'A'), ('E01', 'B3', 'D', 'Patio', 'A');"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion);
        Borra_Configuracion(QStringLiteral("selTRASLADO_OUT"));
        // Stock is the postings' alone: the suite's superuser connection puts it back.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_TRASLADO_BODEGA_MOV; DELETE FROM IN_TRASLADO_BODEGA_DET;"
            "DELETE FROM IN_TRASLADO_BODEGA_ENC; DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC;"
            "DELETE FROM IN_CORRELATIVO_MOVIMIENTO;"
            "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = 0, RESERVA_UP = 0, TRANSITO_UP = 0; DELETE FROM IN_UBICACION_PRODUCTO;"
            "UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = 0, RESERVA_BP = 0, TRANSITO_BP = 0; DELETE FROM IN_BODEGA_PRODUCTO;"
            "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 0, RESERVA_PRODUCTO = 0, TRANSITO_PRODUCTO = 0;"
            "DELETE FROM IN_PRODUCTO_EXISTENCIA;"
            "UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 0, DESCRIPCION_BODEGA = CASE CODIGO_BODEGA WHEN 'B2' THEN 'Almacén' "
            "ELSE DESCRIPCION_BODEGA END;"
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1, PERMITE_COS = 1;"
            "UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'N';"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) SELECT 'E01', 'B1', 'EN', 90, u, p, 'UN', q, q "
            "FROM (VALUES ('A', 'P1', 100), ('B', 'P1', 10), ('A', 'P2', 50)) AS x(u, p, q);"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "SELECT 'E01', 'B1', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), ENTRADA_ST FROM IN_MOVIMIENTO_DET;"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
            "SELECT 'E01', 'B1', rtrim(CODIGO_PRODUCTO), sum(ENTRADA_ST) FROM IN_MOVIMIENTO_DET GROUP BY 3;"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
            "SELECT 'E01', rtrim(CODIGO_PRODUCTO), sum(ENTRADA_ST) FROM IN_MOVIMIENTO_DET GROUP BY 2;"));
        qputenv("KVL_IMPRESORA_PDF", Pdf().toUtf8());
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        PruebaCatalogo<selTRASLADO_OUT>::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
        // The stock agrees with itself and with the movements, and what is in transit with what the
        // transfers sent and have not received, after every scenario.
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos()), QString());
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos_Transito()), QString());
    }

    QString Pdf() const { return carpeta.filePath(QStringLiteral("impreso.pdf")); }
    QString Numero() { return Campo<QLabel>("NUMERO_TRASLADO")->text(); }
    // A line typed into the entry fields; empty texts are left as they are.
    void Linea(const char* origen, const char* destino, const char* producto, const char* unidad, const char* cantidad)
    {
        if (*origen) Lista("UBICACION")->setEditText(QLatin1String(origen));
        if (*destino) Lista("UBICA_DESTINO")->setEditText(QLatin1String(destino));
        Entrada(producto, unidad, cantidad);
    }
    // Stored headers of B1: number, destination, state and remark.
    QString Encabezados()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(NUMERO_TRASLADO || ':' || rtrim(BODEGA_DESTINO) || ':' || ESTADO_TRASLADO || ':' || "
            "coalesce(OBSERVACION_TRASLADO, 'Null'), ' ' ORDER BY NUMERO_TRASLADO), '') FROM IN_TRASLADO_BODEGA_ENC "
            "WHERE CODIGO_BODEGA = 'B1'"));
    }
    // Stored lines of a transfer of B1: origin/product/unit=quantity>destination.
    QString Lineas(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(CODIGO_UBICA || '/' || CODIGO_PRODUCTO || '/' || rtrim(CODIGO_UM) "
                                        "|| '=' || CANTIDAD_TRASLADO_UM::float8 || '>' || coalesce(UBICA_DESTINO, 'Null'), ' ' "
                                        "ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '') FROM IN_TRASLADO_BODEGA_DET "
                                        "WHERE CODIGO_BODEGA = 'B1' AND NUMERO_TRASLADO = %1")
                             .arg(numero));
    }
    // A pending transfer of B1 to B2 stored through the procedures, with P1 4 UN from A to C.
    void Traslado(int numero, const char* observacion = "Guardado")
    {
        bd->Ejecuta(QStringLiteral("UPDATE IN_BODEGA SET ULTIMO_TRASLADO = greatest(ULTIMO_TRASLADO, %1) WHERE CODIGO_BODEGA = 'B1';"
                                   "SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', %1, 'B2', DATE '2026-03-05', '%2');"
                                   "SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', %1, 'A', 'P1', 'UN', 4, 'C');")
                        .arg(numero)
                        .arg(QLatin1String(observacion)));
    }
    // P1 at each location: available + in transit ("B1/A=96+0 B2/C=0+4").
    QString Existencia(const char* producto = "P1")
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '=' || "
                                        "DISPONIBLE_UP::float8 || '+' || TRANSITO_UP::float8, ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA), '') "
                                        "FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = '%1'")
                             .arg(QLatin1String(producto)));
    }

    const QString Seccion = QStringLiteral(" Salidas de traslados de mercadería entre bodegas (selTRASLADO_OUT)");
    QTemporaryDir carpeta;
};
