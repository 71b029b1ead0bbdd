#pragma once
// A catalogue whose record owns lines kept in a grid under its fields (a bank's accounts, a
// product's units): the lines are read with the record, written with it in one transaction
// (deleting the record first deletes all its lines), and a stored line is deleted on its own, at
// once, after the user confirms. A member supplies the grid's columns and the statements of its
// lines; the editing of the grid lives here.
#include "frame/forms/FormaCatalogo.h"

#include <functional>
#include <memory>

class Grid;
class QGroupBox;

class FormaCatalogoLineas : public FormaCatalogo {
    Q_OBJECT
public:
    ~FormaCatalogoLineas() override;

    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;

    // The member's statements on its lines.
    // The lines of the record shown, followed by one blank row.
    virtual void Lee_Lineas() = 0;
    // Writes every non-blank row; true when all were written. Nothing in delete mode.
    virtual bool Graba_Lineas() = 0;
    // In delete mode, deletes every line of the record; true unless the delete failed.
    virtual bool Elimina_Lineas() = 0;
    // Deletes the stored line of the grid's active row at once, after asking; true: the row may go.
    virtual bool Borra_Linea() = 0;

protected:
    FormaCatalogoLineas(const QString& nombre, const QString& titulo, QWidget* parent);
    // The grid in a frame of its own after the fields (it takes the height they leave), with the
    // note on blank lines and Shift+Del beside the accept bar.
    Grid* Agrega_Lineas(const QString& nombre_grid, const QString& nombre_marco, const QString& titulo, int alto_minimo);
    Grid* Lineas() const;
    QGroupBox* Marco_Lineas() const;
    // The loop of Graba_Lineas: blank rows are skipped; a row missing one of the required columns
    // ("1,2,") stops the save with the message on that cell; escribe runs the row's statement, and
    // when it fails the row's first cell is shown.
    bool Graba_Filas(const QString& requeridas, const std::function<bool(int fila)>& escribe);

    void Habilita_Detalle() override;
    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void Lineas_GotFocus();
    void Lineas_LostFocus();

    struct Privado;
    std::unique_ptr<Privado> d;
};
