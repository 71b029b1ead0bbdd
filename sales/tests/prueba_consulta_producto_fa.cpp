// In KVL_FA the "Producto" button of an invoice's lines opens the product enquiry in the company
// of the main window, and the enquiry of the shirt P1 shows its stock, prices, transit,
// reservations, movements and classification.
#include "frame/ui/Sistema.h"
#include "sales/LineasVenta.h"
#include "sales/frmMenu.h"
#include "sales/tests/DocumentoPrueba.h"
#include "tests/support/DatosConsultaProducto.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/RevisaConsultaProducto.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>

using KVL_FA::frmMenu_FA;

namespace {

// Opens the product enquiry the way a user does, from the line of an invoice, and checks what it
// shows. The fixture brings the database and the dialog recorder; the test loads the data of
// company E01, opens the main window and triggers the button.
class ConsultaProductoFacturacion : public PruebaBD {};

TEST_F(ConsultaProductoFacturacion, ElBotonProductoDeLaFacturaAbreLaConsultaYEstaMuestraTodoDelProducto)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    for (const QString& lote : Datos_Consulta_Producto_E01(bd->Usuario())) bd->Ejecuta(lote);
    Formato_Fecha = QStringLiteral("dd/mm/yyyy");
    auto* menu = new frmMenu_FA;
    Forma_Principal = menu;
    menu->show();
    menu->Primera_Activacion();
    // The enquiry works in the company of the main window, so the test stops here if the window
    // opened in another one.
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("E01"));
    ASSERT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S1"));
    {
        // The invoice lives only in this block, so the enquiry found below has to outlast the
        // document that opened it.
        DocumentoPrueba documento;
        documento.Modo_Forma = 3;
        auto* lineas = new LineasVenta(documento, &documento);
        documento.Coloca(lineas);
        lineas->Define_Grid();
        lineas->Habilita(3);
        documento.show();
        lineas->PRODUCTO->setText(QStringLiteral("P1"));
        QAction* boton = lineas->CONPROD->findChild<QAction*>(QStringLiteral("Producto"));
        ASSERT_NE(boton, nullptr);
        boton->trigger();
        QApplication::processEvents();
    }
    QWidget* consulta = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("conPRODUCTO") && w->isVisible()) consulta = w;
    ASSERT_NE(consulta, nullptr);
    Revisa_Consulta_P1(*consulta);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The global pointer is cleared before its window is deleted, so nothing that runs during the
    // deletion can reach the window through it.
    Forma_Principal = nullptr;
    delete menu;
    Asigna_Carpeta_Programa(QString());
}

}  // namespace
