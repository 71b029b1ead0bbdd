#pragma once
// Checks of a form's fields before a save, codes read out of combo boxes, and numeric boxes:
// what may be typed into them and how their value is shown when they are left.
#include <QString>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

// True when the field is not acceptable (it then has the focus). Nothing is checked in delete mode.
bool Valida_Requerido(QWidget* control, QTabWidget* pestanas, int pestana, bool no_cero, QString& mensaje,
                      bool valida_combo);
bool Valida_Combo(QComboBox* combo);
QString Extrae_Codigo(QComboBox* combo, QString& separador);
QString Extrae_Codigo(QComboBox* combo);
void Selecciona_Combo(QComboBox* combo, const QString& texto, bool limpia);
void Selecciona_Texto(QLineEdit* caja, const QString& formato = {});

// Key-press filter of a numeric box: the key is left as it is, or set to 0 (refused).
void Filtra_Numero(QLineEdit* caja, QChar& tecla, int decimales, bool es_largo, bool es_entero, bool es_byte,
                   bool permite_negativo, bool es_porcentaje);
// Normalises a numeric box's text when it is left.
void Formatea_Numero(QLineEdit* caja, int decimales, bool conserva_vacio, bool miles);

struct Opciones_Numero {
    int decimales = 0;
    bool es_largo = false;
    bool es_entero = false;
    bool es_byte = false;
    bool permite_negativo = false;
    bool es_porcentaje = false;
    bool conserva_vacio = false;
    bool miles = false;
};
// Wires a numeric box: typed keys go through Filtra_Numero, pasted or dropped text through the
// same checks, the whole text is selected on entry and formatted on leaving.
void Configura_Numero(QLineEdit* caja, const Opciones_Numero& opciones);
