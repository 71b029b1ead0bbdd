#pragma once
// KVL_SYNC's one window: the mode of the daily exchange, its settings, the point-of-sale switches
// and the start of a run, by hand or, with a mode on the command line, unattended after two
// seconds, the program ending with the run's outcome as its exit status.
#include <QDialog>
#include <QStringList>

#include <memory>

class parSYNC_CENTRAL final : public QDialog {
    Q_OBJECT
public:
    // Exit status of the program: a run that succeeded, one that failed or was refused, and a
    // command line that names no mode.
    enum Estado { Exito = 0, Fallo = 1, Parametro_Invalido = 2 };

    // linea: the whole argument text of the program, empty for interactive use. carpeta_programa:
    // where the run log lives (the program's folder unless given).
    explicit parSYNC_CENTRAL(const QString& linea, const QString& carpeta_programa = {}, QWidget* parent = nullptr);
    ~parSYNC_CENTRAL() override;

    int Modo_Proceso() const;
    bool Desatendido() const;
    QString Archivo_Bitacora() const;
    // Termina_Programa was called (the window is closed) and with which status.
    bool Terminado() const;
    int Estado_Salida() const;

    void MODO_Click(int indice);
    void cmdEXPORTA_Click();
    void Auto_run_Timer();

Q_SIGNALS:
    // The program ends with this status.
    void Termina(int estado);

private:
    void Datos_Modo();
    void Graba_Par();
    bool Valida_Par();
    void Copia_FTP_Click();
    void FTP_TLS_Click();
    void cmdTest_Click();
    void Termina_Programa(int estado);
    void Muestra_Error(const QString& titulo, const QString& texto, bool a_bitacora = true);
    void Muestra_Resultado(bool exito, const QString& mensaje, const QStringList& lineas, int estado);

    struct Privado;
    std::unique_ptr<Privado> d;
};

// This computer's name as the store's files carry it: the host name without its domain, trimmed,
// in capitals (a point of sale's NOMBRE_PC is kept in capitals).
QString GetPcName();
// The mode a command line names (1 to 4), or 0 when it names none: a number, blanks around it
// allowed, whose value is a whole 1, 2, 3 or 4 ("4", " 4 ", "4.0").
int Modo_Linea_Comandos(const QString& linea);
// What the window tells the operator when a run ends: a failure's message, the mode and how it
// ended with its exit status, and the lines it wrote to its log (the last ones of a long run).
QString Texto_Resultado(int modo, bool exito, const QString& mensaje, const QStringList& lineas, int estado,
                        const QString& archivo_bitacora, bool bitacora);
