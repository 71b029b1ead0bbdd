// A user of another company holds a locking read of this company's invoice, which his operator's
// right lets him take on rows he cannot write: the posting and a save of the invoice give up after
// a bounded wait naming him, and nothing is written; once he ends his transaction, the same
// action completes through the form.
#include "sales/tests/PruebaFactura.h"

#include "sales/LineasVenta.h"
#include "tests/support/Sesion.h"

#include <QElapsedTimer>

namespace {

enum class Accion { Postea, Graba };

struct Caso {
    const char* nombre;
    const char* tabla;  // the invoice's table whose rows the other user locks
    Accion accion;
    const char* final;  // the invoice once the lock is released and the action is done again (Estado_Lineas)
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const Caso Casos[] = {
    {"PosteoEncabezado", "FA_FACTURA_ENC", Accion::Postea, "F:V1:3:47"},
    {"PosteoLineas", "FA_FACTURA_DET", Accion::Postea, "F:V1:3:47"},
    {"GrabarEncabezado", "FA_FACTURA_ENC", Accion::Graba, "P:V2:4:50"},
    {"GrabarLineas", "FA_FACTURA_DET", Accion::Graba, "P:V2:4:50"},
};

class BloqueoFactura : public PruebaFactura, public ::testing::WithParamInterface<Caso> {
protected:
    static void SetUpTestSuite()
    {
        PruebaFactura::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2')"));
        otro = bd->Crea_Login(QStringLiteral("otra_empresa"), false);
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, "
                                   "PERMITE_IMP) VALUES ('%1', 'Otra', 'Empresa', 1, 0, 0);"
                                   "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E02')")
                        .arg(otro));
    }
    static inline QString otro;

    // State, seller, each line's units, and the stock left.
    QString Estado_Lineas()
    {
        return bd->Valor(QStringLiteral("SELECT e.ESTADO_FACTURA || ':' || rtrim(e.CODIGO_VENDEDOR) || ':' || (SELECT string_agg("
                                        "CANTIDAD_UM::float8::text, ' ' ORDER BY CORR_INGRESO) FROM FA_FACTURA_DET d "
                                        "WHERE d.NUMERO_FACTURA = e.NUMERO_FACTURA) || ':' || (SELECT DISPONIBLE_UP::float8 FROM "
                                        "IN_UBICACION_PRODUCTO) FROM FA_FACTURA_ENC e WHERE NUMERO_FACTURA = 7"));
    }
    // The "Factura" action answered yes, or a change of the seller and a line of one more unit
    // saved with Aceptar; done again after a refusal, the change is cancelled and made anew.
    void Actua(Accion accion, bool de_nuevo = false)
    {
        if (accion == Accion::Postea) {
            dialogos.Responde(Boton_Si);
            Boton("Factura")->trigger();
            return;
        }
        if (de_nuevo) {
            EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
            Alt('L');
        }
        Alt('M');
        Caja("CODIGO_VENDEDOR")->setText(QStringLiteral("V2"));
        forma->Lineas->PRODUCTO->setText(QStringLiteral("P1"));
        forma->Lineas->CANTIDAD->setText(QStringLiteral("1"));
        Acepta();
    }
    // The form's texts of the action: with the refusal (`rechazo`) or, without it, once it completes.
    static QStringList Textos(Accion accion, const QString& rechazo)
    {
        QStringList textos;
        if (accion == Accion::Postea)
            textos << QStringLiteral("Está seguro de generar la factura: 7?  Esta operación afecta múltiples módulos.");
        if (!rechazo.isEmpty()) textos << rechazo;
        if (accion == Accion::Postea)
            textos << (rechazo.isEmpty() ? QStringLiteral("Se generó correctamente la factura: 7") : QStringLiteral("No se pudo generar la factura: 7"));
        return textos;
    }
};

TEST_P(BloqueoFactura, ElBloqueoDeOtraEmpresaLoDetieneNombrandoloSinEscribirNada)
{
    const Caso& c = GetParam();
    Factura(7, "P");
    Linea(7, 3);
    Abre();
    Muestra(7);
    const QString inicial = Estado_Lineas();
    ASSERT_EQ(inicial, QStringLiteral("P:V1:3:50"));

    Sesion bloquea(bd->Nombre(), otro, bd->Clave());
    // Should the form wait for him, his session ends after a while and lets it go on: a wait
    // without end fails here instead of holding the run.
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("SET idle_in_transaction_session_timeout = '35s'")));
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("BEGIN")));
    QString filas;
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE CODIGO_EMPRESA = 'E01' AND "
                                               "NUMERO_FACTURA = 7 FOR UPDATE) x")
                                    .arg(QLatin1String(c.tabla)),
                                nullptr, &filas));
    ASSERT_NE(filas, QStringLiteral("0"));
    // He cannot write the rows he locked.
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("SAVEPOINT s")));
    ASSERT_FALSE(bloquea.Ejecuta(QStringLiteral("UPDATE %1 SET NUMERO_FACTURA = NUMERO_FACTURA WHERE NUMERO_FACTURA = 7")
                                     .arg(QLatin1String(c.tabla))));
    ASSERT_TRUE(bloquea.Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT s")));
    const QString huella = bd->Huella();

    QElapsedTimer reloj;
    reloj.start();
    Actua(c.accion);
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_EQ(dialogos.Toma_Textos(),
              Textos(c.accion, QStringLiteral("El usuario %1 tiene bloqueado lo que esta operación necesita; inténtelo de nuevo cuando "
                                              "termine")
                                   .arg(otro)));
    EXPECT_EQ(Estado_Lineas(), inicial);
    EXPECT_EQ(bd->Huella(), huella);

    // He ends his transaction: the same action completes through the form.
    EXPECT_TRUE(bloquea.Ejecuta(QStringLiteral("COMMIT")));
    Actua(c.accion, true);
    EXPECT_EQ(dialogos.Toma_Textos(), Textos(c.accion, QString()));
    EXPECT_EQ(Estado_Lineas(), QLatin1String(c.final));
}

INSTANTIATE_TEST_SUITE_P(Casos, BloqueoFactura, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
