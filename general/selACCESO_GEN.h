#pragma once
// Users per access option: which users hold one of the five rights of GN_USUARIO, and that one
// right set or cleared for every user at once. Opened modally by the users form (selUSUARIO).
#include "frame/ui/ModoForma.h"

#include <QDialog>

#include <memory>

class selACCESO_GEN final : public QDialog, public ModoForma {
    Q_OBJECT
public:
    explicit selACCESO_GEN(QWidget* parent = nullptr);
    ~selACCESO_GEN() override;

    // The GN_USUARIO column of the chosen option; "" when the option names none.
    QString Campo_Acceso() const;
    void Llena_forma();
    void Marca_Usr(bool marca);

    void Form_KeyDown(int& tecla, int shift);
    void OPCION_Click();
    void Botones_ButtonClick(const QString& clave);

    // Every way of closing the form passes here, so its placement is kept once.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void Form_Unload();
    struct Privado;
    std::unique_ptr<Privado> d;
};
