#include "frame/db/OpcionesPV.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Sistema.h"
#include "tests/support/Principal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

class Sistema : public PruebaKVL {};

TEST_F(Sistema, PilaDevuelveEnOrdenInversoYQuedaVacia)
{
    const int tope = Tope_Pila();
    // The caller pushes two arguments; the dialog pops them, pushes a result and its flag.
    Apila_Valor(QStringLiteral("E01"));
    Apila_Valor(42);
    EXPECT_EQ(Tope_Pila(), tope + 2);
    EXPECT_EQ(Desapila_Valor().toInt(), 42);
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("E01"));
    Apila_Valor(QDate(2026, 12, 14));
    Apila_Valor(true);
    EXPECT_TRUE(Desapila_Valor().toBool());
    EXPECT_EQ(Desapila_Valor().toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(Sistema, MensajesConSuTituloYRespuesta)
{
    Muestra_Aviso(QStringLiteral("Hola"));
    Muestra_Error(QStringLiteral("Mal"));
    dialogos.Responde(Boton_Cancelar);
    EXPECT_EQ(Muestra_Confirmacion(QStringLiteral("¿Seguro?"), true), Boton_Cancelar);
    const auto m = dialogos.Toma_Mensajes();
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
    Guarda_Configuracion(QStringLiteral("Clientes "), QStringLiteral("Top"), QStringLiteral("7"));
    EXPECT_EQ(Lee_Configuracion(seccion, QStringLiteral("Top")), QStringLiteral("120"));
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("Clientes "), QStringLiteral("Top")), QStringLiteral("7"));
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
    EXPECT_EQ(Seccion_Opciones_PV(), QStringLiteral("Korvel [1.60] - Punto de Venta"));

    // Written by the synchronisation program, found in KVL_PV's own settings.
    QCoreApplication::setApplicationName(QStringLiteral("KVL_SYNC"));
    Guarda_Opcion_PV(Opcion_PV::SNC, true);
    Guarda_Opcion_PV(Opcion_PV::ULT, false);
    QCoreApplication::setApplicationName(QStringLiteral("KVL_PV"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Opciones_PV(), QStringLiteral("SNC")), QStringLiteral("True"));
    EXPECT_EQ(Lee_Configuracion(Seccion_Opciones_PV(), QStringLiteral("ULT")), QStringLiteral("False"));
    EXPECT_TRUE(Lee_Opcion_PV(Opcion_PV::SNC));
    EXPECT_FALSE(Lee_Opcion_PV(Opcion_PV::HFF)) << "sin guardar";

    struct Caso {
        const char* texto;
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
