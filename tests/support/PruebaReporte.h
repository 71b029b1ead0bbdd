#pragma once
// Base of the suites of the report dialogs: a main window standing in for the program's, in
// company E01, the report folder of the source tree, the cost right given, and the dialogs the
// test opened closed at its end.
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

class PruebaReporte : public PruebaBD {
protected:
    // secciones: the settings sections of the dialogs, forgotten before each test.
    void Prepara(std::initializer_list<const char*> secciones)
    {
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1"));
        for (const char* t : secciones) Borra_Configuracion(QString::fromUtf8(t));
    }
    void TearDown() override
    {
        for (QWidget* f : abiertas_)
            if (f) f->close();
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    template <typename Forma> Forma* Abre()
    {
        auto* forma = new Forma;
        forma->setAttribute(Qt::WA_DeleteOnClose);
        abiertas_ << forma;
        forma->show();
        forma->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma));
        return forma;
    }
    static QStringList Entradas(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        return r;
    }
    // The entry chosen as the user chooses it.
    static void Elige(QComboBox* c, int indice)
    {
        c->setCurrentIndex(indice);
        Q_EMIT c->activated(indice);
    }
    VentanaPrueba ventana;
    QList<QPointer<QWidget>> abiertas_;
};
