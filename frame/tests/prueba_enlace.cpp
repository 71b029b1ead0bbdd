// The database layer's two connections on one libpq boundary: the program's, which shows its
// failures and asks for the login, and the object-level one of KVL_SYNC's jobs, which returns them as
// text. Both send bound values alike and read a failure alike; each tells it in its own words.
#include "frame/db/Conexion.h"
#include "frame/db/EnlaceBD.h"
#include "frame/db/ServiciosBD.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/PruebaBD.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <functional>
#include <ostream>

namespace {

class DosConexiones : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(R"sql(
            CREATE TABLE T_ENLACE (CODIGO char(5) PRIMARY KEY, NOMBRE varchar(10) NOT NULL);
            CREATE FUNCTION rechaza_enlace(p_texto text) RETURNS void LANGUAGE plpgsql AS $$
            BEGIN RAISE EXCEPTION '%', p_texto; END $$;
            INSERT INTO T_ENLACE VALUES ('A', 'uno');
            GRANT ALL ON T_ENLACE TO kvl_usuario;
        )sql"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        const ParametrosBD p{Socket_Cluster_Pruebas(), bd->Usuario(), bd->Clave(), bd->Nombre()};
        ASSERT_TRUE(enlace.Conecta(p, &error)) << error.toStdString();
    }
    EnlaceBD enlace;
    QString error;
};

// ---------------------------------------------------------------------------------------------
// Bound values

struct CasoValor {
    const char* nombre;
    QVariant valor;
    bool bytes;             // read as bytea (in hex) instead of as text
    const char* programa;   // what reached the server from the program's connection ("<NULL>": NULL)
    const char* enlace;     // and from the object-level one
};

void PrintTo(const CasoValor& c, std::ostream* os) { *os << c.nombre; }

class ValoresEnlace : public DosConexiones, public ::testing::WithParamInterface<CasoValor> {};

TEST_P(ValoresEnlace, LlegaIgualDeLasDosConexionesSalvoLoQueCadaUnaEscribeASuModo)
{
    const CasoValor& c = GetParam();
    const QString sql = c.bytes ? QStringLiteral("SELECT coalesce(encode($1::bytea, 'hex'), '<NULL>')")
                                : QStringLiteral("SELECT coalesce($1::text, '<NULL>')");
    ASSERT_TRUE(Abre_Consulta_Parametros(sql, {c.valor}));
    EXPECT_EQ(Resultado_BD().Texto(1), QString::fromUtf8(c.programa));
    EXPECT_EQ(enlace.Valor(sql, {c.valor}, &error).toString(), QString::fromUtf8(c.enlace)) << error.toStdString();
}

const QByteArray bytes_raros("\0\xff\x01'\\", 5);

INSTANTIATE_TEST_SUITE_P(
    Frame, ValoresEnlace,
    ::testing::Values(
        CasoValor{"Nulo", QVariant(), false, "<NULL>", "<NULL>"},
        CasoValor{"TextoVacioNoEsNulo", QString(""), false, "", ""},
        CasoValor{"TextoConApostrofoYBarra", QStringLiteral("O'Brien \\ año €"), false, "O'Brien \\ año €", "O'Brien \\ año €"},
        CasoValor{"Numero", 12.5, false, "12.5", "12.5"},
        CasoValor{"Fecha", QDate(2026, 12, 16), false, "2026-12-16", "2026-12-16"},
        CasoValor{"BytesComoBinario", bytes_raros, true, "00ff01275c", "00ff01275c"},
        CasoValor{"BytesVaciosNoSonNulos", QByteArray(""), true, "", ""},
        CasoValor{"BytesNulos", QVariant(), true, "<NULL>", "<NULL>"},
        // The exchange jobs write truth values and time stamps as the server's text does.
        CasoValor{"Verdadero", true, false, "true", "1"},
        CasoValor{"Momento", QDateTime(QDate(2026, 12, 16), QTime(10, 5, 7, 250)), false, "2026-12-16T10:05:07.250",
                  "2026-12-16 10:05:07.250"}),
    [](const ::testing::TestParamInfo<CasoValor>& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------------------------
// Failures

struct CasoError {
    const char* nombre;
    const char* sql;
    const char* programa;   // the message box of the program
    const char* enlace;     // the job's text: the same words, password masked, never the server's detail nor
                            // the procedure's line ("[PL/pgSQL function ...]")
};

void PrintTo(const CasoError& c, std::ostream* os) { *os << c.nombre; }

class ErroresEnlace : public DosConexiones, public ::testing::WithParamInterface<CasoError> {};

TEST_P(ErroresEnlace, CadaConexionCuentaElMismoErrorConSusPalabras)
{
    const CasoError& c = GetParam();
    EXPECT_FALSE(Ejecuta_SQL(QString::fromUtf8(c.sql) + QLatin1Char(';')));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(c.programa)});
    EXPECT_FALSE(enlace.Ejecuta(QString::fromUtf8(c.sql), {}, &error));
    EXPECT_EQ(error, QString::fromUtf8(c.enlace));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty()) << "the job's connection shows nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Frame, ErroresEnlace,
    ::testing::Values(
        CasoError{"Duplicado", "INSERT INTO T_ENLACE VALUES ('A', 'dos')",
                  "Ya existe un registro con el identificador que desea agregar",
                  "Ya existe un registro con el identificador que desea agregar"},
        CasoError{"Requerido", "INSERT INTO T_ENLACE (CODIGO) VALUES ('B')", "Debe ingresar un valor en el campo NOMBRE",
                  "Debe ingresar un valor en el campo NOMBRE"},
        CasoError{"RechazoDeUnProcedimiento", "SELECT rechaza_enlace('La caja está cerrada')", "La caja está cerrada",
                  "La caja está cerrada"},
        CasoError{"TablaQueNoExiste", "SELECT * FROM T_AUSENTE", "La tabla T_AUSENTE no existe en esta base de datos",
                  "La tabla T_AUSENTE no existe en esta base de datos"},
        CasoError{"LaClaveNoSaleEnElTextoDelTrabajo", "SELECT rechaza_enlace('Clave de prueba 1')", "Clave de prueba 1",
                  "********"}),
    [](const ::testing::TestParamInfo<CasoError>& i) { return std::string(i.param.nombre); });

// A password is masked where it stands as itself, in whatever case: bounded on each side by the
// text's end or by a character that is no letter or digit, where the password itself begins or ends
// with one.
TEST(OcultaClave, SoloDondeLaClaveEstaSolaNuncaDentroDeOtraPalabra)
{
    const struct {
        const char* clave;
        const char* texto;
        const char* oculto;
    } casos[] = {
        {"x", "No hay conexión con x", "No hay conexión con ********"},
        {"x", "x,x;(x) xx conexión", "********,********;(********) xx conexión"},
        {"demo", "/srv/demo/kvl_demo/demo-fd/demostración/pgdemo", "/srv/********/kvl_********/********-fd/demostración/pgdemo"},
        {"Clave secreta", "Clave secreta", "********"},
        {"año", "el año es añoso; AÑO", "el ******** es añoso; ********"},
        {"demo", "ORIGEN: /TMP/S5/DEMO/VM.KVL Demo DEMOS pgDEMO", "ORIGEN: /TMP/S5/********/VM.KVL ******** DEMOS pgDEMO"},
        {"Clave Secreta", "clave secreta; CLAVE SECRETAS", "********; CLAVE SECRETAS"},
        {"#x!", "a#x!b y #x!", "a********b y ********"},
        {"", "nada que ocultar", "nada que ocultar"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Oculta_Clave(QString::fromUtf8(c.texto), QString::fromUtf8(c.clave)), QString::fromUtf8(c.oculto)) << c.texto;
}

// ---------------------------------------------------------------------------------------------
// A lost connection

// Installs a login for the test's length.
class Login_Contado {
public:
    explicit Login_Contado(std::function<bool()> login) : previo_(Servicios_BD().inicia_sesion)
    {
        Servicios_BD().inicia_sesion = std::move(login);
    }
    ~Login_Contado() { Servicios_BD().inicia_sesion = previo_; }
    Login_Contado(const Login_Contado&) = delete;
    Login_Contado& operator=(const Login_Contado&) = delete;

private:
    std::function<bool()> previo_;
};

TEST_F(DosConexiones, UnaConexionPerdidaLaCuentaCadaLadoASuModo)
{
    // The login the program would show, as start-up installs it.
    int sesiones = 0;
    const Login_Contado login([&sesiones] {
        ++sesiones;
        return bd->Conecta();
    });
    bd->Corta_Sesiones();

    // The job's connection returns the server's account, then says it has none; it asks nothing.
    EXPECT_FALSE(enlace.Ejecuta(QStringLiteral("SELECT 1"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(enlace.Conectado());
    EXPECT_FALSE(enlace.Ejecuta(QStringLiteral("SELECT 1"), {}, &error));
    EXPECT_EQ(error, QStringLiteral("No hay conexión con la base de datos"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(sesiones, 0);

    // The program's tells the user once and runs the login again.
    EXPECT_FALSE(Ejecuta_SQL(QStringLiteral("SELECT 1;")));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("La comunicación se ha interrumpido, por favor vuelva a conectarse.")});
    EXPECT_EQ(sesiones, 1);
    EXPECT_EQ(Obtiene_Valor(QStringLiteral("SELECT 7")), QStringLiteral("7"));
}

}  // namespace
