/*
 * Runs the customer-defaults form against a real test database and checks what it shows, what it
 * writes to GN_CLIENTE_OMISION and what it leaves in the Omision_ globals. The catalogues are
 * filled once for the suite, while the defaults rows are rebuilt before each test, so a test may
 * save freely. Tests pick the company through ventana.empresa, usually open the form with Abre,
 * edit controls found by object name, and save with Alt('R'). Fila then reads the stored row back
 * as one string, and Variables does the same for the globals. Message and list dialogs go through
 * dialogos, which is scripted before the action that opens a dialog and asked for its texts
 * afterwards.
 */
#include "frame/db/Conexion.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "general/manCLIENTE_OMISION.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolBar>

namespace {

// Serves both as the expected window title and as the key for Borra_Configuracion, so the text
// must match the form's title exactly, including the two spaces before the parenthesis.
const QString Seccion = QStringLiteral("Características en nuevos clientes  (manCLIENTE_OMISION)");

// Fixture holding the seed data and the lookup helpers. The helpers read forma when they are
// called, so they work only after Abre has opened the form; Fila and Variables need no form.
class ClienteOmision : public PruebaCatalogo<manCLIENTE_OMISION> {
protected:
    // Hides the base class's static function of the same name, so the base version has to be
    // called by hand, and first, because the inserts below go through bd.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The form's rows are written by a user with the administration right, the option's.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'C', 'O', 1)")
                        .arg(bd->Usuario()));
        // Company E03 gets no class, currency, payment condition or defaults row, which makes it
        // the company for the empty cases. Class ANT is inactive, and GN_NIVEL_PRECIO stays
        // without rows, so no price level code ever finds a name.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), "
            "('E02', 'Dos', '2'), ('E03', 'Tres', '3');"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, ESTADO_CLASE) VALUES "
            "('E01', 'GEN', 'General', 'A'), ('E01', 'ANT', 'Anterior', 'I'), ('E02', 'GOB', 'Gobierno', 'A');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE) "
            "VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1), ('E02', 'USD', 'Dólares', '$', 1);"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES "
            "('E01', 'CONT', 'Contado', 0), ('E01', 'C30', 'Crédito 30 días', 30), ('E02', 'C60', 'Crédito 60', 60);"
            // The price levels belong to another catalogue; the editor only looks their names up.
            "CREATE TABLE IF NOT EXISTS GN_NIVEL_PRECIO (CODIGO_EMPRESA char(5), CODIGO_NIVEL_PRECIO char(5), "
            "DESCRIPCION_NIVEL_PRECIO varchar(80));"
            "GRANT SELECT ON GN_NIVEL_PRECIO TO kvl_usuario;"));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // E01 is an individual (type I) with gender and civil status but no price level. E02 is
        // type G with both of those null and a price level, ZZ, that names no row. Many expected
        // strings below are these values with one or two fields changed.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM GN_CLIENTE_OMISION;"
            "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, "
            "PAGA_EN_CHEQUES, UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, "
            "CODIGO_CONDICION, TIPO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL) VALUES "
            "('E01', 1500, 'N', 'S', 'S', 'L', 2.5, 'ANT', 'GTQ', NULL, 'C30', 'I', 'F', 'C'),"
            "('E02', 0, 'S', 'N', 'N', 'E', 0, 'GOB', 'USD', 'ZZ', 'C60', 'G', NULL, NULL)"));
        // Each test starts in E01. A test for another company must change this before Abre or
        // Lee_Cliente_Omision, or call Refresh_data afterwards.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(Seccion);
    }
    // Finds a control by both object name and type. A miss only records a failure and still
    // returns null, so a caller that uses the result directly will crash after the message that
    // names the control.
    template <typename T> T* C(const char* nombre)
    {
        T* control = forma->findChild<T*>(QLatin1String(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    QLineEdit* Caja(const char* nombre) { return C<QLineEdit>(nombre); }
    QComboBox* Lista(const char* nombre) { return C<QComboBox>(nombre); }
    QString Des(const char* nombre) { return C<QLabel>(nombre)->text(); }
    QLabel* Imagen(int indice)
    {
        // The list icons share the object name CONLIS and differ only in their Index property,
        // hence the search through all of them. A label without that property would count as index
        // 0, since an invalid QVariant converts to 0.
        for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("CONLIS")))
            if (l->property("Index").toInt() == indice) return l;
        ADD_FAILURE() << "sin CONLIS " << indice;
        return nullptr;
    }
    // Picks the first entry that begins with the given text, so the one-letter code is enough: "N"
    // selects "N: No". When nothing matches, the selection stays as it was and the test is marked
    // as failed.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "sin " << inicio.toStdString();
    }
    static QString Fila(const char* empresa)
    {
        // Joining with || gives null as soon as one part is null, so the three columns that may be
        // null are replaced by the word Null. The codes lose their char padding through rtrim. The
        // seeded E01 row reads 1500.0000/NSS/L/2.500/ANT/GTQ/Null/C30/I/F/C. With no row the
        // result compares equal to an empty QString, which tests use to prove that nothing was
        // inserted.
        return bd->Valor(QStringLiteral(
                             "SELECT LIMITE_CREDITO_CLIENTE || '/' || EXENTO_IVA || IVA_EN_PRECIO || PAGA_EN_CHEQUES || '/' || "
                             "UBICACION_CLIENTE || '/' || DESCUENTO_CLIENTE || '/' || rtrim(CODIGO_CLASE) || '/' || "
                             "rtrim(CODIGO_MONEDA) || '/' || coalesce(rtrim(CODIGO_NIVEL_PRECIO), 'Null') || '/' || "
                             "rtrim(CODIGO_CONDICION) || '/' || TIPO_CLIENTE || '/' || coalesce(GENERO_PERSONA, 'Null') || '/' "
                             "|| coalesce(ESTADO_CIVIL, 'Null') FROM GN_CLIENTE_OMISION WHERE CODIGO_EMPRESA = '%1'")
                             .arg(QLatin1String(empresa)));
    }
    static QStringList Variables()
    {
        // The order differs from Fila: here type comes before discount, and the cheque flag is
        // eleventh. Expected lists must follow this order, and the literal 13 in the tests that
        // compare with empty strings must follow its length.
        return {Omision_LIMITE_CREDITO_CLIENTE, Omision_EXENTO_IVA,          Omision_IVA_EN_PRECIO,
                Omision_UBICACION_CLIENTE,      Omision_TIPO_CLIENTE,        Omision_DESCUENTO_CLIENTE,
                Omision_CODIGO_CLASE,           Omision_CODIGO_MONEDA,       Omision_CODIGO_NIVEL_PRECIO,
                Omision_CODIGO_CONDICION,       Omision_PAGA_EN_CHEQUES,     Omision_GENERO_PERSONA,
                Omision_ESTADO_CIVIL};
    }
    // Everything required, for a company that has no row yet.
    void Llena_Todo()
    {
        // Limit and discount are left out because the form already starts them at 0.00 and 0.000,
        // which count as filled. Price level, gender and civil status are optional.
        Elige(Lista("EXENTO_IVA"), QStringLiteral("N"));
        Elige(Lista("IVA_EN_PRECIO"), QStringLiteral("S"));
        Elige(Lista("PAGA_EN_CHEQUES"), QStringLiteral("N"));
        Elige(Lista("UBICACION_CLIENTE"), QStringLiteral("L"));
        Caja("CODIGO_CLASE")->setText(QStringLiteral("GEN"));
        Caja("CODIGO_MONEDA")->setText(QStringLiteral("GTQ"));
        Caja("CODIGO_CONDICION")->setText(QStringLiteral("CONT"));
        Elige(Lista("TIPO_CLIENTE"), QStringLiteral("E"));
    }

};

TEST_F(ClienteOmision, LeeLaFilaDeLaEmpresa)
{
    Abre();
    EXPECT_EQ(forma->Modo_Forma, 3);
    EXPECT_EQ(forma->windowTitle(), Seccion);
    // The labels are tied to their controls by name, lbl plus the field name, and the buddy must
    // be that same control. The temporary QByteArray lives until the end of the whole expression,
    // so the pointer from constData stays valid during the lookup.
    for (const char* campo : {"LIMITE_CREDITO_CLIENTE", "EXENTO_IVA", "IVA_EN_PRECIO", "PAGA_EN_CHEQUES", "UBICACION_CLIENTE",
                              "DESCUENTO_CLIENTE", "CODIGO_CLASE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION",
                              "TIPO_CLIENTE", "GENERO_PERSONA", "ESTADO_CIVIL"})
        EXPECT_EQ(C<QLabel>(QByteArray(QByteArray("lbl") + campo).constData())->buddy(), C<QWidget>(campo)) << campo;
    EXPECT_EQ(C<QLabel>("lblPAGA_EN_CHEQUES")->text(), QStringLiteral("Maneja cheque :"));
    EXPECT_EQ(Boton_Barra(forma->Botones, QStringLiteral("Aceptar"))->toolTip(), QStringLiteral("Grabar los parámetros"));
    EXPECT_EQ(Boton_Barra(forma->Botones, QStringLiteral("Cancelar"))->toolTip(), QStringLiteral("Regresar a pantalla anterior"));
    EXPECT_EQ(Imagen(0)->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));

    // The first field has the focus, where the limit drops its separators; leaving it brings them back.
    EXPECT_TRUE(Caja("LIMITE_CREDITO_CLIENTE")->hasFocus());
    EXPECT_EQ(Caja("LIMITE_CREDITO_CLIENTE")->text(), QStringLiteral("1500.00"));
    Lista("EXENTO_IVA")->setFocus();
    // Lets pending events run so that the reformatting on leaving the box is finished before its
    // text is read.
    QApplication::processEvents();
    EXPECT_EQ(Caja("LIMITE_CREDITO_CLIENTE")->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("2.500"));
    EXPECT_EQ(Lista("EXENTO_IVA")->currentText(), QStringLiteral("N: No"));
    EXPECT_EQ(Lista("IVA_EN_PRECIO")->currentText(), QStringLiteral("S: Si"));
    EXPECT_EQ(Lista("PAGA_EN_CHEQUES")->currentText(), QStringLiteral("S: Si"));
    EXPECT_EQ(Lista("UBICACION_CLIENTE")->currentText(), QStringLiteral("L: Local"));
    EXPECT_EQ(Lista("TIPO_CLIENTE")->currentText(), QStringLiteral("I: Persona Individual"));
    EXPECT_EQ(Lista("GENERO_PERSONA")->currentText(), QStringLiteral("F: Femenino"));
    EXPECT_EQ(Lista("ESTADO_CIVIL")->currentText(), QStringLiteral("C: Casado"));
    EXPECT_TRUE(Lista("GENERO_PERSONA")->isEnabled());
    // An inactive class still shows its name; an empty price level shows none.
    EXPECT_EQ(Caja("CODIGO_CLASE")->text(), QStringLiteral("ANT"));
    EXPECT_EQ(Des("desCODIGO_CLASE"), QStringLiteral("Anterior"));
    EXPECT_EQ(Des("desCODIGO_MONEDA"), QStringLiteral("Quetzales"));
    EXPECT_TRUE(Caja("CODIGO_NIVEL_PRECIO")->text().isEmpty());
    EXPECT_TRUE(Des("desCODIGO_NIVEL_PRECIO").isEmpty());
    EXPECT_EQ(Des("desCODIGO_CONDICION"), QStringLiteral("Crédito 30 días"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(ClienteOmision, SinFilaEmpiezaVacioYElPrimerAceptarInserta)
{
    // Set before Abre because the form reads the row of the current company while it opens.
    ventana.empresa = QStringLiteral("E03");
    Abre();
    EXPECT_EQ(Caja("LIMITE_CREDITO_CLIENTE")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("0.000"));
    for (const char* combo : {"EXENTO_IVA", "IVA_EN_PRECIO", "PAGA_EN_CHEQUES", "UBICACION_CLIENTE", "TIPO_CLIENTE",
                              "GENERO_PERSONA", "ESTADO_CIVIL"}) {
        // Index -1 means no entry is selected, so an unset choice can be told apart from the first
        // one. With no type chosen yet, gender and civil status are still enabled.
        EXPECT_EQ(Lista(combo)->currentIndex(), -1) << combo;
        EXPECT_TRUE(Lista(combo)->isEnabled()) << combo;
    }
    for (const char* caja : {"CODIGO_CLASE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION"})
        EXPECT_TRUE(Caja(caja)->text().isEmpty()) << caja;
    EXPECT_EQ(Lista("TIPO_CLIENTE")->count(), 3);
    EXPECT_EQ(Lista("ESTADO_CIVIL")->itemText(2), QStringLiteral("O: Otro"));
    EXPECT_EQ(Lista("UBICACION_CLIENTE")->itemText(1), QStringLiteral("E: Exportación"));

    Llena_Todo();
    Caja("LIMITE_CREDITO_CLIENTE")->setText(QStringLiteral("1,500.00"));
    // A code that names no row shows no description and is stored as typed.
    Caja("CODIGO_NIVEL_PRECIO")->setText(QStringLiteral("XX"));
    EXPECT_TRUE(Des("desCODIGO_NIVEL_PRECIO").isEmpty());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The separator typed in 1,500.00 is gone from the stored number, and the untouched discount
    // is stored as 0.000.
    EXPECT_EQ(Fila("E03"), QStringLiteral("1500.0000/NSN/L/0.000/GEN/GTQ/XX/CONT/E/Null/Null"));
    // The globals are display text read back after the save: the limit has its separator again,
    // codes keep their char(5) padding ("GEN" becomes "GEN  "), and null columns come back as
    // empty strings.
    EXPECT_EQ(Variables(), (QStringList{QStringLiteral("1,500.00"), QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("L"),
                                        QStringLiteral("E"), QStringLiteral("0.000"), QStringLiteral("GEN  "),
                                        QStringLiteral("GTQ  "), QStringLiteral("XX   "), QStringLiteral("CONT "),
                                        QStringLiteral("N"), QString(), QString()}));
    EXPECT_TRUE(forma->isVisible());

    // The next save changes the same row; an emptied price level becomes Null.
    Caja("CODIGO_NIVEL_PRECIO")->clear();
    Caja("DESCUENTO_CLIENTE")->setText(QStringLiteral("12.5"));
    Alt('R');
    EXPECT_EQ(Fila("E03"), QStringLiteral("1500.0000/NSN/L/12.500/GEN/GTQ/Null/CONT/E/Null/Null"));
    // A count of one shows that the second save updated the row instead of inserting another.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_OMISION WHERE CODIGO_EMPRESA = 'E03'")),
              QStringLiteral("1"));
    EXPECT_TRUE(Omision_CODIGO_NIVEL_PRECIO.isEmpty());
    EXPECT_EQ(Omision_DESCUENTO_CLIENTE, QStringLiteral("12.500"));
}

TEST_F(ClienteOmision, RequeridosEnSuOrdenSinMensaje)
{
    ventana.empresa = QStringLiteral("E03");
    Abre();
    // Both numbers start as zero, which would pass as filled, so they are emptied to make them
    // stop the save too. The discount is emptied while the focus is elsewhere; leaving the box
    // would put 0.000 back.
    Caja("LIMITE_CREDITO_CLIENTE")->clear();
    Caja("DESCUENTO_CLIENTE")->clear();
    // Each step fills the field that stopped the save before.
    const std::pair<const char*, std::function<void()>> pasos[] = {
        {"LIMITE_CREDITO_CLIENTE", [this] { Caja("LIMITE_CREDITO_CLIENTE")->setText(QStringLiteral("0")); }},
        {"EXENTO_IVA", [this] { Elige(Lista("EXENTO_IVA"), QStringLiteral("S")); }},
        {"IVA_EN_PRECIO", [this] { Elige(Lista("IVA_EN_PRECIO"), QStringLiteral("N")); }},
        {"PAGA_EN_CHEQUES", [this] { Elige(Lista("PAGA_EN_CHEQUES"), QStringLiteral("S")); }},
        {"UBICACION_CLIENTE", [this] { Elige(Lista("UBICACION_CLIENTE"), QStringLiteral("E")); }},
        {"DESCUENTO_CLIENTE", [this] { Caja("DESCUENTO_CLIENTE")->setText(QStringLiteral("5")); }},
        {"CODIGO_CLASE", [this] { Caja("CODIGO_CLASE")->setText(QStringLiteral("GEN")); }},
        {"CODIGO_MONEDA", [this] { Caja("CODIGO_MONEDA")->setText(QStringLiteral("GTQ")); }},
        // The price level may stay empty.
        {"CODIGO_CONDICION", [this] { Caja("CODIGO_CONDICION")->setText(QStringLiteral("CONT")); }},
        {"TIPO_CLIENTE", [this] { Elige(Lista("TIPO_CLIENTE"), QStringLiteral("I")); }},
    };
    // The order of the steps is the order in which the form checks its fields. Each round tries to
    // save, expects the focus on the first field still missing and no row in the table, and only
    // then fills that field. After ten rounds nothing required is left.
    for (const auto& [campo, llena] : pasos) {
        Alt('R');
        EXPECT_TRUE(C<QWidget>(campo)->hasFocus()) << campo;
        EXPECT_EQ(Fila("E03"), QString()) << campo;
        llena();
    }
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Gender and civil status may stay empty for an individual.
    Alt('R');
    EXPECT_EQ(Fila("E03"), QStringLiteral("0.0000/SNS/E/5.000/GEN/GTQ/Null/CONT/I/Null/Null"));
}

TEST_F(ClienteOmision, TipoDecideGeneroYEstadoCivil)
{
    Abre();
    Elige(Lista("TIPO_CLIENTE"), QStringLiteral("E"));
    EXPECT_FALSE(Lista("GENERO_PERSONA")->isEnabled());
    EXPECT_FALSE(Lista("ESTADO_CIVIL")->isEnabled());
    EXPECT_EQ(Lista("GENERO_PERSONA")->currentIndex(), -1);
    EXPECT_EQ(Lista("ESTADO_CIVIL")->currentIndex(), -1);
    Alt('R');
    EXPECT_EQ(Fila("E01"), QStringLiteral("1500.0000/NSS/L/2.500/ANT/GTQ/Null/C30/E/Null/Null"));
    Elige(Lista("TIPO_CLIENTE"), QStringLiteral("I"));
    EXPECT_TRUE(Lista("GENERO_PERSONA")->isEnabled());
    EXPECT_TRUE(Lista("ESTADO_CIVIL")->isEnabled());
    EXPECT_EQ(Lista("GENERO_PERSONA")->currentIndex(), -1);
    Elige(Lista("GENERO_PERSONA"), QStringLiteral("M"));
    Elige(Lista("ESTADO_CIVIL"), QStringLiteral("O"));
    // Enter in any field saves.
    Caja("CODIGO_MONEDA")->setFocus();
    QTest::keyClick(Caja("CODIGO_MONEDA"), Qt::Key_Return);
    EXPECT_EQ(Fila("E01"), QStringLiteral("1500.0000/NSS/L/2.500/ANT/GTQ/Null/C30/I/M/O"));
    EXPECT_EQ(Omision_GENERO_PERSONA, QStringLiteral("M"));
    EXPECT_TRUE(forma->isVisible());
}

TEST_F(ClienteOmision, TiposNoIndividualesLleganSinGenero)
{
    ventana.empresa = QStringLiteral("E02");
    Abre();
    EXPECT_EQ(Lista("TIPO_CLIENTE")->currentText(), QStringLiteral("G: Entidad gubernamental"));
    EXPECT_FALSE(Lista("GENERO_PERSONA")->isEnabled());
    EXPECT_FALSE(Lista("ESTADO_CIVIL")->isEnabled());
    EXPECT_EQ(Caja("LIMITE_CREDITO_CLIENTE")->text(), QStringLiteral("0.00"));
    // ZZ names no price level, yet the stored code is still shown, with an empty description
    // beside it.
    EXPECT_EQ(Caja("CODIGO_NIVEL_PRECIO")->text(), QStringLiteral("ZZ"));
    EXPECT_TRUE(Des("desCODIGO_NIVEL_PRECIO").isEmpty());
    EXPECT_EQ(Des("desCODIGO_CLASE"), QStringLiteral("Gobierno"));
}

TEST_F(ClienteOmision, NumerosSeFormateanAlEntrarYSalir)
{
    Abre();
    QLineEdit* limite = Caja("LIMITE_CREDITO_CLIENTE");
    limite->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(limite->text(), QStringLiteral("1500.00"));
    // Entering the box selects its whole text, so the keys typed next replace 1500.00 instead of
    // being added to it. After that 2500.5 becomes 2,500.50 on leaving.
    EXPECT_EQ(limite->selectedText(), QStringLiteral("1500.00"));
    QTest::keyClicks(limite, QStringLiteral("2500.5"));
    Caja("DESCUENTO_CLIENTE")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(limite->text(), QStringLiteral("2,500.50"));
    // No cap at 100 on the discount; leaving it empty shows zero.
    QTest::keyClicks(Caja("DESCUENTO_CLIENTE"), QStringLiteral("150.123"));
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("150.123"));
    Caja("DESCUENTO_CLIENTE")->clear();
    limite->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("0.000"));
    Alt('R');
    EXPECT_EQ(Fila("E01"), QStringLiteral("2500.5000/NSS/L/0.000/ANT/GTQ/Null/C30/I/F/C"));
}

TEST_F(ClienteOmision, ErrorDeLaBaseNoRecargaVariables)
{
    Abre();
    // Loads the globals from the stored row, so 2.500 is a known starting value that the failed
    // save must leave alone.
    Lee_Cliente_Omision();
    Caja("DESCUENTO_CLIENTE")->setText(QStringLiteral("1000"));
    Alt('R');
    // Taking the texts also empties the list, which is why the check after the corrected save can
    // expect none.
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Fila("E01"), QStringLiteral("1500.0000/NSS/L/2.500/ANT/GTQ/Null/C30/I/F/C"));
    EXPECT_EQ(Omision_DESCUENTO_CLIENTE, QStringLiteral("2.500"));
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("1000"));
    // The typed values stay, and may be accepted again once corrected.
    Caja("DESCUENTO_CLIENTE")->setText(QStringLiteral("10"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Omision_DESCUENTO_CLIENTE, QStringLiteral("10.000"));
}

TEST_F(ClienteOmision, ApostrofeEnUnCodigoSeAvisaYSeCambiaPorBlanco)
{
    Abre();
    Caja("CODIGO_NIVEL_PRECIO")->setText(QStringLiteral("A'B"));
    // Typing the apostrophe raises no message; the check happens at the save.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    // One Alt('R') does it all: it warns, turns A'B into A B in the box, and goes on to store the
    // changed code.
    EXPECT_EQ(Caja("CODIGO_NIVEL_PRECIO")->text(), QStringLiteral("A B"));
    EXPECT_EQ(Fila("E01"), QStringLiteral("1500.0000/NSS/L/2.500/ANT/GTQ/A B/C30/I/F/C"));
}

TEST_F(ClienteOmision, CambioDeEmpresaRecargaLosValores)
{
    Abre();
    ventana.empresa = QStringLiteral("E02");
    // Changing ventana.empresa does not touch the open form by itself; this call reads the new
    // company's row into both the controls and the globals.
    forma->Refresh_data();
    EXPECT_EQ(Lista("EXENTO_IVA")->currentText(), QStringLiteral("S: Si"));
    EXPECT_EQ(Lista("TIPO_CLIENTE")->currentText(), QStringLiteral("G: Entidad gubernamental"));
    EXPECT_EQ(Caja("CODIGO_CLASE")->text(), QStringLiteral("GOB"));
    EXPECT_EQ(Des("desCODIGO_MONEDA"), QStringLiteral("Dólares"));
    EXPECT_EQ(Omision_CODIGO_CONDICION.trimmed(), QStringLiteral("C60"));

    // A company without a row: the initial state, and its save goes to that company only.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_EQ(Caja("LIMITE_CREDITO_CLIENTE")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(Lista("TIPO_CLIENTE")->currentIndex(), -1);
    EXPECT_TRUE(Lista("GENERO_PERSONA")->isEnabled());
    EXPECT_TRUE(Caja("CODIGO_CLASE")->text().isEmpty());
    EXPECT_TRUE(Des("desCODIGO_CLASE").isEmpty());
    // Nothing from E02 may remain in the globals when the new company has no row, so all thirteen
    // must be empty.
    EXPECT_EQ(Variables(), QStringList(13, QString()));
    Llena_Todo();
    Alt('R');
    EXPECT_EQ(Fila("E03"), QStringLiteral("0.0000/NSN/L/0.000/GEN/GTQ/Null/CONT/E/Null/Null"));
    // E02, shown just before, still has its seeded values, so the save used the company current at
    // that moment.
    EXPECT_EQ(Fila("E02"), QStringLiteral("0.0000/SNN/E/0.000/GOB/USD/ZZ/C60/G/Null/Null"));
    // The same code names another company's class there.
    EXPECT_TRUE(Des("desCODIGO_CLASE").isEmpty());
}

TEST_F(ClienteOmision, SinFilaLasVariablesQuedanVacias)
{
    // Called without opening the form: the globals are filled from the current company's row
    // alone.
    Lee_Cliente_Omision();
    EXPECT_EQ(Omision_LIMITE_CREDITO_CLIENTE, QStringLiteral("1,500.00"));
    EXPECT_EQ(Omision_CODIGO_CLASE, QStringLiteral("ANT  "));
    ventana.empresa = QStringLiteral("E03");
    // The second call must clear what the first one loaded for E01, not just skip the reading when
    // no row is found.
    Lee_Cliente_Omision();
    EXPECT_EQ(Variables(), QStringList(13, QString()));
}

TEST_F(ClienteOmision, ListaDeClasesPoneElCodigo)
{
    ventana.empresa = QStringLiteral("E03");
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES "
                               "('E03', 'MAY', 'Mayoristas'), ('E03', 'AAA', 'Primera')"));
    Abre();
    QString titulo;
    // Builds a script that runs inside the list dialog: it notes the title, selects the row with
    // the given code and accepts with Alt+R. titulo is captured by reference, so it has to outlive
    // the script. The cast is unchecked and holds only if the dialog opened is a FormaLista.
    auto elige = [&titulo](const QString& codigo) {
        return [&titulo, codigo](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            titulo = d.windowTitle();
            // Rows are numbered from 1 up to and including Total_Filas. The code is trimmed before
            // comparing, as it may arrive padded.
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                if (l.Registros->Item(i)->text(0).trimmed() == codigo) l.Registros->setCurrentItem(l.Registros->Item(i));
            QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        };
    };
    // The script must be handed over before the key press, because the list is opened, answered
    // and closed before the checks that follow. F4, the icon and the field's label are tried in
    // turn as ways to open the same list.
    dialogos.Guion(elige(QStringLiteral("MAY")));
    QTest::keyClick(Caja("CODIGO_CLASE"), Qt::Key_F4);
    EXPECT_EQ(titulo, QStringLiteral("Lista de clases de clientes  (lisCLASE_CLIENTE)"));
    EXPECT_EQ(Caja("CODIGO_CLASE")->text(), QStringLiteral("MAY"));
    EXPECT_EQ(Des("desCODIGO_CLASE"), QStringLiteral("Mayoristas"));

    dialogos.Guion(elige(QStringLiteral("AAA")));
    QTest::mouseDClick(Imagen(0), Qt::LeftButton);
    EXPECT_EQ(Caja("CODIGO_CLASE")->text(), QStringLiteral("AAA"));

    // Closed without choosing: the box keeps its code.
    dialogos.Guion([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    QTest::mouseDClick(C<QLabel>("lblCODIGO_CLASE"), Qt::LeftButton);
    EXPECT_EQ(Caja("CODIGO_CLASE")->text(), QStringLiteral("AAA"));
    EXPECT_EQ(Des("desCODIGO_CLASE"), QStringLiteral("Primera"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(ClienteOmision, ListasDeMonedaYCondicionPonenSuCodigo)
{
    Abre();
    // Same script as in the class list test, but the title goes through a pointer, so its variable
    // can be declared after the lambda.
    auto elige = [](const QString& codigo, QString* titulo) {
        return [codigo, titulo](QDialog& d) {
            auto& l = static_cast<FormaLista&>(d);
            *titulo = d.windowTitle();
            for (int i = 1; i <= l.Registros->Total_Filas(); ++i)
                if (l.Registros->Item(i)->text(0).trimmed() == codigo) l.Registros->setCurrentItem(l.Registros->Item(i));
            QTest::keyClick(l.Registros, Qt::Key_R, Qt::AltModifier);
        };
    };
    QString titulo;
    dialogos.Guion(elige(QStringLiteral("CONT"), &titulo));
    // Here the list opens from the description label, and for the currency below from the code box
    // itself.
    QTest::mouseDClick(C<QLabel>("desCODIGO_CONDICION"), Qt::LeftButton);
    EXPECT_TRUE(titulo.endsWith(QStringLiteral("(lisCONDICION_PAGO)"))) << titulo.toStdString();
    EXPECT_EQ(Caja("CODIGO_CONDICION")->text(), QStringLiteral("CONT"));
    EXPECT_EQ(Des("desCODIGO_CONDICION"), QStringLiteral("Contado"));
    dialogos.Guion(elige(QStringLiteral("GTQ"), &titulo));
    QTest::mouseDClick(Caja("CODIGO_MONEDA"), Qt::LeftButton);
    EXPECT_TRUE(titulo.endsWith(QStringLiteral("(lisMONEDA)"))) << titulo.toStdString();
    EXPECT_EQ(Caja("CODIGO_MONEDA")->text(), QStringLiteral("GTQ"));
    Alt('R');
    // Only the condition differs from the seeded row, C30 to CONT; GTQ was already the currency,
    // so choosing it again changes nothing.
    EXPECT_EQ(Fila("E01"), QStringLiteral("1500.0000/NSS/L/2.500/ANT/GTQ/Null/CONT/I/F/C"));
}

TEST_F(ClienteOmision, CancelarCierraSinGrabar)
{
    Abre();
    Elige(Lista("EXENTO_IVA"), QStringLiteral("S"));
    Alt('L');
    QApplication::processEvents();
    // The form may be either hidden or already destroyed once it closes, and the null test comes
    // first so that a destroyed form is not dereferenced.
    EXPECT_TRUE(forma.isNull() || !forma->isVisible());
    // The S chosen for EXENTO_IVA was dropped: the row still begins its flags with N.
    EXPECT_EQ(Fila("E01"), QStringLiteral("1500.0000/NSS/L/2.500/ANT/GTQ/Null/C30/I/F/C"));
}

}  // namespace
