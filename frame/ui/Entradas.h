#pragma once
// Checks of a form's fields before a save, codes read out of combo boxes, and numeric boxes:
// what may be typed into them and how their value is shown when they are left.
#include <QDateEdit>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

// True when the field is not acceptable (it then has the focus). Nothing is checked while the
// control's form is in delete mode.
bool Valida_Requerido(QWidget* control, QTabWidget* pestanas, int pestana, bool no_cero, QString& mensaje,
                      bool valida_combo);
bool Valida_Combo(QComboBox* combo);
QString Extrae_Codigo(QComboBox* combo, QString& separador);
QString Extrae_Codigo(QComboBox* combo);
// The first choice starting with texto; none (with limpia) when no choice does. An editable
// drop-down then shows its choice from its start.
void Selecciona_Combo(QComboBox* combo, const QString& texto, bool limpia);
// An editable drop-down whose choice is wider than its box shows the choice's start (its code),
// whatever the box's cursor was: a choice is chosen whole, not typed.
void Muestra_Comienzo_Combo(QComboBox* combo);
void Selecciona_Texto(QLineEdit* caja, const QString& formato = {});

// A text box holds at most largo characters, whatever their size in the box's own units (an emoji
// counts once); what does not fit is cut where it was typed or pasted.
void Limita_Largo(QLineEdit* caja, int largo);
// Sets a box's own maximum length keeping its selection and cursor (Qt puts the text back and
// drops them, so a key typed over a selected value would be appended to it).
void Cambia_Largo_Maximo(QLineEdit* caja, int largo);
// The characters a box holds at most (its own maximum length when Limita_Largo was not used).
int Largo_Maximo(const QLineEdit* caja);
// The first largo characters of a text, never half a character.
QString Primeros_Caracteres(const QString& texto, int largo);
int Cuenta_Caracteres(const QString& texto);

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
    // When set, the decimals follow what the box holds (a product's quantity): asked at every key
    // and on leaving, and the box takes 10 integer digits plus the point and those decimals.
    std::function<int()> decimales_variables;
};
// Wires a numeric box: typed keys go through Filtra_Numero, pasted or dropped text through the
// same checks, the whole text is selected on entry and formatted on leaving.
void Configura_Numero(QLineEdit* caja, const Opciones_Numero& opciones);

// Selects the box's whole text each time it takes the focus (Selecciona_Texto with no format).
void Selecciona_Al_Entrar(QLineEdit* caja);
// A box that takes only digits: each typed key goes through Filtra_Numero with no decimals and no
// sign (bounded as es_entero or es_byte say, else only by the box's length), pasted text must be
// digits, and nothing is formatted on leaving (an emptied box stays empty).
void Configura_Digitos(QLineEdit* caja, bool es_entero = false, bool es_byte = false);

// A date picker that never turns what was typed into another date: an impossible date
// ("31/02/2024") stays as typed, is refused with the invalid-date message when the box is left
// (by Tab too), and the box keeps the focus. A window closing or hiding with it leaves in silence:
// its Cancelar and Esc always close it.
class CajaFecha : public QDateEdit {
    Q_OBJECT
public:
    explicit CajaFecha(QWidget* padre = nullptr);
    // The text is a whole date in the box's format that the calendar does not have (or out of range).
    bool Fecha_Imposible() const;

Q_SIGNALS:
    // A typed key brought the box to an impossible date (its date, the last possible one, is not
    // what it shows) or back from one to that same date: dateChanged tells no such change.
    void Fecha_Imposible_Cambiada();

protected:
    bool focusNextPrevChild(bool siguiente) override;
    QValidator::State validate(QString& texto, int& posicion) const override;
    void fixup(QString& texto) const override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool Imposible(const QString& texto) const;
    void Teclea_Digito(QChar digito);
};

// True when the picker is a CajaFecha whose text is an impossible date.
bool Fecha_Imposible(const QDateEdit* fecha);

// False when a date box of the form holds an impossible date: the message is shown, its tab
// brought to the front and the box given the focus. Nothing is checked while the form deletes.
bool Fechas_Validas(QWidget* forma);

// A date picker in the user's format; one that may hold no date shows its lowest date as blank.
QDateEdit* Nueva_Fecha(QWidget* padre, const QString& nombre, bool admite_vacia);
bool Sin_Fecha(const QDateEdit* fecha);
void Vacia_Fecha(QDateEdit* fecha);
// The date in the user's format, "" when the picker holds none.
QString Texto_Fecha(const QDateEdit* fecha);
// A date as the literal the database reads ("Null" when the picker holds none).
QString Literal_Fecha(const QDateEdit* fecha);
// An ISO date ("2024-03-05", a longer timestamp text too) into the picker; anything else empties a
// picker that may be empty and leaves any other as it was.
void Asigna_Fecha(QDateEdit* fecha, const QString& iso);
// Today by the database server's clock into the picker.
void Asigna_Fecha_Servidor(QDateEdit* fecha);
