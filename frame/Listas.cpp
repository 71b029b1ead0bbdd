/*
 * Fills report-style lists from queries described column by column. Definitions gather in the
 * shared Columnas_Lista, from which Define_Encabezados takes the headings and Llena_Lista the
 * SELECT, so one list has to be defined and filled before another is begun. Rows are numbered from
 * 1 towards callers and from 0 inside Qt. The rest finds, selects and reads rows, turns a column
 * number into an order, and fills lists with tick boxes, which take their columns as an argument
 * instead.
 */
#include "frame/Listas.h"

#include "frame/Conexion.h"
#include "frame/Literales.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"

#include <QHeaderView>
#include <QMouseEvent>

std::vector<Columna_Lista> Columnas_Lista;
int Total_Columnas = 0;
QString Orden_Lista;

namespace {

Qt::Alignment Alineacion_Qt(int alineacion)
{
    switch (alineacion) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Roles above Qt::UserRole, clear of Qt's own: the first two are kept on the heading, the third is
// read from a row's first column by Selecciona_Item.
constexpr int Rol_Campo = Qt::UserRole + 1;
constexpr int Rol_Alineacion = Qt::UserRole + 2;
constexpr int Rol_Etiqueta = Qt::UserRole + 3;

}  // namespace

ListaRegistros::ListaRegistros(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    setHeaderLabels({});
    // A QTreeWidget starts with one column; starting from none lets the first Define_Encabezados
    // set up every column.
    setColumnCount(0);
}

QTreeWidgetItem* ListaRegistros::Item(int n) const { return n >= 1 && n <= Total_Filas() ? topLevelItem(n - 1) : nullptr; }

// A null item, or one that is not a top-level row of this list, gives 0, which Item in turn
// answers with null.
int ListaRegistros::Indice(const QTreeWidgetItem* item) const
{
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

QTreeWidgetItem* ListaRegistros::Seleccionado() const
{
    QTreeWidgetItem* actual = currentItem();
    // The current row can be unselected, as Selecciona_Item leaves it at first, so both conditions
    // are checked.
    return actual && actual->isSelected() ? actual : nullptr;
}

QString ListaRegistros::Celda(const QTreeWidgetItem* item, int columna)
{
    return item && columna >= 1 ? item->text(columna - 1) : QString();
}

void ListaRegistros::mousePressEvent(QMouseEvent* evento)
{
    // The base class handles the press first, so a receiver of Click_Derecho finds the selection
    // already updated.
    QTreeWidget::mousePressEvent(evento);
    if (evento->button() == Qt::RightButton) Q_EMIT Click_Derecho(evento->globalPosition().toPoint());
}

void Limpia_Columnas()
{
    Total_Columnas = 0;
    Columnas_Lista.clear();
}

void Define_Columna(const QString& campo, const QString& titulo, int ancho, int alineacion, const QString& tipo,
                    int largo, int decimales)
{
    ++Total_Columnas;
    // The size follows Total_Columnas, not the vector: after Llena_Lista has set the count to 0,
    // the next definition shrinks the vector to one element and so starts a new set even without
    // Limpia_Columnas.
    Columnas_Lista.resize(static_cast<size_t>(Total_Columnas));
    Columnas_Lista.back() = Columna_Lista{campo, titulo, ancho, alineacion, tipo, largo, decimales};
}

void Define_Encabezados(ListaRegistros* lista, int vista)
{
    Q_UNUSED(vista);  // only the report view exists
    const int existentes = lista->columnCount();
    const int total = static_cast<int>(Columnas_Lista.size());
    // Only columns beyond the existing ones are set up, so headings and widths already on the list
    // stay: with 3 present and 5 defined, indexes 3 and 4 are written.
    if (total > existentes) {
        lista->setColumnCount(total);
        QTreeWidgetItem* encabezado = lista->headerItem();
        for (int i = existentes; i < total; ++i) {
            const Columna_Lista& c = Columnas_Lista[static_cast<size_t>(i)];
            encabezado->setText(i, c.Titulo);
            encabezado->setData(i, Rol_Campo, c.Campo);
            encabezado->setData(i, Rol_Alineacion, c.Alineacion);
            encabezado->setTextAlignment(i, Alineacion_Qt(c.Alineacion));
            lista->setColumnWidth(i, Pixeles(c.Ancho));
        }
    }
    lista->setFrameShape(QFrame::NoFrame);
    lista->setAlternatingRowColors(true);
}

// The picture for a numeric column. The listed decimal counts have fixed pictures that ignore
// Largo; others are built from it, so Largo 5 with 1 decimal gives "#####.0" and Largo 4 with none
// gives "####".
QString Formato_Columna(const Columna_Lista& columna)
{
    switch (columna.Decimales) {
    case 2: return QStringLiteral("###,###,###,###,##0.00");
    case 3: return QStringLiteral("##0.000");
    case 5: return QStringLiteral("#,###,###,##0.00000");
    case 7: return QStringLiteral("###,##0.0000000");
    case 10: return QStringLiteral("#,###,###,##0.0000000000");
    default: break;
    }
    QString formato(columna.Largo, QLatin1Char('#'));
    if (columna.Decimales > 0) formato += QLatin1Char('.') + QString(columna.Decimales, QLatin1Char('0'));
    return formato;
}

// Builds the SELECT from the defined columns in their order, so field j of the result belongs to
// column j. condicion and Orden_Lista are SQL text without their keywords, and either may be
// empty. The list is cleared before the query opens, so a failed query leaves it empty. copia
// receives the definitions used, for the caller to keep.
void Llena_Lista(ListaRegistros* lista, const QString& tabla, const QString& condicion,
                 std::vector<Columna_Lista>& copia)
{
    Agrega_SQL(QStringLiteral("Select "));
    for (size_t i = 0; i < Columnas_Lista.size(); ++i)
        Agrega_SQL(Columnas_Lista[i].Campo + (i + 1 < Columnas_Lista.size() ? QStringLiteral(", ") : QString()));
    Agrega_SQL(QStringLiteral("  From ") + tabla);
    if (!condicion.isEmpty()) Agrega_SQL(QStringLiteral(" Where ") + condicion);
    if (!Orden_Lista.isEmpty()) Agrega_SQL(QStringLiteral(" Order By ") + Orden_Lista);
    lista->setUpdatesEnabled(false);
    lista->clear();
    if (Abre_Consulta(QString())) {
        const int campos = static_cast<int>(Columnas_Lista.size());
        QList<QTreeWidgetItem*> items;
        items.reserve(Resultado_BD.Total_Filas());
        for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
            auto* item = new QTreeWidgetItem;
            for (int j = 1; j <= campos; ++j) {
                const Columna_Lista& c = Columnas_Lista[static_cast<size_t>(j - 1)];
                const QString texto = c.Tipo == QLatin1String("N")
                    ? Formatea_Texto_Numero(Formatea_Campo(j, true), Formato_Columna(c))
                    : Formatea_Campo(j, false);
                item->setText(j - 1, texto);
                item->setTextAlignment(j - 1, Alineacion_Qt(c.Alineacion));
            }
            items.append(item);
        }
        lista->addTopLevelItems(items);
        // As a report list does, the first row starts as the selected one.
        if (!items.isEmpty()) {
            lista->setCurrentItem(items.front());
            items.front()->setSelected(true);
        }
    }
    lista->setUpdatesEnabled(true);
    // Only the count is reset; the definitions stay in Columnas_Lista for the copy below and for a
    // later Compara_Columnas.
    Total_Columnas = 0;
    Copia_Columnas(copia);
}

bool Compara_Columnas(const ListaRegistros* lista)
{
    QString encabezados, titulos;
    // Heading texts are read by logical index, so columns the user has dragged elsewhere still
    // compare in their defined order.
    for (int i = 0; i < lista->columnCount(); ++i) encabezados += lista->headerItem()->text(i);
    for (const Columna_Lista& c : Columnas_Lista) titulos += c.Titulo;
    return encabezados == titulos;
}

void Copia_Columnas(std::vector<Columna_Lista>& copia) { copia = Columnas_Lista; }

// With posicion the move is by row number and texto is ignored; otherwise the first row matching
// texto is taken, searching the first column (donde 0), the other columns (1) or the row's tag
// (2).
void Selecciona_Item(ListaRegistros* lista, const QString& texto, int donde, bool palabra_entera,
                     const QString& posicion)
{
    // The row loses its selection but stays current, so a relative move below can still start from
    // it.
    if (QTreeWidgetItem* actual = lista->currentItem()) actual->setSelected(false);
    const int total = lista->Total_Filas();
    if (!posicion.isEmpty()) {
        if (total == 0) return;
        const int actual = lista->Indice(lista->currentItem());
        int destino;
        // Relative moves stop at the ends: from row 5 of 8, "-3" goes to 2, "-9" to 1 and "+10" to
        // 8. A plain number is the row itself, and one outside the list moves nothing.
        if (posicion.startsWith(QLatin1Char('-'))) destino = std::max(1, actual - posicion.mid(1).toInt());
        else if (posicion.startsWith(QLatin1Char('+'))) destino = std::min(total, actual + posicion.mid(1).toInt());
        else destino = posicion.toInt();
        if (destino >= 1 && destino <= total) {
            lista->setCurrentItem(lista->Item(destino));
            lista->Item(destino)->setSelected(true);
        }
    } else {
        QTreeWidgetItem* hallado = nullptr;
        // Case is ignored. Unless whole values are asked for, a prefix is enough, so an empty
        // texto matches the first row examined.
        auto coincide = [&](const QString& valor) {
            return palabra_entera ? valor.compare(texto, Qt::CaseInsensitive) == 0
                                  : valor.startsWith(texto, Qt::CaseInsensitive);
        };
        for (int i = 1; i <= total && !hallado; ++i) {
            QTreeWidgetItem* item = lista->Item(i);
            if (donde == 0 && coincide(item->text(0))) hallado = item;
            for (int k = 1; donde == 1 && k < lista->columnCount() && !hallado; ++k)
                if (coincide(item->text(k))) hallado = item;
            if (donde == 2 && coincide(item->data(0, Rol_Etiqueta).toString())) hallado = item;
        }
        if (hallado) {
            lista->setCurrentItem(hallado);
            hallado->setSelected(true);
        } else {
            // Without a match the current row is dropped too, so Seleccionado answers null.
            lista->clearSelection();
            lista->setCurrentItem(nullptr);
        }
    }
    if (QTreeWidgetItem* actual = lista->currentItem()) lista->scrollToItem(actual);
}

// Pushes the chosen columns of the next selected row after indice. The caller starts indice at 0
// and passes it back unchanged to continue; false means that no selected row is left or that none
// of its columns was asked for. encontrado is only ever set to true here, so the caller must clear
// it first.
bool Apila_Seleccion(ListaRegistros* lista, int& indice, const QString& columnas, bool& encontrado)
{
    QTreeWidgetItem* item = nullptr;
    for (++indice; indice <= lista->Total_Filas(); ++indice) {
        if (lista->Item(indice)->isSelected()) {
            item = lista->Item(indice);
            break;
        }
    }
    if (!item) return false;
    encontrado = true;
    bool apilado = false;
    if (columnas.contains(QLatin1String("1;"))) {
        Apila_Valor(item->text(0));
        apilado = true;
    }
    // Values go in ascending column order, whatever the order in columnas: both "1;3;" and "3;1;"
    // push column 1, then column 3.
    for (int c = 2; c <= lista->columnCount(); ++c) {
        if (columnas.contains(QString::number(c) + QLatin1Char(';'))) {
            Apila_Valor(item->text(c - 1));
            apilado = true;
        }
    }
    return apilado;
}

// estado holds the last column and its direction, as in "3A". Column 3 again gives "3 Desc" and
// "3D"; a different column, say 5, gives "5 Asc" and "5A". With an empty estado the first order is
// descending.
QString Cambia_Orden(QString& estado, int columna)
{
    const QString n = QString::number(columna);
    QString orden;
    if (!estado.isEmpty() && estado.chopped(1) == n) {
        const bool ascendente = estado.endsWith(QLatin1Char('A'));
        orden = n + (ascendente ? QStringLiteral(" Desc") : QStringLiteral(" Asc"));
        estado = n + (ascendente ? QLatin1Char('D') : QLatin1Char('A'));
    } else if (!estado.isEmpty()) {
        orden = n + QStringLiteral(" Asc");
        estado = n + QLatin1Char('A');
    } else {
        orden = n + QStringLiteral(" Desc");
        estado = n + QLatin1Char('D');
    }
    return orden;
}

// The query must return its fields in the order of columnas. Headings are set before it opens, so
// a failure leaves an empty list under the right headings.
void Llena_Lista_Marcable(ListaRegistros* lista, const QList<std::pair<QString, int>>& columnas, const QString& consulta)
{
    lista->clear();
    lista->setColumnCount(static_cast<int>(columnas.size()));
    QTreeWidgetItem* encabezado = lista->headerItem();
    for (int i = 0; i < columnas.size(); ++i) {
        encabezado->setText(i, columnas[i].first);
        encabezado->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        lista->setColumnWidth(i, Pixeles(columnas[i].second));
    }
    if (!Abre_Consulta(consulta)) return;
    QList<QTreeWidgetItem*> items;
    for (; !Resultado_BD.Fin(); Resultado_BD.MoveNext()) {
        auto* item = new QTreeWidgetItem;
        for (int i = 0; i < columnas.size(); ++i) item->setText(i, Formatea_Campo(i + 1));
        // An item shows a tick box only once it has a check state, so even the unticked one must
        // be set.
        item->setCheckState(0, Qt::Unchecked);
        items.append(item);
    }
    lista->addTopLevelItems(items);
}
