#pragma once
// The company's clients (GN_CLIENTE) with everything they own: tax identities, payment days,
// exclusive sellers, discount devices, notes, personal data and special dates of individuals,
// and contacts of firms. The whole client is written in one transaction.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class Grid;

class selCLIENTE final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selCLIENTE(QWidget* parent = nullptr);
    ~selCLIENTE() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    void Habilitar() override;
    void Limpiar() override;
    void Refresh_data() override;
    void Registros_ItemClick(ItemLista* item) override;

    void Define_Grid();
    void Alinea_Ctrls();
    void Visualiza();
    bool Graba_REFERENCIAS();

    // Tax identities, payment days, sellers and discount devices.
    void Leer_NITS();
    bool Graba_NITS();
    bool Elimina_NITS();
    bool Del_NITS();
    void Leer_DIAS();
    bool Graba_DIAS();
    bool Elimina_DIAS();
    bool Del_DIAS();
    bool Del_VENDEDORES();
    bool Graba_Dispositivos(const QString& tipo);
    bool Del_DISPOSITIVOS();
    void Descuentos();

    // Contacts, personal data, special dates and notes.
    void Leer_Contactos();
    bool Graba_Contactos();
    bool Elimina_Contactos();
    bool Del_CONTACTO();
    void Limpia_Persona();
    void Leer_FECHAS();
    bool Graba_FECHAS();
    bool Elimina_FECHAS();
    bool Del_FECHAS();
    void Leer_OBS();
    bool Graba_OBS();
    bool Elimina_OBS();
    void Multiples_correos();

    // Events the form reacts to, public so that tests can raise them as the user would.
    void TIPO_CLIENTE_DropDown();
    void TIPO_CLIENTE_Click();
    void TIPO_DISPOSITIVO_DropDown();
    void TIPO_DISPOSITIVO_Click();
    void EMAIL_CLIENTE_DblClick();
    void WEBSITE_CLIENTE_DblClick();
    void CONTACTOS_Correo();
    void OBSERVACION_CLIENTE_Fuente();
    void TABS_Click();
    void CONLIS_DblClick(int indice);

protected:
    void Habilita_Detalle() override;
    void Habilita_Campos() override;
    QWidget* Campo_Foco_Modificar() const override;
    bool Valida_Campos() override;
    QString Parametros_ABC() override;
    bool Graba() override;
    void Despues_Grabar() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Each tab's page, built in that tab's own file.
    void Crea_General();
    void Crea_Categoria();
    void Crea_Factura();
    void Crea_Observaciones();
    void Crea_Persona();
    void Crea_Empresa();
    void Crea_Descuentos();
    void Conecta_Grid(Grid* grid, int columna_clave, bool (selCLIENTE::*borra)());
    void Grid_KeyDown(Grid* grid, int& tecla, int& shift, bool (selCLIENTE::*borra)());
    void Grid_EditMode(Grid* grid, int columna_clave, int col, int fila, int modo, bool (selCLIENTE::*borra)());
    void Define_Dispositivos(const QString& tipo);
    void Lee_Dispositivos(const QString& tipo);
    void Lee_Cliente_Omision();
    struct Privado;
    std::unique_ptr<Privado> d;
};
