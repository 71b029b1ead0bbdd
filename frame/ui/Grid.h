#pragma once
// The line grid of the document and detail forms: lines edited cell by cell, each column
// with its kind of cell (text, number, date, list, check box ...), locked cells, colours and
// column widths the user drags. Rows and columns count from 1 as the forms count them; row 0 is
// the header row and column 0 the row-header column.
//
// Events are signals. Some carry arguments by reference (a handler may cancel leaving a cell or
// swallow a key); connect them only with direct connections (the default between objects of the
// same thread), never queued.
#include <QColor>
#include <QDate>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;

// Kinds of cell, numbered as the forms compare `CellType`.
enum Tipo_Celda : int {
    Celda_Fecha = 0,
    Celda_Edicion = 1,
    Celda_Numero = 2,
    Celda_Mascara = 4,
    Celda_Estatica = 5,
    Celda_Hora = 6,
    Celda_Boton = 7,
    Celda_Combo = 8,
    Celda_Imagen = 9,
    Celda_Casilla = 10,
};

// Horizontal alignment codes of the grid (`TypeHAlign`).
enum Alineacion_Celda : int { Alinea_Omision = -1, Alinea_Izquierda = 0, Alinea_Derecha = 1, Alinea_Centro = 2 };

// Everything a cell is, apart from its value. A column keeps one as the pattern of the rows added
// later; each cell keeps its own copy.
struct Formato_Celda {
    Tipo_Celda tipo = Celda_Edicion;
    bool bloqueada = false;
    QColor fondo;                 // invalid: the window background
    QColor color_texto;           // invalid: the window text colour
    int alineacion = Alinea_Omision;
    // Edit cells.
    int largo_maximo = 0;         // 0: no limit
    bool clave = false;           // characters hidden
    // Number cells: digits of the whole part (0: no limit), decimals, limits as exact decimal
    // texts (empty: no limit) and thousands separators.
    int digitos = 0;
    int decimales = 0;
    QString minimo;
    QString maximo;
    bool separador_miles = false;
    // Date cells: day first or month first, four-digit years. With solo_completa a date typed
    // short (a one-digit day or month, a two-digit year) is kept as typed rather than completed,
    // for a form whose rule takes only dates typed in full.
    bool dia_primero = true;
    bool solo_completa = false;
    // Check boxes; the third state is drawn with the picture when there is one.
    bool tres_estados = false;
    QPixmap imagen_tercer_estado;
    // Drop-down lists: items, typing allowed, width of the list in characters (0: the cell's).
    QStringList lista;
    bool combo_editable = false;
    double ancho_combo = 0;
    // Masked cells: the mask (9 digit, A letter, N letter or digit, X or ? any character,
    // U upper-case letter, L lower-case letter, anything else shown as it is).
    QString mascara;
    // Static cells shown raised.
    bool sombreada = false;
};

// A block of cells as the forms address them: -1 in `col` or `fila` means every column or every
// row; -1 in `col2` or `fila2` means up to the last one. A block whose rows run to the end also
// applies to the rows added afterwards.
struct Bloque {
    int col = -1;
    int fila = -1;
    int col2 = -1;
    int fila2 = -1;
    static Bloque Celda(int c, int f) { return {c, f, c, f}; }
    static Bloque Columna(int c) { return {c, -1, c, -1}; }
    static Bloque Fila(int f) { return {1, f, -1, f}; }
    static Bloque Todo() { return {-1, -1, -1, -1}; }
};

// A colour number as the system writes it: &HBBGGRR, or &H800000nn for a system colour.
// A date typed in a date cell's order, day and month of one or two digits, the year of four or of
// two (00 to 29 this century, 30 to 99 the last, as the desktop reads them); an invalid date or
// one outside 1900 to 3000 gives a null date.
QDate Lee_Fecha_Celda(QString texto, bool dia_primero);
QColor Convierte_Color_Grid(qint64 numero);

class DelegadoGrid;
class ComboGrid;

class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;
    // Room for its headings and two whole lines, so that a layout never leaves a line and a half.
    QSize minimumSizeHint() const override;
    // As wide as its columns with its rows' titles and a vertical scroll bar, so that a window
    // laid out on it opens without scrolling it sideways where the work area has the width.
    QSize sizeHint() const override;
    // The height that shows that many whole rows, with its titles and scroll bar.
    int Alto_Filas(int filas) const;

    // Size. Use these rather than the table's setRowCount/setColumnCount, so new rows and columns
    // take their columns' format.
    int MaxRows() const;
    void Asigna_MaxRows(int filas);
    int MaxCols() const;
    void Asigna_MaxCols(int columnas);

    // The active cell (where the cursor is).
    int ActiveCol() const;
    int ActiveRow() const;
    // Makes the cell active without the leave-cell event; an open edit is committed first.
    void Activa(int col, int fila);

    // Cell values. Row 0 is the header text, column 0 the row-header text (0, 0 the corner).
    QString Celda_Texto(int col, int fila) const;
    void Asigna_Texto(int col, int fila, const QString& texto);
    // Check boxes: 0 off, 1 on, 2 grey (three-state boxes only).
    int Valor_Casilla(int col, int fila) const;
    void Asigna_Valor_Casilla(int col, int fila, int valor);
    // Drop-down lists: the selected item, -1 when none. A cell that is not a list reads 0.
    int Seleccion_Combo(int col, int fila) const;
    void Selecciona_Item_Combo(int col, int fila, int indice);
    QStringList Lista_Combo(int col, int fila) const;
    void Asigna_Imagen(int col, int fila, const QPixmap& imagen);
    QPixmap Imagen(int col, int fila) const;

    // Cell format.
    Formato_Celda Formato(int col, int fila) const;
    Formato_Celda Formato_Columna(int col) const;
    Tipo_Celda Tipo(int col, int fila) const;
    bool Bloqueada(int col, int fila) const;
    // Changes the format of every cell of the block (and the columns' pattern when the block runs
    // to the last row). Values that the new kind cannot hold are cleared.
    void Cambia_Formato(const Bloque& bloque, const std::function<void(Formato_Celda&)>& cambio);
    void Asigna_Tipo(const Bloque& bloque, Tipo_Celda tipo);
    // A number cell shown with these decimals, then its value (the value is read with them).
    void Asigna_Numero(int col, int fila, const QString& valor, int decimales);
    void Bloquea(const Bloque& bloque, bool bloquear);
    void Asigna_Color_Fondo(const Bloque& bloque, const QColor& color);
    void Asigna_Color_Texto(const Bloque& bloque, const QColor& color);
    // Gives the list to the block's cells, none selected.
    void Asigna_Lista(const Bloque& bloque, const QStringList& lista);

    // Columns and rows. Widths are in characters of the grid's font, heights in points.
    double Ancho_Columna(int col) const;           // 0 for a hidden column
    void Asigna_Ancho_Columna(int col, double ancho);
    // Draws the column that many pixels wide for now, as a form that shares out its spare width
    // does: the width it was given stays its own (Ancho_Columna, and again on a change of font).
    void Muestra_Ancho_Columna(int col, int pixeles);
    bool Columna_Oculta(int col) const;
    void Oculta_Columna(int col, bool oculta);
    void Asigna_Alto_Fila(int fila, double alto);  // 0: the header row; -1: every row
    void Subraya_Titulo(int col, bool subrayado);
    int Pixeles_Caracteres(double caracteres) const;
    double Caracteres_Pixeles(int pixeles) const;

    // Inserting and deleting lines that change the row count.
    void Inserta_Fila(int fila);
    void Elimina_Fila(int fila);

    // Options of the grid.
    void Asigna_Reemplaza_Al_Editar(bool reemplaza);   // typing replaces the cell's text
    void Asigna_Procesa_Tab(bool procesa);             // Tab moves between cells
    void Asigna_Flechas_Salen(bool salen);             // arrow keys end the editing of a cell
    // Columns 1 to n stay in view while the grid scrolls sideways (0: none). They show the
    // grid's own cells; a click on them moves the cursor there.
    void Congela_Columnas(int columnas);
    int Columnas_Congeladas() const { return congeladas_; }
    void Muestra_Encabezados_Fila(bool muestra);
    void Muestra_Encabezados_Columna(bool muestra);
    bool Encabezados_Columna_Visibles() const;
    void Asigna_Borde(bool borde);
    // The form's own note on the grid; "-1" after a restore that found no saved width.
    QString Tag() const;
    void Asigna_Tag(const QString& tag);
    // The selected block (the active cell when nothing else is selected).
    Bloque Bloque_Seleccionado() const;
    // True while a cell is being edited.
    bool Editando() const;
    // Commits and ends the edit of the cell being edited, if any.
    void Termina_Edicion();

    // The forms' way of addressing cells: `Col` and `Row` (and `Col2`, `Row2` with `BlockMode`)
    // choose the cell or block the properties below read and write.
    int Col() const { return col_; }
    void Asigna_Col(int col) { col_ = col; }
    int Row() const { return fila_; }
    void Asigna_Row(int fila) { fila_ = fila; }
    int Col2() const { return col2_; }
    void Asigna_Col2(int col) { col2_ = col; }
    int Row2() const { return fila2_; }
    void Asigna_Row2(int fila) { fila2_ = fila; }
    bool BlockMode() const { return modo_bloque_; }
    void Asigna_BlockMode(bool modo) { modo_bloque_ = modo; }
    QString Text() const;
    void Asigna_Text(const QString& texto);
    int Value() const;
    void Asigna_Value(int valor);
    bool Lock() const;
    void Asigna_Lock(bool bloquear);
    int CellType() const;
    void Asigna_CellType(int tipo);
    int TypeComboBoxCurSel() const;
    void Asigna_TypeComboBoxCurSel(int indice);
    // 0 activates the addressed cell; 5 deletes the line at `Row` and 7 inserts a blank line at
    // `Row`, both keeping `MaxRows` (the forms raise `MaxRows` before inserting).
    void Action(int accion);

Q_SIGNALS:
    // The user moves the cursor to another cell (new cell -1, -1: the focus leaves the grid, which
    // cannot be cancelled).
    void Deja_Celda(int col, int fila, int nueva_col, int nueva_fila, bool& cancelar);
    // The keyboard moves on past the last cell (Tab or Enter on the last cell, Down on the last row).
    void Avanza_Fin();
    // A cell enters (modo 1) or leaves (modo 0) edit mode; `cambio` tells whether its value changed.
    // Raised before the editor opens, so a handler may insert a line at that row.
    void Modo_Edicion(int col, int fila, int modo, bool cambio);
    // The user changed the cell's value (reported when the edit ends, or at once for a check box).
    void Cambio(int col, int fila);
    // The text of a cell's open text editor changed (at every key, and when the editor is filled).
    void Texto_Editado(int col, int fila, const QString& texto);
    // Key codes and shift state as the forms compare them (frame/Teclas.h); 0 swallows the key.
    void Tecla_Abajo(int& tecla, int& shift);
    // The character typed; 0 swallows it, another code replaces it.
    void Tecla_Presionada(int& tecla);
    void Combo_Despliega(int col, int fila);
    void Combo_Selecciona(int col, int fila);
    void Combo_Cierra(int col, int fila, bool cambio);
    void Click(int col, int fila);
    void Doble_Click(int col, int fila);
    void Click_Derecho(int col, int fila, const QPoint& posicion);
    // A button cell was pressed or a check box clicked (`estado`: the box's new value, 0 for a button).
    void Click_Boton(int col, int fila, int estado);
    void Recibe_Foco();
    void Pierde_Foco();

protected:
    bool event(QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void keyboardSearch(const QString& busqueda) override;

protected Q_SLOTS:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint indicacion) override;

private:
    friend class DelegadoGrid;
    friend class ComboGrid;
    class CeldaGrid;
    enum class Movimiento { Siguiente, Anterior, Arriba, Abajo, Izquierda, Derecha };

    CeldaGrid* Celda(int col, int fila) const;
    CeldaGrid* Asegura_Celda(int col, int fila);
    CeldaGrid* Nueva_Celda(int col) const;
    void Completa_Celdas(int desde_fila, int desde_col);
    void Normaliza_Valor(CeldaGrid* celda) const;
    void Aplica_Anchos();
    // A column's width on screen (from 0): its width in characters, and no less than its title
    // and its kind of cell need; none when it is shut.
    int Ancho_Pantalla(int c) const;
    // The width a column's kind of cell needs to show any value whole (a date); 0 when it has no
    // such need.
    int Ancho_Patron(int c) const;
    void Ajusta_Congeladas();
    void Resuelve(const Bloque& b, int& c1, int& c2, int& f1, int& f2, bool& plantilla) const;
    Bloque Bloque_Direccionado() const;
    bool Valida(int col, int fila) const;

    // Reports a key and does what the grid does with it; true when it is used up. `editor` is the
    // cell's editor when one is open, `receptor` the object the key was sent to.
    bool Procesa_Tecla(QKeyEvent* tecla, QWidget* editor, QObject* receptor);
    bool Navega(Movimiento movimiento);
    bool Mueve_Usuario(int col, int fila);
    void Cambia_Casilla(int col, int fila);
    void Abre_Combo(int col, int fila);
    bool En_Boton_Combo(const QModelIndex& indice, const QPoint& punto) const;
    static QRect Rect_Boton_Combo(const QRect& celda);
    bool Dentro(const QWidget* w) const;
    void Foco_Cambiado(QWidget* antes, QWidget* ahora);

    // Called by the delegate and the list editor.
    void Editor_Creado(QWidget* editor, const QModelIndex& indice);
    void Guarda_Editor(QWidget* editor, const QModelIndex& indice);
    void Combo_Activado(ComboGrid* combo);
    void Combo_Mostrado(ComboGrid* combo);
    void Combo_Oculto(ComboGrid* combo);
    void Cierra_Combo(ComboGrid* combo);

    DelegadoGrid* delegado_;
    std::vector<Formato_Celda> plantillas_;   // per column, for rows added later
    std::vector<double> anchos_;              // per column, in characters
    double ancho_omision_ = 8.43;
    bool ajustando_anchos_ = false;
    QString tag_;
    QString esquina_;
    bool reemplaza_ = true;
    bool procesa_tab_ = true;
    bool flechas_salen_ = true;
    int col_ = 1, fila_ = 1, col2_ = 1, fila2_ = 1;
    bool modo_bloque_ = false;
    int congeladas_ = 0;
    QTableView* congelada_ = nullptr;         // the frozen columns, laid over the left edge

    // The edit in progress.
    struct Edicion {
        bool activa = false;
        QPersistentModelIndex indice;
        QString texto;
        int valor = 0;
        int seleccion = -1;
        EditTrigger disparador = NoEditTriggers;
        bool primera_tecla = false;
    } edicion_;
    QPointer<QWidget> editor_;
    bool tecla_notificada_ = false;   // the key that opened the editor was already reported
    bool reenviando_ = false;         // a replaced character is being sent to the editor
    QPersistentModelIndex pulsada_;   // cell under the last left press
};
