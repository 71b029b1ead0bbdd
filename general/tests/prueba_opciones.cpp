/*
 * Opens forms through the real main menu against a test database and checks what the user gets: a
 * child window, or a refusal text. Both tests insert the rows and create a login, connect as that
 * user, publish the menu in the shared pointer Forma_Principal and activate it before they run an
 * option. Messages are collected by dialogos, and the checks take them out as they go. On the way
 * out the pointer is cleared, the menu deleted, the connection closed and the program folder
 * reset.
 */
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Sistema.h"
#include "general/Opciones_GN.h"
#include "general/frmMenu.h"

#include <QComboBox>
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanasHijas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

using KVL_GN::frmMenu_GN;

namespace {

class Opciones : public PruebaBD {};

// Every option of KVL_GN opens its form inside the main window, once, without a message.
TEST_F(Opciones, CadaOpcionAbreSuForma)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    // These rows go in before the login and the menu, because the ASSERT on ID_EMPRESA below needs
    // company 01 to be current once the menu is activated.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('01', 'Empresa', '1');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('01', '01', 'Central');"));
    const QString jefe = bd->Crea_Login(QStringLiteral("jefe"), true);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                               "VALUES ('%1', 'Jefe', 'Prueba', 1)").arg(jefe));
    ASSERT_TRUE(Conecta_BD(jefe, bd->Clave()));
    Registra_Opciones_GN();
    auto* menu = new frmMenu_GN;
    Forma_Principal = menu;
    menu->show();
    menu->Primera_Activacion();
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    const char* opciones[] = {"B_USUARIO", "B_EMPRESA", "B_SUCURSAL", "B_MOTIVO", "B_COLOR", "B_MONEDA", "B_BANCO",
                              "B_EMISOR", "B_IMPUESTO", "B_OTRO_TIPO_PAGO", "B_CONDPAGO", "B_PROVEEDOR",
                              "B_NIVELPRECIO", "B_CLASE_CLIENTE", "B_CLIENTE", "B_PARAMETRO", "B_CLIENTE_OMISION",
                              "B_ETIQUETA", "B_ETIQUETA_OTRAS", "B_ETIQUETA_TSC"};
    // Taking the messages inside the loop ties a message to the option that raised it, and the
    // streamed key names that option when a check fails.
    for (const char* clave : opciones) {
        menu->Ejecuta_Opcion(QLatin1String(clave));
        QApplication::processEvents();
        EXPECT_NE(menu->Forma_Abierta(QLatin1String(clave)), nullptr) << clave;
        EXPECT_TRUE(dialogos.Toma_Mensajes().empty()) << clave;
    }
    // One subwindow per key: the array holds 20 keys, so 20 windows. Running B_COLOR again must
    // leave the count at 20, which shows that its open form is reused.
    EXPECT_EQ(menu->Area->subWindowList().size(), static_cast<qsizetype>(std::size(opciones)));
    menu->Ejecuta_Opcion(QStringLiteral("B_COLOR"));
    EXPECT_EQ(menu->Area->subWindowList().size(), static_cast<qsizetype>(std::size(opciones)));
    // A change of company refreshes every open form without a message.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('02', 'Otra', '2')"));
    // Company 02 was inserted after the menu was activated, so the list is filled again before the
    // search. If 02 were not found, findText would give -1 and the check on ID_EMPRESA would fail.
    menu->Llena_empresas();
    menu->EMPRESA->setCurrentIndex(menu->EMPRESA->findText(QStringLiteral("02"), Qt::MatchStartsWith));
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Cleared before the delete, so that Forma_Principal does not point to a destroyed menu.
    Forma_Principal = nullptr;
    delete menu;
    Desconecta_BD();
    Asigna_Carpeta_Programa(QString());
}

// The label layout windows open from the menu under their captions, only with the administration
// right; without it the user learns which option was refused and nothing opens.
TEST_F(Opciones, DisenoDeEtiquetasSoloConDerechoDeAdministracion)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    // The other test inserts the same company, so a row that is already there is accepted.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('01', 'Empresa', '1') "
                               "ON CONFLICT DO NOTHING"));
    Registra_Opciones_GN();
    const struct {
        const char* titulo;
        const char* forma;
    } etiquetas[] = {{"Etiquetas DATAMAX", "manETIQUETA"},
                     {"Etiquetas OTRAS", "manETIQUETA_OTRAS"},
                     {"Etiquetas TSC", "manETIQUETA_TSC"}};
    for (const bool administra : {false, true}) {
        // Both logins are created with false, unlike the one in the first test, so the right under
        // test comes from PERMITE_ADM alone: 0 for cajero, 1 for jefe_etiquetas.
        const QString usuario = bd->Crea_Login(administra ? QStringLiteral("jefe_etiquetas") : QStringLiteral("cajero"), false);
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'N', 'A', %2);"
                                   "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01');")
                        .arg(usuario)
                        .arg(administra ? 1 : 0));
        ASSERT_TRUE(Conecta_BD(usuario, bd->Clave()));
        auto* menu = new frmMenu_GN;
        Forma_Principal = menu;
        menu->show();
        menu->Primera_Activacion();
        ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
        for (const auto& e : etiquetas) {
            QAction* opcion = Opcion_Por_Titulo(menu, e.titulo);
            ASSERT_NE(opcion, nullptr) << e.titulo;
            opcion->trigger();
            QApplication::processEvents();
            if (administra) {
                EXPECT_TRUE(dialogos.Toma_Mensajes().empty()) << e.titulo;
                // Stops the test here on null, since the next line reads the form inside this
                // window.
                ASSERT_NE(menu->Area->activeSubWindow(), nullptr) << e.titulo;
                EXPECT_EQ(Forma_Hija(menu->Area->activeSubWindow())->objectName(), QLatin1String(e.forma));
            } else {
                EXPECT_EQ(dialogos.Toma_Textos(),
                          QStringList{QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, "
                                                     "NO PODRA ACCEDER A ")
                                      + QString::fromUtf8(e.titulo).toUpper()
                                      + QStringLiteral(", SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.")});
            }
        }
        // Three captions, three windows with the right. Without it the count must still be 0 after
        // three refusals.
        EXPECT_EQ(menu->Area->subWindowList().size(), administra ? 3 : 0);
        Forma_Principal = nullptr;
        delete menu;
        Desconecta_BD();
    }
    Asigna_Carpeta_Programa(QString());
}

}  // namespace
