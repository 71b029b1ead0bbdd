// The one main of every test executable: offscreen Qt, private settings and fonts, scripted dialogs, and
// an end of program that returns to the test instead of ending the run, and a failure for a value
// pushed or popped outside an exchange.
#include "frame/forms/Inicio.h"
#include "frame/ui/Dialogos.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FuentesPrueba.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler mensajes_qt = nullptr;

// A value pushed or popped outside any exchange is a fault of the code under test, not a line of
// the log to read past.
void Vigila_Mensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg && texto.startsWith(QLatin1String("Intercambio:"))) ADD_FAILURE() << texto.toStdString();
    if (mensajes_qt) mensajes_qt(tipo, contexto, texto);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and data of a test process live in a folder of its own, never the user's and never
    // another test's (Qt's test mode would share one folder among the suites running in parallel).
    QTemporaryDir carpeta;
    qputenv("XDG_CONFIG_HOME", carpeta.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", carpeta.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", carpeta.filePath(QStringLiteral("cache")).toUtf8());
    // A printing without a printer (none on a test machine) lands here, never in a real queue.
    qputenv("KVL_CARPETA_IMPRESION", carpeta.filePath(QStringLiteral("impresiones")).toUtf8());
    Restringe_Fuentes(carpeta);
    mensajes_qt = qInstallMessageHandler(Vigila_Mensajes);
    QApplication app(argc, argv);
    Fija_Fuente_Aplicacion();
    QApplication::setApplicationName(QStringLiteral("KVL_PRUEBAS"));
    Instala_Dialogos(&Guion_Dialogos());
    Asigna_Fin_Programa([] { throw ProgramaTerminado(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
