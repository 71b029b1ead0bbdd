// The report windows of the programs on the demonstration, as a user opens them: each with the
// filters it proposes, printed with its own print button, shows rows in its preview and never
// "No se encontró información para: ..."; each till reprints its last closing, yesterday's, and
// invoices and prints in its own series.
#include "documents/PiezasDocumento.h"
#include "frame/db/Conexion.h"
#include "frame/db/Entorno.h"
#include "frame/db/OpcionesPV.h"
#include "frame/forms/FormaCatalogo.h"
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
#include "inventory/selTOMAFISICA.h"
#include "inventory/selTRASLADO_IN.h"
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
#include "sales/selFAC_COTIZACION.h"
#include "sales/selFAC_DEVOLUCION.h"
#include "sales/selFAC_FACTURA.h"
#include "sales/selFAC_PEDIDO.h"
#include "sales/selREGISTRO_VENTA.h"
#include "pos/sale/parMOTIVO_PV.h"
#include "pos/sale/parPWD_PV.h"
#include "sync/tests/DemostracionPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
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
        Intercambio intercambio;
        if (modo.isValid()) Apila_Valor(modo);
        QWidget* forma = nueva();
        forma->setAttribute(Qt::WA_DeleteOnClose);
        forma->show();
        forma->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(forma));
        return static_cast<Forma*>(forma);
    }
    // Makes the list row whose first column reads texto (the sale screen's transaction, the
    // invoice form's number) the current one, as a click does; false when it is not listed.
    static bool Elige_Transaccion(FormaCatalogo* forma, const QString& texto)
    {
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i)
            if (forma->Registros->Item(i)->text(0).trimmed() == texto) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                return true;
            }
        return false;
    }
    // What a print with the toolbar key showed in its preview window ("" when none opened).
    QString Vista_Previa(FormaCatalogo* forma, const char* clave)
    {
        QString texto;
        dialogos.Guion([&texto](QDialog& d) {
            texto = Forma_Principal->CReport()->Texto();
            d.reject();
        });
        forma->Opciones_ButtonClick(QLatin1String(clave));
        EXPECT_TRUE(dialogos.Sin_Pendientes()) << clave;
        dialogos.Limpia();
        return texto;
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

// A document list that the README's "Things to try" sends a newcomer to: its window as its program
// opens it at a branch of the centre, the state ticks the README says to set (by their captions),
// whether it says to move "Del" back a month, and the documents it promises, each as the texts its
// row shows (a query at the centre: rows of texts split by ';').
struct ListaDelReadme {
    const char* nombre;
    QWidget* (*nueva)();
    const char* sucursal;
    const char* casillas;
    bool del_atras;
    const char* documentos;
};

void PrintTo(const ListaDelReadme& l, std::ostream* os) { *os << l.nombre; }

class ListaDelReadmeEnLaDemostracion : public ProgramaEnLaDemostracion, public ::testing::WithParamInterface<ListaDelReadme> {};

// Whether a row's cell shows the text: the whole cell, or a moment's date before its time.
bool Muestra(const QString& celda, const QString& texto) { return celda == texto || celda.startsWith(texto + QLatin1Char(' ')); }

TEST_P(ListaDelReadmeEnLaDemostracion, MuestraLoQuePrometeConLosFiltrosQueDice)
{
    const ListaDelReadme& l = GetParam();
    DemostracionPrueba& demo = DemostracionPrueba::Hecha();
    const QStringList documentos = demo.central->Valor(QString::fromUtf8(l.documentos)).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    ASSERT_FALSE(documentos.isEmpty());
    Entra(*demo.central, demo.usuario, l.sucursal, "");
    auto* forma = Abre<FormaCatalogo>(l.nueva, QVariant());
    for (const QString& titulo : QString::fromUtf8(l.casillas).split(QLatin1Char('|'))) {
        QCheckBox* casilla = nullptr;
        for (QCheckBox* c : forma->findChildren<QCheckBox*>())
            if (c->isVisible() && c->text().remove(QLatin1Char('&')) == titulo) casilla = c;
        ASSERT_TRUE(casilla) << titulo.toStdString();
        if (!casilla->isChecked()) casilla->click();
    }
    auto* del = forma->findChild<QDateEdit*>(QStringLiteral("FECHA_I"));
    if (l.del_atras) {
        ASSERT_TRUE(del && del->isVisible());
        del->setDate(del->date().addMonths(-1));
    }
    QList<QStringList> filas;
    for (int f = 0; f < forma->Registros->Total_Filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < forma->Registros->columnCount(); ++c) celdas << forma->Registros->Texto(f, c).trimmed();
        filas << celdas;
    }
    for (const QString& documento : documentos) {
        const QStringList textos = documento.split(QLatin1Char(';'));
        const bool listado = std::any_of(filas.cbegin(), filas.cend(), [&textos](const QStringList& celdas) {
            return std::all_of(textos.cbegin(), textos.cend(), [&celdas](const QString& t) {
                return std::any_of(celdas.cbegin(), celdas.cend(), [&t](const QString& c) { return Muestra(c, t); });
            });
        });
        QStringList vistas;
        for (const QStringList& celdas : filas) vistas << celdas.join(QLatin1Char(';'));
        EXPECT_TRUE(listado) << documento.toStdString() << " en:\n" << vistas.join(QLatin1Char('\n')).toStdString();
    }
    forma->close();
}

INSTANTIATE_TEST_SUITE_P(
    Readme, ListaDelReadmeEnLaDemostracion,
    ::testing::Values(
        // The shoes received at the north store from PRI, created and sent 9 days ago and received the day after.
        ListaDelReadme{"KVL_IN Recepción traslados", Nueva<selTRASLADO_IN>, "02", "Completos", false,
                       "SELECT string_agg(concat_ws(';', NUMERO_TRASLADO, 'PRI', 'C: Recepción completa', "
                       "to_char(current_date - 9, 'DD/MM/YYYY'), to_char(current_date - 8, 'DD/MM/YYYY')), '|') "
                       "FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_EMPRESA = '01' AND BODEGA_DESTINO = 'NOR'"},
        // The store room's count authorised a week ago.
        ListaDelReadme{"KVL_IN Toma física", Nueva<selTOMAFISICA>, "01", "Autorizados", false,
                       "SELECT string_agg(concat_ws(';', NUMERO_TOMA, 'A: Autorizado', to_char(current_date - 7, 'DD/MM/YYYY')), '|') "
                       "FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = '01'"},
        // The office's invoices of series A of the last month, A-6 annulled among them.
        ListaDelReadme{"KVL_FA Facturas", Nueva<selFAC_FACTURA>, "01", "Facturadas|Anuladas", true,
                       "SELECT string_agg(concat_ws(';', NUMERO_FACTURA, CASE ESTADO_FACTURA WHEN 'F' THEN 'F: Facturada' "
                       "ELSE 'X: Anulada' END), '|') FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' "
                       "AND CODIGO_SERIE = 'A' AND FECHA_FACTURA >= current_date - 29 AND (ESTADO_FACTURA = 'F' OR NUMERO_FACTURA = 6)"},
        // The return of invoice A-3, three days after it, authorised.
        ListaDelReadme{"KVL_FA Devoluciones", Nueva<selFAC_DEVOLUCION>, "01", "Autorizada", true,
                       "SELECT string_agg(concat_ws(';', D.NUMERO_DEVOLUCION, to_char(F.FECHA_FACTURA + 3, 'DD/MM/YYYY')), '|') "
                       "FROM FA_DEVOLUCION_ENC D JOIN FA_FACTURA_ENC F ON F.CODIGO_EMPRESA = D.CODIGO_EMPRESA "
                       "AND F.CODIGO_SUCURSAL = D.FACTURA_SUCURSAL AND F.CODIGO_SERIE = D.FACTURA_SERIE AND F.NUMERO_FACTURA = D.FACTURA_NUMERO "
                       "WHERE D.CODIGO_EMPRESA = '01' AND D.FACTURA_SERIE = 'A' AND D.FACTURA_NUMERO = 3 AND D.ESTADO_DEVOLUCION = 'A'"},
        // The open orders, one made today from a quotation, and the one invoiced today.
        ListaDelReadme{"KVL_FA Pedidos", Nueva<selFAC_PEDIDO>, "01", "Facturado", true,
                       "SELECT string_agg(concat_ws(';', NUMERO_PEDIDO, to_char(FECHA_PEDIDO, 'DD/MM/YYYY')), '|') "
                       "FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
        // The open quotations and the one turned into an order today.
        ListaDelReadme{"KVL_FA Cotizaciones", Nueva<selFAC_COTIZACION>, "01", "Pedido", true,
                       "SELECT string_agg(concat_ws(';', NUMERO_COTIZACION, to_char(FECHA_COTIZACION, 'DD/MM/YYYY')), '|') "
                       "FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
        // The fair's day, authorised.
        ListaDelReadme{"KVL_FA Registro de ventas", Nueva<selREGISTRO_VENTA>, "01", "Autorizados", false,
                       "SELECT string_agg(concat_ws(';', to_char(FECHA_VENTA, 'DD/MM/YYYY'), 'A: Autorizado'), '|') "
                       "FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"}),
    [](const ::testing::TestParamInfo<ListaDelReadme>& i) { return std::to_string(i.index); });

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
                                               "SELECT abc_PV_FACTURA_ENC(3, '01', '%1', %2, '%6', current_date, 12, 0, 0, 0, 'CF', 2, 'PUB',"
                                               " 'V01', 'GTQ', 1, 1, 1, (SELECT MONTO_TOTAL FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = '01'"
                                               " AND CODIGO_SUCURSAL = '%1' AND SECUENCIA_INGRESO = %2), NULL, NULL);")
                                    .arg(sucursal, s, ubicacion.at(2).trimmed(), ubicacion.at(0), ubicacion.at(1), QLatin1String(t.punto))))
            << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        const QString siguiente = t.bd->Valor(QStringLiteral("SELECT coalesce(max(NUMERO_ACT), 0) + 1 FROM PV_SERIE_CORRELATIVO"
                                                             " WHERE CODIGO_SUCURSAL = '%1' AND CODIGO_SERIE = '%2'")
                                                  .arg(sucursal, QLatin1String(t.serie)));

        auto* forma = Abre<selPV_FACTURA>(Nueva<selPV_FACTURA>, QVariant());
        QStringList series;
        for (int i = 0; i < forma->SERIE->count(); ++i) series << Codigo_Item(forma->SERIE->itemText(i));
        EXPECT_EQ(series, QStringList{QLatin1String(t.serie)});
        EXPECT_EQ(Codigo_Item(forma->SERIE->currentText()), QLatin1String(t.serie));
        ASSERT_TRUE(Elige_Transaccion(forma, s)) << s.toStdString();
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

// A till's invoice printed by the office (KVL_FA Facturas, its series, "Listado") shows the amounts
// its till prints for it (KVL_PV's reprint, "(y)ReImp."), line by line and in its totals: the same
// invoice of the month at each store, carried to the centre by the daily cycle, printed at its till
// and at the office, compared from the lines' heading to the payments.
class FacturaDeTiendaEnLaOficina : public ProgramaEnLaDemostracion {
protected:
    // The lines' heading, each line, the totals and the payments, as the print lays them out.
    static QStringList Importes(const QString& texto)
    {
        QStringList lineas;
        bool dentro = false;
        for (const QString& l : texto.split(QLatin1Char('\n'))) {
            const QString linea = l.simplified();
            dentro = dentro || linea.startsWith(QStringLiteral("Cantidad UM"));
            if (dentro && !linea.isEmpty() && !linea.startsWith(QStringLiteral("---"))) lineas << linea;
        }
        return lineas;
    }
};

TEST_F(FacturaDeTiendaEnLaOficina, MuestraLosImportesQueImprimeSuCaja)
{
    DemostracionPrueba& demo = DemostracionPrueba::Hecha();
    const int numero = 7;
    for (DemostracionPrueba::Tienda& t : demo.tiendas) {
        SCOPED_TRACE(t.carpeta);
        const QString llave = QStringLiteral("CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '%1' AND CODIGO_SERIE = '%2' AND NUMERO_FACTURA = %3")
                                  .arg(QLatin1String(t.sucursal), QLatin1String(t.serie))
                                  .arg(numero);
        const QString s = t.bd->Valor(QStringLiteral("SELECT SECUENCIA_INGRESO FROM PV_FACTURA_ENC WHERE ESTADO_FACTURA = 'F' AND ") + llave);
        ASSERT_FALSE(s.isEmpty());
        ASSERT_EQ(demo.central->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM FA_FACTURA_ENC WHERE ") + llave), QStringLiteral("F"));
        const QString total = t.bd->Valor(QStringLiteral("SELECT to_char(MONTO_TOTAL, 'FM999,999,990.00') FROM PV_FACTURA_ENC WHERE ") + llave);
        const int lineas = t.bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DET WHERE CODIGO_SUCURSAL = '%1' AND SECUENCIA_INGRESO = %2")
                                           .arg(QLatin1String(t.sucursal), s))
                               .toInt();
        ASSERT_GT(lineas, 0);

        // At the till, as its cashier, with its reprint key shown.
        Entra(*t.bd, t.cajero, t.sucursal, t.punto);
        Borra_Configuracion(QStringLiteral(" Facturas (selPV_FACTURA)"));
        const bool reimprime = Lee_Opcion_PV(Opcion_PV::RIF);
        Guarda_Opcion_PV(Opcion_PV::RIF, true);
        auto* caja = Abre<selPV_FACTURA>(Nueva<selPV_FACTURA>, QVariant());
        caja->FECHA_I->setDate(QDate::currentDate().addMonths(-2));
        if (!caja->Facturado->isChecked()) caja->Facturado->click();
        ASSERT_TRUE(Elige_Transaccion(caja, s)) << s.toStdString();
        const QStringList de_caja = Importes(Vista_Previa(caja, "Listado"));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        caja->close();
        Guarda_Opcion_PV(Opcion_PV::RIF, reimprime);

        // At the office, as its administrator, in the store's branch and series.
        Entra(*demo.central, demo.usuario, t.sucursal, "");
        Borra_Configuracion(QStringLiteral(" Facturas (selFAC_FACTURA)"));
        auto* oficina = Abre<selFAC_FACTURA>(Nueva<selFAC_FACTURA>, QVariant());
        auto* serie = oficina->findChild<QComboBox*>(QStringLiteral("CODIGO_SERIE"));
        ASSERT_TRUE(serie);
        serie->setCurrentIndex(Busca_Codigo(serie, QLatin1String(t.serie)));
        oficina->findChild<QDateEdit*>(QStringLiteral("FECHA_I"))->setDate(QDate::currentDate().addMonths(-2));
        auto* facturadas = oficina->findChild<QCheckBox*>(QStringLiteral("Facturado"));
        ASSERT_TRUE(facturadas);
        if (!facturadas->isChecked()) facturadas->click();
        ASSERT_TRUE(Elige_Transaccion(oficina, QString::number(numero)));
        const QStringList de_oficina = Importes(Vista_Previa(oficina, "Listado"));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_EQ(QFileInfo(Control_Reporte_Programa().ReportFileName).fileName(), QStringLiteral("FA_Factura_Tienda.rpt"));
        oficina->close();

        // The heading, each line, five totals and the payments; the total is the store's.
        ASSERT_EQ(de_caja.size(), 1 + lineas + 6) << de_caja.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(de_caja.contains(QStringLiteral("Total: Q ") + total)) << de_caja.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(de_oficina, de_caja);
    }
}

// The README's sale at the central store's till, step by step on its sale screen ("Facturación")
// as its cashier works it: Agregar, the seller V01 and a walk-in customer CF with the name to
// print; on "(F5) Mercadería" a shirt and the laces TEN004, Aceptar storing the order; the
// customer's discount opened by a double click in its box with the cashier's code 1357; on "(F11)
// Reserva" each line from the location of PRI that holds it (the laces are at B-01, not at A-01);
// on "(F12) Pagos" cash; "(i) Factura" invoices it in the till's series B and prints it; "(x) Anula"
// on the invoice in the list, ticking "Facturado", asks for the annulment code 2468.
class RecetaDelReadme : public ProgramaEnLaDemostracion {};

TEST_F(RecetaDelReadme, LaVentaDeLaCajaCentralSeHaceComoLaCuenta)
{
    // The steps below are the README's, as it words them.
    QFile readme(qEnvironmentVariable("KVL_RAIZ") + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString receta = QString::fromUtf8(readme.readAll()).simplified();
    for (const char* paso : {"A sale is made in \"Facturación\"", "the seller V01", "each product, its unit (UNI",
                             "footwear and the laces TEN004 at B-01", "a double click in the \"% Del cliente\" box",
                             "discount code `1357`", "annulment code `2468`", "ticking \"Facturado\""})
        EXPECT_TRUE(receta.contains(QString::fromUtf8(paso))) << paso;
    DemostracionPrueba::Tienda& t = DemostracionPrueba::Hecha().tiendas[0];
    ASSERT_EQ(QLatin1String(t.punto), QLatin1String("CAJA1"));
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("impresion.pdf"));
    qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
    Entra(*t.bd, t.cajero, t.sucursal, t.punto);
    Borra_Configuracion(QStringLiteral(" Facturas (selPV_FACTURA)"));
    auto* forma = Abre<selPV_FACTURA>(Nueva<selPV_FACTURA>, QVariant());
    const auto alt = [forma](Qt::Key tecla) { QTest::keyClick(forma, tecla, Qt::AltModifier); };
    const auto pulsa = [forma](Qt::Key tecla) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(forma), tecla);
    };
    const auto teclea = [](QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    };
    const auto clave = [](const char* codigo) {
        return [codigo](QDialog& d) {
            auto& dialogo = static_cast<parPWD_PV&>(d);
            QTest::keyClicks(dialogo.PWD, QLatin1String(codigo));
            QTest::keyClick(dialogo.PWD, Qt::Key_Return);
        };
    };

    alt(Qt::Key_A);
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    QTest::keyClicks(forma->CODIGO_VENDEDOR, QStringLiteral("V01"));
    teclea(forma->NIT_CLIENTE, QStringLiteral("CF"));
    forma->NOMBRE_FACTURA->setFocus();
    QApplication::processEvents();
    teclea(forma->NOMBRE_FACTURA, QStringLiteral("Ana Morales"));
    pulsa(Qt::Key_F5);
    for (const char* producto : {"CAM001", "TEN004"}) {
        teclea(forma->PRODUCTO, QLatin1String(producto));
        teclea(forma->UM, QStringLiteral("UNI"));
        teclea(forma->CANTIDAD, QStringLiteral("1"));
        alt(Qt::Key_R);
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList()) << producto;
    }
    ASSERT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
    const QString s = forma->SECUENCIA_INGRESO->text();
    ASSERT_FALSE(s.isEmpty());

    pulsa(Qt::Key_F7);
    dialogos.Guion(clave("1357"));
    QTest::mouseDClick(forma->DESCUENTO_CLIENTE, Qt::LeftButton);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_FALSE(forma->DESCUENTO_CLIENTE->isReadOnly());
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma));

    const auto reserva = [&](const char* producto, const char* ubica) {
        pulsa(Qt::Key_F11);
        forma->CODIGO_PRODUCTO->setCurrentIndex(Busca_Codigo(forma->CODIGO_PRODUCTO, QLatin1String(producto)));
        forma->CODIGO_BODEGA->setCurrentIndex(Busca_Codigo(forma->CODIGO_BODEGA, QStringLiteral("PRI")));
        forma->CODIGO_UBICA->setCurrentIndex(Busca_Codigo(forma->CODIGO_UBICA, QLatin1String(ubica)));
        teclea(forma->CODIGO_UM, QStringLiteral("UNI"));
        teclea(forma->RESERVA_UM, QStringLiteral("1"));
        alt(Qt::Key_R);
        return dialogos.Toma_Textos();
    };
    const QStringList sin_laces = reserva("TEN004", "A-01");
    ASSERT_EQ(sin_laces.size(), 1);
    EXPECT_TRUE(sin_laces.first().startsWith(QStringLiteral("No hay existencia suficiente del producto TEN004 en la bodega PRI, ubicación A-01")))
        << sin_laces.first().toStdString();
    EXPECT_EQ(reserva("CAM001", "A-01"), QStringList());
    EXPECT_EQ(reserva("TEN004", "B-01"), QStringList());
    EXPECT_EQ(t.bd->Valor(QStringLiteral("SELECT count(*) FILTER (WHERE RESERVA_ST = CANTIDAD_ST) || '/' || count(*) FROM PV_FACTURA_DET"
                                         " WHERE CODIGO_SUCURSAL = '%1' AND SECUENCIA_INGRESO = %2")
                              .arg(QLatin1String(t.sucursal), s)),
              QStringLiteral("2/2"));

    pulsa(Qt::Key_F12);
    teclea(forma->frmINTEGRACION->MONTO_EFECTIVO, forma->MONTO_TOTAL->text().remove(QLatin1Char(',')));
    alt(Qt::Key_R);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    dialogos.Responde(Boton_Si);
    alt(Qt::Key_I);
    const QString numero = t.bd->Valor(QStringLiteral("SELECT NUMERO_FACTURA FROM PV_FACTURA_ENC WHERE CODIGO_SUCURSAL = '%1'"
                                                      " AND SECUENCIA_INGRESO = %2 AND ESTADO_FACTURA = 'F' AND CODIGO_SERIE = 'B'")
                                           .arg(QLatin1String(t.sucursal), s));
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Está seguro de generar la factura correspondiente?"),
                                                   QStringLiteral("Se generó correctamente la factura: ") + numero}));
    EXPECT_TRUE(QFile::exists(pdf));

    alt(Qt::Key_L);
    forma->Facturado->click();
    ASSERT_TRUE(Elige_Transaccion(forma, s)) << s.toStdString();
    dialogos.Guion(clave("2468"));
    dialogos.Guion([](QDialog& dialogo) {
        auto& d = static_cast<parMOTIVO_PV&>(dialogo);
        d.Registros->setCurrentItem(d.Registros->Item(1));
        QTest::keyClicks(d.OBS, QStringLiteral("Prueba del README"));
        QTest::keyClick(d.OBS, Qt::Key_Return);
    });
    alt(Qt::Key_X);
    EXPECT_TRUE(dialogos.Sin_Pendientes());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(t.bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE CODIGO_SUCURSAL = '%1' AND SECUENCIA_INGRESO = %2")
                              .arg(QLatin1String(t.sucursal), s)),
              QStringLiteral("X"));
    forma->close();
    qunsetenv("KVL_IMPRESORA_PDF");
}

// Each step of each document of the demonstration is dated on its day, as its audit shows it (the
// closings aside, which the reprint above looks at): the opening documents on their fixed days and
// the month's created, authorised, sent and annulled on the document's day, the transfer received
// the day after it left, the movements the steps post on theirs. And no document of a past day has
// a moment of today in any of its table's timestamp columns. The exchange's own postings are the one
// exception: the centre consolidated the stores' sales today, when the demonstration ran the daily
// cycle.
TEST(PasosDeLaDemostracion, CadaPasoEnSuDiaYNingunoDeUnDiaPasadoHoy)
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
    // "rows:rows with a step on another day:rows of a past day with a moment of today", the
    // exchange's rows aside.
    const auto revisa = [](BaseDatosPrueba& bd, const QString& intercambio, const Caso& c) {
        QStringList fuera;
        for (const QString& paso : QString::fromLatin1(c.pasos).split(QLatin1Char(',')))
            fuera << QStringLiteral("coalesce((%1)::date <> %2, false)").arg(paso.trimmed(), QLatin1String(c.dia));
        const QString de_hoy = bd.Valor(QStringLiteral("SELECT string_agg(format('coalesce(%I::date = current_date, false)', column_name), ' OR ') "
                                                       "FROM information_schema.columns WHERE table_schema = 'public' "
                                                       "AND table_name = lower('%1') AND data_type LIKE 'timestamp%'")
                                            .arg(QLatin1String(c.tabla)));
        EXPECT_FALSE(de_hoy.isEmpty());
        return bd.Valor(QStringLiteral("SELECT count(*) || ':' || count(*) FILTER (WHERE %1) || ':' || count(*) FILTER (WHERE %2 < current_date AND (%3)) "
                                       "FROM %4 WHERE %5 IS DISTINCT FROM '%6'")
                            .arg(fuera.join(QStringLiteral(" OR ")), QLatin1String(c.dia), de_hoy, QLatin1String(c.tabla),
                                 QLatin1String(c.autor), intercambio));
    };
    for (const Caso& c : centrales) {
        SCOPED_TRACE(c.tabla);
        const QString cuenta = revisa(*demo.central, demo.intercambio, c);
        EXPECT_TRUE(cuenta.endsWith(QStringLiteral(":0:0")) && !cuenta.startsWith(QStringLiteral("0:"))) << cuenta.toStdString();
    }
    for (DemostracionPrueba::Tienda& t : demo.tiendas) {
        for (const Caso& c : de_tienda) {
            SCOPED_TRACE(std::string(t.carpeta) + " " + c.tabla);
            const QString cuenta = revisa(*t.bd, t.intercambio, c);
            EXPECT_TRUE(cuenta.endsWith(QStringLiteral(":0:0")) && !cuenta.startsWith(QStringLiteral("0:"))) << cuenta.toStdString();
        }
    }
    // The opening documents are among them, on their fixed days: the opening stock's receipt and
    // its adjustment, and the office's invoice OC-1.
    EXPECT_EQ(demo.central->Valor(QStringLiteral("SELECT string_agg(to_char(FECHA_CREACION, 'YYYY-MM-DD'), ' ' ORDER BY to_char(FECHA_CREACION, 'YYYY-MM-DD')) FROM ("
                                                 "SELECT FECHA_CREACION FROM IN_INGRESO_ENC WHERE OBSERVACION = 'Existencia inicial' UNION ALL "
                                                 "SELECT FECHA_CREACION FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'EAJ' "
                                                 "AND CODIGO_BODEGA = 'ALM' AND FECHA_MOVIMIENTO < DATE '2026-02-01' UNION ALL "
                                                 "SELECT FECHA_AUTORIZACION FROM FA_FACTURA_ENC WHERE CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'OC' "
                                                 "AND NUMERO_FACTURA = 1) x")),
              QStringLiteral("2026-01-05 2026-01-06 2026-03-02"));
}

}  // namespace

