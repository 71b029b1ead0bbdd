// The store's price levels on a real store database, opened from KVL_PV's main window: the demo
// levels listed by their initial quantity, a level added, changed and removed through the store's
// procedure, and the refusals that leave the table as it was.
#include "frame/ui/Sistema.h"
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"
#include "pos/selNIVELPRECIO_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/PruebaCatalogo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using KVL_PV::frmMenu_PV;

namespace {

class NivelesTienda : public PruebaCatalogo<selNIVELPRECIO_PV> {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'N', 'A')"
                                   " ON CONFLICT DO NOTHING;")
                        .arg(bd->Usuario()));
        Registra_Opciones_PV();
        Anota_Lotes(bd, QStringLiteral("PV_NIVEL_PRECIO"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_NIVEL_PRECIO WHERE CODIGO_NIVEL_PRECIO NOT IN ('DIST', 'MAY', 'PUB');"
                                   "UPDATE PV_NIVEL_PRECIO SET DESCRIPCION_NIVEL_PRECIO = 'Precio al por mayor', "
                                   "CANTIDAD_FINAL = NULL WHERE CODIGO_NIVEL_PRECIO = 'MAY';"));
        Borra_Configuracion(QStringLiteral(" Niveles de precio (selNIVELPRECIO_PV)"));
        Lotes_Solos(bd);
    }
    void TearDown() override
    {
        Forma_Principal = nullptr;
        delete menu;
        menu = nullptr;
        PruebaCatalogo::TearDown();
    }
    void Abre_Forma()
    {
        menu = new frmMenu_PV;
        Forma_Principal = menu;
        menu->resize(1024, 768);
        menu->show();
        menu->Primera_Activacion();
        QApplication::processEvents();
        menu->Ejecuta_Opcion(QStringLiteral("B_NIVEL_PRECIO"));
        QApplication::processEvents();
        forma = qobject_cast<selNIVELPRECIO_PV*>(menu->Forma_Abierta(QStringLiteral("B_NIVEL_PRECIO")));
        ASSERT_NE(forma, nullptr);
    }
    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    static QString Niveles()
    {
        return bd->Valor(QStringLiteral(
            "SELECT string_agg(rtrim(CODIGO_NIVEL_PRECIO) || '/' || DESCRIPCION_NIVEL_PRECIO || '/' || JERARQUIA_NIVEL || '/' || "
            "coalesce(CANTIDAD_INICIAL::text, 'Null') || '/' || coalesce(CANTIDAD_FINAL::text, 'Null'), ' ' "
            "ORDER BY CODIGO_NIVEL_PRECIO) FROM PV_NIVEL_PRECIO WHERE CODIGO_EMPRESA = '01'"));
    }
    frmMenu_PV* menu = nullptr;
};

const char* const Demostracion =
    "DIST/Precio a distribuidores/0/Null/Null MAY/Precio al por mayor/1/12.00000/Null PUB/Precio al público/2/Null/Null";

TEST_F(NivelesTienda, ElMenuAbreLosNivelesDeLaTiendaPorCantidadInicial)
{
    ASSERT_NO_FATAL_FAILURE(Abre_Forma());
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Niveles de precio (selNIVELPRECIO_PV)"));
    Comprueba_Etiquetas({{"CODIGO_NIVEL_PRECIO", "Código :"}, {"DESCRIPCION_NIVEL_PRECIO", "Descripción :"},
                         {"JERARQUIA_NIVEL", "Jerarquía :"}, {"CANTIDAD_INICIAL", "Cantidad inicial :"},
                         {"CANTIDAD_FINAL", "Cantidad final :"}});
    // The central office's short description and state are not the store's.
    EXPECT_EQ(Campo<QWidget>("DESCRIPCION_CORTA_NIVEL"), nullptr);
    EXPECT_EQ(Campo<QWidget>("ESTADO_NIVEL_PRECIO"), nullptr);
    ASSERT_EQ(forma->Registros->columnCount(), 5);
    EXPECT_EQ(Codigos().size(), 3);
    EXPECT_EQ(Codigos().front(), QStringLiteral("MAY"));
    EXPECT_EQ(forma->Registros->Item(1)->text(3).trimmed(), QStringLiteral("12.00000"));
    Comprueba_Detalle_Cabe({Caja("CODIGO_NIVEL_PRECIO"), Caja("CANTIDAD_FINAL")});
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(NivelesTienda, UnNivelSeAgregaCambiaYElimina)
{
    ASSERT_NO_FATAL_FAILURE(Abre_Forma());
    Alt('A');
    QTest::keyClicks(Caja("CODIGO_NIVEL_PRECIO"), QStringLiteral("esp"));
    Campo<QPlainTextEdit>("DESCRIPCION_NIVEL_PRECIO")->setPlainText(QStringLiteral("Especial"));
    // The hierarchy is required: nothing is written without it.
    Alt('R');
    EXPECT_TRUE(Caja("JERARQUIA_NIVEL")->hasFocus());
    EXPECT_EQ(Niveles(), QString::fromUtf8(Demostracion));
    QTest::keyClicks(Caja("JERARQUIA_NIVEL"), QStringLiteral("3"));
    QTest::keyClicks(Caja("CANTIDAD_INICIAL"), QStringLiteral("6"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Niveles().contains(QStringLiteral("ESP/Especial/3/6.00000/Null")));
    // The form stays adding, with empty fields.
    EXPECT_TRUE(Caja("CODIGO_NIVEL_PRECIO")->text().isEmpty());

    // A second level with the same code is refused by the database.
    QTest::keyClicks(Caja("CODIGO_NIVEL_PRECIO"), QStringLiteral("ESP"));
    Campo<QPlainTextEdit>("DESCRIPCION_NIVEL_PRECIO")->setPlainText(QStringLiteral("Otro"));
    QTest::keyClicks(Caja("JERARQUIA_NIVEL"), QStringLiteral("4"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_TRUE(Niveles().contains(QStringLiteral("ESP/Especial/3/6.00000/Null")));

    // Changed: the row of the new level, found by its code.
    Alt('C');
    const QStringList codigos = Codigos();
    const int fila = static_cast<int>(codigos.indexOf(QStringLiteral("ESP"))) + 1;
    ASSERT_GT(fila, 0);
    forma->Registros->setCurrentItem(forma->Registros->Item(fila));
    Alt('M');
    Campo<QPlainTextEdit>("DESCRIPCION_NIVEL_PRECIO")->setPlainText(QStringLiteral("Especial de temporada"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Niveles().contains(QStringLiteral("ESP/Especial de temporada/3/6.00000/Null")));

    // Removed.
    Alt('C');
    forma->Registros->setCurrentItem(forma->Registros->Item(static_cast<int>(Codigos().indexOf(QStringLiteral("ESP"))) + 1));
    Alt('E');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Niveles(), QString::fromUtf8(Demostracion));
    // A level is one row: each save was its batch alone, outside any transaction of the program.
    EXPECT_EQ(Lotes_Solos(bd), QStringLiteral("3/true"));
}

TEST_F(NivelesTienda, UnNivelConPreciosNoSeElimina)
{
    ASSERT_NO_FATAL_FAILURE(Abre_Forma());
    forma->Registros->setCurrentItem(forma->Registros->Item(static_cast<int>(Codigos().indexOf(QStringLiteral("PUB"))) + 1));
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral(
                  "No se puede eliminar el nivel de precio PUB: está en uso en la tabla PV_LISTA_PRECIO (columna CODIGO_NIVEL_PRECIO)")});
    EXPECT_EQ(Niveles(), QString::fromUtf8(Demostracion));
}

}  // namespace
