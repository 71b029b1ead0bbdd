/*
 * Prepares a settings editor once, on its first show, and stores its placement once, on the first
 * close after that; cargada_ and cerrada_ keep later shows and closes from repeating either.
 * Loading waits for the show because Form_Load calls functions that the derived class supplies.
 */
#include "frame/FormaEditor.h"

#include "frame/Posicion.h"
#include "frame/Sistema.h"
#include "frame/Teclas.h"

#include <QEvent>
#include <QMdiSubWindow>

bool FormaEditor::event(QEvent* evento)
{
    // Inside the main window the frame has a fixed border and only the close button.
    if (evento->type() == QEvent::ParentChange) {
        // Qt hides a window whose flags change, so they are set only before the subwindow is
        // visible.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isVisible())
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowCloseButtonHint);
    }
    return QWidget::event(evento);
}

void FormaEditor::Form_Load()
{
    if (Botones) Asigna_Imagenes(Botones, 24);
    Define_campos();
    Alinea_Controles();
    Leer_Param();
    Modo_Forma = 3;
    Asigna_Titulo(this, QString());
    Restaura_Posicion(this, false, false);
}

void FormaEditor::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
    Sigue_Activacion(this, [] { Modo_Forma = 3; }, [] {});
}

void FormaEditor::closeEvent(QCloseEvent* evento)
{
    if (cargada_ && !cerrada_) {
        cerrada_ = true;
        Guarda_Posicion(this);
    }
    QWidget::closeEvent(evento);
}
