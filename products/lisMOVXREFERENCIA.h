#pragma once
// Pick list of the stock movements that another document generated (a receipt, a transfer, a
// count, an invoice, a return, a day of sales). The caller pushes the kind of document and its
// five references, an empty text for each one the kind does not use, and shows it modally. With
// no movement it says so and closes unaccepted; with one it takes it at once; with more it
// describes the document and lets the user pick. Accepted, it leaves the warehouse code, the
// movement type code and the number under its flag, as the movement enquiry takes them.
#include "frame/forms/FormaLista.h"

#include <array>
#include <functional>

class MarcoReferencia;

class lisMOVXREFERENCIA final : public FormaLista {
    Q_OBJECT
public:
    explicit lisMOVXREFERENCIA(QWidget* parent = nullptr);

    // The condition of the list: the company, the kind, each reference given, and the join.
    QString Cond_Lista() const;
    void Llena_Mov() { Llena(); }

    MarcoReferencia* frmREF = nullptr;

protected:
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_MOVIMIENTO_REFERENCIA, IN_MOVIMIENTO_ENC"); }
    QString Condicion() const override { return Cond_Lista(); }
    bool Por_Empresa() const override { return false; }
    void showEvent(QShowEvent* evento) override;

private:
    void Activa();
    QString tipo_;
    std::array<QString, 5> referencias_;
};

// A document's "Movimiento" enquiry: the list of the movements the document of that kind and
// references generated, and the enquiry of the one taken. reactiva runs once the list has closed,
// for the caller to take back the shared list definitions.
void Consulta_Movimientos_Documento(QWidget* padre, const QString& tipo, const std::array<QString, 5>& referencias,
                                    const std::function<void()>& reactiva);
