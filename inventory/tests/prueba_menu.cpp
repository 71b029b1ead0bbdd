/*
 * Drives the inventory program's main window through its options and checks the windows, messages
 * and company or branch selection that result. Small named widgets are registered in place of the
 * real forms, so an opened option can be recognised by its object name in the MDI area. A test
 * inserts companies and branches first and opens the window afterwards, because the first
 * activation already acts on what the tables hold. Options are then run by key, and answers to
 * dialogs are queued before the option that asks. The main form pointer and the program folder are
 * global state, set and cleared around the tests.
 */
#include "frame/db/Conexion.h"
#include "frame/ui/Sistema.h"
#include "inventory/frmMenu.h"
#include "tests/support/PruebaBD.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using KVL_IN::frmMenu_IN;

namespace {

// A stand-in for a form of the program: named as the real one, and it takes what the window
// pushed for it.
QWidget* Forma(const char* nombre, bool desapila = false)
{
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(nombre));
    // Taken while the form is being built, so the value pushed for it is kept as a property that a
    // test can read after the window is open.
    if (desapila) w->setProperty("Recibido", Desapila_Valor());
    return w;
}

class MenuInventario : public PruebaBD {
protected:
    // Runs once for the whole suite, so the registered factories serve all its tests; the base
    // part comes first.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The lambda copies the pointer, not the text. That holds after the loop because the keys
        // are string literals, which live as long as the program.
        for (const char* clave : {"B_MARCA", "B_BODEGA"})
            VentanaPrincipal::Registra_Opcion(QLatin1String(clave), [clave] { return Forma(clave); });
        // The documents and the enquiry get object names that differ from their option keys; tests
        // look up and close windows by these names, not by the key.
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_MOVIMIENTO"), [] { return Forma("selMOVIMIENTO"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_INGRESO"), [] { return Forma("selINGRESO"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_TRASLADO_IN"), [] { return Forma("selTRASLADO_IN"); });
        VentanaPrincipal::Registra_Opcion(QStringLiteral("B_CON_PROD"), [] { return Forma("conPRODUCTO", true); });
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        Asigna_Carpeta_Programa(carpeta.path());
        // Rows that refer to a company are deleted before the companies themselves. Each test then
        // inserts just the companies and branches it needs.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_SUCURSAL; DELETE FROM GN_COLOR; DELETE FROM GN_USUARIO_EMPRESA; "
                                   "DELETE FROM GN_EMPRESA; DELETE FROM GN_USUARIO;"));
        // Forgets the company remembered by an earlier test, which would otherwise decide the one
        // selected on opening.
        Borra_Configuracion(QStringLiteral("frmMenu"));
    }
    void TearDown() override
    {
        // The window goes first, while the base fixture's database is still set up.
        Cierra();
        Asigna_Carpeta_Programa(QString());
        PruebaBD::TearDown();
    }
    frmMenu_IN* Abre()
    {
        menu = new frmMenu_IN;
        // The global pointer is set before the first activation, so code that reaches the main
        // form through it finds this window.
        Forma_Principal = menu;
        menu->Primera_Activacion();
        return menu;
    }
    void Cierra()
    {
        // Does nothing without a window, so a test may close it itself and TearDown can still call
        // this afterwards.
        if (!menu) return;
        // Cleared before the delete, so the global does not point at a window being destroyed.
        Forma_Principal = nullptr;
        delete menu;
        menu = nullptr;
    }
    void Empresa(const char* codigo, const char* estado = "A", bool asignada = true)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) "
                                   "VALUES ('%1', 'Empresa %1', '1', '%2')").arg(QLatin1String(codigo), QLatin1String(estado)));
        // Without this row the company exists but is not assigned to the connected user, which the
        // window reports with a different message.
        if (asignada)
            bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '%2')").arg(bd->Usuario(), QLatin1String(codigo)));
    }
    void Sucursal(const char* empresa, const char* codigo)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) "
                                   "VALUES ('%1', '%2', 'Sucursal %2', 'A')").arg(QLatin1String(empresa), QLatin1String(codigo)));
    }
    QStringList Titulos_Ventanas()
    {
        QStringList r;
        // Collects the object names of the inner widgets, not the captions, in the order
        // subWindowList gives by default: creation order.
        for (QMdiSubWindow* sub : menu->Area->subWindowList()) r << sub->widget()->objectName();
        return r;
    }
    void Cierra_Ventana(const char* nombre)
    {
        for (QMdiSubWindow* sub : menu->Area->subWindowList())
            if (sub->widget()->objectName() == QLatin1String(nombre)) sub->close();
        // Deferred deletions normally wait for the event loop. Delivering them here means that
        // what depends on the form's destruction has happened before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The framework builds a new fixture for each test, so each has its own folder, removed with
    // the fixture.
    QTemporaryDir carpeta;
    frmMenu_IN* menu = nullptr;
};

TEST_F(MenuInventario, OpcionesYMenusDelPrograma)
{
    Empresa("01");
    Abre();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Korvel [1.60] - KVL_PRUEBAS"));
    QStringList barra;
    for (QAction* a : menu->menuBar()->actions())
        if (!a->isSeparator()) barra << a->text();
    EXPECT_EQ(barra, (QStringList{QStringLiteral("&Generales"), QStringLiteral("&Inventario"), QStringLiteral("Pers&onalizar"),
                                  QStringLiteral("&Herramientas"), QStringLiteral("&Ventanas"), QStringLiteral("Salir del sistema"),
                                  QStringLiteral("F1")}));
    // Only the options whose forms exist are offered, each by its caption.
    auto* marcas = menu->findChild<QToolButton*>(QStringLiteral("B_MARCA"));
    ASSERT_NE(marcas, nullptr);
    EXPECT_EQ(marcas->text(), QStringLiteral("Marcas"));
    EXPECT_EQ(marcas->toolTip(), QStringLiteral("Catálogo de marcas"));
    // No form is registered for this key, so no button may exist for it.
    EXPECT_EQ(menu->findChild<QToolButton*>(QStringLiteral("B_PRODUCTO")), nullptr);
    auto* recepcion = menu->findChild<QAction*>(QStringLiteral("B_TRASLADO_IN"));
    ASSERT_NE(recepcion, nullptr);
    EXPECT_EQ(recepcion->text(), QStringLiteral("Recepción de traslados"));
    EXPECT_EQ(menu->findChild<QMenu*>(QStringLiteral("PM_INVC_R"))->menuAction()->isVisible(), true);
}

// With no usable company the window still opens, but explains why and refuses ordinary options.
// The two cases differ only in the cause: no company at all, or one not assigned to the user.
TEST_F(MenuInventario, SinEmpresaSoloSalirYGenerales)
{
    struct Caso {
        bool existe;
        const char* texto;
    } casos[] = {
        {false, "Se detectó que NO EXISTEN empresas de trabajo, SOLICITE AL ADMINISTRADOR DEL SISTEMA LA DEFINICION DE "
                "LA(S) EMPRESA(S)."},
        {true, "Se detectó que NO LE HAN ASIGNADO empresa(s) de trabajo activas. SOLICITE ACCESO AL ADMINISTRADOR DEL "
               "SISTEMA."},
    };
    const QString sin_empresa = QStringLiteral("Se detectó que usted no ha seleccionado empresa de trabajo, por lo que NO "
                                               "podrá efectuar ninguna operación hasta seleccionar alguna.");
    for (const Caso& c : casos) {
        // Repeats the preparation inside the test so that the second case does not inherit
        // anything from the first.
        SetUp();
        if (c.existe) Empresa("01", "A", false);
        Abre();
        // Taking the texts also empties the record, so each later comparison sees only the
        // messages of the option just run.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(menu->ID_EMPRESA(), QString());
        EXPECT_EQ(menu->ID_SUCURSAL(), QString());
        for (const char* clave : {"B_ABOUT", "PM_CASCADA", "B_MARCA"}) {
            menu->Ejecuta_Opcion(QLatin1String(clave));
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList{sin_empresa}) << clave;
        }
        // KVL_GN is not in the test's program folder: the option is tried, not refused.
        menu->Ejecuta_Opcion(QStringLiteral("MB_GENERAL"));
        const QStringList textos = dialogos.Toma_Textos();
        // Stops the test here if there is no message, since first() needs a non-empty list.
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos.first().startsWith(QStringLiteral("Se detectó que el programa para administrar las definiciones "
                                                             "generales no está disponible")));
        // Queued beforehand because the question is asked inside the call below. Answering No
        // leaves the window in place for Cierra to delete.
        dialogos.Responde(Boton_No);
        menu->Ejecuta_Opcion(QStringLiteral("MB_SALIR"));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
        Cierra();
    }
}

TEST_F(MenuInventario, SinSucursalLosDocumentosSeRehusan)
{
    Empresa("01");
    Abre();
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    EXPECT_EQ(menu->SUCURSAL->count(), 0);
    // The second value is the title handed to the option, and the refusal must end with it. For
    // B_TRASLADO_IN that is "Recepción traslados", not the menu caption "Recepción de traslados".
    const std::pair<const char*, const char*> documentos[] = {
        {"B_MOVIMIENTO", "Movimientos"}, {"B_INGRESO", "Ingresos con costo"}, {"B_TRASLADO_IN", "Recepción traslados"}};
    for (const auto& [clave, titulo] : documentos) {
        menu->Ejecuta_Opcion(QLatin1String(clave), QString::fromUtf8(titulo));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que usted no ha seleccionado sucursal de "
                                                                     "trabajo, por lo que NO podrá utilizar la opción: ")
                                                      + QString::fromUtf8(titulo)});
    }
    // A catalogue needs only the company, so it opens. Being the sole window listed also proves
    // that the refused documents left none behind.
    menu->Ejecuta_Opcion(QStringLiteral("B_MARCA"));
    EXPECT_EQ(Titulos_Ventanas(), QStringList{QStringLiteral("B_MARCA")});
}

// Company and branch may not change under an open document. Two documents are opened to show that
// the lock lasts until the last one closes, and a catalogue to show that it does not hold the
// lock.
TEST_F(MenuInventario, DocumentosAbiertosBloqueanLosSelectores)
{
    Empresa("01");
    Sucursal("01", "S1");
    // The entry's code is its first five characters, blanks trimmed.
    Abre();
    EXPECT_EQ(menu->EMPRESA->currentText(), QStringLiteral("01   : Empresa 01"));
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    EXPECT_EQ(menu->ID_SUCURSAL(), QStringLiteral("S1"));
    menu->show();
    menu->Ejecuta_Opcion(QStringLiteral("B_MOVIMIENTO"));
    menu->Ejecuta_Opcion(QStringLiteral("B_INGRESO"));
    menu->Ejecuta_Opcion(QStringLiteral("B_BODEGA"));
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());
    Cierra_Ventana("selMOVIMIENTO");
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    Cierra_Ventana("selINGRESO");
    // B_BODEGA is still open at this point, yet both selectors are free again.
    EXPECT_TRUE(menu->EMPRESA->isEnabled());
    EXPECT_TRUE(menu->SUCURSAL->isEnabled());
}

TEST_F(MenuInventario, ConsultaDeProductoSiempreNuevaCatalogoUnaVez)
{
    Empresa("01");
    Abre();
    menu->show();
    // Four calls give three windows: the enquiry opens anew each time, while the second B_BODEGA
    // reuses the first.
    for (int i = 0; i < 2; ++i) {
        menu->Ejecuta_Opcion(QStringLiteral("B_CON_PROD"));
        menu->Ejecuta_Opcion(QStringLiteral("B_BODEGA"));
    }
    EXPECT_EQ(Titulos_Ventanas(), (QStringList{QStringLiteral("conPRODUCTO"), QStringLiteral("B_BODEGA"),
                                               QStringLiteral("conPRODUCTO")}));
    // Each enquiry was told to start without a product.
    for (QMdiSubWindow* sub : menu->Area->subWindowList()) {
        if (sub->widget()->objectName() == QLatin1String("conPRODUCTO")) {
            EXPECT_EQ(sub->widget()->property("Recibido"), QVariant(QString()));
        }
    }
}

TEST_F(MenuInventario, GeneralesSeIniciaConLaSesionYLuegoSeReleenLasListas)
{
    // A stand-in KVL_GN that writes down what it received.
    const QString anotado = carpeta.filePath(QStringLiteral("recibido.txt"));
    QFile programa(carpeta.filePath(QStringLiteral("KVL_GN")));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    // The script records its argument count, first argument and the password variable. It writes
    // to a temporary name and renames it, so once the awaited file exists its content is complete.
    programa.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s|%s' \"$#\" \"$1\" \"$KVL_SESION_CLAVE\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                       .arg(anotado)
                       .toUtf8());
    // Closed before it is run: this flushes the script, and a system may refuse to execute a file
    // still open for writing.
    programa.close();
    programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner);

    Empresa("02");
    // The remembered company is stored per user, under EMP_ plus the login name, and must be in
    // place before the window opens.
    Guarda_Configuracion(QStringLiteral("frmMenu"), QStringLiteral("EMP_") + bd->Usuario(), QStringLiteral("02"));
    Abre();
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));
    menu->Ejecuta_Opcion(QStringLiteral("MB_GENERAL"));
    EXPECT_TRUE(menu->Refresco_Pendiente());
    // The program runs as a separate process, so its file appears some time later; the wait gives
    // up after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(anotado); }, 10000));
    QFile recibido(anotado);
    ASSERT_TRUE(recibido.open(QIODevice::ReadOnly));
    // The login name alone on the command line; the password only in the environment.
    EXPECT_EQ(QString::fromUtf8(recibido.readAll()), QStringLiteral("1|") + bd->Usuario() + QLatin1Char('|') + bd->Clave());

    // Meanwhile a company was defined: the next option reads the lists again before acting.
    Empresa("01");
    Sucursal("01", "S1");
    menu->Ejecuta_Opcion(QStringLiteral("B_BODEGA"));
    EXPECT_FALSE(menu->Refresco_Pendiente());
    EXPECT_EQ(menu->EMPRESA->count(), 2);
    // Rereading adds 01 to the list but keeps 02 selected.
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));

    // Opening the company list while a refresh is pending forgets the stored company.
    menu->Ejecuta_Opcion(QStringLiteral("MB_GENERAL"));
    ASSERT_TRUE(menu->Refresco_Pendiente());
    menu->EMPRESA->showPopup();
    menu->EMPRESA->hidePopup();
    EXPECT_FALSE(menu->Refresco_Pendiente());
    // The order of the list is not assumed. If the first entry is "01   : Empresa 01", its five
    // leading characters trim to "01" and the branch is S1; if it is 02, which has no branches,
    // the branch is empty.
    EXPECT_EQ(menu->ID_EMPRESA(), menu->EMPRESA->itemText(0).left(5).trimmed());
    EXPECT_EQ(menu->ID_SUCURSAL(), menu->ID_EMPRESA() == QLatin1String("01") ? QStringLiteral("S1") : QString());
}

}  // namespace
