#include "sync/Secretos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int Largo_Clave = 32;
constexpr int Largo_Nonce = 12;
constexpr int Largo_Marca = 16;
const QLatin1String Prefijo("cifrado:v1:");

struct Libera_Contexto {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, Libera_Contexto>;

// The user's key: read, or made at the first use with owner-only rights.
QByteArray Clave(QString* error)
{
    const QString ruta = Archivo_Clave_Secretos();
    QFile archivo(ruta);
    if (archivo.open(QIODevice::ReadOnly)) {
        const QByteArray clave = archivo.readAll();
        if (clave.size() == Largo_Clave) return clave;
        if (error) *error = QStringLiteral("La clave de cifrado está dañada: ") + ruta;
        return {};
    }
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QByteArray clave(Largo_Clave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(clave.data()), Largo_Clave) != 1
        || !archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !archivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || archivo.write(clave) != Largo_Clave || !archivo.flush()) {
        if (error) *error = QStringLiteral("No se pudo crear la clave de cifrado: ") + ruta;
        archivo.remove();
        return {};
    }
    return clave;
}

}  // namespace

QString Archivo_Clave_Secretos()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Korvel/KVL_SYNC.clave");
}

bool Es_Secreto_Cifrado(const QString& guardado) { return guardado.startsWith(Prefijo); }

QString Cifra_Secreto(const QString& texto, QString* error)
{
    if (texto.isEmpty()) return {};
    const QByteArray clave = Clave(error);
    if (clave.isEmpty()) return {};
    const QByteArray claro = texto.toUtf8();
    QByteArray nonce(Largo_Nonce, '\0');
    QByteArray cifrado(claro.size(), '\0');
    QByteArray marca(Largo_Marca, '\0');
    Contexto c(EVP_CIPHER_CTX_new());
    int largo = 0;
    int final = 0;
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
    const QByteArray todo = nonce + cifrado + marca;
    return Prefijo + QString::fromLatin1(todo.toBase64());
}

QString Descifra_Secreto(const QString& guardado)
{
    if (!Es_Secreto_Cifrado(guardado)) return {};
    const QByteArray datos = QByteArray::fromBase64(guardado.mid(Prefijo.size()).toLatin1());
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
