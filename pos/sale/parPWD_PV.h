#pragma once
// The till's authorisation: before the sale screen lets a customer's discount be changed (mode 1),
// an invoice be annulled (mode 2) or a line be given a product discount with its percentage
// (mode 3), a code must be typed. Discounts take the discount code of the user logged in,
// annulment the annulment code of any store user; the store database checks the code against its
// salted hash, and nothing of the code is kept, shown or written anywhere once the dialog closes.
// The caller pushes the mode and shows the dialog modally; it then pops the accepted flag and, in
// mode 3 when accepted, the percentage typed.
#include "frame/ui/ModoForma.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class parPWD_PV final : public QDialog, public ModoForma {
    Q_OBJECT
public:
    explicit parPWD_PV(QWidget* parent = nullptr);
    ~parPWD_PV() override;

    // Enter: the code typed is checked; a wrong one asks whether to try again; a refused check
    // (too many failed codes of the login) is shown and closes the dialog unauthorised.
    void Revisa_Clave();
    void done(int resultado) override;
    // An accepted code's one-time authorisation is handed to the caller here, for the one call
    // that uses the code (an annulment); the code itself never leaves the dialog.
    void Entrega_Autorizacion(QString* destino) { entrega_ = destino; }

    QLabel* lblPWD = nullptr;
    QLineEdit* PWD = nullptr;
    QLabel* lblDESCUENTO = nullptr;
    QLineEdit* DESCUENTO = nullptr;
    QLabel* Imagen = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* Cancelar = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool Porcentaje_Valido() const;
    int modo_ = 0;
    bool aceptado_ = false;
    bool cargado_ = false;
    bool cerrado_ = false;
    QString* entrega_ = nullptr;
};

// Shows the dialog in the mode and pops what it answered: true when authorised; in mode 3 the
// percentage typed goes into porcentaje; with autorizacion, the accepted code's one-time
// authorisation goes there.
bool Autoriza_PV(int modo, QWidget* padre, QString* porcentaje = nullptr, QString* autorizacion = nullptr);
