#pragma once
// Pick list of the active units of measure of one product; returns the chosen unit's code. The
// caller pushes a flag (True: the product is a code as typed in a document line, resolved first
// by the product lookup; False: it already is the system code), then the product (text, or the
// text box holding it). Placement and column widths are kept per product.
#include "frame/forms/FormaLista.h"

class lisUM : public FormaLista {
    Q_OBJECT
public:
    explicit lisUM(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_ProductoUM() { Llena(); }

    QString Producto_Lista;
    bool Resuelve_Producto = false;

protected:
    // A list of another unit table, with its own product lookup and decimals.
    lisUM(const QString& nombre, QWidget* parent);
    // The system code of a product as typed (after the lookup's own error, "" when unknown).
    virtual QString Resuelve(QString& codigo) const;
    virtual QString Decimales_Cantidad(const QString& producto) const;
    // The filter of the units offered, after the product's ("" for none).
    virtual QString Filtro_Estado() const { return QStringLiteral(" And ESTADO_UM = 'A'"); }
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_PRODUCTO_UM"); }
    QString Condicion() const override;
    QString Texto_Titulo() const override { return Producto_Lista; }
    void showEvent(QShowEvent* evento) override;
};
