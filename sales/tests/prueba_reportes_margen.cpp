// KVL_FA's profit margin, register discrepancy and payment-form breakdown dialogs: what each
// shows when it opens, the formulas and selection it hands the report engine, the rows it prints
// from real postings, the costs a user without the cost right never sees, and a date the calendar
// lacks refused before anything prints.
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Entradas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "sales/Opciones_FA.h"
#include "sales/frmMenu.h"
#include "sales/pcrDESCUADRES.h"
#include "sales/pcrDESGLOSE.h"
#include "sales/pcrMARGEN_UTILIDAD.h"
#include "tests/support/DatosFacturacion.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/PruebaReporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

using KVL_FA::frmMenu_FA;

namespace {

// What one report run handed the engine and showed.
struct Corrida {
    QString titulo;
    QStringList formulas;
    QString seleccion;
    QString texto;
};

class ReportesMargenVentas : public PruebaReporte {
protected:
    static void SetUpTestSuite()
    {
        PruebaReporte::SetUpTestSuite();
        bd->Ejecuta(Datos_Margen_E01(bd->Usuario()) + QStringLiteral(
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E01', 'S2', 'Norte');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E01', 'FB', 'Pantalones');"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2');"));
        preparada_ = false;
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        if (!preparada_) {
            preparada_ = true;
            for (const QString& sql : Ventas_Margen_E01())
                ASSERT_TRUE(Ejecuta_SQL(sql)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        }
        Prepara({"Márgenes de utilidad  (pcrMARGEN_UTILIDAD)", "Descuadres en registro de ventas  (pcrDESCUADRES)",
                 "Desglose de formas de pago  (pcrDESGLOSE)"});
        ventana.sucursal = QStringLiteral("S1");
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    }
    // The next report preview: what the engine was given and what it laid out.
    void Espera_Reporte(QList<Corrida>& corridas)
    {
        dialogos.Guion([&corridas](QDialog& d) {
            ControlReporte* c = Forma_Principal->CReport();
            corridas << Corrida{c->WindowTitle, c->Formulas, c->SelectionFormula, c->Texto()};
            d.reject();
        });
    }
    // Alt+R prints; the runs of the reports that showed rows.
    QList<Corrida> Imprime(QWidget* forma, int previas = 1)
    {
        QList<Corrida> corridas;
        for (int i = 0; i < previas; ++i) Espera_Reporte(corridas);
        QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
        return corridas;
    }
    // Types a day the calendar lacks (February 31st) into a date box.
    static void Fecha_Imposible(CajaFecha* fecha)
    {
        fecha->setDate(QDate(2026, 1, 31));
        fecha->setFocus();
        fecha->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(fecha, QStringLiteral("02"));
        ASSERT_EQ(fecha->text(), QStringLiteral("31/02/2026"));
    }
    static inline bool preparada_ = false;
};

TEST_F(ReportesMargenVentas, ElMargenAbreSinRangosYDelPrimeroDelMesAHoy)
{
    auto* forma = Abre<pcrMARGEN_UTILIDAD>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Márgenes de utilidad  (pcrMARGEN_UTILIDAD)"));
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA.I), (QStringList{QStringLiteral("S1   : Central"), QStringLiteral("S2   : Norte"),
                                                            QStringLiteral("     : No utilizar sucursales")}));
    EXPECT_EQ(Entradas(forma->CODIGO_TIENDA.F), Entradas(forma->CODIGO_TIENDA.I));
    EXPECT_EQ(Entradas(forma->FAMILIA.F), (QStringList{QStringLiteral("FA   : Familia"), QStringLiteral("FB   : Pantalones"),
                                                      QStringLiteral("     : No utilizar familias")}));
    for (QComboBox* c : {forma->CODIGO_TIENDA.I, forma->CODIGO_TIENDA.F, forma->FAMILIA.I, forma->FAMILIA.F}) EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(forma->CODIGO_TIENDA.I->objectName(), QStringLiteral("CODIGO_TIENDA"));
    EXPECT_EQ(forma->CODIGO_TIENDA.F->objectName(), QStringLiteral("CODIGO_TIENDA_F"));
    const QDate hoy = QDate::fromString(bd->Valor(QStringLiteral("SELECT CURRENT_DATE")), Qt::ISODate);
    EXPECT_EQ(forma->FECHAI->date(), QDate(hoy.year(), hoy.month(), 1));
    EXPECT_EQ(forma->FECHAF->date(), hoy);
    EXPECT_TRUE(forma->PRODUCTOI->text().isEmpty());
    QStringList pistas;
    for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("MASK"))) pistas << l->accessibleName() + QLatin1Char('=') + l->text();
    EXPECT_EQ(pistas, QStringList{QStringLiteral("MASK(0)=(DD/MM/YYYY)")});

    // Printed at once: the company and the dates only, no branch range; this month has no sales.
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: MARGEN DE UTILIDADES")});
    const ControlReporte* control = Forma_Principal->CReport();
    EXPECT_EQ(control->WindowTitle, QStringLiteral("Margen de utilidades"));
    EXPECT_EQ(control->Formulas.mid(0, 5),
              (QStringList{QStringLiteral("FINI=Date(%1,%2,1)").arg(hoy.year()).arg(hoy.month()),
                           QStringLiteral("FFIN=Date(%1,%2,%3)").arg(hoy.year()).arg(hoy.month()).arg(hoy.day()),
                           QStringLiteral("SUPRIME_COSTO=False"), QStringLiteral("SUC_INI=''"), QStringLiteral("SUC_FIN=''")}));
    EXPECT_EQ(control->SelectionFormula,
              QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = 'E01' And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= Date(%1,%2,1) "
                             "And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= Date(%1,%2,%3)")
                  .arg(hoy.year())
                  .arg(hoy.month())
                  .arg(hoy.day()));
}

// The ranges chosen narrow the rows; one product bound alone is no range and no message.
TEST_F(ReportesMargenVentas, ElMargenFiltraSucursalesProductosFamiliasYFechas)
{
    auto* forma = Abre<pcrMARGEN_UTILIDAD>();
    forma->FECHAI->setDate(QDate(2026, 3, 1));
    forma->FECHAF->setDate(QDate(2026, 3, 31));
    // A first branch fills the other end; then the other end alone changes.
    Elige(forma->CODIGO_TIENDA.I, 0);
    EXPECT_EQ(forma->CODIGO_TIENDA.F->currentIndex(), 0);
    Elige(forma->CODIGO_TIENDA.F, 1);
    EXPECT_EQ(forma->CODIGO_TIENDA.I->currentIndex(), 0);
    QTest::keyClicks(forma->PRODUCTOI, QStringLiteral("p1"));
    EXPECT_EQ(forma->desPRODUCTOI->text(), QStringLiteral("Camisa"));
    QList<Corrida> corridas = Imprime(forma);
    ASSERT_EQ(corridas.size(), 1);
    EXPECT_EQ(corridas[0].formulas.mid(3, 2), (QStringList{QStringLiteral("SUC_INI='S1   : Central'"), QStringLiteral("SUC_FIN='S2   : Norte'")}));
    EXPECT_EQ(forma->Seleccion, QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = 'E01' "
                                               "And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= 'S1' And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= 'S2' "
                                               "And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= Date(2026,3,1) "
                                               "And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= Date(2026,3,31)"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("P1 ")), QStringLiteral("P1 Camisa 15.00 1,194.83 600.00 594.83 49.78"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("PX ")), QStringLiteral("PX Libro 2.00 95.00 0.00 95.00 100.00"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("Período:")),
              QStringLiteral("Período: 01/03/2026 al 31/03/2026 Sucursales: S1 : Central a S2 : Norte"));

    // Both products and a family: PX leaves; the days up to the 5th only.
    forma->PRODUCTOF->setText(QStringLiteral("P1"));
    Elige(forma->FAMILIA.I, 0);
    EXPECT_EQ(forma->FAMILIA.F->currentIndex(), 0);
    forma->FECHAF->setDate(QDate(2026, 3, 5));
    corridas = Imprime(forma);
    ASSERT_EQ(corridas.size(), 1);
    EXPECT_EQ(corridas[0].seleccion, QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = 'E01' "
                                                    "And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= 'S1' And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= 'S2' "
                                                    "And {IN_PRODUCTO.CODIGO_PRODUCTO} >='P1' And {IN_PRODUCTO.CODIGO_PRODUCTO} <='P1' "
                                                    "And {IN_PRODUCTO.CODIGO_FAMILIA} >='FA' And {IN_PRODUCTO.CODIGO_FAMILIA} <='FA' "
                                                    "And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= Date(2026,3,1) "
                                                    "And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= Date(2026,3,5)"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("P1 ")), QStringLiteral("P1 Camisa 15.00 1,197.00 600.00 597.00 49.87"));
    EXPECT_TRUE(Linea_Texto(corridas[0].texto, QStringLiteral("PX ")).isEmpty());

    // "No utilizar" at either end sets both and drops the branch range.
    Elige(forma->CODIGO_TIENDA.F, 2);
    EXPECT_EQ(forma->CODIGO_TIENDA.I->currentIndex(), 2);
    // A family with no sales: the report says so.
    Elige(forma->FAMILIA.F, 1);
    Elige(forma->FAMILIA.I, 1);
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: MARGEN DE UTILIDADES")});
    EXPECT_FALSE(forma->Seleccion.contains(QStringLiteral("CODIGO_SUCURSAL")));
}

// Without the cost right (or without a user row) the template is told to hide costs and margins.
TEST_F(ReportesMargenVentas, SinElDerechoDeCostoNoSeVenCostosNiMargenes)
{
    auto* forma = Abre<pcrMARGEN_UTILIDAD>();
    forma->FECHAI->setDate(QDate(2026, 3, 1));
    forma->FECHAF->setDate(QDate(2026, 3, 31));
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = 0"));
    QList<Corrida> corridas = Imprime(forma);
    ASSERT_EQ(corridas.size(), 1);
    EXPECT_EQ(corridas[0].formulas.value(2), QStringLiteral("SUPRIME_COSTO=True"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("P1 ")), QStringLiteral("P1 Camisa 15.00 1,194.83"));
    EXPECT_FALSE(corridas[0].texto.contains(QStringLiteral("600.00")));
    // A login without a user row has no right either.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET USUARIO = 'otro_usuario', PERMITE_COS = 1"));
    corridas = Imprime(forma);
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET USUARIO = '%1', PERMITE_COS = 0").arg(bd->Usuario()));
    ASSERT_EQ(corridas.size(), 1);
    EXPECT_EQ(corridas[0].formulas.value(2), QStringLiteral("SUPRIME_COSTO=True"));
    // And it prints to a PDF file with its rows.
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("margen.pdf"));
    Vista_Previa_PDF(dialogos, pdf);
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// A change of company reloads the lists and dates and empties the products; a day the calendar
// lacks is refused before anything prints.
TEST_F(ReportesMargenVentas, OtraEmpresaRecargaYUnaFechaImposibleNoImprime)
{
    auto* forma = Abre<pcrMARGEN_UTILIDAD>();
    forma->PRODUCTOI->setText(QStringLiteral("P1"));
    ventana.empresa = QStringLiteral("E02");
    QMetaObject::invokeMethod(forma, "Refresh_data");
    EXPECT_EQ(forma->CODIGO_TIENDA.I->count(), 0);
    EXPECT_EQ(forma->FAMILIA.I->count(), 0);
    EXPECT_TRUE(forma->PRODUCTOI->text().isEmpty());
    EXPECT_TRUE(forma->desPRODUCTOI->text().isEmpty());
    ventana.empresa = QStringLiteral("E01");
    // A product that does not exist has no description, and still bounds the range.
    forma->PRODUCTOI->setText(QStringLiteral("ZZ"));
    forma->PRODUCTOF->setText(QStringLiteral("ZZ"));
    EXPECT_TRUE(forma->desPRODUCTOI->text().isEmpty());
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: MARGEN DE UTILIDADES")});
    EXPECT_TRUE(forma->Seleccion.contains(QStringLiteral("And {IN_PRODUCTO.CODIGO_PRODUCTO} >='ZZ' And {IN_PRODUCTO.CODIGO_PRODUCTO} <='ZZ'")));
    forma->Seleccion.clear();
    Fecha_Imposible(forma->FECHAF);
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2026")});
    EXPECT_TRUE(forma->Seleccion.isEmpty());
    EXPECT_TRUE(forma->FECHAF->hasFocus());
}

TEST_F(ReportesMargenVentas, ElDesglosePreparaSusFilasEImprimeAmbosReportes)
{
    auto* forma = Abre<pcrDESGLOSE>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Desglose de formas de pago  (pcrDESGLOSE)"));
    EXPECT_EQ(Entradas(forma->MONEDA), (QStringList{QStringLiteral("GTQ  : Quetzal"), QStringLiteral("USD  : Dólar")}));
    EXPECT_EQ(forma->MONEDA->currentText(), QStringLiteral("GTQ  : Quetzal"));
    const QDate hoy = QDate::fromString(bd->Valor(QStringLiteral("SELECT CURRENT_DATE")), Qt::ISODate);
    EXPECT_EQ(forma->FEC_INI->date(), hoy);
    EXPECT_EQ(forma->FEC_FIN->date(), hoy);
    EXPECT_TRUE(forma->TCREDITO->isChecked());
    EXPECT_EQ(forma->TCREDITO->text(), QStringLiteral("Imprime tarjetas de crédito"));

    forma->FEC_INI->setDate(QDate(2026, 3, 1));
    forma->FEC_FIN->setDate(QDate(2026, 3, 31));
    const QList<Corrida> corridas = Imprime(forma, 2);
    ASSERT_EQ(corridas.size(), 2) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(corridas[0].titulo, QStringLiteral("Desglose de formas de pago"));
    EXPECT_EQ(corridas[0].formulas.mid(0, 2),
              (QStringList{QStringLiteral("_user='%1'").arg(bd->Usuario()), QStringLiteral("_moneda='GTQ  : Quetzal'")}));
    EXPECT_TRUE(corridas[0].seleccion.isEmpty());
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("Efectivo")), QStringLiteral("Efectivo 1 272.28"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("Neto en")), QStringLiteral("Neto en GTQ 1,386.52"));
    EXPECT_EQ(corridas[1].titulo, QStringLiteral("Tarjetas de crédito/débito utilizadas"));
    EXPECT_EQ(corridas[1].formulas.mid(0, 6),
              (QStringList{QStringLiteral("_user='%1'").arg(bd->Usuario()), QStringLiteral("_moneda='GTQ'"),
                           QStringLiteral("_FINI=Date(2026,3,1)"), QStringLiteral("_FFIN=DateTime(2026,3,31,23,59,59)"),
                           QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal='S1'")}));
    EXPECT_EQ(Linea_Texto(corridas[1].texto, QStringLiteral("05/03/2026")),
              QStringLiteral("05/03/2026 A 11 411111******1234 12/28 778899 GTQ 1,100.00"));
    // The rows are this connection's.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(DISTINCT ID_PROCESO) FROM RPT_VENTA_DESGLOSE")), QStringLiteral("1"));
}

// Without the card box only the breakdown prints; without a branch both go for all of them; a
// currency that is not there (the base missing) goes as Null; a company change reloads nothing.
TEST_F(ReportesMargenVentas, ElDesgloseSinTarjetasSinSucursalYSinMoneda)
{
    bd->Ejecuta(QStringLiteral("UPDATE GN_PARAMETRO SET MONEDA_BASE = 'EUR'"));
    ventana.sucursal.clear();
    auto* forma = Abre<pcrDESGLOSE>();
    bd->Ejecuta(QStringLiteral("UPDATE GN_PARAMETRO SET MONEDA_BASE = 'GTQ'"));
    EXPECT_EQ(forma->MONEDA->currentIndex(), -1);
    forma->FEC_INI->setDate(QDate(2026, 3, 5));
    forma->FEC_FIN->setDate(QDate(2026, 3, 5));
    QList<Corrida> corridas = Imprime(forma, 2);
    ASSERT_EQ(corridas.size(), 2) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(corridas[0].formulas.value(1), QStringLiteral("_moneda=Null"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("Tarjetas VI")), QStringLiteral("Tarjetas VI: Visa 1 1,100.00"));
    EXPECT_EQ(corridas[1].formulas.mid(4, 2), (QStringList{QStringLiteral("_empresa='E01'"), QStringLiteral("_sucursal=Null")}));

    forma->TCREDITO->setChecked(false);
    ventana.empresa = QStringLiteral("E02");
    QMetaObject::invokeMethod(forma, "Refresh_data");
    EXPECT_EQ(forma->MONEDA->count(), 2);
    EXPECT_EQ(forma->FEC_INI->date(), QDate(2026, 3, 5));
    // The other company has no sales: the breakdown alone says so.
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: DESGLOSE DE FORMAS DE PAGO")});
}

// A refusal of the procedure stops the print before any report.
TEST_F(ReportesMargenVentas, ElDesgloseRechazadoNoImprime)
{
    auto* forma = Abre<pcrDESGLOSE>();
    ventana.sucursal = QStringLiteral("S9");
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La sucursal S9 no existe")});
    Fecha_Imposible(forma->FEC_INI);
    QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: 31/02/2026")});
}

// The days whose count did not match their sales, in the dates asked for, of the company selected
// when it prints: the dates keep what the user left when the company changes.
TEST_F(ReportesMargenVentas, LosDescuadresSonLosDiasQueNoCuadraron)
{
    // Days entered by the register's procedures (a shirt is 90 at the register's prices): March 2nd,
    // 3 sold and 250 counted; March 3rd, nothing sold and 25 counted; March 4th, 10 sold and counted
    // to the cent; April 1st, short but outside the period.
    const auto dia = [](const char* fecha, const char* efectivo) {
        return QStringLiteral("SELECT abc_TMP_HOJA_CTRL_ENC(p_modo_abc => 1, p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                              "p_fecha_venta => DATE '%1', p_codigo_bodega => 'B1', p_mnt_efectivo => %2);")
            .arg(QLatin1String(fecha), QLatin1String(efectivo));
    };
    const auto linea = [](const char* fecha, const char* cantidad) {
        return QStringLiteral("SELECT abc_TMP_HOJA_CTRL_DET(p_codigo_empresa => 'E01', p_codigo_sucursal => 'S1', "
                              "p_fecha_venta => DATE '%1', p_secuencia => 1, p_codigo_producto => 'P1', p_codigo_um => 'UN', "
                              "p_cantidad_venta_um => %2, p_codigo_vendedor => 'V1');")
            .arg(QLatin1String(fecha), QLatin1String(cantidad));
    };
    ASSERT_TRUE(Ejecuta_SQL(dia("2026-03-02", "250") + linea("2026-03-02", "3") + dia("2026-03-03", "25") + dia("2026-03-04", "900")
                            + linea("2026-03-04", "10") + dia("2026-04-01", "1") + linea("2026-04-01", "1")))
        << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(FECHA_VENTA || '=' || TOTAL_DET || '/' || SOBRA_FALTA, ' ' ORDER BY FECHA_VENTA) "
                                       "FROM TMP_HOJA_CTRL_ENC")),
              QStringLiteral("2026-03-02=270.00/-20.00 2026-03-03=0.00/25.00 2026-03-04=900.00/0.00 2026-04-01=90.00/-89.00"));

    auto* forma = Abre<pcrDESCUADRES>();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Descuadres en registro de ventas  (pcrDESCUADRES)"));
    const QDate hoy = QDate::fromString(bd->Valor(QStringLiteral("SELECT CURRENT_DATE")), Qt::ISODate);
    EXPECT_EQ(forma->FEC_INI->date(), QDate(hoy.year(), hoy.month(), 1));
    EXPECT_EQ(forma->FEC_FIN->date(), hoy);
    forma->FEC_INI->setDate(QDate(2026, 3, 1));
    forma->FEC_FIN->setDate(QDate(2026, 3, 31));
    QList<Corrida> corridas = Imprime(forma);
    ASSERT_EQ(corridas.size(), 1) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(corridas[0].titulo, QStringLiteral("Descuadres en ventas"));
    EXPECT_EQ(corridas[0].formulas.mid(0, 2), (QStringList{QStringLiteral("_fechai=DateTime(2026,3,1,00,00,00)"),
                                                          QStringLiteral("_fechaf=DateTime(2026,3,31,23,59,59)")}));
    EXPECT_EQ(corridas[0].seleccion, QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E01'"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("02/03/2026")), QStringLiteral("02/03/2026 Pendiente 270.00 250.00 0.00 20.00 -20.00"));
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("03/03/2026")), QStringLiteral("03/03/2026 Pendiente 0.00 25.00 25.00 0.00 25.00"));
    EXPECT_TRUE(Linea_Texto(corridas[0].texto, QStringLiteral("04/03/2026")).isEmpty());
    EXPECT_EQ(Linea_Texto(corridas[0].texto, QStringLiteral("Total de la empresa")), QStringLiteral("Total de la empresa 25.00 20.00 5.00"));

    // Another company: the dates stay, and its report has nothing.
    forma->FEC_INI->setDate(QDate(2026, 3, 3));
    ventana.empresa = QStringLiteral("E02");
    QMetaObject::invokeMethod(forma, "Refresh_data");
    EXPECT_EQ(forma->FEC_INI->date(), QDate(2026, 3, 3));
    QTest::keyClick(forma, Qt::Key_Return);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: DESCUADRES EN VENTAS")});
    EXPECT_EQ(Forma_Principal->CReport()->SelectionFormula, QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E02'"));
}

// The options of KVL_FA's main window open one window each; choosing one again brings it forward.
TEST_F(ReportesMargenVentas, LasOpcionesAbrenUnaVentanaCadaUna)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E01') ON CONFLICT DO NOTHING").arg(bd->Usuario()));
    Borra_Configuracion(QStringLiteral("frmMenu"));
    Registra_Opciones_FA();
    auto menu = std::make_unique<frmMenu_FA>();
    Forma_Principal = menu.get();
    menu->resize(1024, 768);
    menu->show();
    menu->Primera_Activacion();
    const std::pair<const char*, const char*> opciones[] = {
        {"B_MARGEN", "pcrMARGEN_UTILIDAD"}, {"B_DESCUADRE", "pcrDESCUADRES"}, {"B_DESGLOSE", "pcrDESGLOSE"}};
    for (const auto& [clave, forma] : opciones) {
        menu->Ejecuta_Opcion(QLatin1String(clave));
        menu->Ejecuta_Opcion(QLatin1String(clave));
        QApplication::processEvents();
        QWidget* abierta = menu->Forma_Abierta(QLatin1String(clave));
        ASSERT_NE(abierta, nullptr) << clave;
        EXPECT_EQ(abierta->objectName(), QLatin1String(forma));
        auto* toolbar = abierta->findChild<QToolBar*>(QStringLiteral("Botones"));
        ASSERT_NE(toolbar, nullptr);
        EXPECT_TRUE(toolbar->isVisible());
        // Inside the work area, with its print and close buttons in sight.
        auto* ventana_forma = qobject_cast<QMdiSubWindow*>(abierta->parentWidget());
        ASSERT_NE(ventana_forma, nullptr);
        EXPECT_TRUE(menu->Area->viewport()->rect().contains(ventana_forma->geometry())) << clave;
        // A fixed dialog: its window names its buttons, and neither minimise nor maximise is one.
        EXPECT_TRUE(ventana_forma->windowFlags() & Qt::CustomizeWindowHint) << clave;
        EXPECT_FALSE(ventana_forma->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << clave;
        EXPECT_TRUE(abierta->rect().contains(QRect(toolbar->mapTo(abierta, QPoint(0, 0)), toolbar->size()))) << clave;
    }
    EXPECT_EQ(menu->Area->subWindowList().size(), 3);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Esc and Alt+L close a dialog.
    QTest::keyClick(menu->Forma_Abierta(QStringLiteral("B_MARGEN")), Qt::Key_Escape);
    QTest::keyClick(menu->Forma_Abierta(QStringLiteral("B_DESGLOSE")), Qt::Key_L, Qt::AltModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu->Area->subWindowList().size(), 1);
    Forma_Principal = nullptr;
}

}  // namespace
