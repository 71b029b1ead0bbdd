#pragma once
// KVL.ini, the file that names the data sources and the report folder of every program: one setting
// a line, a key of three capitals and "=" followed by its value, read exactly (case kept, value
// untrimmed, a later line of a key wins), lines ending in CR LF. A program reads the one in its own
// folder when one is there (a build tree, a machine set up by hand), else the user's, in the
// settings folder, where the defaults are written when there is none: an installed program's folder
// is not the user's to write.
#include <QString>

#include <optional>

struct Valores_INI {
    std::optional<QString> SQL;  // data source of the central database
    std::optional<QString> CRD;  // report folder, ending in a separator
    std::optional<QString> ACC;  // data source of the capture files
    std::optional<QString> POS;  // data source of the store database
};

// The KVL.ini the program reads: its folder's when it exists, else the settings folder's.
QString Ruta_Archivo_INI();
// The user's KVL.ini, in the settings folder of the system.
QString Ruta_INI_Usuario();
bool Existe_Archivo_INI();
// The lines of the KVL.ini the program reads; nothing when there is none. A file that is there but
// cannot be read is reported (in the message service) and gives no lines.
std::optional<Valores_INI> Lee_Archivo_INI();
// Writes the four lines, in the order SQL, CRD, ACC, POS, to the user's KVL.ini. False after the
// failure has been reported: nothing was written.
bool Escribe_Archivo_INI(const Valores_INI& valores);
// The report folder when KVL.ini does not name one: the installed templates' folder, or CREPORTS in
// the program folder of a program that is not installed.
QString Carpeta_Reportes_Omision();
