#pragma once
// The free-text label template for printers that are neither Datamax nor TSC: the printer's own
// commands with placeholders where the label's data go, kept in "Otra_Impresora_CB.txt" of the
// program folder. Characters that cannot be typed are added by their code; the text box shows
// each control character as its picture (the Unicode control pictures), so that a lone CR or LF
// stays apart from the template's line breaks and reaches the file as the single byte it is.
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QToolBar;

class manETIQUETA_OTRAS final : public QWidget {
    Q_OBJECT
public:
    explicit manETIQUETA_OTRAS(QWidget* parent = nullptr);

    // Appends the character whose code Caracter holds at the end of the template.
    void Agrega_Caracter();
    // Creates or replaces the template file with the whole text and a CR LF.
    void Genera_Archivo();

    QToolBar* Opciones = nullptr;
    QLineEdit* Caracter = nullptr;
    QPlainTextEdit* Archivo = nullptr;
    QToolBar* Opciones2 = nullptr;

protected:
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Form_KeyDown(int& tecla, int shift);
    void Lee_Plantilla();
    QString ruta_;
    bool cargada_ = false;
};
