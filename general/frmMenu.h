#pragma once
// The main window of KVL_GN: option bar (side pages, menus) and the company and branch selectors;
// every maintenance form opens inside it as an MDI child.
#include "frame/Inicio.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;

class frmMenu final : public QMainWindow, public FormaPrincipal {
    Q_OBJECT
public:
    // What an option opens; registered by the program for every form that exists.
    using Crea_Forma = std::function<QWidget*()>;
    static void Registra_Opcion(const QString& clave, Crea_Forma crea);

    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    QWidget* Ventana() override { return this; }
    QString ID_EMPRESA() const override;
    QString ID_SUCURSAL() const override;

    void Llena_empresas();
    void Llena_sucursales();
    void SetConfiguraciones();
    void Bloqueo_Funciones();
    // A login needs its row in GN_USUARIO (server administrators excepted); without it the
    // program tells so and ends.
    bool Usuario_Registrado();
    // The first activation: companies, branches and the users option.
    void Primera_Activacion();
    // An option chosen on the bar, whatever tool carried it.
    void Ejecuta_Opcion(const QString& clave, const QString& titulo = {});

    QComboBox* EMPRESA = nullptr;
    QComboBox* SUCURSAL = nullptr;
    QMdiArea* Area = nullptr;
    // The closing of the program: asks, keeps the placement and the bar, and ends the program.
    void Salir();
    // The open form of an option, if any.
    QWidget* Forma_Abierta(const QString& clave) const;

Q_SIGNALS:
    // The list of companies was read again (one was added, changed or removed).
    void Empresas_Cambiadas();

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Llena_Selector_Empresas();
    void Cambio_Seleccion(bool es_empresa);
    void Abre_Forma(const QString& clave);
    void Guarda_Barra();
    void Personaliza(const QString& clave);
    struct Privado;
    std::unique_ptr<Privado> d;
};
