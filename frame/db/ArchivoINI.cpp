/*
 * Finds, reads and writes the settings file, and gives the default report folder. Reading takes
 * the program folder's file when it exists and the user's otherwise, decided again at each call,
 * while writing goes to the user's file alone. Failures to open or save are shown through
 * Reporta_Error_BD; a missing file is no error and gives an empty optional.
 */
#include "frame/db/ArchivoINI.h"

#include "frame/db/Entorno.h"
#include "frame/db/ServiciosBD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString Nombre_INI = QStringLiteral("KVL.ini");

// Both "/a/b" and "/a/b/" give "/a/b/", so a file name can be appended directly.
QString Con_Separador(QString carpeta)
{
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

QString Ruta_INI_Programa() { return Con_Separador(Carpeta_Programa()) + Nombre_INI; }

}  // namespace

QString Ruta_INI_Usuario()
{
    // Beside the programs' settings store (organisation "Korvel"), shared by all of them: KVL_INF
    // reads what a program with a login wrote.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Korvel/")
        + Nombre_INI;
}

QString Ruta_Archivo_INI()
{
    const QString propio = Ruta_INI_Programa();
    return QFileInfo::exists(propio) ? propio : Ruta_INI_Usuario();
}

bool Existe_Archivo_INI() { return QFileInfo::exists(Ruta_Archivo_INI()); }

std::optional<Valores_INI> Lee_Archivo_INI()
{
    const QString nombre = Ruta_Archivo_INI();
    QFile archivo(nombre);
    if (!archivo.exists()) return std::nullopt;
    Valores_INI valores;
    if (!archivo.open(QIODevice::ReadOnly)) {
        Reporta_Error_BD(QStringLiteral("No se pudo leer el archivo de configuración ") + nombre + QStringLiteral(": ")
                         + archivo.errorString() + QStringLiteral(". REVISE LOS PERMISOS DEL ARCHIVO."));
        // A present but empty set lets the caller tell an unreadable file from a missing one.
        return valores;
    }
    for (QByteArray linea : archivo.readAll().split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        const QString texto = QString::fromUtf8(linea);
        // The key includes its "=", so a line starting with "sql=" or " SQL=" is ignored. "SQL="
        // alone sets an empty value, which differs from having no such line.
        const QString clave = texto.left(4);
        const QString valor = texto.mid(4);
        if (clave == QLatin1String("SQL=")) valores.SQL = valor;
        else if (clave == QLatin1String("CRD=")) valores.CRD = valor;
        else if (clave == QLatin1String("ACC=")) valores.ACC = valor;
        else if (clave == QLatin1String("POS=")) valores.POS = valor;
    }
    return valores;
}

bool Escribe_Archivo_INI(const Valores_INI& valores)
{
    const QString nombre = Ruta_INI_Usuario();
    const auto falla = [&nombre](const QString& razon) {
        Reporta_Error_BD(QStringLiteral("No se pudo escribir el archivo de configuración ") + nombre + QStringLiteral(": ")
                         + razon
                         + QStringLiteral(". El programa usa los valores por omisión sin guardarlos; REVISE LOS PERMISOS DE "
                                          "LA CARPETA."));
        return false;
    };
    const QString carpeta = QFileInfo(nombre).absolutePath();
    if (!QDir().mkpath(carpeta)) return falla(QStringLiteral("no se pudo crear la carpeta ") + carpeta);
    // QSaveFile writes to a temporary file that replaces the old one only at commit, so a failure
    // keeps the earlier settings. A failed write also makes commit return false, which covers the
    // unchecked write below.
    QSaveFile archivo(nombre);
    if (!archivo.open(QIODevice::WriteOnly)) return falla(archivo.errorString());
    // An unset value is written as a bare key and reads back as set but empty.
    const QString texto = QStringLiteral("SQL=") + valores.SQL.value_or(QString()) + QStringLiteral("\r\nCRD=")
        + valores.CRD.value_or(QString()) + QStringLiteral("\r\nACC=") + valores.ACC.value_or(QString())
        + QStringLiteral("\r\nPOS=") + valores.POS.value_or(QString()) + QStringLiteral("\r\n");
    archivo.write(texto.toUtf8());
    if (!archivo.commit()) return falla(archivo.errorString());
    return true;
}

QString Carpeta_Reportes_Omision()
{
    const QString datos = Carpeta_Datos_Sistema();
    // Without the test for empty, the path tried would be "/reportes" at the root of the file
    // system.
    if (!datos.isEmpty() && QFileInfo(datos + QStringLiteral("/reportes")).isDir())
        return datos + QStringLiteral("/reportes/");
    return Con_Separador(Carpeta_Programa()) + QStringLiteral("CREPORTS/");
}
