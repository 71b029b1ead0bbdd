// The central end of day of one store machine: the job "SRV_Fin_Dia: <machine>" loads the sixteen
// exchange files of the machine's batch into the TM_FA_ staging tables and consolidates them with
// FA_Consolida_Lote, all in one transaction of the central database: a file that does not load,
// or a consolidation that fails, leaves nothing behind. A batch whose store and id were consolidated
// before is not loaded again, and one of another store's computer not at all.
#include "sync/Bitacora.h"
#include "sync/Trabajo.h"
#include "sync/Trabajos.h"

#include <QDir>
#include <QStringList>

namespace {

// One exchange file of the batch: its step, its connection, its name after the machine's, its
// staging table and the table's columns in the file's order; a file with a header row names its
// columns there, in `origen` (file column names, in file order), the others by position.
struct CargaFinDia {
    int numero;   // PASOnn, and the task's number
    int conexion;
    const char* nombre_conexion;
    const char* paso;   // the step's name
    const char* sufijo;
    const char* tabla;
    const char* columnas;
    const char* origen;   // nullptr: "Col001", "Col002"... by position
};

const CargaFinDia cargas_fin_dia[] = {
    {1, 2, "Cliente", "TM_PV_CLIENTE", "_TM_FA_CLIENTE.Kvl", "TM_FA_CLIENTE",
     "CODIGO_EMPRESA,NIT_CLIENTE,CODIGO_CLIENTE,NOMBRE_FACTURA,DIRECCION_FACTURA,TELEFONO_CLIENTE,EXENTO_IVA,IVA_EN_PRECIO,"
     "DESCUENTO_CLIENTE,CODIGO_MONEDA,CODIGO_NIVEL_PRECIO,PAGA_EN_CHEQUES",
     nullptr},
    {2, 3, "PVCuadre", "TM_FA_PUNTO_VENTA_CUADRE", "_TM_FA_PUNTO_VENTA_CUADRE.Kvl", "TM_FA_PUNTO_VENTA_CUADRE",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_PUNTO_VENTA,CODIGO_MONEDA,FECHA_LIQUIDACION,CORRELATIVO_CUADRE,EFECTIVO_REPORTADO,"
     "CHEQUE_REPORTADO,TC_REPORTADO,OTROS_REPORTADO,EFECTIVO_FISICO,CHEQUE_FISICO,TC_FISICO,OTROS_FISICO,"
     "GASTOS_ESPECIALES_FISICO,OBSERVACION,DESCUADRE,USUARIO_LIQUIDACION,MONTO_RECIBO_DIA",
     nullptr},
    {3, 4, "PVDeposito", "TM_FA_PUNTO_VENTA_DEPOSITO", "_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl", "TM_FA_PUNTO_VENTA_DEPOSITO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_PUNTO_VENTA,CODIGO_MONEDA,FECHA_LIQUIDACION,CORRELATIVO_CUADRE,CODIGO_BANCO,"
     "CODIGO_CUENTA,NUMERO_BOLETA,MONTO_EFECTIVO,MONTO_CHEQUES_PROPIOS,MONTO_CHEQUES_OTROS,TOTAL_DEPOSITO",
     nullptr},
    {4, 5, "SerieCorrelativo", "TM_FA_SERIE_CORRELATIVO", "_TM_FA_SERIE_CORRELATIVO.Kvl", "TM_FA_SERIE_CORRELATIVO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,CODIGO_SERIE,SECUENCIA,NUMERO_INI,NUMERO_ACT,NUMERO_FIN,AVISO_CANT_FALTA,"
     "NUMERO_AUTORIZACION,USUARIO_CREACION,FECHA_CREACION,ESTADO_CORRELATIVO",
     nullptr},
    {5, 6, "FacturaENC", "TM_FA_FACTURA_ENC", "_TM_FA_FACTURA_ENC.Kvl", "TM_FA_FACTURA_ENC",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_PUNTO_VENTA,CODIGO_SERIE,NUMERO_FACTURA,FECHA_FACTURA,"
     "ESTADO_FACTURA,USUARIO_CREACION,FECHA_CREACION,USUARIO_AUTORIZACION,FECHA_AUTORIZACION,PORCENTAJE_IVA,"
     "DESCUENTO_CLIENTE,DESCUENTO_DISPOSITIVO,DESCUENTO_TRANSACCION,NIT_CLIENTE,CODIGO_CLIENTE,CODIGO_NIVEL_PRECIO,"
     "CODIGO_VENDEDOR,CODIGO_MONEDA,TASA_CLIENTE,TASA_MONEDA_BASE,TASA_DOLAR,MONTO_BRUTO,MONTO_DESCUENTO_P,"
     "MONTO_DESCUENTO_C,MONTO_NETO,MONTO_IVA,MONTO_TOTAL,MONTO_EFECTIVO,MONTO_CHEQUE,MONTO_TC,MONTO_OTROS,"
     "MONTO_DEVOLUCION,CORR_IMPRESION,VALOR_MOTIVO,OBS_CANCELACION,USUARIO_CANCELO,FECHA_CANCELO,NOMBRE_FACTURA,"
     "DIRECCION_FACTURA,CORRELATIVO_CUADRE",
     nullptr},
    {6, 7, "FacturaOBS", "TM_FA_FACTURA_OBS", "_TM_FA_FACTURA_OBS.Kvl", "TM_FA_FACTURA_OBS",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,OBSERVACION_FACTURA", nullptr},
    {7, 8, "FacturaDescuento", "TM_FA_FACTURA_DESCUENTO", "_TM_FA_FACTURA_DESCUENTO.Kvl", "TM_FA_FACTURA_DESCUENTO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_DESCUENTO", nullptr},
    {8, 9, "FacturaOtros", "TM_FA_FACTURA_OTROS", "_TM_FA_FACTURA_OTROS.Kvl", "TM_FA_FACTURA_OTROS",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_TIPO_PAGO,SECUENCIA_OTRO,LLAVE1,LLAVE2,LLAVE3,LLAVE4,MONTO_OTRO",
     nullptr},
    {9, 10, "FacturaCheque", "TM_FA_FACTURA_CHEQUE", "_TM_FA_FACTURA_CHEQUE.Kvl", "TM_FA_FACTURA_CHEQUE",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_BANCO,SERIE_CHEQUE,NUMERO_CHEQUE,FECHA_CHEQUE,MONTO_CHEQUE",
     nullptr},
    {10, 11, "FacturaDET", "TM_FA_FACTURA_DET", "_TM_FA_FACTURA_DET.Kvl", "TM_FA_FACTURA_DET",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_PRODUCTO,CODIGO_UM,CORR_INGRESO,CANTIDAD_UM,CANTIDAD_ST,"
     "RESERVA_ST,PRECIO_UM,DESCUENTO_PRODUCTO,PRECIO_UM_NETO,PRECIO_UM_IVA,VALOR_BRUTO,VALOR_DESCUENTO_P,"
     "VALOR_DESCUENTO_C,VALOR_NETO,VALOR_IVA,VALOR_TOTAL",
     nullptr},
    {11, 12, "FacturaReserva", "TM_FA_FACTURA_RESERVA", "_TM_FA_FACTURA_RESERVA.Kvl", "TM_FA_FACTURA_RESERVA",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,CODIGO_UM,RESERVA_UM,"
     "RESERVA_ST",
     nullptr},
    {12, 13, "FacturaDevolucion", "TM_FA_FACTURA_DEVOLUCION", "_TM_FA_FACTURA_DEVOLUCION.Kvl", "TM_FA_FACTURA_DEVOLUCION",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,FECHA_DEVOLUCION,CODIGO_CLIENTE,CODIGO_PRODUCTO,CODIGO_UM,"
     "CODIGO_BODEGA,CODIGO_UBICA,CODIGO_NIVEL_PRECIO,CODIGO_MONEDA,CANTIDAD_UM,VALOR_MOTIVO,TASA_CLIENTE,"
     "TASA_MONEDA_BASE,TASA_DOLAR,PORCENTAJE_APLICADO",
     nullptr},
    {13, 14, "FacturaDETSubcodigo", "TM_FA_FACTURA_DET_SUBCODIGO", "_TM_FA_FACTURA_DET_SUBCODIGO.Kvl",
     "TM_FA_FACTURA_DET_SUBCODIGO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_PRODUCTO,CODIGO_UM,SUBCODIGO_PRODUCTO,CANTIDAD_UM",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_PRODUCTO,CODIGO_UM,SUBCODIGO_PRODUCTO,CANTIDAD_UM"},
    {14, 16, "FacturaReserva_Subcodigo", "TM_FA_FACTURA_RESERVA_SUBCODIGO", "_TM_FA_FACTURA_RESERVA_SUBCODIGO.Kvl",
     "TM_FA_FACTURA_RESERVA_SUBCODIGO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,CODIGO_UM,"
     "SUBCODIGO_PRODUCTO,RESERVA_UM,RESERVA_ST",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,CODIGO_UM,"
     "SUBCODIGO_PRODUCTO,RESERVA_UM,RESERVA_ST"},
    {15, 15, "FacturaDevolucion_Subcodigo", "TM_FA_FACTURA_DEVOLUCION_SUBCODIGO", "_TM_FA_FACTURA_DEVOLUCION_SUBCODIGO.Kvl",
     "TM_FA_FACTURA_DEVOLUCION_SUBCODIGO",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,FECHA_DEVOLUCION,CODIGO_CLIENTE,CODIGO_PRODUCTO,CODIGO_UM,"
     "CODIGO_BODEGA,CODIGO_UBICA,SUBCODIGO_PRODUCTO,CANTIDAD_UM",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,FECHA,CODIGO_CLIENTE,CODIGO_PRODUCTO,CODIGO_UM,CODIGO_BODEGA,"
     "CODIGO_UBICA,SUBCODIGO_PRODUCTO,CANTIDAD_UM"},
    {16, 17, "FacturaTC", "TM_FA_FACTURA_TC", "_TM_FA_FACTURA_TC.Kvl", "TM_FA_FACTURA_TC",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,NUMERO_TC,VENCIMIENTO_TC,CODIGO_EMISOR,NUMERO_AUTORIZACION,MONTO_TC",
     nullptr},
};

// The file's columns and the load's maps: by the names of the header row, or "Col001"... by
// position; no quote mask, so a field loads quoted or bare.
void Formato(const CargaFinDia& c, FormatoIntercambio* f, QList<MapaColumna>* mapas)
{
    const QStringList destino = QString::fromLatin1(c.columnas).split(QLatin1Char(','));
    f->encabezado = c.origen != nullptr;
    f->columnas = c.origen ? QString::fromLatin1(c.origen).split(QLatin1Char(',')) : QStringList{};
    for (qsizetype k = 0; k < destino.size(); ++k) {
        if (!c.origen) f->columnas << QStringLiteral("Col%1").arg(k + 1, 3, 10, QLatin1Char('0'));
        mapas->append({f->columnas.at(k), destino.at(k)});
    }
}

// The batch as the central database recorded it, or empty when it has not consolidated it: the
// batch of its store and id, whichever of the store's computers sent it. The same connection asks
// before the job and after it; one the server dropped meanwhile is opened again.
QStringList Lote_Consolidado(EnlaceBD& e, const ParametrosTrabajo& p, QString* error)
{
    const QString sql = QStringLiteral("SELECT to_char(L.FECHA_CONSOLIDACION, 'YYYY-MM-DD HH24:MI:SS'), L.FACTURAS, L.CLIENTES_NUEVOS, "
                                       "L.CUADRES, L.DEPOSITOS, coalesce(L.OBSERVACIONES, '') FROM fa_lote_tienda($1, $2, $3, $4) t "
                                       "JOIN FA_LOTE_CONSOLIDADO L ON L.CODIGO_EMPRESA = t.empresa AND L.CODIGO_SUCURSAL = t.sucursal "
                                       "AND L.ID_LOTE = btrim($2)");
    const QList<QVariant> valores{p.nombre_maquina, p.id_lote, p.empresa_destino, p.sucursal_destino};
    const bool abierta = e.Conectado();
    if (!abierta && !e.Conecta(p.bd, error)) return {};
    QList<QStringList> filas = e.Filas(sql, valores, error);
    if (abierta && !e.Conectado()) {
        error->clear();
        if (!e.Conecta(p.bd, error)) return {};
        filas = e.Filas(sql, valores, error);
    }
    return filas.value(0);
}

// The batch as recorded before the job, or empty when it must be loaded. A batch its store signed
// is of a computer of that store: one of another store's is refused before anything is loaded. A
// computer the centre did not know becomes the store's with the batch's consolidation, or here
// when the batch is one the centre has (a resend from a computer the store renamed; the run log
// says so).
QStringList Lote_Previo(EnlaceBD& e, const ParametrosTrabajo& p, QString* error)
{
    if (p.empresa_destino.trimmed().isEmpty() && p.sucursal_destino.trimmed().isEmpty()) return Lote_Consolidado(e, p, error);
    const bool abierta = e.Conectado();
    if (!abierta && !e.Conecta(p.bd, error)) return {};
    if (!e.Inicia(error)) {
        // A session kept from the run's earlier batch that the server dropped meanwhile.
        if (!abierta || e.Conectado()) return {};
        error->clear();
        if (!e.Conecta(p.bd, error) || !e.Inicia(error)) return {};
    }
    const QString nota = e.Valor(QStringLiteral("SELECT FA_Registra_Maquina_Lote($1, $2, $3, $4)"),
                                 {p.nombre_maquina, p.id_lote, p.empresa_destino, p.sucursal_destino}, error)
                             .toString();
    const QStringList previo = error->isEmpty() ? Lote_Consolidado(e, p, error) : QStringList{};
    if (previo.isEmpty() || !error->isEmpty()) {
        e.Deshace();
        return {};
    }
    if (!e.Confirma(error)) return {};
    if (!nota.isEmpty()) Bitacora_Escribe(nota);
    return previo;
}

}  // namespace

QList<CargaLoteFinDia> Cargas_Lote_Fin_Dia()
{
    QList<CargaLoteFinDia> r;
    for (const CargaFinDia& c : cargas_fin_dia) r.append({c.sufijo, c.tabla, c.columnas});
    return r;
}

ResultadoTrabajo Ejecuta_SRV_Fin_Dia(const ParametrosTrabajo& p)
{
    ResultadoTrabajo r;
    const QString maquina = p.nombre_maquina.trimmed();
    if (maquina.isEmpty() || p.id_lote.trimmed().isEmpty()) {
        r.errores << QStringLiteral("No se indicó la máquina o el lote del fin de día a cargar");
        return r;
    }
    QString error;
    // The run's session when it keeps one: the batch's checks, its load and its consolidation then
    // find the server's caches warm from the batch before.
    const std::shared_ptr<EnlaceBD> sesion = p.sesion ? p.sesion : std::make_shared<EnlaceBD>();
    EnlaceBD& lotes = *sesion;
    const QStringList previo = Lote_Previo(lotes, p, &error);
    if (!error.isEmpty()) {
        r.errores << QStringLiteral("No se cargó el lote %1 de %2: %3").arg(p.id_lote.trimmed(), maquina, error);
        return r;
    }
    if (!previo.isEmpty()) {
        Bitacora_Escribe(QStringLiteral("El lote %1 de %2 ya fue consolidado el %3: no se carga de nuevo")
                             .arg(p.id_lote.trimmed(), maquina, previo.value(0)));
        r.exito = true;
        return r;
    }

    Trabajo t(QStringLiteral("SRV_Fin_Dia: ") + maquina, p.bitacora_dts);
    // One transaction for the whole batch: it is consolidated whole or not at all.
    t.Conexion_BD(1, QStringLiteral("SERVIDOR"), p.bd, true, sesion);
    // A till refuses control characters in what is typed into it, but takes a remark as typed.
    t.Textos_Sin_Controles({QStringLiteral("OBSERVACION"), QStringLiteral("OBSERVACION_FACTURA")});
    t.Tarea_SQL(QStringLiteral("DTSTask_DTSExecuteSQLTask_1"), QStringLiteral("PASO00"), 1,
                QStringLiteral("SELECT FA_Inicializa_Temporales()"));
    QString anterior = QStringLiteral("INICIALIZA_TABLAS_TEMPORALES");
    t.Paso(anterior, QStringLiteral("PASO00"), QStringLiteral("DTSTask_DTSExecuteSQLTask_1"));

    const QDir carpeta(p.directorio_trabajo);
    for (const CargaFinDia& c : cargas_fin_dia) {
        FormatoIntercambio f;
        QList<MapaColumna> mapas;
        Formato(c, &f, &mapas);
        t.Conexion_Archivo(c.conexion, QString::fromLatin1(c.nombre_conexion), carpeta.filePath(maquina + QLatin1String(c.sufijo)),
                           f);
        const QString tarea = QStringLiteral("DTSTask_DTSDataPumpTask_%1").arg(c.numero);
        const QString descripcion = QStringLiteral("PASO%1").arg(c.numero, 2, 10, QLatin1Char('0'));
        // Each row's line, for the consolidation to name when it refuses the row.
        t.Tarea_Carga(tarea, descripcion, c.conexion, 1, QString::fromLatin1(c.tabla), mapas, QStringLiteral("LINEA_ARCHIVO"));
        t.Paso(QString::fromLatin1(c.paso), descripcion, tarea);
        t.Precede(QString::fromLatin1(c.paso), anterior, Precedencia::Exito);
        anterior = QString::fromLatin1(c.paso);
    }

    // Clients, ranges, invoices, closings, deposits, posting and returns, then the staging
    // tables emptied: the database's one entry point, which records the batch. The store the
    // batch is from, when known, is what its rows are checked against; else the machine's branch.
    const QString empresa = p.empresa_destino.trimmed();
    const QString sucursal = p.sucursal_destino.trimmed();
    if (empresa.isEmpty() && sucursal.isEmpty())
        t.Tarea_SQL(QStringLiteral("DTSTask_DTSExecuteSQLTask_2"), QStringLiteral("PASO17"), 1,
                    QStringLiteral("SELECT FA_Consolida_Lote($1, $2)"), {maquina, p.id_lote.trimmed()});
    else
        // The start of day the store worked under, as its signed manifest names it.
        t.Tarea_SQL(QStringLiteral("DTSTask_DTSExecuteSQLTask_2"), QStringLiteral("PASO17"), 1,
                    QStringLiteral("SELECT FA_Consolida_Lote($1, $2, $3, $4, nullif($5, ''))"),
                    {maquina, p.id_lote.trimmed(), empresa, sucursal, p.inicio_dia.trimmed()});
    t.Paso(QStringLiteral("CONSOLIDACION_LOTE"), QStringLiteral("PASO17"), QStringLiteral("DTSTask_DTSExecuteSQLTask_2"));
    t.Precede(QStringLiteral("CONSOLIDACION_LOTE"), anterior, Precedencia::Exito);

    r.exito = t.Ejecuta();
    r.errores = t.Errores();
    if (!r.exito) return r;

    const QStringList lote = Lote_Consolidado(lotes, p, &error);
    if (lote.isEmpty()) {
        r.exito = false;
        r.errores << QStringLiteral("El lote %2 de %1 no quedó registrado en la central%3")
                         .arg(maquina, p.id_lote.trimmed(), error.isEmpty() ? QString() : QStringLiteral(": ") + error);
        return r;
    }
    Bitacora_Escribe(QStringLiteral("Lote %1 de %2 consolidado: %3 facturas, %4 clientes nuevos, %5 cuadres y %6 depósitos")
                         .arg(p.id_lote.trimmed(), maquina, lote.value(1), lote.value(2), lote.value(3), lote.value(4)));
    for (const QString& nota : lote.value(5).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) Bitacora_Escribe(nota);
    return r;
}
