/*
 * Checks a toolbar's pictures and answers with lines of text for a test to print, an empty list
 * meaning that nothing was found. Both checks compare icons by cacheKey, which copies of one QIcon
 * share, so they test for the same icon object and not for equal pixels.
 */
#include "tests/support/ImagenesBarra.h"

#include "frame/ui/Teclas.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <map>

QStringList Imagenes_Distintas(QToolBar* barra, const std::vector<std::pair<int, QString>>& claves)
{
    QStringList r;
    for (const auto& [posicion, clave] : claves) {
        const QAction* boton = Boton_Barra(barra, posicion);
        const QIcon imagen = Imagen_Catalogo(clave);
        // The catalogue is checked first: without its picture there is nothing to compare the
        // button with.
        if (imagen.isNull()) r << QStringLiteral("la clave %1 no está en el catálogo de imágenes").arg(clave);
        else if (!boton) r << QStringLiteral("%1 no tiene botón %2").arg(barra->objectName()).arg(posicion);
        else if (boton->icon().cacheKey() != imagen.cacheKey())
            r << QStringLiteral("botón %1 (\"%2\") de %3 sin la imagen %4").arg(posicion).arg(boton->text(), barra->objectName(), clave);
    }
    return r;
}

QStringList Imagenes_Confundibles(const QToolBar* barra)
{
    QStringList r;
    struct Vista {
        QString titulo;
        QString ayuda;
    };
    std::multimap<qint64, Vista> vistas;
    for (QAction* a : barra->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const auto* boton = qobject_cast<const QToolButton*>(barra->widgetForAction(a));
        // What the button on the bar shows counts; the action's own icon serves when its widget is
        // no QToolButton.
        const QIcon icono = boton ? boton->icon() : a->icon();
        if (icono.isNull()) continue;
        // The mnemonic mark is dropped, so "&Alta" and "Alta" count as the same caption.
        const Vista vista{QString(a->text()).remove(QLatin1Char('&')).trimmed(), boton ? boton->toolTip() : a->toolTip()};
        const auto [desde, hasta] = vistas.equal_range(icono.cacheKey());
        for (auto it = desde; it != hasta; ++it)
            if (it->second.titulo == vista.titulo || it->second.ayuda == vista.ayuda)
                r << QStringLiteral("orden \"%1\" de %2 con la misma imagen que \"%3\" y nada que las distinga")
                         .arg(a->text(), barra->objectName(), it->second.titulo);
        // Added after the comparison, so a command never meets itself. Three alike commands give 0
        // + 1 + 2 = 3 lines.
        vistas.emplace(icono.cacheKey(), vista);
    }
    return r;
}
