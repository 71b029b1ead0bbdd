/*
 * Drives the selTIPOSUBCODIGO form through its own widgets and Alt shortcuts against a real
 * database, then compares what the boxes show with what the table holds. The value types are
 * seeded once for the suite, while the table of types is emptied before each test, so a test
 * inserts its rows first and opens the form afterwards. Two compact strings serve the checks: one
 * renders the five levels on screen, the other the stored rows. Answers to dialogs are queued
 * before the key or click that opens them, and taking the shown texts empties their store.
 */
#include "frame/forms/FormaLista.h"
#include "frame/ui/Listas.h"
#include "frame/ui/Sistema.h"
#include "inventory/selTIPOSUBCODIGO.h"
#include "tests/support/PruebaCatalogo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// The accessors find widgets by object name, and those names equal the table's column names, so
// renaming a widget makes its accessor miss. They go through forma, hence they are usable only
// after Abre() has opened the form.
class TiposSubcodigo : public PruebaCatalogo<selTIPOSUBCODIGO> {
protected:
    static void SetUpTestSuite()
    {
        PruebaBD::SetUpTestSuite();
        // The connection's own user gets a row with PERMITE_ADM at 1, under which the tests add,
        // modify and delete. TALLA exists in both companies with different descriptions, so a
        // lookup that ignored the company would show the wrong text.
        bd->Ejecuta(
            QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                           "VALUES ('%1', 'Prueba', 'Subcódigos', 1);"
                           "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES "
                           "('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
                           "INSERT INTO IN_TIPO_VALOR VALUES ('E01', 'TALLA', 'Tallas de ropa', 'Talla'), "
                           "('E01', 'ANCHO', 'Anchos de calzado', 'Ancho'), ('E02', 'TALLA', 'Tallas E02', 'T')")
                .arg(bd->Usuario()));
    }
    void SetUp() override
    {
        PruebaBD::SetUp();
        bd->Ejecuta(QStringLiteral("DELETE FROM IN_TIPO_SUBCODIGO"));
        ventana.empresa = QStringLiteral("E01");
        Forma_Principal = &ventana;
        Borra_Configuracion(QStringLiteral(" Tipos de subcódigo de producto (selTIPOSUBCODIGO)"));
    }
    // A type as plain SQL: its columns after the company, levels included.
    void Tipo(const char* valores, const char* empresa = "E01")
    {
        // The insert names no columns, so valores must follow the table's order: code,
        // description, type, gender, five pairs of kind and value, and state, 15 values in all.
        // They enter the statement as raw SQL: the caller writes the quotes and the NULLs.
        // fromUtf8 keeps accented descriptions intact.
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_TIPO_SUBCODIGO VALUES ('%1', %2)")
                        .arg(QLatin1String(empresa), QString::fromUtf8(valores)));
    }
    QString Tipos_En_BD()
    {
        // concat_ws skips Null arguments, which would shift the fields, so an empty level column
        // becomes '-' first and a blank gender becomes '_'. A type with only level 3 set reads
        // ROP|Ropa: por talla|CO|_|-|-|-|-|V|TALLA|-|-|-|-|A. The outer coalesce turns the Null
        // that string_agg gives for an empty table into an empty text. Rows of all companies are
        // included, without their company code.
        return bd->Valor(QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws('|', rtrim(CODIGO_TIPO_SUBCODIGO), DESCRIPCION_TIPO_SUBCODIGO, "
            "TIPO_SUBCODIGO, CASE WHEN GENERO = ' ' THEN '_' ELSE GENERO END, coalesce(TPO_NIVEL1, '-'), "
            "coalesce(NIVEL1, '-'), "
            "coalesce(TPO_NIVEL2, '-'), coalesce(NIVEL2, '-'), coalesce(TPO_NIVEL3, '-'), coalesce(NIVEL3, '-'), "
            "coalesce(TPO_NIVEL4, '-'), coalesce(NIVEL4, '-'), coalesce(TPO_NIVEL5, '-'), coalesce(NIVEL5, '-'), "
            "ESTADO_TIPO_SUBCODIGO), ';' ORDER BY CODIGO_TIPO_SUBCODIGO), '') FROM IN_TIPO_SUBCODIGO"));
    }
    QLineEdit* Codigo() { return Campo<QLineEdit>("CODIGO_TIPO_SUBCODIGO"); }
    QPlainTextEdit* Descripcion() { return Campo<QPlainTextEdit>("DESCRIPCION_TIPO_SUBCODIGO"); }
    QComboBox* Tipo_Sub() { return Campo<QComboBox>("TIPO_SUBCODIGO"); }
    QComboBox* Genero() { return Campo<QComboBox>("GENERO"); }
    QComboBox* Estado() { return Campo<QComboBox>("ESTADO_TIPO_SUBCODIGO"); }
    QComboBox* Clase(int k) { return forma->findChild<QComboBox*>(QStringLiteral("TPO_NIVEL%1").arg(k)); }
    QLineEdit* Valor(int k) { return forma->findChild<QLineEdit*>(QStringLiteral("NIVEL%1").arg(k)); }
    QLabel* Des(int k) { return forma->findChild<QLabel*>(QStringLiteral("desNIVEL%1").arg(k)); }
    // The five pictures share the object name CONLIS and differ by their Index property, which
    // counts from 0, so level 2 is the label with Index 1. A label lacking the property would read
    // as 0 and pass for level 1. With no match the result is null.
    QLabel* Imagen(int k)
    {
        for (QLabel* l : forma->findChildren<QLabel*>(QStringLiteral("CONLIS")))
            if (l->property("Index").toInt() == k - 1) return l;
        return nullptr;
    }
    QString Modo() { return forma->Mantenimiento->title(); }
    // The loop does not stop at a match, so the last item with the prefix wins: "NO" and "NS" need
    // both letters. Without a match the combo keeps its choice, and choosing the current item
    // again sends no change signal.
    static void Elige(QComboBox* combo, const QString& inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) combo->setCurrentIndex(i);
    }
    // The five levels as the detail shows them: kind, value and description, and "x" for a locked
    // kind or value box (within the frame).
    QString Niveles()
    {
        // isEnabledTo asks whether a box would be enabled if the frame were, so a level reads the
        // same while the whole frame is locked for consulting as it does while modifying. A level
        // open for a value reads "V: Valor/TALLA/Tallas de ropa"; one without a kind in a compound
        // type reads "/x/".
        QStringList r;
        for (int k = 1; k <= 5; ++k)
            r << Clase(k)->currentText() + (Clase(k)->isEnabledTo(forma->Mantenimiento) ? "" : "x") + QLatin1Char('/') +
                     Valor(k)->text().trimmed() + (Valor(k)->isEnabledTo(forma->Mantenimiento) ? "" : "x") +
                     QLatin1Char('/') + Des(k)->text();
        return r.join(QLatin1Char(';'));
    }
    // A script for the value-type list: the row with the code is accepted (or the list cancelled).
    static std::function<void(QDialog&)> Elige_Componente(const QString& codigo, QStringList* vistos = nullptr)
    {
        // The script runs later, when the list opens, so it copies codigo but keeps only the
        // pointer vistos: the caller's list must still exist then. All rows are visited even after
        // the code is found, which lets vistos collect the complete list in its order.
        return [=](QDialog& d) {
            auto& lista = static_cast<FormaLista&>(d);
            EXPECT_EQ(d.objectName(), QStringLiteral("lisCOMPONENTE"));
            for (int i = 1; i <= lista.Registros->Total_Filas(); ++i) {
                const QString texto = ListaRegistros::Celda(lista.Registros->Item(i), 1).trimmed();
                if (vistos) *vistos << texto;
                if (texto == codigo) lista.Registros->setCurrentItem(lista.Registros->Item(i));
            }
            // An empty code means cancel, by Escape; otherwise Alt+R accepts the row made current
            // in the loop.
            if (codigo.isEmpty())
                QTest::keyClick(lista.Registros, Qt::Key_Escape);
            else
                QTest::keyClick(lista.Registros, Qt::Key_R, Qt::AltModifier);
        };
    }
    const QString Vacios = QStringLiteral("x/x/;x/x/;x/x/;x/x/;x/x/");
};

TEST_F(TiposSubcodigo, UnTipoNuevoEmpiezaSinNivelesYCompuestoLosAbre)
{
    Abre();
    Comprueba_Detalle_Cabe({Valor(5), Des(5), Estado()});
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Tipos de subcódigo de producto (selTIPOSUBCODIGO)"));
    for (int k = 1; k <= 5; ++k) {
        const QString n = QString::number(k);
        auto* lbl = forma->findChild<QLabel*>(QStringLiteral("lblTPO_NIVEL") + n);
        ASSERT_NE(lbl, nullptr);
        EXPECT_EQ(lbl->text(), QStringLiteral("Nivel %1 :").arg(n));
        EXPECT_EQ(lbl->buddy(), Clase(k));
        EXPECT_EQ(forma->findChild<QLabel*>(QStringLiteral("lblNIVEL") + n)->buddy(), Valor(k));
        ASSERT_NE(Imagen(k), nullptr);
        EXPECT_FALSE(Imagen(k)->isVisible());
    }
    EXPECT_EQ(Campo<QLabel>("lblTIPO_SUBCODIGO")->text(), QStringLiteral("Tipo de subcódigos :"));
    EXPECT_EQ(Campo<QLabel>("lblGENERO")->text(), QStringLiteral("Género :"));

    Alt('A');
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->hasFocus());
    EXPECT_EQ(Tipo_Sub()->currentText(), QStringLiteral("NO: No utiliza"));
    EXPECT_EQ(Genero()->currentText(), QStringLiteral(" "));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("A: Activo"));
    EXPECT_EQ(Niveles(), Vacios);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(Imagen(k)->isVisible());
        EXPECT_EQ(Imagen(k)->toolTip(), QStringLiteral("Lista de valores con DblClick o F4"));
    }

    // A compound type opens the kind boxes only. A value box stays locked until its own kind is V,
    // as the next check shows with level 1 on C and level 2 on V.
    Elige(Tipo_Sub(), QStringLiteral("CO"));
    EXPECT_EQ(Niveles(), QStringLiteral("/x/;/x/;/x/;/x/;/x/"));
    Elige(Clase(1), QStringLiteral("C"));
    Elige(Clase(2), QStringLiteral("V"));
    EXPECT_EQ(Niveles(), QStringLiteral("C: Color/x/;V: Valor//;/x/;/x/;/x/"));
    Valor(2)->setFocus();
    QTest::keyClicks(Valor(2), QStringLiteral("talla"));
    // Lower case is typed on purpose: the box must turn it into capitals. The setText calls
    // further on skip the keyboard and must still refresh the description.
    EXPECT_EQ(Valor(2)->text(), QStringLiteral("TALLA"));
    EXPECT_EQ(Des(2)->text(), QStringLiteral("Tallas de ropa"));
    // A code that names no value type only leaves the description empty.
    Valor(2)->setText(QStringLiteral("NADA"));
    EXPECT_EQ(Des(2)->text(), QString());
    Valor(2)->setText(QStringLiteral("TALLA"));

    // Another kind empties the value; a type without levels empties them all.
    Elige(Clase(3), QStringLiteral("V"));
    Valor(3)->setText(QStringLiteral("ANCHO"));
    Elige(Clase(3), QStringLiteral("L"));
    EXPECT_EQ(Niveles(), QStringLiteral("C: Color/x/;V: Valor/TALLA/Tallas de ropa;L: Libre/x/;/x/;/x/"));
    Elige(Tipo_Sub(), QStringLiteral("NS"));
    EXPECT_EQ(Niveles(), Vacios);
    Elige(Tipo_Sub(), QStringLiteral("CO"));
    EXPECT_EQ(Niveles(), QStringLiteral("/x/;/x/;/x/;/x/;/x/"));

    // Only level 3 set: the others are stored as Null; no gender is stored as one blank.
    Codigo()->setText(QStringLiteral("ROP"));
    Descripcion()->setPlainText(QStringLiteral("Ropa: por talla"));
    Elige(Clase(3), QStringLiteral("V"));
    Valor(3)->setText(QStringLiteral("TALLA"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // Levels 1 and 2 give the first four dashes and levels 4 and 5 the last four, so a gap before
    // a used level is accepted and kept where it is.
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("ROP|Ropa: por talla|CO|_|-|-|-|-|V|TALLA|-|-|-|-|A"));
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_TRUE(Codigo()->text().isEmpty());
    EXPECT_EQ(Tipo_Sub()->currentText(), QStringLiteral("NO: No utiliza"));
    EXPECT_EQ(Niveles(), Vacios);
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROP")});
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->Item(1), 4), QStringLiteral("N/D"));
}

TEST_F(TiposSubcodigo, CargarUnTipoMuestraSusNivelesConSusDescripciones)
{
    Tipo("'CAL', 'Calzado', 'CO', 'M', 'C', NULL, 'V', 'ANCHO', NULL, NULL, 'L', NULL, 'V', 'TALLA', 'A'");
    Tipo("'NAD', 'Sin subcódigos', 'NO', ' ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'I'");
    Tipo("'SER', 'Series', 'NS', 'U', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'");
    Abre();
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("CAL"));
    EXPECT_EQ(Tipo_Sub()->currentText(), QStringLiteral("CO: Compuestos"));
    EXPECT_EQ(Genero()->currentText(), QStringLiteral("M: Masculino"));
    EXPECT_EQ(
        Niveles(),
        QStringLiteral("C: Color/x/;V: Valor/ANCHO/Anchos de calzado;/x/;L: Libre/x/;V: Valor/TALLA/Tallas de ropa"));
    // The frame is locked while only looking.
    EXPECT_FALSE(forma->Mantenimiento->isEnabled());

    // A type without levels, no gender ("N/D" in the list) and inactive.
    Alt('T');
    EXPECT_EQ(ListaRegistros::Celda(forma->Registros->currentItem(), 4), QStringLiteral("N/D"));
    EXPECT_EQ(Genero()->currentText(), QStringLiteral(" "));
    EXPECT_EQ(Estado()->currentText(), QStringLiteral("I: Inactivo"));
    EXPECT_EQ(Niveles(), Vacios);
    Alt('T');
    EXPECT_EQ(Tipo_Sub()->currentText(), QStringLiteral("NS: Numero de serie"));
    EXPECT_EQ(Genero()->currentText(), QStringLiteral("U: Unisex"));

    // Modifying: the code stays, the levels keep their rules.
    Alt('P');
    // Alt+T steps to the next row and Alt+P returns to the first, so CAL is the type being
    // modified although SER was the last one looked at.
    Alt('M');
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_FALSE(Codigo()->isEnabled());
    EXPECT_EQ(
        Niveles(),
        QStringLiteral("C: Color/x/;V: Valor/ANCHO/Anchos de calzado;/x/;L: Libre/x/;V: Valor/TALLA/Tallas de ropa"));
    // Item 0 is the empty kind. Level 1 therefore goes from C to Null, which appears as the first
    // '-|-' in the stored row, while the other levels must come through the save unchanged.
    Clase(1)->setCurrentIndex(0);
    Elige(Genero(), QStringLiteral("F"));
    Elige(Estado(), QStringLiteral("I"));
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD().section(QLatin1Char(';'), 0, 0),
              QStringLiteral("CAL|Calzado|CO|F|-|-|V|ANCHO|-|-|L|-|V|TALLA|I"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));

    // Deleting: every level locked, no list pictures.
    Alt('E');
    EXPECT_EQ(Niveles(),
              QStringLiteral("x/x/;V: Valorx/ANCHOx/Anchos de calzado;x/x/;L: Librex/x/;V: Valorx/TALLAx/Tallas de "
                             "ropa"));
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(Imagen(k)->isVisible());
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    // After a deletion the form stays in its mode and moves to the next remaining type, so a
    // second Aceptar here would act on NAD.
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("NAD"), QStringLiteral("SER")}));
    EXPECT_EQ(Modo(), QStringLiteral("Eliminando"));
    EXPECT_EQ(Codigo()->text().trimmed(), QStringLiteral("NAD"));
}

TEST_F(TiposSubcodigo, LaListaDeComponentesLlenaSoloUnNivelDeValor)
{
    Abre();
    Alt('A');
    Elige(Tipo_Sub(), QStringLiteral("CO"));
    Elige(Clase(2), QStringLiteral("V"));

    // A locked value box opens nothing (an unexpected dialog would fail the test).
    Clase(1)->setFocus();
    QTest::keyClick(Valor(1), Qt::Key_F4);
    QTest::mouseDClick(Imagen(1), Qt::LeftButton);

    // F4 in the box: the company's value types; the chosen code goes into the box.
    QStringList vistos;
    // The script has to be queued before F4, because the key press returns only once the list has
    // been closed and the box filled.
    dialogos.Guion(Elige_Componente(QStringLiteral("TALLA"), &vistos));
    Valor(2)->setFocus();
    QTest::keyClick(Valor(2), Qt::Key_F4);
    // Only E01's two value types are listed, in code order; the TALLA of E02 would appear as a
    // third entry.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("ANCHO"), QStringLiteral("TALLA")}));
    EXPECT_EQ(Valor(2)->text(), QStringLiteral("TALLA"));
    EXPECT_EQ(Des(2)->text(), QStringLiteral("Tallas de ropa"));
    // The form took its own list columns back and kept its mode.
    EXPECT_TRUE(Compara_Columnas(forma->Registros));
    EXPECT_EQ(forma->Modo_Forma, 1);

    // Cancelled, the box keeps its code; a double click on the description or the picture opens it too.
    dialogos.Guion(Elige_Componente(QString()));
    QTest::mouseDClick(Des(2), Qt::LeftButton);
    EXPECT_EQ(Valor(2)->text(), QStringLiteral("TALLA"));
    dialogos.Guion(Elige_Componente(QStringLiteral("ANCHO")));
    QTest::mouseDClick(Imagen(2), Qt::LeftButton);
    EXPECT_EQ(Valor(2)->text(), QStringLiteral("ANCHO"));
    EXPECT_EQ(Des(2)->text(), QStringLiteral("Anchos de calzado"));
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
}

TEST_F(TiposSubcodigo, RequeridosYRechazos)
{
    Tipo("'NAD', 'Nada', 'NO', ' ', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'");
    Abre();
    Alt('A');
    // A missing required box gives no message, only the focus. The checks run in order, code first
    // and description second, and the duplicate is found only when the row is sent.
    Alt('R');
    EXPECT_TRUE(Codigo()->hasFocus());
    Codigo()->setText(QStringLiteral("NAD"));
    Alt('R');
    EXPECT_TRUE(Descripcion()->hasFocus());
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    Descripcion()->setPlainText(QStringLiteral("Otra"));
    Alt('R');
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList{QStringLiteral("Ya existe un registro con el identificador que desea agregar")});
    EXPECT_EQ(Modo(), QStringLiteral("Agregando"));
    EXPECT_EQ(Descripcion()->toPlainText(), QStringLiteral("Otra"));
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("NAD|Nada|NO|_|-|-|-|-|-|-|-|-|-|-|A"));

    // Looking only: Aceptar saves nothing.
    Alt('C');
    Alt('R');
    EXPECT_TRUE(dialogos.Toma_Textos().isEmpty());
    EXPECT_EQ(Tipos_En_BD(), QStringLiteral("NAD|Nada|NO|_|-|-|-|-|-|-|-|-|-|-|A"));
}

TEST_F(TiposSubcodigo, OtraEmpresaSusTiposYSusComponentes)
{
    Tipo("'CAL', 'Calzado', 'CO', 'M', 'V', 'TALLA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'");
    Tipo("'ROP', 'Ropa E02', 'CO', 'F', 'V', 'TALLA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'A'", "E02");
    Abre();
    Alt('M');
    EXPECT_EQ(Niveles().section(QLatin1Char(';'), 0, 0), QStringLiteral("V: Valor/TALLA/Tallas de ropa"));
    ventana.empresa = QStringLiteral("E02");
    // Changing the window's company does nothing to an open form until Refresh_data reads the list
    // again; the mode must survive that.
    forma->Refresh_data();
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("ROP")});
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
    // The description is the new company's value type's.
    EXPECT_EQ(Niveles().section(QLatin1Char(';'), 0, 0), QStringLiteral("V: Valor/TALLA/Tallas E02"));
    QStringList vistos;
    dialogos.Guion(Elige_Componente(QString(), &vistos));
    QTest::mouseDClick(Valor(1), Qt::LeftButton);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("TALLA")});
}

}  // namespace
