#pragma once
// Typed text inside the pattern of a LIKE.
#include <QString>

// The text with its wildcards (% and _) and the escape character (\) escaped, so that each matches
// itself. The pattern still reaches SQL through Convierte_Texto_SQL.
QString Escapa_Like(const QString& texto);
