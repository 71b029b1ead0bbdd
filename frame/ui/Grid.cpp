#include "frame/ui/Grid.h"

#include "frame/db/Decimal.h"
#include "frame/db/Literales.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Teclas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTime>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Rol_Version = Qt::UserRole + 1;
const char* const Propiedad_Vacio = "kvl_texto_vacio";

QColor Color_Paleta(QPalette::ColorRole rol, QPalette::ColorGroup grupo = QPalette::Active)
{
    return QGuiApplication::palette().color(grupo, rol);
}

bool Es_Editable(Tipo_Celda tipo)
{
    switch (tipo) {
    case Celda_Fecha:
    case Celda_Edicion:
    case Celda_Numero:
    case Celda_Mascara:
    case Celda_Hora:
    case Celda_Combo: return true;
    default: return false;
    }
}

// The width a column needs to draw a text of its cells whole: the text's advance rounded up (the
// view lays it out in fractions of a pixel, and elides what is wider even by a fraction), the item
// view's text margin on each side, and the grid line drawn at the cell's right end.
int Ancho_Texto(const QTableView* grid, const QString& texto)
{
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    return static_cast<int>(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(texto))) + margen + (grid->showGrid() ? 1 : 0);
}

// What a column's own cells (from 0) need beyond its kind: a frozen column holds its rows' titles
// whole, and a cell given a date in a column of another kind shows it whole. The first rows only,
// as a grid that lies on its side has few.
int Ancho_Celdas(const Grid& grid, int c)
{
    const int filas = std::min(grid.MaxRows(), 200);
    int ancho = 0;
    for (int f = 1; f <= filas; ++f) {
        QString texto;
        if (c < grid.Columnas_Congeladas()) {
            texto = grid.Celda_Texto(c + 1, f);
            while (!texto.isEmpty() && texto.back().isSpace()) texto.chop(1);
        } else if (grid.Formato(c + 1, f).tipo == Celda_Fecha) {
            texto = QStringLiteral("00/00/0000");
        }
        if (!texto.isEmpty()) ancho = std::max(ancho, Ancho_Texto(&grid, texto));
    }
    return ancho;
}

// The text of a number cell: fixed decimals and, when asked, thousands separators. A text that
// is not a number leaves the cell empty, as the cell could not hold it.
QString Formatea_Numero_Celda(const QString& texto, const Formato_Celda& f)
{
    const QString limpio = texto.trimmed();
    Decimal d;
    if (limpio.isEmpty() || !Lee_Decimal(limpio, d)) return {};
    QString patron = f.separador_miles ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (f.decimales > 0) patron += QLatin1Char('.') + QString(f.decimales, QLatin1Char('0'));
    return Formatea_Texto_Numero(limpio, patron);
}

bool Dentro_Limites(const QString& texto, const Formato_Celda& f)
{
    Decimal valor, limite;
    if (!Lee_Decimal(texto, valor)) return true;
    if (Lee_Decimal(f.minimo, limite) && valor < limite) return false;
    if (Lee_Decimal(f.maximo, limite) && valor > limite) return false;
    return true;
}

QString Formatea_Fecha_Celda(const QDate& fecha, bool dia_primero)
{
    return fecha.toString(dia_primero ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

// A 24-hour time without seconds, from 00:00 to 23:59.
QString Lee_Hora_Celda(QString texto)
{
    texto.remove(QLatin1Char('_'));
    texto.remove(QLatin1Char(' '));
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return {};
    const QTime hora(m.captured(1).toInt(), m.captured(2).toInt());
    return hora.isValid() ? hora.toString(QStringLiteral("HH:mm")) : QString();
}

// The grid's edit masks in the notation of our line editor.
QString Mascara_Editor(const QString& mascara)
{
    static const QString especiales = QStringLiteral("AaNnXx90Dd#HhBb><!{}[];\\");
    QString resultado;
    for (const QChar c : mascara) {
        switch (c.unicode()) {
        case '9': resultado += QLatin1Char('0'); break;
        case 'A': resultado += QLatin1Char('a'); break;
        case 'N': resultado += QLatin1Char('n'); break;
        case 'X':
        case '?': resultado += QLatin1Char('x'); break;
        case 'U': resultado += QLatin1String(">a!"); break;
        case 'L': resultado += QLatin1String("<a!"); break;
        default:
            if (especiales.contains(c)) resultado += QLatin1Char('\\');
            resultado += c;
        }
    }
    return resultado + QLatin1String(";_");
}

// The text of a masked editor, or empty when nothing was typed into it.
QString Texto_Enmascarado(const QLineEdit* caja)
{
    return caja->displayText() == caja->property(Propiedad_Vacio).toString() ? QString() : caja->text();
}

// The rows whose codes a column makes room for: a person reads the first screens.
constexpr int Filas_Codigos = 200;

// The width a code or a unit typed in a cell needs shown whole (a short text of one word: its
// column's length is a code's); 0 for free text, which may run on. Cut, "CAM003" reads as
// another product.
int Ancho_Codigo(const QTableView* grid, const Formato_Celda& f, const QString& texto)
{
    if (f.tipo != Celda_Edicion || f.clave || f.largo_maximo <= 0 || f.largo_maximo > 30) return 0;
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty() || std::any_of(codigo.begin(), codigo.end(), [](QChar c) { return c.isSpace(); })) return 0;
    return Ancho_Texto(grid, codigo);
}

}  // namespace

QDate Lee_Fecha_Celda(QString texto, bool dia_primero)
{
    texto.remove(QLatin1Char('_'));
    texto.remove(QLatin1Char(' '));
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})$)"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return {};
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2) anio += anio < 30 ? 2000 : 1900;
    const QDate fecha = dia_primero ? QDate(anio, b, a) : QDate(anio, a, b);
    if (!fecha.isValid() || fecha < QDate(1900, 1, 1) || fecha > QDate(3000, 1, 1)) return {};
    return fecha;
}

QColor Convierte_Color_Grid(qint64 numero)
{
    if ((numero & 0xFFFFFF00LL) == 0x80000000LL) {
        switch (numero & 0xFF) {
        case 0x00: return Color_Paleta(QPalette::Mid);
        case 0x01: return Color_Paleta(QPalette::Dark);
        case 0x02:
        case 0x0D: return Color_Paleta(QPalette::Highlight);
        case 0x03:
        case 0x0C: return Color_Paleta(QPalette::Mid);
        case 0x04: return Color_Paleta(QPalette::Window);
        case 0x05: return Color_Paleta(QPalette::Base);
        case 0x06:
        case 0x15: return Color_Paleta(QPalette::Shadow);
        case 0x07: return Color_Paleta(QPalette::WindowText);
        case 0x08: return Color_Paleta(QPalette::Text);
        case 0x09:
        case 0x0E: return Color_Paleta(QPalette::HighlightedText);
        case 0x0A:
        case 0x0B:
        case 0x0F: return Color_Paleta(QPalette::Button);
        case 0x10: return Color_Paleta(QPalette::Dark);
        case 0x11: return Color_Paleta(QPalette::Text, QPalette::Disabled);
        case 0x12:
        case 0x13: return Color_Paleta(QPalette::ButtonText);
        case 0x14: return Color_Paleta(QPalette::Light);
        case 0x16: return Color_Paleta(QPalette::Midlight);
        case 0x17: return Color_Paleta(QPalette::ToolTipText);
        case 0x18: return Color_Paleta(QPalette::ToolTipBase);
        default: return Color_Paleta(QPalette::Base);
        }
    }
    return QColor(static_cast<int>(numero & 0xFF), static_cast<int>((numero >> 8) & 0xFF),
                  static_cast<int>((numero >> 16) & 0xFF));
}

// One cell: its format and its value. The view reads it through the usual roles, so what a
// cell shows (and what accessibility tools read) follows its kind.
class Grid::CeldaGrid final : public QTableWidgetItem {
public:
    explicit CeldaGrid(const Formato_Celda& f) : QTableWidgetItem(QTableWidgetItem::UserType), formato(f)
    {
        Actualiza_Banderas();
    }
    QTableWidgetItem* clone() const override { return new CeldaGrid(*this); }

    QVariant data(int rol) const override
    {
        switch (rol) {
        case Qt::DisplayRole:
            switch (formato.tipo) {
            case Celda_Casilla:
            case Celda_Imagen: return {};
            case Celda_Edicion: return formato.clave ? QString(texto.size(), QLatin1Char('*')) : texto;
            default: return texto;
            }
        case Qt::EditRole: return texto;
        case Qt::BackgroundRole: return formato.fondo.isValid() ? QVariant(QBrush(formato.fondo)) : QVariant();
        case Qt::ForegroundRole:
            return formato.color_texto.isValid() ? QVariant(QBrush(formato.color_texto)) : QVariant();
        case Qt::TextAlignmentRole: {
            int horizontal = Qt::AlignLeft;
            if (formato.alineacion == Alinea_Derecha) horizontal = Qt::AlignRight;
            else if (formato.alineacion == Alinea_Centro) horizontal = Qt::AlignHCenter;
            else if (formato.alineacion == Alinea_Omision) {
                if (formato.tipo == Celda_Numero) horizontal = Qt::AlignRight;
                else if (formato.tipo == Celda_Casilla || formato.tipo == Celda_Boton) horizontal = Qt::AlignHCenter;
            }
            return static_cast<int>(horizontal | Qt::AlignVCenter);
        }
        default: return QTableWidgetItem::data(rol);
        }
    }

    void Actualiza_Banderas()
    {
        Qt::ItemFlags banderas = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (Es_Editable(formato.tipo) && !formato.bloqueada) banderas |= Qt::ItemIsEditable;
        if (flags() != banderas) setFlags(banderas);
    }
    // Tells the view that the cell changed.
    void Avisa() { QTableWidgetItem::setData(Rol_Version, ++version_); }

    Formato_Celda formato;
    QString texto;
    int valor = 0;
    int seleccion = -1;
    QPixmap imagen;

private:
    int version_ = 0;
};

// The editor of a list cell: it reports when its list drops down, closes and selects.
class ComboGrid final : public QComboBox {
public:
    ComboGrid(QWidget* padre, Grid* grid) : QComboBox(padre), grid_(grid)
    {
        connect(this, &QComboBox::activated, this, [this](int) { grid_->Combo_Activado(this); });
    }
    void showPopup() override
    {
        seleccion_previa = currentIndex();
        texto_previo = currentText();
        grid_->Combo_Mostrado(this);
        QComboBox::showPopup();
        desplegado_ = true;
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (!desplegado_) return;
        desplegado_ = false;
        grid_->Combo_Oculto(this);
    }

    bool cierre_pendiente = false;
    int seleccion_previa = -1;
    QString texto_previo;

private:
    Grid* grid_;
    bool desplegado_ = false;
};

// Draws each kind of cell and builds its editor.
class DelegadoGrid final : public QStyledItemDelegate {
public:
    explicit DelegadoGrid(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const Grid::CeldaGrid* celda = grid_->Celda(indice.column() + 1, indice.row() + 1);
        if (!celda) return QStyledItemDelegate::paint(p, opcion, indice);
        QStyleOptionViewItem o = opcion;
        initStyleOption(&o, indice);
        // The active cell shows its colours with a focus frame, as a sheet does.
        if (indice == grid_->currentIndex()) o.state &= ~QStyle::State_Selected;
        const QWidget* w = opcion.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        const Formato_Celda& f = celda->formato;
        switch (f.tipo) {
        case Celda_Casilla: {
            o.text.clear();
            estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            QStyleOptionViewItem caja = o;
            const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, &o, w);
            const Qt::Alignment alineacion = (o.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            caja.rect = QStyle::alignedRect(o.direction, alineacion, QSize(lado, lado), o.rect.adjusted(2, 0, -2, 0));
            caja.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
            caja.state |= celda->valor == 1 ? QStyle::State_On : (celda->valor == 2 ? QStyle::State_NoChange : QStyle::State_Off);
            if (f.bloqueada) caja.state &= ~QStyle::State_Enabled;
            if (celda->valor == 2 && !f.imagen_tercer_estado.isNull())
                p->drawPixmap(caja.rect, f.imagen_tercer_estado);
            else estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &caja, p, w);
            return;
        }
        case Celda_Boton: {
            o.text.clear();
            estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            QStyleOptionButton boton;
            boton.rect = o.rect.adjusted(1, 1, -1, -1);
            boton.text = celda->texto;
            boton.palette = o.palette;
            boton.state = QStyle::State_Enabled | QStyle::State_Raised;
            estilo->drawControl(QStyle::CE_PushButton, &boton, p, w);
            return;
        }
        case Celda_Imagen: {
            estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            if (!celda->imagen.isNull()) {
                const QPixmap escalada = celda->imagen.scaled(o.rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p->drawPixmap(QStyle::alignedRect(o.direction, Qt::AlignCenter, escalada.size(), o.rect), escalada);
            }
            return;
        }
        case Celda_Estatica:
            estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            if (f.sombreada) qDrawShadePanel(p, o.rect, o.palette, false, 1);
            return;
        case Celda_Combo:
            estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
            if (!f.bloqueada) {
                QStyleOption flecha;
                flecha.initFrom(w ? w : grid_);
                flecha.rect = Grid::Rect_Boton_Combo(o.rect).adjusted(3, 3, -3, -3);
                estilo->drawPrimitive(QStyle::PE_IndicatorArrowDown, &flecha, p, w);
            }
            return;
        default: estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        }
    }

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const override
    {
        const Grid::CeldaGrid* celda = grid_->Celda(indice.column() + 1, indice.row() + 1);
        if (!celda) return nullptr;
        const Formato_Celda& f = celda->formato;
        QWidget* editor = nullptr;
        if (f.tipo == Celda_Combo) {
            auto* combo = new ComboGrid(padre, grid_);
            combo->setEditable(f.combo_editable);
            combo->addItems(f.lista);
            if (f.combo_editable) {
                combo->setInsertPolicy(QComboBox::NoInsert);
                combo->lineEdit()->installEventFilter(const_cast<DelegadoGrid*>(this));
            }
            editor = combo;
        } else {
            auto* caja = new QLineEdit(padre);
            caja->setFrame(false);
            switch (f.tipo) {
            case Celda_Edicion:
                if (f.largo_maximo > 0) Limita_Largo(caja, f.largo_maximo);
                if (f.clave) caja->setEchoMode(QLineEdit::Password);
                break;
            case Celda_Numero: {
                const bool negativos = f.minimo.isEmpty() || f.minimo.startsWith(QLatin1Char('-'));
                if (f.digitos > 0)
                    caja->setMaxLength(f.digitos + (f.decimales > 0 ? f.decimales + 1 : 0) + (negativos ? 1 : 0));
                // Typed keys go through Filtra_Numero; this guards pasted text.
                const QString patron = QStringLiteral("%1[0-9]*%2").arg(negativos ? QStringLiteral("-?") : QString(),
                        f.decimales > 0 ? QStringLiteral("(\\.[0-9]{0,%1})?").arg(f.decimales) : QString());
                caja->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), caja));
                caja->setAlignment(Qt::AlignRight);
                break;
            }
            case Celda_Fecha: caja->setInputMask(QStringLiteral("99/99/9999;_")); break;
            case Celda_Hora: caja->setInputMask(QStringLiteral("99:99;_")); break;
            case Celda_Mascara: caja->setInputMask(Mascara_Editor(f.mascara)); break;
            default: break;
            }
            caja->setProperty(Propiedad_Vacio, caja->displayText());
            editor = caja;
        }
        // The editor shows the cell's own background, not the grid's grey area.
        QPalette paleta = editor->palette();
        paleta.setColor(QPalette::Base, f.fondo.isValid() ? f.fondo : Color_Paleta(QPalette::Base));
        if (f.color_texto.isValid()) paleta.setColor(QPalette::Text, f.color_texto);
        editor->setPalette(paleta);
        grid_->Editor_Creado(editor, indice);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        const Grid::CeldaGrid* celda = grid_->Celda(indice.column() + 1, indice.row() + 1);
        if (!celda) return;
        if (auto* combo = dynamic_cast<ComboGrid*>(editor)) {
            QStringList actuales;
            for (int i = 0; i < combo->count(); ++i) actuales << combo->itemText(i);
            if (actuales != celda->formato.lista) {
                combo->clear();
                combo->addItems(celda->formato.lista);
            }
            if (combo->currentIndex() != celda->seleccion) combo->setCurrentIndex(celda->seleccion);
            if (combo->isEditable() && combo->currentText() != celda->texto) combo->setEditText(celda->texto);
        } else if (auto* caja = qobject_cast<QLineEdit*>(editor)) {
            QString texto = celda->texto;
            // Separators are the cell's display, not something the user types.
            if (celda->formato.tipo == Celda_Numero) texto.remove(QLatin1Char(','));
            if (caja->text() != texto) caja->setText(texto);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const override
    {
        grid_->Guarda_Editor(editor, indice);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcion, const QModelIndex&) const override
    {
        editor->setGeometry(opcion.rect);
    }

    // Check boxes and buttons are handled by the grid itself.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        QWidget* editor = qobject_cast<QWidget*>(objeto);
        // The line of an editable list belongs to the list.
        if (auto* combo = objeto->parent() ? dynamic_cast<ComboGrid*>(objeto->parent()) : nullptr;
            combo && objeto == combo->lineEdit())
            editor = combo;
        if (evento->type() == QEvent::KeyPress
            && grid_->Procesa_Tecla(static_cast<QKeyEvent*>(evento), editor, objeto))
            return true;
        if (editor != objeto) return false;
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    Grid* grid_;
};

Grid::Grid(QWidget* parent) : QTableWidget(parent), delegado_(new DelegadoGrid(this))
{
    setItemDelegate(delegado_);
    // Headings set or grown after the layout asked its least size ask it again.
    connect(horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { updateGeometry(); });
    // Columns set or widened change the width it asks for.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // A click on a header reports the header cell instead of selecting the whole column.
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) { Q_EMIT Click(i + 1, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int nuevo) {
        // Widths dragged by the user are kept in characters, so a saved width comes back unchanged.
        if (ajustando_anchos_ || i < 0 || i >= static_cast<int>(anchos_.size()) || horizontalHeader()->isSectionHidden(i))
            return;
        anchos_[i] = Caracteres_Pixeles(nuevo);
    });
    connect(qApp, &QApplication::focusChanged, this, &Grid::Foco_Cambiado);
    if (auto* esquina = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        esquina->installEventFilter(this);
}

QSize Grid::minimumSizeHint() const { return QTableWidget::minimumSizeHint().expandedTo(QSize(0, Alto_Filas(2))); }

QSize Grid::sizeHint() const
{
    const QHeaderView* filas = verticalHeader();
    int ancho = 2 * frameWidth() + horizontalHeader()->length() + (filas->isHidden() ? 0 : std::max(filas->width(), filas->sizeHint().width()));
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) ancho += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QTableWidget::sizeHint().expandedTo(QSize(ancho, 0));
}

int Grid::Alto_Filas(int filas) const
{
    const int fila = rowCount() > 0 ? std::max(rowHeight(0), verticalHeader()->defaultSectionSize()) : verticalHeader()->defaultSectionSize();
    const QHeaderView* titulos = horizontalHeader();
    int alto = 2 * frameWidth() + filas * fila + (titulos->isHidden() ? 0 : std::max(titulos->sizeHint().height(), titulos->height()));
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) alto += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return alto;
}

Grid::~Grid()
{
    // A grid being destroyed gives up the focus: it must not hear of it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Cells

Grid::CeldaGrid* Grid::Celda(int col, int fila) const
{
    if (!Valida(col, fila)) return nullptr;
    return static_cast<CeldaGrid*>(item(fila - 1, col - 1));
}

Grid::CeldaGrid* Grid::Asegura_Celda(int col, int fila)
{
    if (!Valida(col, fila)) return nullptr;
    // Rows or columns added through the table's own calls get their cells here.
    if (!item(fila - 1, col - 1)) setItem(fila - 1, col - 1, Nueva_Celda(col));
    return static_cast<CeldaGrid*>(item(fila - 1, col - 1));
}

Grid::CeldaGrid* Grid::Nueva_Celda(int col) const
{
    const bool con_plantilla = col >= 1 && col <= static_cast<int>(plantillas_.size());
    auto* celda = new CeldaGrid(con_plantilla ? plantillas_[static_cast<size_t>(col - 1)] : Formato_Celda{});
    Normaliza_Valor(celda);
    return celda;
}

bool Grid::Valida(int col, int fila) const { return col >= 1 && fila >= 1 && col <= columnCount() && fila <= rowCount(); }

void Grid::Completa_Celdas(int desde_fila, int desde_col)
{
    for (int f = 0; f < rowCount(); ++f) {
        const int primera = f + 1 >= desde_fila ? 0 : desde_col - 1;
        for (int c = std::max(primera, 0); c < columnCount(); ++c)
            if (!item(f, c)) setItem(f, c, Nueva_Celda(c + 1));
    }
}

void Grid::Normaliza_Valor(CeldaGrid* celda) const
{
    const Formato_Celda& f = celda->formato;
    switch (f.tipo) {
    case Celda_Casilla:
        celda->texto.clear();
        celda->valor = std::clamp(celda->valor, 0, f.tres_estados ? 2 : 1);
        break;
    case Celda_Combo:
        if (celda->seleccion >= f.lista.size()) celda->seleccion = -1;
        if (celda->seleccion >= 0) celda->texto = f.lista.at(celda->seleccion);
        else if (!f.combo_editable) celda->texto.clear();
        break;
    case Celda_Numero: celda->texto = Formatea_Numero_Celda(celda->texto, f); break;
    default: break;
    }
    if (f.tipo != Celda_Combo) celda->seleccion = -1;
    if (f.tipo != Celda_Casilla) celda->valor = 0;
}

QString Grid::Celda_Texto(int col, int fila) const
{
    if (fila == 0 && col == 0) return esquina_;
    if (fila == 0) {
        const QTableWidgetItem* titulo = col >= 1 && col <= columnCount() ? horizontalHeaderItem(col - 1) : nullptr;
        return titulo ? titulo->text() : QString();
    }
    if (col == 0) {
        const QTableWidgetItem* titulo = fila >= 1 && fila <= rowCount() ? verticalHeaderItem(fila - 1) : nullptr;
        return titulo ? titulo->text() : QString();
    }
    const CeldaGrid* celda = Celda(col, fila);
    if (!celda) return {};
    if (celda->formato.tipo == Celda_Casilla) return QString::number(celda->valor);
    if (celda->formato.tipo == Celda_Imagen) return {};
    return celda->texto;
}

void Grid::Asigna_Texto(int col, int fila, const QString& texto)
{
    if (fila == 0 && col == 0) {
        esquina_ = texto;
        if (auto* esquina = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) esquina->update();
        return;
    }
    if (fila == 0 || col == 0) {
        const bool columna = fila == 0;
        const int i = (columna ? col : fila) - 1;
        if (i < 0 || i >= (columna ? columnCount() : rowCount())) return;
        QTableWidgetItem* titulo = columna ? horizontalHeaderItem(i) : verticalHeaderItem(i);
        if (!titulo) {
            titulo = new QTableWidgetItem;
            if (columna) setHorizontalHeaderItem(i, titulo);
            else setVerticalHeaderItem(i, titulo);
        }
        titulo->setText(texto);
        if (columna && i < static_cast<int>(anchos_.size()) && !isColumnHidden(i)) {
            ajustando_anchos_ = true;
            setColumnWidth(i, Ancho_Pantalla(i));
            ajustando_anchos_ = false;
        }
        return;
    }
    CeldaGrid* celda = Asegura_Celda(col, fila);
    if (!celda) return;
    const Formato_Celda& f = celda->formato;
    switch (f.tipo) {
    case Celda_Combo: {
        const int i = static_cast<int>(f.lista.indexOf(texto));
        celda->seleccion = i;
        celda->texto = i >= 0 || f.combo_editable ? texto : QString();
        break;
    }
    case Celda_Casilla: celda->valor = std::clamp(texto.trimmed().toInt(), 0, f.tres_estados ? 2 : 1); break;
    case Celda_Numero: celda->texto = Formatea_Numero_Celda(texto, f); break;
    case Celda_Edicion: celda->texto = f.largo_maximo > 0 ? Primeros_Caracteres(texto, f.largo_maximo) : texto; break;
    default: celda->texto = texto;
    }
    celda->Avisa();
    // A code shown in its column widens the column; the grid scrolls its columns, not its form.
    const int c = col - 1;
    if (fila <= Filas_Codigos && c < static_cast<int>(anchos_.size()) && anchos_[static_cast<size_t>(c)] > 0 && !isColumnHidden(c))
        if (const int necesario = Ancho_Codigo(this, f, celda->texto); necesario > columnWidth(c)) {
            ajustando_anchos_ = true;
            setColumnWidth(c, necesario);
            ajustando_anchos_ = false;
        }
}

int Grid::Valor_Casilla(int col, int fila) const
{
    const CeldaGrid* celda = Celda(col, fila);
    return celda && celda->formato.tipo == Celda_Casilla ? celda->valor : 0;
}

void Grid::Asigna_Valor_Casilla(int col, int fila, int valor)
{
    CeldaGrid* celda = Asegura_Celda(col, fila);
    if (!celda || celda->formato.tipo != Celda_Casilla) return;
    celda->valor = std::clamp(valor, 0, celda->formato.tres_estados ? 2 : 1);
    celda->Avisa();
}

int Grid::Seleccion_Combo(int col, int fila) const
{
    const CeldaGrid* celda = Celda(col, fila);
    if (!celda) return -1;
    return celda->formato.tipo == Celda_Combo ? celda->seleccion : 0;
}

void Grid::Selecciona_Item_Combo(int col, int fila, int indice)
{
    CeldaGrid* celda = Asegura_Celda(col, fila);
    if (!celda || celda->formato.tipo != Celda_Combo) return;
    if (indice >= 0 && indice < celda->formato.lista.size()) {
        celda->seleccion = indice;
        celda->texto = celda->formato.lista.at(indice);
    } else {
        celda->seleccion = -1;
        celda->texto.clear();
    }
    celda->Avisa();
}

QStringList Grid::Lista_Combo(int col, int fila) const
{
    const CeldaGrid* celda = Celda(col, fila);
    return celda ? celda->formato.lista : QStringList();
}

void Grid::Asigna_Imagen(int col, int fila, const QPixmap& imagen)
{
    if (CeldaGrid* celda = Asegura_Celda(col, fila)) {
        celda->imagen = imagen;
        celda->Avisa();
    }
}

QPixmap Grid::Imagen(int col, int fila) const
{
    const CeldaGrid* celda = Celda(col, fila);
    return celda ? celda->imagen : QPixmap();
}

// ---------------------------------------------------------------------------------------------
// Formats

Formato_Celda Grid::Formato(int col, int fila) const
{
    const CeldaGrid* celda = Celda(col, fila);
    return celda ? celda->formato : Formato_Columna(col);
}

Formato_Celda Grid::Formato_Columna(int col) const
{
    if (col < 1 || col > static_cast<int>(plantillas_.size())) return {};
    return plantillas_[static_cast<size_t>(col - 1)];
}

Tipo_Celda Grid::Tipo(int col, int fila) const { return Formato(col, fila).tipo; }

bool Grid::Bloqueada(int col, int fila) const { return Formato(col, fila).bloqueada; }

void Grid::Resuelve(const Bloque& b, int& c1, int& c2, int& f1, int& f2, bool& plantilla) const
{
    if (b.col == -1) {
        c1 = 1;
        c2 = columnCount();
    } else {
        c1 = b.col;
        c2 = b.col2 == -1 ? columnCount() : b.col2;
    }
    if (b.fila == -1) {
        f1 = 1;
        f2 = rowCount();
        plantilla = true;
    } else {
        f1 = b.fila;
        f2 = b.fila2 == -1 ? rowCount() : b.fila2;
        plantilla = b.fila2 == -1;
    }
    if (c2 < c1) std::swap(c1, c2);
    if (f2 < f1) std::swap(f1, f2);
    c1 = std::max(c1, 1);
    c2 = std::min(c2, columnCount());
    f1 = std::max(f1, 1);
    f2 = std::min(f2, rowCount());
}

void Grid::Asigna_Numero(int col, int fila, const QString& valor, int decimales)
{
    Cambia_Formato(Bloque::Celda(col, fila), [decimales](Formato_Celda& f) { f.decimales = decimales; });
    Asigna_Texto(col, fila, valor);
}

void Grid::Cambia_Formato(const Bloque& bloque, const std::function<void(Formato_Celda&)>& cambio)
{
    int c1, c2, f1, f2;
    bool plantilla;
    Resuelve(bloque, c1, c2, f1, f2, plantilla);
    for (int c = c1; c <= c2; ++c) {
        const int patron = Ancho_Patron(c - 1);
        if (plantilla && c <= static_cast<int>(plantillas_.size())) cambio(plantillas_[static_cast<size_t>(c - 1)]);
        // A column that now holds another kind makes room for what that kind shows.
        if (Ancho_Patron(c - 1) != patron && c <= static_cast<int>(anchos_.size()) && !isColumnHidden(c - 1)) {
            ajustando_anchos_ = true;
            setColumnWidth(c - 1, Ancho_Pantalla(c - 1));
            ajustando_anchos_ = false;
        }
        bool fecha_nueva = false;
        for (int f = f1; f <= f2; ++f) {
            CeldaGrid* celda = Asegura_Celda(c, f);
            const Tipo_Celda antes = celda->formato.tipo;
            cambio(celda->formato);
            if (celda->formato.tipo != antes) {
                // A new kind starts empty, as the cell could not show what the old kind held.
                if (celda->formato.tipo == Celda_Casilla || celda->formato.tipo == Celda_Combo) celda->texto.clear();
                celda->seleccion = -1;
                celda->valor = 0;
                fecha_nueva = fecha_nueva || celda->formato.tipo == Celda_Fecha;
            }
            Normaliza_Valor(celda);
            celda->Actualiza_Banderas();
            celda->Avisa();
        }
        // A cell that now holds a date widens its column to show it whole.
        if (fecha_nueva && c <= static_cast<int>(anchos_.size()) && !isColumnHidden(c - 1) && columnWidth(c - 1) > 0) {
            ajustando_anchos_ = true;
            setColumnWidth(c - 1, std::max(columnWidth(c - 1), Ancho_Celdas(*this, c - 1)));
            ajustando_anchos_ = false;
        }
    }
}

void Grid::Asigna_Tipo(const Bloque& bloque, Tipo_Celda tipo)
{
    Cambia_Formato(bloque, [tipo](Formato_Celda& f) { f.tipo = tipo; });
}

void Grid::Bloquea(const Bloque& bloque, bool bloquear)
{
    Cambia_Formato(bloque, [bloquear](Formato_Celda& f) { f.bloqueada = bloquear; });
}

void Grid::Asigna_Color_Fondo(const Bloque& bloque, const QColor& color)
{
    Cambia_Formato(bloque, [&color](Formato_Celda& f) { f.fondo = color; });
}

void Grid::Asigna_Color_Texto(const Bloque& bloque, const QColor& color)
{
    Cambia_Formato(bloque, [&color](Formato_Celda& f) { f.color_texto = color; });
}

void Grid::Asigna_Lista(const Bloque& bloque, const QStringList& lista)
{
    int c1, c2, f1, f2;
    bool plantilla;
    Resuelve(bloque, c1, c2, f1, f2, plantilla);
    for (int c = c1; c <= c2; ++c) {
        if (plantilla && c <= static_cast<int>(plantillas_.size())) plantillas_[static_cast<size_t>(c - 1)].lista = lista;
        for (int f = f1; f <= f2; ++f) {
            CeldaGrid* celda = Asegura_Celda(c, f);
            celda->formato.lista = lista;
            celda->seleccion = -1;
            if (celda->formato.tipo == Celda_Combo) celda->texto.clear();
            celda->Avisa();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Size, columns and rows

int Grid::MaxRows() const { return rowCount(); }

void Grid::Asigna_MaxRows(int filas)
{
    Termina_Edicion();
    const int antes = rowCount();
    setRowCount(std::max(filas, 0));
    if (rowCount() > antes) Completa_Celdas(antes + 1, columnCount() + 1);
}

int Grid::MaxCols() const { return columnCount(); }

void Grid::Asigna_MaxCols(int columnas)
{
    Termina_Edicion();
    const int antes = columnCount();
    columnas = std::max(columnas, 0);
    plantillas_.resize(static_cast<size_t>(columnas));
    anchos_.resize(static_cast<size_t>(columnas), ancho_omision_);
    setColumnCount(columnas);
    if (columnas > antes) {
        Completa_Celdas(rowCount() + 1, antes + 1);
        Aplica_Anchos();
    }
}

int Grid::ActiveCol() const
{
    if (currentIndex().isValid()) return currentIndex().column() + 1;
    return columnCount() > 0 ? 1 : 0;
}

int Grid::ActiveRow() const
{
    if (currentIndex().isValid()) return currentIndex().row() + 1;
    return rowCount() > 0 ? 1 : 0;
}

void Grid::Activa(int col, int fila)
{
    if (!Valida(col, fila)) return;
    Termina_Edicion();
    const QModelIndex i = model()->index(fila - 1, col - 1);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

int Grid::Pixeles_Caracteres(double caracteres) const
{
    return static_cast<int>(std::lround(caracteres * QFontMetricsF(font()).averageCharWidth()));
}

double Grid::Caracteres_Pixeles(int pixeles) const
{
    const double ancho = std::max(QFontMetricsF(font()).averageCharWidth(), 1.0);
    return std::round(pixeles / ancho * 100.0) / 100.0;
}

void Grid::Aplica_Anchos()
{
    ajustando_anchos_ = true;
    const int columnas = std::min(columnCount(), static_cast<int>(anchos_.size()));
    for (int c = 0; c < columnas; ++c) setColumnWidth(c, Ancho_Pantalla(c));
    ajustando_anchos_ = false;
}

int Grid::Ancho_Pantalla(int c) const
{
    const int ancho = Pixeles_Caracteres(anchos_[static_cast<size_t>(c)]);
    if (ancho <= 0) return ancho;
    const QTableWidgetItem* titulo = horizontalHeaderItem(c);
    int codigos = 0;
    for (int f = 1; f <= std::min(rowCount(), Filas_Codigos); ++f)
        if (const CeldaGrid* celda = Celda(c + 1, f)) codigos = std::max(codigos, Ancho_Codigo(this, celda->formato, celda->texto));
    return std::max({ancho, titulo ? Ancho_Titulo(horizontalHeader(), titulo->text()) : 0, Ancho_Patron(c), codigos, Ancho_Celdas(*this, c)});
}

int Grid::Ancho_Patron(int c) const
{
    if (c < 0 || c >= static_cast<int>(plantillas_.size())) return 0;
    const Formato_Celda& f = plantillas_[static_cast<size_t>(c)];
    QString muestra;
    if (f.tipo == Celda_Fecha) muestra = QStringLiteral("00/00/0000");
    // An amount of money holds a million, when its digits allow one.
    if (f.tipo == Celda_Numero && f.decimales == 2 && (f.digitos == 0 || f.digitos >= 7))
        muestra = (f.separador_miles ? QStringLiteral("1,000,000.") : QStringLiteral("1000000.")) + QStringLiteral("00");
    if (muestra.isEmpty()) return 0;
    return Ancho_Texto(this, muestra);
}

double Grid::Ancho_Columna(int col) const
{
    if (col == 0) return verticalHeader()->isHidden() ? 0 : Caracteres_Pixeles(verticalHeader()->width());
    if (col < 1 || col > static_cast<int>(anchos_.size()) || isColumnHidden(col - 1)) return 0;
    return anchos_[static_cast<size_t>(col - 1)];
}

void Grid::Asigna_Ancho_Columna(int col, double ancho)
{
    ancho = std::max(ancho, 0.0);
    if (col == 0) {
        verticalHeader()->setFixedWidth(Pixeles_Caracteres(ancho));
        return;
    }
    if (col < 1 || col > columnCount() || col > static_cast<int>(anchos_.size())) return;
    anchos_[static_cast<size_t>(col - 1)] = ancho;
    ajustando_anchos_ = true;
    setColumnWidth(col - 1, Ancho_Pantalla(col - 1));
    ajustando_anchos_ = false;
}

void Grid::Muestra_Ancho_Columna(int col, int pixeles)
{
    if (col < 1 || col > columnCount()) return;
    ajustando_anchos_ = true;
    setColumnWidth(col - 1, std::max(pixeles, 0));
    ajustando_anchos_ = false;
}

bool Grid::Columna_Oculta(int col) const { return col >= 1 && col <= columnCount() && isColumnHidden(col - 1); }

void Grid::Oculta_Columna(int col, bool oculta)
{
    if (col < 1 || col > columnCount() || isColumnHidden(col - 1) == oculta) return;
    ajustando_anchos_ = true;
    setColumnHidden(col - 1, oculta);
    if (!oculta && col <= static_cast<int>(anchos_.size()))
        setColumnWidth(col - 1, Ancho_Pantalla(col - 1));
    ajustando_anchos_ = false;
}

void Grid::Asigna_Alto_Fila(int fila, double alto)
{
    const int pixeles = static_cast<int>(std::lround(alto * logicalDpiY() / 72.0));
    if (fila == 0) horizontalHeader()->setFixedHeight(pixeles);
    else if (fila == -1) {
        verticalHeader()->setDefaultSectionSize(pixeles);
        for (int f = 0; f < rowCount(); ++f) setRowHeight(f, pixeles);
    } else if (fila >= 1 && fila <= rowCount()) setRowHeight(fila - 1, pixeles);
}

void Grid::Subraya_Titulo(int col, bool subrayado)
{
    if (col < 1 || col > columnCount()) return;
    QTableWidgetItem* titulo = horizontalHeaderItem(col - 1);
    if (!titulo) {
        titulo = new QTableWidgetItem;
        setHorizontalHeaderItem(col - 1, titulo);
    }
    QFont letra = font();
    letra.setUnderline(subrayado);
    titulo->setFont(letra);
}

void Grid::Inserta_Fila(int fila)
{
    if (fila < 1 || fila > rowCount() + 1) return;
    Termina_Edicion();
    insertRow(fila - 1);
    for (int c = 1; c <= columnCount(); ++c) setItem(fila - 1, c - 1, Nueva_Celda(c));
}

void Grid::Elimina_Fila(int fila)
{
    if (fila < 1 || fila > rowCount()) return;
    Termina_Edicion();
    removeRow(fila - 1);
}

// ---------------------------------------------------------------------------------------------
// Options

void Grid::Asigna_Reemplaza_Al_Editar(bool reemplaza) { reemplaza_ = reemplaza; }

void Grid::Asigna_Procesa_Tab(bool procesa)
{
    procesa_tab_ = procesa;
    setTabKeyNavigation(procesa);
}

void Grid::Asigna_Flechas_Salen(bool salen) { flechas_salen_ = salen; }

void Grid::Congela_Columnas(int columnas)
{
    congeladas_ = std::max(columnas, 0);
    // The frozen columns hold the rows' titles they keep in sight.
    ajustando_anchos_ = true;
    for (int c = 0; c < std::min({congeladas_, columnCount(), static_cast<int>(anchos_.size())}); ++c)
        if (!isColumnHidden(c)) setColumnWidth(c, Ancho_Pantalla(c));
    ajustando_anchos_ = false;
    if (congeladas_ == 0) {
        delete congelada_;
        congelada_ = nullptr;
        return;
    }
    if (!congelada_) {
        // A second view of the same cells over the left edge, as a sheet freezes its first columns.
        congelada_ = new QTableView(this);
        congelada_->setObjectName(QStringLiteral("Columnas_Congeladas"));
        congelada_->setModel(model());
        congelada_->setSelectionModel(selectionModel());
        congelada_->setItemDelegate(delegado_);
        congelada_->setFocusPolicy(Qt::NoFocus);
        congelada_->setEditTriggers(NoEditTriggers);
        congelada_->setFrameShape(QFrame::NoFrame);
        congelada_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        congelada_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        congelada_->setVerticalScrollMode(verticalScrollMode());
        congelada_->setWordWrap(false);
        congelada_->horizontalHeader()->setHighlightSections(false);
        congelada_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        congelada_->verticalHeader()->hide();
        congelada_->setFont(font());
        connect(verticalScrollBar(), &QScrollBar::valueChanged, congelada_->verticalScrollBar(), &QScrollBar::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Ajusta_Congeladas(); });
        connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { Ajusta_Congeladas(); });
        for (auto senal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved,
                           &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model(), senal, this, [this] { Ajusta_Congeladas(); });
        congelada_->show();
    }
    Ajusta_Congeladas();
}

void Grid::Ajusta_Congeladas()
{
    if (!congelada_) return;
    int ancho = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const bool visible = c < congeladas_ && !isColumnHidden(c);
        congelada_->setColumnHidden(c, !visible);
        if (!visible) continue;
        congelada_->setColumnWidth(c, columnWidth(c));
        ancho += columnWidth(c);
    }
    for (int f = 0; f < rowCount(); ++f) congelada_->setRowHeight(f, rowHeight(f));
    congelada_->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
    congelada_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const int encabezado = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    congelada_->setGeometry(viewport()->x(), viewport()->y() - encabezado, ancho, viewport()->height() + encabezado);
    congelada_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    congelada_->setVisible(ancho > 0);
}

void Grid::resizeEvent(QResizeEvent* evento)
{
    QTableWidget::resizeEvent(evento);
    Ajusta_Congeladas();
}

void Grid::Muestra_Encabezados_Fila(bool muestra) { verticalHeader()->setVisible(muestra); }

void Grid::Muestra_Encabezados_Columna(bool muestra) { horizontalHeader()->setVisible(muestra); }

bool Grid::Encabezados_Columna_Visibles() const { return !horizontalHeader()->isHidden(); }

void Grid::Asigna_Borde(bool borde) { setFrameShape(borde ? QFrame::StyledPanel : QFrame::NoFrame); }

QString Grid::Tag() const { return tag_; }

void Grid::Asigna_Tag(const QString& tag) { tag_ = tag; }

Bloque Grid::Bloque_Seleccionado() const
{
    const auto rangos = selectedRanges();
    if (rangos.isEmpty()) return Bloque::Celda(ActiveCol(), ActiveRow());
    const QTableWidgetSelectionRange& r = rangos.first();
    return {r.leftColumn() + 1, r.topRow() + 1, r.rightColumn() + 1, r.bottomRow() + 1};
}

bool Grid::Editando() const { return state() == EditingState && editor_; }

void Grid::Termina_Edicion()
{
    if (!Editando()) return;
    QWidget* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---------------------------------------------------------------------------------------------
// The forms' addressing

Bloque Grid::Bloque_Direccionado() const
{
    return modo_bloque_ ? Bloque{col_, fila_, col2_, fila2_} : Bloque{col_, fila_, col_, fila_};
}

QString Grid::Text() const { return Celda_Texto(col_, fila_); }

void Grid::Asigna_Text(const QString& texto)
{
    if (!modo_bloque_ && col_ >= 0 && fila_ >= 0) return Asigna_Texto(col_, fila_, texto);
    int c1, c2, f1, f2;
    bool plantilla;
    Resuelve(Bloque_Direccionado(), c1, c2, f1, f2, plantilla);
    for (int c = c1; c <= c2; ++c)
        for (int f = f1; f <= f2; ++f) Asigna_Texto(c, f, texto);
}

int Grid::Value() const
{
    const CeldaGrid* celda = Celda(col_, fila_);
    if (!celda) return 0;
    return celda->formato.tipo == Celda_Casilla ? celda->valor : celda->texto.trimmed().toInt();
}

void Grid::Asigna_Value(int valor)
{
    int c1, c2, f1, f2;
    bool plantilla;
    Resuelve(Bloque_Direccionado(), c1, c2, f1, f2, plantilla);
    for (int c = c1; c <= c2; ++c)
        for (int f = f1; f <= f2; ++f) {
            if (Tipo(c, f) == Celda_Casilla) Asigna_Valor_Casilla(c, f, valor);
            else Asigna_Texto(c, f, QString::number(valor));
        }
}

bool Grid::Lock() const { return fila_ == -1 ? Formato_Columna(col_).bloqueada : Bloqueada(col_, fila_); }

void Grid::Asigna_Lock(bool bloquear) { Bloquea(Bloque_Direccionado(), bloquear); }

int Grid::CellType() const { return fila_ == -1 ? Formato_Columna(col_).tipo : Tipo(col_, fila_); }

void Grid::Asigna_CellType(int tipo) { Asigna_Tipo(Bloque_Direccionado(), static_cast<Tipo_Celda>(tipo)); }

int Grid::TypeComboBoxCurSel() const { return Seleccion_Combo(col_, fila_); }

void Grid::Asigna_TypeComboBoxCurSel(int indice)
{
    int c1, c2, f1, f2;
    bool plantilla;
    Resuelve(Bloque_Direccionado(), c1, c2, f1, f2, plantilla);
    for (int c = c1; c <= c2; ++c)
        for (int f = f1; f <= f2; ++f) Selecciona_Item_Combo(c, f, indice);
}

void Grid::Action(int accion)
{
    switch (accion) {
    case 0: Activa(col_ < 1 ? 1 : col_, fila_ < 1 ? 1 : fila_); break;
    case 5:
        if (fila_ < 1 || fila_ > rowCount()) return;
        Elimina_Fila(fila_);
        Inserta_Fila(rowCount() + 1);
        break;
    case 7:
        if (fila_ < 1 || fila_ > rowCount()) return;
        Inserta_Fila(fila_);
        Elimina_Fila(rowCount());
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Editing

bool Grid::edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento)
{
    const bool abrira = indice.isValid() && state() != EditingState && (model()->flags(indice) & Qt::ItemIsEditable)
                        && (disparador == AllEditTriggers || (editTriggers() & disparador));
    if (!abrira) return QTableWidget::edit(indice, disparador, evento);
    const int col = indice.column() + 1, fila = indice.row() + 1;
    Q_EMIT Modo_Edicion(col, fila, 1, false);
    // The handler may have inserted a line at this row or locked the cell: the edit goes to the
    // cell now at that place, if it can still be edited.
    const CeldaGrid* celda = Celda(col, fila);
    if (!celda || !(celda->flags() & Qt::ItemIsEditable)) return false;
    const QModelIndex destino = model()->index(fila - 1, col - 1);
    if (currentIndex() != destino) selectionModel()->setCurrentIndex(destino, QItemSelectionModel::ClearAndSelect);
    edicion_ = Edicion{true, destino, celda->texto, celda->valor, celda->seleccion, disparador,
                       evento && evento->type() == QEvent::KeyPress};
    if (!QTableWidget::edit(destino, disparador, evento)) {
        edicion_.activa = false;
        return false;
    }
    return true;
}

void Grid::Editor_Creado(QWidget* editor, const QModelIndex& indice)
{
    editor_ = editor;
    auto* caja = qobject_cast<QLineEdit*>(editor);
    if (!caja) return;
    const int col = indice.column() + 1;
    const int fila = indice.row() + 1;
    connect(caja, &QLineEdit::textChanged, this, [this, col, fila](const QString& texto) { Q_EMIT Texto_Editado(col, fila, texto); });
}

void Grid::Guarda_Editor(QWidget* editor, const QModelIndex& indice)
{
    CeldaGrid* celda = Celda(indice.column() + 1, indice.row() + 1);
    if (!celda) return;
    const Formato_Celda& f = celda->formato;
    if (auto* combo = dynamic_cast<ComboGrid*>(editor)) {
        const int i = combo->currentIndex();
        if (f.combo_editable) {
            celda->texto = combo->currentText();
            celda->seleccion = i >= 0 && combo->itemText(i) == celda->texto ? i : static_cast<int>(f.lista.indexOf(celda->texto));
        } else {
            celda->seleccion = i;
            celda->texto = i >= 0 ? combo->itemText(i) : QString();
        }
        celda->Avisa();
        return;
    }
    auto* caja = qobject_cast<QLineEdit*>(editor);
    if (!caja) return;
    QString nuevo;
    switch (f.tipo) {
    case Celda_Numero:
        nuevo = Formatea_Numero_Celda(caja->text(), f);
        if (!Dentro_Limites(nuevo, f)) {
            QApplication::beep();
            return;
        }
        break;
    case Celda_Fecha: {
        const QString texto = Texto_Enmascarado(caja);
        if (!texto.isEmpty()) {
            const QString tecleado = caja->displayText().remove(QLatin1Char('_')).remove(QLatin1Char(' '));
            const QDate fecha = Lee_Fecha_Celda(tecleado, f.dia_primero);
            if (fecha.isValid() && (!f.solo_completa || tecleado.size() == 10)) {
                nuevo = Formatea_Fecha_Celda(fecha, f.dia_primero);
            } else {
                // Kept as typed, not dropped: the form's check of the cell then refuses it by name.
                QApplication::beep();
                nuevo = tecleado;
            }
        }
        break;
    }
    case Celda_Hora: {
        const QString texto = Texto_Enmascarado(caja);
        if (!texto.isEmpty()) {
            nuevo = Lee_Hora_Celda(caja->displayText());
            if (nuevo.isEmpty()) {
                QApplication::beep();
                return;
            }
        }
        break;
    }
    case Celda_Mascara: nuevo = Texto_Enmascarado(caja); break;
    default: nuevo = caja->text();
    }
    if (nuevo == celda->texto) return;
    celda->texto = nuevo;
    celda->Avisa();
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint indicacion)
{
    const Edicion e = edicion_;
    edicion_.activa = false;
    const bool siguiente = indicacion == QAbstractItemDelegate::EditNextItem;
    const bool anterior = indicacion == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, siguiente || anterior ? QAbstractItemDelegate::NoHint : indicacion);
    if (editor == editor_) editor_ = nullptr;
    if (e.activa && e.indice.isValid()) {
        const int col = e.indice.column() + 1, fila = e.indice.row() + 1;
        const CeldaGrid* celda = Celda(col, fila);
        const bool cambio = celda && (celda->texto != e.texto || celda->valor != e.valor || celda->seleccion != e.seleccion);
        Q_EMIT Modo_Edicion(col, fila, 0, cambio);
        if (cambio) Q_EMIT Cambio(col, fila);
    }
    if (siguiente) Navega(Movimiento::Siguiente);
    else if (anterior) Navega(Movimiento::Anterior);
}

// ---------------------------------------------------------------------------------------------
// Lists

QRect Grid::Rect_Boton_Combo(const QRect& celda)
{
    const int lado = std::min(celda.height(), celda.width());
    return QRect(celda.right() - lado + 1, celda.top(), lado, celda.height());
}

bool Grid::En_Boton_Combo(const QModelIndex& indice, const QPoint& punto) const
{
    return Rect_Boton_Combo(visualRect(indice)).contains(punto);
}

void Grid::Abre_Combo(int col, int fila)
{
    const CeldaGrid* celda = Celda(col, fila);
    if (!celda || celda->formato.tipo != Celda_Combo || celda->formato.bloqueada) return;
    if (!Editando()) edit(model()->index(fila - 1, col - 1), AllEditTriggers, nullptr);
    if (auto* combo = dynamic_cast<ComboGrid*>(editor_.data())) combo->showPopup();
}

void Grid::Combo_Mostrado(ComboGrid* combo)
{
    if (!edicion_.activa) return;
    const int col = edicion_.indice.column() + 1, fila = edicion_.indice.row() + 1;
    const Formato_Celda f = Formato(col, fila);
    if (f.ancho_combo > 0) {
        const int contenido = combo->view()->sizeHintForColumn(0) + 2 * combo->view()->frameWidth();
        combo->view()->setMinimumWidth(std::max(Pixeles_Caracteres(f.ancho_combo), contenido));
    }
    Q_EMIT Combo_Despliega(col, fila);
}

void Grid::Combo_Oculto(ComboGrid* combo)
{
    combo->cierre_pendiente = true;
    // A list closed without a choice reports its closing once the current event is over.
    QTimer::singleShot(0, combo, [this, combo] {
        if (combo->cierre_pendiente) Cierra_Combo(combo);
    });
}

void Grid::Combo_Activado(ComboGrid* combo)
{
    if (!edicion_.activa || combo != editor_) return;
    const int col = edicion_.indice.column() + 1, fila = edicion_.indice.row() + 1;
    // Handlers of the selection read the new item from the cell.
    commitData(combo);
    Q_EMIT Combo_Selecciona(col, fila);
    if (combo->cierre_pendiente) Cierra_Combo(combo);
}

void Grid::Cierra_Combo(ComboGrid* combo)
{
    combo->cierre_pendiente = false;
    if (!edicion_.activa || combo != editor_) return;
    const int col = edicion_.indice.column() + 1, fila = edicion_.indice.row() + 1;
    const bool cambio = combo->currentIndex() != combo->seleccion_previa || combo->currentText() != combo->texto_previo;
    // The edit ends before the closing is reported, so a handler that puts the previous item
    // back writes to the cell and not to an editor about to be saved.
    Termina_Edicion();
    Q_EMIT Combo_Cierra(col, fila, cambio);
}

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse

bool Grid::event(QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QWidget* foco = QApplication::focusWidget();
        // A key the editor did not use comes up to the grid: it was reported already.
        const bool desde_editor = editor_ && foco && (foco == editor_ || editor_->isAncestorOf(foco));
        if (!desde_editor && Procesa_Tecla(tecla, nullptr, this)) return true;
        const bool antes = tecla_notificada_;
        tecla_notificada_ = true;
        const bool resultado = QTableWidget::event(evento);
        tecla_notificada_ = antes;
        return resultado;
    }
    return QTableWidget::event(evento);
}

bool Grid::Procesa_Tecla(QKeyEvent* k, QWidget* editor, QObject* receptor)
{
    if (!reenviando_ && !(editor && tecla_notificada_)) {
        int tecla = Codigo_Tecla_Evento(k);
        int shift = Estado_Shift_Evento(k);
        if (tecla != 0) {
            Q_EMIT Tecla_Abajo(tecla, shift);
            if (tecla == 0) return true;
        }
        const QString texto = k->text();
        const bool control = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (texto.size() == 1 && !control
            && (texto.at(0).isPrint() || texto.at(0) == QLatin1Char('\r') || texto.at(0) == QLatin1Char('\b'))) {
            const int original = texto.at(0).unicode();
            int caracter = original;
            Q_EMIT Tecla_Presionada(caracter);
            if (caracter == 0) return true;
            if (caracter != original) {
                // The handler replaced the character: the replacement goes on in its place.
                const QChar nuevo(caracter);
                int clave = k->key();
                if (nuevo.isLetter() && nuevo.toUpper().unicode() >= 'A' && nuevo.toUpper().unicode() <= 'Z')
                    clave = Qt::Key_A + (nuevo.toUpper().unicode() - 'A');
                else if (nuevo.isPrint()) clave = nuevo.toUpper().unicode();
                QKeyEvent reemplazo(QEvent::KeyPress, clave, k->modifiers(), QString(nuevo));
                reenviando_ = true;
                QCoreApplication::sendEvent(receptor, &reemplazo);
                reenviando_ = false;
                return true;
            }
        }
    }

    const Qt::KeyboardModifiers modificadores = k->modifiers() & ~Qt::KeypadModifier;
    const int clave = k->key();
    if (editor) {
        const bool primera = edicion_.primera_tecla;
        edicion_.primera_tecla = false;
        auto* caja = qobject_cast<QLineEdit*>(editor);
        auto* combo = dynamic_cast<ComboGrid*>(editor);
        if (combo && combo->isEditable()) caja = combo->lineEdit();
        switch (clave) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (modificadores & (Qt::ControlModifier | Qt::AltModifier)) return false;
            Termina_Edicion();
            if (procesa_tab_) Navega(clave == Qt::Key_Backtab || (modificadores & Qt::ShiftModifier) ? Movimiento::Anterior
                                                                                                   : Movimiento::Siguiente);
            else focusNextPrevChild(clave == Qt::Key_Tab && !(modificadores & Qt::ShiftModifier));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Termina_Edicion();
            Navega(Movimiento::Siguiente);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (modificadores != Qt::NoModifier) return false;
            if (flechas_salen_) {
                Termina_Edicion();
                Navega(clave == Qt::Key_Up ? Movimiento::Arriba : Movimiento::Abajo);
                return true;
            }
            // A one-line box has nowhere to go; a list moves through its items.
            return !combo;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            if (!flechas_salen_ || modificadores != Qt::NoModifier) return false;
            // The arrows move the caret inside the text and leave the cell at its edges.
            const bool en_borde = !caja || caja->hasSelectedText()
                                  || (clave == Qt::Key_Left ? caja->cursorPosition() == 0
                                                            : caja->cursorPosition() == caja->text().size());
            if (!en_borde) return false;
            Termina_Edicion();
            Navega(clave == Qt::Key_Left ? Movimiento::Izquierda : Movimiento::Derecha);
            return true;
        }
        default: break;
        }
        if (caja && primera && k->text().size() == 1 && k->text().at(0).isPrint()) {
            // The key that opens the editor replaces the text, or is added to it.
            if (reemplaza_) {
                caja->selectAll();
            } else {
                caja->deselect();
                caja->end(false);
            }
        }
        if (caja && !combo && edicion_.indice.isValid() && k->text().size() == 1 && k->text().at(0).isPrint()) {
            const Formato_Celda f = Formato(edicion_.indice.column() + 1, edicion_.indice.row() + 1);
            if (f.tipo == Celda_Numero) {
                QChar caracter = k->text().at(0);
                const bool negativos = f.minimo.isEmpty() || f.minimo.startsWith(QLatin1Char('-'));
                Filtra_Numero(caja, caracter, f.decimales, f.maximo == QLatin1String("2147483647"), false, false,
                              negativos, false);
                if (caracter.isNull()) return true;
                if (caracter != k->text().at(0)) {
                    caja->insert(QString(caracter));
                    return true;
                }
            }
        }
        return false;
    }

    // Keys on the grid itself (no cell being edited).
    const int col = ActiveCol(), fila = ActiveRow();
    switch (clave) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!procesa_tab_ || (modificadores & (Qt::ControlModifier | Qt::AltModifier))) return false;
        Navega(clave == Qt::Key_Backtab || (modificadores & Qt::ShiftModifier) ? Movimiento::Anterior : Movimiento::Siguiente);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modificadores != Qt::NoModifier) return false;
        Navega(Movimiento::Siguiente);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (clave == Qt::Key_Down && modificadores == Qt::AltModifier && Tipo(col, fila) == Celda_Combo) {
            Abre_Combo(col, fila);
            return true;
        }
        if (modificadores != Qt::NoModifier) return false;
        Navega(clave == Qt::Key_Up ? Movimiento::Arriba
                                   : clave == Qt::Key_Down ? Movimiento::Abajo
                                                           : clave == Qt::Key_Left ? Movimiento::Izquierda : Movimiento::Derecha);
        return true;
    case Qt::Key_F4:
        if (Tipo(col, fila) != Celda_Combo) return false;
        Abre_Combo(col, fila);
        return true;
    case Qt::Key_Space:
        if (modificadores != Qt::NoModifier || !Valida(col, fila)) return false;
        if (Tipo(col, fila) == Celda_Casilla) {
            Cambia_Casilla(col, fila);
            return true;
        }
        if (Tipo(col, fila) == Celda_Boton) {
            Q_EMIT Click_Boton(col, fila, 0);
            return true;
        }
        return false;
    default: return false;
    }
}

bool Grid::Navega(Movimiento movimiento)
{
    const int filas = rowCount(), columnas = columnCount();
    const bool adelante = movimiento == Movimiento::Siguiente || movimiento == Movimiento::Abajo;
    if (filas == 0 || columnas == 0) {
        if (adelante) Q_EMIT Avanza_Fin();
        return false;
    }
    const int c0 = ActiveCol(), f0 = ActiveRow();
    auto visible = [this](int c) { return !isColumnHidden(c - 1); };
    int col = c0, fila = f0;
    switch (movimiento) {
    case Movimiento::Siguiente:
    case Movimiento::Anterior: {
        // Tab and Enter pass over locked cells, unless the whole grid is locked.
        bool hay_libres = false;
        for (int f = 1; f <= filas && !hay_libres; ++f)
            for (int c = 1; c <= columnas && !hay_libres; ++c) hay_libres = visible(c) && !Bloqueada(c, f);
        const int paso = movimiento == Movimiento::Siguiente ? 1 : -1;
        int posicion = (f0 - 1) * columnas + (c0 - 1) + paso;
        bool hallada = false;
        for (; posicion >= 0 && posicion < filas * columnas; posicion += paso) {
            const int c = posicion % columnas + 1, f = posicion / columnas + 1;
            if (visible(c) && (!hay_libres || !Bloqueada(c, f))) {
                col = c;
                fila = f;
                hallada = true;
                break;
            }
        }
        if (!hallada) {
            if (adelante) Q_EMIT Avanza_Fin();
            return false;
        }
        break;
    }
    case Movimiento::Abajo:
        if (f0 >= filas) {
            Q_EMIT Avanza_Fin();
            return false;
        }
        fila = f0 + 1;
        break;
    case Movimiento::Arriba:
        if (f0 <= 1) return false;
        fila = f0 - 1;
        break;
    case Movimiento::Izquierda:
    case Movimiento::Derecha: {
        const int paso = movimiento == Movimiento::Derecha ? 1 : -1;
        int c = c0 + paso;
        while (c >= 1 && c <= columnas && !visible(c)) c += paso;
        if (c < 1 || c > columnas) return false;
        col = c;
        break;
    }
    }
    return Mueve_Usuario(col, fila);
}

bool Grid::Mueve_Usuario(int col, int fila)
{
    if (!Valida(col, fila)) return false;
    if (currentIndex().isValid() && (col != ActiveCol() || fila != ActiveRow())) {
        bool cancelar = false;
        Q_EMIT Deja_Celda(ActiveCol(), ActiveRow(), col, fila, cancelar);
        if (cancelar || !Valida(col, fila)) return false;
    }
    const QModelIndex i = model()->index(fila - 1, col - 1);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
    return true;
}

QModelIndex Grid::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex destino = QTableWidget::moveCursor(accion, modificadores);
    if (!currentIndex().isValid() || !destino.isValid() || destino == currentIndex()) return destino;
    bool cancelar = false;
    Q_EMIT Deja_Celda(ActiveCol(), ActiveRow(), destino.column() + 1, destino.row() + 1, cancelar);
    return cancelar ? currentIndex() : destino;
}

void Grid::keyboardSearch(const QString&)
{
    // Typing on a cell that cannot be edited does nothing; it never jumps to another row.
}

void Grid::Cambia_Casilla(int col, int fila)
{
    CeldaGrid* celda = Celda(col, fila);
    if (!celda || celda->formato.tipo != Celda_Casilla || celda->formato.bloqueada) return;
    celda->valor = (celda->valor + 1) % (celda->formato.tres_estados ? 3 : 2);
    celda->Avisa();
    Q_EMIT Click_Boton(col, fila, celda->valor);
    Q_EMIT Cambio(col, fila);
}

void Grid::mousePressEvent(QMouseEvent* evento)
{
    const QPoint punto = evento->position().toPoint();
    QModelIndex i = indexAt(punto);
    if (evento->button() == Qt::RightButton) {
        if (i.isValid()) Q_EMIT Click_Derecho(i.column() + 1, i.row() + 1, evento->globalPosition().toPoint());
        evento->accept();
        return;
    }
    if (evento->button() != Qt::LeftButton || !i.isValid()) return QTableWidget::mousePressEvent(evento);
    if (i != currentIndex()) {
        Termina_Edicion();
        if (currentIndex().isValid()) {
            bool cancelar = false;
            Q_EMIT Deja_Celda(ActiveCol(), ActiveRow(), i.column() + 1, i.row() + 1, cancelar);
            if (cancelar) {
                evento->accept();
                return;
            }
            i = indexAt(punto);
        }
    }
    pulsada_ = i;
    QTableWidget::mousePressEvent(evento);
    if (i.isValid() && currentIndex() == i && En_Boton_Combo(i, punto)) Abre_Combo(i.column() + 1, i.row() + 1);
}

void Grid::mouseReleaseEvent(QMouseEvent* evento)
{
    const QModelIndex i = indexAt(evento->position().toPoint());
    const QPersistentModelIndex pulsada = pulsada_;
    pulsada_ = QPersistentModelIndex();
    QTableWidget::mouseReleaseEvent(evento);
    if (evento->button() != Qt::LeftButton || !i.isValid() || i != pulsada) return;
    const int col = i.column() + 1, fila = i.row() + 1;
    if (Tipo(col, fila) == Celda_Casilla) Cambia_Casilla(col, fila);
    else if (Tipo(col, fila) == Celda_Boton) Q_EMIT Click_Boton(col, fila, 0);
    Q_EMIT Click(col, fila);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* evento)
{
    const QModelIndex i = indexAt(evento->position().toPoint());
    if (evento->button() == Qt::LeftButton && i.isValid()) Q_EMIT Doble_Click(i.column() + 1, i.row() + 1);
    QTableWidget::mouseDoubleClickEvent(evento);
}

void Grid::changeEvent(QEvent* evento)
{
    QTableWidget::changeEvent(evento);
    // Widths are kept in characters of the grid's font.
    if (evento->type() == QEvent::FontChange) Aplica_Anchos();
}

bool Grid::eventFilter(QObject* objeto, QEvent* evento)
{
    // The corner cell shows the text the form gives it (row 0, column 0).
    auto* esquina = qobject_cast<QAbstractButton*>(objeto);
    if (esquina && esquina->parent() == this && evento->type() == QEvent::Paint && !esquina_.isEmpty()) {
        QStyleOptionHeader opcion;
        opcion.initFrom(esquina);
        opcion.rect = esquina->rect();
        opcion.position = QStyleOptionHeader::OnlyOneSection;
        opcion.text = esquina_;
        opcion.textAlignment = Qt::AlignCenter;
        QPainter p(esquina);
        esquina->style()->drawControl(QStyle::CE_Header, &opcion, &p, esquina);
        return true;
    }
    return QTableWidget::eventFilter(objeto, evento);
}

bool Grid::Dentro(const QWidget* w) const
{
    // Crosses window borders, so a list's drop-down counts as part of the grid.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == this) return true;
    return false;
}

void Grid::Foco_Cambiado(QWidget* antes, QWidget* ahora)
{
    // Switching to another program is not a change of focus inside the form.
    if (!antes || !ahora) return;
    const bool estaba = Dentro(antes), esta = Dentro(ahora);
    if (estaba && !esta) {
        if (currentIndex().isValid()) {
            bool cancelar = false;
            Q_EMIT Deja_Celda(ActiveCol(), ActiveRow(), -1, -1, cancelar);
        }
        Q_EMIT Pierde_Foco();
    } else if (!estaba && esta) {
        Q_EMIT Recibe_Foco();
    }
}
