#pragma once
// The receiving end of transfers between warehouses: the transfers addressed to one warehouse of
// the working branch, filtered by state. For a sent transfer the user sets, line by line, the
// destination location and the quantity received now ("Aceptar" stores them), then receives the
// goods, wholly or in part, or cancels the transfer; the database does either once and generates
// the entry movement, which is printed at once. Entry movements can be printed again later.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class FiltrosDocumento;
class QDateEdit;

class selTRASLADO_IN final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selTRASLADO_IN(QWidget* parent = nullptr);
    ~selTRASLADO_IN() override;

    void ActualizaLista();
    // accion: "C" reception, "X" cancellation.
    void Autoriza_mov(const QString& accion);
    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void Define_Grid();
    void Define_Sel() override;
    void Habilitar() override;
    // Prints an entry movement of the shown transfer; without a movement type, the one it had
    // (or the one the user picks when it had several).
    void Imprime_Entrada(const QString& destino, QString bodega, QString tipo, QString numero);
    void LeerDatos();
    void Limpiar() override;
    void Set_mantenimiento();
    // The selectors of the main window stay locked while the form is open: nothing to follow.
    void Refresh_data() override {}
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Botones_ButtonClick(const QString& clave) override;
    void Form_KeyDown(int& tecla, int shift) override;
    void CONPROD_ButtonClick(const QString& clave);

    bool Info_Contable = false;
    int Desfase_Contable = 0;

protected:
    void Aplica_Derechos() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Unload() override;
    void Form_Resize() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The state letter of the selected transfer ("" with none).
    QString Estado_Seleccionado() const;
    QString Subitem(int columna) const;
    QString Codigo_Bodega() const;
    QString Origen() const;
    void Estado_Click();
    void Graba_Lineas();
    void Refresca_Lista();
    QString Seccion() const;
    struct Privado;
    std::unique_ptr<Privado> d;
};
