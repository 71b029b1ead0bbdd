// The literal functions linked with what they need of the database layer and without the
// connection: a refused value is reported to the caller, never acted on here.
#include "frame/db/Entorno.h"
#include "frame/db/Literales.h"
#include "frame/db/ServiciosBD.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failures.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

constexpr const char* Aviso_Apostrofe =
    "Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo que será reemplazado por "
    "un espacio en blanco";

// A text box as far as the literals use one.
struct Caja {
    QString texto;
    QString text() const { return texto; }
    void setText(const QString& t) { texto = t; }
};

class LiteralesSolas : public ::testing::Test {
protected:
    void SetUp() override
    {
        Formato_Fecha = QStringLiteral("dd/MM/yyyy");
        Toma_Rechazo_Literal();
        Servicios_BD().error = [this](const QString& texto) { mensajes << texto; };
    }
    void TearDown() override { Servicios_BD().error = nullptr; }
    QStringList mensajes;
};

enum class Clase { Numero, Fecha, Texto };

struct Caso {
    Clase clase;
    const char* valor;
    const char* literal;
    const char* mensaje;  // the message shown, empty when none
    bool rechazado;       // whether the batch it goes into must be dropped
};

TEST_F(LiteralesSolas, CadaValorDiceSiSeRechazo)
{
    const Caso casos[] = {
        {Clase::Numero, "1,234.50", "1234.50", "", false},
        {Clase::Numero, "-5", "(-5)", "", false},
        {Clase::Numero, "   ", "Null", "", false},
        {Clase::Numero, "12x", "Null", "Se detectó que ha ingresado un valor que no es numérico: 12x", true},
        {Clase::Fecha, "31/12/2009", "'2009-12-31'", "", false},
        {Clase::Fecha, "31/02/2009", "Null", "Se detectó que ha ingresado una fecha que no es válida: 31/02/2009", true},
        {Clase::Texto, "Calle 5/Av 3/Z1", "'Calle 5/Av 3/Z1'", "", false},
        // An apostrophe is replaced after the warning and the batch goes on.
        {Clase::Texto, "O'Brien", "'O Brien'", Aviso_Apostrofe, false},
        {Clase::Texto, "", "Null", "", false},
    };
    for (const Caso& c : casos) {
        mensajes.clear();
        const QString valor = QString::fromUtf8(c.valor);
        const QString literal = c.clase == Clase::Numero ? Convierte_Numero_SQL(valor)
                                                         : Convierte_Texto_SQL(valor, false, c.clase == Clase::Fecha);
        EXPECT_EQ(literal, QString::fromUtf8(c.literal)) << c.valor;
        const QString mensaje = QString::fromUtf8(c.mensaje);
        EXPECT_EQ(mensajes, mensaje.isEmpty() ? QStringList() : QStringList{mensaje}) << c.valor;
        EXPECT_EQ(Toma_Rechazo_Literal(), c.rechazado) << c.valor;
        // Taking the refusal forgets it: the next batch is the caller's to build anew.
        EXPECT_FALSE(Toma_Rechazo_Literal()) << c.valor;
    }
}

// One bad value among good ones built after it still drops the batch they make together.
TEST_F(LiteralesSolas, ElRechazoEsperaAQuienLoTome)
{
    Convierte_Numero_SQL(QStringLiteral("abc"));
    Convierte_Numero_SQL(QStringLiteral("7"));
    Convierte_Texto_SQL(QStringLiteral("31/12/2009"), false, true);
    EXPECT_TRUE(Toma_Rechazo_Literal());
    EXPECT_FALSE(Toma_Rechazo_Literal());
}

TEST_F(LiteralesSolas, LaCajaMuestraElBlancoDelApostrofe)
{
    Caja caja{QStringLiteral("D'Arco")};
    EXPECT_EQ(Convierte_Texto_SQL(&caja), QStringLiteral("'D Arco'"));
    EXPECT_EQ(caja.texto, QStringLiteral("D Arco"));
    EXPECT_EQ(mensajes, QStringList{QString::fromUtf8(Aviso_Apostrofe)});
    EXPECT_FALSE(Toma_Rechazo_Literal());
}

}  // namespace
