#pragma once
// The store's sellers, each with the store login whose sales it is preset on: the login is typed
// or picked from the store users, and the user's name shows beside it.
#include "frame/forms/FormaCatalogo.h"

class QLabel;

class selVENDEDOR_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selVENDEDOR_PV(QWidget* parent = nullptr);

    void Datos_seleccion() override;
    // Opens the store users' list and puts the chosen login in USUARIO.
    void USUARIO_DblClick();

    QLineEdit* USUARIO = nullptr;
    QLabel* desUSUARIO = nullptr;
    QLabel* CONLIS = nullptr;

private:
    void USUARIO_Change();
};
