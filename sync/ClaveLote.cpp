/*
 * Loads the Ed25519 keys that sign and verify batches, and does the signing and verifying. Each
 * side signs one direction: the store its end-of-day batches, the centre its start-of-day ones.
 * Clave_Lote reads the files of one side through Lee_Clave_En, Lee_Clave and Lee_Archivo_Clave,
 * and fills a ClaveLote with that side's private key and both public ones. Clave_De_Tipo and
 * Publica_De_Tipo then pick the key for a batch type, to be given to Firma_Lote or Firma_Valida.
 * Failures to load come back as false with a message for the user; failures to sign give an empty
 * array.
 */
#include "sync/ClaveLote.h"

#include "sync/Lote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

// Sizes in raw bytes. A private and a public Ed25519 key are both 32 bytes, so 64 hex digits in a
// file; a signature is 64 bytes, 128 digits once Firma_Lote has written it as hex.
constexpr int Largo_Clave_Lote = 32;
constexpr int Largo_Firma_Lote = 64;
const QLatin1String Version_Clave_Lote("KVL_CLAVE_LOTE=2");
// Recognised only so that Lee_Clave can ask for new keys instead of calling the file damaged.
const QLatin1String Version_Anterior_Clave_Lote("KVL_CLAVE_LOTE=1");

QString Ruta_Visible_Clave(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

QString Como_Crear_Clave_Lote(const QString& empresa, const QString& sucursal)
{
    return QStringLiteral("el administrador la crea en la central con kvl-db clave-lote %1 %2 --tienda DATOS (vea el README, "
                          "\"Claves de los lotes\")").arg(empresa, sucursal);
}

// Why a key file could not be opened, in the user's words: the system's own text is English.
QString Motivo_Apertura(const QString& ruta, int numero)
{
    const QString visible = Ruta_Visible_Clave(ruta);
    switch (numero) {
    // With O_NOFOLLOW, open fails with ELOOP when the last part of the path is a link.
    case ELOOP:
        return QStringLiteral("La clave de lote %1 es un enlace simbólico: no se usa (ponga en su lugar el archivo mismo)").arg(visible);
    case ENOENT:
        return QStringLiteral("No existe la clave de lote %1").arg(visible);
    case EACCES:
    case EPERM:
        return QStringLiteral("Este usuario no tiene permiso para leer la clave de lote %1").arg(visible);
    case ENOTDIR:
        return QStringLiteral("La carpeta de la clave de lote %1 no es una carpeta").arg(visible);
    default:
        return QStringLiteral("No se puede leer la clave de lote %1 (error %2 del sistema)").arg(visible).arg(numero);
    }
}

// A key file's text, opened without following a link (nor waiting on a pipe), read only when the
// file is a plain one of this user's that nobody else may change; a private one, that nobody else
// may read either: keys others can read sign nothing.
bool Lee_Archivo_Clave(const QString& ruta, bool privada, QByteArray* datos, QString* error)
{
    // The checks below look at this descriptor, not at the path again, so the file examined is the
    // one read even if another takes its name meanwhile. A pipe opens at once thanks to O_NONBLOCK
    // and is then refused as not being a regular file.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = Motivo_Apertura(ruta, errno);
        return false;
    }
    QFile archivo;
    // From here the QFile owns the descriptor, so each later return closes it.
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
    // Ownership is compared with the effective user, so even root is refused a key that belongs to
    // another account.
    if (estado.st_uid != ::geteuid()) {
        *error = QStringLiteral("La clave de lote %1 no es de este usuario: no se usa (debe ser del usuario que ejecuta KVL_SYNC, "
                                "con permisos %2)").arg(Ruta_Visible_Clave(ruta), privada ? QStringLiteral("600") : QStringLiteral("644"));
        return false;
    }
    // Any group or other bit is enough: 0600 and 0400 pass, 0640 does not.
    if (privada && (estado.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *error = QStringLiteral("La clave de lote %1 tiene permisos %2 y otros usuarios pueden leerla o cambiarla: no se usa "
                                "(déjela sólo para su dueño, chmod 600, y si otros la leyeron, reemplácela)")
                     .arg(Ruta_Visible_Clave(ruta), QString::number(estado.st_mode & 07777, 8));
        return false;
    }
    // A public key may be read by others but not written: 0644 passes, 0664 does not.
    if (!privada && (estado.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *error = QStringLiteral("La clave de lote %1 tiene permisos %2 y otros usuarios pueden cambiarla: no se usa "
                                "(chmod 644, y compruebe que es la que hizo kvl-db)")
                     .arg(Ruta_Visible_Clave(ruta), QString::number(estado.st_mode & 07777, 8));
        return false;
    }
    *datos = archivo.read(4096);
    // At most 4096 bytes are taken. An empty file also gets here with true; Lee_Clave refuses it
    // because it has no version line.
    return true;
}

bool Clave_Hex(const QString& valor, QByteArray* clave)
{
    // The pattern must come before fromHex, which skips characters that are not hex digits instead
    // of failing.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (!hex.match(valor).hasMatch()) return false;
    *clave = QByteArray::fromHex(valor.toLatin1());
    return clave->size() == Largo_Clave_Lote;
}

// One key file: the centre's or a store's, private or public, and it must be the one its name says.
struct ArchivoClave {
    // When true, both codes must be empty; when false, both must be valid store codes.
    bool central = false;
    QString empresa;
    QString sucursal;
    // Raw bytes, private or public as the caller of Lee_Clave asked; the struct does not record
    // which.
    QByteArray llave;
};

// Reads and checks one key file, writing *clave only when everything holds. For example,
// 01_002.publica carries the version line, then EMPRESA=01, SUCURSAL=002 and PUBLICA= with 64 hex
// digits. The lines after the first may come in any order.
bool Lee_Clave(const QString& ruta, bool privada, ArchivoClave* clave, QString* error)
{
    QByteArray datos;
    if (!Lee_Archivo_Clave(ruta, privada, &datos, error)) return false;
    QStringList lineas = QString::fromUtf8(datos).split(QLatin1Char('\n'));
    // The final line end leaves one empty element, dropped here. Any further blank line has no "="
    // and makes the file invalid.
    if (!lineas.isEmpty() && lineas.constLast().isEmpty()) lineas.removeLast();
    ArchivoClave c;
    const QString valor_llave = privada ? QStringLiteral("PRIVADA") : QStringLiteral("PUBLICA");
    bool llave = false;
    // Trimming also removes a "\r", so files with Windows line ends are accepted.
    const QString version = lineas.isEmpty() ? QString() : lineas.first().trimmed();
    bool bien = version == Version_Clave_Lote;
    for (qsizetype k = 1; k < lineas.size(); ++k) {
        const QString linea = lineas.at(k).trimmed();
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        const QString nombre = linea.left(igual), valor = linea.mid(igual + 1);
        // One bad line condemns the file: no name before the "=", an unknown name, LADO with a
        // value other than CENTRAL, or the key line of the other kind, such as PRIVADA where a
        // public key is expected.
        if (igual <= 0) bien = false;
        else if (nombre == QLatin1String("EMPRESA")) c.empresa = valor;
        else if (nombre == QLatin1String("SUCURSAL")) c.sucursal = valor;
        else if (nombre == QLatin1String("LADO") && valor == QLatin1String("CENTRAL")) c.central = true;
        else if (nombre == valor_llave) bien = bien && (llave = Clave_Hex(valor, &c.llave));
        else bien = false;
    }
    // Tested before the damage check, since an old file also leaves bien false and its user would
    // get the wrong advice.
    if (version == Version_Anterior_Clave_Lote) {
        // The codes go into a command the user is told to run, so placeholders stand in unless
        // both are valid.
        const bool tienda = Codigo_Tienda_Valido(c.empresa) && Codigo_Tienda_Valido(c.sucursal);
        *error = QStringLiteral("La clave de lote %1 es de la versión anterior (una clave para los dos sentidos, que cada lado podía "
                                "usar para firmar por el otro): no se usa; %2")
                     .arg(Ruta_Visible_Clave(ruta), Como_Renovar_Claves_Lote(tienda ? c.empresa : QStringLiteral("EMPRESA"),
                                                                             tienda ? c.sucursal : QStringLiteral("SUCURSAL")));
        return false;
    }
    const bool de_tienda = Codigo_Tienda_Valido(c.empresa) && Codigo_Tienda_Valido(c.sucursal);
    // A file speaks either for the centre or for one store; one that claims both, or neither, is
    // refused.
    const bool con_dueno = c.central ? c.empresa.isEmpty() && c.sucursal.isEmpty() : de_tienda;
    // Deriving the public half proves that OpenSSL accepts the private key. A public key is
    // checked here only for its form.
    if (!bien || !llave || !con_dueno || (privada && Publica_Lote(c.llave).isEmpty())) {
        *error = QStringLiteral("La clave de lote %1 está dañada o no es una clave %2 de lote de KVL_SYNC")
                     .arg(Ruta_Visible_Clave(ruta), privada ? QStringLiteral("privada") : QStringLiteral("pública"));
        return false;
    }
    // A key is its owner's alone: its file's name says whose it is, and so must its text.
    const QString esperado = c.central ? (privada ? Nombre_Clave_Central() : Nombre_Publica_Central())
                                       : (privada ? Nombre_Clave_Lote(c.empresa, c.sucursal) : Nombre_Publica_Lote(c.empresa, c.sucursal));
    // Catches a renamed or swapped file: a private key with EMPRESA=01 and SUCURSAL=002 must be
    // called 01_002.clave. Clave_Lote relies on this at the centre, where it does not compare the
    // store codes itself.
    if (QFileInfo(ruta).fileName() != esperado) {
        *error = QStringLiteral("La clave de lote %1 es de %2 y su nombre dice otra cosa: no se usa")
                     .arg(Ruta_Visible_Clave(ruta), c.central ? QStringLiteral("la central")
                                                              : QStringLiteral("la tienda ") + Nombre_Tienda(c.empresa, c.sucursal));
        return false;
    }
    *clave = c;
    return true;
}

// The key file `nombre` of `carpeta`, which must be there: `falta` says why and what to do otherwise.
bool Lee_Clave_En(const QString& carpeta, const QString& nombre, bool privada, const QString& falta, ArchivoClave* clave,
                  QString* error)
{
    const QString ruta = QDir(carpeta).filePath(nombre);
    // exists() follows links, so a broken one would pass for a missing file. Testing isSymLink()
    // first sends it on to Lee_Clave, whose message says that it is a link.
    if (!QFileInfo(ruta).isSymLink() && !QFileInfo::exists(ruta)) {
        *error = falta.arg(Ruta_Visible_Clave(ruta));
        return false;
    }
    return Lee_Clave(ruta, privada, clave, error);
}

// One deleter for both OpenSSL types; the overload follows the pointer held.
struct Libera_Llave_Lote {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using LlaveLote = std::unique_ptr<EVP_PKEY, Libera_Llave_Lote>;
using ContextoFirma = std::unique_ptr<EVP_MD_CTX, Libera_Llave_Lote>;

// Gives null when the size is not 32 bytes or OpenSSL refuses the key; callers must test it before
// use.
LlaveLote Llave_Privada(const QByteArray& privada)
{
    if (privada.size() != Largo_Clave_Lote) return nullptr;
    return LlaveLote(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(privada.constData()),
                                              size_t(privada.size())));
}

}  // namespace

// Only modes 2 and 3 are the store; any other value counts as the centre.
LadoLote Lado_Lote(int modo) { return modo == 2 || modo == 3 ? LadoLote::Tienda : LadoLote::Central; }

// The folder lies under the running user's own data location, so another account looks elsewhere
// for its keys.
QString Carpeta_Claves_Lote(LadoLote lado)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Korvel/claves_lote/")
        + (lado == LadoLote::Central ? QStringLiteral("central") : QStringLiteral("tienda"));
}

QString Nombre_Clave_Lote(const QString& empresa, const QString& sucursal)
{
    return empresa + QLatin1Char('_') + sucursal + QStringLiteral(".clave");
}

QString Nombre_Publica_Lote(const QString& empresa, const QString& sucursal)
{
    return empresa + QLatin1Char('_') + sucursal + QStringLiteral(".publica");
}

QString Nombre_Clave_Central() { return QStringLiteral("central.clave"); }
QString Nombre_Publica_Central() { return QStringLiteral("central.publica"); }

// These codes become parts of file names. Slash and dot are excluded, so a code cannot lead out of
// the key folder, and so is the underscore, which keeps the join in Nombre_Clave_Lote unambiguous.
bool Codigo_Tienda_Valido(const QString& codigo)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z0-9-]{1,5}$"));
    return patron.match(codigo).hasMatch();
}

QString Nombre_Tienda(const QString& empresa, const QString& sucursal) { return empresa + QLatin1Char('/') + sucursal; }

QString Como_Renovar_Claves_Lote(const QString& empresa, const QString& sucursal)
{
    return QStringLiteral("el administrador hace las claves nuevas en la central con kvl-db clave-lote %1 %2 --tienda DATOS "
                          "--reemplaza, copia los archivos de la tienda a sus equipos y actualiza KVL_SYNC en la central y en la "
                          "tienda (vea el README, \"Claves de los lotes\")").arg(empresa, sucursal);
}

// Gathers the keys one side needs for one store; *clave is written only at the very end, so a
// failure leaves it as it was.
bool Clave_Lote(LadoLote lado, const QString& empresa, const QString& sucursal, ClaveLote* clave, QString* error)
{
    const QString carpeta = Carpeta_Claves_Lote(lado);
    // A store may leave both codes empty to mean "the store of this computer", which its key file
    // then names. The centre serves many stores and must say which.
    const bool propia = lado == LadoLote::Tienda && empresa.isEmpty() && sucursal.isEmpty();
    // Must precede any use of the codes in a file name.
    if (!propia && (!Codigo_Tienda_Valido(empresa) || !Codigo_Tienda_Valido(sucursal))) {
        *error = QStringLiteral("La empresa y la sucursal de un lote son códigos de 1 a 5 letras, dígitos o \"-\": "
                                "\"%1\" \"%2\" no lo son").arg(empresa.left(20), sucursal.left(20));
        return false;
    }
    ClaveLote c;
    ArchivoClave tienda, central;
    if (lado == LadoLote::Central) {
        // A store's key of the old version left in this folder: its store needs new keys, not just a file.
        const QString anterior = QDir(carpeta).filePath(Nombre_Clave_Lote(empresa, sucursal));
        // Applies only while the store's .publica is absent; once that is there, a leftover .clave
        // is ignored.
        if (!QFileInfo::exists(QDir(carpeta).filePath(Nombre_Publica_Lote(empresa, sucursal))) && QFileInfo::exists(anterior)) {
            *error = QStringLiteral("La clave de lote %1 es de la versión anterior: no se usa; %2")
                         .arg(Ruta_Visible_Clave(anterior), Como_Renovar_Claves_Lote(empresa, sucursal));
            return false;
        }
        // The odd "%1" argument puts the marker itself back into the text: "falta %2" becomes
        // "falta %1", which Lee_Clave_En later fills with the path. Giving all the arguments in
        // one arg() call keeps that marker from being replaced too early.
        if (!Lee_Clave_En(carpeta, Nombre_Publica_Lote(empresa, sucursal), false,
                          QStringLiteral("No hay clave de lote de la tienda %1 (falta %2): %3")
                              .arg(Nombre_Tienda(empresa, sucursal), QStringLiteral("%1"), Como_Crear_Clave_Lote(empresa, sucursal)),
                          &tienda, error)
            || !Lee_Clave_En(carpeta, Nombre_Clave_Central(), true,
                             QStringLiteral("No hay clave privada de la central (falta %1): ") + Como_Crear_Clave_Lote(empresa, sucursal),
                             &central, error))
            return false;
        // fin_dia stays empty: the centre can verify a store's batches but not sign them. Its own
        // public key is derived from the private one, so central.publica is not needed here.
        c.inicio_dia = central.llave;
        c.publica_inicio_dia = Publica_Lote(central.llave);
        c.publica_fin_dia = tienda.llave;
    } else {
        // A store's computer holds the private key of its own store alone.
        const QStringList claves = QDir(carpeta).entryList({QStringLiteral("*.clave")}, QDir::Files | QDir::Hidden | QDir::System,
                                                           QDir::Name);
        if (claves.isEmpty()) {
            *error = QStringLiteral("Este equipo no tiene la clave de lote de su tienda (en %1): %2 y la copia en esa carpeta")
                         .arg(Ruta_Visible_Clave(carpeta), Como_Crear_Clave_Lote(QStringLiteral("EMPRESA"), QStringLiteral("SUCURSAL")));
            return false;
        }
        // With two keys there is no telling which store this is, so none is chosen.
        if (claves.size() > 1) {
            *error = QStringLiteral("Hay más de una clave de lote de tienda en %1 (%2): deje sólo la de la tienda de este equipo")
                         .arg(Ruta_Visible_Clave(carpeta), claves.join(QStringLiteral(", ")));
            return false;
        }
        const QString ruta = QDir(carpeta).filePath(claves.first());
        if (!Lee_Clave(ruta, true, &tienda, error)) return false;
        // central.clave matches the filter and passes Lee_Clave, so it has to be stopped here.
        // This comes before the store comparison, because a centre key has empty codes.
        if (tienda.central) {
            *error = QStringLiteral("La clave de lote %1 es la privada de la central, que nunca sale de la central: no se usa; "
                                    "quítela de este equipo y reemplácela en la central con kvl-db clave-lote --central-nueva")
                         .arg(Ruta_Visible_Clave(ruta));
            return false;
        }
        if (!propia && (tienda.empresa != empresa || tienda.sucursal != sucursal)) {
            *error = QStringLiteral("La clave de lote de este equipo (%1) es de la tienda %2, no de la %3")
                         .arg(Ruta_Visible_Clave(ruta), Nombre_Tienda(tienda.empresa, tienda.sucursal), Nombre_Tienda(empresa, sucursal));
            return false;
        }
        if (!Lee_Clave_En(carpeta, Nombre_Publica_Central(), false,
                          QStringLiteral("Este equipo no tiene la clave pública de la central (falta %1): ")
                              + Como_Crear_Clave_Lote(tienda.empresa, tienda.sucursal) + QStringLiteral(" y la copia en esa carpeta"),
                          &central, error))
            return false;
        // The mirror of the centre's case: the store signs with fin_dia and leaves inicio_dia
        // empty.
        c.fin_dia = tienda.llave;
        c.publica_fin_dia = Publica_Lote(tienda.llave);
        c.publica_inicio_dia = central.llave;
    }
    // A file's name says whose it is, and its text must agree: each is the store's and the centre's it names.
    c.empresa = tienda.empresa;
    // Taken from the key file, not from the arguments, so a store that passed empty codes learns
    // here which one it is.
    c.sucursal = tienda.sucursal;
    *clave = c;
    return true;
}

// Gives the signing key for a type, empty when this side does not sign it or the type is unknown.
// At the centre TIPO_LOTE_FIN_DIA gives an empty key, and Firma_Lote then returns an empty
// signature.
QByteArray Clave_De_Tipo(const ClaveLote& clave, const QString& tipo)
{
    if (tipo == QLatin1String(TIPO_LOTE_FIN_DIA)) return clave.fin_dia;
    if (tipo == QLatin1String(TIPO_LOTE_INICIO_DIA)) return clave.inicio_dia;
    return {};
}

// Clave_Lote fills both public keys on either side, so a side can check its own batches as well as
// those it receives. An unknown type gives an empty key, which Firma_Valida refuses.
QByteArray Publica_De_Tipo(const ClaveLote& clave, const QString& tipo)
{
    if (tipo == QLatin1String(TIPO_LOTE_FIN_DIA)) return clave.publica_fin_dia;
    if (tipo == QLatin1String(TIPO_LOTE_INICIO_DIA)) return clave.publica_inicio_dia;
    return {};
}

QByteArray Publica_Lote(const QByteArray& privada)
{
    const LlaveLote llave = Llave_Privada(privada);
    QByteArray publica(Largo_Clave_Lote, '\0');
    // Goes in as the room in the buffer and comes back as the bytes written, hence the second
    // check.
    size_t largo = size_t(publica.size());
    if (!llave || EVP_PKEY_get_raw_public_key(llave.get(), reinterpret_cast<unsigned char*>(publica.data()), &largo) != 1
        || largo != size_t(Largo_Clave_Lote))
        return {};
    return publica;
}

QByteArray Firma_Lote(const QByteArray& privada, const QByteArray& texto)
{
    const LlaveLote llave = Llave_Privada(privada);
    const ContextoFirma contexto(EVP_MD_CTX_new());
    QByteArray firma(Largo_Firma_Lote, '\0');
    size_t largo = size_t(firma.size());
    // The digest is null because Ed25519 does its own hashing, and the whole text must go in a
    // single call.
    if (!llave || !contexto || EVP_DigestSignInit(contexto.get(), nullptr, nullptr, nullptr, llave.get()) != 1
        || EVP_DigestSign(contexto.get(), reinterpret_cast<unsigned char*>(firma.data()), &largo,
                          reinterpret_cast<const unsigned char*>(texto.constData()), size_t(texto.size())) != 1
        || largo != size_t(Largo_Firma_Lote))
        return {};
    // 128 lowercase hex digits, the form Firma_Valida reads.
    return firma.toHex();
}

bool Firma_Valida(const QByteArray& publica, const QByteArray& texto, const QByteArray& firma)
{
    const QByteArray bytes = QByteArray::fromHex(firma);
    // fromHex skips foreign characters, so the bytes are turned back into hex and compared: "AB
    // cd" decodes to the same bytes as "abcd", yet differs from it and is refused. Upper case
    // alone is accepted.
    if (publica.size() != Largo_Clave_Lote || bytes.size() != Largo_Firma_Lote || bytes.toHex() != firma.toLower()) return false;
    const LlaveLote llave(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publica.constData()),
                                                  size_t(publica.size())));
    const ContextoFirma contexto(EVP_MD_CTX_new());
    // Only 1 means a match; OpenSSL may also report an error with a negative value, which a plain
    // truth test would accept.
    return llave && contexto && EVP_DigestVerifyInit(contexto.get(), nullptr, nullptr, nullptr, llave.get()) == 1
        && EVP_DigestVerify(contexto.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()),
                            reinterpret_cast<const unsigned char*>(texto.constData()), size_t(texto.size())) == 1;
}
