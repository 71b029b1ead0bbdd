#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <initializer_list>

namespace {

// A text placed at a column of an expected line.
struct Trozo {
    int col;
    QString texto;
};
// Right-aligned in a field of that width.
Trozo Der(int col, int ancho, const QString& texto) { return {col + ancho - static_cast<int>(texto.size()), texto}; }

QString Linea(std::initializer_list<Trozo> trozos)
{
    QString l;
    for (const Trozo& t : trozos) {
        if (l.size() < t.col) l += QString(t.col - l.size(), QLatin1Char(' '));
        l = l.left(t.col) + t.texto;
    }
    return l;
}

QString Raiz() { return qEnvironmentVariable("KVL_RAIZ"); }

int Paginas_PDF(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray datos = f.readAll();
    if (!datos.startsWith("%PDF")) return -1;
    static const QRegularExpression pagina(QStringLiteral(R"(/Type\s*/Page(?!s))"));
    return static_cast<int>(QString::fromLatin1(datos).count(pagina));
}

class Reportes : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The reports' work rows and print counters are written by a user of the system.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('%1', 'R', 'P')")
                        .arg(bd->Usuario()));
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Empresa Uno', '1-1'), ('E02', 'Dos', '2');"
            "CREATE TABLE RPT_PRUEBA (PROCESO_ID integer, TEXTO text);"
            "CREATE FUNCTION PRUEBA_LLENA(p_proceso integer, p_uno text, p_dos text) RETURNS void LANGUAGE sql AS "
            "$$ INSERT INTO RPT_PRUEBA VALUES (p_proceso, coalesce(p_uno, 'Null') || '/' || coalesce(p_dos, 'Null')) $$;"
            "GRANT SELECT, INSERT, DELETE ON RPT_PRUEBA TO kvl_usuario;"
            "CREATE TABLE PRUEBA_LOGO (CODIGO_EMPRESA char(5) PRIMARY KEY, IMAGEN bytea);"
            "GRANT SELECT ON PRUEBA_LOGO TO kvl_usuario;"));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        logo.save(&b, "PNG");
        bd->Ejecuta(QStringLiteral("INSERT INTO PRUEBA_LOGO VALUES ('E01', decode('%1', 'hex'))").arg(QString::fromLatin1(png.toHex())));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Ruta_Reportes = Raiz() + QStringLiteral("/frame/tests/reportes/");
        ASSERT_TRUE(salida.isValid());
        pdf = salida.filePath(QStringLiteral("impresion.pdf"));
        QFile::remove(pdf);
        qputenv("KVL_IMPRESORA_PDF", pdf.toUtf8());
        Borra_Configuracion(QStringLiteral("Impresion"));
        Parametros_Reporte.clear();
        Max_Parametros = 0;
        Dimensiona_Parametros(0);
        Control().Formulas.clear();
        Control().StoredProcParam.clear();
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC; DELETE FROM RPT_PRUEBA;"
            "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
            " FECHA_MOVIMIENTO, OBSERVACION, ESTADO_MOVIMIENTO, FECHA_CREACION, USUARIO_CREACION, FECHA_AUTORIZO, USUARIO_AUTORIZO) VALUES"
            " ('E01', 'B01', 'ENT', 1, '2024-03-05', 'Primera', 'P', '2024-03-05 10:30:00', 'ana', NULL, NULL),"
            " ('E01', 'B01', 'ENT', 2, '2024-03-06', 'a'' Or ''1''=''1', 'A', '2024-03-06 08:00:00', 'ana', '2024-03-07 09:00:00', 'luis'),"
            " ('E01', 'B01', 'SAL', 3, '2024-04-01', NULL, 'P', '2024-04-01 12:00:00', 'ana', NULL, NULL),"
            " ('E01', 'B02', 'ENT', 4, '2024-04-02', 'Otra bodega', 'P', '2024-04-02 09:00:00', 'ana', NULL, NULL),"
            " ('E01', 'B01', 'ENT', 5, '2024-05-01', 'Sin líneas', 'P', '2024-05-01 00:00:00', 'ana', NULL, NULL),"
            " ('E02', 'B01', 'ENT', 1, '2024-03-05', 'Otra empresa', 'P', '2024-03-05 10:30:00', 'ana', NULL, NULL);"
            "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
            " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, COSTO_TOTAL_MOV) VALUES"
            " ('E01', 'B01', 'ENT', 1, 'U1', 'P-100', 'UN', 0.1, 0, 1234567.8912),"
            " ('E01', 'B01', 'ENT', 1, 'U1', 'P-200', 'UN', 0.2, 0, 0.005),"
            " ('E01', 'B01', 'ENT', 1, 'U2', 'P-050', 'CJ', 10, 0, 100),"
            " ('E01', 'B01', 'ENT', 2, 'U1', 'P-100', 'UN', 5, 0, 50),"
            " ('E01', 'B01', 'SAL', 3, 'U1', 'P-100', 'UN', 0, 2, 20),"
            " ('E01', 'B02', 'ENT', 4, 'U9', 'P-300', 'UN', 1, 0, 1),"
            " ('E02', 'B01', 'ENT', 1, 'U1', 'P-999', 'UN', 7, 0, 7);"));
    }

    void TearDown() override
    {
        qunsetenv("KVL_IMPRESORA_PDF");
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }

    static ControlReporte& Control() { return Control_Reporte_Programa(); }

    // Prints to the PDF file that stands in for the printer and returns the text of the layout.
    QStringList Imprime(const QString& reporte, const QString& formula = {}, const QString& tipo = QStringLiteral("V"))
    {
        Ejecuta_Reporte(reporte, formula, QStringLiteral("Prueba"), QStringLiteral("I"), QString(), tipo);
        return Control().Texto().split(QLatin1Char('\n'));
    }

    QString Impresiones(int numero)
    {
        return bd->Valor(QStringLiteral("SELECT coalesce(CORR_IMPRESION::text, 'Null') FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'E01'"
                                        " AND CODIGO_BODEGA = 'B01' AND NUMERO_MOVIMIENTO = %1").arg(numero));
    }

    VentanaPrueba ventana;
    QTemporaryDir salida;
    QString pdf;
};

TEST_F(Reportes, DimensionaConservaYRecuerdaElMayor)
{
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("A=1");
    Parametros_Reporte[1] = QStringLiteral("B=2");
    Dimensiona_Parametros(3);
    EXPECT_EQ(Parametros_Reporte, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2"), QString(), QString()}));
    Dimensiona_Parametros(1);
    EXPECT_EQ(Parametros_Reporte, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")}));
    EXPECT_EQ(Max_Parametros, 3);
}

TEST_F(Reportes, DosReportesSeguidosSoloLlegaLaFormulaDelSegundo)
{
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("A='uno'");
    Parametros_Reporte[1] = QStringLiteral("B=\"dos\"");
    Parametros_Reporte[2] = QStringLiteral("C=tres");
    EXPECT_EQ(Imprime(QStringLiteral("PRUEBA_Formulas"))[0],
              Linea({{0, QStringLiteral("A=uno")}, {12, QStringLiteral("B=dos")}, {24, QStringLiteral("C=tres")}}));
    // The array keeps only its first element for the next caller.
    EXPECT_EQ(Parametros_Reporte, QStringList{QStringLiteral("A='uno'")});

    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = QStringLiteral("A='otra'");
    EXPECT_EQ(Imprime(QStringLiteral("PRUEBA_Formulas"))[0],
              Linea({{0, QStringLiteral("A=otra")}, {12, QStringLiteral("B=b0")}, {24, QStringLiteral("C=c0")}}));
    EXPECT_EQ(Control().Formulas, (QStringList{QStringLiteral("A='otra'"), QString(), QString()}));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Reportes, DimensionaDosPasaLosElementosCeroYUnoComoFormulas)
{
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("A=1");
    Parametros_Reporte[1] = QStringLiteral("B=2");
    Parametros_Reporte[2] = QStringLiteral("C=3");
    EXPECT_EQ(Imprime(QStringLiteral("PRUEBA_Formulas"))[0],
              Linea({{0, QStringLiteral("A=1")}, {12, QStringLiteral("B=2")}, {24, QStringLiteral("C=c0")}}));
}

TEST_F(Reportes, DimensionaDosPasaLosElementosCeroYUnoAlProcedimiento)
{
    Dimensiona_Parametros(2);
    Parametros_Reporte[0] = QStringLiteral("7");
    Parametros_Reporte[1] = QStringLiteral("hola");
    Parametros_Reporte[2] = QStringLiteral("tres");
    const QStringList texto = Imprime(QStringLiteral("PRUEBA_Procedimiento"), QStringLiteral("{RPT_PRUEBA.PROCESO_ID} = 7"), QStringLiteral("P"));
    EXPECT_EQ(texto, QStringList{Linea({{0, QStringLiteral("7")}, {7, QStringLiteral("hola/Null")}})});
    // The slots in use are cleared and refilled; the last element never reaches the control.
    EXPECT_EQ(Control().StoredProcParam, (QStringList{QStringLiteral("7"), QStringLiteral("hola")}));
    EXPECT_EQ(Control().RecordsRead, 1);
}

TEST_F(Reportes, ValoresDeFormulasConSuTipoYComoValoresDeLaConsulta)
{
    Dimensiona_Parametros(4);
    Parametros_Reporte[0] = QStringLiteral("N=1234.5");
    Parametros_Reporte[1] = QStringLiteral("F=Date(2024,12,31)");
    Parametros_Reporte[2] = QStringLiteral("L=True");
    // A value goes to the query bound, never as SQL text.
    Parametros_Reporte[3] = QStringLiteral("A='x''); DROP TABLE IN_MOVIMIENTO_ENC; --'");
    const QStringList texto = Imprime(QStringLiteral("PRUEBA_Formulas"));
    ASSERT_EQ(texto.size(), 4);
    EXPECT_EQ(texto[1], Linea({Der(0, 12, QStringLiteral("1,234.50")), {14, QStringLiteral("31/12/2024")}, {26, QStringLiteral("True")},
                               Der(32, 12, QStringLiteral("2,469.00"))}));
    EXPECT_EQ(texto[2], QStringLiteral("L verdadera"));
    EXPECT_EQ(texto[3], QStringLiteral("x'); DROP TABLE IN_MOVIMIENTO_ENC; --"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC")), QStringLiteral("6"));

    // Without the formulas: the defaults, and the false condition leaves its line out.
    const QStringList omision = Imprime(QStringLiteral("PRUEBA_Formulas"));
    ASSERT_EQ(omision.size(), 3);
    EXPECT_EQ(omision[1], Linea({Der(0, 12, QStringLiteral("0.00")), {14, QStringLiteral("01/01/2000")}, {26, QStringLiteral("False")},
                                 Der(32, 12, QStringLiteral("0.00"))}));
    EXPECT_EQ(omision[2], QStringLiteral("a0"));
}

TEST_F(Reportes, PlantillaFaltanteAvisaYNoCorre)
{
    Dimensiona_Parametros(2);
    Ejecuta_Reporte(QStringLiteral("NO_EXISTE"), QString(), QStringLiteral("Nada"), QStringLiteral("P"), QString(), QStringLiteral("V"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede localizar el archivo: ") + Raiz()
                          + QStringLiteral("/frame/tests/reportes/NO_EXISTE.rpt REVISE LA INFORMACION EN EL ARCHIVO INI.")});
    // It returns at once: the parameters stay for the caller.
    EXPECT_EQ(Parametros_Reporte.size(), 3);
}

TEST_F(Reportes, VistaPreviaSinFilasAvisaConElTituloEnMayusculas)
{
    Ejecuta_Reporte(QStringLiteral("PRUEBA_Encabezados"), QStringLiteral("{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = 'E09'"),
                    QStringLiteral("Impresión de movimientos"), QStringLiteral("P"), QString(), QStringLiteral("V"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se encontró información para: IMPRESIÓN DE MOVIMIENTOS")});
    EXPECT_EQ(Control().RecordsRead, 0);
}

TEST_F(Reportes, VistaPreviaMaximizadaConLasPaginasDelReporte)
{
    int paginas_vistas = -1;
    dialogos.Guion([&](QDialog& d) {
        EXPECT_TRUE(d.windowState().testFlag(Qt::WindowMaximized));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Listado largo"));
        auto* vista = d.findChild<QPrintPreviewWidget*>();
        if (vista) paginas_vistas = vista->pageCount();
        // Readable also where the maximized state is not honoured: most of the screen, page-wide.
        const QRect area = d.screen()->availableGeometry();
        EXPECT_GE(d.normalGeometry().width(), area.width() * 8 / 10);
        EXPECT_GE(d.normalGeometry().height(), area.height() * 8 / 10);
        EXPECT_TRUE(area.contains(d.normalGeometry()));
        if (vista) {
            EXPECT_EQ(vista->zoomMode(), QPrintPreviewWidget::FitToWidth);
        }
        d.reject();
    });
    Ejecuta_Reporte(QStringLiteral("PRUEBA_Paginas"), QString(), QStringLiteral("Listado largo"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
    EXPECT_EQ(paginas_vistas, 3);
    EXPECT_EQ(Control().RecordsRead, 130);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

// The preview's print button opens the print dialog with its PDF file offered in the printings'
// folder, a new file named after the printing, not in the home folder; a folder yet to be made
// is made.
TEST_F(Reportes, ElDialogoDeImpresionOfreceSuPDFEnLaCarpetaDeImpresiones)
{
    const QString carpeta = salida.filePath(QStringLiteral("impresiones/de la caja"));
    SinImpresora sin_impresora(carpeta);
    QString ofrecido;
    bool impreso = false;
    dialogos.Guion([&](QDialog& d) {
        if (auto* imprime = d.findChild<QAction*>(QStringLiteral("printAction"))) imprime->trigger();
        impreso = d.result() == QDialog::Accepted;
        if (d.isVisible()) d.reject();
    });
    dialogos.Guion([&](QDialog& d) {
        EXPECT_TRUE(qobject_cast<QPrintDialog*>(&d));
        if (auto* archivo = d.findChild<QLineEdit*>(QStringLiteral("filename"))) ofrecido = archivo->text();
        d.reject();
    });
    Ejecuta_Reporte(QStringLiteral("PRUEBA_Paginas"), QString(), QStringLiteral("Listado largo"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
    const QFileInfo archivo(ofrecido);
    EXPECT_EQ(archivo.absolutePath(), carpeta) << ofrecido.toStdString();
    EXPECT_TRUE(archivo.fileName().startsWith(QStringLiteral("Listado largo "))) << ofrecido.toStdString();
    EXPECT_EQ(archivo.suffix(), QStringLiteral("pdf"));
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_FALSE(archivo.exists());
    // Cancelling the print dialog leaves the preview open, printing nothing.
    EXPECT_FALSE(impreso);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// Printed from the preview into the PDF file the print dialog offers, a report says where the file
// went, in the words of every printing kept as a PDF file.
TEST_F(Reportes, ImpresoDesdeLaVistaPreviaDiceDondeQuedoElPDF)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "hay una impresora real; no se imprime en ella";
    const QString carpeta = salida.filePath(QStringLiteral("impresiones"));
    SinImpresora sin_impresora(carpeta);
    QString ofrecido;
    dialogos.Guion([&](QDialog& d) {
        if (auto* imprime = d.findChild<QAction*>(QStringLiteral("printAction"))) imprime->trigger();
        if (d.isVisible()) d.reject();
    });
    dialogos.Guion([&](QDialog& d) {
        ASSERT_TRUE(qobject_cast<QPrintDialog*>(&d));
        if (auto* archivo = d.findChild<QLineEdit*>(QStringLiteral("filename"))) ofrecido = archivo->text();
        d.accept();
    });
    Ejecuta_Reporte(QStringLiteral("PRUEBA_Paginas"), QString(), QStringLiteral("Listado largo"), QStringLiteral("P"), QString(),
                    QStringLiteral("V"));
    ASSERT_FALSE(ofrecido.isEmpty());
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La impresora no está disponible (Online): la impresión se guardó como PDF en el archivo ")
                          + ofrecido});
    EXPECT_GT(Paginas_PDF(ofrecido), 1);
}

TEST_F(Reportes, FilasTotalesDeGrupoYFormulasEnElTexto)
{
    Dimensiona_Parametros(3);
    Parametros_Reporte[0] = QStringLiteral("TITULO='Mi título'");
    Parametros_Reporte[1] = QStringLiteral("DESDE=Date(2024,3,1)");
    Parametros_Reporte[2] = QStringLiteral("FACTOR=2.345");
    const QStringList texto = Imprime(QStringLiteral("PRUEBA_Movimientos"),
                                      QStringLiteral("{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = 'E01' And {IN_MOVIMIENTO_ENC.CODIGO_BODEGA} = 'B01'"));
    const QString costo_total = QStringLiteral("1,234,667.90");
    const QStringList esperado = {
        Linea({{0, QStringLiteral("PRUEBA DE REPORTE")}, {45, QStringLiteral("Página")}, Der(53, 2, QStringLiteral("1")), {56, QStringLiteral("/")},
               {58, QStringLiteral("1")}}),
        Linea({{0, QStringLiteral("[LOGO]")}, {12, QStringLiteral("Mi título")}}),
        Linea({{12, QStringLiteral("Desde:")}, {20, QStringLiteral("01/03/2024")}, {32, QStringLiteral("Factor:")}, {41, QStringLiteral("2.35")}}),
        Linea({{0, QStringLiteral("B01")}, {6, QStringLiteral("ENT")}, Der(12, 6, QStringLiteral("1")), {20, QStringLiteral("05/03/2024")}}),
        Linea({{2, QStringLiteral("P-050")}, Der(14, 12, QStringLiteral("10")), Der(28, 16, QStringLiteral("100.00"))}),
        Linea({{2, QStringLiteral("P-100")}, Der(14, 12, QStringLiteral("0.1")), Der(28, 16, QStringLiteral("1,234,567.89"))}),
        Linea({{2, QStringLiteral("P-200")}, Der(14, 12, QStringLiteral("0.2")), Der(28, 16, QStringLiteral("0.01"))}),
        Linea({{2, QStringLiteral("Total")}, Der(9, 3, QStringLiteral("3")), Der(14, 12, QStringLiteral("10.3")), Der(28, 16, costo_total)}),
        Linea({{0, QStringLiteral("B01")}, {6, QStringLiteral("ENT")}, Der(12, 6, QStringLiteral("2")), {20, QStringLiteral("06/03/2024")}}),
        Linea({{2, QStringLiteral("P-100")}, Der(14, 12, QStringLiteral("5")), Der(28, 16, QStringLiteral("50.00"))}),
        Linea({{2, QStringLiteral("Total")}, Der(9, 3, QStringLiteral("1")), Der(14, 12, QStringLiteral("5")), Der(28, 16, QStringLiteral("50.00"))}),
        Linea({{0, QStringLiteral("B01")}, {6, QStringLiteral("SAL")}, Der(12, 6, QStringLiteral("3")), {20, QStringLiteral("01/04/2024")}}),
        Linea({{2, QStringLiteral("P-100")}, Der(14, 12, QStringLiteral("2")), Der(28, 16, QStringLiteral("20.00"))}),
        Linea({{2, QStringLiteral("Total")}, Der(9, 3, QStringLiteral("1")), Der(14, 12, QStringLiteral("2")), Der(28, 16, QStringLiteral("20.00"))}),
        Linea({{14, QString(30, QLatin1Char('-'))}}),
        Linea({{2, QStringLiteral("Costo total")}, Der(28, 16, QStringLiteral("1,234,737.90"))}),
        Linea({{2, QStringLiteral("Líneas")}, Der(14, 12, QStringLiteral("5"))}),
        QStringLiteral("Fin de página"),
    };
    EXPECT_EQ(texto, esperado);
    EXPECT_EQ(Control().RecordsRead, 5);
    EXPECT_EQ(Paginas_PDF(pdf), 1);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

// A percentage is 100 times the exact sum of its part over that of its whole on the band's rows,
// rounded by its format (two decimals without one); a whole of zero shows nothing.
TEST_F(Reportes, PorcentajeExactoDeLasSumasDeLaBanda)
{
    const QStringList texto = Imprime(QStringLiteral("PRUEBA_Porcentajes"));
    auto fila = [](const char* grupo, const char* formato, const char* entero, const char* libre) {
        return Linea({{0, QLatin1String(grupo)}, Der(4, 22, QLatin1String(formato)), Der(28, 14, QLatin1String(entero)),
                      Der(44, 16, QLatin1String(libre))});
    };
    const QStringList esperado = {
        fila("A", "33.33", "33", "33.33"),
        QStringLiteral("B"),
        fila("C", "-33.33", "-33", "-33.33"),
        fila("D", "12.50", "13", "12.50"),
        fila("E", "4,115,226,300.00", "4115226300", "4115226300.00"),
        Linea({{0, QStringLiteral("T")}, Der(28, 14, QStringLiteral("0.0011"))}),
    };
    EXPECT_EQ(texto, esperado);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Reportes, SuprimeCostoOcultaLasColumnasYLineasDeCosto)
{
    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = QStringLiteral("SUPRIME_COSTO=True");
    const QStringList texto = Imprime(QStringLiteral("PRUEBA_Movimientos"), QStringLiteral("{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = 'E02'"));
    const QStringList esperado = {
        Linea({{0, QStringLiteral("PRUEBA DE REPORTE")}, {45, QStringLiteral("Página")}, Der(53, 2, QStringLiteral("1")), {56, QStringLiteral("/")},
               {58, QStringLiteral("1")}}),
        // E02 has no logo.
        Linea({{12, QStringLiteral("Sin título")}}),
        Linea({{12, QStringLiteral("Desde:")}, {20, QStringLiteral("01/01/2000")}, {32, QStringLiteral("Factor:")}, {41, QStringLiteral("1.50")}}),
        Linea({{0, QStringLiteral("B01")}, {6, QStringLiteral("ENT")}, Der(12, 6, QStringLiteral("1")), {20, QStringLiteral("05/03/2024")}}),
        Linea({{2, QStringLiteral("P-999")}, Der(14, 12, QStringLiteral("7"))}),
        Linea({{2, QStringLiteral("Total")}, Der(9, 3, QStringLiteral("1")), Der(14, 12, QStringLiteral("7"))}),
        Linea({{14, QString(30, QLatin1Char('-'))}}),
        Linea({{2, QStringLiteral("Líneas")}, Der(14, 12, QStringLiteral("1"))}),
        QStringLiteral("Fin de página"),
    };
    EXPECT_EQ(texto, esperado);
}

TEST_F(Reportes, EncabezadoYPieEnCadaPaginaConTotalesDePagina)
{
    Imprime(QStringLiteral("PRUEBA_Paginas"));
    ASSERT_EQ(Control().Paginas(), 3);
    const QStringList texto = Control().Texto().split(QStringLiteral("\n\f\n"));
    ASSERT_EQ(texto.size(), 3);
    struct Esperado {
        int primera, ultima;
        const char* suma;
    };
    const Esperado e[] = {{1, 57, "1653"}, {58, 114, "4902"}, {115, 130, "1960"}};
    for (int i = 0; i < 3; ++i) {
        const QStringList lineas = texto[i].split(QLatin1Char('\n'));
        const int filas = e[i].ultima - e[i].primera + 1;
        ASSERT_EQ(lineas.size(), filas + 2) << i;
        EXPECT_EQ(lineas.first(), QStringLiteral("ENCABEZADO"));
        EXPECT_EQ(lineas[1], Linea({Der(0, 5, QString::number(e[i].primera))}));
        EXPECT_EQ(lineas[filas], Linea({Der(0, 5, QString::number(e[i].ultima))}));
        EXPECT_EQ(lineas.last(), Linea({{0, QStringLiteral("Página")}, {7, QString::number(i + 1)}, {11, QStringLiteral("de")},
                                        {14, QStringLiteral("3")}, {20, QString::number(filas)}, {25, QLatin1String(e[i].suma)}}));
    }
    EXPECT_EQ(Paginas_PDF(pdf), 3);
}

// Where "I" prints when there is a PDF file standing in for the printer.
struct CasoPDF {
    bool por_entorno;
};
class ImpresionPDF : public Reportes, public ::testing::WithParamInterface<CasoPDF> {};

TEST_P(ImpresionPDF, SeEscribeElArchivoSinAvisoDeImpresora)
{
    if (!GetParam().por_entorno) {
        qunsetenv("KVL_IMPRESORA_PDF");
        Guarda_Configuracion(QStringLiteral("Impresion"), QStringLiteral("Archivo_PDF"), pdf);
    }
    Imprime(QStringLiteral("PRUEBA_Movimientos"), QStringLiteral("{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} = 4"));
    EXPECT_EQ(Paginas_PDF(pdf), 1);
    EXPECT_EQ(Control().RecordsRead, 1);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Borra_Configuracion(QStringLiteral("Impresion"));
}

INSTANTIATE_TEST_SUITE_P(Frame, ImpresionPDF, ::testing::Values(CasoPDF{true}, CasoPDF{false}));

// Without a printer a printing is kept as a PDF file of the printings' folder, named after its
// title and never over another one, and the user is told which; a folder that cannot be made
// prints nothing and says so.
TEST_F(Reportes, SinImpresoraLaImpresionQuedaEnUnPDFDeLaCarpeta)
{
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "hay una impresora real; no se imprime en ella";
    const QString carpeta = salida.filePath(QStringLiteral("impresiones/de la caja"));
    SinImpresora sin_impresora(carpeta);
    for (int vez = 1; vez <= 2; ++vez) {
        Ejecuta_Reporte(QStringLiteral("PRUEBA_Encabezados"), QStringLiteral("{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} = 4"),
                        QStringLiteral("Factura legal/../x"), QStringLiteral("I"), QString(), QStringLiteral("V"));
        const QStringList textos = dialogos.Toma_Textos();
        ASSERT_EQ(textos.size(), 1);
        const QString aviso = QStringLiteral("La impresora no está disponible (Online): la impresión se guardó como PDF en el archivo ");
        ASSERT_TRUE(textos.first().startsWith(aviso)) << textos.first().toStdString();
        const QFileInfo archivo(textos.first().mid(aviso.size()));
        EXPECT_EQ(archivo.absolutePath(), carpeta);
        EXPECT_TRUE(archivo.fileName().startsWith(QStringLiteral("Factura legal_.._x "))) << archivo.fileName().toStdString();
        EXPECT_EQ(Paginas_PDF(archivo.filePath()), 1);
        EXPECT_EQ(QDir(carpeta).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), vez);
    }
    EXPECT_FALSE(QFile::exists(pdf));

    // A plain file where the folder should be.
    QFile estorbo(salida.filePath(QStringLiteral("estorbo")));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    sin_impresora.Carpeta(salida.filePath(QStringLiteral("estorbo/impresiones")));
    Imprime(QStringLiteral("PRUEBA_Encabezados"), QStringLiteral("{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} = 4"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La impresora no está disponible (Online) y no se puede crear la carpeta de impresiones ")
                          + salida.filePath(QStringLiteral("estorbo/impresiones")) + QStringLiteral(": LA IMPRESION NO SE EMITIO.")});
}

TEST_F(Reportes, OtraFuenteDeDatosNoSeUsa)
{
    Ejecuta_Reporte(QStringLiteral("PRUEBA_Encabezados"), QString(), QStringLiteral("Prueba"), QStringLiteral("I"),
                    QStringLiteral("DSN=otra;UID=x;PWD=y"), QStringLiteral("V"));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0], QStringLiteral("No se puede imprimir el reporte PRUEBA_Encabezados: el motor de reportes solo lee la base de"
                                        " datos con la conexión del programa."));
    EXPECT_FALSE(textos[0].contains(QStringLiteral("PWD")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(Control().RecordsRead, 0);
}

// Selection formulas that callers give: the rows they select, every value bound.
struct CasoSeleccion {
    const char* formula;
    std::vector<const char*> filas;  // "E01 1": company and number
};
class SeleccionValida : public Reportes, public ::testing::WithParamInterface<CasoSeleccion> {};

TEST_P(SeleccionValida, EligeLasFilas)
{
    const QStringList texto = Imprime(QStringLiteral("PRUEBA_Encabezados"), QString::fromUtf8(GetParam().formula));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    QStringList filas;
    for (const QString& l : texto)
        if (!l.isEmpty()) filas << l.simplified();
    QStringList esperadas;
    for (const char* f : GetParam().filas) esperadas << QLatin1String(f);
    EXPECT_EQ(filas, esperadas);
    EXPECT_EQ(Control().RecordsRead, esperadas.size());
}

INSTANTIATE_TEST_SUITE_P(
    Frame, SeleccionValida,
    ::testing::Values(
        CasoSeleccion{"", {"E01 1", "E01 2", "E01 3", "E01 4", "E01 5", "E02 1"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = 'E02'", {"E02 1"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} >= 2 And {IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} <= 3", {"E01 2", "E01 3"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = \"E01\" and not ({IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} < 2 OR "
                      "{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} > 3)",
                      {"E01 2", "E01 3"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.FECHA_MOVIMIENTO} = Date(2024,3,5)", {"E01 1", "E02 1"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.FECHA_CREACION} > DateTime (2024,3,6,8,0,0)", {"E01 3", "E01 4", "E01 5"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.FECHA_CREACION} >= DateTime(2024,4,2)", {"E01 4", "E01 5"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.CODIGO_BODEGA} <> 'B01'", {"E01 4"}},
        CasoSeleccion{"{in_movimiento_enc.codigo_bodega} = 'B02  '", {"E01 4"}},
        CasoSeleccion{"{PRUEBA.AUTORIZADO} = True", {"E01 2"}},
        CasoSeleccion{"Not {PRUEBA.AUTORIZADO} And {IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = 'E02'", {"E02 1"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} = -1 Or {IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} = 4.0", {"E01 4"}},
        // The quotes are the value's own: only the remark that holds exactly this text matches.
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.OBSERVACION} = 'a'' Or ''1''=''1'", {"E01 2"}},
        CasoSeleccion{"{IN_MOVIMIENTO_ENC.OBSERVACION} = \"Sin líneas\"", {"E01 5"}}));

// Anything else is refused before the report runs: the procedure that fills its work table
// never runs and nothing is printed.
class SeleccionRechazada : public Reportes, public ::testing::WithParamInterface<const char*> {};

TEST_P(SeleccionRechazada, AvisaYNoCorreNada)
{
    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = QStringLiteral("7");
    Imprime(QStringLiteral("PRUEBA_Procedimiento"), QString::fromUtf8(GetParam()), QStringLiteral("P"));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("La fórmula de selección del reporte PRUEBA_Procedimiento no es válida: "))) << textos[0].toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM RPT_PRUEBA")), QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC")), QStringLiteral("6"));
    EXPECT_EQ(Control().RecordsRead, 0);
    EXPECT_TRUE(Control().Texto().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(Frame, SeleccionRechazada,
                         ::testing::Values("{RPT_PRUEBA.PROCESO_ID} = 7; DELETE FROM IN_MOVIMIENTO_ENC",
                                           "{RPT_PRUEBA.PROCESO_ID} = 7 -- comentario",
                                           "{RPT_PRUEBA.PROCESO_ID} = 7 /* comentario */",
                                           "{RPT_PRUEBA.PROCESO_ID} = 7 Or 1=1)",
                                           "{RPT_PRUEBA.PROCESO_ID) = 7",
                                           "{RPT_PRUEBA.PROCESO_ID; DROP TABLE RPT_PRUEBA} = 7",
                                           "{pg_catalog.pg_authid.rolpassword} = 'x'",
                                           "{PG_AUTHID.ROLPASSWORD} = 'x'",
                                           "{RPT_PRUEBA.NO_EXISTE} = 1",
                                           "{RPT_PRUEBA.PROCESO_ID} In [1, 2]",
                                           "{RPT_PRUEBA.TEXTO} Like 'a%'",
                                           "{RPT_PRUEBA.PROCESO_ID} = pg_sleep(1)",
                                           "{RPT_PRUEBA.PROCESO_ID} = Null",
                                           "{RPT_PRUEBA.PROCESO_ID} = $1",
                                           "{RPT_PRUEBA.TEXTO} = Date(2024,2,30)",
                                           "{RPT_PRUEBA.PROCESO_ID} =",
                                           "({RPT_PRUEBA.PROCESO_ID} = 7",
                                           "{RPT_PRUEBA.PROCESO_ID} = 7 And",
                                           "{RPT_PRUEBA.TEXTO} = 'abc",
                                           "'x'",
                                           "{RPT_PRUEBA.PROCESO_ID} = 7 7"));

TEST_F(Reportes, MotivoDelRechazoDeUnaFormula)
{
    Imprime(QStringLiteral("PRUEBA_Encabezados"), QStringLiteral("{IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO} = 1; DROP TABLE IN_MOVIMIENTO_ENC"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La fórmula de selección del reporte PRUEBA_Encabezados no es válida: "
                                                                 "el carácter «;» no está permitido en la posición 42.")});
    Imprime(QStringLiteral("PRUEBA_Encabezados"), QStringLiteral("{IN_MOVIMIENTO_DET.CODIGO_PRODUCTO} = 'P-100'"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La fórmula de selección del reporte PRUEBA_Encabezados no es válida: "
                                                                 "el campo {IN_MOVIMIENTO_DET.CODIGO_PRODUCTO} no está entre los datos del reporte.")});
}

// Templates with a mistake are refused with the line, and nothing runs.
struct CasoPlantilla {
    const char* texto;
    const char* motivo;
};
class PlantillaErronea : public Reportes, public ::testing::WithParamInterface<CasoPlantilla> {};

TEST_P(PlantillaErronea, AvisaConElMotivo)
{
    QTemporaryDir carpeta;
    QFile f(carpeta.filePath(QStringLiteral("MALA.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(GetParam().texto);
    f.close();
    Ruta_Reportes = carpeta.path() + QLatin1Char('/');
    Imprime(QStringLiteral("MALA"));
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("La plantilla de reporte ") + carpeta.path() + QStringLiteral("/MALA.rpt "))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(GetParam().motivo))) << textos[0].toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Frame, PlantillaErronea,
    ::testing::Values(CasoPlantilla{"hola mundo\n", "línea 1: no se reconoce «hola»."},
                      CasoPlantilla{"consulta\nSELECT 1 AS UNO\n", "falta «fin»"},
                      CasoPlantilla{"consulta\nSELECT 1 AS UNO\nfin\nbanda detalle\n  campo 0 5 UNO\nfin\n",
                                    "línea 5: los elementos van dentro de una «linea»."},
                      CasoPlantilla{"formula X = Date(2024,2,30)\nconsulta\nSELECT 1 AS UNO\nfin\n", "la fecha «Date(2024,2,30)» no existe"},
                      CasoPlantilla{"consulta\nSELECT 1 AS UNO\nfin\nbanda detalle\n  linea\n    campo 95 10 UNO\nfin\n",
                                    "línea 6: el elemento pasa de la columna 100."},
                      CasoPlantilla{"consulta\nSELECT {@NO_DECLARADA} AS UNO\nfin\n", "la marca {@NO_DECLARADA} no nombra"},
                      CasoPlantilla{"consulta\nSELECT 1 AS UNO\nfin\nbanda detalle\n  linea\n    campo 0 5 DOS\nfin\n",
                                    "usa la columna DOS, que su consulta no devuelve."},
                      CasoPlantilla{"banda detalle\n  linea\n    texto 0 5 \"x\"\nfin\n", "falta la consulta."},
                      CasoPlantilla{"consulta\nSELECT 1 AS UNO\nfin\nbanda detalle\n  linea\n    porcentaje 0 5 UNO\nfin\n",
                                    "porcentaje lleva la columna de la parte y la del total"},
                      CasoPlantilla{"consulta\nSELECT 1 AS UNO\nfin\nbanda detalle\n  linea\n    porcentaje 0 5 UNO DOS\nfin\n",
                                    "usa la columna DOS, que su consulta no devuelve."}));

// Formula values as callers write them.
struct CasoValor {
    const char* texto;
    ValorReporte::Tipo tipo;
    const char* valor;  // nullptr: refused
};
class ValorDeFormula : public ::testing::TestWithParam<CasoValor> {};

TEST_P(ValorDeFormula, SeLeeConSuTipo)
{
    ValorReporte v;
    QString error;
    const bool ok = Lee_Valor_Reporte(QString::fromUtf8(GetParam().texto), v, error);
    if (!GetParam().valor) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(v.tipo, GetParam().tipo);
    EXPECT_EQ(v.texto, QString::fromUtf8(GetParam().valor));
}

using TV = ValorReporte::Tipo;
INSTANTIATE_TEST_SUITE_P(Frame, ValorDeFormula,
                         ::testing::Values(CasoValor{"True", TV::Logico, "true"}, CasoValor{" false ", TV::Logico, "false"},
                                           CasoValor{"'E01'", TV::Texto, "E01"}, CasoValor{"\"di\"\"jo\"", TV::Texto, "di\"jo"},
                                           CasoValor{"texto libre", TV::Texto, "texto libre"}, CasoValor{"-12.50", TV::Numero, "-12.50"},
                                           CasoValor{"", TV::Nulo, ""}, CasoValor{"Null", TV::Nulo, ""}, CasoValor{"'Null'", TV::Texto, "Null"},
                                           CasoValor{"Date(2024,1,31)", TV::Fecha, "2024-01-31"},
                                           CasoValor{"DateTime (2024,1,31)", TV::Fecha_Hora, "2024-01-31 00:00:00"},
                                           CasoValor{"DateTime(2024,1,31,13,5,9)", TV::Fecha_Hora, "2024-01-31 13:05:09"},
                                           CasoValor{"Date(2024,2,30)", TV::Nulo, nullptr}, CasoValor{"Date(2024,1)", TV::Nulo, nullptr},
                                           CasoValor{"Date(2024,1,1,1,1,1)", TV::Nulo, nullptr}, CasoValor{"'abierto", TV::Nulo, nullptr}));

// ---------------------------------------------------------------------------------------------
// The printed inventory movement

class Movimiento : public Reportes {
protected:
    void SetUp() override
    {
        Reportes::SetUp();
        Ruta_Reportes = Raiz() + QStringLiteral("/reports/");
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Empresa Uno', '1-1')"
                                   " ON CONFLICT DO NOTHING;"
                                   "INSERT INTO GN_EMPRESA_IMAGEN SELECT CODIGO_EMPRESA, 'png', IMAGEN FROM PRUEBA_LOGO ON CONFLICT DO NOTHING"));
    }
};

TEST_F(Movimiento, CadaImpresionSubeElContador)
{
    EXPECT_EQ(Impresiones(1), QStringLiteral("Null"));
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("1"), QStringLiteral("I"));
    EXPECT_EQ(Impresiones(1), QStringLiteral("1"));
    EXPECT_EQ(Control().WindowTitle, QStringLiteral("Impresión de movimientos de mercadería"));
    // Codes as fixed-width texts, with their blanks, print the same movement.
    Imprime_Movimiento(QStringLiteral("B01  "), QStringLiteral("ENT  "), QStringLiteral("1"), QStringLiteral("I"));
    EXPECT_EQ(Impresiones(1), QStringLiteral("2"));
    EXPECT_EQ(Impresiones(2), QStringLiteral("Null"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT coalesce(CORR_IMPRESION::text, 'Null') FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'E02'")),
              QStringLiteral("Null"));
    EXPECT_EQ(Control().RecordsRead, 3);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Movimiento, PlantillaDelMovimientoMuestraEncabezadoLineasYTotales)
{
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("1"), QStringLiteral("I"));
    const QStringList texto = Control().Texto().split(QLatin1Char('\n'));
    ASSERT_GE(texto.size(), 14);
    // The company's logo and name come from its own tables.
    EXPECT_EQ(texto[0].left(64).trimmed(), Linea({{0, QStringLiteral("[LOGO]")}, {14, QStringLiteral("MOVIMIENTO DE INVENTARIO")}}));
    EXPECT_TRUE(texto[0].endsWith(QStringLiteral("Página   1 de 1"))) << texto[0].toStdString();
    EXPECT_TRUE(texto[1].startsWith(Linea({{14, QStringLiteral("Empresa:")}, {24, QStringLiteral("E01")}, {30, QStringLiteral("Empresa Uno")},
                                           {80, QStringLiteral("Impreso:")}})))
        << texto[1].toStdString();
    EXPECT_EQ(texto[3], Linea({{0, QStringLiteral("Bodega:")}, {10, QStringLiteral("B01")}, {18, QStringLiteral("Tipo movimiento:")},
                               {36, QStringLiteral("ENT")}, {46, QStringLiteral("Documento:")}, {58, QStringLiteral("1")},
                               {78, QStringLiteral("Estado:")}, {87, QStringLiteral("P: Pendiente")}}));
    // The counter was raised before the report read it.
    EXPECT_EQ(texto[4], Linea({{0, QStringLiteral("Fecha transacción:")}, {20, QStringLiteral("05/03/2024")}, {34, QStringLiteral("Contabilización:")},
                               {72, QStringLiteral("Impresión No.:")}, {87, QStringLiteral("1")}}));
    EXPECT_EQ(texto[5], Linea({{0, QStringLiteral("Observaciones:")}, {16, QStringLiteral("Primera")}}));
    EXPECT_EQ(texto[6], Linea({{0, QStringLiteral("Creado por:")}, {16, QStringLiteral("ana")}, {37, QStringLiteral("05/03/2024")},
                               {52, QStringLiteral("Autorizado por:")}}));
    EXPECT_EQ(texto[8], Linea({{0, QStringLiteral("Ubicación")}, {11, QStringLiteral("Producto")}, {42, QStringLiteral("UM")},
                               Der(48, 18, QStringLiteral("Cantidad")), Der(68, 20, QStringLiteral("Costo"))}));
    EXPECT_EQ(texto[10], Linea({{0, QStringLiteral("U1")}, {11, QStringLiteral("P-100")}, {42, QStringLiteral("UN")},
                                Der(48, 18, QStringLiteral("0.1")), Der(68, 20, QStringLiteral("1,234,567.89"))}));
    EXPECT_EQ(texto[11], Linea({{0, QStringLiteral("U1")}, {11, QStringLiteral("P-200")}, {42, QStringLiteral("UN")},
                                Der(48, 18, QStringLiteral("0.2")), Der(68, 20, QStringLiteral("0.01"))}));
    EXPECT_EQ(texto[12], Linea({{0, QStringLiteral("U2")}, {11, QStringLiteral("P-050")}, {42, QStringLiteral("CJ")},
                                Der(48, 18, QStringLiteral("10")), Der(68, 20, QStringLiteral("100.00"))}));
    EXPECT_EQ(texto[14], Linea({{0, QStringLiteral("Líneas:")}, {9, QStringLiteral("3")}, Der(30, 17, QStringLiteral("Totales:")),
                                Der(48, 18, QStringLiteral("10.3")), Der(68, 20, QStringLiteral("1,234,667.90"))}));
    EXPECT_TRUE(texto.last().contains(QStringLiteral("Recibido por")));
    // Only the movement asked for.
    EXPECT_FALSE(Control().Texto().contains(QStringLiteral("P-999")));
    EXPECT_FALSE(Control().Texto().contains(QStringLiteral("P-300")));
    EXPECT_EQ(Paginas_PDF(pdf), 1);

    // Without the cost right the costs disappear.
    Dimensiona_Parametros(1);
    Parametros_Reporte[0] = QStringLiteral("SUPRIME_COSTO=True");
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("1"), QStringLiteral("I"));
    EXPECT_FALSE(Control().Texto().contains(QStringLiteral("Costo")));
    EXPECT_FALSE(Control().Texto().contains(QStringLiteral("1,234,567.89")));
    EXPECT_TRUE(Control().Texto().contains(QStringLiteral("10.3")));
}

TEST_F(Movimiento, CadaImpresionLeeElLogoDeNuevo)
{
    // The report control lives on from one printing to the next; a picture is not kept with it.
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("1"), QStringLiteral("I"));
    EXPECT_TRUE(Control().Texto().startsWith(QStringLiteral("[LOGO]")));
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = 'E01'"));
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("1"), QStringLiteral("I"));
    EXPECT_FALSE(Control().Texto().contains(QStringLiteral("[LOGO]")));
    EXPECT_TRUE(Control().Texto().contains(QStringLiteral("MOVIMIENTO DE INVENTARIO")));
}

TEST_F(Movimiento, CadaMovimientoEnSuPaginaConSuEncabezado)
{
    Ejecuta_Reporte(QStringLiteral("IN_Movimiento_ES"), QStringLiteral("{IN_MOVIMIENTO_ENC.CODIGO_EMPRESA} = 'E01'"), QStringLiteral("Todos"),
                    QStringLiteral("I"), QString(), QStringLiteral("V"));
    const QStringList paginas = Control().Texto().split(QStringLiteral("\n\f\n"));
    ASSERT_EQ(paginas.size(), 4);
    const char* claves[][3] = {{"B01", "ENT", "1"}, {"B01", "ENT", "2"}, {"B01", "SAL", "3"}, {"B02", "ENT", "4"}};
    const char* totales[] = {"10.3", "5", "2", "1"};
    const char* costos[] = {"1,234,667.90", "50.00", "20.00", "1.00"};
    for (int i = 0; i < 4; ++i) {
        const QStringList lineas = paginas[i].split(QLatin1Char('\n'));
        ASSERT_GE(lineas.size(), 15) << i;
        EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("Página   %1 de 4").arg(i + 1))) << lineas[0].toStdString();
        EXPECT_TRUE(lineas[3].startsWith(Linea({{0, QStringLiteral("Bodega:")}, {10, QLatin1String(claves[i][0])}, {18, QStringLiteral("Tipo movimiento:")},
                                                {36, QLatin1String(claves[i][1])}, {46, QStringLiteral("Documento:")},
                                                {58, QLatin1String(claves[i][2])}})))
            << lineas[3].toStdString();
        EXPECT_TRUE(lineas.contains(Linea({{0, QStringLiteral("Líneas:")}, {9, QString::number(i == 0 ? 3 : 1)},
                                            Der(30, 17, QStringLiteral("Totales:")), Der(48, 18, QLatin1String(totales[i])),
                                            Der(68, 20, QLatin1String(costos[i]))})))
            << paginas[i].toStdString();
    }
    EXPECT_EQ(Paginas_PDF(pdf), 4);
}

TEST_F(Movimiento, SinLineasNoSeImprimeNiSeCuenta)
{
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("5"), QStringLiteral("I"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que el movimiento a imprimir no tiene detalles, IMPOSIBLE "
                                                                 "IMPRIMIR EL MOVIMIENTO SIN DETALLE DE PRODUCTOS")});
    EXPECT_EQ(Impresiones(5), QStringLiteral("Null"));
    EXPECT_FALSE(QFile::exists(pdf));
    // A movement of another company with the same key is not the selected company's.
    ventana.empresa = QStringLiteral("E03");
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("ENT"), QStringLiteral("1"), QStringLiteral("I"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Impresiones(1), QStringLiteral("Null"));
}

TEST_F(Movimiento, VistaPreviaDelMovimiento)
{
    bool mostrada = false;
    dialogos.Guion([&](QDialog& d) {
        mostrada = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Impresión de movimientos de mercadería"));
        EXPECT_TRUE(d.windowState().testFlag(Qt::WindowMaximized));
        d.reject();
    });
    Imprime_Movimiento(QStringLiteral("B01"), QStringLiteral("SAL"), QStringLiteral("3"), QStringLiteral("P"));
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(Control().RecordsRead, 1);
    EXPECT_EQ(Impresiones(3), QStringLiteral("1"));
    EXPECT_TRUE(Control().Texto().contains(QStringLiteral("P-100")));
}

}  // namespace
