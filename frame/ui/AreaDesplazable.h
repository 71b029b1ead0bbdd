#pragma once
// The scrolling work area of a form that the main window's work area cannot show whole (a font
// larger than the design's, a small screen): the form scrolls inside its window, and each of its
// command bars (its toolbars) that is scrolled out of sight, or under another such bar, shows
// pinned to the top or the bottom edge with the same commands, so they stay in reach; one cut at
// a side shows whole over itself. A strip across the area holds each copy, so nothing of the
// original shows beside or under the copy's pictures, and no command shows twice.
#include <QRect>
#include <QScrollArea>

#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;

class AreaDesplazable final : public QScrollArea {
    Q_OBJECT
public:
    explicit AreaDesplazable(QWidget* forma, QWidget* parent = nullptr);
    ~AreaDesplazable() override;

    QWidget* Forma() const { return widget(); }
    // The pinned copy of one of the form's bars (null when none).
    QToolBar* Barra_Fija(const QToolBar* original) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Copia_Acciones(QToolBar* original, QToolBar* copia);
    void Coloca_Barras();
    // Watches the widgets between each bar and the form, whose moves and sizes move the bar too.
    void Vigila_Padres();
    struct Privado;
    std::unique_ptr<Privado> d;
};

// The MDI frame a form is shown in (through its scrolling work area when it has one); null when
// the form is in none.
QMdiSubWindow* Ventana_Hija(const QWidget* forma);
// The form an MDI frame shows.
QWidget* Forma_Hija(const QMdiSubWindow* ventana);
// Once the form of a frame of the work area has loaded (and so has its final sizes): the frame
// grows to the form's least size where the area allows, stays inside the area, and where the form
// needs more than the whole area it gets a scrolling work area in the frame.
void Acomoda_Hija(QMdiArea* area, QMdiSubWindow* ventana);
// Where the title bar of a frame of the work area draws its title at the frame's width (the style
// elides the title within it), beside the bar's icon and buttons.
QRect Etiqueta_Titulo(const QMdiSubWindow* ventana);
