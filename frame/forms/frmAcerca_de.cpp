/*
 * Builds a frameless black dialog whose widgets are placed by hand, with no layout, and shows it
 * modally. The constructor paints the header picture, fills a lower panel with caption and value
 * pairs read from the running program, then puts a transparent button over drawn outlines.
 * Creation order matters, because Qt paints later siblings above earlier ones. A click, Alt+C and
 * Escape end in the same reject, after which Muestra_Acerca_de activates the main window again.
 */
#include "frame/forms/frmAcerca_de.h"

#include "frame/ui/Dialogos.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Places a control by its design position in twips.
void Coloca_Acerca(QWidget* control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(Pixeles(izquierda), Pixeles(arriba), Pixeles(ancho), Pixeles(alto));
}

// The size is a qreal because callers ask for fractions such as 9.75 and 6.75, which an integer
// point size would lose.
QFont Tahoma(qreal puntos)
{
    QFont fuente(QStringLiteral("Tahoma"));
    fuente.setPointSizeF(puntos);
    fuente.setBold(true);
    return fuente;
}

// Rectangles and lines are outlines only, as the design draws them; they never take a click.
QFrame* Figura(QWidget* padre, const QString& nombre, const QString& estilo)
{
    auto* figura = new QFrame(padre);
    figura->setObjectName(nombre);
    // The rule is tied to the object name set above, so one figure's border reaches no other
    // frame.
    figura->setStyleSheet(QStringLiteral("QFrame#") + nombre + QStringLiteral(" { ") + estilo + QStringLiteral(" }"));
    figura->setAttribute(Qt::WA_TransparentForMouseEvents);
    return figura;
}

QPixmap Arte_Cabecera(QSize tamano)
{
    QPixmap arte(tamano);
    QPainter p(&arte);
    QLinearGradient degradado(0, 0, tamano.width(), tamano.height());
    degradado.setColorAt(0, QColor(0x1c, 0x3a, 0x5e));
    degradado.setColorAt(1, Qt::black);
    // A new QPixmap holds undefined pixels, so the gradient must cover the whole rectangle before
    // the text is drawn.
    p.fillRect(arte.rect(), degradado);
    QFont fuente = Tahoma(28);
    p.setFont(fuente);
    p.setPen(Qt::white);
    p.drawText(arte.rect(), Qt::AlignCenter, Nombre_Producto());
    return arte;
}

}  // namespace

// Non-owning pointers: each widget belongs to its Qt parent, so destroying this struct deletes
// none of them.
struct frmAcerca_de::Privado {
    QLabel* lblTitle = nullptr;
    QLabel* Modulo = nullptr;
    QLabel* Titulo = nullptr;
    QLabel* Exe = nullptr;
    QPushButton* Cancel = nullptr;
};

frmAcerca_de::frmAcerca_de(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , d(std::make_unique<Privado>())
{
    setObjectName(QStringLiteral("frmAcerca_de"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    setFixedSize(Pixeles(7125), Pixeles(6030));
    setStyleSheet(QStringLiteral("QDialog#frmAcerca_de { background: black; }"));
    setAutoFillBackground(true);
    QPalette negro = palette();
    negro.setColor(QPalette::Window, Qt::black);
    negro.setColor(QPalette::WindowText, Qt::white);
    setPalette(negro);

    auto* Imagen = new QLabel(this);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    // The geometry comes first because the picture is drawn at the label's size. The label ends at
    // -60 + 2310 = 2250 while Frame begins at 2160; Frame is created later and so covers the
    // overlap across its own width.
    Coloca_Acerca(Imagen, 0, -60, 7170, 2310);
    Imagen->setPixmap(Arte_Cabecera(Imagen->size()));

    auto* Frame = new QFrame(this);
    Frame->setObjectName(QStringLiteral("Frame"));
    Coloca_Acerca(Frame, 2250, 2160, 4755, 3705);
    Frame->setAutoFillBackground(true);
    Frame->setPalette(negro);

    Coloca_Acerca(Figura(Frame, QStringLiteral("Shape1"), QStringLiteral("border: 1px solid grey;")), 90, 240, 4575, 375);
    Coloca_Acerca(Figura(Frame, QStringLiteral("Shape2"), QStringLiteral("border: 1px solid grey;")), 90, 600, 4575, 885);

    d->lblTitle = new QLabel(QStringLiteral("Sistema de control de ventas"), Frame);
    d->lblTitle->setObjectName(QStringLiteral("lblTitle"));
    Coloca_Acerca(d->lblTitle, 120, 300, 4515, 240);
    d->lblTitle->setAlignment(Qt::AlignCenter);
    d->lblTitle->setFont(Tahoma(9.75));
    d->lblTitle->setStyleSheet(QStringLiteral("color: white; background: black;"));

    // Caption and value pairs: the value label carries its caption as accessible name.
    QFont fuente_titulos = font();
    fuente_titulos.setPointSize(8);
    // Rows are 240 twips apart (captions at 690, 930 and 1170), each value 30 lower than its
    // caption. A caption ends at 150 + 855 = 1005, just before its value at 1020.
    auto par = [&](const char* nombre_titulo, const QString& titulo, const char* nombre_valor, int arriba_titulo,
                   int arriba_valor, const QString& valor) {
        auto* etiqueta = new QLabel(titulo, Frame);
        etiqueta->setObjectName(QLatin1String(nombre_titulo));
        etiqueta->setFont(fuente_titulos);
        etiqueta->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        Coloca_Acerca(etiqueta, 150, arriba_titulo, 855, 195);
        auto* valor_etiqueta = new QLabel(valor, Frame);
        valor_etiqueta->setObjectName(QLatin1String(nombre_valor));
        valor_etiqueta->setFont(Tahoma(6.75));
        valor_etiqueta->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        valor_etiqueta->setAccessibleName(titulo);
        Coloca_Acerca(valor_etiqueta, 1020, arriba_valor, 3615, 195);
        etiqueta->setBuddy(valor_etiqueta);
        return valor_etiqueta;
    };
    d->Modulo = par("lblModulo", QStringLiteral("Módulo"), "Modulo", 690, 720, Descripcion_Programa());
    d->Titulo = par("lblTitulo", QStringLiteral("Nombre"), "Titulo", 930, 960, Titulo_Programa());
    // completeBaseName drops only the last suffix: ventas.2.exe would show as ventas.2.
    d->Exe = par("lblExe", QStringLiteral("Ejecutable"), "Exe",
                 1170, 1200, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());

    d->lblTitle->setText(Nombre_Producto() + QStringLiteral("  Versión: ") + Formatea_Version(Version_Programa()));

    // The close control: a raised button drawn with a white outline and dark lines along its
    // bottom and right edges, the word at its right and an icon at its left.
    Coloca_Acerca(Figura(Frame, QStringLiteral("Shape3"), QStringLiteral("border: 2px solid white; background: transparent;")),
           3210, 3120, 1455, 480);
    Coloca_Acerca(Figura(Frame, QStringLiteral("Line1"), QStringLiteral("background: #404040;")), 3210, 3585, 1440, 30);
    Coloca_Acerca(Figura(Frame, QStringLiteral("Line2"), QStringLiteral("background: #404040;")), 4650, 3120, 30, 470);
    Coloca_Acerca(Figura(Frame, QStringLiteral("Line3"), QStringLiteral("background: white;")), 3840, 3510, 120, 15);

    // Created after the figures so that it lies above them; being flat and transparent, it lets
    // them show through.
    d->Cancel = new QPushButton(QStringLiteral("Cancelar"), Frame);
    d->Cancel->setObjectName(QStringLiteral("Cancel"));
    Coloca_Acerca(d->Cancel, 3210, 3120, 1455, 495);
    d->Cancel->setFlat(true);
    // As the design's label, it takes no focus: Enter and the space bar never close the box.
    d->Cancel->setFocusPolicy(Qt::NoFocus);
    // A push button in a QDialog is auto-default from the start and Enter could press it even
    // without the focus, so the focus policy alone is not enough.
    d->Cancel->setAutoDefault(false);
    d->Cancel->setDefault(false);
    d->Cancel->setCursor(Qt::PointingHandCursor);
    d->Cancel->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: transparent; border: none; text-align: right; padding-right: 8px; }"));
    connect(d->Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* Image1 = new QLabel(Frame);
    Image1->setObjectName(QStringLiteral("Image1"));
    Coloca_Acerca(Image1, 3270, 3180, 360, 360);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(Image1->size()));
    // The icon lies above the button, so without this a click on it would not reach the button.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The key is set to 0 to consume it before the box closes.
    Instala_Vista_Previa(this, [this](int& tecla, int shift) {
        if (Traduce_Tecla_Alt(tecla, shift) == QLatin1String("C") || Es_Escape(tecla, shift)) {
            tecla = 0;
            reject();
        }
    });

    // Centred on the screen, wherever the main window stands.
    const QScreen* pantalla = parent ? parent->screen() : screen();
    if (pantalla) {
        // The origin is added because a second screen need not start at 0: a box 475 wide on a
        // 1920-wide screen starting at x 1920 goes to 1920 + 1445 / 2 = 2642.
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// Defined here, where Privado is complete, because unique_ptr needs the full type to delete it.
frmAcerca_de::~frmAcerca_de() = default;

void Muestra_Acerca_de(QWidget* principal)
{
    // The box lives on the stack and is destroyed on return; principal may be null.
    frmAcerca_de acerca(principal);
    Dialogos().Ejecuta_Modal(acerca);
    if (principal) principal->activateWindow();
}
