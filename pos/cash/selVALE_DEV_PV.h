#pragma once
// The store's return vouchers: the goods a customer brings back, each line going back to a
// warehouse and location of the till in the state the goods are in. A voucher is entered and
// changed while pending; every "Aceptar" stores the header and the lines marked since in one
// transaction (the first one numbers it) and goes on with the same voucher. Its authorisation puts
// the goods back into stock once and gives the voucher its balance, with which the customer pays
// later sales; the voucher is then printed.
#include "frame/forms/FormaCatalogo.h"

#include <QStringList>

#include <memory>
#include <vector>

class FiltrosDocumento;
class Grid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class selVALE_DEV_PV final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selVALE_DEV_PV(QWidget* parent = nullptr);
    ~selVALE_DEV_PV() override;

    void Datos_seleccion() override;
    void Define_Sel() override;
    QString Cond_seleccion() override;
    void Limpiar() override;
    void Habilitar() override;
    // The selectors of the main window stay locked while the form is open: nothing to follow.
    void Refresh_data() override {}
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Botones_ButtonClick(const QString& clave) override;
    void Form_KeyDown(int& tecla, int shift) override;

    // A state ticked or cleared: the list read again from its first row.
    void ActualizaLista();
    void Set_mantenimiento();
    void Autoriza_mov();
    // destino "P" previews, "I" prints; numero "" is the voucher shown.
    void Imprime_Vale(const QString& destino, const QString& numero);

    // Lines.
    void Define_Grid();
    void LeerDatos();
    void Linea_Grid(bool reemplaza);
    void Limpiar_Det();
    bool Graba_DET();
    bool Elimina_DET();
    bool Del_DET();
    void Producto_LostFocus();
    // 0 the product list, 1 the unit list, 2 the customer list.
    void CONLIS_DblClick(int indice);
    void CODIGO_BODEGA_Click();

    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    QLabel* NUMERO_VALE = nullptr;
    QLabel* lblNUMERO_VALE = nullptr;
    QDateEdit* FECHA_VALE = nullptr;
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QLabel* desCLIENTE = nullptr;
    QPlainTextEdit* OBSERVACION_VALE = nullptr;
    QComboBox* ESTADO_VALE = nullptr;
    QLabel* VALOR_VALE = nullptr;
    QLabel* SALDO_VALE = nullptr;
    QComboBox* CODIGO_BODEGA = nullptr;
    QComboBox* UBICACION = nullptr;
    QLineEdit* PORCENTAJE_APLICADO = nullptr;
    QComboBox* VALOR_MOTIVO = nullptr;
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    Grid* DETALLE = nullptr;

    // The line being entered or last entered.
    QString Producto_Actual, UM_Actual, Bodega_Actual, Ubicacion_Actual;
    bool Limpia_Cantidad = false;
    bool Tecla_Atendida = false;
    bool Leyendo_Datos = false;

protected:
    void Opcion_Extra(const QString& clave) override;
    void Form_Unload() override;
    void Form_Resize() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Encabezado();
    void Construye_Lineas();
    void Conecta_Lineas();
    void Graba_Vale();
    // Aceptar's step with the entry boxes; false stops the save.
    bool Toma_Linea();
    bool Graba_Encabezado();
    // The location list of a grid row: the locations of the row's warehouse, the first chosen.
    void Ubicaciones_Fila(int fila);
    void Llena_Ubicaciones(const QString& bodega);
    void Cliente_Change();
    QString Estado_Seleccionado() const;
    // The key (product, unit, warehouse, location) each grid row was read with; empty for a row
    // not stored yet. Kept beside the grid, row for row.
    std::vector<QStringList> Llaves_Leidas;
    FiltrosDocumento* filtros_ = nullptr;
    struct Privado;
    std::unique_ptr<Privado> d;
};
