#pragma once
// Word-wrapped texts in layouts.
class QLabel;

// A word-wrapped text whose least height follows the lines it takes at its width, so that its
// layout gives it that room instead of laying it over what comes next.
void Alto_Segun_Ancho(QLabel* texto);
