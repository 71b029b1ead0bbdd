// The pick lists of cash receipts and return vouchers that pay a sale, on a real store database:
// only what can pay is shown (authorised, with a balance, of the company and branch, not made
// from an order; the customer's own vouchers), the number and balance returned, the silent close
// of an empty list, the header sort, and the receipt list kept once per run against the voucher
// list made anew at each opening.
#include "frame/ui/Sistema.h"
#include "pos/sale/lisRECIBO_PV.h"
#include "pos/sale/lisVALE_DEV_PV.h"
#include "tests/support/PruebaLista.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

const QStringList Encabezados_Recibo{QStringLiteral("No. Recibo"), QStringLiteral("Fecha"), QStringLiteral("Monto"),
                                     QStringLiteral("Saldo")};
const QStringList Encabezados_Vale{QStringLiteral("No. Vale"), QStringLiteral("Fecha"), QStringLiteral("Monto"),
                                   QStringLiteral("Saldo")};

class ListasPago : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("tienda"));
        // Receipts of company 01, branch 01 unless said: 1, 8 and 9 can pay; 2 is used up, 3
        // pending, 4 annulled, 5 made from an order; 6 is of branch 02 and 7 of company 02.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, FECHA_RECIBO,"
            " SECUENCIA_INGRESO_ORIGEN, MONTO_EFECTIVO, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO) VALUES"
            " ('01', '01', 1, '2026-03-05 10:30', 0, 100, 100, 40.5, 'A'),"
            " ('01', '01', 2, '2026-03-05 11:00', 0, 50, 50, 0, 'A'),"
            " ('01', '01', 3, '2026-03-06 09:00', 0, 20, 20, 10, 'P'),"
            " ('01', '01', 4, '2026-03-06 09:30', 0, 20, 20, 10, 'X'),"
            " ('01', '01', 5, '2026-03-06 10:00', 7, 30, 30, 30, 'A'),"
            " ('01', '02', 6, '2026-03-07 08:00', 0, 25, 25, 25, 'A'),"
            " ('02', '01', 7, '2026-03-07 08:15', 0, 60, 60, 60, 'A'),"
            " ('01', '01', 8, '2026-02-28 17:45', 0, 2000, 2000, 1234.5, 'A'),"
            " ('01', '01', 9, '2026-03-08 12:00', 0, 75, 75, 75, 'A');"
            // Vouchers of company 01, branch 01 and customer 5 unless said: 11, 16 and 17 can pay; 12
            // is pending, 13 of customer 6, 14 of branch 02, 15 used up, 18 of company 02.
            "INSERT INTO PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE,"
            " VALOR_VALE, SALDO_VALE, ESTADO_VALE) VALUES"
            " ('01', '01', 11, '2026-04-10', 5, 80, 80, 'A'),"
            " ('01', '01', 12, '2026-04-11', 5, 50, 50, 'P'),"
            " ('01', '01', 13, '2026-04-12', 6, 30, 30, 'A'),"
            " ('01', '02', 14, '2026-04-13', 5, 20, 20, 'A'),"
            " ('01', '01', 15, '2026-04-14', 5, 40, 0, 'A'),"
            " ('01', '01', 16, '2026-03-01', 5, 3000, 1120.25, 'A'),"
            " ('01', '01', 17, '2026-05-02', 5, 10, 10, 'A'),"
            " ('02', '01', 18, '2026-04-15', 5, 90, 90, 'A');"));
    }
    void SetUp() override
    {
        PruebaLista::SetUp();
        ventana.empresa = QStringLiteral("01");
        ventana.sucursal = QStringLiteral("01");
        formato_ = Formato_Fecha;
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
    }
    void TearDown() override
    {
        Formato_Fecha = formato_;
        PruebaLista::TearDown();
    }
    QString formato_;
};

const QString Recibo1 = QStringLiteral("1|05/03/2026|100.00|40.50");
const QString Recibo8 = QStringLiteral("8|28/02/2026|2,000.00|1,234.50");
const QString Recibo9 = QStringLiteral("9|08/03/2026|75.00|75.00");
const QString Vale11 = QStringLiteral("11|10/04/2026|80.00|80.00");
const QString Vale16 = QStringLiteral("16|01/03/2026|3,000.00|1,120.25");
const QString Vale17 = QStringLiteral("17|02/05/2026|10.00|10.00");

// The voucher list as the payments open it: the customer's code pushed, a new list.
std::function<std::unique_ptr<FormaLista>()> Vales(const QVariant& cliente)
{
    return [cliente] {
        Apila_Valor(cliente);
        return std::unique_ptr<FormaLista>(std::make_unique<lisVALE_DEV_PV>());
    };
}

std::unique_ptr<FormaLista> Recibos() { return std::make_unique<lisRECIBO_PV>(); }

// The first column of each row.
QStringList Numeros(const FormaLista& l)
{
    QStringList r;
    for (const QString& fila : Filas_Lista(l)) r << fila.section(QLatin1Char('|'), 0, 0);
    return r;
}

CasoLista Caso_Recibos(QStringList filas, int fila, QStringList devueltos)
{
    return {"lisRECIBO_PV", Recibos, "Lista de recibos de caja disponibles", "Seleccionar el recibo de caja",
            Encabezados_Recibo, std::move(filas), fila, std::move(devueltos)};
}

CasoLista Caso_Vales(const QVariant& cliente, QStringList filas, int fila, QStringList devueltos)
{
    return {"lisVALE_DEV_PV", Vales(cliente), "Lista de vales disponibles para pago por cliente", "Seleccionar la marca",
            Encabezados_Vale, std::move(filas), fila, std::move(devueltos), 1};
}

TEST_F(ListasPago, SoloLoQuePuedePagarYDevuelveNumeroYSaldo)
{
    Intercambio intercambio;
    // The customer's code arrives as text or as a number.
    struct Caso {
        const char* empresa;
        const char* sucursal;
        CasoLista lista;
    };
    const Caso casos[] = {
        {"01", "01", Caso_Recibos({Recibo1, Recibo8, Recibo9}, 2, {QStringLiteral("8"), QStringLiteral("1,234.50")})},
        {"01", "02", Caso_Recibos({QStringLiteral("6|07/03/2026|25.00|25.00")}, 1, {QStringLiteral("6"), QStringLiteral("25.00")})},
        {"02", "01", Caso_Recibos({QStringLiteral("7|07/03/2026|60.00|60.00")}, 1, {QStringLiteral("7"), QStringLiteral("60.00")})},
        {"01", "01",
         Caso_Vales(QStringLiteral("5"), {Vale11, Vale16, Vale17}, 2, {QStringLiteral("16"), QStringLiteral("1,120.25")})},
        {"01", "01", Caso_Vales(5, {Vale11, Vale16, Vale17}, 3, {QStringLiteral("17"), QStringLiteral("10.00")})},
        {"01", "01",
         Caso_Vales(QStringLiteral(" 6 "), {QStringLiteral("13|12/04/2026|30.00|30.00")}, 1,
                    {QStringLiteral("13"), QStringLiteral("30.00")})},
        {"01", "02",
         Caso_Vales(QStringLiteral("5"), {QStringLiteral("14|13/04/2026|20.00|20.00")}, 1,
                    {QStringLiteral("14"), QStringLiteral("20.00")})},
        {"02", "01",
         Caso_Vales(QStringLiteral("5"), {QStringLiteral("18|15/04/2026|90.00|90.00")}, 1,
                    {QStringLiteral("18"), QStringLiteral("90.00")})},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.lista.nombre) + ' ' + caso.empresa + ' ' + caso.sucursal);
        ventana.empresa = QLatin1String(caso.empresa);
        ventana.sucursal = QLatin1String(caso.sucursal);
        Comprueba_Lista(caso.lista, dialogos);
    }
}

TEST_F(ListasPago, ClienteQueNoEsNumeroNoLlegaALaConsulta)
{
    Intercambio intercambio;
    // The code is refused as a number; the list opens empty and nothing else is read.
    auto lista = Vales(QStringLiteral("5 Or 1 = 1"))();
    int filas = -1;
    dialogos.Guion([&filas](QDialog& d) {
        filas = static_cast<FormaLista&>(d).Registros->Total_Filas();
        QTest::keyClick(static_cast<FormaLista&>(d).Registros, Qt::Key_Return);
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(*lista, valores));
    EXPECT_EQ(filas, 0);
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que ha ingresado un valor que no es numérico: 5 Or 1 = 1")});
    EXPECT_EQ(Tope_Pila(), 0);
}

TEST_F(ListasPago, AceptarSinFilaCierraSinAceptarNiAvisar)
{
    Intercambio intercambio;
    // A branch without receipts, a customer without vouchers or none at all (blank matches no
    // voucher), and a list with rows but none selected: Aceptar (Alt+R, Enter or the button)
    // closes it and the caller finds False alone.
    const auto alt_r = [](FormaLista& l) { QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier); };
    const auto enter = [](FormaLista& l) { QTest::keyClick(l.Registros, Qt::Key_Return); };
    struct Caso {
        const char* lista;
        const char* sucursal;
        std::function<std::unique_ptr<FormaLista>()> crea;
        std::function<void(FormaLista&)> acepta;
        int filas;
    };
    const Caso casos[] = {
        {"recibos", "09", Recibos, alt_r, 0},
        {"vales de otro cliente", "01", Vales(QStringLiteral("7")), enter, 0},
        {"vales sin cliente", "01", Vales(QString()), enter, 0},
        {"vales con cliente en blanco", "01", Vales(QStringLiteral("   ")), alt_r, 0},
        {"vales sin elegir", "01", Vales(QStringLiteral("5")),
         [](FormaLista& l) {
             l.Registros->clearSelection();
             l.Botones_ButtonClick(QStringLiteral("Aceptar"));
         },
         3},
    };
    for (const Caso& caso : casos) {
        ventana.sucursal = QLatin1String(caso.sucursal);
        auto lista = caso.crea();
        int filas = -1;
        bool seguia_abierta = true;
        dialogos.Guion([&caso, &filas, &seguia_abierta](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            filas = l.Registros->Total_Filas();
            caso.acepta(l);
            seguia_abierta = d.isVisible();
            if (seguia_abierta) d.reject();
        });
        Dialogos().Ejecuta_Modal(*lista);
        EXPECT_EQ(filas, caso.filas) << caso.lista;
        EXPECT_FALSE(seguia_abierta) << caso.lista;
        EXPECT_FALSE(lista->Aceptado) << caso.lista;
        ASSERT_EQ(Tope_Pila(), 1) << caso.lista;
        EXPECT_FALSE(Desapila_Valor().toBool()) << caso.lista;
        EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << caso.lista;
    }
}

TEST_F(ListasPago, ValesOrdenadosPorEncabezadoEnCadaApertura)
{
    Intercambio intercambio;
    // " 5 " arrives as the number 5.
    // Each opening is a new list: its first click on a header sorts descending, whatever the last
    // opening did; the same header again ascending; another header ascending.
    for (int apertura = 0; apertura < 2; ++apertura) {
        auto lista = Vales(QStringLiteral(" 5 "))();
        dialogos.Guion([](QDialog& d) {
            auto& l = static_cast<lisVALE_DEV_PV&>(d);
            // The condition the rows are read with: the customer as a number.
            EXPECT_EQ(l.Cond_Lista(), QStringLiteral("CODIGO_EMPRESA = '01' And CODIGO_SUCURSAL = '01' And ESTADO_VALE = 'A'"
                                                     " And CODIGO_CLIENTE = 5 And SALDO_VALE > 0"));
            EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("11"), QStringLiteral("16"), QStringLiteral("17")}));
            l.Registros_ColumnClick(4);
            EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("16"), QStringLiteral("11"), QStringLiteral("17")}));
            l.Registros_ColumnClick(4);
            EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("17"), QStringLiteral("11"), QStringLiteral("16")}));
            l.Registros_ColumnClick(2);
            EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("16"), QStringLiteral("11"), QStringLiteral("17")}));
            d.reject();
        });
        QStringList valores;
        EXPECT_FALSE(Elige_De_Lista(*lista, valores));
    }
    EXPECT_EQ(Tope_Pila(), 0);
}

TEST_F(ListasPago, LaListaDeRecibosEsUnaYRecuerdaSuOrden)
{
    Intercambio intercambio;
    // The program's one receipt list: sorted by balance descending in one showing, it opens in
    // number order the next time and the first click on the balance then sorts ascending.
    lisRECIBO_PV& recibos = Lista_Unica<lisRECIBO_PV>();
    EXPECT_EQ(&Lista_Unica<lisRECIBO_PV>(), &recibos);
    EXPECT_EQ(recibos.Cond_Lista(), QStringLiteral("CODIGO_EMPRESA = '01' And CODIGO_SUCURSAL = '01' And SECUENCIA_INGRESO_ORIGEN = 0"
                                                   " And ESTADO_RECIBO = 'A' And SALDO_RECIBO > 0"));
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        l.Registros_ColumnClick(4);
        EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("1")}));
        d.reject();
    });
    QStringList valores;
    EXPECT_FALSE(Elige_De_Lista(recibos, valores));
    dialogos.Guion([](QDialog& d) {
        auto& l = static_cast<FormaLista&>(d);
        EXPECT_FALSE(l.Aceptado);
        EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("9")}));
        l.Registros_ColumnClick(4);
        EXPECT_EQ(Numeros(l), (QStringList{QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("8")}));
        l.Registros->setCurrentItem(l.Registros->Item(2));
        QTest::keyClick(l.Registros, Qt::Key_Return);
    });
    EXPECT_TRUE(Elige_De_Lista(recibos, valores));
    EXPECT_EQ(valores, (QStringList{QStringLiteral("9"), QStringLiteral("75.00")}));
    EXPECT_EQ(Tope_Pila(), 0);
}

}  // namespace
