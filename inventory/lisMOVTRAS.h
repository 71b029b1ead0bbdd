#pragma once
// Pick list of the stock movements one transfer generated: its exit, its receptions and its
// cancellation. The caller pushes the transfer's number, its origin warehouse and the kind ("E"
// entries only, "S" the exit only, anything else all of them) and shows it modally; accepted, it
// leaves the movement's warehouse, type and number under its flag.
#include "frame/forms/FormaLista.h"

class lisMOVTRAS final : public FormaLista {
    Q_OBJECT
public:
    explicit lisMOVTRAS(QWidget* parent = nullptr);

    QString Cond_Lista() const;
    void Llena_Mov() { Llena(); }

protected:
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_TRASLADO_BODEGA_MOV, IN_MOVIMIENTO_ENC"); }
    QString Condicion() const override { return Cond_Lista(); }
    bool Por_Empresa() const override { return false; }

private:
    QString tipo_, bodega_, numero_;
};
