#pragma once
// The entry of one document line that the stock and sales documents share: the product typed
// (found by the product lookup on leaving its box), its unit and its quantity, typed with the
// decimals of the product's type, with their captions, pick-list markers and the keypad hint; and
// the product and unit pick lists that fill the boxes. The document lays the boxes out and says
// what opening a list and being in an editing mode mean for it.
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class Grid;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

class EntradaLinea final : public QObject {
    Q_OBJECT
public:
    // The boxes are created in padre; the list markers take the indices primera_lista and the
    // next, the keypad hint indice_tip.
    EntradaLinea(QWidget* padre, const QString& etiqueta_producto, int primera_lista, int indice_tip);

    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QLabel* lblPRODUCTO = nullptr;
    QLabel* lblUM = nullptr;
    QLabel* lblCANTIDAD = nullptr;
    std::array<QLabel*, 2> CONLIS{};
    QLabel* Tip = nullptr;

    // Set by the document. Abre_Lista opens the product list (false) or the unit list (true);
    // Edita tells whether the document is in an editing mode; Uso gives the unit use of the
    // lookup; Producto_Actual is the document's current product, set by the resolution.
    std::function<void(bool unidad)> Abre_Lista;
    std::function<bool()> Edita;
    std::function<QString()> Uso;
    QString* Producto_Actual = nullptr;
    // A store resolves codes in its own catalogue: when set, Resuelve runs instead of
    // Resuelve_Producto on leaving the product box, and Decimales gives the quantity decimals of
    // the current product.
    std::function<void()> Resuelve;
    std::function<int()> Decimales;

    // The typed product resolved: Producto_Actual becomes its system code, or "" after the
    // lookup's message. The description follows it; an empty unit takes the product's unit for
    // the use and an empty quantity "1". An empty product box changes nothing.
    void Resuelve_Producto();
    // The boxes in two rows of a grid layout from row fila: the product's caption, box and
    // description (over ancho_descripcion columns); the unit's and the quantity's captions and boxes.
    void Coloca(QGridLayout* capa, int fila, int ancho_descripcion) const;
    // Empties the four boxes.
    void Limpia();
    void Muestra_Listas(bool visibles);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int Decimales_Actuales() const;
};

// The quantity as typed, without thousands separators.
QString Cantidad_Linea(const QLineEdit* cantidad);
// A quantity above 0 (a box's or cell's text, without thousands separators).
bool Cantidad_Positiva(const QString& cantidad);
// The exact sum of two quantities as a box or cell shows them (thousands separators allowed), as
// plain decimal text. Unreadable or negative texts count as 0.
QString Suma_Cantidades(const QString& cantidad, const QString& otra);

// The product pick list (codes as the company types them) into the product box. The unit pick
// list of the typed product into the unit box; without a product it says so and the product box
// gets the focus. reactiva runs once the list has closed, whatever was chosen. True when a code
// was chosen.
// condicion: " And ..." over IN_PRODUCTO in place of the list's own filter of active products ("": that filter).
bool Elige_Producto_Linea(QWidget* padre, QLineEdit* producto, const std::function<void()>& reactiva,
                          const QString& condicion = QString());
bool Elige_UM_Linea(QWidget* padre, QLineEdit* producto, QLineEdit* unidad, const std::function<void()>& reactiva);
// The same for a product chosen elsewhere: control gets the focus when there is none.
bool Elige_UM_Linea(QWidget* padre, QWidget* control, const QString& producto, QLineEdit* unidad,
                    const std::function<void()>& reactiva);

// An entry added to a line already in the grid stays in sight, but is spent: the same entry, still
// shown, is not added again by a retried save. Anything typed or chosen since, or the lines read
// anew, makes it an entry to take again.
class EntradaSumada {
public:
    void Recuerda(const QLineEdit* producto, const QLineEdit* um, const QLineEdit* cantidad);
    bool Es(const QLineEdit* producto, const QLineEdit* um, const QLineEdit* cantidad) const;
    void Olvida() { producto_.clear(); }

private:
    QString producto_, um_, cantidad_;
};

// What Aceptar does with a document's line entry.
enum class Paso_Linea { Detiene, Ninguno, Agrega, Reemplaza };
// Aceptar's step with the entry boxes. A product typed is resolved again (resuelve sets
// producto_actual, or empties it after its message) and needs its unit: the line is added to.
// A quantity alone needs a product entered before ("Indique el producto a trabajar"): the line's
// quantity is replaced. On Detiene the goods tab is shown (muestra) and the focus placed. An
// entry that sumada remembers as added to its line already is Ninguno.
Paso_Linea Paso_Entrada_Linea(QLineEdit* producto, QLineEdit* um, QLineEdit* cantidad, const QString& producto_actual,
                              const std::function<void()>& resuelve, const std::function<void()>& muestra,
                              EntradaSumada* sumada = nullptr);

// The columns of a document's lines grid that the line entry writes.
struct Columnas_Linea {
    int cantidad, um, producto, descripcion, graba;
};
// The row holding exactly the product and the unit, or 0.
int Busca_Linea_Grid(const Grid* grid, const Columnas_Linea& c, const QString& producto, const QString& um);
// The quantity entered: the row of the product and unit takes it (added to what it holds unless
// reemplaza), or a new last row gets the product, its description, the unit and the quantity
// shown with the product's decimals (nueva then true). The row is marked for the save.
int Pon_Linea_Grid(Grid* grid, const Columnas_Linea& c, const QString& producto, const QString& descripcion, const QString& um,
                   const QString& cantidad, int decimales, bool reemplaza, bool& nueva);

// The add-ons of a product entered (none for a composite product, whose add-ons make it up), each
// placed by pon with its unit (its own, else um_entrada) and quantity (its own, else cantidad when
// above 0, else cantidad_entrada); reemplaza tells pon that cantidad was above 0, a line's quantity
// changed rather than a line added. Then the add-ons of each add-on, after all its siblings. A
// product being expanded is never expanded again below itself, so a circle of add-ons ends.
void Expande_Asociados(const QString& producto, const QString& cantidad, const QString& um_entrada, const QString& cantidad_entrada,
                       const std::function<void(const QString& asociado, const QString& um, const QString& cantidad, bool reemplaza)>& pon);
