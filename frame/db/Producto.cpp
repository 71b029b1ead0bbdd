#include "frame/db/Producto.h"

#include <QCoreApplication>

namespace {

// Version data of the product; a program may carry its own in its application version.
constexpr int Version_Mayor = 1;
constexpr int Version_Menor = 6;
constexpr int Version_Revision = 0;

}  // namespace

QString Nombre_Producto() { return QStringLiteral("Korvel"); }

QVersionNumber Version_Programa()
{
    const QVersionNumber propia = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return propia.isNull() ? QVersionNumber(Version_Mayor, Version_Menor, Version_Revision) : propia;
}

QString Formatea_Version(const QVersionNumber& version)
{
    return QString::number(version.majorVersion()) + QLatin1Char('.') + QString::number(version.minorVersion())
        + QString::number(version.microVersion());
}
