#pragma once
// The sales returns of a branch (FA_DEVOLUCION_ENC and its children): goods a client brings back,
// as a rule against one of its invoices. A return is pending (P) from its first save until the
// database authorises it (A, its goods back in stock) or it is annulled with a reason (X).
//
// The list of returns filtered by state and date sits above the shown return: its header (number,
// date, cost to register, state), and six tabs: the goods, the sale it comes from (invoice,
// client, seller), the audit, the amounts in three currencies, the observations and the amounts
// recognised to the client.
#include "frame/FormaCatalogo.h"

#include <memory>

class FiltrosDocumento;
class PanelMonedas;
class QCheckBox;
class QDateEdit;
class QTabWidget;
class QTextEdit;

class selFAC_DEVOLUCION final : public FormaCatalogo {
    Q_OBJECT
public:
    explicit selFAC_DEVOLUCION(QWidget* parent = nullptr);
    ~selFAC_DEVOLUCION() override;

    void Define_Sel() override;
    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void Habilitar() override;
    void Limpiar() override;
    // The selectors of the main window stay locked while the form is open: nothing to follow.
    void Refresh_data() override {}
    void Registros_ItemClick(ItemLista* item) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Form_KeyDown(int& tecla, int shift) override;

    void ActualizaLista();
    void Set_mantenimiento();
    void LeerDatos();
    void Limpia_totales();
    void Calcula_totales();
    void Anula_Doc();
    // The authorisation of the shown return by the database, after its question; offers to print
    // it and lists the returns again.
    void Autoriza_Devolucion();
    // Prints the shown return ("P" preview, "I" printer), counting the printing, then, on request,
    // the inventory movements its authorisation created.
    void Formato_DEV(const QString& Salida);
    // The lines toolbar's "Movimiento": the movements the return's authorisation created.
    void Movimientos_Devolucion();

    // The source invoice: the branches of the chosen series, the numbers of the series that contain
    // the digits typed (the open list of FACTURA_NUMERO), and the invoice's header read into the
    // return (a click on a number or leaving the box).
    void Serie_Click();
    void Busca_Facturas();
    void Lee_Factura();

    bool Cargando_Datos = false;
    // The return form keeps no accounting date.
    static constexpr int Usa_Contabilidad = 0;

    QDateEdit* FECHA_I = nullptr;
    QDateEdit* FECHA_F = nullptr;
    QLabel* NUMERO_DEVOLUCION = nullptr;
    QDateEdit* FECHA_DEVOLUCION = nullptr;
    QComboBox* COSTO_A_DEVOLVER = nullptr;
    QComboBox* ESTADO_DEVOLUCION = nullptr;
    QTabWidget* Pestanas = nullptr;
    QComboBox* FACTURA_SERIE = nullptr;
    QComboBox* FACTURA_NUMERO = nullptr;
    QComboBox* FACTURA_SUCURSAL = nullptr;
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QLabel* desCLIENTE = nullptr;
    QLineEdit* CODIGO_VENDEDOR = nullptr;
    QLabel* desVENDEDOR = nullptr;
    QComboBox* EXPORTACION = nullptr;
    QComboBox* CODIGO_NIVEL_PRECIO = nullptr;
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QLineEdit* DESCUENTO_DISPOSITIVO = nullptr;
    QLineEdit* DESCUENTO_TRANSACCION = nullptr;
    QComboBox* CODIGO_MONEDA = nullptr;
    QComboBox* MON_CLIENTE = nullptr;
    QComboBox* MON_DOLAR = nullptr;
    QTextEdit* OBSERVACION_DEVOLUCION = nullptr;
    QLabel* MONTO_TOTAL = nullptr;
    QLabel* TOTAL_APLICADO = nullptr;

protected:
    void Llena_Combos() override;
    // The return is not written yet: Aceptar leaves everything as it is.
    bool Graba() override { return false; }
    void Form_Unload() override;
    void Form_Resize() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Encabezado();
    void Construye_Pestanas();
    void Cambio_Pestana();
    void Lee_Observaciones();
    void Cliente_Change();
    void Vendedor_Change();
    void Moneda_Click();
    void Analiza_Exportacion(const QString& ubicacion);
    // The lines toolbar's button of the movements (added to the toolbar when the lines brought it).
    void Agrega_Boton_Movimiento();
    // Alt with the digit of a lines toolbar's button presses it; true when the key was one.
    bool Tecla_CONPROD(int& tecla, int shift);
    // The list filled again after an authorisation or an annulment (consulta: then in query mode on
    // its selected row); with the box of the return's new state ticked, that return is shown again.
    void Relee_Lista(const QString& numero, const QString& casilla, bool consulta);
    // The VAT rate in the labels of the amounts' tabs.
    void Muestra_IVA(const QString& iva);
    // The state letter of the list's selected return ("" with none).
    QString Estado_Seleccionado() const;
    QString Seccion() const;
    QString Literal_Numero() const;
    struct Privado;
    std::unique_ptr<Privado> d;
};
