#pragma once
// The reason codes of a company, shown one class at a time: a class list above the list chooses
// the class, and the form remembers the class last shown. The central catalogue keeps every class
// and a state per reason; a store keeps the active reasons of the classes its till records.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class FormaMotivo : public FormaCatalogo {
    Q_OBJECT
public:
    ~FormaMotivo() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    QString Cond_seleccion() override;
    // The user picks a class: its reasons are listed and the first one shown; the mode stays.
    void TIPO_MOTIVO_Click();

protected:
    // tabla: the reasons' table; clases: the class list's items ("CODE: text"); estado: the
    // reasons carry a state.
    FormaMotivo(const QString& nombre, const QString& tabla, const QStringList& clases, bool estado,
                QWidget* parent = nullptr);

    QComboBox* Clase() const;
    QString Parametros_ABC() override;
    void Form_Unload() override;
    void Form_Resize() override;
    int Ancho_Minimo_Lista() const override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
