#pragma once
// What the forms ask of a multi-line text box beyond Qt's own.
class QPlainTextEdit;

// The box holds at most largo characters (an emoji counts once); what does not fit is cut.
void Limita_Largo(QPlainTextEdit* caja, int largo);
