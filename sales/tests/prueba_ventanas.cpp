// Every window of KVL_FA's main window, report dialogs included, fits a 1024x768 main window under
// each common font.
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"
#include "tests/support/PruebaVentanas.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFile>
#include <QToolBox>

using KVL_FA::frmMenu_FA;

class VentanasFA : public PruebaVentanas<frmMenu_FA> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("central")); }
};

TEST_F(VentanasFA, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_FA);
    Comprueba_Ventanas();
}

// The longest module name stays whole in a colour chosen for the module titles.
TEST_F(VentanasFA, LosModulosSeLeenEnterosConOtroColorDeTitulos)
{
    Abre_Menu(Registra_Opciones_FA);
    dialogos.Guion([](QDialog& dialogo) {
        auto& color = dynamic_cast<QColorDialog&>(dialogo);
        color.setCurrentColor(Qt::darkRed);
        color.accept();
    });
    menu->Ejecuta_Opcion(QStringLiteral("B_TITMENU"));
    QApplication::processEvents();
    QFile::remove(Carpeta_Programa() + QLatin1Char('/') + Titulo_Programa() + QStringLiteral("_AB.chg"));
    auto* paginas = menu->findChild<QToolBox*>();
    ASSERT_TRUE(paginas);
    for (const QAbstractButton* pestana : paginas->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_EQ(pestana->palette().color(QPalette::ButtonText), QColor(Qt::darkRed)) << pestana->text().toStdString();
    EXPECT_EQ(Modulos_Cortados(menu.get()), QStringList());
}
