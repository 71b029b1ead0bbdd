#include "frame/ui/Entradas.h"

#include "frame/db/Conexion.h"
#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

QString Texto_Control(QWidget* control)
{
    if (auto* c = qobject_cast<QLineEdit*>(control)) return c->text();
    if (auto* c = qobject_cast<QComboBox*>(control)) return c->currentText();
    if (auto* c = qobject_cast<QAbstractSpinBox*>(control)) return c->text();
    if (auto* c = qobject_cast<QTextEdit*>(control)) return c->toPlainText();
    if (auto* c = qobject_cast<QPlainTextEdit*>(control)) return c->toPlainText();
    return control ? control->property("text").toString() : QString();
}

void Muestra_Pestana(QTabWidget* pestanas, int pestana)
{
    if (pestanas && pestana >= 0 && pestana < pestanas->count()) pestanas->setCurrentIndex(pestana);
}

QString Maximo(bool es_largo, bool es_entero, bool es_byte, bool es_porcentaje)
{
    if (es_porcentaje) return QStringLiteral("100");
    if (es_byte) return QStringLiteral("255");
    if (es_entero) return QStringLiteral("32767");
    if (es_largo) return QStringLiteral("2147483647");
    return {};
}

// True when the decimal text a is greater than b.
bool Mayor_Que(const QString& a, const QString& b)
{
    Decimal x, y;
    return Lee_Decimal(a, x) && Lee_Decimal(b, y) && Compara_Decimal(x, y) > 0;
}

QString Mensaje_Decimales(int decimales)
{
    if (decimales == 0) return QStringLiteral("Este valor no admite decimales, ingrese un número entero");
    return QStringLiteral("Este valor admite como máximo %1 %2")
        .arg(decimales)
        .arg(decimales == 1 ? QStringLiteral("decimal") : QStringLiteral("decimales"));
}

// The checks of a candidate text (steps shared by typed keys and pasted text). An empty result
// accepts; otherwise it is the message to show ("" with refused = true for a silent refusal).
bool Candidato_Valido(const QString& candidato, int max_largo, int decimales, bool permite_negativo,
                      const QString& maximo, bool es_porcentaje, QString& mensaje)
{
    mensaje.clear();
    const int punto = candidato.indexOf(QLatin1Char('.'));
    if (max_largo > 0 && candidato.size() > max_largo) return false;
    for (int i = 0; i < candidato.size(); ++i) {
        const QChar c = candidato.at(i);
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == QLatin1Char('-') && i == 0 && permite_negativo) continue;
        if (c == QLatin1Char('.') && i == punto) continue;
        return false;
    }
    // A well-formed number with more decimals than the box takes is refused aloud: dropping the
    // key silently would let the next digits make another number of it (2.5 typed as 25).
    if (punto >= 0 && (decimales == 0 || candidato.size() - punto - 1 > decimales)) {
        mensaje = Mensaje_Decimales(decimales);
        return false;
    }
    if (decimales >= 1 && max_largo > 0) {
        const int enteros = punto >= 0 ? punto : static_cast<int>(candidato.size());
        if (enteros > max_largo - decimales - 1) return false;
    }
    if (!maximo.isEmpty() && Mayor_Que(candidato, maximo)) {
        mensaje = QStringLiteral("El máximo valor que puede ingresar es: ") + maximo;
        if (!es_porcentaje)
            mensaje += QStringLiteral(", si necesita un número mayor, por favor contacte a su administrador");
        return false;
    }
    return true;
}

int Decimales_Numero(const Opciones_Numero& o) { return o.decimales_variables ? std::clamp(o.decimales_variables(), 0, 5) : o.decimales; }

// Guards a numeric box against text that does not come from a key press (paste, drop).
class ValidadorNumero final : public QValidator {
public:
    ValidadorNumero(QLineEdit* caja, const Opciones_Numero& o) : QValidator(caja), caja_(caja), o_(o), anterior_(caja->text())
    {
        // The box already holds the candidate while it is validated: the text before it is kept here.
        connect(caja, &QLineEdit::textChanged, this, [this](const QString& texto) { anterior_ = texto; });
    }
    State validate(QString& texto, int&) const override
    {
        if (texto.isEmpty()) return Acceptable;
        // Thousands separators are the box's own formatting, never typed (a typed "," is the
        // point): a change that brings new ones is pasted text, which must group them by three.
        QString limpio = texto.trimmed();
        if (limpio.count(QLatin1Char(',')) > anterior_.count(QLatin1Char(','))) {
            Decimal d;
            if (!Lee_Decimal(limpio, d)) return Invalid;
        }
        limpio.remove(QLatin1Char(','));
        QString mensaje;
        const bool ok = Candidato_Valido(limpio, Largo_Maximo(caja_) >= 32767 ? 0 : Largo_Maximo(caja_),
                                         Decimales_Numero(o_), o_.permite_negativo,
                                         Maximo(o_.es_largo, o_.es_entero, o_.es_byte, o_.es_porcentaje),
                                         o_.es_porcentaje, mensaje);
        // A lone "-" or "." is a number being typed.
        if (!ok && (texto == QLatin1String("-") || texto == QLatin1String("."))) return Intermediate;
        return ok ? Acceptable : Invalid;
    }

private:
    QLineEdit* caja_;
    Opciones_Numero o_;
    QString anterior_;
};

class FiltroNumero final : public QObject {
public:
    FiltroNumero(QLineEdit* caja, const Opciones_Numero& o) : QObject(caja), caja_(caja), o_(o) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != caja_) return false;
        switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            const QString texto = k->text();
            if (texto.size() != 1 || texto.at(0).unicode() < 32 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            QChar tecla = texto.at(0);
            const int decimales = Decimales_Numero(o_);
            const int largo = decimales == 0 ? 10 : 11 + decimales;
            if (o_.decimales_variables && Largo_Maximo(caja_) != largo) {
                // A new limit resets the box's selection, which the key is about to replace.
                const int inicio = caja_->selectionStart(), seleccion = static_cast<int>(caja_->selectedText().size());
                const int cursor = caja_->cursorPosition();
                Limita_Largo(caja_, largo);
                if (inicio >= 0 && seleccion > 0) caja_->setSelection(inicio, seleccion);
                else caja_->setCursorPosition(cursor);
            }
            Filtra_Numero(caja_, tecla, decimales, o_.es_largo, o_.es_entero, o_.es_byte, o_.permite_negativo,
                          o_.es_porcentaje);
            if (tecla.isNull()) return true;
            if (tecla != texto.at(0)) {
                caja_->insert(QString(tecla));
                return true;
            }
            return false;
        }
        case QEvent::FocusIn:
            QTimer::singleShot(0, caja_, [c = caja_] { Selecciona_Texto(c); });
            return false;
        case QEvent::FocusOut:
            Formatea_Numero(caja_, Decimales_Numero(o_), o_.conserva_vacio, o_.miles);
            return false;
        default:
            return false;
        }
    }

private:
    QLineEdit* caja_;
    Opciones_Numero o_;
};

}  // namespace

bool Valida_Requerido(QWidget* control, QTabWidget* pestanas, int pestana, bool no_cero, QString& mensaje,
                      bool valida_combo)
{
    if (Modo_Forma_De(control ? control : pestanas) == 2) return false;
    QString valor = Texto_Control(control);
    if (valor.isEmpty() && control) valor = control->property("value").toString();
    if (valor.isEmpty() || valor == QLatin1String("__/__/____")) {
        QApplication::beep();
        Muestra_Pestana(pestanas, pestana);
        if (control) control->setFocus();
        return true;
    }
    if (no_cero) {
        Decimal d;
        if (!Lee_Decimal(valor, d)) {
            Muestra_Pestana(pestanas, pestana);
            Muestra_Error(QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: ") + valor.trimmed());
            if (control) control->setFocus();
            return true;
        }
        if (Es_Cero(d)) {
            if (mensaje.isEmpty()) mensaje = QStringLiteral("Ingrese un valor mayor a CERO (0)");
            Muestra_Pestana(pestanas, pestana);
            Muestra_Error(mensaje);
            if (control) control->setFocus();
            return true;
        }
    }
    if (valida_combo) {
        auto* combo = qobject_cast<QComboBox*>(control);
        if (combo && !Valida_Combo(combo)) {
            Muestra_Pestana(pestanas, pestana);
            combo->setFocus();
            return true;
        }
    }
    return false;
}

bool Valida_Combo(QComboBox* combo)
{
    const QString texto = combo->currentText();
    int coincidencias = 0;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(texto, Qt::CaseSensitive)) ++coincidencias;
    if (coincidencias == 1) return true;
    Muestra_Error(coincidencias == 0
            ? QStringLiteral("Se detectó que ha ingresado un valor que no existe en la lista, por favor seleccione uno válido.")
            : QStringLiteral("Se detectó que existen varios elementos en la lista que coinciden con el valor ingresado, "
                             "por favor seleccione un valor de los sugeridos."));
    return false;
}

QString Extrae_Codigo(QComboBox* combo, QString& separador)
{
    if (separador.isEmpty()) separador = QStringLiteral(":");
    if (!combo) return {};
    const QString texto = combo->currentText().left(255);
    const int pos = texto.indexOf(separador);
    return pos < 0 ? texto : texto.left(pos);
}

QString Extrae_Codigo(QComboBox* combo)
{
    QString separador;
    return Extrae_Codigo(combo, separador);
}

void Selecciona_Combo(QComboBox* combo, const QString& texto, bool limpia)
{
    if (texto.isEmpty()) {
        if (limpia) combo->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(texto, Qt::CaseSensitive)) {
            combo->setCurrentIndex(i);
            Muestra_Comienzo_Combo(combo);
            return;
        }
    }
    if (limpia) combo->setCurrentIndex(-1);
}

void Muestra_Comienzo_Combo(QComboBox* combo)
{
    QLineEdit* caja = combo->lineEdit();
    if (!caja || caja->isModified() || caja->cursorPosition() == 0 || combo->currentIndex() < 0
        || caja->text() != combo->currentText())
        return;
    const QMargins t = caja->textMargins(), c = caja->contentsMargins();
    const int hay = caja->width() - t.left() - t.right() - c.left() - c.right() - 4;
    if (caja->fontMetrics().horizontalAdvance(caja->displayText()) <= hay) return;
    // A choice shown selected stays selected, its start in sight.
    if (caja->hasSelectedText() && caja->selectedText() == caja->text()) caja->setSelection(caja->text().size(), -caja->text().size());
    else caja->setCursorPosition(0);
}

void Selecciona_Texto(QLineEdit* caja, const QString& formato)
{
    if (caja->text().isEmpty()) return;
    if (!formato.isEmpty()) caja->setText(Formatea_Texto_Numero(caja->text(), formato));
    caja->selectAll();
}

void Filtra_Numero(QLineEdit* caja, QChar& tecla, int decimales, bool es_largo, bool es_entero, bool es_byte,
                   bool permite_negativo, bool es_porcentaje)
{
    const QString maximo = Maximo(es_largo, es_entero, es_byte, es_porcentaje);
    if (tecla.isNull()) return;
    if (tecla == QLatin1Char(',')) tecla = QLatin1Char('.');
    if (tecla.unicode() == 8) return;
    auto rechaza = [&tecla] {
        QApplication::beep();
        tecla = QChar();
    };
    if (tecla == QLatin1Char('+')) return rechaza();

    const QString texto = caja->text();
    // The selection is measured on the untrimmed text, then the candidate is trimmed.
    const int inicio = caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition();
    const int fin = caja->hasSelectedText() ? inicio + static_cast<int>(caja->selectedText().size()) : inicio;
    const QString candidato = QString(texto.left(inicio) + tecla + texto.mid(fin)).trimmed();
    const int max_largo = Largo_Maximo(caja) >= 32767 ? 0 : Largo_Maximo(caja);
    QString mensaje;
    if (!Candidato_Valido(candidato, max_largo, decimales, permite_negativo, maximo, es_porcentaje, mensaje)) {
        if (!mensaje.isEmpty()) Muestra_Error(mensaje);
        rechaza();
    }
}

void Formatea_Numero(QLineEdit* caja, int decimales, bool conserva_vacio, bool miles)
{
    // Separators left by editing a formatted value are grouped again below.
    QString texto = caja->text().remove(QLatin1Char(','));
    if (texto.isEmpty() && conserva_vacio) return;
    if (decimales == 0) {
        const int punto = texto.indexOf(QLatin1Char('.'));
        if (texto != caja->text() || punto >= 0) caja->setText(punto >= 0 ? texto.left(punto) : texto);
        return;
    }
    if (texto.isEmpty()) {
        caja->setText(QStringLiteral("0.") + QString(decimales, QLatin1Char('0')));
        return;
    }
    int punto = texto.indexOf(QLatin1Char('.'));
    if (punto < 0) {
        texto += QLatin1Char('.');
        punto = static_cast<int>(texto.size()) - 1;
    }
    int d = static_cast<int>(texto.size()) - punto - 1;
    if (d > decimales) {
        Decimal numero;
        if (Lee_Decimal(texto, numero)) {
            numero = Redondea(numero, decimales);
            while (numero.fraccion.endsWith(QLatin1Char('0'))) numero.fraccion.chop(1);
            // The plain decimal text of a number: no zero before the point below 1.
            QString plano = numero.entero == QLatin1String("0") && !numero.fraccion.isEmpty() ? QString() : numero.entero;
            if (!numero.fraccion.isEmpty()) plano += QLatin1Char('.') + numero.fraccion;
            if (numero.negativo && !Es_Cero(numero)) plano.prepend(QLatin1Char('-'));
            if (!plano.contains(QLatin1Char('.'))) plano += QLatin1Char('.');
            texto = plano;
            d = static_cast<int>(texto.size()) - static_cast<int>(texto.indexOf(QLatin1Char('.'))) - 1;
        }
    }
    if (d < decimales) texto += QString(decimales - d, QLatin1Char('0'));
    if (decimales == 2 && miles) texto = Formatea_Texto_Numero(texto, QStringLiteral("###,###,###,###,##0.00"));
    caja->setText(texto);
}

namespace {

const char* const Propiedad_Largo = "kvl_largo_caracteres";

// Units of the character that begins at i: two for a surrogate pair.
int Ancho_Caracter(const QString& texto, int i)
{
    return texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// The index in the text's units where character n begins.
int Posicion_Caracter(const QString& texto, int n)
{
    int i = 0;
    for (; i < texto.size() && n > 0; --n) i += Ancho_Caracter(texto, i);
    return i;
}

void Recorta_Caja(QLineEdit* caja, const QString& texto)
{
    const int largo = Largo_Maximo(caja);
    const int total = Cuenta_Caracteres(texto);
    if (total <= largo) return;
    // What was just typed or pasted ends at the cursor: the excess goes from there backwards.
    const int cursor = Cuenta_Caracteres(texto.left(caja->cursorPosition()));
    const int inicio = std::max(0, cursor - (total - largo));
    const int desde = Posicion_Caracter(texto, inicio);
    const int hasta = Posicion_Caracter(texto, inicio + (total - largo));
    caja->setText(texto.left(desde) + texto.mid(hasta));
    caja->setCursorPosition(desde);
}

}  // namespace

int Cuenta_Caracteres(const QString& texto)
{
    int n = 0;
    for (int i = 0; i < texto.size(); i += Ancho_Caracter(texto, i)) ++n;
    return n;
}

QString Primeros_Caracteres(const QString& texto, int largo) { return texto.left(Posicion_Caracter(texto, largo)); }

void Cambia_Largo_Maximo(QLineEdit* caja, int largo)
{
    if (caja->maxLength() == largo) return;
    const int inicio = caja->selectionStart();
    const int fin = caja->selectionEnd();
    const int cursor = caja->cursorPosition();
    caja->setMaxLength(largo);
    if (inicio < 0) {
        caja->setCursorPosition(cursor);
    } else if (cursor == inicio) {
        caja->setSelection(fin, inicio - fin);
    } else {
        caja->setSelection(inicio, fin - inicio);
    }
}

void Limita_Largo(QLineEdit* caja, int largo)
{
    const bool conectada = caja->property(Propiedad_Largo).isValid();
    caja->setProperty(Propiedad_Largo, largo);
    // The box's own limit counts units: room for the widest characters, the exact count below.
    caja->setMaxLength(std::min(2 * largo, 32767));
    if (!conectada)
        QObject::connect(caja, &QLineEdit::textChanged, caja, [caja](const QString& texto) { Recorta_Caja(caja, texto); });
    Recorta_Caja(caja, caja->text());
}

int Largo_Maximo(const QLineEdit* caja)
{
    const QVariant largo = caja->property(Propiedad_Largo);
    return largo.isValid() ? largo.toInt() : caja->maxLength();
}

void Configura_Numero(QLineEdit* caja, const Opciones_Numero& opciones)
{
    caja->setValidator(new ValidadorNumero(caja, opciones));
    caja->installEventFilter(new FiltroNumero(caja, opciones));
    // Its width is that of a number, not of a short code.
    caja->setProperty("kvl_numero", true);
    if (!opciones.decimales_variables) caja->setProperty("kvl_decimales", opciones.decimales);
}

namespace {

class FiltroSeleccion final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // After the focus change has placed the cursor, or the selection would be undone.
        if (auto* caja = qobject_cast<QLineEdit*>(objeto); caja && evento->type() == QEvent::FocusIn)
            QTimer::singleShot(0, caja, [caja] { Selecciona_Texto(caja); });
        return false;
    }
};

class FiltroDigitos final : public QObject {
public:
    FiltroDigitos(QLineEdit* caja, bool es_entero, bool es_byte)
        : QObject(caja), caja_(caja), es_entero_(es_entero), es_byte_(es_byte)
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != caja_ || evento->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->text().size() != 1 || k->text().at(0).unicode() < 32 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QChar tecla = k->text().at(0);
        Filtra_Numero(caja_, tecla, 0, false, es_entero_, es_byte_, false, false);
        return tecla.isNull();
    }

private:
    QLineEdit* caja_;
    bool es_entero_, es_byte_;
};

}  // namespace

void Selecciona_Al_Entrar(QLineEdit* caja) { caja->installEventFilter(new FiltroSeleccion(caja)); }

void Configura_Digitos(QLineEdit* caja, bool es_entero, bool es_byte)
{
    caja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), caja));
    caja->installEventFilter(new FiltroDigitos(caja, es_entero, es_byte));
}

namespace {

const QString Texto_Fecha_Invalida = QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: ");

// Where each part of a date format begins and ends in the text it shows ("dd/MM/yyyy": 0-2, 3-5, 6-10).
std::vector<std::pair<int, int>> Partes_Formato(const QString& formato)
{
    std::vector<std::pair<int, int>> partes;
    for (int i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        int fin = i + 1;
        while (fin < formato.size() && formato.at(fin) == c) ++fin;
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) partes.emplace_back(i, fin);
        i = fin;
    }
    return partes;
}

}  // namespace

CajaFecha::CajaFecha(QWidget* padre) : QDateEdit(padre) { lineEdit()->installEventFilter(this); }

bool CajaFecha::Imposible(const QString& texto) const
{
    QString patron;
    for (const QChar c : displayFormat())
        patron += c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y') ? QStringLiteral("\\d")
                                                                                          : QRegularExpression::escape(QString(c));
    if (!QRegularExpression(QLatin1Char('^') + patron + QLatin1Char('$')).match(texto).hasMatch()) return false;
    const QDate fecha = QDate::fromString(texto, displayFormat());
    return !fecha.isValid() || fecha < minimumDate() || fecha > maximumDate();
}

bool CajaFecha::Fecha_Imposible() const { return Imposible(lineEdit()->text()); }

QValidator::State CajaFecha::validate(QString& texto, int& posicion) const
{
    // The picker's own reading would move the day into the month it can hold.
    if (Imposible(texto)) return QValidator::Intermediate;
    return QDateEdit::validate(texto, posicion);
}

void CajaFecha::Teclea_Digito(QChar digito)
{
    const bool imposible = Fecha_Imposible();
    const QDate anterior = date();
    const QString formato = displayFormat();
    const auto partes = Partes_Formato(formato);
    QLineEdit* caja = lineEdit();
    QString texto = caja->text();
    if (texto.size() != formato.size()) texto = date().toString(formato);
    int posicion = caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition();
    size_t parte = 0;
    while (parte < partes.size() && posicion >= partes[parte].second) ++parte;
    if (parte == partes.size() || texto.size() != formato.size()) {
        QApplication::beep();
        return;
    }
    posicion = std::max(posicion, partes[parte].first);
    texto[posicion] = digito;
    if (posicion + 1 == partes[parte].second && parte + 1 < partes.size()) ++parte;
    const bool selecciona = posicion + 1 <= partes[parte].first || posicion + 1 == partes[parte].second;
    auto coloca = [&] {
        QSignalBlocker bloqueo(caja);
        if (caja->text() != texto) caja->setText(texto);
        if (selecciona) caja->setSelection(partes[parte].first, partes[parte].second - partes[parte].first);
        else caja->setCursorPosition(posicion + 1);
    };
    {
        QSignalBlocker bloqueo(caja);
        setCurrentSectionIndex(static_cast<int>(parte));
    }
    // The picker is told only of dates it can hold; any other text it would turn into one.
    coloca();
    const QDate fecha = QDate::fromString(texto, formato);
    if (!Imposible(texto) && fecha.isValid()) {
        setDate(fecha);
        coloca();
    }
    // Coming to an impossible date, or leaving it for the date the box held, changes no date.
    if (Fecha_Imposible() != imposible && date() == anterior) Q_EMIT Fecha_Imposible_Cambiada();
}

bool CajaFecha::focusNextPrevChild(bool siguiente)
{
    if (!Fecha_Imposible()) return QDateEdit::focusNextPrevChild(siguiente);
    // The picker's own move between the date's parts reads the text into the date it can hold:
    // Tab goes from part to part here, and out of the box is refused as leaving it by the mouse.
    const auto partes = Partes_Formato(displayFormat());
    QLineEdit* caja = lineEdit();
    const int posicion = caja->hasSelectedText() ? caja->selectionStart() : caja->cursorPosition();
    int parte = 0;
    while (parte + 1 < static_cast<int>(partes.size()) && posicion >= partes[static_cast<size_t>(parte)].second) ++parte;
    parte += siguiente ? 1 : -1;
    if (parte < 0 || parte >= static_cast<int>(partes.size())) {
        Muestra_Error(Texto_Fecha_Invalida + caja->text());
        setFocus();
        return true;
    }
    const auto [inicio, fin] = partes[static_cast<size_t>(parte)];
    QSignalBlocker bloqueo(caja);
    caja->setSelection(inicio, fin - inicio);
    return true;
}

void CajaFecha::fixup(QString& texto) const
{
    if (!Imposible(texto)) QDateEdit::fixup(texto);
}

void CajaFecha::keyPressEvent(QKeyEvent* evento)
{
    const QString tecla = evento->text();
    if (tecla.size() == 1 && tecla.at(0).isDigit() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        && !isReadOnly()) {
        // Digits overwrite the shown date one place at a time, as on a date mask.
        Teclea_Digito(tecla.at(0));
        evento->accept();
        return;
    }
    if (Fecha_Imposible()) {
        QLineEdit* caja = lineEdit();
        QSignalBlocker bloqueo(caja);
        const int posicion = caja->cursorPosition();
        switch (evento->key()) {
        case Qt::Key_Left:
        case Qt::Key_Backspace: caja->setCursorPosition(std::max(0, posicion - 1)); return;
        case Qt::Key_Right: caja->setCursorPosition(posicion + 1); return;
        case Qt::Key_Home: caja->setCursorPosition(0); return;
        case Qt::Key_End: caja->setCursorPosition(static_cast<int>(caja->text().size())); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            bloqueo.unblock();
            Muestra_Error(Texto_Fecha_Invalida + caja->text());
            return;
        default: break;
        }
    }
    QDateEdit::keyPressEvent(evento);
}

bool CajaFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click inside an impossible date only places the cursor: the picker would read the text.
    const auto tipo = evento->type();
    const bool raton = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease
        || tipo == QEvent::MouseButtonDblClick || tipo == QEvent::MouseMove;
    if (objeto == lineEdit() && raton && Fecha_Imposible()) {
        QSignalBlocker bloqueo(lineEdit());
        static_cast<QObject*>(lineEdit())->event(evento);
        return true;
    }
    return QDateEdit::eventFilter(objeto, evento);
}

void CajaFecha::focusInEvent(QFocusEvent* evento)
{
    if (!Fecha_Imposible()) {
        QDateEdit::focusInEvent(evento);
        return;
    }
    // The picker would show its own date again on entry.
    QSignalBlocker bloqueo(lineEdit());
    static_cast<QObject*>(lineEdit())->event(evento);
    QWidget::focusInEvent(evento);
}

// Hidden and shown again with its tab, the box keeps what was typed for the check before saving.
void CajaFecha::hideEvent(QHideEvent* evento)
{
    if (Fecha_Imposible()) QWidget::hideEvent(evento);
    else QDateEdit::hideEvent(evento);
}

void CajaFecha::showEvent(QShowEvent* evento)
{
    if (Fecha_Imposible()) QWidget::showEvent(evento);
    else QDateEdit::showEvent(evento);
}

void CajaFecha::focusOutEvent(QFocusEvent* evento)
{
    const auto razon = evento->reason();
    // A box hidden with its window (Cancelar, Esc, the close box) or its tab says nothing: its
    // form checks it before saving.
    if (Fecha_Imposible() && isVisible() && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
        // A click on what takes no focus (a toolbar's button, the window's ground) gives it to the
        // window: the box keeps it in silence and the command clicked runs (Cancelar leaves, any
        // other checks the form's dates). A message here would swallow the click.
        QWidget* nuevo = QApplication::focusWidget();
        if (nuevo && nuevo->isAncestorOf(this)) {
            setFocus();
            return;
        }
        // Left to itself the picker would show another date; the user corrects the one typed.
        Muestra_Error(Texto_Fecha_Invalida + lineEdit()->text());
        setFocus();
        return;
    }
    QDateEdit::focusOutEvent(evento);
}

bool Fecha_Imposible(const QDateEdit* fecha)
{
    const auto* caja = qobject_cast<const CajaFecha*>(fecha);
    return caja && caja->Fecha_Imposible();
}

bool Fechas_Validas(QWidget* forma)
{
    if (!forma || Modo_Forma_De(forma) == 2) return true;
    for (CajaFecha* fecha : forma->findChildren<CajaFecha*>()) {
        if (!fecha->isEnabled() || !fecha->Fecha_Imposible()) continue;
        for (QWidget* w = fecha; w && w != forma; w = w->parentWidget()) {
            if (auto* pestanas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
                const int indice = pestanas->indexOf(w);
                if (indice >= 0) pestanas->setCurrentIndex(indice);
            }
        }
        Muestra_Error(Texto_Fecha_Invalida + fecha->text());
        fecha->setFocus();
        return false;
    }
    return true;
}

QDateEdit* Nueva_Fecha(QWidget* padre, const QString& nombre, bool admite_vacia)
{
    auto* fecha = new CajaFecha(padre);
    fecha->setObjectName(nombre);
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(Formato_Qt_Fecha());
    fecha->setMinimumDate(QDate(1900, 1, 1));
    fecha->setMaximumDate(QDate(9999, 12, 31));
    if (admite_vacia) {
        fecha->setSpecialValueText(QStringLiteral(" "));
        fecha->setDate(fecha->minimumDate());
    } else {
        fecha->setDate(QDate::currentDate());
    }
    return fecha;
}

bool Sin_Fecha(const QDateEdit* fecha) { return !fecha->specialValueText().isEmpty() && fecha->date() == fecha->minimumDate(); }

void Vacia_Fecha(QDateEdit* fecha) { fecha->setDate(fecha->minimumDate()); }

QString Texto_Fecha(const QDateEdit* fecha) { return Sin_Fecha(fecha) ? QString() : Formatea_Fecha_Usuario(fecha->date()); }

QString Literal_Fecha(const QDateEdit* fecha) { return Convierte_Texto_SQL(Texto_Fecha(fecha), false, true); }

void Asigna_Fecha(QDateEdit* fecha, const QString& iso)
{
    const QDate valor = QDate::fromString(iso.left(10), Qt::ISODate);
    if (valor.isValid()) fecha->setDate(valor);
    else if (!fecha->specialValueText().isEmpty()) Vacia_Fecha(fecha);
}

void Asigna_Fecha_Servidor(QDateEdit* fecha)
{
    // Read as ISO text: a date column would come back in the user's format.
    Asigna_Fecha(fecha, Obtiene_Valor(QStringLiteral("Select to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')")));
}
