// The central end of day at scale: TIENDAS store batches of FACTURAS invoices of LINEAS lines,
// written as the stores write them, consolidated by the mode-4 job (one call of the builder per
// store machine, as the driver makes them), beside the same files loaded with plain COPY into
// tables of text columns, in the same run.
//   kvl_bench_fin_dia SOCKET BASE USUARIO TIENDAS FACTURAS LINEAS CARPETA   (password: PGPASSWORD)
#include "sync/Bitacora.h"
#include "sync/EnlaceBD.h"
#include "sync/Trabajos.h"
#include "tests/support/ArchivosFinDia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <libpq-fe.h>

#include <cstdio>
#include <iterator>

namespace {

QString Maquina(int tienda) { return QStringLiteral("CAJA-%1").arg(tienda, 2, 10, QLatin1Char('0')); }
QString Serie(int tienda) { return QStringLiteral("S%1").arg(tienda, 2, 10, QLatin1Char('0')); }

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
        encabezados << Factura_Tienda(Serie(tienda), f, f, "F", "CF", 2, total, tienda);
    }
    const QDateTime cierre(QDate(2026, 3, 2), QTime(18, 30));
    return Escribe_Archivos_Tienda(
        carpeta, Maquina(tienda),
        {{QStringLiteral("_TM_FA_SERIE_CORRELATIVO.Kvl"),
          {{QStringLiteral("01"), QStringLiteral("01"), Serie(tienda), 1, 1, facturas, 999999, 100, QString(QStringLiteral("BANCO-") + Serie(tienda)),
            QStringLiteral("administrador"), cierre, QStringLiteral("A")}}},
         {QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl"),
          {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("CAJA1"), QStringLiteral("GTQ"), cierre, tienda, 0, 0, 0, 0, 0,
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

// Every file of one machine with COPY, in one transaction.
bool Copia_Tienda(EnlaceBD& e, const QString& carpeta, const QString& maquina, qint64* filas, QString* error)
{
    if (!e.Inicia(error)) return false;
    for (const ArchivoTienda& a : archivos_tienda) {
        QFile f(carpeta + QLatin1Char('/') + maquina + QLatin1String(a.sufijo));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = f.errorString();
            return false;
        }
        const QByteArray sql = QStringLiteral("COPY %1 FROM STDIN (FORMAT csv, HEADER %2)")
                                   .arg(Tabla_Copia(a), a.encabezado ? QStringLiteral("true") : QStringLiteral("false"))
                                   .toUtf8();
        PGresult* r = PQexec(e.Crudo(), sql.constData());
        const bool copia = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        bool ok = copia;
        while (ok && !f.atEnd()) {
            const QByteArray trozo = f.read(1 << 20);
            ok = PQputCopyData(e.Crudo(), trozo.constData(), int(trozo.size())) == 1;
        }
        if (copia) PQputCopyEnd(e.Crudo(), ok ? nullptr : "lectura");
        while ((r = PQgetResult(e.Crudo())) != nullptr) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) ok = false;
            else *filas += QByteArray(PQcmdTuples(r)).toLongLong();
            PQclear(r);
        }
        if (!ok) {
            *error = QString::fromUtf8(PQerrorMessage(e.Crudo()));
            e.Deshace();
            return false;
        }
    }
    return e.Confirma(error);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 8) {
        std::fprintf(stderr, "uso: kvl_bench_fin_dia SOCKET BASE USUARIO TIENDAS FACTURAS LINEAS CARPETA\n");
        return 2;
    }
    const ParametrosBD bd{a.at(1), a.at(3), QString(), a.at(2)};
    const int tiendas = a.at(4).toInt(), facturas = a.at(5).toInt(), lineas = a.at(6).toInt();
    if (tiendas < 1 || tiendas > 99 || facturas < 1 || lineas < 1 || lineas > maximo_lineas) {
        std::fprintf(stderr, "TIENDAS de 1 a 99, FACTURAS desde 1 y LINEAS de 1 a %d\n", maximo_lineas);
        return 2;
    }
    const QString carpeta = a.at(7);
    QString error;

    for (int t = 1; t <= tiendas; ++t) {
        if (!Escribe_Tienda(carpeta, t, facturas, lineas, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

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
            std::fprintf(stderr, "%s: %s\n", qPrintable(p.nombre_maquina), qPrintable(r.errores.join(QLatin1Char('\n'))));
            return 1;
        }
    }
    const double consolidacion = reloj.elapsed() / 1000.0;
    Bitacora_Close();

    // The same files with plain COPY into tables of text columns.
    EnlaceBD e;
    if (!e.Conecta(bd, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (const ArchivoTienda& x : archivos_tienda) {
        QStringList columnas;
        for (int k = 1; k <= int(Formato_Tienda(x).columnas.size()); ++k) columnas << QStringLiteral("c%1 text").arg(k);
        if (!e.Ejecuta_Lote(QStringLiteral("DROP TABLE IF EXISTS %1; CREATE TABLE %1 (%2)").arg(Tabla_Copia(x), columnas.join(QLatin1Char(','))),
                            &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    qint64 copiadas = 0;
    reloj.restart();
    for (int t = 1; t <= tiendas; ++t) {
        if (!Copia_Tienda(e, carpeta, Maquina(t), &copiadas, &error)) {
            std::fprintf(stderr, "COPY %s: %s\n", qPrintable(Maquina(t)), qPrintable(error));
            return 1;
        }
    }
    const double copia = reloj.elapsed() / 1000.0;

    const QList<QStringList> hechas = e.Filas(
        QStringLiteral("SELECT count(*), count(*) FILTER (WHERE EXISTENCIA_AFECTADA = 'S'), "
                       "(SELECT count(*) FROM FA_FACTURA_DET d WHERE d.CODIGO_SERIE LIKE 'S__'), "
                       "(SELECT count(*) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE LIKE 'BENCH-%') "
                       "FROM FA_FACTURA_ENC WHERE CODIGO_SERIE LIKE 'S__'"),
        {}, &error);
    const QStringList h = hechas.value(0);
    std::printf("%d tiendas x %d facturas de %d líneas\n", tiendas, facturas, lineas);
    std::printf("  modo 4 (carga y consolidación):  %8.3f s  (%.0f facturas/s)\n", consolidacion,
                tiendas * facturas / consolidacion);
    std::printf("  COPY de los mismos archivos:      %8.3f s  (%lld filas)\n", copia, copiadas);
    std::printf("  razón:                            %8.1f\n", consolidacion / copia);
    std::printf("comprobación: facturas %s, afectadas %s, líneas %s, lotes %s; completas: %s\n", qPrintable(h.value(0)),
                qPrintable(h.value(1)), qPrintable(h.value(2)), qPrintable(h.value(3)),
                h.value(0).toInt() == tiendas * facturas && h.value(1) == h.value(0) &&
                        h.value(2).toLongLong() == qint64(tiendas) * facturas * lineas && h.value(3).toInt() == tiendas
                    ? "sí"
                    : "no");
    return 0;
}
