/*
 * Answers the shared unit list through the store's product functions; the description, unit and
 * third text that Busca_Producto_PV fills are dropped.
 */
#include "pos/lisUM_PV.h"

#include "pos/FUN_PV_PRODUCTO.h"

lisUM_PV::lisUM_PV(QWidget* parent) : lisUM(QStringLiteral("lisUM_PV"), parent) {}

QString lisUM_PV::Resuelve(QString& codigo) const
{
    QString descripcion, unidad, encontrado;
    return Busca_Producto_PV(codigo, descripcion, unidad, encontrado);
}

QString lisUM_PV::Decimales_Cantidad(const QString& producto) const
{
    return Decimales_Producto_PV(producto, QStringLiteral("C"));
}
