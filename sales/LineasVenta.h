#pragma once
// The lines of a sales document: the entry of one product (code, unit and quantity) above the
// grid of the document's lines. A product entered adds to its line in the same unit or opens a
// new one, and brings its add-on products as lines of their own; a line is written only by the
// document's save (the marked rows), and the database prices it. Shift+Del deletes a stored line
// at once. The document form hosts the piece through AnfitrionVenta.
//
// An order's lines keep stock reserved for them: the grid shows what each still lacks, deleting a
// line deletes its reservations with it, and a double click asks for a line's reservation.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AnfitrionVenta;
class Grid;
class QLabel;
class QLineEdit;
class QToolBar;

// The columns of a sales line's values that every sales document's lines grid defines after its
// own: list price, product discount, net price, subtotal, discounts, net, VAT and stock quantity.
void Define_Columnas_Valores_Venta();

// The pick lists of a sales document's seller and client. The sellers are the client's own
// (whatever their state) when it has any, else the active ones; the seller's code chosen, "" when
// the list was closed. The clients are every client (clientes_de "") or that client's identities;
// the client's code and tax identity chosen, empty when the list was closed.
QString Elige_Vendedor_Venta(QWidget* padre, const QString& cliente);
QStringList Elige_Cliente_Venta(QWidget* padre, const QString& clientes_de);

class LineasVenta final : public QWidget {
    Q_OBJECT
public:
    // reserva: the lines of a document that reserves stock for them (an order). titulo: the
    // caption of the product entry, when the document names it otherwise than an invoice or order.
    explicit LineasVenta(AnfitrionVenta& documento, QWidget* parent = nullptr, bool reserva = false, const QString& titulo = {});
    ~LineasVenta() override;

    void Define_Grid();
    void Limpiar_Det();
    // The grid without rows.
    void Vacia_Grid();
    void Lee_Detalles();
    // Aceptar's step with the entry boxes; false stops the Aceptar (message and focus given).
    bool Toma_Linea();

    // A marked row as the save sends it: SQL literals of the product, the unit, the quantity and
    // the line's entry number ("Null" for a new line).
    struct Linea {
        int fila = 0;
        QString producto, um, cantidad, correlativo;
    };
    // Runs the form's statement for every marked row in order; the first failure activates its row.
    bool Graba_Lineas(const std::function<QString(const Linea&)>& sentencia);
    // Runs one statement for all the marked rows (in grid order); a refusal activates the row the
    // database names by its place among them.
    bool Graba_Juntas(const std::function<QString(const QList<Linea>&)>& sentencia);

    void Habilita(int modo);
    // Every key the form sees while the lines are shown; true when taken here.
    bool Teclado(int& tecla, int shift);
    void Guarda_Anchos();

    void Abre_Lista_Producto();
    void Abre_Lista_UM();

    // The system's line methods, used by the entry and the save.
    // True when the entry was added to a line already in the grid.
    bool Linea_Grid(bool reemplaza);
    void Revisa_Asociados(QString producto, const QString& cantidad);
    bool Ubica_prod(QString& producto, QString& um);
    bool Del_DET();
    void CONPROD_ButtonClick(const QString& clave);

    QString Producto_Actual, UM_Actual;
    bool Limpia_Cantidad = false;
    bool Tecla_Manejada = false;

    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    Grid* DETALLE = nullptr;
    QToolBar* CONPROD = nullptr;

Q_SIGNALS:
    // A line of an order was double-clicked: its product ("" on the title row).
    void Consulta_Reserva(const QString& producto);

private:
    void Marca(int fila);
    QList<int> Marcadas() const;
    Linea Linea_Fila(int fila) const;
    struct Privado;
    std::unique_ptr<Privado> d;
};
