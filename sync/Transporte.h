#pragma once
// Carries one machine's batch of exchange files between the work folder and the other side of the
// exchange: a shared folder, a folder on an FTP server, or both, optionally inside a dial-up
// connection. Every leg writes each file under a temporary name and renames it when complete, the
// manifest last; a receiver takes a batch only when its manifest is there and every file matches
// it. Every step and error goes to the run log; passwords never do.
#include "sync/Lote.h"

#include <QFileDevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct AjustesTransporte {
    int modo = 0;                 // 1 to 4, the run's mode
    QString path_ref;             // work folder of the exchange files
    QString path_copy;            // shared folder; empty: no shared-folder leg
    bool copia_ftp = false;       // run the FTP leg
    QString dominio;              // FTP host: name or address
    int puerto_ftp = 0;           // 0: the FTP default (21)
    QString usr_ftp;
    QString pwd_ftp;              // sent to the server only, never logged
    QString subdir_ftp;           // remote folders to enter in turn, each followed by ","
    bool ftp_pasivo = false;      // passive transfers; active by default
    bool ftp_tls = false;         // explicit TLS (AUTH TLS) on every connection, the certificate checked;
                                  // its transfers are always passive
    QString ftp_ca;               // the authority's certificate file; empty: the system's authorities
    int espera_ftp_s = 60;        // an FTP operation without an answer this long fails
    bool dial_up = false;         // dial around the transport
    QStringList orden_marcado;    // connect command: the program, then its arguments
    QStringList orden_colgado;    // hang-up command: the program, then its arguments
    int espera_marcado_s = 120;   // a dial-up command still running after this long fails
    bool act_dir = false;         // open the exchange folder once dialled (interactive runs)
    std::function<void(const QString& carpeta)> abre_carpeta;   // how the window opens a folder
    std::function<void(const QString& linea)> bitacora;         // empty: Bitacora_Escribe
    std::function<void()> avance;                               // after each file moved
};

inline constexpr const char* MENSAJE_DIAL_UP_NO_CONECTA =
    "No se puede conectar al Dial-Up determinado, revise el nombre o intente nuevamente.";
inline constexpr const char* MENSAJE_DIAL_UP_NO_DESCONECTA =
    "No se puede desconectar el DIAL-UP Por favor hagalo manualmente e informe de inmediato al SOPORTE LOCAL";

// A batch waiting on the other side, as a store's end of day finds it before it sends another.
struct EstadoLotePendiente {
    bool danado = false;   // on some leg it is unreadable, incomplete or not what its manifest says
    bool sin_manifiesto = false;   // damaged as data files of the machine without their manifest
    QString id;            // its id, when its manifest reads
    QString motivo;        // why it is damaged
};

// One transport of a run. The first operation dials when `dial_up` is set; a failed dial stops
// every later operation. The dial-up is hung up by Cuelga or, at the latest, by the destructor.
class Transporte {
public:
    explicit Transporte(const AjustesTransporte& ajustes);
    ~Transporte();
    Transporte(const Transporte&) = delete;
    Transporte& operator=(const Transporte&) = delete;

    // Dials when set (the transport's operations call it themselves). False, with
    // MENSAJE_DIAL_UP_NO_CONECTA in *error, when the connect command failed. Without a connect
    // command nothing is dialled: the network is taken as there, and the log says so.
    bool Conecta(QString* error);
    // Hangs up when this transport dialled. False, with MENSAJE_DIAL_UP_NO_DESCONECTA, on failure.
    bool Cuelga(QString* error);

    // Whether a batch of `maquina` and `tipo` still waits on the other side (shared folder or
    // server): its manifest is there. With `estado`, the waiting batch is also fetched into a
    // scratch folder and checked whole.
    bool Lote_Pendiente(const QString& maquina, const QString& tipo, bool* pendiente, QString* error,
                        EstadoLotePendiente* estado = nullptr);
    // Modes 1 and 3: sends the batch whose manifest is in the work folder through every leg set.
    // The batch is checked complete first. An end-of-day batch is refused while the previous one
    // of its machine still waits on the other side, unless `reenvio` (the waiting one is this
    // batch, damaged there); a start-of-day batch replaces it.
    bool Envia_Lote(const Lote& lote, QString* error, bool reenvio = false);
    // Modes 2 and 4: fetches into the work folder the complete batches of `tipo` of `maquina`
    // (empty: of every machine) from every leg set, and returns them checked. An end-of-day batch
    // whose machine already has one waiting in the work folder stays where it is for a later run
    // (one damaged there is set aside first). A batch refused as it is fetched is set aside as
    // Aparta_Rechazado says, and the operation fails.
    bool Recibe_Lotes(const QString& tipo, const QString& maquina, QList<Lote>* recibidos, QString* error);
    // Mode 3: removes from every leg the data files of `maquina`'s batch of `tipo` that lie there
    // without their manifest (what a removal cut short leaves). A leg that holds the manifest is
    // left as it is.
    bool Elimina_Sin_Manifiesto(const QString& maquina, const QString& tipo, QString* error);
    // Mode 4, after a fetched batch was loaded: removes it from the FTP server by its exact names,
    // its manifest first, then its files.
    bool Elimina_Lote_Remoto(const Lote& lote, QString* error);
    // Modes 2 and 4, for a batch of the work folder this side refused (not valid, not signed for its
    // store, incomplete, another store's machine): it goes whole into a new folder
    // "rechazados/<AAAAMMDD-HHMMSS>_<machine>" of the work folder, named in the run log, so that the
    // next run takes the batch that comes in its place. Where a leg carries the batches, the refused
    // manifest also leaves the other end (only when it is still the very one refused); where the
    // work folder is itself where the other side puts them, its data files are copied and stay there,
    // without their manifest. Either way the other side finds its batch damaged and sends it again
    // whole. A batch the transport refuses as it fetches it is set aside the same way.
    bool Aparta_Rechazado(const QString& maquina, const QString& tipo, QString* error);

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};

// The run-log lines of a machine's files removed from a folder, before they go: "Elimina los
// archivos: " and the folder's "<maquina>*.Kvl", then each file removed in full, one a line.
QStringList Lineas_Elimina_Archivos(const QString& carpeta, const QString& maquina, const QStringList& nombres);

// The rights of the batch files a run writes in its work folder, whatever the umask: 0640 when the
// other side's login reads them there (the shared folder is the work folder itself, or there is
// neither a shared folder nor FTP), else 0600.
QFileDevice::Permissions Permisos_Lote_Local(const AjustesTransporte& ajustes);

// The window's "Test": runs the connect command and leaves the connection up. *resultado says what
// the command answered, or that there is none.
bool Prueba_Dial_Up(const QStringList& orden_marcado, int espera_s, QString* resultado);

// One operation with its own transport: dials when set, does it, hangs up. A failed hang-up is
// logged and does not undo what was moved.
bool Envia_Lote(const AjustesTransporte& ajustes, const Lote& lote, QString* error);
bool Recibe_Lotes(const AjustesTransporte& ajustes, const QString& tipo, const QString& maquina,
                  QList<Lote>* recibidos, QString* error);
