// The central end of day of a store batch, on the demonstration data: the rows a store's files
// bring are staged as the loads leave them and consolidated, in one transaction, by the sync
// login; then the central tables are read table by table. A batch consolidates once, a failing
// batch leaves nothing behind, and the staging tables are empty afterwards.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDia.h"
#include "tests/support/Principal.h"
#include "tests/support/Sesion.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

namespace {

// One staged row: the table's columns with their defaults, "COLUMN => value" pieces (values as SQL
// literals, separated by ";") replacing some of them.
QString Fila(const char* tabla, const QList<QPair<QString, QString>>& columnas, const QString& cambios)
{
    QMap<QString, QString> cambio;
    for (const QString& c : cambios.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        cambio.insert(c.section(QStringLiteral("=>"), 0, 0).trimmed(), c.section(QStringLiteral("=>"), 1).trimmed());
    QStringList nombres, valores;
    for (const auto& [nombre, valor] : columnas) {
        nombres << nombre;
        valores << cambio.value(nombre, valor);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
        .arg(QLatin1String(tabla), nombres.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// A sale of till CAJA1 of branch 01, invoiced in series A under the number given, on
// 2026-03-02, to the walk-in identity CF of client 2, in closing 1.
QString Encabezado(int secuencia, int numero, const QString& cambios = {})
{
    return Fila("TM_FA_FACTURA_ENC",
                {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("'01'")},
                 {QStringLiteral("CODIGO_SUCURSAL"), QStringLiteral("'01'")},
                 {QStringLiteral("SECUENCIA_INGRESO"), QString::number(secuencia)},
                 {QStringLiteral("CODIGO_PUNTO_VENTA"), QStringLiteral("'CAJA1'")},
                 {QStringLiteral("CODIGO_SERIE"), QStringLiteral("'A'")},
                 {QStringLiteral("NUMERO_FACTURA"), QString::number(numero)},
                 {QStringLiteral("FECHA_FACTURA"), QStringLiteral("'2026-03-02 00:00:00'")},
                 {QStringLiteral("ESTADO_FACTURA"), QStringLiteral("'F'")},
                 {QStringLiteral("USUARIO_CREACION"), QStringLiteral("'cajero'")},
                 {QStringLiteral("FECHA_CREACION"), QStringLiteral("'2026-03-02 10:15:00'")},
                 {QStringLiteral("USUARIO_AUTORIZACION"), QStringLiteral("''")},
                 {QStringLiteral("FECHA_AUTORIZACION"), QStringLiteral("Null")},
                 {QStringLiteral("PORCENTAJE_IVA"), QStringLiteral("12")},
                 {QStringLiteral("DESCUENTO_CLIENTE"), QStringLiteral("0")},
                 {QStringLiteral("DESCUENTO_DISPOSITIVO"), QStringLiteral("0")},
                 {QStringLiteral("DESCUENTO_TRANSACCION"), QStringLiteral("0")},
                 {QStringLiteral("NIT_CLIENTE"), QStringLiteral("'CF'")},
                 {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("2")},
                 {QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("''")},
                 {QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("'V01'")},
                 {QStringLiteral("CODIGO_MONEDA"), QStringLiteral("'GTQ'")},
                 {QStringLiteral("TASA_CLIENTE"), QStringLiteral("1")},
                 {QStringLiteral("TASA_MONEDA_BASE"), QStringLiteral("1")},
                 {QStringLiteral("TASA_DOLAR"), QStringLiteral("1")},
                 {QStringLiteral("MONTO_BRUTO"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_DESCUENTO_P"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_DESCUENTO_C"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_NETO"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_IVA"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_TOTAL"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_EFECTIVO"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_CHEQUE"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_TC"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_OTROS"), QStringLiteral("0")},
                 {QStringLiteral("MONTO_DEVOLUCION"), QStringLiteral("0")},
                 {QStringLiteral("CORR_IMPRESION"), QStringLiteral("1")},
                 {QStringLiteral("VALOR_MOTIVO"), QStringLiteral("''")},
                 {QStringLiteral("OBS_CANCELACION"), QStringLiteral("''")},
                 {QStringLiteral("USUARIO_CANCELO"), QStringLiteral("''")},
                 {QStringLiteral("FECHA_CANCELO"), QStringLiteral("Null")},
                 {QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("''")},
                 {QStringLiteral("DIRECCION_FACTURA"), QStringLiteral("''")},
                 {QStringLiteral("CORRELATIVO_CUADRE"), QStringLiteral("1")},
                 {QStringLiteral("LINEA_ARCHIVO"), QStringLiteral("Null")}},
                cambios);
}

// The changes of an invoice the store annulled, as its till annuls one: the company's reason ERR,
// the cashier and the moment, the day after the sale.
QString Anulacion(const QString& mas = {})
{
    return QStringLiteral("ESTADO_FACTURA => 'X'; VALOR_MOTIVO => 'ERR'; USUARIO_CANCELO => 'cajero'; "
                          "FECHA_CANCELO => '2026-03-03 09:30:00'; ") + mas;
}

// A line of a staged sale: product and unit, quantity in the unit and in stock units, unit price;
// the amounts at 12 % VAT without discounts.
QString Linea(int secuencia, const char* producto, const char* um, int corr, int cantidad_um, int cantidad_st, int precio)
{
    const int bruto = cantidad_um * precio;
    return QStringLiteral("INSERT INTO TM_FA_FACTURA_DET VALUES ('01', '01', %1, '%2', '%3', %4, %5, %6, %6, %7, 0, %7, %8, "
                          "%9, 0, 0, %9, %10, %11);")
        .arg(secuencia)
        .arg(QLatin1String(producto), QLatin1String(um))
        .arg(corr)
        .arg(cantidad_um)
        .arg(cantidad_st)
        .arg(precio)
        .arg(precio * 1.12, 0, 'f', 2)
        .arg(bruto)
        .arg(bruto * 0.12, 0, 'f', 2)
        .arg(bruto * 1.12, 0, 'f', 2);
}

// A number range as a store's end-of-day file stages it; its current number "Null" when unused.
QString Rango(const char* serie, int secuencia, int inicial, const char* actual, int fin, int alerta, const char* autorizacion,
              const char* estado)
{
    return QStringLiteral("INSERT INTO TM_FA_SERIE_CORRELATIVO VALUES ('01', '01', '%1', %2, %3, %4, %5, %6, '%7', 'cajero', "
                          "'2026-01-01 08:00:00', '%8');")
        .arg(QLatin1String(serie))
        .arg(secuencia)
        .arg(inicial)
        .arg(QLatin1String(actual))
        .arg(fin)
        .arg(alerta)
        .arg(QLatin1String(autorizacion), QLatin1String(estado));
}

// The central ranges of the series named (a list of SQL literals), one "series+sequence:first-
// current-last:warning:authorisation:state:created by the cashier" each.
QString Rangos_Central(const char* series)
{
    return QStringLiteral("SELECT string_agg(format('%s%s:%s-%s-%s:%s:%s:%s:%s', rtrim(CODIGO_SERIE), SECUENCIA, NUMERO_INI, "
                          "coalesce(NUMERO_ACT::text, '-'), NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO, "
                          "USUARIO_CREACION = 'cajero'), ' ' ORDER BY CODIGO_SERIE, SECUENCIA) FROM GN_SERIE_CORRELATIVO "
                          "WHERE CODIGO_SERIE IN (%1)")
        .arg(QLatin1String(series));
}

QString Cliente(const char* nit, int codigo, const char* nombre, const char* direccion, const char* telefono)
{
    return QStringLiteral("INSERT INTO TM_FA_CLIENTE VALUES ('01', '%1', %2, '%3', '%4', '%5', 'N', 'S', 0, 'GTQ', '', 'N');")
        .arg(QLatin1String(nit))
        .arg(codigo)
        .arg(QString::fromUtf8(nombre), QString::fromUtf8(direccion), QString::fromUtf8(telefono));
}

// An office user who operates and authorises documents of company 01: the suite's own login is the
// exchange's, no user of the system.
QString Crea_Operador(BaseDatosPrueba& bd, const QString& sufijo)
{
    const QString login = bd.Crea_Login(sufijo, false);
    bd.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) "
                              "VALUES ('%1', 'Operador', 'Central', 1, 1); "
                              "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', '01')")
                   .arg(login));
    return login;
}

class FinDia : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bd = Base_Fin_Dia(QStringLiteral("CAJA-NORTE"));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }

    // Stages the rows and consolidates them as batch `lote` of machine CAJA-NORTE, in one
    // transaction of the login; false with the server's message in *error when it failed.
    static bool Consolida(const QString& filas, const QString& lote, QString* texto = nullptr, QString* error = nullptr)
    {
        return Consolida_Con(QStringLiteral("'caja-norte', '%1'").arg(lote), filas, texto, error);
    }
    // The same with the consolidation's arguments as given (the machine, the batch and the store).
    static bool Consolida_Con(const QString& argumentos, const QString& filas, QString* texto = nullptr, QString* error = nullptr)
    {
        Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
        QString e, v;
        const bool ok = s.Ejecuta(QStringLiteral("SELECT FA_Inicializa_Temporales();") + filas +
                                      QStringLiteral("SELECT FA_Consolida_Lote(%1);").arg(argumentos),
                                  &e, &v);
        if (texto) *texto = v;
        if (error) *error = e;
        return ok;
    }
    static QString Valor(const QString& sql) { return bd->Valor(sql); }
    static double Existencia(const char* producto) { return Existencia_01(bd, producto); }
    // Rows of the sixteen staging tables (those of the returns when they are installed).
    static QString Filas_En_Temporales()
    {
        return Valor(QStringLiteral(
            "SELECT sum((xpath('/row/n/text()', query_to_xml(format('SELECT count(*) AS n FROM %I', relname), false, true, "
            "'')))[1]::text::int) FROM pg_class WHERE relkind = 'r' AND relname LIKE 'tm\\_fa\\_%'"));
    }

    static inline BaseDatosPrueba* bd = nullptr;
};

TEST_F(FinDia, LosClientesDeLaTiendaSeUnenALosDeLaCentralYLasFacturasTomanSusCodigos)
{
    const int mayor = Valor(QStringLiteral("SELECT max(CODIGO_CLIENTE) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01'")).toInt();
    QString texto, error;
    ASSERT_TRUE(Consolida(
        // Known by its second identity; known by its code; two new ones, one without a name.
        Cliente("7654321-0", 0, "La Esperanza Norte", "Zona 11", "2334-0000") +
            Cliente("4455667-1", 2, "María José López de Castillo", "Zona 14", "") +
            Cliente("NUEVO-2", 0, "", "", "") + Cliente("NUEVO-1", 0, "Textiles del Norte, S.A.", "Ruta 5", "7766-5544") +
            // Invoices of a new identity, of an identity nobody knows, and of none.
            Encabezado(101, 601, QStringLiteral("NIT_CLIENTE => 'NUEVO-1'; CODIGO_CLIENTE => 0; NOMBRE_FACTURA => 'Textiles'")) +
            Linea(101, "CAM001", "UNI", 1, 1, 1, 100) +
            Encabezado(102, 602, QStringLiteral("NIT_CLIENTE => 'X-99'; CODIGO_CLIENTE => Null")) + Linea(102, "CAM001", "UNI", 1, 1, 1, 100) +
            Encabezado(103, 603, QStringLiteral("NIT_CLIENTE => ''; CODIGO_CLIENTE => 0")) + Linea(103, "CAM001", "UNI", 1, 1, 1, 100),
        QStringLiteral("CLIENTES"), &texto, &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("2 clientes nuevos"))) << texto.toStdString();

    // New clients numbered after the highest, in the order of their identities, with the defaults.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(format('%s %s %s %s %s %s %s %s', c.CODIGO_CLIENTE - %1, rtrim(n.NIT_CLIENTE), c.NOMBRE_CLIENTE, "
                  "c.NOMBRE_CORTO_CLIENTE, coalesce(c.TELEFONO_CLIENTE, '-'), rtrim(c.CODIGO_CLASE), rtrim(c.CODIGO_CONDICION), "
                  "c.ULTIMO_MANTENIMIENTO IS NOT NULL), ' | ' ORDER BY c.CODIGO_CLIENTE) "
                  "FROM GN_CLIENTE c JOIN GN_CLIENTE_NIT n USING (CODIGO_EMPRESA, CODIGO_CLIENTE) "
                  "WHERE c.CODIGO_EMPRESA = '01' AND c.CODIGO_CLIENTE > %1")
                  .arg(mayor)),
              QStringLiteral("1 NUEVO-1 Textiles del Norte, S.A. Textiles del Norte,  7766-5544 GEN CONT t | "
                             "2 NUEVO-2 NUEVO-2 NUEVO-2 - GEN CONT t"));
    // Known clients take the store's data; each identity keeps its own invoice name.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s/%s/%s', NOMBRE_CLIENTE, DIRECCION_CLIENTE, coalesce(TELEFONO_CLIENTE, '-')), "
                                   "' | ' ORDER BY CODIGO_CLIENTE) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE IN (1, 2)")),
              QStringLiteral("La Esperanza Norte/Zona 11/2334-0000 | María José López de Castillo/Zona 14/-"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s=%s', rtrim(NIT_CLIENTE), coalesce(NOMBRE_FACTURA, '-')), ' ' "
                                   "ORDER BY NIT_CLIENTE) FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = 1")),
              QStringLiteral("1234567-8=- 7654321-0=La Esperanza Norte"));
    // The invoices: the new client's code; 0 for an identity nobody knows and for none, which
    // has no billing identity either.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s:%s:%s', e.NUMERO_FACTURA, e.CODIGO_CLIENTE - CASE WHEN e.CODIGO_CLIENTE > 0 "
                                   "THEN %1 ELSE 0 END, coalesce(n.NIT_CLIENTE, '-')), ' ' ORDER BY e.NUMERO_FACTURA) "
                                   "FROM FA_FACTURA_ENC e LEFT JOIN FA_FACTURA_NIT n USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, "
                                   "CODIGO_SERIE, NUMERO_FACTURA) WHERE e.NUMERO_FACTURA BETWEEN 601 AND 603")
                        .arg(mayor)),
              QStringLiteral("601:1:NUEVO-1 602:0:X-99 603:0:-"));
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
}

TEST_F(FinDia, SinValoresPorOmisionLosClientesNuevosHacenFallarElLoteSinDejarNada)
{
    bd->Ejecuta(QStringLiteral("CREATE TEMP TABLE omision AS SELECT * FROM GN_CLIENTE_OMISION; DELETE FROM GN_CLIENTE_OMISION"));
    const QString antes = bd->Huella();
    QString error;
    EXPECT_FALSE(Consolida(Cliente("SIN-OMISION", 0, "Nuevo", "", "") +
                               Encabezado(111, 611, QStringLiteral("NIT_CLIENTE => 'SIN-OMISION'; CODIGO_CLIENTE => 0")) +
                               Linea(111, "CAM001", "UNI", 1, 1, 1, 100),
                           QStringLiteral("SIN-OMISION"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La empresa 01 no tiene los valores por omisión de los clientes nuevos")))
        << error.toStdString();
    EXPECT_EQ(bd->Huella(), antes);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE_OMISION SELECT * FROM omision; DROP TABLE omision"));

    // Without new clients, the invoices of a company without defaults all arrive (no payment
    // condition): none is lost.
    bd->Ejecuta(QStringLiteral("CREATE TEMP TABLE omision AS SELECT * FROM GN_CLIENTE_OMISION; DELETE FROM GN_CLIENTE_OMISION"));
    ASSERT_TRUE(Consolida(Encabezado(112, 612) + Linea(112, "CAM001", "UNI", 1, 1, 1, 100), QStringLiteral("SIN-OMISION-2"),
                          nullptr, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(CODIGO_CONDICION, '-') FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 612")),
              QStringLiteral("-"));
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE_OMISION SELECT * FROM omision; DROP TABLE omision"));
}

// The store's ranges of series R, numbered by its second till on a computer of its own, and its
// copies of the ranges of the office's series Q and of a series the centre does not have. The office
// changed range R-1 during the day (its end, warning and authorisation): the store moves only what
// its tills move, the current number (never back) and the state when it gave a number; a new range
// is added; the ranges of a series no till of the store numbers are left out, whatever they hold.
TEST_F(FinDia, LosRangosAvanzanComoLosMuevenLasCajasYConservanLoQueCambiaLaOficina)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '01', 'R', 'Rangos', 'A', 'S'), ('01', '01', 'Q', 'Oficina', 'A', 'S');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJA2', 'F', 'R', 'CAJA-OESTE', 'Rangos');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES "
        "('01', '01', 'R', 1, 1, 100, Null, 5, 'R-1 del: 01/01/2026', 'P'), ('01', '01', 'R', 2, 101, 200, 150, 5, 'R-2 del: 01/01/2026', 'A'), "
        "('01', '01', 'R', 3, 201, 300, Null, 5, 'R-3 del: 01/01/2026', 'P'), ('01', '01', 'Q', 1, 1, 50, 7, 3, 'Q-1 del: 01/01/2026', 'A')"));
    const QString rangos = Rangos_Central("'Q', 'R'");
    QString texto, error;
    ASSERT_TRUE(Consolida(
        // R-1 as the store had it this morning, its first numbers given; R-2 lowered on purpose; R-4
        // new; the office's Q widened and one of a series the centre lacks.
        Rango("R", 1, 1, "57", 90, 10, "R-1 del: 15/12/2025", "A") +
            Rango("R", 2, 101, "120", 200, 5, "R-2 del: 01/01/2026", "C") +
            Rango("R", 4, 301, "Null", 400, 5, "R-4 del: 02/03/2026", "P") +
            Rango("Q", 1, 1, "49", 9999, 0, "Q-9 del: 01/01/2026", "C") +
            Rango("ZZ", 1, 1, "3", 10, 0, "ZZ-1 del: 01/01/2026", "A"),
        QStringLiteral("RANGOS"), &texto, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(rangos),
              QStringLiteral("Q1:1-7-50:3:Q-1 del: 01/01/2026:A:f R1:1-57-100:5:R-1 del: 01/01/2026:A:f R2:101-150-200:5:R-2 del: 01/01/2026:A:f "
                             "R3:201---300:5:R-3 del: 01/01/2026:P:f R4:301---400:5:R-4 del: 02/03/2026:P:t"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'ZZ'")), QStringLiteral("0"));
    const QString nota = QStringLiteral("El rango 2 de la serie R de la sucursal 01 llegó con el número actual 120, menor que el 150 de la central");
    EXPECT_TRUE(texto.contains(nota)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("serie Q"))) << texto.toStdString();
    EXPECT_TRUE(Valor(QStringLiteral("SELECT OBSERVACIONES FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE = 'RANGOS'")).contains(nota));

    // A current number past the end the office gave the range is refused, naming the file and line.
    const QString antes = bd->Huella();
    EXPECT_FALSE(Consolida(Rango("R", 2, 101, "250", 300, 5, "R-2 del: 01/01/2026", "A"),
                           QStringLiteral("RANGOS-2"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("caja-norte_TM_FA_SERIE_CORRELATIVO.Kvl, línea desconocida: el rango 2 de la serie R de "
                                              "la sucursal 01 llegó con el número actual 250, fuera de los números 101 a 200 que tiene "
                                              "en la central")))
        << error.toStdString();
    EXPECT_EQ(bd->Huella(), antes);
}

// New ranges of a store go in by the rules of the range forms, each judged against the centre's
// ranges and the new ones before it: one overlapping a range of the centre or an earlier new one,
// and one whose authorisation is another's, are left out with a note naming the file and the column;
// the good one and the rest of the batch go in. A batch naming a start of day the centre has no
// record of takes no correction of the store's, and says so.
TEST_F(FinDia, LosRangosNuevosDeLaTiendaSiguenLasReglasDeLosFormularios)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '01', 'RN', 'Nuevos de la caja', 'A', 'S');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJA6', 'A', 'RN', 'CAJA-SEIS', 'Rangos nuevos');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES "
        "('01', '01', 'RN', 1, 1, 100, Null, 5, 'RN-1 del: 01/01/2026', 'P')"));
    const QString filas = Rango("RN", 1, 1, "Null", 100, 9, "RN-1 del: 01/01/2026", "P") +
                          Rango("RN", 2, 50, "Null", 150, 5, "RN-2 del: 01/02/2026", "P") +
                          Rango("RN", 3, 200, "Null", 300, 5, "RN-3 del: 01/02/2026", "P") +
                          Rango("RN", 4, 250, "Null", 350, 5, "RN-4 del: 01/02/2026", "P") +
                          Rango("RN", 5, 400, "Null", 500, 5, "RN-1 del: 02/02/2026", "P") +
                          Rango("RN", 6, 600, "Null", 700, 5, "RN-3 del: 03/02/2026", "P");
    QString texto, error;
    ASSERT_TRUE(Consolida_Con(QStringLiteral("'caja-seis', 'NUEVOS', '01', '01', 'INICIO-DESCONOCIDO'"), filas, &texto, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(Rangos_Central("'RN'")), QStringLiteral("RN1:1---100:5:RN-1 del: 01/01/2026:P:f RN3:200---300:5:RN-3 del: 01/02/2026:P:t"));
    const QString archivo = QStringLiteral("caja-seis_TM_FA_SERIE_CORRELATIVO.Kvl, línea desconocida, columna %1: El rango nuevo %2 "
                                           "de la serie RN de la sucursal 01 llegó con ");
    const QString notas[] = {
        archivo.arg(QStringLiteral("NUMERO_INI")).arg(2) + QStringLiteral("los números 50 a 150, que se traslapan con el rango 1 de la "
                                                                          "serie (1 a 100): no se agrega."),
        archivo.arg(QStringLiteral("NUMERO_INI")).arg(4) + QStringLiteral("los números 250 a 350, que se traslapan con el rango 3 de la "
                                                                          "serie (200 a 300): no se agrega."),
        archivo.arg(QStringLiteral("NUMERO_AUTORIZACION")).arg(5) + QStringLiteral("la autorización \"RN-1 del: 02/02/2026\", que ya es "
                                                                                   "del rango 1 de la serie RN de la sucursal 01: no se agrega."),
        archivo.arg(QStringLiteral("NUMERO_AUTORIZACION")).arg(6) + QStringLiteral("la autorización \"RN-3 del: 03/02/2026\", que ya es "
                                                                                   "del rango 3 de la serie RN de la sucursal 01: no se agrega."),
        QStringLiteral("El lote dice que la tienda trabajó con el inicio de día INICIO-DESCONOCIDO, que la central no tiene registrado"),
    };
    for (const QString& nota : notas) EXPECT_TRUE(texto.contains(nota)) << nota.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));

    // The office sets RN-3's warning to 9 and the next start of day sends it; the store sets it back
    // to the 5 it added RN-3 with: a correction against that start of day, which the centre takes.
    bd->Ejecuta(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 9 WHERE CODIGO_SERIE = 'RN' AND SECUENCIA = 3"));
    {
        Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
        ASSERT_TRUE(s.Ejecuta(QStringLiteral(
                                  "SELECT SY_Inicio_Dia_Lote_Enviado('01', '01', 'INICIO-RN', LOCALTIMESTAMP(0), "
                                  "'[{\"empresa\": \"01\", \"sucursal\": \"01\", \"serie\": \"RN\", \"tipo\": \"A\"}]', "
                                  "(SELECT jsonb_agg(jsonb_build_object('empresa', '01', 'sucursal', '01', 'serie', rtrim(CODIGO_SERIE), "
                                  "'secuencia', SECUENCIA::text, 'numero_ini', NUMERO_INI::text, 'numero_fin', NUMERO_FIN::text, "
                                  "'aviso', AVISO_CANT_FALTA::text, 'autorizacion', NUMERO_AUTORIZACION)) FROM GN_SERIE_CORRELATIVO "
                                  "WHERE CODIGO_SERIE = 'RN'))"),
                              &error))
            << error.toStdString();
    }
    ASSERT_TRUE(Consolida_Con(QStringLiteral("'caja-seis', 'NUEVOS-2', '01', '01', 'INICIO-RN'"),
                              Rango("RN", 3, 200, "Null", 300, 5, "RN-3 del: 01/02/2026", "P"), &texto, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT AVISO_CANT_FALTA FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'RN' AND SECUENCIA = 3")),
              QStringLiteral("5"));
}

// A store keeps the ranges of the series its till numbers: the warning, the authorisation and, while
// no till has used a range, its first and last numbers are its to correct. The centre takes a
// correction where the store's value differs from what its start of day sent, and keeps the
// office's change of the day otherwise; both, made to different columns of one range, stand. What
// the store may not change (the limits of a range in use, a range of the office's series) stays the
// centre's, and so do an authorisation granted to another range and limits that would overlap.
TEST_F(FinDia, LasCorreccionesDeLaTiendaEnSusRangosLleganSinPisarLasDeLaOficina)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '01', 'RT', 'De la caja', 'A', 'S'), ('01', '01', 'RO', 'De la oficina', 'A', 'S');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJA7', 'A', 'RT', 'CAJA-SIETE', 'Rangos de la caja');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES "
        "('01', '01', 'RT', 1, 1, 100, 10, 100, 'RT-1 del: 01/01/2026', 'A'), "
        "('01', '01', 'RT', 2, 101, 200, Null, 5, 'RT-2 del: 01/01/2026', 'P'), "
        "('01', '01', 'RT', 3, 201, 300, Null, 5, 'RT-3 del: 01/01/2026', 'P'), "
        "('01', '01', 'RO', 1, 1, 50, 7, 3, 'RO-1 del: 01/01/2026', 'A')"));
    // The morning's start of day sends the branch's ranges as they are, and records them.
    const auto envia = [] {
        Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
        QString error;
        EXPECT_TRUE(s.Ejecuta(QStringLiteral(
                                  "SELECT SY_Inicio_Dia_Rangos_Enviados('01', '01', (SELECT jsonb_agg(jsonb_build_object("
                                  "'empresa', rtrim(CODIGO_EMPRESA), 'sucursal', rtrim(CODIGO_SUCURSAL), 'serie', rtrim(CODIGO_SERIE), "
                                  "'secuencia', SECUENCIA::text, 'numero_ini', NUMERO_INI::text, 'numero_fin', NUMERO_FIN::text, "
                                  "'aviso', AVISO_CANT_FALTA::text, 'autorizacion', NUMERO_AUTORIZACION)) FROM GN_SERIE_CORRELATIVO "
                                  "WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'))"),
                              &error))
            << error.toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(envia());
    // During the day the office gives RT-1 a new authorisation and RT-3 a shorter end.
    bd->Ejecuta(QStringLiteral(
        "UPDATE GN_SERIE_CORRELATIVO SET NUMERO_AUTORIZACION = 'RT-1B del: 02/01/2026' WHERE CODIGO_SERIE = 'RT' AND SECUENCIA = 1;"
        "UPDATE GN_SERIE_CORRELATIVO SET NUMERO_FIN = 280 WHERE CODIGO_SERIE = 'RT' AND SECUENCIA = 3"));
    // RT-1: the store raised its warning to 500 and sold up to 12, and would widen it, in use; RT-2,
    // unused: new limits and a new authorisation; RT-3: the authorisation of RO-1, which is the
    // office's; RO-1, of the office's series: a warning of 99.
    const QStringList correcciones{Rango("RT", 1, 1, "12", 150, 500, "RT-1 del: 01/01/2026", "A"),
                                   Rango("RT", 2, 101, "Null", 180, 5, "RT-2N del: 03/01/2026", "P"),
                                   Rango("RT", 3, 201, "Null", 300, 5, "RO-1 del: 04/01/2026", "P"),
                                   Rango("RO", 1, 1, "7", 50, 99, "RO-1 del: 01/01/2026", "A")};
    QString texto, error;
    ASSERT_TRUE(Consolida(correcciones.join(QString()), QStringLiteral("CORRECCIONES"), &texto, &error)) << error.toStdString();
    EXPECT_EQ(Valor(Rangos_Central("'RO', 'RT'")), QStringLiteral("RO1:1-7-50:3:RO-1 del: 01/01/2026:A:f RT1:1-12-100:500:RT-1B del: 02/01/2026:A:f "
                                            "RT2:101---180:5:RT-2N del: 03/01/2026:P:f RT3:201---280:5:RT-3 del: 01/01/2026:P:f"));
    EXPECT_TRUE(texto.contains(QStringLiteral("El rango 3 de la serie RT de la sucursal 01 llegó con la autorización \"RO-1 del: "
                                              "04/01/2026\", que no cabe en la central o es de otro rango: se conserva la de la central.")))
        << texto.toStdString();

    // Next morning the store is sent the centre's ranges; limits that would overlap RT-3 stay the
    // centre's, the warning corrected with them is taken, and the run log says why.
    ASSERT_NO_FATAL_FAILURE(envia());
    ASSERT_TRUE(Consolida(Rango("RT", 2, 101, "Null", 250, 8, "RT-2N del: 03/01/2026", "P"),
                          QStringLiteral("TRASLAPE"), &texto, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s-%s %s', NUMERO_INI, NUMERO_FIN, AVISO_CANT_FALTA) FROM GN_SERIE_CORRELATIVO "
                                   "WHERE CODIGO_SERIE = 'RT' AND SECUENCIA = 2")),
              QStringLiteral("101-180 8"));
    EXPECT_TRUE(texto.contains(QStringLiteral("El rango 2 de la serie RT de la sucursal 01 llegó con los números 101 a 250, que se "
                                              "traslapan con otro rango de la serie en la central: se conservan los números de la central.")))
        << texto.toStdString();
}

TEST_F(FinDia, LasFacturasLleganConLineasPagosYSubcodigosYSusProductosSalenDelInventario)
{
    const double cam001 = Existencia("CAM001");
    const double cam003 = Existencia("CAM003");
    QString texto, error;
    ASSERT_TRUE(Consolida(
        Encabezado(121, 621, QStringLiteral("NIT_CLIENTE => '4455667-1'; NOMBRE_FACTURA => 'María, López'; "
                                            "DIRECCION_FACTURA => 'Zona 10'; MONTO_EFECTIVO => 100; CODIGO_NIVEL_PRECIO => '   '")) +
            Linea(121, "CAM001", "UNI", 1, 2, 2, 100) + Linea(121, "CAM003", "CAJA", 2, 1, 12, 1000) +
            "INSERT INTO TM_FA_FACTURA_DET_SUBCODIGO VALUES ('01', '01', 121, 'CAM001', 'UNI', 'S-001', 1), "
            "('01', '01', 121, 'CAM001', 'UNI', 'S-002', 1);"
            "INSERT INTO TM_FA_FACTURA_OBS VALUES ('01', '01', 121, '<p>Entregar, \"mañana\"</p>');"
            "INSERT INTO TM_FA_FACTURA_DESCUENTO VALUES ('01', '01', 121, 'TARJETA-77');"
            "INSERT INTO TM_FA_FACTURA_CHEQUE VALUES ('01', '01', 121, 'BI', 'A', 5501, '2026-03-02 00:00:00', 500);"
            "INSERT INTO TM_FA_FACTURA_TC VALUES ('01', '01', 121, '4111 1111 1111 1111', '', '     ', 98765, 300), "
            "('01', '01', 121, '5500000000000004', '09/28', 'MC', Null, 200);"
            "INSERT INTO TM_FA_FACTURA_OTROS VALUES ('01', '01', 121, 'TRANS', 1, 'T-1', 'BI', '2026-03-02', '', 244);"
            "INSERT INTO TM_FA_FACTURA_RESERVA VALUES ('01', '01', 121, 'PRI', 'A-01', 'CAM001', 'UNI', 2, 2);" +
            // Annulled at the store: copied, not posted.
            Encabezado(122, 622, QStringLiteral("ESTADO_FACTURA => 'X'; VALOR_MOTIVO => 'ERR'; USUARIO_CANCELO => 'cajero'; "
                                                "FECHA_CANCELO => '2026-03-02 11:00:00'")) +
            Linea(122, "CAM001", "UNI", 1, 5, 5, 100),
        QStringLiteral("FACTURAS"), &texto, &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("2 facturas (1 descargadas del inventario)"))) << texto.toStdString();

    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT string_agg(format('%s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s', NUMERO_FACTURA, ESTADO_FACTURA, "
                  "EXISTENCIA_AFECTADA, ORIGEN_FACTURA, CORR_RESERVA, FECHA_CONTABILIDAD, CODIGO_CLIENTE, rtrim(CODIGO_CONDICION), "
                  "coalesce(CODIGO_NIVEL_PRECIO, '-'), MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, "
                  "rtrim(PV_CODIGO_PUNTO_VENTA), coalesce(rtrim(VALOR_MOTIVO), '-')), ' | ' ORDER BY NUMERO_FACTURA) "
                  "FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA IN (621, 622)")),
              QStringLiteral("621 F S V 1 2026-03-02 2 CONT - 1344.00 100.00 500.00 500.00 244.00 CAJA1 - | "
                             "622 X N V 1 2026-03-02 2 CONT - 560.00 0.00 0.00 0.00 0.00 CAJA1 ERR"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s %s %s %s %s', CODIGO_PRODUCTO, rtrim(CODIGO_UM), CANTIDAD_ST, "
                                   "DEVUELTO_ST, COSTO_ST > 0, VALOR_TOTAL), ' | ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET "
                                   "WHERE NUMERO_FACTURA = 621")),
              QStringLiteral("CAM001 UNI 2.00000 0.00000 t 224.00 | CAM003 CAJA 12.00000 0.00000 t 1120.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s=%s', rtrim(SUBCODIGO_PRODUCTO), CANTIDAD_UM::float8), ' ' "
                                   "ORDER BY SUBCODIGO_PRODUCTO) FROM FA_FACTURA_DET_SUBCODIGO WHERE NUMERO_FACTURA = 621")),
              QStringLiteral("S-001=1 S-002=1"));
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT format('%s | %s | %s | %s', (SELECT OBSERVACION_FACTURA FROM FA_FACTURA_OBS WHERE NUMERO_FACTURA = 621), "
                  "(SELECT CODIGO_DESCUENTO FROM FA_FACTURA_DESCUENTO WHERE NUMERO_FACTURA = 621), "
                  "(SELECT format('%s/%s/%s', NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA) FROM FA_FACTURA_NIT WHERE NUMERO_FACTURA = 621), "
                  "(SELECT format('%s %s %s %s %s', rtrim(CODIGO_BANCO), SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE) "
                  "FROM FA_FACTURA_CHEQUE WHERE NUMERO_FACTURA = 621))")),
              QStringLiteral("<p>Entregar, \"mañana\"</p> | TARJETA-77 | 4455667-1/María, López/Zona 10 | BI A 5501 2026-03-02 500.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s %s %s %s', NUMERO_TC, coalesce(VENCIMIENTO_TC, '-'), "
                                   "coalesce(rtrim(CODIGO_EMISOR), '-'), coalesce(NUMERO_AUTORIZACION::text, '-'), MONTO_TC), ' | ' "
                                   "ORDER BY MONTO_TC) FROM FA_FACTURA_TC WHERE NUMERO_FACTURA = 621")),
              QStringLiteral("550000******0004 09/28 MC - 200.00 | 411111******1111 - - 98765 300.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s %s %s %s', rtrim(CODIGO_TIPO_PAGO), SECUENCIA_OTRO, LLAVE1, LLAVE2, "
                                   "coalesce(LLAVE4, '-'), MONTO_OTRO) FROM FA_FACTURA_OTROS WHERE NUMERO_FACTURA = 621")),
              QStringLiteral("TRANS 1 T-1 BI - 244.00"));

    // The posted invoice's goods left the stock once, through one movement listed under FA; the
    // annulled one's did not.
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), cam001 - 2);
    EXPECT_DOUBLE_EQ(Existencia("CAM003"), cam003 - 12);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(REFERENCIA3, ' ') FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'FA' "
                                   "AND REFERENCIA3 IN ('621', '622')")),
              QStringLiteral("621"));
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
}

TEST_F(FinDia, LosCuadresYDepositosLleganComoLaTiendaLosHizo)
{
    QString error;
    ASSERT_TRUE(Consolida(
        "INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 18:30:00', 7, 1500, 200, 300, 50, "
        "1490, 200, 300, 50, 15, '', 5, 'cajero', 120), ('01', '01', 'CAJA1', 'USD', '2026-03-02 18:30:00', 7, 10, 0, 0, 0, 10, "
        "0, 0, 0, 0, 'Sin novedad, todo bien', 0, 'cajero', 0);"
        "INSERT INTO TM_FA_PUNTO_VENTA_DEPOSITO VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 18:30:00', 7, 'BI', '001', "
        "'B-7, 2', 1490, 150, 50, 1690);",
        QStringLiteral("CUADRES"), nullptr, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s %s %s %s %s %s %s', rtrim(CODIGO_MONEDA), FECHA_LIQUIDACION, "
                                   "EFECTIVO_REPORTADO, EFECTIVO_FISICO, GASTOS_ESPECIALES_FISICO, coalesce(OBSERVACION, '-'), "
                                   "DESCUADRE, MONTO_RECIBO_DIA), ' | ' ORDER BY CODIGO_MONEDA) FROM GN_PUNTO_VENTA_CUADRE "
                                   "WHERE CORRELATIVO_CUADRE = 7")),
              QStringLiteral("GTQ 2026-03-02 18:30:00 1500.00 1490.00 15.00 - 5.00 120.00 | "
                             "USD 2026-03-02 18:30:00 10.00 10.00 0.00 Sin novedad, todo bien 0.00 0.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s %s %s %s %s', rtrim(CODIGO_BANCO), rtrim(CODIGO_CUENTA), NUMERO_BOLETA, "
                                   "MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS, TOTAL_DEPOSITO) "
                                   "FROM GN_PUNTO_VENTA_DEPOSITO WHERE CORRELATIVO_CUADRE = 7")),
              QStringLiteral("BI 001 B-7, 2 1490.00 150.00 50.00 1690.00"));
}

TEST_F(FinDia, UnLoteEnviadoDosVecesSeConsolidaUnaSolaVez)
{
    const QString lote = Cliente("DOBLE-1", 0, "Cliente doble", "", "") +
                         Encabezado(131, 631, QStringLiteral("NIT_CLIENTE => 'DOBLE-1'; CODIGO_CLIENTE => 0")) +
                         Linea(131, "CAM001", "UNI", 1, 3, 3, 100) +
                         "INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 19:00:00', 8, 336, "
                         "0, 0, 0, 336, 0, 0, 0, 0, '', 0, 'cajero', 0);"
                         "INSERT INTO TM_FA_PUNTO_VENTA_DEPOSITO VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 19:00:00', 8, 'BI', "
                         "'001', 'B-8', 336, 0, 0, 336);";
    const double antes = Existencia("CAM001");
    QString texto, error;
    ASSERT_TRUE(Consolida(lote, QStringLiteral("DOBLE"), &texto, &error)) << error.toStdString();
    const auto cuenta = [] {
        return Valor(QStringLiteral(
            "SELECT format('%s %s %s %s %s', (SELECT count(*) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 631), "
            "(SELECT count(*) FROM FA_FACTURA_DET WHERE NUMERO_FACTURA = 631), (SELECT count(*) FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = 'DOBLE-1'), "
            "(SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE WHERE CORRELATIVO_CUADRE = 8), "
            "(SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'FA' AND REFERENCIA3 = '631'))"));
    };
    EXPECT_EQ(cuenta(), QStringLiteral("1 1 1 1 1"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 3);
    const QString huella = bd->Huella();

    // The same batch id again: skipped whole, nothing written but the staging tables emptied.
    ASSERT_TRUE(Consolida(lote, QStringLiteral("DOBLE"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("El lote DOBLE de la máquina CAJA-NORTE ya fue consolidado el "))) << texto.toStdString();
    EXPECT_EQ(bd->Huella(), huella);

    // The same rows under another id (the store sent them again, or a copy of its database did),
    // after the office corrected the client's name: what the centre holds is recognised and
    // named in the run log, nothing is doubled, no stock moves again and the office's name stays.
    bd->Ejecuta(QStringLiteral("UPDATE GN_CLIENTE SET NOMBRE_CLIENTE = 'Cliente corregido' WHERE CODIGO_CLIENTE = "
                               "(SELECT CODIGO_CLIENTE FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = 'DOBLE-1')"));
    ASSERT_TRUE(Consolida(lote, QStringLiteral("DOBLE-OTRA-VEZ"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("0 facturas (0 descargadas del inventario), 0 clientes nuevos, 0 cuadres y 0 depósitos")))
        << texto.toStdString();
    for (const char* nota : {"Facturas que la central ya tenía, no se toman de nuevo: A-631",
                             "Clientes que la tienda ya había enviado así, no se toman de nuevo (caja-norte_TM_FA_CLIENTE.Kvl): "
                             "DOBLE-1 (línea desconocida)",
                             "Cuadres que la central ya tenía, no se toman de nuevo: CAJA1 8 en GTQ",
                             "Depósitos de cuadres que la central ya tenía, no se toman de nuevo: CAJA1 8 en GTQ"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(nota))) << nota << "\n" << texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_CLIENTE FROM GN_CLIENTE WHERE CODIGO_CLIENTE = "
                                   "(SELECT CODIGO_CLIENTE FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE = 'DOBLE-1')")),
              QStringLiteral("Cliente corregido"));
    EXPECT_EQ(cuenta(), QStringLiteral("1 1 1 1 1"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 3);
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
}

// A till invoice the centre holds posted and the store annulled afterwards comes again, annulled, in
// a later batch: the centre's copy is annulled with the store's reason, remark, user and moment,
// its goods come back once through the entry for annulments, and neither the same rows under
// another id nor the batch sent again annul anything twice. An annulled invoice the centre never
// had arrives annulled, without moving stock.
TEST_F(FinDia, UnaFacturaQueLaTiendaAnuloDespuesDeEnviarlaSeAnulaEnLaCentralUnaSolaVez)
{
    const QString venta = Encabezado(211, 711) + Linea(211, "CAM001", "UNI", 1, 2, 2, 100);
    const double antes = Existencia("CAM001");
    QString texto, error;
    ASSERT_TRUE(Consolida(venta, QStringLiteral("ANULA-1"), &texto, &error)) << error.toStdString();
    ASSERT_DOUBLE_EQ(Existencia("CAM001"), antes - 2);

    const QString anulada =
        Encabezado(211, 711, QStringLiteral("ESTADO_FACTURA => 'X'; VALOR_MOTIVO => 'ERR'; OBS_CANCELACION => 'Precio equivocado'; "
                                            "USUARIO_CANCELO => 'cajero'; FECHA_CANCELO => '2026-03-03 09:30:00'")) +
        Linea(211, "CAM001", "UNI", 1, 2, 2, 100) + Encabezado(212, 712, Anulacion()) +
        Linea(212, "CAM001", "UNI", 1, 5, 5, 100);
    ASSERT_TRUE(Consolida(anulada, QStringLiteral("ANULA-2"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Facturas que la tienda anuló, anuladas también en la central: 1"))) << texto.toStdString();
    const QString copias = QStringLiteral(
        "SELECT string_agg(concat_ws(' ', NUMERO_FACTURA, ESTADO_FACTURA, EXISTENCIA_AFECTADA, coalesce(rtrim(VALOR_MOTIVO), '-'), "
        "coalesce(OBS_CANCELACION, '-'), coalesce(USUARIO_CANCELO, '-'), coalesce(FECHA_CANCELO::text, '-')), ' | ' "
        "ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA IN (711, 712)");
    EXPECT_EQ(Valor(copias), QStringLiteral("711 X R ERR Precio equivocado cajero 2026-03-03 09:30:00 | 712 X N ERR - cajero 2026-03-03 09:30:00"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes);
    // One entry of the annulments' type, of what the invoice's exit took.
    const auto entradas = [] {
        return Valor(QStringLiteral(
            "SELECT format('%s %s', count(DISTINCT r.NUMERO_MOVIMIENTO), sum(d.ENTRADA_ST)) FROM IN_MOVIMIENTO_REFERENCIA r "
            "JOIN FA_PARAMETRO p ON p.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND p.TMOV_ENT_ANUL_FACT = r.CODIGO_TIPO_MOVIMIENTO "
            "JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND d.CODIGO_BODEGA = r.CODIGO_BODEGA "
            "AND d.CODIGO_TIPO_MOVIMIENTO = r.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = r.NUMERO_MOVIMIENTO "
            "WHERE r.TIPO_REFERENCIA = 'FA' AND r.REFERENCIA2 = 'A' AND r.REFERENCIA3 = '711'"));
    };
    EXPECT_EQ(entradas(), QStringLiteral("1 2.00000"));
    const QString anulacion = Valor(copias);

    // The same rows under another id: recognised, nothing annulled again.
    ASSERT_TRUE(Consolida(anulada, QStringLiteral("ANULA-3"), &texto, &error)) << error.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("anuladas también en la central"))) << texto.toStdString();
    EXPECT_EQ(Valor(copias), anulacion);
    EXPECT_EQ(entradas(), QStringLiteral("1 2.00000"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes);
    // The batch sent again: skipped whole.
    const QString huella = bd->Huella();
    ASSERT_TRUE(Consolida(anulada, QStringLiteral("ANULA-2"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ya fue consolidado"))) << texto.toStdString();
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes);

    // Annulled with other lines than the copy's is another invoice under its number.
    EXPECT_FALSE(Consolida(Encabezado(213, 711, Anulacion()) + Linea(213, "CAM001", "UNI", 1, 3, 3, 100),
                           QStringLiteral("ANULA-4"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La factura 711 de la serie A de la sucursal 01 ya existe en la central con otro contenido")))
        << error.toStdString();
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));

    // The sale as it was before its annulment, under a new id (a store database restored from a copy
    // sends it again): taken already, named, and the rest of the batch goes on.
    ASSERT_TRUE(Consolida(venta + Encabezado(214, 714) + Linea(214, "CAM001", "UNI", 1, 1, 1, 100), QStringLiteral("ANULA-5"), &texto,
                          &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Facturas que la central ya tiene anuladas, enviadas de nuevo sin anular: no se toman de "
                                              "nuevo: A-711")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(" consolidado: 1 facturas"))) << texto.toStdString();
    EXPECT_EQ(Valor(copias), anulacion);
    EXPECT_EQ(entradas(), QStringLiteral("1 2.00000"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 1);
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
}

// A till invoice the office has a return on, annulled at its store (which cannot see the office's
// returns): the batch that brings the annulment consolidates everything else, the centre keeps the
// invoice posted with its return, the run log names invoice and return, and the store's start of
// day is told to post its copy again (by the annulment's moment). The same rows under another id
// add nothing. Once the office annuls its return, a later annulment of the store annuls the copy,
// and the start of day no longer names the invoice.
TEST_F(FinDia, UnaAnulacionDeLaTiendaDeUnaFacturaConDevolucionNoDetieneElLote)
{
    QString texto, error;
    // Dated today: the start of day names the invoices of the last 90 days; annulled later that day.
    const QString hoy = Valor(QStringLiteral("SELECT current_date::text"));
    ASSERT_TRUE(Consolida(Encabezado(281, 781, QStringLiteral("FECHA_FACTURA => current_date::timestamp")) + Linea(281, "CAM001", "UNI", 1, 2, 2, 100), QStringLiteral("REPONE-1"), &texto, &error))
        << error.toStdString();
    const double antes = Existencia("CAM001");
    // The office's return on it, still to be authorised.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, ESTADO_DEVOLUCION, "
        "COSTO_A_DEVOLVER, FACTURA_SUCURSAL, FACTURA_SERIE, FACTURA_NUMERO, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA) "
        "SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, 9001, DATE '2026-03-03', 'P', 'A', CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, "
        "CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = 781"));
    const auto anulada = [](const QString& momento) -> QString {
        return Encabezado(281, 781, QStringLiteral("FECHA_FACTURA => current_date::timestamp; ESTADO_FACTURA => 'X'; VALOR_MOTIVO => 'ERR'; OBS_CANCELACION => 'Talla'; "
                                                   "USUARIO_CANCELO => 'cajero'; FECHA_CANCELO => '%1'").arg(momento)) +
               Linea(281, "CAM001", "UNI", 1, 2, 2, 100);
    };
    const QString lote = anulada(hoy + QStringLiteral(" 00:00:01")) + Encabezado(282, 782) + Linea(282, "CAM001", "UNI", 1, 1, 1, 100);
    const QString estado = QStringLiteral("SELECT string_agg(concat_ws(' ', NUMERO_FACTURA, ESTADO_FACTURA, coalesce(USUARIO_CANCELO, '-')), "
                                          "' | ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' "
                                          "AND NUMERO_FACTURA IN (781, 782)");
    const QString reposiciones = QStringLiteral("SELECT string_agg(r, ' / ') FROM SY_Inicio_Dia_Reposiciones('01', '01') r");
    ASSERT_TRUE(Consolida(lote, QStringLiteral("REPONE-2"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Lote REPONE-2 de la máquina CAJA-NORTE consolidado: 1 facturas"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("La factura 781 de la serie A de la sucursal 01, anulada en la tienda, tiene en la central "
                                              "la devolución 9001 de la sucursal 01: la central la conserva facturada con su devolución")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("anuladas también en la central"))) << texto.toStdString();
    EXPECT_EQ(Valor(estado), QStringLiteral("781 F - | 782 F -"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 1);
    EXPECT_EQ(Valor(reposiciones), QStringLiteral("01|01|A|781|%1 00:00:01").arg(hoy));
    // The till is told too: the invoice is of the last 90 days.
    const QString devueltas = QStringLiteral("SELECT count(*) FROM SY_Inicio_Dia_Devueltas('01', '01') d WHERE d = '01|01|A|781'");
    EXPECT_EQ(Valor(devueltas), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACIONES ~ 'devolución 9001' FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE = 'REPONE-2'")),
              QStringLiteral("t"));

    // The same rows under another id: nothing doubled, the invoice named once.
    ASSERT_TRUE(Consolida(lote, QStringLiteral("REPONE-3"), &texto, &error)) << error.toStdString();
    EXPECT_EQ(Valor(estado), QStringLiteral("781 F - | 782 F -"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 1);
    EXPECT_EQ(Valor(reposiciones), QStringLiteral("01|01|A|781|%1 00:00:01").arg(hoy));

    // The office annuls its return; the store annuls the invoice again, later: the copy is annulled.
    bd->Ejecuta(QStringLiteral("UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X' WHERE NUMERO_DEVOLUCION = 9001"));
    ASSERT_TRUE(Consolida(anulada(hoy + QStringLiteral(" 00:00:02")), QStringLiteral("REPONE-4"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Facturas que la tienda anuló, anuladas también en la central: 1"))) << texto.toStdString();
    EXPECT_EQ(Valor(estado), QStringLiteral("781 X cajero | 782 F -"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes + 1);
    EXPECT_EQ(Valor(reposiciones), QString());
    EXPECT_EQ(Valor(devueltas), QStringLiteral("0"));
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
}

// A login's open transaction that holds a store's invoice at the centre (a locking read of his
// own) does not hold up the batch that annuls it for longer than the consolidation's bound: the
// batch fails naming him and leaves nothing; once he lets go, it goes through.
TEST_F(FinDia, UnLoteNoEsperaAQuienBloqueaUnaDeSusFacturas)
{
    const QString venta = Encabezado(221, 721) + Linea(221, "CAM001", "UNI", 1, 1, 1, 100);
    QString texto, error;
    ASSERT_TRUE(Consolida(venta, QStringLiteral("BLOQUEO-1"), &texto, &error)) << error.toStdString();
    const QString anulada = Encabezado(221, 721, Anulacion()) + Linea(221, "CAM001", "UNI", 1, 1, 1, 100);
    const QString operador = Crea_Operador(*bd, QStringLiteral("bloquea_lote"));
    Sesion otro(bd->Nombre(), operador, bd->Clave());
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("BEGIN")));
    ASSERT_EQ(otro.Valor(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM fa_factura_enc WHERE codigo_serie = 'A' "
                                        "AND numero_factura = 721 FOR UPDATE) x")),
              QStringLiteral("1"));
    const QString huella = bd->Huella();
    EXPECT_FALSE(Consolida(anulada, QStringLiteral("BLOQUEO-2"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("El lote BLOQUEO-2 de la máquina CAJA-NORTE no se consolidó: el usuario %1 tiene bloqueado")
                                   .arg(operador)))
        << error.toStdString();
    EXPECT_EQ(bd->Huella(), huella);
    ASSERT_TRUE(otro.Ejecuta(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(Consolida(anulada, QStringLiteral("BLOQUEO-2"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Facturas que la tienda anuló, anuladas también en la central: 1"))) << texto.toStdString();
}

// The short wait for a login's lock is the consolidation's own: the caller's transaction keeps
// its setting for whatever it does after the batch.
TEST_F(FinDia, ElLoteDevuelveLaEsperaDeBloqueosDeQuienLoLlama)
{
    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    QString error;
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("BEGIN; SET LOCAL lock_timeout = '7min'; SELECT FA_Inicializa_Temporales();") +
                              Cliente("7654321-0", 0, "La Esperanza Norte", "Zona 11", "2334-0000") + Encabezado(231, 731) +
                              Linea(231, "CAM001", "UNI", 1, 1, 1, 100) +
                              QStringLiteral("SELECT FA_Consolida_Lote('caja-norte', 'ESPERA-1');"),
                          &error))
        << error.toStdString();
    EXPECT_EQ(s.Valor(QStringLiteral("SELECT current_setting('lock_timeout')")), QStringLiteral("7min"));
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("ROLLBACK")));
}

TEST_F(FinDia, UnaFacturaOUnCuadreQueLaCentralNoPuedeTomarHacenFallarElLote)
{
    ASSERT_TRUE(Consolida(Encabezado(141, 641) + Linea(141, "CAM001", "UNI", 1, 1, 1, 100) +
                              "INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 20:00:00', 9, "
                              "112, 0, 0, 0, 112, 0, 0, 0, 0, '', 0, 'cajero', 0);",
                          QStringLiteral("PRIMERO")));
    const QString antes = bd->Huella();
    struct Caso {
        QString filas;
        QString mensaje;
    };
    const Caso casos[] = {
        // Another invoice under a number the centre holds (a new one of the batch goes with it).
        {Encabezado(142, 642) + Linea(142, "CAM001", "UNI", 1, 1, 1, 100) + Encabezado(143, 641) +
             Linea(143, "CAM001", "UNI", 1, 2, 2, 100),
         QStringLiteral("La factura 641 de la serie A de la sucursal 01 ya existe en la central con otro contenido")},
        // The number of the centre's own invoice, in the office's series.
        {Encabezado(144, 1, QStringLiteral("CODIGO_SERIE => 'OC'")) + Linea(144, "CAM001", "UNI", 1, 1, 1, 100),
         QStringLiteral("caja-norte_TM_FA_FACTURA_ENC.Kvl, línea desconocida: la factura 1 de la serie OC de la sucursal 01 es de una "
                        "serie que numera la oficina central")},
        // What the centre does not have in the store's branch (rows staged by a statement have no line).
        {Encabezado(145, 645, QStringLiteral("CODIGO_SERIE => 'Z'")) + Linea(145, "CAM001", "UNI", 1, 1, 1, 100),
         QStringLiteral("caja-norte_TM_FA_FACTURA_ENC.Kvl, línea desconocida: la factura 645 de la serie Z es de una serie que la "
                        "sucursal 01 de la empresa 01 no tiene en la central")},
        {QStringLiteral("INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', 'CAJA9', 'GTQ', '2026-03-02 20:00:00', 1, 0, 0, "
                        "0, 0, 0, 0, 0, 0, 0, '', 0, 'cajero', 0);"),
         QStringLiteral("el cuadre 1 es del punto de venta CAJA9, que la sucursal 01 de la empresa 01 no tiene en la central")},
    };
    for (const Caso& c : casos) {
        QString error;
        EXPECT_FALSE(Consolida(c.filas, QStringLiteral("CONFLICTO"), nullptr, &error));
        EXPECT_TRUE(error.contains(c.mensaje)) << error.toStdString();
        EXPECT_EQ(bd->Huella(), antes) << c.mensaje.toStdString();
    }
}

// A staged returns row of branch 01 at its line: goods handed back in sale `secuencia`, or a voucher
// line when no staged sale has that entry sequence; of client 2 on 2026-03-02, into PRI/B-01.
QString Devuelta(int secuencia, const char* producto, int cantidad, int linea)
{
    return QStringLiteral("INSERT INTO TM_FA_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION, "
                          "CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, "
                          "CANTIDAD_UM, VALOR_MOTIVO, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, PORCENTAJE_APLICADO, LINEA_ARCHIVO) "
                          "VALUES ('01', '01', %1, '2026-03-02', 2, '%2', 'UNI', 'PRI', 'B-01', 'PUB', 'GTQ', %3, 'BUE', 1, 1, 1, "
                          "100, %4);")
        .arg(secuencia)
        .arg(QLatin1String(producto))
        .arg(cantidad)
        .arg(linea);
}

// The goods a store took back come once, whatever batch brings them: the same rows under another id
// (a store database restored from a copy sends them again) make no central return and move no
// stock, and the run log names them; a voucher line is known by what it holds and its place among
// the equal lines of its batch, so two equal lines are two returns and a third equal one that comes
// later is taken alone.
TEST_F(FinDia, LasDevolucionesDeLaTiendaSeTomanUnaVezCualquieraQueSeaElLote)
{
    const QString lote = Encabezado(291, 791) + Linea(291, "CAM001", "UNI", 1, 1, 1, 100) + Devuelta(291, "CAM002", 1, 1) +
                         Devuelta(3022026, "CAM004", 1, 2) + Devuelta(3022026, "CAM004", 1, 3) + Devuelta(3022026, "CAM005", 2, 4);
    const auto cifras = [] {
        return Valor(QStringLiteral("SELECT format('%s %s', count(DISTINCT p.NUMERO_DEVOLUCION), coalesce(sum(d.CANTIDAD_UM), 0)) "
                                    "FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_DET d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, "
                                    "NUMERO_DEVOLUCION) WHERE p.ID_LOTE LIKE 'DEVUELTA-%'"));
    };
    const auto existencias = [] {
        return QStringLiteral("%1 %2 %3").arg(Existencia("CAM002")).arg(Existencia("CAM004")).arg(Existencia("CAM005"));
    };
    QString texto, error;
    ASSERT_TRUE(Consolida(lote, QStringLiteral("DEVUELTA-1"), &texto, &error)) << error.toStdString();
    ASSERT_TRUE(texto.contains(QStringLiteral("Devoluciones de la tienda registradas en la central"))) << texto.toStdString();
    const QString tomadas = cifras(), stock = existencias();
    const double cam004 = Existencia("CAM004");
    EXPECT_EQ(tomadas.section(QLatin1Char(' '), 1), QStringLiteral("5.00000"));

    ASSERT_TRUE(Consolida(lote, QStringLiteral("DEVUELTA-2"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Devoluciones de ventas que la central ya tenía, tomadas con su factura: no se toman de "
                                              "nuevo: venta 291 (factura A-791)")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Líneas de vales de devolución que la central ya registró, no se registran de nuevo "
                                              "(caja-norte_TM_FA_FACTURA_DEVOLUCION.Kvl): línea 2: CAM004 1.00000 UNI del vale del "
                                              "2026-03-02 del cliente 2, línea 3: CAM004 1.00000 UNI del vale del 2026-03-02 del "
                                              "cliente 2, línea 4: CAM005 2.00000 UNI del vale del 2026-03-02 del cliente 2")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Devoluciones de la tienda registradas en la central"))) << texto.toStdString();
    EXPECT_EQ(cifras(), tomadas);
    EXPECT_EQ(existencias(), stock);
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));

    ASSERT_TRUE(Consolida(Devuelta(3032026, "CAM004", 1, 1) + Devuelta(3032026, "CAM004", 1, 2) + Devuelta(3032026, "CAM004", 1, 3),
                          QStringLiteral("DEVUELTA-3"), &texto, &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Devoluciones de la tienda registradas en la central: 1; filas rechazadas: 0")))
        << texto.toStdString();
    EXPECT_EQ(cifras().section(QLatin1Char(' '), 1), QStringLiteral("6.00000"));
    EXPECT_DOUBLE_EQ(Existencia("CAM004"), cam004 + 1);
}

// An annulment is the store's word on why, when and by whom: a reason the company does not have,
// none, a moment after the consolidation or before the invoice's date, none, or no user is not
// taken. The annulled invoice is set aside with its rows, named by its file, line and column; an
// annulment of a copy the centre holds posted leaves that copy posted, its goods out. The rest of
// the batch goes on, and the same invoice with believable fields is taken later.
TEST_F(FinDia, UnaAnulacionConDatosQueNoSePuedenCreerQuedaFueraNombrandoDonde)
{
    struct Caso {
        const char* cambios;
        const char* columna;
        const char* motivo;
    };
    const Caso casos[] = {
        {"VALOR_MOTIVO => 'ZZZ'", "VALOR_MOTIVO", "tiene el motivo de anulación ZZZ, que la empresa 01 no tiene"},
        {"VALOR_MOTIVO => ''", "VALOR_MOTIVO", "no tiene motivo de anulación"},
        {"FECHA_CANCELO => '2200-01-01 10:00:00'", "FECHA_CANCELO",
         "tiene la fecha de anulación 2200-01-01 10:00:00, posterior a su consolidación"},
        {"FECHA_CANCELO => '1999-12-31 10:00:00'", "FECHA_CANCELO",
         "tiene la fecha de anulación 1999-12-31 10:00:00, anterior a la de la factura (2026-03-02)"},
        {"FECHA_CANCELO => Null", "FECHA_CANCELO", "no tiene fecha de anulación"},
        {"USUARIO_CANCELO => ' '", "USUARIO_CANCELO", "no dice qué usuario la anuló"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        for (const bool posteada : {false, true}) {
            SCOPED_TRACE(std::string(c.cambios) + (posteada ? " posteada" : " nueva"));
            ++n;
            const int secuencia = 240 + 2 * n, numero = 740 + 2 * n;
            QString texto, error;
            if (posteada)
                ASSERT_TRUE(Consolida(Encabezado(secuencia, numero) + Linea(secuencia, "CAM001", "UNI", 1, 2, 2, 100),
                                      QStringLiteral("ANULADA-%1-A").arg(n), &texto, &error))
                    << error.toStdString();
            const double antes = Existencia("CAM001");
            const QString anulada = Encabezado(secuencia, numero, Anulacion(QStringLiteral("LINEA_ARCHIVO => 3; ") +
                                                                             QString::fromUtf8(c.cambios))) +
                                    Linea(secuencia, "CAM001", "UNI", 1, 2, 2, 100);
            const QString otra = Encabezado(secuencia + 1, numero + 1, QStringLiteral("LINEA_ARCHIVO => 4")) +
                                 Linea(secuencia + 1, "CAM001", "UNI", 1, 1, 1, 100);
            ASSERT_TRUE(Consolida(anulada + otra, QStringLiteral("ANULADA-%1-B").arg(n), &texto, &error)) << error.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("caja-norte_TM_FA_FACTURA_ENC.Kvl, línea 3, columna %1: la factura %2 de la serie A "
                                                      "de la sucursal 01, anulada en la tienda, %3: %4")
                                           .arg(QLatin1String(c.columna))
                                           .arg(numero)
                                           .arg(QString::fromUtf8(c.motivo),
                                                posteada ? QStringLiteral("la anulación no se toma y la factura sigue vigente en la central")
                                                         : QStringLiteral("la factura no se toma"))))
                << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("anuladas también en la central"))) << texto.toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ESTADO_FACTURA, ' ' ORDER BY NUMERO_FACTURA) "
                                           "FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA IN (%1, %2)")
                                .arg(numero)
                                .arg(numero + 1)),
                      posteada ? QStringLiteral("%1F %2F").arg(numero).arg(numero + 1) : QStringLiteral("%1F").arg(numero + 1));
            EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 1);
            EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
            // The store's annulment with believable fields is taken.
            ASSERT_TRUE(Consolida(Encabezado(secuencia, numero, Anulacion()) + Linea(secuencia, "CAM001", "UNI", 1, 2, 2, 100),
                                  QStringLiteral("ANULADA-%1-C").arg(n), &texto, &error))
                << error.toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_FACTURA || ' ' || rtrim(VALOR_MOTIVO) || ' ' || USUARIO_CANCELO FROM FA_FACTURA_ENC "
                                           "WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = %1")
                                .arg(numero)),
                      QStringLiteral("X ERR cajero"));
            EXPECT_DOUBLE_EQ(Existencia("CAM001"), posteada ? antes + 1 : antes - 1);
        }
    }
}

// A till's manual series has no ranges: its invoice comes with the number the cashier typed and is
// taken as it is; that number again with other content, or a number of an automatic series outside
// every range of it, still fails the batch and leaves nothing.
TEST_F(FinDia, LaSerieManualDeUnaCajaLlegaSinRangos)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '01', 'MN', 'Manual de caja', 'M', 'S');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJAM', 'A', 'MN', 'CAJA-OESTE', 'Caja manual')"));
    const double antes_existencia = Existencia("CAM001");
    QString texto, error;
    ASSERT_TRUE(Consolida(Encabezado(181, 5000, QStringLiteral("CODIGO_SERIE => 'MN'")) + Linea(181, "CAM001", "UNI", 1, 1, 1, 100),
                          QStringLiteral("MANUAL-1"), &texto, &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(" consolidado: 1 facturas"))) << texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws(' ', ESTADO_FACTURA, ORIGEN_FACTURA, EXISTENCIA_AFECTADA) FROM FA_FACTURA_ENC "
                                   "WHERE CODIGO_SERIE = 'MN' AND NUMERO_FACTURA = 5000")),
              QStringLiteral("F V S"));
    EXPECT_EQ(Existencia("CAM001"), antes_existencia - 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'MN'")), QStringLiteral("0"));

    const QString antes = bd->Huella();
    struct Caso {
        QString filas;
        QString mensaje;
    };
    const Caso casos[] = {
        {Encabezado(182, 5000, QStringLiteral("CODIGO_SERIE => 'MN'")) + Linea(182, "CAM001", "UNI", 1, 2, 2, 100),
         QStringLiteral("La factura 5000 de la serie MN de la sucursal 01 ya existe en la central con otro contenido")},
        {Encabezado(183, 20000) + Linea(183, "CAM001", "UNI", 1, 1, 1, 100),
         QStringLiteral("la factura 20000 de la serie A de la sucursal 01 está fuera de los rangos de la serie")},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(Consolida(c.filas, QStringLiteral("MANUAL-2"), nullptr, &error));
        EXPECT_TRUE(error.contains(c.mensaje)) << error.toStdString();
        EXPECT_EQ(bd->Huella(), antes) << c.mensaje.toStdString();
    }
}

// A closing of a till of branch 01 in quetzales, staged at a line of its file, with its cash.
QString Cuadre(const char* punto, int correlativo, int efectivo, int linea)
{
    return QStringLiteral("INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', '%1', 'GTQ', '2026-03-02 19:00:00', %2, %3, 0, 0, "
                          "0, %3, 0, 0, 0, 0, '', 0, 'cajero', 0, %4);")
        .arg(QLatin1String(punto))
        .arg(correlativo)
        .arg(efectivo)
        .arg(linea);
}

QString Deposito(const char* punto, int correlativo, int efectivo, int linea)
{
    return QStringLiteral("INSERT INTO TM_FA_PUNTO_VENTA_DEPOSITO VALUES ('01', '01', '%1', 'GTQ', '2026-03-02 19:00:00', %2, 'BI', "
                          "'001', 'B-%2', %3, 0, 0, %3, %4);")
        .arg(QLatin1String(punto))
        .arg(correlativo)
        .arg(efectivo)
        .arg(linea);
}

// A closing or deposit that comes again under another batch id with other values than the ones the
// centre holds is set aside, named by its file and line: the centre's stays, and the rest of the
// batch (a new sale, a new closing) is consolidated.
TEST_F(FinDia, UnCuadreQueVuelveConOtrosValoresQuedaFueraYElRestoDelLotePasa)
{
    QString texto, error;
    ASSERT_TRUE(Consolida(Cuadre("CAJA1", 21, 500, 1) + Deposito("CAJA1", 21, 500, 1), QStringLiteral("CUADRE-1"), &texto, &error))
        << error.toStdString();
    const QString cuadres = QStringLiteral("SELECT string_agg(format('%s %s', c.CORRELATIVO_CUADRE, c.EFECTIVO_REPORTADO) || "
                                           "coalesce(' ' || d.MONTO_EFECTIVO, ''), ' | ' ORDER BY c.CORRELATIVO_CUADRE) "
                                           "FROM GN_PUNTO_VENTA_CUADRE c LEFT JOIN GN_PUNTO_VENTA_DEPOSITO d USING (CODIGO_EMPRESA, "
                                           "CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE) "
                                           "WHERE c.CORRELATIVO_CUADRE IN (21, 22)");
    ASSERT_EQ(Valor(cuadres), QStringLiteral("21 500.00 500.00"));
    const double antes = Existencia("CAM001");
    ASSERT_TRUE(Consolida(Cuadre("CAJA1", 21, 900, 2) + Deposito("CAJA1", 21, 900, 3) + Cuadre("CAJA1", 22, 112, 4) +
                              Encabezado(151, 651, QStringLiteral("CORRELATIVO_CUADRE => 22")) + Linea(151, "CAM001", "UNI", 1, 1, 1, 100),
                          QStringLiteral("CUADRE-2"), &texto, &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 facturas (1 descargadas del inventario), 0 clientes nuevos, 1 cuadres y 0 depósitos")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("caja-norte_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 2: el cuadre 21 del punto de venta CAJA1 "
                                              "en GTQ ya está en la central con otros valores: se conserva el de la central y la fila "
                                              "no se toma")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("caja-norte_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl, línea 3: el depósito del cuadre 21 del punto "
                                              "de venta CAJA1 en GTQ ya está en la central con otros valores")))
        << texto.toStdString();
    EXPECT_EQ(Valor(cuadres), QStringLiteral("21 500.00 500.00 | 22 112.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = 651")),
              QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Existencia("CAM001"), antes - 1);
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
}

// A store's legitimate batch is checked against the store (branch 01), not against the computer
// that sent it: the rows of a second till on a computer of its own; a sale at CAJA1 in the series
// of that till; the copy of a range whose warning the office changed during the day; a sale in a
// series the centre handed over to another during the day; and a batch sent from a computer the
// store renamed, which the centre does not know, given its store. Each consolidates, and the batch
// is recorded under its store.
TEST_F(FinDia, UnLoteDeLaTiendaPasaConTodasSusCajas)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '01', 'C', 'Caja cuatro', 'A', 'S'), ('01', '01', 'D', 'Caja uno desde hoy', 'A', 'S');"
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES "
        "('01', '01', 'C', 1, 1, 500, Null, 10, 'C-1 del: 01/01/2026', 'P'), ('01', '01', 'D', 1, 1, 500, Null, 10, 'D-1 del: 01/03/2026', 'P');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '01', 'CAJA4', 'A', 'C', 'CAJA-ESTE', 'Segunda caja');"
        "INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, DESCRIPCION_CAJA, "
        "MONTO_INICIAL) VALUES ('01', '01', 'CAJA4', 'GTQ', 'Gaveta', 100)"));
    // The store's copy of range A-1 as the start of day gave it (warning 100), its number at 161.
    const QString rango_a = QStringLiteral(
        "INSERT INTO TM_FA_SERIE_CORRELATIVO SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, 161, "
        "NUMERO_FIN, 100, NUMERO_AUTORIZACION, 'cajero', FECHA_CREACION, 'A' FROM GN_SERIE_CORRELATIVO "
        "WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'A' AND SECUENCIA = 1;");
    struct Caso {
        const char* que;
        QString prepara;   // what the office did during the day
        QString argumentos;
        QString filas;
        QString comprueba;   // what the centre then holds
        QString esperado;
        QString deshace;
    };
    const Caso casos[] = {
        {"el cuadre, el depósito y la venta de otra caja, en otro equipo", {}, QStringLiteral("'caja-norte', 'CAJAS-1'"),
         Encabezado(161, 21, QStringLiteral("CODIGO_PUNTO_VENTA => 'CAJA4'; CODIGO_SERIE => 'C'")) + Linea(161, "CAM001", "UNI", 1, 1, 1, 100) +
             Cuadre("CAJA4", 1, 112, 1) + Deposito("CAJA4", 1, 112, 1),
         QStringLiteral("SELECT format('%s %s %s', (SELECT rtrim(PV_CODIGO_PUNTO_VENTA) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'C' "
                        "AND NUMERO_FACTURA = 21), (SELECT EFECTIVO_FISICO FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_PUNTO_VENTA = 'CAJA4'), "
                        "(SELECT TOTAL_DEPOSITO FROM GN_PUNTO_VENTA_DEPOSITO WHERE CODIGO_PUNTO_VENTA = 'CAJA4'))"),
         QStringLiteral("CAJA4 112.00 112.00"), {}},
        {"una venta de CAJA1 en la serie de CAJA4", {}, QStringLiteral("'caja-norte', 'CAJAS-2'"),
         Encabezado(162, 22, QStringLiteral("CODIGO_SERIE => 'C'")) + Linea(162, "CAM001", "UNI", 1, 1, 1, 100),
         QStringLiteral("SELECT rtrim(PV_CODIGO_PUNTO_VENTA) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'C' AND NUMERO_FACTURA = 22"),
         QStringLiteral("CAJA1"), {}},
        {"la oficina cambió la alerta del rango en uso",
         QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 7 WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1"),
         QStringLiteral("'caja-norte', 'CAJAS-3'"), rango_a + Encabezado(163, 161) + Linea(163, "CAM001", "UNI", 1, 1, 1, 100),
         QStringLiteral("SELECT format('%s %s', AVISO_CANT_FALTA, NUMERO_ACT) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A' "
                        "AND SECUENCIA = 1"),
         QStringLiteral("7 161"), {}},
        {"la oficina pasó la caja a otra serie durante el día",
         QStringLiteral("UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'D' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"),
         QStringLiteral("'caja-norte', 'CAJAS-4'"),
         QString(rango_a).replace(QStringLiteral(", 161, "), QStringLiteral(", 164, ")) + Encabezado(164, 164) +
             Linea(164, "CAM001", "UNI", 1, 1, 1, 100),
         QStringLiteral("SELECT format('%s %s', (SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = 164), "
                        "(SELECT NUMERO_ACT FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'A' AND SECUENCIA = 1))"),
         QStringLiteral("1 164"), QStringLiteral("UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'A' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'")},
        {"el equipo que la tienda renombró, con su tienda", {}, QStringLiteral("'pc-nuevo', 'CAJAS-5', '01', '01'"),
         Encabezado(165, 165) + Linea(165, "CAM001", "UNI", 1, 1, 1, 100) + Cuadre("CAJA1", 12, 112, 1),
         QStringLiteral("SELECT format('%s %s', (SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = 165), "
                        "(SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_PUNTO_VENTA = 'CAJA1' AND CORRELATIVO_CUADRE = 12))"),
         QStringLiteral("1 1"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (!c.prepara.isEmpty()) bd->Ejecuta(c.prepara);
        QString texto, error;
        EXPECT_TRUE(Consolida_Con(c.argumentos, c.filas, &texto, &error)) << error.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral(" consolidado: 1 facturas"))) << texto.toStdString();
        EXPECT_EQ(Valor(c.comprueba), c.esperado);
        EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s', NOMBRE_MAQUINA, rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL)) "
                                       "FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE = %1")
                            .arg(c.argumentos.section(QLatin1Char(','), 1, 1).trimmed())),
                  QStringLiteral("%1 01 01").arg(c.argumentos.section(QLatin1Char('\''), 1, 1).toUpper()));
        if (!c.deshace.isEmpty()) bd->Ejecuta(c.deshace);
    }
}

// Which store a batch is from: the one it was authenticated as, else the branch of the machine's
// tills. A machine the centre does not know, or whose tills are of two branches, a store without
// tills at the centre, or half a store, are refused before any row is read; with its store given,
// the rows of the machine's own branch are another branch's.
TEST_F(FinDia, LaTiendaDelLoteEsLaIndicadaOLaDeSuMaquina)
{
    const QString venta = Encabezado(171, 171) + Linea(171, "CAM001", "UNI", 1, 1, 1, 100);
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL, DIRECCION_SUCURSAL, "
        "TELEFONO_SUCURSAL, ESTADO_SUCURSAL) VALUES ('01', '05', 'Tienda Sur', 'SUR', 'Zona 12', '2200-0000', 'A'), "
        "('01', '06', 'Tienda Oeste', 'OESTE', 'Zona 8', '2200-0001', 'A');"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '05', 'A', 'Sur', 'A', 'S');"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '05', 'CAJA1', 'A', 'A', 'CAJA-SUR', 'Sur'), ('01', '05', 'CAJA2', 'A', 'A', 'CAJA-NORTE', 'Sur')"));
    const QString antes = bd->Huella();
    const std::pair<const char*, const char*> casos[] = {
        {"'falsa', 'TIENDA-1'", "La máquina FALSA no es la de ningún punto de venta de la central: el lote no se consolida"},
        {"'caja-norte', 'TIENDA-2'",
         "La máquina CAJA-NORTE es la de puntos de venta de más de una sucursal y el lote no dice de cuál es: el lote no se consolida"},
        {"'caja-sur', 'TIENDA-3', '01', '06'", "La sucursal 06 de la empresa 01 no tiene puntos de venta en la central: el lote no se consolida"},
        {"'caja-sur', 'TIENDA-4', '01', ''", "Debe indicar la empresa y la sucursal del lote, o ninguna de las dos"},
        {"'caja-sur', 'TIENDA-7', '01', 'SUCURSAL-LARGA'",
         "La sucursal SUCURSAL-LARGA de la empresa 01 no tiene puntos de venta en la central: el lote no se consolida"},
        {"'caja-sur', 'TIENDA-5'",
         "caja-sur_TM_FA_FACTURA_DET.Kvl, línea desconocida: la fila es de la sucursal 01 de la empresa 01 y el lote es de la sucursal "
         "05 de la empresa 01"},
        {"'caja-norte', 'TIENDA-6', '01', '05'",
         "caja-norte_TM_FA_FACTURA_DET.Kvl, línea desconocida: la fila es de la sucursal 01 de la empresa 01 y el lote es de la sucursal "
         "05 de la empresa 01"},
    };
    for (const auto& [argumentos, mensaje] : casos) {
        QString error;
        EXPECT_FALSE(Consolida_Con(QLatin1String(argumentos), venta, nullptr, &error)) << argumentos;
        EXPECT_TRUE(error.contains(QString::fromUtf8(mensaje))) << argumentos << "\n" << error.toStdString();
        EXPECT_EQ(bd->Huella(), antes) << argumentos;
    }
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA WHERE CODIGO_SUCURSAL = '05'"));
}

// A batch whose files do not agree with each other is refused whole, naming the file and line: the
// rows of a sale whose header is not in the header file (the header file empty while the lines,
// payments and closing are there; or one row of another file), and a closing or deposit that
// comes twice with other values. The same closing twice as it is consolidates once.
TEST_F(FinDia, UnLoteCuyosArchivosNoConcuerdanSeRechazaEntero)
{
    const QString venta = Encabezado(181, 181) + Linea(181, "CAM001", "UNI", 1, 1, 1, 100);
    const QString ajena = QStringLiteral("caja-norte_%1.Kvl, línea desconocida: la venta 189 de la sucursal 01 no viene en "
                                         "caja-norte_TM_FA_FACTURA_ENC.Kvl");
    struct Caso {
        QString filas;
        QString mensaje;
    };
    const Caso casos[] = {
        {Linea(189, "CAM001", "UNI", 1, 1, 1, 100) + "INSERT INTO TM_FA_FACTURA_OTROS VALUES ('01', '01', 189, 'TRANS', 1, 'T-1', "
                                                     "'BI', '2026-03-02', '', 112);" + Cuadre("CAJA1", 13, 112, 1),
         ajena.arg(QStringLiteral("TM_FA_FACTURA_DET"))},
        {venta + "INSERT INTO TM_FA_FACTURA_OBS VALUES ('01', '01', 189, 'Observación');", ajena.arg(QStringLiteral("TM_FA_FACTURA_OBS"))},
        {venta + "INSERT INTO TM_FA_FACTURA_DESCUENTO VALUES ('01', '01', 189, 'TARJETA-77');",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_DESCUENTO"))},
        {venta + "INSERT INTO TM_FA_FACTURA_OTROS VALUES ('01', '01', 189, 'TRANS', 1, 'T-1', 'BI', '2026-03-02', '', 112);",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_OTROS"))},
        {venta + "INSERT INTO TM_FA_FACTURA_CHEQUE VALUES ('01', '01', 189, 'BI', 'A', 5501, '2026-03-02 00:00:00', 112);",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_CHEQUE"))},
        {venta + "INSERT INTO TM_FA_FACTURA_TC VALUES ('01', '01', 189, '4111111111111111', '', 'VISA', 1, 112);",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_TC"))},
        {venta + "INSERT INTO TM_FA_FACTURA_RESERVA VALUES ('01', '01', 189, 'PRI', 'A-01', 'CAM001', 'UNI', 1, 1);",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_RESERVA"))},
        {venta + "INSERT INTO TM_FA_FACTURA_DET_SUBCODIGO VALUES ('01', '01', 189, 'CAM001', 'UNI', 'S-1', 1);",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_DET_SUBCODIGO"))},
        {venta + "INSERT INTO TM_FA_FACTURA_RESERVA_SUBCODIGO VALUES ('01', '01', 189, 'PRI', 'A-01', 'CAM001', 'UNI', 'S-1', 1, 1);",
         ajena.arg(QStringLiteral("TM_FA_FACTURA_RESERVA_SUBCODIGO"))},
        {venta + Cuadre("CAJA1", 13, 112, 1) + Cuadre("CAJA1", 13, 112, 2) + Cuadre("CAJA1", 13, 999, 3),
         QStringLiteral("caja-norte_TM_FA_PUNTO_VENTA_CUADRE.Kvl, línea 3: el cuadre 13 del punto de venta CAJA1 en GTQ ya viene en la "
                        "línea 1 con otros valores")},
        {venta + Cuadre("CAJA1", 13, 112, 1) + Deposito("CAJA1", 13, 112, 1) + Deposito("CAJA1", 13, 100, 2),
         QStringLiteral("caja-norte_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl, línea 2: el depósito del cuadre 13 del punto de venta CAJA1 en GTQ "
                        "ya viene en la línea 1 con otros valores")},
    };
    const QString antes = bd->Huella();
    for (const Caso& c : casos) {
        QString error;
        EXPECT_FALSE(Consolida(c.filas, QStringLiteral("DISCORDE"), nullptr, &error)) << c.mensaje.toStdString();
        EXPECT_TRUE(error.contains(c.mensaje)) << error.toStdString();
        EXPECT_EQ(bd->Huella(), antes) << c.mensaje.toStdString();
    }
    QString texto, error;
    ASSERT_TRUE(Consolida(venta + Cuadre("CAJA1", 13, 112, 1) + Cuadre("CAJA1", 13, 112, 2), QStringLiteral("DISCORDE"), &texto, &error))
        << error.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 facturas (1 descargadas del inventario), 0 clientes nuevos, 1 cuadres"))) << texto.toStdString();
}

// A batch the centre consolidated, sent again under its id (the store never learnt it arrived), is
// skipped before its rows are looked at, even when they would be refused now: the centre gave the
// till to a new computer meanwhile, so the machine is no longer one of its tills'; or the store
// renamed the computer that sends it again.
TEST_F(FinDia, UnLoteConsolidadoQueVuelveSeSaltaAunqueHoyNoPasara)
{
    const QString lote = Encabezado(191, 191) + Linea(191, "CAM001", "UNI", 1, 1, 1, 100) + Cuadre("CAJA1", 14, 112, 1);
    QString texto, error;
    ASSERT_TRUE(Consolida(lote, QStringLiteral("DE-VUELTA"), &texto, &error)) << error.toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET NOMBRE_PC = 'CAJA-NUEVA' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"));
    const QString antes = bd->Huella();
    EXPECT_TRUE(Consolida(lote, QStringLiteral("DE-VUELTA"), &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("El lote DE-VUELTA de la máquina CAJA-NORTE ya fue consolidado el "))) << texto.toStdString();
    EXPECT_EQ(bd->Huella(), antes);
    EXPECT_EQ(Filas_En_Temporales(), QStringLiteral("0"));
    // Sent again as its store by a computer the store renamed: the same batch, skipped.
    EXPECT_TRUE(Consolida_Con(QStringLiteral("'pc-renombrada', 'DE-VUELTA', '01', '01'"), lote, &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("El lote DE-VUELTA de la máquina PC-RENOMBRADA ya fue consolidado el "))) << texto.toStdString();
    // Nothing written but the computer, learnt as the store's.
    EXPECT_EQ(Valor(QStringLiteral("WITH d AS (DELETE FROM FA_LOTE_MAQUINA WHERE NOMBRE_MAQUINA = 'PC-RENOMBRADA' "
                                   "AND CODIGO_SUCURSAL = '01' RETURNING 1) SELECT count(*) FROM d")),
              QStringLiteral("1"));
    EXPECT_EQ(bd->Huella(), antes);
    // A new batch of that machine is refused as before.
    EXPECT_FALSE(Consolida(lote, QStringLiteral("DE-VUELTA-2"), nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La máquina CAJA-NORTE no es la de ningún punto de venta de la central"))) << error.toStdString();
    bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET NOMBRE_PC = 'CAJA-NORTE' WHERE CODIGO_PUNTO_VENTA = 'CAJA1'"));
}

// A batch is its store's: another store that signs a batch under the name of this store's till and
// the id of its waiting batch is refused before anything is written, naming the machine, the store
// that signed and the store the machine is of, and the genuine batch of that id is then
// consolidated. A computer no till has is learnt as the store's that first signed a batch of it:
// the same id from it is the store's batch already consolidated; a batch of it signed by another
// store is refused.
TEST_F(FinDia, UnLoteEsDeSuTiendaYSuMaquinaDeEsaTienda)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL, DIRECCION_SUCURSAL, "
        "TELEFONO_SUCURSAL, ESTADO_SUCURSAL) VALUES ('01', '02', 'Tienda Sur', 'SUR', 'Zona 12', '2200-0000', 'A') ON CONFLICT DO NOTHING;"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA) "
        "VALUES ('01', '02', 'B', 'Facturas serie B', 'A', 'S') ON CONFLICT DO NOTHING;"
        "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC, "
        "RESPONSABLE_PUNTO_VENTA) VALUES ('01', '02', 'CAJA2', 'A', 'B', 'CAJA-SUR', 'Cajera del sur') ON CONFLICT DO NOTHING"));
    const QString lote = Encabezado(211, 211) + Linea(211, "CAM001", "UNI", 1, 1, 1, 100) + Cuadre("CAJA1", 21, 112, 1);
    const QString registro = QStringLiteral(
        "SELECT coalesce(string_agg(format('%s %s %s %s', NOMBRE_MAQUINA, ID_LOTE, rtrim(CODIGO_SUCURSAL), FACTURAS), ' | ' "
        "ORDER BY FECHA_CONSOLIDACION), '-') FROM FA_LOTE_CONSOLIDADO WHERE ID_LOTE LIKE 'TIENDA-%'");
    struct Caso {
        const char* que;
        const char* argumentos;   // machine, batch and the store that signed it
        bool con_filas;
        QString resultado;        // the start of the answer, or of the refusal
        bool consolida;
    };
    const Caso casos[] = {
        {"otra tienda firma un lote vacío con el nombre y el id de la caja del norte", "'caja-norte', 'TIENDA-1', '01', '02'", false,
         QStringLiteral("El lote TIENDA-1 de la máquina CAJA-NORTE está firmado por la sucursal 02 de la empresa 01, pero la máquina "
                        "es de la sucursal 01 de la empresa 01: el lote no se consolida"),
         false},
        {"el lote genuino de ese id", "'caja-norte', 'TIENDA-1', '01', '01'", true,
         QStringLiteral("Lote TIENDA-1 de la máquina CAJA-NORTE consolidado: 1 facturas"), true},
        {"el mismo lote desde la computadora que la tienda renombró", "'caja-norte-b', 'TIENDA-1', '01', '01'", true,
         QStringLiteral("El lote TIENDA-1 de la máquina CAJA-NORTE-B ya fue consolidado el "), true},
        {"la computadora renombrada firmada por otra tienda", "'caja-norte-b', 'TIENDA-2', '01', '02'", false,
         QStringLiteral("El lote TIENDA-2 de la máquina CAJA-NORTE-B está firmado por la sucursal 02 de la empresa 01, pero la "
                        "máquina es de la sucursal 01 de la empresa 01: el lote no se consolida"),
         false},
        {"la caja del sur con el nombre de la del norte", "'caja-sur', 'TIENDA-3', '01', '01'", false,
         QStringLiteral("El lote TIENDA-3 de la máquina CAJA-SUR está firmado por la sucursal 01 de la empresa 01, pero la máquina "
                        "es de la sucursal 02 de la empresa 01: el lote no se consolida"),
         false},
    };
    for (const Caso& c : casos) {
        const QString antes = bd->Huella();
        QString texto, error;
        const bool ok = Consolida_Con(QLatin1String(c.argumentos), c.con_filas ? lote : QString(), &texto, &error);
        EXPECT_EQ(ok, c.consolida) << c.que << ": " << error.toStdString();
        EXPECT_TRUE((ok ? texto : error).contains(c.resultado)) << c.que << ": " << (ok ? texto : error).toStdString();
        if (!ok) {
            EXPECT_EQ(bd->Huella(), antes) << c.que;
        }
    }
    EXPECT_EQ(Valor(registro), QStringLiteral("CAJA-NORTE TIENDA-1 01 1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s %s %s', NOMBRE_MAQUINA, rtrim(CODIGO_SUCURSAL), ID_LOTE), ' | ') "
                                   "FROM FA_LOTE_MAQUINA WHERE ID_LOTE LIKE 'TIENDA-%'")),
              QStringLiteral("CAJA-NORTE-B 01 TIENDA-1"));
}

// Two batches with new clients at once: the second waits for the first and numbers after it.
TEST_F(FinDia, DosLotesALaVezNumeranSusClientesNuevosSinRepetir)
{
    const int mayor = Valor(QStringLiteral("SELECT max(CODIGO_CLIENTE) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = '01'")).toInt();
    const auto lote = [](const char* nit, const char* id) -> QString {
        return QStringLiteral("SELECT FA_Inicializa_Temporales();") + Cliente(nit, 0, "Cliente a la vez", "", "") +
               QStringLiteral("SELECT FA_Consolida_Lote('caja-norte', '%1');").arg(QLatin1String(id));
    };
    QString texto, error;
    EXPECT_TRUE(A_La_Vez(bd, lote("A-LA-VEZ-2", "A-LA-VEZ-1"), lote("A-LA-VEZ-1", "A-LA-VEZ-2"), &texto, &error)) << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(format('%s=%s', rtrim(NIT_CLIENTE), CODIGO_CLIENTE - %1), ' ' ORDER BY CODIGO_CLIENTE) "
                                   "FROM GN_CLIENTE_NIT WHERE NIT_CLIENTE LIKE 'A-LA-VEZ-%'")
                        .arg(mayor)),
              QStringLiteral("A-LA-VEZ-2=1 A-LA-VEZ-1=2"));
}

// The same batch twice at once: the second waits for the first, then finds it recorded and skips it.
TEST_F(FinDia, ElMismoLoteDosVecesALaVezSeConsolidaUnaVez)
{
    const QString lote = QStringLiteral("SELECT FA_Inicializa_Temporales();") + Encabezado(201, 201) +
                         Linea(201, "CAM001", "UNI", 1, 1, 1, 100) + QStringLiteral("SELECT FA_Consolida_Lote('caja-norte', 'MISMO');");
    QString texto, error;
    EXPECT_TRUE(A_La_Vez(bd, lote, lote, &texto, &error)) << error.toStdString();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("El lote MISMO de la máquina CAJA-NORTE ya fue consolidado el "))) << texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s', (SELECT count(*) FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 201), "
                                   "(SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'FA' AND REFERENCIA3 = '201'))")),
              QStringLiteral("1 1"));
}

// What a central user who operates and authorises documents sends with its own statements, as psql
// would, each committed on its own: the ranges, counters, the stores' closings and
// deposits, the record of consolidated batches and posted invoices are written only by the
// database's functions. Every statement is refused and nothing changes; the store's next batch,
// which a forged invoice under its number would have made fail, still consolidates whole.
TEST_F(FinDia, UnUsuarioNoEscribeRangosContadoresCuadresNiLotes)
{
    QString texto, error;
    ASSERT_TRUE(Consolida(Encabezado(141, 641) + Linea(141, "CAM001", "UNI", 1, 1, 1, 100) +
                              "INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 20:00:00', 9, "
                              "112, 0, 0, 0, 112, 0, 0, 0, 0, '', 0, 'cajero', 0);"
                              "INSERT INTO TM_FA_PUNTO_VENTA_DEPOSITO VALUES ('01', '01', 'CAJA1', 'GTQ', '2026-03-02 20:00:00', 9, "
                              "'BI', '001', 'B-9', 112, 0, 0, 112);",
                          QStringLiteral("REVISION"), nullptr, &error))
        << error.toStdString();
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, "
        "NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
        "VALUES ('01', '01', 'A', 90, 900000, 900010, 900010, 0, 'REV-90 del: 02/01/2026', 'C')"));
    const QString login = bd->Crea_Login(QStringLiteral("revisor"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT) "
                               "VALUES ('%1', 'Revisor', 'Central', 1, 1)")
                    .arg(login));
    Sesion s(bd->Nombre(), login, bd->Clave());
    ASSERT_TRUE(s.Conectada());
    const QString antes = bd->Huella();
    // A posted invoice of the store, whole and valid but for the state the login gives it.
    const char* const factura = "INSERT INTO FA_FACTURA_ENC SELECT (jsonb_populate_record(NULL::FA_FACTURA_ENC, to_jsonb(f) || "
                                "'{\"numero_factura\": 642, \"existencia_afectada\": \"N\", %1}')).* FROM FA_FACTURA_ENC f "
                                "WHERE NUMERO_FACTURA = 641";
    const struct {
        const char* que;
        QString sql;
    } casos[] = {
        {"ensanchar un rango", QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET NUMERO_FIN = 9999999999 WHERE SECUENCIA = 1")},
        {"reabrir un rango cerrado", QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET ESTADO_CORRELATIVO = 'A' WHERE SECUENCIA = 90")},
        {"inventar un rango",
         QStringLiteral("INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, "
                        "NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) "
                        "VALUES ('01', '01', 'A', 91, 950000, 950100, 0, 'REV-91 del: 02/01/2026', 'P')")},
        {"borrar un rango", QStringLiteral("DELETE FROM GN_SERIE_CORRELATIVO WHERE SECUENCIA = 90")},
        {"cambiar la serie", QStringLiteral("UPDATE GN_SERIE SET TIPO_CORRELATIVO = 'M'")},
        {"cambiar un cuadre", QStringLiteral("UPDATE GN_PUNTO_VENTA_CUADRE SET EFECTIVO_FISICO = 0")},
        {"borrar un cuadre", QStringLiteral("DELETE FROM GN_PUNTO_VENTA_CUADRE")},
        {"cambiar un depósito", QStringLiteral("UPDATE GN_PUNTO_VENTA_DEPOSITO SET TOTAL_DEPOSITO = 0")},
        {"inventar un depósito",
         QStringLiteral("INSERT INTO GN_PUNTO_VENTA_DEPOSITO SELECT (jsonb_populate_record(NULL::GN_PUNTO_VENTA_DEPOSITO, "
                        "to_jsonb(d) || '{\"correlativo_cuadre\": 99}')).* FROM GN_PUNTO_VENTA_DEPOSITO d WHERE CORRELATIVO_CUADRE = 9")},
        {"borrar el registro de los lotes", QStringLiteral("DELETE FROM FA_LOTE_CONSOLIDADO")},
        {"cambiar el registro de un lote", QStringLiteral("UPDATE FA_LOTE_CONSOLIDADO SET ID_LOTE = 'OTRO' WHERE ID_LOTE = 'REVISION'")},
        {"borrar los errores de devoluciones", QStringLiteral("DELETE FROM FA_DEVOLUCION_PV_ERROR")},
        {"insertar una factura de la tienda ya facturada", QString::fromLatin1(factura).arg(QStringLiteral("\"estado_factura\": \"F\""))},
        {"insertar una factura de la central ya facturada",
         QString::fromLatin1(factura).arg(QStringLiteral("\"estado_factura\": \"F\", \"origen_factura\": \"C\""))},
        {"insertar una factura anulada", QString::fromLatin1(factura).arg(QStringLiteral("\"estado_factura\": \"X\""))},
        {"cambiar una factura facturada", QStringLiteral("UPDATE FA_FACTURA_ENC SET MONTO_TOTAL = 1 WHERE NUMERO_FACTURA = 641")},
        {"adelantar un contador de movimientos",
         QStringLiteral("UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = ULTIMO_NUM_MOVIMIENTO + 100")},
        {"inventar un contador de ingresos",
         QStringLiteral("INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, "
                        "ULTIMO_NUM_INGRESO) SELECT '01', '01', CODIGO_TIPO_INGRESO, 500 FROM IN_TIPO_INGRESO LIMIT 1")},
        {"adelantar un contador de documentos", QStringLiteral("UPDATE FA_CORRELATIVO_DOCUMENTO SET ULTIMO_NUMERO = 0")},
        {"cambiar el último traslado de una bodega", QStringLiteral("UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 0")},
        {"dejar líneas bajo el número siguiente de la tienda",
         QStringLiteral("INSERT INTO FA_FACTURA_DET SELECT (jsonb_populate_record(NULL::FA_FACTURA_DET, to_jsonb(d) || "
                        "'{\"numero_factura\": 642, \"codigo_producto\": \"CAM003\", \"codigo_um\": \"CAJA\"}')).* "
                        "FROM FA_FACTURA_DET d WHERE NUMERO_FACTURA = 641")},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(s.Ejecuta(c.sql, &error)) << c.que;
        EXPECT_FALSE(error.isEmpty()) << c.que;
    }
    EXPECT_FALSE(s.Ejecuta(QString::fromLatin1(factura).arg(QStringLiteral("\"estado_factura\": \"F\"")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Solo la facturación y la anulación cambian el estado"))) << error.toStdString();
    EXPECT_EQ(bd->Huella(), antes);

    ASSERT_TRUE(Consolida(Encabezado(142, 642) + Linea(142, "CAM001", "UNI", 1, 1, 1, 100), QStringLiteral("REVISION-2"), &texto,
                          &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s %s %s', ESTADO_FACTURA, ORIGEN_FACTURA, MONTO_TOTAL, "
                                   "(SELECT string_agg(CODIGO_PRODUCTO, ' ') FROM FA_FACTURA_DET d WHERE d.NUMERO_FACTURA = f.NUMERO_FACTURA)) "
                                   "FROM FA_FACTURA_ENC f WHERE NUMERO_FACTURA = 642")),
              QStringLiteral("F V 112.00 CAM001"));
}

// Ranges, points of sale and counters stay in the hands of the administration right of a user of the
// company, through the forms' procedures, and of the system's administrators, directly.
TEST_F(FinDia, UnAdministradorMantieneRangosPuntosDeVentaYContadores)
{
    const QString gerente = bd->Crea_Login(QStringLiteral("gerente"), false);
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                               "VALUES ('%1', 'Gerente', 'Central', 1); "
                               "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', '01')")
                    .arg(gerente));
    Sesion s(bd->Nombre(), gerente, bd->Clave());
    ASSERT_TRUE(s.Conectada());
    const int contador =
        Valor(QStringLiteral("SELECT coalesce(max(ULTIMO_NUM_MOVIMIENTO), 0) + 1000 FROM IN_CORRELATIVO_MOVIMIENTO")).toInt();
    QString error;
    const QString llamadas[] = {
        QStringLiteral("SELECT abc_GN_SERIE_CORRELATIVO(1, '01', '01', 'A', 92, 960000, 960100, Null, 0, 'REV-92 del: 02/01/2026')"),
        QStringLiteral("SELECT GN_Graba_Punto_Venta('01', '01', 'CAJA9', 'F', 'A', 'PC-REVISION', 'Responsable')"),
        QStringLiteral("SELECT GN_Graba_Gaveta('01', '01', 'CAJA9', 'GTQ', 'Caja nueve', 50)"),
        QStringLiteral("SELECT IN_Graba_Correlativo_Movimiento('01', 'PRI', (SELECT TMOV_SAL_FACT FROM FA_PARAMETRO "
                       "WHERE CODIGO_EMPRESA = '01'), %1)")
            .arg(contador),
    };
    for (const QString& l : llamadas) EXPECT_TRUE(s.Ejecuta(l, &error)) << l.toStdString() << ": " << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s-%s %s', NUMERO_INI, NUMERO_FIN, ESTADO_CORRELATIVO) FROM GN_SERIE_CORRELATIVO "
                                   "WHERE SECUENCIA = 92")),
              QStringLiteral("960000-960100 P"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT format('%s %s', g.NOMBRE_PC, c.MONTO_INICIAL) FROM GN_PUNTO_VENTA g JOIN "
                                   "GN_PUNTO_VENTA_GAVETA c USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA) "
                                   "WHERE g.CODIGO_PUNTO_VENTA = 'CAJA9'")),
              QStringLiteral("PC-REVISION 50.00"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_CORRELATIVO_MOVIMIENTO WHERE ULTIMO_NUM_MOVIMIENTO = %1").arg(contador)),
              QStringLiteral("1"));
    // The right alone does not write the tables directly; a system administrator does.
    EXPECT_FALSE(s.Ejecuta(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 5 WHERE SECUENCIA = 92"), &error));
    const QString administrador = bd->Crea_Login(QStringLiteral("administrador"), true);
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    ASSERT_TRUE(adm.Conectada());
    EXPECT_TRUE(adm.Ejecuta(QStringLiteral("UPDATE GN_SERIE_CORRELATIVO SET AVISO_CANT_FALTA = 5 WHERE SECUENCIA = 92"), &error))
        << error.toStdString();
    EXPECT_TRUE(adm.Ejecuta(QStringLiteral("DELETE FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_PUNTO_VENTA = 'CAJA9'; "
                                           "DELETE FROM GN_PUNTO_VENTA WHERE CODIGO_PUNTO_VENTA = 'CAJA9'"),
                            &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT AVISO_CANT_FALTA || ' ' || (SELECT count(*) FROM GN_PUNTO_VENTA WHERE CODIGO_PUNTO_VENTA = "
                                   "'CAJA9') FROM GN_SERIE_CORRELATIVO WHERE SECUENCIA = 92")),
              QStringLiteral("5 0"));
}

// The consolidation is the exchange's duty: a login with no right, a central user who operates and
// authorises documents and a system administrator neither stage a store's rows nor consolidate,
// each statement committed on its own; every table stays as it was. The office's own series A
// widened and a closing of 100000 in cash, forged as a store's batch, never reach the centre.
TEST_F(FinDia, SoloElIntercambioConsolida)
{
    const QString operador = Crea_Operador(*bd, QStringLiteral("operador"));
    const QString rango = QStringLiteral("INSERT INTO TM_FA_SERIE_CORRELATIVO VALUES ('01', '01', 'A', 1, 1, 47, 9999999999, 0, "
                                         "'FALSA', 'cajero', '2026-03-02', 'A');");
    const QString cuadre = QStringLiteral("INSERT INTO TM_FA_PUNTO_VENTA_CUADRE VALUES ('01', '01', 'CAJA1', 'GTQ', "
                                          "'2026-03-02 20:00:00', 31, 100000, 0, 0, 0, 100000, 0, 0, 0, 0, '', 0, 'cajero', 0);");
    const QString consolida = QStringLiteral("SELECT FA_Consolida_Lote('FALSA', 'lote-falso-1');");
    const QString sin_permiso = QStringLiteral("permission denied");
    const QString sin_acceso = QStringLiteral("Usted no posee acceso para consolidar el fin de día de las tiendas");
    const QString sin_registro = QStringLiteral("Usted no posee acceso para registrar el inicio de día");
    const std::pair<QString, QString> casos[] = {
        {rango, sin_permiso},
        {cuadre, sin_permiso},
        {rango + cuadre + consolida, sin_permiso},
        {consolida, sin_acceso},
        {QStringLiteral("SELECT FA_Consolida_Lote('CAJA8', 'lote-falso-2')"), sin_acceso},
        {QStringLiteral("SELECT FA_Inicializa_Temporales()"), sin_acceso},
        {QStringLiteral("SELECT FA_Importa_Serie_PV()"), sin_acceso},
        {QStringLiteral("SELECT FA_Devolucion_desde_pv('FALSA', 'lote-falso-1')"), sin_acceso},
        {QStringLiteral("SELECT FA_Registra_Maquina_Lote('FALSA', 'lote-falso-1', '01', '01')"), sin_acceso},
        // What a start of day sent, by which the consolidation judges a store's ranges and numbers.
        {QStringLiteral("SELECT SY_Inicio_Dia_Lote_Enviado('01', '01', 'inicio-falso', '2026-03-02', '[]', '[]')"), sin_registro},
        {QStringLiteral("SELECT SY_Inicio_Dia_Rangos_Enviados('01', '01', '[]')"), sin_registro},
    };
    const QString antes = bd->Huella();
    for (const QString& login : {bd->Crea_Login(QStringLiteral("sin_derecho"), false), operador,
                                 bd->Crea_Login(QStringLiteral("adm_consolida"), true)}) {
        Sesion s(bd->Nombre(), login, bd->Clave());
        ASSERT_TRUE(s.Conectada());
        for (const auto& [sql, mensaje] : casos) {
            QString error;
            EXPECT_FALSE(s.Ejecuta(sql, &error)) << login.toStdString() << ": " << sql.toStdString();
            EXPECT_TRUE(error.contains(mensaje)) << sql.toStdString() << "\n" << error.toStdString();
        }
    }
    EXPECT_EQ(bd->Huella(), antes);

    Sesion yo(bd->Nombre(), bd->Usuario(), bd->Clave());
    const std::pair<const char*, const char*> vacios[] = {{"'  ', 'X'", "Debe indicar la máquina del lote"},
                                                          {"'CAJA-NORTE', Null", "Debe indicar el identificador del lote"}};
    for (const auto& [argumentos, mensaje] : vacios) {
        QString error;
        EXPECT_FALSE(yo.Ejecuta(QStringLiteral("SELECT FA_Consolida_Lote(%1)").arg(QLatin1String(argumentos)), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(mensaje))) << error.toStdString();
    }
}

// Only the consolidation writes a store's invoices: a login's own statement, committed on its own
// connection, neither inserts an invoice of a store's origin or in the series a till numbers (CAJA1's
// A), nor turns an office invoice into one, whether or not it is a user with the operate right; the
// store's sale of that number then consolidates. An office invoice is created by the session's login,
// now, and summed from its rows, whatever the statement and the session's settings say.
TEST_F(FinDia, SoloElFinDeDiaEscribeFacturasDeLasTiendas)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, "
                               "MODULO_FA) VALUES ('01', '01', 'OF', 'Facturas de la oficina', 'M', 'S')"));
    const QString plano = bd->Crea_Login(QStringLiteral("plano"), false);
    const QString operador = Crea_Operador(*bd, QStringLiteral("opera"));
    const QString factura = QStringLiteral(
        "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE, "
        "CODIGO_MONEDA, ORIGEN_FACTURA, USUARIO_CREACION, FECHA_CREACION, MONTO_TOTAL) VALUES ('01', '01', '%1', 692, "
        "DATE '2026-03-02', 2, 'GTQ', '%2', 'cajero', TIMESTAMP '2020-01-01 08:00', 500)");
    struct Caso {
        const char* serie;
        const char* origen;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"A", "V", "Las facturas de las tiendas llegan solo con su fin de día"},
        {"A", "C", "La serie A de la sucursal 01 es de un punto de venta"},
        {"OF", "V", "Las facturas de las tiendas llegan solo con su fin de día"},
    };
    const QString antes = bd->Huella();
    for (const QString& login : {plano, operador}) {
        Sesion s(bd->Nombre(), login, bd->Clave());
        ASSERT_TRUE(s.Conectada());
        for (const Caso& c : casos) {
            QString error;
            EXPECT_FALSE(s.Ejecuta(factura.arg(QLatin1String(c.serie), QLatin1String(c.origen)), &error)) << c.serie << c.origen;
            // A login that is no user may be refused before the series is looked at.
            if (login == operador) {
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
            }
        }
    }
    EXPECT_EQ(bd->Huella(), antes);

    // An office invoice in the office's series: the session's login and moment, its rows' sums
    // (none) even with the consolidation's mark set; it does not move into the till's series nor
    // take a store's origin.
    Sesion s(bd->Nombre(), operador, bd->Clave());
    QString error;
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("BEGIN; SET LOCAL kvl.fa_sumas_escritas = 'S';") + factura.arg(QStringLiteral("OF"), QStringLiteral("C")) +
                              QStringLiteral("; COMMIT;"),
                          &error))
        << error.toStdString();
    const QString oficina = QStringLiteral("SELECT concat_ws('|', USUARIO_CREACION = '%1', FECHA_CREACION::date = CURRENT_DATE, MONTO_TOTAL) "
                                           "FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'OF' AND NUMERO_FACTURA = 692")
                                .arg(operador);
    EXPECT_EQ(Valor(oficina), QStringLiteral("t|t|0.00"));
    for (const char* cambio : {"CODIGO_SERIE = 'A'", "ORIGEN_FACTURA = 'V'"}) {
        EXPECT_FALSE(s.Ejecuta(QStringLiteral("UPDATE FA_FACTURA_ENC SET %1 WHERE CODIGO_SERIE = 'OF' AND NUMERO_FACTURA = 692")
                                   .arg(QLatin1String(cambio)),
                               &error));
        EXPECT_TRUE(error.contains(QStringLiteral("llegan solo con"))) << error.toStdString();
    }
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("UPDATE FA_FACTURA_ENC SET USUARIO_CREACION = 'cajero', FECHA_CREACION = "
                                         "TIMESTAMP '2020-01-01 08:00' WHERE CODIGO_SERIE = 'OF' AND NUMERO_FACTURA = 692"),
                          &error))
        << error.toStdString();
    EXPECT_EQ(Valor(oficina), QStringLiteral("t|t|0.00"));

    // The store's own A-692 comes with its batch.
    ASSERT_TRUE(Consolida(Encabezado(192, 692) + Linea(192, "CAM001", "UNI", 1, 1, 1, 100), QStringLiteral("B-92"), nullptr, &error))
        << error.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', ORIGEN_FACTURA, ESTADO_FACTURA, USUARIO_CREACION) FROM FA_FACTURA_ENC "
                                   "WHERE CODIGO_SERIE = 'A' AND NUMERO_FACTURA = 692")),
              QStringLiteral("V|F|cajero"));
}

// A series of branch 01 is numbered by the office or by the tills, never both: the office's own OC
// (no till names it) takes the office's invoice and refuses a store's, batch and all, though the
// batch brings OC's range; handed over to CAJA1 it refuses the office and takes the store's sale,
// and the office's invoice already made in it stays.
TEST_F(FinDia, UnaSerieLaNumeraLaOficinaOLasCajasNuncaAmbas)
{
    const QString operador = Crea_Operador(*bd, QStringLiteral("serie_unica"));
    const QString oficina = QStringLiteral(
        "SELECT abc_FA_FACTURA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC', "
        "p_numero_factura => %1, p_fecha_factura => DATE '2026-03-02', p_porcentaje_iva => 12, p_codigo_cliente => 2, "
        "p_codigo_condicion => 'CONT', p_codigo_nivel_precio => 'PUB', p_codigo_vendedor => 'V01', p_codigo_moneda => 'GTQ', "
        "p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0)");
    // The store's copy of OC's range, and its sale numbered in it.
    const auto tienda = [](int numero) -> QString {
        return QStringLiteral("INSERT INTO TM_FA_SERIE_CORRELATIVO SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, "
                              "NUMERO_INI, %1, NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, 'cajero', FECHA_CREACION, 'A' "
                              "FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'OC';")
                   .arg(numero) +
               Encabezado(numero, numero, QStringLiteral("CODIGO_SERIE => 'OC'")) + Linea(numero, "CAM001", "UNI", 1, 1, 1, 100);
    };
    struct Caso {
        const char* que;
        const char* cajas;   // the series CAJA1 numbers
        int numero;          // the office's invoice and the store's sale take it and the next
        const char* oficina_rechazo;
        const char* tienda_rechazo;
    };
    const Caso casos[] = {
        {"OC es de la oficina", "A", 7601, nullptr,
         "caja-norte_TM_FA_FACTURA_ENC.Kvl, línea desconocida: la factura 7602 de la serie OC de la sucursal 01 es de una serie "
         "que numera la oficina central: ningún punto de venta de la sucursal la tiene: el lote no se consolida"},
        {"OC pasó a CAJA1", "OC", 7611, "La serie OC de la sucursal 01 es de un punto de venta: sus facturas llegan solo con el fin "
                                        "de día de la tienda",
         nullptr},
    };
    Sesion s(bd->Nombre(), operador, bd->Clave());
    ASSERT_TRUE(s.Conectada());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = '%1' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = 'CAJA1'")
                        .arg(QLatin1String(c.cajas)));
        QString error;
        EXPECT_EQ(s.Ejecuta(oficina.arg(c.numero), &error), c.oficina_rechazo == nullptr) << error.toStdString();
        if (c.oficina_rechazo) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.oficina_rechazo))) << error.toStdString();
        }
        const QString antes = bd->Huella();
        const bool consolidado = Consolida(tienda(c.numero + 1), QStringLiteral("SERIE-UNICA-%1").arg(c.numero), nullptr, &error);
        EXPECT_EQ(consolidado, c.tienda_rechazo == nullptr) << error.toStdString();
        if (c.tienda_rechazo) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.tienda_rechazo))) << error.toStdString();
            EXPECT_EQ(bd->Huella(), antes);
        }
    }
    // Each invoice where its numberer put it: the office's first one kept, the store's after the handover.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA || ORIGEN_FACTURA, ' ' ORDER BY NUMERO_FACTURA) FROM FA_FACTURA_ENC "
                                   "WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND CODIGO_SERIE = 'OC' AND NUMERO_FACTURA > 7600")),
              QStringLiteral("7601C 7612V"));
    bd->Ejecuta(QStringLiteral("UPDATE GN_PUNTO_VENTA SET CODIGO_SERIE = 'A' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PUNTO_VENTA = 'CAJA1'"));
}

// Staged sales numbered desde..hasta of three lines each over six products, every seventh annulled
// at the store, with quantities that move which location holds most of a product.
QString Ventas(int desde, int hasta)
{
    return QStringLiteral(
               "INSERT INTO TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE, "
               "NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION, "
               "FECHA_AUTORIZACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE, "
               "CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR, "
               "MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, MONTO_EFECTIVO, "
               "MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORR_IMPRESION, VALOR_MOTIVO, OBS_CANCELACION, "
               "USUARIO_CANCELO, FECHA_CANCELO, NOMBRE_FACTURA, DIRECCION_FACTURA, CORRELATIVO_CUADRE) "
               "SELECT '01', '01', g, 'CAJA1', 'A', g, '2026-03-02', CASE WHEN g % 7 = 0 THEN 'X' ELSE 'F' END, 'cajero', "
               "'2026-03-02 10:00', '', Null, 12, 0, 0, 0, 'CF', 2, '', 'V01', 'GTQ', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "
               "CASE WHEN g % 7 = 0 THEN 'ERR' ELSE '' END, '', CASE WHEN g % 7 = 0 THEN 'cajero' ELSE '' END, "
               "CASE WHEN g % 7 = 0 THEN timestamp '2026-03-02 18:00' END, '', '', 1 FROM generate_series(%1, %2) g;"
               "INSERT INTO TM_FA_FACTURA_DET SELECT '01', '01', g, p, 'UNI', l, c, c, c, 100, 0, 100, 112, 100 * c, 0, 0, "
               "100 * c, 12 * c, 112 * c FROM generate_series(%1, %2) g CROSS JOIN LATERAL (SELECT l, 2 + (g * l) % 9 AS c, "
               "(ARRAY['CAM001', 'CAM002', 'CAM004', 'PAN002', 'TEN001', 'CAM005'])[1 + (g + l) % 6] AS p "
               "FROM generate_series(1, 3) l) x;")
        .arg(desde)
        .arg(hasta);
}

// What posting leaves: stock, movements (but their times), lines, references, counters, the
// invoices' costs and states; each table's rows in the order of their text, the database's own
// login named alike.
QString Estado_Posteo(BaseDatosPrueba* base)
{
    const auto filas = [](const char* fila, const char* tabla) {
        return QStringLiteral("(SELECT string_agg(x, ';' ORDER BY x) FROM (SELECT %1 AS x FROM %2) t)")
            .arg(QLatin1String(fila), QLatin1String(tabla));
    };
    const QStringList partes = {
        filas("concat_ws(' ', CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)", "IN_UBICACION_PRODUCTO"),
        filas("concat_ws(' ', CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP)", "IN_BODEGA_PRODUCTO"),
        filas("concat_ws(' ', CODIGO_PRODUCTO, DISPONIBLE_PRODUCTO)", "IN_PRODUCTO_EXISTENCIA"),
        filas("concat_ws(' ', CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, "
              "OBSERVACION, ESTADO_MOVIMIENTO, USUARIO_CREACION, USUARIO_AUTORIZO, FECHA_AUTORIZO IS NULL)",
              "IN_MOVIMIENTO_ENC"),
        filas("d::text", "IN_MOVIMIENTO_DET d"),
        filas("r::text", "IN_MOVIMIENTO_REFERENCIA r"),
        filas("c::text", "IN_CORRELATIVO_MOVIMIENTO c"),
        filas("concat_ws(' ', NUMERO_FACTURA, CODIGO_PRODUCTO, COSTO_ST)", "FA_FACTURA_DET"),
        filas("concat_ws(' ', NUMERO_FACTURA, ESTADO_FACTURA, EXISTENCIA_AFECTADA, USUARIO_AUTORIZACION, "
              "FECHA_AUTORIZACION IS NULL, MONTO_TOTAL)",
              "FA_FACTURA_ENC")};
    // The fixture's login names hold letters, digits and underscores only.
    return base->Valor(QStringLiteral("SELECT replace(concat_ws(E'\\n', %1), '%2', 'usuario')")
                           .arg(partes.join(QStringLiteral(", ")), base->Usuario()));
}

// A batch whose products leave one or several candidate locations of the warehouse (inactive
// ones still holding some drop out as they empty), with annulled invoices and invoices the centre
// already posted, ends exactly as posting its invoices one at a time with FA_Facturacion.
TEST(FinDiaPosteo, ElLotePosteadoDeUnaVezDejaLoMismoQueFacturaPorFactura)
{
    std::unique_ptr<BaseDatosPrueba> de_una_vez(Base_Fin_Dia(QStringLiteral("CAJA-SUR"))),
        una_a_una(Base_Fin_Dia(QStringLiteral("CAJA-SUR")));
    // One at a time, every invoice as FA_Facturacion takes it: the ones the import wrote posted,
    // pending their goods again.
    una_a_una->Ejecuta(QStringLiteral(
        "CREATE OR REPLACE FUNCTION fa_fin_dia_postea_lote(p_posteadas public.TM_FA_FACTURA_ENC[]) RETURNS integer LANGUAGE sql "
        "AS $$ UPDATE FA_FACTURA_ENC f SET EXISTENCIA_AFECTADA = 'N' FROM unnest(p_posteadas) e "
        "WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND f.CODIGO_SERIE = e.CODIGO_SERIE "
        "AND f.NUMERO_FACTURA = e.NUMERO_FACTURA; SELECT FA_Procesa_Facturas_PV() $$"));
    for (BaseDatosPrueba* base : {de_una_vez.get(), una_a_una.get()}) {
        // A-01 is the one active location: PAN002 has no other; CAM001, CAM002 and TEN001 also
        // inactive ones that hold some.
        base->Ejecuta(QStringLiteral(
            "UPDATE IN_UBICACION SET ESTADO_UBICA = 'I' WHERE CODIGO_EMPRESA = '01' AND CODIGO_BODEGA = 'PRI' AND CODIGO_UBICA <> 'A-01';"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA) "
            "VALUES ('01', 'PRI', 'C-01', 'Cerrada', 'I');"
            "INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
            "VALUES ('01', 'PRI', 'A-02', 'CAM001', 30), ('01', 'PRI', 'C-01', 'CAM002', 40), ('01', 'PRI', 'C-01', 'CAM001', 22)"));
    }
    const std::pair<std::pair<int, int>, const char*> lotes[] = {{{801, 860}, "POSTEO-1"}, {{841, 900}, "POSTEO-2"}};
    for (const auto& [numeros, lote] : lotes) {
        for (BaseDatosPrueba* base : {de_una_vez.get(), una_a_una.get()}) {
            Sesion s(base->Nombre(), base->Usuario(), base->Clave());
            QString error, texto;
            ASSERT_TRUE(s.Ejecuta(QStringLiteral("SELECT FA_Inicializa_Temporales();") + Ventas(numeros.first, numeros.second) +
                                      QStringLiteral("SELECT FA_Consolida_Lote('CAJA-SUR', '%1');").arg(QLatin1String(lote)),
                                  &error, &texto))
                << error.toStdString();
        }
        EXPECT_EQ(Estado_Posteo(de_una_vez.get()), Estado_Posteo(una_a_una.get())) << lote;
    }
    // Every location took part, and the already posted invoices moved nothing again.
    EXPECT_EQ(de_una_vez->Valor(QStringLiteral("SELECT string_agg(DISTINCT rtrim(d.CODIGO_UBICA), ' ') FROM IN_MOVIMIENTO_DET d "
                                               "JOIN IN_MOVIMIENTO_REFERENCIA r USING (CODIGO_EMPRESA, CODIGO_BODEGA, "
                                               "CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) WHERE r.TIPO_REFERENCIA = 'FA' "
                                               "AND r.REFERENCIA3::int BETWEEN 801 AND 900")),
              QStringLiteral("A-01 A-02 B-01 C-01"));
    EXPECT_EQ(de_una_vez->Valor(QStringLiteral("SELECT count(*) FILTER (WHERE n > 1) || ' ' || count(*) FROM (SELECT REFERENCIA3, "
                                               "count(*) AS n FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'FA' AND "
                                               "REFERENCIA3::int BETWEEN 801 AND 900 GROUP BY 1) x")),
              QStringLiteral("0 86"));
}

// A batch that holds an invoice the centre has of another origin goes one invoice at a time, and
// its new invoices, which the import wrote posted, still take their goods out, each once.
TEST(FinDiaPosteo, UnLoteConUnaFacturaDeOtroOrigenLasPosteaTodasUnaAUna)
{
    std::unique_ptr<BaseDatosPrueba> base(Base_Fin_Dia(QStringLiteral("CAJA-SUR")));
    Sesion s(base->Nombre(), base->Usuario(), base->Clave());
    QString error, texto;
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("SELECT FA_Inicializa_Temporales();") + Ventas(801, 805) +
                              QStringLiteral("SELECT FA_Consolida_Lote('CAJA-SUR', 'OTRO-ORIGEN-1');"),
                          &error, &texto))
        << error.toStdString();
    base->Ejecuta(QStringLiteral("UPDATE FA_FACTURA_ENC SET ORIGEN_FACTURA = 'C', EXISTENCIA_AFECTADA = 'N' WHERE NUMERO_FACTURA = 801"));
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("SELECT FA_Inicializa_Temporales();") + Ventas(801, 812) +
                              QStringLiteral("SELECT FA_Consolida_Lote('CAJA-SUR', 'OTRO-ORIGEN-2');"),
                          &error, &texto))
        << error.toStdString();
    // 806 to 812 are new; 812 is annulled.
    EXPECT_EQ(base->Valor(QStringLiteral(
                  "SELECT string_agg(concat_ws(':', f.NUMERO_FACTURA, f.ESTADO_FACTURA, f.EXISTENCIA_AFECTADA, "
                  "(SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA r WHERE r.TIPO_REFERENCIA = 'FA' "
                  "AND r.REFERENCIA3 = f.NUMERO_FACTURA::text)), ' ' ORDER BY f.NUMERO_FACTURA) "
                  "FROM FA_FACTURA_ENC f WHERE f.NUMERO_FACTURA BETWEEN 806 AND 812")),
              QStringLiteral("806:F:S:1 807:F:S:1 808:F:S:1 809:F:S:1 810:F:S:1 811:F:S:1 812:X:N:0"));
}

// A consolidated line's cost: its product's by the product's kind of cost (the invoicing
// warehouse's, the standard one or the average) when its invoice takes goods out, none when the
// invoice was annulled or takes nothing out.
struct CasoCosto {
    int numero;
    const char* estado;
    int cantidad_st;
    const char* tipo_costo;
    const char* costo;
};

class FinDiaCosto : public ::testing::TestWithParam<CasoCosto> {
protected:
    static void SetUpTestSuite()
    {
        bd = Base_Fin_Dia(QStringLiteral("CAJA-COSTO"));
        bd->Ejecuta(QStringLiteral(
            "UPDATE IN_PRODUCTO SET COSTO_PROMEDIO = 11.5, COSTO_ACTIVO = 12.25 WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'CAM005';"
            "INSERT INTO IN_BODEGA_PRODUCTO AS x (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, COSTO_BP) "
            "VALUES ('01', fa_bodega_factura('01', '01'), 'CAM005', 13.75) "
            "ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO) DO UPDATE SET COSTO_BP = EXCLUDED.COSTO_BP"));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }
    static BaseDatosPrueba* bd;
};
BaseDatosPrueba* FinDiaCosto::bd = nullptr;

TEST_P(FinDiaCosto, LaLineaLlevaElCostoDeSuProductoCuandoLaFacturaSacaMercaderia)
{
    const CasoCosto& c = GetParam();
    bd->Ejecuta(QStringLiteral("UPDATE IN_PRODUCTO SET TIPO_COSTO = '%1' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'CAM005'")
                    .arg(QLatin1String(c.tipo_costo)));
    Sesion s(bd->Nombre(), bd->Usuario(), bd->Clave());
    QString error, texto;
    ASSERT_TRUE(s.Ejecuta(QStringLiteral("SELECT FA_Inicializa_Temporales();") +
                              Encabezado(c.numero, c.numero, *c.estado == 'X' ? Anulacion() : QStringLiteral("ESTADO_FACTURA => 'F'")) +
                              Linea(c.numero, "CAM005", "UNI", 1, c.cantidad_st, c.cantidad_st, 100) +
                              QStringLiteral("SELECT FA_Consolida_Lote('caja-costo', 'COSTO-%1');").arg(c.numero),
                          &error, &texto))
        << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (COSTO_ST = %1)::text FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' "
                                       "AND CODIGO_SERIE = 'A' AND NUMERO_FACTURA = %2")
                            .arg(QLatin1String(c.costo))
                            .arg(c.numero)),
              QStringLiteral("true"))
        << c.estado << " " << c.cantidad_st << " " << c.tipo_costo;
}

INSTANTIATE_TEST_SUITE_P(FinDia, FinDiaCosto,
                         ::testing::Values(CasoCosto{951, "F", 2, "P", "11.5"}, CasoCosto{952, "F", 2, "S", "12.25"},
                                           CasoCosto{953, "F", 2, "B", "13.75"}, CasoCosto{954, "X", 2, "P", "0"},
                                           CasoCosto{955, "F", 0, "B", "0"}));

}  // namespace
