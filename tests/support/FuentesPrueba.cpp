/*
 * Pins the fonts of the test process to a fixed set, while still letting a test ask what the
 * machine itself has. Restringe_Fuentes writes a fontconfig set-up into the given folder and
 * points FONTCONFIG_FILE at it, first saving the value it replaces. The machine queries run
 * fc-list as a child process with that saved value put back, so the restriction does not narrow
 * their answer. The folder must outlive the use of the fonts, since the set-up, the links and the
 * cache lie in it.
 */
#include "tests/support/FuentesPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>

namespace {

// The files fonts-dejavu-core ships, and the slanted faces of the same families where the machine
// has them (fonts-dejavu-extra), which change no form's size; the extra package's other widths and
// weights, in the same folder, must not take part.
const char* const Archivos_Base[] = {
    "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",          "DejaVuSansMono.ttf",    "DejaVuSansMono-Bold.ttf",
    "DejaVuSerif.ttf",         "DejaVuSerif-Bold.ttf",         "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf",
    "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"};

// The FONTCONFIG_FILE the process was started with, before Restringe_Fuentes set its own.
struct ConfiguracionInicial {
    // Tells a saved empty value (the variable was not set) from nothing saved yet.
    bool fijada = false;
    QString archivo;
};
ConfiguracionInicial& Configuracion_Inicial()
{
    static ConfiguracionInicial configuracion;
    return configuracion;
}

}  // namespace

QString Archivo_Fuente_Base(const QString& nombre)
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("fonts/truetype/dejavu/") + nombre);
}

void Restringe_Fuentes(const QTemporaryDir& carpeta)
{
    // Saved only on the first call: a later one would read the path written by an earlier call and
    // lose the starting value.
    if (!Configuracion_Inicial().fijada) {
        Configuracion_Inicial().fijada = true;
        Configuracion_Inicial().archivo = qEnvironmentVariable("FONTCONFIG_FILE");
    }
    const QString fuentes = carpeta.filePath(QStringLiteral("fuentes"));
    QDir().mkpath(fuentes);
    for (const char* nombre : Archivos_Base) {
        const QString archivo = Archivo_Fuente_Base(QLatin1String(nombre));
        // A link, not a copy; a face the machine lacks is skipped, and a link that already exists
        // stays as it is.
        if (!archivo.isEmpty()) QFile::link(archivo, fuentes + QLatin1Char('/') + QLatin1String(nombre));
    }
    const QString configuracion = carpeta.filePath(QStringLiteral("fonts.conf"));
    QFile archivo(configuracion);
    // On failure the variable is left alone, so fontconfig goes on with the set-up it had.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    archivo.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                 "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                 "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                      .arg(fuentes, carpeta.filePath(QStringLiteral("cache-fuentes")))
                      .toUtf8());
    // Closed before the variable names it, so that fontconfig reads the whole text and not a part
    // still in the buffer.
    archivo.close();
    qputenv("FONTCONFIG_FILE", configuracion.toUtf8());
}

void Fija_Fuente_Aplicacion()
{
    const QString archivo = Archivo_Fuente_Base(QStringLiteral("DejaVuSans.ttf"));
    const QStringList familias = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(archivo));
    // A file that is missing or cannot be loaded gives no families, and the application keeps the
    // font it had.
    if (familias.isEmpty()) return;
    QFont fuente(familias.constFirst());
    fuente.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(fuente);
}

namespace {

// fc-list's lines (family, weight, slant, width, file), read once.
const QStringList& Lineas_Fuentes_Maquina()
{
    // The result is kept for the life of the process, an empty list after a failure included.
    // Restringe_Fuentes has to come before the first query if it is used, or there is no saved
    // value to restore here.
    static const QStringList lineas = [] {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("FONTCONFIG_FILE"));
        if (!Configuracion_Inicial().archivo.isEmpty()) entorno.insert(QStringLiteral("FONTCONFIG_FILE"), Configuracion_Inicial().archivo);
        QProcess lista;
        lista.setProcessEnvironment(entorno);
        lista.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{family[0]}\t%{weight}\t%{slant}\t%{width}\t%{file}\n")});
        // The wait has no time limit; it returns false when fc-list could not be started.
        if (!lista.waitForFinished(-1) || lista.exitStatus() != QProcess::NormalExit) return QStringList();
        return QString::fromUtf8(lista.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }();
    return lineas;
}

}  // namespace

QString Archivo_Fuente_Maquina(const QString& ruta)
{
    for (const QString& linea : Lineas_Fuentes_Maquina()) {
        // Field 4, counted from 0, to the end of the line: the file's path.
        const QString archivo = linea.section(QLatin1Char('\t'), 4);
        // The added slash makes the match start at a folder boundary: "dejavu/A.ttf" does not
        // match a path ending in "otrodejavu/A.ttf".
        if (archivo.endsWith(QLatin1Char('/') + ruta)) return archivo;
    }
    return {};
}

std::vector<FamiliaMaquina> Familias_Maquina()
{
    // Per family, the face nearest the regular one and the one nearest its bold: upright before
    // slanted, the normal width before the others, and OpenType or TrueType files before others.
    struct Cara {
        // Below zero while no face has been chosen; real distances start at 0.
        int distancia = -1;
        QString archivo;
    };
    std::map<QString, std::pair<Cara, Cara>> familias;
    for (const QString& linea : Lineas_Fuentes_Maquina()) {
        const QStringList campos = linea.split(QLatin1Char('\t'));
        if (campos.size() != 5 || campos[0].isEmpty()) continue;
        const int peso = campos[1].toInt(), inclinacion = campos[2].toInt(), ancho = campos[3].toInt();
        const QString& archivo = campos[4];
        const bool vectorial = archivo.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)
                               || archivo.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive)
                               || archivo.endsWith(QLatin1String(".ttc"), Qt::CaseInsensitive);
        // The penalties add up, and the smallest sum wins. An upright .ttf of width 100 has base
        // 0, one of width 75 has 2500, and a slanted one of width 100 has 100000. With weight 200,
        // that slanted face is 100120 from the regular and 100000 from the bold.
        const int base = (inclinacion != 0 ? 100000 : 0) + std::abs(ancho - 100) * 100 + (vectorial ? 0 : 50);
        auto& [regular, negrita] = familias[campos[0]];
        const auto elige = [&](Cara& cara, int distancia) {
            // Between equal distances the path that sorts first wins, so the choice does not
            // depend on the order of fc-list's lines.
            if (cara.distancia < 0 || distancia < cara.distancia || (distancia == cara.distancia && archivo < cara.archivo))
                cara = {distancia, archivo};
        };
        elige(regular, base + std::abs(peso - 80));
        // Lighter faces are no candidates for bold, so a family without a heavy face keeps
        // distance -1 there. A face of weight 180 competes for both places, 100 from the regular
        // and 20 from the bold.
        if (peso >= 180) elige(negrita, base + std::abs(peso - 200));
    }
    std::vector<FamiliaMaquina> r;
    for (const auto& [familia, caras] : familias) {
        FamiliaMaquina f{familia, {caras.first.archivo}};
        // When one file won both places, as in a family with a single bold face, it is listed
        // once.
        if (caras.second.distancia >= 0 && caras.second.archivo != caras.first.archivo) f.archivos << caras.second.archivo;
        r.push_back(std::move(f));
    }
    return r;
}
