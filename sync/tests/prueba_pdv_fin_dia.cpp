// The store's end of day on a real store database: the sixteen exchange files hold, read back with
// the exchange-file reader, exactly the rows and values of the batch in the store database; the
// marking marks them; a second run writes only the range table and the subcode files' header rows;
// a failed run marks nothing and its rows go with the next.
#include "frame/db/EnlaceBD.h"
#include "sync/ArchivoIntercambio.h"
#include "sync/Trabajos.h"
#include "sync/tests/BitacoraPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDiaTienda.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Archivo {
    const char* sufijo;
    const char* funcion;
    const char* comillas;
    bool encabezado;
};

// The files, in the order the job writes them, with the store function each one must equal.
const Archivo archivos[] = {
    {"_TM_FA_CLIENTE.Kvl", "PV_Fin_Dia_Cliente($1)", "110111110111", false},
    {"_TM_FA_PUNTO_VENTA_CUADRE.Kvl", "PV_Fin_Dia_Cuadre($1)", "1111000000000001010", false},
    {"_TM_FA_PUNTO_VENTA_DEPOSITO.Kvl", "PV_Fin_Dia_Deposito($1)", "1111001110000", false},
    {"_TM_FA_SERIE_CORRELATIVO.Kvl", "PV_Fin_Dia_Correlativo()", "111000001101", false},
    {"_TM_FA_FACTURA_ENC.Kvl", "PV_Fin_Dia_Factura_Enc($1)", "1101100110100000101110000000000000001110110", false},
    {"_TM_FA_FACTURA_OBS.Kvl", "PV_Fin_Dia_Factura_Obs($1)", "1101", false},
    {"_TM_FA_FACTURA_DESCUENTO.Kvl", "PV_Fin_Dia_Factura_Descuento($1)", "1101", false},
    {"_TM_FA_FACTURA_OTROS.Kvl", "PV_Fin_Dia_Factura_Otros($1)", "1101011110", false},
    {"_TM_FA_FACTURA_CHEQUE.Kvl", "PV_Fin_Dia_Factura_Cheque($1)", "11011000", false},
    {"_TM_FA_FACTURA_DET.Kvl", "PV_Fin_Dia_Factura_Det($1)", "1101100000000000000", false},
    {"_TM_FA_FACTURA_RESERVA.Kvl", "PV_Fin_Dia_Factura_Reserva($1)", "110111100", false},
    {"_TM_FA_FACTURA_DEVOLUCION.Kvl", "PV_Fin_Dia_Factura_Devolucion($1)", "11000111111010000", false},
    {"_TM_FA_FACTURA_DET_SUBCODIGO.Kvl", "PV_Fin_Dia_Factura_Det_Subcodigo($1)", "1101110", true},
    {"_TM_FA_FACTURA_RESERVA_SUBCODIGO.Kvl", "PV_Fin_Dia_Factura_Reserva_Subcodigo($1)", "1101111100", true},
    {"_TM_FA_FACTURA_DEVOLUCION_SUBCODIGO.Kvl", "PV_Fin_Dia_Factura_Devolucion_Subcodigo($1)", "11000111110", true},
    {"_TM_FA_FACTURA_TC.Kvl", "PV_Fin_Dia_Factura_TC($1)", "11011100", false},
};

const QByteArray encabezado_det_sc =
    "\"CODIGO_EMPRESA\",\"CODIGO_SUCURSAL\",\"SECUENCIA_INGRESO\",\"CODIGO_PRODUCTO\",\"CODIGO_UM\",\"SUBCODIGO_PRODUCTO\","
    "\"CANTIDAD_UM\"\r\n";
const QByteArray encabezado_reserva_sc =
    "\"CODIGO_EMPRESA\",\"CODIGO_SUCURSAL\",\"SECUENCIA_INGRESO\",\"CODIGO_BODEGA\",\"CODIGO_UBICA\",\"CODIGO_PRODUCTO\","
    "\"CODIGO_UM\",\"SUBCODIGO_PRODUCTO\",\"RESERVA_UM\",\"RESERVA_ST\"\r\n";
const QByteArray encabezado_devolucion_sc =
    "\"CODIGO_EMPRESA\",\"CODIGO_SUCURSAL\",\"SECUENCIA_INGRESO\",\"FECHA\",\"CODIGO_CLIENTE\",\"CODIGO_PRODUCTO\","
    "\"CODIGO_UM\",\"CODIGO_BODEGA\",\"CODIGO_UBICA\",\"SUBCODIGO_PRODUCTO\",\"CANTIDAD_UM\"\r\n";

class PdvFinDia : public ::testing::Test {
protected:
    void SetUp() override
    {
        bd = std::make_unique<BaseDatosPrueba>(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        bd->Ejecuta(Datos_Fin_Dia());
        // The end of day is the store's exchange login's: the batch functions check its role.
        login = bd->Crea_Login_Intercambio(QStringLiteral("sync"));
        registro.Limpia();
        ASSERT_TRUE(carpeta.isValid());
    }
    ParametrosBD Bd() const { return ParametrosBD{Socket_Cluster_Pruebas(), login, bd->Clave(), bd->Nombre()}; }
    ParametrosTrabajo Parametros(const QString& lote) const
    {
        ParametrosTrabajo p;
        p.bd = Bd();
        p.directorio_trabajo = carpeta.path() + QLatin1Char('/');
        p.nombre_maquina = QStringLiteral("CAJA1");
        p.bitacora_dts = carpeta.filePath(QStringLiteral("PDV_Fin_Dia.log"));
        p.id_lote = lote;
        return p;
    }
    // A store user who takes orders, invoices and closes the till, connected on `caja`.
    QString Conecta_Cajero(EnlaceBD& caja)
    {
        const QString cajero = bd->Crea_Login(QStringLiteral("caja"), false);
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                   "PERMITE_CUA) VALUES ('%1', 'Cajero', 'Tienda', 1, 1, 1)")
                        .arg(cajero));
        QString error;
        EXPECT_TRUE(caja.Conecta(ParametrosBD{Socket_Cluster_Pruebas(), cajero, bd->Clave(), bd->Nombre()}, &error))
            << error.toStdString();
        return cajero;
    }
    QString Ruta(const Archivo& a) const { return carpeta.filePath(QStringLiteral("CAJA1") + QLatin1String(a.sufijo)); }
    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
    }

    // Rows of a file as read back: fields joined by "|", NULL (an empty bare field) as "∅".
    static QStringList Lee_Filas(const QString& ruta, const Archivo& a, QStringList* encabezado)
    {
        LectorIntercambio l;
        QString error;
        FormatoIntercambio f;
        f.comillas = QString::fromLatin1(a.comillas);
        f.encabezado = a.encabezado;
        QStringList filas;
        if (!l.Abre(ruta, f, &error)) {
            ADD_FAILURE() << ruta.toStdString() << ": " << error.toStdString();
            return filas;
        }
        QStringList valores;
        QList<bool> nulos;
        while (l.Siguiente(&valores, &nulos, &error)) {
            for (int k = 0; k < valores.size(); ++k)
                if (nulos.at(k)) valores[k] = QStringLiteral("∅");
            filas << valores.join(QLatin1Char('|'));
        }
        EXPECT_TRUE(error.isEmpty()) << ruta.toStdString() << ": " << error.toStdString();
        if (encabezado) *encabezado = l.Encabezado();
        return filas;
    }
    // The same rows from the store database, as a file carries them: a NULL text as an empty text.
    QStringList Filas_Base(const Archivo& a, const QString& lote)
    {
        EnlaceBD e;
        QString error;
        EXPECT_TRUE(e.Conecta(Bd(), &error)) << error.toStdString();
        // The mask is $1; the function's batch id, where it takes one, $2.
        const QString funcion = QString::fromLatin1(a.funcion).replace(QLatin1String("$1"), QLatin1String("$2"));
        const QString sql = QStringLiteral(
            "SELECT coalesce(string_agg((SELECT string_agg(coalesce(j.value #>> '{}', "
            "CASE substr($1, j.n::int, 1) WHEN '1' THEN '' ELSE '∅' END), '|' ORDER BY j.n) "
            "FROM json_each(row_to_json(f)) WITH ORDINALITY AS j (clave, value, n)), E'\\x1e'), '') FROM %1 f")
                                .arg(funcion);
        QList<QVariant> valores{QString::fromLatin1(a.comillas)};
        if (funcion.contains(QLatin1String("$2"))) valores << lote;
        const QString texto = e.Valor(sql, valores, &error).toString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return texto.isEmpty() ? QStringList() : texto.split(QChar(0x1e));
    }

    // A start of day `id_inicio` that acknowledges `acuses`, as the store's mode 2 loads it: the
    // store's copies staged again as its files would stage them (the day's data unchanged), the
    // acknowledgements staged as rows of that batch, and the database's load run by the exchange
    // login in one transaction, newer than the last one loaded; then its run-log lines.
    bool Acusa(const QString& id_inicio, const QStringList& acuses, QString* error)
    {
        bd->Ejecuta(QStringLiteral(
            "DO $$ DECLARE t text; c text; BEGIN "
            "FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' AND tablename LIKE 'tm\\_pv\\_%' "
            "AND to_regclass(substr(tablename, 4)) IS NOT NULL AND tablename NOT IN ('tm_pv_factura_repone') LOOP "
            "SELECT string_agg(quote_ident(a.attname), ',') INTO c FROM pg_attribute a WHERE a.attrelid = substr(t, 4)::regclass "
            "AND a.attnum > 0 AND NOT a.attisdropped AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = t::regclass "
            "AND b.attname = a.attname AND NOT b.attisdropped); "
            "EXECUTE format('DELETE FROM %I', t); EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM %I', t, c, c, substr(t, 4)); "
            "END LOOP; END $$"));
        EnlaceBD e;
        if (!e.Conecta(Bd(), error) || !e.Inicia(error)) return false;
        const QString lista = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(acuses)).toJson(QJsonDocument::Compact));
        if (!e.Ejecuta(QStringLiteral("INSERT INTO tm_pv_lote_acuse (ID_LOTE_INICIO, ID_LOTE) "
                                      "SELECT $1, a FROM jsonb_array_elements_text($2::jsonb) a"),
                       {id_inicio, lista}, error)
            || !e.Ejecuta(QStringLiteral("SELECT pv_inicio_dia_carga('CAJA1', $1, LOCALTIMESTAMP(0) + ($2 || ' seconds')::interval)"),
                          {id_inicio, QString::number(++cargas)}, error)
            || !e.Confirma(error)) {
            e.Deshace();
            return false;
        }
        return Avisos_Inicio_Dia(Bd(), id_inicio, error);
    }

    std::unique_ptr<BaseDatosPrueba> bd;
    QString login;
    QTemporaryDir carpeta;
    BitacoraPrueba registro;
    int cargas = 0;
};

TEST_F(PdvFinDia, LosArchivosLlevanExactamenteLasFilasDelLote)
{
    const ResultadoTrabajo r = Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L1")));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    QStringList nombres;
    for (const Archivo& a : archivos) nombres << QStringLiteral("CAJA1") + QLatin1String(a.sufijo);
    EXPECT_EQ(r.archivos, nombres);

    int con_filas = 0;
    for (const Archivo& a : archivos) {
        SCOPED_TRACE(a.sufijo);
        QStringList encabezado;
        const QStringList leidas = Lee_Filas(Ruta(a), a, &encabezado);
        EXPECT_EQ(leidas, Filas_Base(a, QStringLiteral("L1")));
        if (!leidas.isEmpty()) ++con_filas;
    }
    // Every file of this store has rows: the comparison above is not between two empty sets.
    EXPECT_EQ(con_filas, 16);

    // Byte for byte where the format matters most: quotes doubled, line breaks kept inside the
    // quoted observation, NULL as an empty bare field or an empty quoted text, the header rows.
    EXPECT_EQ(Lee(Ruta(archivos[5])), QByteArray("\"01\",\"01\",101,\"Entregar en bodega, \"\"puerta 2\"\"\r\nllamar antes\"\r\n"));
    EXPECT_EQ(Lee(Ruta(archivos[15])),
              QByteArray("\"01\",\"01\",101,\"411111******1111\",\"12/28\",\"VISA\",998877,50.2500\r\n"
                         "\"01\",\"01\",101,\"550000******0004\",\"01/27\",\"MC\",,30.0000\r\n"
                         "\"01\",\"01\",103,\"411111******2222\",\"03/29\",\"VISA\",5,30.0000\r\n"));
    EXPECT_TRUE(Lee(Ruta(archivos[0])).startsWith(
        "\"01\",\"9988776-5\",0,\"Ferreter\xc3\xad" "a \"\"El Martillo\"\", S.A.\",\"Km. 15, carretera a El Salvador\",\"\",\"N\",\"S\",12.500,"
        "\"GTQ\",\"\",\"N\"\r\n"));
    EXPECT_TRUE(Lee(Ruta(archivos[12])).startsWith(encabezado_det_sc));
    EXPECT_EQ(encabezado_det_sc.size() - 2, 119);
    EXPECT_TRUE(Lee(Ruta(archivos[13])).startsWith(encabezado_reserva_sc));
    EXPECT_EQ(encabezado_reserva_sc.size() - 2, 162);
    EXPECT_TRUE(Lee(Ruta(archivos[14])).startsWith(encabezado_devolucion_sc));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("PDV_Fin_Dia.log"))));
    // Company 02's voucher cannot go without its company's parameters: held back and logged.
    EXPECT_EQ(registro.Entradas(), QStringList{QStringLiteral(
                            "El vale de devolución 15 de la empresa 02, sucursal 01, no se envía: la empresa no tiene parámetros")});
}

TEST_F(PdvFinDia, SegundaCorridaSinNadaNuevoSoloEscribeCorrelativosYEncabezados)
{
    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L1"))).exito);
    QString error;
    ASSERT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L1"), &error)) << error.toStdString();
    EXPECT_EQ(registro.Entradas().last(), QStringLiteral("Lote L1: 8 registro(s) marcado(s) como enviados"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 0 AND CORRELATIVO_CUADRE IS NOT NULL "
                                       "AND CODIGO_SERIE IS NOT NULL")),
              QStringLiteral("0"));

    const ResultadoTrabajo r = Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L2")));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.archivos.size(), 16);
    for (const Archivo& a : archivos) {
        SCOPED_TRACE(a.sufijo);
        const QByteArray contenido = Lee(Ruta(a));
        if (QByteArray(a.sufijo) == "_TM_FA_SERIE_CORRELATIVO.Kvl")
            EXPECT_EQ(Lee_Filas(Ruta(a), a, nullptr), Filas_Base(a, QString()));
        else if (QByteArray(a.sufijo) == "_TM_FA_FACTURA_DET_SUBCODIGO.Kvl")
            EXPECT_EQ(contenido, encabezado_det_sc);
        else if (QByteArray(a.sufijo) == "_TM_FA_FACTURA_RESERVA_SUBCODIGO.Kvl")
            EXPECT_EQ(contenido, encabezado_reserva_sc);
        else if (QByteArray(a.sufijo) == "_TM_FA_FACTURA_DEVOLUCION_SUBCODIGO.Kvl")
            EXPECT_EQ(contenido, encabezado_devolucion_sc);
        else
            EXPECT_EQ(contenido, QByteArray());
    }
    EXPECT_EQ(Lee_Filas(Ruta(archivos[3]), archivos[3], nullptr).size(), 1);
}

// A run whose files cannot be written fails, marks nothing, and its rows go with the next run.
TEST_F(PdvFinDia, CorridaFallidaNoMarcaNadaYLaSiguienteLlevaSusFilas)
{
    ParametrosTrabajo p = Parametros(QStringLiteral("L1"));
    p.directorio_trabajo = carpeta.filePath(QStringLiteral("no/existe/"));
    const ResultadoTrabajo fallida = Ejecuta_PDV_Fin_Dia(p);
    EXPECT_FALSE(fallida.exito);
    EXPECT_EQ(fallida.errores.size(), 16);
    EXPECT_TRUE(fallida.archivos.isEmpty());
    // No row of the store was marked.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 1")), QStringLiteral("1"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1")), QStringLiteral("2"));

    const ResultadoTrabajo r = Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L2")));
    ASSERT_TRUE(r.exito) << r.errores.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Lee_Filas(Ruta(archivos[4]), archivos[4], nullptr).size(), 2);
    QString error;
    EXPECT_FALSE(Marca_Enviados(Bd(), QStringLiteral("L1"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("El lote L1 fue reemplazado por otro y no se marca"))) << error.toStdString();
    EXPECT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L2"), &error)) << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_ENC WHERE ACTUALIZADO_A_CENTRAL = 1")), QStringLiteral("3"));
}

TEST_F(PdvFinDia, SinLoteOSinBaseNoCorre)
{
    const ResultadoTrabajo sin_lote = Ejecuta_PDV_Fin_Dia(Parametros(QString()));
    EXPECT_FALSE(sin_lote.exito);
    EXPECT_EQ(sin_lote.errores, QStringList{QStringLiteral("No se indicó el lote del fin de día")});

    ParametrosTrabajo p = Parametros(QStringLiteral("L1"));
    p.bd.base = QStringLiteral("no_existe");
    const ResultadoTrabajo sin_base = Ejecuta_PDV_Fin_Dia(p);
    EXPECT_FALSE(sin_base.exito);
    ASSERT_EQ(sin_base.errores.size(), 1);
    EXPECT_TRUE(sin_base.errores.at(0).startsWith(QStringLiteral("No se pudo preparar el lote de fin de día L1: ")));
    EXPECT_FALSE(sin_base.errores.at(0).contains(bd->Clave()));
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
}

// A start of day acknowledges the store's batches the centre names, and only those the store marked
// sent; a marked batch it does not name is the one the end of day sends again, until one names it.
TEST_F(PdvFinDia, UnInicioDeDiaAcusaSoloLotesMarcadosYElQueNoNombraVuelve)
{
    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L1"))).exito);
    QString error;
    ASSERT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L1"), &error)) << error.toStdString();
    // Prepared and never carried.
    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L2"))).exito);
    QString sin_acuse = QStringLiteral("?");
    ASSERT_TRUE(Lote_Sin_Acuse(Bd(), &sin_acuse, &error)) << error.toStdString();
    EXPECT_TRUE(sin_acuse.isEmpty()) << "no start of day since it was sent";

    registro.Limpia();
    ASSERT_TRUE(Acusa(QStringLiteral("INICIO-1"), {QStringLiteral("L2"), QStringLiteral("DE-OTRA-TIENDA")}, &error))
        << error.toStdString();
    EXPECT_EQ(registro.Entradas(), QStringList{QStringLiteral("La central aún no ha consolidado el lote de fin de día L1: el fin de "
                                                              "día lo enviará de nuevo")});
    ASSERT_TRUE(Lote_Sin_Acuse(Bd(), &sin_acuse, &error)) << error.toStdString();
    EXPECT_EQ(sin_acuse, QStringLiteral("L1"));
    bool acusado = true;
    ASSERT_TRUE(Lote_Acusado(Bd(), QStringLiteral("L2"), &acusado, &error)) << error.toStdString();
    EXPECT_FALSE(acusado) << "never marked sent";

    registro.Limpia();
    ASSERT_TRUE(Acusa(QStringLiteral("INICIO-2"), {QStringLiteral("L1")}, &error)) << error.toStdString();
    EXPECT_EQ(registro.Entradas(), QStringList{QStringLiteral("La central consolidó el lote de fin de día L1")});
    ASSERT_TRUE(Lote_Sin_Acuse(Bd(), &sin_acuse, &error)) << error.toStdString();
    EXPECT_TRUE(sin_acuse.isEmpty());
    ASSERT_TRUE(Lote_Acusado(Bd(), QStringLiteral("L1"), &acusado, &error)) << error.toStdString();
    EXPECT_TRUE(acusado);
    // For good: a later start of day that no longer names it changes nothing.
    registro.Limpia();
    ASSERT_TRUE(Acusa(QStringLiteral("INICIO-3"), {}, &error)) << error.toStdString();
    EXPECT_TRUE(registro.Entradas().isEmpty());

    // Only the exchange's login reads them.
    EXPECT_FALSE(Avisos_Inicio_Dia(ParametrosBD{Socket_Cluster_Pruebas(), bd->Usuario(), bd->Clave(), bd->Nombre()},
                                   QStringLiteral("INICIO-3"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Usted no posee acceso para cargar el inicio de día"))) << error.toStdString();
}

// An invoice a batch has fixed, on its way to the centre or sent, is not annulled at the till: the
// centre would keep it posted.
TEST_F(PdvFinDia, UnaFacturaQueVaOFueALaCentralNoSeAnulaEnLaTienda)
{
    EnlaceBD caja;
    Conecta_Cajero(caja);
    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L1"))).exito);
    QString error;
    const QString anula = QStringLiteral("SELECT PV_Anula_Factura('01', '01', 101, NULL, 'ERR', 'Error de precio')");
    EXPECT_FALSE(caja.Ejecuta(anula, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La factura 1001 de la serie A ya va en el lote de fin de día L1 hacia la central; "
                                              "no se puede anular en la tienda")))
        << error.toStdString();
    ASSERT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L1"), &error)) << error.toStdString();
    error.clear();
    EXPECT_FALSE(caja.Ejecuta(anula, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La factura 1001 de la serie A ya se envió a la central en el fin de día (lote L1); "
                                              "no se puede anular en la tienda")))
        << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 101")), QStringLiteral("F"));
}

// Once a start of day has acknowledged the batch, the till annuls the invoice (not one with goods the
// customer handed back, which the centre made a return of): it is marked to travel again and the
// next batch carries it annulled, while the acknowledged batch, opened again and marked once more,
// leaves it for that next batch.
TEST_F(PdvFinDia, UnaFacturaQueLaCentralAcusoSeAnulaYViajaAnuladaEnElLoteSiguiente)
{
    EnlaceBD caja;
    const QString cajero = Conecta_Cajero(caja);
    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L1"))).exito);
    QString error;
    ASSERT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L1"), &error)) << error.toStdString();
    ASSERT_TRUE(Acusa(QStringLiteral("INICIO-2"), {QStringLiteral("L1")}, &error)) << error.toStdString();
    const QString anula = QStringLiteral("SELECT PV_Anula_Factura('01', '01', 101, NULL, 'ERR', 'Error de precio')");
    // The goods the customer handed back in that sale are a return at the centre by now.
    EXPECT_FALSE(caja.Ejecuta(anula, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La factura 1001 de la serie A ya se envió a la central con mercadería devuelta por el "
                                              "cliente; no se puede anular en la tienda")))
        << error.toStdString();
    // Without them (and with the voucher it paid with spent, as its invoicing leaves it), it goes.
    bd->Ejecuta(QStringLiteral("BEGIN; SET LOCAL session_replication_role = replica; "
                               "DELETE FROM PV_FACTURA_DEVOLUCION_SUBCODIGO WHERE SECUENCIA_INGRESO = 101; "
                               "DELETE FROM PV_FACTURA_DEVOLUCION WHERE SECUENCIA_INGRESO = 101; "
                               "UPDATE PV_VALE_DEV_ENC SET SALDO_VALE = SALDO_VALE - 4.75 WHERE NUMERO_VALE = 12; COMMIT;"));
    ASSERT_TRUE(caja.Ejecuta(anula, {}, &error)) << error.toStdString();
    const QString estado = QStringLiteral("SELECT ESTADO_FACTURA || ACTUALIZADO_A_CENTRAL FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 101");
    EXPECT_EQ(bd->Valor(estado), QStringLiteral("X0"));

    ASSERT_TRUE(Reabre_Lote(Bd(), QStringLiteral("L1"), &error)) << error.toStdString();
    ASSERT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L1"), &error)) << error.toStdString();
    EXPECT_EQ(bd->Valor(estado), QStringLiteral("X0"));

    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L2"))).exito);
    const QStringList encabezados = Lee_Filas(Ruta(archivos[4]), archivos[4], nullptr);
    ASSERT_EQ(encabezados.size(), 1) << encabezados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(encabezados.first().startsWith(QStringLiteral("01|01|101|"))) << encabezados.first().toStdString();
    EXPECT_TRUE(encabezados.first().contains(QStringLiteral("|X|"))) << encabezados.first().toStdString();
    EXPECT_TRUE(encabezados.first().contains(QStringLiteral("|Error de precio|") + cajero + QLatin1Char('|')))
        << encabezados.first().toStdString();
    EXPECT_EQ(Lee_Filas(Ruta(archivos[9]), archivos[9], nullptr).size(),
              bd->Valor(QStringLiteral("SELECT count(*) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 101")).toInt());
    ASSERT_TRUE(Marca_Enviados(Bd(), QStringLiteral("L2"), &error)) << error.toStdString();
    EXPECT_EQ(bd->Valor(estado), QStringLiteral("X1"));
}

// A till's annulment and the fixing of a batch never cross: while a batch is being fixed the
// annulment waits, and while an annulment is uncommitted the batch's lock waits for it a few
// seconds, then gives up naming the till's login; once it has ended the batch sees it. Fixing a
// batch without holding the tills' annulments back is refused.
TEST_F(PdvFinDia, UnaAnulacionYUnLoteQueSePreparaNoSeCruzan)
{
    EnlaceBD caja, lote;
    const QString cajero = Conecta_Cajero(caja);
    QString error;
    ASSERT_TRUE(lote.Conecta(Bd(), &error)) << error.toStdString();
    const QString anula = QStringLiteral("SELECT PV_Anula_Factura('01', '01', 102, NULL, 'ERR', 'Error de precio')");
    const QString toma = QStringLiteral("SELECT PV_Lote_Bloquea()");
    const QString estado = QStringLiteral("SELECT ESTADO_FACTURA FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 102");

    ASSERT_TRUE(lote.Ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"), {}, &error)) << error.toStdString();
    EXPECT_FALSE(lote.Ejecuta(QStringLiteral("SELECT * FROM PV_Lote_Prepara('SUELTO', 'CAJA1')"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("El lote SUELTO se prepara con las anulaciones de la tienda detenidas"))) << error.toStdString();
    ASSERT_TRUE(lote.Ejecuta(QStringLiteral("ROLLBACK"), {}, &error)) << error.toStdString();

    // A batch being fixed: the annulment waits (here until its lock time runs out).
    ASSERT_TRUE(lote.Ejecuta(QStringLiteral("BEGIN"), {}, &error)) << error.toStdString();
    ASSERT_TRUE(lote.Ejecuta(toma, {}, &error)) << error.toStdString();
    ASSERT_TRUE(caja.Ejecuta(QStringLiteral("SET lock_timeout = '100ms'"), {}, &error)) << error.toStdString();
    EXPECT_FALSE(caja.Ejecuta(anula, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("lock timeout"))) << error.toStdString();
    EXPECT_EQ(bd->Valor(estado), QStringLiteral("F"));
    ASSERT_TRUE(lote.Ejecuta(QStringLiteral("ROLLBACK"), {}, &error)) << error.toStdString();

    // An annulment not yet committed: the batch's lock waits for it, then gives up naming it.
    ASSERT_TRUE(caja.Ejecuta(QStringLiteral("BEGIN"), {}, &error)) << error.toStdString();
    ASSERT_TRUE(caja.Ejecuta(anula, {}, &error)) << error.toStdString();
    ASSERT_TRUE(lote.Ejecuta(QStringLiteral("BEGIN"), {}, &error)) << error.toStdString();
    EXPECT_FALSE(lote.Ejecuta(toma, {}, &error));
    EXPECT_EQ(error, QStringLiteral("Una anulación de factura en curso en la tienda (usuario %1) no terminó en 5 segundos; "
                                    "ejecute de nuevo el fin de día cuando termine")
                         .arg(cajero));
    lote.Deshace();
    ASSERT_TRUE(caja.Ejecuta(QStringLiteral("COMMIT"), {}, &error)) << error.toStdString();
    ASSERT_TRUE(Ejecuta_PDV_Fin_Dia(Parametros(QStringLiteral("L1"))).exito);
    EXPECT_EQ(bd->Valor(estado), QStringLiteral("X"));
}

}  // namespace
