// KVL_SYNC: the daily exchange between the central office and the stores.
#include "frame/ui/Dialogos.h"
#include "sync/parSYNC_CENTRAL.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    // A scheduler starts an unattended run without a screen: the window then lives off screen.
    if (argc > 1 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    QApplication::setApplicationName(QStringLiteral("KVL_SYNC"));
    Traduce_Dialogos_Qt();
    // The whole argument text names the mode of an unattended run.
    const QString linea = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    parSYNC_CENTRAL ventana(linea);
    if (ventana.Terminado()) return ventana.Estado_Salida();
    QObject::connect(&ventana, &parSYNC_CENTRAL::Termina, &app, [](int estado) { QCoreApplication::exit(estado); });
    // Closing the window by hand ends an interactive program normally.
    QObject::connect(&ventana, &QDialog::finished, &app, [&ventana] {
        if (!ventana.Terminado()) QCoreApplication::exit(parSYNC_CENTRAL::Exito);
    });
    ventana.show();
    return app.exec();
}
