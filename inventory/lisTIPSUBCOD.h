#pragma once
// Pick list of the company's active subcode types; returns the chosen type's code.
#include "frame/forms/FormaLista.h"

class lisTIPSUBCOD final : public FormaLista {
    Q_OBJECT
public:
    explicit lisTIPSUBCOD(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_TipoSubCodigo() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_TIPO_SUBCODIGO"); }
    QString Condicion() const override { return QStringLiteral(" And ESTADO_TIPO_SUBCODIGO = 'A'"); }
};
