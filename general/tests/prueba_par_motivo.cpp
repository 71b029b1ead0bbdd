// The reason dialog: the active reasons of one class, the remark, and what it leaves on the value
// stack for the form that cancels a document.
#include "frame/ui/Busqueda.h"
#include "frame/ui/Dialogos.h"
#include "general/parMOTIVO.h"
#include "tests/support/PruebaLista.h"

#include <QGroupBox>
#include <QPlainTextEdit>

namespace {

// Asked when Aceptar is used with an empty remark; the tests compare the whole text, so any change
// of wording in the dialog has to be made here too.
const QString Pregunta = QStringLiteral("Está seguro de no ampliar con comentarios, la cancelación?");

class DialogoMotivo : public PruebaLista {
protected:
    static void SetUpTestSuite()
    {
        PruebaLista::SetUpTestSuite();
        // Class 'TRASB' of E01 has two active reasons and one inactive ('VIE'), and E02 has one of
        // the same class ('OTR'). A list of just DAN and ERR therefore shows that company, class
        // and state all filter.
        bd->Ejecuta(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Uno', '1'), ('E02', 'Dos', '2');"
            "INSERT INTO GN_MOTIVO VALUES ('E01', 'TRASB', 'DAN', 'Mercadería dañada', 'A'), "
            "('E01', 'TRASB', 'ERR', 'Error de digitación', 'A'), ('E01', 'TRASB', 'VIE', 'Ya no se usa', 'I'), "
            "('E01', 'TOMAF', 'REP', 'Conteo repetido', 'A'), ('E02', 'TRASB', 'OTR', 'Otra empresa', 'A')"));
    }
    void SetUp() override
    {
        PruebaLista::SetUp();
        // The sections carry the window titles. The search survives from one opening to the next,
        // so without this a criterion left by one test would be found by another.
        for (const char* clase : {"Traslado entre bodegas", "Toma física", ""})
            Borra_Configuracion(QStringLiteral("Anulación de:  %1 (parMOTIVO)").arg(QString::fromUtf8(clase)));
    }
    // Opens the dialog for a class as the cancelling forms do; the script works it.
    void Abre(const char* clase, bool conserva_apostrofes, std::function<void(parMOTIVO&)> guion)
    {
        // The level is taken before the two parameters are pushed, so a parameter the dialog
        // failed to pop would appear in Resultado. The class goes last and is therefore the first
        // to come out.
        tope_ = Tope_Pila();
        Apila_Valor(conserva_apostrofes);
        Apila_Valor(QString::fromLatin1(clase));
        // The script must be registered first, since the modal call returns only when the dialog
        // closes. The cast is unchecked: the next dialog opened has to be the parMOTIVO below.
        dialogos.Guion([guion](QDialog& d) { guion(static_cast<parMOTIVO&>(d)); });
        parMOTIVO dialogo;
        Dialogos().Ejecuta_Modal(dialogo);
    }
    // What it left: the flag, then (when accepted) the remark and the reason.
    QStringList Resultado()
    {
        // Popping lists the top first: "true", remark, reason after accepting, or just "false"
        // after cancelling. It empties what it reads, so a second call gives an empty list.
        QStringList r;
        while (Tope_Pila() > tope_) r << Desapila_Valor().toString();
        return r;
    }
    // Rows count from 1: with DAN and ERR listed, row 2 is ERR.
    static void Elige(parMOTIVO& d, int fila) { d.Registros->setCurrentItem(d.Registros->Item(fila)); }
    int tope_ = 0;
};

TEST_F(DialogoMotivo, DevuelveElMotivoYElComentarioSinApostrofes)
{
    Intercambio intercambio;
    Abre("TRASB", false, [](parMOTIVO& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Anulación de:  Traslado entre bodegas (parMOTIVO)"));
        EXPECT_EQ(d.FrmMOTIVO->title(), QStringLiteral("Seleccione un motivo por el cual está cancelando la transacción"));
        EXPECT_EQ(d.frmOBS->title(), QStringLiteral("Comentarios adicionales en cancelación"));
        EXPECT_EQ(Encabezados_Lista(d), (QStringList{QStringLiteral("Código"), QStringLiteral("Descripción motivo")}));
        EXPECT_EQ(Filas_Lista(d), (QStringList{QStringLiteral("DAN|Mercadería dañada"), QStringLiteral("ERR|Error de digitación")}));
        EXPECT_EQ(d.Modo_Forma, 3);
        Elige(d, 2);
        QTest::keyClicks(d.OBS, QStringLiteral("El 'otro' documento"));
        // Enter in the remark accepts instead of breaking the line.
        QTest::keyClick(d.OBS, Qt::Key_Return);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se reemplazaron los apóstrofes (') por espacios en blanco")});
    // Each apostrophe becomes one blank, so "El 'otro' documento" comes back with two blanks on
    // either side of "otro".
    EXPECT_EQ(Resultado(), (QStringList{QStringLiteral("true"), QStringLiteral("El  otro  documento"), QStringLiteral("ERR")}));
}

TEST_F(DialogoMotivo, SinComentarioPreguntaUnaVezYNoDejaElDialogoAbierto)
{
    Intercambio intercambio;
    Abre("TOMAF", true, [](parMOTIVO& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Anulación de:  Toma física (parMOTIVO)"));
        Elige(d, 1);
        // The answer is queued before the key because the question opens and closes inside the key
        // click.
        Guion_Dialogos().Responde(Boton_No);
        QTest::keyClick(d.Registros, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.OBS->hasFocus());
        QTest::keyClicks(d.OBS, QStringLiteral("Contado 'dos' veces"));
        QTest::keyClick(d.OBS, Qt::Key_R, Qt::AltModifier);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta});
    // With the flag set the apostrophes come back as typed.
    EXPECT_EQ(Resultado(), (QStringList{QStringLiteral("true"), QStringLiteral("Contado 'dos' veces"), QStringLiteral("REP")}));

    // Yes closes with an empty remark.
    Abre("TOMAF", true, [](parMOTIVO& d) {
        Elige(d, 1);
        Guion_Dialogos().Responde(Boton_Si);
        QTest::keyClick(d.Registros, Qt::Key_Return);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta});
    EXPECT_EQ(Resultado(), (QStringList{QStringLiteral("true"), QString(), QStringLiteral("REP")}));
}

TEST_F(DialogoMotivo, CancelarDevuelveSoloFalso)
{
    Intercambio intercambio;
    // A refused close, then Cancelar.
    Abre("TRASB", false, [](parMOTIVO& d) {
        Elige(d, 1);
        Guion_Dialogos().Responde(Boton_No);
        QTest::keyClick(d.Registros, Qt::Key_R, Qt::AltModifier);
        // Cancelling with the remark still empty must not ask again: the single question expected
        // below is the one Alt+R raised.
        QTest::keyClick(d.OBS, Qt::Key_L, Qt::AltModifier);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{Pregunta});
    EXPECT_EQ(Resultado(), QStringList{QStringLiteral("false")});

    // A class without active reasons: Aceptar only says so; Escape cancels.
    Abre("SOLVT", false, [](parMOTIVO& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Anulación de:  Solicitud de venta (parMOTIVO)"));
        EXPECT_EQ(d.Registros->Total_Filas(), 0);
        // With no rows the remark question is not reached and the dialog stays open, so the script
        // has to end it with Escape or the modal call would not return.
        QTest::keyClick(d.Registros, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.Registros, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("Se detectó que no existen registros para seleccionar")});
    EXPECT_EQ(Resultado(), QStringList{QStringLiteral("false")});
}

TEST_F(DialogoMotivo, LaBusquedaSigueEnLaSiguienteApertura)
{
    Intercambio intercambio;
    Abre("TRASB", false, [](parMOTIVO& d) {
        EXPECT_FALSE(d.mnuSearch->Hay_Criterio());
        // The search is set directly rather than through its own dialog. In the second opening F3
        // goes on from it and lands on row 2, whose description "Error de digitación" contains
        // "dig".
        d.mnuSearch->Criterio_Busqueda = QStringLiteral("dig¬1¬0");
        d.mnuSearch->Columna_Busqueda = 2;
        d.mnuSearch->Fila_Busqueda = 1;
        QTest::keyClick(d.Registros, Qt::Key_Escape);
    });
    // Takes the "false" of the first opening off the stack; Abre records a new level, so it would
    // otherwise stay underneath.
    Resultado();
    Abre("TRASB", false, [](parMOTIVO& d) {
        EXPECT_TRUE(d.mnuSearch->Hay_Criterio());
        QTest::keyClick(d.Registros, Qt::Key_F3);
        EXPECT_EQ(d.Registros->Indice(d.Registros->Seleccionado()), 2);
        QTest::keyClick(d.Registros, Qt::Key_Escape);
    });
    EXPECT_EQ(Resultado(), QStringList{QStringLiteral("false")});
}

}  // namespace
