// Every window of KVL_IN's main window fits a 1024x768 main window under each common font.
#include "frame/forms/FormaCatalogo.h"
#include "frame/ui/AreaDesplazable.h"
#include "frame/ui/Listas.h"
#include "inventory/Opciones_IN.h"
#include "inventory/frmMenu.h"
#include "tests/support/EventosPendientes.h"
#include "tests/support/PruebaVentanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QKeySequence>
#include <QTabWidget>
#include <QTableWidget>
#include <QAction>

using KVL_IN::frmMenu_IN;

class VentanasIN : public PruebaVentanas<frmMenu_IN> {
protected:
    static void SetUpTestSuite() { Prepara_Base(QStringLiteral("central")); }
};

TEST_F(VentanasIN, CadaVentanaCabeEnElAreaDeTrabajoConSusOrdenesALaVista)
{
    Abre_Menu(Registra_Opciones_IN);
    Comprueba_Ventanas();
}

// The pane at the right of Recepción traslados is filled by the transfer chosen in the list: with
// a sent transfer being received, and with a cancelled one and its reason, under DejaVu Sans and
// DejaVu Serif the window still fits 1024x768 without scrolling sideways, nothing in it cut.
TEST_F(VentanasIN, RecepcionDeTrasladosConUnTrasladoElegidoCabeALoAncho)
{
    bd->Ejecuta(QStringLiteral(
        "INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, FECHA_TRASLADO, "
        "OBSERVACION_TRASLADO, VALOR_MOTIVO, OBS_CANCELACION, ESTADO_TRASLADO, FECHA_SALIDA, USUARIO_SALIDA, FECHA_COMPLETADO) VALUES "
        "('01', 'PRI', 901, 'ALM', current_date, 'Reposición de calzado para la tienda antes del fin de semana', NULL, NULL, 'S', "
        "localtimestamp, session_user, NULL), "
        "('01', 'PRI', 902, 'ALM', current_date, 'Ropa de temporada', 'ERR', 'Enviado por error a la trastienda, vuelve a la bodega', "
        "'X', localtimestamp, session_user, localtimestamp);"
        "INSERT INTO IN_TRASLADO_BODEGA_DET (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, "
        "CANTIDAD_TRASLADO_UM, UBICA_DESTINO) SELECT '01', 'PRI', n, 'B-01', p, 'UNI', 4, 'R-01' "
        "FROM unnest(ARRAY[901, 902]) n, unnest(ARRAY['TEN001', 'ZAP002', 'ZAP004']) p"));
    Abre_Menu(Registra_Opciones_IN);
    struct Caso {
        const char* estado;  // the state box ticked alone
        bool recibe;         // shown in the receipt (modify) mode
    };
    int probadas = 0;
    for (const FuenteComun& fuente : Fuentes_Comunes()) {
        FuenteCaso caso(fuente);
        if (caso.Familia() != QLatin1String("DejaVu Sans") && caso.Familia() != QLatin1String("DejaVu Serif")) continue;
        ++probadas;
        // One window opened and closed first under each font: the cases see the window as a running
        // program shows it, not as the first one built after the test changed the font.
        menu->Ejecuta_Opcion(QStringLiteral("B_TRASLADO_IN"));
        Asienta_Eventos();
        menu->Area->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const Caso& c : {Caso{"Salida", true}, Caso{"Cancelado", false}}) {
            const std::string que = caso.Familia().toStdString() + " " + c.estado + ": ";
            menu->Ejecuta_Opcion(QStringLiteral("B_TRASLADO_IN"));
            Asienta_Eventos();
            QMdiSubWindow* ventana = menu->Area->activeSubWindow();
            ASSERT_NE(ventana, nullptr) << que;
            auto* forma = qobject_cast<FormaCatalogo*>(Forma_Hija(ventana));
            ASSERT_NE(forma, nullptr) << que;
            auto* bodega = forma->findChild<QComboBox*>(QStringLiteral("BODEGA"));
            ASSERT_NE(bodega, nullptr);
            bodega->setCurrentIndex(bodega->findText(QStringLiteral("ALM"), Qt::MatchStartsWith));
            for (const char* estado : {"Pendiente", "Salida", "Completo", "Cancelado"})
                forma->findChild<QCheckBox*>(QLatin1String(estado))->setChecked(QLatin1String(estado) == QLatin1String(c.estado));
            ASSERT_EQ(forma->Registros->Total_Filas(), 1) << que;
            if (c.recibe) forma->Opciones_ButtonClick(QStringLiteral("Modificar"));
            Asienta_Eventos();
            auto* area = qobject_cast<AreaDesplazable*>(ventana->widget());
            EXPECT_TRUE(!area || area->horizontalScrollBar()->maximum() == 0)
                << que << "se desplaza a lo ancho: " << area->horizontalScrollBar()->maximum() << " px";
            for (const QString& problema : Problemas_Ventana(menu->Area, ventana) + Problemas_Controles(forma))
                ADD_FAILURE() << que << problema.toStdString();
            // The lines a person receives, a screenful of them, not two.
            auto* detalle = forma->findChild<QTableWidget*>(QStringLiteral("DETALLE"));
            ASSERT_NE(detalle, nullptr) << que;
            ASSERT_GT(detalle->rowHeight(0), 0) << que;
            EXPECT_GE(detalle->viewport()->height() / detalle->rowHeight(0), 8)
                << que << "el detalle muestra " << detalle->viewport()->height() / detalle->rowHeight(0) << " filas enteras";
            // Each tab's Alt key is its own: no command of the form answers to it.
            auto* pestanas = forma->findChild<QTabWidget*>(QStringLiteral("Cabecera"));
            ASSERT_NE(pestanas, nullptr) << que;
            QList<QKeySequence> teclas;
            for (const QAction* accion : forma->findChildren<QAction*>())
                if (!QKeySequence::mnemonic(accion->text()).isEmpty()) teclas << QKeySequence::mnemonic(accion->text());
            for (int i = 0; i < pestanas->count(); ++i) {
                const QKeySequence tecla = QKeySequence::mnemonic(pestanas->tabText(i));
                EXPECT_TRUE(tecla.isEmpty() || !teclas.contains(tecla)) << que << pestanas->tabText(i).toStdString();
            }
            // Each case opens as the first time, not with the places and ticks the last one kept.
            const QStringList secciones{forma->objectName(), forma->windowTitle(),
                                        QStringLiteral(" Recepción de traslados de mercadería entre bodegas (selTRASLADO_IN)")};
            menu->Area->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (const QString& seccion : secciones) Borra_Configuracion(seccion);
        }
    }
    EXPECT_EQ(probadas, 2);
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
}

// Adding a physical count starts with both family drop-downs at "No utilizar familias": under
// each font the choice reads whole, its end clear of the arrow.
TEST_F(VentanasIN, LasFamiliasDeUnaTomaFisicaNuevaSeLeenEnteras)
{
    Bajo_Cada_Fuente(Registra_Opciones_IN, "B_TOMAFISICA", [](QWidget* forma, const auto& revisa) {
        auto* toma = qobject_cast<FormaCatalogo*>(forma);
        ASSERT_TRUE(toma);
        toma->Opciones_ButtonClick(QStringLiteral("Agregar"));
        for (const char* nombre : {"CODIGO_FAMILIA_I", "CODIGO_FAMILIA_F"}) {
            auto* familia = forma->findChild<QComboBox*>(QLatin1String(nombre));
            ASSERT_TRUE(familia) << nombre;
            EXPECT_EQ(familia->currentText().trimmed(), QStringLiteral(": No utilizar familias")) << nombre;
        }
        revisa("agregando");
        toma->Botones_ButtonClick(QStringLiteral("Cancelar"));
    });
}
