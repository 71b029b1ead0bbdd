#pragma once
// The document series of the branch of work and, for the series numbered automatically, their
// authorised number ranges, each with the authorisation number and date it was granted under. A
// range in use may change only its current number and warning count; a closed one not at all.
#include "frame/FormaCatalogo.h"

#include <memory>

class Grid;
class QCheckBox;
class QGroupBox;

class selSERIE final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selSERIE(QWidget* parent = nullptr);
    ~selSERIE() override;

    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Define_Grid();
    // The ranges of the series shown, followed by one blank row.
    void Lee_CORRELATIVO();
    // Locks the cells a range's state does not let change: of one row, or of every row (fila <= 0).
    void Bloquea_Filas(int fila);
    // Writes the changed ranges; false stops the save.
    bool Graba_CORRELATIVO();
    // Deletes the stored range of the active row, after asking, and closes the gap it leaves.
    bool Del_DET();
    // In delete mode, deletes every range of the series; true unless that failed.
    bool Elimina_CORRELATIVO();

    void Registros_ItemClick(ItemLista* item) override;

    QGroupBox* MODULOS = nullptr;
    QCheckBox* MODULO_FA = nullptr;
    QCheckBox* MODULO_CC = nullptr;
    QGroupBox* frmCORRELATIVO = nullptr;
    Grid* CORRELATIVO = nullptr;

protected:
    void Habilita_Detalle() override;
    bool Valida_Campos() override;
    QString Parametros_ABC() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Form_Resize() override;
    void Form_Unload() override;

private:
    void TIPO_CORRELATIVO_Click();
    void MODULO_FA_Click();
    void MODULO_CC_Click();

    struct Privado;
    std::unique_ptr<Privado> d;
};
