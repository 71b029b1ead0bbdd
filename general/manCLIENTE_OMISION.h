#pragma once
// What the company's new clients start with (GN_CLIENTE_OMISION, one row per company): the editor
// an administrator keeps it with, and the program-wide copy of the row that the client form gives
// to every client it creates.
#include "masters/FormaClienteOmision.h"

#include <QString>

class QComboBox;
class QLineEdit;

// The selected company's row as the frame formats each column; all empty when the company has
// none. The columns the store's row has too are declared with the editor's frame.
extern QString Omision_LIMITE_CREDITO_CLIENTE;
extern QString Omision_UBICACION_CLIENTE;
extern QString Omision_TIPO_CLIENTE;
extern QString Omision_CODIGO_CLASE;
extern QString Omision_CODIGO_CONDICION;
extern QString Omision_GENERO_PERSONA;
extern QString Omision_ESTADO_CIVIL;

// Reads the row of the company the main window has selected now into the variables above.
void Lee_Cliente_Omision();

class manCLIENTE_OMISION final : public FormaClienteOmision {
    Q_OBJECT
public:
    explicit manCLIENTE_OMISION(QWidget* parent = nullptr);

    // A change of company shows the new company's row, or the initial state when it has none.
    Q_INVOKABLE void Refresh_data();
    // Gender and civil status belong to individuals only.
    void TIPO_CLIENTE_Click();

protected:
    void Estado_Inicial() override;
    void Despues_Leer() override { TIPO_CLIENTE_Click(); }
    void Lee_Variables() override { Lee_Cliente_Omision(); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* LIMITE_CREDITO_CLIENTE = nullptr;
    QComboBox* TIPO_CLIENTE = nullptr;
    QComboBox* GENERO_PERSONA = nullptr;
    QComboBox* ESTADO_CIVIL = nullptr;
};
