#pragma once
// The company's subcode types (IN_TIPO_SUBCODIGO): how the variants of the products bound to a type are formed: not at
// all, by a serial number, or composed of up to five levels, each a colour, a free text or a value of a value type.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class selTIPOSUBCODIGO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selTIPOSUBCODIGO(QWidget* parent = nullptr);
    ~selTIPOSUBCODIGO() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;

    // The value type's description; empty for an empty or unknown code.
    QString Dvalor(const QString& codigo);
    // The levels of the row whose code the code field shows.
    void Lee_datos();
    void Alinea_Controles();
    // Only a compound type has levels: any other empties and locks them.
    void TIPO_SUBCODIGO_Click();
    // Only a value level (V) names a value type. nivel: 1 to 5.
    void TPO_NIVEL_Click(int nivel);
    // The value-type pick list of a level. indice: 0 to 4.
    void CONLIS_DblClick(int indice);

protected:
    void Habilita_Campos() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
