#pragma once
// The sales orders of a branch (FA_PEDIDO_ENC and its children): numbered by the database when
// first saved, pending (P) while they may change, partly (R) or fully (F) invoiced by the
// database, or annulled (X); a pending order may also be deleted outright.
#include "sales/DocumentoVenta.h"

class Grid;
class QGroupBox;

class selFAC_PEDIDO final : public DocumentoVenta {
    Q_OBJECT
public:
    explicit selFAC_PEDIDO(QWidget* parent = nullptr);
    ~selFAC_PEDIDO() override;

    // The save's own step: the reservation typed on the reservation tab (nothing when its
    // warehouse, location, unit and quantity are all blank; false after the message or the
    // missing field was shown). Reserva_Grabada: the last save wrote one.
    bool Graba_Reserva();
    bool Reserva_Grabada = false;

    void Define_Sel() override;
    void Datos_seleccion() override;
    void Habilitar() override;

    // The series the order's invoice will take, and the invoice's number for a series that does
    // not number its invoices.
    QComboBox* SERIE = nullptr;
    QLineEdit* NUM_FACTURA = nullptr;

    // The order made into an invoice of the chosen series, which is printed; or annulled.
    void Genera_Factura();
    void Anula_Doc();

    // The reservation tab.
    void Lee_Tab6(bool leido);
    // Whether the order may go on: not on cash terms, or every line wholly reserved.
    bool Reserva_Contado();
    // The reservation typed on the tab, as the save writes it.
    struct Reserva_Pedido {
        QString bodega, ubicacion, producto, um_linea, um, cantidad, correlativo;
        // The location is one of the warehouse's listed.
        bool ubicacion_listada = false;
        // A unit or quantity was typed; the warehouse, location and product alone stay chosen after
        // a reservation is saved and ask for none.
        bool Presente() const;
    };
    Reserva_Pedido Entrada_Reserva() const;
    // The tab shown for the product again (after a save that wrote its reservation).
    void Producto_Click();
    bool Leido_Reserva = false;
    QComboBox* CODIGO_BODEGA = nullptr;
    QComboBox* CODIGO_UBICA = nullptr;
    QComboBox* CODIGO_PRODUCTO = nullptr;
    QComboBox* UM_SOLICITADA = nullptr;
    QGroupBox* frmCANTIDADES = nullptr;
    QLabel *CP_UM = nullptr, *CR_UM = nullptr, *PR_UM = nullptr, *CST = nullptr, *CP_ST = nullptr, *CR_ST = nullptr, *PR_ST = nullptr;
    QLineEdit* CODIGO_UM = nullptr;
    QLineEdit* RESERVA_UM = nullptr;
    Grid* RESERVA = nullptr;
    // The unit list's icon (add and modify modes).
    QLabel* CONLIS_UM = nullptr;

protected:
    void Form_KeyDown(int& tecla, int shift) override;
    bool Graba_Propios() override;
    void Muestra_Grabado() override;
    void Consulta_Reserva(const QString& producto) override;
    QStringList Tablas_Hijas() const override;
    void Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador) override;
    bool Admite_Mantenimiento(const QString& estado, bool modificar) const override;
    bool Pagos_Disponibles() override;
    void Opcion_Extra(const QString& clave) override;
    void Llena_Combos() override;
    void Lee_Pestanas_Propias(bool leido) override;
    void Olvida_Pestanas_Propias() override { Leido_Reserva = false; }
    bool Pagos_Por_Procedimiento() const override { return true; }
    void Form_Unload() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construye_Reserva();
    void Llena_Reserva();
    void Habilita_Reserva();
    bool Filtro_Reserva(QObject* objeto, QEvent* evento);
    void Construye_Factura();
    void Bodega_Click();
    void UM_Solicitada_Click();
    void Reserva_KeyDown(int& tecla, int& shift);
    // The product enquiry of the product chosen on the reservation tab.
    void Consulta_Producto_Reserva();
    void Abre_Lista_UM();
    void Serie_Click();
    // The product's item chosen on the reservation tab (none for ""), its reservation shown.
    void Elige_Producto_Reserva(const QString& producto);
};
