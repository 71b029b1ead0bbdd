/*
 * Points the general reason dialog at the store's own reasons and wraps its exchange of pushed and
 * popped values in a single call.
 */
#include "pos/sale/parMOTIVO_PV.h"

#include "frame/db/Literales.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Sistema.h"

parMOTIVO_PV::parMOTIVO_PV(QWidget* parent) : parMOTIVO(QStringLiteral("parMOTIVO_PV"), parent)
{
    Conserva_Busqueda = false;
}

QString parMOTIVO_PV::Condicion() const
{
    // The store keeps no state for its reasons: every reason of the type is offered.
    return QStringLiteral(" And TIPO_MOTIVO = ") + Convierte_Texto_SQL(Clase());
}

bool Pide_Motivo_PV(const QString& tipo, bool conserva_apostrofes, QWidget* padre, QString& motivo, QString& comentario)
{
    Intercambio intercambio;
    Apila_Valor(conserva_apostrofes);
    Apila_Valor(tipo);
    parMOTIVO_PV dialogo(padre);
    Dialogos().Ejecuta_Modal(dialogo);
    // The flag is on top. When it is false nothing more is popped, and motivo and comentario keep
    // the caller's values.
    if (!Desapila_Valor().toBool()) return false;
    comentario = Desapila_Valor().toString();
    motivo = Desapila_Valor().toString();
    return true;
}
