#pragma once
// The font dialog of the rich-text observation boxes: font, style, effects and colour of the
// selected text, then the alignment of the selected lines.
class QEvent;
class QObject;
class QTextEdit;

// Dialog flags as the callers pass them (65795: screen and printer fonts, effects with colour,
// existing fonts only). Only the effects bit (0x100) changes the dialog: it offers the colour.
constexpr int Fuente_Efectos = 0x100;

// Opens the font dialog on the selection of caja and applies what the user chose; cancelling it
// changes nothing. With pide_alineacion the user is then asked for the alignment of the selected
// paragraphs (0 left, 1 right, 2 centre) until the answer is one of those or empty.
void Asigna_Fuente_Rich(QTextEdit* caja, int banderas, bool pide_alineacion);

// The right-click of a document's observation box: a right button pressed on caja's viewport opens
// the font dialog (only while caja is editable) and is consumed. Answers whether it was that click.
bool Atiende_Clic_Fuente_Rich(QTextEdit* caja, QObject* objeto, QEvent* evento);
