#pragma once
// Turning typed values into SQL literals, and the small text helpers the forms share.
// A value reaches SQL only through these functions (or as a bound parameter).
#include <QString>
#include <QStringList>

#include <concepts>
#include <utility>
#include <vector>

// Text as an SQL literal. An apostrophe is refused with a warning and replaced by a blank in the
// caller's text; an empty text is Null. Only with como_fecha (the value comes from a date field)
// is the text read as a date in the user's format and written ISO; a text that is not a date
// then is refused (Toma_Rechazo_Literal) and the batch being built is not sent.
QString Convierte_Texto_SQL(QString& texto, bool con_hora = false, bool como_fecha = false);
QString Convierte_Texto_SQL(const QString& texto, bool con_hora = false, bool como_fecha = false);
// As above, and the text box shows the blanks that replaced apostrophes.
template <class Caja>
    requires requires(Caja* caja) {
        { caja->text() } -> std::convertible_to<QString>;
        caja->setText(QString());
    }
QString Convierte_Texto_SQL(Caja* caja, bool con_hora = false, bool como_fecha = false)
{
    QString texto = caja->text();
    const QString literal = Convierte_Texto_SQL(texto, con_hora, como_fecha);
    if (texto != caja->text()) caja->setText(texto);
    return literal;
}

// Whether a literal was refused since the last call, which forgets it. The connection asks before
// it sends a batch, and a batch built with a refused value is then dropped unsent; the literals
// themselves know nothing of the connection.
bool Toma_Rechazo_Literal();

// Rich text keeps its apostrophes: they are doubled inside the literal.
QString Convierte_Rich_SQL(const QString& texto);

// A number as an SQL literal, thousands separators removed; blank is Null. Anything that is not a
// number is refused with a message (Toma_Rechazo_Literal) and the batch being built is not sent.
QString Convierte_Numero_SQL(const QString& texto);

// SQL literals (made by the functions above) as one array of the type given ("text[]").
QString Literal_Arreglo(const QStringList& literales, const char* tipo);

// Columns and their values' SQL literals as one jsonb map ({"COLUMNA": valor, ...}), the form in
// which the parameters procedures take a row.
QString Literal_Mapa_Json(const std::vector<std::pair<QString, QString>>& valores);

// A card number as it is stored, shown and sent: its first six and last four digits, the rest
// "*"; blanks and dashes dropped. A number too short to keep ten shows only its last four, and
// one of four or fewer nothing. A number already masked stays as it is.
QString Enmascara_Tarjeta(const QString& numero);

// Key-press helper of code fields: capitals, and optionally "_" for a blank.
void Convierte_Mayuscula(QChar& tecla, bool blanco_a_subrayado);

// Folder part (ending in "/") or file part of a path.
QString Separa_Ruta(const QString& ruta, bool cambia_carpeta, bool usa_carpeta_programa, bool parte_archivo);

// Number text formatted with a display pattern made of "#", "0", "," and "." (for example
// "###,###,###,###,##0.00"), rounding half away from zero on the exact digits. A text that is not
// a number is returned unchanged.
QString Formatea_Texto_Numero(const QString& numero, const QString& formato);

// Date and date-time in the user's short-date order (day first when Formato_Fecha begins with D).
QString Formatea_Fecha_Usuario(const class QDate& fecha);
// The display format of a date picker in the same order.
QString Formato_Qt_Fecha();
