// The layout of the till's transaction screen: the list over the transaction's frame, sized by
// the window and the user's list share; the list pictures and help pictures at the corners of
// their labels; the font menu of the observation.
#include "pos/sale/selPV_FACTURA.h"

#include "documents/PiezasDocumento.h"
#include "frame/ui/FuenteRich.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Teclas.h"
#include "pos/sale/selPV_FACTURA_privado.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

QSize selPV_FACTURA::minimumSizeHint() const { return Filtros->Minimo_Forma(Opciones, Mantenimiento); }

QSize selPV_FACTURA::sizeHint() const { return QSize(Pixeles(11760), Pixeles(7935)).expandedTo(Filtros->Tamano_Forma(Opciones, Mantenimiento)); }

void selPV_FACTURA::Form_Resize() { Filtros->Coloca_Forma(this, Opciones, Registros, Mantenimiento); }

bool selPV_FACTURA::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    if (tipo == QEvent::Move || tipo == QEvent::Resize) {
        for (int i = 0; i < 6; ++i)
            if (objeto == d->etiquetas_lista[i]) Coloca_CONLIS(d->etiquetas_lista[i], CONLIS[i]);
        if (objeto == d->etiquetas_tip[0]) Coloca_CONLIS(d->etiquetas_tip[0], d->Tip[0]);
    }
    // The payments' note passes the focus on to their grid.
    if (tipo == QEvent::FocusIn && objeto == d->lblNota_Text) DET_PAGO->setFocus();
    if (Atiende_Clic_Fuente_Rich(OBSERVACION_FACTURA, objeto, evento)) return true;
    return FormaCatalogo::eventFilter(objeto, evento);
}
