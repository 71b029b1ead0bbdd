#pragma once
// What the suites that try pick lists share: the rows and headers of a list as the user reads
// them, the check of what a list shows and returns, and a base with the database and a stand-in
// main window working in company E01 unless a test says otherwise.
#include "frame/forms/FormaLista.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

// Each row its cells, trimmed, joined by "|".
inline QStringList Filas_Lista(const FormaLista& l)
{
    QStringList r;
    for (int i = 1; i <= l.Registros->Total_Filas(); ++i) {
        QStringList celdas;
        for (int c = 0; c < l.Registros->columnCount(); ++c)
            celdas << l.Registros->Item(i)->text(c).trimmed();
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

inline QStringList Encabezados_Lista(const FormaLista& l)
{
    QStringList r;
    for (int c = 0; c < l.Registros->columnCount(); ++c)
        r << l.Registros->headerItem()->text(c);
    return r;
}

// What one list shows and returns for the selected company.
struct CasoLista {
    const char* nombre;
    std::function<std::unique_ptr<FormaLista>()> crea;
    const char* titulo;
    const char* ayuda;
    QStringList encabezados;
    QStringList filas;
    int fila_elegida;
    // The returned columns, in column order.
    QStringList devueltos;
    // How many arguments the caller pushed before opening it (the list pops them).
    int argumentos = 0;
};

// Opens the list, checks its caption, Aceptar's help, headers and rows, accepts the chosen row with
// Alt+R, and checks the stack: the flag on top, the returned values under it, nothing else. It works
// in the caller's exchange, where any argument the case pushes before the list goes too.
inline void Comprueba_Lista(const CasoLista& caso, DialogosGuionados& dialogos)
{
    std::unique_ptr<FormaLista> lista = caso.crea();
    const int tope = Tope_Pila() - caso.argumentos;
    dialogos.Guion([&caso](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(caso.titulo) + QStringLiteral("  (") + QLatin1String(caso.nombre) +
                                       QLatin1Char(')'));
        EXPECT_EQ(Boton_Barra(l.Botones, QStringLiteral("Aceptar"))->toolTip(), QString::fromUtf8(caso.ayuda));
        EXPECT_EQ(Boton_Barra(l.Botones, QStringLiteral("Cancelar"))->toolTip(),
                  QStringLiteral("Regresar a la pantalla anterior"));
        EXPECT_EQ(Encabezados_Lista(l), caso.encabezados);
        EXPECT_EQ(Filas_Lista(l), caso.filas);
        l.Registros->setCurrentItem(l.Registros->Item(caso.fila_elegida));
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    });
    Dialogos().Ejecuta_Modal(*lista);
    ASSERT_EQ(Tope_Pila(), tope + 1 + caso.devueltos.size());
    EXPECT_TRUE(Desapila_Valor().toBool());
    for (qsizetype i = caso.devueltos.size() - 1; i >= 0; --i)
        EXPECT_EQ(Desapila_Valor().toString().trimmed(), caso.devueltos.at(i));
    EXPECT_EQ(Tope_Pila(), tope);
}

inline std::string Nombre_Caso(const ::testing::TestParamInfo<CasoLista>& dato)
{
    return dato.param.nombre;
}

class PruebaLista : public PruebaBD {
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
    }
    void TearDown() override
    {
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    static QStringList Filas(const FormaLista& l) { return Filas_Lista(l); }

    VentanaPrueba ventana;
};
