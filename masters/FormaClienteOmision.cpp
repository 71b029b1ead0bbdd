/*
 * Builds and runs an editor for one row per company, whose columns a derived class declares by
 * adding controls. Each added control is recorded in campos, and that list drives the Select, the
 * display, the empty state and the save, so a new column needs no SQL of its own. Placement is
 * recorded in twips and scaled later to the fonts. Code boxes also look up a description whenever
 * their text changes, through the result set that the row is read from. After a successful save
 * Lee_Variables is called, so that the program-wide values can follow the row.
 */
#include "masters/FormaClienteOmision.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>
#include <cmath>

// Lee_Omision writes these through the pointers it is given; one left out of its list keeps its
// former value.
QString Omision_EXENTO_IVA;
QString Omision_IVA_EN_PRECIO;
QString Omision_DESCUENTO_CLIENTE;
QString Omision_CODIGO_MONEDA;
QString Omision_CODIGO_NIVEL_PRECIO;
QString Omision_PAGA_EN_CHEQUES;

namespace {

// The Select of the row's columns, one line each, as the batch shows them.
void Agrega_Seleccion(const QString& tabla, const QStringList& columnas)
{
    // Only gathers lines; the caller sends them with its Where. For columns A and B the lines are
    // "Select A", ", B" and "From" with the table, so the list must not be empty.
    for (int i = 0; i < columnas.size(); ++i)
        Agrega_SQL((i == 0 ? QStringLiteral("Select ") : QStringLiteral("     , ")) + columnas[i]);
    Agrega_SQL(QStringLiteral("  From ") + tabla);
}

}  // namespace

// The place of a pair in columnas is also its place in the Select, so value i + 1 of the result
// belongs to variable i. Without a row each listed variable is emptied instead of skipped.
void Lee_Omision(const QString& tabla, const std::vector<std::pair<const char*, QString*>>& columnas)
{
    QStringList nombres;
    for (const auto& [columna, variable] : columnas) nombres << QLatin1String(columna);
    Agrega_Seleccion(tabla, nombres);
    const bool hay_fila = Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa());
    for (size_t i = 0; i < columnas.size(); ++i)
        *columnas[i].second = hay_fila ? Formatea_Campo(static_cast<int>(i) + 1) : QString();
}

// The widgets are children of the form, which deletes them; the pointers kept here own nothing. A
// code box has an entry in both campos and codigos, tied by the index codigo, so entries must not
// be removed or reordered once added.
struct FormaClienteOmision::Privado {
    QString tabla;
    // The row's columns in the order added: the control of each, and the items of a list.
    struct Campo {
        QString columna;
        QWidget* control = nullptr;
        QStringList elementos;
        int decimales = -1;  // a number box's decimals; -1 for the other controls
        int codigo = -1;     // the index of a code box
    };
    std::vector<Campo> campos;
    // The code boxes: the box, its caption, its description, its list picture, its look-up and its list.
    struct Codigo {
        QLineEdit* caja = nullptr;
        QLabel* etiqueta = nullptr;
        QLabel* descripcion = nullptr;
        QLabel* imagen = nullptr;
        QString consulta;
        Elige_Codigo lista;
    };
    std::vector<Codigo> codigos;
    std::vector<QWidget*> requeridos;
    // The design of each control in twips; a caption's width is what its text needs.
    struct Diseno {
        QWidget* control;
        QRect twips;
        bool leyenda;
    };
    std::vector<Diseno> diseno;
    QSize tamano;  // the form's, in twips

    // Keeps the design in twips besides placing the control. Alinea_Controles starts from these
    // figures and not from the current geometry, so running it twice does not enlarge the form
    // twice.
    void Coloca(QWidget* control, int izquierda, int arriba, int ancho, int alto, bool leyenda = false)
    {
        diseno.push_back({control, QRect(izquierda, arriba, ancho, alto), leyenda});
        control->setGeometry(Pixeles(izquierda), Pixeles(arriba), Pixeles(ancho), Pixeles(alto));
    }
};

FormaClienteOmision::FormaClienteOmision(const QString& nombre, const QString& tabla, int ancho, int alto, QWidget* parent)
    : FormaEditor(parent), d(std::make_unique<Privado>())
{
    d->tabla = tabla;
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Características en nuevos clientes"));
    // Closing the form also destroys it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    d->tamano = QSize(ancho, alto);
    setFixedSize(Pixeles(ancho), Pixeles(alto));
    // The preview hands keys to Form_KeyDown by reference, so the handler can change the key.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

FormaClienteOmision::~FormaClienteOmision() = default;

// ---------------------------------------------------------------------------------------------
// Controls

QLabel* FormaClienteOmision::Agrega_Etiqueta(const QString& nombre, const QString& texto, QWidget* campo, int izquierda,
                                             int arriba, int ancho)
{
    auto* lbl = new QLabel(texto, this);
    lbl->setObjectName(nombre);
    lbl->setBuddy(campo);
    lbl->setAutoFillBackground(true);
    QPalette p = lbl->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    p.setColor(QPalette::WindowText, p.color(QPalette::Base));
    lbl->setPalette(p);
    // A caption ends where its field begins.
    int alto = 195;
    for (const Privado::Diseno& c : d->diseno)
        if (c.control == campo && c.twips.top() > arriba) alto = std::min(alto, c.twips.top() - arriba);
    d->Coloca(lbl, izquierda, arriba, ancho, alto, true);
    return lbl;
}

void FormaClienteOmision::Agrega_Titulo(const QString& nombre, const QString& texto, int izquierda, int ancho,
                                        int regla_desde, int regla_hasta)
{
    auto* lbl = new QLabel(texto, this);
    lbl->setObjectName(nombre);
    d->Coloca(lbl, izquierda, 90, ancho, 195, true);
    auto* regla = new QFrame(this);
    regla->setFrameShape(QFrame::HLine);
    regla->setFrameShadow(QFrame::Sunken);
    // A height under 100 marks this as a rule for Alinea_Controles, which then leaves its
    // thickness unscaled.
    d->Coloca(regla, regla_desde, 300, regla_hasta - regla_desde, 45);
}

QComboBox* FormaClienteOmision::Agrega_Combo(const char* columna, const char* etiqueta, const QStringList& elementos,
                                             int izquierda, int arriba_etiqueta, int ancho_etiqueta, int arriba, int ancho)
{
    auto* combo = new QComboBox(this);
    const QString nombre = QLatin1String(columna);
    combo->setObjectName(nombre);
    combo->setEditable(false);
    d->Coloca(combo, izquierda, arriba, ancho, 315);
    Agrega_Etiqueta(QStringLiteral("lbl") + nombre, QString::fromUtf8(etiqueta), combo, izquierda, arriba_etiqueta, ancho_etiqueta);
    // The combo itself is still empty here: its items wait in campos until Define_campos loads
    // them. The two -1 values mean neither a number nor a code box.
    d->campos.push_back({nombre, combo, elementos, -1, -1});
    return combo;
}

QLineEdit* FormaClienteOmision::Agrega_Numero(const char* columna, const char* etiqueta, const Opciones_Numero& opciones,
                                              int largo, int izquierda, int arriba_etiqueta, int arriba, int ancho)
{
    auto* caja = new QLineEdit(this);
    const QString nombre = QLatin1String(columna);
    caja->setObjectName(nombre);
    caja->setFrame(false);
    caja->setMaxLength(largo);
    caja->setAlignment(Qt::AlignRight);
    Configura_Numero(caja, opciones);
    d->Coloca(caja, izquierda, arriba, ancho, 255);
    Agrega_Etiqueta(QStringLiteral("lbl") + nombre, QString::fromUtf8(etiqueta), caja, izquierda, arriba_etiqueta, ancho);
    // Zero decimals or more is what makes Estado_Inicial and Graba treat the box as a number, so a
    // whole-number box must pass 0 and not a negative value.
    d->campos.push_back({nombre, caja, {}, opciones.decimales, -1});
    return caja;
}

QLineEdit* FormaClienteOmision::Agrega_Codigo(const char* columna, const char* etiqueta, const char* consulta,
                                              Elige_Codigo lista, int izquierda,
                                              int arriba_etiqueta, int ancho_etiqueta, int arriba, int alto,
                                              int izquierda_descripcion, int ancho_descripcion)
{
    const QString nombre = QLatin1String(columna);
    // The index is taken before the entry is added, so it equals the entry's place in codigos. The
    // picture, the campos entry and the signal below all carry it.
    const int indice = static_cast<int>(d->codigos.size());
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setFrame(false);
    caja->setMaxLength(5);
    Teclea_Mayusculas(caja, true);
    caja->installEventFilter(this);
    // The box ends where its description starts: from 120 with a description at 900, it is 780
    // wide.
    d->Coloca(caja, izquierda, arriba, izquierda_descripcion - izquierda, alto);
    auto* des = new QLabel(this);
    des->setObjectName(QStringLiteral("des") + nombre);
    // Descriptions come from the database; as plain text, one holding "<b>" is shown literally and
    // not as markup.
    des->setTextFormat(Qt::PlainText);
    des->setAutoFillBackground(true);
    QPalette p = des->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    des->setPalette(p);
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    des->setFont(letra);
    des->installEventFilter(this);
    d->Coloca(des, izquierda_descripcion, arriba, ancho_descripcion, alto);
    QLabel* lbl = Agrega_Etiqueta(QStringLiteral("lbl") + nombre, QString::fromUtf8(etiqueta), caja, izquierda, arriba_etiqueta,
                                  ancho_etiqueta);
    lbl->installEventFilter(this);
    QLabel* imagen = Nueva_Imagen_Lista(this, indice);
    imagen->installEventFilter(this);
    d->codigos.push_back({caja, lbl, des, imagen, QString::fromUtf8(consulta), std::move(lista)});
    d->campos.push_back({nombre, caja, {}, -1, indice});
    // Connected after the entry is in codigos, because Busca_Descripcion reads it by index. From
    // here on typing, picking from the list and loading the row refresh the description by the
    // same path.
    connect(caja, &QLineEdit::textChanged, this, [this, indice] { Busca_Descripcion(indice); });
    return caja;
}

void FormaClienteOmision::Coloca_Botones(int izquierda, int arriba, int ancho)
{
    // Botones is placed on the next line, so the bar has to be created first.
    Crea_Botones([this](const QString& clave) { Botones_ButtonClick(clave); });
    d->Coloca(Botones, izquierda, arriba, ancho, 330);
}

void FormaClienteOmision::Requeridos(std::vector<QWidget*> controles) { d->requeridos = std::move(controles); }

// ---------------------------------------------------------------------------------------------
// Loading and reading

void FormaClienteOmision::Define_campos()
{
    for (const Privado::Campo& c : d->campos) {
        auto* combo = qobject_cast<QComboBox*>(c.control);
        if (!combo) continue;
        // Filling the list is not a choice by the user, so the combo's signals are held back
        // meanwhile.
        QSignalBlocker bloqueo(combo);
        combo->clear();
        combo->addItems(c.elementos);
        // Adding items to an empty combo selects the first one; -1 takes that back, so a missing
        // value does not look like a chosen one.
        combo->setCurrentIndex(-1);
    }
}

void FormaClienteOmision::Alinea_Controles()
{
    // The design grows as the fonts need, the same in every part so that nothing meets: every
    // caption whole, every control as high as its text, and Aceptar/Cancelar inside the form.
    double ancho = 1, alto = 1;
    for (const Privado::Diseno& c : d->diseno) {
        // The bar keeps its own height below the fields; a rule is no text.
        if (c.control == Botones || c.twips.height() < 100) continue;
        const QSize pista = c.control->sizeHint();
        if (c.leyenda) ancho = std::max(ancho, pista.width() / double(std::max(1, Pixeles(c.twips.width()))));
        alto = std::max(alto, pista.height() / double(std::max(1, Pixeles(c.twips.height()))));
    }
    // Rounds up in twips, so a scaled caption does not lose a fraction of the room its text needs.
    const auto escala = [](int twips, double factor) { return Pixeles(static_cast<int>(std::ceil(twips * factor))); };
    QRect ocupado;
    for (const Privado::Diseno& c : d->diseno) {
        QRect g(escala(c.twips.x(), ancho), escala(c.twips.y(), alto), escala(c.twips.width(), ancho),
                c.twips.height() < 100 ? Pixeles(c.twips.height()) : escala(c.twips.height(), alto));
        // The bar was left out of the factors, so it may need more than its scaled size; it grows
        // on its own here.
        if (c.control == Botones) g.setSize(g.size().expandedTo(Botones->sizeHint()));
        c.control->setGeometry(g);
        ocupado |= g;
    }
    // The scaled design size is the minimum. The form grows beyond it when a control, such as the
    // enlarged bar, reaches further, with a margin of 60 twips.
    setFixedSize(QSize(escala(d->tamano.width(), ancho), escala(d->tamano.height(), alto))
                     .expandedTo(QSize(ocupado.right() + Pixeles(60), ocupado.bottom() + Pixeles(60))));
    // The pictures are placed from their captions, so they wait until the captions have their
    // final geometry.
    for (const Privado::Codigo& c : d->codigos) {
        Coloca_CONLIS(c.etiqueta, c.imagen);
        c.imagen->raise();
    }
}

void FormaClienteOmision::Estado_Inicial()
{
    for (const Privado::Campo& c : d->campos) {
        if (auto* combo = qobject_cast<QComboBox*>(c.control)) {
            QSignalBlocker bloqueo(combo);
            combo->setCurrentIndex(-1);
        } else if (auto* caja = qobject_cast<QLineEdit*>(c.control)) {
            // A box with 2 decimals shows "0.00" and one with none "0"; text and code boxes,
            // marked -1, are emptied. Clearing a code box that held text also clears its
            // description, through its signal.
            if (c.decimales < 0) caja->clear();
            else caja->setText(c.decimales > 0 ? QStringLiteral("0.") + QString(c.decimales, QLatin1Char('0')) : QStringLiteral("0"));
        }
    }
}

void FormaClienteOmision::Leer_Param()
{
    QStringList columnas;
    for (const Privado::Campo& c : d->campos) columnas << c.columna;
    Agrega_Seleccion(d->tabla, columnas);
    // With no row, or a failed read, this leaves before touching a control, and Despues_Leer does
    // not run.
    if (!Abre_Consulta(QStringLiteral(" Where CODIGO_EMPRESA = ") + Literal_Empresa())) return;
    // Every value is taken before any code is shown: showing a code runs its description query,
    // which replaces the shared result set.
    QStringList valores;
    for (int i = 1; i <= columnas.size(); ++i) valores << Formatea_Campo(i);
    for (size_t i = 0; i < d->campos.size(); ++i) {
        const Privado::Campo& c = d->campos[i];
        const QString& valor = valores[static_cast<int>(i)];
        if (auto* combo = qobject_cast<QComboBox*>(c.control)) Selecciona_Combo(combo, valor.trimmed(), true);
        else if (c.codigo < 0) static_cast<QLineEdit*>(c.control)->setText(valor);
        // Kept aside in the box's tag until every other value is shown.
        else c.control->setProperty("Tag", valor);
    }
    // From here each box may run its description query, so nothing below may read the row's result
    // set again.
    for (size_t i = 0; i < d->codigos.size(); ++i) {
        QLineEdit* caja = d->codigos[i].caja;
        // Codes are char columns: their padding is no part of what the user typed.
        QString codigo = caja->property("Tag").toString();
        while (codigo.endsWith(QLatin1Char(' '))) codigo.chop(1);
        // setText signals only when the text differs. An equal code would keep the description
        // found for the former company, hence the direct call.
        if (caja->text() == codigo) Busca_Descripcion(static_cast<int>(i));  // the company may have changed
        else caja->setText(codigo);
    }
    Despues_Leer();
}

// ---------------------------------------------------------------------------------------------
// Code boxes

void FormaClienteOmision::Busca_Descripcion(int indice)
{
    const Privado::Codigo& c = d->codigos[static_cast<size_t>(indice)];
    const QString codigo = c.caja->text();
    // An empty code names nothing, so the description is cleared without a query.
    if (codigo.isEmpty()) {
        c.descripcion->clear();
        return;
    }
    // Bound values: a code being typed may hold anything, and only the save warns about it.
    const bool hay = Abre_Consulta_Parametros(c.consulta, {Empresa_Actual(), codigo});
    // A code that is unknown or half typed, or a failed query, leaves the description blank, so no
    // text from the previous code remains.
    c.descripcion->setText(hay ? Formatea_Campo(1) : QString());
}

void FormaClienteOmision::CONLIS_DblClick(int indice)
{
    // An index outside the boxes added is ignored, since the method is public and the index comes
    // from the caller.
    if (indice < 0 || indice >= static_cast<int>(d->codigos.size())) return;
    const Privado::Codigo& c = d->codigos[static_cast<size_t>(indice)];
    // The list's chooser only pushes and pops for this exchange.
    Intercambio intercambio;
    QStringList valores;
    // Cancelling the list, or accepting it without a value, leaves the box as it was.
    if (!c.lista(this, valores) || valores.isEmpty()) return;
    QString codigo = valores.first();
    while (codigo.endsWith(QLatin1Char(' '))) codigo.chop(1);
    // The description follows through textChanged; no look-up is needed here.
    c.caja->setText(codigo);
}

bool FormaClienteOmision::eventFilter(QObject* objeto, QEvent* evento)
{
    const auto tipo = evento->type();
    // Every event of the watched widgets passes here, so the other types leave before the search
    // through the boxes.
    if (tipo != QEvent::MouseButtonDblClick && tipo != QEvent::KeyPress) return false;
    for (size_t i = 0; i < d->codigos.size(); ++i) {
        const Privado::Codigo& c = d->codigos[i];
        if (tipo == QEvent::MouseButtonDblClick
            && (objeto == c.caja || objeto == c.descripcion || objeto == c.etiqueta || objeto == c.imagen)) {
            CONLIS_DblClick(static_cast<int>(i));
            // True ends the event here: the box does not also select a word on the double click.
            return true;
        }
        if (tipo == QEvent::KeyPress && objeto == c.caja) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Bit 1 of the state is Shift; with it held, F4 goes on to the box like any other key.
            if (Codigo_Tecla_Evento(tecla) == Tecla_F4 && !(Estado_Shift_Evento(tecla) & 1)) {
                CONLIS_DblClick(static_cast<int>(i));
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Keys and saving

void FormaClienteOmision::Form_KeyDown(int& tecla, int shift)
{
    // Keys end in Botones_ButtonClick as the buttons do, so both follow one path for saving and
    // closing.
    Teclas_Aceptar_Cancelar(tecla, shift, this, [this](const QString& clave) { Botones_ButtonClick(clave); });
}

void FormaClienteOmision::Botones_ButtonClick(const QString& clave)
{
    if (clave == QLatin1String("Cancelar")) {
        Cierra_Forma(this);
        return;
    }
    if (clave != QLatin1String("Aceptar")) return;
    // The program-wide copy is read again only after a successful save; otherwise it keeps its
    // values and the form stays open for correction.
    if (Graba()) Lee_Variables();
}

bool FormaClienteOmision::Graba()
{
    for (QWidget* control : d->requeridos) {
        QString mensaje;
        // True from Valida_Requerido means the control failed. The first failure stops the save
        // before any SQL is gathered.
        if (Valida_Requerido(control, nullptr, 0, false, mensaje, false)) return false;
    }
    // Each column with its value: lists by their code, numbers without separators, codes as typed
    // (an empty one is Null).
    QStringList columnas{QStringLiteral("CODIGO_EMPRESA")}, valores{Literal_Empresa()};
    for (const Privado::Campo& c : d->campos) {
        columnas << c.columna;
        if (auto* combo = qobject_cast<QComboBox*>(c.control)) valores << Convierte_Texto_SQL(Extrae_Codigo(combo).trimmed());
        else if (c.decimales >= 0) valores << Convierte_Numero_SQL(static_cast<QLineEdit*>(c.control)->text());
        else valores << Convierte_Texto_SQL(static_cast<QLineEdit*>(c.control));
    }
    // One row per company: inserted the first time, changed afterwards, in one statement.
    Agrega_SQL(QStringLiteral("Insert Into ") + d->tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
               + QLatin1Char(')'));
    Agrega_SQL(QStringLiteral("Values (") + valores.first());
    for (int i = 1; i < valores.size(); ++i) Agrega_SQL(QStringLiteral("        , ") + valores[i]);
    Agrega_SQL(QStringLiteral("       )"));
    Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA) Do Update"));
    // Starts at 1 because the company is the conflict key and does not change. Excluded is the row
    // the Insert proposed, so the values are written only once in the statement. The padding to 22
    // only aligns the lines.
    for (int i = 1; i < columnas.size(); ++i)
        Agrega_SQL((i == 1 ? QStringLiteral("   Set ") : QStringLiteral("     , ")) + columnas[i].leftJustified(22)
                   + QStringLiteral(" = Excluded.") + columnas[i]);
    return Ejecuta_SQL(QString());
}
