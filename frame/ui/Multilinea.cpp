#include "frame/ui/Multilinea.h"

#include "frame/ui/Entradas.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

// A plain multi-line box has no maximum length of its own.
void Limita_Largo(QPlainTextEdit* caja, int largo)
{
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, largo] {
        const QString texto = caja->toPlainText();
        if (Cuenta_Caracteres(texto) > largo) {
            QSignalBlocker bloqueo(caja);
            caja->setPlainText(Primeros_Caracteres(texto, largo));
            caja->moveCursor(QTextCursor::End);
        }
    });
}
