// The reception of transfers: the transfers addressed to a warehouse of the branch, the lines
// prepared (destination location and quantity received now), a transfer received in two parts and
// another cancelled, what is refused and how the user is told, the reprint of an entry movement,
// and the rights on every button. After every scenario the stock agrees with itself, with the
// movements and with what the sent transfers still have in transit.
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Manejo_grid.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/frmMenu.h"
#include "inventory/lisMOVTRAS.h"
#include "inventory/selTRASLADO_IN.h"
#include "inventory/tests/MenuPrueba.h"
#include "inventory/tests/MotivoPrueba.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanasHijas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using KVL_IN::frmMenu_IN;

namespace {

// Grid columns.
enum { Col_Destino = 1, Col_Producto, Col_Descripcion, Col_UM, Col_Recepcion, Col_Pendiente, Col_Origen, Col_Salida };

// Company E01 working in branch S1, whose warehouses are B2 (locations C and D) and B3 (none); B1
// (locations A and B) belongs to branch S2 and holds the stock the transfers take: P1 100 at A, P2
// (two quantity decimals) 50 at A. Transfers leave B1 through exit type ST and arrive through
// entry type ET; reason DAN cancels them. Each test starts without transfers and with that stock.
class TrasladoEntrada : public PruebaCatalogo<selTRASLADO_IN> {
protected:
    // Runs once for the suite, so the catalogue is shared by the tests and must not depend on the
    // state a test leaves. The stock tables themselves are not filled here: SetUp derives them
    // from movement EN 90, whose 100 of P1 and 50 of P2 at location A are the figures behind every
    // expected stock text below.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The texts are joined before arg runs, so the user name replaces %1 in the whole script.
        // The user row carries the three rights set to 1; a test that needs fewer lowers them
        // itself and SetUp raises them again.
        bd->Ejecuta(QString(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP) "
            "VALUES ('%1', 'Prueba', 'Traslados', 1, 1, 1);"
            ) + Datos_Compras_E01() + Datos_Clasificacion_E01() + Datos_Traslados_E01() + QStringLiteral(
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S2', 'Norte');"
            "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO) VALUES "
            "('E01', 'TRASB', 'DAN', 'Dañada', 'A');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD) VALUES "
            "('E01', 'TP', 'Piezas', 0), ('E01', 'TD', 'Por metro', 2);"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, TIPO_COSTO, COSTO_ACTIVO) VALUES "
            "('E01', 'P1', 'Camisa', 'TP', 'NO', 'FA', 'SA', 'MA', 'P', 0), ('E01', 'P2', 'Tela', 'TD', 'NO', 'FA', 'SA', 'MA', 'P', 0);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION) "
            "VALUES ('E01', 'P1', 'UN', 'Unidad', 1), ('E01', 'P2', 'UN', 'Metro', 1);"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
            "('E01', 'B1', 'Principal'), ('E01', 'B2', 'Almacén'), ('E01', 'B3', 'Vacía');"
            "INSERT INTO IN_BODEGA_SUCURSAL VALUES ('E01', 'B1', 'S2'), ('E01', 'B2', 'S1'), ('E01', 'B3', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES "
            "('E01', 'B1', 'A', 'Pasillo A'), ('E01', 'B1', 'B', 'Pasillo B'), ('E01', 'B2', 'C', 'Rack'), ('E01', 'B2', 'D', 'Patio');"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 90, DATE '2026-01-02', 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST) VALUES "
            "('E01', 'B1', 'EN', 90, 'A', 'P1', 'UN', 100, 100), ('E01', 'B1', 'EN', 90, 'A', 'P2', 'UN', 50, 50);"))
                        .arg(bd->Usuario()));
    }
    // Gives each test the same starting point. The window's company and branch and the global main
    // window are set before a test calls Abre, because the form takes its warehouses from the
    // branch. The base SetUp goes first, ahead of any statement on the database.
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        ventana.sucursal = QStringLiteral("S1");
        Forma_Principal = &ventana;
        // The form remembers its warehouse and ticks, and one test closes it on B3 with Pendiente
        // ticked. Unless both setting names are cleared, the following test would open on a
        // warehouse without transfers and find an empty list.
        Borra_Configuracion(QStringLiteral(" Recepción de traslados de mercadería entre bodegas (selTRASLADO_IN)"));
        Borra_Configuracion(QStringLiteral("selTRASLADO_IN"));
        // Transfers and what they posted are the procedures' alone: the suite's superuser
        // connection clears them with the triggers off, and puts back the stock of movement EN 90.
        bd->Ejecuta(QStringLiteral(
            "SET session_replication_role = replica;"
            "DELETE FROM IN_TRASLADO_BODEGA_MOV; DELETE FROM IN_TRASLADO_BODEGA_DET; DELETE FROM IN_TRASLADO_BODEGA_ENC;"
            "DELETE FROM IN_MOVIMIENTO_REFERENCIA;"
            "DELETE FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO <> 'EN';"
            "DELETE FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO <> 'EN';"
            "DELETE FROM IN_CORRELATIVO_MOVIMIENTO; UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 0;"
            "DELETE FROM IN_UBICACION_PRODUCTO; DELETE FROM IN_BODEGA_PRODUCTO; DELETE FROM IN_PRODUCTO_EXISTENCIA;"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "SELECT 'E01', 'B1', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), ENTRADA_ST FROM IN_MOVIMIENTO_DET;"
            "INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) "
            "SELECT 'E01', 'B1', rtrim(CODIGO_PRODUCTO), sum(ENTRADA_ST) FROM IN_MOVIMIENTO_DET GROUP BY 3;"
            "INSERT INTO IN_PRODUCTO_EXISTENCIA (CODIGO_EMPRESA, CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO) "
            "SELECT 'E01', rtrim(CODIGO_PRODUCTO), sum(ENTRADA_ST) FROM IN_MOVIMIENTO_DET GROUP BY 2;"
            "SET session_replication_role = origin;"
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1;"
            "UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'N';"));
        // Sends printing to a file in the test's own folder. Impreso looks for this same file
        // name, so the two must change together.
        qputenv("KVL_IMPRESORA_PDF", carpeta.filePath(QStringLiteral("impreso.pdf")).toUtf8());
        // Needs the KVL_RAIZ environment variable: an unset one gives an empty text and the
        // reports would be sought under /reports/.
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    // Both queries list disagreements, so an empty answer means the books agree. They run after
    // every test, also after the refusals, which catches a movement posted by halves that the test
    // itself did not look at. Being expectations and not assertions, the second is evaluated even
    // when the first fails.
    void TearDown() override
    {
        PruebaCatalogo<selTRASLADO_IN>::TearDown();
        qunsetenv("KVL_IMPRESORA_PDF");
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos()), QString());
        EXPECT_EQ(bd->Valor(Consulta_Desacuerdos_Transito()), QString());
    }

    // A transfer of B1 to B2 saved through the procedures, with its lines "location, product,
    // unit, quantity, destination location", and sent unless it stays pending; its number.
    int Traslado(const QStringList& lineas, bool envia = true, const char* contable = "Null")
    {
        // The procedure takes its number from the warehouse's own sequence and returns it, which
        // is how the tests learn the number. The accounting date is pasted as raw SQL, so a caller
        // passes Null or a complete literal such as DATE '2026-03-31', quotes included.
        const int numero = bd->Valor(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_ENC(1, 'E01', 'B1', "
                                                    "(SELECT * FROM IN_Correlativo_TRAS('E01', 'B1')), 'B2', DATE '2026-03-01', "
                                                    "'Reposición', %1)")
                                         .arg(QLatin1String(contable)))
                               .toInt();
        // Each line is raw SQL as well, appended after the keys. For transfer 7 the text 'A',
        // 'P1', 'UN', 10, 'C' becomes a call with the arguments 'E01', 'B1', 7, 'A', 'P1', 'UN',
        // 10, 'C'.
        for (const QString& l : lineas)
            bd->Ejecuta(QStringLiteral("SELECT abc_IN_TRASLADO_BODEGA_DET('E01', 'B1', %1, %2)").arg(numero).arg(l));
        // Sending is what moves stock: 10 of P1 leave B1/A, which drops from 100 to 90, and appear
        // as in transit at B2/C. A transfer left pending changes no stock, so tests can create one
        // without altering the figures they expect.
        if (envia) bd->Ejecuta(QStringLiteral("SELECT IN_Traslado_Aut_Salida('E01', 'B1', %1)").arg(numero));
        return numero;
    }
    Grid* Detalle() { return Campo<Grid>("DETALLE"); }
    // The form shows its mode as the title of the Mantenimiento box, so the tests compare that
    // text instead of an internal flag.
    QString Modo() { return forma->Mantenimiento->title(); }
    QCheckBox* Casilla(const char* nombre) { return Campo<QCheckBox>(nombre); }
    // Gives null when the toolbar has no such action. The first test relies on this to prove that
    // Agregar and Eliminar are absent, so callers that expect a button must check the pointer
    // before using it.
    QAction* Boton(const char* clave) { return forma->Opciones->findChild<QAction*>(QLatin1String(clave)); }
    // Calls the handler directly, without a click or a change of focus. That is enough after
    // Asigna_Texto; a test about a cell still being edited has to click the real button instead.
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    // The list's transfers: number and state letter.
    QString Traslados_Lista()
    {
        // The result reads like "7=P 8=S", in the order of the list, and is empty when nothing is
        // listed.
        QStringList r;
        // Rows count from 1. The state sits at column 4 and moves to 5 when the accounting date
        // adds its column, hence the offset. Just the first letter of the state text is kept.
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            r << forma->Registros->Item(i)->text(0).trimmed() + QLatin1Char('=')
                    + ListaRegistros::Celda(forma->Registros->Item(i), 4 + forma->Desfase_Contable).left(1);
        return r.join(QLatin1Char(' '));
    }
    // Selects the row and then calls the click handler itself, so the form loads the transfer as
    // it would after a click. The transfer must be listed under the current warehouse and ticks,
    // or there is no row to select.
    void Muestra(int numero)
    {
        Selecciona_Item(forma->Registros, QString::number(numero), 0, true, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
    // A transfer's state and, per line, its destination location, quantity received so far and
    // quantity prepared: "S|P1:C:6:0 P2:D:4.5:0".
    QString Estado(int numero)
    {
        // A dash stands for a null destination or a null prepared quantity, which keeps "nothing
        // stored" apart from a stored 0. The cast to float8 drops trailing zeros, so 4.50 reads
        // 4.5. Filtering by number alone is enough because the transfers here all leave from B1 of
        // E01.
        return bd->Valor(QStringLiteral("SELECT ESTADO_TRASLADO || '|' || (SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ':' || "
                                        "coalesce(rtrim(UBICA_DESTINO), '-') || ':' || CANTIDAD_RECIBIDA_UM::float8 || ':' || "
                                        "coalesce(RECEPCION_ACTIVA_UM::float8::text, '-'), ' ' ORDER BY CODIGO_PRODUCTO) "
                                        "FROM IN_TRASLADO_BODEGA_DET d WHERE d.NUMERO_TRASLADO = e.NUMERO_TRASLADO) "
                                        "FROM IN_TRASLADO_BODEGA_ENC e WHERE NUMERO_TRASLADO = %1")
                             .arg(numero));
    }
    // Gives "warehouse/location=available+in transit" for each location, then a bar and the same
    // pair for the whole product. "B1/A=90+0 B2/C=0+10|90+10" means 90 at the origin and 10
    // travelling to C. Locations with both figures at zero are left out, so a place that was
    // emptied disappears from the text.
    static QString Existencia(const char* producto)
    {
        return bd->Valor(QStringLiteral(
                             "SELECT concat_ws('|', (SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '=' || "
                             "DISPONIBLE_UP::float8 || '+' || TRANSITO_UP::float8, ' ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA) "
                             "FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = '%1' AND (DISPONIBLE_UP <> 0 OR TRANSITO_UP <> 0)), "
                             "(SELECT DISPONIBLE_PRODUCTO::float8 || '+' || TRANSITO_PRODUCTO::float8 FROM IN_PRODUCTO_EXISTENCIA "
                             "WHERE CODIGO_PRODUCTO = '%1'))")
                             .arg(QLatin1String(producto)));
    }
    // The entry movements of a transfer: warehouse/type/number:lines:print count.
    static QString Entradas(int numero)
    {
        // Takes the movements linked to the transfer as entries, so its exit stays out, while the
        // return made by a cancellation appears because it is an entry too. "B2/ET:C.P1=6
        // D.P2=4.5:1" is one movement with two lines, printed once. With no entries the result is
        // an empty text.
        return bd->Valor(QStringLiteral(
                             "SELECT coalesce(string_agg(rtrim(t.BODEGA_MOVIMIENTO) || '/' || rtrim(t.CODIGO_TIPO_MOVIMIENTO) || ':' || "
                             "(SELECT string_agg(rtrim(d.CODIGO_UBICA) || '.' || rtrim(d.CODIGO_PRODUCTO) || '=' || d.ENTRADA_UM::float8, "
                             "' ' ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO) FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_BODEGA = "
                             "t.BODEGA_MOVIMIENTO AND d.CODIGO_TIPO_MOVIMIENTO = t.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = "
                             "t.NUMERO_MOVIMIENTO) || ':' || m.CORR_IMPRESION, ' ' ORDER BY t.NUMERO_MOVIMIENTO), '') "
                             "FROM IN_TRASLADO_BODEGA_MOV t JOIN IN_MOVIMIENTO_ENC m ON m.CODIGO_EMPRESA = t.CODIGO_EMPRESA "
                             "AND m.CODIGO_BODEGA = t.BODEGA_MOVIMIENTO AND m.CODIGO_TIPO_MOVIMIENTO = t.CODIGO_TIPO_MOVIMIENTO "
                             "AND m.NUMERO_MOVIMIENTO = t.NUMERO_MOVIMIENTO WHERE t.NUMERO_TRASLADO = %1 AND t.ENTRADA_SALIDA = 'E'")
                             .arg(numero));
    }
    QString Pregunta(const char* que, int numero)
    {
        // Builds the question with today's date, which the form proposes while the test sets no
        // other. Day and month have no leading zero: 5 March 2026 is written 5/3/2026.
        const QDate hoy = QDate::currentDate();
        return QStringLiteral("Está seguro de generar la entrada por ") + QString::fromUtf8(que) + QStringLiteral(" del traslado: ")
            + QString::number(numero) + QStringLiteral(", con fecha: ") + QString::number(hoy.day()) + QLatin1Char('/')
            + QString::number(hoy.month()) + QLatin1Char('/') + QString::number(hoy.year()) + QLatin1Char('?');
    }
    bool Impreso()
    {
        // Looks and deletes, so each answer covers the time since the previous call. A test that
        // wants to prove nothing was printed must first consume the file of an earlier print.
        const QString pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
        const bool hay = QFile::exists(pdf);
        QFile::remove(pdf);
        return hay;
    }

    // Belongs to the fixture object, which is new for each test, so a PDF left by one test cannot
    // be taken for the print of another. The folder is removed with the object.
    QTemporaryDir carpeta;
};

TEST_F(TrasladoEntrada, AbreConLasBodegasDeLaSucursalYLosEnviados)
{
    // Saved before the sent one, so it gets the lower number and comes first when both are listed.
    const int pendiente = Traslado({QStringLiteral("'A', 'P1', 'UN', 3, 'C'")}, false);
    const int enviado = Traslado({QStringLiteral("'A', 'P1', 'UN', 10, 'C'"), QStringLiteral("'A', 'P2', 'UN', 4.5, 'D'")});
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Recepción de traslados de mercadería entre bodegas (selTRASLADO_IN)"));
    Comprueba_Detalle_Cabe({Detalle()});
    QComboBox* bodega = Campo<QComboBox>("BODEGA");
    QStringList bodegas;
    for (int i = 0; i < bodega->count(); ++i) bodegas << bodega->itemText(i);
    // Sorted because the order of the combo is not what is checked. B1 must be missing: it belongs
    // to branch S2, although it is where the transfers come from.
    bodegas.sort();
    EXPECT_EQ(bodegas, QStringList({QStringLiteral("B2: Almacén"), QStringLiteral("B3: Vacía")}));
    // Only the sent ones at first.
    for (const char* casilla : {"Pendiente", "Completo", "Cancelado"}) EXPECT_FALSE(Casilla(casilla)->isChecked()) << casilla;
    EXPECT_TRUE(Casilla("Salida")->isChecked());
    EXPECT_EQ(Traslados_Lista(), QString::number(enviado) + QStringLiteral("=S"));
    // The count without the accounting date; the test that turns the accounting parameter on
    // expects 13.
    EXPECT_EQ(forma->Registros->columnCount(), 12);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Hidden because SetUp leaves INFORMACION_CONTABLE at N.
    EXPECT_FALSE(Campo<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    // The shown transfer: its origin described, its lines in query mode with what was prepared.
    EXPECT_EQ(Campo<QLabel>("CODIGO_BODEGA")->text(), QStringLiteral("B1: Principal"));
    EXPECT_EQ(Campo<QComboBox>("ESTADO_TRASLADO")->currentText(), QStringLiteral("S: Salida generada"));
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Producto), QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Destino), QStringList({QStringLiteral("C: Rack"), QStringLiteral("D: Patio")}));
    // Each quantity follows the decimals of its product type: none for P1, giving 10, and two for
    // P2, giving 4.50.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Pendiente), QStringList({QStringLiteral("10"), QStringLiteral("4.50")}));
    // The choices are the locations of the receiving warehouse. A and B, which belong to the
    // origin, must not be offered.
    EXPECT_EQ(Detalle()->Lista_Combo(Col_Destino, 1), QStringList({QStringLiteral("C: Rack"), QStringLiteral("D: Patio")}));
    // The cancellation box is for cancelled transfers; the cancellation test checks the opposite
    // case.
    EXPECT_FALSE(Campo<QGroupBox>("frmCANCELA")->isVisible());
    // Every caption names its control; the toolbar's commands carry theirs.
    for (const char* nombre : {"lblBODEGA", "lblNUMERO_TRASLADO", "lblFECHA_TRASLADO", "lblCODIGO_BODEGA", "lblESTADO_TRASLADO",
                               "lblOBSERVACION_TRASLADO", "lblVALOR_MOTIVO", "lblOBS_CANCELACION"})
        EXPECT_NE(Campo<QLabel>(nombre)->buddy(), nullptr) << nombre;
    for (const char* clave : {"Modificar", "Recibir", "Anular", "Listado"}) {
        // An assertion, because the next line uses the pointer.
        ASSERT_NE(Boton(clave), nullptr) << clave;
        EXPECT_TRUE(Boton(clave)->isEnabled()) << clave;
    }
    // Transfers are neither added nor deleted here.
    EXPECT_EQ(Boton("Agregar"), nullptr);
    EXPECT_EQ(Boton("Eliminar"), nullptr);

    // Pending ones too when ticked; another warehouse of the branch has none.
    Casilla("Pendiente")->setChecked(true);
    // A tick adds its state to the ones already shown instead of replacing them.
    EXPECT_EQ(Traslados_Lista(), QString::number(pendiente) + QStringLiteral("=P ") + QString::number(enviado) + QStringLiteral("=S"));
    bodega->setCurrentIndex(bodega->findText(QStringLiteral("B3: Vacía")));
    EXPECT_EQ(Traslados_Lista(), QString());
    forma->close();
    // The warehouse and the ticks are remembered.
    Abre();
    // The form was closed and opened again inside one test, with no clearing of settings in
    // between, so these values can only come from what the first form stored.
    EXPECT_EQ(Campo<QComboBox>("BODEGA")->currentText(), QStringLiteral("B3: Vacía"));
    EXPECT_TRUE(Casilla("Pendiente")->isChecked());
}

TEST_F(TrasladoEntrada, RecibeEnDosPartesYQuedaCompleto)
{
    // Both lines are sent to C. The second is redirected to D while it is being received, which
    // shows that the destination fixed at sending is a proposal.
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 10, 'C'"), QStringLiteral("'A', 'P2', 'UN', 4.5, 'C'")});
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=90+0 B2/C=0+10|90+10"));
    Abre();
    // Ticked in advance so the transfer stays listed when its state becomes C. With the tick off
    // it would drop out of the list and the form would have nothing to show at the end.
    Casilla("Completo")->setChecked(true);
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando: Recepción de mercadería"));
    // Only the destination and the quantity are open, and the dates with the accept bar.
    for (int col : {Col_Producto, Col_Descripcion, Col_UM, Col_Pendiente, Col_Salida})
        EXPECT_TRUE(Detalle()->Bloqueada(col, 1)) << col;
    for (int col : {Col_Destino, Col_Recepcion}) EXPECT_FALSE(Detalle()->Bloqueada(col, 1)) << col;
    EXPECT_TRUE(Campo<QDateEdit>("FECHA_TRASLADO")->isEnabled());
    EXPECT_TRUE(forma->Botones->isEnabled());
    // Everything pending is proposed; the user takes 6 of P1 and sends P2 to the yard.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("10"), QStringLiteral("4.50")}));
    // Leaves 4 of the 10 still to arrive, which keeps the transfer open for the second part.
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("6"));
    Selecciona_Combo_Celda(Detalle(), QStringLiteral("D:"), Col_Destino, 2);
    Acepta();
    // Accepting stores the prepared quantities and destinations and nothing else: received is
    // still 0 on both lines and the state is still S. Stock moves when Recibir runs.
    EXPECT_EQ(Estado(numero), QStringLiteral("S|P1:C:0:6 P2:D:0:4.5"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando: Recepción de mercadería"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    // Received as prepared, printed at once.
    dialogos.Responde(Boton_Si);
    // The answer has to be queued before the key is sent, because the question opens and is
    // answered while the key is being handled.
    Alt('E');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta("recepción", numero)}));
    // Receiving adds the prepared quantity to the received one and puts the prepared one back to
    // 0, so the same 6 cannot arrive twice. The state remains S because P1 still lacks 4.
    EXPECT_EQ(Estado(numero), QStringLiteral("S|P1:C:6:0 P2:D:4.5:0"));
    // The 6 pass from in transit to available at C: 10 - 6 = 4 still travelling, and the product
    // total rises from 90 to 96.
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=90+0 B2/C=6+4|96+4"));
    // The 4.5 were travelling towards C but arrive at D. No C appears here, so the quantity in
    // transit was released where it had been booked and not at the new location.
    EXPECT_EQ(Existencia("P2"), QStringLiteral("B1/A=45.5+0 B2/D=4.5+0|50+0"));
    // One reception makes one movement for all its lines, and printing it at once leaves its count
    // at 1.
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=6 D.P2=4.5:1"));
    EXPECT_TRUE(Impreso());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_TRUE(Detalle()->Bloqueada(Col_Recepcion, 1));
    EXPECT_FALSE(Campo<QDateEdit>("FECHA_TRASLADO")->isEnabled());
    EXPECT_EQ(Traslados_Lista(), QString::number(numero) + QStringLiteral("=S"));
    // Query mode shows the stored prepared quantities, which the reception set to 0; the proposal
    // of what is pending belongs to modify mode.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("0"), QStringLiteral("0.00")}));

    // The rest: what is pending is proposed again, nothing for the line already received.
    Alt('M');
    // Proposed per line as sent less received: 10 - 6 = 4 for P1 and 4.5 - 4.5 = 0 for P2.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("4"), QStringLiteral("0.00")}));
    Acepta();
    dialogos.Responde(Boton_Si);
    Alt('E');
    // Empties the collected texts, so the check at the end of the test sees just the refusal.
    dialogos.Toma_Textos();
    // The state turns to C once no line has anything pending: 6 + 4 = 10 for P1, with P2 already
    // whole.
    EXPECT_EQ(Estado(numero), QStringLiteral("C|P1:C:10:0 P2:D:4.5:0"));
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=90+0 B2/C=10+0|100+0"));
    // The second movement carries P1 alone; a line with 0 prepared gives no movement line.
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=6 D.P2=4.5:1 B2/ET:C.P1=4:1"));
    EXPECT_EQ(Traslados_Lista(), QString::number(numero) + QStringLiteral("=C"));
    EXPECT_EQ(Campo<QComboBox>("ESTADO_TRASLADO")->currentText(), QStringLiteral("C: Recepción completa"));
    EXPECT_EQ(Campo<QLabel>("NUMERO_TRASLADO")->text(), QString::number(numero));
    EXPECT_FALSE(Campo<QLabel>("FECHA_COMPLETADO")->text().isEmpty());
    // A complete transfer is received no more.
    Alt('E');
    // A single text is expected, so the state is checked before the confirmation question is
    // asked.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El traslado no se puede recibir porque no está pendiente de recepción")}));
}

TEST_F(TrasladoEntrada, AnulaDevuelveLoQueViajaALaBodegaOrigen)
{
    // The 8 split into 3 that arrive and 5 still travelling, so the cancellation has to treat each
    // part differently.
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 8, 'C'")});
    Abre();
    // Part of it arrives first.
    Alt('M');
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("3"));
    Acepta();
    dialogos.Responde(Boton_Si);
    Alt('E');
    dialogos.Toma_Textos();
    // Also deletes the file of this reception; otherwise the check below that nothing was printed
    // would find it.
    EXPECT_TRUE(Impreso());
    // 100 - 8 = 92 stay at the origin, 3 have arrived and 5 are travelling, so 92 + 3 = 95 are
    // available.
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=92+0 B2/C=3+5|95+5"));

    // The reason dialog closed without a reason changes nothing.
    dialogos.Responde(Boton_Si);
    // Queued after the Yes because the dialogs open in that order: first the question, then the
    // reason.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Alt('A');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta("anulación", numero)}));
    EXPECT_EQ(Estado(numero).left(1), QStringLiteral("S"));
    EXPECT_FALSE(Impreso());

    dialogos.Responde(Boton_Si);
    // Queues the answer to the reason dialog with this remark. The reason that must end up stored
    // is DAN.
    Responde_Motivo(dialogos, QStringLiteral("Caja rota"));
    Alt('A');
    dialogos.Toma_Textos();
    EXPECT_EQ(Estado(numero), QStringLiteral("X|P1:C:3:0"));
    // No filter is needed, as SetUp cleared the transfers and this test made one.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT rtrim(VALOR_MOTIVO) || '|' || OBS_CANCELACION FROM IN_TRASLADO_BODEGA_ENC")),
              QStringLiteral("DAN|Caja rota"));
    // What was still travelling is back where it left; what arrived stays.
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=97+0 B2/C=3+0|100+0"));
    // The return is an entry movement as well, of the same type ET but in warehouse B1 and at
    // location A, for the 5 that had not arrived. With it the origin goes from 92 to 97. The
    // earlier entry of 3 in B2 is left as it was.
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=3:1 B1/ET:A.P1=5:1"));
    EXPECT_TRUE(Impreso());
    // Shown with its reason once the cancelled ones are listed.
    Casilla("Cancelado")->setChecked(true);
    // A cancelled transfer is listed only with its tick, so the tick has to come before selecting
    // it.
    Muestra(numero);
    EXPECT_TRUE(Campo<QGroupBox>("frmCANCELA")->isVisible());
    EXPECT_EQ(Campo<QLineEdit>("VALOR_MOTIVO")->text(), QStringLiteral("DAN: Dañada"));
    EXPECT_EQ(Campo<QLineEdit>("OBS_CANCELACION")->text(), QStringLiteral("Caja rota"));
    Alt('A');
    // The refusal comes alone, with neither question nor reason dialog before it, and no answer
    // was queued for one.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("El traslado no se puede anular porque no está pendiente de recepción")}));
}

TEST_F(TrasladoEntrada, RechazaEstadosYCantidadesConSuMensaje)
{
    // Its 3 units never leave B1, which is why the stock expected at the end counts just the 5 of
    // the sent one.
    const int pendiente = Traslado({QStringLiteral("'A', 'P1', 'UN', 3, 'C'")}, false);
    const int enviado = Traslado({QStringLiteral("'A', 'P1', 'UN', 5, 'C'")});
    Abre();
    // An empty list: each action says so.
    Casilla("Salida")->setChecked(false);
    // The key pressed together with Alt, and the one message it must bring.
    struct Caso {
        char letra;
        const char* texto;
    };
    for (const Caso& c : {Caso{'M', "No existen registros para efectuar la recepción"},
                          Caso{'E', "No existen registros para procesar la recepción"},
                          Caso{'A', "No existen registros para procesar la anulación"},
                          Caso{'D', "No existen registros para imprimir"}}) {
        Alt(c.letra);
        // Comparing the whole list of texts also proves that no confirmation was asked before the
        // refusal.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QString::fromUtf8(c.texto)})) << c.letra;
    }
    // A pending transfer is neither modified, received nor cancelled here.
    Casilla("Pendiente")->setChecked(true);
    // Both states are listed together because the rest of the test goes back and forth between the
    // two transfers.
    Casilla("Salida")->setChecked(true);
    Muestra(pendiente);
    for (const Caso& c : {Caso{'M', "El traslado no se puede modificar porque no está pendiente de recepción"},
                          Caso{'E', "El traslado no se puede recibir porque no está pendiente de recepción"},
                          Caso{'A', "El traslado no se puede anular porque no está pendiente de recepción"},
                          Caso{'D', "El traslado que ha seleccionado NO POSEE MOVIMIENTOS DE ENTRADA, solo puede utilizar aquellos "
                                    "traslados en donde se ha recibido la mercadería."}}) {
        Alt(c.letra);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QString::fromUtf8(c.texto)})) << c.letra;
    }
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // Moving to it in modify mode drops back to query mode.
    Muestra(enviado);
    Alt('M');
    // Alt+M was accepted on the sent transfer, so the form is in modify mode when the pending one
    // is selected. The state has to be checked again on each change of row, or lines that cannot
    // be received would be open for typing.
    Muestra(pendiente);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Se detectó que este movimiento no está pendiente de recibir, solo puede consultar el registro")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    // More than is still travelling is refused by the database and nothing moves.
    Muestra(enviado);
    Alt('M');
    // One more than the 5 sent. Aceptar stores it without complaint; the limit is enforced when
    // the reception runs.
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("6"));
    Acepta();
    dialogos.Responde(Boton_Si);
    Alt('E');
    QStringList textos = dialogos.Toma_Textos();
    // At least the question and the form's closing message. It is an assertion because taking the
    // last text of an empty list is not allowed. What the database adds in between is not
    // compared.
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos.last(), QStringLiteral("No se pudo procesar el documento: ") + QString::number(enviado));
    // The failed reception leaves the transfer as it was accepted: nothing received and the 6
    // still prepared, ready to be corrected.
    EXPECT_EQ(Estado(enviado), QStringLiteral("S|P1:C:0:6"));
    EXPECT_FALSE(Impreso());
    // A line without its destination location cannot arrive either.
    Alt('M');
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("2"));
    // The empty choice clears the destination, which is stored as null and read by Estado as a
    // dash.
    Selecciona_Combo_Celda(Detalle(), QString(), Col_Destino, 1);
    Acepta();
    EXPECT_EQ(Estado(enviado), QStringLiteral("S|P1:-:0:2"));
    dialogos.Responde(Boton_Si);
    Alt('E');
    textos = dialogos.Toma_Textos();
    ASSERT_GE(textos.size(), 2);
    EXPECT_EQ(textos.last(), QStringLiteral("No se pudo procesar el documento: ") + QString::number(enviado));
    // 100 - 5 = 95 at the origin. The 5 are still in transit at C although the line no longer
    // names that location, since the stock remains booked where the sending put it.
    EXPECT_EQ(Existencia("P1"), QStringLiteral("B1/A=95+0 B2/C=0+5|95+5"));
    // The question answered No changes nothing either.
    dialogos.Responde(Boton_No);
    Alt('E');
    // The single text is the question itself; after a No neither a success nor a failure is
    // reported.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Estado(enviado), QStringLiteral("S|P1:-:0:2"));
}

TEST_F(TrasladoEntrada, ReimprimeUnaEntradaElegidaEnLaListaDeMovimientos)
{
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 10, 'C'")});
    // Prepares and receives 4 through the database and not through the form, so nothing has
    // printed this entry yet and the count checked later comes from the form's own preview.
    bd->Ejecuta(QStringLiteral("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 4 WHERE NUMERO_TRASLADO = %1;"
                               "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', %1, DATE '2026-03-02');")
                    .arg(numero));
    Abre();
    // One entry: previewed at once, and counted.
    const QString vista = carpeta.filePath(QStringLiteral("vista.pdf"));
    // Queues the handling of the preview, which ends as a file at this path. It must be in place
    // before the key, as the preview opens while the key is handled.
    Vista_Previa_PDF(dialogos, vista);
    Alt('D');
    EXPECT_TRUE(QFile::exists(vista));
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=4:1"));

    // With 4 + 6 = 10 the transfer is now complete in the database, while the form was opened
    // before that. Reprinting has to work all the same, because it depends on there being entries
    // and not on something being pending.
    bd->Ejecuta(QStringLiteral("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 6 WHERE NUMERO_TRASLADO = %1;"
                               "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', %1, DATE '2026-03-03');")
                    .arg(numero));
    // Two: the list of the transfer's entries (not its exit) and the one chosen.
    QStringList listadas;
    // Scripts run in the order they are queued: the list first, then the preview added below. The
    // script fills listadas by reference when the dialog opens, so that variable has to outlive
    // the key press. The cast holds as long as the next dialog to open is lisMOVTRAS.
    dialogos.Guion([&listadas](QDialog& d) {
        auto& lista = static_cast<lisMOVTRAS&>(d);
        // The first 35 characters are exactly this phrase; whatever follows it in the title is not
        // compared.
        EXPECT_EQ(lista.windowTitle().trimmed().left(35), QStringLiteral("Entradas por traslado de mercadería"));
        // Rows count from 1; column 0 holds the warehouse and column 2 the movement type.
        for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
            listadas << lista.Registros->Item(i)->text(0).trimmed() + QLatin1Char('/') + ListaRegistros::Celda(lista.Registros->Item(i), 2).trimmed();
        // The second row is the entry of 6 units, the one that must be printed.
        lista.Registros->setCurrentItem(lista.Registros->Item(2));
        lista.Botones_ButtonClick(QStringLiteral("Aceptar"));
    });
    // Deletes the first preview, so finding the file afterwards proves that a second one was made.
    QFile::remove(vista);
    Vista_Previa_PDF(dialogos, vista);
    Alt('D');
    EXPECT_EQ(listadas, QStringList({QStringLiteral("B2/ET"), QStringLiteral("B2/ET")}));
    EXPECT_TRUE(QFile::exists(vista));
    // The entry chosen goes from 0 to 1 and the first one keeps its 1, so a reprint counts on the
    // selected movement alone.
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=4:1 B2/ET:C.P1=6:1"));
    // The list closed without a choice prints nothing.
    dialogos.Guion([](QDialog& d) { static_cast<lisMOVTRAS&>(d).Botones_ButtonClick(QStringLiteral("Cancelar")); });
    Alt('D');
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=4:1 B2/ET:C.P1=6:1"));
    // Confirms that each queued script met its dialog. One left over would mean that a window
    // expected by the test never opened.
    EXPECT_TRUE(dialogos.Sin_Pendientes());
}

TEST_F(TrasladoEntrada, LaListaDeMovimientosFiltraPorClase)
{
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 10, 'C'")});
    // Two receptions of 4 and 1 give the transfer two entries beside the exit made when it was
    // sent, enough to tell the three filters apart.
    bd->Ejecuta(QStringLiteral("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 4 WHERE NUMERO_TRASLADO = %1;"
                               "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', %1, DATE '2026-03-02');"
                               "UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 1 WHERE NUMERO_TRASLADO = %1;"
                               "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', %1, DATE '2026-03-03');")
                    .arg(numero));
    // Another company's movement under the same keys stays out.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2');"
                               "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E02', 'B1', 'Otra');"
                               "SET session_replication_role = replica;"
                               "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
                               "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E02', 'B2', 'ET', 1, DATE '2026-03-02', 'A');"
                               "INSERT INTO IN_TRASLADO_BODEGA_MOV (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, ENTRADA_SALIDA, "
                               "BODEGA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) VALUES ('E02', 'B1', %1, 'E', 'B2', 'ET', 1);"
                               "SET session_replication_role = origin;")
                    .arg(numero));
    // The movement class asked for and the rows expected as warehouse/type, sorted.
    struct Caso {
        const char* clase;
        const char* filas;
    };
    // E gives the two entries, S the exit, and an empty class all three. If the movement of
    // company E02 were let in, it would show as a third B2/ET in the first and last cases.
    for (const Caso& c : {Caso{"E", "B2/ET B2/ET"}, Caso{"S", "B1/ST"}, Caso{"", "B1/ST B2/ET B2/ET"}}) {
        // One for each turn of the loop, so the values left for the list in one case do not reach
        // the next.
        Intercambio intercambio;
        // The list receives its filter through these stacked values, in this order: transfer
        // number, origin warehouse and class. They are in place before the list is created.
        Apila_Valor(QString::number(numero));
        Apila_Valor(QStringLiteral("B1"));
        Apila_Valor(QLatin1String(c.clase));
        QStringList filas;
        dialogos.Guion([&filas](QDialog& d) {
            auto& lista = static_cast<lisMOVTRAS&>(d);
            for (int i = 1; i <= lista.Registros->Total_Filas(); ++i)
                filas << lista.Registros->Item(i)->text(0).trimmed() + QLatin1Char('/')
                        + ListaRegistros::Celda(lista.Registros->Item(i), 2).trimmed();
            lista.Botones_ButtonClick(QStringLiteral("Cancelar"));
        });
        lisMOVTRAS lista;
        QStringList elegido;
        // Closing the list with Cancelar must report that nothing was chosen. The script queued
        // above does the closing while this call is running.
        EXPECT_FALSE(Elige_De_Lista(lista, elegido)) << c.clase;
        // Sorted so that the comparison does not depend on the order in which the list shows its
        // rows.
        filas.sort();
        EXPECT_EQ(filas.join(QLatin1Char(' ')), QLatin1String(c.filas)) << c.clase;
    }
}

TEST_F(TrasladoEntrada, CadaBotonSigueSuDerecho)
{
    Traslado({QStringLiteral("'A', 'P1', 'UN', 2, 'C'")});
    // The three rights given to the user and the buttons they should open.
    struct Caso {
        int ope, aut, imp;
        bool modificar, recibir, listado;
    };
    // The right to operate opens Modificar; the right to authorise opens Modificar, Recibir and
    // Anular; the right to print opens Listado. No case gives two rights, so each button can be
    // traced to one of them.
    for (const Caso& c : {Caso{0, 0, 0, false, false, false}, Caso{1, 0, 0, true, false, false}, Caso{0, 1, 0, true, true, false},
                          Caso{0, 0, 1, false, false, true}}) {
        // Changed before the form is opened, and each case opens a new form, so the buttons
        // reflect these rights.
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = %1, PERMITE_AUT = %2, PERMITE_IMP = %3").arg(c.ope).arg(c.aut).arg(c.imp));
        Abre();
        // Labels a failure with the rights in force: 010 is the user who can only authorise.
        const QString caso = QStringLiteral("%1%2%3").arg(c.ope).arg(c.aut).arg(c.imp);
        EXPECT_EQ(Boton("Modificar")->isEnabled(), c.modificar) << caso.toStdString();
        EXPECT_EQ(Boton("Recibir")->isEnabled(), c.recibir) << caso.toStdString();
        EXPECT_EQ(Boton("Anular")->isEnabled(), c.recibir) << caso.toStdString();
        EXPECT_EQ(Boton("Listado")->isEnabled(), c.listado) << caso.toStdString();
        // A closed button does nothing, through its key either.
        if (!c.modificar) {
            Alt('M');
            EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
        }
        if (!c.recibir) {
            // No answers are queued for these keys. If either got past the closed button, its
            // question would show up among the texts that are expected to be empty.
            Alt('E');
            Alt('A');
        }
        if (!c.listado) Alt('D');
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << caso.toStdString();
        forma->close();
        // Lets the events of the closing be handled before the next case opens its form.
        QApplication::processEvents();
    }
    // None of the cases received or cancelled the transfer, so it must still be as it was sent.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC")), QStringLiteral("S"));
}

TEST_F(TrasladoEntrada, ConFechaContableLaEntradaTomaLaDelTraslado)
{
    // Set before the form opens, because it decides whether the date column and its field are
    // shown.
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S'"));
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 2, 'C'")}, true, "DATE '2026-03-31'");
    Abre();
    // One more column, the state the fifth.
    EXPECT_EQ(forma->Registros->columnCount(), 13);
    // The new column takes position 2 and pushes the state from 4 to 5, which is the shift
    // Traslados_Lista allows for.
    EXPECT_EQ(forma->Registros->headerItem()->text(2), QStringLiteral("F.Contabilidad"));
    EXPECT_EQ(Traslados_Lista(), QString::number(numero) + QStringLiteral("=S"));
    EXPECT_TRUE(Campo<QDateEdit>("FECHA_CONTABILIDAD")->isVisible());
    EXPECT_EQ(Campo<QDateEdit>("FECHA_CONTABILIDAD")->date(), QDate(2026, 3, 31));
    EXPECT_EQ(Campo<QLabel>("CODIGO_BODEGA")->text(), QStringLiteral("B1: Principal"));
    // The accounting date typed in modify mode is not the one sent: the transfer is read again first.
    Alt('M');
    // Stores the proposed 2. The two dates are changed after this and are not accepted, which is
    // what the test is about.
    Acepta();
    // Typed to be ignored: the movement must keep 31 March, the date stored with the transfer.
    Campo<QDateEdit>("FECHA_CONTABILIDAD")->setDate(QDate(2026, 4, 30));
    // The reception date is the opposite case. It is taken from the form as typed, so both the
    // question and the movement must show 20 March.
    Campo<QDateEdit>("FECHA_TRASLADO")->setDate(QDate(2026, 3, 20));
    dialogos.Responde(Boton_Si);
    Alt('E');
    // Written out instead of using Pregunta, which assumes today's date.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de generar la entrada por recepción del traslado: %1, con fecha: 20/3/2026?").arg(numero)}));
    // The first date is the one typed for the reception and the second the one from the transfer;
    // 30 April must not appear.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT FECHA_MOVIMIENTO || '|' || FECHA_CONTABILIDAD FROM IN_MOVIMIENTO_ENC WHERE "
                                       "CODIGO_TIPO_MOVIMIENTO = 'ET'")),
              QStringLiteral("2026-03-20|2026-03-31"));
    EXPECT_EQ(Estado(numero), QStringLiteral("C|P1:C:2:0"));
    // Complete transfers are not listed: the form shows none.
    EXPECT_EQ(Traslados_Lista(), QString());
    // With Completo unticked the list is left empty after the reception, and the form has to clear
    // its fields rather than keep showing a transfer it no longer lists.
    EXPECT_EQ(Campo<QLabel>("NUMERO_TRASLADO")->text(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    // The reception date stays for the next transfers while the form is open.
    EXPECT_EQ(Campo<QDateEdit>("FECHA_TRASLADO")->date(), QDate(2026, 3, 20));
}

TEST_F(TrasladoEntrada, RecibirSinAceptarUsaLoGuardadoYCancelarLoDescarta)
{
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 9, 'C'")});
    // Leaves 2 prepared in the database before the form opens, as if accepted in an earlier
    // session. The table holds one line, so no filter is needed.
    bd->Ejecuta(QStringLiteral("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 2"));
    Abre();
    // Query mode shows what was prepared; modify mode keeps a prepared quantity.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("2")}));
    Alt('M');
    // With something already prepared, modify mode respects it; otherwise the proposal would be
    // the whole 9.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("2")}));
    // Cancelar drops what was typed.
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("7"));
    // Alt+L is Cancelar. The lines are read again from the database, so the typed 7 gives way to
    // the stored 2.
    Alt('L');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("2")}));
    // So does Recibir before Aceptar: the stored quantity arrives.
    Alt('M');
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("7"));
    dialogos.Responde(Boton_Si);
    Alt('E');
    dialogos.Toma_Textos();
    // The 7 in the cell is ignored and 2 arrive, leaving 9 - 2 = 7 pending and nothing prepared.
    EXPECT_EQ(Estado(numero), QStringLiteral("S|P1:C:2:0"));
    // Enter in modify mode is Aceptar; a line another user made impossible stops the save on it.
    Alt('M');
    // Nothing is prepared any more, so the proposal is again what is pending, 7.
    EXPECT_EQ(Textos_Columna(Detalle(), Col_Recepcion), QStringList({QStringLiteral("7")}));
    // Receives the remaining 7 behind the form's back: the screen still offers 7 for a line that
    // has nothing left to arrive.
    bd->Ejecuta(QStringLiteral("UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 7;"
                               "SELECT IN_Traslado_Aut_Entrada('E01', 'B1', %1, DATE '2026-03-02');")
                    .arg(numero));
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_FALSE(dialogos.Toma_Textos().isEmpty());
    // After the failed save the cursor must stand on the quantity of the line that caused it, so
    // the user sees where to look.
    EXPECT_EQ(Detalle()->ActiveRow(), 1);
    EXPECT_EQ(Detalle()->ActiveCol(), Col_Recepcion);
    // 2 + 7 = 9, the whole transfer: the refused save added nothing to what the other reception
    // had done.
    EXPECT_EQ(Estado(numero), QStringLiteral("C|P1:C:9:0"));
    // Esc closes the form.
    QTest::keyClick(forma, Qt::Key_Escape);
    QApplication::processEvents();
    // The form may already have been destroyed when it is checked, so the pointer is tested for
    // null before it is used.
    EXPECT_TRUE(forma.isNull() || !forma->isVisible());
}

TEST_F(TrasladoEntrada, ConsultasDelDetalle)
{
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 4, 'C'")});
    Abre();
    // Empties the grid by hand to reach the case without any line, which a saved transfer would
    // not give.
    Detalle()->Asigna_MaxRows(0);
    forma->CONPROD_ButtonClick(QStringLiteral("Producto"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({QStringLiteral("Posicionese en el detalle que desea consultar")}));
    // The movements the transfer generated: its exit alone, opened at once.
    Muestra(numero);
    // The transfer was sent and not received, so it has a single movement and no list needs to
    // open for choosing one.
    Alt('2');
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    // The query window is not a child of the form, so it is sought among the top-level windows by
    // its object name. Visibility is required too, because a closed window can still be in that
    // set.
    QWidget* consulta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("conIN_MOVIMIENTO") && w->isVisible()) consulta = w;
    ASSERT_NE(consulta, nullptr);
    // Closed here so it does not stay open for the following test.
    consulta->close();
}

TEST_F(TrasladoEntrada, LaOpcionAbreLaFormaYBloqueaLosSelectoresMientrasEstaAbierta)
{
    // Uses a menu of its own on the same database instead of the bare window prepared by SetUp,
    // because the path from the option to the form is what is tested.
    MenuPrueba programa(*bd);
    frmMenu_IN* menu = programa.menu.get();
    // Preconditions: without a company and a branch in the menu, a failure to open the form would
    // say nothing about the option.
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("E01"));
    ASSERT_FALSE(menu->ID_SUCURSAL().isEmpty());
    menu->Ejecuta_Opcion(QStringLiteral("B_TRASLADO_IN"));
    QApplication::processEvents();
    QWidget* abierta = menu->Forma_Abierta(QStringLiteral("B_TRASLADO_IN"));
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->objectName(), QStringLiteral("selTRASLADO_IN"));
    // Company and branch must not change under an open form, whose lists were loaded for them.
    EXPECT_FALSE(menu->EMPRESA->isEnabled());
    EXPECT_FALSE(menu->SUCURSAL->isEnabled());
    // A second use of the option shows the same form.
    menu->Ejecuta_Opcion(QStringLiteral("B_TRASLADO_IN"));
    QApplication::processEvents();
    // Counts the form among the windows of the menu's area; 2 would mean that the option opened a
    // copy.
    EXPECT_EQ(Ventanas_Abiertas(menu->Area).count(QStringLiteral("selTRASLADO_IN=")), 1);
    EXPECT_TRUE(dialogos.Toma_Mensajes().empty());
    Cierra_Ventanas(menu->Area, "selTRASLADO_IN");
    // Closing the form must release both selectors again, or the user could not change company
    // without leaving the program.
    EXPECT_TRUE(menu->EMPRESA->isEnabled());
    EXPECT_TRUE(menu->SUCURSAL->isEnabled());
}

// The user types 4 of 10 in the quantity cell and, without leaving it, saves with the accept bar or
// with Enter, or leaves the cell first: 4 is prepared, received, and the list and the pending
// column show it. Recibir before any save receives what is stored: nothing, refused with its message.
TEST_F(TrasladoEntrada, LaCantidadTecleadaCuentaAlAceptarSinDejarLaCelda)
{
    // The ways of finishing the typing. Solo_Recibir is the contrast: it saves nothing before
    // receiving.
    enum Fin { Boton_Aceptar, Tecla_Enter, Deja_Celda_Y_Aceptar, Solo_Recibir };
    struct Caso {
        Fin fin;
        const char *preparado, *recibido, *pendiente;
        int dialogos;
    };
    // Each row holds the state after the save, the state after Recibir, the pending quantity shown
    // and the number of texts. Saving 4 of 10 leaves 10 - 4 = 6 pending and brings just the
    // question. Without a save nothing arrives, 10 stay pending, and two refusals follow the
    // question, which makes 3.
    const Caso casos[] = {
        {Boton_Aceptar, "S|P1:C:0:4", "S|P1:C:4:0", "6", 1},
        {Tecla_Enter, "S|P1:C:0:4", "S|P1:C:4:0", "6", 1},
        {Deja_Celda_Y_Aceptar, "S|P1:C:0:4", "S|P1:C:4:0", "6", 1},
        {Solo_Recibir, "S|P1:C:0:0", "S|P1:C:0:0", "10", 3},
    };
    // Clicks the real button, so the cell loses the focus or keeps it as it would for the user.
    // The helper that calls the handler directly would skip the very step under test. With an
    // unknown key it clicks nothing, and the state checks that follow would show it.
    auto pulsa = [](QToolBar* barra, const char* clave) {
        for (QAction* a : barra->actions())
            if (Clave_Boton(a) == QLatin1String(clave)) QTest::mouseClick(barra->widgetForAction(a), Qt::LeftButton);
    };
    for (const Caso& c : casos) {
        // A new transfer for each case, as the earlier ones stay in the list partly received. The
        // four together take 40 of the 100 units available.
        const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 10, 'C'")});
        // On the first turn there is no form yet, hence the null check.
        if (forma) forma->close();
        QApplication::processEvents();
        Abre();
        Muestra(numero);
        Alt('M');
        Pulsa_Celda(Detalle(), Col_Recepcion, 1);
        // Sent to whatever widget has the focus after the click on the cell, so the editing starts
        // from the keyboard as it does for the user.
        QTest::keyClick(QApplication::focusWidget(), '4');
        // If the cell were not being edited, the quantity would already be in the grid and the
        // rest of the case would prove nothing.
        ASSERT_TRUE(Detalle()->Editando()) << c.fin;
        if (c.fin == Boton_Aceptar) pulsa(forma->Botones, "Aceptar");
        else if (c.fin == Tecla_Enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (c.fin == Deja_Celda_Y_Aceptar) {
            // Clicking the cell beside it ends the editing, so the 4 is in the grid before the
            // button is pressed.
            Pulsa_Celda(Detalle(), Col_Destino, 1);
            pulsa(forma->Botones, "Aceptar");
        }
        // In the case without a save the prepared quantity is still 0, so the typed 4 exists on
        // the screen alone.
        EXPECT_EQ(Estado(numero), QLatin1String(c.preparado)) << c.fin;
        dialogos.Responde(Boton_Si);
        pulsa(forma->Opciones, "Recibir");
        const QStringList textos = dialogos.Toma_Textos();
        EXPECT_EQ(textos.size(), c.dialogos) << c.fin;
        // The first text is the question, already counted above; the two that follow must be the
        // reason and the form's own failure message, in that order.
        if (c.fin == Solo_Recibir)
            EXPECT_EQ(textos.mid(1), QStringList({QStringLiteral("El traslado %1 no tiene cantidades a recibir").arg(numero),
                                                  QStringLiteral("No se pudo procesar el documento: %1").arg(numero)}));
        EXPECT_EQ(Estado(numero), QLatin1String(c.recibido)) << c.fin;
        EXPECT_EQ(Campo<QLabel>("NUMERO_TRASLADO")->text(), QString::number(numero)) << c.fin;
        EXPECT_EQ(Textos_Columna(Detalle(), Col_Pendiente), QStringList({QLatin1String(c.pendiente)})) << c.fin;
        // Looks for this transfer within the list, because those of the earlier cases are listed
        // as well.
        EXPECT_TRUE(Traslados_Lista().contains(QString::number(numero) + QStringLiteral("=S"))) << c.fin;
        // The refused reception prints nothing. Since Impreso deletes the file, each case starts
        // again without one.
        EXPECT_EQ(Impreso(), c.fin != Solo_Recibir) << c.fin;
    }
}

// The operator alone, with no other right, prepares what a sent transfer's entry takes; the
// authoriser alone receives it, its entry movement printed and counted at once.
TEST_F(TrasladoEntrada, ElOperadorSoloLaPreparaYElAutorizadorSoloLaRecibe)
{
    const int numero = Traslado({QStringLiteral("'A', 'P1', 'UN', 10, 'C'")});
    // The returned text confirms which right is left and how it was given, before the test depends
    // on it.
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando: Recepción de mercadería"));
    Detalle()->Asigna_Texto(Col_Recepcion, 1, QStringLiteral("6"));
    Acepta();
    // An operator who cannot authorise must be able to save without a message of refusal.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Estado(numero), QStringLiteral("S|P1:C:0:6"));
    // The form is closed between the two users, so the authoriser finds the 6 in the database and
    // not in cells left on the screen.
    forma->close();
    QApplication::processEvents();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    dialogos.Responde(Boton_Si);
    Alt('E');
    // The question is the sole text, so neither the reception nor its printing was refused,
    // although this user lacks the right to print on request.
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({Pregunta("recepción", numero)}));
    EXPECT_EQ(Estado(numero), QStringLiteral("S|P1:C:6:0"));
    // Receives exactly what the operator prepared, 6 and not the 10 pending, in one entry whose
    // print count is 1.
    EXPECT_EQ(Entradas(numero), QStringLiteral("B2/ET:C.P1=6:1"));
    EXPECT_TRUE(Impreso());
}

}  // namespace
