#pragma once
// Inputs wide enough for what they hold, whatever the font: a laid-out box is given a least width,
// a placed one grows into the room beside it.
class QComboBox;
class QLineEdit;
class QWidget;

// The characters a box must show whole: a code as long as its length allows (up to twelve), a
// number up to twelve or a million with all its decimals, any other text at least four.
int Caracteres_Caja(const QLineEdit* caja);
// The width a box needs to show a text of so many characters and what it holds whole (of a
// free-text box, the first thirty characters), with its frame and margins.
int Ancho_Caja(const QLineEdit* caja, int caracteres);
// The width a drop-down needs to show its entry whole.
int Ancho_Combo(const QComboBox* combo);
// The width a drop-down needs to show whichever of its choices is picked whole.
int Ancho_Combo_Opciones(const QComboBox* combo);
// The width a drop-down's pop-up needs to show its longest choice whole.
int Ancho_Desplegable(const QComboBox* combo);
// From now on, every drop-down of the program opens its pop-up as wide as its longest choice (as
// far as the screen allows), not cut to the box's own width.
void Ensancha_Desplegables();
// Every text box, spin box and drop-down of a form: one in a layout gets the least width that
// shows its text; one placed by hand grows, as far as the free
// room at its right allows.
void Ajusta_Entradas(QWidget* forma);
