#include "frame/db/Conexion.h"
#include "frame/forms/FormaCatalogo.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/FormaModo.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

// A catalogue whose detail shows the stored values, not the list's rounded ones.
class selTASA : public FormaCatalogo {
public:
    explicit selTASA(const QString& nombre = QStringLiteral("selTASA")) : FormaCatalogo(nombre, QStringLiteral("Tasas"))
    {
        Agrega_Clave(QStringLiteral("CODIGO_TASA"), QStringLiteral("Código :"), 5);
        Opciones_Numero o;
        o.decimales = 7;
        Agrega_Numero(QStringLiteral("VALOR_TASA"), QStringLiteral("Tasa :"), 15, o, true);
        Agrega_Estado(QStringLiteral("ESTADO_TASA"), QStringLiteral("Estado :"));
        Detalle_Desde_Tabla = true;
    }
    void Datos_seleccion() override
    {
        Tabla_Forma = QStringLiteral("T_TASA");
        Limpia_Columnas();
        Define_Columna(QStringLiteral("CODIGO_TASA"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
        Define_Columna(QStringLiteral("VALOR_TASA"), QStringLiteral("Tasa"), 900, 1, QStringLiteral("N"), 12, 2);
        Define_Columna(QStringLiteral("Case ESTADO_TASA When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                       QStringLiteral("Estado"), 900, 0, QStringLiteral("C"), 20, 0);
        Orden_Lista = QStringLiteral("1");
    }
};

// The same catalogue, open to everybody, saving with plain statements.
class selTASA_EDITABLE final : public selTASA {
public:
    selTASA_EDITABLE() : selTASA(QStringLiteral("selTASA_EDITABLE")) { Derecho_Forma.clear(); }
    QString Codigo() const { return Valor_Campo(Campos()[0]).trimmed(); }
    void Graba_Solo() { Graba_En_Transaccion = false; }
    // Whether the last save ran inside a transaction.
    bool en_transaccion = false;
    // The rows are named by the first two columns of the list.
    void Sin_Clave_Unica() { Llaves_Lista = QStringList{QStringLiteral("1;2;")}; }

protected:
    bool Graba() override
    {
        en_transaccion = En_Transaccion();
        const QString codigo = Valor_Campo(Campos()[0]), valor = Valor_Campo(Campos()[1]);
        switch (Modo_Forma) {
        case 1:
            return Ejecuta_Parametros(QStringLiteral("INSERT INTO T_TASA VALUES ('E3', $1, $2, 'A')"), {codigo, valor});
        case 2: return Ejecuta_Parametros(QStringLiteral("DELETE FROM T_TASA WHERE CODIGO_EMPRESA = 'E3' AND CODIGO_TASA = $1"), {codigo});
        case 3:
            return Ejecuta_Parametros(
                QStringLiteral("UPDATE T_TASA SET VALOR_TASA = $2 WHERE CODIGO_EMPRESA = 'E3' AND CODIGO_TASA = $1"), {codigo, valor});
        default: return false;
        }
    }
};

// The same catalogue, its frame laid out at the height its detail needs when laid out, and a
// detail that may come to need more once shown.
class selTASA_ALTO final : public selTASA {
public:
    selTASA_ALTO() : selTASA(QStringLiteral("selTASA_ALTO")) {}
    void Crece(int alto)
    {
        auto* mas = new QWidget(Mantenimiento);
        mas->setMinimumHeight(alto);
        Agrega_Detalle(mas, false);
    }

protected:
    void Form_Resize() override
    {
        selTASA::Form_Resize();
        Mantenimiento->resize(Mantenimiento->width(), Mantenimiento->minimumSizeHint().height());
    }
};

class Catalogo : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE T_TASA (CODIGO_EMPRESA char(5), CODIGO_TASA char(5), VALOR_TASA numeric(15,7), ESTADO_TASA char(1));"
            "GRANT SELECT, INSERT, UPDATE, DELETE ON T_TASA TO kvl_usuario;"
            "INSERT INTO T_TASA VALUES ('E1', 'USD', 7.8500001, 'I'), ('E2', 'USD', 1, 'A');"));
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
    VentanaPrueba ventana;
};

QStringList Filas(const ListaRegistros* lista)
{
    QStringList r;
    for (int f = 0; f < lista->Total_Filas(); ++f) r << lista->Texto(f, 0).trimmed() + QLatin1Char(' ') + lista->Texto(f, 1);
    return r;
}

// Company E3 holds four rates of its own.
selTASA_EDITABLE* Abre_Tasas(BaseDatosPrueba* bd, VentanaPrueba& ventana)
{
    bd->Ejecuta(QStringLiteral("DELETE FROM T_TASA WHERE CODIGO_EMPRESA = 'E3';"
                               "INSERT INTO T_TASA VALUES ('E3', 'EUR', 8.5, 'A'), ('E3', 'GTQ', 1, 'A'), ('E3', 'MXN', 0.4, 'A'), "
                               "('E3', 'USD', 7.8500001, 'A');"));
    ventana.empresa = QStringLiteral("E3");
    auto* forma = new selTASA_EDITABLE;
    forma->show();
    return forma;
}

QString Seleccionada(const ListaRegistros* lista) { return ListaRegistros::Celda(lista->Seleccionado(), 1).trimmed(); }

TEST_F(Catalogo, DetalleConLosValoresGuardados)
{
    auto* forma = new selTASA;
    forma->show();
    EXPECT_EQ(forma->Registros->Item(1)->text(1), QStringLiteral("7.85"));
    EXPECT_EQ(forma->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"))->text(), QStringLiteral("7.8500001"));
    EXPECT_EQ(forma->findChild<QComboBox*>(QStringLiteral("ESTADO_TASA"))->currentText(), QStringLiteral("I: Inactivo"));
    forma->close();
}

TEST_F(Catalogo, TrasOrdenarLaFilaYElDetalleSonElMismoRegistro)
{
    auto* forma = Abre_Tasas(bd, ventana);
    auto* valor = forma->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"));
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    ASSERT_EQ(forma->Codigo(), QStringLiteral("GTQ"));

    // A click on the header of the rates: descending first.
    QHeaderView* encabezado = forma->Registros->header();
    QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {},
                      QPoint(encabezado->sectionViewportPosition(1) + 5, encabezado->height() / 2));
    EXPECT_EQ(Filas(forma->Registros), (QStringList{QStringLiteral("EUR 8.50"), QStringLiteral("USD 7.85"),
                                                    QStringLiteral("GTQ 1.00"), QStringLiteral("MXN 0.40")}));
    EXPECT_EQ(Seleccionada(forma->Registros), QStringLiteral("GTQ"));
    EXPECT_EQ(forma->Codigo(), QStringLiteral("GTQ"));

    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    valor->setText(QStringLiteral("1.25"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_TASA || '=' || VALOR_TASA::float8, ',' ORDER BY CODIGO_TASA) "
                                       "FROM T_TASA WHERE CODIGO_EMPRESA = 'E3'")),
              QStringLiteral("EUR=8.5,GTQ=1.25,MXN=0.4,USD=7.8500001"));
    EXPECT_EQ(Seleccionada(forma->Registros), QStringLiteral("GTQ"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Seleccionado(), 2), QStringLiteral("1.25"));
    forma->close();
}

TEST_F(Catalogo, AceptarLeeDeNuevoSoloLaFilaGrabada)
{
    auto* forma = Abre_Tasas(bd, ventana);
    auto* codigo = forma->findChild<QLineEdit*>(QStringLiteral("CODIGO_TASA"));
    auto* valor = forma->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"));
    // Changed behind the form's back: the list shows it only when it is read whole.
    bd->Ejecuta(QStringLiteral("UPDATE T_TASA SET VALOR_TASA = 99 WHERE CODIGO_EMPRESA = 'E3' AND CODIGO_TASA = 'EUR'"));

    // Sorted by rate, an added row joins where the order puts it and stays selected.
    forma->Registros_ColumnClick(2);
    forma->Opciones_ButtonClick(QStringLiteral("Agregar"));
    codigo->setText(QStringLiteral("CAD"));
    valor->setText(QStringLiteral("1.3"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(Filas(forma->Registros), (QStringList{QStringLiteral("EUR 8.50"), QStringLiteral("USD 7.85"), QStringLiteral("CAD 1.30"),
                                                    QStringLiteral("GTQ 1.00"), QStringLiteral("MXN 0.40")}));
    EXPECT_EQ(Seleccionada(forma->Registros), QStringLiteral("CAD"));
    EXPECT_EQ(forma->Modo_Forma, 1);
    EXPECT_TRUE(codigo->text().isEmpty());

    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    forma->Registros->setCurrentItem(forma->Registros->Item(5));
    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    valor->setText(QStringLiteral("0.45"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(forma->Registros->Texto(4, 1), QStringLiteral("0.45"));
    EXPECT_EQ(Seleccionada(forma->Registros), QStringLiteral("MXN"));

    // A delete takes the row out and goes to the first row, still deleting.
    forma->Opciones_ButtonClick(QStringLiteral("Eliminar"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_EQ(Filas(forma->Registros), (QStringList{QStringLiteral("EUR 8.50"), QStringLiteral("USD 7.85"), QStringLiteral("CAD 1.30"),
                                                    QStringLiteral("GTQ 1.00")}));
    EXPECT_EQ(Seleccionada(forma->Registros), QStringLiteral("EUR"));
    EXPECT_EQ(forma->Codigo(), QStringLiteral("EUR"));
    EXPECT_EQ(forma->Modo_Forma, 2);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_TASA WHERE CODIGO_EMPRESA = 'E3' AND CODIGO_TASA = 'MXN'")), QStringLiteral("0"));

    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    forma->Refresh_data();
    EXPECT_EQ(forma->Registros->Texto(1, 1), QStringLiteral("99.00"));
    forma->close();
}

// Each form keeps the mode it was put in while another form is activated and changes its own, and
// a save sends the mode of the form that saves: neither form restores anything on activation, and
// a window without any code of its own for the mode (a bare form that only presses Aceptar on
// Enter) keeps its mode too.
TEST_F(Catalogo, LaFormaConservaSuModoAlActivarseOtra)
{
    auto* uno = Abre_Tasas(bd, ventana);
    auto* valor = uno->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"));
    uno->Registros->setCurrentItem(uno->Registros->Item(2));
    ASSERT_EQ(uno->Codigo(), QStringLiteral("GTQ"));
    uno->Opciones_ButtonClick(QStringLiteral("Modificar"));
    valor->setText(QStringLiteral("1.25"));

    FormaModo sencilla(3);
    int aceptados = 0;
    Instala_Vista_Previa(&sencilla, [&](int& tecla, int shift) {
        Teclas_Aceptar_Cancelar(tecla, shift, &sencilla, [&](const QString& clave) { aceptados += clave == QLatin1String("Aceptar"); });
    });
    auto* caja = new QLineEdit(&sencilla);
    sencilla.show();

    // The other catalogue is activated and queries.
    auto* dos = new selTASA_EDITABLE;
    dos->show();
    dos->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dos));
    dos->Opciones_ButtonClick(QStringLiteral("Consultar"));
    EXPECT_EQ(dos->Mantenimiento->title(), QStringLiteral("Consultando"));

    // Enter in the first catalogue's field saves its change as a change, the other still active.
    QTest::keyClick(valor, Qt::Key_Return);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(CODIGO_TASA || '=' || VALOR_TASA::float8, ',' ORDER BY CODIGO_TASA) "
                                       "FROM T_TASA WHERE CODIGO_EMPRESA = 'E3'")),
              QStringLiteral("EUR=8.5,GTQ=1.25,MXN=0.4,USD=7.8500001"));
    EXPECT_EQ(uno->Mantenimiento->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(uno->Modo_Forma, 3);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    // Enter accepts on the bare form, and does nothing on the querying catalogue.
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(aceptados, 1);
    EXPECT_EQ(sencilla.Modo_Forma, 3);
    QTest::keyClick(dos->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA")), Qt::Key_Return);
    EXPECT_EQ(dos->Modo_Forma, 4);
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM T_TASA WHERE CODIGO_EMPRESA = 'E3'")), QStringLiteral("4"));

    // Back on the first catalogue, it still modifies.
    uno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(uno));
    EXPECT_EQ(uno->Modo_Forma, 3);
    EXPECT_EQ(dos->Modo_Forma, 4);
    dos->close();
    uno->close();
}

TEST_F(Catalogo, UnCatalogoDeFilasSolasGrabaSuLoteSinTransaccion)
{
    auto* forma = Abre_Tasas(bd, ventana);
    auto* valor = forma->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"));
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    valor->setText(QStringLiteral("8.6"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_TRUE(forma->en_transaccion);

    forma->Graba_Solo();
    valor->setText(QStringLiteral("8.7"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    EXPECT_FALSE(forma->en_transaccion);
    EXPECT_FALSE(En_Transaccion());
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT VALOR_TASA::float8 FROM T_TASA WHERE CODIGO_EMPRESA = 'E3' AND CODIGO_TASA = 'EUR'")),
              QStringLiteral("8.7"));
    forma->close();
}

// A key of more than the first column: after a save the list is read whole, and shows each row once.
TEST_F(Catalogo, UnaClaveDeVariasColumnasLeeLaListaEntera)
{
    bd->Ejecuta(QStringLiteral("DELETE FROM T_TASA WHERE CODIGO_EMPRESA = 'E3';"
                               "INSERT INTO T_TASA VALUES ('E3', 'EUR', 8.5, 'A'), ('E3', 'USD', 7.5, 'A'), ('E3', 'USD', 7.6, 'A');"));
    ventana.empresa = QStringLiteral("E3");
    auto* forma = new selTASA_EDITABLE;
    forma->show();
    forma->Sin_Clave_Unica();
    bd->Ejecuta(QStringLiteral("UPDATE T_TASA SET VALOR_TASA = 99 WHERE CODIGO_EMPRESA = 'E3' AND CODIGO_TASA = 'EUR'"));
    forma->Registros->setCurrentItem(forma->Registros->Item(2));
    ASSERT_EQ(forma->Codigo(), QStringLiteral("USD"));
    forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
    forma->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"))->setText(QStringLiteral("7"));
    forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
    // The update wrote both rows of the code; the list was read whole (the change behind the form's back shows).
    EXPECT_EQ(Filas(forma->Registros),
              (QStringList{QStringLiteral("EUR 99.00"), QStringLiteral("USD 7.00"), QStringLiteral("USD 7.00")}));
    EXPECT_EQ(Seleccionada(forma->Registros), QStringLiteral("USD"));
    forma->close();
}

// A detail that needs more height once shown (its rows loaded) is laid out again, not left
// squeezed below what it needs until the form happens to be resized.
TEST_F(Catalogo, UnDetalleQuePideMasAltoSeColocaDeNuevo)
{
    auto* forma = new selTASA_ALTO;
    forma->resize(900, 900);
    forma->show();
    Asienta_Eventos();
    const int antes = forma->Mantenimiento->height();
    ASSERT_GE(antes, forma->Mantenimiento->minimumSizeHint().height());
    forma->Crece(120);
    Asienta_Eventos();
    // Still inside the form as it was: only the frame's own layout asked for more.
    ASSERT_EQ(forma->size(), QSize(900, 900));
    EXPECT_GT(forma->Mantenimiento->height(), antes);
    EXPECT_GE(forma->Mantenimiento->height(), forma->Mantenimiento->minimumSizeHint().height());
    forma->close();
}

}  // namespace
