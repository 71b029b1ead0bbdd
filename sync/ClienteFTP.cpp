/*
 * Talks to one FTP server through a single libcurl handle and turns each failure into a
 * FalloTransporte with a sentence for the operator. Abre checks the settings, builds the folder
 * URL and logs in; listing, upload, download and delete then start from that URL and reuse the
 * control connection while it lasts, so they need an Abre that has returned. Each resets the
 * handle's options with Prepara, adds its own and runs through Ejecuta, which throws on any
 * libcurl error. The callbacks at the top move data between libcurl and Qt and keep the server's
 * last reply, which the error detail quotes.
 */
#include "sync/ClienteFTP.h"

#include "sync/Secretos.h"
#include "sync/Transporte.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <cerrno>
#include <mutex>

namespace {

// libcurl takes a returned count other than the one it offered as a failed write. A short write,
// such as on a full disk, therefore returns 0, and the transfer ends with CURLE_WRITE_ERROR, which
// Razon and Consejo word as a problem of this computer.
size_t Escribe_Dispositivo(char* datos, size_t tam, size_t n, void* destino)
{
    auto* d = static_cast<QIODevice*>(destino);
    const qint64 total = qint64(tam * n);
    return d->write(datos, total) == total ? tam * n : 0;
}

// Gathers the whole body in memory, which suits a list of names; file contents go through
// Escribe_Dispositivo instead.
size_t Escribe_Bytes(char* datos, size_t tam, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(datos, qsizetype(tam * n));
    return tam * n;
}

size_t Lee_Dispositivo(char* datos, size_t tam, size_t n, void* origen)
{
    // read gives 0 at the end of the file, which libcurl takes as the end of the upload. A
    // negative result is an error and must be caught before the cast, since size_t would turn -1
    // into a huge count.
    const qint64 leidos = static_cast<QIODevice*>(origen)->read(datos, qint64(tam * n));
    return leidos < 0 ? CURL_READFUNC_ABORT : size_t(leidos);
}

// The server's replies reach this callback; the last one completes an error text.
size_t Guarda_Respuesta(char* datos, size_t tam, size_t n, void* destino)
{
    // Latin-1 has a character for every byte, so a reply in any encoding can be kept. The cap of
    // 300 characters, and the "?" put in place of control characters, keep it to one bounded line
    // of the log.
    QString linea = QString::fromLatin1(datos, qsizetype(tam * n)).trimmed().left(300);
    for (QChar& c : linea)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    // A blank line does not replace the reply already held, so after a reply of several lines its
    // last non-blank one remains. The full count is returned either way, because a smaller one
    // would make libcurl abort the operation.
    if (!linea.isEmpty())
        *static_cast<QString*>(destino) = linea;
    return tam * n;
}

// What went wrong, in the operator's words: the library's own text is English.
QString Razon(CURLcode r)
{
    // Ejecuta asks Razon_TLS first, so the TLS codes that one words do not get here. A code
    // without a case still reaches the operator as its libcurl number.
    switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("no se encontró el servidor por su nombre");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("el servidor no aceptó la conexión");
    case CURLE_LOGIN_DENIED: return QStringLiteral("el servidor no aceptó el usuario o la contraseña");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("el servidor negó el acceso");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE: return QStringLiteral("el servidor no entregó el archivo");
    case CURLE_UPLOAD_FAILED: return QStringLiteral("el servidor no aceptó el archivo");
    case CURLE_QUOTE_ERROR: return QStringLiteral("el servidor no aceptó la orden de renombrar o eliminar el archivo");
    case CURLE_WRITE_ERROR: return QStringLiteral("no se pudo escribir en este equipo lo recibido");
    case CURLE_READ_ERROR: return QStringLiteral("no se pudo leer el archivo en este equipo");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("el servidor no respondió a tiempo");
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED: return QStringLiteral("no se abrió la conexión de datos con el servidor");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST: return QStringLiteral("el servidor respondió de forma inesperada al abrir la conexión de datos");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return QStringLiteral("la conexión con el servidor se cortó");
    case CURLE_URL_MALFORMAT: return QStringLiteral("la dirección del servidor no es válida");
    case CURLE_OUT_OF_MEMORY: return QStringLiteral("faltó memoria en este equipo");
    default: return QStringLiteral("la biblioteca FTP falló (su error %1)").arg(int(r));
    }
}

// What an operator should look at after a failure of the library; `lista`: the failure was a listing.
QString Consejo(CURLcode r, bool pasivo, bool lista)
{
    // Tested before the switch because the same codes mean something else for a single file: there
    // the advice is about the file still being on the server, here about the right to list the
    // folder.
    if (lista && (r == CURLE_REMOTE_FILE_NOT_FOUND || r == CURLE_FTP_COULDNT_RETR_FILE || r == CURLE_REMOTE_ACCESS_DENIED))
        return QStringLiteral("revise que el usuario FTP pueda listar el sub-directorio");
    switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("revise el nombre del dominio y la conexión a la red");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("revise que el servidor FTP esté en marcha, el puerto del dominio y que un cortafuegos no "
                              "impida la conexión");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("revise el usuario FTP y su contraseña");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("revise que el sub-directorio exista en el servidor y que el usuario FTP pueda entrar en él");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("revise que el archivo siga en el servidor y que el usuario FTP pueda leerlo");
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("revise que el usuario FTP pueda escribir, renombrar y eliminar archivos en el "
                              "sub-directorio y que el servidor tenga espacio libre");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("revise el espacio libre y los permisos del directorio de proceso");
    case CURLE_READ_ERROR:
        return QStringLiteral("revise que el archivo del directorio de proceso se pueda leer");
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_PARTIAL_FILE:
        // `pasivo` is the mode really used, not just the setting: Ejecuta passes Pasivo(), which
        // is true over TLS as well, so nobody is told to tick "FTP pasivo" when the transfer was
        // passive already.
        return pasivo ? QStringLiteral("la conexión de datos se cortó o no respondió: revise la red y que un cortafuegos "
                                       "no impida la transferencia pasiva")
                      : QStringLiteral("la conexión de datos se cortó o no respondió: revise la red y, si hay un "
                                       "cortafuegos entre este equipo y el servidor, marque \"FTP pasivo\"");
    default:
        return QStringLiteral("revise la conexión a la red y los ajustes FTP");
    }
}

// Owns a list of FTP commands. libcurl keeps the pointer given to CURLOPT_POSTQUOTE without
// copying the list, so the object must outlive the Ejecuta that uses it; the destructor frees it
// also when Ejecuta throws. The text of each command is copied by curl_slist_append, so the
// temporary bytes may go.
struct Lista_Curl {
    curl_slist* l = nullptr;
    ~Lista_Curl() { curl_slist_free_all(l); }
    void Agrega(const QString& s) { l = curl_slist_append(l, s.toUtf8().constData()); }
};

} // namespace

struct ClienteFTP::Privado {
    // A reference, not a copy: the caller's settings must outlive the ClienteFTP.
    const AjustesTransporte& a;
    std::function<void(const QString&)> bitacora;
    CURL* curl = nullptr;
    QString carpeta_url;        // "ftp://host:port/dir1/dir2/"
    QString ultima_respuesta;
    // Set at the end of a successful Abre; Falla reads it to say whether a session had been
    // opened.
    bool conectado = false;     // logged in and inside the remote folders
    char error[CURL_ERROR_SIZE] = {};

    // Each operation starts from the same options; the connection itself is kept between them.
    void Prepara(const QString& url)
    {
        // Clears every option of the previous operation (upload, no body, commands to run
        // afterwards, pointers to its local variables) but keeps the live connection, so the next
        // operation need not log in again. Options particular to one operation must therefore be
        // set after Prepara.
        curl_easy_reset(curl);
        ultima_respuesta.clear();
        error[0] = 0;
        // libcurl copies string options, so these local buffers may end with the method. It does
        // not copy the error buffer or the reply target, which is why those are members.
        const QByteArray u = url.toUtf8(), usuario = a.usr_ftp.toUtf8(), clave = a.pwd_ftp.toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, u.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, clave.constData());
        // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a
        // program with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "KVL_Sync");
        // "*" turns proxies off for every host, including one named by the environment variables
        // that libcurl would otherwise obey.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Guarda_Respuesta);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ultima_respuesta);
        // One CWD for each folder of the URL. The commands sent after a transfer give bare file
        // names, so they depend on the session standing in the last folder.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
        // Binary transfer: in text mode line endings could be converted, and a file's size and
        // digest would no longer match.
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        // At least 5 seconds: a setting of 0 gives 5, and one of 30 gives 30, or 30000 for the
        // option in milliseconds. There is no limit on the whole transfer; it is dropped when it
        // stays below 1 byte per second for this long, so a large file on a slow line can still
        // finish.
        const long espera = qMax(5, a.espera_ftp_s);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, espera);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, espera);
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, espera * 1000);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, espera);
        // Active transfers as the exchange always made them; passive when set.
        curl_easy_setopt(curl, CURLOPT_FTPPORT, Pasivo() ? nullptr : "-");
        if (a.ftp_tls) {
            // AUTH TLS before the login, every data connection private too, and no session
            // without a certificate this computer trusts for the host it asked for.
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
            // This sets the lowest version accepted, not the only one: TLS 1.3 may still be
            // negotiated.
            curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            // With no CA file set, libcurl's default store of authorities is left to decide.
            const QByteArray ca = QFile::encodeName(a.ftp_ca);
            if (!ca.isEmpty())
                curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
        }
    }

    // Over TLS the transfers are passive: a firewall cannot follow an encrypted PORT, and the
    // library's active data connections over TLS do not complete in every version.
    bool Pasivo() const { return a.ftp_pasivo || a.ftp_tls; }

    QString Ajuste_CA() const
    {
        return QStringLiteral("\"Certificado CA\" de la ventana de KVL_SYNC, clave FTP_CA de la sección Par%1").arg(a.modo);
    }

    // A failure of TLS, in the operator's words: what the server or its certificate did. Empty for
    // any other failure.
    QString Razon_TLS(CURLcode r) const
    {
        // Must run before the handle is used again, since it reads the verification result of the
        // last operation. It gives a text for the same four codes as Consejo_TLS, so reason and
        // advice come from the same pair; a code added to one needs its case in the other.
        switch (r) {
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("el servidor no acepta FTP seguro (TLS)");
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("no se pudo establecer la conexión segura (TLS) con el servidor");
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("el certificado CA %1 no es un certificado válido").arg(QDir::toNativeSeparators(a.ftp_ca));
        // This code covers every rejected certificate, so the cause is looked up below in the
        // verification result.
        case CURLE_PEER_FAILED_VERIFICATION: break;
        default: return {};
        }
        long verificacion = X509_V_OK;
        curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verificacion);
        switch (verificacion) {
        // The chain was trusted and the library's own check of the name failed: it leaves 0 or 1.
        case X509_V_OK:
        case X509_V_ERR_UNSPECIFIED:
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
            return QStringLiteral("el certificado del servidor no es para el dominio %1").arg(a.dominio.trimmed());
        case X509_V_ERR_CERT_HAS_EXPIRED:
            return QStringLiteral("el certificado del servidor está vencido");
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return QStringLiteral("el certificado del servidor aún no es válido (revise la fecha y la hora de este equipo)");
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            return QStringLiteral("el certificado del servidor no es de confianza: no lo firma una autoridad que este equipo "
                                  "reconozca");
        default:
            return QStringLiteral("el certificado del servidor no es válido (verificación %1)").arg(verificacion);
        }
    }

    QString Consejo_TLS(CURLcode r) const
    {
        switch (r) {
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("pida que el servidor FTP acepte AUTH TLS o, si solo habla FTP sin cifrar, desmarque \"FTP "
                                  "seguro (TLS)\" sabiendo que el usuario y la contraseña viajarán sin cifrar");
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("revise que el servidor FTP acepte TLS 1.2 o posterior y la conexión a la red");
        case CURLE_SSL_CACERT_BADFILE:
            return QStringLiteral("indique un certificado en formato PEM (%1)").arg(Ajuste_CA());
        case CURLE_PEER_FAILED_VERIFICATION:
            // The closing words hold because TLS is negotiated, and the certificate checked,
            // before the user and password are sent.
            return QStringLiteral("revise que el dominio sea el nombre que figura en el certificado del servidor y, si la empresa "
                                  "firma sus propios certificados, indique el de su autoridad (%1); no se envió la contraseña")
                .arg(Ajuste_CA());
        default: return {};
        }
    }

    QString Servidor() const
    {
        // Shows the port really used: with `puerto_ftp` at 0 or less, Abre leaves it out of the
        // URL and libcurl takes 21, so host "srv" appears as "srv:21".
        return a.dominio.trimmed() + QLatin1Char(':') + QString::number(a.puerto_ftp > 0 ? a.puerto_ftp : 21);
    }

    QString Biblioteca() const
    {
        return curl ? QStringLiteral("libcurl ") + QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version)
                    : QStringLiteral("0");
    }

    // Every FTP error ends, in the run log, with how the log's "Abrimos" and "Conectamos" lines
    // left things: the library, and the server once logged in.
    [[noreturn]] void Falla(const QString& texto, const QString& respuesta = {}) const
    {
        // The reply loses its final full stops because one is added here: "530 Login incorrect."
        // becomes "Respuesta del servidor: 530 Login incorrect. (libcurl ..., sin sesión
        // abierta)". `rechazo` is false since a failure here is of the leg, not of the batch.
        QString detalle;
        QString r = respuesta;
        while (r.endsWith(QLatin1Char('.'))) r.chop(1);
        if (!r.isEmpty()) detalle = QStringLiteral("Respuesta del servidor: ") + r + QStringLiteral(". ");
        detalle += QStringLiteral("(") + Biblioteca() + QStringLiteral(", ")
                   + (conectado ? QStringLiteral("sesión abierta en ") + Servidor() : QStringLiteral("sin sesión abierta"))
                   + QStringLiteral(")");
        throw FalloTransporte{texto, detalle, false};
    }

    // `que`: what failed, in the operator's words, naming the file and the server; why and what to
    // check follow, then the server's last reply.
    void Ejecuta(const QString& que, bool lista = false)
    {
        const CURLcode r = curl_easy_perform(curl);
        if (r == CURLE_OK)
            return;
        // Access denied is left out on purpose of this test: Razon already has fitting words for
        // it, while its words for the other two codes speak of a file, which a listing does not
        // have. Consejo treats all three as a listing problem.
        const bool sin_lista = lista && (r == CURLE_REMOTE_FILE_NOT_FOUND || r == CURLE_FTP_COULDNT_RETR_FILE);
        // The TLS texts come first and are empty for any other failure, in which case the general
        // ones fill in.
        QString razon = Razon_TLS(r), consejo = Consejo_TLS(r);
        if (razon.isEmpty()) razon = sin_lista ? QStringLiteral("el servidor no entregó la lista") : Razon(r);
        if (consejo.isEmpty()) consejo = Consejo(r, Pasivo(), lista);
        Falla(que + QStringLiteral(": ") + razon + QStringLiteral("; ") + consejo + QLatin1Char('.'), ultima_respuesta);
    }

    QString Url(const QString& nombre) const
    {
        // Encoding keeps characters such as "#", "?" or a space from changing the meaning of the
        // URL: "a b#1" becomes "a%20b%231". `carpeta_url` already ends in "/".
        return carpeta_url + QString::fromLatin1(QUrl::toPercentEncoding(nombre));
    }
};

ClienteFTP::ClienteFTP(const AjustesTransporte& ajustes, std::function<void(const QString&)> bitacora)
    : d(new Privado{ajustes, std::move(bitacora), nullptr, {}, {}, {}})
{
    // The library's global start belongs to the whole process, so it runs once however many
    // clients are made, even from several threads.
    static std::once_flag iniciado;
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // May be null. The constructor does not report it; Abre does, before any other use of the
    // handle.
    d->curl = curl_easy_init();
}

ClienteFTP::~ClienteFTP()
{
    // The unique_ptr frees Privado but knows nothing of the handle, so it is released here.
    // Privado is still alive at this point, which matters because closing the connection may still
    // call the reply callback, and that writes into it.
    if (d->curl)
        curl_easy_cleanup(d->curl);
}

QString ClienteFTP::Servidor() const { return d->Servidor(); }

void ClienteFTP::Abre()
{
    if (!d->curl)
        d->Falla(QStringLiteral("No se pudo iniciar la biblioteca FTP de este equipo; revise que libcurl esté instalada."));
    const QString host = d->a.dominio.trimmed();
    const QString ajuste =
        QStringLiteral("\"Dominio para transferencia\" de la ventana de KVL_SYNC, clave DOMINIO de la sección Par%1").arg(d->a.modo);
    // A host is a name or an address, never a URL with its own user, path or port.
    for (QChar c : host)
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('@') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            d->Falla(QStringLiteral("El dominio FTP \"%1\" no es válido: escriba solo el nombre o la dirección del servidor, y "
                                    "su puerto tras \":\" si no es el 21 (%2).")
                         .arg(host, ajuste));
    // An empty host passes the loop above without a character to check, so it needs its own test.
    if (host.isEmpty())
        d->Falla(QStringLiteral("Falta el dominio FTP: escriba el nombre o la dirección del servidor (%1).").arg(ajuste));
    QString url = QStringLiteral("ftp://") + (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host);
    if (d->a.puerto_ftp > 0)
        url += QLatin1Char(':') + QString::number(d->a.puerto_ftp);
    url += QLatin1Char('/');
    d->bitacora(QStringLiteral("Abrimos Internet: ") + d->Biblioteca());
    d->bitacora(QStringLiteral("Conectamos Internet: ") + Servidor() + (d->a.ftp_tls ? QStringLiteral(" con TLS") : QString()));
    if (d->a.ftp_tls && !d->a.ftp_ca.isEmpty()) {
        // Said before connecting: the library's own words for a missing file are English.
        QFile ca(d->a.ftp_ca);
        // Motivo_Archivo is given errno, so an old value must not be mistaken for the reason of
        // this open.
        errno = 0;
        if (!ca.open(QIODevice::ReadOnly))
            d->Falla(QStringLiteral("No se puede leer el certificado CA %1: %2 (%3).")
                         .arg(QDir::toNativeSeparators(d->a.ftp_ca), Motivo_Archivo(ca, errno), d->Ajuste_CA()));
    }
    QString resto = d->a.subdir_ftp;
    // The folders are separated by commas, and one final comma is accepted: "a,b," gives "a", then
    // "b", then nothing is left and the loop ends, with the URL finishing in "a/b/". "a,,b" leaves
    // ",b" after the first turn, whose name is empty, and fails. Nothing has been sent yet: the
    // log lines here precede the real change of folder, which Ejecuta makes below.
    while (!resto.isEmpty()) {
        const qsizetype coma = resto.indexOf(QLatin1Char(','));
        const QString carpeta = coma < 0 ? resto : resto.left(coma);
        resto = coma < 0 ? QString() : resto.mid(coma + 1);
        d->bitacora(QStringLiteral("Cambiamos a subdirectorio: ") + carpeta);
        if (carpeta.isEmpty()) {
            d->bitacora(QStringLiteral("Cambio a subdirectorio no realizado."));
            d->Falla(QStringLiteral("El sub-directorio en dominio \"%1\" nombra una carpeta vacía; revise que cada nombre "
                                    "termine en una sola coma (clave SUBDIR_FTP de la sección Par%2).")
                         .arg(d->a.subdir_ftp)
                         .arg(d->a.modo));
        }
        url += QString::fromLatin1(QUrl::toPercentEncoding(carpeta)) + QLatin1Char('/');
    }
    d->carpeta_url = url;
    // Logs in and enters the folders once, so a wrong login or folder stops the leg here.
    d->Prepara(url);
    // Without a body there is a login and a change of folder but no listing, so no data connection
    // is opened. A firewall that blocks data connections therefore shows up first in Lista or in a
    // transfer, not here.
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    try {
        d->Ejecuta(d->a.subdir_ftp.isEmpty()
                       ? QStringLiteral("No se pudo entrar al servidor FTP %1 con el usuario %2").arg(Servidor(), d->a.usr_ftp)
                       : QStringLiteral("No se pudo entrar al sub-directorio %1 del servidor FTP %2 con el usuario %3")
                             .arg(d->a.subdir_ftp, Servidor(), d->a.usr_ftp));
    } catch (const FalloTransporte&) {
        // Only completes the log for the folder lines written above; the same failure goes on to
        // the caller.
        if (!d->a.subdir_ftp.isEmpty())
            d->bitacora(QStringLiteral("Cambio a subdirectorio no realizado."));
        throw;
    }
    d->conectado = true;
    if (!d->a.subdir_ftp.isEmpty())
        d->bitacora(QStringLiteral("Cambio realizado exitosamente!"));
}

QStringList ClienteFTP::Lista()
{
    QByteArray datos;
    d->Prepara(d->carpeta_url);
    // Asks for bare names instead of the long listing, whose layout differs between servers.
    curl_easy_setopt(d->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, &Escribe_Bytes);
    curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, &datos);
    d->Ejecuta(d->a.subdir_ftp.isEmpty()
                   ? QStringLiteral("No se pudo leer la lista de archivos del servidor FTP %1").arg(Servidor())
                   : QStringLiteral("No se pudo leer la lista de archivos del sub-directorio %1 del servidor FTP %2")
                         .arg(d->a.subdir_ftp, Servidor()),
               true);
    QStringList nombres;
    // Servers end lines with CR LF, so splitting at LF leaves a CR for trimmed() to remove, and an
    // empty last piece that is skipped: "a.txt\r\nb.txt\r\n" gives two names. Spaces at either end
    // of a name go as well.
    for (const QByteArray& linea : datos.split('\n')) {
        const QString n = QString::fromUtf8(linea).trimmed();
        if (!n.isEmpty())
            nombres << n;
    }
    return nombres;
}

void ClienteFTP::Pon(const QString& local, const QString& nombre)
{
    QFile f(local);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        throw FalloTransporte{QStringLiteral("No se puede leer %1: %2").arg(QDir::toNativeSeparators(local), Motivo_Archivo(f, errno)),
                              QString(), false};
    // The data goes up under another name, so whoever lists the folder does not find a partly sent
    // file under `nombre`. The commands below run only after a complete upload; a transfer that
    // fails leaves any earlier file of that name as it was.
    const QString temporal = nombre + QStringLiteral(".part");
    Lista_Curl despues;
    // The leading "*" tells libcurl to go on when the command fails, as it does when there is no
    // earlier file to delete. The two renaming commands lack it, so a refusal there is an error.
    // Commands take the name as it is, not percent-encoded as in the URL.
    despues.Agrega(QStringLiteral("*DELE ") + nombre);   // servers that cannot rename over a file
    despues.Agrega(QStringLiteral("RNFR ") + temporal);
    despues.Agrega(QStringLiteral("RNTO ") + nombre);
    d->Prepara(d->Url(temporal));
    curl_easy_setopt(d->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d->curl, CURLOPT_READFUNCTION, &Lee_Dispositivo);
    // The callback turns the void pointer back into a QIODevice*, so it must be given as exactly
    // that type, not as a QFile*.
    curl_easy_setopt(d->curl, CURLOPT_READDATA, static_cast<QIODevice*>(&f));
    // Announces the size, so an upload that ends with another number of bytes fails instead of
    // being renamed into place. The option reads a curl_off_t, hence the cast.
    curl_easy_setopt(d->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    curl_easy_setopt(d->curl, CURLOPT_POSTQUOTE, despues.l);
    d->Ejecuta(QStringLiteral("No se pudo enviar el archivo %1 al servidor FTP %2").arg(nombre, Servidor()));
}

void ClienteFTP::Trae(const QString& nombre, const QString& local)
{
    // A fetched file is this side's alone, whatever the umask.
    ArchivoCompleto f(local);
    if (!f.Abre())
        throw FalloTransporte{f.Error(), QString(), false};
    d->Prepara(d->Url(nombre));
    curl_easy_setopt(d->curl, CURLOPT_WRITEFUNCTION, &Escribe_Dispositivo);
    curl_easy_setopt(d->curl, CURLOPT_WRITEDATA, static_cast<QIODevice*>(&f.Archivo()));
    d->Ejecuta(QStringLiteral("No se pudo traer el archivo %1 del servidor FTP %2").arg(nombre, Servidor()));
    // Reached only when the whole file arrived, since Ejecuta throws otherwise; a download cut
    // short is not confirmed under its final name.
    if (!f.Confirma())
        throw FalloTransporte{f.Error(), QString(), false};
}

void ClienteFTP::Borra(const QString& nombre)
{
    Lista_Curl despues;
    // Without the "*" used in Pon: a file the server does not delete, also because it is not
    // there, is a failure and throws.
    despues.Agrega(QStringLiteral("DELE ") + nombre);
    d->Prepara(d->carpeta_url);
    // The operation has nothing to transfer: it makes sure the session is in the folder and then
    // sends the command.
    curl_easy_setopt(d->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->curl, CURLOPT_POSTQUOTE, despues.l);
    d->Ejecuta(QStringLiteral("No se pudo eliminar el archivo %1 del servidor FTP %2").arg(nombre, Servidor()));
}
