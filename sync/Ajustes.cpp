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

// A stored password: the encrypted form; a text typed into the file by hand is taken as it is and
// encrypted by the next save.
QString Clave_Guardada(const QSettings& s, const QString& clave)
{
    const QString texto = s.value(clave).toString();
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
    a.SRV_NAME = s->value(QStringLiteral("SRV_NAME"), o.SRV_NAME).toString();
    a.USR_NAME = s->value(QStringLiteral("USR_NAME"), o.USR_NAME).toString();
    a.PWD = Clave_Guardada(*s, QStringLiteral("PWD"));
    a.DB_NAME = s->value(QStringLiteral("DB_NAME"), o.DB_NAME).toString();
    a.DSN = s->value(QStringLiteral("DSN"), o.DSN).toString();
    a.PATH_COPY = s->value(QStringLiteral("PATH_COPY"), o.PATH_COPY).toString();
    a.DIAL_UP = s->value(QStringLiteral("DIAL_UP"), Numero(o.DIAL_UP)).toString() == QLatin1String("1");
    a.PATH_REF = s->value(QStringLiteral("PATH_REF"), o.PATH_REF).toString();
    a.ACT_DIR = Casilla(*s, QStringLiteral("ACT_DIR"), o.ACT_DIR);
    a.Copia_FTP = Casilla(*s, QStringLiteral("Copia_FTP"), o.Copia_FTP);
    a.DOMINIO = s->value(QStringLiteral("DOMINIO")).toString();
    a.USR_FTP = s->value(QStringLiteral("USR_FTP")).toString();
    a.PWD_FTP = Clave_Guardada(*s, QStringLiteral("PWD_FTP"));
    a.SUBDIR_FTP = s->value(QStringLiteral("SUBDIR_FTP")).toString();
    a.FTP_PASIVO = Casilla(*s, QStringLiteral("FTP_PASIVO"), o.FTP_PASIVO);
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

QStringList Orden(const QString& clave)
{
    auto s = Almacen();
    s->beginGroup(General);
    return QProcess::splitCommand(s->value(clave).toString());
}

}  // namespace

QStringList Lee_Orden_Marcado() { return Orden(QStringLiteral("DIAL_UP_MARCA")); }

QStringList Lee_Orden_Colgado() { return Orden(QStringLiteral("DIAL_UP_CUELGA")); }

QString Lee_Ultimo_Lote_Cargado()
{
    auto s = Almacen();
    s->beginGroup(General);
    return s->value(QStringLiteral("LOTE_CARGADO")).toString();
}

void Graba_Ultimo_Lote_Cargado(const QString& fecha_iso)
{
    auto s = Almacen_Para_Grabar();
    s->beginGroup(General);
    s->setValue(QStringLiteral("LOTE_CARGADO"), fecha_iso);
    s->endGroup();
    s->sync();
}

QString Archivo_Ajustes() { return Almacen()->fileName(); }
