#pragma once
// The sales returns of a branch (FA_DEVOLUCION_ENC and its children): goods a client brings back,
// as a rule against one of its invoices. A return is pending (P) from its first save until the
// database authorises it (A, its goods back in stock) or it is annulled with a reason (X).
//
// The list of returns filtered by state and date sits above the shown return: its header (number,
// date, cost to register, state), and six tabs: the goods, the sale it comes from (invoice,
// client, seller), the audit, the amounts in three currencies, the observations and the amounts
// recognised to the client.
#include "frame/forms/FormaCatalogo.h"

#include <memory>

class FiltrosDocumento;
class Grid;
class PanelMonedas;
class QCheckBox;
class QToolBar;
class QVBoxLayout;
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
    // Aceptar writes the whole return in one transaction; Cancelar shows the stored one again.
    void Botones_ButtonClick(const QString& clave) override;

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

    // The goods: the grid of the lines and the entry of the next one. A line entered adds to the
    // line of its product and unit or opens one (with its add-ons, unless it comes from the full
    // return); rows marked since the return was read are written by the next Aceptar.
    void Define_Grid();
    void Lee_Tab0(bool leido);
    void Linea_Grid(bool reemplaza, const QString& producto, const QString& descripcion, const QString& um, const QString& cantidad,
                    bool asociados);
    bool Ubica_prod(QString& producto, QString& um);
    void Revisa_Asociados(QString producto, const QString& cantidad);
    void Limpiar_Det();
    bool Del_DET();
    void Actualiza_Totales();
    // The full-return button is offered in add and modify mode while the grid is empty and the
    // source invoice still has goods to give back; the full return puts them all in the grid and saves.
    void Analiza_devolucion_pendiente();
    void Devolucion_Completa();
    void CONPROD_ButtonClick(const QString& clave);
    void Bodega_Click();
    // The save's steps: a new return's number drawn inside the save's transaction (false when none
    // came), the deletion's children, and the observation and marked lines.
    bool CORR_Doc();
    bool Elimina_DET();
    bool Graba_DET();

    QString Producto_Actual, UM_Actual;
    QComboBox* CODIGO_BODEGA = nullptr;
    QComboBox* CODIGO_UBICA = nullptr;
    QComboBox* VALOR_MOTIVO_DET = nullptr;
    QLineEdit* PORCENTAJE_APLICADO = nullptr;
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QToolBar* CONPROD = nullptr;
    Grid* DETALLE = nullptr;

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
    void Form_Unload() override;
    void Form_Resize() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Encabezado();
    // The lines' tab, its entry above the grid, built on the tab's page.
    void Construye_Lineas(QVBoxLayout* pagina);
    void Llena_Combos_Lineas();
    // The company's percentage of a new line and whether it may be changed ("S").
    void Lee_Parametros_Lineas(const QString& porcentaje, const QString& opcional);
    void Habilita_Lineas();
    // The entry's warehouse, location, goods state and percentage into a new row.
    void Condiciones_Fila(int fila);
    bool Teclado_Lineas(int& tecla, int shift);
    QList<QPair<QString, QString>> Llave_Devolucion() const;
    // The source invoice's number as typed when it is a whole invoice number, else "".
    QString Numero_Factura_Devolucion() const;
    void Graba_Devolucion();
    QString Parametros_ABC() const;
    void Despues_Grabar_Devolucion(int modo, const QString& numero);
    void Construye_Pestanas();
    void Cambio_Pestana();
    void Lee_Observaciones();
    void Cliente_Change();
    void Vendedor_Change();
    void Moneda_Click();
    void Analiza_Exportacion(const QString& ubicacion);
    // The pick list of the seller (0) or the client (1), while adding and the field is open.
    void Abre_CONLIS(int indice);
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
