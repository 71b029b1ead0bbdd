#pragma once
// The locations inside a warehouse, on a tab of the warehouse form: a grid of code, description,
// barcode and the drop-down columns a table has more (the central state). The rows are written
// with the warehouse, inside its transaction; a stored location is deleted on its own, at once,
// after the user confirms. The central and the store forms differ in the table and those columns.
#include <QObject>
#include <QStringList>

class Grid;
class QLineEdit;
class QTabWidget;

class UbicacionesBodega final : public QObject {
    Q_OBJECT
public:
    // tabla: "IN_UBICACION" or "PV_UBICACION"; bodega: the form's warehouse code; the grid goes
    // into a new tab of pestanas, inside a frame captioned titulo_marco.
    UbicacionesBodega(QWidget* forma, QTabWidget* pestanas, const QString& titulo_marco, const QString& tabla,
                      QLineEdit* bodega, const QStringList& columnas_lista = {});

    // The three columns, then those columnas_extra defines, then the grid set up with the widths
    // saved under seccion.
    void Define_Grid(const QString& seccion, void (*columnas_extra)() = nullptr);
    // The stored locations of the warehouse the code field names, in code order, and a blank row.
    void Lee_Referencia();
    // Every non-blank row has its code, description and drop-down columns; otherwise the error, on
    // the tab, in the first empty cell.
    bool Valida_Ubica();
    // Writes every non-blank row (a stored code is changed); nothing in delete mode.
    bool Graba_Ubica();
    // In delete mode, every location of the warehouse; true unless the delete failed.
    bool Elimina_Ubica();
    // The stored location of the grid's active row goes at once after the question; true: the row
    // may leave the grid.
    bool Del_Ubicacion();
    // The cursor leaves the cells (column 0 of row 1), as when the grid loses the focus.
    void Estaciona();

    Grid* UBICACION = nullptr;
    int Pestana = 0;

private:
    QString Condicion() const;
    QTabWidget* pestanas_;
    QString tabla_;
    QLineEdit* bodega_;
    QStringList columnas_lista_;
};
