// The central start of day on the demonstration central database: the job of one store machine
// writes its master-data files, read back here and compared with the database.
#include "sync/ArchivoIntercambio.h"
#include "sync/Trabajos.h"
#include "tests/support/BaseDatosPrueba.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Beside the demonstration data: a second list of the branch that starts the same day as its list
// (the higher code, ZZ, is the current one) with prices to round, a list that starts the day after
// tomorrow, an inactive product, a logo, a price level with a broken range, a drawer of 250, a
// client without tax identity and two whose last change is unknown or years old, another company
// and another branch with rows of their own.
const char* datos_inicio_dia = R"(
UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_PRECIO = 0 WHERE CODIGO_EMPRESA = '01' AND CODIGO_TIPO_PROD = 'SER';
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA)
SELECT '01', 'ZZ', 'Lista del mismo día', FECHA_INI, 'N', 'V', 'A' FROM GN_LISTA_PRECIO_ENC
WHERE CODIGO_EMPRESA = '01' AND CODIGO_LISTA = 'BASE';
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA)
VALUES ('01', 'FUT', 'Lista de pasado mañana', current_date + 2, 'S', 'V', 'A');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('01', 'ZZ', '01'), ('01', 'FUT', '01');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO,
                                 PRECIO_VENTA, MARGEN_GANANCIA)
SELECT '01', 'ZZ', CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO, v.precio, MARGEN_GANANCIA
FROM GN_LISTA_PRECIO_DET D JOIN (VALUES ('ZAP001', 10.456), ('REP001', 12.46)) v(producto, precio) ON v.producto = D.CODIGO_PRODUCTO
WHERE D.CODIGO_EMPRESA = '01' AND D.CODIGO_LISTA = 'BASE' AND D.CODIGO_NIVEL_PRECIO = 'PUB';
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO,
                                 PRECIO_VENTA, MARGEN_GANANCIA)
SELECT '01', 'FUT', CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO, 1, MARGEN_GANANCIA
FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = '01' AND CODIGO_LISTA = 'BASE';
UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_EMPRESA = '01' AND CODIGO_PRODUCTO = 'ZAP001';
INSERT INTO GN_EMPRESA_IMAGEN (CODIGO_EMPRESA, TIPO_ARCHIVO, IMAGEN) VALUES ('01', 'JPG', decode('ffd8000a2c22ffd9', 'hex'));
UPDATE GN_NIVEL_PRECIO SET CANTIDAD_INICIAL = 1.6, CANTIDAD_FINAL = 10.4 WHERE CODIGO_EMPRESA = '01' AND CODIGO_NIVEL_PRECIO = 'MAY';
UPDATE GN_PUNTO_VENTA_GAVETA SET MONTO_INICIAL = 250 WHERE CODIGO_EMPRESA = '01';
DELETE FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE = 3;
UPDATE GN_CLIENTE SET ULTIMO_MANTENIMIENTO = CASE CODIGO_CLIENTE WHEN 1 THEN NULL ELSE timestamp '2001-05-01' END
WHERE CODIGO_EMPRESA = '01' AND CODIGO_CLIENTE IN (1, 2);
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) VALUES ('02', 'Otra empresa', '999', 'A');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
VALUES ('02', 'EUR', 'Euro', '€', 8.5, 'A');
INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, ESTADO_BANCO) VALUES ('02', 'B2', 'Banco de otra empresa', 'A');
INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR, ESTADO_EMISOR)
VALUES ('02', 'E2', 'Emisor de otra empresa', 'A');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES ('01', '02', 'Otra sucursal', 'A');
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, MODULO_CC, ESTADO_SERIE)
VALUES ('01', '02', 'B', 'Serie de otra sucursal', 'A', 'S', 'N', 'A');
INSERT INTO GN_PUNTO_VENTA VALUES ('01', '02', 'CAJA9', 'A', 'B', 'OTRA', 'Otro responsable', 'A');
INSERT INTO GN_PUNTO_VENTA_GAVETA VALUES ('01', '02', 'CAJA9', 'GTQ', 'Gaveta de otra sucursal', 10);
)";

struct ArchivoEsperado {
    const char* sufijo;
    const char* comillas;
    const char* filas_sql;   // how many rows the central database holds for company 01, branch 01
};

// The eighteen files of the master data with their masks, and the rows each must hold.
const ArchivoEsperado archivos_esperados[] = {
    {"_PV_MONEDA.Kvl", "11110", "SELECT count(*) FROM GN_MONEDA WHERE CODIGO_EMPRESA = '01' AND ESTADO_MONEDA = 'A'"},
    {"_PV_LISTA_PRECIO.Kvl", "111110", "SELECT count(*) FROM GN_LISTA_PRECIO_DET WHERE CODIGO_LISTA = 'ZZ'"},
    {"_PV_PARAMETRO.Kvl", "11111110111111101", "SELECT 1"},
    {"_PV_MOTIVO.Kvl", "1111",
     "SELECT count(*) FROM GN_MOTIVO WHERE CODIGO_EMPRESA = '01' AND TIPO_MOTIVO IN ('ANFAC', 'ESTME') AND ESTADO_MOTIVO = 'A'"},
    {"_PV_EMPRESA_IMAGEN.Kvl", "110", "SELECT count(*) FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = '01'"},
    {"_PV_SERIE.Kvl", "111111",
     "SELECT count(*) FROM GN_SERIE WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND MODULO_FA = 'S' AND ESTADO_SERIE = 'A'"},
    {"_PV_SERIE_CORRELATIVO.Kvl", "111000001101",
     "SELECT count(*) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"_PV_CLIENTE.Kvl", "1101111101110", "SELECT count(*) FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = '01'"},
    {"_PV_CLIENTE_DESCUENTO.Kvl", "1011110",
     "SELECT count(*) FROM GN_CLIENTE_DESCUENTO WHERE CODIGO_EMPRESA = '01' AND ESTADO_DESCUENTO = 'A'"},
    {"_PV_CLIENTE_OMISION.Kvl", "1110111", "SELECT count(*) FROM GN_CLIENTE_OMISION WHERE CODIGO_EMPRESA = '01'"},
    {"_PV_BANCO.Kvl", "111", "SELECT count(*) FROM GN_BANCO WHERE CODIGO_EMPRESA = '01' AND ESTADO_BANCO = 'A'"},
    {"_PV_BANCO_CUENTA.Kvl", "111111", "SELECT count(*) FROM GN_BANCO_CUENTA WHERE CODIGO_EMPRESA = '01' AND ESTADO_CUENTA = 'A'"},
    {"_PV_PUNTO_VENTA.Kvl", "1111111",
     "SELECT count(*) FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND ESTADO_PUNTO_VENTA = 'A'"},
    {"_PV_PUNTO_VENTA_GAVETA.Kvl", "111110",
     "SELECT count(*) FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"_PV_VENDEDOR.Kvl", "1111", "SELECT count(*) FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = '01' AND ESTADO_VENDEDOR = 'A'"},
    {"_PV_OTRO_TIPO_PAGO.Kvl", "1111111111111",
     "SELECT count(*) FROM GN_OTRO_TIPO_PAGO WHERE CODIGO_EMPRESA = '01' AND ESTADO_TIPO_PAGO = 'A'"},
    {"_PV_NIVEL_PRECIO.Kvl", "111000",
     "SELECT count(*) FROM GN_NIVEL_PRECIO WHERE CODIGO_EMPRESA = '01' AND ESTADO_NIVEL_PRECIO = 'A'"},
    {"_PV_EMISOR_TC.Kvl", "111", "SELECT count(*) FROM GN_EMISOR_TC WHERE CODIGO_EMPRESA = '01' AND ESTADO_EMISOR = 'A'"},
};

class InicioDiaServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bd = new BaseDatosPrueba(QStringLiteral("central"));
        bd->Carga_Demostracion();
        bd->Ejecuta(QString::fromUtf8(datos_inicio_dia));
    }
    static void TearDownTestSuite()
    {
        delete bd;
        bd = nullptr;
    }

    ParametrosTrabajo Parametros(const QString& maquina, const QString& empresa, const QString& sucursal) const
    {
        ParametrosTrabajo p;
        p.bd = ParametrosBD{Socket_Cluster_Pruebas(), bd->Usuario(), bd->Clave(), bd->Nombre()};
        p.directorio_trabajo = carpeta.path() + QLatin1Char('/');
        p.nombre_maquina = maquina;
        p.empresa_destino = empresa;
        p.sucursal_destino = sucursal;
        p.bitacora_dts = carpeta.filePath(QStringLiteral("SRV_Inicio_Dia.log"));
        return p;
    }

    // The rows of a file as its reader gives them; a NULL field reads "<NULL>".
    QList<QStringList> Filas(const QString& nombre, const QString& comillas) const
    {
        FormatoIntercambio f;
        for (int k = 0; k < comillas.size(); ++k) f.columnas << QStringLiteral("C%1").arg(k + 1);
        f.comillas = comillas;
        LectorIntercambio lector;
        QString error;
        QList<QStringList> filas;
        if (!lector.Abre(carpeta.filePath(nombre), f, &error)) {
            ADD_FAILURE() << nombre.toStdString() << ": " << error.toStdString();
            return filas;
        }
        QStringList valores;
        QList<bool> nulos;
        while (lector.Siguiente(&valores, &nulos, &error)) {
            for (int k = 0; k < valores.size(); ++k)
                if (nulos.at(k)) valores[k] = QStringLiteral("<NULL>");
            filas << valores;
        }
        EXPECT_TRUE(error.isEmpty()) << nombre.toStdString() << ": " << error.toStdString();
        return filas;
    }

    // Runs the job, which must succeed whole: all 26 steps, all 26 files.
    ResultadoTrabajo Corre(const ParametrosTrabajo& p) const
    {
        const ResultadoTrabajo r = Ejecuta_SRV_Inicio_Dia(p);
        EXPECT_TRUE(r.exito);
        EXPECT_EQ(r.errores, QStringList());
        EXPECT_EQ(r.archivos.size(), 26);
        return r;
    }

    static inline BaseDatosPrueba* bd = nullptr;
    QTemporaryDir carpeta;
};

TEST_F(InicioDiaServidor, CadaArchivoTieneLasFilasDeSuEmpresaYSucursal)
{
    const ResultadoTrabajo r = Corre(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
    for (const ArchivoEsperado& a : archivos_esperados) {
        const QString nombre = QStringLiteral("PRUEBA") + QString::fromLatin1(a.sufijo);
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_TRUE(r.archivos.contains(nombre));
        const QList<QStringList> filas = Filas(nombre, QString::fromLatin1(a.comillas));
        EXPECT_EQ(QString::number(filas.size()), bd->Valor(QString::fromLatin1(a.filas_sql)));
        // Another company's and another branch's rows never reach this store.
        for (const QStringList& f : filas) {
            EXPECT_EQ(f.at(0), QStringLiteral("01"));
            EXPECT_FALSE(f.contains(QStringLiteral("CAJA9")));
            if (nombre.contains(QStringLiteral("_SERIE")) || nombre.contains(QStringLiteral("_PUNTO_VENTA"))) {
                EXPECT_EQ(f.at(1), QStringLiteral("01"));
            }
        }
    }
    for (const QString& a : r.archivos) EXPECT_TRUE(QFile::exists(carpeta.filePath(a))) << a.toStdString();
}

TEST_F(InicioDiaServidor, LosPreciosSonLosDeLaListaDeCodigoMayorRedondeadosPorTipo)
{
    Corre(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
    // ZZ and BASE start the same day: ZZ wins; FUT starts the day after tomorrow and waits.
    // 10.456 of a type with 2 price decimals is 10.46; 12.46 of a type with none is 12. ZAP001 is
    // inactive and keeps its price. The lines come in the order the server reads them.
    QList<QStringList> precios = Filas(QStringLiteral("PRUEBA_PV_LISTA_PRECIO.Kvl"), QStringLiteral("111110"));
    std::sort(precios.begin(), precios.end());
    EXPECT_EQ(precios, (QList<QStringList>{{"01", "GTQ", "REP001", "UNI", "PUB", "12"}, {"01", "GTQ", "ZAP001", "UNI", "PUB", "10.46"}}));
    // The parameter row names the same list: its prices do not include VAT.
    const QList<QStringList> parametro = Filas(QStringLiteral("PRUEBA_PV_PARAMETRO.Kvl"), QStringLiteral("11111110111111101"));
    ASSERT_EQ(parametro.size(), 1);
    EXPECT_EQ(parametro.at(0).mid(0, 9), (QStringList{"01", "Comercial Demostración, S.A.", "1234567-8", "01", "Tienda Central",
                                                      "6a. Avenida 10-25, Zona 1", "2230-4501", "12.000", "N"}));
    EXPECT_EQ(parametro.at(0).at(15), QStringLiteral("100.000"));
}

TEST_F(InicioDiaServidor, UnaListaQueEmpiezaMananaYaEsLaVigente)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, "
        "VALOR_O_MARGEN, ESTADO_LISTA) VALUES ('01', 'MAN', 'Lista de mañana', current_date + 1, 'S', 'V', 'A');"
        "INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('01', 'MAN', '01');"
        "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA) SELECT '01', 'MAN', CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CODIGO_NIVEL_PRECIO, 7, MARGEN_GANANCIA FROM GN_LISTA_PRECIO_DET WHERE CODIGO_LISTA = 'ZZ' AND CODIGO_PRODUCTO = 'ZAP001'"));
    Corre(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
    bd->Ejecuta(QStringLiteral("DELETE FROM GN_LISTA_PRECIO_DET WHERE CODIGO_LISTA = 'MAN';"
                               "DELETE FROM GN_LISTA_PRECIO_SUCURSAL WHERE CODIGO_LISTA = 'MAN';"
                               "DELETE FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_LISTA = 'MAN'"));
    EXPECT_EQ(Filas(QStringLiteral("PRUEBA_PV_LISTA_PRECIO.Kvl"), QStringLiteral("111110")),
              (QList<QStringList>{{"01", "GTQ", "ZAP001", "UNI", "PUB", "7.00"}}));
    EXPECT_EQ(Filas(QStringLiteral("PRUEBA_PV_PARAMETRO.Kvl"), QStringLiteral("11111110111111101")).value(0).value(8),
              QStringLiteral("S"));
}

TEST_F(InicioDiaServidor, NumerosRedondeadosYValoresComoLaTiendaLosCarga)
{
    Corre(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
    // Price levels in whole quantities; a NULL range stays NULL.
    const QList<QStringList> niveles = Filas(QStringLiteral("PRUEBA_PV_NIVEL_PRECIO.Kvl"), QStringLiteral("111000"));
    ASSERT_EQ(niveles.size(), 3);
    EXPECT_EQ(niveles.at(1), (QStringList{"01", "MAY", "Precio al por mayor", "1", "2", "10"}));
    EXPECT_EQ(niveles.at(0).mid(3), (QStringList{"0", "<NULL>", "<NULL>"}));
    // Drawers with two decimals.
    EXPECT_EQ(Filas(QStringLiteral("PRUEBA_PV_PUNTO_VENTA_GAVETA.Kvl"), QStringLiteral("111110")),
              (QList<QStringList>{{"01", "01", "CAJA1", "GTQ", "Gaveta en quetzales", "250.00"}}));
    // One client row per tax identity, whatever the date of the client's last change, nothing to
    // send back; the client without one stays home.
    const QList<QStringList> clientes = Filas(QStringLiteral("PRUEBA_PV_CLIENTE.Kvl"), QStringLiteral("1101111101110"));
    ASSERT_EQ(clientes.size(), 4);
    for (const QStringList& c : clientes) {
        EXPECT_NE(c.at(2), QStringLiteral("3"));
        EXPECT_EQ(c.at(12), QStringLiteral("0"));
    }
    EXPECT_EQ(clientes.at(0).mid(0, 3), (QStringList{"01", "1234567-8", "1"}));
    // The logo's bytes in hexadecimal, bare.
    EXPECT_EQ(Filas(QStringLiteral("PRUEBA_PV_EMPRESA_IMAGEN.Kvl"), QStringLiteral("110")),
              (QList<QStringList>{{"01", "JPG", "ffd8000a2c22ffd9"}}));
    // Sellers without their login; the reason codes without trailing blanks.
    for (const QStringList& v : Filas(QStringLiteral("PRUEBA_PV_VENDEDOR.Kvl"), QStringLiteral("1111")))
        EXPECT_EQ(v.at(3), QString());
    for (const QStringList& m : Filas(QStringLiteral("PRUEBA_PV_MOTIVO.Kvl"), QStringLiteral("1111")))
        EXPECT_EQ(m.at(2), m.at(2).trimmed());
}

// Files read back field by field against the central rows: a NULL text travels as the empty
// text, a NULL number as the empty bare field, a date as "YYYY-MM-DD HH:MM:SS".
struct ContenidoEsperado {
    const char* sufijo;
    const char* comillas;
    const char* filas_sql;   // the rows in file order, fields joined by "|", rows by a line feed
};

const ContenidoEsperado contenidos_esperados[] = {
    {"_PV_MONEDA.Kvl", "11110",
     "SELECT string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_MONEDA), DESCRIPCION_MONEDA, rtrim(SIMBOLO), "
     "TASA_EQUIVALENTE_A_BASE), E'\\n' ORDER BY CODIGO_MONEDA) FROM GN_MONEDA "
     "WHERE CODIGO_EMPRESA = '01' AND ESTADO_MONEDA = 'A'"},
    {"_PV_SERIE_CORRELATIVO.Kvl", "111000001101",
     "SELECT string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL), rtrim(CODIGO_SERIE), SECUENCIA, "
     "NUMERO_INI, coalesce(NUMERO_ACT::text, '<NULL>'), NUMERO_FIN, AVISO_CANT_FALTA, coalesce(NUMERO_AUTORIZACION, ''), "
     "USUARIO_CREACION, to_char(FECHA_CREACION, 'YYYY-MM-DD HH24:MI:SS'), ESTADO_CORRELATIVO), E'\\n' "
     "ORDER BY CODIGO_SERIE, SECUENCIA) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01'"},
    {"_PV_OTRO_TIPO_PAGO.Kvl", "1111111111111",
     "SELECT string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_TIPO_PAGO), coalesce(DESCRIPCION_CORTA_TIPO_PAGO, ''), "
     "TIPO_COL1, TITULO_COL1, coalesce(TIPO_COL2, ''), coalesce(TITULO_COL2, ''), coalesce(TIPO_COL3, ''), "
     "coalesce(TITULO_COL3, ''), coalesce(TIPO_COL4, ''), coalesce(TITULO_COL4, ''), coalesce(TIPO_PAGO_ESPECIAL, ''), "
     "coalesce(rtrim(CODIGO_MONEDA), '')), E'\\n' ORDER BY CODIGO_TIPO_PAGO) FROM GN_OTRO_TIPO_PAGO "
     "WHERE CODIGO_EMPRESA = '01' AND ESTADO_TIPO_PAGO = 'A'"},
    {"_PV_BANCO_CUENTA.Kvl", "111111",
     "SELECT string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_BANCO), rtrim(CODIGO_CUENTA), rtrim(NUMERO_CUENTA), "
     "NOMBRE_CUENTA, rtrim(CODIGO_MONEDA)), E'\\n' ORDER BY CODIGO_BANCO, CODIGO_CUENTA) FROM GN_BANCO_CUENTA "
     "WHERE CODIGO_EMPRESA = '01' AND ESTADO_CUENTA = 'A'"},
    {"_PV_PUNTO_VENTA.Kvl", "1111111",
     "SELECT string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_SUCURSAL), rtrim(CODIGO_PUNTO_VENTA), "
     "TIPO_PUNTO_VENTA, rtrim(CODIGO_SERIE), NOMBRE_PC, RESPONSABLE_PUNTO_VENTA), E'\\n' ORDER BY CODIGO_PUNTO_VENTA) "
     "FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = '01' AND CODIGO_SUCURSAL = '01' AND ESTADO_PUNTO_VENTA = 'A'"},
};

TEST_F(InicioDiaServidor, LosCamposSonLosDeLaBaseCentralEnSuOrden)
{
    Corre(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
    for (const ContenidoEsperado& c : contenidos_esperados) {
        SCOPED_TRACE(c.sufijo);
        QStringList filas;
        for (const QStringList& f : Filas(QStringLiteral("PRUEBA") + QString::fromLatin1(c.sufijo), QString::fromLatin1(c.comillas)))
            filas << f.join(QLatin1Char('|'));
        const QString esperado = bd->Valor(QString::fromLatin1(c.filas_sql));
        EXPECT_FALSE(esperado.isEmpty());
        EXPECT_EQ(filas.join(QLatin1Char('\n')), esperado);
    }
}

TEST_F(InicioDiaServidor, OtraEmpresaRecibeSoloLoSuyo)
{
    Corre(Parametros(QStringLiteral("OTRA"), QStringLiteral("02"), QStringLiteral("01")));
    EXPECT_EQ(Filas(QStringLiteral("OTRA_PV_MONEDA.Kvl"), QStringLiteral("11110")),
              (QList<QStringList>{{"02", "EUR", "Euro", "€", "8.5000000"}}));
    EXPECT_EQ(Filas(QStringLiteral("OTRA_PV_BANCO.Kvl"), QStringLiteral("111")),
              (QList<QStringList>{{"02", "B2", "Banco de otra empresa"}}));
    // Without its branch and parameter rows the company gets no parameter row, and no price.
    EXPECT_TRUE(Filas(QStringLiteral("OTRA_PV_PARAMETRO.Kvl"), QStringLiteral("11111110111111101")).isEmpty());
    EXPECT_TRUE(Filas(QStringLiteral("OTRA_PV_LISTA_PRECIO.Kvl"), QStringLiteral("111110")).isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("PRUEBA_PV_MONEDA.Kvl"))));
}

// A company whose invoicing parameters name a VAT tax it does not have, or none, gets no parameter
// row: its file is written empty and withheld, and the job says why naming the company and the tax,
// so that none of its stores is sent a rate of 0 (it keeps yesterday's). Its other files are
// written as every day; another company's store gets its own rate.
TEST_F(InicioDiaServidor, UnaEmpresaSinSuImpuestoDeIvaNoRecibeParametros)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA) VALUES ('03', 'Tercera empresa', '333', 'A');"
        "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, ESTADO_SUCURSAL) VALUES ('03', '01', 'Central tres', 'A');"
        "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO) VALUES ('03', 'IVA3', 'IVA', 7.5);"
        "INSERT INTO GN_PARAMETRO SELECT (jsonb_populate_record(NULL::GN_PARAMETRO, to_jsonb(p) || '{\"codigo_empresa\": \"03\"}')).* "
        "FROM GN_PARAMETRO p WHERE CODIGO_EMPRESA = '01';"
        "INSERT INTO IN_PARAMETRO SELECT (jsonb_populate_record(NULL::IN_PARAMETRO, to_jsonb(p) || '{\"codigo_empresa\": \"03\"}')).* "
        "FROM IN_PARAMETRO p WHERE CODIGO_EMPRESA = '01';"
        "INSERT INTO FA_PARAMETRO SELECT (jsonb_populate_record(NULL::FA_PARAMETRO, to_jsonb(p) || "
        "'{\"codigo_empresa\": \"03\", \"impuesto_iva\": \"IVA3\"}')).* FROM FA_PARAMETRO p WHERE CODIGO_EMPRESA = '01'"));
    const QString parametro = QStringLiteral("PRUEBA_PV_PARAMETRO.Kvl");
    const QString iva = bd->Valor(QStringLiteral("SELECT IMPUESTO_IVA FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = '01'"));
    ASSERT_FALSE(iva.isEmpty());
    const struct {
        const char* impuesto;
        const char* error;
    } casos[] = {
        {"'IVX'", "PASO03: El impuesto de IVA IVX de los parámetros de facturación de la empresa 01 no existe: no se generan los "
                  "parámetros de sus tiendas, que conservan su porcentaje de IVA anterior"},
        {"Null", "PASO03: La empresa 01 no tiene impuesto de IVA en sus parámetros de facturación: no se generan los parámetros de "
                 "sus tiendas, que conservan su porcentaje de IVA anterior"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.impuesto);
        // Yesterday's file, which must not pass for today's.
        QFile anterior(carpeta.filePath(parametro));
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("\"01\",\"ayer\"\r\n");
        anterior.close();
        bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = %1 WHERE CODIGO_EMPRESA = '01'").arg(QLatin1String(caso.impuesto)));
        const ResultadoTrabajo r = Ejecuta_SRV_Inicio_Dia(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
        // Every file is written; the parameter file empty and withheld, and the job says why.
        EXPECT_TRUE(r.exito);
        EXPECT_EQ(r.errores, QStringList{QString::fromUtf8(caso.error)});
        EXPECT_EQ(r.archivos.size(), 26);
        EXPECT_EQ(r.retenidos, QStringList{parametro});
        EXPECT_TRUE(QFile::exists(carpeta.filePath(parametro)));
        EXPECT_EQ(QFile(carpeta.filePath(parametro)).size(), 0);
    }
    bd->Ejecuta(QStringLiteral("UPDATE FA_PARAMETRO SET IMPUESTO_IVA = '%1' WHERE CODIGO_EMPRESA = '01'").arg(iva));

    Corre(Parametros(QStringLiteral("TERCERA"), QStringLiteral("03"), QStringLiteral("01")));
    const QList<QStringList> tercera = Filas(QStringLiteral("TERCERA_PV_PARAMETRO.Kvl"), QStringLiteral("11111110111111101"));
    ASSERT_EQ(tercera.size(), 1);
    EXPECT_EQ(tercera.at(0).at(7), QStringLiteral("7.500"));
    Corre(Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01")));
}

// Older data may hold a line without a price, or a product type without price decimals; neither
// column allows it any more. Each case: what makes REP001's line lose its price, and what undoes it.
struct PrecioPerdido {
    const char* caso;
    const char* quita;
    const char* repone;
};

const PrecioPerdido precios_perdidos[] = {
    {"línea sin precio",
     "ALTER TABLE GN_LISTA_PRECIO_DET ALTER COLUMN PRECIO_VENTA DROP NOT NULL;"
     "UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = NULL WHERE CODIGO_LISTA = 'ZZ' AND CODIGO_PRODUCTO = 'REP001'",
     "UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 12.46 WHERE CODIGO_LISTA = 'ZZ' AND CODIGO_PRODUCTO = 'REP001';"
     "ALTER TABLE GN_LISTA_PRECIO_DET ALTER COLUMN PRECIO_VENTA SET NOT NULL"},
    {"tipo sin decimales de precio",
     "ALTER TABLE IN_TIPO_PRODUCTO ALTER COLUMN DECIMAL_EN_PRECIO DROP NOT NULL;"
     "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_PRECIO = NULL WHERE CODIGO_EMPRESA = '01' AND CODIGO_TIPO_PROD = 'SER'",
     "UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_PRECIO = 0 WHERE CODIGO_EMPRESA = '01' AND CODIGO_TIPO_PROD = 'SER';"
     "ALTER TABLE IN_TIPO_PRODUCTO ALTER COLUMN DECIMAL_EN_PRECIO SET NOT NULL"},
};

TEST_F(InicioDiaServidor, UnaLineaSinPrecioNoViajaYQuedaEnLaBitacora)
{
    const ParametrosTrabajo p = Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01"));
    for (const PrecioPerdido& c : precios_perdidos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(p.bitacora_dts);
        bd->Ejecuta(QString::fromUtf8(c.quita));
        Corre(p);
        bd->Ejecuta(QString::fromUtf8(c.repone));
        EXPECT_EQ(Filas(QStringLiteral("PRUEBA_PV_LISTA_PRECIO.Kvl"), QStringLiteral("111110")),
                  (QList<QStringList>{{"01", "GTQ", "ZAP001", "UNI", "PUB", "10.46"}}));
        QFile bitacora(p.bitacora_dts);
        ASSERT_TRUE(bitacora.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(bitacora.readAll())
                        .contains(QStringLiteral("PASO02: 1 línea(s) de la lista de precios sin precio no se enviaron")));
    }
}

TEST_F(InicioDiaServidor, SinServidorCadaPasoFallaYNingunArchivoQueda)
{
    ParametrosTrabajo p = Parametros(QStringLiteral("PRUEBA"), QStringLiteral("01"), QStringLiteral("01"));
    p.bd.base = QStringLiteral("no_existe_t34a");
    const ResultadoTrabajo r = Ejecuta_SRV_Inicio_Dia(p);
    EXPECT_FALSE(r.exito);
    EXPECT_TRUE(r.archivos.isEmpty());
    EXPECT_EQ(r.errores.size(), 26);
    EXPECT_TRUE(r.errores.value(0).startsWith(QStringLiteral("PASO01: "))) << r.errores.value(0).toStdString();
    EXPECT_FALSE(r.errores.join(QLatin1Char('\n')).contains(bd->Clave()));
    EXPECT_TRUE(QDir(carpeta.path()).entryList({QStringLiteral("*.Kvl")}, QDir::Files).isEmpty());
}

TEST_F(InicioDiaServidor, UnNombreDeMaquinaQueSaleDeLaCarpetaSeRechaza)
{
    for (const QString& maquina : {QStringLiteral("../FUERA"), QStringLiteral("A/B"), QStringLiteral("  "), QString()}) {
        const ResultadoTrabajo r = Ejecuta_SRV_Inicio_Dia(Parametros(maquina, QStringLiteral("01"), QStringLiteral("01")));
        EXPECT_FALSE(r.exito) << maquina.toStdString();
        EXPECT_EQ(r.errores.size(), 1);
        EXPECT_TRUE(r.archivos.isEmpty());
    }
    QDir arriba(carpeta.path());
    arriba.cdUp();
    EXPECT_FALSE(QFile::exists(arriba.filePath(QStringLiteral("FUERA_PV_MONEDA.Kvl"))));
}

}  // namespace
