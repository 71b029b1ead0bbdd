/*
 * Answers questions about the program's surroundings from Qt's application object, the system
 * locale and the file system, and keeps user settings in an INI file. The application name drives
 * both the description and the settings file, so it must be set before either is used. Two pieces
 * of state are shared: the date format, filled by Lee_Formato_Fecha, and a folder override that
 * every lookup of shipped files goes through.
 */
#include "frame/db/Entorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <memory>

// Empty until Lee_Formato_Fecha runs, and left as it was if the locale gives no short format.
QString Formato_Fecha;

namespace {

// Empty means no override: Carpeta_Programa then gives the executable's own folder.
QString carpeta_programa;

// Sections are form captions and may hold any character; QSettings would read "/" and "\" as
// group separators, so they are escaped.
QString Nombre_Seguro(QString nombre)
{
    // The percent sign goes first, or it would escape the escapes: "A/B" must become "A%2FB", not
    // "A%252FB".
    nombre.replace(QLatin1Char('%'), QLatin1String("%25"));
    nombre.replace(QLatin1Char('/'), QLatin1String("%2F"));
    nombre.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return nombre;
}

std::unique_ptr<QSettings> Almacen()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"),
                                       Titulo_Programa());
}

}  // namespace

QString Formato_Fecha_Local(const QString& formato)
{
    const qsizetype dia = formato.indexOf(QLatin1Char('d'));
    const qsizetype mes = formato.indexOf(QLatin1Char('M'));
    // Only the positions of the first "d" and "M" count: "M/d/yy" has them at 2 and 0, so the
    // month leads, and so it does in "yyyy-MM-dd". If either is missing, the day goes first.
    return dia >= 0 && mes >= 0 && mes < dia ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy");
}

void Lee_Formato_Fecha()
{
    const QString formato = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!formato.isEmpty()) Formato_Fecha = Formato_Fecha_Local(formato);
}

QString Lee_Nombre_Equipo() { return QSysInfo::machineHostName().trimmed(); }

QString Lee_Dir_Windows()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Qt only names the folder; it may not exist yet.
    QDir().mkpath(dir);
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

QString Carpeta_Programa()
{
    if (!carpeta_programa.isEmpty()) return carpeta_programa;
    return QCoreApplication::applicationDirPath();
}

void Asigna_Carpeta_Programa(const QString& carpeta) { carpeta_programa = carpeta; }

QString Carpeta_Datos_Sistema()
{
    // Relative to the programs, so that a staging install (DESTDIR, another prefix) finds its own.
    const QDir datos(QDir(Carpeta_Programa()).filePath(QStringLiteral(KVL_CARPETA_DATOS)));
    // canonicalPath resolves links and ".." parts, so callers get the real folder.
    return datos.exists() ? datos.canonicalPath() : QString();
}

QString Ruta_Archivo_Sistema(const QString& nombre)
{
    const QString propio = QDir(Carpeta_Programa()).filePath(nombre);
    if (QFileInfo::exists(propio)) return propio;
    const QString datos = Carpeta_Datos_Sistema();
    if (!datos.isEmpty() && QFileInfo::exists(QDir(datos).filePath(nombre))) return QDir(datos).filePath(nombre);
    return propio;
}

QString Titulo_Programa() { return QCoreApplication::applicationName(); }

QString Descripcion_Programa()
{
    // Upper-cased for the comparison only; an unlisted title is returned as it was written.
    const QString titulo = Titulo_Programa().toUpper();
    if (titulo == QLatin1String("KVL_GN")) return QStringLiteral("Definiciones generales");
    if (titulo == QLatin1String("KVL_IN")) return QStringLiteral("Administración de inventarios");
    if (titulo == QLatin1String("KVL_FA")) return QStringLiteral("Facturación y estadísticas de ventas");
    if (titulo == QLatin1String("KVL_PV")) return QStringLiteral("Punto de venta");
    if (titulo == QLatin1String("KVL_INF")) return QStringLiteral("Información inventario OFF-LINE");
    return Titulo_Programa();
}

QString Lee_Configuracion(const QString& seccion, const QString& clave, const QString& omision)
{
    auto s = Almacen();
    s->beginGroup(Nombre_Seguro(seccion));
    // The default applies only when the key is absent; a value stored as empty comes back empty.
    return s->value(Nombre_Seguro(clave), omision).toString();
}

void Guarda_Configuracion(const QString& seccion, const QString& clave, const QString& valor)
{
    auto s = Almacen();
    s->beginGroup(Nombre_Seguro(seccion));
    s->setValue(Nombre_Seguro(clave), valor);
    s->endGroup();
    // Writes to disk now instead of waiting for Qt; a failure to write is not reported.
    s->sync();
}

void Borra_Configuracion(const QString& seccion, const QString& clave)
{
    auto s = Almacen();
    s->beginGroup(Nombre_Seguro(seccion));
    // Within a group, removing the empty key deletes everything in it, so a call without clave
    // clears the whole section.
    s->remove(clave.isEmpty() ? QString() : Nombre_Seguro(clave));
    s->endGroup();
    s->sync();
}
