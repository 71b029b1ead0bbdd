#include "labels/manETIQUETA_OTRAS.h"

#include "frame/ui/Entradas.h"
#include "frame/ui/Posicion.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "labels/Etiquetas.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr char16_t Imagen_Control = 0x2400;  // the control pictures: U+2400 + code, DEL at U+2421
constexpr char16_t Imagen_Borrar = 0x2421;

// A character of the file as the text box shows it.
QChar A_Pantalla(QChar c)
{
    if (c.unicode() < 0x20) return QChar(static_cast<char16_t>(Imagen_Control + c.unicode()));
    if (c.unicode() == 0x7f) return QChar(Imagen_Borrar);
    return c;
}

QString A_Pantalla(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) c = A_Pantalla(c);
    return r;
}

QString A_Archivo(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() >= Imagen_Control && c.unicode() < Imagen_Control + 0x20) r += QChar(static_cast<char16_t>(c.unicode() - Imagen_Control));
        else if (c.unicode() == Imagen_Borrar) r += QChar(0x7f);
        // A line break typed inside a line (Shift+Enter) is a line break of the file.
        else if (c == QChar::LineSeparator) r += QStringLiteral("\r\n");
        else r += c;
    }
    return r;
}

}  // namespace

manETIQUETA_OTRAS::manETIQUETA_OTRAS(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("manETIQUETA_OTRAS"));
    setWindowTitle(QStringLiteral("Diseño etiqueta OTRAS IMPRESORAS"));

    Opciones = new QToolBar(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    Agrega_Boton(Opciones, QStringLiteral("cmdADD"), QStringLiteral("&Agregar CHR  ->"));
    connect(Opciones, &QToolBar::actionTriggered, this, [this] { Agrega_Caracter(); });
    Caracter = new QLineEdit(this);
    Caracter->setObjectName(QStringLiteral("Caracter"));
    Caracter->setAccessibleName(QStringLiteral("Caracter"));
    Limita_Largo(Caracter, 10);
    Configura_Digitos(Caracter);
    Selecciona_Al_Entrar(Caracter);

    Archivo = new QPlainTextEdit(this);
    Archivo->setObjectName(QStringLiteral("Archivo"));
    Archivo->setAccessibleName(QStringLiteral("Archivo"));
    Archivo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A tab reaches the template only by its code, as the other control characters.
    Archivo->setTabChangesFocus(true);
    Archivo->setMinimumSize(Pixeles(6600), Pixeles(2000));

    Opciones2 = new QToolBar(this);
    Opciones2->setObjectName(QStringLiteral("Opciones2"));
    Agrega_Boton(Opciones2, QStringLiteral("cmdGENERAR"), QStringLiteral("Genera&r archivo"));
    connect(Opciones2, &QToolBar::actionTriggered, this, [this] { Genera_Archivo(); });

    auto* notas = new QGridLayout;
    notas->setVerticalSpacing(0);
    const char* valores[] = {"<DESCRIPCION>", "<PRECIO>", "<COD_BARRA>", "<CANTIDAD>"};
    const char* descripciones[] = {"= Información del producto", "= Valor numérico del precio",
                                   "= Código de barras del producto", "= Cantidad de etiquetas a imprimir"};
    for (int i = 0; i < 4; ++i) {
        auto* valor = new QLabel(QLatin1String(valores[i]), this);
        valor->setObjectName(QStringLiteral("lblNOTA_VALOR"));
        valor->setProperty("Index", i);
        QFont negrita(QStringLiteral("Tahoma"));
        negrita.setPointSizeF(8.25);
        negrita.setBold(true);
        valor->setFont(negrita);
        auto* descripcion = new QLabel(QString::fromUtf8(descripciones[i]), this);
        descripcion->setObjectName(QStringLiteral("lblNOTA_DESC"));
        descripcion->setProperty("Index", i);
        QFont normal(QStringLiteral("Tahoma"));
        normal.setPointSizeF(8.25);
        descripcion->setFont(normal);
        notas->addWidget(valor, i, 0);
        notas->addWidget(descripcion, i, 1);
    }

    auto* capa = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Opciones);
    arriba->addWidget(Caracter);
    arriba->addStretch();
    capa->addLayout(arriba);
    capa->addWidget(Archivo, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addLayout(notas);
    abajo->addStretch();
    abajo->addWidget(Opciones2, 0, Qt::AlignBottom);
    capa->addLayout(abajo);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    Instala_Vista_Previa(this, [this](int& tecla, int shift) { Form_KeyDown(tecla, shift); });
}

bool manETIQUETA_OTRAS::event(QEvent* evento)
{
    if (evento->type() == QEvent::ParentChange) Marco_Fijo(this);
    return QWidget::event(evento);
}

void manETIQUETA_OTRAS::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (cargada_) return;
    cargada_ = true;
    ruta_ = Ruta_Archivo_Etiqueta(QStringLiteral("Otra_Impresora_CB.txt"));
    Lee_Plantilla();
}

void manETIQUETA_OTRAS::Lee_Plantilla()
{
    QString texto;
    for (const QString& linea : Lee_Lineas_Etiqueta(ruta_, false)) texto += A_Pantalla(linea) + QLatin1Char('\n');
    Archivo->setPlainText(texto);
}

void manETIQUETA_OTRAS::Agrega_Caracter()
{
    const QString numero = Caracter->text().trimmed();
    if (numero.isEmpty()) {
        Muestra_Error(QStringLiteral("Ingrese el numero de caracter que desea asignar."));
        Caracter->setFocus();
        return;
    }
    // The file holds bytes: a code beyond one byte names no character of it.
    bool es_numero = false;
    const qlonglong codigo = numero.toLongLong(&es_numero);
    if (!es_numero || codigo > 255) {
        Muestra_Error(QStringLiteral("Ingrese un numero de caracter entre 0 y 255."));
        Caracter->setFocus();
        return;
    }
    QTextCursor cursor = Archivo->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(A_Pantalla(QChar(static_cast<char16_t>(codigo)))));
    Archivo->setTextCursor(cursor);
}

void manETIQUETA_OTRAS::Genera_Archivo()
{
    // The blocks' own text: the document's plain text would turn a no-break space into a blank.
    QString texto;
    for (QTextBlock bloque = Archivo->document()->begin(); bloque.isValid(); bloque = bloque.next()) {
        if (bloque != Archivo->document()->begin()) texto += QStringLiteral("\r\n");
        texto += A_Archivo(bloque.text());
    }
    Graba_Archivo_Etiqueta(ruta_, texto + QStringLiteral("\r\n"));
}

void manETIQUETA_OTRAS::Form_KeyDown(int& tecla, int shift)
{
    const QString letra = Traduce_Tecla_Alt(tecla, shift);
    if (letra == QLatin1String("A")) {
        tecla = 0;
        Agrega_Caracter();
    } else if (letra == QLatin1String("R")) {
        tecla = 0;
        Genera_Archivo();
    } else if (Es_Escape(tecla, shift)) {
        tecla = 0;
        Cierra_Forma(this);
    }
}
