// The printing of a goods receipt with cost (alone while pending, with the movements it generated
// once authorised, costs hidden without the cost right, each printing counted) and the labels of
// its products (the count from quantity and bonus, the code the company prints).
#include "frame/db/Conexion.h"
#include "frame/reports/MotorReporte.h"
#include "frame/reports/Reportes.h"
#include "frame/ui/Login.h"
#include "frame/ui/Sistema.h"
#include "inventory/ImpresionIngreso.h"
#include "inventory/tests/PruebaIngreso.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <vector>

namespace {

// ---- The number of labels ---------------------------------------------------------------------

struct CasoEtiquetas {
    const char* cantidad;
    const char* bono;
    // Compared as a 64-bit value because two of the cases expect counts that do not fit in 32
    // bits.
    qint64 etiquetas;
};

class CantidadDeEtiquetas : public ::testing::TestWithParam<CasoEtiquetas> {};

// Quantity and bonus go in as text, as typed, and are added before rounding. A sum halfway between
// two integers goes to the even one.
TEST_P(CantidadDeEtiquetas, SumaRedondeadaALaParMasCercana)
{
    EXPECT_EQ(Etiquetas_Cantidad(QLatin1String(GetParam().cantidad), QLatin1String(GetParam().bono)), GetParam().etiquetas);
}

// Halves go to even: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0, while 2.50001 is past the half and
// gives 3. Adding comes first: 1.25 + 1.25 is 2.5 and gives 2, whereas rounding each part would
// also give 2 but 0.99999 + 0.00001 would not show its exact 1. A thousands comma is accepted;
// empty or unreadable text and a negative quantity count as zero, so "-3" with "5" gives 5. A sum
// too large for qint64 stops at its maximum instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Ingreso, CantidadDeEtiquetas,
    ::testing::Values(CasoEtiquetas{"2.5", "0", 2}, CasoEtiquetas{"3.5", "", 4}, CasoEtiquetas{"0.4", "", 0},
                      CasoEtiquetas{"0.5", "", 0}, CasoEtiquetas{"2.50001", "", 3}, CasoEtiquetas{"1.25", "1.25", 2},
                      CasoEtiquetas{"1.30", "1.3", 3}, CasoEtiquetas{"0.99999", "0.00001", 1}, CasoEtiquetas{"12", "3", 15},
                      CasoEtiquetas{"1,234.5", "", 1234}, CasoEtiquetas{"", "", 0}, CasoEtiquetas{"abc", "2", 2},
                      CasoEtiquetas{"-3", "5", 5}, CasoEtiquetas{"9999999999.5", "0.5", 10000000000},
                      CasoEtiquetas{"99999999999999999999", "", std::numeric_limits<qint64>::max()}));

class EtiquetasFueraDeRango : public PruebaKVL {};

TEST_F(EtiquetasFueraDeRango, MasDeLasQueLaImpresionAceptaSeRechazanConAviso)
{
    // Held as qint64 so that maximo + 1 below is a real number above the limit and not an int
    // overflow.
    const qint64 maximo = std::numeric_limits<int>::max();
    EXPECT_TRUE(Etiquetas_En_Rango(0));
    EXPECT_TRUE(Etiquetas_En_Rango(32768));
    EXPECT_TRUE(Etiquetas_En_Rango(maximo));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The two rejected values are the first one past the limit, 2147483648, and the count that had
    // already stopped at the qint64 maximum.
    for (const qint64 n : {maximo + 1, Etiquetas_Cantidad(QStringLiteral("99999999999999999999"))}) {
        EXPECT_FALSE(Etiquetas_En_Rango(n));
        // Exactly one notice is expected on each pass, which works because taking the texts also
        // empties them.
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("La cantidad de etiquetas a imprimir excede el máximo permitido "
                                                                     "(2147483647), INGRESE UNA CANTIDAD MENOR E INTENTE NUEVAMENTE.")});
    }
}

// ---- Printing ---------------------------------------------------------------------------------

class ImpresionIngreso : public PruebaBD {
protected:
    // The base opens the suite's connection, so it must run before the receipt data is loaded
    // through bd. EtiquetasProducto inherits this and gets the same data.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        Carga_Datos_Ingreso(*bd);
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // The tests read whole tables without a filter, such as the count of movements, so they
        // depend on this leaving no rows from the test before.
        Prepara_Ingresos(*bd);
    }
    void TearDown() override
    {
        // The global points at a member of the fixture, which is destroyed after the test; left
        // set, it would dangle.
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }

    struct Impreso {
        QString titulo;
        QString texto;
    };
    // Prints on the preview and returns each report shown, in order.
    std::vector<Impreso> Imprime(int numero, bool suprime_costo, int reportes)
    {
        // One script is queued for each expected preview, so reportes must match what the receipt
        // produces: 1 while pending, 4 once authorised here, 0 without lines. The scripts hold a
        // reference to this local vector and have to run before the method returns.
        std::vector<Impreso> impresos;
        for (int i = 0; i < reportes; ++i)
            dialogos.Guion([&impresos](QDialog& d) {
                // The text is read while the preview is open, because the report control is shared
                // and the next report goes through it too.
                impresos.push_back({d.windowTitle(), Control_Reporte_Programa().Texto()});
                d.reject();
            });
        Imprime_Ingreso(QStringLiteral("S1"), QStringLiteral("CO"), QString::number(numero), suprime_costo, QStringLiteral("P"));
        return impresos;
    }
    QString Impresiones(int numero)
    {
        // SQL null becomes the word Null, so a receipt that was not printed can be told from one
        // with a stored number or from an empty result.
        return bd->Valor(QStringLiteral("SELECT coalesce(CORR_IMPRESION::text, 'Null') FROM IN_INGRESO_ENC WHERE NUMERO_INGRESO = %1")
                             .arg(numero));
    }
    // A pending receipt: 10 shirts with 2 free at B1/A, 3.5 metres of cloth at BOD02/C.
    int Pendiente()
    {
        // Each line gives warehouse, location, product, unit, quantity, bonus and unit cost. The
        // free units add no cost: 10 x 12.5 = 125.00, 3.5 x 40.1234567891 = 140.43 rounded, and
        // together 265.43, the figures the printing tests look for.
        const int numero = Graba_Ingreso({QStringLiteral("'B1', 'A', 'P1', 'UN', 10, 2, 12.5"),
                                          QStringLiteral("'BOD02', 'C', 'P2', 'MT', 3.5, 0, 40.1234567891")});
        EXPECT_GT(numero, 0) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
        return numero;
    }

    VentanaPrueba ventana;
};

TEST_F(ImpresionIngreso, PendienteSeImprimeSoloYCadaImpresionSeCuenta)
{
    const int numero = Pendiente();
    EXPECT_EQ(Impresiones(numero), QStringLiteral("Null"));
    std::vector<Impreso> impresos = Imprime(numero, false, 1);
    ASSERT_EQ(impresos.size(), 1u);
    EXPECT_EQ(impresos[0].titulo, QStringLiteral("Impresión de ingresos con costo"));
    EXPECT_EQ(Impresiones(numero), QStringLiteral("1"));
    const QString& texto = impresos[0].texto;
    for (const char* esperado : {"INGRESO DE MERCADERIA CON COSTO", "Empresa Uno", "Central", "Compra local", "Distribuidora Siete",
                                 "Factura 55", "P: Pendiente", "Camisa", "Tela", "Costo en UM", "Total línea", "12.50", "40.1234567891",
                                 "125.00", "140.43", "265.43"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    // The printing number is the one just counted.
    auto linea = [&](const QString& inicio) {
        // Gives the first line with that beginning, or an empty string when there is none, so a
        // missing line fails the check instead of crashing.
        for (const QString& l : lineas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    EXPECT_TRUE(linea(QStringLiteral("Fecha transacción:")).endsWith(QStringLiteral("Impresión No.: 1")))
        << linea(QStringLiteral("Fecha transacción:")).toStdString();
    EXPECT_TRUE(linea(QStringLiteral("Líneas:")).startsWith(QStringLiteral("Líneas:  2")));

    // Printing again counts again; no movement follows a pending receipt.
    impresos = Imprime(numero, false, 1);
    ASSERT_EQ(impresos.size(), 1u);
    EXPECT_EQ(Impresiones(numero), QStringLiteral("2"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC")), QStringLiteral("0"));
}

TEST_F(ImpresionIngreso, AutorizadoImprimeDespuesCadaMovimientoGenerado)
{
    const int numero = Pendiente();
    ASSERT_TRUE(Autoriza_Ingreso(numero)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    // The bought goods and the bonus of B1 go by two movement types; BOD02 had no bonus.
    ASSERT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_TIPO_MOVIMIENTO), ',' "
                                       "ORDER BY CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO) FROM IN_INGRESO_REFERENCIA")),
              QStringLiteral("B1/IB,B1/IC,BOD02/IC"));
    // Four previews: the receipt itself and one for each of the three movements checked above.
    const std::vector<Impreso> impresos = Imprime(numero, false, 4);
    ASSERT_EQ(impresos.size(), 4u);
    EXPECT_EQ(impresos[0].titulo, QStringLiteral("Impresión de ingresos con costo"));
    EXPECT_TRUE(impresos[0].texto.contains(QStringLiteral("A: Autorizado")));
    const char* bodegas[][2] = {{"B1", "IB"}, {"B1", "IC"}, {"BOD02", "IC"}};
    // Report 0 is the receipt, so report i belongs to entry i - 1. The movements must print in
    // order of warehouse and then type.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(impresos[i].titulo, QStringLiteral("Impresión de movimientos de mercadería"));
        // The fourth line of the text holds the warehouse and, from column 36, the movement type.
        // value() returns an empty string if the report is shorter, and the checks then fail
        // cleanly.
        const QString cabecera = impresos[i].texto.split(QLatin1Char('\n')).value(3);
        EXPECT_TRUE(cabecera.startsWith(QStringLiteral("Bodega:   %1").arg(QLatin1String(bodegas[i - 1][0])))) << cabecera.toStdString();
        EXPECT_EQ(cabecera.mid(36, 5).trimmed(), QLatin1String(bodegas[i - 1][1])) << cabecera.toStdString();
    }
    EXPECT_TRUE(impresos[1].texto.contains(QStringLiteral("Costo")));
    // Four reports came out, but the receipt counts as a single printing.
    EXPECT_EQ(Impresiones(numero), QStringLiteral("1"));
    // Each movement counted its own printing.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT string_agg(coalesce(CORR_IMPRESION::text, 'Null'), ',') FROM IN_MOVIMIENTO_ENC")),
              QStringLiteral("1,1,1"));
}

TEST_F(ImpresionIngreso, SinDerechoDeCostoNingunCostoSeImprime)
{
    const int numero = Pendiente();
    ASSERT_TRUE(Autoriza_Ingreso(numero)) << dialogos.Toma_Textos().join(QLatin1Char('|')).toStdString();
    const std::vector<Impreso> impresos = Imprime(numero, true, 4);
    ASSERT_EQ(impresos.size(), 4u);
    for (const Impreso& i : impresos) {
        // The search is case-sensitive, so "Costo" matches the column captions and not an
        // upper-case COSTO in a heading.
        for (const char* costo : {"Costo", "Total línea", "12.50", "125.00", "140.43", "265.43"})
            EXPECT_FALSE(i.texto.contains(QString::fromUtf8(costo))) << costo << "\n" << i.texto.toStdString();
    }
    // Without this, an empty report would pass the checks for absent costs.
    EXPECT_TRUE(impresos[0].texto.contains(QStringLiteral("Camisa")));
    // The formula does not outlive the printing.
    EXPECT_EQ(Parametros_Reporte.size(), 1);
}

TEST_F(ImpresionIngreso, SinLineasNoSeImprimeNiSeCuenta)
{
    const int numero = Graba_Ingreso({});
    ASSERT_GT(numero, 0);
    // No preview is scripted because the printing must stop before showing one, leaving just the
    // notice and an untouched count.
    EXPECT_TRUE(Imprime(numero, false, 0).empty());
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que el ingreso con costo a imprimir no tiene detalles, "
                                                                 "IMPOSIBLE IMPRIMIR EL MOVIMIENTO SIN DETALLE DE PRODUCTOS")});
    EXPECT_EQ(Impresiones(numero), QStringLiteral("Null"));
}

// ---- Labels -----------------------------------------------------------------------------------

struct CasoCodigo {
    const char* utiliza;
    const char* producto;
    const char* registros;  // the records between the setup and the count, "|" between them
};

// The receipt fixture supplies the database and window, and the interface adds the parameter. A
// TEST_F on this class has no parameter, so neither SetUp nor such a test may call GetParam.
class EtiquetasProducto : public ImpresionIngreso, public ::testing::WithParamInterface<CasoCodigo> {
protected:
    void SetUp() override
    {
        ImpresionIngreso::SetUp();
        // A fatal failure here makes the test body be skipped, so nothing prints without a ready
        // label printer.
        ASSERT_TRUE(impresora.Lista());
    }
    ImpresoraEtiquetas impresora;
};

TEST_P(EtiquetasProducto, ConElCodigoQueLaEmpresaImprime)
{
    bd->Ejecuta(QStringLiteral("UPDATE IN_PARAMETRO SET CODIGO_UTILIZA = '%1'").arg(QLatin1String(GetParam().utiliza)));
    ASSERT_TRUE(Imprime_Etiquetas_Producto(QLatin1String(GetParam().producto), 3));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The literal is split after \x02 because the e that follows is a hexadecimal digit and would
    // be taken into the escape.
    QByteArray esperado = "\x02" "e\r\x02L\rD11\rFB+\r";
    for (const QByteArray& r : QByteArray(GetParam().registros).split('|')) esperado += r + '\r';
    // The 3 copies asked for appear as a four-digit count, Q0003, after the label's records.
    esperado += "Q0003\rE\r\n";
    // Control characters are shown as tags on both sides, so a mismatch can be read in the failure
    // message.
    auto legible = [](QByteArray b) { return b.replace('\r', "<CR>").replace('\n', "<LF>").replace('\x02', "<STX>").toStdString(); };
    EXPECT_EQ(legible(impresora.Toma()), legible(esperado));
}

// The same product P1 prints a different code under each setting: P1 with S, 7401 with B and PR-1
// with P. The description and ID records stay the same.
INSTANTIATE_TEST_SUITE_P(
    Ingreso, EtiquetasProducto,
    ::testing::Values(
        CasoCodigo{"S", "P1", "1912A0800500010Camisa|1E0100000000010BP1|1912A0800500010Camisa|1211A0800750010ID: P1"},
        CasoCodigo{"B", "P1", "1912A0800500010Camisa|1E0100000000010B7401|1912A0800500010Camisa|1211A0800750010ID: P1"},
        CasoCodigo{"P", "P1", "1912A0800500010Camisa|1E0100000000010BPR-1|1912A0800500010Camisa|1211A0800750010ID: P1"},
        // Without a barcode the label carries no barcode record.
        CasoCodigo{"B", "P3", "1912A0800500010Boton|1912A0800500010Boton|1211A0800750010ID: P3"}));

// An unknown product is reported by the false result alone, with no notice and nothing sent to the
// printer.
TEST_F(EtiquetasProducto, ProductoQueNoExisteNoImprimeNada)
{
    EXPECT_FALSE(Imprime_Etiquetas_Producto(QStringLiteral("NOEXISTE"), 2));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_FALSE(impresora.Imprimio());
}

}  // namespace
