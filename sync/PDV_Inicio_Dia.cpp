// The store's start of day: the job "PDV_Inicio_Dia" replaces the store copies of the central
// master data with the 26 files of this machine's batch, all in one transaction on the store
// database. PASO00 empties the staging tables (permanent, the database owner's, one per file);
// PASO01 to PASO26 load the files into them; PASO28 stages the manifest's word on the store's own
// documents (the batches the centre acknowledges, the annulments it did not take); PASO27 calls
// pv_inicio_dia_carga, which refuses a batch the store database loaded already or one older than
// it, and rows naming no product of the batch, empties the copies, turns the blanks that stand for
// NULL back into NULL and moves the staged rows into the copies, keeping the till's unsent clients
// and the ranges' current numbers, gives the earlier transactions their clients' codes, records the
// batch with its acknowledgements and the annulments undone, and empties the staging tables. The copies are written only by that function: the login's own statements touch the
// staging tables alone. Until the commit the tills keep reading yesterday's copies; a failed step
// undoes everything, and they stay.
#include "sync/Lote.h"
#include "sync/Trabajo.h"
#include "sync/Trabajos.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iterator>

namespace {

// One file: its connection's name, the copy it fills and that copy's columns in file order.
struct CargaInicioDia {
    const char* conexion;
    const char* tabla;
    const char* columnas;
};

// File k + 1 of the list is loaded by step PASOk through connection k + 4.
const CargaInicioDia cargas_inicio_dia[] = {
    {"Moneda", "PV_MONEDA", "CODIGO_EMPRESA,CODIGO_MONEDA,DESCRIPCION_MONEDA,SIMBOLO,TASA_EQUIVALENTE_A_BASE"},
    {"ListaPrecio", "PV_LISTA_PRECIO",
     "CODIGO_EMPRESA,CODIGO_MONEDA,CODIGO_PRODUCTO,CODIGO_UM,CODIGO_NIVEL_PRECIO,PRECIO_VENTA"},
    {"Parametro", "PV_PARAMETRO",
     "CODIGO_EMPRESA,NOMBRE_EMPRESA,NIT_EMPRESA,CODIGO_SUCURSAL,NOMBRE_SUCURSAL,DIRECCION_SUCURSAL,TELEFONO_SUCURSAL,"
     "PORCENTAJE_IMPUESTO,IVA_EN_PRECIO,CODIGO_UTILIZA,CANT_BASE_DE_PRECIO,DEDUCE_PRECIO_UM,UNIDAD_MEDIDA_ST,"
     "MONEDA_BASE,MONEDA_DOLAR,PORCENTAJE_DEVOLUCION,DATOS_TC_OPCIONAL"},
    {"Motivo", "PV_MOTIVO", "CODIGO_EMPRESA,TIPO_MOTIVO,VALOR_MOTIVO,DESCRIPCION_MOTIVO"},
    {"EmpresaImagen", "PV_EMPRESA_IMAGEN", "CODIGO_EMPRESA,TIPO_ARCHIVO,IMAGEN"},
    {"Serie", "PV_SERIE", "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_SERIE,DESCRIPCION_SERIE,TIPO_CORRELATIVO,FORMATO_FA"},
    {"SerieCorrelativo", "PV_SERIE_CORRELATIVO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_SERIE,SECUENCIA,NUMERO_INI,NUMERO_ACT,NUMERO_FIN,AVISO_CANT_FALTA,"
     "NUMERO_AUTORIZACION,USUARIO_CREACION,FECHA_CREACION,ESTADO_CORRELATIVO"},
    {"Cliente", "PV_CLIENTE",
     "CODIGO_EMPRESA,NIT_CLIENTE,CODIGO_CLIENTE,NOMBRE_FACTURA,DIRECCION_FACTURA,TELEFONO_CLIENTE,EXENTO_IVA,"
     "IVA_EN_PRECIO,DESCUENTO_CLIENTE,CODIGO_MONEDA,CODIGO_NIVEL_PRECIO,PAGA_EN_CHEQUES,ACTUALIZAR_REGISTRO"},
    {"ClienteDescuento", "PV_CLIENTE_DESCUENTO",
     "CODIGO_EMPRESA,CODIGO_CLIENTE,CODIGO_DESCUENTO,TIPO_DISPOSITIVO,MANO_HUELLA,DEDO_HUELLA,DESCUENTO_CLIENTE"},
    {"ClienteOmision", "PV_CLIENTE_OMISION",
     "CODIGO_EMPRESA,EXENTO_IVA,IVA_EN_PRECIO,DESCUENTO_CLIENTE,PAGA_EN_CHEQUES,CODIGO_MONEDA,CODIGO_NIVEL_PRECIO"},
    {"Banco", "PV_BANCO", "CODIGO_EMPRESA,CODIGO_BANCO,DESCRIPCION_BANCO"},
    {"BancoCuenta", "PV_BANCO_CUENTA", "CODIGO_EMPRESA,CODIGO_BANCO,CODIGO_CUENTA,NUMERO_CUENTA,NOMBRE_CUENTA,CODIGO_MONEDA"},
    {"PuntoVenta", "PV_PUNTO_VENTA",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_PUNTO_VENTA,TIPO_PUNTO_VENTA,CODIGO_SERIE,NOMBRE_PC,RESPONSABLE_PUNTO_VENTA"},
    {"Gaveta", "PV_PUNTO_VENTA_GAVETA",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_PUNTO_VENTA,CODIGO_MONEDA,DESCRIPCION_CAJA,MONTO_INICIAL"},
    {"Vendedor", "PV_VENDEDOR", "CODIGO_EMPRESA,CODIGO_VENDEDOR,NOMBRE_VENDEDOR,USUARIO"},
    {"OtroTipoPago", "PV_OTRO_TIPO_PAGO",
     "CODIGO_EMPRESA,CODIGO_TIPO_PAGO,DESCRIPCION_CORTA_TIPO_PAGO,TIPO_COL1,TITULO_COL1,TIPO_COL2,TITULO_COL2,"
     "TIPO_COL3,TITULO_COL3,TIPO_COL4,TITULO_COL4,TIPO_PAGO_ESPECIAL,CODIGO_MONEDA"},
    {"NivelPrecio", "PV_NIVEL_PRECIO",
     "CODIGO_EMPRESA,CODIGO_NIVEL_PRECIO,DESCRIPCION_NIVEL_PRECIO,JERARQUIA_NIVEL,CANTIDAD_INICIAL,CANTIDAD_FINAL"},
    {"Emisor", "PV_EMISOR_TC", "CODIGO_EMPRESA,CODIGO_EMISOR,DESCRIPCION_EMISOR"},
    {"Producto", "PV_PRODUCTO",
     "CODIGO_EMPRESA,CODIGO_PRODUCTO,DESCRIPCION_PRODUCTO,CODIGO_BARRAS,COD_PRODUCTO_PROVEEDOR,EXENTO_IVA,"
     "DESCUENTO_PRODUCTO,DECIMALES_CANTIDAD,DECIMALES_PRECIO,TIPO_PRODUCTO"},
    {"ProductoUM", "PV_PRODUCTO_UM", "CODIGO_EMPRESA,CODIGO_PRODUCTO,CODIGO_UM,DESCRIPCION_UM,FACTOR_CONVERSION"},
    {"ProductoAsociado", "PV_PRODUCTO_ASOCIADO",
     "CODIGO_EMPRESA,CODIGO_PRODUCTO,PRODUCTO_ASOCIADO,CANTIDAD_ASOCIADA,CODIGO_UM"},
    {"ProductoSubcodigo", "PV_PRODUCTO_SUBCODIGO",
     "CODIGO_EMPRESA,CODIGO_PRODUCTO,SUBCODIGO_PRODUCTO,SUBCODIGO_BARRAS,SUBCODIGO_N1,SUBCODIGO_N2,SUBCODIGO_N3,"
     "SUBCODIGO_N4,SUBCODIGO_N5"},
    {" Bodega", "PV_BODEGA",
     "CODIGO_EMPRESA,CODIGO_BODEGA,DESCRIPCION_BODEGA,RESPONSABLE_BODEGA,CODIGO_BARRAS,BODEGA_DEL_PUNTO"},
    {"BodegaProducto", "PV_BODEGA_PRODUCTO",
     "CODIGO_EMPRESA,CODIGO_BODEGA,CODIGO_PRODUCTO,DISPONIBLE_BP,RESERVA_BP,TRANSITO_BP"},
    {"Ubicacion", "PV_UBICACION", "CODIGO_EMPRESA,CODIGO_BODEGA,CODIGO_UBICA,DESCRIPCION_UBICA,CODIGO_BARRAS"},
    {"UbicacionProducto", "PV_UBICACION_PRODUCTO",
     "CODIGO_EMPRESA,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,DISPONIBLE_UP,RESERVA_UP,TRANSITO_UP"},
};
constexpr int cargas = int(std::size(cargas_inicio_dia));
constexpr int conexion_tienda = 2;
constexpr int primera_conexion_archivo = 4;

QString Descripcion(int paso) { return QStringLiteral("PASO%1").arg(paso, 2, 10, QLatin1Char('0')); }

// The step and task names of the job; the first three loads carry the numbers 3, 1 and 2.
QString Numero_Tarea(int paso)
{
    if (paso == 0) return QStringLiteral("DTSExecuteSQLTask_1");
    if (paso == cargas + 1) return QStringLiteral("DTSExecuteSQLTask_2");
    static const int primeras[] = {3, 1, 2};
    return QStringLiteral("DTSDataPumpTask_%1").arg(paso <= 3 ? primeras[paso - 1] : paso);
}
QString Paso(int paso) { return QStringLiteral("DTSStep_") + Numero_Tarea(paso); }
QString Tarea(int paso) { return QStringLiteral("DTSTask_") + Numero_Tarea(paso); }

QString Staging(const char* tabla) { return QStringLiteral("tm_") + QString::fromLatin1(tabla).toLower(); }

// PASO00: the right to load checked first, then the staging tables (the owner's, one per file)
// emptied of any rows left in them.
QString Sql_Vacia()
{
    QString sql = QStringLiteral("SELECT kvl_valida_intercambio('Usted no posee acceso para cargar el inicio de día');\n");
    for (const CargaInicioDia& c : cargas_inicio_dia) sql += QStringLiteral("DELETE FROM %1;\n").arg(Staging(c.tabla));
    sql += QStringLiteral("DELETE FROM tm_pv_lote_acuse;\nDELETE FROM tm_pv_factura_repone;\nDELETE FROM tm_pv_factura_devuelta;\n");
    return sql;
}

// PASO28, run before PASO27: what the centre's signed manifest says of the store's own documents,
// staged as rows of this batch for the load to take with it: the end-of-day batches it consolidated,
// the annulments it did not take and the invoices it holds with a return. The lines travel as JSON
// arrays (a bound value is one text); each was checked when the manifest was read.
QString Sql_Avisos()
{
    return QStringLiteral(
        "WITH acuses AS (INSERT INTO tm_pv_lote_acuse (ID_LOTE_INICIO, ID_LOTE) "
        "                SELECT $1, a FROM jsonb_array_elements_text($2::jsonb) a), "
        "     devueltas AS (INSERT INTO tm_pv_factura_devuelta (ID_LOTE_INICIO, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, "
        "                                                       NUMERO_FACTURA) "
        "                   SELECT $1, split_part(d, '|', 1), split_part(d, '|', 2), split_part(d, '|', 3), "
        "                          split_part(d, '|', 4)::numeric "
        "                     FROM jsonb_array_elements_text($4::jsonb) d) "
        "INSERT INTO tm_pv_factura_repone (ID_LOTE_INICIO, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_CANCELO) "
        "SELECT $1, split_part(r, '|', 1), split_part(r, '|', 2), split_part(r, '|', 3), split_part(r, '|', 4)::numeric, "
        "       nullif(split_part(r, '|', 5), '')::timestamp "
        "  FROM jsonb_array_elements_text($3::jsonb) r");
}

QString Lista_Json(const QStringList& lista)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(lista)).toJson(QJsonDocument::Compact));
}

// PASO27: the database's own load empties the copies and moves the staged rows into them; a row
// a copy refuses is named by the machine's file and its line. With the batch's id and date it
// refuses a batch the store database already has, or an older one, and records the batch.
// A batch that withholds the parameter file (its manifest says so) keeps yesterday's parameters.
QString Sql_Aplica()
{
    return QStringLiteral("SELECT pv_inicio_dia_carga($1, nullif($2, ''), nullif($3, '')::timestamp, $4::boolean)");
}

QString Fecha_Lote(const QDateTime& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

}  // namespace

ResultadoTrabajo Ejecuta_PDV_Inicio_Dia(const ParametrosTrabajo& p)
{
    ResultadoTrabajo resultado;
    const QString maquina = p.nombre_maquina.trimmed();
    // The machine name starts every file name: one that could lead out of the work folder is refused.
    if (!Maquina_Valida(maquina)) {
        resultado.errores << QStringLiteral("Nombre de máquina no válido para el inicio de día: \"%1\"").arg(maquina);
        return resultado;
    }

    // Only the parameter file may be withheld: the load knows how to keep yesterday's rows of it alone.
    const QString parametros = maquina + QStringLiteral("_PV_PARAMETRO.Kvl");
    bool conserva_parametros = false;
    for (const QString& retenido : p.retenidos) {
        if (retenido.compare(parametros, Qt::CaseInsensitive) != 0) {
            resultado.errores << QStringLiteral("El lote de inicio de día retiene el archivo %1, que la tienda no puede conservar "
                                                "del día anterior; no se cargó.")
                                     .arg(retenido);
            return resultado;
        }
        conserva_parametros = true;
    }

    Trabajo trabajo(QStringLiteral("PDV_Inicio_Dia"), p.bitacora_dts);
    trabajo.Conexion_BD(conexion_tienda, QStringLiteral("SRV_PV"), p.bd, true);
    // A batch the centre signed loads as it is, control characters in its texts included: the
    // centre refuses them as they are written, and a row that held one before is the centre's to
    // correct, not a reason to keep every price and product of the day from the tills.
    for (int k = 0; k < cargas; ++k) {
        const CargaInicioDia& c = cargas_inicio_dia[k];
        const QString ruta = p.directorio_trabajo + maquina + QLatin1Char('_') + QLatin1String(c.tabla) + QStringLiteral(".Kvl");
        trabajo.Conexion_Archivo(primera_conexion_archivo + k, QString::fromLatin1(c.conexion), ruta,
                                 FormatoIntercambio{QString::fromLatin1(c.columnas).split(QLatin1Char(',')), {}, false});
    }
    for (int paso = 0; paso <= cargas + 1; ++paso) {
        trabajo.Paso(Paso(paso), Descripcion(paso), Tarea(paso));
        if (paso > 0 && paso <= cargas)
            trabajo.Precede(Paso(paso), Paso(paso - 1), paso == 1 ? Precedencia::Exito : Precedencia::Terminacion);
    }
    // The manifest's word on the store's documents is staged after the files, and the load waits for it.
    const QString paso_avisos = QStringLiteral("DTSStep_DTSExecuteSQLTask_3"), tarea_avisos = QStringLiteral("DTSTask_DTSExecuteSQLTask_3");
    trabajo.Paso(paso_avisos, Descripcion(cargas + 2), tarea_avisos);
    trabajo.Precede(paso_avisos, Paso(cargas), Precedencia::Terminacion);
    trabajo.Precede(Paso(cargas + 1), paso_avisos, Precedencia::Terminacion);
    trabajo.Tarea_SQL(Tarea(0), Descripcion(0), conexion_tienda, Sql_Vacia());
    for (int k = 0; k < cargas; ++k) {
        const CargaInicioDia& c = cargas_inicio_dia[k];
        QList<MapaColumna> mapas;
        const QStringList columnas = QString::fromLatin1(c.columnas).split(QLatin1Char(','));
        for (int n = 0; n < columnas.size(); ++n)
            mapas.append({QStringLiteral("Col%1").arg(n + 1, 3, 10, QLatin1Char('0')), columnas.at(n)});
        trabajo.Tarea_Carga(Tarea(k + 1), Descripcion(k + 1), primera_conexion_archivo + k, conexion_tienda,
                            Staging(c.tabla), mapas, QStringLiteral("LINEA_ARCHIVO"));
    }
    trabajo.Tarea_SQL(tarea_avisos, Descripcion(cargas + 2), conexion_tienda, Sql_Avisos(),
                      {p.id_lote, Lista_Json(p.acuses), Lista_Json(p.repuestas), Lista_Json(p.devueltas)});
    trabajo.Tarea_SQL(Tarea(cargas + 1), Descripcion(cargas + 1), conexion_tienda, Sql_Aplica(),
                      {maquina, p.id_lote, Fecha_Lote(p.fecha_lote), conserva_parametros ? QStringLiteral("true") : QStringLiteral("false")});

    resultado.exito = trabajo.Ejecuta();
    resultado.errores = trabajo.Errores();
    return resultado;
}

bool Ultimo_Lote_Cargado(const ParametrosBD& bd, QString* id_lote, QDateTime* fecha, QString* error)
{
    EnlaceBD e;
    if (!e.Conecta(bd, error)) return false;
    QString fallo;
    const QList<QStringList> filas =
        e.Filas(QStringLiteral("SELECT id_lote, to_char(fecha_lote, 'YYYY-MM-DD HH24:MI:SS') FROM pv_lote_cargado()"), {}, &fallo);
    if (!fallo.isEmpty()) {
        if (error) *error = fallo;
        return false;
    }
    *id_lote = filas.isEmpty() ? QString() : filas.first().value(0);
    *fecha = filas.isEmpty() ? QDateTime() : QDateTime::fromString(filas.first().value(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return true;
}
