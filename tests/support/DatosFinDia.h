#pragma once
// What the central end-of-day suites share: a central database with the demonstration data whose
// login works as the sync job's user, and the stock of a product of company 01.
#include "tests/support/BaseDatosPrueba.h"

#include <QString>

// A new central database with the demonstration data; its login may operate and authorise
// documents, as the sync job's user must. With `maquina`, the demonstration's till CAJA1 is that
// computer's, whose batches the suite sends.
inline BaseDatosPrueba* Base_Fin_Dia(const QString& maquina = {})
{
    auto* bd = new BaseDatosPrueba;
    bd->Carga_Demostracion();
    if (!maquina.isEmpty())
        bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' "
                                   "AND CODIGO_PUNTO_VENTA = 'CAJA1'")
                        .arg(maquina));
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) "
                               "VALUES ('%1', 'Sincronización', 'Central', 1, 1)")
                    .arg(bd->Usuario()));
    return bd;
}

// The available stock of a product of company 01, in stock units.
inline double Existencia_01(BaseDatosPrueba* bd, const char* producto)
{
    return bd->Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = '01' "
                                    "AND CODIGO_PRODUCTO = '%1'")
                         .arg(QLatin1String(producto)))
        .toDouble();
}
