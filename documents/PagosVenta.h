#pragma once
// How a cash sales document is paid: the cash amount, and in one grid the cheques, the card
// payments and the payments of the company's other payment types, one tab each. A frame adds the
// payments up and shows in colour how far they fall short of, or exceed, the document's total.
// Payment rows belong to a stored document and are written one by one as the user leaves a row,
// only while the document is being modified; the database keeps the header's sums. A store's
// document (the till's) writes them through the store's procedures and is also paid with cash
// receipts and return vouchers picked from their lists.
#include <QString>
#include <QWidget>

#include <memory>

class AnfitrionVenta;
class Grid;
class IntegracionPagos;
class QLabel;
class QLineEdit;
class QTabBar;

// The columns of the payment grids (before Configura_Grid): cheques, cards, and the amount of
// every kind. combo_editable: the bank or issuer list also shows a code its catalogue lacks.
void Columnas_Pago_Cheque(bool combo_editable);
void Columnas_Pago_Tarjeta(bool combo_editable);
void Columna_Pago_Monto(const char* ancho, bool bloqueada);

class PagosVenta final : public QWidget {
    Q_OBJECT
public:
    // devolucion: the caption of the goods-taken-back amount in the summary.
    explicit PagosVenta(AnfitrionVenta& documento, QWidget* parent = nullptr,
                        const QString& devolucion = QStringLiteral("Devoluciones "));
    ~PagosVenta() override;

    // A tab for each of the company's other payment types (the form's load).
    void Configura_OtrosPagos();
    // The header's sums of the shown document read again, then the total paid and the difference.
    void Calcula_Pagos();
    // Every amount "0.00", then Calcula_Pagos.
    void Limpia();
    void Habilita(int modo);
    // Cheques allowed: the cheque tab enabled and shown; otherwise disabled and the cards shown.
    void Habilita_Cheques(bool permite);
    void Guarda_Anchos();

    // The system's payment methods.
    void lblDET_PAGO_Click();
    // recibo: the row was filled from the cash receipt list (receipt rows are written only so).
    bool Graba_Info_GRID(int fila, bool recibo = false);
    // The row the cursor is in, its cell's edit ended, written as leaving the row would: what a
    // save does first, since it reads the document back. False when the row was refused.
    bool Graba_Fila_En_Curso();
    bool Delete_DetPago(int fila, bool renumera);

    IntegracionPagos* frmINTEGRACION = nullptr;
    QLineEdit* MONTO_EFECTIVO = nullptr;
    QLabel* MONTO_CHEQUE = nullptr;
    QLabel* MONTO_TC = nullptr;
    QLabel* MONTO_OTROS = nullptr;
    QLabel* MONTO_DEVOLUCION = nullptr;
    QLabel* TOTAL_PAGO = nullptr;
    QLabel* DIFERENCIA = nullptr;
    QTabBar* lblDET_PAGO = nullptr;
    Grid* DET_PAGO = nullptr;
    QLineEdit* lblNota_Text = nullptr;
    QLineEdit* lblINPUT_TC = nullptr;
    QLineEdit* INPUT_TC = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Grid_Cheque();
    void Grid_Tarjeta();
    void Grid_Otros(QString& bloqueadas);
    void Totaliza();
    // The amount of column 1 (as typed) in the document's currency into the amount column; avisa:
    // a currency without its rate is told (the end of an edit), not at every key.
    void Convierte_Monto(int fila, const QString& monto, bool avisa = true);
    // A document written through procedures (a store's, an order): the row written, or the stored
    // row deleted, through the procedure of its kind.
    bool Graba_Tienda(int fila);
    bool Borra_Tienda(int fila);
    // Double click or F4 on a receipt's or voucher's tab: the document picked fills the row,
    // which is stored at once.
    void Elige_Documento(int fila);
    struct Privado;
    std::unique_ptr<Privado> d;
};
