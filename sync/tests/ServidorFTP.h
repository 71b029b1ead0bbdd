#pragma once
// A local FTP server for the tests (sync/tests/servidor_ftp.py): the loopback address, a free port,
// its own folder, the user "tienda" with the password CLAVE_FTP unless another is given; plain FTP,
// or explicit TLS alone with a certificate for 127.0.0.1 signed by an authority made for it.
#include "sync/Ajustes.h"
#include "sync/Transporte.h"
#include "sync/tests/LotesPrueba.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

inline const QString CLAVE_FTP = QStringLiteral("Clave-Secreta-9");

// What the server speaks: plain FTP, or FTP that requires AUTH TLS before the login and TLS on every
// data connection.
enum class CifradoFTP { Ninguno, TLS };

// A local FTP server on the loopback address and a free port, serving its own folder.
class ServidorFTP {
public:
    explicit ServidorFTP(const QString& extra = {}, const QString& permisos = {}, const QString& clave = CLAVE_FTP,
                         CifradoFTP cifrado = CifradoFTP::Ninguno)
        : clave_(clave), tls_(cifrado == CifradoFTP::TLS)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KVL_FTP_USUARIO"), QStringLiteral("tienda"));
        env.insert(QStringLiteral("KVL_FTP_CLAVE"), clave_);
        env.insert(QStringLiteral("KVL_FTP_EXTRA"), extra);
        env.insert(QStringLiteral("KVL_FTP_PERMISOS"), permisos);
        env.insert(QStringLiteral("KVL_FTP_TRAZA"), traza_.filePath(QStringLiteral("datos")));
        env.insert(QStringLiteral("KVL_FTP_TLS"), Certificado_CA());
        proceso_.setProcessEnvironment(env);
        proceso_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
        const QString guion = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/sync/tests/servidor_ftp.py");
        proceso_.start(python, {guion, raiz_.path()});
        if (proceso_.waitForStarted(10000)) {
            while (!proceso_.canReadLine() && proceso_.state() == QProcess::Running)
                proceso_.waitForReadyRead(200);
            puerto_ = proceso_.readLine().trimmed().toInt();
        }
    }
    explicit ServidorFTP(CifradoFTP cifrado) : ServidorFTP({}, {}, CLAVE_FTP, cifrado) {}
    ~ServidorFTP()
    {
        proceso_.kill();
        proceso_.waitForFinished(5000);
    }
    int Puerto() const { return puerto_; }
    QString Raiz() const { return raiz_.path(); }
    QString Ruta(const QString& n) const { return raiz_.filePath(n); }
    // Over TLS, the certificate of the authority that signed the server's (written as it starts);
    // empty for plain FTP.
    QString Certificado_CA() const { return tls_ ? traza_.filePath(QStringLiteral("autoridad.pem")) : QString(); }
    // The commands that opened the data connections: PORT/EPRT (active) or PASV/EPSV (passive);
    // and AUTH and PROT, when the client asked for TLS.
    QSet<QByteArray> Ordenes() const
    {
        const QList<QByteArray> l = Lee_Archivo(traza_.filePath(QStringLiteral("datos"))).trimmed().split('\n');
        return QSet<QByteArray>(l.begin(), l.end());
    }
    void Ajusta(AjustesTransporte* a, bool pasivo) const
    {
        a->copia_ftp = true;
        a->dominio = QStringLiteral("127.0.0.1");
        a->puerto_ftp = puerto_;
        a->usr_ftp = QStringLiteral("tienda");
        a->pwd_ftp = clave_;
        a->ftp_pasivo = pasivo;
        a->espera_ftp_s = 20;
        a->ftp_tls = tls_;
        a->ftp_ca = Certificado_CA();
    }
    // A run's settings whose transport is this server alone.
    void Ajusta(AjustesModo* a) const
    {
        a->PATH_COPY.clear();
        a->Copia_FTP = true;
        a->DOMINIO = QStringLiteral("127.0.0.1:%1").arg(puerto_);
        a->USR_FTP = QStringLiteral("tienda");
        a->PWD_FTP = clave_;
        a->FTP_TLS = tls_;
        a->FTP_CA = Certificado_CA();
    }

private:
    QString clave_;
    bool tls_ = false;
    QTemporaryDir raiz_, traza_;
    QProcess proceso_;
    int puerto_ = 0;
};
