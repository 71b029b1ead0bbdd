#pragma once
// The main window of KVL_PV, on the store database: the company and point-of-sale selectors, the
// options the store user's rights, the computer's registration as a point of sale and the option
// flags allow, and the members the other forms of the program ask of it.
#include "frame/forms/VentanaModulo.h"

// Every program names its main window frmMenu_PV; its namespace keeps them apart where the programs'
// libraries link together.
namespace KVL_PV {

class frmMenu_PV final : public VentanaModulo {
    Q_OBJECT
public:
    explicit frmMenu_PV(QWidget* parent = nullptr);
    ~frmMenu_PV() override;

    // The branch of the selected company in this store (its parameter row), not a selector.
    QString ID_SUCURSAL() const override { return sucursal_; }
    QString ID_PUNTO_VENTA() const override;
    QComboBox* PUNTO_VENTA() const { return SUCURSAL; }

    void Llena_empresas() override;
    // The branch of the selected company and its points of sale on this computer.
    void Llena_sucursales() override;
    void Llena_Puntos();
    // Enables the options by the user's rights, the computer's registration and the flag SNC; ends
    // the program for a login that is no store user.
    void Bloqueo_Funciones();
    // What every activation of the window does: selectors refilled, rights applied again.
    void Activacion();
    void Primera_Activacion() override;

    // The option flags; each reading writes back what it read, so the keys exist afterwards.
    QString NSeccion() const;
    bool Habilita_Fecha();
    bool Reimprime_Factura();
    // Also switches the options of the store's catalogues off while the store is synchronised.
    bool Existe_Sync();
    bool Maneja_ULT();

    // Locks both selectors while the sale form (other than the one unloading) is open.
    void Bloquea_EMPPDV(const QString& forma_unload = {}) { Bloquea_EMPSUC(forma_unload); }

protected:
    void changeEvent(QEvent* evento) override;
    bool Opcion_Sin_Empresa(const QString& clave) const override;
    bool Ejecuta_Propia(const QString& clave) override;
    void Sin_Empresas() override {}
    bool Recuerda_Seleccion() const override { return false; }

private:
    void Habilita(const QString& clave, bool habilitada);
    QString sucursal_;
};

}  // namespace KVL_PV
