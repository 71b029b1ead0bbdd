#include "tests/support/CabeVentana.h"

#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/AreaDesplazable.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Principal.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QToolBar>

#include <iostream>

const std::vector<FuenteComun>& Fuentes_Comunes()
{
    static const std::vector<FuenteComun> fuentes = {
        {"fonts-dejavu-core", {"fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
        {"fonts-dejavu-core", {"fonts/truetype/dejavu/DejaVuSerif.ttf", "fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}},
        {"fonts-dejavu-core", {"fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"}},
        {"fonts-urw-base35", {"fonts/opentype/urw-base35/NimbusSans-Regular.otf", "fonts/opentype/urw-base35/NimbusSans-Bold.otf"}},
        {"fonts-droid-fallback", {"fonts/truetype/droid/DroidSansFallbackFull.ttf"}},
        {"fonts-noto-mono", {"fonts/truetype/noto/NotoMono-Regular.ttf"}},
    };
    return fuentes;
}

FuenteCaso::FuenteCaso(const FuenteComun& fuente) : anterior_(QApplication::font())
{
    for (const char* archivo : fuente.archivos) {
        const QString ruta = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QLatin1String(archivo));
        if (ruta.isEmpty()) continue;
        const int id = QFontDatabase::addApplicationFont(ruta);
        if (id < 0) continue;
        ids_ << id;
        if (familia_.isEmpty()) familia_ = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (familia_.isEmpty()) return;
    for (const char* nombre : Familias_Formas) QFont::insertSubstitution(QLatin1String(nombre), familia_);
    QFont letra(familia_);
    letra.setPointSizeF(anterior_.pointSizeF());
    QApplication::setFont(letra);
    QApplication::processEvents();
}

FuenteCaso::~FuenteCaso()
{
    for (const char* nombre : Familias_Formas) QFont::removeSubstitutions(QLatin1String(nombre));
    QApplication::setFont(anterior_);
    for (int id : ids_) QFontDatabase::removeApplicationFont(id);
    QApplication::processEvents();
}

QString FuenteCaso::Familia_Resuelta(const char* nombre) { return QFontInfo(QFont(QLatin1String(nombre))).family(); }

// What keeps a window of the work area from fitting it, one line each; none when it fits.
QStringList Problemas_Ventana(const QMdiArea* area, const QMdiSubWindow* ventana)
{
    QStringList r;
    const auto texto = [](const QRect& g) { return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()); };
    const QWidget* vista = area->viewport();
    const QRect libre = vista->rect();
    if (!libre.contains(ventana->geometry()))
        r << QStringLiteral("ventana %1 fuera del área %2").arg(texto(ventana->geometry()), texto(libre));
    QWidget* forma = Forma_Hija(ventana);
    if (!forma) return r << QStringLiteral("sin forma");
    auto* desplazable = qobject_cast<const AreaDesplazable*>(ventana->widget());
    // The form is cut by nothing but its scrolling area.
    const QWidget* marco = desplazable ? static_cast<const QWidget*>(desplazable) : ventana;
    if (!desplazable && !marco->rect().contains(QRect(forma->mapTo(marco, QPoint(0, 0)), forma->size())))
        r << QStringLiteral("forma %1 cortada por su ventana %2").arg(texto(QRect(forma->mapTo(marco, QPoint(0, 0)), forma->size())),
                                                                      texto(marco->rect()));
    // Its least size: the one the form set itself, else the one it hints.
    const QSize pista = forma->minimumSizeHint();
    const QSize minimo(forma->minimumWidth() > 0 ? forma->minimumWidth() : pista.width(),
                       forma->minimumHeight() > 0 ? forma->minimumHeight() : pista.height());
    if (forma->width() < minimo.width() || forma->height() < minimo.height())
        r << QStringLiteral("forma %1x%2 menor que su mínimo %3x%4")
                 .arg(forma->width())
                 .arg(forma->height())
                 .arg(minimo.width())
                 .arg(minimo.height());
    // Every control of the form (outside lists and other scrolled views) inside the form.
    const QRect dentro = forma->rect();
    for (QWidget* w : forma->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(forma) || w->size().isEmpty()) continue;
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QLabel*>(w))
            continue;
        bool en_vista = false;
        for (QWidget* p = w->parentWidget(); p && p != forma; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QToolBar*>(p) || qobject_cast<QAbstractSpinBox*>(p)
                || qobject_cast<QComboBox*>(p))
                en_vista = true;
        if (en_vista || qobject_cast<QToolBar*>(w->parentWidget())) continue;
        const QRect g(w->mapTo(forma, QPoint(0, 0)), w->size());
        if (!dentro.contains(g))
            r << QStringLiteral("%1 \"%2\" %3 fuera de la forma %4")
                     .arg(w->objectName(),
                          qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                          : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                              : QString(),
                          texto(g), texto(dentro));
    }
    // Every command of a bar shown: a button of its own or of the pinned copy, in the area and on top.
    QWidget* principal = const_cast<QMdiArea*>(area)->window();
    // Why a button is out of sight; "" when it is in sight.
    const auto fuera = [&](QWidget* boton) -> QString {
        if (!boton) return QStringLiteral("sin botón");
        if (!boton->isVisible()) return QStringLiteral("oculto (desborde de la barra)");
        const QRect g(boton->mapTo(vista, QPoint(0, 0)), boton->size());
        if (!libre.contains(g)) return QStringLiteral("en ") + texto(g) + QStringLiteral(" fuera del área");
        QWidget* arriba = principal->childAt(boton->mapTo(principal, boton->rect().center()));
        if (arriba != boton && !boton->isAncestorOf(arriba))
            return QStringLiteral("tapado por ") + (arriba ? QLatin1String(arriba->metaObject()->className()) + QLatin1Char(' ') + arriba->objectName() : QString());
        return {};
    };
    for (QToolBar* barra : forma->findChildren<QToolBar*>()) {
        if (!barra->isVisibleTo(forma)) continue;
        QToolBar* fija = desplazable ? desplazable->Barra_Fija(barra) : nullptr;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QString propio = fuera(barra->widgetForAction(a));
            if (!propio.isEmpty() && !(fija && fuera(fija->widgetForAction(a)).isEmpty()))
                r << QStringLiteral("orden \"%1\" de %2 fuera de la vista: %3").arg(a->text(), barra->objectName(), propio);
        }
    }
    return r;
}

// The options of a main window that open a form, in the order of its menus.
QStringList Opciones_Con_Forma(const VentanaPrincipal& menu)
{
    QStringList claves;
    for (QAction* a : menu.findChildren<QAction*>())
        if (VentanaPrincipal::Opcion_Registrada(a->objectName()) && !claves.contains(a->objectName())) claves << a->objectName();
    return claves;
}

// Under each common font installed, each option of the main window that opens a form opens its
// windows fitting the work area, with no message; the fonts tried are told on the output.
void Comprueba_Ventanas_Menu(VentanaPrincipal& menu, DialogosGuionados& dialogos)
{
    const QStringList claves = Opciones_Con_Forma(menu);
    ASSERT_FALSE(claves.isEmpty());
    QStringList familias;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        if (caso.Familia().isEmpty()) continue;
        familias << caso.Familia();
        QStringList desplazables;
        for (const char* nombre : FuenteCaso::Familias_Formas) {
            EXPECT_EQ(FuenteCaso::Familia_Resuelta(nombre), caso.Familia()) << nombre;
        }
        for (const QString& clave : claves) {
            const std::string que = caso.Familia().toStdString() + " " + clave.toStdString();
            menu.Ejecuta_Opcion(clave);
            // What a window leaves for later (its least size once activated, its fitting after
            // that) runs before it is measured, as the event loop would run it.
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            const auto ventanas = menu.Area->subWindowList();
            EXPECT_FALSE(ventanas.isEmpty()) << que;
            for (QMdiSubWindow* ventana : ventanas) {
                const QWidget* forma = Forma_Hija(ventana);
                if (forma && qobject_cast<const AreaDesplazable*>(ventana->widget())) desplazables << forma->objectName();
                for (const QString& problema : Problemas_Ventana(menu.Area, ventana))
                    ADD_FAILURE() << que << " " << (forma ? forma->objectName().toStdString() : std::string()) << ": "
                                  << problema.toStdString();
            }
            menu.Area->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << que;
        }
        std::cout << caso.Familia().toStdString() << ", con desplazamiento: " << desplazables.join(QStringLiteral(" ")).toStdString()
                  << std::endl;
    }
    EXPECT_TRUE(familias.contains(QStringLiteral("DejaVu Sans")));
    std::cout << "Fuentes probadas: " << familias.join(QStringLiteral(", ")).toStdString() << std::endl;
}
