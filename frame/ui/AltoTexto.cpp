/*
 * Keeps a wrapped label's minimum height in step with its width and font through an event filter.
 */
#include "frame/ui/AltoTexto.h"

#include <QEvent>
#include <QLabel>

namespace {

class FiltroAlto final : public QObject {
public:
    explicit FiltroAlto(QLabel* texto) : QObject(texto), texto_(texto) { texto->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == texto_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::FontChange)) {
            const int alto = texto_->heightForWidth(texto_->width());
            // Skipping an unchanged height avoids needless layout passes; a label without a height
            // for its width gives -1 and is left alone.
            if (alto > 0 && alto != texto_->minimumHeight()) texto_->setMinimumHeight(alto);
        }
        return false;
    }

private:
    QLabel* texto_;
};

}  // namespace

void Alto_Segun_Ancho(QLabel* texto)
{
    texto->setWordWrap(true);
    // The label is the filter's parent and deletes it.
    new FiltroAlto(texto);
}
