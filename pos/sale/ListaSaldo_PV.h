#pragma once
// What the pick lists of the documents that pay a sale with their balance (cash receipts, return
// vouchers) share: the rows of the main window's branch, four columns (number, date, amount,
// balance), the number and the balance returned, and a silent close when Aceptar finds no row.
#include "frame/forms/FormaLista.h"

class ListaSaldo_PV : public FormaLista {
    Q_OBJECT
public:
    // The condition of the rows, as the list reads them.
    QString Cond_Lista() const { return Condicion_Completa(); }

protected:
    // The table's columns and the number's title and width (twips).
    struct Campos {
        QString numero;
        QString titulo_numero;
        int ancho_numero;
        QString fecha;
        QString tipo_fecha;
        QString monto;
        QString saldo;
    };
    ListaSaldo_PV(const QString& nombre, const QString& titulo, const QString& ayuda, Campos campos, QWidget* parent);
    void Define_Columnas() override;
    // " And CODIGO_SUCURSAL = " and the main window's branch.
    static QString Condicion_Sucursal();

private:
    Campos campos_;
};
