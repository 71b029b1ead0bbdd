#pragma once
// The FTP side of the transport over libcurl: one control connection kept for the whole leg,
// active transfers unless passive ones are set. Failures throw FalloTransporte.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct AjustesTransporte;

// A failure of a transport leg. `texto` is the operator's sentence (what failed and where, why, what
// to check), which the operation's error repeats; `detalle` follows it in the run log alone (the
// server's last reply, the FTP library and whether a session was open). `rechazo`: the batch itself
// was refused (not signed for its store, not valid, incomplete where it waits), not the leg.
struct FalloTransporte {
    QString texto;
    QString detalle;
    bool rechazo = false;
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
