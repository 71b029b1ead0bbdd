#pragma once
// The sale prices of the price lists that apply to a range of branches.
#include "products/FormaReporte.h"

class repPRECIO_SUCURSAL final : public FormaReporte {
    Q_OBJECT
public:
    explicit repPRECIO_SUCURSAL(QWidget* parent = nullptr);

    Par SUCURSAL;
    Par FAMILIA;
    QCheckBox* FILTRO = nullptr;
    CajaFecha* FECHA = nullptr;
    // The selection formula of the last run.
    QString Seleccion;

protected:
    void Llena_Rangos() override;
    void Ejecuta() override;
};
