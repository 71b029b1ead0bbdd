#pragma once
// Report-style lists filled from column definitions: the program-wide definitions, the generated
// SELECT, the display formats, and the moves of the selection.
#include <QString>
#include <QTreeWidget>

#include <vector>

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

// The list control of the forms (named Registros on catalogues and pick lists).
class ListaRegistros : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListaRegistros(QWidget* parent = nullptr);
    int Total_Filas() const { return topLevelItemCount(); }
    // Item n counted from 1; nullptr outside the list.
    QTreeWidgetItem* Item(int n) const;
    int Indice(const QTreeWidgetItem* item) const;  // from 1; 0 for none
    QTreeWidgetItem* Seleccionado() const;          // the current item when it is selected
    // Column k from 1 of an item (1 is the item's text, k > 1 its sub-item k - 1).
    static QString Celda(const QTreeWidgetItem* item, int columna);

Q_SIGNALS:
    void Click_Derecho(const QPoint& global);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
};

void Limpia_Columnas();
void Define_Columna(const QString& campo, const QString& titulo, int ancho, int alineacion, const QString& tipo,
                    int largo, int decimales);
void Define_Encabezados(ListaRegistros* lista, int vista = 3);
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
