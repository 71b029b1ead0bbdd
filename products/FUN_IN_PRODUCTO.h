#pragma once
// How the stock, price and sales forms turn what a user typed into a product and a unit, learn
// how many decimals a product's quantities and prices carry, and take a quantity from the numeric
// keypad while the focus stays on the product field. Every query is limited to the company of the
// main window; the routines only read.
#include <QString>

class QLineEdit;

// How the company's users type a product (IN_PARAMETRO.CODIGO_UTILIZA): "S" the system code, "B"
// the barcode, anything else (also "" without a parameter row) the supplier's code.
QString Codigo_Utiliza();

// The decimals of the product's type as text ("0" to "5"): of its quantities for kind "C", of its
// prices for any other kind; "5" when the product or its type is not found.
QString Decimales_Producto(const QString& producto, const QString& tipo);

// The company's product that the typed code designates (system code, barcode or supplier's code,
// as the company's parameter says), trimmed; "" after the not-found error. On success the
// description, the unit the product uses for uso and the default quantity "1" are set; on failure
// they keep what they held. An apostrophe in codigo is replaced by a blank there, after the warning.
QString Busca_Producto(QString& codigo, const QString& uso, QString& descripcion, QString& unidad, QString& cantidad);

// Types a numeric-keypad key (key codes 96 to 105 and 110) at the end of the quantity box, through
// the numeric filter with the product's quantity decimals. Empty decimals are read for the product
// and written back. limpia_primero empties the box before the key and is then cleared; manejado
// tells the caller whether the key was taken, so that it does not also reach the focused control.
// Always returns false.
bool Teclado_Numerico(short tecla, short shift, QLineEdit* caja, bool& limpia_primero, bool& manejado,
                      const QString& producto, QString& decimales);

// The keypad as a line form wires it in its key preview, for a key that the focused control does
// not take itself: a keypad key goes to the quantity box (decimals read for the product each
// time) and is consumed (tecla set to 0); any other key is left alone.
void Atiende_Teclado_Numerico(int& tecla, int shift, QLineEdit* cantidad, bool& limpia_primero, const QString& producto);

class Grid;
class QAction;
class QToolBar;

// Opens one more product enquiry, modeless, on the product's system code ("" for none).
void Abre_Consulta_Producto(const QString& codigo);

// The "Producto" button of a line form: the product typed in producto (looked up for uso) when
// that box holds text, else the code of the product cell (text up to ":") in column columna of
// the grid's active row. Without a product, or on the header, the notice aviso and nothing opens.
// producto may be null for forms without a product box.
void Consulta_Producto_Linea(QLineEdit* producto, const QString& uso, Grid* grid, int columna, const QString& aviso);

// The "Producto" button (Alt+1) that opens the product enquiry, added to a form's toolbar; the
// picture stands for the caption, so the button is named for the reader.
QAction* Agrega_Boton_Producto(QToolBar* barra);

// The notice of the line forms' "Producto" button without a product.
QString Aviso_Sin_Producto();
