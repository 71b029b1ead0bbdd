/*
 * Exercises the value exchange between forms, the message boxes, the settings store and the
 * point-of-sale options through their free functions. Values pass over a stack that belongs to the
 * exchange opened last, so most of the stack checks first open an Intercambio. Message tests read
 * back what the fixture's dialogos recorded, except one that runs the real boxes. Tests that
 * change process-wide state (message handler, installed dialogs, program name) put it back before
 * they end.
 */
#include "frame/db/OpcionesPV.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Sistema.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace {

class Sistema : public PruebaKVL {};

TEST_F(Sistema, PilaDevuelveEnOrdenInversoYQuedaVacia)
{
    Intercambio intercambio;
    // The depth is compared with this starting point: two pushes must give tope + 2, and as many
    // pops as pushes must bring it back.
    const int tope = Tope_Pila();
    // The caller pushes two arguments; the dialog pops them, pushes a result and its flag.
    Apila_Valor(QStringLiteral("E01"));
    Apila_Valor(42);
    EXPECT_EQ(Tope_Pila(), tope + 2);
    EXPECT_EQ(Desapila_Valor().toInt(), 42);
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("E01"));
    // The result goes first and its flag last, so the caller pops the flag first and knows whether
    // a result is to be read.
    Apila_Valor(QDate(2026, 12, 14));
    Apila_Valor(true);
    EXPECT_TRUE(Desapila_Valor().toBool());
    EXPECT_EQ(Desapila_Valor().toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(Sistema, CadaIntercambioVeSoloSusValores)
{
    Intercambio exterior;
    // A form hands its dialog two arguments.
    Apila_Valor(QStringLiteral("E01"));
    Apila_Valor(42);
    {
        // The dialog opens a pick list: its exchange starts empty, and an empty pop is an empty value.
        Intercambio interior;
        EXPECT_EQ(Tope_Pila(), 0);
        EXPECT_FALSE(Desapila_Valor().isValid());
        Apila_Valor(QStringLiteral("B"));
        Apila_Valor(true);
        EXPECT_EQ(Tope_Pila(), 2);
        EXPECT_TRUE(Desapila_Valor().toBool());
        // The free functions reach the innermost exchange only: one value is left here after the
        // pop, while the outer one still holds its two.
        EXPECT_EQ(interior.Pila().Tope(), 1);
        EXPECT_EQ(exterior.Pila().Tope(), 2);
        // "B" is left unread: it goes with the list's exchange.
    }
    EXPECT_EQ(Tope_Pila(), 2);
    EXPECT_EQ(Desapila_Valor().toInt(), 42);
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("E01"));
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_FALSE(Desapila_Valor().isValid());
    {
        // What an exchange left behind never reaches the next one.
        Intercambio primero;
        Apila_Valor(QStringLiteral("sobra"));
    }
    Intercambio siguiente;
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_FALSE(Desapila_Valor().isValid());
}

// A Qt message handler is a plain function pointer, so the lambda below can't capture the test's
// list and reaches it through this pointer.
QStringList* avisos_intercambio = nullptr;

TEST_F(Sistema, SinIntercambioAbiertoNadaSeApila)
{
    QStringList avisos;
    avisos_intercambio = &avisos;
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo == QtWarningMsg && avisos_intercambio) avisos_intercambio->append(m);
    });
    Apila_Valor(QStringLiteral("E01"));
    const int tope = Tope_Pila();
    const QVariant sacado = Desapila_Valor();
    // The handler goes back before the checks and before the local list ends, so no later message
    // is added to it.
    qInstallMessageHandler(anterior);
    avisos_intercambio = nullptr;
    EXPECT_EQ(tope, 0);
    EXPECT_FALSE(sacado.isValid());
    // Exactly two warnings, from the push and the pop: asking for the depth without an exchange
    // gives 0 silently.
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Intercambio: se apila un valor sin un intercambio abierto; se descarta"),
                                   QStringLiteral("Intercambio: se desapila sin un intercambio abierto")}));
}

TEST_F(Sistema, MensajesConSuTituloYRespuesta)
{
    Muestra_Aviso(QStringLiteral("Hola"));
    Muestra_Error(QStringLiteral("Mal"));
    // The answer is set beforehand, because the confirmation returns it at once instead of waiting
    // for a person.
    dialogos.Responde(Boton_Cancelar);
    EXPECT_EQ(Muestra_Confirmacion(QStringLiteral("¿Seguro?"), true), Boton_Cancelar);
    const auto m = dialogos.Toma_Mensajes();
    // Stops the test here on a wrong count, since the lines below index up to m[2].
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(m[1].titulo, QStringLiteral("Error"));
    EXPECT_EQ(m[2].titulo, QStringLiteral("Confirmación"));
    EXPECT_TRUE(m[2].con_cancelar);
}

// The real boxes: Enter answers a confirmation with its default button, No.
TEST_F(Sistema, ConfirmacionRealConEnterEsNo)
{
    Instala_Dialogos(nullptr);
    QString titulo;
    // The confirmation blocks until it is answered, so the key press is queued first and runs
    // inside the box's own event loop.
    QTimer::singleShot(0, [&titulo] {
        QWidget* caja = QApplication::activeModalWidget();
        ASSERT_NE(caja, nullptr);
        titulo = caja->windowTitle();
        QTest::keyClick(caja, Qt::Key_Return);
    });
    const int respuesta = Muestra_Confirmacion(QStringLiteral("¿Desea continuar?"), false);
    Instala_Dialogos(&dialogos);
    EXPECT_EQ(respuesta, Boton_No);
    EXPECT_EQ(titulo, QStringLiteral("Confirmación"));
}

TEST_F(Sistema, ConfiguracionConSeccionesDeCualquierCaracter)
{
    const QString seccion = QStringLiteral("Clientes / Proveedores \\ 100%");
    Guarda_Configuracion(seccion, QStringLiteral("Top"), QStringLiteral("120"));
    // This section is exactly what precedes the slash in the other one. With a slash taken as a
    // group separator, the two could mix; each must keep its own value, 120 and 7.
    Guarda_Configuracion(QStringLiteral("Clientes "), QStringLiteral("Top"), QStringLiteral("7"));
    EXPECT_EQ(Lee_Configuracion(seccion, QStringLiteral("Top")), QStringLiteral("120"));
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("Clientes "), QStringLiteral("Top")), QStringLiteral("7"));
    // "Left" was never saved in this section, so the third argument comes back.
    EXPECT_EQ(Lee_Configuracion(seccion, QStringLiteral("Left"), QStringLiteral("x")), QStringLiteral("x"));
    Borra_Configuracion(seccion);
    EXPECT_EQ(Lee_Configuracion(seccion, QStringLiteral("Top")), QString());
}

TEST_F(Sistema, NombreDelEquipoYCarpetaDeDatos)
{
    EXPECT_FALSE(Lee_Nombre_Equipo().isEmpty());
    EXPECT_EQ(Lee_Nombre_Equipo(), Lee_Nombre_Equipo().trimmed());
    EXPECT_TRUE(Lee_Dir_Windows().endsWith(QLatin1Char('/')));
}

TEST_F(Sistema, LasOpcionesDelPuntoDeVentaSeGuardanDondeLasLeeKVL_PV)
{
    const QString programa = QCoreApplication::applicationName();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.6.0"));
    // Version 1.6.0 appears as 1.60 in the section name, so the version must be set before the
    // section is asked for.
    EXPECT_EQ(Seccion_Opciones_PV(), QStringLiteral("Korvel [1.60] - Punto de Venta"));

    // Written by the synchronisation program, found in KVL_PV's own settings.
    QCoreApplication::setApplicationName(QStringLiteral("KVL_SYNC"));
    Guarda_Opcion_PV(Opcion_PV::SNC, true);
    Guarda_Opcion_PV(Opcion_PV::ULT, false);
    // Reading happens under a different program name from the writing, so the options must not
    // depend on which program saved them.
    QCoreApplication::setApplicationName(QStringLiteral("KVL_PV"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Opciones_PV(), QStringLiteral("SNC")), QStringLiteral("True"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Opciones_PV(), QStringLiteral("ULT")), QStringLiteral("False"));
    EXPECT_TRUE(Lee_Opcion_PV(Opcion_PV::SNC));
    EXPECT_FALSE(Lee_Opcion_PV(Opcion_PV::HFF)) << "sin guardar";

    struct Caso {
        const char* texto;
        // On are "True" in any case, "1" and "-1"; a blank, "Sí" or a digit after a letter, as in
        // "x1", counts as off.
        bool activa;
    } casos[] = {{"True", true},   {"TRUE", true}, {"true", true},    {"1", true},     {"-1", true},
                 {"False", false}, {"0", false},   {"", false},       {"Sí", false},   {"x1", false}};
    for (const Caso& c : casos) {
        Guarda_Configuracion(Seccion_Opciones_PV(), QStringLiteral("RIF"), QString::fromUtf8(c.texto));
        EXPECT_EQ(Lee_Opcion_PV(Opcion_PV::RIF), c.activa) << c.texto;
    }
    Borra_Configuracion(Seccion_Opciones_PV());
    QCoreApplication::setApplicationName(programa);
    QCoreApplication::setApplicationVersion(QString());
}

}  // namespace
