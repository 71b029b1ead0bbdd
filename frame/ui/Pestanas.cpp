/*
 * Builds a tab page around a single grid and takes over the keys pressed on a tab bar, turning
 * plain arrows into page changes.
 */
#include "frame/ui/Pestanas.h"

#include "frame/ui/Grid.h"
#include "frame/ui/Teclas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Grid* Nueva_Pagina_Grid(QTabWidget* pestanas, const QString& titulo_pestana, const QString& marco, const QString& titulo_marco,
                        const QString& nombre)
{
    QVBoxLayout* capa = Nueva_Pagina(pestanas, titulo_pestana);
    auto* caja = new QGroupBox(titulo_marco);
    caja->setObjectName(marco);
    auto* interior = new QVBoxLayout(caja);
    auto* grid = new Grid(caja);
    grid->setObjectName(nombre);
    grid->setAccessibleName(titulo_marco.trimmed());
    interior->addWidget(grid);
    // The stretch of 1 gives the frame, and the grid in it, the spare height of the page.
    capa->addWidget(caja, 1);
    return grid;
}

bool Tecla_Barra_Pestanas(QTabWidget* pestanas, QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || objeto != pestanas->tabBar()) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = Codigo_Tecla_Evento(tecla);
    if ((codigo == Tecla_Abajo || codigo == Tecla_Arriba) && Estado_Shift_Evento(tecla) == 0) Cambia_Pestana(pestanas, codigo, 0);
    // Other keys, and arrows with Shift, also end here: they change no page and still count as
    // handled.
    return true;
}
