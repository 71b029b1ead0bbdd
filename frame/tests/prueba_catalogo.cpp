#include "frame/FormaCatalogo.h"
#include "frame/Listas.h"
#include "frame/Sistema.h"
#include "tests/support/PruebaBD.h"
#include "tests/support/VentanaPrueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A catalogue whose detail shows the stored values, not the list's rounded ones.
class selTASA final : public FormaCatalogo {
public:
    selTASA() : FormaCatalogo(QStringLiteral("selTASA"), QStringLiteral("Tasas"))
    {
        Agrega_Clave(QStringLiteral("CODIGO_TASA"), QStringLiteral("Código :"), 5);
        Opciones_Numero o;
        o.decimales = 7;
        Agrega_Numero(QStringLiteral("VALOR_TASA"), QStringLiteral("Tasa :"), 15, o, true);
        Agrega_Estado(QStringLiteral("ESTADO_TASA"), QStringLiteral("Estado :"));
        Detalle_Desde_Tabla = true;
    }
    void Datos_seleccion() override
    {
        Tabla_Forma = QStringLiteral("T_TASA");
        Limpia_Columnas();
        Define_Columna(QStringLiteral("CODIGO_TASA"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0);
        Define_Columna(QStringLiteral("VALOR_TASA"), QStringLiteral("Tasa"), 900, 1, QStringLiteral("N"), 12, 2);
        Define_Columna(QStringLiteral("Case ESTADO_TASA When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                       QStringLiteral("Estado"), 900, 0, QStringLiteral("C"), 20, 0);
        Orden_Lista = QStringLiteral("1");
    }
};

class Catalogo : public PruebaBD {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral(
            "CREATE TABLE T_TASA (CODIGO_EMPRESA char(5), CODIGO_TASA char(5), VALOR_TASA numeric(15,7), ESTADO_TASA char(1));"
            "GRANT SELECT ON T_TASA TO kvl_usuario;"
            "INSERT INTO T_TASA VALUES ('E1', 'USD', 7.8500001, 'I'), ('E2', 'USD', 1, 'A');"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        ventana.empresa = QStringLiteral("E1");
        Forma_Principal = &ventana;
    }
    void TearDown() override
    {
        Forma_Principal = nullptr;
        PruebaBD::TearDown();
    }
    VentanaPrueba ventana;
};

TEST_F(Catalogo, DetalleConLosValoresGuardados)
{
    auto* forma = new selTASA;
    forma->show();
    EXPECT_EQ(forma->Registros->Item(1)->text(1), QStringLiteral("7.85"));
    EXPECT_EQ(forma->findChild<QLineEdit*>(QStringLiteral("VALOR_TASA"))->text(), QStringLiteral("7.8500001"));
    EXPECT_EQ(forma->findChild<QComboBox*>(QStringLiteral("ESTADO_TASA"))->currentText(), QStringLiteral("I: Inactivo"));
    forma->close();
}

}  // namespace
