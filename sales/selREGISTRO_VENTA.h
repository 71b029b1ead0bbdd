#pragma once
// The daily sales register of a branch that sells without a till: one register per company,
// branch and sale date (TMP_HOJA_CTRL_ENC), written after the fact from the numbered control sheets
// the day was noted on. A day holds its warehouse of sale, the control-sheet numbers, the lines
// sold (product, unit, quantity, seller), its cash breakdown and the over or short the database
// computes. A pending day (P) can be changed or deleted; authorising it (A) posts its goods out of
// stock in the database and makes it read only.
//
// The list of days filtered by state stands on the left; the shown day on the right: its header,
// the lines ("Detalle de venta") and the cash breakdown ("Desgloce de valores").
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class FiltrosDocumento;
class QCheckBox;
class QDateEdit;
class QListWidget;

class selREGISTRO_VENTA final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selREGISTRO_VENTA(QWidget* parent = nullptr);
    ~selREGISTRO_VENTA() override;

    void Define_Sel() override;
    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void Habilitar() override;
    void Limpiar() override;
    // The selectors of the main window stay locked while the form is open: nothing to follow.
    void Refresh_data() override {}
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Botones_ButtonClick(const QString& clave) override;
    void Form_KeyDown(int& tecla, int shift) override;

    void ActualizaLista();
    void Set_mantenimiento();
    // Reading a day: its control sheets and cash (Lee_ENC), then its lines.
    void LeerDatos();
    void Lee_ENC();
    // The branch's next control-sheet number, recorded for the day in a transaction of its own.
    bool CORR_Hoja();
    // The lines grid and the line being entered.
    void Define_Grid();
    void Linea_Grid(bool reemplaza);
    void Limpiar_Det();
    bool Graba_DET();
    bool Elimina_DET();
    bool Del_DET();
    // Authorising and printing the day shown.
    void Autoriza_mov();
    void Imprime_Mov(const QString& destino, QString& tipo, QString& numero);
    // The product typed looked up (its description, unit and quantity) into Producto_Actual.
    void Producto_LostFocus();
    // The pick lists of the line entry: 0 product, 1 unit, 2 seller.
    void CONLIS_DblClick(int indice);
    void CONPROD_ButtonClick(const QString& clave);
    // A double click on the control-sheet numbers, and a right click on one of them.
    void NUMERO_DblClick();
    void NUMERO_MouseUp_Derecho();

    QString Producto_Actual, UM_Actual;
    int Fila_Actual = 0;
    bool Limpiar_Cantidad = false;
    bool Tecla_Atendida = false;

    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    QComboBox* BODEGA = nullptr;
    QDateEdit* FECHA_VENTA = nullptr;
    QLineEdit* TASA = nullptr;
    QLabel* lblTASA = nullptr;
    QCheckBox* Acumula = nullptr;
    QComboBox* ESTADO_VENTA = nullptr;
    QListWidget* NUMERO = nullptr;
    QLineEdit* OBS_DIA = nullptr;
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QLineEdit* CODIGO_VENDEDOR = nullptr;
    QLabel* desVENDEDOR = nullptr;
    QToolBar* CONPROD = nullptr;
    Grid* DETALLE = nullptr;
    QLineEdit* MNT_EFECTIVO = nullptr;
    QLineEdit* MNT_CHEQUE = nullptr;
    QLineEdit* MNT_TC = nullptr;
    QLineEdit* MNT_GASTO = nullptr;
    QLineEdit* MNT_ANTICIPO = nullptr;
    QLineEdit* MNT_OTRO = nullptr;
    QLineEdit* TOTAL_MNT = nullptr;
    QLineEdit* TOTAL_DET = nullptr;
    QLineEdit* SOBRA_FALTA = nullptr;
    QLabel* lblSOBRA_FALTA = nullptr;
    QLineEdit* CUADRE = nullptr;

protected:
    void Aplica_Derechos() override;
    void Opcion_Extra(const QString& clave) override;
    void Form_Unload() override;
    void Form_Resize() override;
    QSize sizeHint() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Encabezado();
    void Construye_Lineas();
    void Construye_Desglose();
    void Vendedor_Change();
    void Estado_Click();
    // The state text of the list's selected day ("" with none).
    QString Estado_Seleccionado() const;
    // Whether the login may change or delete the pending day of the list's row item: an authoriser
    // every day of the branch, an operator only the days he created.
    bool Admite_Cambio(const ItemLista* item) const;
    // The day's keys as the statements compare them (" Where CODIGO_EMPRESA = ...").
    QStringList Condicion_Dia() const;
    QString Literal_Dia() const;
    // The seller entry of the grid's list whose code is codigo ("" when none).
    QString Entrada_Vendedor(const QString& codigo) const;
    bool Graba_Dia();
    struct Privado;
    std::unique_ptr<Privado> d;
};
