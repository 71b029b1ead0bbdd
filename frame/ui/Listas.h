#pragma once
// Report-style lists filled from column definitions: the program-wide definitions, the generated
// SELECT, the display formats, and the moves of the selection.
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <memory>
#include <vector>

class QHeaderView;

struct Columna_Lista {
    QString Campo;       // select expression; also the header's key
    QString Titulo;
    int Ancho = 0;       // twips
    int Alineacion = 0;  // 0 left, 1 right, 2 centre
    QString Tipo;        // "N" numeric; anything else is shown as delivered
    int Largo = 0;
    int Decimales = 0;
};

// Shared by every form of the program: whichever form defined columns last owns them.
extern std::vector<Columna_Lista> Columnas_Lista;
extern int Total_Columnas;
extern QString Orden_Lista;

class ListaRegistros;
class ModeloLista;
class ResultadoBD;

// One row of a list as forms handle it. The list keeps one per row asked for, so a row gives the
// same pointer until the list is filled again, and it follows its row through a sort.
class ItemLista {
public:
    QString text(int columna) const;  // columns from 0
    // Shows another text in a cell until the list is filled again.
    void setText(int columna, const QString& texto);
    Qt::Alignment textAlignment(int columna) const;
    bool isSelected() const;
    void setSelected(bool seleccionado);
    Qt::CheckState checkState(int columna) const;
    void setCheckState(int columna, Qt::CheckState estado);
    int Fila() const;  // from 0; -1 once the row has left the list

private:
    friend class ListaRegistros;
    ItemLista(ListaRegistros* lista, const QModelIndex& indice) : lista_(lista), indice_(indice) {}
    ListaRegistros* lista_;
    QPersistentModelIndex indice_;
};

// The header's titles, read as the forms read them.
class EncabezadoLista {
public:
    explicit EncabezadoLista(const ListaRegistros* lista) : lista_(lista) {}
    QString text(int columna) const;
    int columnCount() const;

private:
    const ListaRegistros* lista_;
};

// The list control of the forms (named Registros on catalogues and pick lists): a view over the
// rows of the query that filled it, which formats only the rows it paints.
class ListaRegistros : public QTreeView {
    Q_OBJECT
public:
    explicit ListaRegistros(QWidget* parent = nullptr);
    ~ListaRegistros() override;
    // Room for its headings and a few whole rows.
    QSize minimumSizeHint() const override;
    // The height that shows its headings and n whole rows.
    int Alto_Filas(int filas) const;
    int Total_Filas() const;
    // Item n counted from 1; nullptr outside the list.
    ItemLista* Item(int n) const;
    int Indice(const ItemLista* item) const;  // from 1; 0 for none
    ItemLista* Seleccionado() const;          // the current item when it is selected
    // Column k from 1 of an item.
    static QString Celda(const ItemLista* item, int columna);
    // The display text of a row and column, both from 0.
    QString Texto(int fila, int columna) const;

    // What the forms ask of a list control.
    int columnCount() const;
    const EncabezadoLista* headerItem() const { return &encabezado_; }
    ItemLista* currentItem() const;
    void setCurrentItem(ItemLista* item);
    void scrollToItem(const ItemLista* item);
    QRect visualItemRect(const ItemLista* item) const;

    // Every row gets a check box in the first column.
    void Marcable(bool marcable);
    // Keeps only the ticked rows, which then show no check box: what was chosen, now fixed.
    void Quita_No_Marcadas();
    // n plain columns without titles, and no rows.
    void setColumnCount(int n);
    // A row of plain texts at the end of the list.
    void Agrega_Fila(const QStringList& textos);
    void Limpia();

    // Sorts the rows by a column (from 1) on what the rows hold; the selection keeps its record.
    void Ordena(int columna, bool descendente);
    // The first row from desde (from 0) whose cell in the column (from 1) matches, or -1. A numeric
    // operation is 0 <, 1 <=, 2 =, 3 >=, 4 >; a text one 0 equal, 1 contains.
    int Busca_Fila(int desde, int columna, const QString& valor, int operacion, bool distingue, bool numerica) const;
    // Reads again the row whose key column (from 1) holds clave, through the table's key field: it
    // replaces the row, joins the list where the order puts it, or leaves it when the table has it
    // no more. fila is where the row probably is (from 1). The row's number from 1; 0 when gone.
    int Relee_Registro(const QString& campo_clave, int columna_clave, const QString& clave, int fila);

Q_SIGNALS:
    void Click_Derecho(const QPoint& global);
    void itemSelectionChanged();
    void itemDoubleClicked(ItemLista* item, int columna);
    void itemChanged(ItemLista* item, int columna);

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    friend class ItemLista;
    friend class EncabezadoLista;
    friend void Define_Encabezados(ListaRegistros* lista, int vista);
    friend void Llena_Lista(ListaRegistros* lista, const QString& tabla, const QString& condicion,
                            std::vector<Columna_Lista>& copia);
    friend void Llena_Lista_Marcable(ListaRegistros* lista, const QList<std::pair<QString, int>>& columnas,
                                     const QString& consulta);
    ModeloLista* modelo_;
    EncabezadoLista encabezado_{this};
};

void Limpia_Columnas();
void Define_Columna(const QString& campo, const QString& titulo, int ancho, int alineacion, const QString& tipo,
                    int largo, int decimales);
void Define_Encabezados(ListaRegistros* lista, int vista = 3);
// The width a column needs to show its title whole in the header, each line of it: the least a
// column that is shown gets, whatever its design width.
int Ancho_Titulo(const QHeaderView* encabezado, const QString& titulo);
// The texts a state column shows, read from its field's Case (empty for any other field), and the
// width that shows the longest of them whole in the list's font.
QStringList Textos_Estado(const QString& campo);
int Ancho_Estados(const QTreeView* lista, const QString& campo);
void Llena_Lista(ListaRegistros* lista, const QString& tabla, const QString& condicion,
                 std::vector<Columna_Lista>& copia);
bool Compara_Columnas(const ListaRegistros* lista);
void Copia_Columnas(std::vector<Columna_Lista>& copia);
// where: 0 item text, 1 sub-items, 2 tags. Position: "1", "+1", "-3", "7", or empty to search the text.
void Selecciona_Item(ListaRegistros* lista, const QString& texto, int donde, bool palabra_entera,
                     const QString& posicion);
bool Apila_Seleccion(ListaRegistros* lista, int& indice, const QString& columnas, bool& encontrado);
// A list with a check box on each row (the companies of a user, the users of an option): headers
// (title, width in twips, left-aligned), then one unchecked row per row of the query; the query's
// earlier lines may wait in Lote_SQL.
void Llena_Lista_Marcable(ListaRegistros* lista, const QList<std::pair<QString, int>>& columnas, const QString& consulta);

// The next order of a list after a click on the header of a column: descending the first time,
// then alternating on the same column, ascending on another. Returns the ORDER BY text and keeps
// the state ("3A", "3D", or empty before any click).
QString Cambia_Orden(QString& estado, int columna);
// The display format of a numeric list column.
QString Formato_Columna(const Columna_Lista& columna);
