#include "sync/ClaveLote.h"

#include "sync/Lote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int Largo_Clave_Lote = 32;
const QLatin1String Version_Clave_Lote("KVL_CLAVE_LOTE=1");

QString Ruta_Visible_Clave(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

QString Como_Crear_Clave_Lote(const QString& empresa, const QString& sucursal)
{
    return QStringLiteral("el administrador la crea en la central con kvl-db clave-lote %1 %2 (vea el README, "
                          "\"Claves de los lotes\")").arg(empresa, sucursal);
}

// The key file's text, opened without following a link (nor waiting on a pipe), read only when the
// file is a plain one of this user's that nobody else may read: keys others can read sign nothing.
bool Lee_Clave_Privada(const QString& ruta, QByteArray* datos, QString* error)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = QStringLiteral("No se puede leer la clave de lote %1: %2").arg(Ruta_Visible_Clave(ruta), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QFile archivo;
    if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = QStringLiteral("No se puede leer la clave de lote %1").arg(Ruta_Visible_Clave(ruta));
        return false;
    }
    struct stat estado {};
    if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode)) {
        *error = QStringLiteral("La clave de lote %1 no es un archivo").arg(Ruta_Visible_Clave(ruta));
        return false;
    }
    if (estado.st_uid != ::geteuid()) {
        *error = QStringLiteral("La clave de lote %1 no es de este usuario: no se usa (debe ser del usuario que ejecuta KVL_SYNC, "
                                "con permisos 600)").arg(Ruta_Visible_Clave(ruta));
        return false;
    }
    if ((estado.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *error = QStringLiteral("La clave de lote %1 tiene permisos %2 y otros usuarios pueden leerla o cambiarla: no se usa "
                                "(déjela sólo para su dueño, chmod 600, y si otros la leyeron, reemplácela)")
                     .arg(Ruta_Visible_Clave(ruta), QString::number(estado.st_mode & 07777, 8));
        return false;
    }
    *datos = archivo.read(4096);
    return true;
}

bool Clave_Hex(const QString& valor, QByteArray* clave)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (!hex.match(valor).hasMatch()) return false;
    *clave = QByteArray::fromHex(valor.toLatin1());
    return clave->size() == Largo_Clave_Lote;
}

}  // namespace

LadoLote Lado_Lote(int modo) { return modo == 2 || modo == 3 ? LadoLote::Tienda : LadoLote::Central; }

QString Carpeta_Claves_Lote(LadoLote lado)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Korvel/claves_lote/")
        + (lado == LadoLote::Central ? QStringLiteral("central") : QStringLiteral("tienda"));
}

QString Nombre_Clave_Lote(const QString& empresa, const QString& sucursal)
{
    return empresa + QLatin1Char('_') + sucursal + QStringLiteral(".clave");
}

bool Codigo_Tienda_Valido(const QString& codigo)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9-]{1,5}$"));
    return patron.match(codigo).hasMatch();
}

QString Nombre_Tienda(const QString& empresa, const QString& sucursal) { return empresa + QLatin1Char('/') + sucursal; }

bool Lee_Clave_Lote(const QString& ruta, ClaveLote* clave, QString* error)
{
    QByteArray datos;
    if (!Lee_Clave_Privada(ruta, &datos, error)) return false;
    QStringList lineas = QString::fromUtf8(datos).split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.constLast().isEmpty()) lineas.removeLast();
    ClaveLote c;
    bool fin_dia = false, inicio_dia = false;
    bool bien = !lineas.isEmpty() && lineas.first().trimmed() == Version_Clave_Lote;
    for (qsizetype k = 1; bien && k < lineas.size(); ++k) {
        const QString linea = lineas.at(k).trimmed();
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        const QString nombre = linea.left(igual), valor = linea.mid(igual + 1);
        if (igual <= 0) bien = false;
        else if (nombre == QLatin1String("EMPRESA")) c.empresa = valor;
        else if (nombre == QLatin1String("SUCURSAL")) c.sucursal = valor;
        else if (nombre == QLatin1String("FIN_DIA")) bien = (fin_dia = Clave_Hex(valor, &c.fin_dia));
        else if (nombre == QLatin1String("INICIO_DIA")) bien = (inicio_dia = Clave_Hex(valor, &c.inicio_dia));
        else bien = false;
    }
    if (!bien || !fin_dia || !inicio_dia || !Codigo_Tienda_Valido(c.empresa) || !Codigo_Tienda_Valido(c.sucursal)) {
        *error = QStringLiteral("La clave de lote %1 está dañada o no es una clave de lote de KVL_SYNC").arg(Ruta_Visible_Clave(ruta));
        return false;
    }
    // A key is its store's alone: its file's name says whose it is, and so must its text.
    if (QFileInfo(ruta).fileName() != Nombre_Clave_Lote(c.empresa, c.sucursal)) {
        *error = QStringLiteral("La clave de lote %1 es de la tienda %2 y su nombre dice otra: no se usa")
                     .arg(Ruta_Visible_Clave(ruta), Nombre_Tienda(c.empresa, c.sucursal));
        return false;
    }
    *clave = c;
    return true;
}

bool Clave_Lote(LadoLote lado, const QString& empresa, const QString& sucursal, ClaveLote* clave, QString* error)
{
    const QString carpeta = Carpeta_Claves_Lote(lado);
    const bool propia = lado == LadoLote::Tienda && empresa.isEmpty() && sucursal.isEmpty();
    if (!propia && (!Codigo_Tienda_Valido(empresa) || !Codigo_Tienda_Valido(sucursal))) {
        *error = QStringLiteral("La empresa y la sucursal de un lote son códigos de 1 a 5 letras, dígitos o \"-\": "
                                "\"%1\" \"%2\" no lo son").arg(empresa.left(20), sucursal.left(20));
        return false;
    }
    QString ruta;
    if (lado == LadoLote::Central) {
        ruta = QDir(carpeta).filePath(Nombre_Clave_Lote(empresa, sucursal));
        if (!QFileInfo::exists(ruta)) {
            *error = QStringLiteral("No hay clave de lote de la tienda %1 (falta %2): %3")
                         .arg(Nombre_Tienda(empresa, sucursal), Ruta_Visible_Clave(ruta), Como_Crear_Clave_Lote(empresa, sucursal));
            return false;
        }
    } else {
        // A store's computer holds the key of its own store alone.
        const QStringList claves = QDir(carpeta).entryList({QStringLiteral("*.clave")}, QDir::Files | QDir::Hidden | QDir::System,
                                                           QDir::Name);
        if (claves.isEmpty()) {
            *error = QStringLiteral("Este equipo no tiene la clave de lote de su tienda (en %1): %2 y la copia en esa carpeta")
                         .arg(Ruta_Visible_Clave(carpeta), Como_Crear_Clave_Lote(QStringLiteral("EMPRESA"), QStringLiteral("SUCURSAL")));
            return false;
        }
        if (claves.size() > 1) {
            *error = QStringLiteral("Hay más de una clave de lote de tienda en %1 (%2): deje sólo la de la tienda de este equipo")
                         .arg(Ruta_Visible_Clave(carpeta), claves.join(QStringLiteral(", ")));
            return false;
        }
        ruta = QDir(carpeta).filePath(claves.first());
    }
    ClaveLote c;
    if (!Lee_Clave_Lote(ruta, &c, error)) return false;
    if (!propia && (c.empresa != empresa || c.sucursal != sucursal)) {
        *error = QStringLiteral("La clave de lote de este equipo (%1) es de la tienda %2, no de la %3")
                     .arg(Ruta_Visible_Clave(ruta), Nombre_Tienda(c.empresa, c.sucursal), Nombre_Tienda(empresa, sucursal));
        return false;
    }
    *clave = c;
    return true;
}

QByteArray Clave_De_Tipo(const ClaveLote& clave, const QString& tipo)
{
    if (tipo == QLatin1String(TIPO_LOTE_FIN_DIA)) return clave.fin_dia;
    if (tipo == QLatin1String(TIPO_LOTE_INICIO_DIA)) return clave.inicio_dia;
    return {};
}

QByteArray Firma_Lote(const QByteArray& clave, const QByteArray& texto)
{
    if (clave.size() != Largo_Clave_Lote) return {};
    unsigned char resumen[EVP_MAX_MD_SIZE];
    size_t largo = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, clave.constData(), size_t(clave.size()),
                   reinterpret_cast<const unsigned char*>(texto.constData()), size_t(texto.size()), resumen, sizeof resumen,
                   &largo))
        return {};
    return QByteArray(reinterpret_cast<const char*>(resumen), qsizetype(largo)).toHex();
}

bool Firma_Valida(const QByteArray& clave, const QByteArray& texto, const QByteArray& firma)
{
    const QByteArray esperada = Firma_Lote(clave, texto);
    return !esperada.isEmpty() && firma.size() == esperada.size()
        && CRYPTO_memcmp(firma.constData(), esperada.constData(), size_t(esperada.size())) == 0;
}
