#pragma once
// A user who holds one right of his database and no other, for the suites that prove what each
// right alone lets the forms save: his user row's rights set so, and the writers' roles the
// database then gives his login, read back from the server.
#include "tests/support/BaseDatosPrueba.h"

#include <QStringList>

// The rights of a database's users table: the centre's GN_USUARIO, a store's PV_USUARIO.
inline QStringList Derechos_Usuario(bool tienda)
{
    return tienda ? QStringList{QStringLiteral("PED"), QStringLiteral("FAC"), QStringLiteral("CUA")}
                  : QStringList{QStringLiteral("OPE"), QStringLiteral("AUT"), QStringLiteral("IMP"), QStringLiteral("COS"),
                                QStringLiteral("ADM")};
}

// The duties whose writers' role of this database the login is a member of, in lower case and
// name order ("usuario" for the role every user holds), joined by spaces.
inline QString Deberes_Escritura(BaseDatosPrueba& bd, const QString& login)
{
    return bd.Valor(QStringLiteral("SELECT coalesce(string_agg(d, ' ' ORDER BY d), '') FROM (SELECT coalesce(substring(g.rolname "
                                   "FROM '^kvl_graba_[0-9]+_([a-z]+)$'), 'usuario') AS d FROM pg_auth_members m "
                                   "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                                   "WHERE u.rolname = '%1' AND g.rolname ~ ('^kvl_graba_' || (SELECT oid FROM pg_database "
                                   "WHERE datname = current_database()) || '(_[a-z]+)?$')) r")
                        .arg(login));
}

// Leaves the login with that right alone of its user row (every other PERMITE_* 0; an empty right
// takes them all away), as the users form saves it, and answers the duties it then holds.
inline QString Deja_Solo_Derecho(BaseDatosPrueba& bd, const QString& login, const QString& derecho, bool tienda = false)
{
    QStringList columnas;
    for (const QString& d : Derechos_Usuario(tienda))
        columnas << QStringLiteral("PERMITE_%1 = %2").arg(d).arg(d == derecho ? 1 : 0);
    bd.Ejecuta(QStringLiteral("UPDATE %1 SET %2 WHERE USUARIO = '%3'")
                   .arg(tienda ? QStringLiteral("PV_USUARIO") : QStringLiteral("GN_USUARIO"), columnas.join(QStringLiteral(", ")), login));
    return Deberes_Escritura(bd, login);
}
