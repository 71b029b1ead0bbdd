#pragma once
// The users of the central programs. A user is a database login (a role in kvl_usuario), its
// GN_USUARIO row with the five rights, and the companies it may work in (GN_USUARIO_EMPRESA); the
// form writes the three together in one transaction, so that they never drift apart.
#include "masters/FormaUsuarios.h"

#include <memory>

class ItemLista;

class selUSUARIO final : public FormaUsuarios {
    Q_OBJECT
public:
    explicit selUSUARIO(QWidget* parent = nullptr);
    ~selUSUARIO() override;

    bool Elimina_usuario() override;
    // The user's companies by mode (inside the save's transaction); false when a statement failed.
    bool Graba_USR_EMP();
    // The shown user's rights and companies, from the database.
    void LeeData() override;
    void Limpiar() override;

    // The user's own click on a company's check box.
    void EMPRESA_ItemCheck(ItemLista* item);

protected:
    QString Funcion_Crea_Login() const override { return QStringLiteral("kvl_crea_login"); }
    QString Funcion_Elimina_Login() const override { return QStringLiteral("kvl_elimina_login"); }
    bool Graba_Detalle() override { return Graba_USR_EMP(); }
    void Habilita_Campos() override;
    void Opcion_Extra(const QString& clave) override;
    void Llena_Combos() override;
    void showEvent(QShowEvent* evento) override;

private:
    void Llena_empresas();
    // Reads the companies again, keeping the marks of those still listed.
    void Actualiza_empresas();
    struct Privado;
    std::unique_ptr<Privado> d;
};
