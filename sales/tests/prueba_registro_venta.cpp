// The daily sales register through its form: what it opens with, a day entered line by line,
// saved, read back priced and totalled by the database, its control sheet, a line deleted, the
// authorisation (stock out once, refused twice) with its printing, the preview of a day, and the
// rights each button asks for.
#include "sales/pcrRESUMEN_VTA.h"
#include "sales/selCORR_VTA.h"
#include "sales/selREGISTRO_VENTA.h"
#include "sales/tests/PruebaVenta.h"

#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Manejo_grid.h"
#include "tests/support/DatosInventario.h"
#include "tests/support/DerechoUnico.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ReglaCreador.h"
#include "tests/support/VentanasHijas.h"

#include <QAction>
#include <QToolBar>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <functional>

using KVL_FA::frmMenu_FA;

namespace {

// Runs cada under DejaVu Sans and under the first common family wider than it, each the
// application's font while it runs; the families it ran under.
QStringList Bajo_Fuentes_Revisadas(const std::function<void(const QString&)>& cada)
{
    // One sample of capitals, accents and digits by which the families are compared for width, as
    // some are wide in letters and narrow in figures.
    const QString muestra = QStringLiteral("Características en nuevos clientes: Aceptar, Cancelar 1234567.89");
    int ancho_base = 0;
    QStringList revisadas;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        // A family that could not be applied gives an empty name and is passed over, so the result
        // lists the families really used.
        if (caso.Familia().isEmpty()) continue;
        const int ancho = QFontMetrics(QApplication::font()).horizontalAdvance(muestra);
        // DejaVu Sans sets the base, and families met before it are skipped since the base is
        // still 0. With a base of 500, one of 480 is skipped, one of 520 runs, and one of 560
        // after that is skipped because two are already listed.
        if (caso.Familia() == QLatin1String("DejaVu Sans")) ancho_base = ancho;
        else if (ancho_base == 0 || ancho <= ancho_base || revisadas.size() > 1) continue;
        revisadas << caso.Familia();
        cada(caso.Familia());
    }
    // The callers require two names. On a machine with no wider family the list holds one and
    // their tests fail, instead of passing after half the work.
    return revisadas;
}

// Fixture of the daily register. Dia stores a day through the procedures, Guardado reads it from
// the tables and Lineas from the grid, so a test can tell a fault of saving from one of showing.
class RegistroVentas : public PruebaVenta<selREGISTRO_VENTA> {
protected:
    // Runs once for the suite, and the base class goes first because it provides the connection
    // used here. The inserts have no conflict clause, so they could not be repeated before each
    // test.
    static void SetUpTestSuite()
    {
        PruebaVenta<selREGISTRO_VENTA>::SetUpTestSuite();
        // Days leave by movement type SV and start their lines with seller V1; branch S1 has handed
        // out sheet 14 and prices its register at level NP1.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'SV', 'Salida por ventas', 'S', 'A');"
            "INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO) VALUES ('E01', 'SV', 'V1');"));
    }
    void SetUp() override
    {
        // Lines and sheet numbers are deleted before the days they hang from. The counter returns
        // to 14, which is why the first sheet of a test is 15, and the comparison currency is put
        // back because one test sets it to null.
        Prepara(QStringLiteral(" Registro de ventas (selREGISTRO_VENTA)"));
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM TMP_HOJA_CTRL_NUM; DELETE FROM TMP_HOJA_CTRL_DET; DELETE FROM TMP_HOJA_CTRL_ENC; DELETE FROM TMP_CORR_HOJA_VTA;"
            "INSERT INTO TMP_CORR_HOJA_VTA VALUES ('E01', 'S1', 'NP1', 14);"
            "UPDATE GN_PARAMETRO SET MONEDA_DOLAR = 'USD';"));
    }
    // A pending day of branch S1 at B1 with lines of P1 (quantities given) stored as the form saves it.
    void Dia(const char* fecha, std::initializer_list<int> cantidades, const char* estado = "P")
    {
        // The header must exist before its lines, so the calls are joined in one text in that
        // order and sent together.
        QString sql = QStringLiteral("SELECT abc_TMP_HOJA_CTRL_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                     "p_fecha_venta => DATE '%1', p_codigo_bodega => 'B1');")
                          .arg(QLatin1String(fecha));
        int secuencia = 0;
        // Lines are numbered from 1 as they are given. Their seller is V2, different from the V1
        // the form proposes, so that stored lines and typed ones can be told apart.
        for (int c : cantidades)
            sql += QStringLiteral("SELECT abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                                  "p_fecha_venta => DATE '%1', p_secuencia => %2, p_codigo_producto => 'P1', p_codigo_um => 'UN', "
                                  "p_cantidad_venta_um => %3, p_codigo_vendedor => 'V2');")
                       .arg(QLatin1String(fecha))
                       .arg(++secuencia)
                       .arg(c);
        bd->Ejecuta(sql);
        if (QLatin1String(estado) == QLatin1String("A"))
            bd->Ejecuta(QStringLiteral("UPDATE TMP_HOJA_CTRL_ENC SET ESTADO_VENTA = 'A' WHERE FECHA_VENTA = DATE '%1'").arg(QLatin1String(fecha)));
    }
    // The stored lines of a day ("1:P1*3=336.00/V1 2:...") and its totals ("|cash|lines|over").
    QString Guardado(const char* fecha)
    {
        // A day without lines still gives its totals, since coalesce turns the missing list into
        // an empty text. The last figure is cash less lines: 300.00 against 336.00 gives -36.00.
        return bd->Valor(QStringLiteral(
                             "SELECT coalesce((SELECT string_agg(SECUENCIA || ':' || CODIGO_PRODUCTO || '*' || CANTIDAD_VENTA_UM::float8 "
                             "|| '=' || TOTAL_LINEA || '/' || rtrim(CODIGO_VENDEDOR), ' ' ORDER BY SECUENCIA) FROM TMP_HOJA_CTRL_DET "
                             "WHERE FECHA_VENTA = DATE '%1'), '') || '|' || TOTAL_MNT || '|' || TOTAL_DET || '|' || SOBRA_FALTA "
                             "FROM TMP_HOJA_CTRL_ENC WHERE FECHA_VENTA = DATE '%1'")
                             .arg(QLatin1String(fecha)));
    }
    // The grid's lines as the form shows them ("P1*3=336.00/V1").
    QString Lineas()
    {
        QStringList r;
        // Takes columns 2, 1, 6 and 7: product, quantity, total and seller, the latter cut at the
        // colon that precedes the name. The format is that of Guardado without the sequence.
        for (int f = 1; f <= forma->DETALLE->MaxRows(); ++f)
            r << forma->DETALLE->Celda_Texto(2, f) + QLatin1Char('*') + forma->DETALLE->Celda_Texto(1, f) + QLatin1Char('=')
                    + forma->DETALLE->Celda_Texto(6, f) + QLatin1Char('/') + forma->DETALLE->Celda_Texto(7, f).section(QLatin1Char(':'), 0, 0);
        return r.join(QLatin1Char(' '));
    }
    QString Hojas()
    {
        QStringList r;
        // Joins the sheet numbers in the order the list shows them, which the tests also rely on
        // when they pick one by its row.
        for (int i = 0; i < forma->NUMERO->count(); ++i) r << forma->NUMERO->item(i)->text();
        return r.join(QLatin1Char(' '));
    }
    void Muestra_Dia(const char* fecha)
    {
        // The date is written as the list shows it, 02/03/2026, not in the form Dia takes,
        // 2026-03-02. The click handler is called by hand because it is what loads the day
        // selected.
        Selecciona_Item(forma->Registros, QLatin1String(fecha), 0, true, QString());
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
};

// Pins down the opening state: commands in their order, the contents of the lists, the pending
// filter alone ticked, and the first day already loaded.
TEST_F(RegistroVentas, AbreConSusColumnasBotonesYListas)
{
    Dia("2026-03-02", {1});
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Registro de ventas (selREGISTRO_VENTA)"));
    Comprueba_Detalle_Cabe({Lista("BODEGA"), forma->NUMERO, forma->DETALLE, forma->CUADRE});
    EXPECT_EQ(Titulos_Lista(), QStringList({QStringLiteral("Fecha"), QStringLiteral("Bodega"), QStringLiteral("Observaciones"),
                                            QStringLiteral("Estado")}));
    EXPECT_EQ(Claves_Opciones(), QStringList({QStringLiteral("Primero"), QStringLiteral("Anterior"), QStringLiteral("Siguiente"),
                                              QStringLiteral("Ultimo"), QStringLiteral("Agregar"), QStringLiteral("Eliminar"),
                                              QStringLiteral("Modificar"), QStringLiteral("Consultar"), QStringLiteral("Autorizar"),
                                              QStringLiteral("Listado"), QStringLiteral("Salir")}));
    EXPECT_EQ(Elementos("ESTADO_VENTA"), QStringList({QStringLiteral("P: Pendiente"), QStringLiteral("A: Autorizado")}));
    EXPECT_EQ(Elementos("BODEGA"), QStringList({QStringLiteral("B1: Sala de ventas")}));
    EXPECT_TRUE(forma->Pendiente->isChecked());
    EXPECT_FALSE(forma->Autorizado->isChecked());
    // The symbol comes from the comparison currency set up for each test; with none defined the
    // brackets are empty, as another test checks.
    EXPECT_EQ(forma->lblTASA->text(), QStringLiteral("Tasa a ($) :"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->Registros->Total_Filas(), 1);
    // One unit at 100 plus 12 % is 112.00.
    EXPECT_EQ(Lineas(), QStringLiteral("P1*1=112.00/V2"));
    for (const char* nombre : {"lblBODEGA", "lblFECHA_VENTA", "lblTASA", "lblESTADO_VENTA", "lblNUMERO", "lblOBS_DIA", "lblPRODUCTO",
                               "lblUM", "lblCANTIDAD", "lblCODIGO_VENDEDOR", "lblMNT_EFECTIVO", "lblMNT_OTRO", "lblTOTAL_MNT",
                               "lblTOTAL_DET", "lblSOBRA_FALTA", "lblCUADRE"})
        EXPECT_NE(Etiqueta(nombre)->buddy(), nullptr) << nombre;
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

TEST_F(RegistroVentas, LaOpcionDelMenuAbreElRegistroYBloqueaLaSucursal) { Comprueba_Desde_Menu("B_REG_VTA"); }

// A day of three lines whose cash counts more than a million, opened from KVL_FA's main window at
// 1024x768 under DejaVu Sans and the first common family wider than it: the window fits the work
// area without scrolling, every amount of the breakdown shows whole and the lines grid at least two
// whole rows.
TEST_F(RegistroVentas, UnDiaGrandeSeVeEnteroEnUnaPantallaPequena)
{
    // The 102 units at 112.00 each make lines of 11,424.00, so the totals are far apart and both
    // long.
    Dia("2026-03-02", {80, 20, 2});
    // Only the parts are set here. The database adds them up to 1,234,459.00 and, less the lines,
    // to 1,223,035.00, which the next check confirms before any window is opened.
    bd->Ejecuta(QStringLiteral("UPDATE TMP_HOJA_CTRL_ENC SET MNT_EFECTIVO = 1000000.00, MNT_CHEQUE = 200000.00, MNT_TC = 30000.00, "
                               "MNT_GASTO = 4000.00, MNT_ANTICIPO = 400.00, MNT_OTRO = 59.00"));
    ASSERT_EQ(Guardado("2026-03-02").section(QLatin1Char('|'), 1), QStringLiteral("1234459.00|11424.00|1223035.00"));
    const QStringList revisadas = Bajo_Fuentes_Revisadas([&](const QString& familia) {
        const std::string que = familia.toStdString() + ": ";
        // The form's saved settings are dropped, so that nothing kept from the run under the
        // previous family decides how it opens.
        Borra_Configuracion(QStringLiteral(" Registro de ventas (selREGISTRO_VENTA)"));
        frmMenu_FA* menu = Abre_Menu_FA(*bd);
        // The branch is chosen first, because the register belongs to one and takes it from the
        // main window.
        menu->SUCURSAL->setCurrentIndex(menu->SUCURSAL->findText(QStringLiteral("S1"), Qt::MatchStartsWith));
        menu->Ejecuta_Opcion(QStringLiteral("B_REG_VTA"));
        Asienta_Eventos();
        forma = qobject_cast<selREGISTRO_VENTA*>(menu->Forma_Abierta(QStringLiteral("B_REG_VTA")));
        // Inside a lambda an ASSERT leaves only the lambda; the outer test goes on and the
        // remaining family is still tried.
        ASSERT_NE(forma, nullptr) << que;
        EXPECT_EQ(forma->CUADRE->text(), QStringLiteral("1,234,459.00")) << que;
        EXPECT_EQ(forma->SOBRA_FALTA->text(), QStringLiteral("1,223,035.00")) << que;
        EXPECT_EQ(forma->DETALLE->MaxRows(), 3) << que;
        // The form has to be the direct child of its subwindow. If it had been put in a scrolling
        // area, the cast would give null, and that is the failure named in the message.
        auto* ventana = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
        EXPECT_NE(ventana, nullptr) << que << "se desplaza en su ventana";
        QStringList problemas = Problemas_Controles(forma);
        if (ventana) problemas << Problemas_Ventana(menu->Area, ventana);
        // Each problem found becomes a failure of its own, so a single run shows all of them with
        // the family they occur under.
        for (const QString& problema : problemas) ADD_FAILURE() << que << problema.toStdString();
        // Closing only schedules the deletion of the windows, so the deferred deletes are
        // delivered at once. Both pointers are then cleared before the main window goes, so that
        // neither keeps the address of a destroyed object.
        menu->Area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forma = nullptr;
        Forma_Principal = nullptr;
        delete menu;
    });
    EXPECT_EQ(revisadas.size(), 2) << revisadas.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Follows one day from an empty form through a first line, a second one corrected afterwards and a
// refused one, comparing tables and form after each save.
TEST_F(RegistroVentas, UnDiaSeIngresaSeGuardaConSuHojaYSeLeePrecidoPorLaBaseDeDatos)
{
    Abre();
    Opcion("Agregar");
    ASSERT_EQ(Modo(), QStringLiteral("Agregando"));
    // A new day starts on today's date with the only warehouse and the seller set up for the
    // register, so the user need not fill them.
    EXPECT_EQ(forma->FECHA_VENTA->date(), QDate::currentDate());
    EXPECT_EQ(Elegido("BODEGA"), QStringLiteral("B1"));
    EXPECT_EQ(Caja("CODIGO_VENDEDOR")->text(), QStringLiteral("V1"));
    // A fixed date replaces today's, so that the expected texts do not depend on the day the test
    // runs.
    forma->FECHA_VENTA->setDate(QDate(2026, 3, 5));
    Caja("OBS_DIA")->setText(QStringLiteral("Día de lluvia"));
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    Caja("CANTIDAD")->setText(QStringLiteral("3"));
    Caja("MNT_EFECTIVO")->setText(QStringLiteral("300"));
    Acepta();
    ASSERT_EQ(dialogos.Toma_Textos(), QStringList());
    // 3 at 100 plus 12 % VAT; the cash falls 36 short. The first line took sheet 15.
    EXPECT_EQ(Guardado("2026-03-05"), QStringLiteral("1:P1*3=336.00/V1|300.00|336.00|-36.00"));
    // The counter stood at 14, so the sheet taken is 15, and the counter itself must move with it.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(HOJA_CONTROL::text, ' ') FROM TMP_HOJA_CTRL_NUM")), QStringLiteral("15"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMA_HOJA_CTRL FROM TMP_CORR_HOJA_VTA")), QStringLiteral("15"));
    // The exchange rate of 8 was not typed: it is stored with the day when it is saved.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT OBS_DIA || '|' || TASA_DOLAR::float8 FROM TMP_HOJA_CTRL_ENC")), QStringLiteral("Día de lluvia|8"));
    // The form goes on with the day in modify mode, as the database computed it.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Lineas(), QStringLiteral("P1*3=336.00/V1"));
    EXPECT_EQ(Hojas(), QStringLiteral("15"));
    EXPECT_EQ(forma->TOTAL_DET->text(), QStringLiteral("336.00"));
    EXPECT_EQ(forma->SOBRA_FALTA->text(), QStringLiteral("-36.00"));
    EXPECT_EQ(forma->lblSOBRA_FALTA->text(), QStringLiteral(" (-) Faltante"));
    EXPECT_EQ(forma->CUADRE->text(), QStringLiteral("300.00"));

    // Another line of P1 for seller V2, then a quantity typed alone corrects it; the cash is made whole.
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V2"));
    Acepta();
    // With the product box empty, a quantity alone applies to the line entered last and replaces
    // its quantity: 1 becomes 2.
    Caja("CANTIDAD")->setText(QStringLiteral("2"));
    Caja("MNT_EFECTIVO")->setText(QStringLiteral("560"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The second line is worth 2 times 112.00, or 224.00. The lines add up to 560.00, exactly the
    // cash, so the difference is 0.00.
    EXPECT_EQ(Guardado("2026-03-05"), QStringLiteral("1:P1*3=336.00/V1 2:P1*2=224.00/V2|560.00|560.00|0.00"));
    // A difference of zero takes the caption of a surplus; the caption of a shortage is for
    // negative amounts.
    EXPECT_EQ(forma->lblSOBRA_FALTA->text(), QStringLiteral(" (+) Sobrante"));
    // Only the first line took a sheet.
    EXPECT_EQ(Hojas(), QStringLiteral("15"));

    // A seller no one has is refused before anything is written.
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    // The line is otherwise valid, so the seller is the one thing that can cause the refusal.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("ZZ"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El vendedor que ha especificado no existe")});
    EXPECT_EQ(Guardado("2026-03-05"), QStringLiteral("1:P1*3=336.00/V1 2:P1*2=224.00/V2|560.00|560.00|0.00"));
}

// The quantity alone corrects the line entered last, and on a new day there is none to correct.
TEST_F(RegistroVentas, UnaCantidadSolaSinProductoPidePrimeroElProducto)
{
    Abre();
    Opcion("Agregar");
    Caja("CANTIDAD")->setText(QStringLiteral("4"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Indique el producto a trabajar")});
    // Counts headers and not lines: the refusal has to come before the day itself is created.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM TMP_HOJA_CTRL_ENC")), QStringLiteral("0"));
}

// Deletes the first of three lines, the case in which every line after it has to move.
TEST_F(RegistroVentas, ShiftSuprEnModificarBorraLaLineaYMueveLasSiguientes)
{
    Dia("2026-03-06", {1, 2, 3});
    Abre();
    Opcion("Modificar");
    ASSERT_EQ(Modo(), QStringLiteral("Modificando"));
    // The cell is activated first because the deletion acts on the active line.
    Activa_Celda(forma->DETALLE, 1, 1);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(forma->DETALLE, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el producto: P1?")});
    // The lines of 2 and 3 units become 1 and 2, with no gap in the sequence. Without cash the
    // difference is minus the lines: 224.00 plus 336.00 gives -560.00.
    EXPECT_EQ(Guardado("2026-03-06"), QStringLiteral("1:P1*2=224.00/V2 2:P1*3=336.00/V2|0.00|560.00|-560.00"));
    EXPECT_EQ(Lineas(), QStringLiteral("P1*2=224.00/V2 P1*3=336.00/V2"));
    EXPECT_EQ(forma->TOTAL_DET->text(), QStringLiteral("560.00"));
}

// "Producto" (Alt+1) opens one more enquiry each time on the active line's product; without a
// line it tells how to choose one.
TEST_F(RegistroVentas, ProductoAbreUnaConsultaPorPulsacion)
{
    // No day is stored yet, so the grid has no active line and the message is the one possible
    // answer.
    Abre();
    Alt('1');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ingrese un producto válido ó posicionese en el detalle que desea consultar")});
    EXPECT_TRUE(Cierra_Consultas_Producto().isEmpty());
    // The form is closed and its events run before the day is stored, so that the second opening
    // starts afresh and reads it.
    forma->close();
    QApplication::processEvents();
    Dia("2026-03-06", {1});
    Abre();
    ASSERT_EQ(forma->DETALLE->MaxRows(), 1);
    Alt('1');
    // The key arrives in small letters here and must lead to the same enquiry; together with Alt+1
    // that makes the two expected.
    forma->CONPROD_ButtonClick(QStringLiteral("producto"));
    EXPECT_EQ(Tope_Pila(), 0);
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QStringLiteral("P1"), QStringLiteral("P1")}));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// With Acumula ticked, an entry adds to the line with the same product, unit and seller instead of
// opening another.
TEST_F(RegistroVentas, AcumulaSumaElMismoProductoUnidadYVendedorEnSuLinea)
{
    Dia("2026-03-06", {1});
    Abre();
    Opcion("Modificar");
    forma->Acumula->setChecked(true);
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    // V2 is typed because the stored line is his. The seller the form proposes, V1, would not
    // match it.
    Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V2"));
    Caja("CANTIDAD")->setText(QStringLiteral("2"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardado("2026-03-06"), QStringLiteral("1:P1*3=336.00/V2|0.00|336.00|-336.00"));
    // Another seller opens a line of its own.
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    // Neither seller nor quantity is typed, so the entry is 1 unit for V1. It matches no line and
    // opens the second, for a total of 448.00.
    Acepta();
    EXPECT_EQ(Guardado("2026-03-06"), QStringLiteral("1:P1*3=336.00/V2 2:P1*1=112.00/V1|0.00|448.00|-448.00"));
}

// Digits of the numeric pad go to the quantity wherever the cursor is, so quantities can be keyed
// without leaving another box.
TEST_F(RegistroVentas, LosDigitosDelTecladoNumericoVanALaCantidad)
{
    Dia("2026-03-06", {1});
    Abre();
    Opcion("Modificar");
    Caja("OBS_DIA")->setFocus();
    // The modifier is what marks the key as one of the pad. The box with the focus must stay
    // empty, or the digit would have been taken twice.
    QTest::keyClick(Caja("OBS_DIA"), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(Caja("CANTIDAD")->text(), QStringLiteral("5"));
    EXPECT_EQ(Caja("OBS_DIA")->text(), QString());
    // No product was entered since the form opened: a quantity alone has no line to correct.
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Indique el producto a trabajar")});
}

// Covers the list of control sheets: closed in query mode, each double click takes the next
// number, and a right click gives one back after a question.
TEST_F(RegistroVentas, LasHojasSeAgreganConDobleClicYSeQuitanConClicDerechoSoloAlModificar)
{
    Dia("2026-03-06", {1});
    Abre();
    forma->NUMERO_DblClick();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Solo puede trabajar con los correlativos de control cuanto está "
                                                                 "MODIFICANDO la información.")});
    Opcion("Modificar");
    // Two calls take two numbers, 15 and 16, the counter having started at 14.
    forma->NUMERO_DblClick();
    forma->NUMERO_DblClick();
    EXPECT_EQ(Hojas(), QStringLiteral("15 16"));
    // The right click acts on the current row, so it is set to the first, which is sheet 15.
    forma->NUMERO->setCurrentRow(0);
    dialogos.Responde(Boton_Si);
    forma->NUMERO_MouseUp_Derecho();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el documento: 15?")});
    EXPECT_EQ(Hojas(), QStringLiteral("16"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(HOJA_CONTROL::text, ' ') FROM TMP_HOJA_CTRL_NUM")), QStringLiteral("16"));
    // The counter is never lowered: the next sheet is 17.
    forma->NUMERO_DblClick();
    // Number 15 is free again but is not given out a second time, so a sheet number never stands
    // for two papers.
    EXPECT_EQ(Hojas(), QStringLiteral("16 17"));
}

// Deleting must take the header, the lines and the sheets, and must leave the counter where it
// was.
TEST_F(RegistroVentas, EliminarUnDiaPreguntaYBorraSusLineasYHojasSinBajarElContador)
{
    Dia("2026-03-06", {1, 2});
    // The sheet is written straight to the table with the number the counter already holds, so the
    // counter has no reason to change before the deletion.
    bd->Ejecuta(QStringLiteral("INSERT INTO TMP_HOJA_CTRL_NUM VALUES ('E01', 'S1', DATE '2026-03-06', 14)"));
    Abre();
    Opcion("Eliminar");
    ASSERT_EQ(Modo(), QStringLiteral("Eliminando"));
    // No keeps the day; Cancelar goes back to query mode.
    dialogos.Responde(Boton_No);
    // With No queued, accepting shows the question and stops there. The count of 2 lines further
    // down proves that nothing was removed.
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("¿¿¿ Está seguro de eliminar la fecha de venta 06/03/2026 ???  La "
                                                                 "eliminación NO TIENE REVERSION y perderá toda la información de los "
                                                                 "productos !!!")});
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM TMP_HOJA_CTRL_DET")), QStringLiteral("2"));
    dialogos.Responde(Boton_Si);
    Acepta();
    // The same question again; it is taken out of the list so that it does not remain for a later
    // check.
    dialogos.Toma_Textos();
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM TMP_HOJA_CTRL_ENC) + (SELECT count(*) FROM TMP_HOJA_CTRL_DET) + "
                                       "(SELECT count(*) FROM TMP_HOJA_CTRL_NUM)")),
              QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMA_HOJA_CTRL FROM TMP_CORR_HOJA_VTA")), QStringLiteral("14"));
    EXPECT_EQ(forma->Registros->Total_Filas(), 0);
    // The form stays in delete mode after a deletion, and Cancelar is the way back to query mode.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// An operator without the authoriser's right changes and deletes only the pending days he
// entered; an authoriser every day of the branch.
TEST_F(RegistroVentas, ElOperadorSoloCambiaLosDiasPendientesQueCreo)
{
    // The rule about creators is shared, so its steps are in Prueba_Regla_Creador. This test only
    // supplies what is particular to the register: how to store days, open one, change it and read
    // it back.
    Regla_Creador regla;
    regla.guarda = [this](const std::vector<bool>& propios) {
        // Called again for each case of the rule, so it empties the tables first. Each flag makes
        // one day, and the two dates allow at most two.
        bd->Ejecuta(QStringLiteral("DELETE FROM TMP_HOJA_CTRL_NUM; DELETE FROM TMP_HOJA_CTRL_DET; DELETE FROM TMP_HOJA_CTRL_ENC;"));
        const char* fechas[] = {"2026-03-02", "2026-03-03"};
        for (std::size_t i = 0; i < propios.size(); ++i) {
            Dia(fechas[i], {1});
            // The creator is placed in the statement without quotes, so Creador_Caso has to give a
            // complete SQL expression. The flag says whether the day counts as the user's own.
            bd->Ejecuta(QStringLiteral("UPDATE TMP_HOJA_CTRL_ENC SET USUARIO_CREACION = %1 WHERE FECHA_VENTA = DATE '%2'")
                            .arg(Creador_Caso(*bd, propios[i]), QLatin1String(fechas[i])));
        }
    };
    // Opens the form on the first date stored, the day every expected text begins with.
    regla.abre = [this]() -> FormaCatalogo* {
        Abre();
        Muestra_Dia("02/03/2026");
        return forma;
    };
    regla.cambia = [this] { Caja("OBS_DIA")->setText(QStringLiteral("Cambiado")); };
    // Reads every day as date, state and note, then the number of lines after a bar. A missing
    // note is written Null, so that an unchanged day differs from one with an empty note.
    regla.guardado = [this]() -> QString {
        return bd->Valor(QStringLiteral("SELECT coalesce(string_agg(FECHA_VENTA || ':' || ESTADO_VENTA || ':' || coalesce(OBS_DIA, 'Null'), "
                                        "' ' ORDER BY FECHA_VENTA), '') || '|' || (SELECT count(*) FROM TMP_HOJA_CTRL_DET) "
                                        "FROM TMP_HOJA_CTRL_ENC"));
    };
    // What guardado must read in each outcome: untouched, with the note changed, with the day
    // deleted, and with two days untouched.
    regla.antes = QStringLiteral("2026-03-02:P:Null|1");
    regla.cambiado = QStringLiteral("2026-03-02:P:Cambiado|1");
    regla.eliminado = QStringLiteral("|0");
    regla.ambos = QStringLiteral("2026-03-02:P:Null 2026-03-03:P:Null|2");
    // The %1 is left in place for the shared check, which uses this text for more than one
    // operation.
    regla.rechazo = QStringLiteral("Las ventas que desea %1 fueron creadas por otro usuario, IMPOSIBLE EFECTUAR LA OPERACION");
    regla.aviso = QStringLiteral("Se detectó que estas ventas fueron creadas por otro usuario, solo puede consultarlas");
    Prueba_Regla_Creador(*bd, dialogos, regla);
}

// Authorising is meant to happen once. The stock is read after the first time and again after a
// refused second one, to see that it left a single time.
TEST_F(RegistroVentas, AutorizarSacaLaMercaderiaUnaVezImprimeYNoSeRepite)
{
    Dia("2026-03-07", {3});
    bd->Ejecuta(QStringLiteral("INSERT INTO TMP_HOJA_CTRL_NUM VALUES ('E01', 'S1', DATE '2026-03-07', 15), ('E01', 'S1', DATE '2026-03-07', 16)"));
    Abre();
    // Authorised days are ticked as well, so that the day is still listed after its state changes.
    forma->Autorizado->setChecked(true);
    Muestra_Dia("07/03/2026");
    // The two questions come one after the other within the same call, so both answers are queued
    // in advance, in that order.
    dialogos.Responde(Boton_Si);
    // No cash was entered: the second question.
    dialogos.Responde(Boton_Si);
    Opcion("Autorizar");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList({QStringLiteral("Está seguro de autorizar las ventas del día: 07/03/2026?  Esta operación NO TIENE REVERSION."),
                           QStringLiteral("SE DETECTO QUE PROBABLEMENTE NO HA INGRESADO EL 'DESGLOCE DE VALORES', ESTA SEGURO DE AUTORIZAR?")}));
    // State A and one printing: authorising prints the day without being asked to.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_VENTA || '/' || CORR_IMPRESION FROM TMP_HOJA_CTRL_ENC")), QStringLiteral("A/1"));
    // The 3 units sold leave the 50 in stock at 47.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1'")),
              QStringLiteral("47"));
    // The stock movement created by the authorisation is printed with it and has a counter of its
    // own.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'SV'")),
              QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("impreso.pdf"))));
    // The authorised day stays selected and shows as such; its movement can be consulted.
    EXPECT_EQ(Elegido("ESTADO_VENTA"), QStringLiteral("A"));
    EXPECT_TRUE(forma->CONPROD->findChild<QAction*>(QStringLiteral("Movimiento"))->isEnabled());

    // It cannot be modified, nor authorised again.
    Opcion("Modificar");
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")});
    // Both answers are queued again, since the form asks before the database has the chance to
    // refuse.
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_Si);
    Opcion("Autorizar");
    const QStringList textos = dialogos.Toma_Textos();
    // Searched for anywhere in the list, because the questions come before it; the form's own
    // conclusion has to be the last text.
    EXPECT_TRUE(textos.contains(QStringLiteral("Las ventas del día 07/03/2026 ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")))
        << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos.last(), QStringLiteral("No se pudo autorizar las ventas para el día: 07/03/2026"));
    // Still 47: a second authorisation that went through would have left 44.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT DISPONIBLE_UP::float8 FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1'")),
              QStringLiteral("47"));
}

// Tests the preview of a pending day, and then the printed template by itself, whose text can be
// read.
TEST_F(RegistroVentas, ImpDocMuestraElDiaEnPantallaConSusHojas)
{
    Dia("2026-03-08", {2});
    bd->Ejecuta(QStringLiteral("INSERT INTO TMP_HOJA_CTRL_NUM VALUES ('E01', 'S1', DATE '2026-03-08', 15), "
                               "('E01', 'S1', DATE '2026-03-08', 16), ('E01', 'S1', DATE '2026-03-08', 17)"));
    Abre();
    const QString pdf = carpeta.filePath(QStringLiteral("vista.pdf"));
    // Set up before the command, because the preview is a dialog that has to be dealt with while
    // Opcion is still running.
    Vista_Previa_PDF(dialogos, pdf);
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(QFile::exists(pdf));
    // Looking at the day on screen counts as a printing.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT CORR_IMPRESION FROM TMP_HOJA_CTRL_ENC")), QStringLiteral("1"));

    QString texto;
    // The range of sheets reaches the template as a parameter. The text is searched for it and for
    // 224.00, the total of 2 units at 112.00.
    ASSERT_GT(Imprime_Plantilla("TMP_Venta_Dia.rpt", {QStringLiteral("HOJAS='15 - 17'")}, &texto), 0);
    EXPECT_TRUE(texto.contains(QStringLiteral("15 - 17"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("224.00"))) << texto.toStdString();
}

// Takes one right away at a time and checks which buttons close, and also that the others stay
// open.
TEST_F(RegistroVentas, CadaBotonPideSuDerecho)
{
    // One case: the assignment that removes a right, then the buttons expected open and those
    // expected closed.
    struct Caso {
        const char* derechos;
        std::initializer_list<const char*> abiertos;
        std::initializer_list<const char*> cerrados;
    };
    for (const Caso& c : {Caso{"PERMITE_OPE = 0", {"Autorizar", "Listado"}, {"Agregar", "Eliminar", "Modificar"}},
                          Caso{"PERMITE_AUT = 0", {"Agregar", "Modificar", "Listado"}, {"Autorizar"}},
                          Caso{"PERMITE_IMP = 0", {"Agregar", "Autorizar"}, {"Listado"}}}) {
        // Every right is granted before one is removed, so a case does not inherit what the
        // previous one took away.
        bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1; UPDATE GN_USUARIO SET ")
                    + QLatin1String(c.derechos));
        Abre();
        for (const char* clave : c.abiertos) EXPECT_TRUE(Boton(clave)->isEnabled()) << c.derechos << " " << clave;
        for (const char* clave : c.cerrados) EXPECT_FALSE(Boton(clave)->isEnabled()) << c.derechos << " " << clave;
        // A disabled button does nothing, also by its Alt letter.
        Alt('A');
        // Alt+A is the letter of Agregar. Only the first case closes that button; in the others
        // the key does start adding, so the mode is not compared.
        if (QLatin1String(c.derechos) == QLatin1String("PERMITE_OPE = 0")) {
            EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
        }
        forma->close();
        QApplication::processEvents();
        // Drops whatever this round has shown, so that each case begins with no texts pending.
        dialogos.Toma_Textos();
    }
}

// Each right alone, with no other, does its part of the daily sheet through the form: the
// operator enters a day with its line and cash and takes a further sheet (the branch's counter
// follows); the authoriser authorises a day another user entered, printed and counted at once;
// the printer reprints it, counted again.
TEST_F(RegistroVentas, CadaDerechoSoloHaceSuParteDelDia)
{
    // Stored before the rights are narrowed; it is the day the authoriser and the printer work on
    // after the operator has entered another.
    Dia("2026-03-07", {3});
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("OPE")), QStringLiteral("ope usuario"));
    Abre();
    Opcion("Agregar");
    forma->FECHA_VENTA->setDate(QDate(2026, 3, 5));
    Caja("OBS_DIA")->setText(QStringLiteral("Del operador"));
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    Caja("CANTIDAD")->setText(QStringLiteral("3"));
    Caja("MNT_EFECTIVO")->setText(QStringLiteral("336"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The cash typed equals the 3 units at 112.00, so the difference is 0.00.
    EXPECT_EQ(Guardado("2026-03-05"), QStringLiteral("1:P1*3=336.00/V1|336.00|336.00|0.00"));
    // Possible because saving left the form in modify mode, the one in which sheets can be taken.
    forma->NUMERO_DblClick();
    EXPECT_EQ(Hojas(), QStringLiteral("15 16"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(HOJA_CONTROL::text, ' ' ORDER BY HOJA_CONTROL) FROM TMP_HOJA_CTRL_NUM")),
              QStringLiteral("15 16"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ULTIMA_HOJA_CTRL FROM TMP_CORR_HOJA_VTA")), QStringLiteral("16"));
    forma->close();
    QApplication::processEvents();

    // State and printings of the older day, Null standing for one never printed. It is read once
    // after each of the next two rights has acted.
    const QString dia = QStringLiteral("SELECT ESTADO_VENTA || '/' || coalesce(CORR_IMPRESION::text, 'Null') FROM TMP_HOJA_CTRL_ENC "
                                       "WHERE FECHA_VENTA = DATE '2026-03-07'");
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("AUT")), QStringLiteral("aut usuario"));
    Abre();
    Muestra_Dia("07/03/2026");
    dialogos.Responde(Boton_Si);
    dialogos.Responde(Boton_Si);
    Opcion("Autorizar");
    // Just the two questions: printing with this right alone raises no complaint.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 2);
    EXPECT_EQ(bd->Valor(dia), QStringLiteral("A/1"));
    forma->close();
    QApplication::processEvents();

    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("IMP")), QStringLiteral("imp usuario"));
    Abre();
    // The day is authorised by now, so it is listed only with this box ticked.
    forma->Autorizado->setChecked(true);
    Muestra_Dia("07/03/2026");
    // The day, then the movement its authorisation made.
    const QString movimiento = QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'SV' "
                                              "ORDER BY NUMERO_MOVIMIENTO DESC LIMIT 1");
    // Sorted by number downwards and cut to one row, the query reads the latest movement, the one
    // this authorisation created.
    EXPECT_EQ(bd->Valor(movimiento), QStringLiteral("1"));
    const QString pdf = carpeta.filePath(QStringLiteral("vista.pdf"));
    Vista_Previa_PDF(dialogos, pdf);
    // A second dialog follows, the movement's own preview. It is just closed, and its printing is
    // counted all the same.
    dialogos.Guion([](QDialog& d) { d.reject(); });
    Opcion("Listado");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(QFile::exists(pdf));
    // The first printing came from the authoriser, so the reprint brings the day's counter to 2,
    // and the movement's too.
    EXPECT_EQ(bd->Valor(dia), QStringLiteral("A/2"));
    EXPECT_EQ(bd->Valor(movimiento), QStringLiteral("2"));
}

TEST_F(RegistroVentas, SinMonedaDeComparacionNoSeGuardaNingunDia)
{
    // Done before the form opens, because it reads the currency then. SetUp restores it for the
    // tests that follow.
    bd->Ejecuta(QStringLiteral("UPDATE GN_PARAMETRO SET MONEDA_DOLAR = NULL"));
    Abre();
    EXPECT_EQ(forma->lblTASA->text(), QStringLiteral("Tasa a () :"));
    Opcion("Agregar");
    Caja("PRODUCTO")->setText(QStringLiteral("P1"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que no ha especificado moneda de comparación, no podra registrar ninguna venta hasta "
                                         "que sea definida la moneda de comparación en GENERALES --> PARAMETROS")});
    // The refusal stops the header as well as the line, so no empty day is left behind.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM TMP_HOJA_CTRL_ENC")), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------------------------
// The branches' control-sheet counters.

class CorrelativosHoja : public PruebaVenta<selCORR_VTA> {
protected:
    void SetUp() override
    {
        // Grants the administrator's right, which one test takes away, and states that price
        // levels do not depend on the quantity sold. That second setting is what makes a level
        // compulsory for each branch.
        Prepara(QStringLiteral(" Correlativos de hojas de control de venta (selCORR_VTA)"));
        bd->Ejecuta(QStringLiteral("DELETE FROM TMP_HOJA_CTRL_NUM; DELETE FROM TMP_HOJA_CTRL_DET; DELETE FROM TMP_HOJA_CTRL_ENC; "
                                   "DELETE FROM TMP_CORR_HOJA_VTA; INSERT INTO TMP_CORR_HOJA_VTA VALUES ('E01', 'S1', 'NP1', 14);"
                                   "UPDATE GN_USUARIO SET PERMITE_ADM = 1; UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N';"));
    }
    QString Contadores()
    {
        // One "branch=level/last sheet" for each counter, sorted by branch; a counter without a
        // level shows a hyphen.
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL) || '=' || coalesce(rtrim(CODIGO_NIVEL_PRECIO), '-') || '/' "
                                        "|| ULTIMA_HOJA_CTRL, ' ' ORDER BY CODIGO_SUCURSAL) FROM TMP_CORR_HOJA_VTA"));
    }
    void Agrega(const char* sucursal, const char* nivel, const char* numero)
    {
        Opcion("Agregar");
        Escoge("CODIGO_SUCURSAL", sucursal);
        // An empty nivel leaves the level unchosen, which is how the refusal is provoked. The
        // pointer is read directly, so it must be a text and not null.
        if (*nivel) Escoge("CODIGO_NIVEL_PRECIO", nivel);
        Caja("ULTIMA_HOJA_CTRL")->setText(QLatin1String(numero));
        Acepta();
    }
};

// Takes the counters through adding, overwriting, a refusal and a deletion, reading the table
// after each.
TEST_F(CorrelativosHoja, UnaSucursalSeAgregaSeCambiaSinDuplicarseYSeElimina)
{
    Abre();
    EXPECT_EQ(Titulos_Lista(), QStringList({QStringLiteral("Código"), QStringLiteral("Nombre sucursal"), QStringLiteral("Nivel precio"),
                                            QStringLiteral("Ult. hoja control")}));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("S1")});
    EXPECT_EQ(Elegido("CODIGO_NIVEL_PRECIO"), QStringLiteral("NP1"));
    EXPECT_EQ(Caja("ULTIMA_HOJA_CTRL")->text(), QStringLiteral("14"));
    Agrega("S2", "NP2", "7");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Contadores(), QStringLiteral("S1=NP1/14 S2=NP2/7"));
    // Saving leaves the form ready for another branch, unlike the daily register, which goes on
    // modifying the day just saved.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // Adding a branch that has its counter changes it; 0 is accepted.
    Agrega("S1", "NP2", "0");
    // S1 appears once, with its new level and 0 in place of 14: adding over an existing branch
    // updates its row.
    EXPECT_EQ(Contadores(), QStringLiteral("S1=NP2/0 S2=NP2/7"));
    EXPECT_EQ(Codigos(), QStringList({QStringLiteral("S1"), QStringLiteral("S2")}));
    // Levels are not chosen by the quantity sold: a branch needs its level.
    Agrega("S2", "", "9");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que el nivel de precio no está en función de CANTIDAD DE "
                                                                 "VENTA, por lo que debe definir el nivel de la sucursal")});
    // S2 keeps 7, so the refused 9 was not written.
    EXPECT_EQ(Contadores(), QStringLiteral("S1=NP2/0 S2=NP2/7"));
    // Deleting asks nothing.
    Opcion("Consultar");
    // The branch is selected in query mode first, so that the deletion applies to S2 and not to
    // the branch shown before.
    Selecciona_Item(forma->Registros, QStringLiteral("S2"), 0, true, QString());
    Opcion("Eliminar");
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Contadores(), QStringLiteral("S1=NP2/0"));
}

// The administrator alone, with no right of the documents', keeps the branches' counters.
TEST_F(CorrelativosHoja, ElAdministradorSoloAgregaYCambiaElContador)
{
    // The right is narrowed after SetUp has granted it and before the form reads it at opening.
    EXPECT_EQ(Deja_Solo_Derecho(*bd, bd->Usuario(), QStringLiteral("ADM")), QStringLiteral("adm usuario"));
    Abre();
    Agrega("S2", "NP2", "7");
    // S1 already has its counter, so this one call tests a change, from 14 to 20, while the call
    // before it tests a new row.
    Agrega("S1", "NP1", "20");
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Contadores(), QStringLiteral("S1=NP1/20 S2=NP2/7"));
}

// Without the right the three commands that write are closed, and the Alt letter offers no way
// round them.
TEST_F(CorrelativosHoja, SinElDerechoDeAdministracionSoloSeConsulta)
{
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"}) EXPECT_FALSE(Boton(clave)->isEnabled()) << clave;
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// ---------------------------------------------------------------------------------------------
// The on-screen sales summary.

class ResumenVenta : public PruebaVenta<pcrRESUMEN_VTA> {
protected:
    void SetUp() override
    {
        // This runs before every test, hence the conflict clauses on the rows that survive. The
        // day is authorised by its procedure rather than by setting its state, so its sale goes
        // through the same steps as a real one.
        Prepara(QStringLiteral("Consulta resumida de ventas  (pcrRESUMEN_VTA)"));
        // An authorised day of branch S1 sold 3 P1 (336.00 with VAT).
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM TMP_HOJA_CTRL_NUM; DELETE FROM TMP_HOJA_CTRL_DET; DELETE FROM TMP_HOJA_CTRL_ENC;"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, "
            "ESTADO_TIPO_MOVIMIENTO) VALUES ('E01', 'SV', 'Salida por ventas', 'S', 'A') ON CONFLICT DO NOTHING;"
            "INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO) VALUES ('E01', 'SV', 'V1') ON CONFLICT DO NOTHING;"
            "SELECT abc_TMP_HOJA_CTRL_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
            "p_fecha_venta => DATE '2026-03-09', p_codigo_bodega => 'B1');"
            "SELECT abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_fecha_venta => DATE '2026-03-09', "
            "p_secuencia => 1, p_codigo_producto => 'P1', p_codigo_um => 'UN', p_cantidad_venta_um => 3, p_codigo_vendedor => 'V1');"
            "SELECT * FROM TMP_Autoriza_Venta(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', p_fecha_venta => DATE '2026-03-09');"));
    }
    QString Fila(Grid* grid, int fila)
    {
        // The cells are trimmed, so the column holding the button reads as an empty text and a
        // product row ends in a bar.
        QStringList r;
        for (int c = 1; c <= grid->MaxCols(); ++c) r << grid->Celda_Texto(c, fila).trimmed();
        return r.join(QLatin1Char('|'));
    }
    QString Titulos(Grid* grid)
    {
        // Row 0 holds the headings. They are not trimmed, so the button's column keeps its single
        // space in the expected text.
        QStringList r;
        for (int c = 1; c <= grid->MaxCols(); ++c) r << grid->Celda_Texto(c, 0);
        return r.join(QLatin1Char('|'));
    }
};

// Goes from the choices of a first opening through amounts, units and the preview, and ends with
// the choices remembered.
TEST_F(ResumenVenta, MuestraLasVentasPorFamiliaYLosMasYMenosVendidosEImprime)
{
    Abre();
    // First use: amounts of the base currency, ten products, unsold ones included, all branches.
    EXPECT_EQ(forma->REGS->text(), QStringLiteral("10"));
    EXPECT_TRUE(forma->optMONTOS->isChecked());
    EXPECT_TRUE(forma->MOVS->isChecked());
    // The five blanks take the place of a branch code and mean every branch.
    EXPECT_EQ(forma->CODIGO_TIENDA->currentText(), QStringLiteral("     : Todas las sucursales"));
    // The period proposed runs from the first of the month to today, so the test sets March 2026
    // itself to reach the stored day.
    EXPECT_EQ(forma->FEC_INI->date().day(), 1);
    EXPECT_EQ(forma->FEC_FIN->date(), QDate::currentDate());
    EXPECT_EQ(Titulos(forma->FAMILIA), QStringLiteral("Familia|Masculino (Q)|Femenino (Q)|Unisex (Q)|N/Aplica (Q)|Total (Q)"));
    forma->FEC_INI->setDate(QDate(2026, 3, 1));
    forma->FEC_FIN->setDate(QDate(2026, 3, 31));
    forma->Botones_ButtonClick(QStringLiteral("Buscar"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(forma->FAMILIA->MaxRows(), 1);
    // The product falls in the N/Aplica column, so that column and the total carry the whole
    // 336.00.
    EXPECT_EQ(Fila(forma->FAMILIA, 1), QStringLiteral("FA: Familia|0.00|0.00|0.00|336.00|336.00"));
    EXPECT_EQ(Fila(forma->TOPN, 1), QStringLiteral("P1: Camisa|336.00|"));
    // Only one product was sold, so it heads the best sellers and the worst ones alike.
    EXPECT_EQ(Fila(forma->BOTTOM, 1), QStringLiteral("P1: Camisa|336.00|"));
    // A product row's button opens one more enquiry on that product at each press.
    forma->TOPN->Click_Boton(3, 1, 0);
    forma->BOTTOM->Click_Boton(3, 1, 0);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Cierra_Consultas_Producto(), (QStringList{QStringLiteral("P1"), QStringLiteral("P1")}));

    // In units, for branch S1.
    forma->optUNIDADES->setChecked(true);
    Selecciona_Combo(forma->CODIGO_TIENDA, QStringLiteral("S1"), true);
    forma->Botones_ButtonClick(QStringLiteral("Buscar"));
    EXPECT_EQ(Titulos(forma->TOPN), QStringLiteral("Producto|Unidades| "));
    EXPECT_EQ(Fila(forma->TOPN, 1), QStringLiteral("P1: Camisa|3|"));

    const QString pdf = carpeta.filePath(QStringLiteral("resumen.pdf"));
    Vista_Previa_PDF(dialogos, pdf);
    forma->Botones_ButtonClick(QStringLiteral("Listado"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_TRUE(QFile::exists(pdf));

    // The choices come back at the next opening.
    forma->REGS->setText(QStringLiteral("5"));
    forma->close();
    QApplication::processEvents();
    Abre();
    EXPECT_EQ(forma->REGS->text(), QStringLiteral("5"));
    EXPECT_TRUE(forma->optUNIDADES->isChecked());
}

// A date the calendar lacks, typed into the period, is kept as typed and refused with the forms'
// message by Tab and by Consultar (nothing is sought for the last date the box held); a possible
// one typed over it is taken.
TEST_F(ResumenVenta, UnaFechaImposibleSeRechazaYUnaPosibleSeToma)
{
    Abre();
    // A valid period is set first, one that does contain the stored day. If the form fell back on
    // it after the bad date, a family row would appear and give it away.
    forma->FEC_INI->setDate(QDate(2026, 3, 1));
    forma->FEC_FIN->setDate(QDate(2026, 3, 31));
    forma->FEC_FIN->setFocus();
    // With the day's section selected, the eight digits run on through month and year as they are
    // typed.
    forma->FEC_FIN->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(forma->FEC_FIN, QStringLiteral("31022026"));
    // An ASSERT, because the rest has no meaning unless the box really kept the impossible date.
    ASSERT_EQ(forma->FEC_FIN->text(), QStringLiteral("31/02/2026"));
    const QStringList error{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2026")};
    QTest::keyClick(forma->FEC_FIN, Qt::Key_Tab);
    EXPECT_EQ(dialogos.Toma_Textos(), error);
    // The focus does not leave the box, so the user can correct the date at once.
    EXPECT_EQ(QApplication::focusWidget(), forma->FEC_FIN);
    forma->Botones_ButtonClick(QStringLiteral("Buscar"));
    EXPECT_EQ(dialogos.Toma_Textos(), error);
    // No row: the search was not made with 31/03/2026, the last valid date, which would have found
    // one.
    EXPECT_EQ(forma->FAMILIA->MaxRows(), 0);
    EXPECT_EQ(forma->FEC_FIN->text(), QStringLiteral("31/02/2026"));
    EXPECT_EQ(QApplication::focusWidget(), forma->FEC_FIN);
    // Home returns to the first section, so the new digits replace the date from the day onwards.
    QTest::keyClick(forma->FEC_FIN, Qt::Key_Home);
    QTest::keyClicks(forma->FEC_FIN, QStringLiteral("31032026"));
    forma->Botones_ButtonClick(QStringLiteral("Buscar"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(forma->FEC_FIN->date(), QDate(2026, 3, 31));
    ASSERT_EQ(forma->FAMILIA->MaxRows(), 1);
    EXPECT_EQ(Fila(forma->FAMILIA, 1), QStringLiteral("FA: Familia|0.00|0.00|0.00|336.00|336.00"));
}

// Opened from KVL_FA's main window with an impossible date typed in the box that has the focus,
// Cancelar (its button or Alt+L) and Esc close the window at once, saying nothing.
TEST_F(ResumenVenta, CancelarYEscCierranConUnaFechaImposible)
{
    frmMenu_FA* menu = Abre_Menu_FA(*bd);
    // The three ways out share the same preparation, so each is a name for the messages and a
    // function that performs it.
    const std::pair<const char*, std::function<void(pcrRESUMEN_VTA*)>> salidas[] = {
        {"Esc", [](pcrRESUMEN_VTA* r) { QTest::keyClick(r->FEC_INI, Qt::Key_Escape); }},
        {"Alt+L", [](pcrRESUMEN_VTA* r) { QTest::keyClick(r->FEC_INI, Qt::Key_L, Qt::AltModifier); }},
        {"Cancelar",
         [](pcrRESUMEN_VTA* r) {
             // The toolbar gives the real button behind the action. Clicking it with the mouse
             // moves through the same events as a user's click, which trigger would skip.
             auto* boton = r->Botones->widgetForAction(r->Botones->findChild<QAction*>(QStringLiteral("Cancelar")));
             ASSERT_NE(boton, nullptr);
             QTest::mouseClick(boton, Qt::LeftButton);
         }},
    };
    for (const auto& [como, sale] : salidas) {
        menu->Ejecuta_Opcion(QStringLiteral("B_RESUMEN_VTA"));
        Asienta_Eventos();
        // A guarded pointer turns null when the form is destroyed, which is expected to happen
        // here; a plain one could not be tested afterwards.
        QPointer<pcrRESUMEN_VTA> resumen = qobject_cast<pcrRESUMEN_VTA*>(menu->Forma_Abierta(QStringLiteral("B_RESUMEN_VTA")));
        ASSERT_TRUE(resumen) << como;
        resumen->FEC_INI->setFocus();
        resumen->FEC_INI->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(resumen->FEC_INI, QStringLiteral("30022026"));
        // If the box had corrected the date, the closing would prove nothing, so this is required
        // before going on.
        ASSERT_EQ(resumen->FEC_INI->text(), QStringLiteral("30/02/2026")) << como;
        sale(resumen);
        Asienta_Eventos();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Either outcome will do, destroyed or just no longer visible; the check on the subwindows
        // that follows makes sure nothing stays open.
        EXPECT_TRUE(!resumen || !resumen->isVisible()) << como;
        EXPECT_TRUE(menu->Area->subWindowList().isEmpty()) << como;
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << como;
        // Of use only when a check has failed: it removes the window left open, so that the next
        // way out starts without it.
        menu->Area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Forma_Principal = nullptr;
    delete menu;
}

// A month of big sales, opened from KVL_FA's main window at 1024x768 and 1000x700 under DejaVu Sans
// and the first common family wider than it, in each kind of value: one row of its commands, every
// caption and heading whole and every amount readable.
TEST_F(ResumenVenta, LosMontosGrandesYLosTitulosSeVenEnterosBajoCadaFuente)
{
    // The comparison currency with the longest symbol a currency may have.
    bd->Ejecuta(QStringLiteral("UPDATE TMP_HOJA_CTRL_DET SET CANTIDAD_VENTA_UM = 329161, TOTAL_LINEA = 36866032.00;"
                               "UPDATE GN_MONEDA M SET SIMBOLO = 'US$' FROM GN_PARAMETRO P "
                               "WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND P.MONEDA_DOLAR = M.CODIGO_MONEDA"));
    // One main window serves every family and size, so only the form is opened anew each time.
    frmMenu_FA* menu = Abre_Menu_FA(*bd);
    const QStringList revisadas = Bajo_Fuentes_Revisadas([&](const QString& familia) {
        for (const QSize tamano : {QSize(1024, 768), QSize(1000, 700)}) {
            const std::string que = familia.toStdString() + " " + std::to_string(tamano.width()) + ": ";
            menu->resize(tamano);
            // Settings saved by the previous round would bring back its choices, so they are
            // dropped before each opening.
            Borra_Configuracion(QStringLiteral("Consulta resumida de ventas"));
            menu->Ejecuta_Opcion(QStringLiteral("B_RESUMEN_VTA"));
            Asienta_Eventos();
            auto* resumen = qobject_cast<pcrRESUMEN_VTA*>(menu->Forma_Abierta(QStringLiteral("B_RESUMEN_VTA")));
            ASSERT_NE(resumen, nullptr) << que;
            resumen->FEC_INI->setDate(QDate(2026, 3, 1));
            resumen->FEC_FIN->setDate(QDate(2026, 3, 31));
            // In each kind of value: the headings carry the base or the comparison currency's symbol.
            for (QRadioButton* valor : {resumen->optMONTOS, resumen->optMONTO_COMPARA, resumen->optUNIDADES}) {
                const std::string donde = que + valor->text().toStdString() + ": ";
                valor->setChecked(true);
                resumen->Botones_ButtonClick(QStringLiteral("Buscar"));
                Asienta_Eventos();
                ASSERT_EQ(resumen->FAMILIA->MaxRows(), 1) << donde;
                // Proves that the headings carry the longer symbol; otherwise the measurements
                // would be of an easier case than intended.
                if (valor == resumen->optMONTO_COMPARA)
                    EXPECT_TRUE(Titulos(resumen->FAMILIA).endsWith(QStringLiteral("Total (US$)"))) << donde << Titulos(resumen->FAMILIA).toStdString();
                QMdiSubWindow* ventana_forma = Ventana_Hija(resumen);
                ASSERT_NE(ventana_forma, nullptr) << donde;
                // Gathers the problems of the controls, the window and its toolbars, then reports
                // them together with family, width and kind of value.
                QStringList problemas = Problemas_Controles(resumen);
                problemas << Problemas_Ventana(menu->Area, ventana_forma) << Problemas_Barras(menu->Area, ventana_forma);
                for (const QString& problema : problemas) ADD_FAILURE() << donde << problema.toStdString();
            }
            menu->Area->closeAllSubWindows();
            // The form must be gone before the next round, or the main window could bring the old
            // one forward instead of opening another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
    // Fails when no family wider than DejaVu Sans was found, since the harder half of the test
    // would not have run.
    EXPECT_EQ(revisadas.size(), 2) << revisadas.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    Forma_Principal = nullptr;
    delete menu;
}

// The option of KVL_FA's main window opens the form without a branch chosen, and leaves the
// company and branch selectors free.
template <typename Forma>
void Abre_Sin_Sucursal(PruebaVenta<Forma>& prueba, BaseDatosPrueba& bd, DialogosGuionados& dialogos, const char* clave)
{
    (void)prueba;
    // The fixture is passed only so that the compiler can deduce Forma from it. The option is run
    // with no branch chosen, where the test of the daily register chooses S1 first.
    frmMenu_FA* menu = Abre_Menu_FA(bd);
    menu->Ejecuta_Opcion(QLatin1String(clave));
    QApplication::processEvents();
    // The cast checks the kind of form opened and not just that there is one, so an option wired
    // to another form fails here.
    EXPECT_NE(qobject_cast<Forma*>(menu->Forma_Abierta(QLatin1String(clave))), nullptr) << clave;
    EXPECT_TRUE(menu->SUCURSAL->isEnabled()) << clave;
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Cleared before the main window is deleted, so that the global pointer does not outlive what
    // it points to.
    Forma_Principal = nullptr;
    delete menu;
}

TEST_F(CorrelativosHoja, LaOpcionDelMenuAbreLosCorrelativosSinSucursal) { Abre_Sin_Sucursal(*this, *bd, dialogos, "B_CORR_VTA"); }

TEST_F(ResumenVenta, LaOpcionDelMenuAbreElResumenSinSucursal) { Abre_Sin_Sucursal(*this, *bd, dialogos, "B_RESUMEN_VTA"); }

}  // namespace
