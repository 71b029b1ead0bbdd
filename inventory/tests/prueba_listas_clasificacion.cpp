/*
 * Opens five selection lists over one seeded database and checks which rows each shows, in what
 * order, and which key it hands back. The seed mixes two companies, inactive rows and reversed
 * insertion order, so a list that ignored company, status or sorting would show the wrong rows. A
 * parameterised suite covers the normal path of every list, and the plain tests cover a double
 * click, a change of company and an empty list. Input comes from a script given to dialogos before
 * the modal dialog opens, and results return through Elige_De_Lista or the value stack.
 */
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/lisCOMPONENTE.h"
#include "inventory/lisMARCA.h"
#include "inventory/lisSUBFAMILIA.h"
#include "inventory/lisTIPPRO.h"
#include "inventory/lisTIPSUBCOD.h"
#include "tests/support/PruebaLista.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

// The tests share the seeded rows and only read them; one that wrote to these tables would change
// what the others expect.
class ListasClasificacion : public PruebaLista {
protected:
    // GoogleTest calls this once for the plain tests and once for the parameterised suite derived
    // from this class, so a full run inserts the rows twice. The base setup has to leave these
    // tables empty each time, or the lists would show rows in double.
    static void SetUpTestSuite()
    {
        // This static function hides the base one, so the base must be called explicitly, and
        // before bd is used.
        PruebaLista::SetUpTestSuite();
        // VIE marks inactive rows of E01 and OTR marks rows of E02; neither may appear in a list
        // of E01. The rows of E01 go in backwards, for instance SER before ABA, while the lists
        // must show ABA first, so insertion order cannot pass for sorting.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            "INSERT INTO IN_TIPO_PRODUCTO VALUES ('E01', 'SER', 'Servicios', NULL, 0, 0, 'S', 'N', 'A'), "
            "('E01', 'ABA', 'Abarrotes', 'Abarr.', 3, 2, 'P', 'E', 'A'), ('E01', 'VIE', 'Ya no', NULL, 0, 2, 'P', 'N', "
            "'I'), "
            "('E02', 'OTR', 'Otra empresa', NULL, 0, 2, 'P', 'N', 'A');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, "
            "TIPO_SUBCODIGO, GENERO, TPO_NIVEL1, ESTADO_TIPO_SUBCODIGO) VALUES "
            "('E01', 'TAL', 'Tallas y colores', 'CO', 'F', 'C', 'A'), ('E01', 'SER', 'Series', 'NS', ' ', NULL, 'A'), "
            "('E01', 'NAD', 'Nada', 'NO', 'U', NULL, 'A'), ('E01', 'VIE', 'Ya no', 'NO', 'M', NULL, 'I'), "
            "('E02', 'OTR', 'Otra empresa', 'NO', ' ', NULL, 'A');"
            "INSERT INTO IN_MARCA VALUES ('E01', 'ZET', 'Zeta', NULL, 'A'), ('E01', 'ALF', 'Alfa', 'A', 'A'), "
            "('E01', 'VIE', 'Vieja', NULL, 'I'), ('E02', 'OTR', 'Otra empresa', NULL, 'A');"
            // Family B is inactive: its active subfamily is still offered.
            "INSERT INTO IN_FAMILIA VALUES ('E01', 'C', 'Calzado', NULL, 'A'), ('E01', 'B', 'Bebidas', NULL, 'I'), "
            "('E01', 'A', 'Abarrotes', NULL, 'A'), ('E02', 'A', 'Otra empresa', NULL, 'A');"
            "INSERT INTO IN_SUBFAMILIA VALUES ('E01', 'C', 'BOT', 'Botas', NULL, 'A'), "
            "('E01', 'B', 'GAS', 'Gaseosas', NULL, 'A'), ('E01', 'A', 'GRA', 'Granos', NULL, 'A'), "
            "('E01', 'A', 'VIE', 'Ya no', NULL, 'I'), ('E02', 'A', 'OTR', 'Otra empresa', NULL, 'A');"
            "INSERT INTO IN_TIPO_VALOR VALUES ('E01', 'TAL', 'Tallas', 'Talla'), ('E01', 'ANC', 'Anchos', 'Ancho'), "
            "('E02', 'OTR', 'Otra empresa', 'Otro');"));
    }
};

// A class of its own because GetParam works only inside TEST_P, while the TEST_F tests use the
// base fixture without a parameter.
class ListaClasificacion : public ListasClasificacion, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListaClasificacion, MuestraLoDeLaEmpresaYDevuelveLaClave)
{
    Intercambio intercambio;
    Comprueba_Lista(GetParam(), dialogos);
}

// In each case the number after the expected rows is the 1-based row to pick, and the last list is
// the key that row must return: row 2 of lisTIPPRO gives SER, row 1 of lisMARCA gives ALF.
// lisSUBFAMILIA returns two values, family and subfamily. Expected rows are the cells joined with
// '|', with stored codes spelled out: TIPO 'P' reads 'P: Producto' and a blank GENERO reads 'N/D'.
INSTANTIATE_TEST_SUITE_P(
    Listas, ListaClasificacion,
    ::testing::Values(CasoLista{"lisTIPPRO",
                                [] { return std::make_unique<lisTIPPRO>(); },
                                "Lista de tipos de producto",
                                "Seleccionar el tipo de producto",
                                {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Movimiento"),
                                 QStringLiteral("Dec. Cantidad"), QStringLiteral("Dec. Precio")},
                                {QStringLiteral("ABA|Abarrotes|P: Producto|3|2"),
                                 QStringLiteral("SER|Servicios|S: Servicio|0|0")},
                                2,
                                {QStringLiteral("SER")}},
                      CasoLista{"lisTIPSUBCOD",
                                [] { return std::make_unique<lisTIPSUBCOD>(); },
                                "Lista de tipos de subcódigo",
                                "Seleccionar el tipo de subcódigo",
                                {QStringLiteral("Código"), QStringLiteral("Descripción tipo subcódigo"),
                                 QStringLiteral("Tipo subcódigos"), QStringLiteral("Género")},
                                {QStringLiteral("NAD|Nada|NO: No utiliza|U: Unisex"),
                                 QStringLiteral("SER|Series|NS: Numero de serie|N/D"),
                                 QStringLiteral("TAL|Tallas y colores|CO: Compuestos|F: Femenino")},
                                3,
                                {QStringLiteral("TAL")}},
                      CasoLista{"lisSUBFAMILIA",
                                [] { return std::make_unique<lisSUBFAMILIA>(); },
                                "Lista de familias y subfamilias",
                                "Seleccionar la familia y subfamilia",
                                {QStringLiteral("Familia"), QStringLiteral("Descripción familia"),
                                 QStringLiteral("Sub familia"), QStringLiteral("Descripción sub familia")},
                                {QStringLiteral("A|Abarrotes|GRA|Granos"), QStringLiteral("B|Bebidas|GAS|Gaseosas"),
                                 QStringLiteral("C|Calzado|BOT|Botas")},
                                2,
                                {QStringLiteral("B"), QStringLiteral("GAS")}},
                      CasoLista{"lisMARCA",
                                [] { return std::make_unique<lisMARCA>(); },
                                "Lista de marcas",
                                "Seleccionar la marca",
                                {QStringLiteral("Código"), QStringLiteral("Descripción marca")},
                                {QStringLiteral("ALF|Alfa"), QStringLiteral("ZET|Zeta")},
                                1,
                                {QStringLiteral("ALF")}},
                      CasoLista{"lisCOMPONENTE",
                                [] { return std::make_unique<lisCOMPONENTE>(); },
                                "Lista de componentes",
                                "Seleccionar el componente",
                                {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Título")},
                                {QStringLiteral("ANC|Anchos|Ancho"), QStringLiteral("TAL|Tallas|Talla")},
                                2,
                                {QStringLiteral("TAL")}}),
    Nombre_Caso);

TEST_F(ListasClasificacion, LaSubfamiliaLlegaDespuesDeSuFamilia)
{
    // A double click accepts; the caller reads the family first and then the subfamily.
    lisSUBFAMILIA lista;
    // The script is registered first because Elige_De_Lista does not return until the dialog has
    // ended.
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        // Item counts from 1, so Item(3) is the last of the three rows, C with BOT. The rectangle
        // is in viewport coordinates, which is why the events go to the viewport and not to the
        // list widget.
        const QPoint centro = l.Registros->visualItemRect(l.Registros->Item(3)).center();
        QTest::mouseClick(l.Registros->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(l.Registros->viewport(), Qt::LeftButton, {}, centro);
    });
    Intercambio intercambio;
    QStringList valores;
    ASSERT_TRUE(Elige_De_Lista(lista, valores));
    // Stops the test on a wrong count, because at() needs an index that exists.
    ASSERT_EQ(valores.size(), 2);
    EXPECT_EQ(valores.at(0).trimmed(), QStringLiteral("C"));
    EXPECT_EQ(valores.at(1).trimmed(), QStringLiteral("BOT"));
}

TEST_F(ListasClasificacion, OtraEmpresaOtrasFilas)
{
    // Set before any list is created, so that they all query E02.
    ventana.empresa = QStringLiteral("E02");
    // The lambdas return different unique_ptr types, and std::function converts each to
    // unique_ptr<FormaLista> so one loop can run them all. Family code A exists in both companies,
    // and here it must read 'Otra empresa', not 'Abarrotes'.
    const std::pair<std::function<std::unique_ptr<FormaLista>()>, QStringList> listas[] = {
        {[] { return std::make_unique<lisTIPPRO>(); }, {QStringLiteral("OTR|Otra empresa|P: Producto|0|2")}},
        {[] { return std::make_unique<lisTIPSUBCOD>(); }, {QStringLiteral("OTR|Otra empresa|NO: No utiliza|N/D")}},
        {[] { return std::make_unique<lisSUBFAMILIA>(); }, {QStringLiteral("A|Otra empresa|OTR|Otra empresa")}},
        {[] { return std::make_unique<lisMARCA>(); }, {QStringLiteral("OTR|Otra empresa")}},
        {[] { return std::make_unique<lisCOMPONENTE>(); }, {QStringLiteral("OTR|Otra empresa|Otro")}},
    };
    for (const auto& [crea, filas] : listas) {
        std::unique_ptr<FormaLista> lista = crea();
        // The script runs within this iteration, so the captured reference to filas is still
        // valid.
        dialogos.Guion([&filas](QDialog& d) {
            EXPECT_EQ(Filas(static_cast<FormaLista&>(d)), filas) << d.objectName().toStdString();
            QTest::keyClick(static_cast<FormaLista&>(d).Registros, Qt::Key_Escape);
        });
        Intercambio intercambio;
        QStringList valores;
        // Escape must give false and no values, even though the list has a row that could have
        // been taken.
        EXPECT_FALSE(Elige_De_Lista(*lista, valores));
        EXPECT_TRUE(valores.isEmpty());
    }
}

TEST_F(ListasClasificacion, SinFilasAceptarAvisaYNoDevuelveNada)
{
    // No company chosen: nothing is listed.
    ventana.empresa.clear();
    Intercambio intercambio;
    const int tope = Tope_Pila();
    lisCOMPONENTE lista;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(l.Registros->Total_Filas(), 0);
        // Accepting with no rows warns and leaves the dialog open, so the script closes it itself;
        // otherwise the modal call would not return.
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    // Bypasses Elige_De_Lista so that the stack itself can be checked: a dialog closed without a
    // choice still leaves one value there, false.
    Dialogos().Ejecuta_Modal(lista);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
    // An assertion, because popping makes sense only if the value was pushed.
    ASSERT_EQ(Tope_Pila(), tope + 1);
    EXPECT_FALSE(Desapila_Valor().toBool());
}

}  // namespace
