// The store parameters form opened from KVL_PV's main window on a real store database: the first
// company of a new store, the rows of the selected company only, the required fields, the
// counters, the synchronised store, and both rows saved together or not at all.
#include "frame/db/Conexion.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/Opciones_PV.h"
#include "pos/frmMenu.h"
#include "pos/manPARAM_PV.h"
#include "tests/support/PruebaCatalogo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

using KVL_PV::frmMenu_PV;

namespace {

// Drives the parameters form through the widgets of a real main window and judges each save by
// reading the database back as text. The fixture puts the tables and stored settings back before a
// test. The test then opens the menu, and the form through the menu, fills boxes and lists and
// presses Alt+R. Accepted saves are checked with Fila and Contadores, refused ones by comparing
// Huella from before and after. The menu is opened on demand, so rows or options that the window
// must see at the start have to be changed first.
const char* const Fila_Parametro =
    "SELECT concat_ws('/', rtrim(CODIGO_EMPRESA), NOMBRE_EMPRESA, NIT_EMPRESA, rtrim(CODIGO_SUCURSAL), NOMBRE_SUCURSAL,"
    " DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, rtrim(UNIDAD_MEDIDA_ST), coalesce(rtrim(MONEDA_BASE), 'Null'), coalesce(rtrim(MONEDA_DOLAR), 'Null'),"
    " PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = '%1'";

// Holds the main window beside the form pointer it inherits. The database is shared by the whole
// suite, so a test may leave rows changed but has to undo changes to the tables themselves.
class ParametrosTienda : public PruebaCatalogo<manPARAM_PV> {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        QApplication::setApplicationName(QStringLiteral("KVL_PV"));
        Registra_Opciones_PV();
    }
    static void TearDownTestSuite()
    {
        // The application name belongs to the whole process, so it is put back for the suites that
        // run after this one.
        QApplication::setApplicationName(QStringLiteral("KVL_PRUEBAS"));
        PruebaBD::TearDownTestSuite();
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The demo company and a second one with currencies of its own; the login is a store user.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM PV_PARAMETRO; DELETE FROM PV_PARAMETRO_LOCAL; DELETE FROM PV_MONEDA;"
            "INSERT INTO PV_PARAMETRO VALUES ('01', 'Comercial Demostración, S.A.', '1234567-8', '01', 'Tienda Central',"
            " '6a. Avenida 10-25, Zona 1', '2230-4501', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 'USD', 100, 'N'),"
            " ('02', 'Segunda, S.A.', '22', 'S2', 'Tienda dos', 'Calle 2', '2222', 5, 'N', 'B', 'S', 'N', 'CAJ', 'EUR', NULL, 50, 'S');"
            "INSERT INTO PV_PARAMETRO_LOCAL VALUES ('01', 0, 0), ('02', 7, 40);"
            "INSERT INTO PV_MONEDA VALUES ('01', 'GTQ', 'Quetzales', 'Q', 1), ('01', 'USD', 'Dólares de los Estados Unidos', '$', 7.75),"
            " ('02', 'EUR', 'Euros', 'E', 9), ('02', 'MXN', 'Pesos', 'P', 0.4);"
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'N', 'A')"
            " ON CONFLICT DO NOTHING;"
            // The parameters and the document counters are the system administrators' to keep.
            "GRANT kvl_administrador TO %1;")
                        .arg(bd->Usuario()));
        // Stored options outlive the window that used them. Without this, an SNC switched on by
        // one test could lock the company tabs in the next.
        Borra_Configuracion(Seccion_Opciones_PV());
        Borra_Configuracion(QStringLiteral("Parámetros generales  (manPARAM_PV)"));
    }
    // The global pointer is cleared before the window is destroyed, so nothing that runs during
    // the destruction finds a half-destroyed main form through it. A test that never opened the
    // menu deletes a null pointer, which does nothing.
    void TearDown() override
    {
        Forma_Principal = nullptr;
        delete menu;
        PruebaCatalogo::TearDown();
    }
    // Forma_Principal is set before the window is shown, and the first activation is called
    // directly instead of waiting for the desktop to activate the window. The fixed size is what
    // the geometry checks on the form are measured against.
    void Abre_Menu()
    {
        menu = new frmMenu_PV;
        Forma_Principal = menu;
        menu->resize(1024, 768);
        menu->show();
        menu->Primera_Activacion();
        QApplication::processEvents();
    }
    // Opens the menu only if the test has not done so already, so a test can pick a company first.
    // The form is reached through its menu option, as a user reaches it.
    void Abre_Forma()
    {
        if (!menu) Abre_Menu();
        menu->Ejecuta_Opcion(QStringLiteral("B_PARAMETRO"));
        QApplication::processEvents();
        // The cast gives null both when the option opened nothing and when it opened another class
        // of form; the assertion catches either.
        forma = qobject_cast<manPARAM_PV*>(menu->Forma_Abierta(QStringLiteral("B_PARAMETRO")));
        ASSERT_NE(forma, nullptr);
    }
    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    // List entries read "code: text", so the colon is part of the search. "S:" finds "S: SI
    // incluye IVA" but not an entry whose longer code merely begins with S. A code that is not
    // listed gives -1 and fails here instead of clearing the selection.
    static void Elige(QComboBox* combo, const char* codigo)
    {
        const int i = combo->findText(QLatin1String(codigo) + QLatin1Char(':'), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << codigo;
        combo->setCurrentIndex(i);
    }
    // concat_ws skips NULL arguments, so the query spells a missing currency as 'Null'. Otherwise
    // company 02, which has no MONEDA_DOLAR, would read EUR/50.000 and the loss would be hard to
    // see. The rtrim calls drop the padding of fixed-width codes.
    static QString Fila(const char* empresa) { return bd->Valor(QString::fromLatin1(Fila_Parametro).arg(QLatin1String(empresa))); }
    static QString Contadores(const char* empresa)
    {
        return bd->Valor(QStringLiteral("SELECT ULTIMO_VALE || '/' || ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = '%1'")
                             .arg(QLatin1String(empresa)));
    }
    // Returns the entries in the order shown. The code is padded to five places before the colon,
    // so N5 reads "N5   : Nueva, S.A.".
    QStringList Empresas()
    {
        QStringList r;
        for (int i = 0; i < menu->EMPRESA->count(); ++i) r << menu->EMPRESA->itemText(i);
        return r;
    }
    QStringList Entradas(QComboBox* combo)
    {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        return r;
    }

    // Null until Abre_Menu runs. GoogleTest builds a new fixture object for each test, so no
    // window is carried over.
    frmMenu_PV* menu = nullptr;
};

// Starts with no company at all, checks the look and the empty state of the form, then enters a
// company and expects it in both tables and in the main window without reopening anything.
TEST_F(ParametrosTienda, UnaTiendaNuevaGrabaSuPrimeraEmpresaYElMenuLaMuestra)
{
    // Has to come before the menu is opened, because the window fills its company list then; the
    // assertion on the count confirms it.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_PARAMETRO; DELETE FROM PV_PARAMETRO_LOCAL; DELETE FROM PV_MONEDA;"));
    Abre_Menu();
    ASSERT_EQ(menu->EMPRESA->count(), 0);
    Abre_Forma();

    // What the form is: caption, tabs, captions that name their fields, help pictures, buttons in sight.
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Parámetros generales  (manPARAM_PV)"));
    EXPECT_EQ(forma->Modo_Forma, 3);
    QStringList pestanas;
    for (int i = 0; i < forma->PARAM->count(); ++i) pestanas << forma->PARAM->tabText(i);
    EXPECT_EQ(pestanas, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Sucursal"), QStringLiteral("Sistema"),
                                     QStringLiteral("Documentos")}));
    EXPECT_EQ(Campo<QGroupBox>("frmLOCAL")->title(), QStringLiteral("Información para documentos"));
    Comprueba_Etiquetas({
        {"CODIGO_EMPRESA", "Código :"},
        {"NOMBRE_EMPRESA", "Nombre comercial :"},
        {"NIT_EMPRESA", "N.I.T. :"},
        {"CODIGO_SUCURSAL", "Código :"},
        {"NOMBRE_SUCURSAL", "Nombre sucursal :"},
        {"DIRECCION_SUCURSAL", "Dirección :"},
        {"TELEFONO_SUCURSAL", "Teléfono(s) :"},
        {"PORCENTAJE_IMPUESTO", "% IVA :"},
        {"IVA_EN_PRECIO", "IVA en precio :"},
        {"CODIGO_UTILIZA", "Código de producto a utilizar :"},
        {"CANT_BASE_DE_PRECIO", "Nivel de precio en función de :"},
        {"DEDUCE_PRECIO_UM", "Deduce precios en UM :"},
        {"UNIDAD_MEDIDA_ST", "Código para STOCK :"},
        {"MONEDA_BASE", "Moneda base del sistema :"},
        {"MONEDA_DOLAR", "Moneda de comparación :"},
        {"PORCENTAJE_DEVOLUCION", "% a reconocer devolución :"},
        {"DATOS_TC_OPCIONAL", "Información en pagos con tarjeta crédito :"},
        {"ULTIMO_VALE", "Ultimo No. de vale :"},
        {"ULTIMO_RECIBO", "Ultimo No. de recibo caja :"},
    });
    // The help pictures share the object name Tip, so they are collected by name and checked by
    // content, not by position.
    QStringList ayudas;
    for (QLabel* tip : forma->findChildren<QLabel*>(QStringLiteral("Tip"))) ayudas << tip->toolTip();
    EXPECT_EQ(ayudas.size(), 3);
    EXPECT_TRUE(ayudas.contains(QStringLiteral("Debe ingresar un valor entero, ejemplo: IVA = 12.000")));
    // A toolbar hides the buttons that do not fit, so visibility is checked as well as position.
    // Each button's corner is mapped to the form's coordinates before the rectangles are compared.
    for (QAction* a : forma->Botones->actions()) {
        QWidget* boton = forma->Botones->widgetForAction(a);
        ASSERT_NE(boton, nullptr);
        EXPECT_TRUE(boton->isVisible()) << a->text().toStdString();
        EXPECT_TRUE(forma->rect().contains(QRect(boton->mapTo(forma, QPoint(0, 0)), boton->size())));
    }
    // The form's parent is its MDI subwindow, whose geometry is in viewport coordinates, so this
    // says that the whole frame fits without scrolling.
    EXPECT_TRUE(menu->Area->viewport()->rect().contains(forma->parentWidget()->geometry()));

    // Nothing to show: empty fields, no currencies, the code typed here.
    EXPECT_EQ(forma->Empresa(), QString());
    EXPECT_TRUE(Caja("CODIGO_EMPRESA")->hasFocus());
    EXPECT_FALSE(Caja("CODIGO_EMPRESA")->isReadOnly());
    for (const char* campo : {"CODIGO_EMPRESA", "NOMBRE_EMPRESA", "PORCENTAJE_IMPUESTO", "ULTIMO_VALE", "ULTIMO_RECIBO"})
        EXPECT_EQ(Caja(campo)->text(), QString()) << campo;
    // The one box that does not start empty: the refund percentage is proposed as 100.000 even
    // without a row, and it is saved that way below.
    EXPECT_EQ(Caja("PORCENTAJE_DEVOLUCION")->text(), QStringLiteral("100.000"));
    EXPECT_EQ(Lista("MONEDA_BASE")->count(), 0);
    EXPECT_EQ(Entradas(Lista("IVA_EN_PRECIO")), (QStringList{QStringLiteral("S: SI incluye IVA"), QStringLiteral("N: NO incluye IVA")}));
    // Both choices are listed but none is preselected, so the user has to decide.
    EXPECT_EQ(Lista("IVA_EN_PRECIO")->currentIndex(), -1);

    // Sent as key presses in lower case, since setText would bypass the handling of typed keys.
    // The saved code is expected in capitals, as N5.
    QTest::keyClicks(Caja("CODIGO_EMPRESA"), QStringLiteral("n5"));
    Caja("NOMBRE_EMPRESA")->setText(QStringLiteral("Nueva, S.A."));
    Caja("NIT_EMPRESA")->setText(QStringLiteral("555-5"));
    Caja("CODIGO_SUCURSAL")->setText(QStringLiteral("T1"));
    Caja("NOMBRE_SUCURSAL")->setText(QStringLiteral("Tienda uno"));
    Caja("DIRECCION_SUCURSAL")->setText(QStringLiteral("Avenida 1"));
    Caja("TELEFONO_SUCURSAL")->setText(QStringLiteral("5555"));
    Caja("PORCENTAJE_IMPUESTO")->setText(QStringLiteral("12"));
    Elige(Lista("IVA_EN_PRECIO"), "S");
    Elige(Lista("CODIGO_UTILIZA"), "P");
    Elige(Lista("CANT_BASE_DE_PRECIO"), "N");
    Elige(Lista("DEDUCE_PRECIO_UM"), "S");
    Caja("UNIDAD_MEDIDA_ST")->setText(QStringLiteral("UNI"));
    Elige(Lista("DATOS_TC_OPCIONAL"), "N");
    Caja("ULTIMO_VALE")->setText(QStringLiteral("0"));
    // The thousands separator has to be accepted: "1,200" is stored as 1200.
    Caja("ULTIMO_RECIBO")->setText(QStringLiteral("1,200"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());

    // The typed 12 comes back as 12.000. Both currencies are Null because PV_MONEDA is empty and
    // there was nothing to choose, so neither of them is required.
    EXPECT_EQ(Fila("N5"), QStringLiteral("N5/Nueva, S.A./555-5/T1/Tienda uno/Avenida 1/5555/12.000/S/P/N/S/UNI/Null/Null/100.000/N"));
    EXPECT_EQ(Contadores("N5"), QStringLiteral("0/1200"));
    // The main window lists the new company at once, with its branch; the form keeps it.
    EXPECT_EQ(Empresas(), QStringList{QStringLiteral("N5   : Nueva, S.A.")});
    EXPECT_EQ(menu->ID_EMPRESA(), QStringLiteral("N5"));
    EXPECT_EQ(menu->ID_SUCURSAL(), QStringLiteral("T1"));
    EXPECT_EQ(forma->Empresa(), QStringLiteral("N5"));
    // Once the company exists its code is a key, and the form no longer lets it be typed over.
    EXPECT_TRUE(Caja("CODIGO_EMPRESA")->isReadOnly());
    EXPECT_TRUE(forma->isVisible());
}

// Works on company 02, the second in the list, so a read or a save that forgot the company would
// show up in the rows of 01.
TEST_F(ParametrosTienda, LeeYGrabaSoloLaEmpresaSeleccionadaYLaSigueCuandoCambia)
{
    Abre_Menu();
    menu->EMPRESA->setCurrentIndex(1);
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("02"));
    // Kept to prove, after both saves for company 02, that the row of company 01 is untouched.
    const QString primera = Fila("01");
    Abre_Forma();

    // The second company's rows, not the first row of the table; its currencies only.
    EXPECT_EQ(forma->Empresa(), QStringLiteral("02"));
    EXPECT_EQ(Caja("CODIGO_EMPRESA")->text(), QStringLiteral("02"));
    EXPECT_TRUE(Caja("CODIGO_EMPRESA")->isReadOnly());
    EXPECT_EQ(Caja("NOMBRE_EMPRESA")->text(), QStringLiteral("Segunda, S.A."));
    EXPECT_EQ(Caja("UNIDAD_MEDIDA_ST")->text(), QStringLiteral("CAJ"));
    EXPECT_EQ(Caja("PORCENTAJE_IMPUESTO")->text(), QStringLiteral("5.000"));
    EXPECT_EQ(Caja("PORCENTAJE_DEVOLUCION")->text(), QStringLiteral("50.000"));
    EXPECT_EQ(Lista("CODIGO_UTILIZA")->currentText(), QStringLiteral("B: Código de barras"));
    EXPECT_EQ(Entradas(Lista("MONEDA_BASE")), (QStringList{QStringLiteral("EUR: (E) - Euros"), QStringLiteral("MXN: (P) - Pesos")}));
    EXPECT_EQ(Lista("MONEDA_BASE")->currentText(), QStringLiteral("EUR: (E) - Euros"));
    // A NULL currency selects nothing; it must not fall back to the first entry.
    EXPECT_EQ(Lista("MONEDA_DOLAR")->currentIndex(), -1);
    EXPECT_EQ(Caja("ULTIMO_VALE")->text(), QStringLiteral("7"));
    EXPECT_EQ(Caja("ULTIMO_RECIBO")->text(), QStringLiteral("40"));

    // Meanwhile the till numbers two more receipts: the counter the user leaves alone keeps them.
    bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_RECIBO = 42 WHERE CODIGO_EMPRESA = '02'"));
    Caja("NOMBRE_EMPRESA")->setText(QStringLiteral("Segunda Renovada, S.A."));
    Caja("PORCENTAJE_IMPUESTO")->setText(QStringLiteral("12.5"));
    Elige(Lista("MONEDA_DOLAR"), "MXN");
    Elige(Lista("IVA_EN_PRECIO"), "S");
    Caja("ULTIMO_VALE")->setText(QStringLiteral("9"));
    Caja("NOMBRE_EMPRESA")->setFocus();
    // Return inside a box has to save just as Alt+R does.
    QTest::keyClick(Caja("NOMBRE_EMPRESA"), Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Fila("02"), QStringLiteral("02/Segunda Renovada, S.A./22/S2/Tienda dos/Calle 2/2222/12.500/S/B/S/N/CAJ/EUR/MXN/50.000/S"));
    // The vale box went from 7 to 9 and is written. The receipt box still shows 40, the value it
    // was loaded with, while the table already holds 42. Writing the box back would make the till
    // repeat receipt numbers 41 and 42.
    EXPECT_EQ(Contadores("02"), QStringLiteral("9/42"));
    EXPECT_EQ(Fila("01"), primera);
    EXPECT_EQ(Contadores("01"), QStringLiteral("0/0"));
    EXPECT_TRUE(Empresas().contains(QStringLiteral("02   : Segunda Renovada, S.A.")));

    // The refill puts the main window back on its first company, and the form follows it.
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("01"));
    EXPECT_EQ(forma->Empresa(), QStringLiteral("01"));
    EXPECT_EQ(Caja("CODIGO_EMPRESA")->text(), QStringLiteral("01"));
    EXPECT_EQ(Caja("NOMBRE_EMPRESA")->text(), QStringLiteral("Comercial Demostración, S.A."));
    EXPECT_EQ(Lista("MONEDA_BASE")->currentText(), QStringLiteral("GTQ: (Q) - Quetzales"));
    EXPECT_EQ(Lista("MONEDA_DOLAR")->currentText(), QStringLiteral("USD: ($) - Dólares de los Estados Unidos"));
    EXPECT_EQ(Caja("ULTIMO_RECIBO")->text(), QStringLiteral("0"));
    // And so it does when the user picks another company; its save is that company's.
    menu->EMPRESA->setCurrentIndex(1);
    // The new name shows that the row is read again when the company changes.
    EXPECT_EQ(Caja("NOMBRE_EMPRESA")->text(), QStringLiteral("Segunda Renovada, S.A."));
    Caja("ULTIMO_RECIBO")->setText(QStringLiteral("100"));
    Alt('R');
    // This time only the receipt was edited, so the vale stays at 9.
    EXPECT_EQ(Contadores("02"), QStringLiteral("9/100"));
    EXPECT_EQ(Contadores("01"), QStringLiteral("0/0"));
    EXPECT_EQ(Fila("01"), primera);
}

// Each case spoils one field of a complete company and saves from another tab. The save has to
// beep or show its message, bring the field's tab forward, put the focus in the field and write
// nothing.
TEST_F(ParametrosTienda, LoQueFaltaOSobraNoGrabaNada)
{
    struct Caso {
        const char* campo;
        // Index of the tab that holds the field, from 0 (Empresa) to 3 (Documentos).
        int pestana;
        std::function<void()> cambia;
        const char* mensaje;  // nullptr: only a beep
    };
    // These helpers return functions instead of acting at once, because the table of cases is
    // built before the form is open. The box is looked up only when the case runs.
    auto vacia = [this](const char* campo) { return [this, campo] { Caja(campo)->clear(); }; };
    auto texto = [this](const char* campo, const char* valor) {
        return [this, campo, valor] { Caja(campo)->setText(QString::fromUtf8(valor)); };
    };
    // The upper limit is the largest signed 32-bit integer; the case 2147483648 is one above it.
    const char* const vale = "El último número de vale debe ser un número entero entre 0 y 2147483647";
    const char* const recibo = "El último número de recibo de caja debe ser un número entero entre 0 y 2147483647";
    // A missing value only beeps, and three blanks count as missing. A value that is present but
    // unusable gets a message. "12a" and "1 or 1=1" begin with digits, so the whole text has to be
    // judged, not just its leading number.
    const Caso casos[] = {
        {"NIT_EMPRESA", 0, texto("NIT_EMPRESA", "   "), nullptr},
        {"NOMBRE_EMPRESA", 0, vacia("NOMBRE_EMPRESA"), nullptr},
        {"TELEFONO_SUCURSAL", 1, vacia("TELEFONO_SUCURSAL"), nullptr},
        {"PORCENTAJE_IMPUESTO", 2, vacia("PORCENTAJE_IMPUESTO"), nullptr},
        {"PORCENTAJE_DEVOLUCION", 2, texto("PORCENTAJE_DEVOLUCION", "0.000"), "Ingrese un valor mayor a CERO (0)"},
        {"CODIGO_UTILIZA", 2, [this] { Lista("CODIGO_UTILIZA")->setCurrentIndex(-1); }, nullptr},
        {"UNIDAD_MEDIDA_ST", 2, vacia("UNIDAD_MEDIDA_ST"), nullptr},
        {"ULTIMO_VALE", 3, vacia("ULTIMO_VALE"), nullptr},
        {"ULTIMO_RECIBO", 3, vacia("ULTIMO_RECIBO"), nullptr},
        {"ULTIMO_VALE", 3, texto("ULTIMO_VALE", "1.5"), vale},
        {"ULTIMO_VALE", 3, texto("ULTIMO_VALE", "-3"), vale},
        {"ULTIMO_RECIBO", 3, texto("ULTIMO_RECIBO", "12a"), recibo},
        {"ULTIMO_RECIBO", 3, texto("ULTIMO_RECIBO", "2147483648"), recibo},
        {"ULTIMO_RECIBO", 3, texto("ULTIMO_RECIBO", "1 or 1=1"), recibo},
    };
    Abre_Forma();
    // Taken once and never renewed, since no case may change the database.
    const QString huella = bd->Huella();
    for (const Caso& c : casos) {
        // Loads the saved values again. Otherwise the field spoiled by the previous case would
        // still be wrong and could be reported first.
        forma->Refresh_data();
        // Starts on a tab other than the field's own: 3 for fields on tab 0, and 0 for the rest.
        // Without this, the check on the current tab could pass though the save had not moved it.
        forma->PARAM->setCurrentIndex(c.pestana == 0 ? 3 : 0);
        c.cambia();
        Alt('R');
        EXPECT_EQ(dialogos.Toma_Textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.campo;
        EXPECT_EQ(forma->PARAM->currentIndex(), c.pestana) << c.campo;
        EXPECT_TRUE(Campo<QWidget>(c.campo)->hasFocus()) << c.campo;
        EXPECT_EQ(bd->Huella(), huella) << c.campo;
    }
}

// Makes each of the two writes fail in turn: first the parameters, on a duplicate key, then the
// counters, after the parameters have been accepted. Neither may leave a trace.
TEST_F(ParametrosTienda, LosDosRegistrosSeGrabanJuntosONinguno)
{
    // A new store whose first company another session enters meanwhile: the key refuses the second
    // entry, and the counters the store keeps for that code are not touched either.
    bd->Ejecuta(QStringLiteral("DELETE FROM PV_PARAMETRO"));
    Abre_Forma();
    // The form must be entering a new company before the other session's row arrives; otherwise
    // the save would not be an insertion.
    ASSERT_EQ(forma->Empresa(), QString());
    bd->Ejecuta(QStringLiteral("INSERT INTO PV_PARAMETRO VALUES ('02', 'Otra sesión', '1', 'S', 'S', 'D', 'T', 1, 'S', 'S', 'N', 'S', 'U',"
                               " NULL, NULL, 100, 'N')"));
    // Taken after the other session's insertion, so that row counts as part of the expected state.
    const QString huella = bd->Huella();
    // Every required box is filled, so the form has no reason of its own to refuse. The counters 5
    // and 5 differ from the 7 and 40 stored for company 02, so overwriting them would change the
    // fingerprint.
    const char* const campos[][2] = {{"CODIGO_EMPRESA", "02"}, {"NOMBRE_EMPRESA", "Mía"}, {"NIT_EMPRESA", "9"},
                                     {"CODIGO_SUCURSAL", "M"},  {"NOMBRE_SUCURSAL", "M"}, {"DIRECCION_SUCURSAL", "M"},
                                     {"TELEFONO_SUCURSAL", "M"}, {"PORCENTAJE_IMPUESTO", "12"}, {"UNIDAD_MEDIDA_ST", "U"},
                                     {"ULTIMO_VALE", "5"},      {"ULTIMO_RECIBO", "5"}};
    for (const auto& [campo, valor] : campos) Caja(campo)->setText(QString::fromUtf8(valor));
    for (const char* lista : {"IVA_EN_PRECIO", "CODIGO_UTILIZA", "CANT_BASE_DE_PRECIO", "DEDUCE_PRECIO_UM", "DATOS_TC_OPCIONAL"})
        Lista(lista)->setCurrentIndex(0);
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(bd->Huella(), huella);
    // After the refusal the form is still entering a company; it does not adopt the row that
    // blocked it.
    EXPECT_EQ(forma->Empresa(), QString());

    // The parameters go through and the counters fail: the parameters are undone with them.
    menu->Activacion();
    // Activating the main window makes it read the other session's company, so the next save is a
    // change to an existing row.
    ASSERT_EQ(forma->Empresa(), QStringLiteral("02"));
    // NOT VALID skips the check of the rows already stored, but PostgreSQL still applies the
    // constraint to later inserts and updates.
    bd->Ejecuta(QStringLiteral("ALTER TABLE PV_PARAMETRO_LOCAL ADD CONSTRAINT PRUEBA_TOPE CHECK (ULTIMO_VALE < 1000) NOT VALID"));
    const QString antes = bd->Huella();
    Caja("NOMBRE_EMPRESA")->setText(QStringLiteral("Cambiada"));
    // 5000 is within the range the form accepts, so the refusal comes from the database, at the
    // counters. The changed name gives the parameters row something to undo.
    Caja("ULTIMO_VALE")->setText(QStringLiteral("5000"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(bd->Huella(), antes);
    // SetUp restores rows, not table definitions, so the constraint would stay for the tests that
    // follow.
    bd->Ejecuta(QStringLiteral("ALTER TABLE PV_PARAMETRO_LOCAL DROP CONSTRAINT PRUEBA_TOPE"));
}

// With SNC on, the form may change only the two counters; the rest of the company is for display.
TEST_F(ParametrosTienda, EnUnaTiendaSincronizadaSoloSeEditanYGrabanLosContadores)
{
    Guarda_Opcion_PV(Opcion_PV::SNC, true);
    Abre_Forma();
    for (int pestana = 0; pestana < 4; ++pestana) {
        forma->PARAM->setCurrentIndex(pestana);
        int habilitados = 0;
        // Each enabled frame adds one. The total must be 0 on the first three tabs and 1 on the
        // last, and the check on frmLOCAL tells which frame that is.
        for (const char* marco : {"frmEMPRESA", "frmSUCURSAL", "frmGENERAL", "frmLOCAL"}) habilitados += Campo<QGroupBox>(marco)->isEnabled();
        EXPECT_EQ(habilitados, pestana == 3 ? 1 : 0) << pestana;
        EXPECT_EQ(Campo<QGroupBox>("frmLOCAL")->isEnabled(), pestana == 3);
    }
    // The loop ended on the documents tab, whose first usable box takes the focus.
    EXPECT_TRUE(Caja("ULTIMO_VALE")->hasFocus());
    // The row is the central office's: what the form shows of it is never written back, not even
    // a field that the row itself lacks.
    const QString fila = Fila("01");
    // Code can fill these boxes although their frames are disabled. An empty N.I.T. refuses the
    // save in an ordinary store; here it must not, because that row is not going to be written.
    Caja("NIT_EMPRESA")->clear();
    Caja("NOMBRE_EMPRESA")->setText(QStringLiteral("Copia vieja"));
    Caja("ULTIMO_VALE")->setText(QStringLiteral("31"));
    Caja("ULTIMO_RECIBO")->setText(QStringLiteral("32"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Fila("01"), fila);
    EXPECT_EQ(Contadores("01"), QStringLiteral("31/32"));

    // Without synchronisation the company's tabs take input again.
    Guarda_Opcion_PV(Opcion_PV::SNC, false);
    // The form is not reopened, so the changed option has to count by the time this tab is shown.
    forma->PARAM->setCurrentIndex(0);
    EXPECT_TRUE(Campo<QGroupBox>("frmEMPRESA")->isEnabled());
    EXPECT_FALSE(Campo<QGroupBox>("frmLOCAL")->isEnabled());
    EXPECT_TRUE(Caja("CODIGO_EMPRESA")->hasFocus());
}

}  // namespace
