#pragma once
// What the company's new clients start with (GN_CLIENTE_OMISION, one row per company): the editor
// an administrator keeps it with, and the program-wide copy of the row that the client form gives
// to every client it creates.
#include "frame/FormaEditor.h"
#include <QString>
#include <QWidget>

#include <memory>

class QToolBar;

// The selected company's row as the frame formats each column; all empty when the company has none.
extern QString Omision_LIMITE_CREDITO_CLIENTE;
extern QString Omision_EXENTO_IVA;
extern QString Omision_IVA_EN_PRECIO;
extern QString Omision_UBICACION_CLIENTE;
extern QString Omision_TIPO_CLIENTE;
extern QString Omision_DESCUENTO_CLIENTE;
extern QString Omision_CODIGO_CLASE;
extern QString Omision_CODIGO_MONEDA;
extern QString Omision_CODIGO_NIVEL_PRECIO;
extern QString Omision_CODIGO_CONDICION;
extern QString Omision_PAGA_EN_CHEQUES;
extern QString Omision_GENERO_PERSONA;
extern QString Omision_ESTADO_CIVIL;

// Reads the row of the company the main window has selected now into the variables above.
void Lee_Cliente_Omision();

class manCLIENTE_OMISION final : public FormaEditor {
    Q_OBJECT
public:
    explicit manCLIENTE_OMISION(QWidget* parent = nullptr);
    ~manCLIENTE_OMISION() override;

    void Alinea_Controles() override;
    void Leer_Param() override;
    void Define_campos() override;
    // A change of company shows the new company's row, or the initial state when it has none.
    Q_INVOKABLE void Refresh_data();

    // "Aceptar" saves the row, "Cancelar" closes the editor.
    void Botones_ButtonClick(const QString& clave);
    // Opens the pick list of code box i and puts the chosen code into the box.
    void CONLIS_DblClick(int indice);
    // Gender and civil status belong to individuals only.
    void TIPO_CLIENTE_Click();
    void Form_KeyDown(int& tecla, int shift);


protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
    void Estado_Inicial();
    void Busca_Descripcion(int indice);
    bool Graba();
};
