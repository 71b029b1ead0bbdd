#pragma once
// How the till turns what a user typed into a product of the store, learns how many decimals a
// product's quantities and prices carry, and takes a quantity from the numeric keypad while the
// focus stays elsewhere. The sale screen and the product enquiry resolve codes through the same
// routine. Every query is limited to the company of the main window; the routines only read.
#include <QString>

class QLabel;
class QLineEdit;

// The product's decimals as text: of its quantities for kind "C", of its prices for any other
// kind; "5" when the company has no such product.
QString Decimales_Producto_PV(const QString& producto, const QString& tipo);

// The store's product whose code, barcode or supplier's code (as PV_PARAMETRO.CODIGO_UTILIZA says)
// is exactly the typed code, trimmed; "" after the not-found error. On success the description,
// the product's only unit ("" with none or several) and encontrado "1" are set; on failure they
// keep what they held. An apostrophe in codigo is replaced by a blank there, after the warning.
QString Busca_Producto_PV(QString& codigo, QString& descripcion, QString& unidad, QString& encontrado);

// A line entry's typed product resolved: producto_actual becomes its system code ("" after the
// lookup's message), the description follows it, an empty quantity takes "1", and the unit the
// product's only unit: when the box is empty, or whatever it held with impone_unidad. An empty
// product box changes nothing.
void Resuelve_Producto_Linea_PV(QLineEdit* producto, QLabel* descripcion, QLineEdit* um, QLineEdit* cantidad, QString& producto_actual,
                                bool impone_unidad);

// A numeric-keypad key typed at the end of the quantity box with the product's quantity decimals
// (empty decimals are read for the product and written back); see Teclado_Numerico_Caja.
bool Teclado_Numerico_PV(short tecla, short shift, QLineEdit* caja, bool& limpia_primero, bool& manejado,
                         const QString& producto, QString& decimales);
