// The enquiry of one stock movement and the list of the movements a document generated, on
// movements written and authorised through the database's own procedures: a plain entry, a
// pending exit, and the movements that authorised receipts with cost generated.
#include "frame/forms/Inicio.h"
#include "frame/forms/VentanaPrincipal.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "products/MarcoReferencia.h"
#include "products/conIN_MOVIMIENTO.h"
#include "products/lisMOVXREFERENCIA.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaLista.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// The movements are written by the first test that runs and serve the later ones, so a test must
// not alter them. The cost right and the accounting flag may be changed, because SetUp puts them
// back before each test.
class ConsultaMovimiento : public PruebaLista {
protected:
    // The statements are joined before the database user's name replaces %1, so no other piece may
    // hold a %1 of its own. That user gets a row with the operating, authorising and cost rights,
    // which the movements and the cost column rely on.
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
        // Products of two and of no quantity decimals; warehouses B1 and B2 of branch S1.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_COS) "
            "VALUES ('%1', 'C', 'M', 1, 1, 1);"
            ) + Datos_Compras_E01() + QStringLiteral(
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO) "
            "VALUES ('E01', 'EN', 'Entrada por ajuste', 'E'), ('E01', 'SA', 'Salida por consumo', 'S'), "
            "('E01', 'IC', 'Ingreso con costo', 'E'), ('E01', 'IB', 'Bonificación', 'E');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, TMOV_INGRESO, TMOV_INGRESO_BONO, "
            "CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) "
            "VALUES ('E01', 'S', 'S', 'IC', 'IB', 'N', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E01', 'CO', 'Compra');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) "
            "VALUES ('E01', 'DOS', 'Telas', 2), ('E01', 'CER', 'Ferretería', 0);"
            ) + Datos_Clasificacion_E01() + QStringLiteral(
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO) VALUES "
            "('E01', 'P1', 'Manta', 'DOS', 'NO', 'FA', 'SA', 'MA', 'P'), ('E01', 'P2', 'Tornillo', 'CER', 'NO', 'FA', 'SA', 'MA', 'P');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12), ('E01', 'P2', 'UN', 'Unidad', 1);"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Principal'), ('E01', 'B2', 'Almacén');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S1'), ('E01', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B2', 'C', 'Rack');")
                        ).arg(bd->Usuario()));
    }

    void SetUp() override
    {
        PruebaLista::SetUp();
        // Expected texts such as 04/03/2026 and the mask (DD/MM/YYYY) are written for this format.
        Formato_Fecha = QStringLiteral("dd/mm/yyyy");
        // Undoes what the pending movement's test switches off; otherwise the cost column and the
        // accounting date would be missing in whichever tests run after it.
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 1; UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
        // Column widths are stored under the first name, and the second is the window's title.
        // Clearing both keeps the widths saved by one test from reaching the next form opened.
        for (const char* seccion : {"conIN_MOVIMIENTO", "Consulta de movimientos de inventario  (conIN_MOVIMIENTO)"})
            Borra_Configuracion(QString::fromUtf8(seccion));
        if (preparados) return;
        // Set before the script runs, so a script that fails is reported once and is not run again
        // over its own rows by the next test. The script takes a number before writing each
        // document, and adds the lines before authorising, in the order the procedures are used
        // for a real one.
        preparados = true;
        // Entry 1 of B1 authorised; exit 1 of B1 pending; receipt 1 (one line) made B2/IC 1, receipt 2
        // (bought and given) made B1/IB 1 and B1/IC 2, B1/IC 1 being a number taken and never saved.
        ASSERT_TRUE(Ejecuta_SQL(QStringLiteral(
            "SELECT * FROM IN_Correlativo_ES('E01', 'B1', 'EN', 'S');"
            "SELECT abc_IN_MOVIMIENTO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
            "p_codigo_tipo_movimiento => 'EN', p_numero_movimiento => 1, p_fecha_movimiento => DATE '2026-03-01', "
            "p_fecha_contabilidad => DATE '2026-03-31', p_observacion => 'Conteo de marzo');"
            "SELECT abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 1, 'A', 'P1', 'CJ', 2);"
            "SELECT abc_IN_MOVIMIENTO_DET('E01', 'B1', 'EN', 1, 'A', 'P2', 'UN', 5);"
            "SELECT IN_Autoriza_Movimiento(p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
            "p_codigo_tipo_movimiento => 'EN', p_numero_movimiento => 1);"
            "SELECT * FROM IN_Correlativo_ES('E01', 'B1', 'SA', 'S');"
            "SELECT abc_IN_MOVIMIENTO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_bodega => 'B1', "
            "p_codigo_tipo_movimiento => 'SA', p_numero_movimiento => 1, p_fecha_movimiento => DATE '2026-03-02', "
            "p_fecha_contabilidad => DATE '2026-03-31', p_observacion => Null);"
            "SELECT abc_IN_MOVIMIENTO_DET('E01', 'B1', 'SA', 1, 'A', 'P1', 'UN', 3);"
            "SELECT * FROM IN_Correlativo_ING('E01', 'S1', 'CO', 'S');"
            "SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
            "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => 1, p_codigo_proveedor => 7, "
            "p_fecha_ingreso => DATE '2026-03-03', p_fecha_contabilidad => DATE '2026-03-31', p_observacion => Null);"
            "SELECT abc_IN_INGRESO_DET('E01', 'S1', 'CO', 1, 'B2', 'C', 'P2', 'UN', 4, 0, 2.5);"
            "SELECT IN_Autoriza_Ingreso(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_tipo_ingreso => 'CO', "
            "p_numero_ingreso => 1);"
            "SELECT * FROM IN_Correlativo_ES('E01', 'B1', 'IC', 'S');"
            "SELECT * FROM IN_Correlativo_ING('E01', 'S1', 'CO', 'S');"
            "SELECT abc_IN_INGRESO_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
            "p_codigo_tipo_ingreso => 'CO', p_numero_ingreso => 2, p_codigo_proveedor => 7, "
            "p_fecha_ingreso => DATE '2026-03-04', p_fecha_contabilidad => DATE '2026-03-31', p_observacion => Null);"
            "SELECT abc_IN_INGRESO_DET('E01', 'S1', 'CO', 2, 'B1', 'A', 'P1', 'UN', 6, 2, 3);"
            "SELECT IN_Autoriza_Ingreso(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_codigo_tipo_ingreso => 'CO', "
            "p_numero_ingreso => 2);")))
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    }

    // An enquiry opened as its callers open it, shown and read.
    std::unique_ptr<conIN_MOVIMIENTO> Consulta(const char* bodega, const char* tipo, const char* numero)
    {
        Intercambio intercambio;
        // The depth is taken before pushing, so the check below holds even when the caller already
        // has values on the stack.
        const int tope = Tope_Pila();
        // Warehouse, type and number, in this order: the same three keys, in the same order, that
        // the list of movements leaves behind when a row is accepted.
        Apila_Valor(QString::fromUtf8(bodega));
        Apila_Valor(QString::fromUtf8(tipo));
        Apila_Valor(QString::fromUtf8(numero));
        auto forma = std::make_unique<conIN_MOVIMIENTO>();
        // The constructor has to take all three values itself. One left behind would be popped by
        // the next form as if it were its own.
        EXPECT_EQ(Tope_Pila(), tope);
        forma->show();
        return forma;
    }

    // Reads a control by its object name. A missing control and a hidden one give marker texts
    // instead of a crash or an empty string, so a failed comparison tells which it was. isHidden
    // is true only for a control hidden itself, so one on a tab that is not in front still gives
    // its text, which isVisible would not allow.
    template <class T>
    static QString Texto(const QWidget& forma, const char* nombre)
    {
        auto* control = forma.findChild<T*>(QLatin1String(nombre));
        if (!control) return QStringLiteral("<falta ") + QLatin1String(nombre) + QLatin1Char('>');
        return control->isHidden() ? QStringLiteral("<oculto>") : control->text();
    }
    static QString Caja(const QWidget& forma, const char* nombre) { return Texto<QLineEdit>(forma, nombre); }
    static QString Etiqueta(const QWidget& forma, const char* nombre) { return Texto<QLabel>(forma, nombre); }

    // The origin as the user reads it: the kind, then each shown reference as "title value".
    static QStringList Origen(const QWidget& forma)
    {
        // The result has six entries whatever the document: the kind and five pairs. A reference
        // that is not used stays in its place as "<oculto> <oculto>", so a pair shown in the wrong
        // position is noticed.
        QStringList r{Caja(forma, "TIPO_REFERENCIA")};
        for (int n = 1; n <= 5; ++n) {
            // The title's name is the box's with "lbl" in front, as in lblREFERENCIA1 for
            // REFERENCIA1. Both names are kept in variables because constData points into them.
            const QByteArray caja = "REFERENCIA" + QByteArray::number(n);
            const QByteArray etiqueta = "lbl" + caja;
            r << Etiqueta(forma, etiqueta.constData()) + QLatin1Char(' ') + Caja(forma, caja.constData());
        }
        return r;
    }

    // Every row of the lines grid, cells joined by "|", and the headers first.
    static QStringList Lineas(QWidget& forma) { return Filas_Grid(forma.findChild<Grid*>(QStringLiteral("DETALLE"))); }

    // Static because the test framework builds a new fixture object for each test; an ordinary
    // member would be false again every time and the movements would be written twice.
    static inline bool preparados = false;
};

TEST_F(ConsultaMovimiento, MovimientoGeneradoPorUnIngreso)
{
    auto forma = Consulta("B2", "IC", "1");
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Consulta de movimientos de inventario  (conIN_MOVIMIENTO)"));
    EXPECT_EQ(Caja(*forma, "CODIGO_BODEGA"), QStringLiteral("B2: Almacén"));
    EXPECT_EQ(Caja(*forma, "CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("IC: Ingreso con costo"));
    EXPECT_EQ(Caja(*forma, "NUMERO_MOVIMIENTO"), QStringLiteral("1"));
    EXPECT_EQ(Caja(*forma, "ESTADO_MOVIMIENTO"), QStringLiteral("Autorizado"));
    // The rows were created and authorised during this run by the test's own connection, so both
    // dates are today's and both users are that of the connection.
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(Etiqueta(*forma, "FECHA_CREACION"), hoy);
    EXPECT_EQ(Etiqueta(*forma, "USUARIO_CREACION"), bd->Usuario());
    EXPECT_EQ(Etiqueta(*forma, "FECHA_AUTORIZO"), hoy);
    EXPECT_EQ(Etiqueta(*forma, "USUARIO_AUTORIZO"), bd->Usuario());
    // The receipt's number has no description, so no ": " follows it.
    EXPECT_EQ(Origen(*forma), (QStringList{QStringLiteral("Ingreso de mercadería con costo"), QStringLiteral("Sucursal : S1: Central"),
                                           QStringLiteral("Tipo de ingreso : CO: Compra"), QStringLiteral("Número de ingreso : 1"),
                                           QStringLiteral("Proveedor : 7: Distribuidora"), QStringLiteral("<oculto> <oculto>")}));
    // The cost is the receipt's 4 units at 2.5, shown with ten decimals. The quantities read 4 and
    // not 4.00 because P2's product type has no quantity decimals, and the headers say Entrada
    // because IC is an entry type.
    EXPECT_EQ(Lineas(*forma), (QStringList{
                                  QStringLiteral("Ubicación|Producto|Descripción|UM|Entrada UM|Entrada STOCK|Costo línea"),
                                  QStringLiteral("C: Rack|P2|Tornillo|UN: Unidad|4|4|10.0000000000"),
                              }));
    EXPECT_EQ(forma->Modo_Forma, 3);
}

TEST_F(ConsultaMovimiento, MovimientoSinDocumentoDeOrigen)
{
    // Lines in their unit and in stock units, each with its product's decimals.
    auto forma = Consulta("B1", "EN", "1");
    EXPECT_EQ(Caja(*forma, "CODIGO_BODEGA"), QStringLiteral("B1: Principal"));
    // The two dates were written different, 1 and 31 March, so exchanging them in the form would
    // fail here.
    EXPECT_EQ(forma->findChild<QDateEdit*>(QStringLiteral("FECHA_MOVIMIENTO"))->date(), QDate(2026, 3, 1));
    EXPECT_EQ(forma->findChild<QDateEdit*>(QStringLiteral("FECHA_CONTABILIDAD"))->date(), QDate(2026, 3, 31));
    EXPECT_EQ(Etiqueta(*forma, "MASK0"), QStringLiteral("(DD/MM/YYYY)"));
    EXPECT_EQ(forma->findChild<QPlainTextEdit*>(QStringLiteral("OBSERVACION"))->toPlainText(), QStringLiteral("Conteo de marzo"));
    // Six entries again: mid keeps one of the six markers for the hidden kind, and five hidden
    // pairs follow it.
    EXPECT_EQ(Origen(*forma), QStringList(6, QStringLiteral("<oculto>")).mid(0, 1)
                                  + QStringList(5, QStringLiteral("<oculto> <oculto>")));
    const QStringList lineas = Lineas(*forma);
    // The headers and two lines. It has to stop the test when it fails, because the rows are then
    // read by index.
    ASSERT_EQ(lineas.size(), 3);
    // Two boxes of 12 units are 24 in stock units, both with P1's two decimals; the next line has
    // P2's none. The comparison ends at the separator before the cost, so the cost itself is not
    // checked here.
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("A: Pasillo A|P1|Manta|CJ: Caja|2.00|24.00|"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("A: Pasillo A|P2|Tornillo|UN: Unidad|5|5|"))) << lineas[2].toStdString();
}

TEST_F(ConsultaMovimiento, MovimientoPendienteSinContabilidadNiCosto)
{
    // Must come before the form is opened, which reads both settings. The cost right governs the
    // cost column and the accounting flag the accounting date, so the two effects are checked
    // separately below.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0; UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'N'"));
    auto forma = Consulta("B1", "SA", "1");
    EXPECT_EQ(Caja(*forma, "ESTADO_MOVIMIENTO"), QStringLiteral("Pendiente"));
    // An empty text and not "<oculto>": the authorisation labels stay on the form and are merely
    // blank while the movement is pending.
    EXPECT_EQ(Etiqueta(*forma, "FECHA_AUTORIZO"), QString());
    EXPECT_EQ(Etiqueta(*forma, "USUARIO_AUTORIZO"), QString());
    EXPECT_TRUE(forma->findChild<QDateEdit*>(QStringLiteral("FECHA_CONTABILIDAD"))->isHidden());
    EXPECT_TRUE(forma->findChild<QLabel*>(QStringLiteral("lblFECHA_CONTABILIDAD"))->isHidden());
    // Without the cost right the cost is neither shown nor held by the grid.
    EXPECT_EQ(Lineas(*forma), (QStringList{QStringLiteral("Ubicación|Producto|Descripción|UM|Salida UM|Salida STOCK"),
                                           QStringLiteral("A: Pasillo A|P1|Manta|UN: Unidad|3.00|3.00")}));
    // Column 7 is where the cost stands for a user who may see it. Asking the grid for that cell,
    // and not only reading the visible columns, shows that the amount did not reach it.
    EXPECT_EQ(forma->findChild<Grid*>(QStringLiteral("DETALLE"))->Celda_Texto(7, 1), QString());
}

TEST_F(ConsultaMovimiento, MovimientoQueNoExiste)
{
    // An unknown type reads as an exit; the codes keep their ": " and nothing else is shown.
    auto forma = Consulta("B1", "ZZ", "1,234");
    // The warehouse exists, so it is still described, although no movement is found.
    EXPECT_EQ(Caja(*forma, "CODIGO_BODEGA"), QStringLiteral("B1: Principal"));
    EXPECT_EQ(Caja(*forma, "CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("ZZ: "));
    EXPECT_EQ(Caja(*forma, "ESTADO_MOVIMIENTO"), QString());
    EXPECT_EQ(Etiqueta(*forma, "USUARIO_CREACION"), QString());
    // Only the headers remain. The cost column is among them because SetUp gave the cost right
    // back.
    EXPECT_EQ(Lineas(*forma),
              QStringList{QStringLiteral("Ubicación|Producto|Descripción|UM|Salida UM|Salida STOCK|Costo línea")});
}

// Alt+1, from either tab, opens one more product enquiry on the active line's product; a
// movement without lines tells how to choose one.
TEST_F(ConsultaMovimiento, ProductoAbreUnaConsultaPorPulsacion)
{
    // Type ZZ has no movements, so this form's grid has no line to take a product from.
    auto vacia = Consulta("B1", "ZZ", "1");
    QTest::keyClick(vacia.get(), Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Posicionese en el detalle que desea consultar")});
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    auto forma = Consulta("B2", "IC", "1");
    auto* boton = forma->findChild<QToolBar*>(QStringLiteral("CONPROD"))->findChild<QAction*>(QStringLiteral("Producto"));
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->toolTip(), QStringLiteral("Consulta detallada del producto"));
    // Once with the key and once with the button, from the same line. Each must open an enquiry of
    // its own, which is why P2 is expected twice below; reusing the open window would give it
    // once.
    QTest::keyClick(forma.get(), Qt::Key_1, Qt::AltModifier);
    boton->trigger();
    // Each product enquiry has taken the value pushed for it.
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QStringLiteral("P2"), QStringLiteral("P2")}));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(ConsultaMovimiento, CostoConAnchoGuardadoEnCero)
{
    // Saved before the form opens, under the section that SetUp clears. Seven columns get a width,
    // the cost a zero and the others 8, so only the cost has an unusable value.
    for (int c = 1; c <= 7; ++c)
        Guarda_Configuracion(QStringLiteral("conIN_MOVIMIENTO"), QStringLiteral("Columna") + QString::number(c),
                             c == 7 ? QStringLiteral("0") : QStringLiteral("8"));
    auto forma = Consulta("B2", "IC", "1");
    // The stored zero is not applied: the cost would otherwise be on the form but impossible to
    // see.
    EXPECT_EQ(forma->findChild<Grid*>(QStringLiteral("DETALLE"))->Ancho_Columna(7), 12.25);
}

TEST_F(ConsultaMovimiento, CadaAperturaEsOtraVentanaYEscapeLaCierra)
{
    for (int i = 0; i < 2; ++i) {
        Intercambio intercambio;
        Apila_Valor(QStringLiteral("B2"));
        Apila_Valor(QStringLiteral("IC"));
        Apila_Valor(QStringLiteral("1"));
        // The form is not held by the test. It becomes a descendant of the main window, which is
        // how it is found below, and is destroyed when it closes.
        Muestra_Forma(new conIN_MOVIMIENTO);
        EXPECT_EQ(Tope_Pila(), 0);
    }
    // Two openings on the same movement give two windows, not one brought to the front.
    QList<conIN_MOVIMIENTO*> abiertas = ventana.ventana.findChildren<conIN_MOVIMIENTO*>();
    ASSERT_EQ(abiertas.size(), 2);
    EXPECT_TRUE(abiertas[0]->isVisible() && abiertas[1]->isVisible());
    auto* pestanas = abiertas[0]->findChild<QTabWidget*>(QStringLiteral("MOVIMIENTO"));
    EXPECT_EQ(pestanas->currentIndex(), 0);
    pestanas->setCurrentIndex(1);
    // The form only shows data, but its grid must stay enabled so that the user can move through
    // the lines and choose one for the product enquiry.
    EXPECT_TRUE(abiertas[0]->findChild<Grid*>(QStringLiteral("DETALLE"))->isEnabled());
    for (conIN_MOVIMIENTO* forma : abiertas) {
        // Turns null by itself when the form is destroyed, so the check does not touch a deleted
        // object.
        QPointer<conIN_MOVIMIENTO> vigilada(forma);
        QTest::keyClick(forma, Qt::Key_Escape);
        // A deferred deletion waits for the event loop, which is not running in the test, so it is
        // delivered by hand before looking at the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(vigilada.isNull());
    }
}

// The caller's side of the list: the kind and five references pushed, the list shown modally.
bool Lista(DialogosGuionados& dialogos, const QStringList& llaves, std::function<void(lisMOVXREFERENCIA&)> guion = {})
{
    // The keys must be pushed before the list is built or shown. Llaves always gives six, the kind
    // first, so that the list never takes a value belonging to someone else.
    for (const QString& llave : llaves) Apila_Valor(llave);
    lisMOVXREFERENCIA lista;
    // The script has to be queued before the modal call, which does not return until the list
    // closes. Without one, the list is expected to close by itself.
    if (guion) dialogos.Guion([guion](QDialog& d) { guion(static_cast<lisMOVXREFERENCIA&>(d)); });
    Dialogos().Ejecuta_Modal(lista);
    // The accepted flag lies on top of whatever the list returns. Taking it here leaves three keys
    // on the stack after an acceptance and nothing after a refusal, which the tests check through
    // Tope_Pila.
    return Desapila_Valor().toBool();
}

QStringList Llaves(const char* tipo, const char* r1, const char* r2 = "", const char* r3 = "")
{
    // The last two references are always empty; the tests need at most three to name a receipt:
    // branch, type and number.
    return {QString::fromUtf8(tipo), QString::fromUtf8(r1), QString::fromUtf8(r2), QString::fromUtf8(r3), QString(), QString()};
}

TEST_F(ConsultaMovimiento, ListaSinMovimientosLoDiceYNoAcepta)
{
    Intercambio intercambio;
    // An unknown receipt, and an empty kind, which matches nothing.
    for (const QStringList& llaves : {Llaves("IC", "S1", "CO", "9"), Llaves("", "S1")}) {
        EXPECT_FALSE(Lista(dialogos, llaves));
        EXPECT_EQ(dialogos.Toma_Textos(),
                  QStringList{QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado")});
        EXPECT_EQ(Tope_Pila(), 0);
    }
}

TEST_F(ConsultaMovimiento, ListaConUnMovimientoLoTomaSolaYLaConsultaLoMuestra)
{
    Intercambio intercambio;
    // No script is given: receipt 1 made a single movement, so the list must accept it without the
    // user choosing.
    ASSERT_TRUE(Lista(dialogos, Llaves("IC", "S1", "CO", "1")));
    ASSERT_EQ(Tope_Pila(), 3);
    // What the list leaves is what the enquiry takes.
    auto forma = std::make_unique<conIN_MOVIMIENTO>();
    // The form is built directly and not through Consulta, which would push keys of its own. An
    // empty stack shows that the three left by the list are exactly those the enquiry takes.
    EXPECT_EQ(Tope_Pila(), 0);
    forma->show();
    EXPECT_EQ(Caja(*forma, "CODIGO_BODEGA"), QStringLiteral("B2: Almacén"));
    EXPECT_EQ(Caja(*forma, "CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("IC: Ingreso con costo"));
    EXPECT_EQ(Caja(*forma, "NUMERO_MOVIMIENTO"), QStringLiteral("1"));
}

TEST_F(ConsultaMovimiento, ListaConVariosMovimientosDescribeElDocumentoYDevuelveElElegido)
{
    Intercambio intercambio;
    ASSERT_TRUE(Lista(dialogos, Llaves("IC", "S1", "CO", "2"), [](lisMOVXREFERENCIA& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Movimientos generados por otra transacción  (lisMOVXREFERENCIA)"));
        EXPECT_EQ(Encabezados_Lista(l), (QStringList{QStringLiteral("Bodega"), QStringLiteral("Tipo mov."), QStringLiteral("Número"),
                                                     QStringLiteral("Observaciones"), QStringLiteral("Fecha transacción")}));
        // Receipt 2 had 6 units bought and 2 given, which authorising turned into two movements of
        // different types, each with its own number.
        EXPECT_EQ(Filas_Lista(l), (QStringList{QStringLiteral("B1|IB|1|Ingreso con costo S1-CO-2 (bonificación)|04/03/2026"),
                                               QStringLiteral("B1|IC|2|Ingreso con costo S1-CO-2|04/03/2026")}));
        // Origen serves here too because the list names its reference boxes and labels as the
        // enquiry does.
        EXPECT_EQ(Origen(l), (QStringList{QStringLiteral("Ingreso de mercadería con costo"), QStringLiteral("Sucursal : S1: Central"),
                                          QStringLiteral("Tipo de ingreso : CO: Compra"), QStringLiteral("Número de ingreso : 2"),
                                          QStringLiteral("Proveedor : 7: Distribuidora"), QStringLiteral("<oculto> <oculto>")}));
        // The first sort of a column is descending, and lists the same movements.
        l.Registros_ColumnClick(3);
        EXPECT_EQ(Filas_Lista(l), (QStringList{QStringLiteral("B1|IC|2|Ingreso con costo S1-CO-2|04/03/2026"),
                                               QStringLiteral("B1|IB|1|Ingreso con costo S1-CO-2 (bonificación)|04/03/2026")}));
        // Rows count from 1. After the descending sort the first is IC 2, so the keys returned
        // below also show that the choice follows the order on screen and not the one first
        // loaded.
        l.Registros->setCurrentItem(l.Registros->Item(1));
        QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
    }));
    ASSERT_EQ(Tope_Pila(), 3);
    // The keys come off in reverse: number, type, warehouse. The number is trimmed because only
    // its digits matter here, not any padding.
    EXPECT_EQ(Desapila_Valor().toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("IC"));
    EXPECT_EQ(Desapila_Valor().toString(), QStringLiteral("B1"));
}

TEST_F(ConsultaMovimiento, ListaNoComparaLasReferenciasVacias)
{
    Intercambio intercambio;
    // Every receipt of the branch; the list keeps the keys it was given in its frame.
    ASSERT_TRUE(Lista(dialogos, Llaves("IC", "S1"), [](lisMOVXREFERENCIA& l) {
        // One movement from receipt 1 and two from receipt 2, since only the branch narrows the
        // search.
        EXPECT_EQ(l.Registros->Total_Filas(), 3);
        // Compared as text, blanks included, so realigning the condition in the list means
        // changing this line as well.
        EXPECT_TRUE(l.Cond_Lista().contains(QStringLiteral("REFERENCIA1            = 'S1'")));
        EXPECT_FALSE(l.Cond_Lista().contains(QStringLiteral("REFERENCIA2 ")));
        // Cancelling makes Lista return false, hence the comparison with false that closes the
        // assertion.
        l.Botones_ButtonClick(QStringLiteral("Cancelar"));
    }) == false);
    EXPECT_EQ(Tope_Pila(), 0);
}

}  // namespace
