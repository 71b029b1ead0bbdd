// The sale screen's dialogs on a real store database: the authorisation code checked by the
// database (the logged-in user's own discount code, any user's annulment code), the retry question,
// the product discount's percentage, nothing of the code left behind; and the reason dialog of an
// annulment over the store's reasons.
#include "frame/db/Conexion.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Sistema.h"
#include "pos/sale/parMOTIVO_PV.h"
#include "pos/sale/parPWD_PV.h"
#include "tests/support/FormaModo.h"
#include "tests/support/PruebaLista.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>


namespace {

// Works the sale's code dialog and reason dialog as a cashier would, with key presses and clicks,
// against a test store database. Arguments and results travel on the value stack: a case pushes
// the mode or the reason type, queues a script with the dialog driver, runs the dialog modally,
// then pops what was left and compares it as text. The message texts gathered meanwhile are
// compared whole and in order, so a changed word in a dialog fails here. The base fixture fills
// the database once for a suite, and before a case it clears the counted failures and notes the
// stack's height, on which the popping relies.
const QString Otorgar = QStringLiteral(
    "La contraseña ingresada no corresponde a la autorizada para: otorgar descuentos, Desea intentar nuevamente?");
const QString Anular = QStringLiteral(
    "La contraseña ingresada no corresponde a la autorizada para: anular factura, Desea intentar nuevamente?");
const QString Sin_Porcentaje = QStringLiteral("Debe ingresar un descuento valido (0% - 100%)");
const QString Maximo = QStringLiteral("El máximo valor que puede ingresar es: 100");
const QString Sin_Comentario = QStringLiteral("Está seguro de no ampliar con comentarios, la cancelación?");

// Store users: the tester (logged in) and another cashier, each with both codes.
const char* const Mi_Descuento = "mi-Desc 11";
// The four codes differ in owner and in kind, so a refusal can be put down to one cause. Their
// mixed case matters too: the case that types "MI-DESC 11" needs a stored code with lower-case
// letters.
const char* const Mi_Anulacion = "mi-Anula 22";
const char* const Otro_Descuento = "otro-Desc 33";
const char* const Otra_Anulacion = "otra-Anula 44";

// Shared by the code cases and, through MotivoVenta, by the reason cases. It holds the stack mark,
// the calling screen and the exchange that a dialog needs around it.
class DialogosVenta : public PruebaLista {
protected:
    // GoogleTest calls this once for each suite, and ClaveVenta and MotivoVenta inherit it, so a
    // suite starts on a database object of its own instead of rows left by another.
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        // The codes go in through PV_CIFRA_CODIGO, as the columns do not take the typed text
        // itself. The reason of company '02' is there to be missed: the list opened for '01' must
        // not show it. ERR, which the reason cases expect, is not inserted here and so has to be
        // in the store data already.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, CODIGO_DESCUENTO,"
            " CODIGO_ANULACION) VALUES ('%1', 'Prueba', 'Caja', 1, 1, PV_CIFRA_CODIGO('%2'), PV_CIFRA_CODIGO('%3')),"
            " ('otro_cajero', 'Otro', 'Cajero', 1, 1, PV_CIFRA_CODIGO('%4'), PV_CIFRA_CODIGO('%5'));"
            "INSERT INTO PV_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES"
            " ('01', 'ANFAC', 'CLI', 'El cliente desistió'), ('01', 'ANFAC', 'DUP', 'Factura duplicada'),"
            " ('02', 'ANFAC', 'OTR', 'Otra empresa')")
                        .arg(bd->Usuario(), QLatin1String(Mi_Descuento), QLatin1String(Mi_Anulacion),
                             QLatin1String(Otro_Descuento), QLatin1String(Otra_Anulacion)));
    }
    void SetUp() override
    {
        // The base goes first; the mark taken at the end must include whatever its set-up leaves
        // on the stack.
        PruebaLista::SetUp();
        // Each case starts with no failed code counted against the login.
        bd->Ejecuta(QStringLiteral("DELETE FROM PV_CODIGO_INTENTO"));
        // Company '01' owns the CLI and DUP reasons inserted above; the reason list is filtered by
        // it.
        ventana.empresa = QStringLiteral("01");
        tope_ = Tope_Pila();
    }
    // What the dialog left, top first.
    QStringList Pila()
    {
        // Popping stops at the mark, so values that were there before the case stay. A product
        // discount of 10 gives "true", "10": the flag was pushed last. An argument the dialog
        // failed to take would turn up here as an extra entry and break the comparison.
        QStringList r;
        while (Tope_Pila() > tope_) r << Desapila_Valor().toString();
        return r;
    }
    // Opens the code dialog in a mode; the script works it.
    void Abre_Clave(int modo, const std::function<void(parPWD_PV&)>& guion)
    {
        // The mode has to be on the stack, and the script queued, before the modal run: that call
        // does not return until the dialog closes, so nothing after it could work the dialog.
        Apila_Valor(modo);
        // The cast is unchecked; it holds because the dialog run below is a parPWD_PV. The script
        // is captured by value, so the queued function owns its copy.
        dialogos.Guion([guion](QDialog& d) { guion(static_cast<parPWD_PV&>(d)); });
        parPWD_PV dialogo(&llamadora);
        Dialogos().Ejecuta_Modal(dialogo);
        // Checked on every way out, be it accepted, refused or cancelled: the closed dialog object
        // must no longer hold the typed code.
        EXPECT_EQ(dialogo.PWD->text(), QString());
    }
    // Empties the box first, so a second attempt is not appended to the first. The characters then
    // arrive as key events, passing through the same handling as a cashier's typing.
    static void Teclea_Clave(parPWD_PV& d, const char* codigo)
    {
        d.PWD->clear();
        QTest::keyClicks(d.PWD, QString::fromUtf8(codigo));
    }
    // Stack height at the start of the case; Pila pops down to it, and the cases that use the
    // helper functions check that they return to it.
    int tope_ = 0;
    // Each case is the opener of the dialogs it shows: one exchange lasts the whole case.
    Intercambio intercambio_;
    // The calling screen is querying: the dialogs honour Enter all the same and leave its mode.
    FormaModo llamadora{4};
};

// One row of the table below. Mode 1 asks for a discount code, 2 for an annulment code, and 3 for
// a discount code plus the product's percentage.
struct CasoClave {
    const char* nombre;
    int modo;
    const char* codigo;
    bool autoriza;
};

// Joins the database fixture with GoogleTest's parameter, so one body runs for the whole table of
// codes.
class ClaveVenta : public DialogosVenta, public ::testing::WithParamInterface<CasoClave> {};

// Types one code in one mode and checks three things together: the messages shown, the values left
// on the stack, and that the caller's mode is still 4 although the dialog itself ran in mode 3.
TEST_P(ClaveVenta, ElCodigoAutorizaSoloLoQueLeCorresponde)
{
    const CasoClave& c = GetParam();
    Abre_Clave(c.modo, [&c](parPWD_PV& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Contraseña"));
        EXPECT_EQ(d.Modo_Forma, 3);
        Teclea_Clave(d, c.codigo);
        // The percentage is filled in for a refused code as well; otherwise the complaint about a
        // missing percentage could hide the refusal being tested.
        if (c.modo == 3) QTest::keyClicks(d.DESCUENTO, QStringLiteral("10"));
        // A refused code: No to the retry question closes the dialog.
        if (!c.autoriza) Guion_Dialogos().Responde(Boton_No);
        QTest::keyClick(c.modo == 3 ? d.DESCUENTO : d.PWD, Qt::Key_Return);
    });
    // An accepted code shows no message. A refused one shows a single question, worded for
    // annulling in mode 2 and for discounts in modes 1 and 3.
    EXPECT_EQ(dialogos.Toma_Textos(), c.autoriza ? QStringList() : QStringList{c.modo == 2 ? Anular : Otorgar});
    QStringList esperado{c.autoriza ? QStringLiteral("true") : QStringLiteral("false")};
    // The percentage comes back just with an accepted mode 3; a refusal leaves the flag alone,
    // with no stale "10" under it.
    if (c.autoriza && c.modo == 3) esperado << QStringLiteral("10");
    EXPECT_EQ(Pila(), esperado);
    EXPECT_EQ(llamadora.Modo_Forma, 4);
}

// The rows cross owner, kind and mode. Another user's code is refused for a discount but accepted
// for an annulment, and a discount code does not annul. In the row with apostrophes, text pasted
// into a statement would close the literal and make the condition true; the expected refusal shows
// it is compared as plain data. The last argument names the tests from the first field, so those
// names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Tienda, ClaveVenta,
    ::testing::Values(CasoClave{"DescuentoPropio", 1, Mi_Descuento, true},
                      CasoClave{"DescuentoDeOtroUsuario", 1, Otro_Descuento, false},
                      CasoClave{"AnulacionPropiaNoDaDescuento", 1, Mi_Anulacion, false},
                      CasoClave{"MayusculasCuentan", 1, "MI-DESC 11", false},
                      CasoClave{"Vacio", 1, "", false},
                      CasoClave{"AnulacionDeOtroUsuario", 2, Otra_Anulacion, true},
                      CasoClave{"AnulacionPropia", 2, Mi_Anulacion, true},
                      CasoClave{"DescuentoNoAnula", 2, Mi_Descuento, false},
                      CasoClave{"ApostrofeNoEsSQL", 2, "x' Or '1' = '1", false},
                      CasoClave{"DescuentoDeProducto", 3, Mi_Descuento, true},
                      CasoClave{"DescuentoDeProductoDeOtro", 3, Otro_Descuento, false}),
    [](const ::testing::TestParamInfo<CasoClave>& i) { return std::string(i.param.nombre); });

// Uses the tester's discount code in mode 2 as the wrong one: it is a real code, but of the wrong
// kind.
TEST_F(DialogosVenta, UnCodigoEquivocadoPreguntaYSePuedeIntentarDeNuevo)
{
    Abre_Clave(2, [](parPWD_PV& d) {
        Teclea_Clave(d, Mi_Descuento);
        // The answer is queued before Enter, because the question opens and is answered inside
        // that key press.
        Guion_Dialogos().Responde(Boton_Si);
        QTest::keyClick(d.PWD, Qt::Key_Return);
        // Still open, and empty: the right code typed next is the whole of what is checked.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.PWD->text(), QString());
        QTest::keyClicks(d.PWD, QString::fromUtf8(Otra_Anulacion));
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    // One question for two attempts: the second one was accepted silently.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Anular});
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("true")});
}

// The box says which code it asks for, by its caption, and Aceptar checks what was typed as Enter
// does; Cancelar closes unauthorised.
TEST_F(DialogosVenta, LaCajaDiceQueCodigoPideYTieneAceptarYCancelar)
{
    // Modes 1 and 3 share a caption, since both ask for the cashier's discount code; mode 3
    // differs in wanting the percentage too.
    const struct {
        int modo;
        const char* pide;
        const char* codigo;
    } casos[] = {{1, "Código de descuento del cajero", Mi_Descuento},
                 {2, "Código de anulación", Otra_Anulacion},
                 {3, "Código de descuento del cajero", Mi_Descuento}};
    for (const auto& c : casos) {
        // Adds the mode to a failure's output, as the three rounds share the same lines.
        SCOPED_TRACE(c.modo);
        Abre_Clave(c.modo, [&c](parPWD_PV& d) {
            EXPECT_EQ(d.lblPWD->text(), QString::fromUtf8(c.pide) + QStringLiteral(" :"));
            // The buddy ties the caption to its box, and the accessible name repeats the caption
            // without the " :" ending.
            EXPECT_EQ(d.lblPWD->buddy(), d.PWD);
            EXPECT_EQ(d.PWD->accessibleName(), QString::fromUtf8(c.pide));
            EXPECT_TRUE(d.lblPWD->isVisible());
            EXPECT_EQ(d.Aceptar->text(), QStringLiteral("Aceptar"));
            EXPECT_EQ(d.Cancelar->text(), QStringLiteral("Cancelar"));
            QTest::keyClicks(d.PWD, QString::fromUtf8(c.codigo));
            if (c.modo == 3) QTest::keyClicks(d.DESCUENTO, QStringLiteral("10"));
            QTest::mouseClick(d.Aceptar, Qt::LeftButton);
        });
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        QStringList esperado{QStringLiteral("true")};
        if (c.modo == 3) esperado << QStringLiteral("10");
        EXPECT_EQ(Pila(), esperado);
    }
    // A valid code is typed on purpose: the false that comes back can then be due to nothing but
    // Cancelar.
    Abre_Clave(2, [](parPWD_PV& d) {
        QTest::keyClicks(d.PWD, QString::fromUtf8(Otra_Anulacion));
        QTest::mouseClick(d.Cancelar, Qt::LeftButton);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
}

// Five wrong codes stop the login's checks for ten minutes: the dialog shows why and closes
// unauthorised, for the right code too; each failure is recorded with this computer's name.
TEST_F(DialogosVenta, CincoCodigosEquivocadosDetienenLaRevisionDiezMinutos)
{
    Abre_Clave(2, [](parPWD_PV& d) {
        // Answering Yes keeps the dialog open, so the five failures happen in a single opening.
        // The fifth still gets the ordinary question; the stop is felt from the sixth check on.
        for (int i = 0; i < 5; ++i) {
            Teclea_Clave(d, Mi_Descuento);
            Guion_Dialogos().Responde(Boton_Si);
            QTest::keyClick(d.PWD, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
        }
        // The right code, with no answer queued: what appears now is a notice instead of the retry
        // question, and the dialog closes by itself.
        Teclea_Clave(d, Mi_Anulacion);
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    const QStringList textos = dialogos.Toma_Textos();
    // A fatal check, because the sixth text is read by index below and a shorter list would be
    // read past its end.
    ASSERT_EQ(textos.size(), 6) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textos.mid(0, 5), (QStringList{Anular, Anular, Anular, Anular, Anular}));
    EXPECT_TRUE(textos[5].contains(QStringLiteral("Demasiados intentos fallidos de contraseña; espere 10 minutos")))
        << textos[5].toStdString();
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
    // DISTINCT folds equal rows, so five like failures give one group and then the count: for a
    // user ana on CAJA1, "ana|CAJA1|0|2 5". The total of 5 also shows that the sixth attempt,
    // turned away by the stop, added no row.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(DISTINCT concat_ws('|', USUARIO, NOMBRE_PC, ACEPTADO, MODO), ' ') || ' ' "
                                       "|| count(*) FROM PV_CODIGO_INTENTO")),
              bd->Usuario().toLower() + QLatin1Char('|') + Lee_Nombre_Equipo().toUpper() + QStringLiteral("|0|2 5"));
    // Ten minutes on, the right code authorises again.
    bd->Ejecuta(QStringLiteral("UPDATE PV_CODIGO_INTENTO SET FECHA_INTENTO = FECHA_INTENTO - interval '10 minutes 1 second'"));
    // The recorded attempts were moved back one second more than ten minutes, which takes them out
    // of the period without waiting for it.
    Abre_Clave(2, [](parPWD_PV& d) {
        Teclea_Clave(d, Mi_Anulacion);
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("true")});
}

// The caller of an accepted annulment code gets the check's one-time authorisation, unspent and
// for this login, never the code; a refused code hands it nothing.
TEST_F(DialogosVenta, LaAnulacionRecibeLaAutorizacionNoElCodigo)
{
    // The accepted code goes first, and the query at the end relies on that order.
    for (const char* codigo : {Otra_Anulacion, Otro_Descuento}) {
        QString autorizacion;
        dialogos.Guion([codigo](QDialog& dialogo) {
            auto& d = static_cast<parPWD_PV&>(dialogo);
            QTest::keyClicks(d.PWD, QString::fromUtf8(codigo));
            QTest::keyClick(d.PWD, Qt::Key_Return);
        });
        // Compares pointers, not text; that works because the list holds the very same constant.
        const bool aceptado = codigo == Otra_Anulacion;
        if (!aceptado) dialogos.Responde(Boton_No);
        // The call blocks until the dialog closes, so both the script and the No for the refused
        // code were queued before it.
        EXPECT_EQ(Autoriza_PV(2, nullptr, nullptr, &autorizacion), aceptado);
        EXPECT_EQ(dialogos.Toma_Textos(), aceptado ? QStringList() : QStringList{Anular});
        // An accepted code yields 48 characters and a refused one leaves the string empty. The
        // next check makes sure the typed code is not inside it.
        EXPECT_EQ(autorizacion.size(), aceptado ? 48 : 0) << codigo;
        EXPECT_FALSE(autorizacion.contains(QString::fromUtf8(codigo)));
    }
    // Attempts are listed in the order made, as same user, accepted, spent, fingerprint present.
    // The first reads "t|1|0|t": accepted, not yet spent, with a fingerprint. The second reads
    // "t|0|0|f": refused, so there is no fingerprint to spend.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(concat_ws('|', USUARIO = lower('%1'), ACEPTADO, USADO, "
                                       "HUELLA_AUTORIZACION IS NOT NULL), ' ' ORDER BY ID_INTENTO) FROM PV_CODIGO_INTENTO")
                            .arg(bd->Usuario())),
              QStringLiteral("t|1|0|t t|0|0|f"));
    // Autoriza_PV takes the results off the stack itself, leaving it as high as it was.
    EXPECT_EQ(Tope_Pila(), tope_);
}

// Looks for both typed codes, the refused and the accepted one, in the places where text could
// linger: the server's session view, the SQL batch, the Qt log, the messages and the widgets.
TEST_F(DialogosVenta, NadaDelCodigoQuedaTrasCerrar)
{
    QStringList registro;
    // Qt takes a plain function pointer as message handler, and a lambda that captures cannot
    // become one; this static pointer is how the handler reaches the local list.
    static QStringList* destino = nullptr;
    destino = &registro;
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (destino) destino->append(m);
    });
    QStringList vistos;
    // Reads displayText, what the box paints, and not text, which would hold the real characters
    // while the dialog is open. Called after each typing, when a leak would be visible.
    const auto textos_de = [&vistos](QDialog& d) {
        vistos << d.windowTitle();
        for (auto* c : d.findChildren<QLineEdit*>()) vistos << c->displayText() << c->placeholderText() << c->toolTip();
        for (auto* c : d.findChildren<QLabel*>()) vistos << c->text() << c->toolTip();
    };
    Abre_Clave(2, [&textos_de](parPWD_PV& d) {
        Teclea_Clave(d, Otro_Descuento);
        textos_de(d);
        Guion_Dialogos().Responde(Boton_Si);
        QTest::keyClick(d.PWD, Qt::Key_Return);
        Teclea_Clave(d, Otra_Anulacion);
        textos_de(d);
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    // The former handler goes back before the local list goes out of scope, and the pointer is
    // cleared so that nothing can append to a dead list.
    qInstallMessageHandler(anterior);
    destino = nullptr;
    const QStringList mensajes = dialogos.Toma_Textos();
    EXPECT_EQ(mensajes, QStringList{Anular});
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("true")});
    // The query the server last ran for the session names the check, not the code.
    const QString consulta =
        bd->Valor(QStringLiteral("SELECT string_agg(query, ' | ') FROM pg_stat_activity WHERE usename = '%1'").arg(bd->Usuario()));
    // PostgreSQL shows a parameterised statement with its placeholders, so finding "$1" in the
    // call means the code went as a separate value. This check also keeps the negative ones below
    // from passing on an empty answer.
    EXPECT_TRUE(consulta.contains(QLatin1String("PV_REVISA_CODIGO($1"), Qt::CaseInsensitive)) << consulta.toStdString();
    for (const char* codigo : {Otro_Descuento, Otra_Anulacion}) {
        const QString c = QLatin1String(codigo);
        EXPECT_FALSE(consulta.contains(c));
        EXPECT_FALSE(Lote_SQL().contains(c));
        EXPECT_FALSE(registro.join(QLatin1Char('\n')).contains(c));
        EXPECT_FALSE(mensajes.join(QLatin1Char('\n')).contains(c));
        // On screen each character is a bullet.
        EXPECT_FALSE(vistos.join(QLatin1Char('\n')).contains(c));
    }
}

// What is typed, what the box holds after the last key, and the message expected on the way.
struct CasoPorcentaje {
    const char* tecleado;
    const char* queda;
    const char* mensaje;  // a key refused with this message, or none
};

TEST_F(DialogosVenta, ElPorcentajeNoPasaDeCien)
{
    // Keys are judged one by one. In "150" the 1 and the 5 fit, the 0 would make 150, so it is
    // refused and "15" stays; "100.5" keeps "100." for the same reason. A comma becomes a point.
    // The letter in "5a" and the fourth digit of "1000" are dropped without a message. The minus
    // sign can be typed; it is refused later, on Enter.
    const CasoPorcentaje casos[] = {
        {"150", "15", "El máximo valor que puede ingresar es: 100"}, {"100", "100", nullptr},
        {"100.5", "100.", "El máximo valor que puede ingresar es: 100"},
        {"99.9999", "99.999", "Este valor admite como máximo 3 decimales"},
        {"-5", "-5", nullptr},   {"12,5", "12.5", nullptr}, {"1000", "100", nullptr}, {"5a", "5", nullptr},
    };
    Abre_Clave(3, [&casos](parPWD_PV& d) {
        EXPECT_TRUE(d.DESCUENTO->isEnabled());
        EXPECT_EQ(d.lblDESCUENTO->buddy(), d.DESCUENTO);
        for (const CasoPorcentaje& c : casos) {
            d.DESCUENTO->clear();
            QTest::keyClicks(d.DESCUENTO, QLatin1String(c.tecleado));
            EXPECT_EQ(d.DESCUENTO->text(), QLatin1String(c.queda)) << c.tecleado;
            // Taking the texts also empties the list, so a message is charged to the case that
            // caused it.
            EXPECT_EQ(Guion_Dialogos().Toma_Textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList()) << c.tecleado;
        }
        // A negative discount would raise the price: refused like an empty one, the dialog open.
        d.DESCUENTO->setText(QStringLiteral("-5"));
        Teclea_Clave(d, Mi_Descuento);
        QTest::keyClick(d.PWD, Qt::Key_Return);
        // The code is right here, so the refusal can come from the percentage alone.
        EXPECT_EQ(Guion_Dialogos().Toma_Textos(), QStringList{Sin_Porcentaje});
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.PWD, Qt::Key_Escape);
    });
    // Escape in mode 3: only the flag.
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
    EXPECT_EQ(llamadora.Modo_Forma, 4);
}

// Covers the two forms the percentage comes back in: as typed, when Enter is pressed inside its
// box, and with three decimals, when the box was left first.
TEST_F(DialogosVenta, SinPorcentajeSePideYLuegoSeDevuelveComoSeTecleo)
{
    Abre_Clave(3, [](parPWD_PV& d) {
        Teclea_Clave(d, Mi_Descuento);
        QTest::keyClick(d.PWD, Qt::Key_Return);
        EXPECT_EQ(Guion_Dialogos().Toma_Textos(), QStringList{Sin_Porcentaje});
        EXPECT_TRUE(d.isVisible());
        // Focus lands on the empty box, so the cashier can type the percentage at once. The code
        // is not typed again below: the one already given still counts.
        EXPECT_TRUE(d.DESCUENTO->hasFocus());
        QTest::keyClicks(d.DESCUENTO, QStringLiteral("5"));
        QTest::keyClick(d.DESCUENTO, Qt::Key_Return);
    });
    // "5" and not "5.000", as Enter was pressed before the box lost the focus.
    EXPECT_EQ(Pila(), (QStringList{QStringLiteral("true"), QStringLiteral("5")}));

    // A box left before Enter shows its three decimals, and so it is returned.
    QString porcentaje;
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parPWD_PV&>(dialogo);
        d.DESCUENTO->setFocus();
        QTest::keyClicks(d.DESCUENTO, QStringLiteral("7.5"));
        // Moving the focus away is what rewrites 7.5 as 7.500; the script depends on this step
        // coming before Enter.
        d.PWD->setFocus();
        EXPECT_EQ(d.DESCUENTO->text(), QStringLiteral("7.500"));
        QTest::keyClicks(d.PWD, QLatin1String(Mi_Descuento));
        QTest::keyClick(d.PWD, Qt::Key_Return);
    });
    EXPECT_TRUE(Autoriza_PV(3, nullptr, &porcentaje));
    EXPECT_EQ(porcentaje, QStringLiteral("7.500"));
    EXPECT_EQ(Tope_Pila(), tope_);
}

// Without a percentage to ask for, the box is both disabled and hidden, and cancelling leaves a
// single value on the stack.
TEST_F(DialogosVenta, SinPorcentajeLosModosUnoYDosSoloDevuelvenLaMarca)
{
    for (int modo : {1, 2}) {
        Abre_Clave(modo, [](parPWD_PV& d) {
            EXPECT_FALSE(d.DESCUENTO->isEnabled());
            EXPECT_FALSE(d.DESCUENTO->isVisible());
            EXPECT_TRUE(d.PWD->isVisible());
            QTest::keyClick(d.PWD, Qt::Key_Escape);
        });
        EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")}) << modo;
        EXPECT_EQ(llamadora.Modo_Forma, 4);
    }
    // The window's close box is a cancellation too.
    dialogos.Guion([](QDialog& d) { d.close(); });
    // Closing the window must read as a refusal, and the helper still has to clear the stack.
    EXPECT_FALSE(Autoriza_PV(1, nullptr));
    EXPECT_EQ(Tope_Pila(), tope_);
}

// --- The reason dialog

class MotivoVenta : public DialogosVenta {
protected:
    // The base set-up comes first for the company and the stack mark. The settings stored under
    // the dialog's title are then erased, because column widths outlive a dialog and would
    // otherwise pass from one case to the next.
    void SetUp() override
    {
        DialogosVenta::SetUp();
        Borra_Configuracion(QStringLiteral("Anulación de:  Factura (parMOTIVO_PV)"));
    }
    // Counterpart of Abre_Clave for the reason dialog, with the same order: arguments, script,
    // modal run.
    void Abre_Motivo(const char* tipo, bool conserva, const std::function<void(parMOTIVO_PV&)>& guion)
    {
        // The apostrophe choice is pushed first and the reason type second, so the type is on top
        // when the dialog takes them.
        Apila_Valor(conserva);
        Apila_Valor(QString::fromLatin1(tipo));
        dialogos.Guion([guion](QDialog& d) { guion(static_cast<parMOTIVO_PV&>(d)); });
        parMOTIVO_PV dialogo(&llamadora);
        Dialogos().Ejecuta_Modal(dialogo);
    }
    // Rows count from 1: with the list by code, row 1 is CLI, 2 is DUP and 3 is ERR.
    static void Elige(parMOTIVO_PV& d, int fila) { d.Registros->setCurrentItem(d.Registros->Item(fila)); }
};

// Two ways to accept: Enter in the comment box with the results read from the stack, then Alt+R
// through Pide_Motivo_PV, which hands them back in its arguments.
TEST_F(MotivoVenta, DevuelveElMotivoElegidoYElComentario)
{
    Abre_Motivo("ANFAC", true, [](parMOTIVO_PV& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Anulación de:  Factura (parMOTIVO_PV)"));
        EXPECT_EQ(d.Modo_Forma, 3);
        // Every reason of the type and the company, by code.
        EXPECT_EQ(Filas_Lista(d), (QStringList{QStringLiteral("CLI|El cliente desistió"), QStringLiteral("DUP|Factura duplicada"),
                                               QStringLiteral("ERR|Error en los datos de la factura")}));
        Elige(d, 2);
        QTest::keyClicks(d.OBS, QStringLiteral("Cobrada dos veces, 'ticket' 12"));
        QTest::keyClick(d.OBS, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Read from the top: flag, comment, reason code. The apostrophes survive because the first
    // argument asked to keep them.
    EXPECT_EQ(Pila(), (QStringList{QStringLiteral("true"), QStringLiteral("Cobrada dos veces, 'ticket' 12"), QStringLiteral("DUP")}));
    EXPECT_EQ(llamadora.Modo_Forma, 4);

    // Through the caller's helper, without a comment and Yes to the question; apostrophes turned
    // into blanks when the caller asks so.
    QString motivo, comentario;
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parMOTIVO_PV&>(dialogo);
        Elige(d, 3);
        Guion_Dialogos().Responde(Boton_Si);
        // The comment is empty, so accepting raises the question first; the Yes queued just above
        // lets it through.
        QTest::keyClick(d.Registros, Qt::Key_R, Qt::AltModifier);
    });
    EXPECT_TRUE(Pide_Motivo_PV(QStringLiteral("ANFAC"), false, &llamadora, motivo, comentario));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Sin_Comentario});
    EXPECT_EQ(motivo, QStringLiteral("ERR"));
    EXPECT_EQ(comentario, QString());
    EXPECT_EQ(Tope_Pila(), tope_);
    EXPECT_EQ(llamadora.Modo_Forma, 4);
}

// Each apostrophe becomes one blank and the length stays the same, so "No 'quiso' pagar" has two
// blanks on either side of the middle word. There is a comment, so the question about leaving it
// out does not appear.
TEST_F(MotivoVenta, SinConservarApostrofesSeCambianPorBlancosConUnAviso)
{
    Abre_Motivo("ANFAC", false, [](parMOTIVO_PV& d) {
        Elige(d, 1);
        QTest::keyClicks(d.OBS, QStringLiteral("No 'quiso' pagar"));
        QTest::keyClick(d.Registros, Qt::Key_R, Qt::AltModifier);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se reemplazaron los apóstrofes (') por espacios en blanco")});
    EXPECT_EQ(Pila(), (QStringList{QStringLiteral("true"), QStringLiteral("No  quiso  pagar"), QStringLiteral("CLI")}));
}

// A refused acceptance must leave nothing behind: a reason was chosen and Enter pressed, yet after
// cancelling the stack holds just "false".
TEST_F(MotivoVenta, UnCierreRechazadoYLuegoCancelarSoloDevuelveFalso)
{
    Abre_Motivo("ANFAC", false, [](parMOTIVO_PV& d) {
        Elige(d, 1);
        Guion_Dialogos().Responde(Boton_No);
        QTest::keyClick(d.Registros, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // Answering No sends the cashier to the comment box, ready to write; Alt+L there cancels.
        EXPECT_TRUE(d.OBS->hasFocus());
        QTest::keyClick(d.OBS, Qt::Key_L, Qt::AltModifier);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Sin_Comentario});
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
    EXPECT_EQ(llamadora.Modo_Forma, 4);

    // A type without reasons: Aceptar says so and the dialog stays; its close box cancels.
    Abre_Motivo("ESTMX", false, [](parMOTIVO_PV& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Anulación de:   (parMOTIVO_PV)"));
        EXPECT_EQ(d.Registros->Total_Filas(), 0);
        QTest::keyClick(d.Registros, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    // With nothing to choose, this notice comes in place of the comment question, and no result is
    // pushed until the dialog is closed.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
}

TEST_F(MotivoVenta, ElOrdenYLosAnchosDeLasColumnas)
{
    // Rows come as "code|description"; the part before the bar is enough to tell the order.
    const auto codigos = [](parMOTIVO_PV& d) {
        QStringList r;
        for (const QString& fila : Filas_Lista(d)) r << fila.section(QLatin1Char('|'), 0, 0);
        return r;
    };
    // The list opens in ascending order by code, so the first click on column 1 reverses it and
    // the second restores it. Column 2 starts ascending by description: "El cliente", "Error",
    // "Factura", hence CLI, ERR, DUP.
    Abre_Motivo("ANFAC", true, [&codigos](parMOTIVO_PV& d) {
        d.Registros_ColumnClick(1);
        EXPECT_EQ(codigos(d), (QStringList{QStringLiteral("ERR"), QStringLiteral("DUP"), QStringLiteral("CLI")}));
        d.Registros_ColumnClick(1);
        EXPECT_EQ(codigos(d), (QStringList{QStringLiteral("CLI"), QStringLiteral("DUP"), QStringLiteral("ERR")}));
        d.Registros_ColumnClick(2);
        EXPECT_EQ(codigos(d), (QStringList{QStringLiteral("CLI"), QStringLiteral("ERR"), QStringLiteral("DUP")}));
        // Leaves a search, a different sort column and an odd width behind on purpose; the second
        // opening tells which of them is kept.
        d.mnuSearch->Criterio_Busqueda = QStringLiteral("dup¬1¬0");
        d.mnuSearch->Columna_Busqueda = 2;
        d.Registros->header()->resizeSection(1, 321);
        QTest::keyClick(d.Registros, Qt::Key_Escape);
    });
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
    // The next opening starts by code, without a search, with the widths left.
    Abre_Motivo("ANFAC", true, [&codigos](parMOTIVO_PV& d) {
        EXPECT_EQ(codigos(d), (QStringList{QStringLiteral("CLI"), QStringLiteral("DUP"), QStringLiteral("ERR")}));
        EXPECT_FALSE(d.mnuSearch->Hay_Criterio());
        EXPECT_EQ(d.Registros->header()->sectionSize(1), 321);
        // One click reverses the order again, which shows that the sort direction, and not merely
        // the rows, started afresh.
        d.Registros_ColumnClick(1);
        EXPECT_EQ(codigos(d), (QStringList{QStringLiteral("ERR"), QStringLiteral("DUP"), QStringLiteral("CLI")}));
        QTest::keyClick(d.Registros, Qt::Key_Escape);
    });
    EXPECT_EQ(Pila(), QStringList{QStringLiteral("false")});
}

}  // namespace
