#include "tests/support/CopiaFija.h"

#include "frame/ui/AreaDesplazable.h"
#include "tests/support/ImagenesBarra.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

QStringList Problemas_Copia_Fija(const QMdiSubWindow* ventana)
{
    QStringList r;
    auto* area = qobject_cast<const AreaDesplazable*>(ventana->widget());
    QWidget* forma = area ? area->Forma() : nullptr;
    if (!forma) return r;
    for (QToolBar* barra : forma->findChildren<QToolBar*>()) {
        QToolBar* fija = area->Barra_Fija(barra);
        if (!fija || !fija->isVisible() || !barra->isVisibleTo(forma)) continue;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            QWidget* propio = barra->widgetForAction(a);
            auto* copia = qobject_cast<QToolButton*>(fija->widgetForAction(a));
            if (!propio || !copia) continue;
            const QString orden = QStringLiteral("orden \"%1\" de la copia fija de %2").arg(a->text(), barra->objectName());
            if (copia->isEnabled() != propio->isEnabled())
                r << orden + (copia->isEnabled() ? QStringLiteral(" habilitada y su original no") : QStringLiteral(" deshabilitada y su original no"));
            if (copia->icon().cacheKey() != a->icon().cacheKey()) r << orden + QStringLiteral(" con otra imagen que su original");
        }
        for (const QString& problema : Imagenes_Confundibles(fija))
            r << QStringLiteral("copia fija de %1: %2").arg(barra->objectName(), problema);
    }
    return r;
}
