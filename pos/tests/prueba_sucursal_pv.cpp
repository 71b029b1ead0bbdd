// The store's branch form on a real store database: its points of sale with their cash drawers
// added, changed and deleted through the grids, the save that writes all or nothing, the
// procedures behind it, and the main window's point-of-sale selector that follows what it saves.
#include "frame/db/Conexion.h"
#include "frame/db/OpcionesPV.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"
#include "pos/selSUCURSAL_PV.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/Sesion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <vector>

using KVL_PV::frmMenu_PV;

namespace {

const QString Pregunta_Gavetas = QStringLiteral("Está seguro de eliminar las gavetas del punto de venta?");
const QString Falta_Valor = QStringLiteral("No puede dejar de ingresar valor en: ");
const QString Sin_Moneda_Base =
    QStringLiteral("Se detectó que no ha especificado moneda base, POR FAVOR INDIQUE CUAL DE LAS EXISTENTES ES LA BASE");
// %1 is this computer's name in capitals, filled in by Demo(). This text and Demo_Gavetas copy the
// layout and order of Puntos() and Gavetas(), so a change to either query means changing them too.
const QString Demo_Puntos = QStringLiteral("CAJA1|A|A|%1|Administrador del sistema");
const QString Demo_Gavetas = QStringLiteral("CAJA1|GTQ|Gaveta en quetzales|500.00;CAJA1|USD|Gaveta en dólares|50.00");

// The fixture opens the form through the real main window rather than alone, so the tests also
// reach the company combo and the point-of-sale selector. One database serves the whole suite;
// SetUp puts its rows back before a test starts.
class SucursalPV : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // The application name belongs to the whole process, which is why TearDownTestSuite sets
        // KVL_PRUEBAS again for the suites that follow.
        QApplication::setApplicationName(QStringLiteral("KVL_PV"));
        Registra_Opciones_PV();
    }
    static void TearDownTestSuite()
    {
        QApplication::setApplicationName(QStringLiteral("KVL_PRUEBAS"));
        PruebaBD::TearDownTestSuite();
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        Asigna_Carpeta_Programa(carpeta.path());
        // The demo store as it was delivered: company 01, branch 01, its till on this computer.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM PV_PUNTO_VENTA_GAVETA; DELETE FROM PV_PUNTO_VENTA; DELETE FROM PV_PARAMETRO WHERE CODIGO_EMPRESA <> '01';"
            "UPDATE PV_PARAMETRO SET MONEDA_BASE = 'GTQ';"
            "INSERT INTO PV_MONEDA VALUES ('01', 'GTQ', 'Quetzales', 'Q', 1), ('01', 'USD', 'Dólares de los Estados Unidos', '$',"
            " 7.75) ON CONFLICT DO NOTHING;"
            "INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO) "
            " VALUES ('01', '01', 'A', 'Facturas serie A', 'A') ON CONFLICT DO NOTHING;"
            "INSERT INTO PV_PUNTO_VENTA VALUES ('01', '01', 'CAJA1', 'A', 'A', '%1', 'Administrador del sistema');"
            "INSERT INTO PV_PUNTO_VENTA_GAVETA VALUES ('01', '01', 'CAJA1', 'GTQ', 'Gaveta en quetzales', 500),"
            " ('01', '01', 'CAJA1', 'USD', 'Gaveta en dólares', 50);"
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA) "
            " VALUES ('%2', 'Cajero', 'de prueba', 1, 1, 1) ON CONFLICT DO NOTHING;"
            // The points of sale and their drawers are the system administrators' to keep.
            "GRANT kvl_administrador TO %2;")
                        .arg(Equipo(), bd->Usuario()));
        // Settings kept under these sections by one test would otherwise carry over into the next.
        for (const QString& seccion : {QStringLiteral("frmMenu"), QStringLiteral("selSUCURSAL_PV"),
                                       QStringLiteral("selSUCURSAL_PV-GAVETAS"), Seccion_Opciones_PV(),
                                       QStringLiteral(" Puntos de venta en sucursal (selSUCURSAL_PV)")})
            Borra_Configuracion(seccion);
    }
    void TearDown() override
    {
        // The global pointer is cleared before the window is deleted, so nothing reaches a
        // half-destroyed window through it. menu goes back to nullptr because this can run more
        // than once in a test: UnaFilaMalaRechazaTodaLaGrabacionYNoEscribeNada calls it by hand
        // for its cases, and the framework calls it again at the end. A test that opened no window
        // skips the block.
        if (menu) {
            Forma_Principal = nullptr;
            delete menu;
            menu = nullptr;
        }
        Asigna_Carpeta_Programa(QString());
        PruebaBD::TearDown();
    }

    static QString Equipo() { return Lee_Nombre_Equipo().toUpper(); }

    // KVL_PV's main window with the branch form opened from its option, the branch picked.
    void Abre()
    {
        menu = new frmMenu_PV;
        Forma_Principal = menu;
        menu->Primera_Activacion();
        menu->show();
        menu->activateWindow();
        // Key presses and focus depend on an active window, so the helper waits for that before it
        // opens the form.
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
        menu->Ejecuta_Opcion(QStringLiteral("B_SUCURSAL"));
        // The cast gives null both when no form is open under the option and when it is of another
        // type; the ASSERT then stops before forma is used.
        forma = qobject_cast<selSUCURSAL_PV*>(menu->Forma_Abierta(QStringLiteral("B_SUCURSAL")));
        ASSERT_NE(forma, nullptr);
        // Items are counted from 1, so this picks the first branch; an empty list is left without
        // a choice.
        if (forma->Registros->Total_Filas() > 0) forma->Registros->setCurrentItem(forma->Registros->Item(1));
    }
    void Modifica()
    {
        Alt('M');
        ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    }

    QString Puntos()
    {
        // One text stands for the whole table, with code, function, series, computer and person in
        // charge for a point, as in CJ2|F|A|CAJA-2|Luis Perez. The order by code keeps comparisons
        // stable, and no rows give an empty string.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '|' || TIPO_PUNTO_VENTA || '|' || rtrim(CODIGO_SERIE) || '|' "
            "|| NOMBRE_PC || '|' || RESPONSABLE_PUNTO_VENTA, ';' ORDER BY CODIGO_PUNTO_VENTA), '') FROM PV_PUNTO_VENTA"));
    }
    QString Gavetas()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_PUNTO_VENTA) || '|' || rtrim(CODIGO_MONEDA) || '|' || DESCRIPCION_CAJA || "
            "'|' || MONTO_INICIAL, ';' ORDER BY CODIGO_PUNTO_VENTA, CODIGO_MONEDA), '') FROM PV_PUNTO_VENTA_GAVETA"));
    }
    QString Demo() { return Demo_Puntos.arg(Equipo()); }

    template <typename T> T* Campo(const char* nombre) { return forma->findChild<T*>(QLatin1String(nombre)); }
    QString Punto_Mostrado() { return Campo<QLabel>("CODIGO_PUNTO_VENTA")->text(); }
    // Takes capital letters: Qt's key codes for A to Z are the character codes of the capitals, so
    // a lower-case letter would not give the same key.
    void Alt(char letra) { QTest::keyClick(forma, static_cast<Qt::Key>(letra), Qt::AltModifier); }
    QString Modo() { return forma->Mantenimiento->title(); }
    // A grid that takes the focus starts at its first cell: the user's click lands once it has it.
    static void Enfoca(Grid* grid)
    {
        // A grid that already has the focus keeps its active cell. For the others, processEvents
        // lets the move to the first cell happen now rather than after the click, where it would
        // undo the cell the test picked.
        if (grid->hasFocus()) return;
        grid->setFocus();
        QApplication::processEvents();
    }
    static void Pulsa(Grid* grid, int col, int fila)
    {
        Enfoca(grid);
        Pulsa_Celda(grid, col, fila);
    }
    void Escribe(Grid* grid, int col, int fila, const QString& texto)
    {
        Enfoca(grid);
        Escribe_Celda(grid, col, fila, texto);
    }
    void Elige(Grid* grid, int col, int fila, const QString& codigo)
    {
        Enfoca(grid);
        Elige_Celda(grid, col, fila, codigo, menu);
    }
    // Down on the last row opens a new one below it.
    void Fila_Nueva()
    {
        // A grid just read has one blank row at its end, so this is needed from the second new
        // point on.
        Pulsa_Celda(forma->PUNTO, 5, forma->PUNTO->MaxRows());
        QTest::keyClick(forma->PUNTO, Qt::Key_Down);
    }
    // A new point in a row; an empty value leaves its cell empty.
    void Llena_Punto(int fila, const QString& codigo, const QString& funcion, const QString& serie, const QString& pc,
                     const QString& responsable)
    {
        // The columns are code, function, series, computer and person in charge. Function and
        // series are chosen from the cell's list by their code, the rest is typed. The row must
        // already exist, and afterwards the drawer frame belongs to this point, so a test can go
        // straight on to its drawers.
        if (!codigo.isEmpty()) Escribe(forma->PUNTO, 1, fila, codigo);
        if (!funcion.isEmpty()) Elige(forma->PUNTO, 2, fila, funcion);
        if (!serie.isEmpty()) Elige(forma->PUNTO, 3, fila, serie);
        if (!pc.isEmpty()) Escribe(forma->PUNTO, 4, fila, pc);
        if (!responsable.isEmpty()) Escribe(forma->PUNTO, 5, fila, responsable);
    }

    QTemporaryDir carpeta;
    frmMenu_PV* menu = nullptr;
    // The form can close and be deleted on its own, as when the company has no base currency;
    // QPointer then turns null, which the last test checks.
    QPointer<selSUCURSAL_PV> forma;
};

TEST_F(SucursalPV, AbreEnConsultaConLosPuntosDeLaSucursalYLasGavetasDelPrimero)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Puntos de venta en sucursal (selSUCURSAL_PV)"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Only browsing and modifying: no Agregar, no Eliminar.
    QStringList botones;
    for (QAction* a : forma->Opciones->actions()) botones << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(botones, (QStringList{QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"),
                                    QStringLiteral("Ultimo"), QStringLiteral("|"), QStringLiteral("Modificar"),
                                    QStringLiteral("Consultar"), QStringLiteral("|"), QStringLiteral("Salir")}));
    for (const char* campo : {"CODIGO_SUCURSAL", "NOMBRE_SUCURSAL"}) {
        // The label is found as lbl plus the field's name, for example lblCODIGO_SUCURSAL, and its
        // buddy must be that same field.
        auto* etiqueta = Campo<QLabel>(QByteArray(QByteArray("lbl") + campo).constData());
        ASSERT_NE(etiqueta, nullptr) << campo;
        EXPECT_EQ(etiqueta->buddy(), Campo<QWidget>(campo));
        EXPECT_FALSE(Campo<QWidget>(campo)->isEnabled()) << campo;
    }
    EXPECT_EQ(Campo<QLineEdit>("CODIGO_SUCURSAL")->text().trimmed(), QStringLiteral("01"));
    EXPECT_EQ(Campo<QPlainTextEdit>("NOMBRE_SUCURSAL")->toPlainText(), QStringLiteral("Tienda Central"));
    EXPECT_EQ(Textos_Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("CAJA1"), QString()}));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(2, 1), QStringLiteral("A: Ambos"));
    EXPECT_EQ(forma->PUNTO->Lista_Combo(3, 1), QStringList{QStringLiteral("A: Facturas serie A")});
    EXPECT_TRUE(forma->PUNTO->Bloqueada(5, 1));
    EXPECT_FALSE(forma->Botones->isEnabled());
    // The drawers of CAJA1, locked, its currencies first and ticked.
    EXPECT_FALSE(forma->frmGAVETA->isHidden());
    EXPECT_EQ(forma->frmGAVETA->title(), QStringLiteral("Gavetas en punto : "));
    EXPECT_EQ(Punto_Mostrado(), QStringLiteral("CAJA1"));
    EXPECT_EQ(Textos_Columna(forma->GAVETA, 2),
              (QStringList{QStringLiteral("GTQ: Quetzales"), QStringLiteral("USD: Dólares de los Estados Unidos")}));
    EXPECT_EQ(Textos_Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(Textos_Columna(forma->GAVETA, 4), (QStringList{QStringLiteral("500.00"), QStringLiteral("50.00")}));
    EXPECT_TRUE(forma->GAVETA->Bloqueada(3, 1));
    // Nothing is saved from query mode.
    Alt('R');
    EXPECT_EQ(Puntos(), Demo());
    // Every command and both grids in sight.
    for (QWidget* w : {static_cast<QWidget*>(forma->PUNTO), static_cast<QWidget*>(forma->frmGAVETA),
                       static_cast<QWidget*>(forma->Botones)}) {
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        // The control's corner is translated into the coordinates of Mantenimiento, and its whole
        // rectangle must fit there; isVisible would also be true for a control cut off at the
        // edge.
        EXPECT_TRUE(forma->Mantenimiento->rect().contains(QRect(w->mapTo(forma->Mantenimiento, QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
    }
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
}

TEST_F(SucursalPV, AgregaModificaYEliminaUnPuntoConSusGavetas)
{
    Abre();
    Modifica();
    EXPECT_FALSE(forma->PUNTO->Bloqueada(5, 1));
    // The currency column stays locked while modifying: the grid lists the currencies itself, and
    // the user ticks those that get a drawer.
    EXPECT_TRUE(forma->GAVETA->Bloqueada(2, 1));
    // A new till that invoices: its drawer frame proposes the base currency.
    Llena_Punto(2, QStringLiteral("cj2"), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("caja-2"),
                QStringLiteral("Luis Perez"));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(1, 2), QStringLiteral("CJ2"));
    EXPECT_EQ(forma->PUNTO->Celda_Texto(4, 2), QStringLiteral("CAJA-2"));
    EXPECT_EQ(Punto_Mostrado(), QStringLiteral("CJ2"));
    // The frame has moved on to CJ2, which has no stored drawers: GTQ, the base currency, is
    // ticked as a proposal and USD is not.
    EXPECT_EQ(Textos_Columna(forma->GAVETA, 1), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(Textos_Columna(forma->GAVETA, 3), (QStringList{QString(), QString()}));
    Escribe(forma->GAVETA, 3, 1, QStringLiteral("Caja dos"));
    Escribe(forma->GAVETA, 4, 1, QStringLiteral("75"));
    // One save writes the new point and its ticked drawer; 75 is stored as 75.00, and the unticked
    // USD gets no row.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), Demo() + QStringLiteral(";CJ2|F|A|CAJA-2|Luis Perez"));
    EXPECT_EQ(Gavetas(), Demo_Gavetas + QStringLiteral(";CJ2|GTQ|Caja dos|75.00"));
    // Read back: still modifying, the points as stored and one empty row.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Textos_Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("CAJA1"), QStringLiteral("CJ2"), QString()}));

    // CAJA1 changes hands and gives up its dollar drawer.
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Ana"));
    EXPECT_EQ(Punto_Mostrado(), QStringLiteral("CAJA1"));
    Pulsa_Celda(forma->GAVETA, 1, 2);
    EXPECT_EQ(forma->GAVETA->Valor_Casilla(1, 2), 0);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("CAJA1|A|A|%1|Ana;CJ2|F|A|CAJA-2|Luis Perez").arg(Equipo()));
    EXPECT_EQ(Gavetas(), QStringLiteral("CAJA1|GTQ|Gaveta en quetzales|500.00;CJ2|GTQ|Caja dos|75.00"));

    // Shift+Del on CJ2: after a Yes the point and its drawers go at once.
    Pulsa(forma->PUNTO, 5, 2);
    EXPECT_EQ(Punto_Mostrado(), QStringLiteral("CJ2"));
    dialogos.Responde(Boton_No);
    QTest::keyClick(forma->PUNTO, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: CJ2?")});
    EXPECT_EQ(Textos_Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("CAJA1"), QStringLiteral("CJ2"), QString()}));
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->PUNTO, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el punto de venta: CJ2?")});
    // The grid loses the point but not a row: there are still three, two of them now blank.
    EXPECT_EQ(Textos_Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("CAJA1"), QString(), QString()}));
    EXPECT_EQ(Puntos(), QStringLiteral("CAJA1|A|A|%1|Ana").arg(Equipo()));
    EXPECT_EQ(Gavetas(), QStringLiteral("CAJA1|GTQ|Gaveta en quetzales|500.00"));
}

TEST_F(SucursalPV, UnPuntoDePedidosNoGuardaGavetas)
{
    Abre();
    Modifica();
    Pulsa(forma->PUNTO, 5, 1);
    // No keeps the function and the drawers.
    dialogos.Responde(Boton_No);
    Elige(forma->PUNTO, 2, 1, QStringLiteral("P"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Gavetas});
    EXPECT_EQ(forma->PUNTO->Celda_Texto(2, 1), QStringLiteral("A: Ambos"));
    EXPECT_EQ(Gavetas(), Demo_Gavetas);
    // Yes deletes them at once and hides the frame; the point is saved orders-only.
    dialogos.Responde(Boton_Si);
    Elige(forma->PUNTO, 2, 1, QStringLiteral("P"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta_Gavetas});
    EXPECT_TRUE(forma->frmGAVETA->isHidden());
    EXPECT_EQ(Gavetas(), QString());
    // A new orders-only point: no drawer frame, no drawers.
    Llena_Punto(2, QStringLiteral("P2"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("OTRA"),
                QStringLiteral("Pedidos"));
    EXPECT_TRUE(forma->frmGAVETA->isHidden());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_EQ(Puntos(), QStringLiteral("CAJA1|P|A|%1|Administrador del sistema;P2|P|A|OTRA|Pedidos").arg(Equipo()));
    EXPECT_EQ(Gavetas(), QString());
    EXPECT_TRUE(forma->frmGAVETA->isHidden());

    // Whatever program writes, an orders-only point takes no drawer, and loses those it had.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT PV_Graba_Gaveta('01', '01', 'P2', 'GTQ', 'Caja', 1);")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El punto de venta P2 solo toma pedidos, no puede tener gavetas")});
    // Direct writes turn P2 into an invoicing point with a drawer. Saving it again as P through
    // the procedure then has to delete that drawer.
    bd->Ejecuta(QStringLiteral("UPDATE PV_PUNTO_VENTA SET TIPO_PUNTO_VENTA = 'F' WHERE CODIGO_PUNTO_VENTA = 'P2';"
                               "INSERT INTO PV_PUNTO_VENTA_GAVETA VALUES ('01', '01', 'P2', 'GTQ', 'Caja', 1);"));
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral(
        "SELECT PV_Graba_Punto_Venta('01', '01', 'P2', 'P', 'A', 'OTRA', 'Pedidos');")));
    EXPECT_EQ(Gavetas(), QString());
}

// One bad thing in the save, after a good change to CAJA1 and a good new point: nothing is written.
TEST_F(SucursalPV, UnaFilaMalaRechazaTodaLaGrabacionYNoEscribeNada)
{
    // estropea runs after all the good input and just before the save, so the save has one reason
    // to fail. The first four cases change a cell; the last two delete a row the open form still
    // counts on, as another session could.
    struct Caso {
        const char* nombre;
        std::function<void()> estropea;
        const char* mensaje;
    };
    // Row 1 of GAVETA is the GTQ drawer of C2, the point typed last, not the one of CAJA1. A
    // computer name made of blanks counts as empty.
    const std::vector<Caso> casos = {
        {"sin responsable", [this] { forma->PUNTO->Asigna_Texto(5, 2, QString()); },
         "No puede dejar de ingresar valor en: RESPONSABLE"},
        {"sin PC", [this] { forma->PUNTO->Asigna_Texto(4, 2, QStringLiteral("  ")); },
         "No puede dejar de ingresar valor en: PC ASIGNADA"},
        {"gaveta sin monto", [this] { forma->GAVETA->Asigna_Texto(4, 1, QString()); },
         "No puede dejar de ingresar valor en: MONTO INICIO DIA"},
        {"monto negativo", [this] { forma->GAVETA->Asigna_Texto(4, 1, QStringLiteral("-5")); },
         "El monto inicial de la gaveta en GTQ no puede ser negativo ni quedar vacío"},
        {"serie borrada por otra sesión",
         [] { bd->Ejecuta(QStringLiteral("DELETE FROM PV_SERIE_CORRELATIVO; DELETE FROM PV_SERIE;")); },
         "La serie A no existe en la sucursal 01"},
        {"moneda borrada por otra sesión", [] { bd->Ejecuta(QStringLiteral("DELETE FROM PV_MONEDA WHERE CODIGO_MONEDA = 'GTQ'")); },
         "La moneda GTQ no existe"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Gives the case a new window and the starting rows, including the series or currency that
        // the case before may have deleted. TearDown goes first so that the old window is gone
        // before its rows are replaced.
        TearDown();
        SetUp();
        Abre();
        Modifica();
        Escribe(forma->PUNTO, 5, 1, QStringLiteral("Otro responsable"));
        Llena_Punto(2, QStringLiteral("C2"), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("CAJA2"),
                    QStringLiteral("Luis"));
        Escribe(forma->GAVETA, 3, 1, QStringLiteral("Caja dos"));
        Escribe(forma->GAVETA, 4, 1, QStringLiteral("10"));
        // Taken after the typing but before the damage and the save: the typed values are not in
        // the tables yet, so equality afterwards shows that even the good change to CAJA1 was not
        // written.
        const QString puntos_antes = Puntos(), gavetas_antes = Gavetas();
        caso.estropea();
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
        EXPECT_EQ(Puntos(), puntos_antes);
        EXPECT_EQ(Gavetas(), gavetas_antes);
        // The form keeps what the user typed, still modifying.
        EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
        EXPECT_EQ(forma->PUNTO->Celda_Texto(5, 1), QStringLiteral("Otro responsable"));
        EXPECT_EQ(forma->PUNTO->Celda_Texto(1, 2), QStringLiteral("C2"));
    }
}

TEST_F(SucursalPV, LosProcedimientosRechazanLoQueNingunaFormaDebeEscribir)
{
    struct Caso {
        const char* sql;
        const char* mensaje;
    };
    // Every call breaks one rule. NaN is a legal numeric value in PostgreSQL and is not below
    // zero, so it needs a refusal of its own. 100000000000000 has 15 digits, which makes it the
    // smallest whole number over the limit of 14.
    const Caso casos[] = {
        {"PV_Graba_Punto_Venta('01', '01', 'C9', 'X', 'A', 'PC', 'Ana')",
         "La función del punto de venta C9 debe ser P (pedidos), F (facturación) o A (ambos)"},
        {"PV_Graba_Punto_Venta('01', '01', 'C9', 'F', 'Q', 'PC', 'Ana')", "La serie Q no existe en la sucursal 01"},
        {"PV_Graba_Punto_Venta('01', '01', 'C9', 'F', 'A', 'PC', ' ')",
         "Debe ingresar el responsable del punto de venta C9"},
        {"PV_Graba_Punto_Venta('01', '01', ' ', 'F', 'A', 'PC', 'Ana')", "Debe ingresar el código del punto de venta"},
        {"PV_Graba_Punto_Venta('01', '09', 'C9', 'F', 'A', 'PC', 'Ana')",
         "La sucursal 09 no es la de la empresa 01 en esta tienda"},
        {"PV_Graba_Punto_Venta('99', '01', 'C9', 'F', 'A', 'PC', 'Ana')", "La empresa 99 no existe"},
        {"PV_Graba_Gaveta('01', '01', 'CAJA1', 'GTQ', 'Otra', 1)",
         "Ya existe un registro con el identificador que desea agregar"},
        {"PV_Graba_Gaveta('01', '01', 'CAJA1', 'EUR', 'Euros', 1)", "La moneda EUR no existe"},
        {"PV_Graba_Gaveta('01', '01', 'CAJA9', 'GTQ', 'Caja', 1)", "El punto de venta CAJA9 no existe en la sucursal 01"},
        {"PV_Graba_Gaveta('01', '01', 'CAJA1', 'GTQ', 'Caja', 'NaN')",
         "El monto inicial de la gaveta en GTQ no es un número válido"},
        {"PV_Graba_Gaveta('01', '01', 'CAJA1', 'GTQ', 'Caja', 100000000000000)",
         "El monto inicial de la gaveta en GTQ tiene más de 14 dígitos enteros"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + QString::fromUtf8(caso.sql) + QLatin1Char(';')));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
    }
    // Compared once after all the refused calls, so a row left by any of them would show here.
    EXPECT_EQ(Puntos(), Demo());
    EXPECT_EQ(Gavetas(), Demo_Gavetas);
    // The computer's name is kept in capitals, as the main window looks it up.
    EXPECT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT PV_Graba_Punto_Venta('01', '01', 'c9', 'F', 'a', ' caja-9 ', 'Ana');")));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_PC || '|' || CODIGO_SERIE FROM PV_PUNTO_VENTA WHERE CODIGO_PUNTO_VENTA = 'C9'")),
              QStringLiteral("CAJA-9|A"));
    // A login that is no store user writes nothing.
    const QString otro = bd->Crea_Login(QStringLiteral("ajeno"), false);
    // A separate connection is needed because the test's own login was given the administrator
    // role in SetUp. On this one the failure comes back in error instead of as a dialog.
    Sesion sesion(bd->Nombre(), otro, bd->Clave());
    QString error;
    EXPECT_FALSE(sesion.Ejecuta(QStringLiteral("SELECT PV_Graba_Punto_Venta('01', '01', 'C8', 'P', 'A', 'PC', 'Ana')"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para administrar los puntos de venta"))) << error.toStdString();
}

TEST_F(SucursalPV, ElSelectorDeLaVentanaPrincipalOfreceElPuntoNuevoDeEstaComputadora)
{
    Abre();
    const auto entradas = [this] {
        QStringList r;
        for (int i = 0; i < menu->PUNTO_VENTA()->count(); ++i) r << menu->PUNTO_VENTA()->itemText(i);
        return r;
    };
    EXPECT_EQ(entradas(), QStringList{QStringLiteral("CAJA1: Administrador del sistema")});
    Modifica();
    // The name goes in as lower case and still has to match this computer: it is stored in
    // capitals, and C7 must appear in the selector at the end.
    Llena_Punto(2, QStringLiteral("C7"), QStringLiteral("P"), QStringLiteral("A"), Lee_Nombre_Equipo().toLower(),
                QStringLiteral("Rosa"));
    // C7 has used up the blank row, so a third one is opened before C8 is typed.
    Fila_Nueva();
    Llena_Punto(3, QStringLiteral("C8"), QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("OTRA"),
                QStringLiteral("Lejos"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // The selector follows at its next filling, with the points registered to this computer only.
    EXPECT_EQ(entradas(), QStringList{QStringLiteral("CAJA1: Administrador del sistema")});
    // Filling the selector again brings in C7 and leaves out C8, whose computer is OTRA. Codes are
    // padded to five characters, hence the three blanks after C7, and C7 sorts before CAJA1.
    menu->Activacion();
    EXPECT_EQ(entradas(), (QStringList{QStringLiteral("C7   : Rosa"), QStringLiteral("CAJA1: Administrador del sistema")}));
}

TEST_F(SucursalPV, LaFormaSigueALaEmpresaYSinMonedaBaseSeCierra)
{
    // Company 02 has GTQ as its base currency and 03 has NULL, the difference the end of the test
    // depends on. D1 is the one point of 02, while 01 keeps CAJA1.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,"
        " DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
        " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, MONEDA_BASE, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES"
        " ('02', 'Segunda, S.A.', '2', 'S2', 'Tienda dos', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 100, 'N'),"
        " ('03', 'Tercera, S.A.', '3', 'S3', 'Tienda tres', 'D', 'T', 12, 'S', 'S', 'N', 'S', 'UNI', NULL, 100, 'N');"
        "INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO)"
        " VALUES ('02', 'S2', 'B', 'Serie de la segunda', 'A') ON CONFLICT DO NOTHING;"
        "INSERT INTO PV_PUNTO_VENTA VALUES ('02', 'S2', 'D1', 'P', 'B', 'OTRA', 'De la segunda');"));
    Abre();
    Modifica();
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Sin grabar"));
    // Index 1 is company 02. The change goes through the window's own combo while a cell of
    // company 01 has been typed in but not saved.
    menu->EMPRESA->setCurrentIndex(1);
    // The second company's branch and points, in query mode: what was typed for the first is gone.
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Campo<QLineEdit>("CODIGO_SUCURSAL")->text().trimmed(), QStringLiteral("S2"));
    EXPECT_EQ(Textos_Columna(forma->PUNTO, 1), (QStringList{QStringLiteral("D1"), QString()}));
    Modifica();
    Escribe(forma->PUNTO, 5, 1, QStringLiteral("Cambiado"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // Company 01 still has its original person in charge, so neither the text typed before the
    // change nor the save made for 02 reached it.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_EMPRESA || RESPONSABLE_PUNTO_VENTA, ',' ORDER BY CODIGO_EMPRESA || RESPONSABLE_PUNTO_VENTA) FROM PV_PUNTO_VENTA")),
              QStringLiteral("01Administrador del sistema,02Cambiado"));
    // A company without base currency cannot keep it open.
    ASSERT_EQ(menu->EMPRESA->count(), 3);
    menu->EMPRESA->setCurrentIndex(2);
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("03"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Sin_Moneda_Base});
    // Pending events are run before the pointer is checked, so that a deletion left to the event
    // loop has taken place.
    QApplication::processEvents();
    EXPECT_TRUE(forma.isNull());
    // Nor open it.
    menu->Ejecuta_Opcion(QStringLiteral("B_SUCURSAL"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Sin_Moneda_Base});
    QApplication::processEvents();
    EXPECT_EQ(menu->Forma_Abierta(QStringLiteral("B_SUCURSAL")), nullptr);
}

}  // namespace
