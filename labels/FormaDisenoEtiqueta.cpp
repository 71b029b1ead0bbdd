/*
 * Keeps a label layout as "name=value" lines and prints test labels from what is on screen.
 * Controls registered through Agrega_Campo form one ordered list that drives both directions:
 * Leer_Param fills them from the file, and Genera_txt validates them and writes them back. Toolbar
 * buttons and keys meet in Botones_ButtonClick, which saves, closes or starts a test print. The
 * test print writes a separate layout file, prints from it and deletes it, so the saved layout
 * stays untouched. Fields have to be registered before the layout is read, since lines are matched
 * only against the registered ones.
 */
#include "labels/FormaDisenoEtiqueta.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "labels/Etiquetas.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A count above any printer's: the value is refused anyway, and no sum overflows on the way.
constexpr qint64 Tope_Cantidad = 1000000000000000LL;

// The number of labels a count box asks for: the box's numeric value (blanks around, a sign,
// digits with a point, an exponent as in "4e4"), rounded to a whole number with halves to even.
// Text that is not a number gives 0.
qint64 Cantidad_Etiquetas(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) negativo = t.at(i++) == QLatin1Char('-');
    QString digitos;
    // Digits are gathered without the point, and enteros remembers how many stood before it:
    // "12.5" gives "125" with enteros 2.
    qsizetype enteros = 0;
    bool punto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digitos += c;
            if (!punto) ++enteros;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    // Covers an empty box as well as a lone sign or point.
    if (digitos.isEmpty()) return 0;
    qint64 exponente = 0;
    // "d" works like "e", so "1d2" reads as 100.
    if (i < t.size() && QStringLiteral("eEdD").contains(t.at(i))) {
        ++i;
        bool exp_negativo = false;
        if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
            exp_negativo = t.at(i++) == QLatin1Char('-');
        const qsizetype inicio = i;
        // The exponent stops growing at 1000, so a long run of digits can neither overflow it nor
        // ask for a huge padding below.
        for (; i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); ++i)
            exponente = std::min<qint64>(exponente * 10 + t.at(i).digitValue(), 1000);
        if (i == inicio) return 0;
        if (exp_negativo) exponente = -exponente;
    }
    // Anything left over makes the whole text not a number: "12x" gives 0, not 12.
    if (i != t.size()) return 0;

    // The point moves by the exponent; the whole part is the digits before it.
    const qint64 posicion = enteros + exponente;
    QString entero;
    QString fraccion;
    // Zeros fill the gap when the point lands outside the digits. "25e-3" has position 2 - 3 = -1,
    // so its fraction is "025" and the result 0; "4e4" has position 5, so four zeros follow the
    // "4" and give 40000.
    if (posicion <= 0) {
        fraccion = QString(static_cast<qsizetype>(std::min<qint64>(-posicion, 1000)), QLatin1Char('0')) + digitos;
    } else if (posicion >= digitos.size()) {
        entero = digitos + QString(static_cast<qsizetype>(std::min<qint64>(posicion - digitos.size(), 1000)), QLatin1Char('0'));
    } else {
        entero = digitos.left(posicion);
        fraccion = digitos.mid(posicion);
    }
    qint64 valor = 0;
    for (const QChar c : entero) {
        valor = valor * 10 + c.digitValue();
        // Stopping here keeps the next multiplication by ten within 64 bits however long the text
        // is.
        if (valor >= Tope_Cantidad) {
            valor = Tope_Cantidad;
            break;
        }
    }
    if (!fraccion.isEmpty() && valor < Tope_Cantidad) {
        const int primera = fraccion.at(0).digitValue();
        // A nonzero digit after the first breaks a tie: "2.5" stays at 2 and "3.5" goes to 4, but
        // "2.51" becomes 3. The sign is applied last, so "-2.6" gives -3.
        const bool resto = fraccion.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        if (primera > 5 || (primera == 5 && (resto || valor % 2 == 1))) ++valor;
    }
    return negativo ? -valor : valor;
}

// The text stored for a control. A list with nothing chosen, or a control of another kind, gives
// an empty value. Asigna_Campo must understand each form produced here.
QString Valor_Campo(QWidget* control)
{
    QString valor;
    if (auto* caja = qobject_cast<QLineEdit*>(control)) valor = caja->text();
    else if (auto* lista = qobject_cast<QComboBox*>(control)) valor = lista->currentIndex() < 0 ? QString() : lista->currentText();
    else if (auto* opcion = qobject_cast<QRadioButton*>(control)) valor = opcion->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    else if (auto* marca = qobject_cast<QCheckBox*>(control)) valor = marca->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A list entry is stored as its code; any other value is cut at its first colon as well.
    const qsizetype dos_puntos = valor.indexOf(QLatin1Char(':'));
    return dos_puntos < 0 ? valor : valor.left(dos_puntos);
}

void Asigna_Campo(QWidget* control, const QString& valor)
{
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
        caja->setText(valor);
    } else if (auto* lista = qobject_cast<QComboBox*>(control)) {
        Selecciona_Combo(lista, valor, true);
    } else if (auto* opcion = qobject_cast<QRadioButton*>(control)) {
        // Anything other than "True", in whatever case, clears the button.
        const bool elegida = valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        // An exclusive group never clears its chosen button by itself: a stored "False" must.
        QButtonGroup* grupo = opcion->group();
        if (grupo && !elegida) grupo->setExclusive(false);
        opcion->setChecked(elegida);
        if (grupo && !elegida) grupo->setExclusive(true);
    } else if (auto* marca = qobject_cast<QCheckBox*>(control)) {
        marca->setChecked(valor == QLatin1String("1"));
    }
}

}  // namespace

// The controls are borrowed pointers, never deleted through this list; their order is the order of
// the lines written.
struct FormaDisenoEtiqueta::Privado {
    Archivos archivos;
    std::vector<QWidget*> campos;
};

// The three test boxes are children of the window, which deletes them. They are not registered as
// layout fields here, so their texts reach the test label and not the layout file.
FormaDisenoEtiqueta::FormaDisenoEtiqueta(Archivos archivos, const QString& descripcion_prueba, QWidget* parent)
    : FormaEditor(parent), d(std::make_unique<Privado>())
{
    d->archivos = std::move(archivos);
    auto caja = [this](const char* nombre, const QString& texto) {
        auto* c = new QLineEdit(texto, this);
        c->setObjectName(QLatin1String(nombre));
        c->setFrame(false);
        return c;
    };
    DEMO_CBAR = caja("DEMO_CBAR", QStringLiteral("PANTALON001"));
    DEMO_DESCRIPCION = caja("DEMO_DESCRIPCION", descripcion_prueba);
    DEMO_CANTIDAD = caja("DEMO_CANTIDAD", QStringLiteral("1"));
    Limita_Largo(DEMO_CANTIDAD, 3);
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

// Defined here because unique_ptr needs the complete Privado to destroy it.
FormaDisenoEtiqueta::~FormaDisenoEtiqueta() = default;

void FormaDisenoEtiqueta::Agrega_Campo(QWidget* control) { d->campos.push_back(control); }

QToolBar* FormaDisenoEtiqueta::Crea_Barra()
{
    Botones = new QToolBar(this);
    Botones->setObjectName(QStringLiteral("Botones"));
    Botones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Agrega_Boton(Botones, QStringLiteral("Demo"), QStringLiteral("&Prueba"))->setToolTip(QStringLiteral("Imprimir etiqueta(s) de prueba"));
    Agrega_Boton(Botones, QStringLiteral("Aceptar"), QStringLiteral("Acepta&r"))
        ->setToolTip(QStringLiteral("Grabar la información de la etiqueta"));
    Agrega_Boton(Botones, QStringLiteral("Cancelar"), QStringLiteral("Cance&lar"))
        ->setToolTip(QStringLiteral("Regresar a pantalla anterior sin cambiar"));
    connect(Botones, &QToolBar::actionTriggered, this, [this](QAction* a) { Botones_ButtonClick(Clave_Boton(a)); });
    return Botones;
}

// The returned layout has no parent yet; the caller has to add it to another layout or a widget,
// which then owns it.
QLayout* FormaDisenoEtiqueta::Par(QLabel* etiqueta, QWidget* campo)
{
    auto* capa = new QVBoxLayout;
    capa->setSpacing(1);
    etiqueta->setBuddy(campo);
    capa->addWidget(etiqueta);
    capa->addWidget(campo);
    return capa;
}

// The printer's picture is its name in bold inside a box. The object name is "DATAMAX" whatever
// printer is passed.
QLayout* FormaDisenoEtiqueta::Decoracion(QWidget* padre, const QString& impresora)
{
    auto* capa = new QHBoxLayout;
    auto* optimizado = new QLabel(QStringLiteral("Optimizado para :"), padre);
    QFont letra = optimizado->font();
    letra.setItalic(true);
    letra.setPointSizeF(9.75);
    optimizado->setFont(letra);
    auto* imagen = new QLabel(impresora, padre);
    imagen->setObjectName(QStringLiteral("DATAMAX"));
    imagen->setFrameShape(QFrame::Box);
    QFont marca = imagen->font();
    marca.setBold(true);
    imagen->setFont(marca);
    imagen->setContentsMargins(6, 2, 6, 2);
    capa->addWidget(optimizado);
    capa->addWidget(imagen);
    return capa;
}

void FormaDisenoEtiqueta::Form_Load()
{
    FormaEditor::Form_Load();
    Asigna_Imagen_Boton(Botones, 1, QStringLiteral("CUSTOM6"));
}

// The value starts one character past the name, skipping the "=": for a field named ALTO,
// "ALTO=30" gives "30". Lines matching no field are ignored, and a field without a line keeps the
// value it had. With an unreadable file no field changes, yet Despues_Leer still runs.
void FormaDisenoEtiqueta::Leer_Param()
{
    for (const QString& linea : Lee_Lineas_Etiqueta(Ruta_Archivo_Etiqueta(d->archivos.formato), true)) {
        for (QWidget* campo : d->campos) {
            const QString nombre = campo->objectName();
            if (!linea.startsWith(nombre)) continue;
            Asigna_Campo(campo, linea.mid(nombre.size() + 1));
            break;
        }
    }
    Despues_Leer();
}

// Validation comes first, so a refused field leaves the existing file as it was.
bool FormaDisenoEtiqueta::Genera_txt(const QString& archivo)
{
    if (!Valida_Campos()) return false;
    QString texto;
    for (QWidget* campo : d->campos) texto += campo->objectName() + QLatin1Char('=') + Valor_Campo(campo) + QStringLiteral("\r\n");
    return Graba_Archivo_Etiqueta(Ruta_Archivo_Etiqueta(archivo), texto);
}

void FormaDisenoEtiqueta::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Demo")) Imprime_Prueba();
    else if (clave == QLatin1String("Aceptar")) Genera_txt(d->archivos.formato);
    else if (clave == QLatin1String("Cancelar")) Cierra_Forma(this);
}

// The layout goes to disk first because the printing reads it from a file, not from the controls.
void FormaDisenoEtiqueta::Imprime_Prueba()
{
    const QString prueba = d->archivos.prueba;
    if (!Genera_txt(prueba)) return;
    const QString ruta = Ruta_Archivo_Etiqueta(prueba);
    const qint64 copias = Cantidad_Etiquetas(DEMO_CANTIDAD->text());
    // Even a text as short as "9e9" asks for 9000000000 labels, so the count is checked as 64 bits
    // before it is narrowed to int. The lower clamp below does the same for large negative counts.
    if (Etiquetas_Aceptadas(copias, prueba)) {
        // A copy, because Imprime_Etiqueta overwrites this argument with the name it actually
        // used.
        QString formato = prueba;
        // Below one label the printing itself sends one.
        Imprime_Etiqueta(d->archivos.codigo, DEMO_CBAR->text(), DEMO_DESCRIPCION->text(),
                         static_cast<int>(std::max<qint64>(copias, std::numeric_limits<int>::min())), formato);
        Muestra_Aviso(QStringLiteral("La configuración utilizada para la impresión de prueba NO se ha grabado, para "
                                     "confirmar los cambios, utilice el boton ACEPTAR"));
    } else {
        DEMO_CANTIDAD->setFocus();
    }
    // Reached whether the count was accepted or refused, so the test layout is removed either way.
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta))
        Muestra_Error(QStringLiteral("No se pudo eliminar el archivo: ") + ruta);
}

// The shared accept and cancel keys are tried first, then Alt+P for the test print. Setting tecla
// to 0 hands the caller a cleared key in place of the one pressed.
void FormaDisenoEtiqueta::Form_KeyDown(int& tecla, int shift)
{
    if (Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); })) return;
    if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("P")) {
        tecla = 0;
        Botones_ButtonClick(QStringLiteral("Demo"));
    }
}
