#include "frame/ui/FuenteRich.h"

#include "frame/ui/Dialogos.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The sixteen colours the effects group of the font dialog offers.
struct Color_Base {
    const char* nombre;
    QRgb rgb;
};
constexpr Color_Base Colores_Base[] = {
    {"Negro", 0x000000},      {"Granate", 0x800000}, {"Verde", 0x008000},       {"Verde oliva", 0x808000},
    {"Azul marino", 0x000080}, {"Morado", 0x800080},  {"Verde azulado", 0x008080}, {"Gris", 0x808080},
    {"Plateado", 0xC0C0C0},    {"Rojo", 0xFF0000},    {"Verde lima", 0x00FF00},    {"Amarillo", 0xFFFF00},
    {"Azul", 0x0000FF},        {"Fucsia", 0xFF00FF},  {"Aguamarina", 0x00FFFF},    {"Blanco", 0xFFFFFF},
};

QIcon Muestra_Color(const QColor& color)
{
    QPixmap muestra(16, 12);
    muestra.fill(color);
    return QIcon(muestra);
}

// Qt's font dialog with the colour of the effects group added below it: one dialog, accepted or
// cancelled as a whole, as the common font dialog is.
class DialogoFuente final : public QDialog {
public:
    DialogoFuente(QWidget* padre, const QFont& fuente, const QColor& color, bool con_color)
        : QDialog(padre)
    {
        setObjectName(QStringLiteral("CDialog"));
        setWindowTitle(QStringLiteral("Fuente"));
        auto* columna = new QVBoxLayout(this);

        fuentes_ = new QFontDialog(this);
        fuentes_->setObjectName(QStringLiteral("Fuentes"));
        fuentes_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        fuentes_->setWindowFlags(Qt::Widget);
        fuentes_->setCurrentFont(fuente);
        // Esc inside the embedded dialog closes it alone; the whole dialog follows it.
        connect(fuentes_, &QDialog::rejected, this, &QDialog::reject);
        connect(fuentes_, &QDialog::accepted, this, &QDialog::accept);
        columna->addWidget(fuentes_);

        if (con_color) {
            auto* fila = new QHBoxLayout;
            auto* lblColor = new QLabel(QStringLiteral("&Color:"), this);
            lblColor->setObjectName(QStringLiteral("lblColor"));
            color_ = new QComboBox(this);
            color_->setObjectName(QStringLiteral("Color"));
            for (const Color_Base& c : Colores_Base)
                color_->addItem(Muestra_Color(QColor(c.rgb)), QString::fromUtf8(c.nombre), QColor(c.rgb));
            int actual = color_->findData(color.toRgb());
            if (actual < 0) {
                // The selection's own colour stays on offer, so accepting keeps it.
                color_->addItem(Muestra_Color(color), QStringLiteral("Personalizado"), color.toRgb());
                actual = color_->count() - 1;
            }
            color_->setCurrentIndex(actual);
            lblColor->setBuddy(color_);
            fila->addWidget(lblColor);
            fila->addWidget(color_, 1);
            columna->addLayout(fila);
        }

        auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
        botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
        connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
        columna->addWidget(botones);
    }

    QFont Fuente() const { return fuentes_->currentFont(); }
    bool Con_Color() const { return color_ != nullptr; }
    QColor Color() const { return color_ ? color_->currentData().value<QColor>() : QColor(); }

private:
    QFontDialog* fuentes_ = nullptr;
    QComboBox* color_ = nullptr;
};

// The format the dialog starts from: that of the first selected character (of the insertion point
// without a selection), completed with the box's own font.
QTextCharFormat Formato_Inicial(const QTextEdit* caja, const QTextCursor& cursor)
{
    if (!cursor.hasSelection()) return cursor.charFormat();
    QTextCursor primero(caja->document());
    primero.setPosition(cursor.selectionStart() + 1);
    return primero.charFormat();
}

QString Pregunta_Alineacion(QWidget* propietario)
{
    QInputDialog pregunta(propietario);
    pregunta.setObjectName(QStringLiteral("Alineacion"));
    pregunta.setWindowTitle(QStringLiteral("Alineación"));
    pregunta.setInputMode(QInputDialog::TextInput);
    pregunta.setLabelText(QStringLiteral("Seleccione la alineación de la línea:\n     0 = Izquierda.\n"
                                         "     1 = Derecha.\n     2 = Centrado."));
    pregunta.setTextValue(QStringLiteral("0"));
    pregunta.setOkButtonText(QStringLiteral("Aceptar"));
    pregunta.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling gives an empty answer, as an input box does.
    if (Dialogos().Ejecuta_Modal(pregunta) != QDialog::Accepted) return {};
    return pregunta.textValue();
}

}  // namespace

void Asigna_Fuente_Rich(QTextEdit* caja, int banderas, bool pide_alineacion)
{
    if (!caja) return;
    QTextCursor cursor = caja->textCursor();
    const QTextCharFormat formato = Formato_Inicial(caja, cursor);
    const QFont inicial = formato.font().resolve(caja->document()->defaultFont());
    const QColor color = formato.hasProperty(QTextFormat::ForegroundBrush) ? formato.foreground().color()
                                                                          : caja->palette().color(QPalette::Text);

    DialogoFuente dialogo(caja->window(), inicial, color, (banderas & Fuente_Efectos) != 0);
    if (Dialogos().Ejecuta_Modal(dialogo) != QDialog::Accepted) return;

    const QFont fuente = dialogo.Fuente();
    QTextCharFormat cambio;
    cambio.setFontFamilies(QStringList{fuente.family()});
    if (fuente.pointSizeF() > 0) cambio.setFontPointSize(fuente.pointSizeF());
    cambio.setFontWeight(fuente.bold() ? QFont::Bold : QFont::Normal);
    cambio.setFontItalic(fuente.italic());
    cambio.setFontStrikeOut(fuente.strikeOut());
    cambio.setFontUnderline(fuente.underline());
    if (dialogo.Con_Color()) cambio.setForeground(dialogo.Color());
    cursor.mergeCharFormat(cambio);
    caja->setTextCursor(cursor);

    if (!pide_alineacion) return;
    QString respuesta;
    do {
        respuesta = Pregunta_Alineacion(caja->window());
    } while (!respuesta.isEmpty() && respuesta != QLatin1String("0") && respuesta != QLatin1String("1")
             && respuesta != QLatin1String("2"));
    if (respuesta.isEmpty()) return;
    QTextBlockFormat bloque;
    bloque.setAlignment(respuesta == QLatin1String("0")   ? Qt::AlignLeft
                        : respuesta == QLatin1String("1") ? Qt::AlignRight
                                                          : Qt::AlignHCenter);
    cursor.mergeBlockFormat(bloque);
    caja->setTextCursor(cursor);
}

bool Atiende_Clic_Fuente_Rich(QTextEdit* caja, QObject* objeto, QEvent* evento)
{
    if (!caja || objeto != caja->viewport() || evento->type() != QEvent::MouseButtonPress
        || static_cast<QMouseEvent*>(evento)->button() != Qt::RightButton)
        return false;
    if (!caja->isReadOnly()) Asigna_Fuente_Rich(caja, 65795, true);
    return true;
}
