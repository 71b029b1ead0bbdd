#pragma once
// Asks, before the till annuls an invoice, for the reason (one of the store's reasons of a type
// for the company, PV_MOTIVO) and an optional remark. The caller pushes the keep-apostrophes flag
// and the reason type and shows the dialog modally; it then pops the accepted flag and, when true,
// the remark and the reason code. The dialog works in a mode of its own; the caller's stays as it was.
#include "general/parMOTIVO.h"

class parMOTIVO_PV final : public parMOTIVO {
    Q_OBJECT
public:
    explicit parMOTIVO_PV(QWidget* parent = nullptr);

protected:
    QString Tabla() const override { return QStringLiteral("PV_MOTIVO"); }
    QString Condicion() const override;
};

// Shows the dialog for the reasons of the type and pops what it answered: true with the reason code
// and the remark when a reason was chosen.
bool Pide_Motivo_PV(const QString& tipo, bool conserva_apostrofes, QWidget* padre, QString& motivo, QString& comentario);
