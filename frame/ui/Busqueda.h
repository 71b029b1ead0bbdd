#pragma once
// Search over one column of a filled list, and the copy of a whole list to the clipboard.
#include "frame/ui/Listas.h"
#include "frame/ui/ModoForma.h"

#include <QDialog>
#include <QMenu>

#include <memory>
#include <vector>

class ListaRegistros;

// Part n (from 1) of a text whose parts are separated by the separator.
QString Separa_Texto(const QString& texto, int n, const QString& separador);

// modo: 0 new search, 1 edit the criterion, 2 find next. A column beyond the list's columns
// copies the whole list to the clipboard.
void Busca_Columna(int modo, const std::vector<Columna_Lista>& columnas, ListaRegistros* lista, int columna,
                   QString& criterio, int& fila);

// The dialog that asks for the value and the operation of a column search.
class frmBusqueda final : public QDialog, public ModoForma {
    Q_OBJECT
public:
    explicit frmBusqueda(QWidget* parent = nullptr);
    ~frmBusqueda() override;
    void Prepara(const Columna_Lista& columna, bool numerica);
    void done(int resultado) override;

private:
    void Buscar();
    struct Privado;
    std::unique_ptr<Privado> d;
};

// The search menu of a list form ("Búsqueda"): one entry per column, find next (F3), edit the
// criterion, and the copy to the clipboard. It keeps the form's search state.
class MenuBusqueda final : public QMenu {
    Q_OBJECT
public:
    MenuBusqueda(ListaRegistros* lista, QWidget* forma);
    // One "Buscar en.: " entry per column, replacing earlier ones.
    void Define_Columnas(const std::vector<Columna_Lista>& columnas);
    // The separator and "Copiar registros a memoria (Clipboard)" after the column entries.
    void Agrega_Copiar();
    void Muestra(const QPoint& donde);
    void Busca(int modo, int columna);
    bool Hay_Criterio() const { return !Criterio_Busqueda.isEmpty(); }
    QList<QAction*> New_search() const { return nuevas_; }

    std::vector<Columna_Lista> Columnas_Forma;
    QString Criterio_Busqueda;
    int Columna_Busqueda = 0;
    int Fila_Busqueda = 1;

Q_SIGNALS:
    // A search ran: the form shows the selected row.
    void Busqueda_Hecha();

private:
    ListaRegistros* lista_;
    QList<QAction*> nuevas_;
    QAction* Separador0 = nullptr;
    QAction* Next_search = nullptr;
    QAction* Edit_search = nullptr;
};
