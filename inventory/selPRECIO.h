#pragma once
// The company's price lists: the header, the branches that use a list, and on the tab "Precios"
// the prices (or profit margins) of one product and price level, one row per active unit and one
// column per currency. The header, the branches and the shown prices are saved in one transaction.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;

class selPRECIO final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selPRECIO(QWidget* parent = nullptr);
    ~selPRECIO() override;

    enum Pestana { General = 0, Precios = 1 };

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Habilitar() override;
    void Limpiar() override;
    void Refresh_data() override;
    void Registros_ItemClick(ItemLista* item) override;
    void Form_Activate() override;

    void Llenar_Combos();
    void Alinea_Controles();
    bool Elimina_Precio();
    bool Graba_Precio();
    // The price grid.
    void Define_Grid(bool valida);
    void LeeGrid(bool valida);
    void NuevaCol(const QString& moneda, bool con_descripcion);
    void Limpia_Prec();
    void cmdNewCol_Click();
    void CODIGO_MONEDA_Click();
    void CODIGO_PRODUCTO_Change();
    void CONLIS_DblClick();
    void PRECIO_Click();
    void Listado();

    QString Moneda_Base;
    QString Columna_Precio;
    QString Columna_Cero;

protected:
    void Habilita_Detalle() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    QString Parametros_ABC() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Valor_O_Margen_Click();
    struct Privado;
    std::unique_ptr<Privado> d;
};
