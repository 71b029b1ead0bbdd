// The store users form and the store users' pick list on a real store database: a user made in
// the form logs in to KVL_PV and gets what its rights give; its codes are kept, replaced or
// removed; removing it takes its row, its store membership and (when nothing else holds it) its
// login, all or nothing.
#include "frame/db/Conexion.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Sistema.h"
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"
#include "pos/lisUSUARIO_PV.h"
#include "pos/selUSUARIO_PV.h"
#include "tests/support/PruebaLista.h"
#include "tests/support/PruebaUsuarios.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <initializer_list>

using KVL_PV::frmMenu_PV;

namespace {

// Fixture for the users form. The database is shared by the whole suite, so SetUp empties
// PV_USUARIO and logs the administrator in before each test. The helpers drive the open form by
// its widgets' names and read the outcome through bd, not from the form, so a test compares what
// was stored with what was typed.
class UsuariosTienda : public PruebaUsuarios<selUSUARIO_PV> {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        administrador = bd->Crea_Login(QStringLiteral("adm"), true);
        Registra_Opciones_PV();
        // Runs after Registra_Opciones_PV and fills in just the keys it left unregistered, so a
        // real form is not replaced. The lambda copies a pointer to a string literal, which stays
        // valid after the loop ends.
        for (const char* clave : {"B_FACTURA", "B_VALE", "B_RECIBO", "B_CUADRE", "B_CUADRE_IMP"})
            if (!VentanaPrincipal::Opcion_Registrada(QLatin1String(clave)))
                VentanaPrincipal::Registra_Opcion(QLatin1String(clave), [clave] { return Forma_Sustituta(clave); });
    }
    void SetUp() override
    {
        PruebaKVL::SetUp();
        // The table that the failure test gives to a login may remain from an earlier test and is
        // dropped first. The UPDATE has no WHERE: every point of sale takes this computer's name,
        // in capitals.
        bd->Ejecuta(QStringLiteral("DROP TABLE IF EXISTS T_DEL_USUARIO; DELETE FROM PV_USUARIO; "
                                   "UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1'")
                        .arg(Lee_Nombre_Equipo().toUpper()));
        // A failed ASSERT inside a called function leaves that function alone; this wrapper makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(Entra_Administrador());
        // Global pointer to the main window. A test that points it at a menu of its own must put
        // this window back before that menu is destroyed.
        Forma_Principal = &ventana;
        // The key is the form's title, leading space included, the same text that FormaYControles
        // expects. If the title changes, change both.
        Borra_Configuracion(QStringLiteral(" Usuarios del sistema (selUSUARIO_PV)"));
    }

    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QCheckBox* Marca(const char* nombre) { return Campo<QCheckBox>(nombre); }
    // Adds a user through the open form, which stays in add mode.
    void Agrega(const QString& login, const QString& clave, std::initializer_list<const char*> derechos,
                const QString& descuento = {}, const QString& anulacion = {})
    {
        // Alt+A is pressed just when the form is not already adding, so calls can follow one
        // another and a caller may enter add mode and type something first.
        if (forma->Modo_Forma != 1) Alt('A');
        // setText replaces the whole content, so a login the caller has already typed is not
        // doubled.
        Caja("USUARIO")->setText(login);
        Caja("CLAVE_ACCESO")->setText(clave);
        Caja("NOMBRES_USUARIO")->setText(QStringLiteral("Nombre"));
        Caja("APELLIDOS_USUARIO")->setText(QStringLiteral("Apellido"));
        Caja("CODIGO_DESCUENTO")->setText(descuento);
        Caja("CODIGO_ANULACION")->setText(anulacion);
        // Rights are marked here and not unmarked: one that was already marked before the call
        // would be saved too.
        for (const char* d : derechos) Marca(d)->setChecked(true);
        Alt('R');
    }
    QString Fila(const QString& login)
    {
        // A row reads like "login|Otro|Apellido|0|1|1", the last three being PED, FAC and CUA.
        // concat_ws skips NULLs, so a NULL column would shorten the text instead of leaving a gap.
        // With no such row the tests expect an empty string.
        return bd->Valor(QStringLiteral("SELECT concat_ws('|', USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, "
                                        "PERMITE_FAC, PERMITE_CUA) FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login));
    }
    QString Hash(const QString& login, const char* columna)
    {
        // The column goes into the SQL as an identifier, so it must be a literal column name.
        // Tests compare a missing code with QString(), which equals both a null and an empty
        // string.
        return bd->Valor(QStringLiteral("SELECT %1 FROM PV_USUARIO WHERE USUARIO = '%2'").arg(QLatin1String(columna), login));
    }
    // Whether the stored hash is that of the code.
    bool Es_Codigo(const QString& login, const char* columna, const QString& codigo)
    {
        // crypt takes the stored hash as its salt, so hashing the right code again gives the same
        // hash. With no code stored the comparison is NULL, not "t", and the answer is false. The
        // three values go in one arg call, so a "%1" inside a code would not be expanded again.
        return bd->Valor(QStringLiteral("SELECT %1 = crypt('%3', %1) FROM PV_USUARIO WHERE USUARIO = '%2'")
                             .arg(QLatin1String(columna), login, codigo)) == QLatin1String("t");
    }
    // The login's groups of the system ("-" when the login does not exist).
    QString Grupos(const QString& login)
    {
        // Three outcomes: "-" with no such login, an empty string for a login in no group, or its
        // groups in name order joined by commas. Just direct memberships count, not those a group
        // has in turn.
        return bd->Valor(QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN '-' "
                                        "ELSE (SELECT coalesce(string_agg(g.rolname, ',' ORDER BY g.rolname), '') "
                                        "FROM pg_roles r JOIN pg_auth_members m ON m.member = r.oid "
                                        "JOIN pg_roles g ON g.oid = m.roleid WHERE r.rolname = '%1') END")
                             .arg(login));
    }
    // This store's users: its writers' role (their row of PV_USUARIO makes them its users), the store
    // users' group and the store's own.
    QString Grupos_Tienda(std::initializer_list<const char*> derechos = {})
    {
        // And the writers' role of each right of his row, and of the store's own catalogues while it keeps them.
        QStringList roles = {QStringLiteral("''")};
        // Takes what follows the first underscore, in lower case and quoted for SQL: "PERMITE_PED"
        // becomes '_ped'. The empty suffix already in the list stands for the writers' role
        // itself.
        for (const char* d : derechos) roles << QStringLiteral("'_") + QString::fromLatin1(d).section(QLatin1Char('_'), 1).toLower() + QLatin1Char('\'');
        // The catalogue role is expected just while PV_SINCRONIZACION has no rows.
        if (bd->Valor(QStringLiteral("SELECT count(*) FROM PV_SINCRONIZACION")) == QLatin1String("0")) roles << QStringLiteral("'_catalogo'");
        // The writers' roles are sorted here, but the last two groups are simply appended. Grupos
        // sorts the whole list, so the two texts match only while those names sort last and in
        // this order.
        return bd->Valor(QStringLiteral("SELECT string_agg(kvl_grupo_escritura() || s, ',' ORDER BY kvl_grupo_escritura() || s) || ',' || "
                                        "kvl_grupo_tienda() FROM unnest(ARRAY[%1]) s").arg(roles.join(QLatin1Char(','))))
            + QStringLiteral(",kvl_usuario_tienda");
    }
    // A central user (kvl_usuario), made as the central programs make one.
    QString Crea_Usuario_Central(const char* sufijo)
    {
        const QString login = Login(sufijo);
        // The login goes unquoted, and PostgreSQL folds it to lower case; a name with capitals
        // would not be found later by Grupos, which compares it exactly. No row of PV_USUARIO is
        // made here.
        bd->Ejecuta(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE kvl_usuario").arg(login, bd->Clave()));
        return login;
    }
    void Regresa_Administrador()
    {
        // Ends whichever session a test opened as another user; the form and the next round need
        // the administrator's rights again.
        Desconecta_BD();
        DSN_BD = bd->Servicio();
        ASSERT_TRUE(Conecta_BD(administrador, bd->Clave()));
    }
};

TEST_F(UsuariosTienda, FormaYControles)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Usuarios del sistema (selUSUARIO_PV)"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
    Comprueba_Etiquetas({{"USUARIO", "Usuario :"},
                         {"CLAVE_ACCESO", "Contraseña :"},
                         {"NOMBRES_USUARIO", "Nombres :"},
                         {"APELLIDOS_USUARIO", "Apellidos :"},
                         {"CODIGO_DESCUENTO", "Código para otorgar descuento :"},
                         {"CODIGO_ANULACION", "Código para autorizar anulación :"}});
    // The two codes are secrets like the password, so their boxes must hide what is typed too.
    for (const char* secreto : {"CLAVE_ACCESO", "CODIGO_DESCUENTO", "CODIGO_ANULACION"})
        EXPECT_EQ(Caja(secreto)->echoMode(), QLineEdit::Password) << secreto;
    EXPECT_EQ(Largo_Maximo(Caja("CODIGO_ANULACION")), 80);
    EXPECT_EQ(Campo<QGroupBox>("frmOPC")->title(), QStringLiteral("       Operaciones permitidas en el sistema"));
    const std::pair<const char*, const char*> derechos[] = {
        {"PERMITE_PED", "Pedidos de mercadería"}, {"PERMITE_FAC", "Facturación"}, {"PERMITE_CUA", "Cuadres en cajas"}};
    for (const auto& [nombre, texto] : derechos) EXPECT_EQ(Marca(nombre)->text(), QString::fromUtf8(texto));
    EXPECT_EQ(Marca("QUITAR_CODIGO_DESCUENTO")->accessibleName(), QStringLiteral("Quitar el código para otorgar descuento"));
    EXPECT_EQ(Marca("QUITAR_CODIGO_ANULACION")->accessibleName(), QStringLiteral("Quitar el código para autorizar anulación"));
    // The checks below need add mode: the focus goes to the login box, and with no stored code
    // there is nothing for the removal box to act on.
    Alt('A');
    Comprueba_Detalle_Cabe({Caja("USUARIO"), Caja("CODIGO_ANULACION"), Marca("QUITAR_CODIGO_ANULACION"), Marca("PERMITE_CUA")});
    EXPECT_TRUE(Caja("USUARIO")->hasFocus());
    EXPECT_FALSE(Marca("QUITAR_CODIGO_DESCUENTO")->isEnabled()) << "un usuario nuevo no tiene código que quitar";
}

TEST_F(UsuariosTienda, ElUsuarioCreadoEntraAKVL_PVConSuClaveYVeLoQueSusDerechosDan)
{
    // venta is what B_FACTURA and B_VALE must show, caja what B_RECIBO and B_CUADRE must show.
    // PERMITE_PED alone opens the first pair and PERMITE_CUA alone the second; with no rights the
    // login still enters, but the four stay disabled.
    struct Caso {
        const char* sufijo;
        std::initializer_list<const char*> derechos;
        bool venta;
        bool caja;
    } casos[] = {
        {"todo", {"PERMITE_PED", "PERMITE_FAC", "PERMITE_CUA"}, true, true},
        {"pedidos", {"PERMITE_PED"}, true, false},
        {"caja", {"PERMITE_CUA"}, false, true},
        {"nada", {}, false, false},
    };
    for (const Caso& c : casos) {
        const QString login = Login(c.sufijo);
        // The apostrophe, the spaces and the ñ would show a password that is badly quoted or
        // encoded on its way to the server, either when it is set or when it is used to log in.
        const QString clave = QStringLiteral("D'Artagnan ñu 7");
        Abre();
        // Typed in capitals, stored in lower case as the login.
        Alt('A');
        // Real key presses, because the change to lower case is expected while typing.
        QTest::keyClicks(Caja("USUARIO"), login.toUpper());
        EXPECT_EQ(Caja("USUARIO")->text(), login);
        // The form is already in add mode, so Agrega does not press Alt+A again.
        Agrega(login, clave, c.derechos, QStringLiteral("desc ") + QLatin1String(c.sufijo));
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << c.sufijo;
        // The list holds this one login because each round deletes the rows at its end.
        EXPECT_EQ(Codigos(), QStringList{login});
        EXPECT_EQ(Grupos(login), Grupos_Tienda(c.derechos)) << "ni usuario central ni administrador";
        EXPECT_TRUE(Es_Codigo(login, "CODIGO_DESCUENTO", QStringLiteral("desc ") + QLatin1String(c.sufijo)));
        EXPECT_EQ(Hash(login, "CODIGO_ANULACION"), QString());
        // The form is closed, and pending events are run, while the administrator's connection is
        // still open.
        forma->close();
        QApplication::processEvents();

        Desconecta_BD();
        DSN_BD = bd->Servicio();
        // Logging in with the typed password is the proof that the form gave the login that very
        // password.
        ASSERT_TRUE(Conecta_BD(login, clave)) << c.sufijo;
        EXPECT_FALSE(Es_Administrador());
        {
            // The menu lives in this inner block, so it is gone before the user's session is
            // closed.
            frmMenu_PV menu;
            Forma_Principal = &menu;
            menu.Primera_Activacion();
            auto habilitada = [&menu](const char* clave_opcion) {
                auto* boton = menu.findChild<QToolButton*>(QLatin1String(clave_opcion));
                EXPECT_NE(boton, nullptr) << clave_opcion;
                // EXPECT_NE does not stop the test, so a missing button must be guarded against
                // here before it is used.
                return boton && boton->isEnabled();
            };
            EXPECT_EQ(habilitada("B_FACTURA"), c.venta) << c.sufijo;
            EXPECT_EQ(habilitada("B_VALE"), c.venta) << c.sufijo;
            EXPECT_EQ(habilitada("B_RECIBO"), c.caja) << c.sufijo;
            EXPECT_EQ(habilitada("B_CUADRE"), c.caja) << c.sufijo;
            EXPECT_FALSE(habilitada("B_USUARIO"));
            // Its own discount code authorises it.
            EXPECT_EQ(Obtiene_Valor(QStringLiteral("CALL PV_REVISA_CODIGO(p_modo => 1, p_codigo => 'desc ")
                                    + QLatin1String(c.sufijo) + QStringLiteral("')")),
                      QStringLiteral("1"));
            Forma_Principal = &ventana;
        }
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << c.sufijo;
        Regresa_Administrador();
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO"));
    }
}

TEST_F(UsuariosTienda, ElAdministradorAbreLosUsuariosDesdeElMenu)
{
    frmMenu_PV menu;
    Forma_Principal = &menu;
    menu.Primera_Activacion();
    menu.show();
    menu.Ejecuta_Opcion(QStringLiteral("B_USUARIO"));
    // An ASSERT, since front() on an empty list in the next check would be undefined.
    ASSERT_EQ(menu.Area->subWindowList().size(), 1);
    EXPECT_EQ(menu.Area->subWindowList().front()->widget()->objectName(), QStringLiteral("selUSUARIO_PV"));
    Forma_Principal = &ventana;
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(UsuariosTienda, ModificarConservaCambiaOQuitaCadaCodigo)
{
    const QString login = Login("codigos");
    Abre();
    Agrega(login, QStringLiteral("clave uno"), {"PERMITE_FAC"}, QStringLiteral("desc-1"), QStringLiteral("anula-1"));
    ASSERT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The password's verifier as it stands after the user is added; the end of the test compares
    // it to show that saving with the password box empty leaves the password alone.
    const QString verificador = Verificador(login);
    // The rounds run in order on the same user, each starting from what the previous one stored:
    // desc-1 is kept, desc-2 replaces it, the third removes it, the fourth finds none and the
    // fifth gives desc-3.
    struct Caso {
        const char* que;
        const char* descuento;  // typed in the box
        bool quitar_descuento;
        const char* esperado_descuento;  // nullptr: no code
    } casos[] = {
        {"cajas vacías: se conservan", "", false, "desc-1"},
        {"un código nuevo lo reemplaza", "desc-2", false, "desc-2"},
        {"Quitar lo borra", "", true, nullptr},
        {"sin código, Quitar no se puede marcar", "", false, nullptr},
        {"y se le puede dar uno otra vez", "desc-3", false, "desc-3"},
    };
    Alt('L');
    Selecciona(login);
    Alt('M');
    for (const Caso& c : casos) {
        const QString anulacion = Hash(login, "CODIGO_ANULACION");
        // Read from the database before saving, so it tells what the form should be showing now:
        // true in the first three rounds, false in the fourth and fifth, after the removal.
        const bool asignado = !Hash(login, "CODIGO_DESCUENTO").isEmpty();
        EXPECT_EQ(Caja("CODIGO_DESCUENTO")->placeholderText(),
                  asignado ? QStringLiteral("Código asignado") : QStringLiteral("Sin código"))
            << c.que;
        EXPECT_EQ(Marca("QUITAR_CODIGO_DESCUENTO")->isEnabled(), asignado) << c.que;
        EXPECT_TRUE(Caja("CODIGO_DESCUENTO")->text().isEmpty()) << "un código nunca se muestra";
        Caja("CODIGO_DESCUENTO")->setText(QLatin1String(c.descuento));
        // click() acts as a user would and does nothing on a disabled box, while setChecked would
        // mark it regardless.
        if (c.quitar_descuento) Marca("QUITAR_CODIGO_DESCUENTO")->click();
        Alt('R');
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << c.que;
        if (c.esperado_descuento) EXPECT_TRUE(Es_Codigo(login, "CODIGO_DESCUENTO", QLatin1String(c.esperado_descuento))) << c.que;
        else EXPECT_EQ(Hash(login, "CODIGO_DESCUENTO"), QString()) << c.que;
        // The annulment code, untouched, keeps its very hash.
        EXPECT_EQ(Hash(login, "CODIGO_ANULACION"), anulacion) << c.que;
        // Saving keeps the form in modify mode on the same user, which is why the next round
        // neither selects nor presses Alt+M again.
        EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    }
    // The names and rights changed, the password left as it was.
    Caja("NOMBRES_USUARIO")->setText(QStringLiteral("Otro"));
    Marca("PERMITE_CUA")->setChecked(true);
    Marca("QUITAR_CODIGO_ANULACION")->click();
    Alt('R');
    // PERMITE_FAC comes from when the user was added and PERMITE_CUA from this change, hence
    // 0|1|1.
    EXPECT_EQ(Fila(login), login + QStringLiteral("|Otro|Apellido|0|1|1"));
    EXPECT_EQ(Hash(login, "CODIGO_ANULACION"), QString());
    EXPECT_EQ(Verificador(login), verificador);
    EXPECT_EQ(Caja("CODIGO_ANULACION")->placeholderText(), QStringLiteral("Sin código"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(UsuariosTienda, EliminarQuitaFilaMembresiaYLoginSalvoElDeUnUsuarioCentral)
{
    const QString tienda = Login("tienda");
    // A central user who also works at the store.
    const QString central = Crea_Usuario_Central("central");
    bd->Agrega_Usuario_Tienda(central);
    // Row and membership are made by hand because this login already exists, and adding an
    // existing login through the form is refused.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'C', 'C')")
                    .arg(central));
    Abre();
    Agrega(tienda, QStringLiteral("clave"), {});
    Alt('E');
    struct Caso {
        // The central user loses the store's groups but keeps the login and kvl_usuario; the
        // store's own user is left with no login at all, which Grupos reports as "-".
        QString login;
        QString grupos_despues;
    } casos[] = {{central, QStringLiteral("kvl_usuario")}, {tienda, QStringLiteral("-")}};
    for (const Caso& c : casos) {
        Selecciona(c.login);
        EXPECT_FALSE(Caja("NOMBRES_USUARIO")->isEnabled());
        Alt('R');
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << c.login.toStdString();
        EXPECT_EQ(Fila(c.login), QString());
        EXPECT_EQ(Grupos(c.login), c.grupos_despues);
        EXPECT_FALSE(Codigos().contains(c.login));
        // The form stays in delete mode, so the next round just selects another user.
        EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    }
    EXPECT_TRUE(Codigos().isEmpty());
}

TEST_F(UsuariosTienda, UnaFallaEnMedioNoDejaNadaAMedias)
{
    const QString existente = Crea_Usuario_Central("existente");
    const QString dueno = Login("dueno");
    const QString sinlogin = Login("sinlogin");
    // A row whose login is gone: its password cannot be changed.
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'S', 'L')")
                    .arg(sinlogin));
    Abre();
    Agrega(dueno, QStringLiteral("clave"), {"PERMITE_PED"}, QStringLiteral("d"));
    ASSERT_TRUE(dialogos.Toma_Textos().isEmpty());
    // An object the login owns keeps the server from dropping it.
    bd->Ejecuta(QStringLiteral("CREATE TABLE T_DEL_USUARIO (X int); ALTER TABLE T_DEL_USUARIO OWNER TO %1").arg(dueno));
    Alt('L');
    // Each action fails at the login's side of the work, and mensajes is how many messages the
    // user must see. The last case also changes a name and a code, so a row saved without its
    // password would show up in the comparison.
    struct Caso {
        const char* que;
        std::function<void()> accion;
        int mensajes;
    } casos[] = {
        {"alta de un login que ya existe",
         [&] { Agrega(existente, QStringLiteral("otra"), {"PERMITE_CUA"}, QStringLiteral("x")); }, 1},
        {"baja de un login que no se puede borrar",
         [&] {
             Alt('E');
             Selecciona(dueno);
             Alt('R');
         },
         1},
        {"cambio cuya contraseña no se puede poner",
         [&] {
             Alt('M');
             Selecciona(sinlogin);
             Caja("NOMBRES_USUARIO")->setText(QStringLiteral("Cambiado"));
             Caja("CODIGO_ANULACION")->setText(QStringLiteral("nuevo"));
             Caja("CLAVE_ACCESO")->setText(QStringLiteral("nueva clave"));
             Alt('R');
         },
         2},
    };
    for (const Caso& c : casos) {
        // State just before the action; whatever fails must leave it identical. Groups are
        // compared apart because roles belong to the server, not to one database.
        const QString huella = bd->Huella();
        const QString grupos = Grupos(existente) + Grupos(dueno);
        c.accion();
        EXPECT_EQ(dialogos.Toma_Textos().size(), c.mensajes) << c.que;
        EXPECT_EQ(bd->Huella(), huella) << c.que;
        EXPECT_EQ(Grupos(existente) + Grupos(dueno), grupos) << c.que;
        // A transaction left open after the failure would take in the work that follows.
        EXPECT_FALSE(En_Transaccion()) << c.que;
    }
    // The loop compares before with after; these lines check the actual values, so a wrong state
    // present from the start would be noticed too.
    EXPECT_EQ(Grupos(existente), QStringLiteral("kvl_usuario"));
    EXPECT_EQ(Grupos(dueno), Grupos_Tienda({"PERMITE_PED"}));
    EXPECT_EQ(Fila(sinlogin), sinlogin + QStringLiteral("|S|L|0|0|0"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
}

// ---------------------------------------------------------------------------------------------
// The pick list

class ListaUsuariosTienda : public PruebaLista {
protected:
    // No demonstration data is loaded: each test sets the rows of PV_USUARIO it needs.
    static void SetUpTestSuite() { bd = new BaseDatosPrueba(QStringLiteral("tienda")); }
};

TEST_F(ListaUsuariosTienda, MuestraTodosLosUsuariosYDevuelveElLoginElegido)
{
    // maria is inserted first but ana is expected first, so the order is checked too; by surname,
    // López would come before Ruiz.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO; INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) "
                               "VALUES ('maria', 'María', 'López'), ('ana', 'Ana', 'Ruiz')"));
    // Whatever company the main window shows.
    ventana.empresa = QStringLiteral("ZZ");
    Intercambio intercambio;
    // Of the three columns shown, the chosen row gives back just the login.
    Comprueba_Lista({"lisUSUARIO_PV", [] { return std::make_unique<lisUSUARIO_PV>(); }, "Lista de usuarios",
                     "Seleccionar el proveedor",
                     {QStringLiteral("Código"), QStringLiteral("Apellidos"), QStringLiteral("Nombres")},
                     {QStringLiteral("ana|Ruiz|Ana"), QStringLiteral("maria|López|María")}, 2, {QStringLiteral("maria")}},
                    dialogos);
}

TEST_F(ListaUsuariosTienda, SinUsuariosAceptarAvisaYCancelarNoDevuelveNada)
{
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO"));
    lisUSUARIO_PV lista;
    Intercambio intercambio;
    // Height of the stack before the list opens; cancelling must leave it the same.
    const int tope = Tope_Pila();
    // The script is set before the list is opened, because it acts while Elige_De_Lista is waiting
    // for the dialog to close.
    dialogos.Guion([this](QDialog& d) {
        auto& l = static_cast<lisUSUARIO_PV&>(d);
        EXPECT_EQ(l.Registros->Total_Filas(), 0);
        // Alt+R accepts. With no rows it must warn and leave the list open, so Escape is then
        // needed to end the dialog and let the call return false.
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(l.Registros, Qt::Key_Escape);
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(Tope_Pila(), tope);
}

}  // namespace
