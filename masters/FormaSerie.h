#pragma once
// The invoice series form of a branch, at the centre (KVL_FA) and in a store (KVL_PV): for each
// series its code, description and numbering type and, for the series numbered automatically,
// their authorised number ranges in a grid, each with the authorisation number and date it was
// granted under. A range in use may change only its last number used and its alert count; a closed
// one not at all. The series and its ranges are saved in one transaction.
#include "frame/forms/FormaCatalogo.h"

#include <vector>

class Grid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

class FormaSerie : public FormaCatalogo {
    Q_OBJECT
public:
    // familia: the prefix of the series tables and of their procedures ("GN", "PV").
    FormaSerie(const QString& nombre, const QString& titulo, const QString& familia, QWidget* parent = nullptr);
    ~FormaSerie() override;

    void Define_Grid();
    // The ranges of the series shown, in their order, followed by one blank row (none after the
    // ranges of a ticket series).
    void Lee_CORRELATIVO();
    // Locks the cells a range's state does not let change: of one row, or of every row (fila <= 0).
    void Bloquea_Filas(int fila);
    // Writes the changed ranges; false stops the save.
    bool Graba_CORRELATIVO();
    // Deletes the stored range of the active row, after asking, and closes the gap it leaves.
    bool Del_DET();
    // In delete mode, deletes every range of the series; true unless that failed.
    bool Elimina_CORRELATIVO();

    // The series of the form's company and branch.
    QString Cond_seleccion() override;
    // The code and description emptied, the first type chosen, the grid down to one blank row.
    void Limpiar() override;
    // The series of the list's row (code, description, type in its columns 1 to 3), then its ranges.
    void Registros_ItemClick(ItemLista* item) override;

    QGroupBox* frmCORRELATIVO = nullptr;
    Grid* CORRELATIVO = nullptr;

protected:
    // The branch code every statement of the form names, as a literal.
    virtual QString Literal_Sucursal() const = 0;
    // Whether the last number used of a range may be typed.
    virtual bool Ultimo_Editable() const { return true; }
    // A ticket series starts at 1, each new range right after the previous one, and shows no blank
    // row after its ranges.
    bool Reglas_Ticket = false;

    // The code, the description and, on the left of a row of two, the numbering type; returns the
    // right column of that row for the form's own field.
    QBoxLayout* Agrega_Campos_Serie();
    // The ranges' frame and grid after the fields, with the note on deleting a row.
    void Agrega_Correlativos();
    // The table of the form and the list's first columns: code, description and type.
    void Define_Columnas_Serie();
    // The frame stays enabled so that the ranges can be scrolled in query mode; the grid is locked
    // for the mode and the rows' states.
    void Habilita_Detalle() override;
    // The form's own fields of the list's row, shown before its ranges are read.
    virtual void Muestra_Campos_Propios(ItemLista* item) { Q_UNUSED(item); }
    void TIPO_CORRELATIVO_Click();

    bool Valida_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;

    QLineEdit* CODIGO_SERIE = nullptr;
    QPlainTextEdit* DESCRIPCION_SERIE = nullptr;
    QComboBox* TIPO_CORRELATIVO = nullptr;

private:
    QString Estado_Fila(int fila) const;
    // The condition naming the series shown, from " Where".
    QString Llave() const;
    // Deletes the series' ranges (secuencia 0) or one range, the later ones closing the gap.
    bool Elimina_Rangos(int secuencia);
    void Avanza_Fin();
    QString familia_;
    // The state of each range row read ("P", "A", "C"); a row beyond the list is a new one.
    std::vector<QString> estados_;
    bool grabando_ = false;
};
