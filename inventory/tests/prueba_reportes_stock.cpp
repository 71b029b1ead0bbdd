// The stock report dialogs: their ranges, the product check, what each sends to the database and
// the report engine, and the costs a login without the cost right never sees.
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "inventory/repKARDEX.h"
#include "inventory/repPRECIO_SUCURSAL.h"
#include "inventory/repVALOR_INV.h"
#include "tests/support/PruebaReporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

class ReportesStock : public PruebaReporte {
protected:
    static void SetUpTestSuite()
    {
        PruebaReporte::SetUpTestSuite();
        // Parent rows come before the rows that name them. P1 lies in family F1 and P2 in F2, so a
        // family filter can part them. The one movement brings 8 units costing 36 and 5 costing
        // 60, the source of the figures checked below. %1 becomes the connected database user,
        // which ties the cost right to this login.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS) VALUES ('%1', 'P', 'R', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E01', 'TP', 'Tipo');"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) "
            "VALUES ('E01', 'NO', 'Sin subcódigo');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E01', 'M1', 'Marca');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'F1', 'Ferretería'), "
            "('E01', 'F2', 'Pintura');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA) "
            "VALUES ('E01', 'F1', 'S1', 'Sub'), ('E01', 'F2', 'S1', 'Sub');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
            "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) VALUES "
            "('E01', 'P1', 'Tornillo', 'TP', 'NO', 'F1', 'S1', 'M1'), ('E01', 'P2', 'Brocha', 'TP', 'NO', 'F2', 'S1', 'M1');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E01', 'B1', 'Central'), "
            "('E01', 'B2', 'Tienda');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, "
            "TIPO_MOVIMIENTO) VALUES ('E01', 'EN', 'Entrada por compra', 'E');"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E01', 'B1', 'EN', 1, CURRENT_DATE, 'A');"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, "
            "CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST, COSTO_TOTAL_MOV) VALUES "
            "('E01', 'B1', 'EN', 1, 'U1', 'P1', 'UN', 8, 8, 36), ('E01', 'B1', 'EN', 1, 'U1', 'P2', 'UN', 5, 5, 60);")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        // The titles given to Prepara must keep their double spaces, since they are the strings
        // the tests expect from windowTitle().
        PruebaBD::SetUp();
        Prepara({"Kardex por bodega y  producto  (repKARDEX)", "Valor de inventario  (repVALOR_INV)"});
    }
    // Alt+R prints; the preview's text lines are kept.
    QStringList Imprime(QWidget* forma)
    {
        QStringList lineas;
        // The script is set before the key press because the preview runs inside it: lineas is
        // captured by reference and must be filled before this function returns. The text is read
        // before reject() closes the preview. If no dialog opens, the list stays empty.
        dialogos.Guion([&lineas](QDialog& d) {
            lineas = Forma_Principal->CReport()->Texto().split(QLatin1Char('\n'));
            d.reject();
        });
        QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
        return lineas;
    }
    static QString Linea(const QStringList& lineas, const QString& contiene)
    {
        // The first matching line wins. simplified() turns column padding into single spaces, so
        // expected lines need one space between figures; no match gives an empty string.
        for (const QString& l : lineas)
            if (l.contains(contiene)) return l.simplified();
        return {};
    }
};

TEST_F(ReportesStock, ElKardexImprimeLoDeLaEmpresaYOcultaElCostoSinElDerecho)
{
    auto* forma = Abre<repKARDEX>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Kardex por bodega y  producto  (repKARDEX)"));
    // Codes are padded to five characters before the colon. The entry for using no warehouse has a
    // blank code and comes last, which makes it index 2 here.
    EXPECT_EQ(Entradas(forma->BODEGA.I),
              (QStringList{QStringLiteral("B1   : Central"), QStringLiteral("B2   : Tienda"), QStringLiteral("     : No utilizar bodegas")}));
    EXPECT_EQ(forma->BODEGA.I->currentIndex(), -1);
    EXPECT_EQ(forma->FECHAI->date().day(), 1);
    EXPECT_EQ(forma->FECHAF->date(), QDate::currentDate());
    EXPECT_TRUE(forma->MOVS->isChecked());
    EXPECT_TRUE(forma->SERV->isChecked());

    // "No utilizar" on one side is chosen on both; a first choice fills the empty side.
    forma->BODEGA.F->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it to run the form's pairing of the two boxes.
    Q_EMIT forma->BODEGA.F->activated(2);
    EXPECT_EQ(forma->BODEGA.I->currentIndex(), 2);
    forma->BODEGA.I->setCurrentIndex(0);
    Q_EMIT forma->BODEGA.I->activated(0);
    EXPECT_EQ(forma->BODEGA.F->currentIndex(), 0);

    // One product bound only: the message, the focus on the other box, nothing printed.
    QTest::keyClicks(forma->PRODUCTOI, QStringLiteral("p1"));
    EXPECT_EQ(forma->PRODUCTOI->text(), QStringLiteral("P1"));
    EXPECT_EQ(forma->desPRODUCTOI->text(), QStringLiteral("Tornillo"));
    QTest::keyClick(forma->PRODUCTOI, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Si desea filtrar el producto, debe ingresar el producto ambos (inicial y final)")});
    EXPECT_TRUE(forma->PRODUCTOF->hasFocus());
    // With both bounds at P1 the range is complete and holds one product, so Brocha, product P2,
    // must be missing from the print.
    forma->PRODUCTOF->setText(QStringLiteral("P1"));

    QStringList lineas = Imprime(forma);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The line ends with three quantities and then three costs, from the movement of 8 units at a
    // total of 36. Comparing the end leaves the earlier columns free.
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Entrada por compra")).endsWith(QStringLiteral("8.00 0.00 8.00 36.00 0.00 36.00")))
        << Linea(lineas, QStringLiteral("Entrada por compra")).toStdString();
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Brocha")).isEmpty());

    // The right is withdrawn while the dialog stays open, so the next print has to read it again.
    // The line must then stop after the quantities.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0"));
    lineas = Imprime(forma);
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Entrada por compra")).endsWith(QStringLiteral("8.00 0.00 8.00")))
        << Linea(lineas, QStringLiteral("Entrada por compra")).toStdString();
    EXPECT_TRUE(Linea(lineas, QStringLiteral("36.00")).isEmpty());
    // Two prints have run by now, yet the work table holds a single PROCESO_ID, so their rows do
    // not pile up under separate ids.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(DISTINCT PROCESO_ID) FROM RPT_IN_KARDEX")), QStringLiteral("1"));

    // Another company: its (no) warehouses, and the product boxes emptied.
    ventana.empresa = QStringLiteral("E02");
    // Refresh_data() makes the open dialog take up the new company. A count of 0 shows that even
    // the no-warehouse entry is left out when there are no warehouses.
    forma->Refresh_data();
    EXPECT_EQ(forma->BODEGA.I->count(), 0);
    EXPECT_TRUE(forma->PRODUCTOI->text().isEmpty());
}

// Each date says in which order it is typed, by the names the forms give their hints, and the
// product bounds carry the pictures that open their list.
TEST_F(ReportesStock, LasFechasMuestranSuFormatoYLosProductosSuLista)
{
    const QString formato = QStringLiteral("(") + Formato_Fecha.toUpper() + QStringLiteral(")");
    // Several labels share one object name, so findChildren() returns them together and the
    // accessible name tells them apart. Sorting frees the result from the order in which the form
    // created them.
    auto pistas = [](QWidget* forma, const char* nombre) {
        QStringList r;
        for (QLabel* l : forma->findChildren<QLabel*>(QString::fromLatin1(nombre))) r << l->accessibleName() + QLatin1Char('=') + l->text();
        r.sort();
        return r;
    };
    auto* kardex = Abre<repKARDEX>();
    // The index in the name is checked too, and it is not a running count: the inventory value has
    // just hint 1 and the branch prices just hint 0.
    EXPECT_EQ(pistas(kardex, "MASK"), (QStringList{QStringLiteral("MASK(0)=") + formato, QStringLiteral("MASK(1)=") + formato}));
    EXPECT_EQ(pistas(Abre<repVALOR_INV>(), "MASK"), QStringList{QStringLiteral("MASK(1)=") + formato});
    EXPECT_EQ(pistas(Abre<repPRECIO_SUCURSAL>(), "MASK"), QStringList{QStringLiteral("MASK(0)=") + formato});
    const QStringList listas = pistas(kardex, "CONLIS");
    EXPECT_EQ(listas, (QStringList{QStringLiteral("CONLIS(0)="), QStringLiteral("CONLIS(1)=")}));
    for (QLabel* l : kardex->findChildren<QLabel*>(QStringLiteral("CONLIS")))
        EXPECT_EQ(l->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
}

TEST_F(ReportesStock, ElValorDeInventarioFiltraLasFamilias)
{
    auto* forma = Abre<repVALOR_INV>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Valor de inventario  (repVALOR_INV)"));
    QStringList lineas = Imprime(forma);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The middle figure is the unit cost: 36 / 8 = 4.5000 for P1 and 60 / 5 = 12.0000 for P2.
    EXPECT_EQ(Linea(lineas, QStringLiteral("Tornillo")), QStringLiteral("P1 Tornillo 8.00 4.5000 36.00"));
    EXPECT_EQ(Linea(lineas, QStringLiteral("Brocha")), QStringLiteral("P2 Brocha 5.00 12.0000 60.00"));
    // Index 1 is F2, and choosing it on the initial side must fill the empty final side. The range
    // F2 to F2 drops Tornillo, so the total is 60 and not 96.
    forma->FAMILIA.I->setCurrentIndex(1);
    Q_EMIT forma->FAMILIA.I->activated(1);
    lineas = Imprime(forma);
    EXPECT_TRUE(Linea(lineas, QStringLiteral("Tornillo")).isEmpty());
    EXPECT_EQ(Linea(lineas, QStringLiteral("Total del inventario")), QStringLiteral("Total del inventario 60.00"));
    // The box keeps its state for the next opening.
    forma->MOVS->setChecked(false);
    forma->close();
    forma = Abre<repVALOR_INV>();
    EXPECT_FALSE(forma->MOVS->isChecked());
}

TEST_F(ReportesStock, LosPreciosPorSucursalArmanLaSeleccion)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S01', 'Centro') "
        "ON CONFLICT DO NOTHING"));
    auto* forma = Abre<repPRECIO_SUCURSAL>();
    EXPECT_FALSE(forma->FECHA->isEnabled());
    // No price list: the report says it has nothing to show.
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // Seleccion is filled even though nothing is printed, so it can be checked without price
    // lists. With no range chosen, the company condition stands alone.
    EXPECT_EQ(forma->Seleccion, QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E01'"));

    forma->SUCURSAL.I->setCurrentIndex(0);
    // The branch is chosen on the initial side and the family, further down, on the final side.
    // The form completes the other side, so the filter runs from S01 to S01 and from F2 to F2.
    Q_EMIT forma->SUCURSAL.I->activated(0);
    forma->PRODUCTOI->setText(QStringLiteral("P1"));
    forma->PRODUCTOF->setText(QStringLiteral("P2"));
    forma->FAMILIA.F->setCurrentIndex(1);
    Q_EMIT forma->FAMILIA.F->activated(1);
    forma->FILTRO->setChecked(true);
    EXPECT_TRUE(forma->FECHA->isEnabled());
    forma->FECHA->setDate(QDate(2026, 6, 1));
    // No price list: the report says it has nothing to show.
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // The whole string is compared, so the order counts: branch, product, family, date, company. A
    // range gives a >= and a <= condition, the date just a lower bound, with month and day
    // unpadded.
    EXPECT_EQ(forma->Seleccion,
              QStringLiteral("{GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL} >= 'S01' And {GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL} <= 'S01' "
                             "And {GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} >= 'P1' And {GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} <= 'P2' "
                             "And {IN_PRODUCTO.CODIGO_FAMILIA} >= 'F2' And {IN_PRODUCTO.CODIGO_FAMILIA} <= 'F2' "
                             "And {GN_LISTA_PRECIO_ENC.FECHA_INI} >= DateTime (2026,6,1,00,00,00) "
                             "And {GN_EMPRESA.CODIGO_EMPRESA} = 'E01'"));
}

}  // namespace
