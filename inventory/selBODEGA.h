#pragma once
// The company's warehouses (IN_BODEGA) with the branches that administer their goods, the
// locations inside them and the last movement number per movement type; the warehouse and its
// three sets are written in one transaction. Also prints the labels of the warehouses and of one
// warehouse's locations.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;

class selBODEGA final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selBODEGA(QWidget* parent = nullptr);
    ~selBODEGA() override;

    enum Pestana { General = 0, Sucursales = 1, Ubicaciones = 2, Correlativos = 3 };

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Limpiar() override;
    void Refresh_data() override;
    void Registros_ItemClick(ItemLista* item) override;

    void Define_Grid();
    void Llena_Grid();
    void Lee_Sucursal();
    void LeeCorr();
    bool Elimina_Sucursal();
    bool Graba_Sucursal();
    bool Graba_Corr();
    // Labels.
    void Imprime_CBAR_BOD();
    void Imprime_CBAR_UBI();
    void Bodega_Click();

protected:
    void Habilita_Detalle() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    bool Valida_Adicional() override;
    QString Parametros_ABC() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
