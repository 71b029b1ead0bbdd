#pragma once
// The pictures of a bar's commands: each the picture of its key in the catalogue, and two commands
// that show one picture told apart by their captions (a bar of pictures only shows them as
// tooltips).
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QToolBar;

// One line for each button (by position, from 1) that does not show its key's picture.
QStringList Imagenes_Distintas(QToolBar* barra, const std::vector<std::pair<int, QString>>& claves);

// One line for each command that shows the picture of an earlier one of the bar with the same
// caption or the same tooltip.
QStringList Imagenes_Confundibles(const QToolBar* barra);
