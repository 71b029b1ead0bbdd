/*
 * Tests the About dialog: how the version is written, what the labels show, where the dialog
 * stands and which keys close it. The dialog tests register a script through dialogos.Guion before
 * calling Muestra_Acerca_de; the script inspects the open dialog and closes it. Expectations
 * inside a script count only if it runs, so each such test also checks a flag that the script
 * sets. The program name and version are application-wide state, which the shared fixture puts
 * back after each test.
 */
#include "frame/forms/frmAcerca_de.h"
#include "frame/ui/Sistema.h"
#include "tests/support/Principal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

struct CasoVersion {
    const char* version;
    const char* texto;
};

class VersionAcerca : public ::testing::TestWithParam<CasoVersion> {};

TEST_P(VersionAcerca, LaRevisionSigueAlMenorSinSeparador)
{
    EXPECT_EQ(Formatea_Version(QVersionNumber::fromString(QString::fromUtf8(GetParam().version))),
              QString::fromUtf8(GetParam().texto));
}

// Major, a dot, then minor and revision run together: 1.12.3 gives "1.123" and 2.0.10 gives
// "2.010". Missing parts are written as zero, so 3 gives "3.00".
INSTANTIATE_TEST_SUITE_P(Frame, VersionAcerca, ::testing::Values(
    CasoVersion{"1.6.0", "1.60"}, CasoVersion{"1.12.3", "1.123"}, CasoVersion{"2.0.10", "2.010"},
    CasoVersion{"1.6", "1.60"}, CasoVersion{"3", "3.00"}));

class Acerca : public PruebaKVL {
protected:
    // The name and version belong to the whole process; left as a parametrised case set them, they
    // would reach the tests that follow.
    void TearDown() override
    {
        QCoreApplication::setApplicationName(QStringLiteral("KVL_PRUEBAS"));
        QCoreApplication::setApplicationVersion(QString());
        PruebaKVL::TearDown();
    }
    static QString Texto(const QDialog& d, const char* nombre)
    {
        const auto* etiqueta = d.findChild<QLabel*>(QLatin1String(nombre));
        // A missing label yields a text such as "<sin Exe>", so the comparison fails naming the
        // label instead of dereferencing null.
        return etiqueta ? etiqueta->text() : QStringLiteral("<sin %1>").arg(QLatin1String(nombre));
    }
};

TEST_F(Acerca, MuestraProductoVersionYPrograma)
{
    // Placed well away from the screen's centre so that the position check can tell the two apart:
    // centred on this window, a 475 by 402 dialog would start at about (-67, -71).
    QWidget principal;
    principal.setGeometry(20, 30, 300, 200);
    principal.show();
    bool visto = false;
    dialogos.Guion([&](QDialog& d) {
        visto = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("frmAcerca_de"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Acerca de..."));
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(Texto(d, "lblTitle"), QStringLiteral("Korvel  Versión: 1.60"));
        EXPECT_EQ(Texto(d, "lblModulo"), QStringLiteral("Módulo"));
        EXPECT_EQ(Texto(d, "lblTitulo"), QStringLiteral("Nombre"));
        EXPECT_EQ(Texto(d, "lblExe"), QStringLiteral("Ejecutable"));
        // The test program's name has no description of its own, so the module shows the name
        // itself, the same text as the title.
        EXPECT_EQ(Texto(d, "Modulo"), QStringLiteral("KVL_PRUEBAS"));
        EXPECT_EQ(Texto(d, "Titulo"), QStringLiteral("KVL_PRUEBAS"));
        EXPECT_EQ(Texto(d, "Exe"), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        // Each caption names its value.
        for (const char* par : {"lblModulo", "lblTitulo", "lblExe"}) {
            const auto* etiqueta = d.findChild<QLabel*>(QLatin1String(par));
            // A failed ASSERT leaves only this lambda; the test body goes on after
            // Muestra_Acerca_de returns.
            ASSERT_NE(etiqueta, nullptr);
            ASSERT_NE(etiqueta->buddy(), nullptr);
            EXPECT_EQ(etiqueta->buddy()->accessibleName(), etiqueta->text());
        }
        auto* cancelar = d.findChild<QPushButton*>(QStringLiteral("Cancel"));
        ASSERT_NE(cancelar, nullptr);
        EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
        // Centred on the screen, not over the main window.
        const QRect pantalla = d.screen()->geometry();
        EXPECT_EQ(d.pos(), QPoint(pantalla.x() + (pantalla.width() - d.width()) / 2,
                                  pantalla.y() + (pantalla.height() - d.height()) / 2));
        EXPECT_EQ(d.size(), QSize(475, 402));
        QTest::mouseClick(cancelar, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    Muestra_Acerca_de(&principal);
    EXPECT_TRUE(visto);
}

struct CasoPrograma {
    const char* titulo;
    const char* descripcion;
};

// Acerca already brings in the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second one.
class AcercaProgramas : public Acerca, public ::testing::WithParamInterface<CasoPrograma> {};

TEST_P(AcercaProgramas, CadaProgramaMuestraSuDescripcion)
{
    // Both are set before the dialog is built. It is never shown here, so its texts must be filled
    // in by construction alone.
    QCoreApplication::setApplicationName(QString::fromUtf8(GetParam().titulo));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.12.3"));
    frmAcerca_de acerca;
    EXPECT_EQ(Texto(acerca, "Modulo"), QString::fromUtf8(GetParam().descripcion));
    EXPECT_EQ(Texto(acerca, "Titulo"), QString::fromUtf8(GetParam().titulo));
    EXPECT_EQ(Texto(acerca, "Exe"), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_EQ(Texto(acerca, "lblTitle"), QStringLiteral("Korvel  Versión: 1.123"));
}

INSTANTIATE_TEST_SUITE_P(Frame, AcercaProgramas, ::testing::Values(
    CasoPrograma{"KVL_GN", "Definiciones generales"}, CasoPrograma{"KVL_IN", "Administración de inventarios"},
    CasoPrograma{"KVL_FA", "Facturación y estadísticas de ventas"}, CasoPrograma{"KVL_PV", "Punto de venta"}));

// cierra tells whether the key must close the dialog; descripcion becomes part of the test's name.
struct CasoTecla {
    const char* descripcion;
    Qt::Key tecla;
    Qt::KeyboardModifiers modificadores;
    bool cierra;
};

class AcercaTeclas : public Acerca, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(AcercaTeclas, SoloAltCYEscapeCierran)
{
    const CasoTecla caso = GetParam();
    bool visto = false;
    dialogos.Guion([&](QDialog& d) {
        visto = true;
        QTest::keyClick(&d, caso.tecla, caso.modificadores);
        EXPECT_EQ(d.isVisible(), !caso.cierra);
        // A key that must not close leaves the dialog open, so the script closes it itself to let
        // Muestra_Acerca_de return.
        if (d.isVisible()) d.reject();
    });
    Muestra_Acerca_de(nullptr);
    EXPECT_TRUE(visto);
}

// The near misses matter as much as the two closing keys: Escape with a modifier, C without Alt
// and Alt with another letter must do nothing. QDialog clicks its default button on Enter, so that
// case fails if Cancel becomes the default. The names produced at the end must be unique and hold
// only letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Frame, AcercaTeclas, ::testing::Values(
    CasoTecla{"Escape", Qt::Key_Escape, Qt::NoModifier, true},
    CasoTecla{"AltC", Qt::Key_C, Qt::AltModifier, true},
    CasoTecla{"ShiftEscape", Qt::Key_Escape, Qt::ShiftModifier, false},
    CasoTecla{"CtrlEscape", Qt::Key_Escape, Qt::ControlModifier, false},
    CasoTecla{"C", Qt::Key_C, Qt::NoModifier, false},
    CasoTecla{"AltX", Qt::Key_X, Qt::AltModifier, false},
    CasoTecla{"Enter", Qt::Key_Return, Qt::NoModifier, false},
    CasoTecla{"Espacio", Qt::Key_Space, Qt::NoModifier, false}),
    [](const ::testing::TestParamInfo<CasoTecla>& caso) { return std::string(caso.param.descripcion); });

}  // namespace
