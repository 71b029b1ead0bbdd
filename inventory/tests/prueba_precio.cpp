// The price-list form: a list's header and branches, the prices of one product and level per
// unit and currency, a currency added from the base prices at its rate, the delete boxes, the
// listing, and a company without a base currency.
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "inventory/selPRECIO.h"
#include "tests/support/ManosGrid.h"
#include "tests/support/PruebaCatalogo.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace {

// The company, product, units, currencies and branches are inserted once and shared by the tests;
// the price lists are rebuilt before each one. A test that changes shared rows must have them
// restored in SetUp(), as is done for CANT_BASE_DE_PRECIO.
class Precios : public PruebaCatalogo<selPRECIO> {
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base one and the test framework calls only this one, so the base
        // must be called here, before bd is used.
        PruebaBD::SetUpTestSuite();
        // Several rows are here to be left out: branch S2 and unit XX are inactive, and E02 has no
        // GN_PARAMETRO row, hence no base currency. The dollar rate of 7.8 gives a round 15 from
        // the box price of 117.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', 'Precios', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE) VALUES ('E01', 'GTQ');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, CANT_BASE_DE_PRECIO, "
            "DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF) VALUES "
            "('E01', 'S', 'N', 'N', 'N', 'N', 'N', 'I');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES "
            "('E01', 'S1', 'Central', 'A'), ('E01', 'S2', 'Cerrada', 'I'), ('E01', 'S3', 'Norte', 'A');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO, "
            "TASA_EQUIVALENTE_A_BASE) VALUES ('E01', 'GTQ', 'Quetzales', 'Quetzal', 'Q', 1), "
            "('E01', 'USD', 'Dólares', 'Dólar', '$', 7.8);"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL) "
            "VALUES ('E01', 'N1', 'Público', 1), ('E01', 'N2', 'Mayoreo', 2);"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD, "
            "DECIMAL_EN_PRECIO) VALUES ('E01', 'TP', 'Tipo', 0, 2);"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) VALUES ('E01', 'NO', 'Sin');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'MA', 'Marca');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FA', 'Familia');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'FA', 'SA', 'Sub');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P1', 'Arroz', 'TP', 'NO', 'FA', 'SA', 'MA');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM, "
            "FACTOR_CONVERSION, ESTADO_UM) VALUES ('E01', 'P1', 'UN', 'Unidad', 'Unidad', 1, 'A'), "
            "('E01', 'P1', 'CJ', 'Caja', 'Caja', 12, 'A'), ('E01', 'P1', 'XX', 'Vieja', 'Vieja', 3, 'I');")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // Settings saved by an earlier run are dropped under both names, the form's title (with
        // its leading space) and its class name, so they cannot alter how the form opens.
        Borra_Configuracion(QStringLiteral(" Listas de precio (selPRECIO)"));
        Borra_Configuracion(QStringLiteral("selPRECIO"));
        // Details and branches are deleted before the headers they refer to. L1 is linked to an
        // active and an inactive branch and has a price for the inactive unit XX and another at
        // level N2, which show whether a save touches what the form does not display. LV has
        // neither branches nor prices.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM GN_LISTA_PRECIO_DET; DELETE FROM GN_LISTA_PRECIO_SUCURSAL; DELETE FROM GN_LISTA_PRECIO_ENC;"
            "UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N';"
            "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, VALOR_O_MARGEN) VALUES "
            "('E01', 'L1', 'Base', DATE '2026-01-01', 'V'), ('E01', 'LV', 'Vacía', DATE '2026-01-01', 'V');"
            "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('E01', 'L1', 'S1'), ('E01', 'L1', 'S2');"
            "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
            "CODIGO_NIVEL_PRECIO, PRECIO_VENTA) VALUES ('E01', 'L1', 'GTQ', 'P1', 'UN', 'N1', 10.5), "
            "('E01', 'L1', 'GTQ', 'P1', 'CJ', 'N1', 117), ('E01', 'L1', 'GTQ', 'P1', 'XX', 'N1', 30), "
            "('E01', 'L1', 'GTQ', 'P1', 'UN', 'N2', 9);"));
    }
    QTabWidget* Pestanas() { return Campo<QTabWidget>("PRECIO"); }
    Grid* Rejilla() { return Campo<Grid>("VPRECIO"); }
    QComboBox* Lista(const char* nombre) { return Campo<QComboBox>(nombre); }
    QString Modo() { return forma->Mantenimiento->title(); }
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    void Muestra(const char* codigo)
    {
        Selecciona_Item(forma->Registros, QLatin1String(codigo), 0, false, QString());
        // The click handler is called directly with the selected row, so the list is shown without
        // simulating the mouse.
        forma->Registros_ItemClick(forma->Registros->Seleccionado());
    }
    static void Elige(QComboBox* combo, const char* codigo)
    {
        // Items read "code: description", so the part before the first colon is compared: "USD:
        // Dólar" matches "USD". A code that is not in the list changes nothing and raises no error
        // here.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).section(QLatin1Char(':'), 0, 0) == QLatin1String(codigo)) {
                combo->setCurrentIndex(i);
                // Qt emits activated only for a choice made by the user, not for setCurrentIndex,
                // so it is emitted by hand for the slots that listen to it.
                Q_EMIT combo->activated(i);
            }
    }
    QStringList Marcadas()
    {
        QStringList r;
        auto* lista = Campo<ListaRegistros>("SUCURSAL");
        // Rows count from 1. Only branches offered by the form can appear: for L1 the result is
        // S1, although S2 is linked to it too.
        for (int i = 1; i <= lista->Total_Filas(); ++i)
            if (lista->Item(i)->checkState(0) == Qt::Checked) r << lista->Item(i)->text(0);
        return r;
    }
    // P1 at level N1 on the tab "Precios", in modify mode.
    void Producto_Nivel()
    {
        // A list must already be shown with Muestra(), since this modifies the current one. The
        // grid is read right after this returns, with no Acepta() in between.
        Alt('M');
        Pestanas()->setCurrentIndex(selPRECIO::Precios);
        Elige(Lista("CODIGO_NIVEL_PRECIO"), "N1");
        Campo<QLineEdit>("CODIGO_PRODUCTO")->setText(QStringLiteral("P1"));
    }
    QString Lineas(const char* condicion = "true")
    {
        // Builds one line of text such as "GTQ/CJ/N1=117.00000 GTQ/UN/N1=10.50000". The fixed
        // order makes it comparable as a whole, so a missing or extra price fails too. The
        // condition goes into the WHERE as written; by default it takes every row.
        return bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MONEDA) || '/' || rtrim(CODIGO_UM) || '/' || "
                                        "rtrim(CODIGO_NIVEL_PRECIO) || '=' || PRECIO_VENTA, ' ' ORDER BY CODIGO_MONEDA, CODIGO_UM, "
                                        "CODIGO_NIVEL_PRECIO) FROM GN_LISTA_PRECIO_DET WHERE %1")
                             .arg(QLatin1String(condicion)));
    }
};

TEST_F(Precios, NuevaListaConSusSucursalesQuedaEnModificacion)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Listas de precio (selPRECIO)"));
    Comprueba_Detalle_Cabe({Pestanas(), Campo<ListaRegistros>("SUCURSAL")});
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // Prices are stored under the list's code, so their tab stays disabled until the new list has
    // been saved.
    EXPECT_FALSE(Pestanas()->isTabEnabled(selPRECIO::Precios));
    EXPECT_EQ(Lista("ESTADO_LISTA")->currentText(), QStringLiteral("A: Activa"));
    // Only active branches are offered.
    auto* sucursales = Campo<ListaRegistros>("SUCURSAL");
    ASSERT_EQ(sucursales->Total_Filas(), 2);
    // Typed key by key in lower case; the list is saved as LN, as the queries below expect.
    QTest::keyClicks(Campo<QLineEdit>("CODIGO_LISTA"), QStringLiteral("ln"));
    Campo<QLineEdit>("DESCRIPCION_LISTA")->setText(QStringLiteral("Nueva"));
    Elige(Lista("VALOR_O_MARGEN"), "M");
    sucursales->Item(2)->setCheckState(0, Qt::Checked);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // concat_ws skips nulls, so a column left empty shortens the text and fails the comparison.
    // The tax flag S, the state A and today's date were not entered by the test: they come from
    // the defaults of a new list.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', DESCRIPCION_LISTA, IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA, "
                                       "FECHA_INI = CURRENT_DATE) FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'LN'")),
              QStringLiteral("Nueva|S|M|A|t"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ' ') FROM GN_LISTA_PRECIO_SUCURSAL WHERE "
                                       "CODIGO_LISTA = 'LN'")),
              QStringLiteral("S3"));
    // On the saved list, ready for its prices.
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Campo<QLineEdit>("CODIGO_LISTA")->text().trimmed(), QStringLiteral("LN"));
    EXPECT_TRUE(Pestanas()->isTabEnabled(selPRECIO::Precios));
    // Whether the list holds values or margins can no longer be changed once it is saved.
    EXPECT_FALSE(Lista("VALOR_O_MARGEN")->isEnabled());
    // Margins: no rate to type.
    EXPECT_FALSE(Campo<QLineEdit>("TASA")->isVisibleTo(forma));
}

TEST_F(Precios, PreciosDeUnProductoYUnaMonedaNuevaDesdeLaBase)
{
    Abre();
    Muestra("L1");
    EXPECT_EQ(Marcadas(), QStringList{QStringLiteral("S1")});
    Producto_Nivel();
    EXPECT_EQ(Campo<QLabel>("desPRODUCTO")->text(), QStringLiteral("Arroz"));
    // Cells are addressed as column, row. Column 1 holds the units and the currencies start at 2;
    // row 0 is the heading, so here (2, 1) is the box in quetzales, (2, 2) the unit and (2, 3) the
    // delete box.
    Grid* grid = Rejilla();
    // The active units, the delete row, and one column per currency with lines.
    EXPECT_EQ(Textos_Columna(grid, 1),
              (QStringList{QStringLiteral("CJ: Caja (12)"), QStringLiteral("UN: Unidad (1)"), QStringLiteral("** Eliminar **")}));
    ASSERT_EQ(grid->MaxCols(), 2);
    EXPECT_EQ(grid->Celda_Texto(2, 0), QStringLiteral("GTQ: Quetzal"));
    // Compared as numbers, so the check does not depend on how many decimals the cell shows.
    EXPECT_EQ(grid->Celda_Texto(2, 1).toDouble(), 117);
    EXPECT_EQ(grid->Celda_Texto(2, 2).toDouble(), 10.5);

    Elige(Lista("CODIGO_MONEDA"), "USD");
    // The rate is proposed from the currency's row in GN_MONEDA and stays editable.
    EXPECT_EQ(Campo<QLineEdit>("TASA")->text(), QStringLiteral("7.8000000"));
    EXPECT_TRUE(Campo<QLineEdit>("TASA")->isEnabled());
    Campo<QPushButton>("cmdNewCol")->click();
    ASSERT_EQ(grid->MaxCols(), 3);
    EXPECT_EQ(grid->Celda_Texto(3, 0), QStringLiteral("USD: Dólar"));
    // Base price divided by the rate: 117 / 7.8 = 15.00, and 10.5 / 7.8 = 1.346..., shown as 1.35.
    EXPECT_EQ(grid->Celda_Texto(3, 1), QStringLiteral("15.00"));
    EXPECT_EQ(grid->Celda_Texto(3, 2), QStringLiteral("1.35"));
    // The same currency again is refused.
    Campo<QPushButton>("cmdNewCol")->click();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La moneda que desea agregar ya existe, cambie los valores relacionados o eliminelo")});
    EXPECT_EQ(grid->MaxCols(), 3);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The rounded price of the cell is what gets stored: 1.35000, not 1.34615. XX has no row in
    // the grid, so it keeps its 30 in quetzales and gets no price in dollars.
    EXPECT_EQ(Lineas("CODIGO_NIVEL_PRECIO = 'N1'"),
              QStringLiteral("GTQ/CJ/N1=117.00000 GTQ/UN/N1=10.50000 GTQ/XX/N1=30.00000 USD/CJ/N1=15.00000 USD/UN/N1=1.35000"));
    // The inactive branch keeps its link; the level not shown keeps its price.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL), ' ' ORDER BY CODIGO_SUCURSAL) FROM "
                                       "GN_LISTA_PRECIO_SUCURSAL")),
              QStringLiteral("S1 S2"));
    EXPECT_EQ(Lineas("CODIGO_NIVEL_PRECIO = 'N2'"), QStringLiteral("GTQ/UN/N2=9.00000"));
    // The product and level stay when another list is shown.
    forma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    Muestra("LV");
    EXPECT_EQ(Campo<QLineEdit>("CODIGO_PRODUCTO")->text(), QStringLiteral("P1"));
    // LV has no prices, so only the column of units is left.
    EXPECT_EQ(Rejilla()->MaxCols(), 1);
}

TEST_F(Precios, CasillaEliminarQuitaLaMonedaYUnaTasaCeroSeRechaza)
{
    Abre();
    Muestra("L1");
    Producto_Nivel();
    Grid* grid = Rejilla();
    // Converting needs a rate above zero.
    Elige(Lista("CODIGO_MONEDA"), "USD");
    // The rate is the divisor of the conversion, so zero is refused and the grid keeps its two
    // columns.
    Campo<QLineEdit>("TASA")->setText(QStringLiteral("0"));
    Campo<QPushButton>("cmdNewCol")->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral(
                                          "La tasa de cambio de la moneda USD debe ser mayor a cero para convertir los precios de la moneda base")});
    EXPECT_EQ(grid->MaxCols(), 2);

    // A right click ticks the delete box; a second one leaves it ticked.
    for (int vez = 0; vez < 2; ++vez) Q_EMIT grid->Click_Derecho(2, 3, QPoint());
    EXPECT_EQ(grid->Valor_Casilla(2, 3), 1);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Every unit's line of that currency, product and level goes, shown or not.
    EXPECT_EQ(Lineas(), QStringLiteral("GTQ/UN/N2=9.00000"));
}

// With 'N' an emptied cell is saved as zero; with 'S' the stored price stays. The 117 proves it is
// kept and not worked out from the unit, which would give 12 x 10.5 = 126.
TEST_F(Precios, CeldaVaciaSegunLaBaseDePrecios)
{
    struct Caso {
        const char* por_cantidad;
        const char* esperado;
    };
    for (const Caso& caso : {Caso{"N", "GTQ/CJ/N1=0.00000 GTQ/UN/N1=10.50000"}, Caso{"S", "GTQ/CJ/N1=117.00000 GTQ/UN/N1=10.50000"}}) {
        SCOPED_TRACE(caso.por_cantidad);
        // Called again so that each case starts from the same prices. It sets the parameter back
        // to 'N', so the UPDATE has to come after it, and before the form opens.
        SetUp();
        bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = '%1'").arg(QLatin1String(caso.por_cantidad)));
        Abre();
        Muestra("L1");
        Producto_Nivel();
        Rejilla()->Asigna_Texto(2, 1, QString());
        Acepta();
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        // XX is left out because it has no cell in the grid; its price of 30 plays no part in
        // either case.
        EXPECT_EQ(Lineas("CODIGO_NIVEL_PRECIO = 'N1' AND CODIGO_UM <> 'XX'"), QString::fromLatin1(caso.esperado));
        // The form is closed before the next round opens another one on the rebuilt rows.
        forma->close();
        QApplication::processEvents();
    }
}

TEST_F(Precios, EliminarLlevaSucursalesYLineasYListadoImprime)
{
    // Where the report definitions are read from, below the folder named by KVL_RAIZ; it has to be
    // set before anything is printed.
    Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    Abre();
    Muestra("LV");
    Alt('D');
    // An empty list only gives the message. No answer for a dialog has been prepared yet, so the
    // report window is not expected here.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que no hay valores ingresados para la lista de precio seleccionada")});
    QStringList lineas;
    // Prepared before Alt+D, since the function runs while the report's dialog is open: it copies
    // the text and closes the dialog.
    dialogos.Guion([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Listado de precios"));
        lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
        d.reject();
    });
    Muestra("L1");
    Alt('D');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Also fails if the dialog never opened, and protects the constFirst() below, which needs at
    // least one element.
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.constFirst().startsWith(QStringLiteral("LISTADO DE PRECIOS")));
    EXPECT_TRUE(lineas.filter(QStringLiteral("Base")).size() >= 1);
    EXPECT_EQ(lineas.filter(QRegularExpression(QStringLiteral("^  CJ +Caja +N1 +GTQ +117.00$"))).size(), 1)
        << lineas.join(QLatin1Char('\n')).toStdString();

    // L1 is still the list shown, so it is the one deleted once Aceptar confirms.
    Alt('E');
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // Headers are counted for L1 only because LV must survive. The other two tables held rows of
    // L1 alone, so they are counted whole and must be empty.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', (SELECT count(*) FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'L1'), "
                                       "(SELECT count(*) FROM GN_LISTA_PRECIO_SUCURSAL), (SELECT count(*) FROM GN_LISTA_PRECIO_DET))")),
              QStringLiteral("0|0|0"));
}

TEST_F(Precios, SinMonedaBaseLaFormaSeCierra)
{
    ventana.empresa = QStringLiteral("E02");
    forma = new selPRECIO;
    // The form may be destroyed while the events run, leaving forma dangling; the QPointer becomes
    // null instead, so only it is used from here on.
    QPointer<selPRECIO> abierta(forma);
    forma->show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha realizado, "
                                         "DEFINALA EN GENERALES --> PARAMETROS")});
    // Either outcome will do: already destroyed, or closed with its deletion still pending.
    EXPECT_TRUE(abierta.isNull() || !abierta->isVisible());
}

}  // namespace
