#include "sync/Ajustes.h"

#include "sync/Secretos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <memory>

namespace {

const QString General = QStringLiteral("GEN");

std::unique_ptr<QSettings> Almacen()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"),
                                       QStringLiteral("KVL_SYNC"));
}

// The settings hold the encrypted passwords, so the file is only its owner's (0600) from its first
// moment: it is made so before QSettings first writes it. QSettings rewrites it through a new file
// (QSaveFile) that takes the rights of the file it replaces, so it stays 0600. An older file with
// wider rights is narrowed at the next save.
std::unique_ptr<QSettings> Almacen_Para_Grabar()
{
    const QString ruta = Almacen()->fileName();
    QString existente;
    if (Crea_Archivo_Privado(ruta, QByteArray(), &existente) && !existente.isEmpty()
        && (QFile::permissions(ruta) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                          | QFileDevice::WriteUser))) {
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return Almacen();
}

// A check box whose stored text is its value as a number; a text that is no number keeps the default.
bool Casilla(const QSettings& s, const QString& clave, bool omision)
{
    bool numero = false;
    const int valor = s.value(clave).toString().trimmed().toInt(&numero);
    return numero ? valor != 0 : omision;
}

QString Numero(bool valor) { return valor ? QStringLiteral("1") : QStringLiteral("0"); }

// The text after "clave=" in the group's section of the settings file, as it was typed; null when
// the line is not there or holds quotes or escapes, which only the store reads right.
QString Linea_Escrita(const QSettings& s, const QString& clave)
{
    QFile archivo(s.fileName());
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString seccion = QLatin1Char('[') + s.group() + QLatin1Char(']');
    bool dentro = false;
    while (!archivo.atEnd()) {
        const QString linea = QString::fromUtf8(archivo.readLine()).trimmed();
        if (linea.startsWith(QLatin1Char('['))) {
            dentro = linea == seccion;
        } else if (dentro && linea.section(QLatin1Char('='), 0, 0).trimmed() == clave) {
            const QString valor = linea.section(QLatin1Char('='), 1).trimmed();
            if (valor.contains(QLatin1Char('"')) || valor.contains(QLatin1Char('\\'))) return {};
            return valor;
        }
    }
    return {};
}

// A text setting as typed: a value typed into the file by hand with a bare comma ("fd,") is read by
// the store as a list, which would come back as an empty text.
QString Texto(const QSettings& s, const QString& clave, const QString& omision = {})
{
    const QVariant valor = s.value(clave, omision);
    if (valor.metaType().id() != QMetaType::QStringList) return valor.toString();
    const QString escrito = Linea_Escrita(s, clave);
    return escrito.isNull() ? valor.toStringList().join(QLatin1Char(',')) : escrito;
}

// A stored password: the encrypted form; a text typed into the file by hand is taken as it is and
// encrypted by the next save.
QString Clave_Guardada(const QSettings& s, const QString& clave)
{
    const QString texto = Texto(s, clave);
    return Es_Secreto_Cifrado(texto) ? Descifra_Secreto(texto) : texto;
}

}  // namespace

AjustesModo Ajustes_Omision()
{
    AjustesModo a;
    a.SRV_NAME = QStringLiteral("(local)");
    a.USR_NAME = QStringLiteral("sa");
    a.DB_NAME = QStringLiteral("KVL");
    a.DSN = QStringLiteral("KVL");
    // The work and copy folders of a new installation, in the user's home on this platform.
    a.PATH_COPY = QDir::homePath() + QStringLiteral("/KVLSync/");
    a.PATH_REF = a.PATH_COPY;
    return a;
}

QString Seccion_Modo(int modo) { return QStringLiteral("Par") + QString::number(modo); }

AjustesModo Lee_Ajustes(int modo)
{
    const AjustesModo o = Ajustes_Omision();
    auto s = Almacen();
    s->beginGroup(Seccion_Modo(modo));
    AjustesModo a;
    a.SRV_NAME = Texto(*s, QStringLiteral("SRV_NAME"), o.SRV_NAME);
    a.USR_NAME = Texto(*s, QStringLiteral("USR_NAME"), o.USR_NAME);
    a.PWD = Clave_Guardada(*s, QStringLiteral("PWD"));
    a.DB_NAME = Texto(*s, QStringLiteral("DB_NAME"), o.DB_NAME);
    a.DSN = Texto(*s, QStringLiteral("DSN"), o.DSN);
    a.PATH_COPY = Texto(*s, QStringLiteral("PATH_COPY"), o.PATH_COPY);
    a.DIAL_UP = Texto(*s, QStringLiteral("DIAL_UP"), Numero(o.DIAL_UP)) == QLatin1String("1");
    a.PATH_REF = Texto(*s, QStringLiteral("PATH_REF"), o.PATH_REF);
    a.ACT_DIR = Casilla(*s, QStringLiteral("ACT_DIR"), o.ACT_DIR);
    a.Copia_FTP = Casilla(*s, QStringLiteral("Copia_FTP"), o.Copia_FTP);
    a.DOMINIO = Texto(*s, QStringLiteral("DOMINIO"));
    a.USR_FTP = Texto(*s, QStringLiteral("USR_FTP"));
    a.PWD_FTP = Clave_Guardada(*s, QStringLiteral("PWD_FTP"));
    a.SUBDIR_FTP = Texto(*s, QStringLiteral("SUBDIR_FTP"));
    a.FTP_PASIVO = Casilla(*s, QStringLiteral("FTP_PASIVO"), o.FTP_PASIVO);
    a.FTP_TLS = Casilla(*s, QStringLiteral("FTP_TLS"), o.FTP_TLS);
    a.FTP_CA = Texto(*s, QStringLiteral("FTP_CA"));
    return a;
}

bool Graba_Ajustes(int modo, const AjustesModo& a, QString* error)
{
    const QString pwd = Cifra_Secreto(a.PWD, error);
    if (pwd.isEmpty() && !a.PWD.isEmpty()) return false;
    const QString pwd_ftp = Cifra_Secreto(a.PWD_FTP, error);
    if (pwd_ftp.isEmpty() && !a.PWD_FTP.isEmpty()) return false;
    auto s = Almacen_Para_Grabar();
    s->beginGroup(Seccion_Modo(modo));
    s->setValue(QStringLiteral("SRV_NAME"), a.SRV_NAME);
    s->setValue(QStringLiteral("USR_NAME"), a.USR_NAME);
    s->setValue(QStringLiteral("PWD"), pwd);
    s->setValue(QStringLiteral("DB_NAME"), a.DB_NAME);
    s->setValue(QStringLiteral("DSN"), a.DSN);
    s->setValue(QStringLiteral("PATH_COPY"), a.PATH_COPY);
    s->setValue(QStringLiteral("DIAL_UP"), Numero(a.DIAL_UP));
    s->setValue(QStringLiteral("PATH_REF"), a.PATH_REF);
    s->setValue(QStringLiteral("ACT_DIR"), Numero(a.ACT_DIR));
    s->setValue(QStringLiteral("Copia_FTP"), Numero(a.Copia_FTP));
    s->setValue(QStringLiteral("DOMINIO"), a.DOMINIO);
    s->setValue(QStringLiteral("USR_FTP"), a.USR_FTP);
    s->setValue(QStringLiteral("PWD_FTP"), pwd_ftp);
    s->setValue(QStringLiteral("SUBDIR_FTP"), a.SUBDIR_FTP);
    s->setValue(QStringLiteral("FTP_PASIVO"), Numero(a.FTP_PASIVO));
    s->setValue(QStringLiteral("FTP_TLS"), Numero(a.FTP_TLS));
    s->setValue(QStringLiteral("FTP_CA"), a.FTP_CA);
    s->endGroup();
    s->sync();
    return true;
}

bool Lee_Bitacora_Activa()
{
    auto s = Almacen();
    s->beginGroup(General);
    return Casilla(*s, QStringLiteral("BITACORA"), true);
}

void Graba_Bitacora_Activa(bool activa)
{
    auto s = Almacen_Para_Grabar();
    s->beginGroup(General);
    s->setValue(QStringLiteral("BITACORA"), Numero(activa));
    s->endGroup();
    s->sync();
}

namespace {

QString Texto_General(const QString& clave)
{
    auto s = Almacen();
    s->beginGroup(General);
    return Texto(*s, clave);
}

}  // namespace

QStringList Orden_Dial_Up(const QString& texto) { return QProcess::splitCommand(texto); }

QString Lee_Texto_Orden_Marcado() { return Texto_General(QStringLiteral("DIAL_UP_MARCA")); }

QString Lee_Texto_Orden_Colgado() { return Texto_General(QStringLiteral("DIAL_UP_CUELGA")); }

QStringList Lee_Orden_Marcado() { return Orden_Dial_Up(Lee_Texto_Orden_Marcado()); }

QStringList Lee_Orden_Colgado() { return Orden_Dial_Up(Lee_Texto_Orden_Colgado()); }

void Graba_Ordenes_Dial_Up(const QString& marca, const QString& cuelga)
{
    auto s = Almacen_Para_Grabar();
    s->beginGroup(General);
    s->setValue(QStringLiteral("DIAL_UP_MARCA"), marca);
    s->setValue(QStringLiteral("DIAL_UP_CUELGA"), cuelga);
    s->endGroup();
    s->sync();
}

QString Archivo_Ajustes() { return Almacen()->fileName(); }
