/*
 * Exercises the main menu window: choosing a company and branch, opening and arranging forms,
 * checking rights and leaving the program. Option codes are registered once with functions that
 * create their forms. The tests then fill the company, user and settings data, and only afterwards
 * open the menu, because it reads them during its first activation. Messages are collected by
 * dialogos and compared in full. The end of the program arrives as a ProgramaTerminado exception,
 * after which the tests connect to the database again before going on.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/frmMenu.h"
#include "general/selSTD_COLOR.h"
#include "tests/support/PruebaBD.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

using KVL_GN::frmMenu_GN;

namespace {

class Menu : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Only B_COLOR gets a real form; the others are bare widgets, enough to see whether an
        // option opens. Each function returns a new widget on every call, so opening a form only
        // once is up to the menu.
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_COLOR"), [] { return new selSTD_COLOR; });
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_EMPRESA"), [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("selEMPRESA"));
            return w;
        });
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_PARAMETRO"), [] { return new QWidget; });
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_SUCURSAL"), [] {
            auto* w = new QWidget;
            // The tag "*" marks a form that has to close when the company changes, instead of
            // reading its data again.
            w->setProperty("Tag", QStringLiteral("*"));
            return w;
        });
    }
    // Two tests also call this directly at the start of each loop pass, so it must bring the data
    // back to empty every time. Rows that name a company's code, such as branches and colours, are
    // deleted before the companies.
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The program folder is a temporary one, so files written by the menu stay out of the real
        // folder.
        Asigna_Carpeta_Programa(carpeta.path());
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_SUCURSAL; DELETE FROM GN_COLOR; DELETE FROM GN_EMPRESA; DELETE FROM GN_USUARIO; "
                                   "DELETE FROM GN_USUARIO_EMPRESA;"));
        // Clears the remembered company and branch (the EMP_ and SUC_ keys), which would otherwise
        // decide what the next menu selects.
        Borra_Configuracion(QStringLiteral("frmMenu"));
    }
    void TearDown() override
    {
        // Tests that delete the menu themselves set it to null, and then there is nothing to do
        // here. Otherwise the global pointer is cleared before the window it points to is
        // destroyed.
        if (menu) {
            Forma_Principal = nullptr;
            delete menu;
        }
        Asigna_Carpeta_Programa(QString());
        PruebaBD::TearDown();
    }
    // The pointer is stored before activation because Primera_Activacion can throw, and the window
    // must still be reachable for deletion. An earlier menu is not deleted here: a test that opens
    // a second one has to delete the first itself.
    frmMenu_GN* Abre()
    {
        menu = new frmMenu_GN;
        Forma_Principal = menu;
        menu->Primera_Activacion();
        return menu;
    }
    // Inserts one company per code, all with the same state: "A" for active, "I" for inactive. The
    // codes go straight into the SQL text, so they must not contain quotes.
    void Empresas(std::initializer_list<const char*> codigos, const char* estado = "A")
    {
        for (const char* c : codigos)
            bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) "
                                       "VALUES ('%1', 'Empresa %1', '1', '%2')").arg(QLatin1String(c), QLatin1String(estado)));
    }
    void Sucursal(const char* empresa, const char* codigo, const char* estado = "A")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) "
                                   "VALUES ('%1', '%2', 'Sucursal %2', '%3')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QLatin1String(estado)));
    }
    // Creates the row for the login the tests are connected with. adm sets PERMITE_ADM, and the
    // list gives the companies assigned to the user; an empty list leaves the user with none.
    void Usuario(bool adm, std::initializer_list<const char*> empresas)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'N', 'A', %2)").arg(bd->Usuario()).arg(adm ? 1 : 0));
        for (const char* e : empresas)
            bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '%2')").arg(bd->Usuario(), QLatin1String(e)));
    }
    QStringList Entradas(QComboBox* combo)
    {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        return r;
    }

    QTemporaryDir carpeta;
    // Owned by the fixture and deleted in TearDown, or earlier by a test that then sets it to
    // null.
    frmMenu_GN* menu = nullptr;
};

TEST_F(Menu, EmpresaRecordadaPorCodigoExacto)
{
    // 015 begins with 01 and is inserted first, so a search by prefix for the remembered 01 could
    // stop at the wrong company. Company 02 is active but not assigned, and must stay out of the
    // combo.
    Empresas({"015", "01", "02"});
    Sucursal("01", "S1");
    Sucursal("01", "S2");
    Sucursal("01", "S3", "I");
    Usuario(false, {"01", "015"});
    Guarda_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + bd->Usuario(), QStringLiteral("01"));
    // The branch key joins user and company, so a separate branch is remembered for each company.
    Guarda_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("SUC_") + bd->Usuario() + QStringLiteral("01"),
                         QStringLiteral("S2"));
    Abre();
    EXPECT_EQ(menu->EMPRESA->count(), 2);  // only the user's companies
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    // S3 is inactive and is left out. An entry starts with the code padded to five characters, yet
    // ID_SUCURSAL gives back the bare code.
    EXPECT_EQ(Entradas(menu->SUCURSAL), (QStringList{QStringLiteral("S1   : Sucursal S1"), QStringLiteral("S2   : Sucursal S2")}));
    EXPECT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S2"));

    // Another company: remembered, and its branch list (none here) follows.
    menu->EMPRESA->setCurrentIndex(menu->EMPRESA->findText(QStringLiteral("015"), Qt::MatchStartsWith));
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("015"));
    EXPECT_EQ(menu->SUCURSAL->count(), 0);
    EXPECT_EQ(menu->ID_SUCURSAL(), QString());
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + bd->Usuario()), QStringLiteral("015"));
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Menu, LaVentanaGuardadaMayorQueLaPantallaAbreDentroDeElla)
{
    Empresas({"01"});
    Usuario(true, {"01"});
    // Kept on a larger screen, its title bar above and left of this one.
    const QString seccion = Abre()->windowTitle();
    // Deleted here because the second Abre overwrites the pointer.
    delete menu;
    menu = nullptr;
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // The stored window overflows the screen on all four sides. It starts 40 pixels left of the
    // free area and is 256 wider, so it also passes the right edge by 216; vertically it passes by
    // 30 at the top and 202 at the bottom.
    const struct {
        const char* clave;
        int pixeles;
    } guardados[] = {{"Left", libre.left() - 40}, {"Top", libre.top() - 30}, {"Width", libre.width() + 256}, {"Height", libre.height() + 232}};
    // Sizes are stored in twips, not pixels, hence the conversion.
    for (const auto& g : guardados) Guarda_Configuracion(seccion, QLatin1String(g.clave), QString::number(Twips(g.pixeles)));
    Abre()->show();
    QApplication::processEvents();
    // The frame is compared, not just the client area, so the title bar must be inside the screen
    // as well. The next check makes sure this was not achieved by maximizing.
    EXPECT_TRUE(libre.contains(menu->frameGeometry()));
    EXPECT_FALSE(menu->isMaximized());
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(Menu, SucursalGuardadaQueYaNoExisteEligeLaPrimera)
{
    Empresas({"01"});
    Sucursal("01", "S1");
    Sucursal("01", "S2");
    Usuario(true, {"01"});
    // "S" is the start of both branch codes but equals neither, so it counts as no match and the
    // first branch is taken.
    Guarda_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("SUC_") + bd->Usuario() + QStringLiteral("01"),
                         QStringLiteral("S"));
    Abre();
    EXPECT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S1"));
    menu->SUCURSAL->setCurrentIndex(1);
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("SUC_") + bd->Usuario() + QStringLiteral("01")),
              QStringLiteral("S2"));
}

// Company 09 is assigned to the user but inactive. Although 01 is available, the menu does not
// move to it silently: it warns and leaves no company selected.
TEST_F(Menu, EmpresaGuardadaYaNoDisponible)
{
    Empresas({"01"});
    Empresas({"09"}, "I");
    Usuario(true, {"01", "09"});
    Guarda_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + bd->Usuario(), QStringLiteral("09"));
    Abre();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La empresa que estaba utilizando ya no está disponible, "
                                                                 "POR FAVOR SELECCIONE OTRA EMPRESA DE TRABAJO.")});
    EXPECT_EQ(menu->EMPRESA->currentIndex(), -1);
    EXPECT_EQ(menu->SUCURSAL->count(), 0);
    // Without a company, ordinary options are refused with a message and open nothing. B_EMPRESA
    // still opens.
    menu->Ejecuta_Opcion(QStringLiteral("B_COLOR"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, "
                                                                 "por lo que NO podrá efectuar ninguna operación hasta "
                                                                 "seleccionar alguna.")});
    EXPECT_TRUE(menu->Area->subWindowList().isEmpty());
    menu->Ejecuta_Opcion(QStringLiteral("B_EMPRESA"));
    EXPECT_EQ(menu->Area->subWindowList().size(), 1);
}

TEST_F(Menu, SinEmpresasMensajeSegunElUsuario)
{
    struct Caso {
        // Decides whether company 01 is inserted, always as inactive; no case here has an active
        // company. asignada adds the row that links it to the user.
        bool activa_existe;
        bool asignada;
        bool adm;
        const char* texto;
        // Whether the companies form should open by itself. It does so only for users with the ADM
        // right, who can define or activate a company.
        bool abre_empresas;
    } casos[] = {
        {false, false, false, "No existen empresas para administrar. SOLICITE AL ADMINISTRADOR QUE DEFINA LA(S) "
                              "EMPRESA(S) DE TRABAJO.", false},
        {false, false, true, "Se detectó que no existen empresas de trabajo, defina una o más empresas a ser administradas.",
         true},
        {true, false, false, "Se detectó que NO le han asignado empresa(s) de trabajo. SOLICITELA AL ADMINISTRADOR DEL SISTEMA.",
         false},
        {true, true, false, "Se detecto que usted posee empresas para administrar, pero ninguna de ellas está activa. "
                            "SOLICITE LA ACTIVACION DE ALGUNA EMPRESA AL ADMINISTRADOR.", false},
        {true, true, true, "Se detecto que usted posee empresas para administrar, pero ninguna de ellas está activa, por "
                           "favor active alguna empresa.", true},
    };
    for (const Caso& c : casos) {
        // Starts each pass with empty tables. The body must also delete the menu at its end, since
        // SetUp does not.
        SetUp();
        if (c.activa_existe) Empresas({"01"}, "I");
        // No company is passed here because asignada adds the link on its own line below.
        Usuario(c.adm, {});
        if (c.asignada) bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01')").arg(bd->Usuario()));
        Abre();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.texto)}) << c.texto;
        EXPECT_EQ(menu->Forma_Abierta(QStringLiteral("B_EMPRESA")) != nullptr, c.abre_empresas) << c.texto;
        Forma_Principal = nullptr;
        delete menu;
        menu = nullptr;
    }
}

TEST_F(Menu, UsuarioSinFilaNoPuedeUsarElSistema)
{
    // With or without companies of its own, the login hears only that its user row is missing.
    for (const bool asignada : {true, false}) {
        SetUp();
        Empresas({"01"});
        if (asignada) bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01')").arg(bd->Usuario()));
        // The exception leaves Abre after the pointer was stored, so the half-started menu can
        // still be deleted below.
        EXPECT_THROW(Abre(), ProgramaTerminado);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró la información del usuario: ")
                                                      + bd->Usuario() + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA.")})
            << asignada;
        // The connection is made again because SetUp runs SQL through bd at the start of the next
        // pass.
        ASSERT_TRUE(bd->Conecta());
        Forma_Principal = nullptr;
        delete menu;
        menu = nullptr;
    }
}

TEST_F(Menu, AdministradorSinFilaTrabajaYVeUsuarios)
{
    // The login jefe gets neither a user row nor an assigned company, and still ends up with 01
    // selected. This contrasts with the previous test, where an ordinary login without a row
    // cannot start.
    Empresas({"01"});
    const QString jefe = bd->Crea_Login(QStringLiteral("jefe"), true);
    ASSERT_TRUE(Conecta_BD(jefe, bd->Clave()));
    Abre();
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    // No B_USUARIO form registered in this test: the option is absent, nothing to enable.
    // The ADM options still ask for the right.
    menu->Ejecuta_Opcion(QStringLiteral("B_PARAMETRO"), QStringLiteral("Parámetros"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que usted no posee acceso para administrar el "
                                                                 "sistema, NO PODRA ACCEDER A PARÁMETROS, SOLICITE ACCESO AL "
                                                                 "ADMINISTRADOR DEL SISTEMA.")});
    Desconecta_BD();
}

TEST_F(Menu, FormasSeAbrenUnaVezYSiguenALaEmpresa)
{
    Empresas({"01", "02"});
    Usuario(true, {"01", "02"});
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_COLOR VALUES ('01', 'ROJO', 'Rojo', NULL, 'A'), ('02', 'AZUL', 'Azul', NULL, 'A')"));
    Abre();
    menu->show();
    menu->Ejecuta_Opcion(QStringLiteral("B_COLOR"));
    menu->Ejecuta_Opcion(QStringLiteral("B_COLOR"));
    menu->Ejecuta_Opcion(QStringLiteral("B_SUCURSAL"));
    // Three requests give two windows, because the second B_COLOR uses the form already open.
    EXPECT_EQ(menu->Area->subWindowList().size(), 2);
    auto* colores = qobject_cast<selSTD_COLOR*>(menu->Forma_Abierta(QStringLiteral("B_COLOR")));
    ASSERT_NE(colores, nullptr);
    EXPECT_EQ(colores->Registros->Item(1)->text(0).trimmed(), QStringLiteral("ROJO"));
    // The open colour form must read its rows again for company 02 without being closed, so ROJO
    // becomes AZUL in the same object.
    menu->EMPRESA->setCurrentIndex(1);
    EXPECT_EQ(colores->Registros->Item(1)->text(0).trimmed(), QStringLiteral("AZUL"));
    QApplication::processEvents();
    // processEvents does not by itself guarantee delivery of deferred deletions, so they are sent
    // explicitly before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The form tagged "*" closed at the change of company.
    EXPECT_EQ(menu->Area->subWindowList().size(), 1);
}

TEST_F(Menu, AlinearPoneLasVentanasUnaSobreOtraOLadoALado)
{
    Empresas({"01"});
    Usuario(true, {"01"});
    Abre();
    // Large enough for two forms at their least size either way.
    menu->resize(1400, 1100);
    menu->show();
    menu->Ejecuta_Opcion(QStringLiteral("B_COLOR"));
    menu->Ejecuta_Opcion(QStringLiteral("B_EMPRESA"));
    // Taken once and used for both arrangements, so the same two windows are compared throughout.
    const auto ventanas = menu->Area->subWindowList();
    ASSERT_EQ(ventanas.size(), 2);
    const QRect zona = menu->Area->viewport()->rect();
    menu->Ejecuta_Opcion(QStringLiteral("PM_VERTICAL"), QStringLiteral("Alinear &vertical"));
    for (QMdiSubWindow* v : ventanas) {
        EXPECT_EQ(v->geometry().top(), zona.top());
        EXPECT_EQ(v->height(), zona.height());
        // The tolerance of one pixel covers an odd width: 1397 splits into 698 and 699.
        EXPECT_NEAR(v->width(), zona.width() / 2, 1);
    }
    // Equal sizes alone would also hold for two windows lying on top of each other, so their
    // positions must differ.
    EXPECT_NE(ventanas.at(0)->x(), ventanas.at(1)->x());
    menu->Ejecuta_Opcion(QStringLiteral("PM_HORIZONTAL"), QStringLiteral("Alinear &horizontal"));
    for (QMdiSubWindow* v : ventanas) {
        EXPECT_EQ(v->geometry().left(), zona.left());
        EXPECT_EQ(v->width(), zona.width());
        EXPECT_NEAR(v->height(), zona.height() / 2, 1);
    }
    EXPECT_NE(ventanas.at(0)->y(), ventanas.at(1)->y());
}

TEST_F(Menu, SalirPreguntaAntes)
{
    Empresas({"01"});
    Usuario(false, {"01"});
    Abre();
    // With No as the answer, Salir returns normally and the menu goes on. With Yes it ends by
    // throwing ProgramaTerminado.
    dialogos.Responde(Boton_No);
    menu->Salir();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
    dialogos.Responde(Boton_Si);
    EXPECT_THROW(menu->Salir(), ProgramaTerminado);
    // Discards the second copy of the question, already checked above.
    dialogos.Toma_Textos();
    // Leaving writes this file into the program folder, which SetUp has pointed at carpeta.
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("KVL_PRUEBAS_AB.chg"))));
    ASSERT_TRUE(bd->Conecta());
}

TEST_F(Menu, TituloConLaVersion)
{
    Empresas({"01"});
    Usuario(false, {"01"});
    Abre();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Korvel [1.60] - KVL_PRUEBAS"));
    // Opening the menu is expected to leave a single row in GN_EQUIPO, a table that is not among
    // those emptied by this fixture's own deletes.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_EQUIPO")), QStringLiteral("1"));
}

}  // namespace
