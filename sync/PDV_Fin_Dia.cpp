// The store's end of day: the job "PDV_Fin_Dia" writes the sixteen exchange files of the rows the
// store has not yet sent, and Marca_Enviados marks those rows sent once the batch has been carried.
// The rows are fixed once, before the first file, as the batch's keys in the store database
// (PV_Lote_Prepara); every file reads them through those keys, and the marking marks exactly them.
#include "sync/Bitacora.h"
#include "sync/Trabajo.h"
#include "sync/Trabajos.h"

#include <QDir>
#include <QStringList>

namespace {

// One exchange file of the job: its step, its connection, its name after the machine's, the store
// function that returns its rows, and its columns with their quote mask.
struct ArchivoFinDia {
    int numero;            // step PASOnn and task/step number
    int conexion;
    const char* nombre_conexion;
    const char* sufijo;
    const char* funcion;   // called with the batch id
    const char* columnas;
    const char* comillas;
    bool encabezado;
};

// In the order the steps run; the card-payment file, the central office's sign that a store's
// batch has arrived, is the last.
const ArchivoFinDia archivos_fin_dia[] = {
    {1, 2, "Cliente", "_TM_FA_CLIENTE.Kvl", "PV_Fin_Dia_Cliente($1)",
     "Expr1,Expr2,CODIGO_CLIENTE,NOMBRE_FACTURA,DIRECCION_FACTURA,TELEFONO_CLIENTE,EXENTO_IVA,IVA_EN_PRECIO,"
     "DESCUENTO_CLIENTE,Expr3,Expr4,PAGA_EN_CHEQUES",
     "110111110111", false},
    {2, 3, "PVCuadre", "_TM_FA_PUNTO_VENTA_CUADRE.Kvl", "PV_Fin_Dia_Cuadre($1)",
     "Expr1,Expr2,Expr3,Expr4,FECHA_LIQUIDACION,CORRELATIVO_CUADRE,EFECTIVO_REPORTADO,CHEQUE_REPORTADO,TC_REPORTADO,"
     "OTROS_REPORTADO,EFECTIVO_FISICO,CHEQUE_FISICO,TC_FISICO,OTROS_FISICO,GASTOS_ESPECIALES_FISICO,OBSERVACION,"
     "DESCUADRE,USUARIO_LIQUIDACION,MONTO_RECIBO_DIA",
     "1111000000000001010", false},
    {3, 4, "PVDeposito", "_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl", "PV_Fin_Dia_Deposito($1)",
     "Expr1,Expr2,Expr3,Expr4,FECHA_LIQUIDACION,CORRELATIVO_CUADRE,Expr5,Expr6,Expr7,MONTO_EFECTIVO,"
     "MONTO_CHEQUES_PROPIOS,MONTO_CHEQUES_OTROS,TOTAL_DEPOSITO",
     "1111001110000", false},
    // The whole range table every time: no batch key.
    {4, 5, "Correlativos", "_TM_FA_SERIE_CORRELATIVO.Kvl", "PV_Fin_Dia_Correlativo()",
     "Expr1,Expr2,Expr3,SECUENCIA,NUMERO_INI,NUMERO_ACT,NUMERO_FIN,AVISO_CANT_FALTA,NUMERO_AUTORIZACION,"
     "USUARIO_CREACION,FECHA_CREACION,ESTADO_CORRELATIVO",
     "111000001101", false},
    {5, 6, "FacturaENC", "_TM_FA_FACTURA_ENC.Kvl", "PV_Fin_Dia_Factura_Enc($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3,Expr4,NUMERO_FACTURA,FECHA_FACTURA,ESTADO_FACTURA,USUARIO_CREACION,"
     "FECHA_CREACION,USUARIO_AUTORIZACION,FECHA_AUTORIZACION,PORCENTAJE_IVA,DESCUENTO_CLIENTE,DESCUENTO_DISPOSITIVO,"
     "DESCUENTO_TRANSACCION,Expr5,CODIGO_CLIENTE,Expr6,Expr7,Expr8,TASA_CLIENTE,TASA_MONEDA_BASE,TASA_DOLAR,"
     "MONTO_BRUTO,MONTO_DESCUENTO_P,MONTO_DESCUENTO_C,MONTO_NETO,MONTO_IVA,MONTO_TOTAL,MONTO_EFECTIVO,MONTO_CHEQUE,"
     "MONTO_TC,MONTO_OTROS,MONTO_DEVOLUCION,CORR_IMPRESION,VALOR_MOTIVO,OBS_CANCELACION,USUARIO_CANCELO,"
     "FECHA_CANCELO,NOMBRE_FACTURA,DIRECCION_FACTURA,CORRELATIVO_CUADRE",
     "1101100110100000101110000000000000001110110", false},
    {6, 7, "FacturaOBS", "_TM_FA_FACTURA_OBS.Kvl", "PV_Fin_Dia_Factura_Obs($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,OBSERVACION_FACTURA", "1101", false},
    {7, 11, "FacturaDescuento", "_TM_FA_FACTURA_DESCUENTO.Kvl", "PV_Fin_Dia_Factura_Descuento($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3", "1101", false},
    {8, 9, "FacturaOtros", "_TM_FA_FACTURA_OTROS.Kvl", "PV_Fin_Dia_Factura_Otros($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3,SECUENCIA_OTRO,LLAVE1,LLAVE2,LLAVE3,LLAVE4,MONTO_OTRO", "1101011110", false},
    {9, 12, "FacturaCheque", "_TM_FA_FACTURA_CHEQUE.Kvl", "PV_Fin_Dia_Factura_Cheque($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3,Expr4,NUMERO_CHEQUE,FECHA_CHEQUE,MONTO_CHEQUE", "11011000", false},
    {10, 13, "FacturaDET", "_TM_FA_FACTURA_DET.Kvl", "PV_Fin_Dia_Factura_Det($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3,Expr4,CORR_INGRESO,CANTIDAD_UM,CANTIDAD_ST,RESERVA_ST,PRECIO_UM,"
     "DESCUENTO_PRODUCTO,PRECIO_UM_NETO,PRECIO_UM_IVA,VALOR_BRUTO,VALOR_DESCUENTO_P,VALOR_DESCUENTO_C,VALOR_NETO,"
     "VALOR_IVA,VALOR_TOTAL",
     "1101100000000000000", false},
    {11, 14, "FacturaReserva", "_TM_FA_FACTURA_RESERVA.Kvl", "PV_Fin_Dia_Factura_Reserva($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3,Expr4,Expr5,Expr6,RESERVA_UM,RESERVA_ST", "110111100", false},
    {12, 15, "FacturaDevolucion", "_TM_FA_FACTURA_DEVOLUCION.Kvl", "PV_Fin_Dia_Factura_Devolucion($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,FECHA,CODIGO_CLIENTE,Expr3,Expr4,Expr5,Expr6,Expr7,Expr8,CANTIDAD_UM,Expr9,"
     "TASA_CLIENTE,TASA_MONEDA_BASE,TASA_DOLAR,PORC_APLICABLE",
     "11000111111010000", false},
    {13, 16, "FacturaDET_SC", "_TM_FA_FACTURA_DET_SUBCODIGO.Kvl", "PV_Fin_Dia_Factura_Det_Subcodigo($1)",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_PRODUCTO,CODIGO_UM,SUBCODIGO_PRODUCTO,CANTIDAD_UM",
     "1101110", true},
    {14, 17, "FacturaReserva_SC", "_TM_FA_FACTURA_RESERVA_SUBCODIGO.Kvl", "PV_Fin_Dia_Factura_Reserva_Subcodigo($1)",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,CODIGO_BODEGA,CODIGO_UBICA,CODIGO_PRODUCTO,CODIGO_UM,"
     "SUBCODIGO_PRODUCTO,RESERVA_UM,RESERVA_ST",
     "1101111100", true},
    {15, 18, "FacturaDevolucion_SC", "_TM_FA_FACTURA_DEVOLUCION_SUBCODIGO.Kvl",
     "PV_Fin_Dia_Factura_Devolucion_Subcodigo($1)",
     "CODIGO_EMPRESA,CODIGO_SUCURSAL,SECUENCIA_INGRESO,FECHA,CODIGO_CLIENTE,CODIGO_PRODUCTO,CODIGO_UM,CODIGO_BODEGA,"
     "CODIGO_UBICA,SUBCODIGO_PRODUCTO,CANTIDAD_UM",
     "11000111110", true},
    {16, 19, "FacturaTC", "_TM_FA_FACTURA_TC.Kvl", "PV_Fin_Dia_Factura_TC($1)",
     "Expr1,Expr2,SECUENCIA_INGRESO,Expr3,Expr4,Expr5,NUMERO_AUTORIZACION,MONTO_TC", "11011100", false},
};

QString Paso_Archivo(int numero) { return QStringLiteral("DTSStep_DTSDataPumpTask_%1").arg(numero); }

// Fixes the batch's rows in one snapshot of the store database; the vouchers it holds back go to
// the run log.
bool Prepara_Lote(const ParametrosTrabajo& p, QString* error)
{
    // The batches' lock, taken on a connection of its own before the snapshot and held until the
    // batch is fixed: a till's annulment still running is then either in it or, once the batch is
    // fixed, refused. An annulment that does not end soon makes the end of day give up, naming it.
    EnlaceBD cerrojo, e;
    if (!cerrojo.Conecta(p.bd, error) || !cerrojo.Inicia(error)
        || !cerrojo.Ejecuta(QStringLiteral("SELECT PV_Lote_Bloquea()"), {}, error))
        return false;
    if (!e.Conecta(p.bd, error) || !e.Inicia_Instantanea(error)) return false;
    QString fallo;
    const QList<QStringList> retenidos =
        e.Filas(QStringLiteral("SELECT m FROM PV_Lote_Prepara($1, $2) m"), {p.id_lote, p.nombre_maquina.trimmed()}, &fallo);
    if (!fallo.isEmpty() || !e.Confirma(&fallo)) {
        e.Deshace();
        if (error) *error = fallo;
        return false;
    }
    cerrojo.Deshace();
    for (const QStringList& r : retenidos) Bitacora_Escribe(r.value(0));
    return true;
}

}  // namespace

ResultadoTrabajo Ejecuta_PDV_Fin_Dia(const ParametrosTrabajo& p)
{
    ResultadoTrabajo r;
    if (p.id_lote.trimmed().isEmpty()) {
        r.errores << QStringLiteral("No se indicó el lote del fin de día");
        return r;
    }
    QString error;
    if (!Prepara_Lote(p, &error)) {
        r.errores << QStringLiteral("No se pudo preparar el lote de fin de día %1: %2").arg(p.id_lote, error);
        return r;
    }

    // The start of day the store works under names the batch (its manifest's INICIO_DIA): the
    // centre judges the ranges and invoice numbers against what that start of day sent. Read on
    // both sides of the files, so that a load meanwhile is never named for ranges written before it.
    QDateTime cargado;
    if (!Ultimo_Lote_Cargado(p.bd, &r.inicio_dia, &cargado, &error)) {
        r.errores << QStringLiteral("No se pudo leer el último inicio de día cargado en la tienda: %1").arg(error);
        return r;
    }

    Trabajo t(QStringLiteral("PDV_Fin_Dia"), p.bitacora_dts);
    t.Permisos_Archivos(p.permisos_archivos);
    t.Conexion_BD(1, QStringLiteral("SRV_PV"), p.bd);
    const QDir carpeta(p.directorio_trabajo);
    QString anterior;
    for (const ArchivoFinDia& a : archivos_fin_dia) {
        const FormatoIntercambio f{QString::fromLatin1(a.columnas).split(QLatin1Char(',')), QString::fromLatin1(a.comillas),
                                   a.encabezado};
        t.Conexion_Archivo(a.conexion, QString::fromLatin1(a.nombre_conexion),
                           carpeta.filePath(p.nombre_maquina.trimmed() + QLatin1String(a.sufijo)), f);
        const QString tarea = QStringLiteral("DTSTask_DTSDataPumpTask_%1").arg(a.numero);
        const QString paso = QStringLiteral("PASO%1").arg(a.numero, 2, 10, QLatin1Char('0'));
        const QString funcion = QString::fromLatin1(a.funcion);
        t.Tarea_Exporta(tarea, paso, 1, QStringLiteral("SELECT * FROM ") + funcion, a.conexion,
                        funcion.contains(QLatin1String("$1")) ? QList<QVariant>{p.id_lote} : QList<QVariant>{});
        t.Paso(Paso_Archivo(a.numero), paso, tarea);
        // Each file is written after the one before has ended, whatever its result: a failed file
        // fails the job, which then sends and marks nothing.
        if (!anterior.isEmpty()) t.Precede(Paso_Archivo(a.numero), anterior, Precedencia::Terminacion);
        anterior = Paso_Archivo(a.numero);
    }
    r.exito = t.Ejecuta();
    r.errores = t.Errores();
    QString despues;
    if (!Ultimo_Lote_Cargado(p.bd, &despues, &cargado, &error)) {
        r.exito = false;
        r.errores << QStringLiteral("No se pudo leer el último inicio de día cargado en la tienda: %1").arg(error);
    } else if (despues != r.inicio_dia) {
        r.exito = false;
        r.errores << QStringLiteral("La tienda cargó el inicio de día %1 mientras se escribía el fin de día del lote %2: no se "
                                    "envía; la próxima ejecución lo escribe de nuevo")
                         .arg(despues, p.id_lote);
    }
    for (const ArchivoFinDia& a : archivos_fin_dia) {
        const ResultadoPaso* paso = t.Resultado(Paso_Archivo(a.numero));
        if (paso && paso->estado == EstadoPaso::Exito) r.archivos << p.nombre_maquina.trimmed() + QLatin1String(a.sufijo);
    }
    return r;
}

namespace {

// The batch id a store function answers, empty for none.
// One value of a batch function on a connection of its own; false with *error when it failed.
bool Valor_Lote(const ParametrosBD& bd, const QString& sql, const QList<QVariant>& valores, QVariant* valor, QString* error)
{
    EnlaceBD e;
    if (!e.Conecta(bd, error)) return false;
    QString fallo;
    *valor = e.Valor(sql, valores, &fallo);
    if (fallo.isEmpty()) return true;
    if (error) *error = fallo;
    return false;
}

bool Id_Lote(const ParametrosBD& bd, const QString& funcion, QString* id_lote, QString* error)
{
    QVariant id;
    if (!Valor_Lote(bd, QStringLiteral("SELECT ") + funcion + QStringLiteral("()"), {}, &id, error)) return false;
    if (id_lote) *id_lote = id.isNull() ? QString() : id.toString();
    return true;
}

}  // namespace

bool Lote_Sin_Marcar(const ParametrosBD& bd, QString* id_lote, QString* error)
{
    return Id_Lote(bd, QStringLiteral("PV_Lote_Pendiente"), id_lote, error);
}

bool Ultimo_Lote(const ParametrosBD& bd, QString* id_lote, QString* error)
{
    return Id_Lote(bd, QStringLiteral("PV_Lote_Ultimo"), id_lote, error);
}

bool Lote_Sin_Acuse(const ParametrosBD& bd, QString* id_lote, QString* error)
{
    return Id_Lote(bd, QStringLiteral("PV_Lote_Sin_Acuse"), id_lote, error);
}

bool Lote_Acusado(const ParametrosBD& bd, const QString& id_lote, bool* acusado, QString* error)
{
    QVariant v;
    if (!Valor_Lote(bd, QStringLiteral("SELECT PV_Lote_Acusado($1)"), {id_lote}, &v, error)) return false;
    *acusado = v.toString() == QLatin1String("t") || v.toString() == QLatin1String("true");
    return true;
}

bool Avisos_Inicio_Dia(const ParametrosBD& bd, const QString& id_inicio, QString* error)
{
    EnlaceBD e;
    if (!e.Conecta(bd, error)) return false;
    QString fallo;
    const QList<QStringList> lineas = e.Filas(QStringLiteral("SELECT m FROM PV_Inicio_Dia_Avisos($1) m"), {id_inicio}, &fallo);
    if (!fallo.isEmpty()) {
        if (error) *error = fallo;
        return false;
    }
    for (const QStringList& l : lineas) Bitacora_Escribe(l.value(0));
    return true;
}

bool Reabre_Lote(const ParametrosBD& bd, const QString& id_lote, QString* error)
{
    EnlaceBD e;
    if (!e.Conecta(bd, error)) return false;
    return e.Ejecuta(QStringLiteral("SELECT PV_Lote_Reabre($1)"), {id_lote}, error);
}

bool Marca_Enviados(const ParametrosBD& bd, const QString& id_lote, QString* error)
{
    QVariant filas;
    if (!Valor_Lote(bd, QStringLiteral("SELECT PV_Lote_Marca($1)"), {id_lote}, &filas, error)) return false;
    Bitacora_Escribe(QStringLiteral("Lote %1: %2 registro(s) marcado(s) como enviados").arg(id_lote, filas.toString()));
    return true;
}
