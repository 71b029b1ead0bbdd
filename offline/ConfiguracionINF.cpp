#include "offline/ConfiguracionINF.h"

#include "frame/db/Decimal.h"
#include "frame/ui/Sistema.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <limits>

const QString Texto_Nuevo_Producto_INF = QStringLiteral("   ** N U E V O     P R O D U C T O **");

QString Archivo_Toma_Configurado() { return Lee_Configuracion(QStringLiteral("CONFIGURACION"), QStringLiteral("BD")); }

void Guarda_Archivo_Toma(const QString& ruta) { Guarda_Configuracion(QStringLiteral("CONFIGURACION"), QStringLiteral("BD"), ruta); }

QString Archivo_Debug()
{
    QString carpeta = Carpeta_Programa();
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta + Titulo_Programa() + QStringLiteral(".ini");
}

QString Val_Texto(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+))"));
    QString limpio = texto;
    limpio.remove(QLatin1Char(' '));
    const auto m = numero.match(limpio);
    if (!m.hasMatch()) return QStringLiteral("0");
    QString t = m.captured(0);
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
    if (t.startsWith(QLatin1String("-."))) t.insert(1, QLatin1Char('0'));
    Decimal d;
    return Lee_Decimal(t, d) ? Texto_Decimal(d) : QStringLiteral("0");
}

int Lee_Flag_Debug()
{
    QFile archivo(Archivo_Debug());
    if (!archivo.open(QIODevice::ReadOnly)) return 0;
    int valor = 0;
    for (QByteArray linea : archivo.readAll().split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        if (!linea.startsWith("DEB=")) continue;
        const double numero = Val_Texto(QString::fromUtf8(linea.mid(4))).toDouble();
        // A value beyond the 16-bit range counts as the nearest end of it: still on when not 0.
        const double redondo = std::nearbyint(numero);
        valor = static_cast<int>(std::clamp(redondo, double(std::numeric_limits<short>::min()),
                                            double(std::numeric_limits<short>::max())));
    }
    return valor;
}

bool Graba_Flag_Debug(bool activo)
{
    QFile archivo(Archivo_Debug());
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || archivo.write(activo ? "DEB=1\r\n" : "DEB=0\r\n") < 0) {
        Muestra_Error(QStringLiteral("No se pudo escribir el archivo: ") + archivo.fileName());
        return false;
    }
    return true;
}
