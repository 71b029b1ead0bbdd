// KVL_IN's menu opens the product enquiry in the company of its main window, and the enquiry of
// the shirt P1 shows its stock, prices, transit, reservations, movements and classification.
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Sistema.h"
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"
#include "tests/support/DatosConsultaProducto.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/RevisaConsultaProducto.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

using KVL_IN::frmMenu_IN;

namespace {

// Drives the enquiry through the real main window: the test seeds the database, starts the menu,
// runs its option, types a product code and passes the form it finds to a shared checker. The main
// window and program folder are global state, set before the menu starts and reset at the end.
class ConsultaProductoInventario : public PruebaBD {};

TEST_F(ConsultaProductoInventario, ElMenuAbreLaConsultaYEstaMuestraTodoDelProducto)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    for (const QString& lote : Datos_Consulta_Producto_E01(bd->Usuario())) bd->Ejecuta(lote);
    Formato_Fecha = QStringLiteral("dd/mm/yyyy");
    Registra_Opciones_IN();
    auto* menu = new frmMenu_IN;
    Forma_Principal = menu;
    menu->show();
    menu->Primera_Activacion();
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("E01"));
    ASSERT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S1"));
    menu->Ejecuta_Opcion(QStringLiteral("B_CON_PROD"));
    QApplication::processEvents();
    // Stays null unless a child window holds a form named conPRODUCTO, so the assertion after the
    // loop stops the test before the pointer is used.
    QWidget* consulta = nullptr;
    for (QMdiSubWindow* sub : menu->Area->subWindowList())
        if (Forma_Hija(sub)->objectName() == QLatin1String("conPRODUCTO")) consulta = Forma_Hija(sub);
    ASSERT_NE(consulta, nullptr);
    auto* busqueda = consulta->findChild<QLineEdit*>(QStringLiteral("BUSQUEDA"));
    // Typed in lower case although the product is P1, so the search must match regardless of case.
    QTest::keyClicks(busqueda, QStringLiteral("p1"));
    QTest::keyClick(busqueda, Qt::Key_Return);
    Revisa_Consulta_P1(*consulta);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Cleared before the delete so the global never points at a destroyed window.
    Forma_Principal = nullptr;
    delete menu;
    Asigna_Carpeta_Programa(QString());
}

}  // namespace
