#pragma once
// The data of the suites of goods receipts: company E01 with branches S1 and S2, suppliers 7 and
// 12, receipt types CO and IM, the movement types IC (receipts) and IB (bonus), warehouses B1 and
// BOD02 of branch S1 with their locations, BX of no branch, products P1 (units UN and CJ of 12,
// whole quantities), P2 (metres, two decimals) and P3 (no barcode); a user with every right.
#include "frame/db/Conexion.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

inline void Carga_Datos_Ingreso(BaseDatosPrueba& base)
{
    base.Ejecuta(QStringLiteral(
        "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) "
        "VALUES ('%1', 'Prueba', 'Ingresos', 1, 1, 1, 1);"
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Empresa Uno', '1');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S1', 'Central'), "
        "('E01', 'S2', 'Norte');"
        "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
        "VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);"
        "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) "
        "VALUES ('E01', 'CO', 'Contado', 0);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA) "
        "VALUES ('E01', 7, 'Distribuidora Siete', 'CO', 'GTQ'), ('E01', 12, 'Importadora Doce', 'CO', 'GTQ');"
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
        "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'IC', 'Ingreso con costo', 'E', 'A'), ('E01', 'IB', 'Bonificación', 'E', 'A');"
        "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_INGRESO, TMOV_INGRESO_BONO, "
        "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
        "VALUES ('E01', 'S', 'N', 'IC', 'IB', 'N', 'N', 'N', 'S', 'I');"
        "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES "
        "('E01', 'CO', 'Compra local'), ('E01', 'IM', 'Importación');"
        "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) VALUES "
        "('E01', 'TP', 'Piezas', 0), ('E01', 'TL', 'Telas', 2);"
        "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) VALUES ('E01', 'NO', 'Sin');"
        "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca');"
        "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia');"
        "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
        "VALUES ('E01', 'FA', 'SA', 'Sub');"
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, "
        "CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
        "('E01', 'P1', 'Camisa', ' 7401 ', ' PR-1 ', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
        "('E01', 'P2', 'Tela', '7402', 'PR-2', 'TL', 'NO', 'FA', 'SA', 'MA', 'P', 0), "
        "('E01', 'P3', 'Boton', NULL, NULL, 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
        "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) VALUES "
        "('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'MT', 'Metro', 1), "
        "('E01', 'P3', 'UN', 'Unidad', 1);"
        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
        "('E01', 'B1', 'Principal'), ('E01', 'BOD02', 'Almacén'), ('E01', 'BX', 'Ajena');"
        "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'BOD02', 'S1');"
        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
        "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'BOD02', 'C', 'Rack'), "
        "('E01', 'BX', 'D', 'Otra');")
                     .arg(base.Usuario()));
}

inline void Borra_Ingresos(BaseDatosPrueba& base);

// What every test of receipts starts from: the receipts emptied, the user's dates, the shipped
// report templates and no report formula left over.
inline void Prepara_Ingresos(BaseDatosPrueba& base)
{
    Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    Parametros_Reporte.clear();
    Max_Parametros = 0;
    Dimensiona_Parametros(0);
    Borra_Ingresos(base);
}

// Empties the receipts, the movements and the stock they made.
inline void Borra_Ingresos(BaseDatosPrueba& base)
{
    base.Ejecuta(QStringLiteral(
        "DELETE FROM IN_INGRESO_REFERENCIA; DELETE FROM IN_INGRESO_DET; DELETE FROM IN_INGRESO_ENC;"
        "DELETE FROM IN_CORRELATIVO_INGRESO; DELETE FROM IN_MOVIMIENTO_REFERENCIA; DELETE FROM IN_MOVIMIENTO_DET;"
        "DELETE FROM IN_MOVIMIENTO_ENC; DELETE FROM IN_CORRELATIVO_MOVIMIENTO; DELETE FROM IN_UBICACION_PRODUCTO;"
        "DELETE FROM IN_BODEGA_PRODUCTO;"
        "UPDATE IN_PRODUCTO_EXISTENCIA SET DISPONIBLE_PRODUCTO = 0, RESERVA_PRODUCTO = 0, TRANSITO_PRODUCTO = 0;"
        "DELETE FROM IN_PRODUCTO_EXISTENCIA;"
        "UPDATE IN_PRODUCTO SET COSTO_PROMEDIO = 0, COSTO_ACTIVO = 0;"
        "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1, PERMITE_COS = 1;"
        "UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = 'S', INFORMACION_CONTABLE = 'N';"));
}

// A receipt of branch S1 and type CO from supplier 7 written through the procedures on the frame's
// connection, each line "warehouse, location, product, unit, quantity, bonus, cost" as SQL values;
// its number, or 0.
inline int Graba_Ingreso(const QStringList& lineas, const QString& observacion = QStringLiteral("Factura 55"))
{
    const QString numero = Obtiene_Valor(QStringLiteral(
        "SELECT NUMERO_INGRESO FROM IN_Correlativo_ING(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
        "p_codigo_tipo_ingreso => 'CO')"));
    if (numero.isEmpty()) return 0;
    QString sql = QStringLiteral("SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                 "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => %1, p_codigo_proveedor => 7, "
                                 "p_fecha_ingreso => DATE '2026-03-02', p_observacion => '%2');")
                      .arg(numero, observacion);
    for (const QString& l : lineas) sql += QStringLiteral("SELECT abc_IN_INGRESO_DET('E01', 'S1', 'CO', %1, %2);").arg(numero, l);
    return Ejecuta_SQL(sql) ? numero.toInt() : 0;
}

inline bool Autoriza_Ingreso(int numero)
{
    return Ejecuta_SQL(QStringLiteral("SELECT IN_Autoriza_Ingreso(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                      "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => %1)")
                           .arg(numero));
}

// A label printer on a file: the program folder is a private one holding the Datamax layout, and
// "LPT1:" a file in it, while the object lives.
class ImpresoraEtiquetas {
public:
    ImpresoraEtiquetas()
    {
        Asigna_Carpeta_Programa(carpeta.path());
        salida = carpeta.filePath(QStringLiteral("lpt1.prn"));
        Guarda_Configuracion(QStringLiteral("Impresion"), QStringLiteral("LPT1"), salida);
        QFile::copy(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/frame/tests/etiquetas/Datamax.txt"),
                    carpeta.filePath(QStringLiteral("Datamax.txt")));
    }
    ~ImpresoraEtiquetas()
    {
        Borra_Configuracion(QStringLiteral("Impresion"));
        Asigna_Carpeta_Programa(QString());
    }
    ImpresoraEtiquetas(const ImpresoraEtiquetas&) = delete;
    ImpresoraEtiquetas& operator=(const ImpresoraEtiquetas&) = delete;
    bool Lista() const { return carpeta.isValid() && QFile::exists(carpeta.filePath(QStringLiteral("Datamax.txt"))); }
    // What the printer received since the last call; the file starts again.
    QByteArray Toma()
    {
        QFile archivo(salida);
        const QByteArray bytes = archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
        archivo.close();
        QFile::remove(salida);
        return bytes;
    }
    bool Imprimio() const { return QFile::exists(salida); }

private:
    QTemporaryDir carpeta;
    QString salida;
};
