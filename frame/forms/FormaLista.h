#pragma once
// The pick list: a small modal window over the active rows of one catalogue of the selected
// company, sortable and searchable, that hands the chosen row's key back on the value stack and
// always pushes its accepted flag when it closes. Each list supplies its caption, table, columns
// and condition; the lists that take arguments pop them in Carga_Argumentos.
#include "frame/ui/Listas.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class ListaRegistros;
class MenuBusqueda;
class QToolBar;

class FormaLista : public QDialog {
    Q_OBJECT
public:
    FormaLista(const QString& nombre, const QString& titulo, QWidget* parent = nullptr);
    ~FormaLista() override;

    ListaRegistros* Registros = nullptr;
    QToolBar* Botones = nullptr;
    MenuBusqueda* mnuSearch = nullptr;

    bool Aceptado = false;
    QString Columnas_Retorno = QStringLiteral("1;");
    QString Orden_Actual;

    void Botones_ButtonClick(const QString& clave);
    void Registros_ColumnClick(int columna);
    void done(int resultado) override;
    // The rows' whole condition: the company's and the list's own.
    QString Condicion_Completa() const;

protected:
    // The list's own parts.
    virtual void Carga_Argumentos() {}
    virtual void Define_Columnas() = 0;
    virtual QString Tabla() const = 0;
    // Condition after the company's ("CODIGO_EMPRESA = ..."), beginning with " And".
    virtual QString Condicion() const = 0;
    // Whether the rows belong to the company of the main window.
    virtual bool Por_Empresa() const { return true; }
    // What the caption adds after the designer's text; placement and column widths are kept per
    // caption, so a list that names its argument here keeps them per argument.
    virtual QString Texto_Titulo() const { return {}; }
    void Asigna_Ayuda_Aceptar(const QString& ayuda);
    // Aceptar without a selected row closes the list as a cancelled choice, without a message,
    // instead of keeping it open with the "no rows" error.
    bool Cierra_Sin_Seleccion = false;
    // The ORDER BY of the first filling.
    QString Orden_Inicial = QStringLiteral("1");

    // The fill method: columns, search entries, headers, order and rows.
    void Llena();
    void showEvent(QShowEvent* evento) override;

private:
    void Relee();
    QString titulo_;
    bool cargada_ = false;
    bool cerrada_ = false;
};

// The one instance of a list that a program keeps for its whole run (its main window's): every
// showing loads its arguments and rows again and starts unaccepted, while the search criterion
// and the sort state of the last showing carry over.
QPointer<FormaLista>& Instancia_Lista(const char* clase);
// Their owner: the main window, so that they end with it.
QWidget* Padre_Listas();

template <typename Lista>
Lista& Lista_Unica()
{
    QPointer<FormaLista>& lista = Instancia_Lista(Lista::staticMetaObject.className());
    if (!lista) lista = new Lista(Padre_Listas());
    return static_cast<Lista&>(*lista);
}

// Shows a pick list modally and pops what it returned: true with the returned columns (in column
// order) when the user accepted. It works in the caller's exchange, which holds the list's
// arguments, and opens none of its own.
bool Elige_De_Lista(FormaLista& lista, QStringList& valores);
