/*
 * Copies the text, putting a backslash before each LIKE special character: 5%_a becomes 5\%\_a.
 */
#include "frame/db/PatronLike.h"

QString Escapa_Like(const QString& texto)
{
    QString patron;
    patron.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) patron += QLatin1Char('\\');
        patron += c;
    }
    return patron;
}
