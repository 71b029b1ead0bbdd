#include "tests/support/CopiaFija.h"

#include "frame/ui/AreaDesplazable.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

#include <map>

QStringList Problemas_Copia_Fija(const QMdiSubWindow* ventana)
{
    QStringList r;
    auto* area = qobject_cast<const AreaDesplazable*>(ventana->widget());
    QWidget* forma = area ? area->Forma() : nullptr;
    if (!forma) return r;
    for (QToolBar* barra : forma->findChildren<QToolBar*>()) {
        QToolBar* fija = area->Barra_Fija(barra);
        if (!fija || !fija->isVisible() || !barra->isVisibleTo(forma)) continue;
        std::map<qint64, QString> imagenes;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            QWidget* propio = barra->widgetForAction(a);
            auto* copia = qobject_cast<QToolButton*>(fija->widgetForAction(a));
            if (!propio || !copia) continue;
            const QString orden = QStringLiteral("orden \"%1\" de la copia fija de %2").arg(a->text(), barra->objectName());
            if (copia->isEnabled() != propio->isEnabled())
                r << orden + (copia->isEnabled() ? QStringLiteral(" habilitada y su original no") : QStringLiteral(" deshabilitada y su original no"));
            const QIcon icono = copia->icon();
            if (icono.cacheKey() != a->icon().cacheKey()) r << orden + QStringLiteral(" con otra imagen que su original");
            if (icono.isNull()) continue;
            const auto [otra, nueva] = imagenes.emplace(icono.cacheKey(), a->text());
            if (!nueva) r << orden + QStringLiteral(" con la misma imagen que \"%1\"").arg(otra->second);
        }
    }
    return r;
}
