#pragma once
// A classification catalogue whose record carries a grid of child rows (a brand's colours, a
// family's subfamilies, a value type's values). The header and every child row are saved in one
// transaction after every row has been checked; a stored child row is deleted on its own, at once,
// after the user confirms; deleting the header takes all its children with it.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;
class QGroupBox;
class QLabel;

class CatalogoHijos : public FormaCatalogo {
    Q_OBJECT
public:
    ~CatalogoHijos() override;

    void Define_Sel() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;

    // The grid of child rows and the frame it lies in.
    Grid* Detalle = nullptr;
    QGroupBox* Marco_Detalle = nullptr;

protected:
    // Where the children live: their table, the column naming the header's key, their own key
    // column (in grid column 1), and the question asked before one stored child is deleted.
    struct Tabla_Hijos {
        QString tabla;
        QString columna_padre;
        QString columna_clave;
        QString pregunta;
    };
    CatalogoHijos(const QString& nombre, const QString& titulo, const Tabla_Hijos& hijos, QWidget* parent);

    // A header of code, description, short description and status ("A: Activa", "I: Inactiva"),
    // each field named after its column (CODIGO_ + sufijo, ...), and its list with those columns.
    void Agrega_Encabezado(const QString& sufijo);
    void Define_Columnas_Encabezado(const QString& sufijo, const QString& titulo_descripcion);
    // Builds the frame (named and captioned as given, with its icon when the caption leaves room
    // for one) and its grid after the header fields, then the note under them.
    void Crea_Detalle(const QString& nombre_grid, const QString& nombre_marco, const QString& titulo_marco, int alto_minimo);
    // The grid's columns as each form defines them, and its lists.
    virtual void Define_Grid() = 0;
    // The grid's first columns: the child's code, its description and, when asked, its short description.
    void Define_Columnas_Texto(const QString& ancho_descripcion, bool con_corta);
    // A drop-down list column (widths in grid characters; an empty combo width: the cell's).
    void Define_Columna_Lista(const QString& titulo, const QString& ancho, const QString& largo, const QString& ancho_combo);
    // Sets the grid up from the columns just defined, its widths kept under the form's name.
    void Configura_Detalle(bool encabezados_fila);
    // The fixed list "A: Activo" / "I: Inactivo" of a status column.
    void Asigna_Estados(int columna);

    // The children of the header shown, one a row, followed by one blank row. columnas: the table's
    // columns in grid order; filtro: more conditions ("   And ..."), or none; orden: the query's
    // order. With omite_sin_lista, a child whose value of a list column is not offered by that
    // column's list is not shown (and a save leaves it alone).
    void Lee_Hijos(const QStringList& columnas, const QString& filtro, const QString& orden, bool omite_sin_lista);
    virtual void Lee_Detalle_Hijos() = 0;
    // Writes every non-blank row; the rows were checked before. True when all were written.
    virtual bool Graba_Hijos() = 0;
    // One call of the procedure per non-blank row: the company, the header's key, then one named
    // parameter per grid column. A failing row gets the cursor.
    bool Graba_Por_Fila(const QString& procedimiento, const QStringList& parametros);
    // In delete mode, every child of the header goes before it; true unless the delete failed.
    bool Elimina_Hijos();
    // Deletes the stored child of the grid's active row at once, after asking; true: the row may go.
    bool Elimina_Hijo();

    // The header's key as typed, and as an SQL literal.
    QString Clave_Padre() const;
    QString Literal_Padre() const;
    // The value of a cell as saved: a key capitalised and trimmed, a list cell's code, free text whole.
    QString Valor_Celda(int columna, int fila) const;
    // The grid rows that hold anything, in order.
    QList<int> Filas_Llenas() const;
    // The grid columns a row must have filled ("1,2,4,").
    QString Columnas_Requeridas;

    // The grid is checked with the header, saved after it and read again after the save.
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Habilita_Detalle() override;
    void Form_Unload() override;

private:
    void Detalle_EditMode(int col, int fila, int modo);

    Tabla_Hijos hijos_;
    QLabel* icono_ = nullptr;
};
