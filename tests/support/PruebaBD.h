#pragma once
// Base of the suites that work on a database: one database for the suite, the frame connected
// to it before each test.
#include "frame/db/Conexion.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"

class PruebaBD : public PruebaKVL {
protected:
    static void SetUpTestSuite() { bd = new BaseDatosPrueba; }
    static void TearDownTestSuite()
    {
        Desconecta_BD();
        delete bd;
        bd = nullptr;
    }
    void SetUp() override
    {
        PruebaKVL::SetUp();
        if (!Conectado()) {
            ASSERT_TRUE(bd->Conecta()) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        }
    }
    static inline BaseDatosPrueba* bd = nullptr;
};
