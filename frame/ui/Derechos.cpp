#include "frame/ui/Derechos.h"

#include "frame/db/Conexion.h"
#include "frame/ui/Teclas.h"

#include <QAction>
#include <QStringList>
#include <QToolBar>

bool Valida_Acceso(const QString& derecho, QToolBar* barra, const QString& indices)
{
    static const QStringList derechos = {QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("AUT"),
                                         QStringLiteral("IMP"), QStringLiteral("COS")};
    // The right's code becomes part of a column name: only the five known codes get that far.
    if (!derechos.contains(derecho)) return false;
    Agrega_SQL(QStringLiteral("Select PERMITE_") + derecho);
    Agrega_SQL(QStringLiteral("  From GN_USUARIO"));
    Agrega_SQL(QStringLiteral(" Where USUARIO = session_user"));
    if (!Abre_Consulta(QString())) return false;
    const QString valor = Formatea_Campo(1).trimmed();
    const bool concedido = !valor.isEmpty() && valor.toDouble() != 0;
    if (!concedido || !barra) return concedido;

    QList<QAction*> botones;
    if (!indices.isEmpty()) {
        for (const QString& n : indices.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (QAction* b = Boton_Barra(barra, n.trimmed().toInt())) botones << b;
    } else {
        QStringList claves;
        if (derecho == QLatin1String("ADM") || derecho == QLatin1String("OPE"))
            claves = {QStringLiteral("AGREGAR"), QStringLiteral("ELIMINAR"), QStringLiteral("MODIFICAR")};
        else if (derecho == QLatin1String("AUT")) claves = {QStringLiteral("AUTORIZAR")};
        else if (derecho == QLatin1String("IMP")) claves = {QStringLiteral("LISTADO")};
        for (QAction* b : barra->actions())
            if (claves.contains(Clave_Boton(b).toUpper())) botones << b;
    }
    for (QAction* b : botones) b->setEnabled(true);
    return true;
}
