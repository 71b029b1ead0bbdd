#pragma once
// The companies the whole system works on (GN_EMPRESA) and the logo each prints on its legal
// documents (GN_EMPRESA_IMAGEN): the catalogue form, not bound to the selected company.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class selEMPRESA final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selEMPRESA(QWidget* parent = nullptr);
    ~selEMPRESA() override;

    void Datos_seleccion() override;
    void Limpiar() override;
    // Stores (modes 1 and 3, when a picture waits) or deletes (mode 2) the logo of the company shown.
    bool Graba_IMAGEN();
    // Shows the stored logo of the company shown; no picture waits afterwards.
    void LeeIMAGEN();
    // A change of company on the main window leaves this form as it is.
    void Refresh_data() override;

    void Registros_ItemClick(ItemLista* item) override;

protected:
    void Habilita_Campos() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Opcion_Extra(const QString& clave) override;
    void Llena_Combos() override;
    void Form_Resize() override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
    void Asociar_IMG_Click();
    void cmdDEL_IMG_Click();
    void Vacia_Logo();
    void Descarta_Pendiente();
};
