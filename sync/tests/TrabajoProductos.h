#pragma once
// The product and stock steps of the central start of day in a job of their own, with the
// connections, steps and links the start-of-day builder gives them: shared by their test and
// their benchmark.
#include "sync/SRV_Inicio_Dia_privado.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>

// The file of step `paso`: its connection (paso + 1), name suffix, columns and quote mask.
struct ArchivoProducto {
    int paso;
    const char* conexion;
    const char* sufijo;
    const char* columnas;
    const char* comillas;
};

inline constexpr ArchivoProducto archivos_productos[] = {
    {19, "Producto", "_PV_PRODUCTO.Kvl",
     "Expr1,Expr2,DESCRIPCION_PRODUCTO,Expr3,Expr4,EXENTO_IVA,DESCUENTO_PRODUCTO,DECIMAL_EN_CANTIDAD,DECIMAL_EN_PRECIO,"
     "TIPO_PRODUCTO",
     "1111110001"},
    {20, "ProductoUM", "_PV_PRODUCTO_UM.Kvl", "Expr1,Expr2,Expr3,DESCRIPCION_UM,FACTOR_CONVERSION", "11110"},
    {21, "ProductoAsociado", "_PV_PRODUCTO_ASOCIADO.Kvl", "Expr1,Expr2,Expr3,CANTIDAD_ASOCIADA,Expr4", "11101"},
    {22, "Subcodigos", "_PV_PRODUCTO_SUBCODIGO.Kvl",
     "Expr1,Expr2,Expr3,Expr4,SUBCODIGO_N1,SUBCODIGO_N2,SUBCODIGO_N3,SUBCODIGO_N4,SUBCODIGO_N5", "111111111"},
    {23, "Bodega", "_PV_BODEGA.Kvl", "Expr1,Expr2,DESCRIPCION_BODEGA,RESPONSABLE_BODEGA,Expr3,Expr4", "111110"},
    {24, "BodegaProducto", "_PV_BODEGA_PRODUCTO.Kvl", "Expr1,Expr2,Expr3,Expr4,Expr5,Expr6", "111000"},
    {25, "Ubicacion", "_PV_UBICACION.Kvl", "Expr1,Expr2,Expr3,DESCRIPCION_UBICA,Expr4", "11111"},
    {26, "UbicacionProducto", "_PV_UBICACION_PRODUCTO.Kvl", "Expr1,Expr2,Expr3,Expr4,Expr5,Expr6,Expr7", "1111000"},
};

inline FormatoIntercambio Formato_Producto(const ArchivoProducto& a)
{
    return FormatoIntercambio{QString::fromLatin1(a.columnas).split(QLatin1Char(',')), QString::fromLatin1(a.comillas), false};
}

inline QString Ruta_Producto(const ParametrosTrabajo& p, const ArchivoProducto& a)
{
    return p.directorio_trabajo + p.nombre_maquina + QString::fromLatin1(a.sufijo);
}

// The eight steps, each on the completion of the one before, as the builder links them.
inline void Arma_Trabajo_Productos(Trabajo& trabajo, const ParametrosTrabajo& p)
{
    trabajo.Conexion_BD(1, QStringLiteral("SERVIDOR"), p.bd);
    trabajo.Comparte_Exportaciones(p.exportaciones);
    QString anterior;
    for (const ArchivoProducto& a : archivos_productos) {
        trabajo.Conexion_Archivo(a.paso + 1, QString::fromLatin1(a.conexion), Ruta_Producto(p, a), Formato_Producto(a));
        const QString paso = QStringLiteral("DTSStep_DTSDataPumpTask_%1").arg(a.paso);
        trabajo.Paso(paso, QStringLiteral("PASO%1").arg(a.paso), QStringLiteral("DTSTask_DTSDataPumpTask_%1").arg(a.paso));
        if (!anterior.isEmpty()) trabajo.Precede(paso, anterior, Precedencia::Terminacion);
        anterior = paso;
    }
    Genera_Pasos_Productos(trabajo, p);
}
