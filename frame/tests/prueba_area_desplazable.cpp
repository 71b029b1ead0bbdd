#include "frame/ui/AreaDesplazable.h"
#include "tests/support/CabeVentana.h"
#include "tests/support/CopiaFija.h"
#include "tests/support/Principal.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// A form that scrolls in its window and places its detail panel by hand, as the catalogues place
// theirs beside their list: the panel holds a frame whose grid has an enquiry bar at its right.
class BarrasFijas : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        area = std::make_unique<QMdiArea>();
        area->resize(640, 420);
        forma = new QWidget;
        forma->setObjectName(QStringLiteral("forma"));
        // Taller than its window: it scrolls upright, and its whole width is in sight.
        forma->setMinimumSize(300, 900);
        panel = new QWidget(forma);
        panel->setObjectName(QStringLiteral("Mantenimiento"));
        auto* marco = new QGroupBox(QStringLiteral("Detalle"), panel);
        marco->setObjectName(QStringLiteral("frmDET"));
        auto* g = new QGridLayout(marco);
        g->addWidget(new QLineEdit(marco), 0, 0);
        g->setColumnStretch(0, 1);
        barra = new QToolBar(marco);
        barra->setObjectName(QStringLiteral("CONPROD"));
        barra->addAction(barra->style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Producto"));
        barra->addAction(barra->style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Movimiento"));
        g->addWidget(barra, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        (new QVBoxLayout(panel))->addWidget(marco);
        panel->resize(260, 90);
        desplazable = new AreaDesplazable(forma);
        ventana = area->addSubWindow(desplazable);
        ventana->resize(560, 360);
        area->show();
        ventana->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        area.reset();
        PruebaKVL::TearDown();
    }

    // The panel placed by the form at a point of the viewport (the form is not scrolled sideways).
    void Mueve_Panel(int x, int y)
    {
        panel->move(forma->mapFrom(desplazable->viewport(), QPoint(x, y)));
        QApplication::processEvents();
    }
    QRect Barra_En_Vista() const { return QRect(barra->mapTo(desplazable->viewport(), QPoint(0, 0)), barra->size()); }
    bool Copia_Visible() const { return desplazable->Barra_Fija(barra)->isVisible(); }
    int Ancho_Vista() const { return desplazable->viewport()->width(); }
    // Where the bar stands and what the pinned copies check finds there.
    QString Estado() const
    {
        return QStringLiteral("barra en %1 de una vista de %2; ").arg(Texto_Rect(Barra_En_Vista())).arg(Ancho_Vista())
               + Problemas_Copia_Fija(ventana).join(QStringLiteral("; "));
    }

    std::unique_ptr<QMdiArea> area;
    QWidget* forma = nullptr;
    QWidget* panel = nullptr;
    QToolBar* barra = nullptr;
    AreaDesplazable* desplazable = nullptr;
    QMdiSubWindow* ventana = nullptr;
};

// The panel grows first, which moves the bar in its frame past the right edge, and only then does
// the form place it again, further left: the bar itself does not move in its frame then.
TEST_F(BarrasFijas, LaCopiaSigueALaBarraCuandoSeMueveElPanelQueLaTiene)
{
    ASSERT_TRUE(ventana->isVisible());
    Mueve_Panel(Ancho_Vista() - panel->width() - 10, 40);
    ASSERT_TRUE(desplazable->viewport()->rect().contains(Barra_En_Vista())) << Estado().toStdString();
    EXPECT_FALSE(Copia_Visible()) << Estado().toStdString();
    EXPECT_TRUE(Problemas_Copia_Fija(ventana).isEmpty()) << Estado().toStdString();

    panel->resize(panel->width() + 70, panel->height());
    QApplication::processEvents();
    ASSERT_GT(Barra_En_Vista().right(), Ancho_Vista() - 1) << Estado().toStdString();
    EXPECT_TRUE(Copia_Visible()) << Estado().toStdString();
    EXPECT_TRUE(Problemas_Copia_Fija(ventana).isEmpty()) << Estado().toStdString();

    // Still cut, a little less: the strip goes with what shows of the bar.
    Mueve_Panel(panel->x() - 25, 40);
    ASSERT_GT(Barra_En_Vista().right(), Ancho_Vista() - 1) << Estado().toStdString();
    EXPECT_TRUE(Copia_Visible()) << Estado().toStdString();
    EXPECT_TRUE(Problemas_Copia_Fija(ventana).isEmpty()) << Estado().toStdString();

    // Whole in sight: no copy, so no command twice.
    Mueve_Panel(Ancho_Vista() - panel->width() - 10, 40);
    ASSERT_TRUE(desplazable->viewport()->rect().contains(Barra_En_Vista())) << Estado().toStdString();
    EXPECT_FALSE(Copia_Visible()) << Estado().toStdString();
    EXPECT_TRUE(Problemas_Copia_Fija(ventana).isEmpty()) << Estado().toStdString();
}

// Upright: the form scrolled until the bar is half above the viewport's top, pinned there, and then
// its panel placed lower, the bar back in sight.
TEST_F(BarrasFijas, LaCopiaArribaSeQuitaCuandoElPanelVuelveALaVista)
{
    Mueve_Panel(20, 40);
    desplazable->verticalScrollBar()->setValue(Barra_En_Vista().top() + barra->height() / 2);
    QApplication::processEvents();
    ASSERT_LT(Barra_En_Vista().top(), 0) << Estado().toStdString();
    ASSERT_GT(Barra_En_Vista().bottom(), 0) << Estado().toStdString();
    EXPECT_TRUE(Copia_Visible()) << Estado().toStdString();
    EXPECT_TRUE(Problemas_Copia_Fija(ventana).isEmpty()) << Estado().toStdString();

    Mueve_Panel(20, 100);
    ASSERT_TRUE(desplazable->viewport()->rect().contains(Barra_En_Vista())) << Estado().toStdString();
    EXPECT_FALSE(Copia_Visible()) << Estado().toStdString();
    EXPECT_TRUE(Problemas_Copia_Fija(ventana).isEmpty()) << Estado().toStdString();
}

}  // namespace
