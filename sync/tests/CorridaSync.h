#pragma once
// A run of KVL_SYNC's engine in one mode on a test database, as the program runs it unattended:
// the mode's database and login, its work folder and the shared folder (none where the work folder
// is the shared one), the store computer's name and the run log. A failed run fails the test
// with its errors and the run log.
#include "sync/Ajustes.h"
#include "sync/Ejecucion.h"
#include "tests/support/BaseDatosPrueba.h"

#include <QFile>

#include <gtest/gtest.h>

inline ParametrosEjecucion Corrida_Sync(int modo, const QString& base, const QString& login, const QString& clave,
                                        const QString& trabajo, const QString& compartida, const QString& maquina,
                                        const QString& bitacora)
{
    ParametrosEjecucion p;
    p.modo = modo;
    p.ajustes = Ajustes_Omision();
    p.ajustes.SRV_NAME = Socket_Cluster_Pruebas();
    p.ajustes.USR_NAME = login;
    p.ajustes.PWD = clave;
    p.ajustes.DB_NAME = base;
    p.ajustes.PATH_REF = Normaliza_Carpeta(trabajo);
    p.ajustes.PATH_COPY = Normaliza_Carpeta(compartida);
    p.ajustes.DIAL_UP = false;
    p.nombre_maquina = maquina;
    p.archivo_bitacora = bitacora;
    return p;
}

inline void Corre_Sync(const ParametrosEjecucion& p)
{
    const ResultadoEjecucion r = Ejecuta_Modo(p);
    QFile bitacora(p.archivo_bitacora);
    ASSERT_TRUE(r.exito) << Titulo_Modo(p.modo).toStdString() << " " << p.nombre_maquina.toStdString() << ": "
                         << r.errores.join(QLatin1Char('\n')).toStdString() << "\n"
                         << (bitacora.open(QIODevice::ReadOnly) ? bitacora.readAll().toStdString() : std::string());
}
