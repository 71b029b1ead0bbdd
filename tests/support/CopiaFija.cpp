#include "tests/support/CopiaFija.h"

#include "frame/ui/AreaDesplazable.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/ImagenesBarra.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QRegion>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace {

// Where a widget of the form shows in the scrolling area: its rectangle cut by each of its
// parents up to the area (the viewport among them).
QRect A_La_Vista(const QWidget* w, const QWidget* area)
{
    QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != area; p = p->parentWidget())
        r &= QRect(p->mapTo(area, QPoint(0, 0)), p->size());
    return r;
}

}  // namespace

QStringList Problemas_Copia_Fija(const QMdiSubWindow* ventana)
{
    QStringList r;
    auto* area = qobject_cast<const AreaDesplazable*>(ventana->widget());
    QWidget* forma = area ? area->Forma() : nullptr;
    if (!forma) return r;
    // The strips shown, in the area: a pinned copy stands in one, over whatever of the form is there.
    std::vector<std::pair<const QToolBar*, QRect>> bandas;
    for (QToolBar* barra : forma->findChildren<QToolBar*>())
        if (QToolBar* fija = area->Barra_Fija(barra); fija && fija->isVisible() && fija->parentWidget())
            bandas.emplace_back(barra, fija->parentWidget()->geometry());
    const QRect vista = area->viewport()->geometry();
    for (const auto& [barra, banda] : bandas) {
        if (!barra->isVisibleTo(forma)) continue;
        // A copy is pinned for a bar out of sight, cut by an edge or under another strip; one whole
        // in sight and clear of the others has none (it would show each command twice).
        const QRect propia(barra->mapTo(area, QPoint(0, 0)), barra->size());
        bool bajo_otra = false;
        for (const auto& [otra, zona] : bandas)
            bajo_otra = bajo_otra || (otra != barra && zona.intersects(propia));
        if (vista.contains(propia) && !bajo_otra)
            r << QStringLiteral("copia fija de %1 en %2 con su original a la vista entero en %3").arg(barra->objectName(), Texto_Rect(banda), Texto_Rect(propia));
        // Nothing of the original's buttons shows beside the strips: the copy's pictures stand
        // elsewhere than the original's, so a command would show twice.
        QRegion tapado;
        for (const auto& [otra, zona] : bandas) tapado += zona;
        for (QAction* a : barra->actions()) {
            QWidget* boton = barra->widgetForAction(a);
            if (a->isSeparator() || !a->isVisible() || !boton || !boton->isVisibleTo(forma)) continue;
            const QRegion asoma = QRegion(A_La_Vista(boton, area)) - tapado;
            if (!asoma.isEmpty())
                r << QStringLiteral("orden \"%1\" de %2 asoma en %3 junto a su copia fija en %4")
                         .arg(a->text(), barra->objectName(), Texto_Rect(asoma.boundingRect()), Texto_Rect(banda));
        }
    }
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
