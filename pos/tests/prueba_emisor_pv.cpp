// The store's card issuers on a real store database: the form lists the selected company's
// issuers, adds, changes and deletes them through its procedure, and reports the refusals while
// keeping its mode and fields.
#include "frame/ui/Listas.h"
#include "pos/selEMISOR_TC_PV.h"
#include "pos/tests/PruebaCatalogoTienda.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Runs the card issuer form against a real store database and compares what it shows with what the
// table then holds. The fixture reloads the same four issuers before each test, three for company
// 01 and one for company 02, so row numbers and expected texts can be written out. The tests drive
// the form by keyboard, switching mode with Alt+A, M or E and accepting with Alt+R, then read the
// table back through one query. Messages are drained from the dialog recorder as they are checked,
// so each check sees just those raised since the previous one.
const QString Seccion_Forma = QStringLiteral(" Emisores de tarjetas de crédito (selEMISOR_TC_PV)");
// Folds a company's issuers into one text in code order, such as "AMEX/American Express
// MC/MasterCard", so one comparison covers additions, changes and deletions. The coalesce gives an
// empty text when no rows are left, where string_agg alone would give null.
const QString Consulta_Emisores = QStringLiteral(
    "SELECT coalesce(string_agg(rtrim(CODIGO_EMISOR) || '/' || DESCRIPCION_EMISOR, ' ' ORDER BY CODIGO_EMISOR), '') "
    "FROM PV_EMISOR_TC WHERE CODIGO_EMPRESA = '%1'");

class EmisoresTienda : public PruebaCatalogoTienda<selEMISOR_TC_PV> {
protected:
    static void SetUpTestSuite()
    {
        // The base setup comes first because the statement below already uses the bd connection.
        PruebaCatalogoTienda::SetUpTestSuite();
        // A table of the till that names issuers.
        bd->Ejecuta(QStringLiteral("CREATE TABLE T_PAGO_TARJETA (CODIGO_EMPRESA char(5), NUMERO integer, CODIGO_EMISOR char(5));"
                                   "GRANT SELECT ON T_PAGO_TARJETA TO kvl_usuario_tienda, kvl_administrador;"));
    }
    void SetUp() override
    {
        PruebaCatalogoTienda::SetUp();
        // Payments are emptied too: the VISA payment one test inserts would otherwise block the
        // test that deletes every issuer.
        Ejecuta(QStringLiteral("DELETE FROM T_PAGO_TARJETA; DELETE FROM PV_EMISOR_TC;"
                               "INSERT INTO PV_EMISOR_TC VALUES ('01', 'VISA', 'Visa'), ('01', 'MC', 'MasterCard'), "
                               "('01', 'AMEX', 'American Express'), ('02', 'DIN', 'Diners de la segunda');"));
        Borra_Configuracion(Seccion_Forma);
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_EMISOR"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_EMISOR"); }
    QString Titulo() { return forma->Mantenimiento->title(); }
    QString Emisores(const char* empresa = "01") { return Valor(Consulta_Emisores.arg(QLatin1String(empresa))); }
};

TEST_F(EmisoresTienda, AbreDesdeElMenuConLosEmisoresDeLaEmpresa)
{
    Comprueba_Opcion("B_EMISOR", "selEMISOR_TC_PV");
    Abre();
    EXPECT_EQ(forma->windowTitle(), Seccion_Forma);
    EXPECT_EQ(Titulo(), QStringLiteral("Consultando"));
    Comprueba_Etiquetas({{"CODIGO_EMISOR", "Código :"}, {"DESCRIPCION_EMISOR", "Descripción :"}});
    EXPECT_EQ(Largo_Maximo(Codigo()), 5);
    EXPECT_EQ(forma->Registros->headerItem()->text(0), QStringLiteral("Código"));
    EXPECT_EQ(forma->Registros->headerItem()->text(1), QStringLiteral("Descripción"));
    // Rows were inserted as VISA, MC, AMEX, so this order shows that the list sorts by code.
    // Company 02's DIN must not appear.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("AMEX"), QStringLiteral("MC"), QStringLiteral("VISA")}));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("AMEX"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("American Express"));
    Alt('A');
    Comprueba_Detalle_Cabe({Codigo(), Descripcion()});
    EXPECT_TRUE(Codigo()->hasFocus());
}

TEST_F(EmisoresTienda, AgregaModificaYEliminaSinSalirDelModo)
{
    Abre();
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("cred"));
    Descripcion()->setPlainText(QStringLiteral("Credomatic"));
    // Return in the multi-line description accepts the record instead of adding a line break. The
    // code typed as "cred" is stored as CRED.
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Emisores(), QStringLiteral("AMEX/American Express CRED/Credomatic MC/MasterCard VISA/Visa"));
    EXPECT_EQ(Titulo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_TRUE(Codigo()->hasFocus());

    // Rows count from 1 and the new issuer is already sorted in: AMEX 1, CRED 2, MC 3, VISA 4. Row
    // 3 is therefore MC.
    forma->Registros->setCurrentItem(forma->Registros->Item(3));
    Alt('M');
    EXPECT_EQ(Titulo(), QStringLiteral("Modificando"));
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Descripcion()->hasFocus());
    Descripcion()->setPlainText(QStringLiteral("Master Card"));
    Alt('R');
    EXPECT_EQ(Emisores(), QStringLiteral("AMEX/American Express CRED/Credomatic MC/Master Card VISA/Visa"));
    EXPECT_EQ(forma->Registros->Seleccionado(), forma->Registros->Item(3));
    EXPECT_EQ(Titulo(), QStringLiteral("Modificando"));

    Alt('E');
    EXPECT_FALSE(Descripcion()->isEnabled());
    // One accept per row: each deletion leaves another row selected without a new Alt+E, and no
    // confirmation is asked.
    for (int i = 0; i < 4; ++i) Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Emisores(), QString());
    EXPECT_EQ(Emisores("02"), QStringLiteral("DIN/Diners de la segunda")) << "la otra empresa conserva los suyos";
    EXPECT_EQ(forma->Registros->Total_Filas(), 0);
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Titulo(), QStringLiteral("Eliminando"));
    Alt('M');
    Alt('E');
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("No existen registros para modificar"),
                                                   QStringLiteral("No existen registros para eliminar")}));
}

TEST_F(EmisoresTienda, LoQueSeRechazaNoSeEscribeYLaFormaConservaSuModo)
{
    Ejecuta(QStringLiteral("INSERT INTO T_PAGO_TARJETA VALUES ('01', 1, 'VISA')"));
    // One refused operation. A null codigo means nothing is typed, as in the deletion, which acts
    // on the selected row.
    struct Caso {
        const char* que;
        char modo;
        int fila;
        const char* codigo;
        const char* descripcion;
        const char* mensaje;       // nullptr: a beep and the focus, no message
        const char* foco;          // the field that takes the focus
    } casos[] = {
        {"código vacío", 'A', 1, "", "Nuevo", nullptr, "CODIGO_EMISOR"},
        {"descripción vacía", 'A', 1, "NUEVO", "", nullptr, "DESCRIPCION_EMISOR"},
        {"código repetido", 'A', 1, "mc", "Otra", "Ya existe un registro con el identificador que desea agregar", nullptr},
        {"en uso", 'E', 3, nullptr, nullptr,
         "No se puede eliminar el emisor VISA: está en uso en la tabla T_PAGO_TARJETA (columna CODIGO_EMISOR)", nullptr},
    };
    Abre();
    for (const Caso& c : casos) {
        forma->Registros->setCurrentItem(forma->Registros->Item(c.fila));
        // Entering the mode again must empty the code box, since keyClicks adds to the text
        // already there: "mc" after a leftover "NUEVO" would not test the duplicate.
        Alt(c.modo);
        if (c.codigo) {
            QTest::keyClicks(Codigo(), QLatin1String(c.codigo));
            Descripcion()->setPlainText(QString::fromUtf8(c.descripcion));
        }
        Comprueba_Rechazo(c.que, c.mensaje, c.foco, Consulta_Emisores.arg(QLatin1String("01")));
    }
}

TEST_F(EmisoresTienda, LaListaConservaSuEmpresaYGrabaEnLaSeleccionada)
{
    Abre();
    // The company changes after the list was loaded for 01. The new issuer is written to 02, while
    // the list goes on showing 01's three codes.
    ventana.empresa = QStringLiteral("02");
    Alt('A');
    QTest::keyClicks(Codigo(), QStringLiteral("BI"));
    Descripcion()->setPlainText(QStringLiteral("Banco Industrial"));
    Alt('R');
    EXPECT_EQ(Emisores("02"), QStringLiteral("BI/Banco Industrial DIN/Diners de la segunda"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("AMEX"), QStringLiteral("MC"), QStringLiteral("VISA")}));
}

}  // namespace
