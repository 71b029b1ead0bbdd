#pragma once
// Codes as the forms show them ("code: description" in lists and list cells): reading the code
// back, selecting an entry by its exact code, typing codes in capitals, and the company the main
// window works in.
#include <QString>

class Grid;
class QComboBox;
class QLineEdit;

// The code of an entry "code: description": the text before ":", trimmed (the whole text, trimmed,
// when it has no ":").
QString Codigo_Item(const QString& item);
// The index of the entry whose code is exactly the code ("01" never finds "015"); -1 when none
// has it or the code is blank.
int Busca_Codigo(const QComboBox* combo, const QString& codigo);
// Selects the entry whose code is exactly the code; none when no entry has it.
void Selecciona_Codigo(QComboBox* combo, const QString& codigo);

// The code of a grid cell: a list cell gives the text before ":", free text is read whole; trimmed.
QString Codigo_Celda(Grid* grid, int col, int fila);
// Shows a stored value in a cell. A list cell selects the item whose code is exactly the value,
// never one that merely begins with it; a list that accepts typing shows a value it does not
// offer as typed text, any other list stays empty (so a save asks for a value instead of writing
// another one). A cell that is no list receives the value.
void Muestra_Codigo_Celda(Grid* grid, const QString& valor, int col, int fila);

// Letters typed into the box become capitals; selecciona_al_entrar also selects the whole text
// when the box takes the focus.
void Teclea_Mayusculas(QLineEdit* caja, bool selecciona_al_entrar = false);
// The same for a key typed into a grid cell (its key-press code).
void Tecla_Mayuscula(int& tecla);

// The company selected in the main window ("" without one), and the same as an SQL literal.
QString Empresa_Actual();
QString Literal_Empresa();
// The branch selected in the main window ("" without one).
QString Sucursal_Actual();
// The point of sale selected in the main window ("" without one).
QString Punto_Venta_Actual();
