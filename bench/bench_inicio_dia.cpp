// The central start of day's product and stock files at scale, on a central database prepared by
// bench/inicio_dia. Each mode prints one line: stores, files, rows and seconds.
//   kvl_bench_inicio_dia exporta   one job per store with the eight product and stock steps
//   kvl_bench_inicio_dia copia     per store, plain COPY ... TO STDOUT of the same tables' rows of
//                                  the company, each into a file of its own
//   kvl_bench_inicio_dia carga     the stores' load of the exported files
// Environment: KVL_BENCH_SOCKET, KVL_BENCH_BASE, KVL_BENCH_USUARIO, PGPASSWORD (the login),
// KVL_BENCH_CARPETA (the work folder) and TIENDAS (stores, default 20).
#include "sync/tests/TrabajoProductos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <libpq-fe.h>

#include <cstdio>

namespace {

// The central tables the eight files are read from.
const char* const tablas_productos[] = {"IN_PRODUCTO",  "IN_PRODUCTO_UM",     "IN_PRODUCTO_ASOCIADO", "IN_PRODUCTO_SUBCODIGO",
                                        "IN_BODEGA",    "IN_BODEGA_PRODUCTO", "IN_UBICACION",         "IN_UBICACION_PRODUCTO"};

QString Maquina(int tienda) { return QStringLiteral("TIENDA%1").arg(tienda, 2, 10, QLatin1Char('0')); }

ParametrosTrabajo Parametros(int tienda)
{
    ParametrosTrabajo p;
    p.bd = ParametrosBD{qEnvironmentVariable("KVL_BENCH_SOCKET"), qEnvironmentVariable("KVL_BENCH_USUARIO"),
                        qEnvironmentVariable("PGPASSWORD"), qEnvironmentVariable("KVL_BENCH_BASE")};
    p.directorio_trabajo = qEnvironmentVariable("KVL_BENCH_CARPETA") + QLatin1Char('/');
    p.nombre_maquina = Maquina(tienda);
    p.empresa_destino = QStringLiteral("01");
    p.sucursal_destino = QStringLiteral("01");
    return p;
}

bool Exporta(int tiendas, qint64* filas)
{
    for (int t = 1; t <= tiendas; ++t) {
        Trabajo trabajo(QStringLiteral("SRV_Inicio_Dia"));
        Arma_Trabajo_Productos(trabajo, Parametros(t));
        if (!trabajo.Ejecuta()) {
            std::fprintf(stderr, "%s\n", qPrintable(trabajo.Errores().join(QLatin1Char('\n'))));
            return false;
        }
        for (const ResultadoPaso& r : trabajo.Resultados()) *filas += r.filas;
    }
    return true;
}

bool Copia(int tiendas, qint64* filas)
{
    EnlaceBD enlace;
    QString error;
    if (!enlace.Conecta(Parametros(1).bd, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    for (int t = 1; t <= tiendas; ++t) {
        const ParametrosTrabajo p = Parametros(t);
        for (const char* tabla : tablas_productos) {
            QFile archivo(p.directorio_trabajo + p.nombre_maquina + QStringLiteral("_COPY_") + QString::fromLatin1(tabla));
            if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
            const QByteArray sql =
                QByteArray("COPY (SELECT * FROM ") + tabla + " WHERE CODIGO_EMPRESA = '01') TO STDOUT (FORMAT csv)";
            PGresult* res = PQexec(enlace.Crudo(), sql.constData());
            const bool copiando = PQresultStatus(res) == PGRES_COPY_OUT;
            PQclear(res);
            if (!copiando) {
                std::fprintf(stderr, "%s", PQerrorMessage(enlace.Crudo()));
                return false;
            }
            char* linea = nullptr;
            int largo = 0;
            while ((largo = PQgetCopyData(enlace.Crudo(), &linea, 0)) > 0) {
                archivo.write(linea, largo);
                PQfreemem(linea);
                ++*filas;
            }
            while ((res = PQgetResult(enlace.Crudo()))) PQclear(res);
            if (largo == -2 || !archivo.flush()) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("exporta");
    const int tiendas = qEnvironmentVariableIsSet("TIENDAS") ? qEnvironmentVariableIntValue("TIENDAS") : 20;
    if (modo == QLatin1String("carga")) {
        std::fprintf(stderr, "carga: la carga de la tienda aún no está en este banco de pruebas\n");
        return 2;
    }
    QElapsedTimer reloj;
    reloj.start();
    qint64 filas = 0;
    const bool ok = modo == QLatin1String("copia") ? Copia(tiendas, &filas) : Exporta(tiendas, &filas);
    if (!ok) return 1;
    std::printf("%s: %d tiendas, %d archivos, %lld filas, %.3f s\n", qPrintable(modo), tiendas,
                tiendas * int(std::size(archivos_productos)), static_cast<long long>(filas),
                static_cast<double>(reloj.nsecsElapsed()) / 1e9);
    return 0;
}
