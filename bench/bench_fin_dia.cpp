// The central end of day at scale: TIENDAS store batches of FACTURAS invoices of LINEAS lines,
// written as the stores write them, consolidated by the mode-4 job (one call of the builder per
// store machine, as the driver makes them), beside the same files loaded with plain COPY into
// tables of text columns, and beside a reference that writes the same end state with plain
// statements (as the server's superuser, triggers off), in the same run.
//   kvl_bench_fin_dia SOCKET BASE USUARIO SUPERUSUARIO TIENDAS FACTURAS LINEAS CARPETA
//   (the login's password: PGPASSWORD; the superuser enters by peer)
#include "frame/db/EnlaceBD.h"
#include "sync/Bitacora.h"
#include "sync/Trabajos.h"
#include "tests/support/ArchivosFinDia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

QString Maquina(int tienda) { return QStringLiteral("CAJA-%1").arg(tienda, 2, 10, QLatin1Char('0')); }
// The store's till, on its machine and series (bench/fin_dia makes them).
QString Caja(int tienda) { return QStringLiteral("C%1").arg(tienda, 2, 10, QLatin1Char('0')); }
QString Serie(int tienda) { return QStringLiteral("S%1").arg(tienda, 2, 10, QLatin1Char('0')); }
// The reference writes the same invoices under series R01, R02...
QString Serie_Referencia(int tienda) { return QStringLiteral("R%1").arg(tienda, 2, 10, QLatin1Char('0')); }

// The demo's goods sold in unit UNI without subcodes; an invoice holds a product once.
const char* const productos[] = {"CAM002", "CAM004", "CAM005", "PAN002", "PAN003",
                                 "PAN004", "PAN005", "TEN001", "TEN002", "TEN003"};
constexpr int maximo_lineas = int(std::size(productos));

// One store's day: its range, its closing and its invoices to the walk-in client 2, each of
// `lineas` lines of different products.
bool Escribe_Tienda(const QString& carpeta, int tienda, int facturas, int lineas, QString* error)
{
    const QVariant nulo;
    QList<QList<QVariant>> encabezados, detalle;
    for (int f = 1; f <= facturas; ++f) {
        double total = 0;
        for (int l = 1; l <= lineas; ++l) {
            const int precio = 50 + (f + l) % 7 * 10;
            detalle << Linea_Tienda(f, productos[(f + l) % maximo_lineas], l, 1, precio);
            total += precio * 1.12;
        }
        encabezados << Factura_Tienda(Serie(tienda), f, f, "F", "CF", 2, total, tienda, Caja(tienda));
    }
    const QDateTime cierre(QDate(2026, 3, 2), QTime(18, 30));
    return Escribe_Archivos_Tienda(
        carpeta, Maquina(tienda),
        {{QStringLiteral("_TM_FA_SERIE_CORRELATIVO.Kvl"),
          {{QStringLiteral("01"), QStringLiteral("01"), Serie(tienda), 1, 1, facturas, 999999, 100, QString(QStringLiteral("BANCO-") + Serie(tienda)),
            QStringLiteral("administrador"), cierre, QStringLiteral("A")}}},
         {QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl"),
          {{QStringLiteral("01"), QStringLiteral("01"), Caja(tienda), QStringLiteral("GTQ"), cierre, tienda, 0, 0, 0, 0, 0,
            0, 0, 0, 0, nulo, 0, QStringLiteral("cajero"), 0}}},
         {QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), encabezados},
         {QStringLiteral("_TM_FA_FACTURA_DET.Kvl"), detalle}},
        error);
}

// The baseline table of a file, in the login's schema bench: as many text columns as the file has.
QString Tabla_Copia(const ArchivoTienda& a)
{
    return QStringLiteral("bench.copia") + QString::fromLatin1(a.sufijo).section(QLatin1Char('.'), 0, 0).toLower();
}

// One file into `tabla` with COPY, in the connection's open transaction; adds the rows to *filas.
bool Copia_Archivo(EnlaceBD& e, const QString& ruta, const QString& tabla, bool encabezado, qint64* filas, QString* error)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    const QByteArray sql =
        QStringLiteral("COPY %1 FROM STDIN (FORMAT csv, HEADER %2)").arg(tabla, encabezado ? QStringLiteral("true") : QStringLiteral("false")).toUtf8();
    if (!e.Inicia_Copia_Entrada(sql, error)) return false;
    while (!f.atEnd()) {
        if (!e.Envia_Copia(f.read(1 << 20), error)) {
            e.Abandona_Copia(QStringLiteral("lectura"));
            return false;
        }
    }
    qint64 copiadas = 0;
    if (!e.Termina_Copia(error, nullptr, &copiadas)) return false;
    *filas += copiadas;
    return true;
}

// Every file of one machine with COPY, in one transaction.
bool Copia_Tienda(EnlaceBD& e, const QString& carpeta, const QString& maquina, qint64* filas, QString* error)
{
    if (!e.Inicia(error)) return false;
    for (const ArchivoTienda& a : archivos_tienda) {
        if (!Copia_Archivo(e, carpeta + QLatin1Char('/') + maquina + QLatin1String(a.sufijo), Tabla_Copia(a), a.encabezado, filas, error)) {
            e.Deshace();
            return false;
        }
    }
    return e.Confirma(error);
}

// The reference's staging (text columns, as the files hold them) and its intermediate rows, emptied
// at each commit.
QString Tablas_Referencia()
{
    QStringList enc, det;
    for (int k = 1; k <= 43; ++k) enc << QStringLiteral("c%1 text").arg(k);
    for (int k = 1; k <= 19; ++k) det << QStringLiteral("c%1 text").arg(k);
    return QStringLiteral(
               "CREATE TEMP TABLE ref_enc (%1) ON COMMIT DELETE ROWS;"
               "CREATE TEMP TABLE ref_det (%2) ON COMMIT DELETE ROWS;"
               "CREATE TEMP TABLE ref_mov (emp text, suc text, num numeric, fecha date, mov integer) ON COMMIT DELETE ROWS;"
               "CREATE TEMP TABLE ref_lin (emp text, mov integer, ubica text, prod text, um text, cant_um numeric, cant_st numeric, "
               "costo numeric) ON COMMIT DELETE ROWS;")
        .arg(enc.join(QLatin1Char(',')), det.join(QLatin1Char(',')));
}

// The end state mode 4 leaves for a store's invoices, written by plain set-based statements with the
// tables' triggers off: the invoices under series %1 (headers summed from their lines, billing
// identities, lines with their cost, posted), one authorised exit movement of type SR from warehouse
// %2 per invoice with goods (numbered from its counter) with its lines and reference, and the three
// stock tables; %3 is the login mode 4 runs as.
const char* const sql_referencia = R"SQL(
SET LOCAL session_replication_role = replica;
ANALYZE ref_enc, ref_det;
INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                            CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, COSTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                            PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO,
                            VALOR_IVA, VALOR_TOTAL)
SELECT d.c1, d.c2, '%1', e.c6::numeric, rtrim(d.c4), d.c5, d.c6::integer, d.c7::numeric, d.c8::numeric, 0,
       CASE WHEN e.c8 = 'F' AND bool_or(d.c8::numeric > 0) OVER (PARTITION BY d.c1, d.c2, d.c3)
            THEN CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END
            ELSE 0 END,
       d.c10::numeric, d.c11::numeric, d.c12::numeric, d.c13::numeric, d.c14::numeric, d.c15::numeric, d.c16::numeric,
       d.c17::numeric, d.c18::numeric, d.c19::numeric
  FROM ref_det d
  JOIN ref_enc e ON e.c1 = d.c1 AND e.c2 = d.c2 AND e.c3 = d.c3
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.c1::char(5) AND p.CODIGO_PRODUCTO = rtrim(d.c4)
  LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = d.c1::char(5) AND b.CODIGO_BODEGA = '%2' AND b.CODIGO_PRODUCTO = rtrim(d.c4);
INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CORR_RESERVA, FECHA_FACTURA,
                            FECHA_CONTABILIDAD, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION,
                            FECHA_AUTORIZACION, ORIGEN_FACTURA, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                            DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_CONDICION,
                            CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR,
                            MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL,
                            VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO, MONTO_EFECTIVO, MONTO_CHEQUE,
                            MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, PV_CODIGO_PUNTO_VENTA,
                            PV_CORRELATIVO_CUADRE, EXISTENCIA_AFECTADA)
SELECT e.c1, e.c2, '%1', e.c6::numeric, 1, e.c7::date, e.c7::date, e.c8, e.c9, e.c10::timestamp, nullif(e.c11, ''),
       e.c12::timestamp, 'V', 'N', e.c13::numeric, e.c14::numeric, e.c15::numeric, e.c16::numeric, coalesce(e.c18::integer, 0),
       o.CODIGO_CONDICION, nullif(btrim(e.c19), ''), e.c20, e.c21, e.c22::numeric, e.c23::numeric, e.c24::numeric,
       coalesce(s.vb, 0), coalesce(s.vdp, 0), coalesce(s.vdc, 0), coalesce(s.vn, 0), coalesce(s.vi, 0), coalesce(s.vt, 0),
       nullif(btrim(e.c37), ''), nullif(e.c38, ''), nullif(e.c39, ''), e.c40::timestamp, e.c31::numeric, 0, 0, 0,
       e.c35::numeric, e.c36::integer, e.c4, e.c43::integer, CASE WHEN e.c8 = 'F' THEN 'S' ELSE 'N' END
  FROM ref_enc e
  LEFT JOIN (SELECT c1, c2, c3, sum(round(c14::numeric, 2)) AS vb, sum(round(c15::numeric, 2)) AS vdp,
                    sum(round(c16::numeric, 2)) AS vdc, sum(round(c17::numeric, 2)) AS vn, sum(round(c18::numeric, 2)) AS vi,
                    sum(round(c19::numeric, 2)) AS vt
               FROM ref_det GROUP BY c1, c2, c3) s ON s.c1 = e.c1 AND s.c2 = e.c2 AND s.c3 = e.c3
  LEFT JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = e.c1::char(5);
INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, NOMBRE_FACTURA,
                            DIRECCION_FACTURA)
SELECT e.c1, e.c2, '%1', e.c6::numeric, rtrim(e.c17), nullif(e.c41, ''), nullif(e.c42, '')
  FROM ref_enc e
 WHERE btrim(e.c17) <> '';
WITH v AS (
    SELECT e.c1 AS emp, e.c2 AS suc, e.c6::numeric AS num, e.c7::date AS fecha
      FROM ref_enc e
     WHERE e.c8 = 'F' AND EXISTS (SELECT 1 FROM ref_det d WHERE d.c1 = e.c1 AND d.c2 = e.c2 AND d.c3 = e.c3 AND d.c8::numeric > 0)),
c AS (
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO AS c (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
    SELECT emp, '%2', 'SR', count(*) FROM v GROUP BY emp
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    DO UPDATE SET ULTIMO_NUM_MOVIMIENTO = c.ULTIMO_NUM_MOVIMIENTO + EXCLUDED.ULTIMO_NUM_MOVIMIENTO
    RETURNING c.CODIGO_EMPRESA AS emp, c.ULTIMO_NUM_MOVIMIENTO AS ultimo)
INSERT INTO ref_mov (emp, suc, num, fecha, mov)
SELECT v.emp, v.suc, v.num, v.fecha,
       c.ultimo - count(*) OVER (PARTITION BY v.emp) + row_number() OVER (PARTITION BY v.emp ORDER BY v.suc, v.num)
  FROM v JOIN c ON c.emp = v.emp::char(5);
ANALYZE ref_mov;
-- Each product leaves the active location holding most of it.
INSERT INTO ref_lin (emp, mov, ubica, prod, um, cant_um, cant_st, costo)
SELECT m.emp, m.mov, u.CODIGO_UBICA, rtrim(d.c4), d.c5, d.c7::numeric, d.c8::numeric,
       round(d.c8::numeric * CASE p.TIPO_COSTO WHEN 'B' THEN coalesce(b.COSTO_BP, 0) WHEN 'S' THEN p.COSTO_ACTIVO
                                               ELSE p.COSTO_PROMEDIO END, 4)
  FROM ref_mov m
  JOIN ref_enc e ON e.c1 = m.emp AND e.c2 = m.suc AND e.c6::numeric = m.num
  JOIN ref_det d ON d.c1 = e.c1 AND d.c2 = e.c2 AND d.c3 = e.c3 AND d.c8::numeric > 0
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = m.emp::char(5) AND p.CODIGO_PRODUCTO = rtrim(d.c4)
  LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = m.emp::char(5) AND b.CODIGO_BODEGA = '%2' AND b.CODIGO_PRODUCTO = rtrim(d.c4)
  JOIN (SELECT DISTINCT ON (x.CODIGO_EMPRESA, x.CODIGO_PRODUCTO) x.CODIGO_EMPRESA, x.CODIGO_PRODUCTO, x.CODIGO_UBICA
          FROM IN_UBICACION_PRODUCTO x
          JOIN IN_UBICACION l ON l.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND l.CODIGO_BODEGA = x.CODIGO_BODEGA
           AND l.CODIGO_UBICA = x.CODIGO_UBICA AND l.ESTADO_UBICA = 'A'
         WHERE x.CODIGO_BODEGA = '%2'
         ORDER BY x.CODIGO_EMPRESA, x.CODIGO_PRODUCTO, x.DISPONIBLE_UP DESC, x.CODIGO_UBICA) u
    ON u.CODIGO_EMPRESA = m.emp::char(5) AND u.CODIGO_PRODUCTO = rtrim(d.c4);
ANALYZE ref_lin;
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                               FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO, FECHA_CREACION, USUARIO_CREACION,
                               FECHA_AUTORIZO, USUARIO_AUTORIZO)
SELECT emp, '%2', 'SR', mov, fecha, fecha, 'Factura ' || rtrim(suc) || '-%1-' || num, 'A', LOCALTIMESTAMP, '%3', LOCALTIMESTAMP, '%3'
  FROM ref_mov ORDER BY emp, mov;
INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                               CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST, COSTO_TOTAL_MOV)
SELECT emp, '%2', 'SR', mov, ubica, prod, um, cant_um, cant_st, costo FROM ref_lin ORDER BY emp, mov, ubica, prod, um;
INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                      TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
SELECT emp, '%2', 'SR', mov, 'FA', rtrim(suc), '%1', num::text FROM ref_mov ORDER BY emp, mov;
INSERT INTO IN_UBICACION_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
SELECT emp, '%2', ubica, prod, -sum(cant_st) FROM ref_lin GROUP BY emp, ubica, prod ORDER BY 1, 2, 3, 4
ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
DO UPDATE SET DISPONIBLE_UP = x.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;
INSERT INTO IN_BODEGA_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)
SELECT emp, '%2', prod, -sum(cant_st) FROM ref_lin GROUP BY emp, prod ORDER BY 1, 2, 3
ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_BP = x.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;
INSERT INTO IN_PRODUCTO_EXISTENCIA AS x (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)
SELECT emp, prod, -sum(cant_st) FROM ref_lin GROUP BY emp, prod ORDER BY 1, 2
ON CONFLICT (CODIGO_EMPRESA, CODIGO_PRODUCTO) DO UPDATE SET DISPONIBLE_PRODUCTO = x.DISPONIBLE_PRODUCTO + EXCLUDED.DISPONIBLE_PRODUCTO;
)SQL";

// One store's batch as the reference writes it, in one transaction of the superuser's connection.
bool Referencia_Tienda(EnlaceBD& s, const QString& carpeta, int tienda, const QString& bodega, const QString& usuario,
                       QString* error)
{
    if (!s.Inicia(error)) return false;
    qint64 filas = 0;
    const QString base = carpeta + QLatin1Char('/') + Maquina(tienda);
    const bool ok = Copia_Archivo(s, base + QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), QStringLiteral("ref_enc"), false, &filas, error) &&
                    Copia_Archivo(s, base + QStringLiteral("_TM_FA_FACTURA_DET.Kvl"), QStringLiteral("ref_det"), false, &filas, error) &&
                    s.Ejecuta_Lote(QString::fromUtf8(sql_referencia).arg(Serie_Referencia(tienda), bodega, usuario), error);
    if (!ok) {
        s.Deshace();
        return false;
    }
    return s.Confirma(error);
}

// How many rows of `tabla` (documents of series S.. and R..) one side holds that the other does
// not: the series' letter and the columns in `distintas` (numbers and times each side gives its
// own) left aside.
QString Diferencias(const QString& filas)
{
    return QStringLiteral("(SELECT count(*) FROM (SELECT j FROM (%1) x WHERE lado = 'S' EXCEPT ALL SELECT j FROM (%1) x WHERE lado = 'R' "
                          "UNION ALL (SELECT j FROM (%1) x WHERE lado = 'R' EXCEPT ALL SELECT j FROM (%1) x WHERE lado = 'S')) z)")
        .arg(filas);
}

QString Filas_Documento(const char* tabla)
{
    return QStringLiteral("SELECT left(CODIGO_SERIE, 1) AS lado, to_jsonb(t) - 'codigo_serie' || jsonb_build_object('t', substr(CODIGO_SERIE, 2)) "
                          "AS j FROM %1 t WHERE CODIGO_SERIE ~ '^[SR][0-9][0-9]$'")
        .arg(QLatin1String(tabla));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 9) {
        std::fprintf(stderr, "uso: kvl_bench_fin_dia SOCKET BASE USUARIO SUPERUSUARIO TIENDAS FACTURAS LINEAS CARPETA\n");
        return 2;
    }
    const ParametrosBD bd{a.at(1), a.at(3), QString(), a.at(2)};
    const ParametrosBD superusuario{a.at(1), a.at(4), QString(), a.at(2)};
    const int tiendas = a.at(5).toInt(), facturas = a.at(6).toInt(), lineas = a.at(7).toInt();
    if (tiendas < 1 || tiendas > 99 || facturas < 1 || lineas < 1 || lineas > maximo_lineas) {
        std::fprintf(stderr, "TIENDAS de 1 a 99, FACTURAS desde 1 y LINEAS de 1 a %d\n", maximo_lineas);
        return 2;
    }
    const QString carpeta = a.at(8);
    QString error;
    const auto falla = [&error](const QString& donde) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(donde), qPrintable(error));
        return 1;
    };

    for (int t = 1; t <= tiendas; ++t) {
        if (!Escribe_Tienda(carpeta, t, facturas, lineas, &error)) return falla(QStringLiteral("archivos"));
    }
    EnlaceBD e, s;
    if (!e.Conecta(bd, &error)) return falla(QStringLiteral("conexión"));
    if (!s.Conecta(superusuario, &error)) return falla(QStringLiteral("conexión del superusuario"));

    // Mode 4: each machine's batch loaded and consolidated in its own transaction; the run log goes
    // beside the files.
    Bitacora_Set(Nombre_Bitacora(carpeta), true);
    QElapsedTimer reloj;
    reloj.start();
    for (int t = 1; t <= tiendas; ++t) {
        ParametrosTrabajo p;
        p.bd = bd;
        p.directorio_trabajo = carpeta + QLatin1Char('/');
        p.nombre_maquina = Maquina(t);
        p.id_lote = QStringLiteral("BENCH-%1").arg(t);
        const ResultadoTrabajo r = Ejecuta_SRV_Fin_Dia(p);
        if (!r.exito) {
            error = r.errores.join(QLatin1Char('\n'));
            return falla(p.nombre_maquina);
        }
    }
    const double consolidacion = reloj.elapsed() / 1000.0;
    Bitacora_Close();

    // How mode 4 read the movement and stock tables, before anything else reads them: each job's
    // session hands its counts in as it closes.
    const QString estadisticas = QStringLiteral(
        "SELECT relname, seq_scan, coalesce(idx_scan, 0), n_tup_ins FROM pg_stat_user_tables "
        "WHERE relname IN ('in_movimiento_enc', 'in_movimiento_det', 'in_movimiento_referencia', 'in_ubicacion_producto', "
        "'in_bodega_producto', 'in_producto_existencia') ORDER BY relname");
    QList<QStringList> lecturas;
    for (int intento = 0; intento < 100; ++intento) {
        if (!s.Ejecuta(QStringLiteral("SELECT pg_stat_clear_snapshot()"), {}, &error)) return falla(QStringLiteral("estadísticas"));
        lecturas = s.Filas(estadisticas, {}, &error);
        const auto enc = std::find_if(lecturas.cbegin(), lecturas.cend(), [](const QStringList& f) { return f.value(0) == QLatin1String("in_movimiento_enc"); });
        if (enc != lecturas.cend() && enc->value(3).toLongLong() >= qint64(tiendas) * facturas) break;
        QThread::msleep(100);
    }

    // The same files with plain COPY into tables of text columns.
    for (const ArchivoTienda& x : archivos_tienda) {
        QStringList columnas;
        for (int k = 1; k <= int(Formato_Tienda(x).columnas.size()); ++k) columnas << QStringLiteral("c%1 text").arg(k);
        if (!e.Ejecuta_Lote(QStringLiteral("DROP TABLE IF EXISTS %1; CREATE TABLE %1 (%2)").arg(Tabla_Copia(x), columnas.join(QLatin1Char(','))),
                            &error))
            return falla(QStringLiteral("COPY"));
    }
    qint64 copiadas = 0;
    reloj.restart();
    for (int t = 1; t <= tiendas; ++t) {
        if (!Copia_Tienda(e, carpeta, Maquina(t), &copiadas, &error)) return falla(QStringLiteral("COPY ") + Maquina(t));
    }
    const double copia = reloj.elapsed() / 1000.0;

    // The reference: the same end state by plain statements, from the same files.
    const QString bodega = s.Valor(QStringLiteral("SELECT rtrim(fa_bodega_factura('01', '01'))"), {}, &error).toString();
    if (bodega.isEmpty() || !s.Ejecuta_Lote(Tablas_Referencia(), &error)) return falla(QStringLiteral("referencia"));
    reloj.restart();
    for (int t = 1; t <= tiendas; ++t) {
        if (!Referencia_Tienda(s, carpeta, t, bodega, bd.usuario, &error)) return falla(QStringLiteral("referencia ") + Maquina(t));
    }
    const double referencia = reloj.elapsed() / 1000.0;

    const QList<QStringList> hechas = e.Filas(
        QStringLiteral("SELECT count(*), count(*) FILTER (WHERE EXISTENCIA_AFECTADA = 'S'), "
                       "(SELECT count(*) FROM FA_FACTURA_DET d WHERE d.CODIGO_SERIE LIKE 'S__'), "
                       "(SELECT count(*) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE LIKE 'BENCH-%') "
                       "FROM FA_FACTURA_ENC WHERE CODIGO_SERIE LIKE 'S__'"),
        {}, &error);
    const QStringList h = hechas.value(0);
    // Each side's invoices, lines with their cost, billing identities, and per invoice its movement
    // with lines and reference (but its type, number and times); and the stock of every location,
    // warehouse and product is what it held before less both sides' exits.
    const QString movimientos = QStringLiteral(
        "SELECT left(r.REFERENCIA2, 1) AS lado, jsonb_build_object('s', r.REFERENCIA1, 't', substr(r.REFERENCIA2, 2), 'n', r.REFERENCIA3, "
        "'enc', to_jsonb(m) - ARRAY['codigo_tipo_movimiento', 'numero_movimiento', 'fecha_creacion', 'fecha_autorizo', 'observacion'], "
        "'obs', replace(m.OBSERVACION, '-' || r.REFERENCIA2 || '-', '-'), "
        "'det', (SELECT jsonb_agg(to_jsonb(d) - ARRAY['codigo_tipo_movimiento', 'numero_movimiento'] "
        "ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM) FROM IN_MOVIMIENTO_DET d "
        "WHERE d.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND d.CODIGO_BODEGA = m.CODIGO_BODEGA "
        "AND d.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO)) AS j "
        "FROM IN_MOVIMIENTO_REFERENCIA r JOIN IN_MOVIMIENTO_ENC m ON m.CODIGO_EMPRESA = r.CODIGO_EMPRESA "
        "AND m.CODIGO_BODEGA = r.CODIGO_BODEGA AND m.CODIGO_TIPO_MOVIMIENTO = r.CODIGO_TIPO_MOVIMIENTO "
        "AND m.NUMERO_MOVIMIENTO = r.NUMERO_MOVIMIENTO WHERE r.TIPO_REFERENCIA = 'FA' AND r.REFERENCIA2 ~ '^[SR][0-9][0-9]$'");
    const QString salidas = QStringLiteral(
        "SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_UBICA, rtrim(d.CODIGO_PRODUCTO) AS prod, d.SALIDA_ST "
        "FROM IN_MOVIMIENTO_DET d JOIN IN_MOVIMIENTO_REFERENCIA r ON r.CODIGO_EMPRESA = d.CODIGO_EMPRESA "
        "AND r.CODIGO_BODEGA = d.CODIGO_BODEGA AND r.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO "
        "AND r.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO WHERE r.TIPO_REFERENCIA = 'FA' AND r.REFERENCIA2 ~ '^[SR][0-9][0-9]$'");
    const QList<QStringList> iguales = s.Filas(
        QStringLiteral("WITH s AS MATERIALIZED (%1) SELECT %2 + %3 + %4 + %5, "
                       "(SELECT count(*) FROM IN_UBICACION_PRODUCTO x LEFT JOIN bench.inicial_up i ON i.CODIGO_EMPRESA = x.CODIGO_EMPRESA "
                       "AND i.CODIGO_BODEGA = x.CODIGO_BODEGA AND i.CODIGO_UBICA = x.CODIGO_UBICA AND i.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO "
                       "LEFT JOIN (SELECT CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, prod, sum(SALIDA_ST) AS s FROM s GROUP BY 1, 2, 3, 4) o "
                       "ON o.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND o.CODIGO_BODEGA = x.CODIGO_BODEGA AND o.CODIGO_UBICA = x.CODIGO_UBICA "
                       "AND o.prod = x.CODIGO_PRODUCTO WHERE x.DISPONIBLE_UP <> coalesce(i.DISPONIBLE_UP, 0) - coalesce(o.s, 0)) + "
                       "(SELECT count(*) FROM IN_BODEGA_PRODUCTO x LEFT JOIN bench.inicial_bp i ON i.CODIGO_EMPRESA = x.CODIGO_EMPRESA "
                       "AND i.CODIGO_BODEGA = x.CODIGO_BODEGA AND i.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO "
                       "LEFT JOIN (SELECT CODIGO_EMPRESA, CODIGO_BODEGA, prod, sum(SALIDA_ST) AS s FROM s GROUP BY 1, 2, 3) o "
                       "ON o.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND o.CODIGO_BODEGA = x.CODIGO_BODEGA AND o.prod = x.CODIGO_PRODUCTO "
                       "WHERE x.DISPONIBLE_BP <> coalesce(i.DISPONIBLE_BP, 0) - coalesce(o.s, 0)) + "
                       "(SELECT count(*) FROM IN_PRODUCTO_EXISTENCIA x LEFT JOIN bench.inicial_pe i ON i.CODIGO_EMPRESA = x.CODIGO_EMPRESA "
                       "AND i.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO "
                       "LEFT JOIN (SELECT CODIGO_EMPRESA, prod, sum(SALIDA_ST) AS s FROM s GROUP BY 1, 2) o "
                       "ON o.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND o.prod = x.CODIGO_PRODUCTO "
                       "WHERE x.DISPONIBLE_PRODUCTO <> coalesce(i.DISPONIBLE_PRODUCTO, 0) - coalesce(o.s, 0))")
            .arg(salidas, Diferencias(Filas_Documento("FA_FACTURA_ENC")), Diferencias(Filas_Documento("FA_FACTURA_DET")),
                 Diferencias(Filas_Documento("FA_FACTURA_NIT")), Diferencias(movimientos)),
        {}, &error);
    if (iguales.isEmpty()) return falla(QStringLiteral("comprobación"));
    const QStringList q = iguales.value(0);

    std::printf("%d tiendas x %d facturas de %d líneas\n", tiendas, facturas, lineas);
    std::printf("  modo 4 (carga y consolidación):  %8.3f s  (%.0f facturas/s)\n", consolidacion, tiendas * facturas / consolidacion);
    std::printf("  COPY de los mismos archivos:      %8.3f s  (%lld filas)\n", copia, copiadas);
    std::printf("  referencia (sentencias simples):  %8.3f s  (%.0f facturas/s)\n", referencia, tiendas * facturas / referencia);
    std::printf("  razón modo 4 / COPY:              %8.1f\n", consolidacion / copia);
    std::printf("  razón modo 4 / referencia:        %8.2f\n", consolidacion / referencia);
    // For the script's medians.
    std::printf("tiempos: %.3f %.3f %.3f\n", consolidacion, copia, referencia);
    std::printf("comprobación: facturas %s, afectadas %s, líneas %s, lotes %s; completas: %s\n", qPrintable(h.value(0)),
                qPrintable(h.value(1)), qPrintable(h.value(2)), qPrintable(h.value(3)),
                h.value(0).toInt() == tiendas * facturas && h.value(1) == h.value(0) &&
                        h.value(2).toLongLong() == qint64(tiendas) * facturas * lineas && h.value(3).toInt() == tiendas
                    ? "sí"
                    : "no");
    std::printf("comprobación: la referencia escribió lo que el modo 4 (facturas, líneas con costo, NIT, movimientos con "
                "líneas y referencias; %s filas distintas): %s\n",
                qPrintable(q.value(0)), q.value(0) == QLatin1String("0") ? "sí" : "no");
    std::printf("comprobación: existencias de ubicaciones, bodegas y productos = iniciales - salidas de ambos (%s filas "
                "distintas): %s\n",
                qPrintable(q.value(1)), q.value(1) == QLatin1String("0") ? "sí" : "no");
    // A scan of a small table once per product and batch is the planner's choice, not growth.
    bool por_indice = lecturas.size() == 6;
    for (const QStringList& f : lecturas) {
        std::printf("  %-26s seq_scan %8s  idx_scan %8s\n", qPrintable(f.value(0)), qPrintable(f.value(1)), qPrintable(f.value(2)));
        if (f.value(1).toLongLong() > qint64(tiendas) * 10) por_indice = false;
    }
    std::printf("comprobación: las búsquedas en movimientos y existencias usaron índices: %s\n", por_indice ? "sí" : "no");
    return 0;
}
