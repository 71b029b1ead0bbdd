#pragma once
// The pinned copies of a scrolling window's bars against their originals: each command of a copy
// enabled exactly when the original's is, with the original's picture, and two commands of a copy
// that show one picture told apart by their captions and tooltips (a copy narrower than its
// captions shows pictures only); a copy shown only for a bar not whole in sight, and nothing of
// the original's buttons showing beside the strips the copies stand in.
#include <QStringList>

class QMdiSubWindow;

// One line for each command of a pinned copy that differs from its original or shows beside it, and
// for each copy pinned over an original whole in sight; none for a window that does not scroll.
QStringList Problemas_Copia_Fija(const QMdiSubWindow* ventana);
