#pragma once
// The currency catalogue: each currency's code, name, symbol and one current rate to the base
// currency (an amount in the currency times its rate is the amount in the base currency). The
// central catalogue adds a short name and a state. Every currency is handled alike: the base
// currency's own rate is entered like any other.
#include "frame/forms/FormaCatalogo.h"

class FormaMoneda : public FormaCatalogo {
    Q_OBJECT
public:
    ~FormaMoneda() override;

    void Datos_seleccion() override;
    void Limpiar() override;

protected:
    // tabla: the currencies' table; central: with the short name and the state; mensaje_cero:
    // what a zero rate shows (empty: the frame's own text).
    FormaMoneda(const QString& nombre, const QString& tabla, bool central, const QString& mensaje_cero,
                QWidget* parent = nullptr);

    // The rate must not be zero: unlike the other checks, this one says so.
    bool Valida_Campos() override;

private:
    QString tabla_;
    bool central_;
    QString mensaje_cero_;
    QLineEdit* tasa_ = nullptr;
};
