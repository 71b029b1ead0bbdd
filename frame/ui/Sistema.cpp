#include "frame/ui/Sistema.h"

#include "frame/ui/Dialogos.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

int Modo_Forma = 0;
QString Formato_Fecha;

namespace {

std::vector<QVariant> pila;
QString carpeta_programa;

int Muestra(Tipo_Mensaje tipo, const QString& titulo, const QString& texto, bool con_cancelar)
{
    QApplication::beep();
    return Dialogos().Muestra_Mensaje(Mensaje{tipo, titulo, texto, con_cancelar});
}

// Sections are form captions and may hold any character; QSettings would read "/" and "\" as
// group separators, so they are escaped.
QString Nombre_Seguro(QString nombre)
{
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

void Muestra_Aviso(const QString& texto)
{
    Muestra(Tipo_Mensaje::Aviso, QStringLiteral("Aviso"), texto, false);
}

int Muestra_Confirmacion(const QString& texto, bool con_cancelar)
{
    return Muestra(Tipo_Mensaje::Confirmacion, QStringLiteral("Confirmación"), texto, con_cancelar);
}

void Muestra_Error(const QString& texto)
{
    Muestra(Tipo_Mensaje::Error, QStringLiteral("Error"), texto, false);
}

Cursor_Espera::Cursor_Espera()
{
    // A program without a display (a console tool) has no cursor to change.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    activo_ = true;
}

Cursor_Espera::~Cursor_Espera()
{
    if (activo_) QGuiApplication::restoreOverrideCursor();
}

QString Formato_Fecha_Local(const QString& formato)
{
    const qsizetype dia = formato.indexOf(QLatin1Char('d'));
    const qsizetype mes = formato.indexOf(QLatin1Char('M'));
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
    QDir().mkpath(dir);
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

void Abre_Documento(QWidget* propietario, const QString& ruta)
{
    Q_UNUSED(propietario);
    const QUrl url = QFileInfo::exists(ruta) ? QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath())
                                             : QUrl::fromUserInput(ruta);
    QDesktopServices::openUrl(url);
}

QString Carpeta_Programa()
{
    if (!carpeta_programa.isEmpty()) return carpeta_programa;
    return QCoreApplication::applicationDirPath();
}

void Asigna_Carpeta_Programa(const QString& carpeta) { carpeta_programa = carpeta; }

QString Titulo_Programa() { return QCoreApplication::applicationName(); }

QString Descripcion_Programa()
{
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
    return s->value(Nombre_Seguro(clave), omision).toString();
}

void Guarda_Configuracion(const QString& seccion, const QString& clave, const QString& valor)
{
    auto s = Almacen();
    s->beginGroup(Nombre_Seguro(seccion));
    s->setValue(Nombre_Seguro(clave), valor);
    s->endGroup();
    s->sync();
}

void Borra_Configuracion(const QString& seccion, const QString& clave)
{
    auto s = Almacen();
    s->beginGroup(Nombre_Seguro(seccion));
    s->remove(clave.isEmpty() ? QString() : Nombre_Seguro(clave));
    s->endGroup();
    s->sync();
}

int Tope_Pila() { return static_cast<int>(pila.size()); }

void Apila_Valor(const QVariant& valor) { pila.push_back(valor); }

QVariant Desapila_Valor()
{
    // Callers pop only what the dialog they showed pushed; an empty stack is a programming fault,
    // answered with an empty value rather than a crash.
    if (pila.empty()) return {};
    QVariant v = std::move(pila.back());
    pila.pop_back();
    return v;
}

QString Texto_Valor(const QVariant& valor)
{
    if (valor.metaType().flags() & QMetaType::PointerToQObject) {
        if (auto* caja = qobject_cast<QLineEdit*>(valor.value<QObject*>())) return caja->text();
        return {};
    }
    return valor.toString();
}
