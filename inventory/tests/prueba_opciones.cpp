/*
 * Runs KVL_IN's main window against the test database and opens its options by their keys. A test
 * first inserts the companies and parameters it depends on, then calls Menu(), which connects as a
 * new administrator, registers the options and shows the window. The forms are then looked up by
 * the same keys, and the messages they raised are read back from dialogos. Both tests finish by
 * clearing Forma_Principal, deleting the window, disconnecting and resetting the program folder,
 * in that order.
 */
#include "frame/forms/FormaCatalogo.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanasHijas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

using KVL_IN::frmMenu_IN;

namespace {

class OpcionesInventario : public PruebaBD {
protected:
    // KVL_IN's main window, shown and activated, for an administrator of the system.
    frmMenu_IN* Menu(const char* login)
    {
        // The name to use is the one Crea_Login returns, not the argument: the GN_USUARIO row and
        // the connection must both carry it.
        const QString jefe = bd->Crea_Login(QLatin1String(login), true);
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'Jefe', 'Prueba', 1)").arg(jefe));
        // An EXPECT, because an ASSERT returns without a value and cannot be used in a function
        // that returns a pointer. After a failed connection the code below still runs.
        EXPECT_TRUE(Conecta_BD(jefe, bd->Clave()));
        Registra_Opciones_IN();
        auto* menu = new frmMenu_IN;
        // Set before show(), so that code run while the window appears already finds it. The
        // caller owns the window and must clear this pointer before deleting it.
        Forma_Principal = menu;
        menu->show();
        menu->Primera_Activacion();
        return menu;
    }
};

// Every option of KVL_IN opens its form inside the main window, once, without a message, and
// every open form follows a change of company.
TEST_F(OpcionesInventario, CadaOpcionAbreSuForma)
{
    // Declared before the window, so the folder outlives it; the directory is removed when the
    // test returns, after the program folder has been reset.
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    // Company 01 has one brand and 02 has none, so the brand list's row count tells which company
    // it shows. Both have a base currency, without which the price list would close with a
    // message.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('01', 'Empresa', '1'), ('02', 'Otra', '2');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('01', '01', 'Central');"
        "INSERT INTO GN_COLOR VALUES ('01', 'ROJO', 'Rojo', NULL, 'A');"
        "INSERT INTO IN_MARCA VALUES ('01', 'M1', 'Marca uno', NULL, 'A');"
        "INSERT INTO IN_MARCA_COLOR VALUES ('01', 'M1', 'R1', 'Rojo uno', NULL, 'ROJO', 'A');"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE) VALUES ('01', 'GTQ'), ('02', 'GTQ');"));
    frmMenu_IN* menu = Menu("jefe");
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    const std::pair<const char*, const char*> opciones[] = {{"B_COMPONENTE", "selCOMPONENTE"},
                                                            {"B_TPOSUBCODIGO", "selTIPOSUBCODIGO"},
                                                            {"B_TPOINGRESO", "selTIPOINGRESO"},
                                                            {"B_TIPOMOVPROD", "selTIPOMOVPROD"},
                                                            {"B_TPOPROD", "selTIPOPRODUCTO"},
                                                            {"B_MARCA", "selMARCA"},
                                                            {"B_FAMILIA", "selFAMILIA"},
                                                            {"B_PRODUCTO", "selPRODUCTO"},
                                                            {"B_BODEGA", "selBODEGA"},
                                                            {"B_PRECIO", "selPRECIO"},
                                                            {"B_KARDEX", "repKARDEX"},
                                                            {"B_VALINV", "repVALOR_INV"},
                                                            {"B_PRESUC", "repPRECIO_SUCURSAL"}};
    // Messages are taken inside the loop, so one raised by a form is reported with that form's key
    // and not blamed on a later one.
    for (const auto& [clave, forma] : opciones) {
        menu->Ejecuta_Opcion(QLatin1String(clave));
        QApplication::processEvents();
        QWidget* abierta = menu->Forma_Abierta(QLatin1String(clave));
        ASSERT_NE(abierta, nullptr) << clave;
        EXPECT_EQ(abierta->objectName(), QLatin1String(forma));
        EXPECT_TRUE(dialogos.Toma_Mensajes().empty()) << clave;
    }
    EXPECT_EQ(menu->Area->subWindowList().size(), static_cast<qsizetype>(std::size(opciones)));
    // Choosing an option already open must reuse its form: the count stays at the thirteen of the
    // table.
    menu->Ejecuta_Opcion(QStringLiteral("B_MARCA"));
    EXPECT_EQ(menu->Area->subWindowList().size(), static_cast<qsizetype>(std::size(opciones)));
    auto* marcas = qobject_cast<FormaCatalogo*>(menu->Forma_Abierta(QStringLiteral("B_MARCA")));
    ASSERT_NE(marcas, nullptr);
    EXPECT_EQ(marcas->Registros->Total_Filas(), 1);
    // The items begin with the company code, hence the prefix match. The open brand list must
    // reload without being touched: one row for 01, none for 02.
    menu->EMPRESA->setCurrentIndex(menu->EMPRESA->findText(QStringLiteral("02"), Qt::MatchStartsWith));
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));
    EXPECT_EQ(marcas->Registros->Total_Filas(), 0);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Every choice of the product enquiry opens one more, without a product.
    for (int i = 0; i < 2; ++i) menu->Ejecuta_Opcion(QStringLiteral("B_CON_PROD"));
    QApplication::processEvents();
    EXPECT_EQ(Tope_Pila(), 0);
    // One empty string for each enquiry opened. The outer parentheses keep the macro from
    // splitting its argument at the comma inside the braces.
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QString(), QString()}));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    Forma_Principal = nullptr;
    delete menu;
    Desconecta_BD();
    Asigna_Carpeta_Programa(QString());
}

// A form that refuses to open in its activation does so from the real main window too, where its
// window is already the active one as it opens: the price list without a base currency.
TEST_F(OpcionesInventario, LaListaDePreciosSinMonedaBaseAvisaYSeCierra)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    // Works whether or not company 01 is already there: existing rows are kept, but the base
    // currency is forced to null in either case.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('01', 'Empresa', '1') ON CONFLICT DO NOTHING;"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('01', '01', 'Central') ON CONFLICT DO NOTHING;"
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA) VALUES ('01') ON CONFLICT (CODIGO_EMPRESA) DO UPDATE SET MONEDA_BASE = NULL;"));
    frmMenu_IN* menu = Menu("precios");
    menu->activateWindow();
    // The window must really be active before the option is chosen, or the case this test is about
    // would not arise.
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    menu->Ejecuta_Opcion(QStringLiteral("B_PRECIO"));
    Asienta_Eventos();
    // Deferred deletions are not carried out by a plain pass over the events, so they are sent
    // explicitly before checking that the form is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha realizado, "
                                         "DEFINALA EN GENERALES --> PARAMETROS")});
    EXPECT_EQ(menu->Forma_Abierta(QStringLiteral("B_PRECIO")), nullptr);
    Forma_Principal = nullptr;
    delete menu;
    Desconecta_BD();
    Asigna_Carpeta_Programa(QString());
}

}  // namespace
