#pragma once
// KVL_SYNC's settings: one section per mode ("Par1" to "Par4") and the section "GEN", in the
// settings store of the application "KVL_SYNC". Keys are the names of the window's fields. The two
// passwords are stored encrypted (sync/Secretos.h), never in the clear.
#include <QString>
#include <QStringList>

struct AjustesModo {
    QString SRV_NAME;     // database server: host, "host:port" or a socket folder
    QString USR_NAME;
    QString PWD;          // in the clear only in memory
    QString DB_NAME;
    QString DSN;
    QString PATH_COPY;    // shared copy folder (store modes)
    bool DIAL_UP = true;
    QString PATH_REF;     // work folder of the exchange files
    bool ACT_DIR = false;
    bool Copia_FTP = false;
    QString DOMINIO;
    QString USR_FTP;
    QString PWD_FTP;      // in the clear only in memory
    QString SUBDIR_FTP;
    bool FTP_PASIVO = false;   // passive transfers; active by default
    bool FTP_TLS = false;      // explicit FTP over TLS, the server's certificate checked; plain FTP by default
    QString FTP_CA;            // certificate of the authority that signs the server's (PEM); empty: the system's
};

// The settings of a mode that was never saved.
AjustesModo Ajustes_Omision();
// "Par" and the mode number.
QString Seccion_Modo(int modo);

AjustesModo Lee_Ajustes(int modo);
// Writes every key of the mode's section; false (and nothing written) when a password cannot be
// encrypted.
bool Graba_Ajustes(int modo, const AjustesModo& ajustes, QString* error);

// "BITACORA" of "GEN": the run log and the job log on or off (on by default).
bool Lee_Bitacora_Activa();
void Graba_Bitacora_Activa(bool activa);

// The dial-up commands of this computer, "GEN" "DIAL_UP_MARCA" and "DIAL_UP_CUELGA": a program
// and its arguments (quoted where they hold blanks). Empty: the network is always there.
QStringList Lee_Orden_Marcado();
QStringList Lee_Orden_Colgado();
// The same as the window shows them: the text as typed.
QString Lee_Texto_Orden_Marcado();
QString Lee_Texto_Orden_Colgado();
void Graba_Ordenes_Dial_Up(const QString& marca, const QString& cuelga);
// A command's text split into its program and arguments.
QStringList Orden_Dial_Up(const QString& texto);

// The settings file (tests read it).
QString Archivo_Ajustes();
