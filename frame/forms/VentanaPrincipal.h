#pragma once
// The main window every program with a working company shares: the option band with its groups,
// the menu bar, the company and branch selectors, the option dispatch, the look the user chose and
// the exit. Each program gives its own option table and menu bar and overrides the rules that are
// its own (which options need no company, which need a branch, what an empty company list says).
#include "frame/forms/Inicio.h"

#include <QComboBox>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMenu;

// A selector of the selector band; tells when its list is about to open.
class SelectorBanda final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
Q_SIGNALS:
    void Abriendo_Lista();
};

class VentanaPrincipal : public QMainWindow, public FormaPrincipal {
    Q_OBJECT
public:
    // An option of the band and of the menus.
    struct Opcion {
        const char* clave = nullptr;
        const char* titulo = nullptr;       // caption on the option band
        const char* titulo_menu = nullptr;  // caption in the pop-up menu, when it differs
        const char* ayuda = nullptr;        // hint
        const char* grupo = nullptr;        // group of the option band (TB_...)
        bool forma = false;                 // opens a form: shown only once the program registered it
        const char* derecho = nullptr;      // right the dispatch asks before opening, if any
        bool sucursal = false;              // refused while no branch is selected
    };
    struct Grupo {
        const char* clave = nullptr;   // TB_...
        const char* titulo = nullptr;
    };

    // What an option opens; registered by the program for every form that exists.
    using Crea_Forma = std::function<QWidget*()>;
    static void Registra_Opcion(const QString& clave, Crea_Forma crea);
    static bool Opcion_Registrada(const QString& clave);

    VentanaPrincipal(std::vector<Grupo> grupos, std::vector<Opcion> opciones, QWidget* parent = nullptr);
    ~VentanaPrincipal() override;

    QWidget* Ventana() override { return this; }
    QString ID_EMPRESA() const override;
    QString ID_SUCURSAL() const override;
    ControlReporte* CReport() override;

    virtual void Llena_empresas();
    virtual void Llena_sucursales();
    void SetConfiguraciones();
    // Disables both selectors while one of the locking forms (other than the one unloading) is open.
    void Bloquea_EMPSUC(const QString& forma_unload = {});
    // The first activation: the selectors are filled.
    virtual void Primera_Activacion();
    // An option chosen on the bar, whatever tool carried it.
    void Ejecuta_Opcion(const QString& clave, const QString& titulo = {});
    // The closing of the program: asks, keeps the placement and the bar, and ends the program.
    virtual void Salir();
    // Shows a form as one more window of the work area; it is destroyed when it closes.
    void Muestra_Hija(QWidget* forma);
    // The open form of an option, if any.
    QWidget* Forma_Abierta(const QString& clave) const;
    // The option of a key, nullptr when the table has none.
    const Opcion* Busca_Opcion(const QString& clave) const;

    SelectorBanda* EMPRESA = nullptr;
    SelectorBanda* SUCURSAL = nullptr;
    QMdiArea* Area = nullptr;

Q_SIGNALS:
    // The list of companies was read again.
    void Empresas_Cambiadas();

protected:
    // The menu bar, built by each program with these pieces.
    QMenu* Agrega_Menu(QMenu* padre, const QString& clave, const QString& titulo);
    void Llena_Menu(QMenu* menu, const char* grupo);
    QAction* Agrega_Accion(const QString& clave, const QString& titulo);
    void Agrega_Menu_Ventanas();
    void Agrega_Salir_Ayuda(bool separadores);
    // The option band's groups and their options, before the program's menu bar.
    void Construye_Bandas();
    void Ajusta_Modulos();
    // The selector band (unless the program works on no company), after the program's menu bar;
    // ends the construction.
    void Termina_Construccion(bool con_selectores = true);

    // Rules of each program.
    virtual bool Opcion_Sin_Empresa(const QString& clave) const { return clave == QLatin1String("MB_SALIR"); }
    // Runs for every option that passed the company's check, before anything else.
    virtual void Prepara_Opcion(const QString& clave) { Q_UNUSED(clave); }
    // Checks after the company's; false stops the option.
    virtual bool Valida_Opcion(const Opcion& opcion, const QString& titulo);
    // Actions the table does not describe; true when the key was handled.
    virtual bool Ejecuta_Propia(const QString& clave) { Q_UNUSED(clave); return false; }
    // No active company for this login: tells so (or opens what fixes it).
    virtual void Sin_Empresas() = 0;
    // The list of a selector is about to open.
    virtual void Abriendo_Selector(bool es_empresa) { Q_UNUSED(es_empresa); }
    // Whether the selection is kept per login for the next start.
    virtual bool Recuerda_Seleccion() const { return true; }
    // Whether the option bar's layout is kept in its file between runs (else it always starts
    // from the program's design).
    virtual bool Guarda_Disposicion() const { return true; }
    // Tells the open forms that the company changed: they follow it, and those marked "*" close.
    void Avisa_Cambio_Empresa();
    // Names of the forms that lock the selectors while they are open.
    QStringList Formas_Bloqueo;

    // Opens the option's single form, or brings it to the front; a new form every time when nueva.
    void Abre_Forma(const QString& clave, bool nueva = false);

    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

    bool primera_activacion_ = true;

private:
    void Cambio_Seleccion(bool es_empresa);
    void Personaliza(const QString& clave);
    void Aplica_Barra();
    void Guarda_Barra();
    struct Privado;
    std::unique_ptr<Privado> d;
};

// Shows a form modeless as one more window of the main window's work area (a window of its own
// under a main window without one), whatever forms are already open; it is destroyed when it closes.
void Muestra_Forma(QWidget* forma);
