#pragma once
// The reason dialog as the user answers it when a document is cancelled: the first reason listed
// and a remark typed, accepted with Enter.
#include "general/parMOTIVO.h"
#include "tests/support/DialogosGuionados.h"

#include <QPlainTextEdit>
#include <QTest>

inline void Responde_Motivo(DialogosGuionados& dialogos, const QString& observacion)
{
    dialogos.Guion([observacion](QDialog& d) {
        auto& motivo = static_cast<parMOTIVO&>(d);
        motivo.Registros->setCurrentItem(motivo.Registros->Item(1));
        QTest::keyClicks(motivo.OBS, observacion);
        QTest::keyClick(motivo.OBS, Qt::Key_Return);
    });
}
