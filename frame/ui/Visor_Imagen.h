#pragma once
// A stored picture shown inside a form: at its own size with scroll bars and dragging when it is
// larger than its space, or stretched to the space ("Ajustar imagen al espacio disponible"). The
// picture is only shown here; it is never handed to another program.
#include <QPoint>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QScrollBar;

// The picture kinds the system keeps, by file extension in any case.
bool Es_Tipo_Imagen(const QString& extension);

class Visor_Imagen final : public QWidget {
    Q_OBJECT
public:
    explicit Visor_Imagen(QWidget* parent = nullptr);

    // Loads the picture of the row that condicion selects in tabla (TIPO_ARCHIVO, IMAGEN). A row
    // whose type is not a picture kind, or whose bytes are no picture, shows nothing. The result
    // says whether a picture is shown.
    bool Carga(const QString& tabla, const QString& condicion);
    void Limpia();
    bool Tiene_Imagen() const;
    // Stretches the picture or gives it its own size, then lays the bars out.
    void Ajusta();
    // The scroll keys (Left, Right, Up, Down, Page Up, Page Down, Home, End as key codes); the
    // result says whether the key was one of them.
    bool Tecla(int tecla);

    QFrame* Marco() const { return frmIMAGEN_; }
    QLabel* Imagen() const { return PImagen_; }
    QCheckBox* Ajustar() const { return AJUSTAR_; }
    QScrollBar* Horizontal() const { return Horizontal_; }
    QScrollBar* Vertical() const { return Vertical_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Ajusta_Desplazamiento();
    void MaxDimension();
    QFrame* frmIMAGEN_ = nullptr;
    QLabel* PImagen_ = nullptr;
    QScrollBar* Horizontal_ = nullptr;
    QScrollBar* Vertical_ = nullptr;
    QFrame* Bloque_ = nullptr;
    QCheckBox* AJUSTAR_ = nullptr;
    // The cursor's screen position while the picture is dragged.
    QPoint Punto_Arrastre_;
};
