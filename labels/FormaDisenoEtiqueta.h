#pragma once
// What the Datamax and TSC label layout windows share: the layout's fields kept in a file of the
// program folder, one line each ("name=value"), read back when the window opens; the test label
// printed with the layout on screen, saved or not; and the buttons Prueba, Aceptar and Cancelar
// with their keys.
#include "frame/forms/FormaEditor.h"

#include <QString>

#include <memory>

class QLabel;
class QLayout;
class QLineEdit;

class FormaDisenoEtiqueta : public FormaEditor {
    Q_OBJECT
public:
    ~FormaDisenoEtiqueta() override;

    // Writes the layout under that name in the program folder; false when nothing was written
    // (a field refused or the file not written, the user told why).
    bool Genera_txt(const QString& archivo);
    // "Demo" prints the test label, "Aceptar" saves, "Cancelar" closes; any other key does nothing.
    void Botones_ButtonClick(const QString& clave);

    QLineEdit* DEMO_CBAR = nullptr;
    QLineEdit* DEMO_DESCRIPCION = nullptr;
    QLineEdit* DEMO_CANTIDAD = nullptr;

protected:
    struct Archivos {
        QString formato;  // the layout every label print reads
        QString prueba;   // the layout of the test print, deleted after it
        QString codigo;   // the identifying code the test label carries
    };
    FormaDisenoEtiqueta(Archivos archivos, const QString& descripcion_prueba, QWidget* parent);

    // A field kept in the layout, after those added before (the file's order); its name is the
    // control's. Lists store the code of their entry, check boxes "1" or "0", option buttons
    // "True" or "False".
    void Agrega_Campo(QWidget* control);
    // The checks before writing; false when a field is refused (its message shown, the focus on it).
    virtual bool Valida_Campos() { return true; }
    // After the layout was read into the fields.
    virtual void Despues_Leer() {}
    void Leer_Param() override;
    void Form_Load() override;

    // The toolbar with its three buttons; the caller lays it out.
    QToolBar* Crea_Barra();
    // A caption above its field, the caption's buddy.
    static QLayout* Par(QLabel* etiqueta, QWidget* campo);
    // The decoration "Optimizado para :" and the framed picture of the printer.
    static QLayout* Decoracion(QWidget* padre, const QString& impresora);

private:
    void Form_KeyDown(int& tecla, int shift);
    void Imprime_Prueba();
    struct Privado;
    std::unique_ptr<Privado> d;
};
