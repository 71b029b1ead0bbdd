// The start of day at scale, on a central and a store database prepared by bench/inicio_dia. Each
// mode prints one line: stores, files, rows and seconds.
//   kvl_bench_inicio_dia exporta       one job per store with the eight product and stock steps,
//                                      the stores of the run sharing what they export alike
//   kvl_bench_inicio_dia copia         per store, plain COPY ... TO STDOUT of the same tables' rows
//                                      of the company, each into a file of its own
//   kvl_bench_inicio_dia exporta_tienda  one store's whole start of day (its 26 files), as a run
//                                      of that store alone writes them
//   kvl_bench_inicio_dia copia_tienda  plain COPY ... TO STDOUT of the rows of every table those
//                                      26 files read, each into a file of its own
//   kvl_bench_inicio_dia consultas_tienda  prints, for psql, the export's own 26 SELECTs of one
//                                      store, each through COPY ... TO STDOUT into a file of its own
//   kvl_bench_inicio_dia carga         the store's load (PDV_Inicio_Dia) of one store's 26 files,
//                                      which the central start of day writes first, untimed
//   kvl_bench_inicio_dia copia_carga   the same rows into the same store copies with plain DELETE
//                                      and COPY ... FROM STDIN in one transaction (run after carga:
//                                      it takes the rows the load left, untimed)
// Environment: KVL_BENCH_SOCKET, KVL_BENCH_BASE, KVL_BENCH_USUARIO, PGPASSWORD (the logins'),
// KVL_BENCH_TIENDA and KVL_BENCH_USUARIO_TIENDA (the store database and its login),
// KVL_BENCH_CARPETA (the work folder) and TIENDAS (stores, default 20).
#include "sync/Bitacora.h"
#include "sync/Trabajos.h"
#include "sync/tests/TrabajoProductos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The central tables the eight files are read from.
const char* const tablas_productos[] = {"IN_PRODUCTO",  "IN_PRODUCTO_UM",     "IN_PRODUCTO_ASOCIADO", "IN_PRODUCTO_SUBCODIGO",
                                        "IN_BODEGA",    "IN_BODEGA_PRODUCTO", "IN_UBICACION",         "IN_UBICACION_PRODUCTO"};

// The store copies the 26 files of the start of day fill, every row before the rows that name it.
const char* const copias_tienda[] = {
    "PV_MONEDA",          "PV_PARAMETRO",         "PV_MOTIVO",          "PV_EMPRESA_IMAGEN",     "PV_SERIE",
    "PV_SERIE_CORRELATIVO", "PV_CLIENTE",         "PV_CLIENTE_DESCUENTO", "PV_CLIENTE_OMISION",  "PV_BANCO",
    "PV_BANCO_CUENTA",    "PV_PUNTO_VENTA",       "PV_PUNTO_VENTA_GAVETA", "PV_VENDEDOR",          "PV_OTRO_TIPO_PAGO",
    "PV_NIVEL_PRECIO",    "PV_EMISOR_TC",         "PV_PRODUCTO",        "PV_PRODUCTO_UM",        "PV_PRODUCTO_ASOCIADO",
    "PV_PRODUCTO_SUBCODIGO", "PV_LISTA_PRECIO",   "PV_BODEGA",          "PV_BODEGA_PRODUCTO",    "PV_UBICACION",
    "PV_UBICACION_PRODUCTO"};

// What the 26 files of one store read at the centre, as plain copies of the company's (and, for
// the branch's own rows, the branch's) rows: the reference of the store's whole export.
struct FuenteTienda {
    const char* tabla;
    const char* condicion;
};
const FuenteTienda fuentes_tienda[] = {
    {"GN_MONEDA", "CODIGO_EMPRESA = '01'"},
    {"GN_LISTA_PRECIO_ENC", "CODIGO_EMPRESA = '01'"},
    {"GN_LISTA_PRECIO_DET",
     "CODIGO_EMPRESA = '01' AND CODIGO_LISTA IN (SELECT CODIGO_LISTA FROM GN_LISTA_PRECIO_SUCURSAL "
     "WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01')"},
    {"GN_EMPRESA", "CODIGO_EMPRESA = '01'"},
    {"GN_SUCURSAL", "CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"GN_PARAMETRO", "CODIGO_EMPRESA = '01'"},
    {"FA_PARAMETRO", "CODIGO_EMPRESA = '01'"},
    {"IN_PARAMETRO", "CODIGO_EMPRESA = '01'"},
    {"GN_IMPUESTO", "CODIGO_EMPRESA = '01'"},
    {"GN_MOTIVO", "CODIGO_EMPRESA = '01'"},
    {"GN_EMPRESA_IMAGEN", "CODIGO_EMPRESA = '01'"},
    {"GN_SERIE", "CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"GN_SERIE_CORRELATIVO", "CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"GN_CLIENTE", "CODIGO_EMPRESA = '01'"},
    {"GN_CLIENTE_NIT", "CODIGO_EMPRESA = '01'"},
    {"GN_CLIENTE_DESCUENTO", "CODIGO_EMPRESA = '01'"},
    {"GN_CLIENTE_OMISION", "CODIGO_EMPRESA = '01'"},
    {"GN_BANCO", "CODIGO_EMPRESA = '01'"},
    {"GN_BANCO_CUENTA", "CODIGO_EMPRESA = '01'"},
    {"GN_PUNTO_VENTA", "CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"GN_PUNTO_VENTA_GAVETA", "CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"GN_VENDEDOR", "CODIGO_EMPRESA = '01'"},
    {"GN_OTRO_TIPO_PAGO", "CODIGO_EMPRESA = '01'"},
    {"GN_NIVEL_PRECIO", "CODIGO_EMPRESA = '01'"},
    {"GN_EMISOR_TC", "CODIGO_EMPRESA = '01'"},
};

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
    // One run of the start of day: its stores share what they export alike, as the run does.
    const auto exportaciones = std::make_shared<ExportacionesCompartidas>();
    for (int t = 1; t <= tiendas; ++t) {
        Trabajo trabajo(QStringLiteral("SRV_Inicio_Dia"));
        ParametrosTrabajo p = Parametros(t);
        p.exportaciones = exportaciones;
        Arma_Trabajo_Productos(trabajo, p);
        if (!trabajo.Ejecuta()) {
            std::fprintf(stderr, "%s\n", qPrintable(trabajo.Errores().join(QLatin1Char('\n'))));
            return false;
        }
        for (const ResultadoPaso& r : trabajo.Resultados()) *filas += r.filas;
    }
    return true;
}

// COPY ... TO STDOUT of `sql`, each row handed to `escribe`.
bool Copia_Sale(EnlaceBD& e, const QByteArray& sql, const std::function<void(const char*, int)>& escribe, qint64* filas)
{
    QString error;
    if (!e.Inicia_Copia_Salida(sql, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QByteArrayView linea;
    while (e.Lee_Copia(&linea, &error)) {
        escribe(linea.data(), int(linea.size()));
        ++*filas;
    }
    if (!error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(error));
    return error.isEmpty();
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
            if (!Copia_Sale(enlace, sql, [&archivo](const char* linea, int largo) { archivo.write(linea, largo); }, filas) ||
                !archivo.flush())
                return false;
        }
    }
    return true;
}

// One store's whole start of day, its 26 files, as the run writes them for a store alone.
bool Exporta_Tienda(qint64* nanosegundos, qint64* filas, int* archivos)
{
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoTrabajo r = Ejecuta_SRV_Inicio_Dia(Parametros(1));
    *nanosegundos = reloj.nsecsElapsed();
    if (!r.exito) {
        std::fprintf(stderr, "%s\n", qPrintable(r.errores.join(QLatin1Char('\n'))));
        return false;
    }
    // The rows counted once the clock stopped.
    *archivos = int(r.archivos.size());
    for (const QString& nombre : r.archivos) {
        QFile f(Parametros(1).directorio_trabajo + nombre);
        if (!f.open(QIODevice::ReadOnly)) return false;
        while (!f.atEnd()) *filas += f.readLine().endsWith('\n') ? 1 : 0;
    }
    return true;
}

// What the 26 files read, with plain COPY ... TO STDOUT, each into a file of its own.
bool Copia_Tienda(qint64* nanosegundos, qint64* filas, int* archivos)
{
    QElapsedTimer reloj;
    reloj.start();
    EnlaceBD enlace;
    QString error;
    const ParametrosTrabajo p = Parametros(1);
    if (!enlace.Conecta(p.bd, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QList<const char*> tablas;
    for (const FuenteTienda& f : fuentes_tienda) tablas << f.tabla;
    for (const char* tabla : tablas_productos) tablas << tabla;
    for (const char* tabla : std::as_const(tablas)) {
        QByteArray condicion = "CODIGO_EMPRESA = '01'";
        for (const FuenteTienda& f : fuentes_tienda)
            if (qstrcmp(f.tabla, tabla) == 0) condicion = f.condicion;
        QFile archivo(p.directorio_trabajo + p.nombre_maquina + QStringLiteral("_COPY_") + QString::fromLatin1(tabla));
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const QByteArray sql = QByteArray("COPY (SELECT * FROM ") + tabla + " WHERE " + condicion + ") TO STDOUT (FORMAT csv)";
        if (!Copia_Sale(enlace, sql, [&archivo](const char* linea, int largo) { archivo.write(linea, largo); }, filas) ||
            !archivo.flush())
            return false;
    }
    *archivos = int(tablas.size());
    *nanosegundos = reloj.nsecsElapsed();
    return true;
}

ParametrosBD Tienda()
{
    return ParametrosBD{qEnvironmentVariable("KVL_BENCH_SOCKET"), qEnvironmentVariable("KVL_BENCH_USUARIO_TIENDA"),
                        qEnvironmentVariable("PGPASSWORD"), qEnvironmentVariable("KVL_BENCH_TIENDA")};
}

// Rows of the store copies.
qint64 Filas_Tienda(EnlaceBD& enlace)
{
    QStringList partes;
    for (const char* tabla : copias_tienda) partes << QStringLiteral("(SELECT count(*) FROM %1)").arg(QLatin1String(tabla));
    return enlace.Valor(QStringLiteral("SELECT ") + partes.join(QStringLiteral(" + "))).toLongLong();
}

// The first store's files are written by the central start of day before the clock starts; the
// clock times the store's load of them.
bool Carga(qint64* nanosegundos, qint64* filas)
{
    ParametrosTrabajo p = Parametros(1);
    const ResultadoTrabajo central = Ejecuta_SRV_Inicio_Dia(p);
    if (!central.exito) {
        std::fprintf(stderr, "%s\n", qPrintable(central.errores.join(QLatin1Char('\n'))));
        return false;
    }
    p.bd = Tienda();
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoTrabajo tienda = Ejecuta_PDV_Inicio_Dia(p);
    *nanosegundos = reloj.nsecsElapsed();
    if (!tienda.exito) {
        std::fprintf(stderr, "%s\n", qPrintable(tienda.errores.join(QLatin1Char('\n'))));
        return false;
    }
    EnlaceBD enlace;
    QString error;
    if (!enlace.Conecta(p.bd, &error)) return false;
    *filas = Filas_Tienda(enlace);
    return true;
}

// COPY ... FROM STDIN of `datos` into a copy.
bool Copia_Entra(EnlaceBD& e, const char* tabla, const QByteArray& datos, QString* error)
{
    if (!e.Inicia_Copia_Entrada(QByteArray("COPY ") + tabla + " FROM STDIN", error)) return false;
    if (!datos.isEmpty() && !e.Envia_Copia(datos, error)) {
        e.Abandona_Copia(*error);
        return false;
    }
    return e.Termina_Copia(error);
}

// The store copies' rows read out before the clock starts; the clock times emptying the copies and
// copying the rows back, in one transaction as the load runs. As the server's superuser: the stock
// tables are the database's own to write, no login's.
bool Copia_Carga(qint64* nanosegundos, qint64* filas)
{
    EnlaceBD enlace;
    QString error;
    ParametrosBD superusuario = Tienda();
    superusuario.usuario = QStringLiteral("postgres");
    if (!enlace.Conecta(superusuario, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QList<QByteArray> datos;
    for (const char* tabla : copias_tienda) {
        QByteArray& filas_tabla = datos.emplace_back();
        if (!Copia_Sale(enlace, QByteArray("COPY ") + tabla + " TO STDOUT",
                        [&filas_tabla](const char* linea, int largo) { filas_tabla.append(linea, largo); }, filas))
            return false;
    }
    QElapsedTimer reloj;
    reloj.start();
    if (!enlace.Inicia(&error)) return false;
    // Emptied children first, filled parents first.
    for (qsizetype k = datos.size() - 1; k >= 0; --k)
        if (!enlace.Ejecuta(QStringLiteral("DELETE FROM %1").arg(QLatin1String(copias_tienda[k])), {}, &error)) {
            std::fprintf(stderr, "%s: %s\n", copias_tienda[k], qPrintable(error));
            enlace.Deshace();
            return false;
        }
    for (qsizetype k = 0; k < datos.size(); ++k)
        if (!Copia_Entra(enlace, copias_tienda[k], datos.at(k), &error)) {
            std::fprintf(stderr, "%s: %s\n", copias_tienda[k], qPrintable(error));
            enlace.Deshace();
            return false;
        }
    const bool ok = enlace.Confirma(&error);
    *nanosegundos = reloj.nsecsElapsed();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The jobs' run log goes beside the files.
    Bitacora_Set(Nombre_Bitacora(qEnvironmentVariable("KVL_BENCH_CARPETA")), true);
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("exporta");
    const int tiendas = qEnvironmentVariableIsSet("TIENDAS") ? qEnvironmentVariableIntValue("TIENDAS") : 20;
    QElapsedTimer reloj;
    reloj.start();
    qint64 filas = 0;
    if (modo == QLatin1String("carga") || modo == QLatin1String("copia_carga")) {
        qint64 nanosegundos = 0;
        if (!(modo == QLatin1String("carga") ? Carga(&nanosegundos, &filas) : Copia_Carga(&nanosegundos, &filas))) return 1;
        std::printf("%s: 1 tienda, %d tablas, %lld filas, %.3f s\n", qPrintable(modo), int(std::size(copias_tienda)),
                    static_cast<long long>(filas), static_cast<double>(nanosegundos) / 1e9);
        return 0;
    }
    if (modo == QLatin1String("consultas_tienda")) {
        const ParametrosTrabajo p = Parametros(1);
        const auto literal = [](const QVariant& v) -> QString {
            return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        };
        for (const ConsultaPaso& c : Consultas_SRV_Inicio_Dia(p)) {
            QString sql = c.sql;
            for (qsizetype i = c.valores.size(); i >= 1; --i) sql.replace(QStringLiteral("$%1").arg(i), literal(c.valores.at(i - 1)));
            const QString archivo = p.directorio_trabajo + p.nombre_maquina + QStringLiteral("_CONSULTA_%1").arg(c.paso, 2, 10, QLatin1Char('0'));
            std::printf("\\o %s\nCOPY (%s) TO STDOUT (FORMAT csv);\n", qPrintable(literal(archivo)), sql.toUtf8().constData());
        }
        std::printf("\\o\n");
        return 0;
    }
    if (modo == QLatin1String("exporta_tienda") || modo == QLatin1String("copia_tienda")) {
        int archivos = 0;
        qint64 nanosegundos = 0;
        if (!(modo == QLatin1String("exporta_tienda") ? Exporta_Tienda(&nanosegundos, &filas, &archivos)
                                                      : Copia_Tienda(&nanosegundos, &filas, &archivos)))
            return 1;
        std::printf("%s: 1 tienda, %d archivos, %lld filas, %.3f s\n", qPrintable(modo), archivos,
                    static_cast<long long>(filas), static_cast<double>(nanosegundos) / 1e9);
        return 0;
    }
    const bool ok = modo == QLatin1String("copia") ? Copia(tiendas, &filas) : Exporta(tiendas, &filas);
    if (!ok) return 1;
    std::printf("%s: %d tiendas, %d archivos, %lld filas, %.3f s\n", qPrintable(modo), tiendas,
                tiendas * int(std::size(archivos_productos)), static_cast<long long>(filas),
                static_cast<double>(reloj.nsecsElapsed()) / 1e9);
    return 0;
}
