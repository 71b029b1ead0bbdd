#pragma once
// The till's transactions (PV_FACTURA_ENC and its children in the store database): the branch's
// orders, invoices and annulled invoices in a list filtered by state, series and date, and below
// it the shown transaction: its number, date, state and seller, nine tabs (goods, billing,
// discounts, audit, totals, observations, reservation, payments, goods taken back), its total and
// the accept bar. A transaction is born an order (P), is invoiced through the database (F) and an
// invoice may be annulled (X); only an order is changed. The store user's rights open the
// toolbar's keys. The data of a tab is read the first time the tab is shown for the transaction.
//
// One class; its code is split by concern: the window and its toolbar (selPV_FACTURA.cpp), the
// tabs (selPV_FACTURA_pestanas.cpp), reading a transaction (selPV_FACTURA_lectura.cpp), the
// grids (selPV_FACTURA_rejillas.cpp), the layout (selPV_FACTURA_diseno.cpp), the save
// (selPV_FACTURA_grabar.cpp), the customer, discounts and totals (selPV_FACTURA_cliente.cpp), the
// lines and their reservation (selPV_FACTURA_lineas.cpp), the payments and cash receipts
// (selPV_FACTURA_cobro.cpp), invoicing, printing and annulment (selPV_FACTURA_factura.cpp) and the
// goods taken back (selPV_FACTURA_devolucion.cpp).
#include "documents/AnfitrionVenta.h"
#include "frame/forms/FormaCatalogo.h"
#include "products/EntradaLinea.h"

#include <memory>

class FiltrosDocumento;
class Grid;
class IntegracionPagos;
class PanelDescuentos;
class PanelMonedas;
class PagosVenta;
class QCheckBox;
class QDateEdit;
class QTabBar;
class QTabWidget;
class QTextEdit;

class selPV_FACTURA final : public FormaCatalogo, public AnfitrionVenta {
    Q_OBJECT
public:
    explicit selPV_FACTURA(QWidget* parent = nullptr);
    ~selPV_FACTURA() override;

    // Set-up, list and modes.
    void Define_Sel() override;
    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    void ActualizaLista();
    void Habilitar() override;
    void Set_mantenimiento();
    void Limpiar() override;
    void Limpiar_Det();
    void Limpia_totales();
    void Calcula_totales();
    // The company and point of sale stay locked while the screen is open: nothing to follow.
    void Refresh_data() override {}

    // Events.
    void Form_KeyDown(int& tecla, int shift) override;
    void Opciones_ButtonClick(const QString& clave) override;
    void Botones_ButtonClick(const QString& clave) override;
    void Registros_ItemClick(ItemLista* item) override;
    void FAC_FACTURA_PV_Click();
    // The product enquiry of the product being entered, of the active line or of the product
    // being reserved.
    void CONPROD_ButtonClick();
    void SERIE_Click();

    // Reading a transaction and its tabs.
    void LeerDatos();
    void Lee_Tab0(bool forzar);
    void Lee_Tab1(bool forzar);
    void Lee_Tab2(bool forzar);
    void Lee_Tab5(bool forzar);
    void Lee_Tab6(bool forzar);
    void Lee_Tab8(bool forzar);
    void Lee_Detalles();
    // The reservation tab: the warehouse's locations, the chosen product's units and stored
    // reservations, and the quantities of its line in the chosen unit.
    void CODIGO_BODEGA_Click();
    void CODIGO_PRODUCTO_Click();
    void UM_SOLICITADA_Click();
    // Leaves DETALLE's current row on the line of the product and unit (empty: the last entered).
    bool Ubica_prod(QString producto, QString um);
    void Calcula_Pagos();
    bool Reserva_Mercaderia();
    void Define_Grid();

    // The customer and the save.
    void Datos_Cliente(const QString& previo, const QString& nuevo, const QString& tipo);
    void Asigna_CLIENTE(const QString& tipo);
    bool Cliente_Nuevo();
    void Datos_Dispositivo(const QString& identificador);
    bool Graba_DET();

    // Customer, discounts and totals (selPV_FACTURA_cliente.cpp): the reactions of their fields,
    // the device read into the discount code, the confirmation of a change to a stored order's
    // characteristics (saved at once), and the totals read back after its lines changed.
    void Conecta_Cliente();
    void CODIGO_CLIENTE_KeyPress();
    void DESCUENTO_CLIENTE_DblClick();
    void CODIGO_DESCUENTO_Change();
    void Asigna_DESCUENTO();
    bool Cambio_sensitivo(const QString& Cmd_Select, const QString& Datos_Asigna);
    void CODIGO_MONEDA_Click();
    // The customer shown was found by the code being typed (so a further key goes on with it).
    bool Codigo_En_Curso = false;

    // The cash receipt of an order (selPV_FACTURA_cobro.cpp).
    void Genera_Recibo();

    // Invoicing, printing, annulment and goods taken back (selPV_FACTURA_factura.cpp,
    // selPV_FACTURA_devolucion.cpp).
    // The shown order becomes an invoice of the series chosen, which is printed; then add mode.
    void Genera_Factura();
    // The template of the chosen series; empty (after saying so) when it has none.
    QString Formato_Serie();
    // Prints the shown invoice ("I" printer, "P" window) and counts the print; true when printed.
    bool Formato_Factura(const QString& destino);
    void Reporte_Transacciones();
    // Annuls the shown invoice after the authorisation and the reason.
    void Anula_Doc();
    // The price, credited total and stock quantity of a goods-taken-back row.
    void Calcula_precio(int Fila);
    // Stores a row in place of what it was read as; true also when there is nothing to store.
    bool Graba_Devol(int Fila);
    // Removes the stored row of a grid row (a row never stored is no error); with Actualiza the
    // credited total is read back.
    bool Delete_Devol(int Fila, bool Actualiza);

    // Shows page n of the tabs (the tab change runs also when it is the current one).
    void Muestra_Tab(int pagina) override;
    // The settings section of the screen (its caption).
    QString Seccion() const;

    // Form state.
    bool Leyendo_Datos = false;
    bool Leida_Tab0 = false, Leida_Tab1 = false, Leida_Tab2 = false, Leida_Tab5 = false, Leida_Tab6 = false, Leida_Tab8 = false;
    bool Ir_A_Reserva = false;
    bool Limpia_Cantidad = false;
    QString Producto_Actual, UM_Actual;
    QString Moneda_Dolar;
    // One-time authorisations of an accepted discount code, spent by the save that uses them: the
    // customer's percentage unlocked, and a line's product percentage (its product and unit).
    QString Autorizacion_Cliente;
    QString Autorizacion_Producto, Producto_Autorizado, UM_Autorizada;

    // Above the list.
    FiltrosDocumento* Filtros = nullptr;
    QCheckBox* Pedido = nullptr;
    QCheckBox* Facturado = nullptr;
    QCheckBox* Anulado = nullptr;
    QComboBox* SERIE = nullptr;
    QLabel* lblNUM_FACTURA = nullptr;
    QLineEdit* NUM_FACTURA = nullptr;
    QDateEdit* FECHA_I = nullptr;
    QDateEdit* FECHA_F = nullptr;

    // The frame.
    QLabel* lblSECUENCIA_INGRESO = nullptr;
    QLabel* SECUENCIA_INGRESO = nullptr;
    QDateEdit* FECHA_FACTURA = nullptr;
    QLabel* MASK0 = nullptr;
    QLabel* lblESTADO_FACTURA = nullptr;
    QComboBox* ESTADO_FACTURA = nullptr;
    QLabel* lblCODIGO_VENDEDOR = nullptr;
    QLineEdit* CODIGO_VENDEDOR = nullptr;
    QLabel* desVENDEDOR = nullptr;
    QLabel* CONLIS[6] = {};
    QToolBar* CONPROD = nullptr;
    QTabWidget* FAC_FACTURA_PV = nullptr;
    QLabel* MONTO_TOTAL = nullptr;

    // (F5) Mercadería.
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    Grid* DETALLE = nullptr;
    // (F6) Facturación.
    QLineEdit* NIT_CLIENTE = nullptr;
    QLineEdit* CODIGO_CLIENTE = nullptr;
    QLabel* desCLIENTE = nullptr;
    QLineEdit* NOMBRE_FACTURA = nullptr;
    QLineEdit* DIRECCION_FACTURA = nullptr;
    QComboBox* CODIGO_NIVEL_PRECIO = nullptr;
    QLineEdit* TELEFONO_CLIENTE = nullptr;
    // (F7) Descuentos.
    QLineEdit* DESCUENTO_CLIENTE = nullptr;
    QLineEdit* DESCUENTO_DISPOSITIVO = nullptr;
    QLineEdit* DESCUENTO_TRANSACCION = nullptr;
    QLineEdit* CODIGO_DESCUENTO = nullptr;
    QLabel* ESTADO_DISP = nullptr;
    QLabel* DESCRIPCION[3] = {};
    // (F8) Auditoría.
    QLabel* FECHA_CREACION = nullptr;
    QLabel* USUARIO_CREACION = nullptr;
    QLabel* FECHA_CANCELO = nullptr;
    QLabel* USUARIO_CANCELO = nullptr;
    QLabel* VALOR_MOTIVO = nullptr;
    QLabel* OBS_CANCELACION = nullptr;
    PanelDescuentos* Descuentos = nullptr;
    // (F9) Totales.
    PanelMonedas* Monedas = nullptr;
    // (F10) Observaciones.
    QTextEdit* OBSERVACION_FACTURA = nullptr;
    // (F11) Reserva.
    QComboBox* CODIGO_BODEGA = nullptr;
    QComboBox* CODIGO_UBICA = nullptr;
    QComboBox* CODIGO_PRODUCTO = nullptr;
    QLineEdit* CODIGO_UM = nullptr;
    QLineEdit* RESERVA_UM = nullptr;
    QComboBox* UM_SOLICITADA = nullptr;
    QLabel* CST = nullptr;
    Grid* RESERVA = nullptr;
    // (F12) Pagos.
    IntegracionPagos* frmINTEGRACION = nullptr;
    QTabBar* lblDET_PAGO = nullptr;
    Grid* DET_PAGO = nullptr;
    QLineEdit* INPUT_TC = nullptr;
    // Payments and cash receipts (selPV_FACTURA_cobro.cpp): the payments piece shared with the
    // central invoice, which reaches the shown transaction as its sales document; its rows are
    // written through the store's procedures and receipts and vouchers picked from their lists.
    PagosVenta* Pagos = nullptr;
    int Modo_Documento() const override;
    QString Tabla_Documento() const override { return QStringLiteral("PV_FACTURA"); }
    QList<QPair<QString, QString>> Llave_Documento() const override { return Llave(); }
    QString Nombre_Documento() const override { return QStringLiteral("selPV_FACTURA"); }
    void Presiona_Aceptar() override;
    void Actualiza_Totales() override;
    QString Total_Documento() const override;
    bool Pagos_De_Tienda() const override { return true; }
    bool Elige_Documento_Pago(QChar especial, QString& numero, QString& saldo) override;
    // Goods taken back.
    Grid* DEVOLUCION = nullptr;
    QLabel* lblTOTAL_DEV = nullptr;
    QLabel* TOTAL_DEV = nullptr;

    // Lines and reservation (selPV_FACTURA_lineas.cpp): the product entry becomes a line of the
    // grid, a line in the same unit grows, associated products follow; a stored line is deleted
    // at once with its product's reservations; the reservation tab shows a product's ordered,
    // reserved and pending quantities and writes or deletes a reservation for one of its lines.
    // True when the entry was added to a line already in the grid.
    bool Linea_Grid(bool reemplaza);
    // The associated products of producto (Producto_Actual when empty) in the lines: cantidad is
    // the main line's when it changed, "0" for a new line; um is the main line's unit.
    void Revisa_Asociados(QString producto, const QString& cantidad, const QString& um);
    // Aceptar's step with the entry boxes; false stops the Aceptar (message and focus given).
    bool Toma_Linea();
    void Resuelve_Producto();
    bool Del_DET();
    bool Graba_Reserva();
    void Vuelve_A_Reserva();
    bool Elimina_Reserva();
    void Descuento_Producto();
    // The numeric keypad typing into the quantity box; true when the key was taken.
    bool Teclado_Lineas(int& tecla, int shift);
    // The pending and reserved quantities of the product's lines read again into the grid.
    void Refresca_Reservado(const QString& producto);
    bool Tecla_Atendida = false;
    // The line unit (UM_LINEA) of each row of RESERVA, which a reservation's key includes.
    QStringList Lineas_Reserva;

protected:
    void Aplica_Derechos() override;
    void Llena_Combos() override;
    void Form_Unload() override;
    void Form_Resize() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The entry shown, when it has been added to its line already.
    EntradaSumada sumada_;
    void Construye_Encabezado();
    void Construye_Pestanas();
    void Construye_Mercaderia(QWidget* pagina);
    void Construye_Facturacion(QWidget* pagina);
    void Construye_Descuentos(QWidget* pagina);
    void Construye_Auditoria(QWidget* pagina);
    void Construye_Observaciones(QWidget* pagina);
    void Construye_Reserva(QWidget* pagina);
    void Construye_Pagos(QWidget* pagina);
    void Construye_Devolucion(QWidget* pagina);
    void Conecta_Lineas();
    // The lines read for tab pagina (goods or reservation) the first time it is shown.
    void Lee_Lineas(int pagina, bool forzar, bool& leida);
    // The key condition of the shown transaction ("   And ..." after " Where CODIGO_EMPRESA = ").
    void Agrega_Condicion(const QString& alias = {});
    QString Literal_Sucursal() const;
    QString Estado_Seleccionado() const;
    // Aceptar in add, modify or delete mode; the header written through its procedure.
    void Acepta();
    bool Graba_Transaccion();
    // Writes the payment or good taken back whose row is being typed; false when it was refused.
    bool Graba_Fila_En_Curso();
    // The shown transaction's key: columns and SQL literals.
    QList<QPair<QString, QString>> Llave() const;
    // Invoicing and goods taken back.
    void Conecta_Facturacion();
    void Conecta_Devolucion();
    void Producto_Devol(int fila);
    void Ubicaciones_Devol(int fila);
    void Lista_Devol(int col, int fila);
    void Lee_Total_Devol();
    // The goods-taken-back rows read from the database keep the key they were stored under.
    void Marca_Devol_Leidas();
    QStringList Llave_Devol(int fila) const;
    void Relee_Lista();
    // Per row of the goods taken back, the key it is stored under (empty: not stored).
    QStringList Llaves_Devol;
    struct Privado;
    std::unique_ptr<Privado> d;
};
