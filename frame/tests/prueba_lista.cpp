#include "frame/forms/FormaLista.h"
#include "frame/ui/Busqueda.h"
#include "frame/ui/Sistema.h"
#include "tests/support/FormaModo.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QLineEdit>
#include <QTest>

namespace {

class lisPRUEBA final : public FormaLista {
    Q_OBJECT
public:
    explicit lisPRUEBA(QWidget* parent = nullptr)
        : FormaLista(QStringLiteral("lisPRUEBA"), QStringLiteral("Lista de prueba"), parent)
    {
        Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar"));
    }
    QString condicion = QStringLiteral(" And ESTADO = 'A'");

protected:
    void Define_Columnas() override
    {
        Limpia_Columnas();
        Define_Columna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
        Define_Columna(QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 3000, 0, QStringLiteral("C"), 80, 0);
        Define_Columna(QStringLiteral("SALDO"), QStringLiteral("Saldo actual"), 1500, 1, QStringLiteral("N"), 20, 2);
    }
    QString Tabla() const override { return QStringLiteral("T_CATALOGO"); }
    QString Condicion() const override { return condicion; }
};

class Listas : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE T_CATALOGO (CODIGO_EMPRESA char(5), CODIGO char(5), NOMBRE varchar(80), SALDO numeric(14,2), "
            "ESTADO char(1)); GRANT SELECT ON T_CATALOGO TO kvl_usuario;"
            "INSERT INTO T_CATALOGO VALUES ('E1', 'B', 'Beta', 1500, 'A'), ('E1', 'A', 'Alfa', 0, 'A'), "
            "('E1', 'C', 'Gama', -2.5, 'A'), ('E1', 'X', 'Inactivo', 0, 'I'), ('E2', 'Z', 'Otra empresa', 0, 'A');"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E1");
        Forma_Principal = &ventana;
    }
    void TearDown() override
    {
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    QStringList Codigos(const lisPRUEBA& l)
    {
        QStringList r;
        for (int i = 1; i <= l.Registros->Total_Filas(); ++i) r << l.Registros->Item(i)->text(0).trimmed();
        return r;
    }
    VentanaPrueba ventana;
};

TEST_F(Listas, AceptarDevuelveElCodigoYLaBandera)
{
    lisPRUEBA lista;
    QStringList vistos;
    dialogos.Guion([&](QDialog& d) {
        auto& l = static_cast<lisPRUEBA&>(d);
        vistos = Codigos(l);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de prueba  (lisPRUEBA)"));
        EXPECT_EQ(l.Registros->Item(2)->text(2), QStringLiteral("1,500.00"));
        l.Registros->setCurrentItem(l.Registros->Item(2));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    Intercambio intercambio;
    const int tope = Tope_Pila();
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(valores, QStringList{QStringLiteral("B    ")});
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(Listas, CualquierCierreSinAceptarDejaSoloFalse)
{
    const std::function<void(QDialog&)> cierres[] = {
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier); },
        [](QDialog& d) { static_cast<lisPRUEBA&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& cierre : cierres) {
        lisPRUEBA lista;
        dialogos.Guion(cierre);
        Intercambio intercambio;
        const int tope = Tope_Pila();
        Dialogos().Ejecuta_Modal(lista);
        ASSERT_EQ(Tope_Pila(), tope + 1);
        EXPECT_FALSE(Desapila_Valor().toBool());
    }
}

TEST_F(Listas, AceptarSinSeleccionNoCierra)
{
    lisPRUEBA lista;
    lista.condicion = QStringLiteral(" And 1 = 0");
    dialogos.Guion([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    Intercambio intercambio;
    const int tope = Tope_Pila();
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
    EXPECT_EQ(Tope_Pila(), tope);
}

TEST_F(Listas, EnterSoloFueraDeConsultaAltRSiempre)
{
    // A list works in the mode of the form it is opened over.
    FormaModo forma(4);
    lisPRUEBA lista(&forma);
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<lisPRUEBA&>(d);
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    });
    Intercambio intercambio;
    QStringList valores;
    EXPECT_TRUE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(valores, QStringList{QStringLiteral("A    ")});
}

TEST_F(Listas, OrdenPorEncabezadoYMenuDeBusqueda)
{
    lisPRUEBA lista;
    dialogos.Guion([this](QDialog& d) {
        auto& l = static_cast<lisPRUEBA&>(d);
        l.Registros_ColumnClick(2);
        EXPECT_EQ(Codigos(l), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        l.Registros_ColumnClick(2);
        EXPECT_EQ(Codigos(l), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        l.Registros_ColumnClick(3);
        EXPECT_EQ(Codigos(l), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(l.Orden_Actual, QStringLiteral("3A"));
        QStringList menu;
        for (QAction* a : l.mnuSearch->actions()) menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(menu, (QStringList{QStringLiteral("Buscar en.: Código"), QStringLiteral("Buscar en.: Descripción"),
                                     QStringLiteral("Buscar en.: Saldo actual"), QStringLiteral("-"),
                                     QStringLiteral("Copiar registros a memoria (Clipboard)"), QStringLiteral("-"),
                                     QStringLiteral("&Encontrar siguiente"), QStringLiteral("&Modificar criterios de busqueda"),
                                     QStringLiteral("-"), QStringLiteral("Regresar")}));
        d.reject();
    });
    Intercambio intercambio;
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
}

TEST_F(Listas, UnaInstanciaPorProgramaQueRecuerdaBusquedaYOrden)
{
    lisPRUEBA& lista = Lista_Unica<lisPRUEBA>();
    EXPECT_EQ(&Lista_Unica<lisPRUEBA>(), &lista);
    EXPECT_EQ(lista.parentWidget(), ventana.Ventana());
    // First showing: a search for "a" in the description, column 2 sorted descending, row B accepted.
    dialogos.Guion([this](QDialog& d) {
        auto& l = static_cast<lisPRUEBA&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de prueba  (lisPRUEBA)"));
        l.Registros_ColumnClick(2);
        EXPECT_EQ(Codigos(l), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        dialogos.Guion([](QDialog& b) {
            b.findChild<QLineEdit*>(QStringLiteral("txtVALOR"))->setText(QStringLiteral("a"));
            QTest::keyClick(&b, Qt::Key_Return);
        });
        l.mnuSearch->New_search()[1]->trigger();
        EXPECT_EQ(l.Registros->currentItem()->text(0).trimmed(), QStringLiteral("C"));
        QTest::keyClick(l.Registros, Qt::Key_F3);
        EXPECT_EQ(l.Registros->currentItem()->text(0).trimmed(), QStringLiteral("B"));
        d.resize(d.size() + QSize(40, 20));
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    });
    Intercambio intercambio;
    QStringList valores;
    ASSERT_TRUE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(valores, QStringList{QStringLiteral("B    ")});
    const QSize tamano = lista.size();

    // Second showing: rows read again in code order, the caption and size as saved, the old
    // criterion at once under F3, the first click on column 2 ascending; a cancel pops False.
    bd->Ejecuta(QStringLiteral("INSERT INTO T_CATALOGO VALUES ('E1', 'D', 'Delta', 0, 'A')"));
    dialogos.Guion([this, tamano](QDialog& d) {
        auto& l = static_cast<lisPRUEBA&>(d);
        EXPECT_FALSE(l.Aceptado);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lista de prueba  (lisPRUEBA)"));
        EXPECT_EQ(d.size(), tamano);
        EXPECT_EQ(Codigos(l), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
        EXPECT_EQ(l.mnuSearch->New_search().size(), 5);
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_F3);
        EXPECT_EQ(l.Registros->currentItem()->text(0).trimmed(), QStringLiteral("C"));
        l.Registros_ColumnClick(2);
        EXPECT_EQ(Codigos(l), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("C")}));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    const int tope = Tope_Pila();
    EXPECT_FALSE(Elige_De_Lista(lista, valores));
    EXPECT_EQ(Tope_Pila(), tope);
    bd->Ejecuta(QStringLiteral("DELETE FROM T_CATALOGO WHERE CODIGO = 'D'"));
}

}  // namespace

#include "prueba_lista.moc"
