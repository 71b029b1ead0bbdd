// The report windows of the programs on the demonstration, as a user opens them: each with the
// filters it proposes, printed with its own print button, shows rows in its preview and never
// "No se encontró información para: ..."; each till reprints its last closing, yesterday's, and
// invoices and prints in its own series.
#include "frame/db/Conexion.h"
#include "frame/db/Entorno.h"
#include "frame/forms/Inicio.h"
#include "frame/reports/MotorReporte.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "general/selEMPRESA.h"
#include "general/selMONEDA.h"
#include "general/selSUCURSAL.h"
#include "inventory/repKARDEX.h"
#include "inventory/repPRECIO_SUCURSAL.h"
#include "inventory/repVALOR_INV.h"
#include "inventory/selPRECIO.h"
#include "pos/cash/parCUADRE_PV.h"
#include "pos/sale/selPV_FACTURA.h"
#include "pos/selSERIE_PV.h"
#include "sales/pcrCOMISION.h"
#include "sales/pcrDESCUADRES.h"
#include "sales/pcrDESGLOSE.h"
#include "sales/pcrMARGEN_UTILIDAD.h"
#include "sales/pcrRESUMEN_VTA.h"
#include "sales/pcrVENTA_FP.h"
#include "sales/pcrVENTA_SF.h"
#include "sync/tests/DemostracionPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A report window of the programs: its program and menu entry, whether a till's program shows it
// (at each store, as its cashier) or a central one (at the centre, as the administrator), the
// window as the main window makes it (the mode it pushes first, 0 for none), the toolbar button
// that prints, and the previews one print opens.
struct VentanaReporte {
    const char* nombre;
    bool tienda;
    QWidget* (*nueva)();
    int modo;
    const char* imprime;
    int previas;
};

void PrintTo(const VentanaReporte& v, std::ostream* os) { *os << v.nombre; }

template <typename Forma> QWidget* Nueva() { return new Forma; }

// What a preview showed.
struct Vista {
    QString titulo;
    QString plantilla;
    int filas;
};

// The programs' frame on one of the demonstration's databases, in company 01.
class ProgramaEnLaDemostracion : public PruebaKVL {
protected:
    static void SetUpTestSuite() { DemostracionPrueba::Hecha(); }
    void SetUp() override
    {
        PruebaKVL::SetUp();
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Ruta_Reportes = qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/reports/");
    }
    void TearDown() override
    {
        Forma_Principal = nullptr;
        Desconecta_BD();
        PruebaKVL::TearDown();
    }
    // Logs the frame in to the database as the login, at the branch and till given.
    void Entra(BaseDatosPrueba& bd, const QString& login, const char* sucursal, const char* punto)
    {
        Forma_Principal = nullptr;
        Desconecta_BD();
        DSN_BD = bd.Servicio();
        ASSERT_TRUE(Conecta_BD(login, bd.Clave())) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        ventana.empresa = QStringLiteral("01");
        ventana.sucursal = QLatin1String(sucursal);
        ventana.punto_venta = QLatin1String(punto);
        Forma_Principal = &ventana;
    }
    // Runs prueba at each till, logged in as its cashier, with the printer standing for a PDF file
    // that is removed before each.
    void En_Cada_Caja(const std::function<void(DemostracionPrueba::Tienda& tienda, const QString& pdf)>& prueba)
    {
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath(QStringLiteral("impresion.pdf"));
        qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
        for (DemostracionPrueba::Tienda& t : DemostracionPrueba::Hecha().tiendas) {
            SCOPED_TRACE(t.carpeta);
            Entra(*t.bd, t.cajero, t.sucursal, t.punto);
            QFile::remove(pdf);
            prueba(t, pdf);
        }
        qunsetenv("KVL_IMPRESORA_PDF");
    }
    // The window as the main window opens it, the mode pushed first.
    template <typename Forma = QWidget> Forma* Abre(QWidget* (*nueva)(), const QVariant& modo)
    {
        if (modo.isValid()) Apila_Valor(modo);
        QWidget* forma = nueva();
        forma->setAttribute(Qt::WA_DeleteOnClose);
        forma->show();
        forma->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma));
        return static_cast<Forma*>(forma);
    }
    VentanaPrueba ventana;
};

class VentanaReporteDeLaDemostracion : public ProgramaEnLaDemostracion, public ::testing::WithParamInterface<VentanaReporte> {
protected:
    // Opens the window and prints it; what each preview showed, and the messages.
    QList<Vista> Imprime(QStringList& mensajes)
    {
        const VentanaReporte& v = GetParam();
        QWidget* forma = Abre(v.nueva, v.modo > 0 ? QVariant(v.modo) : QVariant());
        QList<Vista> vistas;
        QAction* imprime = forma->findChild<QAction*>(QLatin1String(v.imprime));
        EXPECT_TRUE(imprime) << v.imprime;
        if (!imprime) return vistas;
        for (int i = 0; i < v.previas; ++i) {
            dialogos.Guion([&vistas](QDialog& d) {
                const ControlReporte* c = Forma_Principal->CReport();
                vistas << Vista{c->WindowTitle, QFileInfo(c->ReportFileName).completeBaseName(), c->RecordsRead};
                d.reject();
            });
        }
        imprime->trigger();
        mensajes = dialogos.Toma_Textos();
        dialogos.Limpia();
        forma->close();
        return vistas;
    }
};

TEST_P(VentanaReporteDeLaDemostracion, ImprimeFilasConLosFiltrosQuePropone)
{
    const VentanaReporte& v = GetParam();
    DemostracionPrueba& demo = DemostracionPrueba::Hecha();
    const auto revisa = [&] {
        QStringList mensajes;
        const QList<Vista> vistas = Imprime(mensajes);
        EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(vistas.size(), v.previas);
        for (const Vista& vista : vistas)
            EXPECT_GT(vista.filas, 0) << vista.titulo.toStdString() << " (" << vista.plantilla.toStdString() << ")";
    };
    if (!v.tienda) {
        Entra(*demo.central, demo.usuario, "01", "");
        revisa();
        return;
    }
    for (DemostracionPrueba::Tienda& t : demo.tiendas) {
        SCOPED_TRACE(t.carpeta);
        Entra(*t.bd, t.cajero, t.sucursal, t.punto);
        revisa();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programas, VentanaReporteDeLaDemostracion,
    ::testing::Values(VentanaReporte{"KVL_FA Resumen de venta", false, Nueva<pcrRESUMEN_VTA>, 0, "Listado", 1},
                      VentanaReporte{"KVL_FA Volúmenes de venta", false, Nueva<pcrVENTA_SF>, 1, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Evolución de venta", false, Nueva<pcrVENTA_SF>, 2, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Comparativo de venta", false, Nueva<pcrVENTA_SF>, 3, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Venta por familia y género", false, Nueva<pcrVENTA_FP>, 1, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Productos mejor vendidos", false, Nueva<pcrVENTA_FP>, 2, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Existencia y ventas", false, Nueva<pcrVENTA_FP>, 3, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Margen de utilidad", false, Nueva<pcrMARGEN_UTILIDAD>, 0, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Desglose de pagos", false, Nueva<pcrDESGLOSE>, 0, "Aceptar", 2},
                      VentanaReporte{"KVL_FA Descuadres", false, Nueva<pcrDESCUADRES>, 0, "Aceptar", 1},
                      VentanaReporte{"KVL_FA Comisión por vendedor", false, Nueva<pcrCOMISION>, 0, "Aceptar", 1},
                      VentanaReporte{"KVL_IN Kardex", false, Nueva<repKARDEX>, 0, "Aceptar", 1},
                      VentanaReporte{"KVL_IN Valor de inventario", false, Nueva<repVALOR_INV>, 0, "Aceptar", 1},
                      VentanaReporte{"KVL_IN Precios por sucursal", false, Nueva<repPRECIO_SUCURSAL>, 0, "Aceptar", 1},
                      VentanaReporte{"KVL_GN Empresas", false, Nueva<selEMPRESA>, 0, "Listado", 1},
                      VentanaReporte{"KVL_GN Sucursales", false, Nueva<selSUCURSAL>, 0, "Listado", 1},
                      VentanaReporte{"KVL_GN Monedas", false, Nueva<selMONEDA>, 0, "Listado", 1},
                      VentanaReporte{"KVL_IN Listas de precios", false, Nueva<selPRECIO>, 0, "Listado", 1},
                      VentanaReporte{"KVL_PV Series", true, Nueva<selSERIE_PV>, 0, "Listado", 1}),
    [](const ::testing::TestParamInfo<VentanaReporte>& i) { return std::to_string(i.index); });

// KVL_PV's "Reimpresión cuadre" at each till: the month's closings, the last one first, which
// prints yesterday's closing with its figures and its date.
class ReimpresionDeLaDemostracion : public ProgramaEnLaDemostracion {};

TEST_F(ReimpresionDeLaDemostracion, ElUltimoCuadreDeCadaCajaEsElDeAyer)
{
    En_Cada_Caja([this](DemostracionPrueba::Tienda&, const QString& pdf) {
        auto* forma = Abre<parCUADRE_PV>(Nueva<parCUADRE_PV>, QStringLiteral("I"));
        EXPECT_EQ(forma->CORRELATIVO->count(), 30);
        forma->CORRELATIVO->setCurrentIndex(0);
        Q_EMIT forma->CORRELATIVO->activated(0);
        QTest::keyClick(forma, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(forma, Qt::Key_S, Qt::AltModifier);
        dialogos.Responde(Boton_Si);
        QTest::keyClick(forma, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Esta seguro de reimprimir el cuadre de caja?")});
        const ControlReporte& control = Control_Reporte_Programa();
        EXPECT_EQ(QFileInfo(control.ReportFileName).fileName(), QStringLiteral("PV_Cuadre_Caja.rpt"));
        EXPECT_GT(control.RecordsRead, 0);
        EXPECT_TRUE(control.Texto().contains(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))))
            << control.Texto().toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        forma->close();
    });
}

// KVL_PV's sale screen at each till after the daily cycle, as its cashier opens it: it starts on
// the till's own series (the office's are not offered), and an order invoiced there takes the
// series' next number and prints with the store's template.
class VentaDeLaDemostracion : public ProgramaEnLaDemostracion {};

TEST_F(VentaDeLaDemostracion, CadaCajaFacturaEnSuSerieEImprime)
{
    En_Cada_Caja([this](DemostracionPrueba::Tienda& t, const QString& pdf) {
        Borra_Configuracion(QStringLiteral(" Facturas (selPV_FACTURA)"));
        // An order of a shirt from the shelf of the till's warehouses that holds most, paid in cash,
        // written by the cashier through the till's procedures.
        const QString sucursal = QLatin1String(t.sucursal);
        const QString s = Obtiene_Valor(QStringLiteral("SELECT abc_PV_FACTURA_ENC(1, '01', '%1', NULL, '%2', current_date, 12, 0, 0, 0, 'CF', 2,"
                                                       " 'PUB', 'V01', 'GTQ', 1, 1, 1, 0, NULL, NULL)")
                                            .arg(sucursal, QLatin1String(t.punto)));
        ASSERT_FALSE(s.isEmpty()) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        const QStringList ubicacion = Lee_Filas(QStringLiteral("SELECT rtrim(U.CODIGO_BODEGA), rtrim(U.CODIGO_UBICA), U.CODIGO_PRODUCTO"
                                                                " FROM PV_UBICACION_PRODUCTO U JOIN PV_BODEGA B USING (CODIGO_EMPRESA, CODIGO_BODEGA)"
                                                                " WHERE U.CODIGO_EMPRESA = '01' AND B.BODEGA_DEL_PUNTO = 1"
                                                                " AND U.CODIGO_PRODUCTO LIKE 'CAM%' AND U.DISPONIBLE_UP >= 1"
                                                                " ORDER BY U.DISPONIBLE_UP DESC, 1, 2, 3 LIMIT 1"))
                                         .value(0);
        ASSERT_EQ(ubicacion.size(), 3);
        ASSERT_TRUE(Ejecuta_SQL(QStringLiteral("SELECT abc_PV_FACTURA_DET('01', '%1', %2, 'CF', 2, 'GTQ', 'PUB', 0, '%3', 'UNI', 1);"
                                               "SELECT PV_Graba_Reserva('01', '%1', %2, '%4', '%5', '%3', 'UNI', 1, 'UNI');"
                                               "UPDATE PV_FACTURA_ENC SET MONTO_EFECTIVO = MONTO_TOTAL WHERE CODIGO_EMPRESA = '01'"
                                               " AND CODIGO_SUCURSAL = '%1' AND SECUENCIA_INGRESO = %2;")
                                    .arg(sucursal, s, ubicacion.at(2).trimmed(), ubicacion.at(0), ubicacion.at(1))))
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        const QString siguiente = t.bd->Valor(QStringLiteral("SELECT coalesce(max(NUMERO_ACT), 0) + 1 FROM PV_SERIE_CORRELATIVO"
                                                             " WHERE CODIGO_SUCURSAL = '%1' AND CODIGO_SERIE = '%2'")
                                                  .arg(sucursal, QLatin1String(t.serie)));

        auto* forma = Abre<selPV_FACTURA>(Nueva<selPV_FACTURA>, QVariant());
        QStringList series;
        for (int i = 0; i < forma->SERIE->count(); ++i) series << Codigo_Item(forma->SERIE->itemText(i));
        EXPECT_EQ(series, QStringList{QLatin1String(t.serie)});
        EXPECT_EQ(Codigo_Item(forma->SERIE->currentText()), QLatin1String(t.serie));
        bool listada = false;
        for (int i = 1; i <= forma->Registros->Total_Filas() && !listada; ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == s) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                listada = true;
            }
        ASSERT_TRUE(listada) << s.toStdString();
        dialogos.Responde(Boton_Si);
        QTest::keyClick(forma, Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                                       QStringLiteral("Se generó correctamente la factura: ") + siguiente}));
        EXPECT_EQ(t.bd->Valor(QStringLiteral("SELECT concat_ws('|', ESTADO_FACTURA, rtrim(CODIGO_SERIE), NUMERO_FACTURA, CORR_IMPRESION)"
                                             " FROM PV_FACTURA_ENC WHERE CODIGO_SUCURSAL = '%1' AND SECUENCIA_INGRESO = %2")
                                  .arg(sucursal, s)),
                  QStringLiteral("F|%1|%2|1").arg(QLatin1String(t.serie), siguiente));
        const ControlReporte& control = *Forma_Principal->CReport();
        EXPECT_EQ(QFileInfo(control.ReportFileName).fileName(), QStringLiteral("Factura_Tienda.rpt"));
        EXPECT_GT(control.RecordsRead, 0);
        EXPECT_TRUE(QFile::exists(pdf));
        forma->close();
    });
}

// Each step of each document of the demonstration's month is dated on its day, as its audit shows
// it (the closings aside, which the reprint above looks at): created, authorised, sent and annulled
// on the document's day, the transfer received the day after it left, the movements the steps post
// on theirs. Only the month's own documents count, those its users made; the first day's data and
// the exchange's consolidation are stamped when they were loaded.
TEST(PasosDeLaDemostracion, CadaPasoDelMesEnSuDia)
{
    DemostracionPrueba& demo = DemostracionPrueba::Hecha();
    // A table, who made its rows, the document's day and its steps' moments, which must fall on it.
    struct Caso {
        const char* tabla;
        const char* autor;
        const char* dia;
        const char* pasos;
    };
    const Caso centrales[] = {
        {"IN_INGRESO_ENC", "USUARIO_CREACION", "FECHA_INGRESO", "FECHA_CREACION, FECHA_AUTORIZO"},
        {"FA_FACTURA_ENC", "USUARIO_CREACION", "FECHA_FACTURA", "FECHA_CREACION, FECHA_AUTORIZACION, FECHA_CANCELO"},
        {"FA_DEVOLUCION_ENC", "USUARIO_CREACION", "FECHA_DEVOLUCION", "FECHA_CREACION, FECHA_AUTORIZACION"},
        {"FA_PEDIDO_ENC", "USUARIO_CREACION", "FECHA_PEDIDO", "FECHA_CREACION"},
        {"FA_COTIZACION_ENC", "USUARIO_CREACION", "FECHA_COTIZACION", "FECHA_CREACION"},
        {"IN_TRASLADO_BODEGA_ENC", "USUARIO_CREACION", "FECHA_TRASLADO",
         "FECHA_CREACION, FECHA_SALIDA, FECHA_COMPLETADO - interval '1 day'"},
        {"IN_TOMA_FISICA_ENC", "USUARIO_CREACION", "FECHA_TOMA", "FECHA_CREACION, FECHA_AUTORIZO"},
        {"TMP_HOJA_CTRL_ENC", "USUARIO_AUTORIZACION", "FECHA_VENTA", "FECHA_AUTORIZACION"},
        {"IN_MOVIMIENTO_ENC", "USUARIO_CREACION", "FECHA_MOVIMIENTO", "FECHA_CREACION, FECHA_AUTORIZO"},
    };
    const Caso de_tienda[] = {
        {"PV_FACTURA_ENC", "USUARIO_CREACION", "FECHA_FACTURA", "FECHA_CREACION"},
        {"PV_VALE_DEV_ENC", "USUARIO_CREACION", "FECHA_VALE", "FECHA_CREACION"},
    };
    // "rows:rows with a step on another day".
    const auto revisa = [](BaseDatosPrueba& bd, const QString& usuario, const Caso& c) {
        QStringList fuera;
        for (const QString& paso : QString::fromLatin1(c.pasos).split(QLatin1Char(',')))
            fuera << QStringLiteral("coalesce((%1)::date <> %2, false)").arg(paso.trimmed(), QLatin1String(c.dia));
        return bd.Valor(QStringLiteral("SELECT count(*) || ':' || count(*) FILTER (WHERE %1) FROM %2 WHERE %3 = '%4'")
                            .arg(fuera.join(QStringLiteral(" OR ")), QLatin1String(c.tabla), QLatin1String(c.autor), usuario));
    };
    for (const Caso& c : centrales) {
        SCOPED_TRACE(c.tabla);
        const QString cuenta = revisa(*demo.central, demo.usuario, c);
        EXPECT_TRUE(cuenta.endsWith(QStringLiteral(":0")) && !cuenta.startsWith(QStringLiteral("0:"))) << cuenta.toStdString();
    }
    for (DemostracionPrueba::Tienda& t : demo.tiendas) {
        for (const Caso& c : de_tienda) {
            SCOPED_TRACE(std::string(t.carpeta) + " " + c.tabla);
            const QString cuenta = revisa(*t.bd, t.cajero, c);
            EXPECT_TRUE(cuenta.endsWith(QStringLiteral(":0")) && !cuenta.startsWith(QStringLiteral("0:"))) << cuenta.toStdString();
        }
    }
}

}  // namespace
