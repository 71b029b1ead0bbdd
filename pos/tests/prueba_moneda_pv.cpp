// The store's currencies and their pick list on a real store database: the rate typed with seven
// decimals, a zero rate refused with its message, a rate kept whole when its row is saved
// unchanged, the refusals that leave the form as it was, and the list that returns the chosen code.
#include "frame/ui/Dialogos.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Listas.h"
#include "pos/lisMONEDA_PV.h"
#include "pos/selMONEDA_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/PruebaLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString Seccion_Forma = QStringLiteral(" Monedas (selMONEDA_PV)");
// Gives company 01's currencies as one line, sorted by code, with entries such as
// GTQ/Quetzales/Q/1.0000000. rtrim drops the padding of the code and the symbol, and coalesce
// turns an empty result into an empty text instead of a null.
const QString Consulta_Monedas = QStringLiteral(
    "SELECT coalesce(string_agg(rtrim(CODIGO_MONEDA) || '/' || DESCRIPCION_MONEDA || '/' || rtrim(SIMBOLO) || '/' || "
    "TASA_EQUIVALENTE_A_BASE, ' ' ORDER BY CODIGO_MONEDA), '') FROM PV_MONEDA WHERE CODIGO_EMPRESA = '01'");

// Drives the form by keyboard and then compares what the table holds, read through Monedas().
// SetUp brings the table back to GTQ and USD, so row 1 of the list is GTQ and row 2 USD unless a
// test inserts more.
class MonedasTienda : public PruebaCatalogoTienda<selMONEDA_PV> {
protected:
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM PV_MONEDA WHERE CODIGO_MONEDA NOT IN ('GTQ', 'USD');"
                               "UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 7.75 WHERE CODIGO_MONEDA = 'USD';"));
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("Lista de monedas  (lisMONEDA_PV)"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_MONEDA"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_MONEDA"); }
    QLineEdit* Simbolo() { return Campo<QLineEdit>("SIMBOLO"); }
    QLineEdit* Tasa() { return Campo<QLineEdit>("TASA_EQUIVALENTE_A_BASE"); }
    QString Titulo() { return forma->Mantenimiento->title(); }
    // Types into a box after selecting its text, then leaves it for the symbol.
    void Escribe(QLineEdit* caja, const QString& texto)
    {
        Teclea(caja, texto);
        // The rate is formatted when its box loses the focus, so moving to the symbol ends the
        // entry as a user would; the event loop then runs so that the change is complete.
        Simbolo()->setFocus();
        QApplication::processEvents();
    }
    static void Teclea(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        // A new rate already shows 0.00000; selecting it first makes the typed keys replace it
        // instead of joining it.
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    QString Monedas() { return Valor(Consulta_Monedas); }
};

TEST_F(MonedasTienda, AbreDesdeElMenuConLasMonedasYLaAyudaDeLaTasa)
{
    Comprueba_Opcion("B_MONEDA", "selMONEDA_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    Comprueba_Etiquetas({{"CODIGO_MONEDA", "Código :"},
                         {"DESCRIPCION_MONEDA", "Descripción :"},
                         {"SIMBOLO", "Símbolo :"},
                         {"TASA_EQUIVALENTE_A_BASE", "Tasa de cambio :"}});
    EXPECT_EQ(Largo_Maximo(Codigo()), 5);
    EXPECT_EQ(Largo_Maximo(Simbolo()), 3);
    // Fits the longest rate the box takes: six digits, the point and seven decimals, as in
    // 123456.1234567.
    EXPECT_EQ(Tasa()->maxLength(), 14);
    auto* tip = Campo<QLabel>("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->toolTip(), QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = "
                                             "Valor en moneda base"));
    QStringList encabezados;
    for (int c = 0; c < forma->Registros->columnCount(); ++c) encabezados << forma->Registros->headerItem()->text(c);
    EXPECT_EQ(encabezados, (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Símbolo"),
                                        QStringLiteral("Tasa a base")}));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("GTQ"), QStringLiteral("USD")}));
    EXPECT_EQ(forma->Registros->Item(2)->text(3), QStringLiteral("7.75000"));
    Alt('A');
    Comprueba_Detalle_Cabe({Codigo(), Descripcion(), Simbolo(), Tasa()});
    // The symbol and the rate share a row.
    EXPECT_EQ(Simbolo()->mapTo(forma, QPoint()).y(), Tasa()->mapTo(forma, QPoint()).y());
    EXPECT_LT(Simbolo()->mapTo(forma, QPoint()).x(), Tasa()->mapTo(forma, QPoint()).x());
    EXPECT_EQ(Tasa()->text(), QStringLiteral("0.00000"));
}

struct Tecleo {
    const char* teclas;
    const char* muestra;    // while typing
    const char* formateada; // once the box is left
};
class TasaTecleadaTienda : public MonedasTienda, public ::testing::WithParamInterface<Tecleo> {};

TEST_P(TasaTecleadaTienda, SeFiltraYFormateaConSieteDecimales)
{
    Abre();
    Alt('A');
    Teclea(Tasa(), QString::fromUtf8(GetParam().teclas));
    EXPECT_EQ(Tasa()->text(), QString::fromUtf8(GetParam().muestra));
    Simbolo()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Tasa()->text(), QString::fromUtf8(GetParam().formateada));
}

INSTANTIATE_TEST_SUITE_P(MonedasTienda, TasaTecleadaTienda,
                         ::testing::Values(Tecleo{"7,9", "7.9", "7.9000000"},
                                           Tecleo{"1234567", "123456", "123456.0000000"},
                                           Tecleo{"123456.12345678", "123456.1234567", "123456.1234567"},
                                           Tecleo{"-+8", "8", "8.0000000"}));

TEST_F(MonedasTienda, AgregaConTasaYSimboloComoSeTeclean)
{
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("eur"));
    Descripcion()->setPlainText(QStringLiteral("Euros"));
    Simbolo()->setText(QStringLiteral("e"));
    // The rate still holds its initial zero, so this save is refused and the table stays as it
    // was. The other boxes keep their text, which is why typing the rate is enough for the second
    // save.
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Debe ingresar tasa de cambio")});
    EXPECT_TRUE(Tasa()->hasFocus());
    EXPECT_EQ(Monedas(), QStringLiteral("GTQ/Quetzales/Q/1.0000000 USD/Dólares de los Estados Unidos/$/7.7500000"));
    Escribe(Tasa(), QStringLiteral("8,9"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The code typed as eur is stored as EUR, but the symbol keeps its lower case. The comma of
    // 8,9 is stored as a decimal point.
    EXPECT_EQ(Monedas(), QStringLiteral("EUR/Euros/e/8.9000000 GTQ/Quetzales/Q/1.0000000 USD/Dólares de los Estados Unidos/$/7.7500000"));
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Tasa()->text(), QStringLiteral("0.00000"));
}

TEST_F(MonedasTienda, UnaTasaGrabadaSinCambiosConservaSusDecimales)
{
    // 0.0512345 has more decimals than the list shows: there it reads 0.05123. If the form saved
    // that shown text, the last two digits would be lost.
    Ejecuta(QStringLiteral("INSERT INTO PV_MONEDA VALUES ('01', 'MXN', 'Pesos', 'P', 1234.5), ('01', 'YEN', 'Yenes', 'Y', 0.0512345)"));
    Abre();
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("GTQ"), QStringLiteral("MXN"), QStringLiteral("USD"), QStringLiteral("YEN")}));
    EXPECT_EQ(forma->Registros->Item(2)->text(3), QStringLiteral("1,234.50000"));
    EXPECT_EQ(forma->Registros->Item(4)->text(3), QStringLiteral("0.05123"));
    // Rows 2 and 4 are MXN and YEN, because the list is sorted by code. Each is opened and saved
    // with no key typed in between.
    for (int fila : {2, 4}) {
        forma->Registros->setCurrentItem(forma->Registros->Item(fila));
        Alt('M');
        Alt('R');
    }
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(TASA_EQUIVALENTE_A_BASE::text, ' ' ORDER BY CODIGO_MONEDA) FROM PV_MONEDA "
                                   "WHERE CODIGO_MONEDA IN ('MXN', 'YEN')")),
              QStringLiteral("1234.5000000 0.0512345"));
    EXPECT_EQ(Titulo(), QStringLiteral("Modificando"));
}

TEST_F(MonedasTienda, LoQueSeRechazaNoSeEscribeYLaFormaConservaSuModo)
{
    // Each case starts from a chosen row and a mode key: A adds, M modifies and E deletes. A null
    // text leaves its box alone, so the delete case fills in nothing. The code usd collides with
    // the stored USD, because codes are taken in capitals.
    struct Caso {
        const char* que;
        char modo;
        int fila;
        const char* codigo;  // nullptr: the row's fields as they are
        const char* simbolo;
        const char* tasa;
        const char* mensaje;  // nullptr: a beep and the focus, no message
        const char* foco;
    } casos[] = {
        {"sin símbolo", 'A', 1, "NUE", "", "1", nullptr, "SIMBOLO"},
        {"tasa cero al modificar", 'M', 2, nullptr, "$", "0", "Debe ingresar tasa de cambio", "TASA_EQUIVALENTE_A_BASE"},
        {"código repetido", 'A', 1, "usd", "$", "7", "Ya existe un registro con el identificador que desea agregar", nullptr},
        {"moneda base", 'E', 1, nullptr, nullptr, nullptr,
         "No se puede eliminar la moneda GTQ: está en uso en la tabla PV_PARAMETRO (columna MONEDA_BASE)", nullptr},
    };
    Abre();
    for (const Caso& c : casos) {
        forma->Registros->setCurrentItem(forma->Registros->Item(c.fila));
        Alt(c.modo);
        if (c.codigo) {
            QTest::keyClicks(Codigo(), QLatin1String(c.codigo));
            Descripcion()->setPlainText(QStringLiteral("Nueva"));
        }
        if (c.simbolo) Simbolo()->setText(QLatin1String(c.simbolo));
        if (c.tasa) Escribe(Tasa(), QLatin1String(c.tasa));
        // The query is passed along so that the table can be compared too: a refusal must write
        // nothing.
        Comprueba_Rechazo(c.que, c.mensaje, c.foco, Consulta_Monedas);
    }
}

// A store user with no right of the till's saves the store's currencies while the store keeps its
// own catalogues; once a start of day takes them over, the same save is refused in Spanish and
// writes nothing.
TEST_F(MonedasTienda, SinDerechosSeGrabaMientrasLaTiendaLlevaSusCatalogos)
{
    // No row in PV_SINCRONIZACION means that the store keeps its own catalogues; the row inserted
    // further down means that they were taken over.
    Ejecuta(QStringLiteral("DELETE FROM PV_SINCRONIZACION"));
    // The returned text names the writing duties the user has left: catalogo is still among them
    // here, and is gone once the synchronisation row exists.
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QString(), true), QStringLiteral("catalogo usuario"));
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("eur"));
    Descripcion()->setPlainText(QStringLiteral("Euros"));
    Simbolo()->setText(QStringLiteral("e"));
    Escribe(Tasa(), QStringLiteral("8,9"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Monedas(), QStringLiteral("EUR/Euros/e/8.9000000 GTQ/Quetzales/Q/1.0000000 USD/Dólares de los Estados Unidos/$/7.7500000"));

    Ejecuta(QStringLiteral("INSERT INTO PV_SINCRONIZACION (DESDE) VALUES (localtimestamp)"));
    EXPECT_EQ(Deberes_Escritura(*bd, bd->Usuario()), QStringLiteral("usuario"));
    // The form is still open and still adding after the first save, so the refusal must also reach
    // a form that was opened while saving was allowed.
    QTest::keyClicks(Codigo(), QStringLiteral("mxn"));
    Descripcion()->setPlainText(QStringLiteral("Pesos"));
    Simbolo()->setText(QStringLiteral("p"));
    Escribe(Tasa(), QStringLiteral("0,4"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Usted no posee acceso para esta operación en la tabla pv_moneda")});
    EXPECT_EQ(Monedas(), QStringLiteral("EUR/Euros/e/8.9000000 GTQ/Quetzales/Q/1.0000000 USD/Dólares de los Estados Unidos/$/7.7500000"));
    Ejecuta(QStringLiteral("DELETE FROM PV_SINCRONIZACION"));
}

// ---------------------------------------------------------------------------------------------
// The currency pick list

class ListaMonedasTienda : public MonedasTienda {};

TEST_F(ListaMonedasTienda, MuestraLasMonedasDeLaEmpresaYDevuelveLaElegida)
{
    // HNL belongs to company 02 and must not appear in the list, which shows the currencies of the
    // window's company.
    Ejecuta(QStringLiteral("INSERT INTO PV_MONEDA VALUES ('02', 'HNL', 'Lempiras', 'L', 0.31)"));
    Intercambio intercambio;
    Comprueba_Lista(CasoLista{"lisMONEDA_PV", [] { return std::make_unique<lisMONEDA_PV>(); }, "Lista de monedas",
                              "Seleccionar la marca", {QStringLiteral("Código"), QStringLiteral("Descripción moneda")},
                              {QStringLiteral("GTQ|Quetzales"), QStringLiteral("USD|Dólares de los Estados Unidos")}, 2,
                              {QStringLiteral("USD")}},
                    dialogos);
    lisMONEDA_PV doble;
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<lisMONEDA_PV&>(d);
        // Emits the signal itself, so the response to a double click is tested without depending
        // on where the row is drawn.
        Q_EMIT l.Registros->itemDoubleClicked(l.Registros->Item(1), 0);
    });
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(doble, valores));
    // The code comes back with the padding of its column, three letters and two spaces; whoever
    // compares it must allow for that.
    EXPECT_EQ(valores, QStringList{QStringLiteral("GTQ  ")});
}

TEST_F(ListaMonedasTienda, SinFilaElegidaNoDevuelveCodigo)
{
    // Company 03 has no currencies, so Alt+R finds no row to return. The other two cases do select
    // row 2 and then leave by Escape or by closing, which must not count as a choice.
    struct Caso {
        const char* que;
        const char* empresa;
        std::function<void(lisMONEDA_PV&)> cierra;
    } casos[] = {
        {"empresa sin monedas", "03", [](lisMONEDA_PV& l) { QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier); }},
        {"cancelada", "01", [](lisMONEDA_PV& l) {
             l.Registros->setCurrentItem(l.Registros->Item(2));
             QTest::keyClick(l.Registros, Qt::Key_Escape);
         }},
        {"cerrada", "01", [](lisMONEDA_PV& l) {
             l.Registros->setCurrentItem(l.Registros->Item(2));
             l.close();
         }},
    };
    for (const Caso& c : casos) {
        ventana.empresa = QLatin1String(c.empresa);
        lisMONEDA_PV lista;
        Intercambio intercambio;
        // Depth before the list runs. Without a choice the list still pushes one value, a false
        // one, so the caller has something to pop and must test it before looking for a code.
        const int tope = Tope_Pila();
        dialogos.Guion([&c](QDialog& d) { c.cierra(static_cast<lisMONEDA_PV&>(d)); });
        Dialogos().Ejecuta_Modal(lista);
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << c.que;
        // Fatal, because popping when nothing was pushed would take a value that was there before
        // the list ran.
        ASSERT_EQ(Tope_Pila(), tope + 1) << c.que;
        EXPECT_FALSE(Desapila_Valor().toBool()) << c.que;
    }
}

}  // namespace
