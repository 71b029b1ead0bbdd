#pragma once
// The users of the system. A user is a database login (a role in kvl_usuario), its GN_USUARIO row
// with the five rights, and the companies it may work in (GN_USUARIO_EMPRESA); the form writes
// the three together in one transaction, so that they never drift apart.
#include "frame/FormaCatalogo.h"

#include <memory>

class ItemLista;

class selUSUARIO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selUSUARIO(QWidget* parent = nullptr);
    ~selUSUARIO() override;

    // The save sequences; true when everything was written and committed. A failure has been
    // shown and left nothing written.
    bool Cambia_usuario();
    void Datos_seleccion() override;
    bool Elimina_usuario();
    // The user's companies by mode (inside the save's transaction); false when a statement failed.
    bool Graba_USR_EMP();
    // The shown user's rights and companies, from the database.
    void LeeData();
    void Limpiar() override;
    bool Nuevo_usuario();
    // A change of company on the main window passes this form over.
    void Refresh_data() override;

    void Registros_ItemClick(ItemLista* item) override;
    // The user's own click on a company's check box.
    void EMPRESA_ItemCheck(ItemLista* item);

protected:
    void Habilita_Campos() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    bool Graba() override;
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
