#pragma once
// The login dialog: asks for the login name and password, or takes them from the command line,
// and reads KVL.ini (frame/db/ArchivoINI.h), writing the user's with its defaults when there is none.
#include <QDialog>

#include <memory>

class QLineEdit;

// Folder of the report templates, ending in a separator (from "CRD=").
extern QString Ruta_Reportes;

class LOGIN final : public QDialog {
    Q_OBJECT
public:
    explicit LOGIN(QWidget* parent = nullptr);
    ~LOGIN() override;

    void Asigna_DSN();
    void Lee_Archivo_INI();
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Acepta();
    struct Privado;
    std::unique_ptr<Privado> d;
};

// The data source of the capture files named by "ACC=" of KVL.ini, after a test opening of it;
// "" after any failure (the message has been shown).
QString Lee_DSN_Access();
// Whether the data source is defined with SQLite's driver and that driver opens a database;
// false after the reason has been shown.
bool Revisa_Fuente_Captura(const QString& dsn);

// The command line as the program received it (arguments after the program's name); tests set it.
QString Linea_Comandos();
void Asigna_Linea_Comandos(const QString& linea);
// Forgets that the command line was used (a new run, for tests).
void Reinicia_Linea_Comandos();

// Starts another program of the system, logged in as this one: the login name on its command line,
// the password only in its environment. Does not wait for it; false when it could not be started.
bool Inicia_Programa_Sesion(const QString& programa);
