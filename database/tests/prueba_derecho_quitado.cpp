// A right taken away, or a user removed, while the user's transaction is open: the user's next call
// of an owner-run procedure is refused, whatever his transaction's isolation level (repeatable read,
// whose snapshot still shows his user row as it was, included), both before and after a first call
// of the same procedure in that transaction; a user who keeps the right completes the same call in
// the same kind of transaction. Each user, refused or not, is a login of his own at the server.
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DatosFinDiaTienda.h"
#include "tests/support/Sesion.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

class DerechoQuitado : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        central = new BaseDatosPrueba;
        central->Carga_Demostracion();
        tienda = new BaseDatosPrueba(QStringLiteral("tienda"));
        tienda->Carga_Demostracion();
        // Invoice 101 of the store, posted.
        tienda->Ejecuta(Datos_Fin_Dia());
    }
    static void TearDownTestSuite()
    {
        delete tienda;
        delete central;
        tienda = central = nullptr;
    }

    // A user of company 01 with every right of his database.
    static QString Usuario(BaseDatosPrueba& bd, bool es_tienda, const QString& sufijo)
    {
        const QString login = bd.Crea_Login(sufijo, false);
        bd.Ejecuta(es_tienda ? QStringLiteral("INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, "
                                              "PERMITE_FAC, PERMITE_CUA) VALUES ('%1', 'C', 'A', 1, 1, 1)")
                                   .arg(login)
                             : QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, "
                                              "PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS) VALUES ('%1', 'U', 'U', 1, 1, 1, 1, 1); "
                                              "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', '01')")
                                   .arg(login));
        return login;
    }

    static inline BaseDatosPrueba* central = nullptr;
    static inline BaseDatosPrueba* tienda = nullptr;
};

// What the administrator's users form commits of a login: a right set to 0 ("FAC"), or the user
// removed ("").
QString Quita(bool es_tienda, const QString& derecho, const QString& login)
{
    if (!derecho.isEmpty())
        return QStringLiteral("UPDATE %1 SET PERMITE_%2 = 0 WHERE USUARIO = '%3'")
            .arg(es_tienda ? QStringLiteral("PV_USUARIO") : QStringLiteral("GN_USUARIO"), derecho, login);
    return es_tienda ? QStringLiteral("DELETE FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)
                     : QStringLiteral("DELETE FROM GN_USUARIO_EMPRESA WHERE USUARIO = '%1'; DELETE FROM GN_USUARIO WHERE USUARIO = '%1'")
                           .arg(login);
}

TEST_F(DerechoQuitado, LaSiguienteLlamadaLaRechazaAunqueLaTransaccionSigaAbierta)
{
    const char* const sistema = "Usted no es usuario del sistema";
    struct Caso {
        const char* que;
        bool tienda;
        const char* quitado;   // the right taken away ("": the user removed)
        const char* otro;      // a right of his the user who keeps the first loses meanwhile
        const char* llamada;   // %1: a number of its own for each call
        const char* rechazo;
        const char* efecto;    // what the allowed user's committed call leaves ({numero}: its number), if anything to read
        const char* esperado;  // its value ({usuario}: the user; {valor}: the call's answer)
    };
    const Caso casos[] = {
        {"la impresión de una factura de la tienda sin FAC", true, "FAC", "PED", "PV_Imprime_Factura('01', '01', 101 + 0 * %1)",
         "Usted no posee acceso para generar o anular facturas",
         "SELECT CORR_IMPRESION FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' AND SECUENCIA_INGRESO = 101", "{valor}"},
        {"el número de un pedido de la tienda sin PED", true, "PED", "CUA", "pv_siguiente_secuencia('01', '01') + 0 * %1",
         "Usted no posee acceso para operar pedidos", nullptr, nullptr},
        {"la impresión de una factura por quien ya no es usuario de la tienda", true, "", "CUA",
         "PV_Imprime_Factura('01', '01', 101 + 0 * %1)", sistema,
         "SELECT CORR_IMPRESION FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' AND SECUENCIA_INGRESO = 101", "{valor}"},
        {"una factura de la oficina sin OPE", false, "OPE", "COS",
         "abc_FA_FACTURA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC', "
         "p_numero_factura => %1, p_fecha_factura => DATE '2026-03-02', p_porcentaje_iva => 12, p_codigo_cliente => 2, "
         "p_codigo_condicion => 'CONT', p_codigo_nivel_precio => 'PUB', p_codigo_vendedor => 'V01', p_codigo_moneda => 'GTQ', "
         "p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0)",
         "Usted no posee acceso para operar facturas",
         "SELECT concat_ws('|', ESTADO_FACTURA, USUARIO_CREACION) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' "
         "AND CODIGO_SERIE = 'OC' AND NUMERO_FACTURA = {numero}", "P|{usuario}"},
        {"el número de un documento de facturación sin OPE", false, "OPE", "AUT", "FA_Correlativo('01', '01', 'P') + 0 * %1",
         "Usted no posee acceso para operar documentos de facturación", nullptr, nullptr},
        {"una factura de la oficina por quien ya no es usuario", false, "", "IMP",
         "abc_FA_FACTURA_ENC(p_modo_abc => 1, p_codigo_empresa => '01', p_codigo_sucursal => '01', p_codigo_serie => 'OC', "
         "p_numero_factura => %1, p_fecha_factura => DATE '2026-03-02', p_porcentaje_iva => 12, p_codigo_cliente => 2, "
         "p_codigo_condicion => 'CONT', p_codigo_nivel_precio => 'PUB', p_codigo_vendedor => 'V01', p_codigo_moneda => 'GTQ', "
         "p_tasa_cliente => 1, p_tasa_moneda_base => 1, p_tasa_dolar => 1, p_monto_efectivo => 0)",
         sistema,
         "SELECT concat_ws('|', ESTADO_FACTURA, USUARIO_CREACION) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = '01' "
         "AND CODIGO_SERIE = 'OC' AND NUMERO_FACTURA = {numero}", "P|{usuario}"},
    };
    int numero = 500;
    int usuario = 0;
    for (const Caso& c : casos) {
        BaseDatosPrueba& bd = c.tienda ? *tienda : *central;
        const QString llamada = QStringLiteral("SELECT ") + QString::fromUtf8(c.llamada);
        // The right taken away before any call of the transaction, and after a first one; a user who
        // keeps it, another of his taken away meanwhile, completes the same call and commits it.
        for (const bool conserva : {false, true}) {
            for (const bool primera_llamada : {false, true}) {
                SCOPED_TRACE(std::string(c.que) + (conserva ? ", quien conserva el derecho" : "") +
                             (primera_llamada ? ", tras una primera llamada" : ", antes de llamar"));
                const QString login =
                    Usuario(bd, c.tienda, QStringLiteral("%1_%2").arg(conserva ? QStringLiteral("conserva") : QStringLiteral("quitado")).arg(++usuario));
                Sesion sesion(bd.Nombre(), login, bd.Clave());
                QString error, valor;
                ASSERT_TRUE(sesion.Ejecuta(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ; SELECT 1"), &error)) << error.toStdString();
                if (primera_llamada) {
                    EXPECT_TRUE(sesion.Ejecuta(llamada.arg(++numero), &error)) << error.toStdString();
                }
                bd.Ejecuta(Quita(c.tienda, QString::fromLatin1(conserva ? c.otro : c.quitado), login));
                const QString antes = conserva ? QString() : bd.Huella();
                const int este = ++numero;
                const bool hecho = sesion.Ejecuta(llamada.arg(este), &error, &valor);
                if (!conserva) {
                    EXPECT_FALSE(hecho);
                    EXPECT_TRUE(error.contains(QString::fromUtf8(c.rechazo))) << error.toStdString();
                    sesion.Ejecuta(QStringLiteral("ROLLBACK"));
                    EXPECT_EQ(bd.Huella(), antes);
                    continue;
                }
                EXPECT_TRUE(hecho) << error.toStdString();
                EXPECT_TRUE(sesion.Ejecuta(QStringLiteral("COMMIT"), &error)) << error.toStdString();
                if (c.efecto) {
                    EXPECT_EQ(bd.Valor(QString::fromUtf8(c.efecto).replace(QStringLiteral("{numero}"), QString::number(este))),
                              QString::fromUtf8(c.esperado).replace(QStringLiteral("{usuario}"), login).replace(QStringLiteral("{valor}"), valor));
                }
            }
        }
    }
}

}  // namespace
