// The store's end-of-day batch at the store database: the rows it sends are fixed once, each
// exchange file's function returns exactly the rows and values the central office loads, and the
// marking marks exactly the batch's rows, all or nothing, leaving what came later for the next batch.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDiaTienda.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FinDiaTienda : public ::testing::Test {
protected:
    // A store of its own for every test: each one marks rows.
    void SetUp() override
    {
        bd = std::make_unique<BaseDatosPrueba>(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        bd->Ejecuta(Datos_Fin_Dia());
        // The end of day is the store's exchange login's: the batch functions check its role.
        login = bd->Crea_Login_Intercambio();
        s = std::make_unique<Sesion>(bd->Nombre(), login, bd->Clave());
    }

    // Fixes batch id as the end of day does, in one snapshot; answers the vouchers held back.
    QStringList Prepara(const QString& id)
    {
        QString error;
        // The batches' lock, held on a connection of its own as the end of day holds it.
        Sesion cerrojo(bd->Nombre(), login, bd->Clave());
        EXPECT_TRUE(cerrojo.Ejecuta(QStringLiteral("BEGIN"), &error)) << error.toStdString();
        EXPECT_TRUE(cerrojo.Ejecuta(QStringLiteral("SELECT PV_Lote_Bloquea()"), &error)) << error.toStdString();
        EXPECT_TRUE(s->Ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"), &error)) << error.toStdString();
        const QString mensajes = s->Valor(QStringLiteral("SELECT coalesce(string_agg(m, E'\\n'), '') FROM PV_Lote_Prepara('%1', 'CAJA1') m")
                                              .arg(id));
        EXPECT_TRUE(s->Ejecuta(QStringLiteral("COMMIT"), &error)) << error.toStdString();
        EXPECT_TRUE(cerrojo.Ejecuta(QStringLiteral("ROLLBACK"), &error)) << error.toStdString();
        return mensajes.isEmpty() ? QStringList() : mensajes.split(QLatin1Char('\n'));
    }
    // The rows a file function returns, in its order, fields joined by "|", a NULL as "∅".
    QStringList Filas(const QString& llamada)
    {
        const QString texto = s->Valor(QStringLiteral(
            "SELECT coalesce(string_agg((SELECT string_agg(coalesce(j.value #>> '{}', '∅'), '|' ORDER BY j.n) "
            "FROM json_each(row_to_json(f)) WITH ORDINALITY AS j (clave, value, n)), E'\\x1e'), '') FROM %1 f")
                                          .arg(llamada));
        return texto.isEmpty() ? QStringList() : texto.split(QChar(0x1e));
    }
    QString Rechazo(const QString& sql)
    {
        QString error;
        EXPECT_FALSE(s->Ejecuta(sql, &error)) << sql.toStdString();
        QString primera = error.section(QLatin1Char('\n'), 0, 0);
        primera.remove(QRegularExpression(QStringLiteral("^ERROR:\\s+")));
        return primera;
    }
    // The export date number the batch gives its voucher rows.
    QString Numero_Fecha(const QString& id)
    {
        return s->Valor(QStringLiteral("SELECT pv_numero_fecha_exportacion(FECHA_EXPORTACION) FROM PV_LOTE_ENVIO WHERE ID_LOTE = '%1'")
                            .arg(id));
    }

    std::unique_ptr<BaseDatosPrueba> bd;
    QString login;   // the store's exchange login
    std::unique_ptr<Sesion> s;
};

TEST_F(FinDiaTienda, CadaArchivoLlevaLasFilasDelLoteCampoPorCampo)
{
    Prepara(QStringLiteral("L1"));
    const QString n = Numero_Fecha(QStringLiteral("L1"));
    const QString creado = bd->Valor(QStringLiteral(
        "SELECT USUARIO_CREACION || '|' || to_char(FECHA_CREACION, 'YYYY-MM-DD HH24:MI:SS') FROM PV_SERIE_CORRELATIVO"));
    struct Archivo {
        QString llamada;
        QStringList filas;
    };
    const QList<Archivo> archivos = {
        {QStringLiteral("PV_Fin_Dia_Cliente('L1')"),
         {QStringLiteral("01|9988776-5|0|Ferretería \"El Martillo\", S.A.|Km. 15, carretera a El Salvador|∅|N|S|12.500|GTQ|∅|N"),
          QStringLiteral("01|5566778-9|77|Comercial Ñandú|Zona 4, Mixco|2211-3344|S|N|0.000|GTQ|PUB|S")}},
        {QStringLiteral("PV_Fin_Dia_Cuadre('L1')"),
         {QStringLiteral("01|01|CAJA1|GTQ|2026-12-14 18:30:05|7|250.5000|100.0000|80.2500|30.0000|250.5000|100.0000|80.2500|"
                         "30.0000|0.0000|Sin novedad, todo \"bien\"|0.0000|cajero1|52.5000"),
          QStringLiteral("01|01|CAJA1|USD|2026-12-14 18:30:05|7|20.0000|0.0000|0.0000|0.0000|19.0000|0.0000|0.0000|0.0000|"
                         "0.0000|∅|-1.0000|cajero1|0.0000")}},
        {QStringLiteral("PV_Fin_Dia_Deposito('L1')"),
         {QStringLiteral("01|01|CAJA1|GTQ|2026-12-14 18:30:05|7|BAM|001|55,66|250.5000|60.0000|40.0000|350.5000")}},
        {QStringLiteral("PV_Fin_Dia_Correlativo()"),
         {QStringLiteral("01|01|A|1|1|∅|10000|100|2026-0001 del: 02/01/2026|%1|P").arg(creado)}},
        {QStringLiteral("PV_Fin_Dia_Factura_Enc('L1')"),
         {QStringLiteral("01|01|101|CAJA1|A|1001|2026-12-14 00:00:00|F|cajero1|2026-12-14 10:15:30|∅|∅|12.000|2.500|0.000|2.500|"
                         "5566778-9|77|PUB|V01|GTQ|1.0000000|1.0000000|0.1290323|200.0000|0.0000|0.0000|195.0000|20.8900|195.0000|"
                         "10.0000|100.0000|80.2500|4.7500|0.0000|1|∅|∅|∅|∅|Comercial Ñandú, S.A.|∅|7"),
          QStringLiteral("01|01|103|CAJA1|A|1003|2026-12-14 00:00:00|X|cajero1|2026-12-14 12:00:00|∅|∅|12.000|0.000|0.000|0.000|"
                         "CF|2|∅|V01|GTQ|1.0000000|1.0000000|1.0000000|30.0000|0.0000|0.0000|30.0000|3.2100|30.0000|0.0000|"
                         "0.0000|30.0000|0.0000|0.0000|∅|ANU01|Error de digitación|supervisor|2026-12-14 12:05:00|∅|∅|7")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Obs('L1')"),
         {QStringLiteral("01|01|101|Entregar en bodega, \"puerta 2\"\r\nllamar antes")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Descuento('L1')"), {QStringLiteral("01|01|101|TARJ-0001")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Otros('L1')"), {QStringLiteral("01|01|101|VALE|1|12|∅|∅|∅|4.7500")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Cheque('L1')"), {QStringLiteral("01|01|101|BAM|A|123456|2026-12-14 00:00:00|100.0000")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Det('L1')"),
         {QStringLiteral("01|01|101|ZAP001|UNI|1|2.00000|2.00000|2.00000|100.00000|0.000|97.50000|97.50000|200.0000|0.0000|"
                         "5.0000|195.0000|20.8900|195.0000")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Reserva('L1')"), {QStringLiteral("01|01|101|PRI|B-01|ZAP001|UNI|2.00000|2.00000")}},
        // The annulled 103 travels without its returns; the equal lines of vouchers 11 and 12 stay two.
        {QStringLiteral("PV_Fin_Dia_Factura_Devolucion('L1')"),
         {QStringLiteral("01|01|101|2026-12-14 00:00:00|77|ZAP002|UNI|PRI|B-01|PUB|GTQ|1.00000|BUENO|1.0000000|1.0000000|"
                         "0.1290323|100.000"),
          QStringLiteral("01|01|%1|2026-11-30 00:00:00|77|ZAP003|UNI|PRI|B-02|MAY|GTQ|1.00000|DANAD|1.0000000|1.0000000|"
                         "0.1290323|100.000").arg(n),
          QStringLiteral("01|01|%1|2026-11-30 00:00:00|77|ZAP003|UNI|PRI|B-02|MAY|GTQ|1.00000|DANAD|1.0000000|1.0000000|"
                         "0.1290323|100.000").arg(n)}},
        {QStringLiteral("PV_Fin_Dia_Factura_Det_Subcodigo('L1')"),
         {QStringLiteral("01|01|101|ZAP001|UNI|T40-NEGRO|1.00000"), QStringLiteral("01|01|101|ZAP001|UNI|T41-NEGRO|1.00000")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Reserva_Subcodigo('L1')"),
         {QStringLiteral("01|01|101|PRI|B-01|ZAP001|UNI|T40-NEGRO|1.00000|1.00000")}},
        {QStringLiteral("PV_Fin_Dia_Factura_Devolucion_Subcodigo('L1')"),
         {QStringLiteral("01|01|101|2026-12-14 00:00:00|77|ZAP002|UNI|PRI|B-01|T38-ROJO|1.00000"),
          QStringLiteral("01|01|%1|2026-11-30 00:00:00|77|ZAP003|UNI|PRI|B-02|T42-AZUL|1.00000").arg(n),
          QStringLiteral("01|01|%1|2026-11-30 00:00:00|77|ZAP003|UNI|PRI|B-02|T42-AZUL|1.00000").arg(n)}},
        // Card numbers as stored, masked; the annulled 103's card goes too.
        {QStringLiteral("PV_Fin_Dia_Factura_TC('L1')"),
         {QStringLiteral("01|01|101|411111******1111|12/28|VISA|998877|50.2500"),
          QStringLiteral("01|01|101|550000******0004|01/27|MC|∅|30.0000"),
          QStringLiteral("01|01|103|411111******2222|03/29|VISA|5|30.0000")}},
    };
    for (const Archivo& a : archivos) {
        EXPECT_EQ(Filas(a.llamada), a.filas) << a.llamada.toStdString();
    }
    EXPECT_EQ(n, bd->Valor(QStringLiteral("SELECT to_char(current_date, 'FMMMDDYYYY')")));
}

// The voucher rows' entry sequence: month, day and year as one integer, the month without its zero.
TEST_F(FinDiaTienda, NumeroDeFechaDeExportacion)
{
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT pv_numero_fecha_exportacion(DATE '2026-12-13')")), QStringLiteral("12132026"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT pv_numero_fecha_exportacion(DATE '2026-01-05')")), QStringLiteral("1052026"));
}

// A voucher goes with the dollar currency's rate, else its own currency's; without either, or
// without its company's parameters or base currency, it is held back, logged and left unmarked.
TEST_F(FinDiaTienda, TasaDolarDelValeORetencion)
{
    struct Caso {
        const char* ajuste;
        const char* tasa;      // the voucher rows' dollar rate, or nullptr when held back
        const char* mensaje;   // the end of the log line of voucher 11
    };
    const Caso casos[] = {
        {"SELECT 1", "0.1290323", nullptr},
        {"UPDATE PV_PARAMETRO SET MONEDA_DOLAR = NULL", "1.0000000", nullptr},
        {"UPDATE PV_PARAMETRO SET MONEDA_DOLAR = 'EUR'", "1.0000000", nullptr},
        {"UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 4 WHERE CODIGO_MONEDA = 'USD'", "0.2500000", nullptr},
        {"UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 3 WHERE CODIGO_MONEDA = 'USD'", "0.3333333", nullptr},
        // A rate whose inverse does not fit is as good as none.
        {"UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = 0.0000001 WHERE CODIGO_MONEDA = 'USD'", "1.0000000", nullptr},
        {"UPDATE PV_PARAMETRO SET MONEDA_DOLAR = 'EUR', MONEDA_BASE = 'XXX'", nullptr, "no hay tasa de cambio del dólar"},
        {"UPDATE PV_PARAMETRO SET MONEDA_BASE = NULL", nullptr, "la empresa no tiene moneda base"},
        {"DELETE FROM PV_PARAMETRO", nullptr, "la empresa no tiene parámetros"},
    };
    int k = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        const QString id = QStringLiteral("T%1").arg(++k);
        bd->Ejecuta(QStringLiteral("UPDATE PV_PARAMETRO SET MONEDA_BASE = 'GTQ', MONEDA_DOLAR = 'USD';"
                                   "UPDATE PV_MONEDA SET TASA_EQUIVALENTE_A_BASE = CASE CODIGO_MONEDA WHEN 'USD' THEN 7.75 ELSE 1 END;")
                    + QLatin1String(c.ajuste));
        const QStringList mensajes = Prepara(id);
        const QStringList tasas = Filas(QStringLiteral(
            "(SELECT DISTINCT \"TASA_DOLAR\" FROM PV_Fin_Dia_Factura_Devolucion('%1') WHERE \"SECUENCIA_INGRESO\" <> 101)").arg(id));
        const QStringList vales = Filas(QStringLiteral(
            "(SELECT NUMERO_VALE FROM PV_LOTE_VALE WHERE ID_LOTE = '%1' ORDER BY 1)").arg(id));
        if (c.tasa) {
            EXPECT_EQ(tasas, QStringList{QLatin1String(c.tasa)});
            EXPECT_EQ(vales, (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
            EXPECT_EQ(mensajes.size(), 1);   // company 02's voucher 15
        } else {
            EXPECT_TRUE(tasas.isEmpty());
            EXPECT_TRUE(vales.isEmpty());
            ASSERT_EQ(mensajes.size(), 3);
            EXPECT_EQ(mensajes.at(0),
                      QStringLiteral("El vale de devolución 11 de la empresa 01, sucursal 01, no se envía: %1").arg(QString::fromUtf8(c.mensaje)));
        }
    }
}

TEST_F(FinDiaTienda, ValeDeEmpresaSinParametrosSeRetieneYNoSeMarca)
{
    EXPECT_EQ(Prepara(QStringLiteral("L1")),
              QStringList{QStringLiteral("El vale de devolución 15 de la empresa 02, sucursal 01, no se envía: la empresa no tiene parámetros")});
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Marca('L1')")), QStringLiteral("8"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT string_agg(NUMERO_VALE || ':' || ACTUALIZADO_A_CENTRAL, ' ' ORDER BY NUMERO_VALE) "
                                      "FROM PV_VALE_DEV_ENC")),
              QStringLiteral("11:1 12:1 13:0 14:1 15:0"));
}

// What the tills did after the batch was fixed waits for the next batch: a new invoice, a new
// client, a client changed again; the marking touches nothing else.
TEST_F(FinDiaTienda, MarcaExactamenteLoQueElLoteFijo)
{
    Prepara(QStringLiteral("L1"));
    bd->Ejecuta(QStringLiteral(
        "BEGIN; SET LOCAL session_replication_role = replica;"
        "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE, "
        "NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, CORRELATIVO_CUADRE) "
        "VALUES ('01', '01', 106, 'CAJA1', 'A', 1004, DATE '2026-12-14', 'F', 2, 'V01', 'GTQ', 7);"
        "INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, CODIGO_MONEDA, "
        "PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO) VALUES ('01', '1111111-1', 0, 'N', 'S', 'GTQ', 'N', 1);"
        "UPDATE PV_CLIENTE SET TELEFONO_CLIENTE = '5555-0000' WHERE CODIGO_CLIENTE = 77 AND NIT_CLIENTE = '5566778-9';"
        "COMMIT;"));
    EXPECT_EQ(Filas(QStringLiteral("(SELECT \"SECUENCIA_INGRESO\" FROM PV_Fin_Dia_Factura_Enc('L1')) ")),
              (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Marca('L1')")), QStringLiteral("7"));

    EXPECT_EQ(s->Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE) || ':' || ACTUALIZAR_REGISTRO, ' ' ORDER BY NIT_CLIENTE) "
                                      "FROM PV_CLIENTE WHERE CODIGO_CLIENTE IN (0, 77)")),
              QStringLiteral("1111111-1:1 5566778-9:1 5566779-0:0 9988776-5:0"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT string_agg(SECUENCIA_INGRESO || ':' || ACTUALIZADO_A_CENTRAL, ' ' "
                                      "ORDER BY SECUENCIA_INGRESO) FROM PV_FACTURA_ENC")),
              QStringLiteral("101:1 102:0 103:1 104:0 105:1 106:0"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_MONEDA) || CORRELATIVO_CUADRE || ':' || ACTUALIZADO_A_CENTRAL, ' ' "
                                      "ORDER BY CORRELATIVO_CUADRE, CODIGO_MONEDA) FROM PV_PUNTO_VENTA_CUADRE")),
              QStringLiteral("GTQ6:1 GTQ7:1 USD7:1"));

    // The next batch takes them, and nothing already marked.
    Prepara(QStringLiteral("L2"));
    EXPECT_EQ(Filas(QStringLiteral("(SELECT \"SECUENCIA_INGRESO\" FROM PV_Fin_Dia_Factura_Enc('L2')) ")), QStringList{QStringLiteral("106")});
    EXPECT_EQ(Filas(QStringLiteral("(SELECT \"Expr2\", \"TELEFONO_CLIENTE\" FROM PV_Fin_Dia_Cliente('L2')) ")),
              (QStringList{QStringLiteral("1111111-1|∅"), QStringLiteral("5566778-9|5555-0000")}));
    EXPECT_TRUE(Filas(QStringLiteral("PV_Fin_Dia_Cuadre('L2')")).isEmpty());
}

// With nothing new since the last batch, only the range table goes (the subcode files then hold
// only their header row).
TEST_F(FinDiaTienda, SegundaCorridaSinNadaNuevoSoloLlevaLosCorrelativos)
{
    Prepara(QStringLiteral("L1"));
    s->Valor(QStringLiteral("SELECT PV_Lote_Marca('L1')"));
    Prepara(QStringLiteral("L2"));
    const QStringList vacias = {
        QStringLiteral("PV_Fin_Dia_Cliente('L2')"), QStringLiteral("PV_Fin_Dia_Cuadre('L2')"),
        QStringLiteral("PV_Fin_Dia_Deposito('L2')"), QStringLiteral("PV_Fin_Dia_Factura_Enc('L2')"),
        QStringLiteral("PV_Fin_Dia_Factura_Obs('L2')"), QStringLiteral("PV_Fin_Dia_Factura_Descuento('L2')"),
        QStringLiteral("PV_Fin_Dia_Factura_Otros('L2')"), QStringLiteral("PV_Fin_Dia_Factura_Cheque('L2')"),
        QStringLiteral("PV_Fin_Dia_Factura_Det('L2')"), QStringLiteral("PV_Fin_Dia_Factura_Reserva('L2')"),
        QStringLiteral("PV_Fin_Dia_Factura_Devolucion('L2')"), QStringLiteral("PV_Fin_Dia_Factura_Det_Subcodigo('L2')"),
        QStringLiteral("PV_Fin_Dia_Factura_Reserva_Subcodigo('L2')"),
        QStringLiteral("PV_Fin_Dia_Factura_Devolucion_Subcodigo('L2')"), QStringLiteral("PV_Fin_Dia_Factura_TC('L2')"),
    };
    for (const QString& f : vacias) EXPECT_TRUE(Filas(f).isEmpty()) << f.toStdString();
    EXPECT_EQ(Filas(QStringLiteral("PV_Fin_Dia_Correlativo()")).size(), 1);
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Marca('L2')")), QStringLiteral("0"));
}

// A batch never carried is replaced by the next: its rows go with the new one, it is never marked
// and its files are never written again; marking is done once.
TEST_F(FinDiaTienda, LoteNoMarcadoSeReemplazaYNoSeMarca)
{
    Prepara(QStringLiteral("L1"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Pendiente()")), QStringLiteral("L1"));
    Prepara(QStringLiteral("L2"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Pendiente()")), QStringLiteral("L2"));
    EXPECT_TRUE(Filas(QStringLiteral("PV_Fin_Dia_Factura_Enc('L1')")).isEmpty());
    EXPECT_TRUE(Filas(QStringLiteral("PV_Fin_Dia_Factura_Devolucion('L1')")).isEmpty());
    EXPECT_EQ(Filas(QStringLiteral("PV_Fin_Dia_Factura_Enc('L2')")).size(), 2);
    EXPECT_EQ(Rechazo(QStringLiteral("SELECT PV_Lote_Marca('L1')")), QStringLiteral("El lote L1 fue reemplazado por otro y no se marca"));
    EXPECT_EQ(Rechazo(QStringLiteral("SELECT PV_Lote_Marca('ZZ')")), QStringLiteral("El lote ZZ no existe"));
    EXPECT_EQ(Rechazo(QStringLiteral("SELECT * FROM PV_Lote_Prepara('L1', 'CAJA1')")), QStringLiteral("El lote L1 ya fue reemplazado"));
    EXPECT_EQ(Rechazo(QStringLiteral("SELECT * FROM PV_Lote_Prepara(' ', 'CAJA1')")), QStringLiteral("Debe indicar el lote"));
    // Preparing the same batch again keeps what it fixed.
    EXPECT_TRUE(Prepara(QStringLiteral("L2")).isEmpty());
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT count(*) FROM PV_LOTE_FACTURA WHERE ID_LOTE = 'L2'")), QStringLiteral("2"));

    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Marca('L2')")), QStringLiteral("8"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Marca('L2')")), QStringLiteral("0"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT coalesce(PV_Lote_Pendiente(), '-')")), QStringLiteral("-"));
    EXPECT_EQ(Rechazo(QStringLiteral("SELECT * FROM PV_Lote_Prepara('L2', 'CAJA1')")), QStringLiteral("El lote L2 ya fue marcado"));
}

// A marking that fails half way marks nothing; a batch prepared and never marked marks nothing.
TEST_F(FinDiaTienda, MarcaFallidaNoMarcaNada)
{
    Prepara(QStringLiteral("L1"));
    bd->Ejecuta(QStringLiteral(
        "CREATE FUNCTION prueba_falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'sin disco'; END $$;"
        "CREATE TRIGGER prueba_falla BEFORE UPDATE ON PV_VALE_DEV_ENC FOR EACH ROW EXECUTE FUNCTION prueba_falla();"));
    const QString huella = bd->Huella();
    EXPECT_EQ(Rechazo(QStringLiteral("SELECT PV_Lote_Marca('L1')")), QStringLiteral("sin disco"));
    EXPECT_EQ(bd->Huella(), huella);
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT PV_Lote_Pendiente()")), QStringLiteral("L1"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 1")), QStringLiteral("1"));
    EXPECT_EQ(s->Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1")), QStringLiteral("2"));
}

}  // namespace
