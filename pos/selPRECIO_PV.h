#pragma once
// The store's sale prices (PV_LISTA_PRECIO), for a store that keeps its own catalogues: one price
// per product, unit, currency and price level. Each of the four codes is typed or picked from its
// list, with what it names beside it; once a price exists only its amount changes.
#include "frame/forms/FormaCatalogo.h"

#include <array>

class QLabel;
class QLineEdit;

class selPRECIO_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selPRECIO_PV(QWidget* parent = nullptr);

    // The code fields in the order of their pick lists.
    enum Lista { Producto = 0, Unidad = 1, Moneda = 2, Nivel = 3 };

    void Datos_seleccion() override;
    void Define_Llaves() override;
    // Opens the pick list of a code field and puts the chosen code in it.
    void CONLIS_DblClick(int indice);

    QLineEdit* CODIGO_PRODUCTO = nullptr;
    QLineEdit* CODIGO_UM = nullptr;
    QLineEdit* CODIGO_MONEDA = nullptr;
    QLineEdit* CODIGO_NIVEL_PRECIO = nullptr;
    QLineEdit* PRECIO_VENTA = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLabel* desUM = nullptr;
    QLabel* desMONEDA = nullptr;
    QLabel* desNIVEL_PRECIO = nullptr;
    std::array<QLabel*, 4> CONLIS{};

protected:
    bool Valida_Campos() override;

private:
    std::array<QLineEdit*, 4> Codigos() const { return {CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO}; }
    std::array<QLabel*, 4> Descripciones() const { return {desPRODUCTO, desUM, desMONEDA, desNIVEL_PRECIO}; }
    // Shows beside a code field what its code names (empty when nothing).
    void Busca_Descripcion(int indice);
};
