// A user of another company holds a locking read of this company's invoice or quotation, which his
// operator's right lets him take on rows he cannot write: the invoice's posting and save and the
// quotation's annulment give up after a bounded wait naming him, and nothing is written; once he
// ends his transaction, the same action completes through the form.
#include "sales/tests/PruebaCotizacion.h"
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

// An operator of company E02 alone.
QString Usuario_Otra_Empresa(BaseDatosPrueba& bd)
{
    bd.Ejecuta(QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E02', 'Dos', '2')"));
    const QString login = bd.Crea_Login(QStringLiteral("otra_empresa"), false);
    bd.Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, "
                              "PERMITE_IMP) VALUES ('%1', 'Otra', 'Empresa', 1, 0, 0);"
                              "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E02')")
                   .arg(login));
    return login;
}

// His session holding, in an open transaction, the rows of `tabla` that `donde` selects, which he
// cannot write. Should a form wait for him, his session ends after a while and lets it go on: a
// wait without end fails the test instead of holding the run.
std::unique_ptr<Sesion> Bloquea(BaseDatosPrueba& bd, const QString& login, const QString& tabla, const QString& donde)
{
    auto s = std::make_unique<Sesion>(bd.Nombre(), login, bd.Clave());
    EXPECT_TRUE(s->Ejecuta(QStringLiteral("SET idle_in_transaction_session_timeout = '35s'")));
    EXPECT_TRUE(s->Ejecuta(QStringLiteral("BEGIN")));
    QString filas;
    EXPECT_TRUE(s->Ejecuta(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 FOR UPDATE) x").arg(tabla, donde), nullptr, &filas));
    EXPECT_NE(filas, QStringLiteral("0"));
    EXPECT_TRUE(s->Ejecuta(QStringLiteral("SAVEPOINT s")));
    EXPECT_FALSE(s->Ejecuta(QStringLiteral("UPDATE %1 SET CODIGO_EMPRESA = CODIGO_EMPRESA WHERE %2").arg(tabla, donde)));
    EXPECT_TRUE(s->Ejecuta(QStringLiteral("ROLLBACK TO SAVEPOINT s")));
    return s;
}

QString Texto_Bloqueo(const QString& login)
{
    return QStringLiteral("El usuario %1 tiene bloqueado lo que esta operación necesita; inténtelo de nuevo cuando termine").arg(login);
}

class BloqueoFactura : public PruebaFactura, public ::testing::WithParamInterface<Caso> {
protected:
    static void SetUpTestSuite()
    {
        PruebaFactura::SetUpTestSuite();
        otro = Usuario_Otra_Empresa(*bd);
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

    const auto bloquea = Bloquea(*bd, otro, QLatin1String(c.tabla), QStringLiteral("CODIGO_EMPRESA = 'E01' AND NUMERO_FACTURA = 7"));
    ASSERT_FALSE(HasFailure());
    const QString huella = bd->Huella();

    QElapsedTimer reloj;
    reloj.start();
    Actua(c.accion);
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_EQ(dialogos.Toma_Textos(), Textos(c.accion, Texto_Bloqueo(otro)));
    EXPECT_EQ(Estado_Lineas(), inicial);
    EXPECT_EQ(bd->Huella(), huella);

    // He ends his transaction: the same action completes through the form.
    EXPECT_TRUE(bloquea->Ejecuta(QStringLiteral("COMMIT")));
    Actua(c.accion, true);
    EXPECT_EQ(dialogos.Toma_Textos(), Textos(c.accion, QString()));
    EXPECT_EQ(Estado_Lineas(), QLatin1String(c.final));
}

INSTANTIATE_TEST_SUITE_P(Casos, BloqueoFactura, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// The quotation's annulment, the form's own UPDATE of its header.
class BloqueoCotizacion : public PruebaCotizacion {
protected:
    static void SetUpTestSuite()
    {
        PruebaCotizacion::SetUpTestSuite();
        otro = Usuario_Otra_Empresa(*bd);
    }
    static inline QString otro;
};

TEST_F(BloqueoCotizacion, LaAnulacionSeRindeNombrandoloYSeHaceCuandoTermina)
{
    Cotizacion(1);
    Abre();
    Muestra(1);
    const auto bloquea = Bloquea(*bd, otro, QStringLiteral("FA_COTIZACION_ENC"), QStringLiteral("CODIGO_EMPRESA = 'E01' AND NUMERO_COTIZACION = 1"));
    ASSERT_FALSE(HasFailure());
    const QString huella = bd->Huella();
    const QString pregunta = QStringLiteral("Está seguro de anular la cotización número: 1?  Esta operación NO TIENE REVERSION.");
    QElapsedTimer reloj;
    reloj.start();
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Tarde"));
    Alt('X');
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta, Texto_Bloqueo(otro)}));
    EXPECT_EQ(Guardada(1), QStringLiteral("C:-:224.00:224.00"));
    EXPECT_EQ(bd->Huella(), huella);

    EXPECT_TRUE(bloquea->Ejecuta(QStringLiteral("COMMIT")));
    dialogos.Responde(Boton_Si);
    Responde_Motivo(QStringLiteral("Tarde"));
    Alt('X');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList({pregunta}));
    EXPECT_EQ(Guardada(1), QStringLiteral("X:-:224.00:224.00"));
}

}  // namespace
