/*
 * Drives the users form and its users-per-option dialog through their widgets and keys, then reads
 * the result back from GN_USUARIO, GN_USUARIO_EMPRESA and PostgreSQL's role catalogue. Creating a
 * user touches all three, so the tests look at role, row and company rows together, after refusals
 * as well as after saves. Message texts gather in dialogos until Toma_Textos takes them; answers
 * and dialog scripts have to be queued there before the key or click that needs them. Companies
 * and the administrator login are set up once per suite, while user rows are emptied before each
 * test.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/ModoForma.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/frmMenu.h"
#include "general/selACCESO_GEN.h"
#include "general/selUSUARIO.h"
#include "tests/support/PruebaUsuarios.h"
#include "tests/support/VentanaPrueba.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>

using KVL_GN::frmMenu_GN;

namespace {

// Compared whole against what the form shows, so a change of wording in the form has to be
// repeated here. The form gives this same text for postgres, in small letters or capitals, as the
// es_sa cases below expect.
const QString Texto_sa = QStringLiteral(
    "No puede agregar el usuario administrador de la base de datos (sa) como usuario del sistema, DEFINA OTRO USUARIO");
const QString Texto_Nombre_Invalido = QStringLiteral(
    "El usuario solo puede tener letras sin tilde, números y el carácter _, y no puede empezar con un número, DEFINA "
    "OTRO USUARIO");
// Expected as the last of two messages when a modification carries a password for a row that has
// no login on the server.
const QString Texto_Clave_No_Modificada =
    QStringLiteral("La contraseña no se pudo modificar, sigue activa la contraseña anterior.");
const QString Texto_Login_Incorrecto = QStringLiteral("El usuario o contraseña no es correcta.");

// The helpers come in two groups: those that read or set widgets of the form in forma, and those
// that ask the database through bd. A test normally checks both sides, since a form that looks
// right says nothing about what was stored.
class Usuarios : public PruebaUsuarios<selUSUARIO> {
protected:
    // Runs once per suite, and once again for each fixture derived from this one, as those form
    // suites of their own. The base call comes first because bd is used right after it.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        administrador = bd->Crea_Login(QStringLiteral("adm"), true);
        // Three active companies and one inactive, E09. Tests count on exactly three rows in the
        // company list, so a company added here changes their numbers, and a test that adds one
        // must remove it.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) VALUES "
            "('E01', 'Empresa uno', '1', 'A'), ('E02', 'Empresa dos', '2', 'A'), ('E03', 'Empresa tres', '3', 'A'), "
            "('E09', 'Empresa inactiva', '9', 'I')"));
        // The menu tests open the form by this key, which is also the object name of the menu's
        // tool button. The function builds a new form at each call.
        frmMenu_GN::Registra_Opcion(QStringLiteral("B_USUARIO"), [] { return new selUSUARIO; });
    }
    void SetUp() override
    {
        // The qualified call goes straight to PruebaKVL, so a SetUp written in a class between
        // that one and this would not run for these tests.
        PruebaKVL::SetUp();
        // Clears what an earlier test may have left, even one that stopped halfway: the triggers
        // made by Rechaza, the table that BorradoQueFallaNoQuitaNada hands to a login, and the
        // rows. The table matters because PostgreSQL will not drop a role that still owns
        // something. IF EXISTS covers the usual case where there is nothing to drop.
        bd->Ejecuta(QStringLiteral("DROP TRIGGER IF EXISTS t_rechaza ON GN_USUARIO; "
                                   "DROP TRIGGER IF EXISTS t_rechaza ON GN_USUARIO_EMPRESA; "
                                   "DROP TABLE IF EXISTS T_DEL_USUARIO; "
                                   "DELETE FROM GN_USUARIO; DELETE FROM GN_USUARIO_EMPRESA;"));
        // A fatal failure inside a called function only leaves that function; the macro makes
        // SetUp stop as well instead of going on without a session.
        ASSERT_NO_FATAL_FAILURE(Entra_Administrador());
        // The fixture's own window acts as main form by default. Tests that build a real menu
        // point Forma_Principal at it and set it to null before the menu dies; this line gives the
        // next test a valid one again.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Stored settings are keyed by window title, leading blank included. They are erased so
        // that a test finding a stored placement knows it was written during that test and not by
        // an earlier run.
        Borra_Configuracion(QStringLiteral(" Usuarios del sistema (selUSUARIO)"));
        Borra_Configuracion(QStringLiteral(" Usuarios por opción (selACCESO_GEN)"));
    }

    // These accessors keep no pointer: each call asks Campo again by name, so closing one form and
    // opening another leaves nothing stale here. For the boxes the name is that of the GN_USUARIO
    // column.
    QLineEdit* Usuario() { return Campo<QLineEdit>("USUARIO"); }
    QLineEdit* Clave() { return Campo<QLineEdit>("CLAVE_ACCESO"); }
    QLineEdit* Nombres() { return Campo<QLineEdit>("NOMBRES_USUARIO"); }
    QLineEdit* Apellidos() { return Campo<QLineEdit>("APELLIDOS_USUARIO"); }
    QCheckBox* Derecho(const char* columna) { return Campo<QCheckBox>(columna); }
    ListaRegistros* Lista_Empresas() { return Campo<ListaRegistros>("EMPRESA"); }
    // Walks the rows from 1, as ListaRegistros counts them, and compares trimmed text so that a
    // code padded with blanks still matches. With no match it records a failure without stopping
    // the test and returns null, so callers have to check the result.
    ItemLista* Empresa(const char* codigo)
    {
        ListaRegistros* lista = Lista_Empresas();
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            if (lista->Item(i)->text(0).trimmed() == QLatin1String(codigo)) return lista->Item(i);
        ADD_FAILURE() << "sin empresa " << codigo;
        return nullptr;
    }
    // As the user's click on the company's check box.
    void Marca(const char* codigo, bool marca)
    {
        // A missing company has already been reported by Empresa, so it is just skipped here.
        // Clearing a mark makes the form ask for confirmation, so call dialogos.Responde before
        // passing false; setting a mark asks nothing.
        if (ItemLista* item = Empresa(codigo)) item->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
    }
    // Codes come out trimmed and in row order, so expected lists must be written in the order of
    // the list, E01 before E03. Only listed companies can appear: an inactive one granted in the
    // database is not seen here but is seen by Empresas_BD.
    QStringList Marcadas()
    {
        QStringList r;
        ListaRegistros* lista = Lista_Empresas();
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            if (lista->Item(i)->checkState(0) == Qt::Checked) r << lista->Item(i)->text(0).trimmed();
        return r;
    }
    // Unlike the company codes, the logins are taken untrimmed, so stray blanks around one would
    // show up as a difference.
    QStringList Usuarios_Lista()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) r << forma->Registros->Item(i)->text(0);
        return r;
    }
    // Adds a user through the form, which must be open; the form stays in add mode.
    void Agrega(const QString& login, const QString& clave, const QString& nombres, const QString& apellidos,
                std::initializer_list<const char*> derechos, std::initializer_list<const char*> empresas)
    {
        // 1 is the add mode; further down 3 goes with the title Modificando and 4 with
        // Consultando. The key is sent only when needed, so two calls in a row add two users
        // without leaving the mode.
        if (forma->Modo_Forma != 1) Alt('A');
        Usuario()->setText(login);
        Clave()->setText(clave);
        Nombres()->setText(nombres);
        Apellidos()->setText(apellidos);
        // Boxes are only ever switched on. The helper relies on the form having cleared them after
        // the previous save; after a refused save the old marks are still there and would be added
        // to these.
        for (const char* c : derechos) Derecho(c)->setChecked(true);
        for (const char* e : empresas) Marca(e, true);
        // Accepts the form but checks nothing. The save may have been refused, so the test has to
        // look at dialogos, Fila or Existe_Rol afterwards.
        Alt('R');
    }
    // Gives the row as login|names|surnames|ADM|OPE|AUT|IMP|COS, for example
    // ana|Ana|Ruiz|1|0|0|1|0 for a user with the first and fourth rights. concat_ws leaves out
    // nulls, so a null column would shorten the text and fail the comparison. Without a row the
    // result compares equal to an empty QString.
    QString Fila(const QString& login)
    {
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, "
                                        "PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) FROM GN_USUARIO "
                                        "WHERE USUARIO = '%1'").arg(login));
    }
    // Gives the codes as E01,E02. The order inside string_agg makes the text independent of how
    // rows are stored, rtrim removes padding, and coalesce is there because string_agg over no
    // rows yields null instead of an empty text.
    QString Empresas_BD(const QString& login)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA), ',' ORDER BY CODIGO_EMPRESA), '') "
                                        "FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'").arg(login));
    }
    // rolname is compared exactly, so the login must be given in the lower case in which the form
    // creates it. Roles belong to the whole server, not to one database, which is why deleting
    // rows from the tables never removes them.
    bool Existe_Rol(const QString& login)
    {
        return bd->Valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)) == QLatin1String("1");
    }
    // Logs the frame in as another login; false (with its message read) when refused.
    bool Entra(const QString& login, const QString& clave)
    {
        // A login that gets in becomes the frame's session from then on. A test that succeeds here
        // should finish with Regresa_Administrador.
        DSN_BD = bd->Servicio();
        return Conecta_BD(login, clave);
    }
    // The assertion returns only from this helper, not from the test that calls it, so it is used
    // as a test's last statement.
    void Regresa_Administrador() { ASSERT_TRUE(Entra(administrador, bd->Clave())); }
    // A trigger that refuses the rows the condition names, with the text the user then sees.
    void Rechaza(const char* tabla, const QString& condicion)
    {
        // The condition is a plpgsql expression over NEW, such as NEW.CODIGO_EMPRESA = 'E03'; rows
        // that do not meet it pass through RETURN NEW. The trigger fires on insert and update but
        // not on delete. SetUp drops the trigger and not the function, hence OR REPLACE. A second
        // call for the same table within one test would fail, as the trigger name is already
        // taken.
        bd->Ejecuta(QStringLiteral("CREATE OR REPLACE FUNCTION rechaza_%1() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                   "BEGIN IF %2 THEN RAISE EXCEPTION 'Rechazado por la prueba'; END IF; RETURN NEW; END $$; "
                                   "CREATE TRIGGER t_rechaza BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                                   "EXECUTE FUNCTION rechaza_%1();")
                        .arg(QLatin1String(tabla), condicion));
    }
    // Writes the row alone and creates no role, which gives tests a user without a login. With the
    // defaults Fila returns login|N|A|0|0|0|0|0; the four rights not named in the insert take
    // their column defaults.
    void Inserta_Fila(const QString& login, const char* nombres = "N", const char* apellidos = "A", int adm = 0)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', '%2', '%3', %4)")
                        .arg(login, QString::fromUtf8(nombres), QString::fromUtf8(apellidos))
                        .arg(adm));
    }
};

// ---------------------------------------------------------------------------------------------
// Part: users and their logins

TEST_F(Usuarios, FormaYControles)
{
    Inserta_Fila(Login("uno"));
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Usuarios del sistema (selUSUARIO)"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_TRUE(forma->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
    // Positions are checked as well as names, so a button inserted earlier in the bar breaks these
    // lines. The &X in the caption is the mnemonic behind the Alt+X that opens the
    // users-per-option dialog in the second part.
    QAction* opcion = Boton_Barra(forma->Opciones, 11);
    ASSERT_NE(opcion, nullptr);
    EXPECT_EQ(opcion->objectName(), QStringLiteral("Opcion"));
    EXPECT_EQ(opcion->text(), QStringLiteral("&X Opción"));
    EXPECT_EQ(Boton_Barra(forma->Opciones, 12)->objectName(), QStringLiteral("Sep3"));
    EXPECT_EQ(Boton_Barra(forma->Opciones, 13)->objectName(), QStringLiteral("Salir"));
    // Labels name their boxes; the rights carry their captions.
    const std::pair<const char*, const char*> etiquetas[] = {{"USUARIO", "Usuario :"},
                                                             {"CLAVE_ACCESO", "Contraseña :"},
                                                             {"NOMBRES_USUARIO", "Nombres :"},
                                                             {"APELLIDOS_USUARIO", "Apellidos :"}};
    for (const auto& [campo, texto] : etiquetas) {
        // Labels are found by convention, lbl followed by the field's name, as in lblUSUARIO. The
        // buddy link is what takes the focus to the box from a label's mnemonic.
        auto* lbl = forma->findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(campo));
        ASSERT_NE(lbl, nullptr) << campo;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
        EXPECT_EQ(lbl->buddy(), Campo<QLineEdit>(campo));
    }
    EXPECT_EQ(Clave()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Largo_Maximo(Clave()), 255);
    EXPECT_EQ(Largo_Maximo(Nombres()), 80);
    EXPECT_EQ(Campo<QGroupBox>("frmOPC")->title(), QStringLiteral("       Operaciones permitidas en el sistema"));
    EXPECT_EQ(Campo<QGroupBox>("frmUSR_EMP")->title(), QStringLiteral("       Empresas disponibles"));
    EXPECT_EQ(Derecho("PERMITE_COS")->text(), QStringLiteral("Visualización de costos en productos"));
    // Only the active companies, in the two columns.
    ListaRegistros* empresas = Lista_Empresas();
    EXPECT_EQ(empresas->headerItem()->text(0), QStringLiteral("Código"));
    EXPECT_EQ(empresas->headerItem()->text(1), QStringLiteral("Nombre"));
    // Three and not four, since E09 is inactive. This one is an assertion because the lines below
    // dereference rows up to the third.
    ASSERT_EQ(empresas->Total_Filas(), 3);
    EXPECT_EQ(empresas->Item(1)->text(0).trimmed(), QStringLiteral("E01"));
    EXPECT_EQ(empresas->Item(1)->text(1), QStringLiteral("Empresa uno"));
    EXPECT_EQ(empresas->Item(3)->text(0).trimmed(), QStringLiteral("E03"));

    // Enabling by mode.
    Alt('A');
    EXPECT_TRUE(Usuario()->isEnabled());
    EXPECT_TRUE(Usuario()->hasFocus());
    EXPECT_TRUE(Campo<QGroupBox>("frmUSR_EMP")->isEnabled());
    Alt('L');
    EXPECT_EQ(Usuarios_Lista(), QStringList{Login("uno")});
    Selecciona(Login("uno"));
    // The login identifies the row and names the server role, so modifying locks its box and the
    // focus starts in the names instead. The password box stays open because typing in it is how a
    // password is changed.
    Alt('M');
    EXPECT_FALSE(Usuario()->isEnabled());
    EXPECT_TRUE(Clave()->isEnabled());
    EXPECT_TRUE(Nombres()->hasFocus());
    // In delete mode the detail is there only to be read: both groups and the password box are
    // disabled.
    Alt('E');
    EXPECT_FALSE(Clave()->isEnabled());
    EXPECT_FALSE(Campo<QGroupBox>("frmOPC")->isEnabled());
    EXPECT_FALSE(Campo<QGroupBox>("frmUSR_EMP")->isEnabled());
}

TEST_F(Usuarios, AltaEntraConSuClaveYVeSoloSusEmpresas)
{
    Abre();
    Alt('A');
    // Typed in capitals, the login shows (and is kept) in lower case.
    QTest::keyClicks(Usuario(), bd->Nombre().toUpper() + QStringLiteral("_JUAN"));
    // The comparison holds only while Login builds its names as the database's name, an underscore
    // and the suffix, all in lower case; typing that text in capitals must end in the same string.
    const QString login = Login("juan");
    EXPECT_EQ(Usuario()->text(), login);
    // The password reaches the login as typed: apostrophe, accent and inner blanks included.
    const QString clave = QStringLiteral("D'Artagnan ñu 7");
    Clave()->setText(clave);
    QTest::keyClicks(Nombres(), QStringLiteral("Juan"));
    Nombres()->setText(Nombres()->text() + QStringLiteral(" José"));
    Apellidos()->setText(QStringLiteral("Pérez"));
    Derecho("PERMITE_ADM")->setChecked(true);
    Derecho("PERMITE_COS")->setChecked(true);
    Marca("E01", true);
    Marca("E03", true);
    // Return in the surname box accepts the form just as Alt+R does. The checks that follow rely
    // on the save having happened here.
    QTest::keyClick(Apellidos(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    EXPECT_EQ(Fila(login), login + QStringLiteral("|Juan José|Pérez|1|0|0|0|1"));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E01,E03"));
    // The expected t|f|f|t|f|t reads: can log in, is not superuser, cannot create roles, belongs
    // to kvl_usuario, does not belong to kvl_administrador, and has a SCRAM password. PERMITE_ADM
    // was checked for this user, so that right must not turn into the server's administrator role.
    // pg_authid is queried because pg_roles masks the password.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', rolcanlogin, rolsuper, rolcreaterole, "
                                       "pg_has_role(oid, 'kvl_usuario', 'MEMBER'), pg_has_role(oid, 'kvl_administrador', 'MEMBER'), "
                                       "rolpassword LIKE 'SCRAM-SHA-256$%') FROM pg_authid WHERE rolname = '%1'").arg(login)),
              QStringLiteral("t|f|f|t|f|t"));
    // The form is ready for the next user.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Usuario()->text().isEmpty());
    EXPECT_TRUE(Clave()->text().isEmpty());
    EXPECT_FALSE(Derecho("PERMITE_ADM")->isChecked());
    EXPECT_TRUE(Marcadas().isEmpty());
    EXPECT_TRUE(Usuario()->hasFocus());
    EXPECT_EQ(Usuarios_Lista(), QStringList{login});
    forma->close();
    QApplication::processEvents();

    // The new login, with its password only.
    EXPECT_FALSE(Entra(login, QStringLiteral("D Artagnan ñu 7")));
    // The password just tried differs from the real one only in a blank where the apostrophe was.
    // That is the replacement the form makes in names, so its refusal shows that the password did
    // not go through it.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Login_Incorrecto});
    // The login is given in capitals although the role is in lower case, so connecting must not
    // depend on how the user types it. The menu checks below need this session, hence the
    // assertion.
    ASSERT_TRUE(Entra(login.toUpper(), clave));
    EXPECT_FALSE(Es_Administrador());
    // Declared outside the inner block so that the folder outlives the menu that uses it. The
    // program folder is then reset before the test ends and the directory is deleted.
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    {
        // The menu lives in its own block so that it is destroyed while its folder is still
        // assigned. Forma_Principal holds the address of this local object and must be set to null
        // before the block closes.
        frmMenu_GN menu;
        Forma_Principal = &menu;
        menu.Primera_Activacion();
        QStringList entradas;
        // Only the granted companies are offered: E01 and E03 were marked for this user, so E02 is
        // absent although it is active.
        for (int i = 0; i < menu.EMPRESA->count(); ++i) entradas << menu.EMPRESA->itemText(i);
        EXPECT_EQ(entradas, (QStringList{QStringLiteral("E01  : Empresa uno"), QStringLiteral("E03  : Empresa tres")}));
        // Users are not this login's business.
        auto* usuarios = menu.findChild<QToolButton*>(QStringLiteral("B_USUARIO"));
        ASSERT_NE(usuarios, nullptr);
        // The button is present but disabled even though the user has PERMITE_ADM; opening the
        // users form takes a server administrator, which Es_Administrador has just denied.
        EXPECT_FALSE(usuarios->isEnabled());
        Forma_Principal = nullptr;
    }
    Asigna_Carpeta_Programa(QString());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Regresa_Administrador();
}

TEST_F(Usuarios, ElAdministradorAbreUsuariosDesdeElMenu)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    {
        frmMenu_GN menu;
        Forma_Principal = &menu;
        menu.Primera_Activacion();
        auto* usuarios = menu.findChild<QToolButton*>(QStringLiteral("B_USUARIO"));
        ASSERT_NE(usuarios, nullptr);
        EXPECT_TRUE(usuarios->isEnabled());
        menu.show();
        usuarios->click();
        // front() on an empty list is undefined, so the count has to be asserted before it is
        // used.
        ASSERT_EQ(menu.Area->subWindowList().size(), 1);
        EXPECT_EQ(Forma_Hija(menu.Area->subWindowList().front())->objectName(), QStringLiteral("selUSUARIO"));
        // The list is every user's, whatever the company; a change of company leaves the form alone.
        Inserta_Fila(Login("otro"));
        menu.EMPRESA->setCurrentIndex(1);
        auto* abierta = qobject_cast<selUSUARIO*>(menu.Forma_Abierta(QStringLiteral("B_USUARIO")));
        ASSERT_NE(abierta, nullptr);
        // Zero proves that the form did not read again: the row was inserted after it opened, so a
        // reread on the change of company would have shown one.
        EXPECT_EQ(abierta->Registros->Total_Filas(), 0);
        Forma_Principal = nullptr;
    }
    Asigna_Carpeta_Programa(QString());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Usuarios, EmpresaAgregadaApareceConLaFormaAbierta)
{
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    {
        frmMenu_GN menu;
        Forma_Principal = &menu;
        menu.Primera_Activacion();
        menu.show();
        menu.Ejecuta_Opcion(QStringLiteral("B_USUARIO"));
        // forma borrows the menu's form so that Marca, Empresa and the other helpers work on it.
        // The menu's block ends with the form, so forma is set to null before then and the fixture
        // is not left with a dead pointer.
        forma = qobject_cast<selUSUARIO*>(menu.Forma_Abierta(QStringLiteral("B_USUARIO")));
        ASSERT_NE(forma, nullptr);
        Marca("E02", true);
        dialogos.Toma_Textos();
        // As the companies form does after a save.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) "
                                   "VALUES ('E04', 'Empresa cuatro', '4', 'A')"));
        // Refilling the menu's companies must also reach the open users form, which goes from
        // three rows to four without being closed.
        menu.Llena_empresas();
        EXPECT_EQ(Lista_Empresas()->Total_Filas(), 4);
        EXPECT_NE(Empresa("E04"), nullptr);
        // A mark not yet saved survives the new list.
        EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E02")});
        // SetUp does not restore GN_EMPRESA, so E04 has to be removed here; otherwise later tests
        // would find four active companies.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E04'"));
        forma = nullptr;
        Forma_Principal = nullptr;
    }
    Asigna_Carpeta_Programa(QString());
}

TEST_F(Usuarios, CambioDeDatosYDeClave)
{
    const QString login = Login("ana");
    const QString primera = QStringLiteral("primera clave");
    const QString segunda = QStringLiteral("segunda clave");
    Abre();
    Agrega(login, primera, QStringLiteral("Ana"), QStringLiteral("Ruiz"), {}, {"E01"});
    ASSERT_EQ(Fila(login), login + QStringLiteral("|Ana|Ruiz|0|0|0|0|0"));
    // A SCRAM verifier is built with a random salt, so even setting the same password again would
    // change it. Finding it equal after the first save therefore means that the password was not
    // written at all.
    const QString verificador = Verificador(login);

    // An empty password box leaves the password as it is.
    Alt('L');
    Selecciona(login);
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E01")});
    Alt('M');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    Nombres()->setText(QStringLiteral("Ana María"));
    Derecho("PERMITE_ADM")->setChecked(true);
    Derecho("PERMITE_IMP")->setChecked(true);
    Marca("E02", true);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Fila(login), login + QStringLiteral("|Ana María|Ruiz|1|0|0|1|0"));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E01,E02"));
    EXPECT_EQ(Verificador(login), verificador);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // After the save the row is still selected and already shows the new name. The second save
    // below relies on this, as it neither selects the user nor enters modify mode again.
    ASSERT_NE(forma->Registros->Seleccionado(), nullptr);
    EXPECT_EQ(forma->Registros->Seleccionado()->text(1), QStringLiteral("Ana María"));

    // With a password typed, it changes too and the box is emptied.
    Clave()->setText(segunda);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Clave()->text().isEmpty());
    EXPECT_NE(Verificador(login), verificador);
    forma->close();
    QApplication::processEvents();

    // A changed verifier only shows that something was written. Trying both passwords shows that
    // the server now refuses the old one and takes the new one.
    EXPECT_FALSE(Entra(login, primera));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Texto_Login_Incorrecto});
    EXPECT_TRUE(Entra(login, segunda));
    Regresa_Administrador();
}

TEST_F(Usuarios, EliminarQuitaLoginFilaYEmpresas)
{
    const QString ana = Login("ana"), beto = Login("beto");
    Abre();
    Agrega(ana, QStringLiteral("clave ana"), QStringLiteral("Ana"), QStringLiteral("Ruiz"), {"PERMITE_ADM"}, {"E01", "E02"});
    Agrega(beto, QStringLiteral("clave beto"), QStringLiteral("Beto"), QStringLiteral("Paz"), {}, {"E03"});
    ASSERT_TRUE(Existe_Rol(ana));
    Alt('E');
    Selecciona(ana);
    EXPECT_EQ(Nombres()->text(), QStringLiteral("Ana"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(Existe_Rol(ana));
    EXPECT_EQ(Fila(ana), QString());
    EXPECT_EQ(Empresas_BD(ana), QString());
    EXPECT_EQ(Usuarios_Lista(), QStringList{beto});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    // Once a user is deleted the one that remains is selected and its detail loaded. The next
    // Alt+R therefore deletes beto without any selection in between, something to bear in mind
    // when extending a test in this mode.
    EXPECT_EQ(Usuario()->text(), beto);
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E03")});

    // The only user left: the list empties and the detail clears.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(Existe_Rol(beto));
    EXPECT_EQ(Empresas_BD(beto), QString());
    EXPECT_TRUE(Usuarios_Lista().isEmpty());
    EXPECT_TRUE(Usuario()->text().isEmpty());
    EXPECT_TRUE(Marcadas().isEmpty());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    // With an empty list accepting does nothing, and no message is shown either.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Usuarios, NoSeEliminaElLoginConectado)
{
    // The administrator login exists on the server but has no row, so one is inserted to make it
    // selectable. The company row lets the test see that the refusal leaves that table alone too.
    Inserta_Fila(administrador);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01')").arg(administrador));
    Abre();
    Alt('E');
    Selecciona(administrador);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No puede eliminar el usuario con el que está conectado: ") + administrador
                          + QStringLiteral(", INGRESE AL SISTEMA CON OTRO USUARIO PARA ELIMINARLO.")});
    EXPECT_TRUE(Existe_Rol(administrador));
    EXPECT_EQ(Fila(administrador), administrador + QStringLiteral("|N|A|0|0|0|0|0"));
    EXPECT_EQ(Empresas_BD(administrador), QStringLiteral("E01"));
}

// One name and the message it must get. es_sa selects Texto_sa and is looked at first, reservado
// selects the text about reserved names, and with both false the name must be refused for its
// characters.
struct Nombre_Rechazado {
    const char* login;
    bool es_sa;
    bool reservado = false;  // a server role's or the system's own prefix
};

// Each value runs as a separate test with its own SetUp, so the tables start empty and their total
// counts can be compared with 0.
class NombreDeUsuario : public Usuarios, public ::testing::WithParamInterface<Nombre_Rechazado> {};

TEST_P(NombreDeUsuario, SeRechazaAntesDeEscribir)
{
    const Nombre_Rechazado c = GetParam();
    // lower on both sides lets POSTGRES find the role postgres. The apostrophe in o'hara is
    // doubled so that it stays inside the SQL literal.
    const QString roles = QStringLiteral("SELECT count(*) FROM pg_roles WHERE lower(rolname) = lower('%1')")
                              .arg(QString::fromUtf8(c.login).replace(QLatin1Char('\''), QStringLiteral("''")));
    // Counted before the attempt and compared afterwards. An expected 0 would not serve, since
    // some of the refused names belong to roles that do exist.
    const QString roles_antes = bd->Valor(roles);
    Abre();
    Alt('A');
    // As if pasted: the key filter is not involved.
    Usuario()->setText(QString::fromUtf8(c.login));
    Clave()->setText(QStringLiteral("una clave"));
    Nombres()->setText(QStringLiteral("N"));
    Apellidos()->setText(QStringLiteral("A"));
    Marca("E01", true);
    Alt('R');
    // The reserved text carries the name in lower case while the box must keep it as entered:
    // PG_EXECUTE_SERVER_PROGRAM appears in small letters in the message and in capitals in
    // Usuario.
    const QString texto = c.es_sa       ? Texto_sa
                          : c.reservado ? QStringLiteral("El usuario ") + QString::fromUtf8(c.login).toLower()
                                              + QStringLiteral(" está reservado, DEFINA OTRO USUARIO")
                                        : Texto_Nombre_Invalido;
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{texto});
    EXPECT_TRUE(Usuario()->hasFocus());
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Usuario()->text(), QString::fromUtf8(c.login));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO_EMPRESA")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(roles), roles_antes);
    // Checks the table of cases itself: postgres in either spelling and the names marked reservado
    // must be existing roles, and the others, sa included, must not be.
    EXPECT_EQ(roles_antes, QString::fromLatin1(QByteArray(c.login).toLower() == "postgres" || c.reservado ? "1" : "0"));
}

// Three spellings of sa show that case does not matter. The refused characters cover a leading
// digit, an accent, a hyphen, an apostrophe, a blank and a double quote, and the reserved names
// cover the pg_ and kvl_ prefixes.
INSTANTIATE_TEST_SUITE_P(Usuarios, NombreDeUsuario,
                         ::testing::Values(Nombre_Rechazado{"sa", true}, Nombre_Rechazado{"SA", true},
                                           Nombre_Rechazado{"sA", true}, Nombre_Rechazado{"postgres", true},
                                           Nombre_Rechazado{"POSTGRES", true}, Nombre_Rechazado{"1juan", false},
                                           Nombre_Rechazado{"josé", false}, Nombre_Rechazado{"ana-maria", false},
                                           Nombre_Rechazado{"o'hara", false}, Nombre_Rechazado{"juan perez", false},
                                           Nombre_Rechazado{"x\"; DROP ROLE kvl_usuario; --", false},
                                           Nombre_Rechazado{"pg_monitor", false, true},
                                           Nombre_Rechazado{"PG_EXECUTE_SERVER_PROGRAM", false, true},
                                           Nombre_Rechazado{"kvl_administrador", false, true},
                                           Nombre_Rechazado{"kvl_gestor_logins", false, true}));

TEST_F(Usuarios, SaTambienSeRechazaAlModificarYEliminar)
{
    // A row named "sa" can only come from outside the system.
    Inserta_Fila(QStringLiteral("sa"));
    Abre();
    Selecciona(QStringLiteral("sa"));
    Alt('M');
    Nombres()->setText(QStringLiteral("Otro"));
    Alt('R');
    Alt('E');
    Alt('R');
    // One text for each accept, the first from modifying and the second from deleting. The row
    // then still has the name N, so neither attempt wrote anything.
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{Texto_sa, Texto_sa}));
    EXPECT_EQ(Fila(QStringLiteral("sa")), QStringLiteral("sa|N|A|0|0|0|0|0"));
}

TEST_F(Usuarios, EspacioEnElUsuarioSeRechazaAlTeclear)
{
    Abre();
    Alt('A');
    // Four keys leave three letters: the blank is dropped with a message, and the c typed after it
    // still lands in the box, so the focus is not lost.
    QTest::keyClicks(Usuario(), QStringLiteral("ab c"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("En el usuario no puede utilizar espacios en blanco!")});
    EXPECT_EQ(Usuario()->text(), QStringLiteral("abc"));
    // Blanks in the names are ordinary text.
    QTest::keyClicks(Nombres(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(Nombres()->text(), QStringLiteral("Ana Maria"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Usuarios, RequeridosEnSuOrden)
{
    Abre();
    Alt('A');
    // Accepts with a field missing and checks two things: the focus goes to that field, and the
    // rows are the same before and after. Each call below fills the field refused before it, which
    // fixes the order as login, password, names, surnames.
    auto acepta = [this](QLineEdit* foco) {
        const QString antes = bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', USUARIO, NOMBRES_USUARIO, "
                                                       "APELLIDOS_USUARIO), ',') FROM GN_USUARIO"));
        Alt('R');
        EXPECT_TRUE(foco->hasFocus()) << foco->objectName().toStdString();
        EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', USUARIO, NOMBRES_USUARIO, "
                                           "APELLIDOS_USUARIO), ',') FROM GN_USUARIO")),
                  antes);
    };
    acepta(Usuario());
    Usuario()->setText(Login("req"));
    acepta(Clave());
    // Blanks only: the login dialog would trim them to nothing.
    Clave()->setText(QStringLiteral("   "));
    acepta(Clave());
    Clave()->setText(QStringLiteral("clave"));
    acepta(Nombres());
    Nombres()->setText(QStringLiteral("N"));
    acepta(Apellidos());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Role creation is checked apart from the rows, because the lambda compares only GN_USUARIO.
    EXPECT_FALSE(Existe_Rol(Login("req")));

    // The password is not required to modify.
    Apellidos()->setText(QStringLiteral("A"));
    Alt('R');
    ASSERT_EQ(Fila(Login("req")), Login("req") + QStringLiteral("|N|A|0|0|0|0|0"));
    Selecciona(Login("req"));
    Alt('M');
    Apellidos()->clear();
    acepta(Apellidos());
    EXPECT_EQ(Fila(Login("req")), Login("req") + QStringLiteral("|N|A|0|0|0|0|0"));
    // Only the surname is put back and the password box is still empty, so the save that follows
    // shows that modifying does without it.
    Apellidos()->setText(QStringLiteral("B"));
    Alt('R');
    EXPECT_EQ(Fila(Login("req")), Login("req") + QStringLiteral("|N|B|0|0|0|0|0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Usuarios, ApostrofeEnLosNombresSeReemplaza)
{
    const QString login = Login("ohara");
    Abre();
    Agrega(login, QStringLiteral("clave"), QStringLiteral("Mary"), QStringLiteral("O'Hara"), {}, {});
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    // Only the beginning of the message is compared. It is a notice and not a refusal: the save
    // goes on and stores O'Hara as O Hara.
    EXPECT_TRUE(textos.front().startsWith(QStringLiteral("Se detectó que esta utilizando apóstrofe")));
    EXPECT_EQ(Fila(login), login + QStringLiteral("|Mary|O Hara|0|0|0|0|0"));
    // No company checked: login and row, and no company row.
    EXPECT_TRUE(Existe_Rol(login));
    EXPECT_EQ(Empresas_BD(login), QString());
}

TEST_F(Usuarios, LoginExistenteNoDejaFila)
{
    // Makes a role with no row in GN_USUARIO, so the form finds nothing in its own table and the
    // refusal has to come from the server.
    const QString login = bd->Crea_Login(QStringLiteral("existe"), false);
    const QString verificador = Verificador(login);
    Abre();
    Agrega(login, QStringLiteral("otra clave"), QStringLiteral("Ya"), QStringLiteral("Existe"), {"PERMITE_ADM"}, {"E01"});
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);  // the server's text
    EXPECT_EQ(Fila(login), QString());
    EXPECT_EQ(Empresas_BD(login), QString());
    // The password typed for the refused user must not end up on the role that already had the
    // name; an equal verifier shows it was left alone.
    EXPECT_EQ(Verificador(login), verificador);
    // The form keeps its mode and input.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Usuario()->text(), login);
    EXPECT_EQ(Nombres()->text(), QStringLiteral("Ya"));
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E01")});
    // A failed save must also close its transaction. PostgreSQL rejects further statements in an
    // aborted one until it is rolled back, so the session would be of no use afterwards.
    EXPECT_FALSE(En_Transaccion());
}

TEST_F(Usuarios, FilaExistenteNoCreaLogin)
{
    const QString login = Login("fila");
    // The opposite of the previous case: a row without a role. The duplicate is reported with the
    // form's own text, and no login may be left behind for it.
    Inserta_Fila(login, "Previo", "Usuario");
    Abre();
    Agrega(login, QStringLiteral("clave"), QStringLiteral("Nuevo"), QStringLiteral("Usuario"), {}, {"E01"});
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_FALSE(Existe_Rol(login));
    EXPECT_EQ(Fila(login), login + QStringLiteral("|Previo|Usuario|0|0|0|0|0"));
    EXPECT_EQ(Empresas_BD(login), QString());
}

TEST_F(Usuarios, EmpresaRechazadaDeshaceTodoElAlta)
{
    // Only E03 is refused while E01 is acceptable, so the failure comes from one company out of
    // two. Role, user row and company rows must all be gone afterwards, which is possible because
    // PostgreSQL can roll back the creation of a role like any other change.
    Rechaza("GN_USUARIO_EMPRESA", QStringLiteral("NEW.CODIGO_EMPRESA = 'E03'"));
    const QString login = Login("rechazo");
    Abre();
    Agrega(login, QStringLiteral("clave"), QStringLiteral("N"), QStringLiteral("A"), {}, {"E01", "E03"});
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Rechazado por la prueba")});
    EXPECT_FALSE(Existe_Rol(login));
    EXPECT_EQ(Fila(login), QString());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO_EMPRESA")), QStringLiteral("0"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_FALSE(En_Transaccion());

    // Without the refused company the same input goes through.
    dialogos.Responde(Boton_Si);
    // The form kept its input after the refusal, so clearing this one mark is enough to try again.
    // It raises the confirmation, answered by the reply queued just before.
    Marca("E03", false);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);  // the question
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Existe_Rol(login));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E01"));
}

TEST_F(Usuarios, CambioConEmpresaRechazadaNoCambiaNada)
{
    const QString login = Login("cambio");
    Abre();
    Agrega(login, QStringLiteral("clave uno"), QStringLiteral("N"), QStringLiteral("A"), {}, {"E01"});
    const QString verificador = Verificador(login);
    // Installed after the user has been added. The modification then changes name, right, password
    // and company at once, and the refusal of E03 must undo the other three as well.
    Rechaza("GN_USUARIO_EMPRESA", QStringLiteral("NEW.CODIGO_EMPRESA = 'E03'"));
    Selecciona(login);
    Alt('M');
    Nombres()->setText(QStringLiteral("Cambiado"));
    Derecho("PERMITE_AUT")->setChecked(true);
    Clave()->setText(QStringLiteral("clave dos"));
    Marca("E03", true);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Rechazado por la prueba")});
    EXPECT_EQ(Fila(login), login + QStringLiteral("|N|A|0|0|0|0|0"));
    EXPECT_EQ(Verificador(login), verificador);
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E01"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // A save that succeeds empties the password box; one that fails keeps the text so the user can
    // accept again without retyping it.
    EXPECT_EQ(Clave()->text(), QStringLiteral("clave dos"));
    EXPECT_FALSE(En_Transaccion());
}

TEST_F(Usuarios, ClaveQueNoSePuedeCambiarDeshaceElCambio)
{
    // A row whose login is gone: the password cannot be changed.
    const QString login = Login("sinlogin");
    Inserta_Fila(login);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E02')").arg(login));
    Abre();
    Selecciona(login);
    Alt('M');
    Nombres()->setText(QStringLiteral("Cambiado"));
    Clave()->setText(QStringLiteral("clave nueva"));
    Marca("E01", true);
    Alt('R');
    const QStringList textos = dialogos.Toma_Textos();
    // Only the last message is compared with a fixed text. The assertion on the count also guards
    // back() against an empty list.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.back(), Texto_Clave_No_Modificada);
    EXPECT_EQ(Fila(login), login + QStringLiteral("|N|A|0|0|0|0|0"));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E02"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Nombres()->text(), QStringLiteral("Cambiado"));
    EXPECT_EQ(Clave()->text(), QStringLiteral("clave nueva"));

    // Such a row can still be removed.
    Alt('E');
    // The same row is still selected, so no new selection is needed. Deleting has to accept that
    // there is no role to drop and remove the rows without a message.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Fila(login), QString());
    EXPECT_EQ(Empresas_BD(login), QString());
}

TEST_F(Usuarios, BorradoQueFallaNoQuitaNada)
{
    const QString login = Login("dueno");
    Abre();
    Agrega(login, QStringLiteral("clave"), QStringLiteral("N"), QStringLiteral("A"), {}, {"E01"});
    // An object owned by the login keeps the server from dropping it.
    bd->Ejecuta(QStringLiteral("CREATE TABLE T_DEL_USUARIO (X int); ALTER TABLE T_DEL_USUARIO OWNER TO %1").arg(login));
    Alt('E');
    Alt('R');
    // Just the number of messages is checked, not the wording. Role, row, company and list entry
    // must all remain, so the refusal to drop the role takes the deletion of the rows with it.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_TRUE(Existe_Rol(login));
    EXPECT_EQ(Fila(login), login + QStringLiteral("|N|A|0|0|0|0|0"));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E01"));
    EXPECT_EQ(Usuarios_Lista(), QStringList{login});
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    EXPECT_FALSE(En_Transaccion());
}

TEST_F(Usuarios, QuitarUnaEmpresaPreguntaYBorraAlMomento)
{
    const QString login = Login("emp");
    Abre();
    Agrega(login, QStringLiteral("clave"), QStringLiteral("N"), QStringLiteral("A"), {}, {"E01", "E02"});
    Alt('L');
    Selecciona(login);
    Alt('M');
    // Built once because both answers must bring the same question. The login in it comes from the
    // user box, so in add mode with that box empty the text has two blanks in a row, as the last
    // question in this test shows.
    const QString pregunta = QStringLiteral("Esta seguro de eliminar el acceso del usuario: ") + login
        + QStringLiteral(" a la empresa: E01   ?");
    dialogos.Responde(Boton_No);
    // Answering no puts the mark back and leaves the stored row alone.
    Marca("E01", false);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    EXPECT_EQ(Marcadas(), (QStringList{QStringLiteral("E01"), QStringLiteral("E02")}));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E01,E02"));

    dialogos.Responde(Boton_Si);
    // Answering yes deletes the row at once: the database is checked before any Alt+R. Clearing a
    // company is therefore not part of the save, unlike marking one, which waits for it.
    Marca("E01", false);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{pregunta});
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E02")});
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E02"));
    // Cancelar does not bring it back; the next read shows it clear.
    Alt('L');
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E02"));
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E02")});

    // Checking asks nothing; in add mode clearing still asks.
    Alt('A');
    Marca("E03", true);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    dialogos.Responde(Boton_Si);
    Marca("E03", false);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Esta seguro de eliminar el acceso del usuario:  a la empresa: E03   ?")});
    EXPECT_TRUE(Marcadas().isEmpty());
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E02"));
}

TEST_F(Usuarios, EmpresaInactivaSeQuitaAlModificar)
{
    const QString login = Login("inactiva");
    Inserta_Fila(login);
    // E09 is granted in the database but, being inactive, has no row in the form's list. Accepting
    // a modification without touching anything stores the marked companies only, so E02,E09
    // becomes E02.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E09'), ('%1', 'E02')").arg(login));
    Abre();
    Selecciona(login);
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("E02")});
    Alt('M');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Empresas_BD(login), QStringLiteral("E02"));
}

TEST_F(Usuarios, AceptarEnConsultaReleeLaLista)
{
    Inserta_Fila(Login("uno"));
    Abre();
    Selecciona(Login("uno"));
    // Inserted without the form knowing, so the list stays at one user until it is accepted. In
    // query mode accepting only reads: the list then shows both, dos before uno, and no role is
    // created for the selected row.
    Inserta_Fila(Login("dos"));
    EXPECT_EQ(Usuarios_Lista(), QStringList{Login("uno")});
    EXPECT_EQ(forma->Modo_Forma, 4);
    Alt('R');
    EXPECT_EQ(Usuarios_Lista(), (QStringList{Login("dos"), Login("uno")}));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO")), QStringLiteral("2"));
    EXPECT_FALSE(Existe_Rol(Login("uno")));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Enter in query mode does nothing.
    Inserta_Fila(Login("tres"));
    // A third row waits in the table, so a count still at 2 shows that Enter did not read the list
    // again.
    QTest::keyClick(forma->Registros, Qt::Key_Return);
    EXPECT_EQ(forma->Registros->Total_Filas(), 2);
}

// ---------------------------------------------------------------------------------------------
// Part: users per access option

class UsuariosPorOpcion : public Usuarios {
protected:
    void SetUp() override
    {
        // Runs first because it empties GN_USUARIO; inserted before it, the three users would be
        // deleted. Their rights differ so that each option marks its own set, down to PERMITE_COS,
        // which nobody has. The trailing blanks in u3's names are there to see them removed in the
        // list.
        Usuarios::SetUp();
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, "
            "PERMITE_IMP, PERMITE_COS) VALUES "
            "('u1', 'Uno', 'Primero', 1, 1, 0, 0, 0), ('u2', 'Dos', 'Segundo', 0, 0, 0, 1, 0), "
            "('u3', 'Ana  ', 'Gómez  ', 1, 0, 1, 0, 0)"));
    }
    QString Derechos()
    {
        // Gives user:ADM:OPE:AUT:IMP:COS for each user, separated by blanks. u2:0:0:0:1:0 is a
        // user with only PERMITE_IMP, so a write to the wrong column shows up at once.
        return bd->Valor(QStringLiteral("SELECT string_agg(concat_ws(':', USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, "
                                        "PERMITE_IMP, PERMITE_COS), ' ' ORDER BY USUARIO) FROM GN_USUARIO"));
    }
    // In this dialog USUARIO names the list of users, whereas in the users form the same name
    // belongs to the login box. Logins come out in row order.
    static QStringList Marcados(QDialog& d)
    {
        QStringList r;
        auto* lista = d.findChild<ListaRegistros*>(QStringLiteral("USUARIO"));
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            if (lista->Item(i)->checkState(0) == Qt::Checked) r << lista->Item(i)->text(0);
        return r;
    }
    static void Tecla(QDialog& d, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(&d, tecla, mod);
    }
    // Moves one option at a time with the arrow keys, so the dialog also passes through the ones
    // in between. The index must exist in the combo: past the last entry the key no longer moves
    // it and the loop would not end.
    static void Opcion(QDialog& d, int indice)
    {
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("OPCION"));
        combo->setFocus();
        while (combo->currentIndex() < indice) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > indice) QTest::keyClick(combo, Qt::Key_Up);
    }
    static void Boton(QDialog& d, const char* nombre) { d.findChild<QPushButton*>(QLatin1String(nombre))->click(); }
    // What Derechos returns for the rows inserted in SetUp. The two have to be changed together.
    static const inline QString Inicial =
        QStringLiteral("u1:1:1:0:0:0 u2:0:0:0:1:0 u3:1:0:1:0:0");
};

TEST_F(UsuariosPorOpcion, AbreConLaPrimeraOpcionYSusUsuarios)
{
    Abre();
    // The expectations in the script run only if a dialog really opens. Without this flag an Alt+X
    // that did nothing would let the test pass.
    bool corrio = false;
    // Must be queued before Alt+X, which returns once the dialog has closed; that is also why
    // capturing locals by reference works. The script has to close the dialog itself, here with
    // Escape.
    dialogos.Guion([&](QDialog& d) {
        corrio = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("selACCESO_GEN"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Usuarios por opción (selACCESO_GEN)"));
        EXPECT_EQ(Modo_Forma_De(&d), 3);
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("OPCION"));
        auto* etiqueta = d.findChild<QLabel*>(QStringLiteral("lblOPCION"));
        EXPECT_EQ(etiqueta->text(), QStringLiteral("Opción permitida en sistema :"));
        EXPECT_EQ(etiqueta->buddy(), combo);
        QStringList opciones;
        for (int i = 0; i < combo->count(); ++i) opciones << combo->itemText(i);
        EXPECT_EQ(opciones, (QStringList{QStringLiteral("Administración de catálogos"), QStringLiteral("Registro de documentos"),
                                         QStringLiteral("Autorización de documentos"), QStringLiteral("Reimpresión de documentos"),
                                         QStringLiteral("Visualización de costos en productos")}));
        EXPECT_EQ(combo->currentIndex(), 0);
        auto* lista = d.findChild<ListaRegistros*>(QStringLiteral("USUARIO"));
        EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("Usuario"));
        EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("Nombre"));
        ASSERT_EQ(lista->Total_Filas(), 3);
        EXPECT_EQ(lista->Item(3)->text(1), QStringLiteral("Ana Gómez"));
        EXPECT_EQ(Marcados(d), (QStringList{QStringLiteral("u1"), QStringLiteral("u3")}));
        // Each option is its own column of rights.
        const char* const columnas[] = {"PERMITE_ADM", "PERMITE_OPE", "PERMITE_AUT", "PERMITE_IMP", "PERMITE_COS"};
        const QStringList marcados[] = {{QStringLiteral("u1"), QStringLiteral("u3")},
                                        {QStringLiteral("u1")},
                                        {QStringLiteral("u3")},
                                        {QStringLiteral("u2")},
                                        {}};
        // Goes through the five options in order and checks both the column and the marks; index
        // 3, for instance, is PERMITE_IMP and marks only u2. The cast is not checked at run time
        // and relies on the dialog being the one whose object name was compared above.
        for (int i = 0; i < 5; ++i) {
            Opcion(d, i);
            EXPECT_EQ(static_cast<selACCESO_GEN&>(d).Campo_Acceso(), QLatin1String(columnas[i]));
            EXPECT_EQ(Marcados(d), marcados[i]) << columnas[i];
        }
        Tecla(d, Qt::Key_Escape);
    });
    Alt('X');
    EXPECT_TRUE(corrio);
    EXPECT_EQ(Derechos(), Inicial);
    EXPECT_EQ(forma->Modo_Forma, 4);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(UsuariosPorOpcion, MarcarYDesmarcarTodosSoloTocanEsaOpcion)
{
    Abre();
    dialogos.Guion([&](QDialog& d) {
        Opcion(d, 1);  // Registro de documentos: PERMITE_OPE
        Boton(d, "cmdMarca");
        Tecla(d, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        // Only the second figure changes: u2 and u3 go from 0 to 1, u1 already had it, and the
        // other four columns stay as they were. Accepting leaves the dialog open.
        EXPECT_EQ(Derechos(), QStringLiteral("u1:1:1:0:0:0 u2:0:1:0:1:0 u3:1:1:1:0:0"));
        Boton(d, "cmdDesmarca");
        Tecla(d, Qt::Key_Return);  // Enter accepts
        EXPECT_TRUE(d.isVisible());
        // Unmarking everyone also takes away the right that u1 had from the start, so the result
        // differs from Inicial in that one figure.
        EXPECT_EQ(Derechos(), QStringLiteral("u1:1:0:0:0:0 u2:0:0:0:1:0 u3:1:0:1:0:0"));
        // Accepting without a change writes the values already stored.
        Tecla(d, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(Derechos(), QStringLiteral("u1:1:0:0:0:0 u2:0:0:0:1:0 u3:1:0:1:0:0"));
        Tecla(d, Qt::Key_L, Qt::AltModifier);  // Cancelar closes; what was accepted stays
    });
    Alt('X');
    EXPECT_EQ(Derechos(), QStringLiteral("u1:1:0:0:0:0 u2:0:0:0:1:0 u3:1:0:1:0:0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(UsuariosPorOpcion, OtraOpcionDescartaLasMarcasYEscNoEscribe)
{
    Abre();
    dialogos.Guion([&](QDialog& d) {
        auto* lista = d.findChild<ListaRegistros*>(QStringLiteral("USUARIO"));
        // Marks u2 without accepting. Going to another option and back reads the stored rights
        // again, so the mark is gone and only u1 and u3 are left.
        lista->Item(2)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(Marcados(d), (QStringList{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")}));
        Opcion(d, 2);
        Opcion(d, 0);
        EXPECT_EQ(Marcados(d), (QStringList{QStringLiteral("u1"), QStringLiteral("u3")}));
        Boton(d, "cmdMarca");
        Tecla(d, Qt::Key_Escape);
    });
    Alt('X');
    EXPECT_EQ(Derechos(), Inicial);
}

TEST_F(UsuariosPorOpcion, ActualizacionFallidaSeDetieneEnEseUsuarioYNoDejaNingunCambio)
{
    // u2 is the middle one of three: u1 comes before it and would keep its change if each user
    // were stored separately. The messages name only u2, so the work stops there.
    Rechaza("GN_USUARIO", QStringLiteral("NEW.USUARIO = 'u2'"));
    Abre();
    dialogos.Guion([&](QDialog& d) {
        Opcion(d, 4);  // Visualización de costos: PERMITE_COS
        Boton(d, "cmdMarca");
        Tecla(d, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(dialogos.Toma_Textos(),
                  (QStringList{QStringLiteral("Rechazado por la prueba"),
                               QStringLiteral("No es posible actualizar la información del usuario: u2, POR FAVOR INTENTE "
                                              "NUEVAMENTE.")}));
        EXPECT_TRUE(d.isVisible());
        // The marks stay as the user left them after the failure, so the same choice can be
        // accepted again.
        EXPECT_EQ(Marcados(d), (QStringList{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")}));
        Tecla(d, Qt::Key_Escape);
    });
    Alt('X');
    // The user written before the refused one is undone with it.
    EXPECT_EQ(Derechos(), Inicial);
    EXPECT_FALSE(En_Transaccion());
}

TEST_F(UsuariosPorOpcion, LaFormaDeUsuariosMuestraLoAceptado)
{
    Abre();
    // u2 is the user without PERMITE_ADM, the option the dialog opens with, so marking everyone
    // there changes what this form has on screen.
    Selecciona(QStringLiteral("u2"));
    Alt('M');
    ASSERT_FALSE(Derecho("PERMITE_ADM")->isChecked());
    Nombres()->setText(QStringLiteral("Sin guardar"));
    dialogos.Guion([&](QDialog& d) {
        Boton(d, "cmdMarca");
        Tecla(d, Qt::Key_R, Qt::AltModifier);
        d.close();
    });
    Alt('X');
    // On return the form shows the newly stored right but keeps its mode and the name typed and
    // not yet saved. A full reread of the record would have lost that text.
    EXPECT_TRUE(Derecho("PERMITE_ADM")->isChecked());
    EXPECT_EQ(forma->Modo_Forma, 3);
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Nombres()->text(), QStringLiteral("Sin guardar"));
    EXPECT_EQ(Derechos(), QStringLiteral("u1:1:1:0:0:0 u2:1:0:0:1:0 u3:1:0:1:0:0"));
    // Its placement is kept for the next time.
    EXPECT_FALSE(Lee_Configuracion(QStringLiteral(" Usuarios por opción (selACCESO_GEN)"), QStringLiteral("Top")).isEmpty());
    EXPECT_FALSE(Lee_Configuracion(QStringLiteral(" Usuarios por opción (selACCESO_GEN)"), QStringLiteral("USUARIO_Col1"))
                     .isEmpty());
}

TEST_F(UsuariosPorOpcion, SinUsuariosNadaQueEscribir)
{
    // Removes the users that SetUp has just inserted, so marking and accepting work on an empty
    // list. Both must pass without a message and without creating rows.
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_USUARIO"));
    Abre();
    dialogos.Guion([&](QDialog& d) {
        EXPECT_EQ(d.findChild<ListaRegistros*>(QStringLiteral("USUARIO"))->Total_Filas(), 0);
        Boton(d, "cmdMarca");
        Tecla(d, Qt::Key_R, Qt::AltModifier);
        Tecla(d, Qt::Key_Escape);
    });
    Alt('X');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_USUARIO")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

}  // namespace
