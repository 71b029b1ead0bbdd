#pragma once
// Base of the suites that try the store's procedures at the server: the demo store database, and
// a login (cajero) that is a store user and calls them through its own connection.
#include "tests/support/BaseDatosPrueba.h"

#include <QString>

#include <gtest/gtest.h>

class PruebaTienda : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        cajero = bd->Crea_Login(QStringLiteral("caja"), false);
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'C', 'A')")
                        .arg(cajero));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }

    static inline BaseDatosPrueba* bd = nullptr;
    static inline QString cajero;
};
