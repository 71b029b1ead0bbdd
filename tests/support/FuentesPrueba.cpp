#include "tests/support/FuentesPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The files fonts-dejavu-core ships, and the slanted faces of the same families where the machine
// has them (fonts-dejavu-extra), which change no form's size; the extra package's other widths and
// weights, in the same folder, must not take part.
const char* const Archivos_Base[] = {
    "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",          "DejaVuSansMono.ttf",    "DejaVuSansMono-Bold.ttf",
    "DejaVuSerif.ttf",         "DejaVuSerif-Bold.ttf",         "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf",
    "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"};

}  // namespace

QString Archivo_Fuente_Base(const QString& nombre)
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("fonts/truetype/dejavu/") + nombre);
}

void Restringe_Fuentes(const QTemporaryDir& carpeta)
{
    const QString fuentes = carpeta.filePath(QStringLiteral("fuentes"));
    QDir().mkpath(fuentes);
    for (const char* nombre : Archivos_Base) {
        const QString archivo = Archivo_Fuente_Base(QLatin1String(nombre));
        if (!archivo.isEmpty()) QFile::link(archivo, fuentes + QLatin1Char('/') + QLatin1String(nombre));
    }
    const QString configuracion = carpeta.filePath(QStringLiteral("fonts.conf"));
    QFile archivo(configuracion);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    archivo.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                 "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                 "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                      .arg(fuentes, carpeta.filePath(QStringLiteral("cache-fuentes")))
                      .toUtf8());
    archivo.close();
    qputenv("FONTCONFIG_FILE", configuracion.toUtf8());
}

void Fija_Fuente_Aplicacion()
{
    const QString archivo = Archivo_Fuente_Base(QStringLiteral("DejaVuSans.ttf"));
    const QStringList familias = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(archivo));
    if (familias.isEmpty()) return;
    QFont fuente(familias.constFirst());
    fuente.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(fuente);
}
