#pragma once
// What every report dialog shares: the toolbar Imprimir / Cancelar with its keys (Alt+R and Enter
// print, Alt+L and Esc close), the load when first shown and the unload with the window's place
// when closed, each once, and what a run needs of the server (its connection, its date). The
// dialog places the toolbar and its controls, and supplies its load, checks, run and settings.
#include "frame/ui/ModoForma.h"

#include <QDate>
#include <QWidget>

class CajaFecha;
class QToolBar;
class QVBoxLayout;

class BaseReporte : public QWidget, public ModoForma {
    Q_OBJECT
public:
    // imagen: the picture of the print button.
    BaseReporte(const QString& nombre, const QString& titulo, const QString& imagen, QWidget* parent = nullptr);
    ~BaseReporte() override;

    // "Aceptar" prints once the dates typed and the dialog's own checks pass; "Cancelar" closes;
    // any other key does nothing.
    void Botones_ButtonClick(const QString& clave);

    QToolBar* Botones = nullptr;

protected:
    // The window's layout, empty: the dialog adds the toolbar and its controls in its own order.
    QVBoxLayout* Capa() const { return capa_; }
    // A dialog whose window has no minimise or maximise button.
    void Fija_Marco() { fijo_ = true; }

    // "NOMBRE=Date(y,m,d)" of a picker's date (another function, e.g. "DateTime (", as given).
    static QString Formula_Fecha(const QString& nombre, const CajaFecha* fecha, const QString& funcion = QStringLiteral("Date("));
    // The entries "code: description" of the rows of a table of the main window's company, in the
    // order the server gives them; none without rows or on an error (which has been shown).
    static QStringList Entradas_Empresa(const QString& codigo, const QString& descripcion, const QString& tabla);
    // The id of the connection the work rows are kept under, as the template's selection reads it.
    static QString Proceso();
    // Today by the database server's clock; an invalid date when it cannot be read (the error
    // shown), which leaves a date box as it was.
    static QDate Fecha_Servidor();

    // The dialog's load, after the toolbar's pictures; its unload, after the window's place is saved.
    virtual void Carga() = 0;
    virtual void Descarga() {}
    // What Imprimir checks after the dates; true lets it print.
    virtual bool Valida_Rangos() { return true; }
    virtual void Ejecuta() = 0;
    // A key the toolbar's keys left alone (set tecla to 0 to consume it).
    virtual void Otra_Tecla(int& tecla, int shift)
    {
        Q_UNUSED(tecla);
        Q_UNUSED(shift);
    }

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QVBoxLayout* capa_ = nullptr;
    bool fijo_ = false;
    QString imagen_;
    bool cargada_ = false;
    bool cerrada_ = false;
};
