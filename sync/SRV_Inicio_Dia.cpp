// The central start of day of one store machine: the job "SRV_Inicio_Dia" writes the 26 master-data
// files that the store loads, PASO01 to PASO26 one after the other, each on the completion of the
// one before, so that one failed file never keeps the others from being written. The steps of the
// product and stock files (PASO19 to PASO26) add their tasks from SRV_Inicio_Dia_productos.cpp.
// The store's company and branch reach every query as bound values.
#include "sync/ArchivoIntercambio.h"
#include "sync/Bitacora.h"
#include "sync/Lote.h"
#include "sync/SRV_Inicio_Dia_privado.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>

namespace {

// One exchange file: its connection's name, the suffix after the machine name, its columns in file
// order and its quote mask.
struct ArchivoInicioDia {
    const char* conexion;
    const char* sufijo;
    const char* columnas;
    const char* comillas;
};

// File k + 1 of the list is written by step PASOk through connection k + 1.
const ArchivoInicioDia archivos_inicio_dia[] = {
    {"Moneda", "_PV_MONEDA.Kvl", "Expr1,Expr2,DESCRIPCION_MONEDA,Expr3,TASA_EQUIVALENTE_A_BASE", "11110"},
    {"ListaPrecio", "_PV_LISTA_PRECIO.Kvl", "Expr1,Expr2,Expr3,Expr4,Expr5,Expr6", "111110"},
    {"Parametros", "_PV_PARAMETRO.Kvl",
     "Expr1,NOMBRE_EMPRESA,NIT_EMPRESA,Expr2,NOMBRE_SUCURSAL,DIRECCION_SUCURSAL,TELEFONO_SUCURSAL,Expr3,Expr4,"
     "CODIGO_UTILIZA,CANT_BASE_DE_PRECIO,DEDUCE_PRECIO_UM,Expr5,Expr6,Expr7,PORCENTAJE_DEVOLUCION,DATOS_TC_OPCIONAL",
     "11111110111111101"},
    {"Motivo", "_PV_MOTIVO.Kvl", "Expr1,Expr2,Expr3,DESCRIPCION_MOTIVO", "1111"},
    {"EmpresaImagen", "_PV_EMPRESA_IMAGEN.Kvl", "Expr1,TIPO_ARCHIVO,IMAGEN", "110"},
    {"Serie", "_PV_SERIE.Kvl", "Expr1,Expr2,Expr3,DESCRIPCION_SERIE,TIPO_CORRELATIVO,FORMATO_FA", "111111"},
    {"SerieCorrelativo", "_PV_SERIE_CORRELATIVO.Kvl",
     "Expr1,Expr2,Expr3,SECUENCIA,NUMERO_INI,NUMERO_ACT,NUMERO_FIN,AVISO_CANT_FALTA,NUMERO_AUTORIZACION,"
     "USUARIO_CREACION,FECHA_CREACION,ESTADO_CORRELATIVO",
     "111000001101"},
    {"Cliente", "_PV_CLIENTE.Kvl",
     "Expr1,Expr2,CODIGO_CLIENTE,NOMBRE_FACTURA,DIRECCION_FACTURA,TELEFONO_CLIENTE,EXENTO_IVA,IVA_EN_PRECIO,"
     "DESCUENTO_CLIENTE,Expr3,Expr4,PAGA_EN_CHEQUES,Expr5",
     "1101111101110"},
    {"ClienteDescuento", "_PV_CLIENTE_DESCUENTO.Kvl",
     "Expr1,CODIGO_CLIENTE,Expr2,TIPO_DISPOSITIVO,MANO_HUELLA,DEDO_HUELLA,DESCUENTO_CLIENTE", "1011110"},
    {"ClienteOmision", "_PV_CLIENTE_OMISION.Kvl",
     "Expr1,EXENTO_IVA,IVA_EN_PRECIO,DESCUENTO_CLIENTE,PAGA_EN_CHEQUES,Expr2,Expr3", "1110111"},
    {"Banco", "_PV_BANCO.Kvl", "Expr1,Expr2,DESCRIPCION_BANCO", "111"},
    {"BancoCuenta", "_PV_BANCO_CUENTA.Kvl", "Expr1,Expr2,Expr3,Expr4,NOMBRE_CUENTA,Expr5", "111111"},
    {"PuntoVenta", "_PV_PUNTO_VENTA.Kvl", "Expr1,Expr2,Expr3,TIPO_PUNTO_VENTA,Expr4,Expr5,RESPONSABLE_PUNTO_VENTA",
     "1111111"},
    {"Gaveta", "_PV_PUNTO_VENTA_GAVETA.Kvl", "Expr1,Expr2,Expr3,Expr4,DESCRIPCION_CAJA,Expr5", "111110"},
    {"Vendedor", "_PV_VENDEDOR.Kvl", "Expr1,Expr2,NOMBRE_VENDEDOR,Expr3", "1111"},
    {"OtroTipoPago", "_PV_OTRO_TIPO_PAGO.Kvl",
     "Expr1,Expr2,DESCRIPCION_CORTA_TIPO_PAGO,TIPO_COL1,TITULO_COL1,TIPO_COL2,TITULO_COL2,TIPO_COL3,TITULO_COL3,"
     "TIPO_COL4,TITULO_COL4,TIPO_PAGO_ESPECIAL,Expr3",
     "1111111111111"},
    {"NivelPrecio", "_PV_NIVEL_PRECIO.Kvl", "Expr1,Expr2,DESCRIPCION_NIVEL_PRECIO,JERARQUIA_NIVEL,Expr3,Expr4", "111000"},
    {"Emisor", "_PV_EMISOR_TC.Kvl", "Expr1,Expr2,DESCRIPCION_EMISOR", "111"},
    {"Producto", "_PV_PRODUCTO.Kvl",
     "Expr1,Expr2,DESCRIPCION_PRODUCTO,Expr3,Expr4,EXENTO_IVA,DESCUENTO_PRODUCTO,DECIMAL_EN_CANTIDAD,"
     "DECIMAL_EN_PRECIO,TIPO_PRODUCTO",
     "1111110001"},
    {"ProductoUM", "_PV_PRODUCTO_UM.Kvl", "Expr1,Expr2,Expr3,DESCRIPCION_UM,FACTOR_CONVERSION", "11110"},
    {"ProductoAsociado", "_PV_PRODUCTO_ASOCIADO.Kvl", "Expr1,Expr2,Expr3,CANTIDAD_ASOCIADA,Expr4", "11101"},
    {"Subcodigos", "_PV_PRODUCTO_SUBCODIGO.Kvl",
     "Expr1,Expr2,Expr3,Expr4,SUBCODIGO_N1,SUBCODIGO_N2,SUBCODIGO_N3,SUBCODIGO_N4,SUBCODIGO_N5", "111111111"},
    {"Bodega", "_PV_BODEGA.Kvl", "Expr1,Expr2,DESCRIPCION_BODEGA,RESPONSABLE_BODEGA,Expr3,Expr4", "111110"},
    {"BodegaProducto", "_PV_BODEGA_PRODUCTO.Kvl", "Expr1,Expr2,Expr3,Expr4,Expr5,Expr6", "111000"},
    {"Ubicacion", "_PV_UBICACION.Kvl", "Expr1,Expr2,Expr3,DESCRIPCION_UBICA,Expr4", "11111"},
    {"UbicacionProducto", "_PV_UBICACION_PRODUCTO.Kvl", "Expr1,Expr2,Expr3,Expr4,Expr5,Expr6,Expr7", "1111000"},
};
constexpr int pasos_inicio_dia = int(std::size(archivos_inicio_dia));
// PASO07's file, the branch's ranges.
const ArchivoInicioDia& archivo_rangos = archivos_inicio_dia[6];

// The query of one of PASO01 to PASO18: $1 is the store's company, $2 (where sucursal) its branch.
// The rows are ordered by their key so that a file changes only when its rows do.
struct ConsultaInicioDia {
    bool sucursal;
    const char* sql;
};

const ConsultaInicioDia consultas_inicio_dia[] = {
    // PASO01: the company's active currencies.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_MONEDA) AS Expr2, DESCRIPCION_MONEDA, "
            "rtrim(SIMBOLO) AS Expr3, TASA_EQUIVALENTE_A_BASE FROM GN_MONEDA "
            "WHERE CODIGO_EMPRESA = $1 AND ESTADO_MONEDA = 'A' ORDER BY CODIGO_MONEDA"},
    // PASO02: the lines of the branch's current price list.
    {true, "SELECT Expr1, Expr2, Expr3, Expr4, Expr5, Expr6 FROM SY_Inicio_Dia_Precios($1, $2)"},
    // PASO03: the store's parameter row.
    {true, "SELECT Expr1, NOMBRE_EMPRESA, NIT_EMPRESA, Expr2, NOMBRE_SUCURSAL, DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, "
           "Expr3, Expr4, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, Expr5, Expr6, Expr7, "
           "PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL FROM SY_Inicio_Dia_Parametro($1, $2)"},
    // PASO04: the active reasons of the two classes the tills use.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(TIPO_MOTIVO) AS Expr2, rtrim(VALOR_MOTIVO) AS Expr3, "
            "DESCRIPCION_MOTIVO FROM GN_MOTIVO WHERE CODIGO_EMPRESA = $1 AND TIPO_MOTIVO IN ('ANFAC', 'ESTME') "
            "AND ESTADO_MOTIVO = 'A' ORDER BY TIPO_MOTIVO, VALOR_MOTIVO"},
    // PASO05: the company's logo.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, TIPO_ARCHIVO, IMAGEN FROM GN_EMPRESA_IMAGEN "
            "WHERE CODIGO_EMPRESA = $1"},
    // PASO06: the branch's active invoicing series.
    {true, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_SUCURSAL) AS Expr2, rtrim(CODIGO_SERIE) AS Expr3, "
           "DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA FROM GN_SERIE "
           "WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND MODULO_FA = 'S' AND ESTADO_SERIE = 'A' "
           "ORDER BY CODIGO_SERIE"},
    // PASO07: every range of those series, whatever its state.
    {true, "SELECT rtrim(C.CODIGO_EMPRESA) AS Expr1, rtrim(C.CODIGO_SUCURSAL) AS Expr2, rtrim(C.CODIGO_SERIE) AS Expr3, "
           "C.SECUENCIA, C.NUMERO_INI, C.NUMERO_ACT, C.NUMERO_FIN, C.AVISO_CANT_FALTA, C.NUMERO_AUTORIZACION, "
           "C.USUARIO_CREACION, C.FECHA_CREACION, C.ESTADO_CORRELATIVO "
           "FROM GN_SERIE S JOIN GN_SERIE_CORRELATIVO C ON S.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
           "AND S.CODIGO_SUCURSAL = C.CODIGO_SUCURSAL AND S.CODIGO_SERIE = C.CODIGO_SERIE "
           "WHERE S.CODIGO_EMPRESA = $1 AND S.CODIGO_SUCURSAL = $2 AND S.MODULO_FA = 'S' AND S.ESTADO_SERIE = 'A' "
           "ORDER BY C.CODIGO_SERIE, C.SECUENCIA"},
    // PASO08: every client of the company once per tax identity, with nothing to send back (0).
    {false, "SELECT rtrim(C.CODIGO_EMPRESA) AS Expr1, rtrim(N.NIT_CLIENTE) AS Expr2, C.CODIGO_CLIENTE, "
            "N.NOMBRE_FACTURA, N.DIRECCION_FACTURA, C.TELEFONO_CLIENTE, C.EXENTO_IVA, C.IVA_EN_PRECIO, "
            "C.DESCUENTO_CLIENTE, rtrim(C.CODIGO_MONEDA) AS Expr3, rtrim(C.CODIGO_NIVEL_PRECIO) AS Expr4, "
            "C.PAGA_EN_CHEQUES, 0 AS Expr5 "
            "FROM GN_CLIENTE C JOIN GN_CLIENTE_NIT N ON C.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
            "AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE WHERE C.CODIGO_EMPRESA = $1 "
            "ORDER BY C.CODIGO_CLIENTE, N.NIT_CLIENTE"},
    // PASO09: the active discount devices.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, CODIGO_CLIENTE, rtrim(CODIGO_DESCUENTO) AS Expr2, "
            "TIPO_DISPOSITIVO, MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE FROM GN_CLIENTE_DESCUENTO "
            "WHERE CODIGO_EMPRESA = $1 AND ESTADO_DESCUENTO = 'A' ORDER BY CODIGO_CLIENTE, CODIGO_DESCUENTO"},
    // PASO10: the company's defaults for a new client.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, PAGA_EN_CHEQUES, "
            "rtrim(CODIGO_MONEDA) AS Expr2, rtrim(CODIGO_NIVEL_PRECIO) AS Expr3 FROM GN_CLIENTE_OMISION "
            "WHERE CODIGO_EMPRESA = $1"},
    // PASO11: the active banks.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_BANCO) AS Expr2, DESCRIPCION_BANCO FROM GN_BANCO "
            "WHERE CODIGO_EMPRESA = $1 AND ESTADO_BANCO = 'A' ORDER BY CODIGO_BANCO"},
    // PASO12: the active accounts of active banks.
    {false, "SELECT rtrim(A.CODIGO_EMPRESA) AS Expr1, rtrim(A.CODIGO_BANCO) AS Expr2, rtrim(A.CODIGO_CUENTA) AS Expr3, "
            "rtrim(A.NUMERO_CUENTA) AS Expr4, A.NOMBRE_CUENTA, rtrim(A.CODIGO_MONEDA) AS Expr5 FROM GN_BANCO_CUENTA A "
            "WHERE A.CODIGO_EMPRESA = $1 AND A.ESTADO_CUENTA = 'A' AND EXISTS (SELECT 1 FROM GN_BANCO B "
            "WHERE B.CODIGO_EMPRESA = A.CODIGO_EMPRESA AND B.CODIGO_BANCO = A.CODIGO_BANCO AND B.ESTADO_BANCO = 'A') "
            "ORDER BY A.CODIGO_BANCO, A.CODIGO_CUENTA"},
    // PASO13: the branch's active points of sale, of every type.
    {true, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_SUCURSAL) AS Expr2, rtrim(CODIGO_PUNTO_VENTA) AS Expr3, "
           "TIPO_PUNTO_VENTA, rtrim(CODIGO_SERIE) AS Expr4, rtrim(NOMBRE_PC) AS Expr5, RESPONSABLE_PUNTO_VENTA "
           "FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 AND ESTADO_PUNTO_VENTA = 'A' "
           "ORDER BY CODIGO_PUNTO_VENTA"},
    // PASO14: every drawer of the branch's points of sale; the opening amount to 2 decimals.
    {true, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_SUCURSAL) AS Expr2, rtrim(CODIGO_PUNTO_VENTA) AS Expr3, "
           "rtrim(CODIGO_MONEDA) AS Expr4, DESCRIPCION_CAJA, round(coalesce(MONTO_INICIAL, 0), 2) AS Expr5 "
           "FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_EMPRESA = $1 AND CODIGO_SUCURSAL = $2 "
           "ORDER BY CODIGO_PUNTO_VENTA, CODIGO_MONEDA"},
    // PASO15: the active sellers, without their login.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_VENDEDOR) AS Expr2, NOMBRE_VENDEDOR, '' AS Expr3 "
            "FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = $1 AND ESTADO_VENDEDOR = 'A' ORDER BY CODIGO_VENDEDOR"},
    // PASO16: the active payment types, nulls included.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_TIPO_PAGO) AS Expr2, DESCRIPCION_CORTA_TIPO_PAGO, "
            "TIPO_COL1, TITULO_COL1, TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3, TIPO_COL4, TITULO_COL4, "
            "TIPO_PAGO_ESPECIAL, rtrim(CODIGO_MONEDA) AS Expr3 FROM GN_OTRO_TIPO_PAGO "
            "WHERE CODIGO_EMPRESA = $1 AND ESTADO_TIPO_PAGO = 'A' ORDER BY CODIGO_TIPO_PAGO"},
    // PASO17: the active price levels, their range in whole quantities.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_NIVEL_PRECIO) AS Expr2, DESCRIPCION_NIVEL_PRECIO, "
            "JERARQUIA_NIVEL, round(CANTIDAD_INICIAL, 0) AS Expr3, round(CANTIDAD_FINAL, 0) AS Expr4 "
            "FROM GN_NIVEL_PRECIO WHERE CODIGO_EMPRESA = $1 AND ESTADO_NIVEL_PRECIO = 'A' ORDER BY CODIGO_NIVEL_PRECIO"},
    // PASO18: the active card issuers.
    {false, "SELECT rtrim(CODIGO_EMPRESA) AS Expr1, rtrim(CODIGO_EMISOR) AS Expr2, DESCRIPCION_EMISOR FROM GN_EMISOR_TC "
            "WHERE CODIGO_EMPRESA = $1 AND ESTADO_EMISOR = 'A' ORDER BY CODIGO_EMISOR"},
};

// PASO03 when the company's parameter row is withheld: the file's columns, no row.
constexpr int paso_parametros = 3;
const char* const parametro_retenido =
    "SELECT NULL::text AS Expr1, NULL::text AS NOMBRE_EMPRESA, NULL::text AS NIT_EMPRESA, NULL::text AS Expr2, "
    "NULL::text AS NOMBRE_SUCURSAL, NULL::text AS DIRECCION_SUCURSAL, NULL::text AS TELEFONO_SUCURSAL, NULL::numeric AS Expr3, "
    "NULL::text AS Expr4, NULL::text AS CODIGO_UTILIZA, NULL::text AS CANT_BASE_DE_PRECIO, NULL::text AS DEDUCE_PRECIO_UM, "
    "NULL::text AS Expr5, NULL::text AS Expr6, NULL::text AS Expr7, NULL::numeric AS PORCENTAJE_DEVOLUCION, "
    "NULL::text AS DATOS_TC_OPCIONAL WHERE false";

// The queries of PASO01 to PASO18 with their values; PASO03 writes no row when the parameters are
// withheld.
QList<ConsultaPaso> Consultas_Generales(const QString& empresa, const QString& sucursal, bool parametros_retenidos = false)
{
    QList<ConsultaPaso> consultas;
    for (int k = 1; k <= int(std::size(consultas_inicio_dia)); ++k) {
        const ConsultaInicioDia& c = consultas_inicio_dia[k - 1];
        if (k == paso_parametros && parametros_retenidos) {
            consultas.append({k, QString::fromLatin1(parametro_retenido), {}});
            continue;
        }
        QList<QVariant> valores{empresa};
        if (c.sucursal) valores << sucursal;
        consultas.append({k, QString::fromLatin1(c.sql), valores});
    }
    return consultas;
}

// Why the company's parameter row is withheld today (its VAT tax is missing), or empty. A check
// that cannot run withholds nothing: PASO03 then fails as it would.
QString Motivo_Parametros_Retenidos(const ParametrosTrabajo& p, const QString& empresa)
{
    EnlaceBD enlace;
    QString error;
    if (!enlace.Conecta(p.bd, &error)) return {};
    const QVariant motivo = enlace.Valor(QStringLiteral("SELECT SY_Inicio_Dia_Parametro_Retenido($1)"), {empresa}, &error);
    enlace.Desconecta();
    return error.isEmpty() && !motivo.isNull() ? motivo.toString() : QString();
}

QString Paso_Inicio_Dia(int k) { return QStringLiteral("DTSStep_DTSDataPumpTask_%1").arg(k); }
QString Tarea_Inicio_Dia(int k) { return QStringLiteral("DTSTask_DTSDataPumpTask_%1").arg(k); }
QString Descripcion_Inicio_Dia(int k) { return QStringLiteral("PASO%1").arg(k, 2, 10, QLatin1Char('0')); }

QString Sin_Blancos_Finales(QString texto)
{
    while (!texto.isEmpty() && texto.back().isSpace()) texto.chop(1);
    return texto;
}

// A price line without a price never reaches the store (a till must not sell for 0); how many were
// left out goes to the job log, where the run's steps are.
void Anota_Precios_Omitidos(Trabajo& trabajo, const ParametrosTrabajo& p, const QString& empresa, const QString& sucursal)
{
    EnlaceBD enlace;
    QString error;
    if (!enlace.Conecta(p.bd, &error)) return;
    const QVariant omitidas =
        enlace.Valor(QStringLiteral("SELECT SY_Inicio_Dia_Precios_Omitidos($1, $2)"), {empresa, sucursal}, &error);
    enlace.Desconecta();
    if (omitidas.isNull() || omitidas.toLongLong() == 0) return;
    const QString texto = QStringLiteral("PASO02: %1 línea(s) de la lista de precios sin precio no se enviaron")
                              .arg(omitidas.toLongLong());
    trabajo.Anota(texto);
    Bitacora_Escribe(p.nombre_maquina.trimmed() + QStringLiteral(": ") + texto);
}

}  // namespace

ResultadoTrabajo Ejecuta_SRV_Inicio_Dia(const ParametrosTrabajo& p)
{
    ResultadoTrabajo resultado;
    const QString maquina = Sin_Blancos_Finales(p.nombre_maquina);
    // The machine name starts every file name: one that could leave the work folder is refused.
    if (!Maquina_Valida(maquina)) {
        resultado.errores << QStringLiteral("Nombre de máquina no válido para el inicio de día: \"%1\"").arg(maquina);
        return resultado;
    }
    const QString empresa = Sin_Blancos_Finales(p.empresa_destino);
    const QString sucursal = Sin_Blancos_Finales(p.sucursal_destino);

    Trabajo trabajo(QStringLiteral("SRV_Inicio_Dia"), p.bitacora_dts);
    trabajo.Conexion_BD(1, QStringLiteral("SERVIDOR"), p.bd);
    trabajo.Comparte_Exportaciones(p.exportaciones);
    trabajo.Permisos_Archivos(p.permisos_archivos);
    for (int k = 1; k <= pasos_inicio_dia; ++k) {
        const ArchivoInicioDia& a = archivos_inicio_dia[k - 1];
        const FormatoIntercambio formato{QString::fromLatin1(a.columnas).split(QLatin1Char(',')),
                                         QString::fromLatin1(a.comillas), false};
        trabajo.Conexion_Archivo(k + 1, QString::fromLatin1(a.conexion),
                                 p.directorio_trabajo + maquina + QString::fromLatin1(a.sufijo), formato);
    }
    for (int k = 1; k <= pasos_inicio_dia; ++k) {
        trabajo.Paso(Paso_Inicio_Dia(k), Descripcion_Inicio_Dia(k), Tarea_Inicio_Dia(k));
        if (k > 1) trabajo.Precede(Paso_Inicio_Dia(k), Paso_Inicio_Dia(k - 1), Precedencia::Terminacion);
    }
    // A missing VAT tax withholds the parameter row alone: the file goes empty and the manifest
    // says so; the store keeps yesterday's parameters and rate, and takes the rest of the day's data.
    const QString retenidos = Motivo_Parametros_Retenidos(p, empresa);
    for (const ConsultaPaso& c : Consultas_Generales(empresa, sucursal, !retenidos.isEmpty()))
        trabajo.Tarea_Exporta(Tarea_Inicio_Dia(c.paso), Descripcion_Inicio_Dia(c.paso), 1, c.sql, c.paso + 1, c.valores);
    ParametrosTrabajo recortados = p;
    recortados.nombre_maquina = maquina;
    recortados.empresa_destino = empresa;
    recortados.sucursal_destino = sucursal;
    Genera_Pasos_Productos(trabajo, recortados);

    resultado.exito = trabajo.Ejecuta();
    resultado.errores = trabajo.Errores();
    for (int k = 1; k <= pasos_inicio_dia; ++k) {
        const ResultadoPaso* r = trabajo.Resultado(Paso_Inicio_Dia(k));
        if (r && r->estado == EstadoPaso::Exito)
            resultado.archivos << maquina + QString::fromLatin1(archivos_inicio_dia[k - 1].sufijo);
    }
    const ResultadoPaso* parametros = trabajo.Resultado(Paso_Inicio_Dia(paso_parametros));
    if (!retenidos.isEmpty() && parametros && parametros->estado == EstadoPaso::Exito) {
        resultado.retenidos << maquina + QString::fromLatin1(archivos_inicio_dia[paso_parametros - 1].sufijo);
        resultado.errores << Descripcion_Inicio_Dia(paso_parametros) + QStringLiteral(": ") + retenidos;
    }
    const ResultadoPaso* precios = trabajo.Resultado(Paso_Inicio_Dia(2));
    if (precios && precios->estado == EstadoPaso::Exito) Anota_Precios_Omitidos(trabajo, p, empresa, sucursal);
    return resultado;
}

QList<ConsultaPaso> Consultas_SRV_Inicio_Dia(const ParametrosTrabajo& p)
{
    ParametrosTrabajo recortados = p;
    recortados.empresa_destino = Sin_Blancos_Finales(p.empresa_destino);
    recortados.sucursal_destino = Sin_Blancos_Finales(p.sucursal_destino);
    return Consultas_Generales(recortados.empresa_destino, recortados.sucursal_destino) + Consultas_Productos(recortados);
}

namespace {

// The rows of one of the batch's files as a JSON list of objects, each field by its place under
// its key; false with *error when the file cannot be read.
bool Filas_Json(const QString& ruta, const ArchivoInicioDia& archivo, const QList<std::pair<const char*, int>>& campos,
                QString* lista, QString* error)
{
    const FormatoIntercambio formato{QString::fromLatin1(archivo.columnas).split(QLatin1Char(',')),
                                     QString::fromLatin1(archivo.comillas), false};
    LectorIntercambio lector;
    error->clear();
    if (!lector.Abre(ruta, formato, error)) return false;
    QJsonArray filas;
    QStringList valores;
    QList<bool> nulos;
    while (lector.Siguiente(&valores, &nulos, error)) {
        QJsonObject fila;
        for (const auto& [clave, campo] : campos)
            fila.insert(QLatin1String(clave), nulos.at(campo) ? QJsonValue() : QJsonValue(valores.at(campo)));
        filas.append(fila);
    }
    if (!error->isEmpty()) return false;
    *lista = QString::fromUtf8(QJsonDocument(filas).toJson(QJsonDocument::Compact));
    return true;
}

// The fields of the range file, by their place, that a store may correct and the key that names them.
const QList<std::pair<const char*, int>> campos_rangos{{"empresa", 0},   {"sucursal", 1},   {"serie", 2},
                                                       {"secuencia", 3}, {"numero_ini", 4}, {"numero_fin", 6},
                                                       {"aviso", 7},     {"autorizacion", 8}};

}  // namespace

bool Registra_Rangos_Enviados(EnlaceBD& bd, const QString& carpeta, const QString& maquina, const QString& empresa,
                              const QString& sucursal, const QStringList& archivos, QString* error)
{
    const QString nombre = maquina + QString::fromLatin1(archivo_rangos.sufijo);
    if (!archivos.contains(nombre, Qt::CaseInsensitive)) return true;
    QString lista;
    if (!Filas_Json(QDir(carpeta).filePath(nombre), archivo_rangos, campos_rangos, &lista, error)) return false;
    return bd.Ejecuta(QStringLiteral("SELECT SY_Inicio_Dia_Rangos_Enviados($1, $2, $3::jsonb)"), {empresa, sucursal, lista},
                      error);
}

bool Registra_Inicio_Dia_Enviado(EnlaceBD& bd, const QString& carpeta, const QString& maquina, const QString& empresa,
                                 const QString& sucursal, const QString& id_lote, const QDateTime& fecha_lote,
                                 const QStringList& archivos, QString* error)
{
    const ArchivoInicioDia& archivo_series = archivos_inicio_dia[5];
    const QString series = maquina + QString::fromLatin1(archivo_series.sufijo);
    const QString rangos = maquina + QString::fromLatin1(archivo_rangos.sufijo);
    if (!archivos.contains(series, Qt::CaseInsensitive) || !archivos.contains(rangos, Qt::CaseInsensitive)) return true;
    QString lista_series, lista_rangos;
    if (!Filas_Json(QDir(carpeta).filePath(series), archivo_series, {{"empresa", 0}, {"sucursal", 1}, {"serie", 2}, {"tipo", 4}},
                    &lista_series, error)
        || !Filas_Json(QDir(carpeta).filePath(rangos), archivo_rangos, campos_rangos, &lista_rangos, error))
        return false;
    return bd.Ejecuta(QStringLiteral("SELECT SY_Inicio_Dia_Lote_Enviado($1, $2, $3, $4::timestamp, $5::jsonb, $6::jsonb)"),
                      {empresa, sucursal, id_lote,
                       fecha_lote.isValid() ? QVariant(fecha_lote.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(),
                       lista_series, lista_rangos},
                      error);
}
