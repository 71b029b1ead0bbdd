#pragma once
// The creator rule of a pending document through its form, as one table of cases for every kind:
// an operator without the authoriser's right is refused another user's document at Modificar (the
// button and a double click on its row) and at Eliminar, with the form's message, and the document
// stays as it was; he changes and deletes the documents he created; an operator who is also an
// authoriser changes and deletes another user's. The operator who changes or deletes his own and
// moves onto another user's in the list is shown it in query mode, after the form's notice.
#include "frame/forms/FormaCatalogo.h"
#include "frame/ui/Dialogos.h"
#include "frame/ui/Listas.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/DialogosGuionados.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct Regla_Creador {
    // Stores pending documents of the kind, the first one first in the list and each created by
    // another user or (propio) by the form's login; the creation login as Creador_Caso gives it.
    std::function<void(const std::vector<bool>& propios)> guarda;
    // Opens the form and shows the first document in query mode.
    std::function<FormaCatalogo*()> abre;
    // Changes the shown document in modify mode before Aceptar (its remark, say).
    std::function<void()> cambia;
    // The stored documents: the first one alone as guarda stores it, once changed and once deleted;
    // and both documents (ambos).
    std::function<QString()> guardado;
    QString antes, cambiado, eliminado, ambos;
    // The refusal at a command, %1 the command's verb ("modificar"); the notice on moving onto
    // another user's document while changing or deleting one's own.
    QString rechazo, aviso;
};

// The creation login a document of the case is stored with, as an SQL expression: the form's
// login in upper case (compared without case), or another user's.
inline QString Creador_Caso(BaseDatosPrueba& bd, bool propio)
{
    return propio ? QStringLiteral("upper('%1')").arg(bd.Usuario()) : QStringLiteral("'OTRO_USUARIO'");
}

inline void Prueba_Regla_Creador(BaseDatosPrueba& bd, DialogosGuionados& dialogos, const Regla_Creador& regla)
{
    struct Caso {
        bool aut, propio;
        const char* opcion;
        bool admite;
    };
    for (const Caso& c : {Caso{false, false, "Modificar", false}, Caso{false, false, "Eliminar", false},
                          Caso{false, true, "Modificar", true}, Caso{false, true, "Eliminar", true},
                          Caso{true, false, "Modificar", true}, Caso{true, false, "Eliminar", true}}) {
        SCOPED_TRACE(std::string(c.aut ? "AUT " : "OPE ") + (c.propio ? "propio " : "ajeno ") + c.opcion);
        bd.Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = %1 WHERE USUARIO = '%2'")
                       .arg(c.aut ? 1 : 0)
                       .arg(bd.Usuario()));
        regla.guarda({c.propio});
        FormaCatalogo* forma = regla.abre();
        ASSERT_NE(forma, nullptr);
        ASSERT_EQ(regla.guardado(), regla.antes);
        ListaRegistros* lista = forma->Registros;
        ASSERT_NE(lista->Seleccionado(), nullptr);
        const bool modifica = QLatin1String(c.opcion) == QLatin1String("Modificar");
        forma->Opciones_ButtonClick(QLatin1String(c.opcion));
        if (!c.admite) {
            const QString rechazo = regla.rechazo.arg(modifica ? QStringLiteral("modificar") : QStringLiteral("eliminar"));
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList({rechazo}));
            EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
            if (modifica) {
                // A double click on the row asks for modify mode as the button does.
                const QPoint fila = lista->visualItemRect(lista->Seleccionado()).center();
                QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, fila);
                QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, fila);
                EXPECT_EQ(dialogos.Toma_Textos(), QStringList({rechazo}));
                EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
            }
            // Aceptar in query mode saves nothing.
            forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
            EXPECT_EQ(regla.guardado(), regla.antes);
        } else if (modifica) {
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
            EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
            regla.cambia();
            forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
            EXPECT_EQ(regla.guardado(), regla.cambiado);
            EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Modificando"));
        } else {
            EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
            EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Eliminando"));
            dialogos.Responde(Boton_Si);
            forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
            // The question before the deletion.
            EXPECT_EQ(dialogos.Toma_Textos().size(), 1);
            EXPECT_EQ(regla.guardado(), regla.eliminado);
        }
        forma->close();
        QApplication::processEvents();
    }
    bd.Ejecuta(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 0 WHERE USUARIO = '%1'").arg(bd.Usuario()));
    for (const char* opcion : {"Modificar", "Eliminar"}) {
        SCOPED_TRACE(std::string("OPE pasa al ajeno en ") + opcion);
        regla.guarda({true, false});
        FormaCatalogo* forma = regla.abre();
        ASSERT_NE(forma, nullptr);
        forma->Opciones_ButtonClick(QLatin1String(opcion));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        EXPECT_NE(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
        forma->Opciones_ButtonClick(QStringLiteral("Siguiente"));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList({regla.aviso}));
        EXPECT_EQ(forma->Mantenimiento->title(), QStringLiteral("Consultando"));
        dialogos.Responde(Boton_Si);
        forma->Botones_ButtonClick(QStringLiteral("Aceptar"));
        EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
        dialogos.Limpia();
        EXPECT_EQ(regla.guardado(), regla.ambos);
        forma->close();
        QApplication::processEvents();
    }
}
