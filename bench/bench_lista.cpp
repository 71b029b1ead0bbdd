// The supplier list at scale: opens the supplier form offscreen on a database prepared by
// bench/lista and reports how long the list's operations take.
//   kvl_bench_lista sql     prints the list's SELECT, for psql to run the same
//   kvl_bench_lista abre    opens the form and ends (timed from outside as a whole process)
//   kvl_bench_lista todo    opens the form and times each operation inside the process
// The database comes from the environment: KVL_BENCH_SERVICIO (a service of PGSERVICEFILE),
// KVL_BENCH_USUARIO and PGPASSWORD.
#include "frame/db/Conexion.h"
#include "frame/forms/FormaCatalogo.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selPROVEEDOR.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolBar>

#include <sys/resource.h>

#include <cstdio>

namespace {

QString Select_Lista(selPROVEEDOR& forma)
{
    forma.Datos_seleccion();
    QStringList campos;
    for (const Columna_Lista& c : Columnas_Lista) campos << c.Campo;
    return QStringLiteral("Select ") + campos.join(QStringLiteral(", ")) + QStringLiteral("  From ") + forma.Tabla_Forma
           + QStringLiteral(" Where CODIGO_EMPRESA = 'E01' Order By ") + Orden_Lista;
}

void Espera_Pintado()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

double Mide(const std::function<void()>& operacion)
{
    QElapsedTimer reloj;
    reloj.start();
    operacion();
    Espera_Pintado();
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir carpeta;
    qputenv("XDG_CONFIG_HOME", carpeta.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KVL_BENCH"));
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("todo");

    VentanaPrueba ventana;
    ventana.empresa = QStringLiteral("E01");
    Forma_Principal = &ventana;
    if (modo == QLatin1String("sql")) {
        selPROVEEDOR forma;
        std::printf("%s\n", Select_Lista(forma).toUtf8().constData());
        return 0;
    }
    DSN_BD = qEnvironmentVariable("KVL_BENCH_SERVICIO");
    if (!Conecta_BD(qEnvironmentVariable("KVL_BENCH_USUARIO"), qEnvironmentVariable("PGPASSWORD"))) {
        std::fprintf(stderr, "no se pudo conectar a %s\n", qPrintable(DSN_BD));
        return 1;
    }

    auto* forma = new selPROVEEDOR;
    forma->resize(1000, 700);
    const double abrir = Mide([&] { forma->show(); });
    if (modo == QLatin1String("abre")) return forma->Registros->Total_Filas() > 0 ? 0 : 1;

    const int filas = forma->Registros->Total_Filas();
    const double refrescar = Mide([&] { forma->Refresh_data(); });
    const double ordenar = Mide([&] { forma->Registros_ColumnClick(2); });
    const double ordenar_otra = Mide([&] { forma->Registros_ColumnClick(5); });
    forma->Registros_ColumnClick(1);

    // A change of the row in the middle of the list, saved as a user saves it.
    forma->Registros->setCurrentItem(forma->Registros->Item(filas / 2));
    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    forma->findChild<QPlainTextEdit*>(QStringLiteral("DESCRIPCION_PROVEEDOR"))->setPlainText(QStringLiteral("Proveedor cambiado"));
    const double grabar = Mide([&] { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); });
    const bool grabado = ListaRegistros::Celda(forma->Registros->Seleccionado(), 2) == QLatin1String("Proveedor cambiado");
    forma->Consulta_Registro();

    // The two last rows hold the text searched for: the first search reads the whole list.
    QString criterio = QStringLiteral("final¬ 1¬ 0");
    int fila = 1;
    const double primera = Mide([&] { Busca_Columna(2, forma->mnuSearch->Columnas_Forma, forma->Registros, 2, criterio, fila); });
    const int hallada_1 = forma->Registros->Indice(forma->Registros->Seleccionado());
    const double siguiente = Mide([&] { Busca_Columna(2, forma->mnuSearch->Columnas_Forma, forma->Registros, 2, criterio, fila); });
    const int hallada_2 = forma->Registros->Indice(forma->Registros->Seleccionado());
    QString numerico = QStringLiteral("-1¬ 2");
    fila = 1;
    forma->Registros->clearSelection();
    const double numerica = Mide([&] { Busca_Columna(2, forma->mnuSearch->Columnas_Forma, forma->Registros, 5, numerico, fila); });
    const int hallada_n = forma->Registros->Indice(forma->Registros->Seleccionado());

    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("filas %d\nabrir_ms %.1f\nrefrescar_ms %.1f\nordenar_ms %.1f\nordenar_numero_ms %.1f\ngrabar_ms %.1f %s\n"
                "primera_busqueda_ms %.1f fila %d\nsiguiente_busqueda_ms %.1f fila %d\nbusqueda_numerica_ms %.1f fila %d\n"
                "memoria_pico_mib %.0f\n",
                filas, abrir, refrescar, ordenar, ordenar_otra, grabar, grabado ? "ok" : "FALLO", primera, hallada_1, siguiente,
                hallada_2, numerica, hallada_n, static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    // The process ends here; the window's teardown is no part of what is measured.
    std::_Exit(0);
}
