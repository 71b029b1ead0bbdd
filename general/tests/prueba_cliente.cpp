/*
 * Drives the selCLIENTE form against a test database and checks both what the user sees and what
 * is stored in the client tables. Catalogue rows are loaded once for the suite, while client rows
 * are emptied before each test. A typical test inserts its rows, opens the form, enters a mode,
 * fills boxes and grids, and accepts. Dialog answers are queued with dialogos.Responde before the
 * action that asks, and the texts shown are collected afterwards with Toma_Textos. Addresses the
 * form opens end up in a receiver object, and the last test calls the stored function without the
 * form.
 */
#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/ui/Grid.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "general/selCLIENTE.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/Principal.h"
#include "tests/support/PruebaCatalogo.h"
#include "tests/support/VentanaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>

namespace {

// Receives what the form asks the system to open, instead of a browser or a mail program.
class Receptor final : public QObject {
    Q_OBJECT
public:
    // In the order they were opened. The list is part of the fixture object, which googletest
    // builds anew for each test, so it starts empty.
    QStringList abiertos;
public Q_SLOTS:
    // QDesktopServices calls this by name with a QUrl, so it must stay a slot with this signature.
    void Abre(const QUrl& url) { abiertos << url.toString(); }
};

// The form, dialogs, window and database connection used below are inherited; this class adds the
// client data, the capture of opened addresses and shorthands for filling in the form.
class Clientes : public PruebaCatalogo<selCLIENTE> {
protected:
    // Hides the static method of the same name in the base, so the base has to be called by hand,
    // and first, because bd is used right after it.
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // Tests depend on these values. The GN_CLIENTE_OMISION row supplies what a new client
        // starts with: limit 1500, discount 1.5, class GEN, condition CONT, type E and no price
        // level. Vendor V01 is a prefix of V010, which exposes a match made on part of a code.
        // Catalogue rows are given to E01 only, the company the window is set to. T_FACTURA
        // declares no foreign key to the client.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('%1', 'Prueba', "
            "'Clientes', 1);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO, "
            "ESTADO_CONDICION) VALUES ('E01', 'CONT', 'Contado', 0, 'A'), ('E01', 'C30', 'Crédito 30 días', 30, 'A');"
            "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, "
            "ESTADO_MONEDA) VALUES ('E01', 'GTQ', 'Quetzales', 'Q', 1, 'A');"
            "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('E01', 'GEN', 'General'), "
            "('E01', 'MAY', 'Mayoristas');"
            "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES, "
            "UBICACION_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, "
            "TIPO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL) VALUES ('E01', 1500, 'N', 'S', 'N', 'L', 1.5, 'GEN', 'GTQ', NULL, "
            "'CONT', 'E', NULL, NULL);"
            "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, ESTADO_VENDEDOR) VALUES "
            "('E01', 'V01', 'Uno', 'A'), ('E01', 'V010', 'Diez', 'A'), ('E01', 'V03', 'Retirado', 'I');"
            // A table of another subsystem that names clients.
            "CREATE TABLE T_FACTURA (CODIGO_EMPRESA char(5), NUMERO integer, CODIGO_CLIENTE integer);"
            "GRANT SELECT ON T_FACTURA TO kvl_usuario;")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Dependent rows go first and GN_CLIENTE last, so no row is left pointing at a deleted
        // client. A leftover T_FACTURA row would also make a later delete test be refused. The
        // catalogue rows of the suite stay.
        bd->Ejecuta(QStringLiteral(
            "DELETE FROM GN_CLIENTE_DESCUENTO; DELETE FROM GN_CLIENTE_NIT; DELETE FROM GN_CLIENTE_DIA_PAGO; "
            "DELETE FROM GN_CLIENTE_VENDEDOR; DELETE FROM GN_CLIENTE_EMPRESA; DELETE FROM GN_CLIENTE_PERSONA; "
            "DELETE FROM GN_CLIENTE_FECHA; DELETE FROM GN_CLIENTE_OBS; DELETE FROM T_FACTURA; DELETE FROM GN_CLIENTE;"));
        ventana.empresa = QStringLiteral("E01");
        // The pointer is global and the window belongs to the fixture, so it is set again for each
        // test, before the form is opened.
        Forma_Principal = &ventana;
        // The key is the form's window title, leading space included; a test that left settings
        // behind could otherwise change how the next one starts.
        Borra_Configuracion(QStringLiteral(" Clientes (selCLIENTE)"));
        // https and file are captured along with the two schemes the tests expect, so an address
        // opened by mistake is recorded and fails a comparison instead of starting a program.
        for (const char* esquema : {"mailto", "http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(esquema), &receptor, "Abre");
    }
    void TearDown() override
    {
        // The handlers are registered for the whole process while receptor lives only as long as
        // this fixture, so they are taken out here.
        for (const char* esquema : {"mailto", "http", "https", "file"}) QDesktopServices::unsetUrlHandler(QLatin1String(esquema));
        PruebaCatalogo::TearDown();
    }
    QLineEdit* Caja(const char* nombre) { return Campo<QLineEdit>(nombre); }
    QTabWidget* Tabs() { return Campo<QTabWidget>("TABS"); }
    Grid* Rejilla(const char* nombre) { return Campo<Grid>(nombre); }
    QComboBox* Combo(const char* nombre) { return Campo<QComboBox>(nombre); }
    // Matches by prefix and does not stop at the first hit: with several matches the last one
    // stays chosen, and with none the combo keeps its item. Changing the index from code does not
    // emit the combo's activated signal, so tests that need the form's reaction call its Click
    // handler themselves.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // The type chosen from its opened list, as the user does.
    void Tipo_Desde_Lista(const QString& codigo)
    {
        // The form gets the drop-down event before the index moves and the click event after it,
        // in the order a user would raise them. Keep that order: the question about losing a
        // person's data is tested through this path.
        forma->TIPO_CLIENTE_DropDown();
        Elige(Combo("TIPO_CLIENTE"), codigo);
        forma->TIPO_CLIENTE_Click();
    }
    // Compares the whole code before the colon, trimmed, so asking for V01 does not pick "V010:
    // Diez". Items count from 0, while columns and rows count from 1. An unknown code leaves the
    // cell as it was.
    static void Elige_Celda(Grid* grid, int col, int fila, const QString& codigo)
    {
        const QStringList items = grid->Lista_Combo(col, fila);
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).section(QLatin1Char(':'), 0, 0).trimmed() == codigo) grid->Selecciona_Item_Combo(col, fila, i);
    }
    // Fills one row from column 1 on. A null QString means "leave this cell alone", while an empty
    // but non-null text is written. For example {"5", QString(), QString()} writes only column 1.
    static void Linea(Grid* grid, int fila, const QStringList& textos)
    {
        // Rows are added only when missing; a longer grid is never cut, so lines can be written in
        // any order.
        if (grid->MaxRows() < fila) grid->Asigna_MaxRows(fila);
        for (int c = 0; c < textos.size(); ++c) {
            if (textos.at(c).isNull()) continue;
            // The type is asked cell by cell because one row can mix free text with combos, and a
            // combo cell is set by choosing an item, not by writing text.
            if (grid->Tipo(c + 1, fila) == Celda_Combo) Elige_Celda(grid, c + 1, fila, textos.at(c));
            else grid->Asigna_Texto(c + 1, fila, textos.at(c));
        }
    }
    // Turns each row into one string with its cells joined by a bar, blank rows included. An empty
    // row of a three-column grid reads "||", and one of a single-column grid reads as an empty
    // string.
    QStringList Lineas(Grid* grid)
    {
        QStringList r;
        for (int f = 1; f <= grid->MaxRows(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= grid->MaxCols(); ++c) celdas << grid->Celda_Texto(c, f);
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    // Writes the client straight to the table, so a test starts from a stored row that did not
    // pass through the form. An empty email becomes NULL through NULLIF. The discount 2.125 has
    // three decimals on purpose, as a test checks that none is lost.
    void Inserta(int codigo, const char* nombre, const char* tipo = "E", const char* email = "")
    {
        // The first arg call replaces %1; the second replaces %2, %3 and %4 in one pass, so name,
        // type and email land by number even though %4 comes before %3 in the text.
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, EMAIL_CLIENTE, "
                                   "FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, "
                                   "TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION, PAGA_EN_CHEQUES) "
                                   "VALUES ('E01', %1, '%2', NULLIF('%4', ''), DATE '2024-01-02', 100, 'N', 'S', 'L', '%3', 2.125, "
                                   "'GEN', 'GTQ', 'CONT', 'N')")
                        .arg(codigo)
                        .arg(QString::fromUtf8(nombre), QLatin1String(tipo), QLatin1String(email)));
    }
    // Looks for the code in the first column of the list and makes that row both current and
    // selected. If the code is not listed, nothing changes and nothing fails here; the checks that
    // follow have to notice it.
    void Selecciona(int codigo)
    {
        for (int i = 1; i <= forma->Registros->Total_Filas(); ++i) {
            if (forma->Registros->Item(i)->text(0).trimmed() == QString::number(codigo)) {
                forma->Registros->setCurrentItem(forma->Registros->Item(i));
                forma->Registros->Item(i)->setSelected(true);
            }
        }
    }
    void Acepta() { forma->Botones_ButtonClick(QStringLiteral("Aceptar")); }
    QString Valor(const QString& sql) { return bd->Valor(sql); }

    Receptor receptor;
};

// With no clients stored the suggested code is 1, and the other boxes take the company's default
// row in display format: 1500 reads "1,500.00" and 1.5 reads "1.500".
TEST_F(Clientes, NuevoClienteTomaCodigoSugeridoYValoresDeLaEmpresa)
{
    Abre();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Clientes (selCLIENTE)"));
    // Each label is named "lbl" plus its column. Being the buddy is what sends the label's
    // mnemonic key to the right field.
    for (const char* columna : {"CODIGO_CLIENTE", "NOMBRE_CLIENTE", "LIMITE_CREDITO_CLIENTE", "FECHA_INICIO_RELACION", "TIPO_CLIENTE",
                                "CODIGO_CLASE", "EXENTO_IVA", "GENERO_PERSONA", "NOMBRE_ESPOSO", "DESCUENTO_CLIENTE", "TIPO_DISPOSITIVO"})
        EXPECT_EQ(Campo<QLabel>(QByteArray(QByteArray("lbl") + columna).constData())->buddy(), Campo<QWidget>(columna)) << columna;
    EXPECT_EQ(Campo<QLabel>("lblDIAS_PAGO")->buddy(), Rejilla("DIAS"));
    EXPECT_EQ(Campo<QLabel>("lblOBSERVACIONES")->text(), QStringLiteral("Observaciones"));
    EXPECT_EQ(Tabs()->tabText(1), QStringLiteral("Categoría"));

    Alt('A');
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_TRUE(Caja("NOMBRE_CORTO_CLIENTE")->hasFocus());
    EXPECT_EQ(Caja("LIMITE_CREDITO_CLIENTE")->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("1.500"));
    EXPECT_EQ(Caja("CODIGO_CLASE")->text(), QStringLiteral("GEN"));
    EXPECT_EQ(Campo<QLabel>("desCODIGO_CLASE")->text(), QStringLiteral("General"));
    EXPECT_EQ(Campo<QLabel>("desCODIGO_CONDICION")->text(), QStringLiteral("Contado"));
    EXPECT_EQ(Combo("TIPO_CLIENTE")->currentText(), QStringLiteral("E: Empresa privada"));
    // Tab 4 holds the data of an individual and tab 5 the contacts of a company. The default type
    // is E, so only the second is open.
    EXPECT_FALSE(Tabs()->isTabEnabled(4));
    EXPECT_TRUE(Tabs()->isTabEnabled(5));
    EXPECT_EQ(Combo("ESTADO_CLIENTE")->currentText(), QStringLiteral("A: Activo"));
    // For a new client the state is not open to choice; the stored function writes A and a balance
    // of 0.00 even when another state is passed to it, as the last test shows.
    EXPECT_FALSE(Combo("ESTADO_CLIENTE")->isEnabled());
    EXPECT_EQ(Caja("SALDO_CLIENTE")->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(Caja("SALDO_CLIENTE")->isEnabled());
    EXPECT_EQ(Campo<QDateEdit>("FECHA_INICIO_RELACION")->date(), QDate::currentDate());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Clientes, ClienteCompletoSeGrabaEnUnaTransaccionYSeLeeDeNuevo)
{
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->setPlainText(QStringLiteral("Distribuidora Central"));
    Caja("EMAIL_CLIENTE")->setText(QStringLiteral("ventas@central.gt"));
    Elige(Combo("PAGA_EN_CHEQUES"), QStringLiteral("S"));
    Linea(Rejilla("NIT_CLIENTE"), 1, {QStringLiteral("1234567-8"), QString(), QString()});
    Linea(Rejilla("NIT_CLIENTE"), 2, {QStringLiteral("CF"), QStringLiteral("Consumidor final"), QStringLiteral("Ciudad")});
    Linea(Rejilla("DIAS"), 1, {QStringLiteral("5"), QString(), QString()});
    Linea(Rejilla("VENDEDORES"), 1, {QStringLiteral("V010")});
    Linea(Rejilla("CONTACTOS"), 1, {QStringLiteral("Ana"), QStringLiteral("555"), QString(), QStringLiteral("ana@central.gt"), QString()});
    // All cells are null, so this only makes sure row 2 exists and stays blank between two filled
    // contacts.
    Linea(Rejilla("CONTACTOS"), 2, {QString(), QString(), QString(), QString(), QString()});
    Linea(Rejilla("CONTACTOS"), 3, {QStringLiteral("Luis"), QString(), QString(), QString(), QStringLiteral("Compras")});
    Linea(Rejilla("DISPOSITIVOS"), 1, {QStringLiteral("TARJ-77"), QStringLiteral("5.250"), QStringLiteral("A")});
    // The apostrophe would end an SQL literal early if it reached the statement as it is, so it
    // must come back intact in the stored note.
    Campo<QTextEdit>("OBSERVACION_CLIENTE")->setHtml(QStringLiteral("<p>Entregar <b>solo</b> de día; it's fine</p>"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());

    // Joining with || gives NULL as soon as one part is NULL, so a missing column fails the whole
    // comparison; the price level is expected to be NULL and is therefore tested with IS NULL.
    // "NSLESA" reads, in order: exempt N, tax in price S, location L, type E, pays by cheque S,
    // state A. Only the cheque letter was changed from the defaults.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_CLIENTE || '/' || NOMBRE_CLIENTE || '/' || EXENTO_IVA || IVA_EN_PRECIO || "
                                   "UBICACION_CLIENTE || TIPO_CLIENTE || PAGA_EN_CHEQUES || ESTADO_CLIENTE || '/' || SALDO_CLIENTE || "
                                   "'/' || LIMITE_CREDITO_CLIENTE || '/' || DESCUENTO_CLIENTE || '/' || rtrim(CODIGO_CLASE) || '/' "
                                   "|| (CODIGO_NIVEL_PRECIO IS NULL) || '/' || (ULTIMO_MANTENIMIENTO IS NOT NULL) FROM GN_CLIENTE")),
              QStringLiteral("1/Distribuidora Central/NSLESA/0.00/1500.00/1.500/GEN/true/true"));
    // Cells left untouched in the grid must be stored as NULL, not as empty text; coalesce makes
    // the difference visible. rtrim drops the padding of fixed-width codes.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE) || '=' || coalesce(NOMBRE_FACTURA, 'Null'), ' ' ORDER BY "
                                   "NIT_CLIENTE) FROM GN_CLIENTE_NIT")),
              QStringLiteral("1234567-8=Null CF=Consumidor final"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DIA_DE_PAGO || coalesce(HORA_INICIO, 'Null') FROM GN_CLIENTE_DIA_PAGO")), QStringLiteral("5Null"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_VENDEDOR) FROM GN_CLIENTE_VENDEDOR")), QStringLiteral("V010"));
    // The blank line is skipped: the contacts are numbered without it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SEC_CONTACTO || NOMBRE_CONTACTO, ' ' ORDER BY SEC_CONTACTO) FROM GN_CLIENTE_EMPRESA")),
              QStringLiteral("1Ana 2Luis"));
    // Reads as code TARJ-77, type B, discount 5.250, state A and no hand. The test never picks the
    // type B; it is the one the form works with when no other is chosen.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO || TIPO_DISPOSITIVO || DESCUENTO_CLIENTE || ESTADO_DESCUENTO || "
                                   "coalesce(MANO_HUELLA, 'Null') FROM GN_CLIENTE_DESCUENTO")),
              QStringLiteral("TARJ-77B5.250ANull"));
    const QString notas = Valor(QStringLiteral("SELECT OBSERVACION_CLIENTE FROM GN_CLIENTE_OBS"));
    EXPECT_TRUE(notas.contains(QStringLiteral("<!DOCTYPE HTML"))) << notas.toStdString();
    EXPECT_TRUE(notas.contains(QStringLiteral("it's fine"))) << notas.toStdString();

    // Add mode goes on with the next code; the list holds the new client.
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->toPlainText().isEmpty());
    ASSERT_EQ(forma->Registros->Total_Filas(), 1);

    // Add mode has to be left first, so that selecting the row makes the form read the client back
    // from the database.
    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    Selecciona(1);
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
    EXPECT_EQ(Combo("PAGA_EN_CHEQUES")->currentText(), QStringLiteral("S: Si"));
    // Two numbers were stored, and the grid shows one more row, blank, for the next entry. The
    // contacts follow the same pattern: two stored lines give three rows.
    EXPECT_EQ(Lineas(Rejilla("NIT_CLIENTE")),
              (QStringList{QStringLiteral("1234567-8||"), QStringLiteral("CF|Consumidor final|Ciudad"), QStringLiteral("||")}));
    EXPECT_EQ(Lineas(Rejilla("VENDEDORES")), (QStringList{QStringLiteral("V010: Diez"), QString()}));
    EXPECT_EQ(Lineas(Rejilla("CONTACTOS")).first(), QStringLiteral("Ana|555||ana@central.gt|"));
    EXPECT_EQ(Lineas(Rejilla("CONTACTOS")).size(), 3);
    EXPECT_EQ(Lineas(Rejilla("DISPOSITIVOS")).first(), QStringLiteral("TARJ-77|5.250|A: Activo"));
    EXPECT_EQ(Campo<QLabel>("DESCUENTO_DISPOSITIVO")->text(), QStringLiteral("5.250"));
    // The client's own discount plus that of the device: 1.500 + 5.250 = 6.750.
    EXPECT_EQ(Campo<QLabel>("MAX_DESCUENTO")->text(), QStringLiteral("6.750"));
    EXPECT_TRUE(Campo<QTextEdit>("OBSERVACION_CLIENTE")->toPlainText().contains(QStringLiteral("solo")));
}

TEST_F(Clientes, ModificarConservaTresDecimalesYSellaElCambio)
{
    Inserta(7, "Siete");
    // An old stamp gives the later comparison something to exceed; without it, a save that failed
    // to stamp the row could not be told apart.
    bd->Ejecuta(QStringLiteral("UPDATE GN_CLIENTE SET ULTIMO_MANTENIMIENTO = TIMESTAMP '2000-01-01' WHERE CODIGO_CLIENTE = 7"));
    Abre();
    // The only client is loaded on opening, without being selected. The box must show all three
    // decimals, because saving sends its text back: rounding to 2.13 here would change a discount
    // nobody touched.
    EXPECT_EQ(Caja("DESCUENTO_CLIENTE")->text(), QStringLiteral("2.125"));
    Alt('M');
    // The code identifies the stored row, so it is locked while modifying, whereas the state can
    // now be changed.
    EXPECT_FALSE(Caja("CODIGO_CLIENTE")->isEnabled());
    EXPECT_TRUE(Combo("ESTADO_CLIENTE")->isEnabled());
    Caja("TELEFONO_CLIENTE")->setText(QStringLiteral("2222-3333"));
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT TELEFONO_CLIENTE || '/' || DESCUENTO_CLIENTE || '/' || (ULTIMO_MANTENIMIENTO > "
                                   "TIMESTAMP '2000-01-01') FROM GN_CLIENTE")),
              QStringLiteral("2222-3333/2.125/true"));
}

TEST_F(Clientes, EliminarBorraTodoLoDelClienteIncluidosSusDispositivos)
{
    Inserta(3, "Tres");
    // One row in each of six dependent tables, so that a table skipped by the delete leaves
    // something to count.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_CLIENTE_NIT VALUES ('E01', 3, 'X1', NULL, NULL);"
        "INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE, "
        "ESTADO_DESCUENTO) VALUES ('E01', 3, 'H-1', 'H', 1, 'A');"
        "INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO) VALUES ('E01', 3, 1, 'C');"
        "INSERT INTO GN_CLIENTE_OBS VALUES ('E01', 3, '<p>x</p>');"
        "INSERT INTO GN_CLIENTE_DIA_PAGO VALUES ('E01', 3, 1, NULL, NULL);"
        "INSERT INTO GN_CLIENTE_VENDEDOR VALUES ('E01', 3, 'V01');"));
    Abre();
    Alt('E');
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // No count can be negative, so a sum of 0 proves that each of the seven tables is empty.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_CLIENTE) + (SELECT count(*) FROM GN_CLIENTE_NIT) + (SELECT "
                                   "count(*) FROM GN_CLIENTE_DESCUENTO) + (SELECT count(*) FROM GN_CLIENTE_EMPRESA) + (SELECT count(*) "
                                   "FROM GN_CLIENTE_OBS) + (SELECT count(*) FROM GN_CLIENTE_DIA_PAGO) + (SELECT count(*) FROM "
                                   "GN_CLIENTE_VENDEDOR)")),
              QStringLiteral("0"));
}

TEST_F(Clientes, EliminarUnClienteConDocumentosSeRechazaYNadaSePierde)
{
    Inserta(4, "Cuatro");
    // No foreign key ties T_FACTURA to the client, so the database itself would let the client go.
    // The refusal has to come from a search for tables that use it, and the message names the one
    // found.
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE_NIT VALUES ('E01', 4, 'N4', NULL, NULL);"
                               "INSERT INTO T_FACTURA VALUES ('E01', 1, 4);"));
    Abre();
    Alt('E');
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("No se puede eliminar el cliente 4, hay registros que lo utilizan en la tabla T_FACTURA")});
    // The N.I.T. row is checked as well as the client: a delete that removed dependent rows before
    // being refused must have undone that.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE")), QStringLiteral("1"));
}

// One kind of unfinished grid line: nombre selects the line the test types, pestana is the tab
// that must come forward, counted from 0, and mensaje is the exact text expected, in UTF-8.
struct CasoLinea {
    const char* nombre;
    int pestana;
    const char* mensaje;
};

// A tab typed into a billing name of the N.I.T. grid would reach every till of the company with the
// start of day: the save is refused in the till's words and nothing of the client is written; the
// name typed again without it saves.
TEST_F(Clientes, UnTabEnElNombreDeFacturaNoSeGraba)
{
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->setPlainText(QStringLiteral("Distribuidora Central"));
    Linea(Rejilla("NIT_CLIENTE"), 1, {QStringLiteral("1234567-8"), QStringLiteral("Ana\tPérez"), QStringLiteral("Ciudad")});
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El texto de la columna NOMBRE_FACTURA contiene caracteres no válidos")});
    // Counting client and number together shows that the refusal leaves neither, even though the
    // fault is in the dependent row alone.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_CLIENTE) + (SELECT count(*) FROM GN_CLIENTE_NIT)")),
              QStringLiteral("0"));
    // Only the grid row is typed again. The client's name is not, so the second save relies on the
    // refused one having left the form filled in and still adding.
    Linea(Rejilla("NIT_CLIENTE"), 1, {QStringLiteral("1234567-8"), QStringLiteral("Ana Pérez"), QStringLiteral("Ciudad")});
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE) || '=' || NOMBRE_FACTURA, ' ') FROM GN_CLIENTE_NIT")),
              QStringLiteral("1234567-8=Ana Pérez"));
}

// Takes the data and helpers from Clientes and adds the parameter, so each case runs with its own
// emptied tables and its own form.
class LineaIncompleta : public Clientes, public ::testing::WithParamInterface<CasoLinea> {};

// The valid number OK-1 gives the save something to write besides the client; if either had been
// stored before the faulty line stopped it, the count at the end would not be 0.
TEST_P(LineaIncompleta, DetieneElGuardadoYDeshaceTodo)
{
    const CasoLinea caso = GetParam();
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->setPlainText(QStringLiteral("Incompleto"));
    Linea(Rejilla("NIT_CLIENTE"), 1, {QStringLiteral("OK-1"), QString(), QString()});
    const QString nombre = QLatin1String(caso.nombre);
    // A line with a name but no number is partly filled, so it is an error; a line that is blank
    // in all its cells would be skipped instead.
    if (nombre == QLatin1String("NIT")) Linea(Rejilla("NIT_CLIENTE"), 2, {QString(), QStringLiteral("Sin nit"), QString()});
    if (nombre == QLatin1String("CONTACTO"))
        Linea(Rejilla("CONTACTOS"), 1, {QString(), QStringLiteral("555"), QString(), QString(), QString()});
    if (nombre == QLatin1String("DISPOSITIVO")) Linea(Rejilla("DISPOSITIVOS"), 1, {QStringLiteral("T1"), QString(), QStringLiteral("A")});
    if (nombre == QLatin1String("FECHA")) {
        // The dates tab is open only to individuals. Gender is filled in too, because without it
        // the save stops earlier and shows no message, and the case would not reach the dates.
        Elige(Combo("TIPO_CLIENTE"), QStringLiteral("I"));
        forma->TIPO_CLIENTE_Click();
        Elige(Combo("GENERO_PERSONA"), QStringLiteral("F"));
        Elige(Combo("ESTADO_CIVIL"), QStringLiteral("S"));
        // The cell takes text, so the date is written in the user's format; the event is the part
        // left out.
        Linea(Rejilla("FECHAS"), 1, {Formatea_Fecha_Usuario(QDate(2020, 5, 4)), QString(), QString()});
    }
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
    EXPECT_EQ(Tabs()->currentIndex(), caso.pestana);
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT count(*) FROM GN_CLIENTE) + (SELECT count(*) FROM GN_CLIENTE_NIT)")),
              QStringLiteral("0"));
    // A refused save stays in Add mode with the same code, so the user can complete the line and
    // accept again.
    EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("1"));
}

// The third case leaves the discount of a device empty, and that column's heading is just "%",
// which is why the message ends that way.
INSTANTIATE_TEST_SUITE_P(
    Cliente, LineaIncompleta,
    ::testing::Values(CasoLinea{"NIT", 2, "No puede dejar de ingresar valor en: N.I.T."},
                      CasoLinea{"CONTACTO", 5, "No puede dejar de ingresar valor en: NOMBRE"},
                      CasoLinea{"DISPOSITIVO", 6, "No puede dejar de ingresar valor en: %"},
                      CasoLinea{"FECHA", 4, "No puede dejar de ingresar valor en: EVENTO"}));

TEST_F(Clientes, FechaImposibleNoSeGrabaComoOtraFecha)
{
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->setPlainText(QStringLiteral("Fecha mala"));
    auto* inicio = Campo<QDateEdit>("FECHA_INICIO_RELACION");
    // The order of day and month follows the display format, so the same impossible date, 31
    // February, is typed as 31/02 or 02/31 to suit it.
    const bool dia_primero = inicio->displayFormat().startsWith(QLatin1Char('d'));
    const QString tecleado = dia_primero ? QStringLiteral("31/02/2024") : QStringLiteral("02/31/2024");
    inicio->setFocus();
    // Typing goes into the current section, so the first one has to be selected or the digits
    // would land in another part of the date.
    inicio->setSelectedSection(dia_primero ? QDateTimeEdit::DaySection : QDateTimeEdit::MonthSection);
    // Only digits are sent, for instance 31022024, because the editor moves to the next section
    // when one is full.
    QTest::keyClicks(inicio, QString(tecleado).remove(QLatin1Char('/')));
    // Confirms that the editor still holds the impossible text before saving. The date value of a
    // QDateEdit cannot be 31 February, so the text is the only place where the mistake can be
    // seen.
    EXPECT_EQ(inicio->text(), tecleado);
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que ha ingresado una fecha que no es válida: ") + tecleado});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE")), QStringLiteral("0"));
    // The typed text is left in place for the user to correct, not replaced by a nearby valid
    // date.
    EXPECT_EQ(inicio->text(), tecleado);
}

TEST_F(Clientes, PersonaIndividualExigeGeneroYGuardaSusDatosYFechas)
{
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->setPlainText(QStringLiteral("María"));
    Elige(Combo("TIPO_CLIENTE"), QStringLiteral("I"));
    forma->TIPO_CLIENTE_Click();
    EXPECT_TRUE(Tabs()->isTabEnabled(4));
    EXPECT_FALSE(Tabs()->isTabEnabled(5));
    // Contacts typed before are not written for an individual.
    Linea(Rejilla("CONTACTOS"), 1, {QStringLiteral("No va"), QString(), QString(), QString(), QString()});
    Acepta();
    // Gender is required: no message, its tab comes forward.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tabs()->currentIndex(), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE")), QStringLiteral("0"));

    Elige(Combo("GENERO_PERSONA"), QStringLiteral("F"));
    Elige(Combo("ESTADO_CIVIL"), QStringLiteral("C"));
    Campo<QDateEdit>("FECHA_NACIMIENTO")->setDate(QDate(1985, 4, 23));
    Caja("NOMBRE_ESPOSO")->setText(QStringLiteral("Luis"));
    Linea(Rejilla("FECHAS"), 1, {Formatea_Fecha_Usuario(QDate(2015, 2, 14)), QStringLiteral("H"), QStringLiteral("Sofía")});
    // Same day as the line above but another event. The check below expects the values O and
    // Después, those of this line.
    Linea(Rejilla("FECHAS"), 2, {Formatea_Fecha_Usuario(QDate(2015, 2, 14)), QStringLiteral("O"), QStringLiteral("Después")});
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Gender F, civil status C and the birth date run together. The anniversary box was never
    // touched, so it has to be stored as NULL and not as whatever date the editor shows.
    EXPECT_EQ(Valor(QStringLiteral("SELECT GENERO_PERSONA || ESTADO_CIVIL || FECHA_NACIMIENTO || '/' || coalesce(FECHA_ANIVERSARIO::text, "
                                   "'Null') || '/' || NOMBRE_ESPOSO FROM GN_CLIENTE_PERSONA")),
              QStringLiteral("FC1985-04-23/Null/Luis"));
    // Two lines with one date: the later one wins.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FECHA_ESPECIAL || TIPO_EVENTO || MOTIVO_ESPECIAL FROM GN_CLIENTE_FECHA")),
              QStringLiteral("2015-02-14ODespués"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_EMPRESA")), QStringLiteral("0"));
}

TEST_F(Clientes, CambiarElTipoDeUnaPersonaPreguntaYBorraSusDatosAlInstante)
{
    Inserta(5, "Cinco", "I");
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA) VALUES ('E01', 5, 'M')"));
    Abre();
    Alt('M');
    dialogos.Responde(Boton_No);
    Tipo_Desde_Lista(QStringLiteral("E"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que el tipo de cliente era PERSONA INDIVIDUAL y actualmente posee información "
                                         "relacionada, al cambiar el tipo perderá toda la información relacionada!! Está seguro de "
                                         "realizar el cambio??")});
    EXPECT_EQ(Combo("TIPO_CLIENTE")->currentText(), QStringLiteral("I: Persona Individual"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_PERSONA")), QStringLiteral("1"));

    // The row goes as soon as the user answers Yes; the test never accepts the form, so leaving
    // the mode afterwards would not bring it back.
    dialogos.Responde(Boton_Si);
    Tipo_Desde_Lista(QStringLiteral("E"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_PERSONA")), QStringLiteral("0"));
    EXPECT_FALSE(Tabs()->isTabEnabled(4));
    EXPECT_TRUE(Tabs()->isTabEnabled(5));
    // Changing it with the keyboard asks nothing.
    Elige(Combo("TIPO_CLIENTE"), QStringLiteral("G"));
    forma->TIPO_CLIENTE_Click();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Clientes, CambiarElTipoBorraLasFechasYLosDatosDeLaPersonaJuntosONinguno)
{
    Inserta(5, "Cinco", "I");
    // The trigger makes the delete of the person's row fail while that of the dates can succeed.
    // If the two were not in one transaction, the date would be lost and the person kept.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA) VALUES ('E01', 5, 'M');"
        "INSERT INTO GN_CLIENTE_FECHA (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO) VALUES "
        "('E01', 5, DATE '2020-05-01', 'H');"
        "CREATE FUNCTION rechaza_borrado() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'Borrado rechazado por la prueba'; END $$;"
        "CREATE TRIGGER T_RECHAZA BEFORE DELETE ON GN_CLIENTE_PERSONA FOR EACH ROW EXECUTE FUNCTION rechaza_borrado();"));
    Abre();
    Alt('M');
    dialogos.Responde(Boton_Si);
    Tipo_Desde_Lista(QStringLiteral("E"));
    // Trigger and function are dropped before any ASSERT: a failed one ends the test at once, and
    // they would stay in the database for the tests that follow.
    bd->Ejecuta(QStringLiteral("DROP TRIGGER T_RECHAZA ON GN_CLIENTE_PERSONA; DROP FUNCTION rechaza_borrado();"));
    const QStringList textos = dialogos.Toma_Textos();
    // Stops here on a wrong count because the next line reads the second text. The first is the
    // question and the second the error raised by the trigger.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.at(1), QStringLiteral("Borrado rechazado por la prueba"));
    EXPECT_EQ(Combo("TIPO_CLIENTE")->currentText(), QStringLiteral("I: Persona Individual"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_FECHA")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_PERSONA")), QStringLiteral("1"));
    // PostgreSQL refuses further statements in a transaction that has failed, so the form has to
    // roll it back before going on.
    EXPECT_FALSE(En_Transaccion());

    // The same change is tried again on the same open form, which shows that the failure left it
    // usable and with its type back at I.
    dialogos.Responde(Boton_Si);
    Tipo_Desde_Lista(QStringLiteral("E"));
    EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_FECHA")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_PERSONA")), QStringLiteral("0"));
}

TEST_F(Clientes, RetocarLaClaveDeUnNitGuardadoPreguntaYLoBorraOAbreOtraLinea)
{
    Inserta(9, "Nueve");
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) "
                               "VALUES ('E01', 9, 'N-1'), ('E01', 9, 'N-2')"));
    Abre();
    Selecciona(9);
    Alt('M');
    // The rows used below depend on this order, so the test stops if N-1 is not on the first line.
    ASSERT_EQ(Rejilla("NIT_CLIENTE")->Celda_Texto(1, 1).trimmed(), QStringLiteral("N-1"));
    // Kept: a new line opens for the new number, the stored one stays.
    const int lineas = Rejilla("NIT_CLIENTE")->MaxRows();
    dialogos.Responde(Boton_No);
    // Raises the grid's own signal instead of typing in the cell, which is enough to make the form
    // ask about the stored number on row 1.
    Q_EMIT Rejilla("NIT_CLIENTE")->Modo_Edicion(1, 1, 1, false);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el N.I.T.: N-1?")});
    EXPECT_EQ(Rejilla("NIT_CLIENTE")->MaxRows(), lineas + 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_NIT")), QStringLiteral("2"));
    // Accepted: the stored number goes at once.
    dialogos.Responde(Boton_Si);
    // N-2 began on row 2. The line opened by the earlier No went in above it, so it is now on row
    // 3, as the question confirms by naming it.
    Q_EMIT Rejilla("NIT_CLIENTE")->Modo_Edicion(1, 3, 1, false);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el N.I.T.: N-2?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(NIT_CLIENTE), ' ') FROM GN_CLIENTE_NIT")), QStringLiteral("N-1"));
}

TEST_F(Clientes, QuitarUnContactoGuardadoLoBorraYRenumeraLosDemas)
{
    Inserta(8, "Ocho");
    bd->Ejecuta(QStringLiteral("INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO) "
                               "VALUES ('E01', 8, 1, 'A'), ('E01', 8, 2, 'B'), ('E01', 8, 3, 'C')"));
    Abre();
    Alt('M');
    // A widget on a hidden tab cannot take the focus, so the contacts tab is brought forward
    // before the key is sent.
    Tabs()->setCurrentIndex(5);
    Rejilla("CONTACTOS")->setFocus();
    // Column 1, row 2: contact B, the middle one, so that both a neighbour before it and one after
    // it can be checked.
    Rejilla("CONTACTOS")->Activa(1, 2);
    dialogos.Responde(Boton_Si);
    QTest::keyClick(Rejilla("CONTACTOS"), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Está seguro de eliminar el contacto: 2?")});
    // Removing 2 from 1A 2B 3C leaves 1A and turns 3C into 2C. This is already in the table before
    // the form is accepted.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SEC_CONTACTO || NOMBRE_CONTACTO, ' ' ORDER BY SEC_CONTACTO) FROM GN_CLIENTE_EMPRESA")),
              QStringLiteral("1A 2C"));
    // Saving afterwards writes the grid again, and the result must be the same: B must not return
    // and the numbers must not shift.
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Selecciona(8);
    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    EXPECT_EQ(Rejilla("CONTACTOS")->Celda_Texto(1, 1), QStringLiteral("A"));
    EXPECT_EQ(Rejilla("CONTACTOS")->Celda_Texto(1, 2), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SEC_CONTACTO || NOMBRE_CONTACTO, ' ' ORDER BY SEC_CONTACTO) FROM GN_CLIENTE_EMPRESA")),
              QStringLiteral("1A 2C"));
}

TEST_F(Clientes, DispositivosDeOtroTipoAlAgregarSeGrabanConElCliente)
{
    Abre();
    Alt('A');
    Campo<QPlainTextEdit>("NOMBRE_CLIENTE")->setPlainText(QStringLiteral("Con tarjeta y huella"));
    Linea(Rejilla("DISPOSITIVOS"), 1, {QStringLiteral("TARJ-1"), QStringLiteral("2"), QStringLiteral("A")});
    // The cells were set from code, so the change signal is raised by hand to stand for the user's
    // edit that the question below refers to.
    Q_EMIT Rejilla("DISPOSITIVOS")->Cambio(1, 1);
    forma->TIPO_DISPOSITIVO_DropDown();
    Elige(Combo("TIPO_DISPOSITIVO"), QStringLiteral("H"));
    dialogos.Responde(Boton_Si);
    forma->TIPO_DISPOSITIVO_Click();
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que ha cambiado información de los dispositivos, desea grabar los cambios?")});
    // Nothing is written before the client exists.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_CLIENTE_DESCUENTO")), QStringLiteral("0"));
    // Row 0 is the heading. For fingerprints the grid has other columns: hand, finger, code,
    // discount and state, where cards use only the last three.
    EXPECT_EQ(Rejilla("DISPOSITIVOS")->Celda_Texto(3, 0), QStringLiteral("Huella"));
    Linea(Rejilla("DISPOSITIVOS"), 1, {QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("HUE-9"), QStringLiteral("1"), QStringLiteral("P")});
    Acepta();
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // "1HUE-9HDIP" is client 1, code HUE-9, type H, hand D, finger I, state P; in the other entry
    // the dashes stand for a null hand and finger. The card had already left the grid when the
    // form was accepted, so the form must have kept it from the moment the type changed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(CODIGO_CLIENTE || CODIGO_DESCUENTO || TIPO_DISPOSITIVO || coalesce(MANO_HUELLA, '-') "
                                   "|| coalesce(DEDO_HUELLA, '-') || ESTADO_DESCUENTO, ' ' ORDER BY CODIGO_DESCUENTO) FROM GN_CLIENTE_DESCUENTO")),
              QStringLiteral("1HUE-9HDIP 1TARJ-1B--A"));
}

TEST_F(Clientes, CodigoSugeridoEnElMaximoSePideAMano)
{
    // One below the largest 32-bit integer, so the next code is still valid; one step further
    // would overflow.
    Inserta(2147483646, "Casi");
    Abre();
    Alt('A');
    EXPECT_EQ(Caja("CODIGO_CLIENTE")->text(), QStringLiteral("2147483647"));
    // The suggestion is worked out on entering Add mode, so the test leaves it, stores the largest
    // code and enters again.
    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    Inserta(2147483647, "Máximo");
    Alt('A');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Se detectó que ha llegado al máximo correlativo sugerido (2147483647) por lo que debe agregar "
                                         "manualmente el código del cliente")});
    EXPECT_TRUE(Caja("CODIGO_CLIENTE")->text().isEmpty());
    EXPECT_TRUE(Caja("CODIGO_CLIENTE")->hasFocus());
    EXPECT_EQ(forma->property("Tag").toString(), QStringLiteral("*"));
    // The largest code is still in the table, yet entering Add mode again after a code was typed
    // by hand gives no second warning.
    Caja("CODIGO_CLIENTE")->setText(QStringLiteral("10"));
    forma->Opciones_ButtonClick(QStringLiteral("Consultar"));
    Alt('A');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(Clientes, PaginaYCorreoAbrenSoloSusEsquemas)
{
    Inserta(9, "Nueve", "E", "a@b.com");
    Abre();
    Alt('M');
    Caja("WEBSITE_CLIENTE")->setText(QStringLiteral("www.ejemplo.com"));
    forma->Opciones_ButtonClick(QStringLiteral("Pagina"));
    Caja("WEBSITE_CLIENTE")->setText(QStringLiteral("file:///etc/passwd"));
    forma->WEBSITE_CLIENTE_DblClick();
    Caja("WEBSITE_CLIENTE")->clear();
    forma->WEBSITE_CLIENTE_DblClick();
    // The question mark must arrive encoded as %3F. Left as it is, it would end the address and
    // turn the rest into a header field of the message.
    Caja("EMAIL_CLIENTE")->setText(QStringLiteral("a@b.com?attach=/etc/passwd"));
    forma->EMAIL_CLIENTE_DblClick();
    Caja("EMAIL_CLIENTE")->clear();
    forma->EMAIL_CLIENTE_DblClick();
    // Of the five attempts two open something and three only show a message: the file address, the
    // empty page and the empty mailbox.
    EXPECT_EQ(receptor.abiertos, (QStringList{QStringLiteral("http://www.ejemplo.com"), QStringLiteral("mailto:a@b.com%3Fattach=/etc/passwd")}));
    EXPECT_EQ(dialogos.Toma_Textos(),
              (QStringList{QStringLiteral("Solo puede navegar a direcciones de internet (http o https): file:///etc/passwd"),
                           QStringLiteral("Debe ingresar una dirección de internet"),
                           QStringLiteral("Debe ingresar un buzón de correo electrónico")}));
}

TEST_F(Clientes, CorreoAClientesMarcados)
{
    Inserta(1, "Con correo", "E", "uno@x.com");
    Inserta(2, "Sin correo");
    Abre();
    // Nothing is marked yet, so the form only explains how to mark clients; the exact list of
    // opened addresses at the end shows that this call opened none.
    forma->Opciones_ButtonClick(QStringLiteral("Correo"));
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Debe marcar (en el cuadro del lado izquierdo de cada cliente) aquellos clientes que desea "
                                         "incluir en el correo electrónico")});
    forma->Registros->Item(1)->setCheckState(0, Qt::Checked);
    forma->Registros->Item(2)->setCheckState(0, Qt::Checked);
    dialogos.Responde(Boton_Si);
    forma->Opciones_ButtonClick(QStringLiteral("Correo"));
    const QStringList textos = dialogos.Toma_Textos();
    // The second text is read next, so the count is checked first. It names the marked client that
    // has no address, while the mail still goes to the one that has.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos.at(1).endsWith(QStringLiteral("NO POSEEN dirección electrónica:\rSin correo\r")));
    EXPECT_EQ(receptor.abiertos, QStringList{QStringLiteral("mailto:uno@x.com")});
}

TEST_F(Clientes, ProcedimientoRechazaModosYDuplicadosYGuardaLaLetra)
{
    Inserta(1, "Uno");
    // %1 is the mode and %2 the client code; base itself is not altered by arg, so it serves all
    // the calls. The letters are passed as a combo shows them, "s: Si", to check that only the
    // first letter is kept, in upper case.
    const QString base = QStringLiteral(
        "SELECT abc_GN_CLIENTE(p_modo_abc => %1, p_codigo_empresa => 'E01', p_codigo_cliente => %2, p_nombre_cliente => 'X', "
        "p_fecha_inicio_relacion => DATE '2024-01-01', p_limite_credito_cliente => 0, p_exento_iva => 's: Si', "
        "p_iva_en_precio => 'N: No', p_ubicacion_cliente => 'E: Exportación', p_tipo_cliente => 'G: Entidad gubernamental', "
        "p_descuento_cliente => 0, p_codigo_clase => 'GEN', p_codigo_moneda => 'GTQ', p_codigo_condicion => 'CONT', "
        "p_paga_en_cheques => 'S: Si', p_estado_cliente => 'I: Inactivo')");
    // Three refusals: 4 is not a mode, mode 1 adds a code that is already stored, and mode 3
    // modifies a client that does not exist. Each error comes back as a dialog text, in the order
    // of the calls.
    EXPECT_FALSE(Ejecuta_SQL(base.arg(4).arg(2)));
    EXPECT_FALSE(Ejecuta_SQL(base.arg(1).arg(1)));
    EXPECT_FALSE(Ejecuta_SQL(base.arg(3).arg(99)));
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("Modo de mantenimiento no válido: 4"),
                                                   QStringLiteral("Ya existe un registro con el identificador que desea agregar"),
                                                   QStringLiteral("El cliente 99 que desea modificar no existe")}));
    // The expected "SNEGSA0.00true" shows 's: Si' stored as S, followed by N, E, G and S from the
    // other texts, and then A although 'I: Inactivo' was passed as the state.
    EXPECT_TRUE(Ejecuta_SQL(base.arg(1).arg(2)));
    // A new client starts active, owing nothing, stamped.
    EXPECT_EQ(Valor(QStringLiteral("SELECT EXENTO_IVA || IVA_EN_PRECIO || UBICACION_CLIENTE || TIPO_CLIENTE || PAGA_EN_CHEQUES || "
                                   "ESTADO_CLIENTE || SALDO_CLIENTE || (ULTIMO_MANTENIMIENTO IS NOT NULL) FROM GN_CLIENTE WHERE "
                                   "CODIGO_CLIENTE = 2")),
              QStringLiteral("SNEGSA0.00true"));
}

}  // namespace

#include "prueba_cliente.moc"
