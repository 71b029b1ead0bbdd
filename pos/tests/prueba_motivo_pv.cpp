// The store's reasons on a real store database: one of the till's two classes at a time, the
// class remembered under the form's name, the class going with every save, and the refusals that
// leave the form as it was.
#include "frame/forms/Inicio.h"
#include "frame/ui/Listas.h"
#include "pos/selMOTIVO_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString Seccion_Forma = QStringLiteral(" Clasificación de sucesos (selMOTIVO_PV)");
const QString Consulta_Motivos = QStringLiteral(
    "SELECT coalesce(string_agg(rtrim(TIPO_MOTIVO) || '/' || rtrim(VALOR_MOTIVO) || '/' || DESCRIPCION_MOTIVO, ' ' "
    "ORDER BY TIPO_MOTIVO, VALOR_MOTIVO), '') FROM PV_MOTIVO WHERE CODIGO_EMPRESA = '01'");
const QStringList Clases{QStringLiteral("ANFAC: Anulación de facturas"),
                         QStringLiteral("ESTME: Estado de mercadería en devoluciones")};

class MotivosTienda : public PruebaCatalogoTienda<selMOTIVO_PV> {
protected:
    static void SetUpTestSuite()
    {
        PruebaCatalogoTienda::SetUpTestSuite();
        // Return lines of the till, which name a reason of a class.
        bd->Ejecuta(QStringLiteral("CREATE TABLE T_DEVOLUCION_DET (CODIGO_EMPRESA char(5), TIPO_MOTIVO char(5), CODIGO_MOTIVO char(5));"
                                   "GRANT SELECT ON T_DEVOLUCION_DET TO kvl_usuario_tienda, kvl_administrador;"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        Ejecuta(QStringLiteral("DELETE FROM T_DEVOLUCION_DET; DELETE FROM PV_MOTIVO;"
                               "INSERT INTO PV_MOTIVO VALUES ('01', 'ANFAC', 'ERR', 'Error en los datos de la factura'),"
                               " ('01', 'ESTME', 'BUE', 'Buen estado'), ('01', 'ESTME', 'DAN', 'Dañada'),"
                               " ('02', 'ESTME', 'OTR', 'De la segunda');"));
        Borra_Configuracion(Seccion_Forma);
        Borra_Configuracion(QStringLiteral("selMOTIVO_PV"));
    }
    QComboBox* Clase() { return Campo<QComboBox>("TIPO_MOTIVO"); }
    QLineEdit* Codigo() { return Campo<QLineEdit>("VALOR_MOTIVO"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_MOTIVO"); }
    QString Titulo() { return forma->Mantenimiento->title(); }
    void Cierra()
    {
        forma->close();
        QApplication::processEvents();
    }
    QString Motivos() { return Valor(Consulta_Motivos); }
};

TEST_F(MotivosTienda, PrimeraAperturaSinClaseYLaClaseSeRecuerdaAlCerrar)
{
    Comprueba_Opcion("B_MOTIVO", "selMOTIVO_PV");
    Borra_Configuracion(QStringLiteral("selMOTIVO_PV"));
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    QStringList items;
    for (int i = 0; i < Clase()->count(); ++i) items << Clase()->itemText(i);
    EXPECT_EQ(items, Clases);
    EXPECT_EQ(Clase()->currentIndex(), -1) << "TRASB no es una clase de la tienda";
    EXPECT_TRUE(Codigos().isEmpty());
    EXPECT_EQ(Campo<QLabel>("lblTIPO_MOTIVO")->text(), QStringLiteral("Suceso "));
    EXPECT_EQ(Campo<QLabel>("lblTIPO_MOTIVO")->buddy(), Clase());
    Comprueba_Etiquetas({{"VALOR_MOTIVO", "Código :"}, {"DESCRIPCION_MOTIVO", "Descripción :"}});
    EXPECT_EQ(forma->Registros->columnCount(), 2);
    EXPECT_EQ(forma->Registros->headerItem()->text(1), QStringLiteral("Descripción motivo"));
    // Without a class the save stops at the class list, and nothing is written.
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("nue"));
    Descripcion()->setPlainText(QStringLiteral("Nuevo"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_TRUE(Clase()->hasFocus());
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_MOTIVO")), QStringLiteral("4"));
    Cierra();
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selMOTIVO_PV"), QStringLiteral("ULT_CLASE"), QStringLiteral("x")), QString());

    Abre();
    EXPECT_EQ(Clase()->currentIndex(), -1);
    Clase()->setCurrentIndex(1);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("BUE"), QStringLiteral("DAN")}));
    Cierra();
    EXPECT_EQ(Lee_Configuracion(QStringLiteral("selMOTIVO_PV"), QStringLiteral("ULT_CLASE")), QStringLiteral("ESTME"));
    Abre();
    EXPECT_EQ(Clase()->currentText(), Clases[1]);
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("BUE"), QStringLiteral("DAN")}));
    Alt('A');
    Comprueba_Detalle_Cabe({Codigo(), Descripcion()});
}

TEST_F(MotivosTienda, LaClaseElegidaVaConCadaGrabacion)
{
    Guarda_Configuracion(QStringLiteral("selMOTIVO_PV"), QStringLiteral("ULT_CLASE"), QStringLiteral("ANFAC"));
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("dup"));
    Descripcion()->setPlainText(QStringLiteral("Factura duplicada"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    // Changing the class in add mode keeps the mode and shows the new class's first reason.
    Clase()->setCurrentIndex(1);
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("BUE"));
    Codigo()->clear();
    QTest::keyClicks(Codigo(), QStringLiteral("err"));
    Descripcion()->setPlainText(QStringLiteral("Empaque abierto"));
    Alt('R');
    forma->Registros->setCurrentItem(forma->Registros->Item(1));
    Alt('M');
    Descripcion()->setPlainText(QStringLiteral("Buen estado, sellada"));
    Alt('R');
    EXPECT_EQ(Motivos(), QStringLiteral("ANFAC/DUP/Factura duplicada ANFAC/ERR/Error en los datos de la factura "
                                        "ESTME/BUE/Buen estado, sellada ESTME/DAN/Dañada ESTME/ERR/Empaque abierto"));
    Alt('E');
    forma->Registros->setCurrentItem(forma->Registros->Item(3));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Motivos(), QStringLiteral("ANFAC/DUP/Factura duplicada ANFAC/ERR/Error en los datos de la factura "
                                        "ESTME/BUE/Buen estado, sellada ESTME/DAN/Dañada"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_MOTIVO WHERE CODIGO_EMPRESA = '02'")), QStringLiteral("1"));
}

TEST_F(MotivosTienda, LoQueSeRechazaNoSeEscribeYLaFormaConservaSuModo)
{
    Ejecuta(QStringLiteral("INSERT INTO T_DEVOLUCION_DET VALUES ('01', 'ESTME', 'DAN')"));
    Guarda_Configuracion(QStringLiteral("selMOTIVO_PV"), QStringLiteral("ULT_CLASE"), QStringLiteral("ESTME"));
    struct Caso {
        const char* que;
        char modo;
        int fila;
        const char* codigo;  // nullptr: the row as it is
        const char* descripcion;
        const char* mensaje;  // nullptr: a beep and the focus, no message
        const char* foco;
    } casos[] = {
        {"código vacío", 'A', 1, "", "Nuevo", nullptr, "VALOR_MOTIVO"},
        {"descripción vacía", 'A', 1, "NUE", "", nullptr, "DESCRIPCION_MOTIVO"},
        {"código repetido en la clase", 'A', 1, "bue", "Otro", "Ya existe un registro con el identificador que desea agregar",
         nullptr},
        {"en uso en una devolución", 'E', 2, nullptr, nullptr,
         "No se puede eliminar el motivo DAN, hay documentos que lo utilizan en la tabla T_DEVOLUCION_DET", nullptr},
    };
    Abre();
    for (const Caso& c : casos) {
        forma->Registros->setCurrentItem(forma->Registros->Item(c.fila));
        Alt(c.modo);
        if (c.codigo) {
            QTest::keyClicks(Codigo(), QLatin1String(c.codigo));
            Descripcion()->setPlainText(QString::fromUtf8(c.descripcion));
        }
        Comprueba_Rechazo(c.que, c.mensaje, c.foco, Consulta_Motivos);
    }
}

}  // namespace
