// KVL_PV's main window on a real store database: the selectors of company and point of sale, the
// options the store user's rights and the computer's registration allow, the option flags, the
// forms it opens, and the start of the program through KVL.ini's "POS=".
#include "frame/db/Conexion.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "pos/frmMenu.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

using KVL_PV::frmMenu_PV;

namespace {

// A form that counts the times it was told of a change of company.
class FormaEmpresa final : public QWidget {
    Q_OBJECT
public:
    // Takes the object name of the currency form while counting the notices. Refresh_data is
    // Q_INVOKABLE, so it can be reached by name without knowing this class.
    FormaEmpresa() { setObjectName(QStringLiteral("selMONEDA_PV")); }
    Q_INVOKABLE void Refresh_data() { ++avisos; }
    int avisos = 0;
};

// The options that the SNC flag turns off together. They are also the keys for which the suite
// registers a plain substitute form.
const char* const Opciones_Catalogo[] = {"B_MOTIVO", "B_MONEDA", "B_SUCURSAL", "B_BANCO", "B_EMISOR", "B_OTRO_TIPO_PAGO",
                                         "B_NIVEL_PRECIO", "B_CLIENTE_OMISION", "B_CLIENTE", "B_BODEGA", "B_PRODUCTO",
                                         "B_PRECIO", "B_VENDEDOR", "B_SERIE"};

// Runs the menu against a store whose companies, tills and users SetUp rewrites before each test.
// A test adjusts the rows and then calls Abre(), or Activacion() on an open menu, since the menu
// takes up the tables' contents at those moments.
class MenuPuntoVenta : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        administrador = bd->Crea_Login(QStringLiteral("adm"), true);
        QApplication::setApplicationName(QStringLiteral("KVL_PV"));
        // The register belongs to the class VentanaPrincipal and not to one window, so one
        // registration here serves every menu the suite opens.
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_PARAMETRO"), [] { return Forma_Sustituta("manPARAM_PV"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_USUARIO"), [] { return Forma_Sustituta("selUSUARIO_PV"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_MONEDA"), [] { return new FormaEmpresa; });
        // B_MONEDA already has its form, so the loop skips it and the counting form is kept. The
        // lambda copies the pointer clave, which points to a literal and stays valid after the
        // loop.
        for (const char* clave : Opciones_Catalogo)
            if (!VentanaPrincipal::Opcion_Registrada(QLatin1String(clave)))
                VentanaPrincipal::Registra_Opcion(QLatin1String(clave), [clave] { return Forma_Sustituta(clave); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_FACTURA"), [] { return Forma_Sustituta("selPV_FACTURA"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_VALE"), [] { return Forma_Sustituta("selVALE_DEV_PV"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_RECIBO"), [] { return Forma_Sustituta("selRECIBO_PV"); });
        for (const char* clave : {"B_CUADRE", "B_CUADRE_IMP"})
            VentanaPrincipal::Registra_Opcion(QLatin1String(clave), [] { return Forma_Sustituta("parCUADRE_PV", true); });
    }
    static void TearDownTestSuite()
    {
        // The application name is global to the process, so it is set back for the suites that run
        // after this one.
        QApplication::setApplicationName(QStringLiteral("KVL_PRUEBAS"));
        PruebaBD::TearDownTestSuite();
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The demo branch's till is this computer; a second company with a till of its own.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_PUNTO_VENTA WHERE CODIGO_EMPRESA <> '01';"
                                   "DELETE FROM PV_PARAMETRO;"
                                   "DELETE FROM PV_USUARIO WHERE USUARIO <> 'administrador';"
                                   "UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1';"
                                   "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                                   " NOMBRE_SUCURSAL, DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO,"
                                   " CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION,"
                                   " DATOS_TC_OPCIONAL) VALUES"
                                   " ('01', 'Comercial Demostración, S.A.', '1', '01', 'Tienda Central', 'D', 'T', 12, 'S', 'S',"
                                   "  'N', 'S', 'UNI', 100, 'N'),"
                                   " ('02', 'Segunda, S.A.', '2', 'S2', 'Tienda dos', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N');"
                                   "INSERT INTO PV_PUNTO_VENTA VALUES ('02', 'S2', 'C2', 'F', 'A', '%1', 'Cajero dos'),"
                                   " ('02', 'S2', 'C3', 'F', 'A', 'OTRA', 'En otra computadora');")
                        .arg(Lee_Nombre_Equipo().toUpper()));
        Usuario(bd->Usuario(), "111");
        // Without this the flags written by an earlier test would remain, and a test could not see
        // them created on first reading.
        Borra_Configuracion(Seccion_Opciones_PV());
    }
    void TearDown() override
    {
        // A test may have deleted its menu already or never opened one. The global pointer is
        // cleared before the delete, so nothing can follow it to a dead window.
        if (menu) {
            Forma_Principal = nullptr;
            delete menu;
        }
        PruebaBD::TearDown();
    }
    // Replaces the user's row, so it can be called again within a test. The three digits are PED,
    // FAC and CUA in that order: "010" allows FAC alone.
    static void Usuario(const QString& login, const char* derechos)
    {
        const QString d = QString::fromLatin1(derechos);
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO WHERE USUARIO = '%1';"
                                   "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, "
                                   "PERMITE_FAC, PERMITE_CUA) VALUES ('%1', 'N', 'A', %2, %3, %4)")
                        .arg(login, d.mid(0, 1), d.mid(1, 1), d.mid(2, 1)));
    }
    void Abre()
    {
        // Both pointers are set before the activation, which can end the program with an
        // exception; the half-opened menu is then still known and can be deleted.
        menu = new frmMenu_PV;
        Forma_Principal = menu;
        menu->Primera_Activacion();
    }
    // The toolbar button and the menu action of an option carry the same object name. The two must
    // agree; a missing one counts as disabled, after a recorded failure, so that no null pointer
    // is followed.
    bool Habilitada(const char* clave)
    {
        auto* boton = menu->findChild<QToolButton*>(QLatin1String(clave));
        auto* accion = menu->findChild<QAction*>(QLatin1String(clave));
        EXPECT_TRUE(boton && accion) << clave;
        if (!boton || !accion) return false;
        EXPECT_EQ(boton->isEnabled(), accion->isEnabled()) << clave << ": la barra y el menú no coinciden";
        return boton->isEnabled();
    }
    QStringList Entradas(QComboBox* combo)
    {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        return r;
    }
    QStringList Ventanas() { return Ventanas_Abiertas(menu->Area); }
    static inline QString administrador;
    frmMenu_PV* menu = nullptr;
};

TEST_F(MenuPuntoVenta, LosSelectoresSonLaEmpresaYLosPuntosDeVentaDeEstaComputadora)
{
    Abre();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Korvel [1.60] - Punto de venta"));
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("lblPUNTO_VENTA"))->text(), QStringLiteral("Punto de venta:"));
    EXPECT_EQ(menu->PUNTO_VENTA()->objectName(), QStringLiteral("PUNTO_VENTA"));
    // The code is padded to five characters before the colon: 01 gets three spaces, CAJA1 none.
    EXPECT_EQ(Entradas(menu->EMPRESA),
              (QStringList{QStringLiteral("01   : Comercial Demostración, S.A."), QStringLiteral("02   : Segunda, S.A.")}));
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    EXPECT_EQ(menu->ID_SUCURSAL(), QStringLiteral("01"));
    EXPECT_EQ(Entradas(menu->PUNTO_VENTA()), QStringList{QStringLiteral("CAJA1: Administrador del sistema")});
    EXPECT_EQ(menu->ID_PUNTO_VENTA(), QStringLiteral("CAJA1"));

    // Another company: its branch and only its points of sale on this computer; an open form follows it.
    menu->Ejecuta_Opcion(QStringLiteral("B_MONEDA"));
    auto* forma = menu->findChild<FormaEmpresa*>();
    ASSERT_NE(forma, nullptr);
    // One change of index renews the branch and the points of sale as well, yet the open form must
    // be told just once.
    menu->EMPRESA->setCurrentIndex(1);
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));
    EXPECT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S2"));
    EXPECT_EQ(Entradas(menu->PUNTO_VENTA()), QStringList{QStringLiteral("C2   : Cajero dos")});
    EXPECT_EQ(menu->ID_PUNTO_VENTA(), QStringLiteral("C2"));
    EXPECT_EQ(forma->avisos, 1);

    // Every activation starts again from the first company, and the forms follow it back.
    menu->Activacion();
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    EXPECT_EQ(menu->ID_PUNTO_VENTA(), QStringLiteral("CAJA1"));
    EXPECT_EQ(forma->avisos, 2);
    menu->Activacion();
    EXPECT_EQ(forma->avisos, 2) << "la misma empresa no es un cambio";
    // No choice is kept for the next start.
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + Usuario_BD), QString());
}

TEST_F(MenuPuntoVenta, SinEmpresasSoloSeAbrenLosParametros)
{
    Intercambio intercambio;
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_PARAMETRO"));
    Abre();
    EXPECT_EQ(menu->EMPRESA->count(), 0);
    EXPECT_EQ(menu->PUNTO_VENTA()->count(), 0);
    EXPECT_EQ(menu->ID_EMPRESA(), QString());
    EXPECT_EQ(menu->ID_SUCURSAL(), QString());
    EXPECT_EQ(menu->ID_PUNTO_VENTA(), QString());
    // With no company chosen these options open nothing and give the same message. B_USUARIO,
    // which is disabled for this user even when a company exists, is answered with it too.
    for (const char* clave : {"B_MONEDA", "B_FACTURA", "B_CUADRE", "B_USUARIO"}) {
        menu->Ejecuta_Opcion(QLatin1String(clave));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, "
                                                                     "por lo que NO podrá efectuar ninguna operación hasta "
                                                                     "seleccionar alguna.")})
            << clave;
    }
    menu->Ejecuta_Opcion(QStringLiteral("B_PARAMETRO"));
    EXPECT_EQ(Ventanas(), QStringList{QStringLiteral("manPARAM_PV=")});
    EXPECT_FALSE(Desapila_Valor().isValid());
}

TEST_F(MenuPuntoVenta, LasOpcionesDeCajaSiguenLosDerechosYElRegistroDeLaComputadora)
{
    // venta needs a registered computer and PED or FAC; caja depends on CUA alone. So "100" on a
    // registered computer gives venta without caja, while "111" on an unregistered one gives the
    // opposite.
    struct Caso {
        const char* derechos;  // PED FAC CUA
        bool registrada;
        bool venta;
        bool caja;
    } casos[] = {
        {"111", true, true, true},  {"010", true, true, false}, {"100", true, true, false},
        {"001", true, false, true}, {"000", true, false, false},
        // A computer that is no point of sale never sells, whatever the user may do.
        {"111", false, false, true},
    };
    for (const Caso& c : casos) {
        Usuario(bd->Usuario(), c.derechos);
        bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = '%1' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'")
                        .arg(c.registrada ? Lee_Nombre_Equipo().toUpper() : QStringLiteral("OTRA")));
        // Takes company 02's tills away from this computer too, so that CAJA1 alone decides
        // whether it is registered.
        bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = 'OTRA' WHERE CODIGO_EMPRESA = '02'"));
        // The first case opens the menu; the others only activate it again, which shows that the
        // rights and the registration are read anew at each activation.
        if (!menu) Abre();
        else menu->Activacion();
        EXPECT_EQ(Habilitada("B_FACTURA"), c.venta) << c.derechos << c.registrada;
        EXPECT_EQ(Habilitada("B_VALE"), c.venta) << c.derechos << c.registrada;
        EXPECT_EQ(Habilitada("B_RECIBO"), c.caja) << c.derechos << c.registrada;
        EXPECT_EQ(Habilitada("B_CUADRE"), c.caja) << c.derechos << c.registrada;
        EXPECT_TRUE(Habilitada("B_CUADRE_IMP"));
        EXPECT_TRUE(Habilitada("B_PARAMETRO"));
        EXPECT_FALSE(Habilitada("B_USUARIO")) << "solo para administradores";
    }
}

TEST_F(MenuPuntoVenta, SinFilaDeUsuarioSoloEntraUnAdministrador)
{
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_USUARIO WHERE USUARIO = '%1'").arg(bd->Usuario()));
    EXPECT_THROW(Abre(), ProgramaTerminado);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró la información del usuario: ") + bd->Usuario()
                                                  + QStringLiteral(", IMPOSIBLE UTILIZAR EL SISTEMA.")});
    // The failed opening left a menu behind. It has to go before the second Abre(), which would
    // overwrite the pointer and lose the window.
    Forma_Principal = nullptr;
    delete menu;
    menu = nullptr;

    // An administrator without a row works, with the till's options off.
    Desconecta_BD();
    // The session must change before the menu opens, since the menu judges the connected user. The
    // assertion is fatal because without a connection the rest would have nobody to judge.
    ASSERT_TRUE(Conecta_BD(administrador, bd->Clave()));
    Abre();
    EXPECT_TRUE(Habilitada("B_USUARIO"));
    for (const char* clave : {"B_FACTURA", "B_VALE", "B_RECIBO", "B_CUADRE"}) EXPECT_FALSE(Habilitada(clave)) << clave;
    menu->Ejecuta_Opcion(QStringLiteral("B_USUARIO"));
    EXPECT_EQ(Ventanas(), QStringList{QStringLiteral("selUSUARIO_PV=")});
    Desconecta_BD();
}

TEST_F(MenuPuntoVenta, UnaTiendaSincronizadaNoEditaSusCatalogos)
{
    Abre();
    // The flags did not exist: reading them wrote them.
    EXPECT_FALSE(menu->Existe_Sync());
    EXPECT_FALSE(menu->Habilita_Fecha());
    EXPECT_FALSE(menu->Reimprime_Factura());
    EXPECT_FALSE(menu->Maneja_ULT());
    for (const char* clave : {"HFF", "RIF", "SNC", "ULT"})
        EXPECT_EQ(Lee_Configuracion(menu->NSeccion(), QLatin1String(clave)), QStringLiteral("False")) << clave;
    for (const char* clave : Opciones_Catalogo) EXPECT_TRUE(Habilitada(clave)) << clave;

    Guarda_Opcion_PV(Opcion_PV::SNC, true);
    // Lower case counts as true as well, and reading the flag rewrites it as True, which the check
    // further down expects.
    Guarda_Configuracion(menu->NSeccion(), QStringLiteral("HFF"), QStringLiteral("true"));
    // The flags take effect at an activation. With SNC on, all the catalogue options go off while
    // B_PARAMETRO and B_FACTURA stay on.
    menu->Activacion();
    for (const char* clave : Opciones_Catalogo) EXPECT_FALSE(Habilitada(clave)) << clave;
    EXPECT_TRUE(Habilitada("B_PARAMETRO"));
    EXPECT_TRUE(Habilitada("B_FACTURA"));
    EXPECT_TRUE(menu->Habilita_Fecha());
    EXPECT_EQ(Lee_Configuracion(menu->NSeccion(), QStringLiteral("HFF")), QStringLiteral("True"));

    Guarda_Opcion_PV(Opcion_PV::SNC, false);
    menu->Activacion();
    for (const char* clave : Opciones_Catalogo) EXPECT_TRUE(Habilitada(clave)) << clave;
}

TEST_F(MenuPuntoVenta, LaVentaBloqueaLosSelectoresYCadaCuadreEsOtraVentana)
{
    Intercambio intercambio;
    Abre();
    menu->Ejecuta_Opcion(QStringLiteral("B_VALE"));
    EXPECT_TRUE(menu->EMPRESA->isEnabled()) << "los vales no bloquean";
    // Asking for the sale twice must not leave the selectors locked once it is closed.
    menu->Ejecuta_Opcion(QStringLiteral("B_FACTURA"));
    menu->Ejecuta_Opcion(QStringLiteral("B_FACTURA"));
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    EXPECT_FALSE(menu->PUNTO_VENTA()->isEnabled());
    // An activation meanwhile keeps them locked.
    menu->Activacion();
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    Cierra_Ventanas(menu->Area, "selPV_FACTURA");
    EXPECT_TRUE(menu->EMPRESA->isEnabled());
    EXPECT_TRUE(menu->PUNTO_VENTA()->isEnabled());

    // B_CUADRE run twice gives two windows, while B_RECIBO run twice gives one. B_CUADRE_IMP adds
    // a third parCUADRE_PV, marked I.
    for (const char* clave : {"B_CUADRE", "B_CUADRE", "B_CUADRE_IMP", "B_RECIBO", "B_RECIBO"}) menu->Ejecuta_Opcion(QLatin1String(clave));
    EXPECT_EQ(Ventanas(), (QStringList{QStringLiteral("selVALE_DEV_PV="), QStringLiteral("parCUADRE_PV=C"),
                                       QStringLiteral("parCUADRE_PV=C"), QStringLiteral("parCUADRE_PV=I"),
                                       QStringLiteral("selRECIBO_PV=")}));
    EXPECT_FALSE(Desapila_Valor().isValid());
}

TEST_F(MenuPuntoVenta, ElProgramaEntraEnLaBaseDeLaTiendaQueNombraPOS)
{
    // The program's start makes its own connection, so the one opened by the fixture is closed
    // first; otherwise the checks below could pass on the old one.
    Desconecta_BD();
    QTemporaryDir carpeta;
    Asigna_Carpeta_Programa(carpeta.path());
    QFile ini(carpeta.filePath(QStringLiteral("KVL.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // SQL and POS name different services, so the check on DSN_BD tells which key was used: it has
    // to hold the value of POS.
    ini.write((QStringLiteral("SQL=NO_EXISTE\r\nCRD=/tmp/r/\r\nACC=KVL_INF\r\nPOS=") + bd->Servicio() + QStringLiteral("\r\n")).toUtf8());
    ini.close();
    Reinicia_Linea_Comandos();
    Asigna_Linea_Comandos(bd->Usuario() + QLatin1Char('/') + bd->Clave());
    // The factory stores the new window in menu as it returns it, so that TearDown deletes it like
    // the others.
    Arranca_Programa([this] { return menu = new frmMenu_PV; });
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(DSN_BD, bd->Servicio());
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    EXPECT_EQ(menu->ID_PUNTO_VENTA(), QStringLiteral("CAJA1"));
    // The temporary folder vanishes with this scope and these settings are global, so both are
    // emptied for the tests that follow.
    Asigna_Carpeta_Programa(QString());
    Asigna_Linea_Comandos(QString());
}

}  // namespace

#include "prueba_menu.moc"
