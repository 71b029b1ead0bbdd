/*
 * Keeps one window per label layout: each opener hands its window name and its factory to a shared
 * helper, which looks for that name below the parent and calls the factory only when the search
 * finds nothing. A new form goes to the main window, to an MDI area or to a window of its own, in
 * that order of preference.
 */
#include "labels/DisenoEtiquetas.h"

#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/AreaDesplazable.h"
#include "labels/manETIQUETA.h"
#include "labels/manETIQUETA_OTRAS.h"
#include "labels/manETIQUETA_TSC.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <functional>

namespace {

void Abre_Unica(QWidget* padre, const QString& nombre, const std::function<QWidget*()>& crea)
{
    // The search goes by objectName, so a form is found again only while it carries the name its
    // opener passes; without a parent a new form is made.
    if (padre) {
        if (auto* abierta = padre->findChild<QWidget*>(nombre)) {
            if (auto* sub = Ventana_Hija(abierta)) {
                sub->showNormal();
                if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
            } else {
                abierta->showNormal();
                abierta->raise();
                abierta->activateWindow();
            }
            abierta->setFocus();
            return;
        }
    }
    QWidget* forma = crea();
    if (auto* principal = qobject_cast<VentanaPrincipal*>(padre); principal && principal->Area) {
        principal->Muestra_Hija(forma);
        return;
    }
    auto* area = qobject_cast<QMdiArea*>(padre);
    if (!area && padre) area = padre->findChild<QMdiArea*>();
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(forma);
        // Closing must destroy the form, or the next search would find the closed one.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        // setParent hides the widget, so show has to come after it.
        forma->setParent(padre, Qt::Window);
        forma->setAttribute(Qt::WA_DeleteOnClose);
        forma->show();
        forma->activateWindow();
    }
    forma->setFocus();
}

}  // namespace

QWidget* Nuevo_Diseno_Datamax() { return new manETIQUETA; }
QWidget* Nuevo_Diseno_Tsc() { return new manETIQUETA_TSC; }
QWidget* Nuevo_Diseno_Otra() { return new manETIQUETA_OTRAS; }

void Abre_Diseno_Datamax(QWidget* padre) { Abre_Unica(padre, QStringLiteral("manETIQUETA"), Nuevo_Diseno_Datamax); }
void Abre_Diseno_Tsc(QWidget* padre) { Abre_Unica(padre, QStringLiteral("manETIQUETA_TSC"), Nuevo_Diseno_Tsc); }
void Abre_Diseno_Otra(QWidget* padre) { Abre_Unica(padre, QStringLiteral("manETIQUETA_OTRAS"), Nuevo_Diseno_Otra); }
