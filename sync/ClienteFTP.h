#pragma once
// The FTP side of the transport over libcurl: one control connection kept for the whole leg,
// active transfers unless passive ones are set. Failures throw FalloTransporte.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct AjustesTransporte;

// A failure of a transport leg: its number (the library's or the file system's) and its text.
struct FalloTransporte {
    int numero = 0;
    QString texto;
    bool de_biblioteca = false;   // the FTP library's: its number goes to the run log before the text
};

class ClienteFTP {
public:
    ClienteFTP(const AjustesTransporte& ajustes, std::function<void(const QString&)> bitacora);
    ~ClienteFTP();
    // Logs in and enters the remote folders.
    void Abre();
    // Names of the remote current folder as the server lists them (not yet checked).
    QStringList Lista();
    // Uploads under "<nombre>.part" and renames it to `nombre` on the server, replacing it.
    void Pon(const QString& local, const QString& nombre);
    // Downloads `nombre` into `local` through a temporary file renamed when complete.
    void Trae(const QString& nombre, const QString& local);
    void Borra(const QString& nombre);
    QString Servidor() const;   // host and port, for the log

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
