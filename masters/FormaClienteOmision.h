#pragma once
// What a company's new clients start with, one row per company: the program-wide copy of the row
// that the client forms give every client they create, and the editor that keeps the row. The
// central office and the store keep different columns in tables of their own; reading the row,
// the code boxes with their descriptions and pick lists, and the save are the same for both.
#include "frame/forms/FormaEditor.h"
#include "frame/ui/Entradas.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

// The columns both kinds of row have, as the frame formats them; empty until read and when the
// company has no row.
extern QString Omision_EXENTO_IVA;
extern QString Omision_IVA_EN_PRECIO;
extern QString Omision_DESCUENTO_CLIENTE;
extern QString Omision_CODIGO_MONEDA;
extern QString Omision_CODIGO_NIVEL_PRECIO;
extern QString Omision_PAGA_EN_CHEQUES;

// Reads the row of the company selected now from tabla: each column into its variable. A failed
// read counts as no row, so another company's values never survive it.
void Lee_Omision(const QString& tabla, const std::vector<std::pair<const char*, QString*>>& columnas);

class FormaClienteOmision : public FormaEditor {
    Q_OBJECT
public:
    ~FormaClienteOmision() override;

    void Define_campos() override;
    void Alinea_Controles() override;
    void Leer_Param() override;

    // "Aceptar" saves the row and reads the program-wide copy again; "Cancelar" closes the editor.
    void Botones_ButtonClick(const QString& clave);
    // Opens the pick list of code box i (in the order added) and puts the chosen code into the box.
    void CONLIS_DblClick(int indice);
    void Form_KeyDown(int& tecla, int shift);

protected:
    // nombre: the form's name; tabla: the table of the rows; ancho, alto: its fixed size in twips.
    FormaClienteOmision(const QString& nombre, const QString& tabla, int ancho, int alto, QWidget* parent);

    // The controls of the row, named after their columns and placed in twips, in the tab order.
    QLabel* Agrega_Etiqueta(const QString& nombre, const QString& texto, QWidget* campo, int izquierda, int arriba, int ancho);
    // A group title with its engraved rule.
    void Agrega_Titulo(const QString& nombre, const QString& texto, int izquierda, int ancho, int regla_desde, int regla_hasta);
    QComboBox* Agrega_Combo(const char* columna, const char* etiqueta, const QStringList& elementos, int izquierda,
                            int arriba_etiqueta, int ancho_etiqueta, int arriba, int ancho);
    QLineEdit* Agrega_Numero(const char* columna, const char* etiqueta, const Opciones_Numero& opciones, int largo,
                             int izquierda, int arriba_etiqueta, int arriba, int ancho);
    // Shows a code box's pick list over padre: true with the returned columns when the user accepted.
    using Elige_Codigo = std::function<bool(QWidget* padre, QStringList& valores)>;
    // A code typed in capitals or picked from its list (F4 without Shift in the box, or a double
    // click on the box, its caption, its description or its picture), with what it names beside
    // it: consulta looks the description up with the company as $1 and the code as $2.
    QLineEdit* Agrega_Codigo(const char* columna, const char* etiqueta, const char* consulta, Elige_Codigo lista,
                             int izquierda, int arriba_etiqueta,
                             int ancho_etiqueta, int arriba, int alto, int izquierda_descripcion, int ancho_descripcion);
    // Aceptar and Cancelar, placed in twips, after the fields in the tab order.
    void Coloca_Botones(int izquierda, int arriba, int ancho);
    // The controls Aceptar requires, in the order it checks them.
    void Requeridos(std::vector<QWidget*> controles);

    // The state without a row: lists without a choice, numbers at zero, codes empty.
    virtual void Estado_Inicial();
    // After the stored row has been shown.
    virtual void Despues_Leer() {}
    // Reads the program-wide copy of the row again.
    virtual void Lee_Variables() = 0;

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
    void Busca_Descripcion(int indice);
    bool Graba();
};
