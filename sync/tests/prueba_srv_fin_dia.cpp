// The central end of day of one store machine, from the exchange files a store writes to the
// central tables: a complete batch is loaded and consolidated in one transaction, a batch sent
// twice is consolidated once, and a missing file, a broken row or a batch the centre cannot take
// leaves the central database as it was.
#include "sync/Trabajos.h"
#include "sync/tests/BitacoraPrueba.h"
#include "tests/support/ArchivosFinDia.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDia.h"
#include "tests/support/DatosFinDiaTienda.h"
#include "tests/support/Principal.h"
#include "tests/support/Sesion.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

const QString maquina = QStringLiteral("CAJA-NORTE");

const QDateTime cierre(QDate(2026, 3, 2), QTime(18, 30));

// A sale of CAJA1 in series A, in closing 7.
QList<QVariant> Encabezado(int secuencia, int numero, const char* estado, const char* nit, const QVariant& cliente, double total)
{
    return Factura_Tienda(QStringLiteral("A"), secuencia, numero, estado, nit, cliente, total, 7);
}

QList<QVariant> Linea(int secuencia, const char* producto, int corr, int cantidad, int precio)
{
    return Linea_Tienda(secuencia, producto, corr, cantidad, precio);
}

class SrvFinDia : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bd = Base_Fin_Dia(maquina);
        // The returns' staging tables, where the returns' consolidation has not installed them.
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS TM_FA_FACTURA_DEVOLUCION (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5), "
            "SECUENCIA_INGRESO integer, FECHA_DEVOLUCION timestamp(3), CODIGO_CLIENTE integer, CODIGO_PRODUCTO char(30), "
            "CODIGO_UM char(5), CODIGO_BODEGA char(5), CODIGO_UBICA char(5), CODIGO_NIVEL_PRECIO char(5), CODIGO_MONEDA char(5), "
            "CANTIDAD_UM numeric(15,5), VALOR_MOTIVO char(5), TASA_CLIENTE numeric(13,7), TASA_MONEDA_BASE numeric(13,7), "
            "TASA_DOLAR numeric(13,7), PORCENTAJE_APLICADO numeric(6,3));"
            "CREATE TABLE IF NOT EXISTS TM_FA_FACTURA_DEVOLUCION_SUBCODIGO (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5), "
            "SECUENCIA_INGRESO integer, CODIGO_CLIENTE integer, CODIGO_PRODUCTO char(30), CODIGO_UM char(5), "
            "CODIGO_BODEGA char(5), CODIGO_UBICA char(5), SUBCODIGO_PRODUCTO char(25), CANTIDAD_UM numeric(15,5), "
            "FECHA_DEVOLUCION timestamp(3));"
            "GRANT ALL ON TM_FA_FACTURA_DEVOLUCION, TM_FA_FACTURA_DEVOLUCION_SUBCODIGO TO kvl_usuario"));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    void SetUp() override { registro.Limpia(); }
    BitacoraPrueba registro;

    // Writes the sixteen files of the batch of `de` (the store's machine by default); `filas` gives
    // the rows of some of them by suffix.
    void Escribe_Lote(const QMap<QString, QList<QList<QVariant>>>& filas, const QString& de = maquina)
    {
        QString error;
        ASSERT_TRUE(Escribe_Archivos_Tienda(carpeta.path(), de, filas, &error)) << error.toStdString();
    }
    // A day of the store: a new client and its invoice with two lines, card and reservation, an
    // annulled invoice, the closing with its deposit and the series' range advanced to 705; with
    // `cambio`, the new client also hands back two PAN001 bought earlier during that sale.
    void Escribe_Dia(bool cambio = false) { Escribe_Lote(Dia(cambio)); }
    static QMap<QString, QList<QList<QVariant>>> Dia(bool cambio = false)
    {
        const QVariant nulo;
        QList<QList<QVariant>> devueltas;
        if (cambio)
            devueltas << QList<QVariant>{QStringLiteral("01"), QStringLiteral("01"), 1, QDateTime(QDate(2026, 3, 2), QTime(10, 5)), 0,
                                         QStringLiteral("PAN001"), QStringLiteral("UNI"), QStringLiteral("PRI"), QStringLiteral("A-01"),
                                         QStringLiteral("PUB"), QStringLiteral("GTQ"), 2, QStringLiteral("BUE"), 1, 1, 1, 100};
        return {
            {QStringLiteral("_TM_FA_FACTURA_DEVOLUCION.Kvl"), devueltas},
            {QStringLiteral("_TM_FA_CLIENTE.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("NIT-SYNC"), 0, QStringLiteral("Cliente, \"Sync\""), nulo, nulo,
               QStringLiteral("N"), QStringLiteral("S"), 0, QStringLiteral("GTQ"), nulo, QStringLiteral("N")}}},
            {QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("CAJA1"), QStringLiteral("GTQ"), cierre, 7, 336, 0, 0, 0,
               336, 0, 0, 0, 0, nulo, 0, QStringLiteral("cajero"), 0}}},
            {QStringLiteral("_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("CAJA1"), QStringLiteral("GTQ"), cierre, 7,
               QStringLiteral("BI"), QStringLiteral("001"), QStringLiteral("B-7"), 336, 0, 0, 336}}},
            {QStringLiteral("_TM_FA_SERIE_CORRELATIVO.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("A"), 1, 1, 705, 10000, 100,
               QStringLiteral("2026-0001 del: 02/01/2026"), QStringLiteral("administrador"), QDateTime(QDate(2026, 1, 2), QTime()),
               QStringLiteral("A")}}},
            {QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"),
             {Encabezado(1, 704, "F", "NIT-SYNC", 0, 336), Encabezado(2, 705, "X", "CF", 2, 112)}},
            {QStringLiteral("_TM_FA_FACTURA_DET.Kvl"),
             {Linea(1, "CAM001", 1, 2, 100), Linea(1, "PAN001", 2, 1, 100), Linea(2, "CAM001", 1, 1, 100)}},
            {QStringLiteral("_TM_FA_FACTURA_RESERVA.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("01"), 1, QStringLiteral("PRI"), QStringLiteral("A-01"), QStringLiteral("CAM001"),
               QStringLiteral("UNI"), 2, 2}}},
            {QStringLiteral("_TM_FA_FACTURA_DET_SUBCODIGO.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("01"), 1, QStringLiteral("CAM001"), QStringLiteral("UNI"), QStringLiteral("S-9"), 2}}},
            {QStringLiteral("_TM_FA_FACTURA_TC.Kvl"),
             {{QStringLiteral("01"), QStringLiteral("01"), 1, QStringLiteral("4111111111111111"), nulo, QStringLiteral("VISA"), 55,
               336}}},
        };
    }
    // The consolidation of the batch in the folder, of machine `de`; with `empresa` and `sucursal`,
    // the store it was authenticated as.
    ResultadoTrabajo Ejecuta(const QString& lote, BaseDatosPrueba* base = bd, const QString& de = maquina, const QString& empresa = {},
                             const QString& sucursal = {}, std::shared_ptr<EnlaceBD> sesion = {})
    {
        ParametrosTrabajo p;
        p.bd = Parametros(base);
        p.sesion = std::move(sesion);
        p.directorio_trabajo = carpeta.path() + QLatin1Char('/');
        p.nombre_maquina = de;
        p.id_lote = lote;
        p.empresa_destino = empresa;
        p.sucursal_destino = sucursal;
        return Ejecuta_SRV_Fin_Dia(p);
    }
    static ParametrosBD Parametros(BaseDatosPrueba* base)
    {
        return ParametrosBD{Socket_Cluster_Pruebas(), base->Usuario(), base->Clave(), base->Nombre()};
    }
    QString Prueba_Fallos(const std::function<void()>& lote, const QString& central = {});
    // The day's first invoice with one column of its file changed.
    void Factura_Cambiada(int columna, const QVariant& valor)
    {
        QList<QVariant> primera = Encabezado(1, 704, "F", "NIT-SYNC", 0, 336);
        primera[columna] = valor;
        Escribe_Lote({{QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), {primera, Encabezado(2, 705, "X", "CF", 2, 112)}}});
    }
    // The day's closing with one column of its file changed.
    void Cuadre_Cambiado(int columna, const QVariant& valor)
    {
        auto dia = Dia();
        dia[QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl")][0][columna] = valor;
        Escribe_Lote(dia);
    }
    QString Ruta(const char* sufijo) const { return carpeta.filePath(maquina + QLatin1String(sufijo)); }
    static QString Valor(const QString& sql) { return bd->Valor(sql); }
    static double Existencia(const char* producto) { return Existencia_01(bd, producto); }

    static inline BaseDatosPrueba* bd = nullptr;
    QTemporaryDir carpeta;
};

TEST_F(SrvFinDia, ElLoteDeUnaTiendaLlegaAlasTablasCentrales)
{
    Escribe_Dia();
    const double cam001 = Existencia("CAM001");
    const double pan001 = Existencia("PAN001");
    const ResultadoTrabajo r = Ejecuta(QStringLiteral("LOTE-1"));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();

    const QString cliente = Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = 'NIT-SYNC'"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s|%s|%s', NOMBRE_CLIENTE, coalesce(DIRECCION_CLIENTE, '-'), "
                                   "coalesce(TELEFONO_CLIENTE, '-')) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = %1")
                        .arg(cliente)),
              QStringLiteral("Cliente, \"Sync\"|-|-"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s %s %s %s %s %s', NUMERO_FACTURA, ESTADO_FACTURA, EXISTENCIA_AFECTADA, "
                                   "CODIGO_CLIENTE, MONTO_TOTAL, MONTO_TC, PV_CORRELATIVO_CUADRE), ' | ' ORDER BY NUMERO_FACTURA) "
                                   "FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA IN (704, 705)")),
              QStringLiteral("704 F S %1 336.00 336.00 7 | 705 X N 2 112.00 0.00 7").arg(cliente));
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s', NUMERO_TC, coalesce(VENCIMIENTO_TC, '-'), rtrim(CODIGO_EMISOR)) "
                                   "FROM FA_FACTURA_TC WHERE NUMERO_FACTURA = 704")),
              QStringLiteral("411111******1111 - VISA"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(SUBCODIGO_PRODUCTO), ' ') FROM FA_FACTURA_DET_SUBCODIGO WHERE NUMERO_FACTURA = 704")),
              QStringLiteral("S-9"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s', c.EFECTIVO_REPORTADO, coalesce(c.OBSERVACION, '-'), d.NUMERO_BOLETA) "
                                   "FROM GN_PUNTO_VENTA_CUADRE c JOIN GN_PUNTO_VENTA_DEPOSITO d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, "
                                   "CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE) WHERE CORRELATIVO_CUADRE = 7")),
              QStringLiteral("336.00 - B-7"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_ACT FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1")),
              QStringLiteral("705"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), cam001 - 2);
    EXPECT_DOUBLE_EQ(Existencia("PAN001"), pan001 - 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM TM_FA_FACTURA_ENC) + (SELECT count(*) FROM TM_FA_FACTURA_RESERVA) "
                                   "+ (SELECT count(*) FROM TM_FA_FACTURA_DET_SUBCODIGO)")),
              QStringLiteral("0"));
    QStringList bitacora = registro.Entradas();
    EXPECT_TRUE(bitacora.contains(QStringLiteral("Lote LOTE-1 de CAJA-NORTE consolidado: 2 facturas, 1 clientes nuevos, 1 cuadres y "
                                                 "1 depósitos")))
        << bitacora.join(QLatin1Char('\n')).toStdString();

    // The same batch again: not loaded, said in the run log, nothing written.
    const QString huella = bd->Huella();
    registro.Limpia();
    const ResultadoTrabajo otra = Ejecuta(QStringLiteral("LOTE-1"));
    EXPECT_TRUE(otra.exito) << otra.errores.join(QLatin1Char('\n')).toStdString();
    bitacora = registro.Entradas();
    ASSERT_EQ(bitacora.size(), 1);
    EXPECT_TRUE(bitacora.at(0).startsWith(QStringLiteral("El lote LOTE-1 de CAJA-NORTE ya fue consolidado el ")))
        << bitacora.at(0).toStdString();
    EXPECT_EQ(bd->Huella(), huella);
}

// An annulled invoice whose reason the company lacks, whose moment is after the consolidation or
// before the invoice, or that names no user is set aside, the run log naming its file, line and
// column; the batch's other invoice is consolidated.
TEST_F(SrvFinDia, UnaAnulacionQueNoSePuedeCreerQuedaFueraYElLotePasa)
{
    struct Caso {
        int columna;
        QVariant valor;
        const char* nombre;
        const char* motivo;
    };
    const Caso casos[] = {
        {36, QStringLiteral("ZZZ"), "VALOR_MOTIVO", "tiene el motivo de anulación ZZZ, que la empresa 01 no tiene"},
        {39, QDateTime(QDate(2200, 1, 1), QTime(10, 0)), "FECHA_CANCELO",
         "tiene la fecha de anulación 2200-01-01 10:00:00, posterior a su consolidación"},
        {39, QDateTime(QDate(1999, 12, 31), QTime(10, 0)), "FECHA_CANCELO",
         "tiene la fecha de anulación 1999-12-31 10:00:00, anterior a la de la factura (2026-03-02)"},
        {38, QVariant(), "USUARIO_CANCELO", "no dice qué usuario la anuló"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        registro.Limpia();
        const int vendida = 7701 + 2 * n, anulada = vendida + 1;
        QList<QVariant> x = Encabezado(2, anulada, "X", "CF", 2, 112);
        x[c.columna] = c.valor;
        Escribe_Lote({{QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), {Encabezado(1, vendida, "F", "CF", 2, 112), x}},
                      {QStringLiteral("_TM_FA_FACTURA_DET.Kvl"), {Linea(1, "CAM001", 1, 1, 100), Linea(2, "CAM001", 1, 1, 100)}}});
        const double cam001 = Existencia("CAM001");
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("ANULADA-%1").arg(++n));
        ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
        const QStringList bitacora = registro.Entradas();
        EXPECT_TRUE(bitacora.contains(QStringLiteral("CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 2, columna %1: la factura %2 de la serie A "
                                                     "de la sucursal 01, anulada en la tienda, %3: la factura no se toma")
                                          .arg(QLatin1String(c.nombre))
                                          .arg(anulada)
                                          .arg(QString::fromUtf8(c.motivo))))
            << bitacora.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ') FROM FA_FACTURA_ENC "
                                       "WHERE NUMERO_FACTURA IN (%1, %2)")
                            .arg(vendida)
                            .arg(anulada)),
                  QStringLiteral("%1F").arg(vendida));
        EXPECT_DOUBLE_EQ(Existencia("CAM001"), cam001 - 1);
    }
}

TEST_F(SrvFinDia, UnLoteQueNoCargaEnteroNoDejaNada)
{
    struct Caso {
        const char* que;
        std::function<void()> estropea;
        const char* error;
    };
    const Caso casos[] = {
        {"falta un archivo", [this] { QFile::remove(Ruta("_TM_FA_FACTURA_DET.Kvl")); }, "PASO10"},
        {"una fila rota",
         [this] {
             QFile f(Ruta("_TM_FA_FACTURA_OBS.Kvl"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("\"01\",\"01\",1,\"sin cerrar\r\n");
         },
         "PASO06"},
        {"un archivo cortado",
         [this] {
             // Inside the last row's quoted name, whatever the lengths of the rows before it.
             QFile f(Ruta("_TM_FA_FACTURA_ENC.Kvl"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() - 9);
         },
         "PASO05"},
        {"una factura de una serie que la central no tiene", [this] { Factura_Cambiada(4, QStringLiteral("Q")); },
         "PASO17: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: la factura 704 de la serie Q es de una serie que la sucursal 01 de la "
         "empresa 01 no tiene en la central"},
        // Files that do not agree with each other: the header file empty while the lines, payments
        // and closing are there; a closing twice with other values.
        {"las líneas de unas facturas que no vienen",
         [this] {
             auto dia = Dia();
             dia.remove(QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"));
             Escribe_Lote(dia);
         },
         "PASO17: CAJA-NORTE_TM_FA_FACTURA_DET.Kvl, línea 1: la venta 1 de la sucursal 01 no viene en CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl"},
        {"un cuadre dos veces con otros valores",
         [this] {
             auto dia = Dia();
             QList<QVariant> otro = dia.value(QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl")).at(0);
             otro[6] = 999;
             dia[QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl")] << otro;
             Escribe_Lote(dia);
         },
         "PASO17: CAJA-NORTE_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 2: el cuadre 7 del punto de venta CAJA1 en GTQ ya viene en la línea 1 "
         "con otros valores"},
        // Values outside the central tables' rules: the file, the line and the column, in Spanish.
        {"un rango que termina antes de empezar",
         [this] {
             Escribe_Lote({{QStringLiteral("_TM_FA_SERIE_CORRELATIVO.Kvl"),
                              {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("A"), 1, 1, 705, 10000, 100,
                                QStringLiteral("2026-0001 del: 02/01/2026"), QStringLiteral("administrador"),
                                QDateTime(QDate(2026, 1, 2), QTime()), QStringLiteral("A")},
                               {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("A"), 2, 20000, QVariant(), 10001, 100,
                                QStringLiteral("2026-0002 del: 02/01/2026"), QStringLiteral("administrador"),
                                QDateTime(QDate(2026, 1, 2), QTime()), QStringLiteral("P")}}}});
         },
         "PASO17: CAJA-NORTE_TM_FA_SERIE_CORRELATIVO.Kvl, línea 2: la tabla GN_SERIE_CORRELATIVO rechaza la fila por la regla "
         "gn_serie_correlativo_check (NUMERO_INI = \"20000\", NUMERO_FIN = \"10001\")"},
        {"una factura del año 2200", [this] { Factura_Cambiada(6, QDateTime(QDate(2200, 3, 2), QTime(10, 0))); },
         "PASO17: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: la tabla FA_FACTURA_ENC rechaza la fila por la regla "
         "fa_factura_enc_fecha_factura_rango (FECHA_FACTURA = \"2200-03-02 10:00:00\")"},
        {"una factura en estado Z", [this] { Factura_Cambiada(7, QStringLiteral("Z")); },
         "PASO17: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: la tabla FA_FACTURA_ENC rechaza la fila por la regla "
         "fa_factura_enc_estado_factura_check (ESTADO_FACTURA = \"Z\")"},
        {"una factura con número -93", [this] { Factura_Cambiada(5, -93); },
         "PASO17: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: la tabla FA_FACTURA_ENC rechaza la fila por la regla "
         "fa_factura_enc_numero_factura_rango (NUMERO_FACTURA = \"-93\")"},
        // A text is never cut to its column: the deposit would be consolidated with another slip.
        {"una boleta de depósito de diez mil caracteres",
         [this] {
             Escribe_Lote({{QStringLiteral("_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl"),
                              {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("CAJA1"), QStringLiteral("GTQ"), cierre, 7,
                                QStringLiteral("BI"), QStringLiteral("001"), QString(10000, QLatin1Char('7')), 336, 0, 0, 336}}}});
         },
         "CAJA-NORTE_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl, línea 1: el texto de la columna NUMERO_BOLETA tiene 10000 caracteres y la "
         "columna admite 20"},
        // What a till never writes: a control character in a text, a closing numbered below 1, a
        // closing or an invoice without its user, a time with its zone, an amount with more
        // decimals than the centre keeps (never rounded away).
        {"una campana en el nombre de la factura", [this] { Factura_Cambiada(40, QStringLiteral("Cliente\aSync")); },
         "PASO05: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: el texto de la columna NOMBRE_FACTURA contiene caracteres no válidos"},
        {"un escape en el usuario del cuadre", [this] { Cuadre_Cambiado(17, QStringLiteral("caj\x1b[1mero")); },
         "PASO02: CAJA-NORTE_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 1: el texto de la columna USUARIO_LIQUIDACION contiene caracteres "
         "no válidos"},
        {"un cuadre con número negativo", [this] { Cuadre_Cambiado(5, -7); },
         "PASO17: CAJA-NORTE_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 1: la tabla GN_PUNTO_VENTA_CUADRE rechaza la fila por la regla "
         "gn_punto_venta_cuadre_correlativo_cuadre_check (CORRELATIVO_CUADRE = \"-7\")"},
        {"un cuadre sin usuario", [this] { Cuadre_Cambiado(17, QStringLiteral("  ")); },
         "PASO17: CAJA-NORTE_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 1: la tabla GN_PUNTO_VENTA_CUADRE rechaza la fila por la regla "
         "gn_punto_venta_cuadre_usuario_liquidacion_requerido (USUARIO_LIQUIDACION = \"  \")"},
        {"una factura sin usuario", [this] { Factura_Cambiada(8, QString()); },
         "PASO17: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: la tabla FA_FACTURA_ENC rechaza la fila por la regla "
         "fa_factura_enc_usuario_creacion_requerido (USUARIO_CREACION = \"\")"},
        {"un cuadre con la zona horaria", [this] { Cuadre_Cambiado(4, QStringLiteral("2026-03-02 18:30:00+05")); },
         "PASO02: CAJA-NORTE_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 1: la fecha \"2026-03-02 18:30:00+05\" de la columna "
         "FECHA_LIQUIDACION no es válida"},
        {"un monto con más decimales que su columna", [this] { Factura_Cambiada(29, QStringLiteral("336.00001")); },
         "PASO05: CAJA-NORTE_TM_FA_FACTURA_ENC.Kvl, línea 1: el valor \"336.00001\" de la columna MONTO_TOTAL tiene 5 decimales y "
         "la columna admite 2"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        Escribe_Dia();
        c.estropea();
        const QString antes = bd->Huella();
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("ROTO-%1").arg(++n));
        EXPECT_FALSE(r.exito) << c.que;
        EXPECT_TRUE(r.errores.join(QLatin1Char('\n')).contains(QString::fromUtf8(c.error)))
            << c.que << ": " << r.errores.join(QLatin1Char('\n')).toStdString();
        // The reason first; what the failure undid, in one line after it.
        const QString primera = r.errores.value(0);
        EXPECT_TRUE(primera.startsWith(QString::fromUtf8(c.error)) || primera.contains(QStringLiteral(": ") + QString::fromUtf8(c.error)))
            << c.que << ": " << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_LE(r.errores.size(), 2) << c.que << ": " << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(bd->Huella(), antes) << c.que;
    }
}

// A remark reaches the centre as the till took it, line breaks and tabs and all: only the texts a
// till refuses control characters in are refused for them.
TEST_F(SrvFinDia, UnaObservacionLlegaComoLaTomoLaCaja)
{
    const std::unique_ptr<BaseDatosPrueba> base(Base_Fin_Dia(maquina));
    const QString observacion = QStringLiteral("Faltó una moneda\r\n\tde 25 centavos\x1b");
    auto dia = Dia();
    dia[QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl")][0][15] = observacion;
    dia[QStringLiteral("_TM_FA_FACTURA_OBS.Kvl")] = {{QStringLiteral("01"), QStringLiteral("01"), 1, QStringLiteral("<p>Entregar\nhoy</p>")}};
    Escribe_Lote(dia);
    const ResultadoTrabajo r = Ejecuta(QStringLiteral("OBSERVACION"), base.get());
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(base->Valor(QStringLiteral("SELECT OBSERVACION FROM GN_PUNTO_VENTA_CUADRE WHERE CORRELATIVO_CUADRE = 7")), observacion);
    EXPECT_EQ(base->Valor(QStringLiteral("SELECT OBSERVACION_FACTURA FROM FA_FACTURA_OBS WHERE NUMERO_FACTURA = 704")),
              QStringLiteral("<p>Entregar\nhoy</p>"));
}

// A second store, branch 02 "Tienda Sur", whose till CAJA2 on the computer CAJA-SUR invoices on
// series B; the office's series O of the branch, which no till numbers, has a range the office
// widened today. Batches of CAJA-SUR each with one row that is not that store's (another branch's,
// another company's, a till or series the store does not have, a number outside the ranges) are
// refused whole, naming the file and line of the row, and leave the central database as it was;
// so is the store's batch said to be of branch 01. The store's genuine batch, sent from a computer
// the store renamed and given its store, consolidates after the north's: its copy of range O
// changes nothing, and each store's closing is its own.
TEST_F(SrvFinDia, UnLoteSoloLlevaLasFilasDeSuTienda)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL, DIRECCION_SUCURSAL, "
        "TELEFONO_SUCURSAL, ESTADO_SUCURSAL) VALUES ('01', '02', 'Tienda Sur', 'SUR', 'Zona 12', '2200-0000', 'A');"
        "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('01', 'PRI', '02');"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '02', 'B', 'Facturas serie B', 'A', 'S'), ('01', '02', 'O', 'Facturas de la oficina', 'A', 'S');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('01', '02', 'B', 1, 1, 5000, Null, 10, "
        "'2026-0002 del: 02/01/2026', 'P'), ('01', '02', 'O', 1, 1, 200, 3, 10, '2026-0009 del: 02/01/2026', 'A');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '02', 'CAJA2', 'A', 'B', 'CAJA-SUR', 'Cajera del sur')"));
    const QString sur = QStringLiteral("CAJA-SUR");
    const QVariant nulo;
    const auto del_sur = [](QList<QVariant> fila, const char* sucursal = "02") {
        fila[1] = QLatin1String(sucursal);
        return fila;
    };
    const auto rango = [](const char* sucursal, const char* serie, const QVariant& actual, qint64 fin, const char* autorizacion,
                          const char* estado) {
        return QList<QVariant>{QStringLiteral("01"), QLatin1String(sucursal), QLatin1String(serie), 1, 1, actual, fin, 10,
                               QLatin1String(autorizacion), QStringLiteral("administrador"), QDateTime(QDate(2026, 1, 2), QTime()),
                               QLatin1String(estado)};
    };
    const auto cuadre = [](const char* sucursal, const char* punto, int correlativo, int efectivo) {
        return QList<QVariant>{QStringLiteral("01"), QLatin1String(sucursal), QLatin1String(punto), QStringLiteral("GTQ"), cierre,
                               correlativo, efectivo, 0, 0, 0, efectivo, 0, 0, 0, 0, QVariant(), 0, QStringLiteral("cajera"), 0};
    };
    const auto cliente = [](const char* empresa, const char* nit) {
        return QList<QVariant>{QLatin1String(empresa), QLatin1String(nit), 0, QStringLiteral("Cliente del sur"), QVariant(), QVariant(),
                               QStringLiteral("N"), QStringLiteral("S"), 0, QStringLiteral("GTQ"), QVariant(), QStringLiteral("N")};
    };
    const auto factura = [&del_sur](const char* serie, int secuencia, int numero, const char* punto) {
        return del_sur(Factura_Tienda(QLatin1String(serie), secuencia, numero, "F", "CF", 2, 112, 3, QLatin1String(punto)));
    };
    const auto subcodigo = [](const char* sucursal) {
        return QList<QVariant>{QStringLiteral("01"), QLatin1String(sucursal), 1, QStringLiteral("CAM001"), QStringLiteral("UNI"),
                               QStringLiteral("S-SUR"), 1};
    };
    // CAJA-SUR's day: its range advanced and the copy of range O as the start of day gave it, a
    // new client, one sale with its subcode, its closing.
    using Lote = QMap<QString, QList<QList<QVariant>>>;
    const Lote dia{
        {QStringLiteral("_TM_FA_SERIE_CORRELATIVO.Kvl"),
         {rango("02", "B", 12, 5000, "2026-0002 del: 02/01/2026", "A"), rango("02", "O", 3, 100, "2026-0009 del: 02/01/2026", "A")}},
        {QStringLiteral("_TM_FA_CLIENTE.Kvl"), {cliente("01", "NIT-SUR")}},
        {QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), {factura("B", 1, 12, "CAJA2")}},
        {QStringLiteral("_TM_FA_FACTURA_DET.Kvl"), {del_sur(Linea(1, "CAM001", 1, 1, 100))}},
        {QStringLiteral("_TM_FA_FACTURA_DET_SUBCODIGO.Kvl"), {subcodigo("02")}},
        {QStringLiteral("_TM_FA_PUNTO_VENTA_CUADRE.Kvl"), {cuadre("02", "CAJA2", 3, 112)}},
    };
    const auto con = [&dia](const char* archivo, const QList<QList<QVariant>>& filas) {
        Lote l = dia;
        l.insert(QLatin1String(archivo), filas);
        return l;
    };
    const QString ajena = QStringLiteral("la fila es de la sucursal 01 de la empresa 01 y el lote es de la sucursal 02 de la empresa 01");
    struct Caso {
        const char* que;
        Lote lote;
        QString de;
        QString sucursal;   // the store the batch is said to be of; empty: the machine's
        QString error;
    };
    const Caso casos[] = {
        {"el cuadre de la caja de otra sucursal", con("_TM_FA_PUNTO_VENTA_CUADRE.Kvl", {cuadre("01", "CAJA1", 7, 100000)}), sur, {},
         QStringLiteral("CAJA-SUR_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 1: ") + ajena},
        {"el rango de una serie de otra sucursal",
         con("_TM_FA_SERIE_CORRELATIVO.Kvl",
             {rango("02", "B", 12, 5000, "2026-0002 del: 02/01/2026", "A"), rango("01", "A", nulo, 9999999999, "2026-0001 del: 02/01/2026", "P")}),
         sur, {}, QStringLiteral("CAJA-SUR_TM_FA_SERIE_CORRELATIVO.Kvl, línea 2: ") + ajena},
        {"una caja que la central no tiene", con("_TM_FA_FACTURA_ENC.Kvl", {factura("B", 1, 12, "CAJA2"), factura("B", 2, 13, "CAJA8")}),
         sur, {},
         QStringLiteral("CAJA-SUR_TM_FA_FACTURA_ENC.Kvl, línea 2: la factura 13 de la serie B es del punto de venta CAJA8, que la "
                        "sucursal 02 de la empresa 01 no tiene en la central")},
        {"una factura en la serie de la oficina", con("_TM_FA_FACTURA_ENC.Kvl", {factura("O", 1, 150, "CAJA2")}), sur, {},
         QStringLiteral("CAJA-SUR_TM_FA_FACTURA_ENC.Kvl, línea 1: la factura 150 de la serie O de la sucursal 02 es de una serie que "
                        "numera la oficina central: ningún punto de venta de la sucursal la tiene")},
        {"una factura fuera del rango de su serie", con("_TM_FA_FACTURA_ENC.Kvl", {factura("B", 1, 6000, "CAJA2")}), sur, {},
         QStringLiteral("CAJA-SUR_TM_FA_FACTURA_ENC.Kvl, línea 1: la factura 6000 de la serie B de la sucursal 02 está fuera de los "
                        "rangos de la serie")},
        {"un cliente de otra empresa", con("_TM_FA_CLIENTE.Kvl", {cliente("01", "NIT-SUR"), cliente("02", "NIT-OTRA")}), sur, {},
         QStringLiteral("CAJA-SUR_TM_FA_CLIENTE.Kvl, línea 2: el cliente de NIT NIT-OTRA es de la empresa 02 y el lote es de la "
                        "sucursal 02 de la empresa 01")},
        // The subcodes' file has a header row.
        {"un subcódigo de otra sucursal", con("_TM_FA_FACTURA_DET_SUBCODIGO.Kvl", {subcodigo("01")}), sur, {},
         QStringLiteral("CAJA-SUR_TM_FA_FACTURA_DET_SUBCODIGO.Kvl, línea 2: ") + ajena},
        {"una máquina que la central no tiene", dia, QStringLiteral("FALSA"), {},
         QStringLiteral("La máquina FALSA no es la de ningún punto de venta de la central")},
        {"el lote de la tienda dicho de otra sucursal", dia, QStringLiteral("SUR-PRESTADA"), QStringLiteral("01"),
         QStringLiteral("SUR-PRESTADA_TM_FA_FACTURA_DET.Kvl, línea 1: la fila es de la sucursal 02 de la empresa 01 y el lote es de "
                        "la sucursal 01 de la empresa 01")},
        {"la caja de otra sucursal firmada por esta", dia, sur, QStringLiteral("01"),
         QStringLiteral("de la máquina CAJA-SUR está firmado por la sucursal 01 de la empresa 01, pero la máquina es de la sucursal "
                        "02 de la empresa 01: el lote no se consolida")},
    };
    int n = 0;
    for (const Caso& c : casos) {
        Escribe_Lote(c.lote, c.de);
        const QString antes = bd->Huella();
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("AJENO-%1").arg(++n), bd, c.de,
                                           c.sucursal.isEmpty() ? QString() : QStringLiteral("01"), c.sucursal);
        EXPECT_FALSE(r.exito) << c.que;
        EXPECT_TRUE(r.errores.join(QLatin1Char('\n')).contains(c.error)) << c.que << ": " << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(r.errores.join(QLatin1Char('\n')).contains(QStringLiteral("PL/pgSQL"))) << c.que;
        EXPECT_EQ(bd->Huella(), antes) << c.que;
    }

    Escribe_Dia();
    ResultadoTrabajo r = Ejecuta(QStringLiteral("NORTE"));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    const QString renombrada = QStringLiteral("SUR-NUEVA");
    Escribe_Lote(dia, renombrada);
    r = Ejecuta(QStringLiteral("SUR"), bd, renombrada, QStringLiteral("01"), QStringLiteral("02"));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT concat_ws(' | ', (SELECT string_agg(format('%s %s-%s-%s %s', rtrim(CODIGO_SERIE), NUMERO_INI, NUMERO_ACT, "
                  "NUMERO_FIN, ESTADO_CORRELATIVO), ' ' ORDER BY CODIGO_SERIE) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SUCURSAL = '02'), "
                  "(SELECT string_agg(format('%s %s %s', rtrim(CODIGO_SUCURSAL), rtrim(CODIGO_PUNTO_VENTA), EFECTIVO_FISICO), ' ' "
                  "ORDER BY CODIGO_SUCURSAL) FROM GN_PUNTO_VENTA_CUADRE), (SELECT format('%s %s', rtrim(PV_CODIGO_PUNTO_VENTA), "
                  "MONTO_TOTAL) FROM FA_FACTURA_ENC WHERE CODIGO_SUCURSAL = '02' AND CODIGO_SERIE = 'B' AND NUMERO_FACTURA = 12), "
                  "(SELECT string_agg(format('%s %s %s', NOMBRE_MAQUINA, rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL)), ' ' "
                  "ORDER BY ID_LOTE) FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE IN ('NORTE', 'SUR')))")),
              QStringLiteral("B 1-12-5000 A O 1-3-200 A | 01 CAJA1 336.00 02 CAJA2 112.00 | CAJA2 112.00 | "
                             "CAJA-NORTE 01 01 SUR-NUEVA 01 02"));
}

// What the central database holds after a store's batch: invoices with their lines and totals,
// posted invoices and their stock exits, the stock of every product, the clients and identities,
// the ranges, closings, deposits, returns (with their goods) and consolidated batches.
QString Totales(BaseDatosPrueba* base)
{
    return base->Valor(QStringLiteral(
        "SELECT concat_ws(' | ', "
        "(SELECT format('facturas %s %s, líneas %s, afectadas %s', count(*), sum(MONTO_TOTAL), "
        "(SELECT count(*) FROM FA_FACTURA_DET), count(*) FILTER (WHERE EXISTENCIA_AFECTADA = 'S')) FROM FA_FACTURA_ENC), "
        "(SELECT format('movimientos %s', count(*)) FROM IN_MOVIMIENTO_ENC), "
        "(SELECT 'existencia ' || string_agg(rtrim(CODIGO_PRODUCTO) || '=' || DISPONIBLE_PRODUCTO::float8, ' ' ORDER BY CODIGO_PRODUCTO) "
        "FROM IN_PRODUCTO_EXISTENCIA), "
        "(SELECT 'ubicaciones ' || string_agg(rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '/' || rtrim(CODIGO_PRODUCTO) || '=' "
        "|| DISPONIBLE_UP::float8, ' ' ORDER BY rtrim(CODIGO_BODEGA) || '/' || CODIGO_UBICA || '/' || rtrim(CODIGO_PRODUCTO) || '=' || DISPONIBLE_UP::float8) FROM IN_UBICACION_PRODUCTO), "
        "(SELECT format('clientes %s, identidades %s', count(*), (SELECT count(*) FROM GN_CLIENTE_NIT)) FROM GN_CLIENTE), "
        "(SELECT 'rangos ' || string_agg(rtrim(CODIGO_SERIE) || SECUENCIA || '=' || NUMERO_ACT, ' ' ORDER BY rtrim(CODIGO_SERIE) || SECUENCIA || '=' || NUMERO_ACT) "
        "FROM GN_SERIE_CORRELATIVO), "
        "(SELECT format('cuadres %s, depósitos %s', count(*), (SELECT count(*) FROM GN_PUNTO_VENTA_DEPOSITO)) "
        "FROM GN_PUNTO_VENTA_CUADRE), "
        "(SELECT format('devoluciones %s de %s', count(DISTINCT NUMERO_DEVOLUCION), coalesce(sum(CANTIDAD_UM), 0)::float8) "
        "FROM FA_DEVOLUCION_DET), "
        "(SELECT format('errores %s', count(*)) FROM FA_DEVOLUCION_PV_ERROR), "
        "(SELECT format('lotes %s', count(*)) FROM FA_LOTE_CONSOLIDADO))"));
}

// The store-to-centre path under faults, for the batch `lote` puts in the folder: a missing
// file, a truncated file, a file with a broken row, the same batch sent twice, and the
// consolidation's server process ended in the middle (waiting on a lock a second connection
// holds). After each fault and the batch sent again whole, the central database holds what one
// clean run leaves: nothing lost, nothing doubled. Answers the totals of the clean run.
QString SrvFinDia::Prueba_Fallos(const std::function<void()>& lote, const QString& central)
{
    // A new central database, with what the store's data needs there besides the demonstration's.
    const auto nueva = [&central] {
        std::unique_ptr<BaseDatosPrueba> base(Base_Fin_Dia(maquina));
        if (!central.isEmpty()) base->Ejecuta(central);
        return base;
    };
    // One clean run.
    QString limpio;
    {
        const std::unique_ptr<BaseDatosPrueba> base = nueva();
        const QString vacio = Totales(base.get());
        lote();
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("FALLOS"), base.get());
        EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
        limpio = Totales(base.get());
        EXPECT_NE(limpio, vacio);
        EXPECT_EQ(base->Valor(QStringLiteral("SELECT count(*) FROM FA_DEVOLUCION_PV_ERROR")), QStringLiteral("0"))
            << base->Valor(QStringLiteral("SELECT string_agg(MOTIVO_ERROR, ' | ') FROM FA_DEVOLUCION_PV_ERROR")).toStdString();
    }

    struct Fallo {
        const char* que;
        std::function<void(BaseDatosPrueba*)> provoca;   // runs the faulty delivery
    };
    const auto falla = [this](BaseDatosPrueba* base, const char* que) {
        const QString antes = base->Huella();
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("FALLOS"), base);
        EXPECT_FALSE(r.exito) << que;
        EXPECT_EQ(base->Huella(), antes) << que;
    };
    const auto una_vez = [this](BaseDatosPrueba* base) {
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("FALLOS"), base);
        EXPECT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    };
    const Fallo fallos[] = {
        {"falta un archivo",
         [&](BaseDatosPrueba* base) {
             QFile::remove(Ruta("_TM_FA_FACTURA_DET.Kvl"));
             falla(base, "falta un archivo");
         }},
        {"un archivo cortado",
         [&](BaseDatosPrueba* base) {
             QFile f(Ruta("_TM_FA_FACTURA_DEVOLUCION.Kvl"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(f.size() - 9);
             f.close();
             falla(base, "un archivo cortado");
         }},
        {"una fila rota",
         [&](BaseDatosPrueba* base) {
             QFile f(Ruta("_TM_FA_FACTURA_DET.Kvl"));
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("\"01\",\"01\",2,\"CAM001\r\n");
             f.close();
             falla(base, "una fila rota");
         }},
        {"el mismo lote dos veces",
         [&](BaseDatosPrueba* base) {
             una_vez(base);
             lote();
             una_vez(base);
         }},
        {"el servidor termina la consolidación a medias",
         [&](BaseDatosPrueba* base) {
             // The invoices are held against the batch's inserts, after its clients and series are
             // written; once the consolidation waits there (its lock request shows in pg_locks), its
             // server process is ended. No time limit: the moment is the lock itself.
             const QString antes = base->Huella();
             base->Ejecuta(QStringLiteral("BEGIN; LOCK TABLE FA_FACTURA_ENC IN SHARE MODE"));
             ResultadoTrabajo r;
             std::thread trabajo([&] { r = Ejecuta(QStringLiteral("FALLOS"), base); });
             while (base->Valor(QStringLiteral(
                        "SELECT coalesce(bool_or(pg_terminate_backend(pid)), false) FROM pg_locks "
                        "WHERE NOT granted AND relation = 'fa_factura_enc'::regclass")) != QLatin1String("t"))
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
             base->Ejecuta(QStringLiteral("ROLLBACK"));
             trabajo.join();
             EXPECT_FALSE(r.exito);
             EXPECT_TRUE(r.errores.join(QLatin1Char('\n')).contains(QStringLiteral("PASO17"))) << r.errores.join(QLatin1Char('\n')).toStdString();
             EXPECT_EQ(base->Huella(), antes);
         }},
    };
    for (const Fallo& f : fallos) {
        const std::unique_ptr<BaseDatosPrueba> base = nueva();
        lote();
        f.provoca(base.get());
        // The store sends the batch again, whole.
        lote();
        const ResultadoTrabajo r = Ejecuta(QStringLiteral("FALLOS"), base.get());
        EXPECT_TRUE(r.exito) << f.que << ": " << r.errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Totales(base.get()), limpio) << f.que;
    }
    return limpio;
}

// The batches of one run go through the run's one session, which each leaves open with its
// transaction ended, whether the batch was taken or refused; a session the server ended between
// two batches is opened again.
TEST_F(SrvFinDia, LosLotesDeUnaCorridaVanPorLaSesionDeLaCorrida)
{
    const std::unique_ptr<BaseDatosPrueba> base(Base_Fin_Dia(maquina));
    base->Ejecuta(QStringLiteral(
        "CREATE TABLE prueba_sesion_lote (ID_LOTE text, PID integer); GRANT INSERT ON prueba_sesion_lote TO PUBLIC; "
        "CREATE FUNCTION prueba_anota_sesion() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "INSERT INTO public.prueba_sesion_lote VALUES (NEW.ID_LOTE, pg_backend_pid()); RETURN NULL; END $$; "
        "CREATE TRIGGER prueba_anota_sesion AFTER INSERT ON FA_LOTE_CONSOLIDADO FOR EACH ROW EXECUTE FUNCTION prueba_anota_sesion()"));
    const auto sesion = std::make_shared<EnlaceBD>();
    QString error;
    ASSERT_TRUE(sesion->Conecta(Parametros(base.get()), &error)) << error.toStdString();
    // The session's server process, and whether a transaction is left open in it.
    const auto proceso = [&] { return sesion->Valor(QStringLiteral("SELECT pg_backend_pid()")).toString(); };
    const auto libre = [&] { return sesion->Valor(QStringLiteral("SELECT now() = statement_timestamp()")).toBool(); };
    const QString primero = proceso();

    Escribe_Dia();
    ResultadoTrabajo r = Ejecuta(QStringLiteral("SESION-1"), base.get(), maquina, {}, {}, sesion);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(proceso(), primero);
    EXPECT_TRUE(libre());

    // The same invoice with another total: refused, undone, the session still the run's.
    QList<QVariant> otra = Encabezado(1, 704, "F", "NIT-SYNC", 0, 336);
    otra[29] = 999;
    Escribe_Lote({{QStringLiteral("_TM_FA_FACTURA_ENC.Kvl"), {otra}}});
    r = Ejecuta(QStringLiteral("SESION-X"), base.get(), maquina, {}, {}, sesion);
    EXPECT_FALSE(r.exito);
    EXPECT_EQ(proceso(), primero);
    EXPECT_TRUE(libre());

    Escribe_Dia();
    base->Corta_Sesiones();
    r = Ejecuta(QStringLiteral("SESION-2"), base.get(), maquina, {}, {}, sesion);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    const QString segundo = proceso();
    EXPECT_NE(segundo, primero);
    EXPECT_TRUE(libre());
    EXPECT_EQ(base->Valor(QStringLiteral("SELECT string_agg(ID_LOTE || ' ' || PID, ', ' ORDER BY ID_LOTE) FROM prueba_sesion_lote")),
              QStringLiteral("SESION-1 %1, SESION-2 %2").arg(primero, segundo));
    EXPECT_EQ(base->Valor(QStringLiteral("SELECT string_agg(ID_LOTE, ', ' ORDER BY ID_LOTE) FROM FA_LOTE_CONSOLIDADO "
                                         "WHERE ID_LOTE LIKE 'SESION-%'")),
              QStringLiteral("SESION-1, SESION-2"));
}

// A day whose new client hands back two PAN001 bought earlier during the sale: they come back
// into central stock, whatever fault came first.
TEST_F(SrvFinDia, UnFalloEnElCaminoNoPierdeNiDuplicaNada)
{
    const QString limpio = Prueba_Fallos([this] { Escribe_Dia(true); });
    // PAN001: one sold, two handed back.
    std::unique_ptr<BaseDatosPrueba> base(Base_Fin_Dia(maquina));
    EXPECT_TRUE(limpio.contains(QStringLiteral("PAN001=%1 ").arg(Existencia_01(base.get(), "PAN001") + 1))) << limpio.toStdString();
    EXPECT_TRUE(limpio.contains(QStringLiteral("devoluciones 1 de 2"))) << limpio.toStdString();
}

// The same with the batch the store's own end of day writes from a store that sold every way,
// took goods back during sales and on vouchers; the centre knows the store's bank, client 77
// and location B-02.
TEST_F(SrvFinDia, UnFalloEnElCaminoDelLoteDeLaTiendaNoPierdeNiDuplicaNada)
{
    BaseDatosPrueba tienda(QStringLiteral("tienda"));
    tienda.Carga_Demostracion();
    tienda.Ejecuta(Datos_Fin_Dia());
    const QString login = tienda.Crea_Login_Intercambio(QStringLiteral("sync"));
    QTemporaryDir salida;
    ParametrosTrabajo p;
    p.bd = ParametrosBD{Socket_Cluster_Pruebas(), login, tienda.Clave(), tienda.Nombre()};
    p.directorio_trabajo = salida.path() + QLatin1Char('/');
    p.nombre_maquina = maquina;
    p.id_lote = QStringLiteral("FALLOS");
    const ResultadoTrabajo r = Ejecuta_PDV_Fin_Dia(p);
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    const QString limpio = Prueba_Fallos([&] {
        for (const ArchivoTienda& a : archivos_tienda) {
            const QString destino = Ruta(a.sufijo);
            QFile::remove(destino);
            ASSERT_TRUE(QFile::copy(QDir(salida.path()).filePath(maquina + QLatin1String(a.sufijo)), destino)) << a.sufijo;
        }
    }, QStringLiteral("INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, DESCRIPCION_CORTA_BANCO, ESTADO_BANCO) "
                      "VALUES ('01', 'BAM', 'Banco Agromercantil', 'BAM', 'A'); "
                      "INSERT INTO GN_CLIENTE SELECT (json_populate_record(c, json_build_object('codigo_cliente', 77))).* "
                      "FROM GN_CLIENTE c WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = 1; "
                      "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) "
                      "VALUES ('01', 'PRI', 'B-02', 'Pasillo B, estante 2')"));
    // Every unit the store took back, in sales and on vouchers, came back into central stock.
    double devuelto = 0;
    LectorIntercambio l;
    QString error;
    ASSERT_TRUE(l.Abre(QDir(salida.path()).filePath(maquina + QStringLiteral("_TM_FA_FACTURA_DEVOLUCION.Kvl")),
                       Formato_Tienda(archivos_tienda[11]), &error))
        << error.toStdString();
    QStringList valores;
    QList<bool> nulos;
    while (l.Siguiente(&valores, &nulos, &error)) devuelto += valores.at(11).toDouble();
    EXPECT_GT(devuelto, 0);
    EXPECT_TRUE(limpio.contains(QRegularExpression(QStringLiteral("devoluciones [1-9]\\d* de %1 ").arg(devuelto))))
        << limpio.toStdString();
}

}  // namespace
