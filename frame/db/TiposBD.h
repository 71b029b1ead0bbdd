#pragma once
// The server's built-in type oids that the system tells apart. PostgreSQL fixes them, so they are
// named once here rather than read from the catalogue.
namespace tipo_bd {

enum : unsigned {
    Bool = 16,
    Bytea = 17,
    Int8 = 20,
    Int2 = 21,
    Int4 = 23,
    Texto = 25,
    Float4 = 700,
    Float8 = 701,
    Money = 790,
    Caracter = 1042,
    Varchar = 1043,
    Fecha = 1082,
    Hora = 1083,
    Fecha_Hora = 1114,
    Fecha_Hora_Zona = 1184,
    Hora_Zona = 1266,
    Numerico = 1700,
};

}  // namespace tipo_bd
