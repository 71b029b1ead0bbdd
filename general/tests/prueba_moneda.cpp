/*
 * Drives the currency form through its window, shortcuts and keyboard against a test database, and
 * calls the stored procedure abc_GN_MONEDA directly for the refusals. The suite setup creates
 * companies and neighbouring tables, and SetUp empties the tables that tests fill, so a test seeds
 * its rows with Inserta, opens the form with Abre and compares the stored rows through
 * Monedas_En_BD. Messages gather in dialogos; Toma_Textos also empties it, so a check sees just
 * what was said since the previous one. Two parameterised fixtures reuse this setup for typed
 * rates and refused calls.
 */
#include "frame/db/Conexion.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "general/selMONEDA.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

const QString Seccion_Forma = QStringLiteral(" Monedas (selMONEDA)");
// The form itself says this for a zero rate, while the procedure words its own refusal
// differently, so seeing this text shows that the form stopped the save.
const QString Mensaje_Cero = QStringLiteral("Ingrese un valor mayor a CERO (0)");

// Adds the data and typed access to the boxes on top of PruebaCatalogo. The boxes are looked up by
// the name of their database column, so a renamed box shows up when the tests run and not when
// they compile.
class Monedas : public PruebaCatalogo<selMONEDA> {
protected:
    static void SetUpTestSuite()
    {
        // The base setup must run first because bd is used right after it. The parameterised
        // suites inherit this function and run it for themselves too, and the plain CREATE TABLE
        // needs a database where T_PRECIO does not exist yet.
        PruebaBD::SetUpTestSuite();
        // E01 is the company of most tests, E02 plays the other company, and E03 stays without
        // currencies for the empty report. The payment condition of E02 is needed by the supplier
        // that the deletion test inserts.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Monedas', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Primera', '1'), "
            "('E02', 'Segunda', '2'), ('E03', 'Tercera', '3');"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) "
            "VALUES ('E01', 'CONT', 'Contado', 0), ('E02', 'CONT', 'Contado', 0);"
            // A price table of another subsystem, without a key to the currencies.
            "CREATE TABLE T_PRECIO (CODIGO_EMPRESA char(5), CODIGO_PRODUCTO char(30), CODIGO_MONEDA char(5), PRECIO numeric);"
            "GRANT SELECT ON T_PRECIO TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Rows that name a currency go before the currencies, so that no reference is left when
        // GN_MONEDA is emptied. Companies, user and payment conditions stay from the suite setup.
        bd->Ejecuta(QStringLiteral("DELETE FROM T_PRECIO; DELETE FROM GN_PROVEEDOR; DELETE FROM GN_PARAMETRO; DELETE FROM GN_MONEDA;"));
        ventana.empresa = QStringLiteral("E01");
        // The report test reaches the viewer through this global, and the form follows the company
        // set in ventana, so both are ready before a test calls Abre.
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion_Forma);
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_MONEDA"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_MONEDA"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_MONEDA"); }
    QLineEdit* Simbolo() { return Campo<QLineEdit>("SIMBOLO"); }
    QLineEdit* Tasa() { return Campo<QLineEdit>("TASA_EQUIVALENTE_A_BASE"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_MONEDA"); }
    // Replaces the content of a box as a user would: the selection makes the first key overwrite
    // the old text, and moving the focus to the short description triggers the formatting done on
    // leaving. With an empty texto no key is sent, so the old text stays and is just reformatted.
    void Escribe(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        Corta()->setFocus();
        QApplication::processEvents();
    }
    void Inserta(const char* codigo, const char* descripcion, const char* tasa, const char* estado = "A",
                 const char* empresa = "E01", const char* simbolo = "$")
    {
        // The values follow the column order of the table, with the short description fixed to
        // NULL. The rate goes in without quotes and must be a numeric literal; the other texts are
        // placed between quotes as they are, so they must not contain an apostrophe.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_MONEDA VALUES ('%1', '%2', '%3', NULL, '%4', %5, '%6')")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(descripcion),
                             QLatin1String(simbolo), QLatin1String(tasa), QLatin1String(estado)));
    }
    QString Monedas_En_BD()
    {
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(rtrim(CODIGO_EMPRESA) || '/' || rtrim(CODIGO_MONEDA) || '/' || DESCRIPCION_MONEDA "
            "|| '/' || coalesce(DESCRIPCION_CORTA_MONEDA, 'Null') || '/' || SIMBOLO || '/' || TASA_EQUIVALENTE_A_BASE || '/' "
            "|| ESTADO_MONEDA, ' ' ORDER BY CODIGO_EMPRESA, CODIGO_MONEDA), '') FROM GN_MONEDA"));
    }

};

TEST_F(Monedas, AbreConSuTituloEtiquetasYAyudaDeLaTasa)
{
    // With a single row the form shows it in the detail on opening, so the checks below need no
    // selection.
    Inserta("USD", "Dólares", "7.85");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    const std::pair<const char*, const char*> etiquetas[] = {
        {"CODIGO_MONEDA", "Código :"}, {"DESCRIPCION_MONEDA", "Descripción :"}, {"DESCRIPCION_CORTA_MONEDA", "Descripción corta :"},
        {"SIMBOLO", "Símbolo :"}, {"TASA_EQUIVALENTE_A_BASE", "Tasa de cambio :"}, {"ESTADO_MONEDA", "Estado :"}};
    for (const auto& [columna, texto] : etiquetas) {
        // The temporary name lives until the end of the full expression, so the pointer from
        // constData() is still valid during the lookup.
        auto* lbl = Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData());
        ASSERT_NE(lbl, nullptr) << columna;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
        EXPECT_EQ(lbl->buddy(), Campo<QWidget>(columna)) << columna;
    }
    QStringList items;
    for (int i = 0; i < Estado()->count(); ++i) items << Estado()->itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("A: Activa"), QStringLiteral("I: Inactiva")}));
    EXPECT_EQ(Largo_Maximo(Simbolo()), 3);
    // Six whole digits, the point and seven decimals make 14 characters, as in 123456.0000000.
    EXPECT_EQ(Tasa()->maxLength(), 14);
    auto* tip = Campo<QLabel>("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->toolTip(), QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = "
                                             "Valor en moneda base"));
    auto* lbl = Campo<QLabel>("lblTASA_EQUIVALENTE_A_BASE");
    EXPECT_EQ(tip->geometry().right(), lbl->geometry().right());
    EXPECT_EQ(tip->y(), lbl->y());
    // The list shows five decimals; the detail the seven stored ones.
    EXPECT_EQ(forma->Registros->Item(1)->text(4), QStringLiteral("7.85000"));
    // Item counts rows from 1, while text counts columns from 0: column 4 is the rate and column 5
    // the state.
    EXPECT_EQ(forma->Registros->Item(1)->text(5), QStringLiteral("A: Activa"));
    EXPECT_EQ(Tasa()->text(), QStringLiteral("7.8500000"));
    QStringList botones;
    for (QAction* a : forma->Opciones->actions())
        if (!a->isSeparator()) botones << a->text();
    EXPECT_EQ(botones, (QStringList{QStringLiteral("&Primero"), QStringLiteral("A&nterior"), QStringLiteral("Siguien&te"),
                                    QStringLiteral("&Ultimo"), QStringLiteral("&Agregar"), QStringLiteral("&Eliminar"),
                                    QStringLiteral("&Modificar"), QStringLiteral("&Consultar"), QStringLiteral("Lista&do"),
                                    QStringLiteral("&Salir")}));
}

// One typed rate with the text expected after leaving the box. mensaje may stay null when veces is
// 0, because the test reads it just inside the loop that runs veces times.
struct Tecleo {
    const char* teclas;
    const char* resultado;
    const char* mensaje = nullptr;  // each refused decimal is said aloud
    int veces = 0;
};
class TasaTecleada : public Monedas, public ::testing::WithParamInterface<Tecleo> {};

TEST_P(TasaTecleada, SeFormateaConSieteDecimales)
{
    Abre();
    Alt('A');
    // A new record starts with five decimals; the seven appear once the box has been left, which
    // Escribe takes care of.
    EXPECT_EQ(Tasa()->text(), QStringLiteral("0.00000"));
    Escribe(Tasa(), QString::fromUtf8(GetParam().teclas));
    EXPECT_EQ(Tasa()->text(), QString::fromUtf8(GetParam().resultado));
    // The notice is expected once per refused key, so the list also proves that the accepted keys
    // raised nothing.
    QStringList avisos;
    for (int i = 0; i < GetParam().veces; ++i) avisos << QString::fromUtf8(GetParam().mensaje);
    EXPECT_EQ(dialogos.Toma_Textos(), avisos);
}

// The empty case sends no keys, so the initial 0.00000 is reformatted to 0.0000000. A comma counts
// as the decimal point, and the minus sign is dropped, leaving 8. The seventh whole digit of
// 1234567 is refused silently, whereas the 8 and the 9 at the end of 1.123456789 raise one notice
// each.
INSTANTIATE_TEST_SUITE_P(Monedas, TasaTecleada,
                         ::testing::Values(Tecleo{"7.9", "7.9000000"}, Tecleo{"", "0.0000000"}, Tecleo{"0,5", "0.5000000"},
                                           Tecleo{"1234567", "123456.0000000"},    // six whole digits at most
                                           Tecleo{"1.123456789", "1.1234567", "Este valor admite como máximo 7 decimales", 2},  // seven decimals at most
                                           Tecleo{"-8", "8.0000000"}));

TEST_F(Monedas, TasaConMasDecimalesSeRedondeaAlSalir)
{
    Abre();
    Alt('A');
    // The focus must be in the box from here on, since the rounding checked at the end happens
    // when the focus moves away.
    Tasa()->setFocus();
    // Pasted through the clipboard, a text with too many decimals is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("1.12345675"));
    // With everything selected an accepted paste would replace the value, so finding 0.00000
    // afterwards shows that nothing of the text was taken.
    Tasa()->selectAll();
    Tasa()->paste();
    EXPECT_EQ(Tasa()->text(), QStringLiteral("0.00000"));
    // Set by other means, it is rounded at the eighth decimal when the box is left.
    Tasa()->setText(QStringLiteral("1.12345675"));
    // The eighth decimal is a 5, so 1.1234567|5 goes up to 1.1234568.
    Corta()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Tasa()->text(), QStringLiteral("1.1234568"));
}

TEST_F(Monedas, AgregarGuardaLaTasaConSieteDecimales)
{
    Abre();
    Alt('A');
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activa"));
    // A new currency is active and the user cannot choose otherwise while adding.
    EXPECT_FALSE(Estado()->isEnabled());
    // Sent as key presses because the change to upper case is part of the test: usd is stored as
    // USD.
    QTest::keyClicks(Codigo(), QStringLiteral("usd"));
    Descripcion()->setPlainText(QStringLiteral("Dólares"));
    Simbolo()->setText(QStringLiteral("US$"));
    Escribe(Tasa(), QStringLiteral("7.9"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Monedas_En_BD(), QStringLiteral("E01/USD/Dólares/Null/US$/7.9000000/A"));
    // After a save the form stays in add mode with an empty detail and the focus on the code,
    // ready for the next currency, while the list already shows the new row.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Tasa()->text(), QStringLiteral("0.00000"));
    EXPECT_TRUE(Codigo()->hasFocus());
    EXPECT_EQ(forma->Registros->Item(1)->text(4), QStringLiteral("7.90000"));
}

TEST_F(Monedas, RequeridosYTasaCeroConSuMensaje)
{
    Abre();
    Alt('A');
    // The required boxes are filled one at a time to pin the order of the checks: description,
    // symbol, then rate. An empty box just receives the focus without a message, but a zero rate
    // also says why. The short description is left out throughout and ends up as Null.
    Codigo()->setText(QStringLiteral("USD"));
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("Dólares"));
    Alt('R');
    EXPECT_TRUE(Simbolo()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Simbolo()->setText(QStringLiteral("$"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Mensaje_Cero});
    EXPECT_TRUE(Tasa()->hasFocus());
    // No key is sent here, so the zero is only reformatted; the save must refuse 0.0000000 just as
    // it refused 0.00000.
    Escribe(Tasa(), QString());
    EXPECT_EQ(Tasa()->text(), QStringLiteral("0.0000000"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Mensaje_Cero});
    EXPECT_EQ(Monedas_En_BD(), QString());
    Escribe(Tasa(), QStringLiteral("1"));
    Alt('R');
    EXPECT_EQ(Monedas_En_BD(), QStringLiteral("E01/USD/Dólares/Null/$/1.0000000/A"));
}

TEST_F(Monedas, ModificarConservaLosSieteDecimalesGuardados)
{
    Inserta("GTQ", "Quetzales", "1", "A", "E01", "Q");
    // The last decimal is beyond the five that the list shows. A save that took the rate from the
    // list would store 1234.5000000, and the comparison with the database would catch it.
    Inserta("USD", "Dólares", "1234.5000001");
    Abre();
    // GTQ sorts before USD, so the dollar is row 2. Making it current loads it into the detail.
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    EXPECT_EQ(forma->Registros->Item(2)->text(4), QStringLiteral("1,234.50000"));
    EXPECT_EQ(Tasa()->text(), QStringLiteral("1234.5000001"));
    Alt('M');
    EXPECT_TRUE(Descripcion()->hasFocus());
    Corta()->setText(QStringLiteral("Dólar"));
    Estado()->setCurrentIndex(1);
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Monedas_En_BD(),
              QStringLiteral("E01/GTQ/Quetzales/Null/Q/1.0000000/A E01/USD/Dólares/Dólar/$/1234.5000001/I"));
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    // Saving a change keeps the mode and the selected row, so the user can go on from the same
    // record.
    EXPECT_EQ(forma->Registros->Seleccionado(), forma->Registros->Item(2));
    EXPECT_EQ(forma->Registros->Item(2)->text(5), QStringLiteral("I: Inactiva"));
}

TEST_F(Monedas, EliminarNoValidaNadaPeroNoBorraUnaMonedaEnUso)
{
    // In E01 the rows sort as EUR 1, GTQ 2, MXN 3 and USD 4, the positions used below. The GTQ of
    // E02 is for the last part, after the change of company.
    Inserta("EUR", "Euros", "8.5");
    Inserta("GTQ", "Quetzales", "1", "A", "E01", "Q");
    Inserta("MXN", "Pesos", "0.4");
    Inserta("USD", "Dólares", "7.8");
    Inserta("GTQ", "Quetzales", "1", "A", "E02", "Q");
    // Each currency meets a different obstacle: EUR a price in its own company, GTQ and USD the
    // two parameter columns of E01, and MXN a price that belongs to E02. T_PRECIO has no foreign
    // key, so its refusal cannot come from a constraint of the database.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E01', 'GTQ', 'USD');"
        "INSERT INTO T_PRECIO VALUES ('E01', 'P1', 'EUR', 10), ('E02', 'P1', 'MXN', 10);"
        "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, SALDO_PROVEEDOR, CODIGO_CONDICION, "
        "CODIGO_MONEDA, ESTADO_PROVEEDOR) VALUES ('E02', 1, 'Proveedor', 0, 'CONT', 'GTQ', 'A');"));
    Abre();
    Alt('E');
    // Even a rate cleared in the box (as no user can in this mode) is no reason to refuse.
    Tasa()->setText(QStringLiteral("0"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar la moneda EUR: está en uso en la tabla T_PRECIO (columna CODIGO_MONEDA)")});
    // A refusal leaves the form in delete mode, so the next currency needs just a new selection
    // and not another Alt('E').
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar la moneda GTQ: está en uso en la tabla GN_PARAMETRO (columna MONEDA_BASE)")});
    forma->Registros->setCurrentItem(forma->Registros->Item(4));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar la moneda USD: está en uso en la tabla GN_PARAMETRO (columna MONEDA_DOLAR)")});
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("EUR"), QStringLiteral("GTQ"), QStringLiteral("MXN"), QStringLiteral("USD")}));
    // Another company's price in pesos does not hold this company's pesos.
    forma->Registros->setCurrentItem(forma->Registros->Item(3));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("EUR"), QStringLiteral("GTQ"), QStringLiteral("USD")}));
    // After the deletion the form stays in delete mode and the detail moves to the first remaining
    // row.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("EUR"));

    // A supplier's account holds its currency too.
    ventana.empresa = QStringLiteral("E02");
    // The reload keeps delete mode and shows the GTQ of E02, its one currency, so the next
    // confirmation acts on that row.
    forma->Refresh_data();
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "No se puede eliminar la moneda GTQ: está en uso en la tabla GN_PROVEEDOR (columna CODIGO_MONEDA)")});
}

TEST_F(Monedas, ListadoMuestraLasMonedasDeLaEmpresa)
{
    // Three currencies belong to E01, one of them inactive, and MXN to E02. The report must
    // therefore list and count three, inactive ones included.
    Inserta("GTQ", "Quetzales", "1", "A", "E01", "Q");
    Inserta("USD", "Dólares", "1234.5");
    Inserta("EUR", "Euros", "8.4012345", "I");
    Inserta("MXN", "Pesos", "0.4", "A", "E02");
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    Abre();
    QStringList lineas;
    bool foco_en_lista = false;
    // The handler is registered before Alt('D') opens the dialog. It copies what it needs while
    // the dialog is open and then closes it; the copies are checked afterwards.
    dialogos.Guion([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Catálogo de monedas por empresa"));
        foco_en_lista = forma->focusWidget() == forma->Registros;
        lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
        d.reject();
    });
    // From any mode: the description has the focus in modify mode, and Listado moves it to the list.
    Alt('M');
    ASSERT_TRUE(Descripcion()->hasFocus());
    Alt('D');
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    EXPECT_TRUE(foco_en_lista);
    // Finds the first line with the given start, or an empty string when there is none, so a
    // missing line fails a comparison instead of stopping the test. The blank after a code in the
    // calls keeps a longer code from matching.
    const auto linea = [&lineas](const QString& inicio) {
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    // Guards constFirst() below, which must not be called on an empty list.
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.constFirst().startsWith(QStringLiteral("CATÁLOGO DE MONEDAS POR EMPRESA")));
    EXPECT_EQ(linea(QStringLiteral("Empresa:")).mid(10).simplified(), QStringLiteral("E01 Primera"));
    const QString dolar = linea(QStringLiteral("USD "));
    // The report text has fixed columns, and these offsets follow its layout: description from 7,
    // symbol from 109, rate from 117 and state from 138. A change of widths in the report has to
    // be repeated here. The rate carries seven decimals and a thousands separator, unlike the five
    // decimals of the list.
    EXPECT_EQ(dolar.mid(7, 80).trimmed(), QStringLiteral("Dólares"));
    EXPECT_EQ(dolar.mid(109, 7).trimmed(), QStringLiteral("$"));
    EXPECT_EQ(dolar.mid(117, 20).trimmed(), QStringLiteral("1,234.5000000"));
    EXPECT_EQ(dolar.mid(138).trimmed(), QStringLiteral("A: Activa"));
    EXPECT_EQ(linea(QStringLiteral("EUR ")).mid(117, 20).trimmed(), QStringLiteral("8.4012345"));
    EXPECT_EQ(linea(QStringLiteral("EUR ")).mid(138).trimmed(), QStringLiteral("I: Inactiva"));
    EXPECT_TRUE(linea(QStringLiteral("MXN ")).isEmpty());
    EXPECT_EQ(linea(QStringLiteral("Total de monedas:")).mid(19).trimmed(), QStringLiteral("3"));

    // After a change of company the report follows it; a company without currencies has nothing to show.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: CATÁLOGO DE MONEDAS POR EMPRESA")});
}

TEST_F(Monedas, ElReporteSeImprime)
{
    Inserta("GTQ", "Quetzales", "1", "A", "E01", "Q");
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    // The directory is removed when this object goes out of scope, so the size has to be read
    // before the test ends.
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("monedas.pdf"));
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    Ejecuta_Reporte(QStringLiteral("GN_Moneda"), QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E01'"),
                    QStringLiteral("Catálogo de monedas por empresa"), QStringLiteral("I"), QString(), QStringLiteral("V"));
    // The variable belongs to the whole process, so it is removed straight after the report to
    // keep later tests from printing to this file.
    qunsetenv("KVL_IMPRESORA_PDF");
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
    // missing and an empty PDF.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// llamada is the argument list as SQL text: mode, company, code, description, short description,
// symbol, rate and state. Mode 1 adds, 2 deletes and 3 modifies.
struct Rechazo {
    const char* llamada;
    const char* mensaje;
};
class ProcedimientoMoneda : public Monedas, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(ProcedimientoMoneda, RechazaSinEscribir)
{
    // The seeded row gives the duplicate and the modifications something to hit, and the last
    // check proves that the refused call left it alone and added no other.
    Inserta("USD", "Dólares", "7.8");
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT abc_GN_MONEDA(") + QString::fromUtf8(GetParam().llamada) + QStringLiteral(");")));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(GetParam().mensaje)});
    EXPECT_EQ(Monedas_En_BD(), QStringLiteral("E01/USD/Dólares/Null/$/7.8000000/A"));
}

// A blank symbol counts as missing, and EURO breaks the limit of three by one character. The rates
// 0 and 1000000 are themselves outside the accepted range. USD exists just in E01, so modifying it
// in E02 finds nothing. Deleting EUR with Null in the rest reaches the check for existence, so
// mode 2 does not ask for those values.
INSTANTIATE_TEST_SUITE_P(
    Monedas, ProcedimientoMoneda,
    ::testing::Values(
        Rechazo{"0, 'E01', 'USD', 'x', Null, '$', 1, 'A'", "Modo de mantenimiento no válido: 0"},
        Rechazo{"1, 'E01', 'USD', 'Otro', Null, '$', 1, 'A'", "Ya existe un registro con el identificador que desea agregar"},
        Rechazo{"1, 'E01', 'EUR', 'Euros', Null, ' ', 1, 'A'", "Debe ingresar el símbolo de la moneda"},
        Rechazo{"1, 'E01', 'EUR', 'Euros', Null, 'EURO', 1, 'A'", "El símbolo de la moneda no puede tener más de 3 caracteres"},
        Rechazo{"1, 'E01', 'EUR', 'Euros', Null, 'E', 0, 'A'", "La tasa de cambio debe ser mayor a cero y menor a 1,000,000"},
        Rechazo{"1, 'E01', 'EUR', 'Euros', Null, 'E', -1, 'A'", "La tasa de cambio debe ser mayor a cero y menor a 1,000,000"},
        Rechazo{"3, 'E01', 'USD', 'Dólares', Null, '$', 1000000, 'A'",
                "La tasa de cambio debe ser mayor a cero y menor a 1,000,000"},
        Rechazo{"1, 'E01', 'EUR', Null, Null, 'E', 1, 'A'", "Debe ingresar la descripción de la moneda"},
        Rechazo{"3, 'E01', 'USD', 'Dólares', Null, '$', 7, 'B'", "El estado de la moneda debe ser A (activo) o I (inactivo)"},
        Rechazo{"3, 'E02', 'USD', 'Dólares', Null, '$', 7, 'A'", "La moneda que desea modificar no existe"},
        Rechazo{"2, 'E01', 'EUR', Null, Null, Null, Null, Null", "La moneda que desea eliminar no existe"}));

}  // namespace
