// The card reader: what a magnetic-stripe track gives as a card, and how the swipe box takes a
// swipe typed key by key, throws the rest of it away and then takes the next card.
#include "documents/LectorTarjeta.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "tests/support/FormaModo.h"
#include "tests/support/Principal.h"

#include <QLineEdit>
#include <QTest>

namespace {

struct CasoBanda {
    const char* nombre;
    const char* texto;
    Lectura_Tarjeta::Estado estado;
    const char* numero;
    const char* vence;
};

class BandaTarjeta : public ::testing::TestWithParam<CasoBanda> {};

TEST_P(BandaTarjeta, SeLeeElNumeroEnmascaradoYElVencimiento)
{
    const CasoBanda& c = GetParam();
    const Lectura_Tarjeta l = Lee_Banda_Tarjeta(QString::fromUtf8(c.texto));
    EXPECT_EQ(l.estado, c.estado);
    EXPECT_EQ(l.numero, QString::fromUtf8(c.numero));
    EXPECT_EQ(l.vence, QString::fromUtf8(c.vence));
}

using L = Lectura_Tarjeta;
INSTANTIATE_TEST_SUITE_P(
    Frame, BandaTarjeta,
    ::testing::Values(
        CasoBanda{"Caret", "B4111111111111111^PEREZ/ANA^2512101?", L::Aceptada, "411111******1111", "12/25"},
        CasoBanda{"Ampersand", "B4111111111111111&PEREZ/ANA&2512101?", L::Aceptada, "411111******1111", "12/25"},
        // A caret anywhere makes it the separator: an ampersand in the name is only a letter.
        CasoBanda{"AmpersandEnElNombre", "B5500000000000004^ANA&B^2503", L::Aceptada, "550000******0004", "03/25"},
        CasoBanda{"NumeroCorto", "X1234^ANA^0912", L::Aceptada, "1234", "12/09"},
        CasoBanda{"SinSeparador", "B4111111111111111", L::Incompleta, "", ""},
        CasoBanda{"UnSeparador", "B4111111111111111^PEREZ", L::Incompleta, "", ""},
        CasoBanda{"TresCaracteresTrasElSegundo", "B4111111111111111^PEREZ^251", L::Incompleta, "", ""},
        CasoBanda{"TresSeparadores", "B4111111111111111^PEREZ^ANA^2512", L::Incompleta, "", ""},
        CasoBanda{"Vacio", "", L::Incompleta, "", ""},
        // Complete, but no card: the number is missing or not digits, or the expiry is no month.
        CasoBanda{"SeparadorAlPrincipio", "^ANA^2512", L::Invalida, "", ""},
        CasoBanda{"SoloUnCaracterAntes", "B^ANA^2512", L::Invalida, "", ""},
        CasoBanda{"NumeroConLetras", "B41111X1111111111^ANA^2512", L::Invalida, "", ""},
        CasoBanda{"VencimientoConLetras", "B4111111111111111^ANA^25A2", L::Invalida, "", ""},
        CasoBanda{"MesCero", "B4111111111111111^ANA^2500", L::Invalida, "", ""},
        CasoBanda{"MesTrece", "B4111111111111111^ANA^2513", L::Invalida, "", ""},
        CasoBanda{"DigitosNoLatinos", "B٤١١١١١١١١١١١١١١١^ANA^2512", L::Invalida, "", ""}),
    [](const ::testing::TestParamInfo<CasoBanda>& i) { return std::string(i.param.nombre); });

class Lector : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        // The form previews its keys, as the document forms do (Enter presses their Aceptar).
        Instala_Vista_Previa(&forma, [this](int& tecla, int) { teclas_forma << tecla; });
        caja.setEchoMode(QLineEdit::Password);
        forma.show();
        caja.setFocus();
        lector = new LectorTarjeta(&caja, [this](const Lectura_Tarjeta& l) { leidas << l.numero + QLatin1Char(' ') + l.vence; });
    }
    FormaModo forma;
    QLineEdit& caja = *new QLineEdit(&forma);
    LectorTarjeta* lector = nullptr;
    QStringList leidas;
    QList<int> teclas_forma;
};

TEST_F(Lector, ElRestoDeLaPasadaNoDejaRastroYLaSiguienteTarjetaSeLee)
{
    // The reader types the first track, then the second, then Enter.
    QTest::keyClicks(&caja, QStringLiteral("B4111111111111111^PEREZ/ANA^251"));
    EXPECT_TRUE(leidas.isEmpty());
    EXPECT_FALSE(lector->Tarjeta_Leida());
    teclas_forma.clear();
    QTest::keyClicks(&caja, QStringLiteral("2101?;4111111111111111=2512101?"));
    EXPECT_EQ(leidas, QStringList{QStringLiteral("411111******1111 12/25")});
    EXPECT_TRUE(lector->Tarjeta_Leida());
    EXPECT_EQ(caja.text(), QString());
    QTest::keyClick(&caja, Qt::Key_Return);
    EXPECT_FALSE(lector->Tarjeta_Leida());
    EXPECT_EQ(caja.text(), QString());
    // Only the key that completed the swipe reached the form.
    EXPECT_EQ(teclas_forma.size(), 1);

    // A second card in the same payment.
    QTest::keyClicks(&caja, QStringLiteral("B5500000000000004&LOPEZ&2703xyz"));
    QTest::keyClick(&caja, Qt::Key_Return);
    EXPECT_EQ(leidas, (QStringList{QStringLiteral("411111******1111 12/25"), QStringLiteral("550000******0004 03/27")}));
    EXPECT_EQ(caja.text(), QString());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Lector, UnaPausaTerminaLaPasadaSinEnter)
{
    QTest::keyClicks(&caja, QStringLiteral("B4111111111111111^ANA^2512101"));
    ASSERT_TRUE(lector->Tarjeta_Leida());
    QTRY_VERIFY_WITH_TIMEOUT(!lector->Tarjeta_Leida(), 10000);
    QTest::keyClicks(&caja, QStringLiteral("12"));
    EXPECT_EQ(caja.text(), QStringLiteral("12"));
}

TEST_F(Lector, UnaPasadaMalLeidaSeAvisaYNoEscribeNada)
{
    QTest::keyClicks(&caja, QStringLiteral("B41111X1111111111^ANA^2512101?"));
    QTest::keyClick(&caja, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Mensaje_Tarjeta_Invalida});
    EXPECT_TRUE(leidas.isEmpty());
    EXPECT_EQ(caja.text(), QString());
    EXPECT_FALSE(lector->Tarjeta_Leida());
    // What is not yet a whole swipe stays in the box, waiting for the rest.
    QTest::keyClicks(&caja, QStringLiteral("B4111^ANA"));
    EXPECT_EQ(caja.text(), QStringLiteral("B4111^ANA"));
    EXPECT_TRUE(leidas.isEmpty());
}

TEST_F(Lector, CadaTarjetaLlenaLaFilaVaciaDelGridYAbreOtra)
{
    forma.Modo_Forma = 3;
    Grid grid(&forma);
    Total_Columnas_Grid = 0;
    for (const char* titulo : {"# Tarjeta", "Vence", "Monto"})
        Define_Columna_Grid(QLatin1String(titulo), QStringLiteral("10"), false, QStringLiteral("T"), false, QStringLiteral("25"),
                            QStringLiteral("0"), false, false, {}, {}, false, false, 0, false);
    Configura_Grid(&grid, QStringLiteral("prueba-TARJETA"), false, false, true, true, false, true, true, 0);
    ASSERT_EQ(grid.MaxRows(), 1);
    // The box's reader writes into the grid instead.
    delete lector;
    new LectorTarjeta(&caja, Escribe_En_Grid(&grid));
    for (const char* pasada : {"B4111111111111111^ANA^2512101?", "B5500000000000004^LUIS^2703"}) {
        QTest::keyClicks(&caja, QLatin1String(pasada));
        QTest::keyClick(&caja, Qt::Key_Return);
        grid.Asigna_Texto(3, grid.MaxRows() - 1, QStringLiteral("10.00"));
    }
    ASSERT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.Celda_Texto(1, 1), QStringLiteral("411111******1111"));
    EXPECT_EQ(grid.Celda_Texto(2, 1), QStringLiteral("12/25"));
    EXPECT_EQ(grid.Celda_Texto(1, 2), QStringLiteral("550000******0004"));
    EXPECT_EQ(grid.Celda_Texto(2, 2), QStringLiteral("03/27"));
    EXPECT_EQ(grid.Celda_Texto(1, 3), QString());
    EXPECT_EQ(caja.text(), QString());
}

}  // namespace
