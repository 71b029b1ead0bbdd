#pragma once
// The product's name and version, which the about box, the main windows' captions and the section
// of the point-of-sale flags are made of. No user interface: KVL_SYNC links it too.
#include <QString>
#include <QVersionNumber>

// The product's name as the version data gives it.
QString Nombre_Producto();
// The running program's version: its application version when set, else the product's 1.6.0.
QVersionNumber Version_Programa();
// Major "." minor, then the revision with nothing between: 1.6.0 gives "1.60", 1.12.3 "1.123".
QString Formatea_Version(const QVersionNumber& version);
