#pragma once
// The passwords KVL_SYNC keeps in its settings (database and FTP) are stored encrypted, never in
// the clear: AES-256-GCM under a random key of the user's own, kept in a file only that user can
// read, apart from the settings file.
#include <QFile>
#include <QString>

#include <memory>

// The stored form of a password ("" for ""); empty with *error when the key cannot be made.
QString Cifra_Secreto(const QString& texto, QString* error = nullptr);
// The password of a stored form; "" when it cannot be read (another user's key, a damaged text).
QString Descifra_Secreto(const QString& guardado);
// Whether a stored text is in the encrypted form.
bool Es_Secreto_Cifrado(const QString& guardado);
// The key file (tests look at it).
QString Archivo_Clave_Secretos();
// Makes the file with that content and rights for its owner only (0600) from its first moment,
// whatever the umask; its folder is made when missing. When the file already exists it is left as
// it is, and its name goes into *existente. False when it could not be made.
bool Crea_Archivo_Privado(const QString& ruta, const QByteArray& contenido, QString* existente = nullptr);
// Makes the folder and each missing folder above it with rights for their owner only (0700),
// whatever the umask; folders already there are left as they are. False when one could not be made.
bool Crea_Carpeta_Privada(const QString& ruta);
// Opens the file to append to (a run log), made 0600 from its first moment whatever the umask; an
// older file with wider rights is narrowed to 0600.
bool Abre_Privado_Para_Anexar(QFile& archivo);

// Why a file operation failed, in the user's words, from the system's error number (errno): "no
// existe", "este usuario no tiene permiso"... The system's own text is English.
QString Motivo_Sistema(int numero);
// The same for a QFile that just failed: its errno when the failure left one, else from its state.
QString Motivo_Archivo(const QFileDevice& archivo, int numero);

// The rights of the exchange's batch files: the owner's alone (0600), or with reading for its
// group (0640) where the other side's login reads them.
inline constexpr QFileDevice::Permissions Permisos_Privados = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions Permisos_Compartidos = Permisos_Privados | QFileDevice::ReadGroup;

// A file written whole or not at all, with exactly `permisos` from its first moment whatever the
// umask (and whatever the rights of a file it replaces): made under a temporary name of its
// folder, flushed to disk and renamed to its name by Confirma. Destroyed without Confirma, it
// leaves nothing, and a file already under its name stays as it was.
class ArchivoCompleto {
public:
    explicit ArchivoCompleto(const QString& ruta, QFileDevice::Permissions permisos = Permisos_Privados);
    ~ArchivoCompleto();
    ArchivoCompleto(const ArchivoCompleto&) = delete;
    ArchivoCompleto& operator=(const ArchivoCompleto&) = delete;

    bool Abre();
    QFile& Archivo();   // open for writing once Abre succeeded
    bool Confirma();
    QString Error() const;   // why Abre or Confirma failed

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
