#pragma once
// A statement the database must refuse, and the text the user reads.
#include <QString>

#include <ostream>

struct Rechazo {
    QString llamada;
    QString mensaje;
};
inline void PrintTo(const Rechazo& r, std::ostream* os) { *os << r.llamada.toStdString(); }
