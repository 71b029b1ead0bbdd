#pragma once
// Stand-ins for the forms a main window opens, and what a test reads of its work area.
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Sistema.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QVariant>
#include <QWidget>

// A form named as the real one; it takes what the window pushed for it when desapila.
inline QWidget* Forma_Sustituta(const char* nombre, bool desapila = false)
{
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(nombre));
    if (desapila) w->setProperty("Recibido", Desapila_Valor());
    return w;
}

// The open windows, in order, each as its form's name, "=" and what it received.
inline QStringList Ventanas_Abiertas(const QMdiArea* area)
{
    QStringList r;
    for (QMdiSubWindow* sub : area->subWindowList())
        r << Forma_Hija(sub)->objectName() + QLatin1Char('=') + Forma_Hija(sub)->property("Recibido").toString();
    return r;
}

// Closes the windows of the forms of that name, as the user would, and lets them go.
inline void Cierra_Ventanas(const QMdiArea* area, const char* nombre)
{
    for (QMdiSubWindow* sub : area->subWindowList())
        if (Forma_Hija(sub)->objectName() == QLatin1String(nombre)) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The enabled option of a main window that shows that caption ("&" left out); null when none.
inline QAction* Opcion_Por_Titulo(const QWidget* ventana, const char* titulo)
{
    QAction* opcion = nullptr;
    for (QAction* a : ventana->findChildren<QAction*>())
        if (a->text().remove(QLatin1Char('&')) == QString::fromUtf8(titulo) && a->isEnabled()) opcion = a;
    return opcion;
}

// The visible top-level window of a form of that name (an enquiry opened on its own), or none.
inline QWidget* Ventana_Visible(const char* nombre)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nombre) && w->isVisible()) return w;
    return nullptr;
}

// The number shown by the movement enquiry opened on its own window, which then closes; "" when
// none is open.
inline QString Cierra_Consulta_Movimiento()
{
    QWidget* consulta = Ventana_Visible("conIN_MOVIMIENTO");
    if (!consulta) return {};
    auto* numero = consulta->findChild<QLineEdit*>(QStringLiteral("NUMERO_MOVIMIENTO"));
    const QString texto = numero ? numero->text() : QString();
    consulta->close();
    return texto;
}

// The products shown by the product enquiries open in sight (own windows or a work area's),
// sorted, which then close; several enquiries of one product count each.
inline QStringList Cierra_Consultas_Producto()
{
    QStringList productos;
    QList<QWidget*> consultas;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("conPRODUCTO") && w->isVisible()) consultas << w;
    for (QWidget* consulta : consultas) {
        auto* codigo = consulta->findChild<QLineEdit*>(QStringLiteral("CODIGO_PRODUCTO"));
        productos << (codigo ? codigo->text() : QString());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(consulta->parentWidget())) sub->close();
        else consulta->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    productos.sort();
    return productos;
}
