#pragma once
// Base of the suites that try one catalogue form: the form opened as a user opens it, under a
// stand-in main window (each suite sets the company and makes it the main window in its SetUp),
// and its controls found by name.
#include "frame/ui/Listas.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QToolBar>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

template <typename Forma>
class PruebaCatalogo : public PruebaBD {
protected:
    void TearDown() override
    {
        if (forma) forma->close();
        QApplication::processEvents();
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    Forma* Abre()
    {
        forma = new Forma;
        forma->show();
        forma->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma));
        return forma;
    }
    template <typename T> T* Campo(const char* nombre) { return forma->template findChild<T*>(QLatin1String(nombre)); }
    void Alt(char letra) { QTest::keyClick(forma, static_cast<Qt::Key>(letra), Qt::AltModifier); }
    // Types into a box key by key, as a person does: a message stops the typing (its box takes
    // the keys typed after it). Answers the messages shown.
    QStringList Teclea_Hasta_Mensaje(QWidget* caja, const QString& texto)
    {
        caja->setFocus();
        for (const QChar letra : texto) {
            QTest::keyClick(caja, letra.toLatin1());
            if (const QStringList mensajes = dialogos.Toma_Textos(); !mensajes.isEmpty()) return mensajes;
        }
        return {};
    }
    // The form settles no smaller than its least size, with the detail frame in it and the controls
    // given (and the accept bar) inside the frame and in sight.
    void Comprueba_Detalle_Cabe(std::initializer_list<QWidget*> controles)
    {
        QWidget* f = forma;
        // The fitting a loaded detail leaves for later runs first, as the event loop would run it.
        Asienta_Eventos();
        EXPECT_GE(f->width(), f->minimumSizeHint().width());
        EXPECT_GE(f->height(), f->minimumSizeHint().height());
        const QRect marco = forma->Mantenimiento->rect();
        auto dentro = [&](QWidget* w) {
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_TRUE(marco.contains(QRect(w->mapTo(forma->Mantenimiento, QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
        };
        for (QWidget* w : controles) dentro(w);
        dentro(forma->Botones);
        // No command is pushed into a toolbar's overflow menu.
        for (QToolBar* barra : {forma->Opciones, forma->Botones})
            for (QAction* a : barra->actions())
                if (!a->isSeparator() && a->isVisible()) {
                    EXPECT_TRUE(barra->widgetForAction(a) && barra->widgetForAction(a)->isVisible())
                        << a->text().toStdString();
                }
        EXPECT_TRUE(QRect(QPoint(0, 0), forma->size())
                        .contains(QRect(forma->Mantenimiento->mapTo(forma, QPoint(0, 0)), forma->Mantenimiento->size())));
    }
    // Each field's caption, with that text, names the field (the field is reached by it).
    void Comprueba_Etiquetas(std::initializer_list<std::pair<const char*, const char*>> etiquetas)
    {
        for (const auto& [columna, texto] : etiquetas) {
            auto* lbl = Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData());
            ASSERT_NE(lbl, nullptr) << columna;
            EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
            EXPECT_EQ(lbl->buddy(), Campo<QWidget>(columna)) << columna;
        }
    }
    // A click on the list below its last row, where no row is: it clears the list's selection.
    void Pulsa_Bajo_Las_Filas()
    {
        ListaRegistros* lista = forma->Registros;
        ASSERT_GT(lista->Total_Filas(), 0);
        const QRect ultima = lista->visualItemRect(lista->Item(lista->Total_Filas()));
        const QPoint punto(ultima.left() + 5, ultima.bottom() + ultima.height());
        ASSERT_TRUE(lista->viewport()->rect().contains(punto));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
    }
    // The codes the list shows, in its order.
    QStringList Codigos()
    {
        QStringList r;
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) r << forma->Registros->Item(i)->text(0).trimmed();
        return r;
    }

    VentanaPrueba ventana;
    QPointer<Forma> forma;
};
