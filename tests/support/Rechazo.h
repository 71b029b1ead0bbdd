#pragma once
// A statement the database must refuse, and the text the user reads; and the checks that the
// procedure suites share.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

struct Rechazo {
    QString llamada;
    QString mensaje;
};
inline void PrintTo(const Rechazo& r, std::ostream* os) { *os << r.llamada.toStdString(); }

// Sent on the frame's connection, the statement fails with exactly that text and every table
// stays as it was.
inline void Comprueba_Rechazo(BaseDatosPrueba& bd, DialogosGuionados& dialogos, const Rechazo& r)
{
    const QString antes = bd.Huella();
    EXPECT_FALSE(Ejecuta_SQL(r.llamada + QStringLiteral(";")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{r.mensaje});
    EXPECT_EQ(bd.Huella(), antes);
}

// Every call ("proc(...)") is accepted, in order; then one query shows what was stored.
inline void Comprueba_Llamadas(BaseDatosPrueba& bd, DialogosGuionados& dialogos, const QStringList& llamadas,
                               const QString& consulta, const QString& esperado)
{
    for (const QString& l : llamadas) {
        EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(l)))
            << l.toStdString() << ": " << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(bd.Valor(consulta), esperado);
}

// A login without the administration right: every call ("proc(...)") is refused with the
// catalogues' text and nothing is written. The caller takes the right away and gives it back.
inline void Comprueba_Sin_Derecho(BaseDatosPrueba& bd, DialogosGuionados& dialogos, const QStringList& llamadas)
{
    const QString antes = bd.Huella();
    for (const QString& l : llamadas) {
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT %1;").arg(l))) << l.toStdString();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para dar mantenimiento a este catálogo")})
            << l.toStdString();
    }
    EXPECT_EQ(bd.Huella(), antes);
}

// A procedure call with named arguments: the leading ones in their order, then the defaults
// (name to value) with the "name => value" pieces of cambios, separated by ";", put in their place.
inline QString Llamada_Nombrada(const QString& procedimiento, QStringList partes, QMap<QString, QString> valores,
                                const QString& cambios)
{
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        valores.insert(c.section(QStringLiteral("=>"), 0, 0).trimmed(), c.section(QStringLiteral("=>"), 1).trimmed());
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) partes << i.key() + QStringLiteral(" => ") + i.value();
    return procedimiento + QLatin1Char('(') + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}
