/*
 * Handles the entry of one product line (code, unit and quantity) and its way into a grid. An
 * EntradaLinea builds the boxes and labels, and its event filter opens the pick lists, filters the
 * typed quantity and looks the product up on leaving its box. Paso_Entrada_Linea then decides
 * whether the entry is added, replaces the quantity of the current product, stops or does nothing,
 * and Pon_Linea_Grid writes a line to the grid. The current product lives in a string of the
 * owner's, reached through Producto_Actual, and it outlasts the clearing of the boxes.
 * Expande_Asociados walks the products associated with an entered one and hands each to a
 * callback.
 */
#include "products/EntradaLinea.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/FUN_IN_PRODUCTO.h"
#include "products/lisPRODUCTO.h"
#include "products/lisUM.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// An answer that is not a whole number gives 0 decimals.
int Decimales_Cantidad(const QString& producto) { return Decimales_Producto(producto, QStringLiteral("C")).toInt(); }

using Pon_Asociado = std::function<void(const QString&, const QString&, const QString&, bool)>;

// cadena holds the products being expanded, from the one entered down to this one.
void Expande_Cadena(const QString& producto, const QString& cantidad, const QString& um_entrada, const QString& cantidad_entrada,
                    const Pon_Asociado& pon, QStringList& cadena)
{
    // A product flagged 'S' in PRODUCTO_COMPUESTO is not expanded, though its parent has already
    // handed it to pon. This return comes before the product joins cadena, so the append and the
    // removeLast below stay paired.
    const QString empresa = Literal_Empresa();
    const QString literal = Convierte_Texto_SQL(producto);
    Agrega_SQL(QStringLiteral("Select COALESCE(PRODUCTO_COMPUESTO, 'N')"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + empresa);
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + literal);
    if (Obtiene_Valor(QString()).trimmed() == QLatin1String("S")) return;

    // An association without its own quantity takes this product's when that is positive, and
    // otherwise the one first entered. Quantities are not multiplied down the chain: with 5
    // entered, an associate set at 2 passes 2 to its own associates that have none, and one set at
    // 3 gets 3, not 6.
    const bool cambia = Cantidad_Positiva(cantidad);
    const QString q = cambia ? cantidad.trimmed() : cantidad_entrada;
    Agrega_SQL(QStringLiteral("Select Rtrim(PRODUCTO_ASOCIADO)"));
    Agrega_SQL(QStringLiteral("     , Rtrim(COALESCE(CODIGO_UM, ") + Convierte_Texto_SQL(um_entrada) + QStringLiteral("))"));
    Agrega_SQL(QStringLiteral("     , COALESCE(CANTIDAD_ASOCIADA, ") + Convierte_Numero_SQL(q) + QStringLiteral(")"));
    Agrega_SQL(QStringLiteral("  From IN_PRODUCTO_ASOCIADO"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA  = ") + empresa);
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO = ") + literal);
    const QList<QStringList> filas = Lee_Filas(QString());

    // The chain stops loops: if A leads to B and B back to A, A is found here and skipped. It
    // holds only the current branch, so a product reached by two branches is handed to pon twice.
    cadena << producto;
    QList<QPair<QString, QString>> asociados;
    for (const QStringList& campos : filas) {
        if (campos.size() < 3) continue;
        const QString asociado = campos[0].trimmed();
        if (cadena.contains(asociado)) continue;
        asociados.append({asociado, campos[2].trimmed()});
        pon(asociado, campos[1].trimmed(), campos[2].trimmed(), cambia);
    }
    // Recursion waits until the whole level has been handed over. If A has B and C, and B has D,
    // pon receives B, C, D.
    for (const auto& [asociado, cantidad_asociada] : asociados)
        Expande_Cadena(asociado, cantidad_asociada, um_entrada, cantidad_entrada, pon, cadena);
    cadena.removeLast();
}

// Runs the list within its caller's exchange, which holds the list's arguments.
bool Elige(FormaLista& lista, QLineEdit* destino, const std::function<void()>& reactiva)
{
    // reactiva runs whether or not something was chosen, and before the text is written. Without a
    // choice destino keeps what it had.
    QStringList valores;
    const bool elegido = Elige_De_Lista(lista, valores) && !valores.isEmpty();
    if (reactiva) reactiva();
    if (elegido) destino->setText(valores.first().trimmed());
    return elegido;
}

// A caption on the coloured strip the frame's fields wear.
QLabel* Etiqueta(QWidget* padre, const QString& nombre, const QString& texto, QWidget* amigo)
{
    QLabel* lbl = Nueva_Etiqueta(padre, nombre, texto, amigo);
    lbl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lbl->setContentsMargins(0, 0, 14, 0);
    return lbl;
}

}  // namespace

// The boxes and labels are children of padre, as is this object, so padre destroys them all.
// PRODUCTO, UM and CANTIDAD are created in that order, which Qt takes as the default tab order.
EntradaLinea::EntradaLinea(QWidget* padre, const QString& etiqueta_producto, int primera_lista, int indice_tip) : QObject(padre)
{
    // Codes are typed in capitals.
    auto codigo = [padre](const char* campo, int largo) {
        auto* caja = new QLineEdit(padre);
        caja->setObjectName(QLatin1String(campo));
        Limita_Largo(caja, largo);
        Teclea_Mayusculas(caja, true);
        return caja;
    };
    PRODUCTO = codigo("PRODUCTO", 30);
    UM = codigo("UM", 5);
    desPRODUCTO = new QLabel(padre);
    desPRODUCTO->setObjectName(QStringLiteral("desPRODUCTO"));
    CANTIDAD = new QLineEdit(padre);
    CANTIDAD->setObjectName(QStringLiteral("CANTIDAD"));
    CANTIDAD->setAlignment(Qt::AlignRight);
    lblPRODUCTO = Etiqueta(padre, QStringLiteral("lblPRODUCTO"), etiqueta_producto, PRODUCTO);
    lblUM = Etiqueta(padre, QStringLiteral("lblUM"), QStringLiteral("Unidad de medida :"), UM);
    lblCANTIDAD = Etiqueta(padre, QStringLiteral("lblCANTIDAD"), QStringLiteral("Cantidad :"), CANTIDAD);
    CONLIS[0] = Nueva_Imagen_Lista(padre, primera_lista);
    CONLIS[1] = Nueva_Imagen_Lista(padre, primera_lista + 1);
    Tip = Nueva_Imagen_Tip(padre, indice_tip,
                           QStringLiteral("Utilice el teclado numérico para cambiar la cantidad del último producto ingresado"));
    // Tip is left out because the filter only moves it, following lblCANTIDAD, and handles no
    // event of its own.
    for (QObject* o : std::initializer_list<QObject*>{PRODUCTO, UM, CANTIDAD, desPRODUCTO, lblPRODUCTO, lblUM, lblCANTIDAD,
                                                      CONLIS[0], CONLIS[1]})
        o->installEventFilter(this);
}

void EntradaLinea::Resuelve_Producto()
{
    // A blank box returns before *Producto_Actual is touched. The last product stays current,
    // which lets a quantity typed alone apply to it in Paso_Entrada_Linea.
    QString codigo = PRODUCTO->text().trimmed();
    if (codigo.isEmpty() || !Producto_Actual) return;
    QString descripcion, unidad, cantidad;
    *Producto_Actual = Busca_Producto(codigo, Uso ? Uso() : QString(), descripcion, unidad, cantidad);
    // An unknown code empties *Producto_Actual and the description but leaves the typed code in
    // its box to be corrected.
    desPRODUCTO->setText(Producto_Actual->isEmpty() ? QString() : descripcion);
    if (Producto_Actual->isEmpty()) return;
    // Only blank boxes are filled, so a unit or quantity already typed survives the lookup.
    if (UM->text().trimmed().isEmpty()) UM->setText(unidad.trimmed());
    if (CANTIDAD->text().trimmed().isEmpty()) CANTIDAD->setText(QStringLiteral("1"));
}

int EntradaLinea::Decimales_Actuales() const
{
    // The owner's Decimales function, when set, wins over the product's own decimals. Without a
    // current product the lookup is made with an empty code.
    if (Decimales) return Decimales();
    return Decimales_Cantidad(Producto_Actual ? *Producto_Actual : QString());
}

void EntradaLinea::Coloca(QGridLayout* capa, int fila, int ancho_descripcion) const
{
    // Takes two rows of the layout, fila and fila + 1. The list images and Tip are not placed
    // here: eventFilter puts them beside their labels whenever those move or change size.
    capa->addWidget(lblPRODUCTO, fila, 0);
    capa->addWidget(PRODUCTO, fila, 1);
    capa->addWidget(desPRODUCTO, fila, 2, 1, ancho_descripcion);
    capa->addWidget(lblUM, fila + 1, 0);
    capa->addWidget(UM, fila + 1, 1);
    capa->addWidget(lblCANTIDAD, fila + 1, 2);
    capa->addWidget(CANTIDAD, fila + 1, 3);
}

void EntradaLinea::Limpia()
{
    PRODUCTO->clear();
    desPRODUCTO->clear();
    UM->clear();
    CANTIDAD->clear();
}

void EntradaLinea::Muestra_Listas(bool visibles)
{
    for (QLabel* lista : CONLIS) lista->setVisible(visibles);
}

bool EntradaLinea::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        if (objeto == lblPRODUCTO) Coloca_CONLIS(lblPRODUCTO, CONLIS[0]);
        if (objeto == lblUM) Coloca_CONLIS(lblUM, CONLIS[1]);
        if (objeto == lblCANTIDAD) Coloca_CONLIS(lblCANTIDAD, Tip);
    }
    // The box, its label and its list image act alike on a double click, and for the product its
    // description does too. Abre_Lista receives false for products and true for units.
    const bool producto = objeto == PRODUCTO || objeto == lblPRODUCTO || objeto == desPRODUCTO || objeto == CONLIS[0];
    const bool unidad = objeto == UM || objeto == lblUM || objeto == CONLIS[1];
    if (tipo == QEvent::MouseButtonDblClick && (producto || unidad)) {
        if (Abre_Lista) Abre_Lista(unidad);
        // The double click is consumed even with no Abre_Lista set, so the box does not select a
        // word with it.
        return true;
    }
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_F4 && !(tecla->modifiers() & Qt::ShiftModifier) && (objeto == PRODUCTO || objeto == UM)) {
            if (Abre_Lista) Abre_Lista(objeto == UM);
            return true;
        }
        // Arrows, Backspace and other keys without printable text skip the number filter and reach
        // the box as usual.
        if (objeto == CANTIDAD && !tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            const int decimales = Decimales_Actuales();
            // The limit is set again at each key because the decimals depend on the current
            // product. With 2 decimals it is 13: ten digits, the point and two more.
            Cambia_Largo_Maximo(CANTIDAD, decimales == 0 ? 10 : 11 + decimales);
            QChar c = tecla->text().at(0);
            Filtra_Numero(CANTIDAD, c, decimales, false, false, false, false, false);
            // A null character means the filter refused the key, so it is swallowed.
            if (c.isNull()) return true;
            // A comma typed is the decimal point: the box takes the point, not the key.
            if (c != tecla->text().at(0)) {
                CANTIDAD->insert(QString(c));
                return true;
            }
        }
    }
    // The selection waits for the event loop, since a mouse press that gives the focus would place
    // the cursor afterwards and undo it. With CANTIDAD as context the call is dropped if the box
    // is destroyed first.
    if (tipo == QEvent::FocusIn && objeto == CANTIDAD) QTimer::singleShot(0, CANTIDAD, [this] { Selecciona_Texto(CANTIDAD); });
    if (tipo == QEvent::FocusOut) {
        // The lookup runs only while Edita is set and answers true. A Resuelve set by the owner
        // replaces the built-in one.
        if (objeto == PRODUCTO && Edita && Edita()) {
            if (Resuelve) Resuelve();
            else Resuelve_Producto();
        }
        if (objeto == CANTIDAD) Formatea_Numero(CANTIDAD, Decimales_Actuales(), true, true);
    }
    // Focus events are handed on, not consumed, so the boxes still do their own focus work.
    return QObject::eventFilter(objeto, evento);
}

bool Cantidad_Positiva(const QString& cantidad)
{
    // Text that Lee_Decimal refuses counts as not positive, as do zero and negative numbers.
    Decimal d;
    return Lee_Decimal(cantidad.trimmed(), d) && !d.negativo && !Es_Cero(d);
}

// Drops the thousands commas, so "1,250.00" reads as "1250.00". The box itself is not changed.
QString Cantidad_Linea(const QLineEdit* cantidad) { return cantidad->text().remove(QLatin1Char(',')).trimmed(); }

void EntradaSumada::Recuerda(const QLineEdit* producto, const QLineEdit* um, const QLineEdit* cantidad)
{
    // Keeps the entry so that Es can recognise it if the boxes still hold it at a later step.
    producto_ = producto->text().trimmed();
    um_ = um->text().trimmed();
    cantidad_ = Cantidad_Linea(cantidad);
}

bool EntradaSumada::Es(const QLineEdit* producto, const QLineEdit* um, const QLineEdit* cantidad) const
{
    // With no product remembered nothing matches, so blank boxes are never taken for an entry
    // already summed.
    if (producto_.isEmpty() || producto->text().trimmed() != producto_ || um->text().trimmed() != um_) return false;
    // The box may show the quantity it was given in its own format ("3" as "3.00000").
    Decimal antes, ahora;
    return Lee_Decimal(cantidad_, antes) && Lee_Decimal(Cantidad_Linea(cantidad), ahora) && antes == ahora;
}

QString Suma_Cantidades(const QString& cantidad, const QString& otra)
{
    // Summed digit by digit, so the decimals stay exact.
    auto lee = [](const QString& texto) {
        Decimal d;
        // Unreadable or negative text is replaced by a default Decimal. A negative zero is kept,
        // but loses its sign.
        if (!Lee_Decimal(texto.trimmed(), d) || (d.negativo && !Es_Cero(d))) return Decimal();
        d.negativo = false;
        return d;
    };
    const Decimal suma = lee(cantidad) + lee(otra);
    // Trailing zeros go, and the point with them when nothing is left: "1.50" and "2.50" give "4",
    // while "1.25" and "0.50" give "1.75".
    QString fraccion = suma.fraccion;
    while (fraccion.endsWith(QLatin1Char('0'))) fraccion.chop(1);
    return fraccion.isEmpty() ? suma.entero : suma.entero + QLatin1Char('.') + fraccion;
}

bool Elige_Producto_Linea(QWidget* padre, QLineEdit* producto, const std::function<void()>& reactiva, const QString& condicion)
{
    // The exchange must exist before the values are pushed, and the values before the list is
    // built. Being declared first, it also outlives the list.
    Intercambio intercambio;
    Apila_Valor(true);
    Apila_Valor(condicion);
    lisPRODUCTO lista(padre);
    return Elige(lista, producto, reactiva);
}

bool Elige_UM_Linea(QWidget* padre, QLineEdit* producto, QLineEdit* unidad, const std::function<void()>& reactiva)
{
    return Elige_UM_Linea(padre, producto, producto->text(), unidad, reactiva);
}

bool Elige_UM_Linea(QWidget* padre, QWidget* control, const QString& producto, QLineEdit* unidad,
                    const std::function<void()>& reactiva)
{
    // With no product there is nothing to list units for: control takes the focus, and neither the
    // list nor reactiva runs.
    if (producto.trimmed().isEmpty()) {
        control->setFocus();
        Muestra_Error(QStringLiteral("Debe asignar producto a consultar"));
        return false;
    }
    Intercambio intercambio;
    Apila_Valor(true);
    Apila_Valor(producto);
    lisUM lista(padre);
    return Elige(lista, unidad, reactiva);
}

Paso_Linea Paso_Entrada_Linea(QLineEdit* producto, QLineEdit* um, QLineEdit* cantidad, const QString& producto_actual,
                              const std::function<void()>& resuelve, const std::function<void()>& muestra, EntradaSumada* sumada)
{
    // An entry already summed and still in the boxes gives Ninguno, so it is not added twice. Any
    // change to it makes the remembered entry be forgotten.
    if (sumada) {
        if (sumada->Es(producto, um, cantidad)) return Paso_Linea::Ninguno;
        sumada->Olvida();
    }
    if (!producto->text().trimmed().isEmpty()) {
        // producto_actual is a reference, so the test below sees what resuelve has just written.
        // The caller must pass the same string that resuelve updates.
        resuelve();
        if (producto_actual.isEmpty()) {
            muestra();
            producto->setFocus();
            return Paso_Linea::Detiene;
        }
        // The unit is checked only after resuelve, which may have filled it from the product.
        if (um->text().trimmed().isEmpty()) muestra();
        QString mensaje;
        return Valida_Requerido(um, nullptr, 0, false, mensaje, false) ? Paso_Linea::Detiene : Paso_Linea::Agrega;
    }
    // Here the product box is blank. With "5" in the quantity and a current product the step is
    // Reemplaza; without one it shows the error and stops. A blank quantity too means there is
    // nothing to do.
    if (Cantidad_Linea(cantidad).isEmpty()) return Paso_Linea::Ninguno;
    if (!producto_actual.isEmpty()) return Paso_Linea::Reemplaza;
    Muestra_Error(QStringLiteral("Indique el producto a trabajar"));
    muestra();
    producto->setFocus();
    return Paso_Linea::Detiene;
}

int Busca_Linea_Grid(const Grid* grid, const Columnas_Linea& c, const QString& producto, const QString& um)
{
    // Rows count from 1, which leaves 0 free to mean not found. Both texts must match exactly, and
    // the first such row wins.
    for (int fila = 1; fila <= grid->MaxRows(); ++fila)
        if (grid->Celda_Texto(c.producto, fila) == producto && grid->Celda_Texto(c.um, fila) == um) return fila;
    return 0;
}

int Pon_Linea_Grid(Grid* grid, const Columnas_Linea& c, const QString& producto, const QString& descripcion, const QString& um,
                   const QString& cantidad, int decimales, bool reemplaza, bool& nueva)
{
    // A line is identified by product and unit together, so the same product in another unit gets
    // its own row. On a row holding 3, a quantity of 2 leaves 2 when reemplaza is true and 5
    // otherwise.
    int fila = Busca_Linea_Grid(grid, c, producto, um);
    nueva = fila == 0;
    if (!nueva) {
        grid->Asigna_Texto(c.cantidad, fila, reemplaza ? cantidad : Suma_Cantidades(grid->Celda_Texto(c.cantidad, fila), cantidad));
    } else {
        Agrega_Fila(grid, false);
        fila = grid->MaxRows();
        grid->Asigna_Texto(c.producto, fila, producto);
        grid->Asigna_Texto(c.descripcion, fila, descripcion);
        grid->Asigna_Texto(c.um, fila, um);
        // The decimals are set on this one cell, before its quantity is written, because they vary
        // by product from row to row.
        grid->Cambia_Formato(Bloque::Celda(c.cantidad, fila), [decimales](Formato_Celda& f) { f.decimales = decimales; });
        grid->Asigna_Texto(c.cantidad, fila, cantidad);
    }
    grid->Asigna_Row(fila);
    // New and changed rows alike get the mark in the graba column.
    grid->Asigna_Texto(c.graba, fila, QStringLiteral("*"));
    return fila;
}

void Expande_Asociados(const QString& producto, const QString& cantidad, const QString& um_entrada, const QString& cantidad_entrada,
                       const Pon_Asociado& pon)
{
    // Starts with an empty chain. The entered product itself is not handed to pon, only those
    // found below it.
    QStringList cadena;
    Expande_Cadena(producto, cantidad, um_entrada, cantidad_entrada, pon, cadena);
}
