/*
 * Exercises Asigna_Fuente_Rich on a QTextEdit with real Qt dialogs answered by scripts. Each test
 * registers its dialog answers first, in the order the dialogs should appear (font dialog, then
 * any alignment questions), and then makes the call that opens them. The fixture holds the editor
 * with a selection crossing two of its three lines, so tests can compare formats inside and
 * outside it. A parameterized fixture reuses this to run sequences of alignment answers.
 */
#include "frame/ui/FuenteRich.h"
#include "tests/support/Principal.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace {

// In hexadecimal this is 0x10103, which differs from the 0x10003 used in
// SinEfectosNoSeOfreceNiCambiaElColor only by the 0x100 bit. The tests expect a colour choice with
// that bit and none without it.
constexpr int Banderas_Formas = 65795;
// Compared with the dialog label character for character, so the line breaks and the leading
// spaces count.
const QString Texto_Alineacion = QStringLiteral(
    "Seleccione la alineación de la línea:\n     0 = Izquierda.\n     1 = Derecha.\n     2 = Centrado.");

class FuenteRich : public PruebaKVL {
protected:
    void SetUp() override
    {
        PruebaKVL::SetUp();
        caja.setPlainText(QStringLiteral("Hola mundo\nSegunda línea\nTercera"));
        // "mundo" up to "Seg": the end of the first line and the start of the second.
        QTextCursor cursor(caja.document());
        // Line one fills positions 0 to 9, its paragraph separator is 10 and line two starts at
        // 11. The range 5 to 14 excludes its end, so the last selected character is the "g" at 13.
        cursor.setPosition(5);
        cursor.setPosition(14, QTextCursor::KeepAnchor);
        caja.setTextCursor(cursor);
    }
    QTextCharFormat Formato_En(int posicion)
    {
        QTextCursor cursor(caja.document());
        // QTextCursor::charFormat describes the character before the cursor, so reading the
        // character at posicion needs the cursor one place further on.
        cursor.setPosition(posicion + 1);
        return cursor.charFormat();
    }
    Qt::Alignment Alineacion(int bloque) const
    {
        return caja.document()->findBlockByNumber(bloque).blockFormat().alignment();
    }
    // A script for the alignment question: an answer typed and accepted, or cancel.
    void Responde_Alineacion(std::optional<QString> respuesta)
    {
        // The answer is captured by value because the script runs later, after this function's
        // parameter is gone.
        dialogos.Guion([respuesta](QDialog& d) {
            auto* pregunta = qobject_cast<QInputDialog*>(&d);
            ASSERT_NE(pregunta, nullptr);
            EXPECT_EQ(pregunta->windowTitle(), QStringLiteral("Alineación"));
            EXPECT_EQ(pregunta->labelText(), Texto_Alineacion);
            // Checked on every question, so a repeated question must start again from "0" and not
            // from the rejected answer.
            EXPECT_EQ(pregunta->textValue(), QStringLiteral("0"));
            if (!respuesta) {
                pregunta->reject();
                return;
            }
            pregunta->setTextValue(*respuesta);
            pregunta->accept();
        });
    }
    QTextEdit caja;
};

TEST_F(FuenteRich, CancelarNoCambiaNadaNiPreguntaLaAlineacion)
{
    // The whole document is compared as HTML, so a change to any character or block format that
    // shows there would fail the test. No alignment answer is scripted although the question is
    // enabled.
    const QString antes = caja.toHtml();
    dialogos.Guion([](QDialog& d) {
        ASSERT_NE(d.findChild<QFontDialog*>(), nullptr);
        d.reject();
    });
    Asigna_Fuente_Rich(&caja, Banderas_Formas, true);
    EXPECT_EQ(caja.toHtml(), antes);
}

TEST_F(FuenteRich, LaFuenteElegidaSeAplicaALaSeleccion)
{
    // A family with a bold style of its own, so the dialog can show the selection's bold.
    const QStringList familias = QFontDatabase::families();
    const QString familia = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(familias.contains(familia)) << familias.join(QLatin1Char(',')).toStdString();
    const QString otra = QStringLiteral("DejaVu Serif");
    ASSERT_TRUE(familias.contains(otra));

    // The dialog starts from the selection's own format.
    QTextCharFormat previo;
    previo.setFontFamilies(QStringList{otra});
    previo.setFontPointSize(14);
    previo.setFontWeight(QFont::Bold);
    // textCursor() returns a copy, but merging through it edits the shared document and leaves the
    // editor's selection in place.
    caja.textCursor().mergeCharFormat(previo);

    QFont elegida;
    dialogos.Guion([&](QDialog& d) {
        auto* fuentes = d.findChild<QFontDialog*>();
        ASSERT_NE(fuentes, nullptr);
        EXPECT_EQ(fuentes->currentFont().family(), otra);
        EXPECT_EQ(fuentes->currentFont().pointSize(), 14);
        EXPECT_TRUE(fuentes->currentFont().bold());
        QFont fuente(familia, 20);
        fuente.setBold(true);
        fuente.setItalic(true);
        fuente.setStrikeOut(true);
        fuente.setUnderline(true);
        fuentes->setCurrentFont(fuente);
        // Read back from the dialog so that the assertions after the call can tell a font the
        // dialog did not take from one that was not applied to the text.
        elegida = fuentes->currentFont();
        auto* color = d.findChild<QComboBox*>(QStringLiteral("Color"));
        ASSERT_NE(color, nullptr);
        color->setCurrentIndex(color->findText(QStringLiteral("Rojo")));
        d.accept();
    });
    Asigna_Fuente_Rich(&caja, Banderas_Formas, false);

    ASSERT_EQ(elegida.family(), familia);
    ASSERT_TRUE(elegida.bold() && elegida.italic() && elegida.strikeOut() && elegida.underline());
    for (int i = 5; i < 14; ++i) {
        // Position 10 is the separator. Formato_En would put the cursor at the start of the second
        // block there, with no character of that block before it.
        if (caja.document()->characterAt(i) == QChar::ParagraphSeparator) continue;
        const QTextCharFormat f = Formato_En(i);
        // value(0) yields an empty string when no family is set, so the check fails normally
        // instead of indexing out of range.
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), familia) << i;
        EXPECT_EQ(f.fontPointSize(), 20) << i;
        EXPECT_EQ(f.fontWeight(), QFont::Bold) << i;
        EXPECT_TRUE(f.fontItalic()) << i;
        EXPECT_TRUE(f.fontStrikeOut()) << i;
        EXPECT_TRUE(f.fontUnderline()) << i;
        EXPECT_EQ(f.foreground().color(), QColor(Qt::red)) << i;
    }
    // Text outside the selection keeps its format.
    for (const int i : {0, 4, 14, 20}) {
        // 4 and 14 are the characters touching the selection on either side; 0 and 20 lie further
        // away in the two lines.
        const QTextCharFormat f = Formato_En(i);
        EXPECT_FALSE(f.fontUnderline()) << i;
        EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush)) << i;
        EXPECT_NE(f.fontPointSize(), 20) << i;
    }
    // Without the question the lines keep their alignment.
    EXPECT_FALSE(caja.document()->findBlockByNumber(0).blockFormat().hasProperty(QTextFormat::BlockAlignment));
}

TEST_F(FuenteRich, SinEfectosNoSeOfreceNiCambiaElColor)
{
    dialogos.Guion([](QDialog& d) {
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("Color")), nullptr);
        d.accept();
    });
    Asigna_Fuente_Rich(&caja, 0x10003, false);
    EXPECT_FALSE(Formato_En(6).hasProperty(QTextFormat::ForegroundBrush));
}

struct CasoAlineacion {
    const char* descripcion;
    // One entry per question, in order: nullopt cancels, while a null QString is accepted as empty
    // text.
    std::vector<std::optional<QString>> respuestas;
    // Expected for both selected lines, even though each is only partly selected.
    Qt::Alignment esperada;
};

class FuenteRichAlineacion : public FuenteRich, public ::testing::WithParamInterface<CasoAlineacion> {};

TEST_P(FuenteRichAlineacion, PreguntaHastaRespuestaValida)
{
    // Justified beforehand, so that keeping the alignment is seen.
    QTextBlockFormat justificado;
    // Justified is not among the three alignments on offer, so finding it afterwards shows that no
    // answer was applied.
    justificado.setAlignment(Qt::AlignJustify);
    QTextCursor todo(caja.document());
    todo.select(QTextCursor::Document);
    todo.mergeBlockFormat(justificado);

    dialogos.Guion([](QDialog& d) { d.accept(); });
    // The loop adds one script per expected question. With "3", "x", "2" the first two are refused
    // and asked again, and the third centres the lines.
    for (const auto& respuesta : GetParam().respuestas) Responde_Alineacion(respuesta);
    Asigna_Fuente_Rich(&caja, Banderas_Formas, true);
    EXPECT_EQ(Alineacion(0), GetParam().esperada);
    EXPECT_EQ(Alineacion(1), GetParam().esperada);
    EXPECT_EQ(Alineacion(2), Qt::AlignJustify);  // outside the selection
}

// Only exact digits count: " 1" with a leading blank is asked again, whereas empty text ends the
// questions and keeps the alignment, as cancelling does. The descriptions become test name
// suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Frame, FuenteRichAlineacion, ::testing::Values(
    CasoAlineacion{"TresYLetraPreguntanOtraVez", {QStringLiteral("3"), QStringLiteral("x"), QStringLiteral("2")},
                   Qt::AlignHCenter},
    CasoAlineacion{"Izquierda", {QStringLiteral("0")}, Qt::AlignLeft},
    CasoAlineacion{"Derecha", {QStringLiteral("1")}, Qt::AlignRight},
    CasoAlineacion{"CancelarConserva", {std::nullopt}, Qt::AlignJustify},
    CasoAlineacion{"CancelarTrasUnaInvalidaConserva", {QStringLiteral("3"), std::nullopt}, Qt::AlignJustify},
    CasoAlineacion{"VaciaConserva", {QString()}, Qt::AlignJustify},
    CasoAlineacion{"ConBlancosPreguntaOtraVez", {QStringLiteral(" 1"), QStringLiteral("1")}, Qt::AlignRight}),
    [](const ::testing::TestParamInfo<CasoAlineacion>& caso) { return std::string(caso.param.descripcion); });

}  // namespace
