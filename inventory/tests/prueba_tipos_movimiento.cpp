// The movement types and receipt types forms: what each shows and sends, and the type state a new
// row takes.
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "inventory/selTIPOINGRESO.h"
#include "inventory/selTIPOMOVPROD.h"
#include "tests/support/PruebaCatalogo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Shared by the two suites below. The base class depends on Forma, so its members are not found by
// plain name: inherited names need this-> or a PruebaBD:: prefix here, while the derived classes,
// bound to a concrete form, use them directly.
template <typename Forma>
class PruebaTipos : public PruebaCatalogo<Forma> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        PruebaBD::bd->Ejecuta(
            QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                           "VALUES ('%1', 'Prueba', 'Tipos', 1);"
                           "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES "
                           "('E01', 'Uno', '1'), ('E02', 'Dos', '2')")
                .arg(PruebaBD::bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        // Both tables are emptied whichever suite runs, and PERMITE_ADM is put back to 1 because
        // one test takes the right away and leaves it at 0.
        PruebaBD::bd->Ejecuta(QStringLiteral("DELETE FROM IN_TIPO_MOVIMIENTO; DELETE FROM IN_TIPO_INGRESO; "
                                             "UPDATE GN_USUARIO SET PERMITE_ADM = 1"));
        this->ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &this->ventana;
    }
    QString Modo() { return this->forma->Mantenimiento->title(); }
    // The template keyword is required: without it the compiler would read the < after a dependent
    // name as a comparison.
    QComboBox* Combo(const char* nombre) { return this->template Campo<QComboBox>(nombre); }
    // The last item that starts with the text wins, and the choice stays as it was when none does.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // The list's rows, their cells joined by "|".
    QStringList Filas(int columnas)
    {
        // Rows and cells both count from 1, and the cells hold the text as listed, not the stored
        // code: an inactive type ends in "I: Inactivo". Padding is trimmed so that the comparison
        // does not depend on the column width.
        QStringList r;
        for (int i = 1; i <= this->forma->Registros->Total_Filas(); ++i) {
            QStringList celdas;
            for (int c = 1; c <= columnas; ++c) celdas << ListaRegistros::Celda(this->forma->Registros->Item(i), c).trimmed();
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
};

// ---------------------------------------------------------------------------------------------
// Movement types

class TiposMovimiento : public PruebaTipos<selTIPOMOVPROD> {
protected:
    void SetUp() override
    {
        PruebaTipos::SetUp();
        Borra_Configuracion(QStringLiteral(" Tipos de movimiento de mercadería (selTIPOMOVPROD)"));
    }
    QString Tipos_En_BD()
    {
        // The company comes first in each row, so a test also sees that the other company's types
        // were left alone. The short description is the one column turned into 'Null' by hand,
        // because concat_ws would drop it and shift the fields after it.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_TIPO_MOVIMIENTO), "
            "DESCRIPCION_TIPO_MOVIMIENTO, coalesce(DESCRIPCION_CORTA_TIPO_MOVIMIENTO, 'Null'), TIPO_MOVIMIENTO, "
            "SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO), ';' ORDER BY CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO), '') "
            "FROM IN_TIPO_MOVIMIENTO"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_TIPO_MOVIMIENTO"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_TIPO_MOVIMIENTO"); }
    QString Combos()
    {
        QStringList r;
        for (const char* c : {"TIPO_MOVIMIENTO", "SUGERENCIA_DE_COMPRA", "ESTADO_TIPO_MOVIMIENTO"})
            r << Combo(c)->currentText();
        return r.join(QLatin1Char('|'));
    }
};

TEST_F(TiposMovimiento, UnTipoNuevoSeGuardaActivoYSeLista)
{
    // The existing type is inactive and has all its columns filled, which later shows what a new
    // row copies from it. The E02 row must never appear in the list of E01.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_MOVIMIENTO VALUES ('E01', 'SAL', 'Salida por merma', 'Merma', 'S', 1, 'I'), "
                               "('E02', 'OTR', 'Otra empresa', NULL, 'E', 0, 'A')"));
    Abre();
    Comprueba_Detalle_Cabe({Combo("ESTADO_TIPO_MOVIMIENTO")});
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Tipos de movimiento de mercadería (selTIPOMOVPROD)"));
    const std::pair<const char*, const char*> etiquetas[] = {{"CODIGO_TIPO_MOVIMIENTO", "Código :"},
                                                             {"DESCRIPCION_TIPO_MOVIMIENTO", "Descripción :"},
                                                             {"DESCRIPCION_CORTA_TIPO_MOVIMIENTO", "Descripción corta :"},
                                                             {"TIPO_MOVIMIENTO", "Movimiento en mercadería :"},
                                                             {"SUGERENCIA_DE_COMPRA", "Sugiere compra :"},
                                                             {"ESTADO_TIPO_MOVIMIENTO", "Estado :"}};
    for (const auto& [campo, texto] : etiquetas) {
        // The name is kept in a variable because constData() points into it; the array must
        // outlive the call that uses the pointer.
        const QByteArray nombre = QByteArray("lbl") + campo;
        auto* lbl = Campo<QLabel>(nombre.constData());
        ASSERT_NE(lbl, nullptr) << campo;
        EXPECT_EQ(lbl->text(), QString::fromUtf8(texto));
    }
    EXPECT_EQ(Filas(6), QStringList{QStringLiteral("SAL|Salida por merma|Merma|S: Salida|1: Si|I: Inactivo")});
    EXPECT_EQ(Combos(), QStringLiteral("S: Salida|1: Si|I: Inactivo"));

    // Adding: nothing chosen for the direction and the flag, the state active and fixed.
    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    // The two empty places before "A: Activo" are the direction and the flag with nothing chosen,
    // so the user has to decide both. A default there would let the required checks below pass
    // unnoticed.
    EXPECT_EQ(Combos(), QStringLiteral("||A: Activo"));
    EXPECT_FALSE(Combo("ESTADO_TIPO_MOVIMIENTO")->isEnabled());
    QTest::keyClicks(Codigo(), QStringLiteral("ent"));
    QTest::keyClicks(Descripcion(), QStringLiteral("Entrada por compra"));
    // Neither direction nor flag chosen: a beep and the focus, nothing sent.
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    // Enter in the description works as Aceptar, and the check stops at the first missing choice.
    // Once the direction is chosen, the next attempt gets as far as the flag.
    EXPECT_TRUE(Combo("TIPO_MOVIMIENTO")->hasFocus());
    Elige(Combo("TIPO_MOVIMIENTO"), QStringLiteral("E"));
    Alt('R');
    EXPECT_TRUE(Combo("SUGERENCIA_DE_COMPRA")->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|SAL|Salida por merma|Merma|S|1|I;E02|OTR|Otra empresa|Null|E|0|A"));

    // "0" is a real answer and must not be taken for an empty choice. With it the row is complete
    // and Enter stores it, with Null for the short description nobody typed.
    Elige(Combo("SUGERENCIA_DE_COMPRA"), QStringLiteral("0"));
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(),
              QStringLiteral("E01|ENT|Entrada por compra|Null|E|0|A;E01|SAL|Salida por merma|Merma|S|1|I;"
                             "E02|OTR|Otra empresa|Null|E|0|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_TRUE(Codigo()->hasFocus());

    // A row clicked while adding is the pattern of the new one, always active.
    forma->Registros_ItemClick(forma->Registros->Item(2));
    // Row 2 is SAL, since ENT now sorts before it. SAL is inactive, yet the copy shows "A:
    // Activo": direction, flag and descriptions are taken over and the state is not. The code has
    // to be replaced before saving, or it would repeat SAL.
    EXPECT_EQ(Combos(), QStringLiteral("S: Salida|1: Si|A: Activo"));
    Codigo()->setText(QStringLiteral("SA2"));
    Alt('R');
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT concat_ws('|', DESCRIPCION_TIPO_MOVIMIENTO, DESCRIPCION_CORTA_TIPO_MOVIMIENTO, "
                                       "TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO) FROM IN_TIPO_MOVIMIENTO "
                                       "WHERE CODIGO_TIPO_MOVIMIENTO = 'SA2'")),
              QStringLiteral("Salida por merma|Merma|S|1|A"));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("ENT"), QStringLiteral("SA2"), QStringLiteral("SAL")}));
}

TEST_F(TiposMovimiento, ModificarYEliminar)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_MOVIMIENTO VALUES ('E01', 'ENT', 'Entrada', 'Ent.', 'E', 0, 'A'), "
                               "('E01', 'SAL', 'Salida', NULL, 'S', 0, 'A')"));
    Abre();
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_FALSE(Codigo()->isEnabled());
    // An emptied short description must be stored as Null, not as an empty text; Tipos_En_BD tells
    // the two apart.
    Campo<QLineEdit>("DESCRIPCION_CORTA_TIPO_MOVIMIENTO")->clear();
    Elige(Combo("SUGERENCIA_DE_COMPRA"), QStringLiteral("1"));
    Elige(Combo("ESTADO_TIPO_MOVIMIENTO"), QStringLiteral("I"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|ENT|Entrada|Null|E|1|I;E01|SAL|Salida|Null|S|0|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));

    // A type with a warehouse counter is kept, with the database's reason.
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES "
                               "('E01', 'B1', 'Bodega') ON CONFLICT DO NOTHING;"
                               "INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('E01', 'B1', 'ENT', 4)"));
    // Alt+P returns to the first row, ENT, the type that the counter row just inserted refers to.
    // The delete must fail with exactly one message, and the type must still be selected for the
    // step that follows.
    Alt('P');
    Alt('E');
    Alt('R');
    const QStringList textos = dialogos.Toma_Textos();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos.first().startsWith(QStringLiteral("No se puede eliminar el tipo de movimiento ENT")))
        << textos.first().toStdString();
    // SAL has no counter, so the same command deletes it at once, without a question or a message.
    // Only ENT remains, which also confirms that the refused delete removed nothing.
    Alt('T');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ENT")});
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    // SetUp empties the types but does not touch the counters, so this row is removed here; left
    // behind, it would still refer to ENT.
    bd->Ejecuta(QStringLiteral("DELETE FROM IN_CORRELATIVO_MOVIMIENTO"));
}

TEST_F(TiposMovimiento, SinDerechoADMSoloSeConsulta)
{
    // The right is withdrawn before the form opens. Add, modify and a double click on the list are
    // then tried in turn, and none may leave the consulting mode.
    bd->Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 0;"
                               "INSERT INTO IN_TIPO_MOVIMIENTO VALUES ('E01', 'ENT', 'Entrada', NULL, 'E', 0, 'A')"));
    Abre();
    Alt('A');
    Alt('M');
    QTest::mouseDClick(forma->Registros->viewport(), Qt::LeftButton);
    EXPECT_EQ(Modo(), QStringLiteral("Consultando"));
}

// ---------------------------------------------------------------------------------------------
// Receipt types

class TiposIngreso : public PruebaTipos<selTIPOINGRESO> {
protected:
    void SetUp() override
    {
        PruebaTipos::SetUp();
        Borra_Configuracion(QStringLiteral(" Tipos de ingreso con costo (selTIPOINGRESO)"));
    }
    QString Tipos_En_BD()
    {
        // None of these columns is turned into a mark for Null, because the tests fill all four: a
        // row reads E01|COM|Compras locales|A.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws('|', rtrim(CODIGO_EMPRESA), rtrim(CODIGO_TIPO_INGRESO), "
            "DESCRIPCION_TIPO_INGRESO, ESTADO_TIPO_INGRESO), ';' ORDER BY CODIGO_EMPRESA, CODIGO_TIPO_INGRESO), '') "
            "FROM IN_TIPO_INGRESO"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_TIPO_INGRESO"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_TIPO_INGRESO"); }
};

TEST_F(TiposIngreso, UnTipoNuevoEsActivoAunqueElClicadoNoLoSea)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_INGRESO VALUES ('E01', 'DEV', 'Devoluciones', 'I')"));
    Abre();
    Comprueba_Detalle_Cabe({Combo("ESTADO_TIPO_INGRESO")});
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Tipos de ingreso con costo (selTIPOINGRESO)"));
    EXPECT_EQ(forma->Registros->headerItem()->text(1), QStringLiteral("Descripción tipo compra"));
    EXPECT_EQ(Filas(3), QStringList{QStringLiteral("DEV|Devoluciones|I: Inactivo")});
    Alt('A');
    forma->Registros_ItemClick(forma->Registros->Item(1));
    EXPECT_EQ(Combo("ESTADO_TIPO_INGRESO")->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(Combo("ESTADO_TIPO_INGRESO")->isEnabled());
    Codigo()->clear();
    QTest::keyClicks(Codigo(), QStringLiteral("com"));
    Descripcion()->clear();
    QTest::keyClicks(Descripcion(), QStringLiteral("Compras locales"));
    // Enter in the description saves instead of breaking the line.
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|COM|Compras locales|A;E01|DEV|Devoluciones|I"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));

    // Modifying: the state may change, the code not.
    Alt('P');
    // COM sorts before DEV, so first row and then next row lands on DEV, the inactive one whose
    // state is changed below.
    Alt('T');
    Alt('M');
    EXPECT_TRUE(Combo("ESTADO_TIPO_INGRESO")->isEnabled());
    EXPECT_FALSE(Codigo()->isEnabled());
    Elige(Combo("ESTADO_TIPO_INGRESO"), QStringLiteral("A"));
    Alt('R');
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|COM|Compras locales|A;E01|DEV|Devoluciones|A"));

    // An empty description beeps and takes the focus.
    Descripcion()->clear();
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("E01|COM|Compras locales|A;E01|DEV|Devoluciones|A"));
}

TEST_F(TiposIngreso, OtraEmpresaMuestraSusTipos)
{
    bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_INGRESO VALUES ('E01', 'COM', 'Compras', 'A'), ('E02', 'IMP', 'Importación', 'A')"));
    Abre();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("COM")});
    ventana.empresa = QStringLiteral("E02");
    // The list follows the window's company only after this call; the detail must move along with
    // it, from COM to IMP.
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("IMP")});
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("IMP"));
}

}  // namespace
