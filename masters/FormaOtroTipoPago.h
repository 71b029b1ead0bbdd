#pragma once
// The company's other payment types (neither cash, cheque nor card): each names up to four data
// items a payment of the type carries, with their kind and title, and may be special (a payment in
// another currency, with a cash receipt or with a voucher), which fixes its one data item. The
// central catalogue adds a description and a state, and names a currency by its short name; the
// store's names it by its description, starts a new type with a text first item, and reads a row's
// currency again only when the code changes.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class FormaOtroTipoPago : public FormaCatalogo {
    Q_OBJECT
public:
    ~FormaOtroTipoPago() override;

    void Datos_seleccion() override;
    void Limpiar() override;
    void Registros_ItemClick(ItemLista* item) override;
    void Form_KeyDown(int& tecla, int shift) override;

    // The special kind's rule: the data items are emptied, then fixed and locked for a special kind.
    void TIPO_PAGO_ESPECIAL_Click();
    // The currency's name, and item 1's title of a payment in another currency.
    void CODIGO_MONEDA_Change();
    // The currency pick list; an accepted code goes into the currency box.
    void CONLIS_DblClick();

protected:
    // central: the central catalogue (GN_ tables); otherwise the store's (PV_ tables).
    FormaOtroTipoPago(const QString& nombre, bool central, QWidget* parent);
    // Shows the currency pick list; true with the chosen code when the user accepted.
    virtual bool Elige_Moneda(QString& codigo) = 0;

    void Llena_Combos() override;
    void Habilita_Campos() override;
    bool Valida_Adicional() override;
    void Form_Resize() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
