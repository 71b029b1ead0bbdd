#pragma once
// The grid helpers every line-editing form repeats: a program-wide list of column definitions
// turned into a configured grid, the users' column widths kept in the settings store, and the
// small row, cell, lock and drop-down list operations.
#include <functional>
#include <initializer_list>
#include <QString>

#include <vector>

class Grid;
class QComboBox;
class QTabWidget;

// One grid column as a form defines it.
struct Columna_Grid {
    QString Titulo;                // header text
    QString Ancho;                 // default width in characters, used while no width is saved
    bool Subrayado = false;        // header underlined
    QString Tipo;                  // "L" "T" "N" "F" "B" "C" "K" "H" "M" "P"; other letters: the default cell
    bool Negativos = false;        // "N": negative numbers allowed
    QString Largo;                 // "T" max length, "N" whole digits, "K" "0"/"1", "M" mask, "L" "3D"
    QString Decimales;             // "N": decimal places
    bool Oculta = false;
    bool Bloqueada = false;
    QString Alineacion;            // "0" left, "1" right, "2" centre; empty: the kind's own
    QString Ancho_Combo;           // "C": width of the drop-down in characters; empty: the cell's
    bool Combo_Editable = false;   // "C": the user may type a text that is not in the list
    bool Separador_Miles = false;  // "N": thousands separators
    qint64 Color_Fondo = 0;        // colour number (&HBBGGRR or a system colour); 0: window background
    bool Clave = false;            // "T": characters hidden
};

// The definitions of the next Configura_Grid, numbered from 1 (element 0 is not used). A form sets
// Total_Columnas_Grid to 0, defines each column, then configures its grid; the list describes only
// the grid configured last.
extern std::vector<Columna_Grid> Columnas_Grid;
extern int Total_Columnas_Grid;
// A drop-down list being built: items "code: description" separated by tabs.
extern QString Lista_Combo_Grid;

void Define_Columna_Grid(const QString& titulo, const QString& ancho, bool subrayado, const QString& tipo,
                         bool negativos, const QString& largo, const QString& decimales, bool oculta, bool bloqueada,
                         const QString& alineacion, const QString& ancho_combo, bool combo_editable,
                         bool separador_miles, qint64 color_fondo, bool clave);
// A column as a form's table of columns gives it, with the usual options of a lines grid.
struct Definicion_Columna {
    const char* titulo;   // UTF-8
    const char* ancho;
    const char* tipo;
    const char* largo;
    const char* decimales;
    bool oculta;
    bool bloqueada;
};
// Each column defined in turn, after those defined already.
void Define_Columnas_Grid(std::initializer_list<Definicion_Columna> columnas);
void Cambia_Titulo_Columna(int columna, const QString& titulo, const QString& sufijo);

// Builds the grid from Columnas_Grid; widths saved under the section come back.
void Configura_Grid(Grid* grid, const QString& seccion, bool borde, bool negrita, bool reemplaza_al_editar,
                    bool procesa_tab, bool encabezados_fila, bool al_frente, bool flechas_salen, int estilo_fondo);
void Asigna_Colores_Grid(Grid* grid);
// Widths under the program's title, the section and the keys "Columna1", "Columna2" ...
void Restaura_Anchos_Grid(Grid* grid, const QString& seccion);
void Guarda_Anchos_Grid(Grid* grid, const QString& seccion, bool actual);

void Limpia_Grid(Grid* grid);
void Agrega_Fila(Grid* grid, bool restablece_colores);
// Nothing while the grid's form is in query or delete mode.
void Mueve_Ultima_Fila(Grid* grid, int columna, bool restablece_colores);
void Activa_Celda(Grid* grid, int fila, int columna);
bool Es_Fila_Vacia(Grid* grid, int fila, bool recortado, int desde_columna, int hasta_columna);
// Lists of columns or rows are numbers each followed by a comma ("1,3,").
bool Valida_Celdas(Grid* grid, int fila, const QString& columnas, bool recortado, QTabWidget* pestanas, int pestana,
                   bool ir_a_celda);
void Bloquea_Grid(Grid* grid, bool bloquear, const QString& columnas, const QString& filas);

void Limpia_Lista_Combo();
// An empty separator becomes ":".
void Agrega_Item_Combo(const QString& codigo, const QString& descripcion, QString& separador);
void Agrega_Item_Combo(const QString& codigo, const QString& descripcion);
void Asigna_Lista_Combo(Grid* grid, int columna, bool todas_las_filas, int fila, bool vacia);
// Fills a combo box, or a grid column's lists, with the rows of the query waiting in Lote_SQL (its
// first field the code, its second the description). A combo box gets "code" + separator + " " +
// "description" and is emptied first, rows or not; a grid column gets "code: description" and keeps
// the lists it had when the query brings no rows.
void Llena_Combo_Consulta(QComboBox* combo, const QString& separador);
void Llena_Combo_Consulta(Grid* grid, int columna, bool todas_las_filas);
// The code of a drop-down cell (its text before the separator, ":" when blank); any other cell is
// read whole. Leaves the grid's Col and Row on that cell.
QString Extrae_Codigo_Celda(Grid* grid, int columna, int fila, QString& separador);
QString Extrae_Codigo_Celda(Grid* grid, int columna, int fila);
void Selecciona_Combo_Celda(Grid* grid, const QString& texto, int columna, int fila);

// Shift+Del on a line of a detail grid, while its form is not in query mode: a stored line (in any
// mode but add) is deleted first through elimina, which asks and answers whether it went; then the
// line leaves the grid. True when the line left (the key is then consumed).
bool Quita_Linea_Grid(Grid* grid, int& tecla, int& shift, const std::function<bool()>& elimina);
// The key cell of a stored line is being edited: a key is never changed in place, so the stored
// line goes (elimina), or, when it stays, a new line opens at that place for the new key.
void Reabre_Linea_Grid(Grid* grid, int columna, int fila, const std::function<bool()>& elimina);
// A stored line of a detail grid goes at once, outside any save, once the user agrees to pregunta:
// true when nothing is stored under the condition (" Where ...") or the delete worked.
bool Borra_Linea_Guardada(const QString& tabla, const QString& condicion, const QString& pregunta);
