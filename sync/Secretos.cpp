/*
 * Turns passwords into text that can be stored and back again with AES-256-GCM, and does the file
 * work that keeps the key and other private files complete and closed to other users.
 * Cifra_Secreto and Descifra_Secreto both take their key from Clave, which reads the key file or,
 * at the first use, makes it through Crea_Archivo_Privado. That function and ArchivoCompleto write
 * under a temporary name first and give the final name last, so a reader never finds half a file.
 * Failures come back as false or an empty text; the Motivo functions turn errno or a QFile's state
 * into the Spanish reason.
 */
#include "sync/Secretos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The key length AES-256 takes; Clave refuses a key file of any other size.
constexpr int Largo_Clave = 32;
// GCM's default nonce length, which is why neither direction sets a length on the context.
// Changing it would also move where Descifra_Secreto cuts the stored bytes.
constexpr int Largo_Nonce = 12;
constexpr int Largo_Marca = 16;
// Marks a stored text as encrypted. Descifra_Secreto skips exactly this many characters before the
// base64, so texts already stored stop being readable if it changes.
const QLatin1String Prefijo("cifrado:v1:");

// Lets unique_ptr free the OpenSSL context on every way out of the two cipher functions.
struct Libera_Contexto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, Libera_Contexto>;

// Whether an open file is one only its owner, this user, can read: a regular file of ours with no
// rights for the group or others.
bool Solo_Del_Dueno(int fd)
{
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // then read. Any group or other bit refuses it: 0600 and 0400 pass, 0640 does not.
    struct stat datos {};
    return ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode) && datos.st_uid == ::geteuid()
        && (datos.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's key: read, or made at the first use. A key file another user may read (or that is not
// a plain file of this user's) is refused rather than used: the passwords under it are not secret.
QByteArray Clave(QString* error)
{
    const QString ruta = Archivo_Clave_Secretos();
    const QByteArray nativa = QFile::encodeName(ruta);
    const int fd = ::open(nativa.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        QByteArray clave;
        const bool privada = Solo_Del_Dueno(fd);
        QFile archivo;
        if (privada && archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            // Asks for one byte more than a key has, so that a longer file shows up as 33 bytes
            // and is reported as damaged instead of being cut to a key that looks right.
            clave = archivo.read(Largo_Clave + 1);
        } else {
            ::close(fd);
        }
        if (!privada) {
            if (error) {
                *error = QStringLiteral("La clave de cifrado puede ser leída por otros usuarios: ") + ruta
                    + QStringLiteral("; elimínela y vuelva a grabar las contraseñas");
            }
            return {};
        }
        if (clave.size() == Largo_Clave) return clave;
        if (error) *error = QStringLiteral("La clave de cifrado está dañada: ") + ruta;
        return {};
    }
    QByteArray clave(Largo_Clave, '\0');
    QString motivo;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(clave.data()), Largo_Clave) != 1
        || !Crea_Archivo_Privado(ruta, clave, &motivo)) {
        if (error) *error = QStringLiteral("No se pudo crear la clave de cifrado: ") + ruta;
        return {};
    }
    // Another run may have made its key first: the key is the file's.
    return motivo.isEmpty() ? clave : Clave(error);
}

}  // namespace

bool Crea_Carpeta_Privada(const QString& ruta)
{
    // Cleaned of a trailing slash, because the parent of "/a/b/" would otherwise come out as
    // "/a/b", the folder itself.
    const QString carpeta = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    if (QFileInfo(carpeta).isDir()) return true;
    const QString padre = QFileInfo(carpeta).path();
    // Parents are made first, from the top down; the root is its own parent, which ends the
    // recursion.
    if (padre != carpeta && !Crea_Carpeta_Privada(padre)) return false;
    // The umask only takes rights away: the folder is never wider than 0700, then exactly that.
    const QByteArray nativa = QFile::encodeName(carpeta);
    // EEXIST means someone made the folder after the check above; it counts as success if it is a
    // folder, and its rights are left alone.
    if (::mkdir(nativa.constData(), S_IRWXU) != 0) return errno == EEXIST && QFileInfo(carpeta).isDir();
    return ::chmod(nativa.constData(), S_IRWXU) == 0;
}

bool Abre_Privado_Para_Anexar(QFile& archivo)
{
    // These rights apply only when the open creates the file; an existing one keeps its own, hence
    // the check that follows.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    // Qt reports the owner's rights a second time as the current user's, so both sets must be
    // allowed. A 0644 file still has group and other reading left over and is set to 0600.
    constexpr auto propios = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    if (archivo.permissions() & ~propios) archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

struct ArchivoCompleto::Privado {
    QString ruta;
    mode_t modo = 0;
    // The temporary file this object must delete; empty when there is none. Descarta trusts it, so
    // it may only hold the name of a file Abre really created.
    QByteArray temporal;
    QFile archivo;
    QString error;

    bool Falla(const QString& que)
    {
        // Reads errno, so it must be called straight after the failing call; the message is built
        // before Descarta, whose close and unlink may change errno.
        error = QStringLiteral("%1 %2: %3").arg(que, QDir::toNativeSeparators(ruta), Motivo_Sistema(errno));
        Descarta();
        return false;
    }
    void Descarta()
    {
        if (archivo.isOpen()) archivo.close();
        if (!temporal.isEmpty()) ::unlink(temporal.constData());
        temporal.clear();
    }
};

ArchivoCompleto::ArchivoCompleto(const QString& ruta, QFileDevice::Permissions permisos) : d(new Privado)
{
    d->ruta = ruta;
    // Translates Qt's flags one by one into system mode bits: owner read and write with group read
    // give 0400 + 0200 + 0040 = 0640.
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [permiso, bit] : bits)
        if (permisos.testFlag(permiso)) d->modo |= bit;
}

ArchivoCompleto::~ArchivoCompleto()
{
    d->Descarta();
}

bool ArchivoCompleto::Abre()
{
    // A second Abre drops the unfinished file of the first and starts again.
    d->Descarta();
    d->error.clear();
    int fd = -1;
    for (int intento = 0; intento < 100 && fd < 0; ++intento) {
        d->temporal = QFile::encodeName(d->ruta) + ".tmp-"
            + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        // Never wider than its owner's at its making; then exactly its rights, which the umask cannot narrow.
        fd = ::open(d->temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        // Only a name already taken is worth another try. The name is forgotten before Falla,
        // since the file under it, if any, is not ours to delete.
        if (fd < 0 && errno != EEXIST) {
            d->temporal.clear();
            return d->Falla(QStringLiteral("No se pudo crear el archivo"));
        }
    }
    if (fd < 0) {
        d->temporal.clear();
        return d->Falla(QStringLiteral("No se pudo crear el archivo"));
    }
    if (::fchmod(fd, d->modo) != 0) {
        // Kept aside because close may overwrite the errno that Falla reports.
        const int motivo = errno;
        ::close(fd);
        errno = motivo;
        return d->Falla(QStringLiteral("No se pudo dar sus permisos al archivo"));
    }
    if (!d->archivo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        d->error = QStringLiteral("No se pudo crear el archivo %1: %2").arg(QDir::toNativeSeparators(d->ruta), Motivo_Archivo(d->archivo, errno));
        d->Descarta();
        return false;
    }
    return true;
}

QFile& ArchivoCompleto::Archivo() { return d->archivo; }

bool ArchivoCompleto::Confirma()
{
    if (!d->archivo.isOpen()) {
        // An error left by Abre is kept, as it says more than "not open". A second Confirma after
        // a successful one also ends here.
        if (d->error.isEmpty()) d->error = QStringLiteral("El archivo %1 no está abierto").arg(QDir::toNativeSeparators(d->ruta));
        return false;
    }
    if (!d->archivo.flush()) {
        d->error = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(QDir::toNativeSeparators(d->ruta), Motivo_Archivo(d->archivo, errno));
        d->Descarta();
        return false;
    }
    // The order matters: flush hands Qt's buffer to the system, fsync puts it on disk, and only
    // then may rename replace the old file.
    if (::fsync(d->archivo.handle()) != 0) return d->Falla(QStringLiteral("No se pudo escribir el archivo"));
    d->archivo.close();
    if (std::rename(d->temporal.constData(), QFile::encodeName(d->ruta).constData()) != 0)
        return d->Falla(QStringLiteral("No se pudo terminar el archivo"));
    // The temporary name no longer exists, so the destructor has nothing to remove.
    d->temporal.clear();
    return true;
}

QString ArchivoCompleto::Error() const { return d->error; }

bool Crea_Archivo_Privado(const QString& ruta, const QByteArray& contenido, QString* existente)
{
    // Created under a name of its own in the same folder with rights 0600 whatever the umask,
    // written whole, then given its name by a hard link, which never replaces a file: the name
    // shows only a complete file that was never readable by others.
    if (!Crea_Carpeta_Privada(QFileInfo(ruta).absolutePath())) return false;
    QByteArray temporal;
    int fd = -1;
    for (int intento = 0; intento < 100 && fd < 0; ++intento) {
        QByteArray azar(8, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(azar.data()), int(azar.size())) != 1) return false;
        temporal = QFile::encodeName(ruta) + ".tmp-" + azar.toHex();
        fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool bien = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // A write may take only part: if 20 of 32 bytes go in, the next round starts at byte 20 with
    // 12 left. An interrupted write is repeated, and one that takes nothing counts as failure, so
    // the loop cannot spin.
    for (qsizetype escrito = 0; bien && escrito < contenido.size();) {
        const ssize_t n = ::write(fd, contenido.constData() + escrito, size_t(contenido.size() - escrito));
        if (n < 0 && errno == EINTR) continue;
        bien = n > 0;
        if (bien) escrito += n;
    }
    // The call stands before "&& bien" here and in the next line so that it runs even after a
    // failed write; the descriptor must be closed in any case.
    bien = ::fsync(fd) == 0 && bien;
    bien = ::close(fd) == 0 && bien;
    if (bien && ::link(temporal.constData(), QFile::encodeName(ruta).constData()) != 0) {
        // A file already there counts as success, and the caller learns of it only through
        // *existente: the content passed in was then not stored.
        bien = errno == EEXIST;
        if (bien && existente) *existente = ruta;
    }
    ::unlink(temporal.constData());
    return bien;
}

QString Archivo_Clave_Secretos()
{
    // Texts already encrypted depend on this path: with the file elsewhere, Clave makes a new key
    // that cannot open them.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Korvel/KVL_SYNC.clave");
}

// Looks at the prefix only; a damaged text still counts as encrypted and fails later in
// Descifra_Secreto.
bool Es_Secreto_Cifrado(const QString& guardado) { return guardado.startsWith(Prefijo); }

QString Cifra_Secreto(const QString& texto, QString* error)
{
    // An empty password needs no key and leaves *error untouched; an empty result for any other
    // text means failure.
    if (texto.isEmpty()) return {};
    const QByteArray clave = Clave(error);
    if (clave.isEmpty()) return {};
    const QByteArray claro = texto.toUtf8();
    // Filled with new random bytes at each call, so the same password gives a different text each
    // time. GCM loses its protection if a nonce repeats under one key.
    QByteArray nonce(Largo_Nonce, '\0');
    QByteArray cifrado(claro.size(), '\0');
    QByteArray marca(Largo_Marca, '\0');
    Contexto c(EVP_CIPHER_CTX_new());
    int largo = 0;
    int final = 0;
    // Each step runs only if the one before it succeeded; the tag can be fetched only after
    // EncryptFinal.
    const bool bien = c && RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), Largo_Nonce) == 1
        && EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(clave.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_EncryptUpdate(c.get(), reinterpret_cast<unsigned char*>(cifrado.data()), &largo,
                             reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size())) == 1
        && EVP_EncryptFinal_ex(c.get(), reinterpret_cast<unsigned char*>(cifrado.data()) + largo, &final) == 1
        && EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, Largo_Marca, marca.data()) == 1;
    if (!bien) {
        if (error) *error = QStringLiteral("No se pudo cifrar la contraseña");
        return {};
    }
    // Nonce, ciphertext, tag, in the order Descifra_Secreto cuts them. GCM adds no padding: an
    // 8-byte password gives 12 + 8 + 16 = 36 bytes, 48 base64 characters after the prefix.
    const QByteArray todo = nonce + cifrado + marca;
    return Prefijo + QString::fromLatin1(todo.toBase64());
}

QString Descifra_Secreto(const QString& guardado)
{
    if (!Es_Secreto_Cifrado(guardado)) return {};
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(Prefijo.size()).toLatin1());
    // Fewer than 28 bytes cannot hold nonce and tag, and the length of the middle part below would
    // turn negative.
    if (datos.size() < Largo_Nonce + Largo_Marca) return {};
    const QByteArray clave = Clave(nullptr);
    if (clave.isEmpty()) return {};
    const QByteArray nonce = datos.left(Largo_Nonce);
    const QByteArray cifrado = datos.mid(Largo_Nonce, datos.size() - Largo_Nonce - Largo_Marca);
    QByteArray marca = datos.right(Largo_Marca);
    QByteArray claro(cifrado.size(), '\0');
    Contexto c(EVP_CIPHER_CTX_new());
    int largo = 0;
    int final = 0;
    // The tag must be set before DecryptFinal, which checks it: a changed text or another key
    // fails there, and the bytes already decrypted are not returned.
    const bool bien = c
        && EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(clave.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) == 1
        && EVP_DecryptUpdate(c.get(), reinterpret_cast<unsigned char*>(claro.data()), &largo,
                             reinterpret_cast<const unsigned char*>(cifrado.constData()), int(cifrado.size())) == 1
        && EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, Largo_Marca, marca.data()) == 1
        && EVP_DecryptFinal_ex(c.get(), reinterpret_cast<unsigned char*>(claro.data()) + largo, &final) == 1;
    return bien ? QString::fromUtf8(claro.left(largo + final)) : QString();
}

QString Motivo_Sistema(int numero)
{
    switch (numero) {
    case ENOENT: return QStringLiteral("no existe");
    case EACCES:
    case EPERM: return QStringLiteral("este usuario no tiene permiso");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("no queda espacio en el disco");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case EISDIR: return QStringLiteral("es una carpeta");
    case ENOTDIR: return QStringLiteral("una parte de la ruta no es una carpeta");
    case EEXIST: return QStringLiteral("ya existe");
    case ENAMETOOLONG: return QStringLiteral("el nombre es demasiado largo");
    case ELOOP: return QStringLiteral("es un enlace simbólico");
    case EMFILE:
    case ENFILE: return QStringLiteral("hay demasiados archivos abiertos");
    case EIO: return QStringLiteral("el disco no se pudo leer o escribir");
    case EXDEV: return QStringLiteral("está en otro disco");
    case EBUSY: return QStringLiteral("otro programa lo está usando");
    case 0: return QStringLiteral("el sistema no dijo por qué");
    default: return QStringLiteral("error %1 del sistema").arg(numero);
    }
}

QString Motivo_Archivo(const QFileDevice& archivo, int numero)
{
    // A nonzero errno wins; the rest is for failures that left none.
    if (numero != 0) return Motivo_Sistema(numero);
    const QFileInfo info(archivo.fileName());
    // A QFile opened from a descriptor, as in ArchivoCompleto, has no name, so it skips this check
    // and is judged by its Qt error.
    if (!archivo.fileName().isEmpty() && !info.exists()) return Motivo_Sistema(ENOENT);
    switch (archivo.error()) {
    case QFileDevice::PermissionsError: return Motivo_Sistema(EACCES);
    case QFileDevice::ResourceError: return QStringLiteral("no queda espacio en el disco o faltan recursos del sistema");
    case QFileDevice::ReadError: return QStringLiteral("no se pudo leer");
    case QFileDevice::WriteError: return QStringLiteral("no se pudo escribir");
    default: return Motivo_Sistema(0);
    }
}
