// The store's money, stock, numbering, till binding, end-of-day batches and payment rows at the
// server: a store user's own statements, sent from a client of its own and committed, are refused
// and change nothing, even for a user with every right; the database's own functions still write
// them; and each of those functions refuses a login without its right.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDiaTienda.h"
#include "tests/support/Sesion.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TablasTienda : public ::testing::Test {
protected:
    // A store of its own for every test, with the end of day's data: invoice 101 (closing 7),
    // annulled 103, order 104, the closing and deposit of CAJA1, authorised vouchers 11 and 12,
    // and receipt 50.
    void SetUp() override
    {
        bd = std::make_unique<BaseDatosPrueba>(QStringLiteral("tienda"));
        bd->Carga_Demostracion();
        bd->Ejecuta(Datos_Fin_Dia());
        cajero = bd->Crea_Login(QStringLiteral("caja"), false);
        sin_derecho = bd->Crea_Login(QStringLiteral("ajeno"), false);
        // A store user with none of the till's rights; the login above is no store user.
        const QString sin_derechos = bd->Crea_Login(QStringLiteral("sin_derechos"), false);
        bd->Ejecuta(QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, "
                                   "PERMITE_CUA) VALUES ('%1', 'C', 'A', 1, 1, 1), ('%2', 'S', 'D', 0, 0, 0)")
                        .arg(cajero, sin_derechos));
        caja = std::make_unique<Sesion>(bd->Nombre(), cajero, bd->Clave());
        ajeno = std::make_unique<Sesion>(bd->Nombre(), sin_derecho, bd->Clave());
        usuario_sin_derechos = std::make_unique<Sesion>(bd->Nombre(), sin_derechos, bd->Clave());
    }

    // The statement, committed on its own, fails with a message holding `mensaje`, and every
    // table stays as it was.
    static void Rechazada(BaseDatosPrueba& bd, Sesion& s, const QString& sql, const QString& mensaje)
    {
        const QString antes = bd.Huella();
        QString error;
        EXPECT_FALSE(s.Ejecuta(sql, &error)) << sql.toStdString();
        EXPECT_TRUE(error.contains(mensaje)) << sql.toStdString() << "\n" << error.toStdString();
        EXPECT_EQ(bd.Huella(), antes) << sql.toStdString();
    }

    std::unique_ptr<BaseDatosPrueba> bd;
    QString cajero;
    QString sin_derecho;
    std::unique_ptr<Sesion> caja;
    std::unique_ptr<Sesion> ajeno;
    std::unique_ptr<Sesion> usuario_sin_derechos;
};

const QString sin_permiso = QStringLiteral("permission denied");

// Every copy the start of day reloads, copied as it stands into its staging table, as today's files
// would bring it.
QString Copia_A_Temporales()
{
    return QStringLiteral(
        "DO $$ DECLARE t text; BEGIN FOREACH t IN ARRAY ARRAY['pv_moneda', 'pv_lista_precio', 'pv_parametro', 'pv_motivo', "
        "'pv_empresa_imagen', 'pv_serie', 'pv_serie_correlativo', 'pv_cliente', 'pv_cliente_descuento', 'pv_cliente_omision', "
        "'pv_banco', 'pv_banco_cuenta', 'pv_punto_venta', 'pv_punto_venta_gaveta', 'pv_vendedor', 'pv_otro_tipo_pago', "
        "'pv_nivel_precio', 'pv_emisor_tc', 'pv_producto', 'pv_producto_um', 'pv_producto_asociado', 'pv_producto_subcodigo', "
        "'pv_bodega', 'pv_bodega_producto', 'pv_ubicacion', 'pv_ubicacion_producto'] LOOP "
        "EXECUTE format('INSERT INTO tm_%1$s SELECT * FROM %1$s', t); END LOOP; END $$;");
}

TEST_F(TablasTienda, LasSentenciasPropiasDeUnUsuarioConTodosLosDerechosNoEscribenDineroExistenciasNiNumeracion)
{
    struct Caso {
        const char* sql;
        QString mensaje;
    };
    const Caso casos[] = {
        // Stock.
        {"UPDATE PV_BODEGA_PRODUCTO SET DISPONIBLE_BP = DISPONIBLE_BP + 1000", sin_permiso},
        {"UPDATE PV_UBICACION_PRODUCTO SET DISPONIBLE_UP = DISPONIBLE_UP + 1000", sin_permiso},
        {"INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP) "
         "VALUES ('01', 'PRI', 'B-09', 'ZAP001', 1000)", sin_permiso},
        // A closed till's closing, its other payment types and its deposit.
        {"UPDATE PV_PUNTO_VENTA_CUADRE SET EFECTIVO_FISICO = 99999, DESCUADRE = 0", sin_permiso},
        {"INSERT INTO PV_PUNTO_VENTA_CUADRE_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, "
         "CORRELATIVO_CUADRE, CODIGO_TIPO_PAGO, MONTO_REPORTADO, MONTO_FISICO) VALUES ('01', '01', 'CAJA1', 'GTQ', 7, 'VALE', 0, 99999)",
         sin_permiso},
        {"DELETE FROM PV_PUNTO_VENTA_CUADRE_OTROS", sin_permiso},
        {"UPDATE PV_PUNTO_VENTA_DEPOSITO SET TOTAL_DEPOSITO = 0", sin_permiso},
        {"DELETE FROM PV_PUNTO_VENTA_DEPOSITO", sin_permiso},
        // Numbering: the ranges, the series, the lowered marks and the counters.
        {"UPDATE PV_SERIE_CORRELATIVO SET NUMERO_INI = 1, NUMERO_FIN = 99999999", sin_permiso},
        {"UPDATE PV_SERIE SET TIPO_CORRELATIVO = 'M'", sin_permiso},
        {"INSERT INTO PV_SERIE_CORRELATIVO_BAJADO VALUES ('01', '01', 'A', 1)", sin_permiso},
        {"UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_RECIBO = 0, ULTIMO_VALE = 0", sin_permiso},
        {"INSERT INTO PV_FACTURA_SECUENCIA (CODIGO_EMPRESA, CODIGO_SUCURSAL, ULTIMA_SECUENCIA) VALUES ('01', '02', 0)", sin_permiso},
        // The till's binding and the parameters.
        {"UPDATE PV_PUNTO_VENTA SET NOMBRE_PC = 'OTRA-PC'", sin_permiso},
        {"UPDATE PV_PUNTO_VENTA_GAVETA SET MONTO_INICIAL = 0", sin_permiso},
        {"UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 0", sin_permiso},
        {"DELETE FROM PV_PARAMETRO", sin_permiso},
        // The payment rows of an order and of a posted invoice.
        {"INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR, "
         "MONTO_TC) VALUES ('01', '01', 104, '4111111111111111', '12/29', 'VISA', 30)", sin_permiso},
        {"INSERT INTO PV_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BANCO, SERIE_CHEQUE, "
         "NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE) VALUES ('01', '01', 104, 'BAM', 'A', 9, DATE '2026-12-14', 30)", sin_permiso},
        {"UPDATE PV_FACTURA_OTROS SET MONTO_OTRO = 0", sin_permiso},
        {"DELETE FROM PV_FACTURA_DEVOLUCION", sin_permiso},
        // The cash receipts.
        {"UPDATE PV_RECIBO_CAJA_ENC SET MONTO_TOTAL = 99999", sin_permiso},
        {"DELETE FROM PV_RECIBO_CAJA_TC", sin_permiso},
        {"DELETE FROM PV_RECIBO_CAJA_CHEQUE", sin_permiso},
        {"DELETE FROM PV_RECIBO_CAJA_OTROS", sin_permiso},
        // The end-of-day batches.
        {"INSERT INTO PV_LOTE_ENVIO (ID_LOTE, MAQUINA) VALUES ('PROPIO', 'CAJA1')", sin_permiso},
        {"INSERT INTO PV_LOTE_FACTURA VALUES ('PROPIO', '01', '01', 101)", sin_permiso},
        // A posted invoice keeps its closing, its dispatch and its authorisation.
        {"UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = NULL WHERE SECUENCIA_INGRESO = 101", sin_permiso},
        {"UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE SECUENCIA_INGRESO = 101", sin_permiso},
        {"UPDATE PV_FACTURA_ENC SET USUARIO_AUTORIZACION = session_user WHERE SECUENCIA_INGRESO = 101", sin_permiso},
        {"UPDATE PV_FACTURA_ENC SET FECHA_AUTORIZACION = LOCALTIMESTAMP WHERE SECUENCIA_INGRESO = 103", sin_permiso},
        // An order does not take them in advance either.
        {"UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE SECUENCIA_INGRESO = 104", sin_permiso},
        {"UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = 99 WHERE SECUENCIA_INGRESO = 104", sin_permiso},
        {"INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA, "
         "ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_VENDEDOR, USUARIO_CREACION, CODIGO_MONEDA, TASA_MONEDA_BASE, "
         "TASA_CLIENTE, TASA_DOLAR, CORRELATIVO_CUADRE) "
         "SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, 900, CODIGO_PUNTO_VENTA, FECHA_FACTURA, 'P', NIT_CLIENTE, CODIGO_CLIENTE, "
         "CODIGO_VENDEDOR, USUARIO_CREACION, CODIGO_MONEDA, TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, 99 "
         "FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 104", sin_permiso},
        // An authorised voucher is marked sent by the end of day alone.
        {"UPDATE PV_VALE_DEV_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE ESTADO_VALE = 'A'", sin_permiso},
    };
    for (const Caso& c : casos) Rechazada(*bd, *caja, QString::fromLatin1(c.sql), c.mensaje);

    // A posted invoice's print is counted by printing alone, never by a statement.
    const QString impresiones = QStringLiteral("SELECT coalesce(CORR_IMPRESION, 0) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 101");
    const int antes = bd->Valor(impresiones).toInt();
    Rechazada(*bd, *caja, QStringLiteral("UPDATE PV_FACTURA_ENC SET CORR_IMPRESION = 0 WHERE SECUENCIA_INGRESO = 101"), sin_permiso);
    EXPECT_EQ(caja->Valor(QStringLiteral("SELECT PV_Imprime_Factura('01', '01', 101)")).toInt(), antes + 1);
    EXPECT_EQ(bd->Valor(impresiones).toInt(), antes + 1);
}

// The payment rows and the counters still move through the database's functions, for the user with
// the right, while the statements above stay refused.
TEST_F(TablasTienda, LasFuncionesDeLaBaseSiguenEscribiendoLoQueElUsuarioNoPuede)
{
    EXPECT_EQ(caja->Valor(QStringLiteral("SELECT abc_PV_FACTURA_TC(1, '01', '01', 104, '4111111111111111', '12/29', 'VISA', NULL, 30)")),
              QStringLiteral("30.00"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NUMERO_TC || '|' || MONTO_TC FROM PV_FACTURA_TC WHERE SECUENCIA_INGRESO = 104")),
              QStringLiteral("411111******1111|30.00"));
    const QString siguiente = bd->Valor(QStringLiteral("SELECT max(SECUENCIA_INGRESO) + 1 FROM PV_FACTURA_ENC"));
    EXPECT_EQ(caja->Valor(QStringLiteral("SELECT abc_PV_FACTURA_ENC(1, '01', '01', NULL, 'CAJA1', current_date, 12, 0, 0, 0, 'CF', 2, 'PUB', 'V01', 'GTQ', 1, 1, 1, 0, NULL, NULL)")),
              siguiente);
    const QString vale = bd->Valor(QStringLiteral("SELECT ULTIMO_VALE + 1 FROM PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = '01'"));
    EXPECT_EQ(caja->Valor(QStringLiteral("SELECT abc_PV_VALE_DEV_ENC(1, '01', '01', NULL, DATE '2026-12-15', 77, NULL)")), vale);
}

// Each function that writes those tables as the owner refuses a store user without its right, and
// a login that is no store user at all, and nothing is written.
TEST_F(TablasTienda, CadaFuncionDelPropietarioRechazaAlLoginSinSuDerecho)
{
    struct Caso {
        const char* llamada;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"SELECT pv_siguiente_secuencia('01', '01')", "Usted no posee acceso para operar pedidos"},
        {"SELECT abc_PV_FACTURA_ENC(1, '01', '01', NULL, 'CAJA1', current_date, 12, 0, 0, 0, 'CF', 2, 'PUB', 'V01', 'GTQ', 1, 1, 1, 0, NULL, NULL)", "Usted no posee acceso para operar pedidos"},
        {"SELECT abc_PV_FACTURA_TC(1, '01', '01', 104, '4111111111111111', '12/29', 'VISA', NULL, 30)",
         "Usted no posee acceso para operar pedidos"},
        {"SELECT abc_PV_FACTURA_CHEQUE(1, '01', '01', 104, 'BAM', 'A', 9, DATE '2026-12-14', 30)",
         "Usted no posee acceso para operar pedidos"},
        {"SELECT abc_PV_FACTURA_OTROS(1, '01', '01', 104, 'VALE', 1, '12', NULL, NULL, NULL, 1)",
         "Usted no posee acceso para operar pedidos"},
        {"SELECT abc_PV_FACTURA_DEVOLUCION(1, '01', '01', 104, 'ZAP002', 'UNI', 'PRI', 'B-01', 1)",
         "Usted no posee acceso para operar pedidos"},
        {"SELECT PV_Genera_Recibo('01', '01', 104)", "Usted no posee acceso para operar pedidos"},
        {"SELECT PV_Facturacion('01', '01', 'CAJA1', 104, 'A')", "Usted no posee acceso para generar o anular facturas"},
        {"SELECT PV_Anula_Factura('01', '01', 101)", "Usted no posee acceso para generar o anular facturas"},
        {"SELECT PV_Cuadre_Caja('01', '01', 'CAJA1', '[]')", "Usted no posee acceso para realizar el cuadre de caja"},
        {"SELECT * FROM PV_Lote_Prepara('L1', 'CAJA1')", "Usted no posee acceso para enviar el fin de día"},
        {"SELECT PV_Lote_Marca('L1')", "Usted no posee acceso para enviar el fin de día"},
        {"SELECT * FROM pv_inicio_dia_vacia()", "Usted no posee acceso para cargar el inicio de día"},
        {"SELECT pv_inicio_dia_carga()", "Usted no posee acceso para cargar el inicio de día"},
        {"SELECT pv_inicio_dia_codigos_cliente()", "Usted no posee acceso para cargar el inicio de día"},
    };
    for (const Caso& c : casos) Rechazada(*bd, *usuario_sin_derechos, QString::fromLatin1(c.llamada), QString::fromUtf8(c.mensaje));
    for (const char* llamada : {"SELECT pv_siguiente_vale('01')", "SELECT PV_Autoriza_Vale('01', '01', 13)",
                                "SELECT pv_siguiente_secuencia('01', '01')", "SELECT PV_Facturacion('01', '01', 'CAJA1', 104, 'A')"})
        Rechazada(*bd, *ajeno, QString::fromLatin1(llamada), QStringLiteral("Usted no es usuario del sistema"));
}

// The ranges, the series and the tills' binding are kept by the system's administrators only: a
// store user with every right of the store is refused with the text it reads, and an
// administrator still keeps them through the same procedures.
TEST_F(TablasTienda, SoloUnAdministradorMantieneSeriesRangosYPuntosDeVenta)
{
    const char* catalogo = "Usted no posee acceso para dar mantenimiento a este catálogo";
    const char* puntos = "Usted no posee acceso para administrar los puntos de venta";
    const struct {
        const char* llamada;
        const char* mensaje;
    } casos[] = {
        {"SELECT abc_PV_SERIE(3, '01', '01', 'A', 'Cualquiera', 'M', NULL)", catalogo},
        {"SELECT abc_PV_SERIE_CORRELATIVO(3, '01', '01', 'A', 1, 1, 99999999, NULL, 100, '2026-0001 del: 02/01/2026')", catalogo},
        {"SELECT PV_Graba_Punto_Venta('01', '01', 'CAJA1', 'A', 'A', 'OTRA-PC', 'Nadie')", puntos},
        {"SELECT PV_Graba_Gaveta('01', '01', 'CAJA1', 'EUR', 'Otra', 0)", puntos},
        {"SELECT PV_Elimina_Punto_Venta('01', '01', 'CAJA1')", puntos},
    };
    for (const auto& c : casos) Rechazada(*bd, *caja, QString::fromLatin1(c.llamada), QString::fromUtf8(c.mensaje));

    const QString administrador = bd->Crea_Login(QStringLiteral("adm"), true);
    Sesion adm(bd->Nombre(), administrador, bd->Clave());
    QString error;
    EXPECT_TRUE(adm.Ejecuta(QStringLiteral("SELECT PV_Graba_Punto_Venta('01', '01', 'CAJA1', 'A', 'A', 'otra-pc', 'Nadie')"), &error))
        << error.toStdString();
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT NOMBRE_PC FROM PV_PUNTO_VENTA WHERE CODIGO_PUNTO_VENTA = 'CAJA1'")),
              QStringLiteral("OTRA-PC"));
}

// The daily exchange is a duty of its own: a cashier with every right of the till, the system's
// administrator and a store user with no right neither stage the start of day's rows nor run its
// load, nor prepare and mark the end of day's batch, each statement committed on its own, and every
// table stays as it was: no catalogue rewritten (stock, ranges, tills, prices, tax), none emptied by
// a load with nothing staged, no sale hidden from the centre. The store's exchange login, with no
// row of PV_USUARIO, stages and loads (LaCargaDelInicioDeDiaLeeSoloLasTablasDelPropietario).
TEST_F(TablasTienda, SoloElIntercambioCargaElInicioDeDiaYMarcaElFinDeDia)
{
    const QString carga = QStringLiteral("Usted no posee acceso para cargar el inicio de día");
    const QString envio = QStringLiteral("Usted no posee acceso para enviar el fin de día");
    const std::pair<QString, QString> casos[] = {
        {Copia_A_Temporales() + QStringLiteral("UPDATE tm_pv_bodega_producto SET disponible_bp = disponible_bp + 1000;"
                                               "UPDATE tm_pv_serie_correlativo SET numero_fin = 9999999999;"
                                               "UPDATE tm_pv_punto_venta SET nombre_pc = 'PC-DEL-CAJERO';"
                                               "UPDATE tm_pv_lista_precio SET precio_venta = 0.01;"
                                               "UPDATE tm_pv_parametro SET porcentaje_impuesto = 0;"
                                               "SELECT pv_inicio_dia_carga();"),
         sin_permiso},
        {QStringLiteral("INSERT INTO tm_pv_parametro SELECT * FROM pv_parametro"), sin_permiso},
        {QStringLiteral("SELECT pv_inicio_dia_carga()"), carga},
        {QStringLiteral("SELECT * FROM pv_inicio_dia_vacia()"), carga},
        {QStringLiteral("SELECT pv_inicio_dia_codigos_cliente()"), carga},
        {QStringLiteral("SELECT * FROM pv_lote_prepara('oculto-2', 'VM'); SELECT pv_lote_marca('oculto-2')"), envio},
    };
    Sesion administrador(bd->Nombre(), bd->Crea_Login(QStringLiteral("adm"), true), bd->Clave());
    for (Sesion* s : {caja.get(), &administrador, ajeno.get()})
        for (const auto& [sql, mensaje] : casos) Rechazada(*bd, *s, sql, mensaje);
}

// The start of day's load reads only the owner's staging tables: what the job's COPY put there
// reaches the copies by the owner's function, and the login's own temporary table of the same name
// is not read.
TEST_F(TablasTienda, LaCargaDelInicioDeDiaLeeSoloLasTablasDelPropietario)
{
    const QString copias = QStringLiteral(
        "SELECT string_agg(CODIGO_PUNTO_VENTA || ':' || NOMBRE_PC, ',' ORDER BY CODIGO_PUNTO_VENTA || ':' || NOMBRE_PC) FROM PV_PUNTO_VENTA");
    // Today's files, as the COPY loads them: the same rows the store has, one till on a computer in lower case.
    bd->Ejecuta(Copia_A_Temporales() + QStringLiteral("UPDATE tm_pv_punto_venta SET NOMBRE_PC = 'equipo-nuevo';"
                                                      "DELETE FROM tm_pv_cliente WHERE ACTUALIZAR_REGISTRO = 1;"));
    const QString antes = bd->Valor(copias);
    // The login's own table by the name of a staging table, which the owner's function must not read.
    Sesion intercambio(bd->Nombre(), bd->Crea_Login_Intercambio(), bd->Clave());
    ASSERT_TRUE(intercambio.Ejecuta(QStringLiteral("BEGIN")));
    ASSERT_TRUE(intercambio.Ejecuta(QStringLiteral("CREATE TEMP TABLE tm_pv_punto_venta (LIKE PV_PUNTO_VENTA)")));
    ASSERT_TRUE(intercambio.Ejecuta(QStringLiteral("INSERT INTO tm_pv_punto_venta SELECT CODIGO_EMPRESA, CODIGO_SUCURSAL, 'INTRU', "
                                                   "TIPO_PUNTO_VENTA, CODIGO_SERIE, 'INTRUSO', 'X' FROM PV_PUNTO_VENTA")));
    QString error;
    EXPECT_TRUE(intercambio.Ejecuta(QStringLiteral("SELECT pv_inicio_dia_carga()"), &error)) << error.toStdString();
    EXPECT_TRUE(intercambio.Ejecuta(QStringLiteral("COMMIT")));
    EXPECT_EQ(bd->Valor(copias), QString(antes).replace(QRegularExpression(QStringLiteral(":[^,]*")), QStringLiteral(":EQUIPO-NUEVO")));
    // The staging tables are left empty; the till's unsent clients stay.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT (SELECT count(*) FROM tm_pv_punto_venta) + (SELECT count(*) FROM tm_pv_producto)")),
              QStringLiteral("0"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) > 0 FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1")), QStringLiteral("t"));
    // From now on the store's catalogues are the central office's.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM PV_SINCRONIZACION")), QStringLiteral("1"));
}

}  // namespace
