/*
 * Holds two helpers for typing products and quantities: one maps a company setting to a column
 * name, the other plays a keypad key into a box whose decimals are looked up once and then kept by
 * the caller.
 */
#include "products/Productos.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Teclas.h"

#include <QLineEdit>

QString Columna_Codigo_Utiliza(const QString& utiliza)
{
    const QString letra = utiliza.trimmed();
    if (letra == QLatin1String("S")) return QStringLiteral("CODIGO_PRODUCTO");
    if (letra == QLatin1String("B")) return QStringLiteral("CODIGO_BARRAS");
    return QStringLiteral("COD_PRODUCTO_PROVEEDOR");
}

bool Teclado_Numerico_Caja(short tecla, short shift, QLineEdit* caja, bool& limpia_primero, bool& manejado,
                           QString& decimales, const std::function<QString()>& lee_decimales)
{
    if (shift != 0) return false;
    if (decimales.isEmpty()) decimales = lee_decimales();
    bool numero = false;
    // Decimals that are not a number, or are negative, count as 0, which leaves a box of ten whole
    // digits.
    int d = decimales.trimmed().toInt(&numero);
    if (!numero || d < 0) d = 0;
    // Ten digits before the point, then the point and the decimals.
    Limita_Largo(caja, d == 0 ? 10 : 11 + d);

    QChar caracter;
    // Key 96 gives '0' and key 101 gives '5'.
    if (tecla >= 96 && tecla <= 105) caracter = QChar(u'0' + (tecla - 96));
    else if (tecla == Tecla_Decimal) caracter = QLatin1Char('.');
    else {
        manejado = false;
        return false;
    }
    if (limpia_primero) {
        caja->clear();
        limpia_primero = false;
    }
    caja->deselect();
    caja->setCursorPosition(static_cast<int>(caja->text().size()));
    // The filter sees the key as typed at the end with nothing selected. It may blank the
    // character; the text then stays as it was, but the key still counts as taken.
    Filtra_Numero(caja, caracter, d, false, false, false, false, false);
    if (!caracter.isNull()) caja->setText(caja->text() + caracter);
    caja->setCursorPosition(static_cast<int>(caja->text().size()));
    manejado = true;
    return false;
}
