#pragma once
// The rights of KVL_SYNC's files and folders as the system keeps them, and the process's umask set
// for one case: what other local users could do with them.
#include <QFile>
#include <QString>

#include <sys/stat.h>

// A file's or folder's rights as the system keeps them; -1 when it is not there.
inline int Derechos(const QString& ruta)
{
    struct stat datos {};
    return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? int(datos.st_mode & 07777) : -1;
}

// Sets the process's umask for a case and gives the previous one back after it.
class Umask {
public:
    explicit Umask(mode_t nueva) : anterior_(::umask(nueva)) {}
    ~Umask() { ::umask(anterior_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t anterior_;
};
