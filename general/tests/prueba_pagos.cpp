/*
 * Drives the maintenance forms, the stored procedures behind them and the pick lists against a
 * test database, and compares what the screen shows with what the tables hold. The base fixture
 * creates shared rows once per suite, empties the working tables before each test and makes a stub
 * window set to company E01 the main form. Tests insert their rows first, then open a form, send
 * it Alt key combinations and check the row list, the detail boxes, the messages gathered by
 * dialogos and a text dump of the table. Parameterised fixtures built on it cover typed digits,
 * refused procedure calls and the pick lists, the last with extra rows of their own.
 */
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/lisCONDICION_PAGO.h"
#include "general/lisMONEDA.h"
#include "general/lisNIVEL_PRECIO.h"
#include "general/selCONDICION.h"
#include "general/selEMISOR_TC.h"
#include "general/selNIVELPRECIO.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/PruebaLista.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

// The issuers, payment conditions and price levels of companies E01 and E02, their forms and
// their pick lists.
class Pagos : public PruebaBD {
protected:
    // Runs once for each suite built on this fixture, derived ones included. The base call comes
    // first because bd is used right after it. The two T_ tables are created unconditionally, so
    // the database must not hold them yet.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The single %1 takes the name of the connected user, which gives that user a row with
        // PERMITE_ADM set to 1. The grant lets kvl_usuario read the two T_ tables, which the
        // in-use tests fill to block a deletion.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Pagos', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, "
            "ESTADO_MONEDA) VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1, 'A');"
            // Tables of other subsystems that name issuers and price levels.
            "CREATE TABLE T_PAGO_TARJETA (CODIGO_EMPRESA char(5), NUMERO integer, CODIGO_EMISOR char(5));"
            "CREATE TABLE T_PRECIO_NIVEL (CODIGO_EMPRESA char(5), CODIGO_PRODUCTO char(30), CODIGO_NIVEL_PRECIO char(5));"
            "GRANT SELECT ON T_PAGO_TARJETA, T_PRECIO_NIVEL TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Providers name a payment condition, so they are removed before the conditions. GN_MONEDA
        // is not emptied here: the GTQ row has to last for the whole suite, and a fixture that
        // adds currencies must remove them itself.
        bd->Ejecuta(QStringLiteral("DELETE FROM T_PAGO_TARJETA; DELETE FROM T_PRECIO_NIVEL; DELETE FROM GN_PROVEEDOR; "
                                   "DELETE FROM GN_EMISOR_TC; DELETE FROM GN_CONDICION_PAGO; DELETE FROM GN_NIVEL_PRECIO;"));
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // The section names are the window titles of the three forms, leading blank included.
        // Clearing them keeps settings stored by one test from reaching the next.
        for (const char* seccion : {" Emisores de tarjetas de crédito (selEMISOR_TC)", " Condiciones de pago (selCONDICION)",
                                    " Niveles de precio (selNIVELPRECIO)"})
            Borra_Configuracion(QString::fromUtf8(seccion));
    }
    void TearDown() override
    {
        // forma is null when the test opened no form or the form is already gone. Forma_Principal
        // is reset only after the close and its pending events, so that code run by the closing
        // form still finds the window.
        if (forma) forma->close();
        QApplication::processEvents();
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    // F must derive from FormaCatalogo, since the form is kept in forma for the helpers below.
    // They all work on that pointer, so a test calls this before any of them. Waiting for
    // activation matters because hasFocus() is true only in the active window, and many checks
    // rely on it.
    template <typename F> F* Abre()
    {
        auto* f = new F;
        forma = f;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // Looks a widget up by object name, which for the input widgets is the column name. The result
    // is null when either the name or the widget type does not match, so both have to be right.
    template <typename T> T* Campo(const char* nombre) { return forma->findChild<T*>(QLatin1String(nombre)); }
    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QPlainTextEdit* Multi(const char* nombre) { return Campo<QPlainTextEdit>(nombre); }
    QComboBox* Combo(const char* nombre) { return Campo<QComboBox>(nombre); }
    // The cast works because Qt's letter keys have the codes of the capital ASCII letters, so the
    // letter must be given in upper case. In these forms A adds, M modifies, E deletes and R
    // accepts the current operation.
    void Alt(char letra) { QTest::keyClick(forma, static_cast<Qt::Key>(letra), Qt::AltModifier); }
    // Types into a box and leaves it for another one.
    void Escribe(QLineEdit* caja, const QString& texto, QWidget* siguiente)
    {
        // Selecting everything makes the first key replace the old content. An empty text sends no
        // key, so the box then keeps what it had. Giving the focus to another widget is what
        // triggers the reformatting on leaving, as when "12" becomes "12.00000".
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        siguiente->setFocus();
        QApplication::processEvents();
    }
    QString Titulo() const { return forma->Mantenimiento->title(); }
    // Rows count from 1 but columns from 0, so Fila(1).at(4) is the fifth column of the first row.
    // Trimming removes the blanks that pad fixed-width codes.
    QStringList Fila(int n)
    {
        QStringList r;
        for (int c = 0; c < forma->Registros->columnCount(); ++c) r << forma->Registros->Item(n)->text(c).trimmed();
        return r;
    }
    // Returns the first column in display order, so comparing the result checks the sorting and
    // the filtering of the list as well as its content.
    QStringList Codigos()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) r << forma->Registros->Item(i)->text(0).trimmed();
        return r;
    }
    // Each pair holds a column name and its label text. The label is found as "lbl" plus the
    // column, and its buddy must be the input widget named after the column. A failed ASSERT
    // leaves only this method; the calling test goes on.
    void Etiquetas(const std::vector<std::pair<const char*, const char*>>& etiquetas)
    {
        for (const auto& [columna, texto] : etiquetas) {
            auto* lbl = Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData());
            ASSERT_NE(lbl, nullptr) << columna;
            EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
            EXPECT_EQ(lbl->buddy(), Campo<QWidget>(columna)) << columna;
        }
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList r;
        for (int i = 0; i < combo->count(); ++i) r << combo->itemText(i);
        return r;
    }
    QString En_BD(const QString& sql) { return bd->Valor(sql); }
    // Dumps the whole table, without a company filter, so a write to the wrong company shows up
    // too. Fields are joined by slashes and rows by a blank, for example "E01/VISA/Visa
    // Internacional/Null/A". The inner coalesce is needed because joining a NULL makes the whole
    // row NULL and string_agg would skip it; the outer one turns an empty table into an empty
    // string.
    QString Emisores_En_BD()
    {
        return En_BD(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_EMISOR) || '/' || DESCRIPCION_EMISOR || '/' "
            "|| coalesce(DESCRIPCION_CORTA_EMISOR, 'Null') || '/' || ESTADO_EMISOR, ' ' ORDER BY CODIGO_EMPRESA, CODIGO_EMISOR), '') "
            "FROM GN_EMISOR_TC"));
    }
    QString Condiciones_En_BD()
    {
        return En_BD(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_CONDICION) || '/' || DESCRIPCION_CONDICION "
            "|| '/' || coalesce(DESCRIPCION_CORTA_CONDICION, 'Null') || '/' || DIAS_PLAZO || '/' || ESTADO_CONDICION, ' ' "
            "ORDER BY CODIGO_EMPRESA, CODIGO_CONDICION), '') FROM GN_CONDICION_PAGO"));
    }
    // Sorted by code and not by hierarchy, so the order here can differ from that of the form's
    // list. Empty quantities appear as Null, and stored ones with their five decimals.
    QString Niveles_En_BD()
    {
        return En_BD(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_NIVEL_PRECIO) || '/' "
            "|| DESCRIPCION_NIVEL_PRECIO || '/' || coalesce(DESCRIPCION_CORTA_NIVEL, 'Null') || '/' || JERARQUIA_NIVEL || '/' "
            "|| coalesce(CANTIDAD_INICIAL::text, 'Null') || '/' || coalesce(CANTIDAD_FINAL::text, 'Null') || '/' "
            "|| ESTADO_NIVEL_PRECIO, ' ' ORDER BY CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO), '') FROM GN_NIVEL_PRECIO"));
    }
    // The values are placed by position: company, code, description, short description (left NULL)
    // and state. They go into the SQL text as they are, so a name must not contain an apostrophe.
    void Emisor(const char* codigo, const char* nombre, const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMISOR_TC VALUES ('%1', '%2', '%3', NULL, '%4')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre), QLatin1String(estado)));
    }
    void Condicion(const char* codigo, const char* nombre, int dias, const char* estado = "A", const char* empresa = "E01")
    {
        // Each arg call fills the lowest markers still open, so the calls must stay in the order
        // of the numbers: the first takes %1 to %3, the next %4 and the last %5.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_CONDICION_PAGO VALUES ('%1', '%2', '%3', NULL, %4, '%5')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre))
                        .arg(dias)
                        .arg(QLatin1String(estado)));
    }
    // inicial and final_ are pasted unquoted as SQL text, so "NULL" stores a real null and "12.5"
    // a number. Nothing here compares the two, which lets tests store a range whose end is below
    // its start.
    void Nivel(const char* codigo, const char* nombre, int jerarquia, const char* inicial = "NULL", const char* final_ = "NULL",
               const char* estado = "A", const char* empresa = "E01")
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_NIVEL_PRECIO VALUES ('%1', '%2', '%3', NULL, %4, %5, %6, '%7')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(nombre))
                        .arg(jerarquia)
                        .arg(QLatin1String(inicial), QLatin1String(final_), QLatin1String(estado)));
    }

    // Forma_Principal points at this member during a test, so it must outlive the form; TearDown
    // closes the form while the fixture still exists.
    VentanaPrueba ventana;
    // Watches the form without owning it and turns null by itself once the form is destroyed.
    QPointer<FormaCatalogo> forma;
};

// ---------------------------------------------------------------------------------------------
// Card issuers

TEST_F(Pagos, EmisorSeAgregaActivoEnMayusculasYSinNombreCorto)
{
    Abre<selEMISOR_TC>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Emisores de tarjetas de crédito (selEMISOR_TC)"));
    Etiquetas({{"CODIGO_EMISOR", "Código :"}, {"DESCRIPCION_EMISOR", "Descripción :"},
               {"DESCRIPCION_CORTA_EMISOR", "Descripción corta :"}, {"ESTADO_EMISOR", "Estado :"}});
    Alt('A');
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    // A new issuer can only start as active: the state is preset and locked while adding.
    EXPECT_EQ(Combo("ESTADO_EMISOR")->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(Combo("ESTADO_EMISOR")->isEnabled());
    QTest::keyClicks(Caja("CODIGO_EMISOR"), QStringLiteral("visa"));
    // With the description still empty, accepting saves nothing and moves the focus to the missing
    // field. No message goes with it, as the empty list of texts after the second Alt+R confirms.
    Alt('R');
    EXPECT_TRUE(Multi("DESCRIPCION_EMISOR")->hasFocus());
    Multi("DESCRIPCION_EMISOR")->setPlainText(QStringLiteral("Visa Internacional"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The code typed as "visa" is stored in capitals, and the short description left blank is
    // stored as NULL and not as an empty string.
    EXPECT_EQ(Emisores_En_BD(), QStringLiteral("E01/VISA/Visa Internacional/Null/A"));
    EXPECT_EQ(Fila(1), (QStringList{QStringLiteral("VISA"), QStringLiteral("Visa Internacional"), QString(),
                                    QStringLiteral("A: Activo")}));
    // Saving keeps the form in adding mode with a cleared code box, ready for the next record.
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Caja("CODIGO_EMISOR")->hasFocus());
    EXPECT_TRUE(Caja("CODIGO_EMISOR")->text().isEmpty());
}

TEST_F(Pagos, EmisorSeInactivaSoloModificandoYSuCodigoNoCambia)
{
    Emisor("AMEX", "American Express");
    Emisor("VISA", "Visa");
    Abre<selEMISOR_TC>();
    // Rows are in code order, so the second one is VISA.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    Alt('M');
    EXPECT_EQ(Titulo(), QStringLiteral("Modificando"));
    EXPECT_FALSE(Caja("CODIGO_EMISOR")->isEnabled());
    EXPECT_TRUE(Multi("DESCRIPCION_EMISOR")->hasFocus());
    // Index 1 is the inactive state, which reaches the table as I.
    Combo("ESTADO_EMISOR")->setCurrentIndex(1);
    Caja("DESCRIPCION_CORTA_EMISOR")->setText(QStringLiteral("Visa"));
    Alt('R');
    EXPECT_EQ(Emisores_En_BD(), QStringLiteral("E01/AMEX/American Express/Null/A E01/VISA/Visa/Visa/I"));
    // The list shows the saved row again and must keep it selected, or the next edit would apply
    // to another issuer.
    EXPECT_EQ(forma->Registros->Seleccionado(), forma->Registros->Item(2));
    EXPECT_EQ(Titulo(), QStringLiteral("Modificando"));
}

TEST_F(Pagos, EmisorEnUsoNoSeElimina)
{
    Emisor("AMEX", "American Express");
    Emisor("VISA", "Visa");
    // AMEX is used only by company E02. It must therefore not block deleting the AMEX of E01,
    // while VISA is blocked by a row of its own company.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PAGO_TARJETA VALUES ('E01', 1, 'VISA'), ('E02', 1, 'AMEX')"));
    Abre<selEMISOR_TC>();
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar el emisor VISA: está en uso en la tabla T_PAGO_TARJETA (columna CODIGO_EMISOR)")});
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("AMEX"), QStringLiteral("VISA")}));
    // The refusal leaves the form in deleting mode, so choosing another row and accepting again is
    // enough.
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("VISA")});
    EXPECT_EQ(Titulo(), QStringLiteral("Eliminando"));
}

// ---------------------------------------------------------------------------------------------
// Payment conditions

TEST_F(Pagos, CondicionDeContadoConCeroDias)
{
    Condicion("C30", "Crédito a 30 días", 30, "I");
    Abre<selCONDICION>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Condiciones de pago (selCONDICION)"));
    Etiquetas({{"CODIGO_CONDICION", "Código :"}, {"DESCRIPCION_CONDICION", "Descripción :"},
               {"DESCRIPCION_CORTA_CONDICION", "Descripción corta :"}, {"DIAS_PLAZO", "Días plazo :"},
               {"ESTADO_CONDICION", "Estado :"}});
    EXPECT_EQ(Items(Combo("ESTADO_CONDICION")), (QStringList{QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")}));
    EXPECT_EQ(Fila(1), (QStringList{QStringLiteral("C30"), QStringLiteral("Crédito a 30 días"), QString(), QStringLiteral("30"),
                                    QStringLiteral("I: Inactiva")}));
    // The mask drops the vertical flags, so only the right alignment of the days column is
    // compared.
    EXPECT_EQ(forma->Registros->Item(1)->textAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // No row was selected by the test: on opening, the detail already shows the first one.
    EXPECT_EQ(Caja("DIAS_PLAZO")->text(), QStringLiteral("30"));
    EXPECT_EQ(Combo("ESTADO_CONDICION")->currentText(), QStringLiteral("I: Inactiva"));

    Alt('A');
    EXPECT_TRUE(Caja("DIAS_PLAZO")->text().isEmpty());
    QTest::keyClicks(Caja("CODIGO_CONDICION"), QStringLiteral("cont"));
    Multi("DESCRIPCION_CONDICION")->setPlainText(QStringLiteral("Contado"));
    // Empty days are not taken as zero: the focus goes to the box and the table stays unchanged.
    // The typed 0 that follows counts as a value and is stored.
    Alt('R');
    EXPECT_TRUE(Caja("DIAS_PLAZO")->hasFocus());
    EXPECT_EQ(Condiciones_En_BD(), QStringLiteral("E01/C30/Crédito a 30 días/Null/30/I"));
    QTest::keyClicks(Caja("DIAS_PLAZO"), QStringLiteral("0"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Condiciones_En_BD(), QStringLiteral("E01/C30/Crédito a 30 días/Null/30/I E01/CONT/Contado/Null/0/A"));
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
}

// One typing case: the keys sent to the days box and the text left in it after the focus has moved
// on.
struct Dias {
    const char* teclas;
    const char* resultado;
    const char* mensaje = nullptr;  // what a refused key says, if one is refused aloud
};
class DiasTecleados : public Pagos, public ::testing::WithParamInterface<Dias> {};

TEST_P(DiasTecleados, SoloDigitosHastaCinco)
{
    Abre<selCONDICION>();
    Alt('A');
    Escribe(Caja("DIAS_PLAZO"), QString::fromUtf8(GetParam().teclas), Caja("DESCRIPCION_CORTA_CONDICION"));
    EXPECT_EQ(Caja("DIAS_PLAZO")->text(), QString::fromUtf8(GetParam().resultado));
    // A null mensaje means that no message at all may appear, so characters dropped in silence are
    // told apart from those refused aloud.
    EXPECT_EQ(dialogos.Toma_Textos(), GetParam().mensaje ? QStringList{QString::fromUtf8(GetParam().mensaje)} : QStringList());
}

// A decimal point is refused aloud (the message box then takes the keys that follow it); the
// script here lets them through, so the digit after it still lands.
const char* const Sin_Decimales = "Este valor no admite decimales, ingrese un número entero";
// Tracing the cases: "4.5" keeps 4, refuses the point with the message and keeps 5, giving 45; the
// comma acts the same way. The minus of "-7" is dropped without a message. In "123456" the sixth
// digit does not fit, leaving 12345, while 99999 is the largest value that can be typed.
INSTANTIATE_TEST_SUITE_P(Pagos, DiasTecleados,
                         ::testing::Values(Dias{"45", "45"}, Dias{"4.5", "45", Sin_Decimales}, Dias{"4,5", "45", Sin_Decimales},
                                           Dias{"-7", "7"},
                                           Dias{"123456", "12345"}, Dias{"99999", "99999"}, Dias{"", ""}));

TEST_F(Pagos, CondicionQueUsaUnProveedorNoSeElimina)
{
    Condicion("C30", "Crédito", 30);
    Condicion("CONT", "Contado", 0);
    // The provider needs a condition and a currency; the currency is the GTQ row inserted once for
    // the suite.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, SALDO_PROVEEDOR, CODIGO_CONDICION, "
        "CODIGO_MONEDA, ESTADO_PROVEEDOR) VALUES ('E01', 1, 'Proveedor', 0, 'CONT', 'GTQ', 'A')"));
    Abre<selCONDICION>();
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral(
                  "No se puede eliminar la condición de pago CONT: está en uso en la tabla GN_PROVEEDOR (columna CODIGO_CONDICION)")});
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    Alt('R');
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("CONT")});
    // After the deletion the detail moves to the row that remains.
    EXPECT_EQ(Caja("CODIGO_CONDICION")->text().trimmed(), QStringLiteral("CONT"));
}

// ---------------------------------------------------------------------------------------------
// Price levels

TEST_F(Pagos, NivelesPorJerarquiaConSusAyudas)
{
    // Inserted against the expected order: hierarchies 2, 1 and 0 must come out as DIS, MAY, PUB.
    // OTR also has hierarchy 0 but belongs to E02, so it must not appear.
    Nivel("PUB", "Público", 2);
    Nivel("MAY", "Mayoreo", 1, "1500", "12.5");
    Nivel("DIS", "Distribuidor", 0);
    Nivel("OTR", "Otra empresa", 0, "NULL", "NULL", "A", "E02");
    Abre<selNIVELPRECIO>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Niveles de precio (selNIVELPRECIO)"));
    Etiquetas({{"CODIGO_NIVEL_PRECIO", "Código :"}, {"DESCRIPCION_NIVEL_PRECIO", "Descripción :"},
               {"DESCRIPCION_CORTA_NIVEL", "Descripción corta :"}, {"JERARQUIA_NIVEL", "Jerarquía :"},
               {"CANTIDAD_INICIAL", "Cantidad inicial :"}, {"CANTIDAD_FINAL", "Cantidad final :"},
               {"ESTADO_NIVEL_PRECIO", "Estado :"}});
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("DIS"), QStringLiteral("MAY"), QStringLiteral("PUB")}));
    // The list groups thousands, so 1500 reads "1,500.00000", whereas the detail box shows the
    // same quantity as "1500.00000". A NULL quantity is an empty cell and not a zero.
    EXPECT_EQ(Fila(2), (QStringList{QStringLiteral("MAY"), QStringLiteral("Mayoreo"), QString(), QStringLiteral("1"),
                                    QStringLiteral("1,500.00000"), QStringLiteral("12.50000"), QStringLiteral("A: Activo")}));
    EXPECT_EQ(Fila(1).at(4), QString());
    // The detail shows the stored quantities.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    EXPECT_EQ(Caja("CANTIDAD_INICIAL")->text(), QStringLiteral("1500.00000"));
    EXPECT_EQ(Caja("CANTIDAD_FINAL")->text(), QStringLiteral("12.50000"));
    EXPECT_EQ(Caja("JERARQUIA_NIVEL")->text(), QStringLiteral("1"));

    // The order matters: entry i belongs to the label whose accessible name is Tip(i).
    const std::pair<const char*, const char*> ayudas[] = {
        {"lblJERARQUIA_NIVEL", "Indica cuales niveles son mejores que otros (Menor = Mejor)"},
        {"lblCANTIDAD_INICIAL", "Si define inicio de rango, la deducción de precios será por cantidad vendida"},
        {"lblCANTIDAD_FINAL", "Si define final de rango, la deducción de precios será por cantidad vendida"}};
    // All three labels share the object name "Tip", so the loop tells them apart by accessible
    // name. Each must sit on the row of its field label and end at the same right edge.
    const QList<QLabel*> tips = forma->findChildren<QLabel*>(QStringLiteral("Tip"));
    ASSERT_EQ(tips.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QLabel* tip = nullptr;
        for (QLabel* t : tips)
            if (t->accessibleName() == QStringLiteral("Tip(%1)").arg(i)) tip = t;
        ASSERT_NE(tip, nullptr) << i;
        auto* lbl = Campo<QLabel>(ayudas[i].first);
        EXPECT_EQ(tip->toolTip(), QString::fromUtf8(ayudas[i].second));
        EXPECT_EQ(tip->geometry().right(), lbl->geometry().right()) << i;
        EXPECT_EQ(tip->y(), lbl->y()) << i;
    }
    // Aligning again must leave the labels in place and not shift them a second time. The cast is
    // needed because forma is typed as the base form.
    static_cast<selNIVELPRECIO*>(forma.data())->Alinea_Controles();
    EXPECT_EQ(tips.front()->y(), Campo<QLabel>("lblJERARQUIA_NIVEL")->y());
}

TEST_F(Pagos, NivelConCantidadesTecleadas)
{
    Nivel("PUB", "Público", 2, "5", "1");
    Abre<selNIVELPRECIO>();
    Alt('A');
    QTest::keyClicks(Caja("CODIGO_NIVEL_PRECIO"), QStringLiteral("may"));
    Multi("DESCRIPCION_NIVEL_PRECIO")->setPlainText(QStringLiteral("Mayoreo"));
    QLineEdit* corta = Caja("DESCRIPCION_CORTA_NIVEL");
    Escribe(Caja("CANTIDAD_INICIAL"), QStringLiteral("12"), corta);
    EXPECT_EQ(Caja("CANTIDAD_INICIAL")->text(), QStringLiteral("12.00000"));
    // A zero quantity is cleared on leaving the box, so it counts as no limit given.
    Escribe(Caja("CANTIDAD_FINAL"), QStringLiteral("0"), corta);
    EXPECT_TRUE(Caja("CANTIDAD_FINAL")->text().isEmpty());
    // The box takes ten integer digits and five decimals: the eleventh digit, 1, and the sixth
    // decimal, 6, are dropped, but the point and the digits between them still land.
    Escribe(Caja("CANTIDAD_FINAL"), QStringLiteral("12345678901.123456"), corta);
    EXPECT_EQ(Caja("CANTIDAD_FINAL")->text(), QStringLiteral("1234567890.12345"));
    // The comma is accepted as the decimal separator here, unlike in the whole-number days box.
    Escribe(Caja("CANTIDAD_FINAL"), QStringLiteral("4,5"), corta);
    EXPECT_EQ(Caja("CANTIDAD_FINAL")->text(), QStringLiteral("4.50000"));
    // The hierarchy is required; 0 is accepted, and above 255 cannot be typed.
    Alt('R');
    EXPECT_TRUE(Caja("JERARQUIA_NIVEL")->hasFocus());
    // 2 and then 25 are within the limit, but adding 6 would make 256, so that key is refused with
    // the message and 25 stays.
    QTest::keyClicks(Caja("JERARQUIA_NIVEL"), QStringLiteral("256"));
    EXPECT_EQ(Caja("JERARQUIA_NIVEL")->text(), QStringLiteral("25"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("El máximo valor que puede ingresar es: 255, si necesita un número mayor, por favor "
                                         "contacte a su administrador")});
    Escribe(Caja("JERARQUIA_NIVEL"), QStringLiteral("2"), corta);
    // A range end below its start and a repeated hierarchy are sent as typed.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // PUB already had hierarchy 2 and a range from 5 down to 1, and MAY now repeats the hierarchy
    // with a range from 12 to 4.5. Both are kept, in code order.
    EXPECT_EQ(Niveles_En_BD(), QStringLiteral("E01/MAY/Mayoreo/Null/2/12.00000/4.50000/A E01/PUB/Público/Null/2/5.00000/1.00000/A"));

    Alt('A');
    QTest::keyClicks(Caja("CODIGO_NIVEL_PRECIO"), QStringLiteral("dis"));
    Multi("DESCRIPCION_NIVEL_PRECIO")->setPlainText(QStringLiteral("Distribuidor"));
    Escribe(Caja("JERARQUIA_NIVEL"), QStringLiteral("0"), corta);
    Alt('R');
    // Hierarchy 0 puts the new level ahead of the two with hierarchy 2, and the list shows it
    // there at once.
    EXPECT_EQ(Codigos().front(), QStringLiteral("DIS"));
    // The closing blank is the row separator, so the prefix also proves that the state is exactly
    // A and that another row follows.
    EXPECT_TRUE(Niveles_En_BD().startsWith(QStringLiteral("E01/DIS/Distribuidor/Null/0/Null/Null/A ")));
}

TEST_F(Pagos, NivelModificadoSinTocarConservaSusCantidades)
{
    Nivel("MAY", "Mayoreo", 1, "1500", "NULL", "A");
    Abre<selNIVELPRECIO>();
    Alt('M');
    EXPECT_TRUE(Multi("DESCRIPCION_NIVEL_PRECIO")->hasFocus());
    // Only the state changes. The quantities go back as the boxes loaded them, so 1500 must
    // survive its formatting and the empty end must stay NULL instead of becoming 0.
    Combo("ESTADO_NIVEL_PRECIO")->setCurrentIndex(1);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Niveles_En_BD(), QStringLiteral("E01/MAY/Mayoreo/Null/1/1500.00000/Null/I"));
    EXPECT_EQ(Fila(1).at(4), QStringLiteral("1,500.00000"));
    EXPECT_EQ(Fila(1).at(6), QStringLiteral("I: Inactivo"));
}

TEST_F(Pagos, NivelEnUsoNoSeElimina)
{
    Nivel("MAY", "Mayoreo", 1);
    bd->Ejecuta(QStringLiteral("INSERT INTO T_PRECIO_NIVEL VALUES ('E01', 'P1', 'MAY')"));
    Abre<selNIVELPRECIO>();
    Alt('E');
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar el nivel de precio MAY: está en uso en la tabla T_PRECIO_NIVEL "
                                          "(columna CODIGO_NIVEL_PRECIO)")});
    // With the using row gone, the same Alt+R now succeeds. The form has kept both its mode and
    // its current row since the refusal, and the check reads the tables anew.
    bd->Ejecuta(QStringLiteral("DELETE FROM T_PRECIO_NIVEL"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Codigos().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The procedures' refusals

struct Rechazo {
    // The function call alone; the test adds the SELECT and the semicolon. The first argument is
    // the mode: 1 adds, 2 deletes and 3 modifies, and any other value such as 5 is refused.
    const char* llamada;
    const char* mensaje;
};
class ProcedimientoPagos : public Pagos, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientoPagos, RechazaSinEscribir)
{
    Emisor("VISA", "Visa");
    Condicion("CONT", "Contado", 0);
    Nivel("PUB", "Público", 2);
    // The three dumps taken together show that a refused call changed none of the tables, not just
    // the one it was aimed at.
    const QString antes = Emisores_En_BD() + Condiciones_En_BD() + Niveles_En_BD();
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT ") + QString::fromUtf8(GetParam().llamada) + QStringLiteral(";")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Emisores_En_BD() + Condiciones_En_BD() + Niveles_En_BD(), antes);
}

// Several cases sit on an edge: "visa" clashes with the stored VISA because case does not count,
// E02 cannot delete an issuer that only E01 has, days fail at -1 and 100000, the hierarchy fails
// at 256, a quantity of 0 is already too small, and NIVEL1 has six characters where five are
// allowed. A NULL for the days or the state is refused like a value out of range.
INSTANTIATE_TEST_SUITE_P(
    Pagos, ProcedimientoPagos,
    ::testing::Values(
        Rechazo{"abc_GN_EMISOR_TC(1, 'E01', 'visa', 'Otra', Null, 'A')", "Ya existe un registro con el identificador que desea agregar"},
        Rechazo{"abc_GN_EMISOR_TC(1, 'E01', 'MC', '', Null, 'A')", "Debe ingresar la descripción del emisor"},
        Rechazo{"abc_GN_EMISOR_TC(3, 'E01', 'MC', 'MasterCard', Null, 'A')", "El emisor que desea modificar no existe"},
        Rechazo{"abc_GN_EMISOR_TC(2, 'E02', 'VISA')", "El emisor que desea eliminar no existe"},
        Rechazo{"abc_GN_EMISOR_TC(5, 'E01', 'VISA')", "Modo de mantenimiento no válido: 5"},
        Rechazo{"abc_GN_CONDICION_PAGO(1, 'E01', 'C90', 'Noventa', Null, -1, 'A')", "Los días de plazo deben estar entre 0 y 99999"},
        Rechazo{"abc_GN_CONDICION_PAGO(1, 'E01', 'C90', 'Noventa', Null, 100000, 'A')",
                "Los días de plazo deben estar entre 0 y 99999"},
        Rechazo{"abc_GN_CONDICION_PAGO(1, 'E01', 'C90', 'Noventa', Null, Null, 'A')",
                "Los días de plazo deben estar entre 0 y 99999"},
        Rechazo{"abc_GN_CONDICION_PAGO(3, 'E01', 'CONT', 'Contado', Null, 0, Null)",
                "El estado de la condición de pago debe ser A (activo) o I (inactivo)"},
        Rechazo{"abc_GN_CONDICION_PAGO(1, 'E09', 'C90', 'Noventa', Null, 90, 'A')", "La empresa E09 no existe"},
        Rechazo{"abc_GN_NIVEL_PRECIO(1, 'E01', 'MAY', 'Mayoreo', Null, 256, Null, Null, 'A')",
                "La jerarquía del nivel de precio debe estar entre 0 y 255"},
        Rechazo{"abc_GN_NIVEL_PRECIO(1, 'E01', 'MAY', 'Mayoreo', Null, 1, 0, Null, 'A')",
                "La cantidad inicial debe ser mayor a cero y menor a 10,000,000,000"},
        Rechazo{"abc_GN_NIVEL_PRECIO(3, 'E01', 'PUB', 'Público', Null, 1, Null, -3, 'A')",
                "La cantidad final debe ser mayor a cero y menor a 10,000,000,000"},
        Rechazo{"abc_GN_NIVEL_PRECIO(1, 'E01', 'NIVEL1', 'Nivel', Null, 1, Null, Null, 'A')",
                "El código del nivel de precio no puede tener más de 5 caracteres"}));

// ---------------------------------------------------------------------------------------------
// Pick lists

class ListasPagos : public Pagos {
protected:
    void SetUp() override
    {
        // Runs first because it empties the tables filled below.
        Pagos::SetUp();
        // Keeps only the GTQ of E01. The base fixture leaves currencies alone, so without this the
        // rows of the previous test would still be there when the same ones are inserted again.
        bd->Ejecuta(QStringLiteral("DELETE FROM GN_MONEDA WHERE CODIGO_MONEDA <> 'GTQ' OR CODIGO_EMPRESA <> 'E01';"
                                   "INSERT INTO GN_MONEDA VALUES ('E01', 'USD', 'Dólares', NULL, '$', 7.8, 'A'), "
                                   "('E01', 'EUR', 'Euros', NULL, 'E', 8.5, 'I'), ('E02', 'MXN', 'Pesos', NULL, '$', 0.4, 'A');"));
        Condicion("CONT", "Contado", 0);
        Condicion("C30", "Crédito a 30 días", 30);
        // Each list gets an inactive row of E01 and an active one of E02, so a missing filter on
        // either the state or the company would show an extra row.
        Condicion("C60", "Crédito a 60 días", 60, "I");
        Condicion("C15", "Otra empresa", 15, "A", "E02");
        Nivel("PUB", "Público", 2);
        Nivel("MAY", "Mayoreo", 1);
        Nivel("VIE", "Ya no se usa", 0, "NULL", "NULL", "I");
        Nivel("OTR", "Otra empresa", 0, "NULL", "NULL", "A", "E02");
    }
};

class ListaPago : public ListasPagos, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListaPago, MuestraSoloActivosDeLaEmpresaYDevuelveElCodigo)
{
    Intercambio intercambio;
    Comprueba_Lista(GetParam(), dialogos);
}

// The lists are built by a function inside the test, because the cases are set up before it and a
// widget needs a running QApplication. In each case the number is the position, counted from 1, of
// the row whose code follows. The inactive EUR, VIE and C60 and the E02 rows are absent from the
// expected rows.
INSTANTIATE_TEST_SUITE_P(
    Listas, ListaPago,
    ::testing::Values(
        CasoLista{"lisMONEDA", [] { return std::make_unique<lisMONEDA>(); }, "Lista de monedas", "Seleccionar la moneda",
                  {QStringLiteral("Código"), QStringLiteral("Descripción moneda")},
                  {QStringLiteral("GTQ|Quetzales"), QStringLiteral("USD|Dólares")}, 2, {QStringLiteral("USD")}},
        CasoLista{"lisNIVEL_PRECIO", [] { return std::make_unique<lisNIVEL_PRECIO>(); }, "Lista de niveles de precios",
                  "Seleccionar el nivel de precio", {QStringLiteral("Código"), QStringLiteral("Descripción nivel")},
                  {QStringLiteral("MAY|Mayoreo"), QStringLiteral("PUB|Público")}, 1, {QStringLiteral("MAY")}},
        CasoLista{"lisCONDICION_PAGO", [] { return std::make_unique<lisCONDICION_PAGO>(); }, "Lista de condiciones de pago",
                  "Seleccionar la condición de pago", {QStringLiteral("Código"), QStringLiteral("Descripción condición")},
                  {QStringLiteral("C30|Crédito a 30 días"), QStringLiteral("CONT|Contado")}, 2, {QStringLiteral("CONT")}}),
    Nombre_Caso);

TEST_F(ListasPagos, DobleClicYLlenadoPropio)
{
    Intercambio intercambio;
    lisCONDICION_PAGO lista;
    // The script has to be registered before the list runs, since the modal call does not return
    // until the dialog closes. The cast holds because the list is the only dialog this test opens.
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<lisCONDICION_PAGO&>(d);
        // The list's own fill method reads the rows again, in the same order.
        l.Llena_Condicion();
        ASSERT_EQ(l.Registros->Total_Filas(), 2);
        // Emitting the signal stands for a double click on the first row, C30, and must both
        // accept and close the list.
        Q_EMIT l.Registros->itemDoubleClicked(l.Registros->Item(1), 0);
    });
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(lista, valores));
    ASSERT_EQ(valores.size(), 1);
    EXPECT_EQ(valores.front().trimmed(), QStringLiteral("C30"));
}

TEST_F(ListasPagos, AceptarSinFilasCierraComoCancelado)
{
    Intercambio intercambio;
    // No currency belongs to E03, so the list opens empty.
    ventana.empresa = QStringLiteral("E03");
    lisMONEDA lista;
    // Noted beforehand so that the check after the run can count exactly how many values the list
    // left on the stack.
    const int tope = Tope_Pila();
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<lisMONEDA&>(d);
        EXPECT_EQ(l.Registros->Total_Filas(), 0);
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        EXPECT_FALSE(l.isVisible());
    });
    Dialogos().Ejecuta_Modal(lista);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // A list that is not accepted leaves a single false and no code under it. Popping that value
    // brings the stack back to its earlier height.
    ASSERT_EQ(Tope_Pila(), tope + 1);
    EXPECT_FALSE(Desapila_Valor().toBool());
}

TEST_F(ListasPagos, CancelarNoDevuelveCodigo)
{
    Intercambio intercambio;
    lisNIVEL_PRECIO lista;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<lisNIVEL_PRECIO&>(d);
        // A row is chosen before Escape to show that a selection alone returns nothing: valores
        // must stay empty.
        l.Registros->setCurrentItem(l.Registros->Item(2));
        QTest::keyClick(l.Registros, Qt::Key_Escape);
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    EXPECT_TRUE(valores.isEmpty());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

}  // namespace
