#pragma once
// What the lines and the payments of a sales document (invoice, order, return, quotation, the
// till's transaction) need of the document form that holds them. The form implements it; the
// lines and payments pieces only ever reach their document through it, so one piece serves every
// document of the family.
#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class AnfitrionVenta {
public:
    virtual ~AnfitrionVenta() = default;

    // The form's mode (Modo_Forma): 1 add, 2 delete, 3 modify, 4 query.
    virtual int Modo_Documento() const = 0;
    // The prefix of the document's tables: "FA_FACTURA" gives FA_FACTURA_DET, FA_FACTURA_CHEQUE...
    virtual QString Tabla_Documento() const = 0;
    // The key of the shown document, column and SQL literal in key order (CODIGO_EMPRESA,
    // CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA for an invoice). Literals come from the
    // frame's literal functions; an empty number is "Null".
    virtual QList<QPair<QString, QString>> Llave_Documento() const = 0;
    // The form's name, the settings section of its grids' widths.
    virtual QString Nombre_Documento() const = 0;
    // Presses the document's Aceptar as the user would: the save, then the document read back.
    virtual void Presiona_Aceptar() = 0;
    // Reads the header totals back after a line was deleted outside a save.
    virtual void Actualiza_Totales() = 0;
    // The document's total as shown (MONTO_TOTAL), for the payments' difference.
    virtual QString Total_Documento() const = 0;
    // Shows page n of the document's tab control (0 the lines).
    virtual void Muestra_Tab(int pagina) = 0;
    // Whether the document's lines record the goods taken back of them (DEVUELTO_ST), as an
    // invoice's do; an order's do not.
    virtual bool Lineas_Con_Devuelto() const { return true; }
    // A store's document: the payments read the store's catalogues (PV_BANCO, PV_EMISOR_TC,
    // PV_OTRO_TIPO_PAGO, PV_MONEDA) and write each row through the store's procedure of its kind
    // (abc_<table>_CHEQUE, _TC, _OTROS), which checks it before it replaces the stored row; the
    // cash receipts and return vouchers that pay it are picked from their lists, never typed.
    virtual bool Pagos_De_Tienda() const { return false; }
    // The payment rows are written through the document's procedures (abc_<table>_CHEQUE, _TC,
    // _OTROS), which check each row before they replace the one stored under the key it was read
    // with; a store's always are.
    virtual bool Pagos_Por_Procedimiento() const { return Pagos_De_Tienda(); }
    // The card reader of its payments takes one card per opening of the form (an order's), not
    // one after another.
    virtual bool Una_Tarjeta_Por_Apertura() const { return false; }
    // Picks the cash receipt ('R') or return voucher ('V') that pays the document: true with its
    // number and balance when the user accepted one.
    virtual bool Elige_Documento_Pago(QChar especial, QString& numero, QString& saldo)
    {
        Q_UNUSED(especial) Q_UNUSED(numero) Q_UNUSED(saldo) return false;
    }

    // " Where KEY1 = lit" and "   And KEYn = lit" lines of the shown document, for Agrega_SQL.
    QStringList Condicion_Documento(const QString& alias = {}) const
    {
        QStringList lineas;
        const auto llave = Llave_Documento();
        for (qsizetype i = 0; i < llave.size(); ++i)
            lineas << QString(i == 0 ? " Where " : "   And ") + alias + llave[i].first + " = " + llave[i].second;
        return lineas;
    }
};
