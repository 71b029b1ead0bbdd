/*
 * Checks the supplier, cost entry type, inventory movement type and seller lists against one
 * shared set of rows. A parameterized test runs the common checks on each of them through
 * Comprueba_Lista, and separate tests cover cancelling, changing company and the seller list's
 * arguments. Arguments and results travel on the value stack, while a script queued beforehand
 * plays the user inside the modal form. The rows are loaded once per suite and not modified by the
 * tests, which vary only the company, the arguments and the actions.
 */
#include "frame/forms/FormaLista.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisPROVEEDOR.h"
#include "general/lisTIPOINGRESOCOSTO.h"
#include "general/lisTIPOMOVPROD.h"
#include "general/lisVENDEDOR.h"
#include "tests/support/PruebaLista.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

class ListasGenerales : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
        // Each listed table gets active rows for E01, one inactive row, and one row of E02 that
        // must not appear. Several codes go in out of order, such as 20 before 3 and V02 before
        // V01, so the expected order has to come from the list itself. The inactive AAA would come
        // first among the movement types if it were not filtered out.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1), ('E02', 'GTQ', 'Quetzales', 'Q', 1);"
            "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, DESCRIPCION_CORTA_PROVEEDOR, "
            "SALDO_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA, ESTADO_PROVEEDOR) VALUES "
            "('E01', 20, 'Veinte', 'VEI', 1500, 'CONT', 'GTQ', 'A'), ('E01', 3, 'Tres', NULL, -2.5, 'CONT', 'GTQ', 'A'), "
            "('E01', 7, 'Inactivo', NULL, 0, 'CONT', 'GTQ', 'I'), ('E02', 1, 'Otra empresa', NULL, 0, 'CONT', 'GTQ', 'A');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO) "
            "VALUES ('E01', 'LOC', 'Compra local', 'A'), ('E01', 'IMP', 'Importación', 'A'), "
            "('E01', 'VIE', 'Ya no', 'I'), ('E02', 'OTR', 'Otra empresa', 'A');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, "
            "TIPO_MOVIMIENTO, ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'ENT', 'Entrada por ajuste', 'E', 'A'), "
            "('E01', 'SAL', 'Salida por consumo', 'S', 'A'), ('E01', 'AAA', 'Inactivo', 'E', 'I'), "
            "('E02', 'OTR', 'Otra empresa', 'E', 'A');"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR) VALUES "
            "('E01', 'V02', 'Beatriz Activa', 'A'), ('E01', 'V01', 'Andrés Activo', 'A'), "
            "('E01', 'V09', 'Ana Inactiva', 'I'), ('E02', 'V05', 'Otra empresa', 'A');"));
    }
};

// TEST_P needs a fixture with a parameter, and GoogleTest does not allow TEST_F and TEST_P in the
// same suite. The subclass keeps the parameter away from the plain tests on ListasGenerales.
class ListaGeneral : public ListasGenerales, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListaGeneral, MuestraSoloActivosDeLaEmpresaYDevuelveElCodigo)
{
    const CasoLista& caso = GetParam();
    // The seller list takes one argument: False, for the active sellers.
    Intercambio intercambio;
    // Pushed only for a case that declares arguments; of those below, lisVENDEDOR alone does, with
    // its final 1.
    if (caso.argumentos > 0) Apila_Valor(false);
    Comprueba_Lista(caso, dialogos);
}

// Each case holds a function that builds the form, not the form itself, because the values are
// evaluated before main runs and a widget needs the application object first. The number after the
// expected rows is the row, counted from 1, whose code comes back: 2 for suppliers gives 20.
// Suppliers sort as numbers, 3 before 20, where text order would put 20 first.
INSTANTIATE_TEST_SUITE_P(
    Listas, ListaGeneral,
    ::testing::Values(
        CasoLista{"lisPROVEEDOR", [] { return std::make_unique<lisPROVEEDOR>(); }, "Lista de proveedores",
                  "Seleccionar el proveedor",
                  {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Descripción corta"),
                   QStringLiteral("Saldo actual")},
                  {QStringLiteral("3|Tres||-2.50"), QStringLiteral("20|Veinte|VEI|1,500.00")}, 2, {QStringLiteral("20")}},
        CasoLista{"lisTIPOINGRESOCOSTO", [] { return std::make_unique<lisTIPOINGRESOCOSTO>(); },
                  "Lista de tipos de ingreso con costo", "Seleccionar el tipo de movimiento",
                  {QStringLiteral("Código"), QStringLiteral("Descripción")},
                  {QStringLiteral("IMP|Importación"), QStringLiteral("LOC|Compra local")}, 2, {QStringLiteral("LOC")}},
        CasoLista{"lisTIPOMOVPROD", [] { return std::make_unique<lisTIPOMOVPROD>(); },
                  "Lista de tipos de movimiento de inventario", "Seleccionar el tipo de movimiento",
                  {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Movimiento")},
                  {QStringLiteral("ENT|Entrada por ajuste|E: Entrada"), QStringLiteral("SAL|Salida por consumo|S: Salida")},
                  2, {QStringLiteral("SAL")}},
        CasoLista{"lisVENDEDOR", [] { return std::make_unique<lisVENDEDOR>(); }, "Lista de vendedores",
                  "Seleccionar el vendedor",
                  {QStringLiteral("Código"), QStringLiteral("Nombre")},
                  {QStringLiteral("V01|Andrés Activo"), QStringLiteral("V02|Beatriz Activa")}, 1, {QStringLiteral("V01")}, 1}),
    Nombre_Caso);

TEST_F(ListasGenerales, CancelarDejaSoloFalse)
{
    // Four ways to leave without choosing: Escape, Alt+L, the Cancelar button and closing the
    // window. They must all have the same result.
    const std::function<void(QDialog&)> cierres[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier); },
        [](QDialog& d) { static_cast<FormaLista&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& cierre : cierres) {
        lisPROVEEDOR lista;
        dialogos.Guion([&cierre](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            // A row is selected before cancelling, so the test shows that a selection alone does
            // not put its code on the stack.
            l.Registros->setCurrentItem(l.Registros->Item(1));
            cierre(d);
        });
        Intercambio intercambio;
        const int tope = Tope_Pila();
        Dialogos().Ejecuta_Modal(lista);
        // Exactly one value may be left. The assertion ends the test before popping if the height
        // is wrong.
        ASSERT_EQ(Tope_Pila(), tope + 1);
        EXPECT_FALSE(Desapila_Valor().toBool());
    }
}

TEST_F(ListasGenerales, OtraEmpresaOtrosRegistros)
{
    // Set before the list runs, so that its rows are read for E02.
    ventana.empresa = QStringLiteral("E02");
    lisTIPOMOVPROD lista;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(Filas(l), QStringList{QStringLiteral("OTR|Otra empresa|E: Entrada")});
        // A double click is what the user does: a press and release, then the double click.
        const QPoint centro = l.Registros->visualItemRect(l.Registros->Item(1)).center();
        QTest::mouseClick(l.Registros->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(l.Registros->viewport(), Qt::LeftButton, {}, centro);
    });
    Intercambio intercambio;
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(lista, valores));
    // The returned code keeps the column's padding to five characters, although Filas shows it as
    // plain OTR. Code that compares it has to allow for the trailing spaces.
    EXPECT_EQ(valores, QStringList{QStringLiteral("OTR  ")});
}

TEST_F(ListasGenerales, VendedoresConCondicionDelLlamador)
{
    // The caller's condition replaces the default: it admits inactive sellers too.
    Intercambio intercambio;
    const int tope = Tope_Pila();
    // The condition goes in first and True on top of it, so the list meets the flag first and
    // learns from it that a condition lies beneath. With False there is nothing more to read.
    Apila_Valor(QStringLiteral(" And NOMBRE_VENDEDOR Like 'A%'"));
    Apila_Valor(true);
    lisVENDEDOR lista;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(d.property("Tag").toString(), QStringLiteral(" And NOMBRE_VENDEDOR Like 'A%'"));
        // 'A%' matches Andrés and Ana but not Beatriz. V09 is inactive and appears only because
        // the default condition on the state is gone.
        EXPECT_EQ(Filas(l), (QStringList{QStringLiteral("V01|Andrés Activo"), QStringLiteral("V09|Ana Inactiva")}));
        // A header click reads the rows again with the same condition.
        l.Registros_ColumnClick(1);
        EXPECT_EQ(Filas(l), (QStringList{QStringLiteral("V09|Ana Inactiva"), QStringLiteral("V01|Andrés Activo")}));
        // After the header click the order is descending, so item 1 is now V09 and no longer V01.
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(valores, QStringList{QStringLiteral("V09  ")});
    // Both arguments and the results have been taken off the stack by now.
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(ListasGenerales, VendedoresSinNingunoQueElegir)
{
    Intercambio intercambio;
    const int tope = Tope_Pila();
    Apila_Valor(QStringLiteral(" And CODIGO_VENDEDOR = 'NADIE'"));
    Apila_Valor(true);
    lisVENDEDOR lista;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(l.Registros->Total_Filas(), 0);
        // Accepting an empty list shows the message and leaves the form open; Escape is then
        // needed to end the modal call.
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(l.Registros, Qt::Key_Escape);
    });
    Dialogos().Ejecuta_Modal(lista);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
    // The two arguments are gone and a single False has taken their place.
    ASSERT_EQ(Tope_Pila(), tope + 1);
    EXPECT_FALSE(Desapila_Valor().toBool());
}

TEST_F(ListasGenerales, VendedoresPorOmisionSoloActivos)
{
    Intercambio intercambio;
    Apila_Valor(false);
    lisVENDEDOR lista;
    dialogos.Guion([](QDialog& d) {
        // With False the list builds its own condition and keeps it in the Tag property, the same
        // place that holds a caller's condition.
        EXPECT_EQ(d.property("Tag").toString(), QStringLiteral(" And ESTADO_VENDEDOR = 'A'"));
        EXPECT_EQ(Filas(static_cast<FormaLista&>(d)),
                  (QStringList{QStringLiteral("V01|Andrés Activo"), QStringLiteral("V02|Beatriz Activa")}));
        d.reject();
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    // After a cancel the output list stays empty, so a caller can rely on the return value alone.
    EXPECT_TRUE(valores.isEmpty());
}

}  // namespace
