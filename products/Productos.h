#pragma once
// What the central and the store programs share where a user types a product or its quantity:
// the column a typed code is sought in, and the numeric keypad typing into a quantity box.
#include <QString>

#include <functional>

class QLineEdit;

// The product column a typed code is sought in by the company's CODIGO_UTILIZA: "S" the system
// code, "B" the barcode, anything else (also "") the supplier's code.
QString Columna_Codigo_Utiliza(const QString& utiliza);

// Types a numeric-keypad key (key codes 96 to 105 and 110) at the end of the quantity box, through
// the numeric filter with the quantity decimals. Empty decimals are read with lee_decimales and
// written back. limpia_primero empties the box before the key and is then cleared; manejado tells
// the caller whether the key was taken, so that it does not also reach the focused control. With a
// modifier held nothing changes. Always returns false.
bool Teclado_Numerico_Caja(short tecla, short shift, QLineEdit* caja, bool& limpia_primero, bool& manejado,
                           QString& decimales, const std::function<QString()>& lee_decimales);
