#pragma once
// Shared pieces of the test main.
#include "tests/support/DialogosGuionados.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failures of the tests.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

// Thrown where a program would end (Cierra_Programa), so the test sees it.
struct ProgramaTerminado {};

// Base of the tests that show messages: every message a test causes must be read by it.
class PruebaKVL : public ::testing::Test {
protected:
    void SetUp() override { Guion_Dialogos().Limpia(); }
    void TearDown() override
    {
        EXPECT_TRUE(Guion_Dialogos().Sin_Pendientes()) << Guion_Dialogos().Resumen_Pendientes().toStdString();
        Guion_Dialogos().Limpia();
    }
    DialogosGuionados& dialogos = Guion_Dialogos();
};
