/*
 * Drives the product type form with key presses and checks what it shows, which messages it raises
 * and which rows it leaves in the database. A user and two companies are inserted once, while the
 * types are wiped before each test, so a test adds its own rows before opening the form. Letters
 * sent through Alt() choose the mode (A add, M modify, E delete), move between records (T next, P
 * first) and accept (R). Dialog texts gather in dialogos until Toma_Textos() takes them, so where
 * it is called decides which action a message is tied to.
 */
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "inventory/selTIPOPRODUCTO.h"
#include "tests/support/PruebaCatalogo.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

namespace {

// Compared as a whole with the text of the dialog, so it must match the form's notice character
// for character.
const QString Aviso_Estacional =
    QStringLiteral("Los productos que tienen tipo de venta ESTACIONAL no participan en la sugerencia de compra.");

class TiposProducto : public PruebaCatalogo<selTIPOPRODUCTO> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        bd->Ejecuta(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'Prueba', 'Tipos', 1);"
                                   "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES "
                                   "('E01', 'Uno', '1'), ('E02', 'Dos', '2')")
                        .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Rows that refer to others go first: products before everything they name, subfamilies
        // before families. The ADM right is set again because one test takes it away, and the user
        // row outlives the test.
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_PRODUCTO; DELETE FROM IN_SUBFAMILIA; DELETE FROM IN_FAMILIA; "
                                   "DELETE FROM IN_MARCA; DELETE FROM IN_TIPO_SUBCODIGO; DELETE FROM IN_TIPO_PRODUCTO; "
                                   "UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
        // A test may leave another company selected, so E01 is restored before a form is opened.
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        // The leading space belongs to the name, as it does in the window title.
        Borra_Configuracion(QStringLiteral(" Tipos de producto (selTIPOPRODUCTO)"));
    }
    // A type as plain SQL: code, description, short description (or NULL), decimals, nature, sale, state.
    void Tipo(const char* codigo, const char* valores, const char* empresa = "E01")
    {
        // The INSERT names no columns, so valores must hold the seven remaining values in table
        // order, with their own quotes, as in 'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'. It is pasted
        // in as raw SQL.
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_PRODUCTO VALUES ('%1', '%2', %3)")
                        .arg(QLatin1String(empresa), QLatin1String(codigo), QString::fromUtf8(valores)));
    }
    QString Tipos_En_BD()
    {
        // Gives the whole table, all companies included, as one string: fields split by | and rows
        // by ;, in order of company and code. A NULL short description is spelled Null because
        // concat_ws skips nulls, which would shift the later fields. The outer coalesce turns the
        // NULL that string_agg gives for an empty table into an empty string.
        return bd->Valor(
            QStringLiteral("SELECT coalesce(string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_TIPO_PROD), "
                           "DESCRIPCION_TIPO_PROD, coalesce(DESCRIPCION_CORTA_TIPO_PROD, 'Null'), DECIMAL_EN_CANTIDAD, "
                           "DECIMAL_EN_PRECIO, "
                           "TIPO_PRODUCTO, TIPO_VENTA_PRODUCTO, ESTADO_TIPO_PROD), ';' ORDER BY CODIGO_EMPRESA, "
                           "CODIGO_TIPO_PROD), '') "
                           "FROM IN_TIPO_PRODUCTO"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_TIPO_PROD"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_TIPO_PROD"); }
    QLineEdit* Corta() { return Campo<QLineEdit>("DESCRIPCION_CORTA_TIPO_PROD"); }
    QComboBox* Combo(const char* nombre) { return Campo<QComboBox>(nombre); }
    // The form shows its current mode as the title of this group box, so the tests read the mode
    // from there.
    QString Modo() { return forma->Mantenimiento->title(); }
    // The detail's combo boxes, in order, as they show: quantity and price decimals, nature, sale, state.
    QString Combos()
    {
        QStringList r;
        for (const char* c :
             {"DECIMAL_EN_CANTIDAD", "DECIMAL_EN_PRECIO", "TIPO_PRODUCTO", "TIPO_VENTA_PRODUCTO", "ESTADO_TIPO_PROD"})
            r << Combo(c)->currentText();
        return r.join(QLatin1Char('|'));
    }
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        // Picks by the start of the entry, so S finds "S: Servicio". The last match would win, and
        // with no match the combo keeps its value. A change of index emits currentIndexChanged(),
        // unlike activated(), which stays silent here.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
};

TEST_F(TiposProducto, UnTipoNuevoTomaSusValoresPorOmisionYSeGuarda)
{
    Abre();
    Comprueba_Detalle_Cabe({Combo("TIPO_VENTA_PRODUCTO"), Combo("ESTADO_TIPO_PROD")});
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Tipos de producto (selTIPOPRODUCTO)"));
    const std::pair<const char*, const char*> etiquetas[] = {{"CODIGO_TIPO_PROD", "Código :"},
                                                             {"DESCRIPCION_TIPO_PROD", "Descripción :"},
                                                             {"DESCRIPCION_CORTA_TIPO_PROD", "Descripción corta :"},
                                                             {"DECIMAL_EN_CANTIDAD", "No. Decimales cantidad :"},
                                                             {"DECIMAL_EN_PRECIO", "No. Decimales precio :"},
                                                             {"TIPO_PRODUCTO", "Naturaleza del tipo :"},
                                                             {"TIPO_VENTA_PRODUCTO", "Tipo de venta :"},
                                                             {"ESTADO_TIPO_PROD", "Estado :"}};
    for (const auto& [campo, texto] : etiquetas) {
        // Labels are found by the name of their field with lbl in front. The ASSERT stops the test
        // before a missing label is dereferenced, and the buddy check ties the label to its own
        // field.
        const QByteArray nombre = QByteArray("lbl") + campo;
        auto* lbl = Campo<QLabel>(nombre.constData());
        ASSERT_NE(lbl, nullptr) << campo;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
        EXPECT_EQ(lbl->buddy(), Campo<QWidget>(campo));
    }
    // An empty company: the defaults in the detail, nothing to delete or modify.
    EXPECT_EQ(Combos(), QStringLiteral("0|2|P: Producto|N: Normal|A: Activo"));
    // Both keys are refused and the mode stays as it was. The two messages are compared in the
    // order of the key presses.
    Alt('E');
    Alt('M');
    EXPECT_EQ(dialogos.Toma_Textos(), (QStringList{QStringLiteral("No existen registros para eliminar"),
                                                   QStringLiteral("No existen registros para modificar")}));
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    // A new type cannot be given a state: the box is locked on its default, A.
    EXPECT_FALSE(Combo("ESTADO_TIPO_PROD")->isEnabled());
    EXPECT_EQ(Combos(), QStringLiteral("0|2|P: Producto|N: Normal|A: Activo"));
    QTest::keyClicks(Codigo(), QStringLiteral("ropa"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("ROPA"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Ropa: de vestir"));
    // Return in this multi-line box accepts the record instead of adding a line break. The colon
    // typed in the description must reach the table intact, although the combos use one to part
    // code from text.
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|ROPA|Ropa: de vestir|Null|0|2|P|N|A"));
    // Ready for the next one.
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // After a save the form stays in add mode with the fields cleared, so the next type can follow
    // without another Alt+A.
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROPA")});

    Codigo()->setText(QStringLiteral("SERV"));
    Descripcion()->setPlainText(QStringLiteral("Servicios"));
    Corta()->setText(QStringLiteral("Serv."));
    Elige(Combo("DECIMAL_EN_CANTIDAD"), QStringLiteral("3"));
    Elige(Combo("DECIMAL_EN_PRECIO"), QStringLiteral("5"));
    Elige(Combo("TIPO_PRODUCTO"), QStringLiteral("S"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // The state was not touched, so SERV is stored with A, and the sale type keeps its default N.
    // The rows come sorted by code, which puts ROPA first.
    EXPECT_EQ(Tipos_En_BD(),
              QStringLiteral("E01|ROPA|Ropa: de vestir|Null|0|2|P|N|A;E01|SERV|Servicios|Serv.|3|5|S|N|A"));

    // The list: empty short description, the decimals as bare digits on the right, the codes by name.
    ASSERT_EQ(forma->Registros->Total_Filas(), 2);
    // Item() and Celda() count from 1, so row 2 is SERV. textAlignment() counts columns from 0, so
    // its 3 and 4 are the cells 4 and 5, the two decimals.
    ItemLista* fila = forma->Registros->Item(2);
    QStringList celdas;
    for (int c = 1; c <= 8; ++c)
        celdas << ListaRegistros::Celda(fila, c).trimmed();
    EXPECT_EQ(celdas.join(QLatin1Char('|')),
              QStringLiteral("SERV|Servicios|Serv.|3|5|S: Servicio|N: Normal|A: Activo"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Item(1), 3), QString());
    EXPECT_TRUE(fila->textAlignment(3) & Qt::AlignRight);
    EXPECT_TRUE(fila->textAlignment(4) & Qt::AlignRight);
    EXPECT_FALSE(fila->textAlignment(1) & Qt::AlignRight);
}

TEST_F(TiposProducto, LaVentaEstacionalAvisaAlElegirlaYAlMostrarla)
{
    Tipo("A01", "'Normal', NULL, 0, 2, 'P', 'N', 'A'");
    Tipo("B02", "'De temporada', NULL, 0, 2, 'P', 'E', 'A'");
    Tipo("C03", "'Otra de temporada', NULL, 0, 2, 'P', 'E', 'A'");
    Abre();
    // The form opens on A01, a normal type, so no notice is due yet.
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Alt('T');
    EXPECT_EQ(Combo("TIPO_VENTA_PRODUCTO")->currentText(), QStringLiteral("E: Estacional"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Estacional});
    // From one seasonal type to another the sale type shown does not change: no notice.
    Alt('T');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // P goes back to the first record, A01, whose sale type is N. The next T then moves from N to
    // E on B02, and the notice is due again.
    Alt('P');
    Alt('T');
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Estacional});

    // Chosen by the user, the notice comes at once; it changes nothing else.
    Alt('P');
    Alt('M');
    Elige(Combo("TIPO_VENTA_PRODUCTO"), QStringLiteral("E"));
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Aviso_Estacional});
    // The notice was already given when E was chosen, so saving must not repeat it.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(
        bd->Valor(QStringLiteral("SELECT TIPO_VENTA_PRODUCTO FROM IN_TIPO_PRODUCTO WHERE CODIGO_TIPO_PROD = 'A01'")),
        QStringLiteral("E"));
}

TEST_F(TiposProducto, ModificarCambiaTodoMenosElCodigo)
{
    Tipo("A01", "'Abarrotes', 'Abarr.', 2, 2, 'P', 'N', 'A'");
    Tipo("B02", "'Bebidas', NULL, 0, 2, 'P', 'N', 'A'");
    Abre();
    // T moves from A01 to B02, so the changes below must land on B02 and leave A01 as it was.
    Alt('T');
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_TRUE(Combo("ESTADO_TIPO_PROD")->isEnabled());
    Descripcion()->setPlainText(QStringLiteral("Bebidas y refrescos"));
    Corta()->setText(QStringLiteral("Bebidas"));
    Elige(Combo("DECIMAL_EN_CANTIDAD"), QStringLiteral("4"));
    Elige(Combo("DECIMAL_EN_PRECIO"), QStringLiteral("0"));
    Elige(Combo("TIPO_PRODUCTO"), QStringLiteral("S"));
    Elige(Combo("ESTADO_TIPO_PROD"), QStringLiteral("I"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // All fields of B02 but the code and the sale type were given new values. A01 is in the string
    // too, which shows that the update touched one row.
    EXPECT_EQ(Tipos_En_BD(),
              QStringLiteral("E01|A01|Abarrotes|Abarr.|2|2|P|N|A;E01|B02|Bebidas y refrescos|Bebidas|4|0|S|N|I"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The saved record stays selected, so the next Alt+R works on B02 again without moving. text()
    // counts columns from 0, hence 0 for the code.
    EXPECT_EQ(forma->Registros->currentItem()->text(0).trimmed(), QStringLiteral("B02"));
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->currentItem(), 8), QStringLiteral("I: Inactivo"));

    // Emptied, the short description is stored as Null.
    Corta()->clear();
    Alt('R');
    // The coalesce tells the two cases apart: a stored empty string would come back empty, while a
    // NULL comes back as Null.
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT coalesce(DESCRIPCION_CORTA_TIPO_PROD, 'Null') FROM IN_TIPO_PRODUCTO "
                                       "WHERE CODIGO_TIPO_PROD = 'B02'")),
              QStringLiteral("Null"));
}

TEST_F(TiposProducto, EliminarDejaElPrimeroListoParaEliminar)
{
    Tipo("A01", "'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'");
    Tipo("B02", "'Bebidas', NULL, 0, 2, 'P', 'N', 'A'");
    Tipo("C03", "'Cereales', NULL, 0, 2, 'P', 'N', 'I'");
    Abre();
    Alt('T');
    Alt('E');
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    for (const char* c :
         {"CODIGO_TIPO_PROD", "DESCRIPCION_TIPO_PROD", "DECIMAL_EN_PRECIO", "TIPO_VENTA_PRODUCTO", "ESTADO_TIPO_PROD"})
        EXPECT_FALSE(Campo<QWidget>(c)->isEnabled()) << c;
    // B02 is deleted without a question. The form then goes to the first record, A01, and not to
    // C03, the one that followed.
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("A01"), QStringLiteral("C03")}));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("A01"));
    // The mode is still delete, so a second Alt+R removes A01 at once. C03 is the one inactive
    // type, so its state in the detail shows that the form moved on to it.
    Alt('R');
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("C03")});
    EXPECT_EQ(Combo("ESTADO_TIPO_PROD")->currentText(), QStringLiteral("I: Inactivo"));
}

// Aceptar with a field left empty: a beep and the focus on the field, nothing sent, no message.
struct Faltante {
    // Used as the last part of the test name, so it must be unique among the cases and hold just
    // letters, digits or underscores.
    const char* nombre;
    const char* codigo;
    const char* descripcion;
    // Object name of the widget that must end up with the focus, as passed to Campo().
    const char* enfocado;
};

class TipoProductoRequerido : public TiposProducto, public ::testing::WithParamInterface<Faltante> {};

TEST_P(TipoProductoRequerido, NoSeGuardaYElCampoTomaElFoco)
{
    const Faltante& caso = GetParam();
    Abre();
    Alt('A');
    Codigo()->setText(QLatin1String(caso.codigo));
    Descripcion()->setPlainText(QString::fromUtf8(caso.descripcion));
    // The focus is first put on a field that no case expects, so finding it on the expected one
    // proves that Alt+R moved it.
    Corta()->setFocus();
    Alt('R');
    EXPECT_TRUE(Campo<QWidget>(caso.enfocado)->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QString());
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
}

// The last case leaves both fields empty and expects the focus on the code, which fixes the order
// in which they are checked.
INSTANTIATE_TEST_SUITE_P(TiposProducto, TipoProductoRequerido,
                         ::testing::Values(Faltante{"SinCodigo", "", "Algo", "CODIGO_TIPO_PROD"},
                                           Faltante{"SinDescripcion", "X1", "", "DESCRIPCION_TIPO_PROD"},
                                           Faltante{"SinNada", "", "", "CODIGO_TIPO_PROD"}),
                         [](const ::testing::TestParamInfo<Faltante>& dato) { return std::string(dato.param.nombre); });

TEST_F(TiposProducto, UnCodigoRepetidoSeRechazaYLosCamposQuedan)
{
    Tipo("A01", "'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'");
    Abre();
    Alt('A');
    Codigo()->setText(QStringLiteral("A01"));
    Descripcion()->setPlainText(QStringLiteral("Otra vez"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|A01|Abarrotes|Null|0|2|P|N|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The refused values stay in the fields, so the user can correct the code without typing the
    // description again.
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("A01"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otra vez"));
}

TEST_F(TiposProducto, UnTipoQueUnProductoUsaNoSeElimina)
{
    Tipo("A01", "'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'");
    // P1 uses type A01, and that reference is what blocks the deletion. The product also needs a
    // subcode type, family, subfamily and brand, so these are inserted before it.
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO) "
        "VALUES ('E01', 'SC', 'Sin subcódigos');"
        "INSERT INTO IN_FAMILIA VALUES ('E01', 'F1', 'Familia', NULL, 'A');"
        "INSERT INTO IN_SUBFAMILIA VALUES ('E01', 'F1', 'S1', 'Subfamilia', NULL, 'A');"
        "INSERT INTO IN_MARCA VALUES ('E01', 'M1', 'Marca', NULL, 'A');"
        "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_TIPO_PROD, "
        "CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA) "
        "VALUES ('E01', 'P1', 'Producto', 'A01', 'SC', 'F1', 'S1', 'M1')"));
    Abre();
    Alt('E');
    Alt('R');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    // Just the start of the message is fixed; on failure the full text is printed. The ASSERT
    // above makes first() valid.
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("No se puede eliminar el tipo de producto")))
        << textos.first().toStdString();
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|A01|Abarrotes|Null|0|2|P|N|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("A01")});
}

TEST_F(TiposProducto, EnConsultaAceptarNoGuardaNada)
{
    Tipo("A01", "'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'");
    Abre();
    const QString antes = Tipos_En_BD();
    Alt('R');
    // Return on the list is tried as well as Alt+R, since both could accept a record.
    QTest::keyClick(forma->Registros, Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), antes);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

TEST_F(TiposProducto, OtraEmpresaMuestraSusTiposYConservaElModo)
{
    Tipo("A01", "'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'");
    Tipo("Z09", "'Zapatos', 'Zap.', 1, 3, 'P', 'N', 'A'", "E02");
    Abre();
    Alt('M');
    ventana.empresa = QStringLiteral("E02");
    // The form is in modify mode when the company changes. It keeps that mode and loads Z09, so
    // the edit that follows must change the E02 row and leave E01 alone.
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("Z09")});
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("Z09"));
    EXPECT_EQ(Combos(), QStringLiteral("1|3|P: Producto|N: Normal|A: Activo"));
    Descripcion()->setPlainText(QStringLiteral("Calzado"));
    Alt('R');
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|A01|Abarrotes|Null|0|2|P|N|A;E02|Z09|Calzado|Zap.|1|3|P|N|A"));

    // A company without types: query mode and the defaults.
    bd->Ejecuta(
        QStringLiteral("INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E03', 'Tres', "
                       "'3') ON CONFLICT DO NOTHING"));
    // With no record to modify, the form cannot stay in modify mode and falls back to query. E03
    // is inserted with ON CONFLICT DO NOTHING because companies are not wiped between tests.
    ventana.empresa = QStringLiteral("E03");
    forma->Refresh_data();
    EXPECT_EQ(forma->Registros->Total_Filas(), 0);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Combos(), QStringLiteral("0|2|P: Producto|N: Normal|A: Activo"));
}

TEST_F(TiposProducto, SinDerechoADMSoloSeConsulta)
{
    // The right is removed before the form opens, so the buttons are checked as they first appear.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0"));
    Tipo("A01", "'Abarrotes', NULL, 0, 2, 'P', 'N', 'A'");
    Abre();
    for (const char* clave : {"Agregar", "Eliminar", "Modificar"})
        EXPECT_FALSE(Boton_Barra(forma->Opciones, QLatin1String(clave))->isEnabled()) << clave;
    // The shortcuts must be refused as well as the buttons. A01 exists, so the refusal of Alt+M
    // cannot come from an empty list.
    Alt('A');
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

}  // namespace
